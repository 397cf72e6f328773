// Keeps the two-way links of a component tree and ties them to the native windows. Adding a child
// runs through comp_anadeHijoEx, which links with comp_enlazaHijo, may ask comp_cabeEnEscritorio,
// and then opens the child with comp_abreHijoEnPadre or unlinks it again. A link is stored twice,
// in padre->hijos and in hijo->padre, and the two agree except while comp_desenlazaHijo is
// notifying. comp_nousar_creaHijos must give a component its array before a child can be linked; a
// NULL array marks a leaf. The recursive walks share i_recorre_hijos, each handing it a step
// function and a context.
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"

#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>
#include <vestrol/listarcp.h>
#include <vestrol/toolkit.h>

#include <companions/callback.h>

/* The component tree: linking and unlinking children, lookups, and the three
 * walks through which the core visits a tree.
 *
 * Anything a walk or a linking step calls (a visitor, a layout manager, a
 * component-event receiver) may unlink or destroy components, the one being
 * served included. So:
 * - a walk reads the number of places again at every step and asks whether
 *   the node whose children it walks is still alive before each one; under a
 *   node destroyed meanwhile it stops, answering CIERTO (nothing refused);
 * - after visiting a child the walk goes on from where that child is now: the
 *   next place when it stayed, the place it moved to when places were
 *   inserted before it, and the same place when it left the array (its next
 *   sibling has moved into that place, or the place was emptied), so no
 *   sibling is passed over and none is visited twice;
 * - linking goes on with the opening of the child only while parent and
 *   child are alive and still linked to each other.
 * Empty places are skipped by every walk and lookup. */

/* ---------------------------------------------------------------------------
 * Walks
 * ------------------------------------------------------------------------- */

typedef UBBOOL (*i_paso_t)(Componente_t *hijo, void *contexto);

/* Where a forward walk goes on after visiting hijo, which was at place i. */
static ubulong i_siguiente_hacia_delante(const ArrPuntero *hijos, ubulong i, const Componente_t *hijo)
{
    // With A, B, C and B just visited at place 1: if B stayed, the answer is 2 (C).
    if (i < arr_NumElemsPuntero(hijos) && arr_GetPuntero(hijos, i) == hijo)
        return i + 1;
    // If X was inserted in front, B is found at 2 and the answer is 3, again C. If B was removed,
    // C has slid into place 1 and the answer is 1.
    ubulong pos = arr_BuscarPuntero(hijos, hijo);
    return pos != UB_ULONG_MAX ? pos + 1 : i;
}

/* The bound (exclusive) below which a backward walk goes on after visiting
 * hijo, which was at place i. */
static ubulong i_siguiente_hacia_atras(const ArrPuntero *hijos, ubulong i, const Componente_t *hijo)
{
    // The bound is exclusive, so returning i itself already leaves hijo out. With A, B, C and B
    // visited at 1, the bound 1 makes A at place 0 the next one.
    if (i < arr_NumElemsPuntero(hijos) && arr_GetPuntero(hijos, i) == hijo)
        return i;
    // If X was inserted in front, B is found at 2 and the walk goes on with A at 1. If B was
    // removed, bound 1 still leads to A at 0, and C is not visited again.
    ubulong pos = arr_BuscarPuntero(hijos, hijo);
    return pos != UB_ULONG_MAX ? pos : i;
}

