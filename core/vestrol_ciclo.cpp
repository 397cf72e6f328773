#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"
#include "dialogs/dialogo.h"

#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>
#include <vestrol/listarcp.h>
#include <vestrol/toolkit.h>

/* Life cycle, visibility, enabled state and toggles.
 *
 * Every state change is mirrored to the native window through the kind table
 * while the component is created, and announced to the component's own
 * component-event receivers. Those receivers may destroy components: each
 * step below that follows an event asks first whether the component it works
 * on is still alive, and the walks (vestrol_arbol.cpp) stop under a node
 * destroyed meanwhile. A component closed by comp_cerrar is closed natively
 * after its EVTCOMP_CERRADO; when a receiver of that event destroys it, no
 * native call reaches the released record. */

/* ---------------------------------------------------------------------------
 * Opening
 * ------------------------------------------------------------------------- */

typedef struct i_creacion_t {
    const Componente_t *raiz;
    ublong x, y;
    ubulong ancho, alto;
} i_creacion_t;

static UBBOOL i_tiene_ajustaHijos(const Componente_t *comp)
{
    return comp->dispMgr != NULL && comp->dispMgr->ajustaHijos != NULL ? CIERTO : FALSO;
}

static UBBOOL i_crea_ventana(Componente_t *comp, void *dato)
{
    const i_creacion_t *creacion = (const i_creacion_t *)dato;
    if (comp->creado == FALSO) {
        vestrol_envia_evento_comp(comp, EVTCOMP_ANTES_DE_CREAR, NULL);
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
        UBBOOL esRaiz = comp == creacion->raiz ? CIERTO : FALSO;
        comp->x = esRaiz == CIERTO ? creacion->x : 0;
        comp->y = esRaiz == CIERTO ? creacion->y : 0;
        comp->ancho = comp->anchoLimites = esRaiz == CIERTO ? creacion->ancho : 0;
        comp->alto = comp->altoLimites = esRaiz == CIERTO ? creacion->alto : 0;
        comp_olvidaTamanos(comp);
        compimpl_crea_ventana(comp->impl, comp, comp->item);
        comp->creado = CIERTO;
    }
    /* The layer layout opens the children it shows itself. */
    if (i_tiene_ajustaHijos(comp) == CIERTO)
        comp->dispMgr->ajustaHijos(comp);
    return CIERTO;
}

static UBBOOL i_crea_hijos(Componente_t *comp)
{
    return i_tiene_ajustaHijos(comp) == CIERTO ? FALSO : CIERTO;
}

void comp_creaVentanasEn(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(comp);
    i_creacion_t creacion = {comp, x, y, ancho, alto};
    UBBOOL resp = comp_recorre(comp, i_crea_ventana, &creacion, CIERTO, i_crea_hijos, CIERTO);
    vst_assert(resp==CIERTO);
}

void comp_creaVentanas(Componente_t *comp)
{
    comp_creaVentanasEn(comp, 0, 0, 0, 0);
}

static UBBOOL i_es_creado(Componente_t *comp)
{
    return comp->creado;
}

/* Children are walked only under a created component, so a child visited
 * here has a created parent (the root of the walk is attached by whoever
 * links it). */
static UBBOOL i_enlaza_nativo(Componente_t *comp, void *dato)
{
    const Componente_t *raiz = (const Componente_t *)dato;
    if (comp != raiz)
        compimpl_anadeHijo(comp->padre->impl, comp->padre, comp->padre->item, comp);
    return CIERTO;
}

void comp_enlazaHijosNativos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp = comp_recorre(comp, i_enlaza_nativo, comp, FALSO, i_es_creado, CIERTO);
    vst_assert(resp==CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_olvidaTamanosHaciaArriba(comp);
}

