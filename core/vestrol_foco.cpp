// Moves the keyboard focus inside a dialog and turns access keys and arrow keys into focus changes
// or activations. The searches share one engine, which tries a condition on the siblings of a
// component, then on those of each ancestor, and then on the whole dialog again; tab, Enter and
// access-key searches differ mainly in the condition they hand in. Radio buttons go through a
// replaceable table of functions instead of the action path of other components. Access-key texts
// are prepared in a pass of their own that collects, changes and gives back the texts in one fixed
// order.
#define VST_LUGAR "vestrol_foco (VESTROL.DLL)"
#include "core/vestrol_foco.h"
#include "core/compimpl_int.h"
#include "core/teclaacceso.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/radiogrp.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <vector>

/* Searches answer only inside a dialog component: the upward climb of
 * comp_siguienteConCallback stops at the nearest one, so a search that starts
 * outside any dialog answers NULL before it visits anything (a condition may
 * act, as the drawing-area one enables the area's window). A condition may
 * not destroy components; the walks stop anyway under a destroyed node. */

/* ---------------------------------------------------------------------------
 * Radio-button services
 * ------------------------------------------------------------------------- */

static Radio_t *i_radio_getRadio(Componente_t *comp)
{
    return radio_getRadio(comp);
}

static RadioGrupo_t *i_radio_getGrupo(Radio_t *radio)
{
    return radio_getGrupo(radio);
}

static Componente_t *i_radiogrp_radioSiguiente(RadioGrupo_t *grupo, Componente_t *radio, UBBOOL haciaDelante)
{
    return radiogrp_radioSiguiente(grupo, radio, haciaDelante);
}

// Turns the boolean into the 1 or 0 that the radio group call takes, which also gives it the
// signature needed by the table.
static void i_radiogrp_notifica_accion(Componente_t *radio, UBBOOL seleccionado)
{
    radiogrp_notifica_accion(radio, seleccionado != FALSO ? 1 : 0);
}

static const vestrol_radios_t i_RADIOS_POR_DEFECTO = {i_radio_getRadio, i_radio_getGrupo, i_radiogrp_radioSiguiente,
                                                      i_radiogrp_notifica_accion};
// Read at each use by the access-key and arrow-key code, so a replacement takes effect at once.
static const vestrol_radios_t *s_radios = &i_RADIOS_POR_DEFECTO;

// NULL restores the default table. Another table must have its four functions filled in, and it is
// kept by address and not copied, so it has to outlive its use.
void vestrol_nousar_estableceRadios(const vestrol_radios_t *radios)
{
    if (radios == NULL) {
        s_radios = &i_RADIOS_POR_DEFECTO;
        return;
    }
    vst_assert_no_null(radios->radio_getRadio);
    vst_assert_no_null(radios->radio_getGrupo);
    vst_assert_no_null(radios->radiogrp_radioSiguiente);
    vst_assert_no_null(radios->radiogrp_notifica_accion);
    s_radios = radios;
}

static bool i_es_radio(const Componente_t *comp)
{
    return comp->tipo == IT_RADIO;
}

/* ---------------------------------------------------------------------------
 * Focus
 * ------------------------------------------------------------------------- */

static bool i_toma_foco_sin_parada_tab(const Componente_t *comp)
{
    // These kinds may take focus without being tab stops. The searches can answer with a dialog or
    // a drawing area, and comp_setFoco would otherwise ignore them.
    return comp->tipo == IT_DIALOGO || comp->tipo == IT_AREADIB || comp->tipo == IT_SPIN;
}

void comp_setFoco(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->creado == FALSO || (comp->tabStop == FALSO && !i_toma_foco_sin_parada_tab(comp)))
        return;
    compimpl_setFoco(comp->impl, comp, comp->item);
    // Handlers run by the native focus change may destroy the component, so it is tested before
    // the event is sent.
    if (vestrol_esta_vivo(comp) == CIERTO)
        vestrol_envia_evento_comp(comp, EVTCOMP_FOCO, NULL);
}

