// Vertically synchronised pairs: rows kept in step by the row operations of
// either list, the shared host array, the sort lock that outlives the pair,
// unpairing (also by destroying one list) and the refused pairings.
#include "tests/lists/lista_items_fixture.h"

#include "lists/lista_int.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vsttest_lista;

// Pairs two lists and checks that a row operation on one changes both, that the pair ends on
// request or when one list is destroyed, and that unsuitable pairings are refused. The base
// fixture supplies the items, arrays and lists, and the size of its vivos_ tells how many items
// have been destroyed. par makes two equal lists over copies, enough for tests of row order. The
// ownership tests build lists that work on the host arrays themselves, where it matters whether
// partners hold the same item or one each.
class ListaSincroTest : public ListaItemsTest {
protected:
    // Two lists over copies of separate arrays holding a, b, c.
    void par(Lista_t **izq, Lista_t **der)
    {
        *izq = crea(array({{1., L"a"}, {2., L"b"}, {3., L"c"}}), FALSO, "izq");
        *der = crea(array({{1., L"a"}, {2., L"b"}, {3., L"c"}}), FALSO, "der");
    }
};

TEST_F(ListaSincroTest, RowOperationsOfEitherListReachThePartner)
{
    Lista_t *izq, *der;
    par(&izq, &der);
    // The first argument becomes the left list, and each list records the other as its partner, so
    // the query below works from both sides.
    lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
    Lista_t *otra = nullptr;
    EXPECT_EQ(lista_esta_sincronizada_verticalmente_con_otra_lista(izq, &otra), CIERTO);
    EXPECT_EQ(otra, der);
    EXPECT_EQ(lista_esta_sincronizada_verticalmente_con_otra_lista(der, &otra), CIERTO);
    EXPECT_EQ(otra, izq);
    EXPECT_EQ(lista_esta_sincronizada_verticalmente_con_otra_lista(der, nullptr), CIERTO);
    EXPECT_EQ(izq->es_lista_izquierda, CIERTO);
    EXPECT_EQ(der->es_lista_izquierda, FALSO);
    EXPECT_EQ(izq->comparte_datos_originales, FALSO);

    struct Paso {
        const char *nombre;
        std::function<void()> operacion;
        std::vector<std::wstring> filas;
    };
    // The steps build on one another: a, b, c loses a; d goes in at index 1, giving b, d, c; row 0
    // moves to index 2, giving d, c, b; then the last row goes. Both lists are compared after each
    // step.
    const Paso pasos[] = {
        {"delete on the left", [&] { lista_filaBorrar(izq, 0); }, {L"b", L"c"}},
        {"insert on the right", [&] { lista_nousar_filaInsertarDato(der, nuevo_item({4., L"d"}), "Item", 1); },
         {L"b", L"d", L"c"}},
        {"move on the right", [&] { lista_filaMover(der, 0, 2); }, {L"d", L"c", L"b"}},
        {"delete on the right", [&] { lista_filaBorrar(der, 2); }, {L"d", L"c"}},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.operacion();
        EXPECT_EQ(nombres(izq), paso.filas);
        EXPECT_EQ(nombres(der), paso.filas);
    }
}

TEST_F(ListaSincroTest, PairedListsStayUnsortableAfterUnpairing)
{
    Lista_t *izq, *der;
    par(&izq, &der);
    lista_filaMover(izq, 0, 2); // b, c, a: a sort would change it
    // Repeated by hand because the lists are not paired yet, and they should hold the same rows
    // when they are.
    lista_filaMover(der, 0, 2);
    lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
    // The arguments are swapped on purpose: unpairing works in either order.
    lista_sincroniza_verticalmente_2_listas(der, izq, FALSO);
    for (Lista_t *lista : {izq, der}) {
        EXPECT_EQ(lista_esta_sincronizada_verticalmente_con_otra_lista(lista, nullptr), FALSO);
        EXPECT_EQ(lista->lista_sincronizada, nullptr);
        EXPECT_EQ(lista->es_lista_izquierda, FALSO);
        // Asking for sorting has no effect, because unpairing does not lift the lock. Were it
        // lifted, the title click below could turn b, c, a into a, b, c.
        lista_setOrdenable(lista, CIERTO);
        EXPECT_EQ(lista->esOrdenable, FALSO);
        lista_lanzaReceptorTituloColumna(lista, COL_NOMBRE); // a title click does not sort
        EXPECT_EQ(nombres(lista), (std::vector<std::wstring>{L"b", L"c", L"a"}));
    }
    // Unpaired, a row operation stays in its list.
    lista_filaBorrar(izq, 0);
    EXPECT_EQ(lista_getNumFilas(izq), 2u);
    EXPECT_EQ(lista_getNumFilas(der), 3u);
}

