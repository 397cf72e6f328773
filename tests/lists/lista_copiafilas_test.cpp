// Copy, cut and paste of a list's rows through the application clipboard,
// and the flags and type the list keeps for them.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/copypaste.h>
#include <vestrol/lista.h>
#include <vestrol/vestrol.h>

#include <companions/ubatexit.h>
#include <companions/ubixspy.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The value tells how often an item was copied, because i_copia adds 100 each time. Item 1 is 101
// in the list and 201 on the clipboard.
struct Rec {
    ubulong valor;
};

// The caller owns the new item until it hands it to a list, an array or the clipboard. It is
// released through i_destruye.
Rec *i_nuevo(ubulong valor)
{
    Rec *r = UBIXSPY_MALLOC(Rec);
    r->valor = valor;
    return r;
}

lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    return i_nuevo(static_cast<const Rec *>(dato)->valor + 100);
}

void i_destruye(lista_item_fila_t **dato)
{
    ubixspy_nousar_destruye_puntero_opcional(dato);
}

class ListaCopiaFilasTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Holds the originals. The list made by crea works on copies of them, so the fixture has
        // to free these itself in TearDown.
        datos_ = arr_CreaPuntero(0);
    }

    void TearDown() override
    {
        // The list goes first, because it was built over datos_, which is taken apart below.
        cierra();
        // The application clipboard lives until exit: release it here.
        ubatexit_ejecuta_ahora();
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            void *r = arr_GetPuntero(datos_, i);
            i_destruye(&r);
        }
        arr_DestruyePuntero(&datos_);
        VstTestToolkit::TearDown();
    }

    void cierra()
    {
        // The paste test calls this before its first crea, when there is no list yet.
        if (comp_ != nullptr) {
            // A list whose windows were not created, as in CutNeedsACopyFunction, is destroyed
            // without being closed.
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
    }

    // An open list over copies of items 0 .. num-1, the current row actual.
    Lista_t *crea(ubulong num, ubulong actual)
    {
        // Items are appended to whatever datos_ already holds, so a test that calls this again
        // must empty the array first.
        for (ubulong i = 0; i < num; i++)
            arr_AppendPuntero(datos_, i_nuevo(i));
        indice_ = actual;
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, i_copia, i_destruye, NULL, FALSO,
                                  &indice_, &lista_, FALSO);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaULong("A", "Rec", offsetof(Rec, valor), NULL, FALSO, 0,
                                                                 1000000, 1, FALSO, FALSO));
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        // Drops what opening the list logged, so that later redraw counts cover the tested action
        // alone.
        headless_diario_limpia();
        return lista_;
    }

    std::vector<ubulong> valores() const
    {
        // Reads the list's own items in row order, not the originals: a fresh list of three rows
        // gives 100, 101, 102.
        std::vector<ubulong> v;
        for (ubulong i = 0; i < lista_numFilas(lista_); i++)
            v.push_back(static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->valor);
        return v;
    }

    // The order of filas matters to a copy, which keeps it on the clipboard, while a cut delivers
    // the rows in ascending order.
    void selecciona(const std::vector<ubulong> &filas)
    {
        headless_lista_establece_filas_seleccionadas(lista_, filas.data(), static_cast<ubulong>(filas.size()));
    }

    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
};

// What a paste of kind "Rec" finds: the values, the clipboard emptied.
std::vector<ubulong> i_pega(const char *tipo = "Rec")
{
    std::vector<ubulong> v;
    // The result may be NULL, which gives an empty vector. Otherwise the array and its objects
    // belong to this function, which frees both.
    ArrPuntero *objetos = copypaste_nousar_paste_array(tipo, NULL);
    for (ubulong i = 0; objetos != nullptr && i < arr_NumElemsPuntero(objetos); i++) {
        void *r = arr_GetPuntero(objetos, i);
        v.push_back(static_cast<Rec *>(r)->valor);
        i_destruye(&r);
    }
    if (objetos != nullptr)
        arr_DestruyePuntero(&objetos);
    return v;
}

