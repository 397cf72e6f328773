// Line cache: which questions are answered from the cache (the behaviour runs
// once per line) and which empty it (another document or insertion mode,
// every forwarded change, reported changes, accepted edit panels), the
// compound answers, and the edit-panel receivers once the cache is gone.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/ltbcache.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Only the addresses of these three integers matter. The callbacks below leave the document
// pointer unnamed and unread, so any distinct addresses serve as two documents and an extra datum.
// What the cache sees is whether D or D2 was passed, which is enough to test the switch from one
// document to another.
int g_doc, g_doc2, g_extra;
void *const D = &g_doc;
void *const D2 = &g_doc2;
void *const X = &g_extra;
// Calls counted by callback name. Indexing with a name that has not run yet creates the entry at
// 0, so a test can expect 0 for a callback that was not reached.
std::map<std::string, int> g_llamadas;
std::string g_sustituido;
// What marca and edicion report through their last argument; a test sets it before the call to
// choose between changed and unchanged.
UBBOOL g_cambios_marca = FALSO;
UBBOOL g_afecta_a_icono = FALSO, g_afecta_a_todo = FALSO;
Panel_t *g_panel = nullptr;

int g_imagen;
// A made-up image pointer: the tests compare it with what comes back and do not read through it.
Imagen_t *const IMG = reinterpret_cast<Imagen_t *>(&g_imagen);

// The key is the unqualified name of the enclosing function, so renaming a callback also means
// changing the strings the tests look up, such as "tabuladores" or "mostrar".
#define CUENTA() g_llamadas[__func__]++

ubulong tabuladores(void *, UBBOOL, ubulong l) { CUENTA(); return l + 1; }
UBBOOL puede(void *, UBBOOL, ubulong) { CUENTA(); return CIERTO; }
// Hook run inside cambia, after the call is counted. It lets a test ask the cache something while
// a change is still in progress; left empty, cambia just counts.
std::function<void()> g_durante_cambio;
void cambia(void *, UBBOOL, ubulong) { CUENTA(); if (g_durante_cambio) g_durante_cambio(); }
UBBOOL mostrar(void *, UBBOOL, ubulong) { CUENTA(); return CIERTO; }
Imagen_t *icono(void *, UBBOOL, ubulong) { CUENTA(); return IMG; }
UBBOOL seleccionable(void *, UBBOOL, ubulong l, UBBOOL *s) { CUENTA(); if (s != nullptr) *s = l == 1 ? CIERTO : FALSO; return l != 3 ? CIERTO : FALSO; }
UBBOOL correcta(void *, UBBOOL, ubulong l) { CUENTA(); return l != 2 ? CIERTO : FALSO; }
wchar_t *mensaje(void *, UBBOOL, ubulong) { CUENTA(); return widestr_copia(L"m"); }
UBBOOL plegable(void *, UBBOOL, ubulong l, UBBOOL *a, UBBOOL *p) { CUENTA(); *a = CIERTO; *p = FALSO; return l != 3 ? CIERTO : FALSO; }
void padres(void *, ArrULong *arr, ubulong, UBBOOL, ubulong l) { CUENTA(); arr_AppendULong(arr, l / 2); }
UBBOOL editable(void *, UBBOOL, ubulong l, UBBOOL *p) { CUENTA(); *p = CIERTO; return l != 3 ? CIERTO : FALSO; }
void sustituye(void *, UBBOOL, ubulong, const char *t) { CUENTA(); g_sustituido = t; }
ubulong pasa(void *, ubulong l) { CUENTA(); return l; }
wchar_t *primero(void *, UBBOOL, ubulong) { CUENTA(); return widestr_copia(L"uno"); }
// Grows by one with each run of segundo, so a stored value can be told from a fresh one. SetUp
// does not reset it, so tests must compare with an earlier answer and not with 10.
ubulong g_valor_segundo = 10;
wchar_t *segundo(void *, UBBOOL, ubulong, ubulong *v) { CUENTA(); *v = g_valor_segundo++; return widestr_copia(L"dos"); }
// The empty entry in the middle is there to be dropped: three go in and two are expected back from
// the cache.
ArrCadena *buscar(void *, UBBOOL, ubulong) { CUENTA(); ArrCadena *a = arr_CreaCadena(0); arr_AppendCadena(a, "b1"); arr_AppendCadena(a, ""); arr_AppendCadena(a, "b2"); return a; }
ubulong color(void *, UBBOOL, ubulong) { CUENTA(); return 0x123456; }
ubulong marcada(void *, UBBOOL) { CUENTA(); return 4; }
void marca(void *, UBBOOL, ubulong, UBBOOL *c) { CUENTA(); *c = g_cambios_marca; }
ubulong posicion(void *, UBBOOL, ubulong, ubulong d) { CUENTA(); return d; }
void mueve(void *, UBBOOL, ubulong, ubulong) { CUENTA(); }
ubulong pos_otro(void *, UBBOOL, ubulong, void *, UBBOOL, ubulong l2, ubulong *mas) { CUENTA(); *mas = 1; return l2; }
void ins_otro(void *, UBBOOL, ubulong, void *, UBBOOL, ubulong) { CUENTA(); }
// Hands out whatever panel the test put in g_panel, with the two flags that tell the cache what
// accepting the panel affects.
Panel_t *panel(void *, UBBOOL, ubulong, UBBOOL *ai, UBBOOL *at, void *) { CUENTA(); *ai = g_afecta_a_icono; *at = g_afecta_a_todo; return g_panel; }
ubulong num_botones(void *) { CUENTA(); return 2; }
Imagen_t *icono_boton(void *, ubulong, void *) { CUENTA(); return IMG; }
UBBOOL activo(void *, ubulong) { CUENTA(); return CIERTO; }
UBBOOL edicion(void *, void *, ubulong, ubulong, UBBOOL *c) { CUENTA(); *c = g_cambios_marca; return FALSO; }

