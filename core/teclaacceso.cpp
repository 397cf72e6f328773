// Puts access marks on a group of captions by inserting "&" before a letter that the group has not
// used yet. Letters of existing marks are reserved first; then short texts choose before long
// ones. A choice tries the first character, then the initials of later words, then the remaining
// characters, and is recorded so that later texts avoid it.
#define VST_LUGAR "teclaacceso (VESTROL.DLL)"
#include "core/teclaacceso.h"
#include "core/vstassert.h"

#include <companions/msidioma.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

/* One call marks one group: the used letters live only for that call and are
 * kept normalised (lower case, accented Latin-1 vowels folded), so that "A",
 * "a" and "á" all block each other. The "&" of a literal "&&" is no mark. */

static const size_t i_SIN_MARCA = static_cast<size_t>(-1);
// Texts with fewer characters than this choose first, as they have fewer letters to fall back on.
static const size_t i_LONGITUD_TEXTO_CORTO = 10;
static const ubulong i_IDIOMA_CHINO_SIMPLIFICADO = 12;

// In "A&&B&C" the pair at 1 and 2 is skipped and the mark at 4 gives 5, the index of C.
size_t teclaacceso_posicion_marca(const wchar_t *texto)
{
    vst_assert_no_null(texto);
    for (size_t i = 0; texto[i] != L'\0'; i++) {
        if (texto[i] != L'&')
            continue;
        if (texto[i + 1] == L'\0')
            return i_SIN_MARCA;
        if (texto[i + 1] != L'&')
            return i + 1;
        // Skips the second half of the pair, which would otherwise be taken for a mark.
        i++;
    }
    return i_SIN_MARCA;
}

wchar_t teclaacceso_minuscula(wchar_t caracter)
{
    WCHAR c = static_cast<WCHAR>(caracter);
    // A character that does not fit in a WCHAR is returned as it came, not truncated.
    if (static_cast<wchar_t>(c) != caracter)
        return caracter;
    CharLowerBuffW(&c, 1);
    return static_cast<wchar_t>(c);
}

// Capitals are lowered first, so the ranges need only the small letters: É (0xC9) becomes 0xE9 and
// then "e". Letters outside the ranges, such as ñ (0xF1), stay distinct.
static wchar_t i_normaliza(wchar_t caracter)
{
    wchar_t c = teclaacceso_minuscula(caracter);
    if (c >= 0xE0 && c <= 0xE5)
        return L'a';
    if (c >= 0xE8 && c <= 0xEB)
        return L'e';
    if (c >= 0xEC && c <= 0xEF)
        return L'i';
    if ((c >= 0xF2 && c <= 0xF6))
        return L'o';
    if (c >= 0xF9 && c <= 0xFC)
        return L'u';
    if (c == 0xFD || c == 0xFF)
        return L'y';
    return c;
}

struct i_grupo_t {
    UBBOOL modo;
    std::vector<wchar_t> usadas;
};

static bool i_es_aceptable(const i_grupo_t &grupo, wchar_t caracter)
{
    if (grupo.modo == CIERTO && (caracter == L'i' || caracter == L'j' || caracter == L'l'))
        return false;
    if (caracter == L' ' || caracter == L'.' || caracter == L'&')
        return false;
    wchar_t normal = i_normaliza(caracter);
    return std::find(grupo.usadas.begin(), grupo.usadas.end(), normal) == grupo.usadas.end();
}

