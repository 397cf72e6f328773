/* Double fields: the numeric core over the caller's double. */
#define VST_LUGAR "editdoub (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "fields/editnum.h"
#include "core/vstassert.h"

#include <vestrol/editdoub.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>

// Puts a caller's double behind a numeric text field, leaving parsing, range checks and display to
// the EditNum_t core. Creation builds the core, then a small record that is attached to the
// component under the i_TIPO tag; from there editdoub_getEditDouble finds the record again, so
// nothing here can be looked up before that binding. Reads and writes go from the record to the
// core, and the result handler copies the core's value into the caller's variable. Fields with a
// default also keep a program variable, which the dialog's option functions restore from, save to
// and compare with.
#define i_TIPO "struct EditDouble_t *"
/* How near the program value counts as the field's value. */
#define i_PRECISION_IGUAL_PROGRAMA 1e-6

// Lives as named data of the text field's component and is released with it, so callers never free
// it.
struct EditDouble_t {
    // Not owned: the core registers its own destructor on the same component.
    EditNum_t *editNum;
    double valorDefecto;
    // NULL in a field created without a default value; the option functions assert on it.
    double *valorPrograma;
};

static void i_destruyeEditDouble(void **dato)
{
    vst_assert_no_null(dato);
    // Frees this record alone. Freeing editNum here too would release it twice, since
    // i_destruyeEditNum already does so.
    UBIXSPY_FREE(dato, EditDouble_t);
}

// Hands the field's value back to the caller's double, in the same way whether or not the dialog
// is closing. The variable is written even when the result is FALSO.
static UBBOOL i_gestionaResultado(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    double *variable = static_cast<double *>(datos);
    vst_assert_no_null(variable);
    EditDouble_t *editDouble = editdoub_getEditDouble(comp);
    double valor = 0.;
    // The core compares with the value given at creation, not with the last one handed over. A
    // field created with 12 in a range of 0 to 10 holds 10, so it reports a change though nobody
    // typed. For fields that may be empty, this call also writes the empty flag back.
    UBBOOL cambiado = editnum_actualizaResultado(editDouble->editNum, &valor);
    *variable = valor;
    return cambiado;
}

static EditDouble_t *i_editdoub_crea(const char *id, double *valor, UBBOOL *vacio, double rangoMinimo,
                                     double rangoMaximo, double precision, ubulong magnitud, const wchar_t *titulo,
                                     unsigned short minColumnas, UBBOOL moneda)
{
    // The pointer serves twice: its value is read now, and the pointer itself is kept as the
    // variable for i_gestionaResultado. The double must therefore outlive the field.
    vst_assert_no_null(valor);
    /* The core first: its checks fail before anything of this record exists. */
    EditNum_t *editNum = editnum_crea(id, *valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, titulo,
                                       minColumnas, EDIT_DOUBLE, moneda);
    EditDouble_t *editDouble = UBIXSPY_CALLOC(1, EditDouble_t);
    editDouble->editNum = editNum;
    editDouble->valorDefecto = 0.;
    editDouble->valorPrograma = NULL;
    // Installs the validator, the tagged record, the result handler and the destructor in one go.
    // editNum must be set in the record by now, since the getters go through it.
    editnum_nousar_enlazaTipado(editDouble->editNum, i_TIPO, editDouble, i_destruyeEditDouble, i_gestionaResultado,
                                valor);
    return editDouble;
}

static Componente_t *i_crea8(const char *id, double *valor, UBBOOL *vacio, double rangoMinimo, double rangoMaximo,
                             double precision, ubulong magnitud, const char *titulo, unsigned short minColumnas,
                             UBBOOL moneda)
{
    // A null title becomes the empty text here; the wide constructors pass theirs on as received.
    TextoAncho tituloU(titulo != NULL ? titulo : "");
    EditDouble_t *editDouble = i_editdoub_crea(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud,
                                               tituloU.get(), minColumnas, moneda);
    return editdoub_getComp(editDouble);
}

/* ---- Default values ---- */

static void i_restaura(Componente_t *comp)
{
    EditDouble_t *editDouble = editdoub_getEditDouble(comp);
    vst_assert_no_null(editDouble->valorPrograma);
    // Goes through the normal setter, so a default outside the range is pulled in (15 in a range
    // of 0 to 10 gives 10) and an empty field becomes filled.
    editdoub_setNumero(editDouble, editDouble->valorDefecto);
    // The setter runs without notice, so the action is raised by hand, and only after the value is
    // in place so that receivers read the restored number.
    comp_provocaAccionCodigo(comp);
}

// Stores the current value in the program variable only. valorDefecto stays as given at creation,
// so a later i_restaura still returns to that.
static void i_guarda(Componente_t *comp)
{
    EditDouble_t *editDouble = editdoub_getEditDouble(comp);
    vst_assert_no_null(editDouble->valorPrograma);
    *editDouble->valorPrograma = editdoub_getNumero(editDouble);
}

