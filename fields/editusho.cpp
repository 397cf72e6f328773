/* Unsigned-short fields: the numeric core over the caller's 16-bit unsigned
 * value, never empty. The core holds doubles; they are read back as integers
 * rounded to the nearest one (the previous value truncated), bounded to
 * 0..USHRT_MAX so that no legal value, nor a typed one read while editing,
 * asserts. */
#define VST_LUGAR "editusho (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "fields/editnum.h"
#include "core/vstassert.h"

#include <vestrol/editusho.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Tag that identifies the attached record. The attach in i_editusho_crea and the lookup in
// editusho_getEditUShort must use the same text, or the record would not be recognised as this
// type.
#define i_TIPO "struct EditUShort_t *"

// Adds the 16-bit view to a numeric core, which is where the current number is kept. The last two
// members serve fields with a default value; valorPrograma is NULL in the rest and refers to
// memory of the caller, not of the record.
struct EditUShort_t {
    EditNum_t *editNum;
    unsigned short valorDefecto;
    unsigned short *valorPrograma;
};

// The bound is applied before the narrowing cast, and the order matters: a typed 70000 becomes
// 65535, whereas a bare cast to 16 bits would wrap it to 4464.
static unsigned short i_aUShort(double valor)
{
    return (unsigned short)editnum_nousar_aEntero(valor, UB_USHRT_MAX);
}

// The core receives this function together with the record. Just the record is released, so the
// core must be destroyed by its own path and valorPrograma remains the caller's.
static void i_destruyeEditUShort(void **dato)
{
    vst_assert_no_null(dato);
    UBIXSPY_FREE(dato, EditUShort_t);
}

// Collects the result for the variable bound at creation, which must really be an unsigned short,
// since the cast from void * checks nothing. The return value is the core's answer on whether the
// number changed.
static UBBOOL i_gestionaResultado(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    unsigned short *variable = static_cast<unsigned short *>(datos);
    vst_assert_no_null(variable);
    EditUShort_t *editShort = editusho_getEditUShort(comp);
    double valor = 0.;
    // The core leaves its number in the local double and the conversion to 16 bits comes
    // afterwards; the store takes place for both values of cambiado.
    UBBOOL cambiado = editnum_actualizaResultado(editShort->editNum, &valor);
    *variable = i_aUShort(valor);
    return cambiado;
}

// Both title variants end here. The NULL given to the core in the place of vacio is what makes
// these fields have no empty state.
static EditUShort_t *i_editusho_crea(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                                     unsigned short rangoMaximo, unsigned short precision, ubulong magnitud,
                                     const wchar_t *titulo, unsigned short minColumnas)
{
    // Rejects a precision of 0, the one unsigned value below 1, before it reaches the core.
    if (precision < 1)
        error_interno("precision>=1", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(valor);
    /* The core first: its checks fail before anything of this record exists. */
    EditNum_t *editNum = editnum_crea(id, editusho_ushortADouble(*valor), NULL, editusho_ushortADouble(rangoMinimo),
                                      editusho_ushortADouble(rangoMaximo), editusho_ushortADouble(precision), magnitud,
                                      titulo, minColumnas, EDIT_USHORT, FALSO);
    EditUShort_t *editShort = UBIXSPY_CALLOC(1, EditUShort_t);
    editShort->editNum = editNum;
    editShort->valorDefecto = 0;
    editShort->valorPrograma = NULL;
    // Last step, with the record complete: it gives the core the record, its destructor, the
    // result callback and the caller's variable. That variable is written through later, so it
    // must outlive the field's use of it.
    editnum_nousar_enlazaTipado(editShort->editNum, i_TIPO, editShort, i_destruyeEditUShort, i_gestionaResultado,
                                valor);
    return editShort;
}

static EditUShort_t *i_crea8(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                             unsigned short rangoMaximo, unsigned short precision, ubulong magnitud, const char *titulo,
                             unsigned short minColumnas)
{
    // Guards the conversion against a NULL title. The wide text belongs to this local object, so
    // it has to exist until i_editusho_crea returns.
    TextoAncho tituloU(titulo != NULL ? titulo : "");
    EditUShort_t *editShort =
        i_editusho_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, tituloU.get(), minColumnas);
    return editShort;
}

