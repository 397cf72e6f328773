// Id-order paths over a small tree of the test's own: paths built, found
// again (also after the tree changed), printed, stored and read back, and
// stored steps from outside refused.
#include "base/vst_test_base.h"

#include <vestrol/idorden.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a small tree in memory and hands it to the id-order functions as opaque pointers, which
// they can only read through the get_* callbacks and es_contenedor below. Paths are compared as
// plain lists of id and order, converted by pasos_de and ruta_de, and each test frees the paths it
// receives. The fixture rebuilds the same tree for each test, so a test may alter nodes freely.
// The later tests write steps through a save handle into memory or a text file, read them back,
// and convert paths held as two parallel arrays.
struct Nodo {
    std::string id;
    Nodo *padre = nullptr;
    std::vector<Nodo *> hijos; // a nullptr is an empty place
    bool contenedor = true;
};

// The tree owns its nodes; nodes are named "id#n" in the test to tell equal ids apart.
class Arbol {
public:
    // Appends the new node to its parent's list, so the order of the calls is the order of the
    // siblings, and with it the order number of equal ids. A null parent makes a root.
    Nodo *nodo(const std::string &id, Nodo *padre)
    {
        // Each node is allocated separately, so the raw pointers in padre and hijos stay valid
        // when this vector grows.
        nodos_.push_back(std::make_unique<Nodo>());
        Nodo *n = nodos_.back().get();
        n->id = id;
        n->padre = padre;
        if (padre != nullptr)
            padre->hijos.push_back(n);
        return n;
    }

private:
    std::vector<std::unique_ptr<Nodo>> nodos_;
};

// The root returns nullptr, which marks the top of the tree.
void *get_padre(void *item)
{
    return static_cast<Nodo *>(item)->padre;
}

// The text still belongs to the node; it is valid only while the node lives and its id is not
// changed.
const char *get_id(void *item)
{
    return static_cast<Nodo *>(item)->id.c_str();
}

// Empty places are counted too, so an index below this number may still yield a null child.
ubulong get_num_hijos(void *item)
{
    return static_cast<ubulong>(static_cast<Nodo *>(item)->hijos.size());
}

// at() throws on an index past the end, so a search that overruns the count fails the test instead
// of reading stray memory.
void *get_hijo(void *item, ubulong indice)
{
    return static_cast<Nodo *>(item)->hijos.at(indice);
}

UBBOOL es_contenedor(void *item)
{
    return static_cast<Nodo *>(item)->contenedor ? CIERTO : FALSO;
}

using Pasos = std::vector<std::pair<std::string, ubulong>>;

// Copies the steps into plain values, so a whole path can be compared in one EXPECT_EQ and the
// result outlives the path.
Pasos pasos_de(const ArrPuntero *ruta)
{
    Pasos pasos;
    for (ubulong i = 0; i < arr_NumElemsPuntero(ruta); i++) {
        const idorden_t *p = arr_GetPunteroConTipo(ruta, i, idorden_t);
        pasos.emplace_back(p->id, p->orden);
    }
    return pasos;
}

// Frees the steps as well as the array; arr_DestruyePuntero alone is used in these tests only for
// arrays with no steps.
void destruye_ruta(ArrPuntero **ruta)
{
    arr_DestruyeEstructurasConTipo(ruta, idorden_destruye, idorden_t);
}

// The array holds the steps made by idorden_crea, and the caller frees both with destruye_ruta.
// Ids must not be empty and orders must be below IDORDEN_ORDEN_MAXIMO, or idorden_crea reports an
// internal error.
ArrPuntero *ruta_de(const Pasos &pasos)
{
    ArrPuntero *ruta = arr_CreaPuntero(0);
    for (const auto &p : pasos)
        arr_AppendPuntero(ruta, idorden_crea(p.first.c_str(), p.second));
    return ruta;
}

ArrPuntero *construye(Nodo *nodo)
{
    ArrPuntero *ruta = nullptr;
    idorden_creaRuta(nodo, &ruta, get_padre, get_id, get_num_hijos, get_hijo);
    return ruta;
}

// The path can be freed before returning because the item found is a node of the tree, not part of
// the path.
Nodo *busca(Nodo *raiz, const Pasos &pasos, idorden_func_es_contenedor_t contenedor = nullptr)
{
    ArrPuntero *ruta = ruta_de(pasos);
    void *item = idorden_no_usar_obten_hijo(raiz, ruta, get_id, contenedor, get_num_hijos, get_hijo);
    destruye_ruta(&ruta);
    return static_cast<Nodo *>(item);
}

