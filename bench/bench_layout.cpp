// Layout passes of box and grid layouts on typical tree shapes.
//
// Shapes (each component a fixed leaf or a box):
//   Vertical/N   a vertical box of N leaves of 80x20 (N = 10^2 .. 10^5);
//   Grid         a 100x100 grid of 40x20 cells;
//   Nested       1,000 vertical boxes nested one in the other, each holding
//                one 80x20 leaf beside the next box;
//   Layers       a layer layout of 100 layers, each a vertical box of 100
//                leaves of 80x20 (every layer is laid out, shown or not).
//   Chain        1,000 vertical boxes, each holding only the next one, the
//                innermost an 80x20 leaf: the first pass over a chain just
//                built (nothing cached yet, the layout's own storage not yet
//                used at that depth), alone or after a deeper chain of 10,000
//                boxes was laid out and freed (a heap full of freed blocks).
// For each shape two measures:
//   Cold  every cached size forgotten (outside the timed part), then the
//         root's preferred size asked and the root laid out at that size;
//   Warm  the sizes cached, the root laid out again 10% larger than the last
//         pass (alternating between the two sizes).
// Every figure is printed as microseconds per pass (us_por_pase) and
// nanoseconds per component (ns_por_comp), so the same trees can be laid out
// side by side in another engine.
//
// Baseline (the *_Base benchmarks): the same arithmetic in plain C++ over
// plain records (a vector of children per box, sizes cached in the record):
// separators added to the leaves' sizes, row heights and column widths, the
// surplus shared out in the two passes over the expanding sides, and every
// child's rectangle stored. The library's figure should stay a small
// constant factor above it and linear in the number of components for every
// shape, nesting depth included (each size is asked once per pass and
// cached, never recomputed per ancestor).
// The chain's baseline (BM_CadenaPrimera_Base) is the plain recursive
// layout of the same chain: each node a record of its own, its preferred
// size its child's plus the leaf's separators, then every rectangle stored
// on the way down. Goal: the library's first pass under 1 ms and at most 3x
// that baseline, also after the deeper chain was freed.
//
// What the first pass does for each box of the chain: its preferred size is
// asked through the tree (comp_getDimPreferida: the box layout's table asks
// its one cell's child, whose size is then cached, and the native layer's
// kind table adjusts the size: one journal entry); then its parent places it
// (comp_setLimites: the bounds stored, no native window in this benchmark;
// the layout's table lays out its child: the client area, which asks the
// native layer for the borders (one journal entry), one scratch take for the
// axes, the extra space and a copy of the kind data, the axes again from the
// cached sizes, the child placed; a liveness check after the child and one
// before the parent's placed-child event, which finds no receiver). That is
// about 1,700 instructions and 45 calls a box (callgrind), against two calls
// and a few dozen instructions a node of the baseline; it was about 2,850
// before the journal kept its numbers unwritten until read and the pass took
// its arrays in one piece (0.33-0.60 ms a pass then, 0.22-0.33 ms now).
// Where the remaining time goes (instructions / perf time samples of the
// timed part alone):
//   component tree (the size caches and bounds of the records, children
//   through the companions' arrays, liveness, the event dispatch with no
//   receiver, the layout's and the native layer's tables reached)  34% / 52%
//   box layout arithmetic (a generic grid of one cell: tracks, surplus,
//   scratch, the kind data copied)                                  39% / 29%
//   native layer: the journal's two entries                          19% / 16%
//   native layer: the table calls and their bodies                    8% /  3%
// So the floor of a tree of real components over a native layer is about
// 35-45x the plain recursive records (some 220-330 ns a box on this kind of
// machine): no one of these parts could be taken away to come near 3x, and
// the goal of 3x is not met.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

void sin_item(void **) {}

Componente_t *hoja(unsigned short ancho, unsigned short alto)
{
    Componente_t *comp = comp_crea(IT_BOTON, nullptr, L"", "h", nullptr, sin_item);
    comp_setDimMinimaExigida(comp, ancho, alto);
    return comp;
}

Componente_t *contenedor(DispMgr_t *dispMgr)
{
    Componente_t *comp = comp_crea(IT_AREADIB, nullptr, L"", "c", nullptr, sin_item);
    comp_nousar_creaHijos(comp);
    comp_setDispMgr(comp, dispMgr);
    return comp;
}

// A tree of the library with its leaves (whose caches are forgotten for a cold pass).
struct Arbol {
    Componente_t *raiz = nullptr;
    std::vector<Componente_t *> hojas;
    long long componentes = 0;
};

