/* Search in a column: the jump of a typed letter or digit and the search
 * dialog over a list, a table editor or an array of cell texts.
 *
 * One search record lives for one entry call. While the dialog runs,
 * fila_actual is the row of the match shown (it starts as the row current at
 * the start) and filas_encontradas holds every matching row, ascending. The
 * dialog ends through exactly one of the accept or cancel steps: the key and
 * button receivers run them and finish the dialog; when the dialog ends any
 * other way (its close box, which accepts), the steps of its result run after
 * the modal loop, so the list is always left on the row its result implies.
 * Rows are re-read from the source at every search: a source that shrank
 * while the dialog ran is never indexed beyond its end. */
#define VST_LUGAR "lstbusq (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "core/vstassert.h"

#include "lists/lista_filtro.h"
#include "lists/lista_int.h"

#include <vestrol/botones_msg.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittabla.h>
#include <vestrol/edittext.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evttecla.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/iconos_lstbusq.h>
#include <vestrol/imagen.h>
#include <vestrol/inputevt.h>
#include <vestrol/lista.h>
#include <vestrol/lstbusq.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcptecla.h>
#include <vestrol/sttext.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/msidioma.h>
#include <companions/teclarap.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <memory>
#include <string>

// Both arrow buttons are given this key code; only the last flag passed to teclarap_crea tells the
// previous-match button from the next-match one.
#define i_TECLA_F3 114u

// The source is named by origen, and only the fields of that source are filled; the rest stay
// zero. The code must therefore switch on origen before it touches lista, editTabla or
// celdas_columna.
struct lstbusq {
    ubulong modo;
    Componente_t *comp_texto;
    Componente_t *comp_encontrados;
    Componente_t *boton_inicio, *boton_cualquiera, *boton_fin, *boton_completa;
    // Kept unchanged for the whole call, so that cancelling over a table editor or an array can
    // send the selection back. It may be LISTA_NINGUNA.
    ubulong fila_inicial;
    ubulong fila_actual;
    // Element count of filas_encontradas as of the last search. i_pasos_aceptar still relies on it
    // to decide the result.
    ubulong num_encontradas;
    // Counts from 1, with 0 meaning no match. The row itself is at position indice_encontrada - 1
    // of filas_encontradas.
    ubulong indice_encontrada;
    ArrULong *filas_encontradas;
    ubulong origen;
    Lista_t *lista;
    EditTabla *editTabla;
    // Borrowed from the caller and never destroyed here, unlike callback_selecciona_fila, which
    // the record owns.
    const callback_t *callback_get_celda;
    lstbusq_selecciona_fila_t funcion_selecciona_fila;
    const ArrCadenaU *celdas_columna;
    // Owned by the record: the entries move it out of the caller's pointer and the deleter
    // destroys it. It stays NULL for a list, which uses funcion_selecciona_fila instead.
    callback_t *callback_selecciona_fila;

    ublong x, y;                       /* the column header on the screen */
    Dialogo_t *dialogo;                /* while the dialog runs */
    ArrULong **filas_seleccionadas;    /* the entry's out-parameter, or NULL */
    UBBOOL terminado;                  /* the accept or cancel steps ran */
};

namespace {

// Releases what the record owns: the array of matches, the selection callback when there is one,
// and the record's own memory. The list, the table editor, the cell array and the cell callback
// belong to the caller and are left alone.
struct i_record_deleter {
    void operator()(lstbusq *busq) const
    {
        arr_DestruyeULong(&busq->filas_encontradas);
        if (busq->callback_selecciona_fila != NULL)
            callback_nousar_destruye(&busq->callback_selecciona_fila);
        UBIXSPY_FREE(&busq, lstbusq);
    }
};

using i_busqueda_t = std::unique_ptr<lstbusq, i_record_deleter>;

} // namespace

// Builds a record with every field zeroed except those set here. The zeroing matters: the deleter,
// i_actualiza_contador, i_mostrado and i_pasos_aceptar all test pointers against NULL.
static i_busqueda_t i_crea(ubulong modo, ubulong origen, ubulong fila_inicial)
{
    lstbusq *busq = static_cast<lstbusq *>(ubixspy_nousar_malloc(sizeof(lstbusq)));
    *busq = lstbusq{};
    busq->modo = modo;
    busq->origen = origen;
    busq->fila_inicial = fila_inicial;
    busq->fila_actual = fila_inicial;
    // An array exists from the start, so i_busca and the deleter can destroy it without asking
    // whether a search has run.
    busq->filas_encontradas = arr_CreaULong(0);
    return i_busqueda_t(busq);
}

/* ---------------------------------------------------------------------------
 * Characters and matching
 * ------------------------------------------------------------------------- */

