// The example's second window: three documents inside a multiple-document
// frame, with the library's window menu in the menu bar.
//
// The host owns the frame's record and answers its view functions: "Open
// New" adds a document, "Rename" renames the active one and "Close" closes
// it. The frame tells the host which document is active through action
// events. The script picks a document by its number in the Window menu,
// moves to the next one, arranges the windows in cascade, opens, renames
// and closes documents, and prints the window list the menu shows.
#include "documentos_mdi.h"
#include "menu_barra.h"

#include <headless/headless_dialogo.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/mdiframe.h>
#include <vestrol/menu.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <cstdio>
#include <string>

namespace {

struct documentos_t {
    MdiFrame_t *frame;
    Dialogo_t *ventana;
    ArbolMenu_t *menu_ventanas;
    int abiertos;
};

documentos_t s_docs;

const wchar_t *i_titulo(const Dialogo_t *documento)
{
    return comp_getTexto_u(dialogo_getComponente(documento));
}

void i_anade_documento(const char *titulo)
{
    std::string id = "doc" + std::to_string(++s_docs.abiertos);
    Dialogo_t *documento = dialogo_creaParaMDI(id.c_str(), NULL, titulo, 0, 0, 400, 300, FALSO);
    mdiframe_anade_ventana(s_docs.frame, documento);
    if (mdiframe_getComp(s_docs.frame)->creado == CIERTO)
        dialogo_abrir(documento);
}

// ---- The host's answers to the frame ---------------------------------------

void i_activa(EventoAccion_t *evt, void *dato)
{
    Dialogo_t *activo = mdiframe_get_ventana_activa(s_docs.frame);
    if (activo == NULL)
        std::printf("  the frame leaves the active document\n");
    else
        std::printf("  active document: %ls\n", i_titulo(activo));
}

void i_abrir_nuevo(Dialogo_t *dialogo, void *dato)
{
    std::string titulo = "Untitled " + std::to_string(s_docs.abiertos + 1);
    std::printf("  the host opens \"%s\"\n", titulo.c_str());
    i_anade_documento(titulo.c_str());
    mdiframe_actualiza_menu_botones_ventanas_abiertas(s_docs.frame);
}

void i_renombrar(Dialogo_t *dialogo, void *dato)
{
    Dialogo_t *activo = mdiframe_get_ventana_activa(s_docs.frame);
    if (activo == NULL)
        return;
    std::wstring nuevo = std::wstring(i_titulo(activo)) + L" (draft)";
    std::printf("  the host renames \"%ls\" to \"%ls\"\n", i_titulo(activo), nuevo.c_str());
    comp_setTexto_u(dialogo_getComponente(activo), nuevo.c_str());
    mdiframe_actualiza_menu_botones_ventanas_abiertas(s_docs.frame);
}

void i_cerrar(Dialogo_t *padre, Dialogo_t *documento, void *dato)
{
    std::printf("  the host closes \"%ls\"\n", i_titulo(documento));
    mdiframe_notifica_ventana_cerrada(s_docs.frame, documento);
    dialogo_destruye(&documento);
}

// ---- The script ------------------------------------------------------------

struct eleccion_t {
    const char *id;
    const char *ruta;
};

void i_paso_menu(Dialogo_t *dialogo, void *dato)
{
    const eleccion_t *eleccion = static_cast<const eleccion_t *>(dato);
    std::printf("user chooses %s\n", eleccion->ruta);
    menu_notificaAccionMenu(menu_barra_item(dialogo_getComponente(s_docs.ventana), eleccion->id), 0);
}

// The node with that id in the menu's tree (the ribbon look nests the
// window list in a submenu).
ArbolMenu_t *i_nodo(ArbolMenu_t *menu, const std::string &id)
{
    if (id == arbmenu_get_id(menu))
        return menu;
    if (arbmenu_get_tipo(menu) != ARBMENU_TIPO_MENU)
        return NULL;
    for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++)
        if (ArbolMenu_t *nodo = i_nodo(arbmenu_getHijo(menu, i), id))
            return nodo;
    return NULL;
}

void i_paso_lista(Dialogo_t *dialogo, void *dato)
{
    std::printf("the Window menu lists:");
    for (int n = 1; n <= 9; n++) {
        ArbolMenu_t *entrada = i_nodo(s_docs.menu_ventanas, "id " + std::to_string(n));
        if (entrada == NULL || arbmenu_estaVisible(entrada) == FALSO)
            continue;
        wchar_t *texto = arbmenu_texto(entrada);
        std::printf(" \"%ls\"", texto);
        widestr_destruye(&texto);
    }
    std::printf("\n");
}

eleccion_t s_segundo = {"id 2", "Window > 2 Budget"};
eleccion_t s_siguiente = {"Siguiente", "Window > Next"};
eleccion_t s_cascada = {"Cascada", "Window > Cascade"};
eleccion_t s_nuevo = {"Abrir", "Window > Open New"};
eleccion_t s_renombrar = {"Renombrar", "Window > Rename"};
eleccion_t s_cerrar = {"Cerrar", "Window > Close"};

} // namespace

void documentos_mdi_ejecuta(void)
{
    std::printf("\n== third run: documents in a multiple-document window ==\n");
    s_docs = documentos_t();
    s_docs.frame = mdiframe_crea();
    mdiframe_nousar_funcionNotificaVista(s_docs.frame, NULL, i_abrir_nuevo, i_cerrar, i_renombrar, NULL);
    Panel_t *panel = panel_crea("documentos");
    s_docs.ventana = dlgokcan_crea_ConLinMsg_u("documentos", NULL, L"Documents", panel, CIERTO, CIERTO);
    Componente_t *frame = mdiframe_crea_componente(s_docs.frame, "marco", s_docs.ventana);
    panel_anade(panel, frame);
    comp_anadeReceptorAccion(frame, rcpaccion_creaConDato(i_activa, NULL));

    ArbolMenu_t *barra = arbmenu_creaMenu("barra", "");
    s_docs.menu_ventanas = mdiframe_crea_menu_de_ventanas(s_docs.frame);
    arbmenu_anade(barra, s_docs.menu_ventanas);
    dialogo_setMenu(s_docs.ventana, barra);
    i_anade_documento("Report");
    i_anade_documento("Budget");
    i_anade_documento("Notes");
    mdiframe_actualiza_menu_botones_ventanas_abiertas(s_docs.frame);

    headless_dialogo_encola_funcion(i_paso_lista, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_segundo);
    headless_dialogo_encola_funcion(i_paso_menu, &s_siguiente);
    headless_dialogo_encola_funcion(i_paso_menu, &s_cascada);
    headless_dialogo_encola_funcion(i_paso_menu, &s_nuevo);
    headless_dialogo_encola_funcion(i_paso_menu, &s_renombrar);
    headless_dialogo_encola_funcion(i_paso_lista, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_cerrar);
    headless_dialogo_encola_funcion(i_paso_lista, NULL);
    headless_dialogo_encola_aspa();
    dlgokcan_mostrarAceptado(s_docs.ventana);
    std::printf("the window closed with %lu documents open\n",
                (unsigned long)comp_getNumHijos(mdiframe_getComp(s_docs.frame)));

    dialogo_destruye(&s_docs.ventana);
    arbmenu_destruye(&barra);
    mdiframe_destruye(&s_docs.frame);
}
