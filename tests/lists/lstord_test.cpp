// The column order and visibility file of lists: what a list adopts when it
// opens, what damaged or foreign files leave unchanged, where the file goes
// for any id, and the order dialog accepted and cancelled.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_lista.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/lista.h>
#include <vestrol/lstord.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields must stay adjacent and of one type, because crea() reaches b and c by stepping
// sizeof(ubulong) from the offset of a.
struct Rec {
    ubulong a, b, c;
};

// Binary mode keeps line ends as stored, so the comparisons are byte for byte. A file that cannot
// be opened gives an empty string, the same as an empty file, so absence has to be checked with
// exists().
std::string lee(const std::filesystem::path &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class LstordTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        datos_ = arr_CreaPuntero(0);
        // Sized before any address is taken: datos_ holds pointers into recs_, and a later growth
        // of the vector would leave them dangling.
        recs_.resize(2);
        for (Rec &r : recs_)
            arr_AppendPuntero(datos_, &r);
    }

    void TearDown() override
    {
        // The list was built over datos_, so it goes before the array does.
        cierra();
        arr_DestruyePuntero(&datos_);
        VstTestToolkit::TearDown();
    }

    void cierra()
    {
        // comp_ is null until the first crea(), so a test that builds no list also gets through
        // here. An open component is closed before it is destroyed; lista_ came out of the same
        // creation call and is dropped with it.
        if (comp_ != nullptr) {
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
        lista_ = nullptr;
    }

    // A list "l" with one column per id (an empty id: no id).
    Lista_t *crea(const std::vector<const char *> &ids)
    {
        // Lets a test or a loop call crea() repeatedly. Each new list has the same id "l", so it
        // looks for the same file as the one before, as after a restart.
        cierra();
        comp_ = lista_nousar_crea("l", datos_, NULL, NULL, "Rec", 200, 100, NULL, NULL, NULL, NULL, CIERTO, NULL,
                                  &lista_, FALSO);
        for (size_t i = 0; i < ids.size(); i++) {
            // Column i shows the i-th field of Rec: with three ids, column 2 reads offsetof(a) + 2
            // * sizeof(ubulong), which is c. More than three ids would read past the record.
            Columna_t *columna = lista_nousar_columnaCreaULong(ids[i], "Rec", offsetof(Rec, a) + i * sizeof(ubulong),
                                                               NULL, FALSO, 0, 100, 1, FALSO, FALSO);
            if (ids[i][0] != '\0')
                columna->id = cad_copia_cadena(ids[i]);
            lista_columnaAnade(lista_, columna);
        }
        return lista_;
    }

    // Needs a list made by crea(), since the path comes from its component's id. The wide string
    // belongs to the caller and is released once the path has its own copy.
    std::filesystem::path ruta() const
    {
        wchar_t *r = lstord_ruta_fichero(comp_idUnico(comp_));
        std::filesystem::path p(r);
        widestr_destruye(&r);
        return p;
    }

    void escribe(const std::string &contenido) const
    {
        // The folder may not exist yet. The temporary stream below closes at the end of its
        // statement, so the content is on disk before a list opens over it.
        std::filesystem::create_directories(ruta().parent_path());
        std::ofstream(ruta(), std::ios::binary) << contenido;
    }

    // Position i holds the index of the column shown there: {2, 0, 1} over a, b, c means c, a, b
    // on screen.
    std::vector<ubulong> orden() const
    {
        std::vector<ubulong> v;
        for (ubulong i = 0; i < arr_NumElemsULong(lista_->orden_columnas); i++)
            v.push_back(arr_GetULong(lista_->orden_columnas, i));
        return v;
    }

    // Goes by column index, not display position: "011" is a hidden and b and c visible, whatever
    // the order.
    std::string visibles() const
    {
        std::string s;
        for (ubulong i = 0; i < lista_->num_columnas; i++)
            s += lista_getColumna(lista_, i)->esVisible == CIERTO ? '1' : '0';
        return s;
    }

    std::vector<Rec> recs_;
    ArrPuntero *datos_ = nullptr;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
};