UBBOOL lstbusq_clasifica_caracter(unsigned short caracter, ubulong *modo, wchar_t *inicial)
{
    vst_assert_no_null(modo);
    vst_assert_no_null(inicial);
    *modo = LSTBUSQ_INICIO;
    *inicial = 0;
    // Only unaccented Latin letters and digits make the direct jump. Any other character either
    // opens the dialog in some mode or is refused.
    if ((caracter >= 'a' && caracter <= 'z') || (caracter >= 'A' && caracter <= 'Z') ||
        (caracter >= '0' && caracter <= '9')) {
        *inicial = static_cast<wchar_t>(caracter);
        return CIERTO;
    }
    // These characters leave inicial at 0, which is how the list entry knows it must open the
    // dialog. For example, ',' gives LSTBUSQ_CUALQUIERA with inicial 0, while 'b' gives
    // LSTBUSQ_INICIO with inicial 'b'.
    switch (caracter) {
    case ' ': return CIERTO;
    case '.': *modo = LSTBUSQ_FIN; return CIERTO;
    case ',': *modo = LSTBUSQ_CUALQUIERA; return CIERTO;
    case '=': *modo = LSTBUSQ_COMPLETA; return CIERTO;
    default: return FALSO;
    }
}

// Runs the same classifier as the list entry and drops the mode, so a character accepted here is
// one that entry will act on. A new search character needs adding only in the classifier.
UBBOOL lista_esCaracterAceptadoEnBusqueda(unsigned short caracter)
{
    ubulong modo;
    wchar_t inicial;
    return lstbusq_clasifica_caracter(caracter, &modo, &inicial);
}

// The cell goes first and the searched text second; swapping them would ask whether the text
// contains the cell.
static UBBOOL i_texto_coincide(ubulong modo, const wchar_t *celda, const wchar_t *buscado)
{
    switch (modo) {
    case LSTBUSQ_INICIO: return widestr_nousar_es_subcadena_inicial_may_o_min(celda, buscado);
    case LSTBUSQ_FIN: return widestr_nousar_es_subcadena_final_may_o_min(celda, buscado);
    case LSTBUSQ_CUALQUIERA: return widestr_nousar_es_subcadena_may_o_min(celda, buscado);
    case LSTBUSQ_COMPLETA: return widestr_nousar_cadenas_iguales_may_o_min(celda, buscado);
    default: vst_default_error(); return FALSO;
    }
}

/* ---------------------------------------------------------------------------
 * The source
 * ------------------------------------------------------------------------- */

static ubulong i_num_filas(const lstbusq *busq)
{
    switch (busq->origen) {
    case LSTBUSQ_ORIGEN_LISTA: return lista_getNumFilas(busq->lista);
    case LSTBUSQ_ORIGEN_EDITTABLA: return edittabla_numero_filas(busq->editTabla);
    case LSTBUSQ_ORIGEN_TABLA: return arr_NumElemsCadenaU(busq->celdas_columna);
    default: vst_default_error(); return 0;
    }
}

// Returns a copy, so the caller's text does not depend on how long the source keeps its own. A
// NULL cell becomes an empty string, since a std::wstring cannot be built from NULL.
static std::wstring i_texto_celda(const lstbusq *busq, ubulong fila)
{
    switch (busq->origen) {
    case LSTBUSQ_ORIGEN_LISTA: {
        // The column is read from the list at each call. The list entry has checked it against
        // num_columnas before any search.
        TextoPropio texto(lista_dame_texto_celda(busq->lista, fila, busq->lista->ind_columna_seleccionada));
        return texto.c_str();
    }
    case LSTBUSQ_ORIGEN_EDITTABLA: {
        // The callback receives the address of a row index, not the index itself. That address is
        // good only during the call.
        ubulong f = fila;
        const wchar_t *texto = static_cast<const wchar_t *>(
                callback_nousar_lanza_puntero_dato(busq->callback_get_celda, &f));
        return texto != NULL ? texto : L"";
    }
    case LSTBUSQ_ORIGEN_TABLA: {
        const wchar_t *texto = arr_GetCadenaU(busq->celdas_columna, fila);
        return texto != NULL ? texto : L"";
    }
    default: vst_default_error(); return L"";
    }
}

// Moves the selection in the source while the dialog is still open. A list goes through the
// function given by the caller; the other two sources go through the owned callback, which gets
// the address of the row.
static void i_selecciona(lstbusq *busq, ubulong fila)
{
    switch (busq->origen) {
    case LSTBUSQ_ORIGEN_LISTA:
        busq->funcion_selecciona_fila(busq->lista, fila);
        break;
    case LSTBUSQ_ORIGEN_EDITTABLA:
    case LSTBUSQ_ORIGEN_TABLA: {
        ubulong f = fila;
        callback_nousar_lanza_void_dato(busq->callback_selecciona_fila, &f);
        break;
    }
    default: vst_default_error();
    }
}

/* ---------------------------------------------------------------------------
 * The jump of a letter or digit
 * ------------------------------------------------------------------------- */

/* The first row after desde (wrapping; from row 0 when desde is no row) whose
 * cell begins with texto; every row is tried once, desde last. */
