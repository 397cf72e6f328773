/* Syntax-highlighting editors.
 *
 * The editor is a rich-text control with the syntax-editor flag; its record
 * hangs on the control's component and dies with it, as does the
 * change-information callback. The native window highlights; the library
 * only answers its symbol and class queries from the caller's classifier and
 * styles, and asks it to re-highlight every reported range.
 *
 * Outside data stay outside the assertions: a style index the classifier
 * gives beyond the caller's array is an empty style, a line beyond the last
 * is an empty text and selects nothing, and a reversed range is put in
 * order. Without a window the bound value is the text the window had when it
 * closed. */
#define VST_LUGAR "editsint (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/editsint.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

// Wraps a rich-text control as a source editor: i_crea builds the control and its EditSint_t and
// registers the open and close receivers, the change callback and, for an editable field, the
// bound text. Events then drive it: opening starts the highlighting, a reported change renews its
// range, closing keeps the text, and data management copies it to the caller's variable. Public
// operations check the record and go through the rtftext functions or, by way of i_impl, straight
// to the native table, which needs an open window. The highlighter's queries arrive with the
// RTFText_t and find the record through its editsint pointer.
#define i_TECLA_F 70
#define i_TECLA_F3 114
// Positions 0 to 3 of the style array belong to the fixed classes; the classifier's own styles
// follow, so its index 0 is position 4.
#define i_NUM_CLASES_FIJAS 4

/* The block of the change-information and selection-relay callbacks. */
struct i_bloque_editsint_t {
    EditSint_t *editsint;
    // Set only for the selection relay; the change-information block leaves it NULL.
    const callback_t *callback;
};

/* ---- Styles ---- */

editsint_estilo_t *editsint_crea_estilo(ubulong color, UBBOOL negrita, UBBOOL cursiva, UBBOOL subrayado)
{
    // The caller owns the style: the editor only reads it, and i_destruye does not free it.
    editsint_estilo_t *estilo = UBIXSPY_CALLOC(1, editsint_estilo_t);
    estilo->color = color;
    estilo->negrita = negrita;
    estilo->cursiva = cursiva;
    estilo->subrayado = subrayado;
    return estilo;
}

void editsint_destruye_estilo(editsint_estilo_t **estilo)
{
    vst_assert_no_null(estilo);
    vst_assert_no_null(*estilo);
    UBIXSPY_FREE(estilo, editsint_estilo_t);
}

/* The style at a position, or none (an empty place or beyond the array). */
static const editsint_estilo_t *i_estilo(const EditSint_t *editsint, long long posicion)
{
    // The position is signed and wide, so a negative one and one past the end are both refused
    // before the cast to ubulong. With six styles, 0 to 5 are looked up and 6 gives NULL, as does
    // an editor created without styles.
    if (editsint->estilos_resaltado == NULL || posicion < 0 ||
        posicion >= (long long)arr_NumElemsPuntero(editsint->estilos_resaltado))
        return NULL;
    return static_cast<const editsint_estilo_t *>(arr_GetPuntero(editsint->estilos_resaltado, (ubulong)posicion));
}

/* ---- Record ---- */

static void i_destruye(void **dato)
{
    vst_assert_no_null(dato);
    EditSint_t *editsint = static_cast<EditSint_t *>(*dato);
    vst_assert_no_null(editsint);
    // The control may still point at this record, so both links are cut before anything is freed.
    // Each is cut only while it is still this editor's own, which leaves alone a callback or an
    // editor set there later.
    if (editsint->rtfText != NULL && editsint->rtfText->callbackNuevaSeleccion == editsint->notificaCambioSeleccion)
        editsint->rtfText->callbackNuevaSeleccion = NULL;
    if (editsint->rtfText != NULL && editsint->rtfText->editsint == editsint)
        editsint->rtfText->editsint = NULL;
    // This is the selection relay. The change-information callback is separate named data of the
    // component and has its own destructor.
    callback_nousar_destruye(&editsint->notificaCambioSeleccion);
    if (editsint->texto_al_cerrar != NULL)
        ubixstr_destruye(&editsint->texto_al_cerrar);
    UBIXSPY_FREE(dato, EditSint_t);
}

static void i_destruye_callback(void **dato)
{
    vst_assert_no_null(dato);
    callback_t *callback = static_cast<callback_t *>(*dato);
    // The call receives the address of the local copy, so *dato has to be cleared separately.
    callback_nousar_destruye(&callback);
    *dato = NULL;
}

// The precondition of the operations that leave the window to the rtftext functions; those that
// call the native table use i_impl, which adds the window check.
static void i_comprueba(const EditSint_t *editsint)
{
    vst_assert_no_null(editsint);
    vst_assert_no_null(editsint->rtfText);
}

