// A first look at vestrol: an account dialog run by a scripted user.
//
// The host starts the library on the headless native layer and builds the
// content of an OK/Cancel dialog as panels of real controls bound to its own
// variables. A first tab holds text fields for a name and a comment, numeric
// fields for an age (0 to 150, with a spin) and a rate (two decimals), a
// height kept in millimetres and shown in centimetres (the example's own unit
// functions, unidades_longitud.cpp), a date picker, a check box with a
// follower (the e-mail field is enabled only while the box is marked), a
// radio group for a plan and an editable combo box for a country; a second
// tab holds a list over the host's array of contacts with a context menu, a
// third a rich-text note, a fourth a help page in a browser and a fifth a
// tree of folders beside a to-do list (carpetas.cpp, documento_tareas.cpp). A
// push button runs a task that shows a progress bar on the dialog's message
// line, and the dialog has a menu bar made from a menu tree (File with Open,
// Save on Ctrl+S, a separator and Exit; View with a toggle option and the
// drawing-background colour chooser; Tools with the library's appearance and
// installation settings) and a toolbar showing some of its nodes.
//
// The dialog's modal loop plays a script of native actions. In the first
// run the user edits the name, moves a column of the contacts list in the
// list's order dialog (saved for the next time the list opens), opens
// File > Open, presses Ctrl+S and leaves by File > Exit, which cancels: the
// host's variables keep their values. In
// the second run the user types an age the field refuses (a warning box
// opens over the dialog and the previous text comes back), then valid
// values, steps the age with the spin, types a height, picks a date, marks
// the box, types an address and checks it, picks a plan and a country,
// presses toolbar buttons that fire the menu's nodes, opens a file through
// the file dialog, picks a background colour (saved in the colour settings),
// chooses the dark theme in the appearance dialog (the restart notice
// follows and the settings file holds the new theme), types a note, follows
// a link in the help tab, opens the contacts tab (its columns in the saved
// order), jumps to a name by typing its first letter, moves a contact up
// through the list's context menu, types into the list's cells (contactos_guion.cpp:
// a balance that is no number is refused; the totals row follows), watches
// the host sort and filter the list, gives one contact's balance to another
// through the list's assignment dialog, copies two rows and pastes them at
// the end, opens a folder of the tree and picks
// a document in it (having retyped a line of the to-do list beside the tree,
// ticked an item and dragged a heading with its items to the top), and
// accepts: the variables, the contacts array and the to-do document are
// written (the host prints its document) and the dialog reports that a bound
// value changed. A third run shows documents in a multiple-document window
// (documentos_mdi.cpp). Then a few panel looks are laid out and drawn into a
// PNG picture with every component's rectangle framed. Last, a small dialog
// is recorded in a session while the scripted user fills it and replayed
// from the recording with no user (sesion_grabada.cpp): the host values of
// both come out identical. Then a second copy of the example follows the same
// kind of dialog live over loopback, with control passing to it and back
// (demo_remota.cpp).
#include <headless/headless.h>
#include <headless/headless_cajasel.h>
#include <headless/headless_calendar.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_menu.h>
#include <headless/headless_radio.h>
#include <headless/headless_rtf.h>
#include <headless/headless_spin.h>
#include <headless/headless_tab.h>
#include <headless/headless_toolbar.h>

#include <vestrol/arbmenu.h>
#include <vestrol/boton.h>
#include <vestrol/calendar.h>
#include <vestrol/cajasel.h>
#include <vestrol/cfginstprog.h>
#include <vestrol/cfgprogfont.h>
#include <vestrol/check.h>
#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editdoub.h>
#include <vestrol/edittext.h>
#include <vestrol/editusho.h>
#include <vestrol/evtaccion.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/linmsg.h>
#include <vestrol/menu.h>
#include <vestrol/navegador.h>
#include <vestrol/panel.h>
#include <vestrol/pnlcolor.h>
#include <vestrol/pnlfiw95.h>
#include <vestrol/pnfondo.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rtf.h>
#include <vestrol/rtftext.h>
#include <vestrol/spin.h>
#include <vestrol/sttext.h>
#include <vestrol/tab.h>
#include <vestrol/toolbar.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/teclarap.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <windows.h>

#include "carpetas.h"
#include "contactos_guion.h"
#include "demo_remota.h"
#include "documentos_mdi.h"
#include "menu_barra.h"
#include "sesion_grabada.h"
#include "unidades_longitud.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#ifndef _WIN32
#include <stdlib.h>
#endif

// ---- The host's own data ---------------------------------------------------

// The variables the dialog edits. Text fields own their strings through
// these pointers and replace them on acceptance.
struct cuenta_t {
    wchar_t *nombre;
    wchar_t *comentario;
    unsigned short edad;
    double tasa;
    unsigned short noticias; // 1 when the user wants the news letter
    wchar_t *correo;
    double altura;           // millimetres, shown in centimetres
    struct tm *alta;         // the day the account was opened
    ubulong plan;            // 0 Basic, 1 Plus, 2 Pro
    wchar_t *pais;           // typed or chosen from the list
    RTF_t *nota;             // a rich-text note
    ArrPuntero *contactos;   // of contacto_t, edited in place by the list
};

static contacto_t *i_contacto(const wchar_t *nombre, ubulong llamadas, double saldo, ubulong tipo, UBBOOL favorito)
{
    contacto_t *c = new contacto_t{widestr_copia(nombre), llamadas, saldo, tipo, favorito};
    return c;
}

static void i_destruye_contacto(lista_item_fila_t **dato)
{
    contacto_t *c = static_cast<contacto_t *>(*dato);
    widestr_destruye(&c->nombre);
    delete c;
    *dato = NULL;
}

static lista_item_fila_t *i_copia_contacto(const lista_item_fila_t *dato)
{
    const contacto_t *c = static_cast<const contacto_t *>(dato);
    return i_contacto(c->nombre, c->llamadas, c->saldo, c->tipo, c->favorito);
}

