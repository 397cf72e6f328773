// Lists over plain arrays: acceptance writes the application's array only
// when a row differs (an unchanged list leaves the same array and elements),
// reorders and edits rewrite it, doubles within 5e-10 are equal, a
// visible-row filter is suspended for acceptance and back afterwards; new
// data with and without accepting first; the default values of text lists;
// enumerations refused beyond their names.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"
#include "lists/lista_int.h"

#include <vestrol/lista.h>
#include <vestrol/lista_arrays.h>

#include <companions/punto.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

const ubulong SIN_UNIDADES = 145;

// Copies the texts out, so a result stays valid when a later acceptance rewrites the array.
std::vector<std::string> i_textos(const ArrCadena *arr)
{
    std::vector<std::string> v;
    for (ubulong i = 0; i < arr_NumElemsCadena(arr); i++)
        v.push_back(arr_GetCadena(arr, i));
    return v;
}

std::vector<std::wstring> i_textos(const ArrCadenaU *arr)
{
    std::vector<std::wstring> v;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
        v.push_back(arr_GetCadenaU(arr, i));
    return v;
}

// The copies are compared exactly, so a test can tell a kept -3.0 from one rewritten with a tiny
// offset.
std::vector<double> i_valores(const ArrDouble *arr)
{
    std::vector<double> v;
    for (ubulong i = 0; i < arr_NumElemsDouble(arr); i++)
        v.push_back(arr_GetDouble(arr, i));
    return v;
}

std::vector<ubulong> i_valores(const ArrULong *arr)
{
    std::vector<ubulong> v;
    for (ubulong i = 0; i < arr_NumElemsULong(arr); i++)
        v.push_back(arr_GetULong(arr, i));
    return v;
}

// Owns what the tests create: the helpers register each array and guarda() each component, and
// TearDown destroys them. A test that destroys one of these itself must do it through the
// registered pointer.
class ListaArraysTest : public VstTestToolkit {
protected:
    // The lists go before the arrays they were built over.
    void TearDown() override
    {
        // Taken by reference because a test may already have destroyed a component through its
        // slot in comps_, which is then null and skipped.
        for (Componente_t *&comp : comps_)
            if (comp != nullptr)
                comp_destruye(&comp);
        for (ArrCadena *a : cadenas_)
            arr_DestruyeCadena(&a);
        for (ArrCadenaU *a : cadenas_u_)
            arr_DestruyeCadenaU(&a);
        for (ArrDouble *a : doubles_)
            arr_DestruyeDouble(&a);
        for (ArrULong *a : ulongs_)
            arr_DestruyeULong(&a);
        VstTestToolkit::TearDown();
    }

    ArrCadena *cadenas(const std::vector<const char *> &v)
    {
        ArrCadena *a = arr_CreaCadena(0);
        for (const char *t : v)
            arr_AppendCadena(a, t);
        cadenas_.push_back(a);
        return a;
    }

    ArrCadenaU *cadenas_u(const std::vector<const wchar_t *> &v)
    {
        ArrCadenaU *a = arr_CreaCadenaU(0);
        for (const wchar_t *t : v)
            arr_AppendCadenaU(a, t);
        cadenas_u_.push_back(a);
        return a;
    }

    ArrDouble *doubles(const std::vector<double> &v)
    {
        ArrDouble *a = arr_CreaDouble(0);
        for (double d : v)
            arr_AppendDouble(a, d);
        doubles_.push_back(a);
        return a;
    }

    ArrULong *ulongs(const std::vector<ubulong> &v)
    {
        ArrULong *a = arr_CreaULong(0);
        for (ubulong n : v)
            arr_AppendULong(a, n);
        ulongs_.push_back(a);
        return a;
    }

    // lista must be a reference. The calls pass the creation call and the variable it fills as
    // arguments of the same call, whose order of evaluation is not fixed; by value, lista could be
    // read while still null.
    Lista_t *guarda(Componente_t *comp, Lista_t *&lista)
    {
        comps_.push_back(comp);
        EXPECT_EQ(lista_getLista(comp), lista);
        return lista;
    }

