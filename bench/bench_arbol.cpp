// Destroying a container with many children.
//
// BM_DestruyeContenedor destroys one panel holding N buttons (N = 10^3, 10^4,
// 10^5); the tree is built outside the timed part. BM_DestruyeContenedorBase
// is the plain C++ floor for the same work: one record per child, each owning
// two small texts, held in a vector by its parent and freed first to last.
// Both report their complexity, which should be linear.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <string>
#include <vector>

namespace {

void sin_item(void **item) {}

void BM_DestruyeContenedor(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    const int n = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Componente_t *panel = comp_crea(IT_PANEL, nullptr, L"", "panel", nullptr, sin_item);
        comp_nousar_creaHijos(panel);
        for (int i = 0; i < n; i++)
            comp_anadeHijo(panel, comp_crea(IT_BOTON, nullptr, L"Aceptar", "boton", nullptr, sin_item));
        state.ResumeTiming();
        comp_destruye(&panel);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_DestruyeContenedor)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

struct Nodo {
    std::wstring texto;
    std::string id;
    std::vector<Nodo *> hijos;
};

void BM_DestruyeContenedorBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Nodo *panel = new Nodo{L"", "Panel_panel", {}};
        for (int i = 0; i < n; i++)
            panel->hijos.push_back(new Nodo{L"Aceptar", "Boton_boton_con_un_id_largo", {}});
        state.ResumeTiming();
        for (Nodo *&hijo : panel->hijos) {
            delete hijo;
            hijo = nullptr;
        }
        delete panel;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestruyeContenedorBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
