// Raster speed of the Win32 graphics stand-in on a 1920x1080 memory device.
//
// What each benchmark compares against, in the same run:
// - BM_RellenosGdi: 10^5 FillRect calls of a solid brush, 100x100 pixels
//   each at positions that walk over the whole surface, on a memory context
//   holding a 1920x1080 32-bit DIB section. Its baseline BM_RellenosBase
//   fills the same rectangles of a plain pixel buffer with std::fill, row by
//   row: the floor of the same pixel work with no API in between.
// - BM_CopiasGdi: 10^4 BitBlt SRCCOPY calls of 256x256 pixels from one
//   1920x1080 DIB section to another; BM_CopiasBase copies the same blocks
//   between two plain buffers with memcpy, row by row.
// - BM_RectangulosDispositivo: 10^5 filled rectangles of 20x10 pixels in two
//   alternating colours through the GDI device (datgraf_dibujaRectanguloRelleno
//   on a 1920x1080 temporary device): each call brings its colours into
//   force for the one figure and the device's own colours back after it.
//   Its baseline BM_RectangulosFillRect fills the same rectangles with
//   FillRect and two brushes made once, on the same kind of memory context:
//   the API's own cost of the pixels, with no device in between. Goal: at
//   most 5x; 3-4.3x here on a shared machine (37-51 ms beside 12 ms). What
//   stays is ten calls per rectangle where the baseline makes one: the
//   device reads the context's pen and brush (five calls) to know whether its
//   own colours are in force, selects the kept pen and brush and the previous
//   ones back (four), and Rectangle; each call takes the stand-in's lock and
//   finds its context and objects. Rectangle fills its box once when the
//   outline has the fill's colour, as here.
// Each reports operations per second ("ops/s") beside its time.
// Built on Linux against the stand-in; the same calls under Wine measure the
// real GDI, the reference the stand-in is held to.
#include <benchmark/benchmark.h>

#include "base/vst_lienzo.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int k_ANCHO = 1920;
constexpr int k_ALTO = 1080;
constexpr int k_RELLENOS = 100000;
constexpr int k_LADO_RELLENO = 100;
constexpr int k_COPIAS = 10000;
constexpr int k_LADO_COPIA = 256;
constexpr int k_RECTANGULOS = 100000;
constexpr int k_ANCHO_RECTANGULO = 20;
constexpr int k_ALTO_RECTANGULO = 10;

// The i-th block's corner: a walk over the surface that keeps the block inside.
void esquina(int i, int lado, int *x, int *y)
{
    *x = (i * 37) % (k_ANCHO - lado);
    *y = (i * 53) % (k_ALTO - lado);
}

