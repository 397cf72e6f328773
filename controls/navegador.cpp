/* Web-browser components.
 *
 * Unlike most kinds, the browser reaches its table through the kind's cached
 * table, so queries such as web_hayBrowser work without any window; calls
 * that act on a page still wait for the window (and its one-time
 * initialisation), and the page waits in the record until then.
 *
 * The library's before-navigate handler arbitrates the application's two:
 * the second (which answers) runs with the browser's events blocked, and
 * when it answers CIERTO the first is skipped and the browser takes the
 * focus. Every handler is owned by the record and destroyed with it. */
#define VST_LUGAR "navegador (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/navegador.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* The block of the library's before-navigate handler. */
struct i_bloque_before_navigate_t {
    void *dato;
    // Set once at creation. The record holds the handler that carries this block and destroys it
    // in i_destruye, so the handler must not be fired after the record is gone.
    WebBrowser_t *browser;
};

// Shared precondition of the calls that go on to the component: a record without its component is
// as much an internal error as no record at all.
static void i_comprueba(const WebBrowser_t *webBrowser)
{
    vst_assert_no_null(webBrowser);
    vst_assert_no_null(webBrowser->comp);
}

// Looks the table up by kind and not through a component, so no record has to be passed. A kind
// without a table ends in the assertion, so callers use the result untested; they still check the
// one entry they are about to call.
static const webimpl_t *i_impl(void)
{
    compimpl_t *impl = tk_dameImplComponente(IT_BROWSER);
    const webimpl_t *WebImpl = impl != NULL ? static_cast<const webimpl_t *>(compimpl_getDatos(impl)) : NULL;
    vst_assert_no_null(WebImpl);
    return WebImpl;
}

/* The window exists and has run its one-time initialisation. */
static bool i_ventana_lista(const WebBrowser_t *webBrowser)
{
    return webBrowser->comp->creado == CIERTO && webBrowser->comp->inicializado == CIERTO;
}

// Given to comp_crea as the item's destructor, and also the mark by which web_esBrowser recognises
// its own components. The page and the five handlers go before the record because their pointers
// live in it. The component is left alone: this runs as a part of its destruction.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    WebBrowser_t *webBrowser = static_cast<WebBrowser_t *>(*item);
    vst_assert_no_null(webBrowser);
    widestr_destruye(&webBrowser->pagina);
    callback_nousar_destruye(&webBrowser->callback_activa_desactiva_siguiente);
    callback_nousar_destruye(&webBrowser->callback_activa_desactiva_anterior);
    callback_nousar_destruye(&webBrowser->callback_before_navigate);
    callback_nousar_destruye(&webBrowser->callback_before_navigate1);
    callback_nousar_destruye(&webBrowser->callback_before_navigate2);
    UBIXSPY_FREE(item, WebBrowser_t);
}

// The answer can be CIERTO only when the second handler gives it. Without a second handler it
// stays FALSO, no events are blocked, and the first handler, if loaded, is told of the navigation.
// If the second answers FALSO, the first is called after it with the same dato.
static UBBOOL i_before_navigate(void *bloque, void *dato)
{
    i_bloque_before_navigate_t *b = static_cast<i_bloque_before_navigate_t *>(bloque);
    vst_assert_no_null(b);
    WebBrowser_t *webBrowser = b->browser;
    i_comprueba(webBrowser);
    b->dato = dato;
    UBBOOL respuesta = FALSO;
    if (webBrowser->callback_before_navigate2 != NULL) {
        const webimpl_t *impl = i_impl();
        vst_assert_no_null(impl->bloqueaEventos);
        // Goes straight to the native layer and leaves eventos_bloqueados as it was, so the field
        // still holds the application's own choice when the block is lifted below.
        impl->bloqueaEventos(webBrowser->comp, CIERTO);
        respuesta = callback_nousar_lanza_ubbool_dato(webBrowser->callback_before_navigate2, dato);
        // Restores the application's setting instead of simply unblocking. With eventos_bloqueados
        // at CIERTO the events stay blocked after the handler; with FALSO they flow again. A
        // web_bloquea_eventos call made inside the handler changes the field, so it takes effect
        // here too.
        impl->bloqueaEventos(webBrowser->comp, webBrowser->eventos_bloqueados);
    }
    if (respuesta == CIERTO)
        comp_setFoco(webBrowser->comp);
    else if (webBrowser->callback_before_navigate1 != NULL)
        callback_nousar_lanza_void_dato(webBrowser->callback_before_navigate1, dato);
    return respuesta;
}

/* ---- Construction ---- */

