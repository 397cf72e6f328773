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
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#define i_LUGAR "fichconf.cpp (UBCOMP.DLL)"

#define i_ASSERT(cond) \
    do { \
        if (!(cond)) \
            error_interno(#cond, i_LUGAR, __LINE__, 0); \
    } while (0)

namespace {

// The variable's value in the platform's path form; empty when not set.
ubixio_ruta_t i_variable(const char *nombre)
{
    char *valor = env_dame_valor(nombre);
    if (valor == nullptr)
        return ubixio_ruta_t();
#ifdef _WIN32
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(valor);
    std::wstring res = ancho != nullptr ? std::wstring(ancho) : std::wstring();
    widestr_destruye(&ancho);
#else
    std::string res(valor);
#endif
    ubixstr_destruye(&valor);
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

ubixio_ruta_t i_dir_temporal()
{
    std::string dir = i_variable("VESTROL_TEMP_DIR");
    if (!dir.empty())
        return i_dir_propio(dir, false) ? dir : std::string();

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
    i_ASSERT(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_temporal(), nombre);
}

wchar_t *fichconf_dame_ruta_fichero_en_directorio_configuracion(const wchar_t *nombre)
{
    i_ASSERT(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_configuracion(), nombre);
}

wchar_t *fichconf_dame_ruta_fichero_en_directorio_trelvar(const wchar_t *nombre)
{
    i_ASSERT(nombre != NULL);
    if (!i_nombre_valido(nombre))
        return nullptr;
    return i_ruta_en(i_dir_producto(), nombre);
}
