/* Captions, tooltips and help: the operations the library's own modules use
 * beside the public header. Exported for the tests of the shared library;
 * not part of the public headers. */
#ifndef VESTROL_CORE_VESTROL_TEXTOS_INT_H
#define VESTROL_CORE_VESTROL_TEXTOS_INT_H

#include <vestrol/vestrol_textos.h>

UB_BEGIN_C

/* As comp_setTextoYNotifica_u. */
void comp_setTextoNotificando_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso,
                                            UBBOOL cambioDatos);
/* As comp_setTextoNotificando_u without the native update. */
void comp_setTextoSoloMemoria_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso,
                                            UBBOOL cambioDatos);
/* The help text, else the tooltip, else NULL (nothing else is asked). */
const wchar_t *comp_getAyudaOTooltip(const Componente_t *comp);
/* A help text is present, or the help manager answers that a part has help. */
UBBOOL comp_tieneAyuda(const Componente_t *comp);
/* Has help or a tooltip, is visible with all its ancestors, and its kind can
 * carry help (not button groups, radio groups, menus). */
UBBOOL comp_muestraAyuda(const Componente_t *comp);
/* Some component of the tree has help and a kind that can carry it. */
UBBOOL comp_hayComponenteConAyuda(Componente_t *comp);
/* Sends EVTCOMP_AYUDA. */
void comp_notificaAyuda(Componente_t *comp);

UB_END_C

#endif
