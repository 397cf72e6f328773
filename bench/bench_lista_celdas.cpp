// Cells of a list view over the host's array of N items (10^5 and 10^6)
// with ten double columns of two decimals:
//   Formato: building the list, which makes every cell's text;
//   InsercionReferencia: 10^4 single insertions into a list with a
//     reference column, each new row given a fresh reference unrepeated
//     among all rows (the texts in use are kept between insertions);
//     ns_por_insercion;
//   AceptaOrdenada / AceptaUnaEdicion: accepting a list over copies after a
//     sort (every row moved) or after one edit;
//   Pares (10^3 and 10^4 rows): the host's pair check at acceptance, run on
//     every pair of rows, quadratic by design; labelled apart;
//   Filtro: every other row marked hidden, then the visible-row filter
//     applied and lifted (half the rows in use in between);
//   Ediciones: 1,000 single cells set by program in a list with two total
//     columns, both totals read after each (the totals are kept between
//     queries: the cost per edit must not grow with N).
//
// Baselines (..._Base), in the same run: plain C++ doing the same work on a
// std::vector: the same doubles formatted with std::to_chars into
// std::wstring; 10^4 insertions into a vector of owned texts with a hash set of
// the texts in use; comparing and copying back every item; the same pair
// function over every pair; filtering a std::vector of row indices by a
// std::vector<bool> of marks; 1,000 replacements with two running sums
// adjusted and printed. Counters: ns_por_fila (or ns_por_edicion) of
// each, so list / baseline reads off two lines of one run; every cost but
// Pares must grow linearly with N.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int NUM_COLUMNAS = 10;
constexpr ubulong NUM_INSERCIONES = 10000;

struct Item {
    double valor[NUM_COLUMNAS];
    char *ref;
};

double i_valor(ubulong fila, int c)
{
    return (double)(fila % 100000) * 1.25 + c * 0.01;
}

lista_item_fila_t *i_crea(void)
{
    Item *item = new Item{};
    item->ref = cad_copia_cadena("");
    return item;
}

lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    const Item *origen = static_cast<const Item *>(dato);
    Item *item = new Item(*origen);
    item->ref = cad_copia_cadena(origen->ref != nullptr ? origen->ref : "");
    return item;
}

void i_destruye(lista_item_fila_t **dato)
{
    Item *item = static_cast<Item *>(*dato);
    if (item->ref != nullptr)
        ubixstr_destruye(&item->ref);
    delete item;
    *dato = nullptr;
}

ArrPuntero *i_datos(ubulong n)
{
    ArrPuntero *datos = arr_CreaPuntero(0);
    for (ubulong i = 0; i < n; i++) {
        Item *item = new Item{};
        for (int c = 0; c < NUM_COLUMNAS; c++)
            item->valor[c] = i_valor(i, c);
        char ref[32];
        std::snprintf(ref, sizeof ref, "R%07lu", (unsigned long)i);
        item->ref = cad_copia_cadena(ref);
        arr_AppendPuntero(datos, item);
    }
    return datos;
}

void i_libera(ArrPuntero **datos)
{
    for (ubulong i = 0; i < arr_NumElemsPuntero(*datos); i++) {
        lista_item_fila_t *item = arr_GetPuntero(*datos, i);
        i_destruye(&item);
    }
    arr_DestruyePuntero(datos);
}

Lista_t *i_lista(ArrPuntero *datos, Componente_t **comp, UBBOOL originales, bool conReferencia)
{
    Lista_t *lista = nullptr;
    *comp = lista_nousar_crea("l", datos, NULL, NULL, "Item", 400, 300, i_crea, i_copia, i_destruye, NULL, originales,
                              NULL, &lista, CIERTO);
    for (int c = 0; c < NUM_COLUMNAS; c++)
        lista_columnaAnade(lista, lista_nousar_columnaCreaNum("C", "Item", offsetof(Item, valor) + c * sizeof(double),
                                                              NULL, COLUMNA_DOUBLE, CIERTO, -1e12, 1e12, 0.01, 145,
                                                              CIERTO, FALSO));
    if (conReferencia)
        lista_columnaAnade(lista, lista_nousar_columnaCreaReferencia2("Ref", "Item", offsetof(Item, ref), CIERTO));
    return lista;
}

struct Toolkit {
    toolkit_t *tk;
    Toolkit() : tk(toolkit_inicia(headless_carga_toolkit, nullptr, nullptr)) { headless_diario_sin_texto(CIERTO); }
    ~Toolkit() { toolkit_finaliza(&tk); }
};

void i_por(benchmark::State &state, const char *nombre, double unidades)
{
    state.counters[nombre] = benchmark::Counter((double)state.iterations() * unidades,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::wstring i_texto(double valor)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, 2);
    return std::wstring(buf, r.ptr);
}

/* ---- Formatting every cell ---- */

