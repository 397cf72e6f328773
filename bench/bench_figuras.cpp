// Rotated ellipses on the GDI device, 1920x1080 memory DIB.
//
// What each benchmark compares against, in the same run:
// - BM_ElipsesRotadasGdi: 10^5 filled ellipses (semi-axes 24 and 10, a new
//   rotation each) drawn with datgraf_dibujaElipse on a GDI device over a
//   memory context holding a 32-bit DIB section: the device turns each into
//   a polygon of 72 segments and GDI fills it.
// - BM_ElipsesRotadasBase: the same ellipses done in plain C++: the same 73
//   outline points computed and rounded, and the polygon scan-filled into a
//   plain pixel buffer row by row (even-odd crossings): the floor of the same
//   work with no device and no API in between.
// Each reports ellipses per second ("ops/s") beside its time. Built on Linux
// against the stand-in; on Windows (under Wine) the same calls measure GDI.
#include <benchmark/benchmark.h>

#include "base/vst_lienzo.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int k_ANCHO = 1920;
constexpr int k_ALTO = 1080;
constexpr int k_ELIPSES = 100000;
constexpr int k_A = 24, k_B = 10;
constexpr int k_SEGMENTOS = 72;
constexpr double k_DOS_PI = 6.283185307179586;

// The i-th ellipse's centre (kept inside the surface) and rotation.
void elipse(int i, int *xc, int *yc, double *rotacion)
{
    *xc = k_A + (i * 37) % (k_ANCHO - 2 * k_A);
    *yc = k_A + (i * 53) % (k_ALTO - 2 * k_A);
    *rotacion = 0.01 + (i % 628) * 0.01;
}

void BM_ElipsesRotadasGdi(benchmark::State &state)
{
    VstLienzo s(k_ANCHO, k_ALTO);
    if (s.bits() == NULL)
    {
        state.SkipWithError("no DIB section");
        return;
    }
    DatosGraficos_t *graf = dgrafwin_creaConDC(NULL, s.dc(), NULL);
    datgraf_setFondoRGB(graf, 0x3060C0);
    for (auto _ : state)
    {
        for (int i = 0; i < k_ELIPSES; i++)
        {
            int xc, yc;
            double rotacion;
            elipse(i, &xc, &yc, &rotacion);
            datgraf_dibujaElipse(graf, xc, yc, k_A, k_B, rotacion, 1.0, 1.0, CIERTO);
        }
        benchmark::DoNotOptimize(s.bits()[0]);
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_ELIPSES) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
    dgrafwin_destruyeConDC(&graf);
}
BENCHMARK(BM_ElipsesRotadasGdi)->Unit(benchmark::kMillisecond);

void BM_ElipsesRotadasBase(benchmark::State &state)
{
    std::vector<uint32_t> pixeles(static_cast<size_t>(k_ANCHO) * k_ALTO);
    std::vector<int> px(k_SEGMENTOS + 1), py(k_SEGMENTOS + 1);
    std::vector<int> cruces;
    for (auto _ : state)
    {
        for (int i = 0; i < k_ELIPSES; i++)
        {
            int xc, yc;
            double rotacion;
            elipse(i, &xc, &yc, &rotacion);
            double cr = std::cos(rotacion), sr = std::sin(rotacion);
            int ymin = k_ALTO, ymax = 0;
            for (int k = 0; k <= k_SEGMENTOS; k++)
            {
                double t = k_DOS_PI * k / k_SEGMENTOS;
                double ex = k_A * std::cos(t), ey = k_B * std::sin(t);
                px[k] = static_cast<int>(std::lround(xc + ex * cr - ey * sr));
                py[k] = static_cast<int>(std::lround(yc - (ex * sr + ey * cr)));
                ymin = std::min(ymin, py[k]);
                ymax = std::max(ymax, py[k]);
            }
            for (int y = ymin; y < ymax; y++)
            {
                cruces.clear();
                for (int k = 0; k < k_SEGMENTOS; k++)
                {
                    int y0 = py[k], y1 = py[k + 1], x0 = px[k], x1 = px[k + 1];
                    if (y0 == y1)
                        continue;
                    if (y0 > y1)
                    {
                        std::swap(y0, y1);
                        std::swap(x0, x1);
                    }
                    if (y < y0 || y >= y1)
                        continue;
                    cruces.push_back(x0 + static_cast<int>(std::ceil(static_cast<double>(y - y0) * (x1 - x0) / (y1 - y0))));
                }
                std::sort(cruces.begin(), cruces.end());
                uint32_t *fila = pixeles.data() + static_cast<size_t>(y) * k_ANCHO;
                for (size_t c = 0; c + 1 < cruces.size(); c += 2)
                    std::fill(fila + cruces[c], fila + cruces[c + 1], 0x00C06030u);
            }
        }
        benchmark::DoNotOptimize(pixeles.data());
        benchmark::ClobberMemory();
    }
    state.counters["ops/s"] = benchmark::Counter(static_cast<double>(k_ELIPSES) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ElipsesRotadasBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
