/* Percentage layout.
 *
 * Invariants of the kind data:
 * - there is one stored value per place of the container (numElementos
 *   follows the number of children): a share from 0 to 1 or one of the
 *   markers free (-1), minimum (-2) and bar (-10);
 * - the shares are capped whenever a value is stored: walking in order, a
 *   share that would take the running sum above 1 is cut to what is left. So
 *   a layout pass never changes the stored values (except with the
 *   calculated-fractions flag, which writes back what the pass used) and
 *   every pass with the same input gives the same geometry;
 * - a pass hands out the shared length exactly: the last resizable element
 *   takes what the truncation of the others left.
 * A splitter drag moves share between the two nearest resizable, shown
 * neighbours of the bar, computed from the shared length and clamped to what
 * the two hold together; the resulting values are saved under the
 * container's unique id. */
#define VST_LUGAR "dispporc (VESTROL.DLL)"
#include "layout/dispporc.h"
#include <vestrol/dispmgr.h>
#include <vestrol/evtraton.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstsatura.h"
#include "core/vstassert.h"
#include "layout/pnlmovil.h"

#include <companions/arr.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubnum.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

/* A marker value is recognised within this distance. */
#define i_TOLERANCIA_VALOR 0.0001
/* Calculated shares are used as they are when they add up to 1 within this. */
#define i_TOLERANCIA_CALCULADOS 0.001

// The data of one row or column of children. An example of porcentajes is 0.3, -10, 0.7: two
// panels with a bar between them. An orientacion of 1 stacks the children downwards, otherwise
// they run from left to right.
struct i_porc_t {
    ubulong numElementos;
    unsigned short orientacion;
    ArrDouble *porcentajes;
    UBBOOL calculados;
    /* The first `limitados` shares are as the last capping pass found them
     * (it changed none of them) and summed to sumaLimitados there: the next
     * pass would read the same values and make the same sum, so it starts
     * behind them. A change among them clears the count (i_toca). */
    ubulong limitados;
    // Meaningful while limitados is above 0; i_limita starts from 0 otherwise.
    double sumaLimitados;
};

// Values are doubles that may have been computed or read back from storage, so markers are matched
// by distance: -1.00005 still counts as -1. NaN matches no marker.
static UBBOOL i_es(double valor, double marca)
{
    return fabs(valor - marca) < i_TOLERANCIA_VALOR ? CIERTO : FALSO;
}

/* An element at its minimum length: -2 or a bar. */
static UBBOOL i_es_fijo(double valor)
{
    return (i_es(valor, DISPPORC_MINIMO) == CIERTO || i_es(valor, DISPPORC_BARRA) == CIERTO) ? CIERTO : FALSO;
}

// The values that carry no share of their own and so add nothing to the running sum in i_limita.
static UBBOOL i_es_especial(double valor)
{
    return (i_es_fijo(valor) == CIERTO || i_es(valor, DISPPORC_LIBRE) == CIERTO) ? CIERTO : FALSO;
}

// NaN and the infinities are refused first, before the bounds are compared.
static UBBOOL i_en_rango(double porcentaje)
{
    return (std::isfinite(porcentaje) && ES_MAYOR_O_IGUAL_PREC(porcentaje, 0.)
            && ES_MENOR_O_IGUAL_PREC(porcentaje, 1.)) ? CIERTO : FALSO;
}

static i_porc_t *i_datos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    vst_assert_no_null(comp->dispMgr->datos);
    vst_assert(comp->dispMgr->tipo == DISP_PORC);
    return (i_porc_t *)comp->dispMgr->datos;
}

// Checks the index against the container's own count, because callers loop over the stored count.
// Null stands for an index past the end as well as for an empty place.
static Componente_t *i_hijo(const Componente_t *comp, ubulong indice)
{
    if (indice >= comp_getNumHijos(comp))
        return NULL;
    return comp_getHijo(comp, indice);
}

/* Walking in order, a share that would take the sum above 1 takes what is left. */
/* A share at place i (or the places from i) changed, was inserted or removed:
 * a change behind the shares passed costs nothing (an appended share); any
 * other sends the next pass back to the start. */
static void i_toca(i_porc_t *datos, ubulong i)
{
    // With limitados at 3, a change at place 3 keeps the count, while one at place 1 clears it. It
    // drops to 0 and not to 1 because the sum is known only for the whole run.
    if (datos->limitados > i)
        datos->limitados = 0;
}

