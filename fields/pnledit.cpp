/* Labelled edit rows.
 *
 * Each builder makes its field with the field's own constructor (whose
 * checks apply unchanged) and hands it to one of three shapers: a numeric
 * row in a new panel, a text row in a new panel, or a row in a grid's cells.
 * The shapers own the whole layout; the builders only choose the field, the
 * texts and the unit label. Captions and unit labels are made wide; an 8-bit
 * text is converted for the duration of the call. */
#define VST_LUGAR "pnledit (VESTROL.DLL)"
#include <vestrol/pnledit.h>
#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/dispcaja.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

namespace {

/* An 8-bit text made wide for the duration of one call (NULL stays NULL). */
class i_Ancho {
public:
    // A NULL text is never passed to the converter, so the optional help and caption arguments of
    // the 8-bit builders can be wrapped without a test at the call site. The NULL then travels on
    // through get() and is read as "no text", for instance by i_etiqueta for the help.
    explicit i_Ancho(const char *texto) : texto_(texto != NULL ? unicode_convierte_ANSI_a_UNICODE(texto) : NULL) {}
    // The converted text belongs to this object and dies with it. The builders hold it in a named
    // local, so it outlives the shaper call in the return statement and is released only after the
    // row has been built.
    ~i_Ancho()
    {
        // widestr_destruye takes the address of the pointer, which is why texto_ is a non-const
        // member. The test keeps it from being called when there was nothing to convert.
        if (texto_ != NULL)
            widestr_destruye(&texto_);
    }
    // Copying is ruled out because two objects holding the same texto_ would both release it at
    // the end of their scopes.
    i_Ancho(const i_Ancho &) = delete;
    i_Ancho &operator=(const i_Ancho &) = delete;
    // Lends the text without giving up ownership: the pointer must not be released by the
    // receiver, nor used once the object has gone out of scope. Returns NULL when the object was
    // made from NULL.
    const wchar_t *get() const { return texto_; }

private:
    // Owned wide text, or NULL when the source was NULL. It is set once in the constructor and not
    // changed until the destructor.
    wchar_t *texto_;
};

} // namespace

// Handed to the field constructors as the magnitude by the builders whose unit is a text given by
// the caller. Those builders take their label from i_unidadDada, so this value is not looked up
// through i_unidad.
static const ubulong i_MAGNITUD_UNIDAD_DADA = PNLEDIT_MAGNITUD_UNIDAD_DADA;

/* The unit label's text: the magnitude's unit name, or none without units. */
static const wchar_t *i_unidad(ubulong magnitud, UBBOOL conUnidades)
{
    // The NULL result is the signal the shapers test to leave the label out, so the choice made
    // here also decides whether a subpanel or a third grid cell is created. The comparison is with
    // CIERTO itself; any other value counts as no units.
    return conUnidades == CIERTO ? cnv_strextunids(magnitud) : NULL;
}

// Counterpart of i_unidad for a unit text supplied by the caller. The label disappears in two
// cases: conUnidades is not CIERTO, or unidad is itself NULL. The pointer is passed on as it came,
// so the caller keeps ownership of the text.
static const wchar_t *i_unidadDada(const wchar_t *unidad, UBBOOL conUnidades)
{
    return conUnidades == CIERTO ? unidad : NULL;
}

// Builds the caption component shared by the three shapers. The help text is attached to the
// caption, not to the edit field, so a builder's ayuda argument has no effect on the field
// component.
static Componente_t *i_etiqueta(const wchar_t *etiqueta, const wchar_t *ayuda)
{
    Componente_t *comp = sttext_crea_u(etiqueta, 0);
    // Help is optional: many builders pass NULL on purpose, and the caption is then left without
    // any help being set.
    if (ayuda != NULL)
        comp_setAyuda_u(comp, ayuda);
    return comp;
}

// Makes the empty outer panel of a row. The orientation picked here must match the one the shaper
// tests later, because the row separations it sets assume that caption and field are stacked. Any
// value other than CIERTO gives a horizontal box.
static Panel_t *i_panelCaja(const char *id, UBBOOL vertical)
{
    return panel_creaConDisposicion(id, vertical == CIERTO ? dispcaja_creaCajaVertical()
                                                           : dispcaja_creaCajaHorizontal());
}

/* Caption above the field: extensible space above the caption and below the
 * field keeps the two together. */
static void i_separaFilasVertical(Panel_t *panel)
{
    // Row 0 is the caption, so the caption must have been the first thing added to the panel. The
    // first separation is the space above the row and the second the space below it.
    panel_setSeparacionFila(panel, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NINGUNA);
    // Row 1 is whatever was added second: the bare field, or the subpanel holding field and unit.
    // With no space below row 0 and none above row 1, extra height goes to the outer edges instead
    // of opening a gap between caption and field.
    panel_setSeparacionFila(panel, 1, SEPARACION_NINGUNA, SEPARACION_NORMAL_EXTENSIBLE);
}

