/* Graphics device: a record of ninety operations and the implementation datum
 * that every operation receives first. Device implementations (the null device,
 * the native layer's devices) fill the record with datgraf_crea_con_funciones;
 * callers use only the datgraf_* functions, which check the device and the
 * operation and forward the call.
 *
 * A forwarder whose operation the device lacks reports an internal error
 * naming the field ("(graf->func_creaFont) != NULL") and does not call it;
 * should the assertion library return, the forwarder answers FALSO, 0 or NULL.
 *
 * Coordinates and sizes are device units (pixels unless the device's transform
 * says otherwise); rgb colours are 0x00BBGGRR; a palette index is 0 to 15. */
#ifndef VESTROL_DATGRAF_H
#define VESTROL_DATGRAF_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* ---- Operations, in record order ---- */

typedef void (*datgraf_func_set_con_doble_buffer_t)(void *datos, UBBOOL con_doble_buffer);
typedef void (*datgraf_func_begin_doble_buffer_t)(void *datos, UBBOOL borrar_fondo);
typedef void (*datgraf_func_end_doble_buffer_t)(void *datos, UBBOOL copiar);
typedef UBBOOL (*datgraf_func_hay_doble_buffer_t)(void *datos);
typedef void (*datgraf_func_guarda_doble_buffer_t)(void *datos);
typedef void (*datgraf_func_repon_doble_buffer_t)(void *datos);
typedef UBBOOL (*datgraf_func_hay_triple_buffer_t)(void *datos);
typedef void (*datgraf_func_guarda_triple_buffer_t)(void *datos);
typedef void (*datgraf_func_repon_triple_buffer_t)(void *datos);
typedef UBBOOL (*datgraf_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez_t)(void *datos);
typedef void (*datgraf_setAnchoPluma_t)(void *datos, ublong ancho_pixels);
typedef void (*datgraf_setAnchoPluma_Mm_t)(void *datos, double ancho_mm);
typedef void (*datgraf_setTinta_t)(void *datos, ubulong indice_paleta);
typedef void (*datgraf_setTintaRGB_t)(void *datos, ubulong rgb);
typedef void (*datgraf_setFondo_t)(void *datos, ubulong indice_paleta);
typedef void (*datgraf_setFondoRGB_t)(void *datos, ubulong rgb);
typedef void (*datgraf_setTransparenciaColorRelleno_t)(void *datos, UBBOOL activa, ubulong alfa);
typedef void (*datgraf_setModo_t)(void *datos, ubulong modo);
typedef void (*datgraf_setFondoRGBBorrar_t)(void *datos, ubulong rgb);
typedef void (*datgraf_setBorrar_t)(void *datos, UBBOOL borrar);
typedef void (*datgraf_setEstiloLinea_t)(void *datos, ubulong tipo_linea, const ArrULong *guiones);
typedef void (*datgraf_setEstiloTexto_t)(void *datos, ubulong estilo);
typedef void (*datgraf_setNombreFamiliaFuenteTexto_t)(void *datos, const wchar_t *familia, wchar_t **familia_anterior);
typedef void (*datgraf_getLimites_t)(void *datos, ublong *x, ublong *y, ublong *ancho, ublong *alto);
typedef void (*datgraf_setLimites_t)(void *datos);
typedef ubulong (*datgraf_getPixel_t)(void *datos, ublong x, ublong y);
typedef void (*datgraf_dibujaPunto_t)(void *datos, ublong x, ublong y);
typedef void (*datgraf_dibujaLinea_t)(void *datos, ublong x1, ublong y1, ublong x2, ublong y2);
typedef void (*datgraf_dibujaLineaConGradiente_t)(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2);
typedef void (*datgraf_dibujaPolilinea_t)(void *datos, const ArrLong *xs, const ArrLong *ys);
typedef void (*datgraf_dibujaCirculo_t)(void *datos, ublong xc, ublong yc, ublong radio, UBBOOL relleno);
typedef void (*datgraf_dibujaArco_t)(void *datos, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin);
typedef void (*datgraf_dibujaArcoRelleno_t)(void *datos, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin);
typedef void (*datgraf_dibujaElipse_t)(void *datos, ublong xc, ublong yc, ublong a, ublong b, double rotacion, double escala_a, double escala_b, UBBOOL relleno);
typedef void (*datgraf_dibujaArcoElipse_t)(void *datos, ublong xc, ublong yc, ublong a, ublong b, double angulo_ini, double angulo_fin, double rotacion, double escala_a, double escala_b, UBBOOL relleno);
typedef void (*datgraf_dibujaMarcoRectangulo_t)(void *datos, ublong x1, ublong y1, ublong x2, ublong y2);
typedef void (*datgraf_dibujaRectanguloRelleno_t)(void *datos, ubulong rgb_marco, ubulong rgb_relleno, ublong x1, ublong y1, ublong x2, ublong y2);
typedef void (*datgraf_dibujaPoligono_t)(void *datos, const ArrLong *xs, const ArrLong *ys, UBBOOL relleno);
typedef void (*datgraf_dibujaPoligonoRGBA_t)(void *datos, ubulong rgba, const ArrLong *xs, const ArrLong *ys);
typedef void (*datgraf_dibujaRegiones_t)(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y, const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, UBBOOL relleno);
typedef void (*datgraf_dibujaRegionesConGradiente_t)(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y, const ArrPuntero *huecos_x, const ArrPuntero *huecos_y, ubulong tipo_gradiente, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin, const ArrULong *colores, const ArrDouble *posiciones);
typedef ubulong (*datgraf_beginClippingPath_t)(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y);
typedef void (*datgraf_endClippingPath_t)(void *datos, ubulong id_reponer);
typedef void (*datgraf_rellenaPath_t)(void *datos, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y);
typedef void (*datgraf_dibujaTexto_t)(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong *alto_font);
typedef void (*datgraf_dibujaTextoMultilinea_t)(void *datos, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong ancho_linea);
typedef void (*datgraf_dibujaImagenEscalada_t)(void *datos, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo_escalado);
typedef void (*datgraf_dibujaImagenRotadaDado3Puntos_t)(void *datos, Imagen_t *imagen, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3, ublong y3);
typedef void (*datgraf_dibujaImagenConRecorte_t)(void *datos, Imagen_t *imagen, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5, ublong v6, ublong v7, ublong v8);
typedef void (*datgraf_func_dibuja_nubes_puntos_3Dcons_t)(void *datos, const void *escala, const ArrPuntero *nubes);
typedef void (*datgraf_dibujaMesh_t)(void *datos, const ArrLong *xs, const ArrLong *ys, const ArrPuntero *vectores, const ArrBool *aristas, const ArrULong *tipos_primitiva, const ArrPuntero *indices);
typedef void (*datgraf_dibujaTrianguloGradiente_t)(void *datos, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2, ublong x3, ublong y3, ubulong rgb3);
typedef void (*datgraf_pathBegin_t)(void *datos);
typedef void (*datgraf_pathClose_t)(void *datos);
typedef void (*datgraf_pathEndClipping_t)(void *datos, UBBOOL relleno_alterno, UBBOOL interseca);
typedef void (*datgraf_pathEnd_t)(void *datos, UBBOOL rellena, UBBOOL relleno_alterno, UBBOOL traza);
typedef void (*datgraf_pathMoveTo_t)(void *datos, ublong x, ublong y);
typedef void (*datgraf_pathLineTo_t)(void *datos, ublong x, ublong y);
typedef void (*datgraf_pathPolyBezierTo_t)(void *datos, const ArrLong *xs, const ArrLong *ys, ubulong num_puntos);
typedef void (*datgraf_setMiterLimit_t)(void *datos, float limite);
typedef void (*datgraf_setJoinStyle_t)(void *datos, ubulong estilo);
typedef void (*datgraf_setEndCapStyle_t)(void *datos, ubulong estilo);
typedef void (*datgraf_borraFondoVentana_t)(void *datos);
typedef void (*datgraf_guardar_t)(void *datos);
typedef void (*datgraf_reponer_t)(void *datos);
typedef void (*datgraf_longitudTrozoTexto_t)(void *datos, const wchar_t *texto, unsigned short inicio, unsigned short fin, ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud);
typedef void (*datgraf_guardaFondo_t)(void *datos, void **fondo, ublong x, ublong y, ublong ancho, ublong alto);
typedef void (*datgraf_reponerFondo_t)(void *datos, void *fondo, ublong x, ublong y, ublong ancho, ublong alto);
typedef void (*datgraf_set_color_rgb_fondo_t)(void *datos, ubulong rgb);
typedef ubulong (*datgraf_resolucion_ppp_t)(void *datos);
typedef Imagen_t *(*datgraf_dame_imagen_de_datos_graficos_t)(void *datos, ubulong ppp);
typedef void (*datgraf_guardar_datos_dispositivo_t)(void *datos);
typedef void (*datgraf_reponer_datos_dispositivo_t)(void *datos);
typedef void (*datgraf_dibujaFondoDegradado_t)(void *datos, ublong x, ublong y, ubulong ancho, ubulong alto);
typedef void *(*datgraf_func_getPath_t)(void *datos, UBBOOL aplanar);
typedef void (*datgraf_func_destruye_bloque_t)(void **bloque);
typedef void (*datgraf_func_dibuja_bloque_t)(void *datos, const void *bloque);
typedef UBBOOL (*datgraf_func_limites_bloque_t)(void *datos, const void *bloque, ublong *x_min, ublong *y_min, ublong *x_max, ublong *y_max);
typedef void (*datgraf_func_pushMatriz_t)(void *datos);
typedef void (*datgraf_func_popMatriz_t)(void *datos);
typedef void (*datgraf_func_setEscala_t)(void *datos, double escala_x, double escala_y);
typedef void (*datgraf_func_setDesplaza_t)(void *datos, double desplaza_x, double desplaza_y);
typedef void (*datgraf_func_apilaTransformacion_t)(void *datos, double desplaza_x, double desplaza_y, double m11, double m12, double m21, double m22);
typedef void *(*datgraf_func_creaFont_t)(void *datos, const char *familia, ublong tamano);
typedef void (*datgraf_func_destruyeFont_t)(void **font);
typedef void (*datgraf_func_getDatosFont_t)(void *datos, void *font, ublong *ascenso, ublong *descenso, ublong *interlineado);
typedef void (*datgraf_func_tamanyo_textoW_t)(void *datos, void *font, const wchar_t *texto, ubulong *ancho, ubulong *alto);
typedef void (*datgraf_func_textoConFontW_t)(void *datos, void *font, ublong x, ublong y, const wchar_t *texto);
typedef void *(*datgraf_func_genera_poligonos_texto_t)(void *datos, double x, double y, const wchar_t *texto, ublong alto, double valor2);
typedef void (*datgraf_destruye_t)(void **datos);

