/* Toolbars (kind IT_TOOLBAR) and their buttons (kind IT_TBBOTON, see
 * vestrol/tbboton.h).
 *
 * A toolbar button has no native window of its own: the native layer draws
 * the buttons inside the toolbar's window, reads both records below and is
 * told of each button added while the toolbar's window exists (slot 0 of the
 * toolbar's table). Buttons keep the order in which they were added; a
 * button's index in the toolbar and tbboton functions is its child index.
 *
 * Toolbars are made by hand (a toolbar, then its buttons), from a whole menu
 * tree (one button per option, a drop-down button per submenu, a separator
 * button per separator), and as ribbon button panels (a panel holding a
 * one-button toolbar in the ribbon look). A button made from a node is
 * linked to it: the node's later changes reach the button, a click fires the
 * node, and either side may be destroyed first.
 *
 * References: a drop-down button holds a reference on the tree it shows, and
 * a ribbon panel made to release its node with itself holds one on that
 * node, so neither ever reaches a released node; each gives its reference
 * up when destroyed (the tree is freed then if nobody else holds it).
 *
 * Wide texts in functions ending in _u, 8-bit texts otherwise. Icons given
 * are taken over. */
#ifndef VESTROL_TOOLBAR_H
#define VESTROL_TOOLBAR_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/teclarap.h>

UB_BEGIN_C

typedef struct ToolBar_t ToolBar_t;
typedef struct TbBoton_t TbBoton_t;
typedef struct toolbarimpl_t toolbarimpl_t;
typedef struct wncsscomp_t wncsscomp_t;

/* The toolbar's kind record (the component's item); read by the native layer. */
struct ToolBar_t {
    Componente_t *comp;
    UBBOOL con_aspecto_ribbon;  /* ribbon-look buttons */
    ubulong estilo;             /* 65535 hand-made; 5 or 6 from menu trees; ribbon panels as given */
    UBBOOL indicador_tooltip;
    UBBOOL con_texto;           /* the buttons show their texts */
    UBBOOL estilo1;
    UBBOOL estilo2;
    UBBOOL texto_a_la_derecha;  /* text right of the icon, else below it */
    UBBOOL vertical;            /* buttons stacked vertically */
    UBBOOL fondo_degradado;     /* gradient background */
};

/* The button's kind record (the component's item); read by the native layer.
 * The last two fields are the library's own: the node the button shows (a
 * drop-down button's tree, held by a reference) is in arbmenu_a_desplegar;
 * tecla is the button's own copy of the hot key it was made with (or NULL),
 * which only the native layer reads. */
struct TbBoton_t {
    Componente_t *comp;
    ubulong aspecto;            /* ribbon button aspect; 12 for hand-made buttons */
    ubulong aspecto_separador;  /* separator buttons of ribbon panels; else 0 */
    UBBOOL indicador_boton;
    UBBOOL sin_panel_interior;
    wncsscomp_t *css;           /* owned */
    UBBOOL desplegable;         /* opens a drop-down menu */
    UBBOOL interruptor;         /* a toggle */
    UBBOOL separador;           /* a separator */
    ArbolMenu_t *arbmenu_a_desplegar;
    teclarap_t *tecla;
};

/* The toolbar's native table: three slots in this order. */
/* 0: a button was added while the toolbar's window exists. */
typedef void (*toolbarimpl_anadeBoton_t)(ToolBar_t *toolbar, TbBoton_t *boton);
/* 1: the button's screen position and size; every output is required. */
typedef void (*toolbarimpl_getCoordenadasBoton_t)(Componente_t *boton, ublong *x, ublong *y, ubulong *ancho,
                                                   ubulong *alto);
/* 2: not used by the library (may be NULL). */
typedef void (*toolbarimpl_func2_t)(void);

/* Built by the native layer; slots are asserted where they are called. */
VESTROL_API toolbarimpl_t *toolbar_creaImpl(toolbarimpl_anadeBoton_t anadeBoton,
                                            toolbarimpl_getCoordenadasBoton_t getCoordenadasBoton,
                                            toolbarimpl_func2_t func2);

