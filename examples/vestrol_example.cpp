// A first look at vestrol: start the library on the headless native layer,
// build a small tree of components, show it, destroy it and see what the
// library asked of the native layer.
#include <headless/headless.h>

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>

// The kind record every component of the example carries.
struct ejemplo_item_t {
    int profundidad;
};

static void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, sizeof(ejemplo_item_t));
}

// The tree, parent before children: depth, kind, id and text.
struct ejemplo_nodo_t {
    int profundidad;
    TipoComponente_t tipo;
    const char *id;
    const wchar_t *texto;
};

static const ejemplo_nodo_t i_ARBOL[] = {
    {0, IT_PANEL, "ficha", L""},
    {1, IT_STTEXT, "etiqueta_nombre", L"Nombre"},
    {1, IT_EDITTEXT, "nombre", L""},
    {1, IT_PANEL, "opciones", L""},
    {2, IT_CHECK, "recordar", L"Recordar"},
    {2, IT_PROGRESO, "avance", L""},
    {1, IT_BOTON, "aceptar", L"Aceptar"},
};

static const int i_PROFUNDIDAD_MAXIMA = 8;

static void i_al_destruir(EventoComp_t *evento, void *dato)
{
    std::printf("destroyed %s\n", comp_idUnico(evtcomp_getComponente(evento)));
}

static Componente_t *i_crea_componente(const ejemplo_nodo_t *nodo)
{
    ejemplo_item_t *item = UBIXSPY_CALLOC(1, ejemplo_item_t);
    item->profundidad = nodo->profundidad;
    Componente_t *comp = comp_crea(nodo->tipo, item, nodo->texto, nodo->id, NULL, i_destruye_item);
    if (nodo->tipo == IT_PANEL)
        comp_nousar_creaHijos(comp);
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, i_al_destruir, NULL));
    std::printf("%*s%s (%s)\n", 2 * nodo->profundidad, "", comp_idUnico(comp),
                vestrol_nombre_tipo_componente(nodo->tipo));
    return comp;
}

// Creates the components of i_ARBOL, each added to the last one above it.
static Componente_t *i_crea_arbol(void)
{
    Componente_t *ultimo_en_profundidad[i_PROFUNDIDAD_MAXIMA] = {NULL};
    for (const ejemplo_nodo_t &nodo : i_ARBOL) {
        Componente_t *comp = i_crea_componente(&nodo);
        if (nodo.profundidad > 0)
            comp_anadeHijo(ultimo_en_profundidad[nodo.profundidad - 1], comp);
        ultimo_en_profundidad[nodo.profundidad] = comp;
    }
    return ultimo_en_profundidad[0];
}

int main(void)
{
    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();

    std::printf("Components:\n");
    toolkit_setReloj(CIERTO);
    Componente_t *raiz = i_crea_arbol();
    toolkit_setReloj(FALSO);

    std::printf("\nDestroying the tree:\n");
    comp_destruye(&raiz);

    char *resumen = headless_diario_resumen();
    std::printf("\nCalls received by the native layer:\n%s", resumen);
    ubixstr_destruye(&resumen);

    toolkit_finaliza(&toolkit);
    return 0;
}
