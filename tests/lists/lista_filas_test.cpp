// Rows of the list view: each row operation checked against a plain model of
// the rows, the host's array, the cell texts, the current row and the row
// receivers, over the host's items and over copies; the native journal; the
// visible-row filter; ids, icons, copies and a synchronised pair.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The "none" value for a row, a column, an icon index or a colour. The test callbacks return it to
// decline an answer, and n() prints it as a dash.
const ubulong NINGUNA = 0xFFFFFFFFu;

// The host's item. The lists reach its fields through offsetof, so a test can point any column
// datum at any field: icono serves as an icon index, as a colour and as a bold mark in different
// tests. An id of 0 means that none was assigned.
struct Rec {
    ubulong id;
    ubulong valor;
    ubulong icono;
};

// The items alive, made and destroyed through the host's functions; an item
// destroyed twice or never made is a failure.
std::set<Rec *> *g_vivos = nullptr;
// One entry for each call of i_copia: the list's copying flag as seen from inside the copy.
std::vector<UBBOOL> *g_copiando = nullptr;
// What the receivers heard, in order. Row and selection receivers write to the same log, so a test
// on one kind either registers only that kind or strips the other.
std::vector<std::string> *g_log = nullptr;
// Makes i_copia raise an internal error; SetUp lowers it again for the next test.
bool g_copia_falla = false;

// Registers the item in g_vivos, so it can only be called between SetUp and TearDown. An item that
// no list or test destroys is deleted by TearDown.
Rec *i_nuevo(ubulong valor)
{
    Rec *rec = new Rec{0, valor, 0};
    g_vivos->insert(rec);
    return rec;
}

// The value 7 is no multiple of ten, so a row that the list makes by itself can be told from the
// rows crea() builds.
lista_item_fila_t *i_crea(void)
{
    return i_nuevo(7);
}

// Copies valor and icono but leaves id at 0, so a copied row shows a non-zero id only if the list
// assigned a new one.
lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    g_copiando->push_back(lista_se_esta_copiando_fila__uso_trelvar());
    // Failing before i_nuevo leaves no half-made item registered in g_vivos, and the flag has
    // already been recorded.
    if (g_copia_falla)
        error_interno("copy failed", "test", __LINE__, 0);
    Rec *copia = i_nuevo(static_cast<const Rec *>(dato)->valor);
    copia->icono = static_cast<const Rec *>(dato)->icono;
    return copia;
}

// An unknown pointer is reported and not deleted, so a double release shows up as a test failure
// instead of corrupting the heap. The caller's pointer is cleared in both cases.
void i_destruye(lista_item_fila_t **dato)
{
    Rec *rec = static_cast<Rec *>(*dato);
    if (g_vivos->erase(rec) == 0)
        ADD_FAILURE() << "an item destroyed twice or never made";
    else
        delete rec;
    *dato = nullptr;
}

// One entry for each row notice, whatever the operation was. The tests compare the number of
// entries, so an operation that notifies twice is told from one that notifies once.
void i_filas(EventoAccion_t *, void *)
{
    g_log->push_back("filas");
}

std::string n(ubulong v)
{
    return v == NINGUNA ? std::string("-") : std::to_string(v);
}

// Writes the state, the old row and column, the new row and column, and the flag. Leaving row 2,
// column 0 for nothing with flag 1 gives "desel 2,0>-,- 1".
void i_sel(EventoItSel_t *evt, void *)
{
    ubulong f0, c0, f, c;
    evtitsel_getSeleccion(evt, &f0, &c0, &f, &c);
    g_log->push_back(std::string(evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "sel " : "desel ") + n(f0) + "," +
                     n(c0) + ">" + n(f) + "," + n(c) + " " + std::to_string(evtitsel_getFlag(evt)));
}

// A selection receiver that refuses every deselection.
void i_veta(EventoItSel_t *evt, void *)
{
    evtitsel_noContinuarEncadenamiento(evt);
}

// The caller destroys the array; the list operations that take it may reorder it or write new
// indices into it.
ArrULong *i_arr(const std::vector<ubulong> &v)
{
    ArrULong *arr = arr_CreaULong(0);
    for (ubulong x : v)
        arr_AppendULong(arr, x);
    return arr;
}

std::vector<ubulong> i_vec(const ArrULong *arr)
{
    std::vector<ubulong> v;
    for (ubulong i = 0; i < arr_NumElemsULong(arr); i++)
        v.push_back(arr_GetULong(arr, i));
    return v;
}

class ListaFilasTest : public VstTestToolkit {
protected:
    // The functions handed to the list are plain functions and cannot see the fixture, so the
    // globals are pointed at its members for the length of one test.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_vivos = &vivos_;
        g_copiando = &copiando_;
        g_log = &log_;
        g_copia_falla = false;
    }

    // The order matters. Closing a list can call i_destruye, which needs g_vivos, so the
    // components go first. The arrays hold only pointers and go next, then the items still alive,
    // and the globals are cleared last.
    void TearDown() override
    {
        cierra();
        for (ArrPuntero *arr : arrays_)
            arr_DestruyePuntero(&arr);
        for (Rec *rec : vivos_)
            delete rec;
        g_vivos = nullptr;
        g_copiando = nullptr;
        g_log = nullptr;
        VstTestToolkit::TearDown();
    }

    // Destroys whichever of the two components exists. Table tests call it after each case and
    // TearDown calls it once more, so it relies on comp_destruye leaving the pointer NULL.
    void cierra()
    {
        for (Componente_t **comp : {&comp_, &otro_})
            if (*comp != nullptr) {
                // Many tests never open their list; only a component whose windows were created is
                // closed before it is destroyed.
                if ((*comp)->creado == CIERTO)
                    comp_cerrar(*comp);
                comp_destruye(comp);
            }
    }

public:
    // A host array of new items with these values, destroyed with the test.
    ArrPuntero *array(const std::vector<ubulong> &valores)
    {
        ArrPuntero *arr = arr_CreaPuntero(0);
        for (ubulong v : valores)
            arr_AppendPuntero(arr, i_nuevo(v));
        // TearDown destroys every array listed here, so a test that lets a list destroy one must
        // take it out first.
        arrays_.push_back(arr);
        return arr;
    }

