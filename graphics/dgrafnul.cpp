/* Null graphics device: every drawing call does nothing, queries answer a
 * fixed drawable area and resolution, and the operations that would hand out
 * native objects (path blocks, transforms, fonts, text outlines) are absent,
 * so their forwarders report the missing operation. Text is measured as it
 * would be on the screen. The device keeps no state: pops need no push. */
#define VST_LUGAR "dgrafnul (VESTROL.DLL)"
#include <vestrol/dgrafnul.h>
#include <vestrol/datgraf.h>
#include "core/vstassert.h"
#include <vestrol/dgrafwin.h>

#include <windows.h>

// Stands in for a real drawing surface: dgrafnul_crea hands these functions, in slot order, to
// datgraf_crea_con_funciones, and drawing code then runs against the result as against a screen
// device. Setters and drawing functions have empty bodies, so calls may come in whatever order and
// number. The queries answer from the three constants below or with a fixed FALSO or 0, and text
// measuring borrows the screen DC for the length of one call. The datos pointer is NULL here, so a
// function that begins to use it needs a record created in dgrafnul_crea and freed in i_destruye.
static const ublong i_ANCHO = 604;
static const ublong i_ALTO = 384;
// Together with the area this fixes a physical size: 604 / 96 is about 6.29 inches wide and 384 /
// 96 is exactly 4 inches high. Changing one constant alone changes that size for callers that
// scale by resolution.
static const ubulong i_PPP = 96;

// The wish for buffering is dropped, not stored: i_func_hay_doble_buffer goes on answering FALSO
// after a call with CIERTO.
static void i_func_set_con_doble_buffer(void *datos, UBBOOL con_doble_buffer)
{
}

static void i_func_begin_doble_buffer(void *datos, UBBOOL borrar_fondo)
{
}

static void i_func_end_doble_buffer(void *datos, UBBOOL copiar)
{
}

static UBBOOL i_func_hay_doble_buffer(void *datos)
{
    return FALSO;
}

static void i_func_guarda_doble_buffer(void *datos)
{
}

static void i_func_repon_doble_buffer(void *datos)
{
}

static UBBOOL i_func_hay_triple_buffer(void *datos)
{
    // Stays FALSO after i_func_guarda_triple_buffer too, since that call keeps nothing that could
    // be put back.
    return FALSO;
}

static void i_func_guarda_triple_buffer(void *datos)
{
}

static void i_func_repon_triple_buffer(void *datos)
{
}

static UBBOOL i_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(void *datos)
{
    // No message queue is looked at here, so a drawing that polls this runs to its end whatever
    // the mouse does.
    return FALSO;
}

// The attribute setters from here on discard their values without a range check: a width of 0 or
// an unknown mode passes silently.
static void i_setAnchoPluma(void *datos, ublong ancho_pixels)
{
}

static void i_setAnchoPluma_Mm(void *datos, double ancho_mm)
{
}

static void i_setTinta(void *datos, ubulong indice_paleta)
{
}

static void i_setTintaRGB(void *datos, ubulong rgb)
{
}

static void i_setFondo(void *datos, ubulong indice_paleta)
{
}

static void i_setFondoRGB(void *datos, ubulong rgb)
{
}

static void i_setTransparenciaColorRelleno(void *datos, UBBOOL activa, ubulong alfa)
{
}

static void i_setModo(void *datos, ubulong modo)
{
}

static void i_setFondoRGBBorrar(void *datos, ubulong rgb)
{
}

static void i_setBorrar(void *datos, UBBOOL borrar)
{
}

// guiones is neither read nor kept, so the array stays with the caller, and NULL is accepted.
static void i_setEstiloLinea(void *datos, ubulong tipo_linea, const ArrULong *guiones)
{
}

static void i_setEstiloTexto(void *datos, ubulong estilo)
{
}

static void i_setNombreFamiliaFuenteTexto(void *datos, const wchar_t *familia, wchar_t **familia_anterior)
{
    // The one setter with a result. The previous family is given as NULL, so the caller's pointer
    // holds a defined value and there is no string to free; familia_anterior itself may be NULL
    // when the caller does not want it.
    if (familia_anterior != NULL)
        *familia_anterior = NULL;
}

static void i_getLimites(void *datos, ublong *x, ublong *y, ublong *ancho, ublong *alto)
{
    // Each output is optional and filled on its own, so a caller may ask for just the size with x
    // and y NULL. The origin is (0, 0), which puts the right edge at 604 and the bottom edge at
    // 384.
    if (x != NULL)
        *x = 0;
    if (y != NULL)
        *y = 0;
    if (ancho != NULL)
        *ancho = i_ANCHO;
    if (alto != NULL)
        *alto = i_ALTO;
}

static void i_setLimites(void *datos)
{
}

static ubulong i_getPixel(void *datos, ublong x, ublong y)
{
    // The same value for points inside and outside the area; as a 0x00BBGGRR colour it reads as
    // black.
    return 0;
}