TEST_F(ListaCopiaFilasTest, CutRemovesExactlyTheSelectedRowsAndRedrawsOnce)
{
    crea(5, 0);
    // The rows are given in descending order. Had row 1 been removed first without care, row 3
    // would have become row 2, and the values left would not be 100, 102 and 104.
    selecciona({3, 1});
    lista_copypaste_do_cut(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{100, 102, 104}));
    EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 1u);
    // Both lock counters must be back at zero after the cut, or the list would stay locked against
    // redrawing and column layout.
    EXPECT_EQ(lista_->bloqueo_redibujo, 0u);
    EXPECT_EQ(lista_->bloqueo_organiza_columnas, 0u);
    // The clipboard holds copies of rows 1 and 3 (the rows' own items are
    // copies of 1 and 3 already: 101 and 103), in that order.
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), FALSO);
    EXPECT_EQ(i_pega(), (std::vector<ubulong>{201, 203}));
}

TEST_F(ListaCopiaFilasTest, CopyLeavesTheRowsAndKeepsCopies)
{
    crea(3, 0);
    selecciona({2, 0});
    lista_copypaste_do_copy(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{100, 101, 102}));
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), CIERTO);
    // Copied contents give new copies on every paste.
    EXPECT_EQ(i_pega(), (std::vector<ubulong>{302, 300}));
    // Item 2 is 102 in the list, 202 on the clipboard and 302 when pasted. The clipboard keeps its
    // 202, so a second paste gives 302 again and not 402.
    EXPECT_EQ(i_pega(), (std::vector<ubulong>{302, 300}));
}

// One paste: the rows and current row before it, then the values and current row expected after
// it.
struct CasoPegar {
    const char *nombre;
    ubulong filas;
    ubulong actual;
    std::vector<ubulong> valores;
    ubulong nueva_actual;
};

TEST_F(ListaCopiaFilasTest, PasteInsertsAfterTheCurrentRowOrAtTheEnd)
{
    // The pasted 7 and 8 keep their values, without the 100 a copy would add. The new current row
    // is the first pasted one: row 3 after current row 2, row 3 at the end of three rows, row 0 in
    // an empty list.
    const CasoPegar casos[] = {
        {"row 2 current", 5, 2, {100, 101, 102, 7, 8, 103, 104}, 3},
        {"no current row", 3, LISTA_NINGUNA, {100, 101, 102, 7, 8}, 3},
        {"an empty list", 0, LISTA_NINGUNA, {7, 8}, 0},
    };
    for (const CasoPegar &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The previous list must be gone before its originals are freed.
        cierra();
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            void *r = arr_GetPuntero(datos_, i);
            i_destruye(&r);
        }
        // Forgets the pointers just freed. Without this, crea would append behind them and build
        // the list over dead items.
        arr_RedimensionaPuntero(datos_, 0);
        crea(caso.filas, caso.actual);
        lista_setSeleccion(lista_, caso.actual, caso.actual == LISTA_NINGUNA ? LISTA_NINGUNA : 0);
        // Cut contents: the objects themselves go into the list.
        ArrPuntero *objetos = arr_CreaPuntero(0);
        arr_AppendPuntero(objetos, i_nuevo(7));
        arr_AppendPuntero(objetos, i_nuevo(8));
        // The clipboard takes over the array and its objects through the address, with i_destruye
        // to release them. The test does not free them afterwards.
        copypaste_nousar_cut(NULL, "Rec", NULL, NULL, &objetos, i_destruye, NULL, NULL, 0);
        headless_diario_limpia();
        lista_copypaste_do_paste(lista_);
        EXPECT_EQ(valores(), caso.valores);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista_), caso.nueva_actual);
        // Two rows go in with a single redraw, not one for each row.
        EXPECT_EQ(headless_diario_cuenta("func_redibuja_lista"), 1u);
        // The cut contents were handed over: nothing is left.
        EXPECT_EQ(i_pega(), (std::vector<ubulong>{}));
    }
}

