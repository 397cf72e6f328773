// Search in a column: the jump of a typed letter or digit (a bounded pass,
// also from no current row), the search dialog over a list (modes, the match
// counter, moves, accept, cancel and the close box, rows handed out with
// multiple selection, numeric cells as shown, letters beyond ASCII without
// case), over an array of texts (cancel selects the starting row again) and
// its placement inside the work area.
#include "lista_items_fixture.h"

#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_lista.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittabla.h>
#include <vestrol/edittext.h>
#include <vestrol/lstbusq.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/dbprov.h>
#include <companions/ubixspy.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vsttest_lista;

// Key codes of the search field.
enum : ubulong { TAB = 9, ENTER = 13, ESC = 27, REPAG = 33, AVPAG = 34, FIN = 35, INICIO = 36, ARRIBA = 38,
                 ABAJO = 40 };

// One step of a dialog script: a key on the search field, a new text typed
// in it, a mode button, the close box; each followed by the counter shown.
struct Paso {
    // Says which of the fields below is read: tecla, texto or boton. ASPA uses none of them.
    enum Tipo { TECLA, TEXTO, BOTON, ASPA } tipo;
    ubulong tecla = 0;
    const wchar_t *texto = nullptr;
    const char *boton = nullptr;
    // An empty string is not the same as nullptr: it is checked, and means that the counter must
    // show nothing.
    const wchar_t *contador = nullptr; // nullptr: not checked (the dialog ended)
};

// The counter may be left out for keys and buttons because some of them end the dialog. A typed
// text leaves it open, so texto always asks for one.
Paso tecla(ubulong codigo, const wchar_t *contador = nullptr) { return {Paso::TECLA, codigo, nullptr, nullptr, contador}; }
Paso texto(const wchar_t *t, const wchar_t *contador) { return {Paso::TEXTO, 0, t, nullptr, contador}; }
Paso boton(const char *id, const wchar_t *contador = nullptr) { return {Paso::BOTON, 0, nullptr, id, contador}; }
Paso aspa() { return {Paso::ASPA}; }

// The script together with what it observed. i_encola queues the addresses of the elements of
// pasos, so a Guion must outlive its dialog and its steps must not change once queued.
struct Guion {
    explicit Guion(std::vector<Paso> p) : pasos(std::move(p)) {}
    std::vector<Paso> pasos;
    std::vector<std::wstring> contadores; // what the counter showed after each step
    std::wstring texto_inicial;           // the field's text when the dialog was shown
    ublong x = 0, y = 0;                  // the dialog's position when shown
};

// The counter is the first child of "encontrados", and that component may have no children.
Componente_t *i_contador(Dialogo_t *d)
{
    Componente_t *encontrados = vsttest::busca(d, "encontrados");
    return encontrados != nullptr && comp_getNumHijos(encontrados) > 0 ? comp_getHijo(encontrados, 0) : nullptr;
}

// A missing component, a null text and an empty text all give L"", so an empty counter in the
// tables covers the three.
std::wstring i_texto(const Componente_t *comp)
{
    const wchar_t *t = comp != nullptr ? comp_getTexto_u(comp) : nullptr;
    return t != nullptr ? t : L"";
}

// Where i_inicio and i_paso leave their observations. i_encola points it at the new script, so one
// dialog must have ended before the next script is queued.
Guion *g_guion = nullptr;

// The toolbar button with this id (the ribbon panels around it share the id).
Componente_t *i_boton(Componente_t *comp, const char *id)
{
    if (comp == nullptr)
        return nullptr;
    // The type is tested as well as the id. A ribbon panel with the same id fails the test and the
    // search goes on among its children, depth first, until the real button is found.
    if (comp->tipo == IT_TBBOTON && comp_idUnico_igual(comp, id) == CIERTO)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (Componente_t *b = i_boton(comp_getHijo(comp, i), id))
            return b;
    return nullptr;
}

