// Syntax-highlighting editors through the headless rich-text table: symbol
// queries and styles by class and index (also outside the caller's array),
// highlighting at open and re-highlighting of reported ranges, the bound
// text with CR LF turned into LF (also after the window closed), the search
// keys, lines beyond the last, reversed ranges, the selection relay and
// wrong use.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_editsint.h>
#include <headless/headless_rtf.h>
#include <vestrol/dialogo.h>
#include <vestrol/editsint.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The classifier's scripted answer and what it was asked.
struct Clasificacion {
    // The classifier returns resalta, and the other three fields reach the query only when it is
    // CIERTO. The defaults therefore mean "do not highlight".
    UBBOOL resalta = FALSO;
    int32_t clase = 0, indice = 0;
    uintptr_t exacto = 0;
};
Clasificacion g_clasif;
// Holds one entry per classifier call, in call order, also for symbols it declines. Tests clear it
// before counting calls.
std::vector<uintptr_t> g_preguntas;

// Has the untyped shape of a callback: the first argument is the data registered with it, nullptr
// here, and the second is the query record. On a FALSO answer the record stays as it came, so a
// test can tell whether values were passed on or left alone.
UBBOOL i_clasificador(void *, void *dato)
{
    editsint_consulta_t *c = static_cast<editsint_consulta_t *>(dato);
    g_preguntas.push_back(c->simbolo_en_texto);
    if (g_clasif.resalta == CIERTO) {
        c->clase = g_clasif.clase;
        c->indice = g_clasif.indice;
        c->simbolo_exacto = g_clasif.exacto;
    }
    return g_clasif.resalta;
}

// Parent dialog and editor record of each call, in order. The find, replace and print callbacks
// share this list.
std::vector<std::pair<Dialogo_t *, EditSint_t *>> g_dialogos;

void i_dialogo_buscar(Dialogo_t *padre, EditSint_t *editsint)
{
    g_dialogos.emplace_back(padre, editsint);
}

// The caller's pointer must arrive unchanged, so its text is checked here before the call is
// recorded.
void i_dialogo_imprimir(Dialogo_t *padre, void *dato, EditSint_t *editsint)
{
    EXPECT_STREQ(static_cast<const char *>(dato), "impresora");
    g_dialogos.emplace_back(padre, editsint);
}

std::vector<EditSint_t *> g_relevos;

void i_relevo(void *, void *dato)
{
    g_relevos.push_back(static_cast<EditSint_t *>(dato));
}

// Takes ownership of the text: it is copied into the result first and then destroyed, so a caller
// must not use or free its pointer afterwards. A null text shows up as "(null)" in a failed
// comparison.
std::string s8(char *texto)
{
    std::string s = texto != nullptr ? texto : "(null)";
    ubixstr_destruye(&texto);
    return s;
}

// Arguments of the latest journaled call of that function as one string. "(none)" means the
// journal holds no such call, which some tests expect on purpose.
std::string s_ultima(const char *funcion)
{
    const char *u = headless_diario_ultima(funcion);
    return u != nullptr ? u : "(none)";
}

