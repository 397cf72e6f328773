/* Labelled edit rows: in one call, a caption (a static text with an
 * optional help text), a bound text or numeric field and optionally the
 * unit of its value, either as a new panel or placed in the cells of a
 * panel whose layout is a grid. The builders keep nothing of their own:
 * everything they make belongs to the panel they return or fill.
 *
 * Panel rows. A horizontal row puts the caption left of the field, a
 * vertical one above it, with extensible separations above the caption and
 * below the field so that the two stay together; column 0 has a normal
 * separation before it and an extensible one after it. With conUnidades the
 * field and its unit label share a sub-panel (left-aligned in the double
 * rows only). Grid rows put the caption in (fila, columna), the field in
 * (fila, columna + 1) and, with conUnidades, the unit label in
 * (fila, columna + 2).
 *
 * Numeric arguments in this order where present: panel (grid rows), id,
 * etiqueta (the caption, which is also the field's title except in the
 * double ConTooltip rows), ayuda (the caption's help) or a third text, the
 * variable's address (read-only rows: the value itself), the default value
 * and the program value's address (Defecto rows), rangoMinimo, rangoMaximo,
 * magnitud (Ud rows: the unit text shown, with the field's magnitude 145),
 * precision (double rows only), the address where the typed record is handed
 * back (may be NULL), minColumnas, conUnidades, then vertical (panel rows) or
 * fila and columna (grid rows). Unsigned rows use precision 1. The unit
 * label shows the magnitude's unit name, or the caller's unit text.
 *
 * Text forms: no suffix takes 8-bit texts; _u wide ones; _U a wide caption
 * and help with an 8-bit variable; Texto_a_ an 8-bit variable with wide
 * caption and help. The fields' own checks apply. */
#ifndef VESTROL_PNLEDIT_H
#define VESTROL_PNLEDIT_H

#include <vestrol/vstbase.h>
#include <vestrol/editdoub.h>
#include <vestrol/edittext.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>
#include <vestrol/panel.h>

/* Offers one-call builders for form rows, in two families with nearly the same argument list.
   Builders that return a Panel_t make a fresh row and take its orientation as the last argument;
   those that return nothing fill cells of the panel passed first, which must already have its grid
   layout. An editable row is tied to the caller's variable by address, so that variable has to
   outlive the field, while read-only rows take a plain number and need nothing kept alive for it.
   The typed record handed back belongs to the panel and is of use only while the panel lives. */
UB_BEGIN_C

/* The magnitude of the fields of the Ud rows, whose unit text the caller gives. */
#define PNLEDIT_MAGNITUD_UNIDAD_DADA 145

/* ---- Double rows in a new panel ---- */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDouble(const char *id, const char *etiqueta, double *valor,
                                                 double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                 double precision, EditDouble_t **editDouble,
                                                 unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical);