// r [ a [ x ], b, (empty place), a [ x, y [ x ] ], c ]
class IdOrdenTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        r = arbol.nodo("r", nullptr);
        a1 = arbol.nodo("a", r);
        x1 = arbol.nodo("x", a1);
        b = arbol.nodo("b", r);
        // Added by hand because nodo() always creates a node. The children of r are then a1 at
        // index 0, b at 1, the empty place at 2, a2 at 3 and c at 4.
        r->hijos.push_back(nullptr);
        a2 = arbol.nodo("a", r);
        x2 = arbol.nodo("x", a2);
        y = arbol.nodo("y", a2);
        x3 = arbol.nodo("x", y);
        c = arbol.nodo("c", r);
    }

    Arbol arbol;
    // Borrowed pointers; arbol owns the nodes.
    Nodo *r, *a1, *x1, *b, *a2, *x2, *y, *x3, *c;
};

TEST_F(IdOrdenTest, APathNamesEachStepByItsIdAndItsOrderAmongEqualIds)
{
    // The order counts earlier siblings with the same id, not positions: a2 is at index 3 of r,
    // but only a1 shares its id, so its step is ("a", 1). The root has no siblings and gets 0.
    struct Caso {
        const char *nombre;
        Nodo *nodo;
        Pasos pasos;
    } casos[] = {
        {"the root", r, {{"r", 0}}},
        {"first a", a1, {{"r", 0}, {"a", 0}}},
        {"b between the two a", b, {{"r", 0}, {"b", 0}}},
        {"second a, past an empty place", a2, {{"r", 0}, {"a", 1}}},
        {"x under the first a", x1, {{"r", 0}, {"a", 0}, {"x", 0}}},
        {"x under the second a", x2, {{"r", 0}, {"a", 1}, {"x", 0}}},
        {"deepest x", x3, {{"r", 0}, {"a", 1}, {"y", 0}, {"x", 0}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Nodo *nodo = caso.nodo;
        ArrPuntero *ruta = construye(nodo);
        EXPECT_EQ(pasos_de(ruta), caso.pasos);
        // Building and finding must be inverse: walking down from r by the same ids and orders has
        // to reach the very node the path was built from, not another with an equal id.
        EXPECT_EQ(idorden_no_usar_obten_hijo(r, ruta, get_id, nullptr, get_num_hijos, get_hijo), nodo)
            << "the path finds its item again";
        destruye_ruta(&ruta);
    }
}

// A node that its parent no longer lists gets one past the last sibling of its id.
TEST_F(IdOrdenTest, ANodeMissingFromItsParentIsOnePastItsSiblingsOfTheSameId)
{
    Nodo suelto;
    suelto.id = "a";
    // The parent is set without adding the node to r's list, so the upward walk works but the node
    // is not found among its siblings. The two listed "a" nodes hold orders 0 and 1, which leaves
    // 2 for this one.
    suelto.padre = r;
    ArrPuntero *ruta = construye(&suelto);
    EXPECT_EQ(pasos_de(ruta), (Pasos{{"r", 0}, {"a", 2}}));
    destruye_ruta(&ruta);
}

TEST_F(IdOrdenTest, FindingAPathThatNoLongerMatches)
{
    // When the root id matches but a later step does not, the whole tree is searched for the last
    // id alone, ignoring its order. For r, a#2, x#0 there is no third "a", so the search for "x"
    // returns x1, the first in the tree. A wrong root id stops everything before that fallback.
    struct Caso {
        const char *nombre;
        Pasos pasos;
        Nodo *esperado; // nullptr: nothing found
    } casos[] = {
        {"another root id finds nothing, though the last id exists", {{"q", 0}, {"a", 0}, {"x", 0}}, nullptr},
        {"a missing middle step falls back to the first x, children first", {{"r", 0}, {"z", 0}, {"x", 0}},
         x1},
        {"an order past the siblings falls back", {{"r", 0}, {"a", 2}, {"x", 0}}, x1},
        {"a step below a leaf falls back to the last id", {{"r", 0}, {"b", 0}, {"y", 0}}, y},
        {"an id that exists nowhere finds nothing", {{"r", 0}, {"a", 0}, {"w", 0}}, nullptr},
        {"the root alone", {{"r", 0}}, r},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(busca(r, caso.pasos), caso.esperado);
    }
    ArrPuntero *vacia = arr_CreaPuntero(0);
    // An empty path has neither a root id to compare nor a last id to fall back on, so the result
    // is null rather than the root.
    EXPECT_EQ(idorden_no_usar_obten_hijo(r, vacia, get_id, nullptr, get_num_hijos, get_hijo), nullptr);
    arr_DestruyePuntero(&vacia);
}

TEST_F(IdOrdenTest, SearchByIdLooksAtChildrenBeforeTheirParent)
{
    // The nodes are visited in the order x1, a1, b, x2, x3, y, otraR, a2, c, r. That is why "r"
    // yields the new node, and why "a" yields a1 before a2.
    Nodo *otraR = arbol.nodo("r", a2); // an "r" deep inside the tree is found before the root itself
    struct Caso {
        const char *id;
        Nodo *esperado;
    } casos[] = {{"x", x1}, {"y", y}, {"a", a1}, {"r", otraR}, {"c", c}, {"w", nullptr}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.id);
        EXPECT_EQ(idorden_buscaItem(r, caso.id, nullptr, get_num_hijos, get_id, get_hijo), caso.esperado);
    }
}

// A node the container test turns down is a leaf to the search: its children
// are not looked at, but it may still be the answer.
TEST_F(IdOrdenTest, TheContainerTestStopsTheSearchAtANode)
{
    // With a1 closed, x1 beneath it is out of reach and the next "x" in search order is x2, while
    // "a" still finds a1 itself.
    a1->contenedor = false;
    struct Caso {
        const char *id;
        Nodo *esperado;
    } casos[] = {{"x", x2}, {"a", a1}, {"y", y}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.id);
        EXPECT_EQ(idorden_buscaItem(r, caso.id, es_contenedor, get_num_hijos, get_id, get_hijo), caso.esperado);
    }
    // No "z" exists under r, so this path can only be resolved by the fallback, which would return
    // x1 if it ignored the container test.
    EXPECT_EQ(busca(r, {{"r", 0}, {"z", 0}, {"x", 0}}, es_contenedor), x2) << "the fallback honours it too";
}

