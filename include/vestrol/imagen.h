/* Images: the reference-counted image handle, the image implementation that
 * the native layer builds, the image types and their stored forms. */
#ifndef VESTROL_IMAGEN_H
#define VESTROL_IMAGEN_H

#include <vestrol/vstbase.h>
#include <vestrol/recursos.h>
#include <companions/fichmem.h>

UB_BEGIN_C

/* ---- Handle and implementation ---- */

/* An image handle (Imagen_t) is reference counted: one holder at creation,
 * imagen_retain adds one, each holder releases once with imagen_destruye. It
 * owns a native image, made and destroyed only by the image implementation,
 * and optionally the bytes of the image file the image was built from (kept
 * so that copies can be rebuilt and the image stored).
 *
 * The image implementation is a table of 30 operations that the native layer
 * builds with imagen_creaImpl and hands to the toolkit record, which owns it.
 * Every operation below reaches it through tk_getImplementacionImagen(). */

/* The native layer's own image record. */
typedef struct ImagenNativa_t ImagenNativa_t;

/* "No transparent colour" for colorTransparente. */
#define IMAGEN_SIN_COLOR_TRANSPARENTE UB_ULONG_MAX

/* Kinds of predefined images (the message-box icons). */
#define IMAGEN_PREDEFINIDA_INFORMACION 0u
#define IMAGEN_PREDEFINIDA_AVISO 1u
#define IMAGEN_PREDEFINIDA_ERROR 2u
#define IMAGEN_PREDEFINIDA_PREGUNTA 3u

/* Drawing modes of imagen_dibuja_ex. */
#define IMAGEN_MODO_NORMAL 1u
#define IMAGEN_MODO_GRIS 3u

/* The 30 operations, in slot order. Device contexts, bitmaps, metafiles, icons
 * and cursors are the platform's handles, passed as void *. */
/* 0: width and height in pixels. */
typedef void (*imagen_getDimension_t)(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto);
/* 1: the resolution the image file declares, dots per inch. */
typedef void (*imagen_getResolucionOriginal_t)(const ImagenNativa_t *nat, ubulong *x, ubulong *y);
/* 2: four values of the implementation's own, handed back unchanged. */
typedef void (*imagen_getInformacion_t)(const ImagenNativa_t *nat, ubulong *info1, ubulong *info2,
                                        ubulong *info3, ubulong *info4);
/* 3: an independent equal native image. */
typedef ImagenNativa_t *(*imagen_copia_t)(const ImagenNativa_t *nat);
/* 4: destroys *nat and clears the pointer. */
typedef void (*imagen_destruye_t)(ImagenNativa_t **nat);
/* 5: releases what the native image holds beyond itself. */
typedef void (*imagen_liberaRecursos_t)(ImagenNativa_t *nat);
/* 6: a native image of the file bytes of the resource; for a file of several
 * images, size 0 takes the default one and another size the image of that
 * size. NULL when the bytes are not an image of that type. */
typedef ImagenNativa_t *(*imagen_creaDeRecurso_t)(const RecursoImagen_t *recurso, ubulong tamanyo);
/* 7: a predefined image, IMAGEN_PREDEFINIDA_*. */
typedef ImagenNativa_t *(*imagen_creaPredefinida_t)(ubulong tipo, ubulong ancho, ubulong alto);
/* 8: CIERTO when both show the same picture. */
typedef UBBOOL (*imagen_sonIguales_t)(const ImagenNativa_t *nat1, const ImagenNativa_t *nat2);
/* 9 */
typedef UBBOOL (*imagen_esValida_t)(const ImagenNativa_t *nat);
/* 10 and 11: a native image of the two side by side, or of the overlay drawn
 * over the base, and its file bytes in *fichero (the caller's). */
typedef ImagenNativa_t *(*imagen_combina_t)(const ImagenNativa_t *nat1, const ImagenNativa_t *nat2,
                                            fichmem_t **fichero);
/* 12: the pixels (palette entries of four bytes, blue, green, red, reserved;
 * 32-bit pixels blue, green, red, alpha). Pixels and palette stay the image's;
 * decodifica asks a JPEG image to be decoded first. */
typedef void (*imagen_getBits_t)(ImagenNativa_t *nat, ubulong *bitsPorPixel, ubulong *longitud,
                                 unsigned char **pixels, unsigned char **paleta, ubulong *coloresPaleta,
                                 ubulong *ancho, ubulong *alto, UBBOOL decodifica);