protected:

    // An editable list over items 10, 20, 30, ... with one column over the
    // value, the given current row and a row receiver.
    Lista_t *crea(ubulong num, UBBOOL originales, ubulong actual, Componente_t **comp = nullptr)
    {
        // Values are ten times the row number plus one, so a value tells where its row started: 30
        // was row 2. That makes the expected orders in the tables readable.
        std::vector<ubulong> valores;
        for (ubulong i = 0; i < num; i++)
            valores.push_back(10 * (i + 1));
        datos_ = array(valores);
        // The list is given the address of indice_, so the current row must be stored there before
        // the list is created. Being a member, it also outlives the list.
        indice_ = actual;
        Lista_t *lista = nullptr;
        // With originales CIERTO the rows hold the host's own items; with FALSO the list makes its
        // copies through i_copia at once, which the tests that count live items rely on.
        Componente_t *c = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, i_crea, i_copia, i_destruye,
                                            NULL, originales, &indice_, &lista, CIERTO);
        *(comp != nullptr ? comp : &comp_) = c;
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("V", "Rec", offsetof(Rec, valor), NULL, FALSO, 0,
                                                                 1000000, 1, FALSO, FALSO));
        lista_anadeReceptorDeFila(lista, rcpaccion_creaConDato(i_filas, NULL));
        if (comp == nullptr)
            lista_ = lista;
        return lista;
    }

    // Opening notifies and writes to the native journal too. Both logs are emptied afterwards, so
    // a test sees only what its own operation caused.
    void abre(Componente_t *comp)
    {
        comp_creaVentanas(comp);
        comp_inicializaArbol(comp);
        headless_diario_limpia();
        log_.clear();
    }

    // Reads through the list's own row count and row access, so with the row filter in force it
    // returns the shown rows and with the filter suspended it returns all of them.
    std::vector<ubulong> valores(const Lista_t *lista)
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < lista_numFilas(lista); i++)
            v.push_back(static_cast<const Rec *>(lista_filaObtener2(lista, i, "Rec"))->valor);
        return v;
    }

    // Reads the cell texts of column 0, which shows valor. Comparing them with the values from
    // valores() catches a row whose text was not refreshed after its item moved or changed.
    std::vector<std::wstring> textos(const Lista_t *lista)
    {
        std::vector<std::wstring> v;
        for (ubulong i = 0; i < lista_numFilas(lista); i++) {
            wchar_t *texto = lista_getCadenaExt_u(lista, i, 0);
            // The string returned by the list belongs to the caller; it is copied into the vector
            // before it is destroyed.
            v.push_back(texto);
            widestr_destruye(&texto);
        }
        return v;
    }

    // Over originals the host's array holds the rows' items in row order.
    void chequea_host(const Lista_t *lista)
    {
        // The loop reads both arrays up to one bound, so a difference in length has to stop it. In
        // a helper, a failed ASSERT leaves only the helper and the calling test goes on.
        ASSERT_EQ(arr_NumElemsPuntero(lista->datosOriginales), arr_NumElemsPuntero(lista->filas));
        for (ubulong i = 0; i < arr_NumElemsPuntero(lista->filas); i++)
            EXPECT_EQ(arr_GetPuntero(lista->datosOriginales, i),
                      arr_GetPunteroST(lista->filas, i, lista_fila_t)->item)
                << "host element " << i;
    }

    std::set<Rec *> vivos_;
    std::vector<UBBOOL> copiando_;
    std::vector<std::string> log_;
    std::vector<ArrPuntero *> arrays_;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Componente_t *otro_ = nullptr;
    Lista_t *lista_ = nullptr;
};

// One row operation with its start and its expected end. num and actual describe the list before
// it, valores and actualDespues the list after it, and receptoresFila is the exact number of row
// notices. The same expectations hold over originals and over copies.
struct CasoFilas {
    const char *nombre;
    ubulong num, actual;
    std::function<void(ListaFilasTest &, Lista_t *)> operacion;
    std::vector<ubulong> valores;
    ubulong actualDespues;
    size_t receptoresFila;
};

// Takes the indices in any order, with repeats or out of range. For {4, 1, 99} on five rows, rows
// 1 and 4 go, 99 is ignored, and the array comes back as {1, 4, 99}.
void i_borra_varias(Lista_t *lista, const std::vector<ubulong> &filas, const std::vector<ubulong> &ordenadas)
{
    ArrULong *arr = i_arr(filas);
    lista_filaBorrarMultiples(lista, arr);
    EXPECT_EQ(i_vec(arr), ordenadas); // the caller's array is left sorted
    arr_DestruyeULong(&arr);
}

// After the call the array holds the block's new places in ascending order, so the host can go on
// moving the same rows: {2, 1} moved down becomes {2, 3}. A block already at the edge is only
// sorted: {1, 0} moved up becomes {0, 1}.
void i_mueve_varias(Lista_t *lista, const std::vector<ubulong> &filas, UBBOOL subir,
                    const std::vector<ubulong> &despues)
{
    ArrULong *arr = i_arr(filas);
    lista_filaMoverMultiples(lista, arr, subir);
    EXPECT_EQ(i_vec(arr), despues);
    arr_DestruyeULong(&arr);
}

