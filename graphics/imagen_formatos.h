/* Image types, stored forms and built-in images: the parts that work on the
 * image type and the file bytes alone (no native image), shared by the
 * exported operations of vestrol/imagen.h and the white-box tests. */
#ifndef VESTROL_GRAPHICS_IMAGEN_FORMATOS_H
#define VESTROL_GRAPHICS_IMAGEN_FORMATOS_H

#include <vestrol/imagen.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubjson2.h>

/* The two built-in bitmaps of the module: "0" (blank, 1 x 1 white) and "1"
 * (error, 14 x 16). */
const DatosRecurso_t *imagen_formatos_datos_blanco(void);
const DatosRecurso_t *imagen_formatos_datos_erronea(void);
void imagen_formatos_recurso_blanco(RecursoImagen_t *recurso);
void imagen_formatos_recurso_erronea(RecursoImagen_t *recurso);

/* Record form: version 0 (uchar), type (ushort), byte count (ulong) and the
 * bytes. The reader answers FALSO (and nothing) for a record of another
 * version, a type outside 0 to 7 or a failed read; on CIERTO *fichero is a new
 * memory file (the caller's). */
void imagen_formatos_graba_registro(ubulong tipoImagen, const fichmem_t *fichero, ubixsave_t *ubixsave);
UBBOOL imagen_formatos_lee_registro(ubixsave_t *ubixsave, ubulong *tipoImagen, fichmem_t **fichero);

/* JSON form: "version" 0, "type_image" the extension name, "string_base64_image"
 * the Base64 text of the bytes. The writer asserts that the object has none of
 * the three yet; the reader answers FALSO for a missing attribute, a version
 * that is not the integer 0, a type text naming no type or a text that is not
 * Base64. */
void imagen_formatos_graba_json(ubulong tipoImagen, const fichmem_t *fichero, ubjson2_nodo_t *objeto);
UBBOOL imagen_formatos_lee_json(const ubjson2_nodo_t *objeto, ubulong *tipoImagen, fichmem_t **fichero);

#ifdef UBCOMP_CON_XML
#include <companions/ubixxml.h>

/* XML form, inside the element the caller has opened: a block "stream" with
 * the bytes as memory-file data, then the long "tipo_imagen". */
void imagen_formatos_graba_xml(ubulong tipoImagen, const fichmem_t *fichero, ubixfxml_t *ubixfxml);

/* What the XML reader found. */
enum imagen_formatos_xml_t {
    IMAGEN_FORMATOS_XML_SIN_NODO, /* no element of that name */
    IMAGEN_FORMATOS_XML_CORRECTO, /* *tipoImagen and *fichero (the caller's) set */
    IMAGEN_FORMATOS_XML_DANYADO   /* no "stream" child, data that is not Base64,
                                     or a "tipo_imagen" that is not 0 to 7 */
};
/* The first element named nombre_nodo: its child "stream" and its child
 * "tipo_imagen", which is 3 (JPEG) when absent. */
imagen_formatos_xml_t imagen_formatos_lee_xml(const ubixxml_t *documento, const char *nombre_nodo,
                                              ubulong *tipoImagen, fichmem_t **fichero);
#endif

#endif
