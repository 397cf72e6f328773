// Core costs on the headless native layer.
//
// Compared against bounds a reader can check in one run:
// - BM_EventosRaton: 10^6 mouse-move events created, served to a list of 50
//   receivers (with the liveness test between receivers) and destroyed; the
//   items/s figure is events per second. A bare loop of 50 indirect calls per
//   event (BM_LlamadasIndirectas) is the floor it is measured against.
// - BM_AnadeReceptores: adding N receivers to one list; the reported complexity
//   shows how the cost grows with N (each addition checks for duplicates).
// - BM_ComponentesCreaDestruye: creating and destroying 10^5 components.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <vector>

namespace {

struct Toolkit {
    Toolkit() { tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr); }
    ~Toolkit() { toolkit_finaliza(&tk); }
    toolkit_t *tk;
};

volatile long g_contador = 0;

void movido(EventoRaton_t *evt, void *dato)
{
    g_contador = g_contador + 1;
}

void sin_item(void **item) {}

void BM_EventosRaton(benchmark::State &state)
{
    Toolkit toolkit;
    Componente_t *comp = comp_crea(IT_AREADIB, nullptr, L"", "area", nullptr, sin_item);
    ListaReceptores_t *lista = nullptr;
    for (int i = 0; i < 50; i++)
        listarcp_anadeReceptor2(&lista, rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, movido, nullptr,
                                                             nullptr, nullptr, nullptr, nullptr, nullptr));
    InputEvt_t *modificadores = inputevt_crea(FALSO, FALSO, FALSO);
    for (auto _ : state) {
        for (int i = 0; i < 1000000; i++) {
            EventoRaton_t *evt = evtraton_crea(comp, 6, 0, i % 640, i % 480, 0, modificadores, FALSO);
            UBBOOL atendido = FALSO;
            listarcp_enviaEvento(comp, lista, evt, rcpraton_lanza, &atendido, ReceptorRaton_t, EventoRaton_t);
            evtraton_destruye(&evt);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
    inputevt_destruye(&modificadores);
    listarcp_destruyeListaReceptores(&lista, rcpraton_destruye, ReceptorRaton_t);
    comp_destruye(&comp);
}
BENCHMARK(BM_EventosRaton)->Unit(benchmark::kMillisecond);

void BM_LlamadasIndirectas(benchmark::State &state)
{
    std::vector<void (*)(EventoRaton_t *, void *)> funciones(50, movido);
    for (auto _ : state) {
        for (int i = 0; i < 1000000; i++)
            for (auto f : funciones)
                f(nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_LlamadasIndirectas)->Unit(benchmark::kMillisecond);

void BM_AnadeReceptores(benchmark::State &state)
{
    Toolkit toolkit;
    const int n = (int)state.range(0);
    for (auto _ : state) {
        ListaReceptores_t *lista = nullptr;
        for (int i = 0; i < n; i++)
            listarcp_anadeReceptor2(&lista, rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, movido, nullptr,
                                                                 nullptr, nullptr, nullptr, nullptr, nullptr));
        state.PauseTiming();
        listarcp_destruyeListaReceptores(&lista, rcpraton_destruye, ReceptorRaton_t);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_AnadeReceptores)->RangeMultiplier(4)->Range(64, 16384)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ComponentesCreaDestruye(benchmark::State &state)
{
    Toolkit toolkit;
    std::vector<Componente_t *> comps(100000);
    for (auto _ : state) {
        for (size_t i = 0; i < comps.size(); i++)
            comps[i] = comp_crea(IT_BOTON, nullptr, L"Aceptar", "boton", nullptr, sin_item);
        for (Componente_t *&comp : comps)
            comp_destruye(&comp);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)comps.size());
}
BENCHMARK(BM_ComponentesCreaDestruye)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