/* A numeric row in a new panel; unidad NULL: no unit label. */
static Panel_t *i_pnledit_panelNumero(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                      Componente_t *campo, const wchar_t *unidad, UBBOOL alineaSubpanel,
                                      UBBOOL vertical)
{
    // The order of the additions below is the layout: the caption goes in first and the field
    // second. In a vertical panel that makes them rows 0 and 1, the indexes i_separaFilasVertical
    // relies on.
    Panel_t *panel = i_panelCaja(id, vertical);
    panel_anade(panel, i_etiqueta(etiqueta, ayuda));
    // Field and unit are wrapped in a horizontal subpanel so that the outer panel still has
    // exactly two children. Without the wrapper a vertical row would stack the unit under the
    // field instead of leaving it beside it, and the row indexes would no longer cover everything.
    // The subpanel carries the same id as the outer panel.
    if (unidad != NULL) {
        Panel_t *subpanel = panel_creaConDisposicion(id, dispcaja_creaCajaHorizontal());
        panel_anade(subpanel, campo);
        panel_anade(subpanel, sttext_crea_u(unidad, 0));
        // Only for vertical rows, where the subpanel occupies row 1 of the outer panel: its single
        // row also gets its extensible space below and none above, in line with the separations of
        // the outer panel.
        if (vertical == CIERTO)
            panel_setSeparacionFila(subpanel, 0, SEPARACION_NINGUNA, SEPARACION_NORMAL_EXTENSIBLE);
        // Applies only when there is a unit label, since otherwise no subpanel exists and
        // alineaSubpanel is ignored. The double builders pass CIERTO and the ULong and UShort
        // builders pass FALSO, so changing this affects the double rows alone.
        if (alineaSubpanel == CIERTO)
            panel_alinear(subpanel, ALINEAR_IZQUIERDA);
        panel_anadePanel(panel, subpanel);
    } else {
        // Without a unit there is nothing to keep beside the field, so it goes straight into the
        // outer panel as the second child.
        panel_anade(panel, campo);
    }
    // Done after both children have been added, when rows 0 and 1 are in place. A horizontal panel
    // has its children side by side and keeps its row separations as created.
    if (vertical == CIERTO)
        i_separaFilasVertical(panel);
    // Set for both orientations. In a horizontal panel column 0 holds the caption, so this is the
    // space around it; in a vertical one column 0 is the single column shared by caption and
    // field.
    panel_setSeparacionColumna(panel, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
    return panel;
}

/* A text row in a new panel. */
static Panel_t *i_pnledit_panelTexto(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                     Componente_t *campo, ubulong filas, UBBOOL vertical)
{
    // Same child order as the numeric row, caption first and field second, but with no unit label
    // and therefore no subpanel. Here filas only steers the alignment; the field already has its
    // size when it arrives.
    Panel_t *panel = i_panelCaja(id, vertical);
    panel_anade(panel, i_etiqueta(etiqueta, ayuda));
    panel_anade(panel, campo);
    // The orientation is tested first, so top alignment is reached only in horizontal rows. There,
    // a field of several text rows is taller than its caption, and aligning to the top puts the
    // caption level with the first row. For example, filas 4 in a horizontal row is aligned to the
    // top, while filas 1 keeps the default alignment.
    if (vertical == CIERTO)
        i_separaFilasVertical(panel);
    else if (filas > 1)
        panel_alinear(panel, ALINEAR_ARRIBA);
    // The same column spacing as in the numeric rows, so that text and number rows placed one
    // under another look alike.
    panel_setSeparacionColumna(panel, 0, SEPARACION_NORMAL, SEPARACION_NORMAL_EXTENSIBLE);
    return panel;
}

/* A row in the cells (fila, columna...) of a grid; unidad NULL: two cells. */
static void i_pnledit_ponEnGrid(Panel_t *panel, const wchar_t *etiqueta, const wchar_t *ayuda, Componente_t *campo,
                                const wchar_t *unidad, ubulong fila, ubulong columna)
{
    // The grid belongs to the caller and must exist already. The check comes after the builder has
    // made its field, so the field constructor's own checks run before this one.
    vst_assert_no_null(panel);
    // A row takes consecutive cells from columna on. With fila 3 and columna 0 the caption goes to
    // (3, 0), the field to (3, 1) and the unit to (3, 2). A second row placed on the same fila
    // must therefore start at columna 3 when the first has a unit, or at 2 when it has none.
    panel_anadeEnGrid(panel, fila, columna, i_etiqueta(etiqueta, ayuda));
    panel_anadeEnGrid(panel, fila, columna + 1, campo);
    // With no unit the cell at columna + 2 is left untouched, so the grid needs only two columns
    // for such a row.
    if (unidad != NULL)
        panel_anadeEnGrid(panel, fila, columna + 2, sttext_crea_u(unidad, 0));
}

// Passes the field through unchanged so that a builder can wrap the constructor call in it. On the
// way it fills the caller's optional EditDouble_t pointer; with editDouble NULL the getter is not
// called. The pointer is fetched from the component, so it is a handle on the field in the row,
// not a second field.
static Componente_t *i_devuelveDouble(Componente_t *campo, EditDouble_t **editDouble)
{
    if (editDouble != NULL)
        *editDouble = editdoub_getEditDouble(campo);
    return campo;
}

// ULong version of i_devuelveDouble, with the same rule: NULL means the caller does not want the
// handle. i_gridULong also calls it just for the out pointer and ignores the return value.
static Componente_t *i_devuelveULong(Componente_t *campo, EditULong_t **editULong)
{
    if (editULong != NULL)
        *editULong = editulon_getEditULong(campo);
    return campo;
}

// UShort version; the getter has to match the constructor that made campo, which is why there is
// one helper per field type instead of a shared one.
static Componente_t *i_devuelveUShort(Componente_t *campo, EditUShort_t **editUShort)
{
    if (editUShort != NULL)
        *editUShort = editusho_getEditUShort(campo);
    return campo;
}

// Text version, used for single-line fields and text areas alike, since both give their handle
// through edittext_getEditText.
static Componente_t *i_devuelveTexto(Componente_t *campo, EditText_t **editText)
{
    if (editText != NULL)
        *editText = edittext_getEditText(campo);
    return campo;
}

/* ---- Double rows in a new panel ---- */

Panel_t *nousar_pnlEdit_NumeroDouble(const char *id, const char *etiqueta, double *valor, double rangoMinimo,
                                     double rangoMaximo, ubulong magnitud, double precision,
                                     EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades,
                                     UBBOOL vertical)
{
    // Mind the argument order: the builder receives magnitud before precision, but the constructor
    // takes precision before magnitud. Both are arithmetic types, so a swap would compile through
    // implicit conversion. The constructor also takes the 8-bit etiqueta, so the conversion below
    // serves only the caption.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    // Must be a named local. A temporary used only to initialise a pointer would be destroyed at
    // the end of its statement, leaving the shaper with a dangling caption text.
    i_Ancho etiqueta_u(etiqueta);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), NULL, campo, i_unidad(magnitud, conUnidades), CIERTO,
                                 vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConAyuda(const char *id, const char *etiqueta, const char *ayuda, double *valor,
                                             double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                             double precision, EditDouble_t **editDouble,
                                             unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // The constructor has no parameter for the help; ayuda goes to the shaper, which puts it on
    // the caption.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    // Both texts stay alive until the function returns. If ayuda is NULL, ayuda_u.get() is NULL
    // too and the row is built without help.
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades),
                                 CIERTO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                               double *valor, double rangoMinimo, double rangoMaximo,
                                               ubulong magnitud, double precision, EditDouble_t **editDouble,
                                               unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // The wide constructor takes etiqueta as it is, so nothing is converted here and the caller's
    // texts go directly to the shaper. pnlEdit_nousar_NumeroDouble_u also ends here, with a NULL
    // ayuda.
    Componente_t *campo = i_devuelveDouble(
        editdoub_nousar_crea_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    return i_pnledit_panelNumero(id, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), CIERTO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConAyudaDefecto(const char *id, const char *etiqueta, const char *ayuda,
                                                    double *valor, double valorDefecto, double *valorPrograma,
                                                    double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                    double precision, EditDouble_t **editDouble,
                                                    unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // The default value comes right after valor, while valorPrograma goes last in the constructor
    // although the builder receives it earlier. The doubles valorDefecto, rangoMinimo, rangoMaximo
    // and precision are adjacent, so exchanging two of them would not be caught by the compiler.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision, magnitud,
                                            etiqueta, minColumnas, valorPrograma),
        editDouble);
    // The conversion comes after the field has been made because the 8-bit constructor uses the
    // original etiqueta; only the shaper needs the wide texts.
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades),
                                 CIERTO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConAyudaDefecto_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                                      double *valor, double valorDefecto, double *valorPrograma,
                                                      double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                      double precision, EditDouble_t **editDouble,
                                                      unsigned short minColumnas, UBBOOL conUnidades,
                                                      UBBOOL vertical)
{
    // Same argument order as the 8-bit default-value constructor, with valorPrograma last. Only
    // the text types differ, so the two builders should be changed together.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto_u(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision,
                                              magnitud, etiqueta, minColumnas, valorPrograma),
        editDouble);
    return i_pnledit_panelNumero(id, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), CIERTO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConTooltip(const char *id, const char *etiqueta, const char *tooltip,
                                               double *valor, double rangoMinimo, double rangoMaximo,
                                               ubulong magnitud, double precision, EditDouble_t **editDouble,
                                               unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // The tooltip goes in the argument where the other double builders pass etiqueta, so here the
    // field and the caption receive different texts. The caption still shows etiqueta and gets no
    // help.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, tooltip, minColumnas),
        editDouble);
    // Only the caption is converted: tooltip has already gone to the 8-bit field constructor and
    // is not needed by the shaper.
    i_Ancho etiqueta_u(etiqueta);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), NULL, campo, i_unidad(magnitud, conUnidades), CIERTO,
                                 vertical);
}