/* The control's table; the window must exist. */
static const rtftextimpl_t *i_impl(const EditSint_t *editsint)
{
    i_comprueba(editsint);
    const RTFText_t *edit = editsint->rtfText;
    // There is no table to call without a window, so operations that come through here assert
    // rather than answer. Code that may run without one tests comp->creado first, as i_info_cambio
    // and editsint_setTexto do.
    vst_assert(edit->comp->creado == CIERTO);
    const rtftextimpl_t *impl = static_cast<const rtftextimpl_t *>(comp_getDatosImpl(edit->comp));
    vst_assert_no_null(impl);
    return impl;
}

/* ---- Highlighting ---- */

static void i_inicia_resaltado(EditSint_t *editsint, const char *texto)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->inicia_resaltado_sintaxis);
    // The native side takes the complete text here: i_abierto passes the component's text,
    // editsint_setTexto the new one.
    impl->inicia_resaltado_sintaxis(editsint->rtfText, texto, editsint->palabra1, editsint->palabra2,
                                    editsint->palabra3, editsint->palabra4);
}

static void i_formatea_resaltado(EditSint_t *editsint, ubulong inicio, ubulong fin)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->formatea_resaltado_sintaxis);
    impl->formatea_resaltado_sintaxis(editsint->rtfText, inicio, fin, editsint->palabra1, editsint->palabra2,
                                      editsint->palabra3, editsint->palabra4);
}

/* The window reported a change: its range is highlighted anew. */
static void i_info_cambio(void *bloque, void *dato)
{
    i_bloque_editsint_t *b = static_cast<i_bloque_editsint_t *>(bloque);
    vst_assert_no_null(b);
    const rtftxt_datos_cambio_t *datos = static_cast<const rtftxt_datos_cambio_t *>(dato);
    vst_assert_no_null(datos);
    vst_assert_no_null(datos->info);
    // A range of 0 to 0 has nothing to highlight. Other ranges go on as reported, even an empty
    // one such as 7 to 7.
    if (datos->info->inicio == 0 && datos->info->fin == 0)
        return;
    // i_formatea_resaltado asserts an open window, so a change reported without one is dropped;
    // i_abierto hands over the whole text on opening anyway.
    if (b->editsint->rtfText->comp->creado == CIERTO)
        i_formatea_resaltado(b->editsint, datos->info->inicio, datos->info->fin);
}

/* The datum of the component receivers (which own it): the record, which
 * outlives every event they answer (it goes with the component's data). */
struct i_referencia_t {
    EditSint_t *editsint;
};

// Called once for each receiver. As each receiver frees its own datum, sharing one block between
// the two, or passing the record itself, would free the same memory twice.
static i_referencia_t *i_crea_referencia(EditSint_t *editsint)
{
    i_referencia_t *referencia = UBIXSPY_CALLOC(1, i_referencia_t);
    referencia->editsint = editsint;
    return referencia;
}

static EditSint_t *i_de_referencia(void *dato)
{
    i_referencia_t *referencia = static_cast<i_referencia_t *>(dato);
    vst_assert_no_null(referencia);
    vst_assert_no_null(referencia->editsint);
    return referencia->editsint;
}

/* Highlighting starts when the window carries the native layer's data. */
static void i_abierto(EventoComp_t *evt, void *dato)
{
    EditSint_t *editsint = i_de_referencia(dato);
    (void)evt;
    Componente_t *comp = editsint->rtfText->comp;
    // i_impl asserts both conditions, so they are tested beforehand and highlighting is skipped
    // when either is not met.
    if (comp->creado == FALSO || comp_getDatosImpl(comp) == NULL)
        return;
    char *texto = comp_getTexto_copia(comp);
    i_inicia_resaltado(editsint, texto);
    ubixstr_destruye(&texto);
}

/* The window closes: its text is kept for acceptance. */
static void i_cerrado(EventoComp_t *evt, void *dato)
{
    EditSint_t *editsint = i_de_referencia(dato);
    (void)evt;
    Componente_t *comp = editsint->rtfText->comp;
    // Goes through comp->impl and not through i_impl, which would assert the creado flag. A
    // missing piece at any of these steps only means that no new text is kept; an earlier
    // texto_al_cerrar stays as it was.
    if (comp->impl == NULL)
        return;
    const rtftextimpl_t *impl = static_cast<const rtftextimpl_t *>(compimpl_getDatos(comp->impl));
    if (impl == NULL || impl->textoPlano == NULL)
        return;
    char *texto = impl->textoPlano(editsint->rtfText);
    if (texto == NULL)
        return;
    // An editor opened and closed again replaces its copy. The earlier one is freed only once the
    // new text is in hand.
    if (editsint->texto_al_cerrar != NULL)
        ubixstr_destruye(&editsint->texto_al_cerrar);
    editsint->texto_al_cerrar = texto;
}

