/* Geometry of components: bounds, preferred and minimum sizes with their
 * caches, and re-layout.
 *
 * Caches: anchoPreferido/altoPreferido are valid exactly while
 * preferidaCalculada is CIERTO; anchoMinimo/altoMinimo while neither is
 * INT_MAX. Anything that may change what a layout manager reports forgets the
 * caches of the component and of every ancestor (comp_olvidaTamanosHaciaArriba),
 * since each container's size is made of its children's.
 *
 * That upward walk stops early where it is known to be done: s_generacionTamanos
 * counts the caches filled (a size stored anywhere), and a component the walk
 * has passed is marked with the count and its parent at the time. While the
 * count is unchanged nothing has been cached since, so a marked component
 * still under the same parent has its sizes and all its ancestors' forgotten
 * (linking a child forgets its new parent's line at once; unlinking only
 * shortens a line). A cache is filled only through comp_getDimPreferida and
 * comp_getDimMinima; code overwriting a filled cache (dispbord) needs no
 * count, since a forgotten cache is never overwritten there.
 *
 * Re-layout is bottom-up: the nearest container whose client area still holds
 * its minimum lays its children out again and the request stops there; only a
 * container that is too small passes it to its parent, and the top container
 * (or one right under a band area) is resized to its minimum.
 *
 * Process-wide state (interface thread only):
 *   s_bloqueosRedisposicion  nesting count of re-layout blocks; while above 0
 *                            comp_sePuedeRedisponer only forgets caches and
 *                            sets s_redisposicionPendiente;
 *   s_disponerHijosOtraVez   second-pass requests of layout managers, cleared
 *                            before and after each comp_disponerHijos.
 *
 * Sizes are unsigned and positions signed 32-bit: sums of sizes saturate
 * instead of wrapping, and the scroll clamp is computed in 64-bit signed
 * arithmetic. A minimum height above 40000000 is taken for an underflow of a
 * layout and reported as 0.
 *
 * Receivers reached from here (EVTCOMP_HIJO_COLOCADO, EVTCOMP_POSICION,
 * EVTCOMP_DIMENSION) may destroy components: loops over children read the
 * count at every step, and the upward walks stop at a component that is no
 * longer alive. */
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"
#include "dialogs/dialogo.h"
#include "layout/panel.h"

#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>

#include <climits>
#include <cstdint>

// A height of exactly 40000000 still passes, since the test in comp_getDimMinima is strictly
// greater. Only that function applies the limit; comp_getDimMinimaCliente and
// comp_getDimMinimaAjustada return the height unfiltered.
#define i_ALTO_MINIMO_MAXIMO 40000000u

static ubulong s_bloqueosRedisposicion = 0;
static UBBOOL s_redisposicionPendiente = FALSO;
static ubulong s_disponerHijosOtraVez = 0;
// Starts at 1 and only grows, so a component whose generacionOlvido is 0 does not match it and
// gets walked.
static uint64_t s_generacionTamanos = 1;

static ubulong i_suma(ubulong a, ubulong b)
{
    // The room left above a is compared with b before adding, so the test itself cannot wrap: with
    // a 5 below the maximum and b = 10, 10 > 5 gives UB_ULONG_MAX.
    return b > UB_ULONG_MAX - a ? UB_ULONG_MAX : a + b;
}

// A component that takes up neither axis is answered with 0, 0 by the size functions before any
// cache is read or filled, and comp_setLimites records its limits without touching the native side
// or its children.
static UBBOOL i_ocupaAlgunEje(const Componente_t *comp)
{
    return comp->tieneTamanoAncho == CIERTO || comp->tieneTamanoAlto == CIERTO ? CIERTO : FALSO;
}

static void i_eleva(ubulong *valor, ubulong minimo)
{
    if (*valor < minimo)
        *valor = minimo;
}

// Run after the native adjustments, because those may add to an axis the component does not take
// up. Run earlier, such an axis could end up above 0 again.
static void i_anula_ejes_no_ocupados(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    if (comp->tieneTamanoAncho == FALSO)
        *ancho = 0;
    if (comp->tieneTamanoAlto == FALSO)
        *alto = 0;
}