static UBBOOL i_esValorPrograma(Componente_t *comp)
{
    EditDouble_t *editDouble = editdoub_getEditDouble(comp);
    vst_assert_no_null(editDouble->valorPrograma);
    // The tolerance is absolute and strict, whatever the magnitude of the values: 2.0 and
    // 2.0000005 match, 2.0 and 2.00001 do not. A NaN in the program variable never matches.
    return std::fabs(*editDouble->valorPrograma - editdoub_getNumero(editDouble)) < i_PRECISION_IGUAL_PROGRAMA ? CIERTO
                                                                                                               : FALSO;
}

// Turns a finished field into one with a default. The program variable is kept by pointer and must
// stay valid while the option functions can run.
static Componente_t *i_conValorDefecto(EditDouble_t *editDouble, double valorDefecto, double *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    editDouble->valorDefecto = valorDefecto;
    editDouble->valorPrograma = valorPrograma;
    Componente_t *comp = editdoub_getComp(editDouble);
    comp_nousar_setFuncionesDialogoOpciones(comp, i_restaura, i_guarda, i_esValorPrograma);
    return comp;
}

/* ---- Constructors ---- */

Componente_t *nousar_editdoub_crea(const char *id, double *valor, double rangoMinimo, double rangoMaximo,
                                   double precision, ubulong magnitud, const char *titulo, unsigned short minColumnas)
{
    return i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO);
}

Componente_t *editdoub_nousar_crea_u(const char *id, double *valor, double rangoMinimo, double rangoMaximo,
                                     double precision, ubulong magnitud, const wchar_t *titulo,
                                     unsigned short minColumnas)
{
    return editdoub_getComp(
        i_editdoub_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO));
}

Componente_t *nousar_editdoub_crea_moneda(const char *id, double *valor, double rangoMinimo, double rangoMaximo,
                                          double precision, ubulong magnitud, const char *titulo,
                                          unsigned short minColumnas)
{
    // CIERTO reaches the core as conSeparadorMillares: the display text gets thousands separators,
    // while the text shown during editing has none.
    return i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, CIERTO);
}

Componente_t *nousar_editdoub_crea_moneda_u(const char *id, double *valor, double rangoMinimo, double rangoMaximo,
                                            double precision, ubulong magnitud, const wchar_t *titulo,
                                            unsigned short minColumnas)
{
    return editdoub_getComp(
        i_editdoub_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, CIERTO));
}

Componente_t *nousar_editdoub_crea_vacio_y_numero(const char *id, double *valor, UBBOOL *vacio, double rangoMinimo,
                                                  double rangoMaximo, double precision, ubulong magnitud,
                                                  const char *titulo, unsigned short minColumnas)
{
    // Without this flag the core treats the field as one that can never be empty. It is read at
    // creation and written again with the result, so it must outlive the field as the double does.
    vst_assert_no_null(vacio);
    return i_crea8(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO);
}

Componente_t *nousar_editdoub_crea_vacio_y_numero_u(const char *id, double *valor, UBBOOL *vacio, double rangoMinimo,
                                                    double rangoMaximo, double precision, ubulong magnitud,
                                                    const wchar_t *titulo, unsigned short minColumnas)
{
    vst_assert_no_null(vacio);
    return editdoub_getComp(
        i_editdoub_crea(id, valor, vacio, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO));
}

Componente_t *nousar_editdoub_creaConValorDefecto(const char *id, double *valor, double valorDefecto,
                                                  double rangoMinimo, double rangoMaximo, double precision,
                                                  ubulong magnitud, const char *titulo, unsigned short minColumnas,
                                                  double *valorPrograma)
{
    // Checked before creation so that a missing pointer fails with no component built yet.
    vst_assert_no_null(valorPrograma);
    Componente_t *comp =
        i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO);
    // i_crea8 returns only the component, so the record is recovered through its tag.
    return i_conValorDefecto(editdoub_getEditDouble(comp), valorDefecto, valorPrograma);
}

Componente_t *nousar_editdoub_creaConValorDefecto_u(const char *id, double *valor, double valorDefecto,
                                                    double rangoMinimo, double rangoMaximo, double precision,
                                                    ubulong magnitud, const wchar_t *titulo, unsigned short minColumnas,
                                                    double *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    EditDouble_t *editDouble =
        i_editdoub_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, FALSO);
    return i_conValorDefecto(editDouble, valorDefecto, valorPrograma);
}

Componente_t *nousar_editdoub_creaConValorDefecto_moneda(const char *id, double *valor, double valorDefecto,
                                                         double rangoMinimo, double rangoMaximo, double precision,
                                                         ubulong magnitud, const char *titulo,
                                                         unsigned short minColumnas, double *valorPrograma)
{
    vst_assert_no_null(valorPrograma);
    Componente_t *comp =
        i_crea8(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo, minColumnas, CIERTO);
    return i_conValorDefecto(editdoub_getEditDouble(comp), valorDefecto, valorPrograma);
}