// Builds a cache on the given document, not in insertion mode, with counting callbacks in each
// behaviour. The behaviours are passed by address and the cache takes them over, which is why
// nothing is destroyed here; the first and last pointers are checked to have been cleared.
ltbcache *crea_cache(void *dato)
{
    // Both changes share cambia, as do indenting and ticking below, so the count shows that a
    // change ran but not which one.
    ltbordup_t *bd = ltbordup_nousar_crea_borrable_duplicable(puede, puede, cambia, cambia);
    lttabula_t *tb = lttabula_nousar_crea_tabulable(tabuladores, puede, puede, cambia, cambia);
    ltdesple_t *ds = ltdesple_nousar_crea_desplegable(plegable, padres, cambia, cambia);
    ltselec_t *sl = ltselec_nousar_crea_seleccionable(seleccionable, cambia, cambia);
    lticono_t *ic = lticono_nousar_crea_con_iconos(mostrar, icono);
    ltmarca_t *mc = ltmarca_nousar_crea_marcable(marcada, marca);
    ltcolor_t *co = ltcolor_nousar_crea(color, color, nullptr);
    lttexto_t *tx = lttexto_nousar_crea(primero, segundo, buscar);
    ltcorrec_t *cr = ltcorrec_nousar_crea(correcta, mensaje);
    ltmueve_t *mv = ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento(puede, posicion, mueve, puede, pos_otro, ins_otro);
    ltlinea_t *li = ltlinea_nousar_crea_completo_seleccion_defecto(pasa, pasa, editable, sustituye);
    ltpanel_t *pn = ltpanel_nousar_crea(panel);
    ltboton_t *bt = ltboton_nousar_crea(num_botones, icono_boton, activo, nullptr, edicion, nullptr);
    ltbcache *cache = ltbcache_crea(dato, FALSO, &bd, &tb, &ds, &sl, &ic, &mc, &co, &tx, &cr, &mv, &li, &pn, &bt);
    EXPECT_EQ(bd, nullptr);
    EXPECT_EQ(bt, nullptr);
    return cache;
}

