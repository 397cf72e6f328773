// Core costs on the headless native layer.
//
// What each benchmark compares against, in the same run:
// - BM_DespachoRaton/N: one mouse-move event created, dispatched to a list of
//   N mouse receivers (N = 1, 10, 50, 1000) of a live component and
//   destroyed; one iteration is one event. Its baseline is BM_DespachoBase/N,
//   plain C++ doing the same work: an event record allocated and freed, N
//   indirect calls, and a liveness test of the component between two calls
//   (never after the last) that reads one flag its destruction would clear,
//   through a pointer the handlers could change. The baseline does less than
//   the library must: its handlers stand in a plain array, where the
//   library's stand in each receiver's record (one load more per receiver,
//   the handler picked by the event's kind); it never looks for a change of
//   the list a handler may make (the library asks one flag of the dispatch
//   per receiver); and its event block is plain malloc, where the library's
//   memory companion also counts live blocks and bytes (two atomic additions
//   at each allocation and each release) and the event takes the cursor's
//   screen position. After the table a summary prints, for each
//   N, both times per event, the time per receiver and the ratio library /
//   baseline. For a steadier ratio run with --benchmark_repetitions=10
//   --benchmark_enable_random_interleaving=true: the summary then takes the
//   medians.
// - BM_LlamadasIndirectas: 50 indirect calls per event with no event and no
//   liveness test, the floor of the calls alone (not the same work as the
//   dispatch, so no ratio is drawn from it).
// - BM_AnadeReceptores: adding N receivers to one list; the reported complexity
//   shows how the cost grows with N (each addition refuses a duplicate).
//   BM_AnadeReceptoresBase does the same in plain C++: each receiver
//   allocated, looked up in a hash set beside the vector and appended to both.
// - BM_ComponentesCreaDestruye: creating and destroying 10^5 components;
//   BM_ComponentesCreaDestruyeBase creates and destroys plain records with
//   their two texts, kept in a hash set of live ones.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_set>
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

const int64_t RECEPTORES[] = {1, 10, 50, 1000};

void BM_DespachoRaton(benchmark::State &state)
{
    Toolkit toolkit;
    const int n = (int)state.range(0);
    Componente_t *comp = comp_crea(IT_AREADIB, nullptr, L"", "area", nullptr, sin_item);
    ListaReceptores_t *lista = nullptr;
    for (int i = 0; i < n; i++)
        listarcp_anadeReceptor2(&lista, rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, movido, nullptr,
                                                             nullptr, nullptr, nullptr, nullptr, nullptr));
    InputEvt_t *modificadores = inputevt_crea(FALSO, FALSO, FALSO);
    int i = 0;
    for (auto _ : state) {
        EventoRaton_t *evt = evtraton_crea(comp, 6, 0, i % 640, i % 480, 0, modificadores, FALSO);
        UBBOOL atendido = FALSO;
        listarcp_enviaEvento(comp, lista, evt, rcpraton_lanza, &atendido, ReceptorRaton_t, EventoRaton_t);
        evtraton_destruye(&evt);
        i++;
    }
    state.SetItemsProcessed(state.iterations());
    inputevt_destruye(&modificadores);
    listarcp_destruyeListaReceptores(&lista, rcpraton_destruye, ReceptorRaton_t);
    comp_destruye(&comp);
}

// The plain C++ dispatch: a record of the mouse event's fields, handlers
// called through pointers, and a liveness flag the handlers could clear (read
// through a global, so the test is made again after each call).
struct EventoBase {
    const void *comp;
    uint32_t tipo, boton;
    int32_t x, y, x_abs, y_abs, incrementoRueda;
    uint16_t shift, control, alt, consumido, porCodigo;
};

typedef void (*ManejadorBase)(EventoBase *evt, void *dato);

struct VidaBase {
    bool vivo;
};
VidaBase *g_vidaBase = nullptr;

void movido_base(EventoBase *evt, void *dato)
{
    g_contador = g_contador + 1;
}

void BM_DespachoBase(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    static int marcador;
    const void *comp = &marcador;
    VidaBase vida = {true};
    g_vidaBase = &vida;
    std::vector<ManejadorBase> manejadores(n, movido_base);
    std::vector<void *> datos(n, nullptr);
    int i = 0;
    for (auto _ : state) {
        EventoBase *evt = static_cast<EventoBase *>(std::malloc(sizeof(EventoBase)));
        *evt = EventoBase{comp, 6, 0, i % 640, i % 480, 0, 0, 0, 0, 0, 0, 0, 0};
        for (size_t k = 0; k < n; k++) {
            manejadores[k](evt, datos[k]);
            if (k + 1 < n && !g_vidaBase->vivo)
                break;
        }
        benchmark::DoNotOptimize(evt);
        std::free(evt);
        i++;
    }
    state.SetItemsProcessed(state.iterations());
    g_vidaBase = nullptr;
}