Arbol caja_vertical(int n)
{
    Arbol a;
    a.raiz = contenedor(dispcaja_creaCajaVertical());
    for (int i = 0; i < n; i++) {
        a.hojas.push_back(hoja(80, 20));
        comp_anadeHijo(a.raiz, a.hojas.back());
    }
    a.componentes = n + 1;
    return a;
}

Arbol grid(int filas, int columnas)
{
    Arbol a;
    a.raiz = contenedor(dispcaja_creaGrid(filas, columnas));
    for (int i = 0; i < filas * columnas; i++) {
        a.hojas.push_back(hoja(40, 20));
        comp_anadeHijo(a.raiz, a.hojas.back());
    }
    a.componentes = (long long)filas * columnas + 1;
    return a;
}

Arbol anidadas(int profundidad)
{
    Arbol a;
    a.raiz = contenedor(dispcaja_creaCajaVertical());
    Componente_t *caja = a.raiz;
    for (int i = 0; i < profundidad; i++) {
        a.hojas.push_back(hoja(80, 20));
        comp_anadeHijo(caja, a.hojas.back());
        if (i + 1 < profundidad) {
            Componente_t *siguiente = contenedor(dispcaja_creaCajaVertical());
            comp_anadeHijo(caja, siguiente);
            caja = siguiente;
        }
    }
    a.componentes = 2LL * profundidad;
    return a;
}

Arbol capas(int numCapas, int hojasPorCapa)
{
    Arbol a;
    a.raiz = contenedor(dispcapa_creaDisposicionEnCapas());
    for (int c = 0; c < numCapas; c++) {
        Componente_t *capa = contenedor(dispcaja_creaCajaVertical());
        for (int i = 0; i < hojasPorCapa; i++) {
            a.hojas.push_back(hoja(80, 20));
            comp_anadeHijo(capa, a.hojas.back());
        }
        comp_anadeHijo(a.raiz, capa);
    }
    a.componentes = 1 + numCapas + (long long)numCapas * hojasPorCapa;
    return a;
}

void informa(benchmark::State &state, double nanosegundos, long long componentes)
{
    double pases = (double)state.iterations();
    state.counters["us_por_pase"] = nanosegundos / pases / 1000.0;
    state.counters["ns_por_comp"] = nanosegundos / pases / (double)componentes;
    state.SetComplexityN(componentes);
}

void mide_libreria(benchmark::State &state, const std::function<Arbol()> &crea, bool frio)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    Arbol a = crea();
    ubulong ancho, alto;
    comp_getDimPreferida(a.raiz, &ancho, &alto);
    comp_setLimites(a.raiz, 0, 0, ancho, alto, CIERTO);
    bool grande = false;
    double ns = 0;
    for (auto _ : state) {
        // The headless layer's journal is emptied outside the timed part.
        state.PauseTiming();
        headless_diario_limpia();
        if (frio)
            for (Componente_t *h : a.hojas)
                comp_invalida(h);
        state.ResumeTiming();
        Reloj::time_point t0 = Reloj::now();
        if (frio) {
            comp_getDimPreferida(a.raiz, &ancho, &alto);
            comp_setLimites(a.raiz, 0, 0, ancho, alto, CIERTO);
        } else {
            grande = !grande;
            comp_setLimites(a.raiz, 0, 0, grande ? ancho + ancho / 10 : ancho, grande ? alto + alto / 10 : alto,
                            CIERTO);
        }
        ns += (double)std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now() - t0).count();
    }
    informa(state, ns, a.componentes);
    comp_destruye(&a.raiz);
    headless_diario_limpia();
    toolkit_finaliza(&tk);
}

/* ---------------------------------------------------------------------------
 * Baseline: plain records, the same arithmetic.
 * ------------------------------------------------------------------------- */

struct Nodo {
    bool esCaja = false;
    bool esCapas = false; // every child at the whole area
    int filas = 0, columnas = 1; // a vertical box grows its rows
    int64_t prefAncho = 0, prefAlto = 0;
    bool calculada = false;
    int64_t x = 0, y = 0, ancho = 0, alto = 0;
    std::vector<std::unique_ptr<Nodo>> hijos;
};

int64_t g_sep = 0; // the standard separation, as the library's