// A text on one line: line breaks shown as \r and \n.
static std::wstring i_en_una_linea(const wchar_t *texto)
{
    std::wstring linea;
    for (const wchar_t *c = texto; *c != L'\0'; c++)
        linea += *c == L'\n' ? std::wstring(L"\\n") : *c == L'\r' ? std::wstring(L"\\r") : std::wstring(1, *c);
    return linea;
}

static void i_imprime_cuenta(const char *cuando, const cuenta_t *cuenta)
{
    static const char *const planes[] = {"Basic", "Plus", "Pro"};
    std::printf("%s: name=\"%ls\" comment=\"%ls\" age=%u rate=%.2f news=%s e-mail=\"%ls\"\n", cuando, cuenta->nombre,
                i_en_una_linea(cuenta->comentario).c_str(), (unsigned)cuenta->edad, cuenta->tasa,
                cuenta->noticias != 0 ? "yes" : "no", cuenta->correo);
    std::printf("  height=%.0f mm opened=%04d-%02d-%02d plan=%s country=\"%ls\"\n", cuenta->altura,
                cuenta->alta->tm_year + 1900, cuenta->alta->tm_mon + 1, cuenta->alta->tm_mday,
                cuenta->plan < 3 ? planes[cuenta->plan] : "?", cuenta->pais);
    std::printf("  note=%s\n", rtf_dame_texto_rtf(cuenta->nota));
    std::printf("  contacts:");
    for (ubulong i = 0; i < arr_NumElemsPuntero(cuenta->contactos); i++) {
        const contacto_t *c = static_cast<const contacto_t *>(arr_GetPuntero(cuenta->contactos, i));
        std::printf(" %ls (%lu calls, %.2f, %ls%s)", c->nombre, (unsigned long)c->llamadas, c->saldo,
                    c->tipo < 3 ? contactos_tipos[c->tipo] : L"?", c->favorito == CIERTO ? ", favourite" : "");
    }
    std::printf("\n");
}

// ---- The dialog's content ---------------------------------------------------

struct contenido_t {
    Componente_t *nombre, *comentario, *edad, *tasa, *noticias, *correo, *comprobar, *lista, *plus;
    Componente_t *spinEdad, *altura, *alta, *nota;
    WebBrowser_t *ayuda;
    Lista_t *contactos;
    CajaSeleccion_t *pais;
    Tab_t *fichas;
    ArbolMenu_t *menuLista; // the host's: the list only shows it
    ArbolMenu_t *menu;      // the menu bar's tree, the host's
    ArbolMenu_t *barra;     // the toolbar's nodes, lent by the menu tree
    Componente_t *botonGuardar, *botonVer;
};

static contenido_t s_contenido;
static Dialogo_t *s_dialogo;

// The push button's task: a check of the address that shows its progress on
// the dialog's message line, then tells the result there.
static void i_comprueba_correo(EventoAccion_t *evt, void *dato)
{
    const wchar_t *correo = edittext_getTextoActualEdicion_u(s_contenido.correo);
    linmsg_progreso_t *progreso = NULL;
    if (linmsg_abre_progreso_si_se_puede(&progreso) == CIERTO) {
        const ubulong pasos = 4;
        linmsg_inicia_barra_progreso(progreso, pasos);
        for (ubulong paso = 1; paso <= pasos; paso++) {
            linmsg_set_valor_barra_progreso(progreso, paso);
            std::printf("  checking the address: step %lu of %lu\n", (unsigned long)paso, (unsigned long)pasos);
        }
        linmsg_fin_barra_progreso(progreso);
        linmsg_cierra_progreso(&progreso);
    }
    lin_mensaje_u(wcschr(correo, L'@') != NULL ? L"The address looks right" : L"The address has no @");
    wchar_t *mensaje = NULL;
    lin_ObtenerMsjYColores(&mensaje);
    std::printf("  message line: \"%ls\"\n", mensaje);
    widestr_destruye(&mensaje);
}

// The list's context menu moves the current contact one place up or down.
static void i_mueve_contacto(bool sube)
{
    ubulong fila = 0, columna = 0;
    lista_getSeleccion(s_contenido.contactos, &fila, &columna);
    ubulong destino = sube ? fila - 1 : fila + 1;
    if ((sube && fila == 0) || (!sube && fila + 1 >= lista_numFilas(s_contenido.contactos)))
        return;
    std::printf("  context menu: move row %lu %s\n", (unsigned long)fila, sube ? "up" : "down");
    lista_filaMover(s_contenido.contactos, fila, destino);
}

static void i_sube(EventoAccion_t *evt, void *dato)
{
    i_mueve_contacto(true);
}

static void i_baja(EventoAccion_t *evt, void *dato)
{
    i_mueve_contacto(false);
}

// One row of the form: a label and its control.
static void i_fila(Panel_t *rejilla, ubulong fila, const wchar_t *etiqueta, Componente_t *control)
{
    Componente_t *comp = panel_getComp(rejilla);
    dispcaja_setEnGrid(comp, fila, 0, sttext_crea_u(etiqueta, 0));
    dispcaja_setEnGrid(comp, fila, 1, control);
}

