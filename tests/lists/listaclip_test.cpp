// Blocks of list cells on the system clipboard: the text and the private
// record a copy leaves there, pastes into the block at the current cell with
// the cells' own validation, foreign and damaged clipboard contents.
#include "toolkit/vst_test_toolkit.h"
#include "tests/companions/portapapeles_prueba.h"

#include "lists/lista_edicion.h"
#include "lists/lista_int.h"
#include "lists/listaclip.h"

#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/listaclip.h>

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/portapapeles.h>
#include <companions/ubixstr.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The tests move cells between a list and the system clipboard and compare the clipboard's lines,
// the cells' texts and the items behind them. Each row item owns a heap string, so live items are
// kept in a set: destroying an unknown one fails the test, and so does one left over at the end. A
// typical test builds a list, copies or leaves foreign text on the clipboard, sets the current
// cell and pastes. Each pasted cell passes through i_pon_texto, which logs it and applies the
// list's own validation. The clipboard outlives a list, so a block copied from one can be pasted
// into the next.
struct Fila {
    ubulong a;
    wchar_t *t;
    ubulong b;
    ubulong c;
};

std::set<Fila *> *g_vivas = nullptr;

Fila *i_nueva(ubulong a, const wchar_t *t, ubulong b, ubulong c)
{
    // The item gets its own copy of the text, so callers may pass a temporary string and
    // i_destruye can always free it.
    Fila *fila = new Fila{a, widestr_copia(t), b, c};
    g_vivas->insert(fila);
    return fila;
}

// The list calls this when a paste runs past the last row. The new row starts as "0||0|0" and the
// pasted texts then fill their cells.
lista_item_fila_t *i_crea(void)
{
    return i_nueva(0, L"", 0, 0);
}

lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    const Fila *f = static_cast<const Fila *>(dato);
    // Goes through i_nueva and not a plain struct copy, because two items sharing one text would
    // free it twice.
    return i_nueva(f->a, f->t, f->b, f->c);
}

void i_destruye(lista_item_fila_t **dato)
{
    Fila *fila = static_cast<Fila *>(*dato);
    // erase returns 0 for an address that is not alive. The item is then left untouched, so a
    // double destruction becomes a test failure and not a second delete.
    if (g_vivas->erase(fila) == 0) {
        ADD_FAILURE() << "a row item destroyed twice or never made";
    } else {
        widestr_destruye(&fila->t);
        delete fila;
    }
    *dato = nullptr;
}

// The cells' own validation, quiet: a refused text leaves the cell's value.
std::vector<std::wstring> *g_llamadas = nullptr;

// The paste calls this for each cell it sets. FALSO reports a refused text, and the paste still
// goes on to the next cell.
UBBOOL i_pon_texto(Lista_t *lista, ubulong fila, ubulong columna, const wchar_t *texto)
{
    // Logged before validation, so refused texts appear too. A 6 meant for row 0, column 2 reads
    // "0,2=6".
    g_llamadas->push_back(std::to_wstring(fila) + L"," + std::to_wstring(columna) + L"=" + texto);
    EXPECT_EQ(lista->ind_fila_seleccionada, fila) << "the current cell follows the cell being set";
    EXPECT_EQ(lista->ind_columna_seleccionada, columna);
    wchar_t *mensaje = nullptr;
    if (i_setTextoCelda(lista, fila, columna, texto, CIERTO, &mensaje) == CIERTO)
        return CIERTO;
    widestr_destruye(&mensaje);
    // After a refusal, the value kept in valorTemporal goes back to both the cell's text and its
    // item; otherwise celdas() and items() could disagree.
    if (lista->valorTemporal != nullptr)
        i_setTextoYDato(lista, fila, columna, lista->valorTemporal);
    return FALSO;
}

// The caller owns the array and must destroy it.
ArrULong *i_arr(const std::vector<ubulong> &v)
{
    ArrULong *arr = arr_CreaULong(0);
    for (ubulong x : v)
        arr_AppendULong(arr, x);
    return arr;
}