// Styles 0 to 3 for the fixed classes, 4 to 6 for symbols, 7 empty.
class EditSintTest : public VstTestToolkit {
protected:
    // The scripted answer and the three record lists are globals that outlive a test, so they are
    // reset here before anything can call back.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        headless_rtf_reinicia();
        g_clasif = Clasificacion();
        g_preguntas.clear();
        g_dialogos.clear();
        g_relevos.clear();
        estilos_ = arr_CreaPuntero(0);
        // Each colour ends in its position in the array, so a wrong lookup shows in the number.
        // The flags differ by position too: bold at even ones, italic at multiples of 3, underline
        // at 6 alone. Position 3 is thus italic but not bold.
        const ubulong colores[] = {0x000010, 0x000011, 0x000012, 0x000013, 0x000104, 0x000105, 0x000106};
        for (ubulong i = 0; i < 7; i++)
            arr_AppendPuntero(estilos_, editsint_crea_estilo(colores[i], i % 2 == 0 ? CIERTO : FALSO,
                                                             i % 3 == 0 ? CIERTO : FALSO, i == 6 ? CIERTO : FALSO));
        // Position 7 exists but holds no style, which is a different case from an index past the
        // end of the array.
        arr_AppendPuntero(estilos_, nullptr);
        clasificador_ = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_clasificador), nullptr);
        // A heap copy, because the editor is given the address of texto_ and replaces the text
        // through it on acceptance.
        texto_ = cad_copia_cadena("uno\ndos");
    }

    // The dialog goes first, since its editor was handed the styles, the classifier and the
    // address of the text. Freeing those earlier would leave it with dangling pointers while it
    // closes.
    void TearDown() override
    {
        if (dialogo_ != nullptr) {
            // An editor built with abrir false may never have had a window, so closing depends on
            // the component having been created.
            if (dialogo_getComponente(dialogo_)->creado == CIERTO)
                comp_cerrar(dialogo_getComponente(dialogo_));
            dialogo_destruye(&dialogo_);
        }
        // A component outside any dialog has no parent to destroy it, so it is destroyed directly.
        if (sueltos_ != nullptr)
            comp_destruye(&sueltos_);
        // Destroying the array does not replace freeing its elements, so the styles are freed one
        // by one first. Empty positions are skipped, and a test that empties a position must put
        // the style back or it is never freed.
        for (ubulong i = 0; i < arr_NumElemsPuntero(estilos_); i++) {
            editsint_estilo_t *e = static_cast<editsint_estilo_t *>(arr_GetPuntero(estilos_, i));
            if (e != nullptr)
                editsint_destruye_estilo(&e);
        }
        arr_DestruyePuntero(&estilos_);
        callback_nousar_destruye(&clasificador_);
        ubixstr_destruye(&texto_);
        headless_rtf_reinicia();
        VstTestToolkit::TearDown();
    }

    // A bound editor in a modeless dialog, opened when asked.
    EditSint_t *editor(bool abrir, bool con_clasificador = true, ubulong palabra1 = 11)
    {
        EditSint_t *editsint = nullptr;
        // The numbers 11, 12, 13 and 14 are the four highlighting words. They differ from one
        // another so that the journal shows their order as they reach the control.
        Componente_t *comp = editsint_crea("sint", &texto_, 5, 40, palabra1, 12,
                                           con_clasificador ? clasificador_ : nullptr, estilos_, 13, 14, &editsint);
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, comp);
        dialogo_ = dialogo_creaModeless("d", nullptr, "D");
        // The component hangs from the panel and the panel from the dialog, so destroying the
        // dialog is enough. comp_ is just a way to reach the component and must not be destroyed
        // separately.
        dialogo_setPanel(dialogo_, panel);
        comp_ = comp;
        // When not opened here, a test can set text or font first and call dialogo_abrir later to
        // see what was kept for the window.
        if (abrir)
            dialogo_abrir(dialogo_);
        return editsint;
    }

    UBBOOL acepta()
    {
        // Calls the component's own data handler directly, without closing a dialog. It answers
        // CIERTO when the bound text was changed. A read-only editor has no handler, so this is
        // for editors built by editor().
        return comp_->gestionDato(comp_->datosGestionDato, comp_, FALSO);
    }

    // A key event of the editor, handed over and consumed or not.
    bool tecla(EditSint_t *editsint, ubulong codigo, bool shift, bool control, bool alt)
    {
        // The modifiers are handed over by address to the event, and just the event is destroyed
        // below.
        InputEvt_t *mods = inputevt_crea(shift ? CIERTO : FALSO, control ? CIERTO : FALSO, alt ? CIERTO : FALSO);
        EventoTecla_t *evt = evttecla_crea(comp_, 1, 0, codigo, &mods);
        editsint_pulsadaTecla(editsint, evt, i_dialogo_buscar);
        // Must be read before the event is destroyed.
        bool consumido = evttecla_estaConsumido(evt) == CIERTO;
        evttecla_destruye(&evt);
        return consumido;
    }

    ArrPuntero *estilos_ = nullptr;
    callback_t *clasificador_ = nullptr;
    char *texto_ = nullptr;
    Dialogo_t *dialogo_ = nullptr;
    Componente_t *comp_ = nullptr;
    // For an editor that a test creates without a dialog. TearDown destroys it.
    Componente_t *sueltos_ = nullptr;
};

