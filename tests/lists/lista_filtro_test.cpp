// Column filters, alternative columns, the visible-row filter (row numbers
// counted in the rows in use, the current row following its record, the
// native redraw) and the repeated-text scan over every row.
#include "tests/lists/lista_items_fixture.h"

#include "lists/lista_filtro.h"

#include <headless/headless_lista.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <string>
#include <vector>

namespace {

using namespace vsttest_lista;

// The tests build a list of three Item records, change its filters, marks or alternative columns,
// and then compare what the list's query functions return with tables of expected values. Most go
// through tres, which fills datos_ and passes an optional registration function on to crea so that
// a column can receive its alternative while the list is being built. Callbacks and pickers are
// plain functions, so their answers come from a state pointer, from the record, or from one
// global. Row numbers have two meanings here: before the filter is applied they count all rows,
// and while it is in force most calls count the rows in use.
class ListaFiltroTest : public ListaItemsTest {
protected:
    // Ana, Luis, Eva: amounts 1, 2, 3, codes 10, 20, 30; Luis is special.
    Lista_t *tres(void (*registra)(Columna_t *) = nullptr)
    {
        datos_ = array({{1., L"Ana", 10}, {2., L"Luis", 20, CIERTO}, {3., L"Eva", 30}});
        return crea(datos_, CIERTO, "l", registra);
    }

    // Holds the array of the latest tres call. Tests that call tres in a loop destroy the previous
    // list first.
    ArrPuntero *datos_ = nullptr;
};

// ---- Column filters ----

// The filter's state: its next answer and the lists it was run with.
struct EstadoFiltro {
    // Read at the moment the filter runs, so changing it later has no effect on the column until
    // the next run.
    UBBOOL respuesta = FALSO;
    std::vector<Lista_t *> listas;
};

// The block holds a pointer to the state, not the state itself, hence the double indirection. dato
// is the list the filter was run with, recorded so that the test can check both the number of runs
// and their argument.
UBBOOL i_filtra(void *bloque, void *dato)
{
    EstadoFiltro *estado = *static_cast<EstadoFiltro **>(bloque);
    estado->listas.push_back(static_cast<Lista_t *>(dato));
    return estado->respuesta;
}

// The state stays with the test and must outlive every run of the callback, because the allocated
// block carries just its address. The cast hides the real signature, so the callback has to be
// invoked with two pointers and a UBBOOL result, as i_filtra expects.
callback_t *i_callback_filtro(EstadoFiltro *estado)
{
    EstadoFiltro **bloque = static_cast<EstadoFiltro **>(ubixspy_nousar_malloc(sizeof(EstadoFiltro *)));
    *bloque = estado;
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_filtra), bloque);
}

TEST_F(ListaFiltroTest, AColumnFilterIsInactiveUntilRunAndKeepsItsLastAnswer)
{
    Lista_t *lista = tres();
    EstadoFiltro estado;
    callback_t *callback = i_callback_filtro(&estado);
    Columna_t *importe = lista_getColumna(lista, COL_IMPORTE);
    // The address of the pointer is passed so that the filter can take the callback and leave the
    // caller's variable null.
    lista_establece_filtro_columna(importe, filtro_columna_crea_con_callback(&callback));
    EXPECT_EQ(callback, nullptr); // taken over

    struct Paso {
        const char *nombre;
        bool lanzar;
        UBBOOL respuesta;
        UBBOOL activo;
    };
    // The third step changes the answer to FALSO without running the filter, and the column must
    // still report CIERTO from the second step. The fourth step runs it, and only then does the
    // state become FALSO.
    const Paso pasos[] = {
        {"new", false, CIERTO, FALSO},
        {"run answering yes", true, CIERTO, CIERTO},
        {"not run again", false, FALSO, CIERTO},
        {"run answering no", true, FALSO, FALSO},
    };
    size_t corridas = 0;
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        estado.respuesta = paso.respuesta;
        if (paso.lanzar) {
            lista_lanza_receptor_filtro_columna(lista, COL_IMPORTE);
            corridas++;
        }
        // Starts as the opposite of the expected value, so a query that failed to write its result
        // would be noticed.
        UBBOOL activo = paso.activo == CIERTO ? FALSO : CIERTO;
        EXPECT_EQ(lista_tiene_filtro_columna(importe, &activo), CIERTO);
        EXPECT_EQ(activo, paso.activo);
        EXPECT_EQ(lista_tiene_filtro_columna(importe, nullptr), CIERTO);
        // Asking for the state must not run the callback: after the four steps there are two
        // entries, one for each explicit launch.
        ASSERT_EQ(estado.listas.size(), corridas);
    }
    EXPECT_EQ(estado.listas, std::vector<Lista_t *>(corridas, lista));

    // A column has at most one filter; the refused one stays the caller's,
    // who may give it to another column.
    filtro_columna *segundo = filtro_columna_crea_con_callback(nullptr);
    EXPECT_ERROR_INTERNO(lista_establece_filtro_columna(importe, segundo), "columna->filtro_columna == NULL");
    lista_establece_filtro_columna(lista_getColumna(lista, COL_CODIGO), segundo);
}

