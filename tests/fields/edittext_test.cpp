// Text fields: the three texts at creation, trimming and validation on focus
// loss, refusals, restoring from inside an action, selection on the window,
// binding with CR LF written back as LF, default values, and wrong use.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubassert.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture adds nothing of its own; the setup shared by these tests comes from VstTestToolkit.
class EditTextTest : public VstTestToolkit {};

// Shared by every test that installs i_receptor. Nothing empties it between tests, so a test
// clears it just before the step whose events it counts.
std::vector<std::string> g_eventos;

// Appends one entry made of the receiver's label and the event code, such as "comp:1" for the
// component's action or "cambio:0" for a reported change, so one list shows which receiver ran and
// in what order.
void i_anota(EventoAccion_t *evt, void *dato)
{
    // The data is a block that holds the label pointer, not the label itself, hence the double
    // indirection. A receiver without data is recorded as "accion".
    const char *que = dato != nullptr ? *static_cast<const char **>(dato) : "accion";
    g_eventos.push_back(std::string(que) + ":" + std::to_string(evtaccion_getCodigo(evt)));
}

// Builds a receiver that records itself in g_eventos under the given label. Just the pointer is
// stored, so the label must outlive the receiver; the string literals passed by the tests do.
ReceptorAccion_t *i_receptor(const char *que)
{
    // The receiver takes a single data pointer, so the label pointer is boxed in a block of its
    // own; the tests never release that block themselves.
    const char **dato = static_cast<const char **>(ubixspy_nousar_malloc(sizeof(const char *)));
    *dato = que;
    return rcpaccion_creaConDato(i_anota, dato);
}

// Makes a text comparable with EXPECT_EQ. Building a std::wstring from a null pointer is
// undefined, so null becomes the visible text "(null)", which fails a comparison with a readable
// message instead of crashing.
std::wstring w(const wchar_t *t)
{
    return t != nullptr ? std::wstring(t) : std::wstring(L"(null)");
}

// Depth-first search that tests the component itself before its children and returns the first
// match, or null when the id is nowhere in the tree. The tests use it to reach the message and the
// OK button of a warning box.
Componente_t *i_busca(Componente_t *comp, const char *id)
{
    if (comp_idUnico_igual(comp, id) == CIERTO)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        // A child slot may come back null; it is skipped so that the recursion never receives a
        // null component.
        Componente_t *hijo = comp_getHijo(comp, i);
        if (Componente_t *encontrado = hijo != nullptr ? i_busca(hijo, id) : nullptr)
            return encontrado;
    }
    return nullptr;
}

// Types a text and leaves the field as the native layer would.
UBBOOL i_teclea_y_sale(EditText_t *edit, const wchar_t *texto)
{
    // Starts as refused, so a returned CIERTO proves that the focus loss wrote its answer.
    UBBOOL aceptado = FALSO;
    edittext_notificaCambio(edit, texto);
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
    return aceptado;
}

// Every constructor: the three texts, the kind flags and the component's settings.
TEST_F(EditTextTest, ConstructorsKeepTheThreeTexts)
{
    // Static storage lets the captureless lambdas of the table take the address of these
    // variables. Both start null to cover binding to a variable that holds no text yet, which must
    // give an empty field.
    static wchar_t *varW = nullptr;
    static char *var8 = nullptr;
    // One constructor call and what it must leave behind. textoComp is the accepted text held by
    // the component, textoEdicion the text being edited, and ligado tells whether the component
    // received a data-management function.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        const wchar_t *textoComp, *textoEdicion;
        UBBOOL multiLinea, soloLectura, temporal;
        ubulong tipoBorde, barras, minFilas;
        bool ligado;
    };
    // In a single line, trailing blanks are cut from the component's text while the edited text
    // keeps what was given: "x\t" gives "x" and "x\t". Multi-line fields cut nothing. In the area
    // constructors the first number is the minimum rows and the last the scroll bars, so (2, 10,
    // 1) is expected as barras 1 and minFilas 2.
    const Caso casos[] = {
        {"single line keeps leading blanks only", [] { return edittext_crea_u("e", L"  abc  ", 5); }, L"  abc",
         L"  abc  ", FALSO, FALSO, FALSO, 1, 0, 0, false},
        {"single line, 8-bit", [] { return edittext_crea("e", "x\t", 5); }, L"x", L"x\t", FALSO, FALSO, FALSO, 1, 0, 0,
         false},
        {"read-only", [] { return edittext_creaSoloLectura_u("e", L"r ", 5); }, L"r", L"r ", FALSO, CIERTO, FALSO, 1, 0,
         0, false},
        {"temporary, 8-bit", [] { return edittext_creaTemporal("e", "t", 5); }, L"t", L"t", FALSO, FALSO, CIERTO, 1, 0,
         0, false},
        {"text area keeps everything", [] { return edittext_creaAreaTexto_u("e", L" a \n b ", 3, 10, 3); },
         L" a \n b ", L" a \n b ", CIERTO, FALSO, FALSO, 1, 3, 3, false},
        {"read-only area, 8-bit", [] { return edittext_creaAreaTextoSoloLectura("e", "a", 2, 10, 2); }, L"a", L"a",
         CIERTO, CIERTO, FALSO, 1, 2, 2, false},
        {"temporary area", [] { return edittext_creaAreaTextoTemporal("e", L"a ", 2, 10, 1); }, L"a ", L"a ", CIERTO,
         FALSO, CIERTO, 1, 1, 2, false},
        {"selectable static text", [] { return edittext_creaStaticTextSeleccionable_u("e", L"s ", 20, FALSO); },
         L"s ", L"s ", CIERTO, CIERTO, FALSO, 0, 0, 1, false},
        {"bound wide, NULL variable", [] { return nousar_edittext_creaConDato_u("e", &varW, 32); }, L"", L"", FALSO,
         FALSO, FALSO, 1, 0, 0, true},
        {"bound 8-bit area", [] { return nousar_edittext_creaAreaTextoConDato("e", &var8, 2, 5, 0); }, L"", L"",
         CIERTO, FALSO, FALSO, 1, 0, 2, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        EditText_t *edit = edittext_getEditText(comp);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_EDITTEXT);
        EXPECT_EQ(edittext_getComp(edit), comp);
        EXPECT_EQ(w(comp_getTexto_u(comp)), c.textoComp);
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), c.textoEdicion);
        // The previous text starts as a copy of the edited text, not of the trimmed component
        // text, which is why both are compared with the same column.
        EXPECT_EQ(w(edittext_getTextoPrevio(edit)), c.textoEdicion);
        EXPECT_EQ(edit->multiLinea, c.multiLinea);
        EXPECT_EQ(edit->soloLectura, c.soloLectura);
        EXPECT_EQ(edit->temporal, c.temporal);
        EXPECT_EQ(edit->barras, c.barras);
        EXPECT_EQ(edit->minFilas, c.minFilas);
        EXPECT_EQ(comp->tipoBorde, c.tipoBorde);
        // Read-only fields are left out of the tab order, so this expectation is derived from
        // soloLectura instead of having its own column.
        EXPECT_EQ(comp->tabStop, c.soloLectura == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(comp->cursor, (ubulong)EDITTEXT_CURSOR);
        // Trimming starts enabled in every kind, text areas included, even though creation leaves
        // an area's text whole.
        EXPECT_EQ(edit->eliminarEspaciosExtremos, CIERTO);
        EXPECT_EQ(edit->tipo, (ubulong)EDIT_CADENA);
        EXPECT_EQ(comp->gestionDato != nullptr, c.ligado);
        comp_destruye(&comp);
    }
}

