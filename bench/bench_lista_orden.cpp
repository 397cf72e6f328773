// Sorting a list view of N rows (10^3 to 10^6) with ten columns by one
// column: (a) distinct random doubles, (b) doubles with 10 distinct values
// (ties fall to the next sortable column, an unsigned id), (c) wide texts
// (the default order of text columns: references), (d) doubles already in
// order. Only lista_ordenaColumna is timed (the list is built again,
// untimed, before each sort).
//
// Baselines, in the same run:
// - claves: std::sort of the bare keys in a plain vector (the doubles, or the
//   texts as std::wstring by their code units), the goal's measure: ratio
//   = list / claves, at most 3 at every size for (a) and (c);
// - punteros: std::stable_sort of a std::vector of the same item pointers by
//   the same keys (the double, then the id; the texts by wcscmp):
//   ratio_punteros = list / punteros.
// The list reads each row's number or text from its cell once per sort,
// sorts positions with the key inline (a number, or a text with its first
// symbols packed in 64 bits), then orders the rows, refreshes the native
// list, moves the selection and rebuilds the host's array; the baselines
// only order.
// Where the time goes (perf, 10^6 rows). Distinct doubles: the numbers are
// read from texts shown with three decimals, so some are exactly equal; the
// plain-order path takes them (groups of equal numbers, the rest apart by
// more than the tolerance) with radix passes over the keys, about a third;
// reading each row's number from its cell text about a third; re-placing
// the rows and the host's array about a tenth; the rest fixed. Texts: the
// column's symbols are ASCII, so a key packs nine symbols of 7 bits (the
// whole 8-letter text) and almost no comparison falls to the full one: the
// merge over the keys about a quarter, packing the keys about a fifth,
// reading the rows and their texts most of the rest. The row's texts live
// in one block per row, so reading one column of every row touches a block
// per row: at 10^4 rows and above that read is bound by memory.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int NUM_OTRAS = 8;

struct Item {
    double d;
    ubulong id;
    wchar_t *texto;
    ubulong otras[NUM_OTRAS];
};

enum Caso { DISTINTOS = 0, DIEZ_VALORES = 1, TEXTOS = 2, ORDENADOS = 3 };

void i_destruye_nada(lista_item_fila_t **) {}

std::vector<Item> i_items(ubulong n, int caso, std::vector<std::wstring> &textos)
{
    std::mt19937_64 azar(20261228);
    std::uniform_real_distribution<double> real(0., 1e6);
    std::vector<Item> items(n);
    textos.resize(n);
    for (ubulong i = 0; i < n; i++) {
        Item &item = items[i];
        item.id = i;
        switch (caso) {
        case DISTINTOS:
            item.d = real(azar);
            break;
        case DIEZ_VALORES:
            item.d = static_cast<double>(azar() % 10) * 1.5;
            break;
        case ORDENADOS:
            item.d = static_cast<double>(i) * 0.25;
            break;
        default:
            item.d = 0.;
        }
        std::wstring &t = textos[i];
        for (int k = 0; k < 8; k++)
            t.push_back(static_cast<wchar_t>(L'a' + azar() % 26));
        item.texto = t.data();
        for (int c = 0; c < NUM_OTRAS; c++)
            item.otras[c] = i + static_cast<ubulong>(c);
    }
    return items;
}

Lista_t *i_lista(ArrPuntero *datos, Componente_t **comp)
{
    Lista_t *lista = nullptr;
    *comp = lista_nousar_crea("l", datos, NULL, NULL, "Item", 400, 300, NULL, NULL, i_destruye_nada, NULL, CIERTO,
                              NULL, &lista, FALSO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaNum("D", "Item", offsetof(Item, d), NULL, COLUMNA_DOUBLE, FALSO,
                                                          0., 1e7, 0.001, 145, CIERTO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("ID", "Item", offsetof(Item, id), NULL, FALSO, 0,
                                                            4000000000u, 1, CIERTO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"T", "Item", offsetof(Item, texto), NULL,
                                                        COLUMNA_CADENA_UNICODE, FALSO, CIERTO));
    for (int c = 0; c < NUM_OTRAS - 1; c++) {
        uint64_t offset = offsetof(Item, otras) + c * sizeof(ubulong);
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("C", "Item", offset, NULL, FALSO, 0, 4000000000u, 1,
                                                                FALSO, FALSO));
    }
    return lista;
}

