/* Border layout.
 *
 * The layout owns the container's child indices 0 to 8 (five cells and four
 * splitter bars); indices from 9 on hold menus, which take no part in sizing
 * or placing. Any cell may be empty. A pass places the positions in the order
 * top, bottom, right, left, centre, each taking its strip off a free
 * rectangle; once the rectangle is used up the remaining children are placed
 * with an empty rectangle, so no child keeps a stale one. Geometry is worked
 * out in 64-bit signed arithmetic and every shrinking stops at 0.
 *
 * A splitter drag overwrites the neighbours' cached preferred sizes; the move
 * lasts until the core forgets and recomputes them. Drag limits are clamped
 * so that the upper one is never below the lower one. */
#define VST_LUGAR "dispbord (VESTROL.DLL)"
#include "layout/dispbord.h"
#include <vestrol/dispmgr.h>
#include <vestrol/evtraton.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstsatura.h"
#include "core/vstassert.h"
#include "layout/pnlmovil.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>

/* Cells of the layout: five positions and four bars. */
#define i_NUM_COMPONENTES 9
/* First index of a menu. */
#define i_POS_IT_MENU 9

/* Child indices. */
enum {
    // These values are the positions of the children in the container's own array, so renumbering
    // them changes which child plays which part. The cells must stay below i_NUM_COMPONENTES, the
    // bound that i_hijo asserts, and the four bars must stay contiguous, because i_padre_de_barra
    // accepts an index by the range i_BARRA_ARRIBA to i_BARRA_ABAJO.
    i_ARRIBA = 0,
    i_IZQUIERDA = 1,
    i_CENTRO = 2,
    i_DERECHA = 3,
    i_ABAJO = 4,
    i_BARRA_ARRIBA = 5,
    i_BARRA_IZQUIERDA = 6,
    i_BARRA_DERECHA = 7,
    i_BARRA_ABAJO = 8
};

// Private data of one layout, created with it and freed in i_destruye. The margin is the gap
// between neighbouring cells; it is not applied along the container's outer edge.
struct i_margen_t {
    unsigned short margen;
};

// One width and height per child index. An empty cell holds 0 by 0, so the sums need no test for
// missing children.
struct i_celdas_t {
    int64_t w[i_NUM_COMPONENTES];
    int64_t h[i_NUM_COMPONENTES];
};

// Translates the public BORDE_* position into a child index. An unknown position is reported; the
// 0 returned after that is the index of the top cell.
static ubulong i_indice_de_posicion(ubulong posicion)
{
    switch (posicion) {
    case BORDE_CENTRO:
        return i_CENTRO;
    case BORDE_ARRIBA:
        return i_ARRIBA;
    case BORDE_ABAJO:
        return i_ABAJO;
    case BORDE_DERECHA:
        return i_DERECHA;
    case BORDE_IZQUIERDA:
        return i_IZQUIERDA;
    default:
        vst_default_error();
        return 0;
    }
}

// The data must exist: every layout of this kind is created with a margin record, so NULL here
// means that comp does not carry this layout.
static i_margen_t *i_datos(const Componente_t *comp)
{
    i_margen_t *datos = (i_margen_t *)disp_getDatos(comp);
    vst_assert_no_null(datos);
    return datos;
}

// Guards the functions that address children by fixed index; under another kind of layout the same
// indices would mean something else.
static void i_comprueba_tipo(const Componente_t *comp_padre)
{
    vst_assert_no_null(comp_padre);
    vst_assert(comp_padre->dispMgr != NULL);
    vst_assert(comp_padre->dispMgr->tipo == DISP_BORDE);
}

/* The child at a cell index, or NULL. */
static Componente_t *i_hijo(const Componente_t *comp, ubulong pos)
{
    vst_assert(pos < i_NUM_COMPONENTES);
    // The child array may be shorter than the nine cells. A container with five children, for
    // instance, has no bars, and indices 5 to 8 answer NULL like any empty cell.
    if (pos >= comp_getNumHijos(comp))
        return NULL;
    return comp_getHijo(comp, pos);
}

/* ---------------------------------------------------------------------------
 * Sizes
 * ------------------------------------------------------------------------- */