static UBBOOL i_inicializa(Componente_t *comp)
{
    vst_assert_no_null(comp->impl);
    if (comp->inicializado == FALSO) {
        comp->inicializado = CIERTO;
        if (comp->inicializaItem != NULL) {
            comp->inicializaItem(comp->item);
            if (vestrol_esta_vivo(comp) == FALSO)
                return CIERTO;
        }
    }
    if (comp->creado == CIERTO)
        compimpl_inicializa(comp->impl, comp, comp->item);
    return CIERTO;
}

static UBBOOL i_notifica_abierto(Componente_t *comp)
{
    vestrol_envia_evento_comp(comp, EVTCOMP_ABIERTO, NULL);
    return CIERTO;
}

void comp_inicializaArbol(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp = comp_recorrePostorden(comp, i_inicializa);
    vst_assert(resp==CIERTO);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    resp = comp_recorrePostorden(comp, i_notifica_abierto);
    vst_assert(resp == CIERTO);
}

void comp_abrir(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->creado == CIERTO)
        return;
    comp_creaVentanasEn(comp, 0, 0, 0, 0);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    comp_enlazaHijosNativos(comp);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (comp_sePuedeRedisponer(comp) == CIERTO) {
        comp_redisponeHaciaArriba(comp);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    comp_inicializaArbol(comp);
}

void comp_abrirDentroDePadre(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->padre);
    Componente_t *padre = comp->padre;
    comp_creaVentanasEn(comp, 0, 0, 0, 0);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    comp_enlazaHijosNativos(comp);
    if (vestrol_esta_vivo(padre) == CIERTO)
        comp_disponHijosInterno(padre, FALSO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_inicializaArbol(comp);
}

/* ---------------------------------------------------------------------------
 * Closing
 * ------------------------------------------------------------------------- */

static UBBOOL i_cierra(Componente_t *comp)
{
    if (comp->creado == FALSO)
        return CIERTO;
    comp->creado = FALSO;
    vestrol_envia_evento_comp(comp, EVTCOMP_CERRADO, NULL);
    if (vestrol_esta_vivo(comp) == CIERTO)
        compimpl_cierra(comp->impl, comp, comp->item);
    return CIERTO;
}

void comp_cerrar(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp = comp_recorrePostorden(comp, i_cierra);
    vst_assert(resp==CIERTO);
}

static UBBOOL i_no_bloquea_cierre(Componente_t *comp, void *dato)
{
    switch (comp->tipo) {
    case IT_MDIFRAME:
    case IT_AREABANDAS:
        return FALSO;
    case IT_BOTON_GRAFICO:
        return listarcp_hayReceptores2(comp->receptoresDibujo) == CIERTO ? FALSO : CIERTO;
    default:
        return CIERTO;
    }
}

UBBOOL comp_sePuedeCerrarArbol(Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp_recorre(comp, i_no_bloquea_cierre, NULL, CIERTO, NULL, CIERTO);
}

void comp_cerrarSiSePuede(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->creado == CIERTO && comp_sePuedeCerrarArbol(comp) == CIERTO)
        comp_cerrar(comp);
}

/* Hidden, place removed, layout manager and parent told. */
static void i_quita_de_padre(Componente_t *comp)
{
    comp_setVisible(comp, FALSO);
    if (vestrol_esta_vivo(comp) == CIERTO && comp->padre != NULL)
        comp_desenlazaHijo(comp->padre, comp);
}

/* Removed from its parent and destroyed (also when a receiver already took
 * it out of the tree). */
static void i_quita_y_destruye(Componente_t *comp)
{
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (comp->padre != NULL)
        comp_quitaHijo(comp->padre, &comp);
    else
        comp_destruye(&comp);
}

void comp_cerrarYDestruye(Componente_t **comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(*comp);
    vst_assert_no_null((*comp)->padre);
    Componente_t *c = *comp;
    *comp = NULL;
    comp_cerrar(c);
    i_quita_y_destruye(c);
}

/* The may-finish test and, with accept, the data taken over for closing.
 * Answers FALSO when the tree refused; the caller's pointer is cleared unless
 * the tree refused and is still alive. */