TEST_F(EditTextTest, NumericFieldsAndBoldStaticTexts)
{
    // Asks for 3 columns and 7 characters. The width is raised to 7 so that a full value fits, and
    // the last argument asks for right alignment.
    Componente_t *num = edittext_creaNumerico("n", L"12", 3, EDIT_DOUBLE, 7, CIERTO);
    EditText_t *edit = edittext_getEditNumerico(num);
    EXPECT_EQ(edittext_esEditNumerico(num), CIERTO);
    EXPECT_EQ(edit->columnas, 7u) << "the larger of columns and character count";
    EXPECT_EQ(edit->numCaracteres, 7u);
    EXPECT_EQ(edit->alinearDerecha, CIERTO);
    edittext_setAlinearIzquierdaEditNumerico(num);
    EXPECT_EQ(edit->alinearDerecha, FALSO);
    // The two accessors exclude each other: edittext_getEditText takes plain string fields,
    // edittext_getEditNumerico takes the other types, and each raises an internal error on the
    // wrong one.
    EXPECT_ERROR_INTERNO(edittext_getEditText(num), "editText->tipo == EDIT_CADENA");
    comp_destruye(&num);

    Componente_t *st = edittext_creaStaticTextSeleccionable("s", "b", 4, CIERTO);
    // The bold style comes from the last argument, which the table of constructors above passes as
    // FALSO.
    EXPECT_EQ(st->textoNegrita, 1u);
    EXPECT_EQ(edittext_esEditNumerico(st), FALSO);
    EXPECT_ERROR_INTERNO(edittext_getEditNumerico(st), "editText->tipo != EDIT_CADENA");
    comp_destruye(&st);
}

// What a focus loss after typing stores: trimmed only when the text holds a
// space, leading blanks kept in a text area, tabs and line feeds never lost.
TEST_F(EditTextTest, TrimmingOnFocusLoss)
{
    // area chooses a text area or a single line, sinRecorte turns trimming off before typing, and
    // guardado is what all three texts must hold afterwards.
    struct Caso {
        const char *nombre;
        bool area;
        bool sinRecorte;
        const wchar_t *tecleado, *guardado;
    };
    // A space anywhere switches the trimming on, and then tabs at the ends go too: " \tabc\t "
    // becomes "abc", but "\tabc\t" is stored as typed. In an area, "a \n" stays whole because it
    // ends in a line feed, so the space before it is not at the end.
    const Caso casos[] = {
        {"spaces both sides", false, false, L"  abc  ", L"abc"},
        {"tabs beside spaces", false, false, L" \tabc\t ", L"abc"},
        {"tab only, no space", false, false, L"\tabc\t", L"\tabc\t"},
        {"a lone tab", false, false, L"\t", L"\t"},
        {"area keeps leading blanks and line feeds", true, false, L"  a\n b  ", L"  a\n b"},
        {"area ending in a line feed", true, false, L"a \n", L"a \n"},
        {"trimming turned off", false, true, L"  abc  ", L"  abc  "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.area ? edittext_creaAreaTexto_u("e", L"", 2, 10, 0) : edittext_crea_u("e", L"", 10);
        EditText_t *edit = edittext_getEdit(comp);
        // Has to come before the focus loss, since that is when the trimming is applied.
        if (c.sinRecorte)
            edittext_noEliminarEspaciosExtremos(edit);
        EXPECT_EQ(i_teclea_y_sale(edit, c.tecleado), CIERTO);
        EXPECT_EQ(w(comp_getTexto_u(comp)), c.guardado);
        // The trimmed result is also put back into the edited and previous texts, so after an
        // accepted focus loss the three texts agree.
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), c.guardado);
        EXPECT_EQ(w(edittext_getTextoPrevio(edit)), c.guardado);
        comp_destruye(&comp);
    }
}

// Holds two counts in one number: each end-of-edit notice adds 1 and each begin notice adds 100. A
// value of 100 therefore means one begin and no end.
int g_termina = 0;
void i_termina(void *)
{
    g_termina++;
}
void i_comienza(void *)
{
    g_termina += 100;
}