    // Accepts through the list's component without finishing, as FALSO says. CIERTO in return
    // means that the array was written.
    static UBBOOL acepta(Lista_t *lista) { return comp_aceptaDatosRecursivo(lista_getComp(lista), FALSO); }

    std::vector<Componente_t *> comps_;
    std::vector<ArrCadena *> cadenas_;
    std::vector<ArrCadenaU *> cadenas_u_;
    std::vector<ArrDouble *> doubles_;
    std::vector<ArrULong *> ulongs_;
};

// The addresses of the texts the array holds: a rewritten array holds new ones.
std::vector<const void *> i_direcciones(const ArrCadena *arr)
{
    // Kept as plain addresses, since the old texts may be gone after a rewrite; they are compared
    // and not read.
    std::vector<const void *> v;
    for (ubulong i = 0; i < arr_NumElemsCadena(arr); i++)
        v.push_back(arr_GetCadena(arr, i));
    return v;
}

// Equal contents alone would not show a needless rewrite, so the narrow list also compares the
// addresses of its texts; the wide and number lists compare values.
TEST_F(ListaArraysTest, AnUnchangedAcceptKeepsTheSameArrayAndElements)
{
    ArrCadena *textos = cadenas({"uno", "dos", "tres"});
    std::vector<const void *> antes = i_direcciones(textos);
    Lista_t *l8 = nullptr;
    guarda(lista_nousar_creaArrCadena("t", "Texto", textos, NULL, NULL, 100, 100, CIERTO, NULL, &l8), l8);
    EXPECT_EQ(acepta(l8), FALSO);
    EXPECT_EQ(i_direcciones(textos), antes) << "not rewritten";

    ArrCadenaU *anchos = cadenas_u({L"\u00e1", L"b"});
    Lista_t *lu = nullptr;
    guarda(lista_nousar_creaArrCadenau("u", L"T", anchos, NULL, NULL, 100, 100, CIERTO, NULL, &lu, NULL), lu);
    EXPECT_EQ(acepta(lu), FALSO);
    EXPECT_EQ(i_textos(anchos), (std::vector<std::wstring>{L"\u00e1", L"b"}));

    // 0 and 4294967295 are both ends of the range given to the list below, so neither limit may be
    // altered by passing through a cell.
    ArrULong *numeros = ulongs({7, 0, 4294967295u});
    Lista_t *ln = nullptr;
    guarda(lista_creaArrULong("n", "N", numeros, 0, 4294967295u, 1, SIN_UNIDADES, 100, 100, CIERTO, &ln), ln);
    EXPECT_EQ(acepta(ln), FALSO);
    EXPECT_EQ(i_valores(numeros), (std::vector<ubulong>{7, 0, 4294967295u}));
}

// One action of the user and what acceptance makes of it. cambia is a plain function pointer, so
// the lambdas in the table cannot capture anything.
struct CasoCambio {
    const char *nombre;
    void (*cambia)(Lista_t *lista);
    bool cambiado;
    std::vector<std::string> resultado;
};

TEST_F(ListaArraysTest, ReordersAndEditsRewriteTheArrayInRowOrder)
{
    // Moving row 0 to position 2 shifts the others up, giving dos, tres, uno. Typing the same text
    // again is an edit but no difference, so it counts as unchanged. An inserted row arrives as an
    // empty text.
    const CasoCambio casos[] = {
            {"nothing", [](Lista_t *) {}, false, {"uno", "dos", "tres"}},
            {"a reorder", [](Lista_t *l) { lista_filaMover(l, 0, 2); }, true, {"dos", "tres", "uno"}},
            {"an edited cell", [](Lista_t *l) { lista_setTexto(l, 1, 0, L"DOS", FALSO); }, true,
             {"uno", "DOS", "tres"}},
            {"the same text typed again", [](Lista_t *l) { lista_setTexto(l, 1, 0, L"dos", FALSO); }, false,
             {"uno", "dos", "tres"}},
            {"a deleted row", [](Lista_t *l) { lista_filaBorrar(l, 0); }, true, {"dos", "tres"}},
            {"an inserted row", [](Lista_t *l) { lista_filaInsertar(l, 3); }, true, {"uno", "dos", "tres", ""}},
            {"every row deleted", [](Lista_t *l) { lista_filaBorrarTodas(l); }, true, {}},
    };
    // Each case builds new arrays and a new list; the earlier ones stay alive until TearDown.
    for (const CasoCambio &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ArrCadena *textos = cadenas({"uno", "dos", "tres"});
        std::vector<const void *> antes = i_direcciones(textos);
        Lista_t *l = nullptr;
        guarda(lista_nousar_creaArrCadena("t", "Texto", textos, NULL, NULL, 100, 100, CIERTO, NULL, &l), l);
        caso.cambia(l);
        EXPECT_EQ(acepta(l) == CIERTO, caso.cambiado);
        EXPECT_EQ(i_textos(textos), caso.resultado);
        // The addresses must hold only when nothing was written; a rewrite replaces the texts.
        if (!caso.cambiado) {
            EXPECT_EQ(i_direcciones(textos), antes);
        }
        // Also holds for the case with every row deleted, where two empty sides are compared.
        EXPECT_EQ(acepta(l), FALSO) << "a second accept finds the array equal";
    }
}

