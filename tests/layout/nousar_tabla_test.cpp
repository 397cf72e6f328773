// Table solver: column widths and row heights from preferred and minimum
// sizes, blocks, spacing and cell margins, expansion, narrowing and overflow,
// alignment of elements that do not fill their cells, the checks of closing,
// and a generation whose callbacks stop it or change the table.
#include "base/vst_test_base.h"

#include "layout/nousar_tabla.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An element: its content sizes. With `area` the height is the area over
// the width it is given (text that wraps), at least 1.
struct Caja {
    // Preferred width and height come first, then minimum width and height, so {60, 10, 20, 10} is
    // an element that would like 60 x 10 and can shrink to 20 x 10. Margins are not part of these
    // numbers; dimension() adds them.
    ubulong pw, ph, mw, mh;
    // At 0 the element has fixed heights and ph and mh are used as given.
    ubulong area = 0;
};

// Holds positions as well as sizes, hence signed members. The member order x, y, width, height is
// what the braced lists in the cases rely on.
struct Rect {
    long long x, y, ancho, alto;
    bool operator==(const Rect &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "{" << r.x << ", " << r.y << ", " << r.ancho << ", " << r.alto << "}";
}

// Width in pixels taken by a cell's margins and spacing, which arrive in tenths. Each term is
// divided before adding, so 35 on the left and 35 on the right give 3 + 3 = 6 and not 70 / 10 = 7.
// The expected widths of the cases depend on this rounding.
ubulong horizontales(const nousar_tabla_margenes_t *m)
{
    return m->izquierdo / 10 + m->derecho / 10 + m->espacioIzquierdo / 10 + m->espacioDerecho / 10;
}

// Vertical counterpart of horizontales(), with the same separate rounding: 15 above and 15 below
// make 1 + 1 = 2, so an element 10 high needs a row of 12.
ubulong verticales(const nousar_tabla_margenes_t *m)
{
    return m->superior / 10 + m->inferior / 10 + m->espacioSuperior / 10 + m->espacioInferior / 10;
}

// What the callbacks saw.
struct Registro {
    std::map<const void *, Rect> celdas;          // placement: the cell handed over
    std::map<const void *, Rect> hijos;           // the element inside its margins
    std::map<const void *, nousar_tabla_margenes_t> margenes;
    // Row index and the y told with it, in the order of the calls.
    std::vector<std::pair<ubulong, long long>> filas;
    std::vector<double> factores;
    // Filled by both the sizing and the placement callback, so one loop over it can check either.
    std::vector<ubulong> niveles;
    // Counted apart from the maps, because a second placement of the same element would overwrite
    // its map entry and go unnoticed there.
    int colocados = 0;
};

// Sizing callback: answers preferred and minimum height and width for one element, margins
// included, so the solver works with whole cell sizes. It also logs the factor and level it was
// given. The element pointer must be a Caja and datos a Registro.
void dimension(void *elemento, void *datos, ubulong disponible, const nousar_tabla_margenes_t *m, ubulong *ap,
               ubulong *am, ubulong *wp, ubulong *wm, ubulong nivel, double factor)
{
    const Caja *c = static_cast<const Caja *>(elemento);
    Registro *r = static_cast<Registro *>(datos);
    r->factores.push_back(factor);
    r->niveles.push_back(nivel);
    ubulong h = c->ph, hm = c->mh;
    // UB_ULONG_MAX means that no width is known yet, and then the heights stay those of the
    // element.
    if (c->area != 0 && disponible != UB_ULONG_MAX) {
        // The sizes are unsigned, so a cell narrower than its margins would wrap around on
        // subtraction. Falling back to 1 also keeps the divisor below from being zero.
        ubulong contenido = disponible > horizontales(m) ? disponible - horizontales(m) : 1;
        // Rounds up so that the last partial line has room: an area of 100 in a width of 25 gives
        // (100 + 24) / 25 = 4. Preferred and minimum height become the same, since at a fixed
        // width the text cannot shrink.
        h = hm = std::max<ubulong>(1, (c->area + contenido - 1) / contenido);
    }
    *ap = h + verticales(m);
    *am = hm + verticales(m);
    *wp = c->pw + horizontales(m);
    *wm = c->mw + horizontales(m);
}

// Placement callback: keeps the cell as it was handed over and works out the element's own
// rectangle from the margins. Entries are keyed by the element's address, so the elements must
// stay where they are between adding and checking.
UBBOOL coloca(void *elemento, void *datos, ubulong ancho, ubulong alto, const nousar_tabla_margenes_t *m, ublong x,
              ublong y, ubulong nivel)
{
    Registro *r = static_cast<Registro *>(datos);
    r->niveles.push_back(nivel);
    r->celdas[elemento] = {x, y, ancho, alto};
    // Only the cell margin is added to the corner, not the spacing, so the expected positions hold
    // only if x and y already lie past the spacing. The size does include both, which is why all
    // four amounts are taken off it.
    r->hijos[elemento] = {x + (long long)m->izquierdo / 10, y + (long long)m->superior / 10,
                          (long long)ancho - horizontales(m), (long long)alto - verticales(m)};
    r->margenes[elemento] = *m;
    r->colocados++;
    // Returning CIERTO lets the generation go on to the next element; coloca_y_destruye() shows
    // the other answer.
    return CIERTO;
}

// Row callback. The y it gets is the row's lower edge: rows of 10 and 15 starting at y = 5 are
// told as 15 and 30.
void fila(void *datos, ubulong f, ublong y)
{
    static_cast<Registro *>(datos)->filas.push_back({f, y});
}

// Runs f and turns an internal error into text, the failed expression followed by ": " and the
// message when there is one. Other exceptions pass through and fail the test by themselves.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return std::string(e.expresion()) + (e.mensaje()[0] != '\0' ? std::string(": ") + e.mensaje() : "");
    }
    return "(no error)";
}

