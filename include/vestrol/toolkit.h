/* The toolkit record: the native layer's services, installed once per process. */
#ifndef VESTROL_TOOLKIT_H
#define VESTROL_TOOLKIT_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/callback.h>
#include <companions/fichmem.h>

/* Binds platform-neutral code to a native layer through one process-wide record of function
   pointers. The host hands toolkit_inicia a loader hook that returns the record, and the loader
   builds it with toolkit_nousar_creaToolkit, one argument per service. Library code then calls the
   toolkit_ and tk_ functions further down, many of which mirror a slot's signature or narrow it.
   The record also carries shared state: the panel font, the wait cursor's count and the saved
   layout settings. Start-up therefore comes before the services, and shut-down comes last because
   it writes the settings back. */
UB_BEGIN_C

/* Entries handed in by the native layer's loader through toolkit_nousar_creaToolkit. */
typedef compimpl_t *(*tk_cargaToolkitComponente_t)(TipoComponente_t tipo);
typedef DatosGraficos_t *(*tk_creaDatosGraficos_t)(Componente_t *comp);
/* The creator takes two arguments of this type in a row, the plain one and then the alpha channel
   one. The compiler accepts them swapped, so the loader must keep that order. */
typedef DatosGraficos_t *(*tk_creaDatosGraficosTemporal_t)(ubulong ancho, ubulong alto);
typedef DatosGraficos_t *(*tk_creaDatosGraficosOverlayGDI_t)(void *ventana);
/* The three pointers are untyped, so nothing checks them at compile time; the caller and the
   native layer must agree on what each one points to. */
typedef void *(*tk_abreSalidaOpengl_t)(void *a, void *b, void *c);
/* Positions are ublong while sizes are ubulong: on a desktop with several monitors, a point left
   of or above the main one has negative coordinates, such as x = -1920, and must not pass through
   an unsigned variable. */
typedef Componente_t *(*tk_get_componente_debajo_de_punto_t)(ublong x, ublong y);
typedef Componente_t *(*tk_get_componente_tiene_el_foco_t)(void);
/* Input is a rectangle rather than a component, so a monitor can be looked up for a window that
   does not exist yet. The public functions have no areaTrabajo parameter; the choice is made
   before this slot is reached. */
typedef void (*tk_get_coordenadas_monitor_en_rect_t)(ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL areaTrabajo,
                                                     ublong *xMonitor, ublong *yMonitor, ubulong *anchoMonitor, ubulong *altoMonitor);