/* ---- Building and life cycle ---- */

/* A new device holding the ninety operations and the datum, unchecked: a
 * device may leave operations empty. */
VESTROL_API DatosGraficos_t *datgraf_crea_con_funciones(
        datgraf_func_set_con_doble_buffer_t func_set_con_doble_buffer,
        datgraf_func_begin_doble_buffer_t func_begin_doble_buffer,
        datgraf_func_end_doble_buffer_t func_end_doble_buffer,
        datgraf_func_hay_doble_buffer_t func_hay_doble_buffer,
        datgraf_func_guarda_doble_buffer_t func_guarda_doble_buffer,
        datgraf_func_repon_doble_buffer_t func_repon_doble_buffer,
        datgraf_func_hay_triple_buffer_t func_hay_triple_buffer,
        datgraf_func_guarda_triple_buffer_t func_guarda_triple_buffer,
        datgraf_func_repon_triple_buffer_t func_repon_triple_buffer,
        datgraf_func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez_t func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez,
        datgraf_setAnchoPluma_t setAnchoPluma,
        datgraf_setAnchoPluma_Mm_t setAnchoPluma_Mm,
        datgraf_setTinta_t setTinta,
        datgraf_setTintaRGB_t setTintaRGB,
        datgraf_setFondo_t setFondo,
        datgraf_setFondoRGB_t setFondoRGB,
        datgraf_setTransparenciaColorRelleno_t setTransparenciaColorRelleno,
        datgraf_setModo_t setModo,
        datgraf_setFondoRGBBorrar_t setFondoRGBBorrar,
        datgraf_setBorrar_t setBorrar,
        datgraf_setEstiloLinea_t setEstiloLinea,
        datgraf_setEstiloTexto_t setEstiloTexto,
        datgraf_setNombreFamiliaFuenteTexto_t setNombreFamiliaFuenteTexto,
        datgraf_getLimites_t getLimites,
        datgraf_setLimites_t setLimites,
        datgraf_getPixel_t getPixel,
        datgraf_dibujaPunto_t dibujaPunto,
        datgraf_dibujaLinea_t dibujaLinea,
        datgraf_dibujaLineaConGradiente_t dibujaLineaConGradiente,
        datgraf_dibujaPolilinea_t dibujaPolilinea,
        datgraf_dibujaCirculo_t dibujaCirculo,
        datgraf_dibujaArco_t dibujaArco,
        datgraf_dibujaArcoRelleno_t dibujaArcoRelleno,
        datgraf_dibujaElipse_t dibujaElipse,
        datgraf_dibujaArcoElipse_t dibujaArcoElipse,
        datgraf_dibujaMarcoRectangulo_t dibujaMarcoRectangulo,
        datgraf_dibujaRectanguloRelleno_t dibujaRectanguloRelleno,
        datgraf_dibujaPoligono_t dibujaPoligono,
        datgraf_dibujaPoligonoRGBA_t dibujaPoligonoRGBA,
        datgraf_dibujaRegiones_t dibujaRegiones,
        datgraf_dibujaRegionesConGradiente_t dibujaRegionesConGradiente,
        datgraf_beginClippingPath_t beginClippingPath,
        datgraf_endClippingPath_t endClippingPath,
        datgraf_rellenaPath_t rellenaPath,
        datgraf_dibujaTexto_t dibujaTexto,
        datgraf_dibujaTextoMultilinea_t dibujaTextoMultilinea,
        datgraf_dibujaImagenEscalada_t dibujaImagenEscalada,
        datgraf_dibujaImagenRotadaDado3Puntos_t dibujaImagenRotadaDado3Puntos,
        datgraf_dibujaImagenConRecorte_t dibujaImagenConRecorte,
        datgraf_func_dibuja_nubes_puntos_3Dcons_t func_dibuja_nubes_puntos_3Dcons,
        datgraf_dibujaMesh_t dibujaMesh,
        datgraf_dibujaTrianguloGradiente_t dibujaTrianguloGradiente,
        datgraf_pathBegin_t pathBegin,
        datgraf_pathClose_t pathClose,
        datgraf_pathEndClipping_t pathEndClipping,
        datgraf_pathEnd_t pathEnd,
        datgraf_pathMoveTo_t pathMoveTo,
        datgraf_pathLineTo_t pathLineTo,
        datgraf_pathPolyBezierTo_t pathPolyBezierTo,
        datgraf_setMiterLimit_t setMiterLimit,
        datgraf_setJoinStyle_t setJoinStyle,
        datgraf_setEndCapStyle_t setEndCapStyle,
        datgraf_borraFondoVentana_t borraFondoVentana,
        datgraf_guardar_t guardar,
        datgraf_reponer_t reponer,
        datgraf_longitudTrozoTexto_t longitudTrozoTexto,
        datgraf_guardaFondo_t guardaFondo,
        datgraf_reponerFondo_t reponerFondo,
        datgraf_set_color_rgb_fondo_t set_color_rgb_fondo,
        datgraf_resolucion_ppp_t resolucion_ppp,
        datgraf_dame_imagen_de_datos_graficos_t dame_imagen_de_datos_graficos,
        datgraf_guardar_datos_dispositivo_t guardar_datos_dispositivo,
        datgraf_reponer_datos_dispositivo_t reponer_datos_dispositivo,
        datgraf_dibujaFondoDegradado_t dibujaFondoDegradado,
        datgraf_func_getPath_t func_getPath,
        datgraf_func_destruye_bloque_t func_destruye_bloque,
        datgraf_func_dibuja_bloque_t func_dibuja_bloque,
        datgraf_func_limites_bloque_t func_limites_bloque,
        datgraf_func_pushMatriz_t func_pushMatriz,
        datgraf_func_popMatriz_t func_popMatriz,
        datgraf_func_setEscala_t func_setEscala,
        datgraf_func_setDesplaza_t func_setDesplaza,
        datgraf_func_apilaTransformacion_t func_apilaTransformacion,
        datgraf_func_creaFont_t func_creaFont,
        datgraf_func_destruyeFont_t func_destruyeFont,
        datgraf_func_getDatosFont_t func_getDatosFont,
        datgraf_func_tamanyo_textoW_t func_tamanyo_textoW,
        datgraf_func_textoConFontW_t func_textoConFontW,
        datgraf_func_genera_poligonos_texto_t func_genera_poligonos_texto,
        datgraf_destruye_t destruye,
        void *datos
        );

