// Rows through the clipboards of a list over copies with ten columns:
// - cutting k rows (every tenth row, k = 10^3 and 10^4) of 10^5 to the
//   application clipboard;
// - pasting 10^4 objects after the middle row of 10^5 rows, without and with
//   a reference column (every pasted object carries a reference the list
//   holds already, so each pasted row needs a fresh one);
// - copying 10^5 rows of ten columns to the system clipboard as text.
// The list runs on the headless native layer (journal without texts).
//
// Baselines (..._Base), in the same run: plain C++ doing the same data work
// on a std::vector of item pointers: copying the cut items and erasing them
// from the vector; inserting the pasted items into it (with a hash set of
// the references for the reference case); building the same tab-separated
// std::wstring of the cells. Per-row figures: ns_por_fila divides by the
// rows cut, pasted or copied; linear growth shows as an equal per-row figure
// for 10^3 and 10^4 rows cut.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/copypaste.h>
#include <vestrol/lista.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubatexit.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Row i holds the values i * 10 to i * 10 + 9 in its columns, so the largest cell is 999999, well
// inside the 4000000000 limit given to the columns.
constexpr int NUM_COLUMNAS = 10;
// Must stay a multiple of each cut size: the cut benchmarks step through the rows by NUM_FILAS /
// k.
constexpr ubulong NUM_FILAS = 100000;
constexpr ubulong NUM_PEGADAS = 10000;

// The list columns read this struct through byte offsets, so it has to stay a plain layout. Each
// item owns its ref string.
struct Item {
    ubulong valor[NUM_COLUMNAS];
    char *ref;
};

// The caller owns the result. Item 12 gets the values 120 to 129 and the reference "R12".
Item *i_nuevo(ubulong i)
{
    Item *item = new Item{};
    for (int c = 0; c < NUM_COLUMNAS; c++)
        item->valor[c] = i * NUM_COLUMNAS + (ubulong)c;
    item->ref = cad_copia_cadena(("R" + std::to_string(i)).c_str());
    return item;
}

// The copy constructor duplicates only the ref pointer. The string is then duplicated too, or two
// items would free the same one.
lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    const Item *item = static_cast<const Item *>(dato);
    Item *copia = new Item(*item);
    copia->ref = cad_copia_cadena(item->ref);
    return copia;
}

// The string goes first, while the item that points to it still exists. The caller's pointer is
// nulled, so callers holding a plain Item * pass a local variable.
void i_destruye(lista_item_fila_t **dato)
{
    Item *item = static_cast<Item *>(*dato);
    ubixstr_destruye(&item->ref);
    delete item;
    *dato = nullptr;
}

// The source items in datos remain the fixture's own: i_desmonta frees them apart from the copies
// in the list.
struct Montaje {
    ArrPuntero *datos = nullptr;
    Componente_t *comp = nullptr;
    Lista_t *lista = nullptr;
};

// An open list over copies of n items, row 0 current.
Montaje i_monta(ubulong n, bool conReferencias)
{
    Montaje m;
    m.datos = arr_CreaPuntero(0);
    for (ubulong i = 0; i < n; i++)
        arr_AppendPuntero(m.datos, i_nuevo(i));
    // The list receives the address of this index, so it must outlive the call. All fixtures share
    // it, hence the reset to row 0 on each build.
    static ubulong indice = 0;
    indice = 0;
    m.comp = lista_nousar_crea("l", m.datos, NULL, NULL, "Item", 400, 300, NULL, i_copia, i_destruye, NULL, FALSO,
                               &indice, &m.lista, FALSO);
    for (int c = 0; c < NUM_COLUMNAS; c++)
        lista_columnaAnade(m.lista, lista_nousar_columnaCreaULong("C", "Item", offsetof(Item, valor) + c * sizeof(ubulong),
                                                                  NULL, FALSO, 0, 4000000000u, 1, FALSO, FALSO));
    if (conReferencias)
        lista_columnaAnade(m.lista, lista_nousar_columnaCreaReferencia2("R", "Item", offsetof(Item, ref), CIERTO));
    comp_creaVentanas(m.comp);
    comp_inicializaArbol(m.comp);
    return m;
}

// The component is closed and destroyed before the source items are freed. Emptying the clipboard
// and the journal afterwards keeps one iteration's contents out of the next.
void i_desmonta(Montaje *m)
{
    comp_cerrar(m->comp);
    comp_destruye(&m->comp);
    for (ubulong i = 0; i < arr_NumElemsPuntero(m->datos); i++) {
        // i_destruye nulls only this local; the array keeps the stale pointer until it is
        // destroyed just below.
        void *item = arr_GetPuntero(m->datos, i);
        i_destruye(&item);
    }
    arr_DestruyePuntero(&m->datos);
    copypaste_vacia();
    headless_diario_limpia();
}