// Takes over the array and destroys it, so a function that returns a new array can be passed in
// directly. The overload below does the same for narrow strings.
std::vector<std::wstring> i_vec(ArrCadenaU *arr)
{
    std::vector<std::wstring> v;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
        v.push_back(arr_GetCadenaU(arr, i));
    arr_DestruyeCadenaU(&arr);
    return v;
}

std::vector<std::string> i_vec(ArrCadena *arr)
{
    std::vector<std::string> v;
    for (ubulong i = 0; i < arr_NumElemsCadena(arr); i++)
        v.push_back(arr_GetCadena(arr, i));
    arr_DestruyeCadena(&arr);
    return v;
}

// These follow the order in which crea adds the columns. Hiding a column does not change the index
// of the others.
enum { COL_A = 0, COL_T = 1, COL_B = 2, COL_C = 3 };

class ListaclipTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_vivas = &vivas_;
        g_llamadas = &llamadas_;
        bloqueo_.emplace();
    }

    void TearDown() override
    {
        bloqueo_.reset();
        if (comp_ != nullptr)
            comp_destruye(&comp_);
        // The lists work on copies, so these source items still belong to the fixture. They are
        // released through i_destruye, which needs g_vivas; that is why the pointer is cleared
        // only after the set has been checked.
        for (ArrPuntero *arr : arrays_) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++) {
                void *item = arr_GetPuntero(arr, i);
                i_destruye(&item);
            }
            arr_DestruyePuntero(&arr);
        }
        // An item still in the set here was made by the list or the fixture and never destroyed.
        EXPECT_TRUE(vivas_.empty());
        g_vivas = nullptr;
        g_llamadas = nullptr;
        VstTestToolkit::TearDown();
    }

    // A list over copies of rows (a, "t<a>", a + 1, a + 2) for each given a,
    // columns A, T (text), B and C; T read-only when asked.
    Lista_t *crea(const std::vector<ubulong> &valores, bool crea_datos = true, bool t_editable = true)
    {
        // Lets a test call crea twice, first to copy from one list and then to paste into another.
        if (comp_ != nullptr)
            comp_destruye(&comp_);
        ArrPuntero *datos = arr_CreaPuntero(0);
        for (ubulong a : valores)
            arr_AppendPuntero(datos, i_nueva(a, (L"t" + std::to_wstring(a)).c_str(), a + 1, a + 2));
        // Kept until TearDown even when the list goes earlier, because destroying the list frees
        // only its own copies.
        arrays_.push_back(datos);
        // A member and not a local, because the list is given its address and lives on after crea
        // returns. An empty list starts with no current cell.
        indice_ = valores.empty() ? LISTA_NINGUNA : 0;
        Lista_t *lista = nullptr;
        // Without i_crea the list cannot make rows, which is how a test forbids a paste from
        // appending. The final CIERTO makes the list editable.
        comp_ = lista_nousar_crea("l", datos, NULL, NULL, "Fila", 300, 100, crea_datos ? i_crea : NULL, i_copia,
                                  i_destruye, NULL, FALSO, &indice_, &lista, CIERTO);
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("A", "Fila", offsetof(Fila, a), NULL, CIERTO, 0, 1000,
                                                                 1, FALSO, FALSO));
        lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"T", "Fila", offsetof(Fila, t), NULL,
                                                            COLUMNA_CADENA_UNICODE, t_editable ? CIERTO : FALSO,
                                                            FALSO));
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("B", "Fila", offsetof(Fila, b), NULL, CIERTO, 0, 1000,
                                                                 1, FALSO, FALSO));
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("C", "Fila", offsetof(Fila, c), NULL, CIERTO, 0, 1000,
                                                                 1, FALSO, FALSO));
        lista_ = lista;
        return lista;
    }

    void oculta(ubulong columna)
    {
        lista_columnaSetVisible(lista_, lista_getColumna(lista_, columna), FALSO);
    }

    // Writes the fields directly, with no selection events or checks, so a test can also set up
    // states such as a row without a column.
    void actual(ubulong fila, ubulong columna)
    {
        lista_->ind_fila_seleccionada = fila;
        lista_->ind_columna_seleccionada = columna;
    }

    // Each row's cells as they read, joined with "|".
    std::vector<std::wstring> celdas()
    {
        std::vector<std::wstring> v;
        for (ubulong f = 0; f < lista_numFilas(lista_); f++) {
            std::wstring fila;
            // Hidden columns are counted too, so a test can see that a paste left them alone:
            // "100|t100|101|102" with T hidden.
            for (ubulong c = 0; c < lista_getNumColumnas(lista_); c++) {
                if (c > 0)
                    fila += L"|";
                wchar_t *texto = lista_dame_texto_celda(lista_, f, c);
                fila += texto;
                widestr_destruye(&texto);
            }
            v.push_back(fila);
        }
        return v;
    }

    // The items agree with the cells (what a refused text must not break).
    std::vector<std::wstring> items()
    {
        std::vector<std::wstring> v;
        for (ubulong f = 0; f < lista_numFilas(lista_); f++) {
            const Fila *it = static_cast<const Fila *>(lista_filaObtener2(lista_, f, "Fila"));
            // Uses the same layout as celdas(), so the two vectors can be compared whole.
            v.push_back(std::to_wstring(it->a) + L"|" + it->t + L"|" + std::to_wstring(it->b) + L"|" +
                        std::to_wstring(it->c));
        }
        return v;
    }

    void copia(const std::vector<ubulong> &filas, UBBOOL todas_las_filas, UBBOOL todas_las_columnas, ubulong columna,
               UBBOOL con_titulos)
    {
        ArrULong *arr = i_arr(filas);
        listaclip_copia_celdas(lista_, arr, todas_las_filas, todas_las_columnas, columna, con_titulos);
        arr_DestruyeULong(&arr);
    }

    // filas are the selected rows, and their order matters: with several, line n goes to the nth
    // row given.
    void pega(const std::vector<ubulong> &filas)
    {
        ArrULong *arr = i_arr(filas);
        listaclip_rellena_lista_con_portapapeles(lista_, arr, i_pon_texto);
        arr_DestruyeULong(&arr);
    }

    // Text another program left on the clipboard, with no private record
    // (or with the given bytes under the record's format).
    void texto_ajeno(const std::vector<std::wstring> &lineas, const std::string *registro = nullptr)
    {
        portapapeles_t *pp = nullptr;
        // A failed assertion returns only from this helper, not from the test that called it.
        ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
        ArrCadenaU *arr = arr_CreaCadenaU(0);
        for (const std::wstring &l : lineas)
            arr_AppendCadenaU(arr, l.c_str());
        portapapeles_insertar_lineas_texto_unicode(pp, arr);
        arr_DestruyeCadenaU(&arr);
        if (registro != nullptr) {
            // The size is passed explicitly, so records that are too short or too long reach the
            // clipboard exactly as given.
            fichmem_t *f = fichmem_crea_con_datos(registro->data(), registro->size());
            // Inserted while the clipboard is still open from the text above, so both lie on it
            // together as after a real copy.
            portapapeles_insertar_dato_formato(pp, LISTACLIP_FORMATO, f);
            fichmem_destruye(&f);
        }
        portapapeles_cierra(&pp);
    }

    std::vector<std::wstring> texto_portapapeles()
    {
        return i_vec(portapapeles_lineas_texto_unicode());
    }

    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    ubulong indice_ = 0;
    std::set<Fila *> vivas_;
    std::vector<std::wstring> llamadas_;
    std::vector<ArrPuntero *> arrays_;
    std::optional<vsttest::BloqueoPortapapeles> bloqueo_;
};