static ubulong i_siguiente_fila_que_empieza(const lstbusq *busq, ubulong desde, const wchar_t *texto)
{
    ubulong num = i_num_filas(busq);
    // Besides giving the answer for an empty source, this keeps the remainders below from dividing
    // by zero.
    if (num == 0)
        return LISTA_NINGUNA;
    // With 5 rows and desde 3, primera is 4 and the rows are tried in the order 4, 0, 1, 2, 3.
    // Typing the same letter again therefore steps through the rows that begin with it, and a sole
    // match finds itself again.
    ubulong primera = desde < num ? (desde + 1) % num : 0;
    for (ubulong i = 0; i < num; i++) {
        ubulong fila = (primera + i) % num;
        if (widestr_nousar_es_subcadena_inicial_may_o_min(i_texto_celda(busq, fila).c_str(), texto) == CIERTO)
            return fila;
    }
    return LISTA_NINGUNA;
}

/* ---------------------------------------------------------------------------
 * Searching and moving
 * ------------------------------------------------------------------------- */

static void i_actualiza_contador(lstbusq *busq)
{
    if (busq->comp_encontrados == NULL)
        return;
    // Index 0 means no match, so the counter is blanked instead of showing a zero. Otherwise the
    // second of three matches reads 2/3.
    if (busq->indice_encontrada == 0) {
        comp_setTexto_u(busq->comp_encontrados, L"");
        return;
    }
    TextoPropio texto(copiaforu_nousar_formatea(L"%lu/%lu", busq->indice_encontrada, busq->num_encontradas));
    comp_setTexto_u(busq->comp_encontrados, texto.c_str());
}

static void i_ve_a_coincidencia(lstbusq *busq)
{
    vst_assert(busq->indice_encontrada >= 1 && busq->indice_encontrada <= busq->num_encontradas);
    ubulong fila = arr_GetULong(busq->filas_encontradas, busq->indice_encontrada - 1);
    // The source is told only when the row really changes, so a search that stays on the same row
    // triggers no selection. fila_actual is updated first and already holds the new row while the
    // selection runs.
    if (fila != busq->fila_actual) {
        busq->fila_actual = fila;
        i_selecciona(busq, fila);
    }
}

// Rebuilds the matches from scratch, picks the one nearest at or below the current row, moves
// there and refreshes the counter. It runs when the dialog is shown, at each text change and at
// each change of mode.
static void i_busca(lstbusq *busq, const wchar_t *texto)
{
    arr_DestruyeULong(&busq->filas_encontradas);
    busq->filas_encontradas = arr_CreaULong(0);
    busq->num_encontradas = 0;
    // Empty text counts as no search rather than as a match for every row: there are no matches,
    // the counter is blank and the current row stays.
    if (texto != NULL && texto[0] != 0) {
        ubulong num = i_num_filas(busq);
        for (ubulong fila = 0; fila < num; fila++)
            if (i_texto_coincide(busq->modo, i_texto_celda(busq, fila).c_str(), texto) == CIERTO)
                arr_AppendULong(busq->filas_encontradas, fila);
        busq->num_encontradas = arr_NumElemsULong(busq->filas_encontradas);
    }
    if (busq->num_encontradas > 0) {
        // The first match is the fallback when there is no current row or when every match lies
        // above it. With matches 2, 5 and 9, a current row of 6 gives index 3 (row 9), and a
        // current row of 10 wraps to index 1 (row 2).
        busq->indice_encontrada = 1;
        for (ubulong i = 0; i < busq->num_encontradas; i++)
            if (busq->fila_actual != LISTA_NINGUNA && arr_GetULong(busq->filas_encontradas, i) >= busq->fila_actual) {
                // The rows are ascending, so the first one not above the current row is the
                // nearest, and the loop can stop. A current row that still matches is chosen
                // again, which keeps the selection still while the user types a longer text.
                busq->indice_encontrada = i + 1;
                break;
            }
        i_ve_a_coincidencia(busq);
    } else
        busq->indice_encontrada = 0;
    i_actualiza_contador(busq);
}

// Turns a missing text into an empty one, so callers can measure it or search with it without
// testing for NULL.
static const wchar_t *i_texto_campo(const lstbusq *busq)
{
    const wchar_t *texto = edittext_getTextoActualEdicion_u(busq->comp_texto);
    return texto != NULL ? texto : L"";
}

// Moves within the matches of the last search without reading the cells again. Both ends wrap:
// with 4 matches, next from 4 goes to 1 and previous from 1 goes to 4.
static void i_navega(lstbusq *busq, ubulong movimiento)
{
    if (busq->num_encontradas == 0)
        return;
    ubulong anterior = busq->indice_encontrada;
    switch (movimiento) {
    case LSTBUSQ_PRIMERA: busq->indice_encontrada = 1; break;
    case LSTBUSQ_SIGUIENTE:
        busq->indice_encontrada = busq->indice_encontrada >= busq->num_encontradas ? 1 : busq->indice_encontrada + 1;
        break;
    case LSTBUSQ_ANTERIOR:
        // The test for 1 comes before the subtraction so that the index never becomes 0, which is
        // reserved for no match.
        busq->indice_encontrada = busq->indice_encontrada <= 1 ? busq->num_encontradas : busq->indice_encontrada - 1;
        break;
    case LSTBUSQ_ULTIMA: busq->indice_encontrada = busq->num_encontradas; break;
    default: vst_default_error();
    }
    // With a single match each movement lands on the same index, and neither the counter nor the
    // selection is touched.
    if (busq->indice_encontrada != anterior) {
        i_actualiza_contador(busq);
        i_ve_a_coincidencia(busq);
    }
}

