// Holds the process's single toolkit record: a table of functions supplied by the native layer,
// plus the state built on top of it. toolkit_inicia must come first, since the other accessors
// reach the record through tk_dameToolkit, which asserts that it exists. Component tables and the
// three settings sets are loaded on first request and cached in the record. Font changes update
// the stored name and size and then go to the native layer. toolkit_finaliza saves the loaded
// settings and releases what the record holds.
#define VST_LUGAR "toolkit (VESTROL.DLL)"
#include "core/toolkit_int.h"
#include "core/trapconf.h"
#include "core/vstassert.h"
#include "appearance/cfgdispporc.h"
#include "appearance/cfgpnvisib.h"
#include "appearance/cfgvent.h"

#include <vestrol/cfgprogfont.h>
#include <vestrol/compimpl.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <windows.h>

// NULL before toolkit_inicia and again after toolkit_finaliza.
static toolkit_t *s_toolkit = NULL;

// One mutex for each settings set, so that using one set does not wait for another.
static const char *i_MUTEX_CFGVENT = "ubix_mutex_cfgvent";
static const char *i_MUTEX_CFGDISPPORC = "ubix_mutex_cfgdispporc";
static const char *i_MUTEX_CFGPNVISIB = "ubix_mutex_cfgpnvisib";

// Limits for the size read from UBIX_FONT_SIZE; sizes from the stored configuration or from
// callers are not held to them.
#define i_PUNTOS_MINIMO_ENTORNO 6
#define i_PUNTOS_MAXIMO_ENTORNO 16
// Too large to be a place in the cache, so it cannot be confused with a real index.
#define i_INDICE_SIN_TABLA UB_ULONG_MAX

/* ---------------------------------------------------------------------------
 * Record, start-up and shut-down
 * ------------------------------------------------------------------------- */

