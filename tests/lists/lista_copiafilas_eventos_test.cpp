// What a cut or a paste of several rows through the application clipboard
// does, in order: the notices to the native part, the selection events, the
// row receivers, the redraw; and what it leaves: the rows, the current cell,
// the ids and references of the pasted rows, the clipboard's contents.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/copypaste.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/lista.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/ubatexit.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The value with every bit set that stands for no row or no column. The journal prints it as
// 4294967295 and n() as "-", so both spellings in an expected trace mean the same thing.
const ubulong NINGUNA = 0xFFFFFFFFu;

// The object behind a row. The columns and the id counter reach its fields by offset, and ref is a
// heap string that belongs to the object. In the rows crea makes, valor equals the starting row
// index, so the expectations can tell by value where a row ended up.
struct Rec {
    ubulong valor;
    char *ref;
    ubulong id;
};

// The string is copied, so a caller may pass the text of a temporary, as crea does. The zeroed
// block leaves id at 0 until something assigns one.
Rec *i_nuevo(ubulong valor, const char *ref)
{
    Rec *r = UBIXSPY_CALLOC(1, Rec);
    r->valor = valor;
    r->ref = cad_copia_cadena(ref);
    return r;
}

// A deep copy: sharing ref between two objects would make i_destruye free the same string twice.
// The id is carried over, unlike in i_nuevo.
lista_item_fila_t *i_copia(const lista_item_fila_t *dato)
{
    const Rec *r = static_cast<const Rec *>(dato);
    Rec *copia = i_nuevo(r->valor, r->ref);
    copia->id = r->id;
    return copia;
}

// The string goes before the block that points to it. Callers that pass the address of a local
// pointer still have the old pointer in their array, and must drop that entry themselves.
void i_destruye(lista_item_fila_t **dato)
{
    Rec *r = static_cast<Rec *>(*dato);
    ubixstr_destruye(&r->ref);
    UBIXSPY_FREE(dato, Rec);
}

// The order of everything that happened: journal entries of the native part
// (the list's own notices) and the receivers, read as they come.
std::vector<std::string> *g_traza = nullptr;
// Number of journal entries already looked at. It has to return to 0 whenever the journal is
// cleared, or the next entries would be passed over.
ubulong g_leidas = 0;
// While true, i_seleccion stops the chain on a deselection, which plays a receiver that refuses to
// leave the current cell.
bool g_vetar = false;

// Moves the journal entries added since the last call into the trace. Each receiver calls it
// before writing its own line, so native notices that came earlier also stand earlier; without
// that, the two sources could not be put in one order.
void i_vuelca_diario(void)
{
    // Entries of other functions count as read but are left out, so the expected traces hold just
    // these notices.
    static const char *const avisos[] = {"insertaFila", "quitaItem", "vaciaLista", "func_redibuja_lista",
                                         "func_redibuja_fila", "setIndiceSeleccionado", "setIconoItem",
                                         "organizaColumnas", "actualizaTotales"};
    ubulong num = headless_diario_num_entradas();
    for (; g_leidas < num; g_leidas++) {
        const char *funcion = nullptr, *argumentos = nullptr;
        headless_diario_entrada(g_leidas, &funcion, nullptr, &argumentos);
        for (const char *aviso : avisos)
            if (strcmp(funcion, aviso) == 0)
                g_traza->push_back(std::string(funcion) + "(" + argumentos + ")");
    }
}

std::string n(ubulong v)
{
    return v == NINGUNA ? std::string("-") : std::to_string(v);
}

// Serves as both the selection and the deselection receiver; the event's state tells which. A line
// such as "desel 1,0>2,0 flag 0" reads: leaving row 1, column 0 for row 2, column 0.
void i_seleccion(EventoItSel_t *evt, void *)
{
    i_vuelca_diario();
    ubulong f0, c0, f, c;
    evtitsel_getSeleccion(evt, &f0, &c0, &f, &c);
    bool desel = evtitsel_getEstado(evt) != ITSEL_SELECCIONADO;
    g_traza->push_back(std::string(desel ? "desel " : "sel ") + n(f0) + "," + n(c0) + ">" + n(f) + "," + n(c) +
                       " flag " + std::to_string(evtitsel_getFlag(evt)));
    // A selection is never refused here, just a deselection. In the refused paste the trace
    // therefore has a "desel" line with no "sel" after it.
    if (desel && g_vetar)
        evtitsel_noContinuarEncadenamiento(evt);
}