// Call it after the loop, when the iteration count is final. The inverted rate is seconds per row:
// 2 ms for one cut of 1000 rows gives 2e-6.
void i_por_fila(benchmark::State &state, double filas)
{
    state.counters["ns_por_fila"] =
        benchmark::Counter((double)state.iterations() * filas, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/* ---- Cut ---- */

void BM_Cortar(benchmark::State &state)
{
    const ubulong k = (ubulong)state.range(0);
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    std::vector<ubulong> filas;
    // The step is 100 for k = 1000 and 10 for k = 10000, so the rows are distinct, ascending and
    // spread over the whole list, the last being 99900 or 99990.
    for (ubulong i = 0; i < k; i++)
        filas.push_back(i * (NUM_FILAS / k));
    for (auto _ : state) {
        state.PauseTiming();
        Montaje m = i_monta(NUM_FILAS, false);
        headless_lista_establece_filas_seleccionadas(m.lista, filas.data(), k);
        state.ResumeTiming();
        lista_copypaste_do_cut(m.lista);
        benchmark::DoNotOptimize(lista_numFilas(m.lista));
        state.PauseTiming();
        // Checks the row count only, not which rows went, and does so off the clock.
        if (lista_numFilas(m.lista) != NUM_FILAS - k)
            state.SkipWithError("the cut left other rows");
        i_desmonta(&m);
        // The timer has to be running again when the iteration ends, since the benchmark loop
        // stops it itself.
        state.ResumeTiming();
    }
    i_por_fila(state, (double)k);
    toolkit_finaliza(&tk);
}

void BM_Cortar_Base(benchmark::State &state)
{
    const size_t k = (size_t)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Item *> datos;
        for (size_t i = 0; i < NUM_FILAS; i++)
            datos.push_back(static_cast<Item *>(i_copia(i_nuevo((ubulong)i))));
        // One flag per row makes the test for a cut row constant time in both passes below.
        std::vector<bool> cortada(NUM_FILAS, false);
        for (size_t i = 0; i < k; i++)
            cortada[i * (NUM_FILAS / k)] = true;
        state.ResumeTiming();
        std::vector<Item *> copias;
        size_t fila = 0;
        for (Item *item : datos)
            if (cortada[fila++])
                copias.push_back(static_cast<Item *>(i_copia(item)));
        // The second pass counts from row 0 again; without the reset it would read past the last
        // flag.
        fila = 0;
        // The predicate finds its row by counting calls, so it relies on each item being tested
        // once, front to back. The counter is captured by reference, so copies of the predicate
        // share it. Cut items are destroyed here and their pointers are not followed again.
        auto fin = std::remove_if(datos.begin(), datos.end(), [&](Item *item) {
            bool fuera = cortada[fila++];
            if (fuera) {
                lista_item_fila_t *dato = item;
                i_destruye(&dato);
            }
            return fuera;
        });
        // Drops the leftover tail, which may still hold pointers to destroyed items; the clean-up
        // loop below would otherwise free them twice.
        datos.erase(fin, datos.end());
        benchmark::DoNotOptimize(datos.size());
        state.PauseTiming();
        for (Item *item : datos) {
            lista_item_fila_t *dato = item;
            i_destruye(&dato);
        }
        for (Item *item : copias) {
            lista_item_fila_t *dato = item;
            i_destruye(&dato);
        }
        state.ResumeTiming();
    }
    i_por_fila(state, (double)k);
}

/* ---- Paste ---- */

void BM_Pegar(benchmark::State &state)
{
    const bool conReferencias = state.range(0) != 0;
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    for (auto _ : state) {
        state.PauseTiming();
        Montaje m = i_monta(NUM_FILAS, conReferencias);
        // Row 50000 becomes the selected row, the one the paste goes after.
        lista_setSeleccion(m.lista, NUM_FILAS / 2, 0);
        ArrPuntero *objetos = arr_CreaPuntero(0);
        // These objects carry R0 to R9999, which the first 10000 rows also have.
        for (ubulong i = 0; i < NUM_PEGADAS; i++)
            arr_AppendPuntero(objetos, i_nuevo(i));
        // The array goes in by address along with i_destruye, and nothing here frees it or its
        // objects afterwards. Filling the clipboard stays outside the timing.
        copypaste_nousar_cut(NULL, "Item", NULL, NULL, &objetos, i_destruye, NULL, NULL, 0);
        state.ResumeTiming();
        lista_copypaste_do_paste(m.lista);
        benchmark::DoNotOptimize(lista_numFilas(m.lista));
        state.PauseTiming();
        if (lista_numFilas(m.lista) != NUM_FILAS + NUM_PEGADAS)
            state.SkipWithError("the paste left other rows");
        i_desmonta(&m);
        state.ResumeTiming();
    }
    i_por_fila(state, (double)NUM_PEGADAS);
    toolkit_finaliza(&tk);
}

void BM_Pegar_Base(benchmark::State &state)
{
    const bool conReferencias = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Item *> datos;
        for (size_t i = 0; i < NUM_FILAS; i++)
            datos.push_back(i_nuevo((ubulong)i));
        std::vector<Item *> objetos;
        for (size_t i = 0; i < NUM_PEGADAS; i++)
            objetos.push_back(i_nuevo((ubulong)i));
        state.ResumeTiming();
        // Building the set is timed, so with references each pasted row also bears the cost of
        // hashing ten held ones.
        if (conReferencias) {
            // The references held, then a fresh one for each pasted item.
            std::unordered_set<std::string> usadas;
            for (Item *item : datos)
                usadas.insert(item->ref);
            // The rows hold R0 to R99999, so the first candidate, R100000, is already free and the
            // pasted items end up with R100000 to R109999.
            ubulong siguiente = NUM_FILAS;
            for (Item *item : objetos) {
                std::string ref;
                do
                    ref = "R" + std::to_string(siguiente++);
                while (usadas.count(ref) != 0);
                // Recorded so that no later item can take the same reference.
                usadas.insert(ref);
                // The old string is released before its pointer is overwritten, or it would leak.
                ubixstr_destruye(&item->ref);
                item->ref = cad_copia_cadena(ref.c_str());
            }
        }
        // Index 50001 is just after row 50000. One range insert moves the tail once, and from here
        // datos holds the pasted items too, so the clean-up loop frees all 110000.
        datos.insert(datos.begin() + (long)(NUM_FILAS / 2 + 1), objetos.begin(), objetos.end());
        benchmark::DoNotOptimize(datos.size());
        state.PauseTiming();
        for (Item *item : datos) {
            lista_item_fila_t *dato = item;
            i_destruye(&dato);
        }
        state.ResumeTiming();
    }
    i_por_fila(state, (double)NUM_PEGADAS);
}

