/*
 * Gives the fuzz targets a scratch folder, small file helpers, leak counters and a way to run code
 * under trapped reads. The first call to carpeta() builds the folder, points the environment at it
 * and registers its removal; later calls return the stored path, and the config and temp paths go
 * through it, so asking for either also does the set-up. A failed check ends in falla(), which
 * aborts, and since abort() skips exit handlers the folder then stays on disk.
 */
#include "fuzz_comun.h"

#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vstfuzz {

namespace {

std::filesystem::path s_carpeta;
pid_t s_creador = 0;

void i_borra_carpeta()
{
    // Only the process that made the folder removes it (libFuzzer may fork).
    if (s_carpeta.empty() || getpid() != s_creador)
        return;
    // The error_code form reports failures instead of throwing; a filesystem exception leaving an
    // exit handler would end in std::terminate.
    std::error_code ec;
    std::filesystem::remove_all(s_carpeta, ec);
}

std::filesystem::path i_base()
{
    const char *propia = std::getenv("VESTROL_FUZZ_DIR");
    // A variable set to the empty string counts as unset.
    if (propia != nullptr && propia[0] != '\0')
        return propia;
    // Saves flush to the disk: a memory file system keeps them cheap.
    if (access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void i_crea_privada(const std::filesystem::path &ruta)
{
    // mkdir also fails when the name exists, but the parent has just come from mkdtemp, so both
    // names are free.
    if (mkdir(ruta.c_str(), 0700) != 0) {
        std::perror(ruta.c_str());
        std::abort();
    }
}

} // namespace

void falla(const char *fichero, int linea, const char *condicion, const std::string &detalle)
{
    std::fprintf(stderr, "\n*** broken promise at %s:%d: %s\n*** %s\n", fichero, linea, condicion, detalle.c_str());
    std::fflush(stderr);
    std::abort();
}

const std::filesystem::path &carpeta()
{
    if (!s_carpeta.empty())
        return s_carpeta;
    // A base named through the environment may not exist yet, and mkdtemp does not create parents.
    std::filesystem::create_directories(i_base());
    std::string plantilla = (i_base() / "vstfuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and plantilla holds the
    // real name afterwards.
    if (mkdtemp(plantilla.data()) == nullptr) {
        std::perror(plantilla.c_str());
        std::abort();
    }
    s_carpeta = plantilla;
    s_creador = getpid();
    i_crea_privada(s_carpeta / "config");
    i_crea_privada(s_carpeta / "temp");
    setenv("VESTROL_CONFIG_DIR", (s_carpeta / "config").c_str(), 1);
    setenv("VESTROL_TEMP_DIR", (s_carpeta / "temp").c_str(), 1);
    unsetenv("UBIX_FONT_SIZE");
    unsetenv("UBIX_DARK_MODE");
    unsetenv("UBIX_DPIAWARE");
    // Reached once per set-up. Registered after s_carpeta was constructed, the handler runs before
    // that path is destroyed.
    std::atexit(i_borra_carpeta);
    return s_carpeta;
}

std::filesystem::path carpeta_config()
{
    return carpeta() / "config";
}

std::filesystem::path carpeta_temp()
{
    return carpeta() / "temp";
}

void escribe_fichero(const std::filesystem::path &ruta, const uint8_t *datos, size_t tamanyo)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    if (tamanyo > 0)
        f.write(reinterpret_cast<const char *>(datos), static_cast<std::streamsize>(tamanyo));
    // Buffered bytes may reach the file only at close, so the state is tested after it; a failed
    // open shows up there too.
    f.close();
    VSTFUZZ_CHECK(!f.fail(), "cannot write " << ruta.string());
}

void escribe_fichero(const std::filesystem::path &ruta, const std::string &contenido)
{
    escribe_fichero(ruta, reinterpret_cast<const uint8_t *>(contenido.data()), contenido.size());
}

std::string lee_fichero(const std::filesystem::path &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool existe(const std::filesystem::path &ruta)
{
    std::error_code ec;
    return std::filesystem::exists(ruta, ec);
}

std::vector<std::string> entradas(const std::filesystem::path &ruta)
{
    std::vector<std::string> nombres;
    std::error_code ec;
    for (const auto &entrada : std::filesystem::directory_iterator(ruta, ec)) {
        std::string nombre = entrada.path().filename().string();
        // The size test comes first because for a name such as "abc" the subtraction would wrap
        // and compare() would throw.
        if (nombre.size() >= 5 && nombre.compare(nombre.size() - 5, 5, ".lock") == 0)
            continue;
        nombres.push_back(nombre);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

size_t descriptores_abiertos()
{
    DIR *d = opendir("/proc/self/fd");
    if (d == nullptr)
        return 0;
    // The count includes ".", ".." and the descriptor opendir itself holds: with only 0, 1 and 2
    // open it gives 6. Compare two calls; don't read one as an exact number.
    size_t n = 0;
    while (readdir(d) != nullptr)
        n++;
    closedir(d);
    return n;
}

bool trapa(const std::function<void()> &f)
{
    bool trapado = false;
    std::exception_ptr otra;
    int codigo = 0;
    ubixio_set_lecturas_trapables();
    trapable_contexto_t *contexto = trapable_nousar_try_catch_INI(CIERTO, &codigo);
    try {
        f();
    } catch (...) {
        if (trapable_nousar_ChequeaExcepcion(contexto) == FALSO) {
            // An exception foreign to this context is kept, not rethrown here, so that the block
            // is ended and trapped reads are switched off first.
            otra = std::current_exception();
        } else {
            ubixio_cierra_ficheros_abierto_en_contexto_trapable();
            trapado = true;
        }
    }
    trapable_nousar_try_catch_END(&contexto);
    ubixio_reset_lecturas_trapables();
    if (otra)
        std::rethrow_exception(otra);
    // codigo, handed over by address at the start, must be 1 exactly when the catch took a trapped
    // failure.
    VSTFUZZ_CHECK(trapado == (codigo == 1), "the trapped block's code " << codigo << " disagrees with the catch");
    return trapado;
}

std::string hex(const void *datos, size_t tamanyo)
{
    static const char digitos[] = "0123456789abcdef";
    const unsigned char *p = static_cast<const unsigned char *>(datos);
    std::string s;
    // Messages show at most 256 bytes: 300 bytes print as 512 digits and then "... (300 bytes)",
    // the full size and not the part left out.
    size_t n = std::min<size_t>(tamanyo, 256);
    for (size_t i = 0; i < n; i++) {
        s += digitos[p[i] >> 4];
        s += digitos[p[i] & 15];
    }
    if (n < tamanyo)
        s += "... (" + std::to_string(tamanyo) + " bytes)";
    return s;
}

std::string hex(const std::string &bytes)
{
    return hex(bytes.data(), bytes.size());
}

size_t bloques()
{
    return ubixspy_bloques_vivos();
}

} // namespace vstfuzz
