// Panel sessions end to end on the headless layer: a dialog recorded while a
// scripted user acts on it, then the same dialog rebuilt and replayed from the
// recording without any user; the application must see the same events. Also
// the marks in the stream, a recording left open, mismatching and damaged
// recordings ending the session with the dialog going on natively, and the
// menu step.
#include "sesiones_prueba.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_lista.h>
#include <headless/headless_menu.h>
#include <headless/headless_tab.h>
#include <headless/headless_tree.h>
#include <vestrol/arbmenu.h>
#include <vestrol/areadib.h>
#include <vestrol/boton.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/idorden.h>
#include <vestrol/inputevt.h>
#include <vestrol/lista.h>
#include <vestrol/menu.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/sesevt.h>
#include <vestrol/sespanel.h>
#include <vestrol/tab.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/escal.h>
#include <companions/fichmem.h>
#include <companions/progbasi.h>
#include <companions/ubenv.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

// The actions of the application's log.
std::vector<std::string> acciones()
{
    std::vector<std::string> a;
    for (const std::string &l : g_log)
        if (l.rfind("accion ", 0) == 0)
            a.push_back(l);
    return a;
}

struct Fila {
    ubulong valor;
};

// The dialog under test and its parts; rebuilt identically for the replay.
struct Ventana {
    Dialogo_t *dialogo = nullptr;
    Componente_t *abre = nullptr;
    Componente_t *ok = nullptr, *cerrar = nullptr, *edit = nullptr, *area = nullptr, *listaComp = nullptr;
    Lista_t *lista = nullptr;
    tree_t *tree = nullptr;
    tree_item_t *raiz = nullptr, *hojas[3] = {};
    Tab_t *tab = nullptr;
    ArrPuntero *datos = nullptr;
    Fila filas[3] = {{10}, {20}, {30}};
    ubulong indice = 0;
};

void i_accion(EventoAccion_t *evt, void *)
{
    g_log.push_back("accion " + std::string(comp_idUnico(evtaccion_getComponente(evt))));
}

void i_finaliza(EventoAccion_t *evt, void *)
{
    dialogo_finalizar(dialogo_getDialogoAccion(evt), FALSO, nullptr);
}

std::string i_sel(EventoItSel_t *evt)
{
    Componente_t *comp = evtitsel_getComponente(evt);
    std::string estado = evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? " sel " : " desel ";
    std::string texto = comp_idUnico(comp) + estado + std::to_string(evtitsel_getIndice(evt)) + "," +
                        std::to_string(evtitsel_getSubindice(evt));
    if (comp->tipo == IT_TREE) {
        tree_item_t *item = tree_getItemSeleccionado(tree_getTree(comp));
        texto += " " + std::string(item != nullptr ? tree_getTextoItem(item) : "-");
    }
    return texto;
}

void i_seleccion(EventoItSel_t *evt, void *)
{
    g_log.push_back(i_sel(evt));
}

void i_expande(EventoItSel_t *evt, void *)
{
    tree_item_t *item = tree_getItemExpandido(tree_getTree(evtitsel_getComponente(evt)));
    g_log.push_back(std::string("expande ") + (evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "abre " : "cierra ") +
                    (item != nullptr ? tree_getTextoItem(item) : "-"));
}

void i_raton(EventoRaton_t *evt, void *)
{
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    g_log.push_back("raton " + std::string(comp_idUnico(evtraton_getComponente(evt))) + " " +
                    std::to_string(evtraton_getTipo(evt)) + " " + std::to_string(x) + "," + std::to_string(y));
}

void i_doble(EventoItSel_t *evt, void *)
{
    g_log.push_back("doble " + i_sel(evt));
}

void i_titulo(Lista_t *, ubulong columna)
{
    g_log.push_back("titulo " + std::to_string(columna));
}

void i_cambio(EventoAccion_t *evt, void *)
{
    char *t = unicode_UNICODE_a_ANSI(edittext_getTextoActualEdicion_u(evtaccion_getComponente(evt)));
    g_log.push_back(std::string("cambio ") + t);
    ubixstr_destruye(&t);
}

// A modal child dialog with a button of its own, opened by the main one.
void i_abre_hijo(EventoAccion_t *evt, void *)
{
    Dialogo_t *hijo = dialogo_crea("h", dialogo_getDialogoAccion(evt), "H");
    Panel_t *panel = panel_crea("ph");
    comp_anadeHijo(dialogo_getComponente(hijo), panel_getComp(panel));
    panel_anade(panel, boton_creaSimple("okh", "OK", rcpaccion_creaConDato(i_accion, nullptr), 0, FALSO, nullptr, 0, 0));
    panel_anade(panel, boton_creaSimple("xh", "X", rcpaccion_creaConDato(i_finaliza, nullptr), 0, FALSO, nullptr, 0, 0));
    g_log.push_back("abre hijo");
    dialogo_abrir(hijo);
    g_log.push_back("hijo cerrado");
    dialogo_destruye(&hijo);
}