TEST_F(ListaFiltroTest, AColumnWithoutFilterOrWithoutCallbackHasNone)
{
    Lista_t *lista = tres();
    lista_establece_filtro_columna(lista_getColumna(lista, COL_CODIGO), filtro_columna_crea_con_callback(nullptr));
    // The name column has no filter object and the code column has one with a null callback. Both
    // must answer alike, and launching either must leave that answer unchanged.
    for (ubulong n : {(ubulong)COL_NOMBRE, (ubulong)COL_CODIGO}) {
        SCOPED_TRACE(n);
        // Set to CIERTO beforehand to prove that the query writes FALSO even when it reports that
        // there is no filter.
        UBBOOL activo = CIERTO;
        EXPECT_EQ(lista_tiene_filtro_columna(lista_getColumna(lista, n), &activo), FALSO);
        EXPECT_EQ(activo, FALSO);
        lista_lanza_receptor_filtro_columna(lista, n); // nothing to run
        EXPECT_EQ(lista_tiene_filtro_columna(lista_getColumna(lista, n), nullptr), FALSO);
    }
    EXPECT_ERROR_INTERNO(lista_lanza_receptor_filtro_columna(lista, 3), "nColumna < lista->num_columnas");
}

// ---- Alternative columns ----

// The code column of special items, in place of the amount.
UBBOOL i_es_especial(Lista_t *lista, lista_item_fila_t *item, ubulong *id)
{
    // For plain items the result is FALSO and id is left alone, so the base column serves the row.
    // For special ones id 0 selects the first registered alternative.
    if (static_cast<Item *>(item)->especial == FALSO)
        return FALSO;
    *id = 0;
    return CIERTO;
}

// How the picker answers for special items: rightly, or without naming an
// alternative, or naming one that does not exist.
enum class Eleccion { Bien, SinIndice, Fuera };
// A global because the picker's parameters leave no room for test data. A test that changes it
// must put Bien back when it ends.
Eleccion g_eleccion = Eleccion::Bien;

UBBOOL i_elige(Lista_t *lista, lista_item_fila_t *item, ubulong *id)
{
    if (static_cast<Item *>(item)->especial == FALSO)
        return FALSO;
    // With SinIndice the function claims the row but leaves id as the caller set it, which the
    // list detects as ULONG_MAX. Fuera gives 1, one past the single alternative at index 0.
    if (g_eleccion != Eleccion::SinIndice)
        *id = g_eleccion == Eleccion::Bien ? 0 : 1;
    return CIERTO;
}

// Each call makes a new column bound to the codigo field, so a cell served by it reads and writes
// the code and leaves the amount alone. Until it is registered or added to a list, the column
// belongs to the caller.
Columna_t *i_alternativa_codigo(void)
{
    return lista_nousar_columnaCreaULong("Codigo", "Item", offsetof(Item, codigo), NULL, CIERTO, 0, 100000, 1,
                                         CIERTO, FALSO);
}

void i_registra_especial(Columna_t *importe)
{
    lista_nousar_registraColumnaAlternativa(importe, i_alternativa_codigo(), i_es_especial);
}

