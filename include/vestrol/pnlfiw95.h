/* File-type filters of the native file dialog and the roads that run it.
 *
 * A filter record holds, entry by entry, the text shown to the user
 * ("Drawings (*.dxf)") and the mask handed to the native dialog ("*.dxf", or
 * several patterns separated by ";"). The values marked a1 .. a10 pass to the
 * native file dialog unchanged; their meaning is the native layer's.
 *
 * Dialog answers: 0 cancelled (no name), 1 or 2 chosen. A native answer
 * "chosen" that brings no file counts as cancelled. Every file name handed
 * back is a new text owned by the caller (widestr_destruye; the array of the
 * several-files road with arr_DestruyeCadenaU). */
#ifndef VESTROL_PNLFIW95_H
#define VESTROL_PNLFIW95_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Entry i of both arrays describes filter i; the record owns both. */
typedef struct pnlFiW95_filtro_t {
    ArrCadenaU *texto_filtro;   /* shown texts: "text (mask)" */
    ArrCadenaU *mascara_filtro; /* masks, as given */
} pnlFiW95_filtro_t;

/* A new record with one filter (texts required and not empty). */
VESTROL_API pnlFiW95_filtro_t *pnlFiW95_CreaFiltro(const wchar_t *texto, const wchar_t *mascara);
/* Appends a filter: shown as "texto (mascara)", the mask kept as given. */
VESTROL_API void pnlFiW95_AppendFiltro(pnlFiW95_filtro_t *filtro, const wchar_t *texto_filtro,
                                       const wchar_t *mascara_filtro);
/* Frees the record and clears the caller's pointer. */
VESTROL_API void pnlFiW95_DestruyeFiltro(pnlFiW95_filtro_t **filtro);

/* Index of the first filter that suits the file, ULONG_MAX when none does.
 * A filter suits a file when one of its ";"-separated patterns has exactly
 * the file's extension (after the last dot of the name, the dot excluded,
 * letter case ignored), or when the pattern's extension is "*" ("*", "*.*").
 * A file without extension suits only those two patterns. */
VESTROL_API ubulong pnlFiW95_DameIndiceFiltro(const pnlFiW95_filtro_t *filtro, const wchar_t *fichero_inicial);

/* Runs the native dialog for one file; *nombreFicheroSeleccionado receives a
 * copy of the chosen name, or NULL when cancelled. Answers 0, 1 or 2. */
VESTROL_API int pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(
        void *a1, void *a2, void *a3, wchar_t **nombreFicheroSeleccionado, void *a5,
        const pnlFiW95_filtro_t *filtro, ubulong indice_filtro, unsigned short a8, ubulong a9, void *a10);
/* Runs it allowing several files; *ficheros_seleccionados receives a new
 * array with one name per chosen file, or NULL when cancelled. a9 reaches the
 * native dialog as 1 when not zero. */
VESTROL_API int pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Multiple_Seleccion(
        void *a1, void *a2, void *a3, ArrCadenaU **ficheros_seleccionados, void *a5,
        const pnlFiW95_filtro_t *filtro, ubulong indice_filtro, unsigned short a8, ubulong a9, void *a10);

/* One call: a temporary record with one filter, or one per entry of two
 * parallel arrays, the one-file road with filter 0; the chosen name (new
 * text) or NULL when cancelled. */
VESTROL_API wchar_t *pnlFiW95_SeleccionaUnFicheroConUnFiltro(void *a1, void *a2, void *a3, void *a4,
                                                            const wchar_t *texto, const wchar_t *mascara,
                                                            unsigned short a7, ubulong a8);
VESTROL_API wchar_t *pnlFiW95_SeleccionaUnFicheroConVariosFiltros(void *a1, void *a2, void *a3, void *a4,
                                                                 const ArrCadenaU *textos,
                                                                 const ArrCadenaU *mascaras,
                                                                 unsigned short a7, ubulong a8);

UB_END_C

#endif
