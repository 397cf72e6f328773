/* Theme settings: the look every component asks for. */
#ifndef VESTROL_PNPALETA_H
#define VESTROL_PNPALETA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* ---- Theme settings ---- */

/* Colours are COLORREF values 0x00BBGGRR; all ones is no colour (not set). */
#define PNPALETA_SIN_COLOR 0xFFFFFFFFu

/* Palette type 0 to 11 (the look) and panel type 0 to 2; another value is an
 * internal error. */
#define PNPALETA_NUM_TIPOS_PALETA 12
#define PNPALETA_NUM_TIPOS_PANEL 3

/* Sets the palette type and initialises the theme for it as at start: types
 * 2 to 6 and 9 to 11 take dark mode from the appearance settings and
 * UBIX_DARK_MODE, and without an own font size set the panel font ("Segoe
 * UI", 9 points); types 0, 1, 7 and 8 change nothing else. */
VESTROL_API void pnpaleta_set_tipo_paleta_inicial(ubulong tipo);
/* The same for the current type, not as at start: dark mode is read again,
 * the font is left alone. */
VESTROL_API void pnpaleta_actualiza_configuracion_aplicacion_segun_tema(void);
VESTROL_API ubulong pnpaleta_get_tipo_paleta(void);
/* Sets the type without initialising and returns the one in force, which the
 * caller gives back to pnpaleta_repon_tipo_paleta. */
VESTROL_API ubulong pnpaleta_apila_tipo_paleta(ubulong tipo);
VESTROL_API void pnpaleta_repon_tipo_paleta(ubulong tipo);
VESTROL_API ubulong pnpaleta_get_tipo_panel(void);
VESTROL_API ubulong pnpaleta_apila_tipo_panel(ubulong tipo);
VESTROL_API void pnpaleta_repon_tipo_panel(ubulong tipo);

/* Looks of the current palette type. */
VESTROL_API UBBOOL pnpaleta_con_aspecto_plano(void);
/* While locked, the locked value. */
VESTROL_API UBBOOL pnpaleta_con_aspecto_ribbon(void);
VESTROL_API UBBOOL pnpaleta_con_gradiente(void);
VESTROL_API UBBOOL pnpaleta_con_aspecto_mervo(void);
VESTROL_API UBBOOL pnpaleta_con_gradiente_imagbot(void);
VESTROL_API UBBOOL pnpaleta_con_estilo_no_erase_background(void);
/* The setting for palette types 0, 1, 8 and 9; CIERTO for the others. */
VESTROL_API UBBOOL pnpaleta_con_iconos_transparentes(void);
VESTROL_API void pnpaleta_set_con_iconos_transparentes(UBBOOL valor);
/* Locks do not nest: locking a locked look, or unlocking an unlocked one, is
 * an internal error. */
VESTROL_API void pnpaleta_bloquea_aspecto_ribbon(UBBOOL valor);
VESTROL_API void pnpaleta_desbloquea_aspecto_ribbon(void);
/* Takes over both images (either may be NULL): returns the ribbon icon with
 * the ribbon look, else the plain one, and releases the other. */
VESTROL_API Imagen_t *pnpaleta_icono(Imagen_t *icono, Imagen_t *icono_ribbon);

/* Dark mode; every change is handed on to the image-window companion. */
VESTROL_API void pnpaleta_set_dark_mode(UBBOOL valor);
VESTROL_API UBBOOL pnpaleta_get_dark_mode(void);
/* Full owner drawing of controls is on exactly while dark mode is on. */
VESTROL_API UBBOOL pnpaleta_con_full_ownerdraw(void);

/* Panel background set by the host; PNPALETA_SIN_COLOR gives the palette's
 * default back. */
VESTROL_API void pnpaleta_set_color_fondo_paneles(ubulong rgb);
/* The panel background in force, worked out at each call: 0x2E2C2C, final
 * (no further dark-mode transform), when dark_mode is CIERTO; else the
 * colour set by the host; else the default of the palette type. dark_mode is
 * a parameter so that a light lookup never switches the process's dark mode.
 * es_final may be NULL. For the colour table. */
VESTROL_API ubulong pnpaleta_nousar_color_fondo_paneles(UBBOOL dark_mode, UBBOOL *es_final);