TEST_F(ListaFiltroTest, RowsThePickerChoosesShowAndEditTheirCellThroughTheAlternative)
{
    Lista_t *lista = tres(i_registra_especial);
    Columna_t *base = lista_getColumna(lista, COL_IMPORTE);
    EXPECT_EQ(base->es_alternativa, CIERTO);

    struct Caso {
        ubulong fila;
        const wchar_t *texto;
        ubulong tipoDato;
    };
    // Luis, in row 1, is the one special record, so his amount cell shows code 20 as an unsigned
    // number while its neighbours keep their formatted doubles.
    const Caso casos[] = {
        {0, L"1.00", COLUMNA_DOUBLE},
        {1, L"20", COLUMNA_ULONG},
        {2, L"3.00", COLUMNA_DOUBLE},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fila);
        EXPECT_STREQ(lista_getTexto(lista, c.fila, COL_IMPORTE), c.texto);
        EXPECT_EQ(lista_datoColumna(lista, c.fila, COL_IMPORTE), c.tipoDato);
    }
    EXPECT_EQ(lista_datoColumna(lista, NINGUNA, COL_IMPORTE), (ubulong)COLUMNA_DOUBLE); // no particular row

    // Written by the rules of the column that serves the row.
    ubulong vImporte = lista_getIndiceColumnaVisible(lista, COL_IMPORTE);
    // The value 77 lands in codigo because row 1 is served by the alternative. The amount must
    // stay at 2, which shows that the base column was not written as well.
    lista_celdaSetULong(lista, 1, vImporte, 77);
    EXPECT_EQ(item(lista, 1)->codigo, 77u);
    EXPECT_EQ(item(lista, 1)->importe, 2.);
    EXPECT_STREQ(lista_getTexto(lista, 1, COL_IMPORTE), L"77");
    lista_celdaSetDouble(lista, 0, vImporte, 4.5);
    EXPECT_EQ(item(lista, 0)->importe, 4.5);
    // The type check follows the column serving the row, not the base column: row 1 refuses a
    // double and row 0 refuses an unsigned number, although both cells are in the same column.
    EXPECT_ERROR_INTERNO_CONTIENE(lista_celdaSetDouble(lista, 1, vImporte, 4.5), "COLUMNA_DOUBLE");
    EXPECT_ERROR_INTERNO_CONTIENE(lista_celdaSetULong(lista, 0, vImporte, 4), "COLUMNA_ULONG");
}

TEST_F(ListaFiltroTest, RegisteringAnAlternativeRefusesWhatItCannotOwn)
{
    Lista_t *lista = tres();
    // Built by hand instead of taken from the list, since a column already in a list is subject to
    // further ownership checks.
    Columna_t *base = lista_nousar_columnaCreaNum("Importe", "Item", offsetof(Item, importe), NULL, COLUMNA_DOUBLE,
                                                  CIERTO, 0, 10, 0.01, SIN_UNIDADES, FALSO, FALSO);
    Columna_t *otra = i_alternativa_codigo();
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(NULL, otra, i_es_especial), "(columna_base) != NULL");
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(base, NULL, i_es_especial),
                         "(columna_alternativa) != NULL");
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(base, otra, NULL),
                         "(funcEsColumnaAlternativa) != NULL");
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(base, base, i_es_especial),
                         "columna_alternativa != columna_base");
    // The earlier refusals must have left both columns untouched, as the same pair is now
    // accepted. The call returns the base column.
    EXPECT_EQ(lista_nousar_registraColumnaAlternativa(base, otra, i_es_especial), base);
    Columna_t *segunda = i_alternativa_codigo();
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(base, segunda, i_es_especial),
                         "columna_base->es_alternativa == FALSO");
    // With the flag set, the previous check would stop the call first. Clearing it lets the call
    // reach the check on the alternatives record.
    base->es_alternativa = FALSO; // as if only the record were left behind
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(base, segunda, i_es_especial),
                         "columna_base->listalt == NULL");
    // The flag is put back because the next refusal depends on base being marked as having
    // alternatives.
    base->es_alternativa = CIERTO;
    // A column that has alternatives cannot serve as another's alternative.
    Columna_t *tercera = i_alternativa_codigo();
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(tercera, base, i_es_especial),
                         "columna_alternativa->es_alternativa == FALSO");
    // The list releases the columns, the base column its alternative (the
    // memory balance checks it).
    for (Columna_t *columna : {base, segunda, tercera})
        lista_columnaAnade(lista, columna);
    // Each record has one owner: an alternative is never added to the list,
    // nor owned by a second base; a column of the list is never an
    // alternative (either would be destroyed twice).
    EXPECT_ERROR_INTERNO(lista_columnaAnade(lista, otra), "columna->es_alternativa_de_base == FALSO");
    // A fresh base with no alternatives, so that each refusal comes from the state of the other
    // column. Both calls leave it without an owner, and adding it to the list at the end gives it
    // one.
    Columna_t *cuarta = i_alternativa_codigo();
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(cuarta, segunda, i_es_especial),
                         "columna_alternativa->en_lista == FALSO");
    EXPECT_ERROR_INTERNO(lista_nousar_registraColumnaAlternativa(cuarta, otra, i_es_especial),
                         "columna_alternativa->es_alternativa_de_base == FALSO");
    lista_columnaAnade(lista, cuarta);
}