/* Calls paso for each non-empty child of padre while it answers CIERTO. */
static UBBOOL i_recorre_hijos(Componente_t *padre, UBBOOL haciaDelante, i_paso_t paso, void *contexto)
{
    if (haciaDelante == CIERTO) {
        ubulong i = 0;
        // The life test stands first because padre->hijos must not be read once padre is gone.
        while (vestrol_esta_vivo(padre) == CIERTO && i < arr_NumElemsPuntero(padre->hijos)) {
            Componente_t *hijo = arr_GetPunteroConTipo(padre->hijos, i, Componente_t);
            if (hijo == NULL) {
                i++;
                continue;
            }
            // FALSO from a step ends the loop and goes back up through the recursion, so it stops
            // the whole walk and not just this level.
            if (paso(hijo, contexto) == FALSO)
                return FALSO;
            if (vestrol_esta_vivo(padre) == FALSO)
                break;
            i = i_siguiente_hacia_delante(padre->hijos, i, hijo);
        }
    } else {
        ubulong fin = arr_NumElemsPuntero(padre->hijos);
        while (vestrol_esta_vivo(padre) == CIERTO) {
            ubulong num = arr_NumElemsPuntero(padre->hijos);
            // A step may have removed several children at once. With fin at 5 and only 3 places
            // left, the walk goes on at place 2 instead of reading past the end.
            if (fin > num)
                fin = num;
            if (fin == 0)
                break;
            ubulong i = fin - 1;
            Componente_t *hijo = arr_GetPunteroConTipo(padre->hijos, i, Componente_t);
            if (hijo == NULL) {
                fin = i;
                continue;
            }
            if (paso(hijo, contexto) == FALSO)
                return FALSO;
            if (vestrol_esta_vivo(padre) == FALSO)
                break;
            fin = i_siguiente_hacia_atras(padre->hijos, i, hijo);
        }
    }
    return CIERTO;
}

// The arguments of one comp_recorre call, built once on its stack and passed by pointer through
// the recursion, so they stay the same for every node.
typedef struct i_recorrido_t {
    comp_visitante_t visitante;
    void *dato;
    UBBOOL primeroPadre;
    comp_condicion_t poda;
    UBBOOL haciaDelante;
} i_recorrido_t;

// Declared ahead because the recursion is indirect: i_recorre reaches itself through
// i_recorre_hijos and i_paso_recorre.
static UBBOOL i_recorre(Componente_t *comp, const i_recorrido_t *recorrido);

static UBBOOL i_paso_recorre(Componente_t *hijo, void *contexto)
{
    return i_recorre(hijo, (const i_recorrido_t *)contexto);
}

// Visits comp before its children when primeroPadre is CIERTO, otherwise after them. poda decides
// only about the children: a node for which it answers FALSO is still visited itself. A NULL poda
// lets the walk descend everywhere, and leaves are never put to it.
static UBBOOL i_recorre(Componente_t *comp, const i_recorrido_t *recorrido)
{
    if (recorrido->primeroPadre == CIERTO) {
        if (recorrido->visitante(comp, recorrido->dato) == FALSO)
            return FALSO;
        // The visitor destroyed this node, so its fields are off limits. CIERTO lets the caller
        // carry on with the siblings.
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
    }
    if (comp->hijos != NULL && (recorrido->poda == NULL || recorrido->poda(comp) == CIERTO)) {
        // poda is outside code too, so the node is checked again before its children are read.
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
        if (i_recorre_hijos(comp, recorrido->haciaDelante, i_paso_recorre, (void *)recorrido) == FALSO)
            return FALSO;
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
    }
    // In children-first order the visitor's own answer is the result, so FALSO here also stops the
    // walk.
    if (recorrido->primeroPadre == FALSO)
        return recorrido->visitante(comp, recorrido->dato);
    return CIERTO;
}

UBBOOL comp_recorre(Componente_t *comp, comp_visitante_t visitante, void *dato, UBBOOL primeroPadre,
                    comp_condicion_t poda, UBBOOL haciaDelante)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(visitante);
    vst_assert(primeroPadre==CIERTO || primeroPadre==FALSO);
    // Any value other than FALSO becomes CIERTO, because i_recorre_hijos compares haciaDelante
    // with CIERTO exactly and would take another value as backward.
    i_recorrido_t recorrido = {visitante, dato, primeroPadre, poda, haciaDelante != FALSO ? CIERTO : FALSO};
    return i_recorre(comp, &recorrido);
}

// The context is the visitor itself, a function pointer carried in a void * and cast back here.
// This needs a platform where both kinds of pointer have the same size, as on Windows.
static UBBOOL i_paso_postorden(Componente_t *hijo, void *contexto)
{
    return comp_recorrePostorden(hijo, (comp_condicion_t)contexto);
}