// The first queued function, run when the dialog is shown and before any step. It records the
// initial text, the position and the first counter.
void i_inicio(Dialogo_t *d, void *)
{
    Componente_t *campo = vsttest::busca(d, "txtbusq");
    ASSERT_NE(campo, nullptr);
    const wchar_t *t = edittext_getTextoActualEdicion_u(campo);
    g_guion->texto_inicial = t != nullptr ? t : L"";
    // The dialog's position: where it was last moved to.
    const char *mover = headless_diario_ultima("mover");
    long x = 0, y = 0;
    // Both numbers must be read for the position to count. They go through long because that is
    // what %ld fills in.
    if (mover != nullptr && std::sscanf(mover, "%ld, %ld", &x, &y) == 2) {
        g_guion->x = static_cast<ublong>(x);
        g_guion->y = static_cast<ublong>(y);
    } else
        ADD_FAILURE() << "the dialog was never placed";
    // Puts the state at opening in contadores[0]; the steps append after it.
    g_guion->contadores.push_back(i_texto(i_contador(d)));
}

// Plays one step on the live dialog. dato points at the Paso inside the script, and the search
// field is looked up again each time.
void i_paso(Dialogo_t *d, void *dato)
{
    const Paso &paso = *static_cast<const Paso *>(dato);
    Componente_t *campo = vsttest::busca(d, "txtbusq");
    ASSERT_NE(campo, nullptr);
    switch (paso.tipo) {
    case Paso::TECLA: headless_inyecta_tecla(campo, 1, 0, paso.tecla, 0); break;
    case Paso::TEXTO: edittext_notificaCambio(edittext_getEditText(campo), paso.texto); break;
    case Paso::BOTON: {
        Componente_t *b = i_boton(dialogo_getComponente(d), paso.boton);
        ASSERT_NE(b, nullptr) << paso.boton;
        UBBOOL manejado = FALSO;
        comp_hacerClick(b, &manejado, CIERTO);
        break;
    }
    // Never played here: i_encola queues the close box through its own function. The case
    // completes the switch.
    case Paso::ASPA: break;
    }
    // A step that ends the dialog carries no counter, so the dialog's components are not read
    // after it.
    if (paso.contador != nullptr)
        g_guion->contadores.push_back(i_texto(i_contador(d)));
}

// Queues the script: the state when shown, then every step.
void i_encola(Guion &guion)
{
    g_guion = &guion;
    headless_dialogo_encola_funcion(i_inicio, nullptr);
    // The loop variable is a reference because its address is what gets queued; a copy would be
    // gone before the dialog runs.
    for (const Paso &paso : guion.pasos) {
        if (paso.tipo == Paso::ASPA)
            headless_dialogo_encola_aspa();
        else
            headless_dialogo_encola_funcion(i_paso, const_cast<Paso *>(&paso));
    }
}

// Builds the expected counters under the same condition that i_paso uses to record them, so both
// vectors line up. Steps with "3/3" and "1/3" followed by Enter, with an empty counter at opening,
// give {"", "3/3", "1/3"}.
std::vector<std::wstring> i_esperados(const Guion &guion, const wchar_t *al_mostrar)
{
    std::vector<std::wstring> v{al_mostrar};
    for (const Paso &paso : guion.pasos)
        if (paso.contador != nullptr)
            v.push_back(paso.contador);
    return v;
}

// A null array becomes an empty vector, so the tables can write {} when no rows are handed out.
std::vector<ubulong> i_filas(const ArrULong *arr)
{
    std::vector<ubulong> v;
    for (ubulong i = 0; arr != nullptr && i < arr_NumElemsULong(arr); i++)
        v.push_back(arr_GetULong(arr, i));
    return v;
}

class LstbusqTest : public ListaItemsTest {
protected:
    void TearDown() override
    {
        if (filas_ != nullptr)
            arr_DestruyeULong(&filas_);
        g_guion = nullptr;
        ListaItemsTest::TearDown();
    }

    // An open list over items with these names, the name column current.
    Lista_t *lista(const std::vector<const wchar_t *> &nombres, ubulong fila, bool multiple = true)
    {
        // The amounts are multiples of 1000.5: 1000.50, 2001.00, 3001.50 and so on.
        // NumericCellsAreSearchedAsShown depends on these values.
        std::vector<Datos> datos;
        for (size_t i = 0; i < nombres.size(); i++)
            datos.push_back({1000.5 * double(i + 1), nombres[i], ubulong(i)});
        Lista_t *l = crea(array(datos));
        if (!multiple)
            lista_quitaSeleccionMultiple(l);
        abre(l);
        // Written straight into the list after opening, which replaces whatever row became current
        // then and also allows NINGUNA. The native selection is not told.
        l->ind_fila_seleccionada = fila;
        l->ind_columna_seleccionada = COL_NOMBRE;
        return l;
    }