// The line written is the name given to i_receptor, so one function can serve several receivers
// and still be told apart.
void i_filas(EventoAccion_t *, void *dato)
{
    i_vuelca_diario();
    g_traza->push_back(static_cast<const char *>(dato));
}

// A receiver of actions writing its name; it owns the name (a memory
// companion block).
ReceptorAccion_t *i_receptor(const char *nombre)
{
    // One byte more than the length, for the terminator: "filas" takes 6 bytes.
    char *dato = static_cast<char *>(ubixspy_nousar_malloc(strlen(nombre) + 1));
    memcpy(dato, nombre, strlen(nombre) + 1);
    return rcpaccion_creaConDato(i_filas, dato);
}

// Fixture for one list at a time. A test calls crea, fills the selection or the clipboard, runs
// the cut or paste, and then compares traza() and the row readers. crea may be called again for
// the next case of a table.
class ListaCopiaFilasEventosTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The receivers are free functions, so they reach this test's trace through the global
        // pointer.
        g_traza = &traza_;
        g_leidas = 0;
        g_vetar = false;
        datos_ = arr_CreaPuntero(0);
    }

    // The component closes first, while the row array and the trace still exist, since the list
    // refers to the array and its receivers write to the trace.
    void TearDown() override
    {
        cierra();
        ubatexit_ejecuta_ahora();
        arr_DestruyePuntero(&datos_);
        g_traza = nullptr;
        VstTestToolkit::TearDown();
    }

    // Before the first crea of a test there is no component, and the array is empty, so nothing is
    // released.
    void cierra()
    {
        if (comp_ != nullptr) {
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
        // The objects are freed after the component is gone, because a list over originals works
        // on these very objects.
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            void *r = arr_GetPuntero(datos_, i);
            i_destruye(&r);
        }
        // The entries now point to freed objects; emptying the array keeps the next crea from
        // adding to them.
        arr_RedimensionaPuntero(datos_, 0);
    }

    // An open list over copies of items 0 .. num-1 (references "R0" ...),
    // ids from 50, cell (actual, 0) current, every receiver listening.
    Lista_t *crea(ubulong num, ubulong actual, bool conReferencias, bool originales = false)
    {
        // Ends the list of the previous case and empties the array that is filled again below.
        cierra();
        for (ubulong i = 0; i < num; i++)
            arr_AppendPuntero(datos_, i_nuevo(i, ("R" + std::to_string(i)).c_str()));
        // The list is given the address of this member, so it must hold the starting row before
        // creation and live as long as the list.
        indice_ = actual;
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, i_copia, i_destruye, NULL,
                                  originales ? CIERTO : FALSO, &indice_, &lista_, FALSO);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaULong("A", "Rec", offsetof(Rec, valor), NULL, FALSO, 0,
                                                                 1000000, 1, FALSO, FALSO));
        // Added second, so references are column 1, the one the id and reference test reads as
        // text.
        if (conReferencias)
            lista_columnaAnade(lista_, lista_nousar_columnaCreaReferencia2("R", "Rec", offsetof(Rec, ref), CIERTO));
        // The counter starts over for each list. Pasted rows draw from it: after three of them it
        // stands at 53.
        id_ = 50;
        lista_idCreaID(lista_, offsetof(Rec, id), &id_);
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        // Row and column are both absent or both present. The receivers are added after this call,
        // so the starting selection reaches none of them.
        lista_setSeleccion(lista_, actual, actual == NINGUNA ? NINGUNA : 0);
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_seleccion, i_seleccion, NULL));
        lista_anadeReceptorDeFila(lista_, i_receptor("filas"));
        // This name appears in no expected trace, so a call to this receiver during a cut or a
        // paste would make the comparison fail.
        lista_anadeReceptorDeFilaSeleccionada(lista_, i_receptor("fila actual"));
        // The journal, its read count and the trace are reset together and last, so that a trace
        // begins with the operation under test and not with the opening of the list.
        headless_diario_limpia();
        g_leidas = 0;
        traza_.clear();
        return lista_;
    }

    // Collects what followed the last receiver. The closing func_redibuja_lista() comes after
    // every receiver line, so traza_ alone would lack it.
    std::vector<std::string> traza()
    {
        i_vuelca_diario();
        return traza_;
    }

    // Reads the rows in use. With a filter applied the hidden ones are missing here, while todas()
    // still has them.
    std::vector<ubulong> valores() const
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < lista_numFilas(lista_); i++)
            v.push_back(static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->valor);
        return v;
    }

    std::vector<ubulong> ids() const
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < lista_numFilas(lista_); i++)
            v.push_back(static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->id);
        return v;
    }

    std::vector<std::string> referencias() const
    {
        std::vector<std::string> v;
        for (ubulong i = 0; i < lista_numFilas(lista_); i++)
            v.push_back(static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->ref);
        return v;
    }

    // Sets the native part's selected rows, which are separate from the current cell that
    // lista_setSeleccion sets. The indices count rows in use and may come in any order.
    void selecciona(const std::vector<ubulong> &filas)
    {
        headless_lista_establece_filas_seleccionadas(lista_, filas.data(), static_cast<ubulong>(filas.size()));
    }

    std::vector<ubulong> seleccionadas()
    {
        ArrULong *filas = lista_filasSeleccionadas(lista_);
        std::vector<ubulong> v;
        for (ubulong i = 0; i < arr_NumElemsULong(filas); i++)
            v.push_back(arr_GetULong(filas, i));
        // The list returns an array that the caller has to release.
        arr_DestruyeULong(&filas);
        return v;
    }

    // The values of all rows, whatever the filter shows.
    std::vector<ubulong> todas() const
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < lista_ffv_get_num_filas_lista(lista_); i++)
            v.push_back(static_cast<const Rec *>(lista_ffv_nousar_get_dato_fila_lista(lista_, i, "Rec"))->valor);
        return v;
    }

    // The values of the host's array of a list over originals.
    std::vector<ubulong> originales() const
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
            v.push_back(static_cast<const Rec *>(arr_GetPuntero(datos_, i))->valor);
        return v;
    }

    // Cut contents of the list's kind: objects with these values, with the
    // given references ("R1" when none are given).
    static void en_portapapeles(const std::vector<ubulong> &valores, const std::vector<const char *> &refs = {})
    {
        ArrPuntero *objetos = arr_CreaPuntero(0);
        for (size_t i = 0; i < valores.size(); i++)
            arr_AppendPuntero(objetos, i_nuevo(valores[i], i < refs.size() ? refs[i] : "R1"));
        // The array and its objects are handed over together with i_destruye, so nothing is freed
        // here. The kind "Rec" must match the one the list was created with.
        copypaste_nousar_cut(NULL, "Rec", NULL, NULL, &objetos, i_destruye, NULL, NULL, 0);
    }

    std::vector<std::string> traza_;
    // Owns its objects. With originals the list itself removes and adds entries, and cierra frees
    // whatever is there at the end.
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    ubulong id_ = 50;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
};