/* 13: the hot spot of a cursor image. */
typedef void (*imagen_getPuntoCaliente_t)(const ImagenNativa_t *nat, ubulong *x, ubulong *y);
/* 14: the image type. */
typedef ubulong (*imagen_getTipo_t)(const ImagenNativa_t *nat);
/* 15: a native handle of the resource: a cursor, or an enhanced metafile for
 * a metafile resource. */
typedef void *(*imagen_creaHandleDeRecurso_t)(const RecursoImagen_t *recurso, ubulong reservado);
/* 16: a native icon handle of the image; the caller owns it. */
typedef void *(*imagen_creaIcono_t)(const ImagenNativa_t *nat, ubulong reservado);
/* 17: draws the image scaled into the box; modo IMAGEN_MODO_*. */
typedef void (*imagen_dibuja_escalado_t)(const ImagenNativa_t *nat, void *dc, ublong x, ublong y,
                                         ublong ancho, ublong alto, UBBOOL dibujaTransparente,
                                         ubulong colorTransparente, UBBOOL noAplicarDarkMode, ubulong modo);
/* 18: draws the image onto the parallelogram of the three corners. */
typedef void (*imagen_dibuja_rotado_t)(const ImagenNativa_t *nat, void *contexto, ublong x1, ublong y1,
                                       ublong x2, ublong y2, ublong x3, ublong y3);
/* 19: draws part of the image into a box; the eight values come unchanged from
 * the device's clipped drawing. */
typedef void (*imagen_dibuja_con_recorte_t)(const ImagenNativa_t *nat, void *dc, ublong v1, ublong v2,
                                            ublong v3, ublong v4, ublong v5, ublong v6, ublong v7,
                                            ublong v8, UBBOOL dibujaTransparente, ubulong colorTransparente,
                                            ubulong modo);
/* 20: the background colour, RGB. */
typedef ubulong (*imagen_getColorFondoRGB_t)(const ImagenNativa_t *nat);
/* 21: the image's file bytes, kept by the image; NULL when it has none. */
typedef const fichmem_t *(*imagen_getFicheroMemoria_t)(const ImagenNativa_t *nat);
/* 22: the image in the form RTF documents embed, a new memory file (the
 * caller's); NULL when there is none. */
typedef fichmem_t *(*imagen_getFicheroMemoriaParaRTF_t)(const ImagenNativa_t *nat);
/* 23: a new image in a more compact form, NULL when it cannot compress. */
typedef Imagen_t *(*imagen_comprime_t)(const ImagenNativa_t *nat, UBBOOL flag1, UBBOOL flag2);
/* 24: a new image of the bitmap at the resolution. */
typedef Imagen_t *(*imagen_creaDeBitmap_t)(void *bitmap, void *dc, ubulong resolucion);
/* 25 and 26: a new image of the metafile (the handle stays the caller's). */
typedef Imagen_t *(*imagen_creaDeMetafile_t)(void *metafile);
/* 27: a new image of pixel bytes laid out as getBits gives them. */
typedef Imagen_t *(*imagen_creaDeBits_t)(ubulong bitsPorPixel, ubulong ancho, ubulong alto,
                                         const unsigned char *pixels, ubulong longitud,
                                         const unsigned char *paleta, ubulong coloresPaleta,
                                         ubulong resolucion);
/* 28: adapts a PNG image in place to the maximum size (UB_ULONG_MAX: no limit). */
typedef void (*imagen_preparaParaWeb_t)(ImagenNativa_t *nat, ubulong anchoMax, ubulong altoMax);
/* 29: a new PNG image of a bitmap; esBmp CIERTO when the source is a BMP image
 * itself. */
typedef Imagen_t *(*imagen_convierte_bitmap_a_png_t)(const ImagenNativa_t *nat, UBBOOL esBmp);

/* The table, arguments in slot order; getDimension, copia and destruye are
 * required. The toolkit record takes it over. */