/* The native layer's device for the component's window when the component is
 * created, else a null device. */
VESTROL_API DatosGraficos_t *datgraf_crea(Componente_t *comp);
/* A null device. */
VESTROL_API DatosGraficos_t *datgraf_crea_cerrada(void);
/* The native layer's off-screen devices and its overlay device. */
VESTROL_API DatosGraficos_t *datgraf_crea_temporal(ubulong ancho, ubulong alto);
VESTROL_API DatosGraficos_t *datgraf_crea_temporal_canal_alfa(ubulong ancho, ubulong alto);
VESTROL_API DatosGraficos_t *datgraf_crea_overlay_gdi(void *ventana);

/* Destroys the implementation and the record and clears the caller's pointer. */
VESTROL_API void datgraf_destruye(DatosGraficos_t **graf);

/* Replace the implementation inside the same record: the device's address
 * stays valid. datgraf_abre puts in the device that datgraf_crea would make
 * for the component; datgraf_cierra a null device. */
VESTROL_API void datgraf_abre(DatosGraficos_t *graf, Componente_t *comp);
VESTROL_API void datgraf_cierra(DatosGraficos_t *graf);

/* The implementation datum (for device implementations only). */
VESTROL_API void *datgraf_getDatos(const DatosGraficos_t *graf);

