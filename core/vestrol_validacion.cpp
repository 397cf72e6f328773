#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "fields/edittext.h"

#include <vestrol/evtcomp.h>

#include <companions/arr.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>

/* Validation, data acceptance and default values.
 *
 * Everything called from here (a validator, a cancel test, a data-management
 * function, a receiver of the events sent, a default-values function) may
 * unlink or destroy components, the one being served and its ancestors
 * included. So:
 * - the children of a component are walked by place, reading the number of
 *   places again at every step and asking after each child whether the
 *   parent is still alive; under a parent destroyed meanwhile the walk stops;
 * - after a child the walk goes on from where that child is now (the next
 *   place when it stayed, the place it moved to, or the same place when it
 *   left the array), so no sibling is passed over nor served twice;
 * - a component destroyed before its own may-finish test ended answers FALSO:
 *   a tree that changed under the test is not taken over. A component that
 *   agreed and was then destroyed by a receiver of its event does not stop
 *   its parent's test, but the tree tested at the top answers FALSO when it
 *   is gone.
 * A component whose analizableAlFinalizar is FALSO is left out of every walk
 * here together with its subtree. */

#define i_NO_MOSTRAR_DIALOGOS "UBIX_NO_MOSTRAR_DIALOGOS"

/* ---------------------------------------------------------------------------
 * Walk over the children
 * ------------------------------------------------------------------------- */

/* Where the walk goes on after hijo, which was at place i. */
static ubulong i_siguiente(const ArrPuntero *hijos, ubulong i, const Componente_t *hijo)
{
    if (i < arr_NumElemsPuntero(hijos) && arr_GetPuntero(hijos, i) == hijo)
        return i + 1;
    ubulong pos = arr_BuscarPuntero(hijos, hijo);
    return pos != UB_ULONG_MAX ? pos + 1 : i;
}

/* Calls paso(hijo) for each non-empty child of padre in order while it
 * answers true. Answers false when paso refused or padre was destroyed. */
template <typename Paso>
static bool i_recorre_hijos(Componente_t *padre, Paso paso)
{
    if (padre->hijos == NULL)
        return true;
    ubulong i = 0;
    while (i < arr_NumElemsPuntero(padre->hijos)) {
        Componente_t *hijo = arr_GetPunteroConTipo(padre->hijos, i, Componente_t);
        if (hijo == NULL) {
            i++;
            continue;
        }
        bool sigue = paso(hijo);
        if (vestrol_esta_vivo(padre) == FALSO || sigue == false)
            return false;
        i = i_siguiente(padre->hijos, i, hijo);
    }
    return true;
}

/* ---------------------------------------------------------------------------
 * Registration
 * ------------------------------------------------------------------------- */

void comp_nousar_setGestionDato(Componente_t *comp, comp_gestionDato_t gestionDato, void *datos)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(gestionDato);
    comp->gestionDato = gestionDato;
    comp->datosGestionDato = datos;
}

static void i_comprueba_validador(const receptor_se_puede_finalizar *validador)
{
    vst_assert_texto(validador != NULL, "(receptor_se_puede_finalizar) != NULL");
    vst_assert_texto(validador->sePuedeFinalizar != NULL, "(receptor_se_puede_finalizar->sePuedeFinalizar) != NULL");
}

void comp_setFuncionSePuedeFinalizar(Componente_t *comp, comp_sePuedeFinalizar_t sePuedeFinalizar, void *datos)
{
    vst_assert_no_null(comp);
    receptor_se_puede_finalizar validador = {sePuedeFinalizar, datos};
    i_comprueba_validador(&validador);
    if (comp->validadores == NULL)
        comp->validadores = arr_CreaPunteroConTipo(0, receptor_se_puede_finalizar);
    receptor_se_puede_finalizar *registro = UBIXSPY_MALLOC(receptor_se_puede_finalizar);
    *registro = validador;
    arr_AppendPunteroConTipo(comp->validadores, registro, receptor_se_puede_finalizar);
}

