/* Combo boxes.
 *
 * The record keeps the options and the selection whether or not the window
 * exists; the native table is reached only while it does, so without a
 * window every operation changes the record alone and the native layer
 * takes the whole state from the record when it builds the window.
 *
 * Selection changes. A change asks the selection receivers first (a
 * deselection event of the old option, when there was one); only an
 * accepted change moves the record, then tells the window, then sends the
 * selection event of the new option. A change reported by the window that
 * the receivers refuse puts the window back on the record's position.
 * Moves made because options are being deleted (removing the selected
 * option, emptying, replacing the list) still tell the receivers but cannot
 * be refused: a deleted option never stays selected.
 *
 * Any receiver may destroy the box or change its options while it runs, so
 * after every dispatch the component's liveness is checked and positions are
 * looked up again. */
#define VST_LUGAR "cajasel (VESTROL.DLL)"
#include <vestrol/cajasel.h>

#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"

#include <vestrol/cajasel_msg.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/evttecla.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <cwchar>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcptecla.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstddef>

/* An assertion whose text names the rule as the interface states it. */
#define i_assert_texto(expr, texto) \
    do { if (!(expr)) error_interno((texto), VST_LUGAR, __LINE__, 0); } while (0)

// Operations of the native layer, each working on a box whose window exists. An entry is asserted
// non-null at the point where it is called, so a kind may leave out one that its boxes do not
// reach.
struct cajasel_impl_t {
    cajasel_inserta_t inserta;
    cajasel_trasInsertar_t trasInsertar;
    cajasel_quita_t quita;
    cajasel_setIndiceSeleccionado_t setIndiceSeleccionado;
    cajasel_despliega_t despliega;
    cajasel_setSeleccionTexto_t setSeleccionTexto;
    cajasel_vaciarTodo_t vaciarTodo;
};

/* Datum of the may-finish check (freed by the core with the component). */
typedef struct i_validador_t {
    // Only the component is held; the box's record is looked up through it on each check.
    Componente_t *comp;
} i_validador_t;

/* Datum of the type-ahead receiver: one block, the prefix text inline. */
typedef struct i_teclado_t {
    Componente_t *comp;
    // Declared with one element but allocated with the real length: the block has room for the
    // prefix text and its final zero, and the declared size says nothing about the end.
    wchar_t prefijos[1];
} i_teclado_t;

/* ---------------------------------------------------------------------------
 * Table, record and small rules
 * ------------------------------------------------------------------------- */

cajasel_impl_t *cajasel_creaImpl(cajasel_inserta_t inserta, cajasel_trasInsertar_t trasInsertar,
                                 cajasel_quita_t quita, cajasel_setIndiceSeleccionado_t setIndiceSeleccionado,
                                 cajasel_despliega_t despliega, cajasel_setSeleccionTexto_t setSeleccionTexto,
                                 cajasel_vaciarTodo_t vaciarTodo)
{
    // Null entries are accepted here, since the check belongs to the call that needs them. The new
    // table goes to the caller and the box's record keeps no pointer to it.
    cajasel_impl_t *impl = UBIXSPY_MALLOC(cajasel_impl_t);
    impl->inserta = inserta;
    impl->trasInsertar = trasInsertar;
    impl->quita = quita;
    impl->setIndiceSeleccionado = setIndiceSeleccionado;
    impl->despliega = despliega;
    impl->setSeleccionTexto = setSeleccionTexto;
    impl->vaciarTodo = vaciarTodo;
    return impl;
}

/* The kind's own table while the component's window exists, else NULL. */
static void *i_editprop_getImpl(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The creado mark decides, not the stored pointer: callers read NULL as an order to change the
    // record and leave the native side alone.
    if (comp->creado != CIERTO)
        return NULL;
    return comp_getDatosImpl(comp);
}

static cajasel_impl_t *i_impl(const CajaSeleccion_t *cajasel)
{
    return (cajasel_impl_t *)i_editprop_getImpl(cajasel->comp);
}

static ubulong i_num(const CajaSeleccion_t *cajasel)
{
    return arr_NumElemsPuntero(cajasel->opciones);
}

static OpcionCajaSeleccion_t *i_opcion(const CajaSeleccion_t *cajasel, ubulong indice)
{
    return arr_GetPunteroConTipo(cajasel->opciones, indice, OpcionCajaSeleccion_t);
}

// Two values mean that nothing is selected, the wide mark and its 16-bit form, because a position
// may come from an unsigned short variable. A position equal to the 16-bit mark is therefore never
// taken as an option, however long the list is.
static UBBOOL i_esSinSeleccion(ubulong posicion)
{
    return posicion == CAJASEL_SIN_SELECCION || posicion == CAJASEL_SIN_SELECCION_USHORT ? CIERTO : FALSO;
}

// A position may run ahead of the list: a correlative box bound to a variable holding 3 has no
// real selection while it has three options, and gets one when the fourth is added. Code that
// reads an option through the selected index has to ask here first.
static UBBOOL i_esReal(const CajaSeleccion_t *cajasel, ubulong posicion)
{
    return i_esSinSeleccion(posicion) == FALSO && posicion < i_num(cajasel) ? CIERTO : FALSO;
}

static void i_compruebaPosicion(const CajaSeleccion_t *cajasel, ubulong posicion)
{
    ubulong numOpciones = i_num(cajasel);
    // Either mark of no selection passes, so clearing the selection takes the same road as
    // choosing an option.
    i_assert_texto(posicion < numOpciones || i_esSinSeleccion(posicion) == CIERTO, "indice < numOpciones");
}

/* A 16-bit form of a selected value: no selection stays no selection; a
 * value that does not fit below 65535 is the program's mistake. */
static unsigned short i_aUShort(ubulong valor)
{
    // The marks go first because the wide one would fail the range assertion below. 65534 is the
    // largest value that passes as itself; 65535 is the answer for no selection.
    if (i_esSinSeleccion(valor) == CIERTO)
        return UB_USHRT_MAX;
    vst_assert(valor < UB_USHRT_MAX);
    return (unsigned short)valor;
}

// The option owns its image and both texts. An image given to an adder goes with the option, so
// two options must not share one and the caller must not free it.
static void i_destruyeOpcion(OpcionCajaSeleccion_t **opcion)
{
    vst_assert_no_null(opcion);
    vst_assert_no_null(*opcion);
    if ((*opcion)->imagen != NULL)
        imagen_destruye(&(*opcion)->imagen);
    widestr_destruye(&(*opcion)->texto);
    widestr_destruye(&(*opcion)->textoLinea2);
    UBIXSPY_FREE(opcion, OpcionCajaSeleccion_t);
}

// Gives the option destructor the untyped signature that the array's destroy function asks for.
static void i_destruyeOpcionVoid(void **opcion)
{
    i_destruyeOpcion((OpcionCajaSeleccion_t **)opcion);
}

// Destructor handed to comp_crea for the record. It frees what the record owns: the options, the
// change receivers and the cached 8-bit string. The component is not freed from here, and the
// bound variables stay with the program.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    CajaSeleccion_t *cajasel = (CajaSeleccion_t *)*item;
    vst_assert_no_null(cajasel);
    arr_nousar_DestruyeEstructuras(&cajasel->opciones, i_destruyeOpcionVoid);
    listarcp_destruyeListaReceptores(&cajasel->receptoresCambio, rcpaccion_destruye, ReceptorAccion_t);
    ubixstr_destruye(&cajasel->cadena);
    UBIXSPY_FREE((CajaSeleccion_t **)item, CajaSeleccion_t);
}

CajaSeleccion_t *cajasel_getCajaSeleccion(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The type is checked before the cast because comp->item is untyped and another component's
    // item would be read as a box.
    vst_assert(comp->tipo == IT_CAJASEL);
    CajaSeleccion_t *cajasel = (CajaSeleccion_t *)comp->item;
    vst_assert_no_null(cajasel);
    return cajasel;
}

Componente_t *cajasel_getComp(const CajaSeleccion_t *cajasel)
{
    vst_assert_no_null(cajasel);
    return cajasel->comp;
}

/* ---------------------------------------------------------------------------
 * Text and selection
 * ------------------------------------------------------------------------- */

/* Sets the box's text: the component's caption in an editable box, then an
 * action (code 1, no data change) to the change receivers. Answers whether
 * the box is still alive. */
static UBBOOL i_ponTexto(CajaSeleccion_t *cajasel, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    // The component pointer is kept apart from the record: after a dispatch the record may be
    // gone, and asking about liveness must not read it.
    Componente_t *comp = cajasel->comp;
    // A box that is not editable keeps no caption of its own here; its change receivers still get
    // the action.
    if (cajasel->editableAreaTexto == CIERTO) {
        comp_setTextoNotificando_u(comp, texto, FALSO, FALSO);
        if (vestrol_esta_vivo(comp) == FALSO)
            return FALSO;
    }
    comp_nousar_procesaAccionEnLista(comp, cajasel->receptoresCambio, 1, FALSO);
    return vestrol_esta_vivo(comp);
}

