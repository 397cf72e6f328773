// OK/Cancel dialogs end to end: build 1,000 modal OK/Cancel dialogs around a
// content panel of 50 check boxes bound to the host's variables, run each on
// the headless modal loop with a scripted Accept (the closing step validates
// the tree and copies every bound value into the host's variables), and
// destroy it. Reported as dialogs per second.
//
// Baseline (BM_DlgOkCan_Base): the same work in careful plain C++: for each
// dialog a record for the dialog, its panel, the 50 check boxes (identifier,
// label, bound variable, value read from it) and the two buttons, held in
// vectors of children; every component's preferred size from its label at
// the headless metrics (7 pixels a character, 16 a line), the panel stacked
// and the buttons in a row under it; a window record per component in a map
// from handle to component, as a native layer keeps; a modal loop that runs
// one queued function (the Accept); the tree validated through one indirect
// call per component; the 50 values copied to the host's variables; windows
// and records freed. The gap is what the library adds to that work.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

struct CompPlano {
    std::string id;
    std::wstring texto;
    unsigned short *variable = nullptr;
    unsigned short valor = 0;
    bool (*valida)(const CompPlano *) = nullptr;
    std::vector<std::unique_ptr<CompPlano>> hijos;
    long x = 0, y = 0;
    unsigned long ancho = 0, alto = 0, anchoPreferido = 0, altoPreferido = 0;
    uintptr_t ventana = 0;
};

bool valida_siempre(const CompPlano *comp)
{
    return comp->valor <= 1;
}

std::unique_ptr<CompPlano> nuevo_plano(const char *id, const wchar_t *texto)
{
    auto comp = std::make_unique<CompPlano>();
    comp->id = id;
    comp->texto = texto;
    comp->valida = valida_siempre;
    return comp;
}

void preferida_plana(CompPlano *comp, bool fila)
{
    if (comp->hijos.empty()) {
        comp->anchoPreferido = 7 * (unsigned long)comp->texto.size() + 20;
        comp->altoPreferido = 16;
        return;
    }
    comp->anchoPreferido = comp->altoPreferido = 0;
    for (auto &hijo : comp->hijos) {
        preferida_plana(hijo.get(), false);
        if (fila) {
            comp->anchoPreferido += hijo->anchoPreferido;
            comp->altoPreferido = std::max(comp->altoPreferido, hijo->altoPreferido);
        } else {
            comp->anchoPreferido = std::max(comp->anchoPreferido, hijo->anchoPreferido);
            comp->altoPreferido += hijo->altoPreferido;
        }
    }
}

void dispon_plano(CompPlano *comp, bool fila)
{
    long pos = 0;
    for (auto &hijo : comp->hijos) {
        hijo->x = fila ? pos : 0;
        hijo->y = fila ? 0 : pos;
        hijo->ancho = fila ? hijo->anchoPreferido : comp->ancho;
        hijo->alto = fila ? comp->alto : hijo->altoPreferido;
        pos += (long)(fila ? hijo->ancho : hijo->alto);
        dispon_plano(hijo.get(), false);
    }
}

void abre_ventanas(CompPlano *comp, std::unordered_map<uintptr_t, CompPlano *> *ventanas, uintptr_t *siguiente)
{
    comp->ventana = ++*siguiente;
    ventanas->emplace(comp->ventana, comp);
    for (auto &hijo : comp->hijos)
        abre_ventanas(hijo.get(), ventanas, siguiente);
}

bool valida_arbol(const CompPlano *comp)
{
    if (!comp->valida(comp))
        return false;
    for (const auto &hijo : comp->hijos)
        if (!valida_arbol(hijo.get()))
            return false;
    return true;
}

void BM_DlgOkCan_Base(benchmark::State &state)
{
    std::array<unsigned short, NUM_VALORES> host{};
    long long aceptados = 0;
    uintptr_t siguiente = 0;
    for (auto _ : state) {
        for (int d = 0; d < NUM_DIALOGOS; d++) {
            auto dialogo = nuevo_plano("d", L"Valores");
            auto panel = nuevo_plano("valores", L"");
            for (int i = 0; i < NUM_VALORES; i++) {
                auto check = nuevo_plano("v", L"Valor");
                check->variable = &host[(size_t)i];
                check->valor = *check->variable;
                panel->hijos.push_back(std::move(check));
            }
            auto botones = nuevo_plano("botones", L"");
            botones->hijos.push_back(nuevo_plano("aceptar", L"Aceptar"));
            botones->hijos.push_back(nuevo_plano("cancelar", L"Cancelar"));
            CompPlano *contenido = panel.get();
            CompPlano *fila = botones.get();
            dialogo->hijos.push_back(std::move(panel));
            dialogo->hijos.push_back(std::move(botones));

            preferida_plana(contenido, false);
            preferida_plana(fila, true);
            dialogo->ancho = std::max(contenido->anchoPreferido, fila->anchoPreferido);
            dialogo->alto = contenido->altoPreferido + fila->altoPreferido;
            contenido->ancho = fila->ancho = dialogo->ancho;
            contenido->alto = contenido->altoPreferido;
            fila->alto = fila->altoPreferido;
            fila->y = (long)contenido->alto;
            dispon_plano(contenido, false);
            dispon_plano(fila, true);
            std::unordered_map<uintptr_t, CompPlano *> ventanas;
            abre_ventanas(dialogo.get(), &ventanas, &siguiente);

            std::deque<std::function<void()>> cola;
            bool aceptado = false, terminado = false;
            cola.push_back([&] {
                if (valida_arbol(dialogo.get())) {
                    for (auto &check : contenido->hijos)
                        *check->variable = check->valor;
                    aceptado = true;
                }
                terminado = true;
            });
            while (!terminado && !cola.empty()) {
                std::function<void()> paso = std::move(cola.front());
                cola.pop_front();
                paso();
            }
            aceptados += aceptado ? 1 : 0;
            ventanas.clear();
            dialogo.reset();
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(host.data());
    benchmark::DoNotOptimize(aceptados);
    state.counters["dialogos_por_s"] =
        benchmark::Counter((double)state.iterations() * NUM_DIALOGOS, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DlgOkCan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DlgOkCan_Base)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