void BM_Formato(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    for (auto _ : state) {
        state.PauseTiming();
        ArrPuntero *datos = i_datos(n);
        state.ResumeTiming();
        Componente_t *comp = nullptr;
        Lista_t *lista = i_lista(datos, &comp, CIERTO, false);
        benchmark::DoNotOptimize(lista_getTexto(lista, n - 1, NUM_COLUMNAS - 1));
        state.PauseTiming();
        comp_destruye(&comp);
        i_libera(&datos);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    i_por(state, "ns_por_fila", (double)n);
}

void BM_Formato_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        std::vector<std::wstring> textos;
        textos.reserve(n * NUM_COLUMNAS);
        for (size_t i = 0; i < n; i++)
            for (int c = 0; c < NUM_COLUMNAS; c++)
                textos.push_back(i_texto(i_valor((ubulong)i, c)));
        benchmark::DoNotOptimize(textos.back().data());
    }
    i_por(state, "ns_por_fila", (double)n);
}

/* ---- Insertion with a reference column ---- */

void BM_InsercionReferencia(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    for (auto _ : state) {
        state.PauseTiming();
        ArrPuntero *datos = i_datos(n);
        Componente_t *comp = nullptr;
        Lista_t *lista = i_lista(datos, &comp, CIERTO, true);
        state.ResumeTiming();
        for (ubulong i = 0; i < NUM_INSERCIONES; i++)
            lista_filaInsertar(lista, (i * 7919u) % lista_numFilas(lista));
        state.PauseTiming();
        comp_destruye(&comp);
        i_libera(&datos);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    i_por(state, "ns_por_insercion", (double)NUM_INSERCIONES);
}

void BM_InsercionReferencia_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<std::wstring>> refs;
        std::unordered_set<std::wstring> usadas;
        for (size_t i = 0; i < n; i++) {
            wchar_t ref[32];
            std::swprintf(ref, 32, L"R%07lu", (unsigned long)i);
            refs.push_back(std::make_unique<std::wstring>(ref));
            usadas.insert(ref);
        }
        state.ResumeTiming();
        unsigned long siguiente = (unsigned long)n;
        for (size_t i = 0; i < NUM_INSERCIONES; i++) {
            std::wstring ref;
            do {
                wchar_t t[32];
                std::swprintf(t, 32, L"R%07lu", siguiente++);
                ref = t;
            } while (usadas.count(ref) != 0);
            usadas.insert(ref);
            refs.insert(refs.begin() + (long)((i * 7919u) % refs.size()), std::make_unique<std::wstring>(ref));
        }
        benchmark::DoNotOptimize(refs.data());
    }
    i_por(state, "ns_por_insercion", (double)NUM_INSERCIONES);
}

/* ---- Acceptance ---- */

void BM_Acepta(benchmark::State &state, bool ordenada)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    for (auto _ : state) {
        state.PauseTiming();
        ArrPuntero *datos = i_datos(n);
        Componente_t *comp = nullptr;
        Lista_t *lista = i_lista(datos, &comp, FALSO, false);
        if (ordenada)
            lista_ordenaColumna(lista, 0, FALSO);
        else
            lista_celdaSetDouble(lista, n / 2, 3, -1.);
        state.ResumeTiming();
        comp_aceptaDatosComponente(comp);
        state.PauseTiming();
        comp_destruye(&comp);
        i_libera(&datos);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    i_por(state, "ns_por_fila", (double)n);
}

void BM_AceptaOrdenada(benchmark::State &state) { BM_Acepta(state, true); }
void BM_AceptaUnaEdicion(benchmark::State &state) { BM_Acepta(state, false); }

/* The host's array takes the list's items back: each compared, a changed
 * one replaced by a copy. */
void BM_Acepta_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Item> host(n), copias(n);
        for (size_t i = 0; i < n; i++)
            for (int c = 0; c < NUM_COLUMNAS; c++)
                host[i].valor[c] = copias[n - 1 - i].valor[c] = i_valor((ubulong)i, c);
        state.ResumeTiming();
        size_t cambiadas = 0;
        for (size_t i = 0; i < n; i++) {
            bool igual = true;
            for (int c = 0; c < NUM_COLUMNAS; c++)
                igual = igual && host[i].valor[c] == copias[i].valor[c];
            if (!igual) {
                host[i] = copias[i];
                cambiadas++;
            }
        }
        benchmark::DoNotOptimize(cambiadas);
    }
    i_por(state, "ns_por_fila", (double)n);
}

/* ---- Pair check (quadratic by design) ---- */

UBBOOL i_par_distinto(Lista_t *, const lista_item_fila_t *d1, const lista_item_fila_t *d2, void *)
{
    return static_cast<const Item *>(d1)->valor[0] != static_cast<const Item *>(d2)->valor[0] ? CIERTO : FALSO;
}

