/* Check boxes.
 *
 * The mark lives in the component (a toggle); the record keeps the third
 * state beside it. For a three-state box the invariant is: state 0 exactly
 * when the component is unmarked. The program may still mark or unmark the
 * component directly (comp_setMarcado), so a three-state box listens to its
 * own mark: unmarking sets state 0, marking an unmarked state sets 1.
 *
 * Followers. A follower takes the box's mark (negated with inverse logic)
 * through receivers on the box. Nothing ties the follower's life to the
 * box's, so every receiver asks whether the component it names is still
 * alive before it touches it.
 *
 * An enabling walk over a panel enables every component it reaches, in child
 * order, and sends each one its event after its children had theirs. A box
 * that keeps a follower disabled re-disables it on its own event, but a
 * follower reached after the box would be enabled again by the same walk. So
 * an enabled-state follower also carries a receiver of its own event, which
 * applies the rule of each box it follows once the walk has enabled it:
 * whatever the children's order, the box's rule has the last word. */
#define VST_LUGAR "check (VESTROL.DLL)"
#include <vestrol/check.h>

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct check_impl_t {
    check_func_estado_t func_estado;
};

/* Datum of a follower's receiver (owned by the receiver). */
typedef struct i_seguidor_t {
    Componente_t *check;
    Componente_t *seguidor;
    UBBOOL inversa;
} i_seguidor_t;

/* ---------------------------------------------------------------------------
 * Record, table and constructors
 * ------------------------------------------------------------------------- */

check_impl_t *check_creaImpl(check_func_estado_t func_estado)
{
    vst_assert_no_null(func_estado);
    check_impl_t *impl = UBIXSPY_MALLOC(check_impl_t);
    impl->func_estado = func_estado;
    return impl;
}

static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    UBIXSPY_FREE((Check_t **)item, Check_t);
}

/* The native table while the window exists, else NULL. */
static check_impl_t *i_getImpl(const Check_t *check)
{
    vst_assert_no_null(check);
    vst_assert_no_null(check->comp);
    if (check->comp->creado != CIERTO)
        return NULL;
    return (check_impl_t *)comp_getDatosImpl(check->comp);
}

static UBBOOL i_esEstadoValido(ublong estado)
{
    return estado >= 0 && estado <= 2 ? CIERTO : FALSO;
}

Check_t *check_getCheck(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_CHECK);
    Check_t *check = (Check_t *)comp->item;
    vst_assert_no_null(check);
    return check;
}

Componente_t *check_getComponente(const Check_t *check)
{
    vst_assert_no_null(check);
    return check->comp;
}

/* Keeps a three-state box's state in step with a mark set on the component. */
static void i_sigueMarca(EventoComp_t *evt, void *dato)
{
    Check_t *check = check_getCheck(evtcomp_getComponente(evt));
    if (comp_estaMarcado(check->comp) == FALSO)
        check->estado = 0;
    else if (check->estado == 0)
        check->estado = 1;
}

Componente_t *check_creaBase_u(const char *id, const wchar_t *texto, UBBOOL marcado, UBBOOL estados3, ublong estado)
{
    vst_assert(i_esEstadoValido(estado) == CIERTO);
    Check_t *check = UBIXSPY_MALLOC(Check_t);
    marcado = marcado != FALSO ? CIERTO : FALSO;
    check->comp = comp_crea(IT_CHECK, check, texto != NULL ? texto : L"", id, NULL, i_destruye);
    check->defecto = marcado;
    check->valorPrograma = NULL;
    check->anchoMaximo = UB_ULONG_MAX;
    check->estados3 = estados3 != FALSO ? CIERTO : FALSO;
    check->estado = estado;
    if (check->estados3 == CIERTO)
        check->estado = marcado == FALSO ? 0 : estado == 0 ? 1 : estado;
    comp_setInterruptor(check->comp, CIERTO);
    comp_setMarcado(check->comp, marcado);
    comp_setTabStop(check->comp, CIERTO);
    if (check->estados3 == CIERTO) {
        comp_anadeReceptorComp(check->comp, rcpcomp_creaConDato(EVTCOMP_MARCADO, i_sigueMarca, NULL));
        comp_anadeReceptorComp(check->comp, rcpcomp_creaConDato(EVTCOMP_DESMARCADO, i_sigueMarca, NULL));
    }
    return check->comp;
}