void i_tecla(EventoTecla_t *evt, void *)
{
    g_log.push_back("tecla " + std::string(comp_idUnico(evttecla_getComponente(evt))) + " " +
                    std::to_string((unsigned)evttecla_getChar_u(evt)));
}

Ventana construye(ubulong anchoArea = 100, ubulong altoArea = 40)
{
    Ventana v;
    v.dialogo = dialogo_crea("d", nullptr, "D");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(v.dialogo), panel_getComp(panel));

    v.ok = boton_creaSimple("ok", "OK", rcpaccion_creaConDato(i_accion, nullptr), 0, FALSO, nullptr, 0, 0);
    v.cerrar = boton_creaSimple("cerrar", "X", rcpaccion_creaConDato(i_finaliza, nullptr), 0, FALSO, nullptr, 0, 0);
    v.abre = boton_creaSimple("abre", "...", rcpaccion_creaConDato(i_abre_hijo, nullptr), 0, FALSO, nullptr, 0, 0);
    v.edit = edittext_crea("e", "", 10);
    edittext_anadeReceptorCambio(edittext_getEditText(v.edit), rcpaccion_creaConDato(i_cambio, nullptr));
    comp_anadeReceptorTecla(v.edit, rcptecla_creaConDato(i_tecla, nullptr, nullptr, nullptr));

    v.datos = arr_CreaPuntero(0);
    for (Fila &f : v.filas)
        arr_AppendPuntero(v.datos, &f);
    v.listaComp = lista_nousar_crea("l", v.datos, NULL, NULL, "Fila", 200, 100, NULL, NULL, NULL, NULL, CIERTO,
                                    &v.indice, &v.lista, FALSO);
    for (int i = 0; i < 2; i++) {
        Columna_t *col = lista_nousar_columnaCreaULong(i == 0 ? "A" : "B", "Fila", offsetof(Fila, valor), NULL, FALSO,
                                                       0, 1000000, 1, FALSO, FALSO);
        lista_anadeReceptorTituloColumna(col, rcpcolum_crea(i_titulo));
        lista_columnaAnade(v.lista, col);
    }
    comp_anadeReceptorSeleccion(v.listaComp, rcpitsel_creaConDato(nullptr, i_seleccion, nullptr));
    lista_anadeReceptorDobleClick(v.lista, rcpitsel_creaConDato(nullptr, i_doble, nullptr));
    comp_anadeReceptorRaton(v.listaComp, rcpraton_creaConDato(nullptr, nullptr, i_raton, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr, nullptr, nullptr));

    Componente_t *treeComp = tree_crea("t", 0, 0, &v.tree);
    v.raiz = tree_insertaItem(v.tree, nullptr, "raiz");
    v.hojas[0] = tree_insertaItem(v.tree, v.raiz, "hoja");
    v.hojas[1] = tree_insertaItem(v.tree, v.raiz, "hoja");
    v.hojas[2] = tree_insertaItem(v.tree, v.hojas[1], "nieta");
    comp_anadeReceptorSeleccion(treeComp, rcpitsel_creaConDato(nullptr, i_seleccion, nullptr));
    tree_anadeReceptorApertura(v.tree, rcpitsel_creaConDato(i_expande, i_expande, nullptr));

    Componente_t *tabComp = tab_crea("s", &v.tab);
    for (const char *id : {"s0", "s1", "s2"})
        tab_anadeSolapaATab(v.tab, panel_crea(id));
    comp_anadeReceptorSeleccion(tabComp, rcpitsel_creaConDato(nullptr, i_seleccion, nullptr));

    v.area = areadib_crea("a", anchoArea, altoArea);
    comp_anadeReceptorRaton(v.area, rcpraton_creaConDato(nullptr, nullptr, i_raton, nullptr, i_raton, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, nullptr));

    for (Componente_t *c : {v.abre, v.ok, v.cerrar, v.edit, v.listaComp, treeComp, tabComp, v.area})
        panel_anade(panel, c);
    // The area gets its size from the window, as laid out by a real one.
    dialogo_construir_oculto_sin_redisponer(v.dialogo);
    comp_setLimites(v.area, 0, 0, anchoArea, altoArea, FALSO);
    return v;
}

void destruye(Ventana &v)
{
    dialogo_destruye(&v.dialogo);
    arr_DestruyePuntero(&v.datos);
}

struct Caso {
    const char *nombre;
    // Queues what the scripted user does before the dialog is closed.
    std::function<void(Ventana &v)> usuario;
};

// Runs f as a step of the dialog's script with the window under test.
void paso(Ventana *v, void (*f)(Ventana &))
{
    struct Dato {
        Ventana *v;
        void (*f)(Ventana &);
    };
    // A deque keeps the addresses of the steps already queued.
    static std::deque<Dato> datos;
    datos.push_back({v, f});
    headless_dialogo_encola_funcion([](Dialogo_t *, void *d) { auto *p = static_cast<Dato *>(d); p->f(*p->v); },
                                    &datos.back());
}

