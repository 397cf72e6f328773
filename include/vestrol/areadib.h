/* Drawing areas (kind IT_AREADIB): components on which applications draw
 * views of their own documents.
 *
 * The library keeps the model: preferred and minimum size, background,
 * scrolling limits and position, the associated view with its conversions
 * between pixels and metres, tooltip and scroll callbacks. The native layer
 * draws the area, runs its scroll bars and reports paint, scroll and window
 * events back; its six area operations (areadib_creaImpl) are the kind's own
 * table and are asked for only while the component has a window.
 *
 * Children may be pinned to world points through the drawing-coordinate
 * layout (areadib_creaConDisposicion, vestrol/dispdxf.h). */
#ifndef VESTROL_AREADIB_H
#define VESTROL_AREADIB_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct AreaDib_t AreaDib_t;
typedef struct areadib_impl_t areadib_impl_t;

/* Background values of colorFondo besides an RGB colour. */
#define AREADIB_FONDO_TRANSPARENTE (-2)
#define AREADIB_FONDO_PANEL (-3)

/* The application's view and its functions. */
typedef void (*areadib_pixelsAMetros_t)(void *vista, ublong x, ublong y, double *xm, double *ym);
typedef void (*areadib_metrosAPixels_t)(void *vista, double x, double y, ublong *xp, ublong *yp);
typedef void (*areadib_setEscala_t)(void *vista, void *escala);
typedef void (*areadib_ventana_t)(void *vista);
typedef void (*areadib_scroll_t)(void *vista, EventoRaton_t *evt, ublong paso);
/* texto is NULL when the caller wants no text; otherwise the function may
 * put there an 8-bit text made by the string companion (the caller frees it). */
typedef UBBOOL (*areadib_tooltip_t)(AreaDib_t *area, ublong x, ublong y, char **texto, ubulong valor1,
                                    ubulong valor2, void *datos);

/* The kind record, read by the native layer. */
struct AreaDib_t {
    Componente_t *comp;
    ublong anchoMinimo, altoMinimo;
    ublong anchoPreferido, altoPreferido;
    double proporcion;
    void *vistaAsociada;
    areadib_pixelsAMetros_t funcionPixelsAMetros;
    areadib_metrosAPixels_t funcionMetrosAPixels;
    areadib_setEscala_t funcionSetEscala;
    areadib_ventana_t cierraVent;
    areadib_ventana_t abreVent;
    areadib_scroll_t funcionScrollVertical;
    areadib_scroll_t funcionScrollHorizontal;
    areadib_tooltip_t funcion_tooltip;
    void *datosTooltip;
    ublong colorFondo;
    UBBOOL conScroll;
    UBBOOL con_scroll_ficticio;
    ublong xMin, xMax, yMin, yMax;
    ublong posicionX, posicionY;
    ublong incrementoX, incrementoY;
    UBBOOL permitirDesplazarseFuera;
    UBBOOL forzar_redibujo_al_mostrar_ocultar_scrolls;
};

/* The six area operations of the native layer, in table order. */
typedef void (*areadib_imprime_t)(AreaDib_t *area);
typedef void (*areadib_scrollVentana_t)(AreaDib_t *area, ublong dx, ublong dy);
typedef void (*areadib_actualizaScroll_t)(AreaDib_t *area, UBBOOL flag);
typedef void (*areadib_posicionScroll_t)(AreaDib_t *area, ublong *x, ublong *y);
typedef void (*areadib_tamano_t)(AreaDib_t *area, ubulong *ancho, ubulong *alto);

/* A new table of the six operations (all required). */
VESTROL_API areadib_impl_t *areadib_creaImpl(areadib_imprime_t imprime, areadib_scrollVentana_t scrollVentana,
                                             areadib_actualizaScroll_t actualizaScroll,
                                             areadib_posicionScroll_t posicionScroll, areadib_tamano_t tamano,
                                             areadib_tamano_t tamanoSinScroll);

/* ---- Creation and access ---- */
/* Preferred and minimum size both the given size, white background, no tab
 * stop, a border; disabling greys the background, enabling restores it. */
VESTROL_API Componente_t *areadib_crea(const char *id, ubulong ancho, ubulong alto);
/* The same, as a container laid out by world coordinates. */
VESTROL_API Componente_t *areadib_creaConDisposicion(const char *id, ubulong ancho, ubulong alto);
VESTROL_API AreaDib_t *areadib_getAreaDibujo(const Componente_t *comp);
VESTROL_API Componente_t *areadib_getComponente(const AreaDib_t *area);
/* The dialog of the component's root (NULL when the root is not a dialog). */
VESTROL_API Dialogo_t *areadib_getDialogoFrame(const AreaDib_t *area);
VESTROL_API DatosGraficos_t *areadib_creaDatosGraficos(const AreaDib_t *area);
VESTROL_API void areadib_imprimeAreaDibujo(AreaDib_t *area);
VESTROL_API void areadib_forzar_cambio_de_datos(AreaDib_t *area);

/* ---- Children at world coordinates (the area must have the layout) ---- */
VESTROL_API void areadib_anadeComponente(AreaDib_t *area, Componente_t *comp, double x, double y, ubulong anclaje);
VESTROL_API void areadib_anadePanel(AreaDib_t *area, Panel_t *panel, double x, double y, ubulong anclaje);
VESTROL_API void areadib_anadeComponenteConTamanyo(AreaDib_t *area, Componente_t *comp, double x, double y,
                                                   double ancho, double alto);
