// Rich-text controls through the headless table: constructors, the document
// shown and read back, formatting and editing operations, selection and line
// scrolling, search, the word functions, binding with the change test (also
// against a window that rewrites headers), acceptance after the window
// closed, the native layer's reports, and wrong use.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_rtf.h>
#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rtf.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The creator takes the address of a char pointer, so a literal cannot go in directly. It gets a
// heap copy, which is handed over with the call and not freed here. The caller owns the returned
// document until a control takes it.
RTF_t *de_texto(const char *texto)
{
    char *copia = cad_copia_cadena(texto);
    return rtf_crea_de_texto_rtf(&copia);
}

// Takes over the text: the characters go into a std::string and the original is destroyed. The
// pointer comes in by value, so the caller's own variable is not cleared and must not be used
// afterwards. A null text turns into "(null)", which then shows up as a plain mismatch in the
// comparison.
std::string s8(char *texto)
{
    std::string s = texto != nullptr ? texto : "(null)";
    ubixstr_destruye(&texto);
    return s;
}

// Gives the arguments of the last logged call of a function as text. The log answers null when
// there is no such call, and a std::string cannot be built from null; "(none)" also lets a table
// row expect that no call was made.
std::string s_ultima(const char *funcion)
{
    const char *u = headless_diario_ultima(funcion);
    return u != nullptr ? u : "(none)";
}

// A control in a panel, opened or not; closed and destroyed with the fixture.
class RtfTextTest : public VstTestToolkit {
protected:
    // Works for a tree that is open, closed or never built, because tests may close or destroy it
    // themselves. The window is closed before its components are destroyed.
    void TearDown() override
    {
        if (raiz_ != nullptr) {
            if (raiz_->creado == CIERTO)
                comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        // The editable control is bound to the address of doc_, so the document goes only after
        // the tree that refers to it. It is null in tests that bind nothing or have already
        // destroyed it.
        if (doc_ != nullptr)
            rtf_destruye(&doc_);
        // Tests change settings of the headless layer, such as the number of visible lines or the
        // header rewriting; without this they would carry over into the next test.
        headless_rtf_reinicia();
        VstTestToolkit::TearDown();
    }

    // Puts the control into a new panel and keeps the panel's component in raiz_, through which
    // TearDown closes and destroys both. The returned record belongs to the control and must not
    // be destroyed by the test. It holds one tree at a time: a second call needs raiz_ destroyed
    // first.
    RTFText_t *en_panel(Componente_t *comp, bool abrir)
    {
        Panel_t *panel = panel_crea("p");
        raiz_ = panel_getComp(panel);
        panel_anade(panel, comp);
        if (abrir)
            comp_abrir(raiz_);
        return rtftext_getRTFText(comp);
    }

    // An editable control bound to doc_, shown in an open window.
    RTFText_t *editable(const char *rtf, bool abrir = true)
    {
        // doc_ has to be filled before the constructor runs, because an editable control refuses a
        // null document. It is the field's address that is bound, so acceptance can put another
        // document into doc_ while the control lives.
        doc_ = de_texto(rtf);
        return en_panel(rtftext_crea_editable("r", 3, 20, 0, &doc_), abrir);
    }

    // Closes the window but keeps the components, so the record can still be inspected and
    // accepted afterwards.
    void cierra()
    {
        comp_cerrar(raiz_);
    }

    // Runs the control's own data handler directly, as stored in its component. CIERTO means the
    // control reported a change and doc_ now holds the new document; FALSO means doc_ was left as
    // it was.
    UBBOOL acepta(RTFText_t *edit)
    {
        Componente_t *comp = rtftext_getComp(edit);
        return comp->gestionDato(comp->datosGestionDato, comp, FALSO);
    }

    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Each test begins with the headless rich-text settings at their defaults, whatever ran
        // before in the same process.
        headless_rtf_reinicia();
    }

    // Root of the component tree, null while there is none. Whoever destroys it early must leave
    // it null, since TearDown tests for that.
    Componente_t *raiz_ = nullptr;
    // The caller's document, shared with the control through its address. Read it again after an
    // acceptance: a pointer copied earlier may no longer be the current document.
    RTF_t *doc_ = nullptr;
};

// Runs the public constructors through one table and compares the flags they leave in the
// component and in the record. No window is opened, so this covers the record alone.
TEST_F(RtfTextTest, ConstructorsSetKindAndFlags)
{
    // The constructors take their numbers in different orders and amounts, so each row wraps its
    // call in a lambda. minFilas is the row count passed in, such as 4 for the editable one and 5
    // for the bordered multi-line one; multi-line without a border gets 1 and the single-line
    // kinds get 0.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *(RTF_t **)> crea;
        bool multi, solo_lectura, borde, tab_stop, plano, handle_cleared;
        ubulong minFilas;
    };
    const Caso casos[] = {
        {"editable", [](RTF_t **r) { return rtftext_crea_editable("a", 4, 30, 2, r); }, true, false, true, true,
         false, false, 4},
        {"static", [](RTF_t **r) { return rtftext_creaStatic("b", 30, r); }, false, true, false, false, true, true, 0},
        {"static with border", [](RTF_t **r) { return rtftext_creaStaticConBorde("c", 30, r); }, false, true, true,
         false, false, true, 0},
        {"static multi-line", [](RTF_t **r) { return rtftext_creaStaticMultilinea("d", 30, r); }, true, true, false,
         false, false, true, 1},
        {"static multi-line with border",
         [](RTF_t **r) { return rtftext_creaStaticMultilineaConBorde("e", 5, 30, 1, r); }, true, true, true, false,
         false, true, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh document for each row, because the static constructors take it and clear the
        // handle. The old pointer is kept only to be compared with the handle, not to be read.
        RTF_t *rtf = de_texto("{\\rtf1 x}");
        RTF_t *antes = rtf;
        Componente_t *comp = c.crea(&rtf);
        RTFText_t *edit = rtftext_getRTFText(comp);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_RTFTEXT);
        EXPECT_STREQ(vestrol_nombre_tipo_componente(comp->tipo), "RichEdit");
        EXPECT_EQ(comp->cursor, (ubulong)RTFTEXT_CURSOR);
        EXPECT_EQ(edit->multiLinea, c.multi ? CIERTO : FALSO);
        EXPECT_EQ(edit->soloLectura, c.solo_lectura ? CIERTO : FALSO);
        EXPECT_EQ(comp->tipoBorde, c.borde ? 1u : 0u);
        EXPECT_EQ(comp->tabStop, c.tab_stop ? CIERTO : FALSO);
        EXPECT_EQ(edit->esStaticPlano, c.plano ? CIERTO : FALSO);
        EXPECT_EQ(edit->minFilas, c.minFilas);
        EXPECT_EQ(edit->pegarConFormato, CIERTO);
        // The maximum value stands for a size that has not been set, the same value that leaves a
        // setting alone in the font setters.
        EXPECT_EQ(edit->tamanyo_fuente, UB_ULONG_MAX);
        ASSERT_NE(edit->rtf, nullptr);
        EXPECT_STREQ(rtf_dame_texto_rtf(edit->rtf), "{\\rtf1 x}");
        if (c.handle_cleared) {
            EXPECT_EQ(rtf, nullptr);
        } else {
            EXPECT_EQ(rtf, antes) << "the editable control shows a copy and binds the handle";
        }
        EXPECT_EQ(rtftext_getComp(edit), comp);
        comp_destruye(&comp);
        // Only the editable row still has a handle here; the static controls took theirs, so there
        // is nothing left for the test to destroy.
        if (rtf != nullptr) {
            // The host's document outlives the control, whole (it showed a copy).
            EXPECT_STREQ(rtf_dame_texto_rtf(rtf), "{\\rtf1 x}");
            rtf_destruye(&rtf);
        }
    }
    // Statics may start without a document.
    RTF_t *ninguno = nullptr;
    Componente_t *vacio = rtftext_creaStatic("v", 10, &ninguno);
    EXPECT_EQ(rtftext_getRTFText(vacio)->rtf, nullptr);
    comp_destruye(&vacio);
}