// Sum over all callbacks. Comparing it with 1 shows both that the expected callback ran and that
// no other one did.
int total()
{
    int t = 0;
    for (const auto &e : g_llamadas)
        t += e.second;
    return t;
}

// One memoised question, asked of the cache with a document and a mode.
struct Pregunta {
    const char *nombre;
    // Receives the cache, the document, the insertion mode and the line. The extra datum is fixed
    // to X inside each entry, so it plays no part in the hits and misses.
    std::function<void(ltbcache *, void *, UBBOOL, ubulong)> pregunta;
};

// Entries that receive a text or an array destroy it at once, since the caller owns what these
// questions return, on a hit as well as on a miss. The icon entry also checks the pointer each
// time, so a hit must give the same image as the first answer.
std::vector<Pregunta> preguntas()
{
    return {
        { "tab level", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { ltbcache_numero_tabuladores(c, d, X, m, l); } },
        { "shows icon", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { ltbcache_mostrar_icono(c, d, X, m, l); } },
        { "icon", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { EXPECT_EQ(ltbcache_icono_de_linea(c, d, X, m, l), IMG); } },
        { "correct", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { ltbcache_es_linea_correcta(c, d, X, m, l); } },
        { "check box", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { UBBOOL s; ltbcache_es_seleccionable(c, d, X, m, l, &s); } },
        { "folds", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { UBBOOL a, p; ltbcache_es_plegable_desplegable(c, d, X, m, l, &a, &p); } },
        { "editable", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { UBBOOL p; ltbcache_es_linea_editable(c, d, X, m, l, &p); } },
        { "first text", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { wchar_t *t = ltbcache_texto_primero(c, d, X, m, l); widestr_destruye(&t); } },
        { "second text", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { ubulong v = 0; wchar_t *t = ltbcache_texto_segundo(c, d, X, m, l, &v); widestr_destruye(&t); } },
        { "search texts", [](ltbcache *c, void *d, UBBOOL m, ubulong l) { ArrCadenaU *a = ltbcache_texto_buscar(c, d, X, m, l); arr_DestruyeCadenaU(&a); } },
    };
}

class LtbCache : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The counters and switches are globals shared by all the tests, so they are put back
        // before the cache is built. g_valor_segundo and g_sustituido keep their values from one
        // test to the next.
        VstTestToolkit::SetUp();
        g_llamadas.clear();
        g_cambios_marca = FALSO;
        g_afecta_a_icono = g_afecta_a_todo = FALSO;
        g_panel = nullptr;
        g_durante_cambio = nullptr;
        cache_ = crea_cache(D);
    }
    void TearDown() override
    {
        // Some tests destroy the cache themselves, which leaves the pointer null, and destroying
        // through a null pointer is an internal error.
        if (cache_ != nullptr)
            ltbcache_destruye(&cache_);
        VstTestToolkit::TearDown();
    }
    ltbcache *cache_ = nullptr;
};

TEST_F(LtbCache, EachMemoisedQuestionRunsTheBehaviourOncePerLineUntilTheCacheEmpties)
{
    for (const Pregunta &p : preguntas()) {
        SCOPED_TRACE(p.nombre);
        // The previous question left answers for D2 in insertion mode; each question starts from
        // an empty cache and a zero count.
        ltbcache_libera(cache_);
        g_llamadas.clear();
        p.pregunta(cache_, D, FALSO, 1);
        p.pregunta(cache_, D, FALSO, 1);
        EXPECT_EQ(total(), 1) << "a hit";
        p.pregunta(cache_, D, FALSO, 2);
        EXPECT_EQ(total(), 2) << "another line misses";
        p.pregunta(cache_, D2, FALSO, 1);
        EXPECT_EQ(total(), 3) << "another document empties";
        p.pregunta(cache_, D2, CIERTO, 1);
        EXPECT_EQ(total(), 4) << "another mode empties";
        p.pregunta(cache_, D2, CIERTO, 1);
        EXPECT_EQ(total(), 4);
        // The deletion itself calls cambia once and the question after it runs its behaviour
        // again, so the total goes from 4 to 6.
        ltbcache_borra(cache_, D2, X, CIERTO, 7);
        p.pregunta(cache_, D2, CIERTO, 1);
        EXPECT_EQ(total(), 6) << "a change empties";
    }
}