static Componente_t *i_crea_lista(cuenta_t *cuenta)
{
    Lista_t *lista = NULL;
    Componente_t *comp = lista_nousar_crea("contactos", cuenta->contactos, NULL, NULL, "contacto_t", 240, 80, NULL,
                                           i_copia_contacto, i_destruye_contacto, NULL, CIERTO, NULL, &lista,
                                           CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Name", "contacto_t", offsetof(contacto_t, nombre), NULL,
                                                        COLUMNA_CADENA_UNICODE, FALSO, FALSO));
    // Calls and balance are typed into their cells; the balance has a totals row.
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong_u(L"Calls", "contacto_t", offsetof(contacto_t, llamadas),
                                                              NULL, CIERTO, 0, 1000000, 1, CIERTO, FALSO));
    Columna_t *saldo = lista_nousar_columnaCreaNum_u(L"Balance", "contacto_t", offsetof(contacto_t, saldo), NULL,
                                                     COLUMNA_DOUBLE, CIERTO, -1e9, 1e9, 0.01,
                                                     LISTA_COLUMNA_SIN_UNIDADES, NULL, CIERTO, FALSO);
    lista_columnaConTotales(saldo);
    lista_columnaAnade(lista, saldo);
    // The kind is chosen from a drop-down, the favourite mark is a check box.
    ArrCadenaU *tipos = arr_CreaCadenaU(0);
    for (const wchar_t *tipo : contactos_tipos)
        arr_AppendCadenaU(tipos, tipo);
    lista_columnaAnade(lista, lista_nousar_columnaCreaPopupArr_u(L"Kind", "contacto_t", offsetof(contacto_t, tipo),
                                                                 NULL, COLUMNA_ULONG, tipos, CIERTO));
    arr_DestruyeCadenaU(&tipos);
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBoxU(L"Favourite", "contacto_t",
                                                                offsetof(contacto_t, favorito), NULL, CIERTO));
    contactos_prepara_lista(lista);
    ArbolMenu_t *menu = arbmenu_creaMenu_u("contextual", L"");
    arbmenu_anadeOpcionConVisibilidadEx_u(menu, "subir", L"Move up", rcpaccion_creaConDato(i_sube, NULL), NULL,
                                        NULL, NULL, FALSO, NULL, NULL);
    arbmenu_anadeOpcionConVisibilidadEx_u(menu, "bajar", L"Move down", rcpaccion_creaConDato(i_baja, NULL), NULL,
                                        NULL, NULL, FALSO, NULL, NULL);
    vestrol_estableceMenuContextual(comp, menu);
    s_contenido.menuLista = menu;
    s_contenido.contactos = lista;
    return comp;
}

//   cuenta (border layout)
//     top:    a bold title
//     centre: fichas (tabs)
//               "Profile":  formulario (grid of 8 rows and 2 columns)
//                             Name [nombre]   Comment [comentario]   Age [edad]   Rate [tasa]
//                             (blank) [x] Send me the news letter   E-mail [correo] (follows the box)
//                             Plan (o) Basic (o) Plus (o) Pro       Country [pais] (editable list)
//               "Contacts": the list
//     bottom: comprobar (push button)
static Panel_t *i_crea_formulario(cuenta_t *cuenta)
{
    contenido_t *c = &s_contenido;
    Panel_t *formulario = panel_creaConDisposicion("formulario", dispcaja_creaGrid(10, 2));
    panel_setTexto_u(formulario, L"Profile");
    c->nombre = nousar_edittext_creaConDato_u("nombre", &cuenta->nombre, 24);
    i_fila(formulario, 0, L"Name", c->nombre);
    c->comentario = nousar_edittext_creaAreaTextoConDato_u("comentario", &cuenta->comentario, 2, 24, 0);
    i_fila(formulario, 1, L"Comment", c->comentario);
    c->edad = nousar_editusho_crea_u("edad", &cuenta->edad, 0, 150, 1, 0, L"Age", 3);
    c->spinEdad = spin_crea_con_edit_ushort_asociado("spinEdad", editusho_getEditUShort(c->edad));
    Panel_t *edad = panel_creaConDisposicion("edadConSpin", dispcaja_creaCajaHorizontal());
    panel_anade(edad, c->edad);
    panel_anade(edad, c->spinEdad);
    i_fila(formulario, 2, L"Age", panel_getComp(edad));
    c->tasa = editdoub_nousar_crea_u("tasa", &cuenta->tasa, 0, 100, 0.01, 0, L"Rate", 6);
    i_fila(formulario, 3, L"Rate", c->tasa);
    c->noticias = nousar_check_crea_u("noticias", L"Send me the news letter", &cuenta->noticias);
    i_fila(formulario, 4, L"", c->noticias);
    c->correo = nousar_edittext_creaConDato_u("correo", &cuenta->correo, 24);
    i_fila(formulario, 5, L"E-mail", c->correo);
    check_activaDesactivaComponente(c->noticias, c->correo);

    Panel_t *planes = panel_creaConDisposicion("planes", dispcaja_creaCajaHorizontal());
    RadioGrupo_t *plan = nousar_radiogrp_crea("plan", &cuenta->plan);
    radiogrp_anadeRadio_u(plan, planes, "basico", L"Basic");
    radiogrp_anadeRadioEx_u(plan, planes, "plus", L"Plus", &c->plus);
    radiogrp_anadeRadio_u(plan, planes, "pro", L"Pro");
    dispcaja_setEnGrid(panel_getComp(formulario), 6, 0, sttext_crea_u(L"Plan", 0));
    dispcaja_setEnGrid(panel_getComp(formulario), 6, 1, panel_getComp(planes));

    Componente_t *pais = nousar_cajasel_creaEditable_u("pais", &cuenta->pais);
    c->pais = cajasel_getCajaSeleccion(pais);
    cajasel_anade_u(c->pais, L"France");
    cajasel_anade_u(c->pais, L"Portugal");
    cajasel_anade_u(c->pais, L"Spain");
    i_fila(formulario, 7, L"Country", pais);
    c->altura = unidades_crea_campo_longitud("altura", L"Height", &cuenta->altura);
    i_fila(formulario, 8, L"Height", c->altura);
    c->alta = nousar_calendar_crea_fecha("alta", &cuenta->alta);
    i_fila(formulario, 9, L"Opened", c->alta);
    return formulario;
}