void BM_LlamadasIndirectas(benchmark::State &state)
{
    std::vector<void (*)(EventoRaton_t *, void *)> funciones(50, movido);
    for (auto _ : state) {
        for (auto f : funciones)
            f(nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
}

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

// Baseline of BM_AnadeReceptores: each receiver (the ten handlers of a mouse
// receiver and its datum) allocated, refused if the hash set beside the
// vector holds it already, and appended to both.
struct ReceptorPlano {
    void (*manejadores[10])(EventoRaton_t *, void *);
    void *dato;
};

void BM_AnadeReceptoresBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        std::vector<ReceptorPlano *> lista;
        std::unordered_set<const ReceptorPlano *> miembros;
        for (int i = 0; i < n; i++) {
            ReceptorPlano *rc = new ReceptorPlano{{nullptr, nullptr, nullptr, nullptr, movido}, nullptr};
            if (!miembros.insert(rc).second)
                std::abort();
            lista.push_back(rc);
        }
        benchmark::DoNotOptimize(lista.data());
        state.PauseTiming();
        for (ReceptorPlano *rc : lista)
            delete rc;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// Baseline of BM_ComponentesCreaDestruye: a record with its two texts and a
// hash set of the live ones, created and destroyed in the same order.
struct ComponentePlano {
    std::wstring texto;
    std::string id;
};

void BM_ComponentesCreaDestruyeBase(benchmark::State &state)
{
    std::vector<ComponentePlano *> comps(100000);
    std::unordered_set<const ComponentePlano *> vivos;
    for (auto _ : state) {
        for (size_t i = 0; i < comps.size(); i++) {
            comps[i] = new ComponentePlano{L"Aceptar", "Boton_boton"};
            vivos.insert(comps[i]);
        }
        for (ComponentePlano *&comp : comps) {
            vivos.erase(comp);
            delete comp;
            comp = nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)comps.size());
}

// The console table, then the dispatch beside its baseline for each N.
class Resumen : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its
        // single run.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            bool mediana = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !mediana)
                continue;
            std::map<long, Figura> *figuras = nullptr;
            if (run.run_name.function_name == "BM_DespachoRaton")
                figuras = &libreria_;
            else if (run.run_name.function_name == "BM_DespachoBase")
                figuras = &base_;
            else
                continue;
            Figura &figura = (*figuras)[std::strtol(run.run_name.args.c_str(), nullptr, 10)];
            if (mediana || !figura.mediana) {
                figura.ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
                figura.mediana = mediana;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (libreria_.empty())
            return;
        std::printf("\nDispatch of one mouse event, library against the plain C++ baseline (CPU time):\n");
        std::printf("%10s %14s %14s %14s %14s %8s\n", "receivers", "library ns", "baseline ns", "lib ns/rcp",
                    "base ns/rcp", "ratio");
        for (const auto &[n, libreria] : libreria_) {
            auto base = base_.find(n);
            if (base == base_.end())
                continue;
            double ns = libreria.ns, nsBase = base->second.ns;
            std::printf("%10ld %14.1f %14.1f %14.2f %14.2f %7.2fx\n", n, ns, nsBase, ns / (double)n,
                        nsBase / (double)n, ns / nsBase);
        }
        std::fflush(stdout);
    }

private:
    struct Figura {
        double ns = 0;
        bool mediana = false;
    };
    std::map<long, Figura> libreria_;
    std::map<long, Figura> base_;
};

} // namespace

void receptores(benchmark::internal::Benchmark *b)
{
    for (int64_t n : RECEPTORES)
        b->Arg(n);
}

BENCHMARK(BM_DespachoRaton)->Apply(receptores);
BENCHMARK(BM_DespachoBase)->Apply(receptores);
BENCHMARK(BM_LlamadasIndirectas);
BENCHMARK(BM_AnadeReceptores)->RangeMultiplier(4)->Range(64, 16384)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnadeReceptoresBase)->RangeMultiplier(4)->Range(64, 16384)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentesCreaDestruye)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComponentesCreaDestruyeBase)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Resumen resumen;
    benchmark::RunSpecifiedBenchmarks(&resumen);
    benchmark::Shutdown();
    return 0;
}