// Which focus losses validate and store, and when the end of an edit is told.
TEST_F(EditTextTest, FocusLossValidatesOnlyPendingOrTemporaryTexts)
{
    // accionesComp is the number of component actions expected from the focus loss and
    // terminaciones the number of end-of-edit notices. alFinalizar marks a focus loss reported as
    // part of a may-finish check.
    struct Caso {
        const char *nombre;
        bool temporal, cambia, alFinalizar;
        int accionesComp, terminaciones;
    };
    // The action fires when there is a pending change or the field is temporary, even if its text
    // is unchanged. The end notice is told for ordinary fields, except when a pending change is
    // validated by the may-finish check, and temporary fields do not send it.
    const Caso casos[] = {
        {"no change", false, false, false, 0, 1},
        {"no change, may-finish check", false, false, true, 0, 1},
        {"changed", false, true, false, 1, 1},
        {"changed, may-finish check", false, true, true, 1, 0},
        {"temporary, unchanged", true, false, false, 1, 0},
        {"temporary, changed", true, true, false, 1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.temporal ? edittext_creaTemporal_u("e", L"abc", 5) : edittext_crea_u("e", L"abc", 5);
        EditText_t *edit = edittext_getEdit(comp);
        comp_anadeReceptorAccion(comp, i_receptor("comp"));
        edittext_setNotificaComienzaAEditar(edit, i_comienza, i_termina, nullptr);
        g_termina = 0;
        edittext_notificaGanaFoco(edit);
        // Gaining the focus must announce the beginning exactly once and must not announce an end.
        EXPECT_EQ(g_termina, 100);
        // Reset after the focus gain so that the count checked below belongs to the focus loss
        // alone.
        g_termina = 0;
        if (c.cambia)
            edittext_notificaCambio(edit, L"xyz");
        g_eventos.clear();
        UBBOOL aceptado = FALSO;
        edittext_notificaPierdeFoco(edit, c.alFinalizar ? CIERTO : FALSO, &aceptado);
        EXPECT_EQ(aceptado, CIERTO);
        EXPECT_EQ((int)g_eventos.size(), c.accionesComp);
        EXPECT_EQ(g_termina, c.terminaciones);
        EXPECT_EQ(w(comp_getTexto_u(comp)), c.cambia ? L"xyz" : L"abc");
        // No change may stay pending after an accepted focus loss, whether or not there was
        // something to store.
        EXPECT_EQ(edit->modificado, FALSO);
        comp_destruye(&comp);
    }
}

// Reported changes reach the change receivers once per different text, and
// set the field as modified.
TEST_F(EditTextTest, ReportedChangesReachChangeReceivers)
{
    Componente_t *comp = edittext_crea_u("e", L"abc", 5);
    EditText_t *edit = edittext_getEdit(comp);
    edittext_anadeReceptorCambio(edit, i_receptor("cambio"));
    g_eventos.clear();
    // Equal to the edited text, so it is not a change: no event is recorded and the field stays
    // unmodified.
    edittext_notificaCambio(edit, L"abc");
    EXPECT_EQ(edit->modificado, FALSO);
    edittext_notificaCambio(edit, L"abcd");
    // Repeats the text just reported. The comparison is with the edited text, already "abcd", and
    // not with the accepted "abc", so the receiver is not called again.
    edittext_notificaCambio(edit, L"abcd");
    EXPECT_EQ(g_eventos, std::vector<std::string>{"cambio:0"});
    EXPECT_EQ(edit->modificado, CIERTO);
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"abc") << "not accepted before the focus leaves";
    EXPECT_STREQ(edittext_getTextoActualEdicion(comp), "abcd");

    // A text set by the control is stored at once in the component and edited texts, with no focus
    // loss in between. The call takes the string over and nulls the caller's pointer, so the test
    // must not release it.
    wchar_t *propio = widestr_copia(L"del control");
    edittext_notificaSetTexto(edit, &propio);
    EXPECT_EQ(propio, nullptr);
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"del control");
    EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"del control");
    // The string is taken over even when it equals the current text; a caller that kept using it
    // would be left with a null pointer.
    wchar_t *igual = widestr_copia(L"del control");
    edittext_notificaSetTexto(edit, &igual);
    EXPECT_EQ(igual, nullptr);
    comp_destruye(&comp);
}

// A validator may rewrite the text; one that refuses shows its message in a
// warning box and the last accepted text comes back.
struct Validador {
    // The one text this validator refuses. It is compared before the change to upper case, so it
    // has to match the text as trimmed and not as finally stored.
    const wchar_t *rehusa;
    // Counts refusals as well as acceptances.
    int llamadas;
};

// Validator callback. On acceptance it may replace *texto with a new string; on refusal it leaves
// *texto alone and sets *mensaje to an allocated string for the warning box. With " bien " typed,
// it receives "bien" and hands back "BIEN".
UBBOOL i_valida(void *dato, wchar_t **texto, wchar_t **mensaje)
{
    Validador *v = static_cast<Validador *>(dato);
    v->llamadas++;
    if (widestr_iguales(*texto, v->rehusa) == CIERTO) {
        *mensaje = widestr_copia(L"no vale");
        return FALSO;
    }
    // Works on a copy because *texto is destroyed before its replacement is made.
    std::wstring s = *texto;
    for (wchar_t &ch : s)
        ch = (wchar_t)towupper(ch);
    widestr_destruye(texto);
    *texto = widestr_copia(s.c_str());
    return CIERTO;
}

TEST_F(EditTextTest, ValidatorRewritesOrRefuses)
{
    // Passed to the field as the validator's data by address, so it has to stay alive as long as
    // the field can still validate.
    Validador v = {L"mal", 0};
    Componente_t *comp = edittext_crea_u("e", L"ini", 5);
    EditText_t *edit = edittext_getEdit(comp);
    // The 8-byte block stands for the field's associated data; i_valida never reads it, since it
    // works from &v alone.
    edittext_setDatosAsociados(edit, ubixspy_nousar_malloc(8), i_valida, &v);
    EXPECT_EQ(i_teclea_y_sale(edit, L" bien "), CIERTO);
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"BIEN") << "trimmed, then rewritten";
    EXPECT_EQ(w(edittext_getTextoPrevio(edit)), L"BIEN");

    std::wstring aviso;
    // Queued before the focus loss because the refusal opens its box inside that call. Without a
    // queued function there would be nothing to read the message and press OK.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *caja, void *dato) {
            Componente_t *comp = dialogo_getComponente(caja);
            *static_cast<std::wstring *>(dato) = w(comp_getTexto_u(i_busca(comp, "dlgavis_editTexto")));
            comp_hacerClick(i_busca(comp, "okcan_ok"), nullptr, CIERTO);
        },
        &aviso);
    edittext_notificaCambio(edit, L"mal");
    // The answer is optional: a caller that does not need to know whether the text was accepted
    // may pass null.
    edittext_notificaPierdeFoco(edit, FALSO, nullptr);
    EXPECT_EQ(aviso, L"no vale") << "the refusal shows the validator's message";
    // No queued function is left over, which proves that the warning box really opened and used
    // it.
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    EXPECT_EQ(w(edittext_getTextoPrevio(edit)), L"BIEN") << "the last accepted text, not the creation one";
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"BIEN");
    // One call for " bien " and one for "mal"; bringing back "BIEN" does not validate it again.
    EXPECT_EQ(v.llamadas, 2);
    comp_destruye(&comp);
}