void comp_setFuncionSePuedeCancelar(Componente_t *comp, comp_sePuedeCancelar_t sePuedeCancelar, void *datos)
{
    vst_assert_no_null(comp);
    if (env_esta_definido_ENPRUEBA() == CIERTO)
        vst_assert(comp->sePuedeCancelar == NULL);
    /* A second test replaces the first; the datum it had is released. */
    if (comp->datosSePuedeCancelar != datos)
        ubixspy_nousar_free_pp(&comp->datosSePuedeCancelar, 1);
    comp->sePuedeCancelar = sePuedeCancelar;
    comp->datosSePuedeCancelar = datos;
}

void comp_set_analizable_al_finalizar(Componente_t *comp, UBBOOL analizable)
{
    vst_assert_no_null(comp);
    comp->analizableAlFinalizar = analizable != FALSO ? CIERTO : FALSO;
}

static GestorValoresPorDefecto_t *i_crea_gestor(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->gestor_valores_por_defecto == NULL);
    comp->gestor_valores_por_defecto = UBIXSPY_CALLOC(1, GestorValoresPorDefecto_t);
    return comp->gestor_valores_por_defecto;
}

void comp_nousar_setFuncionesDialogoOpciones(Componente_t *comp, comp_valoresDefecto_t restaura,
                                             comp_valoresDefecto_t guarda, comp_comparaDefecto_t comparaDefecto)
{
    GestorValoresPorDefecto_t *gestor = i_crea_gestor(comp);
    gestor->restaura = restaura;
    gestor->guarda = guarda;
    gestor->comparaDefecto = comparaDefecto;
}

void comp_nousar_setFuncionesDialogoOpcionesEx(Componente_t *comp, comp_valoresDefectoConDato_t restauraConDato,
                                               comp_valoresDefectoConDato_t guardaConDato, void *dato)
{
    GestorValoresPorDefecto_t *gestor = i_crea_gestor(comp);
    gestor->restauraConDato = restauraConDato;
    gestor->guardaConDato = guardaConDato;
    gestor->dato = dato;
}

/* ---------------------------------------------------------------------------
 * May finish
 * ------------------------------------------------------------------------- */

UBBOOL comp_llamaValidadores(Componente_t *comp)
{
    vst_assert_no_null(comp);
    /* A validator may register another one: the count is read at every step. */
    for (ubulong i = 0; comp->validadores != NULL && i < arr_NumElemsPuntero(comp->validadores); i++) {
        const receptor_se_puede_finalizar *validador =
            arr_GetPunteroConTipo(comp->validadores, i, receptor_se_puede_finalizar);
        i_comprueba_validador(validador);
        if (validador->sePuedeFinalizar(validador->datos) == FALSO)
            return FALSO;
        if (vestrol_esta_vivo(comp) == FALSO)
            return FALSO;
    }
    return CIERTO;
}

/* Accept: the pending text of a text field, the validators, then the event.
 * Cancel: the cancel test, then the event. Without events (the "could it
 * finish" question) only the accept checks run. */
static UBBOOL i_sePuedeFinalizarComponente(Componente_t *comp, UBBOOL aceptar, UBBOOL conEventos)
{
    if (aceptar == CIERTO) {
        if (comp->tipo == IT_EDITTEXT) {
            UBBOOL ok = FALSO;
            edittext_notificaPierdeFoco(edittext_getEdit(comp), CIERTO, &ok);
            if (ok == FALSO || vestrol_esta_vivo(comp) == FALSO)
                return FALSO;
        }
        if (comp_llamaValidadores(comp) == FALSO)
            return FALSO;
        if (conEventos == CIERTO)
            vestrol_envia_evento_comp(comp, EVTCOMP_FINALIZAR_ACEPTANDO, NULL);
        return CIERTO;
    }
    if (comp->sePuedeCancelar != NULL) {
        if (comp->sePuedeCancelar(comp->datosSePuedeCancelar) == FALSO)
            return FALSO;
        if (vestrol_esta_vivo(comp) == FALSO)
            return FALSO;
    }
    vestrol_envia_evento_comp(comp, EVTCOMP_FINALIZAR_CANCELANDO, NULL);
    return CIERTO;
}

