// OK/Cancel dialogs end to end: build 1,000 modal OK/Cancel dialogs around a
// content panel of 50 check boxes bound to the host's variables, run each on
// the headless modal loop with a scripted Accept (the closing step validates
// the tree and copies every bound value into the host's variables), and
// destroy it. Reported as dialogs per second.
//
// Baseline (BM_DlgOkCan_Base): plain C++ copying the same 50 values from the
// "controls" into the host's variables for each of the 1,000 dialogs: the
// part of the work a host would do by hand. The gap is the price of the
// dialog, its tree, its layout and its life cycle around that copy.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <array>

namespace {

constexpr int NUM_DIALOGOS = 1000;
constexpr int NUM_VALORES = 50;

void acepta(Dialogo_t *dialogo, void *)
{
    dlgokcan_finalizar(dialogo, CIERTO);
}

void BM_DlgOkCan(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    std::array<unsigned short, NUM_VALORES> host{};
    long long aceptados = 0;
    for (auto _ : state) {
        for (int d = 0; d < NUM_DIALOGOS; d++) {
            Panel_t *panel = panel_crea("valores");
            for (int i = 0; i < NUM_VALORES; i++)
                panel_anade(panel, nousar_check_crea_u("v", L"Valor", &host[(size_t)i]));
            Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"Valores", panel, CIERTO, FALSO);
            headless_dialogo_encola_funcion(acepta, nullptr);
            aceptados += dlgokcan_mostrarAceptado(dialogo);
            dialogo_destruye(&dialogo);
        }
        state.PauseTiming();
        headless_diario_limpia();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(aceptados);
    state.counters["dialogos_por_s"] =
        benchmark::Counter((double)state.iterations() * NUM_DIALOGOS, benchmark::Counter::kIsRate);
    toolkit_finaliza(&tk);
}

void BM_DlgOkCan_Base(benchmark::State &state)
{
    std::array<unsigned short, NUM_VALORES> controles{};
    std::array<unsigned short, NUM_VALORES> host{};
    for (auto _ : state) {
        for (int d = 0; d < NUM_DIALOGOS; d++) {
            controles[(size_t)(d % NUM_VALORES)] ^= 1;
            benchmark::DoNotOptimize(controles.data());
            for (int i = 0; i < NUM_VALORES; i++)
                host[(size_t)i] = controles[(size_t)i];
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(host.data());
    state.counters["dialogos_por_s"] =
        benchmark::Counter((double)state.iterations() * NUM_DIALOGOS, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DlgOkCan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DlgOkCan_Base)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
