/* Private files: the files that hold what a user typed, a secret or a
 * recording (sessions, the notice log, their copies).
 *
 * A private file is opened without following a link and checked after the
 * opening: it must be a regular file of this user with one name only, and the
 * very file that was examined by name before (the same device and inode on
 * Linux). One that is created gets mode 0600 on Linux and, on Windows, a
 * security descriptor that gives access to its owner only; an existing one
 * opened for writing is narrowed to 0600 on Linux. Nothing is truncated on
 * opening: a rewrite calls fichpriv_vacia once it has looked at what was there.
 *
 * With FICHPRIV_EXCLUSIVO the file is locked for as long as it stays open
 * (flock on Linux, LockFileEx on Windows); a file that another handle, in this
 * process or another, holds locked is refused at once with FICHPRIV_EN_USO.
 *
 * The FILE returned is closed with lc_fclose, which ends the lock too. */
#ifndef COMPANIONS_FICHPRIV_H
#define COMPANIONS_FICHPRIV_H

#include <companions/ubbase.h>

#include <stdio.h>

/* How the file is opened (one of the three) ... */
#define FICHPRIV_LECTURA 0u  /* reading; the file must exist */
#define FICHPRIV_ESCRITURA 1u /* reading and writing at the start; created when missing */
#define FICHPRIV_ANYADIDO 2u  /* appending; created when missing */
/* ... and whether it is locked while open. */
#define FICHPRIV_EXCLUSIVO 0x10u

/* Why a file was not opened. */
enum {
    FICHPRIV_ABIERTO = 0,
    FICHPRIV_NO_EXISTE,   /* reading a file that does not exist */
    FICHPRIV_ENLACE,      /* a symbolic link or another reparse point */
    FICHPRIV_NO_REGULAR,  /* a folder, a FIFO, a device... */
    FICHPRIV_AJENO,       /* owned by another user */
    FICHPRIV_VARIOS_NOMBRES, /* a regular file with more than one name */
    FICHPRIV_CAMBIADO,    /* replaced between the examination and the opening */
    FICHPRIV_EN_USO,      /* locked by another handle */
    FICHPRIV_ERROR        /* the system refused to open or create it */
};

UB_BEGIN_C

/* The open file, or NULL with the reason in *error (optional). */
UBCOMP_API FILE *fichpriv_abre_u(const wchar_t *ruta, unsigned modo, int *error);

/* Empties a file opened for writing and goes back to its start. Whether it
 * worked. */
UBCOMP_API UBBOOL fichpriv_vacia(FILE *fichero);

/* The reason as words that follow "the file ..." in a notice, e.g. "is a
 * link"; a constant text. */
UBCOMP_API const wchar_t *fichpriv_motivo(int error);

UB_END_C

#endif