// Visits the children in forward order and then comp. There is no pruning, and a visitor answering
// FALSO stops everything, the ancestors included.
UBBOOL comp_recorrePostorden(Componente_t *comp, comp_condicion_t visitante)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(visitante);
    if (comp->hijos != NULL) {
        if (i_recorre_hijos(comp, CIERTO, i_paso_postorden, (void *)visitante) == FALSO)
            return FALSO;
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
    }
    return visitante(comp);
}

typedef struct i_si_cumple_t {
    const callback_t *callback;
    comp_condicion_t condicion;
} i_si_cumple_t;

static UBBOOL i_paso_si_cumple(Componente_t *hijo, void *contexto)
{
    const i_si_cumple_t *siCumple = (const i_si_cumple_t *)contexto;
    return comp_recorreSiCumple(hijo, siCumple->callback, siCumple->condicion);
}

// Launches callback for comp after its children, but only where condicion holds. A refusal drops
// the node together with its whole subtree, unlike poda in comp_recorre, which hides only the
// children.
UBBOOL comp_recorreSiCumple(Componente_t *comp, const callback_t *callback, comp_condicion_t condicion)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(callback);
    vst_assert_no_null(condicion);
    // CIERTO, not FALSO: a node that fails the condition is passed over, and its siblings must
    // still be walked.
    if (condicion(comp) == FALSO)
        return CIERTO;
    if (vestrol_esta_vivo(comp) == FALSO)
        return CIERTO;
    if (comp->hijos != NULL) {
        i_si_cumple_t siCumple = {callback, condicion};
        if (i_recorre_hijos(comp, CIERTO, i_paso_si_cumple, &siCumple) == FALSO)
            return FALSO;
        if (vestrol_esta_vivo(comp) == FALSO)
            return CIERTO;
    }
    return callback_nousar_lanza_ubbool_dato(callback, comp);
}

/* ---------------------------------------------------------------------------
 * Container set-up
 * ------------------------------------------------------------------------- */

void comp_nousar_creaHijos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->hijos == NULL);
    vst_assert(comp->dispMgr == NULL);
    // An array with no places is enough to make comp a container; linking asserts that the array
    // exists.
    comp->hijos = arr_CreaPunteroConTipo(0, Componente_t);
}

// comp owns its manager and destroys the previous one here. dispMgr must therefore not be the one
// already installed, since it would be destroyed before being stored. NULL leaves comp without a
// manager. Children already linked are not announced to the new one.
void comp_setDispMgr(Componente_t *comp, DispMgr_t *dispMgr)
{
    vst_assert_no_null(comp);
    if (comp->dispMgr != NULL) {
        vst_assert_no_null(comp->dispMgr->destruye);
        comp->dispMgr->destruye(&comp->dispMgr);
    }
    comp->dispMgr = dispMgr;
    // Comes after the swap, so sizes worked out under the old manager are not kept for the new
    // one.
    comp_olvidaTamanos(comp);
}

void comp_setPropagaRedisposicion(Componente_t *comp, UBBOOL propaga)
{
    vst_assert_no_null(comp);
    vst_assert(comp->hijos != NULL);
    comp->propagaRedisposicion = propaga;
}

/* ---------------------------------------------------------------------------
 * Linking
 * ------------------------------------------------------------------------- */

