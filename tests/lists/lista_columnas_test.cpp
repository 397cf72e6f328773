// The columns of a list: the three numberings with hidden columns, insertion
// and removal over existing rows, the proportional text column, the header
// height, cell texts read from unaligned fields, typed read-out of shown
// texts, and title receivers.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/imagen.h>
#include <headless/headless.h>

#include <companions/callback.h>

#include <companions/ubixstr.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// Packed, so that most fields lie at offsets their types do not align to:
// the columns must copy them out, never read them through a cast.
#pragma pack(push, 1)
struct Item_t {
    // This single byte places ul at offset 1. Without it ul would start at 0 and the packed layout
    // would test less.
    char marca;
    ubulong ul;
    double d;
    unsigned short us;
    ublong l;
    UBBOOL b;
    // The two text fields differ in ownership: texto holds a heap copy made in SetUp and released
    // in TearDown, while textoU points at string literals and must never be freed.
    char *texto;
    wchar_t *textoU;
};
#pragma pack(pop)

// Takes ownership: the text is copied into a std::wstring and the original is destroyed, so pass
// only texts the caller must free. Those from lista_getTexto are wrapped directly in std::wstring
// instead. A null becomes "<NULL>", which keeps it apart from an empty text in the comparisons.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// Shared ground of the tests: three items, the pointer array that presents them as rows 0 to 2,
// and one component that holds the list. The array stores addresses of items_, so a test can
// change an item and see the list pick it up, or write a cell and look for the result in the item.
class ListaColumnasTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The expected texts and the texts parsed back depend on these separators: "1,000,000.00"
        // is one million, and "1,000.25" reads as 1000.25.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        datos_ = arr_CreaPuntero(0);
        // These arrays die when SetUp returns. The items point at them just until the loop below
        // replaces each pointer with a heap copy.
        char a[] = "abc", b[] = "arbol";
        // The rows are chosen for their limits: the largest unsigned values here, the largest
        // signed value and null texts in row 1, the smallest signed value in row 2.
        items_[0] = {'x', 4294967295u, 2.5, 65535, -7, CIERTO, a, const_cast<wchar_t *>(L"uno")};
        items_[1] = {'y', 0, -0.125, 1, 2147483647, FALSO, nullptr, nullptr};
        // The smallest 32-bit signed value is written as a subtraction because 2147483648 does not
        // fit an int, so negating that literal would not give an int constant.
        items_[2] = {'z', 1234567, 1e6, 0, -2147483647 - 1, CIERTO, b, const_cast<wchar_t *>(L"tres")};
        // The loop variable must be a reference: its address goes into datos_, and the address of
        // a copy would be dead after the iteration.
        for (Item_t &item : items_) {
            item.texto = item.texto != nullptr ? cad_copia_cadena(item.texto) : nullptr;
            arr_AppendPuntero(datos_, &item);
        }
    }
    void TearDown() override
    {
        // The component goes first, because its list was built over datos_ and the items; their
        // texts and the array can be released once nothing displays them.
        comp_destruye(&comp_);
        for (Item_t &item : items_) {
            char *t = item.texto; // a packed field: never through its address
            ubixstr_destruye(&t);
            item.texto = nullptr;
        }
        arr_DestruyePuntero(&datos_);
        VstTestToolkit::TearDown();
    }

    // Handed to the list by crea_lista where it takes a function to destroy items. It does nothing
    // because the items are members of the fixture and are not heap blocks.
    static void destruye_nada(lista_item_fila_t **) {}

    // Builds a list over the three items and returns a borrowed pointer; the component kept in
    // comp_ is what gets destroyed. Any list from an earlier call goes with its component at the
    // start, so its pointer must not be used afterwards.
    Lista_t *crea_lista(UBBOOL editable)
    {
        comp_destruye(&comp_);
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Item_t", 200, 100, nullptr, nullptr,
                                  destruye_nada, nullptr, CIERTO, nullptr, &lista, editable);
        return lista;
    }

    // A text column over the texto field. Several columns made this way show the same text in a
    // given row, which the removal test uses. The final FALSO leaves it without sorting; the title
    // click test passes CIERTO there.
    static Columna_t *texto(const char *titulo)
    {
        return lista_nousar_columnaCrea(titulo, "Item_t", offsetof(Item_t, texto), nullptr, COLUMNA_CADENA, CIERTO,
                                        FALSO);
    }

    // Reads the display order, hidden columns included: the place in the vector is the display
    // position and the value is the column index. {2, 0, 1} means that column 2 stands first,
    // followed by 0 and 1.
    static std::vector<ubulong> orden(const Lista_t *lista)
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < arr_NumElemsULong(lista->orden_columnas); i++)
            v.push_back(arr_GetULong(lista->orden_columnas, i));
        return v;
    }

    Componente_t *comp_ = nullptr;
    ArrPuntero *datos_ = nullptr;
    Item_t items_[3];
};

