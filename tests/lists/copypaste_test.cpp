// The application clipboard: what copies, cuts and pastes hand over, the
// objects it makes and destroys, kinds and sub-kinds, the rule telling moved
// objects from copies, the texts, tooltips and icons, and its destruction at
// process exit (run by each test's end, so every test starts without it).
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/copypaste.h>
#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/msidioma.h>
#include <companions/ubatexit.h>
#include <companions/ubixstr.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Pasted objects are judged by address and by value: the same address means the object was moved,
// and a new address with the same valor means it was copied.
struct Obj {
    int valor;
};

// Objects alive, made and destroyed through the functions given to the
// clipboard; one destroyed twice or never made is a failure.
std::set<Obj *> *g_vivos = nullptr;
// One entry per i_destruye call, in order: what copypaste_ejecutandose_libera_copypaste answered
// at that moment. Like g_vivos, it points at a member of the running fixture and is null outside
// SetUp and TearDown.
std::vector<UBBOOL> *g_liberando = nullptr;

// Every object has to be made here, since i_destruye reports a pointer missing from the set as a
// failure. It needs g_vivos set, so it can't run before SetUp.
Obj *i_nuevo(int valor)
{
    Obj *obj = new Obj{valor};
    g_vivos->insert(obj);
    return obj;
}

void *i_copia(const void *dato)
{
    return i_nuevo(static_cast<const Obj *>(dato)->valor);
}

// Adding the datum makes the number of copies visible in the value: with 100, an object of 1
// becomes 101 after one copy and 201 after two.
void *i_copia_1(const void *dato, void *extra)
{
    return i_nuevo(static_cast<const Obj *>(dato)->valor + *static_cast<int *>(extra));
}

// The test helpers suelta and valores release through here too, so their calls also add entries to
// g_liberando.
void i_destruye(void **dato)
{
    Obj *obj = static_cast<Obj *>(*dato);
    g_liberando->push_back(copypaste_ejecutandose_libera_copypaste());
    // Erasing comes first because an unknown pointer must be reported without being dereferenced
    // or deleted; a second delete would be undefined behaviour.
    if (g_vivos->erase(obj) == 0)
        ADD_FAILURE() << "an object destroyed twice or never made";
    else
        delete obj;
    *dato = nullptr;
}

// Counts its calls in the datum and leaves the rest to i_destruye, so the same bookkeeping of live
// objects applies.
void i_destruye_1(void **dato, void *extra)
{
    ++*static_cast<int *>(extra);
    i_destruye(dato);
}

