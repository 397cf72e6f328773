/* The numeric core.
 *
 * Invariants:
 *   - valor is finite and, while the field is not empty, within
 *     [rangoMinimo, rangoMaximo] with the PRECISION_PANELES tolerance: values
 *     from outside (typed, set by program, given at creation) are refused or
 *     pulled in, and a non-finite one counts as out of range (below the
 *     minimum for NaN and -inf). An empty field keeps the owner's value as it
 *     was given, unseen, until a value is typed or set.
 *   - The text field shows the empty text while vacio, else the display text
 *     of valor (between focus gain and the end of the edit: the editing text,
 *     point as decimal separator, no thousands separator).
 *   - The record is named data of the text field's component and dies with
 *     it; the text field's validator and edit notifications point back at it.
 *
 * Typed texts are refused in a warning box by the text field (this module
 * hands back the message); values set by the program out of range are
 * reported in an error box, only once the field's window exists. */
#define VST_LUGAR "editnum (VESTROL.DLL)"
#include "fields/editnum.h"
#include "fields/editnum_numero.h"
#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/edittext.h>
#include <vestrol/editnum_msg.h>
#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubnum.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstring>

#define i_NOMBRE_DATO "struct EditNum_t *"
/* The changed test's tolerance. */
#define i_PRECISION_CAMBIO 1e-15

static void i_asserta_editnum(const EditNum_t *editNum)
{
    if (editNum == NULL)
        error_interno("(editNum) != NULL", VST_LUGAR, __LINE__, 0);
}

static void i_destruyeEditNum(void **dato)
{
    vst_assert_no_null(dato);
    UBIXSPY_FREE(dato, EditNum_t);
}

static EditText_t *i_edit(const EditNum_t *editNum)
{
    vst_assert_no_null(editNum->edit);
    return edittext_getEdit(editNum->edit);
}

static UBBOOL i_puedeEstarVacio(const EditNum_t *editNum)
{
    return editNum->vacioPrograma != NULL ? CIERTO : FALSO;
}

static UBBOOL i_editnum_dentroDelRango(const EditNum_t *editNum, double valor)
{
    return ES_MAYOR_IGUAL_PREC_T(valor, editNum->rangoMinimo, PRECISION_PANELES)
                   && ES_MENOR_IGUAL_PREC_T(valor, editNum->rangoMaximo, PRECISION_PANELES)
               ? CIERTO
               : FALSO;
}

/* ---- Range ---- */

static void i_editnum_setRango(EditNum_t *editNum, double rangoMinimo, double rangoMaximo, double *valor)
{
    if (!ES_MENOR_IGUAL_PREC_T(rangoMinimo, rangoMaximo, PRECISION_PANELES))
        error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)", VST_LUGAR, __LINE__, 0);
    if (valor != NULL
        && !(ES_MAYOR_IGUAL_PREC_T(*valor, rangoMinimo, PRECISION_PANELES)
             && ES_MENOR_IGUAL_PREC_T(*valor, rangoMaximo, PRECISION_PANELES)))
        error_interno("ES_MAYOR_IGUAL_PREC(*valor, rangoMinimo, PRECISION_PANELES) && "
                      "ES_MENOR_IGUAL_PREC(*valor, rangoMaximo, PRECISION_PANELES)",
                      VST_LUGAR, __LINE__, 0);
    editNum->rangoMinimo = convers_valor_adaptado_a_unidades(rangoMinimo, editNum->magnitud);
    editNum->rangoMaximo = convers_valor_adaptado_a_unidades(rangoMaximo, editNum->magnitud);
    if (valor != NULL) {
        if (ES_MENOR_PREC_T(*valor, editNum->rangoMinimo, PRECISION_PANELES))
            *valor = editNum->rangoMinimo;
        else if (ES_MAYOR_PREC_T(*valor, editNum->rangoMaximo, PRECISION_PANELES))
            *valor = editNum->rangoMaximo;
    }
}

/* The value pulled into the range; the outs (each optional) tell whether it
 * was out, on which side, and the value as given. */