// Each check compares the text of the assertion that fires, so renaming a variable inside an
// asserted expression breaks this test even when the behaviour stays the same.
TEST_F(RtfTextTest, WrongUseIsAsserted)
{
    RTF_t *rtf = de_texto("{\\rtf1 x}");
    RTF_t *ninguno = nullptr;
    EXPECT_ERROR_INTERNO(rtftext_crea_editable("a", 1, 1, 0, &ninguno), "(*rtf) != NULL");
    // The two calls differ in their flags so that each one reaches its own assertion. With the
    // fourth argument FALSO the minimum of 2 rows is refused; with it CIERTO the same 2 rows pass
    // and the result handle is what gets refused.
    EXPECT_ERROR_INTERNO(rtftext_nousar_crea("a", &ninguno, nullptr, FALSO, 2, 1, 0, FALSO, FALSO, FALSO, FALSO),
                         "minFilas == 0");
    EXPECT_ERROR_INTERNO(rtftext_nousar_crea("a", &ninguno, &rtf, CIERTO, 2, 1, 0, FALSO, CIERTO, FALSO, FALSO),
                         "rtf_resultado == NULL");
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_ERROR_INTERNO(rtftext_getRTFText(otro), "comp->tipo == IT_RTFTEXT");
    comp_destruye(&otro);

    Componente_t *sin_doc = rtftext_creaStatic("s", 10, &ninguno);
    RTFText_t *edit = rtftext_getRTFText(sin_doc);
    // The assertion stops the call before the document is taken, so nuevo still belongs to the
    // test and is destroyed at the end.
    RTF_t *nuevo = de_texto("{\\rtf1 y}");
    EXPECT_ERROR_INTERNO(rtftext_setTexto(edit, &nuevo), "(edit->rtf) != NULL");
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *expresion;
    };
    // The rows share one control that has neither a window nor a syntax editor, and each call
    // fails on the first condition it breaks. The lambdas capture edit by reference, so the
    // control has to outlive the loop.
    const Caso casos[] = {
        {"content without a window", [&] { rtftext_getTextoPlano(edit); }, "edit->comp->creado == CIERTO"},
        {"formatting without a window", [&] { rtftext_setNegrita(edit, CIERTO); }, "edit->comp->creado == CIERTO"},
        {"editing without a window", [&] { rtftext_copiar(edit); }, "edit->comp->creado == CIERTO"},
        {"reversed range", [&] { rtftext_setSeleccion(edit, 3, 2); }, "inicio <= fin"},
        {"font without a name", [&] { rtftext_setTipoLetra_y_colores(edit, nullptr, 1, 1, 1); },
         "(nombre_fuente) != NULL"},
        {"search options without a text", [&] { rtftext_set_opciones_busqueda(edit, nullptr, FALSO, FALSO); },
         "(texto_a_buscar) != NULL"},
        {"change information missing", [&] { rtftext_notifica_info_cambio(nullptr, edit); },
         "(info_cambio) != NULL"},
        {"highlighting without an editor",
         [&] {
             ubulong estilo = 0;
             rtftext_es_simbolo_a_resaltar(edit, "x", &estilo);
         },
         "(edit->editsint) != NULL"},
        {"highlight colour without an editor", [&] { rtftext_color_resaltado_sintaxis(edit, 0); },
         "(edit->editsint) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.llamada(), c.expresion);
    }
    // Asking whether there is custom highlighting is allowed without an editor and answers FALSO,
    // unlike the two highlighting calls in the table, which assert.
    EXPECT_EQ(rtftext_tiene_resaltado_sintaxis_personalizado(edit), FALSO);
    rtf_destruye(&nuevo);
    rtf_destruye(&rtf);
    // This control was never put into a panel, so TearDown does not know it and the test destroys
    // it.
    comp_destruye(&sin_doc);
}