toolkit_t *toolkit_nousar_creaToolkit(
    tk_cargaToolkitComponente_t tk_cargaToolkitComponente, ImagenImpl_t *implementacionImagen,
    tk_creaDatosGraficos_t creaDatosGraficos, tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporal,
    tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporalCanalAlfa,
    tk_creaDatosGraficosOverlayGDI_t creaDatosGraficosOverlayGDI, tk_abreSalidaOpengl_t abreSalidaOpengl,
    tk_get_componente_debajo_de_punto_t func_get_componente_debajo_de_punto,
    tk_get_componente_tiene_el_foco_t func_get_componente_tiene_el_foco,
    tk_get_coordenadas_monitor_en_rect_t func_get_coordenadas_monitor_en_rect,
    tk_get_coordenadas_monitor_principal_t func_get_coordenadas_monitor_principal,
    tk_corrige_coordenadas_rectangulo_t func_corrige_coordenadas_rectangulo,
    tk_calculaTamanyoRelativoAFuente_t calculaTamanyoRelativoAFuente, tk_getDimensionChar_t getDimensionChar,
    tk_getDimensionTexto_t getDimensionTexto, tk_destruyeDatosToolkit_t destruyeDatosToolkit,
    tk_lanzarDialogoFicheros_t lanzarDialogoFicheros, tk_lanza_dialogo_color_rgb_t lanza_dialogo_color_rgb,
    tk_setReloj_t setReloj, tk_establece_fuente_paneles_t establece_fuente_paneles,
    tk_graba_volcado_de_pantalla_de_componente_t graba_volcado_de_pantalla_de_componente,
    tk_cumple_requerimientos_minimos_t cumple_requerimientos_minimos,
    tk_getIconoDeAplicacionSiExiste_t getIconoDeAplicacionSiExiste,
    tk_creaCursorPredefinido_t creaCursorPredefinido, tk_resolucion_de_pantalla_t resolucion_de_pantalla,
    tk_diferir_t diferir, tk_tipos_de_letra_t tipos_de_letra, tk_tipos_de_letra_t tipos_de_letra_truetype,
    tk_tamanyos_letra_t tamanyos_letra, tk_registraDestinoDropFicheros_t registraDestinoDropFicheros,
    tk_quitaDestinoDropFicheros_t quitaDestinoDropFicheros, tk_aceptaDropFicheros_t aceptaDropFicheros,
    wchar_t **tipoLetraPaneles, ubulong tamanyoFuentePuntos, void *datos)
{
    // These functions are required. The alpha-channel graphics, deferral, font listing and
    // file-drop functions are not checked here and may be absent, so their users must allow for
    // NULL.
    vst_assert_no_null(tk_cargaToolkitComponente);
    vst_assert_no_null(implementacionImagen);
    vst_assert_no_null(creaDatosGraficos);
    vst_assert_no_null(creaDatosGraficosTemporal);
    vst_assert_no_null(creaDatosGraficosOverlayGDI);
    vst_assert_no_null(abreSalidaOpengl);
    vst_assert_no_null(func_get_componente_debajo_de_punto);
    vst_assert_no_null(func_get_componente_tiene_el_foco);
    vst_assert_no_null(func_get_coordenadas_monitor_en_rect);
    vst_assert_no_null(func_get_coordenadas_monitor_principal);
    vst_assert_no_null(func_corrige_coordenadas_rectangulo);
    vst_assert_no_null(calculaTamanyoRelativoAFuente);
    vst_assert_no_null(getDimensionChar);
    vst_assert_no_null(getDimensionTexto);
    vst_assert_no_null(destruyeDatosToolkit);
    vst_assert_no_null(lanzarDialogoFicheros);
    vst_assert_no_null(lanza_dialogo_color_rgb);
    vst_assert_no_null(setReloj);
    vst_assert_no_null(establece_fuente_paneles);
    vst_assert_no_null(graba_volcado_de_pantalla_de_componente);
    vst_assert_no_null(cumple_requerimientos_minimos);
    vst_assert_no_null(getIconoDeAplicacionSiExiste);
    vst_assert_no_null(creaCursorPredefinido);
    vst_assert_no_null(resolucion_de_pantalla);
    vst_assert_no_null(tipoLetraPaneles);

    // Zeroed on purpose: a NULL settings set or component table means "not loaded yet", and the
    // two functions that toolkit_inicia adds later start as NULL.
    toolkit_t *toolkit = UBIXSPY_CALLOC(1, toolkit_t);
    toolkit->tk_cargaToolkitComponente = tk_cargaToolkitComponente;
    toolkit->implementacionImagen = implementacionImagen;
    toolkit->creaDatosGraficos = creaDatosGraficos;
    toolkit->creaDatosGraficosTemporal = creaDatosGraficosTemporal;
    toolkit->creaDatosGraficosTemporalCanalAlfa = creaDatosGraficosTemporalCanalAlfa;
    toolkit->creaDatosGraficosOverlayGDI = creaDatosGraficosOverlayGDI;
    toolkit->abreSalidaOpengl = abreSalidaOpengl;
    toolkit->func_get_componente_debajo_de_punto = func_get_componente_debajo_de_punto;
    toolkit->func_get_componente_tiene_el_foco = func_get_componente_tiene_el_foco;
    toolkit->func_get_coordenadas_monitor_en_rect = func_get_coordenadas_monitor_en_rect;
    toolkit->func_get_coordenadas_monitor_principal = func_get_coordenadas_monitor_principal;
    toolkit->func_corrige_coordenadas_rectangulo = func_corrige_coordenadas_rectangulo;
    toolkit->calculaTamanyoRelativoAFuente = calculaTamanyoRelativoAFuente;
    toolkit->getDimensionChar = getDimensionChar;
    toolkit->getDimensionTexto = getDimensionTexto;
    toolkit->destruyeDatosToolkit = destruyeDatosToolkit;
    toolkit->lanzarDialogoFicheros = lanzarDialogoFicheros;
    toolkit->lanza_dialogo_color_rgb = lanza_dialogo_color_rgb;
    toolkit->setReloj = setReloj;
    toolkit->establece_fuente_paneles = establece_fuente_paneles;
    toolkit->graba_volcado_de_pantalla_de_componente = graba_volcado_de_pantalla_de_componente;
    toolkit->cumple_requerimientos_minimos = cumple_requerimientos_minimos;
    toolkit->getIconoDeAplicacionSiExiste = getIconoDeAplicacionSiExiste;
    toolkit->creaCursorPredefinido = creaCursorPredefinido;
    toolkit->resolucion_de_pantalla = resolucion_de_pantalla;
    toolkit->diferir = diferir;
    toolkit->tipos_de_letra = tipos_de_letra;
    toolkit->tipos_de_letra_truetype = tipos_de_letra_truetype;
    toolkit->tamanyos_letra = tamanyos_letra;
    toolkit->registraDestinoDropFicheros = registraDestinoDropFicheros;
    toolkit->quitaDestinoDropFicheros = quitaDestinoDropFicheros;
    toolkit->aceptaDropFicheros = aceptaDropFicheros;
    /* The record owns the font name from now on: nobody else keeps a pointer to it. */
    toolkit->tipoLetraPaneles = (wchar_t *)ubixspy_nousar_asigna_doble_puntero((void **)tipoLetraPaneles);
    toolkit->tamanyoFuentePuntos = tamanyoFuentePuntos;
    // Opaque to this module; it is handed back by tk_getDatos and released through
    // destruyeDatosToolkit.
    toolkit->datos = datos;
    return toolkit;
}

