/* Spins.
 *
 * Invariants:
 *   - rango_minimo <= valor <= rango_maximo at all times: values from the
 *     field are truncated toward zero, saturated to 32 bits and clamped into
 *     the range; values from the program and the native layer are asserted.
 *   - The spin and its field are tied by one link block (i_enlace_t) that
 *     each side knows: the spin as its own field, the field as named data
 *     (freed through i_destruyeEnlaceCampo) and through the datum of its
 *     action receiver. Whichever dies first clears its side of the link;
 *     the second frees it. So the spin never touches a destroyed field and
 *     the field's receiver never touches a destroyed spin.
 *   - The record is the component's item and is freed with it.
 *
 * A step of the user: the field takes the value (a typed field with notice,
 * so the field's action receivers run, this spin's among them: the echo
 * sets the same value again), then the spin's own action event. */
#define VST_LUGAR "spin (VESTROL.DLL)"
#include "fields/editnum.h"
#include "fields/editnum_numero.h"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/editdoub.h>
#include <vestrol/editud2.h>
#include <vestrol/edittext.h>
#include <vestrol/editulon.h>
#include <vestrol/editusho.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/spin.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>

#include <cmath>
#include <cstdint>

#define i_NOMBRE_ENLACE "struct Spin_t enlace"

struct spinimpl_t {
    spin_funcNativa_t slot0;
    spin_setValor_t setValor;
};

typedef struct i_enlace_t {
    Spin_t *spin;       /* NULL once the spin is destroyed */
    Componente_t *campo; /* NULL once the field is destroyed */
} i_enlace_t;

/* The datum of the field's action receiver. */
typedef struct i_datoReceptor_t {
    i_enlace_t *enlace;
} i_datoReceptor_t;

struct Spin_t {
    Componente_t *comp;
    ublong valor;
    ublong rango_minimo;
    ublong rango_maximo;
    EditNum_t *editNum;
    editud2_t *editud2;
    i_enlace_t *enlace;
};

static void i_asserta_spin(const Spin_t *spin)
{
    if (spin == NULL)
        error_interno("(spin) != NULL", VST_LUGAR, __LINE__, 0);
}

static void i_asserta_rango(const Spin_t *spin, ublong valor)
{
    if (!(valor >= spin->rango_minimo && valor <= spin->rango_maximo))
        error_interno("valor >= spin->rango_minimo && valor <= spin->rango_maximo", VST_LUGAR, __LINE__, 0);
}

/* Truncated toward zero and saturated to the 32-bit signed range; NaN
 * reads as 0. */
static ublong i_aEntero(double valor)
{
    if (std::isnan(valor))
        return 0;
    double truncado = std::trunc(valor);
    if (truncado <= (double)INT32_MIN)
        return INT32_MIN;
    if (truncado >= (double)INT32_MAX)
        return INT32_MAX;
    return (ublong)truncado;
}

static ublong i_enRango(const Spin_t *spin, ublong valor)
{
    if (valor < spin->rango_minimo)
        return spin->rango_minimo;
    if (valor > spin->rango_maximo)
        return spin->rango_maximo;
    return valor;
}