Panel_t *nousar_pnlEdit_NumeroDoubleConTooltip_u(const char *id, const wchar_t *etiqueta, const wchar_t *tooltip,
                                                 double *valor, double rangoMinimo, double rangoMaximo,
                                                 ubulong magnitud, double precision, EditDouble_t **editDouble,
                                                 unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // As in the 8-bit version, tooltip takes the place of etiqueta in the field constructor, and
    // the shaper gets etiqueta with a NULL help.
    Componente_t *campo = i_devuelveDouble(
        editdoub_nousar_crea_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, tooltip, minColumnas),
        editDouble);
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidad(magnitud, conUnidades), CIERTO, vertical);
}

Panel_t *pnlEdit_nousar_NumeroDouble_u(const char *id, const wchar_t *etiqueta, double *valor, double rangoMinimo,
                                       double rangoMaximo, ubulong magnitud, double precision,
                                       EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades,
                                       UBBOOL vertical)
{
    // A row without help is the help builder with NULL, which i_etiqueta skips. Changes to the
    // help builder therefore reach this one as well.
    return nousar_pnlEdit_NumeroDoubleConAyuda_u(id, etiqueta, NULL, valor, rangoMinimo, rangoMaximo, magnitud,
                                                 precision, editDouble, minColumnas, conUnidades, vertical);
}

Panel_t *pnlEdit_nousar_NumeroDoubleUd_u(const char *id, const wchar_t *etiqueta, double *valor, double rangoMinimo,
                                         double rangoMaximo, const wchar_t *unidad, double precision,
                                         EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades,
                                         UBBOOL vertical)
{
    // The caller gives a unit text instead of a magnitude, so the constructor gets the fixed
    // constant. Consequently the field does not learn the unit: unidad reaches only the label next
    // to it.
    Componente_t *campo = i_devuelveDouble(editdoub_nousar_crea_u(id, valor, rangoMinimo, rangoMaximo, precision,
                                                                  i_MAGNITUD_UNIDAD_DADA, etiqueta, minColumnas),
                                           editDouble);
    // unidad is filtered by conUnidades, so a caller can pass its unit text in all cases and
    // switch the label off with the flag alone.
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidadDada(unidad, conUnidades), CIERTO, vertical);
}

Panel_t *pnlEdit_NumeroDoubleSoloLectura(const char *id, const char *etiqueta, double valor, double rangoMinimo,
                                         double rangoMaximo, ubulong magnitud, double precision,
                                         EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades,
                                         UBBOOL vertical)
{
    // valor is passed by value, so the caller has no variable to keep alive for this row. The
    // double fields have a read-only constructor of their own, unlike the ULong rows, which need
    // the private cell made in i_campoULongSoloLectura.
    Componente_t *campo = i_devuelveDouble(
        editdoub_creaSoloLectura(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    i_Ancho etiqueta_u(etiqueta);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), NULL, campo, i_unidad(magnitud, conUnidades), CIERTO,
                                 vertical);
}

Panel_t *pnlEdit_NumeroDoubleSoloLectura_u(const char *id, const wchar_t *etiqueta, double valor,
                                           double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                           double precision, EditDouble_t **editDouble, unsigned short minColumnas,
                                           UBBOOL conUnidades, UBBOOL vertical)
{
    // Wide form of the read-only row. The handle returned through editDouble is obtained just as
    // for an editable field.
    Componente_t *campo = i_devuelveDouble(
        editdoub_creaSoloLectura_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidad(magnitud, conUnidades), CIERTO, vertical);
}

Panel_t *pnlEdit_NumeroDoubleUdSoloLectura_u(const char *id, const wchar_t *etiqueta, double valor,
                                             double rangoMinimo, double rangoMaximo, const wchar_t *unidad,
                                             double precision, EditDouble_t **editDouble,
                                             unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // Combines the two special cases: a value passed by copy and a unit given as text, so the
    // magnitude argument is again the fixed constant.
    Componente_t *campo = i_devuelveDouble(editdoub_creaSoloLectura_u(id, valor, rangoMinimo, rangoMaximo,
                                                                      precision, i_MAGNITUD_UNIDAD_DADA, etiqueta,
                                                                      minColumnas),
                                           editDouble);
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidadDada(unidad, conUnidades), CIERTO, vertical);
}

