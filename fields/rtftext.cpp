/* Rich-text controls.
 *
 * The document lives in one of three places: in the record's rtf while the
 * control has no window (the native layer reads it when it makes one), in
 * the window while it exists, and in rtf_asignado once the window closed
 * (captured on EVTCOMP_CERRADO, while the window still answers) or when the
 * program assigns one. Acceptance takes it from the first place that holds
 * it: the window, else rtf_asignado.
 *
 * Changes are judged against rtf_mostrado, the window's own document taken
 * right after it showed one (on EVTCOMP_ABIERTO and after rtftext_setTexto):
 * a native control rewrites the document it is given, so comparing with the
 * caller's bytes would always see a change. Without a snapshot the caller's
 * document is the reference.
 *
 * Content operations assert the window; font settings and the font lists do
 * not. Positions handed to the word functions are signed inside, so a word
 * boundary before position 0 never wraps. */
#define VST_LUGAR "rtftext (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/compimpl.h>
#include <vestrol/editsint.h>
#include <vestrol/evtcomp.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstring>
#include <string>

/* ---- Record ---- */

static void i_destruye(void **item)
{
    // The receiver list, the documents and both strings belong to the record, so they go before
    // the record itself. The component is not destroyed here: comp_crea received this function as
    // the way to destroy the item it carries. A new owned field needs its release added here.
    vst_assert_no_null(item);
    RTFText_t *edit = static_cast<RTFText_t *>(*item);
    vst_assert_no_null(edit);
    // The list and the documents are created or captured on demand, so each may still be NULL when
    // the control is destroyed.
    if (edit->receptoresCambio != NULL)
        listarcp_destruyeListaReceptores(&edit->receptoresCambio, rcpaccion_destruye, ReceptorAccion_t);
    if (edit->rtf != NULL)
        rtf_destruye(&edit->rtf);
    if (edit->rtf_asignado != NULL)
        rtf_destruye(&edit->rtf_asignado);
    if (edit->rtf_mostrado != NULL)
        rtf_destruye(&edit->rtf_mostrado);
    widestr_destruye(&edit->nombre_fuente);
    ubixstr_destruye(&edit->texto_a_buscar);
    UBIXSPY_FREE(item, RTFText_t);
}

// Precondition shared by the public functions: a record and its component. It says nothing about
// the window, so functions that work before opening or after closing can use it.
static void i_comprueba(const RTFText_t *edit)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(edit->comp);
}

/* The table of a control whose window exists. */
static const rtftextimpl_t *i_impl(const RTFText_t *edit)
{
    i_comprueba(edit);
    // A content operation called before the window opens or after it closes stops at this
    // assertion instead of reaching a native function with no window behind it.
    vst_assert(edit->comp->creado == CIERTO);
    const rtftextimpl_t *impl = static_cast<const rtftextimpl_t *>(comp_getDatosImpl(edit->comp));
    vst_assert_no_null(impl);
    return impl;
}

/* The table without the window (font lists). */
static const rtftextimpl_t *i_impl_sin_ventana(const RTFText_t *edit)
{
    i_comprueba(edit);
    // Reads the table straight from the component's impl, since creado may be FALSO here. What
    // comes back may be used for functions that take no control, such as tiposLetra and
    // tamanyosLetra.
    const rtftextimpl_t *impl =
        edit->comp->impl != NULL ? static_cast<const rtftextimpl_t *>(compimpl_getDatos(edit->comp->impl)) : NULL;
    vst_assert_no_null(impl);
    return impl;
}

/* The table while the window still exists, whatever creado says (the close
 * notice comes with creado already FALSO). */
static const rtftextimpl_t *i_impl_ventana_viva(const RTFText_t *edit)
{
    // A missing table is an ordinary answer here, not an assertion: i_cerrado takes NULL to mean
    // that there is nothing to capture.
    if (edit->comp->impl == NULL)
        return NULL;
    return static_cast<const rtftextimpl_t *>(compimpl_getDatos(edit->comp->impl));
}

// Moves a document from one owner to another: the old one in *destino is destroyed and *nuevo is
// left NULL, so the document keeps a single owner. A NULL *nuevo simply empties *destino. Both
// must not point to the same document, because it would be destroyed and then stored.
static void i_reemplaza(RTF_t **destino, RTF_t **nuevo)
{
    if (*destino != NULL)
        rtf_destruye(destino);
    *destino = *nuevo;
    *nuevo = NULL;
}

/* The window's document right after it showed one. */
static void i_toma_instantanea(RTFText_t *edit, const rtftextimpl_t *impl)
{
    vst_assert_no_null(impl->getRTF);
    // getRTF hands over a document that the control then owns. If it gives NULL, the snapshot
    // becomes NULL too, and acceptance falls back to comparing with the caller's document.
    RTF_t *mostrado = impl->getRTF(edit);
    i_reemplaza(&edit->rtf_mostrado, &mostrado);
}

// Takes the first snapshot, before the user can have edited anything, so that whatever the native
// control rewrote on loading is not taken for an edit.
static void i_abierto(EventoComp_t *evt, void *dato)
{
    (void)dato;
    RTFText_t *edit = rtftext_getRTFText(evtcomp_getComponente(evt));
    // i_impl asserts creado, so it is tested first; without a window there is no document to
    // photograph and the notice is ignored.
    if (edit->comp->creado == CIERTO)
        i_toma_instantanea(edit, i_impl(edit));
}

/* The window closes: its document is kept for acceptance. */
static void i_cerrado(EventoComp_t *evt, void *dato)
{
    (void)dato;
    RTFText_t *edit = rtftext_getRTFText(evtcomp_getComponente(evt));
    // i_impl cannot be used at this point, because its assertion on creado would fail during the
    // close notice.
    const rtftextimpl_t *impl = i_impl_ventana_viva(edit);
    if (impl == NULL || impl->getRTF == NULL)
        return;
    // Replaces whatever the program had assigned earlier, since the window's document is the newer
    // one. When getRTF gives NULL the earlier rtf_asignado is kept.
    RTF_t *capturado = impl->getRTF(edit);
    if (capturado != NULL)
        i_reemplaza(&edit->rtf_asignado, &capturado);
}