Componente_t *web_crea_con_tamanyo(const char *id, WebBrowser_t **browser, ubulong ancho, ubulong alto,
                                   UBBOOL menu_contextual)
{
    // Zeroed memory leaves the four application handlers NULL. The loading functions demand that
    // state, and i_before_navigate tests for it.
    WebBrowser_t *webBrowser = UBIXSPY_CALLOC(1, WebBrowser_t);
    webBrowser->comp = comp_crea(IT_BROWSER, webBrowser, L"", id, NULL, i_destruye);
    webBrowser->pagina = NULL;
    webBrowser->ancho = ancho;
    webBrowser->alto = alto;
    // UB_ULONG_MAX means that no progress has been notified yet; web_dame_valores_progreso_carga
    // treats reading it as an internal error. Zero could not serve, since it is a valid amount
    // loaded.
    webBrowser->tam_cargado = UB_ULONG_MAX;
    webBrowser->tam_a_cargar = UB_ULONG_MAX;
    webBrowser->menu_contextual = menu_contextual;
    webBrowser->eventos_bloqueados = FALSO;
    i_bloque_before_navigate_t *bloque = UBIXSPY_CALLOC(1, i_bloque_before_navigate_t);
    bloque->browser = webBrowser;
    // The cast drops the real signature, so the compiler no longer checks it. Whoever fires this
    // handler must use a call that passes a dato and takes a UBBOOL back, or the function is
    // entered through the wrong type.
    webBrowser->callback_before_navigate =
        callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_before_navigate), bloque);
    // The record is optional for the caller, who can get it later from the component with
    // web_getBrowser.
    if (browser != NULL)
        *browser = webBrowser;
    comp_setTabStop(webBrowser->comp, CIERTO);
    comp_setBorde(webBrowser->comp, FALSO);
    return webBrowser->comp;
}

// UB_ULONG_MAX in both sizes stands for no size given. It is stored as it comes and web_getTamanyo
// hands it back unchanged, so readers must expect it.
Componente_t *web_crea(const char *id, WebBrowser_t **browser, UBBOOL menu_contextual)
{
    return web_crea_con_tamanyo(id, browser, UB_ULONG_MAX, UB_ULONG_MAX, menu_contextual);
}

// Builds the table that i_impl later returns. No entry is checked here: each caller asserts the
// entry it needs just before using it, so a NULL entry shows up at the first call that depends on
// it and not at registration. Several parameters share a type, so swapped arguments would compile;
// keep the order.
void *web_creaImpl(web_cargaPagina_t cargaPagina, web_navega_t cargaPaginaSiguiente,
                   web_navega_t cargaPaginaAnterior, web_cargaPagina_t cargaPaginaManteniendoScroll,
                   web_hayBrowser_t hayBrowser, web_buscaCadena_t buscaCadena, web_dameTexto_t getSeleccion,
                   web_dameTexto_t versionBrowser, web_dameTexto_t dameUrlActual,
                   web_bloqueaEventos_t bloqueaEventos)
{
    webimpl_t *impl = UBIXSPY_CALLOC(1, webimpl_t);
    impl->cargaPagina = cargaPagina;
    impl->cargaPaginaSiguiente = cargaPaginaSiguiente;
    impl->cargaPaginaAnterior = cargaPaginaAnterior;
    impl->cargaPaginaManteniendoScroll = cargaPaginaManteniendoScroll;
    impl->hayBrowser = hayBrowser;
    impl->buscaCadena = buscaCadena;
    impl->getSeleccion = getSeleccion;
    impl->versionBrowser = versionBrowser;
    impl->dameUrlActual = dameUrlActual;
    impl->bloqueaEventos = bloqueaEventos;
    return impl;
}

// A question, not a demand: a component of another kind gives FALSO. The destructor is compared as
// well as the kind, so an IT_BROWSER component made elsewhere with its own destructor is not taken
// for one of these.
UBBOOL web_esBrowser(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->tipo == IT_BROWSER && comp->destruyeItem == i_destruye ? CIERTO : FALSO;
}

// Unlike web_esBrowser this insists: a component of another kind is an internal error, because its
// item would be read as the wrong record.
WebBrowser_t *web_getBrowser(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_BROWSER);
    WebBrowser_t *webBrowser = static_cast<WebBrowser_t *>(comp->item);
    vst_assert_no_null(webBrowser);
    return webBrowser;
}

Componente_t *web_getComp(WebBrowser_t *browser)
{
    i_comprueba(browser);
    return browser->comp;
}

/* ---- Pages and navigation ---- */

static void i_guarda_pagina(WebBrowser_t *webBrowser, const wchar_t *pagina)
{
    i_comprueba(webBrowser);
    vst_assert_no_null(pagina);
    // Copied before the old page is released, because the caller may pass the very pointer
    // web_getPagina returned; releasing first would leave nothing to copy.
    wchar_t *copia = widestr_copia(pagina);
    widestr_destruye(&webBrowser->pagina);
    webBrowser->pagina = copia;
}