/* The text of the selected option, when one is. */
static UBBOOL i_ponTextoSeleccionado(CajaSeleccion_t *cajasel)
{
    // With no real selection the text stays as it was and the answer is CIERTO, because nothing
    // was dispatched that could destroy the box.
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == FALSO)
        return CIERTO;
    // A copy is passed because the receivers may delete the option, and its text with it, while
    // the caption is being set. The copy belongs to this function and is freed whether or not the
    // box survived.
    wchar_t *copia = widestr_copia(i_opcion(cajasel, cajasel->indiceSeleccionado)->texto);
    UBBOOL vivo = i_ponTexto(cajasel, copia);
    widestr_destruye(&copia);
    return vivo;
}

// Tells the window which row to show as selected, without events and without touching the record;
// with no window it does nothing.
static void i_nativoSetIndice(CajaSeleccion_t *cajasel, ubulong posicion)
{
    cajasel_impl_t *impl = i_impl(cajasel);
    if (impl != NULL) {
        vst_assert_no_null(impl->setIndiceSeleccionado);
        impl->setIndiceSeleccionado(cajasel, posicion);
    }
}

// Destruction is told apart from refusal because after a refusal the caller may still read the
// record, and after destruction it may not.
typedef enum {
    i_CAMBIO_ACEPTADO,
    i_CAMBIO_RECHAZADO,
    i_CAJA_DESTRUIDA
} i_resultado_cambio_t;

/* The change with events. With veto a refused deselection ends the change
 * and nothing moves; without it (options being deleted) the answer is heard
 * but the change goes on. avisaNativo tells the window of the new position. */
static i_resultado_cambio_t i_cambioConEventos(CajaSeleccion_t *cajasel, ubulong posicion, UBBOOL porCodigo,
                                               UBBOOL cambioDatos, UBBOOL veto, UBBOOL avisaNativo)
{
    // For a move from 2 to 5 the order is: deselection asked for 2 with 5 as the new position,
    // indiceAnterior becomes 2, indiceSeleccionado becomes 5, the window is told when avisaNativo
    // asks for it, and the selection event goes out with 2 and 5.
    Componente_t *comp = cajasel->comp;
    i_compruebaPosicion(cajasel, posicion);
    ubulong anterior = cajasel->indiceSeleccionado;
    // Only a real old option is asked about, so a move that starts from no selection cannot be
    // refused.
    if (i_esReal(cajasel, anterior) == CIERTO) {
        UBBOOL aceptado = comp_procesaDeseleccion(comp, anterior, CAJASEL_SIN_SELECCION, posicion,
                                                  CAJASEL_SIN_SELECCION, veto == CIERTO ? 0 : 1, porCodigo);
        // Liveness comes before the answer is used: the checks that follow read the record.
        if (vestrol_esta_vivo(comp) == FALSO)
            return i_CAJA_DESTRUIDA;
        if (veto == CIERTO && aceptado == FALSO)
            return i_CAMBIO_RECHAZADO;
        /* A receiver may have changed the options meanwhile. */
        if (i_esSinSeleccion(posicion) == FALSO && posicion >= i_num(cajasel))
            return i_CAMBIO_RECHAZADO;
        // Read again because a receiver may have changed the selection or shifted it by adding or
        // removing options; the value taken before the dispatch could name another option.
        anterior = cajasel->indiceSeleccionado;
    }
    // Both positions are stored before the selection event goes out, so a receiver that reads the
    // box finds the new selection.
    cajasel->indiceAnterior = anterior;
    cajasel->indiceSeleccionado = posicion;
    // Skipped when the change came from the window, which already shows the new row.
    if (avisaNativo == CIERTO)
        i_nativoSetIndice(cajasel, posicion);
    // A move to no selection sends no selection event; its receivers learn of it from the
    // deselection alone.
    if (i_esReal(cajasel, posicion) == CIERTO) {
        // Both calls announce the same positions; the second is for changes that must not count as
        // a change of data.
        if (cambioDatos == CIERTO)
            comp_procesaSeleccion(comp, anterior, CAJASEL_SIN_SELECCION, posicion, CAJASEL_SIN_SELECCION, 0,
                                  porCodigo);
        else
            comp_procesaSeleccionSinCambioDatos(comp, anterior, CAJASEL_SIN_SELECCION, posicion,
                                                CAJASEL_SIN_SELECCION, 0, porCodigo);
        if (vestrol_esta_vivo(comp) == FALSO)
            return i_CAJA_DESTRUIDA;
    }
    return i_CAMBIO_ACEPTADO;
}

/* Every program-side selection (porCodigo FALSO only in type-ahead). */
static void i_seleccionaPosicion(CajaSeleccion_t *cajasel, ubulong posicion, UBBOOL porCodigo)
{
    i_compruebaPosicion(cajasel, posicion);
    // Choosing the option already selected sends no selection events but still reaches the text
    // step, so an editable box whose text was typed over gets the option's text back.
    if (posicion != cajasel->indiceSeleccionado) {
        // After a refusal the caption stays as it is; after destruction there is no record left to
        // read.
        if (i_cambioConEventos(cajasel, posicion, porCodigo, CIERTO, CIERTO, CIERTO) != i_CAMBIO_ACEPTADO)
            return;
    }
    i_ponTextoSeleccionado(cajasel);
}

/* Moves the selection to posicion because options are being deleted: the
 * move cannot be refused. Answers whether the box is still alive. */
static UBBOOL i_mueveSeleccionSinVeto(CajaSeleccion_t *cajasel, ubulong posicion)
{
    if (posicion != cajasel->indiceSeleccionado) {
        // Only destruction stops the caller. A rejected result can still come back when a receiver
        // shortened the list below posicion; then the text of whatever is selected now is set and
        // the box counts as alive.
        if (i_cambioConEventos(cajasel, posicion, CIERTO, CIERTO, FALSO, CIERTO) == i_CAJA_DESTRUIDA)
            return FALSO;
    }
    return i_ponTextoSeleccionado(cajasel);
}

/* ---------------------------------------------------------------------------
 * Construction
 * ------------------------------------------------------------------------- */

static void i_inicializa(void *item)
{
    // Given to comp_crea as the initialising function. It announces a selection that was set in
    // the record without events, such as the one read from a bound variable, and shows its text.
    CajaSeleccion_t *cajasel = (CajaSeleccion_t *)item;
    vst_assert_no_null(cajasel);
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == FALSO)
        return;
    Componente_t *comp = cajasel->comp;
    // The text goes first, and its receivers may destroy the box, so the selection event depends
    // on the answer.
    if (i_ponTextoSeleccionado(cajasel) == FALSO)
        return;
    // Checked a second time because the change receivers may have cleared the selection or removed
    // the option. The event names no previous option, as this is the first selection heard.
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == CIERTO)
        comp_procesaSeleccion(comp, CAJASEL_SIN_SELECCION, CAJASEL_SIN_SELECCION, cajasel->indiceSeleccionado,
                              CAJASEL_SIN_SELECCION, 0, CIERTO);
}

// Asked by the component before it may finish. It answers FALSO only when the selected option was
// added with seleccionValida as FALSO, and then shows a warning; a box without selection does not
// hold anything up.
static UBBOOL i_sePuedeFinalizar(void *datos)
{
    vst_assert_no_null(datos);
    Componente_t *comp = ((i_validador_t *)datos)->comp;
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == FALSO)
        return CIERTO;
    if (i_opcion(cajasel, cajasel->indiceSeleccionado)->seleccionValida != FALSO)
        return CIERTO;
    // The warning takes the dialog at the root as its owner, or none when the root is missing or
    // is of another type.
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    Dialogo_t *dialogo = raiz != NULL && raiz->tipo == IT_DIALOGO ? dialogo_getDialogo(raiz) : NULL;
    // The message is a string of its own and is freed here once the warning returns.
    wchar_t *mensaje = nousar_msglocal_original_u(cajasel_msg_seleccion_no_valida);
    dlgavis_aviso_u(dialogo, mensaje);
    widestr_destruye(&mensaje);
    return FALSO;
}

/* The core constructor. A selection variable starts the selection (or the
 * pending value) and is bound; a text variable, when given, is bound instead
 * and the selection variable only receives the selection with it. */
