// Panel sessions over a modal dialog of 200 components (a panel, 197 buttons
// with ids of their own and a closing button) on the headless layer:
//   BM_Sesion_Graba      records 10^4 button clicks of a scripted user into a
//                        session file (each click: its action dispatched, its
//                        component's path built, a '9' and an event record
//                        written), then the dialog's end and "F";
//   BM_Sesion_Reproduce  replays that file onto a fresh identical dialog
//                        without pauses (each record read, its component
//                        found by path and its action dispatched).
// Both report events per second (items_per_second).
//
// Baselines, in the same run, over the same bytes: BM_Sesion_Base_Escribe
// writes the same 10^4 records with plain C++ into a buffer, and
// BM_Sesion_Base_Lee parses that recording's bytes with plain C++ (fixed
// little-endian fields, no checks beyond the lengths) and looks each path's
// last id up in a hash map of the 200 ids, counting a "click" per record. The
// library's figures stay a constant factor above these: it checks every
// count and value, builds events, and walks the component tree by path.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/sesiones.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubatexit.h>
#include <companions/ubenv.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

const int k_eventos = 10000;
const int k_botones = 197; // + the panel, the closing button and the dialog: 200

long long g_clicks = 0;

std::filesystem::path carpeta()
{
    static std::filesystem::path c = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("vst_bench_sesion_" + std::to_string((long long)Reloj::now().time_since_epoch().count()));
        std::filesystem::create_directories(p / "temp");
        // Owner-only, so that the library uses it as it is.
        std::filesystem::permissions(p / "temp", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        std::filesystem::create_directories(p / "config");
        env_establece("VESTROL_TEMP_DIR", (p / "temp").string().c_str());
        env_establece("VESTROL_CONFIG_DIR", (p / "config").string().c_str());
        return p;
    }();
    return c;
}

std::filesystem::path fichero() { return carpeta() / "bench.ses"; }

void inicia_sesion(const char *letras)
{
    std::ofstream(carpeta() / "temp" / "SESION.TXT", std::ios::binary) << letras << fichero().string() << "\n";
    sesiones_InicSesiones_u(nullptr, nullptr, nullptr, nullptr);
}

void al_pulsar(EventoAccion_t *, void *) { g_clicks++; }

void finaliza(EventoAccion_t *evt, void *) { dialogo_finalizar(dialogo_getDialogoAccion(evt), FALSO, nullptr); }

struct Ventana {
    Dialogo_t *dialogo;
    std::vector<Componente_t *> botones;
    Componente_t *cerrar;
};

Ventana construye()
{
    Ventana v;
    v.dialogo = dialogo_crea("d", nullptr, "D");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(v.dialogo), panel_getComp(panel));
    for (int i = 0; i < k_botones; i++) {
        std::string id = "b" + std::to_string(i);
        Componente_t *b = boton_creaSimple(id.c_str(), "B", rcpaccion_creaConDato(al_pulsar, nullptr), 0, FALSO,
                                           nullptr, 0, 0);
        panel_anade(panel, b);
        v.botones.push_back(b);
    }
    v.cerrar = boton_creaSimple("cerrar", "X", rcpaccion_creaConDato(finaliza, nullptr), 0, FALSO, nullptr, 0, 0);
    panel_anade(panel, v.cerrar);
    dialogo_construir_oculto_sin_redisponer(v.dialogo);
    return v;
}

void informa(benchmark::State &state, double nanosegundos)
{
    state.SetItemsProcessed((int64_t)state.iterations() * k_eventos);
    state.counters["us_por_evento"] = nanosegundos / (double)state.iterations() / k_eventos / 1000.0;
}

// One recording of the scripted user; its time in nanoseconds.
double graba()
{
    inicia_sesion("GS");
    Ventana v = construye();
    for (int i = 0; i < k_eventos; i++)
        headless_dialogo_encola_boton(v.botones[(size_t)(i % k_botones)]);
    headless_dialogo_encola_boton(v.cerrar);
    auto inicio = Reloj::now();
    dialogo_abrir(v.dialogo);
    ubatexit_ejecuta_ahora();
    double ns = std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
    dialogo_destruye(&v.dialogo);
    headless_diario_limpia();
    return ns;
}

