/* The notice log of the messages: texts that a run without a user (a service,
 * an automated test) would have shown are kept there instead of being lost.
 *
 * The log is the file MSGAVISO_FICHERO in the temporary directory (fichconf),
 * one UTF-8 line per notice, "[YYYY-MM-DD hh:mm:ss] text" in UTC, with the
 * text's line feeds and carriage returns written as "\n" and "\r" so that a
 * notice is always one line. The log is a private file (fichpriv): created
 * readable by its owner only, and never written through a link. */
#ifndef COMPANIONS_MSGAVISO_H
#define COMPANIONS_MSGAVISO_H

#include <companions/ubbase.h>

#define MSGAVISO_FICHERO L"vestrol_avisos.log"

UB_BEGIN_C

/* Appends texto (required) to the log. When the log cannot be written the
 * line goes to stderr. Safe from any thread. */
UBCOMP_API void msg_guarda_aviso_u(const wchar_t *texto);

UB_END_C

#endif