// What a paste of kind "Rec" finds (the clipboard is emptied).
std::vector<ubulong> i_pega()
{
    std::vector<ubulong> v;
    // The array and the objects become the caller's, so each value is read before its object is
    // destroyed.
    ArrPuntero *objetos = copypaste_nousar_paste_array("Rec", NULL);
    for (ubulong i = 0; i < arr_NumElemsPuntero(objetos); i++) {
        void *r = arr_GetPuntero(objetos, i);
        v.push_back(static_cast<Rec *>(r)->valor);
        i_destruye(&r);
    }
    arr_DestruyePuntero(&objetos);
    return v;
}

struct CasoCortar {
    const char *nombre;
    ubulong filas;
    ubulong actual;
    std::vector<ubulong> seleccionadas;
    std::vector<ubulong> valores;
    // An index, not a row followed by its value: the old index is kept, or lowered to the last row
    // left. With row 2 current and rows 1 and 3 cut, index 2 remains but now holds value 4; with 4
    // current and three rows left it becomes 2.
    ubulong nueva_actual;
    std::vector<std::string> traza;
};

// The selection is dropped first, then rows go from the highest index down, so the indices still
// to be removed stay valid: {5, 0, 4} gives quitaItem 5, 4, 0. The row receiver and the redraw
// come once, after the new selection if any row is left.
TEST_F(ListaCopiaFilasEventosTest, CutOfSeveralRowsNoticesEachRowAndRedrawsOnce)
{
    const CasoCortar casos[] = {
        {"rows 1 and 3 of six, row 2 current",
         6,
         2,
         {3, 1},
         {0, 2, 4, 5},
         2,
         {"desel 2,0>-,- flag 1", "setIndiceSeleccionado(4294967295, 4294967295, 1)", "quitaItem(3)",
          "quitaItem(1)", "setIndiceSeleccionado(2, 0, 1)", "sel -,->2,0 flag 0", "filas",
          "func_redibuja_lista()"}},
        {"the current row and the last one among them",
         6,
         4,
         {5, 0, 4},
         {1, 2, 3},
         2,
         {"desel 4,0>-,- flag 1", "setIndiceSeleccionado(4294967295, 4294967295, 1)", "quitaItem(5)",
          "quitaItem(4)", "quitaItem(0)", "setIndiceSeleccionado(2, 0, 1)", "sel -,->2,0 flag 0", "filas",
          "func_redibuja_lista()"}},
        {"every row",
         3,
         0,
         {0, 1, 2},
         {},
         NINGUNA,
         {"desel 0,0>-,- flag 1", "setIndiceSeleccionado(4294967295, 4294967295, 1)", "quitaItem(2)",
          "quitaItem(1)", "quitaItem(0)", "filas", "func_redibuja_lista()"}},
    };
    for (const CasoCortar &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(caso.filas, caso.actual, false);
        selecciona(caso.seleccionadas);
        lista_copypaste_do_cut(lista_);
        EXPECT_EQ(traza(), caso.traza);
        EXPECT_EQ(valores(), caso.valores);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista_), caso.nueva_actual);
        EXPECT_EQ(lista_->ind_columna_seleccionada, caso.nueva_actual == NINGUNA ? NINGUNA : 0u);
        // The native part's selected rows went with their rows.
        EXPECT_EQ(seleccionadas(), caso.nueva_actual == NINGUNA ? std::vector<ubulong>{}
                                                                 : std::vector<ubulong>{caso.nueva_actual});
        // Values equal starting indices, so the selected rows double as the expected contents.
        // They are sorted because the clipboard keeps list order: {5, 0, 4} comes out as 0, 4, 5.
        std::vector<ubulong> cortadas = caso.seleccionadas;
        std::sort(cortadas.begin(), cortadas.end());
        EXPECT_EQ(i_pega(), cortadas);
    }
}

