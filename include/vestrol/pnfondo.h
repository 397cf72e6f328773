/* Panel looks and drawing panels.
 *
 * A look gives an ordinary panel its background colour, margins and a paint
 * receiver that draws under the children: flat coloured bands, frames,
 * curved and two-tone borders, a gradient with a frame, a background image.
 * The drawing panels are ordinary panels whose paint receiver draws their
 * content: a picture, an icon the program may replace, a bold text, a
 * separator line, a tab-page background around a content panel.
 *
 * Painters draw in the panel's own coordinates, (0, 0) to (width - 1,
 * height - 1) inclusive, with the colours of the current theme. A look lasts
 * as long as its panel; two looks on one panel paint in the order they were
 * installed. Colours are 0x00BBGGRR; UB_ULONG_MAX means no colour. */
#ifndef VESTROL_PNFONDO_H
#define VESTROL_PNFONDO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* ---- Looks ---- */

/* Flat look: background (UB_ULONG_MAX leaves the panel transparent), then
 * for the left, right, top and bottom sides in turn the margin, the band
 * width and the band colour. Each side's inner margin is its margin plus its
 * band width (below 500). */
VESTROL_API void pnfondo_set_apariencia_panel_plano_ex(
        Panel_t *panel, ubulong colorFondo,
        unsigned short margenIzquierdo, unsigned short anchoBandaIzquierda, ubulong colorBandaIzquierda,
        unsigned short margenDerecho, unsigned short anchoBandaDerecha, ubulong colorBandaDerecha,
        unsigned short margenSuperior, unsigned short anchoBandaSuperior, ubulong colorBandaSuperior,
        unsigned short margenInferior, unsigned short anchoBandaInferior, ubulong colorBandaInferior);
/* The same margin, band width and band colour on all four sides. */
VESTROL_API void pnfondo_set_apariencia_panel_plano(Panel_t *panel, unsigned short margen, unsigned short anchoBanda,
                                                    ubulong colorFondo, ubulong colorBanda);

/* Ready-made flat looks in theme colours. */
VESTROL_API void pnfondo_set_apariencia_panel_aviso(Panel_t *panel);
VESTROL_API void pnfondo_set_apariencia_panel_blanco(Panel_t *panel);
VESTROL_API void pnfondo_set_apariencia_panel_error(Panel_t *panel);
VESTROL_API void pnfondo_set_apariencia_panel_nota(Panel_t *panel);
/* The note's look. */
VESTROL_API void pnfondo_set_apariencia_panel_tooltip(Panel_t *panel);
VESTROL_API void pnfondo_set_apariencia_panel_patrocinio(Panel_t *panel);
VESTROL_API void pnfondo_set_apariencia_panel_ficha(Panel_t *panel);
/* Background and margins only: no band is drawn. */
VESTROL_API void pnfondo_set_apariencia_panel_info_progreso(Panel_t *panel);

/* Frame kinds: 0 none (nothing is changed), 1 and 2 plain outlines, 3 and 4
 * double outlines, 5 raised, 6 bottom line, 7 right and bottom lines, 8 right
 * and bottom lines in two tones, 9 sunken, 10 etched. Kinds 3, 4 and 10 are
 * 2 pixels wide, the others 1; the four margins become the width. Kinds above
 * 10 are internal errors. */
VESTROL_API void pnfondo_set_tipo_marco(Panel_t *panel, ubulong tipoMarco);

/* A border with all four corners curved over a gradient of the colour, or
 * two tones of the colour inside a dark and a light curved outline; the
 * panel becomes transparent. */
VESTROL_API void pnfondo_set_borde_redondeado_panel(Panel_t *panel, ubulong color);
VESTROL_API void pnfondo_set_borde_dos_tonos_panel(Panel_t *panel, ubulong color);

/* The image (taken over) drawn over the whole panel, proportions kept, from
 * the top; the panel becomes transparent. */
VESTROL_API void pnfondo_set_imagen_de_fondo(Panel_t *panel, Imagen_t *imagen);

/* Any component: a vertical gradient of the colour (UB_ULONG_MAX for the
 * background found up the tree, else the theme's panel background) with the
 * ten values of datgraf_dibujaRectanguloGradienteVertical, then a frame of
 * the kind above. */