// Creates the toolkit through the native layer's loader, then completes the record with the two
// application functions, which may be NULL. The returned pointer is the shared record, to be given
// back to toolkit_finaliza.
toolkit_t *toolkit_inicia(toolkit_func_cargaToolkit_t func_cargaToolkit,
                          toolkit_lanzaCapturaPantalla_t lanzaCapturaPantalla,
                          toolkit_completaMenuContextualLista_t completaMenuContextualLista)
{
    vst_assert_no_null(func_cargaToolkit);
    // Windows expects DPI awareness to be set before the process creates windows, so this precedes
    // the loader.
    if (env_esta_definido("UBIX_DPIAWARE") == CIERTO)
        SetProcessDPIAware();
    s_toolkit = func_cargaToolkit();
    vst_assert_no_null(s_toolkit);
    s_toolkit->lanzaCapturaPantalla = lanzaCapturaPantalla;
    s_toolkit->completaMenuContextualLista = completaMenuContextualLista;
    // Needs s_toolkit already set, because the font functions fetch the record through
    // tk_dameToolkit.
    toolkit_establece_fuente_letra_paneles();
    return s_toolkit;
}

// Can be asked at any moment, unlike tk_dameToolkit, which asserts when there is no toolkit.
UBBOOL toolkit_esta_inicializado(void)
{
    return s_toolkit != NULL ? CIERTO : FALSO;
}

toolkit_t *tk_dameToolkit(void)
{
    vst_assert_no_null(s_toolkit);
    return s_toolkit;
}

void *tk_getDatos(void)
{
    return tk_dameToolkit()->datos;
}