static Panel_t *i_crea_contenido(cuenta_t *cuenta)
{
    contenido_t *c = &s_contenido;
    Panel_t *panel = panel_creaConDisposicion("cuenta", dispborde_creaDisposicionEnBordes());
    Panel_t *cabecera = panel_creaConDisposicion("cabecera", dispcaja_creaCajaVertical());
    Panel_t *herramientas = toolbar_creaBarraBotonesConArbolMenu(c->barra, FALSO, CIERTO, FALSO, FALSO, FALSO);
    c->botonGuardar = ejemplo_busca(panel_getComp(herramientas), "guardar");
    c->botonVer = ejemplo_busca(panel_getComp(herramientas), "ver");
    panel_anadePanel(cabecera, herramientas);
    panel_anade(cabecera, sttext_creaNegrita_u(L"Your account"));
    panel_setEnBorde(panel, cabecera, BORDE_ARRIBA);

    Componente_t *fichas = tab_crea("fichas", &c->fichas);
    tab_anadeSolapaATab(c->fichas, i_crea_formulario(cuenta));
    Panel_t *contactos = panel_crea("contactos");
    panel_setTexto_u(contactos, L"Contacts");
    c->lista = i_crea_lista(cuenta);
    panel_anade(contactos, c->lista);
    tab_anadeSolapaATab(c->fichas, contactos);
    Panel_t *notas = panel_crea("notas");
    panel_setTexto_u(notas, L"Note");
    c->nota = rtftext_crea_editable("nota", 3, 30, 0, &cuenta->nota);
    panel_anade(notas, c->nota);
    tab_anadeSolapaATab(c->fichas, notas);
    Panel_t *ayuda = panel_crea("ayuda");
    panel_setTexto_u(ayuda, L"Help");
    panel_anade(ayuda, web_crea("paginaAyuda", &c->ayuda, FALSO));
    web_cargaPagina_u(c->ayuda, L"https://help.example.org/account");
    tab_anadeSolapaATab(c->fichas, ayuda);
    tab_anadeSolapaATab(c->fichas, carpetas_crea_panel());
    panel_anadeEnBorde(panel, fichas, BORDE_CENTRO);

    c->comprobar = boton_crea_u("comprobar", L"Check the address", rcpaccion_creaConDato(i_comprueba_correo, NULL));
    panel_anadeEnBorde(panel, c->comprobar, BORDE_ABAJO);
    return panel;
}

// ---- The menu bar ---------------------------------------------------------

// Open...: the native file dialog with one filter; the chosen name is data.
static void i_abrir(EventoAccion_t *evt, void *dato)
{
    std::printf("  menu: \"Open...\" fired: the file dialog opens\n");
    wchar_t *elegido =
        pnlFiW95_SeleccionaUnFicheroConUnFiltro(NULL, NULL, NULL, NULL, L"Notes", L"*.txt;*.md", 0, 0);
    if (elegido != NULL)
        std::printf("  the user chose \"%ls\"\n", elegido);
    else
        std::printf("  the file dialog was cancelled\n");
    widestr_destruye(&elegido);
}

