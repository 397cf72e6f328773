// Text services on the headless native layer.
//
// What each benchmark compares against, in the same run:
// - BM_DosLineas/N/L: toolkit_texto_a_texto_dos_lineas_equilibradas of a text
//   of N words (N = 10, 100, 1000; 2 to 9 letters each, fixed seed); L = 0
//   without a width limit, L = 1 with a maximum width of 400 pixels. The
//   preferred width is 200 pixels. The counter "medidas" is the number of
//   native text measures of one call, read from the headless journal. Its
//   baseline, BM_DosLineasBase/N/L, is plain C++ doing the same work on the
//   same text with the headless layer's metrics (7 pixels a character, 16 a
//   line): the words split, every split weighed with widths from prefix sums
//   of the word lengths, words dropped from the end with "..." while the
//   choice is wider than the maximum, and the chosen text built. It checks
//   once that its result equals the library's. BM_DosLineasSuelo/N/L times
//   the same native measures the library asks for, made directly, beside the
//   library in the same loop: the floor of a rule that may not assume how
//   widths add up (see there).
// - BM_DimensionTexto/C: toolkit_getDimensionTexto of a text of C characters
//   (C = 10, 10^3, 10^5) against BM_DimensionTextoBase/C, which counts the
//   characters (a surrogate pair as one) and multiplies by the character width,
//   as the native layer does.
// - BM_DimensionesConSaltos/C: toolkit_dimensiones_texto_con_saltos_linea of C
//   characters in lines of 60 against BM_DimensionesConSaltosBase/C, which
//   splits the text into a vector of lines and measures each the same way.
//
// Every library figure runs with the journal's text off
// (headless_diario_sin_texto), the journal emptied outside the timed part, so
// it measures the library and not the test journal. BM_DimensionTextoDiario/C
// is the same measure with the journal's text on: what a test run pays.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const ubulong PREFERIDO = 200;
const ubulong MAXIMO = 400;
const ubulong SIN_LIMITE = 0xFFFFFFFFu;
// Entries the journal may hold before it is emptied: without their texts, and with them.
const ubulong ENTRADAS_SIN_TEXTO = 100000;
const ubulong ENTRADAS_CON_TEXTO = 1000;

struct Toolkit {
    explicit Toolkit(bool conTexto = false)
    {
        tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        headless_diario_sin_texto(conTexto ? FALSO : CIERTO);
        headless_diario_limpia();
    }
    ~Toolkit()
    {
        headless_diario_sin_texto(FALSO);
        headless_diario_limpia();
        toolkit_finaliza(&tk);
    }
    toolkit_t *tk;
};

// Empties the journal, outside the timed part, once it holds many entries.
void vacia_diario(benchmark::State &state, ubulong entradas = ENTRADAS_SIN_TEXTO)
{
    if (headless_diario_num_entradas() < entradas)
        return;
    state.PauseTiming();
    headless_diario_limpia();
    state.ResumeTiming();
}

std::wstring palabras(int n)
{
    std::wstring texto;
    uint32_t semilla = 12345;
    for (int i = 0; i < n; i++) {
        semilla = semilla * 1103515245u + 12345u;
        int letras = 2 + (int)((semilla >> 16) % 8);
        if (i > 0)
            texto += L' ';
        for (int j = 0; j < letras; j++) {
            semilla = semilla * 1103515245u + 12345u;
            texto += (wchar_t)(L'a' + (semilla >> 16) % 26);
        }
    }
    return texto;
}

ubulong maximo(const benchmark::State &state)
{
    return state.range(1) != 0 ? MAXIMO : SIN_LIMITE;
}

struct Resultado {
    std::wstring texto;
    ubulong ancho, alto;
};

Resultado dos_lineas(const std::wstring &texto, ubulong anchoMaximo)
{
    Resultado res;
    wchar_t *linea = toolkit_texto_a_texto_dos_lineas_equilibradas(texto.c_str(), 0, PREFERIDO, anchoMaximo,
                                                                   &res.ancho, &res.alto);
    res.texto = linea;
    widestr_destruye(&linea);
    return res;
}

void BM_DosLineas(benchmark::State &state)
{
    Toolkit toolkit;
    std::wstring texto = palabras((int)state.range(0));
    ubulong anchoMaximo = maximo(state);
    dos_lineas(texto, anchoMaximo);
    state.counters["medidas"] = (double)headless_diario_cuenta("getDimensionTexto");
    headless_diario_limpia();
    for (auto _ : state) {
        wchar_t *linea = toolkit_texto_a_texto_dos_lineas_equilibradas(texto.c_str(), 0, PREFERIDO, anchoMaximo,
                                                                       nullptr, nullptr);
        benchmark::DoNotOptimize(linea);
        widestr_destruye(&linea);
        vacia_diario(state);
    }
}