void comp_enlazaHijo(Componente_t *padre, Componente_t *hijo, ubulong modo, ubulong indice, callback_t **cb)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    vst_assert(hijo->padre == NULL);
    // Only a child with children of its own can be an ancestor of padre.
    vst_assert_texto(padre != hijo, "padre != hijo");
    if (hijo->hijos != NULL && arr_NumElemsPuntero(hijo->hijos) > 0)
        for (const Componente_t *ascendiente = padre->padre; ascendiente != NULL; ascendiente = ascendiente->padre)
            vst_assert_texto(ascendiente != hijo, "padre != hijo");
    vst_assert(padre->hijos != NULL);

    Componente_t *comp = padre; /* the name the assertion texts use */
    ubulong numHijos = arr_NumElemsPuntero(comp->hijos);
    switch (modo) {
    case COMP_ENLACE_ANADE:
        arr_AppendPunteroConTipo(comp->hijos, hijo, Componente_t);
        break;
    case COMP_ENLACE_EN_LUGAR:
    case COMP_ENLACE_SIN_AVISO:
        // indice + 1 is computed below, and the largest value would wrap round to 0.
        vst_assert_texto(indice != UB_ULONG_MAX, "indice != ULONG_MAX");
        // An occupied place is not replaced; it must have been emptied first. Beyond the end the
        // array grows: with 3 places and indice 5 it gets 6, and places 3 and 4 stay empty.
        if (indice < numHijos)
            vst_assert(arr_GetPunteroST(comp->hijos, indice, Componente_t) == NULL);
        else
            arr_RedimensionaPuntero(comp->hijos, indice + 1); /* the new places are empty */
        arr_SetPuntero(comp->hijos, indice, hijo);
        break;
    case COMP_ENLACE_INSERTA:
        // indice equal to numHijos is allowed and appends; a smaller one moves the later children
        // up by one place.
        vst_assert(indice <= numHijos);
        arr_InsertaPuntero(comp->hijos, indice, hijo);
        break;
    default:
        vst_default_error();
    }

    // Set before the manager and the receivers are called, so that they find the child fully
    // linked.
    hijo->padre = padre;
    comp_olvidaTamanosHaciaArriba(padre);

    // The callback is taken over from the caller, whose pointer is cleared before any outside code
    // runs. The manager gets the address of the local copy and may take it by setting it to NULL.
    callback_t *callback = cb != NULL ? *cb : NULL;
    if (cb != NULL)
        *cb = NULL;
    // In COMP_ENLACE_SIN_AVISO neither the manager nor the receivers hear of the child, and a
    // callback passed in is destroyed unused.
    if (modo != COMP_ENLACE_SIN_AVISO) {
        if (padre->dispMgr != NULL && padre->dispMgr->anadeHijo != NULL)
            padre->dispMgr->anadeHijo(hijo, &callback);
        // The manager's anadeHijo may have destroyed padre, which could then no longer send the
        // event.
        if (vestrol_esta_vivo(padre) == CIERTO)
            vestrol_envia_evento_comp(padre, EVTCOMP_HIJO_ANADIDO, hijo);
    }
    // Still set means that nobody took it, so it is released here.
    if (callback != NULL)
        callback_nousar_destruye(&callback);
}

// Must be called after the child is linked, since the minimum size is asked of the root of the
// tree and has to include the new child.
void comp_cabeEnEscritorio(Componente_t *padre, UBBOOL *cabeAncho, UBBOOL *cabeAlto)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(cabeAncho);
    vst_assert_no_null(cabeAlto);
    // With no window open yet there is nothing to measure, so both directions count as fitting.
    if (padre->creado == FALSO) {
        *cabeAncho = CIERTO;
        *cabeAlto = CIERTO;
        return;
    }
    ubulong anchoMinimo, altoMinimo, anchoEscritorio, altoEscritorio;
    comp_getDimMinima(comp_getComponenteRaiz(padre), &anchoMinimo, &altoMinimo);
    // Only the size is needed, so the position is not asked for. An exact fit counts: a minimum of
    // 1000 on a desktop 1000 wide fits, 1001 does not.
    toolkit_get_coordenadas_escritorio(NULL, NULL, &anchoEscritorio, &altoEscritorio);
    *cabeAncho = anchoMinimo <= anchoEscritorio ? CIERTO : FALSO;
    *cabeAlto = altoMinimo <= altoEscritorio ? CIERTO : FALSO;
}

static UBBOOL i_hacer_transparente_sin_color(Componente_t *comp, void *dato)
{
    // Only a component whose colorFondo is still -1 is changed; any other value is left as it was
    // set.
    if (comp->colorFondo == -1 && comp_puedeSerTransparente(comp) == CIERTO)
        comp->colorFondo = -2;
    return CIERTO;
}