// The window shows the document's plain text and gives it back; a line
// beyond the last has no bounds.
TEST_F(RtfTextTest, DocumentAndTextThroughTheWindow)
{
    // The source mixes what the reader has to tell apart: a font table that gives no text, \par as
    // a line break, escaped braces that are text, and a hex escape that gives the single byte e9.
    RTFText_t *edit = editable("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 uno\\par dos \\{x\\}\\par caf\\'e9}");
    ASSERT_NE(headless_rtf_texto(rtftext_getComp(edit)), nullptr);
    EXPECT_STREQ(headless_rtf_texto(rtftext_getComp(edit)), "uno\ndos {x}\ncaf\xe9");
    EXPECT_EQ(s8(rtftext_getTextoPlanoLinea(edit, 1)), "dos {x}");
    EXPECT_ERROR_INTERNO(rtftext_getTextoPlanoLinea(edit, 9), "inicio != ULONG_MAX");
    // The end of the range is exclusive: 0 to 3 gives the three characters "uno". The caller owns
    // the wide text it gets.
    wchar_t *trozo = rtftext_dame_un_trozo_u(edit, 0, 3);
    EXPECT_EQ(std::wstring(trozo), L"uno");
    widestr_destruye(&trozo);

    // A new document is shown at once; the window writes it back.
    RTF_t *nuevo = de_texto("{\\rtf1 a\\\\b}");
    rtftext_setTexto(edit, &nuevo);
    EXPECT_EQ(nuevo, nullptr);
    EXPECT_EQ(s_ultima("rtftext_setRTF"), "ptr");
    EXPECT_EQ(s8(rtftext_getTextoPlano(edit)), "a\\b");
    // Each call gives a document of its own, which the test destroys; the control keeps showing
    // its text.
    RTF_t *de_ventana = rtftext_get_rtf(edit);
    EXPECT_STREQ(rtf_dame_texto_rtf(de_ventana), "{\\rtf1 a\\\\b}") << "unchanged: the document shown";
    rtf_destruye(&de_ventana);

    // The caret goes between "a" and the backslash, so the insertion gives a, brace, é, brace,
    // backslash, b. The braces and the backslash are characters with a meaning in RTF, and the
    // window must escape them when it writes the document.
    rtftext_setSeleccion(edit, 1, 1);
    rtftext_insertarTextoEnPosicionCursor_u(edit, L"{\x00e9}");
    EXPECT_EQ(s8(rtftext_getTextoPlano(edit)).substr(0, 2), "a{");
    de_ventana = rtftext_get_rtf(edit);
    // The window's own writing reads back to the same text.
    RTF_t *copia = rtf_copia(de_ventana);
    // Assigning takes the copy, so de_ventana remains the test's and is destroyed below. The
    // checks look at the two ends, "a{" and "}\b", and leave out the é between them.
    rtftext_setTexto(edit, &copia);
    std::string releido = s8(rtftext_getTextoPlano(edit));
    EXPECT_EQ(releido.substr(0, 2), "a{");
    EXPECT_EQ(releido.substr(releido.size() - 3), "}\\b");
    rtf_destruye(&de_ventana);
}

// Damaged documents shown in a window shorten the text it shows, never more.
TEST_F(RtfTextTest, DamagedDocumentsInTheWindow)
{
    std::string profundo = "{\\rtf1 a";
    // None of the 50000 groups is closed, so the reader meets the end of the text at full depth;
    // it must still show the "a" before them and the "b" inside.
    for (int i = 0; i < 50000; i++)
        profundo += "{";
    profundo += "b";
    // One control word with a name of 100000 letters and a parameter of twenty nines, which is
    // more than 64 bits can hold. The blank ends the word, so only "c" is text.
    std::string palabra = "{\\rtf1 \\" + std::string(100000, 'z') + "99999999999999999999 c}";
    struct Caso {
        const char *nombre;
        std::string rtf;
        const char *texto;
    };
    // In the first row the text after the surplus closing braces still counts, giving "a b". In
    // the row with the unclosed destination, \* marks a group to be skipped when its word is
    // unknown, so its "b" does not appear.
    const Caso casos[] = {
        {"unbalanced braces", "{\\rtf1 a}}} b}", "a b"},
        {"cut escape", "{\\rtf1 a\\", "a"},
        {"cut hex escape", "{\\rtf1 a\\'4", "a"},
        {"unclosed destination", "{\\rtf1 a{\\*\\x b", "a"},
        {"deep nesting", profundo, "ab"},
        {"huge control word", palabra, "c"},
    };
    // One window serves all the rows, each document replacing the last, so text left over from an
    // earlier row would also fail the comparison.
    RTFText_t *edit = editable("{\\rtf1}");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RTF_t *rtf = de_texto(c.rtf.c_str());
        rtftext_setTexto(edit, &rtf);
        EXPECT_STREQ(headless_rtf_texto(rtftext_getComp(edit)), c.texto);
    }
}

// Font settings made before the window are kept and handed over; ULONG_MAX
// leaves a setting as it was; with a window they go to it as given.
TEST_F(RtfTextTest, FontSettingsBeforeAndWithTheWindow)
{
    // The control stays closed at first, so the setters below can only write to the record.
    RTFText_t *edit = editable("{\\rtf1 x}", false);
    rtftext_setTipoLetra_y_colores(edit, L"DejaVu Serif", 14, 0x0000FF, 0x00FF00);
    // This call and the null name below must change nothing, so the name and the size 14 survive
    // from the first call; only the letter colour is replaced, 0x0000FF by 0x123456.
    rtftext_setTamanyoLetra(edit, UB_ULONG_MAX);
    rtftext_setColorLetra(edit, 0x123456);
    rtftext_setFuenteLetra(edit, nullptr);
    EXPECT_EQ(std::wstring(edit->nombre_fuente), L"DejaVu Serif");
    EXPECT_EQ(edit->tamanyo_fuente, 14u);
    EXPECT_EQ(edit->color_letra, 0x123456u);
    EXPECT_EQ(edit->color_fondo, 0x00FF00u);
    comp_abrir(raiz_);
    // The log writes numbers in decimal: 0x123456 is 1193046 and 0x00FF00 is 65280. All four
    // settings arrive with the creation of the window.
    EXPECT_EQ(s_ultima("rtftext_ventana"), "\"DejaVu Serif\", 14, 1193046, 65280");
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *enviado;
    };
    // Each setter sends all four places and fills those it does not set with the "leave as it was"
    // value: NULL for the name and 4294967295 for the numbers.
    const Caso casos[] = {
        {"name", [&] { rtftext_setFuenteLetra(edit, L"DejaVu Sans Mono"); },
         "\"DejaVu Sans Mono\", 4294967295, 4294967295, 4294967295"},
        {"size", [&] { rtftext_setTamanyoLetra(edit, 9); }, "NULL, 9, 4294967295, 4294967295"},
        {"colour", [&] { rtftext_setColorLetra(edit, 255); }, "NULL, 4294967295, 255, 4294967295"},
        {"all four", [&] { rtftext_setTipoLetra_y_colores(edit, L"A", 1, 2, 3); }, "\"A\", 1, 2, 3"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.llamada();
        EXPECT_EQ(s_ultima("rtftext_setFuente"), c.enviado);
    }
    wchar_t *nombre = nullptr;
    ubulong tamanyo = 0;
    // The answer comes from the window, which has "A" and 1 from the last row, while the record
    // still has 14. The returned name belongs to the caller.
    EXPECT_EQ(rtftext_obtieneTipoLetra(edit, &nombre, &tamanyo), CIERTO);
    EXPECT_EQ(std::wstring(nombre), L"A");
    EXPECT_EQ(tamanyo, 1u);
    widestr_destruye(&nombre);
    EXPECT_EQ(edit->tamanyo_fuente, 14u) << "with a window the record keeps its settings";
}

