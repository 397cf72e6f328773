// The totals row: which columns have totals, the sum over the rows in use
// after row operations, edits and the visible-row filter, printed as the
// column prints its values; the native refresh.
#include "tests/lists/lista_items_fixture.h"

#include <headless/headless_lista.h>
#include <vestrol/toolkit_numeros.h>

#include "lists/lista_edicion.h"
#include "lists/lista_int.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using namespace vsttest_lista;

// The text the column prints for a value (the reference of every case).
std::wstring impreso(double valor, double precision, UBBOOL miles)
{
    wchar_t *texto = toolkit_numero_a_cadena_con_precision(valor, precision, miles, SIN_UNIDADES);
    std::wstring s = texto;
    widestr_destruye(&texto);
    return s;
}

std::wstring total(const Lista_t *lista, ubulong nColumna)
{
    wchar_t *texto = lista_columna_valor_total(lista, lista_getColumna(lista, nColumna));
    std::wstring s = texto;
    widestr_destruye(&texto);
    return s;
}

class ListaTotalesTest : public ListaItemsTest {
protected:
    Lista_t *con_totales(const std::vector<Datos> &datos)
    {
        Lista_t *lista = crea(array(datos));
        lista_columnaConTotales(lista_getColumna(lista, COL_IMPORTE));
        return lista;
    }
};

TEST_F(ListaTotalesTest, OnlyColumnsMarkedWithTotalsMakeATotalsRow)
{
    Lista_t *lista = crea(array({{1., L"a"}}));
    EXPECT_EQ(lista_hay_fila_de_totales(lista), FALSO);
    lista_columnaConTotales(lista_getColumna(lista, COL_CODIGO));
    EXPECT_EQ(lista_hay_fila_de_totales(lista), CIERTO);
    EXPECT_EQ(lista_columna_tiene_total(lista_getColumna(lista, COL_CODIGO)), CIERTO);
    EXPECT_EQ(lista_columna_tiene_total(lista_getColumna(lista, COL_IMPORTE)), FALSO);
}

TEST_F(ListaTotalesTest, TheTotalFollowsRowOperationsEditsAndTheFilter)
{
    Lista_t *lista = con_totales({{1.5, L"a"}, {2.25, L"b"}, {1000., L"c"}});
    struct Paso {
        const char *nombre;
        std::function<void()> operacion;
        double suma;
    };
    const Paso pasos[] = {
        {"as built", [] {}, 1003.75},
        {"row inserted", [&] { lista_nousar_filaInsertarDato(lista, nuevo_item({0.5, L"d"}), "Item", 1); }, 1004.25},
        {"row deleted", [&] { lista_filaBorrar(lista, 0); }, 1002.75},
        {"cell set", [&] { lista_celdaSetDouble(lista, 0, lista_getIndiceColumnaVisible(lista, COL_IMPORTE), -3.); },
         999.25},
        {"row moved", [&] { lista_filaMover(lista, 0, 2); }, 999.25},
        {"row hidden by the filter",
         [&] {
             lista_ffv_set_fila_visible(lista, 2, FALSO); // -3
             lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
         },
         1002.25},
        // As many rows in use as before, other ones: only the active rows count.
        {"filter applied again over other rows",
         [&] {
             lista_ffv_set_fila_visible(lista, 2, CIERTO); // -3
             lista_ffv_set_fila_visible(lista, 0, FALSO);  // 2.25
             lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
         },
         997.},
        {"filter lifted", [&] { lista_ffv_aplica_filtro_filas_visibles(lista, FALSO); }, 999.25},
        {"all deleted", [&] { lista_filaBorrarTodas(lista); }, 0.},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.operacion();
        EXPECT_EQ(total(lista, COL_IMPORTE), impreso(paso.suma, 0.01, FALSO));
    }
}