/* Place of a kind in the cache of kind tables; i_INDICE_SIN_TABLA for the kinds without one. */
static ubulong i_indice_implementacion(TipoComponente_t tipo)
{
    // The places must stay distinct and below TOOLKIT_NUM_IMPLEMENTACIONES. The highest one
    // computed here is 33, so the array needs at least 34 places.
    switch (tipo) {
    case IT_BOTON: return 0;
    case IT_BOTON_GRAFICO: return 1;
    case IT_STTEXT: return 2;
    case IT_LINEA_HORIZONTAL: return 3;
    case IT_EDITTEXT: return 4;
    case IT_PANEL: return 5;
    case IT_DIALOGO: return 6;
    // This kind has no table to ask for, and place 7 stays unused.
    case IT_PANELVENTANAS:
        vst_error();
    case IT_AREADIB: return 8;
    case IT_TOOLBAR: case IT_TBBOTON: case IT_AREABANDAS: case IT_CAJASEL: case IT_LISTA:
    case IT_TREE: case IT_CHECK: case IT_PROGRESO: case IT_RADIO:
        // Relies on these nine kinds having consecutive values in this order, filling places 9 to
        // 17. A kind inserted among them would shift the later ones onto the places of the next
        // group.
        return 9 + (tipo - IT_TOOLBAR);
    case IT_BOTONGRUPO: case IT_RADIOGRUPO:
        return i_INDICE_SIN_TABLA;
    case IT_TAB: case IT_RTFTEXT: case IT_SCROLL:
        // Same condition for three kinds: places 18 to 20, just before the browser's 21.
        return 18 + (tipo - IT_TAB);
    case IT_BROWSER: return 21;
    case IT_LISTAB: case IT_MENU: case IT_CALENDAR: case IT_MULTIRADIO: case IT_MDIFRAME: case IT_SPIN:
    case IT_TRACKBAR: case IT_EDITPROP: case IT_EDITTABLA: case IT_EDITFICHA: case IT_GRPTABS: case IT_COMPEXT:
        // Twelve consecutive kinds, from place 22 to 33.
        return 22 + (tipo - IT_LISTAB);
    default:
        vst_default_error();
    }
}

// Loads a kind's table on the first request and returns the cached one afterwards. The record
// keeps ownership, so callers must not destroy it. NULL is the normal answer for the two group
// kinds.
compimpl_t *tk_dameImplComponente(TipoComponente_t tipo)
{
    toolkit_t *toolkit = tk_dameToolkit();
    ubulong indice = i_indice_implementacion(tipo);
    if (indice == i_INDICE_SIN_TABLA)
        return NULL;
    // A loader that returns NULL leaves the place empty, so the next request tries again.
    if (toolkit->implementaciones[indice] == NULL)
        toolkit->implementaciones[indice] = toolkit->tk_cargaToolkitComponente(tipo);
    return toolkit->implementaciones[indice];
}

// Loads the tables ahead of use instead of one by one on demand. The group kinds pass through
// harmlessly with a NULL result.
void tk_inicializa(void)
{
    for (TipoComponente_t tipo = 0; tipo < VESTROL_NUM_TIPOS_COMPONENTE; tipo++) {
        // Its index lookup is an error, so it has to be skipped.
        if (tipo != IT_PANELVENTANAS)
            tk_dameImplComponente(tipo);
    }
}

/* ---------------------------------------------------------------------------
 * Settings sets: loaded on first use, merged into their files at shut-down,
 * each under its named mutex and inside a trapped block.
 * ------------------------------------------------------------------------- */

struct i_lectura_set_t {
    // Carries the reader in and its result out through the single untyped argument that
    // trapconf_ejecuta passes to its block.
    ArrPuntero *(*lee)(void);
    ArrPuntero *set;
};

static void i_lee(void *dato)
{
    i_lectura_set_t *lectura = (i_lectura_set_t *)dato;
    lectura->set = lectura->lee();
}

// Runs the reader under the mutex and returns the set, which the caller then owns.
static ArrPuntero *i_lee_set(const char *nombreMutex, ArrPuntero *(*lee)(void))
{
    i_lectura_set_t lectura = {lee, NULL};
    // After a failed read the run continues with an empty set. Being non-NULL, it is cached like a
    // good one, so the read is not tried again.
    if (trapconf_ejecuta(nombreMutex, i_lee, &lectura) == FALSO)
        lectura.set = arr_CreaPuntero(0);
    return lectura.set;
}

// Counterpart of i_lectura_set_t for saving; it holds the address of the set so that the saving
// function can change the pointer itself.
struct i_grabacion_set_t {
    void (*graba)(ArrPuntero **);
    ArrPuntero **set;
};

static void i_graba(void *dato)
{
    i_grabacion_set_t *grabacion = (i_grabacion_set_t *)dato;
    grabacion->graba(grabacion->set);
}

