/* Unsigned-long fields: the numeric core over the caller's 32-bit unsigned
 * value. The core holds doubles; they are read back as integers rounded to
 * the nearest one (the previous value truncated), bounded to 0..ULONG_MAX so
 * that no legal value, nor a typed one read while editing, asserts. */
#define VST_LUGAR "editulon (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "fields/editnum.h"
#include "core/vstassert.h"

#include <vestrol/editulon.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Must be the same text when the record is attached to the core and when editulon_getEditULong
// asks for it back, so both places take it from this macro.
#define i_TIPO "struct EditULong_t *"

// Typed record that hangs from one numeric core; the number itself lives in the core, not here.
// valorPrograma points at the caller's memory, is not freed with the record, and stays NULL in
// fields created without a default value.
struct EditULong_t {
    EditNum_t *editNum;
    ubulong valorDefecto;
    ubulong *valorPrograma;
};

// Gives the rounded reading of a core number: 7.6 comes back as 8, and a typed 5000000000 comes
// back as the upper bound, 4294967295.
static ubulong i_aULong(double valor)
{
    return editnum_nousar_aEntero(valor, UB_ULONG_MAX);
}

// Handed to the core at creation as the destructor of the attached record. It frees the record
// alone; the core and the caller's variables are left untouched.
static void i_destruyeEditULong(void **dato)
{
    vst_assert_no_null(dato);
    UBIXSPY_FREE(dato, EditULong_t);
}

// Result callback registered with the core: copies the field's number into the caller's variable,
// which arrives as datos, and returns the core's changed flag. paraCerrar plays no part, so the
// store is the same for either value.
static UBBOOL i_gestionaResultado(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    ubulong *variable = static_cast<ubulong *>(datos);
    vst_assert_no_null(variable);
    EditULong_t *editULong = editulon_getEditULong(comp);
    double valor = 0.;
    // The variable is written after this call whatever the flag says, so a FALSO result does not
    // mean that the store was skipped.
    UBBOOL cambiado = editnum_actualizaResultado(editULong->editNum, &valor);
    *variable = i_aULong(valor);
    return cambiado;
}