/* ---------------------------------------------------------------------------
 * Accept and cancel
 * ------------------------------------------------------------------------- */

static UBBOOL i_pasos_aceptar(lstbusq *busq)
{
    // Set before anything else, so that i_acepta, i_cancela and the check after the modal loop do
    // not run a second set of steps.
    busq->terminado = CIERTO;
    UBBOOL resultado = FALSO;
    switch (busq->origen) {
    case LSTBUSQ_ORIGEN_LISTA:
        // A list reports CIERTO only when there are several rows to hand over. Three matches in a
        // multiple-selection list give CIERTO; one match, or a single-selection list, gives FALSO
        // and the outcome is just the selected row below.
        resultado = busq->lista->seleccion_multiple == CIERTO && busq->num_encontradas > 1 ? CIERTO : FALSO;
        busq->lista->ind_fila_seleccionada = busq->fila_actual;
        break;
    case LSTBUSQ_ORIGEN_EDITTABLA:
    case LSTBUSQ_ORIGEN_TABLA:
        // One match is enough here, and no row is set because i_selecciona has already moved the
        // selection during the search.
        resultado = busq->num_encontradas > 0 ? CIERTO : FALSO;
        break;
    default: vst_default_error();
    }
    // Ownership of the matches passes to the caller, who must destroy the array. An array already
    // in the out-parameter is destroyed first, so it is not leaked.
    if (resultado == CIERTO && busq->filas_seleccionadas != NULL) {
        if (*busq->filas_seleccionadas != NULL)
            arr_DestruyeULong(busq->filas_seleccionadas);
        *busq->filas_seleccionadas = busq->filas_encontradas;
        // The record gets a fresh empty array, because the deleter would otherwise destroy the one
        // just handed over.
        busq->filas_encontradas = arr_CreaULong(0);
    }
    return resultado;
}

static void i_pasos_cancelar(lstbusq *busq)
{
    busq->terminado = CIERTO;
    switch (busq->origen) {
    case LSTBUSQ_ORIGEN_LISTA:
        busq->lista->ind_fila_seleccionada = busq->fila_actual;
        break;
    case LSTBUSQ_ORIGEN_EDITTABLA:
    case LSTBUSQ_ORIGEN_TABLA:
        // The selection goes back only if the search moved it and there was a row to go back to.
        // Starting at row 4 and showing row 9, cancelling selects row 4 again.
        if (busq->fila_actual != busq->fila_inicial && busq->fila_inicial != LISTA_NINGUNA)
            i_selecciona(busq, busq->fila_inicial);
        break;
    default: vst_default_error();
    }
}

// The steps run before the dialog is finished because they compute the result it is finished with.
// The test on terminado makes a second accept or cancel do nothing.
static void i_acepta(lstbusq *busq)
{
    if (busq->terminado == CIERTO)
        return;
    UBBOOL resultado = i_pasos_aceptar(busq);
    dlgokcan_finalizar(busq->dialogo, resultado);
}

static void i_cancela(lstbusq *busq)
{
    if (busq->terminado == CIERTO)
        return;
    i_pasos_cancelar(busq);
    dlgokcan_finalizar(busq->dialogo, FALSO);
}

/* ---------------------------------------------------------------------------
 * Receivers (each holds the address of the record)
 * ------------------------------------------------------------------------- */

struct i_dato_boton_t {
    lstbusq *busq;
    ubulong accion; /* i_ACCION_* */
};

enum { i_ACCION_ANTERIOR, i_ACCION_SIGUIENTE, i_ACCION_MODO, i_ACCION_ACEPTAR, i_ACCION_CANCELAR };

// Data of one toolbar button. modo counts only when accion is i_ACCION_MODO; the other buttons
// pass 0. The record is borrowed and must outlive the dialog, which holds because the entry frees
// it after i_lanza_dialogo returns.
struct i_dato_modo_t {
    lstbusq *busq;
    ubulong accion;
    ubulong modo;
};

// Undoes i_dato_busq: the receiver's data is a small block holding the record's address, hence the
// double pointer and the two checks.
static lstbusq *i_busq(void *dato)
{
    lstbusq *const *busq = static_cast<lstbusq *const *>(dato);
    vst_assert_no_null(busq);
    vst_assert_no_null(*busq);
    return *busq;
}