static void i_celdas(Componente_t *comp, UBBOOL minimo, i_celdas_t *celdas)
{
    for (ubulong i = 0; i < i_NUM_COMPONENTES; i++) {
        celdas->w[i] = 0;
        celdas->h[i] = 0;
        Componente_t *hijo = i_hijo(comp, i);
        if (hijo == NULL)
            continue;
        // The preferred size is needed for the minimum as well, because the strips and bars keep
        // their preferred thickness there.
        ubulong wp, hp;
        comp_getDimPreferida(hijo, &wp, &hp);
        if (minimo == FALSO) {
            celdas->w[i] = wp;
            celdas->h[i] = hp;
            continue;
        }
        ubulong wm, hm;
        comp_getDimMinima(hijo, &wm, &hm);
        // In the minimum only the length of a strip gives way, not its thickness: i_disponHijos
        // always cuts strips with their preferred thickness. A top cell preferring 200 by 30 with
        // a minimum of 50 by 10 therefore counts as 50 by 30. The centre alone may shrink on both
        // axes.
        switch (i) {
        case i_ARRIBA:
        case i_ABAJO:
        case i_BARRA_ARRIBA:
        case i_BARRA_ABAJO:
            celdas->w[i] = wm;
            celdas->h[i] = hp;
            break;
        case i_IZQUIERDA:
        case i_DERECHA:
        case i_BARRA_IZQUIERDA:
        case i_BARRA_DERECHA:
            celdas->w[i] = wp;
            celdas->h[i] = hm;
            break;
        case i_CENTRO:
            celdas->w[i] = wm;
            celdas->h[i] = hm;
            break;
        default:
            vst_default_error();
        }
    }
}

// Adds the cells up to the size of the whole arrangement. Across, the left, centre and right cells
// and the side bars stand in a row, while the top and bottom cells span it, hence the maximum. The
// margins are added after that maximum: with margin 4, left 50, centre 100 and top 200 the width
// is max(150, 200) + 4 = 204.
static void i_dimension(const i_celdas_t *c, unsigned short m, int64_t *ancho, int64_t *alto)
{
    const int64_t *w = c->w, *h = c->h;
    int64_t a = std::max({w[i_IZQUIERDA] + w[i_CENTRO] + w[i_DERECHA] + w[i_BARRA_IZQUIERDA] + w[i_BARRA_DERECHA],
                          w[i_ARRIBA], w[i_ABAJO]});
    if (w[i_CENTRO] != 0) {
        if (w[i_IZQUIERDA] != 0)
            a += m;
        if (w[i_DERECHA] != 0)
            a += m;
    } else if (w[i_IZQUIERDA] != 0 && w[i_DERECHA] != 0) {
        // Without a centre one gap is enough. Placement pushes the two sides to opposite edges, so
        // the extra margin stays free between them.
        a += m;
    }
    // Down, the top and bottom cells are added to the tallest of the three middle columns; the
    // horizontal bars count in the centre's column only. With top 30, centre 100, bottom 20, no
    // bars and margin 4 the height is 100 + 30 + 20 + 8 = 158.
    int64_t b = std::max({h[i_DERECHA], h[i_IZQUIERDA], h[i_CENTRO] + h[i_BARRA_ARRIBA] + h[i_BARRA_ABAJO]})
                + h[i_ARRIBA] + h[i_ABAJO];
    if (h[i_CENTRO] != 0) {
        if (h[i_ARRIBA] != 0)
            b += m;
        if (h[i_ABAJO] != 0)
            b += m;
    } else if (h[i_ARRIBA] != 0 && h[i_ABAJO] != 0) {
        b += m;
    }
    *ancho = a;
    *alto = b;
}