Componente_t *check_creaBase(const char *id, const char *texto, UBBOOL marcado, UBBOOL estados3, ublong estado)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    Componente_t *comp = check_creaBase_u(id, textoU, marcado, estados3, estado);
    widestr_destruye(&textoU);
    return comp;
}

Componente_t *check_creaSinDato_u(const char *id, const wchar_t *texto, UBBOOL marcado)
{
    return check_creaBase_u(id, texto, marcado, FALSO, 0);
}

Componente_t *check_creaSinDato(const char *id, const char *texto, UBBOOL marcado)
{
    return check_creaBase(id, texto, marcado, FALSO, 0);
}

Componente_t *check_crea3Estados_u(const char *id, const wchar_t *texto, ublong estado)
{
    vst_assert(i_esEstadoValido(estado) == CIERTO);
    return check_creaBase_u(id, texto, estado != 0 ? CIERTO : FALSO, CIERTO, estado);
}

Componente_t *check_crea3Estados(const char *id, const char *texto, ublong estado)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    Componente_t *comp = check_crea3Estados_u(id, textoU, estado);
    widestr_destruye(&textoU);
    return comp;
}

/* The caller's own variable is bound (never a copy of it). */
Componente_t *nousar_check_crea_u(const char *id, const wchar_t *texto, unsigned short *resultado)
{
    vst_assert_no_null(resultado);
    Componente_t *comp = check_creaSinDato_u(id, texto, *resultado != 0 ? CIERTO : FALSO);
    comp_nousar_setGestionDato(comp, check_gestionDato, resultado);
    return comp;
}

Componente_t *nousar_check_crea(const char *id, const char *texto, unsigned short *resultado)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    Componente_t *comp = nousar_check_crea_u(id, textoU, resultado);
    widestr_destruye(&textoU);
    return comp;
}

Componente_t *nousar_check_creaConValorDefecto_u(const char *id, const wchar_t *texto, unsigned short *resultado,
                                                 UBBOOL defecto, UBBOOL *valorPrograma)
{
    Componente_t *comp = nousar_check_crea_u(id, texto, resultado);
    Check_t *check = check_getCheck(comp);
    check->defecto = defecto != FALSO ? CIERTO : FALSO;
    check->valorPrograma = valorPrograma;
    comp_nousar_setFuncionesDialogoOpciones(comp, check_restauraDefecto, check_guardaValorPrograma,
                                            check_comparaValorPrograma);
    return comp;
}

Componente_t *nousar_check_creaConValorDefecto(const char *id, const char *texto, unsigned short *resultado,
                                               UBBOOL defecto, UBBOOL *valorPrograma)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    Componente_t *comp = nousar_check_creaConValorDefecto_u(id, textoU, resultado, defecto, valorPrograma);
    widestr_destruye(&textoU);
    return comp;
}

/* ---------------------------------------------------------------------------
 * States
 * ------------------------------------------------------------------------- */

static void check_estableceEstado(Check_t *check, ublong estado)
{
    vst_assert_no_null(check);
    vst_assert_no_null(check->comp);
    vst_assert(i_esEstadoValido(estado) == CIERTO);
    check->estado = estado;
    comp_setMarcado(check->comp, estado != 0 ? CIERTO : FALSO);
}

void check_set3Estado(Check_t *check, ublong estado)
{
    vst_assert_no_null(check);
    vst_assert(check->estados3 == CIERTO);
    Componente_t *comp = check->comp;
    check_estableceEstado(check, estado);
    /* A receiver of the mark may have closed the window or destroyed the box. */
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    check_impl_t *impl = i_getImpl(check);
    if (impl != NULL) {
        vst_assert_no_null(impl->func_estado);
        impl->func_estado(check, estado);
    }
}

void check_notificaEstado(Check_t *check, ublong estado)
{
    check_estableceEstado(check, estado);
}

ublong check_dame3Estado(const Check_t *check)
{
    vst_assert_no_null(check);
    vst_assert(check->estados3 == CIERTO);
    return check->estado;
}