TEST_F(ListaCopiaFilasTest, ObjectsTravelOnlyUnderTheListsClipboardType)
{
    crea(2, 0);
    // The list was created for "Rec". From here on the clipboard type is "Real", and it can be set
    // just once: a second call raises an internal error.
    lista_copypaste_set_tipo_dato_real(lista_, "Real");
    EXPECT_ERROR_INTERNO(lista_copypaste_set_tipo_dato_real(lista_, "Otro"),
                         "lista->tipo_dato_para_copypaste == NULL");
    selecciona({1});
    lista_copypaste_do_copy(lista_);
    EXPECT_EQ(copypaste_nousar_hay_dato_compatible("Rec", NULL), FALSO);
    EXPECT_EQ(copypaste_nousar_hay_dato_compatible("Real", NULL), CIERTO);

    // A paste of another type changes nothing.
    copypaste_vacia();
    ArrPuntero *objetos = arr_CreaPuntero(0);
    arr_AppendPuntero(objetos, i_nuevo(9));
    copypaste_nousar_cut(NULL, "Rec", NULL, NULL, &objetos, i_destruye, NULL, NULL, 0);
    lista_copypaste_do_paste(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{100, 101}));
    // The refused paste left the object on the clipboard, still 9 and therefore not copied.
    EXPECT_EQ(i_pega(), (std::vector<ubulong>{9}));
}

TEST_F(ListaCopiaFilasTest, WithoutSelectedRowsCopyAndCutEmptyTheClipboard)
{
    crea(2, LISTA_NINGUNA);
    lista_setSeleccion(lista_, LISTA_NINGUNA, LISTA_NINGUNA);
    for (auto accion : {lista_copypaste_do_copy, lista_copypaste_do_cut}) {
        // Fills the clipboard before each action, so that finding it empty afterwards is the work
        // of that action.
        ArrPuntero *objetos = arr_CreaPuntero(0);
        arr_AppendPuntero(objetos, i_nuevo(9));
        copypaste_nousar_cut(NULL, "Rec", NULL, NULL, &objetos, i_destruye, NULL, NULL, 0);
        accion(lista_);
        EXPECT_EQ(valores(), (std::vector<ubulong>{100, 101}));
        EXPECT_EQ(i_pega(), (std::vector<ubulong>{}));
    }
}

TEST_F(ListaCopiaFilasTest, CutNeedsACopyFunction)
{
    indice_ = 0;
    arr_AppendPuntero(datos_, i_nuevo(1));
    // This list works on the originals, so it can be created without a copy function. A cut has to
    // copy the rows for the clipboard, and stops with an internal error.
    comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, NULL, NULL, NULL, CIERTO, &indice_,
                              &lista_, FALSO);
    EXPECT_ERROR_INTERNO(lista_copypaste_do_cut(lista_), "(lista->func_copiaDato) != NULL");
}

TEST_F(ListaCopiaFilasTest, TheButtonFlagsComeBackInTheirOrder)
{
    crea(0, LISTA_NINGUNA);
    // Starting from CIERTO shows that the FALSO values read next were really written by the
    // getter.
    UBBOOL a = CIERTO, b = CIERTO, c = CIERTO;
    lista_copypaste_get_con_botones(lista_, &a, &b, &c);
    EXPECT_EQ(std::vector<UBBOOL>({a, b, c}), std::vector<UBBOOL>({FALSO, FALSO, FALSO}));
    lista_con_botones_copypaste(lista_, CIERTO, FALSO, CIERTO);
    lista_copypaste_get_con_botones(lista_, &a, &b, &c);
    EXPECT_EQ(std::vector<UBBOOL>({a, b, c}), std::vector<UBBOOL>({CIERTO, FALSO, CIERTO}));
    // Each output pointer may be NULL, for a caller that does not want that flag.
    lista_copypaste_get_con_botones(lista_, NULL, NULL, NULL);
}

} // namespace
