/* Table companion stand-in: the solver described in nousar_tabla.h.
 *
 * Invariants:
 * - every registered element has a non-empty pointer and a block within
 *   NOUSAR_TABLA_LIMITE rows and columns, so the table's extent and every
 *   sum of widths fit 64-bit arithmetic without overflow;
 * - any change of the table (elements, margins, expansion) forgets the kept
 *   solution, and generating needs one: a generation never uses widths that
 *   were worked out for other elements;
 * - a generation works out every placement before the first placement
 *   callback runs and then touches only its own copy: a callback may change
 *   or destroy the table, and answers FALSO when it did. */
#define VST_LUGAR "nousar_tabla (VESTROL.DLL)"
#include "layout/nousar_tabla.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Solves and places a table of elements that occupy cells or blocks of cells. Adding elements,
// margins and expansions only records them; closing checks the arrangement;
// nousar_tabla_calcula_disposicion_de_la_tabla asks the elements for their sizes, works out column
// widths first and row heights from those widths, and keeps the result in the table;
// nousar_tabla_genera turns that result into coordinates and hands them to the placement callback.
// A solve must follow the last change before a generation. Both axes share the same steps:
// i_calcula_eje gathers the requests into lengths and i_ajusta fits them to the room.
struct i_elemento_t {
    void *elemento;
    ubulong fila1, columna1, fila2, columna2;
    ubulong alineacion;
    UBBOOL rellena;
};

// Kept in order of addition and not merged: i_margenes reads them in that order, and a later range
// overrides an earlier one where both apply.
struct i_margenes_en_rango_t {
    ubulong fila1, columna1, fila2, columna2;
    ubulong margenX, margenY;
    ubulong codigo;
};

// At most one record per cell, as nousar_tabla_set_expansion_celda overwrites an existing one.
struct i_expansion_t {
    ubulong fila, columna, expansion;
};

// Result of a solve: one width per column, one height per row, and margenes[i] for the element at
// index i. That pairing by index holds only while the elements stay the same, hence valida.
struct i_solucion_t {
    bool valida = false;
    std::vector<uint64_t> anchos, altos;
    std::vector<nousar_tabla_margenes_t> margenes;
};

} // namespace

// Holds C++ vectors, so the raw memory from i_crea needs construction by placement new and an
// explicit destructor call before it is freed.
struct nousar_tabla_t {
    nousar_tabla_libera_t libera;
    ubulong espacioX, espacioY;
    std::vector<i_elemento_t> elementos;
    std::vector<i_margenes_en_rango_t> margenes;
    std::vector<i_expansion_t> expansiones;
    i_solucion_t solucion;
    /* Counts the changes, so a solve can tell one made by its callbacks. */
    uint64_t version;
};

static ublong i_satura_long(int64_t valor)
{
    if (valor > (int64_t)UB_LONG_MAX)
        return UB_LONG_MAX;
    if (valor < -(int64_t)UB_LONG_MAX - 1)
        return (ublong)(-(int64_t)UB_LONG_MAX - 1);
    return (ublong)valor;
}

static ubulong i_satura_ulong(uint64_t valor)
{
    return valor > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)valor;
}

static nousar_tabla_t *i_crea(ubulong espacioX, ubulong espacioY, nousar_tabla_libera_t libera)
{
    nousar_tabla_t *tabla = new (UBIXSPY_MALLOC(nousar_tabla_t)) nousar_tabla_t();
    tabla->libera = libera;
    tabla->espacioX = espacioX;
    tabla->espacioY = espacioY;
    return tabla;
}

nousar_tabla_t *nousar_tabla_crea(nousar_tabla_libera_t libera)
{
    return i_crea(0, 0, libera);
}

// The two margins become the default spacing between neighbouring cells; a range with
// NOUSAR_TABLA_MARGEN_ESPACIO replaces them for its elements.
nousar_tabla_t *nousar_tabla_crea_con_margen(ubulong margenX, ubulong margenY, nousar_tabla_libera_t libera)
{
    return i_crea(margenX, margenY, libera);
}