// Keeps three numberings apart: the index, given in order of arrival; the display position, which
// counts hidden columns; and the visible position, which skips them. Here A, B, C have indices 0,
// 1, 2 and display positions 1, 2, 0, and with A hidden, C and B have visible positions 0 and 1.
TEST_F(ListaColumnasTest, NumberingWithAHiddenColumn)
{
    // A, B, C added, C put first: shown C, A, B; then A hidden.
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A"), *b = texto("B"), *c = texto("C");
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, b);
    // Position 0 affects the display order alone. C still receives the next free index, 2, so the
    // indices of A and B stay valid.
    lista_columnaInserta(lista, c, 0);
    a->esVisible = FALSO;
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{2, 0, 1}));

    // Pairs for the shown columns, checked in both directions: B is index 1 at visible position 1,
    // C is index 2 at visible position 0.
    struct Caso {
        ubulong indice, visible;
    } casos[] = {{1, 1}, {2, 0}};
    for (const Caso &caso : casos) {
        EXPECT_EQ(lista_getIndiceColumnaVisible(lista, caso.indice), caso.visible) << caso.indice;
        EXPECT_EQ(lista_getNumeroDeColumna(lista, caso.visible), caso.indice) << caso.visible;
    }
    // A hidden column gets the number of visible columns before it, which is also B's position.
    // The way back is therefore not unique: visible position 1 leads to B, never to A.
    EXPECT_EQ(lista_getIndiceColumnaVisible(lista, 0), 1u); // A stands after C
    EXPECT_EQ(lista_getNumColumnasVisibles(lista), 2u);
    EXPECT_EQ(lista_getColumna(lista, 2), c);
    EXPECT_EQ(lista_busca_columna(lista, b), 1u);
    // UB_ULONG_MAX is the answer for "not in the list", so callers must compare with it before
    // using the result as an index.
    EXPECT_EQ(lista_busca_columna(lista, nullptr), UB_ULONG_MAX);
    try {
        // Two columns are visible, so 1 is the last valid position. The failure below is reached
        // just when the call returns instead of throwing.
        lista_getNumeroDeColumna(lista, 2);
        ADD_FAILURE() << "a visible position beyond the visible columns";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "");
    }

    // Removing A (index 0, hidden) leaves C, B and every row without A's text.
    i_fila_pon_texto(arr_GetPunteroST(lista->filas, 0, lista_fila_t), 0, L"oculto");
    // The argument is a column index and the result equals the number of columns left.
    EXPECT_EQ(lista_columnaBorrar(lista, 0), 2u);
    // Indices above the removed one move down by one: {2, 0, 1} loses 0 and becomes {2, 1}, then
    // {1, 0}. An index kept from before a removal may thus name another column.
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{1, 0}));
    EXPECT_EQ(lista_getColumna(lista, 0), b);
    // B and C read the same field, so their cells must agree in each row. Row 0 carried "oculto"
    // in A's cell: had the wrong cell been removed, "oculto" would now stand beside "abc".
    for (ubulong f = 0; f < 3; f++) {
        const lista_fila_t *fila = arr_GetPunteroST(lista->filas, f, lista_fila_t);
        ASSERT_EQ(i_fila_num_celdas(fila), 2u);
        EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, 0)), texto_de(lista_getCadenaExt_u(lista, f, 1)));
    }
}

TEST_F(ListaColumnasTest, InsertionFillsTheNewColumnAndSetsWhatTheListNeeds)
{
    Lista_t *lista = crea_lista(FALSO);
    // The line break makes this title two lines high, and the header takes the height of its
    // tallest title, which is why 2 is expected below even with one-line titles around it.
    Columna_t *t1 = texto("Uno\nDos");
    Columna_t *u = lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                 4294967295u, 1, FALSO, FALSO);
    Columna_t *t2 = texto("Tres");
    // The numeric column goes first on purpose: being the first column is not enough to take the
    // spare width, it has to be the first text column.
    lista_columnaAnade(lista, u);
    lista_columnaAnade(lista, t1);
    lista_columnaAnade(lista, t2);
    // The first text column takes the spare width, the second does not.
    EXPECT_EQ(u->redimensionableEnProporcion, FALSO);
    EXPECT_EQ(t1->redimensionableEnProporcion, CIERTO);
    EXPECT_EQ(t2->redimensionableEnProporcion, FALSO);
    // A list that is not editable has no editable column.
    EXPECT_EQ(u->esEditable, FALSO);
    EXPECT_EQ(t1->esEditable, FALSO);
    EXPECT_EQ(lista->num_lineas_cabecera, 2u);
    try {
        // Columns may be added to a list that is not editable, but removing one needs an editable
        // list.
        lista_columnaBorrar(lista, 0);
        ADD_FAILURE() << "removing a column of a list that is not editable";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "lista->esListaEditable == CIERTO");
    }
    Columna_t *x = texto("X");
    try {
        // This value marks "no such column" in lista_busca_columna and is refused as a position,
        // so a failed search passed on unchecked raises an error.
        lista_columnaInserta(lista, x, UB_ULONG_MAX);
        ADD_FAILURE() << "insertion at ULONG_MAX";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "pos != ULONG_MAX");
    }
    // The refused insertion left x outside the list. Adding it now gives it an owner, as no test
    // destroys a column by itself.
    lista_columnaAnade(lista, x);
}

// Checks the path from item field to cell text for each kind of column, with all rows filled as
// the columns are added. Most of the fields are unaligned, so a wrong offset or size would show up
// as a wrong text.
TEST_F(ListaColumnasTest, CellTextsComeFromTheFieldsOfEachItem)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                            4294967295u, 1, FALSO, FALSO));
    // The precision 0.01 gives two decimals and the last argument turns on thousands separators,
    // hence "1,000,000.00" for 1e6. The integer columns pass FALSO there and show 4294967295
    // unbroken.
    lista_columnaAnade(lista, lista_nousar_columnaCreaNum("D", "Item_t", offsetof(Item_t, d), nullptr, COLUMNA_DOUBLE,
                                                          CIERTO, -1e9, 1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                          CIERTO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaUShort("US", "Item_t", offsetof(Item_t, us), nullptr, CIERTO, 0,
                                                             65535, 1, FALSO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaLong("L", "Item_t", offsetof(Item_t, l), nullptr, CIERTO,
                                                           -2147483647 - 1, 2147483647, 1, FALSO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO));
    lista_columnaAnade(lista, texto("T"));
    lista_columnaAnade(lista, lista_nousar_columnaCreaReferenciaU2(L"W", "Item_t", offsetof(Item_t, textoU), CIERTO));

    // One line per item. -0.125 is exact in binary and lies halfway between two results; "-0.12"
    // is the expected one. Check boxes hold "1" or "0", and null pointers in either text field
    // give an empty text, not a null one.
    const wchar_t *esperado[3][7] = {
        {L"4294967295", L"2.50", L"65535", L"-7", L"1", L"abc", L"uno"},
        {L"0", L"-0.12", L"1", L"2147483647", L"0", L"", L""},
        {L"1234567", L"1,000,000.00", L"0", L"-2147483648", L"1", L"arbol", L"tres"},
    };
    for (ubulong f = 0; f < 3; f++)
        for (ubulong c = 0; c < 7; c++)
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, c)), esperado[f][c]) << f << "," << c;

    // The whole column comes back as an array that the caller destroys, one text per row. Here it
    // is the wide form, read from the column over textoU.
    ArrCadenaU *columna = lista_getCadenasUColumna(lista, 6);
    ASSERT_EQ(arr_NumElemsCadenaU(columna), 3u);
    EXPECT_STREQ(arr_GetCadenaU(columna, 2), L"tres");
    arr_DestruyeCadenaU(&columna);
    // The same read-out in 8-bit form, with its own array type and its own destroy function.
    ArrCadena *columna8 = lista_getCadenasColumna(lista, 5);
    EXPECT_STREQ(arr_GetCadena(columna8, 0), "abc");
    arr_DestruyeCadena(&columna8);
}

