// Line behaviours: each family's dispatch in its plain and _datextra forms
// (which callback is reached, with which arguments in which order) and with
// the feature off (the default answer or the assertion), the form rules of
// the creators, the search-text builders and the comparison of documents.
#include "base/vst_test_base.h"

#include <vestrol/ltbordup.h>
#include <vestrol/ltboton.h>
#include <vestrol/ltcolor.h>
#include <vestrol/ltcompar.h>
#include <vestrol/ltcorrec.h>
#include <vestrol/ltdesple.h>
#include <vestrol/lticono.h>
#include <vestrol/ltlinea.h>
#include <vestrol/ltmarca.h>
#include <vestrol/ltmueve.h>
#include <vestrol/ltpanel.h>
#include <vestrol/ltselec.h>
#include <vestrol/lttabula.h>
#include <vestrol/lttexto.h>

#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Four addresses to be told apart by nombre; the integers themselves are not read. D goes with X
// and D2 with X2, so a call that paired a document with the other one's datum would show in the
// journal.
int g_documento, g_extra, g_otro_documento, g_otro_extra;
void *const D = &g_documento;
void *const X = &g_extra;
void *const D2 = &g_otro_documento;
void *const X2 = &g_otro_extra;
// What the callbacks have written since it was last cleared. Since calls are appended, an
// unexpected second call shows up as well as a missing one.
std::string g_diario;

// Turns a pointer back into the name used in the expected journals. Null is "0" and an address
// that is none of the four is "?", so a wrong pointer makes the comparison fail with a readable
// text.
std::string nombre(const void *p)
{
    if (p == D) return "D";
    if (p == X) return "X";
    if (p == D2) return "D2";
    if (p == X2) return "X2";
    return p == nullptr ? "0" : "?";
}

// Callbacks write "tag(arguments)" to the journal; plain ones have no datum
// column, _datextra ones show theirs right after the document.
void apunta(const std::string &tag, const std::vector<std::string> &args)
{
    g_diario += tag;
    g_diario += "(";
    // The comma goes before each argument but the first, so an empty list gives just "tag()", as
    // iguales does with "ig()".
    for (size_t i = 0; i < args.size(); i++)
        g_diario += (i > 0 ? "," : "") + args[i];
    g_diario += ")";
}

// Also used for UBBOOL arguments, which is why insertion mode appears in the journals as 1 for
// CIERTO and 0 for FALSO.
std::string n(ubulong v) { return std::to_string(v); }

// N fixes the answer but not the tag: puede<0> and puede<1> both write "p". A test tells two
// permissions apart by giving them opposite answers.
template <int N> UBBOOL puede(void *d, UBBOOL m, ubulong l) { apunta("p", { nombre(d), n(m), n(l) }); return N != 0 ? CIERTO : FALSO; }
template <int N> UBBOOL puede_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("px", { nombre(d), nombre(x), n(m), n(l) }); return N != 0 ? CIERTO : FALSO; }
// Changes return nothing, so here N goes into the tag: cambia<1> writes "c1" and cambia<2> writes
// "c2". Swapping the two callbacks of a behaviour would show there.
template <int N> void cambia(void *d, UBBOOL m, ubulong l) { apunta("c" + std::to_string(N), { nombre(d), n(m), n(l) }); }
template <int N> void cambia_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("cx" + std::to_string(N), { nombre(d), nombre(x), n(m), n(l) }); }
// The answer is N itself, so the number that comes back tells which callback was reached. Used for
// levels, colours and numbers of lines.
template <int N> ubulong numero(void *d, UBBOOL m, ubulong l) { apunta("n", { nombre(d), n(m), n(l) }); return N; }
template <int N> ubulong numero_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("nx", { nombre(d), nombre(x), n(m), n(l) }); return N; }

// One call with what it must answer and what it must leave in the journal. Changes answer an empty
// string, so for them the journal is the whole test.
struct Caso {
    const char *nombre;
    std::function<std::string()> ejecuta;  // the answer as text
    std::string respuesta;
    // Empty when no callback may be reached, as for features that are off or answers that come
    // from a default.
    std::string diario;
};

class LtCompor : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        g_diario.clear();
    }

    void comprueba(const std::vector<Caso> &casos)
    {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            // Cleared for each case, so a case does not see the calls of the one before. After the
            // loop the journal still holds what the last case wrote.
            g_diario.clear();
            // The call has to run here, before the journal is compared, since it is what fills the
            // journal.
            EXPECT_EQ(caso.ejecuta(), caso.respuesta);
            EXPECT_EQ(g_diario, caso.diario);
        }
    }
};

// Any value other than the two answers gives "?", so an output still holding its initial 7 cannot
// pass for an answer.
std::string b(UBBOOL v) { return v == CIERTO ? "CIERTO" : v == FALSO ? "FALSO" : "?"; }

TEST_F(LtCompor, BorrarDuplicarReachesTheFormGivenAndAssertsTheFlag)
{
    // The two permissions get opposite answers, and the reverse in the _datextra form below,
    // because both write the same tag and could otherwise be swapped unnoticed.
    ltbordup_t *plano = ltbordup_nousar_crea_borrable_duplicable(puede<1>, puede<0>, cambia<1>, cambia<2>);
    ltbordup_t *extra = ltbordup_nousar_crea_borrable_duplicable_datextra(puede_x<0>, puede_x<1>, cambia_x<1>, cambia_x<2>);
    // With the feature off there are no callbacks to give. The flag can still be asked, but the
    // permissions and the changes are assertions and not a FALSO answer.
    ltbordup_t *no = ltbordup_nousar_crea_no_borrable_duplicable();
    comprueba({
        { "plain can delete", [&] { return b(ltbordup_puede_borrar(plano, D, X, CIERTO, 4)); }, "CIERTO", "p(D,1,4)" },
        { "plain can duplicate", [&] { return b(ltbordup_puede_duplicar(plano, D, X, FALSO, 5)); }, "FALSO", "p(D,0,5)" },
        { "plain delete", [&] { ltbordup_borra(plano, D, X, FALSO, 6); return std::string(); }, "", "c1(D,0,6)" },
        { "plain duplicate", [&] { ltbordup_duplica(plano, D, X, FALSO, 7); return std::string(); }, "", "c2(D,0,7)" },
        { "extra can delete", [&] { return b(ltbordup_puede_borrar(extra, D, X, CIERTO, 4)); }, "FALSO", "px(D,X,1,4)" },
        { "extra can duplicate", [&] { return b(ltbordup_puede_duplicar(extra, D, X, CIERTO, 4)); }, "CIERTO", "px(D,X,1,4)" },
        { "extra delete", [&] { ltbordup_borra(extra, D, X, FALSO, 1); return std::string(); }, "", "cx1(D,X,0,1)" },
        { "extra duplicate", [&] { ltbordup_duplica(extra, D, X, FALSO, 2); return std::string(); }, "", "cx2(D,X,0,2)" },
        { "flags", [&] { return b(ltbordup_se_puede_borrar_duplicar(plano)) + b(ltbordup_se_puede_borrar_duplicar(no)); }, "CIERTOFALSO", "" },
    });
    EXPECT_ERROR_INTERNO(ltbordup_puede_borrar(no, D, X, FALSO, 0), "borrar_duplicar->se_puede_borrar_duplicar == CIERTO");
    EXPECT_ERROR_INTERNO(ltbordup_borra(no, D, X, FALSO, 0), "borrar_duplicar->se_puede_borrar_duplicar == CIERTO");
    // Creation is refused when one of the four callbacks is null; the condition text names the
    // missing one.
    EXPECT_ERROR_INTERNO(ltbordup_nousar_crea_borrable_duplicable(puede<1>, puede<1>, nullptr, cambia<1>), "(borra) != NULL");
    EXPECT_ERROR_INTERNO(ltbordup_nousar_crea_borrable_duplicable_datextra(puede_x<1>, nullptr, cambia_x<1>, cambia_x<1>),
                         "(puede_duplicar_datextra) != NULL");
    // The last case wrote nothing, so an empty journal here means that the refused calls stopped
    // before reaching a callback.
    EXPECT_EQ(g_diario, "");
    ltbordup_destruye(&plano);
    ltbordup_destruye(&extra);
    ltbordup_destruye(&no);
    EXPECT_EQ(no, nullptr);
}