// Common body of the preferred and minimum sizes. The result leaves out the container's borders;
// i_disponHijos adds them itself when it compares the minimum with the container's size.
static void i_dim(Componente_t *comp, UBBOOL minimo, ubulong *ancho, ubulong *alto)
{
    const i_margen_t *datos = i_datos(comp);
    i_celdas_t celdas;
    i_celdas(comp, minimo, &celdas);
    int64_t a, b;
    i_dimension(&celdas, datos->margen, &a, &b);
    *ancho = vst_satura_ulong(a);
    *alto = vst_satura_ulong(b);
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
 * Placement
 * ------------------------------------------------------------------------- */

/* Thickness of a bar: the margin of a library-made bar panel, else the
 * smaller side of its current size. */
static int64_t i_grosor_barra(const Componente_t *barra)
{
    if (panel_esPanel(barra) == CIERTO) {
        // A bar panel is recognised by equal, non-zero left and top margins together with zero
        // right and bottom ones: 6, 6, 0, 0 gives a thickness of 6. This does not depend on the
        // current size, so it still holds after a pass that placed the bar 0 by 0.
        const Panel_t *panel = panel_getPanel(barra);
        if (panel->margenIzquierdo == panel->margenSuperior && panel->margenIzquierdo != 0
            && panel->margenDerecho == 0 && panel->margenInferior == 0)
            return panel->margenIzquierdo;
    }
    // Taking the smaller side makes the orientation irrelevant: 6 by 300 and 300 by 6 both give 6.
    return std::min(barra->ancho, barra->alto);
}

// The only place where the 64-bit geometry is narrowed to the component's types. It saturates, so
// an extreme value cannot wrap round.
static void i_coloca(Componente_t *hijo, int64_t x, int64_t y, int64_t ancho, int64_t alto, UBBOOL flag)
{
    comp_setLimites(hijo, vst_satura_long(x), vst_satura_long(y), vst_satura_ulong(ancho), vst_satura_ulong(alto), flag);
}

// Accepts NULL so that callers can pass the answer of i_hijo directly, empty cells included.
static void i_coloca_vacio(Componente_t *hijo, int64_t x, int64_t y, UBBOOL flag)
{
    if (hijo != NULL)
        i_coloca(hijo, x, y, 0, 0, flag);
}

// Cuts the four strips off a free rectangle (x0, y0)-(x1, y1), takes the margins and bars off what
// is left and gives the rest to the centre. The strips' thicknesses come from the preferred sizes,
// which is why a splitter drag can take effect by overwriting those. The centre's own preferred
// size plays no part in placing it.
static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    const i_margen_t *datos = i_datos(comp);
    const int64_t m = datos->margen;
    i_celdas_t c;
    i_celdas(comp, FALSO, &c);
    ubulong l, r, t, b;
    comp_getDimBordes(comp, &l, &r, &t, &b);
    int64_t W = comp->ancho, H = comp->alto;
    // When the container does not pass re-layouts on, the pass works with at least the minimum
    // size, borders included. With a width of 80 and a minimum of 120 the children are laid out
    // over 120 and reach past the edge instead of being squeezed.
    if (comp->propagaRedisposicion == FALSO) {
        i_celdas_t cm;
        i_celdas(comp, CIERTO, &cm);
        int64_t wmin, hmin;
        i_dimension(&cm, datos->margen, &wmin, &hmin);
        wmin += (int64_t)l + r;
        hmin += (int64_t)t + b;
        if (W < wmin || H < hmin) {
            W = std::max(W, wmin);
            H = std::max(H, hmin);
        }
    }
    // The free rectangle starts inside the borders. A border wider than the container gives a far
    // edge of 0, not a negative one: width 2 with a right border of 5 gives x1 = 0, which then
    // counts as no space.
    int64_t x0 = l, y0 = t;
    int64_t x1 = W > (int64_t)r ? W - r : 0;
    int64_t y1 = H > (int64_t)b ? H - b : 0;
    UBBOOL hay_espacio = (x1 != 0 && y1 != 0) ? CIERTO : FALSO;

    // Top and bottom come first and so take the full width, corners included; the side cells get
    // only the height left between them.
    const ubulong orden[] = {i_ARRIBA, i_ABAJO, i_DERECHA, i_IZQUIERDA};
    for (ubulong pos : orden) {
        Componente_t *hijo = i_hijo(comp, pos);
        if (hijo == NULL)
            continue;
        // Tested again before each strip, because the previous one may have passed the opposite
        // edge. In a height of 20 without borders, a top cell of 30 is still placed 30 high; y0
        // becomes 30, beyond y1 = 20, and the bottom cell gets an empty rectangle.
        if (hay_espacio == FALSO || x1 < x0 || y1 < y0) {
            i_coloca_vacio(hijo, x0, y0, flag);
            continue;
        }
        switch (pos) {
        case i_ARRIBA:
            i_coloca(hijo, x0, y0, x1 - x0, c.h[pos], flag);
            y0 += c.h[pos];
            break;
        case i_ABAJO:
            i_coloca(hijo, x0, y1 - c.h[pos], x1 - x0, c.h[pos], flag);
            y1 = std::max<int64_t>(0, y1 - c.h[pos]);
            break;
        case i_DERECHA:
            i_coloca(hijo, x1 - c.w[pos], y0, c.w[pos], y1 - y0, flag);
            x1 = std::max<int64_t>(0, x1 - c.w[pos]);
            break;
        case i_IZQUIERDA:
            i_coloca(hijo, x0, y0, c.w[pos], y1 - y0, flag);
            x0 += c.w[pos];
            break;
        default:
            vst_default_error();
        }
    }

    Componente_t *centro = i_hijo(comp, i_CENTRO);
    const ubulong barras[] = {i_BARRA_ARRIBA, i_BARRA_ABAJO, i_BARRA_IZQUIERDA, i_BARRA_DERECHA};
    if (centro == NULL) {
        /* Bars stand only beside a centre. */
        for (ubulong pos : barras)
            i_coloca_vacio(i_hijo(comp, pos), x0, y0, flag);
        return;
    }
    if (hay_espacio == FALSO || x1 < x0 || y1 < y0) {
        i_coloca_vacio(centro, x0, y0, flag);
        for (ubulong pos : barras)
            i_coloca_vacio(i_hijo(comp, pos), x0, y0, flag);
        return;
    }
    // The margins come off the centre's area only, on each side whose neighbour has a non-zero
    // preferred size, so a neighbour that takes no space leaves no gap. With x0 = 50, x1 = 300,
    // margin 4 and both sides present, x becomes 54 and w goes from 250 to 242.
    int64_t x = x0, y = y0, w = x1 - x0, h = y1 - y0;
    if (m != 0) {
        if (w != 0) {
            if (c.w[i_IZQUIERDA] != 0) {
                x += m;
                w = std::max<int64_t>(0, w - m);
            }
            if (c.w[i_DERECHA] != 0)
                w = std::max<int64_t>(0, w - m);
        }
        if (h != 0) {
            if (c.h[i_ARRIBA] != 0) {
                y += m;
                h = std::max<int64_t>(0, h - m);
            }
            if (c.h[i_ABAJO] != 0)
                h = std::max<int64_t>(0, h - m);
        }
    }
    // Two rectangles from here on: x, y, w, h stay fixed and give each bar its length, while X, Y,
    // Wc, Hc shrink with every bar and end as the centre's rectangle.
    int64_t X = x, Y = y, Wc = w, Hc = h;
    for (ubulong pos : barras) {
        Componente_t *barra = i_hijo(comp, pos);
        if (barra == NULL)
            continue;
        int64_t T = i_grosor_barra(barra);
        switch (pos) {
        // Worked example for both horizontal bars with y = 30, h = 200 and T = 6: the upper bar
        // goes to 30 and the centre starts at 36 with height 194; the lower bar cuts that to 188
        // and goes to 36 + 188 = 224, ending at 230, the end of the area.
        case i_BARRA_ARRIBA:
            Y += T;
            Hc = std::max<int64_t>(0, Hc - T);
            i_coloca(barra, x, Y - T, w, T, flag);
            break;
        case i_BARRA_ABAJO:
            Hc = std::max<int64_t>(0, Hc - T);
            i_coloca(barra, x, Y + Hc, w, T, flag);
            break;
        case i_BARRA_IZQUIERDA:
            X += T;
            Wc = std::max<int64_t>(0, Wc - T);
            i_coloca(barra, X - T, y, T, h, flag);
            break;
        case i_BARRA_DERECHA:
            Wc = std::max<int64_t>(0, Wc - T);
            i_coloca(barra, X + Wc, y, T, h, flag);
            break;
        default:
            vst_default_error();
        }
    }
    // The centre is placed last because its rectangle is final only after all the bars have taken
    // their part.
    i_coloca(centro, X, Y, Wc, Hc, flag);
}