// Each setter is followed to the native call it ends in. The five styles share one operation, told
// apart by the first number, 0 for bold up to 4 for superscript; the second number is the on or
// off flag.
TEST_F(RtfTextTest, FormattingGoesToTheWindow)
{
    RTFText_t *edit = editable("{\\rtf1 abc}");
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *funcion, *enviado;
    };
    const Caso casos[] = {
        {"bold", [&] { rtftext_setNegrita(edit, CIERTO); }, "rtftext_setEstilo", "0, 1"},
        {"italic", [&] { rtftext_setCursiva(edit, CIERTO); }, "rtftext_setEstilo", "1, 1"},
        {"underline off", [&] { rtftext_setSubrayado(edit, FALSO); }, "rtftext_setEstilo", "2, 0"},
        {"subscript", [&] { rtftext_setSubindice(edit, CIERTO); }, "rtftext_setEstilo", "3, 1"},
        {"superscript", [&] { rtftext_setSuperindice(edit, CIERTO); }, "rtftext_setEstilo", "4, 1"},
        {"alignment", [&] { rtftext_alinear(edit, 2); }, "rtftext_alinear", "2"},
        {"bullet", [&] { rtftext_conVinyeta(edit, 1); }, "rtftext_vinyeta", "1"},
        {"indentation", [&] { rtftext_aplicar_sangria(edit, CIERTO); }, "rtftext_sangria", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.llamada();
        EXPECT_EQ(s_ultima(c.funcion), c.enviado);
    }
    // The variables start with the opposite of what is expected, so a query that wrote nothing
    // would fail. The styles set one by one above have added up: subscript is still on after
    // superscript was set.
    UBBOOL n = FALSO, k = FALSO, s = CIERTO, sub = FALSO, sup = FALSO;
    ubulong color = 9;
    EXPECT_EQ(rtftext_obtieneAtributosTexto(edit, &n, &k, &s, &sub, &sup, &color), CIERTO);
    EXPECT_EQ(n, CIERTO);
    EXPECT_EQ(k, CIERTO);
    EXPECT_EQ(s, FALSO);
    EXPECT_EQ(sub, CIERTO);
    EXPECT_EQ(sup, CIERTO);
    ubulong alineacion = 0, vinyeta = 0, interlineado = 0;
    UBBOOL sangria = FALSO;
    // The values read back were set by the last three rows of the table: alignment 2, bullet 1 and
    // indentation on.
    EXPECT_EQ(rtftext_obtieneAtributosParrafo(edit, &alineacion, &vinyeta, &sangria, &interlineado), CIERTO);
    EXPECT_EQ(alineacion, 2u);
    EXPECT_EQ(vinyeta, 1u);
    EXPECT_EQ(sangria, CIERTO);

    // The font lists work without a window too.
    RTF_t *ninguno = nullptr;
    // A control without a panel or a window, so the lists cannot come from an open one. The test
    // owns both arrays and the control.
    Componente_t *suelto = rtftext_creaStatic("s", 5, &ninguno);
    ArrCadenaU *nombres = rtftext_tipos_de_letra(rtftext_getRTFText(suelto));
    ArrULong *tamanyos = rtftext_tamanyos_de_letra(rtftext_getRTFText(suelto), L"DejaVu Sans");
    EXPECT_GT(arr_NumElemsCadenaU(nombres), 0u);
    EXPECT_GT(arr_NumElemsULong(tamanyos), 0u);
    arr_DestruyeCadenaU(&nombres);
    arr_DestruyeULong(&tamanyos);
    comp_destruye(&suelto);

    rtftext_set_dark_mode(edit, CIERTO);
    rtftext_permite_pegar_con_formato(edit, FALSO);
    rtftext_mantenerSeleccion(edit);
    EXPECT_EQ(rtftext_get_dark_mode(edit), CIERTO);
    EXPECT_EQ(rtftext_se_permite_pegar_con_formato(edit), FALSO);
    EXPECT_EQ(edit->mantenerSeleccion, CIERTO);
}

// Re-laying out asks the window to redraw only when it exists.
TEST_F(RtfTextTest, ResizingRedrawsOnlyWithAWindow)
{
    // The log is cleared just before each call, so the entries found belong to that call and not
    // to building or opening the control.
    RTFText_t *edit = editable("{\\rtf1 x}", false);
    headless_diario_limpia();
    rtftext_redimensiona(edit);
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
    comp_abrir(raiz_);
    headless_diario_limpia();
    rtftext_redimensiona(edit);
    // Without this stop a missing entry would pass null to the comparison below, which checks that
    // the component redrawn is this control and not the panel.
    ASSERT_NE(headless_diario_ultimo_componente("dibuja"), nullptr);
    EXPECT_STREQ(headless_diario_ultimo_componente("dibuja"), comp_idUnico(rtftext_getComp(edit)));
}

// The callback's block is the counter itself; the data that comes with the notification is not
// needed.
void i_cuenta_seleccion(void *bloque, void *dato)
{
    (void)dato;
    (*static_cast<int *>(bloque))++;
}

// Gives the callback and, through cuenta, a view of the counter inside its block. The tests read
// the counter only before they destroy the callback, and do not free it on their own. The cast
// just fits the general function type: the function must be called with its two-pointer signature.
callback_t *i_contador(int **cuenta)
{
    int *bloque = static_cast<int *>(ubixspy_nousar_malloc(sizeof(int)));
    *bloque = 0;
    *cuenta = bloque;
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_cuenta_seleccion), bloque);
}