// Sharing needs both lists to work on the host's array itself, and that array to be the same one.
// In the third case the array is the same but the right list holds copies, so both flags stay
// FALSO.
TEST_F(ListaSincroTest, ThePairSharesTheHostArrayOnlyWhenBothWorkOnIt)
{
    struct Caso {
        const char *nombre;
        UBBOOL originalesIzq, originalesDer;
        bool mismoArray;
        UBBOOL comparte;
    };
    const Caso casos[] = {
        {"both over the same host array", CIERTO, CIERTO, true, CIERTO},
        {"over two host arrays", CIERTO, CIERTO, false, FALSO},
        {"one over copies", CIERTO, FALSO, true, FALSO},
        {"both over copies", FALSO, FALSO, true, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArrPuntero *datos = array({{1., L"a"}, {2., L"b"}});
        Lista_t *izq = crea(datos, c.originalesIzq, "izq");
        Lista_t *der = crea(c.mismoArray ? datos : array({{1., L"a"}, {2., L"b"}}), c.originalesDer, "der");
        lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
        EXPECT_EQ(izq->comparte_datos_originales, c.comparte);
        EXPECT_EQ(der->comparte_datos_originales, c.comparte);
        lista_sincroniza_verticalmente_2_listas(izq, der, FALSO);
        EXPECT_EQ(izq->comparte_datos_originales, FALSO);
        EXPECT_EQ(der->comparte_datos_originales, FALSO);
        destruye(izq);
        destruye(der);
    }
}

// Over two host arrays each list holds items of its own: a row inserted in
// one reaches the other as a copy, and removing it destroys each item once
// (the fixture's destroyer reports an item destroyed twice).
TEST_F(ListaSincroTest, ListsOverTwoHostArraysEachDestroyTheirOwnItem)
{
    for (bool enLaIzquierda : {true, false}) {
        SCOPED_TRACE(enLaIzquierda);
        ArrPuntero *datosIzq = array({{1., L"a"}});
        ArrPuntero *datosDer = array({{1., L"a"}});
        Lista_t *izq = crea(datosIzq, CIERTO, "izq");
        Lista_t *der = crea(datosDer, CIERTO, "der");
        lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
        Lista_t *donde = enLaIzquierda ? izq : der;
        lista_nousar_filaInsertarDato(donde, nuevo_item({2., L"b"}), "Item", 1);
        EXPECT_EQ(nombres(izq), (std::vector<std::wstring>{L"a", L"b"}));
        EXPECT_EQ(nombres(der), (std::vector<std::wstring>{L"a", L"b"}));
        // Equal names at different addresses show that the partner received a copy and not the
        // item itself.
        EXPECT_NE(arr_GetPuntero(datosIzq, 1), arr_GetPuntero(datosDer, 1));
        // Counted after the insertion, so the drop of two is the inserted item and its copy, while
        // the a of each array stays alive.
        size_t antes = vivos_.size();
        lista_filaBorrar(donde, 1);
        EXPECT_EQ(vivos_.size(), antes - 2);
        EXPECT_EQ(arr_NumElemsPuntero(datosIzq), 1u);
        EXPECT_EQ(arr_NumElemsPuntero(datosDer), 1u);
        lista_sincroniza_verticalmente_2_listas(izq, der, FALSO);
        destruye(izq);
        destruye(der);
    }
}

// Without a copy function a partner over another host array takes the very
// item inserted; removing its row or emptying the pair destroys it once
// (destruye_item reports an item destroyed twice).
TEST_F(ListaSincroTest, ListsOverTwoHostArraysWithoutACopyDestroyASharedItemOnce)
{
    // The NULL between crea_item and destruye_item is the absent copy function. The last argument,
    // CIERTO, makes the list work on arr itself, whose pointers the test compares.
    auto sin_copia = [&](ArrPuntero *arr, const char *id) {
        Lista_t *lista = nullptr;
        comps_.push_back(lista_nousar_crea(id, arr, NULL, NULL, "Item", 300, 200, crea_item, NULL, destruye_item,
                                           NULL, CIERTO, NULL, &lista, CIERTO));
        lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Nombre", "Item", offsetof(Item, nombre), NULL,
                                                            COLUMNA_CADENA_UNICODE, CIERTO, CIERTO));
        return lista;
    };
    for (bool enLaIzquierda : {true, false}) {
        SCOPED_TRACE(enLaIzquierda);
        ArrPuntero *datosIzq = array({{1., L"a"}});
        ArrPuntero *datosDer = array({{1., L"a"}});
        Lista_t *izq = sin_copia(datosIzq, "izq");
        Lista_t *der = sin_copia(datosDer, "der");
        lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
        Lista_t *donde = enLaIzquierda ? izq : der;
        lista_nousar_filaInsertarDato(donde, nuevo_item({2., L"b"}), "Item", 1);
        EXPECT_EQ(arr_GetPuntero(datosIzq, 1), arr_GetPuntero(datosDer, 1));
        size_t antes = vivos_.size();
        // Deleted through the partner of the list that took the insertion, so the side that did
        // not receive the item has to release it properly too. Two rows go but one item dies.
        lista_filaBorrar(enLaIzquierda ? der : izq, 1);
        EXPECT_EQ(vivos_.size(), antes - 1);
        EXPECT_EQ(nombres(izq), (std::vector<std::wstring>{L"a"}));
        EXPECT_EQ(nombres(der), (std::vector<std::wstring>{L"a"}));

        // Shared again, now at row 0, so the pair to be emptied mixes a common item with one of
        // each list's own: four rows, three items.
        lista_nousar_filaInsertarDato(donde, nuevo_item({3., L"c"}), "Item", 0);
        antes = vivos_.size();
        lista_filaBorrarTodas(donde);
        EXPECT_EQ(vivos_.size(), antes - 3) << "both a's and the shared c, each once";
        EXPECT_EQ(arr_NumElemsPuntero(datosIzq), 0u);
        EXPECT_EQ(arr_NumElemsPuntero(datosDer), 0u);
        lista_sincroniza_verticalmente_2_listas(izq, der, FALSO);
        destruye(izq);
        destruye(der);
    }
}

