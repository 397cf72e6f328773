// A dialog's whole life over a tree of N components: create the dialog and a
// vertical box panel of N - 2 leaves, build it hidden, open it, finish it with
// acceptance (every component asked whether it may finish and its data
// taken over) and destroy it, on the headless native layer (N = 200 .. 2,000).
//
// Baseline (BM_Dialogo_Base): plain C++ doing the same walks over plain
// records: a vector of children per node, one pass creating a "window" per
// node, one pass summing the preferred sizes and placing the children, one
// pass asking each node whether it may finish and copying its value out,
// then freeing the tree. The library's figure should stay a constant factor
// above it and grow linearly in N (ns_por_comp roughly flat across N).
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/dialogo.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

void sin_item(void **) {}

UBBOOL gestiona(void *datos, Componente_t *, UBBOOL)
{
    ++*static_cast<long long *>(datos);
    return FALSO;
}

void informa(benchmark::State &state, double nanosegundos, long long componentes)
{
    double pases = (double)state.iterations();
    state.counters["us_por_pase"] = nanosegundos / pases / 1000.0;
    state.counters["ns_por_comp"] = nanosegundos / pases / (double)componentes;
    state.SetComplexityN(componentes);
}

void BM_Dialogo(benchmark::State &state)
{
    const long long n = state.range(0);
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    long long aceptados = 0;
    double total = 0;
    for (auto _ : state) {
        auto inicio = Reloj::now();
        Dialogo_t *dialogo = dialogo_creaModeless("d", nullptr, "Dialogo");
        Panel_t *panel = panel_crea("p");
        comp_anadeHijo(dialogo_getComponente(dialogo), panel_getComp(panel));
        for (long long i = 2; i < n; i++) {
            Componente_t *hoja = comp_crea(IT_BOTON, nullptr, L"", "h", nullptr, sin_item);
            comp_setDimMinimaExigida(hoja, 80, 20);
            comp_nousar_setGestionDato(hoja, gestiona, &aceptados);
            panel_anade(panel, hoja);
        }
        dialogo_construir_oculto_redisponiendo(dialogo);
        dialogo_abrir(dialogo);
        UBBOOL cambios;
        dialogo_finalizar(dialogo, CIERTO, &cambios);
        dialogo_destruye(&dialogo);
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
        state.PauseTiming();
        headless_diario_limpia();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(aceptados);
    informa(state, total, n);
    toolkit_finaliza(&tk);
}

struct Nodo {
    std::vector<std::unique_ptr<Nodo>> hijos;
    bool ventana = false;
    unsigned ancho = 80, alto = 20;
    int x = 0, y = 0;
    long long valor = 1;
};

void crea_ventanas(Nodo &nodo)
{
    nodo.ventana = true;
    for (auto &hijo : nodo.hijos)
        crea_ventanas(*hijo);
}

void dispone(Nodo &nodo)
{
    unsigned ancho = 0, alto = 0;
    for (auto &hijo : nodo.hijos) {
        hijo->x = 0;
        hijo->y = (int)alto;
        alto += hijo->alto;
        ancho = std::max(ancho, hijo->ancho);
    }
    if (!nodo.hijos.empty()) {
        nodo.ancho = ancho;
        nodo.alto = alto;
    }
}

bool acepta(const Nodo &nodo, long long &destino)
{
    for (const auto &hijo : nodo.hijos)
        if (!acepta(*hijo, destino))
            return false;
    destino += nodo.valor;
    return nodo.ventana;
}

void BM_Dialogo_Base(benchmark::State &state)
{
    const long long n = state.range(0);
    long long aceptados = 0;
    double total = 0;
    for (auto _ : state) {
        auto inicio = Reloj::now();
        auto dialogo = std::make_unique<Nodo>();
        auto panel = std::make_unique<Nodo>();
        for (long long i = 2; i < n; i++)
            panel->hijos.push_back(std::make_unique<Nodo>());
        Nodo *p = panel.get();
        dialogo->hijos.push_back(std::move(panel));
        crea_ventanas(*dialogo);
        dispone(*p);
        dispone(*dialogo);
        benchmark::DoNotOptimize(acepta(*dialogo, aceptados));
        dialogo.reset();
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
    }
    benchmark::DoNotOptimize(aceptados);
    informa(state, total, n);
}

BENCHMARK(BM_Dialogo)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Complexity()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dialogo_Base)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Complexity()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