static CajaSeleccion_t *i_creaCore(const char *id, UBBOOL editable, UBBOOL correlativo, ubulong *seleccion,
                                   char **texto, wchar_t **textoU)
{
    // The fields get their starting values one by one below, so a field added to the record needs
    // its own line here. The component receives the record before it is filled; nothing may use
    // the box until that is done.
    CajaSeleccion_t *cajasel = UBIXSPY_MALLOC(CajaSeleccion_t);
    cajasel->comp = comp_crea(IT_CAJASEL, cajasel, L"", id, i_inicializa, i_destruye);
    // Flags are stored as exactly CIERTO or FALSO because later code compares them with those
    // constants, and another non-zero value would match neither.
    cajasel->correlativo = correlativo != FALSO ? CIERTO : FALSO;
    // Waiting value of a non-correlative box: the option that carries it becomes the selected one
    // when it is added.
    cajasel->valorPendiente = CAJASEL_SIN_SELECCION;
    cajasel->indiceSeleccionado = CAJASEL_SIN_SELECCION;
    cajasel->indiceAnterior = CAJASEL_SIN_SELECCION;
    cajasel->resultadoSeleccion = NULL;
    cajasel->valorDefecto = 0;
    cajasel->valorPrograma = NULL;
    cajasel->valorProgramaShort = NULL;
    cajasel->opciones = arr_CreaPunteroConTipo(0, OpcionCajaSeleccion_t);
    cajasel->receptoresCambio = NULL;
    cajasel->editableAreaTexto = editable != FALSO ? CIERTO : FALSO;
    cajasel->anchoMinimo = 0;
    // With the minimum at 0 this start keeps minimum <= maximum, the rule that both width setters
    // assert against the other bound.
    cajasel->anchoMaximo = 10000;
    cajasel->numLineasVisibles = 9;
    cajasel->conHScroll = FALSO;
    cajasel->comoEnListas = FALSO;
    cajasel->desplegado = FALSO;
    cajasel->cadena = NULL;
    Componente_t *comp = cajasel->comp;

    if (seleccion != NULL) {
        // In a correlative box the variable holds a position, which can be stored before the
        // options exist. Otherwise it holds an option's value, whose position is unknown until
        // that option is added, so it waits as pending.
        if (cajasel->correlativo == CIERTO)
            cajasel->indiceSeleccionado = *seleccion;
        else
            cajasel->valorPendiente = *seleccion;
        comp_nousar_setGestionDato(comp, cajasel_gestionDatoULong, seleccion);
    }
    if (texto != NULL || textoU != NULL) {
        // The text binding takes the place of the selection binding set above, as the component is
        // given one data function at a time. The selection variable is remembered here so that the
        // text function can write it too.
        cajasel->resultadoSeleccion = seleccion;
        if (texto != NULL) {
            comp_nousar_setGestionDato(comp, cajasel_gestionDatoCadena, texto);
            // A NULL text starts the box empty. The variable itself stays NULL until the data
            // function writes it.
            if (cajasel->editableAreaTexto == CIERTO)
                comp_setTextoYNotifica(comp, *texto != NULL ? *texto : "", FALSO, FALSO);
        } else {
            comp_nousar_setGestionDato(comp, cajasel_gestionDatoCadena_u, textoU);
            if (cajasel->editableAreaTexto == CIERTO)
                comp_setTextoYNotifica_u(comp, *textoU != NULL ? *textoU : L"", FALSO, FALSO);
        }
        cajasel_impl_t *impl = i_impl(cajasel);
        if (cajasel->editableAreaTexto == CIERTO && impl != NULL) {
            vst_assert_no_null(impl->setSeleccionTexto);
            impl->setSeleccionTexto(cajasel, 0, 0);
        }
    }
    comp_setBorde(comp, CIERTO);
    comp_setTabStop(comp, CIERTO);
    // The check runs with its own small block as datum, because the core frees the datum and must
    // not free the record through it.
    i_validador_t *validador = UBIXSPY_MALLOC(i_validador_t);
    validador->comp = comp;
    comp_setFuncionSePuedeFinalizar(comp, i_sePuedeFinalizar, validador);
    return cajasel;
}

Componente_t *cajasel_crea(const char *id)
{
    return i_creaCore(id, FALSO, CIERTO, NULL, NULL, NULL)->comp;
}

// In a non-correlative box each option carries a value of its own, unique in the box, and the
// program works with those values. In a correlative one the value is the option's position.
Componente_t *cajasel_creaNoCorrelativo(const char *id)
{
    return i_creaCore(id, FALSO, FALSO, NULL, NULL, NULL)->comp;
}

// Unlike the forms that assert their variable, this one accepts NULL and then leaves the box
// unbound.
Componente_t *nousar_cajasel_creaEx(const char *id, UBBOOL editable, ubulong *resultado)
{
    return i_creaCore(id, editable, CIERTO, resultado, NULL, NULL)->comp;
}

Componente_t *nousar_cajasel_creaULong(const char *id, ubulong *resultado)
{
    vst_assert_no_null(resultado);
    return i_creaCore(id, FALSO, CIERTO, resultado, NULL, NULL)->comp;
}

Componente_t *nousar_cajasel_creaULongNoCorrelativo(const char *id, ubulong *resultado)
{
    vst_assert_no_null(resultado);
    return i_creaCore(id, FALSO, FALSO, resultado, NULL, NULL)->comp;
}

/* The 16-bit forms start from the variable zero-extended: 65535 starts a
 * correlative box without selection. */
static Componente_t *i_creaUShort(const char *id, UBBOOL correlativo, unsigned short *resultado)
{
    vst_assert_no_null(resultado);
    // The core is given no variable because it would bind it as a ubulong; the 16-bit variable is
    // read and bound here, with the function that writes 16 bits.
    CajaSeleccion_t *cajasel = i_creaCore(id, FALSO, correlativo, NULL, NULL, NULL);
    // A pending 65535 is widened to the mark of no selection; left as it is, it would match an
    // option whose value is really 65535.
    if (correlativo == CIERTO)
        cajasel->indiceSeleccionado = *resultado;
    else
        cajasel->valorPendiente = *resultado == UB_USHRT_MAX ? CAJASEL_SIN_SELECCION : *resultado;
    comp_nousar_setGestionDato(cajasel->comp, cajasel_gestionDatoUShort, resultado);
    return cajasel->comp;
}

Componente_t *nousar_cajasel_creaUShort(const char *id, unsigned short *resultado)
{
    return i_creaUShort(id, CIERTO, resultado);
}

Componente_t *nousar_cajasel_creaUShortNoCorrelativo(const char *id, unsigned short *resultado)
{
    return i_creaUShort(id, FALSO, resultado);
}

// Binds the text alone: the box has a selection, but it is written to no variable.
Componente_t *nousar_cajasel_creaEditable(const char *id, char **texto)
{
    vst_assert_no_null(texto);
    return i_creaCore(id, CIERTO, CIERTO, NULL, texto, NULL)->comp;
}

Componente_t *nousar_cajasel_creaEditable_u(const char *id, wchar_t **texto)
{
    vst_assert_no_null(texto);
    return i_creaCore(id, CIERTO, CIERTO, NULL, NULL, texto)->comp;
}

// Binds the text and receives the selection with it. Only the text variable has to be given; with
// a NULL resultado the box behaves as the text-only form.
Componente_t *nousar_cajasel_creaEditableULong(const char *id, char **texto, ubulong *resultado)
{
    vst_assert_no_null(texto);
    return i_creaCore(id, CIERTO, CIERTO, resultado, texto, NULL)->comp;
}

Componente_t *nousar_cajasel_creaEditableULong_u(const char *id, wchar_t **texto, ubulong *resultado)
{
    vst_assert_no_null(texto);
    return i_creaCore(id, CIERTO, CIERTO, resultado, NULL, texto)->comp;
}

// Declared ahead because i_conDefecto registers them with the component and their bodies stand
// with the other value functions at the end.
static void i_restauraDefecto(Componente_t *comp);
static void i_guardaValorPrograma(Componente_t *comp);
static UBBOOL i_comparaValorPrograma(Componente_t *comp);

static Componente_t *i_conDefecto(Componente_t *comp, ubulong defecto, ubulong *valorPrograma,
                                  unsigned short *valorProgramaShort)
{
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    // A position in a correlative box and an option's value in the others; i_restauraDefecto reads
    // it by the box's kind.
    cajasel->valorDefecto = defecto;
    // Callers pass one pointer and NULL for the other. Saving and comparing look at the ubulong
    // one first and fall back to the 16-bit one, which must then be non-null.
    cajasel->valorPrograma = valorPrograma;
    cajasel->valorProgramaShort = valorProgramaShort;
    comp_nousar_setFuncionesDialogoOpciones(comp, i_restauraDefecto, i_guardaValorPrograma, i_comparaValorPrograma);
    return comp;
}

Componente_t *nousar_cajasel_creaULongConValorDefecto(const char *id, ubulong *resultado, ubulong defecto,
                                                      ubulong *valorPrograma)
{
    return i_conDefecto(nousar_cajasel_creaULong(id, resultado), defecto, valorPrograma, NULL);
}