// Without unpairing, destroying one list would leave the other naming
// released memory (ASan would see the insertion below).
TEST_F(ListaSincroTest, DestroyingOneListUnpairsTheOther)
{
    for (bool laIzquierda : {true, false}) {
        SCOPED_TRACE(laIzquierda);
        Lista_t *izq, *der;
        par(&izq, &der);
        lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
        Lista_t *queda = laIzquierda ? der : izq;
        destruye(laIzquierda ? izq : der);
        EXPECT_EQ(lista_esta_sincronizada_verticalmente_con_otra_lista(queda, nullptr), FALSO);
        lista_nousar_filaInsertarDato(queda, nuevo_item({4., L"d"}), "Item", 0);
        lista_filaBorrar(queda, 1);
        EXPECT_EQ(nombres(queda), (std::vector<std::wstring>{L"d", L"b", L"c"}));
        destruye(queda);
    }
}

// A refusal leaves the lists as they were: tercera is turned down twice and still names no
// partner.
TEST_F(ListaSincroTest, PairingsThatCannotStayInStepAreRefused)
{
    Lista_t *izq, *der;
    par(&izq, &der);
    Lista_t *corta = crea(array({{1., L"a"}}), FALSO, "corta");
    Lista_t *tercera = crea(array({{1., L"a"}, {2., L"b"}, {3., L"c"}}), FALSO, "tercera");
    // One row against three: a row number could not stand for the same row in both lists.
    EXPECT_ERROR_INTERNO(lista_sincroniza_verticalmente_2_listas(izq, corta, CIERTO),
                         "arr_NumElemsPuntero(lista_izq->filas) == arr_NumElemsPuntero(lista_der->filas)");
    EXPECT_ERROR_INTERNO(lista_sincroniza_verticalmente_2_listas(izq, izq, CIERTO), "lista_izq != lista_der");
    lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
    // Equal row counts are not enough, since a list has at most one partner; the two calls check
    // this for each argument position.
    EXPECT_ERROR_INTERNO(lista_sincroniza_verticalmente_2_listas(tercera, der, CIERTO),
                         "lista_der->lista_sincronizada == NULL");
    EXPECT_ERROR_INTERNO(lista_sincroniza_verticalmente_2_listas(izq, tercera, CIERTO),
                         "lista_izq->lista_sincronizada == NULL");
    EXPECT_EQ(tercera->lista_sincronizada, nullptr);
    // Pairing the same two again keeps the pair.
    lista_sincroniza_verticalmente_2_listas(izq, der, CIERTO);
    EXPECT_EQ(izq->lista_sincronizada, der);
    lista_sincroniza_verticalmente_2_listas(izq, der, FALSO);
}

} // namespace