void nousar_tabla_destruye(nousar_tabla_t **tabla)
{
    vst_assert_no_null(tabla);
    vst_assert_no_null(*tabla);
    /* Released from a copy: a release callback may not reach the table. */
    std::vector<i_elemento_t> elementos;
    elementos.swap((*tabla)->elementos);
    nousar_tabla_libera_t libera = (*tabla)->libera;
    (*tabla)->~nousar_tabla_t();
    UBIXSPY_FREE(tabla, nousar_tabla_t);
    if (libera != NULL)
        for (i_elemento_t &e : elementos)
            libera(&e.elemento);
}

// The functions that alter elements, margins or expansions end here. Clearing valida blocks a
// generation on old widths; the version step lets a running solve notice that a callback altered
// the table.
static void i_cambia(nousar_tabla_t *tabla)
{
    tabla->solucion.valida = false;
    tabla->version++;
}

static void i_comprueba_bloque(ubulong fila1, ubulong columna1, ubulong fila2, ubulong columna2)
{
    vst_assert(fila1 <= fila2);
    vst_assert(columna1 <= columna2);
    vst_assert(fila2 < NOUSAR_TABLA_LIMITE);
    vst_assert(columna2 < NOUSAR_TABLA_LIMITE);
}

void nousar_tabla_anade_bloque(nousar_tabla_t *tabla, void *elemento, ubulong fila1, ubulong columna1,
                               ubulong fila2, ubulong columna2, ubulong alineacion, UBBOOL rellena)
{
    vst_assert_no_null(tabla);
    vst_assert_no_null(elemento);
    i_comprueba_bloque(fila1, columna1, fila2, columna2);
    vst_assert(alineacion <= NOUSAR_TABLA_DERECHA + NOUSAR_TABLA_ABAJO);
    tabla->elementos.push_back({elemento, fila1, columna1, fila2, columna2, alineacion, rellena});
    i_cambia(tabla);
}

void nousar_tabla_anade_celda(nousar_tabla_t *tabla, void *elemento, ubulong fila, ubulong columna,
                              ubulong alineacion, UBBOOL rellena)
{
    nousar_tabla_anade_bloque(tabla, elemento, fila, columna, fila, columna, alineacion, rellena);
}

// Drops the first entry for the element without calling libera, so releasing it is left to the
// caller. FALSO means it was not there, and a kept solution then stays valid.
UBBOOL nousar_tabla_quita_elemento(nousar_tabla_t *tabla, const void *elemento)
{
    vst_assert_no_null(tabla);
    auto it = std::find_if(tabla->elementos.begin(), tabla->elementos.end(),
                           [elemento](const i_elemento_t &e) { return e.elemento == elemento; });
    if (it == tabla->elementos.end())
        return FALSO;
    tabla->elementos.erase(it);
    i_cambia(tabla);
    return CIERTO;
}

void nousar_tabla_set_margenes_celda(nousar_tabla_t *tabla, ubulong fila1, ubulong columna1, ubulong fila2,
                                     ubulong columna2, ubulong margenX, ubulong margenY, ubulong codigo)
{
    vst_assert_no_null(tabla);
    i_comprueba_bloque(fila1, columna1, fila2, columna2);
    vst_assert(codigo >= 1 && codigo <= NOUSAR_TABLA_MARGEN_TODOS);
    tabla->margenes.push_back({fila1, columna1, fila2, columna2, margenX, margenY, codigo});
    i_cambia(tabla);
}

void nousar_tabla_set_expansion_celda(nousar_tabla_t *tabla, ubulong fila, ubulong columna, ubulong expansion)
{
    vst_assert_no_null(tabla);
    i_comprueba_bloque(fila, columna, fila, columna);
    vst_assert(expansion <= NOUSAR_TABLA_EXPANDE_AMBOS);
    auto it = std::find_if(tabla->expansiones.begin(), tabla->expansiones.end(),
                           [&](const i_expansion_t &e) { return e.fila == fila && e.columna == columna; });
    if (it != tabla->expansiones.end())
        it->expansion = expansion;
    else
        tabla->expansiones.push_back({fila, columna, expansion});
    i_cambia(tabla);
}

