// Helpers of the tests of the saved settings sets (window placements, split
// fractions, panel visibility): loads and saves run as the toolkit runs them,
// with trapped reads on inside a trapped block, and files are written by hand
// through the companions.
#pragma once

#include <companions/arr.h>
#include <companions/fichconf.h>
#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace cfgprueba {

// Runs f with trapped reads on inside a (quiet) trapped block, as the toolkit
// does around a load or a save; true when a trapped failure ended it. Any other
// exception passes through once the block is closed.
inline bool trapa(const std::function<void()> &f)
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
            otra = std::current_exception();
        } else {
            trapable_nousar_try_catch_ERROR(contexto);
            ubixio_cierra_ficheros_abierto_en_contexto_trapable();
            trapado = true;
        }
    }
    trapable_nousar_try_catch_END(&contexto);
    ubixio_reset_lecturas_trapables();
    if (otra)
        std::rethrow_exception(otra);
    return trapado;
}

// The path of a settings file in the temporary configuration directory.
inline std::filesystem::path ruta(const wchar_t *nombre)
{
    wchar_t *r = fichconf_ruta_fichero_en_dir_temporal(nombre);
    EXPECT_NE(r, nullptr);
    std::filesystem::path p = r != nullptr ? std::filesystem::path(std::wstring(r)) : std::filesystem::path();
    if (r != nullptr)
        widestr_destruye(&r);
    return p;
}

inline std::string bytes(const std::filesystem::path &p)
{
    std::ifstream f(p, std::ios::binary | std::ios::ate);
    if (!f)
        return std::string();
    std::string contenido((size_t)f.tellg(), '\0');
    f.seekg(0);
    f.read(contenido.data(), (std::streamsize)contenido.size());
    return contenido;
}

inline void pon_bytes(const std::filesystem::path &p, const std::string &contenido)
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(contenido.data(), (std::streamsize)contenido.size());
}

// Writes a settings file by hand: the companion's header with tag and version,
// then whatever cuerpo serialises.
inline void escribe(const wchar_t *nombre, const char *tag, unsigned short version,
                    const std::function<void(ubixsave_t *)> &cuerpo)
{
    wchar_t *r = fichconf_ruta_fichero_en_dir_temporal(nombre);
    ASSERT_NE(r, nullptr);
    udir_crea_directorios_fichero_si_es_posible_UNICODE(r);
    wchar_t *tag_u = unicode_convierte_ANSI_a_UNICODE(tag);
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(r, tag, tag_u, version);
    widestr_destruye(&tag_u);
    widestr_destruye(&r);
    ASSERT_NE(f, nullptr);
    ubixsave_t *h = ubixsave_registra_bin(f);
    cuerpo(h);
    ubixsave_libera(&h);
    ASSERT_TRUE(ubixbin_cierra_fichero_abierto_para_escritura(&f) == CIERTO);
}

// The header version of a settings file (0xFFFF when it cannot be read).
inline unsigned short version_cabecera(const wchar_t *nombre, const char *tag)
{
    wchar_t *r = fichconf_ruta_fichero_en_dir_temporal(nombre);
    unsigned short version = 0xFFFF;
    FILE *f = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(r, tag, 1000, &version, nullptr);
    widestr_destruye(&r);
    if (f == nullptr)
        return 0xFFFF;
    ubixbin_cierra_fichero_abierto_para_lectura_u(&f);
    return version;
}

// A settings module and one change of its set.
struct Modulo {
    const wchar_t *nombre;
    ArrPuntero *(*lee)(void);
    void (*graba)(ArrPuntero **);
    void (*destruye_set)(ArrPuntero **);
    void (*anota_cambio)(ArrPuntero *);
};