/* ---- Copy to text ---- */

void BM_CopiarTexto(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    // One list serves every iteration and nothing is rebuilt between them, so the loop needs no
    // pauses.
    Montaje m = i_monta(NUM_FILAS, false);
    std::vector<ubulong> todas(NUM_FILAS);
    for (ubulong i = 0; i < NUM_FILAS; i++)
        todas[i] = i;
    headless_lista_establece_filas_seleccionadas(m.lista, todas.data(), NUM_FILAS);
    for (auto _ : state)
        lista_copia_seleccion(m.lista, FALSO);
    i_desmonta(&m);
    i_por_fila(state, (double)NUM_FILAS);
    toolkit_finaliza(&tk);
}

void BM_CopiarTexto_Base(benchmark::State &state)
{
    std::vector<Item *> datos;
    for (size_t i = 0; i < NUM_FILAS; i++)
        datos.push_back(i_nuevo((ubulong)i));
    for (auto _ : state) {
        // A new string each time, so its growth from empty is part of the measured work.
        std::wstring texto;
        for (Item *item : datos) {
            for (int c = 0; c < NUM_COLUMNAS; c++) {
                // The tab goes before every cell but the first, so row 0 reads 0 to 9 with nine
                // tabs, and the last row ends in a line break too.
                if (c > 0)
                    texto.push_back(L'\t');
                texto += std::to_wstring(item->valor[c]);
            }
            texto += L"\r\n";
        }
        benchmark::DoNotOptimize(texto.data());
    }
    for (Item *item : datos) {
        lista_item_fila_t *dato = item;
        i_destruye(&dato);
    }
    i_por_fila(state, (double)NUM_FILAS);
}

} // namespace

// A fixed count matters because every iteration rebuilds 100000 rows off the clock; left free, the
// library would repeat that until enough timed work had accumulated.
BENCHMARK(BM_Cortar)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Cortar_Base)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Argument 0 runs without the reference column and 1 with it.
BENCHMARK(BM_Pegar)->ArgNames({"referencias"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pegar_Base)->ArgNames({"referencias"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopiarTexto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopiarTexto_Base)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