// A list that cannot be indented still has a level for each line, so numero_tabuladores is
// required in all four creators. The flag affects the rest: with it off the permissions answer
// FALSO without calling anything, and the changes assert.
TEST_F(LtCompor, TabulaAlwaysAnswersTheLevelAndGovernsTheRestByItsFlag)
{
    lttabula_t *plano = lttabula_nousar_crea_tabulable(numero<3>, puede<1>, puede<0>, cambia<1>, cambia<2>);
    lttabula_t *extra = lttabula_nousar_crea_tabulable_datextra(numero_x<4>, puede_x<1>, puede_x<1>, cambia_x<1>, cambia_x<2>);
    // The level callback is still called when indenting is off: the expected answer 2 comes from
    // numero<2> with its usual arguments, not from a default.
    lttabula_t *no = lttabula_nousar_crea_no_tabulable(numero<2>);
    lttabula_t *no_x = lttabula_nousar_crea_no_tabulable_datextra(numero_x<5>);
    comprueba({
        { "plain level", [&] { return n(lttabula_numero_tabuladores(plano, D, X, CIERTO, 9)); }, "3", "n(D,1,9)" },
        { "plain right", [&] { return b(lttabula_puede_tabular_derecha(plano, D, X, FALSO, 1)); }, "CIERTO", "p(D,0,1)" },
        { "plain left", [&] { return b(lttabula_puede_tabular_izquierda(plano, D, X, FALSO, 1)); }, "FALSO", "p(D,0,1)" },
        { "plain indent", [&] { lttabula_tabula_derecha(plano, D, X, FALSO, 2); return std::string(); }, "", "c1(D,0,2)" },
        { "plain outdent", [&] { lttabula_tabula_izquierda(plano, D, X, FALSO, 2); return std::string(); }, "", "c2(D,0,2)" },
        { "extra level", [&] { return n(lttabula_numero_tabuladores(extra, D, X, FALSO, 9)); }, "4", "nx(D,X,0,9)" },
        { "extra indent", [&] { lttabula_tabula_derecha(extra, D, X, FALSO, 3); return std::string(); }, "", "cx1(D,X,0,3)" },
        { "off level", [&] { return n(lttabula_numero_tabuladores(no, D, X, FALSO, 1)); }, "2", "n(D,0,1)" },
        { "off extra level", [&] { return n(lttabula_numero_tabuladores(no_x, D, X, FALSO, 1)); }, "5", "nx(D,X,0,1)" },
        { "off right", [&] { return b(lttabula_puede_tabular_derecha(no, D, X, FALSO, 1)); }, "FALSO", "" },
        { "off left", [&] { return b(lttabula_puede_tabular_izquierda(no_x, D, X, FALSO, 1)); }, "FALSO", "" },
        { "flags", [&] { return b(lttabula_se_puede_tabular(extra)) + b(lttabula_se_puede_tabular(no)); }, "CIERTOFALSO", "" },
    });
    // Here the permissions and the changes part ways: asking whether a line can be indented is
    // allowed with the flag off, but indenting it is an error.
    EXPECT_ERROR_INTERNO(lttabula_tabula_derecha(no, D, X, FALSO, 0), "tabula->se_puede_tabular == CIERTO");
    EXPECT_ERROR_INTERNO(lttabula_tabula_izquierda(no, D, X, FALSO, 0), "tabula->se_puede_tabular == CIERTO");
    EXPECT_ERROR_INTERNO(lttabula_nousar_crea_no_tabulable(nullptr), "(numero_tabuladores) != NULL");
    lttabula_destruye(&plano);
    lttabula_destruye(&extra);
    lttabula_destruye(&no);
    lttabula_destruye(&no_x);
}

UBBOOL es_sel(void *d, UBBOOL m, ubulong l, UBBOOL *s) { apunta("es", { nombre(d), n(m), n(l) }); *s = CIERTO; return l % 2 == 0 ? CIERTO : FALSO; }
UBBOOL es_sel_x(void *d, void *x, UBBOOL m, ubulong l, UBBOOL *s) { apunta("esx", { nombre(d), nombre(x), n(m), n(l) }); *s = FALSO; return CIERTO; }

TEST_F(LtCompor, SelecReachesTheFormGivenAndAssertsTheFlag)
{
    ltselec_t *plano = ltselec_nousar_crea_seleccionable(es_sel, cambia<1>, cambia<2>);
    ltselec_t *extra = ltselec_nousar_crea_seleccionable_datextra(es_sel_x, cambia_x<1>, cambia_x<2>);
    ltselec_t *no = ltselec_nousar_crea_no_seleccionable();
    // Starts outside the two valid values; the box cases put it in their text after the answer, so
    // it must have been written by then.
    UBBOOL s = 7;
    comprueba({
        { "plain box", [&] { UBBOOL r = ltselec_es_seleccionable(plano, D, X, FALSO, 2, &s); return b(r) + b(s); }, "CIERTOCIERTO", "es(D,0,2)" },
        { "plain tick", [&] { ltselec_selecciona(plano, D, X, CIERTO, 2); return std::string(); }, "", "c1(D,1,2)" },
        { "plain untick", [&] { ltselec_deselecciona(plano, D, X, CIERTO, 2); return std::string(); }, "", "c2(D,1,2)" },
        { "extra box", [&] { UBBOOL r = ltselec_es_seleccionable(extra, D, X, FALSO, 3, &s); return b(r) + b(s); }, "CIERTOFALSO", "esx(D,X,0,3)" },
        { "extra untick", [&] { ltselec_deselecciona(extra, D, X, CIERTO, 2); return std::string(); }, "", "cx2(D,X,1,2)" },
        { "flags", [&] { return b(ltselec_hay_elementos_seleccionables(plano)) + b(ltselec_hay_elementos_seleccionables(no)); }, "CIERTOFALSO", "" },
    });
    // Unlike the icons, whose question answers FALSO when there are none, asking for a box with
    // the feature off is an assertion.
    EXPECT_ERROR_INTERNO(ltselec_es_seleccionable(no, D, X, FALSO, 0, &s), "selec->hay_elementos_seleccionables == CIERTO");
    EXPECT_ERROR_INTERNO(ltselec_selecciona(no, D, X, FALSO, 0), "selec->hay_elementos_seleccionables == CIERTO");
    EXPECT_ERROR_INTERNO(ltselec_nousar_crea_seleccionable(es_sel, nullptr, cambia<1>), "(selecciona) != NULL");
    ltselec_destruye(&plano);
    ltselec_destruye(&extra);
    ltselec_destruye(&no);
}

