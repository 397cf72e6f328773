// Sorting of list views: each storage kind ascending and descending with
// ties broken by a secondary column, the tie-break columns, many exact ties
// among numbers, host comparisons (also inconsistent ones, and the cost on
// sorted input), the click sort with its confirmation, the header mark, the
// remembered row, the host's array over originals and copies, the filter's
// rows, a synchronised partner, the guard against a sort inside a
// comparison, and sorting again after new data.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/lista.h>
#include <vestrol/rbncelda.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// One record of the host's data. The columns reach its fields through offsetof, so a field can
// move but must keep its type. The text pointers are borrowed from static arrays and literals. pd
// is meant to point at the d of the same record, which a plain copy breaks: the copy still points
// at the source's d until pon_filas sets it again.
struct Fila {
    ubulong id;
    double d;
    ubulong ul;
    ublong l;
    unsigned short us;
    UBBOOL b;
    char *texto;
    wchar_t *textoU;
    ubulong opcion;
    double *pd; // what a generic double column reads
};

// Arrays rather than literals because texto is a pointer to writable char.
char t_a10[] = "a10", t_a2[] = "a2", t_B1[] = "B1", t_b[] = "b", t_a1[] = "a1";

// Host order of the ids: 3 1 5 2 4.
std::vector<Fila> filas_base()
{
    // Ids 3 and 5 tie at d 2.5, ul 10 and l -7, and ids 3 and 1 tie at us 5, so the secondary
    // column has something to decide. Id 2 holds the highest values of the integer fields and id 4
    // the lowest. The lowest one is written as a subtraction because 2147483648 alone does not fit
    // a 32-bit signed integer. pd stays null until pon_filas fills it.
    return {
        {3, 2.5, 10, -7, 5, CIERTO, t_a10, const_cast<wchar_t *>(L"beta"), 2, nullptr},
        {1, -1., 300, 0, 5, FALSO, t_a2, const_cast<wchar_t *>(L"Alfa"), 0, nullptr},
        {5, 2.5, 10, -7, 1, CIERTO, t_B1, const_cast<wchar_t *>(L"alfa"), 1, nullptr},
        {2, 1e6, 4294967295u, 2147483647, 65535, FALSO, t_b, const_cast<wchar_t *>(L"gamma"), 2, nullptr},
        {4, 0.5, 0, -2147483647 - 1, 0, CIERTO, t_a1, const_cast<wchar_t *>(L"Beta"), 1, nullptr},
    };
}

// valor is read as a pointer to double, so it has to be the pointer stored in pd and not the
// address of the pd field.
double g_get_double(void *valor, void *) { return *static_cast<double *>(valor); }
void g_set_double(void *valor, void *, double numero) { *static_cast<double *>(valor) = numero; }
ublong g_compara_double(void *v1, void *v2, void *)
{
    // Compared by less and greater, not by a subtraction turned into an integer, which would make
    // 0.5 and 0 look equal.
    double a = *static_cast<double *>(v1), b = *static_cast<double *>(v2);
    return a < b ? -1 : a > b ? 1 : 0;
}

int g_ul_al_reves(const lista_item_fila_t *a, const lista_item_fila_t *b)
{
    // Inverts the natural order: for 10 against 300 it returns 7, so the record with 300 goes
    // first. Subtracting would not do, since these values are unsigned and the difference would
    // wrap.
    ubulong x = static_cast<const Fila *>(a)->ul, y = static_cast<const Fila *>(b)->ul;
    return x < y ? 7 : x > y ? -7 : 0; // any sign counts
}

void g_rellena_ribbon(void *, void *celda, void *item)
{
    // The cell's main text is the record's wide text, so the ribbon case sorts by textoU. The
    // function is registered through a cast to a plain function pointer, so the compiler does not
    // check its parameters against the caller's.
    rbncelda_set_celda_tipo_TEXTO(static_cast<datos_celda *>(celda), static_cast<Fila *>(item)->textoU, 0, 0, 0);
}

// The copy is shallow: its texts and pd still lead to the source's memory, so the source has to
// live as long as the copy is read. It is paired with g_destruye_copia.
lista_item_fila_t *g_copia(const lista_item_fila_t *dato) { return new Fila(*static_cast<const Fila *>(dato)); }
void g_destruye_copia(lista_item_fila_t **dato)
{
    // The cast returns to the type that g_copia allocated, as delete needs the real type.
    delete static_cast<Fila *>(*dato);
    *dato = nullptr;
}
// Used over originals, whose records belong to the fixture's items_ vector, so the list must not
// free them.
void g_destruye_nada(lista_item_fila_t **) {}

