// Tree views of N items (N = 10^3, 10^4, 10^5; fan-out 10 under every inner
// item): building the tree, expanding every branch and removing a subtree
// (the root's first child, about a tenth of the items), all on an open tree,
// so every change also reaches the headless native layer (its journal kept
// without texts).
//
// Each BM_Tree* has a BM_Tree*Base beside it: the same work in plain C++
// (records with a wide text, a vector of children and an expanded flag,
// walked the same way), the floor the library's figure is compared with.
// Every benchmark reports its complexity in N, which should be linear.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int FAN_OUT = 10;

// Items in breadth-first order: item i (i > 0) hangs from (i - 1) / FAN_OUT.
void construye(tree_t *tree, int n)
{
    std::vector<tree_item_t *> items;
    items.reserve((size_t)n);
    items.push_back(tree_insertaItemW(tree, nullptr, L"raiz"));
    for (int i = 1; i < n; i++) {
        const std::wstring texto = L"item " + std::to_wstring(i);
        items.push_back(tree_insertaItemW(tree, items[(size_t)(i - 1) / FAN_OUT], texto.c_str()));
    }
}

void expande(tree_t *tree, tree_item_t *item)
{
    if (tree_getNumHijos(item) == 0)
        return;
    tree_setExpandeItem(tree, item);
    for (ubulong i = 0; i < tree_getNumHijos(item); i++)
        expande(tree, tree_getHijo(item, i));
}

struct Abierto {
    toolkit_t *tk = nullptr;
    Componente_t *raiz = nullptr;
    tree_t *tree = nullptr;
    Abierto()
    {
        tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        headless_diario_sin_texto(CIERTO);
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, tree_crea("arbol", 0, 0, &tree));
        raiz = panel_getComp(panel);
        comp_abrir(raiz);
    }
    ~Abierto()
    {
        comp_cerrar(raiz);
        comp_destruye(&raiz);
        toolkit_finaliza(&tk);
    }
};

enum class Trabajo { CONSTRUIR, EXPANDIR, QUITAR };

void i_tree(benchmark::State &state, Trabajo trabajo)
{
    const int n = (int)state.range(0);
    Abierto abierto;
    for (auto _ : state) {
        state.PauseTiming();
        headless_diario_limpia();
        if (trabajo != Trabajo::CONSTRUIR)
            construye(abierto.tree, n);
        state.ResumeTiming();
        switch (trabajo) {
        case Trabajo::CONSTRUIR:
            construye(abierto.tree, n);
            break;
        case Trabajo::EXPANDIR:
            expande(abierto.tree, tree_getItemRaiz(abierto.tree));
            break;
        case Trabajo::QUITAR: {
            tree_item_t *rama = tree_getHijo(tree_getItemRaiz(abierto.tree), 0);
            tree_quitaItem(abierto.tree, &rama);
            break;
        }
        }
        state.PauseTiming();
        tree_vaciaArbol(abierto.tree);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_TreeConstruir(benchmark::State &state) { i_tree(state, Trabajo::CONSTRUIR); }
void BM_TreeExpandir(benchmark::State &state) { i_tree(state, Trabajo::EXPANDIR); }
void BM_TreeQuitarRama(benchmark::State &state) { i_tree(state, Trabajo::QUITAR); }

// ---- Plain C++ ----

struct Nodo {
    std::wstring texto;
    Nodo *padre = nullptr;
    bool expandido = false;
    std::vector<std::unique_ptr<Nodo>> hijos;
};

std::unique_ptr<Nodo> construyeBase(int n)
{
    std::vector<Nodo *> nodos;
    nodos.reserve((size_t)n);
    auto raiz = std::make_unique<Nodo>();
    raiz->texto = L"raiz";
    nodos.push_back(raiz.get());
    for (int i = 1; i < n; i++) {
        Nodo *padre = nodos[(size_t)(i - 1) / FAN_OUT];
        auto nodo = std::make_unique<Nodo>();
        nodo->texto = L"item " + std::to_wstring(i);
        nodo->padre = padre;
        nodos.push_back(nodo.get());
        padre->hijos.push_back(std::move(nodo));
    }
    return raiz;
}

void expandeBase(Nodo *nodo)
{
    if (nodo->hijos.empty())
        return;
    nodo->expandido = true;
    for (auto &hijo : nodo->hijos)
        expandeBase(hijo.get());
}

void i_base(benchmark::State &state, Trabajo trabajo)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        std::unique_ptr<Nodo> raiz;
        if (trabajo != Trabajo::CONSTRUIR) {
            state.PauseTiming();
            raiz = construyeBase(n);
            state.ResumeTiming();
        }
        switch (trabajo) {
        case Trabajo::CONSTRUIR:
            raiz = construyeBase(n);
            break;
        case Trabajo::EXPANDIR:
            expandeBase(raiz.get());
            break;
        case Trabajo::QUITAR:
            raiz->hijos.erase(raiz->hijos.begin());
            break;
        }
        benchmark::DoNotOptimize(raiz.get());
        state.PauseTiming();
        raiz.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_TreeConstruirBase(benchmark::State &state) { i_base(state, Trabajo::CONSTRUIR); }
void BM_TreeExpandirBase(benchmark::State &state) { i_base(state, Trabajo::EXPANDIR); }
void BM_TreeQuitarRamaBase(benchmark::State &state) { i_base(state, Trabajo::QUITAR); }

} // namespace

BENCHMARK(BM_TreeConstruir)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeConstruirBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeExpandir)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeExpandirBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeQuitarRama)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeQuitarRamaBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