/* Caps the shares in order so that they add up to at most 1. */
static void i_limita(i_porc_t *datos)
{
    // Example: 0.5, -10, 0.7, 0.2 becomes 0.5, -10, 0.5, 0. The bar is passed over, 0.7 is cut to
    // the 0.5 that is left, and nothing remains for the last. limitados ends at 2 with a sum of
    // 0.5.
    ArrDouble *porcentajes = datos->porcentajes;
    ubulong num = arr_NumElemsDouble(porcentajes);
    // Holds because whoever removes a value calls i_toca first: either the count is cleared or the
    // removed place lies behind it.
    vst_assert(datos->limitados <= num);
    double suma = datos->limitados > 0 ? datos->sumaLimitados : 0.;
    bool intactos = true;
    for (ubulong i = datos->limitados; i < num; i++) {
        double v = arr_GetDouble(porcentajes, i);
        if (i_es_especial(v) == FALSO) {
            if (ES_MAYOR_PREC(suma + v, 1.)) {
                // The sum may already exceed 1 by less than the comparison's tolerance, so the
                // rest is kept from going negative.
                arr_SetDouble(porcentajes, i, std::max(0., 1. - suma));
                suma = 1.;
                intactos = false;
            } else {
                suma += v;
            }
        }
        // Counting stops at the first cut, since from there on the stored value is no longer the
        // one that was read. The next pass starts at that place and confirms it.
        if (intactos) {
            datos->limitados = i + 1;
            datos->sumaLimitados = suma;
        }
    }
}

