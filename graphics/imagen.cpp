/* Image handle and the forwarders to the image implementation.
 *
 * Invariants:
 * - A handle lives while num_referencias is above 0; the holder that brings it
 *   to 0 destroys the native image (implementation slot 4), the kept file
 *   bytes and the record, in that order. No other code frees a handle.
 * - The library never touches pixels: every operation on the native image goes
 *   through the toolkit's implementation table. Each forwarder checks the table
 *   and the very slot it calls; a missing one is an internal error, and should
 *   the assertion library return, the forwarder calls nothing and answers a
 *   neutral value (FALSO, 0, NULL).
 * - Handles made here start with one holder and the neutral drawing flags;
 *   copies take the flags, creator and name of their original. */
#define VST_LUGAR "imagen (VESTROL.DLL)"
#include "graphics/imagen.h"
#include "core/vstassert.h"

#include <vestrol/toolkit.h>

#include <companions/ubixspy.h>

/* The implementation, or NULL after a failed check. */
static const ImagenImpl_t *i_implementacion(int linea)
{
    // Looked up again on every call and not cached, so the forwarders work with whatever table the
    // toolkit hands out at that moment.
    const ImagenImpl_t *implementacion = tk_getImplementacionImagen();
    // Reporting does not end the function: null is still returned, and i_SLOT tests for it before
    // it touches a slot. The line number is the one where the macro was expanded, so the report
    // points at the forwarder and not at this helper.
    if (implementacion == NULL)
        error_interno("(implementacion) != NULL", VST_LUGAR, linea, 0);
    return implementacion;
}

/* Declares `implementacion` with the slot checked; returns the neutral value
 * given when the check fails. */