static void i_dibujaPunto(void *datos, ublong x, ublong y)
{
}

static void i_dibujaLinea(void *datos, ublong x1, ublong y1, ublong x2, ublong y2)
{
}

static void i_dibujaLineaConGradiente(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2)
{
}

// The coordinate arrays are not touched here or in the other figure functions, so empty, NULL or
// unequal arrays cause no failure and ownership does not move.
static void i_dibujaPolilinea(void *datos, const ArrLong *xs, const ArrLong *ys)
{
}

static void i_dibujaCirculo(void *datos, ublong xc, ublong yc, ublong radio, UBBOOL relleno)
{
}

static void i_dibujaArco(void *datos, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin)
{
}

static void i_dibujaArcoRelleno(void *datos, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin)
{
}

static void i_dibujaElipse(void *datos, ublong xc, ublong yc, ublong a, ublong b, double rotacion, double escala_a, double escala_b, UBBOOL relleno)
{
}

static void i_dibujaArcoElipse(void *datos, ublong xc, ublong yc, ublong a, ublong b, double angulo_ini, double angulo_fin, double rotacion, double escala_a, double escala_b, UBBOOL relleno)
{
}

static void i_dibujaMarcoRectangulo(void *datos, ublong x1, ublong y1, ublong x2, ublong y2)
{
}

static void i_dibujaRectanguloRelleno(void *datos, ubulong rgb_marco, ubulong rgb_relleno, ublong x1, ublong y1, ublong x2, ublong y2)
{
}

static void i_dibujaPoligono(void *datos, const ArrLong *xs, const ArrLong *ys, UBBOOL relleno)
{
}

static void i_dibujaPoligonoRGBA(void *datos, ubulong rgba, const ArrLong *xs, const ArrLong *ys)
{
}

static void i_dibujaRegiones(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y, const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, UBBOOL relleno)
{
}

static void i_dibujaRegionesConGradiente(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y, const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, ubulong tipo_gradiente, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones)
{
}

static ubulong i_beginClippingPath(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y)
{
    // The id is a placeholder: i_endClippingPath ignores it, so nested clips may all receive 0
    // without getting mixed up.
    return 0;
}

static void i_endClippingPath(void *datos, ubulong id_reponer)
{
}

static void i_rellenaPath(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y)
{
}

/* The width the text would have on the screen in the default face. */
static void i_longitudTrozoTexto(void *datos, const wchar_t *texto, unsigned short inicio, unsigned short fin,
                                 ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud)
{
    // Measuring needs a DC and this device has none, so that of the whole screen is borrowed for
    // this one call.
    HDC hdc = GetDC(NULL);
    vst_assert_no_null(hdc);
    dgrafwin_calcula_longitudTrozoTexto(hdc, FALSO, texto, inicio, fin, alto, valor2, estilo_texto, NULL, longitud);
    // Without this each measured piece of text would leave a screen DC taken. The measuring is
    // over by now, so nothing here needs the DC any more.
    ReleaseDC(NULL, hdc);
}

static void i_dibujaTexto(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong *alto_font)
{
}

static void i_dibujaTextoMultilinea(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong ancho_linea)
{
}

static void i_dibujaImagenEscalada(void *datos, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo_escalado)
{
}

static void i_dibujaImagenRotadaDado3Puntos(void *datos, Imagen_t *imagen, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3, ublong y3)
{
}

static void i_dibujaImagenConRecorte(void *datos, Imagen_t *imagen, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5, ublong v6, ublong v7, ublong v8)
{
}

static void i_func_dibuja_nubes_puntos_3Dcons(void *datos, const void *escala, const ArrPuntero *nubes)
{
}

static void i_dibujaMesh(void *datos, const ArrLong *xs, const ArrLong *ys, const ArrPuntero *vectores, const ArrBool *aristas, const ArrULong *tipos_primitiva, const ArrPuntero *indices)
{
}

static void i_dibujaTrianguloGradiente(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2, ublong x3, ublong y3, ubulong rgb3)
{
}

static void i_pathBegin(void *datos)
{
}

static void i_pathClose(void *datos)
{
}

static void i_pathEndClipping(void *datos, UBBOOL relleno_alterno, UBBOOL interseca)
{
}

static void i_pathEnd(void *datos, UBBOOL rellena, UBBOOL relleno_alterno, UBBOOL traza)
{
}

static void i_pathMoveTo(void *datos, ublong x, ublong y)
{
}

static void i_pathLineTo(void *datos, ublong x, ublong y)
{
}

static void i_pathPolyBezierTo(void *datos, const ArrLong *xs, const ArrLong *ys, ubulong num_puntos)
{
}

static void i_setMiterLimit(void *datos, float limite)
{
}

static void i_setJoinStyle(void *datos, ubulong estilo)
{
}