// The outputs of one solving, gathered so that a case can compare them in a single step. The order
// is height, minimum height, preferred width, minimum width and whether it fits.
struct Resultado {
    ubulong alto, altoMinimo, anchoPreferido, anchoMinimo;
    bool caben;
    bool operator==(const Resultado &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Resultado &r)
{
    return os << "{alto " << r.alto << ", altoMinimo " << r.altoMinimo << ", pref " << r.anchoPreferido << ", min "
              << r.anchoMinimo << ", caben " << r.caben << "}";
}

// What is asked of the solver. A height of UB_ULONG_MAX sets no limit, and the two flags allow
// widening to fill the width and narrowing to stay within it.
struct Pedido {
    ubulong ancho = 1000, alto = UB_ULONG_MAX;
    bool expandir = true, reducir = true;
};

// Fixture that owns one table and the log its callbacks write to. A test creates tabla_, adds
// elements, solves with calcula() and may then place with genera(), which needs a valid solution.
class NousarTablaTest : public VstTestBase {
protected:
    void TearDown() override
    {
        // Destroying a table sets the pointer to null, so a table that the test has already
        // destroyed is not destroyed twice. The table goes before the base class takes down what
        // it set up.
        if (tabla_ != nullptr)
            nousar_tabla_destruye(&tabla_);
        VstTestBase::TearDown();
    }

    // Solves the table for the given request. The width is in pixels and the limit for horizontal
    // margins in tenths, hence the factor of 10: a request of 100 allows margins of up to 1000
    // tenths.
    Resultado calcula(const Pedido &p, double factor = 1.0, ubulong nivel = 0)
    {
        ubulong alto = 0, altoMinimo = 0, pref = 0, min = 0;
        UBBOOL caben = FALSO;
        nousar_tabla_calcula_disposicion_de_la_tabla(tabla_, dimension, &reg_, p.alto, nivel, p.ancho, p.ancho,
                                                     p.ancho * 10, p.expandir ? CIERTO : FALSO,
                                                     p.reducir ? CIERTO : FALSO, 0, factor, 0, 0, 0, 0, 0, CIERTO,
                                                     &alto, &altoMinimo, &pref, &min, &caben);
        return {alto, altoMinimo, pref, min, caben == CIERTO};
    }

    // Places the table at (x, y) and answers whether all of it fitted.
    bool genera(ublong x, ublong y, ubulong ancho, ublong yMaximo, ublong *yFinal = nullptr)
    {
        // Starts at the failing value, so a generation that did not write its answer would not
        // pass for a fit.
        UBBOOL noCabe = CIERTO;
        ubulong dentro = 0;
        // The first &reg_ goes to the row callback. The second is shared by the sizing and the
        // placement callback, so both must agree on its type.
        nousar_tabla_genera(tabla_, x, &y, ancho, yMaximo, &dentro, &noCabe, coloca, 0, fila, &reg_, dimension, &reg_,
                            0, 0);
        if (yFinal != nullptr)
            *yFinal = y;
        return noCabe == FALSO;
    }