// Holds a list under test, the records and host array behind it, and optionally a second list. A
// test calls pon_filas if it wants other rows, then crea_lista, then adds its columns. SetUp
// already loads the base rows.
class ListaOrdenTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The tests write cell texts such as 2.5 with a point as the decimal mark, so the
        // separators are fixed here rather than left to whatever was set before.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        pon_filas(filas_base());
    }
    void TearDown() override
    {
        // Both links are cut before either component is destroyed, so neither list is taken down
        // while still pointing at its partner. In tests without a partner otra_ is null and is
        // skipped.
        for (Lista_t *l : {lista_, otra_})
            if (l != nullptr)
                l->lista_sincronizada = nullptr;
        // Components go before the arrays, because the lists were built over those arrays.
        comp_destruye(&comp_);
        comp_destruye(&otroComp_);
        if (datos_ != nullptr)
            arr_DestruyePuntero(&datos_);
        if (otrosDatos_ != nullptr)
            arr_DestruyePuntero(&otrosDatos_);
        VstTestToolkit::TearDown();
    }

    // Replaces the records and the host array. A list made earlier still refers to the former
    // rows, so crea_lista has to follow before the list is used again.
    void pon_filas(std::vector<Fila> filas)
    {
        items_ = std::move(filas);
        // Done after the move into items_, when the records have their final addresses. Before it,
        // pd is null or points at the d of another record.
        for (Fila &f : items_)
            f.pd = &f.d;
        if (datos_ != nullptr)
            arr_DestruyePuntero(&datos_);
        // The array stores addresses of elements of items_, which stay valid because the vector is
        // not resized until the next call of pon_filas.
        datos_ = arr_CreaPuntero(0);
        for (Fila &f : items_)
            arr_AppendPuntero(datos_, &f);
    }

    // A list with the id column (index 0, the secondary of every sort below).
    Lista_t *crea_lista(UBBOOL originales = CIERTO)
    {
        // The former list is destroyed first, so a test can call this once per case. Its columns,
        // idCol_ among them, must not be used afterwards.
        comp_destruye(&comp_);
        lista_ = nullptr;
        // The copy and destroy functions go in pairs: over originals there is no copy function and
        // the destroyer does nothing, while over copies g_copia allocates and g_destruye_copia
        // frees. The list itself is returned through &lista_.
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Fila", 300, 100, nullptr,
                                  originales == CIERTO ? nullptr : g_copia,
                                  originales == CIERTO ? g_destruye_nada : g_destruye_copia, nullptr, originales,
                                  nullptr, &lista_, CIERTO);
        idCol_ = lista_nousar_columnaCreaULong("ID", "Fila", offsetof(Fila, id), nullptr, FALSO, 0, 4294967295u, 1,
                                               CIERTO, FALSO);
        lista_columnaAnade(lista_, idCol_);
        return lista_;
    }

    // Adds a column whose ties are broken by the id column, and returns its index. The count less
    // one is that index because columns are appended: with the id column at 0, the first call
    // gives 1 and the second 2. It needs the id column to be still in the list.
    ubulong anade(Columna_t *columna)
    {
        lista_set_columan_secundaria_ordenar_si_igual(columna, idCol_);
        lista_columnaAnade(lista_, columna);
        return lista_getNumColumnas(lista_) - 1;
    }

    // Reads the row array directly, so it sees rows that a filter hides. In the filter test it
    // returns five ids while lista_numFilas gives three.
    static std::vector<ubulong> ids_filas(const Lista_t *lista)
    {
        std::vector<ubulong> ids;
        for (ubulong i = 0; i < arr_NumElemsPuntero(lista->filas); i++)
            ids.push_back(static_cast<const Fila *>(arr_GetPunteroST(lista->filas, i, lista_fila_t)->item)->id);
        return ids;
    }
    // The order as the host sees it, which follows the rows over originals and stays put over
    // copies.
    static std::vector<ubulong> ids_array(const ArrPuntero *datos)
    {
        std::vector<ubulong> ids;
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos); i++)
            ids.push_back(static_cast<const Fila *>(arr_GetPuntero(datos, i))->id);
        return ids;
    }
    // The id column's texts as the rows show them: texts moved with their rows.
    static std::vector<std::wstring> textos_id(const Lista_t *lista)
    {
        // Read from the cells and not from the records, so a sort that moved records but left
        // their texts behind would show up as a difference from ids_filas.
        std::vector<std::wstring> textos;
        for (ubulong i = 0; i < lista_numFilas(lista); i++)
            textos.push_back(lista_getTexto(lista, i, 0));
        return textos;
    }
    static std::vector<std::wstring> como_textos(const std::vector<ubulong> &ids)
    {
        // Ids given here run from 1 to 5, so no thousands separator can make the plain number
        // differ from the cell's text.
        std::vector<std::wstring> textos;
        for (ubulong id : ids)
            textos.push_back(std::to_wstring(id));
        return textos;
    }

    // Creates the windows, then empties the log so that what a test counts comes from its own
    // calls and not from the creation of the list.
    void abre()
    {
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        headless_diario_limpia();
    }

    std::vector<std::string> marcas() const
    {
        // Goes through the headless log in order and keeps the arguments of the header calls, so a
        // result shows both which marks were set and in what sequence.
        std::vector<std::string> v;
        for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
            const char *funcion = nullptr, *args = nullptr;
            headless_diario_entrada(i, &funcion, nullptr, &args);
            if (std::string(funcion) == "setFormatoCabeceraColumna")
                v.push_back(args);
        }
        return v;
    }

    // Owner of the records. datos_, and the rows of lists over originals, point into it, so it
    // must not be resized while they are in use.
    std::vector<Fila> items_;
    ArrPuntero *datos_ = nullptr;
    ArrPuntero *otrosDatos_ = nullptr;
    Componente_t *comp_ = nullptr;
    Componente_t *otroComp_ = nullptr;
    // Filled in by the creation call and taken down through comp_; the fixture does not destroy it
    // on its own.
    Lista_t *lista_ = nullptr;
    Lista_t *otra_ = nullptr;
    // Column 0 of the current list, renewed by each crea_lista. Once a test deletes column 0 this
    // pointer is stale, which is why such tests call lista_columnaAnade directly instead of anade.
    Columna_t *idCol_ = nullptr;
};

// A full reversal is the right expectation for descending order only where no two rows are wholly
// equal. Unique ids as secondary column grant that, since a descending sort turns the tie-break
// round as well.
std::vector<ubulong> al_reves(std::vector<ubulong> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

TEST_F(ListaOrdenTest, EveryKindSortsBothWaysWithTiesBrokenByTheSecondaryColumn)
{
    using Hace = std::function<Columna_t *()>;
    // Builds a new option array for each call; the caller destroys it. The texts are deliberately
    // not in alphabetical order: by text, dos would come before uno, while by position uno (1)
    // precedes dos (2).
    auto opciones = [] {
        ArrCadenaU *textos = arr_CreaCadenaU(0);
        for (const wchar_t *t : {L"cero", L"uno", L"dos"})
            arr_AppendCadenaU(textos, t);
        return textos;
    };
    // The column comes from a function because it joins a list that is replaced at every case, so
    // each case needs a new column.
    struct Caso {
        const char *nombre;
        Hace hace;
        std::vector<ubulong> ascendente;
    };
    // Worked example for the doubles: -1 (id 1), 0.5 (id 4), 2.5 twice (ids 3 and 5, by id), 1e6
    // (id 2). For the 8-bit reference a1, a2, a10, b, B1: 10 counts as a number above 2, and b
    // comes before B1 because it ends first once letter case is ignored.
    const Caso casos[] = {
        {"double", [] { return lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE,
                                                           FALSO, -1e9, 1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO,
                                                           CIERTO); },
         {1, 4, 3, 5, 2}},
        {"unsigned", [] { return lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                               4294967295u, 1, CIERTO, CIERTO); },
         {4, 3, 5, 1, 2}},
        {"signed", [] { return lista_nousar_columnaCreaLong("L", "Fila", offsetof(Fila, l), nullptr, FALSO,
                                                            -2147483647 - 1, 2147483647, 1, CIERTO, FALSO); },
         {4, 3, 5, 1, 2}},
        {"16-bit", [] { return lista_nousar_columnaCreaUShort("US", "Fila", offsetof(Fila, us), nullptr, FALSO, 0,
                                                              65535, 1, CIERTO, FALSO); },
         {4, 5, 1, 3, 2}},
        {"check box, unchecked first",
         [] { return lista_nousar_columnaCreaCheckBox("B", "Fila", offsetof(Fila, b), nullptr, FALSO); },
         {1, 2, 3, 4, 5}},
        {"8-bit reference, digits by number",
         [] { return lista_nousar_columnaCreaReferencia2("R", "Fila", offsetof(Fila, texto), FALSO); },
         {4, 1, 3, 2, 5}},
        {"wide reference",
         [] { return lista_nousar_columnaCreaReferenciaU2(L"RU", "Fila", offsetof(Fila, textoU), FALSO); },
         {1, 5, 4, 3, 2}},
        {"wide text, case-sensitive",
         [] {
             // Without the alphabetical setting this column would sort as references, giving 1 5 4
             // 3 2. With it, capitals come before small letters: Alfa, Beta, alfa, beta, gamma.
             Columna_t *c = lista_nousar_columnaCreaU(L"TU", "Fila", offsetof(Fila, textoU), nullptr,
                                                      COLUMNA_CADENA_UNICODE, FALSO, CIERTO);
             lista_setFuncionDeOrdenarColumnaCadena_Alfabeticamente(c);
             return c;
         },
         {1, 4, 5, 3, 2}},
        {"drop-down, by option position",
         [&] {
             // The option array is freed as soon as the column is made, so the sort has to work
             // from what the column holds by then.
             ArrCadenaU *t = opciones();
             Columna_t *c = lista_nousar_columnaCreaPopupArr_u(L"P", "Fila", offsetof(Fila, opcion), nullptr,
                                                               COLUMNA_ULONG, t, FALSO);
             arr_DestruyeCadenaU(&t);
             return c;
         },
         {1, 4, 5, 2, 3}},
        {"generic double through its comparison",
         [] { return lista_nousar_columnaCreaGenDouble_u(L"G", offsetof(Fila, pd), nullptr, g_get_double,
                                                         g_set_double, nullptr, nullptr, nullptr, g_compara_double,
                                                         -1e9, 1e9, 0.5, LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO,
                                                         nullptr); },
         {1, 4, 3, 5, 2}},
        {"host comparison over the default",
         [] {
             // By its own values this column would give 1 4 3 5 2. The host's function looks at ul
             // instead, so 2 1 3 5 4 proves that it took precedence.
             Columna_t *c = lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE,
                                                        FALSO, -1e9, 1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO,
                                                        FALSO);
             lista_nousar_setFuncionDeOrdenarColumna(nullptr, c, g_ul_al_reves);
             return c;
         },
         {2, 1, 3, 5, 4}},
        {"ribbon cells by their main text",
         [] {
             callback_t *rellena = callback_nousar_crea(reinterpret_cast<void (*)(void)>(g_rellena_ribbon), nullptr);
             Columna_t *c = lista_nousar_columnaCreaCeldaRibbon(L"RB", "Fila", &rellena, nullptr);
             // Gives the ribbon column its default comparison. It may be called once per column: a
             // second call is an internal error, as the last test checks.
             lista_set_columna_celda_ribbon_ordenable(c);
             return c;
         },
         {1, 4, 5, 3, 2}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Records and array are rebuilt for each case because sorting over originals also reorders
        // datos_, and a case should start from the known order 3 1 5 2 4.
        pon_filas(filas_base());
        crea_lista();
        ubulong n = anade(caso.hace());
        lista_ordenaColumna(lista_, n, CIERTO);
        EXPECT_EQ(ids_filas(lista_), caso.ascendente);
        EXPECT_EQ(ids_array(datos_), caso.ascendente) << "the host's array follows over originals";
        EXPECT_EQ(textos_id(lista_), como_textos(caso.ascendente));
        EXPECT_EQ(lista_get_ordenaAscendente(lista_), CIERTO);
        // Starts from the ascending result of the same list. The outcome does not depend on that
        // start, as the ids leave no full ties.
        lista_ordenaColumna(lista_, n, FALSO);
        EXPECT_EQ(ids_filas(lista_), al_reves(caso.ascendente));
        EXPECT_EQ(lista_get_ordenaAscendente(lista_), FALSO);
    }
}

