// Dialog attributes: titles with the country text, window state and styles,
// timers and their tick ids, help on the dialog and its elements, the ribbon
// title-bar callbacks. The record's fields checked here are the ones the
// native layer reads when it builds the window.
#include "toolkit/vst_test_toolkit.h"

#include "dialogs/dialogo_int.h"

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/toolkit.h>
#include <headless/headless_dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/imagen.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtvent.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpvent.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Turns a failed internal check into text: ubassert::ErrorInterno gives the source text of the
// condition that failed, and a normal return gives a fixed phrase. One EXPECT_EQ can therefore
// cover both outcomes, and a mismatch prints what happened. Exceptions of other types pass through
// to the test framework.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no internal error)";
}

// Works like expresion_de but returns the error's message. The tests use it where no error is
// expected, so a failure prints the message instead of the bare condition.
std::string mensaje_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.mensaje();
    }
    return "(no internal error)";
}

// Fixture that owns the dialogs its tests create, together with the two process-wide settings the
// tests change: the country and the default icon. Tests register a dialog in dialogos_ and leave
// its destruction to TearDown.
class DialogoAtrib : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The loop variable is a reference because dialogo_destruye clears the pointer it is
        // given. Entries that a test has already destroyed through dialogos_ are null and are
        // skipped.
        for (Dialogo_t *&d : dialogos_)
            if (d != nullptr)
                dialogo_destruye(&d);
        // The country and the default icon outlive a dialog, so they are reset here or the next
        // test would inherit them. The dialogs go first and the base class last, once nothing of
        // this fixture is left.
        dialogo_set_pais_corvel(nullptr);
        dialogo_set_icono_defecto(nullptr);
        VstTestToolkit::TearDown();
    }

    // Creates a resizable dialog and registers it for TearDown. The returned pointer is a copy:
    // destroying the dialog through it would leave a dangling entry in dialogos_, which TearDown
    // would then destroy a second time.
    Dialogo_t *crea(const char *id, const wchar_t *titulo = L"", Dialogo_t *padre = nullptr)
    {
        Dialogo_t *d = dialogo_crea_u(id, padre, titulo, CIERTO);
        dialogos_.push_back(d);
        return d;
    }

    Dialogo_t *crea_modeless(const char *id)
    {
        Dialogo_t *d = dialogo_creaModeless_u(id, nullptr, L"");
        dialogos_.push_back(d);
        return d;
    }

    // Reads the text stored in the dialog's component, which is the title after the markers and
    // the country have been handled, not the string the caller gave.
    static std::wstring titulo(const Dialogo_t *d) { return comp_getTexto_u(dialogo_getComponente(d)); }

    // Owning list. An entry is either a live dialog or null; a dialog that a test destroys by
    // another route must not be in it.
    std::vector<Dialogo_t *> dialogos_;
};

TEST_F(DialogoAtrib, TitlesLoseTheirAccessKeyMarkersAndShowTheCountry)
{
    // A single & is dropped, && becomes one &, and a trailing & disappears. In "&&&Ok" the first
    // two give & and the third goes as the marker of O, leaving "&Ok". The country is added as two
    // spaces and the code in brackets, even to an empty title; a null or empty country adds
    // nothing.
    struct caso_t {
        const char *pais;
        const wchar_t *dado;
        const wchar_t *mostrado;
    } casos[] = {
        { "ES", L"&Abrir", L"Abrir  [ES]" },
        { nullptr, L"&Abrir", L"Abrir" },
        { "", L"&Abrir", L"Abrir" },
        { "ES", L"", L"  [ES]" },
        { nullptr, L"Guardar && salir", L"Guardar & salir" },
        { nullptr, L"&&&Ok", L"&Ok" },
        { nullptr, L"Fin&", L"Fin" },
        { "FR", L"A&b&c", L"Abc  [FR]" },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        dialogo_set_pais_corvel(c.pais);
        // A counter makes the ids distinct across rows, because the dialogs of earlier rows stay
        // alive until TearDown. The suffix "b" separates the second dialog of the same row.
        std::string id = "t" + std::to_string(n++);
        Dialogo_t *creado = crea(id.c_str(), c.dado);
        EXPECT_EQ(std::wstring(c.mostrado), titulo(creado)) << "created with " << id;
        // The second dialog starts with an empty title and gets the text afterwards, so creation
        // and the later setter are held to the same result.
        Dialogo_t *otro = crea((id + "b").c_str());
        dialogo_setTitulo_u(otro, c.dado);
        EXPECT_EQ(std::wstring(c.mostrado), titulo(otro)) << "set on " << id;
    }
}

// The country is applied at the moment a title is set and becomes part of the stored text.
// Changing it later does not rewrite titles, but the next title set on an old dialog follows the
// new value.
TEST_F(DialogoAtrib, ClearingTheCountryLeavesExistingTitlesAlone)
{
    dialogo_set_pais_corvel("ES");
    Dialogo_t *antes = crea("antes", L"&Abrir");
    dialogo_set_pais_corvel(nullptr);
    Dialogo_t *despues = crea("despues", L"&Abrir");
    EXPECT_EQ(L"Abrir  [ES]", titulo(antes));
    EXPECT_EQ(L"Abrir", titulo(despues));
    // The dialog that still shows [ES] gets a new title while no country is set, so the suffix
    // goes. This call also takes the narrow-string setter through the same marker handling.
    dialogo_setTitulo(antes, "&Cerrar");
    EXPECT_EQ(L"Cerrar", titulo(antes));
}