// The two outputs get opposite values, and the _datextra version reverses them, so passing the
// output pointers in the wrong order would change the text.
UBBOOL plegable(void *d, UBBOOL m, ubulong l, UBBOOL *a, UBBOOL *p) { apunta("f", { nombre(d), n(m), n(l) }); *a = CIERTO; *p = FALSO; return CIERTO; }
UBBOOL plegable_x(void *d, void *x, UBBOOL m, ubulong l, UBBOOL *a, UBBOOL *p) { apunta("fx", { nombre(d), nombre(x), n(m), n(l) }); *a = FALSO; *p = CIERTO; return CIERTO; }
void padres(void *d, ArrULong *arr, ubulong cero, UBBOOL m, ubulong l) { apunta("pa", { nombre(d), n(cero), n(m), n(l) }); arr_AppendULong(arr, l - 1); arr_AppendULong(arr, 0); }
void padres_x(void *d, void *x, ArrULong *arr, ubulong cero, UBBOOL m, ubulong l) { apunta("pax", { nombre(d), nombre(x), n(cero), n(m), n(l) }); arr_AppendULong(arr, 8); }

// Takes over the array: it is destroyed once its numbers are copied into the text, so the caller
// must not use it again.
std::string lista(ArrULong *arr)
{
    std::string s;
    for (ubulong i = 0; i < arr_NumElemsULong(arr); i++)
        s += (i > 0 ? "," : "") + n(arr_GetULong(arr, i));
    arr_DestruyeULong(&arr);
    return "[" + s + "]";
}

// The caller passes no array. The behaviour makes one, the callback appends to it, and it comes
// back to the caller, who must destroy it; lista does that here.
TEST_F(LtCompor, DespleReachesTheFormGivenAndMakesTheParentArray)
{
    ltdesple_t *plano = ltdesple_nousar_crea_desplegable(plegable, padres, cambia<1>, cambia<2>);
    ltdesple_t *extra = ltdesple_nousar_crea_desplegable_datextra(plegable_x, padres_x, cambia_x<1>, cambia_x<2>);
    ltdesple_t *no = ltdesple_nousar_crea_no_desplegable();
    UBBOOL a = 7, p = 7;
    comprueba({
        { "plain folds", [&] { UBBOOL r = ltdesple_es_plegable_desplegable(plano, D, X, FALSO, 3, &a, &p); return b(r) + b(a) + b(p); }, "CIERTOCIERTOFALSO", "f(D,0,3)" },
        { "plain parents", [&] { return lista(ltdesple_anyade_padres_en_arbol(plano, D, X, CIERTO, 5)); }, "[4,0]", "pa(D,0,1,5)" },
        { "plain unfold", [&] { ltdesple_despliega(plano, D, X, FALSO, 2); return std::string(); }, "", "c1(D,0,2)" },
        { "plain fold", [&] { ltdesple_pliega(plano, D, X, FALSO, 2); return std::string(); }, "", "c2(D,0,2)" },
        { "extra folds", [&] { UBBOOL r = ltdesple_es_plegable_desplegable(extra, D, X, FALSO, 3, &a, &p); return b(r) + b(a) + b(p); }, "CIERTOFALSOCIERTO", "fx(D,X,0,3)" },
        { "extra parents", [&] { return lista(ltdesple_anyade_padres_en_arbol(extra, D, X, FALSO, 5)); }, "[8]", "pax(D,X,0,0,5)" },
        { "extra unfold", [&] { ltdesple_despliega(extra, D, X, FALSO, 2); return std::string(); }, "", "cx1(D,X,0,2)" },
        { "extra fold", [&] { ltdesple_pliega(extra, D, X, CIERTO, 2); return std::string(); }, "", "cx2(D,X,1,2)" },
    });
    EXPECT_ERROR_INTERNO(ltdesple_pliega(no, D, X, FALSO, 0), "desple->hay_elementos_desplegables == CIERTO");
    // With folding off there is no empty array as a default: asking for the parents is an error,
    // as folding is.
    EXPECT_ERROR_INTERNO(ltdesple_anyade_padres_en_arbol(no, D, X, FALSO, 0), "desple->hay_elementos_desplegables == CIERTO");
    EXPECT_EQ(ltdesple_hay_elementos_desplegables(no), FALSO);
    ltdesple_destruye(&plano);
    ltdesple_destruye(&extra);
    ltdesple_destruye(&no);
}

int g_imagen;
// The address of an integer used as an image. It is compared with what comes back and not drawn or
// read.
Imagen_t *const IMG = reinterpret_cast<Imagen_t *>(&g_imagen);
Imagen_t *icono(void *d, UBBOOL m, ubulong l) { apunta("i", { nombre(d), n(m), n(l) }); return IMG; }
Imagen_t *icono_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("ix", { nombre(d), nombre(x), n(m), n(l) }); return IMG; }

// Whether an icon is shown may be asked of a list without icons and gives FALSO. Asking for the
// image is then an error, so a caller has to ask the first question before the second.
TEST_F(LtCompor, IconoAnswersFalseWithoutIconsAndAssertsForTheImage)
{
    lticono_t *plano = lticono_nousar_crea_con_iconos(puede<1>, icono);
    lticono_t *extra = lticono_nousar_crea_con_iconos_datextra(puede_x<0>, icono_x);
    lticono_t *no = lticono_nousar_crea_sin_iconos();
    comprueba({
        { "plain shows", [&] { return b(lticono_mostrar_icono(plano, D, X, FALSO, 1)); }, "CIERTO", "p(D,0,1)" },
        { "plain image", [&] { return std::string(lticono_icono(plano, D, X, FALSO, 1) == IMG ? "img" : "?"); }, "img", "i(D,0,1)" },
        { "extra shows", [&] { return b(lticono_mostrar_icono(extra, D, X, CIERTO, 2)); }, "FALSO", "px(D,X,1,2)" },
        { "extra image", [&] { return std::string(lticono_icono(extra, D, X, FALSO, 1) == IMG ? "img" : "?"); }, "img", "ix(D,X,0,1)" },
        { "off shows", [&] { return b(lticono_mostrar_icono(no, D, X, FALSO, 1)); }, "FALSO", "" },
    });
    EXPECT_ERROR_INTERNO(lticono_icono(no, D, X, FALSO, 0), "lticono->tiene_iconos == CIERTO");
    lticono_destruye(&plano);
    lticono_destruye(&extra);
    lticono_destruye(&no);
}

// A null background or line callback is allowed and gives LTCOLOR_SIN_COLOR without a journal
// entry. The text colour is the one that must be given, unless the behaviour is created without
// colours at all.
TEST_F(LtCompor, ColorAnswersNoColourWhereNothingIsGiven)
{
    // The three numbers differ so that each colour is traced to its callback: 0xFF comes back as
    // 255 and 0x10 as 16. In the _datextra form 0x20 gives 32 and 0x30 gives 48.
    ltcolor_t *plano = ltcolor_nousar_crea(nullptr, numero<0xFF>, numero<0x10>);
    ltcolor_t *extra = ltcolor_nousar_crea_datextra(numero_x<0x20>, numero_x<0x30>, nullptr);
    ltcolor_t *no = ltcolor_nousar_crea_sin_color();
    // Taken from the constant, so the expected texts follow it if its value changes.
    const std::string sin = n(LTCOLOR_SIN_COLOR);
    comprueba({
        { "plain background absent", [&] { return n(ltcolor_color_fondo(plano, D, X, FALSO, 1)); }, sin, "" },
        { "plain text", [&] { return n(ltcolor_color_texto(plano, D, X, FALSO, 1)); }, "255", "n(D,0,1)" },
        { "plain line", [&] { return n(ltcolor_color_linea(plano, D, X, CIERTO, 2)); }, "16", "n(D,1,2)" },
        { "extra background", [&] { return n(ltcolor_color_fondo(extra, D, X, FALSO, 1)); }, "32", "nx(D,X,0,1)" },
        { "extra text", [&] { return n(ltcolor_color_texto(extra, D, X, FALSO, 1)); }, "48", "nx(D,X,0,1)" },
        { "extra line absent", [&] { return n(ltcolor_color_linea(extra, D, X, FALSO, 1)); }, sin, "" },
        { "off text", [&] { return n(ltcolor_color_texto(no, D, X, FALSO, 1)); }, sin, "" },
        { "off background", [&] { return n(ltcolor_color_fondo(no, D, X, FALSO, 1)); }, sin, "" },
    });
    EXPECT_ERROR_INTERNO(ltcolor_nousar_crea(numero<1>, nullptr, nullptr), "(color_texto) != NULL");
    ltcolor_destruye(&plano);
    ltcolor_destruye(&extra);
    ltcolor_destruye(&no);
}