/* ---- Bound value ---- */

static std::string i_sin_cr(const char *texto)
{
    std::string resultado;
    // A CR is dropped only when an LF follows, so "a", CR, LF, "b" becomes "a", LF, "b", and a
    // lone CR stays. Reading c[1] stays within the string: after the last character it is the
    // terminating zero.
    for (const char *c = texto; *c != '\0'; c++)
        if (!(c[0] == '\r' && c[1] == '\n'))
            resultado.push_back(*c);
    return resultado;
}

// The data-management function of an editor with a bound text. It answers CIERTO only when the
// caller's string was replaced, and works the same whether or not the dialog is closing.
static UBBOOL i_gestionaTexto(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    EditSint_t *editsint = static_cast<EditSint_t *>(datos);
    i_comprueba(editsint);
    char **cadena = editsint->texto_ligado;
    vst_assert_no_null(cadena);
    RTFText_t *edit = rtftext_getRTFText(comp);
    // Both branches below give an owned copy, so one call frees either. With neither a window nor
    // a kept text it stays NULL, and the bound string is left alone.
    char *ventana = NULL;
    if (comp->creado == CIERTO)
        ventana = rtftext_getTextoPlano(edit);
    else if (editsint->texto_al_cerrar != NULL)
        ventana = cad_copia_cadena(editsint->texto_al_cerrar);
    if (ventana == NULL)
        return FALSO;
    // CR LF pairs are reduced to LF before the comparison, so the control's line ends alone do not
    // count as a change to a text bound with plain LF.
    std::string nuevo = i_sin_cr(ventana);
    ubixstr_destruye(&ventana);
    if (*cadena != NULL && nuevo == *cadena)
        return FALSO;
    // The caller's old string dies here, so it must be one that ubixstr_destruye can free, and
    // pointers to it held elsewhere become invalid.
    if (*cadena != NULL)
        ubixstr_destruye(cadena);
    *cadena = cad_copia_cadena(nuevo.c_str());
    return CIERTO;
}

/* ---- Construction ---- */

static Componente_t *i_crea(const char *id, const char *texto, char **texto_ligado, UBBOOL soloLectura,
                            ubulong minFilas, ubulong columnas, ubulong palabra1, ubulong palabra2,
                            const callback_t *clasificador, const ArrPuntero *estilos, ubulong palabra3,
                            ubulong palabra4, EditSint_t **editsint)
{
    vst_assert_no_null(editsint);
    RTF_t *ninguno = NULL;
    RTFText_t *edit = rtftext_nousar_crea(id, &ninguno, NULL, CIERTO, minFilas, columnas, 3, CIERTO, soloLectura,
                                          FALSO, CIERTO);
    rtftext_mantenerSeleccion(edit);
    Componente_t *comp = rtftext_getComp(edit);
    // The text is set before the window exists; i_abierto reads it back from the component to
    // start the highlighting. Only the read-only constructor can bring NULL, since editsint_crea
    // asserts its text.
    comp_setTexto(comp, texto != NULL ? texto : "");

    // The record starts zeroed, and code relies on it: a NULL texto_al_cerrar means that no text
    // has been kept, and a NULL notificaCambioSeleccion that no relay has been defined.
    EditSint_t *registro = UBIXSPY_CALLOC(1, EditSint_t);
    registro->rtfText = edit;
    // The array is kept by pointer, not copied, so it must live as long as the editor queries it.
    registro->estilos_resaltado = estilos;
    registro->palabra1 = palabra1;
    registro->palabra2 = palabra2;
    registro->palabra3 = palabra3;
    registro->palabra4 = palabra4;
    registro->texto_ligado = texto_ligado;

    // With all four values at 0 no change callback is made and edits are not highlighted anew from
    // here; the start of highlighting in i_abierto still takes place.
    if (palabra1 != 0 || palabra2 != 0 || palabra3 != 0 || palabra4 != 0) {
        i_bloque_editsint_t *bloque = UBIXSPY_CALLOC(1, i_bloque_editsint_t);
        bloque->editsint = registro;
        callback_t *info = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_info_cambio), bloque);
        edit->callbackInfoCambio = info;
        comp_destruyeDato(comp, "struct CallbackConstDatoSTDatoST(void,rtftxt_info_cambio_t,RTFText_t) *", info,
                          i_destruye_callback);
    }
    // Only an editor with a classifier is linked from its RTFText_t. Both highlighter queries look
    // the record up through this link and assert it, so they must not be sent for an editor
    // created without a classifier.
    if (clasificador != NULL) {
        registro->callback_es_simbolo_a_resaltar = clasificador;
        edit->editsint = registro;
    }
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ABIERTO, i_abierto, i_crea_referencia(registro)));
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_CERRADO, i_cerrado, i_crea_referencia(registro)));
    // The component owns the record from here on. The caller receives it through *editsint for use
    // with the other functions and must not free it.
    comp_destruyeDato(comp, "struct EditSint_t *", registro, i_destruye);
    comp_setTabStop(comp, CIERTO);
    // An editor without a bound text gets no data-management function, which is why
    // i_gestionaTexto can assert texto_ligado.
    if (texto_ligado != NULL)
        comp_nousar_setGestionDato(comp, i_gestionaTexto, registro);
    *editsint = registro;
    return comp;
}

