// Theme colour lookups.
//
// BM_ConsultaColor: 10^6 lookups of colour ids 0 to 156 asked as background,
// border, text or light colour (pnpaleta_color_rgbe_tema_fondo, _borde,
// _texto, pnpaleta_color_rgb), over all twelve palette types in light and
// dark mode. The queries are drawn once with a fixed seed and run in 24
// blocks, one per palette type and mode, so the theme changes 24 times a
// pass; the counter "por_consulta" is the time of one lookup.
//
// Its baseline, BM_ConsultaColorBase, is plain C++ doing the same selection
// over a flat array: the answers of every (type, mode, role, id) computed
// once beforehand, each query one indexed load. It is the bound of a cache of
// all answers, which the library does not keep (a change of panel background,
// title colours, palette type or dark mode shows at the next query). The
// baseline checks once that its answers equal the library's.
#include <benchmark/benchmark.h>

#include <vestrol/pnpaleta.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const size_t CONSULTAS = 1000000;
const ubulong TIPOS = PNPALETA_NUM_TIPOS_PALETA;
const unsigned PAPELES = 4;
const size_t BLOQUES = TIPOS * 2;

struct Consulta {
    uint8_t id;
    uint8_t papel;
};

struct Bloque {
    ubulong tipo;
    bool dark;
    std::vector<Consulta> consultas;
};

std::vector<Bloque> crea_bloques()
{
    std::mt19937 azar(20261227u);
    std::uniform_int_distribution<int> id(0, PNPALETA_NUM_COLORES - 1);
    std::uniform_int_distribution<int> papel(0, PAPELES - 1);
    std::vector<Bloque> bloques;
    for (size_t b = 0; b < BLOQUES; b++) {
        Bloque bloque{(ubulong)(b / 2), b % 2 == 1, {}};
        size_t n = CONSULTAS / BLOQUES + (b < CONSULTAS % BLOQUES ? 1 : 0);
        for (size_t i = 0; i < n; i++)
            bloque.consultas.push_back({(uint8_t)id(azar), (uint8_t)papel(azar)});
        bloques.push_back(bloque);
    }
    return bloques;
}

const std::vector<Bloque> &bloques()
{
    static const std::vector<Bloque> b = crea_bloques();
    return b;
}

void pon_tema(const Bloque &bloque)
{
    pnpaleta_repon_tipo_paleta(bloque.tipo);
    pnpaleta_set_dark_mode(bloque.dark ? CIERTO : FALSO);
}

ubulong consulta(unsigned papel, pnpaleta_color_t id)
{
    switch (papel) {
    case 0: return pnpaleta_color_rgbe_tema_fondo(id);
    case 1: return pnpaleta_color_rgbe_tema_borde(id);
    case 2: return pnpaleta_color_rgbe_tema_texto(id);
    default: return pnpaleta_color_rgb(id);
    }
}

void BM_ConsultaColor(benchmark::State &state)
{
    const std::vector<Bloque> &bs = bloques();
    ubulong suma = 0;
    for (auto _ : state) {
        for (const Bloque &bloque : bs) {
            pon_tema(bloque);
            for (const Consulta &c : bloque.consultas)
                suma += consulta(c.papel, c.id);
        }
        benchmark::DoNotOptimize(suma);
    }
    pnpaleta_set_dark_mode(FALSO);
    pnpaleta_repon_tipo_paleta(0);
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)CONSULTAS);
    state.counters["por_consulta"] = benchmark::Counter(
        (double)CONSULTAS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConsultaColor)->Unit(benchmark::kMillisecond);

// Flat array of every answer: [tipo][dark][papel][id].
size_t indice(ubulong tipo, bool dark, unsigned papel, unsigned id)
{
    return ((tipo * 2 + (dark ? 1 : 0)) * PAPELES + papel) * PNPALETA_NUM_COLORES + id;
}

std::vector<ubulong> crea_tabla()
{
    std::vector<ubulong> tabla(TIPOS * 2 * PAPELES * PNPALETA_NUM_COLORES);
    for (ubulong tipo = 0; tipo < TIPOS; tipo++) {
        for (int dark = 0; dark < 2; dark++) {
            Bloque b{tipo, dark == 1, {}};
            pon_tema(b);
            for (unsigned papel = 0; papel < PAPELES; papel++)
                for (unsigned id = 0; id < PNPALETA_NUM_COLORES; id++)
                    tabla[indice(tipo, dark == 1, papel, id)] = consulta(papel, id);
        }
    }
    pnpaleta_set_dark_mode(FALSO);
    pnpaleta_repon_tipo_paleta(0);
    return tabla;
}

void BM_ConsultaColorBase(benchmark::State &state)
{
    const std::vector<Bloque> &bs = bloques();
    const std::vector<ubulong> tabla = crea_tabla();
    // Same answers as the library, checked once.
    for (const Bloque &bloque : bs) {
        pon_tema(bloque);
        for (size_t i = 0; i < bloque.consultas.size(); i += 997) {
            const Consulta &c = bloque.consultas[i];
            if (tabla[indice(bloque.tipo, bloque.dark, c.papel, c.id)] != consulta(c.papel, c.id)) {
                state.SkipWithError("the baseline's answers differ from the library's");
                return;
            }
        }
    }
    pnpaleta_set_dark_mode(FALSO);
    pnpaleta_repon_tipo_paleta(0);
    ubulong suma = 0;
    for (auto _ : state) {
        for (const Bloque &bloque : bs) {
            const ubulong *base = &tabla[indice(bloque.tipo, bloque.dark, 0, 0)];
            for (const Consulta &c : bloque.consultas)
                suma += base[c.papel * PNPALETA_NUM_COLORES + c.id];
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)CONSULTAS);
    state.counters["por_consulta"] = benchmark::Counter(
        (double)CONSULTAS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConsultaColorBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