static double i_editnum_ajustaAlRango(const EditNum_t *editNum, double valor, UBBOOL *fuera, UBBOOL *porDebajo,
                                      double *valorFuera)
{
    bool debajo = std::isnan(valor) || ES_MENOR_PREC_T(valor, editNum->rangoMinimo, PRECISION_PANELES);
    bool encima = !debajo && ES_MAYOR_PREC_T(valor, editNum->rangoMaximo, PRECISION_PANELES);
    if (!debajo && !encima) {
        if (fuera != NULL)
            *fuera = FALSO;
        return valor;
    }
    if (fuera != NULL)
        *fuera = CIERTO;
    if (porDebajo != NULL)
        *porDebajo = debajo ? CIERTO : FALSO;
    if (valorFuera != NULL)
        *valorFuera = valor;
    return debajo ? editNum->rangoMinimo : editNum->rangoMaximo;
}

static void i_editnum_actualizaTooltip(EditNum_t *editNum)
{
    wchar_t *texto = toolkit_textoRangoParaTooltip(editNum->rangoMinimo, editNum->rangoMaximo, editNum->precision,
                                                   editNum->magnitud);
    comp_setTooltipRango_u(editNum->edit, texto);
    widestr_destruye(&texto);
}

/* ---- Texts ---- */

/* The display text of the record's value (new). */
static wchar_t *i_editnum_formatea(const EditNum_t *editNum, double valor)
{
    if (i_editnum_dentroDelRango(editNum, valor) == FALSO)
        error_interno("i_editnum_dentroDelRango(editNum, valor)", VST_LUGAR, __LINE__, 0);
    return toolkit_numero_a_cadena_con_precision(cnv_convierte(CNV_A_PANTALLA, editNum->magnitud, editNum->valor),
                                                 editNum->precision, editNum->conSeparadorMillares, editNum->magnitud);
}

/* Whether texto is a number; *valor receives it in the internal unit,
 * rounded to the precision in the user's unit (0 when it is no number). */
static UBBOOL i_editnum_parsea(const EditNum_t *editNum, const wchar_t *texto, double *valor)
{
    double numero = 0.;
    UBBOOL valido =
        convers_nousar_dameNumeroDeCadenaConMiles_u(texto, &numero, editNum->conSeparadorMillares, editNum->magnitud);
    numero = toolkit_redondeaAPrecision(numero, editNum->precision, editNum->magnitud);
    double interno = cnv_convierte(CNV_A_INTERNO, editNum->magnitud, numero);
    if (!std::isfinite(interno)) {
        /* Rounding or the unit took a huge number past the doubles. */
        valido = FALSO;
        interno = 0.;
    }
    *valor = interno;
    return valido;
}

static wchar_t *i_mensajeNoEsNumero(void)
{
    return nousar_msglocal_original_u(editnum_msg_no_es_numero);
}

/* ---- Setting values ---- */

/* The dialog that holds the field, over which its notices stand; NULL while
 * the field's tree is not in a dialog (a panel opened on its own): the
 * notice is still given, over no window. */
static Dialogo_t *i_dialogoDelCampo(Componente_t *comp)
{
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    if (raiz == NULL || raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return NULL;
    return dialogo_getDialogoPadre(comp);
}

static void i_editnum_setValor(EditNum_t *editNum, double valor, UBBOOL aviso)
{
    UBBOOL fuera = FALSO, porDebajo = FALSO;
    double valorFuera = valor;
    /* An empty field shows nothing of its value: the owner's value stays as
     * it was given until the field holds a value again. */
    bool conservar = editNum->vacio == CIERTO && std::isfinite(valor);
    if (!conservar && i_editnum_dentroDelRango(editNum, valor) == FALSO) {
        valor = i_editnum_ajustaAlRango(editNum, convers_valor_adaptado_a_unidades(valor, editNum->magnitud), &fuera,
                                        &porDebajo, &valorFuera);
        if (fuera == CIERTO && editNum->vacio == FALSO && editNum->edit->creado == CIERTO)
            toolkit_avisaValorFueraDeRango(
                valorFuera, editNum->rangoMinimo, editNum->rangoMaximo, editNum->precision, editNum->magnitud,
                porDebajo, comp_getTituloCampo_ParaTooltipRango(editNum->edit), i_dialogoDelCampo(editNum->edit));
    }
    editNum->valor = valor;
    wchar_t *texto = editNum->vacio == CIERTO ? widestr_copia(L"") : i_editnum_formatea(editNum, valor);
    edittext_setTextoConAviso_u(editNum->edit, texto, aviso);
    widestr_destruye(&texto);
}

/* What the receiver of the shown event keeps of a value clamped at creation. */
typedef struct i_avisoInicial_t {
    EditNum_t *editNum;
    double valorFuera;
    UBBOOL porDebajo;
} i_avisoInicial_t;

static void i_editnum_avisoAlMostrar(EventoComp_t *evt, void *dato)
{
    i_avisoInicial_t *aviso = static_cast<i_avisoInicial_t *>(dato);
    vst_assert_no_null(aviso);
    editnum_avisoFueraDeRango(evt, aviso->editNum, aviso->valorFuera, aviso->porDebajo);
}

static void i_editnum_setValorInicial(EditNum_t *editNum, double valor)
{
    UBBOOL fuera = FALSO, porDebajo = FALSO;
    double valorFuera = valor;
    double ajustado = i_editnum_ajustaAlRango(editNum, valor, &fuera, &porDebajo, &valorFuera);
    if (fuera == CIERTO) {
        i_avisoInicial_t *aviso = UBIXSPY_CALLOC(1, i_avisoInicial_t);
        aviso->editNum = editNum;
        aviso->valorFuera = valorFuera;
        aviso->porDebajo = porDebajo;
        comp_anadeReceptorComp(editNum->edit, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_editnum_avisoAlMostrar, aviso));
    }
    i_editnum_setValor(editNum, ajustado, FALSO);
}