// Adjacent separators yield no empty words: "Save (as)" gives "Save" and "as".
static std::vector<std::wstring> i_palabras(const std::wstring &texto)
{
    static const wchar_t SEPARADORES[] = L" /().,;:\\<>\u00BF\u00A1'";
    std::vector<std::wstring> palabras;
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find_first_of(SEPARADORES, inicio);
        if (fin == std::wstring::npos)
            fin = texto.size();
        if (fin > inicio)
            palabras.push_back(texto.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    return palabras;
}

// The text must not be empty. With "s" used, "Save file" gives 5: "file" has more than three
// letters and its "f" is free.
static size_t i_elige_posicion(const i_grupo_t &grupo, const std::wstring &texto)
{
    if (i_es_aceptable(grupo, texto[0]))
        return 0;
    std::vector<std::wstring> palabras = i_palabras(texto);
    for (size_t i = 1; i < palabras.size(); i++) {
        const std::wstring &palabra = palabras[i];
        if (palabra.size() <= 3 || !i_es_aceptable(grupo, palabra[0]))
            continue;
        // The first occurrence may lie inside an earlier word, but it starts with the same
        // accepted letter.
        size_t posicion = texto.find(palabra);
        if (posicion != 0 && posicion != std::wstring::npos)
            return posicion;
    }
    for (size_t i = 1; i < texto.size(); i++)
        if (i_es_aceptable(grupo, texto[i]))
            return i;
    // Nothing was free, so the first character is shared with another text.
    return 0;
}

static bool i_idioma_con_teclas_acceso(void)
{
    UBBOOL idiomas[MSIDIOMA_NUM_IDIOMAS];
    for (ubulong i = 0; i < MSIDIOMA_NUM_IDIOMAS; i++)
        idiomas[i] = i == i_IDIOMA_CHINO_SIMPLIFICADO ? FALSO : CIERTO;
    return msidioma_definido_en_idioma(idiomas) == CIERTO;
}

void teclaacceso_prepara_tecla_acceso(ArrCadenaU *cadenas, UBBOOL modo)
{
    vst_assert_no_null(cadenas);
    if (!i_idioma_con_teclas_acceso())
        return;

    i_grupo_t grupo;
    grupo.modo = modo;
    // The two modes differ in what they withhold: these letters here, the small i, j and l in the
    // other.
    if (modo == FALSO)
        grupo.usadas = {L'x', L'y', L'z', L'd', L'p'};
    for (wchar_t c : {L'<', L'>', L'-', L',', L'.', L';', L':', L'\u00BF', L'\u00A1'})
        grupo.usadas.push_back(c);

    ubulong numCadenas = arr_NumElemsCadenaU(cadenas);
    std::vector<ubulong> orden;
    // Two passes keep the original order within each length class: lengths 12, 4 and 10 give the
    // order 1, 0, 2. A NULL text counts as short so that each index appears once.
    for (int corto = 1; corto >= 0; corto--)
        for (ubulong i = 0; i < numCadenas; i++) {
            const wchar_t *texto = arr_GetCadenaU(cadenas, i);
            bool esCorto = texto == NULL || wcslen(texto) < i_LONGITUD_TEXTO_CORTO;
            if (esCorto == (corto == 1))
                orden.push_back(i);
        }
    vst_assert(orden.size() == numCadenas);

    /* Letters already marked are taken before any text chooses. */
    for (ubulong i : orden) {
        const wchar_t *texto = arr_GetCadenaU(cadenas, i);
        size_t marca = texto != NULL ? teclaacceso_posicion_marca(texto) : i_SIN_MARCA;
        if (marca != i_SIN_MARCA)
            grupo.usadas.push_back(i_normaliza(texto[marca]));
    }

    for (ubulong i : orden) {
        const wchar_t *original = arr_GetCadenaU(cadenas, i);
        // Texts of one character or none get no mark, and a marked text is left alone, so
        // repeating the call adds no second mark to it.
        if (original == NULL || wcslen(original) <= 1 || teclaacceso_posicion_marca(original) != i_SIN_MARCA)
            continue;
        std::wstring texto = original;
        size_t posicion = i_elige_posicion(grupo, texto);
        if (texto[posicion] == L'&')
            continue; /* only literal ampersands: a mark would make one of them vanish */
        grupo.usadas.push_back(i_normaliza(texto[posicion]));
        texto.insert(posicion, 1, L'&');
        arr_SetCadenaU(cadenas, i, texto.c_str());
    }
}