// Each receiver gets its own block, so none of them shares its data with another. The block holds
// only the address and does not own the record.
static void *i_dato_busq(lstbusq *busq)
{
    lstbusq **dato = static_cast<lstbusq **>(ubixspy_nousar_malloc(sizeof(lstbusq *)));
    *dato = busq;
    return dato;
}

static Componente_t *i_boton_modo(const lstbusq *busq, ubulong modo)
{
    switch (modo) {
    case LSTBUSQ_INICIO: return busq->boton_inicio;
    case LSTBUSQ_FIN: return busq->boton_fin;
    case LSTBUSQ_CUALQUIERA: return busq->boton_cualquiera;
    case LSTBUSQ_COMPLETA: return busq->boton_completa;
    default: vst_default_error(); return NULL;
    }
}

// Keeps exactly one mode button marked: the old one is cleared, the text is searched again under
// the new mode, and the new one is marked. Pressing the mode already active clears and marks the
// same button, so it ends marked.
static void i_cambia_modo(lstbusq *busq, ubulong modo)
{
    Componente_t *anterior = i_boton_modo(busq, busq->modo);
    if (anterior != NULL)
        comp_setMarcado(anterior, FALSO);
    busq->modo = modo;
    i_busca(busq, i_texto_campo(busq));
    Componente_t *pulsado = i_boton_modo(busq, modo);
    if (pulsado != NULL)
        comp_setMarcado(pulsado, CIERTO);
}

static void i_pulsado_boton(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    const i_dato_modo_t *d = static_cast<const i_dato_modo_t *>(dato);
    vst_assert_no_null(d);
    vst_assert_no_null(d->busq);
    switch (d->accion) {
    case i_ACCION_ANTERIOR: i_navega(d->busq, LSTBUSQ_ANTERIOR); break;
    case i_ACCION_SIGUIENTE: i_navega(d->busq, LSTBUSQ_SIGUIENTE); break;
    case i_ACCION_MODO: i_cambia_modo(d->busq, d->modo); break;
    case i_ACCION_ACEPTAR: i_acepta(d->busq); break;
    case i_ACCION_CANCELAR: i_cancela(d->busq); break;
    default: vst_default_error();
    }
}

// The new search starts from the row now shown, not from the initial one, so each typed character
// refines the match from where the user already is.
static void i_cambio_texto(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    lstbusq *busq = i_busq(dato);
    i_busca(busq, i_texto_campo(busq));
}

static void i_tecla_pulsada(EventoTecla_t *evt, void *dato)
{
    lstbusq *busq = i_busq(dato);
    const InputEvt_t *mods = evttecla_getModificadores(evt);
    // With a modifier held the event is left unconsumed and goes on to whoever else handles it.
    // Only plain keys drive the dialog from here.
    if (mods != NULL && (inputevt_estaPulsadoShift(mods) == CIERTO || inputevt_estaPulsadoControl(mods) == CIERTO ||
                         inputevt_estaPulsadoAlt(mods) == CIERTO))
        return;
    // Each handled key is consumed before its action, since accepting or cancelling finishes the
    // dialog. Keys not listed pass through, so ordinary typing reaches the field.
    switch (evttecla_getCode(evt)) {
    case 9:
    case 13: evttecla_consume(evt); i_acepta(busq); break;
    case 27: evttecla_consume(evt); i_cancela(busq); break;
    case 33:
    case 38: evttecla_consume(evt); i_navega(busq, LSTBUSQ_ANTERIOR); break;
    case 34:
    case 40: evttecla_consume(evt); i_navega(busq, LSTBUSQ_SIGUIENTE); break;
    case 35: evttecla_consume(evt); i_navega(busq, LSTBUSQ_ULTIMA); break;
    case 36: evttecla_consume(evt); i_navega(busq, LSTBUSQ_PRIMERA); break;
    default: break;
    }
}

/* Placement when shown: just above the column header, inside the work area;
 * then the caret goes after the starting text and the first search runs. */
static void i_mostrado(EventoComp_t *evt, void *dato)
{
    (void)evt;
    lstbusq *busq = i_busq(dato);
    if (busq->dialogo == NULL || busq->terminado == CIERTO)
        return;
    ubulong ancho = 0, alto = 0;
    comp_getDimension(dialogo_getComponente(busq->dialogo), &ancho, &alto);
    ublong xe = 0, ye = 0;
    ubulong ancho_e = 0, alto_e = 0;
    toolkit_get_coordenadas_escritorio(&xe, &ye, &ancho_e, &alto_e);
    // Signed 64-bit arithmetic lets the position go below zero without wrapping. With a header at
    // y 30 and a dialog 60 high, y becomes -32, and dentro turns it into 0.
    int64_t x = static_cast<int64_t>(busq->x) - 2;
    int64_t y = static_cast<int64_t>(busq->y) - static_cast<int64_t>(alto) - 2;
    // Pulls the dialog back by whatever sticks out past the limit, then stops at 0. For a limit of
    // 1000, position 800 and size 300 give 700; size 1200 gives -200 and so 0, which keeps the
    // near edge visible when the dialog does not fit.
    auto dentro = [](int64_t pos, int64_t tam, int64_t limite) {
        if (pos + tam > limite)
            pos -= pos + tam - limite;
        return pos < 0 ? 0 : pos;
    };
    x = dentro(x, ancho, ancho_e);
    y = dentro(y, alto, alto_e);
    dialogo_setCoordenadas(busq->dialogo, static_cast<ublong>(x), static_cast<ublong>(y));
    const wchar_t *texto = i_texto_campo(busq);
    ubulong longitud = static_cast<ubulong>(widestr_longitud(texto));
    EditText_t *edit = edittext_getEditText(busq->comp_texto);
    if (edit != NULL)
        edittext_setSeleccion(edit, longitud, longitud);
    // This first search is needed even when the field starts filled: no change event has reached
    // i_cambio_texto yet, so there are no matches to move through until it runs.
    i_busca(busq, texto);
}