// Ends in a letter outside ASCII, which texto turns into '#'. The wide message must therefore come
// through as "mal #", which would not be so if it had been cut short.
wchar_t *mensaje(void *d, UBBOOL m, ubulong l) { apunta("m", { nombre(d), n(m), n(l) }); return widestr_copia(L"mal \u00e9"); }
// The 8-bit form of the message. The behaviour answers in wide characters whichever form it was
// given, so this one is converted on the way.
char *mensaje_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("mx", { nombre(d), nombre(x), n(m), n(l) }); return cad_copia_cadena("mal 8"); }
wchar_t *mensaje_xu(void *d, void *x, UBBOOL m, ubulong l) { apunta("mxu", { nombre(d), nombre(x), n(m), n(l) }); return widestr_copia(L"mal u"); }

// Takes over the wide text and destroys it. Characters from 128 up become '#', and a null pointer
// becomes "<NULL>", which keeps a missing text distinct from an empty one.
std::string texto(wchar_t *t)
{
    std::string s;
    for (const wchar_t *p = t; p != nullptr && *p != 0; p++)
        s += *p < 128 ? (char)*p : '#';
    if (t == nullptr) s = "<NULL>";
    widestr_destruye(&t);
    return s;
}

TEST_F(LtCompor, CorrecConvertsTheEightBitMessageAndAssertsTheFlag)
{
    ltcorrec_t *plano = ltcorrec_nousar_crea(puede<0>, mensaje);
    // The message callback comes in an 8-bit and a wide form. One of the two must be given, and
    // the other left null.
    ltcorrec_t *extra8 = ltcorrec_nousar_crea_datextra(puede_x<1>, mensaje_x, nullptr);
    ltcorrec_t *extrau = ltcorrec_nousar_crea_datextra(puede_x<1>, nullptr, mensaje_xu);
    ltcorrec_t *no = ltcorrec_nousar_crea_sin_correc();
    comprueba({
        { "plain correct", [&] { return b(ltcorrec_es_linea_correcta(plano, D, X, FALSO, 1)); }, "FALSO", "p(D,0,1)" },
        { "plain message", [&] { return texto(ltcorrec_mensaje_linea_incorrecta(plano, D, X, FALSO, 1)); }, "mal #", "m(D,0,1)" },
        { "extra correct", [&] { return b(ltcorrec_es_linea_correcta(extra8, D, X, FALSO, 1)); }, "CIERTO", "px(D,X,0,1)" },
        { "extra 8-bit message", [&] { return texto(ltcorrec_mensaje_linea_incorrecta(extra8, D, X, FALSO, 1)); }, "mal 8", "mx(D,X,0,1)" },
        { "extra wide message", [&] { return texto(ltcorrec_mensaje_linea_incorrecta(extrau, D, X, CIERTO, 4)); }, "mal u", "mxu(D,X,1,4)" },
    });
    EXPECT_ERROR_INTERNO(ltcorrec_es_linea_correcta(no, D, X, FALSO, 0), "correc->hay_elementos_correc == CIERTO");
    EXPECT_ERROR_INTERNO(ltcorrec_mensaje_linea_incorrecta(no, D, X, FALSO, 0), "correc->hay_elementos_correc == CIERTO");
    // Both message forms at once are refused, and so is giving neither, in the next line.
    EXPECT_ERROR_INTERNO_CONTIENE(ltcorrec_nousar_crea_datextra(puede_x<1>, mensaje_x, mensaje_xu), "mensaje_linea_incorrecta_datextra");
    EXPECT_ERROR_INTERNO_CONTIENE(ltcorrec_nousar_crea_datextra(puede_x<1>, nullptr, nullptr), "mensaje_linea_incorrecta_datextra");
    EXPECT_EQ(ltcorrec_hay_elementos_correc(no), FALSO);
    ltcorrec_destruye(&plano);
    ltcorrec_destruye(&extra8);
    ltcorrec_destruye(&extrau);
    ltcorrec_destruye(&no);
}

// Takes no line, since the question is which line is the current one; the journal entry has just
// the document and the mode.
ubulong marcada(void *d, UBBOOL m) { apunta("lm", { nombre(d), n(m) }); return 6; }
ubulong marcada_x(void *d, void *x, UBBOOL m) { apunta("lmx", { nombre(d), nombre(x), n(m) }); return 7; }
// Sets the output to CIERTO, while the cases start from FALSO, so the answer shows that the
// pointer reached the callback.
void marca(void *d, UBBOOL m, ubulong l, UBBOOL *c) { apunta("mk", { nombre(d), n(m), n(l) }); *c = CIERTO; }
void marca_x(void *d, void *x, UBBOOL m, ubulong l, UBBOOL *c) { apunta("mkx", { nombre(d), nombre(x), n(m), n(l) }); *c = CIERTO; }

// Marking is the family that accepts all its calls with the feature off. The current line is then
// 0 and marking reports no change, so callers need not check a flag first.
TEST_F(LtCompor, MarcaAnswersLineZeroAndNoChangeWhenOff)
{
    ltmarca_t *plano = ltmarca_nousar_crea_marcable(marcada, marca);
    ltmarca_t *extra = ltmarca_nousar_crea_marcable_datextra(marcada_x, marca_x);
    ltmarca_t *no = ltmarca_nousar_crea_no_marcable();
    // Reset inside each case that uses it. The "off mark" case sets it to CIERTO beforehand, so
    // the expected FALSO must have been written by ltmarca itself and not left over.
    UBBOOL c = 7;
    comprueba({
        { "plain current", [&] { return n(ltmarca_linea_marcada(plano, D, X, CIERTO)); }, "6", "lm(D,1)" },
        { "plain mark", [&] { c = FALSO; ltmarca_marca_linea(plano, D, X, FALSO, 3, &c); return b(c); }, "CIERTO", "mk(D,0,3)" },
        { "extra current", [&] { return n(ltmarca_linea_marcada(extra, D, X, FALSO)); }, "7", "lmx(D,X,0)" },
        { "extra mark", [&] { c = FALSO; ltmarca_marca_linea(extra, D, X, FALSO, 3, &c); return b(c); }, "CIERTO", "mkx(D,X,0,3)" },
        { "off current", [&] { return n(ltmarca_linea_marcada(no, D, X, FALSO)); }, "0", "" },
        { "off mark", [&] { c = CIERTO; ltmarca_marca_linea(no, D, X, FALSO, 3, &c); return b(c); }, "FALSO", "" },
    });
    // The output pointer is required even with marking off, because the report of no change is
    // written through it.
    EXPECT_ERROR_INTERNO(ltmarca_marca_linea(no, D, X, FALSO, 3, nullptr), "(cambios) != NULL");
    ltmarca_destruye(&plano);
    ltmarca_destruye(&extra);
    ltmarca_destruye(&no);
}

