// What another program may leave on the clipboard, as the list's paste reads
// it: the private record of a copied block and the pasted text.
//
// The input: byte 0 the mode, the rest the data.
//   mode 0: the data are the record's bytes: the reader takes them exactly
//           when they are a record its writer makes, and then reads back what
//           it wrote;
//   mode 1: the data are the bytes of the clipboard block under the record's
//           format (the companion's frame included): the queries answer yes
//           exactly when the frame holds a sound record;
//   mode 2: the data are UTF-16 code units (little-endian) of the clipboard's
//           Unicode text: its lines hold no line end and, joined with line
//           ends, give back the text up to its first zero; each line cut at
//           tabs (and at ";") gives one piece more than it has separators,
//           and the pieces joined give back the line.
#include "fuzz_comun.h"

#include "lists/listaclip.h"

#include <windows.h>

#include <companions/arr.h>
#include <companions/arraystr.h>
#include <companions/fichmem.h>
#include <companions/portapapeles.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

void pon_bloque(UINT formato, const void *bytes, size_t n)
{
    VSTFUZZ_CHECK(OpenClipboard(NULL) != FALSE, "the clipboard does not open");
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    VSTFUZZ_CHECK(h != NULL, "no block of " << n << " bytes");
    if (n > 0) {
        void *p = GlobalLock(h);
        std::memcpy(p, bytes, n);
        GlobalUnlock(h);
    }
    VSTFUZZ_CHECK(SetClipboardData(formato, h) == h, "the clipboard refused the block");
    CloseClipboard();
}

std::string bytes_de(const fichmem_t *f)
{
    return std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
}

// The bytes the writer makes of each of the four records.
bool es_registro(const std::string &bytes, listaclip_info_t *info)
{
    for (UBBOOL todas : {FALSO, CIERTO})
        for (UBBOOL titulos : {FALSO, CIERTO}) {
            listaclip_info_t modelo = {todas, titulos};
            fichmem_t *f = listaclip_graba_info(&modelo);
            bool igual = bytes_de(f) == bytes;
            fichmem_destruye(&f);
            if (igual) {
                *info = modelo;
                return true;
            }
        }
    return false;
}

void prueba_registro(const uint8_t *datos, size_t tamanyo)
{
    std::string bytes(reinterpret_cast<const char *>(datos), tamanyo);
    fichmem_t *f = fichmem_crea_con_datos(datos, tamanyo);
    listaclip_info_t leido = {7, 7};
    UBBOOL correcto = listaclip_lee_info(f, &leido);
    fichmem_destruye(&f);
    listaclip_info_t esperado;
    bool es = es_registro(bytes, &esperado);
    VSTFUZZ_CHECK((correcto == CIERTO) == es, "record " << vstfuzz::hex(bytes) << " read as " << correcto);
    if (es) {
        VSTFUZZ_CHECK(leido.todas_las_columnas == esperado.todas_las_columnas &&
                          leido.con_titulos == esperado.con_titulos,
                      "record " << vstfuzz::hex(bytes) << " read back differently");
    } else {
        VSTFUZZ_CHECK(leido.todas_las_columnas == 7 && leido.con_titulos == 7, "a refused record wrote its output");
    }
}