// The classifier decides; the class and index pick the style; an empty
// place or an index outside the array gives colour -1 and leaves the flags.
TEST_F(EditSintTest, SymbolQueriesTakeTheStyleOfTheirClass)
{
    // No window is opened, so the queries are answered from the classifier and the style array
    // alone.
    EditSint_t *editsint = editor(false);
    struct Caso {
        const char *nombre;
        Clasificacion clasif;
        ubulong color;
        UBBOOL negrita, cursiva, subrayado; // 9 when left untouched
    };
    // Neither CIERTO nor FALSO, so a flag that still holds it was not written.
    const UBBOOL X = 9;
    // For class 4 the position is 4 plus the index: index 2 gives 6, index 3 gives the empty 7,
    // index 100 gives 104 in an array of 8, and index -5 gives -1. The last three yield
    // UB_ULONG_MAX, which is -1 as unsigned. Classes 0 to 3 are positions themselves, so class 1
    // with index 50 still takes position 1.
    const Caso casos[] = {
        {"not highlighted", {FALSO, 0, 0, 0}, 0xABCDEF, X, X, X},
        {"class 0", {CIERTO, 0, 0, 100}, 0x000010, CIERTO, CIERTO, FALSO},
        {"class 3", {CIERTO, 3, 0, 101}, 0x000013, FALSO, CIERTO, FALSO},
        {"class 4, index 0", {CIERTO, 4, 0, 102}, 0x000104, CIERTO, FALSO, FALSO},
        {"class 4, index 2 is position 6", {CIERTO, 4, 2, 103}, 0x000106, CIERTO, CIERTO, CIERTO},
        {"class 4, empty position", {CIERTO, 4, 3, 104}, UB_ULONG_MAX, X, X, X},
        {"class 4, index beyond the array", {CIERTO, 4, 100, 105}, UB_ULONG_MAX, X, X, X},
        {"class 4, negative index", {CIERTO, 4, -5, 106}, UB_ULONG_MAX, X, X, X},
        {"class 1 ignores the index", {CIERTO, 1, 50, 107}, 0x000011, FALSO, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        g_clasif = c.clasif;
        g_preguntas.clear();
        // Start values that no case expects as an answer, so that an untouched output is
        // recognisable.
        uintptr_t exacto = 0xEE;
        ubulong color = 0xABCDEF;
        UBBOOL n = X, k = X, s = X;
        EXPECT_EQ(headless_editsint_resalta_simbolo(comp_, 0x5150, &exacto, &color, &n, &k, &s), c.clasif.resalta);
        // Exactly one question for each query, with the symbol passed on as it came.
        EXPECT_EQ(g_preguntas, std::vector<uintptr_t>{0x5150});
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(n, c.negrita);
        EXPECT_EQ(k, c.cursiva);
        EXPECT_EQ(s, c.subrayado);
        // The exact symbol follows the classifier's answer and not the style: with an empty or
        // outside position it is still delivered, although the colour is -1.
        EXPECT_EQ(exacto, c.clasif.resalta == CIERTO ? c.clasif.exacto : 0xEE);
    }
    // The rich-text control's narrow entry answers the colour.
    g_clasif = {CIERTO, 4, 1, 0};
    // Class 4 with index 1 is position 5, hence 0x000105 below. This entry returns the colour in
    // one number and has no outputs for the flags.
    ubulong estilo = 0;
    EXPECT_EQ(rtftext_es_simbolo_a_resaltar(rtftext_getRTFText(comp_), "x", &estilo), CIERTO);
    EXPECT_EQ(estilo, 0x000105u);

    // An index outside the array is tolerated, but an unknown class is not: class 5 raises an
    // internal error instead of answering colour -1.
    g_clasif = {CIERTO, 5, 0, 0};
    ubulong color = 0;
    UBBOOL n, k, s;
    uintptr_t exacto;
    EXPECT_ERROR_INTERNO(headless_editsint_resalta_simbolo(comp_, 1, &exacto, &color, &n, &k, &s), "");
    EXPECT_ERROR_INTERNO(editsint_es_simbolo_a_resaltar(rtftext_getRTFText(comp_), 1, nullptr, &color, &n, &k, &s),
                         "(simbolo_exacto) != NULL");
    (void)editsint;
}

// The fixed classes' colours; an empty position gives the default colour.
TEST_F(EditSintTest, ClassColoursOfTheFixedClasses)
{
    void *guardado = arr_GetPuntero(estilos_, 2); // put back for the fixture to free
    // The editor built next is given this same array, so it finds position 2 empty.
    arr_SetPuntero(estilos_, 2, nullptr);
    editor(false);
    struct Caso {
        int32_t clase;
        ubulong color;
        UBBOOL negrita, cursiva;
    };
    // 0x777777 is the default the caller passes in. Class 2 has no style now, so that value comes
    // back and the flags keep their 9.
    const Caso casos[] = {{0, 0x000010, CIERTO, CIERTO}, {1, 0x000011, FALSO, FALSO}, {2, 0x777777, 9, 9},
                          {3, 0x000013, FALSO, CIERTO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clase);
        UBBOOL n = 9, k = 9, s = 9;
        EXPECT_EQ(headless_editsint_color_clase(comp_, 0x777777, c.clase, &n, &k, &s), c.color);
        EXPECT_EQ(n, c.negrita);
        EXPECT_EQ(k, c.cursiva);
    }
    // This entry takes no default colour, so the same empty position is answered with -1.
    EXPECT_EQ(rtftext_color_resaltado_sintaxis(rtftext_getRTFText(comp_), 2), UB_ULONG_MAX);
    UBBOOL n, k, s;
    // Class 4 belongs to symbols and needs an index, so it is refused here even though position 4
    // holds a style.
    EXPECT_ERROR_INTERNO(headless_editsint_color_clase(comp_, 0, 4, &n, &k, &s), "");
    EXPECT_ERROR_INTERNO(rtftext_color_resaltado_sintaxis(rtftext_getRTFText(comp_), 9), "");
    // Without this, TearDown would find a null at position 2 and the style would never be freed.
    arr_SetPuntero(estilos_, 2, guardado);
}

// Without a classifier no symbol is ever asked about and class colours are
// refused.
TEST_F(EditSintTest, WithoutAClassifierNothingIsAsked)
{
    editor(true, false);
    RTFText_t *edit = rtftext_getRTFText(comp_);
    // The control is told at creation whether custom highlighting exists. With no classifier it
    // answers FALSO, and the query below returns without calling back.
    EXPECT_EQ(rtftext_tiene_resaltado_sintaxis_personalizado(edit), FALSO);
    uintptr_t exacto = 0;
    ubulong color = 0;
    UBBOOL n, k, s;
    EXPECT_EQ(headless_editsint_resalta_simbolo(comp_, 1, &exacto, &color, &n, &k, &s), FALSO);
    EXPECT_TRUE(g_preguntas.empty());
    // The expected text shows the cause: without a classifier the control has no link to the
    // editor record, and class colours need that link.
    EXPECT_ERROR_INTERNO(headless_editsint_color_clase(comp_, 0, 0, &n, &k, &s), "(edit->editsint) != NULL");
}

// Opening starts the highlighting with the text and the four words; each
// reported change is highlighted anew unless its range is 0 to 0; the whole
// text after indentation on request.
TEST_F(EditSintTest, HighlightingAtOpenAndOnEveryChange)
{
    EditSint_t *editsint = editor(true);
    EXPECT_EQ(headless_diario_cuenta("rtftext_inicia_resaltado_sintaxis"), 1u);
    EXPECT_EQ(s_ultima("rtftext_inicia_resaltado_sintaxis"), "\"uno\ndos\", 11, 12, 13, 14");
    EXPECT_STREQ(headless_rtf_texto(comp_), "uno\ndos");

    // A caret at 3 is the end of "uno". Typing there reports the range 3 to 3, which is empty but
    // not 0 to 0, so it is highlighted.
    headless_rtf_selecciona(comp_, 3, 3);
    headless_rtf_teclea(comp_, "XY");
    EXPECT_EQ(s_ultima("rtftext_formatea_resaltado_sintaxis"), "3, 3, 11, 12, 13, 14");
    // Clears the call made by the typing, so that the count of 0 below speaks of the empty report
    // alone.
    headless_diario_limpia();
    rtftxt_info_cambio_t nada = {0, 0, 0};
    rtftext_notifica_info_cambio(&nada, rtftext_getRTFText(comp_));
    EXPECT_EQ(headless_diario_cuenta("rtftext_formatea_resaltado_sintaxis"), 0u);

    editsint_formateaTexto(editsint, 4);
    EXPECT_EQ(s_ultima("rtftext_formatea_indentado"), "4");
    // The range runs from 0 to the largest 32-bit unsigned number, meaning to the end of the text
    // whatever its length.
    EXPECT_EQ(s_ultima("rtftext_formatea_resaltado_sintaxis"), "0, 4294967295, 11, 12, 13, 14");
}

// No highlighting words: no change callback, so changes re-highlight nothing.
TEST_F(EditSintTest, WithoutWordsChangesAreNotHighlighted)
{
    EditSint_t *editsint = nullptr;
    // The classifier and styles are given, but all four words are 0, and it is the words that
    // decide about the change callback. The text is passed by value of its pointer and not by
    // address, so nothing is bound and there is no data handler.
    sueltos_ = editsint_crea_solo_lectura("s", "abc", 2, 10, 0, 0, clasificador_, estilos_, 0, 0, &editsint);
    EXPECT_EQ(rtftext_getRTFText(sueltos_)->callbackInfoCambio, nullptr);
    EXPECT_EQ(rtftext_getRTFText(sueltos_)->soloLectura, CIERTO);
    EXPECT_EQ(sueltos_->gestionDato, nullptr);
    EXPECT_EQ(editsint_getComp(editsint), sueltos_);
    EXPECT_EQ(sueltos_->tabStop, CIERTO);
}

// Replacing the text: with a window the content is deleted, highlighted anew
// and the caret put at 0; without one it waits for the window.
TEST_F(EditSintTest, SettingTheText)
{
    EditSint_t *editsint = editor(false);
    // With no window yet the text is just stored. Highlighting starts when the dialog opens, and
    // then with "antes" instead of the bound "uno\ndos".
    editsint_setTexto(editsint, "antes");
    EXPECT_EQ(headless_diario_cuenta("rtftext_inicia_resaltado_sintaxis"), 0u);
    dialogo_abrir(dialogo_);
    EXPECT_EQ(s_ultima("rtftext_inicia_resaltado_sintaxis"), "\"antes\", 11, 12, 13, 14");
    // Moves the caret away from the start, so that the "0, 0" below can come from setting the
    // text.
    headless_rtf_selecciona(comp_, 2, 2);
    editsint_setTexto(editsint, "x = 1\ny = 2");
    EXPECT_EQ(s8(editsint_getTexto(editsint)), "x = 1\ny = 2");
    EXPECT_EQ(s_ultima("rtftext_setSeleccion"), "0, 0");
    EXPECT_EQ(editsint_numLineas(editsint), 2u);

    editsint_anyadeTexto(editsint, "\nz");
    EXPECT_EQ(s8(editsint_getTexto(editsint)), "x = 1\ny = 2\nz");
    editsint_anyadeTexto_u(editsint, L"!");
    EXPECT_EQ(s8(editsint_getTexto(editsint)), "x = 1\ny = 2\nz!");
    // The insertion goes to the caret and not to the end as the appends above do, so the caret is
    // first put at 0.
    editsint_cambiaPosActual(editsint, 0, 0);
    editsint_insertarTextoEnPosicionCursor(editsint, "#");
    EXPECT_EQ(s8(editsint_getTextoLinea(editsint, 0)), "#x = 1");
}

// Lines beyond the last and reversed ranges come from outside: an empty text,
// nothing selected, the range put in order.
TEST_F(EditSintTest, LinesBeyondTheLastAndReversedRanges)
{
    EditSint_t *editsint = editor(true);
    struct Caso {
        ubulong linea;
        const char *texto;
        bool selecciona;
    };
    const Caso casos[] = {{0, "uno", true}, {1, "dos", true}, {2, "", false}, {UB_ULONG_MAX, "", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        headless_diario_limpia();
        EXPECT_EQ(s8(editsint_getTextoLinea(editsint, c.linea)), c.texto);
        editsint_seleccionaLinea(editsint, c.linea);
        // For a line beyond the last the request must stop in the editor and never reach the
        // control.
        EXPECT_EQ(headless_diario_cuenta("rtftext_seleccionaLinea") != 0, c.selecciona);
    }
    // Given as 6 to 1 and kept as 1 to 6. In "uno\ndos" that covers "no", the line break and "do",
    // the end position being excluded.
    editsint_cambiaPosActual(editsint, 6, 1);
    ubulong a = 0, b = 0;
    editsint_obtienePosActual(editsint, &a, &b);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 6u);
    EXPECT_EQ(s8(editsint_getTextoSeleccionado(editsint)), "no\ndo");
    // The two ends change places as pairs: from (1, 2) to (0, 1) becomes from (0, 1) to (1, 2).
    editsint_seleccionaTexto(editsint, 1, 2, 0, 1);
    EXPECT_EQ(s_ultima("rtftext_seleccionaTexto"), "0, 1, 1, 2");
}

// Acceptance writes the window's text with LF separators, only when it
// changed; after the window closed the text it had then is used.
TEST_F(EditSintTest, BoundTextOnAcceptance)
{
    editor(true);
    EXPECT_EQ(acepta(), FALSO) << "unchanged";
    EXPECT_STREQ(texto_, "uno\ndos");

    // Position 7 is the end of "uno\ndos", the line break counting as one character.
    headless_rtf_selecciona(comp_, 7, 7);
    headless_rtf_teclea(comp_, "\r\ntres\r\n");
    EXPECT_EQ(acepta(), CIERTO);
    EXPECT_STREQ(texto_, "uno\ndos\ntres\n");
    // The text just stored is the one compared now. Were the comparison made before CR LF becomes
    // LF, the same text would count as changed every time.
    EXPECT_EQ(acepta(), FALSO);

    headless_rtf_teclea(comp_, "cuatro");
    // From here there is no window to read, so acceptance relies on the text saved while closing.
    comp_cerrar(dialogo_getComponente(dialogo_));
    EXPECT_EQ(acepta(), CIERTO);
    EXPECT_STREQ(texto_, "uno\ndos\ntres\ncuatro");
    EXPECT_EQ(acepta(), FALSO);
}

TEST_F(EditSintTest, BoundTextNeverShownIsUnchanged)
{
    // With no window ever created there is no edited text, and that must not be taken for an empty
    // one, which would wipe the bound text.
    editor(false);
    EXPECT_EQ(acepta(), FALSO);
    EXPECT_STREQ(texto_, "uno\ndos");
}

// Ctrl+F opens the caller's find dialog; F3 repeats the stored search,
// Shift+F3 backwards; Ctrl+F3 searches the selection within one line or the
// word under the cursor.
TEST_F(EditSintTest, SearchKeys)
{
    EditSint_t *editsint = editor(false);
    // The positions used below: "alfa" at 0, "beta" at 5, the line break at 9, "ALFA" at 10,
    // "alfa_2" at 15, "x" at 22, "beta" at 24 and "alfa" at 29, ending at 33.
    editsint_setTexto(editsint, "alfa beta\nALFA alfa_2 x\nbeta alfa");
    dialogo_abrir(dialogo_);
    // Windows virtual key codes.
    const ubulong F = 70, F3 = 114;

    struct CasoF {
        const char *nombre;
        bool shift, control, alt;
        bool consumido;
    };
    // Ctrl has to be the one modifier held. Any other combination must stay unconsumed so that the
    // key goes on to its usual handling.
    const CasoF casos_f[] = {
        {"Ctrl+F", false, true, false, true},
        {"Ctrl+Shift+F", true, true, false, false},
        {"Alt+F", false, false, true, false},
        {"F alone", false, false, false, false},
        {"Ctrl+Alt+F", false, true, true, false},
    };
    for (const CasoF &c : casos_f) {
        SCOPED_TRACE(c.nombre);
        g_dialogos.clear();
        EXPECT_EQ(tecla(editsint, F, c.shift, c.control, c.alt), c.consumido);
        EXPECT_EQ(g_dialogos.size(), c.consumido ? 1u : 0u);
        if (c.consumido) {
            EXPECT_EQ(g_dialogos[0].first, dialogo_);
            EXPECT_EQ(g_dialogos[0].second, editsint);
        }
    }

    // Nothing searched yet: F3 only consumes the key.
    headless_diario_limpia();
    EXPECT_TRUE(tecla(editsint, F3, false, false, false));
    EXPECT_EQ(headless_diario_cuenta("rtftext_buscarTexto"), 0u);
    EXPECT_FALSE(tecla(editsint, F3, false, false, true)) << "Alt+F3 is left alone";

    // The steps depend on their order: F3 repeats whatever search an earlier step stored, and a
    // step with an empty antes starts from the selection the previous one left.
    struct Paso {
        const char *nombre;
        std::function<void()> antes;
        bool shift, control;
        const char *busqueda; // the journaled search, or "(none)"
        ubulong inicio, fin;  // the selection afterwards
    };
    // From the caret at 1 the word is "alfa". Going forwards, "ALFA" at 10 differs in case and
    // "alfa_2" at 15 is a longer word, so the match is 29 to 33. A selection is searched without
    // these two restrictions, shown as 0, 0 in the journal. The last number is the direction, 1
    // forwards and 0 backwards. The selection 5 to 12 contains the line break at 9, so it starts
    // no search.
    const Paso pasos[] = {
        {"Ctrl+F3 on a word", [&] { headless_rtf_selecciona(comp_, 1, 1); }, false, true, "\"alfa\", 1, 1, 1", 29,
         33},
        {"Shift+F3 goes back past ALFA and alfa_2", [] {}, true, false, "\"alfa\", 1, 1, 0", 0, 4},
        {"F3 repeats it forwards", [] {}, false, false, "\"alfa\", 1, 1, 1", 29, 33},
        {"Ctrl+F3 on a selection within a line", [&] { headless_rtf_selecciona(comp_, 5, 9); }, false, true,
         "\"beta\", 0, 0, 1", 24, 28},
        {"F3 repeats that search; nothing further keeps the selection", [] {}, false, false, "\"beta\", 0, 0, 1",
         24, 28},
        {"Ctrl+F3 across two lines does nothing", [&] { headless_rtf_selecciona(comp_, 5, 12); }, false, true,
         "(none)", 5, 12},
        {"Ctrl+F3 on punctuation does nothing", [&] { headless_rtf_selecciona(comp_, 4, 4); }, false, true,
         "(none)", 4, 4},
        {"Ctrl+F3 on a one-letter word does nothing", [&] { headless_rtf_selecciona(comp_, 22, 22); }, false,
         true, "(none)", 22, 22},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.antes();
        // Comes after antes, so the journal holds just what the key itself caused.
        headless_diario_limpia();
        // The key counts as consumed even in the steps where no search is made.
        EXPECT_TRUE(tecla(editsint, F3, p.shift, p.control, false));
        EXPECT_EQ(s_ultima("rtftext_buscarTexto"), p.busqueda);
        ubulong a = 0, b = 0;
        editsint_obtienePosActual(editsint, &a, &b);
        EXPECT_EQ(a, p.inicio);
        EXPECT_EQ(b, p.fin);
    }

    // A search that finds nothing leaves the selection.
    headless_rtf_selecciona(comp_, 2, 3);
    EXPECT_EQ(editsint_busca_texto(editsint, "gamma", FALSO, FALSO, CIERTO), FALSO);
    ubulong a = 0, b = 0;
    editsint_obtienePosActual(editsint, &a, &b);
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 3u);
    // "beta" stands at 5 and at 24, and the first of them is selected.
    EXPECT_EQ(editsint_seleccionaPrimeraOcurrencia(editsint, "beta", CIERTO, CIERTO), CIERTO);
    editsint_obtienePosActual(editsint, &a, &b);
    EXPECT_EQ(a, 5u);
}