// Adds 1 to the target, and the _datextra version adds 2, so a move to 5 gives 6 or 7 depending on
// which form was reached.
ubulong posicion(void *d, UBBOOL m, ubulong l, ubulong dst) { apunta("pos", { nombre(d), n(m), n(l), n(dst) }); return dst + 1; }
ubulong posicion_x(void *d, void *x, UBBOOL m, ubulong l, ubulong dst) { apunta("posx", { nombre(d), nombre(x), n(m), n(l), n(dst) }); return dst + 2; }
void mueve(void *d, UBBOOL m, ubulong l, ubulong dst) { apunta("mv", { nombre(d), n(m), n(l), n(dst) }); }
void mueve_x(void *d, void *x, UBBOOL m, ubulong l, ubulong dst) { apunta("mvx", { nombre(d), nombre(x), n(m), n(l), n(dst) }); }
// Receives the dragged line first and the target second, each with its own document and mode. It
// returns 9 and sets *mas to 2, which the case writes as "9+2"; the _datextra version gives "8+3".
ubulong pos_otro(void *d, UBBOOL m, ubulong l, void *d2, UBBOOL m2, ubulong l2, ubulong *mas)
{ apunta("po", { nombre(d), n(m), n(l), nombre(d2), n(m2), n(l2) }); *mas = 2; return 9; }
ubulong pos_otro_x(void *d, void *x, UBBOOL m, ubulong l, void *d2, void *x2, UBBOOL m2, ubulong l2, ubulong *mas)
{ apunta("pox", { nombre(d), nombre(x), n(m), n(l), nombre(d2), nombre(x2), n(m2), n(l2) }); *mas = 3; return 8; }
void ins_otro(void *d, UBBOOL m, ubulong l, void *d2, UBBOOL m2, ubulong l2) { apunta("io", { nombre(d), n(m), n(l), nombre(d2), n(m2), n(l2) }); }
void ins_otro_x(void *d, void *x, UBBOOL m, ubulong l, void *d2, void *x2, UBBOOL m2, ubulong l2)
{ apunta("iox", { nombre(d), nombre(x), n(m), n(l), nombre(d2), nombre(x2), n(m2), n(l2) }); }

TEST_F(LtCompor, MuevePassesEachDocumentWithItsOwnDatumAndRefusesWhatItsFlagsForbid)
{
    // Can move within its document but has no callbacks for another one. Its copy permission must
    // answer FALSO without calling anything, and the two calls that work on another document must
    // assert.
    ltmueve_t *mover = ltmueve_nousar_crea_mover_en_documento(puede<1>, posicion, mueve);
    ltmueve_t *ambos = ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento(puede<1>, posicion, mueve, puede<0>, pos_otro, ins_otro);
    // The two permissions are the reverse of those in ambos. With X and X2 passed in all the
    // calls, the plain callbacks must receive neither, and these must receive X after D and X2
    // after D2.
    ltmueve_t *ambos_x = ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento_datextra(puede_x<0>, posicion_x, mueve_x, puede_x<1>, pos_otro_x, ins_otro_x);
    ltmueve_t *no = ltmueve_nousar_crea_sin_mover_ni_copiar();
    // Shared by the cases on another document; each call overwrites it and the value is put in the
    // text straight after.
    ubulong mas = 0;
    comprueba({
        { "can move", [&] { return b(ltmueve_puede_mover_en_documento(mover, D, X, FALSO, 1)); }, "CIERTO", "p(D,0,1)" },
        { "position", [&] { return n(ltmueve_posicion_insercion_en_documento(mover, D, X, FALSO, 1, 5)); }, "6", "pos(D,0,1,5)" },
        { "move", [&] { ltmueve_mueve_en_documento(mover, D, X, CIERTO, 1, 5); return std::string(); }, "", "mv(D,1,1,5)" },
        { "move only: cannot copy", [&] { return b(ltmueve_puede_copiar_a_otro_documento(mover, D, X, FALSO, 1)); }, "FALSO", "" },
        { "plain other position", [&] { ubulong r = ltmueve_posicion_insercion_en_otro_documento(ambos, D, X, FALSO, 1, D2, X2, CIERTO, 4, &mas); return n(r) + "+" + n(mas); }, "9+2", "po(D,0,1,D2,1,4)" },
        { "plain other insert", [&] { ltmueve_inserta_en_otro_documento(ambos, D, X, CIERTO, 1, D2, X2, FALSO, 4); return std::string(); }, "", "io(D,1,1,D2,0,4)" },
        { "extra position", [&] { return n(ltmueve_posicion_insercion_en_documento(ambos_x, D, X, FALSO, 1, 5)); }, "7", "posx(D,X,0,1,5)" },
        { "extra other position", [&] { ubulong r = ltmueve_posicion_insercion_en_otro_documento(ambos_x, D, X, FALSO, 1, D2, X2, CIERTO, 4, &mas); return n(r) + "+" + n(mas); }, "8+3", "pox(D,X,0,1,D2,X2,1,4)" },
        { "extra other insert", [&] { ltmueve_inserta_en_otro_documento(ambos_x, D, X, CIERTO, 1, D2, X2, FALSO, 4); return std::string(); }, "", "iox(D,X,1,1,D2,X2,0,4)" },
        { "off move", [&] { return b(ltmueve_puede_mover_en_documento(no, D, X, FALSO, 1)); }, "FALSO", "" },
        { "off copy", [&] { return b(ltmueve_puede_copiar_a_otro_documento(no, D, X, FALSO, 1)); }, "FALSO", "" },
    });
    // The permissions of these same behaviours answer FALSO, but computing a position or making a
    // move that they do not allow is an error.
    EXPECT_ERROR_INTERNO(ltmueve_posicion_insercion_en_documento(no, D, X, FALSO, 1, 1), "");
    EXPECT_ERROR_INTERNO(ltmueve_mueve_en_documento(no, D, X, FALSO, 1, 1), "");
    EXPECT_ERROR_INTERNO(ltmueve_inserta_en_otro_documento(mover, D, X, FALSO, 1, D2, X2, FALSO, 1), "");
    EXPECT_ERROR_INTERNO(ltmueve_posicion_insercion_en_otro_documento(mover, D, X, FALSO, 1, D2, X2, FALSO, 1, &mas), "");
    // The last case reached no callback, so the journal shows that the four refused calls did not
    // reach one either.
    EXPECT_EQ(g_diario, "");
    ltmueve_destruye(&mover);
    ltmueve_destruye(&ambos);
    ltmueve_destruye(&ambos_x);
    ltmueve_destruye(&no);
}

int g_panel;
// Compared by address like IMG; no real panel is created for this test.
Panel_t *const PANEL = reinterpret_cast<Panel_t *>(&g_panel);
// Writes just the first flag, and the _datextra version just the second. The flag that is not
// written keeps the FALSO set by the case, so exchanging the two pointers would show as a
// different text.
Panel_t *panel(void *d, UBBOOL m, ubulong l, UBBOOL *ai, UBBOOL *at, void *ctx) { apunta("pn", { nombre(d), n(m), n(l), nombre(ctx) }); *ai = CIERTO; return PANEL; }
Panel_t *panel_x(void *d, void *x, UBBOOL m, ubulong l, UBBOOL *ai, UBBOOL *at, void *ctx) { apunta("pnx", { nombre(d), nombre(x), n(m), n(l), nombre(ctx) }); *at = CIERTO; return PANEL; }

