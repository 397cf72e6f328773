/* Colour-grid choosers, the colour settings of the drawing views and the
 * gradient backgrounds.
 *
 * Colour ids are the shared colour table's (idcolor_colorRGB). Background ids
 * of the GDI drawing areas are 0 (black), 7 (grey) and 15 (white); the OpenGL
 * (GLSL) views also take the gradient backgrounds 150, 253 and 254.
 *
 * The settings live in "entorno_cfg.json", object "CONFIGURACION_FONDO_Y_MENU"
 * of its root; the older text file "entorno.cfg" is read when no JSON file
 * exists and never written. Both files are outside input: a value that is
 * missing, of the wrong type or out of range takes its default (GDI 15,
 * GLSL 15, menu FALSO, range 5, 15 colours) and a notice is logged; a stored
 * id 8 reads as 0. A save rewrites the JSON file whole (temporary file and
 * rename) under a named mutex shared by every program that keeps it, and
 * keeps every key it does not own. */
#ifndef VESTROL_PNLCOLOR_H
#define VESTROL_PNLCOLOR_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* ---- Colour-grid chooser ----
 * A grid of colour ids: full (2 x 8, ids 0 to 15), or reduced for drawing
 * backgrounds (1 x 3: 15, 0, 7; with glsl 1 x 6, adding the gradients 150,
 * 253 and 254). A frame follows the mouse; a click chooses. An incoming id
 * the grid lacks is first mapped onto the 16 basic colours, and when still
 * absent the first cell is taken. Each dialog answers CIERTO when the user
 * chose a colour, whose id is then in *id_color; on Cancel *id_color receives
 * the starting id as the grid took it. */
typedef void (*pnlcolor_funcion_t)(void *dato, unsigned char id_color);

/* A small untitled dialog at a screen position (full grid). */
VESTROL_API UBBOOL pnlcolor_LanzaDialogoColores(Dialogo_t *padre, short x, short y, unsigned char *id_color);
/* A centred dialog with a title (required; full grid). */
VESTROL_API UBBOOL pnlcolor_LanzaDialogoColoresCentrado(Dialogo_t *padre, const wchar_t *tituloDialogo,
                                                        unsigned char *id_color);
/* The drawing-background chooser (reduced grid; with glsl, the gradients). */
VESTROL_API UBBOOL pnlcolor_LanzaDialogoColoresFondoDibujo(Dialogo_t *padre, const wchar_t *titulo,
                                                           unsigned char *id_color);
VESTROL_API UBBOOL pnlcolor_LanzaDialogoColoresFondoDibujo_ex(Dialogo_t *padre, const wchar_t *titulo, UBBOOL glsl,
                                                              unsigned char *id_color);
/* The reduced grid as a panel "Panel General" for a caller's dialog: no
 * Cancel button, a click finishes nothing and calls funcion(dato, id) (may be
 * NULL); fondoRGB is the area's background (UB_ULONG_MAX: colour id 15's).
 * *id_color receives the chosen id when the dialog's data are accepted. */
VESTROL_API Panel_t *pnlcolor_nousar_panel_colores_fondo_dibujo(unsigned char *id_color, ubulong fondoRGB,
                                                                UBBOOL glsl, pnlcolor_funcion_t funcion, void *dato);

/* ---- Isovalue colour-scale chooser ----
 * An OK/Cancel dialog with the six colour ranges 0 to 5 as samples and, for
 * ranges 1, 3 and 5, the number of colours 4 to 24. *paleta (0 to 5) and
 * *num_colores receive the choice when accepted; variante (1 or 2) chooses
 * the samples of the first two ranges. Answers whether it was accepted. */
VESTROL_API UBBOOL pnlcolor_LanzaDialogoColoresIsovalores(Dialogo_t *padre, const wchar_t *titulo, ubulong variante,
                                                          ubulong *paleta, unsigned short *num_colores);

/* ---- Colour settings ---- */

/* Reads the settings; every output may be NULL. With the GDI-for-GLSL switch
 * on (the default) the GLSL id is the GDI id. */
VESTROL_API void pnlcolor_lee_configuracion_fondo_y_menu(unsigned char *id_color_gdi, unsigned char *id_color_glsl,
                                                        UBBOOL *menu_pulsado, ublong *paleta,
                                                        unsigned short *num_colores);
/* The GDI or GLSL background id of a settings read. */
VESTROL_API unsigned char pnlcolor_id_color_fondo_configuracion_gdi(void);
VESTROL_API unsigned char pnlcolor_id_color_fondo_configuracion_glsl(void);
/* Saves the settings into "entorno_cfg.json" of the configuration directory.
 * With the switch on, the stored GLSL id is kept instead of the given one.
 * CIERTO when the file was written; on failure the old file is unchanged. */
VESTROL_API UBBOOL pnlcolor_graba_configuracion_fondo_y_menu(unsigned char id_color_gdi, unsigned char id_color_glsl,
                                                            UBBOOL menu_pulsado, ublong paleta,
                                                            unsigned short num_colores);
/* While on, the OpenGL views use the GDI background. May be set once per
 * process. */
VESTROL_API void pnlcolor_set_usar_color_fondo_gdi_para_glsl(UBBOOL valor);

/* Start and end colours (red in the low byte) of the gradient backgrounds
 * 150, 253 and 254. */
VESTROL_API void pnlcolor_colores_azul_degradado(ubulong *rgb_inicio, ubulong *rgb_final);
VESTROL_API void pnlcolor_colores_gris_degradado(ubulong *rgb_inicio, ubulong *rgb_final);
VESTROL_API void pnlcolor_colores_gris_degradado_circular(ubulong *rgb_inicio, ubulong *rgb_final);

UB_END_C

#endif