VESTROL_API ImagenImpl_t *imagen_creaImpl(
    imagen_getDimension_t getDimension,
    imagen_getResolucionOriginal_t getResolucionOriginal,
    imagen_getInformacion_t getInformacion,
    imagen_copia_t copia,
    imagen_destruye_t destruye,
    imagen_liberaRecursos_t liberaRecursos,
    imagen_creaDeRecurso_t creaDeRecurso,
    imagen_creaPredefinida_t creaPredefinida,
    imagen_sonIguales_t sonIguales,
    imagen_esValida_t esValida,
    imagen_combina_t concatena,
    imagen_combina_t sobrepone,
    imagen_getBits_t getBits,
    imagen_getPuntoCaliente_t getPuntoCaliente,
    imagen_getTipo_t getTipo,
    imagen_creaHandleDeRecurso_t creaHandleDeRecurso,
    imagen_creaIcono_t creaIcono,
    imagen_dibuja_escalado_t func_dibuja_escalado,
    imagen_dibuja_rotado_t dibuja_rotado_dado_3_puntos,
    imagen_dibuja_con_recorte_t dibuja_con_recorte,
    imagen_getColorFondoRGB_t getColorFondoRGB,
    imagen_getFicheroMemoria_t getFicheroMemoria,
    imagen_getFicheroMemoriaParaRTF_t getFicheroMemoriaParaRTF,
    imagen_comprime_t comprime,
    imagen_creaDeBitmap_t creaDeBitmap,
    imagen_creaDeMetafile_t creaDeEnhMetafile,
    imagen_creaDeMetafile_t creaDeMetafile,
    imagen_creaDeBits_t creaDeBits,
    imagen_preparaParaWeb_t preparaParaWeb,
    imagen_convierte_bitmap_a_png_t func_convierte_bitmap_a_imagen_png);

/* Making handles: each a new handle with one holder, not drawn transparent,
 * no transparent colour, dark mode applied, no creator and no name. */
/* Takes the native image over (*nat is cleared); no file bytes. */
VESTROL_API Imagen_t *imagen_crea_interna(ImagenNativa_t **nat);
/* Takes over the native image and the file bytes it was built from. */
VESTROL_API Imagen_t *imagen_construye_interna(ImagenNativa_t **nat, fichmem_t **fichero);
/* Builds the native image of the bytes (slot 6, size 0) and takes the bytes
 * over (*fichero is cleared). NULL, with the bytes released, when the bytes
 * are not an image of that type. */
VESTROL_API Imagen_t *imagen_construye(fichmem_t **fichero, ubulong tipoImagen);
/* The same from bytes that stay the caller's; the handle keeps no bytes. */
VESTROL_API Imagen_t *imagen_carga_imagen_desde_memoria(const fichmem_t *fichero, ubulong tipoImagen);
VESTROL_API Imagen_t *imagen_creaPredefinida(ubulong tipo, ubulong ancho, ubulong alto);
/* The table's answers (slots 24 to 27), unchanged. */
VESTROL_API Imagen_t *imagen_creaImagenDeBitmap(void *bitmap, void *dc, ubulong resolucion);
VESTROL_API Imagen_t *imagen_crea_de_enhmetafile(void *metafile);
VESTROL_API Imagen_t *imagen_crea_de_metafile(void *metafile);
VESTROL_API Imagen_t *imagen_crea_imagen_de_Bits(ubulong bitsPorPixel, ubulong ancho, ubulong alto,
                                                 const unsigned char *pixels, ubulong longitud,
                                                 const unsigned char *paleta, ubulong coloresPaleta,
                                                 ubulong resolucion);
/* The two side by side, or the overlay over the base (slots 10 and 11); the
 * handle keeps the file bytes the implementation made. */
VESTROL_API Imagen_t *imagen_dame_concatenada(const Imagen_t *izquierda, const Imagen_t *derecha);
VESTROL_API Imagen_t *imagen_dame_sobrepuesta(const Imagen_t *base, const Imagen_t *sobrepuesta);

/* Sharing and copying. */
/* One more holder; answers the new count. */
VESTROL_API ublong imagen_retain(Imagen_t *imagen);
/* An independent handle equal to the given one: rebuilt from a copy of the
 * kept file bytes at the same width, or a copy of the native image. Takes
 * the flags, creator and name. */
VESTROL_API Imagen_t *imagen_copia(const Imagen_t *imagen);
/* NULL for NULL, otherwise imagen_copia. */
VESTROL_API Imagen_t *imagen_copia_opcional(const Imagen_t *imagen);
/* A copy rebuilt from the file bytes at the size (the image of that size in a
 * multi-image icon). NULL when the image has no file bytes or they hold no
 * image of that size. */