// Takes ownership of the text: it is copied into the string before being freed. A null becomes a
// visible mark, because building a std::wstring from a null pointer is undefined.
std::wstring toma(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

class CopypasteTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The functions given to the clipboard are plain functions without access to the fixture,
        // so they reach its members through these globals.
        g_vivos = &vivos_;
        g_liberando = &liberando_;
    }

    void TearDown() override
    {
        // The clipboard's destruction at exit, with what it still holds.
        ubatexit_ejecuta_ahora();
        // Only the arrays go here; the objects they point to are listed in propios_ and are
        // deleted by the next loop.
        for (ArrPuntero *arr : arrays_)
            arr_DestruyePuntero(&arr);
        // A test may have destroyed some of its objects already, so only those still in the set
        // are deleted. Whatever remains in the set afterwards belongs to nobody and counts as a
        // leak.
        for (Obj *obj : propios_)
            if (vivos_.erase(obj) != 0)
                delete obj;
        EXPECT_TRUE(vivos_.empty()) << vivos_.size() << " objects left alive";
        for (Obj *obj : vivos_)
            delete obj;
        // Cleared only now because the destruction at exit, run above, can still call i_destruye,
        // which uses both pointers.
        g_vivos = nullptr;
        g_liberando = nullptr;
        // The language is not part of the fixture, so a test that leaves it at 8 would change the
        // texts expected by the next one.
        msidioma_establece_idioma(0);
        VstTestToolkit::TearDown();
    }

    // An object the test keeps (released at the end if still alive).
    Obj *propio(int valor)
    {
        // As these objects stay alive in the test's hands, many tests compare vivos_.size() with
        // propios_.size(): equal sizes mean that the clipboard holds no object, and one more means
        // that it holds a single copy.
        Obj *obj = i_nuevo(valor);
        propios_.push_back(obj);
        return obj;
    }

    // A new array of new objects with these values.
    ArrPuntero *objetos(const std::vector<int> &valores)
    {
        // The caller must dispose of both the array and its objects: either by cutting them, which
        // hands them to the clipboard, or by listing them in arrays_ and propios_.
        ArrPuntero *arr = arr_CreaPuntero(0);
        for (int v : valores)
            arr_AppendPuntero(arr, i_nuevo(v));
        return arr;
    }

    // Give dato for a single object or datos for several, leaving the other null. The caller keeps
    // what it passes, since the clipboard stores copies made with i_copia.
    void copia(const void *dato, const ArrPuntero *datos, const char *tipo = "Obj", const char *subtipo = nullptr,
               ubulong modo_cut = 0, const wchar_t *descripcion = L"")
    {
        copypaste_nousar_copy(descripcion, tipo, subtipo, dato, datos, i_copia, nullptr, i_destruye, nullptr,
                              nullptr, modo_cut);
    }

    // Takes addresses because a cut takes the contents over and sets the caller's pointer to null.
    // No copy function is passed, as the objects themselves are handed on.
    void corta(void **dato, ArrPuntero **datos, ubulong modo_cut = 0, const char *subtipo = nullptr)
    {
        copypaste_nousar_cut(L"", "Obj", subtipo, dato, datos, i_destruye, nullptr, nullptr, modo_cut);
    }

    // The values of an array handed out by the clipboard; the objects and the
    // array are released.
    std::vector<int> valores(ArrPuntero *arr)
    {
        // Releasing each object through i_destruye also checks ownership: if the clipboard still
        // held one of them, its later destruction would be reported as a second one.
        std::vector<int> v;
        for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++) {
            void *obj = arr_GetPuntero(arr, i);
            v.push_back(static_cast<Obj *>(obj)->valor);
            i_destruye(&obj);
        }
        arr_DestruyePuntero(&arr);
        return v;
    }

    // Reads the value and releases the object. A paste that gave nothing yields -1, which no test
    // uses as a value, so the comparison fails instead of dereferencing null.
    int suelta(void *obj)
    {
        if (obj == nullptr)
            return -1;
        int v = static_cast<Obj *>(obj)->valor;
        i_destruye(&obj);
        return v;
    }

    std::set<Obj *> vivos_;
    std::vector<UBBOOL> liberando_;
    // Entries are not removed when an object is destroyed early, so a pointer here may be stale;
    // look it up in vivos_ before using it.
    std::vector<Obj *> propios_;
    std::vector<ArrPuntero *> arrays_;
};

TEST_F(CopypasteTest, QuestionsBeforeTheClipboardExistsAnswerNo)
{
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), FALSO);
    EXPECT_EQ(copypaste_ejecutandose_libera_copypaste(), FALSO);
    EXPECT_EQ(toma(copypaste_tooltip_paste()), L"Pegar");
}

TEST_F(CopypasteTest, CopyingNothingEmptiesTheClipboard)
{
    struct Caso {
        bool con_array_vacio;
    };
    // The two ways of copying nothing: no object and no array, or an array without elements. Each
    // pass first stores a real copy, so there is something to be emptied.
    for (const Caso caso : {Caso{false}, Caso{true}}) {
        copia(propio(1), nullptr);
        // The extra one is the clipboard's own copy: 2 against 1 + 1 in the first pass, 3 against
        // 2 + 1 in the second, as each pass adds an object of the test's own.
        EXPECT_EQ(vivos_.size(), propios_.size() + 1);
        ArrPuntero *vacio = caso.con_array_vacio ? arr_CreaPuntero(0) : nullptr;
        copia(nullptr, vacio);
        if (vacio != nullptr)
            arr_DestruyePuntero(&vacio);
        EXPECT_EQ(vivos_.size(), propios_.size()) << "the previous copy is destroyed";
        EXPECT_EQ(copypaste_es_tipo_origen_copy(), FALSO);
        // 7 is a mark: finding it unchanged after the paste shows that the flag was not written.
        UBBOOL copia_flag = 7;
        EXPECT_EQ(copypaste_nousar_paste("Obj", &copia_flag), nullptr);
        EXPECT_EQ(copia_flag, 7) << "not written from an empty clipboard";
        EXPECT_EQ(valores(copypaste_nousar_paste_array("Obj", nullptr)), std::vector<int>{});
        EXPECT_EQ(copypaste_nousar_hay_dato_compatible("Obj", nullptr), FALSO);
    }
}