/* ---------------------------------------------------------------------------
 * Reading
 * ------------------------------------------------------------------------- */

void comp_getPosicion(const Componente_t *comp, ublong *x, ublong *y)
{
    comp_getCoordenadas(comp, x, y, NULL, NULL);
}

void comp_getDimension(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    comp_getCoordenadas(comp, NULL, NULL, ancho, alto);
}

void comp_getCoordenadas(const Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    if (x != NULL)
        *x = comp->x;
    if (y != NULL)
        *y = comp->y;
    if (ancho != NULL)
        *ancho = comp->ancho;
    if (alto != NULL)
        *alto = comp->alto;
}

// Stored positions are relative to the parent, so the conversion goes through the parent and not
// through comp. A dialog or a component with no parent keeps its stored position, and the sizes
// need no conversion.
void comp_getCoordenadasAbsolutas(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    comp_getCoordenadas(comp, x, y, ancho, alto);
    if (comp->tipo == IT_DIALOGO || (x == NULL && y == NULL) || comp->padre == NULL)
        return;
    // The native conversion works on a whole point, so both coordinates are converted in locals
    // even when the caller asked for just one.
    ublong xPantalla = comp->x, yPantalla = comp->y;
    comp_coordenadasComponenteAPantalla(comp->padre, &xPantalla, &yPantalla);
    if (x != NULL)
        *x = xPantalla;
    if (y != NULL)
        *y = yPantalla;
}

void comp_coordenadasComponenteAPantalla(Componente_t *comp, ublong *x, ublong *y)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    // Before creation there is no conversion and the point stays as given, so
    // comp_getCoordenadasAbsolutas then returns coordinates relative to the parent.
    if (comp->creado == CIERTO)
        compimpl_coordenadasAPantalla(comp->impl, comp, comp->item, *x, *y, x, y);
}

void comp_getDimBordes(Componente_t *comp, ubulong *izquierdo, ubulong *derecho, ubulong *superior, ubulong *inferior)
{
    vst_assert_no_null(comp);
    ubulong izq = 0, der = 0, sup = 0, inf = 0;
    // The native call takes left, top, right, bottom, while this function's own parameters run
    // left, right, top, bottom. Keep the two orders apart when editing.
    compimpl_getDimBordes(comp->impl, comp, comp->item, &izq, &sup, &der, &inf);
    if (izquierdo != NULL)
        *izquierdo = izq;
    if (derecho != NULL)
        *derecho = der;
    if (superior != NULL)
        *superior = sup;
    if (inferior != NULL)
        *inferior = inf;
}

void comp_getDimCliente(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    ubulong izq, der, sup, inf;
    comp_getDimBordes(comp, &izq, &der, &sup, &inf);
    // Borders are taken off only when the component is larger than their sum, which keeps the
    // unsigned subtraction from wrapping. With borders 4 + 4, a width of 100 gives 92, while a
    // width of 8 or 6 is returned as it is.
    ubulong bordesAncho = i_suma(izq, der);
    ubulong bordesAlto = i_suma(sup, inf);
    *ancho = comp->ancho > bordesAncho ? comp->ancho - bordesAncho : comp->ancho;
    *alto = comp->alto > bordesAlto ? comp->alto - bordesAlto : comp->alto;
}

Componente_t *comp_getComponenteEnPosicion(Componente_t *comp, ublong x, ublong y)
{
    vst_assert_no_null(comp);
    return compimpl_getComponenteEnPosicion(comp->impl, comp, comp->item, x, y);
}

// Reads the cache as it stands and computes nothing: after comp_olvidaTamanos it yields UB_INT_MAX
// on both axes. Use comp_getDimMinima to get a computed size.
void comp_getDimensionMinima(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    if (ancho != NULL)
        *ancho = comp->anchoMinimo;
    if (alto != NULL)
        *alto = comp->altoMinimo;
}

/* ---------------------------------------------------------------------------
 * Preferred and minimum sizes
 * ------------------------------------------------------------------------- */

