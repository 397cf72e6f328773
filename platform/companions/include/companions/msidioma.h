/* Localized messages.
 *
 * Each message of a catalog is an initialiser function that fills a
 * msglocal_t: its catalog, its line, its format number and one wide text per
 * language slot, each beginning with the message number in angle brackets
 * ("<74693>Aceptar") or with "<???>", closed by an empty (NULL) entry.
 *
 * Slots: 0 Spanish, 1 French, 2 Portuguese (Brazil), 3 Portuguese (Portugal),
 * 4 Catalan, 5 Italian, 6 and 7 Spanish variants, 8 English, 9 Galician,
 * 10 Bulgarian, 11 Romanian, 12 Chinese (simplified), 13 German, 18 Russian,
 * 24 Spanish variant, 25 Thai, 26 Czech, 27 Croatian, 29 Slovenian,
 * 30 Hungarian, 31 Polish, 32 Serbian (Latin), 33 Turkish, 39 Japanese,
 * 40 Greek; the other slots hold the Spanish or the English text.
 *
 * The current language is process-wide: slot 0 unless set, or unless the
 * environment variable VESTROL_IDIOMA holds a slot number when it is first
 * needed. */
#ifndef COMPANIONS_MSIDIOMA_H
#define COMPANIONS_MSIDIOMA_H

#include <companions/ubbase.h>

#define MSIDIOMA_NUM_IDIOMAS 41

typedef struct msglocal_t {
    const char *catalogo; /* catalog file name, such as "botones.msg" */
    ubulong linea;        /* line of the message in its catalog */
    ubulong formato;      /* 5 without a number yet, else 7 or 8 */
    const wchar_t *textos[MSIDIOMA_NUM_IDIOMAS + 1]; /* last one NULL */
} msglocal_t;

UB_BEGIN_C

/* The current language slot (0 to MSIDIOMA_NUM_IDIOMAS - 1). */
UBCOMP_API ubulong msidioma_idioma_actual(void);
/* A slot out of range is an internal error. */
UBCOMP_API void msidioma_establece_idioma(ubulong idioma);

/* A new text (widestr_destruye): the message's text in the current language
 * without its "<number>" or "<???>" prefix; a missing or empty slot gives the
 * Spanish text (slot 0), and no text at all gives "". The first serves the
 * messages of a module's own catalog, the second those of the shared
 * catalogs. */
UBCOMP_API wchar_t *nousar_msglocal_original_u(void (*mensaje)(msglocal_t *));
UBCOMP_API wchar_t *nousar_original_u(void (*mensaje)(msglocal_t *));

/* idiomas holds one flag per slot (MSIDIOMA_NUM_IDIOMAS of them): the flag of
 * the current language. */
UBCOMP_API UBBOOL msidioma_definido_en_idioma(const UBBOOL *idiomas);

/* Windows character set (a LOGFONT lfCharSet value) suited to the current
 * language's script. */
UBCOMP_API ubulong msidioma_charset_para_fonts_windows_segun_idioma(void);

UB_END_C

#endif
