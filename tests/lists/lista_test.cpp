// The list record: creation with its selected-index variable, opening,
// destruction over copies and originals, the locks and the current cell.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/evtitsel.h>
#include <vestrol/lista.h>
#include <vestrol/listaimpl.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace {

// The tests build a list component over an array of small heap records and watch it from outside.
// The copy and destroy functions note record addresses, the selection receptors turn each event
// into a line of text, and the headless journal holds the native calls. These callbacks are plain
// functions, so they reach the running test through file-level pointers that SetUp aims at fixture
// members and TearDown clears. A test fills the array, creates the list, may add a column, and
// then opens it. Receptors attached before opening also hear the selection that opening makes,
// while those attached later hear only the changes that follow.
const ubulong NINGUNA = 0xFFFFFFFFu;

struct Rec {
    ubulong valor;
};

// What the host's item functions did, by item address.
struct Registro {
    std::vector<const Rec *> copias;
    // Counts per address, so a record destroyed twice shows as 2 and one never destroyed reads as
    // 0. The addresses serve only as keys once the record is gone and must not be dereferenced.
    std::map<const Rec *, int> destruidos;
};
Registro *g_registro = nullptr;

lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    Rec *copia = new Rec(*static_cast<const Rec *>(dato));
    g_registro->copias.push_back(copia);
    return copia;
}

void i_destruye(lista_item_fila_t **dato)
{
    Rec *rec = static_cast<Rec *>(*dato);
    // Counted before the delete, while the pointer is still valid; the map starts a new address at
    // zero.
    g_registro->destruidos[rec]++;
    delete rec;
    *dato = nullptr;
}

// The selection events the list's component heard, as "sel f0,c0>f,c flag codigo" / "desel ...".
std::vector<std::string> *g_eventos = nullptr;
// While true, i_deseleccion stops the chain, so a change of cell is refused. SetUp puts it back to
// false, so a veto does not leak into the next test.
bool g_vetar = false;

// Gives old cell, new cell and both flags in one string. A move from no cell to row 2, column 0
// with flags 0 and 1 reads "sel -,->2,0 0 1".
std::string i_texto_evento(const char *estado, EventoItSel_t *evt)
{
    ubulong f0, c0, f, c;
    evtitsel_getSeleccion(evt, &f0, &c0, &f, &c);
    auto n = [](ubulong v) { return v == NINGUNA ? std::string("-") : std::to_string(v); };
    return std::string(estado) + " " + n(f0) + "," + n(c0) + ">" + n(f) + "," + n(c) + " " +
           std::to_string(evtitsel_getFlag(evt)) + " " + std::to_string(evtitsel_getFlag2(evt));
}

void i_deseleccion(EventoItSel_t *evt, void *)
{
    // The event is recorded before the veto, so a refused change still leaves its "desel" line.
    g_eventos->push_back(i_texto_evento("desel", evt));
    if (g_vetar)
        evtitsel_noContinuarEncadenamiento(evt);
}

void i_seleccion(EventoItSel_t *evt, void *)
{
    g_eventos->push_back(i_texto_evento("sel", evt));
}

class ListaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_registro = &registro_;
        g_eventos = &eventos_;
        g_vetar = false;
        datos_ = arr_CreaPuntero(0);
    }

    // The order matters. The list goes first, because it may still read the records and its
    // destruction can call i_destruye, which needs g_registro. The records in the array belong to
    // the fixture in every test, so they are deleted here, and the recorder pointers are cleared
    // only after that.
    void TearDown() override
    {
        destruye();
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
            delete static_cast<Rec *>(arr_GetPuntero(datos_, i));
        arr_DestruyePuntero(&datos_);
        g_registro = nullptr;
        g_eventos = nullptr;
        VstTestToolkit::TearDown();
    }

    // A list that was opened is closed before it is destroyed; one that was only created is
    // destroyed directly. The early return lets TearDown call this after a test has already
    // destroyed its list, which relies on comp_ being null by then.
    void destruye()
    {
        if (comp_ == nullptr)
            return;
        if (comp_->creado == CIERTO)
            comp_cerrar(comp_);
        comp_destruye(&comp_);
    }

    // Appends without clearing, so a loop that calls it again must empty the array first. llena(3)
    // on an empty array gives the values 0, 10 and 20.
    void llena(ubulong num)
    {
        for (ubulong i = 0; i < num; i++)
            arr_AppendPuntero(datos_, new Rec{i * 10});
    }

    // With originales CIERTO the list works on the records of datos_ themselves, with FALSO on
    // copies made by i_copia. The variable behind indice must outlive the list, because accepting
    // the data writes to it. comp_ is overwritten, so an earlier list has to be destroyed before
    // the next call.
    Lista_t *crea(UBBOOL originales, ubulong *indice = nullptr)
    {
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, i_copia, i_destruye, NULL,
                                  originales, indice, &lista, FALSO);
        return lista;
    }

    void con_columna(Lista_t *lista)
    {
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("V", "Rec", offsetof(Rec, valor), NULL, FALSO, 0,
                                                                 1000000, 1, FALSO, FALSO));
    }

    // Call it before abre to hear the selection made by opening, or after abre to hear only later
    // changes.
    void escucha()
    {
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_deseleccion, i_seleccion, NULL));
    }

    void abre()
    {
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
    }

    ArrPuntero *datos_ = nullptr;
    Componente_t *comp_ = nullptr;
    Registro registro_;
    std::vector<std::string> eventos_;
};

