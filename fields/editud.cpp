/* Fields with units, keyed by the caller's unit word (editud_t) or unit item
 * (editud2_t): one record and one set of rules for both.
 *
 * Invariants:
 *   - The record is named data of its text field's component and dies with
 *     it (the two callback objects first); the text field's associated data
 *     (a small typed block naming "struct editud_t *" or "struct editud2_t *")
 *     point back at it, and so do its validator and its edit notifications.
 *   - valor_actual is the only value: the text field's text is its unit text
 *     (once shown or focused), the caller's variable receives it only on
 *     EVTCOMP_ACEPTAR_DATOS. While hay_intervalo, a value taken from the user
 *     lies in the interval within the tolerance of i_estaEnIntervalo.
 *   - The library never looks into the unit key: every text, reading,
 *     precision and rounding is the caller's unit function's answer.
 *
 * What the unit functions answer is program input of the host: a missing
 * function, a limit that does not survive its text round trip or a
 * precision of 0 or below is an internal error; what the user types never
 * reaches an assertion. */
#define VST_LUGAR "editud (VESTROL.DLL)"
#include "fields/editnum.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/editnum_msg.h>
#include <vestrol/editud.h>
#include <vestrol/editud2.h>
#include <vestrol/edittext.h>
#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <cmath>

// A unit field is a numeric text field with a record behind it. Creation fills the key and the
// unit functions, then i_crea builds the text field and hangs validator, edit notifications, event
// receivers and destroyer on it. Typed text goes through the unit's reader and the interval test
// into valor_actual, and i_muestra turns that value back into text. Showing the field filters the
// initial value, and accepting the dialog copies the result out. The two type words tag the
// record's data on the component, so storing and looking up must use the same one.
#define i_TIPO_PALABRA "struct editud_t *"
#define i_TIPO_ITEM "struct editud2_t *"
/* The tolerance of the interval test never exceeds this. */
#define i_TOLERANCIA_MAXIMA 1e-5
/* A difference below this is no change for acceptance. */
#define i_PRECISION_CAMBIO 1e-6
/* The limits a field without interval reports. */
#define i_SIN_INTERVALO 1e10

// Only the function group that matches esItem is filled in; the other stays zero from the
// allocation. The caller's pointers held here are borrowed, so those variables must outlive the
// field.
struct editud_t {
    Componente_t *comp_edit;
    // When CIERTO, the field also gets the restore, save and compare functions of the options
    // dialog, which are what use valor_defecto and valor_programa.
    UBBOOL hay_valor_defecto;
    double valor_defecto;
    // The caller's variable for the options dialog: i_guarda writes it and i_esValorPrograma
    // compares against it. It is separate from valor, which takes part in accepting the dialog.
    double *valor_programa;
    // Holds the number in the caller's internal terms, not as displayed; the unit functions
    // convert in both directions.
    double valor_actual;
    // Read once at creation and written on acceptance. A later change the caller makes to this
    // variable does not reach the field by itself.
    double *valor;
    // The two limits below have no meaning while this is FALSO.
    UBBOOL hay_intervalo;
    double valor_interno_inferior;
    double valor_interno_superior;
    // Both callbacks belong to the record and may be NULL.
    callback_t *callback_comienza_a_editar;
    callback_t *callback_termina_de_editar;
    /* The key: the unit word, or the unit item when esItem. */
    UBBOOL esItem;
    // Handed to the word functions as their first argument; it serves here as a key and is not
    // called.
    editud_unidad_t func_crea_unidad;
    // Handed to the item functions as their first argument. The record does not free it, so it
    // must stay valid while the field exists.
    void *item_unidad;
    /* The functions of the unit word. */
    struct {
        editud_numDigitosUnidad_t num_digitos_unidad;
        editud_textoNumero_t texto_numero;
        editud_validaTextoNumero_t valida_texto_numero;
        editud_errorFiltraValorInicial_t error_filtra_valor_inicial;
        editud_getPrecision_t get_precision;
        editud_redondeo_t redondeado_por_defecto;
        editud_redondeo_t redondeado_por_exceso;
        editud_valorMinimoMaximo_t valor_minimo_maximo;
    } palabra;
    /* The functions of the unit item. */
    struct {
        editud2_numDigitosUnidad_t num_digitos_unidad;
        editud2_textoNumero_t texto_numero;
        editud2_validaTextoNumero_t valida_texto_numero;
        editud2_errorFiltraValorInicial_t error_filtra_valor_inicial;
        editud2_getPrecision_t get_precision;
        editud2_redondeo_t redondeado_por_defecto;
        editud2_redondeo_t redondeado_por_exceso;
        editud2_valorMinimoMaximo_t valor_minimo_maximo;
    } item;
};

/* The unit-item field: the same record. */
struct editud2_t {
    // Must stay the first member. i_crea registers the address of nucleo as the component's data,
    // while i_destruyeItem and editud2_getEditud2 read that same address back as an editud2_t.
    editud_t nucleo;
};

static void i_asserta(const editud_t *edit_unidades)
{
    if (edit_unidades == NULL)
        error_interno("(edit_unidades) != NULL", VST_LUGAR, __LINE__, 0);
}

static editud_t *i_nucleo(editud2_t *edit_unidades)
{
    // NULL is passed on explicitly, so the check does not depend on taking a member's address
    // through a null pointer.
    i_asserta(edit_unidades != NULL ? &edit_unidades->nucleo : NULL);
    return &edit_unidades->nucleo;
}