// The page is recorded in every case, and the native layer gets the record's copy, not the
// caller's string. While the window is not ready a second call replaces the first, so only the
// last page requested remains.
void web_cargaPagina_u(WebBrowser_t *browser, const wchar_t *pagina)
{
    i_guarda_pagina(browser, pagina);
    if (i_ventana_lista(browser)) {
        const webimpl_t *impl = i_impl();
        vst_assert_no_null(impl->cargaPagina);
        impl->cargaPagina(browser->comp, browser->pagina);
    }
}

// The converted string is temporary: web_cargaPagina_u keeps its own copy, so this one is released
// here.
void web_cargaPagina(WebBrowser_t *browser, const char *pagina)
{
    vst_assert_no_null(pagina);
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(pagina);
    vst_assert_no_null(ancho);
    web_cargaPagina_u(browser, ancho);
    widestr_destruye(&ancho);
}

// Records the page exactly as web_cargaPagina_u does but uses another entry of the table. Before
// the window is created only the page is kept; the record has no field for the wish to keep the
// scroll position.
void web_carga_pagina_manteniendo_scroll(WebBrowser_t *browser, const wchar_t *pagina)
{
    i_guarda_pagina(browser, pagina);
    if (browser->comp->creado == CIERTO) {
        const webimpl_t *impl = i_impl();
        vst_assert_no_null(impl->cargaPaginaManteniendoScroll);
        impl->cargaPaginaManteniendoScroll(browser->comp, browser->pagina);
    }
}

// Moving through the history needs a window. Unlike a page load, nothing is recorded to be done
// later, so calling this before creation is an internal error.
void web_cargaPaginaSiguiente(WebBrowser_t *browser)
{
    WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert(webBrowser->comp->creado == CIERTO);
    const webimpl_t *impl = i_impl();
    vst_assert_no_null(impl->cargaPaginaSiguiente);
    impl->cargaPaginaSiguiente(webBrowser->comp);
}

// The same rule as web_cargaPaginaSiguiente: the window must exist already.
void web_cargaPaginaAnterior(WebBrowser_t *browser)
{
    WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert(webBrowser->comp->creado == CIERTO);
    const webimpl_t *impl = i_impl();
    vst_assert_no_null(impl->cargaPaginaAnterior);
    impl->cargaPaginaAnterior(webBrowser->comp);
}

// The string belongs to the record and lasts until the next page load or the browser's
// destruction. It is NULL before the first load. It holds the page last requested, while
// web_dame_url_actual asks the native layer.
const wchar_t *web_getPagina(const WebBrowser_t *browser)
{
    i_comprueba(browser);
    return browser->pagina;
}

/* ---- Queries ---- */

static wchar_t *i_texto(WebBrowser_t *browser, web_dameTexto_t funcion)
{
    i_comprueba(browser);
    // The three text queries arrive here with the entry already taken from the table, so this is
    // where a missing one is caught.
    vst_assert_no_null(funcion);
    return funcion(browser->comp);
}

wchar_t *web_dame_url_actual(WebBrowser_t *browser)
{
    return i_texto(browser, i_impl()->dameUrlActual);
}

wchar_t *web_getSeleccion(WebBrowser_t *browser)
{
    return i_texto(browser, i_impl()->getSeleccion);
}

wchar_t *web_version_browser(WebBrowser_t *browser)
{
    return i_texto(browser, i_impl()->versionBrowser);
}

UBBOOL web_hayBrowser(void)
{
    const webimpl_t *impl = i_impl();
    vst_assert_no_null(impl->hayBrowser);
    return impl->hayBrowser();
}

UBBOOL web_busca_cadena(WebBrowser_t *browser, const wchar_t *texto, unsigned short flag1, unsigned short flag2)
{
    i_comprueba(browser);
    vst_assert_no_null(texto);
    const webimpl_t *impl = i_impl();
    vst_assert_no_null(impl->buscaCadena);
    return impl->buscaCadena(browser->comp, texto, flag1, flag2);
}

/* ---- Handlers ---- */

void web_carga_manejador_before_navigate1(WebBrowser_t *browser, callback_t **manejador)
{
    WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert_no_null(manejador);
    // The slot can be filled once; replacing a handler would lose the only pointer to the old one.
    vst_assert(webBrowser->callback_before_navigate1 == NULL);
    // Ownership passes to the record and the caller's pointer is cleared below, so the handler has
    // one owner and i_destruye is what releases it.
    webBrowser->callback_before_navigate1 = *manejador;
    *manejador = NULL;
}

