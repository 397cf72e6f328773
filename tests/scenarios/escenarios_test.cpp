// The scenario a host writes, for every kind of component that has a window:
// the component is built from the public headers alone inside an OK/Cancel
// dialog, bound to the host's variables, with receivers of every kind it
// takes; the dialog opens on the headless layer, the scripted user does the
// kind's main action and leaves by OK, by Cancel, by the close box or by
// Escape, or the same user is recorded in a session that is then replayed
// with no user at all.
//
// One table: a row per kind holds its builder, the user's action, the text of
// the host's variables and what they hold once the dialog accepted. A dialog
// with Accept and Cancel writes the bound values on OK only; Cancel, the close
// box and Escape leave them as they were. Values a receiver keeps (a button's
// clicks, a link followed) are the host's at once, whatever the way out. The
// replay must give the host what the recorded run gave. The fixture checks
// that nothing leaks and that no internal error is raised.
#include "toolkit/vst_test_toolkit.h"
#include "tests/tablists/listab_prueba.h"

#include <headless/headless.h>
#include <headless/headless_cajasel.h>
#include <headless/headless_calendar.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_edittabla.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_lista.h>
#include <headless/headless_radio.h>
#include <headless/headless_rtf.h>
#include <headless/headless_scroll.h>
#include <headless/headless_slider.h>
#include <headless/headless_spin.h>
#include <headless/headless_tab.h>
#include <headless/headless_toolbar.h>
#include <headless/headless_tree.h>

#include <vestrol/boton.h>
#include <vestrol/cajasel.h>
#include <vestrol/calendar.h>
#include <vestrol/check.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editdoub.h>
#include <vestrol/editsint.h>
#include <vestrol/edittext.h>
#include <vestrol/arbmenu.h>
#include <vestrol/areadib.h>
#include <vestrol/areaimg.h>
#include <vestrol/editficha.h>
#include <vestrol/editprop.h>
#include <vestrol/edittabla.h>
#include <vestrol/imagen.h>
#include <vestrol/listapan.h>
#include <vestrol/menu.h>
#include <vestrol/tree.h>
#include <vestrol/evtitsel.h>
#include <vestrol/editud.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>
#include <vestrol/evtcomp.h>
#include <vestrol/lista.h>
#include <vestrol/multiradio.h>
#include <vestrol/panel.h>
#include <vestrol/progreso.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/rtf.h>
#include <vestrol/rtftext.h>
#include <vestrol/scrollp.h>
#include <vestrol/sesiones.h>
#include <vestrol/spin.h>
#include <vestrol/sttext.h>
#include <vestrol/tab.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/trackbar.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/dbprov.h>
#include <companions/ubatexit.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <windows.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- The host ---------------------------------------------------------------

struct fila_t {
    wchar_t *nombre;
    ubulong llamadas;
};

// A row of the data-bound editors.
struct pieza_t {
    std::wstring nombre;
    double peso;
};

// The host's variables, the components it keeps and what its receivers heard.
struct Escena {
    wchar_t *texto = nullptr;
    char *texto8 = nullptr;
    double real = 0;
    ubulong entero = 0;
    unsigned short corto = 0;
    ublong posicion = 0;
    UBBOOL activa = FALSO;
    struct tm *fecha = nullptr;
    RTF_t *rtf = nullptr;
    ArrPuntero *filas = nullptr;
    ubulong filaActual = 0;
    ubulong veces = 0; // kept by the host's own receivers (clicks, links)
    listabprueba::Documento *documento = nullptr; // a tabulated list's document
    ArrPuntero *piezas = nullptr;                  // the data-bound editors' rows
    dbesquema_t *esquema = nullptr;
    dbprov_t *proveedor = nullptr;
    ArbolMenu_t *menu = nullptr; // a menu bar's tree, the host's

    Componente_t *control = nullptr; // the component the user acts on
    void *objeto = nullptr;          // the kind's record, when the action needs it
    Componente_t *auxiliar = nullptr;
    Dialogo_t *dialogo = nullptr;
    void (*actua)(Escena &e) = nullptr;
    // Hangs what the kind puts on the dialog itself once the dialog exists.
    void (*cuelga)(Escena &e) = nullptr;
    std::multiset<std::string> oido; // receivers that ran, by kind

    ~Escena()
    {
        widestr_destruye(&texto);
        ubixstr_destruye(&texto8);
        if (fecha != nullptr)
            utm_libera_tm_arr(&fecha);
        if (rtf != nullptr)
            rtf_destruye(&rtf);
        delete documento;
        if (proveedor != nullptr)
            dbprov_destruye(&proveedor);
        if (esquema != nullptr)
            dbesquema_destruye(&esquema);
        if (piezas != nullptr) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(piezas); i++)
                delete static_cast<pieza_t *>(arr_GetPuntero(piezas, i));
            arr_DestruyePuntero(&piezas);
        }
        if (menu != nullptr)
            arbmenu_destruye(&menu);
        if (filas != nullptr) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(filas); i++) {
                lista_item_fila_t *f = arr_GetPuntero(filas, i);
                destruye_fila(&f);
            }
            arr_DestruyePuntero(&filas);
        }
    }

    static void destruye_fila(lista_item_fila_t **dato)
    {
        fila_t *f = static_cast<fila_t *>(*dato);
        widestr_destruye(&f->nombre);
        delete f;
        *dato = nullptr;
    }
};

std::string i_utf8(const wchar_t *texto)
{
    std::string s;
    for (const wchar_t *c = texto != nullptr ? texto : L""; *c != L'\0'; c++)
        s += *c < 128 ? (char)*c : '?'; // the scenarios type ASCII
    return s;
}