TEST_F(ListaOrdenTest, EmptyCellsSortFirstAscendingAndTiesFallToTheLowestOtherColumn)
{
    // A hidden zero shows as an empty cell: before every value ascending,
    // after every value descending.
    crea_lista();
    Columna_t *d = lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE, FALSO, -1e9,
                                               1e9, 0.5, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO);
    lista_columnaMostrarValoresCero(d, FALSO);
    // Id 3 gets the hidden zero and id 1 a negative number. By value -5 would come before 0, so id
    // 3 in first place can only come from its cell being empty.
    items_[0].d = 0.;
    items_[1].d = -5.;
    // Added after the two values are changed, so the column's cells are made from them.
    lista_columnaAnade(lista_, d);
    lista_ordenaColumna(lista_, 1, CIERTO);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{3, 1, 4, 5, 2}));
    lista_ordenaColumna(lista_, 1, FALSO);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{2, 5, 4, 1, 3}));

    // Without a secondary column, equal values go to the other columns in
    // column order: UL (index 2) ties ids 3 and 5 at 10; US (index 3) parts them.
    pon_filas(filas_base());
    crea_lista();
    // Deleting the id column shifts the indices: D becomes column 0, UL column 1 and US column 2.
    lista_columnaBorrar(lista_, 0); // no id column
    lista_columnaAnade(lista_, lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE,
                                                           FALSO, -1e9, 1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO,
                                                           FALSO));
    // The first of the two closing flags is FALSO here, which leaves UL without a comparison, so
    // the tie-break has to pass over it and go on to US.
    lista_columnaAnade(lista_, lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                             4294967295u, 1, FALSO, FALSO));
    lista_columnaAnade(lista_, lista_nousar_columnaCreaUShort("US", "Fila", offsetof(Fila, us), nullptr, FALSO, 0,
                                                              65535, 1, CIERTO, FALSO));
    // Sorting by D: ids 3 and 5 tie at 2.5; UL has no comparison (not sortable);
    // US gives 5 -> 1 before 5 -> 3's 5, so id 5 comes first.
    lista_ordenaColumna(lista_, 0, CIERTO);
    // Ids 3 and 5 tie at 2.5, and their us values 5 and 1 place id 5 first. By id it would have
    // been 3 first.
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{1, 4, 5, 3, 2}));
}

// Numbers closer than the lists' tolerance (5e-10) sort as equal: the
// secondary column orders them, whatever their exact values; 2e-9 apart
// they are ordered by value. The cells show more decimals than any column
// prints, so their texts are put in place directly.
TEST_F(ListaOrdenTest, NumbersWithinTheToleranceTieAndFallToTheSecondaryColumn)
{
    crea_lista();
    ubulong d = anade(lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE, FALSO, -1e9,
                                                  1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO));
    // Rows hold ids 3, 1, 5, 2, 4.
    const wchar_t *textos[] = {L"1.000000002", L"1.0000000002", L"0.999999998", L"1", L"3"};
    // Only the cell texts are replaced; the records keep their base values, which would sort as 1
    // 4 3 5 2. The expected order therefore shows that the texts are what is compared.
    for (ubulong f = 0; f < 5; f++)
        i_fila_pon_texto(arr_GetPunteroST(lista_->filas, f, lista_fila_t), d, textos[f]);
    lista_ordenaColumna(lista_, d, CIERTO);
    // Id 1 (1.0000000002) and id 2 (1) are 2e-10 apart and tie, so the id puts 1 first. Id 5 lies
    // 2e-9 below 1, and id 3 1.8e-9 above id 1, so both are placed by value.
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{5, 1, 2, 3, 4})); // exactly: 5, 2, 1, 3, 4
    lista_ordenaColumna(lista_, d, FALSO);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{4, 3, 2, 1, 5}));
}

// Numbers all farther apart than the tolerance sort by value; a pair within
// it (exactly equal, minus zero against zero, two empty cells, or closer than
// 5e-10) ties and falls to the secondary column, and the whole order is the
// tolerant one in both directions. Rows hold ids 3, 1, 5, 2, 4.
TEST_F(ListaOrdenTest, NumbersApartSortByValueAndAnyPairWithinTheToleranceTies)
{
    struct Caso {
        const char *nombre;
        const wchar_t *textos[5];
        std::vector<ubulong> ascendente;
    };
    // The limit lies between two cases: 1 and 1.0000000006 differ by 6e-10, so id 3 stays before
    // id 1 by value, while 1.0000000004 is 4e-10 away, so they tie and id 1 goes first. With two
    // empty cells, ids 3 and 5 tie ahead of every number, the negative one included.
    const Caso casos[] = {
        {"all apart", {L"2.5", L"-1", L"0.001", L"1000000", L"0.5"}, {1, 5, 4, 3, 2}},
        {"just beyond the tolerance", {L"1", L"1.0000000006", L"7", L"-3", L"5"}, {2, 3, 1, 4, 5}},
        {"within the tolerance", {L"1", L"1.0000000004", L"7", L"-3", L"5"}, {2, 1, 3, 4, 5}},
        {"equal values", {L"2", L"2", L"1", L"2", L"0"}, {4, 5, 1, 2, 3}},
        {"minus zero and zero", {L"-0", L"0", L"1", L"-1", L"2"}, {2, 1, 3, 5, 4}},
        {"one empty cell", {L"", L"4", L"3", L"-2", L"1"}, {3, 2, 4, 5, 1}},
        {"two empty cells", {L"", L"4", L" ", L"-2", L"1"}, {3, 5, 2, 4, 1}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The texts are assigned by row position, so each case needs the rows back in their base
        // order, where row 0 is id 3.
        pon_filas(filas_base());
        crea_lista();
        ubulong d = anade(lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE, FALSO,
                                                      -1e9, 1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO));
        for (ubulong f = 0; f < 5; f++)
            i_fila_pon_texto(arr_GetPunteroST(lista_->filas, f, lista_fila_t), d, caso.textos[f]);
        lista_ordenaColumna(lista_, d, CIERTO);
        EXPECT_EQ(ids_filas(lista_), caso.ascendente);
        lista_ordenaColumna(lista_, d, FALSO);
        EXPECT_EQ(ids_filas(lista_), al_reves(caso.ascendente));
    }
}