class SesPanelTest : public SesionesTest {
protected:
    void SetUp() override
    {
        SesionesTest::SetUp();
        g_log.clear();
    }

    // Records the scripted user on a fresh dialog, then replays the
    // recording on another fresh one; gives both logs of the application.
    void graba_y_reproduce(const std::function<void(Ventana &)> &usuario, std::vector<std::string> *grabado,
                           std::vector<std::string> *reproducido, ubulong anchoReplay = 100, ubulong altoReplay = 40)
    {
        control("GS");
        inicia();
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
        {
            Ventana v = construye();
            if (prepara_)
                prepara_(v);
            usuario(v);
            headless_dialogo_encola_boton(v.cerrar);
            g_log.clear();
            dialogo_abrir(v.dialogo);
            *grabado = g_log;
            destruye(v);
        }
        termina_proceso();
        sesion_ = lee(carpeta() / "sesion.ses");

        control("RS");
        inicia();
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
        {
            Ventana v = construye(anchoReplay, altoReplay);
            if (prepara_)
                prepara_(v);
            g_log.clear();
            dialogo_abrir(v.dialogo);
            *reproducido = g_log;
            EXPECT_EQ(v.dialogo->abierto, FALSO);
            destruye(v);
        }
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(avisos(), "");
    }

    std::string sesion_;
    // Run on both dialogs, the recorded and the replayed, after building them.
    std::function<void(Ventana &)> prepara_;
};