TEST_F(LtbCache, EveryForwardedChangeEmptiesTheCacheBeforeTheBehaviourRuns)
{
    // A second cache is needed for the last case, where a line is dragged from otro and inserted
    // into cache_. The list that receives the line is the one whose answers are checked.
    ltbcache *otro = crea_cache(D2);
    struct Cambio {
        const char *nombre;
        std::function<void()> cambia;
    } cambios[] = {
        { "delete", [&] { ltbcache_borra(cache_, D, X, FALSO, 1); } },
        { "duplicate", [&] { ltbcache_duplica(cache_, D, X, FALSO, 1); } },
        { "tick", [&] { ltbcache_selecciona(cache_, D, X, FALSO, 1); } },
        { "untick", [&] { ltbcache_deselecciona(cache_, D, X, FALSO, 1); } },
        { "unfold", [&] { ltbcache_despliega(cache_, D, X, FALSO, 1); } },
        { "fold", [&] { ltbcache_pliega(cache_, D, X, FALSO, 1); } },
        { "indent", [&] { ltbcache_tabula_derecha(cache_, D, X, FALSO, 1); } },
        { "outdent", [&] { ltbcache_tabula_izquierda(cache_, D, X, FALSO, 1); } },
        { "move", [&] { ltbcache_mueve_en_documento(cache_, D, X, FALSO, 1, 3); } },
        { "replace text", [&] { ltbcache_sustituye_linea(cache_, D, X, FALSO, 1, L"nuevo"); } },
        { "insert from another list", [&] { ltbcache_inserta_en_otro_documento(otro, D2, X, FALSO, 0, cache_, D, X, FALSO, 1); } },
    };
    for (const Cambio &c : cambios) {
        SCOPED_TRACE(c.nombre);
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        g_llamadas.clear();
        c.cambia();
        // Exactly one callback ran, whichever it was: cambia, mueve, sustituye or ins_otro. The
        // change has not caused any question to be asked again.
        EXPECT_EQ(total(), 1);
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        EXPECT_EQ(g_llamadas["tabuladores"], 1);
    }
    // The wide text given to the cache reaches the callback as an 8-bit string.
    EXPECT_EQ(g_sustituido, "nuevo");
    ltbcache_destruye(&otro);
}

TEST_F(LtbCache, ABehaviourCallingBackDuringAChangeSeesAnEmptiedCache)
{
    ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
    // Starts at -1 so that a hook that did not run cannot be taken for a hit (0) or a miss (1).
    int llamadas_durante = -1;
    g_durante_cambio = [&] {
        // Counts just the calls made by the nested question, as the level was already asked once
        // before the change began.
        int antes = g_llamadas["tabuladores"];
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        llamadas_durante = g_llamadas["tabuladores"] - antes;
    };
    ltbcache_tabula_derecha(cache_, D, X, FALSO, 1);
    // The hook holds references to this test's locals, so it is cleared before they go out of
    // scope.
    g_durante_cambio = nullptr;
    EXPECT_EQ(llamadas_durante, 1);
}

TEST_F(LtbCache, QuestionsThatAreNotCachedStillEmptyOnAnotherDocument)
{
    // This level is stored for D. The permission to delete is then asked about D2, so no later
    // answer may come from what was stored here.
    ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
    EXPECT_EQ(ltbcache_puede_borrar(cache_, D2, X, FALSO, 1), CIERTO);
    g_llamadas.clear();
    ltbcache_numero_tabuladores(cache_, D2, X, FALSO, 1);
    EXPECT_EQ(g_llamadas["tabuladores"], 1);
}