// Here defecto is an option's value, and an option with that value has to exist by the time the
// default is restored.
Componente_t *nousar_cajasel_creaULongNoCorrelativoConValorDefecto(const char *id, ubulong *resultado,
                                                                  ubulong defecto, ubulong *valorPrograma)
{
    return i_conDefecto(nousar_cajasel_creaULongNoCorrelativo(id, resultado), defecto, valorPrograma, NULL);
}

Componente_t *nousar_cajasel_creaUShortConValorDefecto(const char *id, unsigned short *resultado,
                                                       unsigned short defecto, unsigned short *valorPrograma)
{
    return i_conDefecto(nousar_cajasel_creaUShort(id, resultado), defecto, NULL, valorPrograma);
}

/* ---------------------------------------------------------------------------
 * Options
 * ------------------------------------------------------------------------- */

static OpcionCajaSeleccion_t *i_creaOpcion(ubulong valor, Imagen_t *imagen, const wchar_t *texto,
                                           const wchar_t *textoLinea2, ubulong n1, ubulong n2, ubulong n3,
                                           UBBOOL seleccionValida)
{
    // Checked before the allocation, since an option without text would break the search and
    // type-ahead code that reads its first character.
    vst_assert_no_null(texto);
    OpcionCajaSeleccion_t *opcion = UBIXSPY_MALLOC(OpcionCajaSeleccion_t);
    opcion->valor = valor;
    // The image is taken over, not copied, while both texts are copied. Callers may free their
    // strings at once but must let go of the image.
    opcion->imagen = imagen;
    opcion->texto = widestr_copia(texto);
    // May be NULL: readers of the second line test for it.
    opcion->textoLinea2 = widestr_copia(textoLinea2);
    opcion->numeros[0] = n1;
    opcion->numeros[1] = n2;
    opcion->numeros[2] = n3;
    opcion->seleccionValida = seleccionValida != FALSO ? CIERTO : FALSO;
    return opcion;
}

// Linear search by value. The mark of no selection can stand for not found because a
// non-correlative box refuses it as an option's value.
static ubulong i_buscaValor(const CajaSeleccion_t *cajasel, ubulong valor)
{
    for (ubulong i = 0; i < i_num(cajasel); i++)
        if (i_opcion(cajasel, i)->valor == valor)
            return i;
    return CAJASEL_SIN_SELECCION;
}

/* Steps shared by every adder: checks, the record, the window. unica: a
 * single option (the array forms re-lay the box out once instead). */
static void i_anadeOpcion(CajaSeleccion_t *cajasel, ubulong posicion, OpcionCajaSeleccion_t *opcion, UBBOOL unica)
{
    /* A refused option is released before the assertion fires. */
    ubulong valor = opcion->valor;
    // Taken before the insertion and used after it too: posicion < numOpciones then tells an
    // insertion in the middle from one at the end, where no kept position has to shift.
    ubulong numOpciones = i_num(cajasel);
    // Notes the first broken rule. A correlative option carries no value, a non-correlative one
    // needs a value not yet in the box, and the position may equal the count, which appends, but
    // not pass it.
    const char *fallo = NULL;
    if (cajasel->correlativo == CIERTO && valor != CAJASEL_SIN_SELECCION)
        fallo = "valor == ULONG_MAX";
    else if (cajasel->correlativo == FALSO && valor == CAJASEL_SIN_SELECCION)
        fallo = "valor != ULONG_MAX";
    else if (cajasel->correlativo == FALSO && i_buscaValor(cajasel, valor) != CAJASEL_SIN_SELECCION)
        fallo = "cajasel_buscaValor(cajasel, valor) == ULONG_MAX";
    else if (posicion > numOpciones)
        fallo = "indice < numOpciones";
    if (fallo != NULL) {
        i_destruyeOpcion(&opcion);
        error_interno(fallo, VST_LUGAR, __LINE__, 0);
    }
    // From here on the record owns the option.
    arr_InsertaPuntero(cajasel->opciones, posicion, opcion);

    UBBOOL pendienteEncontrado = FALSO;
    if (cajasel->correlativo == FALSO && valor == cajasel->valorPendiente) {
        // Replaces whatever is selected. With 7 pending, adding values 3 and 7 one by one first
        // selects position 0, as the box had no selection, and then moves to position 1 when 7
        // arrives. Clearing the pending value stops later options from matching it.
        cajasel->indiceSeleccionado = posicion;
        cajasel->valorPendiente = CAJASEL_SIN_SELECCION;
        pendienteEncontrado = CIERTO;
    } else if (posicion < numOpciones && i_esReal(cajasel, cajasel->indiceSeleccionado) == CIERTO &&
               cajasel->indiceSeleccionado >= posicion) {
        // Keeps the same option selected: with 2 selected, an insertion at 1 makes it 3. An append
        // does not get here.
        cajasel->indiceSeleccionado++;
    }
    // The previous position follows its option in the same way, so restoring it later brings back
    // the option the user had.
    if (posicion < numOpciones && i_esSinSeleccion(cajasel->indiceAnterior) == FALSO &&
        cajasel->indiceAnterior >= posicion)
        cajasel->indiceAnterior++;

    // The window comes after the record, so the native function finds the new option already in
    // its place.
    cajasel_impl_t *impl = i_impl(cajasel);
    if (impl != NULL) {
        i_assert_texto(impl->inserta != NULL, "(impl->inserta) != NULL");
        impl->inserta(cajasel, posicion, opcion);
        // Per-option finishing work is left out for lists; their adders lay the box out once at
        // the end.
        if (unica == CIERTO) {
            i_assert_texto(impl->trasInsertar != NULL, "(impl->trasInsertar) != NULL");
            impl->trasInsertar(cajasel);
            comp_invalida(cajasel->comp);
        }
        // The window is given the position only after the row exists there.
        if (pendienteEncontrado == CIERTO)
            i_nativoSetIndice(cajasel, posicion);
    }
    /* The window and the caption follow the option found without events. */
    if (pendienteEncontrado == CIERTO && i_ponTextoSeleccionado(cajasel) == FALSO)
        return;
    // The table is asked for again because the text receivers may have run since it was read
    // above.
    if (unica == CIERTO && i_impl(cajasel) != NULL)
        comp_redisponeComponente(cajasel->comp);
}

/* Step closing the single adders: a box without selection takes the first
 * option. An editable box whose text area already holds a text (the bound
 * variable's) keeps it: it takes the option of that same text, or stays
 * without selection while no option has it, so the host's text is never
 * replaced by an option the user did not choose. */
static void i_seleccionaPrimeraSiNinguna(CajaSeleccion_t *cajasel)
{
    if (vestrol_esta_vivo(cajasel->comp) == FALSO)
        return;
    // The test is for the wide mark, not for a missing real selection. A bound position still
    // waiting for its option, such as 3 in a box with one option, is left alone, and so is a box
    // started from the 16-bit mark.
    if (cajasel->indiceSeleccionado != CAJASEL_SIN_SELECCION || i_num(cajasel) == 0)
        return;
    ubulong posicion = 0;
    // The text counts only in an editable box; in the others it stays NULL and the first option is
    // taken.
    const wchar_t *texto = cajasel->editableAreaTexto == CIERTO ? comp_getTexto_u(cajasel->comp) : NULL;
    if (texto != NULL && texto[0] != L'\0') {
        posicion = CAJASEL_SIN_SELECCION;
        // Stops at the first match, so of two options with equal text the earlier one is chosen.
        // The comparison is exact, case included.
        for (ubulong i = 0; i < i_num(cajasel) && posicion == CAJASEL_SIN_SELECCION; i++)
            if (wcscmp(i_opcion(cajasel, i)->texto, texto) == 0)
                posicion = i;
        if (posicion == CAJASEL_SIN_SELECCION)
            return;
    }
    // Goes through the normal road with events, so receivers hear this automatic selection like
    // one made by the program.
    i_seleccionaPosicion(cajasel, posicion, CIERTO);
}

// Every entry that works with positions as values passes here. It also rejects a NULL box, so it
// must run before the record is read.
static void i_assertCorrelativo(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    i_assert_texto(cajasel->correlativo == CIERTO, "cajasel->correlativo == CIERTO");
}

static void i_assertNoCorrelativo(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    i_assert_texto(cajasel->correlativo == FALSO, "cajasel->correlativo == FALSO");
}

