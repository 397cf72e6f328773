// The example's "Folders" tab: a tree of the account's folders. The user
// opens a folder and picks a document; the tree tells the host through its
// selection and folder receivers.
#include "carpetas.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_tree.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>

#include <cstdio>
#include <string>

namespace {

tree_t *s_tree = NULL;
tree_item_t *s_archivo = NULL, *s_factura = NULL;

std::wstring i_ruta(const tree_item_t *item)
{
    std::wstring ruta = tree_getTextoItemW(item);
    for (const tree_item_t *p = tree_getPadreItem(item); p != NULL; p = tree_getPadreItem(p))
        ruta = std::wstring(tree_getTextoItemW(p)) + L" > " + ruta;
    return ruta;
}

void i_seleccion(EventoItSel_t *evt, void *dato)
{
    std::printf("  the host shows %ls\n", i_ruta(tree_getItemSeleccionado(s_tree)).c_str());
}

void i_carpeta(EventoItSel_t *evt, void *dato)
{
    std::printf("  the folder %s\n", evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "opens" : "closes");
}

void i_paso_pestana(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the folder \"Archive\" in the tab \"Folders\"\n");
    headless_tree_inyecta_expansion(s_tree, s_archivo, CIERTO);
    std::printf("user picks \"Invoice 2025\"\n");
    headless_tree_inyecta_seleccion(s_tree, s_factura);
}

} // namespace

Panel_t *carpetas_crea_panel(void)
{
    Panel_t *panel = panel_crea("carpetas");
    panel_setTexto_u(panel, L"Folders");
    Componente_t *comp = tree_crea("arbol_carpetas", 0, 0, &s_tree);
    tree_item_t *raiz = tree_insertaItemW(s_tree, NULL, L"Account");
    tree_insertaItemW(s_tree, raiz, L"Letters");
    s_archivo = tree_insertaItemW(s_tree, raiz, L"Archive");
    tree_insertaItemW(s_tree, s_archivo, L"Invoice 2024");
    s_factura = tree_insertaItemW(s_tree, s_archivo, L"Invoice 2025");
    comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(NULL, i_seleccion, NULL));
    tree_anadeReceptorApertura(s_tree, rcpitsel_creaConDato(i_carpeta, i_carpeta, NULL));
    panel_anade(panel, comp);
    return panel;
}

void carpetas_encola_guion(void)
{
    headless_dialogo_encola_funcion(i_paso_pestana, NULL);
}
