/* The toolkit record. Only the toolkit module reads its fields. */
#ifndef VESTROL_CORE_TOOLKIT_INT_H
#define VESTROL_CORE_TOOLKIT_INT_H

#include <vestrol/toolkit.h>

/* Kind tables cached by the toolkit (every kind with a table but PanelVentanas). */
#define TOOLKIT_NUM_IMPLEMENTACIONES 34

/* Holds the behaviour the toolkit delegates, as a table of function pointers, next to the state
   shared between calls. The service functions fetch the current record with tk_dameToolkit and
   forward to one of its pointers, so a pointer must be filled in before its service is first
   called. Some services assert theirs first, while a few treat null as an absent feature. */
struct toolkit_t {
    ArrPuntero *cfgVentanas;
    ArrPuntero *cfgPorcentajes;
    ArrPuntero *cfgVisibilidad;
    tk_cargaToolkitComponente_t tk_cargaToolkitComponente;
    compimpl_t *implementaciones[TOOLKIT_NUM_IMPLEMENTACIONES];
    ImagenImpl_t *implementacionImagen;
    tk_creaDatosGraficos_t creaDatosGraficos;
    tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporal;
    tk_creaDatosGraficosTemporal_t creaDatosGraficosTemporalCanalAlfa;
    tk_creaDatosGraficosOverlayGDI_t creaDatosGraficosOverlayGDI;
    tk_abreSalidaOpengl_t abreSalidaOpengl;
    tk_get_componente_debajo_de_punto_t func_get_componente_debajo_de_punto;
    tk_get_componente_tiene_el_foco_t func_get_componente_tiene_el_foco;
    tk_get_coordenadas_monitor_en_rect_t func_get_coordenadas_monitor_en_rect;
    /* Serves four public queries: the component is NULL or given, and the flag is CIERTO for the
       desktop, FALSO for the whole screen. */
    tk_get_coordenadas_monitor_principal_t func_get_coordenadas_monitor_principal;
    tk_corrige_coordenadas_rectangulo_t func_corrige_coordenadas_rectangulo;
    tk_calculaTamanyoRelativoAFuente_t calculaTamanyoRelativoAFuente;
    tk_getDimensionChar_t getDimensionChar;
    tk_getDimensionTexto_t getDimensionTexto;
    tk_destruyeDatosToolkit_t destruyeDatosToolkit;
    tk_lanzarDialogoFicheros_t lanzarDialogoFicheros;
    tk_lanza_dialogo_color_rgb_t lanza_dialogo_color_rgb;
    tk_setReloj_t setReloj;
    tk_establece_fuente_paneles_t establece_fuente_paneles;
    tk_graba_volcado_de_pantalla_de_componente_t graba_volcado_de_pantalla_de_componente;
    tk_resolucion_de_pantalla_t resolucion_de_pantalla;
    tk_cumple_requerimientos_minimos_t cumple_requerimientos_minimos;
    tk_getIconoDeAplicacionSiExiste_t getIconoDeAplicacionSiExiste;
    tk_creaCursorPredefinido_t creaCursorPredefinido;
    /* May be null, as may the next pointer: their services then do nothing. */
    toolkit_lanzaCapturaPantalla_t lanzaCapturaPantalla;
    toolkit_completaMenuContextualLista_t completaMenuContextualLista;
    tk_tipos_de_letra_t tipos_de_letra;
    tk_tipos_de_letra_t tipos_de_letra_truetype;
    tk_tamanyos_letra_t tamanyos_letra;
    /* Takes either a function with its data or a callback, with the other arguments NULL. */
    tk_diferir_t diferir;
    tk_registraDestinoDropFicheros_t registraDestinoDropFicheros;
    tk_quitaDestinoDropFicheros_t quitaDestinoDropFicheros;
    tk_aceptaDropFicheros_t aceptaDropFicheros;
    void *datos;
    /* Nesting depth of the wait cursor: two activations need two deactivations before
       setReloj(FALSO) is called. */
    unsigned short contadorWait;
    wchar_t *tipoLetraPaneles;
    ubulong tamanyoFuentePuntos;
};

#endif