typedef void (*tk_get_coordenadas_monitor_principal_t)(Componente_t *comp, UBBOOL areaTrabajo,
                                                       ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
/* Only x and y are passed by address: the slot can move the rectangle but not resize it, so the
   caller's width and height still hold afterwards. */
typedef void (*tk_corrige_coordenadas_rectangulo_t)(Dialogo_t *contexto, ublong *x, ublong *y, ubulong ancho, ubulong alto);
typedef ubulong (*tk_calculaTamanyoRelativoAFuente_t)(ubulong tamanyo);
typedef void (*tk_getDimensionChar_t)(ubulong tamanyo, ubulong *cxChar, ubulong *cyChar);
typedef void (*tk_getDimensionTexto_t)(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto);
/* Receives the address of the pointer, not its value, so the slot can clear the record's copy as
   well as release what it points to. */
typedef void (*tk_destruyeDatosToolkit_t)(void **datos);
/* textosFiltro and mascarasFiltro are parallel arrays: the entry at one index of the first
   describes the mask at the same index of the second, so both need the same length and order. The
   chosen names come back through resultado, an array because seleccionMultiple may allow several. */
typedef int (*tk_lanzarDialogoFicheros_t)(void *a1, void *a2, void *a3, ArrCadenaU *resultado, void *a5,
                                          const ArrCadenaU *textosFiltro, const ArrCadenaU *mascarasFiltro,
                                          ubulong indiceFiltro, UBBOOL seleccionMultiple,
                                          unsigned short a8, ubulong a9, void *a10);
typedef UBBOOL (*tk_lanza_dialogo_color_rgb_t)(Dialogo_t *dialogo, ubulong *rgb);
/* A plain on/off switch with no count. Nesting is tracked on the library's side, so the native
   layer does not have to balance calls. */
typedef void (*tk_setReloj_t)(UBBOOL activar);
/* Takes pixels, whereas the creator's tamanyoFuentePuntos is in points; a size has to be converted
   before it reaches this slot. */
typedef void (*tk_establece_fuente_paneles_t)(const wchar_t *nombre, ubulong pixels);
/* Yields the dump in memory and knows no file name;
   toolkit_graba_volcado_de_pantalla_de_componente is the call that takes one. */
typedef fichmem_t *(*tk_graba_volcado_de_pantalla_de_componente_t)(Componente_t *comp);
typedef UBBOOL (*tk_cumple_requerimientos_minimos_t)(UBBOOL flag);
typedef void (*tk_getIconoDeAplicacionSiExiste_t)(void **iconoPequenyo, void **iconoGrande);
typedef Imagen_t *(*tk_creaCursorPredefinido_t)(ubulong idCursor);
typedef void (*tk_resolucion_de_pantalla_t)(ubulong *horizontal, ubulong *vertical);
/* Runs after the call that queued it has returned, so dato must still be valid then; the address
   of a local variable would not be. */
typedef void (*tk_funcion_diferida_t)(void *dato);
/* Runs a call later from the native message loop: either funcion(dato), or the
 * callback object, which the native layer then takes over (and clears). */
typedef void (*tk_diferir_t)(tk_funcion_diferida_t funcion, void *dato, callback_t **callback);
/* Serves two neighbouring creator arguments, all typefaces first and TrueType ones second;
   swapping them compiles without a warning. */
typedef ArrCadenaU *(*tk_tipos_de_letra_t)(void);
typedef ArrULong *(*tk_tamanyos_letra_t)(const wchar_t *tipoLetra);
/* The two handlers and their data arrive as void *, so a handler with the wrong signature is not
   caught by the compiler. */
typedef void (*tk_registraDestinoDropFicheros_t)(Componente_t *comp, void *registro, void *aceptaEnPunto,
                                                 void *procesaFicheros, void *datos);
/* Takes no component, so it cannot single out one registration among several. */
typedef void (*tk_quitaDestinoDropFicheros_t)(void);
typedef void (*tk_aceptaDropFicheros_t)(UBBOOL aceptar);

/* Host hooks given to toolkit_inicia. */
typedef toolkit_t *(*toolkit_func_cargaToolkit_t)(void);
/* Expects wide text, while toolkit_lanzaCapturaPantalla accepts a narrow string; the text changes
   form on the way to the host. */
typedef void (*toolkit_lanzaCapturaPantalla_t)(void *a, const wchar_t *texto);
typedef void (*toolkit_completaMenuContextualLista_t)(ArbolMenu_t *menu, Lista_t *lista, UBBOOL cabecera);

/* Start-up and shut-down. */
VESTROL_API toolkit_t *toolkit_inicia(toolkit_func_cargaToolkit_t func_cargaToolkit,
                                      toolkit_lanzaCapturaPantalla_t lanzaCapturaPantalla,
                                      toolkit_completaMenuContextualLista_t completaMenuContextualLista);
/* Takes the address of the caller's pointer. Layout settings recorded during the run reach their
   files only at shut-down, so a process that ends without it loses them. */
VESTROL_API void toolkit_finaliza(toolkit_t **toolkit);
VESTROL_API void toolkit_destruyeToolkitActual(toolkit_t **toolkit);
VESTROL_API UBBOOL toolkit_esta_inicializado(void);

/* Built by the native layer's loader, never by the library. Argument 32 is the
 * address of a wide font name (made with the string companion) that the record
 * takes over: the caller's pointer is cleared. */
VESTROL_API toolkit_t *toolkit_nousar_creaToolkit(
    tk_cargaToolkitComponente_t tk_cargaToolkitComponente,
    ImagenImpl_t *implementacionImagen,
    tk_creaDatosGraficos_t creaDatosGraficos,
    tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporal,
    tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporalCanalAlfa,
    tk_creaDatosGraficosOverlayGDI_t creaDatosGraficosOverlayGDI,
    tk_abreSalidaOpengl_t abreSalidaOpengl,
    tk_get_componente_debajo_de_punto_t func_get_componente_debajo_de_punto,
    tk_get_componente_tiene_el_foco_t func_get_componente_tiene_el_foco,
    tk_get_coordenadas_monitor_en_rect_t func_get_coordenadas_monitor_en_rect,
    tk_get_coordenadas_monitor_principal_t func_get_coordenadas_monitor_principal,
    tk_corrige_coordenadas_rectangulo_t func_corrige_coordenadas_rectangulo,
    tk_calculaTamanyoRelativoAFuente_t calculaTamanyoRelativoAFuente,
    tk_getDimensionChar_t getDimensionChar,
    tk_getDimensionTexto_t getDimensionTexto,
    tk_destruyeDatosToolkit_t destruyeDatosToolkit,
    tk_lanzarDialogoFicheros_t lanzarDialogoFicheros,
    tk_lanza_dialogo_color_rgb_t lanza_dialogo_color_rgb,
    tk_setReloj_t setReloj,
    tk_establece_fuente_paneles_t establece_fuente_paneles,
    tk_graba_volcado_de_pantalla_de_componente_t graba_volcado_de_pantalla_de_componente,
    tk_cumple_requerimientos_minimos_t cumple_requerimientos_minimos,
    tk_getIconoDeAplicacionSiExiste_t getIconoDeAplicacionSiExiste,
    tk_creaCursorPredefinido_t creaCursorPredefinido,
    tk_resolucion_de_pantalla_t resolucion_de_pantalla,
    tk_diferir_t diferir,
    tk_tipos_de_letra_t tipos_de_letra,
    tk_tipos_de_letra_t tipos_de_letra_truetype,
    tk_tamanyos_letra_t tamanyos_letra,
    tk_registraDestinoDropFicheros_t registraDestinoDropFicheros,
    tk_quitaDestinoDropFicheros_t quitaDestinoDropFicheros,
    tk_aceptaDropFicheros_t aceptaDropFicheros,
    wchar_t **tipoLetraPaneles,
    ubulong tamanyoFuentePuntos,
    void *datos);

VESTROL_API toolkit_t *tk_dameToolkit(void);
VESTROL_API void tk_inicializa(void);
VESTROL_API compimpl_t *tk_dameImplComponente(TipoComponente_t tipo);
/* Untyped because the content belongs to the native layer; only code that knows what the loader
   passed as datos can cast it. */
VESTROL_API void *tk_getDatos(void);

/* Panel font. */
VESTROL_API void toolkit_establece_fuente_letra_paneles(void);
/* Size in points, of which there are 72 to the inch. At 96 dots per inch, 9 points are 9 x 96 / 72
   = 12 pixels, so passing the same number to the pixel variant gives a smaller font. */
VESTROL_API void toolkit_establece_fuente_paneles(const wchar_t *nombre, ubulong puntos);
VESTROL_API void toolkit_establece_fuente_paneles_pixels(const wchar_t *nombre, ubulong pixels);
/* The record owns the name, so the caller must not free it; copy it if it has to outlive a font
   change. */
VESTROL_API const wchar_t *toolkit_obtener_tipo_letra(void);
VESTROL_API ubulong toolkit_obtener_tamanyo_fuente_puntos(void);

/* Saved window placements, split fractions and panel visibility (loaded on
 * first use, merged into their files at shut-down). */
VESTROL_API ArrPuntero *tk_dameCfgVentanas(toolkit_t *toolkit);
VESTROL_API ArrPuntero *tk_dameCfgPorcentajes(toolkit_t *toolkit);
VESTROL_API ArrPuntero *tk_dameCfgVisibilidad(toolkit_t *toolkit);
/* x and y mean different things depending on posicion_relativa, so the three values belong
   together and must be read back together. */
VESTROL_API void toolkit_cfgvent_guarda(const char *id, ublong x, ublong y, UBBOOL posicion_relativa,
                                        ubulong ancho, ubulong alto, UBBOOL maximizada, UBBOOL conMenu);
/* Check the result before using the outputs: CIERTO means a placement was found for id. */
VESTROL_API UBBOOL toolkit_cfgvent_lee(const char *id, ublong *x, ublong *y, UBBOOL *posicion_relativa,
                                       ubulong *ancho, ubulong *alto, UBBOOL *maximizada, UBBOOL *conMenu);
VESTROL_API void toolkit_cfgdispporc_guarda(const char *id, const ArrDouble *porcentajes);
VESTROL_API UBBOOL toolkit_cfgdispporc_lee(const char *id, ArrDouble **porcentajes);
VESTROL_API void toolkit_anotaConfiguracionVisiblidadPanel(const char *id, UBBOOL visible);
/* Gives two separate answers: the result says whether a setting exists for id, and *visible says
   what it is. A FALSO result does not mean that the panel is hidden. */
VESTROL_API UBBOOL toolkit_dameConfiguracionVisiblidadPanel(const char *id, UBBOOL *visible);

/* Graphics devices, images and OpenGL output. */
VESTROL_API DatosGraficos_t *tk_creaDatosGraficos(Componente_t *comp);
VESTROL_API DatosGraficos_t *tk_creaDatosGraficosTemporal(ubulong ancho, ubulong alto);
VESTROL_API DatosGraficos_t *tk_creaDatosGraficosTemporalCanalAlfa(ubulong ancho, ubulong alto);
VESTROL_API DatosGraficos_t *tk_creaDatosGraficosOverlayGDI(void *ventana);
VESTROL_API ImagenImpl_t *tk_getImplementacionImagen(void);
VESTROL_API void *toolkit_abre_salida_opengl(void *a, void *b, void *c);

/* Screen, monitors and components under the pointer. Out-addresses may be NULL. */
VESTROL_API void toolkit_get_coordenadas_escritorio(ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
VESTROL_API void toolkit_get_coordenadas_escritorio_actual(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
VESTROL_API void toolkit_get_coordenadas_pantalla(ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
VESTROL_API void toolkit_get_coordenadas_pantalla_actual(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
/* Returns the monitor area for a given rectangle; the input rectangle itself is passed by value
   and stays as it was. */
VESTROL_API void toolkit_get_coordenadas_escritorio_en_rect(ublong x, ublong y, ubulong ancho, ubulong alto,
                                                            ublong *xMonitor, ublong *yMonitor,
                                                            ubulong *anchoMonitor, ubulong *altoMonitor);
VESTROL_API void tk_corrigeCoordenadasRectangulo(Dialogo_t *contexto, ublong *x, ublong *y, ubulong ancho, ubulong alto);
VESTROL_API void toolkit_resolucion_de_pantalla(ubulong *horizontal, ubulong *vertical);
VESTROL_API void toolkit_tamanyoAreaTrabajo(ubulong *ancho, ubulong *alto);
VESTROL_API void toolkit_tamanyoScroll(ubulong *ancho, ubulong *alto);
/* Takes no coordinates although the native slot needs a point, so the pointer's position has to be
   obtained before the slot is called. */
VESTROL_API Componente_t *toolkit_get_componente_debajo_de_raton(void);
VESTROL_API Componente_t *toolkit_get_componente_tiene_el_foco(void);

/* Fonts and text measures. */
VESTROL_API void toolkit_getDimensionChar(ubulong tamanyo, ubulong *cxChar, ubulong *cyChar);
VESTROL_API void toolkit_getDimensionTexto(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto);
VESTROL_API ubulong toolkit_calculaTamanyoRelativoAFuente(ubulong n);
VESTROL_API ArrCadenaU *toolkit_tipos_de_letra(void);
VESTROL_API ArrCadenaU *toolkit_tipos_de_letra_truetype(void);
VESTROL_API ArrULong *toolkit_tamanyos_letra(const wchar_t *tipoLetra);
VESTROL_API unsigned short toolkit_getAltoBotonPequenyo(void);
VESTROL_API void toolkit_getCaracteresParaTamanyo(ubulong *columnas, ubulong *filas, ubulong tamanyo, ubulong ancho, ubulong alto);
VESTROL_API void toolkit_getCaracteresEscritorio(ubulong *columnas, ubulong *filas, ubulong tamanyo);
VESTROL_API void toolkit_dimensiones_texto_con_saltos_linea(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto);
/* The measures returned belong to the resulting text, whose line break may differ from the
   input's; do not reuse a size measured on the original. */
VESTROL_API wchar_t *toolkit_texto_a_texto_dos_lineas_equilibradas(const wchar_t *texto, ubulong tamanyo,
                                                                   ubulong anchoPreferido, ubulong anchoMaximo,
                                                                   ubulong *ancho, ubulong *alto);
/* Offsets of line n (from 0): its first character and one past its last one, a
 * line feed and the carriage return before it excluded; a line past the last
 * one starts and ends at the end of the text. */
VESTROL_API void toolkit_lineasDeTexto(const wchar_t *texto, ubulong n, ubulong *inicio, ubulong *fin);

/* Wait cursor with its nesting count: any activar but FALSO raises it, FALSO lowers it. */
VESTROL_API void toolkit_setReloj(UBBOOL activar);
VESTROL_API UBBOOL toolkit_esReloj(void);
/* Drops the wait cursor whatever its depth and returns the count it had. With three activations
   pending it returns 3; handing that 3 to toolkit_restableceReloj later lets the three outstanding
   FALSO calls still balance. */
VESTROL_API unsigned short toolkit_resetReloj(void);
/* Pass the value returned by toolkit_resetReloj; another number would leave the cursor raised too
   long or lowered too early. */
VESTROL_API void toolkit_restableceReloj(unsigned short n);

/* Native dialogs, cursors, icons, capture and dumps. */
VESTROL_API int tk_lanzarDialogoFicheros(void *a1, void *a2, void *a3, ArrCadenaU *resultado, void *a5,
                                         const ArrCadenaU *textosFiltro, const ArrCadenaU *mascarasFiltro,
                                         ubulong indiceFiltro, UBBOOL seleccionMultiple,
                                         unsigned short a8, ubulong a9, void *a10);
VESTROL_API UBBOOL tk_lanza_dialogo_color_rgb(Dialogo_t *dialogo, ubulong *rgb);
VESTROL_API Imagen_t *tk_creaCursorPredefinido(ubulong idCursor);
VESTROL_API void toolkit_getIconoDeAplicacionSiExiste(void **iconoPequenyo, void **iconoGrande);
VESTROL_API UBBOOL toolkit_cumple_requerimientos_minimos(UBBOOL flag);
VESTROL_API UBBOOL toolkit_graba_volcado_de_pantalla_de_componente(const char *nombreFichero, Componente_t *comp);
VESTROL_API void toolkit_lanzaCapturaPantalla(void *a, const char *texto);
VESTROL_API void tk_completaMenuContextualLista(ArbolMenu_t *menu, Lista_t *lista, UBBOOL cabecera);
/* Windows replaces the window of a program that stops answering messages with a ghost copy. No
   call here turns that behaviour back on. */
VESTROL_API void toolkit_deshabilita_window_ghosting(void);

/* Deferred calls and dropped files. */
VESTROL_API void toolkit_diferir_callback(callback_t **callback);
/* The library cannot know how to free dato, so funcion has to release it if it was allocated for
   this call. */
VESTROL_API void toolkit_nousar_diferir_funcion_con_datos(tk_funcion_diferida_t funcion, void *dato);
VESTROL_API void tk_registraDrop(Componente_t *comp, void *registro, void *aceptaEnPunto, void *procesaFicheros, void *datos);
VESTROL_API void tk_habilitaDrop(UBBOOL aceptar);
VESTROL_API void tk_quitaDrop(void);

UB_END_C

#endif