VESTROL_API Imagen_t *imagen_copiaConTamanyo(const Imagen_t *imagen, ubulong tamanyo);
VESTROL_API Imagen_t *imagen_extraer_icono_tamanyo(const Imagen_t *imagen, ubulong tamanyo);
/* At 32 and at 16 pixels. */
VESTROL_API Imagen_t *imagen_extraer_icono_grande(const Imagen_t *imagen);
VESTROL_API Imagen_t *imagen_extraer_icono_pequenyo(const Imagen_t *imagen);

/* Releasing: drops one holder and clears *imagen; the last one destroys the
 * native image and the kept bytes. */
VESTROL_API void imagen_destruye(Imagen_t **imagen);
/* The same when *imagen is set. */
VESTROL_API void imagen_destruye_opcional(Imagen_t **imagen);

/* Flags. */
VESTROL_API void imagen_setTransparente(Imagen_t *imagen, UBBOOL dibujaTransparente, ubulong colorTransparente);
/* Answers CIERTO. */
VESTROL_API UBBOOL imagen_set_no_aplicar_dark_mode(Imagen_t *imagen);
/* Each output that is given receives the creator word and the name. */
VESTROL_API void imagen_get_nombre_ubix_file(const Imagen_t *imagen, const char **ficheroCreador,
                                             const char **nombre);

/* Queries and operations of the native image. */
VESTROL_API void imagen_getDimension(const Imagen_t *imagen, ubulong *ancho, ubulong *alto);
VESTROL_API void imagen_getResolucionOriginal(const Imagen_t *imagen, ubulong *x, ubulong *y);
VESTROL_API void imagen_getInformacion(const Imagen_t *imagen, ubulong *info1, ubulong *info2,
                                       ubulong *info3, ubulong *info4);
VESTROL_API void imagen_libera_recursos(Imagen_t *imagen);
/* CIERTO at once for the same handle. */
VESTROL_API UBBOOL imagen_sonIguales(const Imagen_t *imagen1, const Imagen_t *imagen2);
/* FALSO for NULL. */
VESTROL_API UBBOOL imagen_esValida(const Imagen_t *imagen);
VESTROL_API void imagen_getBitsImagen(Imagen_t *imagen, ubulong *bitsPorPixel, ubulong *longitud,
                                      unsigned char **pixels, unsigned char **paleta, ubulong *coloresPaleta,
                                      ubulong *ancho, ubulong *alto);
VESTROL_API void imagen_getBitsImagenDecodeJPG(Imagen_t *imagen, ubulong *bitsPorPixel, ubulong *longitud,
                                               unsigned char **pixels, unsigned char **paleta,
                                               ubulong *coloresPaleta, ubulong *ancho, ubulong *alto,
                                               UBBOOL decodifica);
VESTROL_API void imagen_dame_punto_caliente(const Imagen_t *imagen, ubulong *x, ubulong *y);
VESTROL_API ubulong imagen_get_tipo(const Imagen_t *imagen);
/* A native icon handle; the caller owns it. */
VESTROL_API void *imagen_creaIcon(const Imagen_t *imagen);
VESTROL_API ubulong imagen_dame_color_fondo_rgb(const Imagen_t *imagen);
/* The file bytes, which the image keeps owning; NULL when there are none. */
VESTROL_API const fichmem_t *imagen_dameFichMem(const Imagen_t *imagen);
/* A new memory file (the caller's), NULL when there is none. */
VESTROL_API fichmem_t *imagen_dameFichMemImagenParaRTF(const Imagen_t *imagen);
/* The native handle (slot 15) of the resource the function fills. */
VESTROL_API void *imagen_LeeImagen(func_recursoImagen_t func_recursoImagen);
/* A native metafile handle of an enhanced-metafile image. */
VESTROL_API void *imagen_creaMetafile(const Imagen_t *imagen);

/* Drawing on a device context, with the handle's drawing flags. */
VESTROL_API void imagen_dibuja(const Imagen_t *imagen, void *dc, ublong x, ublong y, ublong ancho, ublong alto);
VESTROL_API void imagen_dibuja_ex(const Imagen_t *imagen, void *dc, ublong x, ublong y, ublong ancho,
                                  ublong alto, ubulong modo);