/* ---- Forwarders with a translation ---- */

/* Pen width in pixels. */
VESTROL_API void datgraf_setAnchoPlumaPixels(DatosGraficos_t *graf, unsigned short ancho_pixels);
/* Pen width by kind: 1 to 4 that many pixels, 7 six pixels, 6 the
 * millimetres given (read only for kind 6); other kinds are internal errors. */
VESTROL_API void datgraf_setAnchoPluma(DatosGraficos_t *graf, ublong tipo, double ancho_mm);
/* Line style code 0 to 10 turned into the device's line kind; a non-empty
 * dash array wins over the kind. */
VESTROL_API void datgraf_setEstiloLinea(DatosGraficos_t *graf, unsigned char codigo, const ArrULong *guiones);
/* Ink and background together: below 16 a palette index, else a colour id
 * turned into rgb. */
VESTROL_API void datgraf_setTintaYFondo(DatosGraficos_t *graf, ubulong color);

/* A line whose ends coincide is drawn as one point. */
VESTROL_API void datgraf_dibujaLinea(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2);
VESTROL_API void datgraf_dibujaLineaConGradiente(
        DatosGraficos_t *graf, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2);
/* Nothing is drawn when a semi-axis is below 1. */
VESTROL_API void datgraf_dibujaElipse(
        DatosGraficos_t *graf, ublong xc, ublong yc, ublong a, ublong b,
        double rotacion, double escala_a, double escala_b, UBBOOL relleno);
