// List views over the host's array: a list of N items (10^5 and 10^6) with
// ten columns is created, takes 10^4 single insertions, moves one row from
// the top to the bottom and has every row selected once. Reported per row.
//
// Baselines (..._Base): plain C++ doing the same array work on a
// std::vector of item pointers: building the array, inserting 10^4 new
// items at the same positions, rotating one item from the top to the bottom
// and visiting every row once. The gap is the price of the list's rows,
// cell texts, receivers and native notices around that array work; both
// must grow linearly with N.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr int NUM_COLUMNAS = 10;
constexpr ubulong NUM_INSERCIONES = 10000;

struct Item {
    ubulong valor[NUM_COLUMNAS];
};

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
            item->valor[c] = i * NUM_COLUMNAS + (ubulong)c;
        arr_AppendPuntero(datos, item);
    }
    return datos;
}

Lista_t *i_lista(ArrPuntero *datos, Componente_t **comp)
{
    Lista_t *lista = nullptr;
    *comp = lista_nousar_crea("l", datos, NULL, NULL, "Item", 400, 300, i_crea, NULL, i_destruye, NULL, CIERTO,
                              NULL, &lista, FALSO);
    for (int c = 0; c < NUM_COLUMNAS; c++)
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("C", "Item", offsetof(Item, valor) + c * sizeof(ubulong),
                                                                NULL, FALSO, 0, 4000000000u, 1, FALSO, FALSO));
    return lista;
}

void i_libera(ArrPuntero **datos)
{
    for (ubulong i = 0; i < arr_NumElemsPuntero(*datos); i++)
        delete static_cast<Item *>(arr_GetPuntero(*datos, i));
    arr_DestruyePuntero(datos);
}

void BM_Lista(benchmark::State &state)
{
    const ubulong n = (ubulong)state.range(0);
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    for (auto _ : state) {
        ArrPuntero *datos = i_datos(n);
        Componente_t *comp = nullptr;
        Lista_t *lista = i_lista(datos, &comp);
        for (ubulong i = 0; i < NUM_INSERCIONES; i++)
            lista_filaInsertar(lista, (i * 7919u) % lista_numFilas(lista));
        lista_filaMover(lista, 0, lista_numFilas(lista) - 1);
        for (ubulong f = 0; f < lista_numFilas(lista); f++)
            lista_setSeleccion(lista, f, 0);
        benchmark::DoNotOptimize(lista_numFilas(lista));
        state.PauseTiming();
        comp_destruye(&comp);
        i_libera(&datos);
        headless_diario_limpia();
        state.ResumeTiming();
    }
    state.counters["ns_por_fila"] = benchmark::Counter((double)state.iterations() * (double)n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    toolkit_finaliza(&tk);
}

void BM_Lista_Base(benchmark::State &state)
{
    const size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        std::vector<Item *> datos;
        datos.reserve(n);
        for (size_t i = 0; i < n; i++) {
            Item *item = new Item{};
            for (int c = 0; c < NUM_COLUMNAS; c++)
                item->valor[c] = (ubulong)(i * NUM_COLUMNAS + (size_t)c);
            datos.push_back(item);
        }
        for (size_t i = 0; i < NUM_INSERCIONES; i++)
            datos.insert(datos.begin() + (long)((i * 7919u) % datos.size()), new Item{});
        std::rotate(datos.begin(), datos.begin() + 1, datos.end());
        size_t visitadas = 0;
        for (size_t f = 0; f < datos.size(); f++)
            visitadas += datos[f]->valor[0] != 0xFFFFFFFFu;
        benchmark::DoNotOptimize(visitadas);
        state.PauseTiming();
        for (Item *item : datos)
            delete item;
        state.ResumeTiming();
    }
    state.counters["ns_por_fila"] = benchmark::Counter((double)state.iterations() * (double)n,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Lista)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Lista_Base)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