Componente_t *editsint_crea(const char *id, char **texto, ubulong minFilas, ubulong columnas, ubulong palabra1,
                            ubulong palabra2, const callback_t *clasificador, const ArrPuntero *estilos,
                            ubulong palabra3, ubulong palabra4, EditSint_t **editsint)
{
    // The address of the caller's variable is kept, not just its text. The variable must stay
    // valid while the component can manage its data, since i_gestionaTexto frees the old string
    // and stores the new one there.
    vst_assert_no_null(texto);
    vst_assert_no_null(*texto);
    return i_crea(id, *texto, texto, FALSO, minFilas, columnas, palabra1, palabra2, clasificador, estilos, palabra3,
                  palabra4, editsint);
}

Componente_t *editsint_crea_solo_lectura(const char *id, const char *texto, ubulong minFilas, ubulong columnas,
                                         ubulong palabra1, ubulong palabra2, const callback_t *clasificador,
                                         const ArrPuntero *estilos, ubulong palabra3, ubulong palabra4,
                                         EditSint_t **editsint)
{
    // NULL as the bound text means that nothing is written back to the caller.
    return i_crea(id, texto, NULL, CIERTO, minFilas, columnas, palabra1, palabra2, clasificador, estilos, palabra3,
                  palabra4, editsint);
}

Componente_t *editsint_getComp(EditSint_t *editsint)
{
    i_comprueba(editsint);
    return editsint->rtfText->comp;
}

/* ---- Text ---- */

char *editsint_getTexto(EditSint_t *editsint)
{
    i_comprueba(editsint);
    return rtftext_getTextoPlano(editsint->rtfText);
}

char *editsint_getTextoLinea(EditSint_t *editsint, ubulong linea)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->limitesLinea);
    vst_assert_no_null(impl->dameTrozo);
    // UB_ULONG_MAX marks a limit the native call did not fill in, so a line it does not know is
    // told apart from one that starts at 0.
    ubulong inicio = UB_ULONG_MAX, fin = UB_ULONG_MAX;
    impl->limitesLinea(editsint->rtfText, linea, &inicio, &fin);
    // A fresh copy of the empty string is returned, not a constant, so that the caller can free
    // the result in the same way in every case.
    if (inicio == UB_ULONG_MAX || fin == UB_ULONG_MAX || inicio > fin)
        return cad_copia_cadena("");
    char *texto = impl->dameTrozo(editsint->rtfText, inicio, fin);
    return texto != NULL ? texto : cad_copia_cadena("");
}

char *editsint_getTextoSeleccionado(EditSint_t *editsint)
{
    i_comprueba(editsint);
    return rtftext_getSeleccion(editsint->rtfText);
}

ubulong editsint_numLineas(EditSint_t *editsint)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->getInfoTexto);
    // Only the count is wanted; primero just gives the call a place for its other result.
    ubulong primero = 0, num_lineas = 0;
    impl->getInfoTexto(editsint->rtfText, &primero, &num_lineas);
    return num_lineas;
}

void editsint_setTexto(EditSint_t *editsint, const char *texto)
{
    i_comprueba(editsint);
    vst_assert_no_null(texto);
    RTFText_t *edit = editsint->rtfText;
    if (edit->comp->creado == CIERTO) {
        // The order matters: the old content is emptied first, then the new text reaches the
        // window through i_inicia_resaltado, not through an insertion, and last the selection is
        // collapsed at position 0.
        rtftext_seleccionaTodo(edit);
        rtftext_insertarTextoEnPosicionCursor(edit, "");
        i_inicia_resaltado(editsint, texto);
        rtftext_setSeleccion(edit, 0, 0);
    } else {
        // The component keeps the text until i_abierto reads it on opening.
        comp_setTexto(edit->comp, texto);
    }
}

void editsint_insertarTextoEnPosicionCursor(EditSint_t *editsint, const char *texto)
{
    i_comprueba(editsint);
    rtftext_insertarTextoEnPosicionCursor(editsint->rtfText, texto);
}