/* ---- Bound value ---- */

static UBBOOL i_gestionaResultado(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    // datos is the rtf_resultado given at construction, the address of the caller's own document
    // pointer. The answer is CIERTO just when that document has been replaced.
    RTF_t **rtf = static_cast<RTF_t **>(datos);
    vst_assert_no_null(rtf);
    RTFText_t *edit = rtftext_getRTFText(comp);
    vst_assert_no_null(edit);
    RTF_t *actual = NULL;
    // Both branches leave in actual a document owned by this function: each exit below must
    // destroy it or hand it over. The copy in the second branch keeps rtf_asignado in place for a
    // later acceptance.
    if (comp->creado == CIERTO) {
        const rtftextimpl_t *impl = i_impl(edit);
        vst_assert_no_null(impl->getRTF);
        actual = impl->getRTF(edit);
    } else if (edit->rtf_asignado != NULL) {
        actual = rtf_copia(edit->rtf_asignado);
    }
    // No window and nothing captured or assigned: there is no newer document, so the caller's
    // stays untouched and no change is reported.
    if (actual == NULL)
        return FALSO;
    // Suppose the caller gave X and the window rewrote it as Y when showing it. An untouched
    // window still gives Y, which equals the snapshot Y, so the answer is FALSO and the caller
    // keeps X. Compared with X, the same document would count as edited.
    const RTF_t *referencia = edit->rtf_mostrado != NULL ? edit->rtf_mostrado : *rtf;
    if (referencia != NULL && rtf_son_iguales(referencia, actual) == CIERTO) {
        rtf_destruye(&actual);
        return FALSO;
    }
    // Differing from the snapshot is not enough. With caller's document X and snapshot Y, a
    // program may assign a copy of X: it differs from Y, yet the caller already holds it, so
    // nothing is replaced.
    if (*rtf != NULL && rtf_son_iguales(*rtf, actual) == CIERTO) {
        rtf_destruye(&actual);
        return FALSO;
    }
    // The caller's former document is destroyed here, so other pointers to it must not be kept
    // across an acceptance.
    i_reemplaza(rtf, &actual);
    return CIERTO;
}

/* ---- Construction ---- */

RTFText_t *rtftext_nousar_crea(const char *id, RTF_t **rtf, RTF_t **rtf_resultado, UBBOOL multiLinea,
                               ubulong minFilas, ubulong columnas, ubulong barras, UBBOOL conBorde,
                               UBBOOL soloLectura, UBBOOL esStaticPlano, UBBOOL esEditorSintaxis)
{
    // Two rules on the arguments follow: a single-line control takes no minimum of rows, and a
    // read-only one has no result to write back.
    vst_assert_no_null(rtf);
    if (multiLinea == FALSO)
        vst_assert(minFilas == 0);
    if (soloLectura == CIERTO)
        vst_assert(rtf_resultado == NULL);
    // The record starts zeroed, so the receiver list, callbacks, snapshot, assigned document and
    // editsint begin as NULL and the flags not set below begin as zero.
    RTFText_t *edit = UBIXSPY_CALLOC(1, RTFText_t);
    // The component and the record point at each other: comp->item leads back to edit, which is
    // how the event receivers and rtftext_getRTFText find the record.
    edit->comp = comp_crea(IT_RTFTEXT, edit, L"", id, NULL, i_destruye);
    edit->comp->cursor = RTFTEXT_CURSOR;
    edit->dark_mode = FALSO;
    edit->minFilas = minFilas;
    edit->columnas = columnas;
    edit->multiLinea = multiLinea;
    edit->barras = barras;
    edit->soloLectura = soloLectura;
    edit->esStaticPlano = esStaticPlano;
    edit->esEditorSintaxis = esEditorSintaxis;
    edit->sinEventos = FALSO;
    edit->pegarConFormato = CIERTO;
    // The control takes over the document and the caller's pointer is cleared. A caller that still
    // needs its document must pass a copy, as rtftext_crea_editable does.
    edit->rtf = *rtf;
    *rtf = NULL;
    // UB_ULONG_MAX means not set for the size and the two colours, because zero could be a real
    // value, such as a colour. i_fuente reads its arguments by the same convention.
    edit->tamanyo_fuente = UB_ULONG_MAX;
    edit->color_letra = UB_ULONG_MAX;
    edit->color_fondo = UB_ULONG_MAX;
    // Given a string from the start, so rtftext_get_opciones_busqueda has something to copy even
    // before the first search.
    edit->texto_a_buscar = cad_copia_cadena("");
    comp_setBorde(edit->comp, conBorde);
    // The control is a tab stop when it has a result to edit or is a syntax editor; the static
    // kinds have neither and are skipped by the keyboard.
    comp_setTabStop(edit->comp, rtf_resultado != NULL || esEditorSintaxis == CIERTO ? CIERTO : FALSO);
    // Without a result there is no acceptance step, so i_gestionaResultado can rely on its datos
    // not being NULL.
    if (rtf_resultado != NULL)
        comp_nousar_setGestionDato(edit->comp, i_gestionaResultado, rtf_resultado);
    // These two receivers keep the record in step with the window: opening takes the snapshot and
    // closing captures the document. Acceptance after closing depends on the second one.
    comp_anadeReceptorComp(edit->comp, rcpcomp_creaConDato(EVTCOMP_ABIERTO, i_abierto, NULL));
    comp_anadeReceptorComp(edit->comp, rcpcomp_creaConDato(EVTCOMP_CERRADO, i_cerrado, NULL));
    return edit;
}

// The control receives a copy because construction takes its document away and clears the pointer.
// *rtf itself stays with the caller as the reference for changes and as the place where acceptance
// puts the new document, so the variable must outlive the control.
Componente_t *rtftext_crea_editable(const char *id, ubulong minFilas, ubulong columnas, ubulong barras, RTF_t **rtf)
{
    vst_assert_no_null(rtf);
    vst_assert_no_null(*rtf);
    RTF_t *copia = rtf_copia(*rtf);
    return rtftext_nousar_crea(id, &copia, rtf, CIERTO, minFilas, columnas, barras, CIERTO, FALSO, FALSO, FALSO)
        ->comp;
}

