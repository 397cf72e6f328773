// A progress bar advanced over a whole task: 10^6 progres_setValor calls over
// limits 0 .. 10^6 on a bar whose window exists (headless native layer).
// The native layer must hear only of changed positions: at most 401 notices
// per pass (the reset by the limits and the 400 steps), printed as
// "avisos_por_pase".
//
// Baseline (BM_Progreso_Base): a plain C++ loop doing the same mapping of each
// value onto the 0..400 scale (64-bit difference, double, floor) and counting
// the changes of position. The library's ns_por_llamada should stay a small
// constant factor above it.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/panel.h>
#include <vestrol/progreso.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

using Reloj = std::chrono::steady_clock;

const ubulong kValores = 1000000;

void informa(benchmark::State &state, double nanosegundos, double avisos)
{
    double pases = (double)state.iterations();
    state.counters["ns_por_llamada"] = nanosegundos / pases / (double)kValores;
    state.counters["avisos_por_pase"] = avisos / pases;
}

void BM_Progreso(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    Panel_t *panel = panel_crea("p");
    Componente_t *barra = progres_crea("progreso", 130, 28);
    panel_anade(panel, barra);
    Componente_t *raiz = panel_getComp(panel);
    comp_abrir(raiz);
    Progreso_t *p = progres_getProgres(barra);
    double total = 0, avisos = 0;
    for (auto _ : state) {
        headless_diario_limpia();
        auto inicio = Reloj::now();
        progres_setValorLimites(p, 0, kValores);
        for (ubulong v = 0; v < kValores; v++)
            progres_setValor(p, v + 1);
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
        avisos += (double)headless_diario_cuenta("progres_notificaCambio");
        benchmark::DoNotOptimize(p->posicion);
    }
    informa(state, total, avisos);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
    toolkit_finaliza(&tk);
}

void BM_Progreso_Base(benchmark::State &state)
{
    double total = 0, avisos = 0;
    for (auto _ : state) {
        auto inicio = Reloj::now();
        int32_t minimo = 0, maximo = (int32_t)kValores, posicion = 0;
        long long cambios = 1;
        for (ubulong v = 0; v < kValores; v++) {
            int64_t valor = (int64_t)(v + 1);
            double x = std::floor((double)(valor - minimo) * 400.0 / (double)((int64_t)maximo - minimo) + 5e-10);
            int32_t nueva = x < 0 ? 0 : x > 400 ? 400 : (int32_t)x;
            if (nueva != posicion) {
                posicion = nueva;
                ++cambios;
                benchmark::ClobberMemory();
            }
        }
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
        avisos += (double)cambios;
        benchmark::DoNotOptimize(posicion);
    }
    informa(state, total, avisos);
}

} // namespace

BENCHMARK(BM_Progreso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Progreso_Base)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