void comp_setTabStop(Componente_t *comp, UBBOOL tabStop)
{
    vst_assert_no_null(comp);
    vst_assert(tabStop == CIERTO || tabStop == FALSO);
    comp->tabStop = tabStop;
}

void comp_puedeTenerFoco(Componente_t *comp, UBBOOL tabStop)
{
    comp_setTabStop(comp, tabStop);
}

Componente_t *vestrol_get_comp_actual_con_foco(void)
{
    return toolkit_get_componente_tiene_el_foco();
}

/* ---------------------------------------------------------------------------
 * Conditions
 * ------------------------------------------------------------------------- */

UBBOOL comp_esParadaTab(Componente_t *comp, void *datos)
{
    vst_assert_no_null(comp);
    vst_assert(datos == NULL);
    return comp_esVisible(comp) == CIERTO && comp->activo == CIERTO && comp->creado == CIERTO
                   && comp->tabStop == CIERTO
               ? CIERTO
               : FALSO;
}

UBBOOL comp_esAreaDibujoActivable(Componente_t *comp, void *datos)
{
    vst_assert_no_null(comp);
    vst_assert(datos == NULL);
    // All tests come before the window is enabled, so an area that is hidden, not created or
    // marked inactive is left as it is.
    if (comp->tipo != IT_AREADIB || comp->creado == FALSO || comp->activo == FALSO || comp_esVisible(comp) == FALSO)
        return FALSO;
    compimpl_setActivo(comp->impl, comp, comp->item, CIERTO);
    return CIERTO;
}

// Starts from the tab-stop condition and narrows it by kind: a button counts only with one of
// three identifiers, a text field only if it has a border, and the kinds listed last always count.
UBBOOL comp_esCandidatoEnter(Componente_t *comp, void *datos)
{
    vst_assert_no_null(comp);
    vst_assert(datos == NULL);
    if (comp_esParadaTab(comp, NULL) == FALSO)
        return FALSO;
    switch (comp->tipo) {
    case IT_BOTON:
        return comp_idUnico_igual(comp, "okcan_ok") == CIERTO || comp_idUnico_igual(comp, "Sig") == CIERTO
                       || comp_idUnico_igual(comp, "OK") == CIERTO
                   ? CIERTO
                   : FALSO;
    case IT_EDITTEXT:
    case IT_RTFTEXT:
        return comp->tipoBorde != 0 ? CIERTO : FALSO;
    case IT_CAJASEL:
    case IT_LISTA:
    case IT_CALENDAR:
    case IT_EDITPROP:
    case IT_EDITTABLA:
    case IT_EDITFICHA:
    case IT_GRPTABS:
        return CIERTO;
    default:
        return FALSO;
    }
}

/* ---------------------------------------------------------------------------
 * Searches
 * ------------------------------------------------------------------------- */

struct i_busqueda_t {
    comp_cumpleCondicion_t acepta;
    void *datos;
    Componente_t *encontrado;
};

// FALSO stops the walk at the first match, which is what makes the result the nearest one in walk
// order.
static UBBOOL i_visita_busqueda(Componente_t *comp, void *dato)
{
    i_busqueda_t *busqueda = static_cast<i_busqueda_t *>(dato);
    if (busqueda->acepta(comp, busqueda->datos) == FALSO)
        return CIERTO;
    busqueda->encontrado = comp;
    return FALSO;
}

