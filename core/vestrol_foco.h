/* Focus module: the searches behind the tab order, the access-key pass and
 * the radio-button services the keys rely on. Exported for the library's own
 * modules and its tests; not part of the public headers. */
#ifndef VESTROL_CORE_VESTROL_FOCO_H
#define VESTROL_CORE_VESTROL_FOCO_H

#include <vestrol/vestrol_foco.h>

UB_BEGIN_C

typedef struct Radio_t Radio_t;
typedef struct RadioGrupo_t RadioGrupo_t;

/* What the keys need of the radio-button kinds: the kind record of a radio
 * button, its group, the next or previous radio of a group (wrapping around)
 * and selecting a radio as if clicked. The defaults are the radio kinds'
 * own; a test may install others. */
typedef struct vestrol_radios_t {
    Radio_t *(*radio_getRadio)(Componente_t *comp);
    RadioGrupo_t *(*radio_getGrupo)(Radio_t *radio);
    Componente_t *(*radiogrp_radioSiguiente)(RadioGrupo_t *grupo, Componente_t *radio, UBBOOL haciaDelante);
    void (*radiogrp_notifica_accion)(Componente_t *radio, UBBOOL seleccionado);
} vestrol_radios_t;

/* Installs the services (every entry given; kept by address); NULL puts the
 * defaults back. */
void vestrol_nousar_estableceRadios(const vestrol_radios_t *radios);

/* The next component after comp that acepta(component, datos) accepts:
 * among the parent's children after comp with their subtrees, then on from
 * the parent; reaching a dialog component, its whole subtree from its first
 * (forward) or last place, and the dialog itself when nothing is found. NULL
 * when comp is not inside a dialog component. */
Componente_t *comp_siguienteConCallback(Componente_t *comp, UBBOOL haciaDelante,
                                                   comp_cumpleCondicion_t acepta, void *datos);
/* The first child of padre after desde (or from the first or last place when
 * desde is NULL) that acepta accepts, each child before its own children;
 * NULL when none does. */
Componente_t *comp_buscaEnHijos(Componente_t *padre, Componente_t *desde, UBBOOL haciaDelante,
                                            comp_cumpleCondicion_t acepta, void *datos);

/* Assigns the access letters of a tree (called by the dialog before it is
 * shown): the captions of the components marked with teclaRapida, collected
 * children first and last to first, are marked as one group
 * (teclaacceso_prepara_tecla_acceso with modo CIERTO) and written back to the
 * components they came from, with no native update. */
void comp_preparaTeclasAcceso(Componente_t *comp);

/* A radio button is selected in its group as if clicked and, while alive,
 * focused; another component has its toggle inverted and fires its action
 * receivers with code 1 and no data change. */
void vestrol_activaPorTecla(Componente_t *comp);

UB_END_C

#endif