/* A trapped failure abandons the save; the set of this run is released in any case. */
static void i_graba_set(const char *nombreMutex, ArrPuntero **set, void (*graba)(ArrPuntero **),
                        void (*destruye_set)(ArrPuntero **))
{
    i_grabacion_set_t grabacion = {graba, set};
    trapconf_ejecuta(nombreMutex, i_graba, &grabacion);
    // Checked again because the saving function received the address and may have left NULL there.
    if (*set != NULL)
        destruye_set(set);
}

// The record owns the set and frees it at shut-down. Callers receive the live array, so what they
// note in it is what will be saved.
ArrPuntero *tk_dameCfgVentanas(toolkit_t *toolkit)
{
    vst_assert_no_null(toolkit);
    if (toolkit->cfgVentanas == NULL)
        toolkit->cfgVentanas = i_lee_set(i_MUTEX_CFGVENT, cfgvent_lee);
    return toolkit->cfgVentanas;
}

// Same lazy load for the percentages, under their own mutex.
ArrPuntero *tk_dameCfgPorcentajes(toolkit_t *toolkit)
{
    vst_assert_no_null(toolkit);
    if (toolkit->cfgPorcentajes == NULL)
        toolkit->cfgPorcentajes = i_lee_set(i_MUTEX_CFGDISPPORC, cfgdispporc_lee);
    return toolkit->cfgPorcentajes;
}

ArrPuntero *tk_dameCfgVisibilidad(toolkit_t *toolkit)
{
    vst_assert_no_null(toolkit);
    if (toolkit->cfgVisibilidad == NULL)
        toolkit->cfgVisibilidad = i_lee_set(i_MUTEX_CFGPNVISIB, cfgpnvisib_lee);
    return toolkit->cfgVisibilidad;
}

// Only changes the set in memory; the file is written when the toolkit is destroyed, so a process
// that ends without that loses the change.
void toolkit_cfgvent_guarda(const char *id, ublong x, ublong y, UBBOOL posicion_relativa, ubulong ancho, ubulong alto,
                            UBBOOL maximizada, UBBOOL conMenu)
{
    ArrPuntero *set = tk_dameCfgVentanas(tk_dameToolkit());
    cfgvent_anotaConfiguracion(set, id, x, y, posicion_relativa, ancho, alto, maximizada, conMenu);
}

// Reads from memory, so it also sees what toolkit_cfgvent_guarda noted in this run. The first use
// of the set loads it.
UBBOOL toolkit_cfgvent_lee(const char *id, ublong *x, ublong *y, UBBOOL *posicion_relativa, ubulong *ancho,
                           ubulong *alto, UBBOOL *maximizada, UBBOOL *conMenu)
{
    ArrPuntero *set = tk_dameCfgVentanas(tk_dameToolkit());
    return cfgvent_dameConfiguracion(set, id, x, y, posicion_relativa, ancho, alto, maximizada, conMenu);
}

void toolkit_cfgdispporc_guarda(const char *id, const ArrDouble *porcentajes)
{
    cfgdispporc_anotaConfiguracion(tk_dameCfgPorcentajes(tk_dameToolkit()), id, porcentajes);
}

// porcentajes is an output, filled by cfgdispporc_dameConfiguracion; the result tells whether
// there was a configuration for the id.
UBBOOL toolkit_cfgdispporc_lee(const char *id, ArrDouble **porcentajes)
{
    return cfgdispporc_dameConfiguracion(tk_dameCfgPorcentajes(tk_dameToolkit()), id, porcentajes);
}

void toolkit_anotaConfiguracionVisiblidadPanel(const char *id, UBBOOL visible)
{
    cfgpnvisib_anotaConfiguracion(tk_dameCfgVisibilidad(tk_dameToolkit()), id, visible);
}

UBBOOL toolkit_dameConfiguracionVisiblidadPanel(const char *id, UBBOOL *visible)
{
    return cfgpnvisib_dameConfiguracion(tk_dameCfgVisibilidad(tk_dameToolkit()), id, visible);
}

