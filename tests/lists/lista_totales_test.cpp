// The totals row: which columns have totals, the sum over the rows in use
// after row operations, edits and the visible-row filter, printed as the
// column prints its values; the native refresh.
#include "tests/lists/lista_items_fixture.h"

#include <headless/headless_lista.h>
#include <vestrol/toolkit_numeros.h>

#include <functional>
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

} // namespace