// Each event kind recorded on its component kind comes back to the
// application on replay, found again by its path (lists by cell, trees by
// item path, tabs by tab, drawing areas by position).
TEST_F(SesPanelTest, EveryEventKindIsReplayedOnItsComponentKind)
{
    const Caso casos[] = {
        {"button action", [](Ventana &v) { headless_dialogo_encola_boton(v.ok); }},
        {"key on a text field",
         [](Ventana &v) { headless_dialogo_encola_tecla(v.edit, 3, L'z', 0, 0); }},
        {"list cell selected",
         [](Ventana &v) { paso(&v, [](Ventana &w) { headless_lista_inyecta_cambio_seleccion(w.lista, 2, 1); }); }},
        {"tree item by path",
         [](Ventana &v) { paso(&v, [](Ventana &w) { headless_tree_inyecta_seleccion(w.tree, w.hojas[2]); }); }},
        {"tree item of a repeated text",
         [](Ventana &v) { paso(&v, [](Ventana &w) { headless_tree_inyecta_seleccion(w.tree, w.hojas[1]); }); }},
        {"tree folder opened",
         [](Ventana &v) { paso(&v, [](Ventana &w) { headless_tree_inyecta_expansion(w.tree, w.hojas[1], CIERTO); }); }},
        {"tab chosen", [](Ventana &v) { headless_tab_encola_eleccion(v.tab, 2); }},
        {"mouse on a drawing area", [](Ventana &v) { headless_dialogo_encola_raton(v.area, 1, 1, 50, 20); }},
        {"mouse moved over a drawing area, the replay cursor following",
         [](Ventana &v) { headless_dialogo_encola_raton(v.area, 6, 0, 10, 30); }},
        {"mouse on a list cell", [](Ventana &v) { headless_dialogo_encola_raton(v.listaComp, 1, 1, 30, 45); }},
        {"list double click",
         [](Ventana &v) {
             paso(&v, [](Ventana &w) {
                 headless_lista_inyecta_cambio_seleccion(w.lista, 1, 0);
                 headless_lista_inyecta_doble_click(w.lista, 1, 0);
             });
         }},
        {"column title clicked",
         [](Ventana &v) { paso(&v, [](Ventana &w) { lista_lanzaReceptorTituloColumna(w.lista, 1); }); }},
        {"text field edited",
         [](Ventana &v) {
             paso(&v, [](Ventana &w) { edittext_notificaCambio(edittext_getEditText(w.edit), L"hola"); });
         }},
        {"a child dialog with its own events",
         [](Ventana &v) {
             headless_dialogo_encola_boton(v.abre);
             // Served by the child's loop, which hands its own dialog.
             for (void *id : {(void *)"okh", (void *)"xh"})
                 headless_dialogo_encola_funcion(
                     [](Dialogo_t *d, void *dato) {
                         comp_hacerClick(vsttest::busca(dialogo_getComponente(d), static_cast<const char *>(dato)),
                                         nullptr, CIERTO);
                     },
                     id);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::vector<std::string> grabado, reproducido;
        graba_y_reproduce(caso.usuario, &grabado, &reproducido);
        EXPECT_FALSE(grabado.empty());
        EXPECT_EQ(reproducido, grabado);
        termina_proceso();
    }
}

// While SESION_INVISIBLE is set a replay answers no window for its dialogs
// and still replays them; outside replay the variable changes nothing.
// What the user types into a password field, and the text it holds, never
// enter the recording (a demonstration would stream them).
TEST_F(SesPanelTest, APasswordFieldsKeysAndTextAreNotRecorded)
{
    std::vector<std::string> grabado, reproducido;
    graba_y_reproduce(
        [](Ventana &v) {
            edittext_getEditText(v.edit)->esPassword = CIERTO; // its window is built already
            headless_dialogo_encola_tecla(v.edit, 3, L'q', 0, 0);
            paso(&v, [](Ventana &w) { edittext_notificaCambio(edittext_getEditText(w.edit), L"s3cr3t"); });
        },
        &grabado, &reproducido);
    EXPECT_EQ(sesion_.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(sesion_.find(std::string("s\0" "3\0c\0r\0", 8)), std::string::npos);
    EXPECT_EQ(std::count(reproducido.begin(), reproducido.end(), std::string("cambio s3cr3t")), 0)
        << "nothing of the field comes back on replay";
}

TEST_F(SesPanelTest, AnInvisibleReplayAnswersNoWindowAndStillReplays)
{
    static void *s_handle;
    std::vector<std::string> grabado, reproducido;
    env_establece("SESION_INVISIBLE", "1");
    graba_y_reproduce(
        [](Ventana &v) {
            s_handle = dialogo_obtenerHandleDeVentana(v.dialogo);
            headless_dialogo_encola_boton(v.ok);
        },
        &grabado, &reproducido);
    EXPECT_NE(s_handle, nullptr);
    EXPECT_EQ(reproducido, grabado);
    Ventana v = construye();
    EXPECT_EQ(sespanel_sesion_invisible(), CIERTO);
    EXPECT_EQ(dialogo_obtenerHandleDeVentana(v.dialogo), nullptr);
    env_establece("SESION_INVISIBLE", "");
    EXPECT_EQ(sespanel_sesion_invisible(), FALSO);
    destruye(v);
}

// A drawing area without a view is recorded by fractions of its size: a press
// at (50, 20) of a 100 x 40 area replays at (75, 30) of a 150 x 60 one; an
// area of no size records no fraction.
TEST_F(SesPanelTest, DrawingAreaPositionsFollowTheAreaSize)
{
    std::vector<std::string> grabado, reproducido;
    graba_y_reproduce([](Ventana &v) { headless_dialogo_encola_raton(v.area, 1, 1, 50, 20); }, &grabado,
                      &reproducido, 150, 60);
    EXPECT_EQ(grabado, (std::vector<std::string>{"raton AreaDibujo_a 1 50,20"}));
    EXPECT_EQ(reproducido, (std::vector<std::string>{"raton AreaDibujo_a 1 75,30"}));
    termina_proceso();

    Componente_t *vacia = areadib_crea("v", 0, 0);
    InputEvt_t *mod = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *raton = evtraton_crea(vacia, 1, 1, 7, 9, 0, mod, FALSO);
    inputevt_destruye(&mod);
    sesevt *evt = sesevt_crea_de_componente(vacia, EVT_RATON, nullptr, nullptr, raton, nullptr, nullptr, 0, 0, 0., 0.,
                                            nullptr, nullptr, nullptr);
    EXPECT_EQ(evt->xProporcional, 0.);
    EXPECT_EQ(evt->yProporcional, 0.);
    sesevt_destruye(&evt);
    evtraton_destruye(&raton);
    comp_destruye(&vacia);
}

// The stream of a recorded modal dialog: the header, the start mark 1, one '9'
// per event, the end mark 0xAF and the end record "F".
TEST_F(SesPanelTest, ARecordedDialogWritesItsMarks)
{
    std::vector<std::string> grabado, reproducido;
    graba_y_reproduce([](Ventana &v) { headless_dialogo_encola_boton(v.ok); }, &grabado, &reproducido);
    ASSERT_GT(sesion_.size(), k_cabecera.size() + 3);
    EXPECT_EQ(sesion_.substr(0, k_cabecera.size()), k_cabecera);
    EXPECT_EQ(sesion_[k_cabecera.size()], '\x01');
    EXPECT_EQ(sesion_[k_cabecera.size() + 1], '9');
    EXPECT_EQ(sesion_.substr(sesion_.size() - 3), "\xAF" "F\t");
}

// Events made by replay are never recorded again, and a component created
// while no panel session runs records nothing.
TEST_F(SesPanelTest, ReplayedAndSessionlessEventsAreNotRecorded)
{
    Componente_t *suelto = boton_creaSimple("suelto", "S", nullptr, 0, FALSO, nullptr, 0, 0);
    control("GS");
    inicia();
    Ventana v = construye();
    headless_dialogo_encola_funcion(
        [](Dialogo_t *, void *dato) {
            Componente_t *area = static_cast<Componente_t *>(dato);
            InputEvt_t *mod = inputevt_crea(FALSO, FALSO, FALSO);
            // A mouse event carrying the read-back flag, as replay makes them.
            EventoRaton_t *evt = evtraton_crea(area, 1, 1, 3, 4, 0, mod, CIERTO);
            inputevt_destruye(&mod);
            comp_procesaEventoDeRaton(area, &evt, area);
            if (evt != nullptr)
                evtraton_destruye(&evt);
        },
        v.area);
    headless_dialogo_encola_boton(v.cerrar);
    dialogo_abrir(v.dialogo);
    destruye(v);
    comp_destruye(&suelto);
    termina_proceso();
    std::string bytes = lee(carpeta() / "sesion.ses");
    // Start mark, the close button's action, end mark, "F": the flagged mouse event is absent.
    size_t marcas = 0;
    for (char c : bytes.substr(k_cabecera.size()))
        marcas += c == '9' ? 1 : 0;
    EXPECT_EQ(bytes[k_cabecera.size()], '\x01');
    EXPECT_EQ(bytes.find("AreaDib_a"), std::string::npos);
    EXPECT_NE(bytes.find("Boton_cerrar"), std::string::npos);
    EXPECT_GE(marcas, 1u);
}

// A recording closed by "F" while its dialog was still open (the program
// ended without closing it) replays to its end: the session ends at "F" and
// the dialog goes on natively with the user's own actions.
TEST_F(SesPanelTest, ARecordingWithTheDialogLeftOpenReplaysToItsEnd)
{
    control("GS");
    inicia();
    {
        Ventana v = construye();
        headless_dialogo_encola_boton(v.ok);
        // The script runs out with the dialog open: the program ends there.
        dialogo_abrir(v.dialogo);
        EXPECT_EQ(v.dialogo->abierto, CIERTO);
        termina_proceso();
        destruye(v);
    }
    control("RS");
    inicia();
    Ventana v = construye();
    headless_dialogo_encola_boton(v.cerrar);
    g_log.clear();
    dialogo_abrir(v.dialogo);
    EXPECT_EQ(acciones(), (std::vector<std::string>{"accion Boton_ok"}));
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(v.dialogo->abierto, FALSO);
    EXPECT_EQ(avisos(), "");
    destruye(v);
}

// The bytes of a panel stream after the header: the marks and records given.
std::string registro(const std::function<void(ubixsave_t *)> &escribe)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    escribe(w);
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string bytes(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return bytes;
}

// The end record "F" as the session's text serialiser writes it.
void fin(ubixsave_t *w)
{
    ubixsave_graba_uchar('F', w);
    ubixsave_graba_uchar('\t', w);
}

void paso_ruta(ubixsave_t *w, std::initializer_list<const char *> ids)
{
    ubixsave_graba_ulong((ubulong)ids.size(), w);
    for (const char *id : ids) {
        idorden_t *p = idorden_crea(id, 0);
        idorden_graba(p, w);
        idorden_destruye(&p);
    }
}

// An event record on the button "ok" of the dialog "d" (version 5, action).
void accion_ok(ubixsave_t *w, std::initializer_list<const char *> ruta = {"Dialogo_d", "Panel_p", "Boton_ok"})
{
    ubixsave_graba_uchar('9', w);
    ubixsave_graba_uchar(5, w);
    ubixsave_graba_ushort(EVT_ACCION, w);
    paso_ruta(w, ruta);
    ubixsave_graba_cadena_unicode(L"", w);
    ubixsave_graba_ulong(0, w);
    ubixsave_graba_ulong(0, w);
    ubixsave_graba_double(0, w);
    ubixsave_graba_double(0, w);
    ubixsave_graba_uchar(0, w); // the action's own record (version 0)
    ubixsave_graba_bool(FALSO, w);
}

// Recordings that no longer match the dialog, or are damaged, end the
// session with the reason in the notice log; the dialog then goes on with
// the user's own actions and the application stays alive.
TEST_F(SesPanelTest, HostileOrMismatchingRecordingsEndTheSession)
{
    struct CasoFlujo {
        const char *nombre;
        std::string flujo;
        const char *aviso;
        std::vector<std::string> log;
    } casos[] = {
        {"a dialog start expected", registro([](ubixsave_t *w) { ubixsave_graba_uchar(0xAF, w); }),
         "al comenzar el dialogo (Dialogo_d)", {"accion Boton_ok"}},
        {"an item that no longer exists",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             accion_ok(w, {"Dialogo_d", "Panel_p", "Boton_otro"});
         }),
         "item que ya no existe", {"accion Boton_ok"}},
        {"a dialog expected from this one",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar(1, w);
         }),
         "Se esperaba abrir un dialogo desde dialogo (Dialogo_d)", {"accion Boton_ok"}},
        {"a hand-over outside a remote demonstration",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar('9', w);
             ubixsave_graba_uchar(5, w);
             ubixsave_graba_ushort(EVT_TOMAR_CONTROL, w);
             paso_ruta(w, {"Dialogo_d"});
             ubixsave_graba_cadena_unicode(L"", w);
             ubixsave_graba_ulong(0, w);
             ubixsave_graba_ulong(0, w);
             ubixsave_graba_double(0, w);
             ubixsave_graba_double(0, w);
             ubixsave_graba_bool(FALSO, w);
         }),
         "hand-over outside a remote demonstration", {"accion Boton_ok"}},
        {"an unexpected mark",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar(0x7F, w);
         }),
         "mensaje no esperado", {"accion Boton_ok"}},
        {"a record of a later version",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar('9', w);
             ubixsave_graba_uchar(6, w);
             ubixsave_graba_ushort(EVT_ACCION, w);
         }),
         "later version", {"accion Boton_ok"}},
        {"a path too deep",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar('9', w);
             ubixsave_graba_uchar(5, w);
             ubixsave_graba_ushort(EVT_ACCION, w);
             ubixsave_graba_ulong(0xFFFFFFF0u, w);
         }),
         "too deep", {"accion Boton_ok"}},
        {"a scale with an empty window",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar('9', w);
             ubixsave_graba_uchar(5, w);
             ubixsave_graba_ushort(EVT_CAMBIAESCALA, w);
             paso_ruta(w, {"Dialogo_d", "Panel_p", "AreaDibujo_a"});
             ubixsave_graba_cadena_unicode(L"", w);
             ubixsave_graba_ulong(0, w);
             ubixsave_graba_ulong(0, w);
             ubixsave_graba_double(0, w);
             ubixsave_graba_double(0, w);
             ubixsave_graba_uchar(0, w);
             for (double v : {1., 0., 1., 1.})
                 ubixsave_graba_double(v, w);
             ubixsave_graba_long(0, w);
             ubixsave_graba_long(0, w);
             ubixsave_graba_ulong(10, w);
             ubixsave_graba_ulong(10, w);
             ubixsave_graba_bool(FALSO, w);
         }),
         "the event of the record is damaged", {"accion Boton_ok"}},
        {"a record cut short",
         registro([](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_uchar('9', w);
             ubixsave_graba_uchar(5, w);
         }),
         "cut short", {"accion Boton_ok"}},
        {"the stream ends", registro([](ubixsave_t *w) { ubixsave_graba_uchar(1, w); }), "ends before",
         {"accion Boton_ok"}},
        // Not damaged: the recording ended before this dialog opened.
        {"the end record where the dialog's start was due", registro([](ubixsave_t *w) { fin(w); }),
         "", {"accion Boton_ok"}},
    };
    for (const CasoFlujo &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::string antes = avisos();
        reproduce(k_cabecera + caso.flujo);
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
        Ventana v = construye();
        // The user's own actions once the session has ended.
        headless_dialogo_encola_boton(v.ok);
        headless_dialogo_encola_boton(v.cerrar);
        g_log.clear();
        dialogo_abrir(v.dialogo);
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
        EXPECT_EQ(acciones(), caso.log);
        EXPECT_EQ(v.dialogo->abierto, FALSO);
        std::string nuevos = avisos().substr(antes.size());
        if (caso.aviso[0] == '\0')
            EXPECT_EQ(nuevos, "");
        else
            EXPECT_NE(nuevos.find(caso.aviso), std::string::npos) << nuevos;
        destruye(v);
        termina_proceso();
    }
}