/* ---------------------------------------------------------------------------
 * Splitter drag
 * ------------------------------------------------------------------------- */

struct i_vecino_t {
    // Minimum and current size of one cell for the drag limits; all zero for an empty cell, so
    // that it adds nothing to the sums.
    int64_t wmin, hmin, w, h;
};

static i_vecino_t i_vecino(Componente_t *comp, ubulong pos)
{
    i_vecino_t v = {0, 0, 0, 0};
    Componente_t *hijo = i_hijo(comp, pos);
    if (hijo == NULL)
        return v;
    // The second argument of pnlmovil_longitudMinima chooses the axis: FALSO for the width, CIERTO
    // for the height.
    v.wmin = pnlmovil_longitudMinima(hijo, FALSO);
    v.hmin = pnlmovil_longitudMinima(hijo, CIERTO);
    v.w = hijo->ancho;
    v.h = hijo->alto;
    return v;
}

// Works out how far a bar may travel, as sums of neighbour sizes counted from the top or left
// cell. A limit is reached when a neighbour that shrinks arrives at its minimum. With top 40
// (minimum 20), centre 200 and M = 60, the upper bar ranges from 20 to 40 + 200 - 60 = 180.
static void i_limites(Componente_t *comp, ubulong indice, pnlmovil_t *pnlmovil)
{
    i_vecino_t arriba = i_vecino(comp, i_ARRIBA), izquierda = i_vecino(comp, i_IZQUIERDA);
    i_vecino_t centro = i_vecino(comp, i_CENTRO), derecha = i_vecino(comp, i_DERECHA);
    i_vecino_t abajo = i_vecino(comp, i_ABAJO);
    // A horizontal bar changes the height of the left and right cells along with the centre, so
    // the most demanding of the three sets the limit. The vertical bars need only the centre's
    // minimum width.
    int64_t M = std::max({centro.hmin, izquierda.hmin, derecha.hmin});
    int64_t inferior, superior;
    switch (indice) {
    case i_BARRA_ARRIBA:
        inferior = arriba.hmin;
        superior = arriba.h + centro.h - M;
        break;
    case i_BARRA_ABAJO:
        inferior = arriba.h + M;
        superior = arriba.h + centro.h + abajo.h - abajo.hmin;
        break;
    case i_BARRA_IZQUIERDA:
        inferior = izquierda.wmin;
        superior = izquierda.w + centro.w - centro.wmin;
        break;
    case i_BARRA_DERECHA:
        inferior = izquierda.w + centro.wmin;
        superior = izquierda.w + centro.w + derecha.w - derecha.wmin;
        break;
    default:
        vst_default_error();
        return;
    }
    /* Neighbours that cannot give way leave no room to move: the range
     * collapses onto its lower end. */
    if (superior < inferior)
        superior = inferior;
    pnlmovil->limiteInferior = vst_satura_long(inferior);
    pnlmovil->limiteSuperior = vst_satura_long(superior);
}