void comp_hacerTransparentesSinColor(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The whole subtree is changed first and then drawn once from the top, not once per component.
    comp_recorre(comp, i_hacer_transparente_sin_color, NULL, CIERTO, NULL, CIERTO);
    if (comp_esVisible(comp) == CIERTO)
        comp_dibuja(comp);
}

/* Parent and child survived what linking or opening called, still linked. */
static UBBOOL i_siguen_enlazados(const Componente_t *padre, const Componente_t *hijo)
{
    // The life tests must precede the read of hijo->padre. Comparing the parent also catches a
    // child that is alive but was moved elsewhere.
    return vestrol_esta_vivo(padre) == CIERTO && vestrol_esta_vivo(hijo) == CIERTO && hijo->padre == padre
               ? CIERTO
               : FALSO;
}

// Opens a linked child inside an open parent: create its windows, attach them, lay out,
// initialise, show. With padre not yet created it does nothing, and the position and size are
// dropped.
void comp_abreHijoEnPadre(Componente_t *padre, Componente_t *hijo, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    if (padre->creado == FALSO)
        return;
    // Under an IT_MDIFRAME the child is only attached natively; its windows are not created, laid
    // out or shown here.
    if (padre->tipo == IT_MDIFRAME) {
        compimpl_anadeHijo(padre->impl, padre, padre->item, hijo);
        return;
    }
    // Remembered before the windows are created, so that the initialisation below runs only for a
    // child opened by this call. One that already had its windows is just attached, laid out and
    // shown.
    UBBOOL eraCreado = hijo->creado;
    if (eraCreado == FALSO) {
        comp_creaVentanasEn(hijo, x, y, ancho, alto);
        if (i_siguen_enlazados(padre, hijo) == FALSO)
            return;
        comp_enlazaHijosNativos(hijo);
    }
    compimpl_anadeHijo(padre->impl, padre, padre->item, hijo);
    if (comp_sePuedeRedisponer(hijo) == CIERTO) {
        comp_redisponeEnPadre(hijo, padre, FALSO);
        if (i_siguen_enlazados(padre, hijo) == FALSO)
            return;
    }
    if (eraCreado == FALSO) {
        comp_inicializaArbol(hijo);
        if (i_siguen_enlazados(padre, hijo) == FALSO)
            return;
    }
    // Showing comes last, when layout and initialisation are done. The question is asked again
    // because those steps may have changed the answer.
    if (comp_sePuedeRedisponer(hijo) == CIERTO)
        comp_setVisible(hijo, CIERTO);
}

void comp_anadeHijoEx(Componente_t *padre, Componente_t *hijo, ubulong modo, ubulong indice, ublong x, ublong y,
                      ubulong ancho, ubulong alto, callback_t **cb, UBBOOL *sePudoAnyadir_ancho,
                      UBBOOL *sePudoAnyadir_alto)
{
    // The two answers go together: give both to have the desktop size checked, or neither to add
    // without a limit.
    UBBOOL comprueba = sePudoAnyadir_ancho != NULL || sePudoAnyadir_alto != NULL ? CIERTO : FALSO;
    if (comprueba == CIERTO) {
        vst_assert(sePudoAnyadir_ancho != NULL);
        vst_assert(sePudoAnyadir_alto != NULL);
    }
    comp_enlazaHijo(padre, hijo, modo, indice, cb);
    // Leaves before the two answers are written, so a caller that reads them should set them
    // beforehand.
    if (i_siguen_enlazados(padre, hijo) == FALSO)
        return;

    UBBOOL cabe = CIERTO;
    if (comprueba == CIERTO) {
        comp_cabeEnEscritorio(padre, sePudoAnyadir_ancho, sePudoAnyadir_alto);
        cabe = *sePudoAnyadir_ancho == CIERTO && *sePudoAnyadir_alto == CIERTO ? CIERTO : FALSO;
    }
    if (cabe == CIERTO) {
        // When padre has draw receivers, the child's backgrounds are adjusted before it is opened.
        if (listarcp_hayReceptores2(padre->receptoresDibujo) == CIERTO)
            comp_hacerTransparentesSinColor(hijo);
        comp_abreHijoEnPadre(padre, hijo, x, y, ancho, alto);
    } else {
        // The child was already announced, so manager and receivers see it added and then removed.
        // It is not destroyed here and stays with the caller.
        comp_desenlazaHijo(padre, hijo);
    }
}

