// The loader, the toolkit services and the fake message loop of the headless layer.
#include "headless_int.h"

#include <vestrol/dgrafwin.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <companions/callback.h>
#include <companions/fichmem.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstring>

// Loads the headless toolkit by handing the library a table of functions that stand in for the
// windowing system and note their calls in the diary. Answers come from constants or from a shared
// state filled in by the setters at the end. Deferred calls wait in a data block made by the
// loader, run only inside headless_ejecuta_diferidos, and are thrown away when the toolkit is
// destroyed or the layer reset. One toolkit must be destroyed before another is loaded, while the
// settable state lasts until the reset.
#define HEADLESS_FIRMA_DATOS 0x48444c53u

// The layer's own data for one toolkit run: the queue of deferred calls.
struct headless_datos_t {
    // Written by the loader and checked when the toolkit gives the block back, to tell that the
    // block is this layer's.
    ubulong firma;
    // The oldest call is at index 0. The queue owns its entries until they are taken out to be run
    // or discarded.
    ArrPuntero *diferidos;
};

// One deferred call: either a function with its argument or a callback. When both are given the
// callback is the one that runs.
struct i_diferido_t {
    tk_funcion_diferida_t funcion;
    void *dato;
    callback_t *callback;
};

// Not NULL just from the load to the destruction of the toolkit, which is how the other functions
// tell whether there is a queue.
static headless_datos_t *s_datos = NULL;

// The state is built on first use and stays the same object for the whole process. A reset assigns
// fresh contents to it, so a reference to it remains good but pointers into its texts and lists do
// not.
headless_estado_t &headless_estado(void)
{
    static headless_estado_t estado;
    return estado;
}

// ---- Deferred calls ----

static void i_destruye_diferido(i_diferido_t **diferido)
{
    headless_assert(diferido != NULL && *diferido != NULL);
    // The callback goes with the entry, but dato is not freed: it remains the business of whoever
    // deferred the call.
    callback_nousar_destruye(&(*diferido)->callback);
    UBIXSPY_FREE(diferido, i_diferido_t);
}

// Empties the queue without running anything. Each entry leaves the array before it is destroyed,
// so the array never holds a freed pointer.
static void i_descarta_diferidos(headless_datos_t *datos)
{
    while (arr_NumElemsPuntero(datos->diferidos) > 0) {
        i_diferido_t *diferido = arr_GetPunteroST(datos->diferidos, 0, i_diferido_t);
        arr_BorrarPuntero(datos->diferidos, 0);
        i_destruye_diferido(&diferido);
    }
}

static void i_diferir(tk_funcion_diferida_t funcion, void *dato, callback_t **callback)
{
    callback_t *cb = NULL;
    // From here on the entry owns the callback, which is destroyed with it whether the call is run
    // or discarded.
    if (callback != NULL)
        cb = (callback_t *)ubixspy_nousar_asigna_doble_puntero((void **)callback);
    headless_diario_anota("diferir", NULL,
                          headless_args({funcion != NULL ? "ptr" : "NULL", headless_arg_ptr(dato),
                                         headless_arg_ptr(cb)}));
    // Deferring needs a loaded toolkit, since the queue belongs to its data. The check comes after
    // the diary line, so the request is noted first.
    headless_assert(s_datos != NULL);
    headless_assert(funcion != NULL || cb != NULL);

    i_diferido_t *diferido = UBIXSPY_CALLOC(1, i_diferido_t);
    diferido->funcion = funcion;
    diferido->dato = dato;
    diferido->callback = cb;
    arr_AppendPunteroConTipo(s_datos->diferidos, diferido, i_diferido_t);
}