void editsint_anyadeTexto(EditSint_t *editsint, const char *texto)
{
    i_comprueba(editsint);
    vst_assert_no_null(texto);
    // Both ends at UB_ULONG_MAX collapse the selection at the end of the text. The insertion then
    // appends, where otherwise it would replace whatever the user had selected.
    rtftext_setSeleccion(editsint->rtfText, UB_ULONG_MAX, UB_ULONG_MAX);
    rtftext_insertarTextoEnPosicionCursor(editsint->rtfText, texto);
}

void editsint_anyadeTexto_u(EditSint_t *editsint, const wchar_t *texto)
{
    i_comprueba(editsint);
    vst_assert_no_null(texto);
    // Collapsed at the end for the same reason as in editsint_anyadeTexto.
    rtftext_setSeleccion(editsint->rtfText, UB_ULONG_MAX, UB_ULONG_MAX);
    rtftext_insertarTextoEnPosicionCursor_u(editsint->rtfText, texto);
}

/* ---- Selection and cursor ---- */

void editsint_cambiaPosActual(EditSint_t *editsint, ubulong pos_ini, ubulong pos_fin)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->setSeleccion);
    // The native call gets its limits in ascending order: 20 and 5 are passed as 5 and 20.
    if (pos_ini > pos_fin) {
        ubulong t = pos_ini;
        pos_ini = pos_fin;
        pos_fin = t;
    }
    impl->setSeleccion(editsint->rtfText, pos_ini, pos_fin);
}

void editsint_obtienePosActual(EditSint_t *editsint, ubulong *pos_ini, ubulong *pos_fin)
{
    vst_assert_no_null(editsint);
    vst_assert_no_null(pos_ini);
    vst_assert_no_null(pos_fin);
    // Asks the window for character positions and so needs it open, unlike the line and column
    // functions below, which read values stored in the RTFText_t.
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->getSeleccion);
    impl->getSeleccion(editsint->rtfText, pos_ini, pos_fin);
}

void editsint_dame_posicion_cursor(EditSint_t *editsint, ubulong *linea, ubulong *columna)
{
    // Answers from the stored start of the selection without asking the window. With several
    // characters selected this is the first end, not the last.
    i_comprueba(editsint);
    vst_assert_no_null(linea);
    vst_assert_no_null(columna);
    *linea = editsint->rtfText->lin_ini;
    *columna = editsint->rtfText->col_ini;
}

void editsint_dame_posicion_extendida_cursor(EditSint_t *editsint, ubulong *lin_ini, ubulong *col_ini,
                                             ubulong *lin_fin, ubulong *col_fin)
{
    i_comprueba(editsint);
    vst_assert_no_null(lin_ini);
    vst_assert_no_null(col_ini);
    vst_assert_no_null(lin_fin);
    vst_assert_no_null(col_fin);
    // The start and the end are equal when nothing is selected, which is also how
    // i_busca_siguiente tells a bare cursor from a selection.
    const RTFText_t *edit = editsint->rtfText;
    *lin_ini = edit->lin_ini;
    *col_ini = edit->col_ini;
    *lin_fin = edit->lin_fin;
    *col_fin = edit->col_fin;
}

void editsint_seleccionaTexto(EditSint_t *editsint, ubulong lin_ini, ubulong col_ini, ubulong lin_fin,
                              ubulong col_fin)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->seleccionaTexto);
    if (lin_ini > lin_fin || (lin_ini == lin_fin && col_ini > col_fin)) {
        ubulong l = lin_ini, c = col_ini;
        lin_ini = lin_fin;
        col_ini = col_fin;
        lin_fin = l;
        col_fin = c;
    }
    impl->seleccionaTexto(editsint->rtfText, lin_ini, col_ini, lin_fin, col_fin);
}

void editsint_seleccionaLinea(EditSint_t *editsint, ubulong linea)
{
    // Lines count from 0, so with 10 lines the last valid one is 9. The count comes through
    // i_impl, so the window must be open even for a line that turns out to be beyond the end.
    if (linea >= editsint_numLineas(editsint))
        return;
    rtftext_seleccionaLinea(editsint->rtfText, linea);
}

UBBOOL editsint_obtienePalabraBajoCursor(EditSint_t *editsint, char **palabra, UBBOOL seleccionar)
{
    i_comprueba(editsint);
    return rtftext_palabraBajoCursor(editsint->rtfText, palabra, seleccionar);
}

UBBOOL editsint_obtienePalabraAnteriorCursor_y_caracterSigPalabra(EditSint_t *editsint, char **palabra,
                                                                  char *caracter_siguiente)
{
    i_comprueba(editsint);
    return rtftext_palabraAnteriorCursor(editsint->rtfText, palabra, caracter_siguiente);
}