/* ---- Unsigned rows in a new panel ---- */

Panel_t *nousar_pnlEdit_NumeroULongConAyuda(const char *id, const char *etiqueta, const char *ayuda, ubulong *valor,
                                            ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                            EditULong_t **editULong, unsigned short minColumnas,
                                            UBBOOL conUnidades, UBBOOL vertical)
{
    // The literal 1 fills the position where the double constructors take precision; the unsigned
    // builders have no such parameter and pass the same 1 throughout. The FALSO given to the
    // shaper below leaves the unit subpanel without left alignment, unlike in the double rows.
    Componente_t *campo = i_devuelveULong(
        nousar_editulon_crea(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta, minColumnas), editULong);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades), FALSO,
                                 vertical);
}

Panel_t *nousar_pnlEdit_NumeroULongConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                              ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                              ubulong magnitud, EditULong_t **editULong, unsigned short minColumnas,
                                              UBBOOL conUnidades, UBBOOL vertical)
{
    // valor is the caller's own variable, handed over by address, in contrast to the read-only
    // builders, which receive a plain number and wrap it in a cell.
    Componente_t *campo = i_devuelveULong(
        nousar_editulon_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta, minColumnas), editULong);
    return i_pnledit_panelNumero(id, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), FALSO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroULongUdConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                                ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                                const wchar_t *unidad, EditULong_t **editULong,
                                                unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // Magnitude constant for the field, caller's text for the label, as in the double rows with a
    // given unit. Help is accepted here too and goes to the caption.
    Componente_t *campo = i_devuelveULong(nousar_editulon_crea_u(id, valor, rangoMinimo, rangoMaximo, 1,
                                                                 i_MAGNITUD_UNIDAD_DADA, etiqueta, minColumnas),
                                          editULong);
    return i_pnledit_panelNumero(id, etiqueta, ayuda, campo, i_unidadDada(unidad, conUnidades), FALSO, vertical);
}

// Release callback for the cell made in i_campoULongSoloLectura. It receives the address of the
// pointer, in the void ** form that comp_destruyeDato is given, and must name the same type,
// ubulong, that was used for the allocation.
static void i_destruyeCelda(void **celda)
{
    UBIXSPY_FREE(celda, ubulong);
}

/* A read-only field over a private cell holding valor, freed with the field. */
static Componente_t *i_campoULongSoloLectura(const char *id, const wchar_t *titulo, ubulong valor,
                                             ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                             unsigned short minColumnas, EditULong_t **editULong)
{
    // The ULong constructor wants the address of a variable, but the read-only builders are given
    // just a value. The address of the parameter would be invalid once this function returned,
    // while the field lives on, so the value is put on the heap.
    ubulong *celda = UBIXSPY_MALLOC(ubulong);
    *celda = valor;
    // The cell is filled before this call, so whatever the constructor reads through the pointer
    // is valor and not uninitialised memory. The title is wide; the 8-bit builder converts its
    // caption before getting here.
    Componente_t *campo =
        nousar_editulon_crea_u(id, celda, rangoMinimo, rangoMaximo, 1, magnitud, titulo, minColumnas);
    // Hands ownership of the cell to the component, with i_destruyeCelda as the way to release it.
    // From here on nothing else may free celda; without this call the cell would be left with no
    // owner when the function returns.
    comp_destruyeDato(campo, "unsigned long *", celda, i_destruyeCelda);
    // The field comes out of the ordinary editable constructor, so it has to be switched to
    // read-only explicitly. The handle is fetched directly for this, because the caller's
    // editULong may be NULL.
    editulon_setSoloLectura(editulon_getEditULong(campo), CIERTO);
    // The caller's handle is filled last, when the field is already read-only and the cell has its
    // owner.
    return i_devuelveULong(campo, editULong);
}

Panel_t *pnlEdit_NumeroULongSoloLectura(const char *id, const char *etiqueta, ubulong valor, ubulong rangoMinimo,
                                        ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
                                        unsigned short minColumnas, UBBOOL conUnidades, UBBOOL vertical)
{
    // Unlike the editable 8-bit builders, this one converts first and delegates the whole job to
    // the wide version, so field title and caption both come from the converted text. The local
    // keeps that text alive until the delegated call has returned.
    i_Ancho etiqueta_u(etiqueta);
    return pnlEdit_NumeroULongSoloLectura_u(id, etiqueta_u.get(), valor, rangoMinimo, rangoMaximo, magnitud,
                                            editULong, minColumnas, conUnidades, vertical);
}

Panel_t *pnlEdit_NumeroULongSoloLectura_u(const char *id, const wchar_t *etiqueta, ubulong valor,
                                          ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                          EditULong_t **editULong, unsigned short minColumnas, UBBOOL conUnidades,
                                          UBBOOL vertical)
{
    // The field arrives complete, with its cell attached and read-only set, so the shaper treats
    // it like any other numeric field.
    Componente_t *campo = i_campoULongSoloLectura(id, etiqueta, valor, rangoMinimo, rangoMaximo, magnitud,
                                                  minColumnas, editULong);
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidad(magnitud, conUnidades), FALSO, vertical);
}

Panel_t *pnlEdit_NumeroULongUdSoloLectura_u(const char *id, const wchar_t *etiqueta, ubulong valor,
                                            ubulong rangoMinimo, ubulong rangoMaximo, const wchar_t *unidad,
                                            EditULong_t **editULong, unsigned short minColumnas,
                                            UBBOOL conUnidades, UBBOOL vertical)
{
    // As in the previous builder, but the magnitude is the fixed constant and the label text comes
    // from the caller.
    Componente_t *campo = i_campoULongSoloLectura(id, etiqueta, valor, rangoMinimo, rangoMaximo,
                                                  i_MAGNITUD_UNIDAD_DADA, minColumnas, editULong);
    return i_pnledit_panelNumero(id, etiqueta, NULL, campo, i_unidadDada(unidad, conUnidades), FALSO, vertical);
}

Panel_t *nousar_pnlEdit_NumeroUShortConAyuda(const char *id, const char *etiqueta, const char *ayuda,
                                             unsigned short *valor, unsigned short rangoMinimo,
                                             unsigned short rangoMaximo, ubulong magnitud,
                                             EditUShort_t **editUShort, unsigned short minColumnas,
                                             UBBOOL conUnidades, UBBOOL vertical)
{
    // Value and limits are unsigned short, while magnitud stays ubulong as in the other rows. The
    // 1 has the same position as in the ULong constructors.
    Componente_t *campo = i_devuelveUShort(
        nousar_editusho_crea(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta, minColumnas), editUShort);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    return i_pnledit_panelNumero(id, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades), FALSO,
                                 vertical);
}

