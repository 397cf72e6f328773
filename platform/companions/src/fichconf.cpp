// Configuration, temporary and product directories.
#include <companions/fichconf.h>

#include "ubixio_interno.h"

#include <companions/ubassert.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cwchar>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <dirent.h>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#define UBCOMP_LUGAR "fichconf.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// The variable's value in the platform's path form; empty when not set. On
// Windows the value is read as wide text: a folder name outside the ANSI code
// page keeps its characters.
ubixio_ruta_t i_variable(const char *nombre)
{
#ifdef _WIN32
    wchar_t *valor = env_dame_valor_u(nombre);
    std::wstring res = valor != nullptr ? std::wstring(valor) : std::wstring();
    widestr_destruye(&valor);
#else
    char *valor = env_dame_valor(nombre);
    std::string res = valor != nullptr ? std::string(valor) : std::string();
    ubixstr_destruye(&valor);
#endif
    return res;
}

ubixio_ruta_t i_une(const ubixio_ruta_t &carpeta, const char *nombre)
{
    ubixio_ruta_t res = carpeta;
    if (!res.empty() && res.back() != UBIXIO_SEPARADOR && res.back() != static_cast<ubixio_ruta_t::value_type>('/'))
        res += UBIXIO_SEPARADOR;
    for (const char *c = nombre; *c != '\0'; c++)
        res += static_cast<ubixio_ruta_t::value_type>(*c);
    return res;
}

// A plain file name: not empty, not "." or "..", no path separator (of either
// platform) and, on Windows, no drive or stream mark.
bool i_nombre_valido(const wchar_t *nombre)
{
    if (nombre[0] == L'\0')
        return false;
    if (std::wcscmp(nombre, L".") == 0 || std::wcscmp(nombre, L"..") == 0)
        return false;
    for (const wchar_t *c = nombre; *c != L'\0'; c++) {
        if (*c == L'/' || *c == L'\\')
            return false;
#ifdef _WIN32
        if (*c == L':')
            return false;
#endif
    }
    return true;
}

wchar_t *i_ruta_en(const ubixio_ruta_t &carpeta, const wchar_t *nombre)
{
    if (carpeta.empty())
        return nullptr;
    ubixio_ruta_t ruta = carpeta;
    if (!ruta.empty() && ruta.back() != UBIXIO_SEPARADOR && ruta.back() != static_cast<ubixio_ruta_t::value_type>('/'))
        ruta += UBIXIO_SEPARADOR;
    ruta += ubixio_interno_ruta_nativa(nombre);
    return ubixio_interno_ruta_a_wide(ruta);
}

#ifdef _WIN32

std::wstring i_carpeta_datos_aplicacion()
{
    // The shell's answer first (the library links to kernel32 only, so the
    // shell is reached at run time), the environment after.
    typedef HRESULT(WINAPI * i_SHGetFolderPathW_t)(HWND, int, HANDLE, DWORD, LPWSTR);
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    std::wstring res;
    if (shell != NULL) {
        i_SHGetFolderPathW_t funcion =
                reinterpret_cast<i_SHGetFolderPathW_t>(reinterpret_cast<void *>(GetProcAddress(shell, "SHGetFolderPathW")));
        wchar_t ruta[MAX_PATH + 1] = {0};
        const int i_CSIDL_APPDATA = 0x001a;
        if (funcion != nullptr && SUCCEEDED(funcion(NULL, i_CSIDL_APPDATA, NULL, 0, ruta)))
            res = ruta;
        FreeLibrary(shell);
    }
    if (res.empty())
        res = i_variable("APPDATA");
    return res;
}

ubixio_ruta_t i_dir_configuracion()
{
    ubixio_ruta_t dir = i_variable("VESTROL_CONFIG_DIR");
    if (dir.empty()) {
        std::wstring base = i_carpeta_datos_aplicacion();
        if (base.empty())
            return ubixio_ruta_t();
        dir = i_une(base, "vestrol");
    }
    (void)ubixio_interno_crea_directorios(dir, 0700);
    return dir;
}

ubixio_ruta_t i_dir_temporal()
{
    ubixio_ruta_t dir = i_variable("VESTROL_TEMP_DIR");
    if (dir.empty()) {
        wchar_t ruta[MAX_PATH + 2] = {0};
        DWORD n = GetTempPathW(MAX_PATH + 1, ruta);
        if (n == 0 || n > MAX_PATH + 1)
            return ubixio_ruta_t();
        dir = i_une(std::wstring(ruta, n), "vestrol");
    }
    if (!ubixio_interno_crea_directorios(dir, 0700))
        return ubixio_ruta_t();
    return dir;
}

#else