TEST_F(ListaFilasTest, RowOperationsKeepRowsHostArrayTextsAndCurrentRowInStep)
{
    using T = ListaFilasTest;
    // The current row follows its item through insertions and moves: moving row 3 to 2 pushes
    // current row 2 to 3. Deletion is different. Deleting row 1 while row 3 is current makes row 1
    // current, deleting a row after the current one changes nothing and sends no row notice, and
    // deleting the last row while it is current falls back to the new last row.
    const CasoFilas casos[] = {
        {"insert before the current row keeps that row current", 5, 2,
         [](T &, Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(100), "Rec", 1); },
         {10, 100, 20, 30, 40, 50}, 3, 1},
        {"insert after the current row", 5, 2,
         [](T &, Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(100), "Rec", 4); },
         {10, 20, 30, 40, 100, 50}, 2, 1},
        {"insert at the end", 5, 2, [](T &, Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(100), "Rec", 5); },
         {10, 20, 30, 40, 50, 100}, 2, 1},
        {"insert into an empty list makes row 0 current", 0, NINGUNA,
         [](T &, Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(100), "Rec", 0); }, {100}, 0, 1},
        {"insert a new item of the list", 2, 1, [](T &, Lista_t *l) { lista_filaInsertar(l, 0); }, {7, 10, 20}, 2, 1},
        {"delete below the current row moves the cell to the deleted index", 5, 3,
         [](T &, Lista_t *l) { lista_filaBorrar(l, 1); }, {10, 30, 40, 50}, 1, 1},
        {"delete above the current row leaves the selection", 5, 2, [](T &, Lista_t *l) { lista_filaBorrar(l, 3); },
         {10, 20, 30, 50}, 2, 0},
        {"delete the current row", 5, 2, [](T &, Lista_t *l) { lista_filaBorrar(l, 2); }, {10, 20, 40, 50}, 2, 1},
        {"delete the current last row", 5, 4, [](T &, Lista_t *l) { lista_filaBorrar(l, 4); }, {10, 20, 30, 40}, 3,
         1},
        {"delete the only row", 1, 0, [](T &, Lista_t *l) { lista_filaBorrar(l, 0); }, {}, NINGUNA, 1},
        {"delete several in any order", 5, 2, [](T &, Lista_t *l) { i_borra_varias(l, {4, 1, 99}, {1, 4, 99}); },
         {10, 30, 40}, 2, 1},
        {"a repeated index deletes one row", 5, 2, [](T &, Lista_t *l) { i_borra_varias(l, {2, 2}, {2, 2}); },
         {10, 20, 40, 50}, 2, 1},
        {"delete several down to the current row's place", 5, 4,
         [](T &, Lista_t *l) { i_borra_varias(l, {0, 1}, {0, 1}); }, {30, 40, 50}, 2, 1},
        {"delete all", 5, 2, [](T &, Lista_t *l) { lista_filaBorrarTodas(l); }, {}, NINGUNA, 1},
        {"move the current row up", 5, 2, [](T &, Lista_t *l) { lista_filaMover(l, 2, 1); }, {10, 30, 20, 40, 50},
         1, 1},
        {"move the current row down", 5, 2, [](T &, Lista_t *l) { lista_filaMover(l, 2, 3); },
         {10, 20, 40, 30, 50}, 3, 1},
        {"move another row onto the current index", 5, 2, [](T &, Lista_t *l) { lista_filaMover(l, 3, 2); },
         {10, 20, 40, 30, 50}, 3, 1},
        {"move a block down", 5, 2, [](T &, Lista_t *l) { i_mueve_varias(l, {2, 1}, FALSO, {2, 3}); },
         {10, 40, 20, 30, 50}, 3, 1},
        {"move a block up", 5, 2, [](T &, Lista_t *l) { i_mueve_varias(l, {3, 2}, CIERTO, {1, 2}); },
         {10, 30, 40, 20, 50}, 1, 1},
        {"a block below the current row moves it up", 5, 1,
         [](T &, Lista_t *l) { i_mueve_varias(l, {2, 3}, CIERTO, {1, 2}); }, {10, 30, 40, 20, 50}, 3, 1},
        {"a block at the top does not move up", 5, 2,
         [](T &, Lista_t *l) { i_mueve_varias(l, {1, 0}, CIERTO, {0, 1}); }, {10, 20, 30, 40, 50}, 2, 0},
        {"a block at the bottom does not move down", 5, 2,
         [](T &, Lista_t *l) { i_mueve_varias(l, {3, 4}, FALSO, {3, 4}); }, {10, 20, 30, 40, 50}, 2, 0},
        {"one row moves down", 5, 2, [](T &, Lista_t *l) { i_mueve_varias(l, {0}, FALSO, {0}); },
         {20, 10, 30, 40, 50}, 2, 1},
        {"the last row does not move down", 5, 2, [](T &, Lista_t *l) { i_mueve_varias(l, {4}, FALSO, {4}); },
         {10, 20, 30, 40, 50}, 2, 0},
        {"copy a row to the end", 5, 2, [](T &, Lista_t *l) { lista_filaCopiar(l, 1, 5); },
         {10, 20, 30, 40, 50, 20}, 2, 1},
        {"copy a row before the current row", 5, 2, [](T &, Lista_t *l) { lista_filaCopiar(l, 4, 0); },
         {50, 10, 20, 30, 40, 50}, 3, 1},
        {"copy several rows in ascending order", 5, 2,
         [](T &, Lista_t *l) {
             // Unlike deleting and moving, copying leaves the caller's array unsorted, although
             // the copies are appended in ascending order: {3, 0} adds 10 and then 40. Each copied
             // row sends its own notice.
             ArrULong *arr = i_arr({3, 0});
             lista_filaCopiarMultiples(l, arr);
             EXPECT_EQ(i_vec(arr), (std::vector<ubulong>{3, 0}));
             arr_DestruyeULong(&arr);
         },
         {10, 20, 30, 40, 50, 10, 40}, 2, 2},
        {"replace a row's item", 5, 2, [](T &, Lista_t *l) { lista_nousar_filaCambiarDato(l, i_nuevo(100), "Rec", 3); },
         {10, 20, 30, 100, 50}, 3, 1},
        {"replace the data", 5, 2, [](T &t, Lista_t *l) { lista_nousar_cambiaDatos(l, t.array({1, 2}), "Rec", FALSO, 1); },
         {1, 2}, 1, 2},
    };
    for (UBBOOL originales : {CIERTO, FALSO}) {
        for (const CasoFilas &caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + (originales == CIERTO ? ", originals" : ", copies"));
            crea(caso.num, originales, caso.actual);
            abre(comp_);
            // Taken before the operation, to prove over copies that the host's array keeps the
            // same pointers in the same order.
            std::vector<Rec *> antes;
            for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
                antes.push_back(static_cast<Rec *>(arr_GetPuntero(datos_, i)));
            caso.operacion(*this, lista_);
            EXPECT_EQ(valores(lista_), caso.valores);
            std::vector<std::wstring> esperados;
            for (ubulong v : caso.valores)
                esperados.push_back(std::to_wstring(v));
            // The texts are compared with the expected values and not with the rows, so a list
            // that is wrong in the same way in both places still fails.
            EXPECT_EQ(textos(lista_), esperados);
            EXPECT_EQ(lista_getIndiceSeleccionado(lista_), caso.actualDespues);
            // No selection receiver is registered in this test, so every entry is a row notice.
            EXPECT_EQ(log_.size(), caso.receptoresFila);
            if (originales == CIERTO) {
                // chequea_host reads the list's own datosOriginales rather than datos_, because
                // the case that replaces the data gives the list another array.
                chequea_host(lista_);
            } else {
                // Over copies the host's array is not touched.
                ASSERT_EQ(arr_NumElemsPuntero(datos_), antes.size());
                for (ubulong i = 0; i < antes.size(); i++) {
                    EXPECT_EQ(arr_GetPuntero(datos_, i), antes[i]);
                    // An operation over copies must not write into the host's items either, so
                    // each one is expected to hold its starting value.
                    EXPECT_EQ(antes[i]->valor, 10 * (i + 1));
                }
            }
            // crea() overwrites comp_ without looking at it, so each case has to destroy its list
            // before the next one is made.
            cierra();
        }
    }
}