// In these columns the field holds an index into the options: 0 shows "cero" and 1 shows "uno". An
// index past the end shows an empty text and raises no error, so odd data in an item cannot stop
// the list.
TEST_F(ListaColumnasTest, DropDownCellsShowTheOptionOfTheirIndex)
{
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    arr_AppendCadenaU(opciones, L"cero");
    arr_AppendCadenaU(opciones, L"uno");
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaPopupArr_u(L"US", "Item_t", offsetof(Item_t, us), nullptr,
                                                                 COLUMNA_USHORT, opciones, CIERTO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCadenaPopup(L"UL", "Item_t", offsetof(Item_t, ul),
                                                                  COLUMNA_ULONG, opciones, CIERTO, FALSO));
    // Destroyed before any text is read, so the columns must not depend on the caller's array
    // after they are created.
    arr_DestruyeCadenaU(&opciones);
    // us: 65535, 1, 0; ul: 4294967295, 0, 1234567 (beyond the options).
    const wchar_t *esperado[3][2] = {{L"", L""}, {L"uno", L"cero"}, {L"cero", L""}};
    for (ubulong f = 0; f < 3; f++)
        for (ubulong c = 0; c < 2; c++)
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, c)), esperado[f][c]) << f << "," << c;
}

// The typed getters parse the text shown in the cell and do not go back to the item. The cases
// write texts that differ from the item's values, which makes the source of each result visible.
TEST_F(ListaColumnasTest, TypedReadOutOfShownTexts)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *cols[] = {
        lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 4294967295u, 1, FALSO,
                                      FALSO),
        lista_nousar_columnaCreaUShort("US", "Item_t", offsetof(Item_t, us), nullptr, CIERTO, 0, 65535, 1, FALSO,
                                       FALSO),
        lista_nousar_columnaCreaLong("L", "Item_t", offsetof(Item_t, l), nullptr, CIERTO, -2147483647 - 1,
                                     2147483647, 1, FALSO, CIERTO),
        lista_nousar_columnaCreaNum("D", "Item_t", offsetof(Item_t, d), nullptr, COLUMNA_DOUBLE, CIERTO, -1e9, 1e9,
                                    0.01, LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO),
        lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO),
        texto("T"),
    };
    for (Columna_t *c : cols)
        lista_columnaAnade(lista, c);
    // These constants serve as column indices, so their order must follow that of cols above.
    // Adding a column in the middle means changing both.
    enum { UL, US, L, D, B, T };
    // Tells the loop which getter a case is for, since the getter is chosen apart from the
    // column's own kind.
    enum Lectura { DOUBLE, ULONG, USHORT, LONG, BOOL };
    struct Caso {
        ubulong columna;
        const wchar_t *texto;
        Lectura lectura;
        // A double holds every 32-bit integer exactly, so one field serves all the kinds; the
        // switch casts it to the type its getter is compared in.
        double esperado;
    } casos[] = {
        {UL, L"4294967295", ULONG, 4294967295.0},
        {UL, L"4294967296", ULONG, 0},       // the low 32 bits
        {US, L"65536", USHORT, 0},           // the low 16 bits
        {US, L"65537", USHORT, 1},
        {L, L"-1,234", LONG, -1234},         // with thousands separators
        {L, L"-7.9", LONG, -7},              // cut towards zero
        {D, L"1,000.25", DOUBLE, 1000.25},
        {D, L"", DOUBLE, 0},                 // an empty cell is the hidden zero
        {UL, L"", ULONG, 0},
        {B, L"1", BOOL, 1},
        {T, L"12", DOUBLE, 0},               // text columns give 0 whatever is asked
        {T, L"12", ULONG, 0},
        {D, L"no number", DOUBLE, 0},        // never stops on data
    };
    lista_fila_t *fila = arr_GetPunteroST(lista->filas, 0, lista_fila_t);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.columna << " '" << caso.texto << "'");
        // Writes the cell text alone. Row 0's item keeps ul at 4294967295, so a result of 0 for
        // "4294967296" can only have come from the text.
        i_fila_pon_texto(fila, caso.columna, caso.texto);
        switch (caso.lectura) {
        case DOUBLE:
            EXPECT_DOUBLE_EQ(lista_getValorExtDouble(lista, 0, caso.columna), caso.esperado);
            break;
        case ULONG:
            EXPECT_EQ(lista_getValorExtULong(lista, 0, caso.columna), (ubulong)caso.esperado);
            break;
        case USHORT:
            EXPECT_EQ(lista_getValorExtUShort(lista, 0, caso.columna), (unsigned short)caso.esperado);
            break;
        case LONG:
            EXPECT_EQ(lista_getValorExtLong(lista, 0, caso.columna), (ublong)caso.esperado);
            break;
        case BOOL:
            EXPECT_EQ(lista_getValorExtBool(lista, 0, caso.columna), (UBBOOL)caso.esperado);
            break;
        }
    }
    // Asking a numeric column for another kind is the caller's mistake.
    try {
        // The kind must match for numeric columns, unlike text columns, which answer 0 to any of
        // the requests above.
        lista_getValorExtULong(lista, 0, D);
        ADD_FAILURE() << "a double column read as unsigned";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "columna->tipoDato == tipoDato1 || columna->tipoDato == tipoDato2");
    }

    // The starting values of precision and miles differ from the expected ones, so the checks fail
    // if the call does not write its results.
    double precision = 0;
    ubulong unidades = 0;
    UBBOOL miles = FALSO;
    lista_getDatosDeColumna(lista, D, &precision, &unidades, &miles);
    EXPECT_DOUBLE_EQ(precision, 0.01);
    EXPECT_EQ(unidades, LISTA_COLUMNA_SIN_UNIDADES);
    EXPECT_EQ(miles, CIERTO);
    // The decimals follow from the precision: 0.01 needs two.
    EXPECT_EQ(lista_getDecimalesDeColumna(lista, D), 2u);
    EXPECT_EQ(lista_datoColumna(lista, 0, US), (ubulong)COLUMNA_USHORT);
    EXPECT_EQ(lista_columnaTieneTotales(lista, D), FALSO);
}