void comp_olvidaTamanos(Componente_t *comp)
{
    // Clears this one component and leaves its mark and its ancestors alone. The re-layout loops
    // call it level by level as they climb; other callers need comp_olvidaTamanosHaciaArriba.
    vst_assert_no_null(comp);
    comp->anchoPreferido = UB_INT_MAX;
    comp->altoPreferido = UB_INT_MAX;
    comp->anchoMinimo = UB_INT_MAX;
    comp->altoMinimo = UB_INT_MAX;
    comp->preferidaCalculada = FALSO;
}

void comp_olvidaTamanosHaciaArriba(Componente_t *comp)
{
    for (Componente_t *c = comp; c != NULL; c = c->padre) {
        // Both tests are needed. A walk at count 7 marks the line with 7 and a second one at 7
        // returns at once; a cache filled meanwhile makes it 8 and the line is walked again. A
        // component moved to another parent fails the second test, so its new ancestors are
        // reached.
        if (c->generacionOlvido == s_generacionTamanos && c->padreOlvido == c->padre)
            return;
        comp_olvidaTamanos(c);
        c->generacionOlvido = s_generacionTamanos;
        c->padreOlvido = c->padre;
    }
}

// Forgets sizes without laying anything out; comp_valida is the counterpart that finds the
// forgotten sizes and starts the re-layout.
void comp_invalida(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp_olvidaTamanosHaciaArriba(comp);
}

// Applied to what the layout manager reports and before the native adjustments, so the required
// minimum counts as children's area and the native side adjusts the raised value.
static void i_exigido(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_eleva(ancho, comp->anchoMinimoExigido);
    i_eleva(alto, comp->altoMinimoExigido);
}

/* The children's area by the layout manager (0, 0 without one), raised to
 * the required minimum. */
static void i_dimDispMinimaExigida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    *ancho = 0;
    *alto = 0;
    if (comp->dispMgr != NULL) {
        vst_assert(comp->hijos != NULL);
        vst_assert_no_null(comp->dispMgr->dimDispMinima);
        comp->dispMgr->dimDispMinima(comp, ancho, alto);
    }
    i_exigido(comp, ancho, alto);
}

// The size is built in a fixed order: the layout manager's preferred area, the required minimum,
// the two native adjustments, then 0 on axes not taken up. Without a layout manager it starts from
// 0, 0, so the required minimum and the native side decide it.
void comp_getDimPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (i_ocupaAlgunEje(comp) == FALSO) {
        *ancho = 0;
        *alto = 0;
        return;
    }
    // The flag decides, not the stored numbers, because comp_redisponeHaciaArriba drops the flag
    // and leaves the numbers in place.
    if (comp->preferidaCalculada == CIERTO) {
        vst_assert(comp->anchoPreferido != INT_MAX);
        vst_assert(comp->altoPreferido != INT_MAX);
        *ancho = comp->anchoPreferido;
        *alto = comp->altoPreferido;
        return;
    }
    ubulong w = 0, h = 0;
    if (comp->dispMgr != NULL) {
        vst_assert(comp->hijos != NULL);
        vst_assert_no_null(comp->dispMgr->dimDispPreferida);
        comp->dispMgr->dimDispPreferida(comp, &w, &h);
    }
    i_exigido(comp, &w, &h);
    compimpl_ajustaDimensionDisposicion(comp->impl, comp, comp->item, &w, &h);
    compimpl_ajustaDimension(comp->impl, comp, comp->item, &w, &h, FALSO);
    i_anula_ejes_no_ocupados(comp, &w, &h);
    // Must go with every store into the cache. Without it the component would still carry a
    // current mark, and the next upward walk would stop at it and leave the size just stored in
    // use.
    s_generacionTamanos++;
    comp->anchoPreferido = w;
    comp->altoPreferido = h;
    comp->preferidaCalculada = CIERTO;
    *ancho = w;
    *alto = h;
}

