/* Image handle and image implementation: the records, shared by the graphics
 * modules (the exported interface is vestrol/imagen.h). */
#ifndef VESTROL_GRAPHICS_IMAGEN_H
#define VESTROL_GRAPHICS_IMAGEN_H

#include <vestrol/imagen.h>

struct Imagen_t {
    ublong num_referencias;      /* holders; above 0 while the handle lives */
    ImagenNativa_t *imagen;      /* owned; made and destroyed by the implementation */
    fichmem_t *fichero;          /* owned, may be NULL: the file bytes it was built from */
    UBBOOL dibujaTranparente;
    ubulong colorTransparente;   /* 0x00BBGGRR, IMAGEN_SIN_COLOR_TRANSPARENTE for none */
    UBBOOL noAplicarDarkMode;
    const char *ficheroCreador;  /* not owned: source-file word of a built-in image's module */
    const char *nombre;          /* not owned: name of a built-in image */
};

struct ImagenImpl_t {
    imagen_getDimension_t getDimension;
    imagen_getResolucionOriginal_t getResolucionOriginal;
    imagen_getInformacion_t getInformacion;
    imagen_copia_t copia;
    imagen_destruye_t destruye;
    imagen_liberaRecursos_t liberaRecursos;
    imagen_creaDeRecurso_t creaDeRecurso;
    imagen_creaPredefinida_t creaPredefinida;
    imagen_sonIguales_t sonIguales;
    imagen_esValida_t esValida;
    imagen_combina_t concatena;
    imagen_combina_t sobrepone;
    imagen_getBits_t getBits;
    imagen_getPuntoCaliente_t getPuntoCaliente;
    imagen_getTipo_t getTipo;
    imagen_creaHandleDeRecurso_t creaHandleDeRecurso;
    imagen_creaIcono_t creaIcono;
    imagen_dibuja_escalado_t func_dibuja_escalado;
    imagen_dibuja_rotado_t dibuja_rotado_dado_3_puntos;
    imagen_dibuja_con_recorte_t dibuja_con_recorte;
    imagen_getColorFondoRGB_t getColorFondoRGB;
    imagen_getFicheroMemoria_t getFicheroMemoria;
    imagen_getFicheroMemoriaParaRTF_t getFicheroMemoriaParaRTF;
    imagen_comprime_t comprime;
    imagen_creaDeBitmap_t creaDeBitmap;
    imagen_creaDeMetafile_t creaDeEnhMetafile;
    imagen_creaDeMetafile_t creaDeMetafile;
    imagen_creaDeBits_t creaDeBits;
    imagen_preparaParaWeb_t preparaParaWeb;
    imagen_convierte_bitmap_a_png_t func_convierte_bitmap_a_imagen_png;
};

#endif
