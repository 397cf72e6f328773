/* The extra look of one button: optional font kind, colours of the normal and
 * pressed states, border, minimum size, side padding, maximum text width,
 * corner radius and icon sizing. Each optional setting has a flag telling
 * whether it was given, so the native layer keeps its own default otherwise;
 * a colour of WNCSSCOMP_COLOR_NO_DEFINIDO was not given. The native layer
 * reads the record when it draws the button. */
#ifndef VESTROL_WNCSSCOMP_H
#define VESTROL_WNCSSCOMP_H

#include <vestrol/vstbase.h>

/* A colour (COLORREF, 0x00BBGGRR) that was not set. */
#define WNCSSCOMP_COLOR_NO_DEFINIDO ((ubulong)0xFFFFFFFFu)

UB_BEGIN_C

typedef struct wncsscomp_t {
    ubulong tipo_letra;
    UBBOOL ampersand_significa_subrayado;
    ubulong color_rgb_fondo_normal;
    ubulong color_rgb_texto_normal;
    ubulong color_rgb_fondo_pulsado;
    ubulong color_rgb_texto_pulsado;
    UBBOOL con_borde_definido;
    unsigned short con_borde_1;
    unsigned short con_borde_2;
    ubulong ancho_minimo;
    ubulong alto_minimo;
    UBBOOL padding_definido;
    unsigned short padding_lateral;
    UBBOOL ancho_maximo_definido;
    ubulong ancho_maximo_pixels_texto;
    UBBOOL usar_tamano_exacto_del_icono;
    UBBOOL round_radius_definido;
    unsigned short round_radius;
} wncsscomp_t;

/* Nothing set: every colour WNCSSCOMP_COLOR_NO_DEFINIDO, every flag and value 0. */
VESTROL_API wncsscomp_t *wncsscomp_crea_inicial(void);
VESTROL_API wncsscomp_t *wncsscomp_copia(const wncsscomp_t *css_extra_boton);
/* Frees the record and clears the caller's pointer. */
VESTROL_API void wncsscomp_destruye(wncsscomp_t **css_extra_boton);

/* Setters; the record is required. */
VESTROL_API void wncsscomp_set_tipo_letra(wncsscomp_t *css, ubulong tipo);
VESTROL_API wncsscomp_t *wncsscomp_set_ampersand_significa_subrayado(wncsscomp_t *css, UBBOOL flag);
VESTROL_API void wncsscomp_set_color_rgb_fondo_normal(wncsscomp_t *css, ubulong color);
VESTROL_API void wncsscomp_set_color_rgb_texto_normal(wncsscomp_t *css, ubulong color);
VESTROL_API void wncsscomp_set_color_rgb_fondo_pulsado(wncsscomp_t *css, ubulong color);
VESTROL_API void wncsscomp_set_color_rgb_texto_pulsado(wncsscomp_t *css, ubulong color);
/* Marks the border as given, with its two values. */
VESTROL_API void wncsscomp_set_con_borde(wncsscomp_t *css, unsigned short a, unsigned short b);
VESTROL_API void wncsscomp_set_dimensiones_minimas_boton(wncsscomp_t *css, ubulong ancho, ubulong alto);
/* Each marks its setting as given and stores the value. */
VESTROL_API void wncsscomp_set_padding_lateral(wncsscomp_t *css, unsigned short n);
VESTROL_API void wncsscomp_set_ancho_maximo_pixels_texto(wncsscomp_t *css, ubulong n);
VESTROL_API void wncsscomp_set_round_radius(wncsscomp_t *css, unsigned short n);
/* The icon's exact size instead of the size class of the button's look. */
VESTROL_API void wncsscomp_set_usar_tamano_exacto_del_icono_en_lugar_del_enum_aspecto(wncsscomp_t *css,
                                                                                      UBBOOL flag);

UB_END_C

#endif
