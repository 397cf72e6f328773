/* Focus, tab order, access keys and arrow keys of the component core.
 *
 * The tab order is the order of the tree: depth first, a container before its
 * children, children in array order (backward: siblings from last to first,
 * still each container before its children), restricted to the components a
 * condition accepts. A search runs inside the nearest dialog component above
 * the component it starts from and wraps around inside it; in a tree whose
 * root is not a dialog component every search answers NULL (FALSO for the
 * access keys) and nothing happens. */
#ifndef VESTROL_VESTROL_FOCO_H
#define VESTROL_VESTROL_FOCO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Focus. */
/* A created component that is a tab stop, or of kind IT_DIALOGO, IT_AREADIB
 * or IT_SPIN, gets the keyboard focus through its kind table, then (while it
 * is alive) EVTCOMP_FOCO; nothing happens for any other component. */
VESTROL_API void comp_setFoco(Componente_t *comp);
VESTROL_API void comp_setTabStop(Componente_t *comp, UBBOOL tabStop);
/* The same as comp_setTabStop. */
VESTROL_API void comp_puedeTenerFoco(Componente_t *comp, UBBOOL tabStop);
/* The component with the focus, as the native layer answers (may be NULL). */
VESTROL_API Componente_t *vestrol_get_comp_actual_con_foco(void);

/* Conditions of the searches: (component, datum). */
typedef UBBOOL (*comp_cumpleCondicion_t)(Componente_t *comp, void *datos);
/* Visible with every ancestor, enabled, created and a tab stop (datos NULL). */
VESTROL_API UBBOOL comp_esParadaTab(Componente_t *comp, void *datos);
/* Visible with every ancestor, enabled, created and a drawing area (datos
 * NULL); when it holds, the area's native window is enabled first. */
VESTROL_API UBBOOL comp_esAreaDibujoActivable(Componente_t *comp, void *datos);
/* A tab stop that takes the Enter key (datos NULL): the push button with the
 * id okcan_ok, Sig or OK; a text or rich-text field with a border; a combo
 * box, list, calendar, property, table or record editor, or tab group. */
VESTROL_API UBBOOL comp_esCandidatoEnter(Componente_t *comp, void *datos);

/* Tab order. */
/* The next component after comp (forward or backward) that cumpleCondicion
 * accepts; the dialog component itself when none does. */
VESTROL_API Componente_t *comp_siguienteConCondicion(Componente_t *comp, UBBOOL haciaDelante,
                                                     comp_cumpleCondicion_t cumpleCondicion, void *datosCondicion);
/* The next tab stop forward; when that is comp itself or the dialog, the next
 * active drawing area instead (the dialog when there is none either). */
VESTROL_API Componente_t *comp_siguienteParadaTab(Componente_t *comp);
/* The first tab stop inside comp; else the first active drawing area inside
 * comp; else the next tab stop after comp (comp_siguienteParadaTab). */
VESTROL_API Componente_t *comp_siguienteParadaTabHijos(Componente_t *comp);
/* Gives the focus to the next tab stop in that direction (forward as
 * comp_siguienteParadaTab). */
VESTROL_API void comp_setSiguienteParadaTab(Componente_t *comp, UBBOOL haciaDelante);
/* The next component that takes Enter (comp_esCandidatoEnter); the dialog
 * component when none does. */
VESTROL_API Componente_t *comp_siguienteComponenteConParaEnter(Componente_t *comp, UBBOOL haciaDelante);

/* Keys. */
/* A pressed key for the tree of comp, the focused component (NULL: FALSO).
 * Without the modifier a component that takes typing keeps the key (FALSO).
 * The candidates are the tab stops and radio buttons of the dialog reached
 * through visible and enabled ancestors whose access letter (the character
 * after the caption's "&"; a literal "&&" is none) is tecla in any case. One
 * candidate is activated (a radio button selected and focused, another
 * component's toggle inverted and its action fired); of several, the next one
 * after comp in tab order is focused (and selected when it is a radio
 * button). Answers whether there was a candidate. */
VESTROL_API UBBOOL vestrol_gestion_teclas_rapidas(Componente_t *comp, UBBOOL conModificador, wchar_t tecla);
/* An arrow key on a radio button selects and focuses the next (forward) or
 * previous radio button of its group, wrapping around; nothing for other
 * components. */
VESTROL_API void vestrol_gestiona_teclas_flecha(Componente_t *comp, UBBOOL haciaDelante);

UB_END_C

#endif