// Common end of all the constructors. A NULL vacio means that the caller has no variable for the
// empty state; the pointer goes to the core as it is.
static EditULong_t *i_editulon_crea(const char *id, ubulong *valor, UBBOOL *vacio, ubulong rangoMinimo,
                                    ubulong rangoMaximo, ubulong precision, ubulong magnitud, const wchar_t *titulo,
                                    unsigned short minColumnas)
{
    // The type is unsigned, so 0 is the one value rejected here.
    if (precision < 1)
        error_interno("precision>=1", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(valor);
    /* The core first: its checks fail before anything of this record exists. */
    EditNum_t *editNum = editnum_crea(id, editulon_ulongADouble(*valor), vacio, editulon_ulongADouble(rangoMinimo),
                                      editulon_ulongADouble(rangoMaximo), editulon_ulongADouble(precision), magnitud,
                                      titulo, minColumnas, EDIT_ULONG, FALSO);
    EditULong_t *editULong = UBIXSPY_CALLOC(1, EditULong_t);
    editULong->editNum = editNum;
    editULong->valorDefecto = 0;
    editULong->valorPrograma = NULL;
    // Attached once the record is filled in, since the core can reach it from here on. The last
    // argument returns as datos in i_gestionaResultado, so the caller's variable must stay valid
    // for as long as results can be collected.
    editnum_nousar_enlazaTipado(editULong->editNum, i_TIPO, editULong, i_destruyeEditULong, i_gestionaResultado, valor);
    return editULong;
}

// Narrow-title entry: widens the title and goes on through i_editulon_crea, so both title types
// share the same checks.
static EditULong_t *i_crea8(const char *id, ubulong *valor, UBBOOL *vacio, ubulong rangoMinimo, ubulong rangoMaximo,
                            ubulong precision, ubulong magnitud, const char *titulo, unsigned short minColumnas)
{
    // A NULL title is replaced before the conversion. The converter is a local that lives until
    // the return, which keeps the wide text available during the whole creation call.
    TextoAncho tituloU(titulo != NULL ? titulo : "");
    EditULong_t *editULong =
        i_editulon_crea(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, tituloU.get(),
                        minColumnas);
    return editULong;
}

/* ---- Default values ---- */

static void i_restaura(Componente_t *comp)
{
    // Puts the default in the field without touching *valorPrograma; that waits for i_guarda. With
    // a default of 10 and a program value of 25, the field goes to 10 while the program value is
    // still 25.
    EditULong_t *editULong = editulon_getEditULong(comp);
    vst_assert_no_null(editULong->valorPrograma);
    editulon_setNumero(editULong, editULong->valorDefecto);
    // The set above asks for no notice, so the action is raised here, once the new number is
    // already in place for whoever handles it.
    comp_provocaAccionCodigo(comp);
}

static void i_guarda(Componente_t *comp)
{
    EditULong_t *editULong = editulon_getEditULong(comp);
    vst_assert_no_null(editULong->valorPrograma);
    *editULong->valorPrograma = editulon_getNumero(editULong);
}

// Compares the stored program value with the field as it stands. With 25 stored and 10 in the
// field the answer is FALSO; after i_guarda stores the 10 it is CIERTO.
static UBBOOL i_esValorPrograma(Componente_t *comp)
{
    EditULong_t *editULong = editulon_getEditULong(comp);
    vst_assert_no_null(editULong->valorPrograma);
    return *editULong->valorPrograma == editulon_getNumero(editULong) ? CIERTO : FALSO;
}

// Turns a plain field into one with a default. Both values are set before the three functions are
// registered, because those functions assert that valorPrograma is not NULL.
static Componente_t *i_conValorDefecto(EditULong_t *editULong, ubulong valorDefecto, ubulong *valorPrograma)
{
    editULong->valorDefecto = valorDefecto;
    editULong->valorPrograma = valorPrograma;
    Componente_t *comp = editulon_getComp(editULong);
    comp_nousar_setFuncionesDialogoOpciones(comp, i_restaura, i_guarda, i_esValorPrograma);
    return comp;
}

/* ---- Constructors ---- */

Componente_t *nousar_editulon_crea(const char *id, ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                   ubulong precision, ubulong magnitud, const char *titulo, unsigned short minColumnas)
{
    return editulon_getComp(
        i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

Componente_t *nousar_editulon_crea_u(const char *id, ubulong *valor, ubulong rangoMinimo, ubulong rangoMaximo,
                                     ubulong precision, ubulong magnitud, const wchar_t *titulo,
                                     unsigned short minColumnas)
{
    return editulon_getComp(
        i_editulon_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

// Variant for fields that may be empty: vacio is mandatory here, while the plain constructors pass
// NULL. Note that vacio comes before valor in this signature and after it in the internal
// functions.
Componente_t *nousar_editulon_crea_vacio(const char *id, UBBOOL *vacio, ubulong *valor, ubulong rangoMinimo,
                                         ubulong rangoMaximo, ubulong precision, ubulong magnitud, const char *titulo,
                                         unsigned short minColumnas)
{
    vst_assert_no_null(vacio);
    return editulon_getComp(
        i_crea8(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

Componente_t *nousar_editulon_crea_vacio_u(const char *id, UBBOOL *vacio, ubulong *valor, ubulong rangoMinimo,
                                           ubulong rangoMaximo, ubulong precision, ubulong magnitud,
                                           const wchar_t *titulo, unsigned short minColumnas)
{
    vst_assert_no_null(vacio);
    return editulon_getComp(
        i_editulon_crea(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas));
}

// Works with two caller variables: valor gives the initial number and receives the result,
// valorPrograma is written by i_guarda. valorDefecto is not shown at creation; it enters the field
// through i_restaura.
Componente_t *nousar_editulon_creaConValorDefecto(const char *id, ubulong *valor, ubulong valorDefecto,
                                                  ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                                  ubulong magnitud, const char *titulo, unsigned short minColumnas,
                                                  ubulong *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    EditULong_t *editULong =
        i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas);
    return i_conValorDefecto(editULong, valorDefecto, valorPrograma);
}

Componente_t *nousar_editulon_creaConValorDefecto_u(const char *id, ubulong *valor, ubulong valorDefecto,
                                                    ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                                    ubulong magnitud, const wchar_t *titulo, unsigned short minColumnas,
                                                    ubulong *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    EditULong_t *editULong =
        i_editulon_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas);
    return i_conValorDefecto(editULong, valorDefecto, valorPrograma);
}

/* ---- Getters ---- */

EditULong_t *editulon_getEditULong(Componente_t *comp)
{
    // The kind is checked before the record is fetched, because the static_cast below cannot
    // verify what the pointer really is.
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert(edit->tipo == EDIT_ULONG);
    return static_cast<EditULong_t *>(editnum_nousar_obtenDatoGenerico(comp, i_TIPO));
}

// Valid for events whose component is an unsigned-long field; for other kinds of edit the assert
// in editulon_getEditULong fires.
EditULong_t *editulon_getEditULongEvento(const EventoAccion_t *evt)
{
    return editulon_getEditULong(evtaccion_getComponente(evt));
}

Componente_t *editulon_getComp(const EditULong_t *editULong)
{
    vst_assert_no_null(editULong);
    return editnum_getComp(editULong->editNum);
}

EditNum_t *editulon_getEditNum(const EditULong_t *editULong)
{
    vst_assert_no_null(editULong);
    return editULong->editNum;
}

// Has no check of its own: editulon_getComp asserts the record before the text field is looked up.
void editulon_anadeReceptorCambio(EditULong_t *editULong, ReceptorAccion_t *receptor)
{
    edittext_anadeReceptorCambio(edittext_getEdit(editulon_getComp(editULong)), receptor);
}

ubulong editulon_getNumero(const EditULong_t *editULong)
{
    vst_assert_no_null(editULong);
    return i_aULong(editnum_getNumero(editULong->editNum));
}

// Reads the number being typed rather than the accepted one, with the same rounding and bounds as
// editulon_getNumero.
ubulong editulon_getNumeroActualEdicion(const EditULong_t *editULong)
{
    vst_assert_no_null(editULong);
    return i_aULong(editnum_getNumeroActualEdicion(editULong->editNum));
}

ubulong editulon_getNumeroPrevio(const EditULong_t *editULong)
{
    vst_assert_no_null(editULong);
    // Truncates where the other getters round: a previous value of 7.6 gives 7 here.
    return editnum_nousar_aEnteroTruncado(editnum_getNumeroPrevio(editULong->editNum), UB_ULONG_MAX);
}

void editulon_getRangoYValor(const EditULong_t *editULong, ubulong *rangoMinimo, ubulong *rangoMaximo, ubulong *valor)
{
    vst_assert_no_null(editULong);
    vst_assert_no_null(rangoMinimo);
    vst_assert_no_null(rangoMaximo);
    vst_assert_no_null(valor);
    // The core fills doubles, so it needs these temporaries. The three output pointers are all
    // mandatory, and none is written until the core has answered.
    double minimo = 0., maximo = 0., actual = 0.;
    editnum_getRangoYValor(editULong->editNum, &minimo, &maximo, &actual);
    *rangoMinimo = i_aULong(minimo);
    *rangoMaximo = i_aULong(maximo);
    *valor = i_aULong(actual);
}

/* ---- Setters ---- */

void editulon_setNumero(EditULong_t *editULong, ubulong valor)
{
    vst_assert_no_null(editULong);
    // FALSO makes this the silent set; editulon_setNumeroYAvisa differs just in passing CIERTO.
    editnum_setNumero(editULong->editNum, editulon_ulongADouble(valor), FALSO);
}

void editulon_setNumeroYAvisa(EditULong_t *editULong, ubulong valor)
{
    vst_assert_no_null(editULong);
    editnum_setNumero(editULong->editNum, editulon_ulongADouble(valor), CIERTO);
}

// The number is set first so that the data-change processing already finds it in the field.
void editulon_setNumero_ProvocaCambioDatos(EditULong_t *editULong, ubulong valor)
{
    editulon_setNumero(editULong, valor);
    vestrol_procesa_cambio_datos(editulon_getComp(editULong));
}

// Range and value travel in one call because either alone could clash with the other: going from
// 1..10 holding 5 to 100..200 holding 150, the 5 does not fit the new range nor the 150 the old
// one.
void editulon_setRangoYValor(EditULong_t *editULong, ubulong rangoMinimo, ubulong rangoMaximo, ubulong valor)
{
    vst_assert_no_null(editULong);
    editnum_setRangoYValor(editULong->editNum, editulon_ulongADouble(rangoMinimo), editulon_ulongADouble(rangoMaximo),
                           editulon_ulongADouble(valor));
}

void editulon_setSoloLectura(EditULong_t *editULong, UBBOOL soloLectura)
{
    vst_assert_no_null(editULong);
    editnum_setSoloLectura(editULong->editNum, soloLectura);
}

void editulon_setSeleccionCompleta(Componente_t *comp)
{
    // Acts on the text field directly, without going through the record, so the kind has to be
    // asserted here too.
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert(edit->tipo == EDIT_ULONG);
    edittext_setSeleccionCompleta(edit);
}

// Every number that goes into the core passes through here. The conversion is exact: a double has
// 53 bits of precision and the value needs 32, so 4294967295 survives the round trip.
double editulon_ulongADouble(ubulong valor)
{
    return (double)valor;
}