TEST_F(CopypasteTest, CuttingAnEmptyArrayDestroysItAndHoldsNothing)
{
    copia(propio(1), nullptr);
    ArrPuntero *vacio = arr_CreaPuntero(0);
    // Both addresses are given but neither leads to an object: one points to a null pointer, the
    // other to an empty array. The copy stored before must still be dropped.
    void *sin_objeto = nullptr;
    corta(&sin_objeto, &vacio);
    EXPECT_EQ(vacio, nullptr);
    EXPECT_EQ(vivos_.size(), propios_.size());
    EXPECT_EQ(copypaste_nousar_paste("Obj", nullptr), nullptr);
    EXPECT_EQ(copypaste_nousar_hay_dato_compatible("Obj", nullptr), FALSO);
}

TEST_F(CopypasteTest, CopiedContentsGiveANewCopyOnEveryPaste)
{
    Obj *original = propio(5);
    copia(original, nullptr);
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), CIERTO);
    original->valor = 6; // the clipboard holds a copy of its own
    // Starting with the original makes the insertion below fail if a paste returns the caller's
    // own object, as well as when two pastes return the same one.
    std::set<void *> vistos = {original};
    std::vector<void *> pegados;
    for (int vez = 0; vez < 2; vez++) {
        UBBOOL como_copia = FALSO;
        void *obj = copypaste_nousar_paste("Obj", &como_copia);
        ASSERT_NE(obj, nullptr);
        // Both pasted objects are kept alive until the loop ends. Released earlier, the address of
        // the first could be reused for the second and look like a repeated object.
        pegados.push_back(obj);
        EXPECT_TRUE(vistos.insert(obj).second) << "paste " << vez << " gave an object already seen";
        EXPECT_EQ(static_cast<Obj *>(obj)->valor, 5);
        EXPECT_EQ(como_copia, CIERTO);
    }
    for (void *obj : pegados)
        suelta(obj);
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), CIERTO);

    ArrPuntero *datos = objetos({1, 2, 3});
    arrays_.push_back(datos);
    // The copy leaves these objects with the test, so they are listed for TearDown to delete; the
    // array itself was listed just above.
    for (ubulong i = 0; i < arr_NumElemsPuntero(datos); i++)
        propios_.push_back(static_cast<Obj *>(arr_GetPuntero(datos, i)));
    copia(nullptr, datos);
    EXPECT_EQ(valores(copypaste_nousar_paste_array("Obj", nullptr)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(valores(copypaste_nousar_paste_array("Obj", nullptr)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", nullptr)), 1) << "a single paste copies the first";
}

TEST_F(CopypasteTest, CutContentsAreHandedOverOnce)
{
    Obj *obj = i_nuevo(8);
    void *dato = obj;
    corta(&dato, nullptr);
    EXPECT_EQ(dato, nullptr);
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), FALSO);
    void *pegado = copypaste_nousar_paste("Obj", nullptr);
    EXPECT_EQ(pegado, obj) << "the very object that was cut";
    suelta(pegado);
    EXPECT_EQ(copypaste_nousar_paste("Obj", nullptr), nullptr);

    ArrPuntero *datos = objetos({1, 2});
    // The cut sets datos to null, so the address is saved beforehand to recognise the array when
    // it comes back.
    ArrPuntero *mismo = datos;
    corta(nullptr, &datos);
    EXPECT_EQ(datos, nullptr);
    ArrPuntero *arr = copypaste_nousar_paste_array("Obj", nullptr);
    EXPECT_EQ(arr, mismo) << "the held array itself";
    EXPECT_EQ(valores(arr), (std::vector<int>{1, 2}));
    EXPECT_EQ(valores(copypaste_nousar_paste_array("Obj", nullptr)), std::vector<int>{});

    // A cut object pasted as an array comes as an array of one.
    dato = i_nuevo(4);
    corta(&dato, nullptr);
    EXPECT_EQ(valores(copypaste_nousar_paste_array("Obj", nullptr)), std::vector<int>{4});
}

TEST_F(CopypasteTest, ASinglePasteOfACutArrayReturnsTheFirstAndDestroysTheRest)
{
    ArrPuntero *datos = objetos({1, 2, 3});
    // Read before the cut, because datos is null afterwards and the first element could no longer
    // be reached.
    void *primero = arr_GetPuntero(datos, 0);
    corta(nullptr, &datos);
    // Still three: the cut made no copies, and this test keeps no objects of its own.
    EXPECT_EQ(vivos_.size(), 3u);
    void *pegado = copypaste_nousar_paste("Obj", nullptr);
    EXPECT_EQ(pegado, primero);
    EXPECT_EQ(vivos_.size(), 1u) << "the other two are destroyed";
    suelta(pegado);
    EXPECT_EQ(copypaste_nousar_paste("Obj", nullptr), nullptr);
}

TEST_F(CopypasteTest, ConvertedCopiesAreHandedOverOnce)
{
    copia(propio(3), nullptr);
    copypaste_convierte_copy_en_cut();
    EXPECT_EQ(copypaste_es_tipo_origen_copy(), FALSO);
    // The copy made at copying time is now handed over itself, so the following paste finds the
    // clipboard empty, as after a cut.
    EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", nullptr)), 3);
    EXPECT_EQ(copypaste_nousar_paste("Obj", nullptr), nullptr);
    copypaste_convierte_copy_en_cut(); // empty stays empty
    EXPECT_EQ(copypaste_nousar_hay_dato_compatible("Obj", nullptr), FALSO);
}

TEST_F(CopypasteTest, AnotherKindFindsNothingAndLeavesTheContents)
{
    copia(propio(2), nullptr, "Obj");
    UBBOOL como_copia = 7;
    EXPECT_EQ(copypaste_nousar_paste("Otro", &como_copia), nullptr);
    EXPECT_EQ(como_copia, 7);
    EXPECT_EQ(valores(copypaste_nousar_paste_array("Otro", &como_copia)), std::vector<int>{});
    EXPECT_EQ(como_copia, 7);
    // The failed pastes of another kind neither consumed nor destroyed the contents, which are
    // still there for the right kind.
    EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", nullptr)), 2);
}

TEST_F(CopypasteTest, CompatibilityComparesKindsAndSubKinds)
{
    struct Caso {
        const char *sub_guardado;
        const char *tipo;
        const char *sub;
        UBBOOL compatible;
    };
    // A null sub-kind and an empty one count as the same, on either side. Otherwise the sub-kinds
    // must match exactly, including case, and the kind must match too.
    const Caso casos[] = {
        {nullptr, "Obj", nullptr, CIERTO}, {nullptr, "Otro", nullptr, FALSO}, {nullptr, "Obj", "", CIERTO},
        {nullptr, "Obj", "a", FALSO},      {"", "Obj", nullptr, CIERTO},     {"", "Obj", "", CIERTO},
        {"", "Otro", "", FALSO},           {"", "Obj", "a", FALSO},          {"a", "Obj", nullptr, FALSO},
        {"a", "Obj", "", FALSO},           {"a", "Obj", "a", CIERTO},        {"a", "Otro", "a", FALSO},
        {"a", "Obj", "b", FALSO},          {"a", "Obj", "A", FALSO},
    };
    Obj *obj = propio(1);
    for (const Caso &caso : casos) {
        // Each copy replaces the contents of the previous row, so the rows don't depend on one
        // another.
        copia(obj, nullptr, "Obj", caso.sub_guardado);
        EXPECT_EQ(copypaste_nousar_hay_dato_compatible(caso.tipo, caso.sub), caso.compatible)
            << (caso.sub_guardado ? caso.sub_guardado : "NULL") << " / " << caso.tipo << " "
            << (caso.sub ? caso.sub : "NULL");
        // A paste compares the kind only.
        EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", nullptr)), 1);
    }
}

TEST_F(CopypasteTest, CutObjectsAreMovedOnlyInsideTheWorkTheyCameFrom)
{
    struct Caso {
        ubulong modo_cut;
        const wchar_t *obra_al_cortar;
        const wchar_t *obra_al_pegar;
        UBBOOL como_copia;
    };
    // With modo_cut 0 the objects count as moved when both paths are equal ignoring case, null and
    // empty being equal; with different paths they count as copies. With modo_cut 1 they count as
    // copies even in the same work.
    const Caso casos[] = {
        {0, L"C:\\Obras\\Puente.obr", L"c:\\obras\\PUENTE.OBR", FALSO},
        {0, L"C:\\Obras\\Puente.obr", L"C:\\Obras\\Nave.obr", CIERTO},
        {0, nullptr, L"", FALSO},
        {0, L"", L"C:\\Obras\\Nave.obr", CIERTO},
        {1, L"C:\\Obras\\Puente.obr", L"C:\\Obras\\Puente.obr", CIERTO},
        {1, L"C:\\Obras\\Puente.obr", L"C:\\Obras\\Nave.obr", CIERTO},
    };
    for (const Caso &caso : casos) {
        copypaste_set_path_obra_actual(caso.obra_al_cortar);
        void *dato = i_nuevo(1);
        corta(&dato, nullptr, caso.modo_cut);
        // Changing the path between cut and paste shows that the clipboard remembers the work in
        // force at the cut and compares it with the one at the paste.
        copypaste_set_path_obra_actual(caso.obra_al_pegar);
        UBBOOL como_copia = 7;
        EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", &como_copia)), 1);
        EXPECT_EQ(como_copia, caso.como_copia) << caso.modo_cut << " " << (caso.obra_al_pegar);
    }
    // Copies are always copies, whatever the work.
    copypaste_set_path_obra_actual(L"A");
    copia(propio(1), nullptr);
    UBBOOL como_copia = FALSO;
    EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", &como_copia)), 1);
    EXPECT_EQ(como_copia, CIERTO);
}

TEST_F(CopypasteTest, FunctionsWithTheExtraDatumReceiveIt)
{
    int extra = 100;
    copypaste_nousar_copy(nullptr, "Obj", nullptr, propio(1), nullptr, nullptr, i_copia_1, nullptr, i_destruye_1,
                          &extra, 0);
    // 1 becomes 101 when copied into the clipboard and 201 when copied out. The pasted object is
    // released with i_destruye, which leaves the datum at 100.
    EXPECT_EQ(suelta(copypaste_nousar_paste("Obj", nullptr)), 201) << "copied twice, 100 added each time";
    // Emptied inside the test because the clipboard keeps the address of extra, a local variable
    // that no longer exists when TearDown runs the destruction at exit.
    copypaste_vacia();
    EXPECT_EQ(extra, 101) << "the held copy destroyed with the datum";
}

TEST_F(CopypasteTest, MissingFunctionsAreCallersErrorsAndKeepTheCallersObjects)
{
    struct Caso {
        const char *que;
        copypaste_func_copia_t copia;
        copypaste_func_copia_1_t copia_1;
        copypaste_func_destruye_t destruye;
        const char *fallo;
    };
    // The last field is the literal text of the failed assertion, so rewording those conditions in
    // the clipboard's code means updating it here.
    const Caso casos[] = {
        {"copy without a copy function", nullptr, nullptr, i_destruye, "(g_copypaste->func_copia_1) != NULL"},
        {"copy with both copy functions", i_copia, i_copia_1, i_destruye, "g_copypaste->func_copia_1 == NULL"},
        {"copy without a destroy function", i_copia, nullptr, nullptr, "(copypaste->func_destruye_1) != NULL"},
    };
    Obj *obj = propio(1);
    for (const Caso &caso : casos) {
        try {
            copypaste_nousar_copy(L"", "Obj", nullptr, obj, nullptr, caso.copia, caso.copia_1, caso.destruye,
                                  nullptr, nullptr, 0);
            ADD_FAILURE() << caso.que << ": no internal error";
        } catch (const ubassert::ErrorInterno &e) {
            EXPECT_STREQ(e.expresion(), caso.fallo) << caso.que;
        }
        EXPECT_EQ(vivos_.size(), propios_.size()) << caso.que << ": no copy made";
    }
    void *dato = i_nuevo(2);
    void *guardado = dato;
    try {
        copypaste_nousar_cut(L"", "Obj", nullptr, &dato, nullptr, nullptr, nullptr, nullptr, 0);
        ADD_FAILURE() << "cut without a destroy function: no internal error";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "(copypaste->func_destruye_1) != NULL");
    }
    // The failure has to come before the caller's pointer is cleared; otherwise the object would
    // be lost to both sides.
    EXPECT_EQ(dato, guardado) << "the caller keeps its object";
    // Made with i_nuevo and not listed in propios_, so left alone it would be reported as still
    // alive at the end.
    suelta(dato);
}