/* The six title-bar colours of dialogs (PNPALETA_SIN_COLOR: not set). */
VESTROL_API void pnpaleta_set_color_fondo_barra_titulo_dialogo(ubulong color1, ubulong color2, ubulong color3,
                                                               ubulong color4, ubulong color5, ubulong color6);
/* Title-bar colour indice, 0 to 5, as set. For the colour table. */
VESTROL_API ubulong pnpaleta_nousar_color_fondo_barra_titulo_dialogo(ubulong indice);

/* Settings kept for the host. */
VESTROL_API void pnpaleta_set_con_color_fondo_relleno_barra_titulo_dlg(UBBOOL valor);
VESTROL_API UBBOOL pnpaleta_get_con_color_fondo_relleno_barra_titulo_dlg(void);
VESTROL_API void pnpaleta_set_con_titulo_color_negro_fondo_pantalla_inicial_aplicacion(UBBOOL valor);
VESTROL_API UBBOOL pnpaleta_get_con_titulo_color_negro_fondo_pantalla_inicial_aplicacion(void);
/* The record keeps the caller's image and never releases it. */
VESTROL_API void pnpaleta_set_imagen_fondo_pantalla_inicial_aplicacion(Imagen_t *imagen);
VESTROL_API Imagen_t *pnpaleta_get_imagen_fondo_pantalla_inicial_aplicacion(void);

/* Records a white background for the colour settings' panels. */
VESTROL_API void pnpaleta_define_pnlcolor_blanco(void);
/* Records the background kind of the colour settings' panels from the saved
 * colour settings (drawing-area colour id 15 white, 0 black, 7 grey). */
VESTROL_API void pnpaleta_actualiza_pnlcolor(void);
/* Whether Windows shows visual themes; asked once per process. */
VESTROL_API UBBOOL pnpaleta_es_windows_con_temas_activados(void);

/* Font faces of the panels. */
#define PNPALETA_FUENTE_NINGUNA 0  /* the panel font keeps its face */
#define PNPALETA_FUENTE_CALIBRI 1
#define PNPALETA_FUENTE_SEGOE_UI 2

/* Sets the font of all panels: the face fuente, at the stored own size when
 * there is one, else at puntos, else (puntos 0) at 9 or 10 points by the
 * screen and the panel font's character height. */
VESTROL_API void pnpaleta_establece_fuente_letra(ubulong fuente, ubulong puntos);

/* (end of theme settings) */

/* ---- Colours ---- */
/* Colour ids 0 to 156 of the interface: each gives an RGB value for the
 * palette type in force and, in dark mode, its dark counterpart. Another id
 * is an internal error. */
typedef ubulong pnpaleta_color_t;
#define PNPALETA_NUM_COLORES 157

/* The colour of an id asked as a background, a border or a text: in dark mode
 * a value that is not already dark (final) nor PNPALETA_SIN_COLOR goes
 * through the dark-mode transform of that role. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo(pnpaleta_color_t id);
VESTROL_API ubulong pnpaleta_color_rgbe_tema_borde(pnpaleta_color_t id);
VESTROL_API ubulong pnpaleta_color_rgbe_tema_texto(pnpaleta_color_t id);
/* The light-mode colour of an id, whatever the dark-mode switch says (the
 * switch is not touched). */
VESTROL_API ubulong pnpaleta_color_rgb(pnpaleta_color_t id);

/* A given colour in the role's dark-mode form while dark mode is on;
 * PNPALETA_SIN_COLOR and every colour in light mode pass unchanged. */
VESTROL_API ubulong pnpaleta_color_rgbc_tema_fondo(ubulong rgb);
VESTROL_API ubulong pnpaleta_color_rgbc_tema_borde(ubulong rgb);
VESTROL_API ubulong pnpaleta_color_rgbc_tema_texto(ubulong rgb);
/* The colour lightened by factor (negative darkens), by -factor in dark
 * mode. Three names for one function. */
VESTROL_API ubulong pnpaleta_color_rgbc_tema_lighten(ubulong rgb, double factor);
VESTROL_API ubulong pnpaleta_color_rgbc_tema_modificado(ubulong rgb, double factor);
VESTROL_API ubulong pnpaleta_color_rgbc_tema_transformado(ubulong rgb, double factor);
/* rgb_oscuro in dark mode, else rgb_claro. */
VESTROL_API ubulong pnpaleta_color_rgbc_tema_segun_tema(ubulong rgb_claro, ubulong rgb_oscuro);