/* One colour as frame and fill, or both given. */
VESTROL_API void datgraf_dibujaRectanguloRelleno(DatosGraficos_t *graf, ubulong rgb, ublong x1, ublong y1, ublong x2, ublong y2);
VESTROL_API void datgraf_dibujaRectanguloRellenoConMarco(
        DatosGraficos_t *graf, ubulong rgb_marco, ubulong rgb_relleno, ublong x1, ublong y1, ublong x2, ublong y2);
/* Nothing is drawn when there are no contours. */
VESTROL_API void datgraf_dibujaRegionesConGradiente(
        DatosGraficos_t *graf,
        const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y,
        ubulong tipo_gradiente, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin,
        const ArrULong *colores, const ArrDouble *posiciones);

/* Text at a point: 8-bit text (converted for the call), wide text, and wide
 * text that also reports the height of the font used. */
VESTROL_API void datgraf_dibujaTexto(
        DatosGraficos_t *graf, const char *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado);
VESTROL_API void datgraf_dibujaTexto_u(
        DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado);
VESTROL_API void datgraf_dibujaTexto_ex_u(
        DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong *alto_font);
/* Width of the characters inicio to fin (both included), 8-bit text. */
VESTROL_API void datgraf_longitudTrozoTexto(
        DatosGraficos_t *graf, const char *texto, unsigned short inicio, unsigned short fin,
        ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud);

/* The open path as a new block, as drawn or with its curves flattened. */
VESTROL_API void *datgraf_getPath(DatosGraficos_t *graf);
VESTROL_API void *datgraf_getFlattenPath(DatosGraficos_t *graf);
/* Release a block or a font and clear the handle. */
VESTROL_API void datgraf_destruyeBloque(DatosGraficos_t *graf, void **bloque);
VESTROL_API void datgraf_destruyeFont(DatosGraficos_t *graf, void **font);

/* ---- Forwarders one to one ---- */

