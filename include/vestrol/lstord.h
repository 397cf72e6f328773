/* The saved order and visibility of a list's columns.
 *
 * A list whose columns all carry an id keeps, per list component (its unique
 * id), a file "id_<name>.cfg" in the folder "listas" of the configuration
 * directory: <name> is the unique id with every character other than an ASCII
 * letter, a digit, "_" or "-" replaced by "_", so no id reaches outside that
 * folder. The file is a text file of the serialisation companion, one value
 * per line: the version (1), the number of entries, then per entry in display
 * order the column's id and its visibility.
 *
 * The file is outside input: it is read and written under the named mutex
 * "vestrol_lstord"; a missing file, another version, any failed read or
 * malformed value counts as no file (nothing changes); at most as many
 * entries are read as the list has columns. It is written through a safe
 * write (a temporary file renamed over the old one), so a failed save leaves
 * the old file as it was. */
#ifndef VESTROL_LSTORD_H
#define VESTROL_LSTORD_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

#define LSTORD_VERSION 1

/* The path of the file of a list (widestr_destruye), NULL when the
 * configuration directory is refused. idUnico is required. */
VESTROL_API wchar_t *lstord_ruta_fichero(const char *idUnico);

/* Reads a file's contents from a text handle: CIERTO, with new arrays of the
 * ids and visibilities of the first min(count, max_entradas) entries, when the
 * version is LSTORD_VERSION and every value read well; FALSO, nothing
 * allocated and *ids and *visibles left NULL, otherwise. An entry whose id is
 * absent (a stored NULL) is kept as an empty id, which no column matches. */
VESTROL_API UBBOOL lstord_lee_entradas(ubixsave_t *lector, ubulong max_entradas, ArrCadena **ids,
                                       ArrBool **visibles);

/* At the opening of a list: columns (Columna_t) whose id a read entry names
 * take its visibility; when the entries name every column exactly once, they
 * become the display order orden_de_columnas (column indices). Nothing
 * changes without a readable file. */
VESTROL_API void lstord_lee_orden_columnas(const char *idUnico, ArrPuntero *columnas, ArrULong *orden_de_columnas);

/* Writes the display order and the columns' visibility; nothing (no message)
 * when the folder cannot be made or the write fails. */
VESTROL_API void lstord_graba_orden_columnas(const char *idUnico, const ArrPuntero *columnas,
                                             const ArrULong *orden_de_columnas);

/* The modal dialog "lstord" at (x, y): a list of the column titles in display
 * order with a "Visible" check box, and buttons moving the current row up and
 * down. It works on copies: accepted (closing the window accepts), the new
 * order and the visibility flags are written into orden_de_columnas and the
 * columns' records and saved, and the answer is CIERTO; cancelled, nothing
 * changes. The caller tells the native list of the visibility changes. */
VESTROL_API UBBOOL lstord_organiza_columnas(Dialogo_t *dlgPadre, const char *idUnico, ublong x, ublong y,
                                            ArrPuntero *columnas, ArrULong *orden_de_columnas);

UB_END_C

#endif