/* Overwrites a neighbour's cached preferred size with its current size
 * changed by d on one axis. */
static void i_desplaza(Componente_t *comp, ubulong pos, int64_t d, UBBOOL vertical)
{
    Componente_t *hijo = i_hijo(comp, pos);
    if (hijo == NULL)
        return;
    ubulong wp, hp;
    // The two sizes are not used. What matters is preferidaCalculada, read right after the call:
    // it tells whether the child has a cached size that may be overwritten.
    comp_getDimPreferida(hijo, &wp, &hp);
    if (hijo->preferidaCalculada == FALSO)
        return; /* a component that takes no space keeps 0 by 0 */
    // Both axes are written from the current size, so the axis that does not move is fixed at what
    // the child has now instead of its earlier preference.
    if (vertical == CIERTO) {
        hijo->anchoPreferido = hijo->ancho;
        hijo->altoPreferido = vst_satura_ulong((int64_t)hijo->alto + d);
    } else {
        hijo->anchoPreferido = vst_satura_ulong((int64_t)hijo->ancho + d);
        hijo->altoPreferido = hijo->alto;
    }
}

// Whatever one side of the bar gains the other loses, so a drag leaves the container's total
// preferred size as it was. With the upper bar moved by 15, top 40 becomes 55 and centre 200
// becomes 185. The left and right cells must follow: i_dimension takes the tallest of the three,
// and a side left at 200 would make the total grow by 15.
static void i_aplica_desplazamiento(Componente_t *comp, ubulong indice, int64_t d)
{
    switch (indice) {
    case i_BARRA_ARRIBA:
        i_desplaza(comp, i_ARRIBA, d, CIERTO);
        i_desplaza(comp, i_CENTRO, -d, CIERTO);
        i_desplaza(comp, i_IZQUIERDA, -d, CIERTO);
        i_desplaza(comp, i_DERECHA, -d, CIERTO);
        break;
    case i_BARRA_ABAJO:
        i_desplaza(comp, i_CENTRO, d, CIERTO);
        i_desplaza(comp, i_IZQUIERDA, d, CIERTO);
        i_desplaza(comp, i_DERECHA, d, CIERTO);
        i_desplaza(comp, i_ABAJO, -d, CIERTO);
        break;
    case i_BARRA_IZQUIERDA:
        i_desplaza(comp, i_IZQUIERDA, d, FALSO);
        i_desplaza(comp, i_CENTRO, -d, FALSO);
        break;
    case i_BARRA_DERECHA:
        i_desplaza(comp, i_CENTRO, d, FALSO);
        i_desplaza(comp, i_DERECHA, -d, FALSO);
        break;
    default:
        vst_default_error();
    }
}