// The same choice with the fixed metrics: words of only letters, split at
// single spaces, so a line's width is 7 times its characters.
Resultado dos_lineas_base(const std::wstring &texto, ubulong anchoMaximo)
{
    std::vector<std::wstring> lista;
    size_t inicio = 0;
    for (;;) {
        size_t espacio = texto.find(L' ', inicio);
        lista.push_back(texto.substr(inicio, espacio - inicio));
        if (espacio == std::wstring::npos)
            break;
        inicio = espacio + 1;
    }
    std::vector<size_t> suma(lista.size() + 1, 0);
    for (size_t i = 0; i < lista.size(); i++)
        suma[i + 1] = suma[i] + lista[i].size();

    size_t m = lista.size();
    size_t extra = 0; // the "..." of the last word
    auto ancho = [&](size_t desde, size_t hasta) {
        size_t letras = suma[hasta] - suma[desde] + (hasta - desde - 1) + (hasta == m ? extra : 0);
        return (ubulong)(letras * HEADLESS_ANCHO_CARACTER);
    };
    for (;;) {
        size_t eleccion = 0;
        ubulong anchoEleccion = ancho(0, m), altoEleccion = HEADLESS_ALTO_LINEA;
        for (size_t k = 1; k < m; k++) {
            ubulong primera = ancho(0, m - k), segunda = ancho(m - k, m);
            ubulong anchoK = primera > segunda ? primera : segunda;
            ubulong altoK = 2 * HEADLESS_ALTO_LINEA;
            if (anchoK <= anchoEleccion && (anchoEleccion > PREFERIDO || altoK < altoEleccion)) {
                eleccion = k;
                anchoEleccion = anchoK;
                altoEleccion = altoK;
            }
        }
        if (anchoEleccion > anchoMaximo && m >= 2) {
            // The last two words become the second-to-last followed by "...".
            m--;
            extra = 3;
            continue;
        }
        Resultado res{std::wstring(), anchoEleccion, altoEleccion};
        for (size_t i = 0; i < m; i++) {
            if (i > 0)
                res.texto += i == m - eleccion ? L'\n' : L' ';
            res.texto += lista[i];
        }
        if (extra != 0)
            res.texto += L"...";
        return res;
    }
}

void BM_DosLineasBase(benchmark::State &state)
{
    Toolkit toolkit;
    std::wstring texto = palabras((int)state.range(0));
    ubulong anchoMaximo = maximo(state);
    Resultado base = dos_lineas_base(texto, anchoMaximo);
    Resultado biblioteca = dos_lineas(texto, anchoMaximo);
    headless_diario_limpia();
    if (base.texto != biblioteca.texto || base.ancho != biblioteca.ancho || base.alto != biblioteca.alto) {
        state.SkipWithError("the baseline's result differs from the library's");
        return;
    }
    for (auto _ : state) {
        Resultado res = dos_lineas_base(texto, anchoMaximo);
        benchmark::DoNotOptimize(res.texto.data());
    }
}

// The texts of the native measures one call of the library asks for, read
// back from the journal (with its texts on): each entry's first argument, a
// quoted text in which \" and \\ stand for themselves; the words are ASCII.
std::vector<std::wstring> textos_medidos(const std::wstring &texto, ubulong anchoMaximo)
{
    headless_diario_sin_texto(FALSO);
    headless_diario_limpia();
    dos_lineas(texto, anchoMaximo);
    std::vector<std::wstring> textos;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion = nullptr, *argumentos = nullptr;
        headless_diario_entrada(i, &funcion, nullptr, &argumentos);
        if (std::string(funcion) != "getDimensionTexto" || argumentos[0] != '"')
            continue;
        std::wstring medido;
        for (const char *c = argumentos + 1; *c != '"' && *c != '\0'; c++) {
            if (*c == '\\' && c[1] != '\0')
                c++;
            medido += (wchar_t)(unsigned char)*c;
        }
        textos.push_back(medido);
    }
    headless_diario_sin_texto(CIERTO);
    headless_diario_limpia();
    return textos;
}

// The floor of BM_DosLineas: the same native measures, made directly. The
// rule weighs each split by the native widths of its two lines, and nothing
// may assume how widths add up (kerning, pairs, a longer text narrower), so
// each split's lines are measured as texts of their own: their lengths sum
// to about n^2/2 characters for n words, and a native measure reads every
// character. The library's time follows this floor (ratio "sobre_suelo").
void BM_DosLineasSuelo(benchmark::State &state)
{
    Toolkit toolkit;
    std::wstring texto = palabras((int)state.range(0));
    ubulong anchoMaximo = maximo(state);
    std::vector<std::wstring> textos = textos_medidos(texto, anchoMaximo);
    size_t caracteres = 0;
    for (const std::wstring &t : textos)
        caracteres += t.size();
    double nsSuelo = 0., nsBiblioteca = 0.;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const std::wstring &t : textos) {
            ubulong ancho = 0, alto = 0;
            toolkit_getDimensionTexto(t.c_str(), 0, &ancho, &alto);
            benchmark::DoNotOptimize(ancho);
        }
        auto t1 = std::chrono::steady_clock::now();
        wchar_t *linea = toolkit_texto_a_texto_dos_lineas_equilibradas(texto.c_str(), 0, PREFERIDO, anchoMaximo,
                                                                       nullptr, nullptr);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(linea);
        widestr_destruye(&linea);
        nsSuelo += std::chrono::duration<double, std::nano>(t1 - t0).count();
        nsBiblioteca += std::chrono::duration<double, std::nano>(t2 - t1).count();
        vacia_diario(state);
    }
    state.counters["medidas"] = (double)textos.size();
    state.counters["caracteres"] = (double)caracteres;
    state.counters["sobre_suelo"] = nsSuelo > 0. ? nsBiblioteca / nsSuelo : 0.;
}

