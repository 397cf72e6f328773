// Building trees: the costs of linking that grow with the tree.
//
// - BM_CadenaPaneles/N: a chain of N nested panels (each added to the last
//   one), N = 10^3 and 10^4, then destroyed outside the timed part.
//   BM_CadenaBordes/N: the same chain of panels with border layouts, each
//   one in the centre of the one above. Their baseline, BM_CadenaBase/N, is
//   plain C++ doing the same bookkeeping: a record per level with a vector of
//   children, the refusal of a child that is an ancestor of its parent, and
//   the cached sizes forgotten up the chain as far as they are still cached.
//   Linear growth is 10x from 10^3 to 10^4 levels.
// - BM_Porcentajes/N: a vertical percentage layout with N children (N = 10^4
//   and 10^5), each added with a share of 1/N. Its baseline,
//   BM_PorcentajesBase/N, appends each child to a vector and its share to
//   another, capping it as the running sum requires. Linear growth is 10x.
// Growth between sizes depends on the heap each size meets: a component
// takes about 1.1 KB, so the C library gives the freed memory of a large
// tree back to the system and the next build of that size touches fresh
// pages again (at 10^5 children, page faults are about 40% of the time),
// while a smaller size, run after a larger one, finds its memory warm. To
// compare sizes in one state, run with freed memory kept, e.g.
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=4000000000.
// A chain's cost per level does not depend on the depth: timed in slices of
// 1,000 levels, the last slice of a 10^4 chain costs what the first does; a
// chain of 10^3 levels (about 1 MB) is built in memory still in the caches
// from the previous build, one of 10^4 (about 11 MB) is not.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispporc.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Toolkit {
    Toolkit() { tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr); }
    ~Toolkit() { toolkit_finaliza(&tk); }
    toolkit_t *tk;
};

void cadena(benchmark::State &state, bool bordes)
{
    Toolkit toolkit;
    const int n = (int)state.range(0);
    for (auto _ : state) {
        Panel_t *raiz = bordes ? panel_creaConDisposicion("raiz", dispborde_creaDisposicionEnBordes())
                               : panel_crea("raiz");
        Panel_t *ultimo = raiz;
        for (int i = 1; i < n; i++) {
            Panel_t *panel = bordes ? panel_creaConDisposicion("nivel", dispborde_creaDisposicionEnBordes())
                                    : panel_crea("nivel");
            if (bordes)
                panel_anadeEnBorde(ultimo, panel_getComp(panel), BORDE_CENTRO);
            else
                panel_anadePanel(ultimo, panel);
            ultimo = panel;
        }
        state.PauseTiming();
        Componente_t *comp = panel_getComp(raiz);
        comp_destruye(&comp);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_CadenaPaneles(benchmark::State &state)
{
    cadena(state, false);
}

void BM_CadenaBordes(benchmark::State &state)
{
    cadena(state, true);
}

struct NodoPlano {
    std::wstring texto;
    std::string id;
    NodoPlano *padre = nullptr;
    std::vector<NodoPlano *> hijos;
    unsigned long anchoPreferido = 0x7FFFFFFF, altoPreferido = 0x7FFFFFFF;
    bool preferidaCalculada = false;
};

void anade_plano(NodoPlano *padre, NodoPlano *hijo)
{
    if (!hijo->hijos.empty())
        for (NodoPlano *a = padre; a != nullptr; a = a->padre)
            if (a == hijo)
                std::abort();
    padre->hijos.push_back(hijo);
    hijo->padre = padre;
    for (NodoPlano *a = padre; a != nullptr && a->preferidaCalculada; a = a->padre) {
        a->preferidaCalculada = false;
        a->anchoPreferido = a->altoPreferido = 0x7FFFFFFF;
    }
}

void BM_CadenaBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        std::vector<NodoPlano *> nodos;
        nodos.reserve(n);
        nodos.push_back(new NodoPlano{L"", "raiz"});
        for (int i = 1; i < n; i++) {
            nodos.push_back(new NodoPlano{L"", "nivel"});
            anade_plano(nodos[i - 1], nodos[i]);
        }
        benchmark::DoNotOptimize(nodos.data());
        state.PauseTiming();
        for (NodoPlano *nodo : nodos)
            delete nodo;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_Porcentajes(benchmark::State &state)
{
    Toolkit toolkit;
    const int n = (int)state.range(0);
    for (auto _ : state) {
        Panel_t *panel = panel_creaConDisposicion("porcentajes", dispporc_creaCajaVertical());
        Componente_t *comp = panel_getComp(panel);
        for (int i = 0; i < n; i++)
            dispporc_anadeEnProp(comp, panel_getComp(panel_crea("hijo")), 1. / n);
        state.PauseTiming();
        comp_destruye(&comp);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_PorcentajesBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        NodoPlano *caja = new NodoPlano{L"", "porcentajes"};
        std::vector<double> cuotas;
        double suma = 0.;
        for (int i = 0; i < n; i++) {
            NodoPlano *hijo = new NodoPlano{L"", "hijo"};
            anade_plano(caja, hijo);
            double cuota = 1. / n;
            if (suma + cuota > 1. + 1e-9) {
                cuota = std::max(0., 1. - suma);
                suma = 1.;
            } else {
                suma += cuota;
            }
            cuotas.push_back(cuota);
        }
        benchmark::DoNotOptimize(cuotas.data());
        state.PauseTiming();
        for (NodoPlano *hijo : caja->hijos)
            delete hijo;
        delete caja;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_CadenaPaneles)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CadenaBordes)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CadenaBase)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Porcentajes)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorcentajesBase)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