TEST_F(ListaTotalesTest, TheTotalIsPrintedInTheColumnsFormat)
{
    struct Caso {
        const char *nombre;
        std::function<void(Columna_t *)> formato;
        std::wstring esperado;
    };
    const Caso casos[] = {
        {"two decimals", [](Columna_t *) {}, impreso(1234.5, 0.01, FALSO)},
        {"thousands separator", [](Columna_t *c) { lista_columnaConSeparadorMiles(c); }, impreso(1234.5, 0.01, CIERTO)},
        {"one decimal", [](Columna_t *c) { lista_columnaCambiaDecimales(c, 1); }, impreso(1234.5, 0.1, FALSO)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista_t *lista = con_totales({{1000., L"a"}, {234.5, L"b"}});
        c.formato(lista_getColumna(lista, COL_IMPORTE));
        EXPECT_EQ(total(lista, COL_IMPORTE), c.esperado);
        destruye(lista);
    }
    // A zero total is shown or hidden like a zero value of the column.
    for (UBBOOL mostrar : {CIERTO, FALSO}) {
        SCOPED_TRACE(mostrar);
        Lista_t *lista = con_totales({{1., L"a"}, {-1., L"b"}});
        lista_columnaMostrarValoresCero(lista_getColumna(lista, COL_IMPORTE), mostrar);
        EXPECT_EQ(total(lista, COL_IMPORTE), mostrar == CIERTO ? impreso(0., 0.01, FALSO) : L"");
        destruye(lista);
    }
}

TEST_F(ListaTotalesTest, CellsHoldingNoNumberAddNothing)
{
    // The names are texts the user may type: "3", "x", "4".
    Lista_t *lista = crea(array({{0., L"3"}, {0., L"x"}, {0., L"4"}, {0., L""}}));
    lista_columnaConTotales(lista_getColumna(lista, COL_NOMBRE));
    EXPECT_EQ(total(lista, COL_NOMBRE), impreso(7., 1., FALSO));

    // A drop-down cell adds its option's value; one whose text is no longer
    // an option adds nothing (not the ULONG_MAX it reads as).
    Lista_t *codigos = crea(array({{0., L"a", 1}, {0., L"b", 3}, {0., L"c", 2}}), CIERTO, "c");
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    for (const wchar_t *t : {L"cero", L"uno", L"dos", L"tres"})
        arr_AppendCadenaU(opciones, t);
    lista_columnaAnade(codigos, lista_nousar_columnaCreaPopupArr_u(L"Tipo", "Item", offsetof(Item, codigo), NULL,
                                                                   COLUMNA_ULONG, opciones, CIERTO));
    const ubulong tipo = lista_getNumColumnas(codigos) - 1;
    Columna_t *columna = lista_getColumna(codigos, tipo);
    lista_columnaConTotales(columna);
    arr_BorrarCadenaU(opciones, 3); // "tres" is no longer an option
    lista_columnaPopupCambiaOpciones(columna, opciones, NULL, NULL);
    arr_DestruyeCadenaU(&opciones);
    EXPECT_EQ(std::wstring(lista_getTexto(codigos, 1, tipo)), L"tres");
    EXPECT_EQ(total(codigos, tipo), impreso(3., 1., FALSO));
}

TEST_F(ListaTotalesTest, TheTotalOfAColumnOfAnotherListIsRefused)
{
    Lista_t *una = con_totales({{1., L"a"}});
    Lista_t *otra = crea(array({{1., L"a"}}), CIERTO, "otra");
    EXPECT_ERROR_INTERNO(lista_columna_valor_total(otra, lista_getColumna(una, COL_IMPORTE)),
                         "nColumna != ULONG_MAX");
}

TEST_F(ListaTotalesTest, TheNativeTotalsRowIsRefreshedOnlyWhenThereIsOne)
{
    for (bool totales : {false, true}) {
        SCOPED_TRACE(totales);
        Lista_t *lista = crea(array({{1., L"a"}, {2., L"b"}}));
        if (totales)
            lista_columnaConTotales(lista_getColumna(lista, COL_IMPORTE));
        abre(lista);
        lista_actualizarLista(lista);
        lista_ffv_set_fila_visible(lista, 0, FALSO);
        lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        EXPECT_EQ(headless_diario_cuenta("actualizaTotales"), totales ? 2u : 0u);
        destruye(lista);
    }
}

// A list kept by edits, program setters, row operations and the filter shows
// the total that a list built afresh over the same rows shows; values far
// apart in size, added and taken away again, leave no rounding behind.
class ListaTotalesMantenidosTest : public ListaTotalesTest {
protected:
    // A list made now over copies of lista's rows, with the same rows hidden
    // when lista's filter is in force: its first total adds every row.
    std::wstring total_desde_cero(const Lista_t *lista)
    {
        ubulong num = lista_ffv_get_num_filas_lista(lista);
        std::vector<Datos> datos;
        for (ubulong i = 0; i < num; i++) {
            const Item *it = static_cast<const Item *>(lista_ffv_nousar_get_dato_fila_lista(lista, i, "Item"));
            datos.push_back({it->importe, it->nombre, it->codigo});
        }
        Lista_t *nueva = crea(array(datos), CIERTO, "nueva", nullptr, 1e16);
        lista_columnaConTotales(lista_getColumna(nueva, COL_IMPORTE));
        if (lista_getNumFilas(lista) != num) {
            const ArrPuntero *activas = lista_ffv_get_filas_activas_const(lista);
            for (ubulong i = 0; i < num; i++) {
                const void *item = lista_ffv_nousar_get_dato_fila_lista(lista, i, "Item");
                bool activa = false;
                for (ubulong j = 0; j < arr_NumElemsPuntero(activas); j++)
                    activa = activa || *static_cast<void *const *>(arr_GetPuntero(activas, j)) == item;
                lista_ffv_set_fila_visible(nueva, i, activa ? CIERTO : FALSO);
            }
            lista_ffv_aplica_filtro_filas_visibles(nueva, CIERTO);
        }
        std::wstring t = total(nueva, COL_IMPORTE);
        destruye(nueva);
        return t;
    }

    // Amounts up to 10^16, far beyond the grain of a double's cents.
    Lista_t *con_totales(const std::vector<Datos> &datos)
    {
        Lista_t *lista = crea(array(datos), CIERTO, "l", nullptr, 1e16);
        lista_columnaConTotales(lista_getColumna(lista, COL_IMPORTE));
        return lista;
    }

    static ubulong importe(const Lista_t *lista) { return lista_getIndiceColumnaVisible(lista, COL_IMPORTE); }

    // Several rows at once, as a cut and a paste of rows remove and insert them.
    static void borra_varias(Lista_t *lista, std::initializer_list<ubulong> filas)
    {
        ArrULong *arr = arr_CreaULong(0);
        for (ubulong fila : filas)
            arr_AppendULong(arr, fila);
        lista_filaBorrarMultiples(lista, arr);
        arr_DestruyeULong(&arr);
    }
    void inserta_varios(Lista_t *lista, const std::vector<Datos> &datos, ubulong fila)
    {
        ArrPuntero *items = arr_CreaPuntero(0);
        for (const Datos &d : datos)
            arr_AppendPuntero(items, nuevo_item(d));
        i_lista_insertaDatos(lista, items, "Item", fila);
        arr_DestruyePuntero(&items);
    }

    // The user's edit of the amount of row fila.
    static void edita(Lista_t *lista, ubulong fila, const wchar_t *texto)
    {
        wchar_t *mensaje = nullptr;
        if (i_setTextoCelda(lista, fila, COL_IMPORTE, texto, FALSO, &mensaje) == FALSO)
            ADD_FAILURE() << "edit refused";
        if (mensaje != nullptr)
            widestr_destruye(&mensaje);
    }
};

TEST_F(ListaTotalesMantenidosTest, KeptTotalsEqualATotalMadeAfresh)
{
    Lista_t *lista = con_totales({{0.1, L"a"}, {0.2, L"b"}, {0.3, L"c"}});
    struct Paso {
        const char *nombre;
        std::function<void()> operacion;
        const wchar_t *esperado; // nullptr: only the fresh total is known
    };
    const Paso pasos[] = {
        {"as built", [] {}, L"0.60"},
        {"a large amount inserted",
         [&] { lista_nousar_filaInsertarDato(lista, nuevo_item({1e15, L"d"}), "Item", 3); }, nullptr},
        {"a tenth added by the user", [&] { edita(lista, 0, L"0.2"); }, nullptr},
        {"the large amount deleted", [&] { lista_filaBorrar(lista, 3); }, L"0.70"},
        {"a negative amount set by program", [&] { lista_celdaSetDouble(lista, 1, importe(lista), -1e15); },
         nullptr},
        {"the negative amount edited away", [&] { edita(lista, 1, L"0.2"); }, L"0.70"},
        {"a zero typed by the user", [&] { edita(lista, 2, L"0"); }, L"0.40"},
        {"many tenths inserted",
         [&] {
             for (int i = 0; i < 30; i++)
                 lista_nousar_filaInsertarDato(lista, nuevo_item({0.1, L"t"}), "Item", 0);
         },
         nullptr},
        {"several rows deleted at once", [&] { borra_varias(lista, {1, 4, 5}); }, nullptr},
        {"several items inserted at once", [&] { inserta_varios(lista, {{1e15, L"v"}, {0.7, L"w"}}, 2); }, nullptr},
        {"two rows cut and two pasted, the count unchanged",
         [&] {
             borra_varias(lista, {0, 2});
             inserta_varios(lista, {{-2.5, L"p"}, {4.25, L"q"}}, 1);
         },
         nullptr},
        {"sorted", [&] { lista_ordenaColumna(lista, COL_IMPORTE, FALSO); }, nullptr},
        {"first rows hidden by the filter",
         [&] {
             for (ubulong i = 0; i < 10; i++)
                 lista_ffv_set_fila_visible(lista, i, FALSO);
             lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
         },
         nullptr},
        {"a row in use edited under the filter", [&] { edita(lista, 0, L"1000000000000000"); }, nullptr},
        {"a row inserted under the filter",
         [&] { lista_nousar_filaInsertarDato(lista, nuevo_item({-0.3, L"u"}), "Item", 1); }, nullptr},
        {"a row deleted under the filter", [&] { lista_filaBorrar(lista, 0); }, nullptr},
        {"filter lifted", [&] { lista_ffv_aplica_filtro_filas_visibles(lista, FALSO); }, nullptr},
        {"the data replaced",
         [&] {
             lista_nousar_cambiaDatos(lista, array({{2.5, L"x"}, {-1e15, L"y"}, {1e15, L"z"}}), "Item", FALSO, 0);
         },
         L"2.50"},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.operacion();
        std::wstring mantenido = total(lista, COL_IMPORTE);
        EXPECT_EQ(mantenido, total_desde_cero(lista));
        if (paso.esperado != nullptr)
            EXPECT_EQ(mantenido, paso.esperado);
    }
}

// Added one by one against a large amount, tenths round the way their exact
// sum rounds, and the total of a list does not depend on its rows' order.
TEST_F(ListaTotalesMantenidosTest, TheTotalIsTheExactSumRoundedOnce)
{
    struct Caso {
        const char *nombre;
        std::vector<Datos> filas;
        double exacto; // the exact sum of the rows, rounded once
    };
    const Caso casos[] = {
        {"tenths after a large amount", {{1e15, L"a"}, {0.1, L"b"}, {0.1, L"c"}, {0.1, L"d"}, {0.1, L"e"}},
         1e15 + 0.375},
        {"tenths before a large amount", {{0.1, L"b"}, {0.1, L"c"}, {0.1, L"d"}, {0.1, L"e"}, {1e15, L"a"}},
         1e15 + 0.375},
        {"a large amount taken back", {{1e15, L"a"}, {0.1, L"b"}, {-1e15, L"c"}}, 0.1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista_t *lista = con_totales(c.filas);
        EXPECT_EQ(total(lista, COL_IMPORTE), impreso(c.exacto, 0.01, FALSO));
        destruye(lista);
    }
}

} // namespace