UBBOOL editsint_obtieneTextoAntesCursor(EditSint_t *editsint, char **texto)
{
    i_comprueba(editsint);
    return rtftext_textoAntesCursor(editsint->rtfText, texto);
}

/* ---- Editing ---- */

void editsint_copiar(EditSint_t *editsint)
{
    // This command and the four below add only the check of the record; they do not assert an open
    // window themselves.
    i_comprueba(editsint);
    rtftext_copiar(editsint->rtfText);
}

void editsint_cortar(EditSint_t *editsint)
{
    i_comprueba(editsint);
    rtftext_cortar(editsint->rtfText);
}

void editsint_pegar(EditSint_t *editsint)
{
    i_comprueba(editsint);
    rtftext_pegar(editsint->rtfText);
}

void editsint_deshacer(EditSint_t *editsint)
{
    i_comprueba(editsint);
    rtftext_deshacer(editsint->rtfText);
}

void editsint_rehacer(EditSint_t *editsint)
{
    i_comprueba(editsint);
    rtftext_rehacer(editsint->rtfText);
}

UBBOOL editsint_obtieneDeshacerRehacer(EditSint_t *editsint, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer)
{
    i_comprueba(editsint);
    return rtftext_obtieneDeshacerRehacer(editsint->rtfText, hay_deshacer, hay_rehacer);
}

void editsint_establece_fuente_y_colores(EditSint_t *editsint, const char *nombre_fuente, ubulong tamanyo,
                                         ubulong color_letra, ubulong color_fondo)
{
    i_comprueba(editsint);
    vst_assert_no_null(nombre_fuente);
    // The control takes a wide font name, so a converted copy is made for the call and freed right
    // after it.
    wchar_t *nombre = unicode_convierte_ANSI_a_UNICODE(nombre_fuente);
    vst_assert_no_null(nombre);
    rtftext_setTipoLetra_y_colores(editsint->rtfText, nombre, tamanyo, color_letra, color_fondo);
    widestr_destruye(&nombre);
}

void editsint_formateaTexto(EditSint_t *editsint, ubulong argumento)
{
    const rtftextimpl_t *impl = i_impl(editsint);
    vst_assert_no_null(impl->formatea_indentado);
    impl->formatea_indentado(editsint->rtfText, argumento);
    // Indenting may touch any line, so the whole text, 0 to UB_ULONG_MAX, is highlighted again and
    // not just one range.
    i_formatea_resaltado(editsint, 0, UB_ULONG_MAX);
}

/* ---- Search ---- */

static UBBOOL i_busca_y_selecciona(EditSint_t *editsint, const char *texto, UBBOOL distingue,
                                   UBBOOL palabra_completa, UBBOOL adelante)
{
    ubulong inicio = 0, fin = 0;
    // When nothing is found the function returns before touching the selection.
    if (rtftext_buscarTexto(editsint->rtfText, texto, &inicio, &fin, distingue, palabra_completa, adelante) ==
        FALSO)
        return FALSO;
    // The limits are put in order whichever way the search ran: a match reported as 12 and 7 is
    // selected as 7 to 12.
    rtftext_setSeleccion(editsint->rtfText, inicio <= fin ? inicio : fin, inicio <= fin ? fin : inicio);
    return CIERTO;
}

UBBOOL editsint_busca_texto(EditSint_t *editsint, const char *cadena_a_buscar, UBBOOL distingue_may_y_min,
                            UBBOOL palabra_completa, UBBOOL adelante)
{
    i_comprueba(editsint);
    vst_assert_no_null(cadena_a_buscar);
    return i_busca_y_selecciona(editsint, cadena_a_buscar, distingue_may_y_min, palabra_completa, adelante);
}

UBBOOL editsint_seleccionaPrimeraOcurrencia(EditSint_t *editsint, const char *texto, UBBOOL distingue_may_y_min,
                                            UBBOOL palabra_completa)
{
    i_comprueba(editsint);
    return rtftext_seleccionaPrimeraOcurrencia(editsint->rtfText, texto, distingue_may_y_min, palabra_completa);
}

void editsint_buscarTexto(EditSint_t *editsint, pnfinded_FPtr_dialogo_buscar pnfinded_FPtr_dialogo_buscar)
{
    i_comprueba(editsint);
    vst_assert_no_null(pnfinded_FPtr_dialogo_buscar);
    // The search dialog itself is the caller's function. This side only finds the dialog that
    // holds the control and passes the editor for the function to work on.
    pnfinded_FPtr_dialogo_buscar(dialogo_getDialogoPadre(editsint->rtfText->comp), editsint);
}