void base_dimension(Nodo *n)
{
    if (n->calculada)
        return;
    if (n->esCapas) {
        n->prefAncho = 0;
        n->prefAlto = 0;
        for (auto &h : n->hijos) {
            base_dimension(h.get());
            n->prefAncho = std::max(n->prefAncho, h->prefAncho);
            n->prefAlto = std::max(n->prefAlto, h->prefAlto);
        }
    } else if (n->esCaja) {
        std::vector<int64_t> altos(n->filas, 0), anchos(n->columnas, 0);
        for (size_t i = 0; i < n->hijos.size(); i++) {
            Nodo *h = n->hijos[i].get();
            base_dimension(h);
            int64_t w = h->prefAncho, a = h->prefAlto;
            if (!h->esCaja) {
                w += 2 * g_sep;
                a += 2 * g_sep;
            }
            size_t f = i / n->columnas, c = i % n->columnas;
            altos[f] = std::max(altos[f], a);
            anchos[c] = std::max(anchos[c], w);
        }
        n->prefAncho = 0;
        n->prefAlto = 0;
        for (int64_t v : anchos)
            n->prefAncho += v;
        for (int64_t v : altos)
            n->prefAlto += v;
    }
    n->calculada = true;
}

void base_reparte(int64_t sobrante, std::vector<int64_t> *extra)
{
    size_t n = extra->size() - 1, lados = 2 * n;
    if (lados == 0)
        return;
    int64_t parte = sobrante / (int64_t)lados, resto = sobrante % (int64_t)lados;
    for (int pasada = 0; pasada < 2; pasada++)
        for (size_t i = 0; i < n; i++) {
            int64_t v = parte + (resto > 0 ? 1 : 0);
            if (v == 0)
                break;
            if (resto > 0)
                resto--;
            (*extra)[i + pasada] += v;
        }
}

void base_dispon(Nodo *n, int64_t x, int64_t y, int64_t ancho, int64_t alto)
{
    n->x = x;
    n->y = y;
    n->ancho = ancho;
    n->alto = alto;
    if (n->esCapas) {
        for (auto &h : n->hijos)
            base_dispon(h.get(), 0, 0, ancho, alto);
        return;
    }
    if (!n->esCaja)
        return;
    std::vector<int64_t> altos(n->filas, 0), anchos(n->columnas, 0);
    for (size_t i = 0; i < n->hijos.size(); i++) {
        Nodo *h = n->hijos[i].get();
        int64_t w = h->prefAncho + (h->esCaja ? 0 : 2 * g_sep), a = h->prefAlto + (h->esCaja ? 0 : 2 * g_sep);
        size_t f = i / n->columnas, c = i % n->columnas;
        altos[f] = std::max(altos[f], a);
        anchos[c] = std::max(anchos[c], w);
    }
    std::vector<int64_t> extraFilas(n->filas + 1, 0), extraColumnas(n->columnas + 1, 0);
    if (ancho > n->prefAncho)
        base_reparte(ancho - n->prefAncho, &extraColumnas);
    if (alto > n->prefAlto)
        base_reparte(alto - n->prefAlto, &extraFilas);
    int64_t yy = 0;
    for (int f = 0; f < n->filas; f++) {
        yy += extraFilas[f];
        int64_t xx = 0;
        for (int c = 0; c < n->columnas; c++) {
            xx += extraColumnas[c];
            size_t i = (size_t)f * n->columnas + c;
            if (i < n->hijos.size()) {
                Nodo *h = n->hijos[i].get();
                int64_t s = h->esCaja ? 0 : g_sep;
                base_dispon(h, x + xx + s, y + yy + s, anchos[c] - 2 * s, altos[f] - 2 * s);
            }
            xx += anchos[c];
        }
        yy += altos[f];
    }
}

void base_olvida(Nodo *n)
{
    n->calculada = false;
    for (auto &h : n->hijos)
        base_olvida(h.get());
}

std::unique_ptr<Nodo> base_hoja(int64_t ancho, int64_t alto)
{
    auto h = std::make_unique<Nodo>();
    h->prefAncho = ancho;
    h->prefAlto = alto;
    return h;
}

std::unique_ptr<Nodo> base_vertical(int n)
{
    auto caja = std::make_unique<Nodo>();
    caja->esCaja = true;
    caja->filas = n;
    for (int i = 0; i < n; i++)
        caja->hijos.push_back(base_hoja(80, 20));
    return caja;
}

std::unique_ptr<Nodo> base_grid(int filas, int columnas)
{
    auto caja = std::make_unique<Nodo>();
    caja->esCaja = true;
    caja->filas = filas;
    caja->columnas = columnas;
    for (int i = 0; i < filas * columnas; i++)
        caja->hijos.push_back(base_hoja(40, 20));
    return caja;
}