// Searches the children after or before desde, each with everything below it, but not desde
// itself. With NULL it covers all children, beginning at the end that suits the direction.
Componente_t *comp_buscaEnHijos(Componente_t *padre, Componente_t *desde, UBBOOL haciaDelante,
                                comp_cumpleCondicion_t acepta, void *datos)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(acepta);
    ubulong numHijos = comp_getNumHijos(padre);
    if (numHijos == 0)
        return NULL;
    /* Places are counted from 1 here, so that running past the first place
     * backward ends at 0. */
    ubulong lugar;
    if (desde == NULL)
        lugar = haciaDelante == CIERTO ? 1 : numHijos;
    else if (haciaDelante == CIERTO)
        lugar = comp_getIndiceHijo(padre, desde) + 2;
    else
        lugar = comp_getIndiceHijo(padre, desde);
    i_busqueda_t busqueda = {acepta, datos, NULL};
    // The number of children is asked again on each turn, so the bound follows the list if it
    // changes during the search.
    while (lugar >= 1 && lugar <= comp_getNumHijos(padre)) {
        Componente_t *hijo = comp_getHijo(padre, lugar - 1);
        if (hijo != NULL) {
            comp_recorre(hijo, i_visita_busqueda, &busqueda, CIERTO, NULL, haciaDelante);
            if (busqueda.encontrado != NULL || vestrol_esta_vivo(padre) == FALSO)
                return busqueda.encontrado;
        }
        if (haciaDelante == CIERTO)
            lugar++;
        else
            lugar--;
    }
    return NULL;
}

static bool i_dentro_de_dialogo(Componente_t *comp)
{
    // The look-up result is dereferenced at once, and its kind is what tells whether a dialog was
    // really found.
    return comp_getComponenteDialogoPadre(comp)->tipo == IT_DIALOGO;
}

Componente_t *comp_siguienteConCallback(Componente_t *comp, UBBOOL haciaDelante, comp_cumpleCondicion_t acepta,
                                        void *datos)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(acepta);
    if (!i_dentro_de_dialogo(comp))
        return NULL;
    Componente_t *actual = comp;
    // Each turn searches the siblings beyond the current component and then moves up. The
    // ancestors passed on the way are not offered to the condition themselves.
    while (actual->tipo != IT_DIALOGO) {
        Componente_t *padre = actual->padre;
        vst_assert_no_null(padre);
        Componente_t *res = comp_buscaEnHijos(padre, actual, haciaDelante, acepta, datos);
        if (res != NULL)
            return res;
        if (vestrol_esta_vivo(padre) == FALSO)
            return NULL;
        actual = padre;
    }
    // Wraps round by searching the whole dialog from its first or last child, so comp itself can
    // be the answer. If nothing matches, the dialog is returned without having met the condition,
    // and callers have to allow for that.
    Componente_t *res = comp_buscaEnHijos(actual, NULL, haciaDelante, acepta, datos);
    return res != NULL ? res : actual;
}

Componente_t *comp_siguienteConCondicion(Componente_t *comp, UBBOOL haciaDelante,
                                         comp_cumpleCondicion_t cumpleCondicion, void *datosCondicion)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(cumpleCondicion);
    return comp_siguienteConCallback(comp, haciaDelante, cumpleCondicion, datosCondicion);
}

Componente_t *comp_siguienteParadaTab(Componente_t *comp)
{
    vst_assert_no_null(comp);
    Componente_t *res = comp_siguienteConCondicion(comp, CIERTO, comp_esParadaTab, NULL);
    if (res == NULL)
        return NULL;
    // Getting back comp, the root or the dialog means that there is no other tab stop. Only then
    // is a drawing area looked for, because that search enables the area it finds.
    if (res == comp || res == comp_getComponenteRaiz(comp) || res == comp_getComponenteDialogoPadre(comp))
        res = comp_siguienteConCondicion(comp, CIERTO, comp_esAreaDibujoActivable, NULL);
    return res;
}

// Prefers tab stops below comp, then drawing areas below it, and only then leaves comp for the
// next stop in the dialog.
Componente_t *comp_siguienteParadaTabHijos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (!i_dentro_de_dialogo(comp))
        return NULL;
    Componente_t *res = comp_buscaEnHijos(comp, NULL, CIERTO, comp_esParadaTab, NULL);
    if (res == NULL)
        res = comp_buscaEnHijos(comp, NULL, CIERTO, comp_esAreaDibujoActivable, NULL);
    if (res == NULL)
        res = comp_siguienteParadaTab(comp);
    return res;
}