TEST_F(IdOrdenTest, APathPrintsEachIdFollowedByABackslashAndASpace)
{
    // The separator also follows the last id, and the order is not printed: b with order 3 gives
    // the same text as b with order 0.
    struct Caso {
        Pasos pasos;
        const char *texto;
    } casos[] = {
        {{{"a", 0}}, "a\\ "},
        {{{"a", 0}, {"b", 3}, {"c", 1}}, "a\\ b\\ c\\ "},
        {{{"ventana principal", 0}, {"ok", 0}}, "ventana principal\\ ok\\ "},
    };
    for (const Caso &caso : casos) {
        ArrPuntero *ruta = ruta_de(caso.pasos);
        char *texto = idorden_textoRuta(ruta);
        EXPECT_STREQ(texto, caso.texto);
        // The text is handed over to the caller, who frees it with ubixstr_destruye.
        ubixstr_destruye(&texto);
        destruye_ruta(&ruta);
    }
    ArrPuntero *vacia = arr_CreaPuntero(0);
    EXPECT_ERROR_INTERNO(idorden_textoRuta(vacia), "numElems > 0");
    arr_DestruyePuntero(&vacia);
}

TEST_F(IdOrdenTest, TheIdIsAppendedToAWideText)
{
    idorden_t *paso = idorden_crea("boton", 2);
    // Starting from nullptr checks that the first call creates the text; the second must extend
    // it. The address is passed because the call has to set the caller's pointer.
    wchar_t *texto = nullptr;
    idorden_concatenaTexto(paso, &texto);
    EXPECT_STREQ(texto, L"boton");
    idorden_concatenaTexto(paso, &texto);
    EXPECT_STREQ(texto, L"botonboton");
    widestr_destruye(&texto);
    idorden_destruye(&paso);
    EXPECT_EQ(paso, nullptr);
}