TEST_F(ListaFiltroTest, APickerMustNameAnExistingAlternative)
{
    struct Caso {
        Eleccion eleccion;
        const char *error;
    };
    const Caso casos[] = {
        {Eleccion::SinIndice, "idColumnaAlternativa != ULONG_MAX"},
        {Eleccion::Fuera, "idColumnaAlternativa < arr_NumElemsPuntero(listalt->alternativas)"},
    };
    // The lambda captures nothing and therefore converts to the plain function pointer that tres
    // takes.
    Lista_t *lista = tres([](Columna_t *importe) {
        lista_nousar_registraColumnaAlternativa(importe, i_alternativa_codigo(), i_elige);
    });
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.error);
        g_eleccion = c.eleccion;
        // Asking for the data type of row 1 is enough to consult the picker, because the type
        // depends on which column serves the row.
        EXPECT_ERROR_INTERNO(lista_datoColumna(lista, 1, COL_IMPORTE), c.error);
        EXPECT_EQ(lista_datoColumna(lista, 0, COL_IMPORTE), (ubulong)COLUMNA_DOUBLE); // not asked of plain items
    }
    g_eleccion = Eleccion::Bien;
}

// ---- Visible-row filter ----

TEST_F(ListaFiltroTest, TheFilterCountsTheVisibleRowsAndKeepsTheCurrentRecord)
{
    // actual counts all rows, actualTrasAplicar counts the rows in use, and actualTrasQuitar
    // counts all rows again, so the same record may have a different number in each field.
    struct Caso {
        const char *nombre;
        std::vector<UBBOOL> visibles;
        ubulong actual;
        std::vector<std::wstring> enUso;
        ubulong actualTrasAplicar;
        ubulong actualTrasQuitar;
    };
    // With Luis hidden, current Eva goes from 2 to 1 and back to 2. When the current row itself is
    // hidden, the first row in use takes over: with Ana hidden that is Luis, numbered 0 under the
    // filter and 1 after it is removed. With no row visible there is no current row, and removing
    // the filter selects row 0.
    const Caso casos[] = {
        {"second hidden, first current", {CIERTO, FALSO, CIERTO}, 0, {L"Ana", L"Eva"}, 0, 0},
        {"second hidden, third current", {CIERTO, FALSO, CIERTO}, 2, {L"Ana", L"Eva"}, 1, 2},
        {"current row hidden", {CIERTO, FALSO, CIERTO}, 1, {L"Ana", L"Eva"}, 0, 0},
        {"first hidden, current hidden", {FALSO, CIERTO, CIERTO}, 0, {L"Luis", L"Eva"}, 0, 1},
        {"none visible", {FALSO, FALSO, FALSO}, 1, {}, NINGUNA, 0},
        {"all visible", {CIERTO, CIERTO, CIERTO}, 2, {L"Ana", L"Luis", L"Eva"}, 2, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista_t *lista = tres();
        lista_setSeleccion(lista, c.actual, 0);
        for (ubulong i = 0; i < 3; i++)
            lista_ffv_set_fila_visible(lista, i, c.visibles[i]);
        EXPECT_EQ(lista_getNumFilas(lista), 3u); // marking alone changes nothing
        EXPECT_EQ(lista_getIndiceSeleccionado(lista), c.actual);

        lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        EXPECT_EQ(lista_getNumFilas(lista), c.enUso.size());
        // This count covers all rows and stays at 3, whereas lista_getNumFilas follows the filter.
        EXPECT_EQ(lista_ffv_get_num_filas_lista(lista), 3u);
        EXPECT_EQ(nombres(lista), c.enUso);
        EXPECT_EQ(arr_NumElemsPuntero(lista_ffv_get_filas_activas_const(lista)), c.enUso.size());
        EXPECT_EQ(lista_getIndiceSeleccionado(lista), c.actualTrasAplicar);
        // All rows stay addressable.
        EXPECT_STREQ(static_cast<Item *>(lista_ffv_nousar_get_dato_fila_lista(lista, 1, "Item"))->nombre, L"Luis");

        lista_ffv_aplica_filtro_filas_visibles(lista, FALSO);
        EXPECT_EQ(lista_getNumFilas(lista), 3u);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista), c.actualTrasQuitar);
        // The list is destroyed in each pass because the next one builds its own list and array
        // through tres.
        destruye(lista);
    }
}