static const editud_t *i_nucleoConst(const editud2_t *edit_unidades)
{
    i_asserta(edit_unidades != NULL ? &edit_unidades->nucleo : NULL);
    return &edit_unidades->nucleo;
}

// Replaces a missing title with an empty text, so the unit functions and the range message get a
// usable string.
static const wchar_t *i_titulo(const editud_t *edit_unidades)
{
    const wchar_t *titulo = comp_getTituloCampo_ParaTooltipRango(edit_unidades->comp_edit);
    return titulo != NULL ? titulo : L"";
}

/* ---- The unit functions, whichever the key ---- */

static bool i_hayPrecision(const editud_t *e)
{
    return e->esItem == CIERTO ? e->item.get_precision != NULL : e->palabra.get_precision != NULL;
}

static bool i_hayMinimoMaximo(const editud_t *e)
{
    return e->esItem == CIERTO ? e->item.valor_minimo_maximo != NULL : e->palabra.valor_minimo_maximo != NULL;
}

// Tells whether one rounding function is present: porDefecto true asks for the one applied to the
// upper limit, false for the one applied to the lower limit.
static bool i_hayRedondeos(const editud_t *e, bool porDefecto)
{
    if (e->esItem == CIERTO)
        return (porDefecto ? e->item.redondeado_por_defecto : e->item.redondeado_por_exceso) != NULL;
    return (porDefecto ? e->palabra.redondeado_por_defecto : e->palabra.redondeado_por_exceso) != NULL;
}

// The filter is optional for unit items but required for unit words; i_filtraValorInicial enforces
// the difference.
static bool i_hayFiltro(const editud_t *e)
{
    return e->esItem == CIERTO ? e->item.error_filtra_valor_inicial != NULL
                               : e->palabra.error_filtra_valor_inicial != NULL;
}

/* The unit text of valor (new). */
static wchar_t *i_textoNumero(const editud_t *e, double valor)
{
    wchar_t *texto;
    if (e->esItem == CIERTO) {
        if (e->item.texto_numero == NULL)
            error_interno("(func_texto_numero) != NULL", VST_LUGAR, __LINE__, 0);
        texto = e->item.texto_numero(e->item_unidad, valor);
    } else {
        // The unit word is required here, whereas a NULL item_unidad is passed on to the item's
        // function as it is.
        if (e->func_crea_unidad == NULL)
            error_interno("(func_crea_unidad) != NULL", VST_LUGAR, __LINE__, 0);
        if (e->palabra.texto_numero == NULL)
            error_interno("(func_texto_numero) != NULL", VST_LUGAR, __LINE__, 0);
        texto = e->palabra.texto_numero(e->func_crea_unidad, valor);
    }
    // The caller owns the text and must free it with widestr_destruye. A unit function that
    // answers NULL stops here instead of passing NULL on to the field or to a message.
    vst_assert_no_null(texto);
    return texto;
}

// Reads texto into valor through the function of the active key. mensaje may be NULL when the
// caller wants no explanation, as i_leeValor and i_validaNumeroInterno do, so the unit function
// must accept that.
static UBBOOL i_validaTextoNumero(const editud_t *e, const wchar_t *titulo, const wchar_t *texto, double *valor,
                                  wchar_t **mensaje)
{
    if (e->esItem == CIERTO) {
        if (e->item.valida_texto_numero == NULL)
            error_interno("(func_valida_texto_numero) != NULL", VST_LUGAR, __LINE__, 0);
        return e->item.valida_texto_numero(e->item_unidad, titulo, texto, valor, mensaje);
    }
    if (e->palabra.valida_texto_numero == NULL)
        error_interno("(func_valida_texto_numero) != NULL", VST_LUGAR, __LINE__, 0);
    return e->palabra.valida_texto_numero(e->func_crea_unidad, titulo, texto, valor, mensaje);
}

// The test is written as a negation so that a NaN precision is refused along with zero and
// negative ones.
static double i_precision(const editud_t *e)
{
    if (!i_hayPrecision(e))
        error_interno("(func_get_precision) != NULL", VST_LUGAR, __LINE__, 0);
    double precision = e->esItem == CIERTO ? e->item.get_precision(e->item_unidad)
                                           : e->palabra.get_precision(e->func_crea_unidad);
    /* The interval test and the round trip need a positive tolerance. */
    if (!(precision > 0.))
        error_interno("precision > 0.", VST_LUGAR, __LINE__, 0);
    return precision;
}

// Makes no check of its own: i_setIntervalo tests that both functions exist before calling it.
static double i_redondeado(const editud_t *e, bool porDefecto, double valor)
{
    if (e->esItem == CIERTO)
        return (porDefecto ? e->item.redondeado_por_defecto : e->item.redondeado_por_exceso)(e->item_unidad, valor);
    return (porDefecto ? e->palabra.redondeado_por_defecto : e->palabra.redondeado_por_exceso)(e->func_crea_unidad,
                                                                                                 valor);
}

/* ---- Showing, the interval ---- */

static void i_muestra(editud_t *e)
{
    // The text is rebuilt from valor_actual, so whatever stood in the field is replaced by the
    // unit's own notation. If the unit writes two decimals, a typed "2" comes back as "2.00".
    wchar_t *texto = i_textoNumero(e, e->valor_actual);
    edittext_setTextoConAviso_u(e->comp_edit, texto, FALSO);
    widestr_destruye(&texto);
}