// Refused on focus loss inside an open dialog: the warning stands over the
// field's root dialog, the previous text and the focus come back, no action
// event fires, and the dialog's may-finish check refuses the same text.
struct Rechazo {
    // State shared between the test and the queued functions, which are captureless and receive it
    // as their data pointer. The answers start with the opposite of the expected value, so a step
    // that never ran makes the test fail.
    EditText_t *edit;
    Dialogo_t *dialogo;
    Dialogo_t *padreDelAviso = nullptr;
    std::wstring titulo, aviso;
    UBBOOL aceptado = CIERTO;
    std::string foco;
    std::vector<std::string> eventos;
    UBBOOL puedeFinalizar = CIERTO;
    // Counts the warnings, since the members above keep just what the latest warning showed.
    int avisos = 0;
};

// Runs inside each warning box: records its parent dialog, title and message, then presses OK so
// that the call that opened the box can return.
void i_observa_aviso(Dialogo_t *caja, void *dato)
{
    Rechazo *r = static_cast<Rechazo *>(dato);
    r->avisos++;
    r->padreDelAviso = dialogo_dameDialogoPadre(caja);
    r->titulo = w(comp_getTexto_u(dialogo_getComponente(caja)));
    r->aviso = w(comp_getTexto_u(i_busca(dialogo_getComponente(caja), "dlgavis_editTexto")));
    comp_hacerClick(i_busca(dialogo_getComponente(caja), "okcan_ok"), nullptr, CIERTO);
}

TEST_F(EditTextTest, RefusalInADialogShowsTheWarningAndBringsTextAndFocusBack)
{
    Validador v = {L"mal", 0};
    Panel_t *panel = panel_crea("host");
    Componente_t *comp = edittext_crea_u("e", L"bien", 5);
    panel_anade(panel, comp);
    EditText_t *edit = edittext_getEdit(comp);
    edittext_setDatosAsociados(edit, ubixspy_nousar_malloc(8), i_valida, &v);
    comp_anadeReceptorAccion(comp, i_receptor("comp"));
    Dialogo_t *dialogo = dlgokcan_crea_u("host", nullptr, L"Host", panel, CIERTO, FALSO);
    Rechazo r{edit, dialogo};

    // The five queued functions are used in order and two of them run nested. The first loses the
    // focus with a refused text, which opens the warning handled by the second. The third asks
    // whether the dialog may finish, opening the warning handled by the fourth, and the fifth
    // closes the dialog. Changing this order would give a step to the wrong dialog.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *, void *dato) {
            Rechazo *r = static_cast<Rechazo *>(dato);
            edittext_notificaCambio(r->edit, L"mal");
            // Cleared after typing, so that what is copied to r->eventos belongs to the focus loss
            // alone.
            g_eventos.clear();
            edittext_notificaPierdeFoco(r->edit, FALSO, &r->aceptado);
            // Read once the nested warning has closed, so the last focus request in the journal is
            // the one that returns to the field. The lookup can answer null when there is no such
            // entry.
            const char *foco = headless_diario_ultimo_componente("setFoco");
            r->foco = foco != nullptr ? foco : "";
            r->eventos = g_eventos;
        },
        &r);
    headless_dialogo_encola_funcion(i_observa_aviso, &r);
    headless_dialogo_encola_funcion(
        [](Dialogo_t *, void *dato) {
            Rechazo *r = static_cast<Rechazo *>(dato);
            // The first refusal brought "bien" back, so the refused text has to be typed again to
            // leave a pending change for the may-finish check.
            edittext_notificaCambio(r->edit, L"mal");
            r->puedeFinalizar = comp_sePuedeFinalizar(r->edit->comp, CIERTO);
        },
        &r);
    headless_dialogo_encola_funcion(i_observa_aviso, &r);
    // Ends the host dialog so that dlgokcan_mostrar returns and the expectations below can run.
    headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
    dlgokcan_mostrar(dialogo);

    EXPECT_EQ(r.avisos, 2);
    EXPECT_EQ(r.padreDelAviso, dialogo);
    EXPECT_EQ(r.titulo, L"Aviso");
    EXPECT_EQ(r.aviso, L"no vale");
    EXPECT_EQ(r.aceptado, FALSO);
    EXPECT_EQ(r.foco, comp_idUnico(comp)) << "the focus comes back to the field";
    EXPECT_TRUE(r.eventos.empty()) << "a refused text fires no action";
    EXPECT_EQ(r.puedeFinalizar, FALSO);
    // Checked after both refusals, so these three lines cover the restoring done by the focus loss
    // and by the may-finish check.
    EXPECT_EQ(w(edittext_getTextoPrevio(edit)), L"bien");
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"bien");
    EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"bien");
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    dialogo_destruye(&dialogo);
}

// A field bound to 8-bit text keeps only what the narrow encoding holds: on
// Windows a character outside the code page is refused with the field's
// warning and the variable keeps its text; on Linux (UTF-8) it is written.
TEST_F(EditTextTest, EightBitBindingRefusesCharactersTheEncodingCannotHold)
{
    struct Caso {
        const wchar_t *tecleado;
        bool cabe; // in the narrow encoding of this target
    };
    // No code page of the system but UTF-8 holds the emoji.
#ifdef _WIN32
    const Caso casos[] = {{L"plain", true}, {L"a\U0001F600b", false}};
#else
    const Caso casos[] = {{L"plain", true}, {L"a\U0001F600b", true}};
#endif
    for (const Caso &c : casos) {
        // The trace uses the position in the table, worked out by pointer subtraction, because the
        // typed text is wide and may hold the emoji.
        SCOPED_TRACE(testing::Message() << "case " << (&c - casos));
        // Allocated on the heap instead of pointing at a literal, because writing the field back
        // replaces the string that the variable holds.
        char *variable = cad_copia_cadena("antes");
        Componente_t *comp = nousar_edittext_creaConDato("e", &variable, 10);
        EditText_t *edit = edittext_getEdit(comp);
        std::wstring aviso;
        // Queued just for the case that must be refused. In the accepted case no box opens, and a
        // function left in the queue would break the check of pending actions below.
        if (!c.cabe)
            headless_dialogo_encola_funcion(
                [](Dialogo_t *caja, void *dato) {
                    Componente_t *comp = dialogo_getComponente(caja);
                    *static_cast<std::wstring *>(dato) = w(comp_getTexto_u(i_busca(comp, "dlgavis_editTexto")));
                    comp_hacerClick(i_busca(comp, "okcan_ok"), nullptr, CIERTO);
                },
                &aviso);
        EXPECT_EQ(i_teclea_y_sale(edit, c.tecleado), c.cabe ? CIERTO : FALSO);
        // Called with FALSO, the function writes the accepted text to the variable and answers
        // whether it changed. After a refusal the accepted text is still "antes", so there is
        // nothing to write and the answer is FALSO.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cabe ? CIERTO : FALSO);
        // Converted back to wide text for the comparison, which also shows that an accepted emoji
        // survives the round trip.
        wchar_t *leido = unicode_convierte_ANSI_a_UNICODE(variable);
        EXPECT_EQ(w(leido), c.cabe ? std::wstring(c.tecleado) : std::wstring(L"antes"));
        widestr_destruye(&leido);
        EXPECT_EQ(aviso, c.cabe ? L"" : L"El texto contiene caracteres que no se pueden guardar.");
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        // The field goes first because it is bound to the address of the variable released next.
        comp_destruye(&comp);
        ubixstr_destruye(&variable);
    }
}