void BM_Sesion_Graba(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    double total = 0;
    for (auto _ : state)
        total += graba();
    informa(state, total);
    toolkit_finaliza(&tk);
}

void BM_Sesion_Reproduce(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    (void)graba();
    double total = 0;
    for (auto _ : state) {
        inicia_sesion("RS");
        Ventana v = construye();
        g_clicks = 0;
        auto inicio = Reloj::now();
        dialogo_abrir(v.dialogo);
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
        if (g_clicks != k_eventos)
            state.SkipWithError("the replay did not click every recorded button");
        ubatexit_ejecuta_ahora();
        dialogo_destruye(&v.dialogo);
        headless_diario_limpia();
    }
    informa(state, total);
    toolkit_finaliza(&tk);
}

// ---- Plain C++ over the same bytes ----

void pon(std::vector<uint8_t> &b, uint64_t v, int n)
{
    for (int i = 0; i < n; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

void pon_texto(std::vector<uint8_t> &b, const std::string &t)
{
    pon(b, t.size(), 4);
    b.insert(b.end(), t.begin(), t.end());
}

void BM_Sesion_Base_Escribe(benchmark::State &state)
{
    std::vector<std::string> ids;
    for (int i = 0; i < k_botones; i++)
        ids.push_back("Boton_b" + std::to_string(i));
    size_t bytes = 0;
    double total = 0;
    for (auto _ : state) {
        auto inicio = Reloj::now();
        std::vector<uint8_t> b;
        b.push_back(1);
        for (int i = 0; i < k_eventos; i++) {
            b.push_back('9');
            b.push_back(5);
            pon(b, 0, 2);
            pon(b, 3, 4);
            for (const std::string *id : {&ids[0], &ids[0], &ids[(size_t)(i % k_botones)]}) {
                b.push_back(0);
                pon_texto(b, *id);
                pon(b, 0, 4);
            }
            pon(b, 0, 4);
            pon(b, 0, 8);
            pon(b, 0, 16);
            b.push_back(0);
            b.push_back(0);
        }
        b.push_back(0xAF);
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
    }
    benchmark::DoNotOptimize(bytes);
    informa(state, total);
}

uint64_t lee(const uint8_t *&p, int n)
{
    uint64_t v = 0;
    for (int i = 0; i < n; i++)
        v |= (uint64_t)p[i] << (8 * i);
    p += n;
    return v;
}

void BM_Sesion_Base_Lee(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    (void)graba();
    toolkit_finaliza(&tk);
    std::ifstream f(fichero(), std::ios::binary);
    std::vector<uint8_t> datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::unordered_map<std::string, long long> botones;
    for (int i = 0; i < k_botones; i++)
        botones["Boton_b" + std::to_string(i)] = 0;
    botones["Boton_cerrar"] = 0;
    double total = 0;
    for (auto _ : state) {
        auto inicio = Reloj::now();
        const uint8_t *p = datos.data() + 13, *fin = datos.data() + datos.size();
        long long eventos = 0;
        while (p < fin) {
            uint8_t codigo = *p++;
            if (codigo == 1 || codigo == 0xAF)
                continue;
            if (codigo != '9')
                break;
            p += 3; // version, kind
            uint64_t pasos = lee(p, 4);
            std::string ultimo;
            for (uint64_t i = 0; i < pasos && p < fin; i++) {
                p++;
                uint64_t n = lee(p, 4);
                ultimo.assign((const char *)p, (size_t)n);
                p += n + 4;
            }
            uint64_t unidades = lee(p, 4);
            p += (unidades == 0xFFFFFFFFu ? 0 : 2 * unidades) + 8 + 16 + 1;
            if (*p++ != 0)
                break;
            auto b = botones.find(ultimo);
            if (b != botones.end())
                b->second++;
            eventos++;
        }
        benchmark::DoNotOptimize(eventos);
        total += std::chrono::duration<double, std::nano>(Reloj::now() - inicio).count();
        if (eventos != k_eventos + 1)
            state.SkipWithError("the plain reader did not find every record");
    }
    informa(state, total);
}

} // namespace

BENCHMARK(BM_Sesion_Graba)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sesion_Base_Escribe)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sesion_Reproduce)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sesion_Base_Lee)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