// Like the other static constructors, it takes the caller's document and leaves *rtf NULL. Being
// read-only it passes no result, and being single-line it must pass zero rows.
Componente_t *rtftext_creaStatic(const char *id, ubulong columnas, RTF_t **rtf)
{
    return rtftext_nousar_crea(id, rtf, NULL, FALSO, 0, columnas, 0, FALSO, CIERTO, CIERTO, FALSO)->comp;
}

// Differs from rtftext_creaStatic in two arguments: it has a border, and esStaticPlano is FALSO.
Componente_t *rtftext_creaStaticConBorde(const char *id, ubulong columnas, RTF_t **rtf)
{
    return rtftext_nousar_crea(id, rtf, NULL, FALSO, 0, columnas, 0, CIERTO, CIERTO, FALSO, FALSO)->comp;
}

// The multi-line flag is what allows a minimum of rows; here it is fixed at one, without scroll
// bars or border.
Componente_t *rtftext_creaStaticMultilinea(const char *id, ubulong columnas, RTF_t **rtf)
{
    return rtftext_nousar_crea(id, rtf, NULL, CIERTO, 1, columnas, 0, FALSO, CIERTO, FALSO, FALSO)->comp;
}

// The static variant that leaves rows, columns and bars to the caller. It takes over *rtf too.
Componente_t *rtftext_creaStaticMultilineaConBorde(const char *id, ubulong minFilas, ubulong columnas,
                                                   ubulong barras, RTF_t **rtf)
{
    return rtftext_nousar_crea(id, rtf, NULL, CIERTO, minFilas, columnas, barras, CIERTO, CIERTO, FALSO, FALSO)
        ->comp;
}

// The type alone does not decide: the destroy function must also be this file's own i_destruye,
// which proves that comp->item is a record built here. Unlike rtftext_getRTFText, it answers FALSO
// for other components instead of asserting.
UBBOOL rtftext_esRTFText(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->tipo == IT_RTFTEXT && comp->destruyeItem == i_destruye ? CIERTO : FALSO;
}

RTFText_t *rtftext_getRTFText(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_RTFTEXT);
    RTFText_t *edit = static_cast<RTFText_t *>(comp->item);
    vst_assert_no_null(edit);
    return edit;
}

Componente_t *rtftext_getComp(RTFText_t *edit)
{
    i_comprueba(edit);
    return edit->comp;
}

/* ---- Document and text ---- */

void rtftext_setTexto(RTFText_t *edit, RTF_t **rtf)
{
    i_comprueba(edit);
    // The control must already hold a document, and the new one must exist too. Construction
    // checks just the pointer to the document, so a control built on a NULL document stops here.
    vst_assert_no_null(edit->rtf);
    vst_assert_no_null(rtf);
    vst_assert_no_null(*rtf);
    i_reemplaza(&edit->rtf, rtf);
    if (edit->comp->creado == CIERTO) {
        const rtftextimpl_t *impl = i_impl(edit);
        vst_assert_no_null(impl->setRTF);
        // The window is given the record's document while edit->rtf goes on owning it. Before the
        // window exists, storing it is enough, because the native layer reads it on opening.
        impl->setRTF(edit, edit->rtf);
        // Without a new snapshot, the document set by the program would differ from the old one
        // and acceptance would report it as an edit by the user. As a result, a text set this way
        // does not count as a change by itself.
        i_toma_instantanea(edit, impl);
    }
}

// Gives a document made for the caller, who must destroy it; i_gestionaResultado treats the result
// of the same getRTF in that way.
RTF_t *rtftext_get_rtf(RTFText_t *edit)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->getRTF);
    return impl->getRTF(edit);
}

// Leaves a document for acceptance and takes it from the caller. It does not touch the window:
// while one exists acceptance reads the window instead, and closing it may replace this document.
// A NULL *rtf withdraws the one assigned before.
void rtftext_asigna_texto_rtf(RTFText_t *edit, RTF_t **rtf)
{
    i_comprueba(edit);
    vst_assert_no_null(rtf);
    i_reemplaza(&edit->rtf_asignado, rtf);
}

char *rtftext_getTextoPlano(RTFText_t *edit)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->textoPlano);
    return impl->textoPlano(edit);
}

char *rtftext_getTextoPlanoLinea(RTFText_t *edit, ubulong linea)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->limitesLinea);
    vst_assert_no_null(impl->dameTrozo);
    // The limits start at a value that no line can have, so a limitesLinea that leaves either
    // unwritten, for instance for a line that does not exist, is caught below before it is used as
    // a position.
    ubulong inicio = UB_ULONG_MAX, fin = UB_ULONG_MAX;
    impl->limitesLinea(edit, linea, &inicio, &fin);
    if (inicio == UB_ULONG_MAX)
        error_interno("inicio != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    if (fin == UB_ULONG_MAX)
        error_interno("fin != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    return impl->dameTrozo(edit, inicio, fin);
}

wchar_t *rtftext_dame_un_trozo_u(RTFText_t *edit, ubulong inicio, ubulong fin)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->dameTrozo_u);
    return impl->dameTrozo_u(edit, inicio, fin);
}

void rtftext_insertarTextoEnPosicionCursor(RTFText_t *edit, const char *texto)
{
    vst_assert_no_null(texto);
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->insertarTexto);
    impl->insertarTexto(edit, texto);
}

void rtftext_insertarTextoEnPosicionCursor_u(RTFText_t *edit, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    // The wide text goes through a temporary narrow copy, so the table needs a single insertion
    // function. The copy is freed once the insertion returns.
    char *texto8 = unicode_UNICODE_a_ANSI(texto);
    rtftext_insertarTextoEnPosicionCursor(edit, texto8);
    ubixstr_destruye(&texto8);
}