TEST_F(ListaFilasTest, DeletionDropsTheSelectionWithTheDeletionFlagAndNoVetoKeepsTheRow)
{
    // Row 1 is deleted while row 2 is current. The selection is first dropped from 2,0 to nothing
    // with flag 1, then set to 1,0 with flag 0. The expected log is the same with and without the
    // veto.
    struct Caso {
        const char *nombre;
        bool veto;
        std::vector<std::string> log;
    };
    const Caso casos[] = {
        {"no veto", false, {"desel 2,0>-,- 1", "sel -,->1,0 0"}},
        {"a veto cannot keep a deleted row", true, {"desel 2,0>-,- 1", "sel -,->1,0 0"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(5, CIERTO, 2);
        // The same function fills both slots, so deselections and selections land in one log and
        // their order can be checked.
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_sel, i_sel, NULL));
        if (caso.veto)
            comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_veta, NULL, NULL));
        abre(comp_);
        lista_filaBorrar(lista_, 1);
        // Only the selection is under test here; the row notices written in between are taken out.
        log_.erase(std::remove(log_.begin(), log_.end(), "filas"), log_.end());
        EXPECT_EQ(log_, caso.log);
        EXPECT_EQ(valores(lista_), (std::vector<ubulong>{10, 30, 40, 50}));
        // The native part must end on the same cell as the list: row 1, column 0.
        EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "1, 0, 1");
        cierra();
    }
}

struct CasoDiario {
    const char *nombre;
    std::function<void(Lista_t *)> operacion;
    std::vector<std::pair<const char *, const char *>> ultimas; // slot, arguments (NULL: not called)
};

TEST_F(ListaFilasTest, TheNativePartIsToldOfInsertionsAndDeletionsWhileItExists)
{
    const CasoDiario casos[] = {
        {"insert", [](Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(1), "Rec", 1); },
         {{"insertaFila", "1"}, {"quitaItem", nullptr}}},
        {"delete", [](Lista_t *l) { lista_filaBorrar(l, 2); }, {{"quitaItem", "2"}, {"insertaFila", nullptr}}},
        {"delete all", [](Lista_t *l) { lista_filaBorrarTodas(l); }, {{"vaciaLista", ""}, {"quitaItem", nullptr}}},
        {"delete all under the redraw lock",
         [](Lista_t *l) {
             // The lock is released inside the operation, so the redraw that replaces the separate
             // deletion call is already in the journal when the case is checked.
             lista_bloquea_redibujo(l, CIERTO);
             lista_filaBorrarTodas(l);
             lista_bloquea_redibujo(l, FALSO);
         },
         {{"vaciaLista", nullptr}, {"func_redibuja_lista", ""}}},
        {"replacing a row's item tells only the selection",
         [](Lista_t *l) { lista_nousar_filaCambiarDato(l, i_nuevo(1), "Rec", 1); },
         {{"insertaFila", nullptr}, {"quitaItem", nullptr}, {"setIndiceSeleccionado", "1, 0, 1"}}},
        {"replacing the data", [](Lista_t *l) { lista_nousar_cambiaDatos(l, l->datosOriginales, "Rec", FALSO, 0); },
         {{"vaciaLista", ""}, {"insertaFila", "2"}, {"organizaColumnas", ""}}},
    };
    for (const CasoDiario &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The list works on copies, so the case that replaces the data can hand it the very array
        // it was built from and have the rows made again from the host's items.
        crea(3, FALSO, 0);
        abre(comp_);
        caso.operacion(lista_);
        for (const auto &par : caso.ultimas) {
            SCOPED_TRACE(par.first);
            // Only the last call of each slot is looked at. Rebuilding three rows inserts 0, 1 and
            // 2, so the journal answers 2.
            const char *ultima = headless_diario_ultima(par.first);
            if (par.second == nullptr) {
                EXPECT_EQ(ultima, nullptr);
            } else {
                EXPECT_STREQ(ultima, par.second);
            }
        }
        cierra();
    }
    // Before the list is opened the native part hears nothing.
    crea(3, FALSO, 0);
    // abre() is not used here, so the journal has to be emptied by hand to make the final count of
    // zero mean something.
    headless_diario_limpia();
    lista_nousar_filaInsertarDato(lista_, i_nuevo(1), "Rec", 0);
    lista_filaBorrar(lista_, 0);
    lista_filaBorrarTodas(lista_);
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
}

// The operations take indices among the shown rows, so index 1 is item 40, which is row 3 of all
// rows. An insertion at 0 lands directly before 20 and not before 10; one at 2, the end of the
// shown rows, lands directly after 40 and not after 50.
struct CasoFiltro {
    const char *nombre;
    std::function<void(Lista_t *)> operacion;
    std::vector<ubulong> todas;  // values of all rows
    std::vector<ubulong> activas; // values of the rows in use
};