VESTROL_API void pnfondo_set_apariencia_cilindro(
        Componente_t *comp, ubulong color,
        double porc_margen_difuminar_sup, double porc_caida_difuminado_sup, UBBOOL cuadratico_sup,
        UBBOOL aclarar_sup, unsigned short maximo_sup,
        double porc_margen_difuminar_inf, double porc_caida_difuminado_inf, UBBOOL cuadratico_inf,
        UBBOOL aclarar_inf, unsigned short maximo_inf, ubulong tipoMarco);

/* ---- Drawing panels ---- */

/* Picture panels. The image stays the caller's and must outlive the panel.
 * At its own size plus the margin on every side; at its size times the
 * factor, stretched over the panel; reduced to fit the maximum box (never
 * enlarged), drawn at the panel's top when arriba is set. */
VESTROL_API Panel_t *pnfondo_panel_imagen(Imagen_t *imagen, unsigned short margen);
VESTROL_API Panel_t *pnfondo_panel_imagen_escalada(Imagen_t *imagen, double factor);
VESTROL_API Panel_t *pnfondo_panel_imagen_tamanyo_maximo(Imagen_t *imagen, ubulong anchoMaximo, ubulong altoMaximo,
                                                         UBBOOL arriba);

/* The record of an icon panel, hung on the panel's component and freed with
 * it. A background of UB_ULONG_MAX or UB_ULONG_MAX - 1 means none; with
 * conLimiteSuperior the image's top is never lower than margenSuperiorMaximo. */
typedef struct pnfondo_datos_imagen_t {
    Imagen_t *imagen;
    UBBOOL esPropietario;
    ubulong ancho, alto;
    ubulong colorFondo;
    UBBOOL conLimiteSuperior;
    unsigned short margenSuperiorMaximo;
    Componente_t *comp;
} pnfondo_datos_imagen_t;

/* An icon panel of the image's size (16 by 16 without one; an ancho below
 * UB_ULONG_MAX replaces the width) plus the margins on each side. The image
 * may be NULL; with esPropietario the record destroys it. The record is
 * returned through datos_imagen when it is not NULL. */
VESTROL_API Panel_t *pnfondo_panel_icono_cambiable_ex(
        const char *id, Imagen_t *imagen, UBBOOL esPropietario, ubulong ancho,
        unsigned short margenHorizontal, unsigned short margenVertical,
        UBBOOL conLimiteSuperior, unsigned short margenSuperiorMaximo,
        ubulong colorFondo, pnfondo_datos_imagen_t **datos_imagen);
/* An owned image at its own size, no margins, no top limit. */
VESTROL_API Panel_t *pnfondo_panel_icono_cambiable_simple(const char *id, Imagen_t *imagen, ubulong colorFondo,
                                                         pnfondo_datos_imagen_t **datos_imagen);

/* Replace the icon: an owned old image is destroyed, unless the new image is
 * that very image, which is then kept (and stays owned). The record owns the
 * new image and redraws; does not own it and redraws; owns it and does not
 * redraw. */
VESTROL_API void pnfondo_cambia_datos_imagen(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen);
VESTROL_API void pnfondo_cambia_datos_imagen_const(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen);
VESTROL_API void pnfondo_cambia_datos_imagen_sin_redibujar(pnfondo_datos_imagen_t *datos_imagen, Imagen_t *imagen);
VESTROL_API Imagen_t *pnfondo_get_imagen_datos_imagen(const pnfondo_datos_imagen_t *datos_imagen);
VESTROL_API Componente_t *pnfondo_get_comp_datos_imagen(const pnfondo_datos_imagen_t *datos_imagen);

/* A bold text (not empty; the caller's, it must outlive the panel) of the
 * height in pixels and colour, centred in the returned panel. */
VESTROL_API Panel_t *pnfondo_panel_texto_negrita(const wchar_t *texto, ubulong tamano, ubulong color);

/* Separator lines: kind 0 a single line, 1 a double line of two colours,
 * 2 a single line of another colour; other kinds are internal errors. The
 * margin is on both sides across the line. */
VESTROL_API Panel_t *pnfondo_panel_linea_horizontal(ubulong tipoLinea, unsigned short margen);
VESTROL_API Panel_t *pnfondo_panel_linea_vertical(ubulong tipoLinea, unsigned short margen);

/* A tab-page background framing the content panel, as an assistant's or a
 * browser's page. */
VESTROL_API Panel_t *pnfondo_panel_fondo_ficha_en_asistente(Panel_t *panel);
VESTROL_API Panel_t *pnfondo_panel_fondo_ficha_navegador(Panel_t *panel);

UB_END_C

#endif