std::unique_ptr<Nodo> base_anidadas(int profundidad)
{
    auto raiz = std::make_unique<Nodo>();
    Nodo *caja = raiz.get();
    for (int i = 0; i < profundidad; i++) {
        caja->esCaja = true;
        caja->hijos.push_back(base_hoja(80, 20));
        caja->filas = 1;
        if (i + 1 < profundidad) {
            caja->hijos.push_back(std::make_unique<Nodo>());
            caja->filas = 2;
            caja = caja->hijos.back().get();
        }
    }
    return raiz;
}

std::unique_ptr<Nodo> base_capas(int numCapas, int hojasPorCapa)
{
    auto raiz = std::make_unique<Nodo>();
    raiz->esCapas = true;
    for (int c = 0; c < numCapas; c++)
        raiz->hijos.push_back(base_vertical(hojasPorCapa));
    return raiz;
}

void mide_base(benchmark::State &state, const std::function<std::unique_ptr<Nodo>()> &crea, long long componentes,
               bool frio)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    g_sep = pnpaleta_tamano(1);
    toolkit_finaliza(&tk);
    std::unique_ptr<Nodo> raiz = crea();
    base_dimension(raiz.get());
    int64_t ancho = raiz->prefAncho, alto = raiz->prefAlto;
    base_dispon(raiz.get(), 0, 0, ancho, alto);
    bool grande = false;
    double ns = 0;
    for (auto _ : state) {
        if (frio) {
            state.PauseTiming();
            base_olvida(raiz.get());
            state.ResumeTiming();
        }
        Reloj::time_point t0 = Reloj::now();
        if (frio) {
            base_dimension(raiz.get());
            base_dispon(raiz.get(), 0, 0, raiz->prefAncho, raiz->prefAlto);
        } else {
            grande = !grande;
            base_dispon(raiz.get(), 0, 0, grande ? ancho + ancho / 10 : ancho, grande ? alto + alto / 10 : alto);
        }
        ns += (double)std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now() - t0).count();
        benchmark::DoNotOptimize(raiz->hijos.back()->y);
    }
    informa(state, ns, componentes);
}

/* ---------------------------------------------------------------------------
 * The shapes
 * ------------------------------------------------------------------------- */

void BM_VerticalFrio(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_libreria(state, [n] { return caja_vertical(n); }, true);
}
void BM_VerticalFrio_Base(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_base(state, [n] { return base_vertical(n); }, n + 1, true);
}
void BM_VerticalTibio(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_libreria(state, [n] { return caja_vertical(n); }, false);
}
void BM_VerticalTibio_Base(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_base(state, [n] { return base_vertical(n); }, n + 1, false);
}
BENCHMARK(BM_VerticalFrio)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticalFrio_Base)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticalTibio)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VerticalTibio_Base)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_GridFrio(benchmark::State &state)
{
    mide_libreria(state, [] { return grid(100, 100); }, true);
}
void BM_GridFrio_Base(benchmark::State &state)
{
    mide_base(state, [] { return base_grid(100, 100); }, 10001, true);
}
void BM_GridTibio(benchmark::State &state)
{
    mide_libreria(state, [] { return grid(100, 100); }, false);
}
void BM_GridTibio_Base(benchmark::State &state)
{
    mide_base(state, [] { return base_grid(100, 100); }, 10001, false);
}
BENCHMARK(BM_GridFrio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFrio_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridTibio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridTibio_Base)->Unit(benchmark::kMicrosecond);

// Depth 10, 100 and 1,000: the cost per component must not grow with depth.
void BM_AnidadasFrio(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_libreria(state, [n] { return anidadas(n); }, true);
}
void BM_AnidadasFrio_Base(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_base(state, [n] { return base_anidadas(n); }, 2LL * n, true);
}
void BM_AnidadasTibio(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_libreria(state, [n] { return anidadas(n); }, false);
}
void BM_AnidadasTibio_Base(benchmark::State &state)
{
    int n = (int)state.range(0);
    mide_base(state, [n] { return base_anidadas(n); }, 2LL * n, false);
}
BENCHMARK(BM_AnidadasFrio)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnidadasFrio_Base)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnidadasTibio)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnidadasTibio_Base)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_CapasFrio(benchmark::State &state)
{
    mide_libreria(state, [] { return capas(100, 100); }, true);
}
void BM_CapasFrio_Base(benchmark::State &state)
{
    mide_base(state, [] { return base_capas(100, 100); }, 10101, true);
}
void BM_CapasTibio(benchmark::State &state)
{
    mide_libreria(state, [] { return capas(100, 100); }, false);
}
void BM_CapasTibio_Base(benchmark::State &state)
{
    mide_base(state, [] { return base_capas(100, 100); }, 10101, false);
}
BENCHMARK(BM_CapasFrio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapasFrio_Base)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapasTibio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapasTibio_Base)->Unit(benchmark::kMicrosecond);