ublong check_dameEstado(const Check_t *check)
{
    vst_assert_no_null(check);
    if (check->estados3 == CIERTO)
        return check->estado;
    return comp_estaMarcado(check->comp) == CIERTO ? 1 : 0;
}

UBBOOL check_es3Estados(const Check_t *check)
{
    vst_assert_no_null(check);
    return check->estados3;
}

/* ---------------------------------------------------------------------------
 * Bound and default values
 * ------------------------------------------------------------------------- */

/* Any non-zero value of the variable reads as marked, as it did at creation,
 * so an unchanged box reports no change. */
UBBOOL check_gestionDato(void *resultado, Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(resultado);
    unsigned short *variable = (unsigned short *)resultado;
    UBBOOL marcado = comp_estaMarcado(check_getCheck(comp)->comp);
    if ((*variable != 0 ? CIERTO : FALSO) == marcado)
        return FALSO;
    *variable = marcado == CIERTO ? 1 : 0;
    return CIERTO;
}

void check_restauraDefecto(Componente_t *comp)
{
    Check_t *check = check_getCheck(comp);
    if (check->estados3 == CIERTO)
        check_set3Estado(check, check->defecto == CIERTO ? 1 : 0);
    else
        comp_setMarcado(comp, check->defecto);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_provocaAccionCodigo(comp);
}

void check_guardaValorPrograma(Componente_t *comp)
{
    Check_t *check = check_getCheck(comp);
    if (check->valorPrograma != NULL)
        *check->valorPrograma = comp_estaMarcado(comp);
}

