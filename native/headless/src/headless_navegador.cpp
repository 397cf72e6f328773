// The web-browser kind's table in the headless layer.
//
// Every slot is journaled; pages are kept as texts in a history per window
// and never opened. A window's state is valid only while its component is a
// window of the layer: a state left over from before a reset is dropped when
// it is next looked up.
#include "headless_int.h"

#include <headless/headless_navegador.h>
#include <headless/headless_ventanas.h>
#include <vestrol/navegador.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixstr.h>

#include <string>
#include <unordered_map>
#include <vector>

// Simulates browser navigation with a list of page strings and a current index per component, and
// gives the library a table of functions that drive it. Window creation seeds the entry from the
// component's record. Later loads and moves update the list or index and then tell the
// application's handlers whether a next and a previous page exist. A load for a component with no
// entry is dropped, so the creation hook has to run first. The entries live in one map, while the
// answer to whether a browser exists is a single flag shared by all windows.
void *headless_crea_tabla_navegador(void);
void headless_navegador_ventana_creada(Componente_t *comp);
void headless_navegador_ventana_cerrada(const Componente_t *comp);

namespace {

struct i_ventana_t {
    // Oldest page first. Pages after actual are the ones that "next" can reach, and an ordinary
    // load discards them.
    std::vector<std::wstring> paginas;
    size_t actual = 0; // valid when paginas is not empty
    // Only recorded here and reported by headless_navegador_eventos_bloqueados; loads and moves do
    // not consult it.
    UBBOOL bloqueado = FALSO;
};

UBBOOL s_hay_browser = CIERTO;

std::unordered_map<const Componente_t *, i_ventana_t> &i_ventanas(void)
{
    // Built on the first call, so it is ready whatever the order in which static objects of other
    // sources are initialised.
    static std::unordered_map<const Componente_t *, i_ventana_t> ventanas;
    return ventanas;
}

// Returns NULL both for an unknown component and for a stale entry, which it erases on the way.
// The pointer goes to the map's own element: adding other windows does not move it, but closing
// this one or a reset ends its life.
i_ventana_t *i_ventana(const Componente_t *comp)
{
    auto it = i_ventanas().find(comp);
    if (it == i_ventanas().end())
        return NULL;
    if (headless_ventana_existe(comp) == FALSO) {
        i_ventanas().erase(it);
        return NULL;
    }
    return &it->second;
}

wchar_t *i_copia(const std::wstring &texto)
{
    return widestr_copia(texto.c_str());
}

// The application's navigation handlers learn whether a next and a previous
// page exist.
void i_avisa_botones(Componente_t *comp, const i_ventana_t &v)
{
    callback_t *siguiente = NULL, *anterior = NULL;
    web_dame_manejadores_botones_navegacion(web_getBrowser(comp), &siguiente, &anterior);
    // Written as actual + 1 < size because size - 1 would wrap on an empty list. With three pages
    // and actual 1 both flags are CIERTO; with actual 2 only the previous one is. Both are
    // computed before either handler runs, since a handler may navigate or close the window and v
    // must not be read after that.
    UBBOOL hay_siguiente = !v.paginas.empty() && v.actual + 1 < v.paginas.size() ? CIERTO : FALSO;
    UBBOOL hay_anterior = !v.paginas.empty() && v.actual > 0 ? CIERTO : FALSO;
    if (siguiente != NULL)
        callback_nousar_lanza_void_dato(siguiente, &hay_siguiente);
    if (anterior != NULL)
        callback_nousar_lanza_void_dato(anterior, &hay_anterior);
}

// Replacing overwrites the current entry and keeps the pages on both sides; with an empty history
// there is nothing to replace, so the page is appended instead.
void i_carga(Componente_t *comp, const wchar_t *pagina, bool reemplaza)
{
    i_ventana_t *v = i_ventana(comp);
    if (v == NULL || pagina == NULL)
        return;
    if (reemplaza && !v->paginas.empty()) {
        v->paginas[v->actual] = pagina;
    } else {
        // Loading D at the first of A, B, C leaves A, D with actual 1. The guard matters: on an
        // empty list, resize(actual + 1) would add a blank page before the new one.
        if (!v->paginas.empty())
            v->paginas.resize(v->actual + 1);
        v->paginas.emplace_back(pagina);
        v->actual = v->paginas.size() - 1;
    }
    i_avisa_botones(comp, *v);
}

void i_cargaPagina(Componente_t *comp, const wchar_t *pagina)
{
    headless_diario_anota("web_cargaPagina", comp, headless_arg_texto(pagina));
    i_carga(comp, pagina, false);
}

// Only the sign of paso counts, and the move is one page. At either end the index stays put, yet
// the handlers are still told the button state.
void i_mueve(Componente_t *comp, int paso)
{
    i_ventana_t *v = i_ventana(comp);
    if (v == NULL || v->paginas.empty())
        return;
    if (paso > 0 && v->actual + 1 < v->paginas.size())
        v->actual++;
    else if (paso < 0 && v->actual > 0)
        v->actual--;
    i_avisa_botones(comp, *v);
}

void i_siguiente(Componente_t *comp)
{
    headless_diario_anota("web_cargaPaginaSiguiente", comp, std::string());
    i_mueve(comp, 1);
}

void i_anterior(Componente_t *comp)
{
    headless_diario_anota("web_cargaPaginaAnterior", comp, std::string());
    i_mueve(comp, -1);
}

// There is no scroll position to keep, so the request is modelled by its effect on the history:
// the current page changes and the number of pages does not grow.
void i_cargaManteniendoScroll(Componente_t *comp, const wchar_t *pagina)
{
    headless_diario_anota("web_carga_pagina_manteniendo_scroll", comp, headless_arg_texto(pagina));
    i_carga(comp, pagina, true);
}

UBBOOL i_hayBrowser(void)
{
    headless_diario_anota("web_hayBrowser", NULL, std::string());
    return s_hay_browser;
}

// No page is rendered, so no text is ever found.
UBBOOL i_buscaCadena(Componente_t *comp, const wchar_t *texto, unsigned short flag1, unsigned short flag2)
{
    headless_diario_anota("web_busca_cadena", comp, headless_argumentos_t().texto(texto).num(flag1).num(flag2));
    return FALSO;
}

wchar_t *i_getSeleccion(Componente_t *comp)
{
    headless_diario_anota("web_getSeleccion", comp, std::string());
    return widestr_copia(L"");
}

wchar_t *i_version(Componente_t *comp)
{
    headless_diario_anota("web_version_browser", comp, std::string());
    return widestr_copia(L"headless 1.0");
}

// Both paths return a string made by widestr_copia, so the caller gets the same kind of result
// with or without a page, and never a pointer into the history.
wchar_t *i_urlActual(Componente_t *comp)
{
    headless_diario_anota("web_dame_url_actual", comp, std::string());
    const i_ventana_t *v = i_ventana(comp);
    if (v == NULL || v->paginas.empty())
        return widestr_copia(L"");
    return i_copia(v->paginas[v->actual]);
}

void i_bloqueaEventos(Componente_t *comp, UBBOOL bloquear)
{
    headless_diario_anota("web_bloquea_eventos", comp, headless_arg_num(bloquear));
    i_ventana_t *v = i_ventana(comp);
    if (v != NULL)
        v->bloqueado = bloquear;
}

} // namespace

