// The sealed frame reader of a socket: the input is the byte stream a peer
// (or anything between) writes to a connection sealed with known keys, over
// loopback, closed at the end of the input.
//
// What the reader hands on must be exactly the data of the peer's frames 0,
// 1, 2 ... in order (a keep-alive hands on nothing): a frame tampered with,
// replayed, reordered, cut or sealed under another key stops the reading and
// nothing of it comes out. The reading always ends (the close), and no socket,
// thread or memory block is left behind.
#include "fuzz_comun.h"
#include "insello_comun.h"

#include <companions/insocket.h>

#include <string>
#include <thread>

namespace {

void prueba(const uint8_t *datos, size_t tamanyo)
{
    size_t antes = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    UBBOOL escucha = FALSO, conectado = FALSO;
    insocket_t *servidor = insocket_crea_servidor_en_todas_las_ips_con_conexion_continua(0, 2000, &escucha);
    VSTFUZZ_CHECK(escucha == CIERTO, "no loopback server");
    insocket_t *par = insocket_crea_cliente_con_conexion_continua(insocket_puerto_local(servidor), "127.0.0.1", 2000,
                                                                 &conectado);
    VSTFUZZ_CHECK(conectado == CIERTO, "no loopback connection");
    insocket_t *lector = insocket_espera_conexion_de_cliente(servidor, &conectado);
    VSTFUZZ_CHECK(conectado == CIERTO, "no accepted connection");
    insocket_destruye(&servidor);
    insello_sentido_t suyo = vstfuzz::sello_del_par(), mio = vstfuzz::sello_propio();
    insocket_sella(lector, &mio, &suyo);
    std::thread escritor([&] {
        (void)insocket_envia(par, datos, tamanyo);
        insocket_destruye(&par);
    });
    // Byte by byte, so that every byte handed on is seen.
    std::string leido;
    char c;
    while (insocket_recibe(lector, &c, 1) == CIERTO)
        leido += c;
    escritor.join();
    // Whole frames of the peer's from the first on, nothing else.
    std::string esperado;
    for (size_t i = 0; esperado.size() < leido.size(); i++)
        esperado += vstfuzz::dato_de_trama(i);
    VSTFUZZ_CHECK(esperado == leido,
                  "bytes that are not the peer's frames in order: " << vstfuzz::hex(leido));
    insocket_destruye(&lector);
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "sockets left open");
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "blocks left behind");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    (void)ubsocwin_comprueba_sockets_con_error();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    prueba(datos, tamanyo);
    return 0;
}