/* ---- Hand-made toolbars: each returns the toolbar's component ---- */
/* Horizontal, no texts, estilo1, gradient background when the palette draws gradients. */
VESTROL_API Componente_t *toolbar_crea(const char *id);
VESTROL_API Componente_t *toolbar_creaEx(const char *id, UBBOOL con_texto, UBBOOL estilo1, UBBOOL estilo2);
/* Texts at the right of the icons. */
VESTROL_API Componente_t *toolbar_creaBotonesConTextoDerecha(const char *id, UBBOOL estilo2);

VESTROL_API ToolBar_t *toolbar_getToolbar(const Componente_t *comp);
VESTROL_API Componente_t *toolbar_getComp(const ToolBar_t *toolbar);
/* The button at a child index (internal error past the last). */
VESTROL_API TbBoton_t *toolbar_getBoton(const ToolBar_t *toolbar, ubulong indice);
VESTROL_API ubulong toolbar_getIndiceBoton(const ToolBar_t *toolbar, const TbBoton_t *boton);
VESTROL_API void toolbar_setVertical(Componente_t *comp, UBBOOL vertical);
/* Sets the gradient only when the palette draws gradients; FALSO always clears it. */
VESTROL_API void toolbar_setFondoDegradado(Componente_t *comp, UBBOOL fondo_degradado);

/* Appends the button as the last child; with the toolbar's window, slot 0 is told. */
VESTROL_API void toolbar_anadeBoton(Componente_t *toolbar, Componente_t *boton);
VESTROL_API void toolbar_anadeSeparador(Componente_t *toolbar);
/* A toolbar "toolbar_unica" with the flags holding *boton (and a separator
 * button when separador), in a panel "panel_aux" added to panel. */
VESTROL_API void toolbar_anadeBotonDeBarraAPanel(Panel_t *panel, Componente_t **boton, UBBOOL separador,
                                                 UBBOOL con_texto, UBBOOL estilo1, UBBOOL texto_a_la_derecha,
                                                 UBBOOL estilo2);
/* A panel named id holding a toolbar with one button; *boton (when given)
 * receives the button's component. */
VESTROL_API Panel_t *toolbar_creaUnSoloBoton(const char *id, Imagen_t *icono, const char *texto,
                                             const char *tooltip, ReceptorAccion_t *receptor, UBBOOL interruptor,
                                             UBBOOL texto_a_la_derecha);
VESTROL_API Panel_t *toolbar_creaUnSoloBoton_u(const char *id, Imagen_t *icono, const wchar_t *texto,
                                               const wchar_t *tooltip, ReceptorAccion_t *receptor,
                                               UBBOOL interruptor, UBBOOL texto_a_la_derecha);
VESTROL_API Panel_t *toolbar_creaUnSoloBotonEx(const char *id, Imagen_t *icono, const char *texto,
                                               const char *tooltip, Componente_t **boton,
                                               ReceptorAccion_t *receptor, UBBOOL interruptor,
                                               UBBOOL texto_a_la_derecha);
VESTROL_API Panel_t *toolbar_creaUnSoloBotonEx_u(const char *id, Imagen_t *icono, const wchar_t *texto,
                                                 const wchar_t *tooltip, Componente_t **boton,
                                                 ReceptorAccion_t *receptor, UBBOOL interruptor,
                                                 UBBOOL texto_a_la_derecha);

/* ---- Ribbon button panels: each returns the outer panel ----
 * alineacion: 0 top left, 1 top right, 2 top with columns spread, 3 centred,
 * 4 bottom centre, 5 rows and columns spread (other codes are refused).
 * *boton (when given) receives the button's record. With destruir_con_panel
 * the panel releases the node when its component is destroyed. */
