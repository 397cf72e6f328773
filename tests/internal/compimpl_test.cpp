// Kind tables: the argument-to-slot mapping of compimpl_crea and the dispatch
// rule that prefers the item form and falls back to the component form.
#include "base/vst_test_base.h"
#include "core/compimpl_int.h"

#include <companions/ubixspy.h>

#include <string>
#include <vector>

namespace {

// Builds dispatch tables from stub functions that record their call, then checks which stub each
// compimpl operation reached. The stubs come in a component set (c_) and an item set (i_), and
// both write into this shared list through anota. tabla fills a table with either set, both or
// neither; ejecuta_todo clears the list, runs the operations in a fixed order and answers a copy.
// Tests therefore compare text in call order, and a function in the wrong slot shows up as a wrong
// name.
std::vector<std::string> g_llamadas;

// Gives entries such as "comp:setCursor(7,1)"; without arguments the brackets are left out, as in
// "item:crea".
void anota(const char *forma, const char *op, std::string args = "")
{
    g_llamadas.push_back(std::string(forma) + ":" + op + (args.empty() ? "" : "(" + args + ")"));
}

// Component form.
void c_visible(Componente_t *, UBBOOL v) { anota("comp", "setVisible", std::to_string(v)); }
void c_dibuja(Componente_t *) { anota("comp", "dibuja"); }
void c_dibujaInm(Componente_t *) { anota("comp", "dibujaInmediatamente"); }
void c_crea(Componente_t *) { anota("comp", "crea"); }
// The sum here and the product in i_estilo tell the forms apart by result: 3 and 4 give 7 or 12.
ubulong c_estilo(Componente_t *, ubulong a, ubulong b) { anota("comp", "getEstilo"); return a + b; }
void c_cierra(Componente_t *) { anota("comp", "cierra"); }
void c_texto(Componente_t *, const wchar_t *, UBBOOL f) { anota("comp", "setTexto", std::to_string(f)); }
void c_cursor(Componente_t *, ubulong id, UBBOOL f) { anota("comp", "setCursor", std::to_string(id) + "," + std::to_string(f)); }
void c_ajusta(Componente_t *, ubulong *ancho, ubulong *) { anota("comp", "ajustaDimension"); *ancho = 1; }
void c_anadeHijo(Componente_t *, Componente_t *) { anota("comp", "anadeHijo"); }

// Item form.
void i_inicializa(void *) { anota("item", "inicializa"); }
void i_visible(void *, UBBOOL v) { anota("item", "setVisible", std::to_string(v)); }
void i_dibuja(void *) { anota("item", "dibuja"); }
void i_crea(void *) { anota("item", "crea"); }
ubulong i_estilo(void *, ubulong a, ubulong b) { anota("item", "getEstilo"); return a * b; }
void i_cierra(void *) { anota("item", "cierra"); }
// Only the item form has this step; compimpl_cierra calls it ahead of the item's own cierra.
void i_antes(void *) { anota("item", "antesDeCerrar"); }
void i_texto(void *, const wchar_t *, UBBOOL f) { anota("item", "setTexto", std::to_string(f)); }
void i_cursor(void *, ubulong id) { anota("item", "setCursor", std::to_string(id)); }
void i_ajusta(void *, ubulong *ancho, ubulong *, UBBOOL minimo) { anota("item", "ajustaDimension", std::to_string(minimo)); *ancho = 2; }
void i_anadeHijo(void *, Componente_t *) { anota("item", "anadeHijo"); }

// The arguments go by position, the component group first, then the item group, then datos.
// Several functions share a signature, for example c_dibuja, c_crea and c_cierra, so swapping them
// would still compile and only the tests would notice. Positions that are always nullptr belong to
// operations without a stub.
compimpl_t *tabla(bool comp, bool item, void *datos = nullptr)
{
    return compimpl_crea(
        nullptr, nullptr, nullptr, nullptr, comp ? c_visible : nullptr, nullptr, nullptr, comp ? c_dibuja : nullptr,
        comp ? c_dibujaInm : nullptr, nullptr, comp ? c_texto : nullptr, nullptr, comp ? c_cursor : nullptr, nullptr,
        nullptr, comp ? c_ajusta : nullptr, nullptr, nullptr, comp ? c_anadeHijo : nullptr, comp ? c_crea : nullptr,
        comp ? c_estilo : nullptr, comp ? c_cierra : nullptr, item ? i_inicializa : nullptr,
        item ? i_visible : nullptr, nullptr, nullptr, item ? i_dibuja : nullptr, nullptr, nullptr, nullptr,
        item ? i_texto : nullptr, nullptr, item ? i_cursor : nullptr, nullptr, nullptr, item ? i_ajusta : nullptr,
        nullptr, nullptr, item ? i_anadeHijo : nullptr, item ? i_crea : nullptr, item ? i_estilo : nullptr,
        item ? i_cierra : nullptr, item ? i_antes : nullptr, datos);
}

// Runs every dispatch operation once and answers the calls that reached the table.
std::vector<std::string> ejecuta_todo(compimpl_t *impl)
{
    g_llamadas.clear();
    // Neither pointer refers to a real component or item. They only need to be non-null addresses,
    // since the stubs never follow them.
    Componente_t *comp = reinterpret_cast<Componente_t *>(&g_llamadas);
    void *item = &g_llamadas;
    ubulong ancho = 0, alto = 0;
    compimpl_setVisible(impl, comp, item, CIERTO);
    compimpl_dibuja(impl, comp, item);
    compimpl_dibujaInmediatamente(impl, comp, item);
    compimpl_crea_ventana(impl, comp, item);
    compimpl_getEstilo(impl, comp, item, 3, 4);
    // The two flags differ to show which one each form receives: the component form records the
    // first (1), the item form the second (0).
    compimpl_setTexto(impl, comp, item, L"t", CIERTO, FALSO);
    compimpl_setCursor(impl, comp, item, 7, CIERTO);
    // The last argument reaches only the item form; the component form has no such parameter.
    compimpl_ajustaDimension(impl, comp, item, &ancho, &alto, CIERTO);
    compimpl_anadeHijo(impl, comp, item, comp);
    compimpl_inicializa(impl, comp, item);
    compimpl_cierra(impl, comp, item);
    // Answers a copy, so a later run that clears the list does not alter the result.
    return g_llamadas;
}

using CompimplTest = VstTestBase;

TEST_F(CompimplTest, ComponentFormOnlyTable)
{
    compimpl_t *impl = tabla(true, false);
    // Ten entries for eleven operations: inicializa has no component form and leaves no trace.
    std::vector<std::string> esperado = {
        "comp:setVisible(1)", "comp:dibuja", "comp:dibujaInmediatamente", "comp:crea", "comp:getEstilo",
        "comp:setTexto(1)", "comp:setCursor(7,1)", "comp:ajustaDimension", "comp:anadeHijo", "comp:cierra"};
    EXPECT_EQ(ejecuta_todo(impl), esperado);
    compimpl_destruye(&impl);
    EXPECT_EQ(impl, nullptr);
}

TEST_F(CompimplTest, ItemFormOnlyTable)
{
    compimpl_t *impl = tabla(false, true);
    // Twelve entries for eleven operations. dibujaInmediatamente has no item function in this
    // table and falls back to dibuja, hence the second one, and cierra produces two calls.
    std::vector<std::string> esperado = {
        "item:setVisible(1)", "item:dibuja", "item:dibuja", "item:crea", "item:getEstilo", "item:setTexto(0)",
        "item:setCursor(7)", "item:ajustaDimension(1)", "item:anadeHijo", "item:inicializa", "item:antesDeCerrar",
        "item:cierra"};
    EXPECT_EQ(ejecuta_todo(impl), esperado);
    compimpl_destruye(&impl);
}

TEST_F(CompimplTest, BothFormsNeverCallTheComponentForm)
{
    compimpl_t *impl = tabla(true, true);
    // dibujaInmediatamente is the telling case: the component form has its own function for it,
    // yet the item's dibuja is preferred. rfind from position 0 tests for the prefix.
    for (const std::string &llamada : ejecuta_todo(impl))
        EXPECT_EQ(llamada.rfind("item:", 0), 0u) << llamada;
    // 12 is the item's product; 7 would mean that the component form answered.
    EXPECT_EQ(compimpl_getEstilo(impl, nullptr, nullptr, 3, 4), 12u);
    compimpl_destruye(&impl);
}

TEST_F(CompimplTest, EmptyTableDoesNothing)
{
    compimpl_t *impl = tabla(false, false);
    // Each operation has to test its slot first, as calling through a null function pointer would
    // crash.
    EXPECT_TRUE(ejecuta_todo(impl).empty());
    compimpl_destruye(&impl);
}

TEST_F(CompimplTest, CreaCierraAndEstiloArgumentsFillSlotsTenToTwelve)
{
    compimpl_t *impl = tabla(true, false);
    // Looks at the table's fields directly, so an argument stored in the wrong slot is seen
    // without going through the dispatch rule.
    EXPECT_EQ(impl->crea, c_crea);
    EXPECT_EQ(impl->getEstilo, c_estilo);
    EXPECT_EQ(impl->cierra, c_cierra);
    EXPECT_EQ(impl->setTexto, c_texto);
    EXPECT_EQ(impl->setCursor, c_cursor);
    EXPECT_EQ(impl->anadeHijo, c_anadeHijo);
    // Its argument was nullptr, so a function found here would mean that the mapping had shifted.
    EXPECT_EQ(impl->coordenadasAPantalla, nullptr);
    compimpl_destruye(&impl);
}

TEST_F(CompimplTest, DestroyFreesTheKindsOwnTable)
{
    size_t antes = ubixspy_bloques_vivos();
    // The table takes this block over. The live count returns to its starting value only if
    // compimpl_destruye frees both the block and the table.
    compimpl_t *impl = tabla(false, false, ubixspy_nousar_calloc(3, sizeof(void *)));
    EXPECT_NE(compimpl_getDatos(impl), nullptr);
    compimpl_destruye(&impl);
    EXPECT_EQ(ubixspy_bloques_vivos(), antes);
    compimpl_t *vacio = nullptr;
    // Destroying nulls the caller's pointer, so a second destroy through the same variable ends in
    // this error.
    EXPECT_ERROR_INTERNO(compimpl_destruye(&vacio), "(*compimpl) != NULL");
    EXPECT_ERROR_INTERNO(compimpl_setVisible(nullptr, nullptr, nullptr, CIERTO), "(compimpl) != NULL");
}

} // namespace