// Runs the calls waiting on entry, oldest first, and returns how many ran.
ubulong headless_ejecuta_diferidos(void)
{
    if (s_datos == NULL)
        return 0;
    // The count is fixed before the loop, so calls deferred by the running ones wait for the next
    // round. With two waiting and the first deferring a third, two run and one is left; without
    // this limit a call that defers itself would loop for ever.
    ubulong pendientes = arr_NumElemsPuntero(s_datos->diferidos);
    ubulong ejecutados = 0;
    // A call may finish the toolkit: the queue is looked up again after each one.
    while (ejecutados < pendientes && s_datos != NULL && arr_NumElemsPuntero(s_datos->diferidos) > 0) {
        i_diferido_t *diferido = arr_GetPunteroST(s_datos->diferidos, 0, i_diferido_t);
        // Taken out before it runs: if the call ends the toolkit, the discarding of the queue
        // would otherwise destroy this entry as well, and a nested round would run it twice.
        arr_BorrarPuntero(s_datos->diferidos, 0);
        if (diferido->callback != NULL)
            callback_nousar_lanza_void(diferido->callback);
        else
            diferido->funcion(diferido->dato);
        // The entry is no longer tied to the queue, so it can be released even when the call has
        // just destroyed the toolkit.
        i_destruye_diferido(&diferido);
        ejecutados++;
    }
    return ejecutados;
}

// Without a toolkit the answer is 0, the same as for an empty queue.
ubulong headless_num_diferidos(void)
{
    return s_datos != NULL ? arr_NumElemsPuntero(s_datos->diferidos) : 0;
}

static void i_destruyeDatosToolkit(void **datos)
{
    headless_diario_anota("destruyeDatosToolkit", NULL, "");
    headless_assert(datos != NULL && *datos != NULL);
    headless_datos_t *propios = (headless_datos_t *)*datos;
    // The block must be the one the loader made and must not have been given back already.
    headless_assert(propios == s_datos && propios->firma == HEADLESS_FIRMA_DATOS);

    // The message loop ends with the toolkit: calls still queued never run.
    i_descarta_diferidos(propios);
    // The array is destroyed after its entries, because it holds only pointers and the discarding
    // still reads it.
    arr_DestruyePuntero(&propios->diferidos);
    propios->firma = 0;
    UBIXSPY_FREE(&propios, headless_datos_t);
    *datos = NULL;
    // This lets a new toolkit be loaded, and it stops a round of deferred calls when one of them
    // destroyed the toolkit.
    s_datos = NULL;
}

// ---- Devices ----
//
// A component's device draws with the library's GDI device on the
// component's native window, sized as the component. On Linux that window is
// a stand-in window, one per component, made on the first device asked for
// it and kept (moved to the component's present rectangle on every later
// request) so that devices made earlier stay valid. On Windows no window can
// be made under the Wine the tests run on (CreateWindowEx fails there), so
// the device draws on a memory bitmap of the component's size, with no
// window. Temporary devices draw on memory bitmaps of the size asked for; the
// overlay device takes a component as its word and draws on a 32-bit bitmap
// of that component's window (a temporary one with alpha on Windows); with
// no component it is not made.

static RECT i_rect_componente(const Componente_t *comp)
{
    RECT r;
    r.left = comp->x;
    r.top = comp->y;
    // A width or height of 0 becomes 1, so that a window or bitmap can be made of it: x 10 and
    // width 0 give left 10 and right 11.
    r.right = comp->x + (LONG)(comp->ancho > 0 ? comp->ancho : 1);
    r.bottom = comp->y + (LONG)(comp->alto > 0 ? comp->alto : 1);
    return r;
}

#ifndef _WIN32
static HWND i_ventana_grafica(const Componente_t *comp)
{
    static std::unordered_map<const Componente_t *, HWND> ventanas;
    RECT r = i_rect_componente(comp);
    auto it = ventanas.find(comp);
    if (it != ventanas.end() && vstwin32_mueve_ventana(it->second, &r) == TRUE)
        return it->second;
    // Reached on the first request, or when the kept window could not be moved; in the second case
    // the new window takes the old one's place in the table.
    HWND hwnd = vstwin32_crea_ventana(&r);
    headless_assert(hwnd != NULL);
    ventanas[comp] = hwnd;
    return hwnd;
}
#endif