// One starting situation: variable is what the host holds before creation and variableDespues what
// it must hold afterwards, while fila and columna are the current cell the list must report.
struct CasoIndice {
    ubulong items;
    ubulong variable;
    ubulong variableDespues;
    ubulong fila, columna;
};

TEST_F(ListaTest, SelectedIndexVariableSetsTheStartingCell)
{
    const CasoIndice casos[] = {
        {3, 1, 1, 1, 0},
        {3, 2, 2, 2, 0},
        {3, 3, 0, 0, 0},           // not below the number of items: 0, also in the host's variable
        {3, 99, 0, 0, 0},
        {3, NINGUNA, NINGUNA, NINGUNA, NINGUNA}, // no current cell
        {0, 5, 5, NINGUNA, NINGUNA},             // no items: the variable is left alone
    };
    for (const CasoIndice &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.items) + " items, variable " + std::to_string(caso.variable));
        llena(caso.items);
        ubulong variable = caso.variable;
        Lista_t *lista = crea(CIERTO, &variable);
        // No case expects 7, so a call that left either output unwritten would fail the
        // comparison.
        ubulong fila = 7, columna = 7;
        lista_getSeleccion(lista, &fila, &columna);
        EXPECT_EQ(variable, caso.variableDespues);
        EXPECT_EQ(fila, caso.fila);
        EXPECT_EQ(columna, caso.columna);
        EXPECT_EQ(lista_numFilas(lista), caso.items);
        EXPECT_EQ(lista_getLista(comp_), lista);
        EXPECT_STREQ(vestrol_nombre_tipo_componente(comp_->tipo), "VistaLista");
        // The list was never opened, so it needs no closing. It goes before the records are
        // deleted because it works on the originals.
        comp_destruye(&comp_);
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
            delete static_cast<Rec *>(arr_GetPuntero(datos_, i));
        // Drops the pointers just deleted. Without this the next llena would append behind them,
        // and both the list and the clean-up would meet dead records.
        arr_RedimensionaPuntero(datos_, 0);
    }
}

