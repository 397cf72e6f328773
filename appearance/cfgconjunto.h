/* The machinery shared by the saved settings sets (window placements, split
 * fractions, panel visibility).
 *
 * A set is an ArrPuntero of one kind's records, sorted by id
 * (cad_cadenas_compara) with at most one record per id; an empty set is
 * arr_CreaPuntero(0). Each kind's record begins with cfgconjunto_registro_t,
 * and a kind describes its file and its records with a cfgconjunto_tipo_t.
 *
 * Loads and saves run inside a trapped block with trapped reads on: a damaged
 * or unreadable file raises the trapped failure "<nombre>: unreadable file" or
 * "<nombre>: damaged file" with everything read released (a load then falls
 * back to an empty set, a save is abandoned and the file stays as it was); the
 * read stops at the first record refused. A file of a newer header version
 * reads as an empty set. */
#ifndef VESTROL_APPEARANCE_CFGCONJUNTO_H
#define VESTROL_APPEARANCE_CFGCONJUNTO_H

#include <companions/arr.h>
#include <companions/ubixsave.h>

#include <stddef.h>

UB_BEGIN_C

/* The first member of each kind's record. */
typedef struct cfgconjunto_registro_t {
    char *id;
    UBBOOL modificado; /* changed in this run; never stored */
} cfgconjunto_registro_t;

typedef struct cfgconjunto_tipo_t {
    /* version_nombre 0: fichero is the file name; otherwise the name is
     * "<fichero>_%02d.cfg" with version_nombre, and a load reads the newest
     * version whose file exists. */
    const wchar_t *fichero;
    unsigned short version_nombre;
    const char *tag;
    const wchar_t *tag_u;
    /* Header version written; a file of a newer one reads as an empty set. */
    unsigned short version_cabecera;
    /* Opens the texts of the trapped failures. */
    const char *nombre;
    /* sizeof the kind's record. */
    size_t tamanyo;

    /* Reads one stored record (id included) in the layout of the file's header
     * version into a zeroed record that is released whatever way the read
     * ends; FALSO when a value could not have been written by the kind (the
     * file is then damaged and nothing after this record is read). The id and
     * the reader's error are checked by the caller. */
    UBBOOL (*lee)(cfgconjunto_registro_t *registro, unsigned short version_cabecera, ubixsave_t *lector);
    /* Writes one record (id included) in the layout of version_cabecera;
     * elem is the kind's record. */
    void (*graba)(const void *elem, ubixsave_t *escritor);
    /* Asserts the data before a write; NULL when only the id is checked. */
    void (*integridad)(const cfgconjunto_registro_t *registro);
    /* Releases the data of a record, also of one read in part; NULL when the
     * data owns no memory. */
    void (*destruye_datos)(cfgconjunto_registro_t *registro);
    /* Replaces the data of destino (zeroed in a new record) by a copy of those
     * of origen. */
    void (*copia_datos)(cfgconjunto_registro_t *destino, const cfgconjunto_registro_t *origen);
    /* CIERTO when storing the data of datos into registro changes nothing. */
    UBBOOL (*iguales)(const cfgconjunto_registro_t *registro, const cfgconjunto_registro_t *datos);
} cfgconjunto_tipo_t;

/* The set kept in the file; an empty set when there is no file. */
ArrPuntero *cfgconjunto_lee(const cfgconjunto_tipo_t *tipo);

/* Merges the records changed in this run into the file (records saved
 * meanwhile by other applications survive), writing only when there was any,
 * or writes the whole set when there is no file; then destroys the set and
 * clears the caller's pointer, also when a trapped failure abandons the save. */
void cfgconjunto_graba(const cfgconjunto_tipo_t *tipo, ArrPuntero **configuraciones);

/* Destroys a set (a NULL set is left alone) and clears the caller's pointer. */
void cfgconjunto_destruye_set(const cfgconjunto_tipo_t *tipo, ArrPuntero **configuraciones);

/* Asserts an id that can be stored and read back. */
void cfgconjunto_integridad_id(const char *id);

/* The record of id, NULL when there is none. */
cfgconjunto_registro_t *cfgconjunto_busca(const ArrPuntero *configuraciones, const char *id);

/* Stores the data of datos (a record of the kind whose header is not read)
 * under id: a new record, or the data of the existing one replaced unless
 * iguales; either is marked modificado. */
void cfgconjunto_anota(
        const cfgconjunto_tipo_t *tipo,
        ArrPuntero *configuraciones,
        const char *id,
        const cfgconjunto_registro_t *datos);

UB_END_C

#endif