// Rows 10..50, the filter shows 20 and 40.
TEST_F(ListaFilasTest, WithTheRowFilterInForceRowsLandBesideTheirVisibleNeighbours)
{
    const CasoFiltro casos[] = {
        {"insert between two shown rows", [](Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(1), "Rec", 1); },
         {10, 20, 1, 30, 40, 50}, {20, 1, 40}},
        {"insert first", [](Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(1), "Rec", 0); },
         {10, 1, 20, 30, 40, 50}, {1, 20, 40}},
        {"insert last", [](Lista_t *l) { lista_nousar_filaInsertarDato(l, i_nuevo(1), "Rec", 2); },
         {10, 20, 30, 40, 1, 50}, {20, 40, 1}},
        {"delete a shown row", [](Lista_t *l) { lista_filaBorrar(l, 1); }, {10, 20, 30, 50}, {20}},
        {"move a shown row up", [](Lista_t *l) { lista_filaMover(l, 1, 0); }, {10, 20, 40, 30, 50}, {40, 20}},
        {"replace an item in place",
         [](Lista_t *l) {
             // The item is exchanged through the address of its slot, and filaReponerPunteroPP is
             // then called for the same index. chequea_host later expects the new item in the
             // host's array as well.
             lista_item_fila_t **pp = lista_nousar_filaObtenerPunteroPP(l, 1, "Rec");
             // The old item is kept aside because the slot is about to be overwritten; the test
             // destroys it itself after the exchange.
             lista_item_fila_t *viejo = *pp;
             *pp = i_nuevo(1);
             lista_nousar_filaReponerPunteroPP(l, 1, "Rec");
             i_destruye(&viejo);
         },
         {10, 20, 30, 1, 50}, {20, 1}},
    };
    for (const CasoFiltro &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(5, CIERTO, NINGUNA);
        // The filter is built by hand from the same row pointers that filas holds, rows 1 and 3,
        // so a row is shared by both arrays and not duplicated.
        lista_->filas_activas = arr_CreaPuntero(0);
        arr_AppendPuntero(lista_->filas_activas, arr_GetPuntero(lista_->filas, 1));
        arr_AppendPuntero(lista_->filas_activas, arr_GetPuntero(lista_->filas, 3));
        lista_->con_filtro_filas_visibles = CIERTO;
        lista_->filtro_suspendido = FALSO;
        caso.operacion(lista_);
        EXPECT_EQ(valores(lista_), caso.activas);
        // With the filter suspended the same access functions answer over all rows, which shows
        // where the operation put the row among the hidden ones.
        lista_->filtro_suspendido = CIERTO;
        EXPECT_EQ(valores(lista_), caso.todas);
        chequea_host(lista_);
        cierra();
    }
}

TEST_F(ListaFilasTest, InsertedAndCopiedRowsGetNewIdsBelowTheBound)
{
    crea(2, FALSO, 0);
    ubulong siguiente = 5;
    // The list gets the address of the counter and advances it with each id it gives out; the
    // offset tells it where to write the id in the item.
    lista_idCreaID(lista_, offsetof(Rec, id), &siguiente);
    // The insertion at the end takes id 5, the copy placed at row 0 takes 6 and the new item at
    // row 1 takes 7. In row order that reads 6, 7, 0, 0, 5, and the counter stands at 8.
    lista_nousar_filaInsertarDato(lista_, i_nuevo(1), "Rec", 2);
    lista_filaCopiar(lista_, 2, 0);
    lista_filaInsertar(lista_, 1);
    std::vector<ubulong> ids;
    for (ubulong i = 0; i < lista_numFilas(lista_); i++)
        ids.push_back(static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->id);
    // Rows built from the host's array get none.
    EXPECT_EQ(ids, (std::vector<ubulong>{6, 7, 0, 0, 5}));
    EXPECT_EQ(siguiente, 8u);

    // This is the last id below the bound. The first copy takes it and advances the counter to
    // 1000000000, so the second copy is refused.
    siguiente = 999999999;
    lista_filaCopiar(lista_, 0, 0);
    EXPECT_EQ(static_cast<const Rec *>(lista_filaObtener2(lista_, 0, "Rec"))->id, 999999999u);
    EXPECT_ERROR_INTERNO(lista_filaCopiar(lista_, 0, 0), "id < 1000000000");
    EXPECT_ERROR_INTERNO(lista_idCreaID(lista_, LISTA_COLUMNA_SIN_OFFSET, &siguiente), "offset != i_SIN_OFFSET");
    EXPECT_ERROR_INTERNO(lista_idCreaID(lista_, 0, NULL), "(id_nuevo_elemento) != NULL");
}

TEST_F(ListaFilasTest, TheCopyingFlagHoldsOnlyWhileARowIsCopied)
{
    crea(2, CIERTO, 0);
    EXPECT_EQ(lista_se_esta_copiando_fila__uso_trelvar(), FALSO);
    lista_filaCopiar(lista_, 0, 2);
    // Over originals, building the list copies nothing, so the single entry comes from this one
    // row copy.
    EXPECT_EQ(copiando_, (std::vector<UBBOOL>{CIERTO}));
    EXPECT_EQ(lista_se_esta_copiando_fila__uso_trelvar(), FALSO);
    // A copy that fails leaves the flag down and the rows as they were.
    g_copia_falla = true;
    // The error leaves from inside i_copia, so the list has to lower its flag on that path too. A
    // flag left up would make later calls look like copies.
    EXPECT_ERROR_INTERNO(lista_filaCopiar(lista_, 0, 0), "copy failed");
    EXPECT_EQ(lista_se_esta_copiando_fila__uso_trelvar(), FALSO);
    EXPECT_EQ(valores(lista_), (std::vector<ubulong>{10, 20, 10}));
    // There are three rows by now, so index 3 is the first without a row; the call stops there
    // before i_copia is reached.
    EXPECT_ERROR_INTERNO(lista_filaCopiar(lista_, 3, 0), "(fila_copiar) != NULL");
}