    // A typed character as the native list reports it.
    void escribe(Lista_t *l, wchar_t c)
    {
        // The previous result is released first, so filas_ holds what the last character produced
        // and a test may call this repeatedly.
        if (filas_ != nullptr)
            arr_DestruyeULong(&filas_);
        // When the character opens the dialog, the whole dialog runs inside this call. Its script
        // must therefore be queued beforehand.
        lista_notificaTeclaEscrita(l, static_cast<unsigned short>(c), &filas_);
    }

    ArrULong *filas_ = nullptr;
};

// ---------------------------------------------------------------------------
// The jump of a letter or digit
// ---------------------------------------------------------------------------

struct CasoSalto {
    const char *nombre;
    // The row made current before the character is typed. When it equals esperada, the character
    // must not move the list.
    ubulong actual;
    wchar_t caracter;
    ubulong esperada;
};

// From row 5 a 'b' wraps to row 0, "alfa", and stops at row 1, "Beta". From row 3 it passes rows
// 4, 5 and 0 and also ends at 1. Row 4 does start with the accented letter tried from row 0, so
// staying there shows that the character was refused, not that it had no match.
TEST_F(LstbusqTest, ALetterOrDigitJumpsToTheNextRowThatStartsWithIt)
{
    const std::vector<const wchar_t *> nombres = {L"alfa", L"Beta", L"gamma", L"bravo", L"\u00c9bano", L"9 delta"};
    const CasoSalto casos[] = {
            {"from the last row row 0 is looked at first", 5, 'b', 1},
            {"capital letters find the same rows", 5, 'B', 1},
            {"the next match after the current row", 1, 'b', 3},
            {"wraps to the first match", 3, 'b', 1},
            {"only the current row matches: it stays", 2, 'g', 2},
            {"no row matches: nothing changes", 2, 'z', 2},
            {"digits", 0, '9', 5},
            {"from no current row the pass starts at row 0", NINGUNA, 'a', 0},
            {"from no current row, a later row", NINGUNA, 'g', 2},
            {"from no current row and no match: one pass, then nothing", NINGUNA, 'q', NINGUNA},
            {"an accented letter is not accepted", 0, 0x00C9, 0},
            {"nor is a control character", 0, 0x0008, 0},
    };
    for (const CasoSalto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Lista_t *l = lista(nombres, caso.actual);
        escribe(l, caso.caracter);
        EXPECT_EQ(lista_getIndiceSeleccionado(l), caso.esperada);
        EXPECT_EQ(filas_, nullptr);
        EXPECT_EQ(headless_diario_cuenta("abrir"), 0u) << "no dialog opens for a jump";
        // Without a move there is nothing to compare: the starting row was set in the list alone,
        // and the native selection need not agree with it.
        if (caso.esperada != caso.actual && caso.esperada != NINGUNA) {
            EXPECT_EQ(i_filas(headless_lista_filas_seleccionadas(l)), std::vector<ubulong>{caso.esperada})
                    << "the native list follows";
        }
        destruye(l);
    }
}

TEST_F(LstbusqTest, TheCharactersThatStartASearch)
{
    // Letters and digits are passed on as the initial text. The space, dot, comma and equals sign
    // choose a mode and give 0 instead. Letters outside ASCII are refused.
    const struct {
        unsigned short caracter;
        bool aceptado;
        ubulong modo;
        wchar_t inicial;
    } casos[] = {
            {'a', true, LSTBUSQ_INICIO, 'a'}, {'Z', true, LSTBUSQ_INICIO, 'Z'}, {'7', true, LSTBUSQ_INICIO, '7'},
            {' ', true, LSTBUSQ_INICIO, 0},   {'.', true, LSTBUSQ_FIN, 0},       {',', true, LSTBUSQ_CUALQUIERA, 0},
            {'=', true, LSTBUSQ_COMPLETA, 0}, {'-', false, 0, 0},                {0x00F1, false, 0, 0},
            {0x0416, false, 0, 0},
    };
    for (const auto &caso : casos) {
        // Start values that no case expects. Refused characters expect 0 in both, so the
        // classifier has to write its outputs even when it says no.
        ubulong modo = 99;
        wchar_t inicial = L'?';
        EXPECT_EQ(lstbusq_clasifica_caracter(caso.caracter, &modo, &inicial) == CIERTO, caso.aceptado)
                << caso.caracter;
        // The list's own filter must agree with the classifier, or a character could be let
        // through by one and refused by the other.
        EXPECT_EQ(lista_esCaracterAceptadoEnBusqueda(caso.caracter) == CIERTO, caso.aceptado);
        EXPECT_EQ(modo, caso.modo);
        EXPECT_EQ(inicial, caso.inicial);
    }
}