TEST_F(DialogoAtrib, MaximisedOnlyWithoutAnInitialSize)
{
    Dialogo_t *libre = crea("libre");
    dialogo_abreMaximizado(libre);
    EXPECT_TRUE(dialogo_estaMaximizado(libre));

    Dialogo_t *conTamanyo = crea("tam");
    // An initial size takes precedence over a request to open maximised: the request is accepted
    // without an error but leaves the dialog not maximised.
    dialogo_setDimensionesIniciales(conTamanyo, 300, 200);
    dialogo_abreMaximizado(conTamanyo);
    EXPECT_FALSE(dialogo_estaMaximizado(conTamanyo));

    // The state the native layer reports, and minimised.
    dialogo_anotaMaximizado(conTamanyo, CIERTO);
    // The noted state is stored whatever the initial size is, unlike the opening request above,
    // which the same dialog ignored.
    EXPECT_TRUE(dialogo_estaMaximizado(conTamanyo));
    dialogo_abreMinimizado(conTamanyo);
    EXPECT_FALSE(dialogo_estaMaximizado(conTamanyo));
    EXPECT_EQ(2u, conTamanyo->estadoVentana);
    // The flag must be exactly CIERTO or FALSO. The value 2 is neither, so the check fails instead
    // of being taken as true.
    EXPECT_EQ("maximizado == CIERTO || maximizado == FALSO",
              expresion_de([&] { dialogo_anotaMaximizado(conTamanyo, 2); }));
}

// UB_LONG_MAX in the size fields means that no initial size is set. Making the dialog fixed puts
// both fields back to that value, so the 640 by 480 given before is lost.
TEST_F(DialogoAtrib, NotResizableForgetsTheInitialSize)
{
    Dialogo_t *d = crea("redim");
    dialogo_setDimensionesIniciales(d, 640, 480);
    dialogo_setRedimensionable(d, FALSO);
    EXPECT_FALSE(dialogo_esRedimensionable(d));
    EXPECT_EQ(UB_LONG_MAX, d->anchoInicial);
    EXPECT_EQ(UB_LONG_MAX, d->altoInicial);
}

// Each row pairs a setter with a test of the record field it should change. The rows share one
// dialog and each check runs straight after its setter, which matters for the border: the thin row
// leaves tipoBorde at 1 and the next row moves it to 0.
TEST_F(DialogoAtrib, StylesWaitInTheRecordForTheWindow)
{
    Dialogo_t *d = crea("estilos");
    struct caso_t {
        const char *que;
        std::function<void()> pon;
        std::function<bool()> puesto;
    } casos[] = {
        { "title bar", [&] { dialogo_setBarraTitulo(d, FALSO); }, [&] { return d->conBarraTitulo == FALSO; } },
        { "thin title bar", [&] { dialogo_setBarraTituloFina(d); }, [&] { return d->barraTituloFina == CIERTO; } },
        { "thin border", [&] { dialogo_setConBordeFino(d); }, [&] { return d->tipoBorde == 1; } },
        { "no border", [&] { dialogo_sinBorde(d); }, [&] { return d->tipoBorde == 0; } },
        { "always visible", [&] { dialogo_setSiempreVisible(d, CIERTO); }, [&] { return d->siempreVisible == CIERTO; } },
        { "escape", [&] { dialogo_setEscapeCancela(d, FALSO); }, [&] { return d->escapeCancela == FALSO; } },
        { "close box", [&] { dialogo_setPermiteCerrarConAspa(d, FALSO); },
          [&] { return d->permiteCerrarConAspa == FALSO; } },
        { "transparency", [&] { dialogo_set_transparencia(d, 120); }, [&] { return d->transparencia == 120; } },
        // Without a window always-on-top changes nothing.
        { "always on top", [&] { dialogo_set_allways_on_top(d, CIERTO); }, [&] { return d->siempreEncima == FALSO; } },
    };
    for (const caso_t &c : casos) {
        c.pon();
        EXPECT_TRUE(c.puesto()) << c.que;
    }
    EXPECT_EQ("valor == CIERTO || valor == FALSO", expresion_de([&] { dialogo_setEscapeCancela(d, 7); }));
}

// Gives the callbacks a function to point at. The ribbon test compares only whether the places are
// null, so the body has nothing to do.
void i_nada(void) {}

// A null argument leaves its place as it is, and a non-null one needs that place to be empty. The
// three callbacks can therefore be supplied in separate calls, but none can be replaced this way.
TEST_F(DialogoAtrib, RibbonCallbacksFillOnlyTheirOwnEmptyPlace)
{
    Dialogo_t *d = crea("ribbon");
    auto nuevo = [] { return callback_nousar_crea(i_nada, nullptr); };
    dialogo_set_callback_gestion_movimiento_barra_titulo(d, nullptr, nullptr, nuevo());
    EXPECT_EQ(nullptr, d->callback_moviendo_barra_titulo_ribbon);
    EXPECT_EQ(nullptr, d->callback_soltado_barra_titulo_ribbon);
    EXPECT_NE(nullptr, d->callback_doble_click_barra_titulo_ribbon);

    // Kept in a variable because the refused call does not take it over: it still belongs to the
    // test, which destroys it below. The callbacks that were accepted are left to the dialog.
    callback_t *segundo = nuevo();
    EXPECT_EQ("dialogo->callback_doble_click_barra_titulo_ribbon == NULL",
              expresion_de([&] { dialogo_set_callback_gestion_movimiento_barra_titulo(d, nullptr, nullptr, segundo); }));
    callback_nousar_destruye(&segundo);

    // The double-click place is already full, yet this call passes because its argument is null;
    // the other two places were still empty.
    dialogo_set_callback_gestion_movimiento_barra_titulo(d, nuevo(), nuevo(), nullptr);
    EXPECT_NE(nullptr, d->callback_moviendo_barra_titulo_ribbon);
    EXPECT_NE(nullptr, d->callback_soltado_barra_titulo_ribbon);

    EXPECT_TRUE(dialogo_set_con_aspecto_anclable_en_dock(d));
    EXPECT_TRUE(dialogo_con_aspecto_ribbon(d));
    EXPECT_EQ(CIERTO, d->aspectoAnclableEnDock);
}