/* Background of panels: id 2, 51 or 34 for panel type 0, 1 or 2 (palette
 * types 0 to 9), id 2 for palette types 10 and 11. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_panel(void);
/* 0x2E2C2C. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_panel_dark_mode(void);
/* PNPALETA_SIN_COLOR for palette types 0 and 7, else the panel background
 * in force (0x2E2C2C in dark mode). */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_paneles_o_no_definido_si_por_defecto(void);
/* The background a component shows through: the nearest own background of
 * the component (desde_el_propio CIERTO) or of its parent, then of their
 * ancestors; without one (or without comp) the panel background. When
 * sin_transparencia is given it receives CIERTO unless the search crossed a
 * transparent component. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_panel_padre(const Componente_t *comp, UBBOOL desde_el_propio,
                                                                UBBOOL *sin_transparencia);
/* Background of small tabs. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_solapa_mini(void);
/* Background of a group panel at level 0, 1 or 2 over the background of the
 * panel's component, else its parent panel's, else the theme's panel colour
 * (either panel may be NULL). */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_grupanel(Panel_t *panel, Panel_t *padre, ubulong nivel);

/* Background and text of a navigator tree branch at a level. */
VESTROL_API ubulong pnpaleta_color_rgbe_tema_fondo_rama_arbol_navegador(ubulong nivel, UBBOOL seleccionada);
VESTROL_API ubulong pnpaleta_color_rgbe_tema_texto_rama_arbol_navegador(ubulong nivel, UBBOOL seleccionada);

/* Drawing-area backgrounds given as colour-companion ids: in dark mode index
 * 7 is black and index 15 0xEEECEC; otherwise the companion's colour. */
VESTROL_API ubulong pnpaleta_color_rgb_tema_fondo_vistaupl(unsigned char indice);
/* Background kind 3 in dark mode, else tipo. */
VESTROL_API ubulong pnpaleta_tipo_color_fondo_vistaupl_segun_tema(ubulong tipo);

/* Dark background: (red + green + blue) / 3 below 125. */
VESTROL_API UBBOOL pnpaleta_es_color_rgb_fondo_oscuro(ubulong rgb);
/* -1 for a dark background, else +1. */
VESTROL_API double pnpaleta_factor_fondo_oscuro(ubulong rgb);
/* Red, green and blue each above 160. */
VESTROL_API UBBOOL pnpaleta_es_color_fondo_claro_para_textos(ubulong rgb);

/* (end of colours) */

/* ---- Size ids ---- */

/* A standard size, 0 to 40, in pixels that follow the panel font or the
 * screen. The panel font's character width and "Ag" height and the screen's
 * classes are measured the first time a size needs them and kept for the
 * process. */
typedef ubulong pnpaleta_tamano_t;
#define PNPALETA_NUM_TAMANOS 41

/* An id above 40 is an internal error. */
VESTROL_API unsigned short pnpaleta_tamano(pnpaleta_tamano_t id);
/* The average character width (or the height of "Ag") of the panel font times
 * factor, truncated, at least 1. */
VESTROL_API ubulong pnpaleta_ancho_font_px(double factor);
VESTROL_API ubulong pnpaleta_alto_font_px(double factor);
/* Height of a list showing that many rows. */
VESTROL_API ubulong pnpaleta_alto_preferido_lista(ubulong filas);
/* From the desktop work area as it is now; the fraction lies in 0 to 1. */
VESTROL_API ubulong pnpaleta_alto_proporcional_a_dimensiones_pantalla(double porcentaje_alto);
VESTROL_API ubulong pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(double porcentaje_ancho);
/* A size meant for a desktop 768 pixels high scaled to the work area's
 * height; with par the result is even. A non-zero size never becomes 0. */
VESTROL_API unsigned short pnpaleta_conversion_pixels_segun_tamano_1024x768(unsigned short pixels, UBBOOL par);
/* The work area less room for the frame, title and bars. Both required. */
VESTROL_API void pnpaleta_dimensiones_dialogo_casi_maximizado(ubulong *ancho, ubulong *alto);
/* The kept work-area size; each out-pointer may be NULL. */
VESTROL_API void pnpaleta_tamano_escritorio(ubulong *ancho, ubulong *alto);
VESTROL_API ubulong pnpaleta_ancho_barra_scroll(void);

/* (end of size ids) */

UB_END_C

#endif