// DELAY is read strictly: a value that is not a decimal number is refused
// once with a notice and the replay goes on without a delay; each replay
// step is framed by the host notifications 2 and 3.
TEST_F(SesPanelTest, ABadDelayIsRefusedAndEveryStepIsFramedByTheNotifications)
{
    static std::vector<int> s_codigos;
    s_codigos.clear();
    reproduce(k_cabecera + registro([](ubixsave_t *w) {
                  ubixsave_graba_uchar(1, w);
                  accion_ok(w);
                  ubixsave_graba_uchar(0xAF, w);
                  fin(w);
              }));
    sesiones_instalaFuncionNotificacionSesionDialogo([](int codigo) { s_codigos.push_back(codigo); });
    env_establece("DELAY", "5x");
    Ventana v = construye();
    g_log.clear();
    dialogo_abrir(v.dialogo);
    EXPECT_EQ(acciones(), (std::vector<std::string>{"accion Boton_ok"}));
    EXPECT_EQ(s_codigos, (std::vector<int>{0, 2, 3, 2, 3, 1}));
    std::string texto = avisos();
    size_t primero = texto.find("DELAY is not a decimal number");
    EXPECT_NE(primero, std::string::npos) << texto;
    EXPECT_EQ(texto.find("DELAY", primero + 5), std::string::npos) << texto;
    destruye(v);
}