/* ---------------------------------------------------------------------------
 * The content panel
 * ------------------------------------------------------------------------- */

static Panel_t *i_anade_boton(Panel_t *botones, lstbusq *busq, const char *id, Imagen_t *icono, UBBOOL interruptor,
                              teclarap_t *tecla, ubulong accion, ubulong modo, Componente_t **comp)
{
    // Allocated per button, because all the buttons share i_pulsado_boton and are told apart only
    // by this data.
    i_dato_modo_t *d = static_cast<i_dato_modo_t *>(ubixspy_nousar_malloc(sizeof(i_dato_modo_t)));
    d->busq = busq;
    d->accion = accion;
    d->modo = modo;
    TbBoton_t *boton = NULL;
    Panel_t *panel = toolbar_panel_boton_aspecto_ribbon(id, L"", rcpaccion_creaConDato(i_pulsado_boton, d),
                                                        tecla != NULL ? &tecla : NULL, icono, NULL, interruptor, 12,
                                                        3, &boton);
    // This function takes over tecla and destroys it once the button is built, so callers pass a
    // newly created one or NULL and do not keep it.
    if (tecla != NULL)
        teclarap_destruye(&tecla);
    panel_anadePanel(botones, panel);
    // Only the mode buttons ask for their component, since their mark has to be changed later.
    if (comp != NULL && boton != NULL)
        *comp = boton->comp;
    return panel;
}

static Imagen_t *i_icono(void (*recurso)(RecursoImagen_t *), const char *nombre)
{
    return imagen_nousar_carga_recurso(recurso, FALSO, VST_LUGAR, nombre);
}