/* The container of a bar of this layout at a bar index, or NULL. */
static Componente_t *i_padre_de_barra(const pnlmovil_arrastre_t *arrastre)
{
    // Checked at every press and release, because the receivers stay with the bar while its
    // container, that container's layout or its index may change.
    Componente_t *padre = comp_getPadre(arrastre->barra);
    if (padre == NULL || padre->dispMgr == NULL || padre->dispMgr->tipo != DISP_BORDE)
        return NULL;
    ubulong indice = arrastre->pnlmovil->indiceBarra;
    // The range test must come before i_hijo, which asserts on an index outside the nine cells; it
    // also rules out the five ordinary cells.
    if (indice < i_BARRA_ARRIBA || indice > i_BARRA_ABAJO || i_hijo(padre, indice) != arrastre->barra)
        return NULL;
    return padre;
}

// Starts a drag only for button 1 pressed on the bar itself.
static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    const pnlmovil_arrastre_t *arrastre = (const pnlmovil_arrastre_t *)dato;
    vst_assert_no_null(arrastre);
    if (evtraton_getBoton(evt) != 1 || evtraton_getComponente(evt) != arrastre->barra)
        return;
    Componente_t *padre = i_padre_de_barra(arrastre);
    if (padre == NULL)
        return;
    ubulong indice = arrastre->pnlmovil->indiceBarra;
    // The limits are worked out at each press, before the drag starts, so that they match the
    // sizes the neighbours have at that moment.
    i_limites(padre, indice, arrastre->pnlmovil);
    UBBOOL direccion = (indice == i_BARRA_ARRIBA || indice == i_BARRA_ABAJO) ? CIERTO : FALSO;
    pnlmovil_iniciaArrastre(arrastre->pnlmovil, arrastre->barra, direccion);
}

// Ends a drag: turns the release point into a displacement, moves it into the neighbours' cached
// sizes and places the children again. A release without a drag in progress is ignored.
static void i_soltado(EventoRaton_t *evt, void *dato)
{
    const pnlmovil_arrastre_t *arrastre = (const pnlmovil_arrastre_t *)dato;
    vst_assert_no_null(arrastre);
    pnlmovil_t *pnlmovil = arrastre->pnlmovil;
    Componente_t *barra = arrastre->barra;
    if (pnlmovil->arrastrando == FALSO || evtraton_getComponente(evt) != barra)
        return;
    Componente_t *padre = i_padre_de_barra(arrastre);
    // The drag is ended even when the bar no longer belongs to this layout; otherwise arrastrando
    // would stay set.
    if (padre == NULL) {
        pnlmovil_terminaArrastre(pnlmovil, barra);
        return;
    }
    ublong x, y;
    pnlmovil_calculaPosicion(evt, pnlmovil, barra, &x, &y);
    // The release point stands for the middle of the bar, so half its thickness is taken off
    // before comparing with its present edge. A bar at y = 100 and 6 high, released at 118, gives
    // 118 - 3 - 100 = 15. The casts keep the subtraction signed for moves up or to the left. It
    // must be read before the new layout changes the bar's position.
    int64_t d;
    if (pnlmovil->direccion == CIERTO)
        d = (int64_t)y - (int64_t)(barra->alto / 2) - barra->y;
    else
        d = (int64_t)x - (int64_t)(barra->ancho / 2) - barra->x;
    /* The line goes before the bar moves, where it was drawn. */
    pnlmovil_terminaArrastre(pnlmovil, barra);
    i_aplica_desplazamiento(padre, pnlmovil->indiceBarra, d);
    // Runs the placement directly on this container: its children move, its own size stays the
    // same.
    padre->dispMgr->disponHijos(padre, FALSO);
}