/* ---------------------------------------------------------------------------
 * Extent and closing
 * ------------------------------------------------------------------------- */

static void i_extension(const nousar_tabla_t *tabla, size_t *numFilas, size_t *numColumnas)
{
    *numFilas = 0;
    *numColumnas = 0;
    // The table has no stored size: it reaches as far as the furthest element end. An element
    // ending at row 2, column 4 gives 3 rows and 5 columns; without elements both are 0.
    for (const i_elemento_t &e : tabla->elementos) {
        *numFilas = std::max(*numFilas, (size_t)e.fila2 + 1);
        *numColumnas = std::max(*numColumnas, (size_t)e.columna2 + 1);
    }
}

static bool i_se_solapan(const i_elemento_t &a, const i_elemento_t &b)
{
    // Row ranges and column ranges must both meet, ends included: rows 0-1 and 1-2 meet at row 1,
    // but with columns 0-0 and 1-1 there is no shared cell.
    return a.fila1 <= b.fila2 && b.fila1 <= a.fila2 && a.columna1 <= b.columna2 && b.columna1 <= a.columna2;
}

static void i_cerrar(const nousar_tabla_t *tabla, bool comprobarVacio)
{
    vst_assert_no_null(tabla);
    size_t numFilas, numColumnas;
    i_extension(tabla, &numFilas, &numColumnas);
    uint64_t area = 0;
    const std::vector<i_elemento_t> &elementos = tabla->elementos;
    for (size_t i = 0; i < elementos.size(); i++) {
        const i_elemento_t &e = elementos[i];
        for (size_t j = i + 1; j < elementos.size(); j++)
            vst_assert_msg(i_se_solapan(e, elementos[j]) == false, "two elements share a cell");
        // With overlaps ruled out by the pair check, the sum of block areas is the number of
        // occupied cells. A 2 by 3 table passes the empty-cell check only when it sums to 6.
        area += (uint64_t)(e.fila2 - e.fila1 + 1) * (e.columna2 - e.columna1 + 1);
    }
    for (const i_expansion_t &x : tabla->expansiones)
        vst_assert_msg(x.expansion == NOUSAR_TABLA_EXPANDE_NADA || (x.fila < numFilas && x.columna < numColumnas),
                       "expansion outside the table");
    if (comprobarVacio)
        vst_assert_msg(area == (uint64_t)numFilas * numColumnas, "the table has empty cells");
}

void nousar_tabla_cerrar(nousar_tabla_t *tabla)
{
    i_cerrar(tabla, true);
}

void nousar_tabla_cerrar_sin_comprobar_vacio(nousar_tabla_t *tabla)
{
    i_cerrar(tabla, false);
}

/* ---------------------------------------------------------------------------
 * Solving
 * ------------------------------------------------------------------------- */

/* The spacing on the two sides of a span [primero, ultimo] of n places. */
static void i_reparte_espacio(ubulong espacio, ubulong primero, ubulong ultimo, size_t n, ubulong *antes,
                              ubulong *despues)
{
    *antes = primero > 0 ? espacio / 2 : 0;
    *despues = (size_t)ultimo + 1 < n ? espacio - espacio / 2 : 0;
}