std::string i_num(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

// ---- Receivers of every kind, on the component the user acts on --------------

// The scene being run: receivers own their data blocks, so they reach the
// host through this instead.
Escena *s_escena = nullptr;

void i_oye(const char *que) { s_escena->oido.insert(que); }

void i_rcp_accion(EventoAccion_t *, void *) { i_oye("accion"); }
void i_rcp_seleccion(EventoItSel_t *, void *) { i_oye("seleccion"); }
void i_rcp_deseleccion(EventoItSel_t *, void *) { i_oye("deseleccion"); }
void i_rcp_tecla(EventoTecla_t *, void *) { i_oye("tecla"); }
void i_rcp_raton(EventoRaton_t *, void *) { i_oye("raton"); }
void i_rcp_cambio_datos(EventoComp_t *, void *) { i_oye("cambioDatos"); }
void i_rcp_aceptar_datos(EventoComp_t *, void *) { i_oye("aceptarDatos"); }
void i_rcp_propio(EventoAccion_t *, void *) { i_oye("propio"); }
void i_rcp_propio_sel(EventoItSel_t *, void *) { i_oye("propio"); }
void i_rcp_cuenta(EventoAccion_t *, void *) { s_escena->veces++; }

ReceptorAccion_t *i_propio(Escena &) { return rcpaccion_creaConDato(i_rcp_propio, nullptr); }

void i_anade_receptores(Componente_t *comp)
{
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_rcp_accion, nullptr));
    comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(i_rcp_deseleccion, i_rcp_seleccion, nullptr));
    comp_anadeReceptorTecla(comp, rcptecla_creaConDato(i_rcp_tecla, i_rcp_tecla, i_rcp_tecla, nullptr));
    comp_anadeReceptorRaton(comp, rcpraton_creaConDato(i_rcp_raton, i_rcp_raton, i_rcp_raton, i_rcp_raton, nullptr,
                                                       nullptr, nullptr, i_rcp_raton, nullptr, nullptr, nullptr));
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_rcp_cambio_datos, nullptr));
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_rcp_aceptar_datos, nullptr));
}

// ---- What the user does -------------------------------------------------------

// Types texto into a field and leaves it, as the native control reports it.
void i_teclea(Componente_t *campo, const wchar_t *texto)
{
    EditText_t *edit = edittext_getEdit(campo);
    edittext_notificaGanaFoco(edit);
    edittext_notificaCambio(edit, texto);
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
}

// ---- The kinds --------------------------------------------------------------

struct Tipo {
    const char *nombre;
    // Builds the component over the host's variables (e.control is where the
    // user acts and the receivers hang) and returns what goes in the panel.
    Componente_t *(*crea)(Escena &e);
    // The user's main action, inside the dialog's modal loop.
    void (*actua)(Escena &e);
    // The host's variables as text.
    std::string (*valores)(const Escena &e);
    // What they hold after the action was accepted.
    const char *aceptado;
    // The values are bound (written on acceptance); otherwise the host's
    // receivers keep them at once and every way out shows them.
    bool ligado;
    // Receivers that must have heard the action (a space-separated list).
    const char *oyen;
    // What the replay gives the host when the session carries less than the
    // user did (nullptr: what the recorded run gave).
    const char *repite;
    // What the host holds after accepting without the action (nullptr: the
    // values it started with).
    const char *sinAccion;
};

std::string v_texto(const Escena &e) { return "texto=" + i_utf8(e.texto); }
std::string v_texto8(const Escena &e) { return std::string("texto=") + (e.texto8 != nullptr ? e.texto8 : ""); }
std::string v_real(const Escena &e) { return "real=" + i_num(e.real); }
std::string v_entero(const Escena &e) { return "entero=" + std::to_string(e.entero); }
std::string v_corto(const Escena &e) { return "corto=" + std::to_string(e.corto); }
std::string v_veces(const Escena &e) { return "veces=" + std::to_string(e.veces); }
std::string v_posicion(const Escena &e) { return "posicion=" + std::to_string(e.posicion); }
std::string v_activa(const Escena &e) { return std::string("activa=") + (e.activa == CIERTO ? "1" : "0"); }
std::string v_fecha(const Escena &e)
{
    char b[64];
    std::snprintf(b, sizeof b, "fecha=%04d-%02d-%02d", e.fecha->tm_year + 1900, e.fecha->tm_mon + 1,
                  e.fecha->tm_mday);
    return b;
}
std::string v_rtf(const Escena &e)
{
    const char *rtf = rtf_dame_texto_rtf(e.rtf);
    return std::string("nota=") + (rtf != nullptr && std::strstr(rtf, "Call back") != nullptr ? "Call back" : "");
}
std::string v_filas(const Escena &e)
{
    std::string s = "filas=";
    for (ubulong i = 0; i < arr_NumElemsPuntero(e.filas); i++) {
        const fila_t *f = static_cast<const fila_t *>(arr_GetPuntero(e.filas, i));
        s += (i > 0 ? "," : "") + i_utf8(f->nombre) + ":" + std::to_string(f->llamadas);
    }
    return s + " actual=" + std::to_string(e.filaActual);
}

// Buttons: the host's receiver counts the clicks.
Componente_t *c_boton(Escena &e)
{
    e.control = boton_crea_u("boton", L"Press", rcpaccion_creaConDato(i_rcp_cuenta, nullptr));
    return e.control;
}
void a_clic(Escena &e) { comp_hacerClick(e.control, nullptr, CIERTO); }

// Check box bound to an unsigned short.
Componente_t *c_check(Escena &e)
{
    e.control = nousar_check_crea_u("check", L"Tell me", &e.corto);
    return e.control;
}

// Radio group of three, bound to the chosen index.
Componente_t *c_radiogrp(Escena &e)
{
    e.entero = 0;
    Panel_t *panel = panel_creaConDisposicion("radios", dispcaja_creaCajaHorizontal());
    RadioGrupo_t *grupo = nousar_radiogrp_crea("plan", &e.entero);
    radiogrp_anadeRadio_u(grupo, panel, "basico", L"Basic");
    radiogrp_anadeRadioEx_u(grupo, panel, "plus", L"Plus", &e.auxiliar);
    radiogrp_anadeRadio_u(grupo, panel, "pro", L"Pro");
    radiogrp_anadeReceptorAccion(grupo, i_propio(e));
    radiogrp_anadeReceptorSeleccion(grupo, rcpitsel_creaConDato(i_rcp_propio_sel, i_rcp_propio_sel, nullptr));
    e.control = e.auxiliar;
    return panel_getComp(panel);
}
void a_radio(Escena &e) { headless_radio_pulsa(e.control); }

// Multi-radio of two rows by three, bound to the chosen cell.
Componente_t *c_multiradio(Escena &e)
{
    e.entero = 0;
    e.control = multiradio_creaPorFilas("multi", &e.entero, 2, 3, nullptr);
    MultiRadio_t *mr = multiradio_getMultiRadio(e.control);
    for (const wchar_t *texto : {L"A", L"B", L"C", L"D", L"E", L"F"})
        multiradio_anyadeOpcion_u(mr, texto, FALSO, nullptr);
    e.objeto = mr;
    return e.control;
}
void a_multiradio(Escena &e) { multiradio_notificaSeleccion(static_cast<MultiRadio_t *>(e.objeto), 4, 0); }