static UBBOOL i_es_vertical(const i_porc_t *datos)
{
    return datos->orientacion == 1 ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Sizes
 * ------------------------------------------------------------------------- */

static void i_dim(Componente_t *comp, UBBOOL minimo, ubulong *ancho, ubulong *alto)
{
    // Lengths along the row or column add up and the other direction takes the largest: children
    // of 40 by 10 and 60 by 25 give 100 by 25 horizontally and 60 by 35 vertically. The sum is
    // made in 64 bits and saturated at the end.
    const i_porc_t *datos = i_datos(comp);
    UBBOOL vertical = i_es_vertical(datos);
    int64_t largo = 0, ancho_max = 0;
    ubulong num = comp_getNumHijos(comp);
    for (ubulong i = 0; i < num; i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        int64_t a, t;
        if (minimo == CIERTO) {
            a = pnlmovil_longitudMinima(hijo, vertical);
            t = pnlmovil_longitudMinima(hijo, vertical == CIERTO ? FALSO : CIERTO);
        } else {
            ubulong w, h;
            comp_getDimPreferida(hijo, &w, &h);
            a = vertical == CIERTO ? h : w;
            t = vertical == CIERTO ? w : h;
        }
        largo += a;
        ancho_max = std::max(ancho_max, t);
    }
    if (vertical == CIERTO) {
        *ancho = vst_satura_ulong(ancho_max);
        *alto = vst_satura_ulong(largo);
    } else {
        *ancho = vst_satura_ulong(largo);
        *alto = vst_satura_ulong(ancho_max);
    }
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dim(comp, FALSO, ancho, alto);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dim(comp, CIERTO, ancho, alto);
}

/* ---------------------------------------------------------------------------
 * Layout pass
 * ------------------------------------------------------------------------- */

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    // The pass caps the shares, finds the minimum lengths, sets aside the length of the fixed
    // elements, turns the shares into fractions of the rest and places the children in order. It
    // works on a copy of the values, porc.
    i_porc_t *datos = i_datos(comp);
    UBBOOL vertical = i_es_vertical(datos);
    ubulong l, r, t, b;
    comp_getDimBordes(comp, &l, &r, &t, &b);
    // A container smaller than its borders has no room, rather than a negative one.
    int64_t W = comp->ancho > (int64_t)l + r ? (int64_t)comp->ancho - l - r : 0;
    int64_t H = comp->alto > (int64_t)t + b ? (int64_t)comp->alto - t - b : 0;
    ubulong numElementos = comp_getNumHijos(comp);
    if (numElementos == 0 || W == 0 || H == 0)
        return;
    // Values and children are paired by index from here on.
    vst_assert(numElementos == datos->numElementos);

    // Comes before the values are read, so that the shares summed below do not exceed 1 and the
    // remainder for the free elements is right.
    i_limita(datos);
    std::vector<double> porc(numElementos);
    double suma = 0.;
    ubulong numLibres = 0, ultimoRedimensionable = UB_ULONG_MAX;
    for (ubulong i = 0; i < numElementos; i++) {
        double v = arr_GetDouble(datos->porcentajes, i);
        porc[i] = v;
        if (i_es(v, DISPPORC_LIBRE) == CIERTO)
            numLibres++;
        else if (i_es_fijo(v) == FALSO) {
            vst_assert_texto(i_en_rango(v) == CIERTO, "ES_MAYOR_IGUAL(porc, 0.) && ES_MENOR_IGUAL(porc, 1.)");
            suma += v;
        }
        // Free elements count as resizable too, so a free element in the last position is the one
        // that absorbs the rounding.
        if (i_es_fijo(v) == FALSO)
            ultimoRedimensionable = i;
    }
    // What the stated shares leave for the free elements: with 0.3 and 0.5 stored and two free
    // elements, each of those gets 0.1.
    double libre = std::max(0., 1. - suma);

    std::vector<int64_t> minimos(numElementos);
    int64_t minimoTraves = 0, sumaMinimos = 0, fijos = 0;
    for (ubulong i = 0; i < numElementos; i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        minimos[i] = pnlmovil_longitudMinima(hijo, vertical);
        minimoTraves = std::max<int64_t>(minimoTraves,
                                         pnlmovil_longitudMinima(hijo, vertical == CIERTO ? FALSO : CIERTO));
        sumaMinimos += minimos[i];
        if (i_es_fijo(porc[i]) == CIERTO)
            fijos += minimos[i];
    }
    // References on purpose: raising largo and traves below changes W and H themselves, which the
    // placing loop uses as the children's size across.
    int64_t &largo = vertical == CIERTO ? H : W;
    int64_t &traves = vertical == CIERTO ? W : H;
    // When the minimums need more than the container has, the pass works with their sum: minimums
    // of 50, 5 and 50 in a width of 80 are laid out over 105 and run past the inner edge.
    largo = std::max(largo, sumaMinimos);
    traves = std::max(traves, minimoTraves);
    // Fractions apply to what the fixed elements leave: a length of 206 with one bar of 6 shares
    // out 200.
    int64_t repartir = largo - fijos;

    UBBOOL usarCalculados = FALSO;
    // With the calculated flag and no free element, shares that already add up to 1 are taken
    // unscaled, so values written back by one pass are not rescaled by the next.
    if (datos->calculados == CIERTO && numLibres == 0) {
        double total = 0.;
        for (double v : porc) {
            if (i_es_fijo(v) == FALSO)
                total += v;
        }
        if (fabs(total - 1.) < i_TOLERANCIA_CALCULADOS)
            usarCalculados = CIERTO;
    }
    // Free elements get their part of the remainder, then all shares are scaled to add up to 1, so
    // two shares of 0.2 fill the length as 0.5 each.
    if (usarCalculados == FALSO && repartir != 0) {
        double total = 0.;
        for (double &v : porc) {
            if (i_es(v, DISPPORC_LIBRE) == CIERTO)
                v = libre / (double)numLibres;
            if (i_es_fijo(v) == FALSO)
                total += v;
        }
        // All shares may be 0, and dividing would give NaN. Each then stays at 0 and the last
        // resizable element takes the whole length.
        if (total > 0.) {
            for (double &v : porc) {
                if (i_es_fijo(v) == FALSO)
                    v /= total;
            }
        }
    }
    // A consistency check that runs when this environment variable is defined. A sum near 0 is
    // accepted for containers whose elements are all fixed or have no share.
    if (env_esta_definido("UBIX_DOCKING_ASSERT") == CIERTO) {
        double suma_total = 0.;
        for (double v : porc) {
            if (i_es_fijo(v) == FALSO)
                suma_total += v;
        }
        vst_assert(fabs(suma_total - 1.) < .01 || fabs(suma_total - 0.) < .01);
    }

    int64_t x = l, y = t, restante = repartir;
    for (ubulong i = 0; i < numElementos; i++) {
        int64_t longitud;
        // Truncation loses pixels that the last resizable element gets back: 101 pixels at 0.5 and
        // 0.5 become 50 and 51. The cap at restante keeps rounding from handing out more than
        // there is.
        if (i_es_fijo(porc[i]) == CIERTO)
            longitud = minimos[i];
        else if (i == ultimoRedimensionable || i == numElementos - 1)
            longitud = restante;
        else
            longitud = std::min<int64_t>(restante, (int64_t)FLOOR(porc[i] * (double)repartir));
        // Fixed lengths were already taken out of repartir, so subtracting them here would count
        // them twice.
        if (i_es_fijo(porc[i]) == FALSO)
            restante -= longitud;
        Componente_t *hijo = comp_getHijo(comp, i);
        if (vertical == CIERTO) {
            if (hijo != NULL)
                comp_setLimites(hijo, vst_satura_long(x), vst_satura_long(y), vst_satura_ulong(W), vst_satura_ulong(longitud), flag);
            // Advances for an empty place too, which therefore keeps its gap.
            y += longitud;
        } else {
            if (hijo != NULL)
                comp_setLimites(hijo, vst_satura_long(x), vst_satura_long(y), vst_satura_ulong(longitud), vst_satura_ulong(H), flag);
            x += longitud;
        }
    }

    // Writes back the fractions that were used; bars and minimum elements keep their markers. Once
    // a pass has shared out length, a free place holds its share and is no longer free. Every
    // share may change, so the capping count is cleared from place 0.
    if (datos->calculados == CIERTO) {
        i_toca(datos, 0);
        for (ubulong i = 0; i < numElementos; i++) {
            if (i_es_fijo(arr_GetDouble(datos->porcentajes, i)) == FALSO)
                arr_SetDouble(datos->porcentajes, i, porc[i]);
        }
    }
}

