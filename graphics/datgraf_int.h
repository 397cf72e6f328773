/* The graphics device record, for the module that builds and forwards it. */
#ifndef VESTROL_GRAPHICS_DATGRAF_INT_H
#define VESTROL_GRAPHICS_DATGRAF_INT_H

#include <vestrol/datgraf.h>

/* The ninety operations in record order; X(field) for each. */
#define DATGRAF_OPERACIONES(X) \
    X(func_set_con_doble_buffer) \
    X(func_begin_doble_buffer) \
    X(func_end_doble_buffer) \
    X(func_hay_doble_buffer) \
    X(func_guarda_doble_buffer) \
    X(func_repon_doble_buffer) \
    X(func_hay_triple_buffer) \
    X(func_guarda_triple_buffer) \
    X(func_repon_triple_buffer) \
    X(func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez) \
    X(setAnchoPluma) \
    X(setAnchoPluma_Mm) \
    X(setTinta) \
    X(setTintaRGB) \
    X(setFondo) \
    X(setFondoRGB) \
    X(setTransparenciaColorRelleno) \
    X(setModo) \
    X(setFondoRGBBorrar) \
    X(setBorrar) \
    X(setEstiloLinea) \
    X(setEstiloTexto) \
    X(setNombreFamiliaFuenteTexto) \
    X(getLimites) \
    X(setLimites) \
    X(getPixel) \
    X(dibujaPunto) \
    X(dibujaLinea) \
    X(dibujaLineaConGradiente) \
    X(dibujaPolilinea) \
    X(dibujaCirculo) \
    X(dibujaArco) \
    X(dibujaArcoRelleno) \
    X(dibujaElipse) \
    X(dibujaArcoElipse) \
    X(dibujaMarcoRectangulo) \
    X(dibujaRectanguloRelleno) \
    X(dibujaPoligono) \
    X(dibujaPoligonoRGBA) \
    X(dibujaRegiones) \
    X(dibujaRegionesConGradiente) \
    X(beginClippingPath) \
    X(endClippingPath) \
    X(rellenaPath) \
    X(dibujaTexto) \
    X(dibujaTextoMultilinea) \
    X(dibujaImagenEscalada) \
    X(dibujaImagenRotadaDado3Puntos) \
    X(dibujaImagenConRecorte) \
    X(func_dibuja_nubes_puntos_3Dcons) \
    X(dibujaMesh) \
    X(dibujaTrianguloGradiente) \
    X(pathBegin) \
    X(pathClose) \
    X(pathEndClipping) \
    X(pathEnd) \
    X(pathMoveTo) \
    X(pathLineTo) \
    X(pathPolyBezierTo) \
    X(setMiterLimit) \
    X(setJoinStyle) \
    X(setEndCapStyle) \
    X(borraFondoVentana) \
    X(guardar) \
    X(reponer) \
    X(longitudTrozoTexto) \
    X(guardaFondo) \
    X(reponerFondo) \
    X(set_color_rgb_fondo) \
    X(resolucion_ppp) \
    X(dame_imagen_de_datos_graficos) \
    X(guardar_datos_dispositivo) \
    X(reponer_datos_dispositivo) \
    X(dibujaFondoDegradado) \
    X(func_getPath) \
    X(func_destruye_bloque) \
    X(func_dibuja_bloque) \
    X(func_limites_bloque) \
    X(func_pushMatriz) \
    X(func_popMatriz) \
    X(func_setEscala) \
    X(func_setDesplaza) \
    X(func_apilaTransformacion) \
    X(func_creaFont) \
    X(func_destruyeFont) \
    X(func_getDatosFont) \
    X(func_tamanyo_textoW) \
    X(func_textoConFontW) \
    X(func_genera_poligonos_texto) \
    X(destruye)

/* Holds a graphics device as a table of operations: the list macro is expanded here into one
   member per operation, with the datos pointer after them. The list is therefore the single place
   where the members' names, types and order are set. Adding, dropping or moving an X entry shifts
   the offsets of the members after it, so whatever builds a record and whatever reads it must be
   compiled against the same list. */
struct DatosGraficos_t {
/* Pastes an operation's name into that of its type, so each entry needs a type of that pattern in
   scope: setTinta gives the member setTinta of type datgraf_setTinta_t. The semicolon belongs
   here, because the list puts none between its entries. */
#define DATGRAF_CAMPO(campo) datgraf_##campo##_t campo;
    /* The helper macro is dropped right after, which leaves the list free to be expanded elsewhere
       with another X. */
    DATGRAF_OPERACIONES(DATGRAF_CAMPO)
#undef DATGRAF_CAMPO
    void *datos;
};

#endif