#define i_SLOT(campo, ...) \
    const ImagenImpl_t *implementacion = i_implementacion(__LINE__); \
    if (implementacion == NULL) \
        return __VA_ARGS__; \
    if (implementacion->campo == NULL) { \
        error_interno("(implementacion->" #campo ") != NULL", VST_LUGAR, __LINE__, 0); \
        return __VA_ARGS__; \
    }

// Goes before i_SLOT in the forwarders that take a handle, so a null handle is reported before the
// table is looked up. Unlike i_SLOT it declares no variable. In a void function the variadic part
// is left empty and the macro expands to a plain return.
#define i_COMPRUEBA_IMAGEN(imagen, ...) \
    if ((imagen) == NULL) { \
        error_interno("(imagen) != NULL", VST_LUGAR, __LINE__, 0); \
        return __VA_ARGS__; \
    }

/* ---- The table ---- */

ImagenImpl_t *imagen_creaImpl(
    imagen_getDimension_t getDimension, imagen_getResolucionOriginal_t getResolucionOriginal,
    imagen_getInformacion_t getInformacion, imagen_copia_t copia, imagen_destruye_t destruye,
    imagen_liberaRecursos_t liberaRecursos, imagen_creaDeRecurso_t creaDeRecurso,
    imagen_creaPredefinida_t creaPredefinida, imagen_sonIguales_t sonIguales, imagen_esValida_t esValida,
    imagen_combina_t concatena, imagen_combina_t sobrepone, imagen_getBits_t getBits,
    imagen_getPuntoCaliente_t getPuntoCaliente, imagen_getTipo_t getTipo,
    imagen_creaHandleDeRecurso_t creaHandleDeRecurso, imagen_creaIcono_t creaIcono,
    imagen_dibuja_escalado_t func_dibuja_escalado, imagen_dibuja_rotado_t dibuja_rotado_dado_3_puntos,
    imagen_dibuja_con_recorte_t dibuja_con_recorte, imagen_getColorFondoRGB_t getColorFondoRGB,
    imagen_getFicheroMemoria_t getFicheroMemoria, imagen_getFicheroMemoriaParaRTF_t getFicheroMemoriaParaRTF,
    imagen_comprime_t comprime, imagen_creaDeBitmap_t creaDeBitmap, imagen_creaDeMetafile_t creaDeEnhMetafile,
    imagen_creaDeMetafile_t creaDeMetafile, imagen_creaDeBits_t creaDeBits,
    imagen_preparaParaWeb_t preparaParaWeb, imagen_convierte_bitmap_a_png_t func_convierte_bitmap_a_imagen_png)
{
    // These three slots are required; the rest may be null and are tested where they are called.
    // imagen_copia relies on this, as it calls getDimension with no check of its own.
    vst_assert_no_null(getDimension);
    vst_assert_no_null(copia);
    vst_assert_no_null(destruye);

    // Each field of the record is assigned below, so a slot added to ImagenImpl_t needs its
    // parameter and its line here as well; otherwise the forwarders' null test would read a field
    // nobody set.
    ImagenImpl_t *implementacion = UBIXSPY_MALLOC(ImagenImpl_t);
    implementacion->getDimension = getDimension;
    implementacion->getResolucionOriginal = getResolucionOriginal;
    implementacion->getInformacion = getInformacion;
    implementacion->copia = copia;
    implementacion->destruye = destruye;
    implementacion->liberaRecursos = liberaRecursos;
    implementacion->creaDeRecurso = creaDeRecurso;
    implementacion->creaPredefinida = creaPredefinida;
    implementacion->sonIguales = sonIguales;
    implementacion->esValida = esValida;
    // concatena and sobrepone have the same function type, so the compiler does not notice when a
    // caller swaps the two arguments.
    implementacion->concatena = concatena;
    implementacion->sobrepone = sobrepone;
    implementacion->getBits = getBits;
    implementacion->getPuntoCaliente = getPuntoCaliente;
    implementacion->getTipo = getTipo;
    implementacion->creaHandleDeRecurso = creaHandleDeRecurso;
    implementacion->creaIcono = creaIcono;
    implementacion->func_dibuja_escalado = func_dibuja_escalado;
    implementacion->dibuja_rotado_dado_3_puntos = dibuja_rotado_dado_3_puntos;
    implementacion->dibuja_con_recorte = dibuja_con_recorte;
    implementacion->getColorFondoRGB = getColorFondoRGB;
    implementacion->getFicheroMemoria = getFicheroMemoria;
    implementacion->getFicheroMemoriaParaRTF = getFicheroMemoriaParaRTF;
    implementacion->comprime = comprime;
    implementacion->creaDeBitmap = creaDeBitmap;
    // The same holds for the two metafile slots: they share one type, and only the position of the
    // argument tells them apart.
    implementacion->creaDeEnhMetafile = creaDeEnhMetafile;
    implementacion->creaDeMetafile = creaDeMetafile;
    implementacion->creaDeBits = creaDeBits;
    implementacion->preparaParaWeb = preparaParaWeb;
    implementacion->func_convierte_bitmap_a_imagen_png = func_convierte_bitmap_a_imagen_png;
    return implementacion;
}

/* ---- Making handles ---- */

static Imagen_t *i_crea(ImagenNativa_t **nat, fichmem_t **fichero)
{
    Imagen_t *imagen = UBIXSPY_MALLOC(Imagen_t);
    // The caller of the creating function is this first holder and owes one imagen_destruye.
    imagen->num_referencias = 1;
    // The handle becomes the owner of the native image and of the file bytes; imagen_destruye
    // releases both through the implementation and fichmem_destruye.
    imagen->imagen = (ImagenNativa_t *)ubixspy_nousar_asigna_doble_puntero((void **)nat);
    // A null fichero means that there are no bytes to keep. i_combina instead passes the address
    // of a pointer that may itself be null.
    imagen->fichero = fichero != NULL ? (fichmem_t *)ubixspy_nousar_asigna_doble_puntero((void **)fichero) : NULL;
    imagen->dibujaTranparente = FALSO;
    imagen->colorTransparente = IMAGEN_SIN_COLOR_TRANSPARENTE;
    imagen->noAplicarDarkMode = FALSO;
    // Both stay null for an ordinary image, and imagen_get_nombre_ubix_file then hands out null.
    imagen->ficheroCreador = NULL;
    imagen->nombre = NULL;
    return imagen;
}

// The two strings are shared by pointer, which is sound because no handle owns or frees them. The
// holder count, the native image and the file bytes are left alone, since they belong to each
// handle separately.
static void i_toma_atributos(Imagen_t *copia, const Imagen_t *original)
{
    copia->dibujaTranparente = original->dibujaTranparente;
    copia->colorTransparente = original->colorTransparente;
    copia->noAplicarDarkMode = original->noAplicarDarkMode;
    copia->ficheroCreador = original->ficheroCreador;
    copia->nombre = original->nombre;
}

/* The resource handed to slot 6 for a memory file: the descriptor is built on
 * the stack from the file's bytes, which stay the file's. */
static ImagenNativa_t *i_crea_nativa(const ImagenImpl_t *implementacion, const fichmem_t *fichero,
                                     ubulong tipoImagen, ubulong tamanyo)
{
    // The descriptor lives until this function returns, so the slot has to finish with the
    // structure itself during the call. A tamanyo of 0 is what the plain loaders pass; the copying
    // functions pass a width to pick one image out of a multi-image file.
    DatosRecurso_t datos;
    datos.bytes = fichmem_datos(fichero);
    datos.tamanyo = fichmem_tamanyo(fichero);
    datos.reservado = 0;
    RecursoImagen_t recurso;
    recurso.tipoImagen = tipoImagen;
    recurso.datos = &datos;
    return implementacion->creaDeRecurso(&recurso, tamanyo);
}

// Wraps a native image that has no file bytes to keep. imagen_copia will then duplicate it through
// the copia slot and not by reading a file again.
Imagen_t *imagen_crea_interna(ImagenNativa_t **nat)
{
    vst_assert_no_null(nat);
    vst_assert_no_null(*nat);
    return i_crea(nat, NULL);
}

// Wraps a native image together with the file it came from, and takes over both. The bytes must
// describe the same picture, because imagen_copia rebuilds the image from them.
Imagen_t *imagen_construye_interna(ImagenNativa_t **nat, fichmem_t **fichero)
{
    vst_assert_no_null(nat);
    vst_assert_no_null(*nat);
    vst_assert_no_null(fichero);
    vst_assert_no_null(*fichero);
    return i_crea(nat, fichero);
}

// Once the slot check has passed, the file is consumed whatever the outcome: it moves into the
// handle on success and is destroyed when the implementation cannot read it. Callers such as the
// JPEG conversion therefore do no cleanup of their own.
Imagen_t *imagen_construye(fichmem_t **fichmem, ubulong tipoImagen)
{
    vst_assert_no_null(fichmem);
    vst_assert_no_null(*fichmem);
    i_SLOT(creaDeRecurso, NULL)
    ImagenNativa_t *nat = i_crea_nativa(implementacion, *fichmem, tipoImagen, 0);
    if (nat == NULL) {
        fichmem_destruye(fichmem);
        return NULL;
    }
    return i_crea(&nat, fichmem);
}

// The file stays with the caller and the handle keeps no copy of it. Later copies go through the
// copia slot, and imagen_copiaConTamanyo has to ask the native image for its bytes.
Imagen_t *imagen_carga_imagen_desde_memoria(const fichmem_t *fichero, ubulong tipoImagen)
{
    vst_assert_no_null(fichero);
    i_SLOT(creaDeRecurso, NULL)
    ImagenNativa_t *nat = i_crea_nativa(implementacion, fichero, tipoImagen, 0);
    if (nat == NULL)
        return NULL;
    return i_crea(&nat, NULL);
}

// This slot returns a bare native image, which is wrapped here; null means that the implementation
// has no image for the request.
Imagen_t *imagen_creaPredefinida(ubulong tipo, ubulong ancho, ubulong alto)
{
    i_SLOT(creaPredefinida, NULL)
    ImagenNativa_t *nat = implementacion->creaPredefinida(tipo, ancho, alto);
    if (nat == NULL)
        return NULL;
    return i_crea(&nat, NULL);
}

// The slot already answers a complete handle with its holder count, so it is passed on without
// i_crea. The metafile and bits variants below work the same way.
Imagen_t *imagen_creaImagenDeBitmap(void *bitmap, void *dc, ubulong resolucion)
{
    i_SLOT(creaDeBitmap, NULL)
    return implementacion->creaDeBitmap(bitmap, dc, resolucion);
}

Imagen_t *imagen_crea_de_enhmetafile(void *metafile)
{
    i_SLOT(creaDeEnhMetafile, NULL)
    return implementacion->creaDeEnhMetafile(metafile);
}

Imagen_t *imagen_crea_de_metafile(void *metafile)
{
    i_SLOT(creaDeMetafile, NULL)
    return implementacion->creaDeMetafile(metafile);
}

// Nothing is checked here against the stated length or number of palette colours; the arguments
// reach the slot as they are given, so they have to agree with one another.
Imagen_t *imagen_crea_imagen_de_Bits(ubulong bitsPorPixel, ubulong ancho, ubulong alto, const unsigned char *pixels,
                                     ubulong longitud, const unsigned char *paleta, ubulong coloresPaleta,
                                     ubulong resolucion)
{
    i_SLOT(creaDeBits, NULL)
    return implementacion->creaDeBits(bitsPorPixel, ancho, alto, pixels, longitud, paleta, coloresPaleta, resolucion);
}

static Imagen_t *i_combina(const ImagenImpl_t *implementacion, imagen_combina_t combina,
                           const Imagen_t *imagen1, const Imagen_t *imagen2)
{
    // The slot may hand back file bytes for the combined picture through this pointer. If it
    // leaves the pointer null, the new handle keeps no bytes.
    fichmem_t *fichero = NULL;
    ImagenNativa_t *nat = combina(imagen1->imagen, imagen2->imagen, &fichero);
    if (nat == NULL) {
        fichmem_destruye(&fichero);
        return NULL;
    }
    // The result starts with neutral flags: neither source's transparency, creator nor name is
    // carried over, unlike in imagen_copia.
    return i_crea(&nat, &fichero);
}

// The order of the arguments matters, as the left image goes to the slot first.
Imagen_t *imagen_dame_concatenada(const Imagen_t *imagen_izquierda, const Imagen_t *imagen_derecha)
{
    vst_assert_no_null(imagen_izquierda);
    vst_assert_no_null(imagen_derecha);
    i_SLOT(concatena, NULL)
    return i_combina(implementacion, implementacion->concatena, imagen_izquierda, imagen_derecha);
}

// The base goes to the slot first and the image laid over it second.
Imagen_t *imagen_dame_sobrepuesta(const Imagen_t *imagen_base, const Imagen_t *imagen_sobrepuesta)
{
    vst_assert_no_null(imagen_base);
    vst_assert_no_null(imagen_sobrepuesta);
    i_SLOT(sobrepone, NULL)
    return i_combina(implementacion, implementacion->sobrepone, imagen_base, imagen_sobrepuesta);
}

/* ---- Sharing and copying ---- */

ublong imagen_retain(Imagen_t *imagen)
{
    // Adds a holder to the same record and returns the new count. Each call has to be balanced by
    // one imagen_destruye; a handle whose count has reached 0 cannot be revived.
    vst_assert_no_null(imagen);
    vst_assert(imagen->num_referencias > 0);
    imagen->num_referencias++;
    return imagen->num_referencias;
}

// Makes an independent handle with one holder, whatever the count of the original. With kept bytes
// the image is read again from a copy of them; without them the native image is duplicated.
Imagen_t *imagen_copia(const Imagen_t *original)
{
    vst_assert_no_null(original);
    i_SLOT(copia, NULL)
    Imagen_t *copia = NULL;
    if (original->fichero != NULL) {
        // Rebuilt from the bytes at the same width, so that a multi-image
        // icon gives the same image again.
        vst_assert_no_null(implementacion->creaDeRecurso);
        vst_assert_no_null(implementacion->getTipo);
        // The bytes are duplicated first, so that the new native image is built from the copy's
        // own file and does not depend on the original's lifetime.
        fichmem_t *fichero = fichmem_copia(original->fichero);
        ubulong ancho = 0, alto = 0;
        // Only the width is used. An icon handle showing its 32-pixel image asks creaDeRecurso for
        // 32, where 0 would leave the choice to the implementation.
        implementacion->getDimension(original->imagen, &ancho, &alto);
        ImagenNativa_t *nat = i_crea_nativa(implementacion, fichero, implementacion->getTipo(original->imagen), ancho);
        // If the bytes cannot be read again, the native image is duplicated instead, and the
        // copied bytes are still kept beside it.
        if (nat == NULL)
            nat = implementacion->copia(original->imagen);
        copia = i_crea(&nat, &fichero);
    } else {
        ImagenNativa_t *nat = implementacion->copia(original->imagen);
        copia = i_crea(&nat, NULL);
    }
    i_toma_atributos(copia, original);
    return copia;
}

// For optional images: null gives null without the report that imagen_copia would raise.
Imagen_t *imagen_copia_opcional(const Imagen_t *imagen)
{
    if (imagen == NULL)
        return NULL;
    return imagen_copia(imagen);
}

// Reads the image again from its file bytes at another size; the pixels are not scaled here.
// Without file bytes, or when they cannot be read at that size, the answer is null and the source
// is unchanged.
Imagen_t *imagen_copiaConTamanyo(const Imagen_t *imagen, ubulong tamanyo)
{
    i_COMPRUEBA_IMAGEN(imagen, NULL)
    i_SLOT(creaDeRecurso, NULL)
    const fichmem_t *bytes = imagen->fichero;
    // The handle's own bytes take precedence; the native image is asked only when the handle kept
    // none.
    if (bytes == NULL && implementacion->getFicheroMemoria != NULL)
        bytes = implementacion->getFicheroMemoria(imagen->imagen);
    if (bytes == NULL)
        return NULL;
    vst_assert_no_null(implementacion->getTipo);
    ImagenNativa_t *nat = i_crea_nativa(implementacion, bytes, implementacion->getTipo(imagen->imagen), tamanyo);
    if (nat == NULL)
        return NULL;
    // Duplicated only once the native image exists, so the failure return above has nothing to
    // release.
    fichmem_t *fichero = fichmem_copia(bytes);
    Imagen_t *copia = i_crea(&nat, &fichero);
    i_toma_atributos(copia, imagen);
    return copia;
}

Imagen_t *imagen_extraer_icono_tamanyo(const Imagen_t *imagen, ubulong tamanyo)
{
    return imagen_copiaConTamanyo(imagen, tamanyo);
}

Imagen_t *imagen_extraer_icono_grande(const Imagen_t *imagen)
{
    // The 32 is the size requested from the file, and null comes back when the source has no file
    // bytes.
    return imagen_copiaConTamanyo(imagen, 32);
}

Imagen_t *imagen_extraer_icono_pequenyo(const Imagen_t *imagen)
{
    return imagen_copiaConTamanyo(imagen, 16);
}

/* ---- Releasing ---- */

void imagen_destruye(Imagen_t **imagen)
{
    // Gives up one holder. The native image, the bytes and the record are released only when the
    // last one goes.
    vst_assert_no_null(imagen);
    vst_assert_no_null(*imagen);
    vst_assert((*imagen)->num_referencias > 0);
    // The caller's pointer is cleared even when other holders remain, so this holder cannot use
    // the handle again or release it twice.
    Imagen_t *img = *imagen;
    *imagen = NULL;
    img->num_referencias--;
    // With two holders the count drops from 2 to 1 and the function ends here, leaving the image
    // untouched for the other one.
    if (img->num_referencias > 0)
        return;
    i_SLOT(destruye)
    implementacion->destruye(&img->imagen);
    if (img->fichero != NULL)
        fichmem_destruye(&img->fichero);
    UBIXSPY_FREE(&img, Imagen_t);
}

// Accepts a pointer that holds null, so error paths can call it without a test of their own.
void imagen_destruye_opcional(Imagen_t **imagen)
{
    vst_assert_no_null(imagen);
    if (*imagen != NULL)
        imagen_destruye(imagen);
}

/* ---- Flags ---- */

void imagen_setTransparente(Imagen_t *imagen, UBBOOL dibujaTransparente, ubulong colorTransparente)
{
    // The colour is stored even when the flag is FALSO. Nothing is redrawn: both values are handed
    // to the implementation at the next draw. All holders share the record and see the change.
    vst_assert_no_null(imagen);
    imagen->dibujaTranparente = dibujaTransparente;
    imagen->colorTransparente = colorTransparente;
}

// Sets the flag in one direction only. imagen_copia passes it on to copies.
UBBOOL imagen_set_no_aplicar_dark_mode(Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    imagen->noAplicarDarkMode = CIERTO;
    return CIERTO;
}

// Either output may be null if it is not wanted. The strings are not copies, so the caller must
// not free them.
void imagen_get_nombre_ubix_file(const Imagen_t *imagen, const char **ficheroCreador, const char **nombre)
{
    vst_assert_no_null(imagen);
    if (ficheroCreador != NULL)
        *ficheroCreador = imagen->ficheroCreador;
    if (nombre != NULL)
        *nombre = imagen->nombre;
}

/* ---- Queries and forwarders ---- */

void imagen_getDimension(const Imagen_t *imagen, ubulong *ancho, ubulong *alto)
{
    // When a check fails the outputs are left untouched, so callers that go on regardless should
    // preset them, as i_dimension does with 0.
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(getDimension)
    implementacion->getDimension(imagen->imagen, ancho, alto);
}

void imagen_getResolucionOriginal(const Imagen_t *imagen, ubulong *x, ubulong *y)
{
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(getResolucionOriginal)
    implementacion->getResolucionOriginal(imagen->imagen, x, y);
}

void imagen_getInformacion(const Imagen_t *imagen, ubulong *info1, ubulong *info2, ubulong *info3, ubulong *info4)
{
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(getInformacion)
    implementacion->getInformacion(imagen->imagen, info1, info2, info3, info4);
}

void imagen_libera_recursos(Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(liberaRecursos)
    implementacion->liberaRecursos(imagen->imagen);
}

// The same handle is equal without asking the implementation. Otherwise only the native images are
// compared; flags, creator, name and kept bytes have no say.
UBBOOL imagen_sonIguales(const Imagen_t *imagen1, const Imagen_t *imagen2)
{
    vst_assert_no_null(imagen1);
    vst_assert_no_null(imagen2);
    if (imagen1 == imagen2)
        return CIERTO;
    i_SLOT(sonIguales, FALSO)
    return implementacion->sonIguales(imagen1->imagen, imagen2->imagen);
}

UBBOOL imagen_esValida(const Imagen_t *imagen)
{
    // Null is an ordinary answer here, not an internal error as in the other queries.
    if (imagen == NULL)
        return FALSO;
    i_SLOT(esValida, FALSO)
    return implementacion->esValida(imagen->imagen);
}

// The pointers handed out are not freed by the callers, and writing through them changes the
// image: the colour filter edits its pixels this way.
void imagen_getBitsImagenDecodeJPG(Imagen_t *imagen, ubulong *bitsPorPixel, ubulong *longitud, unsigned char **pixels,
                                   unsigned char **paleta, ubulong *coloresPaleta, ubulong *ancho, ubulong *alto,
                                   UBBOOL decodifica)
{
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(getBits)
    implementacion->getBits(imagen->imagen, bitsPorPixel, longitud, pixels, paleta, coloresPaleta, ancho, alto,
                            decodifica);
}

void imagen_getBitsImagen(Imagen_t *imagen, ubulong *bitsPorPixel, ubulong *longitud, unsigned char **pixels,
                          unsigned char **paleta, ubulong *coloresPaleta, ubulong *ancho, ubulong *alto)
{
    // The final FALSO asks for the bits without decoding.
    imagen_getBitsImagenDecodeJPG(imagen, bitsPorPixel, longitud, pixels, paleta, coloresPaleta, ancho, alto, FALSO);
}

void imagen_dame_punto_caliente(const Imagen_t *imagen, ubulong *x, ubulong *y)
{
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(getPuntoCaliente)
    implementacion->getPuntoCaliente(imagen->imagen, x, y);
}

ubulong imagen_get_tipo(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, 0)
    i_SLOT(getTipo, 0)
    return implementacion->getTipo(imagen->imagen);
}

