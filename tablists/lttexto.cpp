// Texts of lines and the builders of search-text arrays. A search array
// never holds an empty text (absent or of length zero): the builders skip
// them and the dispatch removes those that a callback returned.
#define VST_LUGAR "lttexto (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

#include "core/convers.h"

#include <companions/punto.h>
#include <companions/ubnum.h>
#include <companions/ubixstr.h>

#include <cstdio>

// Holds the callbacks that give a line its first text, an optional second text and an optional set
// of texts to search in, and supplies helpers to build that set. A table is made with either the
// plain or the datextra callbacks; the first text is mandatory, and empty results stand in for the
// others when they are missing. The append functions add strings, numbers or points to an array,
// all ending in lttexto_append_texto_buscar, where empty texts are dropped. lttexto_texto_buscar
// filters the array that a callback returns, however it was built.
lttexto_t *lttexto_nousar_crea(lttexto_primero_t texto_primero, lttexto_segundo_t texto_segundo, lttexto_buscar_t texto_buscar)
{
    vst_assert_no_null(texto_primero);
    lttexto_t *texto = lt_crea<lttexto_t>();
    texto->texto_primero = texto_primero;
    texto->texto_segundo = texto_segundo;
    texto->texto_buscar = texto_buscar;
    return texto;
}

lttexto_t *lttexto_nousar_crea_datextra(lttexto_primero_datextra_t texto_primero_datextra,
                                        lttexto_segundo_datextra_t texto_segundo_datextra,
                                        lttexto_buscar_datextra_t texto_buscar_datextra)
{
    vst_assert_no_null(texto_primero_datextra);
    lttexto_t *texto = lt_crea<lttexto_t>();
    texto->texto_primero_datextra = texto_primero_datextra;
    texto->texto_segundo_datextra = texto_segundo_datextra;
    texto->texto_buscar_datextra = texto_buscar_datextra;
    return texto;
}

void lttexto_destruye(lttexto_t **texto)
{
    LT_DESTRUYE(texto, lttexto_t);
}

UBBOOL lttexto_se_puede_buscar_texto(const lttexto_t *texto)
{
    vst_assert_no_null(texto);
    return texto->texto_buscar != nullptr || texto->texto_buscar_datextra != nullptr;
}

wchar_t *lttexto_texto_primero(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(texto);
    return LT_LLAMA(texto, texto_primero, dato, datextra, modo_insercion, linea);
}

// Without a callback for the second text the result is a fresh empty copy, so the caller gets an
// allocated text and not a literal. *valor_segundo then keeps whatever the caller had put there.
wchar_t *lttexto_texto_segundo(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                               ubulong *valor_segundo)
{
    vst_assert_no_null(texto);
    if (texto->texto_segundo == nullptr && texto->texto_segundo_datextra == nullptr)
        return widestr_copia(L"");
    return LT_LLAMA(texto, texto_segundo, dato, datextra, modo_insercion, linea, valor_segundo);
}

static bool i_es_vacio(const char *texto)
{
    return texto == nullptr || texto[0] == '\0';
}

// An absent callback and one that returns NULL both give an empty array, so the caller can walk
// and destroy the result without a NULL test.
ArrCadena *lttexto_texto_buscar(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(texto);
    if (texto->texto_buscar == nullptr && texto->texto_buscar_datextra == nullptr)
        return arr_CreaCadena(0);
    ArrCadena *textos = LT_LLAMA(texto, texto_buscar, dato, datextra, modo_insercion, linea);
    if (textos == nullptr)
        return arr_CreaCadena(0);
    // Runs from the last element to the first because a deletion shifts just the elements after
    // it, which have been checked. With "", "a", "" the loop deletes index 2, keeps 1 and deletes
    // 0, leaving "a".
    ubulong i = arr_NumElemsCadena(textos);
    while (i > 0) {
        i--;
        if (i_es_vacio(arr_GetCadena(textos, i)))
            arr_BorrarCadena(textos, i);
    }
    return textos;
}

ArrCadena *lttexto_crea_texto_buscar_0(void)
{
    return arr_CreaCadena(0);
}

