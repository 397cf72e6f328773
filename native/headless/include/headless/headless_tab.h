/* The headless layer's tab controls: the kind's own table (tab_creaImpl)
 * and the user's tab choices and check-mark clicks.
 *
 * Every slot is journaled under its name ("setCarpeta", "setNumSolapas",
 * "setColorRGB", "textoSolapa", "imagenSolapa", "posRelativaASolapa",
 * "posDeRelativaASolapa", "rectanguloSolapa", "inserta_solapa",
 * "oculta_solapa", "redibuja") with the control's component as the entry's
 * component and the tab index first among the arguments. inserta_solapa and
 * oculta_solapa also write the place in the strip they act on.
 *
 * While the window exists the layer keeps the strip as a native tab control
 * does: the tab indices it shows, in order, taken from the record when the
 * window is built (the visible tabs; every tab of a self-managed control),
 * and the tab it shows. A native strip works by places: oculta_solapa drops
 * the place the tab has (tab_getCarpetaDeIndice while the record still shows
 * it), inserta_solapa puts the tab at the place it gets (once the record
 * shows it); setNumSolapas makes the strip 0 to n - 1; setCarpeta shows the
 * tab. Pages added or removed while the window exists are not followed.
 *
 * Fixed metrics: every tab HEADLESS_TAB_ANCHO x HEADLESS_TAB_ALTO pixels;
 * place p spans x from p * HEADLESS_TAB_ANCHO, y from 0. Without a window the
 * rectangle query lays out the record's visible tabs the same way. A tab not
 * in the strip has the empty rectangle (0, 0, -1, -1). */
#ifndef HEADLESS_HEADLESS_TAB_H
#define HEADLESS_HEADLESS_TAB_H

#include <headless/headless.h>
#include <vestrol/tab.h>

UB_BEGIN_C

#define HEADLESS_TAB_ANCHO 80
#define HEADLESS_TAB_ALTO 20

/* The strip of the control's window: its number of places, the tab at a
 * place (UB_ULONG_MAX beyond the end) and the tab shown (UB_ULONG_MAX for
 * none); all UB_ULONG_MAX or 0 without a window. */
HEADLESS_API ubulong headless_tab_num_en_tira(const Tab_t *tab);
HEADLESS_API ubulong headless_tab_solapa_en_tira(const Tab_t *tab, ubulong posicion);
HEADLESS_API ubulong headless_tab_solapa_mostrada(const Tab_t *tab);

/* The user clicks the tab at a place of the strip, as the native control
 * reports it: the tab shown again does nothing; otherwise the library is
 * told the active tab is being left and, when it agrees, the strip shows
 * the new tab and the library is told it was entered. Answers whether the
 * strip shows the clicked tab. Nothing without a window (FALSO). */
HEADLESS_API UBBOOL headless_tab_inyecta_eleccion(Tab_t *tab, ubulong posicion);
/* The user clicks the check mark of a tab (a tab index). */
HEADLESS_API void headless_tab_inyecta_marca(Tab_t *tab, ubulong solapa, UBBOOL activa);
/* headless_tab_inyecta_eleccion as a step of the dialog script. */
HEADLESS_API void headless_tab_encola_eleccion(Tab_t *tab, ubulong posicion);

UB_END_C

#endif