void editsint_reemplazarTexto(EditSint_t *editsint, pnfinded_FPtr_dialogo_reemplazar pnfinded_FPtr_dialogo_reemplazar)
{
    i_comprueba(editsint);
    vst_assert_no_null(pnfinded_FPtr_dialogo_reemplazar);
    pnfinded_FPtr_dialogo_reemplazar(dialogo_getDialogoPadre(editsint->rtfText->comp), editsint);
}

void editsint_imprimirTexto(EditSint_t *editsint, void *dato, pnfinded_FPtr_dialogo_imprimir pnfinded_FPtr_dialogo_imprimir)
{
    i_comprueba(editsint);
    vst_assert_no_null(pnfinded_FPtr_dialogo_imprimir);
    // dato goes through to the caller's function unread.
    pnfinded_FPtr_dialogo_imprimir(dialogo_getDialogoPadre(editsint->rtfText->comp), dato, editsint);
}

/* F3 with Control and Shift as given. */
static void i_busca_siguiente(EditSint_t *editsint, bool control, bool shift)
{
    RTFText_t *edit = editsint->rtfText;
    // Shift only reverses the direction; it does not affect which text is searched.
    UBBOOL adelante = shift ? FALSO : CIERTO;
    char *texto = NULL;
    UBBOOL distingue = FALSO, palabra_completa = FALSO;
    // Without Control the stored search is repeated. With Control the text is taken from the
    // editor and stored, so a later plain F3 carries on with it.
    if (!control) {
        rtftext_get_opciones_busqueda(edit, &texto, &distingue, &palabra_completa);
        if (texto == NULL)
            return;
        if (texto[0] == '\0') {
            ubixstr_destruye(&texto);
            return;
        }
    } else {
        // A selection across lines is not taken as a search text: nothing is searched and the
        // stored options stay as they were.
        if (edit->lin_ini != edit->lin_fin)
            return;
        // A selection within the line is searched literally, ignoring case and also inside words.
        // With a bare cursor the word under it is selected and searched as a whole word with its
        // exact case. Columns 4 to 9 thus give the selected characters, columns 4 to 4 the word at
        // that place.
        if (edit->col_ini != edit->col_fin) {
            texto = rtftext_getSeleccion(edit);
            distingue = FALSO;
            palabra_completa = FALSO;
        } else {
            if (rtftext_palabraBajoCursor(edit, &texto, CIERTO) == FALSO)
                return;
            distingue = CIERTO;
            palabra_completa = CIERTO;
        }
        if (texto == NULL)
            return;
        // An empty text is freed and dropped before it can replace the stored search.
        if (texto[0] == '\0') {
            ubixstr_destruye(&texto);
            return;
        }
        // Stored before searching, so the text is remembered even if no further occurrence is
        // found.
        rtftext_set_opciones_busqueda(edit, texto, distingue, palabra_completa);
    }
    // The answer is not used: without a match the selection simply stays where it is. texto is an
    // owned copy on both paths and is freed after the search.
    i_busca_y_selecciona(editsint, texto, distingue, palabra_completa, adelante);
    ubixstr_destruye(&texto);
}

void editsint_pulsadaTecla(EditSint_t *editsint, EventoTecla_t *evt, pnfinded_FPtr_dialogo_buscar pnfinded_FPtr_dialogo_buscar)
{
    i_comprueba(editsint);
    vst_assert_no_null(evt);
    const InputEvt_t *modificadores = evttecla_getModificadores(evt);
    bool shift = inputevt_estaPulsadoShift(modificadores) == CIERTO;
    bool control = inputevt_estaPulsadoControl(modificadores) == CIERTO;
    bool alt = inputevt_estaPulsadoAlt(modificadores) == CIERTO;
    ubulong codigo = evttecla_getCode(evt);
    // Control+F has to come without Shift or Alt, while F3 takes Control and Shift in any
    // combination. Other keys are left unconsumed.
    if (codigo == i_TECLA_F && control && !shift && !alt) {
        // Asserted here and not on entry because only this key needs the function; F3 works when
        // it is NULL.
        vst_assert_no_null(pnfinded_FPtr_dialogo_buscar);
        // The dialog is taken from the key event here, not from the component as in
        // editsint_buscarTexto.
        pnfinded_FPtr_dialogo_buscar(dialogo_getDialogoTecla(evt), editsint);
        evttecla_consume(evt);
    } else if (codigo == i_TECLA_F3 && !alt) {
        i_busca_siguiente(editsint, control, shift);
        // F3 is consumed even when there was no text to search for or no match.
        evttecla_consume(evt);
    }
}

/* ---- Selection relay ---- */