// A receiver of the component's action that puts the previous text back
// wins: the component and edited texts return and the previous text stays.
TEST_F(EditTextTest, ActionReceiverRestoringThePreviousText)
{
    Componente_t *comp = edittext_crea_u("e", L"antes", 10);
    EditText_t *edit = edittext_getEdit(comp);
    // This receiver runs inside the focus loss, after "despues" has been accepted but while the
    // previous text is still "antes". That order is what makes restoring from an action possible.
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(
                                       [](EventoAccion_t *evt, void *) {
                                           edittext_restauraTextoPrevio(
                                               edittext_getEdit(evtaccion_getComponente(evt)));
                                       },
                                       nullptr));
    // The answer is still CIERTO: the text passed validation, and putting the old one back is the
    // receiver's decision, not a refusal.
    EXPECT_EQ(i_teclea_y_sale(edit, L"despues"), CIERTO);
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"antes");
    EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"antes");
    EXPECT_EQ(w(edittext_getTextoPrevio(edit)), L"antes");
    // The flag records that a restore happened during the action; without such a record the focus
    // loss could go on to keep "despues" as the previous text.
    EXPECT_EQ(edit->textoRestaurado, CIERTO);
    comp_destruye(&comp);
}

// Text by program: the notice fires the component's action; an unchanged
// text with notice is not stored again.
TEST_F(EditTextTest, TextByProgram)
{
    struct Caso {
        const char *nombre;
        const wchar_t *texto;
        UBBOOL aviso;
        size_t acciones;
    };
    // The action needs both a different text and the notice; either one alone gives no event. In
    // all four cases the three texts end up equal to the text given.
    const Caso casos[] = {
        {"new text with notice", L"nuevo", CIERTO, 1},
        {"new text without notice", L"nuevo", FALSO, 0},
        {"same text with notice", L"abc", CIERTO, 0},
        {"same text without notice", L"abc", FALSO, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = edittext_crea_u("e", L"abc", 5);
        comp_anadeReceptorAccion(comp, i_receptor("comp"));
        g_eventos.clear();
        edittext_setTextoConAviso_u(comp, c.texto, c.aviso);
        EXPECT_EQ(g_eventos.size(), c.acciones);
        EXPECT_EQ(w(comp_getTexto_u(comp)), c.texto);
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), c.texto);
        EXPECT_EQ(w(edittext_getTextoPrevio(edittext_getEdit(comp))), c.texto);
        comp_destruye(&comp);
    }
}