TEST_F(ListaTest, CreationRefusesWhatDestructionCouldNotUndo)
{
    llena(2);
    struct Caso {
        const char *nombre;
        ArrPuntero *datos;
        lista_func_copiaDato_t copia;
        lista_func_destruyeDato_t destruye;
        UBBOOL originales, editable;
        const char *error;
    };
    // Each case leaves out one argument, and error is the text of the condition that must fail.
    // The copier and the destroyer are required when the list keeps copies; an editable list needs
    // the destroyer even over the host's originals.
    const Caso casos[] = {
        {"without array", NULL, i_copia, i_destruye, CIERTO, FALSO, "(datosOriginales) != NULL"},
        {"copies without copier", datos_, NULL, i_destruye, FALSO, FALSO, "(func_copiaDato) != NULL"},
        {"copies without destroyer", datos_, i_copia, NULL, FALSO, FALSO, "(func_destruyeDato) != NULL"},
        {"editable without destroyer", datos_, i_copia, NULL, CIERTO, CIERTO, "(func_destruyeDato) != NULL"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The refused call assigns nothing to comp_, so there is no list to destroy between cases.
        EXPECT_ERROR_INTERNO(lista_nousar_crea("l", caso.datos, NULL, NULL, "Rec", 0, 0, NULL, caso.copia,
                                               caso.destruye, NULL, caso.originales, NULL, NULL, caso.editable),
                             caso.error);
    }
    // Nothing was copied before the refusal.
    EXPECT_TRUE(registro_.copias.empty());
}

TEST_F(ListaTest, DestructionReleasesEachCopyOnceAndNoOriginal)
{
    llena(4);
    {
        SCOPED_TRACE("over copies");
        crea(FALSO);
        ASSERT_EQ(registro_.copias.size(), 4u);
        comp_destruye(&comp_);
        // Four distinct addresses here, plus a count of 1 for each recorded copy below, mean that
        // exactly the four copies were destroyed, once each.
        ASSERT_EQ(registro_.destruidos.size(), 4u);
        for (const Rec *copia : registro_.copias)
            EXPECT_EQ(registro_.destruidos[copia], 1);
    }
    // Assigning to the member keeps its address, so g_registro still points at it and the second
    // part starts from empty records.
    registro_ = Registro();
    {
        SCOPED_TRACE("over originals");
        crea(CIERTO);
        comp_destruye(&comp_);
        EXPECT_TRUE(registro_.copias.empty());
        EXPECT_TRUE(registro_.destruidos.empty());
        EXPECT_EQ(arr_NumElemsPuntero(datos_), 4u); // the host's array is the host's
    }
}

struct CasoApertura {
    const char *nombre;
    ubulong items;
    bool conVariable;
    ubulong variable;
    bool lanzarSinFilas;
    std::vector<std::string> eventos;
    const char *nativo; // last setIndiceSeleccionado, NULL when none
};

TEST_F(ListaTest, OpeningShowsTheStoredCellAsAChangeFromNone)
{
    // The native text holds the row, the column and a third value that is 1 in these openings. In
    // the second case 4294967295 is NINGUNA in decimal, because only i_texto_evento prints it as
    // "-". The last case shows that a variable saying "no cell" still opens on row 0.
    const CasoApertura casos[] = {
        {"empty list", 0, false, 0, false, {}, NULL},
        {"empty list, selection without rows", 0, false, 0, true, {"sel -,->-,- 0 1"}, "4294967295, 4294967295, 1"},
        {"rows, no current cell", 3, false, 0, false, {"sel -,->0,0 0 1"}, "0, 0, 1"},
        {"rows, stored cell", 3, true, 2, false, {"sel -,->2,0 0 1"}, "2, 0, 1"},
        {"rows, variable without cell", 3, true, NINGUNA, false, {"sel -,->0,0 0 1"}, "0, 0, 1"},
    };
    for (const CasoApertura &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        llena(caso.items);
        ubulong variable = caso.variable;
        Lista_t *lista = crea(CIERTO, caso.conVariable ? &variable : nullptr);
        con_columna(lista);
        if (caso.lanzarSinFilas)
            lista_set_lanzar_receptor_seleccion_fila_incluso_cuando_no_hay_filas(lista);
        escucha();
        // Clears what creation may have journalled, so the last setIndiceSeleccionado found below
        // can only come from opening.
        headless_diario_limpia();
        abre();
        EXPECT_EQ(eventos_, caso.eventos);
        const char *nativo = headless_diario_ultima("setIndiceSeleccionado");
        if (caso.nativo == NULL)
            EXPECT_EQ(nativo, nullptr);
        else
            EXPECT_STREQ(nativo, caso.nativo);
        destruye();
        // Cleared after the list is gone, so anything heard while it closes cannot reach the next
        // case.
        eventos_.clear();
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
            delete static_cast<Rec *>(arr_GetPuntero(datos_, i));
        arr_RedimensionaPuntero(datos_, 0);
    }
}

TEST_F(ListaTest, NativeSelectionFollowsTheCurrentRow)
{
    llena(3);
    ubulong variable = 1;
    Lista_t *lista = crea(CIERTO, &variable);
    con_columna(lista);
    // The selected rows are read from the native part, which exists only after abre, so a caller
    // has to expect null before that.
    EXPECT_EQ(headless_lista_filas_seleccionadas(lista), nullptr); // no native part yet
    abre();
    const ArrULong *filas = headless_lista_filas_seleccionadas(lista);
    ASSERT_NE(filas, nullptr);
    ASSERT_EQ(arr_NumElemsULong(filas), 1u);
    EXPECT_EQ(arr_GetULong(filas, 0), 1u);
}

TEST_F(ListaTest, VetoedDeselectionKeepsTheOldCellAndShowsItAgain)
{
    llena(3);
    ubulong variable = 0;
    Lista_t *lista = crea(CIERTO, &variable);
    con_columna(lista);
    abre();
    // Attached after opening, so the events compared below begin with the requested change.
    escucha();
    g_vetar = true;
    headless_diario_limpia();
    lista_notificaCambioSeleccion(lista, 2, 0, FALSO);
    ubulong fila, columna;
    lista_getSeleccion(lista, &fila, &columna);
    EXPECT_EQ(fila, 0u);
    EXPECT_EQ(columna, 0u);
    // The veto ends the chain after the deselection: there is no "sel" line and the current cell
    // stays at 0,0. The native part is then told to show 0,0 again, since it may already display
    // the row that was refused.
    EXPECT_EQ(eventos_, (std::vector<std::string>{"desel 0,0>2,0 0 0"}));
    EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "0, 0, 0");

    g_vetar = false;
    eventos_.clear();
    // The same request as before with the veto off. The deselection is heard first and the
    // selection second, both carrying the old and the new cell.
    lista_notificaCambioSeleccion(lista, 2, 0, FALSO);
    lista_getSeleccion(lista, &fila, &columna);
    EXPECT_EQ(fila, 2u);
    EXPECT_EQ(eventos_, (std::vector<std::string>{"desel 0,0>2,0 0 0", "sel 0,0>2,0 0 0"}));
}