// The receivers are plain functions with no context of their own, so they record here which one
// ran and for which column. Being global, the record outlives a test and has to be cleared before
// use.
std::vector<std::pair<int, ubulong>> g_clics;
void clic_1(Lista_t *, ubulong columna) { g_clics.push_back({1, columna}); }
void clic_2(Lista_t *, ubulong columna) { g_clics.push_back({2, columna}); }

// One title can have several receivers. They run in the order they were added, and each is given
// the index of the clicked column.
TEST_F(ListaColumnasTest, TitleReceiversRunInOrderWithTheColumnIndex)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, texto("A"));
    Columna_t *b = texto("B");
    lista_columnaAnade(lista, b);
    listarcp_anadeReceptor2(&b->receptoresTitulo, rcpcolum_crea(clic_1));
    listarcp_anadeReceptor2(&b->receptoresTitulo, rcpcolum_crea(clic_2));
    g_clics.clear();
    lista_lanzaReceptorTituloColumna(lista, 0); // none: nothing happens
    lista_lanzaReceptorTituloColumna(lista, 1);
    // Two entries, both for column 1: receiver 1 before receiver 2. The click on column 0 left no
    // trace.
    EXPECT_EQ(g_clics, (std::vector<std::pair<int, ubulong>>{{1, 1}, {2, 1}}));
}

TEST_F(ListaColumnasTest, AnOpenListIsToldOfTheNewColumnEvenBehindAHiddenOne)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A");
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, texto("B"));
    a->esVisible = FALSO;
    // The windows have to exist before native calls can be expected. The log is cleared after the
    // set-up so that the later look-ups find calls made by the test's own steps.
    comp_creaVentanas(comp_);
    comp_inicializaArbol(comp_);
    headless_diario_limpia();

    // Display position 1 stands behind hidden A: the new column itself is
    // the one told and filled.
    Columna_t *c = lista_nousar_columnaCreaULong("C", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 4294967295u,
                                                 1, FALSO, FALSO);
    // The 1 is a display position: C goes between hidden A and B, giving {0, 2, 1}. Its index is
    // 2, and that index is what the native part is told. Taking the position for an index would
    // tell and fill B.
    lista_columnaInserta(lista, c, 1);
    EXPECT_STREQ(headless_diario_ultima("insertaColumna"), "ptr, 2");
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{0, 2, 1}));
    // The rows existed already, so the insertion itself must fill the new cells: row 2 shows the
    // ul of the third item.
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, 2, 2)), L"1234567");
    // A precedes C but is hidden, so C is the first visible column.
    EXPECT_EQ(lista_getIndiceColumnaVisible(lista, 2), 0u);

    // Removes B, index 1. C drops from index 2 to 1, the order {0, 2, 1} becomes {0, 1}, and the
    // native part hears the index that B had before the removal.
    EXPECT_EQ(lista_columnaBorrar(lista, 1), 2u);
    EXPECT_STREQ(headless_diario_ultima("quitaColumna"), "1");
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{0, 1}));
    EXPECT_EQ(lista_getColumna(lista, 1), c);
    // Tests that create windows close the component at their end, before TearDown destroys it.
    comp_cerrar(comp_);
}

// The setters take a visible column position, while lista_getCadenaExt_u takes a column index. The
// hidden first column separates the two: position 0 is index 1 and position 1 is index 2. A set
// value must reach both the cell text and the item's field.
TEST_F(ListaColumnasTest, CellsSetByProgramReachTheirTextAndTheItem)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *oculta = texto("oculta");
    lista_columnaAnade(lista, oculta);
    // The last argument asks for thousands separators, so 4294967295 is shown as "4,294,967,295"
    // while the item receives the plain number.
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                            4294967295u, 1, FALSO, CIERTO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO));
    oculta->esVisible = FALSO; // visible positions: UL 0, B 1
    struct Caso {
        ubulong fila;
        // Chooses the setter and, with it, the column: true for the check box, false for the
        // unsigned column.
        bool booleano;
        ubulong valor;
        const wchar_t *texto;
    } casos[] = {
        {0, false, 7, L"7"},
        {2, false, 4294967295u, L"4,294,967,295"},
        {1, true, CIERTO, L"1"},
        {0, true, FALSO, L"0"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.fila << " " << caso.valor);
        if (caso.booleano) {
            // Visible position 1 here and index 2 in the check that follows name the same cell.
            lista_celdaSetBool(lista, caso.fila, 1, (UBBOOL)caso.valor);
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, caso.fila, 2)), caso.texto);
            EXPECT_EQ((ubulong)items_[caso.fila].b, caso.valor);
        } else {
            lista_celdaSetULong(lista, caso.fila, 0, caso.valor);
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, caso.fila, 1)), caso.texto);
            EXPECT_EQ((ubulong)items_[caso.fila].ul, caso.valor);
        }
    }
    try {
        // Visible position 0 is the unsigned column. The setter checks the column's kind and does
        // not convert the value.
        lista_celdaSetBool(lista, 0, 0, CIERTO);
        ADD_FAILURE() << "a boolean into an unsigned column";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_GENERICA_BOOL");
    }
}