// Selection goes to the window only while it exists, clamped to the text.
TEST_F(EditTextTest, SelectionIsClampedAndReadFromTheWindow)
{
    Panel_t *panel = panel_crea("p");
    // The panel's component is the root of the tree. Destroying it at the end also takes the field
    // with it, so the field is not destroyed separately.
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = edittext_crea_u("e", L"abcde", 10);
    panel_anade(panel, comp);
    EditText_t *edit = edittext_getEdit(comp);

    // Emptied so that the zero entries expected below refer to the selection and copy calls alone.
    headless_diario_limpia();
    edittext_setSeleccion(edit, 1, 2);
    edittext_copiar(edit);
    EXPECT_EQ(headless_diario_num_entradas(), 0u) << "no window yet";
    // Start at 9 so that the zeros read afterwards prove that both outputs are written even
    // without a window.
    ubulong a = 9, b = 9;
    edittext_getPosicionSeleccion(edit, &a, &b);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);

    comp_abrir(raiz);
    // An assertion that stops the test, because every case below depends on the window being
    // there.
    ASSERT_EQ(comp->creado, CIERTO);
    // enviado is the range passed to the window, while inicio and fin are what is read back. They
    // differ when the selection is empty.
    struct Caso {
        const char *nombre;
        std::function<void()> selecciona;
        const char *enviado;
        ubulong inicio, fin;
        const wchar_t *seleccion;
    };
    // The text has 5 characters, so (3, 99) is sent as "3, 5" and (7, 9) as "5, 5". An empty range
    // reads back as 0, 0 whatever the caret position. edittext_seleccionaFragmento takes a start
    // and a length, so (1, 3) ends at 4 and selects "bcd".
    const Caso casos[] = {
        {"beyond the end", [&] { edittext_setSeleccion(edit, 3, 99); }, "3, 5", 3, 5, L"de"},
        {"both beyond", [&] { edittext_setSeleccion(edit, 7, 9); }, "5, 5", 0, 0, L""},
        {"a caret only", [&] { edittext_setSeleccion(edit, 2, 2); }, "2, 2", 0, 0, L""},
        {"whole text", [&] { edittext_setSeleccionCompleta(edit); }, "0, 5", 0, 5, L"abcde"},
        {"a fragment", [&] { edittext_seleccionaFragmento(edit, 1, 3); }, "1, 4", 1, 4, L"bcd"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.selecciona();
        EXPECT_STREQ(headless_diario_ultima("setSeleccion"), c.enviado);
        edittext_getPosicionSeleccion(edit, &a, &b);
        EXPECT_EQ(a, c.inicio);
        EXPECT_EQ(b, c.fin);
        // The selected text is a new string that the caller has to destroy, even when it is empty.
        wchar_t *sel = edittext_getSeleccion(edit);
        EXPECT_EQ(w(sel), c.seleccion);
        widestr_destruye(&sel);
    }
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

TEST_F(EditTextTest, SelectingALine)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = edittext_creaAreaTexto_u("e", L"uno\r\ndos\ntres", 3, 10, 0);
    panel_anade(panel, comp);
    comp_abrir(raiz);
    // Offsets count each line-end character: "uno" is 0 to 3, CR LF takes 3 and 4, "dos" is 5 to
    // 8, its LF is 8, and "tres" is 9 to 13. The selection leaves out the line end, CR included. A
    // line past the last one puts the caret at the end of the text, 13.
    const struct {
        ubulong linea;
        const char *enviado;
    } casos[] = {{0, "0, 3"}, {1, "5, 8"}, {2, "9, 13"}, {7, "13, 13"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linea);
        edittext_seleccionaLinea(edittext_getEdit(comp), c.linea);
        EXPECT_STREQ(headless_diario_ultima("setSeleccion"), c.enviado);
    }
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// Inserting at the caret goes through the control, which reports the change.
TEST_F(EditTextTest, InsertingAtTheCaretReportsTheChange)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = edittext_crea_u("e", L"ab", 10);
    panel_anade(panel, comp);
    EditText_t *edit = edittext_getEdit(comp);
    edittext_insertarTextoEnPosicionCursor_u(edit, L"X");
    EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"ab") << "no window: nothing";
    comp_abrir(raiz);
    // Puts the caret between the two letters, so that inserting "XY" gives "aXYb" and not a text
    // added at either end.
    edittext_setSeleccion(edit, 1, 1);
    edittext_insertarTextoEnPosicionCursor(edit, "XY");
    EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"aXYb");
    // The inserted text counts as typed: it is pending until the focus leaves, the same as a
    // change reported by the control.
    EXPECT_EQ(edit->modificado, CIERTO);
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// Acceptance writes the accepted text into the caller's variable, CR LF as LF,
// and tells whether it changed.
TEST_F(EditTextTest, BoundFieldsWriteBackWithLineFeeds)
{
    // inicial is the variable's text before the field is made, and cambia is the answer expected
    // from the first write.
    struct Caso {
        const char *nombre;
        const wchar_t *inicial, *tecleado, *esperado;
        bool cambia;
    };
    // The comparison is made after the line ends are converted: typing "a\r\nb" over "a\nb" counts
    // as no change. A CR not followed by LF is ordinary text and stays.
    const Caso casos[] = {
        {"CR LF becomes LF", L"", L"a\r\nb", L"a\nb", true},
        {"unchanged text", L"a\nb", L"a\r\nb", L"a\nb", false},
        {"lone CR kept", L"", L"a\rb", L"a\rb", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        wchar_t *varW = widestr_copia(c.inicial);
        char *var8 = unicode_UNICODE_a_ANSI(c.inicial);
        Componente_t *cw = nousar_edittext_creaAreaTextoConDato_u("w", &varW, 2, 10, 0);
        Componente_t *c8 = nousar_edittext_creaAreaTextoConDato("n", &var8, 2, 10, 0);
        // The wide and 8-bit bindings go through the same steps and must agree.
        for (Componente_t *comp : {cw, c8}) {
            i_teclea_y_sale(edittext_getEdit(comp), c.tecleado);
            EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), c.cambia ? CIERTO : FALSO);
            // The variable already equals the accepted text, so a second write has nothing to do
            // and answers FALSO.
            EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), FALSO) << "written once";
        }
        EXPECT_EQ(w(varW), c.esperado);
        wchar_t *de8 = unicode_convierte_ANSI_a_UNICODE(var8);
        EXPECT_EQ(w(de8), c.esperado);
        widestr_destruye(&de8);
        comp_destruye(&cw);
        comp_destruye(&c8);
        widestr_destruye(&varW);
        ubixstr_destruye(&var8);
    }
}

// Restore puts the default in every text and fires the action; keep writes
// the program value; compare answers whether it equals the text.
TEST_F(EditTextTest, DefaultAndProgramValues)
{
    wchar_t *varW = widestr_copia(L"actual");
    wchar_t *progW = widestr_copia(L"otro");
    char *var8 = cad_copia_cadena("actual");
    // Starts null while the wide one starts as "otro", so keeping the values is tested both for
    // creating the program value and for replacing it.
    char *prog8 = nullptr;
    Componente_t *cw = nousar_edittext_creaConValorDefecto_u("w", &varW, L"defecto", &progW, 10);
    Componente_t *c8 = nousar_edittext_creaAreaTextoConValorDefecto("n", &var8, "defecto", &prog8, 2, 10, 0);
    for (Componente_t *comp : {cw, c8}) {
        SCOPED_TRACE(comp_idUnico(comp));
        comp_anadeReceptorAccion(comp, i_receptor("comp"));
        // The text is "actual", while the program value is "otro" in one field and null in the
        // other, so neither matches.
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        g_eventos.clear();
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(w(comp_getTexto_u(comp)), L"defecto");
        EXPECT_EQ(w(edittext_getTextoActualEdicion_u(comp)), L"defecto");
        EXPECT_EQ(w(edittext_getTextoPrevio(edittext_getEdit(comp))), L"defecto");
        // The restore reaches the receiver twice, both times with code 1; the exact list pins that
        // number.
        EXPECT_EQ(g_eventos, (std::vector<std::string>{"comp:1", "comp:1"}));
        // Called after the restore, so "defecto" is what reaches the program variables, and the
        // comparison that failed above now succeeds.
        comp_guardaValoresPorDefecto(comp);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
    }
    EXPECT_EQ(w(progW), L"defecto");
    EXPECT_STREQ(prog8, "defecto");
    comp_destruye(&cw);
    comp_destruye(&c8);
    widestr_destruye(&varW);
    widestr_destruye(&progW);
    ubixstr_destruye(&var8);
    ubixstr_destruye(&prog8);
}