void comp_anadeHijo(Componente_t *padre, Componente_t *hijo)
{
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, NULL, NULL, NULL);
}

// The callback passes to the tree: *cb is NULL on return, whether or not a manager took it.
void comp_anadeHijoConCallback(Componente_t *padre, Componente_t *hijo, callback_t **cb)
{
    vst_assert_no_null(cb);
    vst_assert_no_null(*cb);
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, cb, NULL, NULL);
}

void comp_anadeHijoConTamanyo(Componente_t *padre, Componente_t *hijo, ublong x, ublong y, ubulong ancho,
                              ubulong alto)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    // The size is used only when the child is opened now, so the minimum is worked out only for an
    // open parent. Asking for 50 x 200 with a minimum of 80 x 60 gives 80 x 200.
    if (padre->creado == CIERTO) {
        ubulong anchoMinimo, altoMinimo;
        comp_getDimMinima(hijo, &anchoMinimo, &altoMinimo);
        if (ancho < anchoMinimo)
            ancho = anchoMinimo;
        if (alto < altoMinimo)
            alto = altoMinimo;
    }
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_ANADE, 0, x, y, ancho, alto, NULL, NULL, NULL);
}

void comp_insertaHijo(Componente_t *padre, Componente_t *hijo, ubulong indice)
{
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_INSERTA, indice, 0, 0, 0, 0, NULL, NULL, NULL);
}

// The place must be empty or past the end, for example one left by comp_desenlazaHijo_sinBorrar.
void comp_setHijo(Componente_t *padre, Componente_t *hijo, ubulong indice)
{
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_EN_LUGAR, indice, 0, 0, 0, 0, NULL, NULL, NULL);
}

// Counterpart of comp_desenlazaHijo_sinBorrar. Neither gives notice, so a child taken out and put
// back this way never left as far as the manager knows. The child is still opened if padre is.
void comp_setHijo_desenlazado_y_no_borrado(Componente_t *padre, Componente_t *hijo, ubulong indice)
{
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_SIN_AVISO, indice, 0, 0, 0, 0, NULL, NULL, NULL);
}

void comp_anadeHijoComprobandoEspacio(Componente_t *padre, Componente_t *hijo, UBBOOL *sePudoAnyadir_ancho,
                                      UBBOOL *sePudoAnyadir_alto)
{
    vst_assert(sePudoAnyadir_ancho != NULL);
    vst_assert(sePudoAnyadir_alto != NULL);
    comp_anadeHijoEx(padre, hijo, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, NULL, sePudoAnyadir_ancho, sePudoAnyadir_alto);
    // The child takes over the parent's active state, but only if it fitted and is still linked
    // after the calls made while opening.
    if (*sePudoAnyadir_ancho == CIERTO && *sePudoAnyadir_alto == CIERTO && i_siguen_enlazados(padre, hijo) == CIERTO)
        comp_setActivo(hijo, comp_estaActivo(padre));
}

// Takes the child from the caller: *hijo is NULL on return whatever the result. A child that fits
// belongs to the tree, and one that does not is destroyed.
UBBOOL comp_anadeHijoSiCabe(Componente_t *padre, Componente_t **hijo)
{
    vst_assert_no_null(hijo);
    vst_assert_no_null(*hijo);
    Componente_t *h = *hijo;
    UBBOOL cabeAncho = FALSO, cabeAlto = FALSO;
    comp_anadeHijoEx(padre, h, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, NULL, &cabeAncho, &cabeAlto);
    *hijo = NULL;
    if (cabeAncho == CIERTO && cabeAlto == CIERTO) {
        if (i_siguen_enlazados(padre, h) == CIERTO)
            comp_setActivo(h, comp_estaActivo(padre));
        return CIERTO;
    }
    comp_destruye(&h);
    return FALSO;
}