// Timers: ids handed out from 2; a tick tells its receivers which timer it is.
struct i_ticks_t {
    // The dialog to ask for the current timer id, since the receiver gets only this record through
    // its data.
    Dialogo_t *dialogo;
    std::vector<ubulong> vistos;
    // Optional action run once from inside a tick, used to deliver a second tick while the first
    // is still being handled.
    std::function<void()> ademas;
};

// Records the timer id that the dialog reports during the tick. If an extra action is waiting, it
// runs that and records the id again, which shows whether the nested tick disturbed the outer one.
void i_anota_tick(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_ticks_t *t = nullptr;
    // The data block holds one value, a pointer to the test's i_ticks_t, and it is copied out from
    // index 0. The record itself is a local of the test, so it must outlive the ticks.
    ubixspy_parametro_lee(dato, 0, &t, sizeof(t));
    t->vistos.push_back(dialogo_get_id_timer_evento_actual(t->dialogo));
    if (t->ademas) {
        // The action is taken out and the field cleared before the call, because the nested tick
        // enters this same function with the same record. If the field were still set, it would
        // start another tick without end. The explicit null is needed since a moved-from
        // std::function need not be empty.
        auto f = std::move(t->ademas);
        t->ademas = nullptr;
        f();
        t->vistos.push_back(dialogo_get_id_timer_evento_actual(t->dialogo));
    }
}

TEST_F(DialogoAtrib, EachTickCarriesItsTimerId)
{
    Dialogo_t *d = crea("timers");
    // Numbering starts at 2 because 1 is the id reported for the dialog's plain timer, as the
    // first tick below shows.
    EXPECT_EQ(2u, dialogo_id_nuevo_timer(d));
    EXPECT_EQ(3u, dialogo_id_nuevo_timer(d));
    EXPECT_EQ(4u, dialogo_id_nuevo_timer(d));

    i_ticks_t t{ d, {}, nullptr };
    i_ticks_t *pt = &t;
    dialogo_anadeReceptorTimer(d, rcpaccion_creaConDato(i_anota_tick, ubixspy_parametro(1, sizeof(pt), &pt)));
    // UB_ULONG_MAX is the answer when no tick is being handled, so it can never be a timer's own
    // id.
    EXPECT_EQ(UB_ULONG_MAX, dialogo_get_id_timer_evento_actual(d));
    dialogo_procesaEventoTimer(d);
    dialogo_procesa_evento_timer_dado(d, 3);
    dialogo_procesa_evento_timer_dado(d, 2);
    EXPECT_EQ((std::vector<ubulong>{ 1, 3, 2 }), t.vistos);
    EXPECT_EQ(UB_ULONG_MAX, dialogo_get_id_timer_evento_actual(d));

    // A tick delivered inside another leaves the outer receiver its own id.
    t.vistos.clear();
    // The outer tick of the plain timer records 1, the nested one records 4, and the outer
    // receiver then reads 1 again. The previous id has to be put back after a nested tick, not
    // reset to the idle value.
    t.ademas = [d] { dialogo_procesa_evento_timer_dado(d, 4); };
    dialogo_procesaEventoTimer(d);
    EXPECT_EQ((std::vector<ubulong>{ 1, 4, 1 }), t.vistos);
    EXPECT_EQ(UB_ULONG_MAX, dialogo_get_id_timer_evento_actual(d));

    dialogo_quitaReceptoresTimer(d);
    t.vistos.clear();
    dialogo_procesaEventoTimer(d);
    EXPECT_TRUE(t.vistos.empty());
}

// Receives the address of the test's own dialog pointer, not the dialog, so that dialogo_destruye
// clears the test's variable and the test can see that it happened.
void i_destruye_en_tick(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Dialogo_t **d = nullptr;
    ubixspy_parametro_lee(dato, 0, &d, sizeof(d));
    dialogo_destruye(d);
}

TEST_F(DialogoAtrib, AReceiverMayDestroyTheDialogDuringItsTick)
{
    // Created directly and not through crea, because the receiver destroys it through this
    // variable and a copy in dialogos_ would be left dangling for TearDown.
    Dialogo_t *d = dialogo_crea_u("efimero", nullptr, L"", CIERTO);
    Dialogo_t **pd = &d;
    dialogo_anadeReceptorTimer(d, rcpaccion_creaConDato(i_destruye_en_tick, ubixspy_parametro(1, sizeof(pd), &pd)));
    // The dialog goes away while this call is still running its receivers, so the code after them
    // must not rely on the record still being there.
    dialogo_procesaEventoTimer(d);
    EXPECT_EQ(nullptr, d);
}

TEST_F(DialogoAtrib, TimersSetBeforeTheWindowAreKeptForIt)
{
    Dialogo_t *d = crea("antes");
    dialogo_setTimer(d, 250);
    // The two ids come out as 2 and 3, since the declarators are evaluated in order.
    ubulong a = dialogo_id_nuevo_timer(d), b = dialogo_id_nuevo_timer(d);
    dialogo_reanuda_timer_dado(d, a, 100);
    dialogo_reanuda_timer_dado(d, b, 40);
    dialogo_reanuda_timer_dado(d, a, 60); // a new period replaces the old one
    dialogo_deten_timer_dado(d, b);
    EXPECT_EQ(250u, dialogo_getMilisegundosTimer(d));
    // Timer a is set to 100 and then to 60, and b is added at 40 and stopped, so one entry
    // remains: a with 60. The plain timer's 250 is held apart and does not count here.
    ASSERT_EQ(1u, dialogo_getNumTimersDados(d));
    ubulong id = 0, ms = 0;
    dialogo_getTimerDado(d, 0, &id, &ms);
    EXPECT_EQ(a, id);
    EXPECT_EQ(60u, ms);

    // A period of 0 is refused because the window's timer slots use 0 to mean stop. Id 1 belongs
    // to the plain timer and UB_ULONG_MAX means no tick, so neither is valid for a numbered timer.
    struct caso_t {
        const char *expresion;
        std::function<void()> f;
    } casos[] = {
        { "milisegundos > 0", [&] { dialogo_setTimer(d, 0); } },
        { "milisegundos > 0", [&] { dialogo_reanuda_timer_dado(d, a, 0); } },
        { "id_timer >= 2 && id_timer != UB_ULONG_MAX", [&] { dialogo_reanuda_timer_dado(d, 1, 10); } },
        { "id_timer >= 2 && id_timer != UB_ULONG_MAX", [&] { dialogo_deten_timer_dado(d, UB_ULONG_MAX); } },
    };
    for (const caso_t &c : casos)
        EXPECT_EQ(c.expresion, expresion_de(c.f));
}

