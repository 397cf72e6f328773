// The visible-row filter and the totals of a list view over the host's array
// of N items (10^5 and 10^6) with ten double columns:
//   Filtro: every other row marked hidden, then the filter applied and
//     lifted (half the rows in use in between);
//   Ediciones: 1,000 single cells set by program in a list with two total
//     columns, both totals read after each (kept totals: no pass over the
//     rows per edit).
//
// Baselines (..._Base), in the same run: plain C++ filtering a std::vector
// of row indices by a std::vector<bool> of marks and clearing it again; and
// 1,000 replacements of one value with two running sums adjusted and
// printed. Counters: ns_por_fila (Filtro) and ns_por_edicion (Ediciones) of
// the list and of the baseline; both must grow linearly with N (Ediciones:
// not at all).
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
#include <string>
#include <vector>

namespace {

constexpr int NUM_COLUMNAS = 10;
constexpr int NUM_EDICIONES = 1000;

struct Item {
    double valor[NUM_COLUMNAS];
};

double i_valor(ubulong fila, int c)
{
    return (double)(fila % 100000) * 1.25 + c * 0.01;
}

lista_item_fila_t *i_crea(void)
{
    return new Item{};
}

void i_destruye(lista_item_fila_t **dato)
{
    delete static_cast<Item *>(*dato);
    *dato = nullptr;
}

ArrPuntero *i_datos(ubulong n)
{
    ArrPuntero *datos = arr_CreaPuntero(0);
    for (ubulong i = 0; i < n; i++) {
        Item *item = new Item{};
        for (int c = 0; c < NUM_COLUMNAS; c++)
            item->valor[c] = i_valor(i, c);
        arr_AppendPuntero(datos, item);
    }
    return datos;
}

void i_libera(ArrPuntero **datos)
{
    for (ubulong i = 0; i < arr_NumElemsPuntero(*datos); i++)
        delete static_cast<Item *>(arr_GetPuntero(*datos, i));
    arr_DestruyePuntero(datos);
}

Lista_t *i_lista(ArrPuntero *datos, Componente_t **comp)
{
    Lista_t *lista = nullptr;
    *comp = lista_nousar_crea("l", datos, NULL, NULL, "Item", 400, 300, i_crea, NULL, i_destruye, NULL, CIERTO, NULL,
                              &lista, CIERTO);
    for (int c = 0; c < NUM_COLUMNAS; c++)
        lista_columnaAnade(lista, lista_nousar_columnaCreaNum("C", "Item", offsetof(Item, valor) + c * sizeof(double),
                                                              NULL, COLUMNA_DOUBLE, CIERTO, -1e12, 1e12, 0.01, 145,
                                                              CIERTO, FALSO));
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

void BM_Filtro(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    ArrPuntero *datos = i_datos(n);
    Componente_t *comp = nullptr;
    Lista_t *lista = i_lista(datos, &comp);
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

void BM_Ediciones(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    Toolkit tk;
    ArrPuntero *datos = i_datos(n);
    Componente_t *comp = nullptr;
    Lista_t *lista = i_lista(datos, &comp);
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

BENCHMARK(BM_Filtro)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filtro_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ediciones)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ediciones_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