// Same path as comp_getDimPreferida but with the minimum variants: dimDispMinima,
// compimpl_ajustaDimensionMinima, and CIERTO as the last argument of compimpl_ajustaDimension.
void comp_getDimMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (i_ocupaAlgunEje(comp) == FALSO) {
        *ancho = 0;
        *alto = 0;
        return;
    }
    if (comp->anchoMinimo != UB_INT_MAX && comp->altoMinimo != UB_INT_MAX) {
        *ancho = comp->anchoMinimo;
        *alto = comp->altoMinimo;
        return;
    }
    ubulong w, h;
    i_dimDispMinimaExigida(comp, &w, &h);
    compimpl_ajustaDimensionMinima(comp->impl, comp, comp->item, &w, &h);
    // A layout that subtracts too much wraps: 10 - 30 in unsigned 32 bits is 4294967276, well
    // above the limit, and becomes 0. The check stands before the last native adjustment so that
    // this one starts from a sane height. The width has no such check.
    if (h > i_ALTO_MINIMO_MAXIMO)
        h = 0;
    compimpl_ajustaDimension(comp->impl, comp, comp->item, &w, &h, CIERTO);
    i_anula_ejes_no_ocupados(comp, &w, &h);
    s_generacionTamanos++;
    comp->anchoMinimo = w;
    comp->altoMinimo = h;
    *ancho = w;
    *alto = h;
}

// Gives the children's area with no native adjustment, which is what comp_redisponeEnPadre can
// compare with comp_getDimCliente. The result is not cached, so each call asks the layout manager
// again and comp's own cache is neither read nor filled.
void comp_getDimMinimaCliente(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (i_ocupaAlgunEje(comp) == FALSO) {
        *ancho = 0;
        *alto = 0;
        return;
    }
    // A component that takes up some axis must be at least initialised by now.
    vst_assert(comp->creado == CIERTO || comp->inicializado == CIERTO);
    i_dimDispMinimaExigida(comp, ancho, alto);
    i_anula_ejes_no_ocupados(comp, ancho, alto);
}

// An uncached minimum that passes through the layout adjustment used for preferred sizes, and only
// when there is a layout manager, instead of compimpl_ajustaDimensionMinima. Neither the cache nor
// the size count changes.
void comp_getDimMinimaAjustada(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (i_ocupaAlgunEje(comp) == FALSO) {
        *ancho = 0;
        *alto = 0;
        return;
    }
    i_dimDispMinimaExigida(comp, ancho, alto);
    if (comp->dispMgr != NULL)
        compimpl_ajustaDimensionDisposicion(comp->impl, comp, comp->item, ancho, alto);
    compimpl_ajustaDimension(comp->impl, comp, comp->item, ancho, alto, CIERTO);
    i_anula_ejes_no_ocupados(comp, ancho, alto);
}

void comp_ajustaDimension(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    compimpl_ajustaDimension(comp->impl, comp, comp->item, ancho, alto, FALSO);
}

/* ---------------------------------------------------------------------------
 * Setting
 * ------------------------------------------------------------------------- */

void comp_setPosicion(Componente_t *comp, ublong x, ublong y)
{
    // Records the position and tells the receivers, with no native call and no comparison with the
    // old value: setting the same position again sends the event again. Use comp_setLimites to
    // move the component.
    vst_assert_no_null(comp);
    comp->x = x;
    comp->y = y;
    vestrol_envia_evento_comp(comp, EVTCOMP_POSICION, NULL);
}

void comp_setDimension(Componente_t *comp, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(comp);
    // An unchanged size ends here with no event, unlike comp_setPosicion.
    if (comp->ancho == ancho && comp->alto == alto)
        return;
    comp->ancho = ancho;
    comp->alto = alto;
    // The limits start from the new size and are then adjusted in place by the native side, so
    // they may differ from ancho and alto. comp_setLimites compares against these limits.
    comp->anchoLimites = ancho;
    comp->altoLimites = alto;
    compimpl_ajustaDimension(comp->impl, comp, comp->item, &comp->anchoLimites, &comp->altoLimites, FALSO);
    // Sent last, once all four fields agree, since a receiver may read them or destroy the
    // component; comp is not touched afterwards.
    vestrol_envia_evento_comp(comp, EVTCOMP_DIMENSION, NULL);
}