/* ---------------------------------------------------------------------------
 * Unlinking
 * ------------------------------------------------------------------------- */

static ubulong i_indice_hijo(const Componente_t *padre, const Componente_t *hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    vst_assert(padre->hijos != NULL);
    // A child stands in one place only; the last one is asked for most often
    // (the child just appended), so it is looked at first.
    ubulong num = arr_NumElemsPuntero(padre->hijos);
    // num > 0 keeps num - 1 from wrapping on an empty array.
    if (num > 0 && arr_GetPuntero(padre->hijos, num - 1) == hijo)
        return num - 1;
    ubulong pos = arr_BuscarPunteroConTipo(padre->hijos, hijo, const Componente_t);
    vst_assert_texto(pos != UB_ULONG_MAX, "pos != ULONG_MAX");
    return pos;
}

// Closes the child's place, so later siblings move down by one. hijo->padre is cleared only after
// the notices, so during them it still names the old parent although the array no longer holds the
// child. Returns the child, now the caller's, or NULL if it was destroyed meanwhile.
Componente_t *comp_desenlazaHijo(Componente_t *padre, Componente_t *hijo)
{
    // Found before the removal, because the manager is told the place the child had.
    ubulong indice = i_indice_hijo(padre, hijo);
    arr_BorrarPuntero(padre->hijos, indice);
    comp_olvidaTamanosHaciaArriba(padre);
    if (padre->dispMgr != NULL && padre->dispMgr->quitaHijo != NULL)
        padre->dispMgr->quitaHijo(hijo, indice);
    if (vestrol_esta_vivo(padre) == CIERTO)
        vestrol_envia_evento_comp(padre, EVTCOMP_HIJO_QUITADO, hijo);
    /* A receiver may have destroyed the child, or linked it elsewhere. */
    if (vestrol_esta_vivo(hijo) == FALSO)
        return NULL;
    if (hijo->padre == padre)
        hijo->padre = NULL;
    return hijo;
}

// Empties the place without closing it, so the siblings keep their indices. Manager and receivers
// are not told, and the sizes are not forgotten.
Componente_t *comp_desenlazaHijo_sinBorrar(Componente_t *padre, Componente_t *hijo)
{
    ubulong indice = i_indice_hijo(padre, hijo);
    arr_SetPuntero(padre->hijos, indice, NULL);
    hijo->padre = NULL;
    return hijo;
}

void comp_quitaHijo(Componente_t *padre, Componente_t **hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    vst_assert_no_null(*hijo);
    vst_assert((*hijo)->creado == FALSO);
    Componente_t *h = *hijo;
    // Called only for its assertion that h really is a child of padre, before the caller's pointer
    // is cleared.
    i_indice_hijo(padre, h);
    *hijo = NULL;
    comp_setVisible(h, FALSO);
    // Hiding the child may run outside code, so it is unlinked only if it is still alive and still
    // here.
    if (vestrol_esta_vivo(h) == CIERTO && h->padre == padre)
        comp_desenlazaHijo(padre, h);
    // Destroyed only when it has no parent; a child linked elsewhere in the meantime belongs to
    // its new parent.
    if (vestrol_esta_vivo(h) == CIERTO && h->padre == NULL)
        comp_destruye(&h);
}

/* ---------------------------------------------------------------------------
 * Lookups
 * ------------------------------------------------------------------------- */

Componente_t *comp_getPadre(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->padre;
}

// Counts places, empty ones included, so it is the limit for indices rather than the number of
// components. A leaf gives 0.
ubulong comp_getNumHijos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->hijos != NULL ? arr_NumElemsPuntero(comp->hijos) : 0;
}

// Returns NULL for an empty place, so callers looping over the indices must test for it. A leaf is
// not accepted.
Componente_t *comp_getHijo(const Componente_t *comp, ubulong indice)
{
    vst_assert_no_null(comp);
    vst_assert(comp->hijos != NULL);
    return arr_GetPunteroConTipo(comp->hijos, indice, Componente_t);
}