TEST_F(LtCompor, PanelHandsTheContextThroughAndAssertsWithoutAPanel)
{
    ltpanel_t *plano = ltpanel_nousar_crea(panel);
    ltpanel_t *extra = ltpanel_nousar_crea_datextra(panel_x);
    ltpanel_t *no = ltpanel_nousar_crea_sin_panel();
    UBBOOL ai = FALSO, at = FALSO;
    // D2 is used as the context so that it can be told from the document D in the journal. Both
    // flags are reset first, because each callback writes just one of them.
    comprueba({
        { "plain", [&] { ai = at = FALSO; Panel_t *p = ltpanel_panel_edicion(plano, D, X, FALSO, 2, &ai, &at, D2); return std::string(p == PANEL ? "P" : "?") + b(ai) + b(at); }, "PCIERTOFALSO", "pn(D,0,2,D2)" },
        { "extra", [&] { ai = at = FALSO; Panel_t *p = ltpanel_panel_edicion(extra, D, X, CIERTO, 2, &ai, &at, D2); return std::string(p == PANEL ? "P" : "?") + b(ai) + b(at); }, "PFALSOCIERTO", "pnx(D,X,1,2,D2)" },
    });
    // The failing condition names the _datextra callback, although neither form was given here.
    EXPECT_ERROR_INTERNO(ltpanel_panel_edicion(no, D, X, FALSO, 0, &ai, &at, nullptr), "(lt_panel->panel_edicion_datextra) != NULL");
    ltpanel_destruye(&plano);
    ltpanel_destruye(&extra);
    ltpanel_destruye(&no);
}

ubulong pasa(void *d, ubulong l) { apunta("pi", { nombre(d), n(l) }); return l + 10; }
ubulong pasa_no(void *d, ubulong l) { apunta("pn", { nombre(d), n(l) }); return l + 20; }
ubulong pasa_x(void *d, void *x, ubulong l) { apunta("pix", { nombre(d), nombre(x), n(l) }); return l + 30; }
ubulong pasa_no_x(void *d, void *x, ubulong l) { apunta("pnx", { nombre(d), nombre(x), n(l) }); return l + 40; }
// Writes CIERTO and the _datextra version FALSO, while both answer CIERTO, so the output tells the
// two forms apart.
UBBOOL editable(void *d, UBBOOL m, ubulong l, UBBOOL *p) { apunta("ed", { nombre(d), n(m), n(l) }); *p = CIERTO; return CIERTO; }
UBBOOL editable_x(void *d, void *x, UBBOOL m, ubulong l, UBBOOL *p) { apunta("edx", { nombre(d), nombre(x), n(m), n(l) }); *p = FALSO; return CIERTO; }
// The new text goes into the journal as the last argument, which shows that it arrives whole after
// the line number.
void sustituye(void *d, UBBOOL m, ubulong l, const char *t) { apunta("su", { nombre(d), n(m), n(l), t }); }
void sustituye_x(void *d, void *x, UBBOOL m, ubulong l, const char *t) { apunta("sux", { nombre(d), nombre(x), n(m), n(l), t }); }

TEST_F(LtCompor, LineaAnswersItsDefaultsForEachMissingCallback)
{
    ltlinea_t *completo = ltlinea_nousar_crea_completo(pasa, pasa_no, editable, sustituye, numero<3>);
    ltlinea_t *completo_x = ltlinea_nousar_crea_completo_datextra(pasa_x, pasa_no_x, editable_x, sustituye_x, numero_x<4>);
    // Has the same callbacks as completo except the one for the number of lines, which then
    // defaults to 1 without a journal entry.
    ltlinea_t *defecto = ltlinea_nousar_crea_completo_seleccion_defecto(pasa, pasa_no, editable, sustituye);
    ltlinea_t *vacio = ltlinea_nousar_crea_vacio();
    // Here the plain editable callback is null and the _datextra one is used; giving both is
    // refused further down.
    ltlinea_t *solo_x = ltlinea_nousar_crea_editable(nullptr, editable_x);
    // The case with the empty behaviour sets this to 7 again and expects "FALSO7": when no
    // callback answers, the output is left alone and the caller must not rely on it.
    UBBOOL p = 7;
    comprueba({
        { "to insertion", [&] { return n(ltlinea_linea_al_pasar_a_insercion(completo, D, X, 1)); }, "11", "pi(D,1)" },
        { "out of insertion", [&] { return n(ltlinea_linea_al_pasar_a_no_insercion(completo, D, X, 1)); }, "21", "pn(D,1)" },
        { "editable", [&] { UBBOOL r = ltlinea_es_editable(completo, D, X, FALSO, 2, &p); return b(r) + b(p); }, "CIERTOCIERTO", "ed(D,0,2)" },
        { "replace", [&] { ltlinea_sustituye_linea(completo, D, X, CIERTO, 2, "abc"); return std::string(); }, "", "su(D,1,2,abc)" },
        { "group", [&] { return n(ltlinea_numero_de_lineas_a_seleccionar(completo, D, X, FALSO, 2)); }, "3", "n(D,0,2)" },
        { "extra to insertion", [&] { return n(ltlinea_linea_al_pasar_a_insercion(completo_x, D, X, 1)); }, "31", "pix(D,X,1)" },
        { "extra out of insertion", [&] { return n(ltlinea_linea_al_pasar_a_no_insercion(completo_x, D, X, 1)); }, "41", "pnx(D,X,1)" },
        { "extra replace", [&] { ltlinea_sustituye_linea(completo_x, D, X, FALSO, 2, "z"); return std::string(); }, "", "sux(D,X,0,2,z)" },
        { "extra group", [&] { return n(ltlinea_numero_de_lineas_a_seleccionar(completo_x, D, X, FALSO, 2)); }, "4", "nx(D,X,0,2)" },
        { "default group", [&] { return n(ltlinea_numero_de_lineas_a_seleccionar(defecto, D, X, FALSO, 2)); }, "1", "" },
        { "empty to insertion", [&] { return n(ltlinea_linea_al_pasar_a_insercion(vacio, D, X, 5)); }, "0", "" },
        { "empty out of insertion", [&] { return n(ltlinea_linea_al_pasar_a_no_insercion(vacio, D, X, 5)); }, "0", "" },
        { "empty editable", [&] { p = 7; UBBOOL r = ltlinea_es_editable(vacio, D, X, FALSO, 2, &p); return b(r) + n(p); }, "FALSO7", "" },
        { "empty replace", [&] { ltlinea_sustituye_linea(vacio, D, X, FALSO, 2, "x"); return std::string(); }, "", "" },
        { "only extra editable", [&] { UBBOOL r = ltlinea_es_editable(solo_x, D, X, FALSO, 2, &p); return b(r) + b(p); }, "CIERTOFALSO", "edx(D,X,0,2)" },
        { "switchable", [&] { return b(ltlinea_se_puede_cambiar_de_modo_de_insercion(completo_x)) + b(ltlinea_se_puede_cambiar_de_modo_de_insercion(vacio)); }, "CIERTOFALSO", "" },
    });
    // The two callbacks for a change of insertion mode go together, so giving the first without
    // the second is refused.
    EXPECT_ERROR_INTERNO_CONTIENE(ltlinea_nousar_crea_completo(pasa, nullptr, editable, sustituye, numero<1>), "linea_al_pasar_a_no_insercion");
    EXPECT_ERROR_INTERNO_CONTIENE(ltlinea_nousar_crea_editable(editable, editable_x), "es_editable_datextra");
    // Each pass destroys through a copy of the pointer. The copy is what gets cleared, so the five
    // variables still hold their old addresses and must not be used after the loop.
    for (ltlinea_t *l : { completo, completo_x, defecto, vacio, solo_x })
        ltlinea_destruye(&l);
}