TEST_F(ListaTest, SelectedIndexGoesToTheHostOnAcceptance)
{
    llena(3);
    ubulong variable = 0;
    Lista_t *lista = crea(CIERTO, &variable);
    con_columna(lista);
    abre();
    // Moves the list's own current cell to row 2. The host's variable keeps 0 until the
    // component's data are accepted.
    lista_notificaCambioSeleccion(lista, 2, 0, FALSO);
    EXPECT_EQ(variable, 0u); // only on acceptance
    comp_aceptaDatosComponenteSinValidar(comp_);
    EXPECT_EQ(variable, 2u);
}

TEST_F(ListaTest, RedrawLockRedrawsOnceWhenTheOutermostIsReleased)
{
    llena(1);
    Lista_t *lista = crea(CIERTO);
    // Without the native part nothing is asked.
    lista_bloquea_redibujo(lista, CIERTO);
    // The lock is counted even with no native part, so this release must match the lock above for
    // the nested count below to start at zero.
    lista_bloquea_redibujo(lista, FALSO);
    abre();
    headless_diario_limpia();
    lista_bloquea_redibujo(lista, CIERTO);
    lista_bloquea_redibujo(lista, CIERTO);
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 0u);
    // The count goes from 2 to 1, so nothing is redrawn yet. The next release takes it to 0 and
    // asks for one redraw, and another one fails because the count must be above zero.
    lista_bloquea_redibujo(lista, FALSO);
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 0u);
    lista_bloquea_redibujo(lista, FALSO);
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 1u);
    EXPECT_ERROR_INTERNO(lista_bloquea_redibujo(lista, FALSO), "(*con_atributo_bloqueado) > 0");
}

TEST_F(ListaTest, ArrangementLockHoldsArrangingBack)
{
    llena(1);
    Lista_t *lista = crea(CIERTO);
    lista_reorganizaColumnas(lista); // no native part: nothing
    abre();
    headless_diario_limpia();
    lista_bloquea_organiza_columnas(lista, CIERTO);
    // This request is dropped while the lock is held, not kept for later, so a caller has to ask
    // again after unlocking. That differs from the redraw lock, whose last release redraws by
    // itself.
    lista_reorganizaColumnas(lista);
    lista_bloquea_organiza_columnas(lista, FALSO);
    EXPECT_EQ(headless_diario_cuenta("organizaColumnas"), 0u); // unlocking does not arrange by itself
    lista_reorganizaColumnas(lista);
    EXPECT_EQ(headless_diario_cuenta("organizaColumnas"), 1u);
    EXPECT_ERROR_INTERNO(lista_bloquea_organiza_columnas(lista, FALSO), "(*con_atributo_bloqueado) > 0");
}