struct CasoPegar {
    const char *nombre;
    ubulong filas;
    ubulong actual;
    bool vetar;
    std::vector<ubulong> valores;
    ubulong nueva_actual;
    std::vector<std::string> traza;
};

// Objects go in after the current row, or at the end when there is none, with one notice and one
// receiver call each. Only then does the selection move to the first pasted row. Without a current
// row, the first insertion already makes row 0 current, which adds a selection before its "filas"
// line.
TEST_F(ListaCopiaFilasEventosTest, PasteOfSeveralObjectsNoticesEachRowAndRedrawsOnce)
{
    // In the refused case the three rows stay in. The notice setIndiceSeleccionado(1, 0, 1) puts
    // the native part back on the row that was not left.
    const CasoPegar casos[] = {
        {"row 1 current of four",
         4,
         1,
         false,
         {0, 1, 7, 8, 9, 2, 3},
         2,
         {"insertaFila(2)", "filas", "insertaFila(3)", "filas", "insertaFila(4)", "filas", "desel 1,0>2,0 flag 0",
          "setIndiceSeleccionado(2, 0, 1)", "sel 1,0>2,0 flag 0", "func_redibuja_lista()"}},
        {"the last row current",
         2,
         1,
         false,
         {0, 1, 7, 8, 9},
         2,
         {"insertaFila(2)", "filas", "insertaFila(3)", "filas", "insertaFila(4)", "filas", "desel 1,0>2,0 flag 0",
          "setIndiceSeleccionado(2, 0, 1)", "sel 1,0>2,0 flag 0", "func_redibuja_lista()"}},
        {"no current row",
         2,
         NINGUNA,
         false,
         {0, 1, 7, 8, 9},
         2,
         {"insertaFila(2)", "setIndiceSeleccionado(0, 0, 1)", "sel -,->0,0 flag 0", "filas", "insertaFila(3)",
          "filas", "insertaFila(4)", "filas", "desel 0,0>2,0 flag 0", "setIndiceSeleccionado(2, 0, 1)",
          "sel 0,0>2,0 flag 0", "func_redibuja_lista()"}},
        {"an empty list",
         0,
         NINGUNA,
         false,
         {7, 8, 9},
         0,
         {"insertaFila(0)", "setIndiceSeleccionado(0, 0, 1)", "sel -,->0,0 flag 0", "filas", "insertaFila(1)",
          "filas", "insertaFila(2)", "filas", "desel 0,0>0,0 flag 0", "setIndiceSeleccionado(0, 0, 1)",
          "sel 0,0>0,0 flag 0", "func_redibuja_lista()"}},
        {"a receiver refusing to leave row 1",
         4,
         1,
         true,
         {0, 1, 7, 8, 9, 2, 3},
         1,
         {"insertaFila(2)", "filas", "insertaFila(3)", "filas", "insertaFila(4)", "filas", "desel 1,0>2,0 flag 0",
          "setIndiceSeleccionado(1, 0, 1)", "func_redibuja_lista()"}},
    };
    for (const CasoPegar &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(caso.filas, caso.actual, false);
        en_portapapeles({7, 8, 9});
        // Set after crea and cleared right after the paste, so the refusal does not touch the
        // opening or closing of a list.
        g_vetar = caso.vetar;
        lista_copypaste_do_paste(lista_);
        g_vetar = false;
        EXPECT_EQ(traza(), caso.traza);
        EXPECT_EQ(valores(), caso.valores);
        EXPECT_EQ(lista_getIndiceSeleccionado(lista_), caso.nueva_actual);
        EXPECT_EQ(lista_->ind_columna_seleccionada, 0u);
        // Both lock counts must be back at zero, after the refused paste too; a remainder would
        // carry over to the list's next operation.
        EXPECT_EQ(lista_->bloqueo_redibujo, 0u);
        EXPECT_EQ(lista_->bloqueo_organiza_columnas, 0u);
        // The cut contents were handed over.
        EXPECT_EQ(i_pega(), (std::vector<ubulong>{}));
    }
}