// Clipboard, undo and redo reach the control; the font name is converted
// and kept until the window exists.
TEST_F(EditSintTest, EditingAndFontReachTheControl)
{
    EditSint_t *editsint = editor(false);
    // There is no window yet, so the values wait in the record of the control, the name already as
    // wide characters.
    editsint_establece_fuente_y_colores(editsint, "DejaVu Sans Mono", 11, 0x102030, 0xF0F0F0);
    EXPECT_STREQ(rtftext_getRTFText(comp_)->nombre_fuente, L"DejaVu Sans Mono");
    dialogo_abrir(dialogo_);
    // The journal prints colours in decimal: 0x102030 is 1056816 and 0xF0F0F0 is 15790320.
    EXPECT_EQ(s_ultima("rtftext_ventana"), "\"DejaVu Sans Mono\", 11, 1056816, 15790320");
    // With the window present, the change goes straight to the control.
    editsint_establece_fuente_y_colores(editsint, "DejaVu Serif", 12, 1, 2);
    EXPECT_EQ(s_ultima("rtftext_setFuente"), "\"DejaVu Serif\", 12, 1, 2");

    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        const char *texto;
        UBBOOL deshacer, rehacer;
    };
    // Each step works on the text left by the one before. Undo takes back the paste, since copying
    // is not an edit, and the cut can still be undone, so both flags are CIERTO. Redo brings back
    // "uno" although the clipboard now holds "do", and leaves nothing more to redo.
    const Paso pasos[] = {
        {"cut \"uno\"", [&] { editsint_cambiaPosActual(editsint, 0, 3); editsint_cortar(editsint); }, "\ndos",
         CIERTO, FALSO},
        {"paste at the end", [&] { editsint_cambiaPosActual(editsint, 4, 4); editsint_pegar(editsint); },
         "\ndosuno", CIERTO, FALSO},
        {"copy changes nothing", [&] { editsint_cambiaPosActual(editsint, 1, 3); editsint_copiar(editsint); },
         "\ndosuno", CIERTO, FALSO},
        {"undo", [&] { editsint_deshacer(editsint); }, "\ndos", CIERTO, CIERTO},
        {"redo", [&] { editsint_rehacer(editsint); }, "\ndosuno", CIERTO, FALSO},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        p.accion();
        EXPECT_EQ(s8(editsint_getTexto(editsint)), p.texto);
        UBBOOL d = 9, r = 9;
        EXPECT_EQ(editsint_obtieneDeshacerRehacer(editsint, &d, &r), CIERTO);
        EXPECT_EQ(d, p.deshacer);
        EXPECT_EQ(r, p.rehacer);
    }
    // The word functions of the control, through the editor.
    editsint_setTexto(editsint, "suma(total_1, x)");
    // Position 7 lies inside "total_1", after "to". The underscore and the digit belong to the
    // word, while the text before the cursor is cut exactly there.
    editsint_cambiaPosActual(editsint, 7, 7);
    char *palabra = nullptr;
    // ASSERT and not EXPECT, because the next line reads and frees the text this call delivers.
    ASSERT_EQ(editsint_obtienePalabraBajoCursor(editsint, &palabra, FALSO), CIERTO);
    EXPECT_EQ(s8(palabra), "total_1");
    char *antes = nullptr;
    ASSERT_EQ(editsint_obtieneTextoAntesCursor(editsint, &antes), CIERTO);
    EXPECT_EQ(s8(antes), "suma(to");
}