TEST_F(ListaColumnasTest, ASortableColumnSortsOnATitleClick)
{
    Lista_t *lista = crea_lista(CIERTO);
    // The last argument makes the column sortable. No title receiver is added by the test, yet the
    // click below sorts.
    lista_columnaAnade(lista, lista_nousar_columnaCrea("S", "Item_t", offsetof(Item_t, texto), nullptr,
                                                       COLUMNA_CADENA, CIERTO, CIERTO));
    // Texts "abc", none, "arbol": ascending, then descending.
    struct Paso {
        // One entry per click. The first sorts ascending and the next on the same column reverses
        // it. The item without text counts as an empty text, so it comes before "abc" and ends up
        // last when descending.
        UBBOOL ascendente;
        std::vector<std::wstring> textos;
    } pasos[] = {{CIERTO, {L"", L"abc", L"arbol"}}, {FALSO, {L"arbol", L"abc", L""}}};
    for (const Paso &paso : pasos) {
        lista_lanzaReceptorTituloColumna(lista, 0);
        EXPECT_EQ(lista_get_ordenaAscendente(lista), paso.ascendente);
        std::vector<std::wstring> textos;
        // Rows are read by position after the click: sorting changes which item stands in each
        // row, so a row number kept from before may refer to another item.
        for (ubulong f = 0; f < 3; f++)
            textos.push_back(lista_getTexto(lista, f, 0));
        EXPECT_EQ(textos, paso.textos);
    }
}

// ---- Column properties, widths, icon clicks, buttons and colours ----

TEST_F(ListaColumnasTest, VisibilityReachesTheNativePartOnceAndAShownColumnShowsItsItems)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, texto("A"));
    Columna_t *ul = lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                  4294967295u, 1, FALSO, FALSO);
    lista_columnaAnade(lista, ul);
    comp_creaVentanas(comp_);
    comp_inicializaArbol(comp_);
    headless_diario_limpia();
    // Repeating the current state must not reach the native part again, hence a single logged call
    // for two requests. The logged arguments are the column index, 1, and the new visibility.
    lista_columnaSetVisible(lista, ul, FALSO);
    lista_columnaSetVisible(lista, ul, FALSO);
    EXPECT_EQ(headless_diario_cuenta("setColumnaVisible"), 1u);
    EXPECT_STREQ(headless_diario_ultima("setColumnaVisible"), "1, 0");
    EXPECT_EQ(lista_columnaEsVisible(ul), FALSO);

    // The item is changed behind the list's back. A refresh skips the hidden column, whose cell
    // still reads "0", and making the column visible fills it from the items again, giving "77".
    items_[1].ul = 77;
    lista_actualizarLista(lista); // a hidden column keeps its texts
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 1, 1)), L"0");
    lista_columnaSetVisible(lista, ul, CIERTO);
    EXPECT_EQ(headless_diario_cuenta("setColumnaVisible"), 2u);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 1, 1)), L"77");

    // The title is set by column index, and both the column's stored title and the native header
    // have to change.
    lista_columnaSetTitulo_u(lista, 1, L"Nuevo");
    EXPECT_EQ(std::wstring(lista_columnaGetTitulo_u(ul)), L"Nuevo");
    EXPECT_STREQ(headless_diario_ultima("setTituloColumna"), "\"Nuevo\", 1");
    comp_cerrar(comp_);
}

TEST_F(ListaColumnasTest, MaximumCharactersOfACellEditor)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaReferencia2("R", "Item_t", offsetof(Item_t, texto), CIERTO));
    lista_columnaAnade(lista, texto("T"));
    lista_columnaAnade(lista, lista_nousar_columnaCreaNum("D", "Item_t", offsetof(Item_t, d), nullptr,
                                                          COLUMNA_DOUBLE, CIERTO, -1000., 99999., 0.01,
                                                          LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO));
    // The limit depends on the column: plain text and check boxes answer 0, while a numeric column
    // derives it from its range and precision. That last value is computed with the same toolkit
    // function, so the check after the loop makes sure it is not a trivial 0.
    struct Caso {
        ubulong columna, esperado;
    } casos[] = {{0, 50}, {1, 0}, {2, toolkit_numDigitos(-1000., 99999., 0.01, LISTA_COLUMNA_SIN_UNIDADES)}, {3, 0}};
    for (const Caso &caso : casos)
        EXPECT_EQ(lista_dameNumeroDeCaracteresMaximoColumna(lista, 0, caso.columna), caso.esperado) << caso.columna;
    EXPECT_GT(casos[2].esperado, 0u);
}

// The new precision is ten to the power of minus the decimals: 3 gives 0.001 and 0 gives 1. It can
// be changed while the column belongs to no list yet, as in the loop.
TEST_F(ListaColumnasTest, DecimalsBecomeThePrecisionOfNumericColumnsOnly)
{
    Columna_t *d = lista_nousar_columnaCreaNum("D", "Item_t", offsetof(Item_t, d), nullptr, COLUMNA_DOUBLE, CIERTO,
                                               0., 10., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO);
    struct Caso {
        unsigned short decimales;
        double precision;
    } casos[] = {{3, 0.001}, {0, 1.}, {2, 0.01}};
    for (const Caso &caso : casos) {
        lista_columnaCambiaDecimales(d, caso.decimales);
        EXPECT_DOUBLE_EQ(d->precision, caso.precision) << caso.decimales;
    }
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, d);
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    arr_AppendCadenaU(opciones, L"a");
    Columna_t *p = lista_nousar_columnaCreaPopupArr_u(L"P", "Item_t", offsetof(Item_t, ul), nullptr, COLUMNA_ULONG,
                                                      opciones, CIERTO);
    arr_DestruyeCadenaU(&opciones);
    lista_columnaAnade(lista, p);
    // A drop-down column over an integer field does not count as numeric with precision, so the
    // call is refused although the stored data is a number.
    EXPECT_ERROR_INTERNO(lista_columnaCambiaDecimales(p, 2), "i_es_columna_numerica_con_precision(columna)");
}