/* The help comes straight after the caption and has the same type, so the compiler accepts the two
   in either order. Swapped, the help text would be shown as the caption and used as the field's
   title. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConAyuda(const char *id, const char *etiqueta, const char *ayuda,
                                                         double *valor, double rangoMinimo, double rangoMaximo,
                                                         ubulong magnitud, double precision,
                                                         EditDouble_t **editDouble, unsigned short minColumnas,
                                                         UBBOOL conUnidades, UBBOOL vertical);
/* Only the caption and the help are wide here; id stays an 8-bit string, as in every builder of
   this header. A call moved over from the 8-bit form changes two literals to L"..." and leaves the
   rest as it is. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConAyuda_u(const char *id, const wchar_t *etiqueta,
                                                           const wchar_t *ayuda, double *valor, double rangoMinimo,
                                                           double rangoMaximo, ubulong magnitud, double precision,
                                                           EditDouble_t **editDouble, unsigned short minColumnas,
                                                           UBBOOL conUnidades, UBBOOL vertical);
/* The default goes in as a number, fixed at the moment of the call, while valor and valorPrograma
   are both addresses of a double. Exchanging those two addresses still compiles, and the field
   would then be bound to the program value's variable instead of the edited one. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConAyudaDefecto(
    const char *id, const char *etiqueta, const char *ayuda, double *valor, double valorDefecto,
    double *valorPrograma, double rangoMinimo, double rangoMaximo, ubulong magnitud, double precision,
    EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical);
/* After the two wide texts the arguments read value address, default, program value address, lower
   limit, upper limit. For instance &v, 1.0, &p, 0.0, 10.0 binds the field to v with default 1,
   takes p as the program value and allows 0 to 10. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConAyudaDefecto_u(
    const char *id, const wchar_t *etiqueta, const wchar_t *ayuda, double *valor, double valorDefecto,
    double *valorPrograma, double rangoMinimo, double rangoMaximo, ubulong magnitud, double precision,
    EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical);
/* tooltip names the field in its range messages and range tooltip; the
 * caption has no help. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConTooltip(const char *id, const char *etiqueta, const char *tooltip,
                                                           double *valor, double rangoMinimo, double rangoMaximo,
                                                           ubulong magnitud, double precision,
                                                           EditDouble_t **editDouble, unsigned short minColumnas,
                                                           UBBOOL conUnidades, UBBOOL vertical);
/* The argument types are exactly those of nousar_pnlEdit_NumeroDoubleConAyuda_u, so one name can
   replace the other without a compiler message. What changes is where the third text ends up: here
   it goes to the field and its range messages, there to the caption. Choose by that, not by the
   signature. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroDoubleConTooltip_u(const char *id, const wchar_t *etiqueta,
                                                             const wchar_t *tooltip, double *valor,
                                                             double rangoMinimo, double rangoMaximo,
                                                             ubulong magnitud, double precision,
                                                             EditDouble_t **editDouble, unsigned short minColumnas,
                                                             UBBOOL conUnidades, UBBOOL vertical);
/* Has a single wide text, the caption, and so no help. The last two arguments share a type and are
   easily exchanged: conUnidades true with vertical false gives a horizontal row with a unit label,
   whereas false followed by true gives a vertical row without one. */
VESTROL_API Panel_t *pnlEdit_nousar_NumeroDouble_u(const char *id, const wchar_t *etiqueta, double *valor,
                                                   double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                   double precision, EditDouble_t **editDouble,
                                                   unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical);
/* The text unidad stands where the other double rows have magnitud, and no magnitude can be passed
   because the field gets PNLEDIT_MAGNITUD_UNIDAD_DADA. The text needs conUnidades to be seen: with
   L"mm" and conUnidades true the label beside the field reads mm, and with false the row has no
   unit label at all. */
VESTROL_API Panel_t *pnlEdit_nousar_NumeroDoubleUd_u(const char *id, const wchar_t *etiqueta, double *valor,
                                                     double rangoMinimo, double rangoMaximo, const wchar_t *unidad,
                                                     double precision, EditDouble_t **editDouble,
                                                     unsigned short minColumnas, UBBOOL conUnidades,
                                                     UBBOOL vertical);
/* Here valor is a number, so value, lower limit and upper limit are three doubles in a row and the
   compiler cannot tell them apart. 5.0, 0.0, 10.0 gives the value 5 in the range 0 to 10; 0.0,
   5.0, 10.0 compiles as well but gives the value 0 with a range from 5 to 10. */
VESTROL_API Panel_t *pnlEdit_NumeroDoubleSoloLectura(const char *id, const char *etiqueta, double valor,
                                                     double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                     double precision, EditDouble_t **editDouble,
                                                     unsigned short minColumnas, UBBOOL conUnidades,
                                                     UBBOOL vertical);
/* Since valor is passed by value, a literal or the result of an expression will do, and a local
   variable may go out of scope right after the call. Besides the returned panel, editDouble is the
   one handle the call gives on the field, so pass it if the field must be reached later. */
VESTROL_API Panel_t *pnlEdit_NumeroDoubleSoloLectura_u(const char *id, const wchar_t *etiqueta, double valor,
                                                       double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                       double precision, EditDouble_t **editDouble,
                                                       unsigned short minColumnas, UBBOOL conUnidades,
                                                       UBBOOL vertical);
/* Joins the two variations on the double row: the value is a copied number, and the unit is a text
   of the caller's in the slot of magnitud. An argument list such as 2.5, 0.0, 10.0, L"mm", 0.1
   therefore reads value, limits, unit text, precision. */
