// Point cloud drawing on the GDI device, with thinning.
//
// What each benchmark compares against, in the same run:
// - BM_NubeGdi: a cloud of 2 x 10^6 points at 0.02 m a pixel drawn with
//   datgraf_dibuja_nubes_puntos_3Dcons on a 1920x1080 memory device. Above a
//   million points at that scale the device thins: it visits every second
//   point (10^6 points) and draws even pixels only, each pixel once, in the
//   points' own colours (a new colour every 64 points).
// - BM_NubeBase: plain C++ doing the same work on a plain pixel buffer: the
//   same visit of every second point, window test, projection and row
//   mirroring, last-pixel and even-pixel tests, the one-bit-per-pixel
//   occupancy bitmap and one pixel write for each pixel drawn. It is the
//   floor of the work with no device and no API in between.
// Both report visited points per second ("puntos") and the pixels drawn
// ("pixeles", equal in both).
#include <benchmark/benchmark.h>

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <companions/arr.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int k_ANCHO = 1920;
constexpr int k_ALTO = 1080;
constexpr long k_PUNTOS = 2000000;
constexpr double k_METROS_POR_PIXEL = 0.02;

struct Nube {
    std::vector<DatGrafPuntoNube_t> puntos;
    DatGrafNube_t nube = {};
    ArrPuntero *lista = nullptr;
    DatGrafEscalaVista_t escala = {0., 0., (k_ANCHO - 1) * k_METROS_POR_PIXEL, (k_ALTO - 1) * k_METROS_POR_PIXEL,
                                   k_METROS_POR_PIXEL, 0, 0};

    Nube()
    {
        static const ubulong colores[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
        uint32_t semilla = 12345;
        auto aleatorio = [&semilla]() {
            semilla = semilla * 1664525u + 1013904223u;
            return (double)(semilla >> 8) / (double)(1u << 24);
        };
        puntos.reserve(k_PUNTOS);
        for (long i = 0; i < k_PUNTOS; i++)
            puntos.push_back({(float)(aleatorio() * escala.x_max * 1.05), (float)(aleatorio() * escala.y_max * 1.05),
                              0.f, colores[(i / 64) % 4]});
        nube = {CIERTO, FALSO, 0, arr_CreaPuntero(0)};
        for (DatGrafPuntoNube_t &p : puntos)
            arr_AppendPuntero(nube.puntos, &p);
        lista = arr_CreaPuntero(0);
        arr_AppendPuntero(lista, &nube);
    }
    ~Nube()
    {
        arr_DestruyePuntero(&nube.puntos);
        arr_DestruyePuntero(&lista);
    }
};

Nube &nube()
{
    static Nube n;
    return n;
}

void BM_NubeGdi(benchmark::State &state)
{
    Nube &n = nube();
    DatosGraficos_t *graf = dgrafwin_crea_temporal(k_ANCHO, k_ALTO);
    for (auto _ : state) {
        datgraf_dibuja_nubes_puntos_3Dcons(graf, &n.escala, n.lista);
        benchmark::ClobberMemory();
    }
    // Pixels drawn: those no longer white.
    long pixeles = 0;
    for (int y = 0; y < k_ALTO; y += 1)
        for (int x = 0; x < k_ANCHO; x += 2)
            pixeles += datgraf_getPixel(graf, x, y) != 0xFFFFFFu;
    state.counters["puntos"] = benchmark::Counter((double)(k_PUNTOS / 2) * (double)state.iterations(),
                                                  benchmark::Counter::kIsRate);
    state.counters["pixeles"] = benchmark::Counter((double)pixeles);
    dgrafwin_destruyeConDC(&graf);
}
BENCHMARK(BM_NubeGdi)->Unit(benchmark::kMillisecond);

// ---- Baseline ----

long base_dibuja(const Nube &n, std::vector<uint32_t> &pixeles)
{
    const DatGrafEscalaVista_t &e = n.escala;
    std::vector<unsigned char> ocupados((size_t)k_ANCHO * k_ALTO / 8 + 1, 0);
    long dibujados = 0;
    int64_t ultimo_x = INT32_MAX, ultimo_y = INT32_MAX;
    for (size_t j = 0; j < n.puntos.size(); j += 2) {
        const DatGrafPuntoNube_t &p = n.puntos[j];
        double x = p.x, y = p.y;
        if (!(x >= e.x_min && x <= e.x_max && y >= e.y_min && y <= e.y_max))
            continue;
        int64_t px = e.x_pixel + (int64_t)std::llround((x - e.x_min) / e.metros_por_pixel);
        int64_t py = e.y_pixel + (int64_t)std::llround((y - e.y_min) / e.metros_por_pixel);
        py = (k_ALTO - 1) - py;
        if (px == ultimo_x && py == ultimo_y)
            continue;
        if ((px & 1) != 0 || (py & 1) != 0)
            continue;
        if (px < 0 || px >= k_ANCHO || py < 0 || py >= k_ALTO)
            continue;
        int64_t bit = py * k_ANCHO + px;
        unsigned char mascara = (unsigned char)(0x80u >> (bit % 8));
        if ((ocupados[(size_t)(bit / 8)] & mascara) != 0)
            continue;
        ocupados[(size_t)(bit / 8)] |= mascara;
        pixeles[(size_t)bit] = (uint32_t)p.color;
        dibujados++;
        ultimo_x = px;
        ultimo_y = py;
    }
    return dibujados;
}

void BM_NubeBase(benchmark::State &state)
{
    Nube &n = nube();
    std::vector<uint32_t> pixeles((size_t)k_ANCHO * k_ALTO, 0xFFFFFFu);
    long dibujados = 0;
    for (auto _ : state) {
        dibujados = base_dibuja(n, pixeles);
        benchmark::ClobberMemory();
    }
    state.counters["puntos"] = benchmark::Counter((double)(k_PUNTOS / 2) * (double)state.iterations(),
                                                  benchmark::Counter::kIsRate);
    state.counters["pixeles"] = benchmark::Counter((double)dibujados);
}
BENCHMARK(BM_NubeBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