TEST_F(LtbCache, ButtonsAndTheCurrentLineNeverEmptyTheCache)
{
    // Stored for D outside insertion mode. The calls that follow pass D2, and the last one
    // insertion mode too, which for a memoised question would empty the cache.
    ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
    EXPECT_EQ(ltbcache_numero_de_botones_menu(cache_, D2), 2u);
    EXPECT_EQ(ltbcache_icono_boton_menu(cache_, D2, 1, nullptr), IMG);
    EXPECT_EQ(ltbcache_linea_marcada(cache_, D2, X, CIERTO), 4u);
    // Drops the calls made by the buttons and the current line, so the total below counts the
    // level question alone.
    g_llamadas.clear();
    ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
    EXPECT_EQ(total(), 0);
}

TEST_F(LtbCache, ReportedChangesEmptyTheCacheOnlyWhenTheyChangedTheDocument)
{
    // Each way of reporting a change is tried with both reports. The last field is how often the
    // level behaviour must run afterwards: 0 when the stored answer survived, 1 when it was
    // dropped.
    struct Caso {
        const char *nombre;
        UBBOOL cambios;
        bool marca;
        int llamadas_tabuladores;
    } casos[] = {
        { "marked, unchanged", FALSO, true, 0 },
        { "marked, changed", CIERTO, true, 1 },
        { "button edit, unchanged", FALSO, false, 0 },
        { "button edit, changed", CIERTO, false, 1 },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        g_cambios_marca = c.cambios;
        // 7 is neither CIERTO nor FALSO, so the check after the call also proves that the output
        // was written.
        UBBOOL cambios = 7;
        if (c.marca)
            ltbcache_marca_linea(cache_, D, X, FALSO, 1, &cambios);
        else
            ltbcache_edicion_boton_menu(cache_, D, X, FALSO, nullptr, 0, &cambios, 1);
        EXPECT_EQ(cambios, c.cambios);
        g_llamadas.clear();
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        EXPECT_EQ(g_llamadas["tabuladores"], c.llamadas_tabuladores);
    }
}

TEST_F(LtbCache, CompoundAnswersKeepTheirFurtherAnswersOnlyForCiertoAndLeaveOutputsOtherwise)
{
    UBBOOL s = 7;
    EXPECT_EQ(ltbcache_es_seleccionable(cache_, D, X, FALSO, 3, &s), FALSO);
    EXPECT_EQ(s, FALSO) << "left as the behaviour left it";
    s = 7;
    EXPECT_EQ(ltbcache_es_seleccionable(cache_, D, X, FALSO, 3, &s), FALSO);
    EXPECT_EQ(s, 7) << "untouched on a hit";
    EXPECT_EQ(ltbcache_es_seleccionable(cache_, D, X, FALSO, 1, &s), CIERTO);
    s = 7;
    EXPECT_EQ(ltbcache_es_seleccionable(cache_, D, X, FALSO, 1, &s), CIERTO);
    EXPECT_EQ(s, CIERTO) << "the stored tick";
    UBBOOL a = 7, p = 7;
    EXPECT_EQ(ltbcache_es_plegable_desplegable(cache_, D, X, FALSO, 1, &a, &p), CIERTO);
    a = p = 7;
    EXPECT_EQ(ltbcache_es_plegable_desplegable(cache_, D, X, FALSO, 1, &a, &p), CIERTO);
    EXPECT_EQ(a, CIERTO);
    EXPECT_EQ(p, FALSO);
    UBBOOL con_panel = 7;
    EXPECT_EQ(ltbcache_es_linea_editable(cache_, D, X, FALSO, 2, &con_panel), CIERTO);
    con_panel = 7;
    EXPECT_EQ(ltbcache_es_linea_editable(cache_, D, X, FALSO, 2, &con_panel), CIERTO);
    EXPECT_EQ(con_panel, CIERTO);
    // Four calls about two lines, 3 and 1: one run for each line, the other two calls being hits.
    EXPECT_EQ(g_llamadas["seleccionable"], 2);
    EXPECT_EQ(g_llamadas["plegable"], 1);
    EXPECT_EQ(g_llamadas["editable"], 1);
    EXPECT_ERROR_INTERNO(ltbcache_es_seleccionable(cache_, D, X, FALSO, 5, nullptr), "(seleccionado) != NULL");
}