/* ---------------------------------------------------------------------------
 * Operations
 * ------------------------------------------------------------------------- */

static void i_anadeHijo(Componente_t *comp, callback_t **cb)
{
    vst_assert(cb == NULL || *cb == NULL);
    Componente_t *comp_padre = comp_getPadre(comp);
    vst_assert_no_null(comp_padre);
    // Runs when the child already has its place in the parent. Keeping menus at 9 and above and
    // everything else below ensures that a menu is never sized or placed as a cell.
    const ubulong pos_it_menu = i_POS_IT_MENU;
    if (comp->tipo == IT_MENU)
        vst_assert(comp_getIndiceHijo(comp_padre, comp) >= pos_it_menu);
    else
        vst_assert(comp_getIndiceHijo(comp_padre, comp) < pos_it_menu);
}

static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_BORDE);
    // Points at the field inside the manager record, so the data has to be freed before
    // dispmgr_destruye disposes of that record.
    i_margen_t **datos = (i_margen_t **)&(*dispMgr)->datos;
    vst_assert_no_null(datos);
    vst_assert_no_null(*datos);
    UBIXSPY_FREE(datos, i_margen_t);
    dispmgr_destruye(dispMgr);
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

DispMgr_t *dispborde_creaDisposicionEnBordes(void)
{
    i_margen_t *datos = UBIXSPY_MALLOC(i_margen_t);
    datos->margen = 0;
    // Hands the margin record to the manager; i_destruye frees it later. The DISP_BORDE mark is
    // what i_comprueba_tipo, i_padre_de_barra and i_destruye test to recognise this layout.
    return dispmgr_crea(i_anadeHijo, NULL, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL, i_destruye,
                        datos, DISP_BORDE);
}

Componente_t *dispborde_getEnBorde(Componente_t *comp_padre, ubulong posicion)
{
    i_comprueba_tipo(comp_padre);
    // An empty cell answers NULL, also when the container has fewer children than the index.
    return i_hijo(comp_padre, i_indice_de_posicion(posicion));
}

void dispborde_setEnBorde(Componente_t *comp_padre, Componente_t *hijo, ubulong posicion)
{
    i_comprueba_tipo(comp_padre);
    comp_setHijo(comp_padre, hijo, i_indice_de_posicion(posicion));
}

void dispborde_setMargenEntreCeldas(Componente_t *comp, unsigned short margen)
{
    vst_assert_no_null(comp);
    i_margen_t *datos = (i_margen_t *)disp_getDatos(comp);
    vst_assert_no_null(datos);
    // Only stores the value; nothing is laid out here, and the next measuring or placing pass
    // reads it.
    datos->margen = margen;
}

void dispborde_anadePanelMovil(Componente_t *comp_padre, Componente_t *barra, UBBOOL barraPropia, ubulong estilo,
                               ubulong color, ubulong lado)
{
    i_comprueba_tipo(comp_padre);
    vst_assert_no_null(barra);
    UBBOOL direccion;
    ubulong indice;
    // The side decides both the axis of movement and the child index: bars above and below the
    // centre move vertically (CIERTO), those beside it horizontally. An unknown side returns
    // before anything is created or registered.
    switch (lado) {
    case BORDE_LADO_ARRIBA:
        direccion = CIERTO;
        indice = i_BARRA_ARRIBA;
        break;
    case BORDE_LADO_ABAJO:
        direccion = CIERTO;
        indice = i_BARRA_ABAJO;
        break;
    case BORDE_LADO_DERECHA:
        direccion = FALSO;
        indice = i_BARRA_DERECHA;
        break;
    case BORDE_LADO_IZQUIERDA:
        direccion = FALSO;
        indice = i_BARRA_IZQUIERDA;
        break;
    default:
        vst_default_error();
        return;
    }
    // The index recorded here must be the one given to comp_setHijo below: i_padre_de_barra looks
    // the bar up at the recorded index, and a mismatch would make every press be ignored.
    pnlmovil_t *pnlmovil = pnlmovil_crea(direccion, indice, barra, barraPropia, estilo, color);
    pnlmovil_anadeReceptoresArrastre(barra, pnlmovil, i_pulsado, i_soltado);
    comp_setHijo(comp_padre, barra, indice);
}