TEST_F(LstordTest, TheWrittenFileHoldsVersionCountAndEntriesInDisplayOrder)
{
    crea({"a", "b", "c"});
    // Order 2, 0, 1 displays c, a, b. Column 1 is b, so its entry comes last in the file and
    // carries the 0.
    arr_SetULong(lista_->orden_columnas, 0, 2);
    arr_SetULong(lista_->orden_columnas, 1, 0);
    arr_SetULong(lista_->orden_columnas, 2, 1);
    lista_getColumna(lista_, 1)->esVisible = FALSO;
    lstord_graba_orden_columnas(comp_idUnico(comp_), lista_->columnas, lista_->orden_columnas);
    EXPECT_EQ(lee(ruta()), "1\n3\nc\n1\na\n1\nb\n0\n");
    EXPECT_EQ(ruta().parent_path(), carpeta() / "config" / "listas");

    // A list with the same id adopts it when it opens (as after a restart).
    crea({"a", "b", "c"});
    lista_abriendo_lista(lista_);
    EXPECT_EQ(orden(), (std::vector<ubulong>{2, 0, 1}));
    EXPECT_EQ(visibles(), "101");
}

struct CasoFichero {
    const char *nombre;
    const char *contenido; // nullptr: no file
    std::vector<ubulong> orden;
    const char *visibles;
};

// Lists with columns a, b, c opening over a file.
TEST_F(LstordTest, OpeningAdoptsOnlyWhatAWellFormedFileGives)
{
    // Order is adopted only when the entries read cover each column once; visibility is applied by
    // id even when they do not. With a twice, the later 1 wins over the 0, b is hidden, and the
    // result is "101" in the old order. Entries beyond the number of columns are not read: a count
    // of 4 takes c, a, b and stops before d. A bad version, number, flag or a short file changes
    // nothing, not even from the entries that came before the damage.
    const CasoFichero casos[] = {
        {"no file", nullptr, {0, 1, 2}, "111"},
        {"reordered", "1\n3\nc\n1\na\n0\nb\n1\n", {2, 0, 1}, "011"},
        {"a column missing: visibility only", "1\n2\nb\n0\na\n1\n", {0, 1, 2}, "101"},
        {"an id twice: visibility only", "1\n3\na\n0\na\n1\nb\n0\n", {0, 1, 2}, "101"},
        {"an unknown id is skipped", "1\n3\nz\n0\nc\n0\nb\n1\n", {0, 1, 2}, "110"},
        {"version 2", "2\n3\nc\n0\na\n0\nb\n0\n", {0, 1, 2}, "111"},
        {"empty file", "", {0, 1, 2}, "111"},
        {"not a number", "uno\n3\n", {0, 1, 2}, "111"},
        {"truncated entries: nothing is taken", "1\n3\nc\n0\na\n0\n", {0, 1, 2}, "111"},
        {"a bool other than 0 or 1", "1\n3\nc\n0\na\n2\nb\n0\n", {0, 1, 2}, "111"},
        {"a huge count reads as many entries as columns", "1\n4294967295\nc\n1\na\n0\nb\n1\n", {2, 0, 1}, "011"},
        {"more entries than columns", "1\n4\nc\n1\na\n1\nb\n1\nd\n0\n", {2, 0, 1}, "111"},
        {"a count beyond the number range", "1\n99999999999999999999\nc\n1\n", {0, 1, 2}, "111"},
        {"binary garbage", "\x01\xff\x80garbage\x7f", {0, 1, 2}, "111"},
        {"Windows line ends", "1\r\n3\r\nc\r\n1\r\na\r\n0\r\nb\r\n1\r\n", {2, 0, 1}, "011"},
    };
    for (const CasoFichero &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new list per case starts from order 0, 1, 2 with all columns visible, so nothing
        // adopted in the previous case carries over.
        crea({"a", "b", "c"});
        std::error_code e;
        // The cases share one path, so the previous file must go or "no file" would read it.
        std::filesystem::remove(ruta(), e);
        if (caso.contenido != nullptr)
            escribe(caso.contenido);
        lista_abriendo_lista(lista_);
        EXPECT_EQ(orden(), caso.orden);
        EXPECT_EQ(visibles(), caso.visibles);
    }
}

TEST_F(LstordTest, AListWithAColumnWithoutIdReadsNothing)
{
    // This first list is here to give escribe() a path. The file is well formed and would reorder
    // and hide everything, so an unchanged second list shows that it was not applied.
    crea({"a", "b", "c"});
    escribe("1\n3\nc\n0\na\n0\nb\n0\n");
    crea({"a", "", "c"});
    lista_abriendo_lista(lista_);
    EXPECT_EQ(orden(), (std::vector<ubulong>{0, 1, 2}));
    EXPECT_EQ(visibles(), "111");
}