    nousar_tabla_t *tabla_ = nullptr;
    Registro reg_;
};

// A cell or block of a case, with the element's sizes.
struct Elem {
    // First row and column, then last row and column, both ends included: {0, 0, 1, 0} covers two
    // rows of the first column.
    ubulong f1, c1, f2, c2;
    Caja caja;
    ubulong alineacion = NOUSAR_TABLA_IZQUIERDA;
    // When false, the element keeps its preferred size and is set inside the cell by alineacion.
    bool rellena = true;
};

struct Margen {
    // x and y are margins in tenths of a pixel, and codigo selects which of them the call sets.
    ubulong f1, c1, f2, c2, x, y, codigo;
};

struct Expansion {
    ubulong fila, columna, valor;
};

// Builds, solves and places one table per case. Narrowing shares the shortfall by slack: widths 60
// and 50 with minimums 20 and 30 in 80 lack 30 against a slack of 40 + 20, so they give up 20 and
// 10 and both end at 40. Spare or missing size that is shared evenly leaves its odd pixel to the
// last: 91 - 80 = 11 becomes 5 and 6.
TEST_F(NousarTablaTest, SolvesAndPlacesTablesOfCases)
{
    struct Caso {
        std::string nombre;
        ubulong espacioX, espacioY;
        // A block enlarges its columns when they are too narrow together: 101 over columns of 30
        // and 30 lacks 41, shared as 20 and 21, or given whole to an expanding column if the block
        // covers one.
        std::vector<Elem> elementos;
        std::vector<Margen> margenes;
        std::vector<Expansion> expansiones;
        // Heights follow the same rule as widths: rows of 40 and 40 with minimums 20 and 30 in 60
        // lack 20 against a slack of 30, so the first gives up 13 and the second 7, leaving 27 and
        // 33.
        Pedido pedido;
        // The height is the one after expanding or shrinking, while both widths are those the
        // content asks for, whatever width was given.
        Resultado resultado;
        std::vector<Rect> hijos; // in the order of the elements
        // Separate from resultado.caben, which answers for the width: rows of 20 and 30 at their
        // minimum in a height of 40 solve as fitting, yet the generation runs past the room. A
        // table wider than its room fails both.
        bool cabeToda;
    } casos[] = {
        {"two by two at the preferred sizes", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {50, 20, 50, 20}}, {1, 0, 1, 0, {40, 15, 40, 15}},
          {1, 1, 1, 1, {20, 5, 20, 5}}},
         {}, {}, {200, UB_ULONG_MAX, false, true},
         {35, 35, 90, 90, true},
         {{0, 0, 40, 20}, {40, 0, 50, 20}, {0, 20, 40, 15}, {40, 20, 50, 15}}, true},
        {"an expanding column takes the spare width", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {50, 20, 50, 20}}},
         {}, {{0, 1, NOUSAR_TABLA_EXPANDE_ANCHO}}, {120, UB_ULONG_MAX, true, true},
         {20, 20, 80, 80, true},
         {{0, 0, 30, 20}, {30, 0, 90, 20}}, true},
        {"spare width without an expanding column stays unused", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {50, 20, 50, 20}}},
         {}, {}, {120, UB_ULONG_MAX, true, true},
         {20, 20, 80, 80, true},
         {{0, 0, 30, 20}, {30, 0, 50, 20}}, true},
        {"two expanding columns share the spare width, the odd pixel to the last", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {50, 10, 50, 10}}},
         {}, {{0, 0, NOUSAR_TABLA_EXPANDE_AMBOS}, {0, 1, NOUSAR_TABLA_EXPANDE_ANCHO}}, {91, 40, true, true},
         {40, 10, 80, 80, true},
         {{0, 0, 35, 40}, {35, 0, 56, 40}}, true},
        {"short of width: each column gives up slack in proportion", 0, 0,
         {{0, 0, 0, 0, {60, 10, 20, 10}}, {0, 1, 0, 1, {50, 10, 30, 10}}},
         {}, {}, {80, UB_ULONG_MAX, true, true},
         {10, 10, 110, 50, true},
         {{0, 0, 40, 10}, {40, 0, 40, 10}}, true},
        {"below the minimum: minimum widths, running past the width", 0, 0,
         {{0, 0, 0, 0, {60, 10, 20, 10}}, {0, 1, 0, 1, {50, 10, 40, 10}}},
         {}, {}, {50, UB_ULONG_MAX, true, true},
         {10, 10, 110, 60, false},
         {{0, 0, 20, 10}, {20, 0, 40, 10}}, false},
        {"not narrowed when narrowing is not asked for", 0, 0,
         {{0, 0, 0, 0, {60, 10, 20, 10}}},
         {}, {}, {50, UB_ULONG_MAX, true, false},
         {10, 10, 60, 20, false},
         {{0, 0, 60, 10}}, false},
        {"a block wider than its columns shares the deficit, odd pixel last", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {30, 10, 30, 10}}, {1, 0, 1, 1, {101, 10, 101, 10}}},
         {}, {}, {500, UB_ULONG_MAX, false, true},
         {20, 20, 101, 101, true},
         {{0, 0, 50, 10}, {50, 0, 51, 10}, {0, 10, 101, 10}}, true},
        {"a block's deficit goes to its expanding column", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {30, 10, 30, 10}}, {1, 0, 1, 1, {100, 10, 100, 10}}},
         {}, {{1, 1, NOUSAR_TABLA_EXPANDE_ANCHO}}, {100, UB_ULONG_MAX, false, true},
         {20, 20, 100, 100, true},
         {{0, 0, 30, 10}, {30, 0, 70, 10}, {0, 10, 100, 10}}, true},
        {"a tall block spanning rows", 0, 0,
         {{0, 0, 1, 0, {20, 50, 20, 50}}, {0, 1, 0, 1, {20, 10, 20, 10}}, {1, 1, 1, 1, {20, 10, 20, 10}}},
         {}, {}, {500, UB_ULONG_MAX, false, true},
         {50, 50, 40, 40, true},
         {{0, 0, 20, 50}, {20, 0, 20, 25}, {20, 25, 20, 25}}, true},
        {"spacing between columns and rows only, half on each side", 40, 20,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {30, 10, 30, 10}}, {1, 0, 1, 1, {20, 10, 20, 10}}},
         {}, {}, {500, UB_ULONG_MAX, false, true},
         {22, 22, 64, 64, true},
         {{0, 0, 30, 10}, {34, 0, 30, 10}, {0, 12, 64, 10}}, true},
        {"cell margins in tenths, each divided separately", 0, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {30, 10, 30, 10}}},
         {{0, 0, 0, 0, 35, 15, NOUSAR_TABLA_MARGEN_HORIZONTAL | NOUSAR_TABLA_MARGEN_VERTICAL}}, {},
         {500, UB_ULONG_MAX, false, true},
         {12, 12, 66, 66, true},
         {{3, 1, 30, 10}, {36, 0, 30, 12}}, true},
        {"a later setting overrides only the margins it sets", 40, 0,
         {{0, 0, 0, 0, {30, 10, 30, 10}}, {0, 1, 0, 1, {30, 10, 30, 10}}},
         {{0, 0, 0, 1, 20, 20, NOUSAR_TABLA_MARGEN_TODOS}, {0, 1, 0, 1, 0, 0, NOUSAR_TABLA_MARGEN_HORIZONTAL}}, {},
         {500, UB_ULONG_MAX, false, true},
         {14, 14, 66, 66, true},
         {{2, 2, 30, 10}, {36, 2, 30, 10}}, true},
        {"an element that keeps its size, aligned right and at the bottom", 0, 0,
         {{0, 0, 0, 0, {100, 30, 100, 30}}, {1, 0, 1, 0, {20, 10, 20, 10}, NOUSAR_TABLA_DERECHA + NOUSAR_TABLA_ABAJO, false},
          {1, 1, 1, 1, {10, 30, 10, 30}}},
         {}, {}, {500, UB_ULONG_MAX, false, true},
         {60, 60, 110, 110, true},
         {{0, 0, 100, 30}, {80, 50, 20, 10}, {100, 30, 10, 30}}, true},
        {"an element that keeps its size, centred", 0, 0,
         {{0, 0, 0, 0, {100, 30, 100, 30}},
          {1, 0, 1, 0, {20, 10, 20, 10}, NOUSAR_TABLA_CENTRO_HORIZONTAL + NOUSAR_TABLA_CENTRO_VERTICAL, false},
          {1, 1, 1, 1, {10, 31, 10, 31}}},
         {}, {}, {500, UB_ULONG_MAX, false, true},
         {61, 61, 110, 110, true},
         {{0, 0, 100, 30}, {40, 40, 20, 10}, {100, 30, 10, 31}}, true},
        {"short of height: rows give up slack in proportion", 0, 0,
         {{0, 0, 0, 0, {10, 40, 10, 20}}, {1, 0, 1, 0, {10, 40, 10, 30}}},
         {}, {}, {100, 60, true, true},
         {60, 50, 10, 10, true},
         {{0, 0, 10, 27}, {0, 27, 10, 33}}, true},
        {"rows at their minimum run past the room", 0, 0,
         {{0, 0, 0, 0, {10, 40, 10, 20}}, {1, 0, 1, 0, {10, 40, 10, 30}}},
         {}, {}, {100, 40, true, true},
         {50, 50, 10, 10, true},
         {{0, 0, 10, 20}, {0, 20, 10, 30}}, false},
        {"an expanding row takes the spare height", 0, 0,
         {{0, 0, 0, 0, {10, 10, 10, 10}}, {1, 0, 1, 0, {10, 10, 10, 10}}},
         {}, {{1, 0, NOUSAR_TABLA_EXPANDE_ALTO}}, {100, 50, true, true},
         {50, 20, 10, 10, true},
         {{0, 0, 10, 10}, {0, 10, 10, 40}}, true},
        {"heights are asked with the solved width", 0, 0,
         {{0, 0, 0, 0, {40, 1, 20, 1, 100}}},
         {}, {}, {25, UB_ULONG_MAX, true, true},
         {4, 4, 40, 20, true},
         {{0, 0, 25, 4}}, true},
        {"an empty table", 0, 0, {}, {}, {}, {100, 100, true, true}, {0, 0, 0, 0, true}, {}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // No release callback is given, because the elements belong to the vector below and not to
        // the table.
        tabla_ = c.espacioX == 0 && c.espacioY == 0 ? nousar_tabla_crea(nullptr)
                                                     : nousar_tabla_crea_con_margen(c.espacioX, c.espacioY, nullptr);
        std::vector<Caja> cajas;
        // The table keeps the address of each element, so the vector must not move its storage
        // while it grows.
        cajas.reserve(c.elementos.size());
        for (const Elem &e : c.elementos) {
            cajas.push_back(e.caja);
            nousar_tabla_anade_bloque(tabla_, &cajas.back(), e.f1, e.c1, e.f2, e.c2, e.alineacion,
                                      e.rellena ? CIERTO : FALSO);
        }
        // Applied in the listed order, since a later setting overrides an earlier one on the
        // margins it names.
        for (const Margen &m : c.margenes)
            nousar_tabla_set_margenes_celda(tabla_, m.f1, m.c1, m.f2, m.c2, m.x, m.y, m.codigo);
        for (const Expansion &x : c.expansiones)
            nousar_tabla_set_expansion_celda(tabla_, x.fila, x.columna, x.valor);
        // Some cases leave a cell without an element, which the checking close would refuse.
        nousar_tabla_cerrar_sin_comprobar_vacio(tabla_);
        // Starts each case with an empty log, as placements are counted and a new vector may reuse
        // old addresses.
        reg_ = Registro();
        EXPECT_EQ(calcula(c.pedido), c.resultado);
        // Positions are signed and sizes are not, so the mark for no height limit has to be
        // translated. The table starts at y = 0, which makes the height and the lowest y allowed
        // the same number.
        ublong yMaximo = c.pedido.alto == UB_ULONG_MAX ? UB_LONG_MAX : (ublong)c.pedido.alto;
        EXPECT_EQ(genera(0, 0, c.pedido.ancho, yMaximo), c.cabeToda);
        // Stops here on a mismatch, because looking up a missing element in the map would add a
        // zero rectangle and report a misleading position.
        ASSERT_EQ(reg_.colocados, (int)cajas.size()) << "every element is placed, fitting or not";
        for (size_t i = 0; i < cajas.size(); i++)
            EXPECT_EQ(reg_.hijos[&cajas[i]], c.hijos[i]) << "element " << i;
        nousar_tabla_destruye(&tabla_);
    }
}