// The second argument points at the row number, not at the item. The text is newly allocated and
// passes to the caller, which in this test frees it through texto_de.
wchar_t *tooltip_ancho(void *, void *fila)
{
    return copiaforu_nousar_formatea(L"fila %lu", (unsigned long)*static_cast<ubulong *>(fila));
}
// Null stands for "no tooltip for this cell".
char *tooltip_ninguno(void *, void *) { return nullptr; }
char *tooltip_ansi(void *, void *) { return cad_copia_cadena("ocho"); }

TEST_F(ListaColumnasTest, TooltipsOfHeadersAndCells)
{
    Lista_t *lista = crea_lista(CIERTO);
    // The "(kg)" argument becomes the header's tooltip until another is set.
    Columna_t *d = lista_nousar_columnaCreaNum_u(L"D", "Item_t", offsetof(Item_t, d), nullptr, COLUMNA_DOUBLE,
                                                 CIERTO, 0., 10., 1., LISTA_COLUMNA_SIN_UNIDADES, L"(kg)", FALSO,
                                                 FALSO);
    Columna_t *a = texto("A");
    Columna_t *b = texto("B");
    lista_columnaAnade(lista, d);
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, b);
    EXPECT_EQ(std::wstring(lista_columnaGetTooltip(lista, 0)), L"(kg)");
    lista_columnaSetTooltip_u(d, L"peso");
    EXPECT_EQ(std::wstring(lista_columnaGetTooltip(lista, 0)), L"peso");

    // Erases the function's type so that one helper fits all three callbacks. Nothing checks the
    // kind afterwards: wide functions must go to the _u setter and 8-bit ones to the other.
    auto cb = [](auto f) { return callback_nousar_crea(reinterpret_cast<void (*)(void)>(f), nullptr); };
    // The two setters take the callback over and leave the caller's pointer null, so each
    // registration needs an object of its own; that is why tooltip_ansi is wrapped twice.
    callback_t *ancho = cb(tooltip_ancho), *ninguno = cb(tooltip_ninguno), *ansi = cb(tooltip_ansi),
               *otroAnsi = cb(tooltip_ansi);
    lista_columnaSetTooltipParaCelda(a, &ansi);
    lista_columnaSetTooltipParaCelda_u(a, &ancho); // the wide one wins
    lista_columnaSetTooltipParaCelda(b, &otroAnsi);
    lista_columnaSetTooltipParaCelda(b, &ninguno); // replaces the first
    EXPECT_EQ(ancho, nullptr);
    EXPECT_EQ(ninguno, nullptr);
    struct Caso {
        ubulong fila, columna;
        const wchar_t *esperado;
    } casos[] = {{2, 1, L"fila 2"}, {0, 2, L""}, {1, 0, L""}};
    for (const Caso &caso : casos)
        EXPECT_EQ(texto_de(lista_columnaGetTooltipParaCelda(lista, caso.fila, caso.columna)), caso.esperado)
            << caso.columna;
    EXPECT_EQ(lista_tiene_tooltip_defecto(lista, 0), CIERTO);
}

TEST_F(ListaColumnasTest, AListThatMayNotStayEmptyKeepsItsMessageUnlessGivenOne)
{
    Lista_t *lista = crea_lista(CIERTO);
    // Copied before the calls, because the list may replace the text the pointer refers to.
    std::wstring mensaje = lista->txt_noPuedeEstarVacia;
    // With no message the flag is still set and the text already present stays.
    lista_noPuedeQuedarVacia(lista, nullptr);
    EXPECT_EQ(lista->puede_quedar_vacia, FALSO);
    EXPECT_EQ(std::wstring(lista->txt_noPuedeEstarVacia), mensaje);
    lista_noPuedeQuedarVacia_u(lista, L"Ponga una fila");
    EXPECT_EQ(std::wstring(lista->txt_noPuedeEstarVacia), L"Ponga una fila");
    // At least one of the two checking functions is needed; with both null the call is refused.
    EXPECT_ERROR_INTERNO(lista_nousar_setFuncionSePuedeFinalizar(lista, "Item_t", nullptr, nullptr, nullptr),
                         "verificaUnDato != NULL || verificaDosDatos != NULL");
}

TEST_F(ListaColumnasTest, VariableColumnsAndTheArrangementTheyAskFor)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A"); // the first text column becomes variable
    Columna_t *b = texto("B");
    Columna_t *c = lista_nousar_columnaCreaULong("C", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 10, 1,
                                                 FALSO, FALSO);
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, b);
    lista_columnaAnade(lista, c);
    comp_creaVentanas(comp_);
    comp_inicializaArbol(comp_);
    headless_diario_limpia();
    // Asks the list again at each use, so the same lambda shows the state before and after a
    // change.
    auto variables = [&] {
        return std::vector<UBBOOL>{lista_esColumnaVariable(lista, a), lista_esColumnaVariable(lista, b),
                                   lista_esColumnaVariable(lista, c)};
    };
    EXPECT_EQ(variables(), (std::vector<UBBOOL>{CIERTO, FALSO, FALSO}));
    // Adds c to the variable columns and keeps a, whereas lista_columnaOrganiza further down makes
    // b the only one. Together the two calls log two arrangements.
    lista_anyadeColumnaVariable(lista, c);
    EXPECT_EQ(variables(), (std::vector<UBBOOL>{CIERTO, FALSO, CIERTO}));
    lista_columnaOrganiza(lista, b);
    EXPECT_EQ(variables(), (std::vector<UBBOOL>{FALSO, CIERTO, FALSO}));
    EXPECT_EQ(headless_diario_cuenta("organizaColumnas"), 2u);
    EXPECT_EQ(lista_hay_columnas_visibles_redimensionables(lista), CIERTO);
    // b is the only variable column at this point, so hiding it leaves nothing visible to resize.
    // Hiding does not log an arrangement: the count is still 2 below.
    lista_columnaSetVisible(lista, b, FALSO);
    EXPECT_EQ(lista_hay_columnas_visibles_redimensionables(lista), FALSO);

    // While blocked, a request is dropped and not kept for later: after unblocking, one new
    // request brings the count from 2 to 3, not to 4.
    lista_bloquea_organiza_columnas(lista, CIERTO);
    lista_organizaColumnasProporcionalmente(lista);
    EXPECT_EQ(headless_diario_cuenta("organizaColumnas"), 2u);
    lista_bloquea_organiza_columnas(lista, FALSO);
    lista_organizaColumnasProporcionalmente(lista);
    EXPECT_EQ(headless_diario_cuenta("organizaColumnas"), 3u);
    EXPECT_ERROR_INTERNO(lista_esColumnaVariable(lista, nullptr), "(columna) != NULL");
    comp_cerrar(comp_);
}