void i_base(std::vector<Item *> &v, int caso)
{
    if (caso == TEXTOS)
        std::stable_sort(v.begin(), v.end(),
                         [](const Item *a, const Item *b) { return std::wcscmp(a->texto, b->texto) < 0; });
    else
        std::stable_sort(v.begin(), v.end(), [](const Item *a, const Item *b) {
            return a->d < b->d || (a->d == b->d && a->id < b->id);
        });
}

void BM_OrdenaLista(benchmark::State &state)
{
    const ubulong n = static_cast<ubulong>(state.range(0));
    const int caso = static_cast<int>(state.range(1));
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    std::vector<std::wstring> textos;
    std::vector<Item> items = i_items(n, caso, textos);
    double nsLista = 0., nsBase = 0., nsClaves = 0.;
    for (auto _ : state) {
        state.PauseTiming();
        ArrPuntero *datos = arr_CreaPuntero(0);
        for (Item &item : items)
            arr_AppendPuntero(datos, &item);
        Componente_t *comp = nullptr;
        Lista_t *lista = i_lista(datos, &comp);
        std::vector<Item *> base;
        for (Item &item : items)
            base.push_back(&item);
        auto t0 = std::chrono::steady_clock::now();
        i_base(base, caso);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(base.data());
        nsBase += std::chrono::duration<double, std::nano>(t1 - t0).count();
        if (caso == TEXTOS) {
            std::vector<std::wstring> claves;
            claves.reserve(n);
            for (const Item &item : items)
                claves.emplace_back(item.texto);
            auto c0 = std::chrono::steady_clock::now();
            std::sort(claves.begin(), claves.end());
            auto c1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(claves.data());
            nsClaves += std::chrono::duration<double, std::nano>(c1 - c0).count();
        } else {
            std::vector<double> claves;
            claves.reserve(n);
            for (const Item &item : items)
                claves.push_back(item.d);
            auto c0 = std::chrono::steady_clock::now();
            std::sort(claves.begin(), claves.end());
            auto c1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(claves.data());
            nsClaves += std::chrono::duration<double, std::nano>(c1 - c0).count();
        }
        state.ResumeTiming();

        auto t2 = std::chrono::steady_clock::now();
        lista_ordenaColumna(lista, caso == TEXTOS ? 2 : 0, CIERTO);
        auto t3 = std::chrono::steady_clock::now();
        nsLista += std::chrono::duration<double, std::nano>(t3 - t2).count();

        state.PauseTiming();
        if (arr_GetPuntero(datos, 0) != base[0])
            state.SkipWithError("the list and the baseline disagree on the first row");
        comp_destruye(&comp);
        arr_DestruyePuntero(&datos);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    const double filas = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["ns_por_fila"] = nsLista / filas;
    state.counters["claves_ns_por_fila"] = nsClaves / filas;
    state.counters["punteros_ns_por_fila"] = nsBase / filas;
    state.counters["ratio"] = nsClaves > 0. ? nsLista / nsClaves : 0.;
    state.counters["ratio_punteros"] = nsBase > 0. ? nsLista / nsBase : 0.;
    toolkit_finaliza(&tk);
}

} // namespace

// Enough sorts at the small sizes for a stable median-free figure.
BENCHMARK(BM_OrdenaLista)
    ->ArgsProduct({{1000}, {DISTINTOS, DIEZ_VALORES, TEXTOS, ORDENADOS}})
    ->ArgNames({"filas", "caso"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK(BM_OrdenaLista)
    ->ArgsProduct({{10000}, {DISTINTOS, DIEZ_VALORES, TEXTOS, ORDENADOS}})
    ->ArgNames({"filas", "caso"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_OrdenaLista)
    ->ArgsProduct({{100000, 1000000}, {DISTINTOS, DIEZ_VALORES, TEXTOS, ORDENADOS}})
    ->ArgNames({"filas", "caso"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