static void i_relevo_seleccion(void *bloque, void *dato)
{
    i_bloque_editsint_t *b = static_cast<i_bloque_editsint_t *>(bloque);
    vst_assert_no_null(b);
    EditSint_t *editsint = b->editsint;
    RTFText_t *rtfText = static_cast<RTFText_t *>(dato);
    // The control reports with its RTFText_t, while the caller's callback expects the EditSint_t
    // kept in the block. The assertion makes sure that the two belong together before one is
    // exchanged for the other.
    vst_assert(editsint->rtfText == rtfText);
    callback_nousar_lanza_void_dato(b->callback, editsint);
}

void editsint_defineCallbackNotificaCambioSeleccion(EditSint_t *editsint, const callback_t *callback)
{
    i_comprueba(editsint);
    vst_assert_no_null(callback);
    // An editor takes one callback in its lifetime. A second would overwrite the pointer to the
    // first relay, and i_destruye could then free only the last.
    vst_assert(editsint->notificaCambioSeleccion == NULL);
    i_bloque_editsint_t *bloque = UBIXSPY_CALLOC(1, i_bloque_editsint_t);
    bloque->editsint = editsint;
    // Kept by pointer and launched at each later notice, so the caller's callback must remain
    // valid as long as the relay can run.
    bloque->callback = callback;
    editsint->notificaCambioSeleccion = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_relevo_seleccion), bloque);
    // The relay is both installed in the control and kept in the record, which lets i_destruye
    // recognise it there and remove it.
    rtftext_poneCallbackNotificaCambioSeleccion(editsint->rtfText, editsint->notificaCambioSeleccion);
}

/* ---- Answers to the native highlighter ---- */

static EditSint_t *i_editor_de(RTFText_t *edit)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(edit->editsint);
    return edit->editsint;
}

UBBOOL editsint_es_simbolo_a_resaltar(RTFText_t *edit, uintptr_t simbolo_en_texto, uintptr_t *simbolo_exacto,
                                      ubulong *color, UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado)
{
    EditSint_t *editsint = i_editor_de(edit);
    vst_assert_no_null(simbolo_exacto);
    vst_assert_no_null(color);
    vst_assert_no_null(negrita);
    vst_assert_no_null(cursiva);
    vst_assert_no_null(subrayado);
    vst_assert_no_null(editsint->callback_es_simbolo_a_resaltar);
    // The classifier reads the symbol and fills in the other fields. They start at 0, so one that
    // answers CIERTO without setting a class gets the style at position 0.
    editsint_consulta_t consulta = {simbolo_en_texto, 0, 0, 0};
    UBBOOL resaltar = callback_nousar_lanza_ubbool_dato(editsint->callback_es_simbolo_a_resaltar, &consulta);
    // Without a CIERTO the output arguments are not written, simbolo_exacto included.
    if (resaltar != CIERTO)
        return resaltar;
    long long posicion;
    switch (consulta.clase) {
    case 0:
    case 1:
    case 2:
    case 3:
        posicion = consulta.clase;
        break;
    case 4:
        // Index 2 gives position 6. The sum is made in long long so that a large index cannot wrap
        // round to one of the first positions.
        posicion = (long long)i_NUM_CLASES_FIJAS + consulta.indice;
        break;
    default:
        // The classifier may only give classes 0 to 4; another one is reported as an error and the
        // symbol is not highlighted.
        vst_default_error();
        return FALSO;
    }
    const editsint_estilo_t *estilo = i_estilo(editsint, posicion);
    // Without a style the symbol still counts as one to highlight, but its colour is UB_ULONG_MAX
    // and the three flags keep the values the caller had in them.
    if (estilo != NULL) {
        *color = estilo->color;
        *negrita = estilo->negrita;
        *cursiva = estilo->cursiva;
        *subrayado = estilo->subrayado;
    } else {
        *color = UB_ULONG_MAX;
    }
    *simbolo_exacto = consulta.simbolo_exacto;
    return resaltar;
}

ubulong editsint_color_resaltado_sintaxis(RTFText_t *edit, ubulong color_defecto, int32_t clase, UBBOOL *negrita,
                                          UBBOOL *cursiva, UBBOOL *subrayado)
{
    EditSint_t *editsint = i_editor_de(edit);
    // Only the fixed classes are answered here, the class being the position itself. Class 4 needs
    // the classifier's index, which this query does not carry, and so falls to the error branch.
    switch (clase) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const editsint_estilo_t *estilo = i_estilo(editsint, clase);
        // A missing style leaves the flags unwritten, so their pointers are asserted only after
        // this return.
        if (estilo == NULL)
            return color_defecto;
        vst_assert_no_null(negrita);
        vst_assert_no_null(cursiva);
        vst_assert_no_null(subrayado);
        *negrita = estilo->negrita;
        *cursiva = estilo->cursiva;
        *subrayado = estilo->subrayado;
        return estilo->color;
    }
    default:
        vst_default_error();
        return color_defecto;
    }
}