void *imagen_creaIcon(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, NULL)
    i_SLOT(creaIcono, NULL)
    return implementacion->creaIcono(imagen->imagen, 0);
}

ubulong imagen_dame_color_fondo_rgb(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, 0)
    i_SLOT(getColorFondoRGB, 0)
    return implementacion->getColorFondoRGB(imagen->imagen);
}

// Answers the native image's file, not the bytes kept in the handle. The pointer is read-only and
// tied to the native image, so anyone who wants to keep the bytes duplicates them first, as
// i_renueva_fichero does.
const fichmem_t *imagen_dameFichMem(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, NULL)
    i_SLOT(getFicheroMemoria, NULL)
    return implementacion->getFicheroMemoria(imagen->imagen);
}

fichmem_t *imagen_dameFichMemImagenParaRTF(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, NULL)
    i_SLOT(getFicheroMemoriaParaRTF, NULL)
    return implementacion->getFicheroMemoriaParaRTF(imagen->imagen);
}

void *imagen_LeeImagen(func_recursoImagen_t func_recursoImagen)
{
    vst_assert_no_null(func_recursoImagen);
    i_SLOT(creaHandleDeRecurso, NULL)
    RecursoImagen_t recurso;
    // Preset, so that a callback that fills in nothing leaves defined values for the slot.
    recurso.tipoImagen = 0;
    recurso.datos = NULL;
    func_recursoImagen(&recurso);
    // The result is the implementation's raw handle, not an Imagen_t, so imagen_destruye does not
    // apply to it.
    return implementacion->creaHandleDeRecurso(&recurso, 0);
}

