/* Saved window placements.
 *
 * One placement per dialog id (position, size, whether the position is
 * relative to the parent, maximised, whether the dialog had a menu bar), kept
 * in "paneles3.cfg" of the temporary configuration directory and shared by
 * every application on the machine. A set is an ArrPuntero of the module's
 * own records, sorted by id with at most one record per id; an empty set is
 * arr_CreaPuntero(0).
 *
 * cfgvent_lee and cfgvent_graba run under the toolkit's named mutex inside a
 * trapped block with trapped reads on: a damaged or unreadable file raises the
 * trapped failure (a load then falls back to an empty set, a save is abandoned
 * and the file stays as it was). A file of a newer format reads as an empty
 * set. */
#ifndef VESTROL_APPEARANCE_CFGVENT_H
#define VESTROL_APPEARANCE_CFGVENT_H

#include <companions/arr.h>

UB_BEGIN_C

/* The set kept in the file; an empty set when there is no file. */
ArrPuntero *cfgvent_lee(void);

/* Merges the placements changed in this run into the file (placements saved
 * meanwhile by other applications survive), or writes the whole set when
 * there is no file; then destroys the set and clears the caller's pointer,
 * also when a trapped failure abandons the save. */
void cfgvent_graba(ArrPuntero **configuraciones);

/* Destroys a set (a NULL set is left alone) and clears the caller's pointer. */
void cfgvent_destruye_set(ArrPuntero **configuraciones);

/* Stores a placement. A position outside (-10000, 10000) is ignored (a window
 * far off any screen is not remembered); a size of 10000 or more is an
 * internal error. Storing the placement already stored changes nothing. */
void cfgvent_anotaConfiguracion(
        ArrPuntero *configuraciones,
        const char *id,
        ublong x,
        ublong y,
        UBBOOL posicion_relativa,
        ubulong ancho,
        ubulong alto,
        UBBOOL maximizada,
        UBBOOL conMenu);

/* CIERTO and the values when the id is known; FALSO, writing nothing,
 * otherwise. Every address is required. */
UBBOOL cfgvent_dameConfiguracion(
        const ArrPuntero *configuraciones,
        const char *id,
        ublong *x,
        ublong *y,
        UBBOOL *posicion_relativa,
        ubulong *ancho,
        ubulong *alto,
        UBBOOL *maximizada,
        UBBOOL *conMenu);

UB_END_C

#endif