VESTROL_API Panel_t *toolbar_panel_arbmenu_aspecto_ribbon(ArbolMenu_t *nodo, ubulong aspecto, ubulong alineacion,
                                                          UBBOOL destruir_con_panel, TbBoton_t **boton);
/* Makes an option node of its own, which the panel releases with itself;
 * *tecla (when given) is taken over. */
VESTROL_API Panel_t *toolbar_panel_boton_aspecto_ribbon(const char *id, const wchar_t *texto,
                                                        ReceptorAccion_t *receptor, teclarap_t **tecla,
                                                        Imagen_t *icono, const wchar_t *tooltip,
                                                        UBBOOL interruptor, ubulong aspecto, ubulong alineacion,
                                                        TbBoton_t **boton);
/* The general form (alignment 5); titulo may be NULL. */
VESTROL_API Panel_t *toolbar_panel_boton_para_sistema_ribbon(ArbolMenu_t *nodo, UBBOOL sin_panel_interior,
                                                             ubulong estilo, UBBOOL indicador_tooltip,
                                                             ubulong aspecto, ReceptorAccion_t *receptor,
                                                             UBBOOL desplegable_si_submenu, UBBOOL indicador_boton,
                                                             const wchar_t *titulo, UBBOOL destruir_con_panel,
                                                             TbBoton_t **boton);
/* A separator node of the given separator aspect (returned through *nodo
 * when given, still owned by the panel) in its own ribbon panel. */
VESTROL_API Panel_t *toolbar_panel_separador_grupos_para_sistema_ribbon(UBBOOL sin_panel_interior, ubulong estilo,
                                                                        ubulong aspecto_separador,
                                                                        ArbolMenu_t **nodo);

/* ---- Bars from menu trees: each returns a panel ----
 * Built once from the tree as it is: later nodes get no buttons. With
 * separador_final a separator ends the bar. */
VESTROL_API Panel_t *toolbar_creaBarraBotonesConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL separador_final,
                                                          UBBOOL con_texto, UBBOOL estilo1,
                                                          UBBOOL texto_a_la_derecha, UBBOOL estilo2);
VESTROL_API Panel_t *toolbar_creaBarraBotonesVerticalConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL separador_final,
                                                                  UBBOOL con_texto, UBBOOL estilo1,
                                                                  UBBOOL texto_a_la_derecha, UBBOOL estilo2);
VESTROL_API Panel_t *toolbar_creaBarraBotonesTransparenteConArbolMenu(ArbolMenu_t *arbmenu, UBBOOL con_texto,
                                                                      UBBOOL estilo1, UBBOOL texto_a_la_derecha);
/* With tamano_dado the icons are resized to tamano_iconos pixels. */
VESTROL_API Panel_t *toolbar_creaBarraBotonesConTamanyoIconosConArbolMenu(ArbolMenu_t *arbmenu,
                                                                          UBBOOL separador_final, UBBOOL con_texto,
                                                                          UBBOOL estilo1, UBBOOL tamano_dado,
                                                                          ubulong tamano_iconos,
                                                                          UBBOOL texto_a_la_derecha, UBBOOL estilo2);
/* titulos: one text per child of the root (exactly one when the root is an
 * option), composed into the tooltips. Mind the order of the last four flags. */
VESTROL_API Panel_t *toolbar_creaBarraBotonesConTooltipCompuestoConArbolMenu(ArbolMenu_t *arbmenu,
                                                                             const ArrCadena *titulos,
                                                                             UBBOOL separador_final,
                                                                             UBBOOL con_texto,
                                                                             UBBOOL texto_a_la_derecha,
                                                                             UBBOOL estilo1, UBBOOL estilo2);
/* apariencia 0 (16-pixel icons) or 1 (24-pixel icons): no texts, submenus
 * laid out flat, submenus of aspect 17 expanded, one bar per entry. */
VESTROL_API Panel_t *toolbar_creaBarraBotonesConArbolMenuConApariencia(ArbolMenu_t *arbmenu, ubulong apariencia);

UB_END_C

#endif
