// Component trees: destroying a wide container, building, laying out and
// destroying deep trees, and routing keys through a tree.
//
// BM_DestruyeContenedor destroys one panel holding N buttons (N = 10^3, 10^4,
// 10^5); the tree is built outside the timed part. BM_DestruyeContenedorBase
// is the plain C++ floor for the same work: one record per child, each owning
// two small texts, held in a vector by its parent and freed first to last.
//
// BM_ArbolCompleto builds a tree of N components (depth 20, fan-out varying
// from node to node), lays it out with the simplest stacking layout manager
// (a vertical stack) and destroys it; BM_ArbolCompletoBase does the same with
// plain C++ records (vectors of children, the same stacking by recursion).
//
// BM_TeclasEnArbol routes 10^4 key events from a leaf of a tree of N
// components (5,000 in the figure) through comp_procesaEventoDeTecla:
// the walk up to the root and, since the key is not consumed, the walk of the
// whole tree looking for drawing areas. BM_TeclasEnArbolBase is the same two
// walks over plain C++ records, with one indirect call per component served.
//
// Every benchmark reports its complexity in N, which should be linear.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_inyecta.h>
#include <vestrol/dispmgr.h>
#include <vestrol/evttecla.h>
#include <vestrol/rcptecla.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

void sin_item(void **item) {}

void BM_DestruyeContenedor(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    const int n = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Componente_t *panel = comp_crea(IT_PANEL, nullptr, L"", "panel", nullptr, sin_item);
        comp_nousar_creaHijos(panel);
        for (int i = 0; i < n; i++)
            comp_anadeHijo(panel, comp_crea(IT_BOTON, nullptr, L"Aceptar", "boton", nullptr, sin_item));
        state.ResumeTiming();
        comp_destruye(&panel);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_DestruyeContenedor)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

struct Nodo {
    std::wstring texto;
    std::string id;
    std::vector<Nodo *> hijos;
};

void BM_DestruyeContenedorBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Nodo *panel = new Nodo{L"", "Panel_panel", {}};
        for (int i = 0; i < n; i++)
            panel->hijos.push_back(new Nodo{L"Aceptar", "Boton_boton_con_un_id_largo", {}});
        state.ResumeTiming();
        for (Nodo *&hijo : panel->hijos) {
            delete hijo;
            hijo = nullptr;
        }
        delete panel;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestruyeContenedorBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// ---- Deep trees -------------------------------------------------------------

const int i_PROFUNDIDAD = 20;

// Fan-out of the n-th container: 1 to 8, varying from node to node.
int i_ramas(int n)
{
    return 1 + (int)((n * 2654435761u) >> 29);
}

// The shape of the tree, shared by the library and the baseline: parent index
// of each node (-1 for the root), breadth first, at most i_PROFUNDIDAD levels.
std::vector<int> i_forma(int n)
{
    std::vector<int> padres(1, -1), profundidades(1, 0);
    for (int i = 0; (int)padres.size() < n; i++) {
        if (i == (int)padres.size()) {
            // Every open container is full: go on under the last one.
            i = (int)padres.size() - 1;
        }
        if (profundidades[i] >= i_PROFUNDIDAD - 1)
            continue;
        for (int k = 0; k < i_ramas(i) && (int)padres.size() < n; k++) {
            padres.push_back(i);
            profundidades.push_back(profundidades[i] + 1);
        }
    }
    return padres;
}

// The simplest stacking: children one under the other, the container's width.
void i_pila_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    *ancho = 0;
    *alto = 0;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        ubulong w, h;
        comp_getDimPreferida(comp_getHijo(comp, i), &w, &h);
        *ancho = w > *ancho ? w : *ancho;
        *alto += h;
    }
}

void i_pila_dispon(Componente_t *comp, UBBOOL flag)
{
    ubulong ancho, alto;
    comp_getDimension(comp, &ancho, &alto);
    ublong y = 0;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        ubulong w, h;
        comp_getDimPreferida(hijo, &w, &h);
        comp_setLimites(hijo, 0, y, ancho, h, flag);
        y += (ublong)h;
    }
}

void i_pila_destruye(DispMgr_t **dispMgr)
{
    dispmgr_destruye(dispMgr);
}

std::vector<Componente_t *> i_crea_arbol(const std::vector<int> &padres)
{
    std::vector<Componente_t *> comps(padres.size(), nullptr);
    std::vector<bool> esContenedor(padres.size(), false);
    for (size_t i = 1; i < padres.size(); i++)
        esContenedor[padres[i]] = true;
    for (size_t i = 0; i < padres.size(); i++) {
        if (esContenedor[i]) {
            comps[i] = comp_crea(IT_PANEL, nullptr, L"", "panel", nullptr, sin_item);
            comp_nousar_creaHijos(comps[i]);
            comp_setDispMgr(comps[i], dispmgr_crea(nullptr, nullptr, i_pila_dimension, i_pila_dimension,
                                                   i_pila_dispon, nullptr, i_pila_destruye, nullptr, DISP_RESERVADO));
        } else {
            comps[i] = comp_crea(IT_BOTON, nullptr, L"Aceptar", "boton", nullptr, sin_item);
            comp_setDimMinimaExigida(comps[i], 80, 24);
        }
        if (padres[i] >= 0)
            comp_anadeHijo(comps[padres[i]], comps[i]);
    }
    return comps;
}