Panel_t *nousar_pnlEdit_NumeroUShortConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                               unsigned short *valor, unsigned short rangoMinimo,
                                               unsigned short rangoMaximo, ubulong magnitud,
                                               EditUShort_t **editUShort, unsigned short minColumnas,
                                               UBBOOL conUnidades, UBBOOL vertical)
{
    // No conversion is needed, so etiqueta goes unchanged both to the field and to the caption,
    // and ayuda to the caption only.
    Componente_t *campo = i_devuelveUShort(
        nousar_editusho_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta, minColumnas),
        editUShort);
    return i_pnledit_panelNumero(id, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), FALSO, vertical);
}

/* ---- Text rows in a new panel ---- */

static Componente_t *i_campoTexto(const char *id, char **variable, ubulong filas, ubulong columnas)
{
    // Exactly one row gives a single-line field; any other count, 0 included, goes to the text
    // area constructor with filas passed on unchanged. For example, filas 3 and columnas 40 call
    // it with (id, variable, 3, 40, 2), whereas filas 1 and columnas 40 use only the 40. The final
    // 2 is the same for all text areas here.
    if (filas == 1)
        return nousar_edittext_creaConDato(id, variable, columnas);
    return nousar_edittext_creaAreaTextoConDato(id, variable, filas, columnas, 2);
}

// Same choice as i_campoTexto, for a wchar_t variable. The suffix tells the type of the edited
// variable, not of the captions: i_campoTexto is also used by builders with wide captions.
static Componente_t *i_campoTexto_u(const char *id, wchar_t **variable, ubulong filas, ubulong columnas)
{
    if (filas == 1)
        return nousar_edittext_creaConDato_u(id, variable, columnas);
    return nousar_edittext_creaAreaTextoConDato_u(id, variable, filas, columnas, 2);
}

Panel_t *nousar_pnlEdit_TextoConAyuda(const char *id, const char *etiqueta, const char *ayuda, char **variable,
                                      ubulong columnas, EditText_t **editText, UBBOOL vertical)
{
    // Only the caption and the help are converted. The edited text stays 8-bit, which is why the
    // call goes to the version ending in capital U and not to the one in lower case.
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    return nousar_pnlEdit_TextoConAyuda_U(id, etiqueta_u.get(), ayuda_u.get(), variable, columnas, editText,
                                          vertical);
}

// The two wide versions differ only in the case of the last letter: _U has wide captions over a
// char ** variable, _u has wide captions over a wchar_t ** variable. The variable's type decides
// which one fits, and mixing them up is a compile error at the argument.
Panel_t *nousar_pnlEdit_TextoConAyuda_U(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                        char **variable, ubulong columnas, EditText_t **editText, UBBOOL vertical)
{
    // The row count 1 is given twice, once to select the single-line field and once to the shaper,
    // where it keeps the default alignment. The two must agree.
    Componente_t *campo = i_devuelveTexto(i_campoTexto(id, variable, 1, columnas), editText);
    return i_pnledit_panelTexto(id, etiqueta, ayuda, campo, 1, vertical);
}

Panel_t *nousar_pnlEdit_TextoConAyuda_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                        wchar_t **variable, ubulong columnas, EditText_t **editText, UBBOOL vertical)
{
    // The wide variable needs the wide field constructor, reached through i_campoTexto_u; caption,
    // help and layout are handled as in the _U version.
    Componente_t *campo = i_devuelveTexto(i_campoTexto_u(id, variable, 1, columnas), editText);
    return i_pnledit_panelTexto(id, etiqueta, ayuda, campo, 1, vertical);
}

Panel_t *pnledit_nousar_crea_area_texto(const char *id, const char *etiqueta, char **variable, ubulong filas,
                                        ubulong columnas, EditText_t **editText, UBBOOL vertical)
{
    // This builder has no help parameter; the version it calls passes NULL for it.
    i_Ancho etiqueta_u(etiqueta);
    return pnledit_nousar_crea_area_texto_U(id, etiqueta_u.get(), variable, filas, columnas, editText, vertical);
}

Panel_t *pnledit_nousar_crea_area_texto_U(const char *id, const wchar_t *etiqueta, char **variable, ubulong filas,
                                          ubulong columnas, EditText_t **editText, UBBOOL vertical)
{
    // filas is used twice: it chooses between single-line field and text area, and it tells the
    // shaper whether a horizontal row needs top alignment. With filas 1 the result is the same
    // kind of row as the plain text builders make.
    Componente_t *campo = i_devuelveTexto(i_campoTexto(id, variable, filas, columnas), editText);
    return i_pnledit_panelTexto(id, etiqueta, NULL, campo, filas, vertical);
}

Panel_t *pnledit_nousar_crea_area_texto_u(const char *id, const wchar_t *etiqueta, const wchar_t *ayuda,
                                          wchar_t **variable, ubulong filas, ubulong columnas, EditText_t **editText,
                                          UBBOOL vertical)
{
    // The only one of the three text area builders for panels that accepts help, which the shaper
    // attaches to the caption.
    Componente_t *campo = i_devuelveTexto(i_campoTexto_u(id, variable, filas, columnas), editText);
    return i_pnledit_panelTexto(id, etiqueta, ayuda, campo, filas, vertical);
}

/* ---- Double rows in a grid ---- */

void nousar_pnlEdit_setEnGridNumeroDouble(Panel_t *panel, const char *id, const char *etiqueta, double *valor,
                                          double rangoMinimo, double rangoMaximo, ubulong magnitud, double precision,
                                          EditDouble_t **editDouble, unsigned short minColumnas, UBBOOL conUnidades,
                                          ubulong fila, ubulong columna)
{
    // The grid rows without help reuse the help version. The NULL goes through i_Ancho unchanged
    // and ends in i_etiqueta, which then sets no help; this is why the called function must not
    // insist on a help text.
    nousar_pnlEdit_setEnGridNumeroDoubleConAyuda(panel, id, etiqueta, NULL, valor, rangoMinimo, rangoMaximo,
                                                 magnitud, precision, editDouble, minColumnas, conUnidades, fila,
                                                 columna);
}