TEST_F(ListaTest, SimpleOptionsCheckTheirArguments)
{
    llena(1);
    Lista_t *lista = crea(CIERTO);
    EXPECT_ERROR_INTERNO(lista_numero_de_filas_por_celda(lista, 0), "num_lineas_fila >= 1");
    int dato = 0;
    lista_setDatosLista(lista, &dato, NULL);
    EXPECT_EQ(lista_getDatosLista(lista), &dato);
    // The data pointer can be set only while it is null, so a second call is refused even with the
    // same pointer.
    EXPECT_ERROR_INTERNO(lista_setDatosLista(lista, &dato, NULL), "lista->datosLista == NULL");
    // The direction may be asked only during an up or down event. The call below marks the event
    // as running and as going up, after which the same question is answered.
    EXPECT_ERROR_INTERNO(lista_es_evento_subir(lista), "lista->en_evento_subir_bajar == CIERTO");
    lista_set_en_de_evento_subir_bajar(lista, CIERTO, CIERTO);
    EXPECT_EQ(lista_es_evento_subir(lista), CIERTO);
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_ERROR_INTERNO(lista_getLista(otro), "comp->tipo == IT_LISTA");
    // This panel is not held in comp_, so TearDown would not destroy it.
    comp_destruye(&otro);
}

} // namespace

namespace {

// Compares by value, because the list's rows and the kept defaults are separate copies whose
// addresses always differ.
UBBOOL i_iguales(const lista_item_fila_t *a, const lista_item_fila_t *b)
{
    return static_cast<const Rec *>(a)->valor == static_cast<const Rec *>(b)->valor ? CIERTO : FALSO;
}

std::vector<ubulong> i_valores(const ArrPuntero *arr)
{
    std::vector<ubulong> valores;
    for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++)
        valores.push_back(static_cast<const Rec *>(arr_GetPuntero(arr, i))->valor);
    return valores;
}

// Default values: keep the rows as the host's default, compare, restore the factory defaults.
TEST_F(ListaTest, DefaultValuesKeepCompareAndRestore)
{
    llena(2); // 0, 10
    ArrPuntero *fabrica = arr_CreaPuntero(0);
    arr_AppendPuntero(fabrica, new Rec{7});
    // The host's own default starts as one row, 99. The list gets the address of this pointer, so
    // saving the defaults can replace what the host holds.
    ArrPuntero *programa = arr_CreaPuntero(0);
    Rec *anterior = new Rec{99};
    arr_AppendPuntero(programa, anterior);

    Lista_t *lista = nullptr;
    comp_ = lista_nousar_crea("l", datos_, fabrica, &programa, "Rec", 0, 0, NULL, i_copia, i_destruye, i_iguales,
                              FALSO, NULL, &lista, FALSO);
    con_columna(lista);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp_), FALSO);

    comp_guardaValoresPorDefecto(comp_);
    EXPECT_EQ(i_valores(programa), (std::vector<ubulong>{0, 10}));
    EXPECT_EQ(registro_.destruidos[anterior], 1); // the old default went with the host's pointer
    EXPECT_EQ(comp_sonValoresPorDefecto(comp_), CIERTO);

    // The first two copies recorded are the rows made at creation. They are put in a vector of
    // their own because applying the defaults makes more copies, which could move the storage of
    // registro_.copias.
    std::vector<const Rec *> filasAntes(registro_.copias.begin(), registro_.copias.begin() + 2);
    comp_aplicaValoresPorDefecto(comp_);
    EXPECT_EQ(lista_numFilas(lista), 1u);
    for (const Rec *copia : filasAntes)
        EXPECT_EQ(registro_.destruidos[copia], 1);
    ubulong fila, columna;
    lista_getSeleccion(lista, &fila, &columna);
    EXPECT_EQ(fila, 0u);
    EXPECT_EQ(columna, 0u);
    EXPECT_EQ(comp_sonValoresPorDefecto(comp_), FALSO); // one row against the two kept

    // The list goes before the two default arrays it was given at creation. The rows now in
    // programa were made by i_copia with new, so a plain delete suits them as well as the factory
    // row.
    destruye();
    for (ArrPuntero *arr : {fabrica, programa}) {
        for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++)
            delete static_cast<Rec *>(arr_GetPuntero(arr, i));
    }
    arr_DestruyePuntero(&fabrica);
    arr_DestruyePuntero(&programa);
}

} // namespace