// Many rows whose numbers are exactly equal in groups (minus zero with zero,
// blank cells with empty ones) and otherwise apart, sorted both ways: the
// order is the tolerant one, stated here as a stable sort by the value, then
// the secondary column if any, then the other columns in column order; rows
// equal in all of them keep their order, in both directions. One pair within
// the tolerance sends the same list through the merge over all rows, which
// must agree with the same rule.
TEST_F(ListaOrdenTest, ExactTiesAmongNumbersApartSortAsTheTolerantOrderInBothDirections)
{
    const size_t N = 3000;
    // A fixed seed makes every run use the same rows. The draws inside the braces below also have
    // a fixed order, since a braced list is evaluated from left to right.
    std::mt19937 azar(4321);
    const wchar_t *comunes[] = {L"", L" ", L"-0", L"0", L"2.5", L"-1", L"1000000", L"0.001", L"-0.001"};
    std::vector<std::wstring> textos(N);
    std::vector<Fila> filas(N);
    for (size_t i = 0; i < N; i++) {
        // ul takes four values and us three, so many rows with equal numbers also tie in one or
        // both of these columns, and some are equal in all of them. The id equals the row's index,
        // which lets the ids serve as indices later.
        filas[i] = {static_cast<ubulong>(i), 0., static_cast<ubulong>(azar() % 4), 0, static_cast<unsigned short>(azar() % 3), FALSO,
                    t_b, const_cast<wchar_t *>(L"x"), 0, nullptr};
        // About half of the cells come from the nine common texts and form large groups of ties;
        // the others are whole numbers from 100 to 1099.
        textos[i] = azar() % 2 == 0 ? comunes[azar() % 9] : std::to_wstring(100 + azar() % 1000);
    }
    // Empty and blank cells get -1e100, below every number used here, so they come first in
    // ascending order. The text -0 is read as minus zero, which compares equal to zero.
    auto valor = [](const std::wstring &t) {
        return t.find_first_not_of(L' ') == std::wstring::npos ? -1e100 : std::wcstod(t.c_str(), nullptr);
    };
    struct Caso {
        const char *nombre;
        bool secundaria; // the secondary column is US; without it UL comes first
        bool cerca;      // one number within the tolerance of 2.5
        UBBOOL ascendente;
    };
    const Caso casos[] = {
        {"secondary, up", true, false, CIERTO},           {"secondary, down", true, false, FALSO},
        {"no secondary, up", false, false, CIERTO},       {"no secondary, down", false, false, FALSO},
        {"secondary, near pair, up", true, true, CIERTO}, {"no secondary, near pair, down", false, true, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::vector<std::wstring> celdas = textos;
        // Only 1e-10 above 2.5, so this row ties with all the 2.5 cells. No other number lies near
        // them, so the tolerant rule is still a consistent order and the stable sort below may use
        // it. The change is made in a copy, leaving the other cases alone.
        if (caso.cerca)
            celdas[7] = L"2.5000000001";
        pon_filas(filas);
        crea_lista();
        // The unique ids would part every tie as one of the other columns. Without them some rows
        // remain equal in all columns, which is what tests that their order is kept.
        lista_columnaBorrar(lista_, 0);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                                 4294967295u, 1, CIERTO, FALSO));
        Columna_t *us = lista_nousar_columnaCreaUShort("US", "Fila", offsetof(Fila, us), nullptr, FALSO, 0, 65535, 1,
                                                       CIERTO, FALSO);
        lista_columnaAnade(lista_, us);
        Columna_t *d = lista_nousar_columnaCreaNum("D", "Fila", offsetof(Fila, d), nullptr, COLUMNA_DOUBLE, FALSO, -1e9,
                                                   1e9, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO);
        if (caso.secundaria)
            lista_set_columan_secundaria_ordenar_si_igual(d, us);
        // D is added last, so UL is column 0, US column 1 and D column 2, the index used for the
        // texts and the sort.
        lista_columnaAnade(lista_, d);
        for (size_t f = 0; f < N; f++)
            i_fila_pon_texto(arr_GetPunteroST(lista_->filas, f, lista_fila_t), 2, celdas[f].c_str());

        std::vector<ubulong> esperados(N);
        for (size_t i = 0; i < N; i++)
            esperados[i] = static_cast<ubulong>(i);
        // Takes two ids, which are also indices into celdas and filas. For two cells of 2.5 with
        // ul 1, us 2 and ul 3, us 0, a secondary US puts the second row first; without it UL
        // decides and the first row leads.
        auto compara = [&](ubulong a, ubulong b) {
            double x = valor(celdas[a]), y = valor(celdas[b]);
            int r = x < y - 5e-10 ? -1 : x <= y + 5e-10 ? 0 : 1;
            const Fila &fa = filas[a], &fb = filas[b];
            int ul = fa.ul < fb.ul ? -1 : fa.ul > fb.ul ? 1 : 0;
            int usr = fa.us < fb.us ? -1 : fa.us > fb.us ? 1 : 0;
            if (r == 0)
                r = caso.secundaria ? (usr != 0 ? usr : ul) : (ul != 0 ? ul : usr);
            // Descending negates the result instead of reversing the sorted list. A result of 0
            // stays 0, so fully equal rows keep their original order, whereas a reversal would
            // turn them round.
            return caso.ascendente == CIERTO ? r : -r;
        };
        std::stable_sort(esperados.begin(), esperados.end(), [&](ubulong a, ubulong b) { return compara(a, b) < 0; });
        lista_ordenaColumna(lista_, 2, caso.ascendente);
        EXPECT_EQ(ids_filas(lista_), esperados);
    }
}

// The order of texts, stated here from the rules: references compare runs
// of digits by their number (leading zeros aside), other characters without
// letter case, and references equal so case-sensitively; the alphabetical
// order compares code units. Texts chosen where packed keys could go wrong:
// shared and long prefixes, digit runs against letters and ends, zeros,
// letter case, characters beyond ASCII.
int regla_referencias(const std::wstring &a, const std::wstring &b)
{
    // Walks both texts at once. At each step it compares either a whole run of digits, if both
    // have one there, or a single character; every round moves both positions forward or returns.
    auto digito = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digito(a[i]) && digito(b[j])) {
            // Leading zeros are skipped in both runs, so a02 and a2 agree up to here and are told
            // apart only by the last line. A run of zeros alone becomes empty, which makes 0 and
            // 00 equal as numbers.
            while (i < a.size() && a[i] == L'0')
                i++;
            while (j < b.size() && b[j] == L'0')
                j++;
            size_t fi = i, fj = j;
            while (fi < a.size() && digito(a[fi]))
                fi++;
            while (fj < b.size() && digito(b[fj]))
                fj++;
            // Without leading zeros the longer run is the larger number: in a10 against a2 the
            // lengths are 2 and 1, so a10 comes later. No conversion is made, so runs of 130
            // digits cannot overflow.
            if (fi - i != fj - j)
                return fi - i < fj - j ? -1 : 1;
            // With equal lengths, comparing the digits as characters gives the same result as
            // comparing the numbers.
            int r = a.compare(i, fi - i, b, j, fj - j);
            if (r != 0)
                return r < 0 ? -1 : 1;
            i = fi;
            j = fj;
            continue;
        }
        // Reached also when just one side has a digit, which is then compared as an ordinary
        // character: in a/ against a0 the slash has the lower code and goes first.
        ubulong x = widestr_pliega_caracter(static_cast<ubulong>(a[i]));
        ubulong y = widestr_pliega_caracter(static_cast<ubulong>(b[j]));
        if (x != y)
            return x < y ? -1 : 1;
        i++;
        j++;
    }
    // The text that ends first comes first, as with a before ab.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Both texts ended together, so they differ at most in letter case or leading zeros. A plain
    // comparison settles it: Ab, aB, ab, and likewise a002, a02, a2.
    return a == b ? 0 : a < b ? -1 : 1;
}