static nousar_tabla_margenes_t i_margenes(const nousar_tabla_t *tabla, const i_elemento_t &e, size_t numFilas,
                                          size_t numColumnas)
{
    nousar_tabla_margenes_t m = {};
    ubulong espacioX = tabla->espacioX, espacioY = tabla->espacioY;
    for (const i_margenes_en_rango_t &r : tabla->margenes) {
        // The first cell of the element alone decides. A block from row 0 to row 2 takes the
        // margins of a range over row 0, not those of a range over row 2.
        if (e.fila1 < r.fila1 || e.fila1 > r.fila2 || e.columna1 < r.columna1 || e.columna1 > r.columna2)
            continue;
        if (r.codigo & NOUSAR_TABLA_MARGEN_HORIZONTAL)
            m.izquierdo = m.derecho = r.margenX;
        if (r.codigo & NOUSAR_TABLA_MARGEN_VERTICAL)
            m.superior = m.inferior = r.margenY;
        if (r.codigo & NOUSAR_TABLA_MARGEN_ESPACIO) {
            espacioX = r.margenX;
            espacioY = r.margenY;
        }
    }
    // Each gap is shared by its two neighbours: when both use spacing 5, the left cell gets 3
    // after it and the right one 2 before it, 5 together. The outer edges get 0.
    i_reparte_espacio(espacioX, e.columna1, e.columna2, numColumnas, &m.espacioIzquierdo, &m.espacioDerecho);
    i_reparte_espacio(espacioY, e.fila1, e.fila2, numFilas, &m.espacioSuperior, &m.espacioInferior);
    return m;
}

static uint64_t i_horizontales(const nousar_tabla_margenes_t &m)
{
    return (uint64_t)m.izquierdo + m.derecho + m.espacioIzquierdo + m.espacioDerecho;
}

namespace {

/* Preferred and minimum lengths of the places of one axis. */
struct i_eje_t {
    std::vector<uint64_t> preferido, minimo;
    std::vector<bool> expande;
};

// What one element asks of an axis: the places it covers, ends included, and the total it wants
// over them, not per place.
struct i_pedido_t {
    size_t primero, ultimo;
    uint64_t preferido, minimo;
};

} // namespace

/* Adds what a block lacks to its places: to the expanding ones when it
 * covers any, else to all, equal shares with the odd units at the end. */
static void i_reparte_deficit(std::vector<uint64_t> *longitudes, const std::vector<bool> &expande, size_t primero,
                              size_t ultimo, uint64_t necesita)
{
    uint64_t tiene = 0;
    std::vector<size_t> reciben;
    for (size_t i = primero; i <= ultimo; i++) {
        tiene += (*longitudes)[i];
        if (expande[i])
            reciben.push_back(i);
    }
    if (tiene >= necesita)
        return;
    if (reciben.empty())
        for (size_t i = primero; i <= ultimo; i++)
            reciben.push_back(i);
    // Lengths 10 and 10 under a block needing 25 lack 5: parte is 2 and resto 1, so they end as 12
    // and 13. reciben is not empty here, because primero <= ultimo.
    uint64_t falta = necesita - tiene, parte = falta / reciben.size(), resto = falta % reciben.size();
    for (size_t k = 0; k < reciben.size(); k++)
        (*longitudes)[reciben[k]] += parte + (k >= reciben.size() - resto ? 1 : 0);
}

static i_eje_t i_calcula_eje(size_t n, std::vector<i_pedido_t> pedidos, const std::vector<bool> &expande)
{
    i_eje_t eje;
    eje.preferido.assign(n, 0);
    eje.minimo.assign(n, 0);
    eje.expande = expande;
    /* Single places first, then blocks from the narrowest. */
    std::stable_sort(pedidos.begin(), pedidos.end(), [](const i_pedido_t &a, const i_pedido_t &b) {
        // Order matters: once single places have their lengths, a block adds just what its places
        // still lack. Taken first, a block of 20 over two columns would give 10 and 10, and a
        // single request of 20 on the first would then make 20 and 10 instead of 20 and 0.
        return a.ultimo - a.primero < b.ultimo - b.primero;
    });
    for (const i_pedido_t &p : pedidos) {
        i_reparte_deficit(&eje.minimo, expande, p.primero, p.ultimo, p.minimo);
        i_reparte_deficit(&eje.preferido, expande, p.primero, p.ultimo, std::max(p.preferido, p.minimo));
    }
    // The two lists are filled separately and can cross. Singles of 10 (minimum 10) and 20
    // (minimum 0) under a block of preferred and minimum 30 give minimums 20 and 10 but preferred
    // 10 and 20; raising the first makes it 20 and 20.
    for (size_t i = 0; i < n; i++)
        eje.preferido[i] = std::max(eje.preferido[i], eje.minimo[i]);
    return eje;
}