TEST_F(CopypasteTest, TooltipNamesTheContents)
{
    struct Caso {
        ubulong idioma;
        bool con_contenido;
        const wchar_t *descripcion;
        const wchar_t *tooltip;
    };
    // A null description gives the bare word even with contents, while an empty one still gets the
    // parentheses, with the two inner spaces side by side.
    const Caso casos[] = {
        {0, false, nullptr, L"Pegar"},      {0, true, L"", L"Pegar (  )"},
        {0, true, L"2 filas", L"Pegar ( 2 filas )"}, {0, true, nullptr, L"Pegar"},
        {8, true, L"2 rows", L"Paste ( 2 rows )"},   {8, false, nullptr, L"Paste"},
    };
    Obj *obj = propio(1);
    for (const Caso &caso : casos) {
        msidioma_establece_idioma(caso.idioma);
        if (caso.con_contenido)
            copia(obj, nullptr, "Obj", nullptr, 0, caso.descripcion);
        else
            copypaste_vacia();
        EXPECT_EQ(toma(copypaste_tooltip_paste()), caso.tooltip);
    }
}

TEST_F(CopypasteTest, TextsAndIconsOfTheCommands)
{
    struct Caso {
        ubulong idioma;
        const wchar_t *copiar, *cortar, *pegar;
    };
    for (const Caso &caso : {Caso{0, L"Copiar", L"Cortar", L"Pegar"}, Caso{8, L"Copy", L"Cut", L"Paste"}}) {
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(toma(copypaste_texto_copy()), caso.copiar);
        EXPECT_EQ(toma(copypaste_texto_cut()), caso.cortar);
        EXPECT_EQ(toma(copypaste_texto_paste()), caso.pegar);
    }
    // Walks over the four icon functions themselves; each image returned belongs to the caller,
    // who destroys it.
    for (Imagen_t *(*icono)(void) :
         {copypaste_icono_copy, copypaste_icono_cut, copypaste_icono_delete, copypaste_icono_paste}) {
        Imagen_t *imagen = icono();
        ASSERT_NE(imagen, nullptr);
        ubulong ancho = 0, alto = 0;
        imagen_getDimension(imagen, &ancho, &alto);
        EXPECT_EQ(ancho, 16u);
        EXPECT_EQ(alto, 16u);
        imagen_destruye(&imagen);
    }
}