// Clipboard, undo and redo go to the window, which changes its text; each
// is followed by the new-selection callback.
TEST_F(RtfTextTest, EditingOperationsAndTheSelectionCallback)
{
    // The rows form a chain and cannot be reordered, because each works on the text, clipboard and
    // undo history the previous one left.
    RTFText_t *edit = editable("{\\rtf1 abcdef}");
    int *vistas = nullptr;
    callback_t *callback = i_contador(&vistas);
    rtftext_poneCallbackNotificaCambioSeleccion(edit, callback);
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *operacion;
        const char *texto;
        UBBOOL deshacer, rehacer;
    };
    // Cutting 1 to 3 from "abcdef" leaves "adef"; copying takes "a"; pasting over the "f" at 3 to
    // 4 gives "adea". Copying is no undo step, so two undos go back past the paste and the cut to
    // "abcdef", with nothing more to undo.
    const Caso casos[] = {
        {"cut", [&] { rtftext_setSeleccion(edit, 1, 3); rtftext_cortar(edit); }, "0", "adef", CIERTO, FALSO},
        {"copy", [&] { rtftext_setSeleccion(edit, 0, 1); rtftext_copiar(edit); }, "1", "adef", CIERTO, FALSO},
        {"paste over the selection", [&] { rtftext_setSeleccion(edit, 3, 4); rtftext_pegar(edit); }, "2", "adea",
         CIERTO, FALSO},
        {"undo", [&] { rtftext_deshacer(edit); }, "3", "adef", CIERTO, CIERTO},
        {"undo again", [&] { rtftext_deshacer(edit); }, "3", "abcdef", FALSO, CIERTO},
        {"redo", [&] { rtftext_rehacer(edit); }, "4", "adef", CIERTO, CIERTO},
    };
    int esperadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.llamada();
        // One more notification per row, also in the rows that first set the selection: a
        // selection made by the program does not raise the callback itself, otherwise those rows
        // would count two.
        esperadas++;
        EXPECT_EQ(s_ultima("rtftext_operacion"), c.operacion);
        EXPECT_EQ(s8(rtftext_getTextoPlano(edit)), c.texto);
        UBBOOL d = FALSO, r = FALSO;
        EXPECT_EQ(rtftext_obtieneDeshacerRehacer(edit, &d, &r), CIERTO);
        EXPECT_EQ(d, c.deshacer);
        EXPECT_EQ(r, c.rehacer);
        EXPECT_EQ(*vistas, esperadas);
    }
    // The control lives until TearDown, so it has to let go of the callback before the callback is
    // destroyed.
    rtftext_poneCallbackNotificaCambioSeleccion(edit, nullptr);
    callback_nousar_destruye(&callback);
}

TEST_F(RtfTextTest, SelectionQueries)
{
    RTFText_t *edit = editable("{\\rtf1 uno dos}");
    struct Caso {
        const char *nombre;
        ubulong inicio, fin;
        const char *enviado;
        ubulong pos_inicio, pos_fin;
        const char *texto;
    };
    // The log holds the range as it was asked, the queries give what the window made of it: 99 is
    // cut to the text's length, 7. A bare caret at 2 reads back as 0 and 0 with an empty text, so
    // this query cannot be used to find the caret.
    const Caso casos[] = {
        {"a caret only", 2, 2, "2, 2", 0, 0, ""},
        {"a word", 4, 7, "4, 7", 4, 7, "dos"},
        {"beyond the end", 4, 99, "4, 99", 4, 7, "dos"},
        {"everything", 0, UB_ULONG_MAX, "0, 4294967295", 0, 7, "uno dos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The maximum as the end chooses the select-all function, which must send that same value
        // as its end.
        if (c.fin == UB_ULONG_MAX)
            rtftext_seleccionaTodo(edit);
        else
            rtftext_setSeleccion(edit, c.inicio, c.fin);
        EXPECT_EQ(s_ultima("rtftext_setSeleccion"), c.enviado);
        // 9 lies beyond the text's 7 characters, so a position the query failed to write is
        // noticed.
        ubulong a = 9, b = 9;
        rtftext_getPosicionSeleccion(edit, &a, &b);
        EXPECT_EQ(a, c.pos_inicio);
        EXPECT_EQ(b, c.pos_fin);
        EXPECT_EQ(s8(rtftext_getSeleccion(edit)), c.texto);
        wchar_t *w = rtftext_getSeleccion_u(edit);
        // Widening byte by byte is right only because the texts in the table are plain ASCII.
        EXPECT_EQ(std::wstring(w), std::wstring(c.texto, c.texto + std::string(c.texto).size()));
        widestr_destruye(&w);
    }
}

// Selecting a line scrolls it into the upper half of the view: no scroll at
// or above the first visible line, the distance from the first visible line
// in the upper half, the distance from the middle below it.
TEST_F(RtfTextTest, SelectingALineScrollsIt)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 30; i++)
        rtf += "linea" + std::to_string(i) + "\\par ";
    rtf += "}";
    // With 4 visible lines the middle lies 2 below the first one, the distance that the expected
    // scrolls are worked out from.
    headless_rtf_pon_lineas_visibles(4);
    RTFText_t *edit = editable(rtf.c_str());
    Componente_t *comp = rtftext_getComp(edit);
    struct Caso {
        ubulong linea;
        const char *scroll; // "(none)": no scroll asked
        ubulong primera_despues;
    };
    const Caso casos[] = {
        {0, "(none)", 0}, {1, "1, 0", 1}, {2, "2, 0", 2}, {3, "1, 0", 1}, {10, "1, 0", 8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        // Returns the view to the top, since the expected scrolls assume it; the log is cleared
        // afterwards so that this selection does not count.
        rtftext_seleccionaLinea(edit, 0);
        ASSERT_EQ(headless_rtf_primera_linea_visible(comp), 0u);
        headless_diario_limpia();
        rtftext_seleccionaLinea(edit, c.linea);
        EXPECT_EQ(s_ultima("rtftext_seleccionaLinea"), std::to_string(c.linea));
        EXPECT_EQ(s_ultima("rtftext_scrollTexto"), c.scroll);
        EXPECT_EQ(headless_rtf_primera_linea_visible(comp), c.primera_despues);
        // The selected text ends before the line break.
        EXPECT_EQ(s8(rtftext_getSeleccion(edit)), "linea" + std::to_string(c.linea));
    }
}