/* ---- The text field's notifications and validator ---- */

static void i_editnum_comienzaAEditar(void *dato)
{
    EditNum_t *editNum = static_cast<EditNum_t *>(dato);
    i_asserta_editnum(editNum);
    if (editNum->vacio == CIERTO)
        return;
    wchar_t *texto = toolkit_numeroConUnidades(cnv_convierte(CNV_A_PANTALLA, editNum->magnitud, editNum->valor),
                                               editNum->precision, editNum->magnitud);
    edittext_setTextoConAviso_u(editNum->edit, texto, FALSO);
    widestr_destruye(&texto);
}

static void i_editnum_terminaDeEditar(void *dato)
{
    EditNum_t *editNum = static_cast<EditNum_t *>(dato);
    i_asserta_editnum(editNum);
    i_editnum_setValor(editNum, editNum->valor, FALSO);
}

static UBBOOL i_editnum_validaTexto(const EditNum_t *editNum, const wchar_t *texto, double *nuevoValor,
                                    wchar_t **mensaje)
{
    vst_assert_no_null(editNum->edit);
    vst_assert_no_null(nuevoValor);
    vst_assert_no_null(mensaje);
    double valor = 0.;
    if (i_editnum_parsea(editNum, texto, &valor) == FALSO) {
        *mensaje = i_mensajeNoEsNumero();
        return FALSO;
    }
    if (i_editnum_dentroDelRango(editNum, valor) == FALSO) {
        *mensaje =
            toolkit_textoRangoParaError(comp_getTituloCampo_ParaTooltipRango(editNum->edit), editNum->rangoMinimo,
                                        editNum->rangoMaximo, editNum->precision, editNum->magnitud);
        return FALSO;
    }
    *mensaje = NULL;
    *nuevoValor = valor;
    return CIERTO;
}

static UBBOOL i_editnum_validaYPoneValor(void *dato, wchar_t **nuevaCadena, wchar_t **mensaje)
{
    EditNum_t *editNum = static_cast<EditNum_t *>(dato);
    i_asserta_editnum(editNum);
    vst_assert_no_null(nuevaCadena);
    vst_assert_no_null(*nuevaCadena);
    if (i_puedeEstarVacio(editNum) == CIERTO && (*nuevaCadena)[0] == L'\0') {
        editNum->vacio = CIERTO;
        return CIERTO;
    }
    double nuevoValor = 0.;
    if (i_editnum_validaTexto(editNum, *nuevaCadena, &nuevoValor, mensaje) == FALSO)
        return FALSO;
    if (i_puedeEstarVacio(editNum) == CIERTO)
        editNum->vacio = FALSO;
    editNum->previo = editNum->valor;
    editNum->valor = nuevoValor;
    widestr_destruye(nuevaCadena);
    *nuevaCadena = i_editnum_formatea(editNum, nuevoValor);
    return CIERTO;
}

/* ---- Operations ---- */