TEST_F(IdOrdenTest, ACopyIsEqualAndIndependent)
{
    idorden_t *paso = idorden_crea("a", 7);
    idorden_t *copia = idorden_copia(paso);
    // Compares addresses, not characters: the copy must have its own id, since the original's is
    // released with it a few lines below.
    EXPECT_NE(copia->id, paso->id);
    EXPECT_STREQ(copia->id, "a");
    EXPECT_EQ(copia->orden, 7u);
    idorden_destruye(&paso);
    // Reads the copy after the original is gone, which would fail if the two shared the id.
    EXPECT_STREQ(copia->id, "a");
    idorden_destruye(&copia);
}

TEST_F(IdOrdenTest, InvalidStepsAndArgumentsAreTheProgramsFaults)
{
    // Stays null through the refused calls, as the last check confirms, so there is no path to
    // free here.
    ArrPuntero *ruta = nullptr;
    EXPECT_ERROR_INTERNO(idorden_crea("", 0), "id[0] != '\\0'");
    EXPECT_ERROR_INTERNO(idorden_crea(nullptr, 0), "(id) != NULL");
    // The limit is exclusive: 99999 is the highest order accepted and 100000 is refused.
    EXPECT_ERROR_INTERNO(idorden_crea("a", IDORDEN_ORDEN_MAXIMO), "orden < IDORDEN_ORDEN_MAXIMO");
    EXPECT_ERROR_INTERNO(idorden_creaRuta(r, nullptr, get_padre, get_id, get_num_hijos, get_hijo), "(ruta) != NULL");
    EXPECT_ERROR_INTERNO(idorden_creaRuta(nullptr, &ruta, get_padre, get_id, get_num_hijos, get_hijo),
                         "(item) != NULL");
    EXPECT_ERROR_INTERNO(idorden_buscaItem(r, nullptr, nullptr, get_num_hijos, get_id, get_hijo), "(id) != NULL");
    EXPECT_EQ(ruta, nullptr);
}

// ---------------------------------------------------------------------------
// Stored form

std::string bytes_de(const std::function<void(ubixsave_t *)> &graba)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    graba(w);
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    // The length is passed explicitly because the stored form contains zero bytes, and the copy is
    // made before the memory file that holds the data is destroyed.
    std::string bytes(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return bytes;
}

// The step read from the bytes ("NULL" when refused) and whether the handle is in error.
std::pair<std::string, bool> lee(const std::string &bytes)
{
    fichmem_t *fm = fichmem_crea_con_datos(bytes.data(), bytes.size());
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    idorden_t *paso = idorden_lee(h);
    // The step is turned into text here because it is destroyed before returning; for example, id
    // "a" with order 7 becomes "a#7".
    std::string res = paso == nullptr ? "NULL" : std::string(paso->id) + "#" + std::to_string(paso->orden);
    // The error state has to be read while the handle is still open.
    bool error = ubixsave_hay_error(h) == CIERTO;
    if (paso != nullptr)
        idorden_destruye(&paso);
    // The handle reads from fm, so it is closed before fm is destroyed.
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);
    return {res, error};
}