TEST_F(ListaclipTest, ACopyLeavesTabSeparatedTextAndItsRecord)
{
    struct Caso {
        const char *que;
        std::vector<ubulong> filas;
        UBBOOL todas_las_filas, todas_las_columnas;
        ubulong columna;
        UBBOOL con_titulos;
        std::vector<std::wstring> texto;
    };
    // The rows read 1,2,3 then 4,5,6 then 7,8,9 once T is hidden. Selected rows are copied in the
    // order given, so {2, 0} puts "7 8 9" first. With no row selected a title line can still be
    // copied, and the record is left on the clipboard even when there is no text at all.
    const Caso casos[] = {
        {"all, titles", {}, CIERTO, CIERTO, LISTA_NINGUNA, CIERTO, {L"A\tB\tC", L"1\t2\t3", L"4\t5\t6", L"7\t8\t9"}},
        {"rows in the selection's order", {2, 0}, FALSO, CIERTO, LISTA_NINGUNA, FALSO, {L"7\t8\t9", L"1\t2\t3"}},
        {"one column", {1}, FALSO, FALSO, COL_B, FALSO, {L"5"}},
        {"one column, all rows, title", {}, CIERTO, FALSO, COL_C, CIERTO, {L"C", L"3", L"6", L"9"}},
        {"no selected row, title", {}, FALSO, CIERTO, LISTA_NINGUNA, CIERTO, {L"A\tB\tC"}},
        {"no selected row", {}, FALSO, CIERTO, LISTA_NINGUNA, FALSO, {}},
    };
    crea({1, 4, 7});
    oculta(COL_T); // hidden columns take no part
    for (const Caso &caso : casos) {
        copia(caso.filas, caso.todas_las_filas, caso.todas_las_columnas, caso.columna, caso.con_titulos);
        EXPECT_EQ(texto_portapapeles(), caso.texto) << caso.que;
        // A starting value of 7 matches neither expected result, so the checks fail unless the
        // call writes both outputs.
        UBBOOL una_columna = 7, con_titulos = 7;
        EXPECT_EQ(listaclip_hay_datos_en_portapapeles(&una_columna, &con_titulos), CIERTO) << caso.que;
        EXPECT_EQ(una_columna, caso.todas_las_columnas == CIERTO ? FALSO : CIERTO) << caso.que;
        EXPECT_EQ(con_titulos, caso.con_titulos) << caso.que;
    }
    EXPECT_EQ(listaclip_hay_datos_en_portapapeles(nullptr, nullptr), CIERTO);
}

