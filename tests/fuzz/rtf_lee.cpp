// RTF documents read from outside data: stored forms, memory files,
// compressed forms and RTF files. The first byte of the input picks the
// reader (its value modulo 4: stored form, memory file, compressed form,
// file); the rest are the bytes it reads. A reader must:
// - refuse (NULL), leaving no memory block behind, or give a document whose
//   text begins with "{\rtf", holds no zero byte and stays within the bound;
// - give a document whose stored, compressed and file forms read back equal;
// - give a document whose plain text the text reader reads without a fault,
//   the plain text no longer than the document, and that is measured within
//   the maximum height and drawn without a fault;
// - read the same document from a file as from a memory file of its bytes.
#include "fuzz_comun.h"

#include "graphics/textortf.h"

#include <vestrol/rtf.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string texto_de(const RTF_t *rtf)
{
    return rtf != nullptr ? std::string(rtf_dame_texto_rtf(rtf)) : std::string("NULL");
}

void comprueba(const RTF_t *rtf)
{
    const char *texto = rtf_dame_texto_rtf(rtf);
    size_t n = std::strlen(texto);
    VSTFUZZ_CHECK(n >= 5 && std::memcmp(texto, "{\\rtf", 5) == 0, "no header: " << vstfuzz::hex(texto, n < 16 ? n : 16));
    VSTFUZZ_CHECK(n <= RTF_MAX_BYTES, "a document of " << n << " bytes");

    // Stored form.
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    rtf_graba(rtf, w);
    fichmem_t *guardado = ubixsave_cierra_fichmem_para_escritura(&w);
    ubixsave_t *r = ubixsave_fichmem_para_lectura(guardado);
    RTF_t *leido = rtf_lee(r);
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&guardado);
    VSTFUZZ_CHECK(leido != nullptr && rtf_son_iguales(rtf, leido) == CIERTO, "the stored form reads back as "
                                                                                 << texto_de(leido).substr(0, 40));
    rtf_destruye(&leido);

    // Compressed form.
    fichmem_t *comprimido = rtf_comprime(rtf);
    RTF_t *inflado = rtf_descomprime(comprimido);
    fichmem_destruye(&comprimido);
    VSTFUZZ_CHECK(inflado != nullptr && rtf_son_iguales(rtf, inflado) == CIERTO, "the compressed form reads back as "
                                                                                     << texto_de(inflado).substr(0, 40));
    rtf_destruye(&inflado);

    // File.
    std::wstring ruta = (vstfuzz::carpeta_temp() / "vuelta.rtf").wstring();
    VSTFUZZ_CHECK(rtf_graba_fichero_rtf(rtf, ruta.c_str()) == CIERTO, "the file was not written");
    RTF_t *de_fichero = rtf_lee_fichero_rtf(ruta.c_str());
    VSTFUZZ_CHECK(de_fichero != nullptr && rtf_son_iguales(rtf, de_fichero) == CIERTO,
                  "the file reads back as " << texto_de(de_fichero).substr(0, 40));
    rtf_destruye(&de_fichero);

    // Plain text.
    wchar_t *plano = textortf_texto_plano(texto);
    VSTFUZZ_CHECK(plano != nullptr && std::wcslen(plano) <= n, "a plain text longer than its document");
    widestr_destruye(&plano);

    // Laid out, measured and drawn on a small device: the runs' fonts and
    // sizes come from the document.
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP mapa = CreateCompatibleBitmap(dc, 64, 32);
    HGDIOBJ previo = SelectObject(dc, mapa);
    ubulong ancho = 0, alto = 0;
    ublong margen = 0;
    textortf_calcula_texto_para_control(dc, texto, 64, 10000, &ancho, &alto, FALSO, CIERTO, &margen);
    VSTFUZZ_CHECK(alto <= 10000, "a height of " << alto << " beyond the maximum");
    textortf_dibuja_texto_en_HDC(dc, texto, 3, 2, 0, 0, 64, 32, 48, 96, 1.5);
    SelectObject(dc, previo);
    DeleteObject(mapa);
    DeleteDC(dc);
}

RTF_t *lee(unsigned selector, const uint8_t *datos, size_t tamanyo)
{
    fichmem_t *fichmem = fichmem_crea_con_datos(datos, tamanyo);
    RTF_t *rtf = nullptr;
    switch (selector % 4) {
    case 0: {
        ubixsave_t *r = ubixsave_fichmem_para_lectura(fichmem);
        rtf = rtf_lee(r);
        ubixsave_cierra_fichmem_para_lectura(&r);
        break;
    }
    case 1:
        rtf = rtf_crea_de_fichmem(fichmem);
        break;
    case 2:
        rtf = rtf_descomprime(fichmem);
        break;
    default: {
        std::filesystem::path ruta = vstfuzz::carpeta_temp() / "entrada.rtf";
        vstfuzz::escribe_fichero(ruta, datos, tamanyo);
        rtf = rtf_lee_fichero_rtf(ruta.wstring().c_str());
        RTF_t *de_memoria = rtf_crea_de_fichmem(fichmem);
        VSTFUZZ_CHECK(texto_de(rtf) == texto_de(de_memoria), "a file and a memory file of the same bytes differ");
        if (de_memoria != nullptr)
            rtf_destruye(&de_memoria);
        break;
    }
    }
    fichmem_destruye(&fichmem);
    return rtf;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo < 1)
        return 0;
    size_t descriptores = vstfuzz::descriptores_abiertos();
    size_t antes = vstfuzz::bloques();
    RTF_t *rtf = lee(datos[0], datos + 1, tamanyo - 1);
    if (rtf != nullptr) {
        comprueba(rtf);
        rtf_destruye(&rtf);
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes,
                  "the reader left " << (long long)(vstfuzz::bloques() - antes) << " blocks behind");
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