// Rows of 10 and 15 placed from y = 5 end at 15 and 30. Ending exactly on the limit of 30 still
// counts as fitting.
TEST_F(NousarTablaTest, GenerationStartsAtTheGivenCornerAndTellsEachRow)
{
    tabla_ = nousar_tabla_crea(nullptr);
    Caja a{10, 10, 10, 10}, b{10, 15, 10, 15};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    nousar_tabla_anade_celda(tabla_, &b, 1, 0, 0, CIERTO);
    calcula({100, UB_ULONG_MAX, false, true});
    ublong y = 0;
    EXPECT_TRUE(genera(7, 5, 100, 30, &y));
    EXPECT_EQ(y, 30);
    EXPECT_EQ(reg_.hijos[&a], (Rect{7, 5, 10, 10}));
    EXPECT_EQ(reg_.hijos[&b], (Rect{7, 15, 10, 15}));
    EXPECT_EQ(reg_.filas, (std::vector<std::pair<ubulong, long long>>{{0, 15}, {1, 30}}));

    // These start at values the call must change, so a generation that writes nothing is noticed.
    ubulong dentro = 99;
    UBBOOL noCabe = FALSO;
    ublong y2 = 5;
    // The solution is still valid after a generation, so the table is placed again without
    // solving. With a limit of 20 the first row ends at 15 and the second at 30, past the room.
    // The row callback may be NULL.
    nousar_tabla_genera(tabla_, 0, &y2, 100, 20, &dentro, &noCabe, coloca, 0, NULL, NULL, dimension, &reg_, 0, 0);
    EXPECT_EQ(dentro, 1u) << "only the first row ends within the room";
    EXPECT_EQ(noCabe, CIERTO);
}