void BM_Pares(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    ArrPuntero *datos = i_datos(n);
    Componente_t *comp = nullptr;
    Lista_t *lista = i_lista(datos, &comp, CIERTO, false);
    lista_nousar_setFuncionSePuedeFinalizar(lista, "Item", NULL, i_par_distinto, NULL);
    for (auto _ : state)
        benchmark::DoNotOptimize(comp_sePodriaFinalizarComponente(comp));
    i_por(state, "ns_por_par", (double)n * (double)(n - 1) / 2.);
    comp_destruye(&comp);
    i_libera(&datos);
}

void BM_Pares_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    std::vector<Item> items(n);
    for (size_t i = 0; i < n; i++)
        items[i].valor[0] = i_valor((ubulong)i, 0);
    for (auto _ : state) {
        bool bien = true;
        for (size_t i = 0; i < n && bien; i++)
            for (size_t j = i + 1; j < n && bien; j++)
                bien = i_par_distinto(nullptr, &items[i], &items[j], nullptr) == CIERTO;
        benchmark::DoNotOptimize(bien);
    }
    i_por(state, "ns_por_par", (double)n * (double)(n - 1) / 2.);
}

/* ---- The visible-row filter and edits with totals ---- */

void BM_Filtro(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    ArrPuntero *datos = i_datos(n);
    Componente_t *comp = nullptr;
    Lista_t *lista = i_lista(datos, &comp, CIERTO, false);
    for (ubulong i = 0; i < n; i += 2)
        lista_ffv_set_fila_visible(lista, i, FALSO);
    for (auto _ : state) {
        lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        benchmark::DoNotOptimize(lista_getNumFilas(lista));
        lista_ffv_aplica_filtro_filas_visibles(lista, FALSO);
    }
    i_por(state, "ns_por_fila", (double)n);
    comp_destruye(&comp);
    i_libera(&datos);
}

void BM_Filtro_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    std::vector<bool> visible(n);
    for (size_t i = 0; i < n; i++)
        visible[i] = i % 2 != 0;
    std::vector<size_t> activas;
    for (auto _ : state) {
        activas.clear();
        for (size_t i = 0; i < n; i++)
            if (visible[i])
                activas.push_back(i);
        benchmark::DoNotOptimize(activas.size());
        activas.clear();
        activas.shrink_to_fit();
    }
    i_por(state, "ns_por_fila", (double)n);
}

constexpr int NUM_EDICIONES = 1000;

void BM_Ediciones(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    ArrPuntero *datos = i_datos(n);
    Componente_t *comp = nullptr;
    Lista_t *lista = i_lista(datos, &comp, CIERTO, false);
    Columna_t *a = lista_getColumna(lista, 0), *b = lista_getColumna(lista, 1);
    lista_columnaConTotales(a);
    lista_columnaConTotales(b);
    for (Columna_t *columna : {a, b}) { // the first total of a column adds every row
        wchar_t *t = lista_columna_valor_total(lista, columna);
        widestr_destruye(&t);
    }
    ubulong k = 0;
    for (auto _ : state) {
        for (int e = 0; e < NUM_EDICIONES; e++, k++) {
            lista_celdaSetDouble(lista, (k * 7919u) % n, k % 2, (double)(k % 1000) * 0.5);
            wchar_t *ta = lista_columna_valor_total(lista, a);
            wchar_t *tb = lista_columna_valor_total(lista, b);
            benchmark::DoNotOptimize(ta[0] + tb[0]);
            widestr_destruye(&ta);
            widestr_destruye(&tb);
        }
    }
    i_por(state, "ns_por_edicion", (double)NUM_EDICIONES);
    comp_destruye(&comp);
    i_libera(&datos);
}

void BM_Ediciones_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    std::vector<double> col[2] = {std::vector<double>(n), std::vector<double>(n)};
    double suma[2] = {0, 0};
    for (size_t i = 0; i < n; i++)
        for (int c = 0; c < 2; c++) {
            col[c][i] = i_valor((ubulong)i, c);
            suma[c] += col[c][i];
        }
    size_t k = 0;
    for (auto _ : state) {
        for (int e = 0; e < NUM_EDICIONES; e++, k++) {
            size_t f = (k * 7919u) % n, c = k % 2;
            double v = (double)(k % 1000) * 0.5;
            suma[c] += v - col[c][f];
            col[c][f] = v;
            std::wstring ta = i_texto(suma[0]), tb = i_texto(suma[1]);
            benchmark::DoNotOptimize(ta.data());
            benchmark::DoNotOptimize(tb.data());
        }
    }
    i_por(state, "ns_por_edicion", (double)NUM_EDICIONES);
}

} // namespace

BENCHMARK(BM_Formato)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Formato_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Each insertion moves the arrays of rows: per insertion, linear in N.
BENCHMARK(BM_InsercionReferencia)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InsercionReferencia_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AceptaOrdenada)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AceptaUnaEdicion)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Acepta_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Quadratic by design: every pair of rows, at smaller sizes.
BENCHMARK(BM_Pares)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pares_Base)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_Filtro)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtro_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ediciones)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ediciones_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