void BM_ArbolCompleto(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    const std::vector<int> padres = i_forma((int)state.range(0));
    for (auto _ : state) {
        std::vector<Componente_t *> comps = i_crea_arbol(padres);
        ubulong ancho, alto;
        comp_getDimPreferida(comps[0], &ancho, &alto);
        comp_setLimites(comps[0], 0, 0, ancho, alto, CIERTO);
        comp_destruye(&comps[0]);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)padres.size());
    state.SetComplexityN((int64_t)padres.size());
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_ArbolCompleto)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

struct NodoArbol {
    std::wstring texto;
    std::string id;
    std::vector<NodoArbol *> hijos;
    NodoArbol *padre = nullptr;
    long x = 0, y = 0;
    unsigned long ancho = 0, alto = 0;
    unsigned long anchoPreferido = 0, altoPreferido = 0;
    bool preferidaCalculada = false;
};

void i_base_preferida(NodoArbol *nodo)
{
    if (nodo->preferidaCalculada)
        return;
    if (nodo->hijos.empty()) {
        nodo->anchoPreferido = 80;
        nodo->altoPreferido = 24;
    }
    for (NodoArbol *hijo : nodo->hijos) {
        i_base_preferida(hijo);
        nodo->anchoPreferido = std::max(nodo->anchoPreferido, hijo->anchoPreferido);
        nodo->altoPreferido += hijo->altoPreferido;
    }
    nodo->preferidaCalculada = true;
}

void i_base_dispon(NodoArbol *nodo, long x, long y, unsigned long ancho, unsigned long alto)
{
    nodo->x = x;
    nodo->y = y;
    nodo->ancho = ancho;
    nodo->alto = alto;
    long yHijo = 0;
    for (NodoArbol *hijo : nodo->hijos) {
        i_base_dispon(hijo, 0, yHijo, ancho, hijo->altoPreferido);
        yHijo += (long)hijo->altoPreferido;
    }
}

void i_base_destruye(NodoArbol *nodo)
{
    for (NodoArbol *hijo : nodo->hijos)
        i_base_destruye(hijo);
    delete nodo;
}

std::vector<NodoArbol *> i_base_crea(const std::vector<int> &padres)
{
    std::vector<NodoArbol *> nodos(padres.size());
    for (size_t i = 0; i < padres.size(); i++) {
        nodos[i] = new NodoArbol{L"Aceptar", "Boton_boton", {}};
        if (padres[i] >= 0) {
            nodos[i]->padre = nodos[padres[i]];
            nodos[padres[i]]->hijos.push_back(nodos[i]);
        }
    }
    return nodos;
}

void BM_ArbolCompletoBase(benchmark::State &state)
{
    const std::vector<int> padres = i_forma((int)state.range(0));
    for (auto _ : state) {
        std::vector<NodoArbol *> nodos = i_base_crea(padres);
        i_base_preferida(nodos[0]);
        i_base_dispon(nodos[0], 0, 0, nodos[0]->anchoPreferido, nodos[0]->altoPreferido);
        i_base_destruye(nodos[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)padres.size());
    state.SetComplexityN((int64_t)padres.size());
}
BENCHMARK(BM_ArbolCompletoBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// ---- Keys routed through a tree --------------------------------------------

const int i_TECLAS = 10000;
volatile long g_teclas = 0;

void i_tecla(EventoTecla_t *evt, void *dato)
{
    g_teclas = g_teclas + 1;
}

void BM_TeclasEnArbol(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    const std::vector<int> padres = i_forma((int)state.range(0));
    std::vector<Componente_t *> comps = i_crea_arbol(padres);
    // Every container listens to keys; the deepest component types them.
    for (Componente_t *comp : comps)
        if (comp_getNumHijos(comp) > 0)
            comp_anadeReceptorTecla(comp, rcptecla_creaConDato(i_tecla, nullptr, nullptr, nullptr));
    Componente_t *hoja = comps.back();
    for (auto _ : state) {
        for (int i = 0; i < i_TECLAS; i++)
            headless_inyecta_tecla(hoja, 3, L'a', 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * i_TECLAS);
    state.SetComplexityN((int64_t)padres.size());
    comp_destruye(&comps[0]);
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_TeclasEnArbol)->Arg(1000)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

struct ReceptorBase {
    void (*manejador)(void *evt, void *dato);
};

void i_base_tecla(void *evt, void *dato)
{
    g_teclas = g_teclas + 1;
}

// The walk of the whole tree (children first) the routing does at the root.
void i_base_recorre(const NodoArbol *nodo, const std::unordered_set<const NodoArbol *> &servidos, long &areas)
{
    for (const NodoArbol *hijo : nodo->hijos)
        i_base_recorre(hijo, servidos, areas);
    if (servidos.count(nodo) == 0 && nodo->id.empty())
        areas++;
}

void BM_TeclasEnArbolBase(benchmark::State &state)
{
    const std::vector<int> padres = i_forma((int)state.range(0));
    std::vector<NodoArbol *> nodos = i_base_crea(padres);
    ReceptorBase receptor{i_base_tecla};
    long areas = 0;
    for (auto _ : state) {
        for (int i = 0; i < i_TECLAS; i++) {
            std::unordered_set<const NodoArbol *> servidos;
            for (NodoArbol *n = nodos.back(); n != nullptr; n = n->padre) {
                if (!n->hijos.empty())
                    receptor.manejador(nullptr, nullptr);
                servidos.insert(n);
            }
            i_base_recorre(nodos[0], servidos, areas);
        }
    }
    benchmark::DoNotOptimize(areas);
    state.SetItemsProcessed(state.iterations() * i_TECLAS);
    state.SetComplexityN((int64_t)padres.size());
    i_base_destruye(nodos[0]);
}
BENCHMARK(BM_TeclasEnArbolBase)->Arg(1000)->Arg(5000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