// Receives just the document, since the number of buttons does not depend on a line.
ubulong botones(void *d) { apunta("nb", { nombre(d) }); return 3; }
// The last pointer is passed through from the caller; the test uses D2 for it so that it shows up
// separately from the document.
Imagen_t *icono_boton(void *d, ubulong bt, void *t) { apunta("ib", { nombre(d), n(bt), nombre(t) }); return IMG; }
UBBOOL activo_x(void *d, void *x, ubulong bt) { apunta("acx", { nombre(d), nombre(x), n(bt) }); return CIERTO; }
// The context comes before the document here, the reverse of the panel callback, where it comes
// last. The change is reported through the last argument, not through the returned value.
UBBOOL edicion(void *ctx, void *d, ubulong l, ubulong bt, UBBOOL *c) { apunta("eb", { nombre(ctx), nombre(d), n(l), n(bt) }); *c = CIERTO; return FALSO; }

TEST_F(LtCompor, BotonStoresWhatItIsGivenAndCountsNoButtonsWithoutThem)
{
    // Mixes the two forms in one behaviour: the enabled question is given as _datextra and the
    // edit as plain. So the first journal shows X and the second does not, though X is passed to
    // both calls.
    ltboton_t *con = ltboton_nousar_crea(botones, icono_boton, nullptr, activo_x, edicion, nullptr);
    // Without callbacks the count is 0, so a loop over the buttons does nothing. Asking for an
    // icon anyway is an error, as there is no image to answer with.
    ltboton_t *sin = ltboton_nousar_crea_sin_botones();
    // Set by the edit callback; the value the edit returns is ignored in that case and this one is
    // checked.
    UBBOOL c = FALSO;
    comprueba({
        { "count", [&] { return n(ltboton_numero_de_botones_menu(con, D)); }, "3", "nb(D)" },
        { "icon", [&] { return std::string(ltboton_icono_boton_menu(con, D, 2, D2) == IMG ? "img" : "?"); }, "img", "ib(D,2,D2)" },
        { "enabled", [&] { return b(ltboton_boton_menu_esta_activo(con, D, X, 1)); }, "CIERTO", "acx(D,X,1)" },
        { "edit", [&] { ltboton_edicion_boton_menu(con, D2, D, X, 4, 1, &c); return b(c); }, "CIERTO", "eb(D2,D,4,1)" },
        { "no buttons", [&] { return n(ltboton_numero_de_botones_menu(sin, D)); }, "0", "" },
    });
    EXPECT_ERROR_INTERNO(ltboton_icono_boton_menu(sin, D, 0, nullptr), "(botones->icono_boton_menu) != NULL");
    ltboton_destruye(&con);
    ltboton_destruye(&sin);
}

wchar_t *primero(void *d, UBBOOL m, ubulong l) { apunta("t1", { nombre(d), n(m), n(l) }); return widestr_copia(L"uno"); }
// Gives both a text and a number, which the case writes as "dos/42".
wchar_t *segundo_x(void *d, void *x, UBBOOL m, ubulong l, ubulong *v) { apunta("t2x", { nombre(d), nombre(x), n(m), n(l) }); *v = 42; return widestr_copia(L"dos"); }
wchar_t *primero_x(void *d, void *x, UBBOOL m, ubulong l) { apunta("t1x", { nombre(d), nombre(x), n(m), n(l) }); return widestr_copia(L"unox"); }
// Puts empty and null entries at the start, in the middle and at the end, around "a" and "b". Of
// the five, the two real texts must be left, in the same order.
ArrCadena *buscar(void *d, UBBOOL m, ubulong l)
{
    apunta("tb", { nombre(d), n(m), n(l) });
    ArrCadena *arr = arr_CreaCadena(0);
    for (const char *t : { "", "a", (const char *)nullptr, "b", "" })
        arr_AppendCadena(arr, t);
    return arr;
}
// Leaves no journal entry, which is why its case expects an empty journal although the callback
// does run. When nothing is left after dropping its entries, the result must be an empty array.
ArrCadena *buscar_vacios(void *d, UBBOOL m, ubulong l)
{
    ArrCadena *arr = arr_CreaCadena(0);
    arr_AppendCadena(arr, "");
    arr_AppendCadena(arr, nullptr);
    return arr;
}

// Takes over the array and destroys it. The separator goes before each entry but the first, so an
// empty entry stays visible: one empty text and "q" give "[|q]".
std::string textos(ArrCadena *arr)
{
    std::string s;
    for (ubulong i = 0; i < arr_NumElemsCadena(arr); i++) {
        const char *t = arr_GetCadena(arr, i);
        s += std::string(i > 0 ? "|" : "") + (t != nullptr ? t : "<NULL>");
    }
    arr_DestruyeCadena(&arr);
    return "[" + s + "]";
}

TEST_F(LtCompor, TextoGivesEmptyDefaultsAndDropsEmptySearchTexts)
{
    lttexto_t *plano = lttexto_nousar_crea(primero, nullptr, buscar);
    lttexto_t *extra = lttexto_nousar_crea_datextra(primero_x, segundo_x, nullptr);
    lttexto_t *vacios = lttexto_nousar_crea(primero, nullptr, buscar_vacios);
    // The case without a second text resets this to 7 and expects "/7": the text is empty but not
    // null, and the value is not written.
    ubulong v = 7;
    // Missing callbacks give empty results that the caller must still destroy. A missing search
    // callback gives an empty array, and it is also what makes the last case answer that the list
    // is not searchable.
    comprueba({
        { "plain first", [&] { return texto(lttexto_texto_primero(plano, D, X, FALSO, 1)); }, "uno", "t1(D,0,1)" },
        { "no second", [&] { v = 7; std::string t = texto(lttexto_texto_segundo(plano, D, X, FALSO, 1, &v)); return t + "/" + n(v); }, "/7", "" },
        { "search", [&] { return textos(lttexto_texto_buscar(plano, D, X, CIERTO, 2)); }, "[a|b]", "tb(D,1,2)" },
        { "only empty entries", [&] { return textos(lttexto_texto_buscar(vacios, D, X, CIERTO, 2)); }, "[]", "" },
        { "extra first", [&] { return texto(lttexto_texto_primero(extra, D, X, FALSO, 1)); }, "unox", "t1x(D,X,0,1)" },
        { "extra second", [&] { std::string t = texto(lttexto_texto_segundo(extra, D, X, FALSO, 1, &v)); return t + "/" + n(v); }, "dos/42", "t2x(D,X,0,1)" },
        { "no search", [&] { return textos(lttexto_texto_buscar(extra, D, X, FALSO, 1)); }, "[]", "" },
        { "searchable", [&] { return b(lttexto_se_puede_buscar_texto(plano)) + b(lttexto_se_puede_buscar_texto(extra)); }, "CIERTOFALSO", "" },
    });
    // The first text is required, even when a search callback is given.
    EXPECT_ERROR_INTERNO(lttexto_nousar_crea(nullptr, nullptr, buscar), "(texto_primero) != NULL");
    lttexto_destruye(&plano);
    lttexto_destruye(&extra);
    lttexto_destruye(&vacios);
}