// Combo box of three countries, bound to the index chosen.
Componente_t *c_cajasel(Escena &e)
{
    e.control = nousar_cajasel_creaULong("pais", &e.entero);
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(e.control);
    cajasel_anade_u(caja, L"France");
    cajasel_anade_u(caja, L"Portugal");
    cajasel_anade_u(caja, L"Spain");
    cajasel_anadeReceptorCambio(caja, i_propio(e));
    e.objeto = caja;
    return e.control;
}
void a_cajasel(Escena &e) { headless_cajasel_inyecta_seleccion(static_cast<CajaSeleccion_t *>(e.objeto), 2); }

// Editable combo box, bound to its text.
Componente_t *c_cajasel_editable(Escena &e)
{
    e.texto = widestr_copia(L"Spain");
    e.control = nousar_cajasel_creaEditable_u("paisEditable", &e.texto);
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(e.control);
    cajasel_anade_u(caja, L"France");
    cajasel_anade_u(caja, L"Spain");
    cajasel_anadeReceptorCambio(caja, i_propio(e));
    e.objeto = caja;
    return e.control;
}
void a_cajasel_texto(Escena &e) { headless_cajasel_inyecta_texto(static_cast<CajaSeleccion_t *>(e.objeto), L"Peru"); }

// Date picker bound to a date.
Componente_t *c_calendar(Escena &e)
{
    e.fecha = utm_crea_tm(2025, 11, 20, 0, 0, 0);
    e.control = nousar_calendar_crea_fecha("alta", &e.fecha);
    return e.control;
}
void a_calendar(Escena &e)
{
    struct tm *fecha = utm_crea_tm(2026, 3, 1, 0, 0, 0);
    headless_calendar_elige(e.control, fecha);
    utm_libera_tm_arr(&fecha);
}

// Slider of 0 to 10 by 1, bound to a double.
Componente_t *c_trackbar(Escena &e)
{
    e.real = 2;
    e.control = trackbar_creaHorizontal("volumen", &e.real, 0, 10, 1);
    return e.control;
}
void a_trackbar(Escena &e) { headless_trackbar_mueve(e.control, 3); }

// Tabs, the second page with a check mark bound to a flag.
Componente_t *c_tab(Escena &e)
{
    Tab_t *tab = nullptr;
    e.control = tab_crea("fichas", &tab);
    Panel_t *uno = panel_crea("uno");
    panel_setTexto_u(uno, L"One");
    panel_anade(uno, sttext_crea_u(L"first", 0));
    tab_anadeSolapaATab(tab, uno);
    Panel_t *dos = panel_crea("dos");
    panel_setTexto_u(dos, L"Two");
    panel_anade(dos, sttext_crea_u(L"second", 0));
    tab_anadeSolapaATabConActivacion(tab, dos, &e.activa);
    tab_anadeReceptorActivacionSolapa(tab, i_propio(e));
    e.objeto = tab;
    return e.control;
}
void a_tab(Escena &e)
{
    Tab_t *tab = static_cast<Tab_t *>(e.objeto);
    headless_tab_inyecta_eleccion(tab, 1);
    headless_tab_inyecta_marca(tab, 1, CIERTO);
}

// A link in a static text: the host's receiver counts the follows.
Componente_t *c_sttext(Escena &e)
{
    e.control = sttext_crea_enlace_u(L"Read the terms", rcpaccion_creaConDato(i_rcp_cuenta, nullptr));
    return e.control;
}

// Scroll bar of 0 to 100, bound to a position.
Componente_t *c_scroll(Escena &e)
{
    Scroll_t *scroll = nullptr;
    e.posicion = 10;
    e.control = scrollp_creaULong("desplaza", 0, 100, 10, &e.posicion, FALSO, FALSO, &scroll);
    return e.control;
}
void a_scroll(Escena &e) { headless_scroll_desplaza(e.control, 2, 1); }

// Progress bar: the host moves it while the dialog is open; it binds nothing.
void i_progresa(EventoComp_t *, void *)
{
    Progreso_t *p = progres_getProgres(s_escena->control);
    progres_setValorLimites(p, 0, 10);
    progres_setValor(p, 7);
    s_escena->veces = 7;
}
Componente_t *c_progreso(Escena &e)
{
    e.control = progres_crea("progreso", 120, 12);
    comp_anadeReceptorComp(e.control, rcpcomp_creaConDato(EVTCOMP_ABIERTO, i_progresa, nullptr));
    return e.control;
}
void a_nada(Escena &) {}

// Text field bound to a wide text.
Componente_t *c_edittext(Escena &e)
{
    e.texto = widestr_copia(L"Grace");
    e.control = nousar_edittext_creaConDato_u("nombre", &e.texto, 24);
    edittext_anadeReceptorCambio(edittext_getEdit(e.control), i_propio(e));
    return e.control;
}
void a_edittext(Escena &e) { i_teclea(e.control, L"Ada"); }

// Text area bound to an 8-bit text.
Componente_t *c_area_texto(Escena &e)
{
    e.texto8 = cad_copia_cadena("one");
    e.control = nousar_edittext_creaAreaTextoConDato("comentario", &e.texto8, 2, 24, 0);
    return e.control;
}
void a_area_texto(Escena &e) { i_teclea(e.control, L"two\r\nlines"); }

// Numeric fields.
Componente_t *c_editdoub(Escena &e)
{
    e.real = 1.25;
    e.control = editdoub_nousar_crea_u("tasa", &e.real, 0, 100, 0.01, 0, L"Rate", 6);
    return e.control;
}
void a_editdoub(Escena &e) { i_teclea(e.control, L"2.5"); }

Componente_t *c_editulon(Escena &e)
{
    e.entero = 12;
    e.control = nousar_editulon_crea_u("llamadas", &e.entero, 0, 100000, 1, 0, L"Calls", 6);
    return e.control;
}
void a_editulon(Escena &e) { i_teclea(e.control, L"4096"); }

Componente_t *c_editusho(Escena &e)
{
    e.corto = 30;
    e.control = nousar_editusho_crea_u("edad", &e.corto, 0, 150, 1, 0, L"Age", 3);
    return e.control;
}
void a_editusho(Escena &e) { i_teclea(e.control, L"36"); }