TEST_F(ListaclipTest, SeparatorsInsideACellBecomeSpaces)
{
    crea({1});
    lista_getColumna(lista_, COL_T)->titulo[0] = L'\t';
    Fila *item = static_cast<Fila *>(lista_filaObtener2(lista_, 0, "Fila"));
    widestr_destruye(&item->t);
    item->t = widestr_copia(L"x\ty\r\nz");
    // The item was changed behind the list's back, so the cell's text has to be read from it again
    // before copying.
    lista_filaActualizar(lista_, 0);
    copia({0}, FALSO, CIERTO, LISTA_NINGUNA, CIERTO);
    // Each separator character becomes one space, so the carriage return and line feed give two:
    // "x y  z". The title of T, a lone tab, becomes a space as well, and every line still splits
    // into four fields.
    EXPECT_EQ(texto_portapapeles(), (std::vector<std::wstring>{L"A\t \tB\tC", L"1\tx y  z\t2\t3"}));
}

TEST_F(ListaclipTest, AllColumnsPastedBackGoWhereTheyCameFrom)
{
    crea({1, 4, 7});
    oculta(COL_T);
    copia({0, 1}, FALSO, CIERTO, LISTA_NINGUNA, CIERTO);
    crea({100, 200, 300});
    oculta(COL_T);
    actual(1, COL_A);
    // With one selected row the block runs down from it. The record says the first line holds
    // titles, so it is skipped; "1 2 3" goes to row 1 and "4 5 6" to row 2. The hidden T takes no
    // text, so 2 lands in B and not in T.
    pega({1});
    EXPECT_EQ(celdas(), (std::vector<std::wstring>{L"100|t100|101|102", L"1|t200|2|3", L"4|t300|5|6"}));
    EXPECT_EQ(items(), celdas());
    EXPECT_EQ(lista_->ind_fila_seleccionada, 1u) << "the current cell is set back";
    EXPECT_EQ(lista_->ind_columna_seleccionada, (ubulong)COL_A);
}