static DatosGraficos_t *i_creaDatosGraficos(Componente_t *comp)
{
    headless_diario_anota("creaDatosGraficos", comp, "");
    headless_assert(comp != NULL);
#ifdef _WIN32
    RECT r = i_rect_componente(comp);
    // The bitmap has the component's size but not its position, so only the differences of the
    // edges are used.
    return dgrafwin_crea_temporal((ubulong)(r.right - r.left), (ubulong)(r.bottom - r.top));
#else
    return dgrafwin_crea(i_ventana_grafica(comp), 0xFFFFFF);
#endif
}

// Bitmaps of no width or height are avoided here, with the same minimum as the components'
// rectangles.
static ubulong i_al_menos_1(ubulong valor)
{
    return valor > 0 ? valor : 1;
}

static DatosGraficos_t *i_creaDatosGraficosTemporal(ubulong ancho, ubulong alto)
{
    // The diary keeps the size as asked for: a request of 0 by 5 is noted so, while the bitmap is
    // made 1 by 5.
    headless_diario_anota("creaDatosGraficosTemporal", NULL, headless_args({headless_arg_num(ancho), headless_arg_num(alto)}));
    return dgrafwin_crea_temporal(i_al_menos_1(ancho), i_al_menos_1(alto));
}

static DatosGraficos_t *i_creaDatosGraficosTemporalCanalAlfa(ubulong ancho, ubulong alto)
{
    headless_diario_anota("creaDatosGraficosTemporalCanalAlfa", NULL,
                          headless_args({headless_arg_num(ancho), headless_arg_num(alto)}));
    // Zero sizes are raised as for the plain temporary device, and the three flags are those of
    // the overlay on Windows.
    return dgrafwin_crea_temporal_ex(i_al_menos_1(ancho), i_al_menos_1(alto), FALSO, FALSO, CIERTO);
}

static DatosGraficos_t *i_creaDatosGraficosOverlayGDI(void *ventana)
{
    headless_diario_anota("creaDatosGraficosOverlayGDI", NULL, headless_arg_ptr(ventana));
    if (ventana == NULL)
        return NULL;
    // The pointer is read as a component, so a caller must not pass a native window handle here.
    const Componente_t *comp = (const Componente_t *)ventana;
#ifdef _WIN32
    RECT r = i_rect_componente(comp);
    return dgrafwin_crea_temporal_ex((ubulong)(r.right - r.left), (ubulong)(r.bottom - r.top), FALSO, FALSO, CIERTO);
#else
    return dgrafwin_crea_overlay_opengl(i_ventana_grafica(comp), 0xFFFFFF);
#endif
}

// ---- OpenGL (none yet) ----

static void *i_abreSalidaOpengl(void *a, void *b, void *c)
{
    headless_diario_anota("abreSalidaOpengl", NULL,
                          headless_args({headless_arg_ptr(a), headless_arg_ptr(b), headless_arg_ptr(c)}));
    // The caller gets NULL whatever it passes, and has to take that as no output opened.
    return NULL;
}

// ---- Components under the pointer and with the focus ----

static Componente_t *i_get_componente_debajo_de_punto(ublong x, ublong y)
{
    // The point goes to the diary only; the answer is the component set beforehand, wherever the
    // point lies.
    headless_diario_anota("func_get_componente_debajo_de_punto", NULL,
                          headless_args({headless_arg_num(x), headless_arg_num(y)}));
    return headless_estado().componenteDebajoDePunto;
}

static Componente_t *i_get_componente_tiene_el_foco(void)
{
    headless_diario_anota("func_get_componente_tiene_el_foco", NULL, "");
    // NULL until a component is set, and again after a reset. Nothing here follows the focus by
    // itself.
    return headless_estado().componenteConFoco;
}

// ---- The one monitor ----

static void i_rectangulo_monitor(UBBOOL areaTrabajo, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    // Any of the four results may be left out with NULL. The work area and the whole screen share
    // the origin 0, 0 and differ in size alone.
    if (x != NULL)
        *x = 0;
    if (y != NULL)
        *y = 0;
    if (ancho != NULL)
        *ancho = areaTrabajo ? HEADLESS_ANCHO_AREA_TRABAJO : HEADLESS_ANCHO_PANTALLA;
    if (alto != NULL)
        *alto = areaTrabajo ? HEADLESS_ALTO_AREA_TRABAJO : HEADLESS_ALTO_PANTALLA;
}