TEST_F(ListaFilasTest, ItemsHandedOutAreCheckedByTypeName)
{
    crea(3, CIERTO, 0);
    struct Caso {
        const char *tipo;
        bool vale;
    };
    // The list's own type name and the general item type are accepted. "Rec2" shows that the whole
    // name is compared and not just its beginning.
    const Caso casos[] = {{"Rec", true}, {"lista_item_fila_t", true}, {"Otro", false}, {"Rec2", false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        if (caso.vale) {
            EXPECT_EQ(lista_filaObtener2(lista_, 1, caso.tipo), arr_GetPuntero(datos_, 1));
            EXPECT_EQ(lista_nousar_filaDameIndiceDeFila(lista_, caso.tipo, arr_GetPuntero(datos_, 2)), 2u);
        } else {
            EXPECT_ERROR_INTERNO(lista_filaObtener2(lista_, 1, caso.tipo), "cad_cadenas_iguales(tipo, lista->tipoDatos)");
            // The address passed is not that of a Rec at all: the call has to fail on the type
            // name before it uses the item.
            EXPECT_ERROR_INTERNO(lista_nousar_filaInsertarDato(lista_, &vivos_, caso.tipo, 0),
                                 "cad_cadenas_iguales(tipo, lista->tipoDatos)");
        }
    }
    // An item of the right type that is in no row: looking it up is an error, not a "none" answer.
    Rec ajeno{};
    EXPECT_ERROR_INTERNO(lista_nousar_filaDameIndiceDeFila(lista_, "Rec", &ajeno), "posicion != ULONG_MAX");
    // The array returned is the caller's and holds only pointers. Destroying it leaves the list
    // with its three rows.
    ArrPuntero *items = lista_nousar_array_de_datos_en_edicion(lista_, "Rec");
    EXPECT_EQ(arr_NumElemsPuntero(items), 3u);
    EXPECT_EQ(arr_GetPuntero(items, 2), arr_GetPuntero(datos_, 2));
    arr_DestruyePuntero(&items);
    EXPECT_EQ(lista_numFilas(lista_), 3u);
}

TEST_F(ListaFilasTest, ReplacingTheDataReleasesWhatTheListOwns)
{
    struct Caso {
        const char *nombre;
        UBBOOL originales, destruir;
        size_t vivosAntes;
        size_t vivosDespues; // items alive after the replacement
    };
    // 3 host items (+3 copies over copies) and 2 new items (+2 copies).
    const Caso casos[] = {
        {"copies are destroyed", FALSO, FALSO, 8, 7},
        {"originals without destroying stay the caller's", CIERTO, FALSO, 5, 5},
        {"originals destroyed with their array", CIERTO, CIERTO, 5, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Host items outlive their list and stay registered until TearDown, so each case counts
        // from what the earlier ones left.
        size_t base = vivos_.size(); // items left by the cases before
        crea(3, caso.originales, 0);
        ArrPuntero *nuevos = array({1, 2});
        EXPECT_EQ(vivos_.size() - base, caso.vivosAntes);
        // Left in arrays_, the array would be destroyed a second time by TearDown.
        if (caso.destruir == CIERTO)
            arrays_.erase(std::find(arrays_.begin(), arrays_.end(), datos_)); // the list destroys it
        lista_nousar_cambiaDatos(lista_, nuevos, "Rec", caso.destruir, 0);
        // Over copies, 8 items lose the 3 old copies and gain 2 new ones, which gives 7. Over
        // originals all 5 stay, unless the list is told to destroy the old array, when its 3 items
        // go and 2 remain.
        EXPECT_EQ(vivos_.size() - base, caso.vivosDespues);
        EXPECT_EQ(valores(lista_), (std::vector<ubulong>{1, 2}));
        EXPECT_EQ(lista_getIndiceSeleccionado(lista_), 0u);
        if (caso.originales == CIERTO) {
            // Over originals the list adopts the new array itself and not a copy of it, so later
            // row operations will change the caller's array.
            EXPECT_EQ(lista_->datosOriginales, nuevos);
        }
        cierra();
    }
}

TEST_F(ListaFilasTest, IconIndicesLiveInTheRowOrInTheItem)
{
    struct Caso {
        const char *nombre;
        int tipoAux; // -1: no icon column
    };
    const Caso casos[] = {{"in the row", -1}, {"in the item, 32-bit", 1}, {"in the item, 16-bit", 0}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3, CIERTO, 0);
        // Three icons make 0 to 2 the valid indices, which is why setting index 3 is refused
        // further down.
        for (int i = 0; i < 3; i++)
            lista_anadeIcono(lista_, imagen_creaPredefinida(1, 2, 2));
        if (caso.tipoAux >= 0) {
            lista_->columna1Iconos = UBIXSPY_CALLOC(1, columnaAux);
            lista_->columna1Iconos->offset = offsetof(Rec, icono);
            lista_->columna1Iconos->tipo = static_cast<ubulong>(caso.tipoAux);
        }
        abre(comp_);
        // Icons can only be added before the list is opened. The call must fail on that condition
        // before it looks at the NULL icon.
        EXPECT_ERROR_INTERNO(lista_anadeIcono(lista_, NULL), "impl == NULL");
        // With an icon column the index is read from the item, whose field starts at 0; without
        // one the row keeps its own index, which starts as none.
        EXPECT_EQ(lista_getIconoItem(lista_, 1), caso.tipoAux >= 0 ? 0u : NINGUNA);
        lista_setIconoItem(lista_, 1, 2);
        EXPECT_STREQ(headless_diario_ultima("setIconoItem"), "1");
        EXPECT_EQ(lista_getIconoItem(lista_, 1), 2u);
        const Rec *rec = static_cast<const Rec *>(arr_GetPuntero(datos_, 1));
        if (caso.tipoAux == 1)
            EXPECT_EQ(rec->icono, 2u);
        else if (caso.tipoAux == 0) {
            unsigned short corto;
            // The 16-bit form writes only the first two bytes of the field. Reading them back with
            // memcpy gives the same value on either byte order and avoids reaching a ubulong
            // through a pointer to another type.
            memcpy(&corto, reinterpret_cast<const unsigned char *>(rec) + offsetof(Rec, icono), sizeof corto);
            EXPECT_EQ(corto, 2u);
        }
        // A copy keeps the icon.
        lista_filaCopiar(lista_, 1, 3);
        EXPECT_EQ(lista_getIconoItem(lista_, 3), 2u);
        EXPECT_ERROR_INTERNO(lista_setIconoItem(lista_, 1, 3),
                             "indice_icono < arr_NumElemsPunteroST(lista->iconos, Imagen_t)");
        // The copy above made a fourth row, so 4 is now the first index out of range.
        EXPECT_ERROR_INTERNO(lista_setIconoItem(lista_, 4, 0), "nFila < i_get_num_filas(lista)");
        cierra();
    }
}

// The picture given for an item whose icon index is ULONG_MAX (bloque: the
// picture), and the index of an item: its value over 10 minus 1, none for 20.
void *i_imagen_propia(void *bloque, void *)
{
    return *static_cast<Imagen_t **>(bloque);
}

// Gives 0 for 10, none for 20 and 2 for 30, so in a three-row list only the middle row has to fall
// back on the host's picture.
ubulong i_indice_de_valor(void *, void *item)
{
    ubulong valor = static_cast<const Rec *>(item)->valor;
    return valor == 20 ? NINGUNA : valor / 10 - 1;
}

TEST_F(ListaFilasTest, TheRowPictureComesFromTheIconRecordOrTheRowAndAtNoIndexFromTheHostsPicture)
{
    struct Caso {
        const char *nombre;
        int fuente; // 0 the row's own index, 1 the item's field, 2 dameIndice with dameImagen, 3 dameImagen alone
        std::vector<int> iconos; // per row: the list's icon index shown, -1 none, -2 the host's picture
    };
    const Caso casos[] = {
        // Row 1 gets index 2 by program; rows 0 and 2 have none.
        {"the row's own index", 0, {-1, 2, -1}},
        // The items hold 0, 2 and 7 (beyond the three icons).
        {"the item's 32-bit field", 1, {0, 2, -1}},
        {"dameIndice, and the host's picture where it answers none", 2, {0, -2, 2}},
        {"dameImagen alone", 3, {-2, -2, -2}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3, CIERTO, 0);
        Imagen_t *iconos[3];
        // The pointers are kept because the test compares pictures by identity; the icons all have
        // the same size and would otherwise look alike.
        for (Imagen_t *&icono : iconos) {
            icono = imagen_creaPredefinida(1, 2, 2);
            lista_anadeIcono(lista_, icono);
        }
        Imagen_t *propia = imagen_creaPredefinida(1, 3, 3);
        // The fields are filled in every case, also where they are not the source, so a list that
        // reads them by mistake shows the wrong picture. The 7 is past the three icons and must
        // give no picture.
        const ubulong campos[] = {0, 2, 7};
        for (ubulong i = 0; i < 3; i++)
            static_cast<Rec *>(arr_GetPuntero(datos_, i))->icono = campos[i];
        if (caso.fuente == 1) {
            EXPECT_EQ(lista_nousar_columnaIcono(lista_, 1, "Rec", offsetof(Rec, icono), NULL, NULL, NULL), CIERTO);
        } else if (caso.fuente >= 2) {
            // The callback gets a block holding the picture's pointer, not the picture itself. The
            // test hands the block over with the callback and does not free it.
            Imagen_t **bloque = UBIXSPY_MALLOC(Imagen_t *);
            *bloque = propia;
            callback_t *dameImagen =
                callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_imagen_propia), bloque);
            callback_t *dameIndice =
                caso.fuente == 2 ? callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_indice_de_valor), NULL)
                                 : NULL;
            // LISTA_COLUMNA_SIN_OFFSET says that the index is not in the item. When there is no
            // index callback, NULL goes in place of its address, and the picture callback then
            // answers for every row.
            EXPECT_EQ(lista_nousar_columnaIcono(lista_, 1, "Rec", LISTA_COLUMNA_SIN_OFFSET, NULL,
                                                dameIndice != NULL ? &dameIndice : NULL, &dameImagen),
                      CIERTO);
        }
        abre(comp_);
        if (caso.fuente == 0)
            lista_setIconoItem(lista_, 1, 2);
        for (ubulong fila = 0; fila < 3; fila++) {
            int i = caso.iconos[fila];
            Imagen_t *debe = i == -1 ? nullptr : i == -2 ? propia : iconos[i];
            EXPECT_EQ(lista_getIcono(lista_, fila), debe) << "row " << fila;
        }
        // The host's picture stays the test's to destroy, and only after the list is gone, because
        // the callback's block still points to it.
        cierra();
        imagen_destruye(&propia);
    }
}