static uint64_t i_suma(const std::vector<uint64_t> &v)
{
    uint64_t suma = 0;
    for (uint64_t x : v)
        suma += x;
    return suma;
}

/* Gives the spare length to the expanding places, equal shares, the odd
 * units to the last ones. */
static void i_expande(std::vector<uint64_t> *longitudes, const std::vector<bool> &expande, uint64_t sobra)
{
    std::vector<size_t> reciben;
    for (size_t i = 0; i < longitudes->size(); i++)
        if (expande[i])
            reciben.push_back(i);
    if (reciben.empty() || sobra == 0)
        return;
    uint64_t parte = sobra / reciben.size(), resto = sobra % reciben.size();
    for (size_t k = 0; k < reciben.size(); k++)
        (*longitudes)[reciben[k]] += parte + (k >= reciben.size() - resto ? 1 : 0);
}

/* Takes `quitar` off the preferred lengths, each place in proportion to its
 * slack, the units lost to rounding from the last places; quitar does not
 * exceed the total slack. */
static std::vector<uint64_t> i_reduce(const i_eje_t &eje, uint64_t quitar)
{
    std::vector<uint64_t> res = eje.preferido;
    uint64_t holgura = i_suma(eje.preferido) - i_suma(eje.minimo);
    if (holgura == 0 || quitar == 0)
        return res;
    uint64_t quitado = 0;
    for (size_t i = 0; i < res.size(); i++) {
        uint64_t h = eje.preferido[i] - eje.minimo[i];
        __extension__ typedef unsigned __int128 i_u128;
        // The product of two 64-bit values may need 128 bits. With preferred 30 and 20, minimums
        // 10 and 10 and quitar 10, the slack is 20 and 10, so 6 and 3 go here and the loop below
        // takes the last 1 from the end, leaving 24 and 16.
        uint64_t q = (uint64_t)((i_u128)h * quitar / holgura);
        res[i] -= q;
        quitado += q;
    }
    // Ends because quitar is at most the total slack: while something is missing, some place is
    // still above its minimum.
    while (quitado < quitar) {
        for (size_t i = res.size(); i-- > 0 && quitado < quitar;) {
            if (res[i] > eje.minimo[i]) {
                res[i]--;
                quitado++;
            }
        }
    }
    return res;
}

/* The lengths of one axis in `disponible` (UINT64_MAX: no limit); answers
 * whether they fit. */
static bool i_ajusta(const i_eje_t &eje, uint64_t disponible, uint64_t maximo, bool expandir, bool reducir,
                     std::vector<uint64_t> *longitudes)
{
    uint64_t preferido = i_suma(eje.preferido), minimo = i_suma(eje.minimo);
    if (preferido <= disponible) {
        *longitudes = eje.preferido;
        // Growth aims at maximo, not at disponible, and is left out when maximo means no limit, as
        // there is then no length to fill.
        if (expandir && maximo != UINT64_MAX && maximo > preferido)
            i_expande(longitudes, eje.expande, maximo - preferido);
        return true;
    }
    if (!reducir) {
        *longitudes = eje.preferido;
        return false;
    }
    // Even the minimums do not fit, so they are used as they are and overrun the room. Testing
    // this first guarantees i_reduce a quitar within the slack.
    if (minimo > disponible) {
        *longitudes = eje.minimo;
        return false;
    }
    *longitudes = i_reduce(eje, preferido - disponible);
    return true;
}