bool i_es_directorio_absoluto(const std::string &ruta)
{
    struct stat st;
    return !ruta.empty() && ruta[0] == '/' && stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string i_carpeta_personal()
{
    std::string home = i_variable("HOME");
    if (!home.empty())
        return home;
    struct passwd *pw = getpwuid(getuid());
    return (pw != nullptr && pw->pw_dir != nullptr) ? std::string(pw->pw_dir) : std::string();
}

ubixio_ruta_t i_dir_configuracion()
{
    std::string dir = i_variable("VESTROL_CONFIG_DIR");
    if (dir.empty()) {
        std::string xdg = i_variable("XDG_CONFIG_HOME");
        if (!xdg.empty() && xdg[0] == '/') {
            dir = i_une(xdg, "vestrol");
        } else {
            std::string home = i_carpeta_personal();
            if (home.empty())
                return std::string();
            dir = i_une(i_une(home, ".config"), "vestrol");
        }
    }
    (void)ubixio_interno_crea_directorios(dir, 0700);
    return dir;
}

// The directory exists (made with mode 0700 when missing), is a directory
// and not a symbolic link, and belongs to this user.
bool i_dir_propio(const std::string &dir, bool ajusta_modo)
{
    (void)ubixio_interno_crea_directorios(dir, 0700);
    std::string ruta = dir;
    while (ruta.size() > 1 && ruta.back() == '/')
        ruta.pop_back();
    struct stat st;
    if (lstat(ruta.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != geteuid())
        return false;
    if (ajusta_modo && (st.st_mode & 077) != 0)
        (void)chmod(ruta.c_str(), 0700);
    return true;
}

// Says once per folder why the temporary folder given by VESTROL_TEMP_DIR is
// not used: with no temporary folder there is no notice log to say it in.
void i_rechaza_temporal(const std::string &dir, const char *motivo)
{
    static std::mutex mutex;
    static std::set<std::string> dichos;
    std::lock_guard<std::mutex> cerrojo(mutex);
    if (dichos.insert(dir).second)
        std::fprintf(stderr, "vestrol: the temporary folder \"%s\" (VESTROL_TEMP_DIR) is not used: %s\n", dir.c_str(),
                     motivo);
}

// Moves the settings files ("*.cfg") of the given folder into the private
// folder just made inside it, so that they keep working there. Only done when
// nobody else may write the given folder (every entry in it is this user's
// doing); only regular files of this user's with one name are moved.
void i_traslada_configuraciones(const std::string &dir, const std::string &propio)
{
    DIR *carpeta = opendir(dir.c_str());
    if (carpeta == nullptr)
        return;
    while (struct dirent *entrada = readdir(carpeta)) {
        std::string nombre = entrada->d_name;
        if (nombre.size() <= 4 || nombre.compare(nombre.size() - 4, 4, ".cfg") != 0)
            continue;
        std::string origen = i_une(dir, nombre.c_str());
        struct stat st;
        if (lstat(origen.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1)
            continue;
        (void)rename(origen.c_str(), i_une(propio, nombre.c_str()).c_str());
    }
    closedir(carpeta);
}

// The folder given by VESTROL_TEMP_DIR (made with mode 0700 when missing). It
// is used as it is when it is this user's and nobody else may enter it.
// Otherwise the library keeps its files in a folder of its own inside it,
// "vestrol-<uid>", made with mode 0700 and held to the rule of the default
// folder, provided nobody else can rename or replace that folder: the given
// folder must belong to this user or to root, and be sticky when others may
// write it. Any other folder (a link, another user's) is refused.
ubixio_ruta_t i_dir_temporal_dado(std::string dir)
{
    (void)ubixio_interno_crea_directorios(dir, 0700);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    struct stat st;
    // A folder that is missing or not a folder needs no word here: the notice
    // that finds no log goes to stderr itself.
    if (lstat(dir.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)))
        return std::string();
    if (S_ISLNK(st.st_mode)) {
        i_rechaza_temporal(dir, "it is a symbolic link");
        return std::string();
    }
    if (st.st_uid != geteuid() && st.st_uid != 0) {
        i_rechaza_temporal(dir, "it belongs to another user");
        return std::string();
    }
    if (st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return dir;
    bool escriben_otros = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (escriben_otros && (st.st_mode & S_ISVTX) == 0) {
        i_rechaza_temporal(dir, "other users may write it and it is not sticky");
        return std::string();
    }
    std::string propio = i_une(dir, ("vestrol-" + std::to_string(static_cast<unsigned long>(getuid()))).c_str());
    struct stat previo;
    bool nuevo = lstat(propio.c_str(), &previo) != 0;
    if (!i_dir_propio(propio, true)) {
        i_rechaza_temporal(dir, "its private folder inside belongs to another user or is not a folder");
        return std::string();
    }
    if (nuevo && !escriben_otros && st.st_uid == geteuid())
        i_traslada_configuraciones(dir, propio);
    return propio;
}

ubixio_ruta_t i_dir_temporal()
{
    std::string dir = i_variable("VESTROL_TEMP_DIR");
    if (!dir.empty())
        return i_dir_temporal_dado(dir);

    std::string xdg = i_variable("XDG_RUNTIME_DIR");
    if (i_es_directorio_absoluto(xdg)) {
        dir = i_une(xdg, "vestrol");
    } else {
        std::string tmp = i_variable("TMPDIR");
        if (!i_es_directorio_absoluto(tmp))
            tmp = "/tmp";
        dir = i_une(tmp, ("vestrol-" + std::to_string(static_cast<unsigned long>(getuid()))).c_str());
    }
    return i_dir_propio(dir, true) ? dir : std::string();
}

#endif

ubixio_ruta_t i_dir_producto()
{
    ubixio_ruta_t dir = i_variable("VESTROL_PRODUCT_DIR");
    return dir.empty() ? i_dir_configuracion() : dir;
}

} // namespace

wchar_t *fichconf_ruta_fichero_en_dir_temporal(const wchar_t *nombre)
{
    ubcomp_assert(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_temporal(), nombre);
}

wchar_t *fichconf_dame_ruta_fichero_en_directorio_configuracion(const wchar_t *nombre)
{
    ubcomp_assert(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_configuracion(), nombre);
}

wchar_t *fichconf_dame_ruta_fichero_en_directorio_trelvar(const wchar_t *nombre)
{
    ubcomp_assert(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_producto(), nombre);
}