// n boxes of ancho x alto filled with FillRect, two brushes taken in turn.
void i_rellena_con_fillrect(benchmark::State &state, int n, int ancho, int alto)
{
    VstLienzo s(k_ANCHO, k_ALTO);
    if (s.bits() == NULL)
    {
        state.SkipWithError("no DIB section");
        return;
    }
    HBRUSH brochas[2] = { CreateSolidBrush(RGB(200, 30, 10)), CreateSolidBrush(RGB(10, 90, 220)) };
    for (auto _ : state)
    {
        for (int i = 0; i < n; i++)
        {
            int x, y;
            esquina(i, ancho, &x, &y);
            RECT r = { x, y, x + ancho, y + alto };
            FillRect(s.dc(), &r, brochas[i & 1]);
        }
        benchmark::DoNotOptimize(s.bits()[0]);
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(n) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
    DeleteObject(brochas[0]);
    DeleteObject(brochas[1]);
}

void BM_RellenosGdi(benchmark::State &state)
{
    i_rellena_con_fillrect(state, k_RELLENOS, k_LADO_RELLENO, k_LADO_RELLENO);
}
BENCHMARK(BM_RellenosGdi)->Unit(benchmark::kMillisecond);

void BM_RellenosBase(benchmark::State &state)
{
    std::vector<uint32_t> pixeles(static_cast<size_t>(k_ANCHO) * k_ALTO);
    const uint32_t colores[2] = { 0x00C81E0A, 0x000A5ADC };
    for (auto _ : state)
    {
        for (int i = 0; i < k_RELLENOS; i++)
        {
            int x, y;
            esquina(i, k_LADO_RELLENO, &x, &y);
            for (int f = y; f < y + k_LADO_RELLENO; f++)
            {
                uint32_t *fila = pixeles.data() + static_cast<size_t>(f) * k_ANCHO;
                std::fill(fila + x, fila + x + k_LADO_RELLENO, colores[i & 1]);
            }
        }
        benchmark::DoNotOptimize(pixeles.data());
        benchmark::ClobberMemory();
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_RELLENOS) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RellenosBase)->Unit(benchmark::kMillisecond);

void BM_RectangulosDispositivo(benchmark::State &state)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(k_ANCHO, k_ALTO);
    const ubulong colores[2] = { RGB(200, 30, 10), RGB(10, 90, 220) };
    for (auto _ : state)
    {
        for (int i = 0; i < k_RECTANGULOS; i++)
        {
            int x, y;
            esquina(i, k_ANCHO_RECTANGULO, &x, &y);
            datgraf_dibujaRectanguloRelleno(graf, colores[i & 1], x, y, x + k_ANCHO_RECTANGULO, y + k_ALTO_RECTANGULO);
        }
        benchmark::DoNotOptimize(graf);
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_RECTANGULOS) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
    dgrafwin_destruyeConDC(&graf);
}
BENCHMARK(BM_RectangulosDispositivo)->Unit(benchmark::kMillisecond);

void BM_RectangulosFillRect(benchmark::State &state)
{
    i_rellena_con_fillrect(state, k_RECTANGULOS, k_ANCHO_RECTANGULO, k_ALTO_RECTANGULO);
}
BENCHMARK(BM_RectangulosFillRect)->Unit(benchmark::kMillisecond);

void BM_CopiasGdi(benchmark::State &state)
{
    VstLienzo origen(k_ANCHO, k_ALTO), destino(k_ANCHO, k_ALTO);
    if (origen.bits() == NULL || destino.bits() == NULL)
    {
        state.SkipWithError("no DIB section");
        return;
    }
    for (size_t i = 0; i < static_cast<size_t>(k_ANCHO) * k_ALTO; i++)
        origen.bits()[i] = static_cast<uint32_t>(i * 2654435761u) & 0x00FFFFFF;
    for (auto _ : state)
    {
        for (int i = 0; i < k_COPIAS; i++)
        {
            int xo, yo, xd, yd;
            esquina(i, k_LADO_COPIA, &xo, &yo);
            esquina(i + 7, k_LADO_COPIA, &xd, &yd);
            BitBlt(destino.dc(), xd, yd, k_LADO_COPIA, k_LADO_COPIA, origen.dc(), xo, yo, SRCCOPY);
        }
        benchmark::DoNotOptimize(destino.bits()[0]);
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_COPIAS) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopiasGdi)->Unit(benchmark::kMillisecond);

void BM_CopiasBase(benchmark::State &state)
{
    std::vector<uint32_t> origen(static_cast<size_t>(k_ANCHO) * k_ALTO), destino(origen.size());
    for (size_t i = 0; i < origen.size(); i++)
        origen[i] = static_cast<uint32_t>(i * 2654435761u) & 0x00FFFFFF;
    for (auto _ : state)
    {
        for (int i = 0; i < k_COPIAS; i++)
        {
            int xo, yo, xd, yd;
            esquina(i, k_LADO_COPIA, &xo, &yo);
            esquina(i + 7, k_LADO_COPIA, &xd, &yd);
            for (int f = 0; f < k_LADO_COPIA; f++)
                std::memcpy(destino.data() + static_cast<size_t>(yd + f) * k_ANCHO + xd,
                            origen.data() + static_cast<size_t>(yo + f) * k_ANCHO + xo,
                            k_LADO_COPIA * sizeof(uint32_t));
        }
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_COPIAS) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CopiasBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