// The menu step replays one event record and pushes every other code back
// for the dialog's own reading: the end mark it meets is still there when the
// modeless dialog closes, and the count of session dialogs balances.
TEST_F(SesPanelTest, TheMenuStepReplaysOneRecordAndLeavesOtherCodes)
{
    static std::vector<int> s_avisos;
    s_avisos.clear();
    reproduce(k_cabecera + registro([](ubixsave_t *w) {
                  ubixsave_graba_uchar(1, w);
                  accion_ok(w, {"Dialogo_m", "Panel_p", "Boton_ok"});
                  ubixsave_graba_uchar(0xAF, w);
                  fin(w);
              }));
    sesiones_instalaFuncionNotificacionSesionDialogo([](int codigo) {
        if (codigo == 0 || codigo == 1)
            s_avisos.push_back(codigo);
    });
    Dialogo_t *d = dialogo_creaModeless("m", nullptr, "M");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(d), panel_getComp(panel));
    panel_anade(panel, boton_creaSimple("ok", "OK", rcpaccion_creaConDato(i_accion, nullptr), 0, FALSO, nullptr, 0, 0));
    dialogo_abrir(d);
    // The replay branch does not look into the menu: any menu stands for one.
    int marcador;
    Menu_t *menu = reinterpret_cast<Menu_t *>(&marcador);
    g_log.clear();
    sespanel_procesa_evento_menu(d, menu);
    EXPECT_EQ(g_log, (std::vector<std::string>{"accion Boton_ok"}));
    for (int i = 0; i < 2; i++)
        sespanel_procesa_evento_menu(d, menu);
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    dialogo_finalizar(d, FALSO, nullptr);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    EXPECT_EQ(s_avisos, (std::vector<int>{0, 1}));
    EXPECT_EQ(avisos(), "");
    dialogo_destruye(&d);
}