// Background colour...: the library's drawing-background chooser over the
// stored colour; a chosen colour is saved in the colour settings file.
static void i_fondo(EventoAccion_t *evt, void *dato)
{
    unsigned char id = pnlcolor_id_color_fondo_configuracion_gdi();
    std::printf("  menu: \"Background colour...\" fired: the chooser opens on colour %u\n", (unsigned)id);
    if (pnlcolor_LanzaDialogoColoresFondoDibujo(s_dialogo, L"Background colour", &id) == FALSO) {
        std::printf("  no colour chosen\n");
        return;
    }
    std::printf("  colour %u chosen and saved\n", (unsigned)id);
    pnlcolor_graba_configuracion_fondo_y_menu(id, id, FALSO, 0, 8);
    std::filesystem::path fichero = std::filesystem::path(std::getenv("VESTROL_CONFIG_DIR")) / "entorno_cfg.json";
    std::ifstream entrada(fichero);
    std::string contenido((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    std::printf("  %s now reads: %s\n", fichero.filename().string().c_str(), contenido.c_str());
}

static void i_guardar(EventoAccion_t *evt, void *dato)
{
    std::printf("  menu: \"Save\" fired\n");
}

static void i_salir(EventoAccion_t *evt, void *dato)
{
    std::printf("  menu: \"Exit\" fired: the dialog is cancelled\n");
    dlgokcan_finalizar(s_dialogo, FALSO);
}

static void i_detalles(EventoAccion_t *evt, void *dato)
{
    std::printf("  menu: \"Show details\" toggled\n");
}

static void i_aspecto(EventoAccion_t *evt, void *dato)
{
    std::printf("  menu: the appearance dialog opens\n");
    cfgprogfont_lanza_dialogo_configuracion(s_dialogo);
}

static ArbolMenu_t *i_crea_menu(void)
{
    ArbolMenu_t *raiz = arbmenu_creaMenu_u("raiz", L"");
    ArbolMenu_t *fichero = arbmenu_creaMenu_u("fichero", L"&File");
    arbmenu_anadeOpcionConVisibilidadEx_u(fichero, "abrir", L"&Open...",
                                        rcpaccion_creaConDato(i_abrir, NULL), NULL, NULL,
                                        NULL, FALSO, NULL, NULL);
    teclarap_t *ctrlS = teclarap_crea('S', CIERTO, FALSO, FALSO);
    arbmenu_anadeOpcionConVisibilidadEx_u(fichero, "guardar", L"&Save",
                                        rcpaccion_creaConDato(i_guardar, NULL), &ctrlS, NULL,
                                        NULL, FALSO, NULL, NULL);
    arbmenu_anadeSeparador(fichero);
    arbmenu_anadeOpcionConVisibilidadEx_u(fichero, "salir", L"E&xit", rcpaccion_creaConDato(i_salir, NULL), NULL,
                                        NULL, NULL, FALSO, NULL, NULL);
    arbmenu_anade(raiz, fichero);
    ArbolMenu_t *ver = arbmenu_creaMenu_u("ver", L"&View");
    arbmenu_anadeOpcionConVisibilidadEx_u(ver, "detalles", L"Show &details", rcpaccion_creaConDato(i_detalles, NULL),
                                        NULL, NULL, NULL, CIERTO, NULL, NULL);
    arbmenu_anadeOpcionConVisibilidadEx_u(ver, "fondo", L"&Background colour...", rcpaccion_creaConDato(i_fondo, NULL),
                                          NULL, NULL, NULL, FALSO, NULL, NULL);
    arbmenu_anade(raiz, ver);
    // The library's own settings: the appearance dialog and the installation
    // settings, as ready-made options.
    ArbolMenu_t *herramientas = arbmenu_creaMenu_u("herramientas", L"&Tools");
    wchar_t *texto = cfgprogfont_texto();
    wchar_t *tooltip = cfgprogfont_tooltip();
    arbmenu_anadeOpcionConVisibilidadEx_u(herramientas, "aspecto", texto, rcpaccion_creaConDato(i_aspecto, NULL), NULL,
                                          cfgprogfont_icono(), tooltip, FALSO, NULL, NULL);
    widestr_destruye(&texto);
    widestr_destruye(&tooltip);
    arbmenu_anade(herramientas, cfginstprog_boton_configuracion_actualizaciones_automaticas());
    arbmenu_anade(raiz, herramientas);
    return raiz;
}

// ---- The script the dialog's modal loop plays -----------------------------


// The user types into a field and leaves it: the native control reports the
// new text, then the loss of the focus, when the field validates it.
struct escritura_t {
    Componente_t **campo;
    const wchar_t *texto;
};

static void i_paso_escribe(Dialogo_t *dialogo, void *dato)
{
    const escritura_t *e = static_cast<const escritura_t *>(dato);
    Componente_t *campo = *e->campo;
    std::printf("user types \"%ls\" into %s%s\n", i_en_una_linea(e->texto).c_str(), comp_idUnico(campo),
                comp_estaActivo(campo) ? "" : " (disabled: nothing happens)");
    if (comp_estaActivo(campo) == FALSO)
        return;
    EditText_t *edit = edittext_getEdit(campo);
    edittext_notificaCambio(edit, e->texto);
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    if (aceptado == FALSO)
        std::printf("  refused: the field shows \"%ls\" again\n", edittext_getTextoActualEdicion_u(campo));
}

// A message box is open: its own modal loop serves this step, which reads
// it, and the next one, which closes it.
static void i_paso_lee_caja(Dialogo_t *caja, void *dato)
{
    Componente_t *texto = ejemplo_busca(dialogo_getComponente(caja), "dlgavis_editTexto");
    std::printf("  a box \"%ls\" opens over the dialog: \"%ls\"\n", comp_getTexto_u(dialogo_getComponente(caja)),
                texto != NULL ? comp_getTexto_u(texto) : L"");
    std::printf("user closes the box\n");
}

static void i_paso_dice(Dialogo_t *dialogo, void *dato)
{
    std::printf("%s\n", static_cast<const char *>(dato));
}

static void i_paso_estado_correo(Dialogo_t *dialogo, void *dato)
{
    std::printf("  the e-mail field is %s\n", comp_estaActivo(s_contenido.correo) == CIERTO ? "enabled" : "disabled");
}

// The user chooses a menu bar item: the native menu reports it.
struct eleccion_t {
    const char *id;
    const char *ruta;
};

static void i_paso_menu(Dialogo_t *dialogo, void *dato)
{
    const eleccion_t *eleccion = static_cast<const eleccion_t *>(dato);
    std::printf("user chooses %s\n", eleccion->ruta);
    menu_notificaAccionMenu(menu_barra_item(dialogo_getComponente(s_dialogo), eleccion->id), 0);
}

static eleccion_t s_abrir = {"abrir", "File > Open..."};
static eleccion_t s_salir = {"salir", "File > Exit"};
static eleccion_t s_detalles = {"detalles", "View > Show details"};
static eleccion_t s_aspecto = {"aspecto", "Tools > Appearance"};
static eleccion_t s_fondo = {"fondo", "View > Background colour..."};

static void i_paso_ctrl_s(Dialogo_t *dialogo, void *dato)
{
    std::printf("user presses Ctrl+S\n");
    headless_inyecta_tecla(dialogo_getComponente(s_dialogo), 1, L'S', 'S', HEADLESS_MOD_CONTROL);
}

// A right click on the list's third row: the native list makes it current,
// then the context menu opens and the scripted choice is served.
static void i_paso_menu_contextual(Dialogo_t *dialogo, void *dato)
{
    std::printf("user right-clicks the third contact and chooses \"Move up\"\n");
    lista_setSeleccion(s_contenido.contactos, 2, 0);
    headless_menu_contextual_encola_eleccion(L"Move up");
    headless_inyecta_raton(s_contenido.lista, 8, 2, 10, 40, 0, 0, NULL);
}

static void i_paso_tab(Dialogo_t *dialogo, void *dato)
{
    ubulong solapa = (ubulong)(uintptr_t)dato;
    std::printf("user opens the tab \"%s\"\n", solapa == 0 ? "Profile" : "Contacts");
    headless_tab_inyecta_eleccion(s_contenido.fichas, solapa);
    std::printf("  the tab control shows page %lu\n", (unsigned long)tab_solapaActiva(s_contenido.fichas));
}

static void i_paso_spin(Dialogo_t *dialogo, void *dato)
{
    std::printf("user clicks the age's up arrow twice\n");
    headless_spin_pulsa(s_contenido.spinEdad, 2);
    std::printf("  the age field shows \"%ls\"\n", edittext_getTextoActualEdicion_u(s_contenido.edad));
}

static void i_paso_fecha(Dialogo_t *dialogo, void *dato)
{
    std::printf("user picks 1 March 2026 as the opening day\n");
    struct tm *fecha = utm_crea_tm(2026, 3, 1, 0, 0, 0);
    headless_calendar_elige(s_contenido.alta, fecha);
    utm_libera_tm_arr(&fecha);
}

// Inside the appearance dialog: the dark theme chosen, then Accept.
static void i_paso_oscuro(Dialogo_t *aspecto, void *dato)
{
    std::printf("user chooses the dark theme and accepts the appearance dialog \"%ls\"\n",
                comp_getTexto_u(dialogo_getComponente(aspecto)));
    Componente_t *modo = ejemplo_busca(dialogo_getComponente(aspecto), "modo");
    cajasel_notificaCambioSeleccion(cajasel_getCajaSeleccion(modo), 1, FALSO, CIERTO);
    comp_hacerClick(ejemplo_busca(dialogo_getComponente(aspecto), "okcan_ok"), NULL, CIERTO);
}

static void i_imprime_aspecto(void)
{
    UBBOOL oscuro = FALSO, propio = FALSO;
    ubulong puntos = 0;
    cfgprogfont_get_configuracion(&oscuro, &propio, &puntos);
    std::printf("  the settings file now holds: %s theme, own font size %s (%lu points)\n",
                oscuro ? "dark" : "light", propio ? "on" : "off", (unsigned long)puntos);
}

static void i_paso_aviso(Dialogo_t *caja, void *dato)
{
    Componente_t *texto = ejemplo_busca(dialogo_getComponente(caja), "dlgavis_editTexto");
    std::printf("  a box \"%ls\" tells: \"%ls\"\n", comp_getTexto_u(dialogo_getComponente(caja)),
                texto != NULL ? comp_getTexto_u(texto) : L"");
    i_imprime_aspecto();
    std::printf("user closes the box\n");
}

// The user picks a file in the native file dialog (its answer scripted).
static void i_paso_elige_fichero(Dialogo_t *dialogo, void *dato)
{
    ArrCadenaU *ficheros = arr_CreaCadenaU(0);
    arr_AppendCadenaU(ficheros, L"C:\\Users\\ada\\notes.txt");
    headless_programa_dialogo_ficheros(1, ficheros);
    arr_DestruyeCadenaU(&ficheros);
}

// Inside the background chooser: a click on the second cell of its grid
// (cells of 28 pixels from a margin of 12).
static void i_paso_color(Dialogo_t *chooser, void *dato)
{
    Componente_t *area = ejemplo_busca(dialogo_getComponente(chooser), "panelDibujo");
    std::printf("user clicks the second colour of the grid\n");
    headless_inyecta_raton(area, 1, 1, 12 + 28 + 2, 12 + 2, 0, 0, area);
}

static void i_paso_toolbar(Dialogo_t *dialogo, void *dato)
{
    std::printf("user presses the toolbar's \"Save\" button\n");
    headless_toolbar_pulsa(s_contenido.botonGuardar);
    std::printf("user opens the toolbar's \"View\" drop-down and chooses \"Show details\"\n");
    headless_menu_contextual_encola_eleccion(L"Show details");
    headless_toolbar_pulsa(s_contenido.botonVer);
}

static void i_paso_nota(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the tab \"Note\" and types \"Call back on Monday\"\n");
    headless_tab_inyecta_eleccion(s_contenido.fichas, 2);
    headless_rtf_teclea(s_contenido.nota, "Call back on Monday");
}

static void i_paso_ayuda(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the tab \"Help\" and follows a link to the plans page\n");
    headless_tab_inyecta_eleccion(s_contenido.fichas, 3);
    web_cargaPagina_u(s_contenido.ayuda, L"https://help.example.org/plans");
    wchar_t *url = web_dame_url_actual(s_contenido.ayuda);
    std::printf("  the help tab shows %ls\n", url != NULL ? url : L"(nothing)");
    widestr_destruye(&url);
}