TEST_F(LtbCache, TheSecondTextKeepsTheValueOfItsFirstAnswer)
{
    ubulong v = 0;
    wchar_t *t = ltbcache_texto_segundo(cache_, D, X, FALSO, 1, &v);
    EXPECT_STREQ(t, L"dos");
    widestr_destruye(&t);
    // Kept for comparison because the value depends on how many times segundo has run in earlier
    // tests.
    const ubulong primero_valor = v;
    // Overwritten so that the check after the hit can pass only if the cache writes the stored
    // value back.
    v = 999;
    t = ltbcache_texto_segundo(cache_, D, X, FALSO, 1, &v);
    widestr_destruye(&t);
    EXPECT_EQ(v, primero_valor);
    ltbcache_libera(cache_);
    t = ltbcache_texto_segundo(cache_, D, X, FALSO, 1, &v);
    widestr_destruye(&t);
    // Emptying the cache makes segundo run a second time, which gives the next number.
    EXPECT_EQ(v, primero_valor + 1);
}

TEST_F(LtbCache, SearchTextsComeBackWideWithoutEmptyEntries)
{
    // The first round is a miss and the second a hit. Each returned array is destroyed, so the
    // second round also shows that the stored texts do not depend on the array handed out first.
    for (int vez = 0; vez < 2; vez++) {
        ArrCadenaU *a = ltbcache_texto_buscar(cache_, D, X, FALSO, 1);
        ASSERT_EQ(arr_NumElemsCadenaU(a), 2u);
        EXPECT_STREQ(arr_GetCadenaU(a, 0), L"b1");
        EXPECT_STREQ(arr_GetCadenaU(a, 1), L"b2");
        arr_DestruyeCadenaU(&a);
    }
    EXPECT_EQ(g_llamadas["buscar"], 1);
}

TEST_F(LtbCache, ForwardedQuestionsReachTheirBehaviours)
{
    ubulong f = 0, t = 0, l = 0;
    ltbcache_color_de_linea(cache_, D, X, FALSO, 1, &f, &t, &l);
    EXPECT_EQ(f, 0x123456u);
    EXPECT_EQ(t, 0x123456u);
    // crea_cache gives no callback for the line colour, so the answer is the constant for no
    // colour.
    EXPECT_EQ(l, LTCOLOR_SIN_COLOR);
    ArrULong *padres = ltbcache_anyade_padres_en_arbol(cache_, D, X, FALSO, 6);
    ASSERT_EQ(arr_NumElemsULong(padres), 1u);
    EXPECT_EQ(arr_GetULong(padres, 0), 3u);
    arr_DestruyeULong(&padres);
    ltbcache *otro = crea_cache(D2);
    ubulong mas = 0;
    // cache_ holds the dragged line and otro is the list it is dropped on. pos_otro echoes the
    // target line, so 5 comes back, with 1 through mas.
    EXPECT_EQ(ltbcache_posicion_insercion_en_otro_documento(cache_, D, X, FALSO, 1, otro, D2, X, FALSO, 5, &mas), 5u);
    EXPECT_EQ(mas, 1u);
    // The line behaviour was created with the default selection, which is one line at a time.
    EXPECT_EQ(ltbcache_numero_de_lineas_a_seleccionar(cache_, D, X, FALSO, 1), 1u);
    EXPECT_EQ(ltbcache_se_puede_cambiar_de_modo_de_insercion(cache_), CIERTO);
    EXPECT_EQ(ltbcache_se_puede_buscar_texto(cache_), CIERTO);
    EXPECT_ERROR_INTERNO(ltbcache_posicion_insercion_en_otro_documento(cache_, D, X, FALSO, 1, nullptr, D2, X, FALSO, 5, &mas),
                         "(ltbcache_drop) != NULL");
    EXPECT_ERROR_INTERNO(ltbcache_color_de_linea(cache_, D, X, FALSO, 1, &f, nullptr, &l), "(color_texto) != NULL");
    ltbcache_destruye(&otro);
}

