// The example's "Folders" tab: a tree of the account's folders and, beside
// it, the account's to-do list (documento_tareas.cpp). The user opens the
// tab, works on the to-do list, opens a folder and picks a document; the
// tree tells the host through its selection and folder receivers.
#include "carpetas.h"
#include "documento_tareas.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_tab.h>
#include <headless/headless_tree.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/tab.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>

#include <cstdio>
#include <string>

namespace {

Panel_t *s_panel = NULL;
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

// The user clicks the tab of this page in the dialog's tab strip.
void i_paso_abre_pestana(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the tab \"Folders\"\n");
    Componente_t *pagina = panel_getComp(s_panel);
    Componente_t *fichas = comp_getPadre(pagina);
    for (ubulong i = 0; i < comp_getNumHijos(fichas); i++)
        if (comp_getHijo(fichas, i) == pagina)
            headless_tab_inyecta_eleccion(tab_getTab(fichas), i);
}

void i_paso_carpeta(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the folder \"Archive\"\n");
    headless_tree_inyecta_expansion(s_tree, s_archivo, CIERTO);
    std::printf("user picks \"Invoice 2025\"\n");
    headless_tree_inyecta_seleccion(s_tree, s_factura);
}

} // namespace

Panel_t *carpetas_crea_panel(void)
{
    s_panel = panel_creaConDisposicion("carpetas", dispcaja_creaCajaHorizontal());
    panel_setTexto_u(s_panel, L"Folders");
    Componente_t *comp = tree_crea("arbol_carpetas", 0, 0, &s_tree);
    tree_item_t *raiz = tree_insertaItemW(s_tree, NULL, L"Account");
    tree_insertaItemW(s_tree, raiz, L"Letters");
    s_archivo = tree_insertaItemW(s_tree, raiz, L"Archive");
    tree_insertaItemW(s_tree, s_archivo, L"Invoice 2024");
    s_factura = tree_insertaItemW(s_tree, s_archivo, L"Invoice 2025");
    comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(NULL, i_seleccion, NULL));
    tree_anadeReceptorApertura(s_tree, rcpitsel_creaConDato(i_carpeta, i_carpeta, NULL));
    panel_anade(s_panel, comp);
    panel_anade(s_panel, tareas_crea_lista());
    return s_panel;
}

void carpetas_encola_guion(void)
{
    headless_dialogo_encola_funcion(i_paso_abre_pestana, NULL);
    tareas_encola_guion();
    headless_dialogo_encola_funcion(i_paso_carpeta, NULL);
}