// An unsigned short field with a spin: the user presses the up arrow twice.
Componente_t *c_spin(Escena &e)
{
    e.corto = 30;
    Componente_t *edad = nousar_editusho_crea_u("edadSpin", &e.corto, 0, 150, 1, 0, L"Age", 3);
    e.control = spin_crea_con_edit_ushort_asociado("spin", editusho_getEditUShort(edad));
    Panel_t *panel = panel_creaConDisposicion("conSpin", dispcaja_creaCajaHorizontal());
    panel_anade(panel, edad);
    panel_anade(panel, e.control);
    return panel_getComp(panel);
}
void a_spin(Escena &e) { headless_spin_pulsa(e.control, 2); }

// A length kept in millimetres and shown in centimetres.
void u_unidad(void) {}
ubulong u_digitos(editud_unidad_t) { return 9; }
wchar_t *u_texto(editud_unidad_t, double mm)
{
    wchar_t t[64];
    std::swprintf(t, 64, L"%.1f cm", mm / 10);
    return widestr_copia(t);
}
wchar_t *u_tooltip(editud_unidad_t) { return widestr_copia(L"cm"); }
UBBOOL u_lee(editud_unidad_t, const wchar_t *, const wchar_t *texto, double *valor, wchar_t **mensaje)
{
    wchar_t *fin = nullptr;
    double cm = std::wcstod(texto, &fin);
    while (fin != texto && *fin == L' ')
        fin++;
    if (fin == texto || !(*fin == L'\0' || std::wcscmp(fin, L"cm") == 0) || !std::isfinite(cm)) {
        if (mensaje != nullptr)
            *mensaje = widestr_copia(L"A length is a number of centimetres.");
        return FALSO;
    }
    *valor = cm * 10;
    return CIERTO;
}
UBBOOL u_filtra(editud_unidad_t, const wchar_t *, double *, wchar_t **) { return FALSO; }
double u_precision(editud_unidad_t) { return 1; }
double u_abajo(editud_unidad_t, double mm) { return std::floor(mm); }
double u_arriba(editud_unidad_t, double mm) { return std::ceil(mm); }
void u_limites(editud_unidad_t, double *minimo, double *maximo)
{
    *minimo = 0;
    *maximo = 100000;
}

Componente_t *c_editud(Escena &e)
{
    e.real = 1650;
    callback_t *comienza = nullptr, *termina = nullptr;
    editud_t *campo = nullptr;
    e.control = editud_nousar_crea_edit("altura", L"Height", 9, FALSO, 0, nullptr, &e.real, &comienza, &termina,
                                        u_unidad, u_digitos, u_texto, u_tooltip, u_lee, u_filtra, u_precision,
                                        u_abajo, u_arriba, u_limites, &campo);
    return e.control;
}
void a_editud(Escena &e) { i_teclea(e.control, L"172.5 cm"); }

// Rich-text control bound to a document.
Componente_t *c_rtftext(Escena &e)
{
    e.rtf = rtf_crea_vacio();
    e.control = rtftext_crea_editable("nota", 3, 30, 0, &e.rtf);
    return e.control;
}
void a_rtftext(Escena &e) { headless_rtf_teclea(e.control, "Call back"); }

// List view over the host's rows with a current-row variable, editable cells.
lista_item_fila_t *i_copia_fila(const lista_item_fila_t *dato)
{
    const fila_t *f = static_cast<const fila_t *>(dato);
    return new fila_t{widestr_copia(f->nombre), f->llamadas};
}

void i_filas(Escena &e)
{
    e.filas = arr_CreaPuntero(0);
    arr_AppendPuntero(e.filas, new fila_t{widestr_copia(L"Alan"), 12});
    arr_AppendPuntero(e.filas, new fila_t{widestr_copia(L"Grace"), 3});
    arr_AppendPuntero(e.filas, new fila_t{widestr_copia(L"Edsger"), 7});
}

Componente_t *c_lista(Escena &e)
{
    i_filas(e);
    Lista_t *lista = nullptr;
    e.control = lista_nousar_crea("contactos", e.filas, nullptr, nullptr, "fila_t", 240, 80, nullptr, i_copia_fila,
                                  Escena::destruye_fila, nullptr, FALSO, &e.filaActual, &lista, CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Name", "fila_t", offsetof(fila_t, nombre), nullptr,
                                                        COLUMNA_CADENA_UNICODE, FALSO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong_u(L"Calls", "fila_t", offsetof(fila_t, llamadas),
                                                              nullptr, CIERTO, 0, 1000000, 1, CIERTO, FALSO));
    lista_anadeReceptorDeFila(lista, i_propio(e));
    lista_anadeReceptorDobleClick(lista, rcpitsel_creaConDato(i_rcp_propio_sel, i_rcp_propio_sel, nullptr));
    e.objeto = lista;
    return e.control;
}
void a_lista(Escena &e)
{
    Lista_t *lista = static_cast<Lista_t *>(e.objeto);
    headless_lista_inyecta_cambio_seleccion(lista, 2, 1);
    lista_setTexto(lista, 2, 1, L"8", FALSO); // the user edits the current cell
}

// A replay repeats what the session records: actions, selections, mouse and
// key events and the text fields' changes. What a native control reports in
// other ways (a multi-radio's choice, a typed combo text, a picked date, a
// slider, scroll bar or spin moved, a tab's check mark, typing in a rich-text
// or syntax editor, a line retyped in a tabulated list, the cells of a table
// editor and the values of a property sheet edited, a double click on a
// record editor's field) is not in the session, and those rows say what the
// replay gives instead.
// Syntax editor bound to an 8-bit text: the user types into it.
Componente_t *c_editsint(Escena &e)
{
    e.texto8 = cad_copia_cadena("x = 1");
    EditSint_t *editsint = nullptr;
    e.control = editsint_crea("codigo", &e.texto8, 3, 30, 0, 0, nullptr, nullptr, 0, 0, &editsint);
    return e.control;
}
void a_editsint(Escena &e) { headless_rtf_teclea(e.control, "y = 2"); }