// The cache learns from the flags, when the panel is accepted, which answers to drop. Icons alone
// must leave the stored level in place, while everything drops both.
TEST_F(LtbCache, AnAcceptedEditPanelEmptiesWhatItSaysItAffects)
{
    struct Caso {
        const char *nombre;
        UBBOOL afecta_a_icono, afecta_a_todo;
        int tabuladores, iconos;
    } casos[] = {
        { "icons only", CIERTO, FALSO, 0, 1 },
        { "everything", FALSO, CIERTO, 1, 1 },
        { "nothing", FALSO, FALSO, 0, 0 },
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        g_panel = panel_crea("edicion");
        g_afecta_a_icono = c.afecta_a_icono;
        g_afecta_a_todo = c.afecta_a_todo;
        EXPECT_EQ(ltbcache_panel_edicion(cache_, D, X, FALSO, 1, nullptr), g_panel);
        // Both answers are stored after the panel is opened, so what empties them can only be the
        // acceptance that follows.
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        ltbcache_mostrar_icono(cache_, D, X, FALSO, 1);
        g_llamadas.clear();
        comp_aceptaDatosComponenteSinValidar(panel_getComp(g_panel));
        ltbcache_numero_tabuladores(cache_, D, X, FALSO, 1);
        ltbcache_mostrar_icono(cache_, D, X, FALSO, 1);
        EXPECT_EQ(g_llamadas["tabuladores"], c.tabuladores);
        EXPECT_EQ(g_llamadas["mostrar"], c.iconos);
        // The panel is destroyed through its component, which needs a variable whose address can
        // be passed; each round then creates a new panel.
        Componente_t *comp = panel_getComp(g_panel);
        comp_destruye(&comp);
    }
}

TEST_F(LtbCache, APanelThatOutlivesItsCacheWritesNowhere)
{
    g_panel = panel_crea("edicion");
    g_afecta_a_todo = CIERTO;
    ltbcache_panel_edicion(cache_, D, X, FALSO, 1, nullptr);
    // The cache goes first while its panel is still open, and cache_ becomes null, so TearDown has
    // nothing left to destroy.
    ltbcache_destruye(&cache_);
    // Made for the same document D, so a receiver that looked up caches by document would empty
    // this one and the count below would be 1.
    ltbcache *otro = crea_cache(D);
    ltbcache_numero_tabuladores(otro, D, X, FALSO, 1);
    g_llamadas.clear();
    comp_aceptaDatosComponenteSinValidar(panel_getComp(g_panel));
    ltbcache_numero_tabuladores(otro, D, X, FALSO, 1);
    EXPECT_EQ(g_llamadas["tabuladores"], 0) << "another cache is not touched";
    Componente_t *comp = panel_getComp(g_panel);
    comp_destruye(&comp);
    ltbcache_destruye(&otro);
}

TEST_F(LtbCache, DestroyingClearsThePointerAndRefusesNull)
{
    ltbcache *nulo = nullptr;
    // Two different refusals: here the address is valid but the pointer it holds is null, in the
    // next line the address itself is null. The expected condition texts tell them apart.
    EXPECT_ERROR_INTERNO(ltbcache_destruye(&nulo), "(*ltbcache) != NULL");
    EXPECT_ERROR_INTERNO(ltbcache_destruye(nullptr), "(ltbcache) != NULL");
    EXPECT_ERROR_INTERNO(ltbcache_numero_tabuladores(nullptr, D, X, FALSO, 1), "(ltbcache) != NULL");
    ltbcache_destruye(&cache_);
    EXPECT_EQ(cache_, nullptr);
}

} // namespace