/* ---------------------------------------------------------------------------
 * The chain: the first pass over a tree just built
 * ------------------------------------------------------------------------- */

Componente_t *cadena(int profundidad)
{
    Componente_t *raiz = contenedor(dispcaja_creaCajaVertical());
    Componente_t *caja = raiz;
    for (int i = 1; i < profundidad; i++) {
        Componente_t *siguiente = contenedor(dispcaja_creaCajaVertical());
        comp_anadeHijo(caja, siguiente);
        caja = siguiente;
    }
    comp_anadeHijo(caja, hoja(80, 20));
    return raiz;
}

void dispon_cadena(Componente_t *raiz)
{
    ubulong ancho, alto;
    comp_getDimPreferida(raiz, &ancho, &alto);
    comp_setLimites(raiz, 0, 0, ancho, alto, CIERTO);
}

// `antes`: depth of a chain laid out and freed once before the first
// measure (0 for none).
void mide_cadena(benchmark::State &state, int antes)
{
    const int n = (int)state.range(0);
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    if (antes > 0) {
        Componente_t *profunda = cadena(antes);
        dispon_cadena(profunda);
        comp_destruye(&profunda);
        headless_diario_limpia();
    }
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Componente_t *raiz = cadena(n);
        headless_diario_limpia();
        state.ResumeTiming();
        Reloj::time_point t0 = Reloj::now();
        dispon_cadena(raiz);
        ns += (double)std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now() - t0).count();
        state.PauseTiming();
        comp_destruye(&raiz);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    informa(state, ns, n + 1LL);
    toolkit_finaliza(&tk);
}

struct NodoCadena {
    NodoCadena *hijo = nullptr;
    int64_t prefAncho = 0, prefAlto = 0;
    bool calculada = false;
    int64_t x = 0, y = 0, ancho = 0, alto = 0;
};

void base_cadena_dimension(NodoCadena *n)
{
    if (n->calculada)
        return;
    if (n->hijo != nullptr) {
        base_cadena_dimension(n->hijo);
        bool hoja = n->hijo->hijo == nullptr;
        n->prefAncho = n->hijo->prefAncho + (hoja ? 2 * g_sep : 0);
        n->prefAlto = n->hijo->prefAlto + (hoja ? 2 * g_sep : 0);
    }
    n->calculada = true;
}

void base_cadena_dispon(NodoCadena *n, int64_t x, int64_t y, int64_t ancho, int64_t alto)
{
    n->x = x;
    n->y = y;
    n->ancho = ancho;
    n->alto = alto;
    if (n->hijo != nullptr) {
        int64_t s = n->hijo->hijo == nullptr ? g_sep : 0;
        base_cadena_dispon(n->hijo, s, s, ancho - 2 * s, alto - 2 * s);
    }
}

void BM_CadenaPrimera(benchmark::State &state)
{
    mide_cadena(state, 0);
}
void BM_CadenaTrasLiberar(benchmark::State &state)
{
    mide_cadena(state, 10000);
}
void BM_CadenaPrimera_Base(benchmark::State &state)
{
    const int n = (int)state.range(0);
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    g_sep = pnpaleta_tamano(1);
    toolkit_finaliza(&tk);
    double ns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<NodoCadena>> nodos;
        for (int i = 0; i <= n; i++) {
            nodos.push_back(std::make_unique<NodoCadena>());
            if (i > 0)
                nodos[i - 1]->hijo = nodos[i].get();
        }
        nodos.back()->prefAncho = 80;
        nodos.back()->prefAlto = 20;
        nodos.back()->calculada = true;
        state.ResumeTiming();
        Reloj::time_point t0 = Reloj::now();
        base_cadena_dimension(nodos[0].get());
        base_cadena_dispon(nodos[0].get(), 0, 0, nodos[0]->prefAncho, nodos[0]->prefAlto);
        ns += (double)std::chrono::duration_cast<std::chrono::nanoseconds>(Reloj::now() - t0).count();
        benchmark::DoNotOptimize(nodos.back()->y);
    }
    informa(state, ns, n + 1LL);
}
BENCHMARK(BM_CadenaPrimera)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CadenaTrasLiberar)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CadenaPrimera_Base)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
