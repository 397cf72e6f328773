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
    char marca;
    ubulong ul;
    double d;
    unsigned short us;
    ublong l;
    UBBOOL b;
    char *texto;
    wchar_t *textoU;
};
#pragma pack(pop)

std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

class ListaColumnasTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        datos_ = arr_CreaPuntero(0);
        char a[] = "abc", b[] = "arbol";
        items_[0] = {'x', 4294967295u, 2.5, 65535, -7, CIERTO, a, const_cast<wchar_t *>(L"uno")};
        items_[1] = {'y', 0, -0.125, 1, 2147483647, FALSO, nullptr, nullptr};
        items_[2] = {'z', 1234567, 1e6, 0, -2147483647 - 1, CIERTO, b, const_cast<wchar_t *>(L"tres")};
        for (Item_t &item : items_) {
            item.texto = item.texto != nullptr ? cad_copia_cadena(item.texto) : nullptr;
            arr_AppendPuntero(datos_, &item);
        }
    }
    void TearDown() override
    {
        comp_destruye(&comp_);
        for (Item_t &item : items_) {
            char *t = item.texto; // a packed field: never through its address
            ubixstr_destruye(&t);
            item.texto = nullptr;
        }
        arr_DestruyePuntero(&datos_);
        VstTestToolkit::TearDown();
    }

    static void destruye_nada(lista_item_fila_t **) {}

    Lista_t *crea_lista(UBBOOL editable)
    {
        comp_destruye(&comp_);
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Item_t", 200, 100, nullptr, nullptr,
                                  destruye_nada, nullptr, CIERTO, nullptr, &lista, editable);
        return lista;
    }

    static Columna_t *texto(const char *titulo)
    {
        return lista_nousar_columnaCrea(titulo, "Item_t", offsetof(Item_t, texto), nullptr, COLUMNA_CADENA, CIERTO,
                                        FALSO);
    }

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

TEST_F(ListaColumnasTest, NumberingWithAHiddenColumn)
{
    // A, B, C added, C put first: shown C, A, B; then A hidden.
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A"), *b = texto("B"), *c = texto("C");
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, b);
    lista_columnaInserta(lista, c, 0);
    a->esVisible = FALSO;
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{2, 0, 1}));

    struct Caso {
        ubulong indice, visible;
    } casos[] = {{1, 1}, {2, 0}};
    for (const Caso &caso : casos) {
        EXPECT_EQ(lista_getIndiceColumnaVisible(lista, caso.indice), caso.visible) << caso.indice;
        EXPECT_EQ(lista_getNumeroDeColumna(lista, caso.visible), caso.indice) << caso.visible;
    }
    EXPECT_EQ(lista_getIndiceColumnaVisible(lista, 0), 1u); // A stands after C
    EXPECT_EQ(lista_getNumColumnasVisibles(lista), 2u);
    EXPECT_EQ(lista_getColumna(lista, 2), c);
    EXPECT_EQ(lista_busca_columna(lista, b), 1u);
    EXPECT_EQ(lista_busca_columna(lista, nullptr), UB_ULONG_MAX);
    try {
        lista_getNumeroDeColumna(lista, 2);
        ADD_FAILURE() << "a visible position beyond the visible columns";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "");
    }

    // Removing A (index 0, hidden) leaves C, B and every row without A's text.
    arr_SetCadenaU(arr_GetPunteroST(lista->filas, 0, lista_fila_t)->textos, 0, L"oculto");
    EXPECT_EQ(lista_columnaBorrar(lista, 0), 2u);
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{1, 0}));
    EXPECT_EQ(lista_getColumna(lista, 0), b);
    for (ubulong f = 0; f < 3; f++) {
        const lista_fila_t *fila = arr_GetPunteroST(lista->filas, f, lista_fila_t);
        ASSERT_EQ(arr_NumElemsCadenaU(fila->textos), 2u);
        EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, 0)), texto_de(lista_getCadenaExt_u(lista, f, 1)));
    }
}

TEST_F(ListaColumnasTest, InsertionFillsTheNewColumnAndSetsWhatTheListNeeds)
{
    Lista_t *lista = crea_lista(FALSO);
    Columna_t *t1 = texto("Uno\nDos");
    Columna_t *u = lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                 4294967295u, 1, FALSO, FALSO);
    Columna_t *t2 = texto("Tres");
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
        lista_columnaBorrar(lista, 0);
        ADD_FAILURE() << "removing a column of a list that is not editable";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "lista->esListaEditable == CIERTO");
    }
    Columna_t *x = texto("X");
    try {
        lista_columnaInserta(lista, x, UB_ULONG_MAX);
        ADD_FAILURE() << "insertion at ULONG_MAX";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "pos != ULONG_MAX");
    }
    lista_columnaAnade(lista, x);
}

