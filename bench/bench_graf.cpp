// Graphics device forwarding on the null device.
//
// What each benchmark compares against, in the same run:
// - BM_LineasDispositivoNulo: 10^7 datgraf_dibujaLinea calls on a null device
//   (every 16th line has coinciding ends and goes to the point operation), so
//   it measures the forwarder: the device and operation checks, the
//   degenerate-line test and one indirect call into the device.
// - BM_LineasBase: plain C++ doing the same work: a record of function
//   pointers built at run time, the same two checks, the same degenerate-line
//   test and one indirect call into an empty function of the same signature.
// Both report lines per second ("lineas"). The bound is the baseline: the
// forwarder should cost no more than a check and an indirect call.
#include <benchmark/benchmark.h>

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>

#include <cstdio>
#include <cstdlib>

namespace {

const long NUM_LINEAS = 10000000;

// Coordinates of line i: ends coincide when i is a multiple of 16.
inline void extremos(long i, ublong *x1, ublong *y1, ublong *x2, ublong *y2)
{
    *x1 = (ublong)(i & 1023);
    *y1 = (ublong)((i >> 10) & 511);
    long d = (i & 15) == 0 ? 0 : (i & 63) + 1;
    *x2 = *x1 + (ublong)d;
    *y2 = *y1 + (ublong)(d >> 1);
}

void BM_LineasDispositivoNulo(benchmark::State &state)
{
    DatosGraficos_t *graf = dgrafnul_crea();
    for (auto _ : state) {
        for (long i = 0; i < NUM_LINEAS; i++) {
            ublong x1, y1, x2, y2;
            extremos(i, &x1, &y1, &x2, &y2);
            datgraf_dibujaLinea(graf, x1, y1, x2, y2);
        }
        benchmark::ClobberMemory();
    }
    state.counters["lineas"] = benchmark::Counter((double)NUM_LINEAS * (double)state.iterations(),
                                                  benchmark::Counter::kIsRate);
    datgraf_destruye(&graf);
}
BENCHMARK(BM_LineasDispositivoNulo)->Unit(benchmark::kMillisecond);

// ---- Baseline ----

struct Base {
    void (*punto)(void *, ublong, ublong);
    void (*linea)(void *, ublong, ublong, ublong, ublong);
    void *datos;
};

__attribute__((noinline)) void base_punto(void *, ublong, ublong) { benchmark::ClobberMemory(); }
__attribute__((noinline)) void base_linea(void *, ublong, ublong, ublong, ublong) { benchmark::ClobberMemory(); }

__attribute__((noinline)) void base_dibujaLinea(Base *b, ublong x1, ublong y1, ublong x2, ublong y2)
{
    if (b == nullptr)
        std::abort();
    if (x1 == x2 && y1 == y2) {
        if (b->punto == nullptr)
            std::abort();
        b->punto(b->datos, x1, y1);
    } else {
        if (b->linea == nullptr)
            std::abort();
        b->linea(b->datos, x1, y1, x2, y2);
    }
}

void BM_LineasBase(benchmark::State &state)
{
    // Built at run time so the calls cannot be resolved at compile time.
    Base *b = new Base{base_punto, base_linea, nullptr};
    benchmark::DoNotOptimize(b);
    benchmark::ClobberMemory();
    for (auto _ : state) {
        for (long i = 0; i < NUM_LINEAS; i++) {
            ublong x1, y1, x2, y2;
            extremos(i, &x1, &y1, &x2, &y2);
            base_dibujaLinea(b, x1, y1, x2, y2);
        }
        benchmark::ClobberMemory();
    }
    state.counters["lineas"] = benchmark::Counter((double)NUM_LINEAS * (double)state.iterations(),
                                                  benchmark::Counter::kIsRate);
    delete b;
}
BENCHMARK(BM_LineasBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