VESTROL_API void datgraf_set_con_doble_buffer(DatosGraficos_t *graf, UBBOOL con_doble_buffer);
VESTROL_API void datgraf_begin_doble_buffer(DatosGraficos_t *graf, UBBOOL borrar_fondo);
VESTROL_API void datgraf_end_doble_buffer(DatosGraficos_t *graf, UBBOOL copiar);
VESTROL_API UBBOOL datgraf_hay_doble_buffer(DatosGraficos_t *graf);
VESTROL_API void datgraf_guarda_doble_buffer(DatosGraficos_t *graf);
VESTROL_API void datgraf_repon_doble_buffer(DatosGraficos_t *graf);
VESTROL_API UBBOOL datgraf_hay_triple_buffer(DatosGraficos_t *graf);
VESTROL_API void datgraf_guarda_triple_buffer(DatosGraficos_t *graf);
VESTROL_API void datgraf_repon_triple_buffer(DatosGraficos_t *graf);
VESTROL_API UBBOOL datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(DatosGraficos_t *graf);
VESTROL_API void datgraf_setTintaRGB(DatosGraficos_t *graf, ubulong rgb);
VESTROL_API void datgraf_setFondoRGB(DatosGraficos_t *graf, ubulong rgb);
VESTROL_API void datgraf_setTransparenciaColorRelleno(DatosGraficos_t *graf, UBBOOL activa, ubulong alfa);
VESTROL_API void datgraf_setModo(DatosGraficos_t *graf, ubulong modo);
VESTROL_API void datgraf_setFondoRGBBorrar(DatosGraficos_t *graf, ubulong rgb);
VESTROL_API void datgraf_setBorrar(DatosGraficos_t *graf, UBBOOL borrar);
VESTROL_API void datgraf_setEstiloTexto(DatosGraficos_t *graf, ubulong estilo);
VESTROL_API void datgraf_setNombreFamiliaFuenteTexto(DatosGraficos_t *graf, const wchar_t *familia, wchar_t **familia_anterior);
VESTROL_API void datgraf_getLimites(DatosGraficos_t *graf, ublong *x, ublong *y, ublong *ancho, ublong *alto);
VESTROL_API void datgraf_setLimites(DatosGraficos_t *graf);
VESTROL_API ubulong datgraf_getPixel(DatosGraficos_t *graf, ublong x, ublong y);
VESTROL_API void datgraf_dibujaPunto(DatosGraficos_t *graf, ublong x, ublong y);
VESTROL_API void datgraf_dibujaPolilinea(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys);
VESTROL_API void datgraf_dibujaCirculo(DatosGraficos_t *graf, ublong xc, ublong yc, ublong radio, UBBOOL relleno);
VESTROL_API void datgraf_dibujaArco(DatosGraficos_t *graf, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin);
VESTROL_API void datgraf_dibujaArcoRelleno(DatosGraficos_t *graf, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin);
VESTROL_API void datgraf_dibujaArcoElipse(DatosGraficos_t *graf, ublong xc, ublong yc, ublong a, ublong b, double angulo_ini, double angulo_fin, double rotacion, double escala_a, double escala_b, UBBOOL relleno);
VESTROL_API void datgraf_dibujaMarcoRectangulo(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2);
VESTROL_API void datgraf_dibujaPoligono(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, UBBOOL relleno);
VESTROL_API void datgraf_dibujaPoligonoRGBA(DatosGraficos_t *graf, ubulong rgba, const ArrLong *xs, const ArrLong *ys);
VESTROL_API void datgraf_endClippingPath(DatosGraficos_t *graf, ubulong id_reponer);
VESTROL_API void datgraf_rellenaPath(DatosGraficos_t *graf, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y);
VESTROL_API void datgraf_dibuja_texto_multilinea(DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong ancho_linea);
VESTROL_API void datgraf_dibujaImagen(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo_escalado);
VESTROL_API void datgraf_dibujaImagenRotadaDado3Puntos(DatosGraficos_t *graf, Imagen_t *imagen, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3, ublong y3);
VESTROL_API void datgraf_dibujaImagenConRecorte(DatosGraficos_t *graf, Imagen_t *imagen, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5, ublong v6, ublong v7, ublong v8);
VESTROL_API void datgraf_dibuja_nubes_puntos_3Dcons(DatosGraficos_t *graf, const void *escala, const ArrPuntero *nubes);
VESTROL_API void datgraf_dibujaMesh(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, const ArrPuntero *vectores, const ArrBool *aristas, const ArrULong *tipos_primitiva, const ArrPuntero *indices);
VESTROL_API void datgraf_dibujaTrianguloGradiente(DatosGraficos_t *graf, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2, ublong x3, ublong y3, ubulong rgb3);
VESTROL_API void datgraf_pathBegin(DatosGraficos_t *graf);
VESTROL_API void datgraf_pathClose(DatosGraficos_t *graf);
VESTROL_API void datgraf_pathEndClipping(DatosGraficos_t *graf, UBBOOL relleno_alterno, UBBOOL interseca);
VESTROL_API void datgraf_pathEnd(DatosGraficos_t *graf, UBBOOL rellena, UBBOOL relleno_alterno, UBBOOL traza);
VESTROL_API void datgraf_pathMoveTo(DatosGraficos_t *graf, ublong x, ublong y);
VESTROL_API void datgraf_pathLineTo(DatosGraficos_t *graf, ublong x, ublong y);
VESTROL_API void datgraf_pathPolyBezierTo(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, ubulong num_puntos);
VESTROL_API void datgraf_setMiterLimit(DatosGraficos_t *graf, float limite);
VESTROL_API void datgraf_setJoinStyle(DatosGraficos_t *graf, ubulong estilo);
VESTROL_API void datgraf_setEndCapStyle(DatosGraficos_t *graf, ubulong estilo);
VESTROL_API void datgraf_borraFondoVentana(DatosGraficos_t *graf);
VESTROL_API void datgraf_guardar(DatosGraficos_t *graf);
VESTROL_API void datgraf_reponer(DatosGraficos_t *graf);
VESTROL_API void datgraf_longitudTrozoTexto_u(DatosGraficos_t *graf, const wchar_t *texto, unsigned short inicio, unsigned short fin, ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud);
VESTROL_API void datgraf_guardaFondo(DatosGraficos_t *graf, void **fondo, ublong x, ublong y, ublong ancho, ublong alto);
VESTROL_API void datgraf_reponerFondo(DatosGraficos_t *graf, void *fondo, ublong x, ublong y, ublong ancho, ublong alto);
VESTROL_API void datgraf_set_color_rgb_fondo(DatosGraficos_t *graf, ubulong rgb);
VESTROL_API ubulong datgraf_resolucion_ppp(DatosGraficos_t *graf);
VESTROL_API Imagen_t *datgraf_dame_imagen_de_datos_graficos(DatosGraficos_t *graf, ubulong ppp);
VESTROL_API void datgraf_guardar_datos_dispositivo(DatosGraficos_t *graf);
VESTROL_API void datgraf_reponer_datos_dispositivo(DatosGraficos_t *graf);
VESTROL_API void datgraf_dibujaFondoDegradado(DatosGraficos_t *graf, ublong x, ublong y, ubulong ancho, ubulong alto);
VESTROL_API void datgraf_dibujaBloque(DatosGraficos_t *graf, const void *bloque);
VESTROL_API UBBOOL datgraf_limitesBloque(DatosGraficos_t *graf, const void *bloque, ublong *x_min, ublong *y_min, ublong *x_max, ublong *y_max);
VESTROL_API void datgraf_pushMatriz(DatosGraficos_t *graf);
VESTROL_API void datgraf_popMatriz(DatosGraficos_t *graf);
VESTROL_API void datgraf_setEscala(DatosGraficos_t *graf, double escala_x, double escala_y);
VESTROL_API void datgraf_setDesplazamiento(DatosGraficos_t *graf, double desplaza_x, double desplaza_y);
VESTROL_API void datgraf_apila_transformacion(DatosGraficos_t *graf, double desplaza_x, double desplaza_y, double m11, double m12, double m21, double m22);
VESTROL_API void *datgraf_creaFont(DatosGraficos_t *graf, const char *familia, ublong tamano);
VESTROL_API void datgraf_getDatosFont(DatosGraficos_t *graf, void *font, ublong *ascenso, ublong *descenso, ublong *interlineado);
VESTROL_API void datgraf_tamanyoTextoConFontW(DatosGraficos_t *graf, void *font, const wchar_t *texto, ubulong *ancho, ubulong *alto);
VESTROL_API void datgraf_dibujaTextoConFontW(DatosGraficos_t *graf, void *font, ublong x, ublong y, const wchar_t *texto);
VESTROL_API void *datgraf_genera_poligonos_texto(DatosGraficos_t *graf, double x, double y, const wchar_t *texto, ublong alto, double valor2);