// Adds the displacement dado to the current position and keeps the result between tamanoPadre -
// tamano and 0. A child of 500 in a parent of 200, at -100 and moved by -250, would reach -350 and
// is held at -300, where its far edge meets the parent's.
static ublong i_acota_scroll(ublong actual, ublong dado, ubulong tamano, ubulong tamanoPadre)
{
    int64_t valor = (int64_t)actual + (int64_t)dado;
    int64_t minimo = (int64_t)tamanoPadre - (int64_t)tamano;
    if (valor < minimo)
        valor = minimo;
    // Must follow the lower bound. For a child of 100 in a parent of 200 the lower bound is 100,
    // and this step brings the value back to 0, so a child smaller than its parent stays at the
    // origin.
    if (valor > 0)
        valor = 0;
    // A very large child can put the lower bound below the 32-bit range: 0 - 4294967295 does not
    // fit in ublong, so the value is limited before the cast.
    if (valor < INT32_MIN)
        valor = INT32_MIN;
    return (ublong)valor;
}

// On a scrolling axis *x or *y comes in as a displacement and leaves as a position; on the other
// axis it is left as given. Mode 3 scrolls x, 6 scrolls y and 9 both.
void comp_aplicaModoScroll(ubulong modoScroll, ublong xActual, ublong yActual, ubulong ancho, ubulong alto,
                           ubulong anchoPadre, ubulong altoPadre, ublong *x, ublong *y)
{
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    switch (modoScroll) {
    case 3:
        *x = i_acota_scroll(xActual, *x, ancho, anchoPadre);
        break;
    case 6:
        *y = i_acota_scroll(yActual, *y, alto, altoPadre);
        break;
    case 9:
        *x = i_acota_scroll(xActual, *x, ancho, anchoPadre);
        *y = i_acota_scroll(yActual, *y, alto, altoPadre);
        break;
    // These modes are valid and do not clamp here, so they are listed to keep them out of the
    // error branch.
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
        break;
    default:
        vst_default_error();
    }
}

// Sets position and size, passes them to the native side and lays out the children. The parent is
// read first because comp may be destroyed on the way, and the closing event still has to reach
// the parent.
void comp_setLimites(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL redisponer)
{
    vst_assert_no_null(comp);
    Componente_t *padre = comp->padre;
    // Under a panel in a scrolling mode the caller's x or y is therefore a displacement. This must
    // run before the comparison below, so that a scroll already at its end counts as no change.
    if (padre != NULL && padre->tipo == IT_PANEL)
        comp_aplicaModoScroll(panel_getModoScroll(padre), comp->x, comp->y, ancho, alto, padre->anchoLimites,
                              padre->altoLimites, &x, &y);

    UBBOOL cambiado = x != comp->x || y != comp->y || ancho != comp->anchoLimites || alto != comp->altoLimites
                          ? CIERTO
                          : FALSO;
    if (cambiado == CIERTO) {
        comp->x = x;
        comp->y = y;
        comp->anchoLimites = ancho;
        comp->altoLimites = alto;
    }

    if (i_ocupaAlgunEje(comp) == CIERTO) {
        // The limits keep the size the caller gave, while the native side gets 0 on an axis not
        // taken up.
        ubulong anchoEfectivo = comp->tieneTamanoAncho == CIERTO ? ancho : 0;
        ubulong altoEfectivo = comp->tieneTamanoAlto == CIERTO ? alto : 0;
        UBBOOL vivo = CIERTO;
        if (comp->creado == CIERTO) {
            // Called even when nothing changed; the last argument tells the native side which case
            // it is.
            compimpl_setLimites(comp->impl, comp, comp->item, x, y, anchoEfectivo, altoEfectivo, cambiado);
            /* The native side may have reported the new size to receivers
             * that destroyed the component. */
            vivo = vestrol_esta_vivo(comp);
        } else {
            // With no native side to report the size back, it is recorded here directly and no
            // EVTCOMP_DIMENSION is sent from this branch.
            comp->ancho = anchoEfectivo;
            comp->alto = altoEfectivo;
        }
        // A dialog's children are laid out here only when redisponer asks for it; those of other
        // components are laid out on each call, even with unchanged limits.
        if (vivo == CIERTO && (comp->tipo != IT_DIALOGO || redisponer == CIERTO))
            comp_disponHijosInterno(comp, redisponer);
    }

    // Sent whether or not the limits changed. The parent is checked too, since receivers may have
    // destroyed it along with comp.
    if (padre != NULL && vestrol_esta_vivo(padre) == CIERTO)
        vestrol_envia_evento_comp(padre, EVTCOMP_HIJO_COLOCADO, NULL);
}

