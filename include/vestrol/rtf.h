/* RTF documents: one 8-bit text in Rich Text Format, handled as bytes.
 *
 * Every record holds a text that begins with "{\rtf"; the empty document is
 * "{\rtf1}". Records are owned by the caller and freed with rtf_destruye.
 *
 * Stored, compressed and file forms are outside input: their readers answer
 * NULL (nothing left allocated) for a missing, empty, unreadable or oversized
 * source, a text that does not begin with "{\rtf" or holds a zero byte, a
 * stored version other than 0, cut data, and damaged or oversized compressed
 * data. RTF_MAX_BYTES bounds every document read. */
#ifndef VESTROL_RTF_H
#define VESTROL_RTF_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

typedef struct RTF_t RTF_t;

struct RTF_t {
    char *texto_rtf;
};

/* 64 MiB: the largest document read from a file, stream or compressed form. */
#define RTF_MAX_BYTES (64u * 1024u * 1024u)

/* ---- Construction ---- */

VESTROL_API RTF_t *rtf_crea_vacio(void);
/* Takes *texto_rtf over (the caller's pointer is cleared); the text must be
 * RTF. */
VESTROL_API RTF_t *rtf_crea_de_texto_rtf(char **texto_rtf);
/* The lines joined in order with nothing between them (at least one line). */
VESTROL_API RTF_t *rtf_crea_de_documento(const ArrCadena *lineas);
/* A copy of the memory file's bytes; NULL when they are no document. */
VESTROL_API RTF_t *rtf_crea_de_fichmem(const fichmem_t *fichmem);
VESTROL_API RTF_t *rtf_copia(const RTF_t *rtf);
/* The document of a compressed form made by rtf_comprime; NULL when the data
 * are damaged or no document. Inflated data without their closing zero byte
 * get one. */
VESTROL_API RTF_t *rtf_descomprime(const fichmem_t *rtf_comprimido);
/* The stored form written by rtf_graba; NULL when it cannot be read. */
VESTROL_API RTF_t *rtf_lee(ubixsave_t *ubixsave);
/* The contents of an RTF file; NULL when it cannot be read or is no
 * document. */
VESTROL_API RTF_t *rtf_lee_fichero_rtf(const wchar_t *ruta);

VESTROL_API void rtf_destruye(RTF_t **rtf);

/* ---- Queries ---- */

/* The record's own text (not a copy). */
VESTROL_API const char *rtf_dame_texto_rtf(const RTF_t *rtf);
/* Whether the text begins with "{\rtf" (NULL: no). */
VESTROL_API UBBOOL rtf_es_cadena_rtf(const char *texto);
VESTROL_API UBBOOL rtf_es_cadena_rtf_u(const wchar_t *texto);
/* Equal byte for byte. */
VESTROL_API UBBOOL rtf_son_iguales(const RTF_t *rtf1, const RTF_t *rtf2);
/* Anything other than exactly "{\rtf1}". */
VESTROL_API UBBOOL rtf_tiene_contenido(const RTF_t *rtf);

/* ---- Stored forms ---- */

/* Version byte 0, then the text (32-bit byte length and the bytes). */
VESTROL_API void rtf_graba(const RTF_t *rtf, ubixsave_t *ubixsave);
/* The text's bytes as the file, written safely (a failed write leaves the old
 * file as it was); CIERTO on success. */
VESTROL_API UBBOOL rtf_graba_fichero_rtf(const RTF_t *rtf, const wchar_t *ruta);
/* A new memory file with the compressed text (its closing zero byte
 * included). */
VESTROL_API fichmem_t *rtf_comprime(const RTF_t *rtf);

/* ---- Templates ---- */

/* Replace the first occurrence of marca by the plain text escaped ("\" as
 * "\\", each line break preceded by "\par ", "{" and "}" preceded by "\"), or
 * by RTF code unchanged. FALSO, with the document unchanged, when the marker
 * does not occur. */
VESTROL_API UBBOOL rtf_reemplaza_texto_plano(RTF_t *rtf, const char *marca, const char *texto_plano);
VESTROL_API UBBOOL rtf_reemplaza_texto_rtf(RTF_t *rtf, const char *marca, const char *codigo_rtf);
/* A new array (arr_DestruyeCadena) of the texts found between each start
 * marker and the next end marker after it, in the order of the start
 * markers; both markers non-empty. */
VESTROL_API ArrCadena *rtf_ids_campos_contenidos_en_el_rtf(const RTF_t *rtf, const char *marca_inicio,
                                                           const char *marca_fin);

/* ---- Rendering ---- */

/* A new metafile image of the document laid out ancho_mm millimetres wide at
 * the screen's resolution; *alto_mm receives the height it takes. */
VESTROL_API Imagen_t *rtf_construye_metafile(const RTF_t *rtf, ubulong ancho_mm, ubulong *alto_mm);

UB_END_C

#endif
