/* Font descriptions: a font independent of any device (face name, average
 * character width, bold, italic, underline, strikeout, fixed pitch, Windows
 * family bits, rotation in whole degrees and Windows character set), made,
 * compared, copied, stored and read by the host, and turned into Windows fonts
 * and measures at a pixel size.
 *
 * A description's rotation always lies in (-180, 180]: every maker and the
 * reader bring the rotation given into that range (-180 and 540 give 180, 190
 * gives -170, 720 gives 0). A face equal to "Symbol" (ignoring case) always
 * takes the symbol character set (2). Every function that takes a description
 * requires it; an empty face is a mistake of the caller.
 *
 * The measuring functions create a Windows font from the description, measure
 * on the screen's device context and release the font again; nothing is
 * cached. Sizes are character heights in pixels. */
#ifndef VESTROL_TIPOFONT_H
#define VESTROL_TIPOFONT_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

typedef struct TipoFont_t TipoFont_t;

/* ---- Making, copying, freeing ---- */

/* Width 0 (the system's choice), family 48, the character set of the current
 * language. */
VESTROL_API TipoFont_t *tipofont_crea_u(const wchar_t *nombre_letra, UBBOOL negrita, UBBOOL cursiva,
                                        UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo, ublong giroEnGrados);
/* Width 0, family 48, the character set given. */
VESTROL_API TipoFont_t *tipofont_crea_con_charset(const wchar_t *nombre_letra, UBBOOL negrita, UBBOOL cursiva,
                                                  UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo,
                                                  ublong giroEnGrados, ubulong charset);
/* The width given; family 16 when familia1 is CIERTO, else 48, plus 64 when
 * familia2 is CIERTO; the character set of the current language. */
VESTROL_API TipoFont_t *tipofont_crea_especial(const wchar_t *nombre_letra, unsigned short ancho, UBBOOL negrita,
                                               UBBOOL cursiva, UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo,
                                               UBBOOL familia1, UBBOOL familia2, ublong giroEnGrados);
VESTROL_API TipoFont_t *tipofont_copia(const TipoFont_t *tipofont);
/* Frees the description and clears the caller's pointer. */
VESTROL_API void tipofont_destruye(TipoFont_t **tipofont);

/* ---- Stored form ----
 * Version 1: version (uchar), face (wide text), width (ushort), bold, italic,
 * underline, strikeout, fixed pitch (bool each), family (ulong), rotation
 * (long), character set (ulong). Version 0 stores the face as 8-bit text. */
VESTROL_API void tipofont_graba(const TipoFont_t *tipofont, ubixsave_t *fichero);
/* A new description read in the stored form (versions 0 and 1), built as the
 * makers build one. Stored records come from outside: a newer version, a
 * missing or empty face, a family or a character set beyond one byte, or a
 * failed read gives NULL and leaves nothing allocated. While trapped reads are
 * on, a failed read raises the trapped failure, leaving nothing allocated. */
VESTROL_API TipoFont_t *tipofont_lee(ubixsave_t *fichero);

/* ---- Queries and changes ---- */

/* The description's own text. */
VESTROL_API const wchar_t *tipofont_dame_nombre(const TipoFont_t *tipofont);
VESTROL_API ublong tipofont_giro_en_grados(const TipoFont_t *tipofont);
/* Each output may be NULL; the face is a new copy (widestr_destruye). The
 * width and the family are not reported. */
VESTROL_API void tipofont_dame_datos(const TipoFont_t *tipofont, wchar_t **nombre_letra, UBBOOL *negrita,
                                     UBBOOL *cursiva, UBBOOL *subrayado, UBBOOL *tachado, UBBOOL *paso_fijo,
                                     ublong *giroEnGrados, ubulong *charset);
VESTROL_API void tipofont_hacer_negrita(TipoFont_t *tipofont);
/* The face becomes "Symbol"; the character set is left as it is. */
VESTROL_API void tipofont_hacer_symbol(TipoFont_t *tipofont);
/* CIERTO when bold, italic, underline, strikeout, width, fixed pitch, rotation
 * and face (exactly, case counts) are equal; family and character set are not
 * compared. */