static Panel_t *i_crea_panel(lstbusq *busq, wchar_t **texto)
{
    Panel_t *panel = panel_creaConDisposicion("lstbusq", dispborde_creaDisposicionEnBordes());

    Panel_t *busqueda = panel_creaConDisposicion("busqueda", dispcaja_creaCajaHorizontal());
    panel_alinear(busqueda, ALINEAR_FILAS_REPARTIDAS);
    panel_alinear(busqueda, ALINEAR_IZQUIERDA);
    TextoPropio buscar(nousar_msglocal_original_u(botones_msg_buscar));
    panel_anade(busqueda, sttext_crea_u(buscar.c_str(), 0));
    // The field receives the address of the caller's text pointer. That text is a local of
    // i_lanza_dialogo and outlives the dialog on both its normal and its exception path.
    busq->comp_texto = nousar_edittext_creaConDato_u("txtbusq", texto, 32);
    EditText_t *edit = edittext_getEditText(busq->comp_texto);
    vst_assert_no_null(edit);
    edittext_anadeReceptorCambio(edit, rcpaccion_creaConDato(i_cambio_texto, i_dato_busq(busq)));
    comp_anadeReceptorTecla(busq->comp_texto, rcptecla_creaConDato(NULL, i_tecla_pulsada, NULL, i_dato_busq(busq)));
    panel_anade(busqueda, busq->comp_texto);
    panel_anadeEnBorde(panel, panel_getComp(busqueda), BORDE_IZQUIERDA);

    Panel_t *encontrados = panel_creaConDisposicion("encontrados", dispcaja_creaCajaHorizontal());
    panel_alinear(encontrados, ALINEAR_FILAS_REPARTIDAS);
    panel_alinear(encontrados, ALINEAR_COLUMNAS_REPARTIDAS);
    busq->comp_encontrados = sttext_crea_u(L"              ", 1);
    panel_anade(encontrados, busq->comp_encontrados);
    panel_anadeEnBorde(panel, panel_getComp(encontrados), BORDE_CENTRO);

    Panel_t *menu = panel_creaConDisposicion("menu", dispcaja_creaCajaHorizontal());
    panel_alinearPegado(menu, ALINEAR_DERECHA);
    panel_alinearPegado(menu, ALINEAR_FILAS_REPARTIDAS);
    panel_anade(menu, sttext_lineaVertical(1));
    Panel_t *botones = panel_creaConDisposicion("btonesbusq", dispcaja_creaCajaHorizontal());
    i_anade_boton(botones, busq, "busqAnt", i_icono(recurso_ant, "ant"), FALSO,
                  teclarap_crea(i_TECLA_F3, FALSO, FALSO, CIERTO), i_ACCION_ANTERIOR, 0, NULL);
    i_anade_boton(botones, busq, "busqSig", i_icono(recurso_sig, "sig"), FALSO,
                  teclarap_crea(i_TECLA_F3, FALSO, FALSO, FALSO), i_ACCION_SIGUIENTE, 0, NULL);
    panel_anade(botones, sttext_lineaVertical(1));
    i_anade_boton(botones, busq, "busqIni", i_icono(recurso_ini, "ini"), CIERTO, NULL, i_ACCION_MODO,
                  LSTBUSQ_INICIO, &busq->boton_inicio);
    i_anade_boton(botones, busq, "busqCualq", i_icono(recurso_cualq, "cualq"), CIERTO, NULL, i_ACCION_MODO,
                  LSTBUSQ_CUALQUIERA, &busq->boton_cualquiera);
    i_anade_boton(botones, busq, "busqFin", i_icono(recurso_fin, "fin"), CIERTO, NULL, i_ACCION_MODO, LSTBUSQ_FIN,
                  &busq->boton_fin);
    i_anade_boton(botones, busq, "busqCompleta", i_icono(recurso_completa, "completa"), CIERTO, NULL, i_ACCION_MODO,
                  LSTBUSQ_COMPLETA, &busq->boton_completa);
    // Has to follow the creation of the four mode buttons, because i_boton_modo returns the fields
    // that i_anade_boton fills in.
    comp_setMarcado(i_boton_modo(busq, busq->modo), CIERTO);
    panel_anade(botones, sttext_lineaVertical(1));
    i_anade_boton(botones, busq, "ok", i_icono(recurso_ok, "ok"), FALSO, NULL, i_ACCION_ACEPTAR, 0, NULL);
    i_anade_boton(botones, busq, "cancel", i_icono(recurso_cancel, "cancel"), FALSO, NULL, i_ACCION_CANCELAR, 0,
                  NULL);
    panel_anadePanel(menu, botones);
    panel_anadeEnBorde(panel, panel_getComp(menu), BORDE_DERECHA);
    return panel;
}

/* ---------------------------------------------------------------------------
 * The dialog
 * ------------------------------------------------------------------------- */

static void i_lanza_dialogo(lstbusq *busq, Dialogo_t *dialogoPadre, const wchar_t *titulo, ublong x, ublong y)
{
    std::wstring inicial;
    // Only the whole-cell mode starts with text, that of the current cell, so the first search
    // finds the current row and the other rows equal to it. The row is checked against the present
    // count, as the initial row may be none or past the end.
    if (busq->modo == LSTBUSQ_COMPLETA && busq->fila_actual != LISTA_NINGUNA && busq->fila_actual < i_num_filas(busq))
        inicial = i_texto_celda(busq, busq->fila_actual);
    TextoPropio texto(widestr_copia(inicial.c_str()));
    busq->x = x;
    busq->y = y;
    Panel_t *panel = i_crea_panel(busq, &texto.texto);
    Dialogo_t *dialogo = dlgokcan_creaSinBotonesAspaAcepta_u("lstbusq", dialogoPadre, titulo, panel, FALSO);
    // Stored before the dialog is shown, because i_mostrado, i_acepta and i_cancela reach the
    // dialog through the record while it runs.
    busq->dialogo = dialogo;
    // A provisional place: i_mostrado moves the dialog above the header once its real size can be
    // read.
    dialogo_setCoordenadas(dialogo, x, y);
    dialogo_setBarraTituloFina(dialogo);
    comp_anadeReceptorComp(dialogo_getComponente(dialogo),
                           rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_mostrado, i_dato_busq(busq)));
    // If showing the dialog throws, it is destroyed here and the exception continues to the entry,
    // whose unique_ptr frees the record. The accept and cancel steps after the loop are skipped in
    // that case.
    try {
        dlgokcan_mostrar(dialogo);
    } catch (...) {
        busq->dialogo = NULL;
        dialogo_destruye(&dialogo);
        throw;
    }
    /* Ended without the steps of a key or button (the close box accepts). */
    if (busq->terminado == FALSO) {
        // The result of the accept steps is dropped because the dialog has already ended. What
        // matters here is their effect: the selected row and the array handed to the caller.
        if (dlgokcan_getAceptado(dialogo) == CIERTO)
            (void)i_pasos_aceptar(busq);
        else
            i_pasos_cancelar(busq);
    }
    busq->dialogo = NULL;
    dialogo_destruye(&dialogo);
}