/* ---------------------------------------------------------------------------
 * Splitter drag
 * ------------------------------------------------------------------------- */

static UBBOOL i_es_vecino(const Componente_t *comp, const i_porc_t *datos, ubulong i)
{
    // Hidden children are passed over as well as fixed ones, so a drag trades length between two
    // elements that the user can see.
    if (i_es_fijo(arr_GetDouble(datos->porcentajes, i)) == CIERTO)
        return FALSO;
    const Componente_t *hijo = i_hijo(comp, i);
    return (hijo != NULL && comp_esVisible(hijo) == CIERTO) ? CIERTO : FALSO;
}

/* The container and the two neighbours of a bar of this layout; FALSO when
 * the bar has not both. */
static UBBOOL i_vecinos(const pnlmovil_arrastre_t *arrastre, Componente_t **padre, ubulong *primero,
                        ubulong *segundo)
{
    // The parent is looked up at each event, not remembered from when the bar was created, because
    // the bar may have been moved to another container since.
    Componente_t *comp = comp_getPadre(arrastre->barra);
    if (comp == NULL || comp->dispMgr == NULL || comp->dispMgr->tipo != DISP_PORC)
        return FALSO;
    const i_porc_t *datos = i_datos(comp);
    ubulong indice = comp_getIndiceHijo(comp, arrastre->barra);
    if (indice == UB_ULONG_MAX || indice >= datos->numElementos)
        return FALSO;
    ubulong p = UB_ULONG_MAX, s = UB_ULONG_MAX;
    // Both searches step over other bars and minimum elements. For 0.4, -10, -2, -10, 0.6 and the
    // bar at place 3, the neighbours are places 0 and 4. The decrement inside the condition lets
    // the unsigned index reach 0 without wrapping.
    for (ubulong i = indice; i-- > 0;) {
        if (i_es_vecino(comp, datos, i) == CIERTO) {
            p = i;
            break;
        }
    }
    for (ubulong i = indice + 1; i < datos->numElementos; i++) {
        if (i_es_vecino(comp, datos, i) == CIERTO) {
            s = i;
            break;
        }
    }
    // The output arguments are written on success alone, so callers must not read them after
    // FALSO.
    if (p == UB_ULONG_MAX || s == UB_ULONG_MAX)
        return FALSO;
    *padre = comp;
    *primero = p;
    *segundo = s;
    return CIERTO;
}

