/* Web-browser components (IT_BROWSER, kind name "WebBrowser").
 *
 * The native layer supplies the browser; the record keeps the page last
 * asked for, the size asked for, the load progress the native layer reports,
 * the event-blocking and context-menu flags and the application's handlers.
 * The kind's table is always reached through the kind's cached table (not
 * through the component) and must exist. Pages asked for before the window
 * exists and has been initialised wait in the record; the native layer reads
 * them (web_getPagina) when it makes the window. A web address is data: it is
 * handed to the native layer only, never to a shell. */
#ifndef VESTROL_NAVEGADOR_H
#define VESTROL_NAVEGADOR_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

typedef struct WebBrowser_t WebBrowser_t;

/* The kind record (the component's item); fields in this order. */
struct WebBrowser_t {
    Componente_t *comp;
    wchar_t *pagina;
    ubulong ancho, alto;
    ubulong tam_cargado;
    ubulong tam_a_cargar;
    callback_t *callback_activa_desactiva_siguiente;
    callback_t *callback_activa_desactiva_anterior;
    callback_t *callback_before_navigate;
    callback_t *callback_before_navigate1;
    callback_t *callback_before_navigate2;
    UBBOOL menu_contextual;
    UBBOOL eventos_bloqueados;
};

/* ---- The kind table (slots 0 to 9); texts returned are new wide texts
 * (widestr_destruye) or NULL. ---- */
typedef void (*web_cargaPagina_t)(Componente_t *comp, const wchar_t *pagina);
typedef void (*web_navega_t)(Componente_t *comp);
typedef UBBOOL (*web_hayBrowser_t)(void);
typedef UBBOOL (*web_buscaCadena_t)(Componente_t *comp, const wchar_t *texto, unsigned short flag1,
                                    unsigned short flag2);
typedef wchar_t *(*web_dameTexto_t)(Componente_t *comp);
typedef void (*web_bloqueaEventos_t)(Componente_t *comp, UBBOOL bloquear);

typedef struct webimpl_t {
    web_cargaPagina_t cargaPagina;                   /* 0 */
    web_navega_t cargaPaginaSiguiente;               /* 1 */
    web_navega_t cargaPaginaAnterior;                /* 2 */
    web_cargaPagina_t cargaPaginaManteniendoScroll;  /* 3 */
    web_hayBrowser_t hayBrowser;                     /* 4 */
    web_buscaCadena_t buscaCadena;                   /* 5 */
    web_dameTexto_t getSeleccion;                    /* 6 */
    web_dameTexto_t versionBrowser;                  /* 7 */
    web_dameTexto_t dameUrlActual;                   /* 8 */
    web_bloqueaEventos_t bloqueaEventos;             /* 9 */
} webimpl_t;

/* The kind table, built by the native layer: the slots in order, unchecked. */
VESTROL_API void *web_creaImpl(web_cargaPagina_t cargaPagina, web_navega_t cargaPaginaSiguiente,
                               web_navega_t cargaPaginaAnterior, web_cargaPagina_t cargaPaginaManteniendoScroll,
                               web_hayBrowser_t hayBrowser, web_buscaCadena_t buscaCadena,
                               web_dameTexto_t getSeleccion, web_dameTexto_t versionBrowser,
                               web_dameTexto_t dameUrlActual, web_bloqueaEventos_t bloqueaEventos);

/* ---- Construction ----
 * A tab stop without border; width and height UB_ULONG_MAX when not given.
 * The record is written to *browser when browser is given. */
VESTROL_API Componente_t *web_crea(const char *id, WebBrowser_t **browser, UBBOOL menu_contextual);
VESTROL_API Componente_t *web_crea_con_tamanyo(const char *id, WebBrowser_t **browser, ubulong ancho,
                                               ubulong alto, UBBOOL menu_contextual);
/* Whether comp is a browser made by this module (its record can be read). */
VESTROL_API UBBOOL web_esBrowser(const Componente_t *comp);
VESTROL_API WebBrowser_t *web_getBrowser(Componente_t *comp);
VESTROL_API Componente_t *web_getComp(WebBrowser_t *browser);

/* ---- Pages and navigation ---- */

/* The record keeps a copy; the window loads it once it exists and has been
 * initialised. */
VESTROL_API void web_cargaPagina_u(WebBrowser_t *browser, const wchar_t *pagina);
VESTROL_API void web_cargaPagina(WebBrowser_t *browser, const char *pagina);
VESTROL_API void web_carga_pagina_manteniendo_scroll(WebBrowser_t *browser, const wchar_t *pagina);
/* Both need the window. */
VESTROL_API void web_cargaPaginaSiguiente(WebBrowser_t *browser);
VESTROL_API void web_cargaPaginaAnterior(WebBrowser_t *browser);
/* The page kept (NULL before the first). */
VESTROL_API const wchar_t *web_getPagina(const WebBrowser_t *browser);

/* ---- Queries answered by the native layer ---- */
VESTROL_API wchar_t *web_dame_url_actual(WebBrowser_t *browser);
VESTROL_API wchar_t *web_getSeleccion(WebBrowser_t *browser);
VESTROL_API wchar_t *web_version_browser(WebBrowser_t *browser);
VESTROL_API UBBOOL web_hayBrowser(void);
VESTROL_API UBBOOL web_busca_cadena(WebBrowser_t *browser, const wchar_t *texto, unsigned short flag1,
                                    unsigned short flag2);

/* ---- Handlers: each is taken over (the caller's handle is cleared) and
 * destroyed with the browser; a slot may be set once. ---- */

/* Launched with the native layer's datum; nothing answered. */
VESTROL_API void web_carga_manejador_before_navigate1(WebBrowser_t *browser, callback_t **manejador);
/* Launched with the native layer's datum; answers a UBBOOL (CIERTO: the
 * first handler is skipped and the browser takes the focus). */
VESTROL_API void web_carga_manejador_before_navigate2(WebBrowser_t *browser, callback_t **manejador);
VESTROL_API void web_carga_manejadores_botones_navegacion(WebBrowser_t *browser, callback_t **siguiente,
                                                          callback_t **anterior);
/* The library's own before-navigate handler, for the native layer to launch
 * (callback_nousar_lanza_ubbool_dato) before each navigation. */
VESTROL_API callback_t *web_dame_manejador_before_navigate(WebBrowser_t *browser);
VESTROL_API void web_dame_manejadores_botones_navegacion(WebBrowser_t *browser, callback_t **siguiente,
                                                         callback_t **anterior);

/* ---- Events, flags and progress ---- */
VESTROL_API void web_bloquea_eventos(WebBrowser_t *browser, UBBOOL bloquear);
VESTROL_API UBBOOL web_se_bloquea_eventos(const WebBrowser_t *browser);
VESTROL_API UBBOOL web_se_muestra_menu_contextual(const WebBrowser_t *browser);
/* Stores both amounts and fires the action receivers with code 1. */
VESTROL_API void web_notifica_progreso_carga_pagina(WebBrowser_t *browser, ubulong cargado, ubulong a_cargar);
/* Both amounts must have been reported. */
VESTROL_API void web_dame_valores_progreso_carga(const WebBrowser_t *browser, ubulong *cargado,
                                                 ubulong *a_cargar);
VESTROL_API void web_getTamanyo(const WebBrowser_t *browser, ubulong *ancho, ubulong *alto);

UB_END_C

#endif