static UBBOOL i_finaliza(Componente_t **comp, UBBOOL aceptar, Componente_t **c)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(*comp);
    vst_assert_no_null((*comp)->padre);
    *c = *comp;
    UBBOOL puede = comp_sePuedeFinalizar(*c, aceptar);
    if (vestrol_esta_vivo(*c) == FALSO) {
        *comp = NULL;
        *c = NULL;
        return puede;
    }
    if (puede == FALSO)
        return FALSO;
    *comp = NULL;
    if (aceptar == CIERTO) {
        comp_aceptaDatosRecursivo(*c, CIERTO);
        if (vestrol_esta_vivo(*c) == CIERTO)
            comp_notificaAceptadoRecursivo(*c);
    }
    if (vestrol_esta_vivo(*c) == FALSO)
        *c = NULL;
    return CIERTO;
}

UBBOOL comp_cerrarYDestruyeSiSePuede(Componente_t **comp, UBBOOL aceptar)
{
    Componente_t *c;
    if (i_finaliza(comp, aceptar, &c) == FALSO)
        return FALSO;
    if (c != NULL) {
        comp_cerrar(c);
        i_quita_y_destruye(c);
    }
    return CIERTO;
}

/* A tree taken out by comp_cerrarComponenteYDestruye, released from the
 * message loop once whatever served it has returned; nothing else refers to
 * it meanwhile. */
static void i_libera_desenlazado(void *dato)
{
    Componente_t *comp = (Componente_t *)dato;
    if (vestrol_esta_vivo(comp) == CIERTO && comp->padre == NULL && comp->creado == FALSO)
        comp_destruye(&comp);
}

UBBOOL comp_cerrarComponenteYDestruye(Componente_t **comp, UBBOOL aceptar)
{
    Componente_t *c;
    if (i_finaliza(comp, aceptar, &c) == FALSO)
        return FALSO;
    if (c == NULL)
        return CIERTO;
    comp_cerrar(c);
    if (vestrol_esta_vivo(c) == FALSO)
        return CIERTO;
    i_quita_de_padre(c);
    if (vestrol_esta_vivo(c) == CIERTO)
        toolkit_nousar_diferir_funcion_con_datos(i_libera_desenlazado, c);
    return CIERTO;
}

/* ---------------------------------------------------------------------------
 * Visibility
 * ------------------------------------------------------------------------- */

static UBBOOL i_visible_propio(Componente_t *comp)
{
    return comp->visible;
}

static UBBOOL i_notifica_mostrado(Componente_t *comp, void *dato)
{
    if (comp->visible == CIERTO)
        vestrol_envia_evento_comp(comp, EVTCOMP_MOSTRADO, NULL);
    return CIERTO;
}

static UBBOOL i_notifica_ocultado(Componente_t *comp)
{
    vestrol_envia_evento_comp(comp, EVTCOMP_OCULTADO, NULL);
    return CIERTO;
}

void comp_notificaVisibilidad(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp;
    if (comp->visible == CIERTO)
        resp = comp_recorre(comp, i_notifica_mostrado, NULL, FALSO, i_visible_propio, CIERTO);
    else
        resp = comp_recorrePostorden(comp, i_notifica_ocultado);
    vst_assert(resp == CIERTO);
}

void comp_setVisible(Componente_t *comp, UBBOOL visible)
{
    vst_assert_no_null(comp);
    vst_assert(visible==CIERTO || visible==FALSO);
    if (comp->visible == visible)
        return;
    comp->visible = visible;
    if (comp->creado == FALSO)
        return;
    compimpl_setVisible(comp->impl, comp, comp->item, visible);
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    comp_notificaVisibilidad(comp);
    if (vestrol_esta_vivo(raiz) == CIERTO && raiz->tipo == IT_DIALOGO)
        dialogo_notifica_cambio_visibilidad(dialogo_getDialogo(raiz));
}