TEST_F(ListaFiltroTest, RowOperationsUnderTheFilterCountTheRowsInUse)
{
    Lista_t *lista = tres();
    lista_ffv_set_fila_visible(lista, 0, FALSO);
    lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
    EXPECT_STREQ(lista_getTexto(lista, 0, COL_NOMBRE), L"Luis");
    EXPECT_EQ(lista_celdaGetDouble(lista, 1, COL_IMPORTE), 3.);
    // Row 0 is Luis here, as Ana is hidden. Taken as an index into all rows it would delete Ana
    // instead, so the checks below confirm that Eva remains in use and Ana is still first among
    // all rows.
    lista_filaBorrar(lista, 0);
    EXPECT_EQ(nombres(lista), (std::vector<std::wstring>{L"Eva"}));
    EXPECT_EQ(lista_ffv_get_num_filas_lista(lista), 2u);
    EXPECT_STREQ(static_cast<Item *>(lista_ffv_nousar_get_dato_fila_lista(lista, 0, "Item"))->nombre, L"Ana");
}

TEST_F(ListaFiltroTest, ApplyingTheFilterRedrawsTheNativeListUnlessTheRedrawLockIsHeld)
{
    struct Caso {
        bool bloqueado;
        ubulong redibujos;
        const char *seleccion;
    };
    // Eva was row 2 and becomes row 1 once Luis is hidden, so the native list is told row 1,
    // column 0. Under the lock neither native call is expected, hence the null text.
    const Caso casos[] = {{false, 1, "1, 0, 1"}, {true, 0, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bloqueado);
        Lista_t *lista = tres();
        lista_setSeleccion(lista, 2, 0);
        abre(lista);
        lista_ffv_set_fila_visible(lista, 1, FALSO);
        if (c.bloqueado)
            lista_bloquea_redibujo(lista, CIERTO);
        lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), c.redibujos);
        EXPECT_EQ(headless_diario_cuenta("setIndiceSeleccionado"), c.redibujos);
        if (c.seleccion != nullptr)
            EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), c.seleccion);
        // Holds in both cases: the lock keeps back the native calls, not the change of the list's
        // own current row.
        EXPECT_EQ(lista_getIndiceSeleccionado(lista), 1u);
        if (c.bloqueado)
            lista_bloquea_redibujo(lista, FALSO);
        destruye(lista);
    }
}

TEST_F(ListaFiltroTest, TheFunctionsOverAllRowsRefuseMissingRowsAndOtherTypes)
{
    Lista_t *lista = tres();
    const char *fuera = "fila < arr_NumElemsPuntero(lista->filas)";
    // Row 3 is the first index past the three rows, the smallest one that must be refused.
    EXPECT_ERROR_INTERNO(lista_ffv_set_fila_visible(lista, 3, FALSO), fuera);
    EXPECT_ERROR_INTERNO(lista_ffv_nousar_get_dato_fila_lista(lista, 3, "Item"), fuera);
    EXPECT_ERROR_INTERNO_CONTIENE(lista_ffv_nousar_get_dato_fila_lista(lista, 0, "Otro"), "");
}

// ---- Repeated texts ----

TEST_F(ListaFiltroTest, TheRepeatedTextScanSeesEveryRowAndCanSkipTheCurrentOne)
{
    struct Caso {
        const char *nombre;
        bool filtrar; // Luis hidden by the filter
        ubulong actual;
        const wchar_t *texto;
        UBBOOL sinActual;
        UBBOOL repetido;
    };
    // With Ana current and skipped, "ana" has no other match; counting her row makes it repeated.
    // The letter case of the searched text does not matter.
    const Caso casos[] = {
        {"another case of letters", false, 0, L"LUIS", CIERTO, CIERTO},
        {"capitals", false, 0, L"EVA", FALSO, CIERTO},
        {"absent", false, 0, L"Pedro", FALSO, FALSO},
        {"the current row itself", false, 0, L"ana", CIERTO, FALSO},
        {"the current row counted", false, 0, L"ana", FALSO, CIERTO},
        {"a row hidden by the filter", true, 0, L"luis", CIERTO, CIERTO},
        // Eva is current as row 1 of the rows in use but row 2 of all rows:
        // it is skipped, and Luis (row 1 of all rows) is still found.
        {"current row under the filter skipped", true, 1, L"Eva", CIERTO, FALSO},
        {"hidden row at the current index", true, 1, L"Luis", CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Lista_t *lista = tres();
        if (c.filtrar) {
            lista_ffv_set_fila_visible(lista, 1, FALSO);
            lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
        }
        // Set after the filter has been applied, so actual counts the rows in use: 1 means Eva
        // when Luis is hidden.
        lista_setSeleccion(lista, c.actual, 0);
        EXPECT_EQ(i_lista_hay_texto_repetido(lista, COL_NOMBRE, c.texto, c.sinActual), c.repetido);
        EXPECT_EQ(lista_getNumFilas(lista), c.filtrar ? 2u : 3u); // the filter is back in force
        destruye(lista);
    }
}

} // namespace