// Takes the value by copy and keeps no caller variable, so nothing is ever written back. The
// record carries the same tag as editable fields, so the getters and setters below work on it too.
Componente_t *editdoub_creaSoloLectura_u(const char *id, double valor, double rangoMinimo, double rangoMaximo,
                                         double precision, ubulong magnitud, const wchar_t *titulo,
                                         unsigned short minColumnas)
{
    EditNum_t *editNum = editnum_crea(id, valor, NULL, rangoMinimo, rangoMaximo, precision, magnitud, titulo,
                                      minColumnas, EDIT_DOUBLE, FALSO);
    EditDouble_t *editDouble = UBIXSPY_CALLOC(1, EditDouble_t);
    editDouble->editNum = editNum;
    // With a NULL handler the core skips registering a result function; the record and its
    // destructor are still bound.
    editnum_nousar_enlazaTipado(editDouble->editNum, i_TIPO, editDouble, i_destruyeEditDouble, NULL, NULL);
    // Must follow creation, which sets the range tooltip that this call removes.
    editnum_setSoloLectura(editDouble->editNum, CIERTO);
    return editdoub_getComp(editDouble);
}

Componente_t *editdoub_creaSoloLectura(const char *id, double valor, double rangoMinimo, double rangoMaximo,
                                       double precision, ubulong magnitud, const char *titulo,
                                       unsigned short minColumnas)
{
    TextoAncho tituloU(titulo != NULL ? titulo : "");
    return editdoub_creaSoloLectura_u(id, valor, rangoMinimo, rangoMaximo, precision, magnitud, tituloU.get(),
                                      minColumnas);
}

/* ---- Getters ---- */

EditDouble_t *editdoub_getEditDouble(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    // Checks the kind of text field first; the lookup below then compares the stored tag by its
    // text before the cast is made.
    vst_assert(edit->tipo == EDIT_DOUBLE);
    return static_cast<EditDouble_t *>(editnum_nousar_obtenDatoGenerico(comp, i_TIPO));
}

EditDouble_t *editdoub_getEditDoubleEvento(const EventoAccion_t *evt)
{
    return editdoub_getEditDouble(evtaccion_getComponente(evt));
}

Componente_t *editdoub_getComp(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    return editnum_getComp(editDouble->editNum);
}

EditNum_t *editdoub_getEditNum(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    return editDouble->editNum;
}

void editdoub_anadeReceptorCambio(EditDouble_t *editDouble, ReceptorAccion_t *receptor)
{
    edittext_anadeReceptorCambio(edittext_getEdit(editdoub_getComp(editDouble)), receptor);
}

double editdoub_getNumero(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    // The last accepted value in the internal unit, not the text being typed. An empty field still
    // returns the number it keeps unseen, so ask editdoub_estaVacio first where that matters.
    return editnum_getNumero(editDouble->editNum);
}

double editdoub_getNumeroActualEdicion(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    // Parses the text as it stands and rounds it to the precision, without storing it or checking
    // the range. Text that is no number gives 0, which cannot be told from a typed zero.
    return editnum_getNumeroActualEdicion(editDouble->editNum);
}

double editdoub_getNumeroPrevio(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    // Only an accepted typed value moves this one. Created with 5 and typed 7, it gives 5; after
    // the program sets 9 it is still 5; typing 8 then makes it 9.
    return editnum_getNumeroPrevio(editDouble->editNum);
}

void editdoub_getRangoYValor(const EditDouble_t *editDouble, double *rangoMinimo, double *rangoMaximo, double *valor)
{
    vst_assert_no_null(editDouble);
    vst_assert_no_null(rangoMinimo);
    vst_assert_no_null(rangoMaximo);
    vst_assert_no_null(valor);
    // The limits come back as the core stores them, adapted to the units, so they can differ
    // slightly from those passed in.
    editnum_getRangoYValor(editDouble->editNum, rangoMinimo, rangoMaximo, valor);
}

UBBOOL editdoub_estaVacio(const EditDouble_t *editDouble)
{
    vst_assert_no_null(editDouble);
    // FALSO for any field created without an empty flag.
    return editnum_estaVacio(editDouble->editNum);
}

/* ---- Setters ---- */

void editdoub_setNumero(EditDouble_t *editDouble, double valor)
{
    vst_assert_no_null(editDouble);
    // Marks the field as filled, then pulls an out-of-range value to the nearest limit, with an
    // error box if the component already exists on screen.
    editnum_setNumero(editDouble->editNum, valor, FALSO);
}

void editdoub_setNumeroConAviso(EditDouble_t *editDouble, double valor)
{
    vst_assert_no_null(editDouble);
    editnum_setNumero(editDouble->editNum, valor, CIERTO);
}

void editdoub_setRangoYValor(EditDouble_t *editDouble, double rangoMinimo, double rangoMaximo, double valor)
{
    vst_assert_no_null(editDouble);
    // Stricter than editdoub_setNumero: a value outside the new range is an internal error, not
    // pulled in, so 12 with 0 to 10 fails. An empty field stays empty and keeps the value unseen.
    editnum_setRangoYValor(editDouble->editNum, rangoMinimo, rangoMaximo, valor);
}

void editdoub_setSoloLectura(EditDouble_t *editDouble, UBBOOL soloLectura)
{
    vst_assert_no_null(editDouble);
    // Turning it on removes the tooltips; turning it off rebuilds the one for the range.
    editnum_setSoloLectura(editDouble->editNum, soloLectura);
}