// Builds a raw metafile handle from the native image's file bytes. Only an IMAGEN_EMF image
// qualifies, and the file must be present, as the descriptor points straight into its bytes.
void *imagen_creaMetafile(const Imagen_t *imagen)
{
    i_COMPRUEBA_IMAGEN(imagen, NULL)
    i_SLOT(creaHandleDeRecurso, NULL)
    vst_assert_no_null(implementacion->getTipo);
    vst_assert_no_null(implementacion->getFicheroMemoria);
    RecursoImagen_t recursoImagen;
    recursoImagen.tipoImagen = implementacion->getTipo(imagen->imagen);
    vst_assert(recursoImagen.tipoImagen == IMAGEN_EMF);
    const fichmem_t *fichero = implementacion->getFicheroMemoria(imagen->imagen);
    vst_assert_no_null(fichero);
    DatosRecurso_t datos;
    datos.bytes = fichmem_datos(fichero);
    datos.tamanyo = fichmem_tamanyo(fichero);
    datos.reservado = 0;
    recursoImagen.datos = &datos;
    return implementacion->creaHandleDeRecurso(&recursoImagen, 0);
}

/* ---- Drawing ---- */

void imagen_dibuja_ex(const Imagen_t *imagen, void *dc, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo)
{
    // The transparency pair and the dark-mode flag come from the handle, so two copies of one
    // picture can be drawn differently.
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(func_dibuja_escalado)
    implementacion->func_dibuja_escalado(imagen->imagen, dc, x, y, ancho, alto, imagen->dibujaTranparente,
                                         imagen->colorTransparente, imagen->noAplicarDarkMode, modo);
}

