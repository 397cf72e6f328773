/* Files and directories.
 *
 * Files are opened with the caller's location (a location word and a line)
 * and wide paths: UTF-8 on Linux, the wide file API on Windows. Modes are the
 * C library's ("rb", "w+b", "rt", "wt", ...); "t" asks for text mode where the
 * platform has one. Files opened here are closed with lc_fclose (or
 * lc_fclose_al_final), never with fclose.
 *
 * Trapped reads: while ubixio_set_lecturas_trapables() is in force on a
 * thread (a counter: every set needs its reset), a failed read of the
 * serialisation companion raises the trapped failure instead of only setting
 * the handle's error, and every file opened (and serialisation handle made) by
 * that thread is tracked. Inside the catch of the trapped block,
 * ubixio_cierra_ficheros_abierto_en_contexto_trapable() closes those files and
 * releases those handles (the caller's pointers to them must then be dropped,
 * not closed again); an unfinished safe write is discarded, so the file it
 * would have replaced stays as it was. When the counter drops back to zero
 * the files still open become ordinary open files. */
#ifndef COMPANIONS_UBIXIO_H
#define COMPANIONS_UBIXIO_H

#include <companions/ubbase.h>
#include <stdio.h>

UB_BEGIN_C

/* Opens a file; NULL when it cannot be opened. ruta is 8-bit text in the
 * system's narrow encoding. lugar and linea name the caller. */
UBCOMP_API FILE *f_lc_fopen(const char *ruta, const char *modo, const char *lugar, int linea);
UBCOMP_API FILE *f_lc_fopen_u(const wchar_t *ruta, const char *modo, const char *lugar, int linea);

/* fread: the number of whole elements read. */
UBCOMP_API size_t f_lc_fread(void *destino, size_t tamanyo, size_t cuantos, FILE *fichero);

/* Closes *fichero when set and clears it. A file opened for a safe write
 * (serialisation companion, memory files) is finished as its own close does. */
UBCOMP_API void lc_fclose(FILE **fichero);

/* As lc_fclose after flushing the file and its data to the disk. */
UBCOMP_API void lc_fclose_al_final(FILE **fichero);

/* Size in bytes of the open file (UB_ULONG_MAX when larger; 0 when unknown).
 * The position is kept. */
UBCOMP_API ubulong lc_tamanyo_fichero(FILE *fichero);

/* Trapped reads (per thread). */
UBCOMP_API void ubixio_set_lecturas_trapables(void);
UBCOMP_API void ubixio_reset_lecturas_trapables(void);
UBCOMP_API UBBOOL ubixio_lecturas_trapables(void);
UBCOMP_API void ubixio_cierra_ficheros_abierto_en_contexto_trapable(void);

/* Directories. Paths are wide; NULL is an internal error. */

/* CIERTO when the path names an existing entry that is not a directory. */
UBCOMP_API UBBOOL udir_existe_fichero_UNICODE(const wchar_t *fichero);

/* Creates the directory and its missing parents; CIERTO when the directory
 * exists afterwards. */
UBCOMP_API UBBOOL udir_crea_directorios_UNICODE(const wchar_t *directorio);

/* Creates the directories leading to a file; CIERTO when its folder exists
 * afterwards (or the path has no folder part). */
UBCOMP_API UBBOOL udir_crea_directorios_fichero_si_es_posible_UNICODE(const wchar_t *fichero);

/* CIERTO when the file's folder lets a file be created there (probed with a
 * file of its own that is removed at once) and the path is not a directory. */
UBCOMP_API UBBOOL udir_se_puede_escribir_UNICODE(const wchar_t *fichero);

UB_END_C

#endif