TEST_F(IdOrdenTest, AStoredStepReadsBackInBinaryAndTextForm)
{
    // Takes the highest valid order and an id containing a backslash, the character that ends each
    // id in a printed path, to show that storing does not treat it as a separator.
    idorden_t *paso = idorden_crea("ventana\\ok", IDORDEN_ORDEN_MAXIMO - 1);
    std::string bytes = bytes_de([&](ubixsave_t *w) { idorden_graba(paso, w); });
    // The id has 10 characters, hence 0A in the lowest of four length bytes, least significant
    // first. The explicit 5 keeps std::string from stopping at the first zero byte.
    EXPECT_EQ(bytes.substr(0, 5), std::string("\0\x0A\0\0\0", 5)) << "version 0, then the id's length";
    EXPECT_EQ(lee(bytes), std::make_pair(std::string("ventana\\ok#99999"), false));

    std::string ruta = (carpeta() / "paso.txt").string();
    FILE *f = std::fopen(ruta.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    ubixsave_t *w = ubixsave_registra_txt(f, CIERTO);
    idorden_graba(paso, w);
    // The writing handle is released before the rewind, so that everything is in the stream before
    // the same FILE is read from the start.
    ubixsave_libera(&w);
    std::rewind(f);
    ubixsave_t *r = ubixsave_registra_txt(f, CIERTO);
    idorden_t *leido = idorden_lee(r);
    // Ends the test here on null, since the lines below dereference the step.
    ASSERT_NE(leido, nullptr);
    EXPECT_STREQ(leido->id, paso->id);
    EXPECT_EQ(leido->orden, paso->orden);
    ubixsave_libera(&r);
    std::fclose(f);
    idorden_destruye(&leido);
    idorden_destruye(&paso);
}

// Stored steps come from recordings: a damaged one is refused, leaving nothing behind.
TEST_F(IdOrdenTest, ADamagedStoredStepIsRefused)
{
    // A valid step is version 0, a non-empty id and an order below the maximum, written in that
    // order. Most cases spoil just one of these, so a refusal can be traced to a single check.
    struct Caso {
        const char *nombre;
        std::function<void(ubixsave_t *)> graba;
    } casos[] = {
        {"another version", [](ubixsave_t *w) {
             ubixsave_graba_uchar(1, w);
             ubixsave_graba_cadena("a", w);
             ubixsave_graba_ulong(0, w);
         }},
        {"an empty id", [](ubixsave_t *w) {
             ubixsave_graba_uchar(0, w);
             ubixsave_graba_cadena("", w);
             ubixsave_graba_ulong(0, w);
         }},
        {"no id", [](ubixsave_t *w) {
             ubixsave_graba_uchar(0, w);
             ubixsave_graba_cadena(nullptr, w);
             ubixsave_graba_ulong(0, w);
         }},
        {"an order of 100000", [](ubixsave_t *w) {
             ubixsave_graba_uchar(0, w);
             ubixsave_graba_cadena("a", w);
             ubixsave_graba_ulong(IDORDEN_ORDEN_MAXIMO, w);
         }},
        {"the order cut off", [](ubixsave_t *w) {
             ubixsave_graba_uchar(0, w);
             ubixsave_graba_cadena("a", w);
             // A ushort is shorter than the ulong the reader expects, so the data ends in the
             // middle of the order, after the id has already been read.
             ubixsave_graba_ushort(0, w);
         }},
        {"nothing at all", [](ubixsave_t *) {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::string bytes = bytes_de(caso.graba);
        // Counted once the bytes are ready. lee releases its own handle and memory file, so a
        // higher count afterwards means that the refused step, or the id read for it, was left
        // allocated.
        size_t bloques = ubixspy_bloques_vivos();
        EXPECT_EQ(lee(bytes).first, "NULL");
        EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    }
}

TEST_F(IdOrdenTest, PathsOfOlderRecordingsAreConvertedOrRefused)
{
    // Each id pairs with the order at the same index: r, a, x with 0, 1, 0 becomes r#0, a#1, x#0,
    // which leads to x2. Unequal lengths leave an id without an order and refuse the whole path.
    struct Caso {
        const char *nombre;
        std::vector<const char *> ids;
        std::vector<ubulong> ordenes;
        bool aceptado;
    } casos[] = {
        {"parallel arrays", {"r", "a", "x"}, {0, 1, 0}, true},
        {"different lengths", {"r", "a"}, {0}, false},
        {"an empty id", {"r", ""}, {0, 0}, false},
        {"an order out of range", {"r", "a"}, {0, IDORDEN_ORDEN_MAXIMO}, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ArrCadena *ids = arr_CreaCadena(0);
        for (const char *id : caso.ids)
            arr_AppendCadena(ids, id);
        ArrULong *ordenes = arr_CreaULong(0);
        for (ubulong o : caso.ordenes)
            arr_AppendULong(ordenes, o);
        // Bad contents give a null result here, unlike idorden_crea, which reports an internal
        // error for the same empty id or excessive order.
        ArrPuntero *ruta = idorden_convierte_antiguos(ids, ordenes);
        if (caso.aceptado) {
            ASSERT_NE(ruta, nullptr);
            EXPECT_EQ(pasos_de(ruta), (Pasos{{"r", 0}, {"a", 1}, {"x", 0}}));
            EXPECT_EQ(idorden_no_usar_obten_hijo(r, ruta, get_id, nullptr, get_num_hijos, get_hijo), x2);
            destruye_ruta(&ruta);
        } else {
            EXPECT_EQ(ruta, nullptr);
        }
        // The two source arrays remain the test's to free, whether the conversion succeeded or
        // not.
        arr_DestruyeCadena(&ids);
        arr_DestruyeULong(&ordenes);
    }
}

} // namespace