static void i_get_coordenadas_monitor_en_rect(ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL areaTrabajo,
                                              ublong *xMonitor, ublong *yMonitor, ubulong *anchoMonitor,
                                              ubulong *altoMonitor)
{
    headless_diario_anota("func_get_coordenadas_monitor_en_rect", NULL,
                          headless_args({headless_arg_num(x), headless_arg_num(y), headless_arg_num(ancho),
                                         headless_arg_num(alto), headless_arg_num(areaTrabajo)}));
    // With a single monitor the rectangle asked about cannot change the answer, so it is only
    // noted.
    i_rectangulo_monitor(areaTrabajo, xMonitor, yMonitor, anchoMonitor, altoMonitor);
}

static void i_get_coordenadas_monitor_principal(Componente_t *comp, UBBOOL areaTrabajo, ublong *x, ublong *y,
                                                ubulong *ancho, ubulong *alto)
{
    headless_diario_anota("func_get_coordenadas_monitor_principal", comp, headless_arg_num(areaTrabajo));
    // The component does not matter either: it just labels the diary line.
    i_rectangulo_monitor(areaTrabajo, x, y, ancho, alto);
}

// Moves one coordinate so that [pos, pos + tam) lies inside [0, limite), or
// to 0 when it cannot fit.
static void i_mete_en_intervalo(ublong *pos, ubulong tam, ubulong limite)
{
    if (pos == NULL)
        return;
    // Widened so that adding the size cannot overflow a narrower coordinate.
    long long p = *pos;
    // A size as large as the limit is dealt with first, so the subtraction below gives a positive
    // place. With limit 100 and size 30, position 90 moves to 70, -5 moves to 0 and 70 stays.
    if (tam >= limite || p < 0)
        p = 0;
    else if (p + (long long)tam > (long long)limite)
        p = (long long)limite - (long long)tam;
    *pos = (ublong)p;
}

static void i_corrige_coordenadas_rectangulo(Dialogo_t *contexto, ublong *x, ublong *y, ubulong ancho, ubulong alto)
{
    // Either coordinate may be NULL; it is then noted as such and left alone, while the other is
    // still corrected.
    headless_diario_anota("func_corrige_coordenadas_rectangulo", NULL,
                          headless_args({x != NULL ? headless_arg_num(*x) : "NULL",
                                         y != NULL ? headless_arg_num(*y) : "NULL", headless_arg_num(ancho),
                                         headless_arg_num(alto)}));
    // The limits are those of the work area, not of the whole screen, and the two axes are
    // corrected independently.
    i_mete_en_intervalo(x, ancho, HEADLESS_ANCHO_AREA_TRABAJO);
    i_mete_en_intervalo(y, alto, HEADLESS_ALTO_AREA_TRABAJO);
}

static void i_resolucion_de_pantalla(ubulong *horizontal, ubulong *vertical)
{
    headless_diario_anota("resolucion_de_pantalla", NULL, "");
    // Both directions report the same resolution, so pixels are square.
    if (horizontal != NULL)
        *horizontal = HEADLESS_RESOLUCION_DPI;
    if (vertical != NULL)
        *vertical = HEADLESS_RESOLUCION_DPI;
}

// ---- Text measures ----

static ubulong i_calculaTamanyoRelativoAFuente(ubulong tamanyo)
{
    headless_diario_anota("calculaTamanyoRelativoAFuente", NULL, headless_arg_num(tamanyo));
    // The size comes back unscaled, so measures do not depend on the fonts of the machine.
    return tamanyo;
}

static void i_getDimensionChar(ubulong tamanyo, ubulong *cxChar, ubulong *cyChar)
{
    headless_diario_anota("getDimensionChar", NULL, headless_arg_num(tamanyo));
    // The size asked for is ignored: a character has the same width and height at any font size.
    if (cxChar != NULL)
        *cxChar = HEADLESS_ANCHO_CARACTER;
    if (cyChar != NULL)
        *cyChar = HEADLESS_ALTO_LINEA;
}

