/* The ribbon title bar every dialog owns, as the dialog modules reach it.
 *
 * In the ribbon look a dialog draws its own caption: a tree of panels placed
 * at the dialog's top when its window is built (the icon or the left-hand
 * buttons, the title or a header panel, an optional common panel, the caption
 * buttons, and the per-layer main-button, left-hand and tab-strip panels).
 * The record is made with the dialog and freed with it; the bar's panels
 * belong to the dialog's component tree once placed, and the caption buttons'
 * nodes are released with their panels.
 *
 * The layers, the header panel and the common panel are read once, when the
 * dialog's window is built; changes made after that are ignored. */
#ifndef VESTROL_MENUS_RBNBARRATIT_H
#define VESTROL_MENUS_RBNBARRATIT_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

typedef struct barratit_ribbon barratit_ribbon;

/* A new bar of the dialog (made with every dialog record). */
barratit_ribbon *barratit_ribbon_crea(Dialogo_t *dialogo);
/* Frees the layers and the record (NULL handle: nothing) and clears the pointer. */
void barratit_ribbon_destruye(barratit_ribbon **barra);
/* Builds the bar when the dialog has a title bar and returns its outermost
 * panel; NULL (nothing built) otherwise. At most once per dialog. */
Panel_t *barratit_ribbon_asocia_dialogo(barratit_ribbon *barra);
/* Appends a layer; each panel may be NULL. */
void barratit_ribbon_append_panel(barratit_ribbon *barra, void *panel_boton_principal, void *panel_botones_izquierda,
                                  void *panel_solapas);
/* Shows layer capa (kept until the bar is built when it is not yet). */
void barratit_ribbon_muestra_capa(barratit_ribbon *barra, ubulong capa);
/* With the title text built: gives it the title and lays it out again. */
void barratit_ribbon_setTitulo_u(barratit_ribbon *barra, const wchar_t *titulo);
/* With the bar built: marks the dialog active and paints the active colours. */
void barratit_ribbon_redibuja(barratit_ribbon *barra);
/* Each may be set once. */
void barratit_ribbon_set_panel_comun_opcional_arriba_derecha(barratit_ribbon *barra, Panel_t *panel);
void barratit_ribbon_set_panel_header_opcional(barratit_ribbon *barra, Panel_t *panel);

/* What a built bar shows, for the dialog modules and the native layer. */
Panel_t *barratit_ribbon_panel_barra(const barratit_ribbon *barra);
Componente_t *barratit_ribbon_titulo(const barratit_ribbon *barra);
/* The node of a caption button by kind (0 minimize ... 6 next window), NULL
 * when the bar has none of that kind. */
ArbolMenu_t *barratit_ribbon_boton(const barratit_ribbon *barra, ubulong tipo);

/* A caption glyph by its base name ("min", "max", "res", "asp", "man", "ayu",
 * "ant", "sig"): the "_b" icon when oscuro, else the "_n" one. */
Imagen_t *barratit_ribbon_carga_icono(const char *base, UBBOOL oscuro);

/* Frees a record of three pointer-sized words (nothing it points to) and
 * clears the pointer. */
void dato24_destruye(void **dato);

/* What the bar asks of the drag-handle and MDI-frame modules. The drag slots
 * start with the library's movable handle (rbnpnmovil) and its step event;
 * the MDI slots start empty (the MDI buttons then do nothing) until the MDI
 * frame installs its functions. Tests stand in for both. */
typedef struct barratit_ribbon_ganchos_t {
    /* Makes asa the handle that drags its dialog; the callbacks (may be NULL) are taken over. */
    void (*asocia_asa_dialogo)(Componente_t *asa, callback_t *moviendo, callback_t *soltado,
                               callback_t *doble_click);
    UBBOOL (*evento_consumido)(const void *evento);
    void (*consume_evento)(void *evento);
    /* mdiFrame is the item of the MDI child's parent component. */
    void (*ventana_anterior)(void *mdiFrame);
    void (*ventana_siguiente)(void *mdiFrame);
    void (*cierra_ventana)(void *mdiFrame, Dialogo_t *hijo);
} barratit_ribbon_ganchos_t;

/* Copies the non-empty slots over the installed ones. */
void barratit_ribbon_instala_ganchos(const barratit_ribbon_ganchos_t *ganchos);
/* The installed set, and replacing it whole (for tests that stand in for those modules). */
void barratit_ribbon_ganchos_actuales(barratit_ribbon_ganchos_t *copia);
void barratit_ribbon_repone_ganchos(const barratit_ribbon_ganchos_t *ganchos);

UB_END_C

#endif