static void i_anadeUnica(CajaSeleccion_t *cajasel, ubulong posicion, OpcionCajaSeleccion_t *opcion)
{
    // Kept because adding can run the text receivers when the pending value is found; if they
    // destroy the box, its record must not be read to find the component.
    Componente_t *comp = cajasel->comp;
    i_anadeOpcion(cajasel, posicion, opcion, CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        i_seleccionaPrimeraSiNinguna(cajasel);
}

void cajasel_anade_ex_u(CajaSeleccion_t *cajasel, Imagen_t *imagen, const wchar_t *texto, const wchar_t *textoLinea2,
                        ubulong numero1, ubulong numero2, ubulong numero3, UBBOOL seleccionValida)
{
    // The kind is checked before the option is created, so a wrong box does not leave a new option
    // without an owner.
    i_assertCorrelativo(cajasel);
    // The current count as position means append.
    i_anadeUnica(cajasel, i_num(cajasel),
                 i_creaOpcion(CAJASEL_SIN_SELECCION, imagen, texto, textoLinea2, numero1, numero2, numero3,
                              seleccionValida));
}

void cajasel_anade_u(CajaSeleccion_t *cajasel, const wchar_t *texto)
{
    cajasel_anade_ex_u(cajasel, NULL, texto, NULL, CAJASEL_SIN_SELECCION, 0, 0, CIERTO);
}

void cajasel_anade(CajaSeleccion_t *cajasel, const char *texto)
{
    // The option keeps its own copy of the text, so the converted string can be freed after the
    // call.
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    cajasel_anade_u(cajasel, textoU);
    widestr_destruye(&textoU);
}

void cajasel_inserta_u(CajaSeleccion_t *cajasel, const wchar_t *texto, ubulong posicion)
{
    i_assertCorrelativo(cajasel);
    // Inserting at or before the selected option raises its index by one without a selection
    // event: the option stays the same, but the value this box reports changes.
    i_anadeUnica(cajasel, posicion,
                 i_creaOpcion(CAJASEL_SIN_SELECCION, NULL, texto, NULL, CAJASEL_SIN_SELECCION, 0, 0, CIERTO));
}

void cajasel_inserta(CajaSeleccion_t *cajasel, const char *texto, ubulong posicion)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    cajasel_inserta_u(cajasel, textoU, posicion);
    widestr_destruye(&textoU);
}

static void i_redisponeConVentana(CajaSeleccion_t *cajasel)
{
    // A box without window needs no new layout, and a destroyed one has none to give.
    if (vestrol_esta_vivo(cajasel->comp) == CIERTO && i_impl(cajasel) != NULL)
        comp_redisponeComponente(cajasel->comp);
}

static void i_anadeArray(CajaSeleccion_t *cajasel, const ArrCadenaU *textos, const ArrPuntero *imagenes,
                         ubulong seleccion)
{
    i_assertCorrelativo(cajasel);
    vst_assert_no_null(textos);
    // With images the two arrays run in parallel: element i of each makes one option, so their
    // lengths must agree. Each image passes to its option, while the arrays stay with the caller.
    ubulong num = arr_NumElemsCadenaU(textos);
    if (imagenes != NULL)
        vst_assert(arr_NumElemsPuntero(imagenes) == num);
    // An empty list leaves the box as it was, and seleccion is neither checked nor applied.
    if (num == 0)
        return;
    // Checked before the first option goes in, so a bad position does not leave the list half
    // added.
    i_assert_texto(seleccion < num || i_esSinSeleccion(seleccion) == CIERTO, "indice < numOpciones");
    Componente_t *comp = cajasel->comp;
    for (ubulong i = 0; i < num; i++) {
        Imagen_t *imagen = imagenes != NULL ? arr_GetPunteroConTipo(imagenes, i, Imagen_t) : NULL;
        i_anadeOpcion(cajasel, i_num(cajasel),
                      i_creaOpcion(CAJASEL_SIN_SELECCION, imagen, arr_GetCadenaU(textos, i), NULL,
                                   CAJASEL_SIN_SELECCION, 0, 0, CIERTO),
                      FALSO);
    }
    // After the loop, so the position exists and the receivers hear one selection, not one for
    // each option added. It also overrules a position read from the bound variable.
    i_seleccionaPosicion(cajasel, seleccion, CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        i_redisponeConVentana(cajasel);
}

void cajasel_anadeArray_u(CajaSeleccion_t *cajasel, const ArrCadenaU *textos, ubulong seleccion)
{
    i_anadeArray(cajasel, textos, NULL, seleccion);
}

// Builds a new wide array that the caller must destroy. Each converted string is freed once
// appended, as the array keeps its own.
static ArrCadenaU *i_aWide(const ArrCadena *textos)
{
    vst_assert_no_null(textos);
    ArrCadenaU *textosU = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < arr_NumElemsCadena(textos); i++) {
        wchar_t *texto = unicode_convierte_ANSI_a_UNICODE(arr_GetCadena(textos, i));
        arr_AppendCadenaU(textosU, texto);
        widestr_destruye(&texto);
    }
    return textosU;
}

void cajasel_anadeArray(CajaSeleccion_t *cajasel, const ArrCadena *textos, ubulong seleccion)
{
    ArrCadenaU *textosU = i_aWide(textos);
    cajasel_anadeArray_u(cajasel, textosU, seleccion);
    arr_DestruyeCadenaU(&textosU);
}

void cajasel_anadeArrayImagenes_u(CajaSeleccion_t *cajasel, const ArrCadenaU *textos, const ArrPuntero *imagenes,
                                  ubulong seleccion)
{
    // Required here because the shared adder would take NULL as a list without images and quietly
    // drop them.
    vst_assert_no_null(imagenes);
    i_anadeArray(cajasel, textos, imagenes, seleccion);
}

void cajasel_anadeNoCorrelativo_ex_u(CajaSeleccion_t *cajasel, ubulong valor, Imagen_t *imagen, const wchar_t *texto,
                                     ubulong numero1, ubulong numero2, ubulong numero3, UBBOOL seleccionValida)
{
    i_assertNoCorrelativo(cajasel);
    i_anadeUnica(cajasel, i_num(cajasel),
                 i_creaOpcion(valor, imagen, texto, NULL, numero1, numero2, numero3, seleccionValida));
}

void cajasel_anadeNoCorrelativo_u(CajaSeleccion_t *cajasel, ubulong valor, const wchar_t *texto)
{
    cajasel_anadeNoCorrelativo_ex_u(cajasel, valor, NULL, texto, CAJASEL_SIN_SELECCION, 0, 0, CIERTO);
}

void cajasel_anadeNoCorrelativo(CajaSeleccion_t *cajasel, ubulong valor, const char *texto)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    cajasel_anadeNoCorrelativo_u(cajasel, valor, textoU);
    widestr_destruye(&textoU);
}

// There is no selection argument: the pending value picks the option while the list goes in, and
// only if it is not found does the closing step look for another.
void cajasel_anadeNoCorrelativoArray_u(CajaSeleccion_t *cajasel, const ArrULong *valores, const ArrCadenaU *textos)
{
    i_assertNoCorrelativo(cajasel);
    vst_assert_no_null(valores);
    vst_assert_no_null(textos);
    ubulong num = arr_NumElemsULong(valores);
    vst_assert(arr_NumElemsCadenaU(textos) == num);
    Componente_t *comp = cajasel->comp;
    // Liveness is asked on each turn because the option that matches the pending value sets the
    // text, and its receivers may destroy the box in the middle of the list.
    for (ubulong i = 0; i < num && vestrol_esta_vivo(comp) == CIERTO; i++)
        i_anadeOpcion(cajasel, i_num(cajasel),
                      i_creaOpcion(arr_GetULong(valores, i), NULL, arr_GetCadenaU(textos, i), NULL,
                                   CAJASEL_SIN_SELECCION, 0, 0, CIERTO),
                      FALSO);
    i_redisponeConVentana(cajasel);
    i_seleccionaPrimeraSiNinguna(cajasel);
}

void cajasel_nousar_anadeNoCorrelativoNoConst(CajaSeleccion_t *cajasel, ubulong valor, char *(*texto)(ubulong valor))
{
    vst_assert_no_null(texto);
    // The function must return a new string that can be freed here; a constant or shared text
    // would be destroyed by the call below.
    char *nuevo = texto(valor);
    cajasel_anadeNoCorrelativo(cajasel, valor, nuevo);
    ubixstr_destruye(&nuevo);
}

void cajasel_nousar_anadeNoCorrelativoNoConst_u(CajaSeleccion_t *cajasel, ubulong valor,
                                                wchar_t *(*texto)(ubulong valor))
{
    vst_assert_no_null(texto);
    wchar_t *nuevo = texto(valor);
    cajasel_anadeNoCorrelativo_u(cajasel, valor, nuevo);
    widestr_destruye(&nuevo);
}

/* Deletes the option at posicion from the record and the window; the
 * positions kept in the record follow. */