TEST_F(ListaclipTest, ForeignTextFillsCellsToTheRight)
{
    struct Caso {
        const char *que;
        std::wstring linea;
        ubulong columna;
        std::wstring fila;
    };
    // In the last case "abc" is no number and 2000 lies above the column's limit of 1000, so A
    // keeps 1 and B keeps 2, while x and 9 go in. An empty field counts as a text: "5;;6" clears T
    // and puts 6 in B.
    const Caso casos[] = {
        {"tabs", L"5\tx\t6", COL_A, L"5|x|6|3"},
        {"semicolons without tabs", L"5;x;6", COL_A, L"5|x|6|3"},
        {"tabs win over semicolons", L"5\tx;y\t6", COL_A, L"5|x;y|6|3"},
        {"an empty field keeps its column", L"5;;6", COL_A, L"5||6|3"},
        {"from the current column", L"x;6", COL_T, L"1|x|6|3"},
        {"texts beyond the last column are dropped", L"6;7;8", COL_B, L"1|t1|6|7"},
        {"a refused text keeps its cell, the next goes on", L"abc;x;2000;9", COL_A, L"1|x|2|9"},
    };
    for (const Caso &caso : casos) {
        crea({1});
        texto_ajeno({caso.linea});
        // The question is only about the private record, so it answers FALSO here although the
        // text can still be pasted.
        EXPECT_EQ(listaclip_hay_datos_en_portapapeles(nullptr, nullptr), FALSO);
        actual(0, caso.columna);
        pega({0});
        EXPECT_EQ(celdas(), std::vector<std::wstring>{caso.fila}) << caso.que;
        EXPECT_EQ(items(), celdas()) << caso.que;
        comp_destruye(&comp_);
    }
}

TEST_F(ListaclipTest, AReadOnlyColumnKeepsItsTextAndTheNextTextGoesOn)
{
    crea({1}, true, false);
    texto_ajeno({L"5\tx\t6\t7"});
    actual(0, COL_A);
    pega({0});
    EXPECT_EQ(celdas(), std::vector<std::wstring>{L"5|t1|6|7"});
    // The read-only T is never offered to the setter, but its text is used up: x is dropped and 6
    // still goes to B.
    EXPECT_EQ(llamadas_, (std::vector<std::wstring>{L"0,0=5", L"0,2=6", L"0,3=7"}));
}