/* ---- Default values ---- */

static void i_restaura(Componente_t *comp)
{
    EditUShort_t *editShort = editusho_getEditUShort(comp);
    vst_assert_no_null(editShort->valorPrograma);
    // Changes the field alone; the program value keeps its old number until i_guarda runs. The set
    // is silent, hence the explicit action on the next line, raised when the default is already
    // readable.
    editusho_setNumero(editShort, editShort->valorDefecto);
    comp_provocaAccionCodigo(comp);
}

// Stores the field's number as the new program value, after which i_esValorPrograma answers CIERTO
// until one of the two changes.
static void i_guarda(Componente_t *comp)
{
    EditUShort_t *editShort = editusho_getEditUShort(comp);
    vst_assert_no_null(editShort->valorPrograma);
    *editShort->valorPrograma = editusho_getNumero(editShort);
}

// Compares in 16 bits, after rounding and bounding: a core number of 12.4 counts as equal to a
// stored 12.
static UBBOOL i_esValorPrograma(Componente_t *comp)
{
    EditUShort_t *editShort = editusho_getEditUShort(comp);
    vst_assert_no_null(editShort->valorPrograma);
    return *editShort->valorPrograma == editusho_getNumero(editShort) ? CIERTO : FALSO;
}

// Fills in the default and the program pointer before registering the functions that depend on
// them. A field that skips this step keeps valorPrograma at NULL, and those functions would assert
// on it.
static Componente_t *i_conValorDefecto(EditUShort_t *editShort, unsigned short valorDefecto,
                                       unsigned short *valorPrograma)
{
    editShort->valorDefecto = valorDefecto;
    editShort->valorPrograma = valorPrograma;
    Componente_t *comp = editusho_getComp(editShort);
    comp_nousar_setFuncionesDialogoOpciones(comp, i_restaura, i_guarda, i_esValorPrograma);
    return comp;
}

/* ---- Constructors ---- */