VESTROL_API Panel_t *pnlEdit_NumeroDoubleUdSoloLectura_u(const char *id, const wchar_t *etiqueta, double valor,
                                                         double rangoMinimo, double rangoMaximo,
                                                         const wchar_t *unidad, double precision,
                                                         EditDouble_t **editDouble, unsigned short minColumnas,
                                                         UBBOOL conUnidades, UBBOOL vertical);

/* ---- Unsigned rows in a new panel ---- */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroULongConAyuda(const char *id, const char *etiqueta, const char *ayuda,
                                                        ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                                        ubulong magnitud, EditULong_t **editULong,
                                                        unsigned short minColumnas, UBBOOL conUnidades,
                                                        UBBOOL vertical);
/* There is no precision argument: the record's address follows magnitud directly. When a double
   row is turned into an unsigned one, that argument has to be dropped, and the variable, both
   limits and the record pointer have to change type together. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroULongConAyuda_u(const char *id, const wchar_t *etiqueta,
                                                          const wchar_t *ayuda, ubulong *valor, ubulong rangoMinimo,
                                                          ubulong rangoMaximo, ubulong magnitud,
                                                          EditULong_t **editULong, unsigned short minColumnas,
                                                          UBBOOL conUnidades, UBBOOL vertical);
/* The caller's unit text takes the place of magnitud, between the upper limit and the record's
   address. It is wide like the caption and the help, so the call has three wide texts, two before
   the variable and one after the limits. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroULongUdConAyuda_u(const char *id, const wchar_t *etiqueta,
                                                            const wchar_t *ayuda, ubulong *valor,
                                                            ubulong rangoMinimo, ubulong rangoMaximo,
                                                            const wchar_t *unidad, EditULong_t **editULong,
                                                            unsigned short minColumnas, UBBOOL conUnidades,
                                                            UBBOOL vertical);
/* Read-only over a private cell holding valor, freed with the field:
 * nothing is written back to the caller. */
VESTROL_API Panel_t *pnlEdit_NumeroULongSoloLectura(const char *id, const char *etiqueta, ubulong valor,
                                                    ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                                    EditULong_t **editULong, unsigned short minColumnas,
                                                    UBBOOL conUnidades, UBBOOL vertical);
/* A by-value parameter ceases to exist when the call returns, while the field stays on screen and
   goes on needing storage for its number. That is why the number lives in a cell with the field's
   own lifetime, and why a field must not be given the address of valor. */
VESTROL_API Panel_t *pnlEdit_NumeroULongSoloLectura_u(const char *id, const wchar_t *etiqueta, ubulong valor,
                                                      ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                                      EditULong_t **editULong, unsigned short minColumnas,
                                                      UBBOOL conUnidades, UBBOOL vertical);
/* The value, both limits and the unit text come one after another. With 7, 0, 20, L"kg" and
   conUnidades true the row shows 7 with the label kg. The number is a copy, so later changes to
   the variable it came from do not reach the row. */
VESTROL_API Panel_t *pnlEdit_NumeroULongUdSoloLectura_u(const char *id, const wchar_t *etiqueta, ubulong valor,
                                                        ubulong rangoMinimo, ubulong rangoMaximo,
                                                        const wchar_t *unidad, EditULong_t **editULong,
                                                        unsigned short minColumnas, UBBOOL conUnidades,
                                                        UBBOOL vertical);
/* The limits are unsigned short, and a larger number is cut down on the way in without an error:
   where that type has 16 bits, an upper limit of 70000 arrives as 70000 - 65536 = 4464. Ranges
   beyond 65535 need one of the ULong rows. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroUShortConAyuda(const char *id, const char *etiqueta, const char *ayuda,
                                                         unsigned short *valor, unsigned short rangoMinimo,
                                                         unsigned short rangoMaximo, ubulong magnitud,
                                                         EditUShort_t **editUShort, unsigned short minColumnas,
                                                         UBBOOL conUnidades, UBBOOL vertical);
/* Only the variable and its limits are unsigned short; magnitud is still ubulong, and the record
   is an EditUShort_t, not interchangeable with EditULong_t. Widening the variable later means
   moving to the ULong builder and changing the record pointer with it, since the field must match
   the width of the storage it is bound to. */
