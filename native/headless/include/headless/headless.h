/* The headless native window layer: a complete, deterministic native layer
 * for the library that creates no real windows. It keeps a journal of every
 * call it receives and lets tests set what the "screen" answers.
 *
 * Start it with toolkit_inicia(headless_carga_toolkit, NULL, NULL).
 *
 * Fixed answers:
 *   - one monitor of 1920x1080 pixels at 96 dpi (both directions), work area
 *     1920x1040 at (0, 0); rectangles are moved into the work area;
 *   - text metrics for any font size: every character 7 pixels wide, a line
 *     16 pixels high (a text of n characters measures 7n x 16, an empty text
 *     0 x 16; a surrogate pair counts as one character);
 *   - sizes relative to the font are returned unchanged;
 *   - font names "Arial", "Segoe UI", "Tahoma" (also as TrueType names) and
 *     font sizes 8 to 12;
 *   - graphics devices are the library's GDI devices: a component's on its
 *     own window (Linux: a stand-in window per component, sized as the
 *     component; Windows: a memory bitmap of that size, with no window),
 *     temporary ones on memory bitmaps, the overlay one (its word is a
 *     component; none for NULL) on a 32-bit bitmap of the component's size;
 *   - panels: the panel kind's own table (guardaScroll, reponScroll,
 *     getDimensionVentana, setPosicionVentana, journaled under those names);
 *     guardaScroll answers what reponScroll last put back on that window
 *     (0, 0 at first), getDimensionVentana the component's size; a panel's
 *     borders are its margins and line border (HEADLESS_BORDE_LINEA_PANEL);
 *   - images through its own image implementation (PNG, on Linux); no
 *     cursors or icons yet (NULL); the minimum requirements are always met.
 *
 * The state below is process-wide and lives on across toolkit runs until
 * headless_reinicia(). All of it is for the interface thread only. */
#ifndef HEADLESS_HEADLESS_H
#define HEADLESS_HEADLESS_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

#if defined(_WIN32) && defined(HEADLESS_STATIC)
#  define HEADLESS_API
#elif defined(_WIN32)
#  if defined(HEADLESS_BUILD)
#    define HEADLESS_API __declspec(dllexport)
#  else
#    define HEADLESS_API __declspec(dllimport)
#  endif
#else
#  define HEADLESS_API __attribute__((visibility("default")))
#endif

/* Screen. */
#define HEADLESS_ANCHO_PANTALLA 1920
#define HEADLESS_ALTO_PANTALLA 1080
#define HEADLESS_ANCHO_AREA_TRABAJO 1920
#define HEADLESS_ALTO_AREA_TRABAJO 1040
#define HEADLESS_RESOLUCION_DPI 96

/* Text metrics, the same for every font size. */
#define HEADLESS_ANCHO_CARACTER 7
#define HEADLESS_ALTO_LINEA 16

/* A panel's native borders are its four inner margins plus this many pixels
 * on each side while its line border is on; the window's outer size adds
 * them to the client size. */
#define HEADLESS_BORDE_LINEA_PANEL 1

/* Panel font the loader hands to the toolkit. */
#define HEADLESS_FUENTE_PANELES L"Tahoma"
#define HEADLESS_FUENTE_PANELES_PUNTOS 8

/* Bytes of the memory file answered as the screen dump of any component. */
#define HEADLESS_VOLCADO_PANTALLA "headless screen dump"

UB_BEGIN_C

/* The loader given to toolkit_inicia: a toolkit record with every entry given. */
HEADLESS_API toolkit_t *headless_carga_toolkit(void);

/* Resets every settable state and the journal (its text back on), discards
 * pending deferred calls (destroying their callback objects) and forgets the
 * native windows. */
HEADLESS_API void headless_reinicia(void);

/* ---- The call journal ----
 * One entry per toolkit entry or kind-table slot received, in order: the
 * entry's name as the library names the field or slot ("setReloj", "crea",
 * "setVisible", ...), the unique id of the component it concerns ("" for
 * none) and a short text of its arguments separated by ", ": numbers in
 * decimal, flags 0/1, texts in double quotes (UTF-8, with \" and \\
 * escaped), components as their quoted unique id, other pointers as ptr or
 * NULL. Output-only addresses are not written; in/out sizes are written with
 * the values they held on entry. The texts returned stay valid until
 * headless_diario_limpia or headless_reinicia. Texts are kept as given and
 * converted only when an entry's arguments are read. */