// Saves first and releases afterwards. It does not touch s_toolkit, which toolkit_finaliza clears,
// so for the current toolkit that is the function to call.
void toolkit_destruyeToolkitActual(toolkit_t **toolkit)
{
    vst_assert_no_null(toolkit);
    vst_assert_no_null(*toolkit);
    toolkit_t *tk = *toolkit;
    // A set that was never requested is still NULL and its file is left alone, since nothing in
    // this run can have changed it.
    if (tk->cfgVentanas != NULL)
        i_graba_set(i_MUTEX_CFGVENT, &tk->cfgVentanas, cfgvent_graba, cfgvent_destruye_set);
    if (tk->cfgPorcentajes != NULL)
        i_graba_set(i_MUTEX_CFGDISPPORC, &tk->cfgPorcentajes, cfgdispporc_graba, cfgdispporc_destruye_set);
    if (tk->cfgVisibilidad != NULL)
        i_graba_set(i_MUTEX_CFGPNVISIB, &tk->cfgVisibilidad, cfgpnvisib_graba, cfgpnvisib_destruye_set);
    // The native data goes while the component tables still exist.
    if (tk->destruyeDatosToolkit != NULL)
        tk->destruyeDatosToolkit(&tk->datos);
    // Places never requested, and the unused place 7, are NULL and are skipped.
    for (ubulong i = 0; i < TOOLKIT_NUM_IMPLEMENTACIONES; i++) {
        if (tk->implementaciones[i] != NULL)
            compimpl_destruye(&tk->implementaciones[i]);
    }
    if (tk->tipoLetraPaneles != NULL)
        widestr_destruye(&tk->tipoLetraPaneles);
    // Was received at creation and belongs to the record; it is freed as a plain block, with no
    // destroyer of its own.
    if (tk->implementacionImagen != NULL)
        spy_free(tk->implementacionImagen);
    UBIXSPY_FREE(toolkit, toolkit_t);
}

// Accepts only the current toolkit. The global is cleared last, so tk_dameToolkit still answers
// while the settings are saved and the native data is destroyed.
void toolkit_finaliza(toolkit_t **toolkit)
{
    vst_assert_no_null(toolkit);
    vst_assert_no_null(*toolkit);
    vst_assert(*toolkit == s_toolkit);
    toolkit_destruyeToolkitActual(toolkit);
    // Without this the global would keep pointing to freed memory and toolkit_esta_inicializado
    // would still say CIERTO.
    s_toolkit = NULL;
}

/* ---------------------------------------------------------------------------
 * Panel font
 * ------------------------------------------------------------------------- */

/* The decimal value of a text as the C library's atol reads it, without the locale. */
static ublong i_valor_decimal(const char *texto)
{
    const char *p = texto;
    // The range from tab to carriage return covers the other five white-space characters of the C
    // locale.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    int signo = 1;
    if (*p == '+' || *p == '-') {
        signo = *p == '-' ? -1 : 1;
        p++;
    }
    int64_t valor = 0;
    while (*p >= '0' && *p <= '9') {
        // Stops accumulating once the value passes 31 bits, so the 64-bit variable cannot overflow
        // however long the text is. The remaining digits are only skipped: "99999999999" stays at
        // 9999999999 and is clamped below.
        if (valor < 0x80000000LL)
            valor = valor * 10 + (*p - '0');
        p++;
    }
    valor *= signo;
    if (valor > UB_LONG_MAX)
        valor = UB_LONG_MAX;
    // The negative limit is one further from zero than the positive one, hence the extra -1.
    if (valor < -(int64_t)UB_LONG_MAX - 1)
        valor = -(int64_t)UB_LONG_MAX - 1;
    return (ublong)valor;
}

static ubulong i_puntos_de_entorno(const char *texto)
{
    /* A negative number becomes a huge unsigned value, clamped to the maximum. */
    ubulong puntos = (ubulong)i_valor_decimal(texto);
    // A text without digits reads as 0 and ends here: "abc" gives 6, "12" stays 12 and "40" gives
    // 16.
    if (puntos < i_PUNTOS_MINIMO_ENTORNO)
        return i_PUNTOS_MINIMO_ENTORNO;
    if (puntos > i_PUNTOS_MAXIMO_ENTORNO)
        return i_PUNTOS_MAXIMO_ENTORNO;
    return puntos;
}