// Empty and null texts are dropped when creating and when appending. Numbers count as text in all
// cases, so the value 0 adds "0".
TEST_F(LtCompor, SearchTextBuildersNeverAddEmptyTexts)
{
    // Used by a case through a reference, so it has to live until comprueba has run all of them
    // and is destroyed after that.
    ArrDouble *valores = arr_CreaDouble(0);
    arr_AppendDouble(valores, 1.5);
    arr_AppendDouble(valores, -2.25);
    // Appending from a const array leaves the source as it was, its empty entry included; the
    // taking form destroys the source and clears the pointer, even if it was empty. The last
    // argument for doubles and points is the number of decimals: 1.5 with two gives 1.50. Points
    // add x and then y, and 3.25 with one decimal is expected as 3.2.
    std::vector<Caso> casos = {
        { "none", [] { return textos(lttexto_crea_texto_buscar_0()); }, "[]", "" },
        { "one", [] { return textos(lttexto_crea_texto_buscar_1("x")); }, "[x]", "" },
        { "one empty", [] { return textos(lttexto_crea_texto_buscar_1("")); }, "[]", "" },
        { "one absent", [] { return textos(lttexto_crea_texto_buscar_1(nullptr)); }, "[]", "" },
        { "two", [] { return textos(lttexto_crea_texto_buscar_2("x", "y")); }, "[x|y]", "" },
        { "two, first empty", [] { return textos(lttexto_crea_texto_buscar_2("", "y")); }, "[y]", "" },
        { "append", [] { ArrCadena *a = lttexto_crea_texto_buscar_1("x"); lttexto_append_texto_buscar(a, "z"); lttexto_append_texto_buscar(a, ""); return textos(a); }, "[x|z]", "" },
        { "append wide", [] { ArrCadena *a = lttexto_crea_texto_buscar_0(); lttexto_append_texto_buscar_u(a, L"w"); lttexto_append_texto_buscar_u(a, L""); lttexto_append_texto_buscar_u(a, nullptr); return textos(a); }, "[w]", "" },
        { "append const", [] { ArrCadena *a = lttexto_crea_texto_buscar_1("x"); ArrCadena *o = arr_CreaCadena(0); arr_AppendCadena(o, ""); arr_AppendCadena(o, "q"); lttexto_append_textos_buscar_const(a, o); std::string r = textos(o); return textos(a) + r; }, "[x|q][|q]", "" },
        { "append taking", [] { ArrCadena *a = lttexto_crea_texto_buscar_0(); ArrCadena *o = lttexto_crea_texto_buscar_2("r", "s"); lttexto_append_textos_buscar(a, &o); return textos(a) + (o == nullptr ? "cleared" : "kept"); }, "[r|s]cleared", "" },
        { "append taking nothing", [] { ArrCadena *a = lttexto_crea_texto_buscar_0(); ArrCadena *o = lttexto_crea_texto_buscar_0(); lttexto_append_textos_buscar(a, &o); return textos(a) + (o == nullptr ? "cleared" : "kept"); }, "[]cleared", "" },
        { "ulong", [] { ArrCadena *a = lttexto_crea_texto_buscar_0(); lttexto_append_valor_ulong(a, 4294967295u); lttexto_append_valor_ulong(a, 0); return textos(a); }, "[4294967295|0]", "" },
        { "doubles", [&] { ArrCadena *a = lttexto_crea_texto_buscar_0(); lttexto_append_valores_double(a, valores, 2); lttexto_append_valor_double(a, 1234567.0, 0); return textos(a); }, "[1.50|-2.25|1234567]", "" },
        { "points", [&] { ArrCadena *a = lttexto_crea_texto_buscar_0(); ArrPunto2D *p = arr_CreaPunto2D(0); arr_AppendPunto2D(p, 1.5, -2); arr_AppendPunto2D(p, 0, 3.25); lttexto_append_valores_pto2D(a, p, 1); arr_DestruyePunto2D(&p); return textos(a); }, "[1.5|-2.0|0.0|3.2]", "" },
    };
    comprueba(casos);
    arr_DestruyeDouble(&valores);
    // Still belongs to the test after the refused call, so it is destroyed here.
    ArrCadena *a = lttexto_crea_texto_buscar_0();
    EXPECT_ERROR_INTERNO(lttexto_append_textos_buscar(a, nullptr), "(texto_buscar_aux) != NULL");
    arr_DestruyeCadena(&a);
}

// A document with one part that is saved and one that is not, so that two documents can be equal
// by one way of comparing and different by the other.
struct Documento {
    ubulong clave;
    int sin_grabar;  // left out of what graba writes
};

void graba(const void *dato, ubixsave_t *salida)
{
    const Documento *doc = static_cast<const Documento *>(dato);
    // Key 0 writes nothing at all, which gives the cases of an empty output on one side or on
    // both.
    if (doc->clave != 0)
        ubixsave_graba_ulong(doc->clave, salida);
}

// Looks just at the part that graba leaves out and ignores the key, so the two comparers have no
// field in common. The journal entry shows when this function was the one used.
UBBOOL iguales(const void *a, const void *b)
{
    apunta("ig", {});
    return static_cast<const Documento *>(a)->sin_grabar == static_cast<const Documento *>(b)->sin_grabar ? CIERTO : FALSO;
}

// Each row expects opposite answers from the two comparers, so neither could pass in place of the
// other. Keys 5 and 5 write the same bytes while the other fields, 1 and 2, differ; two zero keys
// both write nothing and count as equal bytes.
TEST_F(LtCompor, CompareByIgualesOrByTheBytesWritten)
{
    struct CasoCompara {
        const char *nombre;
        Documento a, b;
        UBBOOL por_bytes, por_iguales;
    } casos[] = {
        { "same bytes, other contents", { 5, 1 }, { 5, 2 }, CIERTO, FALSO },
        { "other bytes, same contents", { 5, 1 }, { 6, 1 }, FALSO, CIERTO },
        { "both write nothing", { 0, 1 }, { 0, 2 }, CIERTO, FALSO },
        { "one writes nothing", { 0, 1 }, { 7, 1 }, FALSO, CIERTO },
    };
    ltcompar_t *bytes = ltcompar_nousar_crea_compara_con_ubixsave(graba);
    ltcompar_t *func = ltcompar_nousar_crea_compara_con_iguales(iguales);
    for (const CasoCompara &c : casos) {
        SCOPED_TRACE(c.nombre);
        g_diario.clear();
        EXPECT_EQ(ltcompar_son_iguales(bytes, &c.a, &c.b), c.por_bytes);
        // Comparing by bytes must not call iguales; the journal was cleared at the start of the
        // row and is still empty here.
        EXPECT_EQ(g_diario, "");
        EXPECT_EQ(ltcompar_son_iguales(func, &c.a, &c.b), c.por_iguales);
        EXPECT_EQ(g_diario, "ig()");
    }
    // A null comparer is refused before the documents are looked at; there is no default way of
    // comparing them.
    EXPECT_ERROR_INTERNO(ltcompar_son_iguales(nullptr, &casos[0].a, &casos[0].b), "(compara) != NULL");
    EXPECT_ERROR_INTERNO(ltcompar_nousar_crea_compara_con_ubixsave(nullptr), "(graba) != NULL");
    ltcompar_destruye(&bytes);
    ltcompar_destruye(&func);
    EXPECT_EQ(bytes, nullptr);
    // Destroying cleared the pointer, so a second attempt is caught as a null comparer and does
    // not free the same memory twice.
    EXPECT_ERROR_INTERNO(ltcompar_destruye(&bytes), "(compara) != NULL");
}

} // namespace