void imagen_dibuja(const Imagen_t *imagen, void *dc, ublong x, ublong y, ublong ancho, ublong alto)
{
    imagen_dibuja_ex(imagen, dc, x, y, ancho, alto, IMAGEN_MODO_NORMAL);
}

void imagen_dibuja_con_recorte(const Imagen_t *imagen, void *dc, ublong v1, ublong v2, ublong v3, ublong v4,
                               ublong v5, ublong v6, ublong v7, ublong v8)
{
    // The transparency settings go along, but this slot takes no dark-mode flag.
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(dibuja_con_recorte)
    implementacion->dibuja_con_recorte(imagen->imagen, dc, v1, v2, v3, v4, v5, v6, v7, v8, imagen->dibujaTranparente,
                                       imagen->colorTransparente, 1);
}

void imagen_dibuja_rotado_dado_3_puntos(const Imagen_t *imagen, void *contexto, ublong x1, ublong y1, ublong x2,
                                        ublong y2, ublong x3, ublong y3)
{
    // This slot takes only the points: the handle's transparency and dark-mode settings play no
    // part in a rotated draw.
    i_COMPRUEBA_IMAGEN(imagen)
    i_SLOT(dibuja_rotado_dado_3_puntos)
    implementacion->dibuja_rotado_dado_3_puntos(imagen->imagen, contexto, x1, y1, x2, y2, x3, y3);
}