// Combines the stored configuration with the environment, which wins because it is read second.
// Called from toolkit_inicia, and can be called again to apply a changed configuration.
void toolkit_establece_fuente_letra_paneles(void)
{
    UBBOOL dark_mode = FALSO, tamanyo_propio = FALSO;
    ubulong puntos = 0;
    cfgprogfont_get_configuracion(&dark_mode, &tamanyo_propio, &puntos);
    char *tamanyo = env_dame_valor("UBIX_FONT_SIZE");
    // A size in the environment also switches on the use of an own size, even if the configuration
    // had it off.
    if (tamanyo != NULL) {
        tamanyo_propio = CIERTO;
        puntos = i_puntos_de_entorno(tamanyo);
        // The text returned by env_dame_valor belongs to this function.
        ubixstr_destruye(&tamanyo);
    }
    // The variable can only turn dark mode on; its absence leaves the configured value.
    if (env_esta_definido("UBIX_DARK_MODE") == CIERTO)
        dark_mode = CIERTO;
    pnpaleta_set_dark_mode(dark_mode);
    // With no size of its own, the program keeps the font that the native layer gave when it
    // created the record.
    if (tamanyo_propio == CIERTO)
        toolkit_establece_fuente_paneles(L"Segoe UI", puntos);
}

/* A copy is made before the old name is freed: the caller may hand the stored name itself. */
static void i_guarda_nombre_fuente(toolkit_t *toolkit, const wchar_t *nombre)
{
    // NULL keeps the current name, which lets a caller change only the size.
    if (nombre == NULL)
        return;
    wchar_t *copia = widestr_copia(nombre);
    if (toolkit->tipoLetraPaneles != NULL)
        widestr_destruye(&toolkit->tipoLetraPaneles);
    toolkit->tipoLetraPaneles = copia;
}

// Converts the size with the vertical resolution, since a font size is a height. The native layer
// receives pixels, while the record keeps the points.
void toolkit_establece_fuente_paneles(const wchar_t *nombre, ubulong puntos)
{
    toolkit_t *toolkit = tk_dameToolkit();
    ubulong resolucionX = 0, resolucionY = 0;
    toolkit->resolucion_de_pantalla(&resolucionX, &resolucionY);
    ubulong pixels = cnvresol_convierte_puntos_a_pixels(puntos, resolucionY);
    i_guarda_nombre_fuente(toolkit, nombre);
    toolkit->tamanyoFuentePuntos = puntos;
    // Passes the stored name and not the parameter, which may be NULL or may have pointed to the
    // name just freed.
    toolkit->establece_fuente_paneles(toolkit->tipoLetraPaneles, pixels);
}

// The reverse case: the native layer gets exactly the pixels asked for, and the record keeps the
// nearest whole number of points. Setting the font again from those points may therefore give a
// slightly different height.
void toolkit_establece_fuente_paneles_pixels(const wchar_t *nombre, ubulong pixels)
{
    toolkit_t *toolkit = tk_dameToolkit();
    ubulong resolucionX = 0, resolucionY = 0;
    toolkit->resolucion_de_pantalla(&resolucionX, &resolucionY);
    ubulong puntos = roundtul(cnvresol_convierte_pixels_a_puntos(pixels, resolucionY));
    i_guarda_nombre_fuente(toolkit, nombre);
    toolkit->tamanyoFuentePuntos = puntos;
    toolkit->establece_fuente_paneles(toolkit->tipoLetraPaneles, pixels);
}

// The text belongs to the record: callers must not free it, and it stops being valid when another
// font name is stored or the toolkit is destroyed.
const wchar_t *toolkit_obtener_tipo_letra(void)
{
    return tk_dameToolkit()->tipoLetraPaneles;
}

// The last size set, in points; after toolkit_establece_fuente_paneles_pixels it is the rounded
// value.
ubulong toolkit_obtener_tamanyo_fuente_puntos(void)
{
    return tk_dameToolkit()->tamanyoFuentePuntos;
}