static int64_t i_inicio(const Componente_t *hijo, UBBOOL vertical)
{
    return vertical == CIERTO ? hijo->y : hijo->x;
}

// An empty place counts as length 0, which lets i_recalcula sum over all places without testing
// each one.
static int64_t i_longitud(const Componente_t *hijo, UBBOOL vertical)
{
    if (hijo == NULL)
        return 0;
    return vertical == CIERTO ? hijo->alto : hijo->ancho;
}

static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    // Starts a drag on button 1, for events of the bar itself. The limits set here confine it so
    // that neither neighbour goes below its minimum length.
    const pnlmovil_arrastre_t *arrastre = (const pnlmovil_arrastre_t *)dato;
    vst_assert_no_null(arrastre);
    if (evtraton_getBoton(evt) != 1 || evtraton_getComponente(evt) != arrastre->barra)
        return;
    Componente_t *padre;
    ubulong primero, segundo;
    if (i_vecinos(arrastre, &padre, &primero, &segundo) == FALSO)
        return;
    UBBOOL vertical = i_es_vertical(i_datos(padre));
    Componente_t *uno = comp_getHijo(padre, primero), *otro = comp_getHijo(padre, segundo);
    // The limits are for the middle of the bar, hence the half length. With the first neighbour at
    // 0 and a minimum of 20, the second ending at 200 with a minimum of 30, and a bar of 6, they
    // are 23 and 167.
    int64_t mitad = i_longitud(arrastre->barra, vertical) / 2;
    int64_t inferior = i_inicio(uno, vertical) + (int64_t)pnlmovil_longitudMinima(uno, vertical) + mitad;
    int64_t superior = i_inicio(otro, vertical) + i_longitud(otro, vertical)
                       - (int64_t)pnlmovil_longitudMinima(otro, vertical) - mitad;
    // Without room for both minimums the limits would cross; they collapse to a single position
    // instead.
    if (superior < inferior)
        superior = inferior;
    arrastre->pnlmovil->limiteInferior = vst_satura_long(inferior);
    arrastre->pnlmovil->limiteSuperior = vst_satura_long(superior);
    pnlmovil_iniciaArrastre(arrastre->pnlmovil, arrastre->barra, vertical);
}

/* Every shared element's value from the lengths of the last pass; answers
 * the total length of the shared elements. */
static int64_t i_recalcula(Componente_t *padre, i_porc_t *datos, UBBOOL vertical)
{
    // Lengths of 150 and 50 give the values 0.75 and 0.25. Free markers are replaced by real
    // shares here, which the arithmetic of the drag relies on.
    int64_t total = 0;
    for (ubulong i = 0; i < datos->numElementos; i++) {
        if (i_es_fijo(arr_GetDouble(datos->porcentajes, i)) == FALSO)
            total += i_longitud(i_hijo(padre, i), vertical);
    }
    // No length to divide by: the stored values stay as they are and the caller sees 0.
    if (total == 0)
        return 0;
    i_toca(datos, 0);
    for (ubulong i = 0; i < datos->numElementos; i++) {
        if (i_es_fijo(arr_GetDouble(datos->porcentajes, i)) == FALSO)
            arr_SetDouble(datos->porcentajes, i, (double)i_longitud(i_hijo(padre, i), vertical) / (double)total);
    }
    // Rounding in the divisions could take the sum just above 1.
    i_limita(datos);
    return total;
}