void prueba_bloque(const uint8_t *datos, size_t tamanyo)
{
    UINT formato = RegisterClipboardFormatA(LISTACLIP_FORMATO);
    pon_bloque(formato, datos, tamanyo);
    // The frame: a little-endian 32-bit count and that many bytes.
    listaclip_info_t esperado = {FALSO, FALSO};
    bool sano = false;
    if (tamanyo >= 4) {
        size_t n = datos[0] | (size_t)datos[1] << 8 | (size_t)datos[2] << 16 | (size_t)datos[3] << 24;
        if (n <= tamanyo - 4)
            sano = es_registro(std::string(reinterpret_cast<const char *>(datos) + 4, n), &esperado);
    }
    UBBOOL una_columna = 7, con_titulos = 7;
    UBBOOL hay = listaclip_hay_datos_en_portapapeles(&una_columna, &con_titulos);
    VSTFUZZ_CHECK((hay == CIERTO) == sano, "block " << vstfuzz::hex(datos, tamanyo) << " answered " << hay);
    if (sano)
        VSTFUZZ_CHECK(una_columna == (esperado.todas_las_columnas == CIERTO ? FALSO : CIERTO) &&
                          con_titulos == esperado.con_titulos,
                      "the record's fields changed");
    else
        VSTFUZZ_CHECK(una_columna == 7 && con_titulos == 7, "an absent record wrote the outputs");
    // No text: the column reader finds nothing.
    ArrCadenaU *lineas = listaclip_obtener_celdas_columna_desde_portapapeles_u();
    VSTFUZZ_CHECK(arr_NumElemsCadenaU(lineas) == 0, "lines without any text");
    arr_DestruyeCadenaU(&lineas);
}

std::wstring une(ArrCadenaU *piezas, wchar_t separador)
{
    std::wstring s;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(piezas); i++) {
        if (i > 0)
            s.push_back(separador);
        s += arr_GetCadenaU(piezas, i);
    }
    return s;
}

void prueba_texto(const uint8_t *datos, size_t tamanyo)
{
    std::wstring texto;
    for (size_t i = 0; i + 1 < tamanyo; i += 2)
        texto.push_back(static_cast<wchar_t>(datos[i] | datos[i + 1] << 8));
    pon_bloque(CF_UNICODETEXT, texto.c_str(), texto.size() * sizeof(wchar_t));
    // The system ends a text without its zero at its last character.
    std::wstring visto = texto.substr(0, texto.find(L'\0'));
    if (visto.size() == texto.size() && !visto.empty())
        visto.pop_back();

    ArrCadenaU *lineas = portapapeles_lineas_texto_unicode();
    std::wstring unidas;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(lineas); i++) {
        std::wstring linea = arr_GetCadenaU(lineas, i);
        VSTFUZZ_CHECK(linea.find_first_of(L"\r\n") == std::wstring::npos, "a line end inside line " << i);
        unidas += linea + L"\n";
        for (wchar_t separador : {L'\t', L';'}) {
            ArrCadenaU *piezas = arraystr_lista_subcadenas_u(linea.c_str(), separador);
            size_t separadores = 0;
            for (wchar_t c : linea)
                separadores += c == separador;
            VSTFUZZ_CHECK(arr_NumElemsCadenaU(piezas) == separadores + 1,
                          arr_NumElemsCadenaU(piezas) << " pieces for " << separadores << " separators");
            VSTFUZZ_CHECK(une(piezas, separador) == linea, "the pieces do not give back line " << i);
            arr_DestruyeCadenaU(&piezas);
        }
    }
    arr_DestruyeCadenaU(&lineas);
    // The same lines as the text with every line end made one LF.
    std::wstring normal;
    for (size_t i = 0; i < visto.size(); i++) {
        if (visto[i] == L'\r') {
            normal.push_back(L'\n');
            if (i + 1 < visto.size() && visto[i + 1] == L'\n')
                i++;
        } else {
            normal.push_back(visto[i]);
        }
    }
    if (!normal.empty() && normal.back() != L'\n')
        normal.push_back(L'\n');
    VSTFUZZ_CHECK(unidas == normal, "the lines do not give back the text");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo == 0)
        return 0;
    size_t bloques = vstfuzz::bloques();
    switch (datos[0] % 3) {
    case 0: prueba_registro(datos + 1, tamanyo - 1); break;
    case 1: prueba_bloque(datos + 1, tamanyo - 1); break;
    case 2: prueba_texto(datos + 1, tamanyo - 1); break;
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "blocks left: " << (long long)(vstfuzz::bloques() - bloques));
    return 0;
}
