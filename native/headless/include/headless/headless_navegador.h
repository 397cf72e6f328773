/* The headless layer's web browsers: the kind's table, journaled under
 * "web_<slot>" with the browser's component. No web engine runs here: the
 * layer records navigation only. Each window keeps a page history (a load
 * drops the pages after the current one), moves through it on next and
 * previous, and tells the application's navigation handlers (launched with a
 * UBBOOL * datum: whether a next or previous page exists) after each move.
 * A new window loads the page its record kept. Addresses are never opened. */
#ifndef HEADLESS_HEADLESS_NAVEGADOR_H
#define HEADLESS_HEADLESS_NAVEGADOR_H

#include <headless/headless.h>

UB_BEGIN_C

/* What web_hayBrowser answers (CIERTO at start and after the reset). */
HEADLESS_API void headless_navegador_pon_hay_browser(UBBOOL hay);
HEADLESS_API void headless_navegador_reinicia(void);

/* The native browser is about to navigate: launches the library's
 * before-navigate handler with dato and answers its answer. Journaled as
 * "web_antes_de_navegar". */
HEADLESS_API UBBOOL headless_navegador_antes_de_navegar(Componente_t *browser, void *dato);
/* The native browser reports load progress (web_notifica_progreso_carga_pagina). */
HEADLESS_API void headless_navegador_progreso(Componente_t *browser, ubulong cargado, ubulong a_cargar);
/* The window's current page (valid until it changes), NULL without a window
 * or a page. */
HEADLESS_API const wchar_t *headless_navegador_pagina_actual(const Componente_t *browser);
/* Pages in the window's history (0 without a window). */
HEADLESS_API ubulong headless_navegador_num_paginas(const Componente_t *browser);
/* Whether the window's events are blocked (FALSO without a window). */
HEADLESS_API UBBOOL headless_navegador_eventos_bloqueados(const Componente_t *browser);

UB_END_C

#endif