// Tree of two folders: the host's selection receiver keeps the item chosen
// and whether the program chose it. On opening the tree selects its root by
// program and its receivers hear that; a replay selects the recorded item the
// same way, by program.
void i_elige_item(EventoItSel_t *evt, void *)
{
    tree_item_t *item = tree_getItemSeleccionado(static_cast<tree_t *>(s_escena->objeto));
    widestr_destruye(&s_escena->texto);
    s_escena->texto = widestr_copia(item != nullptr ? tree_getTextoItemW(item) : L"");
    s_escena->activa = evtitsel_getFlag2(evt);
}
std::string v_item(const Escena &e) { return v_texto(e) + (e.activa == CIERTO ? " porPrograma" : ""); }
Componente_t *c_tree(Escena &e)
{
    tree_t *tree = nullptr;
    e.control = tree_crea("carpetas", 0, 0, &tree);
    tree_item_t *raiz = tree_insertaItemW(tree, nullptr, L"Folders");
    tree_item_t *casa = tree_insertaItemW(tree, raiz, L"Home");
    tree_insertaItemW(tree, casa, L"Kitchen");
    e.objeto = tree;
    tree_insertaItemW(tree, raiz, L"Archive");
    comp_anadeReceptorSeleccion(e.control, rcpitsel_creaConDato(nullptr, i_elige_item, nullptr));
    tree_anadeReceptorApertura(tree, rcpitsel_creaConDato(i_rcp_propio_sel, i_rcp_propio_sel, nullptr));
    return e.control;
}
void a_tree(Escena &e)
{
    tree_t *tree = static_cast<tree_t *>(e.objeto);
    tree_item_t *casa = tree_getHijo(tree_getItemRaiz(tree), 0);
    headless_tree_inyecta_expansion(tree, casa, CIERTO);
    headless_tree_inyecta_seleccion(tree, tree_getHijo(casa, 0));
}

// Drawing area: the host's mouse receiver counts the buttons pressed.
void i_clic_area(EventoRaton_t *, void *) { s_escena->veces++; }
Componente_t *c_areadib(Escena &e)
{
    e.control = areadib_crea("lienzo", 200, 100);
    comp_anadeReceptorRaton(e.control, rcpraton_creaConDato(nullptr, nullptr, i_clic_area, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr));
    return e.control;
}
void a_areadib(Escena &e) { headless_inyecta_raton(e.control, 1, 1, 50, 40, 0, 0, e.control); }

// A panel laid out as a grid around a field: the host's key receiver on the
// panel counts the keys typed on it.
void i_tecla_panel(EventoTecla_t *, void *) { s_escena->veces++; }
Componente_t *c_panel(Escena &e)
{
    Panel_t *panel = panel_creaConDisposicion("rejilla", dispcaja_creaGrid(1, 2));
    dispcaja_setEnGrid(panel_getComp(panel), 0, 0, sttext_crea_u(L"Name", 0));
    dispcaja_setEnGrid(panel_getComp(panel), 0, 1, edittext_crea_u("libre", L"", 10));
    e.control = panel_getComp(panel);
    comp_anadeReceptorTecla(e.control, rcptecla_creaConDato(i_tecla_panel, nullptr, nullptr, nullptr));
    return e.control;
}
void a_panel(Escena &e) { headless_inyecta_tecla(e.control, 3, L'a', 'A', 0); }

// A list beside the edit panel of its current row: a field bound to the
// row's name.
Panel_t *i_panel_fila(listapan_item_t *dato)
{
    Panel_t *panel = panel_crea("editaFila");
    panel_anade(panel, nousar_edittext_creaConDato_u("nombreFila", &static_cast<fila_t *>(dato)->nombre, 12));
    return panel;
}
Componente_t *c_listapan(Escena &e)
{
    c_lista(e);
    Panel_t *panel = panel_creaConDisposicion("conPanel", dispcaja_creaCajaHorizontal());
    panel_anade(panel, e.control);
    panel_anadePanel(panel, listapan_nousar_crea_para_lista(static_cast<Lista_t *>(e.objeto), "fila_t", i_panel_fila,
                                                            nullptr, FALSO));
    return panel_getComp(panel);
}
void a_listapan(Escena &e)
{
    headless_lista_inyecta_cambio_seleccion(static_cast<Lista_t *>(e.objeto), 2, 0);
    i_teclea(vsttest::busca(dialogo_getComponente(e.dialogo), "nombreFila"), L"Barbara");
}

// Tabulated list over the host's document of three lines.
Componente_t *c_listab(Escena &e)
{
    e.documento = listabprueba::nuevo({{"alpha", 0}, {"beta", 1}, {"gamma", 1}});
    listabprueba::Comportamientos c;
    ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(listabprueba::iguales);
    listab *lt = listab_nousar_crea_editable("lineas", "Doc", 200, 100, reinterpret_cast<void **>(&e.documento),
                                             FALSO, listabprueba::destruye, listabprueba::copia, &compara,
                                             listabprueba::se_puede_aceptar, listabprueba::numero,
                                             LISTAB_PRUEBA_COMPORTAMIENTOS(c));
    e.objeto = lt;
    e.control = listab_getComponente(lt);
    return e.control;
}
void a_listab(Escena &e)
{
    listab *lt = static_cast<listab *>(e.objeto);
    headless_listab_inyecta_seleccion(lt, 1);
    headless_listab_inyecta_texto(lt, 1, L"delta");
}
std::string v_lineas(const Escena &e)
{
    std::string s = "lineas=";
    for (const listabprueba::Linea &l : e.documento->lineas)
        s += (&l != &e.documento->lineas.front() ? "," : "") + l.texto;
    return s;
}