// Characters of a wide text, a UTF-16 surrogate pair counting as one.
static ubulong i_num_caracteres(const wchar_t *texto)
{
    ubulong num = 0;
    for (const wchar_t *c = texto; *c != L'\0'; c++) {
        unsigned long u = (unsigned long)*c;
        // A high surrogate takes the next unit with it only when that one is a low surrogate: D83D
        // DE00 counts as one, a lone D83D also as one. Where wchar_t has 32 bits such a character
        // is normally a single unit already.
        if (u >= 0xD800 && u <= 0xDBFF) {
            // Reading one unit ahead stays inside the text, because the present unit is not the
            // terminator.
            unsigned long siguiente = (unsigned long)c[1];
            if (siguiente >= 0xDC00 && siguiente <= 0xDFFF)
                c++;
        }
        num++;
    }
    return num;
}

static void i_getDimensionTexto(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto)
{
    headless_diario_anota("getDimensionTexto", NULL, headless_argumentos_t().texto(texto).num(tamanyo));
    // Three characters measure three character widths. A NULL text has width 0 but still the
    // height of a line, and a line break counts as one more character without adding height.
    if (ancho != NULL)
        *ancho = texto != NULL ? HEADLESS_ANCHO_CARACTER * i_num_caracteres(texto) : 0;
    if (alto != NULL)
        *alto = HEADLESS_ALTO_LINEA;
}

// ---- Native dialogs ----

static int i_lanzarDialogoFicheros(void *a1, void *a2, void *a3, ArrCadenaU *resultado, void *a5,
                                   const ArrCadenaU *textosFiltro, const ArrCadenaU *mascarasFiltro,
                                   ubulong indiceFiltro, UBBOOL seleccionMultiple, unsigned short a8, ubulong a9,
                                   void *a10)
{
    headless_argumentos_t args;
    // The masks come first in the diary line and the numbers after them, so the place of the
    // numbers depends on how many masks there are.
    if (mascarasFiltro != NULL) {
        for (ubulong i = 0; i < arr_NumElemsCadenaU(mascarasFiltro); i++)
            args.texto(arr_GetCadenaU(mascarasFiltro, i));
    }
    args.num(indiceFiltro).num(seleccionMultiple).num(a8).num(a9);
    headless_diario_anota("lanzarDialogoFicheros", NULL, std::move(args));

    const headless_estado_t &estado = headless_estado();
    // The programmed files are added after whatever the array already holds, and whatever the
    // result code is. They are not used up, so the next dialog returns them again.
    if (resultado != NULL) {
        for (const std::wstring &fichero : estado.ficherosDialogo)
            arr_AppendCadenaU(resultado, fichero.c_str());
    }
    return estado.resultadoDialogoFicheros;
}

static UBBOOL i_lanza_dialogo_color_rgb(Dialogo_t *dialogo, ubulong *rgb)
{
    // The colour noted is the one the caller brings in, before any choice overwrites it.
    headless_diario_anota("lanza_dialogo_color_rgb", NULL, rgb != NULL ? headless_arg_num(*rgb) : "NULL");
    const headless_estado_t &estado = headless_estado();
    // When no choice is programmed the caller's colour is left untouched.
    if (!estado.colorElegido)
        return FALSO;
    if (rgb != NULL)
        *rgb = estado.colorRgb;
    return CIERTO;
}

// ---- Wait cursor, panel font, screen dump, requirements, icons, cursors ----

static void i_setReloj(UBBOOL activar)
{
    headless_diario_anota("setReloj", NULL, headless_arg_num(activar != FALSO));
    // Any value other than FALSO is stored as CIERTO, so that readers may compare with either
    // constant.
    headless_estado().relojActivo = activar != FALSO ? CIERTO : FALSO;
}