// Each axis is raised on its own: 50 x 80 asked with a minimum of 70 x 60 gives 70 x 80. It may
// fill the minimum cache of comp.
void comp_setLimitesRespetandoMinimo(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto,
                                     UBBOOL redisponer)
{
    ubulong anchoMinimo, altoMinimo;
    comp_getDimMinima(comp, &anchoMinimo, &altoMinimo);
    i_eleva(&ancho, anchoMinimo);
    i_eleva(&alto, altoMinimo);
    comp_setLimites(comp, x, y, ancho, alto, redisponer);
}

// Sizes already cached are left as they are, so the new minimum shows once they have been
// forgotten, for instance through comp_invalida.
void comp_setDimMinimaExigida(Componente_t *comp, unsigned short ancho, unsigned short alto)
{
    vst_assert_no_null(comp);
    comp->anchoMinimoExigido = ancho;
    comp->altoMinimoExigido = alto;
}

void comp_setOrigen(Componente_t *comp, ublong x, ublong y)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->impl);
    vst_assert_no_null(comp->impl->setOrigen);
    compimpl_setOrigen(comp->impl, comp, comp->item, x, y);
}

/* ---------------------------------------------------------------------------
 * Re-layout
 * ------------------------------------------------------------------------- */

void comp_disponHijosInterno(Componente_t *comp, UBBOOL flag)
{
    vst_assert_no_null(comp);
    // A layout manager may lack disponHijos, and then nothing is laid out, whereas its size
    // functions are asserted. A band area without a manager passes the request on to each child.
    if (comp->dispMgr != NULL) {
        vst_assert(comp->hijos != NULL);
        if (comp->dispMgr->disponHijos != NULL)
            comp->dispMgr->disponHijos(comp, flag);
    } else if (comp->tipo == IT_AREABANDAS) {
        for (ubulong i = 0; vestrol_esta_vivo(comp) == CIERTO && i < comp_getNumHijos(comp); i++) {
            Componente_t *hijo = comp_getHijo(comp, i);
            if (hijo != NULL)
                comp_disponHijosInterno(hijo, flag);
        }
    }
}

// Recognises the two links of a toolbar chain, button in toolbar and toolbar in panel. For these
// comp_redisponeEnPadre keeps climbing even when the size already fits. A NULL comp is no bar.
static UBBOOL i_es_barra(const Componente_t *comp, const Componente_t *padre)
{
    if (comp == NULL)
        return FALSO;
    if (comp->tipo == IT_TBBOTON && padre->tipo == IT_TOOLBAR)
        return CIERTO;
    if (comp->tipo == IT_TOOLBAR && padre->tipo == IT_PANEL)
        return CIERTO;
    return FALSO;
}