// The caller's dialogs get the parent dialog and the record; new selections
// reach the caller's relay with the record.
TEST_F(EditSintTest, DialogsAndTheSelectionRelay)
{
    EditSint_t *editsint = editor(true);
    editsint_buscarTexto(editsint, i_dialogo_buscar);
    editsint_reemplazarTexto(editsint, i_dialogo_buscar);
    char dato[] = "impresora";
    editsint_imprimirTexto(editsint, dato, i_dialogo_imprimir);
    // The loop below would pass on an empty list, so the number of calls is required first.
    ASSERT_EQ(g_dialogos.size(), 3u);
    for (const auto &d : g_dialogos) {
        EXPECT_EQ(d.first, dialogo_);
        EXPECT_EQ(d.second, editsint);
    }

    callback_t *relevo = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_relevo), nullptr);
    editsint_defineCallbackNotificaCambioSeleccion(editsint, relevo);
    headless_rtf_selecciona(comp_, 4, 7);
    EXPECT_EQ(g_relevos, std::vector<EditSint_t *>{editsint});
    ubulong li, ci, lf, cf;
    editsint_dame_posicion_extendida_cursor(editsint, &li, &ci, &lf, &cf);
    EXPECT_EQ(std::vector<ubulong>({li, ci, lf, cf}), std::vector<ubulong>({1, 0, 1, 3}));
    editsint_dame_posicion_cursor(editsint, &li, &ci);
    EXPECT_EQ(li, 1u);
    EXPECT_EQ(ci, 0u);
    // The relay can be set once. A second call is refused even with the same callback.
    EXPECT_ERROR_INTERNO(editsint_defineCallbackNotificaCambioSeleccion(editsint, relevo),
                         "editsint->notificaCambioSeleccion == NULL");
    // The dialog is destroyed here and not left to TearDown, because the editor refers to relevo,
    // which belongs to this test and is destroyed right after.
    comp_cerrar(dialogo_getComponente(dialogo_));
    dialogo_destruye(&dialogo_);
    callback_nousar_destruye(&relevo);
}