static void i_soltado(EventoRaton_t *evt, void *dato)
{
    // Ends the drag: shares are refreshed from the lengths on screen, the movement is turned into
    // a share passed between the two neighbours, and the container is laid out again and its
    // values saved.
    const pnlmovil_arrastre_t *arrastre = (const pnlmovil_arrastre_t *)dato;
    vst_assert_no_null(arrastre);
    pnlmovil_t *pnlmovil = arrastre->pnlmovil;
    Componente_t *barra = arrastre->barra;
    if (pnlmovil->arrastrando == FALSO || evtraton_getComponente(evt) != barra)
        return;
    Componente_t *padre;
    ubulong primero, segundo;
    // The neighbours are searched again because one may have been hidden or removed during the
    // drag. The drag is still ended, but nothing is moved or saved.
    if (i_vecinos(arrastre, &padre, &primero, &segundo) == FALSO) {
        pnlmovil_terminaArrastre(pnlmovil, barra);
        return;
    }
    i_porc_t *datos = i_datos(padre);
    UBBOOL vertical = i_es_vertical(datos);
    // Must precede the reading of f1 and f2 below: the stored values may be free markers or shares
    // that were scaled by the pass, and neither matches the pixel lengths.
    int64_t total = i_recalcula(padre, datos, vertical);
    ublong x, y;
    // The position is worked out while the drag is still in progress, then the drag is ended.
    pnlmovil_calculaPosicion(evt, pnlmovil, barra, &x, &y);
    pnlmovil_terminaArrastre(pnlmovil, barra);
    if (total > 0) {
        const Componente_t *uno = comp_getHijo(padre, primero);
        // Where the first neighbour should now end: the bar's middle less half its length. With a
        // total of 200, both shares at 0.5, the first ending at 100, a bar of 6 and a position of
        // 133, fin is 130 and the share grows by 30 / 200 to 0.65, leaving 0.35 for the other.
        int64_t fin = (int64_t)(vertical == CIERTO ? y : x) - i_longitud(barra, vertical) / 2;
        int64_t finActual = i_inicio(uno, vertical) + i_longitud(uno, vertical);
        double f1 = arr_GetDouble(datos->porcentajes, primero);
        double f2 = arr_GetDouble(datos->porcentajes, segundo);
        double nuevo = f1 + (double)(fin - finActual) / (double)total;
        // The first neighbour can take at most what the two hold together, so the other elements
        // keep their shares.
        nuevo = std::min(std::max(nuevo, 0.), std::min(1., f1 + f2));
        double cambio = nuevo - f1;
        i_toca(datos, std::min(primero, segundo));
        arr_SetDouble(datos->porcentajes, primero, nuevo);
        arr_SetDouble(datos->porcentajes, segundo, std::min(1., std::max(0., f2 - cambio)));
        i_limita(datos);
    }
    padre->dispMgr->disponHijos(padre, FALSO);
    // The pass itself can leave a request for another one, which is served before the values are
    // saved.
    if (comp_hay_que_disponerHijos_otra_vez() == CIERTO)
        padre->dispMgr->disponHijos(padre, FALSO);
    // Saved after the layout, so that fractions written back by the pass are the ones stored.
    toolkit_cfgdispporc_guarda(comp_idUnico(padre), datos->porcentajes);
}

/* ---------------------------------------------------------------------------
 * Operations
 * ------------------------------------------------------------------------- */

static void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    // Expects the child to be in the container already, since its index and the new number of
    // places are read from there. The place starts out free, and the functions that add with a
    // value replace it afterwards through i_set.
    vst_assert(cb == NULL || *cb == NULL);
    Componente_t *padre = comp_getPadre(hijo);
    i_porc_t *datos = i_datos(padre);
    ubulong indice = comp_getIndiceHijo(padre, hijo);
    ubulong lugares = comp_getNumHijos(padre);
    vst_assert(indice < lugares);
    // Filling empty places can start before the child's index, at the present end of the array, so
    // the smaller of the two marks the first change.
    i_toca(datos, std::min(indice, (ubulong)arr_NumElemsDouble(datos->porcentajes)));
    if (datos->numElementos + 1 == lugares) {
        /* Appended or inserted: the places behind it moved on. */
        arr_InsertaDouble(datos->porcentajes, indice, DISPPORC_LIBRE);
    } else {
        /* Put into an empty place, or beyond the end over empty places. */
        while (arr_NumElemsDouble(datos->porcentajes) < lugares)
            arr_AppendDouble(datos->porcentajes, DISPPORC_LIBRE);
        // Example: with 3 values and a child put at place 5 there are 6 places, so three free
        // values are appended and place 5 is set to free. A child put into an existing empty place
        // resets the value left there.
        arr_SetDouble(datos->porcentajes, indice, DISPPORC_LIBRE);
    }
    datos->numElementos = lugares;
}

static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    Componente_t *padre = comp_getPadre(hijo);
    i_porc_t *datos = i_datos(padre);
    vst_assert(datos->numElementos > 0);
    // A place beyond the stored values has nothing to remove. i_toca runs before the deletion,
    // while the index still names the old place.
    if (indice < datos->numElementos) {
        i_toca(datos, indice);
        arr_BorrarDouble(datos->porcentajes, indice);
        datos->numElementos--;
    }
}