TEST_F(RtfTextTest, SearchStoresItsOptions)
{
    RTFText_t *edit = editable("{\\rtf1 Casa cosa casas casa}");
    struct Caso {
        const char *nombre;
        const char *texto;
        UBBOOL mayusculas, palabra, adelante;
        ubulong desde;
        bool encontrado;
        ubulong inicio, fin;
    };
    // "Casa" is at 0 to 4, "cosa" at 5 to 9, "casas" at 10 to 15 and "casa" at 16 to 20. Matching
    // the case skips the first, and without the whole-word flag the search stops inside "casas",
    // at 10 to 14; only the whole-word search reaches 16.
    const Caso casos[] = {
        {"any case, forward", "casa", FALSO, FALSO, CIERTO, 0, true, 0, 4},
        {"case-sensitive", "casa", CIERTO, FALSO, CIERTO, 0, true, 10, 14},
        {"whole word", "casa", CIERTO, CIERTO, CIERTO, 0, true, 16, 20},
        {"backward", "cosa", FALSO, FALSO, FALSO, 21, true, 5, 9},
        {"not found", "perro", FALSO, FALSO, CIERTO, 0, false, 77, 77},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        rtftext_setSeleccion(edit, c.desde, c.desde);
        // A search that finds nothing must leave the positions alone, so they start at 77, which
        // the last row expects back.
        ubulong a = 77, b = 77;
        EXPECT_EQ(rtftext_buscarTexto(edit, c.texto, &a, &b, c.mayusculas, c.palabra, c.adelante),
                  c.encontrado ? CIERTO : FALSO);
        EXPECT_EQ(a, c.inicio);
        EXPECT_EQ(b, c.fin);
        char *texto = nullptr;
        // 9 is neither CIERTO nor FALSO, so a flag the call did not write shows. The options are
        // stored even when the search failed; the direction is not among them. The returned text
        // belongs to the caller.
        UBBOOL m = 9, p = 9;
        rtftext_get_opciones_busqueda(edit, &texto, &m, &p);
        EXPECT_EQ(s8(texto), c.texto);
        EXPECT_EQ(m, c.mayusculas);
        EXPECT_EQ(p, c.palabra);
    }
    // The first occurrence is selected from the start, whatever the caret.
    rtftext_setSeleccion(edit, 20, 20);
    // The caret is at the end of the text, so a search from there would miss 10 to 14. The
    // function first moves the caret to 0, which is also the last selection logged when the second
    // search finds nothing.
    EXPECT_EQ(rtftext_seleccionaPrimeraOcurrencia(edit, "casa", CIERTO, FALSO), CIERTO);
    EXPECT_EQ(s_ultima("rtftext_setSeleccion"), "10, 14");
    EXPECT_EQ(rtftext_seleccionaPrimeraOcurrencia(edit, "nada", CIERTO, FALSO), FALSO);
    EXPECT_EQ(s_ultima("rtftext_setSeleccion"), "0, 0") << "only the caret moved";
}

// The word functions on the window's text "ab c _x9+d" (positions 0 to 9).
TEST_F(RtfTextTest, WordsUnderAndBeforeTheCursor)
{
    // Offsets: ab at 0 and 1, c at 3, _x9 at 5 to 7, the plus sign at 8, d at 9. Digits and the
    // underscore count as word characters; blanks and the plus sign separate words.
    RTFText_t *edit = editable("{\\rtf1 ab c _x9+d}");
    struct Caso {
        const char *nombre;
        ubulong inicio, fin;
        bool encontrada;
        const char *palabra;
        const char *seleccion_tras; // with the selecting flag
    };
    // With a caret the word around it is searched and then selected: from 6 it grows to 5 to 8. A
    // single character such as the "c" at 3 does not count as a word here. An existing selection
    // is taken as it is when it consists of word characters, and then nothing is selected anew.
    const Caso bajo[] = {
        {"caret at a word's start", 0, 0, true, "ab", "0, 2"},
        {"caret inside a word with digits", 6, 6, true, "_x9", "5, 8"},
        {"caret on a one-character word", 3, 3, false, nullptr, nullptr},
        {"caret on a blank", 2, 2, false, nullptr, nullptr},
        {"caret at the text's end", 10, 10, false, nullptr, nullptr},
        {"a selection of word characters", 5, 8, true, "_x9", nullptr},
        {"a selection with a blank", 0, 4, false, nullptr, nullptr},
        {"a selection with punctuation", 6, 9, false, nullptr, nullptr},
    };
    for (const Caso &c : bajo) {
        SCOPED_TRACE(c.nombre);
        rtftext_setSeleccion(edit, c.inicio, c.fin);
        // Drops the selection the test has just made, so that only one made by the function can
        // appear in the log.
        headless_diario_limpia();
        char *palabra = nullptr;
        EXPECT_EQ(rtftext_palabraBajoCursor(edit, &palabra, CIERTO), c.encontrada ? CIERTO : FALSO);
        if (c.encontrada) {
            EXPECT_EQ(s8(palabra), c.palabra);
        } else {
            // When there is no word the output stays null and there is nothing to destroy.
            EXPECT_EQ(palabra, nullptr);
        }
        EXPECT_EQ(s_ultima("rtftext_setSeleccion"), c.seleccion_tras != nullptr ? c.seleccion_tras : "(none)");
    }
    struct Anterior {
        const char *nombre;
        ubulong caret;
        bool encontrada;
        const char *palabra;
        char siguiente;
    };
    // siguiente is the character after the word at the caret, not after the word returned. From 6,
    // inside _x9, the previous word is "c" and the next character is the "+" at 8; from 9 the word
    // "d" ends the text, which gives 0. The rows without a word do not check it.
    const Anterior antes[] = {
        {"inside the first word: nothing before", 1, false, nullptr, ' '},
        {"after a blank", 3, true, "ab", ' '},
        {"inside a later word", 6, true, "c", '+'},
        {"on a word after punctuation", 9, true, "_x9", 0},
        {"at the text's start", 0, false, nullptr, ' '},
    };
    for (const Anterior &c : antes) {
        SCOPED_TRACE(c.nombre);
        rtftext_setSeleccion(edit, c.caret, c.caret);
        char *palabra = nullptr;
        char siguiente = 'X';
        EXPECT_EQ(rtftext_palabraAnteriorCursor(edit, &palabra, &siguiente), c.encontrada ? CIERTO : FALSO);
        if (c.encontrada) {
            EXPECT_EQ(s8(palabra), c.palabra);
            EXPECT_EQ(siguiente, c.siguiente);
        } else {
            EXPECT_EQ(palabra, nullptr);
        }
    }
    char *texto = nullptr;
    rtftext_setSeleccion(edit, 0, 0);
    // At position 0 there is no text before the caret and the answer is FALSO; at 4 it is the four
    // characters from the start.
    EXPECT_EQ(rtftext_textoAntesCursor(edit, &texto), FALSO);
    rtftext_setSeleccion(edit, 4, 4);
    EXPECT_EQ(rtftext_textoAntesCursor(edit, &texto), CIERTO);
    EXPECT_EQ(s8(texto), "ab c");
}