static void i_paso_plan(Dialogo_t *dialogo, void *dato)
{
    std::printf("user picks the plan \"Plus\"\n");
    headless_radio_pulsa(s_contenido.plus);
}

static void i_paso_pais(Dialogo_t *dialogo, void *dato)
{
    std::printf("user opens the country list and picks \"Portugal\"\n");
    headless_cajasel_inyecta_seleccion(s_contenido.pais, 1);
}

static void i_escribe(escritura_t *e)
{
    headless_dialogo_encola_funcion(i_paso_escribe, e);
}

static void i_click(const char *explicacion, Componente_t *boton)
{
    headless_dialogo_encola_funcion(i_paso_dice, const_cast<char *>(explicacion));
    headless_dialogo_encola_boton(boton);
}

// Builds the dialog, queues the script `encola` writes, runs the dialog
// modally and tells what the OK/Cancel dialog answered.
static void i_ejecuta(const char *titulo, cuenta_t *cuenta, void (*encola)(void))
{
    std::printf("\n== %s ==\n", titulo);
    // The toolbar shows Save and the View submenu, nodes of the menu bar's
    // tree lent by a container: both views fire the same nodes.
    ArbolMenu_t *menu = i_crea_menu();
    s_contenido.menu = menu;
    s_contenido.barra = arbmenu_crea_contenedor();
    arbmenu_anade(s_contenido.barra, arbmenu_getHijo(arbmenu_getHijo(menu, 0), 1));
    arbmenu_anade(s_contenido.barra, arbmenu_getHijo(menu, 1));
    Panel_t *panel = i_crea_contenido(cuenta);
    s_dialogo = dlgokcan_crea_ConLinMsg_u("cuenta", NULL, L"Account", panel, CIERTO, CIERTO);
    dialogo_setMenu(s_dialogo, menu);
    encola();
    UBBOOL aceptado = dlgokcan_mostrarAceptado(s_dialogo);
    UBBOOL cambios = dialogo_getFlag(s_dialogo, "dlgokcan_hayCambios");
    std::printf("the dialog closed: accepted %s, a bound value changed %s\n", aceptado ? "yes" : "no",
                cambios ? "yes" : "no");
    dialogo_destruye(&s_dialogo);
    arbmenu_destruye(&s_contenido.barra);
    arbmenu_destruye(&menu);
    arbmenu_destruye(&s_contenido.menuLista);
    i_imprime_cuenta("host values", cuenta);
}