void rtftext_redimensiona(RTFText_t *edit)
{
    i_comprueba(edit);
    if (edit->comp->creado == FALSO)
        return;
    // The order matters: the component is invalidated first, then the parent lays it out again,
    // and it is drawn last, with its new size. A control without a parent skips the layout.
    comp_invalida(edit->comp);
    if (edit->comp->padre != NULL)
        comp_redisponeEnPadre(edit->comp, edit->comp->padre, FALSO);
    // Asked after the layout, not before, so the drawing depends on the state in which the layout
    // left the control.
    if (vestrol_esta_vivo(edit->comp) == CIERTO)
        comp_dibuja(edit->comp);
}

// The receiver joins a list that the control owns and destroys along with itself. No window is
// needed, so receivers can be added right after construction.
void rtftext_anadeReceptorCambio(RTFText_t *edit, ReceptorAccion_t *receptor)
{
    i_comprueba(edit);
    vst_assert_no_null(receptor);
    listarcp_anadeReceptor2(&edit->receptoresCambio, receptor);
}

/* ---- Selection ---- */

void rtftext_setSeleccion(RTFText_t *edit, ubulong inicio, ubulong fin)
{
    // The ends must come in order; equal ends place the caret without selecting anything.
    vst_assert(inicio <= fin);
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->setSeleccion);
    impl->setSeleccion(edit, inicio, fin);
}

void rtftext_seleccionaTodo(RTFText_t *edit)
{
    // The largest position stands for the end of the text, so the length need not be asked for
    // first.
    rtftext_setSeleccion(edit, 0, UB_ULONG_MAX);
}

void rtftext_getPosicionSeleccion(RTFText_t *edit, ubulong *inicio, ubulong *fin)
{
    vst_assert_no_null(inicio);
    vst_assert_no_null(fin);
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->getSeleccion);
    ubulong a = 0, b = 0;
    impl->getSeleccion(edit, &a, &b);
    // A caret is reported as 0, 0 wherever it stands: with the caret at 12 the window gives 12, 12
    // and the caller gets 0, 0. Code that needs the caret's position must use i_seleccion, as the
    // word functions do.
    if (a == b) {
        a = 0;
        b = 0;
    }
    *inicio = a;
    *fin = b;
}

/* The selection's two ends as the window gives them (a caret: equal). */
static void i_seleccion(RTFText_t *edit, const rtftextimpl_t *impl, ubulong *inicio, ubulong *fin)
{
    vst_assert_no_null(impl->getSeleccion);
    *inicio = 0;
    *fin = 0;
    impl->getSeleccion(edit, inicio, fin);
}

char *rtftext_getSeleccion(RTFText_t *edit)
{
    const rtftextimpl_t *impl = i_impl(edit);
    ubulong inicio, fin;
    i_seleccion(edit, impl, &inicio, &fin);
    // With nothing selected the caller still gets a string of its own, not NULL, so it can free
    // the result in the same way in both cases.
    if (inicio >= fin)
        return cad_copia_cadena("");
    vst_assert_no_null(impl->dameTrozo);
    return impl->dameTrozo(edit, inicio, fin);
}

wchar_t *rtftext_getSeleccion_u(RTFText_t *edit)
{
    const rtftextimpl_t *impl = i_impl(edit);
    ubulong inicio, fin;
    i_seleccion(edit, impl, &inicio, &fin);
    if (inicio >= fin)
        return widestr_copia(L"");
    vst_assert_no_null(impl->dameTrozo_u);
    return impl->dameTrozo_u(edit, inicio, fin);
}

void rtftext_seleccionaLinea(RTFText_t *edit, ubulong linea)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->seleccionaLinea);
    vst_assert_no_null(impl->getPrimeraLineaVisible);
    vst_assert_no_null(impl->getNumLineasVisibles);
    vst_assert_no_null(impl->scrollTexto);
    vst_assert_no_null(impl->getInfoTexto);
    impl->seleccionaLinea(edit, linea);
    ubulong primero_contado = 0, num_lineas = 0;
    impl->getInfoTexto(edit, &primero_contado, &num_lineas);
    ubulong primera = impl->getPrimeraLineaVisible(edit);
    ubulong medio = primera + impl->getNumLineasVisibles(edit) / 2;
    ubulong scroll = 0;
    if (linea > medio)
        scroll = linea - medio;
    else if (linea > primera)
        scroll = linea - primera;
    // scrollTexto takes a signed amount, so a larger unsigned distance is cut to UB_LONG_MAX; a
    // plain cast could turn it into an upward scroll.
    if (scroll != 0)
        impl->scrollTexto(edit, scroll > (ubulong)UB_LONG_MAX ? UB_LONG_MAX : (ublong)scroll, 0);
}

void rtftext_mantenerSeleccion(RTFText_t *edit)
{
    i_comprueba(edit);
    edit->mantenerSeleccion = CIERTO;
}

/* ---- Formatting ---- */

static void i_estilo(RTFText_t *edit, ubulong estilo, UBBOOL activo)
{
    // Common path of the five style setters, which differ just in the style constant. All of them
    // need the window, because the style is not kept in the record.
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->setEstilo);
    impl->setEstilo(edit, estilo, activo);
}

void rtftext_setNegrita(RTFText_t *edit, UBBOOL activo)
{
    i_estilo(edit, RTFTEXT_NEGRITA, activo);
}

void rtftext_setCursiva(RTFText_t *edit, UBBOOL activo)
{
    i_estilo(edit, RTFTEXT_CURSIVA, activo);
}

void rtftext_setSubrayado(RTFText_t *edit, UBBOOL activo)
{
    i_estilo(edit, RTFTEXT_SUBRAYADO, activo);
}

void rtftext_setSubindice(RTFText_t *edit, UBBOOL activo)
{
    i_estilo(edit, RTFTEXT_SUBINDICE, activo);
}

void rtftext_setSuperindice(RTFText_t *edit, UBBOOL activo)
{
    i_estilo(edit, RTFTEXT_SUPERINDICE, activo);
}