// The view of a drawing area: the windows of the scales it is given.
void i_vista_pixels_a_metros(void *, ublong x, ublong y, double *xm, double *ym)
{
    *xm = x;
    *ym = y;
}

void i_vista_metros_a_pixels(void *, double x, double y, ublong *xp, ublong *yp)
{
    *xp = (ublong)x;
    *yp = (ublong)y;
}

void i_vista_escala(void *, void *escala)
{
    double xmin, ymin, xmax, ymax;
    escal_getRectVentana(static_cast<const escal_t *>(escala), &xmin, &ymin, &xmax, &ymax);
    g_log.push_back("escala " + std::to_string(xmin) + "," + std::to_string(ymin) + "," + std::to_string(xmax) + "," +
                    std::to_string(ymax));
}

// The host shows its drawing area with another scale and tells the session;
// the replay hands the same window to the area's view and redraws it. A
// scale recorded on a component that takes none stops the replay.
TEST_F(SesPanelTest, AScaleChangeIsReplayedOnTheDrawingAreasView)
{
    struct CasoEscala {
        const char *nombre;
        bool enArea;
        std::vector<std::string> reproducido;
        const char *aviso;
    } casos[] = {
        {"a drawing area with a view", true, {"escala -5.000000,0.000000,15.000000,4.000000"}, ""},
        {"a push button", false, {}, "The component takes no scale"},
    };
    prepara_ = [](Ventana &v) {
        areadib_setFuncionPixelsMetros(areadib_getAreaDibujo(v.area), &v, i_vista_pixels_a_metros,
                                       i_vista_metros_a_pixels, i_vista_escala, nullptr, nullptr, nullptr, nullptr);
    };
    for (const CasoEscala &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        static bool s_enArea;
        s_enArea = caso.enArea;
        control("GS");
        inicia();
        {
            Ventana v = construye();
            prepara_(v);
            paso(&v, [](Ventana &w) {
                escal_t *escala = escal_crea(0, 0, 10, 4, 0, 0, 100, 20);
                Componente_t *comp = s_enArea ? w.area : w.ok;
                if (s_enArea)
                    areadib_setEscala(areadib_getAreaDibujo(w.area), escala);
                sespanel_cambiaEscala(comp, escala);
                escal_destruye(&escala);
            });
            headless_dialogo_encola_boton(v.cerrar);
            g_log.clear();
            dialogo_abrir(v.dialogo);
            EXPECT_EQ(g_log, (caso.enArea ? std::vector<std::string>{"escala -5.000000,0.000000,15.000000,4.000000"}
                                          : std::vector<std::string>{}));
            destruye(v);
        }
        termina_proceso();

        std::string antes = avisos();
        control("RS");
        inicia();
        {
            Ventana v = construye();
            prepara_(v);
            if (!caso.enArea) {
                headless_dialogo_encola_boton(v.cerrar); // the user closes it once the session ended
            }
            g_log.clear();
            dialogo_abrir(v.dialogo);
            EXPECT_EQ(g_log, caso.reproducido);
            EXPECT_EQ(v.dialogo->abierto, FALSO);
            destruye(v);
        }
        std::string nuevos = avisos().substr(antes.size());
        if (caso.aviso[0] == '\0')
            EXPECT_EQ(nuevos, "");
        else
            EXPECT_NE(nuevos.find(caso.aviso), std::string::npos) << nuevos;
        termina_proceso();
    }
}

