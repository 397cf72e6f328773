// The stored forms of an image read from outside data, as image type and file
// bytes. Built once per form: VSTFUZZ_FORMA 0 the field-by-field record
// (binary memory handle), 1 a JSON text, 2 an XML text (element "imagen").
//
// The reader must:
// - answer a type from 0 to 7 and a memory file, or refuse leaving nothing
//   behind;
// - give back, once its writer stores what it accepted, the same type and
//   bytes (for the record: exactly the bytes it consumed).
#include "fuzz_comun.h"

#include "graphics/imagen_formatos.h"

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

#ifndef VSTFUZZ_FORMA
#error "VSTFUZZ_FORMA names the stored form under test"
#endif

namespace {

std::string bytes_de(const fichmem_t *f)
{
    return std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
}

void registro(const uint8_t *datos, size_t tamanyo)
{
    fichmem_t *entrada = fichmem_crea_con_datos(datos, tamanyo);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(entrada);
    // 99 lies outside the accepted 0 to 7, so a reader that accepts without setting the type fails
    // the check below.
    ubulong tipo = 99;
    fichmem_t *f = nullptr;
    UBBOOL leido = imagen_formatos_lee_registro(h, &tipo, &f);
    // The handle is closed before the memory file it reads from, and both go before f is examined,
    // so the result has to stand without its input.
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&entrada);
    if (leido == FALSO) {
        // A refusal must also have overwritten the 99 with 0; the JSON and XML forms check only
        // the bytes pointer.
        VSTFUZZ_CHECK(f == nullptr && tipo == 0, "a refused record gave a result");
        return;
    }
    VSTFUZZ_CHECK(tipo < 8 && f != nullptr, "type " << tipo);
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    imagen_formatos_graba_registro(tipo, f, w);
    fichmem_t *escrito = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string e = bytes_de(escrito);
    // The record may end before the input does, so only a prefix is compared: if 12 of 20 bytes
    // were consumed, the rewritten 12 must equal the first 12. The size test goes first, as
    // building the string from datos would otherwise read past its end.
    VSTFUZZ_CHECK(e.size() <= tamanyo && e == std::string(reinterpret_cast<const char *>(datos), e.size()),
                  "rewritten " << vstfuzz::hex(e) << " from " << vstfuzz::hex(datos, tamanyo));
    fichmem_destruye(&escrito);
    fichmem_destruye(&f);
}

void json(const uint8_t *datos, size_t tamanyo)
{
    // Input that does not parse as JSON ends the run here; the image reader sees only well-formed
    // documents.
    ubjson2_nodo_t *doc = ubjson2_lee_texto(reinterpret_cast<const char *>(datos), tamanyo);
    if (doc == nullptr)
        return;
    ubulong tipo = 99;
    fichmem_t *f = nullptr;
    UBBOOL leido = imagen_formatos_lee_json(doc, &tipo, &f);
    ubjson2_destruye(&doc);
    if (leido == FALSO) {
        VSTFUZZ_CHECK(f == nullptr, "a refused object gave bytes");
        return;
    }
    VSTFUZZ_CHECK(tipo < 8 && f != nullptr, "type " << tipo);
    // The writer fills a node tree that is read back directly, without passing through text. Type
    // and bytes are compared rather than the documents, since the input may hold the same image
    // written differently.
    ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
    imagen_formatos_graba_json(tipo, f, objeto);
    // Fresh variables, again starting at 99 and null, keep the first reading's results from
    // standing in for the second's.
    ubulong tipo2 = 99;
    fichmem_t *f2 = nullptr;
    VSTFUZZ_CHECK(imagen_formatos_lee_json(objeto, &tipo2, &f2) == CIERTO, "its own object refused");
    VSTFUZZ_CHECK(tipo2 == tipo && fichmem_sonIguales(f, f2), "read back differs");
    fichmem_destruye(&f2);
    ubjson2_destruye(&objeto);
    fichmem_destruye(&f);
}

#ifdef UBCOMP_CON_XML
void xml(const uint8_t *datos, size_t tamanyo)
{
    ubixxml_t *doc = ubixxml_lee_texto(reinterpret_cast<const char *>(datos), tamanyo);
    if (doc == nullptr)
        return;
    ubulong tipo = 99;
    fichmem_t *f = nullptr;
    imagen_formatos_xml_t r = imagen_formatos_lee_xml(doc, "imagen", &tipo, &f);
    ubixxml_destruye(&doc);
    // Every answer but IMAGEN_FORMATOS_XML_CORRECTO is handled as a refusal, and must leave f
    // null.
    if (r != IMAGEN_FORMATOS_XML_CORRECTO) {
        VSTFUZZ_CHECK(f == nullptr, "a refused element gave bytes");
        return;
    }
    VSTFUZZ_CHECK(tipo < 8 && f != nullptr, "type " << tipo);
    ubixfxml_t *w = ubixfxml_crea_en_memoria();
    // The caller opens and closes the "imagen" block around the writer's output, under the same
    // name the second reading asks for.
    ubixfxml_graba_inicio_bloque(w, "imagen");
    imagen_formatos_graba_xml(tipo, f, w);
    ubixfxml_graba_fin_bloque(w, "imagen");
    char *texto = ubixfxml_cierra_en_memoria(&w);
    // Unlike the JSON form, this round trip goes through real text and the parser. The length runs
    // to the terminating zero, and the text is released before doc2 is used.
    ubixxml_t *doc2 = ubixxml_lee_texto(texto, std::string(texto).size());
    ubixstr_destruye(&texto);
    VSTFUZZ_CHECK(doc2 != nullptr, "its own text is not XML");
    ubulong tipo2 = 99;
    fichmem_t *f2 = nullptr;
    VSTFUZZ_CHECK(imagen_formatos_lee_xml(doc2, "imagen", &tipo2, &f2) == IMAGEN_FORMATOS_XML_CORRECTO,
                  "its own element refused");
    VSTFUZZ_CHECK(tipo2 == tipo && fichmem_sonIguales(f, f2), "read back differs");
    fichmem_destruye(&f2);
    ubixxml_destruye(&doc2);
    fichmem_destruye(&f);
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    vstfuzz::carpeta();
    // Counted anew for each input, so a leak is blamed on the input that caused it. The early
    // returns in the three readers must therefore also have released whatever they made.
    size_t antes = vstfuzz::bloques();
#if VSTFUZZ_FORMA == 0
    registro(datos, tamanyo);
#elif VSTFUZZ_FORMA == 1
    json(datos, tamanyo);
#else
    xml(datos, tamanyo);
#endif
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "memory blocks left: " << vstfuzz::bloques() - antes);
    return 0;
}