TEST_F(ListaCopiaFilasEventosTest, PastedRowsGetNewIdsAndFreshReferences)
{
    crea(4, 1, true);
    // Read before the paste, which moves old rows 2 and 3 to 5 and 6; they must keep their ids
    // there.
    std::vector<ubulong> antes = ids();
    // Every pasted object carries "R1", a reference the list holds already.
    en_portapapeles({7, 8, 9});
    lista_copypaste_do_paste(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{0, 1, 7, 8, 9, 2, 3}));
    EXPECT_EQ(referencias(), (std::vector<std::string>{"R0", "R1", "R4", "R5", "R6", "R2", "R3"}));
    std::vector<ubulong> esperados = {antes[0], antes[1], 50, 51, 52, antes[2], antes[3]};
    EXPECT_EQ(ids(), esperados);
    // Three ids drawn, 50 to 52, leave the counter at the next free one.
    EXPECT_EQ(id_, 53u);
    for (ubulong f = 0; f < lista_numFilas(lista_); f++) {
        // Compares the cell's text with the object's field, so a new reference that had not
        // reached the display would show. Narrowing character by character is enough for plain
        // ASCII such as "R4".
        std::wstring celda = lista_getTexto(lista_, f, 1);
        EXPECT_EQ(std::string(celda.begin(), celda.end()), referencias()[f]) << "row " << f;
    }
}

TEST_F(ListaCopiaFilasEventosTest, CutThenPasteAtTheEndPutsTheRowsBackWithFreshReferences)
{
    crea(6, 0, true);
    selecciona({4, 1, 2});
    lista_copypaste_do_cut(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{0, 3, 5}));
    // The cut leaves row 0 current; moving to row 2, the last of the three left, makes the paste
    // append.
    lista_setSeleccion(lista_, 2, 0);
    lista_copypaste_do_paste(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{0, 3, 5, 1, 2, 4}));
    // Pasted rows take fresh references: each the successor of the row
    // before it when it lands last.
    EXPECT_EQ(referencias(), (std::vector<std::string>{"R0", "R3", "R5", "R6", "R7", "R8"}));
    EXPECT_EQ(lista_getIndiceSeleccionado(lista_), 3u);
}

// traidas holds the references the objects 7, 8 and 9 bring, by position; referencias is the whole
// column after the paste.
struct CasoReferencias {
    const char *nombre;
    ubulong actual;
    std::vector<const char *> traidas;
    std::vector<std::string> referencias;
};

