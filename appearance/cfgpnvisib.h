/* Saved panel visibility.
 *
 * One flag per panel id, kept in "pnvisib_01.cfg" of the temporary
 * configuration directory and shared by every application on the machine. A
 * set is an ArrPuntero of the module's own records, sorted by id with at most
 * one record per id; an empty set is arr_CreaPuntero(0).
 *
 * cfgpnvisib_lee and cfgpnvisib_graba run under the toolkit's named mutex
 * inside a trapped block with trapped reads on: a damaged or unreadable file
 * raises the trapped failure (a load then falls back to an empty set, a save
 * is abandoned and the file stays as it was). A file of a newer format reads
 * as an empty set. */
#ifndef VESTROL_APPEARANCE_CFGPNVISIB_H
#define VESTROL_APPEARANCE_CFGPNVISIB_H

#include <companions/arr.h>

UB_BEGIN_C

/* The set kept in the file; an empty set when there is no file. */
ArrPuntero *cfgpnvisib_lee(void);

/* Merges the flags changed in this run into the file, or writes the whole set
 * when there is no file; then destroys the set and clears the caller's
 * pointer, also when a trapped failure abandons the save. */
void cfgpnvisib_graba(ArrPuntero **configuraciones);

/* Destroys a set (a NULL set is left alone) and clears the caller's pointer. */
void cfgpnvisib_destruye_set(ArrPuntero **configuraciones);

/* Stores a panel's flag; the flag already stored changes nothing. */
void cfgpnvisib_anotaConfiguracion(ArrPuntero *configuraciones, const char *id, UBBOOL visible);

/* CIERTO and the flag when the id is known; FALSO, writing nothing, otherwise. */
UBBOOL cfgpnvisib_dameConfiguracion(const ArrPuntero *configuraciones, const char *id, UBBOOL *visible);

UB_END_C

#endif
