// Web browsers through the headless table: construction, the page kept
// before the window exists, navigation through the window's history, the
// before-navigate arbitration of the two application handlers, load
// progress, queries, event blocking, handlers taken over and freed, and
// wrong use.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_navegador.h>
#include <vestrol/evtaccion.h>
#include <vestrol/navegador.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the test handlers saw.
struct Registro {
    // Entries such as "2:x": the number of the handler and the datum it received, in order of
    // call.
    std::vector<std::string> llamadas;
    // What the second before-navigate handler will answer. A test sets it before the navigation.
    UBBOOL respuesta2 = FALSO;
    // Each call adds one flag, so the length of a list also shows how often its handler ran.
    std::vector<UBBOOL> siguiente, anterior;
    // The native layer's blocking state as sampled inside the second handler. It has to be taken
    // there because the flag is restored before the navigation call returns.
    std::vector<bool> bloqueado_en_2;
};
// Global because the handlers receive the datum of the event itself, which leaves them no way to
// reach an object of the test.
Registro g_reg;
// The component under test, borrowed from the tree, for the headless calls and for the second
// handler.
Componente_t *g_browser = nullptr;

// Returns nothing, so it has no say in the outcome. The tests use its entry to tell whether it was
// reached.
void i_manejador1(void *, void *dato)
{
    g_reg.llamadas.push_back(std::string("1:") + static_cast<const char *>(dato));
}

// Samples the blocking state before it answers; its return value decides whether the first handler
// runs at all.
UBBOOL i_manejador2(void *, void *dato)
{
    g_reg.llamadas.push_back(std::string("2:") + static_cast<const char *>(dato));
    g_reg.bloqueado_en_2.push_back(headless_navegador_eventos_bloqueados(g_browser) == CIERTO);
    return g_reg.respuesta2;
}

// The datum points to a UBBOOL that tells whether there is a page to go forward to; the value is
// copied during the call.
void i_siguiente(void *, void *dato)
{
    g_reg.siguiente.push_back(*static_cast<UBBOOL *>(dato));
}

void i_anterior(void *, void *dato)
{
    g_reg.anterior.push_back(*static_cast<UBBOOL *>(dato));
}

// A callback with a block of its own, so a leak of it shows in the balance.
template <class F>
callback_t *manejador(F funcion)
{
    // The template accepts handlers with different return types and casts them to the generic
    // function pointer that a callback stores. Whoever calls one must cast it back to its real
    // signature first.
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(funcion), UBIXSPY_CALLOC(1, int));
}

// Copies and destroys a string returned by the browser. "(null)" keeps a missing string distinct
// from an empty one, which some queries are expected to give.
std::wstring w(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"(null)";
    widestr_destruye(&texto);
    return s;
}

// A std::string must not be built from a null pointer, so a function absent from the journal gives
// "(none)".
std::string s_ultima(const char *funcion)
{
    const char *u = headless_diario_ultima(funcion);
    return u != nullptr ? u : "(none)";
}

class NavegadorTest : public VstTestToolkit {
protected:
    // The globals outlive each test, so they are reset here to keep one test's calls out of the
    // next.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_reg = Registro();
        g_browser = nullptr;
    }

    // Some tests never open the window, hence the check before closing. The headless browser state
    // is reset only after the component that used it has gone.
    void TearDown() override
    {
        if (raiz_ != nullptr) {
            if (raiz_->creado == CIERTO)
                comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        headless_navegador_reinicia();
        g_browser = nullptr;
        VstTestToolkit::TearDown();
    }

    // A browser in a panel; the panel opens when asked.
    WebBrowser_t *en_panel(bool abrir)
    {
        // web_crea returns the component and fills in the record; the panel then owns both through
        // the component. g_browser is set before the window opens, so that it is valid for
        // anything that runs during the opening.
        WebBrowser_t *browser = nullptr;
        Componente_t *comp = web_crea("web", &browser, CIERTO);
        Panel_t *panel = panel_crea("p");
        raiz_ = panel_getComp(panel);
        panel_anade(panel, comp);
        g_browser = comp;
        if (abrir)
            abre();
        return browser;
    }

    // Separate from en_panel so a test can act on the record first and create the window later.
    void abre() { comp_abrir(raiz_); }

    Componente_t *raiz_ = nullptr;
};

