// Menu trees: refresh and hot-key search over a tree of about 10^4 nodes,
// 10 levels deep, shown in three views (three menu bars, so every node has
// three linked components).
//
// The tree: a root with 10 branches, each a chain of 9 nested submenus; each
// submenu holds 109 options and one separator (9,991 nodes). Every option has
// a visibility function that follows the refresh's datum, so alternate
// refreshes hide and show every other option, the submenus follow their
// children and the separator rule runs.
//
// BM_Refresco: one arbmenu_actualizaOpcionesActivas of the whole tree (the
// three passes and the push of visible and enabled to the three views), in
// microseconds per refresh. The views are the menu bars of three dialogs
// (dialogo_setMenu), without windows. BM_RefrescoBase is the floor in plain C++: the
// same tree of plain records (vectors of children), the same evaluation with
// one indirect call per option, the submenus derived from their children and
// the same two flags written to three plain "view" records per node.
//
// BM_TeclaRapida: arbmenu_procesa_tecla_menu with a key that only the last
// option holds, so the search visits every option and asks the hot-key
// library of each; BM_TeclaRapidaBase compares key code and modifiers over
// the plain tree.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/teclarap.h>

#include <memory>
#include <vector>

namespace {

const int RAMAS = 10, NIVELES = 9, OPCIONES = 109;
const int CODIGO_COMUN = 'A', CODIGO_ULTIMO = 'Z';

UBBOOL i_visible(void *dato)
{
    // The datum counts refreshes; the options alternate between two halves.
    static unsigned contador = 0;
    return ((contador++ + *static_cast<unsigned *>(dato)) % 2 == 0) ? CIERTO : FALSO;
}

struct Arbol {
    ArbolMenu_t *raiz = nullptr;
    std::vector<Dialogo_t *> vistas;
    int opciones = 0;
};

void i_llena(ArbolMenu_t *menu, int nivel, int rama, Arbol *arbol, bool ultimaRama)
{
    for (int i = 0; i < OPCIONES; i++) {
        bool ultima = ultimaRama && nivel == NIVELES && i == OPCIONES - 1;
        teclarap_t *tecla = teclarap_crea(ultima ? CODIGO_ULTIMO : CODIGO_COMUN, CIERTO, FALSO, FALSO);
        arbmenu_anadeOpcionConVisibilidad(menu, "opcion", "&Opcion", nullptr, &tecla, nullptr, i_visible);
        arbol->opciones++;
        if (i == OPCIONES / 2)
            arbmenu_anadeSeparador(menu);
    }
    if (nivel < NIVELES) {
        ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
        arbmenu_anade(menu, sub);
        i_llena(sub, nivel + 1, rama, arbol, ultimaRama);
    }
}

Arbol i_crea_arbol(void)
{
    Arbol arbol;
    arbol.raiz = arbmenu_creaMenu("raiz", "Raiz");
    for (int r = 0; r < RAMAS; r++) {
        ArbolMenu_t *rama = arbmenu_creaMenu("rama", "Rama");
        arbmenu_anade(arbol.raiz, rama);
        i_llena(rama, 1, r, &arbol, r == RAMAS - 1);
    }
    for (int v = 0; v < 3; v++) {
        Dialogo_t *dialogo = dialogo_creaModeless_u("vista", nullptr, L"");
        dialogo_setMenu(dialogo, arbol.raiz);
        arbol.vistas.push_back(dialogo);
    }
    return arbol;
}

void i_destruye_arbol(Arbol *arbol)
{
    for (Dialogo_t *&vista : arbol->vistas)
        dialogo_destruye(&vista);
    arbmenu_destruye(&arbol->raiz);
}

void BM_Refresco(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    Arbol arbol = i_crea_arbol();
    unsigned dato = 0;
    for (auto _ : state) {
        arbmenu_actualizaOpcionesActivas(arbol.raiz, &dato);
        dato++;
    }
    state.counters["opciones"] = benchmark::Counter(arbol.opciones);
    i_destruye_arbol(&arbol);
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_Refresco)->Unit(benchmark::kMicrosecond);

// ---- The plain C++ floor ----

struct Vista {
    bool visible = true, activo = true;
};

struct Nodo {
    bool esMenu = false, esSeparador = false;
    bool visible = true, activo = true;
    UBBOOL (*visibleFunc)(void *) = nullptr;
    int codigo = 0;
    bool control = false;
    std::vector<std::unique_ptr<Nodo>> hijos;
    Vista vistas[3];
};

void i_llena_base(Nodo *menu, int nivel, bool ultimaRama, int *opciones)
{
    for (int i = 0; i < OPCIONES; i++) {
        auto opcion = std::make_unique<Nodo>();
        opcion->visibleFunc = i_visible;
        opcion->codigo = ultimaRama && nivel == NIVELES && i == OPCIONES - 1 ? CODIGO_ULTIMO : CODIGO_COMUN;
        opcion->control = true;
        menu->hijos.push_back(std::move(opcion));
        (*opciones)++;
        if (i == OPCIONES / 2) {
            auto sep = std::make_unique<Nodo>();
            sep->esSeparador = true;
            menu->hijos.push_back(std::move(sep));
        }
    }
    if (nivel < NIVELES) {
        auto sub = std::make_unique<Nodo>();
        sub->esMenu = true;
        i_llena_base(sub.get(), nivel + 1, ultimaRama, opciones);
        menu->hijos.push_back(std::move(sub));
    }
}

void i_evalua_base(Nodo *nodo, bool padreVisible, void *dato)
{
    if (!nodo->esMenu) {
        if (!nodo->esSeparador)
            nodo->visible = padreVisible && nodo->visibleFunc(dato) == CIERTO;
        return;
    }
    nodo->visible = padreVisible;
    bool algunoVisible = false;
    for (auto &hijo : nodo->hijos) {
        i_evalua_base(hijo.get(), nodo->visible, dato);
        if (!hijo->esSeparador && hijo->visible)
            algunoVisible = true;
    }
    if (!algunoVisible)
        nodo->visible = false;
    nodo->activo = nodo->visible;
}

void i_propaga_base(Nodo *nodo)
{
    for (Vista &vista : nodo->vistas) {
        vista.visible = nodo->visible;
        vista.activo = nodo->activo;
    }
    for (auto &hijo : nodo->hijos)
        i_propaga_base(hijo.get());
}

std::unique_ptr<Nodo> i_crea_base(int *opciones)
{
    auto raiz = std::make_unique<Nodo>();
    raiz->esMenu = true;
    for (int r = 0; r < RAMAS; r++) {
        auto rama = std::make_unique<Nodo>();
        rama->esMenu = true;
        i_llena_base(rama.get(), 1, r == RAMAS - 1, opciones);
        raiz->hijos.push_back(std::move(rama));
    }
    return raiz;
}

void BM_RefrescoBase(benchmark::State &state)
{
    int opciones = 0;
    std::unique_ptr<Nodo> raiz = i_crea_base(&opciones);
    unsigned dato = 0;
    for (auto _ : state) {
        i_evalua_base(raiz.get(), true, &dato);
        i_propaga_base(raiz.get());
        benchmark::DoNotOptimize(raiz->visible);
        dato++;
    }
    state.counters["opciones"] = benchmark::Counter(opciones);
}
BENCHMARK(BM_RefrescoBase)->Unit(benchmark::kMicrosecond);

// ---- Hot keys ----

void BM_TeclaRapida(benchmark::State &state)
{
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    Arbol arbol = i_crea_arbol();
    InputEvt_t *mod = inputevt_crea(FALSO, CIERTO, FALSO);
    EventoTecla_t *evt = evttecla_crea(dialogo_getComponente(arbol.vistas[0]), 1, (wchar_t)0, CODIGO_ULTIMO, &mod);
    for (auto _ : state) {
        UBBOOL consumido = FALSO;
        arbmenu_procesa_tecla_menu(arbol.raiz, evt, FALSO, &consumido);
        benchmark::DoNotOptimize(consumido);
    }
    evttecla_destruye(&evt);
    i_destruye_arbol(&arbol);
    toolkit_finaliza(&tk);
}
BENCHMARK(BM_TeclaRapida)->Unit(benchmark::kMicrosecond);

bool i_busca_base(const Nodo *nodo, int codigo, bool control)
{
    if (!nodo->esMenu)
        return !nodo->esSeparador && nodo->codigo == codigo && nodo->control == control;
    for (const auto &hijo : nodo->hijos)
        if (i_busca_base(hijo.get(), codigo, control))
            return true;
    return false;
}

void BM_TeclaRapidaBase(benchmark::State &state)
{
    int opciones = 0;
    std::unique_ptr<Nodo> raiz = i_crea_base(&opciones);
    volatile int codigo = CODIGO_ULTIMO;
    for (auto _ : state) {
        bool encontrada = i_busca_base(raiz.get(), codigo, true);
        benchmark::DoNotOptimize(encontrada);
    }
}
BENCHMARK(BM_TeclaRapidaBase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