TEST_F(ListaArraysTest, DoublesWithinTheToleranceAreEqual)
{
    // The offsets approach 5e-10 from both sides and with both signs. Around -3.0 the rounding of
    // a double is near 4e-16, far too small to move a case across the limit.
    const struct {
        double diferencia;
        bool cambiado;
    } casos[] = {{0., false}, {4e-10, false}, {-4.9e-10, false}, {6e-10, true}, {-1e-9, true}, {0.5, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.diferencia);
        ArrDouble *valores = doubles({1.25, -3.0, 1e6});
        Lista_t *l = nullptr;
        guarda(lista_creaArrDouble("d", "D", valores, -1e9, 1e9, 0.001, SIN_UNIDADES, 100, 100, CIERTO, &l), l);
        // The list's own value for row 1. Changing it here allows an offset of 4e-10, far finer
        // than the 0.001 given to the list.
        double *celda = static_cast<double *>(lista_filaObtener2(l, 1, "double"));
        ASSERT_NE(celda, nullptr);
        *celda += caso.diferencia;
        EXPECT_EQ(acepta(l) == CIERTO, caso.cambiado);
        // Within the tolerance the array keeps exactly -3.0, although the list holds the shifted
        // value. The expected sum repeats the operation done on the cell, so the exact comparison
        // is valid.
        EXPECT_EQ(arr_GetDouble(valores, 1), caso.cambiado ? -3.0 + caso.diferencia : -3.0);
        // The edit data comes from the list's rows, so it has the offset even when acceptance
        // wrote nothing. It is a separate array that the caller destroys.
        ArrDouble *edicion = lista_datosEdicionArrDouble(l);
        EXPECT_EQ(i_valores(edicion), (std::vector<double>{1.25, -3.0 + caso.diferencia, 1e6}));
        arr_DestruyeDouble(&edicion);
    }
}

TEST_F(ListaArraysTest, AnEditedNumberReachesTheArrayOnAcceptance)
{
    ArrDouble *valores = doubles({1.0, 2.0});
    Lista_t *l = nullptr;
    guarda(lista_creaArrDouble_u("d", L"D", valores, 0, 10, 0.01, SIN_UNIDADES, 100, 100, CIERTO, &l), l);
    // 2.5 lies within the list's range of 0 to 10, so the cell takes it.
    lista_setTexto(l, 0, 0, L"2.5", FALSO);
    EXPECT_EQ(arr_GetDouble(valores, 0), 1.0) << "written only on acceptance";
    EXPECT_EQ(acepta(l), CIERTO);
    EXPECT_EQ(i_valores(valores), (std::vector<double>{2.5, 2.0}));
}

// Turns the points into pairs, which can be compared as a whole and exactly.
std::vector<std::pair<double, double>> i_puntos(const ArrPunto2D *arr)
{
    std::vector<std::pair<double, double>> v;
    for (ubulong i = 0; i < arr_NumElemsPunto2D(arr); i++) {
        double x, y;
        arr_GetPunto2D(arr, i, &x, &y);
        v.emplace_back(x, y);
    }
    return v;
}