VESTROL_API UBBOOL tipofont_iguales(const TipoFont_t *tipofont1, const TipoFont_t *tipofont2);
/* CIERTO when bold, italic and face are equal. */
VESTROL_API UBBOOL tipofont_iguales_pdf(const TipoFont_t *tipofont1, const TipoFont_t *tipofont2);
/* A new text: "<face> Bold Italic", "<face> Bold", "<face> Italic" or the
 * face. */
VESTROL_API wchar_t *tipofont_nombre_fuente_segun_tipo(const TipoFont_t *tipofont);

/* ---- Windows fonts and measures ---- */

/* A new Windows font (HFONT; the caller deletes it with DeleteObject) of
 * character height tamanyo: average width, escapement
 * and orientation (rotation x 10), weight 700 or 400, italic, underline,
 * strikeout, character set, TrueType output precision, pitch and family
 * (family plus 1 with fixed pitch, else plus 2) and face from the description
 * (a face longer than 31 characters is cut to 31). */
VESTROL_API void *tipofont_dame_font(const TipoFont_t *tipofont, ubulong tamanyo);
/* Width in pixels of the first num_caracteres characters of texto, measured on
 * a memory context compatible with the screen. */
VESTROL_API ubulong tipofont_longitud_cadena(const TipoFont_t *tipofont, const wchar_t *texto,
                                             ubulong num_caracteres, ubulong tamanyo);
/* The font's descent in pixels. */
VESTROL_API ubulong tipofont_tamanyo_descent(const TipoFont_t *tipofont, ubulong tamanyo);
/* A new array of 256 widths, character codes 0 to 255 of the font's 8-bit
 * encoding: the sum of the three parts (A, B and C) of each character's width;
 * every width is tamanyo / 2 when the system cannot give them. */
VESTROL_API ArrULong *tipofont_dame_anchos_de_letra(const TipoFont_t *tipofont, ubulong tamanyo);
/* A new array of 256 widths at size 1000 (thousandths of the character
 * height): the three-part widths, else the plain character widths; neither
 * being available is an internal error naming the face. */
VESTROL_API ArrULong *tipofont_anchos_todos_caracteres(const TipoFont_t *tipofont);
/* The values of a PDF font descriptor at tamanyo, from the font's text
 * metrics: ascent, descent, average and maximum width, capital height (ascent
 * less the internal leading), italic angle (0), stem width (the weight) and
 * character set. nombre_letra (may be NULL) receives a new 8-bit copy of the
 * face the system chose (ubixstr_destruye). The font box is the outline
 * metrics' bounding box (left, bottom, right, top), or 0, 0, maximum width,
 * descent + capital height without outline metrics. When tamanyo_datos is
 * given (buffer_datos is then required) the whole font file is read into a new
 * block (spy_free) given in *buffer_datos with its length; length 0 and NULL
 * when the system cannot give it. Every other output is required. */
VESTROL_API void tipofont_dame_datos_especiales(const TipoFont_t *tipofont, ubulong tamanyo, ublong *ascent,
                                                ublong *descent, unsigned short *average_width, ublong *max_width,
                                                ublong *capital_height, ublong *italic_angle, ublong *stem_verical,
                                                ubulong *charset, char **nombre_letra, ublong *font_box_ox,
                                                ublong *font_box_oy, ublong *font_box_ex, ublong *font_box_ey,
                                                ubulong *tamanyo_datos, void **buffer_datos);

/* ---- Installed faces ---- */

/* A new text: the face of an installed font matching nombre, or NULL. A font
 * matches when its full name, or its face with nombre's style suffix (the
 * font's style name, then one "-") cut off, equals nombre, equals it once the
 * font's blanks are removed, or equals nombre with every "-" turned into a
 * blank. When nothing matches among the fonts of that face, every installed
 * family is tried once. */
VESTROL_API wchar_t *tipofont_busca_nombre_fuente(const wchar_t *nombre);
VESTROL_API UBBOOL tipofont_existe_fuente(const wchar_t *nombre);
/* A new 8-bit text (ubixstr_destruye): the face of the system's interface
 * font, or "Tahoma" when it cannot be read. */
VESTROL_API char *tipofont_nombre_letra_paneles(void);

UB_END_C

#endif