VESTROL_API Panel_t *nousar_pnlEdit_NumeroUShortConAyuda_u(const char *id, const wchar_t *etiqueta,
                                                           const wchar_t *ayuda, unsigned short *valor,
                                                           unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                           ubulong magnitud, EditUShort_t **editUShort,
                                                           unsigned short minColumnas, UBBOOL conUnidades,
                                                           UBBOOL vertical);

/* ---- Text rows in a new panel ---- */
VESTROL_API Panel_t *nousar_pnlEdit_TextoConAyuda(const char *id, const char *etiqueta, const char *ayuda,
                                                  char **variable, ubulong columnas, EditText_t **editText,
                                                  UBBOOL vertical);
/* Differs from the _u form in the case of one letter and in the type of the edited variable: char
   ** here, wchar_t ** there. Choose by how the variable is stored, not by the caption, which is
   wide in both. */
VESTROL_API Panel_t *nousar_pnlEdit_TextoConAyuda_U(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                                    char **variable, ubulong columnas, EditText_t **editText,
                                                    UBBOOL vertical);
/* Takes the address of the caller's text pointer, so a variable declared as wchar_t *texto is
   passed as &texto. In the panel rows columnas comes before the record's address; the text rows
   with help in a grid have these two the other way round. */
VESTROL_API Panel_t *nousar_pnlEdit_TextoConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                                    wchar_t **variable, ubulong columnas, EditText_t **editText,
                                                    UBBOOL vertical);
/* filas 1: a single-line field; more: a text area of filas rows with a
 * vertical scroll bar, aligned to the top in a horizontal row. */
VESTROL_API Panel_t *pnledit_nousar_crea_area_texto(const char *id, const char *etiqueta, char **variable,
                                                    ubulong filas, ubulong columnas, EditText_t **editText,
                                                    UBBOOL vertical);
/* Has no help argument, like the 8-bit form. The two sizes are adjacent and of one type, rows
   first: 4, 40 asks for an area 4 rows high and 40 columns wide, 40, 4 for one 40 rows high.
   Passing 1, 40 falls in the single-line case, so a computed filas can change the kind of field. */
VESTROL_API Panel_t *pnledit_nousar_crea_area_texto_U(const char *id, const wchar_t *etiqueta, char **variable,
                                                      ubulong filas, ubulong columnas, EditText_t **editText,
                                                      UBBOOL vertical);
/* The one text area builder for a new panel that takes a help text. It stands between the caption
   and the variable here, whereas the grid text areas have the variable first and the help after
   it, so arguments cannot be copied from one to the other unchanged. */
VESTROL_API Panel_t *pnledit_nousar_crea_area_texto_u(const char *id, const wchar_t *etiqueta,
                                                      const wchar_t *ayuda, wchar_t **variable, ubulong filas,
                                                      ubulong columnas, EditText_t **editText, UBBOOL vertical);

/* ---- Double rows in a grid ---- */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDouble(Panel_t *panel, const char *id, const char *etiqueta,
                                                      double *valor, double rangoMinimo, double rangoMaximo,
                                                      ubulong magnitud, double precision, EditDouble_t **editDouble,
                                                      unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                      ubulong columna);