static void i_borraOpcion(CajaSeleccion_t *cajasel, ubulong posicion)
{
    // The pointer is taken before the array drops its place, as it is still needed to free the
    // option. No event goes out from here: callers settle the selection beforehand.
    OpcionCajaSeleccion_t *opcion = i_opcion(cajasel, posicion);
    arr_BorrarPuntero(cajasel->opciones, posicion);
    i_destruyeOpcion(&opcion);
    // With 4 selected, deleting 1 leaves 3, the same option; deleting 4 leaves no selection.
    if (cajasel->indiceSeleccionado == posicion)
        cajasel->indiceSeleccionado = CAJASEL_SIN_SELECCION;
    else if (i_esSinSeleccion(cajasel->indiceSeleccionado) == FALSO && cajasel->indiceSeleccionado > posicion)
        cajasel->indiceSeleccionado--;
    // The previous position is kept by the same rule, and forgotten when its own option goes.
    if (cajasel->indiceAnterior == posicion)
        cajasel->indiceAnterior = CAJASEL_SIN_SELECCION;
    else if (i_esSinSeleccion(cajasel->indiceAnterior) == FALSO && cajasel->indiceAnterior > posicion)
        cajasel->indiceAnterior--;
    cajasel_impl_t *impl = i_impl(cajasel);
    if (impl != NULL) {
        i_assert_texto(impl->quita != NULL, "(impl->quita) != NULL");
        // The window removes its row by the position the option had, although the record no longer
        // has it.
        impl->quita(cajasel, posicion);
        comp_invalida(cajasel->comp);
    }
}

void cajasel_quita(CajaSeleccion_t *cajasel, ubulong posicion)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    ubulong numOpciones = i_num(cajasel);
    i_assert_texto(posicion < numOpciones, "indice < numOpciones");
    // The pointer identifies the option across the dispatches below, where its position may
    // change. It is only compared afterwards, not read, since the option may have been freed.
    const OpcionCajaSeleccion_t *opcion = i_opcion(cajasel, posicion);
    if (cajasel->indiceSeleccionado == posicion) {
        // The next option is preferred, then the previous one, then none. Of three options,
        // removing 1 selects 2, which becomes 1 after the deletion; removing 2 selects 1; removing
        // the only option selects nothing.
        ubulong otra = posicion + 1 < numOpciones ? posicion + 1 : posicion > 0 ? posicion - 1 : CAJASEL_SIN_SELECCION;
        if (i_mueveSeleccionSinVeto(cajasel, otra) == FALSO)
            return;
    } else if (i_ponTextoSeleccionado(cajasel) == FALSO) {
        return;
    }
    /* The receivers may have moved or removed the option meanwhile. */
    posicion = arr_BuscarPuntero(cajasel->opciones, opcion);
    // A receiver already removed the option, so the work is done.
    if (posicion == UB_ULONG_MAX)
        return;
    // True when a receiver chose this option again. The window is cleared first because the
    // deletion below resets the index in the record only.
    if (cajasel->indiceSeleccionado == posicion)
        i_nativoSetIndice(cajasel, CAJASEL_SIN_SELECCION);
    i_borraOpcion(cajasel, posicion);
}

/* Selects nothing, without veto; a receiver that selects again is overruled. */
static UBBOOL i_deseleccionaParaBorrar(CajaSeleccion_t *cajasel)
{
    // Receivers hear the deselection of the old option and may destroy the box; then there is
    // nothing left to empty.
    if (i_mueveSeleccionSinVeto(cajasel, CAJASEL_SIN_SELECCION) == FALSO)
        return FALSO;
    if (cajasel->indiceSeleccionado != CAJASEL_SIN_SELECCION) {
        // Set directly, without events: another round would give the same receiver the chance to
        // select once more.
        cajasel->indiceSeleccionado = CAJASEL_SIN_SELECCION;
        i_nativoSetIndice(cajasel, CAJASEL_SIN_SELECCION);
    }
    return CIERTO;
}

void cajasel_vacia(CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    if (i_deseleccionaParaBorrar(cajasel) == FALSO)
        return;
    // Position 0 is deleted until none is left, so the list closes up after each deletion and the
    // window drops its rows one at a time. A pending value is not touched and can still match
    // options added later.
    while (i_num(cajasel) > 0)
        i_borraOpcion(cajasel, 0);
    cajasel->indiceAnterior = CAJASEL_SIN_SELECCION;
}

static void i_sustituye(CajaSeleccion_t *cajasel, const ArrCadenaU *textos, const ArrPuntero *imagenes,
                        ubulong seleccion)
{
    i_assertCorrelativo(cajasel);
    vst_assert_no_null(textos);
    // The selection is cleared while the old options still exist, so receivers can read the option
    // that is being left.
    if (i_deseleccionaParaBorrar(cajasel) == FALSO)
        return;
    cajasel_impl_t *impl = i_impl(cajasel);
    // The window is emptied in one call, not row by row as when the box is emptied.
    if (impl != NULL) {
        i_assert_texto(impl->vaciarTodo != NULL, "(impl->vaciarTodo) != NULL");
        impl->vaciarTodo(cajasel);
        comp_invalida(cajasel->comp);
    }
    // The array goes together with its options, so a new empty one must take its place before
    // anything asks for the count.
    arr_nousar_DestruyeEstructuras(&cajasel->opciones, i_destruyeOpcionVoid);
    cajasel->opciones = arr_CreaPunteroConTipo(0, OpcionCajaSeleccion_t);
    cajasel->indiceAnterior = CAJASEL_SIN_SELECCION;
    // Positions now refer to the new list alone. An empty list leaves the box empty and without
    // selection.
    i_anadeArray(cajasel, textos, imagenes, seleccion);
}

void cajasel_sustituirListaOpciones_u(CajaSeleccion_t *cajasel, const ArrCadenaU *textos, ubulong seleccion)
{
    i_sustituye(cajasel, textos, NULL, seleccion);
}

void cajasel_sustituirListaOpciones(CajaSeleccion_t *cajasel, const ArrCadena *textos, ubulong seleccion)
{
    ArrCadenaU *textosU = i_aWide(textos);
    i_sustituye(cajasel, textosU, NULL, seleccion);
    arr_DestruyeCadenaU(&textosU);
}

void cajasel_sustituirListaOpcionesImagenes_u(CajaSeleccion_t *cajasel, const ArrCadenaU *textos,
                                              const ArrPuntero *imagenes, ubulong seleccion)
{
    vst_assert_no_null(imagenes);
    i_sustituye(cajasel, textos, imagenes, seleccion);
}

ubulong cajasel_getNumCadenas(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    return i_num(cajasel);
}

const wchar_t *cajasel_getCadena_u(const CajaSeleccion_t *cajasel, ubulong indice)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    ubulong numOpciones = i_num(cajasel);
    i_assert_texto(indice < numOpciones, "indice < numOpciones");
    // The text belongs to the option: it is valid until that option is deleted and must not be
    // freed by the caller.
    return i_opcion(cajasel, indice)->texto;
}

const char *cajasel_getCadena(CajaSeleccion_t *cajasel, ubulong indice)
{
    const wchar_t *texto = cajasel_getCadena_u(cajasel, indice);
    // One converted string is kept per box. The pointer returned lasts until the next call on the
    // same box, even for another index, or until the box is destroyed.
    ubixstr_destruye(&cajasel->cadena);
    cajasel->cadena = unicode_UNICODE_a_ANSI(texto);
    return cajasel->cadena;
}

// One option with an image is enough; an empty box answers FALSO.
UBBOOL cajasel_tiene_imagen(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    for (ubulong i = 0; i < i_num(cajasel); i++)
        if (i_opcion(cajasel, i)->imagen != NULL)
            return CIERTO;
    return FALSO;
}

UBBOOL cajasel_tiene_cadena_linea2(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    for (ubulong i = 0; i < i_num(cajasel); i++) {
        const wchar_t *linea2 = i_opcion(cajasel, i)->textoLinea2;
        // A second line that exists but is empty counts as none.
        if (linea2 != NULL && linea2[0] != L'\0')
            return CIERTO;
    }
    return FALSO;
}

/* ---------------------------------------------------------------------------
 * Selection
 * ------------------------------------------------------------------------- */

void cajasel_setIndiceSeleccionado(CajaSeleccion_t *cajasel, ubulong posicion)
{
    i_assertCorrelativo(cajasel);
    i_seleccionaPosicion(cajasel, posicion, CIERTO);
}

void cajasel_setValorSeleccionadoNoCorrelativo(CajaSeleccion_t *cajasel, ubulong valor)
{
    i_assertNoCorrelativo(cajasel);
    // Handled apart because the search would return the same mark for a value it did not find, and
    // the range assertion below would fail.
    if (valor == CAJASEL_SIN_SELECCION) {
        i_seleccionaPosicion(cajasel, CAJASEL_SIN_SELECCION, CIERTO);
        return;
    }
    // The value must belong to an option already in the box; unlike a bound variable, this call
    // leaves nothing pending.
    ubulong indice = i_buscaValor(cajasel, valor);
    ubulong numOpciones = i_num(cajasel);
    i_assert_texto(indice < numOpciones, "indice < numOpciones");
    i_seleccionaPosicion(cajasel, indice, CIERTO);
}