HEADLESS_API ubulong headless_diario_num_entradas(void);
/* Entry indice (from 0; beyond the end is an internal error); each output may be NULL. */
HEADLESS_API void headless_diario_entrada(ubulong indice, const char **funcion, const char **idComponente,
                                          const char **argumentos);
/* How many entries of that name. */
HEADLESS_API ubulong headless_diario_cuenta(const char *funcion);
/* The arguments text of the last entry of that name, or NULL when none. */
HEADLESS_API const char *headless_diario_ultima(const char *funcion);
/* The component id of the last entry of that name, or NULL when none. */
HEADLESS_API const char *headless_diario_ultimo_componente(const char *funcion);
HEADLESS_API void headless_diario_limpia(void);
/* A new text (free it with ubixstr_destruye): one line "name: count" per
 * entry name, in order of first appearance. */
HEADLESS_API char *headless_diario_resumen(void);
/* With CIERTO the journal keeps no text from now on: every text argument is
 * written as ? (a NULL text still as NULL) while the entries are journaled
 * and counted as before; FALSO keeps texts again. For benchmarks, whose
 * figures should not include the cost of journaling the texts they measure.
 * Off (texts kept) by default and after headless_reinicia. */
HEADLESS_API void headless_diario_sin_texto(UBBOOL sinTexto);

/* ---- Native windows ----
 * A component's native window exists from the kind table's crea to its
 * cierra (or destruyeTrasCerrar). */
HEADLESS_API UBBOOL headless_ventana_existe(const Componente_t *comp);
HEADLESS_API ubulong headless_num_ventanas(void);

/* ---- Components the native layer answers ---- */
/* Answered by func_get_componente_debajo_de_punto for any point (default NULL). */
HEADLESS_API void headless_establece_componente_debajo_de_punto(Componente_t *comp);
/* Answered by func_get_componente_tiene_el_foco (default NULL). */
HEADLESS_API void headless_establece_componente_con_foco(Componente_t *comp);
/* What the kind table's getComponenteEnPosicion answers for comp at any point
 * (default: comp itself; resultado may be NULL). Forgotten when comp's native
 * window closes. */
HEADLESS_API void headless_establece_componente_en_posicion(const Componente_t *comp, Componente_t *resultado);
/* Screen position of comp's origin used by coordenadasAPantalla (default: the
 * component's own x, y). Forgotten when comp's native window closes. */
HEADLESS_API void headless_establece_origen_pantalla(const Componente_t *comp, ublong x, ublong y);

/* ---- Scripted dialogs ---- */
/* Answer of lanzarDialogoFicheros from now on: the result and, when ficheros
 * is given, the names appended to the caller's result array (copied). The
 * default is 0 with no names (cancelled). */
HEADLESS_API void headless_programa_dialogo_ficheros(int resultado, const ArrCadenaU *ficheros);
/* Answer of lanza_dialogo_color_rgb from now on: when elegido is CIERTO the
 * colour rgb is stored and CIERTO answered; the default is FALSO, colour untouched. */
HEADLESS_API void headless_programa_dialogo_color(UBBOOL elegido, ubulong rgb);

/* ---- Native state kept from the library's calls ---- */
/* Whether the native wait cursor is on (last setReloj). */
HEADLESS_API UBBOOL headless_reloj_activo(void);
/* Last panel font given to establece_fuente_paneles (NULL and 0 when none). */
HEADLESS_API const wchar_t *headless_fuente_paneles_nombre(void);
HEADLESS_API ubulong headless_fuente_paneles_pixels(void);
/* The drop-target registration: CIERTO while one is registered; each output may be NULL. */
HEADLESS_API UBBOOL headless_drop_registrado(Componente_t **comp, void **registro, void **aceptaEnPunto,
                                             void **procesaFicheros, void **datos);
/* Last flag given to aceptaDropFicheros (FALSO by default). */
HEADLESS_API UBBOOL headless_drop_aceptado(void);

/* ---- The fake message loop ---- */
/* Runs the deferred calls queued so far, in order (calls deferred while they
 * run wait for the next pump); answers how many ran. */
HEADLESS_API ubulong headless_ejecuta_diferidos(void);
HEADLESS_API ubulong headless_num_diferidos(void);

UB_END_C

#endif