/* The row begins at (fila, columna) and grows to the right. With fila 2 and columna 0 the caption
   is in (2, 0), the field in (2, 1) and, with conUnidades, the unit in (2, 2). A second group on
   the same grid row can thus start at column 3, or at column 2 when no unit label is used. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDouble_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                        double *valor, double rangoMinimo, double rangoMaximo,
                                                        ubulong magnitud, double precision,
                                                        EditDouble_t **editDouble, unsigned short minColumnas,
                                                        UBBOOL conUnidades, ubulong fila, ubulong columna);
/* The help belongs to the caption and takes no cell of its own, so a row can gain or lose its help
   without moving its neighbours. Only conUnidades changes how many cells are filled, from two to
   three. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                              const char *ayuda, double *valor, double rangoMinimo,
                                                              double rangoMaximo, ubulong magnitud,
                                                              double precision, EditDouble_t **editDouble,
                                                              unsigned short minColumnas, UBBOOL conUnidades,
                                                              ubulong fila, ubulong columna);
/* fila and columna are the last two arguments and have the same type, with the row first. Written
   the wrong way round, 3, 0 becomes 0, 3: the caption goes to (0, 3) and the field to (0, 4),
   instead of (3, 0) and (3, 1), with nothing reported by the compiler. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleConAyuda_u(Panel_t *panel, const char *id,
                                                                const wchar_t *etiqueta, const wchar_t *ayuda,
                                                                double *valor, double rangoMinimo,
                                                                double rangoMaximo, ubulong magnitud,
                                                                double precision, EditDouble_t **editDouble,
                                                                unsigned short minColumnas, UBBOOL conUnidades,
                                                                ubulong fila, ubulong columna);
/* The caption is followed directly by the value's address, as this row takes no help. Nothing is
   returned, so editDouble is the call's only way of handing the field back; NULL is fine when the
   caller will not need it again. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                             double *valor, double valorDefecto,
                                                             double *valorPrograma, double rangoMinimo,
                                                             double rangoMaximo, ubulong magnitud, double precision,
                                                             EditDouble_t **editDouble, unsigned short minColumnas,
                                                             UBBOOL conUnidades, ubulong fila, ubulong columna);
/* A caption with help calls for nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto_u, which has
   one more wide text before valor. The remaining arguments keep their order, so changing from one
   to the other means adding or removing that single text. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleDefecto_u(Panel_t *panel, const char *id,
                                                               const wchar_t *etiqueta, double *valor,
                                                               double valorDefecto, double *valorPrograma,
                                                               double rangoMinimo, double rangoMaximo,
                                                               ubulong magnitud, double precision,
                                                               EditDouble_t **editDouble,
                                                               unsigned short minColumnas, UBBOOL conUnidades,
                                                               ubulong fila, ubulong columna);
/* The help text is required. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto(
    Panel_t *panel, const char *id, const char *etiqueta, const char *textoAyuda, double *valor,
    double valorDefecto, double *valorPrograma, double rangoMinimo, double rangoMaximo, ubulong magnitud,
    double precision, EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
    ubulong columna);
/* Number types convert silently in this long list, so an exchange goes unnoticed. If magnitud and
   precision change places, a precision of 0.01 is turned into a ubulong and arrives as magnitude
   0, while the magnitude's number is taken as the precision. Check the order against the names
   when editing a call. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto_u(
    Panel_t *panel, const char *id, const wchar_t *etiqueta, const wchar_t *textoAyuda, double *valor,
    double valorDefecto, double *valorPrograma, double rangoMinimo, double rangoMaximo, ubulong magnitud,
    double precision, EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
    ubulong columna);
/* The number shown is the one held at the moment of the call. If x is 3.0 when it is passed and
   4.0 afterwards, the row was still built with 3.0, because no address of x was given. A value
   that must follow a variable needs an editable row, which is bound by address. */
VESTROL_API void pnlEdit_setEnGridNumeroDoubleSoloLectura(Panel_t *panel, const char *id, const char *etiqueta,
                                                          double valor, double rangoMinimo, double rangoMaximo,
                                                          ubulong magnitud, double precision,
                                                          EditDouble_t **editDouble, unsigned short minColumnas,
                                                          UBBOOL conUnidades, ubulong fila, ubulong columna);
/* Fills the same cells as an editable row, so the two kinds line up when mixed in one grid with
   the same columna. The limits are still required, although the user types nothing. */
VESTROL_API void pnlEdit_setEnGridNumeroDoubleSoloLectura_u(Panel_t *panel, const char *id,
                                                            const wchar_t *etiqueta, double valor,
                                                            double rangoMinimo, double rangoMaximo,
                                                            ubulong magnitud, double precision,
                                                            EditDouble_t **editDouble, unsigned short minColumnas,
                                                            UBBOOL conUnidades, ubulong fila, ubulong columna);
/* Of the read-only rows this is the one with a help argument, and its texts are 8-bit. valor
   follows the help as a plain double, so after the two texts come value, lower limit and upper
   limit, all of one type and in that order. */
VESTROL_API void pnlEdit_setEnGridNumeroDoubleConAyudaSoloLectura(Panel_t *panel, const char *id,
                                                                  const char *etiqueta, const char *ayuda,
                                                                  double valor, double rangoMinimo,
                                                                  double rangoMaximo, ubulong magnitud,
                                                                  double precision, EditDouble_t **editDouble,
                                                                  unsigned short minColumnas, UBBOOL conUnidades,
                                                                  ubulong fila, ubulong columna);