// Help: a window receiver of EVTVENT_AYUDA is help on the dialog; a component
// with help text is help on elements.
TEST_F(DialogoAtrib, HelpOnTheDialogAndOnItsElements)
{
    struct caso_t {
        bool receptor;
        bool ayuda_en_hijo;
        bool manual, elementos;
    } casos[] = {
        { false, false, false, false },
        { true, false, true, false },
        { false, true, false, true },
        { true, true, true, true },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        Dialogo_t *d = crea(("ayuda" + std::to_string(n++)).c_str());
        Panel_t *panel = panel_crea("p");
        Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "texto");
        panel_anade(panel, hijo);
        dialogo_setPanel(d, panel);
        if (c.ayuda_en_hijo)
            comp_setAyuda_u(hijo, L"Lo que hace");
        // The receiver has no function and no data: being registered for this event type is enough
        // to count as help on the dialog. Nothing in this test raises the event.
        if (c.receptor)
            dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr));
        // The starting value 9 is not CIERTO, so an output that was never written cannot pass for
        // a positive answer.
        UBBOOL manual = 9, elementos = 9;
        dialogo_hay_ayuda(d, &manual, &elementos);
        // The counter was already advanced when the id was built, so a failure that prints 1
        // belongs to the dialog "ayuda0".
        EXPECT_EQ(c.manual, manual == CIERTO) << n;
        EXPECT_EQ(c.elementos, elementos == CIERTO) << n;
        // Both outputs are optional; a caller may ask for neither.
        dialogo_hay_ayuda(d, nullptr, nullptr);
    }
}

// Counts the calls through a pointer to the test's counter and checks the event from inside the
// receiver, the place where it is at hand.
void i_cuenta_ayuda(EventoVentana_t *evt, void *dato)
{
    int *veces = nullptr;
    ubixspy_parametro_lee(dato, 0, &veces, sizeof(veces));
    EXPECT_EQ(static_cast<ubulong>(EVTVENT_AYUDA), evtvent_getTipo(evt));
    EXPECT_FALSE(evtvent_getFlag(evt));
    (*veces)++;
}

TEST_F(DialogoAtrib, ManualHelpReachesTheHelpReceivers)
{
    Dialogo_t *d = crea("manual");
    int veces = 0;
    int *pv = &veces;
    dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, i_cuenta_ayuda, ubixspy_parametro(1, sizeof(pv), &pv)));
    // Goes straight to the receivers and works with no window built, in contrast to the element
    // help checked below.
    dialogo_notifica_manual(d);
    EXPECT_EQ(1, veces);
    // Help on elements needs the window.
    EXPECT_EQ("(impl) != NULL", expresion_de([&] { dialogo_notifica_ayuda(d); }));
}

// The "ayuda" option: captioned and explained in the current language, with
// the image "interrog"; fired in a dialog it asks the window for help on the
// elements only when some element has help.
TEST_F(DialogoAtrib, TheHelpOptionAsksForHelpOnTheElements)
{
    struct idioma_t {
        ubulong idioma;
        const wchar_t *texto, *tooltip;
    } idiomas[] = {
        { 0, L"Ayuda",
          L"Mostrar información detallada sobre uno o varios de los elementos que componen este diálogo. Para terminar "
          L"esta opción, pulse el botón derecho del ratón." },
        { 8, L"Help",
          L"Show detailed information about one or several of the elements making up this dialog box. To end this "
          L"option, right click with the mouse." },
    };
    // The language is shared by the whole process, so the one in force is kept and put back after
    // the loop. The option takes its texts when it is created, which is why the language is set
    // before that call.
    ubulong idiomaPrevio = msidioma_idioma_actual();
    for (const idioma_t &c : idiomas) {
        SCOPED_TRACE(c.idioma);
        msidioma_establece_idioma(c.idioma);
        ArbolMenu_t *opcion = dialogo_crea_boton_ayuda_interrogacion();
        EXPECT_STREQ("ayuda", arbmenu_get_id(opcion));
        EXPECT_EQ(static_cast<ubulong>(ARBMENU_TIPO_OPCION), arbmenu_get_tipo(opcion));
        // The text comes back as a string that the caller must destroy, while the tooltip read
        // below is only borrowed from the option.
        wchar_t *texto = arbmenu_texto(opcion);
        EXPECT_EQ(std::wstring(c.texto), texto);
        widestr_destruye(&texto);
        EXPECT_EQ(std::wstring(c.tooltip), arbmenu_get_tooltip(opcion));
        const char *creador = nullptr, *nombre = nullptr;
        ASSERT_NE(nullptr, arbmenu_get_icono(opcion));
        imagen_get_nombre_ubix_file(arbmenu_get_icono(opcion), &creador, &nombre);
        EXPECT_STREQ("interrog", nombre);
        arbmenu_destruye(&opcion);
        EXPECT_EQ(nullptr, opcion);
    }
    msidioma_establece_idioma(idiomaPrevio);

    struct caso_t {
        const char *que;
        bool ventana, ayuda_en_hijo;
        ubulong pedidas;
    } casos[] = {
        { "window, an element with help", true, true, 1 },
        { "window, no element with help", true, false, 0 },
        { "no window, an element with help", false, true, 0 },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        SCOPED_TRACE(c.que);
        Dialogo_t *d = crea(("opcion_ayuda" + std::to_string(n++)).c_str());
        dialogo_set_mostrar_barra_ayudas_lateral(d, 0); // the option alone, no side help bar
        Panel_t *panel = panel_crea("p");
        Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "texto");
        panel_anade(panel, hijo);
        dialogo_setPanel(d, panel);
        if (c.ayuda_en_hijo)
            comp_setAyuda_u(hijo, L"Lo que hace");
        if (c.ventana)
            dialogo_construir_oculto_sin_redisponer(d);
        ArbolMenu_t *opcion = dialogo_crea_boton_ayuda_interrogacion();
        // Building the window may use the table too, so the journal is emptied just before the
        // option is fired and the count covers that step alone.
        headless_diario_limpia();
        // The option was created without reference to a dialog; the component passed here is what
        // links it to one. With no window the request is dropped quietly, whereas
        // dialogo_notifica_ayuda called directly fails its check.
        EXPECT_EQ("(no internal error)", expresion_de([&] { arbmenu_procesa(opcion, hijo); }));
        EXPECT_EQ(c.pedidas, headless_diario_cuenta("notificaAyuda"));
        arbmenu_destruye(&opcion);
    }
}