ubulong comp_getIndiceHijo(const Componente_t *padre, const Componente_t *hijo)
{
    return i_indice_hijo(padre, hijo);
}

// Tells a container from a leaf: a container with no children also answers CIERTO.
UBBOOL vestrol_tiene_hijos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->hijos != NULL ? CIERTO : FALSO;
}

UBBOOL comp_esPrimerHijo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->padre == NULL)
        return FALSO;
    const ArrPuntero *hermanos = comp->padre->hijos;
    vst_assert(hermanos != NULL);
    // Only place 0 counts. If it is empty, no child is first, not even the one at place 1.
    return arr_NumElemsPuntero(hermanos) > 0 && arr_GetPuntero(hermanos, 0) == comp ? CIERTO : FALSO;
}

Componente_t *comp_getComponenteRaiz(Componente_t *comp)
{
    return const_cast<Componente_t *>(comp_getComponenteRaizConst(comp));
}

const Componente_t *comp_getComponenteRaizConst(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    while (comp->padre != NULL)
        comp = comp->padre;
    return comp;
}

// Returns the nearest IT_DIALOGO going upward, comp itself included, or the root when there is
// none; never NULL.
Componente_t *comp_getComponenteDialogoPadre(Componente_t *comp)
{
    vst_assert_no_null(comp);
    for (;;) {
        if (comp->tipo == IT_DIALOGO || comp->padre == NULL)
            return comp;
        comp = comp->padre;
    }
}

// The search starts at the parent, so a component is not its own descendant.
UBBOOL comp_esDescendienteDe(const Componente_t *compPadre, const Componente_t *comp)
{
    vst_assert_no_null(compPadre);
    vst_assert_no_null(comp);
    for (const Componente_t *ascendiente = comp->padre; ascendiente != NULL; ascendiente = ascendiente->padre)
        if (ascendiente == compPadre)
            return CIERTO;
    return FALSO;
}

UBBOOL comp_esHijoDe(const Componente_t *padre, const Componente_t *hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    if (padre->hijos == NULL)
        return FALSO;
    // Looks in the array and not at hijo->padre, so during the notices of comp_desenlazaHijo it
    // already answers FALSO.
    return arr_BuscarPunteroConTipo(padre->hijos, hijo, const Componente_t) != UB_ULONG_MAX ? CIERTO : FALSO;
}

typedef struct i_busca_mdi_t {
    const Componente_t *raiz;
    Componente_t *encontrado;
} i_busca_mdi_t;

static UBBOOL i_busca_mdi(Componente_t *comp, void *dato)
{
    i_busca_mdi_t *busca = (i_busca_mdi_t *)dato;
    if (comp != busca->raiz && comp->tipo == IT_MDIFRAME) {
        busca->encontrado = comp;
        // FALSO means found here; it is used to end the walk at the first match.
        return FALSO;
    }
    return CIERTO;
}

// Gives the first IT_MDIFRAME below comp, parents before children and in forward order, or NULL.
// comp itself is not considered. The walk's own answer can be ignored, because encontrado tells
// the outcome.
Componente_t *comp_getPanelVentanas(Componente_t *comp)
{
    vst_assert_no_null(comp);
    i_busca_mdi_t busca = {comp, NULL};
    comp_recorre(comp, i_busca_mdi, &busca, CIERTO, NULL, CIERTO);
    return busca.encontrado;
}

UBBOOL vestrol_es_hijo_en_capas(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->padre == NULL)
        return FALSO;
    // A parent without a manager is not accepted here, whereas the two queries below answer FALSO
    // when there is none.
    vst_assert_no_null(comp->padre->dispMgr);
    return dispmgr_esCapa(comp->padre->dispMgr);
}

UBBOOL comp_esDisposicionCaja(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->dispMgr == NULL)
        return FALSO;
    return dispmgr_esCaja(comp->dispMgr);
}

UBBOOL comp_esRedimensionable(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->dispMgr == NULL)
        return FALSO;
    return dispmgr_esRedimensionable(comp->dispMgr, comp);
}