EditNum_t *editnum_crea(const char *id, double valor, UBBOOL *vacioPrograma, double rangoMinimo, double rangoMaximo,
                        double precision, ubulong magnitud, const wchar_t *titulo, unsigned short minColumnas,
                        ubulong tipo, UBBOOL conSeparadorMillares)
{
    /* The checks of the range and precision come before anything exists. */
    if (!ES_MENOR_IGUAL_PREC_T(rangoMinimo, rangoMaximo, PRECISION_PANELES))
        error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)", VST_LUGAR, __LINE__, 0);
    unsigned short numDigitos = toolkit_numDigitos(rangoMinimo, rangoMaximo, precision, magnitud);
    EditNum_t *editNum = UBIXSPY_CALLOC(1, EditNum_t);
    editNum->magnitud = magnitud;
    i_editnum_setRango(editNum, rangoMinimo, rangoMaximo, NULL);
    /* A non-finite value given is no value to compare with or go back to. */
    double finito = std::isfinite(valor) ? valor : i_editnum_ajustaAlRango(editNum, valor, NULL, NULL, NULL);
    editNum->previo = finito;
    editNum->valor = finito;
    editNum->valorInicial = valor;
    editNum->precision = precision;
    editNum->vacioPrograma = vacioPrograma;
    editNum->vacio = vacioPrograma != NULL ? *vacioPrograma : FALSO;
    editNum->edit =
        edittext_creaNumerico(id, L"", numDigitos > minColumnas ? numDigitos : minColumnas, tipo, numDigitos, CIERTO);
    comp_setTituloCampo_ParaTooltipRango(editNum->edit, titulo);
    editNum->conSeparadorMillares = conSeparadorMillares;
    edittext_setNotificaComienzaAEditar(edittext_getEdit(editNum->edit), i_editnum_comienzaAEditar,
                                        i_editnum_terminaDeEditar, editNum);
    i_editnum_actualizaTooltip(editNum);
    if (editNum->vacio == FALSO)
        i_editnum_setValorInicial(editNum, valor);
    comp_destruyeDato(editNum->edit, i_NOMBRE_DATO, editNum, i_destruyeEditNum);
    return editNum;
}

Componente_t *editnum_getComp(const EditNum_t *editNum)
{
    i_asserta_editnum(editNum);
    vst_assert_no_null(editNum->edit);
    vst_assert(editNum->edit->tipo == IT_EDITTEXT);
    return editNum->edit;
}

double editnum_getNumero(const EditNum_t *editNum)
{
    i_asserta_editnum(editNum);
    return editNum->valor;
}

double editnum_getNumeroPrevio(const EditNum_t *editNum)
{
    i_asserta_editnum(editNum);
    return editNum->previo;
}

double editnum_getNumeroActualEdicion(const EditNum_t *editNum)
{
    i_asserta_editnum(editNum);
    double valor = 0.;
    UBBOOL valido = i_editnum_parsea(editNum, edittext_getTextoActualEdicion_u(editNum->edit), &valor);
    vst_assert(valido == CIERTO || valido == FALSO);
    return valor;
}

void editnum_getRangoYValor(const EditNum_t *editNum, double *rangoMinimo, double *rangoMaximo, double *valor)
{
    i_asserta_editnum(editNum);
    vst_assert_no_null(rangoMinimo);
    vst_assert_no_null(rangoMaximo);
    vst_assert_no_null(valor);
    *rangoMinimo = editNum->rangoMinimo;
    *rangoMaximo = editNum->rangoMaximo;
    *valor = editNum->valor;
}

UBBOOL editnum_estaVacio(const EditNum_t *editNum)
{
    if (editNum == NULL || i_puedeEstarVacio(editNum) == FALSO)
        return FALSO;
    return editNum->vacio;
}

void editnum_setNumero(EditNum_t *editNum, double valor, UBBOOL aviso)
{
    i_asserta_editnum(editNum);
    editNum->vacio = FALSO;
    i_editnum_setValor(editNum, valor, aviso);
}

void editnum_setRangoYValor(EditNum_t *editNum, double rangoMinimo, double rangoMaximo, double valor)
{
    i_asserta_editnum(editNum);
    if (!ES_MENOR_IGUAL_PREC_T(rangoMinimo, rangoMaximo, PRECISION_PANELES))
        error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, PRECISION_PANELES)", VST_LUGAR, __LINE__, 0);
    i_editnum_setRango(editNum, rangoMinimo, rangoMaximo, &valor);
    edittext_setNumCaracteres(i_edit(editNum),
                              toolkit_numDigitos(rangoMinimo, rangoMaximo, editNum->precision, editNum->magnitud));
    i_editnum_actualizaTooltip(editNum);
    i_editnum_setValor(editNum, valor, FALSO);
}

