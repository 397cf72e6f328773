/* The ribbon title bar every dialog owns, as the dialog modules reach it.
 *
 * The bar itself (its panels, layers, title drawing and drag handle) comes
 * with the ribbon title-bar module proper; until then the record keeps what
 * the dialog tells it (its dialog, its title, whether it was associated with
 * the dialog's window) and the operations that need the bar's panels name
 * themselves in an internal error. */
#ifndef VESTROL_MENUS_RBNBARRATIT_H
#define VESTROL_MENUS_RBNBARRATIT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct barratit_ribbon barratit_ribbon;

/* A new bar of the dialog (made with every dialog record). */
barratit_ribbon *barratit_ribbon_crea(Dialogo_t *dialogo);
/* Frees the bar (NULL handle: nothing) and clears the pointer. */
void barratit_ribbon_destruye(barratit_ribbon **barra);
/* The dialog's window is being built in the ribbon look with nothing at its top. */
void barratit_ribbon_asocia(Dialogo_t *dialogo);
UBBOOL barratit_ribbon_esta_asociada(const barratit_ribbon *barra);
/* The title the bar shows (copied). */
void barratit_ribbon_setTitulo_u(barratit_ribbon *barra, const wchar_t *titulo);
const wchar_t *barratit_ribbon_getTitulo(const barratit_ribbon *barra);
void barratit_ribbon_redibuja(barratit_ribbon *barra);
void barratit_ribbon_append_panel(barratit_ribbon *barra, void *a, void *b, void *c);
void barratit_ribbon_muestra_capa(barratit_ribbon *barra, ubulong capa);
void barratit_ribbon_set_panel_comun_opcional_arriba_derecha(barratit_ribbon *barra, Panel_t *panel);
void barratit_ribbon_set_panel_header_opcional(barratit_ribbon *barra, Panel_t *panel);

UB_END_C

#endif