// Returns a newly formatted string that the caller must own; the entries wrap it in a TextoPropio.
// A NULL name leaves the parentheses empty.
static wchar_t *i_titulo(const wchar_t *nombre)
{
    TextoPropio buscar(nousar_msglocal_original_u(botones_msg_buscar));
    return copiaforu_nousar_formatea(L"%s (%s)", buscar.c_str(), nombre != NULL ? nombre : L"");
}

/* ---------------------------------------------------------------------------
 * Entries
 * ------------------------------------------------------------------------- */

void lstbusq_localizar_texto_en_lista(Dialogo_t *dialogoPadre, Lista_t *lista, const wchar_t *nombre, ublong x,
                                      ublong y, unsigned short caracter, ArrULong **filas_seleccionadas,
                                      lstbusq_selecciona_fila_t funcion_selecciona_fila)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(filas_seleccionadas);
    vst_assert_no_null(funcion_selecciona_fila);
    *filas_seleccionadas = NULL;
    ubulong modo;
    wchar_t inicial;
    // A refused character ends the call with the list untouched and the out-parameter NULL. The
    // same holds when no valid column is selected.
    if (lstbusq_clasifica_caracter(caracter, &modo, &inicial) == FALSO)
        return;
    if (lista->ind_columna_seleccionada >= lista->num_columnas)
        return;
    i_busqueda_t busq = i_crea(modo, LSTBUSQ_ORIGEN_LISTA, lista->ind_fila_seleccionada);
    busq->lista = lista;
    busq->funcion_selecciona_fila = funcion_selecciona_fila;
    // The jump needs no dialog: it writes the row straight into the list, without calling
    // funcion_selecciona_fila, and leaves the out-parameter NULL. When no cell begins with the
    // character the selected row stays.
    if (inicial != 0) {
        const wchar_t texto[2] = {inicial, 0};
        ubulong fila = i_siguiente_fila_que_empieza(busq.get(), lista->ind_fila_seleccionada, texto);
        if (fila != LISTA_NINGUNA)
            lista->ind_fila_seleccionada = fila;
        return;
    }
    // After the dialog the out-parameter is non-NULL only if the search was accepted with several
    // matches in a multiple-selection list. The caller then owns the array.
    busq->filas_seleccionadas = filas_seleccionadas;
    TextoPropio titulo(i_titulo(nombre));
    i_lanza_dialogo(busq.get(), dialogoPadre, titulo.c_str(), x, y);
}

void lstbusq_localizar_texto_en_EditTabla(Dialogo_t *dialogoPadre, EditTabla *editTabla,
                                          const callback_t *callback_get_celda, const wchar_t *nombre_columna,
                                          ublong x, ublong y, ArrULong **filas_seleccionadas,
                                          callback_t **callback_selecciona_fila)
{
    vst_assert_no_null(editTabla);
    vst_assert_no_null(callback_get_celda);
    vst_assert_no_null(nombre_columna);
    vst_assert_no_null(callback_selecciona_fila);
    vst_assert_no_null(*callback_selecciona_fila);
    if (filas_seleccionadas != NULL)
        *filas_seleccionadas = NULL;
    i_busqueda_t busq = i_crea(LSTBUSQ_INICIO, LSTBUSQ_ORIGEN_EDITTABLA, edittabla_indice_fila_actual(editTabla));
    busq->editTabla = editTabla;
    busq->callback_get_celda = callback_get_celda;
    // The callback changes owner here: the caller's pointer is set to NULL and the record's
    // deleter destroys the callback, also when the dialog throws. The caller must not use or
    // destroy it afterwards.
    busq->callback_selecciona_fila = *callback_selecciona_fila;
    *callback_selecciona_fila = NULL;
    busq->filas_seleccionadas = filas_seleccionadas;
    TextoPropio titulo(i_titulo(nombre_columna));
    i_lanza_dialogo(busq.get(), dialogoPadre, titulo.c_str(), x, y);
}

// The matches are not handed back here, since filas_seleccionadas stays NULL; the caller learns
// the chosen row from the last call to its callback. The cell array is borrowed and must stay
// alive until this returns.
void lstbusq_localizar_texto_en_tabla(Dialogo_t *dialogoPadre, const wchar_t *titulo,
                                      const ArrCadenaU *celdas_columna, ubulong fila_inicial, ublong x, ublong y,
                                      callback_t **callback_selecciona_fila)
{
    vst_assert_no_null(celdas_columna);
    vst_assert_no_null(callback_selecciona_fila);
    vst_assert_no_null(*callback_selecciona_fila);
    // fila_inicial may be LISTA_NINGUNA: the first search then shows the first match, and
    // cancelling has no row to restore.
    i_busqueda_t busq = i_crea(LSTBUSQ_INICIO, LSTBUSQ_ORIGEN_TABLA, fila_inicial);
    busq->celdas_columna = celdas_columna;
    busq->callback_selecciona_fila = *callback_selecciona_fila;
    *callback_selecciona_fila = NULL;
    i_lanza_dialogo(busq.get(), dialogoPadre, titulo != NULL ? titulo : L"", x, y);
}