/* Whether valor lies in the interval; outside it and with a message slot,
 * the slot receives the range message naming titulo and both limits. */
static UBBOOL i_estaEnIntervalo(const editud_t *e, double valor, const wchar_t *titulo, wchar_t **mensaje)
{
    // A tenth of the precision, with a cap: a precision of 0.01 gives 0.001 and is cut to 0.00001,
    // while a precision of 0.00001 gives 0.000001 and stays.
    double tolerancia = i_precision(e) / 10.;
    if (tolerancia > i_TOLERANCIA_MAXIMA)
        tolerancia = i_TOLERANCIA_MAXIMA;
    // Both comparisons are strict, yet the limits themselves pass because the tolerance is
    // positive. With limits 0 and 10 and a tolerance of 0.00001, 10.000005 is accepted and
    // 10.00002 is not.
    if (valor + tolerancia > e->valor_interno_inferior && e->valor_interno_superior > valor - tolerancia)
        return CIERTO;
    if (mensaje != NULL) {
        // The slot may still hold a text from the unit function, which would leak if it were
        // overwritten. For this reason callers must start the slot at NULL or at a string it owns.
        if (*mensaje != NULL)
            widestr_destruye(mensaje);
        // The limits are written by the unit function, so the message shows them in the same
        // notation as the field.
        wchar_t *inferior = i_textoNumero(e, e->valor_interno_inferior);
        wchar_t *superior = i_textoNumero(e, e->valor_interno_superior);
        *mensaje = toolkit_TextoRango_ParaMsgError(titulo, inferior, superior);
        widestr_destruye(&inferior);
        widestr_destruye(&superior);
    }
    return FALSO;
}

// Replaces the range tooltip given at creation. It reads the limits from the record, so they must
// be stored before the call.
static void i_actualizaTooltipIntervalo(editud_t *e)
{
    wchar_t *inferior = i_textoNumero(e, e->valor_interno_inferior);
    wchar_t *superior = i_textoNumero(e, e->valor_interno_superior);
    wchar_t *tooltip = toolkit_TextoRango_ParaTooltipRango(inferior, superior);
    comp_setTooltipRango_u(e->comp_edit, tooltip);
    widestr_destruye(&tooltip);
    widestr_destruye(&inferior);
    widestr_destruye(&superior);
}

/* A limit must read back from its own text within the precision. */
static void i_validaNumeroInterno(const editud_t *e, double valor_interno)
{
    double precision = i_precision(e);
    wchar_t *texto = i_textoNumero(e, valor_interno);
    double valor_temporal = 0.;
    // Title and message slot are left out because a failure here concerns the host's limit, not
    // something the user typed.
    UBBOOL es_valido = i_validaTextoNumero(e, L"", texto, &valor_temporal, NULL);
    widestr_destruye(&texto);
    if (es_valido != CIERTO)
        error_interno("es_valido == CIERTO", VST_LUGAR, __LINE__, 0);
    // With a precision of 0.01, a limit of 1.234 written as "1.23" is off by 0.004 and passes;
    // written as "1.2" it is off by 0.034 and is an internal error. The negated form also stops a
    // NaN.
    if (!(std::fabs(valor_temporal - valor_interno) < precision))
        error_interno("fabs(valor_temporal - valor_interno) < precision", VST_LUGAR, __LINE__, 0);
}

// Checks everything before the first assignment, so hay_intervalo does not become CIERTO with
// unusable limits. The current value is not tested against the new interval here; that happens
// when the field is shown or a text is validated.
static void i_setIntervalo(editud_t *e, double inferior, double superior)
{
    if (!i_hayRedondeos(e, true))
        error_interno("(edit_unidades->func_valor_interno_redondeado_por_defecto) != NULL", VST_LUGAR, __LINE__, 0);
    if (!i_hayRedondeos(e, false))
        error_interno("(edit_unidades->func_valor_interno_redondeado_por_exceso) != NULL", VST_LUGAR, __LINE__, 0);
    i_validaNumeroInterno(e, inferior);
    i_validaNumeroInterno(e, superior);
    e->hay_intervalo = CIERTO;
    // The lower limit takes the por_exceso rounding and the upper one por_defecto, so that
    // rounding does not widen the interval. With functions that round up and down to one decimal,
    // 0.12 and 0.98 become 0.2 and 0.9.
    e->valor_interno_inferior = i_redondeado(e, false, inferior);
    e->valor_interno_superior = i_redondeado(e, true, superior);
    i_actualizaTooltipIntervalo(e);
}

/* ---- The text field's validator and edit notifications ---- */