void nousar_pnlEdit_setEnGridNumeroDouble_u(Panel_t *panel, const char *id, const wchar_t *etiqueta, double *valor,
                                            double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                            double precision, EditDouble_t **editDouble, unsigned short minColumnas,
                                            UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // Wide counterpart, again relying on the called function accepting a NULL help.
    nousar_pnlEdit_setEnGridNumeroDoubleConAyuda_u(panel, id, etiqueta, NULL, valor, rangoMinimo, rangoMaximo,
                                                   magnitud, precision, editDouble, minColumnas, conUnidades, fila,
                                                   columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                  const char *ayuda, double *valor, double rangoMinimo,
                                                  double rangoMaximo, ubulong magnitud, double precision,
                                                  EditDouble_t **editDouble, unsigned short minColumnas,
                                                  UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // The field is made exactly as for a panel row; only the shaper differs. Nothing is returned
    // because the row lives in the caller's grid, so editDouble is the way to get hold of the
    // field afterwards.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    // fila and columna give the caption's cell; the shaper works out the others from it. There is
    // no orientation argument, as a grid row always runs along consecutive columns.
    i_pnledit_ponEnGrid(panel, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades), fila,
                        columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                    const wchar_t *ayuda, double *valor, double rangoMinimo,
                                                    double rangoMaximo, ubulong magnitud, double precision,
                                                    EditDouble_t **editDouble, unsigned short minColumnas,
                                                    UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // Same constructor as the wide panel row, with precision before magnitud. The texts are the
    // caller's and are used without conversion.
    Componente_t *campo = i_devuelveDouble(
        editdoub_nousar_crea_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleDefecto(Panel_t *panel, const char *id, const char *etiqueta, double *valor,
                                                 double valorDefecto, double *valorPrograma, double rangoMinimo,
                                                 double rangoMaximo, ubulong magnitud, double precision,
                                                 EditDouble_t **editDouble, unsigned short minColumnas,
                                                 UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // The constructor expects valorPrograma last, after minColumnas, while this function receives
    // it next to valorDefecto. The help passed to the shaper is NULL.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision, magnitud,
                                            etiqueta, minColumnas, valorPrograma),
        editDouble);
    i_Ancho etiqueta_u(etiqueta);
    i_pnledit_ponEnGrid(panel, etiqueta_u.get(), NULL, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleDefecto_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                   double *valor, double valorDefecto, double *valorPrograma,
                                                   double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                   double precision, EditDouble_t **editDouble,
                                                   unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                   ubulong columna)
{
    // Wide constructor with the same argument order as the 8-bit one.
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto_u(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision,
                                              magnitud, etiqueta, minColumnas, valorPrograma),
        editDouble);
    i_pnledit_ponEnGrid(panel, etiqueta, NULL, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                         const char *textoAyuda, double *valor, double valorDefecto,
                                                         double *valorPrograma, double rangoMinimo,
                                                         double rangoMaximo, ubulong magnitud, double precision,
                                                         EditDouble_t **editDouble, unsigned short minColumnas,
                                                         UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // Here the help text is required, unlike in nousar_pnlEdit_setEnGridNumeroDoubleConAyuda,
    // which takes NULL. The check comes before the field is made. Callers without a help text have
    // nousar_pnlEdit_setEnGridNumeroDoubleDefecto for the same kind of row.
    vst_assert_no_null(textoAyuda);
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision, magnitud,
                                            etiqueta, minColumnas, valorPrograma),
        editDouble);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(textoAyuda);
    i_pnledit_ponEnGrid(panel, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades), fila,
                        columna);
}

void nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                           const wchar_t *textoAyuda, double *valor,
                                                           double valorDefecto, double *valorPrograma,
                                                           double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                                           double precision, EditDouble_t **editDouble,
                                                           unsigned short minColumnas, UBBOOL conUnidades,
                                                           ubulong fila, ubulong columna)
{
    // The same requirement as in the 8-bit version; nousar_pnlEdit_setEnGridNumeroDoubleDefecto_u
    // is the form without help.
    vst_assert_no_null(textoAyuda);
    Componente_t *campo = i_devuelveDouble(
        nousar_editdoub_creaConValorDefecto_u(id, valor, valorDefecto, rangoMinimo, rangoMaximo, precision,
                                              magnitud, etiqueta, minColumnas, valorPrograma),
        editDouble);
    i_pnledit_ponEnGrid(panel, etiqueta, textoAyuda, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void pnlEdit_setEnGridNumeroDoubleSoloLectura(Panel_t *panel, const char *id, const char *etiqueta, double valor,
                                              double rangoMinimo, double rangoMaximo, ubulong magnitud,
                                              double precision, EditDouble_t **editDouble,
                                              unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                              ubulong columna)
{
    // Goes through the read-only builder with help, passing NULL, so both 8-bit read-only rows
    // share one implementation.
    pnlEdit_setEnGridNumeroDoubleConAyudaSoloLectura(panel, id, etiqueta, NULL, valor, rangoMinimo, rangoMaximo,
                                                     magnitud, precision, editDouble, minColumnas, conUnidades, fila,
                                                     columna);
}

void pnlEdit_setEnGridNumeroDoubleSoloLectura_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                double valor, double rangoMinimo, double rangoMaximo,
                                                ubulong magnitud, double precision, EditDouble_t **editDouble,
                                                unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                ubulong columna)
{
    // Builds the field itself, with valor passed by value as in the read-only panel rows.
    Componente_t *campo = i_devuelveDouble(
        editdoub_creaSoloLectura_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    i_pnledit_ponEnGrid(panel, etiqueta, NULL, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void pnlEdit_setEnGridNumeroDoubleConAyudaSoloLectura(Panel_t *panel, const char *id, const char *etiqueta,
                                                      const char *ayuda, double valor, double rangoMinimo,
                                                      double rangoMaximo, ubulong magnitud, double precision,
                                                      EditDouble_t **editDouble, unsigned short minColumnas,
                                                      UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // ayuda may be NULL here, since the builder without help calls this function that way. A check
    // like the one in the default-value rows would break that call.
    Componente_t *campo = i_devuelveDouble(
        editdoub_creaSoloLectura(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, etiqueta, minColumnas),
        editDouble);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    i_pnledit_ponEnGrid(panel, etiqueta_u.get(), ayuda_u.get(), campo, i_unidad(magnitud, conUnidades), fila,
                        columna);
}

/* ---- Unsigned rows in a grid ---- */

static void i_gridULong(Panel_t *panel, const wchar_t *etiqueta, const wchar_t *ayuda, Componente_t *campo,
                        ubulong magnitud, EditULong_t **editULong, UBBOOL conUnidades, ubulong fila,
                        ubulong columna)
{
    // The return value is campo itself, so it can be ignored; the call is made only to fill
    // editULong. It is done before the field is placed in the grid, and the unit label is then
    // chosen from magnitud as in the double rows.
    i_devuelveULong(campo, editULong);
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroLong(Panel_t *panel, const char *id, const char *etiqueta, ubulong *valor,
                                        ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                        EditULong_t **editULong, unsigned short minColumnas, UBBOOL conUnidades,
                                        ubulong fila, ubulong columna)
{
    // The field is made first with the 8-bit etiqueta, and the wide copy below goes to the
    // caption. i_gridULong receives magnitud again because the label needs it independently of the
    // field.
    Componente_t *campo = nousar_editulon_crea(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                               minColumnas);
    i_Ancho etiqueta_u(etiqueta);
    i_gridULong(panel, etiqueta_u.get(), NULL, campo, magnitud, editULong, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroULong_u(Panel_t *panel, const char *id, const wchar_t *etiqueta, ubulong *valor,
                                           ubulong rangoMinimo, ubulong rangoMaximo, ubulong magnitud,
                                           EditULong_t **editULong, unsigned short minColumnas, UBBOOL conUnidades,
                                           ubulong fila, ubulong columna)
{
    // The same magnitud must go both to the constructor and to i_gridULong, otherwise field and
    // unit label would disagree.
    Componente_t *campo = nousar_editulon_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                                 minColumnas);
    i_gridULong(panel, etiqueta, NULL, campo, magnitud, editULong, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroLongDefecto(Panel_t *panel, const char *id, const char *etiqueta, ubulong *valor,
                                               ubulong valorDefecto, ubulong *valorPrograma, ubulong rangoMinimo,
                                               ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
                                               unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                               ubulong columna)
{
    // Default-value row without help: valorDefecto and valorPrograma are passed on together, in
    // the builder's order, and the called function moves valorPrograma to the end for the
    // constructor.
    nousar_pnlEdit_setEnGridNumeroULongConAyudaDefecto(panel, id, etiqueta, NULL, valor, valorDefecto,
                                                       valorPrograma, rangoMinimo, rangoMaximo, magnitud, editULong,
                                                       minColumnas, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroULongConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                 const char *textoAyuda, ubulong *valor, ubulong rangoMinimo,
                                                 ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
                                                 unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                 ubulong columna)
{
    // A help text is mandatory for this row, and the check precedes any allocation.
    // nousar_pnlEdit_setEnGridNumeroLong makes the same row without help.
    vst_assert_no_null(textoAyuda);
    Componente_t *campo = nousar_editulon_crea(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                               minColumnas);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(textoAyuda);
    i_gridULong(panel, etiqueta_u.get(), ayuda_u.get(), campo, magnitud, editULong, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroULongConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                   const wchar_t *textoAyuda, ubulong *valor, ubulong rangoMinimo,
                                                   ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
                                                   unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                   ubulong columna)
{
    // Wide version with the same mandatory help; nousar_pnlEdit_setEnGridNumeroULong_u is the one
    // to use without it.
    vst_assert_no_null(textoAyuda);
    Componente_t *campo = nousar_editulon_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                                 minColumnas);
    i_gridULong(panel, etiqueta, textoAyuda, campo, magnitud, editULong, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroULongConAyudaDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                        const char *ayuda, ubulong *valor, ubulong valorDefecto,
                                                        ubulong *valorPrograma, ubulong rangoMinimo,
                                                        ubulong rangoMaximo, ubulong magnitud,
                                                        EditULong_t **editULong, unsigned short minColumnas,
                                                        UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // ayuda is deliberately not checked for NULL: nousar_pnlEdit_setEnGridNumeroLongDefecto calls
    // in with NULL. The 1 comes after the two limits and valorPrograma closes the argument list.
    Componente_t *campo = nousar_editulon_creaConValorDefecto(id, valor, valorDefecto, rangoMinimo, rangoMaximo, 1,
                                                              magnitud, etiqueta, minColumnas, valorPrograma);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    i_gridULong(panel, etiqueta_u.get(), ayuda_u.get(), campo, magnitud, editULong, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroULongConTooltip_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                     const wchar_t *tooltip, ubulong *valor, ubulong rangoMinimo,
                                                     ubulong rangoMaximo, ubulong magnitud, EditULong_t **editULong,
                                                     unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                     ubulong columna)
{
    // In contrast to the double rows with a tooltip, the constructor is given etiqueta here, and
    // the tooltip is set on the finished component in a separate step.
    Componente_t *campo = nousar_editulon_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                                 minColumnas);
    // With a NULL tooltip the field stays as the constructor left it. The text goes on the field
    // and not on the caption, whose help is NULL in this row.
    if (tooltip != NULL)
        comp_setToolTip_u(campo, tooltip);
    i_gridULong(panel, etiqueta, NULL, campo, magnitud, editULong, conUnidades, fila, columna);
}

// UShort version of i_gridULong: it fills the optional handle, picks the unit label from magnitud
// and places the row. The builders only have to make the field and, for 8-bit texts, keep the
// converted copies alive during this call.
static void i_gridUShort(Panel_t *panel, const wchar_t *etiqueta, const wchar_t *ayuda, Componente_t *campo,
                         ubulong magnitud, EditUShort_t **editUShort, UBBOOL conUnidades, ubulong fila,
                         ubulong columna)
{
    i_devuelveUShort(campo, editUShort);
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, i_unidad(magnitud, conUnidades), fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroUShortConAyuda(Panel_t *panel, const char *id, const char *etiqueta,
                                                  const char *ayuda, unsigned short *valor,
                                                  unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                  ubulong magnitud, EditUShort_t **editUShort,
                                                  unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                  ubulong columna)
{
    // ayuda is optional for the UShort rows; NULL passes through the conversion and gives a
    // caption without help.
    Componente_t *campo = nousar_editusho_crea(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                               minColumnas);
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    i_gridUShort(panel, etiqueta_u.get(), ayuda_u.get(), campo, magnitud, editUShort, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroUShortConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                    const wchar_t *ayuda, unsigned short *valor,
                                                    unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                    ubulong magnitud, EditUShort_t **editUShort,
                                                    unsigned short minColumnas, UBBOOL conUnidades, ubulong fila,
                                                    ubulong columna)
{
    // Wide texts, so field and caption receive the same etiqueta pointer. The caller's handle is
    // filled later, inside i_gridUShort.
    Componente_t *campo = nousar_editusho_crea_u(id, valor, rangoMinimo, rangoMaximo, 1, magnitud, etiqueta,
                                                 minColumnas);
    i_gridUShort(panel, etiqueta, ayuda, campo, magnitud, editUShort, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroUShortDefecto(Panel_t *panel, const char *id, const char *etiqueta,
                                                 unsigned short *valor, unsigned short valorDefecto,
                                                 unsigned short *valorPrograma, unsigned short rangoMinimo,
                                                 unsigned short rangoMaximo, ubulong magnitud,
                                                 EditUShort_t **editUShort, unsigned short minColumnas,
                                                 UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // valorDefecto and both limits are adjacent unsigned short arguments, so their order needs
    // care: default, minimum, maximum, then the 1. valorPrograma goes last.
    Componente_t *campo = nousar_editusho_creaConValorDefecto(id, valor, valorDefecto, rangoMinimo, rangoMaximo, 1,
                                                              magnitud, etiqueta, minColumnas, valorPrograma);
    i_Ancho etiqueta_u(etiqueta);
    i_gridUShort(panel, etiqueta_u.get(), NULL, campo, magnitud, editUShort, conUnidades, fila, columna);
}

void nousar_pnlEdit_setEnGridNumeroUShortDefecto_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                   unsigned short *valor, unsigned short valorDefecto,
                                                   unsigned short *valorPrograma, unsigned short rangoMinimo,
                                                   unsigned short rangoMaximo, ubulong magnitud,
                                                   EditUShort_t **editUShort, unsigned short minColumnas,
                                                   UBBOOL conUnidades, ubulong fila, ubulong columna)
{
    // Wide counterpart with the same argument order. No help can be given in this row, hence the
    // NULL below.
    Componente_t *campo = nousar_editusho_creaConValorDefecto_u(id, valor, valorDefecto, rangoMinimo, rangoMaximo,
                                                                1, magnitud, etiqueta, minColumnas, valorPrograma);
    i_gridUShort(panel, etiqueta, NULL, campo, magnitud, editUShort, conUnidades, fila, columna);
}

/* ---- Text rows in a grid ---- */

void nousar_pnlEdit_setEnGridTextoConAyuda(Panel_t *panel, const char *id, const char *etiqueta, const char *ayuda,
                                           char **variable, EditText_t **editText, ubulong columnas, ubulong fila,
                                           ubulong columna)
{
    // Converts caption and help and leaves the edited variable as char **, so the call goes to the
    // version with _a_ in its name, which pairs wide captions with an 8-bit variable.
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    nousar_pnlEdit_setEnGridTexto_a_ConAyuda_u(panel, id, etiqueta_u.get(), ayuda_u.get(), variable, editText,
                                               columnas, fila, columna);
}

void nousar_pnlEdit_setEnGridTextoConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                             const wchar_t *ayuda, wchar_t **variable, EditText_t **editText,
                                             ubulong columnas, ubulong fila, ubulong columna)
{
    // In the grid text builders editText comes before columnas, the reverse of the panel builders.
    // columnas is the width of the field and columna the cell in the grid; all these counts are
    // ubulong, so a mix-up would compile.
    Componente_t *campo = i_devuelveTexto(i_campoTexto_u(id, variable, 1, columnas), editText);
    // The NULL is the unit: text rows have none, so they occupy two cells, columna and columna +
    // 1.
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, NULL, fila, columna);
}

void nousar_pnlEdit_setEnGridTexto_a_ConAyuda_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                                const wchar_t *ayuda, char **variable, EditText_t **editText,
                                                ubulong columnas, ubulong fila, ubulong columna)
{
    // Differs from the previous builder only in the variable's type, which selects i_campoTexto
    // and with it the 8-bit field constructors.
    Componente_t *campo = i_devuelveTexto(i_campoTexto(id, variable, 1, columnas), editText);
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, NULL, fila, columna);
}

void pnledit_nousar_set_en_grid_area_texto(Panel_t *panel, const char *id, const char *etiqueta, char **variable,
                                           const char *ayuda, ubulong filas, ubulong columnas,
                                           EditText_t **editText, ubulong fila, ubulong columna)
{
    // In the grid text areas variable comes before ayuda, unlike in the single-line rows. Both
    // captions are wide from here on, while the edited text remains 8-bit.
    i_Ancho etiqueta_u(etiqueta), ayuda_u(ayuda);
    pnledit_nousar_set_en_grid_area_textoU(panel, id, etiqueta_u.get(), variable, ayuda_u.get(), filas, columnas,
                                           editText, fila, columna);
}

void pnledit_nousar_set_en_grid_area_textoU(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                            char **variable, const wchar_t *ayuda, ubulong filas, ubulong columnas,
                                            EditText_t **editText, ubulong fila, ubulong columna)
{
    // Calls the text area constructor directly instead of i_campoTexto, so filas 1 still gives a
    // text area here, whereas the panel version would make a single-line field. filas and columnas
    // size the field; fila and columna place the row.
    Componente_t *campo =
        i_devuelveTexto(nousar_edittext_creaAreaTextoConDato(id, variable, filas, columnas, 2), editText);
    // The text area fills one cell whatever its filas: with filas 5 and fila 2 it still goes to
    // (2, columna + 1), so the next row of the grid is fila 3. The shaper sets no top alignment,
    // unlike the horizontal panel rows.
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, NULL, fila, columna);
}

void pnledit_nousar_set_en_grid_area_texto_u(Panel_t *panel, const char *id, const wchar_t *etiqueta,
                                             wchar_t **variable, const wchar_t *ayuda, ubulong filas,
                                             ubulong columnas, EditText_t **editText, ubulong fila, ubulong columna)
{
    // The wide variable needs the wide area constructor; as in the 8-bit version, the row count
    // does not change the kind of field.
    Componente_t *campo =
        i_devuelveTexto(nousar_edittext_creaAreaTextoConDato_u(id, variable, filas, columnas, 2), editText);
    i_pnledit_ponEnGrid(panel, etiqueta, ayuda, campo, NULL, fila, columna);
}