VESTROL_API void imagen_dibuja_con_recorte(const Imagen_t *imagen, void *dc, ublong v1, ublong v2, ublong v3,
                                           ublong v4, ublong v5, ublong v6, ublong v7, ublong v8);
VESTROL_API void imagen_dibuja_rotado_dado_3_puntos(const Imagen_t *imagen, void *contexto, ublong x1,
                                                    ublong y1, ublong x2, ublong y2, ublong x3, ublong y3);

/* (end of handle) */

/* ---- Types and stored forms ---- */

/* Image types (tipoImagen) and the extensions that map to them. */
#define IMAGEN_ICO 0u /* ".ico", ".icocd" */
#define IMAGEN_BMP 1u /* ".bmp" */
#define IMAGEN_CUR 2u /* ".cur" */
#define IMAGEN_JPG 3u /* ".jpg", ".jpeg" */
#define IMAGEN_WMF 4u /* ".wmf" */
#define IMAGEN_EMF 5u /* ".emf" */
#define IMAGEN_PCX 6u /* ".pcx" */
#define IMAGEN_PNG 7u /* ".png" */

/* The serialisation handle (companions/ubixsave.h) and a JSON node
 * (companions/ubjson2.h). */
typedef struct ubixsave_t ubixsave_t;
typedef struct ubjson2_nodo_t ubjson2_nodo_t;

/* CIERTO and the type when the name ends with an image extension (letter case
 * ignored), FALSO otherwise. */
VESTROL_API UBBOOL imagen_es_fichero_de_imagen_valido(const char *nombre, ubulong *tipoImagen);
VESTROL_API UBBOOL imagen_es_fichero_de_imagen_valido_u(const wchar_t *nombre, ubulong *tipoImagen);
/* The extension name of the image's type without the dot ("png"), constant. */
VESTROL_API const char *imagen_extension_de_fichero_imagen(const Imagen_t *imagen);
VESTROL_API const wchar_t *imagen_extension_de_fichero_imagen_u(const Imagen_t *imagen);
/* The version of the stored forms: 0. */
VESTROL_API unsigned char imagen_version_DB(void);

/* Image files. The reader answers NULL when the name has no image extension,
 * the file cannot be read or its bytes are not an image of that type; the
 * image keeps the bytes. The writer writes the image's file bytes (safe
 * write); FALSO when the image has none or the file cannot be written. */
VESTROL_API Imagen_t *imagen_leeImagen(const char *nombre);
VESTROL_API Imagen_t *imagen_leeImagen_u(const wchar_t *nombre);
VESTROL_API UBBOOL imagen_grabaImagen(const Imagen_t *imagen, const char *nombre);
VESTROL_API UBBOOL imagen_grabaImagen_u(const Imagen_t *imagen, const wchar_t *nombre);

/* Stored forms of an image with file bytes (writing one without is an internal
 * error): the field-by-field record (version 0 as uchar, type as ushort, the
 * byte count as ulong and the bytes) and the three attributes "version" (0),
 * "type_image" (the extension name) and "string_base64_image" (the bytes in
 * Base64) of a JSON object, which must have none of them yet. The readers
 * build the image, which keeps the bytes; a damaged record or object (another
 * version, an unknown type, bad Base64, a missing attribute, bytes that are
 * not an image) gives the error image instead. */
VESTROL_API void imagen_graba(const Imagen_t *imagen, ubixsave_t *fichero);
VESTROL_API Imagen_t *imagen_lee(ubixsave_t *fichero);
VESTROL_API void imagen_graba_json(const Imagen_t *imagen, ubjson2_nodo_t *nodo);
VESTROL_API Imagen_t *imagen_lee_json(const ubjson2_nodo_t *nodo);

/* Built-in images: func_recursoImagen fills the resource (type and the
 * constant file bytes); the implementation builds the native image of the size
 * (0 the default image of the file, another the image of that size in a
 * multi-image icon). A new handle recording the flag, the creator word and the
 * name, keeping no bytes; NULL when the implementation cannot build it. */
VESTROL_API Imagen_t *imagen_nousar_carga_recurso(func_recursoImagen_t func_recursoImagen, UBBOOL noAplicarDarkMode,
                                                  const char *ficheroCreador, const char *nombre);