// Acceptance: an untouched control reports no change and leaves the handle
// alone, also when the window rewrote the header; an edit replaces it.
TEST_F(RtfTextTest, BindingAndTheChangeTest)
{
    struct Caso {
        const char *nombre;
        bool reescribe;
        const char *tecleado; // nullptr: untouched
        bool cambia;
    };
    const Caso casos[] = {
        {"untouched", false, nullptr, false},
        {"untouched, header rewritten by the window", true, nullptr, false},
        {"edited", false, "X", true},
        {"edited, header rewritten", true, "X", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the control is opened, so the window works with the setting from the start.
        headless_rtf_reescribe_cabecera(c.reescribe ? CIERTO : FALSO);
        RTFText_t *edit = editable("{\\rtf1 hola}");
        // Read again only in the rows without a change, where the old document must still exist;
        // after a change doc_ has to be used instead.
        RTF_t *antes = doc_;
        if (c.tecleado != nullptr) {
            // The caret is at the start of a newly opened text, so the typed X comes before
            // "hola".
            ASSERT_EQ(headless_rtf_teclea(rtftext_getComp(edit), c.tecleado), CIERTO);
        }
        EXPECT_EQ(acepta(edit), c.cambia ? CIERTO : FALSO);
        ASSERT_NE(doc_, nullptr);
        if (c.cambia) {
            // Searched for rather than compared whole, because the document was written by the
            // window, whose header need not match the original.
            EXPECT_NE(std::string(rtf_dame_texto_rtf(doc_)).find("Xhola"), std::string::npos);
            EXPECT_EQ(acepta(edit), FALSO) << "the caller's document now equals the window's";
        } else {
            // The caller's document is left alone: its old handle still reads it.
            EXPECT_STREQ(rtf_dame_texto_rtf(antes), "{\\rtf1 hola}");
            EXPECT_STREQ(rtf_dame_texto_rtf(doc_), "{\\rtf1 hola}");
        }
        // Each row builds its own tree and document in the fixture's fields, so both are taken
        // down here. They end up null, and TearDown finds nothing left after the last row.
        cierra();
        comp_destruye(&raiz_);
        rtf_destruye(&doc_);
    }
}

// A window that closes before acceptance leaves its document to acceptance;
// a document assigned without a window is the one accepted.
TEST_F(RtfTextTest, AcceptanceAfterTheWindowClosed)
{
    RTFText_t *edit = editable("{\\rtf1 hola}");
    // Typed at the start of "hola", with the blank, to give "mundo hola".
    headless_rtf_teclea(rtftext_getComp(edit), "mundo ");
    cierra();
    EXPECT_EQ(rtftext_getComp(edit)->creado, FALSO);
    EXPECT_EQ(acepta(edit), CIERTO) << "the edit made in the window is not lost";
    EXPECT_NE(std::string(rtf_dame_texto_rtf(doc_)).find("mundo hola"), std::string::npos);
    // Accepting once settles the edit; a second acceptance finds both documents equal.
    EXPECT_EQ(acepta(edit), FALSO);

    RTF_t *asignado = de_texto("{\\rtf1 otro}");
    // Assigning takes the document and clears the handle, and it works with the window closed.
    rtftext_asigna_texto_rtf(edit, &asignado);
    EXPECT_EQ(asignado, nullptr);
    EXPECT_EQ(acepta(edit), CIERTO);
    EXPECT_STREQ(rtf_dame_texto_rtf(doc_), "{\\rtf1 otro}");
    RTF_t *ninguno = nullptr;
    // Assigning null withdraws the control's document without emptying the caller's: acceptance
    // reports no change and doc_ keeps "otro".
    rtftext_asigna_texto_rtf(edit, &ninguno);
    EXPECT_EQ(acepta(edit), FALSO) << "nothing to take";
    EXPECT_STREQ(rtf_dame_texto_rtf(doc_), "{\\rtf1 otro}");
}

// Three states of a control that never had a window: nothing assigned, a document equal to the
// caller's, and a different one. Only the last may report a change.
TEST_F(RtfTextTest, NeverShownControlAcceptsItsAssignedDocument)
{
    RTFText_t *edit = editable("{\\rtf1 hola}", false);
    EXPECT_EQ(acepta(edit), FALSO) << "nothing assigned, no window";
    RTF_t *asignado = de_texto("{\\rtf1 hola}");
    rtftext_asigna_texto_rtf(edit, &asignado);
    // The assigned document is a separate object with the same text, so the comparison goes by
    // content and not by pointer.
    EXPECT_EQ(acepta(edit), FALSO) << "equal to the caller's";
    asignado = de_texto("{\\rtf1 adios}");
    rtftext_asigna_texto_rtf(edit, &asignado);
    EXPECT_EQ(acepta(edit), CIERTO);
    EXPECT_STREQ(rtf_dame_texto_rtf(doc_), "{\\rtf1 adios}");
}

// Both listeners write into this one list, which makes the order between them visible. It outlives
// each test, so it must be cleared before every measurement.
std::vector<std::string> g_eventos;

// Listener for the change receivers; it notes the event's code.
void i_anota(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    g_eventos.push_back("accion:" + std::to_string(evtaccion_getCodigo(evt)));
}

// Listener for the change information. It writes the replaced range and the length of the new
// text: putting two characters over 1 to 2 gives "info:1-2+2".
void i_anota_cambio(void *bloque, void *dato)
{
    (void)bloque;
    const rtftxt_datos_cambio_t *d = static_cast<const rtftxt_datos_cambio_t *>(dato);
    g_eventos.push_back("info:" + std::to_string(d->info->inicio) + "-" + std::to_string(d->info->fin) + "+" +
                        std::to_string(d->info->longitud_nueva));
}

// The native layer's reports: changes reach the change receivers and the
// change-information callback (unless events are off), focus loss clears
// the modified flag, a new selection is kept only with a window.
TEST_F(RtfTextTest, ReportsOfTheNativeLayer)
{
    // Starts closed, because the first check needs a control without a window.
    RTFText_t *edit = editable("{\\rtf1 abc}", false);
    rtftext_anadeReceptorCambio(edit, rcpaccion_creaConDato(i_anota, nullptr));
    callback_t *info = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota_cambio), nullptr);
    // Set straight into the record's field, and taken out the same way at the end before the
    // callback is destroyed.
    edit->callbackInfoCambio = info;
    int *vistas = nullptr;
    callback_t *seleccion = i_contador(&vistas);
    rtftext_poneCallbackNotificaCambioSeleccion(edit, seleccion);

    // The four numbers are not zero, so any that were kept would show against the zero the field
    // starts with.
    rtftext_notifica_nueva_seleccion(edit, 1, 2, 3, 4);
    EXPECT_EQ(edit->lin_ini, 0u) << "no window: ignored";
    EXPECT_EQ(*vistas, 0);
    comp_abrir(raiz_);

    // Removes whatever opening the window may have noted.
    g_eventos.clear();
    rtftext_setSeleccion(edit, 1, 2);
    headless_rtf_teclea(rtftext_getComp(edit), "XY");
    // The change information arrives before the change event, and the list compares that order
    // too.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"info:1-2+2", "accion:0"}));
    EXPECT_EQ(edit->modificado, CIERTO);
    EXPECT_EQ(rtftext_notificaPierdeFoco(edit), 0u);
    EXPECT_EQ(edit->modificado, FALSO);

    g_eventos.clear();
    rtftext_envia_eventos(edit, FALSO);
    headless_rtf_teclea(rtftext_getComp(edit), "Z");
    // Turning events off holds back only the information callback; the change receivers still get
    // theirs.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"accion:0"})) << "the information is held back";
    rtftext_envia_eventos(edit, CIERTO);
    EXPECT_EQ(edit->sinEventos, FALSO);

    headless_rtf_teclea(rtftext_getComp(edit), "\nsegunda");
    headless_rtf_selecciona(rtftext_getComp(edit), 2, 8);
    // The first notification counted: neither the typing nor the selection set by the program
    // above raised one.
    EXPECT_EQ(*vistas, 1);
    EXPECT_EQ(edit->lin_ini, 0u);
    EXPECT_EQ(edit->col_ini, 2u);
    EXPECT_EQ(edit->lin_fin, 1u);
    EXPECT_EQ(edit->col_fin, 3u);
    // Both callbacks are taken out of the control before they are destroyed, since the control
    // lives until TearDown.
    rtftext_poneCallbackNotificaCambioSeleccion(edit, nullptr);
    edit->callbackInfoCambio = nullptr;
    callback_nousar_destruye(&seleccion);
    callback_nousar_destruye(&info);
}