// The data-bound editors over the host's rows of parts, through a provider
// over a schema of a name and a weight.
wchar_t *i_lee_nombre(const void *dato) { return widestr_copia(static_cast<const pieza_t *>(dato)->nombre.c_str()); }
UBBOOL i_escribe_nombre(void *dato, const wchar_t *texto)
{
    if (texto[0] == L'\0')
        return FALSO;
    static_cast<pieza_t *>(dato)->nombre = texto;
    return CIERTO;
}
wchar_t *i_lee_peso(const void *dato)
{
    return widestr_copia(std::to_wstring((int)static_cast<const pieza_t *>(dato)->peso).c_str());
}
UBBOOL i_escribe_peso(void *dato, const wchar_t *texto)
{
    wchar_t *fin = nullptr;
    double v = std::wcstod(texto, &fin);
    if (fin == texto || *fin != L'\0')
        return FALSO;
    static_cast<pieza_t *>(dato)->peso = v;
    return CIERTO;
}
wchar_t *i_sin_dibujo(const void *) { return widestr_copia(L""); }
void i_piezas(Escena &e)
{
    e.piezas = arr_CreaPuntero(0);
    arr_AppendPuntero(e.piezas, new pieza_t{L"axle", 10});
    arr_AppendPuntero(e.piezas, new pieza_t{L"gear", 20});
    arr_AppendPuntero(e.piezas, new pieza_t{L"nut", 30});
    ArrPuntero *columnas = arr_CreaPuntero(0);
    arr_AppendPuntero(columnas, dbcolumna_crea("nombre", L"Name", dbcolumna_ALFANUMERICA, CIERTO, i_lee_nombre,
                                               i_escribe_nombre));
    arr_AppendPuntero(columnas, dbcolumna_crea("peso", L"Weight", dbcolumna_NUMERICA, CIERTO, i_lee_peso,
                                               i_escribe_peso));
    // A table's schema ends with a picture column.
    arr_AppendPuntero(columnas, dbcolumna_crea("dibujo", L"Picture", dbcolumna_GRAFICA, CIERTO, i_sin_dibujo, nullptr));
    e.esquema = dbesquema_crea("pieza_t", dbesquema_tipo_LISTA, &columnas);
    e.proveedor = dbprov_crea_lista(e.esquema, e.piezas);
}
std::string v_piezas(const Escena &e)
{
    std::string s = "piezas=";
    for (ubulong i = 0; i < arr_NumElemsPuntero(e.piezas); i++) {
        const pieza_t *p = static_cast<const pieza_t *>(arr_GetPuntero(e.piezas, i));
        s += (i > 0 ? "," : "") + i_utf8(p->nombre.c_str()) + ":" + i_num(p->peso);
    }
    return s;
}

// Table editor: the user types a weight into the grid.
Componente_t *c_edittabla(Escena &e)
{
    i_piezas(e);
    e.control = edittabla_nousar_creaTabla("tabla", "pieza_t", e.proveedor, 1, 2, CIERTO, CIERTO);
    e.objeto = edittabla_getEditTabla(e.control);
    return e.control;
}
void a_edittabla(Escena &e) { headless_edittabla_escribe(static_cast<EditTabla *>(e.objeto), 1, 1, L"25"); }

// Record editor: its form is the native layer's; the host's receiver counts
// the double clicks on its fields.
void i_doble_ficha(EventoItSel_t *, void *) { s_escena->veces++; }
Componente_t *c_editficha(Escena &e)
{
    i_piezas(e);
    e.control = editficha_creaFicha_dinamica("ficha", e.proveedor, nullptr, 0, 0, CIERTO);
    EditFicha *ficha = editficha_getEditFicha(e.control);
    editficha_anadeReceptorDobleClick(ficha, rcpitsel_creaConDato(nullptr, i_doble_ficha, nullptr));
    e.objeto = ficha;
    return e.control;
}
void a_editficha(Escena &e) { editficha_notificaDobleClick(static_cast<EditFicha *>(e.objeto), 1, FALSO); }

// Property editor over one fixed part: the user edits its name in the sheet.
Componente_t *c_editprop(Escena &e)
{
    i_piezas(e);
    e.control = editprop_nousar_creaComponente("propiedades", "pieza_t", arr_GetPuntero(e.piezas, 1), nullptr,
                                               nullptr, e.esquema, 0, 0, CIERTO);
    e.objeto = editprop_getEditProp(e.control);
    return e.control;
}
void a_editprop(Escena &e) { dbfila_set_texto(editprop_get_dbfila(static_cast<EditProp *>(e.objeto)), 0, L"cog"); }

// Image area: the host's mouse receiver counts the clicks on the picture.
Componente_t *c_areaimg(Escena &e)
{
    const unsigned char pixeles[4 * 4 * 4] = {0};
    e.control = areaimg_creaConTamanyo("imagen", imagen_crea_imagen_de_Bits(32, 4, 4, pixeles, sizeof pixeles,
                                                                            nullptr, 0, 96), 64, 64);
    comp_anadeReceptorRaton(e.control, rcpraton_creaConDato(nullptr, nullptr, i_clic_area, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr, nullptr));
    return e.control;
}

// A menu bar on the dialog: the host's receiver counts the option chosen.
void m_cuelga(Escena &e)
{
    dialogo_setMenu(e.dialogo, e.menu);
    Menu_t *opcion = nullptr;
    ASSERT_EQ(menu_getMenuItemPorID(static_cast<Menu_t *>(dialogo_get_menu_activo(e.dialogo)), "guardar", &opcion),
              CIERTO);
    e.objeto = opcion;
    e.control = menu_getComp(opcion);
}
Componente_t *c_menu(Escena &e)
{
    e.menu = arbmenu_creaMenu("barra", "Bar");
    ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "&File");
    arbmenu_anade(fichero, arbmenu_creaOpcionConVisibilidad("guardar", "&Save",
                                                            rcpaccion_creaConDato(i_rcp_cuenta, nullptr), nullptr,
                                                            nullptr, nullptr, FALSO, nullptr, nullptr));
    arbmenu_anade(e.menu, fichero);
    e.cuelga = m_cuelga;
    return sttext_crea_u(L"With a menu bar", 0);
}
void a_menu(Escena &e) { menu_notificaAccionMenu(static_cast<Menu_t *>(e.objeto), 0); }

// A toolbar on the dialog: the host's receiver counts the button's presses.
Componente_t *c_toolbar(Escena &e)
{
    Componente_t *barra = toolbar_crea("barra");
    e.control = tbboton_creaEx_u("imprime", nullptr, L"Print", nullptr, rcpaccion_creaConDato(i_rcp_cuenta, nullptr),
                                 CIERTO);
    toolbar_anadeBoton(barra, e.control);
    return barra;
}
void a_toolbar(Escena &e) { headless_toolbar_pulsa(e.control); }