TEST_F(ListaColumnasTest, CellTextsComeFromTheFieldsOfEachItem)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                            4294967295u, 1, FALSO, FALSO));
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

    const wchar_t *esperado[3][7] = {
        {L"4294967295", L"2.50", L"65535", L"-7", L"1", L"abc", L"uno"},
        {L"0", L"-0.12", L"1", L"2147483647", L"0", L"", L""},
        {L"1234567", L"1,000,000.00", L"0", L"-2147483648", L"1", L"arbol", L"tres"},
    };
    for (ubulong f = 0; f < 3; f++)
        for (ubulong c = 0; c < 7; c++)
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, c)), esperado[f][c]) << f << "," << c;

    ArrCadenaU *columna = lista_getCadenasUColumna(lista, 6);
    ASSERT_EQ(arr_NumElemsCadenaU(columna), 3u);
    EXPECT_STREQ(arr_GetCadenaU(columna, 2), L"tres");
    arr_DestruyeCadenaU(&columna);
    ArrCadena *columna8 = lista_getCadenasColumna(lista, 5);
    EXPECT_STREQ(arr_GetCadena(columna8, 0), "abc");
    arr_DestruyeCadena(&columna8);
}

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
    arr_DestruyeCadenaU(&opciones);
    // us: 65535, 1, 0; ul: 4294967295, 0, 1234567 (beyond the options).
    const wchar_t *esperado[3][2] = {{L"", L""}, {L"uno", L"cero"}, {L"cero", L""}};
    for (ubulong f = 0; f < 3; f++)
        for (ubulong c = 0; c < 2; c++)
            EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, f, c)), esperado[f][c]) << f << "," << c;
}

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
    enum { UL, US, L, D, B, T };
    enum Lectura { DOUBLE, ULONG, USHORT, LONG, BOOL };
    struct Caso {
        ubulong columna;
        const wchar_t *texto;
        Lectura lectura;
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
        arr_SetCadenaU(fila->textos, caso.columna, caso.texto);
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
        lista_getValorExtULong(lista, 0, D);
        ADD_FAILURE() << "a double column read as unsigned";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "columna->tipoDato == tipoDato1 || columna->tipoDato == tipoDato2");
    }

    double precision = 0;
    ubulong unidades = 0;
    UBBOOL miles = FALSO;
    lista_getDatosDeColumna(lista, D, &precision, &unidades, &miles);
    EXPECT_DOUBLE_EQ(precision, 0.01);
    EXPECT_EQ(unidades, LISTA_COLUMNA_SIN_UNIDADES);
    EXPECT_EQ(miles, CIERTO);
    EXPECT_EQ(lista_getDecimalesDeColumna(lista, D), 2u);
    EXPECT_EQ(lista_datoColumna(lista, 0, US), (ubulong)COLUMNA_USHORT);
    EXPECT_EQ(lista_columnaTieneTotales(lista, D), FALSO);
}

std::vector<std::pair<int, ubulong>> g_clics;
void clic_1(Lista_t *, ubulong columna) { g_clics.push_back({1, columna}); }
void clic_2(Lista_t *, ubulong columna) { g_clics.push_back({2, columna}); }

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
    EXPECT_EQ(g_clics, (std::vector<std::pair<int, ubulong>>{{1, 1}, {2, 1}}));
}

TEST_F(ListaColumnasTest, AnOpenListIsToldOfTheNewColumnEvenBehindAHiddenOne)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *a = texto("A");
    lista_columnaAnade(lista, a);
    lista_columnaAnade(lista, texto("B"));
    a->esVisible = FALSO;
    comp_creaVentanas(comp_);
    comp_inicializaArbol(comp_);
    headless_diario_limpia();

    // Display position 1 stands behind hidden A: the new column itself is
    // the one told and filled.
    Columna_t *c = lista_nousar_columnaCreaULong("C", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 4294967295u,
                                                 1, FALSO, FALSO);
    lista_columnaInserta(lista, c, 1);
    EXPECT_STREQ(headless_diario_ultima("insertaColumna"), "ptr, 2");
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{0, 2, 1}));
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista, 2, 2)), L"1234567");
    EXPECT_EQ(lista_getIndiceColumnaVisible(lista, 2), 0u);

    EXPECT_EQ(lista_columnaBorrar(lista, 1), 2u);
    EXPECT_STREQ(headless_diario_ultima("quitaColumna"), "1");
    EXPECT_EQ(orden(lista), (std::vector<ubulong>{0, 1}));
    EXPECT_EQ(lista_getColumna(lista, 1), c);
    comp_cerrar(comp_);
}

TEST_F(ListaColumnasTest, CellsSetByProgramReachTheirTextAndTheItem)
{
    Lista_t *lista = crea_lista(CIERTO);
    Columna_t *oculta = texto("oculta");
    lista_columnaAnade(lista, oculta);
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("UL", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                            4294967295u, 1, FALSO, CIERTO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO));
    oculta->esVisible = FALSO; // visible positions: UL 0, B 1
    struct Caso {
        ubulong fila;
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
        lista_celdaSetBool(lista, 0, 0, CIERTO);
        ADD_FAILURE() << "a boolean into an unsigned column";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_GENERICA_BOOL");
    }
}

TEST_F(ListaColumnasTest, ASortableColumnNamesTheMissingSortOnATitleClick)
{
    Lista_t *lista = crea_lista(CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCrea("S", "Item_t", offsetof(Item_t, texto), nullptr,
                                                       COLUMNA_CADENA, CIERTO, CIERTO));
    try {
        lista_lanzaReceptorTituloColumna(lista, 0);
        ADD_FAILURE() << "no internal error";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.mensaje(), "lista_ordenaPorColumna");
    }
}

} // namespace