static void i_establece_fuente_paneles(const wchar_t *nombre, ubulong pixels)
{
    headless_diario_anota("establece_fuente_paneles", NULL, headless_argumentos_t().texto(nombre).num(pixels));
    headless_estado_t &estado = headless_estado();
    // Kept apart from the name, because the stored text cannot tell a NULL name from an empty one.
    estado.hayFuentePaneles = nombre != NULL;
    estado.fuentePaneles = nombre != NULL ? nombre : L"";
    estado.pixelsFuentePaneles = pixels;
}

static fichmem_t *i_graba_volcado_de_pantalla_de_componente(Componente_t *comp)
{
    headless_diario_anota("graba_volcado_de_pantalla_de_componente", comp, "");
    // The contents are a fixed text without its terminator; nothing of the component is drawn, and
    // it serves only for the diary.
    return fichmem_crea_con_datos(HEADLESS_VOLCADO_PANTALLA, strlen(HEADLESS_VOLCADO_PANTALLA));
}

static UBBOOL i_cumple_requerimientos_minimos(UBBOOL flag)
{
    headless_diario_anota("cumple_requerimientos_minimos", NULL, headless_arg_num(flag));
    // The flag is noted but does not alter the answer.
    return CIERTO;
}

static void i_getIconoDeAplicacionSiExiste(void **iconoPequenyo, void **iconoGrande)
{
    headless_diario_anota("getIconoDeAplicacionSiExiste", NULL, "");
    // The results are written even though there are no icons, so the caller does not go on with
    // unset pointers.
    if (iconoPequenyo != NULL)
        *iconoPequenyo = NULL;
    if (iconoGrande != NULL)
        *iconoGrande = NULL;
}

static Imagen_t *i_creaCursorPredefinido(ubulong idCursor)
{
    headless_diario_anota("creaCursorPredefinido", NULL, headless_arg_num(idCursor));
    // No cursor is made for any identifier, so callers must accept NULL.
    return NULL;
}

// ---- Font lists ----

static ArrCadenaU *i_lista_tipos_de_letra(void)
{
    // A new array is built for each call, so changing one returned list does not touch another.
    ArrCadenaU *tipos = arr_CreaCadenaU(0);
    arr_AppendCadenaU(tipos, L"Arial");
    arr_AppendCadenaU(tipos, L"Segoe UI");
    arr_AppendCadenaU(tipos, L"Tahoma");
    return tipos;
}

static ArrCadenaU *i_tipos_de_letra(void)
{
    headless_diario_anota("tipos_de_letra", NULL, "");
    return i_lista_tipos_de_letra();
}

static ArrCadenaU *i_tipos_de_letra_truetype(void)
{
    headless_diario_anota("tipos_de_letra_truetype", NULL, "");
    // The same three names as in the general list; the two requests differ only in their diary
    // line.
    return i_lista_tipos_de_letra();
}

static ArrULong *i_tamanyos_letra(const wchar_t *tipoLetra)
{
    headless_diario_anota("tamanyos_letra", NULL, headless_argumentos_t().texto(tipoLetra));
    ArrULong *tamanyos = arr_CreaULong(0);
    // Gives 8, 9, 10, 11 and 12 for any typeface, the name being just noted.
    for (ubulong tamanyo = 8; tamanyo <= 12; tamanyo++)
        arr_AppendULong(tamanyos, tamanyo);
    return tamanyos;
}

// ---- Files dropped from the system ----

static void i_registraDestinoDropFicheros(Componente_t *comp, void *registro, void *aceptaEnPunto,
                                          void *procesaFicheros, void *datos)
{
    headless_diario_anota("registraDestinoDropFicheros", comp,
                          headless_args({headless_arg_ptr(registro), headless_arg_ptr(aceptaEnPunto),
                                         headless_arg_ptr(procesaFicheros), headless_arg_ptr(datos)}));
    headless_estado_t &estado = headless_estado();
    // There is one registration at a time: a second call replaces the first. The function pointers
    // are only stored, for headless_drop_registrado to hand out.
    estado.dropRegistrado = true;
    estado.dropComp = comp;
    estado.dropRegistro = registro;
    estado.dropAceptaEnPunto = aceptaEnPunto;
    estado.dropProcesaFicheros = procesaFicheros;
    estado.dropDatos = datos;
}