// Common path of the font setters. NULL for the name and UB_ULONG_MAX for a number mean leave as
// it is, so each setter can change one property alone.
static void i_fuente(RTFText_t *edit, const wchar_t *nombre, ubulong tamanyo, ubulong color_letra,
                     ubulong color_fondo)
{
    i_comprueba(edit);
    if (edit->comp->creado == CIERTO) {
        const rtftextimpl_t *impl = i_impl(edit);
        vst_assert_no_null(impl->setFuente);
        // With a window the values go to it and the record is not updated. The fields of the
        // record hold what was asked for while there was no window.
        impl->setFuente(edit, nombre, tamanyo, color_letra, color_fondo);
        return;
    }
    if (nombre != NULL) {
        // Copied before the old name is freed, so passing the control's own nombre_fuente works.
        wchar_t *copia = widestr_copia(nombre);
        widestr_destruye(&edit->nombre_fuente);
        edit->nombre_fuente = copia;
    }
    if (tamanyo != UB_ULONG_MAX)
        edit->tamanyo_fuente = tamanyo;
    if (color_letra != UB_ULONG_MAX)
        edit->color_letra = color_letra;
    if (color_fondo != UB_ULONG_MAX)
        edit->color_fondo = color_fondo;
}

void rtftext_setFuenteLetra(RTFText_t *edit, const wchar_t *nombre_fuente)
{
    i_fuente(edit, nombre_fuente, UB_ULONG_MAX, UB_ULONG_MAX, UB_ULONG_MAX);
}

void rtftext_setTamanyoLetra(RTFText_t *edit, ubulong tamanyo)
{
    i_fuente(edit, NULL, tamanyo, UB_ULONG_MAX, UB_ULONG_MAX);
}

void rtftext_setColorLetra(RTFText_t *edit, ubulong color)
{
    i_fuente(edit, NULL, UB_ULONG_MAX, color, UB_ULONG_MAX);
}

void rtftext_setTipoLetra_y_colores(RTFText_t *edit, const wchar_t *nombre_fuente, ubulong tamanyo,
                                    ubulong color_letra, ubulong color_fondo)
{
    vst_assert_no_null(nombre_fuente);
    i_comprueba(edit);
    i_fuente(edit, nombre_fuente, tamanyo, color_letra, color_fondo);
    // The component also gets the background colour, so that its own background matches the one
    // given to the letters.
    comp_setColorFondo(edit->comp, color_fondo);
}

void rtftext_alinear(RTFText_t *edit, ubulong alineacion)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->alinear);
    impl->alinear(edit, alineacion);
}

void rtftext_conVinyeta(RTFText_t *edit, ubulong tipo_vinyeta)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->vinyeta);
    impl->vinyeta(edit, tipo_vinyeta);
}

void rtftext_aplicar_sangria(RTFText_t *edit, UBBOOL activa)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->sangria);
    impl->sangria(edit, activa);
}

UBBOOL rtftext_obtieneAtributosParrafo(RTFText_t *edit, ubulong *alineacion, ubulong *vinyeta, UBBOOL *sangria,
                                       ubulong *interlineado)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->atributosParrafo);
    // The output pointers go to the native function as they came, unchecked here, and its answer
    // is returned unchanged. The other attribute queries below work in the same way.
    return impl->atributosParrafo(edit, alineacion, vinyeta, sangria, interlineado);
}

UBBOOL rtftext_obtieneAtributosTexto(RTFText_t *edit, UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado,
                                     UBBOOL *subindice, UBBOOL *superindice, ubulong *color_letra)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->atributosTexto);
    return impl->atributosTexto(edit, negrita, cursiva, subrayado, subindice, superindice, color_letra);
}

UBBOOL rtftext_obtieneTipoLetra(RTFText_t *edit, wchar_t **nombre, ubulong *tamanyo)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->tipoLetra);
    return impl->tipoLetra(edit, nombre, tamanyo);
}

UBBOOL rtftext_obtieneDeshacerRehacer(RTFText_t *edit, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->deshacerRehacer);
    return impl->deshacerRehacer(edit, hay_deshacer, hay_rehacer);
}

ArrCadenaU *rtftext_tipos_de_letra(RTFText_t *edit)
{
    // The font lists do not depend on the document, so a program can fill its font selectors
    // before the control is opened; the table must already be in place.
    const rtftextimpl_t *impl = i_impl_sin_ventana(edit);
    vst_assert_no_null(impl->tiposLetra);
    return impl->tiposLetra();
}

ArrULong *rtftext_tamanyos_de_letra(RTFText_t *edit, const wchar_t *nombre_fuente)
{
    const rtftextimpl_t *impl = i_impl_sin_ventana(edit);
    vst_assert_no_null(impl->tamanyosLetra);
    return impl->tamanyosLetra(nombre_fuente);
}

void rtftext_set_dark_mode(RTFText_t *edit, UBBOOL activo)
{
    i_comprueba(edit);
    // Just records the wish; nothing is redrawn from here. Pasting with format, further down, is
    // kept in the same way as a flag.
    edit->dark_mode = activo;
}

UBBOOL rtftext_get_dark_mode(const RTFText_t *edit)
{
    i_comprueba(edit);
    return edit->dark_mode;
}

void rtftext_permite_pegar_con_formato(RTFText_t *edit, UBBOOL permite)
{
    i_comprueba(edit);
    edit->pegarConFormato = permite;
}

UBBOOL rtftext_se_permite_pegar_con_formato(const RTFText_t *edit)
{
    i_comprueba(edit);
    return edit->pegarConFormato;
}

/* ---- Editing ---- */

static void i_edita(RTFText_t *edit, ubulong operacion)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->operacion);
    impl->operacion(edit, operacion);
    // The receiver is told after the operation, so it sees the result of it. It is called for
    // every operation, copying included, even if the selection stayed the same, and the line and
    // column fields are not updated by this function.
    if (edit->callbackNuevaSeleccion != NULL)
        callback_nousar_lanza_void_dato(edit->callbackNuevaSeleccion, edit);
}

void rtftext_cortar(RTFText_t *edit)
{
    i_edita(edit, RTFTEXT_CORTAR);
}

void rtftext_copiar(RTFText_t *edit)
{
    i_edita(edit, RTFTEXT_COPIAR);
}

void rtftext_pegar(RTFText_t *edit)
{
    i_edita(edit, RTFTEXT_PEGAR);
}