// A table with every operation reaches the right slot: the builder's
// argument order differs from the places for a few of them.
TEST_F(RtfTextTest, BuilderPlacesItsArguments)
{
    // Each argument is its own number cast to the slot's function type. The pointers are never
    // called, only compared, so a slot tells which argument reached it.
    void *tabla = rtftext_creaImpl(
        (rtftext_operacion0_t)(uintptr_t)1, (rtftext_seleccionaLinea_t)(uintptr_t)2, (rtftext_seleccionaTexto_t)(uintptr_t)3,
        (rtftext_setSeleccion_t)(uintptr_t)4, (rtftext_getSeleccion_t)(uintptr_t)5, (rtftext_insertarTexto_t)(uintptr_t)6, (rtftext_buscarTexto_t)(uintptr_t)7,
        (rtftext_getInfoTexto_t)(uintptr_t)8, (rtftext_dameTrozo_t)(uintptr_t)9, (rtftext_dameTrozo_u_t)(uintptr_t)10, (rtftext_limitesLinea_t)(uintptr_t)11,
        (rtftext_getLineas_t)(uintptr_t)12, (rtftext_getLineas_t)(uintptr_t)13, (rtftext_scrollTexto_t)(uintptr_t)14, (rtftext_setEstilo_t)(uintptr_t)15,
        (rtftext_setFuente_t)(uintptr_t)16, (rtftext_setValor_t)(uintptr_t)17, (rtftext_setValor_t)(uintptr_t)18, (rtftext_setSangria_t)(uintptr_t)19,
        (rtftext_setValor_t)(uintptr_t)20, (rtftext_deshacerRehacer_t)(uintptr_t)21, (rtftext_atributosParrafo_t)(uintptr_t)22,
        (rtftext_atributosTexto_t)(uintptr_t)23, (rtftext_tipoLetra_t)(uintptr_t)24, (rtftext_textoPlano_t)(uintptr_t)25, (rtftext_getRTF_t)(uintptr_t)26,
        (rtftext_setRTF_t)(uintptr_t)27, (rtftext_tiposLetra_t)(uintptr_t)28, (rtftext_tamanyosLetra_t)(uintptr_t)29,
        (rtftext_iniciaResaltado_t)(uintptr_t)30, (rtftext_formateaResaltado_t)(uintptr_t)31, (rtftext_formateaIndentado_t)(uintptr_t)32);
    // Reads the table as a plain row of pointers. This holds only while each slot is one pointer
    // wide, with nothing else between them; a field added or moved in the table changes the
    // places.
    const void *const *lugares = static_cast<const void *const *>(tabla);
    // Argument number (1-based) found at each place.
    const uintptr_t esperado[32] = {1, 2, 3, 8, 4, 5, 6, 7, 9, 10, 11, 13, 12, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    // Argument 8 sits in the fourth place, which moves 4 to 7 one place down, and 12 and 13 are
    // swapped. Those two have the same type, so the compiler would accept them the wrong way
    // round; only this comparison notices it.
    for (int i = 0; i < 32; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ((uintptr_t)lugares[i], esperado[i]);
    }
    // The builder's table belongs to the caller, who frees it.
    spy_free(tabla);
}

} // namespace