// The array is reached through the struct, so it is destroyed first, and the manager record goes
// last.
static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_PORC);
    i_porc_t **datos = (i_porc_t **)&(*dispMgr)->datos;
    vst_assert_no_null(*datos);
    arr_DestruyeDouble(&(*datos)->porcentajes);
    UBIXSPY_FREE(datos, i_porc_t);
    dispmgr_destruye(dispMgr);
}

// Starts with no places; i_anadeHijo adds the values as children arrive.
static DispMgr_t *i_crea(unsigned short orientacion)
{
    i_porc_t *datos = UBIXSPY_MALLOC(i_porc_t);
    datos->numElementos = 0;
    datos->orientacion = orientacion;
    datos->porcentajes = arr_CreaDouble(0);
    datos->calculados = FALSO;
    datos->limitados = 0;
    datos->sumaLimitados = 0.;
    return dispmgr_crea(i_anadeHijo, i_quitaHijo, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL,
                        i_destruye, datos, DISP_PORC);
}

/* Stores a value, caps the shares and, when it changed and asked for, lays
 * the container out again. */
static void i_set(Componente_t *comp, ubulong numElemento, double valor, UBBOOL redisponer)
{
    i_porc_t *datos = i_datos(comp);
    vst_assert(numElemento < datos->numElementos);
    // An unchanged value ends here, without capping and without a new layout even when one was
    // asked for.
    if (SON_IGUALES_PREC(arr_GetDouble(datos->porcentajes, numElemento), valor))
        return;
    i_toca(datos, numElemento);
    arr_SetDouble(datos->porcentajes, numElemento, valor);
    // The stored result can be lower than requested, and later shares can shrink: with 0.6 at
    // place 0, setting place 1 to 0.7 stores 0.4, while raising place 0 to 0.8 then cuts place 1
    // to 0.2.
    i_limita(datos);
    if (redisponer == CIERTO) {
        /* A container without a parent is laid out again by itself. */
        if (comp->padre != NULL)
            comp_redisponeComponente(comp);
        else if (comp->creado == CIERTO && comp_sePuedeRedisponer(comp) == CIERTO)
            comp_redisponeEnPadre(NULL, comp, FALSO);
    }
}