void rtftext_deshacer(RTFText_t *edit)
{
    i_edita(edit, RTFTEXT_DESHACER);
}

void rtftext_rehacer(RTFText_t *edit)
{
    i_edita(edit, RTFTEXT_REHACER);
}

/* ---- Search ---- */

void rtftext_set_opciones_busqueda(RTFText_t *edit, const char *texto_a_buscar, UBBOOL distingue_may_y_min,
                                   UBBOOL palabra_completa)
{
    i_comprueba(edit);
    vst_assert_no_null(texto_a_buscar);
    // The copy is made before the old text is freed, so the stored text may itself be passed in.
    char *copia = cad_copia_cadena(texto_a_buscar);
    ubixstr_destruye(&edit->texto_a_buscar);
    edit->texto_a_buscar = copia;
    edit->distingue_may_y_min = distingue_may_y_min;
    edit->busca_palabra_completa = palabra_completa;
}

void rtftext_get_opciones_busqueda(const RTFText_t *edit, char **texto, UBBOOL *distingue_may_y_min,
                                   UBBOOL *palabra_completa)
{
    // The caller receives its own copy of the text and must free it; later searches do not alter
    // it.
    i_comprueba(edit);
    vst_assert_no_null(texto);
    vst_assert_no_null(distingue_may_y_min);
    vst_assert_no_null(palabra_completa);
    *texto = cad_copia_cadena(edit->texto_a_buscar);
    *distingue_may_y_min = edit->distingue_may_y_min;
    *palabra_completa = edit->busca_palabra_completa;
}

UBBOOL rtftext_buscarTexto(RTFText_t *edit, const char *texto, ubulong *inicio, ubulong *fin,
                           UBBOOL distingue_may_y_min, UBBOOL palabra_completa, UBBOOL adelante)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(inicio);
    vst_assert_no_null(fin);
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->buscarTexto);
    // The options are stored before searching, so they are remembered even when nothing is found.
    rtftext_set_opciones_busqueda(edit, texto, distingue_may_y_min, palabra_completa);
    return impl->buscarTexto(edit, texto, inicio, fin, distingue_may_y_min, palabra_completa, adelante);
}

/* ---- Words ---- */

static bool i_es_caracter_palabra(char c)
{
    // ASCII letters, digits and the underscore, tested by range so that the locale has no
    // influence. An accented letter therefore ends a word, while foo_1 is a single word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/* One character of the window's text; 0 outside it. */
static char i_caracter(RTFText_t *edit, const rtftextimpl_t *impl, long long posicion)
{
    // Positions are signed so that stepping back from 0 gives -1 and ends here instead of becoming
    // a huge position. Excluding UB_ULONG_MAX keeps posicion + 1 within range.
    if (posicion < 0 || posicion >= (long long)UB_ULONG_MAX)
        return '\0';
    char *trozo = impl->dameTrozo(edit, (ubulong)posicion, (ubulong)posicion + 1);
    // Past the end of the text the piece is missing or empty and the answer is 0, which is not a
    // word character. The forward loops rely on this to stop.
    char c = trozo != NULL ? trozo[0] : '\0';
    ubixstr_destruye(&trozo);
    return c;
}

static bool i_es_palabra_en(RTFText_t *edit, const rtftextimpl_t *impl, long long posicion)
{
    return i_es_caracter_palabra(i_caracter(edit, impl, posicion));
}

// Walks back while the character before q belongs to a word. In "foo bar", p = 5 gives 4. The
// character at p is not examined, so a p that follows no word character comes back unchanged.
static long long i_inicio_palabra(RTFText_t *edit, const rtftextimpl_t *impl, long long p)
{
    long long q = p;
    while (q > 0 && i_es_palabra_en(edit, impl, q - 1))
        q--;
    return q;
}

// Gives the last character of the word, inclusive: in "foo bar", p = 5 gives 6. If p is not on a
// word character the result is p - 1, so callers add 1 to obtain the end that dameTrozo expects.
static long long i_fin_palabra(RTFText_t *edit, const rtftextimpl_t *impl, long long p)
{
    long long q = p;
    while (i_es_palabra_en(edit, impl, q))
        q++;
    return q - 1;
}

// Looks strictly before p. The final 0 is ambiguous, either a word character at position 0 or none
// at all, so the caller must test that position again.
static long long i_ultimo_caracter_palabra_antes(RTFText_t *edit, const rtftextimpl_t *impl, long long p)
{
    for (long long q = p - 1; q >= 0; q--)
        if (i_es_palabra_en(edit, impl, q))
            return q;
    return 0;
}

// Checks once the two table functions that the word helpers use without checking.
static const rtftextimpl_t *i_impl_palabras(RTFText_t *edit)
{
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->dameTrozo);
    vst_assert_no_null(impl->getSeleccion);
    return impl;
}

UBBOOL rtftext_palabraBajoCursor(RTFText_t *edit, char **palabra, UBBOOL seleccionar)
{
    vst_assert_no_null(palabra);
    const rtftextimpl_t *impl = i_impl_palabras(edit);
    ubulong inicio, fin;
    i_seleccion(edit, impl, &inicio, &fin);
    // A selection is taken as the word itself if all its characters are word characters: "foo" is
    // accepted and "foo bar" refused. In this branch seleccionar has no effect, since the text is
    // already selected.
    if (inicio < fin) {
        char *texto = impl->dameTrozo(edit, inicio, fin);
        bool todo_palabra = texto != NULL && texto[0] != '\0';
        for (const char *c = texto != NULL ? texto : ""; *c != '\0'; c++)
            if (i_es_caracter_palabra(*c) == false)
                todo_palabra = false;
        if (todo_palabra == false) {
            ubixstr_destruye(&texto);
            return FALSO;
        }
        *palabra = texto;
        return CIERTO;
    }
    // For a caret, the word must include the character just after it. In "foo bar" a caret at 1
    // gives a = 0 and b = 2, so the piece is 0 to 3, "foo"; at 3 it is before the space and the
    // answer is FALSO.
    long long p = (long long)inicio;
    if (i_es_palabra_en(edit, impl, p) == false)
        return FALSO;
    long long a = i_inicio_palabra(edit, impl, p), b = i_fin_palabra(edit, impl, p);
    if (b <= a)
        return FALSO;
    *palabra = impl->dameTrozo(edit, (ubulong)a, (ubulong)b + 1);
    if (seleccionar == CIERTO) {
        vst_assert_no_null(impl->setSeleccion);
        impl->setSeleccion(edit, (ubulong)a, (ubulong)b + 1);
    }
    return CIERTO;
}