static void i_setEndCapStyle(void *datos, ubulong estilo)
{
}

static void i_borraFondoVentana(void *datos)
{
}

static void i_guardar(void *datos)
{
}

static void i_reponer(void *datos)
{
}

static void i_guardaFondo(void *datos, void **fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
}

static void i_reponerFondo(void *datos, void *fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
}

static void i_set_color_rgb_fondo(void *datos, ubulong rgb)
{
}

static ubulong i_resolucion_ppp(void *datos)
{
    return i_PPP;
}

static Imagen_t *i_dame_imagen_de_datos_graficos(void *datos, ubulong ppp)
{
    // Unlike its neighbours this one reports an error, because there are no pixels an image could
    // be made from; the NULL is what the caller gets if execution goes on.
    vst_error();
    return NULL;
}

static void i_guardar_datos_dispositivo(void *datos)
{
}

static void i_reponer_datos_dispositivo(void *datos)
{
}

static void i_dibujaFondoDegradado(void *datos, ublong x, ublong y, ubulong ancho, ubulong alto)
{
}

// No record was allocated, so there is nothing to free and *datos is left as it is.
static void i_destruye(void **datos)
{
}

DatosGraficos_t *dgrafnul_crea(void)
{
    // The slots are matched by position alone. Some neighbours share a signature, for instance
    // i_func_guarda_doble_buffer and i_func_repon_doble_buffer, so swapping them still compiles.
    // The NULL slots count as well: leaving one out would shift i_destruye and the argument behind
    // it. That last argument is datos, NULL because the functions need no record.
    return datgraf_crea_con_funciones(
        i_func_set_con_doble_buffer,
        i_func_begin_doble_buffer,
        i_func_end_doble_buffer,
        i_func_hay_doble_buffer,
        i_func_guarda_doble_buffer,
        i_func_repon_doble_buffer,
        i_func_hay_triple_buffer,
        i_func_guarda_triple_buffer,
        i_func_repon_triple_buffer,
        i_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez,
        i_setAnchoPluma,
        i_setAnchoPluma_Mm,
        i_setTinta,
        i_setTintaRGB,
        i_setFondo,
        i_setFondoRGB,
        i_setTransparenciaColorRelleno,
        i_setModo,
        i_setFondoRGBBorrar,
        i_setBorrar,
        i_setEstiloLinea,
        i_setEstiloTexto,
        i_setNombreFamiliaFuenteTexto,
        i_getLimites,
        i_setLimites,
        i_getPixel,
        i_dibujaPunto,
        i_dibujaLinea,
        i_dibujaLineaConGradiente,
        i_dibujaPolilinea,
        i_dibujaCirculo,
        i_dibujaArco,
        i_dibujaArcoRelleno,
        i_dibujaElipse,
        i_dibujaArcoElipse,
        i_dibujaMarcoRectangulo,
        i_dibujaRectanguloRelleno,
        i_dibujaPoligono,
        i_dibujaPoligonoRGBA,
        i_dibujaRegiones,
        i_dibujaRegionesConGradiente,
        i_beginClippingPath,
        i_endClippingPath,
        i_rellenaPath,
        i_dibujaTexto,
        i_dibujaTextoMultilinea,
        i_dibujaImagenEscalada,
        i_dibujaImagenRotadaDado3Puntos,
        i_dibujaImagenConRecorte,
        i_func_dibuja_nubes_puntos_3Dcons,
        i_dibujaMesh,
        i_dibujaTrianguloGradiente,
        i_pathBegin,
        i_pathClose,
        i_pathEndClipping,
        i_pathEnd,
        i_pathMoveTo,
        i_pathLineTo,
        i_pathPolyBezierTo,
        i_setMiterLimit,
        i_setJoinStyle,
        i_setEndCapStyle,
        i_borraFondoVentana,
        i_guardar,
        i_reponer,
        i_longitudTrozoTexto,
        i_guardaFondo,
        i_reponerFondo,
        i_set_color_rgb_fondo,
        i_resolucion_ppp,
        i_dame_imagen_de_datos_graficos,
        i_guardar_datos_dispositivo,
        i_reponer_datos_dispositivo,
        i_dibujaFondoDegradado,
        NULL, /* func_getPath */
        NULL, /* func_destruye_bloque */
        NULL, /* func_dibuja_bloque */
        NULL, /* func_limites_bloque */
        NULL, /* func_pushMatriz */
        NULL, /* func_popMatriz */
        NULL, /* func_setEscala */
        NULL, /* func_setDesplaza */
        NULL, /* func_apilaTransformacion */
        NULL, /* func_creaFont */
        NULL, /* func_destruyeFont */
        NULL, /* func_getDatosFont */
        NULL, /* func_tamanyo_textoW */
        NULL, /* func_textoConFontW */
        NULL, /* func_genera_poligonos_texto */
        i_destruye,
        NULL);
}
