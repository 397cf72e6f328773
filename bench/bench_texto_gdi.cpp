// Text of the GDI device on a 1920x1080 memory surface.
//
// What each benchmark compares against, in the same run:
// - BM_LineasTextoGdi: 10^4 lines of 20 to 40 characters, each measured
//   (datgraf_longitudTrozoTexto_u) and drawn (datgraf_dibujaTexto_u, code 7,
//   14-pixel characters) at positions that walk over the surface. Every call
//   makes and releases its text font, as the device does.
// - BM_LineasTextoBase: plain C++ doing the same work with the same font:
//   the advances and the ink masks of the characters are taken once from the
//   system (outside the timed part), then each line is measured by summing
//   advances and drawn by copying the masks into a pixel buffer. It is the
//   floor of a renderer with a glyph cache. Goal: the device within 5x of
//   it; about 3x here (50-56 ms beside 17 ms; it was 37-45x when the
//   stand-in filled every glyph's outline on every call). The stand-in keeps,
//   for each face and scale, the characters' advances and the spans that
//   fill each glyph at the pen's offset within a pixel; text along the rows
//   writes those spans moved by whole pixels. What the device pays beyond the
//   floor is about twenty-five calls per line (the font made, selected and
//   deleted for the measure and again for the drawing, the metrics, the
//   spacing set and reset, the pen's colour read), each taking the
//   stand-in's lock, and the spans written run by run.
// Both report lines per second ("lineas/s"). Built on Linux against the
// stand-in; under Wine the same calls measure the real GDI.
#include <benchmark/benchmark.h>

#include "base/vst_lienzo.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int k_ANCHO = 1920;
constexpr int k_ALTO = 1080;
constexpr int k_LINEAS = 10000;
constexpr int k_TAMANYO = 14;

std::vector<std::wstring> lineas()
{
    std::vector<std::wstring> r;
    const wchar_t *palabras[] = { L"texto", L"de", L"prueba", L"medido", L"y", L"dibujado", L"en", L"la",
                                  L"superficie", L"con", L"letras", L"varias" };
    for (int i = 0; i < k_LINEAS; i++) {
        std::wstring s;
        for (int k = 0; s.size() < static_cast<size_t>(20 + i % 21); k++) {
            if (!s.empty())
                s += L' ';
            s += palabras[(i * 7 + k * 5) % 12];
        }
        r.push_back(s);
    }
    return r;
}

void posicion(int i, long *x, long *y)
{
    *x = (i * 37) % (k_ANCHO - 400);
    *y = (i * 53) % (k_ALTO - 30);
}

void BM_LineasTextoGdi(benchmark::State &state)
{
    VstLienzo s(k_ANCHO, k_ALTO);
    if (s.bits() == NULL) {
        state.SkipWithError("no DIB section");
        return;
    }
    DatosGraficos_t *graf = dgrafwin_creaConDC(NULL, s.dc(), NULL);
    datgraf_setTintaRGB(graf, RGB(0, 0, 0));
    datgraf_setNombreFamiliaFuenteTexto(graf, L"Tahoma", NULL);
    std::vector<std::wstring> textos = lineas();
    ubulong total = 0;
    for (auto _ : state) {
        for (int i = 0; i < k_LINEAS; i++) {
            const std::wstring &t = textos[static_cast<size_t>(i)];
            ubulong longitud = 0;
            datgraf_longitudTrozoTexto_u(graf, t.c_str(), 0, static_cast<unsigned short>(t.size() - 1), k_TAMANYO,
                                         0, 0, &longitud);
            total += longitud;
            long x, y;
            posicion(i, &x, &y);
            datgraf_dibujaTexto_u(graf, t.c_str(), x, y, 7, k_TAMANYO, k_TAMANYO, 0, 0);
        }
        benchmark::DoNotOptimize(s.bits()[0]);
    }
    benchmark::DoNotOptimize(total);
    state.counters["lineas/s"] = benchmark::Counter(static_cast<double>(k_LINEAS) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    datgraf_destruye(&graf);
}
BENCHMARK(BM_LineasTextoGdi)->Unit(benchmark::kMillisecond);

// A character's advance and ink mask (offsets of the set pixels in its cell).
struct Glifo {
    long avance = 0;
    std::vector<std::pair<int, int>> tinta;
};

void BM_LineasTextoBase(benchmark::State &state)
{
    std::vector<std::wstring> textos = lineas();
    // Outside the timed part: each character drawn once through the system.
    std::vector<Glifo> glifos(128);
    {
        VstLienzo celda(64, 64);
        LOGFONTW lf = {};
        lf.lfHeight = -k_TAMANYO;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        const wchar_t *cara = L"Tahoma";
        for (int i = 0; cara[i] != 0; i++)
            lf.lfFaceName[i] = static_cast<WCHAR>(cara[i]);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ previa = SelectObject(celda.dc(), font);
        SetBkMode(celda.dc(), TRANSPARENT);
        for (wchar_t c = 32; c < 128; c++) {
            celda.rellena(RGB(255, 255, 255));
            TextOutW(celda.dc(), 0, 0, &c, 1);
            SIZE ex;
            GetTextExtentPoint32W(celda.dc(), &c, 1, &ex);
            Glifo &g = glifos[static_cast<size_t>(c)];
            g.avance = ex.cx;
            for (int y = 0; y < 64; y++)
                for (int x = 0; x < 64; x++)
                    if ((celda.bits()[y * 64 + x] & 0x00FFFFFF) != 0x00FFFFFF)
                        g.tinta.push_back({ x, y });
        }
        SelectObject(celda.dc(), previa);
        DeleteObject(font);
    }
    std::vector<uint32_t> pixeles(static_cast<size_t>(k_ANCHO) * k_ALTO, 0x00FFFFFFu);
    long total = 0;
    for (auto _ : state) {
        for (int i = 0; i < k_LINEAS; i++) {
            const std::wstring &t = textos[static_cast<size_t>(i)];
            long longitud = 0;
            for (wchar_t c : t)
                longitud += glifos[static_cast<size_t>(c) & 127].avance;
            total += longitud;
            long x, y;
            posicion(i, &x, &y);
            for (wchar_t c : t) {
                const Glifo &g = glifos[static_cast<size_t>(c) & 127];
                for (auto [gx, gy] : g.tinta) {
                    long px = x + gx, py = y + gy;
                    if (px >= 0 && px < k_ANCHO && py >= 0 && py < k_ALTO)
                        pixeles[static_cast<size_t>(py) * k_ANCHO + static_cast<size_t>(px)] = 0;
                }
                x += g.avance;
            }
        }
        benchmark::DoNotOptimize(pixeles.data());
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(total);
    state.counters["lineas/s"] = benchmark::Counter(static_cast<double>(k_LINEAS) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineasTextoBase)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