UBBOOL check_comparaValorPrograma(Componente_t *comp)
{
    Check_t *check = check_getCheck(comp);
    if (check->valorPrograma == NULL)
        return CIERTO;
    return (*check->valorPrograma != FALSO ? CIERTO : FALSO) == comp_estaMarcado(comp) ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Followers
 * ------------------------------------------------------------------------- */

/* The follower's value, or FALSO in *vivos when either end is gone. */
static UBBOOL i_valor(const i_seguidor_t *seguidor, UBBOOL *vivos)
{
    *vivos = vestrol_esta_vivo(seguidor->seguidor) == CIERTO && vestrol_esta_vivo(seguidor->check) == CIERTO &&
                     seguidor->check->tipo == IT_CHECK
                 ? CIERTO
                 : FALSO;
    if (*vivos == FALSO)
        return FALSO;
    UBBOOL marcado = comp_estaMarcado(seguidor->check);
    return seguidor->inversa == CIERTO ? (marcado == CIERTO ? FALSO : CIERTO) : marcado;
}

static void i_activaPorMarca(EventoComp_t *evt, void *dato)
{
    UBBOOL vivos;
    UBBOOL valor = i_valor((const i_seguidor_t *)dato, &vivos);
    if (vivos == CIERTO)
        comp_setActivo(((const i_seguidor_t *)dato)->seguidor, valor);
}

static void i_activaConCheck(EventoComp_t *evt, void *dato)
{
    UBBOOL vivos;
    UBBOOL valor = i_valor((const i_seguidor_t *)dato, &vivos);
    if (vivos == CIERTO)
        comp_setActivoSinRedibujar(((const i_seguidor_t *)dato)->seguidor, valor);
}

/* On the follower's own enabling: a box that keeps it disabled has the last word. */
static void i_seguidorActivado(EventoComp_t *evt, void *dato)
{
    const i_seguidor_t *seguidor = (const i_seguidor_t *)dato;
    UBBOOL vivos;
    UBBOOL valor = i_valor(seguidor, &vivos);
    if (vivos == CIERTO && valor == FALSO && comp_estaActivo(seguidor->seguidor) == CIERTO)
        comp_setActivoSinRedibujar(seguidor->seguidor, FALSO);
}

static void i_muestraPorMarca(EventoComp_t *evt, void *dato)
{
    UBBOOL vivos;
    UBBOOL valor = i_valor((const i_seguidor_t *)dato, &vivos);
    if (vivos == CIERTO)
        comp_setVisible(((const i_seguidor_t *)dato)->seguidor, valor);
}

static void i_anadeReceptor(Componente_t *duenyo, TipoEventoComp_t tipo, rcpcomp_manejador_t manejador,
                            Componente_t *check, Componente_t *seguidor, UBBOOL inversa)
{
    i_seguidor_t *dato = UBIXSPY_MALLOC(i_seguidor_t);
    dato->check = check;
    dato->seguidor = seguidor;
    dato->inversa = inversa;
    comp_anadeReceptorComp(duenyo, rcpcomp_creaConDato(tipo, manejador, dato));
}

static void i_anadeSeguidor(Componente_t *check, Componente_t *seguidor, UBBOOL activar, UBBOOL inversa)
{
    vst_assert_no_null(check);
    vst_assert_no_null(seguidor);
    vst_assert(check->tipo == IT_CHECK);
    vst_assert(seguidor != check);
    if (activar == CIERTO) {
        i_anadeReceptor(check, EVTCOMP_MARCADO, i_activaPorMarca, check, seguidor, inversa);
        i_anadeReceptor(check, EVTCOMP_DESMARCADO, i_activaPorMarca, check, seguidor, inversa);
        i_anadeReceptor(check, EVTCOMP_ACTIVADO, i_activaConCheck, check, seguidor, inversa);
        i_anadeReceptor(seguidor, EVTCOMP_ACTIVADO, i_seguidorActivado, check, seguidor, inversa);
    } else {
        i_anadeReceptor(check, EVTCOMP_MARCADO, i_muestraPorMarca, check, seguidor, inversa);
        i_anadeReceptor(check, EVTCOMP_DESMARCADO, i_muestraPorMarca, check, seguidor, inversa);
        i_anadeReceptor(check, EVTCOMP_MOSTRADO, i_muestraPorMarca, check, seguidor, inversa);
    }
    UBBOOL marcado = comp_estaMarcado(check);
    UBBOOL valor = inversa == CIERTO ? (marcado == CIERTO ? FALSO : CIERTO) : marcado;
    if (activar == CIERTO)
        comp_setActivo(seguidor, valor);
    else
        comp_setVisible(seguidor, valor);
}

static Componente_t *i_compPanelSeguidor(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel_setMargen(panel, pnpaleta_tamano(2), 0);
    return panel_getComp(panel);
}

void check_activaDesactivaComponente(Componente_t *check, Componente_t *comp)
{
    i_anadeSeguidor(check, comp, CIERTO, FALSO);
}

void check_activaDesactivaComponenteLogicaInversa(Componente_t *check, Componente_t *comp)
{
    i_anadeSeguidor(check, comp, CIERTO, CIERTO);
}

void check_activaDesactivaPanel(Componente_t *check, Panel_t *panel)
{
    vst_assert_no_null(check);
    vst_assert(check->tipo == IT_CHECK);
    i_anadeSeguidor(check, i_compPanelSeguidor(panel), CIERTO, FALSO);
}

void check_muestraOcultaComponente(Componente_t *check, Componente_t *comp)
{
    i_anadeSeguidor(check, comp, FALSO, FALSO);
}

void check_muestraOcultaComponenteLogicaInversa(Componente_t *check, Componente_t *comp)
{
    i_anadeSeguidor(check, comp, FALSO, CIERTO);
}

void check_muestraOcultaPanel(Componente_t *check, Panel_t *panel)
{
    vst_assert_no_null(check);
    vst_assert(check->tipo == IT_CHECK);
    i_anadeSeguidor(check, i_compPanelSeguidor(panel), FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * Attributes
 * ------------------------------------------------------------------------- */

void check_establaceAnchoMaximoParaMultilinea(Check_t *check, ubulong caracteres)
{
    vst_assert_no_null(check);
    check->anchoMaximo = caracteres;
}

ubulong check_anchoMaximoCaracteres(const Check_t *check)
{
    vst_assert_no_null(check);
    return check->anchoMaximo;
}

void check_setNegrita(Check_t *check, UBBOOL negrita)
{
    vst_assert_no_null(check);
    vst_assert_no_null(check->comp);
    check->comp->textoNegrita = negrita == CIERTO ? 1 : 0;
}

void check_setTeclaRapida(Check_t *check)
{
    vst_assert_no_null(check);
    vst_assert_no_null(check->comp);
    check->comp->teclaRapida = CIERTO;
}