TEST_F(ListaFilasTest, TheLastInsertedRowIsSelectedInItsFirstEditableColumn)
{
    crea(3, CIERTO, 0);
    // Nothing was inserted yet, so the last row built with the list counts as the last one added,
    // and the selection moves from row 0 to row 2.
    lista_seleccionaUltimaFilaAnadida(lista_); // the last row built
    EXPECT_EQ(lista_getIndiceSeleccionado(lista_), 2u);
    // Column 0 is not editable and this one is, so after the insertion at row 1 the selection must
    // be row 1, column 1.
    Columna_t *editable = lista_nousar_columnaCreaULong("E", "Rec", offsetof(Rec, id), NULL, CIERTO, 0, 1000000, 1,
                                                        FALSO, FALSO);
    lista_columnaAnade(lista_, editable);
    lista_nousar_filaInsertarDato(lista_, i_nuevo(1), "Rec", 1);
    lista_seleccionaUltimaFilaAnadida(lista_);
    ubulong fila, columna;
    lista_getSeleccion(lista_, &fila, &columna);
    EXPECT_EQ(fila, 1u);
    EXPECT_EQ(columna, 1u);
    lista_reset_UltimaFilaAnadida(lista_);
    // Moves the selection away from row 1, so that a remembered row which survived the reset would
    // be noticed.
    lista_setSeleccion(lista_, 0, 0);
    lista_seleccionaUltimaFilaAnadida(lista_);
    EXPECT_EQ(lista_getIndiceSeleccionado(lista_), 0u);
}

// Declines for 20 and otherwise adds 1000, so the list's colour for 30 is 1030 and cannot be
// confused with the 5 held by the items.
ubulong i_color_lista(void *, void *dato)
{
    const Rec *rec = static_cast<const Rec *>(dato);
    return rec->valor == 20 ? NINGUNA : rec->valor + 1000;
}

// hay tells whether a colour is found at all; color is compared only then, while esRGB is compared
// in every case.
struct CasoAspecto {
    const char *nombre;
    bool auxColumna, rgbColumna, callbackLista;
    ubulong fila;
    UBBOOL hay;
    ubulong color;
    UBBOOL esRGB;
};

// Rows 10, 20, 30; the item's icon field holds the column's colour (ULONG_MAX on row 1).
TEST_F(ListaFilasTest, CellColoursComeFromTheColumnThenFromTheList)
{
    const CasoAspecto casos[] = {
        {"the column's colour index", true, false, false, 0, CIERTO, 5, FALSO},
        {"the column's RGB colour", true, true, false, 0, CIERTO, 5, CIERTO},
        {"neither the column nor the list has a value", true, false, true, 1, FALSO, 0, FALSO},
        {"no column datum, the list's callback", false, false, true, 2, CIERTO, 1030, CIERTO},
        {"nothing", false, false, false, 0, FALSO, 0, FALSO},
    };
    for (const CasoAspecto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3, CIERTO, 0);
        // Row 1 has no column colour. In the case that also sets the list's callback, row 1 holds
        // 20, which the callback declines too, so the search ends without a colour.
        for (ubulong i = 0; i < 3; i++)
            static_cast<Rec *>(arr_GetPuntero(datos_, i))->icono = i == 1 ? NINGUNA : 5;
        Columna_t *columna = lista_getColumna(lista_, 0);
        if (caso.auxColumna) {
            columna->colorFondo = UBIXSPY_CALLOC(1, columnaAux);
            columna->colorFondo->offset = offsetof(Rec, icono);
            columna->colorFondo->tipo = 1;
            columna->colorFondo->es_color_RGB = caso.rgbColumna ? CIERTO : FALSO;
        }
        if (caso.callbackLista)
            lista_->callback_dameColorRGB_fondo =
                callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_color_lista), NULL);
        ubulong color = 0;
        // A value that is neither CIERTO nor FALSO, so the check fails unless the call writes its
        // answer, even when it finds no colour.
        UBBOOL esRGB = 7;
        EXPECT_EQ(lista_getColorFondo(lista_, 0, caso.fila, &color, &esRGB), caso.hay);
        EXPECT_EQ(esRGB, caso.esRGB);
        if (caso.hay == CIERTO) {
            EXPECT_EQ(color, caso.color);
        }
        cierra();
    }
}