static escritura_t s_nombre_cancelado = {&s_contenido.nombre, L"Grace"};
static escritura_t s_nombre = {&s_contenido.nombre, L"Ada"};
static escritura_t s_comentario = {&s_contenido.comentario, L"Likes engines\r\nWrites notes"};
static escritura_t s_edad_mala = {&s_contenido.edad, L"200"};
static escritura_t s_edad = {&s_contenido.edad, L"36"};
static escritura_t s_tasa = {&s_contenido.tasa, L"2.5"};
static escritura_t s_altura = {&s_contenido.altura, L"172.5 cm"};
static escritura_t s_correo_desactivado = {&s_contenido.correo, L"ada@example.org"};
static escritura_t s_correo = {&s_contenido.correo, L"ada@example.org"};

static void i_guion_cancelado(void)
{
    i_escribe(&s_nombre_cancelado);
    headless_dialogo_encola_funcion(i_paso_tab, (void *)(uintptr_t)1);
    contactos_encola_orden(s_contenido.contactos);
    headless_dialogo_encola_funcion(i_paso_menu, &s_abrir);
    headless_dialogo_encola_funcion(i_paso_ctrl_s, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_salir);
}

static void i_guion_aceptado(void)
{
    i_escribe(&s_nombre);
    i_escribe(&s_comentario);
    i_escribe(&s_edad_mala);
    headless_dialogo_encola_funcion(i_paso_lee_caja, NULL);
    headless_dialogo_encola_aspa();
    i_escribe(&s_edad);
    headless_dialogo_encola_funcion(i_paso_spin, NULL);
    i_escribe(&s_tasa);
    i_escribe(&s_altura);
    headless_dialogo_encola_funcion(i_paso_fecha, NULL);
    i_escribe(&s_correo_desactivado);
    i_click("user marks \"Send me the news letter\"", s_contenido.noticias);
    headless_dialogo_encola_funcion(i_paso_estado_correo, NULL);
    i_escribe(&s_correo);
    i_click("user presses \"Check the address\"", s_contenido.comprobar);
    headless_dialogo_encola_funcion(i_paso_plan, NULL);
    headless_dialogo_encola_funcion(i_paso_pais, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_detalles);
    headless_dialogo_encola_funcion(i_paso_toolbar, NULL);
    headless_dialogo_encola_funcion(i_paso_elige_fichero, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_abrir);
    headless_dialogo_encola_funcion(i_paso_menu, &s_fondo);
    headless_dialogo_encola_funcion(i_paso_color, NULL);
    headless_dialogo_encola_funcion(i_paso_menu, &s_aspecto);
    headless_dialogo_encola_funcion(i_paso_oscuro, NULL);
    headless_dialogo_encola_funcion(i_paso_aviso, NULL);
    headless_dialogo_encola_aspa();
    headless_dialogo_encola_funcion(i_paso_nota, NULL);
    headless_dialogo_encola_funcion(i_paso_ayuda, NULL);
    headless_dialogo_encola_funcion(i_paso_tab, (void *)(uintptr_t)1);
    headless_dialogo_encola_funcion(i_paso_menu_contextual, NULL);
    contactos_encola_guion(s_contenido.contactos);
    carpetas_encola_guion();
    i_click("user presses Accept", ejemplo_busca(dialogo_getComponente(s_dialogo), "okcan_ok"));
}

// ---- A picture of laid-out panel looks -------------------------------------

// A leaf of a fixed size: the headless layer measures no text, so the
// picture's leaves say how large they are.
static Componente_t *i_hoja(const wchar_t *texto, unsigned short ancho, unsigned short alto)
{
    Componente_t *comp = sttext_crea_u(texto, 0);
    comp_setDimMinimaExigida(comp, ancho, alto);
    return comp;
}

// Paints comp and its children through their own paint receivers, the
// device moved to each component's place (the device's moves add up, so
// each is undone after its subtree).
static void i_pinta(Componente_t *comp, DatosGraficos_t *graf)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    datgraf_setDesplazamiento(graf, (double)x, (double)y);
    headless_inyecta_dibujo(comp, graf);
    // Static texts are native controls: drawn here as a native layer would.
    if (comp->tipo == IT_STTEXT) {
        datgraf_setTintaRGB(graf, RGB(0, 0, 0));
        datgraf_dibujaTexto_u(graf, comp_getTexto_u(comp), 3, 2, 7, 12, 0, 0, 0);
    }
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != NULL)
            i_pinta(comp_getHijo(comp, i), graf);
    datgraf_setDesplazamiento(graf, -(double)x, -(double)y);
}

// Frames every component's rectangle in red.
static void i_enmarca(Componente_t *comp, DatosGraficos_t *graf, ublong x0, ublong y0)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    x += x0;
    y += y0;
    if (ancho > 0 && alto > 0) {
        datgraf_setTintaRGB(graf, RGB(200, 0, 0));
        datgraf_dibujaMarcoRectangulo(graf, x, y, x + (ublong)ancho - 1, y + (ublong)alto - 1);
    }
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != NULL)
            i_enmarca(comp_getHijo(comp, i), graf, x, y);
}