UBBOOL rtftext_palabraAnteriorCursor(RTFText_t *edit, char **palabra, char *caracter_siguiente)
{
    vst_assert_no_null(palabra);
    vst_assert_no_null(caracter_siguiente);
    const rtftextimpl_t *impl = i_impl_palabras(edit);
    ubulong inicio, fin;
    i_seleccion(edit, impl, &inicio, &fin);
    const long long caret = (long long)inicio;
    long long p = caret;
    // Inside or at the start of a word, that word is skipped: in "foo bar" with the caret at 5, s
    // is 4 and p becomes 3, so the search below finds "foo". With the caret at 7, after the last
    // letter, nothing is skipped and the word found is "bar".
    if (i_es_palabra_en(edit, impl, p)) {
        long long s = i_inicio_palabra(edit, impl, p);
        // The word starts the text, so none can precede it. On this exit neither output is
        // written.
        if (s == 0)
            return FALSO;
        p = s - 1;
    }
    long long ultimo = i_ultimo_caracter_palabra_antes(edit, impl, p);
    long long primero = i_inicio_palabra(edit, impl, ultimo);
    // Starts again from the caret, not from p, to report the first character after the rest of the
    // current word; it is 0 at the end of the text. It is delivered even if no previous word is
    // then found.
    long long q = caret;
    char c;
    while ((c = i_caracter(edit, impl, q)) != '\0' && i_es_caracter_palabra(c))
        q++;
    *caracter_siguiente = c;
    /* No word character before p at all: nothing precedes the cursor. */
    if (primero > ultimo || i_es_palabra_en(edit, impl, ultimo) == false)
        return FALSO;
    *palabra = impl->dameTrozo(edit, (ubulong)primero, (ubulong)ultimo + 1);
    return CIERTO;
}

UBBOOL rtftext_textoAntesCursor(RTFText_t *edit, char **texto)
{
    vst_assert_no_null(texto);
    const rtftextimpl_t *impl = i_impl_palabras(edit);
    ubulong inicio, fin;
    i_seleccion(edit, impl, &inicio, &fin);
    // With a selection, the text before its start is given. At position 0 the answer is FALSO and
    // *texto is not written.
    if (inicio == 0)
        return FALSO;
    *texto = impl->dameTrozo(edit, 0, inicio);
    return CIERTO;
}

UBBOOL rtftext_seleccionaPrimeraOcurrencia(RTFText_t *edit, const char *texto, UBBOOL distingue_may_y_min,
                                           UBBOOL palabra_completa)
{
    vst_assert_no_null(texto);
    const rtftextimpl_t *impl = i_impl(edit);
    vst_assert_no_null(impl->setSeleccion);
    vst_assert_no_null(impl->buscarTexto);
    // Puts the caret at the beginning before searching. The previous selection is lost even when
    // the text is not found, since it is not restored.
    impl->setSeleccion(edit, 0, 0);
    rtftext_set_opciones_busqueda(edit, texto, distingue_may_y_min, palabra_completa);
    ubulong inicio = 0, fin = 0;
    if (impl->buscarTexto(edit, texto, &inicio, &fin, distingue_may_y_min, palabra_completa, CIERTO) == FALSO)
        return FALSO;
    impl->setSeleccion(edit, inicio, fin);
    return CIERTO;
}

/* ---- Reports of the native layer ---- */

void rtftext_notificaCambio(RTFText_t *edit)
{
    i_comprueba(edit);
    // Set before the receivers run, so a receiver that looks at modificado already sees the
    // change. Losing the focus clears it.
    edit->modificado = CIERTO;
    comp_nousar_procesaAccionEnLista(edit->comp, edit->receptoresCambio, 0, FALSO);
}

ubulong rtftext_notificaPierdeFoco(RTFText_t *edit)
{
    i_comprueba(edit);
    // Each stay in the control starts with a clean mark, so modificado tells whether the text
    // changed since the focus was last lost.
    edit->modificado = FALSO;
    return 0;
}

void rtftext_notifica_info_cambio(const rtftxt_info_cambio_t *info_cambio, RTFText_t *edit)
{
    vst_assert_no_null(info_cambio);
    i_comprueba(edit);
    if (edit->callbackInfoCambio != NULL && edit->sinEventos == FALSO) {
        // Lives on the stack during the call: the receiver must copy what it wants to keep.
        // sinEventos silences this notice, but not the one for a new selection.
        rtftxt_datos_cambio_t datos = {info_cambio, edit};
        callback_nousar_lanza_void_dato(edit->callbackInfoCambio, &datos);
    }
}

void rtftext_notifica_nueva_seleccion(RTFText_t *edit, ubulong lin_ini, ubulong col_ini, ubulong lin_fin,
                                      ubulong col_fin)
{
    i_comprueba(edit);
    // Reports that arrive while there is no window, for instance during closing, are dropped and
    // leave the stored positions as they were.
    if (edit->comp->creado == FALSO)
        return;
    // Stored before the callback runs, because the receiver is given just the control and reads
    // the positions from it.
    edit->lin_ini = lin_ini;
    edit->col_ini = col_ini;
    edit->lin_fin = lin_fin;
    edit->col_fin = col_fin;
    if (edit->callbackNuevaSeleccion != NULL)
        callback_nousar_lanza_void_dato(edit->callbackNuevaSeleccion, edit);
}

void rtftext_envia_eventos(RTFText_t *edit, UBBOOL enviar)
{
    i_comprueba(edit);
    // The parameter says send and the field says do not send, so the value is inverted; anything
    // other than CIERTO silences the notices.
    edit->sinEventos = enviar != CIERTO ? CIERTO : FALSO;
}