const Tipo k_tipos[] = {
    {"Button", c_boton, a_clic, v_veces, "veces=1", false, "accion", nullptr, nullptr},
    {"CheckBox", c_check, a_clic, v_corto, "corto=1", true, "accion", nullptr, nullptr},
    {"RadioGroup", c_radiogrp, a_radio, v_entero, "entero=1", true, "propio", nullptr, nullptr},
    {"MultiRadio", c_multiradio, a_multiradio, v_entero, "entero=4", true, "", "entero=0", nullptr},
    {"ComboBox", c_cajasel, a_cajasel, v_entero, "entero=2", true, "propio", nullptr, nullptr},
    {"EditableComboBox", c_cajasel_editable, a_cajasel_texto, v_texto, "texto=Peru", true, "", "texto=Spain", nullptr},
    {"DatePicker", c_calendar, a_calendar, v_fecha, "fecha=2026-03-01", true, "", "fecha=2025-11-20", nullptr},
    {"Slider", c_trackbar, a_trackbar, v_real, "real=5", true, "accion", "real=2", nullptr},
    {"Tab", c_tab, a_tab, v_activa, "activa=1", true, "propio", "activa=0", nullptr},
    {"StaticTextLink", c_sttext, a_clic, v_veces, "veces=1", false, "", nullptr, nullptr},
    {"ScrollBar", c_scroll, a_scroll, v_posicion, "posicion=22", true, "accion", "posicion=10", nullptr},
    {"ProgressBar", c_progreso, a_nada, v_veces, "veces=7", false, "", nullptr, "veces=7"},
    {"TextField", c_edittext, a_edittext, v_texto, "texto=Ada", true, "accion", nullptr, nullptr},
    {"TextArea", c_area_texto, a_area_texto, v_texto8, "texto=two\nlines", true, "", nullptr, nullptr},
    {"DoubleField", c_editdoub, a_editdoub, v_real, "real=2.5", true, "", nullptr, nullptr},
    {"UnsignedLongField", c_editulon, a_editulon, v_entero, "entero=4096", true, "", nullptr, nullptr},
    {"UnsignedShortField", c_editusho, a_editusho, v_corto, "corto=36", true, "", nullptr, nullptr},
    {"FieldWithSpin", c_spin, a_spin, v_corto, "corto=32", true, "", "corto=30", nullptr},
    {"FieldWithUnits", c_editud, a_editud, v_real, "real=1725", true, "", nullptr, nullptr},
    {"RichText", c_rtftext, a_rtftext, v_rtf, "nota=Call back", true, "", "nota=", nullptr},
    {"SyntaxEditor", c_editsint, a_editsint, v_texto8, "texto=y = 2x = 1", true, "", "texto=x = 1", nullptr},
    {"Tree", c_tree, a_tree, v_item, "texto=Kitchen", false, "propio", "texto=Kitchen porPrograma",
     "texto=Folders porPrograma"},
    {"DrawingArea", c_areadib, a_areadib, v_veces, "veces=1", false, "raton", nullptr, nullptr},
    {"PanelWithLayout", c_panel, a_panel, v_veces, "veces=1", false, "tecla", nullptr, nullptr},
    {"ListWithEditPanel", c_listapan, a_listapan, v_filas, "filas=Alan:12,Grace:3,Barbara:7 actual=2", true, "",
     nullptr, nullptr},
    {"TabulatedList", c_listab, a_listab, v_lineas, "lineas=alpha,delta,gamma", true, "", "lineas=alpha,beta,gamma",
     nullptr},
    {"TableEditor", c_edittabla, a_edittabla, v_piezas, "piezas=axle:10,gear:25,nut:30", true, "",
     "piezas=axle:10,gear:20,nut:30", nullptr},
    {"RecordEditor", c_editficha, a_editficha, v_veces, "veces=1", false, "", "veces=0", nullptr},
    {"PropertyEditor", c_editprop, a_editprop, v_piezas, "piezas=axle:10,cog:20,nut:30", true, "",
     "piezas=axle:10,gear:20,nut:30", nullptr},
    {"ImageArea", c_areaimg, a_areadib, v_veces, "veces=1", false, "raton", nullptr, nullptr},
    {"MenuBar", c_menu, a_menu, v_veces, "veces=1", false, "accion", nullptr, nullptr},
    {"Toolbar", c_toolbar, a_toolbar, v_veces, "veces=1", false, "accion", nullptr, nullptr},
    {"ListView", c_lista, a_lista, v_filas, "filas=Alan:12,Grace:3,Edsger:8 actual=2", true, "", nullptr, nullptr},
};

void PrintTo(const Tipo &tipo, std::ostream *os) { *os << tipo.nombre; }

// ---- The ways out -----------------------------------------------------------

enum class Salida { Aceptar, AceptarSinTocar, Cancelar, Aspa, Escape, Sesion };

const char *i_nombre(Salida s)
{
    switch (s) {
    case Salida::Aceptar: return "Ok";
    case Salida::AceptarSinTocar: return "OkUntouched";
    case Salida::Cancelar: return "Cancel";
    case Salida::Aspa: return "CloseBox";
    case Salida::Escape: return "Escape";
    default: return "RecordedAndReplayed";
    }
}

using Caso = std::tuple<Tipo, Salida>;

class EscenariosTest : public VstTestToolkit, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vacia_mensajes();
    }

    void TearDown() override
    {
        ubatexit_ejecuta_ahora(); // a session still open ends as the process's exit ends it
        vacia_mensajes();
        VstTestToolkit::TearDown();
    }

    static void vacia_mensajes()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
        }
    }

    // Starts a session as a host does: the control file names the session
    // file with the mode's letters ("GS" records, "RS" replays).
    void inicia_sesion(const char *letras)
    {
        std::filesystem::path sesion = carpeta() / "escenario.ses";
        std::ofstream(carpeta() / "temp" / "SESION.TXT", std::ios::binary | std::ios::trunc)
            << letras << sesion.string() << "\n";
        ArrCadenaU *argumentos = arr_CreaCadenaU(0);
        sesiones_InicSesiones_u(argumentos, nullptr, nullptr, nullptr);
        arr_DestruyeCadenaU(&argumentos);
    }

    struct Resultado {
        std::string inicial, final;
        UBBOOL aceptado = FALSO, cambios = FALSO;
        std::multiset<std::string> oido;
    };

    // One run of the scenario: build, open, act (when usuario), leave by via.
    static Resultado ejecuta(const Tipo &tipo, Salida via, bool usuario)
    {
        Resultado r;
        Escena e;
        s_escena = &e;
        Componente_t *comp = tipo.crea(e);
        r.inicial = tipo.valores(e);
        Panel_t *panel = panel_creaConDisposicion("contenido", dispcaja_creaCajaVertical());
        panel_anade(panel, comp);
        e.dialogo = dlgokcan_crea_u("escenario", nullptr, L"Scenario", panel, CIERTO, CIERTO);
        if (e.cuelga != nullptr)
            e.cuelga(e);
        i_anade_receptores(e.control);
        if (usuario && via != Salida::AceptarSinTocar) {
            headless_dialogo_encola_funcion([](Dialogo_t *, void *d) {
                Escena *esc = static_cast<Escena *>(d);
                esc->actua(*esc);
            }, &e);
            e.actua = tipo.actua;
        }
        if (usuario) {
            switch (via) {
            case Salida::Aceptar:
            case Salida::AceptarSinTocar:
            case Salida::Sesion:
                headless_dialogo_encola_boton(vsttest::busca(e.dialogo, "okcan_ok"));
                break;
            case Salida::Cancelar:
                headless_dialogo_encola_boton(vsttest::busca(e.dialogo, "okcan_can"));
                break;
            case Salida::Aspa:
                headless_dialogo_encola_aspa();
                break;
            case Salida::Escape:
                headless_dialogo_encola_escape();
                break;
            }
        }
        r.aceptado = dlgokcan_mostrarAceptado(e.dialogo);
        r.cambios = dialogo_getFlag(e.dialogo, "dlgokcan_hayCambios");
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u) << "the dialog closed before the script ended";
        dialogo_destruye(&e.dialogo);
        r.final = tipo.valores(e);
        r.oido = e.oido;
        s_escena = nullptr;
        return r;
    }
};