TEST_F(ListaclipTest, TheRecordDecidesHowALineWithoutTabsIsRead)
{
    struct Caso {
        const char *que;
        UBBOOL todas_las_columnas;
        std::wstring linea;
        ubulong columna;
        std::wstring fila;
    };
    // With a record only tabs can separate fields, so "a;b" stays one text. A one-column record
    // goes further and keeps even the tab inside the cell.
    const Caso casos[] = {
        {"one column: tabs and semicolons stay", FALSO, L"a;b\tc", COL_T, L"1|a;b\tc|2|3"},
        {"all columns, no tab: one text", CIERTO, L"a;b", COL_T, L"1|a;b|2|3"},
        {"all columns, tabs", CIERTO, L"a\t7", COL_T, L"1|a|7|3"},
    };
    for (const Caso &caso : casos) {
        crea({1});
        listaclip_info_t info = {caso.todas_las_columnas, FALSO};
        fichmem_t *f = listaclip_graba_info(&info);
        // Copied with an explicit length, because the record is binary and may hold zero bytes
        // that would end a C string early.
        std::string registro(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
        fichmem_destruye(&f);
        texto_ajeno({caso.linea}, &registro);
        actual(0, caso.columna);
        pega({0});
        EXPECT_EQ(celdas(), std::vector<std::wstring>{caso.fila}) << caso.que;
        comp_destruye(&comp_);
    }
}

TEST_F(ListaclipTest, AOneColumnBlockGoesDownTheCurrentColumn)
{
    crea({1, 4, 7});
    copia({0, 1}, FALSO, FALSO, COL_B, FALSO);
    actual(1, COL_C);
    pega({1});
    // The copied values 2 and 5 came from B but land in C, from the current row 1 down: a
    // one-column block follows the current column, not the one it was copied from.
    EXPECT_EQ(celdas(), (std::vector<std::wstring>{L"1|t1|2|3", L"4|t4|5|2", L"7|t7|8|5"}));
}

TEST_F(ListaclipTest, LinesBeyondTheLastRowAppendRowsWhenTheListCanMakeThem)
{
    struct Caso {
        bool crea_datos;
        std::vector<std::wstring> filas;
    };
    // Four lines start at row 1 of three rows, so 11 and 12 fit and 13 and 14 fall beyond the end.
    // A list that can make rows appends two with the defaults of i_crea; the other drops both
    // lines.
    const Caso casos[] = {
        {true, {L"1|t1|2|3", L"11|t4|5|6", L"12|t7|8|9", L"13||0|0", L"14||0|0"}},
        {false, {L"1|t1|2|3", L"11|t4|5|6", L"12|t7|8|9"}},
    };
    for (const Caso &caso : casos) {
        crea({1, 4, 7}, caso.crea_datos);
        texto_ajeno({L"11", L"12", L"13", L"14"});
        actual(1, COL_A);
        pega({1});
        EXPECT_EQ(celdas(), caso.filas) << caso.crea_datos;
        EXPECT_EQ(items(), caso.filas) << caso.crea_datos;
        comp_destruye(&comp_);
    }
}

TEST_F(ListaclipTest, SeveralSelectedRowsTakeTheLinesInTheirOrder)
{
    crea({1, 4, 7});
    copia({}, CIERTO, CIERTO, LISTA_NINGUNA, CIERTO); // title and three lines
    crea({100, 200, 300});
    actual(1, COL_A);
    // The title is skipped, then the first line goes to row 2 and the second to row 0; the third
    // has no row left. Row 1 holds the current cell but is not selected, so it stays as it was:
    // the current cell gives only the starting column.
    pega({2, 0});
    EXPECT_EQ(celdas(), (std::vector<std::wstring>{L"4|t4|5|6", L"200|t200|201|202", L"1|t1|2|3"}));

    // No selected row: nothing is pasted.
    llamadas_.clear();
    pega({});
    EXPECT_TRUE(llamadas_.empty());
}

TEST_F(ListaclipTest, NothingIsPastedWithoutACurrentCellOrWithOnlyATitle)
{
    crea({1});
    texto_ajeno({L"5"});
    // A paste needs both a current row and a current column, so each pega up to the next check
    // must leave the log empty.
    actual(LISTA_NINGUNA, LISTA_NINGUNA);
    pega({0});
    actual(0, LISTA_NINGUNA);
    pega({0});
    EXPECT_TRUE(llamadas_.empty());

    copia({}, FALSO, CIERTO, LISTA_NINGUNA, CIERTO); // the title line alone
    actual(0, COL_A);
    pega({0});
    EXPECT_TRUE(llamadas_.empty());
    EXPECT_EQ(celdas(), std::vector<std::wstring>{L"1|t1|2|3"});
}

TEST_F(ListaclipTest, ADamagedRecordIsAbsentAndTheTextIsForeign)
{
    listaclip_info_t info = {CIERTO, CIERTO};
    fichmem_t *f = listaclip_graba_info(&info);
    std::string bueno(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
    fichmem_destruye(&f);
    // Three kinds of damage: one byte missing, one byte too many, and the right length with bytes
    // that are not valid flags.
    std::string corto = bueno.substr(0, bueno.size() - 1);
    std::string largo = bueno + "x";
    std::string mal_bool = std::string(bueno.size(), '\x02');
    for (const std::string *registro : {&corto, &largo, &mal_bool}) {
        crea({1});
        // The undamaged record announces titles. Had a damaged one been believed, this first line
        // would be skipped and the second would go to row 1, leaving row 0 unchanged.
        texto_ajeno({L"titulo;no;saltado", L"5;x;6"}, registro);
        EXPECT_EQ(listaclip_hay_datos_en_portapapeles(nullptr, nullptr), FALSO);
        actual(0, COL_A);
        pega({1, 0}); // line 0 goes to row 1, which does not exist; line 1 to row 0
        EXPECT_EQ(celdas(), std::vector<std::wstring>{L"5|x|6|3"}) << "no title line skipped";
        comp_destruye(&comp_);
    }
    crea({1, 2});
    texto_ajeno({L"7;y;8", L"5;x;6"}, &corto);
    actual(0, COL_A);
    pega({0});
    // With one selected row both lines run down from row 0, and semicolons separate because the
    // damaged record counts as absent. C is not reached, so it keeps 3 and 4.
    EXPECT_EQ(celdas(), (std::vector<std::wstring>{L"7|y|8|3", L"5|x|6|4"}));
}

TEST_F(ListaclipTest, ACopiedColumnIsReadBackWithoutItsTitle)
{
    crea({1, 4});
    copia({}, CIERTO, CIERTO, LISTA_NINGUNA, CIERTO);
    // A record of all columns gives an empty array and not the first column, so callers must
    // expect no cells even when the clipboard holds a list's block.
    EXPECT_TRUE(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles_u()).empty()) << "a whole table";
    EXPECT_TRUE(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles()).empty());
    copia({}, CIERTO, FALSO, COL_T, CIERTO);
    EXPECT_EQ(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles_u()), (std::vector<std::wstring>{L"t1", L"t4"}));
    EXPECT_EQ(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles()), (std::vector<std::string>{"t1", "t4"}));
    copia({1}, FALSO, FALSO, COL_T, FALSO);
    EXPECT_EQ(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles_u()), std::vector<std::wstring>{L"t4"});
    texto_ajeno({L"ajeno"});
    EXPECT_TRUE(i_vec(listaclip_obtener_celdas_columna_desde_portapapeles_u()).empty()) << "no record";
}

