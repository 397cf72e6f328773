/*
 * Reads the same bytes through several kinds of ubixsave handle and compares what the supplied
 * reader answers. prueba_registro drives it: the plain memory reading comes first, because its
 * Lectura is the reference for the trapped and binary file readings. The text reading may describe
 * another record, so it is held only to its own consistency. Block counts taken around the work
 * show whether a reading kept memory.
 */
#include "registro_lee.h"
#include "fuzz_comun.h"

#include <companions/fichmem.h>

namespace vstfuzz {

// Reads back with the reader's second argument false: true asks for this same round trip, so
// passing it on here would start the check again without end.
void compara_ida_y_vuelta(const std::function<void(ubixsave_t *)> &graba, const std::string &esperado,
                          LeeRegistro lee)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    graba(w);
    VSTFUZZ_CHECK(ubixsave_hay_error(w) == FALSO, "writing to memory failed");
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    std::string releido = lee(h, false);
    VSTFUZZ_CHECK(releido == esperado, "written as " << hex(fichmem_datos(fm), fichmem_tamanyo(fm))
                                                     << ", read back as " << releido << " instead of " << esperado);
    // One read past the record must set the error; if it succeeds, the writer stored more than the
    // reader consumed.
    ubixsave_lee_uchar(h);
    VSTFUZZ_CHECK(ubixsave_hay_error(h) == CIERTO, "bytes left unread after the record its writer stored");
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);

    // Each style is written and read with the same campos value, on one temporary file.
    for (UBBOOL campos : {CIERTO, FALSO}) {
        FILE *f = std::tmpfile();
        VSTFUZZ_CHECK(f != nullptr, "no temporary file");
        ubixsave_t *t = ubixsave_registra_txt(f, campos);
        graba(t);
        VSTFUZZ_CHECK(ubixsave_hay_error(t) == FALSO, "writing text failed");
        ubixsave_libera(&t);
        // ubixsave_libera leaves f open, and a stream needs repositioning between writing and
        // reading.
        std::rewind(f);
        t = ubixsave_registra_txt(f, campos);
        std::string texto = lee(t, false);
        VSTFUZZ_CHECK(ubixsave_hay_error(t) == FALSO, "reading back the text form failed");
        VSTFUZZ_CHECK(std::fgetc(f) == EOF, "text left unread after the record its writer stored");
        VSTFUZZ_CHECK(texto == esperado, "text form (" << (campos ? "fields" : "lines") << ") read back as "
                                                         << texto << " instead of " << esperado);
        ubixsave_libera(&t);
        std::fclose(f);
    }
}

Lectura lee_registro_de_memoria(const uint8_t *datos, size_t tamanyo, LeeRegistro lee)
{
    fichmem_t *fm = fichmem_crea_con_datos(datos, tamanyo);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    Lectura r;
    r.resultado = lee(h, true);
    // The error belongs to the handle, so it is taken before the handle is closed.
    r.error = ubixsave_hay_error(h) == CIERTO;
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);
    return r;
}

void compara_registro_trapado(const uint8_t *datos, size_t tamanyo, const Lectura &sin_trampa, LeeRegistro lee)
{
    fichmem_t *fm = fichmem_crea_con_datos(datos, tamanyo);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    // Counted after fm and h exist, so the difference is only what the reading itself leaves.
    size_t antes = bloques();
    // Stays as it is when the trap cuts the reading short before the assignment.
    std::string leido = "(trapped)";
    bool trapado = trapa([&] { leido = lee(h, false); });
    VSTFUZZ_CHECK(trapado == sin_trampa.error, (trapado ? "trapped" : "not trapped") << " where the plain read "
                                                   << (sin_trampa.error ? "failed" : "did not fail"));
    if (trapado)
        VSTFUZZ_CHECK(bloques() == antes, "a trapped read left " << (long long)(bloques() - antes) << " blocks behind");
    else
        VSTFUZZ_CHECK(leido == sin_trampa.resultado, "trapped read gave " << leido << ", plain " << sin_trampa.resultado);
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);
}

Lectura lee_registro_de_fichero(FILE *f, bool texto, LeeRegistro lee)
{
    std::rewind(f);
    ubixsave_t *h = texto ? ubixsave_registra_txt(f, CIERTO) : ubixsave_registra_bin(f);
    Lectura r;
    // Only the text reading asks for the round trip; in prueba_registro the memory reading has
    // already done it for the binary bytes.
    r.resultado = lee(h, texto);
    r.error = ubixsave_hay_error(h) == CIERTO;
    ubixsave_libera(&h);
    return r;
}

Lectura prueba_registro(const uint8_t *datos, size_t tamanyo, LeeRegistro lee, const char *que, std::string *ruta)
{
    size_t al_empezar = bloques();

    Lectura memoria = lee_registro_de_memoria(datos, tamanyo, lee);
    // A refusal may come with or without the error, but a described record must come without it.
    VSTFUZZ_CHECK(memoria.resultado == "NULL" || !memoria.error, que << " read from a handle in error");
    compara_registro_trapado(datos, tamanyo, memoria, lee);

    // Built once and overwritten by each call, so the path given in *ruta holds these bytes only
    // until the next call.
    static const std::string fichero = (carpeta() / "registro").string();
    escribe_fichero(fichero, datos, tamanyo);
    FILE *f = std::fopen(fichero.c_str(), "rb");
    VSTFUZZ_CHECK(f != nullptr, "cannot open " << fichero);
    Lectura binario = lee_registro_de_fichero(f, false, lee);
    VSTFUZZ_CHECK(binario.resultado == memoria.resultado && binario.error == memoria.error,
                  "file: " << binario.resultado << " (error " << binario.error << "), memory: " << memoria.resultado
                           << " (error " << memoria.error << ")");
    Lectura texto = lee_registro_de_fichero(f, true, lee);
    VSTFUZZ_CHECK(texto.resultado == "NULL" || !texto.error, que << " read from a text handle in error");
    std::fclose(f);

    VSTFUZZ_CHECK(bloques() == al_empezar, "blocks left: " << (long long)(bloques() - al_empezar));
    if (ruta != nullptr)
        *ruta = fichero;
    return memoria;
}

} // namespace vstfuzz