// ---------------------------------------------------------------------------
// The dialog over a list
// ---------------------------------------------------------------------------

struct CasoDialogo {
    const char *nombre;
    wchar_t caracter;
    bool multiple;
    std::vector<Paso> pasos;
    // The counter before any step: empty in these cases except with '=', which searches for the
    // current cell's text at once.
    const wchar_t *al_mostrar;
    // The row current after the dialog has closed, whether it was accepted or cancelled.
    ubulong fila_final;
    // The rows returned to the caller; empty when nothing is handed out.
    std::vector<ubulong> entregadas;
};

TEST_F(LstbusqTest, TheDialogFindsMovesAndLeavesTheListOnTheShownMatch)
{
    // Matches of "xq" at rows 2, 5 and 9; the current row is 6.
    const std::vector<const wchar_t *> nombres = {L"a",    L"b", L"1xq", L"c",   L"d",
                                                  L"XQ2", L"e", L"f",   L"g", L"zxQ"};
    // From row 6 the first match of "xq" is row 9, the third of 2, 5 and 9, hence "3/3"; the down
    // arrow wraps to row 2, "1/3". In the space case only row 5 starts with it, "1/1". Contains,
    // searched from row 5, gives "2/3"; ends with has rows 2 and 9, and the next from 5 is 9,
    // "2/2".
    const CasoDialogo casos[] = {
            {"the first match at or after the current row, then moves that wrap",
             ',',
             false,
             {texto(L"xq", L"3/3"), tecla(ABAJO, L"1/3"), tecla(ARRIBA, L"3/3"), tecla(INICIO, L"1/3"),
              tecla(FIN, L"3/3"), tecla(AVPAG, L"1/3"), tecla(REPAG, L"3/3"), tecla(ENTER)},
             L"",
             9,
             {}},
            {"Enter without multiple selection hands nothing out", ',', false,
             {texto(L"xq", L"3/3"), tecla(ABAJO, L"1/3"), tecla(ENTER)}, L"", 2, {}},
            {"Enter with multiple selection hands out every match", ',', true,
             {texto(L"XQ", L"3/3"), tecla(ENTER)}, L"", 9, {2, 5, 9}},
            {"Tab accepts like Enter", ',', true, {texto(L"xq", L"3/3"), tecla(TAB)}, L"", 9, {2, 5, 9}},
            {"the ok button accepts", ',', true, {texto(L"xq", L"3/3"), boton("ok")}, L"", 9, {2, 5, 9}},
            {"the close box accepts with the same steps", ',', true,
             {texto(L"xq", L"3/3"), tecla(ABAJO, L"1/3"), aspa()}, L"", 2, {2, 5, 9}},
            {"Esc leaves the shown match current and hands nothing out", ',', true,
             {texto(L"xq", L"3/3"), tecla(ABAJO, L"1/3"), tecla(ESC)}, L"", 2, {}},
            {"the cancel button likewise", ',', true, {texto(L"xq", L"3/3"), tecla(ARRIBA, L"2/3"), boton("cancel")},
             L"", 5, {}},
            {"clearing the field empties the counter; Enter hands nothing out", ',', true,
             {texto(L"xq", L"3/3"), texto(L"", L""), tecla(ABAJO, L""), tecla(ENTER)}, L"", 9, {}},
            {"no match: an empty counter and nothing to move to", ',', true,
             {texto(L"nada", L""), tecla(FIN, L""), tecla(ENTER)}, L"", 6, {}},
            {"a space starts with; a mode button searches again from the shown match", ' ', true,
             {texto(L"xq", L"1/1"), boton("busqCualq", L"2/3"), boton("busqFin", L"2/2"), tecla(ENTER)}, L"", 9,
             {2, 9}},
            {"a dot ends with", '.', true, {texto(L"Q", L"2/2"), tecla(ENTER)}, L"", 9, {2, 9}},
            {"equals starts from the current cell's text", '=', true, {tecla(ENTER)}, L"1/1", 6, {}},
            {"equals is not contains", '=', true, {texto(L"xq", L""), boton("busqIni", L"1/1"), tecla(ESC)}, L"1/1",
             5, {}},
    };
    for (const CasoDialogo &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Lista_t *l = lista(nombres, 6, caso.multiple);
        Guion guion{caso.pasos};
        i_encola(guion);
        escribe(l, caso.caracter);
        // Together with the pending count below, this ties the script to the dialog's life: no
        // step may be left over, and the dialog may not run out of steps while still open.
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "the dialog was closed by the script";
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(guion.contadores, i_esperados(guion, caso.al_mostrar));
        EXPECT_EQ(lista_getIndiceSeleccionado(l), caso.fila_final);
        EXPECT_EQ(i_filas(filas_), caso.entregadas);
        // Only '=' fills the field in advance, here with "e", the name in row 6. The character
        // that opened the dialog does not appear as text.
        if (caso.caracter == '=')
            EXPECT_EQ(guion.texto_inicial, L"e");
        else
            EXPECT_EQ(guion.texto_inicial, L"");
        destruye(l);
    }
}