static void i_compruebaRango(double porcentaje)
{
    // Stops a marker or a bad number from entering through the functions that take a share.
    vst_assert_texto(i_en_rango(porcentaje) == CIERTO,
                   "ES_MAYOR_IGUAL(porcentaje, 0.) && ES_MENOR_IGUAL(porcentaje, 1.)");
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

DispMgr_t *dispporc_creaCajaHorizontal(void)
{
    return i_crea(0);
}

DispMgr_t *dispporc_creaCajaVertical(void)
{
    return i_crea(1);
}

void dispporc_anadeEnProp(Componente_t *comp, Componente_t *hijo, double porcentaje)
{
    // Called for its assertions: a container of another kind is refused before the child is added
    // to it.
    i_datos(comp);
    i_compruebaRango(porcentaje);
    // Adding runs i_anadeHijo, which creates the place that i_set then fills. The order cannot be
    // swapped, as i_set asserts that the place exists.
    comp_anadeHijo(comp, hijo);
    i_set(comp, comp_getIndiceHijo(comp, hijo), porcentaje, FALSO);
}

void dispporc_anadeEnPropPreferida(Componente_t *comp, Componente_t *hijo)
{
    i_datos(comp);
    comp_anadeHijo(comp, hijo);
    // The marker keeps the child at its minimum length, outside the sharing.
    i_set(comp, comp_getIndiceHijo(comp, hijo), DISPPORC_MINIMO, FALSO);
}

void dispporc_anadePanelMovil(Componente_t *comp, Componente_t *barra, UBBOOL barraPropia, ubulong estilo,
                              ubulong color, ubulong posicion)
{
    i_porc_t *datos = i_datos(comp);
    // A bar needs an element in place before it can be added.
    vst_assert(datos->numElementos > 0);
    vst_assert_no_null(barra);
    if (estilo > PNLMOVIL_ESTILO_LISO)
        vst_default_error();
    pnlmovil_t *pnlmovil = pnlmovil_crea(i_es_vertical(datos), UB_ULONG_MAX, barra, barraPropia, estilo, color);
    // A bar of the fixed style gets no drag receivers, so it merely separates its neighbours.
    if (estilo != PNLMOVIL_ESTILO_FIJO)
        pnlmovil_anadeReceptoresArrastre(barra, pnlmovil, i_pulsado, i_soltado);
    // UB_ULONG_MAX asks for the end; another value inserts the bar there and moves the later
    // places on. The index is therefore asked for again below.
    if (posicion == UB_ULONG_MAX)
        comp_anadeHijo(comp, barra);
    else
        comp_insertaHijo(comp, barra, posicion);
    i_set(comp, comp_getIndiceHijo(comp, barra), DISPPORC_BARRA, FALSO);
}

void dispporc_setPorcentajeComprobado(Componente_t *comp, ubulong numElemento, double porcentaje, UBBOOL redisponer)
{
    i_datos(comp);
    // Checked before storing, so a refused value leaves the layout untouched.
    i_compruebaRango(porcentaje);
    i_set(comp, numElemento, porcentaje, redisponer);
}

void dispporc_cambiarValorDisposicion_a_Minimo(Componente_t *comp, ubulong numElemento, UBBOOL redisponer)
{
    // Goes straight to i_set, since the marker would fail the range check that shares must pass.
    i_set(comp, numElemento, DISPPORC_MINIMO, redisponer);
}

double dispporc_getPorcentaje(const Componente_t *comp, ubulong numElemento)
{
    // Answers the stored value, which can be a marker (-1, -2 or -10) and need not equal the
    // fraction that the last pass used.
    const i_porc_t *datos = i_datos(comp);
    vst_assert(numElemento < datos->numElementos);
    return arr_GetDouble(datos->porcentajes, numElemento);
}

UBBOOL dispporc_set_asigna_porcentajes_calculados_en_disposicion_panel(Componente_t *comp)
{
    // Takes effect at the next pass, which then writes its fractions back over the stored shares.
    i_datos(comp)->calculados = CIERTO;
    return CIERTO;
}

void dispporc_setGrabable(Componente_t *padre)
{
    // Restores shares saved under the container's unique id, normally by a splitter drag. The
    // children must be in place beforehand, because the saved values are matched to them by
    // position.
    vst_assert_no_null(padre);
    const i_porc_t *datos = i_datos(padre);
    ArrDouble *guardados = NULL;
    if (toolkit_cfgdispporc_lee(comp_idUnico(padre), &guardados) == FALSO)
        return;
    ubulong num = arr_NumElemsDouble(guardados);
    // Saved values are taken all or not at all: the counts must agree, and below each place must
    // hold a visible child and a finite number.
    UBBOOL valido = (num == datos->numElementos && num == comp_getNumHijos(padre)) ? CIERTO : FALSO;
    ubulong ultimo = UB_ULONG_MAX;
    for (ubulong i = 0; i < num && valido == CIERTO; i++) {
        const Componente_t *hijo = comp_getHijo(padre, i);
        double v = arr_GetDouble(guardados, i);
        if (hijo == NULL || hijo->visible == FALSO || std::isfinite(v) == 0)
            valido = FALSO;
        else if (i_es_fijo(v) == FALSO)
            ultimo = i;
    }
    if (valido == CIERTO) {
        double restante = 1.;
        for (ubulong i = 0; i < num; i++) {
            double v = arr_GetDouble(guardados, i);
            // Fixed elements keep the value they have now; the saved marker is not applied.
            if (i_es_fijo(v) == CIERTO)
                continue;
            if (v < 0.)
                v = 0.01;
            // The last share takes whatever is left, so the total is 1 whatever was saved: 0.3,
            // -10, 0.5 is restored as 0.3 and 0.7. Earlier shares are cut to the remainder, and a
            // negative one counts as 0.01.
            if (i == ultimo)
                v = restante;
            else if (v > restante)
                v = restante;
            v = std::min(1., std::max(0., v));
            // A new layout is requested with the last share alone, when all the others are already
            // in place.
            dispporc_setPorcentajeComprobado(padre, i, v, i == ultimo ? CIERTO : FALSO);
            restante = std::max(0., restante - v);
        }
    }
    arr_DestruyeDouble(&guardados);
}