void rtftext_poneCallbackNotificaCambioSeleccion(RTFText_t *edit, callback_t *callback)
{
    vst_assert_no_null(edit);
    // Replaces the earlier callback, and NULL turns the notice off, since both places that launch
    // it test for NULL.
    edit->callbackNuevaSeleccion = callback;
}

/* The symbol is the highlighter's word; *estilo receives the colour. */
UBBOOL rtftext_es_simbolo_a_resaltar(RTFText_t *edit, const char *simbolo, ubulong *estilo)
{
    i_comprueba(edit);
    vst_assert_no_null(edit->editsint);
    vst_assert_no_null(estilo);
    uintptr_t exacto = 0;
    UBBOOL negrita = FALSO, cursiva = FALSO, subrayado = FALSO;
    // The word travels as an integer because that is the parameter type of the highlighter's
    // function. The exact match and the three style flags are needed for the call and then
    // discarded; the caller gets the answer and the colour.
    return editsint_es_simbolo_a_resaltar(edit, (uintptr_t)simbolo, &exacto, estilo, &negrita, &cursiva,
                                          &subrayado);
}

/* estilo is the fixed class; UB_ULONG_MAX when its style is empty. */
ubulong rtftext_color_resaltado_sintaxis(RTFText_t *edit, ubulong estilo)
{
    i_comprueba(edit);
    vst_assert_no_null(edit->editsint);
    // The flags are required by the call but not returned: callers of this function want the
    // colour alone.
    UBBOOL negrita = FALSO, cursiva = FALSO, subrayado = FALSO;
    return editsint_color_resaltado_sintaxis(edit, UB_ULONG_MAX, (int32_t)estilo, &negrita, &cursiva, &subrayado);
}

UBBOOL rtftext_tiene_resaltado_sintaxis_personalizado(const RTFText_t *edit)
{
    i_comprueba(edit);
    // The two highlighting queries above assert editsint, so this is the question to ask before
    // calling them.
    return edit->editsint != NULL ? CIERTO : FALSO;
}

/* ---- Kind table ---- */

void *rtftext_creaImpl(
    rtftext_operacion0_t operacion0, rtftext_seleccionaLinea_t seleccionaLinea,
    rtftext_seleccionaTexto_t seleccionaTexto, rtftext_setSeleccion_t setSeleccion,
    rtftext_getSeleccion_t getSeleccion, rtftext_insertarTexto_t insertarTexto, rtftext_buscarTexto_t buscarTexto,
    rtftext_getInfoTexto_t getInfoTexto, rtftext_dameTrozo_t dameTrozo, rtftext_dameTrozo_u_t dameTrozo_u,
    rtftext_limitesLinea_t limitesLinea, rtftext_getLineas_t getNumLineasVisibles,
    rtftext_getLineas_t getPrimeraLineaVisible, rtftext_scrollTexto_t scrollTexto, rtftext_setEstilo_t setEstilo,
    rtftext_setFuente_t setFuente, rtftext_setValor_t alinear, rtftext_setValor_t vinyeta,
    rtftext_setSangria_t sangria, rtftext_setValor_t operacion, rtftext_deshacerRehacer_t deshacerRehacer,
    rtftext_atributosParrafo_t atributosParrafo, rtftext_atributosTexto_t atributosTexto,
    rtftext_tipoLetra_t tipoLetra, rtftext_textoPlano_t textoPlano, rtftext_getRTF_t getRTF,
    rtftext_setRTF_t setRTF, rtftext_tiposLetra_t tiposLetra, rtftext_tamanyosLetra_t tamanyosLetra,
    rtftext_iniciaResaltado_t inicia_resaltado_sintaxis, rtftext_formateaResaltado_t formatea_resaltado_sintaxis,
    rtftext_formateaIndentado_t formatea_indentado)
{
    // The table is returned as void * and i_impl casts it back to rtftextimpl_t. Entries are not
    // checked here: one left NULL is caught by the assertion of the operation that needs it, not
    // at creation.
    rtftextimpl_t *impl = UBIXSPY_CALLOC(1, rtftextimpl_t);
    impl->operacion0 = operacion0;
    impl->seleccionaLinea = seleccionaLinea;
    impl->seleccionaTexto = seleccionaTexto;
    impl->getInfoTexto = getInfoTexto;
    impl->setSeleccion = setSeleccion;
    impl->getSeleccion = getSeleccion;
    impl->insertarTexto = insertarTexto;
    impl->buscarTexto = buscarTexto;
    impl->dameTrozo = dameTrozo;
    impl->dameTrozo_u = dameTrozo_u;
    impl->limitesLinea = limitesLinea;
    // This function and getNumLineasVisibles share one type, and their order among the parameters
    // is the reverse of the order here. Swapped arguments would compile without complaint and
    // upset the scrolling in rtftext_seleccionaLinea.
    impl->getPrimeraLineaVisible = getPrimeraLineaVisible;
    impl->getNumLineasVisibles = getNumLineasVisibles;
    impl->scrollTexto = scrollTexto;
    impl->setEstilo = setEstilo;
    impl->setFuente = setFuente;
    // alinear, vinyeta and operacion also share a type, so the compiler cannot tell them apart;
    // the order of the arguments in the caller is what keeps them right.
    impl->alinear = alinear;
    impl->vinyeta = vinyeta;
    impl->sangria = sangria;
    impl->operacion = operacion;
    impl->deshacerRehacer = deshacerRehacer;
    impl->atributosParrafo = atributosParrafo;
    impl->atributosTexto = atributosTexto;
    impl->tipoLetra = tipoLetra;
    impl->textoPlano = textoPlano;
    impl->getRTF = getRTF;
    impl->setRTF = setRTF;
    impl->tiposLetra = tiposLetra;
    impl->tamanyosLetra = tamanyosLetra;
    impl->inicia_resaltado_sintaxis = inicia_resaltado_sintaxis;
    impl->formatea_resaltado_sintaxis = formatea_resaltado_sintaxis;
    impl->formatea_indentado = formatea_indentado;
    return impl;
}