/* ---- Unsigned rows in a grid ---- */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroLong(Panel_t *panel, const char *id, const char *etiqueta,
                                                    ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                                    ubulong magnitud, EditULong_t **editULong,
                                                    unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                    ubulong columna);
/* The 8-bit counterpart is nousar_pnlEdit_setEnGridNumeroLong, without the U in its name. Both
   work on ubulong, so the variable is unsigned in either case and the shorter name does not mean a
   signed field. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroULong_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                       ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                                       ubulong magnitud, EditULong_t **editULong,
                                                       unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                       ubulong columna);
/* Default and limits are unsigned whatever the name suggests: a default of -1 is converted to the
   largest ubulong value, not kept as a negative number. valorDefecto is a number between two
   addresses, so a call reads &v, 10, &p, 0, 100 for default 10 and range 0 to 100. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroLongDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                           ubulong *valor, ubulong valorDefecto,
                                                           ubulong *valorPrograma, ubulong rangoMinimo,
                                                           ubulong rangoMaximo, ubulong magnitud,
                                                           EditULong_t **editULong, unsigned short minColumnas,
                                                           UBBOOL conUnidades, ubulong fila, ubulong columna);
/* The help text is required. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroULongConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                             const char *textoAyuda, ubulong *valor,
                                                             ubulong rangoMinimo, ubulong rangoMaximo,
                                                             ubulong magnitud, EditULong_t **editULong,
                                                             unsigned short minColumnas, UBBOOL conUnidades,
                                                             ubulong fila, ubulong columna);
/* Shares its argument types with nousar_pnlEdit_setEnGridNumeroULongConTooltip_u, so the two names
   can be confused without a compiler message. Here the second wide text is the caption's help; in
   the other builder it becomes a tooltip of the field. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroULongConAyuda_u(Panel_t *panel, const char *id,
                                                               const wchar_t *etiqueta, const wchar_t *textoAyuda,
                                                               ubulong *valor, ubulong rangoMinimo,
                                                               ubulong rangoMaximo, ubulong magnitud,
                                                               EditULong_t **editULong, unsigned short minColumnas,
                                                               UBBOOL conUnidades, ubulong fila, ubulong columna);
/* The help comes before the variable, and the default with the program value's address between the
   variable and the limits. Compared with the double row of the same kind only precision is absent,
   so the record's address comes right after magnitud. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroULongConAyudaDefecto(
    Panel_t *panel, const char *id, const char *etiqueta, const char *ayuda, ubulong *valor, ubulong valorDefecto,
    ubulong *valorPrograma, ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
    unsigned short minColumnas, UBBOOL conUnidades, ubulong fila, ubulong columna);
/* tooltip, when not NULL, becomes the field's general tooltip. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroULongConTooltip_u(Panel_t *panel, const char *id,
                                                                 const wchar_t *etiqueta, const wchar_t *tooltip,
                                                                 ubulong *valor, ubulong rangoMinimo,
                                                                 ubulong rangoMaximo, ubulong magnitud,
                                                                 EditULong_t **editULong,
                                                                 unsigned short minColumnas, UBBOOL conUnidades,
                                                                 ubulong fila, ubulong columna);
/* To place this as a second group beside a row that uses columns 0 to 2, pass columna 3: with fila
   0 the caption goes to (0, 3), the field to (0, 4) and the unit label, if asked for, to (0, 5). */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroUShortConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                              const char *ayuda, unsigned short *valor,
                                                              unsigned short rangoMinimo,
                                                              unsigned short rangoMaximo, ubulong magnitud,
                                                              EditUShort_t **editUShort, unsigned short minColumnas,
                                                              UBBOOL conUnidades, ubulong fila, ubulong columna);