static void i_quitaDestinoDropFicheros(void)
{
    headless_diario_anota("quitaDestinoDropFicheros", NULL, "");
    headless_estado_t &estado = headless_estado();
    // Clears the registration and its pointers but leaves the last accept answer, dropAceptado, as
    // it was.
    estado.dropRegistrado = false;
    estado.dropComp = NULL;
    estado.dropRegistro = NULL;
    estado.dropAceptaEnPunto = NULL;
    estado.dropProcesaFicheros = NULL;
    estado.dropDatos = NULL;
}

static void i_aceptaDropFicheros(UBBOOL aceptar)
{
    headless_diario_anota("aceptaDropFicheros", NULL, headless_arg_num(aceptar != FALSO));
    // Brought to CIERTO or FALSO like the wait cursor, and kept until the next answer or a reset.
    headless_estado().dropAceptado = aceptar != FALSO ? CIERTO : FALSO;
}

// ---- The loader ----

toolkit_t *headless_carga_toolkit(void)
{
    // Loading twice would lose the first queue, so the earlier toolkit has to be destroyed first.
    headless_assert(s_datos == NULL);
    headless_datos_t *datos = UBIXSPY_CALLOC(1, headless_datos_t);
    datos->firma = HEADLESS_FIRMA_DATOS;
    datos->diferidos = arr_CreaPunteroConTipo(0, i_diferido_t);
    // Set ahead of the registrations and the toolkit's creation, so the queue is in place for any
    // call deferred from then on.
    s_datos = datos;

    // The context-menu functions (headless_menu.cpp).
    headless_menu_registra();
    // The ribbon-cell functions (headless_rbncelda.cpp).
    headless_rbncelda_registra();

    // The image implementation (headless_imagen.cpp).
    ImagenImpl_t *implementacionImagen = headless_crea_implementacion_imagen();
    wchar_t *tipoLetraPaneles = widestr_copia(HEADLESS_FUENTE_PANELES);

    // The functions are matched by position. Some neighbours share a signature, such as the two
    // temporary devices and the two font lists, so swapping them would still compile. The last
    // argument is the block that i_destruyeDatosToolkit expects back.
    return toolkit_nousar_creaToolkit(
        headless_cargaToolkitComponente,
        implementacionImagen,
        i_creaDatosGraficos,
        i_creaDatosGraficosTemporal,
        i_creaDatosGraficosTemporalCanalAlfa,
        i_creaDatosGraficosOverlayGDI,
        i_abreSalidaOpengl,
        i_get_componente_debajo_de_punto,
        i_get_componente_tiene_el_foco,
        i_get_coordenadas_monitor_en_rect,
        i_get_coordenadas_monitor_principal,
        i_corrige_coordenadas_rectangulo,
        i_calculaTamanyoRelativoAFuente,
        i_getDimensionChar,
        i_getDimensionTexto,
        i_destruyeDatosToolkit,
        i_lanzarDialogoFicheros,
        i_lanza_dialogo_color_rgb,
        i_setReloj,
        i_establece_fuente_paneles,
        i_graba_volcado_de_pantalla_de_componente,
        i_cumple_requerimientos_minimos,
        i_getIconoDeAplicacionSiExiste,
        i_creaCursorPredefinido,
        i_resolucion_de_pantalla,
        i_diferir,
        i_tipos_de_letra,
        i_tipos_de_letra_truetype,
        i_tamanyos_letra,
        i_registraDestinoDropFicheros,
        i_quitaDestinoDropFicheros,
        i_aceptaDropFicheros,
        &tipoLetraPaneles,
        HEADLESS_FUENTE_PANELES_PUNTOS,
        datos);
}

// ---- Settable state ----