TEST_F(LstbusqTest, TheTitleNamesTheColumnAndEqualsPutsTheCaretAfterTheText)
{
    Lista_t *l = lista({L"uno", L"dos"}, 1);
    std::string titulo, seleccion;
    struct Dato {
        std::string *titulo, *seleccion;
    } dato{&titulo, &seleccion};
    // The lambda captures nothing, as it must convert to a plain function pointer, so the two
    // strings travel through dato. They are locals of the test and live until the dialog has
    // ended.
    headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *p) {
                Dato *dd = static_cast<Dato *>(p);
                // Read before anything else touches the field. "3, 3" is an empty selection after
                // the three letters of "dos".
                const char *sel = headless_diario_ultima("setSeleccion");
                *dd->seleccion = sel != nullptr ? sel : "";
                const wchar_t *t = comp_getTexto_u(dialogo_getComponente(d));
                char *u = utunicode_UNICODE_a_UTF8(t != nullptr ? t : L"");
                *dd->titulo = u;
                ubixstr_destruye(&u);
                // This is the single queued action, so it has to end the dialog itself.
                dlgokcan_finalizar(d, CIERTO);
            },
            &dato);
    escribe(l, '=');
    EXPECT_EQ(seleccion, "3, 3");
    EXPECT_NE(titulo.find("(Nombre)"), std::string::npos) << titulo;
    EXPECT_EQ(lista_getIndiceSeleccionado(l), 1u);
}

// Numeric cells are searched by the text they show, separators included, and
// the separators typed in the list open the dialog rather than jump.
TEST_F(LstbusqTest, NumericCellsAreSearchedAsShown)
{
    Lista_t *l = lista({L"a", L"b", L"c"}, 0);
    l->ind_columna_seleccionada = COL_IMPORTE;
    // The text is a copy that the caller releases. Searching for what the cell really shows keeps
    // the test independent of which separators are in use.
    wchar_t *mostrado = lista_dame_texto_celda(l, 1, COL_IMPORTE); // 2001.00, with its separators
    std::wstring celda = mostrado;
    widestr_destruye(&mostrado);
    // Makes sure that size() - 3 below is a valid position with something before it.
    ASSERT_GE(celda.size(), 4u);
    // With two decimals, the third character from the end is the separator. Joined to "50" it ends
    // rows 0 and 2, 1000.50 and 3001.50, but not row 1.
    std::wstring final = celda.substr(celda.size() - 3, 1) + L"50"; // the decimal separator and 50
    Guion guion{{texto(celda.c_str(), L"1/1"), tecla(ENTER)}};
    i_encola(guion);
    escribe(l, ',');
    EXPECT_EQ(guion.contadores, i_esperados(guion, L""));
    EXPECT_EQ(lista_getIndiceSeleccionado(l), 1u);

    // The first dialog left row 1 current. The first match from there is row 2, the second of two,
    // hence "2/2".
    Guion termina{{texto(final.c_str(), L"2/2"), tecla(ESC)}};
    i_encola(termina);
    escribe(l, '.');
    EXPECT_EQ(termina.contadores, i_esperados(termina, L""));
}