static const spinimpl_t *i_getImpl(const Spin_t *spin)
{
    const Componente_t *comp = spin->comp;
    if (comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return static_cast<const spinimpl_t *>(compimpl_getDatos(comp->impl));
}

static bool i_campoVivo(const Spin_t *spin)
{
    return spin->enlace != NULL && spin->enlace->campo != NULL;
}

/* ---- The link's two ends ---- */

static void i_destruyeEnlaceCampo(void **dato)
{
    vst_assert_no_null(dato);
    i_enlace_t *enlace = static_cast<i_enlace_t *>(*dato);
    vst_assert_no_null(enlace);
    if (enlace->spin != NULL) {
        enlace->campo = NULL;
        *dato = NULL;
    } else {
        UBIXSPY_FREE(dato, i_enlace_t);
    }
}

static void i_destruyeSpin(void **item)
{
    vst_assert_no_null(item);
    Spin_t *spin = static_cast<Spin_t *>(*item);
    vst_assert_no_null(spin);
    if (spin->enlace != NULL) {
        if (spin->enlace->campo != NULL)
            spin->enlace->spin = NULL;
        else
            UBIXSPY_FREE(&spin->enlace, i_enlace_t);
    }
    UBIXSPY_FREE(item, Spin_t);
}

/* ---- Value from the field ---- */

/* The field's value as the spin reads it; FALSO when it offers none (an
 * empty field, a text that is no number, a value that is not finite). */
static UBBOOL i_valorDelCampo(const Spin_t *spin, double *valor)
{
    if (spin->editNum != NULL) {
        const EditNum_t *editNum = spin->editNum;
        if (editnum_estaVacio(editNum) == CIERTO)
            return FALSO;
        double leido = 0.;
        if (convers_nousar_dameNumeroDeCadenaConMiles_u(edittext_getTextoActualEdicion_u(editnum_getComp(editNum)),
                                                        &leido, editNum->conSeparadorMillares,
                                                        editNum->magnitud) == FALSO)
            return FALSO;
        *valor = editnum_getNumeroActualEdicion(editNum);
    } else {
        *valor = editud2_get_numero(spin->editud2);
    }
    return std::isfinite(*valor) ? CIERTO : FALSO;
}

static void i_accionDelCampo(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_datoReceptor_t *receptor = static_cast<i_datoReceptor_t *>(dato);
    vst_assert_no_null(receptor);
    vst_assert_no_null(receptor->enlace);
    Spin_t *spin = receptor->enlace->spin;
    if (spin == NULL || receptor->enlace->campo == NULL)
        return;
    double valor = 0.;
    if (i_valorDelCampo(spin, &valor) == FALSO)
        return;
    spin_asignaValor(spin, i_enRango(spin, i_aEntero(valor)));
}

/* ---- Creation ---- */

static Componente_t *i_spin_crea(const char *id, double valor, double rango_minimo, double rango_maximo,
                                 EditNum_t *editNum, editud2_t *editud2)
{
    vst_assert((editNum == NULL) != (editud2 == NULL));
    Componente_t *campo = editNum != NULL ? editnum_getComp(editNum) : editud2_getComp(editud2);
    vst_assert_no_null(campo);
    Spin_t *spin = UBIXSPY_CALLOC(1, Spin_t);
    spin->rango_minimo = i_aEntero(rango_minimo);
    spin->rango_maximo = i_aEntero(rango_maximo);
    if (spin->rango_maximo < spin->rango_minimo)
        spin->rango_maximo = spin->rango_minimo;
    spin->valor = std::isfinite(valor) ? i_enRango(spin, i_aEntero(valor)) : spin->rango_minimo;
    spin->editNum = editNum;
    spin->editud2 = editud2;
    spin->comp = comp_crea(IT_SPIN, spin, L"", id, NULL, i_destruyeSpin);
    i_enlace_t *enlace = UBIXSPY_CALLOC(1, i_enlace_t);
    enlace->spin = spin;
    enlace->campo = campo;
    spin->enlace = enlace;
    comp_destruyeDato(campo, i_NOMBRE_ENLACE, enlace, i_destruyeEnlaceCampo);
    i_datoReceptor_t *dato = UBIXSPY_CALLOC(1, i_datoReceptor_t);
    dato->enlace = enlace;
    comp_anadeReceptorAccion(campo, rcpaccion_creaConDato(i_accionDelCampo, dato));
    comp_setTabStop(spin->comp, FALSO);
    return spin->comp;
}

static Componente_t *i_creaConEditNum(const char *id, EditNum_t *editNum)
{
    double rango_minimo = 0., rango_maximo = 0., valor = 0.;
    editnum_getRangoYValor(editNum, &rango_minimo, &rango_maximo, &valor);
    return i_spin_crea(id, valor, rango_minimo, rango_maximo, editNum, NULL);
}

Componente_t *spin_crea_con_edit_doble_asociado(const char *id, EditDouble_t *editDouble)
{
    return i_creaConEditNum(id, editdoub_getEditNum(editDouble));
}

Componente_t *spin_crea_con_edit_ulong_asociado(const char *id, EditULong_t *editULong)
{
    return i_creaConEditNum(id, editulon_getEditNum(editULong));
}

Componente_t *spin_crea_con_edit_ushort_asociado(const char *id, EditUShort_t *editUShort)
{
    return i_creaConEditNum(id, editusho_getEditNum(editUShort));
}

Componente_t *spin_crea_con_editud2_asociado(const char *id, editud2_t *editud2)
{
    double rango_minimo = 0., rango_maximo = 0.;
    editud2_get_intervalo(editud2, &rango_minimo, &rango_maximo);
    return i_spin_crea(id, editud2_get_numero(editud2), rango_minimo, rango_maximo, NULL, editud2);
}

/* ---- Getters ---- */

Spin_t *spin_getSpin(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_SPIN);
    return static_cast<Spin_t *>(comp->item);
}

Componente_t *spin_getComponente(const Spin_t *spin)
{
    i_asserta_spin(spin);
    return spin->comp;
}

ublong spin_dameValor(const Spin_t *spin)
{
    i_asserta_spin(spin);
    return spin->valor;
}

void spin_dameRango(const Spin_t *spin, ublong *rango_minimo, ublong *rango_maximo)
{
    i_asserta_spin(spin);
    vst_assert_no_null(rango_minimo);
    vst_assert_no_null(rango_maximo);
    *rango_minimo = spin->rango_minimo;
    *rango_maximo = spin->rango_maximo;
}

Componente_t *spin_getCompEditAsociado(const Spin_t *spin)
{
    i_asserta_spin(spin);
    if (!i_campoVivo(spin))
        return NULL;
    if (spin->editNum != NULL)
        return editnum_getComp(spin->editNum);
    if (spin->editud2 != NULL)
        return editud2_getComp(spin->editud2);
    return NULL;
}

/* ---- Values ---- */

void spin_asignaValor(Spin_t *spin, ublong valor)
{
    i_asserta_spin(spin);
    i_asserta_rango(spin, valor);
    spin->valor = valor;
    const spinimpl_t *impl = i_getImpl(spin);
    if (impl != NULL) {
        vst_assert_no_null(impl->setValor);
        impl->setValor(spin, valor);
    }
}

void spin_notificaCambioValor(Spin_t *spin, ublong valor)
{
    i_asserta_spin(spin);
    i_asserta_rango(spin, valor);
    spin->valor = valor;
    if (i_campoVivo(spin)) {
        if (spin->editNum != NULL)
            editnum_setNumero(spin->editNum, (double)valor, CIERTO);
        else
            editud2_set_valor(spin->editud2, (double)valor);
    }
    comp_procesaAccion(spin->comp, 0);
}

spinimpl_t *spin_creaImpl(spin_funcNativa_t slot0, spin_setValor_t setValor)
{
    vst_assert_no_null(setValor);
    spinimpl_t *impl = UBIXSPY_MALLOC(spinimpl_t);
    impl->slot0 = slot0;
    impl->setValor = setValor;
    return impl;
}