TEST_F(NavegadorTest, ConstructorsKeepTheirArguments)
{
    struct Caso {
        const char *nombre;
        std::function<Componente_t *(WebBrowser_t **)> crea;
        ubulong ancho, alto;
        UBBOOL menu;
    };
    // web_crea has no size parameters and leaves both dimensions at UB_ULONG_MAX, which stands for
    // no size requested.
    const Caso casos[] = {
        {"no size, menu", [](WebBrowser_t **b) { return web_crea("w", b, CIERTO); }, UB_ULONG_MAX, UB_ULONG_MAX,
         CIERTO},
        {"no size, no menu", [](WebBrowser_t **b) { return web_crea("w", b, FALSO); }, UB_ULONG_MAX, UB_ULONG_MAX,
         FALSO},
        {"sized", [](WebBrowser_t **b) { return web_crea_con_tamanyo("w", b, 640, 480, FALSO); }, 640, 480, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        WebBrowser_t *browser = nullptr;
        Componente_t *comp = c.crea(&browser);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(comp->tipo, IT_BROWSER);
        EXPECT_EQ(web_getBrowser(comp), browser);
        EXPECT_EQ(web_getComp(browser), comp);
        EXPECT_EQ(web_esBrowser(comp), CIERTO);
        ubulong ancho = 0, alto = 0;
        web_getTamanyo(browser, &ancho, &alto);
        EXPECT_EQ(ancho, c.ancho);
        EXPECT_EQ(alto, c.alto);
        EXPECT_EQ(web_se_muestra_menu_contextual(browser), c.menu);
        EXPECT_EQ(web_se_bloquea_eventos(browser), FALSO);
        EXPECT_EQ(web_getPagina(browser), nullptr);
        EXPECT_EQ(comp->tabStop, CIERTO);
        // The library's own handler is there from construction, before the application has
        // supplied either of its two.
        EXPECT_NE(web_dame_manejador_before_navigate(browser), nullptr);
        // Start as a non-null dummy value, so that the null results prove the call wrote both. The
        // dummy is only compared, never followed.
        callback_t *sig = reinterpret_cast<callback_t *>(1), *ant = reinterpret_cast<callback_t *>(1);
        web_dame_manejadores_botones_navegacion(browser, &sig, &ant);
        EXPECT_EQ(sig, nullptr);
        EXPECT_EQ(ant, nullptr);
        comp_destruye(&comp);
    }
    // Without a record pointer the component is still made.
    Componente_t *comp = web_crea("w", nullptr, FALSO);
    EXPECT_EQ(web_esBrowser(comp), CIERTO);
    comp_destruye(&comp);
}

// A page asked for without a window waits in the record (the last one
// wins); the new window loads it, later pages go to the window at once.
TEST_F(NavegadorTest, PageKeptBeforeTheWindowExists)
{
    WebBrowser_t *browser = en_panel(false);
    web_cargaPagina_u(browser, L"https://example.org/uno");
    // The second address contains a semicolon, an ampersand and spaces, and must come through
    // exactly as written.
    web_cargaPagina(browser, "https://example.org/dos?a=1&b=2;rm -rf x");
    EXPECT_EQ(headless_diario_cuenta("web_cargaPagina"), 0u);
    EXPECT_STREQ(web_getPagina(browser), L"https://example.org/dos?a=1&b=2;rm -rf x");

    abre();
    // The kept page is loaded by the window as it is created, and that is logged under a different
    // name from a direct load. This is why the count of web_cargaPagina below is 1 and not 2.
    EXPECT_EQ(s_ultima("web_ventana_carga"), "\"https://example.org/dos?a=1&b=2;rm -rf x\"");
    ASSERT_NE(headless_navegador_pagina_actual(g_browser), nullptr);
    EXPECT_STREQ(headless_navegador_pagina_actual(g_browser), L"https://example.org/dos?a=1&b=2;rm -rf x");

    web_cargaPagina_u(browser, L"file:///ayuda/indice.html");
    EXPECT_EQ(headless_diario_cuenta("web_cargaPagina"), 1u);
    EXPECT_EQ(s_ultima("web_cargaPagina"), "\"file:///ayuda/indice.html\"");
    EXPECT_EQ(w(web_dame_url_actual(browser)), L"file:///ayuda/indice.html");
    EXPECT_STREQ(web_getPagina(browser), L"file:///ayuda/indice.html");

    // Keeping the scroll position replaces the current page in place.
    web_carga_pagina_manteniendo_scroll(browser, L"file:///ayuda/indice.html#b");
    // The page kept from before and the help index; the load that keeps the scroll added none.
    EXPECT_EQ(headless_navegador_num_paginas(g_browser), 2u);
    EXPECT_EQ(w(web_dame_url_actual(browser)), L"file:///ayuda/indice.html#b");
    EXPECT_STREQ(web_getPagina(browser), L"file:///ayuda/indice.html#b");
}

// Next and previous walk the window's history; the application's handlers
// hear after each move whether a next and a previous page exist.
TEST_F(NavegadorTest, NavigationThroughTheHistory)
{
    // Opened at once, because moving through the history requires a window.
    WebBrowser_t *browser = en_panel(true);
    callback_t *sig = manejador(i_siguiente), *ant = manejador(i_anterior);
    web_carga_manejadores_botones_navegacion(browser, &sig, &ant);
    EXPECT_EQ(sig, nullptr);
    EXPECT_EQ(ant, nullptr);
    // Leaves the history as a, b, c with c as the current page, where the steps below begin.
    for (const wchar_t *p : {L"a", L"b", L"c"})
        web_cargaPagina_u(browser, p);
    struct Paso {
        const char *nombre;
        void (*mueve)(WebBrowser_t *);
        const wchar_t *pagina;
        UBBOOL hay_siguiente, hay_anterior;
    };
    // Each step starts on the page the previous one reached. Moving past either end keeps the page
    // but still calls both handlers, once each, with the same flags as before.
    const Paso pasos[] = {
        {"back to b", web_cargaPaginaAnterior, L"b", CIERTO, CIERTO},
        {"back to a", web_cargaPaginaAnterior, L"a", CIERTO, FALSO},
        {"no page before a", web_cargaPaginaAnterior, L"a", CIERTO, FALSO},
        {"forward to b", web_cargaPaginaSiguiente, L"b", CIERTO, CIERTO},
        {"forward to c", web_cargaPaginaSiguiente, L"c", FALSO, CIERTO},
        {"no page after c", web_cargaPaginaSiguiente, L"c", FALSO, CIERTO},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        // Emptied before each move, so the comparison with a one-element list also proves that the
        // handler ran exactly once.
        g_reg.siguiente.clear();
        g_reg.anterior.clear();
        p.mueve(browser);
        EXPECT_EQ(w(web_dame_url_actual(browser)), p.pagina);
        EXPECT_EQ(g_reg.siguiente, std::vector<UBBOOL>{p.hay_siguiente});
        EXPECT_EQ(g_reg.anterior, std::vector<UBBOOL>{p.hay_anterior});
    }
    // A load from the middle drops the pages after it.
    web_cargaPaginaAnterior(browser);
    web_cargaPagina_u(browser, L"d");
    EXPECT_EQ(headless_navegador_num_paginas(g_browser), 3u);
    EXPECT_EQ(g_reg.siguiente.back(), FALSO);
}

// The library's before-navigate handler: the second application handler
// runs with the events blocked and decides; CIERTO skips the first and
// gives the browser the focus.
TEST_F(NavegadorTest, BeforeNavigateArbitratesTheTwoHandlers)
{
    struct Caso {
        const char *nombre;
        bool con1, con2;
        UBBOOL respuesta2;
        UBBOOL bloqueados; // the record's flag, restored after the second
        UBBOOL esperada;
        std::vector<std::string> llamadas;
        bool foco;
    };
    // `llamadas` fixes the order as well as the set: the second handler comes first, and "1:x"
    // follows only if it answered FALSO. The last row starts with the events already blocked, to
    // show that the old value is put back and not simply cleared.
    const Caso casos[] = {
        {"no handler", false, false, FALSO, FALSO, FALSO, {}, false},
        {"first only", true, false, FALSO, FALSO, FALSO, {"1:x"}, false},
        {"second says no", true, true, FALSO, FALSO, FALSO, {"2:x", "1:x"}, false},
        {"second says yes", true, true, CIERTO, FALSO, CIERTO, {"2:x"}, true},
        {"second only, yes, events kept blocked", false, true, CIERTO, CIERTO, CIERTO, {"2:x"}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        g_reg = Registro();
        g_reg.respuesta2 = c.respuesta2;
        WebBrowser_t *browser = en_panel(true);
        if (c.con1) {
            callback_t *h = manejador(i_manejador1);
            web_carga_manejador_before_navigate1(browser, &h);
            EXPECT_EQ(h, nullptr);
        }
        if (c.con2) {
            callback_t *h = manejador(i_manejador2);
            web_carga_manejador_before_navigate2(browser, &h);
            EXPECT_EQ(h, nullptr);
        }
        // Comes before the journal is emptied, so this call is not counted among those the
        // arbitration makes.
        web_bloquea_eventos(browser, c.bloqueados);
        headless_diario_limpia();
        // An array and not a literal, because the handlers take a pointer to non-constant data.
        char dato[] = "x";
        EXPECT_EQ(headless_navegador_antes_de_navegar(g_browser, dato), c.esperada);
        EXPECT_EQ(g_reg.llamadas, c.llamadas);
        EXPECT_EQ(headless_diario_cuenta("setFoco") != 0, c.foco);
        if (c.con2) {
            EXPECT_EQ(g_reg.bloqueado_en_2, std::vector<bool>{true});
            // One call blocks the events before the second handler and one restores the record's
            // flag after it. Without a second handler there is nothing to protect and neither call
            // is made.
            EXPECT_EQ(headless_diario_cuenta("web_bloquea_eventos"), 2u);
            EXPECT_EQ(s_ultima("web_bloquea_eventos"), std::to_string(c.bloqueados));
        } else {
            EXPECT_EQ(headless_diario_cuenta("web_bloquea_eventos"), 0u);
        }
        EXPECT_EQ(headless_navegador_eventos_bloqueados(g_browser), c.bloqueados);
        // Each case builds a new tree in raiz_, so the old one has to be released here.
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

// Blocking events without a window only changes the record; the new window
// takes the flag, and later changes reach it.
TEST_F(NavegadorTest, EventBlockingReachesTheWindowOnlyWhenItExists)
{
    WebBrowser_t *browser = en_panel(false);
    web_bloquea_eventos(browser, CIERTO);
    EXPECT_EQ(web_se_bloquea_eventos(browser), CIERTO);
    // The journal stays empty: with no window, the native layer has not been told.
    EXPECT_EQ(headless_diario_cuenta("web_bloquea_eventos"), 0u);
    abre();
    EXPECT_EQ(headless_navegador_eventos_bloqueados(g_browser), CIERTO);
    web_bloquea_eventos(browser, FALSO);
    EXPECT_EQ(s_ultima("web_bloquea_eventos"), "0");
    EXPECT_EQ(headless_navegador_eventos_bloqueados(g_browser), FALSO);
}

// Counts the calls of the receiver below, and g_codigo keeps the code of the last one.
int g_acciones = 0;
UBBOOL g_codigo = FALSO;

void i_accion(EventoAccion_t *evt, void *)
{
    ++g_acciones;
    g_codigo = evtaccion_getCodigo(evt);
}

// The amounts are unknown until the first report; each report fires the
// action receivers.
TEST_F(NavegadorTest, LoadProgress)
{
    WebBrowser_t *browser = en_panel(true);
    comp_anadeReceptorAccion(g_browser, rcpaccion_creaConDato(i_accion, nullptr));
    ubulong cargado = 0, a_cargar = 0;
    // Until a report arrives the record holds ULONG_MAX as the amount loaded, and reading it is an
    // error instead of yielding that number.
    EXPECT_ERROR_INTERNO(web_dame_valores_progreso_carga(browser, &cargado, &a_cargar),
                         "webBrowser->tam_cargado != ULONG_MAX");
    g_acciones = 0;
    struct Caso {
        ubulong cargado, a_cargar;
    };
    // The start, middle and end of one load. A loaded amount of 0 is a known value and must be
    // readable.
    const Caso casos[] = {{0, 1000}, {512, 1000}, {1000, 1000}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.cargado));
        headless_navegador_progreso(g_browser, c.cargado, c.a_cargar);
        web_dame_valores_progreso_carga(browser, &cargado, &a_cargar);
        EXPECT_EQ(cargado, c.cargado);
        EXPECT_EQ(a_cargar, c.a_cargar);
    }
    EXPECT_EQ(g_acciones, 3);
    EXPECT_EQ(g_codigo, CIERTO); // raised by program
    // A report of an unknown total is refused when read back.
    web_notifica_progreso_carga_pagina(browser, 10, UB_ULONG_MAX);
    // The loaded amount, 10, is valid, so the first check passes and the one on the total is the
    // one that fails.
    EXPECT_ERROR_INTERNO(web_dame_valores_progreso_carga(browser, &cargado, &a_cargar),
                         "webBrowser->tam_a_cargar != ULONG_MAX");
}

// Queries go to the native layer, with or without a window.
TEST_F(NavegadorTest, QueriesReachTheNativeLayer)
{
    WebBrowser_t *browser = en_panel(false);
    // Needs neither a record nor a window, and each call asks the native layer again: the answer
    // changes at once and the journal counts two.
    EXPECT_EQ(web_hayBrowser(), CIERTO);
    headless_navegador_pon_hay_browser(FALSO);
    EXPECT_EQ(web_hayBrowser(), FALSO);
    EXPECT_EQ(headless_diario_cuenta("web_hayBrowser"), 2u);
    abre();
    EXPECT_EQ(w(web_version_browser(browser)), L"headless 1.0");
    // Nothing is selected and no page is loaded, and both queries give an empty string, not null.
    EXPECT_EQ(w(web_getSeleccion(browser)), L"");
    EXPECT_EQ(w(web_dame_url_actual(browser)), L"");
    EXPECT_EQ(web_busca_cadena(browser, L"ayuda", 1, 0), FALSO);
    EXPECT_EQ(s_ultima("web_busca_cadena"), "\"ayuda\", 1, 0");
}

// Handlers are taken over; each slot is set once; destruction frees them
// all (the fixture checks the memory balance).
TEST_F(NavegadorTest, HandlersAreTakenOverOnceAndFreed)
{
    // The component is never opened, which is what makes the next and previous calls in the table
    // fail.
    WebBrowser_t *browser = nullptr;
    Componente_t *comp = web_crea("w", &browser, FALSO);
    callback_t *h1 = manejador(i_manejador1), *h2 = manejador(i_manejador2);
    callback_t *sig = manejador(i_siguiente), *ant = manejador(i_anterior);
    web_carga_manejador_before_navigate1(browser, &h1);
    web_carga_manejador_before_navigate2(browser, &h2);
    web_carga_manejadores_botones_navegacion(browser, &sig, &ant);
    callback_t *dado_sig = nullptr, *dado_ant = nullptr;
    web_dame_manejadores_botones_navegacion(browser, &dado_sig, &dado_ant);
    EXPECT_NE(dado_sig, nullptr);
    EXPECT_NE(dado_ant, nullptr);

    // A single spare handler serves all the refused calls, since a refusal leaves it with the
    // test.
    callback_t *otro = manejador(i_manejador1);
    // A valid address holding no handler, unlike the null addresses that other rows pass.
    callback_t *nada = nullptr;
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *expresion;
    };
    // The row that is not a browser stores its panel in raiz_, so TearDown releases it. In the
    // rows with a null address, that check fails before the one for slots already set.
    const Caso casos[] = {
        {"first twice", [&] { web_carga_manejador_before_navigate1(browser, &otro); },
         "webBrowser->callback_before_navigate1 == NULL"},
        {"second twice", [&] { web_carga_manejador_before_navigate2(browser, &otro); },
         "webBrowser->callback_before_navigate2 == NULL"},
        {"navigation twice", [&] { web_carga_manejadores_botones_navegacion(browser, &otro, &nada); },
         "webBrowser->callback_activa_desactiva_siguiente == NULL"},
        {"no next address", [&] { web_carga_manejadores_botones_navegacion(browser, nullptr, &otro); },
         "(callback_activa_desactiva_siguiente) != NULL"},
        {"no previous address", [&] { web_carga_manejadores_botones_navegacion(browser, &otro, nullptr); },
         "(callback_activa_desactiva_anterior) != NULL"},
        {"next page without a window", [&] { web_cargaPaginaSiguiente(browser); },
         "webBrowser->comp->creado == CIERTO"},
        {"previous page without a window", [&] { web_cargaPaginaAnterior(browser); },
         "webBrowser->comp->creado == CIERTO"},
        {"no record", [&] { web_cargaPagina_u(nullptr, L"x"); }, "(webBrowser) != NULL"},
        {"not a browser", [&] { web_getBrowser(raiz_ = panel_getComp(panel_crea("p"))); },
         "comp->tipo == IT_BROWSER"},
        {"no component", [&] { web_getBrowser(nullptr); }, "(comp) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.llamada(), c.expresion);
    }
    EXPECT_NE(otro, nullptr);
    // None of the calls took the spare handler, so the test destroys it; the four accepted ones go
    // with the component.
    callback_nousar_destruye(&otro);
    comp_destruye(&comp);
}

} // namespace