static std::vector<bool> i_expansiones(const nousar_tabla_t *tabla, size_t n, ubulong bit, bool porColumna)
{
    std::vector<bool> expande(n, false);
    for (const i_expansion_t &x : tabla->expansiones) {
        size_t i = porColumna ? x.columna : x.fila;
        // The bound is needed since an expansion may lie outside the extent, for instance after
        // the element at that edge was removed. One expanding cell is enough to make its whole
        // column or row expand.
        if ((x.expansion & bit) != 0 && i < n)
            expande[i] = true;
    }
    return expande;
}

static void i_pregunta(nousar_tabla_dimension_t funcDimension, void *datos, const i_elemento_t &e,
                       uint64_t anchoDisponible, const nousar_tabla_margenes_t &m, ubulong nivel, double factor,
                       uint64_t *altoPreferido, uint64_t *altoMinimo, uint64_t *anchoPreferido,
                       uint64_t *anchoMinimo)
{
    ubulong ap = 0, am = 0, wp = 0, wm = 0;
    funcDimension(e.elemento, datos, i_satura_ulong(anchoDisponible), &m, &ap, &am, &wp, &wm, nivel, factor);
    *altoPreferido = ap;
    *altoMinimo = am;
    *anchoPreferido = wp;
    *anchoMinimo = wm;
}

void nousar_tabla_calcula_disposicion_de_la_tabla(
    nousar_tabla_t *tabla, nousar_tabla_dimension_t funcDimension, void *datos, ubulong altoDisponible,
    ubulong nivel, ubulong anchoDisponible, ubulong anchoMaximo, ubulong margenMaximo, UBBOOL expandir,
    UBBOOL reducir, ubulong reservado1, double factor, ubulong reservado2, ubulong reservado3, ubulong reservado4,
    ubulong reservado5, ubulong reservado6, UBBOOL conMargenes, ubulong *alto, ubulong *altoMinimo,
    ubulong *anchoPreferido, ubulong *anchoMinimo, UBBOOL *caben_las_columnas)
{
    vst_assert_no_null(tabla);
    vst_assert_no_null(funcDimension);
    vst_assert(reservado1 == 0 && reservado2 == 0 && reservado3 == 0 && reservado4 == 0 && reservado5 == 0
               && reservado6 == 0);
    /* Elements are asked from a copy: a size callback may change the table
     * (not destroy it); the solution is then not kept. */
    const std::vector<i_elemento_t> elementos = tabla->elementos;
    const uint64_t version = tabla->version;
    size_t numFilas, numColumnas;
    i_extension(tabla, &numFilas, &numColumnas);

    i_solucion_t sol;
    bool margenesCaben = true;
    for (const i_elemento_t &e : elementos) {
        nousar_tabla_margenes_t m = {};
        if (conMargenes == CIERTO)
            m = i_margenes(tabla, e, numFilas, numColumnas);
        // A single element whose side margins and spacing exceed margenMaximo makes the answer
        // about the columns FALSO, even if the widths fit.
        if (i_horizontales(m) > margenMaximo)
            margenesCaben = false;
        sol.margenes.push_back(m);
    }

    /* Widths first, without a limit on the space each element may take. */
    std::vector<i_pedido_t> pedidos;
    for (size_t i = 0; i < elementos.size(); i++) {
        const i_elemento_t &e = elementos[i];
        uint64_t ap, am, wp, wm;
        // Just the widths of this first question are used; the heights are asked again below,
        // since they may depend on the solved width. Margins reach the callback but are not added
        // to its answer here, so they count only as far as the callback includes them.
        i_pregunta(funcDimension, datos, e, UINT64_MAX, sol.margenes[i], nivel, factor, &ap, &am, &wp, &wm);
        pedidos.push_back({e.columna1, e.columna2, wp, wm});
    }
    i_eje_t columnas = i_calcula_eje(numColumnas, pedidos,
                                     i_expansiones(tabla, numColumnas, NOUSAR_TABLA_EXPANDE_ANCHO, true));
    bool caben = i_ajusta(columnas, anchoDisponible, anchoMaximo, expandir == CIERTO, reducir == CIERTO, &sol.anchos);

    /* Heights with each element's solved width. */
    pedidos.clear();
    for (size_t i = 0; i < elementos.size(); i++) {
        const i_elemento_t &e = elementos[i];
        uint64_t ancho = 0;
        for (size_t c = e.columna1; c <= e.columna2; c++)
            ancho += sol.anchos[c];
        uint64_t ap, am, wp, wm;
        i_pregunta(funcDimension, datos, e, ancho, sol.margenes[i], nivel, factor, &ap, &am, &wp, &wm);
        pedidos.push_back({e.fila1, e.fila2, ap, am});
    }
    i_eje_t filas = i_calcula_eje(numFilas, pedidos, i_expansiones(tabla, numFilas, NOUSAR_TABLA_EXPANDE_ALTO, false));
    // Translates the caller's mark for no limit into the one i_ajusta knows; as a plain number it
    // would make the expanding rows grow to that height.
    uint64_t altoLibre = altoDisponible == UB_ULONG_MAX ? UINT64_MAX : altoDisponible;
    // The answer is dropped: caben_las_columnas speaks of widths alone, and nousar_tabla_genera
    // reports rows that pass its own limit.
    i_ajusta(filas, altoLibre, altoLibre, expandir == CIERTO, reducir == CIERTO, &sol.altos);

    if (alto != NULL)
        *alto = i_satura_ulong(i_suma(sol.altos));
    if (altoMinimo != NULL)
        *altoMinimo = i_satura_ulong(i_suma(filas.minimo));
    if (anchoPreferido != NULL)
        *anchoPreferido = i_satura_ulong(i_suma(columnas.preferido));
    if (anchoMinimo != NULL)
        *anchoMinimo = i_satura_ulong(i_suma(columnas.minimo));
    if (caben_las_columnas != NULL)
        *caben_las_columnas = (caben && margenesCaben) ? CIERTO : FALSO;

    if (tabla->version == version) {
        sol.valida = true;
        tabla->solucion = std::move(sol);
    }
}