Componente_t *nousar_editusho_crea(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                                   unsigned short rangoMaximo, unsigned short precision, ubulong magnitud,
                                   const char *titulo, unsigned short minColumnas)
{
    return editusho_getComp(i_crea8(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

Componente_t *nousar_editusho_crea_u(const char *id, unsigned short *valor, unsigned short rangoMinimo,
                                     unsigned short rangoMaximo, unsigned short precision, ubulong magnitud,
                                     const wchar_t *titulo, unsigned short minColumnas)
{
    return editusho_getComp(
        i_editusho_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

// The field starts with *valor, not with valorDefecto. From then on valor receives the result of
// the field and valorPrograma the number kept by i_guarda, so they are two separate destinations.
Componente_t *nousar_editusho_creaConValorDefecto(const char *id, unsigned short *valor, unsigned short valorDefecto,
                                                  unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                  unsigned short precision, ubulong magnitud, const char *titulo,
                                                  unsigned short minColumnas, unsigned short *valorPrograma)
{
    // Checked before the field is created, so a NULL pointer is reported with nothing built yet.
    vst_assert_no_null(valorPrograma);
    EditUShort_t *editShort = i_crea8(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas);
    return i_conValorDefecto(editShort, valorDefecto, valorPrograma);
}

Componente_t *nousar_editusho_creaConValorDefecto_u(const char *id, unsigned short *valor, unsigned short valorDefecto,
                                                    unsigned short rangoMinimo, unsigned short rangoMaximo,
                                                    unsigned short precision, ubulong magnitud, const wchar_t *titulo,
                                                    unsigned short minColumnas, unsigned short *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    EditUShort_t *editShort =
        i_editusho_crea(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas);
    return i_conValorDefecto(editShort, valorDefecto, valorPrograma);
}

/* ---- Getters ---- */

EditUShort_t *editusho_getEditUShort(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    // An edit of another kind must stop here: the record is recovered by a static_cast, which
    // would accept a pointer to a different type.
    vst_assert(edit->tipo == EDIT_USHORT);
    return static_cast<EditUShort_t *>(editnum_nousar_obtenDatoGenerico(comp, i_TIPO));
}

// Takes the component from an action event, which has to come from the unsigned-short field
// itself; the kind assert covers other edits.
EditUShort_t *editusho_getEditUShortEvento(const EventoAccion_t *evt)
{
    return editusho_getEditUShort(evtaccion_getComponente(evt));
}

// Same lookup for component events, which carry their component in a different event type.
EditUShort_t *editusho_getEditUShortEventoComp(const EventoComp_t *evt)
{
    return editusho_getEditUShort(evtcomp_getComponente(evt));
}

Componente_t *editusho_getComp(const EditUShort_t *editShort)
{
    vst_assert_no_null(editShort);
    return editnum_getComp(editShort->editNum);
}

EditNum_t *editusho_getEditNum(const EditUShort_t *editShort)
{
    vst_assert_no_null(editShort);
    return editShort->editNum;
}

// The change receiver is attached to the text field under the core, reached through the component;
// a NULL record is caught on the way by editusho_getComp.
void editusho_anadeReceptorCambio(EditUShort_t *editShort, ReceptorAccion_t *receptor)
{
    edittext_anadeReceptorCambio(edittext_getEdit(editusho_getComp(editShort)), receptor);
}

unsigned short editusho_getNumero(const EditUShort_t *editShort)
{
    vst_assert_no_null(editShort);
    return i_aUShort(editnum_getNumero(editShort->editNum));
}

// Useful while the user types, when the number may still be outside the field's range; the result
// is bounded to 16 bits, not to that range.
unsigned short editusho_getNumeroActualEdicion(const EditUShort_t *editShort)
{
    vst_assert_no_null(editShort);
    return i_aUShort(editnum_getNumeroActualEdicion(editShort->editNum));
}

unsigned short editusho_getNumeroPrevio(const EditUShort_t *editShort)
{
    vst_assert_no_null(editShort);
    // Truncation instead of rounding, so 12.9 gives 12. The bound is again applied before the
    // cast, to avoid wrapping.
    return (unsigned short)editnum_nousar_aEnteroTruncado(editnum_getNumeroPrevio(editShort->editNum), UB_USHRT_MAX);
}

void editusho_getRangoYValor(const EditUShort_t *editShort, unsigned short *rangoMinimo, unsigned short *rangoMaximo,
                             unsigned short *valor)
{
    vst_assert_no_null(editShort);
    vst_assert_no_null(rangoMinimo);
    vst_assert_no_null(rangoMaximo);
    vst_assert_no_null(valor);
    // Doubles for the core to fill; each one is then converted separately into its mandatory
    // output.
    double minimo = 0., maximo = 0., actual = 0.;
    editnum_getRangoYValor(editShort->editNum, &minimo, &maximo, &actual);
    *rangoMinimo = i_aUShort(minimo);
    *rangoMaximo = i_aUShort(maximo);
    *valor = i_aUShort(actual);
}

/* ---- Setters ---- */

void editusho_setNumero(EditUShort_t *editShort, unsigned short valor)
{
    vst_assert_no_null(editShort);
    editnum_setNumero(editShort->editNum, editusho_ushortADouble(valor), FALSO);
}

// Same path as editusho_setNumero, but the CIERTO asks the core to give notice of the change.
void editusho_setNumeroYAvisa(EditUShort_t *editShort, unsigned short valor)
{
    vst_assert_no_null(editShort);
    editnum_setNumero(editShort->editNum, editusho_ushortADouble(valor), CIERTO);
}

// Passes the three numbers together so that the core can judge the value against the new range:
// moving from 0..50 to 60..90 with 75 would fail in two steps, as 75 is outside the old limits.
void editusho_setRangoYValor(EditUShort_t *editShort, unsigned short rangoMinimo, unsigned short rangoMaximo,
                             unsigned short valor)
{
    vst_assert_no_null(editShort);
    editnum_setRangoYValor(editShort->editNum, editusho_ushortADouble(rangoMinimo), editusho_ushortADouble(rangoMaximo),
                           editusho_ushortADouble(valor));
}

void editusho_setSoloLectura(EditUShort_t *editShort, UBBOOL soloLectura)
{
    vst_assert_no_null(editShort);
    editnum_setSoloLectura(editShort->editNum, soloLectura);
}

// Entry conversion for values, limits and precision. A 16-bit integer fits exactly in a double, so
// nothing is lost on the way into the core.
double editusho_ushortADouble(unsigned short valor)
{
    return (double)valor;
}