TEST_F(ListaCopiaFilasEventosTest, PastedRowsSearchFreshReferencesAsIfInsertedOneByOne)
{
    // In the letter case row, the first object holds r4 and moves to R5, the second finds R4 free,
    // and the third, with R4 and R5 taken and r6 its own, gets R7. At the end of the list the
    // brought R9 has no effect: the numbering runs on from R3.
    const CasoReferencias casos[] = {
        // Each search starts from the last row's reference and skips what the
        // rows pasted before took.
        {"in the middle", 1, {"R1", "R1", "R1"}, {"R0", "R1", "R4", "R5", "R6", "R2", "R3"}},
        // A pasted row holding R4 makes R5 the first free one; when it leaves
        // R4, the next row finds R4 free again.
        {"a reference coming free", 1, {"R4", "R5", "R1"}, {"R0", "R1", "R5", "R4", "R6", "R2", "R3"}},
        // Appended rows follow the row before them.
        {"at the end", 3, {"x", "R9", "x"}, {"R0", "R1", "R2", "R3", "R4", "R5", "R6"}},
        // References compare without regard to case: r4 holds R4, r6 holds R6.
        {"letter case aside", 1, {"r4", "r5", "r6"}, {"R0", "R1", "R5", "R4", "R7", "R2", "R3"}},
    };
    for (const CasoReferencias &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(4, caso.actual, true);
        en_portapapeles({7, 8, 9}, caso.traidas);
        lista_copypaste_do_paste(lista_);
        EXPECT_EQ(referencias(), caso.referencias);
    }
}

// enUso is what the filter shows afterwards and todas the full list, so a row placed rightly in
// one and wrongly in the other is caught.
struct CasoFiltro {
    const char *nombre;
    bool cortar;
    std::vector<ubulong> seleccionadas; // rows in use
    std::vector<ubulong> enUso;
    std::vector<ubulong> todas;
};

// Indices in use are translated to indices among all rows. Cutting 0, 2 and 3 in use removes 0, 4
// and 5 of all. Pasting after row 1 in use, which is row 2 of all, puts 7 and 8 at 3 and 4, ahead
// of hidden row 3, and they are visible at once.
TEST_F(ListaCopiaFilasEventosTest, WithTheVisibleRowFilterRowsGoAndComeAmongAllRows)
{
    // Rows 1 and 3 hidden: the rows in use are 0, 2, 4, 5; row 1 of them (2) current.
    const CasoFiltro casos[] = {
        {"paste after a visible row", false, {}, {0, 2, 7, 8, 4, 5}, {0, 1, 2, 7, 8, 3, 4, 5}},
        {"cut of visible rows", true, {0, 2, 3}, {2}, {1, 2, 3}},
    };
    for (const CasoFiltro &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(6, 0, false);
        // These indices count all rows, since the filter is applied afterwards; the selection set
        // after it counts rows in use.
        lista_ffv_set_fila_visible(lista_, 1, FALSO);
        lista_ffv_set_fila_visible(lista_, 3, FALSO);
        lista_ffv_aplica_filtro_filas_visibles(lista_, CIERTO);
        lista_setSeleccion(lista_, 1, 0);
        if (caso.cortar) {
            selecciona(caso.seleccionadas);
            lista_copypaste_do_cut(lista_);
        } else {
            en_portapapeles({7, 8});
            lista_copypaste_do_paste(lista_);
        }
        EXPECT_EQ(valores(), caso.enUso);
        EXPECT_EQ(todas(), caso.todas);
    }
}

// Cut objects leave the host's array, so cierra would not free them while they are on the
// clipboard; the paste returns them to it. Pasting after row 0 rather than at the end also checks
// that the array gets them at the same positions as the list.
TEST_F(ListaCopiaFilasEventosTest, OverOriginalsTheHostsArrayFollowsTheRows)
{
    crea(6, 0, false, true);
    selecciona({4, 1, 2});
    lista_copypaste_do_cut(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{0, 3, 5}));
    EXPECT_EQ(originales(), (std::vector<ubulong>{0, 3, 5}));
    lista_setSeleccion(lista_, 0, 0);
    lista_copypaste_do_paste(lista_);
    EXPECT_EQ(valores(), (std::vector<ubulong>{0, 1, 2, 4, 3, 5}));
    EXPECT_EQ(originales(), (std::vector<ubulong>{0, 1, 2, 4, 3, 5}));
}

} // namespace