// Climbs one level per turn until a container fits or the top is reached. comp is the child the
// request came from, or NULL when it starts at padre itself. With ajustar the client area must
// equal the minimum, not merely hold it.
void comp_redisponeEnPadre(Componente_t *comp, Componente_t *padre, UBBOOL ajustar)
{
    for (;;) {
        vst_assert_no_null(padre);
        if (comp != NULL) {
            vst_assert(padre == comp->padre);
            // Must precede the measurement of padre, whose layout manager would otherwise be given
            // the child's old cached size.
            comp_olvidaTamanos(comp);
        }

        ubulong anchoMinimo, altoMinimo, ancho, alto;
        comp_getDimMinimaCliente(padre, &anchoMinimo, &altoMinimo);
        comp_getDimCliente(padre, &ancho, &alto);

        UBBOOL barra = ajustar == CIERTO ? i_es_barra(comp, padre) : FALSO;
        // With a client area of 300 x 200 and a minimum of 120 x 80, ajustar FALSO lays out the
        // children and stops here, while CIERTO takes 120 x 80 as the new size and goes on
        // upwards.
        UBBOOL cambiado = ajustar == CIERTO && (ancho != anchoMinimo || alto != altoMinimo) ? CIERTO : FALSO;
        if (cambiado == CIERTO) {
            ancho = anchoMinimo;
            alto = altoMinimo;
        }

        if (ancho >= anchoMinimo && alto >= altoMinimo && cambiado == FALSO && barra == FALSO) {
            comp_disponHijosInterno(padre, FALSO);
            return;
        }

        Componente_t *abuelo = padre->padre;
        // A container directly under a band area is treated as the top, so the band area itself is
        // not resized from here.
        if (abuelo != NULL && abuelo->tipo != IT_AREABANDAS) {
            comp = padre;
            padre = abuelo;
            // The exact fit lasts beyond this level only along a toolbar chain: from a button with
            // ajustar CIERTO it passes to the toolbar in its panel, then to the panel in its own
            // parent, and drops to FALSO after that.
            ajustar = barra;
            continue;
        }

        // Needed when only one axis is too small: a client area of 300 x 50 with a minimum of 120
        // x 80 becomes 300 x 80, keeping the wider side.
        i_eleva(&ancho, anchoMinimo);
        i_eleva(&alto, altoMinimo);
        comp_ajustaDimension(padre, &ancho, &alto);
        comp_setLimites(padre, padre->x, padre->y, ancho, alto, FALSO);
        return;
    }
}

// Unlike comp_redisponeEnPadre it has no fit test: it climbs straight to the top container,
// forgetting the sizes of the components it leaves below, and gives that container its preferred
// size at its present position.
void comp_redisponeTamanyoPreferido(Componente_t *comp, Componente_t *padre)
{
    for (;;) {
        vst_assert_no_null(padre);
        if (comp != NULL) {
            vst_assert(padre == comp->padre);
            comp_olvidaTamanos(comp);
        }
        Componente_t *abuelo = padre->padre;
        if (abuelo != NULL && abuelo->tipo != IT_AREABANDAS) {
            comp = padre;
            padre = abuelo;
            continue;
        }
        ubulong ancho, alto;
        comp_getDimPreferida(padre, &ancho, &alto);
        // Applied to the preferred size before it is set, so the limits already respect the
        // desktop.
        dialogo_ajusta_a_escritorio(&ancho, &alto);
        comp_setLimites(padre, padre->x, padre->y, ancho, alto, FALSO);
        return;
    }
}

// Lays out the ancestors one after another, skipping those not created. It goes on past a parent
// only if that parent has a layout manager and propagates re-layouts.
void comp_redisponeHaciaArriba(Componente_t *comp)
{
    vst_assert_no_null(comp);
    while (comp->padre != NULL) {
        Componente_t *padre = comp->padre;
        if (padre->creado == CIERTO) {
            comp_redisponeEnPadre(NULL, padre, FALSO);
            // Laying out may have destroyed the parent, and the lines below read its fields.
            if (vestrol_esta_vivo(padre) == FALSO)
                return;
        }
        padre->preferidaCalculada = FALSO;
        if (padre->dispMgr == NULL || padre->propagaRedisposicion == FALSO)
            return;
        comp = padre;
    }
}

// More than a query: when blocked it also records the request, so call it only when a re-layout is
// really wanted, and do none on FALSO.
UBBOOL comp_sePuedeRedisponer(Componente_t *comp)
{
    if (s_bloqueosRedisposicion == 0)
        return CIERTO;
    comp_olvidaTamanosHaciaArriba(comp);
    s_redisposicionPendiente = CIERTO;
    return FALSO;
}