TEST_F(LstbusqTest, LettersBeyondAsciiMatchWithoutCase)
{
    Lista_t *l = lista({L"\u00c9BANO", L"\u00e9bano", L"ebano", L"\u041c\u043e\u0441\u043a\u0432\u0430",
                        L"\u039f\u0394\u03a5\u03a3\u03a3\u0395\u03a5\u03a3"},
                       0);
    // The first text matches rows 0 and 1 but not the unaccented "ebano", hence "1/2". The second
    // lies inside row 3. The third is the whole of row 4 in small letters and ends in the final
    // form of sigma, which must match the capital.
    const struct {
        wchar_t caracter;
        const wchar_t *texto, *contador;
    } casos[] = {
            {' ', L"\u00e9b", L"1/2"},                                          // E acute, either case
            {',', L"\u041a\u0412\u0410", L"1/1"},                               // Cyrillic
            {'=', L"\u03bf\u03b4\u03c5\u03c3\u03c3\u03b5\u03c5\u03c2", L"1/1"}, // final sigma
    };
    for (const auto &caso : casos) {
        Guion guion{{texto(caso.texto, caso.contador), tecla(ESC)}};
        i_encola(guion);
        // Esc leaves the shown match current, so each case goes back to row 0 and does not depend
        // on the one before.
        l->ind_fila_seleccionada = 0;
        escribe(l, caso.caracter);
        ASSERT_EQ(guion.contadores.size(), 2u);
        EXPECT_EQ(guion.contadores[1], caso.contador);
    }
}

// ---------------------------------------------------------------------------
// The dialog over an array of texts
// ---------------------------------------------------------------------------

std::vector<ubulong> *g_seleccionadas = nullptr;

// Stands in for a table that selects a row: it appends the number dato points at, so the tests see
// the order of the selections as well as the last one.
void i_anota_fila(void *bloque, void *dato)
{
    (void)bloque;
    g_seleccionadas->push_back(*static_cast<ubulong *>(dato));
}

// Searches a bare array of texts, with no list behind it. Moves can be observed only through the
// callback, which logs to seleccionadas_.
class LstbusqTablaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_seleccionadas = &seleccionadas_;
        celdas_ = arr_CreaCadenaU(0);
        for (const wchar_t *t : {L"pera", L"manzana", L"Pomelo", L"uva", L"pi\u00f1a"})
            arr_AppendCadenaU(celdas_, t);
    }

    void TearDown() override
    {
        arr_DestruyeCadenaU(&celdas_);
        g_seleccionadas = nullptr;
        g_guion = nullptr;
        VstTestToolkit::TearDown();
    }

    // Runs one scripted dialog from start to end. The callback passes to the search, which leaves
    // cb null, so it is not destroyed here. The default x and y are the header position used by
    // tests that do not care about placement.
    void busca(Guion &guion, ubulong fila_inicial, ublong x = 300, ublong y = 500)
    {
        callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota_fila), nullptr);
        i_encola(guion);
        lstbusq_localizar_texto_en_tabla(nullptr, L"Frutas", celdas_, fila_inicial, x, y, &cb);
        EXPECT_EQ(cb, nullptr) << "the callback is taken over";
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
    }

    std::vector<ubulong> seleccionadas_;
    ArrCadenaU *celdas_ = nullptr;
};