void palabras_y_limites(benchmark::internal::Benchmark *b)
{
    for (int limite = 0; limite <= 1; limite++)
        for (int n : {10, 100, 1000})
            b->Args({n, limite});
    b->ArgNames({"palabras", "limite"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DosLineas)->Apply(palabras_y_limites);
BENCHMARK(BM_DosLineasBase)->Apply(palabras_y_limites);
BENCHMARK(BM_DosLineasSuelo)->Apply(palabras_y_limites);

// A text of n characters: letters, with a line feed after every 60 when asked.
std::wstring caracteres(int64_t n, bool saltos)
{
    std::wstring texto;
    for (int64_t i = 0; i < n; i++)
        texto += saltos && i % 61 == 60 ? L'\n' : (wchar_t)(L'a' + i % 26);
    return texto;
}

ubulong ancho_base(const wchar_t *texto, size_t longitud)
{
    ubulong num = 0;
    for (size_t i = 0; i < longitud; i++) {
        unsigned long u = (unsigned long)texto[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < longitud && (unsigned long)texto[i + 1] >= 0xDC00
            && (unsigned long)texto[i + 1] <= 0xDFFF)
            i++;
        num++;
    }
    return HEADLESS_ANCHO_CARACTER * num;
}

void mide_texto(benchmark::State &state, bool conTexto)
{
    Toolkit toolkit(conTexto);
    std::wstring texto = caracteres(state.range(0), false);
    for (auto _ : state) {
        ubulong ancho = 0, alto = 0;
        toolkit_getDimensionTexto(texto.c_str(), 0, &ancho, &alto);
        benchmark::DoNotOptimize(ancho);
        vacia_diario(state, conTexto ? ENTRADAS_CON_TEXTO : ENTRADAS_SIN_TEXTO);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (int64_t)sizeof(wchar_t));
}

void BM_DimensionTexto(benchmark::State &state)
{
    mide_texto(state, false);
}

void BM_DimensionTextoDiario(benchmark::State &state)
{
    mide_texto(state, true);
}

void BM_DimensionTextoBase(benchmark::State &state)
{
    std::wstring texto = caracteres(state.range(0), false);
    for (auto _ : state) {
        ubulong ancho = ancho_base(texto.c_str(), texto.size());
        benchmark::DoNotOptimize(ancho);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (int64_t)sizeof(wchar_t));
}

BENCHMARK(BM_DimensionTexto)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DimensionTextoDiario)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DimensionTextoBase)->Arg(10)->Arg(1000)->Arg(100000);

void BM_DimensionesConSaltos(benchmark::State &state)
{
    Toolkit toolkit;
    std::wstring texto = caracteres(state.range(0), true);
    for (auto _ : state) {
        ubulong ancho = 0, alto = 0;
        toolkit_dimensiones_texto_con_saltos_linea(texto.c_str(), 0, &ancho, &alto);
        benchmark::DoNotOptimize(ancho);
        vacia_diario(state);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (int64_t)sizeof(wchar_t));
}

void BM_DimensionesConSaltosBase(benchmark::State &state)
{
    std::wstring texto = caracteres(state.range(0), true);
    for (auto _ : state) {
        std::vector<std::wstring> lineas;
        size_t inicio = 0;
        while (inicio < texto.size()) {
            size_t salto = texto.find(L'\n', inicio);
            size_t fin = salto == std::wstring::npos ? texto.size() : salto;
            lineas.push_back(texto.substr(inicio, fin - inicio));
            inicio = fin + 1;
        }
        ubulong anchoMaximo = 0;
        for (const std::wstring &linea : lineas) {
            ubulong ancho = linea.empty() ? 0 : ancho_base(linea.c_str(), linea.size());
            if (ancho > anchoMaximo)
                anchoMaximo = ancho;
        }
        ubulong alto = HEADLESS_ALTO_LINEA * (ubulong)(lineas.empty() ? 1 : lineas.size());
        benchmark::DoNotOptimize(anchoMaximo);
        benchmark::DoNotOptimize(alto);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (int64_t)sizeof(wchar_t));
}

BENCHMARK(BM_DimensionesConSaltos)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DimensionesConSaltosBase)->Arg(10)->Arg(1000)->Arg(100000);

} // namespace

int main(int argc, char **argv)
{
    // The toolkit reads and writes its settings in a folder of the run's own.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "vestrol-bench-texto";
    std::filesystem::create_directories(carpeta / "config");
    std::filesystem::create_directories(carpeta / "temp");
    env_establece("VESTROL_CONFIG_DIR", (carpeta / "config").string().c_str());
    env_establece("VESTROL_TEMP_DIR", (carpeta / "temp").string().c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(carpeta);
    return 0;
}