// A new dialog is set to use the application's icon. Setting a null icon clears that flag as well
// as both sizes, so it means no icon at all and not a return to the default.
TEST_F(DialogoAtrib, IconsAreTakenOverAndRemoved)
{
    Dialogo_t *d = crea("iconos");
    EXPECT_EQ(CIERTO, d->usarIconoAplicacion);
    dialogo_setIcono(d, nullptr);
    EXPECT_EQ(nullptr, d->icono16);
    EXPECT_EQ(nullptr, d->icono32);
    EXPECT_EQ(FALSO, d->usarIconoAplicacion);
}

// With the window built, each attribute reaches its slot of the dialog table
// with its arguments; without it none does and the record keeps the change.
TEST_F(DialogoAtrib, WithAWindowEachAttributeReachesItsSlot)
{
    // Some calls share a slot and differ in the argument: restoring is "minimiza" with 0, and
    // stopping a timer is the timer slot with period 0. The function takes the dialog as a
    // parameter so that one row can run on a dialog with a window and on one without.
    struct caso_t {
        const char *slot;
        const char *argumentos;
        std::function<void(Dialogo_t *)> f;
    } casos[] = {
        { "mover", "15, 25", [](Dialogo_t *d) { dialogo_setCoordenadas(d, 15, 25); } },
        { "maximiza", "1", [](Dialogo_t *d) { dialogo_maximizaDialogo(d); } },
        { "minimiza", "1", [](Dialogo_t *d) { dialogo_minimizaDialogo(d); } },
        { "minimiza", "0", [](Dialogo_t *d) { dialogo_restauraDialogo(d); } },
        { "restauraEnCoordenada", "-5, 7, 1", [](Dialogo_t *d) { dialogo_restaura_en_coordenada_dada(d, -5, 7, CIERTO); } },
        { "setTransparencia", "200", [](Dialogo_t *d) { dialogo_set_transparencia(d, 200); } },
        { "activa", "1", [](Dialogo_t *d) { dialogo_activaDialogo(d); } },
        { "activa", "0", [](Dialogo_t *d) { dialogo_activaDialogoEx(d, FALSO); } },
        { "flash_window", "", [](Dialogo_t *d) { dialogo_flash_hasta_tomar_foco(d); } },
        { "procesaMensaje", "", [](Dialogo_t *d) { dialogo_procesa_mensaje(d); } },
        { "notificaAyuda", "", [](Dialogo_t *d) { dialogo_notifica_ayuda(d); } },
        { "setSiempreEncima", "1", [](Dialogo_t *d) { dialogo_set_allways_on_top(d, CIERTO); } },
        { "setTimer", "300", [](Dialogo_t *d) { dialogo_setTimer(d, 300); } },
        { "setTimer", "0", [](Dialogo_t *d) { dialogo_detenTimer(d); } },
        { "set_timer_dado", "2, 50", [](Dialogo_t *d) { dialogo_reanuda_timer_dado(d, 2, 50); } },
        { "set_timer_dado", "2, 0", [](Dialogo_t *d) { dialogo_deten_timer_dado(d, 2); } },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        std::string id = "slot" + std::to_string(n++);
        Dialogo_t *sin = crea((id + "a").c_str());
        dialogo_setIconizable(sin, CIERTO);
        // Compared before and after instead of being cleared, so the check holds whatever earlier
        // rows left in the journal.
        ubulong antes = headless_diario_cuenta(c.slot);
        // Element help is the one row whose call fails an internal check when there is no window,
        // so it is not made here.
        if (std::string(c.slot) != "notificaAyuda")
            c.f(sin);
        EXPECT_EQ(antes, headless_diario_cuenta(c.slot)) << c.slot << " without a window";

        Dialogo_t *con = crea((id + "b").c_str());
        dialogo_setIconizable(con, CIERTO);
        dialogo_construir_oculto_sin_redisponer(con);
        // Emptied after the build, so that slots used while creating the window do not add to the
        // single call expected.
        headless_diario_limpia();
        c.f(con);
        EXPECT_EQ(1u, headless_diario_cuenta(c.slot)) << c.slot;
        // A slot called without arguments is logged as an empty string, while null means there is
        // no entry. The substitute text keeps those two cases apart in the comparison.
        const char *args = headless_diario_ultima(c.slot);
        EXPECT_STREQ(c.argumentos, args != nullptr ? args : "(none)") << c.slot;
    }
}

