// Millimetres inside, centimetres on screen with one decimal: a text is
// "12.5 cm" (the unit abbreviation optional when typed); lengths run from 0
// to 100 m.
#include "unidades_longitud.h"

#include <companions/ubixstr.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

static const double i_MM_POR_UNIDAD = 10.0;
// 100000 mm are the 10000 cm that i_tooltip spells out as fixed text, so both change together.
static const double i_MAXIMO_MM = 100000.0;

// The unit word: the library hands it back to each function, never calls it.
static void i_centimetros(void)
{
}

static ubulong i_num_digitos(editud_unidad_t unidad)
{
    return 9;
}

static wchar_t *i_texto(editud_unidad_t unidad, double mm)
{
    wchar_t texto[64];
    std::swprintf(texto, 64, L"%.1f cm", mm / i_MM_POR_UNIDAD);
    return widestr_copia(texto);
}

static wchar_t *i_tooltip(editud_unidad_t unidad)
{
    return widestr_copia(L"Between 0 and 10000 cm");
}

// Accepts a number, an optional cm and trailing spaces. "12.5 cm " loses its last space, then cm,
// and wcstod stops at the space left after 12.5, giving 125 mm. On failure valor stays untouched,
// and mensaje is filled only when it is not NULL. The range is not checked here.
static UBBOOL i_lee(editud_unidad_t unidad, const wchar_t *titulo, const wchar_t *texto, double *valor,
                    wchar_t **mensaje)
{
    std::wstring t(texto);
    while (!t.empty() && t.back() == L' ')
        t.pop_back();
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, L"cm") == 0)
        t.erase(t.size() - 2);
    wchar_t *fin = NULL;
    // wcstod reads the decimal mark of the C locale, the same one swprintf writes in i_texto.
    double cm = std::wcstod(t.c_str(), &fin);
    // An unmoved fin means no number was read, as with an empty text; isfinite refuses inf, nan
    // and overflowing input such as 1e999.
    bool leido = fin != t.c_str() && std::isfinite(cm);
    while (leido && *fin == L' ')
        fin++;
    if (!leido || *fin != L'\0') {
        if (mensaje != NULL)
            *mensaje = widestr_copia(L"A length is a number of centimetres.");
        return FALSO;
    }
    *valor = cm * i_MM_POR_UNIDAD;
    return CIERTO;
}

static UBBOOL i_filtra_inicial(editud_unidad_t unidad, const wchar_t *titulo, double *valor, wchar_t **mensaje)
{
    return FALSO;
}

// One shown step (0.1 cm) is 1 mm.
static double i_precision(editud_unidad_t unidad)
{
    return 1.0;
}

// Rounds to whole millimetres, the step i_precision returns: 1234.6 becomes 1234 here and 1235 in
// i_redondea_arriba. A different step needs all three changed.
static double i_redondea_abajo(editud_unidad_t unidad, double mm)
{
    return std::floor(mm);
}

static double i_redondea_arriba(editud_unidad_t unidad, double mm)
{
    return std::ceil(mm);
}

static void i_limites(editud_unidad_t unidad, double *minimo, double *maximo)
{
    *minimo = 0.0;
    *maximo = i_MAXIMO_MM;
}

Componente_t *unidades_crea_campo_longitud(const char *id, const wchar_t *titulo, double *milimetros)
{
    callback_t *comienza = NULL, *termina = NULL;
    editud_t *campo = NULL;
    Componente_t *comp = editud_nousar_crea_edit(id, titulo, 9, FALSO, 0.0, NULL, milimetros, &comienza, &termina,
                                                 i_centimetros, i_num_digitos, i_texto, i_tooltip, i_lee,
                                                 i_filtra_inicial, i_precision, i_redondea_abajo, i_redondea_arriba,
                                                 i_limites, &campo);
    // The interval repeats the range i_limites reports, so the two must stay equal.
    editud_set_intervalo(campo, 0.0, i_MAXIMO_MM);
    return comp;
}