/* ---- Records read by the point-cloud and mesh operations ---- */

/* A view scale: the window of the world in metres that the device shows, at
 * metros_por_pixel, whose corner (x_min, y_min) falls on the pixel
 * (x_pixel, y_pixel); y runs upward in metres and in these pixels (the
 * device turns the rows over inside its visible area). */
typedef struct DatGrafEscalaVista_t {
    double x_min, y_min, x_max, y_max;
    double metros_por_pixel;
    ublong x_pixel, y_pixel;
} DatGrafEscalaVista_t;

/* A point of a cloud: metres, and its own colour (rgb). */
typedef struct DatGrafPuntoNube_t {
    float x, y, z;
    ubulong color;
} DatGrafPuntoNube_t;

/* A cloud: only visible ones are drawn; with color_uniforme every point
 * takes the cloud's colour. puntos holds DatGrafPuntoNube_t records. */
typedef struct DatGrafNube_t {
    UBBOOL visible;
    UBBOOL color_uniforme;
    ubulong color;
    ArrPuntero *puntos;
} DatGrafNube_t;

/* A direction of a mesh vertex; a face is seen when the mean of its
 * vertices' directions, made unit, has z above -0.0001. */
typedef struct DatGrafVector3D_t {
    double x, y, z;
} DatGrafVector3D_t;