static UBBOOL i_validaYPoneValor(void *dato, wchar_t **texto, wchar_t **mensaje)
{
    editud_t *e = static_cast<editud_t *>(dato);
    vst_assert_no_null(texto);
    i_asserta(e);
    if (!i_hayPrecision(e))
        error_interno("(edit_unidades->func_get_precision) != NULL", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(e->comp_edit);
    vst_assert_no_null(mensaje);
    // The unit function reads into a copy, so a refused or half-read text leaves valor_actual as
    // it was.
    double candidato = e->valor_actual;
    UBBOOL valido = i_validaTextoNumero(e, i_titulo(e), *texto, &candidato, mensaje);
    // The interval is tested only on a number that was read; otherwise the range message would
    // replace the unit's own explanation.
    if (valido == CIERTO && e->hay_intervalo == CIERTO)
        valido = i_estaEnIntervalo(e, candidato, i_titulo(e), mensaje);
    if (valido == CIERTO) {
        // Only the value is stored. The text keeps what was typed until i_terminaDeEditar rewrites
        // it from this value.
        e->valor_actual = candidato;
    } else if (*mensaje == NULL) {
        /* A refusal always tells the user why. */
        *mensaje = nousar_msglocal_original_u(editnum_msg_no_es_numero);
    }
    return valido;
}

// Writes the text before the callback runs, so the caller's code finds the field already showing
// valor_actual.
static void i_comienzaAEditar(void *dato)
{
    editud_t *e = static_cast<editud_t *>(dato);
    i_asserta(e);
    i_muestra(e);
    if (e->callback_comienza_a_editar != NULL)
        callback_nousar_lanza_void(e->callback_comienza_a_editar);
}

// Shows valor_actual again when editing ends. A text that was not accepted is thus replaced by the
// last valid value, and the callback runs after that.
static void i_terminaDeEditar(void *dato)
{
    editud_t *e = static_cast<editud_t *>(dato);
    i_asserta(e);
    i_muestra(e);
    if (e->callback_termina_de_editar != NULL)
        callback_nousar_lanza_void(e->callback_termina_de_editar);
}

/* ---- Component events ---- */

/* The datum of the field's own component receivers: the record, which
 * lives as long as the field. */
typedef struct i_refRegistro_t {
    // Borrowed: the record is destroyed through its own registration on the component, not through
    // this block.
    editud_t *edit_unidades;
} i_refRegistro_t;

static editud_t *i_deRef(void *dato)
{
    i_refRegistro_t *ref = static_cast<i_refRegistro_t *>(dato);
    vst_assert_no_null(ref);
    i_asserta(ref->edit_unidades);
    return ref->edit_unidades;
}

/* The dialog over which the field's boxes stand; NULL while its tree is not
 * in a dialog (a panel opened on its own): the box is still given. */
static Dialogo_t *i_dialogoDelCampo(Componente_t *comp)
{
    // The root is tested before the parent dialog is asked for. A root of dialog type that has no
    // dialog object behind it also counts as not being in a dialog.
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    if (raiz == NULL || raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return NULL;
    return dialogo_getDialogoPadre(comp);
}

// Shows the message over the field's dialog and then frees it, so callers must not use the text
// afterwards. Without a message the box is given with an empty text.
static void i_fallo(const EventoComp_t *evt, wchar_t **mensaje)
{
    dlgavis_fallo_u(i_dialogoDelCampo(evtcomp_getComponente(evt)), *mensaje != NULL ? *mensaje : L"");
    if (*mensaje != NULL)
        widestr_destruye(mensaje);
}

// Runs when the field is shown, which is when the value given at creation is first checked. It
// works on valor_actual; the caller's variable stays untouched until the dialog is accepted.
static void i_filtraValorInicial(EventoComp_t *evt, void *dato)
{
    editud_t *e = i_deRef(dato);
    if (e->esItem == FALSO && !i_hayFiltro(e))
        error_interno("(edit_unidades->func_error_filtra_valor_inicial) != NULL", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(e->comp_edit);
    // The filter receives the address of valor_actual, so it can correct the value in place as
    // well as report an error.
    if (i_hayFiltro(e)) {
        wchar_t *mensaje = NULL;
        UBBOOL error = e->esItem == CIERTO
                           ? e->item.error_filtra_valor_inicial(e->item_unidad, i_titulo(e), &e->valor_actual,
                                                                &mensaje)
                           : e->palabra.error_filtra_valor_inicial(e->func_crea_unidad, i_titulo(e),
                                                                   &e->valor_actual, &mensaje);
        if (error == CIERTO) {
            // After a filter error neither the interval test nor the display takes place, so the
            // text and the selection stay as they were.
            i_fallo(evt, &mensaje);
            return;
        }
        // A message that comes without an error is not shown, but it still has to be freed.
        if (mensaje != NULL)
            widestr_destruye(&mensaje);
    }
    if (e->hay_intervalo == CIERTO) {
        wchar_t *mensaje = NULL;
        if (i_estaEnIntervalo(e, e->valor_actual, i_titulo(e), &mensaje) == FALSO) {
            i_fallo(evt, &mensaje);
            // The lower limit is taken whichever side the value was on: with limits 1 and 5, a
            // value of 9 becomes 1. The user is told before the replacement.
            e->valor_actual = e->valor_interno_inferior;
        }
    }
    EditText_t *edit = edittext_getEdit(e->comp_edit);
    ubulong inicio = 0, fin = 0;
    // Setting the text can disturb the selection, so it is saved before i_muestra and put back
    // afterwards.
    edittext_getPosicionSeleccion(edit, &inicio, &fin);
    i_muestra(e);
    edittext_setSeleccion(edit, inicio, fin);
}

// Copies the value out on acceptance. From then on i_gestionaDato sees no difference and reports
// no change.
static void i_actualizaValor(EventoComp_t *evt, void *dato)
{
    (void)evt;
    editud_t *e = i_deRef(dato);
    vst_assert_no_null(e->valor);
    *e->valor = e->valor_actual;
}

static UBBOOL i_gestionaDato(void *datos, Componente_t *comp_edit, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    editud_t *edit_unidades = static_cast<editud_t *>(datos);
    i_asserta(edit_unidades);
    vst_assert_no_null(edit_unidades->valor);
    vst_assert(edit_unidades->comp_edit == comp_edit);
    // Answers whether there is something to accept. Against a stored 5, a current value of
    // 5.0000005 counts as unchanged and 5.00001 as changed.
    return std::fabs(*edit_unidades->valor - edit_unidades->valor_actual) >= i_PRECISION_CAMBIO ? CIERTO : FALSO;
}

/* ---- Default values ---- */

static editud_t *i_registroDefecto(Componente_t *comp, const char *tipo)
{
    // The options dialog's functions receive only the component, so the record has to be found
    // through its type word. For both keys the stored address is that of the editud_t.
    editud_t *edit_unidades = static_cast<editud_t *>(editnum_nousar_obtenDatoGenerico(comp, tipo));
    i_asserta(edit_unidades);
    // These functions are installed only for a field with a default value, so reaching this point
    // without one is an internal error.
    vst_assert(edit_unidades->hay_valor_defecto == CIERTO);
    return edit_unidades;
}

// Value and text are in place before the action is raised, so receivers that read the field find
// the default. valor_programa does not change until i_guarda runs.
static void i_restaura(editud_t *edit_unidades)
{
    edit_unidades->valor_actual = edit_unidades->valor_defecto;
    i_muestra(edit_unidades);
    comp_provocaAccionCodigo(edit_unidades->comp_edit);
}

static void i_guarda(editud_t *edit_unidades)
{
    vst_assert_no_null(edit_unidades->valor_programa);
    *edit_unidades->valor_programa = edit_unidades->valor_actual;
}

// Compares with the program's stored value, not with valor_defecto, and within the tolerance of
// SON_IGUALES_PREC instead of exactly.
static UBBOOL i_esValorPrograma(const editud_t *edit_unidades)
{
    vst_assert_no_null(edit_unidades->valor_programa);
    return SON_IGUALES_PREC(*edit_unidades->valor_programa, edit_unidades->valor_actual) ? CIERTO : FALSO;
}

// One set of three functions per key, because their signature has no room for a type word: each
// has to carry its own.
static void i_restauraPalabra(Componente_t *comp) { i_restaura(i_registroDefecto(comp, i_TIPO_PALABRA)); }
static void i_guardaPalabra(Componente_t *comp) { i_guarda(i_registroDefecto(comp, i_TIPO_PALABRA)); }
static UBBOOL i_comparaPalabra(Componente_t *comp) { return i_esValorPrograma(i_registroDefecto(comp, i_TIPO_PALABRA)); }
static void i_restauraItem(Componente_t *comp) { i_restaura(i_registroDefecto(comp, i_TIPO_ITEM)); }
static void i_guardaItem(Componente_t *comp) { i_guarda(i_registroDefecto(comp, i_TIPO_ITEM)); }
static UBBOOL i_comparaItem(Componente_t *comp) { return i_esValorPrograma(i_registroDefecto(comp, i_TIPO_ITEM)); }

/* ---- Construction ---- */

static void i_destruyeCallbacks(editud_t *e)
{
    callback_nousar_destruye(&e->callback_comienza_a_editar);
    callback_nousar_destruye(&e->callback_termina_de_editar);
}

// The callbacks go first, since their pointers are lost once the record is freed.
static void i_destruyePalabra(void **dato)
{
    vst_assert_no_null(dato);
    i_destruyeCallbacks(static_cast<editud_t *>(*dato));
    UBIXSPY_FREE(dato, editud_t);
}

// Frees the block under the type it was allocated with, editud2_t, although the component was
// given the address of its nucleo.
static void i_destruyeItem(void **dato)
{
    vst_assert_no_null(dato);
    i_destruyeCallbacks(&static_cast<editud2_t *>(*dato)->nucleo);
    UBIXSPY_FREE(dato, editud2_t);
}

// Moves ownership into the record. The caller's pointer becomes NULL, so the callback cannot be
// destroyed twice. A NULL slot simply means there is no callback.
static callback_t *i_tomaCallback(callback_t **callback)
{
    if (callback == NULL)
        return NULL;
    callback_t *tomado = *callback;
    *callback = NULL;
    return tomado;
}

/* The construction shared by both keys; e holds the key and the unit
 * functions already (and esItem), numDigitos the unit's characters. */
static void i_crea(editud_t *e, const char *id, const wchar_t *titulo, ubulong minColumnas, ubulong numDigitos,
                   wchar_t *tooltipRango, UBBOOL hayValorDefecto, double valorDefecto, double *valorPrograma,
                   double *valor, callback_t **callbackComienza, callback_t **callbackTermina)
{
    // The wider of the two wins: a unit of 8 characters with a minimum of 12 columns gives 12.
    ubulong ancho = numDigitos > minColumnas ? numDigitos : minColumnas;
    // The character limit is an unsigned short, so it is held at 65535; a plain cast would turn
    // 70000 into 4464. The column width itself is passed on without this cap.
    unsigned short numCaracteres = ancho > 0xFFFFu ? (unsigned short)0xFFFFu : (unsigned short)ancho;
    // The field starts empty. Its first text is written when it is shown, when it is focused or
    // when a value is set, not here.
    e->comp_edit = edittext_creaNumerico(id, L"", ancho, EDIT_DOUBLE, numCaracteres, CIERTO);
    comp_setTooltipRango_u(e->comp_edit, tooltipRango);
    comp_setTituloCampo_ParaTooltipRango(e->comp_edit, titulo != NULL ? titulo : L"");
    e->hay_valor_defecto = hayValorDefecto;
    e->valor_defecto = valorDefecto;
    e->valor_programa = valorPrograma;
    // This is why both creators assert valor before doing anything else.
    e->valor_actual = *valor;
    e->valor = valor;
    e->hay_intervalo = FALSO;
    e->valor_interno_inferior = 0.;
    e->valor_interno_superior = 0.;
    e->callback_comienza_a_editar = i_tomaCallback(callbackComienza);
    e->callback_termina_de_editar = i_tomaCallback(callbackTermina);
    const char *tipo = e->esItem == CIERTO ? i_TIPO_ITEM : i_TIPO_PALABRA;
    if (hayValorDefecto == CIERTO) {
        if (e->esItem == CIERTO)
            comp_nousar_setFuncionesDialogoOpciones(e->comp_edit, i_restauraItem, i_guardaItem, i_comparaItem);
        else
            comp_nousar_setFuncionesDialogoOpciones(e->comp_edit, i_restauraPalabra, i_guardaPalabra,
                                                    i_comparaPalabra);
    }
    EditText_t *edit = edittext_getEdit(e->comp_edit);
    // The typed block is what later lookups by component find; the last argument is the record the
    // validator itself receives.
    edittext_setDatosAsociados(edit, editnum_nousar_creaDatoGenerico(tipo, e), i_validaYPoneValor, e);
    edittext_setNotificaComienzaAEditar(edit, i_comienzaAEditar, i_terminaDeEditar, e);
    // Each receiver gets a block of its own, so the two do not depend on each other's lifetime.
    i_refRegistro_t *refMostrado = UBIXSPY_CALLOC(1, i_refRegistro_t);
    refMostrado->edit_unidades = e;
    comp_anadeReceptorComp(e->comp_edit, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_filtraValorInicial, refMostrado));
    i_refRegistro_t *refAceptar = UBIXSPY_CALLOC(1, i_refRegistro_t);
    refAceptar->edit_unidades = e;
    comp_anadeReceptorComp(e->comp_edit, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_actualizaValor, refAceptar));
    // From here on the component owns the record. The destroyer must match the allocation, because
    // the two keys use blocks of different types.
    comp_destruyeDato(e->comp_edit, tipo, e, e->esItem == CIERTO ? i_destruyeItem : i_destruyePalabra);
    // Lets the component ask whether the field holds a change that has not been accepted yet.
    comp_nousar_setGestionDato(e->comp_edit, i_gestionaDato, e);
}

Componente_t *editud_nousar_crea_edit(
    const char *id, const wchar_t *titulo, ubulong minColumnas, UBBOOL hayValorDefecto, double valorDefecto,
    double *valorPrograma, double *valor, callback_t **callbackComienzaAEditar,
    callback_t **callbackTerminaDeEditar, editud_unidad_t func_crea_unidad,
    editud_numDigitosUnidad_t func_num_digitos_unidad, editud_textoNumero_t func_texto_numero,
    editud_tooltipRango_t func_tooltip_rango, editud_validaTextoNumero_t func_valida_texto_numero,
    editud_errorFiltraValorInicial_t func_error_filtra_valor_inicial, editud_getPrecision_t func_get_precision,
    editud_redondeo_t func_valor_interno_redondeado_por_defecto,
    editud_redondeo_t func_valor_interno_redondeado_por_exceso,
    editud_valorMinimoMaximo_t func_valor_minimo_maximo, editud_t **editud)
{
    vst_assert_no_null(valor);
    vst_assert_no_null(func_num_digitos_unidad);
    // The unit is asked for its size and tooltip before the record is allocated. The remaining
    // unit functions are stored unchecked and tested where they are used, so a missing one shows
    // up later, for instance on setting an interval.
    ubulong numDigitos = func_num_digitos_unidad(func_crea_unidad);
    vst_assert_no_null(func_tooltip_rango);
    // This function owns the tooltip, which may be NULL, and frees it once the field has been
    // built.
    wchar_t *tooltip = func_tooltip_rango(func_crea_unidad);
    // The zeroed allocation leaves the item's function group empty.
    editud_t *e = UBIXSPY_CALLOC(1, editud_t);
    e->esItem = FALSO;
    e->func_crea_unidad = func_crea_unidad;
    e->palabra.num_digitos_unidad = func_num_digitos_unidad;
    e->palabra.texto_numero = func_texto_numero;
    e->palabra.valida_texto_numero = func_valida_texto_numero;
    e->palabra.error_filtra_valor_inicial = func_error_filtra_valor_inicial;
    e->palabra.get_precision = func_get_precision;
    e->palabra.redondeado_por_defecto = func_valor_interno_redondeado_por_defecto;
    e->palabra.redondeado_por_exceso = func_valor_interno_redondeado_por_exceso;
    e->palabra.valor_minimo_maximo = func_valor_minimo_maximo;
    i_crea(e, id, titulo, minColumnas, numDigitos, tooltip, hayValorDefecto, valorDefecto, valorPrograma, valor,
           callbackComienzaAEditar, callbackTerminaDeEditar);
    if (tooltip != NULL)
        widestr_destruye(&tooltip);
    // The caller may pass NULL if it needs only the component. The record handed out here is
    // borrowed and becomes invalid when the component is destroyed.
    if (editud != NULL)
        *editud = e;
    return e->comp_edit;
}

// Follows the same steps as the unit word's creator, with the item as the key and the functions
// stored in the item group.
Componente_t *editud2_nousar_crea_edit(
    const char *id, const wchar_t *titulo, ubulong minColumnas, UBBOOL hayValorDefecto, double valorDefecto,
    double *valorPrograma, double *valor, callback_t **callbackComienzaAEditar,
    callback_t **callbackTerminaDeEditar, void *item_unidad, editud2_numDigitosUnidad_t func_num_digitos_unidad,
    editud2_textoNumero_t func_texto_numero, editud2_tooltipRango_t func_tooltip_rango,
    editud2_validaTextoNumero_t func_valida_texto_numero,
    editud2_errorFiltraValorInicial_t func_error_filtra_valor_inicial, editud2_getPrecision_t func_get_precision,
    editud2_redondeo_t func_valor_interno_redondeado_por_defecto,
    editud2_redondeo_t func_valor_interno_redondeado_por_exceso,
    editud2_valorMinimoMaximo_t func_valor_minimo_maximo, editud2_t **editud2)
{
    vst_assert_no_null(valor);
    vst_assert_no_null(func_num_digitos_unidad);
    ubulong numDigitos = func_num_digitos_unidad(item_unidad);
    vst_assert_no_null(func_tooltip_rango);
    wchar_t *tooltip = func_tooltip_rango(item_unidad);
    // The whole editud2_t is allocated, and i_crea then works on the nucleo inside it.
    editud2_t *e2 = UBIXSPY_CALLOC(1, editud2_t);
    editud_t *e = &e2->nucleo;
    e->esItem = CIERTO;
    e->item_unidad = item_unidad;
    e->item.num_digitos_unidad = func_num_digitos_unidad;
    e->item.texto_numero = func_texto_numero;
    e->item.valida_texto_numero = func_valida_texto_numero;
    e->item.error_filtra_valor_inicial = func_error_filtra_valor_inicial;
    e->item.get_precision = func_get_precision;
    e->item.redondeado_por_defecto = func_valor_interno_redondeado_por_defecto;
    e->item.redondeado_por_exceso = func_valor_interno_redondeado_por_exceso;
    e->item.valor_minimo_maximo = func_valor_minimo_maximo;
    i_crea(e, id, titulo, minColumnas, numDigitos, tooltip, hayValorDefecto, valorDefecto, valorPrograma, valor,
           callbackComienzaAEditar, callbackTerminaDeEditar);
    if (tooltip != NULL)
        widestr_destruye(&tooltip);
    if (editud2 != NULL)
        *editud2 = e2;
    return e->comp_edit;
}

/* ---- Operations shared by both keys ---- */

static void i_setValor(editud_t *e, double valor)
{
    // Sets the value without validation or interval test, and raises no change by itself. The
    // caller's variable receives it on acceptance.
    e->valor_actual = valor;
    i_muestra(e);
}

/* The value read from texto (with the field title, no message); when it
 * does not read, the current value stays. Answers whether it read. */
static UBBOOL i_leeValor(editud_t *e, const wchar_t *texto, double *valor)
{
    *valor = e->valor_actual;
    // A NULL text is read as an empty one, and the unit decides whether that is a number. The
    // result goes to the caller's variable, so valor_actual changes only if the caller stores it.
    UBBOOL es_valido = i_validaTextoNumero(e, i_titulo(e), texto != NULL ? texto : L"", valor, NULL);
    return es_valido == CIERTO ? CIERTO : FALSO;
}

/* ---- The unit word's operations ---- */

Componente_t *editud_getComp(const editud_t *edit_unidades)
{
    i_asserta(edit_unidades);
    return edit_unidades->comp_edit;
}

// Gives the value as it stands now, including one the user has entered but not yet accepted.
double editud_get_numero(const editud_t *edit_unidades)
{
    i_asserta(edit_unidades);
    return edit_unidades->valor_actual;
}

void editud_set_valor(editud_t *edit_unidades, double valor)
{
    i_asserta(edit_unidades);
    i_setValor(edit_unidades, valor);
}

void editud_set_intervalo(editud_t *edit_unidades, double inferior, double superior)
{
    i_asserta(edit_unidades);
    vst_assert_no_null(edit_unidades->comp_edit);
    i_setIntervalo(edit_unidades, inferior, superior);
}

// Counts from the unit's own minimum, not from the current limit. With a unit range of 0 to 10, an
// increment of 2 gives 2 to 10, and repeating the call gives 2 to 10 again. An increment of 10 is
// an internal error, because the limits may not meet.
void editud_incrementa_limite_inferior(editud_t *edit_unidades, double incremento)
{
    i_asserta(edit_unidades);
    if (!i_hayMinimoMaximo(edit_unidades))
        error_interno("(edit_unidades->func_valor_minimo_maximo) != NULL", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(edit_unidades->comp_edit);
    double minimo = 0., maximo = 0.;
    edit_unidades->palabra.valor_minimo_maximo(edit_unidades->func_crea_unidad, &minimo, &maximo);
    /* Checked before anything changes. */
    if (!(minimo + incremento < maximo))
        error_interno("edit_unidades->valor_interno_inferior < edit_unidades->valor_interno_superior", VST_LUGAR,
                      __LINE__, 0);
    edit_unidades->hay_intervalo = CIERTO;
    // These limits come from the unit itself and are stored without the rounding and the text
    // round trip of i_setIntervalo.
    edit_unidades->valor_interno_inferior = minimo + incremento;
    edit_unidades->valor_interno_superior = maximo;
    i_actualizaTooltipIntervalo(edit_unidades);
}

void editud_restaura_anterior_valor(editud_t *edit_unidades)
{
    i_asserta(edit_unidades);
    EditText_t *edit = edittext_getEdit(edit_unidades->comp_edit);
    // The text goes back first, and the value is then read from what the field shows. If it cannot
    // be read, the text of the unchanged value is put in its place, so both agree again.
    edittext_restauraTextoPrevio(edit);
    double valor = 0.;
    if (i_leeValor(edit_unidades, edittext_getTextoActualEdicion_u(edit_unidades->comp_edit), &valor) == CIERTO)
        edit_unidades->valor_actual = valor;
    else
        i_muestra(edit_unidades);
}

void editud_set_activo(editud_t *edit_unidades, UBBOOL activo)
{
    i_asserta(edit_unidades);
    comp_setActivo(edit_unidades->comp_edit, activo);
}

void editud_set_solo_lectura(editud_t *edit_unidades, UBBOOL soloLectura)
{
    i_asserta(edit_unidades);
    edittext_setSoloLectura(edittext_getEdit(edit_unidades->comp_edit), soloLectura);
}

/* ---- The unit item's operations ---- */

editud2_t *editud2_getEditud2(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert(edit->tipo == EDIT_DOUBLE);
    // Finds the record by the item's type word. The stored address is that of nucleo, which is
    // also the address of the editud2_t.
    return static_cast<editud2_t *>(editnum_nousar_obtenDatoGenerico(comp, i_TIPO_ITEM));
}

Componente_t *editud2_getComp(const editud2_t *edit_unidades)
{
    return i_nucleoConst(edit_unidades)->comp_edit;
}

double editud2_get_numero(const editud2_t *edit_unidades)
{
    return i_nucleoConst(edit_unidades)->valor_actual;
}

// Gives the limits as stored, that is, after rounding. Without an interval the answer is -1e10 and
// 1e10. Either pointer may be NULL when that limit is not wanted.
void editud2_get_intervalo(const editud2_t *edit_unidades, double *inferior, double *superior)
{
    const editud_t *e = i_nucleoConst(edit_unidades);
    if (!i_hayMinimoMaximo(e))
        error_interno("(edit_unidades->func_valor_minimo_maximo) != NULL", VST_LUGAR, __LINE__, 0);
    double mn = e->hay_intervalo == CIERTO ? e->valor_interno_inferior : -i_SIN_INTERVALO;
    double mx = e->hay_intervalo == CIERTO ? e->valor_interno_superior : i_SIN_INTERVALO;
    if (inferior != NULL)
        *inferior = mn;
    if (superior != NULL)
        *superior = mx;
}

// Returns the component's title as it is, without the empty text that i_titulo puts in place of
// NULL.
const wchar_t *editud2_get_titulo_campo_para_tooltip_rango(const editud2_t *edit_unidades)
{
    const editud_t *e = i_nucleoConst(edit_unidades);
    vst_assert_no_null(e->comp_edit);
    return comp_getTituloCampo_ParaTooltipRango(e->comp_edit);
}

// The title is looked up each time a message is made, so the new one appears from the next message
// on.
void editud2_set_titulo_campo_para_tooltip_rango(editud2_t *edit_unidades, const wchar_t *titulo)
{
    editud_t *e = i_nucleo(edit_unidades);
    comp_setTituloCampo_ParaTooltipRango(e->comp_edit, titulo);
}

void editud2_set_valor(editud2_t *edit_unidades, double valor)
{
    i_setValor(i_nucleo(edit_unidades), valor);
}

// Unlike editud2_set_valor, this also has the change processed. The value is stored first, so code
// that reacts to the change reads the new number.
void editud2_set_valor_ProvocaCambioDatos(editud2_t *edit_unidades, double valor)
{
    editud_t *e = i_nucleo(edit_unidades);
    i_setValor(e, valor);
    vestrol_procesa_cambio_datos(e->comp_edit);
}

void editud2_set_intervalo(editud2_t *edit_unidades, double inferior, double superior)
{
    i_setIntervalo(i_nucleo(edit_unidades), inferior, superior);
}

void editud2_restaura_anterior_valor(editud2_t *edit_unidades)
{
    editud_t *e = i_nucleo(edit_unidades);
    EditText_t *edit = edittext_getEdit(e->comp_edit);
    double valor = 0.;
    // Here the previous text is read before it is restored, the reverse of the unit word's
    // version. An unreadable one never reaches the field; the current value is shown instead.
    if (i_leeValor(e, edittext_getTextoPrevio(edit), &valor) == CIERTO) {
        e->valor_actual = valor;
        edittext_restauraTextoPrevio(edit);
    } else {
        i_muestra(e);
    }
}

void editud2_set_activo(editud2_t *edit_unidades, UBBOOL activo)
{
    comp_setActivo(i_nucleo(edit_unidades)->comp_edit, activo);
}

void editud2_set_solo_lectura(editud2_t *edit_unidades, UBBOOL soloLectura)
{
    edittext_setSoloLectura(edittext_getEdit(i_nucleo(edit_unidades)->comp_edit), soloLectura);
}
