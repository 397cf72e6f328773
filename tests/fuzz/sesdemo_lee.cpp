// The records of a remote demonstration as the replaying copy reads them from
// its data socket: the input is what the peer sends after it proved the
// shared secret (the header first), over a loopback connection that the peer
// closes at the end of the input.
//
// The readers must never reach an internal error (the default handler
// aborts), and a replay ends (by 'F', a damaged record, the peer's close or
// the idle guard) within a number of steps bound by the input's length,
// leaving no socket open and no memory block behind.
#include "fuzz_comun.h"

#include "sessions/sesiones_int.h"

#include <companions/insocket.h>
#include <companions/ubatexit.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <string>
#include <thread>

namespace {

const char k_secreto[] = "fuzz-secret-of-the-demo";

void prueba(const uint8_t *datos, size_t tamanyo)
{
    size_t antes = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    UBBOOL escucha = FALSO;
    insocket_t *servidor = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 2000, &escucha);
    VSTFUZZ_CHECK(escucha == CIERTO, "no loopback server");
    std::string argumento = "/demo:ip=127.0.0.1:puerto=" + std::to_string(insocket_puerto_local(servidor))
                            + ":timeout=200:modo=R";
    // The peer: accepts the copy, proves the secret, sends the input and closes.
    std::thread peer([&] {
        UBBOOL conectado = FALSO;
        insocket_t *s = insocket_espera_conexion_de_cliente(servidor, &conectado);
        if (conectado == CIERTO && insocket_autentica(s, k_secreto, CIERTO) == CIERTO)
            (void)insocket_envia(s, datos, tamanyo);
        insocket_destruye(&s);
    });
    sesiones_establece_secreto_demo(k_secreto);
    ArrCadenaU *args = arr_CreaCadenaU(0);
    std::wstring ancho(argumento.begin(), argumento.end());
    arr_AppendCadenaU(args, ancho.c_str());
    sesiones_InicSesiones_u(args, nullptr, nullptr, nullptr);
    arr_DestruyeCadenaU(&args);
    size_t maximo = 3 * (tamanyo + 1) + 4 * SESIONES_MAX_BUCLES_SIN_REGISTRO;
    size_t pasos = 0;
    while (sesiones_EstadoSesion() == SESION_REPRODUCIENDO && pasos < maximo) {
        Sesiones_t *ses = sesiones_objeto();
        unsigned char pendiente = ses->codigoDevuelto == CIERTO ? ses->ultimoCodigo : ses->codSesion;
        if (ses->codigoDevuelto == CIERTO) {
            ubixsave_t *bin = sesiones_registra_ubixsave_bin();
            (void)sesiones_lee_uchar(bin);
            sesiones_libera_ubixsave(&bin);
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
    peer.join();
    VSTFUZZ_CHECK(sesiones_EstadoSesion() == SIN_SESION, "the replay did not end in " << pasos << " steps");
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
    }
    ubatexit_ejecuta_ahora();
    insocket_destruye(&servidor);
    sesiones_establece_secreto_demo(nullptr);
    VSTFUZZ_CHECK(sesiones_objeto() == nullptr, "the session object outlived the exit");
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "sockets left open");
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "blocks left behind");
}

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