struct CasoId {
    const char *id;
    const char *fichero;
};

TEST_F(LstordTest, EveryIdNamesAFileInsideTheListsFolder)
{
    // Bytes other than letters, digits, '_' and '-' become '_', one for one: the six in "../../"
    // give six, after the one in "id_", and a two-byte UTF-8 letter gives two. Different ids can
    // therefore share a file, as "a/b" and "a\b" do.
    const CasoId casos[] = {
        {"lista_1-b", "id_lista_1-b.cfg"},
        {"../../fuera", "id_______fuera.cfg"},
        {"a/b", "id_a_b.cfg"},
        {"a\\b", "id_a_b.cfg"},
        {"..", "id___.cfg"},
        {"", "id_.cfg"},
        {"C:\\x", "id_C__x.cfg"},
        {"\xc3\xb1", "id___.cfg"},
    };
    const std::filesystem::path carpeta_listas = carpeta() / "config" / "listas";
    for (const CasoId &caso : casos) {
        SCOPED_TRACE(caso.id);
        crea({"a", "b"});
        // Leaves just this case's file to be found, and makes the save create the folder again.
        std::filesystem::remove_all(carpeta_listas);
        lstord_graba_orden_columnas(caso.id, lista_->columnas, lista_->orden_columnas);
        std::vector<std::string> escritos;
        // The walk starts at the test's root, not at the lists folder, so a .cfg written elsewhere
        // under it, as "../../fuera" taken literally would be, also shows up and breaks the
        // comparison.
        for (const auto &entrada : std::filesystem::recursive_directory_iterator(carpeta()))
            if (entrada.is_regular_file() && entrada.path().extension() == ".cfg")
                escritos.push_back(std::filesystem::relative(entrada.path(), carpeta()).generic_string());
        EXPECT_EQ(escritos, (std::vector<std::string>{std::string("config/listas/") + caso.fichero}));
        wchar_t *r = lstord_ruta_fichero(caso.id);
        EXPECT_EQ(std::filesystem::path(r), carpeta_listas / caso.fichero);
        widestr_destruye(&r);
    }
}

TEST_F(LstordTest, AFailedSaveLeavesNoFileAndNoMessage)
{
    crea({"a", "b"});
    // The folder's place is taken by a file: nothing can be written.
    std::filesystem::create_directories(carpeta() / "config");
    std::ofstream(carpeta() / "config" / "listas") << "x";
    lstord_graba_orden_columnas(comp_idUnico(comp_), lista_->columnas, lista_->orden_columnas);
    // The blocking file must keep its content: the save neither replaces nor removes it.
    EXPECT_EQ(lee(carpeta() / "config" / "listas"), "x");
}

TEST_F(LstordTest, RequiredArgumentsAreInternalErrors)
{
    crea({"a"});
    Dialogo_t *padre = dialogo_creaModeless_u("dlg", nullptr, L"");
    EXPECT_ERROR_INTERNO(lstord_organiza_columnas(nullptr, "x", 0, 0, lista_->columnas, lista_->orden_columnas),
                         "(dlgPadre) != NULL");
    EXPECT_ERROR_INTERNO(lstord_organiza_columnas(padre, nullptr, 0, 0, lista_->columnas, lista_->orden_columnas),
                         "(idUnico) != NULL");
    EXPECT_ERROR_INTERNO(lstord_organiza_columnas(padre, "x", 0, 0, nullptr, lista_->orden_columnas),
                         "(columnas) != NULL");
    EXPECT_ERROR_INTERNO(lstord_organiza_columnas(padre, "x", 0, 0, lista_->columnas, nullptr),
                         "(orden_de_columnas) != NULL");
    // One column against an empty order: the two arrays must have equal lengths before anything is
    // read.
    ArrULong *corto = arr_CreaULong(0);
    EXPECT_ERROR_INTERNO(lstord_lee_orden_columnas("x", lista_->columnas, corto),
                         "arr_NumElemsPunteroST(columnas, Columna_t) == arr_NumElemsULong(orden_de_columnas)");
    arr_DestruyeULong(&corto);
    dialogo_destruye(&padre);
}

// What the script does inside the dialog: rows moved with the buttons and the
// "Visible" box of a row unticked.
struct Guion {
    // Row numbers refer to the order left by the earlier steps, so moving c from row 2 to the top
    // takes {2, "subir"} and then {1, "subir"}.
    std::vector<std::pair<ubulong, const char *>> botones; // row selected, button pressed
    ubulong desmarcar;                                     // row whose box is unticked, or LISTA_NINGUNA
    std::vector<std::wstring> titulos;                     // the rows' titles at the end of the script
};