void cajasel_setValorSeleccionado(CajaSeleccion_t *cajasel, ubulong valor)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    // The same argument is a position in one kind of box and an option's value in the other.
    if (cajasel->correlativo == CIERTO)
        cajasel_setIndiceSeleccionado(cajasel, valor);
    else
        cajasel_setValorSeleccionadoNoCorrelativo(cajasel, valor);
}

ubulong cajasel_getIndiceSeleccionado(const CajaSeleccion_t *cajasel)
{
    i_assertCorrelativo(cajasel);
    // Returned as stored, so it may be a bound position whose option has not been added yet.
    return cajasel->indiceSeleccionado;
}

ubulong cajasel_getValorSeleccionadoNoCorrelativo(const CajaSeleccion_t *cajasel)
{
    i_assertNoCorrelativo(cajasel);
    // A value still pending is not reported: until its option arrives the box answers no
    // selection.
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == FALSO)
        return CAJASEL_SIN_SELECCION;
    return i_opcion(cajasel, cajasel->indiceSeleccionado)->valor;
}

ubulong cajasel_getValorSeleccionado(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    if (cajasel->correlativo == CIERTO)
        return cajasel->indiceSeleccionado;
    return cajasel_getValorSeleccionadoNoCorrelativo(cajasel);
}

unsigned short cajasel_getValorSeleccionadoUShortNoCorrelativo(const CajaSeleccion_t *cajasel)
{
    // The value must fit below 65535 or the conversion asserts; no selection comes out as
    // UB_USHRT_MAX.
    return i_aUShort(cajasel_getValorSeleccionadoNoCorrelativo(cajasel));
}

const wchar_t *cajasel_getCadenaSeleccionada(const CajaSeleccion_t *cajasel)
{
    const OpcionCajaSeleccion_t *opcion = cajasel_getOpcionSeleccioanda(cajasel);
    // Callers get a string in both cases. With a selection it is the option's own text, which
    // lasts as long as the option.
    return opcion != NULL ? opcion->texto : L"";
}

const OpcionCajaSeleccion_t *cajasel_getOpcionSeleccioanda(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    if (i_esReal(cajasel, cajasel->indiceSeleccionado) == FALSO)
        return NULL;
    return i_opcion(cajasel, cajasel->indiceSeleccionado);
}

void cajasel_setTexto(CajaSeleccion_t *cajasel, const wchar_t *texto)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    vst_assert_no_null(texto);
    // The text is copied before any dispatch because the caller may pass one that the receivers
    // can free, such as an option's own. The selection is not changed, so text and selected option
    // may differ afterwards.
    wchar_t *copia = widestr_copia(texto);
    i_ponTexto(cajasel, copia);
    widestr_destruye(&copia);
}

void cajasel_cambiaIndiceSeleccionado(CajaSeleccion_t *cajasel, ubulong posicion)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    i_compruebaPosicion(cajasel, posicion);
    if (posicion != cajasel->indiceSeleccionado) {
        // Changes the selection without asking or telling the selection receivers, so it cannot be
        // refused. The window is told before the record moves here, and the text step below still
        // reaches the change receivers.
        i_nativoSetIndice(cajasel, posicion);
        cajasel->indiceAnterior = cajasel->indiceSeleccionado;
        cajasel->indiceSeleccionado = posicion;
    }
    i_ponTextoSeleccionado(cajasel);
}

void cajasel_restauraSeleccionAnterior(CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    // An accepted change stores the position it leaves as the previous one, so a second call
    // returns to the start: from 5 with 2 before it, to 2 with 5 before it. Receivers may refuse,
    // and a previous position of none clears the selection.
    i_seleccionaPosicion(cajasel, cajasel->indiceAnterior, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Appearance
 * ------------------------------------------------------------------------- */

void cajasel_setAnchoMinimo(CajaSeleccion_t *cajasel, unsigned short ancho)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    // Checked against the current maximum, so the order of calls matters: going from 200 and 300
    // to 400 and 500 needs the maximum set first.
    i_assert_texto(ancho <= cajasel->anchoMaximo, "cajasel->anchoMinimo <= cajasel->anchoMaximo");
    cajasel->anchoMinimo = ancho;
}

static void i_setAnchoMaximo(CajaSeleccion_t *cajasel, unsigned short ancho, UBBOOL conHScroll)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    i_assert_texto(cajasel->anchoMinimo <= ancho, "cajasel->anchoMinimo <= cajasel->anchoMaximo");
    cajasel->anchoMaximo = ancho;
    // Both public forms write this flag, so the last call decides whether there is horizontal
    // scrolling.
    cajasel->conHScroll = conHScroll;
}

void cajasel_setAnchoMaximo(CajaSeleccion_t *cajasel, unsigned short ancho)
{
    i_setAnchoMaximo(cajasel, ancho, FALSO);
}

void cajasel_setAnchoMaximo_conHScroll(CajaSeleccion_t *cajasel, unsigned short ancho)
{
    i_setAnchoMaximo(cajasel, ancho, CIERTO);
}

void cajasel_setNumLineasVisiblesAlDesplegar(CajaSeleccion_t *cajasel, ubulong numLineasVisibles)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    // From 2 to 49 lines, or the special value that leaves the number to the native control.
    i_assert_texto((numLineasVisibles > 1 && numLineasVisibles < 50) ||
                       numLineasVisibles == CAJASEL_LINEAS_VISIBLES_NATIVAS,
                   "(numLineasVisibles > 1 && numLineasVisibles < 50) || numLineasVisibles == ULONG_MAX");
    cajasel->numLineasVisibles = numLineasVisibles;
}

void cajasel_set_con_mismo_comportamiento_que_en_las_listas(CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    cajasel->comoEnListas = CIERTO;
}

void cajasel_despliega(CajaSeleccion_t *cajasel, UBBOOL desplegar)
{
    // Acts on the window only. Before the window exists the request is dropped, not remembered,
    // and the record's desplegado mark is not written here.
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    cajasel_impl_t *impl = i_impl(cajasel);
    if (impl != NULL) {
        i_assert_texto(impl->despliega != NULL, "(impl->despliega) != NULL");
        impl->despliega(cajasel, desplegar != FALSO ? CIERTO : FALSO);
    }
}

UBBOOL cajasel_estaDesplegado(const CajaSeleccion_t *cajasel)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    return cajasel->desplegado;
}

/* ---------------------------------------------------------------------------
 * Receivers and native notifications
 * ------------------------------------------------------------------------- */

void cajasel_anadeReceptorCambio(CajaSeleccion_t *cajasel, ReceptorAccion_t *receptor)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    vst_assert_no_null(receptor);
    // The list takes the receiver over; it is destroyed with the box.
    listarcp_anadeReceptor(&cajasel->receptoresCambio, receptor, ReceptorAccion_t);
}

/* Case aside, by the companion's folding. */
static ubulong i_minuscula(wchar_t caracter)
{
    return widestr_pliega_caracter(static_cast<ubulong>(caracter));
}

static UBBOOL i_empiezaPor(const wchar_t *texto, wchar_t caracter)
{
    // An empty text begins with no character, and the test for it comes first.
    return texto[0] != L'\0' && i_minuscula(texto[0]) == i_minuscula(caracter) ? CIERTO : FALSO;
}

/* The option's text begins with the character, or does so once the leading
 * characters of the prefix text it begins with, in the prefix's order, are
 * stripped. */
static UBBOOL i_coincide(const wchar_t *texto, const wchar_t *prefijos, wchar_t caracter)
{
    // With prefix text "- " and the key a, "- Abc" loses the hyphen, then the space, and matches
    // at A.
    if (i_empiezaPor(texto, caracter) == CIERTO)
        return CIERTO;
    // One pass over the prefix text: each of its characters strips at most one from the option, so
    // "-" turns "--a" into "-a" and no further. Characters the option does not have are passed
    // over, and stripping compares case exactly, unlike the key.
    for (const wchar_t *p = prefijos; *p != L'\0'; p++) {
        if (texto[0] == *p) {
            texto++;
            if (i_empiezaPor(texto, caracter) == CIERTO)
                return CIERTO;
        }
    }
    return FALSO;
}