int regla_alfabetica(const std::wstring &a, const std::wstring &b)
{
    // Plain comparison of code units, so B comes before a, and a10 before a2.
    return a == b ? 0 : a < b ? -1 : 1;
}

// The packed keys are as wide as the column's symbols need: texts of ASCII
// alone pack more symbols than texts beyond it, and among many ASCII texts
// a few wider ones sort by their full comparison.
TEST_F(ListaOrdenTest, TextsSortByTheirRulesWhereverTheyFirstDiffer)
{
    const std::vector<std::wstring> mezcla = {
        L"a10", L"a2", L"a02", L"a002", L"A2", L"a1", L"a", L"", L"ab", L"aB", L"Ab", L"a:", L"a/", L"a0",
        L"a00", L"a00b", L"a0b", L"b", L"B", L"z9", L"z10", L"10", L"9", L"09", L"0", L"00", L"a12345678901234567890",
        L"a12345678901234567891", L"a1234567890123456789", L"abcdefgh", L"abcdefgi", L"abcdefg", L"ABCDEFGH",
        L"\u00e9t\u00e9", L"\u00c9t\u00e9", L"\u00e9ta", L"x\u4e2d1", L"x\u4e2d01", L"x\u4e2d", L"1a", L"1A", L"01a",
        L"a b", L"a  b", L" a", L"a1b2c3", L"a1b2c4", L"a1b10c1", L"aaa", L"aaaa", L"aa", L"a1", L"a01"};
    // Keeps the texts with every character below 128, so this set has no symbol beyond ASCII at
    // all.
    std::vector<std::wstring> ascii;
    for (const std::wstring &t : mezcla)
        if (std::all_of(t.begin(), t.end(), [](wchar_t c) { return c < 128; }))
            ascii.push_back(t);
    for (const wchar_t *t : {L"abcdefghi", L"abcdefghij", L"abcdefghI", L"Abcdefghi", L"abcdefgh0", L"abcdefgh ",
                             L"abcdefgh~", L"abcdefgh\x7f", L"abcdefg10", L"abcdefg9", L"abcdefg09", L"aaaaaaaa",
                             L"aaaaaaaaa", L"aaaaaaaaaa", L"x12345678", L"x123456789", L"x1234567891", L"~", L"\x7f"})
        ascii.push_back(t);
    // Runs of digits whose length needs more than seven bits.
    ascii.push_back(L"a" + std::wstring(130, L'1'));
    // With 129 against 130 ones, the length of the run alone decides under the reference rule. The
    // variant with a final b has the same run and must come after it.
    ascii.push_back(L"a" + std::wstring(129, L'1'));
    ascii.push_back(L"a" + std::wstring(130, L'1') + L"b");
    // These texts share seven characters, then take one of five letters and a number. For k 7 and
    // 12 they are abcdefgc7 and abcdefgc12: as references 7 goes first, alphabetically 12 does.
    for (int k = 0; k < 40; k++)
        ascii.push_back(L"abcdefg" + std::wstring(1, static_cast<wchar_t>(L'a' + k % 5)) + std::to_wstring(k));
    std::vector<std::wstring> anchos = {L"abcdefgh\u00e9", L"abc\u00e9", L"\u00e9", L"abcdefghi\u4e2d", L"\u00c9t\u00e9",
                                        L"abcdefgh\u00c9", L"ab\u4e2d"};
    // The wider ones at odd places only, where a sample of every other text
    // misses them.
    std::vector<std::wstring> algunosAnchos;
    // A wider text follows each ASCII text whose index is a multiple of five. Each insertion
    // shifts the rest by one, so the wider ones land at places 1, 7, 13 and so on, all odd. The
    // seven wide texts are used in rotation.
    for (size_t i = 0; i < ascii.size(); i++) {
        algunosAnchos.push_back(ascii[i]);
        if (i % 5 == 0)
            algunosAnchos.push_back(anchos[i / 5 % anchos.size()]);
    }
    struct Conjunto {
        const char *nombre;
        const std::vector<std::wstring> *textos;
    };
    const Conjunto conjuntos[] = {{"mixed", &mezcla}, {"ASCII", &ascii}, {"ASCII and a few wider", &algunosAnchos}};
    struct Caso {
        const char *nombre;
        bool referencia;
        UBBOOL ascendente;
    };
    const Caso casos[] = {{"references up", true, CIERTO}, {"references down", true, FALSO},
                          {"alphabetical up", false, CIERTO}, {"alphabetical down", false, FALSO}};
    for (const Conjunto &conjunto : conjuntos) {
        SCOPED_TRACE(conjunto.nombre);
        const std::vector<std::wstring> &textos = *conjunto.textos;
        // The records need writable pointers, so they refer to this copy. It must not be resized
        // afterwards, and it outlives the sorts of this set.
        std::vector<std::wstring> guardados = textos;
        std::vector<Fila> filas;
        for (size_t i = 0; i < guardados.size(); i++) {
            Fila f{};
            // The id is the position in textos, so the check below can get from a row's id back to
            // its text.
            f.id = static_cast<ubulong>(i);
            f.textoU = guardados[i].data();
            filas.push_back(f);
        }
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            pon_filas(filas);
            crea_lista();
            Columna_t *c = lista_nousar_columnaCreaU(L"TU", "Fila", offsetof(Fila, textoU), nullptr,
                                                     COLUMNA_CADENA_UNICODE, FALSO, CIERTO);
            // The column as created already sorts by the reference rule, so only the alphabetical
            // cases change it.
            if (!caso.referencia)
                lista_setFuncionDeOrdenarColumnaCadena_Alfabeticamente(c);
            ubulong n = anade(c);
            lista_ordenaColumna(lista_, n, caso.ascendente);
            std::vector<ubulong> ids = ids_filas(lista_);
            // Stops the test on a wrong count, since the loop below indexes textos with these ids.
            ASSERT_EQ(ids.size(), textos.size());
            // Each row against the next: in order, and equal texts by the id.
            for (size_t i = 0; i + 1 < ids.size(); i++) {
                // Comparing neighbours is enough because the rule is a full order. Some texts
                // occur twice, such as a1 in the mixed set, and then the lower id must come first,
                // or last when descending.
                const std::wstring &a = textos[ids[i]], &b = textos[ids[i + 1]];
                int r = caso.referencia ? regla_referencias(a, b) : regla_alfabetica(a, b);
                if (r == 0)
                    r = ids[i] < ids[i + 1] ? -1 : 1;
                EXPECT_EQ(caso.ascendente == CIERTO ? r : -r, -1)
                    << testing::PrintToString(a) << " before " << testing::PrintToString(b);
            }
        }
    }
}