TEST_F(ListaclipTest, CopyingAHiddenColumnIsACallersError)
{
    crea({1});
    oculta(COL_T);
    // A known text is put there first, so the check after each refusal can show that the clipboard
    // was not emptied or replaced.
    texto_ajeno({L"antes"});
    ArrULong *filas = i_arr({0});
    // The hidden T and an index past the last column fail on the same condition, since neither is
    // found among the visible columns.
    for (ubulong columna : {(ubulong)COL_T, (ubulong)7}) {
        try {
            listaclip_copia_celdas(lista_, filas, FALSO, FALSO, columna, FALSO);
            ADD_FAILURE() << columna << ": no internal error";
        } catch (const ubassert::ErrorInterno &e) {
            EXPECT_STREQ(e.expresion(), "columna_unica < num_columnas");
        }
        EXPECT_EQ(texto_portapapeles(), std::vector<std::wstring>{L"antes"}) << "nothing copied";
    }
    arr_DestruyeULong(&filas);
}

TEST_F(ListaclipTest, RecordsOfEveryShapeReadBack)
{
    for (UBBOOL todas : {FALSO, CIERTO})
        for (UBBOOL titulos : {FALSO, CIERTO}) {
            listaclip_info_t info = {todas, titulos};
            fichmem_t *f = listaclip_graba_info(&info);
            listaclip_info_t leido = {7, 7};
            EXPECT_EQ(listaclip_lee_info(f, &leido), CIERTO);
            EXPECT_EQ(leido.todas_las_columnas, todas);
            EXPECT_EQ(leido.con_titulos, titulos);
            fichmem_destruye(&f);
        }
    // Reading a null record must return FALSO and leave the caller's structure alone; the 7 would
    // show a write.
    listaclip_info_t intacto = {7, 7};
    EXPECT_EQ(listaclip_lee_info(nullptr, &intacto), FALSO);
    EXPECT_EQ(intacto.todas_las_columnas, 7);
}

} // namespace