// Points edit as two columns, x and y, each in its own range; the array is
// written back only when a coordinate moved beyond the tolerance.
TEST_F(ListaArraysTest, PointsEditAsTwoColumnsAndAreWrittenBackOnlyWhenMoved)
{
    // The fixture keeps no list of point arrays, so this test destroys its own at the end.
    ArrPunto2D *puntos = arr_CreaPunto2D(0);
    arr_AppendPunto2D(puntos, 1.0, 2.0);
    arr_AppendPunto2D(puntos, -3.0, 4.5);
    Lista_t *l = nullptr;
    guarda(lista_creaArrPunto2D_u("p", L"X", L"Y", puntos, -10, 10, 0.01, SIN_UNIDADES, 0, 100, 0.1, SIN_UNIDADES,
                                  100, 100, CIERTO, &l),
           l);
    // Each column shows the decimals of its own step: 0.01 gives "-3.00" for x and 0.1 gives "4.5"
    // for y.
    EXPECT_EQ(std::wstring(lista_getTexto(l, 1, 0)), L"-3.00");
    EXPECT_EQ(std::wstring(lista_getTexto(l, 1, 1)), L"4.5");
    // The row's own point. Later edits of row 0 show through this pointer, which stays usable
    // until the list gets other data.
    punto_t *celda = static_cast<punto_t *>(lista_filaObtener2(l, 0, "punto_t"));
    ASSERT_NE(celda, nullptr);
    celda->y += 4e-10;
    EXPECT_EQ(acepta(l), FALSO) << "within the tolerance";
    // Takes the small offset back. Otherwise the acceptance below, caused by the other row, would
    // write 2.0000000004 and the exact comparison would fail.
    celda->y = 2.0;
    // y runs from 0 to 100, so 250 is refused and the point keeps its value.
    lista_setTexto(l, 0, 1, L"250", FALSO);
    EXPECT_EQ(p_y(celda), 2.0) << "y beyond its range is refused";
    lista_setTexto(l, 1, 0, L"7.25", FALSO);
    EXPECT_EQ(acepta(l), CIERTO);
    EXPECT_EQ(i_puntos(puntos), (std::vector<std::pair<double, double>>{{1.0, 2.0}, {7.25, 4.5}}));
    ArrPunto2D *edicion = lista_datosEdicionPunto2D(l);
    EXPECT_EQ(i_puntos(edicion), i_puntos(puntos));
    arr_DestruyePunto2D(&edicion);
    // One point at its initial coordinates, which the list shows as "0.00".
    ArrPunto2D *otros = arr_CreaPunto2D(1);
    lista_cambiaDatosArrPunto2D(l, otros, 0);
    EXPECT_EQ(lista_getNumFilas(l), 1u);
    EXPECT_EQ(std::wstring(lista_getTexto(l, 0, 0)), L"0.00");
    // The list must go before the two arrays. Destroying it through its slot in comps_ leaves null
    // there, so TearDown does not destroy it again.
    comp_destruye(&comps_.back());
    arr_DestruyePunto2D(&otros);
    arr_DestruyePunto2D(&puntos);
}

TEST_F(ListaArraysTest, TheFilterIsSuspendedForAcceptanceAndBackAfterwards)
{
    ArrULong *numeros = ulongs({1, 2, 3, 4});
    Lista_t *l = nullptr;
    guarda(lista_creaArrULong_u("n", L"N", numeros, 0, 100, 1, SIN_UNIDADES, 100, 100, CIERTO, &l), l);
    // These indices count all rows, hidden or not: values 2 and 4 disappear and 1 and 3 stay
    // visible.
    lista_ffv_set_fila_visible(l, 1, FALSO);
    lista_ffv_set_fila_visible(l, 3, FALSO);
    lista_ffv_aplica_filtro_filas_visibles(l, CIERTO);
    ASSERT_EQ(lista_getNumFilas(l), 2u);
    EXPECT_EQ(acepta(l), FALSO) << "the hidden rows are compared too";
    // These positions count visible rows only, so the rows holding 1 and 3 change order.
    lista_filaMover(l, 0, 1);
    // Read before accepting, so the array is checked against the list's full order and not against
    // an assumed place for the hidden rows.
    std::vector<ubulong> todas; // every row, hidden ones included, in the list's order
    for (ubulong i = 0; i < lista_ffv_get_num_filas_lista(l); i++)
        todas.push_back(*static_cast<const ubulong *>(lista_ffv_nousar_get_dato_fila_lista(l, i, "unsigned long")));
    ASSERT_EQ(todas.size(), 4u);
    EXPECT_EQ(acepta(l), CIERTO);
    EXPECT_EQ(i_valores(numeros), todas);
    EXPECT_EQ(lista_getNumFilas(l), 2u) << "the filter is in force again";
    // The visible row count alone would not show a suspension left on, so the internal flag is
    // checked too.
    EXPECT_EQ(l->filtro_suspendido, FALSO);
}