// The file as it is now must be refused: the load raises the trapped failure,
// and a save of a changed set raises it too and releases the set.
inline ::testing::AssertionResult rechaza_carga_y_guardado(const Modulo &m)
{
    ArrPuntero *set = nullptr;
    if (!trapa([&] { set = m.lee(); })) {
        m.destruye_set(&set);
        return ::testing::AssertionFailure() << "the load accepted the file";
    }
    // The toolkit goes on with an empty set.
    set = arr_CreaPuntero(0);
    m.anota_cambio(set);
    if (!trapa([&] { m.graba(&set); })) {
        m.destruye_set(&set);
        return ::testing::AssertionFailure() << "the save did not fail";
    }
    if (set != nullptr) {
        m.destruye_set(&set);
        return ::testing::AssertionFailure() << "the failed save kept the set";
    }
    return ::testing::AssertionSuccess();
}

// As rechaza_carga_y_guardado, and the file is left byte for byte as it was.
inline ::testing::AssertionResult rechaza_fichero(const Modulo &m)
{
    std::filesystem::path p = ruta(m.nombre);
    std::string antes = bytes(p);
    ::testing::AssertionResult r = rechaza_carga_y_guardado(m);
    if (!r)
        return r;
    if (!std::filesystem::exists(p) || bytes(p) != antes)
        return ::testing::AssertionFailure() << "the failed save changed the file";
    return ::testing::AssertionSuccess();
}

// Every proper prefix of the present file must be refused.
inline ::testing::AssertionResult rechaza_truncados(const Modulo &m)
{
    std::filesystem::path p = ruta(m.nombre);
    std::string completo = bytes(p);
    if (completo.empty())
        return ::testing::AssertionFailure() << "no file to cut";
    for (size_t longitud = 0; longitud < completo.size(); longitud++) {
        pon_bytes(p, completo.substr(0, longitud));
        ::testing::AssertionResult r = rechaza_fichero(m);
        if (!r)
            return ::testing::AssertionFailure() << "cut to " << longitud << " of " << completo.size()
                                                 << " bytes: " << r.message();
    }
    pon_bytes(p, completo);
    return ::testing::AssertionSuccess();
}

// The most memory this process has held resident at once, in bytes.
inline size_t pico_memoria()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS contadores = {};
    contadores.cb = sizeof(contadores);
    if (K32GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof(contadores)) == FALSE)
        return 0;
    return contadores.PeakWorkingSetSize;
#else
    struct rusage uso = {};
    if (getrusage(RUSAGE_SELF, &uso) != 0)
        return 0;
    return (size_t)uso.ru_maxrss * 1024u;
#endif
}

// A file whose count claims one record per byte of a large body, and whose
// first record (written by rechazado) the kind refuses, must be refused as
// any damaged file, without going on past that record: the load and the
// failed save hold no memory in proportion to the count.
inline ::testing::AssertionResult rechaza_sin_seguir(const Modulo &m, const char *tag, unsigned short version,
                                                     const std::function<void(ubixsave_t *)> &rechazado)
{
    // Within what the companion's count check lets through.
    const ubulong cuenta = 16u << 20;
    const std::string relleno(64u << 10, '\0');
    escribe(m.nombre, tag, version, [&](ubixsave_t *h) {
        ubixsave_graba_ulong(cuenta, h);
        rechazado(h);
        for (ubulong escrito = 0; escrito < cuenta; escrito += (ubulong)relleno.size())
            ubixsave_graba_buffer(relleno.data(), relleno.size(), h);
    });
    std::filesystem::path p = ruta(m.nombre);
    const std::string antes = bytes(p);

    const size_t pico = pico_memoria();
    ::testing::AssertionResult r = rechaza_carga_y_guardado(m);
    if (!r)
        return r;
    // An entry per count would take eight times the body.
    const size_t crecimiento = pico_memoria() - pico;
    if (crecimiento >= (size_t)cuenta)
        return ::testing::AssertionFailure() << "the peak memory grew by " << crecimiento << " bytes for a count of "
                                             << cuenta;
    if (bytes(p) != antes)
        return ::testing::AssertionFailure() << "the failed save changed the file";
    return ::testing::AssertionSuccess();
}

} // namespace cfgprueba