void editnum_setSoloLectura(EditNum_t *editNum, UBBOOL soloLectura)
{
    i_asserta_editnum(editNum);
    edittext_setSoloLectura(i_edit(editNum), soloLectura);
    if (soloLectura == CIERTO) {
        /* Nothing can be typed: neither the tooltip nor the range is told. */
        comp_setToolTip(editNum->edit, NULL);
        comp_setTooltipRango_u(editNum->edit, NULL);
    } else {
        i_editnum_actualizaTooltip(editNum);
    }
}

void editnum_setDatosAsociados(EditNum_t *editNum, void *datos)
{
    i_asserta_editnum(editNum);
    edittext_setDatosAsociados(i_edit(editNum), datos, i_editnum_validaYPoneValor, editNum);
}

UBBOOL editnum_actualizaResultado(EditNum_t *editNum, double *valorActual)
{
    i_asserta_editnum(editNum);
    vst_assert_no_null(valorActual);
    UBBOOL cambiado = FALSO;
    if (i_puedeEstarVacio(editNum) == CIERTO) {
        /* A change of the empty state, or of the value of a field that stays
         * filled, both count. */
        if (*editNum->vacioPrograma != editNum->vacio)
            cambiado = CIERTO;
        else if (editNum->vacio == FALSO
                 && !SON_IGUALES_PREC_T(editNum->valorInicial, editNum->valor, i_PRECISION_CAMBIO))
            cambiado = CIERTO;
        *editNum->vacioPrograma = editNum->vacio;
    } else if (!SON_IGUALES_PREC_T(editNum->valorInicial, editNum->valor, i_PRECISION_CAMBIO)) {
        cambiado = CIERTO;
    }
    *valorActual = editNum->valor;
    return cambiado;
}

void editnum_avisoFueraDeRango(const EventoComp_t *evt, EditNum_t *editNum, double valor, UBBOOL porDebajo)
{
    i_asserta_editnum(editNum);
    vst_assert_no_null(evt);
    if (editnum_estaVacio(editNum) == CIERTO)
        return;
    toolkit_avisaValorFueraDeRango(valor, editNum->rangoMinimo, editNum->rangoMaximo, editNum->precision,
                                   editNum->magnitud, porDebajo, comp_getTituloCampo_ParaTooltipRango(editNum->edit),
                                   i_dialogoDelCampo(evtcomp_getComponente(evt)));
}

/* ---- The typed record handed to the text field ---- */

typedef struct i_datoGenerico_t {
    const char *tipo;
    void *registro;
} i_datoGenerico_t;

void *editnum_nousar_creaDatoGenerico(const char *tipo, void *registro)
{
    vst_assert_no_null(tipo);
    vst_assert_no_null(registro);
    i_datoGenerico_t *dato = UBIXSPY_CALLOC(1, i_datoGenerico_t);
    dato->tipo = tipo;
    dato->registro = registro;
    return dato;
}

void *editnum_nousar_obtenDatoGenerico(Componente_t *comp, const char *tipo)
{
    vst_assert_no_null(tipo);
    const i_datoGenerico_t *dato =
        static_cast<const i_datoGenerico_t *>(edittext_getDatosAsociados(edittext_getEdit(comp)));
    vst_assert(std::strcmp(dato->tipo, tipo) == 0);
    vst_assert_no_null(dato->registro);
    return dato->registro;
}

void editnum_nousar_enlazaTipado(EditNum_t *editNum, const char *tipo, void *registro, comp_destruyeDato_t destruye,
                                 comp_gestionDato_t gestionDato, void *variable)
{
    i_asserta_editnum(editNum);
    editnum_setDatosAsociados(editNum, editnum_nousar_creaDatoGenerico(tipo, registro));
    if (gestionDato != NULL)
        comp_nousar_setGestionDato(editNum->edit, gestionDato, variable);
    comp_destruyeDato(editNum->edit, tipo, registro, destruye);
}

ubulong editnum_nousar_aEntero(double valor, ubulong maximo)
{
    vst_assert(!std::isnan(valor));
    if (valor <= 0.)
        return 0;
    if (valor >= (double)maximo)
        return maximo;
    return roundtul(valor);
}

ubulong editnum_nousar_aEnteroTruncado(double valor, ubulong maximo)
{
    vst_assert(!std::isnan(valor));
    double truncado = std::trunc(valor);
    if (truncado <= 0.)
        return 0;
    if (truncado >= (double)maximo)
        return maximo;
    return (ubulong)truncado;
}