// The dialog starts with the flag off. Of the five values the first, third and fifth change it,
// which gives three calls; the repeated ones stop at the comparison with the record.
TEST_F(DialogoAtrib, AlwaysOnTopIsAppliedOnlyWhenItChanges)
{
    Dialogo_t *d = crea("encima");
    dialogo_construir_oculto_sin_redisponer(d);
    headless_diario_limpia();
    for (UBBOOL v : { CIERTO, CIERTO, FALSO, FALSO, CIERTO })
        dialogo_set_allways_on_top(d, v);
    EXPECT_EQ(3u, headless_diario_cuenta("setSiempreEncima"));
    EXPECT_EQ(CIERTO, d->siempreEncima);
}

// These settings shape the window when it is created, so they are refused afterwards. Some setters
// check the window pointer and others the component's created flag, hence the two conditions. The
// check comes before the change: the title bar and the border type 2 keep their initial values.
TEST_F(DialogoAtrib, CreationStylesAreRefusedOnceTheWindowExists)
{
    Dialogo_t *d = crea("tarde");
    dialogo_construir_oculto_sin_redisponer(d);
    struct caso_t {
        const char *expresion;
        std::function<void()> f;
    } casos[] = {
        { "impl == NULL", [&] { dialogo_setBarraTitulo(d, FALSO); } },
        { "impl == NULL", [&] { dialogo_setConBordeFino(d); } },
        { "impl == NULL", [&] { dialogo_sinBorde(d); } },
        { "i_comp(dialogo)->creado == FALSO", [&] { dialogo_setBarraTituloFina(d); } },
        { "i_comp(dialogo)->creado == FALSO", [&] { dialogo_setRedimensionable(d, FALSO); } },
    };
    for (const caso_t &c : casos)
        EXPECT_EQ(c.expresion, expresion_de(c.f));
    EXPECT_EQ(CIERTO, d->conBarraTitulo);
    EXPECT_EQ(2u, d->tipoBorde);
}

// A dialog that is not iconizable answers no from its record and needs no window. An iconizable
// one passes the question on to the window, so asking before it is built fails the check.
TEST_F(DialogoAtrib, IconizedIsAskedOnlyOfIconizableDialogs)
{
    Dialogo_t *d = crea("icono");
    EXPECT_FALSE(dialogo_estaIconizado(d));
    dialogo_setIconizable(d, CIERTO);
    EXPECT_EQ("(impl) != NULL", expresion_de([&] { dialogo_estaIconizado(d); }));
    dialogo_construir_oculto_sin_redisponer(d);
    headless_diario_limpia();
    dialogo_estaIconizado(d);
    EXPECT_EQ(1u, headless_diario_cuenta("estaIconizado"));
}

// The side help bar: whether a dialog gets one when its window is built, and
// which buttons its toolbar "help" holds (a manual button for a help
// receiver, an element-help button for help on elements), with their tooltips.
std::string botones_barra_ayudas(Dialogo_t *d)
{
    Componente_t *derecha = dispborde_getEnBorde(dialogo_getComponente(d), BORDE_DERECHA);
    // An empty right side and one taken by some other component both count as having no help bar,
    // and give the same empty result as the rows that expect none.
    if (derecha == nullptr || !comp_idUnico_igual(derecha, "help"))
        return "";
    EXPECT_EQ(comp_getNumHijos(derecha), 1u);
    Componente_t *barra = comp_getHijo(derecha, 0);
    EXPECT_EQ(barra->tipo, (TipoComponente_t)IT_TOOLBAR);
    std::string res;
    for (ubulong i = 0; i < comp_getNumHijos(barra); i++) {
        Componente_t *b = comp_getHijo(barra, i);
        EXPECT_EQ(b->tipo, (TipoComponente_t)IT_TBBOTON);
        EXPECT_NE(b->icono, nullptr);
        EXPECT_STREQ(comp_getTexto_u(b), L"");
        EXPECT_NE(b->tooltip, nullptr);
        // The id is an allocated copy and has to be destroyed after it is appended. The ids are
        // joined by single spaces in toolbar order, so two buttons read "help1 help2".
        char *id = vestrol_dame_id_sin_prefijo(b);
        res += std::string(res.empty() ? "" : " ") + id;
        ubixstr_destruye(&id);
    }
    return res;
}