void headless_reinicia(void)
{
    // A loaded toolkit stays loaded and keeps its queue; only the waiting calls are dropped,
    // without being run.
    if (s_datos != NULL)
        i_descarta_diferidos(s_datos);
    headless_estado() = headless_estado_t();
    headless_dialogo_reinicia();
    headless_lista_reinicia();
    headless_menu_reinicia();
    // The diary is cleared last, so nothing noted during the other resets remains in it.
    headless_diario_reinicia();
}

void headless_establece_componente_debajo_de_punto(Componente_t *comp)
{
    // The component is kept by address until it is replaced or the layer reset, so it should be
    // set to NULL before the component is destroyed.
    headless_estado().componenteDebajoDePunto = comp;
}

void headless_establece_componente_con_foco(Componente_t *comp)
{
    // Only the answer to later questions changes: no focus notification is sent from here.
    headless_estado().componenteConFoco = comp;
}

void headless_establece_componente_en_posicion(const Componente_t *comp, Componente_t *resultado)
{
    headless_assert(comp != NULL);
    // A NULL result is stored as an entry too, which is not the same as having no entry for the
    // component.
    headless_estado().componenteEnPosicion[comp] = resultado;
}

void headless_establece_origen_pantalla(const Componente_t *comp, ublong x, ublong y)
{
    headless_assert(comp != NULL);
    // For a toolbar this is the origin its buttons' coordinates are counted from, in place of the
    // bar's own position.
    headless_estado().origenPantalla[comp] = {x, y};
}

void headless_programa_dialogo_ficheros(int resultado, const ArrCadenaU *ficheros)
{
    headless_estado_t &estado = headless_estado();
    estado.resultadoDialogoFicheros = resultado;
    // Each call replaces the whole list. The texts are copied, so the caller may release its array
    // afterwards, and a NULL array leaves no files.
    estado.ficherosDialogo.clear();
    if (ficheros != NULL) {
        for (ubulong i = 0; i < arr_NumElemsCadenaU(ficheros); i++) {
            const wchar_t *fichero = arr_GetCadenaU(ficheros, i);
            // A NULL element becomes empty text, as a std::wstring cannot be made from NULL, and
            // so the number of files is kept.
            estado.ficherosDialogo.push_back(fichero != NULL ? fichero : L"");
        }
    }
}

void headless_programa_dialogo_color(UBBOOL elegido, ubulong rgb)
{
    headless_estado_t &estado = headless_estado();
    // The choice stays programmed for every later colour dialog; with FALSO the colour is stored
    // but not handed out.
    estado.colorElegido = elegido != FALSO ? CIERTO : FALSO;
    estado.colorRgb = rgb;
}

UBBOOL headless_reloj_activo(void)
{
    return headless_estado().relojActivo;
}

const wchar_t *headless_fuente_paneles_nombre(void)
{
    const headless_estado_t &estado = headless_estado();
    // NULL means that no font was set or that it was set with a NULL name. The text belongs to the
    // state and is good only until the font is set again or the layer reset.
    return estado.hayFuentePaneles ? estado.fuentePaneles.c_str() : NULL;
}

ubulong headless_fuente_paneles_pixels(void)
{
    // The size is kept even when the font was set with a NULL name, so it says nothing about
    // whether there is one.
    return headless_estado().pixelsFuentePaneles;
}

UBBOOL headless_drop_registrado(Componente_t **comp, void **registro, void **aceptaEnPunto, void **procesaFicheros,
                                void **datos)
{
    const headless_estado_t &estado = headless_estado();
    // Each result is optional. With no registration they are all written as NULL, and the return
    // value tells the two cases apart.
    if (comp != NULL)
        *comp = estado.dropComp;
    if (registro != NULL)
        *registro = estado.dropRegistro;
    if (aceptaEnPunto != NULL)
        *aceptaEnPunto = estado.dropAceptaEnPunto;
    if (procesaFicheros != NULL)
        *procesaFicheros = estado.dropProcesaFicheros;
    if (datos != NULL)
        *datos = estado.dropDatos;
    return estado.dropRegistrado ? CIERTO : FALSO;
}

UBBOOL headless_drop_aceptado(void)
{
    // Reports the last answer given, even if the drop target has been removed since.
    return headless_estado().dropAceptado;
}
