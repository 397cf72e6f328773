/* Built-in images: image files compiled into the library as constant data.
 *
 * Each built-in image has a descriptor function, which returns its constant
 * DatosRecurso_t (the bytes of the file and their count), and a fill function,
 * which fills a RecursoImagen_t with the image type and that descriptor; the
 * fill function is what a module hands to the image loader together with the
 * image's name. Nothing is read from disk and nothing is allocated.
 *
 * The shared icons (every one a Windows icon file, type RECURSO_TIPO_ICONO):
 *   buscar, cancel, copiarpp, f_abajo, f_arriba, libroab, ok, pegarpp
 *                                      318 bytes: 16 px at 4 bits
 *   checkoff, checkon                 1150 bytes: 16 px at 32 bits
 *   comprobeluels, proceso            1406 bytes: 16 px at 8 bits
 *   imgfoco                           1366 bytes: 14 px at 8 bits
 *   vacio                             1078 bytes: 16 and 32 px at 4 bits
 *   ubixico                          18902 bytes: 16, 32 and 48 px at 8 bits,
 *                                                 then the same at 24 bits
 *   info2, interrog                  34494 bytes: 16, 24, 32, 48 and 64 px at
 *                                                 32 bits
 * Their functions are recurso_datos_<name> and recurso_<name>
 * (vestrol/iconos_comun.h, generated at build time). */
#ifndef VESTROL_RECURSOS_H
#define VESTROL_RECURSOS_H

#include <vestrol/vstbase.h>

/* Image type of icon files (".ico"). */
#define RECURSO_TIPO_ICONO 0u

UB_BEGIN_C

/* The static descriptor of one built-in image. */
typedef struct DatosRecurso_t {
    const unsigned char *bytes; /* the image file */
    size_t tamanyo;             /* its length in bytes */
    ubulong reservado;          /* 0 */
} DatosRecurso_t;

/* The image resource handed to the image implementation. */
typedef struct RecursoImagen_t {
    ubulong tipoImagen;           /* image type; RECURSO_TIPO_ICONO for icons */
    const DatosRecurso_t *datos;  /* the bytes of the image file */
} RecursoImagen_t;

/* A fill function of a built-in image. */
typedef void (*func_recursoImagen_t)(RecursoImagen_t *recurso);

UB_END_C

#endif