UBBOOL i_pone_control(Lista_t *, ubulong fila, void *)
{
    return fila == 1 ? CIERTO : FALSO;
}

TEST_F(ListaFilasTest, BoldCellsAndCellControlsFollowTheirColumn)
{
    crea(3, CIERTO, 0);
    // The three rows cover the possible bold marks: 0 and none both mean normal type, and 1 means
    // bold.
    for (ubulong i = 0; i < 3; i++)
        static_cast<Rec *>(arr_GetPuntero(datos_, i))->icono = i == 0 ? 0 : i == 1 ? 1 : NINGUNA;
    Columna_t *columna = lista_getColumna(lista_, 0);
    struct Caso {
        const char *nombre;
        bool negrita;
        ubulong tipoCelda;
        bool funcion;
        std::vector<UBBOOL> negritas, controles; // by row
    };
    const Caso casos[] = {
        {"no bold datum, text cells", false, LISTA_COL_TIPO_TEXTO, false, {FALSO, FALSO, FALSO}, {FALSO, FALSO, FALSO}},
        {"bold when neither 0 nor none", true, LISTA_COL_TIPO_TEXTO, false, {FALSO, CIERTO, FALSO},
         {FALSO, FALSO, FALSO}},
        {"buttons offer their control", false, LISTA_COL_TIPO_BOTON, false, {FALSO, FALSO, FALSO},
         {CIERTO, CIERTO, CIERTO}},
        {"drop-downs ask their function", false, LISTA_COL_TIPO_CAJASEL, true, {FALSO, FALSO, FALSO},
         {FALSO, CIERTO, FALSO}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // All the cases share one list and one column, so the datum of the case before has to be
        // released, or a case without bold would inherit it.
        if (columna->fuenteNegrita != NULL)
            UBIXSPY_FREE(&columna->fuenteNegrita, columnaAux);
        if (caso.negrita) {
            columna->fuenteNegrita = UBIXSPY_CALLOC(1, columnaAux);
            columna->fuenteNegrita->offset = offsetof(Rec, icono);
            columna->fuenteNegrita->tipo = 1;
        }
        // The cell type decides who answers for the control: text cells never offer one, buttons
        // offer it on each row without a function, and drop-downs ask i_pone_control, which
        // accepts only row 1.
        columna->tipoItemCelda = caso.tipoCelda;
        columna->funcPonerControl = caso.funcion ? i_pone_control : NULL;
        for (ubulong fila = 0; fila < 3; fila++) {
            EXPECT_EQ(lista_getFuenteNegrita(lista_, 0, fila), caso.negritas[fila]) << "row " << fila;
            EXPECT_EQ(lista_getPonerControlItem(lista_, fila, 0), caso.controles[fila]) << "row " << fila;
        }
    }
    // Leaves the column as crea() made it before TearDown destroys the list.
    columna->tipoItemCelda = LISTA_COL_TIPO_TEXTO;
    columna->funcPonerControl = NULL;
}

// Two lists over one host array: the item goes into the array once, and
// only the left list takes items out of it and destroys them.
TEST_F(ListaFilasTest, ASynchronisedPairSharingTheHostArrayKeepsItInStep)
{
    Lista_t *izquierda = crea(3, CIERTO, 0);
    Lista_t *derecha = nullptr;
    indice_ = 0;
    // Built on the same array as the left list, but with no variable for the current row. It is
    // stored in otro_ so that cierra() destroys both components.
    otro_ = lista_nousar_crea("r", datos_, NULL, NULL, "Rec", 200, 100, i_crea, i_copia, i_destruye, NULL, CIERTO,
                              NULL, &derecha, CIERTO);
    lista_columnaAnade(derecha, lista_nousar_columnaCreaULong("V", "Rec", offsetof(Rec, valor), NULL, FALSO, 0,
                                                               1000000, 1, FALSO, FALSO));
    // The pair is linked by hand in both directions, and both lists are marked as sharing the
    // array. Only one is marked as the left list, which decides who removes items from the array
    // and destroys them.
    izquierda->lista_sincronizada = derecha;
    derecha->lista_sincronizada = izquierda;
    izquierda->es_lista_izquierda = CIERTO;
    izquierda->comparte_datos_originales = CIERTO;
    derecha->comparte_datos_originales = CIERTO;

    // The steps build on each other: each starts from the rows the one before left, so they cannot
    // be reordered without changing the expected values.
    struct Paso {
        const char *nombre;
        std::function<void()> operacion;
        std::vector<ubulong> valores;
    };
    const Paso pasos[] = {
        {"insert on the right", [&] { lista_nousar_filaInsertarDato(derecha, i_nuevo(1), "Rec", 1); }, {10, 1, 20, 30}},
        {"insert on the left", [&] { lista_nousar_filaInsertarDato(izquierda, i_nuevo(2), "Rec", 4); },
         {10, 1, 20, 30, 2}},
        {"delete on the right", [&] { lista_filaBorrar(derecha, 0); }, {1, 20, 30, 2}},
        {"delete on the left", [&] { lista_filaBorrar(izquierda, 3); }, {1, 20, 30}},
        {"move", [&] { lista_filaMover(derecha, 0, 2); }, {20, 30, 1}},
        {"delete all on the right", [&] { lista_filaBorrarTodas(derecha); }, {}},
    };
    // Counted when both lists exist. Over originals neither made copies, so these are just the
    // three host items.
    size_t vivosAntes = vivos_.size();
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.operacion();
        EXPECT_EQ(valores(izquierda), paso.valores);
        EXPECT_EQ(valores(derecha), paso.valores);
        // Both lists are checked against the same array, so their rows must also hold the very
        // same item pointers.
        chequea_host(izquierda);
        chequea_host(derecha);
    }
    // 2 inserted; 5 items released once each by the left list.
    EXPECT_EQ(vivos_.size(), vivosAntes + 2 - 5);
    // The components are destroyed one after the other, so the links are cut first; otherwise the
    // second list would still point to one that no longer exists.
    izquierda->lista_sincronizada = nullptr;
    derecha->lista_sincronizada = nullptr;
}

} // namespace