void web_carga_manejador_before_navigate2(WebBrowser_t *browser, callback_t **manejador)
{
    WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert_no_null(manejador);
    // Filled once, as with the first handler. Loading this one is what makes i_before_navigate
    // block events and ask for an answer.
    vst_assert(webBrowser->callback_before_navigate2 == NULL);
    webBrowser->callback_before_navigate2 = *manejador;
    *manejador = NULL;
}

void web_carga_manejadores_botones_navegacion(WebBrowser_t *browser, callback_t **callback_activa_desactiva_siguiente,
                                              callback_t **callback_activa_desactiva_anterior)
{
    WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert_no_null(callback_activa_desactiva_siguiente);
    vst_assert_no_null(callback_activa_desactiva_anterior);
    // All checks on the pair come before either handler is moved, so the two slots are filled
    // together or not at all.
    vst_assert(webBrowser->callback_activa_desactiva_siguiente == NULL);
    vst_assert(webBrowser->callback_activa_desactiva_anterior == NULL);
    webBrowser->callback_activa_desactiva_siguiente = *callback_activa_desactiva_siguiente;
    webBrowser->callback_activa_desactiva_anterior = *callback_activa_desactiva_anterior;
    *callback_activa_desactiva_siguiente = NULL;
    *callback_activa_desactiva_anterior = NULL;
}

// Lends the library's arbitrating handler, not one of the application's two. The record still owns
// it, so the caller must not destroy it.
callback_t *web_dame_manejador_before_navigate(WebBrowser_t *browser)
{
    i_comprueba(browser);
    return browser->callback_before_navigate;
}

// Both handlers are lent, not handed over, and either is NULL when none was loaded.
void web_dame_manejadores_botones_navegacion(WebBrowser_t *browser, callback_t **callback_activa_desactiva_siguiente,
                                             callback_t **callback_activa_desactiva_anterior)
{
    i_comprueba(browser);
    vst_assert_no_null(callback_activa_desactiva_siguiente);
    vst_assert_no_null(callback_activa_desactiva_anterior);
    *callback_activa_desactiva_siguiente = browser->callback_activa_desactiva_siguiente;
    *callback_activa_desactiva_anterior = browser->callback_activa_desactiva_anterior;
}

/* ---- Events, flags and progress ---- */

void web_bloquea_eventos(WebBrowser_t *browser, UBBOOL bloquear)
{
    i_comprueba(browser);
    // Recorded before the window is looked at: without a ready window the field is all that
    // remains of the request, and i_before_navigate restores from it.
    browser->eventos_bloqueados = bloquear;
    if (i_ventana_lista(browser)) {
        const webimpl_t *impl = i_impl();
        vst_assert_no_null(impl->bloqueaEventos);
        impl->bloqueaEventos(browser->comp, bloquear);
    }
}

// Tells the application's setting. The passing block around the second before-navigate handler
// does not show here.
UBBOOL web_se_bloquea_eventos(const WebBrowser_t *browser)
{
    i_comprueba(browser);
    return browser->eventos_bloqueados;
}

UBBOOL web_se_muestra_menu_contextual(const WebBrowser_t *browser)
{
    i_comprueba(browser);
    return browser->menu_contextual;
}

void web_notifica_progreso_carga_pagina(WebBrowser_t *browser, ubulong cargado, ubulong a_cargar)
{
    i_comprueba(browser);
    // Both amounts are stored before the action is fired, so a receiver that calls
    // web_dame_valores_progreso_carga from it reads the new pair.
    browser->tam_cargado = cargado;
    browser->tam_a_cargar = a_cargar;
    comp_procesaAccion(browser->comp, 1);
}

void web_dame_valores_progreso_carga(const WebBrowser_t *browser, ubulong *cargado, ubulong *a_cargar)
{
    const WebBrowser_t *webBrowser = browser;
    vst_assert_no_null(webBrowser);
    vst_assert_no_null(cargado);
    vst_assert_no_null(a_cargar);
    // Asking before the first notification is an internal error. The message texts give the
    // condition that should have held, which is why they read as the opposite of the test.
    if (webBrowser->tam_cargado == UB_ULONG_MAX)
        error_interno("webBrowser->tam_cargado != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    if (webBrowser->tam_a_cargar == UB_ULONG_MAX)
        error_interno("webBrowser->tam_a_cargar != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    *cargado = webBrowser->tam_cargado;
    *a_cargar = webBrowser->tam_a_cargar;
}

// The size asked for at creation, not one measured from the window; UB_ULONG_MAX when the browser
// came from web_crea.
void web_getTamanyo(const WebBrowser_t *browser, ubulong *ancho, ubulong *alto)
{
    i_comprueba(browser);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = browser->ancho;
    *alto = browser->alto;
}