TEST_F(ListaOrdenTest, AnInconsistentHostComparisonNeverLosesARowAndSortedInputStaysCheap)
{
    // All fields but the id are equal, so nothing in the records other than the id can decide an
    // order.
    std::vector<Fila> muchas(3000);
    for (size_t i = 0; i < muchas.size(); i++)
        muchas[i] = {static_cast<ubulong>(i), 0., 0, 0, 0, FALSO, t_b, const_cast<wchar_t *>(L"x"), 0, nullptr};
    pon_filas(muchas);
    crea_lista();
    Columna_t *c = lista_nousar_columnaCrea("X", "Fila", offsetof(Fila, texto), nullptr, COLUMNA_CADENA, FALSO,
                                            FALSO);
    // Static because the host comparison is a plain function pointer: a lambda can become one only
    // if it captures nothing.
    static std::mt19937 azar(12345);
    // Returns -1, 0 or 1 at random whatever the arguments, so the same pair may be ordered
    // differently each time it is compared.
    lista_nousar_setFuncionDeOrdenarColumna(nullptr, c, [](const lista_item_fila_t *, const lista_item_fila_t *) {
        return static_cast<int>(azar() % 3) - 1;
    });
    lista_columnaAnade(lista_, c);
    for (int vuelta = 0; vuelta < 3; vuelta++) {
        lista_ordenaColumna(lista_, 1, vuelta % 2 == 0 ? CIERTO : FALSO);
        // The resulting order cannot be predicted, so the ids are sorted and each must equal its
        // index. The host's array is then checked against the rows, in the order that the sort
        // happened to leave.
        std::vector<ubulong> ids = ids_filas(lista_);
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); i++)
            ASSERT_EQ(ids[i], i) << "every row once";
        std::vector<ubulong> host = ids_array(datos_);
        EXPECT_EQ(host, ids_filas(lista_));
    }

    // Comparisons made for sorted and reverse-sorted input, against n log2 n.
    static unsigned long s_comparaciones = 0;
    pon_filas(muchas);
    crea_lista();
    Columna_t *porId = lista_nousar_columnaCrea("X", "Fila", offsetof(Fila, texto), nullptr, COLUMNA_CADENA, FALSO,
                                                FALSO);
    lista_nousar_setFuncionDeOrdenarColumna(nullptr, porId, [](const lista_item_fila_t *a, const lista_item_fila_t *b) {
        s_comparaciones++;
        ubulong x = static_cast<const Fila *>(a)->id, y = static_cast<const Fila *>(b)->id;
        return x < y ? -1 : x > y ? 1 : 0;
    });
    lista_columnaAnade(lista_, porId);
    // For 3000 rows the bound is about 34,650 comparisons, as log2 of 3000 is about 11.55.
    const double cota = muchas.size() * std::log2(static_cast<double>(muchas.size()));
    // The four rounds give each direction both kinds of input. The rows start in ascending order,
    // so the first two sorts find sorted input, the third finds it reversed, and the fourth finds
    // it already descending. The counter is reset for each.
    for (UBBOOL ascendente : {CIERTO, CIERTO, FALSO, FALSO}) {
        s_comparaciones = 0;
        lista_ordenaColumna(lista_, 1, ascendente);
        EXPECT_LE(static_cast<double>(s_comparaciones), cota) << ascendente;
        EXPECT_EQ(ids_filas(lista_).front(), ascendente == CIERTO ? 0u : muchas.size() - 1);
    }
}

TEST_F(ListaOrdenTest, AComparisonThatStartsASortIsAnInternalErrorAndTheListRecovers)
{
    // Static so that the comparison below, which cannot capture, can reach the list.
    static Lista_t *s_lista = nullptr;
    crea_lista();
    s_lista = lista_;
    Columna_t *c = lista_nousar_columnaCrea("X", "Fila", offsetof(Fila, texto), nullptr, COLUMNA_CADENA, FALSO,
                                            FALSO);
    // Starts a second sort on the list that is being sorted, the case that the internal check has
    // to stop.
    lista_nousar_setFuncionDeOrdenarColumna(nullptr, c, [](const lista_item_fila_t *, const lista_item_fila_t *) {
        lista_ordenaColumna(s_lista, 0, CIERTO);
        return 0;
    });
    lista_columnaAnade(lista_, c);
    EXPECT_ERROR_INTERNO(lista_ordenaColumna(lista_, 1, CIERTO), "s_lista_ordenando == NULL");
    // The marker on the list must return to zero even though the sort ended in an error.
    EXPECT_EQ(lista_->ordenando, 0u);
    std::vector<ubulong> tras = ids_filas(lista_);
    // The order after the interrupted sort is not specified, so only the contents count. A
    // multiset keeps repeated values, so a row that stood twice in place of another would fail the
    // check.
    std::multiset<ubulong> ids(tras.begin(), tras.end());
    EXPECT_EQ(ids, (std::multiset<ubulong>{1, 2, 3, 4, 5}));
    lista_ordenaColumna(lista_, 0, CIERTO); // the guard was lifted
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{1, 2, 3, 4, 5}));
}

TEST_F(ListaOrdenTest, TheHeaderMarkMovesAndASortCallbackSortsInTheListsPlace)
{
    crea_lista();
    Columna_t *ul = lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0, 4294967295u,
                                                  1, CIERTO, FALSO);
    lista_columnaAlinearCentroTitulo(ul);
    anade(ul);
    // Static for the callback's sake, and therefore cleared first: it would otherwise keep its
    // calls if the test were run again in the same process.
    static std::vector<ubulong> s_llamadas;
    s_llamadas.clear();
    Columna_t *conCallback = lista_nousar_columnaCreaULong("CB", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                           4294967295u, 1, FALSO, FALSO);
    // The plus sign turns the lambda into a function pointer, which the cast needs. The callback
    // finds the list marked as sorting while it runs.
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(+[](void *, void *lista, void *n) {
                                              EXPECT_EQ(static_cast<Lista_t *>(lista)->ordenando, 1u);
                                              s_llamadas.push_back(*static_cast<ubulong *>(n));
                                          }),
                                          nullptr);
    lista_set_funcion_callback_ordena_columna(conCallback, &cb);
    // The setter takes over the callback and clears the caller's pointer, so the test does not
    // destroy it.
    EXPECT_EQ(cb, nullptr);
    lista_columnaAnade(lista_, conCallback);
    abre();

    lista_ordenaColumna(lista_, 1, CIERTO);
    // The arguments are the column, 3 for a centred title or 0 otherwise, whether the mark is
    // shown, and whether it is ascending.
    EXPECT_EQ(marcas(), (std::vector<std::string>{"1, 3, 1, 1"}));
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 1u) << "the native list is redrawn once";
    EXPECT_EQ(std::wstring(lista_getTexto(lista_, 0, 1)), L"0") << "texts moved with their rows";
    headless_diario_limpia();
    // This column has a callback, so the list hands it the column index and moves no rows itself.
    // The mark still changes: it is taken off column 1 first and then put on column 2.
    lista_ordenaColumna(lista_, 2, FALSO);
    EXPECT_EQ(s_llamadas, (std::vector<ubulong>{2}));
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{4, 3, 5, 1, 2})) << "the callback left the rows as they were";
    EXPECT_EQ(marcas(), (std::vector<std::string>{"1, 3, 0, 0", "2, 0, 1, 0"}));
    EXPECT_EQ(lista_->columna_ordenada, 2u);
    comp_cerrar(comp_);
}

