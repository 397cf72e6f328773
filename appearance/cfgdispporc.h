/* Saved split fractions of percentage layouts.
 *
 * One array of fractions per layout id (one value per element: a share from 0
 * to 1, or the markers -1, -2 and -10 of the layout), kept in
 * "dispporc2_01.cfg" of the temporary configuration directory and shared by
 * every application on the machine. A set is an ArrPuntero of the module's
 * own records, sorted by id with at most one record per id; an empty set is
 * arr_CreaPuntero(0).
 *
 * cfgdispporc_lee and cfgdispporc_graba run under the toolkit's named mutex
 * inside a trapped block with trapped reads on: a damaged or unreadable file
 * raises the trapped failure (a load then falls back to an empty set, a save
 * is abandoned and the file stays as it was). A file of a newer format reads
 * as an empty set. */
#ifndef VESTROL_APPEARANCE_CFGDISPPORC_H
#define VESTROL_APPEARANCE_CFGDISPPORC_H

#include <companions/arr.h>

UB_BEGIN_C

/* The set kept in the file; an empty set when there is no file. */
ArrPuntero *cfgdispporc_lee(void);

/* Merges the fractions changed in this run into the file, or writes the whole
 * set when there is no file; then destroys the set and clears the caller's
 * pointer, also when a trapped failure abandons the save. */
void cfgdispporc_graba(ArrPuntero **configuraciones);

/* Destroys a set (a NULL set is left alone) and clears the caller's pointer. */
void cfgdispporc_destruye_set(ArrPuntero **configuraciones);

/* Stores a copy of the fractions. Fractions within 0.001 of the stored ones
 * (same length) change nothing. A value that is neither a share from 0 to 1
 * nor one of the markers -1, -2, -10 is an internal error. */
void cfgdispporc_anotaConfiguracion(ArrPuntero *configuraciones, const char *id, const ArrDouble *porcentajes);

/* CIERTO and a new copy of the stored fractions when the id is known; FALSO,
 * writing nothing, otherwise. */
UBBOOL cfgdispporc_dameConfiguracion(const ArrPuntero *configuraciones, const char *id, ArrDouble **porcentajes_hijos);

UB_END_C

#endif