UBBOOL comp_esVisible(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    for (const Componente_t *c = comp; c != NULL; c = c->padre)
        if (c->visible == FALSO)
            return FALSO;
    return CIERTO;
}

UBBOOL comp_esVisibleCompSinMirarPadres(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->visible;
}

/* The occupancy changed: the cached sizes of the line are out of date in any
 * case, and an open tree is laid out again upward unless re-layout is blocked. */
static void i_redispone_por_ocupacion(Componente_t *comp)
{
    comp_olvidaTamanosHaciaArriba(comp);
    if (comp_sePuedeRedisponer(comp) == CIERTO && comp_getComponenteRaiz(comp)->creado == CIERTO)
        comp_redisponeHaciaArriba(comp);
}

void comp_set_visible_and_resize(Componente_t *comp, UBBOOL visible)
{
    comp_set_visible_and_resize_ex(comp, visible, visible, visible);
}

void comp_set_visible_and_resize_ex(Componente_t *comp, UBBOOL visible, UBBOOL ocupaAncho, UBBOOL ocupaAlto)
{
    vst_assert_no_null(comp);
    comp_setVisible(comp, visible);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (comp->tieneTamanoAncho == ocupaAncho && comp->tieneTamanoAlto == ocupaAlto)
        return;
    comp->tieneTamanoAncho = ocupaAncho;
    comp->tieneTamanoAlto = ocupaAlto;
    i_redispone_por_ocupacion(comp);
}

void comp_tieneTamano(Componente_t *comp, UBBOOL ocupa)
{
    vst_assert_no_null(comp);
    if (comp->tieneTamanoAncho == ocupa && comp->tieneTamanoAlto == ocupa)
        return;
    comp->tieneTamanoAncho = ocupa;
    comp->tieneTamanoAlto = ocupa;
    if (ocupa == FALSO) {
        i_redispone_por_ocupacion(comp);
        return;
    }
    comp_olvidaTamanosHaciaArriba(comp);
    if (comp_sePuedeRedisponer(comp) == CIERTO && comp->creado == CIERTO && comp->padre != NULL)
        comp_redisponeEnPadre(comp, comp->padre, FALSO);
}

/* ---------------------------------------------------------------------------
 * Enabled state
 * ------------------------------------------------------------------------- */

/* Stores the flag unless enabling under a disabled parent; answers whether
 * the flag changed. */
static UBBOOL i_cambia_activo(Componente_t *comp, UBBOOL activo)
{
    if (comp->activo == activo)
        return FALSO;
    if (activo == CIERTO && comp->padre != NULL && comp->padre->activo == FALSO)
        return FALSO;
    comp->activo = activo;
    return CIERTO;
}

/* A changed flag goes on to the children, except below a dialog. */
static UBBOOL i_baja_activo(Componente_t *comp, UBBOOL activo)
{
    return i_cambia_activo(comp, activo) == CIERTO && comp->tipo != IT_DIALOGO ? CIERTO : FALSO;
}

/* The prune tests of the recursive walk take the flag to store on their way
 * down (they are asked for containers before their children); the visitor
 * stores it for the components without children and sends the event once
 * the children have had theirs. */
static UBBOOL i_baja_activar(Componente_t *comp)
{
    return i_baja_activo(comp, CIERTO);
}

static UBBOOL i_baja_desactivar(Componente_t *comp)
{
    return i_baja_activo(comp, FALSO);
}

static void i_notifica_activo(Componente_t *comp, UBBOOL activo)
{
    vestrol_envia_evento_comp(comp, activo == CIERTO ? EVTCOMP_ACTIVADO : EVTCOMP_DESACTIVADO, NULL);
}

static UBBOOL i_visita_activo(Componente_t *comp, void *dato)
{
    UBBOOL activo = *(const UBBOOL *)dato;
    if (comp->hijos == NULL)
        i_cambia_activo(comp, activo);
    i_notifica_activo(comp, activo);
    return CIERTO;
}