/* ---------------------------------------------------------------------------
 * Generation
 * ------------------------------------------------------------------------- */

namespace {

struct i_colocacion_t {
    void *elemento;
    nousar_tabla_margenes_t margenes;
    int64_t x, y;
    uint64_t ancho, alto;
    ubulong fila;
};

} // namespace

/* Offset of a length within a larger room by an alignment step 0, 1 or 2. */
static uint64_t i_desplaza(uint64_t sitio, uint64_t longitud, ubulong paso)
{
    // Needs longitud <= sitio, which the caller ensures by clamping. In a room of 100, a length of
    // 40 moves by 0, 30 or 60 for steps 0, 1 and 2.
    uint64_t libre = sitio - longitud;
    return paso == 0 ? 0 : (paso == 1 ? libre / 2 : libre);
}

void nousar_tabla_genera(nousar_tabla_t *tabla, ublong x, ublong *y, ubulong ancho, ublong yMaximo,
                         ubulong *filasDentro, UBBOOL *noCabeToda, nousar_tabla_coloca_t funcColoca, ubulong nivel,
                         nousar_tabla_fila_t funcFila, void *datosFila, nousar_tabla_dimension_t funcDimension,
                         void *datos, ubulong reservado1, ubulong reservado2)
{
    vst_assert_no_null(tabla);
    vst_assert_no_null(y);
    vst_assert_no_null(noCabeToda);
    vst_assert_no_null(funcColoca);
    vst_assert_no_null(funcDimension);
    vst_assert(reservado1 == 0 && reservado2 == 0);
    vst_assert_msg(tabla->solucion.valida == true, "the table was not solved after its last change");
    /* Copies: the callbacks may change or destroy the table. */
    const i_solucion_t sol = tabla->solucion;
    const std::vector<i_elemento_t> elementos = tabla->elementos;
    vst_assert(sol.margenes.size() == elementos.size());

    std::vector<int64_t> xs(sol.anchos.size() + 1), ys(sol.altos.size() + 1);
    // Running edges, one more than there are places: from x 10, widths 40 and 60 give 10, 50 and
    // 110. Column c spans xs[c] to xs[c + 1], so the width of a block is the difference of two
    // edges.
    xs[0] = x;
    for (size_t c = 0; c < sol.anchos.size(); c++)
        xs[c + 1] = xs[c] + (int64_t)sol.anchos[c];
    ys[0] = *y;
    for (size_t f = 0; f < sol.altos.size(); f++)
        ys[f + 1] = ys[f] + (int64_t)sol.altos[f];

    std::vector<i_colocacion_t> colocaciones;
    for (size_t i = 0; i < elementos.size(); i++) {
        const i_elemento_t &e = elementos[i];
        const nousar_tabla_margenes_t &m = sol.margenes[i];
        int64_t cx = xs[e.columna1], cy = ys[e.fila1];
        uint64_t cw = (uint64_t)(xs[e.columna2 + 1] - cx), ch = (uint64_t)(ys[e.fila2 + 1] - cy);
        // An element that does not fill its cell is asked once more for its preferred size at the
        // cell width and gets at most the cell.
        if (e.rellena == FALSO) {
            uint64_t ap, am, wp, wm;
            i_pregunta(funcDimension, datos, e, cw, m, nivel, 1.0, &ap, &am, &wp, &wm);
            uint64_t w = std::min<uint64_t>(cw, wp);
            uint64_t h = std::min<uint64_t>(ch, ap);
            // The alignment packs two steps, horizontal as the remainder by 3 and vertical as the
            // quotient: 5 gives 2 and 1, the far right and half way down.
            cx += (int64_t)i_desplaza(cw, w, e.alineacion % 3);
            cy += (int64_t)i_desplaza(ch, h, e.alineacion / 3);
            cw = w;
            ch = h;
        }
        colocaciones.push_back({e.elemento, m, cx + m.espacioIzquierdo / 10, cy + m.espacioSuperior / 10, cw, ch,
                                e.fila1});
    }
    // The placement loop walks k forward only, so it needs the rows in order; a stable sort keeps
    // the order of addition within a row.
    std::stable_sort(colocaciones.begin(), colocaciones.end(),
                     [](const i_colocacion_t &a, const i_colocacion_t &b) { return a.fila < b.fila; });

    size_t numFilas = sol.altos.size();
    ubulong dentro = 0;
    // Edges never decrease, so this counts leading rows. From 0 with heights 20, 30 and 30 and
    // yMaximo 60, the edges 20 and 50 fit: dentro is 2, *y becomes 80 and noCabeToda is CIERTO.
    for (size_t f = 0; f < numFilas; f++)
        if (ys[f + 1] <= (int64_t)yMaximo)
            dentro++;
    uint64_t anchoTabla = i_suma(sol.anchos);
    *y = i_satura_long(ys[numFilas]);
    if (filasDentro != NULL)
        *filasDentro = dentro;
    *noCabeToda = (anchoTabla > ancho || ys[numFilas] > (int64_t)yMaximo) ? CIERTO : FALSO;

    /* From here on only the copies are used. */
    std::vector<int64_t> finFilas(ys.begin() + 1, ys.end());
    size_t k = 0;
    // Rows past yMaximo are placed too; the limit affects only filasDentro and noCabeToda. A block
    // over several rows is placed with its first row.
    for (size_t f = 0; f < numFilas; f++) {
        for (; k < colocaciones.size() && colocaciones[k].fila == f; k++) {
            const i_colocacion_t &c = colocaciones[k];
            if (funcColoca(c.elemento, datos, i_satura_ulong(c.ancho), i_satura_ulong(c.alto), &c.margenes,
                           i_satura_long(c.x), i_satura_long(c.y), nivel) == FALSO)
                return;
        }
        // Runs after the row's placements, also for a row where no element begins; a FALSO from
        // funcColoca ends the generation without this call.
        if (funcFila != NULL)
            funcFila(datosFila, (ubulong)f, i_satura_long(finFilas[f]));
    }
}