// The arguments are matched by position. Several slots share a signature, for example next and
// previous, so exchanging them would compile and silently swap the behaviour.
void *headless_crea_tabla_navegador(void)
{
    return web_creaImpl(i_cargaPagina, i_siguiente, i_anterior, i_cargaManteniendoScroll, i_hayBrowser,
                        i_buscaCadena, i_getSeleccion, i_version, i_urlActual, i_bloqueaEventos);
}

// A new window reads the record: the page kept and the events-blocked flag.
void headless_navegador_ventana_creada(Componente_t *comp)
{
    // Only records of the library's own constructors: tests build components
    // of this kind with records of their own.
    if (comp == NULL || comp->tipo != IT_BROWSER || web_esBrowser(comp) == FALSO)
        return;
    WebBrowser_t *browser = web_getBrowser(comp);
    i_ventana_t v;
    v.bloqueado = web_se_bloquea_eventos(browser);
    // Stored before the load below, because i_carga looks the entry up and would otherwise ignore
    // the page. Assigning also discards any history left under the same address.
    i_ventanas()[comp] = v;
    const wchar_t *pagina = web_getPagina(browser);
    if (pagina != NULL) {
        headless_diario_anota("web_ventana_carga", comp, headless_arg_texto(pagina));
        i_carga(comp, pagina, false);
    }
}

void headless_navegador_ventana_cerrada(const Componente_t *comp)
{
    i_ventanas().erase(comp);
}

void headless_navegador_pon_hay_browser(UBBOOL hay)
{
    s_hay_browser = hay;
}

void headless_navegador_reinicia(void)
{
    s_hay_browser = CIERTO;
    i_ventanas().clear();
}

// Plays the browser asking permission to navigate: it returns the application handler's answer and
// loads nothing itself. A handler must be set beforehand, as its absence fails the assertion.
UBBOOL headless_navegador_antes_de_navegar(Componente_t *browser, void *dato)
{
    headless_assert(browser != NULL);
    headless_diario_anota("web_antes_de_navegar", browser, headless_arg_ptr(dato));
    callback_t *manejador = web_dame_manejador_before_navigate(web_getBrowser(browser));
    headless_assert(manejador != NULL);
    return callback_nousar_lanza_ubbool_dato(manejador, dato);
}

void headless_navegador_progreso(Componente_t *browser, ubulong cargado, ubulong a_cargar)
{
    headless_assert(browser != NULL);
    headless_diario_anota("web_progreso", browser,
                          headless_args({headless_arg_num(cargado), headless_arg_num(a_cargar)}));
    web_notifica_progreso_carga_pagina(web_getBrowser(browser), cargado, a_cargar);
}

// The pointer belongs to the stored history, so it must not be kept across a load, a close or a
// reset.
const wchar_t *headless_navegador_pagina_actual(const Componente_t *browser)
{
    const i_ventana_t *v = i_ventana(browser);
    if (v == NULL || v->paginas.empty())
        return NULL;
    return v->paginas[v->actual].c_str();
}

// Counts the whole history, including pages ahead of the current one.
ubulong headless_navegador_num_paginas(const Componente_t *browser)
{
    const i_ventana_t *v = i_ventana(browser);
    return v != NULL ? (ubulong)v->paginas.size() : 0;
}

UBBOOL headless_navegador_eventos_bloqueados(const Componente_t *browser)
{
    const i_ventana_t *v = i_ventana(browser);
    return v != NULL ? v->bloqueado : FALSO;
}
