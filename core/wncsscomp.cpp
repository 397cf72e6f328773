// Builds, copies, fills in and frees one plain record of appearance settings for a button. A new
// record has its four colours marked as not defined, and each setter then overwrites only the
// fields it is given. Border, padding, maximum text width and corner radius carry a flag of their
// own, raised by their setter, so that a deliberate 0 can be told from a value never given. The
// caller owns the record and ends it with wncsscomp_destruye.
#define VST_LUGAR "wncsscomp (VESTROL.DLL)"
#include <vestrol/wncsscomp.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

wncsscomp_t *wncsscomp_crea_inicial(void)
{
    wncsscomp_t *css = UBIXSPY_CALLOC(1, wncsscomp_t);
    // The zeroed record is not enough for colours, since 0 is itself an ordinary RGB value; a
    // marker has to stand for "no colour given".
    css->color_rgb_fondo_normal = WNCSSCOMP_COLOR_NO_DEFINIDO;
    css->color_rgb_texto_normal = WNCSSCOMP_COLOR_NO_DEFINIDO;
    css->color_rgb_fondo_pulsado = WNCSSCOMP_COLOR_NO_DEFINIDO;
    css->color_rgb_texto_pulsado = WNCSSCOMP_COLOR_NO_DEFINIDO;
    return css;
}

wncsscomp_t *wncsscomp_copia(const wncsscomp_t *css_extra_boton)
{
    vst_assert_no_null(css_extra_boton);
    // The assignment after this fills the whole record, so the memory need not be zeroed first.
    // The copy is independent: later setters on one do not change the other.
    wncsscomp_t *copia = UBIXSPY_MALLOC(wncsscomp_t);
    *copia = *css_extra_boton;
    return copia;
}

void wncsscomp_destruye(wncsscomp_t **css_extra_boton)
{
    vst_assert_no_null(css_extra_boton);
    vst_assert_no_null(*css_extra_boton);
    UBIXSPY_FREE(css_extra_boton, wncsscomp_t);
}

void wncsscomp_set_tipo_letra(wncsscomp_t *css, ubulong tipo)
{
    vst_assert_no_null(css);
    css->tipo_letra = tipo;
}

wncsscomp_t *wncsscomp_set_ampersand_significa_subrayado(wncsscomp_t *css, UBBOOL flag)
{
    vst_assert_no_null(css);
    css->ampersand_significa_subrayado = flag;
    // Hands back the same record, not a copy, so the call can be nested in another expression.
    return css;
}

void wncsscomp_set_color_rgb_fondo_normal(wncsscomp_t *css, ubulong color)
{
    vst_assert_no_null(css);
    css->color_rgb_fondo_normal = color;
}

void wncsscomp_set_color_rgb_texto_normal(wncsscomp_t *css, ubulong color)
{
    vst_assert_no_null(css);
    css->color_rgb_texto_normal = color;
}

void wncsscomp_set_color_rgb_fondo_pulsado(wncsscomp_t *css, ubulong color)
{
    vst_assert_no_null(css);
    css->color_rgb_fondo_pulsado = color;
}

void wncsscomp_set_color_rgb_texto_pulsado(wncsscomp_t *css, ubulong color)
{
    vst_assert_no_null(css);
    css->color_rgb_texto_pulsado = color;
}

void wncsscomp_set_con_borde(wncsscomp_t *css, unsigned short a, unsigned short b)
{
    vst_assert_no_null(css);
    css->con_borde_definido = CIERTO;
    css->con_borde_1 = a;
    css->con_borde_2 = b;
}

void wncsscomp_set_dimensiones_minimas_boton(wncsscomp_t *css, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(css);
    // No flag accompanies these two: a minimum of 0 reads the same as one never set.
    css->ancho_minimo = ancho;
    css->alto_minimo = alto;
}

void wncsscomp_set_padding_lateral(wncsscomp_t *css, unsigned short n)
{
    vst_assert_no_null(css);
    css->padding_definido = CIERTO;
    css->padding_lateral = n;
}

void wncsscomp_set_ancho_maximo_pixels_texto(wncsscomp_t *css, ubulong n)
{
    vst_assert_no_null(css);
    css->ancho_maximo_definido = CIERTO;
    css->ancho_maximo_pixels_texto = n;
}

void wncsscomp_set_round_radius(wncsscomp_t *css, unsigned short n)
{
    vst_assert_no_null(css);
    css->round_radius_definido = CIERTO;
    css->round_radius = n;
}

void wncsscomp_set_usar_tamano_exacto_del_icono_en_lugar_del_enum_aspecto(wncsscomp_t *css, UBBOOL flag)
{
    vst_assert_no_null(css);
    css->usar_tamano_exacto_del_icono = flag;
}