// Runs from the queue while the dialog is open. A failed ASSERT returns from this function alone;
// the queued close still follows and the test goes on.
void i_ejecuta_guion(Dialogo_t *dialogo, void *dato)
{
    const Guion *guion = static_cast<const Guion *>(dato);
    Componente_t *comp = vsttest::busca(dialogo, "columnas");
    ASSERT_NE(comp, nullptr);
    Lista_t *lista = lista_getLista(comp);
    for (const auto &paso : guion->botones) {
        lista_setSeleccion(lista, paso.first, 0);
        Componente_t *boton = vsttest::busca(dialogo, paso.second);
        ASSERT_NE(boton, nullptr);
        comp_provocaClickSimulado(boton);
    }
    // Done after the moves, so the row counts in the new order: in the first case row 2 is b by
    // then.
    if (guion->desmarcar != LISTA_NINGUNA)
        headless_lista_inyecta_cambia_check(lista, guion->desmarcar, 1);
    std::vector<std::wstring> titulos;
    for (ubulong i = 0; i < lista_numFilas(lista); i++)
        titulos.push_back(lista_getTexto(lista, i, 0));
    EXPECT_EQ(titulos, guion->titulos);
}

struct CasoDialogo {
    const char *nombre;
    Guion guion;
    bool aceptar;
    std::vector<ubulong> orden;
    const char *visibles;
    const char *fichero; // nullptr: none written
};

TEST_F(LstordTest, TheDialogChangesOrderAndVisibilityOnlyWhenAccepted)
{
    // The first two cases run the same script and expect the same titles inside the dialog. Only
    // the accepted one reaches the list's arrays and the file, which shows that the edits are held
    // back until acceptance.
    const CasoDialogo casos[] = {
        {"c moved to the top, b hidden, accepted",
         {{{2, "subir"}, {1, "subir"}}, 2, {L"c", L"a", L"b"}},
         true, {2, 0, 1}, "101", "1\n3\nc\n1\na\n1\nb\n0\n"},
        {"the same, cancelled", {{{2, "subir"}, {1, "subir"}}, 2, {L"c", L"a", L"b"}}, false, {0, 1, 2}, "111",
         nullptr},
        {"up from the first and down from the last change nothing",
         {{{0, "subir"}, {2, "bajar"}}, LISTA_NINGUNA, {L"a", L"b", L"c"}},
         true, {0, 1, 2}, "111", "1\n3\na\n1\nb\n1\nc\n1\n"},
        {"a moved down", {{{0, "bajar"}}, LISTA_NINGUNA, {L"b", L"a", L"c"}}, true, {1, 0, 2}, "111",
         "1\n3\nb\n1\na\n1\nc\n1\n"},
    };
    for (const CasoDialogo &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea({"a", "b", "c"});
        std::error_code e;
        std::filesystem::remove(ruta(), e);
        Dialogo_t *padre = dialogo_creaModeless_u("dlg", nullptr, L"");
        // The log is emptied so that the count checked after the call belongs to this case alone.
        headless_diario_limpia();
        // Both actions are queued before the call, since it returns only once the dialog has
        // ended; the script goes first, then the close. The pointer into casos stays valid
        // throughout, and the script only reads through it.
        headless_dialogo_encola_funcion(i_ejecuta_guion, const_cast<Guion *>(&caso.guion));
        // Closing the window accepts; a cancel comes from the program.
        if (caso.aceptar)
            headless_dialogo_encola_aspa();
        else
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
        UBBOOL aceptado = lstord_organiza_columnas(padre, comp_idUnico(comp_), 40, 50, lista_->columnas,
                                                   lista_->orden_columnas);
        EXPECT_EQ(aceptado, caso.aceptar ? CIERTO : FALSO);
        // Nothing left in the queue means that the script and the close both ran.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
        EXPECT_EQ(orden(), caso.orden);
        EXPECT_EQ(visibles(), caso.visibles);
        if (caso.fichero == nullptr)
            EXPECT_FALSE(std::filesystem::exists(ruta()));
        else
            EXPECT_EQ(lee(ruta()), caso.fichero);
        dialogo_destruye(&padre);
    }
}

} // namespace
