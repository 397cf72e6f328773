// Colours of a line. color_texto (in one form) decides the form of the record;
// the background and line colours are optional in that form.
#define VST_LUGAR "ltcolor (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Gives the background, text and line colours of a line by asking the application's callbacks.
// Both creators with colours insist on the text callback and raise tiene_color; the third leaves
// the record zeroed. The three queries share i_color, which answers LTCOLOR_SIN_COLOR whenever
// there is nothing to call, so callers need not test for colours first.
ltcolor_t *ltcolor_nousar_crea(ltcolor_color_t color_fondo, ltcolor_color_t color_texto, ltcolor_color_t color_linea)
{
    vst_assert_no_null(color_texto);
    ltcolor_t *color = lt_crea<ltcolor_t>();
    color->tiene_color = CIERTO;
    color->color_fondo = color_fondo;
    color->color_texto = color_texto;
    color->color_linea = color_linea;
    return color;
}

ltcolor_t *ltcolor_nousar_crea_datextra(ltcolor_color_datextra_t color_fondo_datextra, ltcolor_color_datextra_t color_texto_datextra,
                                        ltcolor_color_datextra_t color_linea_datextra)
{
    vst_assert_no_null(color_texto_datextra);
    ltcolor_t *color = lt_crea<ltcolor_t>();
    color->tiene_color = CIERTO;
    color->color_fondo_datextra = color_fondo_datextra;
    color->color_texto_datextra = color_texto_datextra;
    color->color_linea_datextra = color_linea_datextra;
    return color;
}

ltcolor_t *ltcolor_nousar_crea_sin_color(void)
{
    return lt_crea<ltcolor_t>();
}

void ltcolor_destruye(ltcolor_t **color)
{
    LT_DESTRUYE(color, ltcolor_t);
}

// Does not use lt_llama because that asserts when both forms are null, which is legitimate here
// for an optional colour. For example, a record created with color_texto alone gives the
// callback's value for the text, but LTCOLOR_SIN_COLOR for background and line.
static ubulong i_color(const ltcolor_t *color, ltcolor_color_t plano, ltcolor_color_datextra_t extra,
                       void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(color);
    // With the flag off no callback is called.
    if (color->tiene_color == FALSO)
        return LTCOLOR_SIN_COLOR;
    if (plano != nullptr)
        return plano(dato, modo_insercion, linea);
    if (extra != nullptr)
        return extra(dato, datextra, modo_insercion, linea);
    return LTCOLOR_SIN_COLOR;
}

ubulong ltcolor_color_fondo(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    // Must come before the call to i_color, whose own assertion would be too late: the arguments
    // already read fields of color.
    vst_assert_no_null(color);
    return i_color(color, color->color_fondo, color->color_fondo_datextra, dato, datextra, modo_insercion, linea);
}

ubulong ltcolor_color_texto(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(color);
    return i_color(color, color->color_texto, color->color_texto_datextra, dato, datextra, modo_insercion, linea);
}

ubulong ltcolor_color_linea(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(color);
    return i_color(color, color->color_linea, color->color_linea_datextra, dato, datextra, modo_insercion, linea);
}
