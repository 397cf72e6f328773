// Session input read from outside data (internal readers), one target per
// reader (VSTFUZZ_SESION):
// 0 the "/demo" argument (the input's bytes as UTF-8 text);
// 1 the control file "SESION.TXT" (the input written as that file);
// 2 the session stream (the input written as a session file and replayed by
//   the text readers and the panel-mark reader, chosen by the stream itself).
//
// The readers must never reach an internal error (the default handler aborts),
// and:
// - the "/demo" parser accepts only ports 1-65535, a timeout above zero, a mode
//   G, g, R or r and an address of name characters, and gives a reason for
//   every refusal; nothing is left behind;
// - the control file reader reads at most its bound, and an accepted control
//   file has the mode G or R and a file name of 1 to 260 characters;
// - a replay ends (by 'F', a damaged record or the idle guard) within a number
//   of steps bound by the input's length, the scale that scale records change
//   keeps a window, and the end of the process's session leaves no file open
//   and no memory block behind.
#include "fuzz_comun.h"

#include "sessions/sesiones_int.h"

#include <companions/escal.h>
#include <companions/ubatexit.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#ifndef VSTFUZZ_SESION
#error "define VSTFUZZ_SESION"
#endif

namespace {

#if VSTFUZZ_SESION == 0
std::wstring ancho(const uint8_t *datos, size_t tamanyo)
{
    std::string s(reinterpret_cast<const char *>(datos), tamanyo);
    s = s.substr(0, std::strlen(s.c_str()));
    wchar_t *w = utunicode_UTF8_a_UNICODE(s.c_str());
    std::wstring r = w != nullptr ? w : L"";
    widestr_destruye(&w);
    return r;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    std::wstring arg = ancho(datos, tamanyo);
    size_t antes = vstfuzz::bloques();
    sesiones_param_demo_t p;
    wchar_t *motivo = nullptr;
    if (sesiones_lee_parametros_demo(arg.c_str(), &p, &motivo) == CIERTO) {
        VSTFUZZ_CHECK(motivo == nullptr, "a reason for an accepted argument");
        VSTFUZZ_CHECK(p.puerto >= 1, "port " << p.puerto);
        VSTFUZZ_CHECK(p.timeout > 0, "timeout 0");
        VSTFUZZ_CHECK(p.modo == L'G' || p.modo == L'g' || p.modo == L'R' || p.modo == L'r', "mode " << (int)p.modo);
        size_t n = std::strlen(p.ip);
        VSTFUZZ_CHECK(n <= SESIONES_MAX_IP, "address of " << n);
        for (size_t i = 0; i < n; i++) {
            char c = p.ip[i];
            bool vale = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
            VSTFUZZ_CHECK(vale, "address character " << (int)c);
        }
    } else {
        VSTFUZZ_CHECK(motivo != nullptr && motivo[0] != L'\0', "a refusal without a reason");
        widestr_destruye(&motivo);
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "blocks left behind");
}

#elif VSTFUZZ_SESION == 1
void prueba(const uint8_t *datos, size_t tamanyo)
{
    std::filesystem::path ruta = vstfuzz::carpeta_temp() / "SESION.TXT";
    vstfuzz::escribe_fichero(ruta, datos, tamanyo);
    size_t antes = vstfuzz::bloques();
    char *bytes = nullptr;
    size_t num = 0;
    wchar_t *motivo = nullptr;
    int leido = sesiones_lee_fichero_control(ruta.wstring().c_str(), &bytes, &num, &motivo);
    if (leido == SESIONES_CONTROL_LEIDO) {
        VSTFUZZ_CHECK(num == tamanyo && num <= SESIONES_MAX_BYTES_CONTROL, "read " << num << " of " << tamanyo);
        VSTFUZZ_CHECK(std::memcmp(bytes, datos, num) == 0, "bytes read differ");
        sesiones_control_t control;
        if (sesiones_interpreta_control(bytes, num, &control, &motivo) == CIERTO) {
            VSTFUZZ_CHECK(control.modo == L'G' || control.modo == L'R', "mode " << (int)control.modo);
            size_t n = std::wcslen(control.nombre);
            VSTFUZZ_CHECK(n >= 1 && n <= SESIONES_MAX_NOMBRE_FICHERO, "name of " << n);
            VSTFUZZ_CHECK(motivo == nullptr, "a reason for an accepted file");
        } else {
            VSTFUZZ_CHECK(motivo != nullptr, "a refusal without a reason");
        }
    } else {
        VSTFUZZ_CHECK(leido == SESIONES_CONTROL_RECHAZADO && tamanyo > SESIONES_MAX_BYTES_CONTROL,
                      "refused a file of " << tamanyo << " bytes: " << leido);
        VSTFUZZ_CHECK(motivo != nullptr, "a refusal without a reason");
    }
    if (bytes != nullptr)
        spy_free(bytes);
    widestr_destruye(&motivo);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "blocks left behind");
}

#else
void prueba(const uint8_t *datos, size_t tamanyo)
{
    std::filesystem::path sesion = vstfuzz::carpeta() / "sesion.ses";
    vstfuzz::escribe_fichero(sesion, datos, tamanyo);
    vstfuzz::escribe_fichero(vstfuzz::carpeta_temp() / "SESION.TXT", "RS" + sesion.string());
    std::filesystem::remove(vstfuzz::carpeta_temp() / "vestrol_avisos.log");
    size_t antes = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    sesiones_InicSesiones_u(nullptr, nullptr, nullptr, nullptr);
    // The scale that scale records change.
    escal_t *escala = escal_crea(0, 0, 100, 50, 0, 0, 640, 320);
    // Each step reads a record or counts for the idle guard.
    size_t maximo = 3 * (tamanyo + 1) + 4 * SESIONES_MAX_BUCLES_SIN_REGISTRO;
    size_t pasos = 0;
    while (sesiones_EstadoSesion() == SESION_REPRODUCIENDO && pasos < maximo) {
        Sesiones_t *ses = sesiones_objeto();
        unsigned char pendiente = ses->codigoDevuelto == CIERTO ? ses->ultimoCodigo : ses->codSesion;
        if (ses->codigoDevuelto == CIERTO) {
            ubixsave_t *bin = sesiones_registra_ubixsave_bin();
            (void)sesiones_lee_uchar(bin);
            sesiones_libera_ubixsave(&bin);
        } else if (pendiente == 'E' || pendiente == 'S') {
            sesiones_LeeSesionEscalas();
        } else if (pendiente == 'C') {
            sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
        } else {
            double x = 0, y = 0;
            signed char a = 0, b = 0;
            sesiones_LeeCursorSesion(&x, &y, &a, &b);
        }
        sesiones_SesionAceleraBucle(nullptr);
        pasos++;
    }
    VSTFUZZ_CHECK(sesiones_EstadoSesion() == SIN_SESION, "the replay did not end in " << pasos << " steps");
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
    }
    double v[4];
    escal_getRectVentana(escala, &v[0], &v[1], &v[2], &v[3]);
    VSTFUZZ_CHECK(v[0] < v[2] && v[1] < v[3], "a scale record left an empty window");
    ubatexit_ejecuta_ahora();
    escal_destruye(&escala);
    VSTFUZZ_CHECK(sesiones_objeto() == nullptr, "the session object outlived the exit");
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "blocks left behind");
}
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    prueba(datos, tamanyo);
    return 0;
}