/* Both clear the caller's pointer. */
VESTROL_API void areadib_quitaComponente(AreaDib_t *area, Componente_t **comp);
VESTROL_API void areadib_quitaComponenteDestruyendoHijos(AreaDib_t *area, Componente_t **comp, UBBOOL aceptar);
VESTROL_API void areadib_actualizaPosicionComponentes(AreaDib_t *area);

/* ---- View and conversions ---- */
/* The view and the three conversions are required; the others may be NULL. */
VESTROL_API void areadib_setFuncionPixelsMetros(AreaDib_t *area, void *vista, areadib_pixelsAMetros_t pixelsAMetros,
                                                areadib_metrosAPixels_t metrosAPixels, areadib_setEscala_t setEscala,
                                                areadib_ventana_t cierraVent, areadib_ventana_t abreVent,
                                                areadib_scroll_t scrollVertical, areadib_scroll_t scrollHorizontal);
/* Without a view pixels and metres are the same numbers (metres rounded to
 * the nearest pixel). */
VESTROL_API void areadib_pixelsAMetros(const AreaDib_t *area, ublong x, ublong y, double *xm, double *ym);
VESTROL_API void areadib_metrosAPixels(const AreaDib_t *area, double x, double y, ublong *xp, ublong *yp);
VESTROL_API void areadib_setEscala(AreaDib_t *area, void *escala);
VESTROL_API UBBOOL areadib_tiene_vista_asociada(const AreaDib_t *area);
VESTROL_API void *areadib_vistaupl(const AreaDib_t *area);
VESTROL_API void areadib_notificaAbrirVentana(AreaDib_t *area);
VESTROL_API void areadib_notificaCerrarVentana(AreaDib_t *area);

/* ---- Background ---- */
VESTROL_API void areadib_colorDeFondo(AreaDib_t *area, ubulong indiceColorFondo);
VESTROL_API void areadib_colorDeFondoRGB(AreaDib_t *area, ubulong rgb);
VESTROL_API void areadib_colorDeFondoPanel(AreaDib_t *area);
VESTROL_API void areadib_sinColorDeFondo(AreaDib_t *area);

/* ---- Sizes, scrolling and position (pixels of the world) ---- */
VESTROL_API void areadib_getTamano(const AreaDib_t *area, ubulong *ancho, ubulong *alto);
VESTROL_API void areadib_getTamanoSinScroll(const AreaDib_t *area, ubulong *ancho, ubulong *alto);
VESTROL_API void areadib_setAnchoMinimo(AreaDib_t *area, ublong ancho, ublong alto);
VESTROL_API void areadib_setProporciones(AreaDib_t *area, double proporcion);
VESTROL_API void areadib_set_conScroll(AreaDib_t *area, UBBOOL conScroll);
VESTROL_API void areadib_set_con_scroll_ficticio(AreaDib_t *area);
VESTROL_API void areadib_noPermitirDesplazarseFueraDeLosLimites(AreaDib_t *area);
VESTROL_API void areadib_forzar_redibujo_al_mostrar_ocultar_scrolls(AreaDib_t *area);
VESTROL_API void areadib_estableceLimitesYPosicion(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin,
                                                   ublong yMax, ublong posicionX, ublong posicionY, UBBOOL flag);
/* Does nothing while the component has no window. */
VESTROL_API void areadib_estableceLimitesYPosicionEnPorcentaje(AreaDib_t *area, ublong xMin, ublong xMax,
                                                               ublong yMin, ublong yMax, double porcentajeX,
                                                               double porcentajeY, UBBOOL flag);
/* posicionY measured upwards from yMin. */
VESTROL_API void areadib_estableceLimitesYPosicionYInversa(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin,
                                                           ublong yMax, ublong posicionX, ublong posicionY,
                                                           UBBOOL flag);
VESTROL_API void areadib_getPosicion(const AreaDib_t *area, ublong *x, ublong *y);
VESTROL_API void areadib_getPosicionEnPorcentaje(const AreaDib_t *area, double *x, double *y);
VESTROL_API void areadib_getPosicionSegunScroll(const AreaDib_t *area, ublong *x, ublong *y);
/* The last scroll step, then cleared. */
VESTROL_API void areadib_getIncremento(AreaDib_t *area, ublong *dx, ublong *dy);
VESTROL_API void areadib_actualizaBarrasScroll(AreaDib_t *area, ublong dx, ublong dy);
VESTROL_API void areadib_haceScrollVentana(AreaDib_t *area, ublong dx, ublong dy);
VESTROL_API void areadib_haceScrollVertical(AreaDib_t *area, ublong dy);
/* From the native scroll bars. */
VESTROL_API void areadib_notificaScrollHorizontal(AreaDib_t *area, ublong paso);
VESTROL_API void areadib_notificaScrollVertical(AreaDib_t *area, ublong paso);
/* Cuts a requested step so that the view stays inside the world. */
VESTROL_API void areadib_limitaScrollVentana(const AreaDib_t *area, ublong *dx, ublong *dy);

/* ---- Tooltips ---- */
VESTROL_API void areadib_no_usar_establece_callback_tooltip(AreaDib_t *area, areadib_tooltip_t funcion_tooltip,
                                                            void *datos);
/* The tooltip function's answer; with texto given and CIERTO answered,
 * *texto is a new wide copy (the caller's), otherwise NULL. */
VESTROL_API UBBOOL areadib_tooltip(Componente_t *comp, ublong x, ublong y, wchar_t **texto, ubulong valor1,
                                   ubulong valor2);

UB_END_C

#endif