std::vector<std::string> i_palabras(const std::string &texto)
{
    std::vector<std::string> palabras;
    for (size_t i = 0; i < texto.size();) {
        size_t fin = texto.find(' ', i);
        if (fin == std::string::npos)
            fin = texto.size();
        if (fin > i)
            palabras.push_back(texto.substr(i, fin - i));
        i = fin + 1;
    }
    return palabras;
}

TEST_P(EscenariosTest, HostValuesFollowTheWayOut)
{
    const Tipo &tipo = std::get<0>(GetParam());
    const Salida via = std::get<1>(GetParam());
    if (via == Salida::AceptarSinTocar) {
        // Accepting what the user never touched changes nothing.
        Resultado r = ejecuta(tipo, via, true);
        EXPECT_EQ(r.aceptado, CIERTO);
        EXPECT_EQ(r.final, tipo.sinAccion != nullptr ? std::string(tipo.sinAccion) : r.inicial);
        if (tipo.ligado) {
            EXPECT_EQ(r.cambios, FALSO) << "no bound value changed";
        }
        return;
    }
    if (via != Salida::Sesion) {
        Resultado r = ejecuta(tipo, via, true);
        const bool acepta = via == Salida::Aceptar;
        EXPECT_NE(r.inicial, tipo.aceptado) << "the scenario's action must change something";
        EXPECT_EQ(r.aceptado, acepta ? CIERTO : FALSO);
        EXPECT_EQ(r.final, acepta || !tipo.ligado ? std::string(tipo.aceptado) : r.inicial);
        if (tipo.ligado) {
            EXPECT_EQ(r.cambios, acepta ? CIERTO : FALSO);
        }
        for (const std::string &que : i_palabras(tipo.oyen))
            EXPECT_TRUE(r.oido.count(que) > 0) << "no " << que << " receiver ran";
        EXPECT_EQ(r.oido.count("aceptarDatos") > 0, acepta) << "the accepted data reach the tree on OK only";
        return;
    }
    inicia_sesion("GS");
    Resultado grabado = ejecuta(tipo, via, true);
    ubatexit_ejecuta_ahora(); // the process's end ends the session
    EXPECT_EQ(grabado.final, tipo.aceptado);
    EXPECT_EQ(grabado.aceptado, CIERTO);
    inicia_sesion("RS");
    Resultado reproducido = ejecuta(tipo, via, false);
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(reproducido.final, tipo.repite != nullptr ? std::string(tipo.repite) : grabado.final)
        << "the replay gives the host what the recording gave";
    EXPECT_EQ(reproducido.aceptado, CIERTO);
    if (tipo.repite == nullptr) {
        for (const std::string &que : i_palabras(tipo.oyen))
            EXPECT_EQ(reproducido.oido.count(que), grabado.oido.count(que))
                << que << " receivers heard the replay as often as the user";
    }
}

std::string i_nombre_caso(const ::testing::TestParamInfo<Caso> &info)
{
    return std::string(std::get<0>(info.param).nombre) + "_" + i_nombre(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(TiposPorSalidas, EscenariosTest,
                         ::testing::Combine(::testing::ValuesIn(k_tipos),
                                            ::testing::Values(Salida::Aceptar, Salida::AceptarSinTocar,
                                                              Salida::Cancelar, Salida::Aspa,
                                                              Salida::Escape, Salida::Sesion)),
                         i_nombre_caso);

// Enter in a text field that accepts its dialog, as the native control
// reports it (the field still has the focus): the dialog ends accepted with
// the typed text, and a recording of it replays to the same end.
class EscenarioIntroTest : public EscenariosTest {
protected:
    // The dialog's result and the host's text, typed by the user or replayed.
    static std::pair<UBBOOL, std::wstring> intro(bool usuario)
    {
        Escena e;
        s_escena = &e;
        Componente_t *campo = c_edittext(e);
        edittext_acepta_dialogo_on_RETURN(edittext_getEdit(campo));
        Panel_t *panel = panel_creaConDisposicion("contenido", dispcaja_creaCajaVertical());
        panel_anade(panel, campo);
        e.dialogo = dlgokcan_crea_u("escenario", nullptr, L"Scenario", panel, CIERTO, CIERTO);
        i_anade_receptores(campo);
        if (usuario)
            headless_dialogo_encola_funcion([](Dialogo_t *, void *d) {
                EditText_t *edit = edittext_getEdit(static_cast<Escena *>(d)->control);
                edittext_notificaGanaFoco(edit);
                edittext_notificaCambio(edit, L"Ada");
                EXPECT_EQ(edittext_se_acepta_dialogo_on_RETURN(edit), CIERTO);
            }, &e);
        UBBOOL aceptado = dlgokcan_mostrarAceptado(e.dialogo);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        dialogo_destruye(&e.dialogo);
        std::wstring texto = e.texto != nullptr ? e.texto : L"";
        s_escena = nullptr;
        return {aceptado, texto};
    }
};

TEST_F(EscenarioIntroTest, EnterThatAcceptsTheDialogIsRecordedAndReplayed)
{
    inicia_sesion("GS");
    std::pair<UBBOOL, std::wstring> grabado = intro(true);
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(grabado.first, CIERTO);
    EXPECT_EQ(grabado.second, L"Ada");
    inicia_sesion("RS");
    std::pair<UBBOOL, std::wstring> reproducido = intro(false);
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(reproducido.first, CIERTO) << "the replay accepts the dialog as Enter did";
    EXPECT_EQ(reproducido.second, L"Ada");
}

} // namespace