TEST_F(ListaArraysTest, NewDataAcceptFirstOrDropTheEdits)
{
    const struct {
        const char *nombre;
        bool aceptar;
        std::vector<std::string> viejo;
    } casos[] = {
            {"accepting first", true, {"X", "b"}},
            {"without accepting", false, {"a", "b"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ArrCadena *viejo = cadenas({"a", "b"});
        ArrCadena *nuevo = cadenas({"p", "q", "r"});
        Lista_t *l = nullptr;
        guarda(lista_nousar_creaArrCadena("t", "T", viejo, NULL, NULL, 100, 100, CIERTO, NULL, &l), l);
        lista_setTexto(l, 0, 0, L"X", FALSO);
        // Both calls replace the data and select row 2. They differ in the pending "X": the first
        // writes it to the old array, the second drops it.
        if (caso.aceptar)
            lista_cambiaDatosArrCadena(l, nuevo, 2);
        else
            lista_cambiaDatosArrCadenaSinAceptar(l, nuevo, 2);
        EXPECT_EQ(i_textos(viejo), caso.viejo);
        EXPECT_EQ(lista_getNumFilas(l), 3u);
        EXPECT_EQ(lista_getIndiceSeleccionado(l), 2u);
        // Shows that the list now writes to the new array, while the old one keeps what it had at
        // the change.
        lista_setTexto(l, 1, 0, L"Q", FALSO);
        EXPECT_EQ(acepta(l), CIERTO);
        EXPECT_EQ(i_textos(nuevo), (std::vector<std::string>{"p", "Q", "r"}));
        EXPECT_EQ(i_textos(viejo), caso.viejo) << "the old array is no longer written";
    }

    ArrCadenaU *u = cadenas_u({L"x"});
    ArrCadenaU *u2 = cadenas_u({L"y", L"z"});
    Lista_t *lu = nullptr;
    guarda(lista_nousar_creaArrCadenau("u", L"T", u, NULL, NULL, 100, 100, CIERTO, NULL, &lu, NULL), lu);
    lista_cambiaDatosArrCadena_u(lu, u2, 0);
    // Wide texts get the same check by a move: y, z becomes z, y in the new array.
    lista_filaMover(lu, 0, 1);
    EXPECT_EQ(acepta(lu), CIERTO);
    EXPECT_EQ(i_textos(u2), (std::vector<std::wstring>{L"z", L"y"}));

    ArrULong *n = ulongs({1});
    ArrULong *n2 = ulongs({5, 6});
    Lista_t *ln = nullptr;
    guarda(lista_creaArrULong("n", "N", n, 0, 10, 1, SIN_UNIDADES, 100, 100, CIERTO, &ln), ln);
    // The pending 9 must reach the old array when the data changes. The new data then has no
    // edits, so accepting it reports no change.
    lista_setTexto(ln, 0, 0, L"9", FALSO);
    lista_cambiaDatosArrULong(ln, n2, 1);
    EXPECT_EQ(i_valores(n), std::vector<ubulong>{9});
    EXPECT_EQ(acepta(ln), FALSO);
}

TEST_F(ListaArraysTest, TheDefaultValuesOfTextLists)
{
    ArrCadena *textos = cadenas({"a", "b"});
    ArrCadena *defecto = cadenas({"d1", "d2", "d3"});
    // The list receives the address of this pointer, so the array behind it may be replaced. It is
    // therefore not registered in the fixture, where the old pointer could go stale, but destroyed
    // through this variable.
    ArrCadena *guardados = arr_CreaCadena(0);
    arr_AppendCadena(guardados, "a");
    arr_AppendCadena(guardados, "b");
    Lista_t *l = nullptr;
    Componente_t *comp =
            lista_nousar_creaArrCadena("t", "T", textos, defecto, &guardados, 100, 100, CIERTO, NULL, &l);
    guarda(comp, l);
    // The comparison is with the saved values a, b and not with defecto, whose texts d1, d2, d3
    // differ from the list's.
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
    lista_setTexto(l, 1, 0, L"B", FALSO);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO) << "a text differs";
    // Saves the rows as they stand in the list, including the "B" that has not been accepted.
    comp_guardaValoresPorDefecto(comp);
    EXPECT_EQ(i_textos(guardados), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
    lista_filaInsertar(l, 2);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO) << "the row count differs";

    // Takes the rows from defecto, not from the saved values: three rows replace the current ones
    // and the first is selected. They reach textos only with the acceptance below.
    comp_aplicaValoresPorDefecto(comp);
    EXPECT_EQ(lista_getNumFilas(l), 3u);
    EXPECT_EQ(lista_getIndiceSeleccionado(l), 0u);
    EXPECT_EQ(acepta(l), CIERTO);
    EXPECT_EQ(i_textos(textos), (std::vector<std::string>{"d1", "d2", "d3"}));
    arr_DestruyeCadena(&guardados);
}

std::vector<const wchar_t *> g_nombres = {L"rojo", L"verde", L"azul"};

// Uses the value as an index into g_nombres and gives "?" beyond it, so 1 is "verde" and 3 would
// be "?". Each call returns a new copy.
wchar_t *i_texto_valor(const ubulong *valor)
{
    return widestr_copia(*valor < g_nombres.size() ? g_nombres[*valor] : L"?");
}

TEST_F(ListaArraysTest, Enumerations)
{
    ArrCadena *nombres = cadenas({"rojo", "verde", "azul"});
    ArrULong *valores = ulongs({2, 0});
    Lista_t *l = nullptr;
    guarda(lista_nousar_creaArrEnum("e", "Color", valores, nombres, 100, 100, "color_t", CIERTO, &l), l);
    EXPECT_STREQ(l->tipoDatos, "enum color_t");
    // The value is the position of the name, so 2 shows the third one.
    EXPECT_EQ(std::wstring(lista_getTexto(l, 0, 0)), L"azul");
    lista_filaMover(l, 0, 1);
    EXPECT_EQ(acepta(l), CIERTO);
    EXPECT_EQ(i_valores(valores), (std::vector<ubulong>{0, 2}));

    // Here no names are passed; the text of each value comes from the callback.
    ArrULong *calculados = ulongs({1});
    Lista_t *lc = nullptr;
    guarda(lista_nousar_creaArrEnum_texto_calculado("c", L"Color", calculados, i_texto_valor, 100, 100, "color_t",
                                                     &lc),
           lc);
    EXPECT_EQ(std::wstring(lista_getTexto(lc, 0, 0)), L"verde");
    EXPECT_EQ(acepta(lc), FALSO);

    // Codes and names are parallel: 20 is at position 1 of codigos, so the cell shows nombres_u at
    // 1, "alto", and the array still stores 20.
    ArrCadenaU *nombres_u = cadenas_u({L"bajo", L"alto"});
    ArrULong *codigos = ulongs({10, 20});
    ArrULong *datos = ulongs({20});
    Lista_t *lnc = nullptr;
    guarda(lista_nousar_creaArrEnum_no_correlativo("nc", L"Nivel", datos, codigos, nombres_u, 100, 100, "nivel_t",
                                                    &lnc),
           lnc);
    EXPECT_EQ(std::wstring(lista_getTexto(lnc, 0, 0)), L"alto");
    EXPECT_EQ(acepta(lnc), FALSO);

    // Three names cover the values 0 to 2. The 0 is valid, so it is the 3, the first value beyond
    // them, that stops the creation with the internal error.
    ArrULong *fuera = ulongs({0, 3});
    EXPECT_ERROR_INTERNO(lista_nousar_creaArrEnum("f", "C", fuera, nombres, 100, 100, "color_t", CIERTO, NULL),
                         "valor < num_nombres");
}

} // namespace