TEST_F(DialogoAtrib, SideHelpBarDecision)
{
    // On Linux the bar is off unless this variable is set; without it the rows that expect buttons
    // would find none.
    env_establece("COMO_VISTA", "1");
    enum clase_t { NORMAL, SIN_TITULO, TOOLTIP, DESPLEGABLE, RIBBON, PADRE_FICTICIO_SIN_VENTANA, DERECHA_OCUPADA };
    // modo is 0 for never, 1 for automatic and 2 for always. Always overrides the missing title
    // bar, the tooltip and drop-down kinds and the dummy parent without a window. It does not
    // override the absence of help, the ribbon look or a right side already in use.
    struct caso_t {
        const char *que;
        clase_t clase;
        ubulong modo;
        bool receptor, elementos;
        const char *botones;
    } casos[] = {
        { "automatic, help receiver", NORMAL, 1, true, false, "help1" },
        { "automatic, help on elements", NORMAL, 1, false, true, "help2" },
        { "automatic, both", NORMAL, 1, true, true, "help1 help2" },
        { "automatic, no help", NORMAL, 1, false, false, "" },
        { "never", NORMAL, 0, true, true, "" },
        { "always, no help", NORMAL, 2, false, false, "" },
        { "automatic, no title bar", SIN_TITULO, 1, true, false, "" },
        { "always, no title bar", SIN_TITULO, 2, true, false, "help1" },
        { "automatic tooltip (no title bar)", TOOLTIP, 1, true, false, "" },
        { "always tooltip", TOOLTIP, 2, true, false, "help1" },
        { "automatic drop-down", DESPLEGABLE, 1, true, false, "" },
        { "always drop-down", DESPLEGABLE, 2, true, false, "help1" },
        { "ribbon look", RIBBON, 2, true, true, "" },
        { "automatic, dummy parent without window", PADRE_FICTICIO_SIN_VENTANA, 1, true, false, "" },
        { "always, dummy parent without window", PADRE_FICTICIO_SIN_VENTANA, 2, true, false, "help1" },
        { "right side taken", DERECHA_OCUPADA, 2, true, true, "" },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        std::string id = "barra" + std::to_string(n++);
        Dialogo_t *ficticio = nullptr;
        Dialogo_t *d = nullptr;
        switch (c.clase) {
        case NORMAL:
        case RIBBON:
        case DERECHA_OCUPADA:
            d = crea(id.c_str());
            break;
        case SIN_TITULO:
            d = dialogo_creaEx_u(id.c_str(), nullptr, L"", 0, 0, FALSO);
            dialogos_.push_back(d);
            break;
        case TOOLTIP:
            d = dialogo_creaParaTooltip(id.c_str(), nullptr, "", 0, 0);
            dialogos_.push_back(d);
            break;
        case DESPLEGABLE:
            d = dialogo_creaParaDesplegable(id.c_str(), crea((id + "p").c_str()));
            break;
        case PADRE_FICTICIO_SIN_VENTANA:
            // This dialog and its dummy parent stay out of dialogos_, because they are destroyed
            // by hand at the end of the row.
            ficticio = dialogo_creaDialogoFicticioPrincipal();
            d = dialogo_crea_u(id.c_str(), ficticio, L"", CIERTO);
            break;
        }
        if (c.clase == RIBBON)
            dialogo_set_con_aspecto_anclable_en_dock(d);
        dialogo_set_mostrar_barra_ayudas_lateral(d, c.modo);
        Panel_t *panel = panel_crea("p");
        Componente_t *hijo = vsttest::crea_componente(IT_STTEXT, "texto");
        panel_anade(panel, hijo);
        dialogo_setPanel(d, panel);
        // The right side is filled before the window is built, since that is when the bar would be
        // placed there.
        if (c.clase == DERECHA_OCUPADA)
            dispborde_setEnBorde(dialogo_getComponente(d), vsttest::crea_componente(IT_STTEXT, "derecha"),
                                 BORDE_DERECHA);
        if (c.elementos)
            comp_setAyuda_u(hijo, L"Lo que hace");
        if (c.receptor)
            dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr));
        // The decision about the bar is taken in this call, so the mode, the help and the border
        // contents all have to be in place before it.
        EXPECT_EQ("(no internal error)", mensaje_de([&] { dialogo_construir_oculto_sin_redisponer(d); }))
            << c.que;
        EXPECT_EQ(c.botones, botones_barra_ayudas(d)) << c.que;
        if (ficticio != nullptr) {
            // The child goes before its dummy parent, which has its own destroy function.
            dialogo_destruye(&d);
            dialogo_destruyeDialogoFicticio(&ficticio);
        }
    }
}

#ifndef _WIN32
TEST_F(DialogoAtrib, NoSideHelpBarOnLinuxUnlessAsked)
{
    // Needs COMO_VISTA unset at the start. The answer is worked out on each call and not
    // remembered: setting the variable further down turns it to true within the same test.
    EXPECT_FALSE(dialogo_es_sistema_operativo_debe_poner_barra_ayudas_lateral());
    Dialogo_t *d = crea("linux");
    dialogo_set_mostrar_barra_ayudas_lateral(d, 2);
    dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr));
    EXPECT_EQ("(no internal error)", mensaje_de([&] { dialogo_construir_oculto_sin_redisponer(d); }));
    env_establece("COMO_VISTA", "1");
    EXPECT_TRUE(dialogo_es_sistema_operativo_debe_poner_barra_ayudas_lateral());
}
#endif

TEST_F(DialogoAtrib, TheDefaultIconFillsADialogWithoutIcons)
{
    Imagen_t *defecto = imagen_creaPredefinida(0, 32, 32);
    // Registering the default does not hand the image over: the test keeps its reference and
    // destroys it at the end.
    dialogo_set_icono_defecto(defecto);
    EXPECT_EQ(defecto, dialogo_get_icono_defecto());
    Dialogo_t *con = crea("conDefecto");
    dialogo_construir_oculto_sin_redisponer(con);
    // One 32 by 32 image is enough to fill both sizes. The dialog was given no icon itself, and
    // the default was in place before its window was built.
    EXPECT_NE(nullptr, con->icono16);
    EXPECT_NE(nullptr, con->icono32);

    // A dialog that gave up the application's icon keeps none.
    Dialogo_t *sin = crea("sinIcono");
    dialogo_setIcono(sin, nullptr);
    dialogo_construir_oculto_sin_redisponer(sin);
    EXPECT_EQ(nullptr, sin->icono16);
    EXPECT_EQ(nullptr, sin->icono32);

    // An icon of its own is taken over: the caller's reference goes to the dialog.
    Dialogo_t *propio = crea("propio");
    dialogo_setIcono(propio, imagen_creaPredefinida(1, 32, 32));
    EXPECT_NE(nullptr, propio->icono16);
    EXPECT_NE(nullptr, propio->icono32);
    // The default is withdrawn and the dialogs destroyed before the image, so nothing still refers
    // to it when it goes. Looping by reference leaves null entries, which TearDown then skips.
    dialogo_set_icono_defecto(nullptr);
    for (Dialogo_t *&d : dialogos_)
        dialogo_destruye(&d);
    imagen_destruye(&defecto);
}