static void i_teclaPulsada(EventoTecla_t *evt, void *dato)
{
    const i_teclado_t *teclado = (const i_teclado_t *)dato;
    vst_assert_no_null(teclado);
    wchar_t caracter = evttecla_getChar_u(evt);
    // Keys that give no character, such as the arrows, are left to the rest of the handling.
    if (caracter == L'\0')
        return;
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(teclado->comp);
    ubulong num = i_num(cajasel);
    if (num == 0)
        return;
    UBBOOL haySeleccion = i_esReal(cajasel, cajasel->indiceSeleccionado);
    // The search starts after the selected option, so pressing the same key again walks through
    // the options that match it.
    ubulong inicio = haySeleccion == CIERTO ? cajasel->indiceSeleccionado + 1 : 0;
    // The selected option is not visited: with five options and 3 selected the order is 4, 0, 1,
    // 2. If it is the only match, nothing changes and no event goes out.
    ubulong visitas = haySeleccion == CIERTO ? num - 1 : num;
    for (ubulong k = 0; k < visitas; k++) {
        ubulong i = (inicio + k) % num;
        if (i_coincide(i_opcion(cajasel, i)->texto, teclado->prefijos, caracter) == CIERTO) {
            // FALSO marks the change as the user's own. The return must follow at once, because
            // the receivers may have destroyed the box or changed its list.
            i_seleccionaPosicion(cajasel, i, FALSO);
            return;
        }
    }
}

void cajasel_asocia_receptor_seleccion_por_tecla_pulsada(Componente_t *comp, const wchar_t *prefijos)
{
    // Type-ahead is offered for non-correlative boxes only.
    i_assertNoCorrelativo(cajasel_getCajaSeleccion(comp));
    size_t longitud = prefijos != NULL ? widestr_longitud(prefijos) : 0;
    // The block ends with the copied text: three prefix characters need room for four wide ones.
    // The copy lets the caller free its own string, and NULL becomes an empty prefix text.
    i_teclado_t *teclado =
        (i_teclado_t *)ubixspy_nousar_malloc(offsetof(i_teclado_t, prefijos) + (longitud + 1) * sizeof(wchar_t));
    teclado->comp = comp;
    for (size_t i = 0; i < longitud; i++)
        teclado->prefijos[i] = prefijos[i];
    teclado->prefijos[longitud] = L'\0';
    comp_anadeReceptorTecla(comp, rcptecla_creaConDato(NULL, i_teclaPulsada, NULL, teclado));
}

void cajasel_notificaCambioSeleccion(CajaSeleccion_t *cajasel, ubulong posicion, UBBOOL porCodigo,
                                     UBBOOL cambioDatos)
{
    i_assert_texto(cajasel != NULL, "(cajasel) != NULL");
    // This entry is for changes the user makes in the window; changes made by the program have
    // their own functions.
    i_assert_texto(porCodigo == FALSO, "porCodigo == FALSO");
    i_compruebaPosicion(cajasel, posicion);
    // Nothing is new when the window reports the position the record already holds, as it would if
    // it echoed a change that the program made through the events road.
    if (posicion == cajasel->indiceSeleccionado)
        return;
    switch (i_cambioConEventos(cajasel, posicion, porCodigo, cambioDatos, CIERTO, FALSO)) {
    case i_CAMBIO_ACEPTADO:
        i_ponTextoSeleccionado(cajasel);
        break;
    // Also reached when a receiver shortened the list below the reported position. The box is
    // alive in both cases, so its record can be read for the position to show.
    case i_CAMBIO_RECHAZADO:
        /* The window shows the refused option: back to the record's. */
        i_nativoSetIndice(cajasel, cajasel->indiceSeleccionado);
        break;
    // The record is gone, so nothing of the box may be touched on the way out.
    case i_CAJA_DESTRUIDA:
        break;
    }
}

void cajasel_notificaCambioEdit(Componente_t *comp, unsigned short codigo)
{
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    // Passes the window's code to the change receivers and leaves the selection alone: typed text
    // does not by itself select or deselect an option.
    comp_nousar_procesaAccionEnLista(comp, cajasel->receptoresCambio, codigo, FALSO);
}

/* ---------------------------------------------------------------------------
 * Bound and default values
 * ------------------------------------------------------------------------- */

UBBOOL cajasel_gestionDatoULong(void *resultado, Componente_t *comp, UBBOOL paraCerrar)
{
    // The data functions answer whether the variable changed, and write only when it did, so
    // accepting an untouched box does not count as a change.
    vst_assert_no_null(resultado);
    ubulong *variable = (ubulong *)resultado;
    ubulong valor = cajasel_getValorSeleccionado(cajasel_getCajaSeleccion(comp));
    if (*variable == valor)
        return FALSO;
    *variable = valor;
    return CIERTO;
}

UBBOOL cajasel_gestionDatoUShort(void *resultado, Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(resultado);
    unsigned short *variable = (unsigned short *)resultado;
    // Converted before comparing, so no selection is compared as 65535 and does not look like a
    // change when the variable already holds that.
    unsigned short valor = i_aUShort(cajasel_getValorSeleccionado(cajasel_getCajaSeleccion(comp)));
    if (*variable == valor)
        return FALSO;
    *variable = valor;
    return CIERTO;
}

/* A text-bound box first writes its selection into its selection variable. */
static UBBOOL i_escribeResultadoSeleccion(const CajaSeleccion_t *cajasel)
{
    if (cajasel->resultadoSeleccion == NULL)
        return FALSO;
    ubulong valor = cajasel_getValorSeleccionado(cajasel);
    // Compared before the write, which would otherwise make both sides equal.
    UBBOOL cambia = *cajasel->resultadoSeleccion != valor ? CIERTO : FALSO;
    *cajasel->resultadoSeleccion = valor;
    return cambia;
}

UBBOOL cajasel_gestionDatoCadena(void *resultado, Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(resultado);
    char **variable = (char **)resultado;
    // Written first and its answer kept: the call must report a change when only the selection
    // moved and the text is the same.
    UBBOOL cambia = i_escribeResultadoSeleccion(cajasel_getCajaSeleccion(comp));
    // A copy owned by this function: it is freed when the texts are equal and otherwise passes to
    // the variable.
    char *texto = comp_getTexto_copia(comp);
    if (*variable != NULL && cad_cadenas_iguales(*variable, texto) == CIERTO) {
        ubixstr_destruye(&texto);
        return cambia;
    }
    // The variable owns its string, so it must hold NULL or a string that can be freed this way. A
    // NULL variable skips the comparison and counts as a change even when the box's text is empty.
    ubixstr_destruye(variable);
    *variable = texto;
    return CIERTO;
}

UBBOOL cajasel_gestionDatoCadena_u(void *resultado, Componente_t *comp, UBBOOL paraCerrar)
{
    vst_assert_no_null(resultado);
    wchar_t **variable = (wchar_t **)resultado;
    UBBOOL cambia = i_escribeResultadoSeleccion(cajasel_getCajaSeleccion(comp));
    // Only borrowed from the component, unlike the 8-bit form, so it is copied when stored and
    // needs no freeing when the texts agree.
    const wchar_t *texto = comp_getTexto_u(comp);
    if (*variable != NULL && widestr_iguales(*variable, texto) == CIERTO)
        return cambia;
    widestr_destruye(variable);
    *variable = widestr_copia(texto);
    return CIERTO;
}

static void i_restauraDefecto(Componente_t *comp)
{
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    // Goes through the normal selection road, so receivers hear the change and may refuse the
    // default.
    if (cajasel->correlativo == CIERTO) {
        i_seleccionaPosicion(cajasel, cajasel->valorDefecto, CIERTO);
    } else {
        ubulong indice = i_buscaValor(cajasel, cajasel->valorDefecto);
        ubulong numOpciones = i_num(cajasel);
        // A default value that no option carries fails here, where the search returned the mark of
        // no selection.
        i_assert_texto(indice < numOpciones, "indice < numOpciones");
        i_seleccionaPosicion(cajasel, indice, CIERTO);
    }
}

static void i_guardaValorPrograma(Componente_t *comp)
{
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    ubulong valor = cajasel_getValorSeleccionado(cajasel);
    // The ubulong form stores the value as it is, no selection included.
    if (cajasel->valorPrograma != NULL) {
        *cajasel->valorPrograma = valor;
        return;
    }
    vst_assert_no_null(cajasel->valorProgramaShort);
    // The 16-bit form demands a selection, so that the conversion below does not save the mark of
    // none as if it were a chosen value.
    i_assert_texto(valor != CAJASEL_SIN_SELECCION, "valor < ULONG_MAX");
    *cajasel->valorProgramaShort = i_aUShort(valor);
}

static UBBOOL i_comparaValorPrograma(Componente_t *comp)
{
    CajaSeleccion_t *cajasel = cajasel_getCajaSeleccion(comp);
    ubulong valor = cajasel_getValorSeleccionado(cajasel);
    if (cajasel->valorPrograma != NULL)
        return *cajasel->valorPrograma == valor ? CIERTO : FALSO;
    vst_assert_no_null(cajasel->valorProgramaShort);
    // The same demand as when saving, so both functions accept the same states of the box.
    i_assert_texto(valor != CAJASEL_SIN_SELECCION, "valor < ULONG_MAX");
    return *cajasel->valorProgramaShort == i_aUShort(valor) ? CIERTO : FALSO;
}