void comp_setSiguienteParadaTab(Componente_t *comp, UBBOOL haciaDelante)
{
    vst_assert_no_null(comp);
    Componente_t *siguiente;
    if (haciaDelante == CIERTO)
        siguiente = comp_siguienteParadaTab(comp);
    else
        siguiente = comp_siguienteConCondicion(comp, FALSO, comp_esParadaTab, NULL);
    if (siguiente != NULL)
        comp_setFoco(siguiente);
}

Componente_t *comp_siguienteComponenteConParaEnter(Componente_t *comp, UBBOOL haciaDelante)
{
    return comp_siguienteConCondicion(comp, haciaDelante, comp_esCandidatoEnter, NULL);
}

/* ---------------------------------------------------------------------------
 * Access-key pass
 * ------------------------------------------------------------------------- */

struct i_pase_t {
    ArrCadenaU *cadenas;
    // Index of the next text to give back. It links the two walks, since the list does not record
    // which component each text came from.
    ubulong siguiente;
};

static UBBOOL i_recoge_texto(Componente_t *comp, void *dato)
{
    if (comp->teclaRapida == CIERTO)
        arr_AppendCadenaU(static_cast<i_pase_t *>(dato)->cadenas, comp->texto);
    return CIERTO;
}

static UBBOOL i_devuelve_texto(Componente_t *comp, void *dato)
{
    i_pase_t *pase = static_cast<i_pase_t *>(dato);
    if (comp->teclaRapida == FALSO)
        return CIERTO;
    // Fewer texts than components ends the walk with FALSO, which the caller's assertion catches.
    if (pase->siguiente >= arr_NumElemsCadenaU(pase->cadenas))
        return FALSO;
    const wchar_t *texto = arr_GetCadenaU(pase->cadenas, pase->siguiente++);
    comp_cambia_texto(comp, texto != NULL ? texto : L"");
    return CIERTO;
}

// Both walks must use the same order and the same teclaRapida test, or texts would end up on the
// wrong components. If 3 of 5 components have the flag, 3 texts are collected and the index must
// finish at 3, as the last assertion checks.
void comp_preparaTeclasAcceso(Componente_t *comp)
{
    vst_assert_no_null(comp);
    i_pase_t pase = {arr_CreaCadenaU(0), 0};
    UBBOOL resp = comp_recorre(comp, i_recoge_texto, &pase, FALSO, NULL, FALSO);
    vst_assert(resp == CIERTO);
    // The texts are changed within the list, which must keep its length and order for the second
    // walk.
    teclaacceso_prepara_tecla_acceso(pase.cadenas, CIERTO);
    resp = comp_recorre(comp, i_devuelve_texto, &pase, FALSO, NULL, FALSO);
    vst_assert(resp == CIERTO);
    vst_assert(pase.siguiente == arr_NumElemsCadenaU(pase.cadenas));
    arr_DestruyeCadenaU(&pase.cadenas);
}

/* ---------------------------------------------------------------------------
 * Keys
 * ------------------------------------------------------------------------- */

void vestrol_activaPorTecla(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (i_es_radio(comp)) {
        // The radio is notified before it gets the focus, and a handler may destroy it in between.
        s_radios->radiogrp_notifica_accion(comp, CIERTO);
        if (vestrol_esta_vivo(comp) == CIERTO)
            comp_setFoco(comp);
    } else {
        comp_conmutaYProvocaAccion(comp);
    }
}

// Compares the letter at the marked position, in lower case on both sides, so the case of the
// pressed key does not matter. A text without a mark matches nothing.
static bool i_letra_coincide(const Componente_t *comp, wchar_t teclaMinuscula)
{
    if (comp->texto == NULL)
        return false;
    size_t marca = teclaacceso_posicion_marca(comp->texto);
    return marca != static_cast<size_t>(-1) && teclaacceso_minuscula(comp->texto[marca]) == teclaMinuscula;
}

struct i_candidatos_t {
    Componente_t *dialogo;
    wchar_t teclaMinuscula;
    std::vector<Componente_t *> comps;
};

static UBBOOL i_visible_y_activo(Componente_t *comp)
{
    return comp->visible == CIERTO && comp->activo == CIERTO ? CIERTO : FALSO;
}