TEST_F(LstbusqTablaTest, EscAfterMovingSelectsTheStartingRowAgain)
{
    // Row 3 is the starting row. Typing "p" goes to row 4, the third of 0, 2 and 4; the down arrow
    // wraps to 0, and Esc selects 3 again: {4, 0, 3}. "uv" matches row 3 itself, so nothing moves
    // and neither the search nor Esc calls back.
    const struct {
        const char *nombre;
        std::vector<Paso> pasos;
        std::vector<ubulong> seleccionadas;
    } casos[] = {
            {"Esc after moving", {texto(L"p", L"3/3"), tecla(ABAJO, L"1/3"), tecla(ESC)}, {4, 0, 3}},
            {"Esc on the starting row", {texto(L"uv", L"1/1"), tecla(ESC)}, {}},
            {"Enter stays on the match", {texto(L"p", L"3/3"), tecla(INICIO, L"1/3"), tecla(ENTER)}, {4, 0}},
            {"the close box stays on the match", {texto(L"PI\u00d1", L"1/1"), aspa()}, {4}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The log belongs to the fixture and would otherwise carry over from the previous case.
        seleccionadas_.clear();
        Guion guion{caso.pasos};
        busca(guion, 3);
        EXPECT_EQ(seleccionadas_, caso.seleccionadas);
        EXPECT_EQ(guion.contadores, i_esperados(guion, L""));
    }
}

// i_inicio notes the position when the dialog is shown, so a script with a single Esc is enough.
TEST_F(LstbusqTablaTest, TheDialogIsPlacedAboveTheHeaderInsideTheWorkArea)
{
    ublong x_esc = 0, y_esc = 0;
    ubulong ancho_esc = 0, alto_esc = 0;
    toolkit_get_coordenadas_escritorio(&x_esc, &y_esc, &ancho_esc, &alto_esc);
    const struct {
        const char *nombre;
        ublong x, y;
    } casos[] = {
            {"in the middle", 300, 500},
            {"near the top", 300, 5},
            {"near the right edge", static_cast<ublong>(ancho_esc) - 10, 500},
            {"left of the screen", -50, 500},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Guion guion{{tecla(ESC)}};
        busca(guion, 0, caso.x, caso.y);
        EXPECT_GE(guion.x, 0);
        EXPECT_GE(guion.y, 0);
        EXPECT_LE(guion.x, static_cast<ublong>(ancho_esc));
        // Not asked of the case at y = 5, where there is no room above the header and only the
        // limits of the work area count.
        if (caso.y == 500) {
            EXPECT_LE(guion.y, 500 - 2) << "just above the header";
        }
        if (caso.x == 300) {
            EXPECT_EQ(guion.x, 298) << "2 pixels left of the header";
        }
    }
}

// ---------------------------------------------------------------------------
// The dialog over the rows of a table editor
// ---------------------------------------------------------------------------

struct Pieza {
    wchar_t nombre[16];
};

// Returns a fresh copy of the text, not a pointer into the row.
wchar_t *i_lee_nombre(const void *dato) { return widestr_copia(static_cast<const Pieza *>(dato)->nombre); }
wchar_t *i_lee_vacio(const void *) { return widestr_copia(L""); } // the schema's closing picture column

// The cell callback: the name of the row at *fila (borrowed from the row).
void *i_celda_tabla(void *bloque, void *dato)
{
    // bloque is the one-pointer block made in busca_en_tabla, so the table is reached through a
    // second indirection.
    EditTabla *tabla = *static_cast<EditTabla **>(bloque);
    ubulong fila = *static_cast<ubulong *>(dato);
    return static_cast<Pieza *>(edittabla_get_datoFila_lista(tabla, fila))->nombre;
}

class LstbusqEditTablaTest : public LstbusqTablaTest {
protected:
    void SetUp() override
    {
        LstbusqTablaTest::SetUp();
        for (const wchar_t *n : {L"tornillo", L"Tuerca", L"arandela", L"TORNO"}) {
            // The new element is zeroed and at most 15 of its 16 characters are written, so the
            // name always ends in a terminator.
            piezas_.push_back({});
            std::wcsncpy(piezas_.back().nombre, n, 15);
        }
        filas_ = arr_CreaPuntero(0);
        // The addresses are taken once the vector is complete; a later push_back could move the
        // elements and leave filas_ pointing at old storage.
        for (Pieza &p : piezas_)
            arr_AppendPuntero(filas_, &p);
        ArrPuntero *cols = arr_CreaPuntero(0);
        arr_AppendPuntero(cols, dbcolumna_crea("nombre", L"Nombre", dbcolumna_ALFANUMERICA, CIERTO, i_lee_nombre,
                                               nullptr));
        arr_AppendPuntero(cols, dbcolumna_crea("dibujo", L"Dibujo", dbcolumna_GRAFICA, CIERTO, i_lee_vacio, nullptr));
        esq_ = dbesquema_crea("pieza", dbesquema_tipo_LISTA, &cols);
        prov_ = dbprov_crea_lista(esq_, filas_);
        comp_ = edittabla_nousar_creaTabla("tabla", "pieza", prov_, 1, 2, FALSO, CIERTO);
        tabla_ = edittabla_getEditTabla(comp_);
    }

    // Takes things down in the reverse order of SetUp: the table component first, then the
    // provider it reads from, the schema, and last the row array the provider was made with.
    void TearDown() override
    {
        comp_destruye(&comp_);
        dbprov_destruye(&prov_);
        dbesquema_destruye(&esq_);
        arr_DestruyePuntero(&filas_);
        LstbusqTablaTest::TearDown();
    }

    void busca_en_tabla(Guion &guion, ArrULong **filas)
    {
        // The block comes from the library's allocator and is handed to the cell callback; this
        // method does not release it itself.
        EditTabla **bloque = static_cast<EditTabla **>(ubixspy_nousar_malloc(sizeof(EditTabla *)));
        *bloque = tabla_;
        callback_t *celda = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_celda_tabla), bloque);
        callback_t *selecciona = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota_fila), nullptr);
        i_encola(guion);
        lstbusq_localizar_texto_en_EditTabla(nullptr, tabla_, celda, L"Nombre", 300, 500, filas, &selecciona);
        EXPECT_EQ(selecciona, nullptr);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
        // Unlike selecciona, which the search takes over, the cell callback stays with the caller
        // and is destroyed here.
        callback_nousar_destruye(&celda);
    }

    std::vector<Pieza> piezas_;
    // Holds pointers into piezas_, not the rows themselves, so destroying it leaves them alone.
    ArrPuntero *filas_ = nullptr;
    dbesquema_t *esq_ = nullptr;
    dbprov_t *prov_ = nullptr;
    Componente_t *comp_ = nullptr;
    EditTabla *tabla_ = nullptr;
};