/* Primitive kinds of a mesh: lists, strips and fans of triangles, lists and
 * strips of quads (a strip's quad i is vertices 2i, 2i+1, 2i+3, 2i+2). */
#define DATGRAF_PRIMITIVA_TRIANGULOS 4u
#define DATGRAF_PRIMITIVA_TIRA_TRIANGULOS 5u
#define DATGRAF_PRIMITIVA_ABANICO_TRIANGULOS 6u
#define DATGRAF_PRIMITIVA_QUADS 7u
#define DATGRAF_PRIMITIVA_TIRA_QUADS 8u

/* ---- Composite drawing (any device) ---- */

/* The contours less the holes, clipped first to the drawable area enlarged
 * by 2 and then widened by 4 (every coordinate that reaches the device lies
 * within 6 pixels of the area); nothing is drawn when no contour remains. */
VESTROL_API void datgraf_dibujaRegiones(
        DatosGraficos_t *graf,
        const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y,
        UBBOOL relleno);
/* Drawing restricted to the clipped contours; the restore id, or 0 (no clip
 * made, no datgraf_endClippingPath then) when every contour clips away. */
VESTROL_API ubulong datgraf_beginClippingPath(
        DatosGraficos_t *graf, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y);
/* Clips the polygon to the drawable area widened by 4 pixels: new arrays
 * replace the caller's. */
VESTROL_API void datgraf_recorta_poligono(DatosGraficos_t *graf, ArrLong **xs, ArrLong **ys);

/* The rectangle filled with a two-colour gradient along the line from the
 * start to the end point; the gradient kind goes to the device unchanged. */
VESTROL_API void datgraf_dibujaRectanguloConGradiente(
        DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2,
        ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin,
        ubulong tipo_gradiente, ubulong rgb1, ubulong rgb2);
/* A rectangle of one colour whose top and bottom bands (fractions 0 to 1 of
 * its height, at most their maximum rows) fade outwards, lightening or
 * darkening by up to their fade, linearly or quadratically. */
VESTROL_API void datgraf_dibujaRectanguloGradienteVertical(
        DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong rgb,
        double porc_margen_difuminar_sup, double porc_caida_difuminado_sup, UBBOOL cuadratico_sup,
        UBBOOL aclarar_sup, unsigned short maximo_sup,
        double porc_margen_difuminar_inf, double porc_caida_difuminado_inf, UBBOOL cuadratico_inf,
        UBBOOL aclarar_inf, unsigned short maximo_inf);

/* A marker point of the size: style 0 a framed square (frame rgb1, fill
 * rgb2), 1 a circle (fill rgb2, outline rgb1), 2 one point in rgb2. */
VESTROL_API void datgraf_dibujaPuntoClave(
        DatosGraficos_t *graf, ublong x, ublong y, ublong estilo, ublong tamanyo, ubulong rgb1, ubulong rgb2);

/* Images placed in a box. The stretch flag chooses the scaled drawing's mode
 * 3 (set) or 1. Filling covers the box and may overflow it; fitting keeps
 * the image inside it. An image of no width or height draws nothing. */
VESTROL_API void datgraf_dibujaImagenLlenaCuadro(
        DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto,
        UBBOOL mantener_proporciones, UBBOOL estirar);
VESTROL_API void datgraf_dibujaImagenLlenaCuadro_conAlineacion(
        DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto,
        UBBOOL mantener_proporciones, UBBOOL estirar, UBBOOL arriba, UBBOOL derecha);
/* Not scaling: the image keeps its size, centred when the box holds it,
 * else at the box's corner. */
VESTROL_API void datgraf_dibujaImagenenEnCuadro(
        DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto,
        UBBOOL escalar, UBBOOL mantener_proporciones, ubulong modo_escalado);
VESTROL_API void datgraf_dibujaImagenenGeneral(
        DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto, UBBOOL estirar);

/* The basic palette index 0 to 15 that stands for a colour id. */
VESTROL_API unsigned char datgraf_ajusta_id_color_a_paleta_16_colores(unsigned char id_color);

UB_END_C

#endif