// Session replay: a simulated entry validates and stores, and answers whether
// it was accepted (replay runs the field's action only then); a replayed edit
// is shown in the window and left pending.
TEST_F(EditTextTest, SessionReplay)
{
    Validador v = {L"MAL", 0};
    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = edittext_crea_u("e", L"a", 10);
    panel_anade(panel, comp);
    comp_abrir(raiz);
    EditText_t *edit = edittext_getEdit(comp);
    edittext_setDatosAsociados(edit, ubixspy_nousar_malloc(8), i_valida, &v);
    edittext_anadeReceptorCambio(edit, i_receptor("cambio"));
    g_eventos.clear();
    // The text is neither trimmed nor validated yet: the change receiver is told and the window
    // updated, but the component keeps "a".
    edittext_setTextoEdicion(comp, L" b ");
    EXPECT_EQ(g_eventos, std::vector<std::string>{"cambio:0"});
    EXPECT_EQ(headless_diario_cuenta("ponTexto"), 1u);
    EXPECT_EQ(w(comp_getTexto_u(comp)), L"a");

    // The cases are chained on one field. The refused "MAL" must leave the "C" stored by the case
    // before it, so the order matters.
    struct Caso {
        const wchar_t *tecleado;
        int respuesta;
        const wchar_t *guardado;
    } casos[] = {
        {L"  c ", CIERTO, L"C"},
        {L"MAL", FALSO, L"C"}, // refused: the box is shown and the last accepted text kept
        {L"d", CIERTO, L"D"},
    };
    for (const Caso &c : casos) {
        // Narrows the text character by character for the trace, which works because the typed
        // texts are plain ASCII.
        SCOPED_TRACE(std::string(c.tecleado, c.tecleado + wcslen(c.tecleado)));
        if (c.respuesta == FALSO)
            headless_dialogo_encola_funcion(
                [](Dialogo_t *caja, void *) {
                    comp_hacerClick(i_busca(dialogo_getComponente(caja), "okcan_ok"), nullptr, CIERTO);
                },
                nullptr);
        // Each entry goes through trimming and the validator: "  c " becomes "c" and is stored as
        // "C". The first one also replaces the " b " still pending from above.
        EXPECT_EQ(edittext_simulaEntradaTexto(comp, c.tecleado), c.respuesta);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(w(comp_getTexto_u(comp)), c.guardado);
        EXPECT_EQ(w(edittext_getTextoPrevio(edit)), c.guardado);
    }
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

TEST_F(EditTextTest, ScrollBarsAndSettings)
{
    struct Caso {
        ubulong antes;
        UBBOOL forzar;
        ubulong despues;
        UBBOOL h, v;
    };
    // barras works as bits, 1 for the horizontal bar and 2 for the vertical one. Forcing sets or
    // clears the 2 and leaves the 1 alone: 1 becomes 3, 3 goes back to 1, and a value already in
    // the wanted state does not change.
    const Caso casos[] = {{0, CIERTO, 2, FALSO, CIERTO}, {1, CIERTO, 3, CIERTO, CIERTO},
                          {3, FALSO, 1, CIERTO, FALSO},  {2, FALSO, 0, FALSO, FALSO},
                          {2, CIERTO, 2, FALSO, CIERTO}, {0, FALSO, 0, FALSO, FALSO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.antes * 10 + c.forzar);
        Componente_t *comp = edittext_creaAreaTexto_u("e", L"", 1, 5, c.antes);
        EditText_t *edit = edittext_getEdit(comp);
        edittext_forzar_barra_vertical(edit, c.forzar);
        EXPECT_EQ(edit->barras, c.despues);
        EXPECT_EQ(edittext_hay_barra_scroll_horizontal(edit), c.h);
        EXPECT_EQ(edittext_hay_barra_scroll_vertical(edit), c.v);
        comp_destruye(&comp);
    }

    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    Componente_t *comp = edittext_crea_u("e", L"", 5);
    panel_anade(panel, comp);
    EditText_t *edit = edittext_getEdit(comp);
    // Password mode has to be chosen before the window exists; the same call after opening is one
    // of the errors checked below.
    edittext_setComoPassword(edit);
    edittext_setSoloLectura(edit, CIERTO);
    EXPECT_EQ(comp->tabStop, FALSO);
    comp_abrir(raiz);
    headless_diario_limpia();
    // With the window open the change goes both to the component's tab stop and to the window, as
    // the journal shows.
    edittext_setSoloLectura(edit, FALSO);
    edittext_setNumCaracteres(edit, 4);
    EXPECT_EQ(comp->tabStop, CIERTO);
    EXPECT_STREQ(headless_diario_ultima("setSoloLectura"), "0");
    EXPECT_STREQ(headless_diario_ultima("setNumCaracteres"), "4");
    // These three settings are fixed when the window is created, so calling them on an open field
    // raises an internal error.
    EXPECT_ERROR_INTERNO(edittext_setComoPassword(edit), "i_edittext_getImpl(edit) == NULL");
    EXPECT_ERROR_INTERNO(edittext_mantenerSeleccion(edit), "i_edittext_getImpl(edit) == NULL");
    EXPECT_ERROR_INTERNO(edittext_setMinColumnas(edit, 3), "edit->comp->creado == FALSO");
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// Wrong use is an internal error naming the broken rule.
TEST_F(EditTextTest, WrongUseIsAsserted)
{
    Componente_t *comp = edittext_crea_u("e", L"abc", 5);
    EditText_t *edit = edittext_getEdit(comp);
    // A component of another type, used to show that edittext_getEdit checks the type before
    // handing out a record.
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "p");
    // error is the text of the broken condition, so each case proves which rule stopped the call
    // and not merely that something failed.
    struct Caso {
        const char *nombre;
        std::function<void()> f;
        const char *error;
    } casos[] = {
        {"selection backwards", [&] { edittext_setSeleccion(edit, 3, 2); }, "inicio <= fin"},
        {"empty fragment", [&] { edittext_seleccionaFragmento(edit, 1, 0); }, "longitud_seleccion > 0"},
        {"another kind", [&] { edittext_getEdit(otro); }, "comp->tipo == IT_EDITTEXT"},
        {"no record", [&] { edittext_noEliminarEspaciosExtremos(nullptr); }, "(edit) != NULL"},
        {"no associated data", [&] { edittext_getDatosAsociados(edit); }, "(edit->datosAsociados) != NULL"},
        {"static adapting on a single line", [&] { edittext_cuandoEsStaticSeAdaptaAlContenido(edit, FALSO); },
         "edit->multiLinea == CIERTO"},
        {"second begin-editing notification",
         [&] {
             // The first call is valid and installs the notification; the second trips the rule
             // that a field accepts just one.
             edittext_setNotificaComienzaAEditar(edit, i_comienza, nullptr, nullptr);
             edittext_setNotificaComienzaAEditar(edit, i_comienza, nullptr, nullptr);
         },
         "edit->notificaComienzaAEditar == NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.f(), c.error);
    }
    comp_destruye(&otro);
    comp_destruye(&comp);
}

// Only with UBIX_DRAG_AND_DROP_EDITTEXT set is a field a drag source and a drop target.
TEST_F(EditTextTest, DragAndDropOnlyWhenAsked)
{
    for (bool con : {false, true}) {
        SCOPED_TRACE(con);
        // Set before the field is made, because the drag sources and drop targets are already
        // expected right after creation.
        env_establece("UBIX_DRAG_AND_DROP_EDITTEXT", con ? "1" : "");
        Componente_t *comp = edittext_crea_u("e", L"abc", 5);
        EXPECT_EQ(comp->fuentesDrag != nullptr, con);
        EXPECT_EQ(comp->destinosDrop != nullptr, con);
        comp_destruye(&comp);
    }
}

} // namespace

namespace {

// A may-finish function that refuses without conditions, used to keep a dialog from being
// accepted.
UBBOOL i_rehusa(void *)
{
    return FALSO;
}

// RETURN accepts the OK/Cancel dialog holding the field only when its tree
// may finish; a field outside a dialog accepts nothing.
TEST_F(EditTextTest, ReturnAcceptsTheDialogWhenItsTreeMayFinish)
{
    Panel_t *suelto = panel_crea("p");
    Componente_t *raizSuelta = panel_getComp(suelto);
    Componente_t *fuera = edittext_crea_u("e", L"", 5);
    panel_anade(suelto, fuera);
    // There is no dialog above this panel, so the call answers FALSO instead of failing.
    EXPECT_EQ(edittext_se_acepta_dialogo_on_RETURN(edittext_getEdit(fuera)), FALSO);
    comp_destruye(&raizSuelta);

    for (bool rehusa : {false, true}) {
        SCOPED_TRACE(rehusa);
        Dialogo_t *dialogo = dialogo_crea("d", nullptr, "Dialogo");
        Panel_t *panel = panel_crea("p");
        Componente_t *comp = edittext_crea_u("e", L"x", 5);
        panel_anade(panel, comp);
        // The refusal is placed on the panel and not on the field, which shows that the whole tree
        // is asked and not just the field that received RETURN.
        if (rehusa)
            comp_setFuncionSePuedeFinalizar(panel_getComp(panel), i_rehusa, nullptr);
        dialogo_setPanel(dialogo, panel);
        EXPECT_EQ(edittext_se_acepta_dialogo_on_RETURN(edittext_getEdit(comp)), rehusa ? FALSO : CIERTO);
        // The flag must follow the answer: it is set when the dialog has been accepted and stays
        // unset when the tree refuses.
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_aceptado"), rehusa ? FALSO : CIERTO);
        dialogo_destruye(&dialogo);
    }
}

} // namespace

#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>

namespace {

// Sends one mouse event to the source field. bajo is the component that the headless layer will
// report under the pointer, and it is set before the event is processed so that the drag code
// finds its target; just the x coordinate varies, y stays at 5.
void i_raton(Componente_t *fuente, ubulong tipo, ublong x, Componente_t *bajo)
{
    headless_establece_componente_en_posicion(fuente, bajo);
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *evt = evtraton_crea(fuente, tipo, 1, x, 5, 0, mods, FALSO);
    inputevt_destruye(&mods);
    comp_procesaEventoDeRaton(fuente, &evt, nullptr);
}

// Dragging a field's text onto another: the selection remembered at the start,
// else the whole text; never onto itself or a read-only field, never while
// the native layer blocks the drag.
TEST_F(EditTextTest, DraggingTextBetweenFields)
{
    // Has to be set before the fields below are created, because a field becomes a drag source and
    // drop target at creation.
    env_establece("UBIX_DRAG_AND_DROP_EDITTEXT", "1");
    struct Caso {
        const char *nombre;
        ubulong inicio, fin;
        bool destinoSoloLectura, sobreSiMismo, bloqueado;
        const wchar_t *textoDestino;
    };
    // The source has "abcde" accepted and "ABCDE" typed, so the case of the letters tells which
    // text was dragged. Range 1 to 3 gives "BC" from the edited text, while the empty range 2 to 2
    // falls back to the accepted "abcde". A result of "z" means that nothing was dropped.
    const Caso casos[] = {
        {"the selection of the edited text", 1, 3, false, false, false, L"BC"},
        {"no selection: the accepted text", 2, 2, false, false, false, L"abcde"},
        {"onto a read-only field", 1, 3, true, false, false, L"z"},
        {"onto itself", 1, 3, false, true, false, L"z"},
        {"blocked by the native layer", 1, 3, false, false, true, L"z"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_crea("p");
        Componente_t *raiz = panel_getComp(panel);
        Componente_t *fuente = edittext_crea_u("f", L"abcde", 10);
        Componente_t *destino = c.destinoSoloLectura ? edittext_creaSoloLectura_u("d", L"z", 10)
                                                     : edittext_crea_u("d", L"z", 10);
        panel_anade(panel, fuente);
        panel_anade(panel, destino);
        // The window must exist before the selection is set, since without one a selection is
        // ignored.
        comp_abrir(raiz);
        EditText_t *editFuente = edittext_getEdit(fuente);
        editFuente->arrastreBloqueado = c.bloqueado ? CIERTO : FALSO;
        edittext_notificaCambio(editFuente, L"ABCDE");
        edittext_setSeleccion(editFuente, c.inicio, c.fin);
        Componente_t *bajo = c.sobreSiMismo ? fuente : destino;
        // The four events move x from 5 to 25 and then 40. The pointer stays over the source for
        // the first two and over the chosen target for the last two, so the drag starts in the
        // source and the drop is decided at the end.
        i_raton(fuente, 1, 5, fuente);
        i_raton(fuente, 5, 25, fuente);
        i_raton(fuente, 5, 40, bajo);
        i_raton(fuente, 2, 40, bajo);
        // The other field is checked in the onto-itself case too, where it must keep its "z".
        EXPECT_EQ(w(comp_getTexto_u(destino)), c.textoDestino);
        comp_cerrar(raiz);
        comp_destruye(&raiz);
    }
}

} // namespace