ArrCadena *lttexto_crea_texto_buscar_1(const char *texto)
{
    ArrCadena *textos = arr_CreaCadena(0);
    lttexto_append_texto_buscar(textos, texto);
    return textos;
}

ArrCadena *lttexto_crea_texto_buscar_2(const char *texto1, const char *texto2)
{
    ArrCadena *textos = arr_CreaCadena(0);
    lttexto_append_texto_buscar(textos, texto1);
    lttexto_append_texto_buscar(textos, texto2);
    return textos;
}

void lttexto_append_texto_buscar(ArrCadena *texto_buscar, const char *texto)
{
    vst_assert_no_null(texto_buscar);
    if (!i_es_vacio(texto))
        arr_AppendCadena(texto_buscar, texto);
}

// Empty wide texts leave before the conversion, and the 8-bit append tests the converted text
// again. The code counts on the array keeping its own copy, as the converted text is freed right
// after.
void lttexto_append_texto_buscar_u(ArrCadena *texto_buscar, const wchar_t *texto)
{
    vst_assert_no_null(texto_buscar);
    if (texto == nullptr || texto[0] == L'\0')
        return;
    char *texto_8 = unicode_UNICODE_a_ANSI(texto);
    lttexto_append_texto_buscar(texto_buscar, texto_8);
    ubixstr_destruye(&texto_8);
}

void lttexto_append_textos_buscar_const(ArrCadena *texto_buscar, const ArrCadena *texto_buscar_aux)
{
    vst_assert_no_null(texto_buscar);
    vst_assert_no_null(texto_buscar_aux);
    ubulong num = arr_NumElemsCadena(texto_buscar_aux);
    for (ubulong i = 0; i < num; i++)
        lttexto_append_texto_buscar(texto_buscar, arr_GetCadena(texto_buscar_aux, i));
}

// Takes over *texto_buscar_aux: its texts are appended and the array is then destroyed, so the
// caller must not use it again. The const form leaves the source untouched.
void lttexto_append_textos_buscar(ArrCadena *texto_buscar, ArrCadena **texto_buscar_aux)
{
    vst_assert_no_null(texto_buscar_aux);
    lttexto_append_textos_buscar_const(texto_buscar, *texto_buscar_aux);
    arr_DestruyeCadena(texto_buscar_aux);
}

void lttexto_append_valor_ulong(ArrCadena *texto_buscar, ubulong valor)
{
    // Sixteen characters suffice for a 32-bit unsigned: the largest, 4294967295, takes 10 digits
    // plus the terminator.
    char numero[16];
    snprintf(numero, sizeof(numero), "%u", (unsigned)valor);
    lttexto_append_texto_buscar(texto_buscar, numero);
}

void lttexto_append_valor_double(ArrCadena *texto_buscar, double valor, ubulong decimales)
{
    vst_assert_no_null(texto_buscar);
    char *numero = num_double_a_string(valor, '.', ',', FALSO, decimales);
    lttexto_append_texto_buscar(texto_buscar, numero);
    ubixstr_destruye(&numero);
}

void lttexto_append_valores_double(ArrCadena *texto_buscar, const ArrDouble *valores, ubulong decimales)
{
    vst_assert_no_null(valores);
    ubulong num = arr_NumElemsDouble(valores);
    for (ubulong i = 0; i < num; i++)
        lttexto_append_valor_double(texto_buscar, arr_GetDouble(valores, i), decimales);
}

void lttexto_append_valores_pto2D(ArrCadena *texto_buscar, const ArrPunto2D *puntos, ubulong decimales)
{
    vst_assert_no_null(puntos);
    // A point adds two separate texts, x and then y: (1, 2) and (3, 4) give four entries in the
    // order 1, 2, 3, 4.
    for (ubulong i = 0; i < arr_NumElemsPunto2D(puntos); i++) {
        double x, y;
        arr_GetPunto2D(puntos, i, &x, &y);
        lttexto_append_valor_double(texto_buscar, x, decimales);
        lttexto_append_valor_double(texto_buscar, y, decimales);
    }
}