VESTROL_API Imagen_t *imagen_nousar_carga_recurso_con_tamanyo(func_recursoImagen_t func_recursoImagen,
                                                              ubulong tamanyo, UBBOOL noAplicarDarkMode,
                                                              const char *ficheroCreador, const char *nombre);
/* New handles of the blank image "0" (1 x 1 white) and the error image "1"
 * (a white page with a grey border and a red cross, 14 x 16), both Windows
 * bitmaps. */
VESTROL_API Imagen_t *imagen_dame_imagen_blanco(void);
VESTROL_API Imagen_t *imagen_dame_imagen_erronea(void);

#ifdef UBCOMP_CON_XML
/* XML form, where the companions have XML (companions/ubixxml.h; both
 * targets). The writer writes, inside the element the caller has
 * opened, a block "stream" with the file bytes as memory-file data and the
 * long "tipo_imagen"; the memory-file writer writes only the bytes. The
 * reader takes the first element named nombre_nodo: NULL when there is none;
 * the error image when it has no "stream", its data is not Base64, its
 * "tipo_imagen" is not 0 to 7 or the bytes are not an image. Without
 * "tipo_imagen" the image is read as a JPEG. */
typedef struct ubixfxml_t ubixfxml_t;
typedef struct ubixxml_t ubixxml_t;
VESTROL_API void imagen_graba_xml(const Imagen_t *imagen, ubixfxml_t *fichero);
VESTROL_API void imagen_graba_fichero_memoria_xml(const Imagen_t *imagen, ubixfxml_t *fichero);
VESTROL_API Imagen_t *imagen_lee_xml(const ubixxml_t *documento, const char *nombre_nodo);
#endif

/* (end of stored forms) */

/* ---- Derived images ---- */

/* Each answers a new handle the caller owns (NULL when it cannot be made);
 * the source is not changed. A side that comes to 0 pixels is 1 pixel. */

/* The image drawn into a bitmap of its size, on a background of color when
 * rellena, at the resolution (dots per inch). The _cambiando_color_de_fondo
 * form leaves out the image's own background colour (drawn over color). The
 * scaled forms keep the proportions (alto x w / h, integer division) and
 * answer the error image for a source of no width or height; modo is the
 * drawing mode (IMAGEN_MODO_*). The _volteada form mirrors the picture. */
VESTROL_API Imagen_t *imagen_convierte_a_bitmap(const Imagen_t *imagen, UBBOOL rellena, ubulong color,
                                                ubulong resolucion);
VESTROL_API Imagen_t *imagen_convierte_a_bitmap_cambiando_color_de_fondo(Imagen_t *imagen, ubulong color,
                                                                         ubulong resolucion);
VESTROL_API Imagen_t *imagen_convierte_a_bitmap_escalada_alto(const Imagen_t *imagen, ubulong alto, UBBOOL rellena,
                                                              ubulong color, ubulong resolucion);
VESTROL_API Imagen_t *imagen_convierte_a_bitmap_escalada_ancho(const Imagen_t *imagen, ubulong ancho,
                                                               UBBOOL rellena, ubulong color, ubulong resolucion);
VESTROL_API Imagen_t *imagen_convierte_a_bitmap_escalada_ancho_ex(const Imagen_t *imagen, ubulong ancho,
                                                                  UBBOOL rellena, ubulong color, ubulong resolucion,
                                                                  ubulong modo);
VESTROL_API Imagen_t *imagen_convierte_a_bitmap_volteada(const Imagen_t *imagen, UBBOOL rellena, ubulong color,
                                                         ubulong resolucion, UBBOOL volteaVertical,
                                                         UBBOOL volteaHorizontal);

/* Images on a background of color at 96 dots per inch, drawn transparent in
 * white when transparente: greyed; sobre over base at (x, y) at the base's
 * size; the image at (x, y) on a base of ancho x alto; rotated by angulo
 * degrees counter-clockwise (the size of the rotated box; the error image
 * when it cannot be made). */
VESTROL_API Imagen_t *imagen_crea_imagen_gris(const Imagen_t *imagen, UBBOOL transparente, ubulong color);
VESTROL_API Imagen_t *imagen_crea_imagen_superpuesta(const Imagen_t *base, const Imagen_t *sobre, ublong x, ublong y,
                                                     UBBOOL transparente, ubulong color);