TEST_F(LstbusqEditTablaTest, StartsWithFromTheCurrentRowAndHandsOutTheMatches)
{
    // The table starts on row 0. "torn" matches that row first, "1/2", so there is no selection
    // until the down arrow goes to row 3. "TU" selects row 1, and Esc goes back to 0.
    const struct {
        const char *nombre;
        std::vector<Paso> pasos;
        std::vector<ubulong> seleccionadas, entregadas;
    } casos[] = {
            {"Enter hands out every match", {texto(L"torn", L"1/2"), tecla(ABAJO, L"2/2"), tecla(ENTER)}, {3}, {0, 3}},
            {"Esc selects the starting row again", {texto(L"TU", L"1/1"), tecla(ESC)}, {1, 0}, {}},
            {"no match: nothing handed out", {texto(L"x", L""), tecla(ENTER)}, {}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        seleccionadas_.clear();
        Guion guion{caso.pasos};
        ArrULong *filas = nullptr;
        busca_en_tabla(guion, &filas);
        EXPECT_EQ(guion.contadores, i_esperados(guion, L""));
        EXPECT_EQ(seleccionadas_, caso.seleccionadas);
        EXPECT_EQ(i_filas(filas), caso.entregadas);
        // The array exists only when matches were handed out, and then the caller releases it.
        if (filas != nullptr)
            arr_DestruyeULong(&filas);
    }
}

// Each call has one wrong argument, and the expected text names the condition that must stop it.
// The first call fails before taking the callback over, so the test still has to destroy it.
TEST_F(LstbusqTablaTest, RequiredArgumentsAreInternalErrors)
{
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota_fila), nullptr);
    EXPECT_ERROR_INTERNO(lstbusq_localizar_texto_en_tabla(nullptr, L"t", nullptr, 0, 0, 0, &cb),
                         "(celdas_columna) != NULL");
    callback_nousar_destruye(&cb);
    // The address passed is valid but the callback behind it is null, which is a different check
    // from a null address.
    callback_t *vacio = nullptr;
    EXPECT_ERROR_INTERNO(lstbusq_localizar_texto_en_tabla(nullptr, L"t", celdas_, 0, 0, 0, &vacio),
                         "(*callback_selecciona_fila) != NULL");
    ArrULong *filas = nullptr;
    EXPECT_ERROR_INTERNO(lstbusq_localizar_texto_en_lista(nullptr, nullptr, L"t", 0, 0, 'a', &filas,
                                                          lista_nousar_irAFila),
                         "(lista) != NULL");
}

} // namespace