// Four panels with their looks in a grid under a bold title, laid out at
// 360 x 200, drawn into a memory device with every component's rectangle
// framed in red, and written as a PNG file.
static void i_dibuja_aspectos(const std::filesystem::path &fichero)
{
    const ubulong ancho = 360, alto = 200;
    Panel_t *muestra = panel_creaConDisposicion("muestra", dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(muestra, panel_getComp(pnfondo_panel_texto_negrita(L"Panel looks", 12, RGB(0, 0, 128))),
                       BORDE_ARRIBA);
    Panel_t *rejilla = panel_creaConDisposicion("rejilla", dispcaja_creaGridColumnasIguales(2, 2));
    const wchar_t *textos[] = {L"flat with bands", L"curved border", L"two tones", L"gradient, etched"};
    for (ubulong i = 0; i < 4; i++) {
        Panel_t *celda = panel_crea("celda");
        switch (i) {
        case 0:
            pnfondo_set_apariencia_panel_plano(celda, 6, 3, RGB(255, 244, 214), RGB(214, 140, 0));
            break;
        case 1:
            pnfondo_set_borde_redondeado_panel(celda, RGB(120, 170, 230));
            break;
        case 2:
            pnfondo_set_borde_dos_tonos_panel(celda, RGB(120, 200, 120));
            break;
        default:
            pnfondo_set_apariencia_cilindro(panel_getComp(celda), RGB(190, 190, 230), 0.2, 0.5, FALSO, CIERTO, 60,
                                            0.2, 0.5, FALSO, FALSO, 60, 10);
            break;
        }
        panel_anade(celda, i_hoja(textos[i], 100, 16));
        dispcaja_setEnGrid(panel_getComp(rejilla), i / 2, i % 2, panel_getComp(celda));
    }
    panel_setEnBorde(muestra, rejilla, BORDE_CENTRO);
    Componente_t *raiz = panel_getComp(muestra);
    comp_setLimites(raiz, 0, 0, ancho, alto, CIERTO);

    DatosGraficos_t *graf = dgrafwin_crea_temporal(ancho, alto);
    i_pinta(raiz, graf);
    i_enmarca(raiz, graf, 0, 0);
    HDC hdc = static_cast<HDC>(dgrafwin_HDC(graf));
    Imagen_t *imagen = imagen_creaImagenDeBitmap(GetCurrentObject(hdc, OBJ_BITMAP), hdc, 96);
    datgraf_destruye(&graf);
    Imagen_t *png = imagen != NULL ? imagen_convierte_imagen_a_PNG(imagen, IMAGEN_SIN_COLOR_TRANSPARENTE) : NULL;
    if (png != NULL && imagen_grabaImagen(png, fichero.string().c_str()) == CIERTO)
        std::printf("\nthe panel looks, laid out at %lu x %lu, are drawn in %s\n", (unsigned long)ancho,
                    (unsigned long)alto, fichero.filename().string().c_str());
    else
        std::printf("\nthe panel looks are not written: this build has no PNG encoder\n");
    if (png != NULL)
        imagen_destruye(&png);
    if (imagen != NULL)
        imagen_destruye(&imagen);
    comp_destruye(&raiz);
}

// A new folder of this run's own under the system's temporary folder, so that
// two runs at once never share one; empty when none could be made.
static std::filesystem::path i_carpeta_propia()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
#ifdef _WIN32
    std::random_device azar;
    for (int intento = 0; intento < 100; intento++) {
        char nombre[32];
        std::snprintf(nombre, sizeof(nombre), "vestrol-example-%08x", (unsigned)azar());
        if (std::filesystem::create_directory(base / nombre, error))
            return base / nombre;
    }
    return {};
#else
    std::string plantilla = (base / "vestrol-example-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == NULL)
        return {};
    return plantilla;
#endif
}

int main(int argc, char **argv)
{
    // The second copy of the remote demonstration runs only its own part.
    if (demo_remota_es_copia(argc, argv))
        return demo_remota_copia(argc, argv);

    // The settings live in a folder of the run's own, so the example starts
    // from none and leaves nothing behind; the library speaks English.
    std::filesystem::path carpeta = i_carpeta_propia();
    if (carpeta.empty()) {
        std::fprintf(stderr, "no folder of this run's own could be made in the temporary folder\n");
        return 1;
    }
    std::filesystem::create_directories(carpeta / "config");
    std::filesystem::create_directories(carpeta / "temp");
    // A temporary folder that others may enter would get a private one inside.
    std::filesystem::permissions(carpeta / "temp", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    env_establece("VESTROL_CONFIG_DIR", (carpeta / "config").string().c_str());
    env_establece("VESTROL_TEMP_DIR", (carpeta / "temp").string().c_str());
    env_establece("VESTROL_IDIOMA", "8");

    cuenta_t cuenta = {widestr_copia(L""), widestr_copia(L""), 30, 1.25, 0, widestr_copia(L""), 1650.0,
                       utm_crea_tm(2025, 11, 20, 0, 0, 0), 0, widestr_copia(L"Spain"), rtf_crea_vacio(),
                       arr_CreaPuntero(0)};
    arr_AppendPuntero(cuenta.contactos, i_contacto(L"Alan", 12, 10.5, 0, FALSO));
    arr_AppendPuntero(cuenta.contactos, i_contacto(L"Grace", 3, -2.25, 1, FALSO));
    arr_AppendPuntero(cuenta.contactos, i_contacto(L"Edsger", 7, 0, 0, FALSO));
    i_imprime_cuenta("host values before", &cuenta);

    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();
    i_ejecuta("first run: the user edits and leaves by File > Exit", &cuenta, i_guion_cancelado);
    i_ejecuta("second run: the user fills the form and accepts", &cuenta, i_guion_aceptado);
    documentos_mdi_ejecuta();
    std::filesystem::path junto = argc > 0 ? std::filesystem::path(argv[0]).parent_path() : std::filesystem::path();
    i_dibuja_aspectos(junto / "vestrol_example_looks.png");
    sesion_grabada_ejecuta(carpeta / "temp");
    demo_remota_ejecuta(carpeta / "temp");
    char *resumen = headless_diario_resumen();
    std::printf("\ncalls the native layer received:\n%s", resumen);
    ubixstr_destruye(&resumen);
    toolkit_finaliza(&toolkit);

    widestr_destruye(&cuenta.nombre);
    widestr_destruye(&cuenta.comentario);
    widestr_destruye(&cuenta.correo);
    widestr_destruye(&cuenta.pais);
    utm_libera_tm_arr(&cuenta.alta);
    rtf_destruye(&cuenta.nota);
    for (ubulong i = 0; i < arr_NumElemsPuntero(cuenta.contactos); i++) {
        lista_item_fila_t *c = arr_GetPuntero(cuenta.contactos, i);
        i_destruye_contacto(&c);
    }
    arr_DestruyePuntero(&cuenta.contactos);
    std::filesystem::remove_all(carpeta);
    return 0;
}