TEST_F(CopypasteTest, DestructionAtExitReleasesTheContentsAndTellsTheDestroyFunctions)
{
    // emplace_back returns a reference to the stored pointer, so the array is already listed for
    // release when it is copied.
    copia(nullptr, arrays_.emplace_back(objetos({1, 2})));
    for (ubulong i = 0; i < 2; i++)
        propios_.push_back(static_cast<Obj *>(arr_GetPuntero(arrays_.back(), i)));
    copypaste_vacia();
    // Two entries, one for each copy the clipboard held; the test's own two objects are still
    // alive.
    EXPECT_EQ(liberando_, (std::vector<UBBOOL>{FALSO, FALSO})) << "an ordinary emptying";
    // Cleared so that the next check sees only the destruction of the cut object.
    liberando_.clear();
    void *dato = i_nuevo(3);
    corta(&dato, nullptr);
    // Runs the exit work in the middle of the test; TearDown runs it again, for the clipboard made
    // anew by the last paste.
    ubatexit_ejecuta_ahora();
    EXPECT_EQ(liberando_, std::vector<UBBOOL>{CIERTO}) << "the destruction at exit";
    EXPECT_EQ(vivos_.size(), propios_.size());
    // Gone: the questions answer no again and a new use makes it anew.
    EXPECT_EQ(copypaste_ejecutandose_libera_copypaste(), FALSO);
    EXPECT_EQ(copypaste_nousar_paste("Obj", nullptr), nullptr);
}

} // namespace