// Solving alone is enough here, since the sizing callback logs both values.
TEST_F(NousarTablaTest, CallbacksReceiveTheLevelAndFactor)
{
    tabla_ = nousar_tabla_crea(nullptr);
    Caja a{10, 10, 10, 10};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    calcula({100, UB_ULONG_MAX, false, true}, 0.5, 3);
    // Without this check the loops below would pass on empty logs.
    ASSERT_FALSE(reg_.factores.empty());
    for (double f : reg_.factores)
        EXPECT_EQ(f, 0.5);
    for (ubulong n : reg_.niveles)
        EXPECT_EQ(n, 3u);
}

// The FALSO before the output pointers turns margins off. Spacing of 40 and margins of 30 are set
// and yet the result is the bare content: 10 + 10 = 20 wide and 10 high. Outputs nobody needs are
// passed as NULL.
TEST_F(NousarTablaTest, WithoutMarginsEveryCallbackGetsZeros)
{
    tabla_ = nousar_tabla_crea_con_margen(40, 40, nullptr);
    Caja a{10, 10, 10, 10}, b{10, 10, 10, 10};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    nousar_tabla_anade_celda(tabla_, &b, 0, 1, 0, CIERTO);
    nousar_tabla_set_margenes_celda(tabla_, 0, 0, 0, 1, 30, 30, NOUSAR_TABLA_MARGEN_TODOS);
    ubulong alto = 0, pref = 0;
    UBBOOL caben = FALSO;
    nousar_tabla_calcula_disposicion_de_la_tabla(tabla_, dimension, &reg_, UB_ULONG_MAX, 0, 100, 100, 1000, FALSO,
                                                 CIERTO, 0, 1.0, 0, 0, 0, 0, 0, FALSO, &alto, NULL, &pref, NULL,
                                                 &caben);
    EXPECT_EQ(alto, 10u);
    EXPECT_EQ(pref, 20u);
    EXPECT_EQ(caben, CIERTO);
}

