/* The numeric core behind the double, unsigned-long and unsigned-short
 * fields: a text field of a numeric sub-type holding a value as a double in
 * the internal unit of a magnitude, shown in the user's unit rounded to a
 * precision. Internal to the library; the typed fields are its callers.
 *
 * Every operation asserts its record, except editnum_estaVacio. */
#ifndef VESTROL_FIELDS_EDITNUM_H
#define VESTROL_FIELDS_EDITNUM_H

#include <vestrol/editnum.h>
#include <vestrol/vestrol.h>

#include <math.h>

/* The tolerance of every comparison with the limits. */
#define PRECISION_PANELES 5e-10
#define ES_MENOR_PREC_T(a, b, tol) ((double)(a) < (double)(b) - (tol))
#define ES_MAYOR_PREC_T(a, b, tol) ((double)(a) > (double)(b) + (tol))
#define ES_MENOR_IGUAL_PREC_T(a, b, tol) ((double)(a) <= (double)(b) + (tol))
#define ES_MAYOR_IGUAL_PREC_T(a, b, tol) ((double)(a) >= (double)(b) - (tol))
#define SON_IGUALES_PREC_T(a, b, tol) (fabs((double)(a) - (double)(b)) < (tol))

UB_BEGIN_C

struct EditNum_t {
    /* The value before the last accepted typed value. */
    double previo;
    /* Current value, in the magnitude's internal unit; always finite. */
    double valor;
    /* The value given at creation, the base of the changed test. */
    double valorInicial;
    /* Limits, internal unit, as adapted to the user's unit. */
    double rangoMinimo;
    double rangoMaximo;
    ubulong magnitud;
    /* Step of typed values; its decimals are the printed ones. */
    double precision;
    UBBOOL conSeparadorMillares;
    UBBOOL vacio;
    /* The owner's "empty" flag; NULL when the field may not be empty. */
    UBBOOL *vacioPrograma;
    Componente_t *edit;
};

/* A new field of sub-type tipo (EDIT_DOUBLE, EDIT_USHORT or EDIT_ULONG):
 * the record is attached to the text field's component as named data and
 * freed with it. titulo names the field in the range texts (copied). */
EditNum_t *editnum_crea(const char *id, double valor, UBBOOL *vacioPrograma, double rangoMinimo, double rangoMaximo,
                        double precision, ubulong magnitud, const wchar_t *titulo, unsigned short minColumnas,
                        ubulong tipo, UBBOOL conSeparadorMillares);

Componente_t *editnum_getComp(const EditNum_t *editNum);
double editnum_getNumero(const EditNum_t *editNum);
double editnum_getNumeroPrevio(const EditNum_t *editNum);
/* The text being edited read as a typed text is (0 when it is no number). */
double editnum_getNumeroActualEdicion(const EditNum_t *editNum);
void editnum_getRangoYValor(const EditNum_t *editNum, double *rangoMinimo, double *rangoMaximo, double *valor);
UBBOOL editnum_estaVacio(const EditNum_t *editNum);

/* Ends an empty state and sets the value: outside the range it is pulled to
 * the nearer limit, with an error box over the field's dialog once the
 * field's window exists. With aviso the field's action event is sent when
 * its text changes. */
void editnum_setNumero(EditNum_t *editNum, double valor, UBBOOL aviso);
/* The value must lie within the given limits. */
void editnum_setRangoYValor(EditNum_t *editNum, double rangoMinimo, double rangoMaximo, double valor);
void editnum_setSoloLectura(EditNum_t *editNum, UBBOOL soloLectura);
/* Installs the core's validator and hands datos (a memory-companion block,
 * taken over) to the text field. */
void editnum_setDatosAsociados(EditNum_t *editNum, void *datos);
/* For the owner's data-management function: *valorActual receives the
 * value, the owner's empty flag the empty state; answers whether anything
 * changed since creation. */
UBBOOL editnum_actualizaResultado(EditNum_t *editNum, double *valorActual);
/* The clamping notice of a value given at creation, over the dialog of the
 * event's component; nothing when the field is empty by then. */
void editnum_avisoFueraDeRango(const EventoComp_t *evt, EditNum_t *editNum, double valor, UBBOOL porDebajo);

/* ---- Shared by the typed fields ---- */

/* The typed record handed to the text field: a small block naming the
 * record's type, owned by the text field; the record itself is not. */
void *editnum_nousar_creaDatoGenerico(const char *tipo, void *registro);
/* The record of the component's text field wrapped under tipo. */
void *editnum_nousar_obtenDatoGenerico(Componente_t *comp, const char *tipo);
/* The typed construction's last steps: the record wrapped and handed to the
 * core, the data-management function bound to variable (none when
 * gestionDato is NULL), the record attached to the component as named data
 * under tipo, freed with it by destruye. */
void editnum_nousar_enlazaTipado(EditNum_t *editNum, const char *tipo, void *registro, comp_destruyeDato_t destruye,
                                 comp_gestionDato_t gestionDato, void *variable);
/* A double read as an integer of at most maximo: rounded, a value below 0
 * (within the range's tolerance) read as 0, one above maximo as maximo. */
ubulong editnum_nousar_aEntero(double valor, ubulong maximo);
/* Truncated toward zero, likewise bounded: the previous value's reading. */
ubulong editnum_nousar_aEnteroTruncado(double valor, ubulong maximo);

UB_END_C

#endif