static UBBOOL i_sePuedeFinalizar(Componente_t *comp, UBBOOL aceptar, UBBOOL conEventos)
{
    if (comp->analizableAlFinalizar == FALSO)
        return CIERTO;
    bool todos = i_recorre_hijos(comp, [aceptar, conEventos](Componente_t *hijo) {
        return i_sePuedeFinalizar(hijo, aceptar, conEventos) == CIERTO;
    });
    if (todos == false)
        return FALSO;
    return i_sePuedeFinalizarComponente(comp, aceptar, conEventos);
}

UBBOOL comp_sePuedeFinalizar(Componente_t *comp, UBBOOL aceptar)
{
    vst_assert_no_null(comp);
    UBBOOL puede = i_sePuedeFinalizar(comp, aceptar != FALSO ? CIERTO : FALSO, CIERTO);
    return puede == CIERTO && vestrol_esta_vivo(comp) == CIERTO ? CIERTO : FALSO;
}

UBBOOL comp_sePodriaFinalizarComponente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL puede = i_sePuedeFinalizar(comp, CIERTO, FALSO);
    return puede == CIERTO && vestrol_esta_vivo(comp) == CIERTO ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Acceptance
 * ------------------------------------------------------------------------- */

UBBOOL comp_aceptaDatosRecursivo(Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(comp);
    if (comp->analizableAlFinalizar == FALSO)
        return FALSO;
    /* Every child is taken over, also after one reported a change. */
    UBBOOL cambio = FALSO;
    bool vivo = i_recorre_hijos(comp, [paraCerrar, &cambio](Componente_t *hijo) {
        if (comp_aceptaDatosRecursivo(hijo, paraCerrar) == CIERTO)
            cambio = CIERTO;
        return true;
    });
    if (vivo == false)
        return cambio;
    if (comp->gestionDato != NULL && comp->gestionDato(comp->datosGestionDato, comp, paraCerrar) == CIERTO)
        cambio = CIERTO;
    return cambio;
}

void comp_notificaAceptadoRecursivo(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->analizableAlFinalizar == FALSO)
        return;
    bool vivo = i_recorre_hijos(comp, [](Componente_t *hijo) {
        comp_notificaAceptadoRecursivo(hijo);
        return true;
    });
    if (vivo == true)
        vestrol_envia_evento_comp(comp, EVTCOMP_ACEPTAR_DATOS, NULL);
}

static void i_tomaDatosYNotifica(Componente_t *comp, UBBOOL paraCerrar)
{
    comp_aceptaDatosRecursivo(comp, paraCerrar);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_notificaAceptadoRecursivo(comp);
}

void comp_aceptaDatosCore(Componente_t *comp, UBBOOL *aceptado, UBBOOL paraCerrar)
{
    vst_assert_no_null(comp);
    UBBOOL puede = comp_sePuedeFinalizar(comp, CIERTO);
    if (puede == CIERTO)
        i_tomaDatosYNotifica(comp, paraCerrar);
    if (aceptado != NULL)
        *aceptado = puede;
}

void comp_aceptaDatosComponente(Componente_t *comp)
{
    comp_aceptaDatosCore(comp, NULL, FALSO);
}

UBBOOL comp_seAceptaDatosComponente(Componente_t *comp)
{
    UBBOOL aceptado = FALSO;
    comp_aceptaDatosCore(comp, &aceptado, FALSO);
    return aceptado;
}

UBBOOL comp_seAceptaDatosComponenteParaCerrar(Componente_t *comp)
{
    UBBOOL aceptado = FALSO;
    comp_aceptaDatosCore(comp, &aceptado, CIERTO);
    return aceptado;
}