void comp_setActivoEx(Componente_t *comp, UBBOOL activo, UBBOOL recursivo)
{
    vst_assert_no_null(comp);
    activo = activo != FALSO ? CIERTO : FALSO;
    if (recursivo == FALSO) {
        i_cambia_activo(comp, activo);
        i_notifica_activo(comp, activo);
        return;
    }
    comp_condicion_t poda = activo == CIERTO ? i_baja_activar : i_baja_desactivar;
    UBBOOL resp = comp_recorre(comp, i_visita_activo, &activo, FALSO, poda, FALSO);
    vst_assert(resp==CIERTO);
}

static UBBOOL i_aplica_activo_en_hijos(Componente_t *comp)
{
    return comp->creado == CIERTO && comp->tipo != IT_DIALOGO ? CIERTO : FALSO;
}

/* A dialog's window takes its own flag; its children are left to it, as the
 * flags were (comp_setActivoEx does not go below a dialog). */
static UBBOOL i_aplica_activo(Componente_t *comp, void *dato)
{
    if (comp->creado == CIERTO)
        compimpl_setActivo(comp->impl, comp, comp->item, comp->activo);
    return CIERTO;
}

void comp_aplicaActivoNativo(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp = comp_recorre(comp, i_aplica_activo, NULL, FALSO, i_aplica_activo_en_hijos, FALSO);
    vst_assert(resp==CIERTO);
}

void comp_setActivo(Componente_t *comp, UBBOOL activo)
{
    comp_setActivoEx(comp, activo, CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_aplicaActivoNativo(comp);
}

void comp_setActivo_SinAplicarRecursivamente(Componente_t *comp, UBBOOL activo)
{
    comp_setActivoEx(comp, activo, FALSO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_aplicaActivoNativo(comp);
}

void comp_setActivoSinRedibujar(Componente_t *comp, UBBOOL activo)
{
    comp_setActivoEx(comp, activo, CIERTO);
}

UBBOOL comp_estaActivo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->activo;
}

/* ---------------------------------------------------------------------------
 * Toggles
 * ------------------------------------------------------------------------- */

void comp_setInterruptor(Componente_t *comp, UBBOOL interruptor)
{
    vst_assert_no_null(comp);
    comp->interruptor = interruptor;
}

UBBOOL comp_esInterruptor(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->interruptor;
}

UBBOOL comp_estaMarcado(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->interruptor);
    return comp->marcado;
}

void comp_setMarcado(Componente_t *comp, UBBOOL marcado)
{
    vst_assert_no_null(comp);
    marcado = marcado != FALSO ? CIERTO : FALSO;
    if (comp->marcado == marcado)
        return;
    comp->marcado = marcado;
    if (comp->creado == CIERTO)
        compimpl_setMarcado(comp->impl, comp, comp->item, marcado);
    vestrol_envia_evento_comp(comp, marcado == CIERTO ? EVTCOMP_MARCADO : EVTCOMP_DESMARCADO, NULL);
}

void comp_conmuta(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->interruptor == FALSO)
        return;
    comp_setMarcado(comp, comp->marcado == CIERTO ? FALSO : CIERTO);
}

/* ---------------------------------------------------------------------------
 * Native requests
 * ------------------------------------------------------------------------- */

void comp_dibuja(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->creado == CIERTO)
        compimpl_dibuja(comp->impl, comp, comp->item);
}

void comp_dibuja_inmediatamente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->creado == CIERTO)
        compimpl_dibujaInmediatamente(comp->impl, comp, comp->item);
}

void comp_capturaRaton(Componente_t *comp, unsigned short capturar, ubulong valor)
{
    vst_assert_no_null(comp);
    if (comp->creado == CIERTO)
        compimpl_capturaRaton(comp->impl, comp, comp->item, capturar, valor);
}