/* Limits are converted to unsigned short before the builder sees them. With 16 bits a lower limit
   of -1 arrives as 65535, which puts it above any ordinary upper limit, so a signed quantity
   cannot be edited through this row. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroUShortConAyuda_u(Panel_t *panel, const char *id,
                                                                const wchar_t *etiqueta, const wchar_t *ayuda,
                                                                unsigned short *valor, unsigned short rangoMinimo,
                                                                unsigned short rangoMaximo, ubulong magnitud,
                                                                EditUShort_t **editUShort,
                                                                unsigned short minColumnas, UBBOOL conUnidades,
                                                                ubulong fila, ubulong columna);
/* The default is narrowed like the limits: with a 16-bit unsigned short, 65536 arrives as 0 and
   could pass for a valid default. valor and valorPrograma must both point to unsigned short
   variables, since an address, unlike a number, is not converted to another width. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroUShortDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                             unsigned short *valor, unsigned short valorDefecto,
                                                             unsigned short *valorPrograma,
                                                             unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                             ubulong magnitud, EditUShort_t **editUShort,
                                                             unsigned short minColumnas, UBBOOL conUnidades,
                                                             ubulong fila, ubulong columna);
/* Takes a wide caption and no help, so the value's address is the fourth argument. The numbers
   that follow alternate with an address: default, program value address, then the two limits, all
   of the width of the edited variable except magnitud. */
VESTROL_API void nousar_pnlEdit_setEnGridNumeroUShortDefecto_u(Panel_t *panel, const char *id,
                                                               const wchar_t *etiqueta, unsigned short *valor,
                                                               unsigned short valorDefecto,
                                                               unsigned short *valorPrograma,
                                                               unsigned short rangoMinimo,
                                                               unsigned short rangoMaximo, ubulong magnitud,
                                                               EditUShort_t **editUShort,
                                                               unsigned short minColumnas, UBBOOL conUnidades,
                                                               ubulong fila, ubulong columna);

/* ---- Text rows in a grid (never a unit label) ---- */
VESTROL_API void nousar_pnlEdit_setEnGridTextoConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                       const char *ayuda, char **variable, EditText_t **editText,
                                                       ubulong columnas, ubulong fila, ubulong columna);
/* The record's address comes before columnas here, the reverse of the panel rows. Then follow
   three ubulong arguments, of which columnas is the width of the field and columna a position in
   the grid: 30, 2, 0 makes a field 30 columns wide in (2, 1), with its caption in (2, 0). */
VESTROL_API void nousar_pnlEdit_setEnGridTextoConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                         const wchar_t *ayuda, wchar_t **variable,
                                                         EditText_t **editText, ubulong columnas, ubulong fila,
                                                         ubulong columna);
/* Meant for 8-bit variables in forms with wide captions, the part that the _U suffix plays among
   the panel rows. It differs from nousar_pnlEdit_setEnGridTextoConAyuda_u only in taking char **
   for the variable. */
VESTROL_API void nousar_pnlEdit_setEnGridTexto_a_ConAyuda_u(Panel_t *panel, const char *id,
                                                            const wchar_t *etiqueta, const wchar_t *ayuda,
                                                            char **variable, EditText_t **editText,
                                                            ubulong columnas, ubulong fila, ubulong columna);
/* A text area of filas rows with a vertical scroll bar. */
VESTROL_API void pnledit_nousar_set_en_grid_area_texto(Panel_t *panel, const char *id, const char *etiqueta,
                                                       char **variable, const char *ayuda, ubulong filas,
                                                       ubulong columnas, EditText_t **editText, ubulong fila,
                                                       ubulong columna);
/* filas is the height of the area in lines of text, fila its row in the grid. With filas 4,
   columnas 40, fila 5 and columna 0, the caption goes to (5, 0) and the whole area to the single
   cell (5, 1), so the next row of the form can use fila 6. */
VESTROL_API void pnledit_nousar_set_en_grid_area_textoU(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                        char **variable, const wchar_t *ayuda, ubulong filas,
                                                        ubulong columnas, EditText_t **editText, ubulong fila,
                                                        ubulong columna);
/* The variable comes before the help, wchar_t ** and then wchar_t *, the opposite of
   pnledit_nousar_crea_area_texto_u. Unlike that builder, the grid form has no separate single-line
   case for filas 1; use nousar_pnlEdit_setEnGridTextoConAyuda_u for a one-line field. */
VESTROL_API void pnledit_nousar_set_en_grid_area_texto_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                         wchar_t **variable, const wchar_t *ayuda, ubulong filas,
                                                         ubulong columnas, EditText_t **editText, ubulong fila,
                                                         ubulong columna);

/* Closes the pair opened by UB_BEGIN_C, so a new builder has to be declared above this point. It
   also needs a name of its own: C does not overload functions, which is why text width, help,
   default and read-only variants are told apart by name and not by argument types. */
UB_END_C

#endif