std::vector<std::pair<Lista_t *, ubulong>> g_pulsados;
// Both arguments arrive as untyped pointers, and the number comes by address, so it is copied at
// once instead of keeping the pointer.
void icono_pulsado(void *, void *lista, void *n)
{
    g_pulsados.push_back({static_cast<Lista_t *>(lista), *static_cast<ubulong *>(n)});
}

TEST_F(ListaColumnasTest, IconClicksRunTheCallbackOfAnEditableIconColumn)
{
    Lista_t *lista = crea_lista(CIERTO);
    // Passed by address when the column is created and not freed by the test afterwards.
    ArrPuntero *imagenes = arr_CreaPuntero(0);
    arr_AppendPuntero(imagenes, imagen_creaPredefinida(0, 2, 2));
    Columna_t *icono = lista_nousar_columnaCreaIcono_u(L"I", COLUMNA_USHORT, "Item_t", offsetof(Item_t, us), nullptr,
                                                       &imagenes, FALSO, FALSO);
    lista_columnaAnade(lista, texto("A"));
    lista_columnaAnade(lista, icono);
    // The answer needs both a callback and an editable column: no callback gives FALSO, adding one
    // gives CIERTO, and clearing the editable flag gives FALSO again.
    EXPECT_EQ(lista_hayCallbackPulsadoColumnaIconos(lista, 1), FALSO);
    lista_anadeCallbackPulsadoColumnaIconos(
        icono, callback_nousar_crea(reinterpret_cast<void (*)(void)>(icono_pulsado), nullptr));
    EXPECT_EQ(lista_hayCallbackPulsadoColumnaIconos(lista, 1), CIERTO);
    lista_columnaSetEditable(icono, FALSO);
    EXPECT_EQ(lista_hayCallbackPulsadoColumnaIconos(lista, 1), FALSO);
    g_pulsados.clear();
    lista_lanzaCallbackPulsadoColumnaIconos(lista, 1); // runs whatever the editability
    EXPECT_EQ(g_pulsados, (std::vector<std::pair<Lista_t *, ubulong>>{{lista, 1}}));
    // Launching on a column without a callback is an error, not a silent no-op.
    EXPECT_ERROR_INTERNO(lista_lanzaCallbackPulsadoColumnaIconos(lista, 0),
                         "(columna->callback_pulsado_columna_iconos) != NULL");
}

UBBOOL solo_fila_1(Lista_t *, ubulong fila, void *) { return fila == 1 ? CIERTO : FALSO; }

TEST_F(ListaColumnasTest, AnyColumnCanBecomeButtons)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A");
    lista_columnaAnade(lista, a);
    // Turns an existing text column into buttons. The function decides row by row whether there is
    // a button: row 1 has one, row 0 does not.
    lista_nousar_columnaEstableceBotones("Ver", nullptr, a, solo_fila_1, nullptr);
    EXPECT_EQ(a->tipoItemCelda, static_cast<ubulong>(LISTA_COL_TIPO_BOTON));
    EXPECT_EQ(std::wstring(a->textoBoton), L"Ver");
    EXPECT_EQ(lista_getPonerControlItem(lista, 1, 0), CIERTO);
    EXPECT_EQ(lista_getPonerControlItem(lista, 0, 0), FALSO);
    Imagen_t *imagen = imagen_creaPredefinida(0, 2, 2);
    // A second call replaces text, image and function. With no function given, row 0 has its
    // button too.
    lista_nousar_columnaEstableceBotones_u(L"Abrir", imagen, a, nullptr, nullptr);
    imagen_destruye(&imagen); // the column keeps a copy
    EXPECT_EQ(std::wstring(lista_getTextoBoton(lista, 2, 0)), L"Abrir");
    EXPECT_NE(lista_getIconoBoton(lista, 0, 0), nullptr);
    EXPECT_EQ(lista_getPonerControlItem(lista, 0, 0), CIERTO);
    // Set through one row, every row of the column shows it.
    lista_setTextoBoton(L"Cerrar", lista, 1, 0);
    for (ubulong f = 0; f < 3; f++)
        EXPECT_EQ(std::wstring(lista_getTextoBoton(lista, f, 0)), L"Cerrar") << f;
}

// Ignores its arguments, so any cell that falls back to the list's colour gets this same value,
// for text and for background.
ubulong fuente_lista(void *, void *) { return 0x00FF00u; }