TEST_F(ListaOrdenTest, OneRowOrNoneOnlyMovesTheMarkAndTheColumnIsAlwaysChecked)
{
    pon_filas({filas_base()[0]});
    crea_lista();
    anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0, 4294967295u, 1, CIERTO,
                                        FALSO));
    abre();
    lista_ordenaColumna(lista_, 1, FALSO);
    EXPECT_EQ(marcas(), (std::vector<std::string>{"1, 0, 1, 0"}));
    EXPECT_EQ(lista_->columna_ordenada, 1u);
    // With one row there is nothing to move, so the native list is neither emptied nor redrawn;
    // the mark and columna_ordenada change all the same.
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista") + headless_diario_cuenta("vaciaLista"), 0u);
    // The list has columns 0 and 1, so 2 is the first invalid index. It is refused although there
    // is just one row, and the same check is repeated below with no rows at all.
    EXPECT_ERROR_INTERNO(lista_ordenaColumna(lista_, 2, CIERTO), "nColumna < lista->num_columnas");
    lista_filaBorrarTodas(lista_);
    EXPECT_ERROR_INTERNO(lista_ordenaColumna(lista_, 7, CIERTO), "nColumna < lista->num_columnas");
    // A column of another list is not among this list's columns.
    otroComp_ = lista_nousar_crea("otra", datos_, nullptr, nullptr, "Fila", 300, 100, nullptr, nullptr,
                                  g_destruye_nada, nullptr, CIERTO, nullptr, &otra_, CIERTO);
    lista_columnaAnade(otra_, lista_nousar_columnaCreaULong("ID", "Fila", offsetof(Fila, id), nullptr, FALSO, 0,
                                                            4294967295u, 1, FALSO, FALSO));
    // The column exists but in the other list, so looking it up here yields ULONG_MAX, which the
    // list refuses.
    EXPECT_ERROR_INTERNO(lista_ordenaPorColumna(lista_, lista_getColumna(otra_, 0), CIERTO), "nColumna != ULONG_MAX");
    comp_cerrar(comp_);
}

TEST_F(ListaOrdenTest, TheSelectedRowStaysSelectedAtItsNewPlace)
{
    struct Caso {
        ubulong fila, columna; // selected before
        // Row 1 is id 1, which ends at row 3 of the order 4 3 5 1 2; row 3 is id 2, which ends at
        // row 4. With nothing selected, nothing must become selected.
        ubulong filaTras;      // after sorting UL ascending
    } casos[] = {{1, 1, 3}, {3, 0, 4}, {LISTA_NINGUNA, LISTA_NINGUNA, LISTA_NINGUNA}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.fila);
        pon_filas(filas_base());
        crea_lista();
        anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0, 4294967295u, 1,
                                            CIERTO, FALSO));
        lista_setSeleccion(lista_, caso.fila, caso.columna);
        lista_ordenaColumna(lista_, 1, CIERTO); // ids 4 3 5 1 2
        ubulong fila, columna;
        lista_getSeleccion(lista_, &fila, &columna);
        EXPECT_EQ(fila, caso.filaTras);
        EXPECT_EQ(columna, caso.columna);
    }
}

TEST_F(ListaOrdenTest, ClicksSortAscendingThenDescendingAndTheQuestionCanStopThem)
{
    crea_lista();
    ubulong us = anade(lista_nousar_columnaCreaUShort("US", "Fila", offsetof(Fila, us), nullptr, FALSO, 0, 65535, 1,
                                                      CIERTO, FALSO));
    ubulong ul = anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                     4294967295u, 1, CIERTO, FALSO));
    // A click on a new column sorts ascending, and a further click on the same one turns the
    // direction. The last step shows that the direction belongs to the column: UL starts ascending
    // although US was left descending.
    struct Paso {
        ubulong columna;
        UBBOOL ascendente;
        std::vector<ubulong> ids;
    } pasos[] = {{us, CIERTO, {4, 5, 1, 3, 2}},
                 {us, FALSO, {2, 3, 1, 5, 4}},
                 {us, CIERTO, {4, 5, 1, 3, 2}},
                 {us, FALSO, {2, 3, 1, 5, 4}},
                 {ul, CIERTO, {4, 3, 5, 1, 2}}};
    for (const Paso &paso : pasos) {
        lista_lanzaReceptorTituloColumna(lista_, paso.columna);
        EXPECT_EQ(lista_get_ordenaAscendente(lista_), paso.ascendente);
        EXPECT_EQ(ids_filas(lista_), paso.ids);
    }

    // Asked first: No leaves rows, direction and mark; Yes sorts.
    lista_confirmarAntesDeOrdenar(lista_, CIERTO);
    // After No the state must be that of the last step above, sorted by UL. After Yes the rows
    // follow US, ascending because UL was still the sorted column.
    struct Respuesta {
        const char *boton;
        std::vector<ubulong> ids;
        ubulong columna;
    } respuestas[] = {{"okcan_can", {4, 3, 5, 1, 2}, ul}, {"okcan_ok", {4, 5, 1, 3, 2}, us}};
    for (const Respuesta &r : respuestas) {
        SCOPED_TRACE(r.boton);
        // Static because the queued function cannot capture. The button's name reaches it through
        // the void pointer instead.
        static std::wstring s_pregunta;
        s_pregunta.clear();
        // Queued before the click, since the question opens and is answered while the click is
        // being handled.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *boton) {
                Componente_t *texto = vsttest::busca(d, "dlgavis_editTexto");
                const wchar_t *t = texto != nullptr ? comp_getTexto_u(texto) : nullptr;
                // A question mark stands in for a missing text, as a string cannot be built from
                // null. The search for the expected words then fails instead of crashing the test.
                s_pregunta = t != nullptr ? t : L"?";
                comp_hacerClick(vsttest::busca(d, static_cast<const char *>(boton)), nullptr, CIERTO);
            },
            const_cast<char *>(r.boton));
        lista_lanzaReceptorTituloColumna(lista_, us);
        // An action still waiting would mean that no dialogue had opened to use it.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u) << "the question was asked";
        EXPECT_NE(s_pregunta.find(L"ordenar esta columna"), std::wstring::npos);
        EXPECT_EQ(ids_filas(lista_), r.ids);
        EXPECT_EQ(lista_->columna_ordenada, r.columna);
        EXPECT_EQ(lista_get_ordenaAscendente(lista_), CIERTO);
    }
}

TEST_F(ListaOrdenTest, AListLockedOrSetUnsortableIgnoresClicksButNotTheProgram)
{
    crea_lista();
    ubulong ul = anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                     4294967295u, 1, CIERTO, FALSO));
    lista_setOrdenable(lista_, FALSO);
    lista_lanzaReceptorTituloColumna(lista_, ul);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{3, 1, 5, 2, 4}));
    EXPECT_EQ(lista_->columna_ordenada, LISTA_NINGUNA);

    // While this is set, lista_setOrdenable with CIERTO leaves the list unsortable by clicks. The
    // call to lista_ordenaColumna further down works regardless, as esOrdenable governs the user's
    // clicks.
    lista_->forzarMantenerNoOrdenable = CIERTO; // as the synchronisation of a pair leaves it
    lista_setOrdenable(lista_, CIERTO);
    EXPECT_EQ(lista_->esOrdenable, FALSO);
    lista_lanzaReceptorTituloColumna(lista_, ul);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{3, 1, 5, 2, 4}));
    lista_ordenaColumna(lista_, ul, CIERTO);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{4, 3, 5, 1, 2}));
}

TEST_F(ListaOrdenTest, OverCopiesTheHostsArrayKeepsItsOrderAndNewDataAreSortedAgain)
{
    // Over copies the list sorts rows of its own, so the host's array keeps the order 3 1 5 2 4.
    crea_lista(FALSO);
    ubulong ul = anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                     4294967295u, 1, CIERTO, FALSO));
    lista_ordenaColumna(lista_, ul, FALSO);
    // Descending also turns the tie-break round: ids 3 and 5 share ul 10, and 5 now comes first.
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{2, 1, 5, 3, 4}));
    EXPECT_EQ(ids_array(datos_), (std::vector<ubulong>{3, 1, 5, 2, 4}));

    // New data: sorted again by UL descending.
    ArrPuntero *nuevos = arr_CreaPuntero(0);
    // The new rows arrive as ids 4, 1, 2, which is ascending by UL. If the list did not sort
    // again, the result would differ from the expected 2 1 4.
    arr_AppendPuntero(nuevos, &items_[4]);
    arr_AppendPuntero(nuevos, &items_[1]);
    arr_AppendPuntero(nuevos, &items_[3]);
    lista_nousar_cambiaDatos(lista_, nuevos, "Fila", FALSO, 0);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{2, 1, 4}));
    arr_DestruyePuntero(&nuevos);
}