TEST_F(EditSintTest, WrongUse)
{
    // A valid address holding a null text, which is a different error from passing no address at
    // all.
    char *ninguno = nullptr;
    EditSint_t *e = nullptr;
    // Never opened, which the last case needs: counting lines requires a created window.
    EditSint_t *editsint = editor(false);
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        // Text of the failed condition that the internal error must report, so that a call failing
        // for another reason does not pass.
        const char *expresion;
    };
    const Caso casos[] = {
        {"no text address", [&] { editsint_crea("x", nullptr, 1, 1, 0, 0, nullptr, nullptr, 0, 0, &e); },
         "(texto) != NULL"},
        {"no text", [&] { editsint_crea("x", &ninguno, 1, 1, 0, 0, nullptr, nullptr, 0, 0, &e); },
         "(*texto) != NULL"},
        {"no record address",
         [&] { sueltos_ = editsint_crea_solo_lectura("x", "a", 1, 1, 0, 0, nullptr, nullptr, 0, 0, nullptr); },
         "(editsint) != NULL"},
        {"no record", [&] { editsint_getComp(nullptr); }, "(editsint) != NULL"},
        {"no search text", [&] { editsint_busca_texto(editsint, nullptr, FALSO, FALSO, CIERTO); },
         "(cadena_a_buscar) != NULL"},
        {"no find dialog", [&] { editsint_buscarTexto(editsint, nullptr); }, "(pnfinded_FPtr_dialogo_buscar) != NULL"},
        {"no replace dialog", [&] { editsint_reemplazarTexto(editsint, nullptr); },
         "(pnfinded_FPtr_dialogo_reemplazar) != NULL"},
        {"no print dialog", [&] { editsint_imprimirTexto(editsint, nullptr, nullptr); },
         "(pnfinded_FPtr_dialogo_imprimir) != NULL"},
        {"no position addresses", [&] { editsint_obtienePosActual(editsint, nullptr, nullptr); },
         "(pos_ini) != NULL"},
        {"window operation without a window", [&] { editsint_numLineas(editsint); },
         "edit->comp->creado == CIERTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.llamada(), c.expresion);
    }
}

} // namespace