TEST_F(ListaColumnasTest, TextColourOfAColumnDecidesAloneWhileItsBackgroundFallsBack)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A");
    Columna_t *b = texto("B");
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, b);
    // Column a: colours from the item's ul (row 0 holds ULONG_MAX: none).
    lista_nousar_columnaColorFuente(a, 1, offsetof(Item_t, ul), nullptr, nullptr, CIERTO);
    lista_nousar_columnaColorFondo(a, 1, offsetof(Item_t, ul), nullptr, nullptr, CIERTO);
    // The list takes over the callback it is given, as the null pointer checked below shows, so
    // text and background each need their own object.
    auto cb = [] { return callback_nousar_crea(reinterpret_cast<void (*)(void)>(fuente_lista), nullptr); };
    callback_t *fuente = cb(), *fondo = cb();
    lista_setColorFuente(lista, &fuente);
    lista_setColorFondo(lista, &fondo);
    EXPECT_EQ(fuente, nullptr);
    // Row 0 of column a has no colour of its own. For the text that is final and the answer is
    // FALSO; for the background the search goes on to the list. Column b has no colour functions,
    // so its text takes the list's colour.
    struct Caso {
        const char *nombre;
        bool fondo;
        ubulong columna, fila;
        UBBOOL hay;
        ubulong color;
    } casos[] = {
        {"column's text colour", false, 0, 2, CIERTO, 1234567},
        {"none in the column: no fall back", false, 0, 0, FALSO, 0},
        {"list's text colour", false, 1, 0, CIERTO, 0x00FF00u},
        {"column's background", true, 0, 2, CIERTO, 1234567},
        {"none in the column: the list's background", true, 0, 0, CIERTO, 0x00FF00u},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ubulong color = 0;
        UBBOOL esRGB = FALSO;
        UBBOOL hay = caso.fondo ? lista_getColorFondo(lista, caso.columna, caso.fila, &color, &esRGB)
                                : lista_getColorFuente(lista, caso.columna, caso.fila, &color, &esRGB);
        EXPECT_EQ(hay, caso.hay);
        // The colour is compared just when one was reported.
        if (hay == CIERTO)
            EXPECT_EQ(color, caso.color);
    }
    EXPECT_ERROR_INTERNO(lista_nousar_columnaColorFuente(a, 1, offsetof(Item_t, ul), nullptr, nullptr, CIERTO),
                         "columna->colorFuente == NULL");
    callback_t *otra = cb();
    // A second callback is refused before it is taken over, so it still belongs to the test, which
    // has to destroy it.
    EXPECT_ERROR_INTERNO(lista_setColorFuente(lista, &otra), "lista->callback_dameColorRGB_fuente == NULL");
    callback_nousar_destruye(&otra);
}

// Answers for the permission functions below, set by the test before each question, and a counter
// of how many of them were asked.
struct Permisos {
    UBBOOL fila = CIERTO, celda = CIERTO, generica = CIERTO, visible = CIERTO;
    int llamadas = 0;
} g_permisos;
// The comma first counts the call and then returns the prepared answer.
UBBOOL permiso_fila(Lista_t *, ubulong, void *) { return g_permisos.llamadas++, g_permisos.fila; }
UBBOOL permiso_celda(Lista_t *, ubulong, void *) { return g_permisos.llamadas++, g_permisos.celda; }
UBBOOL permiso_generico(void *, void *) { return g_permisos.llamadas++, g_permisos.generica; }
// Not counted, because visibility is no part of the chain of edit permissions.
UBBOOL visible_generico(void *, void *) { return g_permisos.visible; }
char *texto_generico(void *, void *) { return cad_copia_cadena("g"); }
void pon_generico(void *, void *, const char *) {}

TEST_F(ListaColumnasTest, EditabilityOfACellInItsOrderOfPrecedence)
{
    Lista_t *lista = crea_lista(CIERTO);
    // Static, so that the address given to the column as extra data stays valid for as long as the
    // column exists.
    static int dato = 0;
    Columna_t *g = lista_nousar_columnaCreaGenericaConDatoExtra_u(
        L"G", offsetof(Item_t, d), nullptr, texto_generico, pon_generico, nullptr, visible_generico, permiso_generico,
        nullptr, CIERTO, FALSO, &dato);
    lista_columnaAnade(lista, g);
    lista_nousar_funcionFilaEditable(lista, permiso_fila, nullptr);
    lista_nousar_columnaFuncionCeldaEditable(g, permiso_celda, nullptr);
    // The number of calls proves the order: the column's own flag is looked at first and stops
    // everything with 0 calls, then come row, cell and generic function. The chain ends at the
    // first refusal, so a cell that refuses costs 2 calls and full agreement costs 3.
    struct Caso {
        const char *nombre;
        UBBOOL columna, fila, celda, generica;
        UBBOOL esperado;
        int llamadas;
    } casos[] = {
        {"column not editable: nothing asked", FALSO, CIERTO, CIERTO, CIERTO, FALSO, 0},
        {"row refuses first", CIERTO, FALSO, CIERTO, CIERTO, FALSO, 1},
        {"cell refuses", CIERTO, CIERTO, FALSO, CIERTO, FALSO, 2},
        {"generic refuses last", CIERTO, CIERTO, CIERTO, FALSO, FALSO, 3},
        {"all agree", CIERTO, CIERTO, CIERTO, CIERTO, CIERTO, 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        lista_columnaSetEditable(g, caso.columna);
        // Sets all answers anew and returns the counter to 0, so each case counts its own calls.
        g_permisos = {caso.fila, caso.celda, caso.generica, CIERTO, 0};
        EXPECT_EQ(lista_celdaEsEditable(lista, 1, 0), caso.esperado);
        EXPECT_EQ(g_permisos.llamadas, caso.llamadas);
        // The column's question reports its flag alone and stays CIERTO even where the cell was
        // refused.
        EXPECT_EQ(lista_columnaEsEditable(lista, 0), caso.columna);
    }
    EXPECT_EQ(lista_hay_alguna_columna_editable(lista), CIERTO);
    lista_columnaSetEditable(g, FALSO);
    EXPECT_EQ(lista_hay_alguna_columna_editable(lista), FALSO);

    // Visibility of a cell: the generic callback alone decides.
    lista_columnaSetVisible(lista, g, FALSO);
    for (UBBOOL visible : {CIERTO, FALSO}) {
        g_permisos.visible = visible;
        EXPECT_EQ(lista_celdaEsVisible(lista, 0, 0), visible);
    }
    // With three rows the last valid number is 2.
    EXPECT_ERROR_INTERNO(lista_celdaEsVisible(lista, 3, 0), "nFila < i_get_num_filas(lista)");
}

} // namespace
