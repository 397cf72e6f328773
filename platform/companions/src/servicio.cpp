// Service detection.
//
// The window-station calls live in user32, which this library does not link:
// they are looked up at run time, and a system without them answers FALSO.
#include <companions/servicio.h>

#ifdef _WIN32
#include <windows.h>
#endif

UBBOOL servicio_esta_como_servicio(void)
{
#ifdef _WIN32
    typedef HWINSTA(WINAPI * estacion_t)(void);
    typedef BOOL(WINAPI * informacion_t)(HANDLE, int, PVOID, DWORD, LPDWORD);
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    if (user32 == NULL)
        return FALSO;
    estacion_t dameEstacion = reinterpret_cast<estacion_t>(
        reinterpret_cast<void (*)(void)>(GetProcAddress(user32, "GetProcessWindowStation")));
    informacion_t dameInformacion = reinterpret_cast<informacion_t>(
        reinterpret_cast<void (*)(void)>(GetProcAddress(user32, "GetUserObjectInformationW")));
    UBBOOL servicio = FALSO;
    if (dameEstacion != NULL && dameInformacion != NULL) {
        HWINSTA estacion = dameEstacion();
        USEROBJECTFLAGS flags;
        DWORD necesario = 0;
        if (estacion != NULL && dameInformacion(estacion, UOI_FLAGS, &flags, sizeof(flags), &necesario) != FALSE)
            servicio = (flags.dwFlags & WSF_VISIBLE) == 0 ? CIERTO : FALSO;
    }
    FreeLibrary(user32);
    return servicio;
#else
    return FALSO;
#endif
}