// Blocks nest, and only the outermost one resets the pending flag; an unmatched release is
// ignored. Releasing lays nothing out: the caller then asks
// comp_hay_que_redisponer_tras_desbloquear. After two blocks, a request and two releases, that
// answers CIERTO once and FALSO from then on.
void comp_bloquea_redisponer(UBBOOL bloquear)
{
    if (bloquear != FALSO) {
        if (s_bloqueosRedisposicion == 0)
            s_redisposicionPendiente = FALSO;
        if (s_bloqueosRedisposicion < UB_ULONG_MAX)
            s_bloqueosRedisposicion++;
    } else if (s_bloqueosRedisposicion > 0)
        s_bloqueosRedisposicion--;
}

UBBOOL comp_hay_que_redisponer_tras_desbloquear(void)
{
    // While an outer block remains the answer is FALSO and the pending request is kept for whoever
    // releases last.
    if (s_bloqueosRedisposicion > 0)
        return FALSO;
    UBBOOL pendiente = s_redisposicionPendiente;
    s_redisposicionPendiente = FALSO;
    return pendiente;
}

ubulong comp_marca_hay_que_disponerHijos_otra_vez(void)
{
    if (s_disponerHijosOtraVez < UB_ULONG_MAX)
        s_disponerHijosOtraVez++;
    return s_disponerHijosOtraVez;
}

// Reading consumes the requests: however many were made, one CIERTO answers them all.
UBBOOL comp_hay_que_disponerHijos_otra_vez(void)
{
    if (s_disponerHijosOtraVez == 0)
        return FALSO;
    s_disponerHijosOtraVez = 0;
    return CIERTO;
}

// Runs at most two passes, so layout managers that keep asking for another cannot loop here; a
// request made during the second pass is dropped at the end.
void comp_disponerHijos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    s_disponerHijosOtraVez = 0;
    comp_disponHijosInterno(comp, FALSO);
    if (comp_hay_que_disponerHijos_otra_vez() == CIERTO && vestrol_esta_vivo(comp) == CIERTO) {
        // A dialog that is not resizable is fitted exactly to its new minimum; anything else keeps
        // its size and just has its children laid out again.
        if (comp->tipo == IT_DIALOGO && dialogo_esRedimensionable(dialogo_getDialogo(comp)) == FALSO)
            comp_redisponeEnPadre(NULL, comp, CIERTO);
        else
            comp_disponHijosInterno(comp, FALSO);
    }
    s_disponerHijosOtraVez = 0;
}

void comp_redisponeComponente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // Creation is tested first, so an uncreated component neither forgets sizes nor leaves a
    // pending request during a block. A created one must have a parent, since
    // comp_redisponeEnPadre asserts it.
    if (comp->creado == CIERTO && comp_sePuedeRedisponer(comp) == CIERTO)
        comp_redisponeEnPadre(comp, comp->padre, FALSO);
}

void comp_redisponeDialogoComponente(Componente_t *comp, UBBOOL ajustar)
{
    vst_assert_no_null(comp);
    // NULL makes the dialog component itself the starting container, so the sizes cached below it
    // are not forgotten here.
    if (comp_sePuedeRedisponer(comp) == CIERTO)
        comp_redisponeEnPadre(NULL, comp_getComponenteDialogoPadre(comp), ajustar);
}

void comp_redisponeDialogoCompTamanyoPreferido(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp_sePuedeRedisponer(comp) == CIERTO)
        comp_redisponeTamanyoPreferido(NULL, comp_getComponenteDialogoPadre(comp));
}

void comp_valida(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The two axes of a size are forgotten together, so finding just one of them at INT_MAX means
    // the cache was written by halves.
    if (comp->anchoPreferido == INT_MAX)
        vst_assert(comp->altoPreferido == INT_MAX);
    else
        vst_assert(comp->altoPreferido != INT_MAX);
    if (comp->anchoMinimo == INT_MAX)
        vst_assert(comp->altoMinimo == INT_MAX);
    else
        vst_assert(comp->altoMinimo != INT_MAX);
    // Nothing happens while both sizes are known. Otherwise the ancestors are laid out, starting
    // with the parent, or the request stays pending if re-layout is blocked.
    if ((comp->anchoPreferido == INT_MAX || comp->anchoMinimo == INT_MAX) && comp_sePuedeRedisponer(comp) == CIERTO)
        comp_redisponeHaciaArriba(comp);
}