/* Unless a test run (UBIXTEST) or the host already asked for it, no dialog
 * is shown while data are taken over without validation: the variable is set
 * for the duration and removed again afterwards (also when an internal error
 * passes through), so the environment is left as it was found. */
class i_SinDialogos {
public:
    i_SinDialogos()
    {
        if (env_esta_definido("UBIXTEST") == FALSO && env_esta_definido(i_NO_MOSTRAR_DIALOGOS) == FALSO) {
            env_establece(i_NO_MOSTRAR_DIALOGOS, "1");
            puesta_ = true;
        }
    }
    ~i_SinDialogos()
    {
        if (puesta_)
            env_establece(i_NO_MOSTRAR_DIALOGOS, "");
    }
    i_SinDialogos(const i_SinDialogos &) = delete;
    i_SinDialogos &operator=(const i_SinDialogos &) = delete;

private:
    bool puesta_ = false;
};

void comp_aceptaDatosSinValidarCore(Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(comp);
    i_SinDialogos sinDialogos;
    i_tomaDatosYNotifica(comp, paraCerrar);
}

void comp_aceptaDatosComponenteSinValidar(Componente_t *comp)
{
    comp_aceptaDatosSinValidarCore(comp, FALSO);
}

void comp_AceptaDatosComponenteHijosSinValidar(Componente_t *comp)
{
    vst_assert_no_null(comp);
    i_recorre_hijos(comp, [](Componente_t *hijo) {
        comp_aceptaDatosSinValidarCore(hijo, FALSO);
        return true;
    });
}

/* ---------------------------------------------------------------------------
 * Default values
 * ------------------------------------------------------------------------- */

static UBBOOL i_es_analizable(Componente_t *comp)
{
    return comp->analizableAlFinalizar;
}

/* Children first; a subtree left out of acceptance is left out here too. */
static UBBOOL i_recorre_gestores(Componente_t *comp, comp_visitante_t visitante)
{
    vst_assert_no_null(comp);
    return comp_recorre(comp, visitante, NULL, FALSO, i_es_analizable, CIERTO);
}

static UBBOOL i_aplica(Componente_t *comp, void *dato)
{
    const GestorValoresPorDefecto_t *gestor = comp->gestor_valores_por_defecto;
    if (comp->analizableAlFinalizar == FALSO || gestor == NULL)
        return CIERTO;
    if (gestor->restaura != NULL)
        gestor->restaura(comp);
    else if (gestor->restauraConDato != NULL)
        gestor->restauraConDato(comp, gestor->dato);
    return CIERTO;
}

static UBBOOL i_guarda(Componente_t *comp, void *dato)
{
    const GestorValoresPorDefecto_t *gestor = comp->gestor_valores_por_defecto;
    if (comp->analizableAlFinalizar == FALSO || gestor == NULL)
        return CIERTO;
    if (gestor->guarda != NULL)
        gestor->guarda(comp);
    else if (gestor->guardaConDato != NULL)
        gestor->guardaConDato(comp, gestor->dato);
    return CIERTO;
}

static UBBOOL i_compara(Componente_t *comp, void *dato)
{
    const GestorValoresPorDefecto_t *gestor = comp->gestor_valores_por_defecto;
    if (comp->analizableAlFinalizar == FALSO || gestor == NULL)
        return CIERTO;
    if (gestor->comparaDefecto == NULL)
        return FALSO;
    return gestor->comparaDefecto(comp);
}

void comp_aplicaValoresPorDefecto(Componente_t *comp)
{
    UBBOOL resp = i_recorre_gestores(comp, i_aplica);
    vst_assert(resp);
}

void comp_guardaValoresPorDefecto(Componente_t *comp)
{
    UBBOOL resp = i_recorre_gestores(comp, i_guarda);
    vst_assert(resp);
}

UBBOOL comp_sonValoresPorDefecto(Componente_t *comp)
{
    return i_recorre_gestores(comp, i_compara);
}