// With SESLOG set, the window "Eventos" shows a line for every record but
// mouse records, written ("G ") and read back ("R "); it closes with the
// session.
TEST_F(SesPanelTest, TheEventLogWindowShowsEveryRecordButMouseOnes)
{
    env_establece("SESLOG", "1");
    static std::wstring s_lineas;
    auto usuario = [](Ventana &v) {
        headless_dialogo_encola_raton(v.area, 1, 1, 50, 20);
        headless_dialogo_encola_boton(v.ok);
        paso(&v, [](Ventana &w) { headless_lista_inyecta_cambio_seleccion(w.lista, 2, 1); });
        paso(&v, [](Ventana &w) { lista_lanzaReceptorTituloColumna(w.lista, 1); });
    };
    for (const char *letras : {"GS", "RS"}) {
        SCOPED_TRACE(letras);
        control(letras);
        inicia();
        const progbasi_t *progreso = progbasi_ultimo_abierto();
        ASSERT_NE(progreso, nullptr);
        EXPECT_STREQ(progbasi_titulo(progreso), L"Eventos");
        Ventana v = construye();
        if (letras[0] == 'G') {
            usuario(v);
            headless_dialogo_encola_boton(v.cerrar);
        }
        dialogo_abrir(v.dialogo);
        s_lineas = progbasi_texto_definitivo(progreso);
        destruye(v);
        termina_proceso();
        EXPECT_EQ(progbasi_ultimo_abierto(), nullptr);
        const wchar_t p = letras[0] == 'G' ? L'G' : L'R';
        std::wstring esperado;
        // The list's change of cell deselects the old one first.
        for (const wchar_t *l : {L" Boton_ok EVT_ACCION \n", L" VistaLista_l EVT_SELECCION ITSEL_DESELECCIONADO\n",
                                 L" VistaLista_l EVT_SELECCION ITSEL_SELECCIONADO\n",
                                 L" VistaLista_l EVT_LISTA_COLUMNA 1\n", L" Boton_cerrar EVT_ACCION \n"})
            esperado += std::wstring(1, p) + l;
        EXPECT_EQ(s_lineas, esperado);
    }
    env_establece("SESLOG", "");
    control("GS");
    inicia();
    EXPECT_EQ(progbasi_ultimo_abierto(), nullptr) << "no window without SESLOG";
}

// A submenu unfolded by the user inside a recorded dialog: the menu layer
// hands the activity to the menu step, which records the pointer over the
// submenu; the replay unfolds the submenu and its menu step reads that
// record back, so the events recorded after it keep their place.
TEST_F(SesPanelTest, AMenuUnfoldedInARecordedDialogRecordsItsMenuStepAndReplays)
{
    static std::vector<ArbolMenu_t *> s_arboles;
    prepara_ = [](Ventana &v) {
        ArbolMenu_t *barra = arbmenu_creaMenu("barra", "Barra");
        ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "Fichero");
        ArbolMenu_t *recientes = arbmenu_creaMenu("recientes", "Recientes");
        arbmenu_anade(recientes, arbmenu_creaOpcionConVisibilidad("uno", "Uno", rcpaccion_creaConDato(i_accion, nullptr),
                                                                  nullptr, nullptr, nullptr, FALSO, nullptr, nullptr));
        arbmenu_anade(fichero, recientes);
        arbmenu_anade(barra, fichero);
        s_arboles.push_back(barra);
        dialogo_setMenu(v.dialogo, barra);
        Menu_t *sub = nullptr;
        ASSERT_EQ(menu_getMenuItemPorID(v.dialogo->menuActivo, "recientes", &sub), CIERTO);
        ASSERT_EQ(menu_getNivel(sub), 2u);
        Componente_t *comp = menu_getComp(sub);
        headless_menu_establece_rectangulo(comp, 100, 100, 50, 20);
        comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(nullptr, i_seleccion, nullptr));
        comp_anadeReceptorRaton(comp, rcpraton_creaConDato(nullptr, nullptr, nullptr, nullptr, i_raton, nullptr,
                                                           nullptr, nullptr, nullptr, nullptr, nullptr));
        // Each replay step, and each replayed menu step, begins with a pause.
        sesiones_instalaFuncionNotificacionSesionDialogo([](int codigo) {
            if (codigo == 2)
                g_log.push_back("pausa");
        });
    };
    std::vector<std::string> grabado, reproducido;
    graba_y_reproduce(
        [](Ventana &v) {
            paso(&v, [](Ventana &w) {
                Menu_t *sub = nullptr;
                menu_getMenuItemPorID(w.dialogo->menuActivo, "recientes", &sub);
                headless_menu_inyecta_despliegue(sub, 110, 105);
            });
            headless_dialogo_encola_boton(v.ok);
        },
        &grabado, &reproducido);
    for (ArbolMenu_t *a : s_arboles)
        arbmenu_destruye(&a);
    s_arboles.clear();
    ASSERT_EQ(grabado.size(), 3u);
    EXPECT_EQ(grabado[1], "raton recientes 6 110,105") << "the menu step over the submenu";
    EXPECT_EQ(grabado[2], "accion Boton_ok");
    // The replayed unfolding runs the menu step, which reads its record (the
    // pointer is not replayed on a menu) before the selection is delivered;
    // the button's action comes after.
    std::vector<std::string> esperado = {"pausa", "pausa", grabado[0], "pausa", grabado[2], "pausa"};
    EXPECT_EQ(std::vector<std::string>(reproducido.begin(), reproducido.begin() + std::min<size_t>(6, reproducido.size())),
              esperado);
    EXPECT_NE(headless_diario_ultima("despliega"), nullptr);
}

} // namespace