TEST_F(ListaOrdenTest, TheFiltersRowsAndASynchronisedPartnerFollowTheSort)
{
    crea_lista();
    ubulong ul = anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                     4294967295u, 1, CIERTO, FALSO));
    // A partner over its own array of the same items, in the same order.
    otrosDatos_ = arr_CreaPuntero(0);
    for (Fila &f : items_)
        arr_AppendPuntero(otrosDatos_, &f);
    otroComp_ = lista_nousar_crea("otra", otrosDatos_, nullptr, nullptr, "Fila", 300, 100, nullptr, nullptr,
                                  g_destruye_nada, nullptr, CIERTO, nullptr, &otra_, CIERTO);
    lista_columnaAnade(otra_, lista_nousar_columnaCreaULong("ID", "Fila", offsetof(Fila, id), nullptr, FALSO, 0,
                                                            4294967295u, 1, FALSO, FALSO));
    // The link is set in both directions by hand, and TearDown removes it. The partner's own
    // column is not sortable, so its new order has to come from the other list.
    lista_->lista_sincronizada = otra_;
    otra_->lista_sincronizada = lista_;
    lista_->es_lista_izquierda = CIERTO;
    lista_setSeleccion(otra_, 1, 0); // id 1

    // Rows in use: ids 3, 5, 4 (hosts' rows 0, 2, 4).
    lista_->filas_activas = arr_CreaPuntero(0);
    // The filter's array holds the same row objects as filas, not copies, so a sort has to bring
    // both arrays into the same order.
    for (ubulong i : {0u, 2u, 4u})
        arr_AppendPuntero(lista_->filas_activas, arr_GetPuntero(lista_->filas, i));
    lista_->con_filtro_filas_visibles = CIERTO;
    lista_->filtro_suspendido = FALSO;

    lista_ordenaColumna(lista_, ul, CIERTO);
    std::vector<ubulong> activas;
    // With the filter on, lista_numFilas counts three rows and the index refers to the visible
    // ones. Their order is that of the full list, 4 3 5 1 2, without the hidden ids 1 and 2.
    for (ubulong i = 0; i < lista_numFilas(lista_); i++)
        activas.push_back(static_cast<const Fila *>(lista_filaObtener2(lista_, i, "Fila"))->id);
    EXPECT_EQ(activas, (std::vector<ubulong>{4, 3, 5}));
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{4, 3, 5, 1, 2}));
    EXPECT_EQ(ids_array(datos_), ids_filas(lista_));
    EXPECT_EQ(ids_filas(otra_), ids_filas(lista_));
    EXPECT_EQ(ids_array(otrosDatos_), ids_filas(lista_));
    EXPECT_EQ(textos_id(otra_), como_textos(ids_filas(lista_)));
    // Id 1 was selected at row 1 of the partner and stands at row 3 after the sort.
    EXPECT_EQ(lista_getIndiceSeleccionado(otra_), 3u) << "the partner's selected row followed its record";

    // The filter was switched on by hand, so it is switched off again before TearDown destroys the
    // list.
    lista_->con_filtro_filas_visibles = FALSO;
    lista_->filtro_suspendido = CIERTO;
}

void g_numero_de_fila(Lista_t *lista, ubulong fila, ubulong nVisible, void *)
{
    // The text depends on the row's position and not on its record, so a cell that merely moved
    // with its row would show the old number.
    std::wstring texto = L"fila " + std::to_wstring(fila);
    lista_celdaSetCadenaU(lista, fila, nVisible, texto.c_str());
}

TEST_F(ListaOrdenTest, CalculatedCellsAreMadeAgainAtTheirRowsNewPlace)
{
    crea_lista();
    ubulong ul = anade(lista_nousar_columnaCreaULong("UL", "Fila", offsetof(Fila, ul), nullptr, FALSO, 0,
                                                     4294967295u, 1, CIERTO, FALSO));
    lista_columnaAnade(lista_, lista_nousar_columnaCreaCalculada2U(L"N", "Fila", COLUMNA_CADENA_UNICODE,
                                                                   g_numero_de_fila, nullptr, nullptr, nullptr));
    lista_ordenaColumna(lista_, ul, CIERTO);
    // Id 4 moves from row 4 to row 0, so its cell has to change from fila 4 to fila 0.
    for (ubulong f = 0; f < lista_numFilas(lista_); f++)
        EXPECT_EQ(std::wstring(lista_getTexto(lista_, f, 2)), L"fila " + std::to_wstring(f));
    EXPECT_EQ(textos_id(lista_), como_textos({4, 3, 5, 1, 2}));
}

// Does nothing: the test that uses it looks only at whether the column accepts the callback.
void g_no_ordena(void *, void *, void *) {}

TEST_F(ListaOrdenTest, AHostComparisonMakesAColumnSortOnClicksAndTheSettersCheckTheirColumn)
{
    crea_lista();
    Columna_t *x = lista_nousar_columnaCrea("X", "Fila", offsetof(Fila, texto), nullptr, COLUMNA_CADENA, FALSO,
                                            FALSO);
    ubulong n = anade(x);
    lista_lanzaReceptorTituloColumna(lista_, n); // not sortable: no receiver
    EXPECT_EQ(lista_->columna_ordenada, LISTA_NINGUNA);
    // Giving the column a comparison is enough to make it answer clicks. The same click did
    // nothing just before, when the column had none.
    lista_nousar_setFuncionDeOrdenarColumna(nullptr, x, g_ul_al_reves);
    lista_lanzaReceptorTituloColumna(lista_, n);
    EXPECT_EQ(ids_filas(lista_), (std::vector<ubulong>{2, 1, 3, 5, 4}));

    auto callback = [] { return callback_nousar_crea(reinterpret_cast<void (*)(void)>(g_no_ordena), nullptr); };
    // Two separate callbacks, because the first is taken over by the column and cannot be offered
    // again.
    callback_t *primero = callback(), *segundo = callback();
    lista_set_funcion_callback_ordena_columna(x, &primero);
    EXPECT_ERROR_INTERNO(lista_set_funcion_callback_ordena_columna(x, &segundo),
                         "columna->callback_ordena_columna_lista_por_programa == NULL");
    // The refused callback still belongs to the test, which therefore destroys it.
    callback_nousar_destruye(&segundo);
    EXPECT_ERROR_INTERNO(lista_setFuncionDeOrdenarColumnaCadena_Alfabeticamente(idCol_),
                         "columna->tipoDato == COLUMNA_CADENA || columna->tipoDato == COLUMNA_CADENA_UNICODE");
    EXPECT_ERROR_INTERNO(lista_set_columna_celda_ribbon_ordenable(x),
                         "columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON");
    callback_t *rellena = callback_nousar_crea(reinterpret_cast<void (*)(void)>(g_rellena_ribbon), nullptr);
    Columna_t *rb = lista_nousar_columnaCreaCeldaRibbon(L"RB", "Fila", &rellena, nullptr);
    lista_columnaAnade(lista_, rb);
    // The first call finds no default comparison and sets one. The second finds it already set and
    // is refused.
    lista_set_columna_celda_ribbon_ordenable(rb);
    EXPECT_ERROR_INTERNO(lista_set_columna_celda_ribbon_ordenable(rb),
                         "columna->func_compara_datos_para_ordenar_por_defecto == NULL");
}

} // namespace