#ifndef _WIN32
// The document reaches the opener as one argument, whatever it holds.
TEST_F(DialogoAtrib, DocumentsReachTheOpenerAsOneArgument)
{
    char *tmp = env_dame_valor("VESTROL_TEMP_DIR");
    ASSERT_NE(nullptr, tmp);
    std::string carpeta = std::string(tmp) + "/abridor";
    ubixstr_destruye(&tmp);
    // Creating the folder has to succeed, so a folder left there by an earlier run stops the test
    // here.
    ASSERT_EQ(0, mkdir(carpeta.c_str(), 0700));
    std::string salida = carpeta + "/argumentos.txt";
    std::string guion = carpeta + "/xdg-open";
    {
        std::FILE *f = std::fopen(guion.c_str(), "w");
        ASSERT_NE(nullptr, f);
        // Stands in for the opener and writes the number of arguments followed by each argument on
        // its own line. The doubled percent sign and backslash survive fprintf, so the shell's
        // printf receives a plain %s and \n.
        std::fprintf(f, "#!/bin/sh\nprintf '%%s\\n' \"$#\" \"$@\" > '%s'\n", salida.c_str());
        std::fclose(f);
        ASSERT_EQ(0, chmod(guion.c_str(), 0700));
    }
    // The search path holds just this folder, so the script is what gets found and a real xdg-open
    // on the machine is never started.
    env_establece("PATH", carpeta.c_str());
    Dialogo_t *d = crea("documento");
    // Spaces, a semicolon, command substitutions and both kinds of quote: a shell would split or
    // expand this text, so it has to arrive unchanged.
    const std::string ruta = carpeta + "/informe; touch " + carpeta + "/hecho $(touch " + carpeta + "/x) 'a' \"b\".pdf";
    EXPECT_TRUE(dialogo_abre_documento_con_programa_asociado(d, ruta.c_str()));
    // Read as soon as the call returns, so the script must have finished by then.
    std::FILE *f = std::fopen(salida.c_str(), "r");
    ASSERT_NE(nullptr, f);
    char linea[1024];
    std::vector<std::string> lineas;
    while (std::fgets(linea, sizeof(linea), f) != nullptr) {
        std::string l(linea);
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        lineas.push_back(l);
    }
    std::fclose(f);
    // The first line is the argument count and the second is the whole path, which shows it was
    // not split at its spaces.
    EXPECT_EQ((std::vector<std::string>{ "1", ruta }), lineas);
    EXPECT_NE(0, access((carpeta + "/hecho").c_str(), F_OK));
    EXPECT_NE(0, access((carpeta + "/x").c_str(), F_OK));

    // Without an opener on the path nothing starts.
    env_establece("PATH", (carpeta + "/vacia").c_str());
    EXPECT_FALSE(dialogo_abre_documento_con_programa_asociado_u(d, L"informe.pdf"));
}
#endif

TEST_F(DialogoAtrib, ResizableAgainReadsTheSavedPlacement)
{
    // A modal fixed-size dialog reads no placement; made resizable it does.
    toolkit_cfgvent_guarda("Dialogo_fijo", 210, 120, FALSO, 500, 400, FALSO, FALSO);
    Dialogo_t *d = dialogo_crea_u("fijo", nullptr, L"", FALSO);
    dialogos_.push_back(d);
    // As with the sizes, UB_LONG_MAX stands for no initial coordinate, so the saved entry has not
    // been used yet.
    EXPECT_EQ(UB_LONG_MAX, d->coordenadaXInicial);
    // Turning resizing on reads the saved placement at once. The query at the end then reports it
    // as recovered, although that happened after creation.
    dialogo_setRedimensionable(d, CIERTO);
    EXPECT_EQ(210, d->coordenadaXInicial);
    EXPECT_EQ(120, d->coordenadaYInicial);
    EXPECT_TRUE(dialogo_se_recupero_posicion_y_dimensiones_iniciales_dialogo_al_crear_dialogo(d));
}

TEST_F(DialogoAtrib, TheFinalPositionGoesBackIntoTheCallersVariables)
{
    Dialogo_t *d = crea("final");
    // The dialog keeps the addresses of these variables and writes to them when it ends, so they
    // must stay alive until dialogo_abrir has returned.
    ublong x = 40, y = 60;
    dialogo_setCoordenadasIniciales_ObteniendolasAlFinalizar(d, &x, &y);
    EXPECT_EQ(40, d->coordenadaXInicial);
    EXPECT_EQ(60, d->coordenadaYInicial);
    dialogo_construir_oculto_sin_redisponer(d);
    ublong cx = 0, cy = 0;
    ubulong ancho = 0, alto = 0;
    dialogo_getDimensiones(d, &cx, &cy, &ancho, &alto);
    // Each output may be null when the caller does not want it.
    dialogo_getDimensiones(d, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(40, cx);
    EXPECT_EQ(60, cy);
    EXPECT_EQ(ancho, dialogo_getComponente(d)->ancho);
    EXPECT_EQ(alto, dialogo_getComponente(d)->alto);
    // Both are overwritten so that finding 40 and 60 afterwards proves they were written back, and
    // are not just the values given at the start.
    x = y = -1;
    // The press of the close box is queued beforehand because dialogo_abrir does not return until
    // the dialog ends.
    headless_dialogo_encola_aspa();
    dialogo_abrir(d);
    EXPECT_EQ(cx, x);
    EXPECT_EQ(cy, y);

    // Both variables are required. The first one is valid here, so the check that fails is the one
    // on the second.
    ublong *nulo = nullptr;
    EXPECT_EQ("(coordenada_y) != NULL",
              expresion_de([&] { dialogo_setCoordenadasIniciales_ObteniendolasAlFinalizar(d, &x, nulo); }));
}

} // namespace