VESTROL_API Imagen_t *imagen_crea_imagen_cambiando_tamano_base(const Imagen_t *imagen, ubulong ancho, ubulong alto,
                                                               ublong x, ublong y, UBBOOL transparente,
                                                               ubulong color);
VESTROL_API Imagen_t *imagen_crea_imagen_cambiando_tamano_base_ex(const Imagen_t *imagen, ubulong ancho,
                                                                  ubulong alto, ublong x, ublong y,
                                                                  UBBOOL transparente, ubulong color, ubulong modo);
VESTROL_API Imagen_t *imagen_crea_imagen_girada(const Imagen_t *imagen, double angulo, UBBOOL transparente,
                                                ubulong color);

/* A JPEG version (a copy of a JPEG image; others drawn on color at their
 * resolution and encoded at the quality, 1 to 100); NULL where the build
 * writes no JPEG. A PNG version (a copy of a PNG image); NULL when the
 * implementation cannot make one. */
VESTROL_API Imagen_t *imagen_convierte_imagen_a_JPG(const Imagen_t *imagen, ubulong color, ubulong calidad);
VESTROL_API Imagen_t *imagen_convierte_imagen_a_PNG(const Imagen_t *imagen, ubulong color);

/* The implementation's compact form: required by the first (an internal
 * error otherwise); the second answers whether there is one. */
VESTROL_API Imagen_t *imagen_comprimeImagen(const Imagen_t *imagen);
VESTROL_API UBBOOL imagen_comprimeImagenSiSePuede(const Imagen_t *imagen, Imagen_t **imagen_comprimida);

/* An image fit for web pages in *resultado (NULL when there is none, as for
 * an enhanced metafile): at most anchoMax wide, or when only altoMax is given
 * at most altoMax high (UB_ULONG_MAX: no limit), keeping the proportions,
 * drawn on color at the resolution where needed, in compact form where the
 * implementation has one. The _con_fondo_relleno form draws into a bitmap of
 * anchoMax x altoMax (both given or both without limit). The source's
 * resources are released. Answers whether *resultado is set. */
VESTROL_API UBBOOL imagen_prepara_imagen_para_web(Imagen_t *imagen, Imagen_t **resultado, ubulong anchoMax,
                                                  ubulong altoMax, ubulong resolucion, ubulong color);
VESTROL_API UBBOOL imagen_prepara_imagen_para_web_con_fondo_relleno(Imagen_t *imagen, Imagen_t **resultado,
                                                                    ubulong anchoMax, ubulong altoMax,
                                                                    ubulong resolucion, ubulong color);

/* RTF text rendered into an enhanced metafile of ancho x alto; valor1 and
 * valor2 are handed to the text renderer unchanged. */
VESTROL_API Imagen_t *imagen_construye_metafile_de_texto_rtf(const char *rtf, ubulong valor1, ubulong valor2,
                                                             ubulong ancho, ubulong alto, double escala);
VESTROL_API Imagen_t *imagen_construye_metafile_de_texto_rtf_con_resolucion(
    const char *rtf, ubulong valor1, ubulong valor2, ubulong ancho, ubulong alto, ubulong resolucionX,
    ubulong resolucionY, double escala);
VESTROL_API Imagen_t *imagen_construye_metafile_de_texto_rtf_sin_reserva_espacio(
    const char *rtf, ubulong valor1, ubulong valor2, ubulong ancho, ubulong alto, ubulong resolucionX,
    ubulong resolucionY, double escala, ubulong *ppp_x, ubulong *ppp_y);

/* A 32-bit sum over the picture that applications store (not a cyclic
 * redundancy code): icons, bitmaps, cursors and JPEG images weigh their
 * pixels and palette, the other types their file bytes. */
VESTROL_API ubulong imagen_dame_CRC(Imagen_t *imagen);

/* On an image drawn transparent: every 32-bit pixel whose blue, green or red
 * is above the threshold's (0x00BBGGRR) takes the transparent colour (alpha
 * unchanged). The image's file bytes are renewed to show the result. Images
 * of other depths are left as they are. */
VESTROL_API void imagen_filtra_colores_mayores_como_color_fondo(Imagen_t *imagen, ubulong umbral);

/* (end of derived images) */

UB_END_C

#endif
