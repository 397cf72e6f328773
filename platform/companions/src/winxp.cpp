/*
 * Asks uxtheme.dll at run time whether visual themes are active, and answers FALSO on other
 * platforms or when the library or its IsThemeActive cannot be found.
 */
#include <companions/winxp.h>

#ifdef _WIN32
#include <windows.h>
#endif

UBBOOL winxp_es_windows_apariencia_XP_con_temas_activos(void)
{
#ifdef _WIN32
    HMODULE uxtheme = LoadLibraryA("uxtheme.dll");
    if (uxtheme == NULL)
        return FALSO;
    typedef BOOL(WINAPI * i_IsThemeActive_t)(void);
    i_IsThemeActive_t esta_activo = (i_IsThemeActive_t)(void (*)(void))GetProcAddress(uxtheme, "IsThemeActive");
    UBBOOL activo = esta_activo != NULL && esta_activo() != FALSE ? CIERTO : FALSO;
    FreeLibrary(uxtheme);
    return activo;
#else
    return FALSO;
#endif
}