// The limit counts tenths and is inclusive: 30 on each side makes 60, which fits in 60 and not in
// 59. The width of 100 has ample room for 10 + 6 pixels, so the margin limit alone decides.
TEST_F(NousarTablaTest, HorizontalMarginsBeyondTheLimitDoNotFit)
{
    tabla_ = nousar_tabla_crea(nullptr);
    Caja a{10, 10, 10, 10};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    nousar_tabla_set_margenes_celda(tabla_, 0, 0, 0, 0, 30, 0, NOUSAR_TABLA_MARGEN_HORIZONTAL);
    for (ubulong limite : {60u, 59u}) {
        UBBOOL caben = FALSO;
        nousar_tabla_calcula_disposicion_de_la_tabla(tabla_, dimension, &reg_, UB_ULONG_MAX, 0, 100, 100, limite,
                                                     FALSO, CIERTO, 0, 1.0, 0, 0, 0, 0, 0, CIERTO, NULL, NULL, NULL,
                                                     NULL, &caben);
        EXPECT_EQ(caben, limite >= 60 ? CIERTO : FALSO) << limite;
    }
}

TEST_F(NousarTablaTest, ClosingAndMisuseAreInternalErrors)
{
    // Static, so the lambdas can take their addresses without capturing anything.
    static Caja a{10, 10, 10, 10}, b{10, 10, 10, 10};
    struct Caso {
        std::string nombre;
        std::function<void(nousar_tabla_t *)> hace;
        // The text as expresion_de() builds it, so changing a checked expression or its message in
        // the table code means changing it here too.
        std::string expresion;
    } casos[] = {
        {"a full table closes", [](nousar_tabla_t *t) {
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             nousar_tabla_anade_celda(t, &b, 0, 1, 0, CIERTO);
             nousar_tabla_cerrar(t);
         }, "(no error)"},
        {"two elements in one cell", [](nousar_tabla_t *t) {
             // The block covers rows and columns 0 to 1, so the cell at (1, 1) lies under it.
             nousar_tabla_anade_bloque(t, &a, 0, 0, 1, 1, 0, CIERTO);
             nousar_tabla_anade_celda(t, &b, 1, 1, 0, CIERTO);
             nousar_tabla_cerrar_sin_comprobar_vacio(t);
         }, "i_se_solapan(e, elementos[j]) == false: two elements share a cell"},
        {"an empty cell", [](nousar_tabla_t *t) {
             // Two elements on the diagonal make a table of 2 x 2, of which they cover 2 cells out
             // of 4.
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             nousar_tabla_anade_celda(t, &b, 1, 1, 0, CIERTO);
             nousar_tabla_cerrar(t);
         }, "area == (uint64_t)numFilas * numColumnas: the table has empty cells"},
        {"an empty cell without the check", [](nousar_tabla_t *t) {
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             nousar_tabla_anade_celda(t, &b, 1, 1, 0, CIERTO);
             nousar_tabla_cerrar_sin_comprobar_vacio(t);
         }, "(no error)"},
        {"an expansion outside the table", [](nousar_tabla_t *t) {
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             // One element makes a table of one row and one column, so column 3 lies outside it.
             nousar_tabla_set_expansion_celda(t, 0, 3, NOUSAR_TABLA_EXPANDE_ANCHO);
             nousar_tabla_cerrar(t);
         }, "x.expansion == NOUSAR_TABLA_EXPANDE_NADA || (x.fila < numFilas && x.columna < numColumnas): "
            "expansion outside the table"},
        {"a block given backwards", [](nousar_tabla_t *t) { nousar_tabla_anade_bloque(t, &a, 2, 0, 1, 0, 0, CIERTO); },
         "fila1 <= fila2"},
        {"a cell beyond the limit",
         [](nousar_tabla_t *t) { nousar_tabla_anade_celda(t, &a, 0, UB_ULONG_MAX, 0, CIERTO); },
         "columna2 < NOUSAR_TABLA_LIMITE"},
        {"an alignment code out of range", [](nousar_tabla_t *t) { nousar_tabla_anade_celda(t, &a, 0, 0, 9, CIERTO); },
         "alineacion <= NOUSAR_TABLA_DERECHA + NOUSAR_TABLA_ABAJO"},
        {"a margin code of none", [](nousar_tabla_t *t) { nousar_tabla_set_margenes_celda(t, 0, 0, 0, 0, 1, 1, 0); },
         "codigo >= 1 && codigo <= NOUSAR_TABLA_MARGEN_TODOS"},
        {"generating before solving", [](nousar_tabla_t *t) {
             // The table is neither closed nor solved here; the missing solution is what gets
             // reported.
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             ublong y = 0;
             UBBOOL no = FALSO;
             nousar_tabla_genera(t, 0, &y, 10, 10, NULL, &no, coloca, 0, NULL, NULL, dimension, NULL, 0, 0);
         }, "tabla->solucion.valida == true: the table was not solved after its last change"},
        {"generating after a change", [](nousar_tabla_t *t) {
             Registro r;
             nousar_tabla_anade_celda(t, &a, 0, 0, 0, CIERTO);
             nousar_tabla_calcula_disposicion_de_la_tabla(t, dimension, &r, UB_ULONG_MAX, 0, 100, 100, 1000, FALSO,
                                                          CIERTO, 0, 1.0, 0, 0, 0, 0, 0, CIERTO, NULL, NULL, NULL,
                                                          NULL, NULL);
             // Any solution found before this setting is dropped, as the expansion would change
             // the widths; the table has to be solved again before placing.
             nousar_tabla_set_expansion_celda(t, 0, 0, NOUSAR_TABLA_EXPANDE_ANCHO);
             ublong y = 0;
             UBBOOL no = FALSO;
             nousar_tabla_genera(t, 0, &y, 10, 10, NULL, &no, coloca, 0, NULL, NULL, dimension, &r, 0, 0);
         }, "tabla->solucion.valida == true: the table was not solved after its last change"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        tabla_ = nousar_tabla_crea(nullptr);
        // The table survives a refused call, so it can still be destroyed normally below.
        EXPECT_EQ(expresion_de([&] { c.hace(tabla_); }), c.expresion);
        nousar_tabla_destruye(&tabla_);
    }
}

// Global because the release callback receives the element and no data pointer of its own.
std::vector<void *> g_liberados;

// Notes the element and clears the pointer it was handed. Nothing is freed, since the elements are
// locals of the test.
void libera(void **elemento)
{
    g_liberados.push_back(*elemento);
    *elemento = nullptr;
}

TEST_F(NousarTablaTest, DestroyingHandsEveryElementStillInTheTableToTheReleaseCallback)
{
    g_liberados.clear();
    tabla_ = nousar_tabla_crea(libera);
    Caja a{1, 1, 1, 1}, b{1, 1, 1, 1}, c{1, 1, 1, 1};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    nousar_tabla_anade_celda(tabla_, &b, 0, 1, 0, CIERTO);
    nousar_tabla_anade_bloque(tabla_, &c, 1, 0, 1, 1, 0, CIERTO);
    // A removed element goes back to its owner: it is not released with the table, and removing it
    // again answers FALSO.
    EXPECT_EQ(nousar_tabla_quita_elemento(tabla_, &b), CIERTO);
    EXPECT_EQ(nousar_tabla_quita_elemento(tabla_, &b), FALSO);
    nousar_tabla_destruye(&tabla_);
    EXPECT_EQ(tabla_, nullptr);
    // Released in the order of adding, with b absent because it was taken out.
    EXPECT_EQ(g_liberados, (std::vector<void *>{&a, &c}));
}

// A placement callback that destroys the table and stops the generation.
struct Destructor {
    // Address of the test's own pointer, so that destroying the table through it also clears the
    // fixture's.
    nousar_tabla_t **tabla;
    int llamadas = 0;
};

// Destroys the table from inside its own generation. It must answer FALSO afterwards, as there is
// no table left to go on with.
UBBOOL coloca_y_destruye(void *, void *datos, ubulong, ubulong, const nousar_tabla_margenes_t *, ublong, ublong,
                         ubulong)
{
    Destructor *d = static_cast<Destructor *>(datos);
    d->llamadas++;
    nousar_tabla_destruye(d->tabla);
    return FALSO;
}

// Sizing callback for the test below. The generation hands the placement data to it as well, here
// a Destructor, so it ignores that and logs to a Registro of its own.
void dimension_simple(void *elemento, void *, ubulong, const nousar_tabla_margenes_t *m, ubulong *ap, ubulong *am,
                      ubulong *wp, ubulong *wm, ubulong, double)
{
    static Registro registro;
    // A width of 0 does no harm with elements whose area is 0, because their heights do not depend
    // on it.
    dimension(elemento, &registro, 0, m, ap, am, wp, wm, 0, 1.0);
}

// Two elements are added so that stopping can be seen: after the first placement destroys the
// table, the second is not attempted. The fixture's pointer ends up null, which leaves TearDown
// nothing to destroy.
TEST_F(NousarTablaTest, APlacementCallbackMayDestroyTheTableAndStopTheGeneration)
{
    tabla_ = nousar_tabla_crea(nullptr);
    Caja a{10, 10, 10, 10}, b{10, 10, 10, 10};
    nousar_tabla_anade_celda(tabla_, &a, 0, 0, 0, CIERTO);
    nousar_tabla_anade_celda(tabla_, &b, 1, 0, 0, CIERTO);
    calcula({100, UB_ULONG_MAX, false, true});
    Destructor d{&tabla_};
    ublong y = 0;
    UBBOOL no = FALSO;
    nousar_tabla_genera(tabla_, 0, &y, 100, 100, NULL, &no, coloca_y_destruye, 0, NULL, NULL, dimension_simple, &d, 0,
                        0);
    EXPECT_EQ(d.llamadas, 1);
    EXPECT_EQ(tabla_, nullptr);
}

} // namespace