static UBBOOL i_recoge_candidato(void *bloque, void *dato)
{
    i_candidatos_t *candidatos = NULL;
    // The block carries the address of the caller's structure, so the components added here land
    // in the caller's vector.
    ubixspy_parametro_lee(bloque, 0, &candidatos, sizeof(candidatos));
    Componente_t *comp = static_cast<Componente_t *>(dato);
    // Radio buttons are accepted even if they are not tab stops, since activating one by its
    // letter does not depend on tabStop. The dialog itself is left out.
    if (comp != candidatos->dialogo && (comp_esParadaTab(comp, NULL) == CIERTO || i_es_radio(comp))
        && i_letra_coincide(comp, candidatos->teclaMinuscula))
        candidatos->comps.push_back(comp);
    return CIERTO;
}

static UBBOOL i_es_candidato(Componente_t *comp, void *datos)
{
    const std::vector<Componente_t *> &comps = static_cast<i_candidatos_t *>(datos)->comps;
    return std::find(comps.begin(), comps.end(), comp) != comps.end() ? CIERTO : FALSO;
}

// Handles an access key and returns CIERTO if some component took it. A single match is activated;
// with several, the focus moves to the next one after comp, so pressing the key again goes round
// them. With siblings A, B and C sharing a letter, B leads to C and C back to A.
UBBOOL vestrol_gestion_teclas_rapidas(Componente_t *comp, UBBOOL conModificador, wchar_t tecla)
{
    if (comp == NULL || vestrol_esta_vivo(comp) == FALSO)
        return FALSO;
    // Without a modifier the letter belongs to a component that consumes ordinary keys, so typing
    // there does not trigger access keys.
    if (conModificador == FALSO && vestrol_consume_teclas_normales(comp) == CIERTO)
        return FALSO;
    if (comp_getComponenteRaiz(comp)->tipo != IT_DIALOGO)
        return FALSO;

    /* The candidates are gathered where the search below runs, so that the
     * next one after comp always exists. */
    i_candidatos_t candidatos;
    candidatos.dialogo = comp_getComponenteDialogoPadre(comp);
    candidatos.teclaMinuscula = teclaacceso_minuscula(tecla);
    i_candidatos_t *puntero = &candidatos;
    callback_t *recoge = callback_nousar_crea((void (*)(void))i_recoge_candidato,
                                              ubixspy_parametro(1, sizeof(puntero), &puntero));
    comp_recorreSiCumple(candidatos.dialogo, recoge, i_visible_y_activo);
    callback_nousar_destruye(&recoge);

    if (candidatos.comps.empty())
        return FALSO;
    if (candidatos.comps.size() == 1) {
        vestrol_activaPorTecla(candidatos.comps[0]);
        return CIERTO;
    }
    Componente_t *siguiente = comp_siguienteConCallback(comp, CIERTO, i_es_candidato, &candidatos);
    vst_assert_msg(siguiente != NULL && i_es_candidato(siguiente, &candidatos) == CIERTO, "comp_siguiente");
    // Among several matches a radio is also selected, while other components only get the focus
    // and run no action.
    if (i_es_radio(siguiente)) {
        s_radios->radiogrp_notifica_accion(siguiente, CIERTO);
        if (vestrol_esta_vivo(siguiente) == FALSO)
            return CIERTO;
    }
    comp_setFoco(siguiente);
    return CIERTO;
}

// Arrow keys act only on radio buttons: the neighbour given by the group is both selected and
// focused. The group must return a component, never NULL.
void vestrol_gestiona_teclas_flecha(Componente_t *comp, UBBOOL haciaDelante)
{
    vst_assert_no_null(comp);
    if (!i_es_radio(comp))
        return;
    RadioGrupo_t *grupo = s_radios->radio_getGrupo(s_radios->radio_getRadio(comp));
    Componente_t *siguiente = s_radios->radiogrp_radioSiguiente(grupo, comp, haciaDelante);
    vst_assert_no_null(siguiente);
    vestrol_activaPorTecla(siguiente);
}
