// External components: the host's datum, sizes and window registration.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/compext.h>

#include <string>
#include <vector>

namespace {

using CompExtTest = VstTestToolkit;

// One entry for each call of registra. The class name is copied into a wstring, so it outlives the
// caller's buffer, while dato and x stay plain pointers that are only compared by address.
struct Registro {
    void *dato;
    std::wstring clase;
    void *x;
};
std::vector<Registro> g_registros;
// Only its address matters: it stands for the window that the callback hands back, and its value
// is not read.
int g_ventana = 0;

// Plays the host's callback. It notes its arguments in g_registros and returns the address of
// g_ventana, which lets the tests check that compExt_registra_ventana passes the callback's result
// on.
void *registra(void *datoExterno, const wchar_t *claseVentana, void *x)
{
    g_registros.push_back({datoExterno, claseVentana, x});
    return &g_ventana;
}

TEST_F(CompExtTest, KeepsTheHostsNumbersSizesAndDatum)
{
    int datoA = 0, datoB = 0;
    struct Caso {
        const char *id;
        ubulong ID;
        const char *tipo;
        void *dato;
        ubulong minimo[2], preferido[2];
    };
    // The second row mixes zeros with 0xFFFFFFFF, so an ID or size that was narrowed, clamped or
    // treated as missing would not come back equal.
    const Caso casos[] = {
        {"visor", 7, "struct visor_t", &datoA, {10, 20}, {300, 200}},
        {"mapa", 0xFFFFFFFFu, "mapa", &datoB, {0, 0}, {0xFFFFFFFFu, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        CompExt_t *ext = compext_nousar_creaCompExt(c.id, c.ID, c.tipo, c.dato, c.minimo[0], c.minimo[1],
                                                    c.preferido[0], c.preferido[1], registra);
        Componente_t *comp = compext_getComp(ext);
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_COMPEXT);
        EXPECT_EQ(comp->item, (void *)ext);
        EXPECT_STREQ(comp->texto, L"");
        EXPECT_EQ(comp_idUnico_igual(comp, c.id), CIERTO);
        EXPECT_EQ(compExt_getID(ext), c.ID);
        // Starts at 1 because no minimum in the table is 1, so a getter that wrote nothing would
        // fail. The preferred sizes are then read over the minimums, which differ from them in
        // both rows.
        ubulong ancho = 1, alto = 1;
        compExt_getDimMinima(ext, &ancho, &alto);
        EXPECT_EQ(ancho, c.minimo[0]);
        EXPECT_EQ(alto, c.minimo[1]);
        compExt_getDimPreferida(ext, &ancho, &alto);
        EXPECT_EQ(ancho, c.preferido[0]);
        EXPECT_EQ(alto, c.preferido[1]);
        // The type name is copied: the caller's text may go.
        std::string tipo = c.tipo;
        // The name is passed from another buffer, so the match has to be made on the text and not
        // on the pointer.
        EXPECT_EQ(compext_nousar_getDatoExterno(ext, tipo.c_str()), c.dato);
        comp_destruye(&comp);
    }
}

TEST_F(CompExtTest, TheHostRegistersEveryWindowWithTheOneClass)
{
    int datoA = 0, datoB = 0, padre = 0;
    CompExt_t *a = compext_nousar_creaCompExt("a", 1, "t", &datoA, 0, 0, 0, 0, registra);
    CompExt_t *b = compext_nousar_creaCompExt("b", 2, "t", &datoB, 0, 0, 0, 0, registra);
    // The list is shared by the whole file. It is emptied after both creations so that indexes 0
    // and 1 belong to the two registrations below.
    g_registros.clear();
    EXPECT_EQ(compExt_registra_ventana(a, &padre), (void *)&g_ventana);
    // A null last argument is legal and reaches the callback as null, unlike a null component.
    EXPECT_EQ(compExt_registra_ventana(b, nullptr), (void *)&g_ventana);
    // Stops the test here on a wrong count, since the indexing below needs two entries.
    ASSERT_EQ(g_registros.size(), 2u);
    EXPECT_EQ(g_registros[0].dato, (void *)&datoA);
    EXPECT_EQ(g_registros[0].x, (void *)&padre);
    EXPECT_EQ(g_registros[1].dato, (void *)&datoB);
    EXPECT_EQ(g_registros[1].x, nullptr);
    for (const Registro &r : g_registros)
        EXPECT_EQ(r.clase, L"UbixCompExt");
    EXPECT_STREQ(compExt_getClaseVentana(a), L"UbixCompExt");
    EXPECT_STREQ(compExt_getClaseVentana(b), L"UbixCompExt");
    Componente_t *ca = compext_getComp(a), *cb = compext_getComp(b);
    comp_destruye(&ca);
    comp_destruye(&cb);
}

TEST_F(CompExtTest, WrongTypeNamesAndMissingArgumentsAreInternalErrors)
{
    int dato = 0;
    CompExt_t *ext = compext_nousar_creaCompExt("e", 1, "visor", &dato, 0, 0, 0, 0, registra);
    // Near misses of "visor": other case, trailing space, shorter prefix and empty text. The match
    // must be exact.
    const char *ajenos[] = {"Visor", "visor ", "vis", ""};
    for (const char *tipo : ajenos) {
        SCOPED_TRACE(tipo);
        EXPECT_ERROR_INTERNO(compext_nousar_getDatoExterno(ext, tipo),
                             "cad_cadenas_iguales(tipoDatoExterno, compExt->tipoDatoExterno) == CIERTO");
    }
    ubulong n;
    EXPECT_ERROR_INTERNO(compExt_getDimMinima(ext, nullptr, &n), "(ancho) != NULL");
    EXPECT_ERROR_INTERNO(compExt_getDimPreferida(ext, &n, nullptr), "(alto) != NULL");
    EXPECT_ERROR_INTERNO(compExt_getID(nullptr), "(compExt) != NULL");
    EXPECT_ERROR_INTERNO(compExt_registra_ventana(nullptr, nullptr), "(compExt) != NULL");
    Componente_t *comp = compext_getComp(ext);
    comp_destruye(&comp);

    // Nothing is made (nor leaked) when an argument is missing.
    EXPECT_ERROR_INTERNO(compext_nousar_creaCompExt(nullptr, 1, "t", &dato, 0, 0, 0, 0, registra), "(id) != NULL");
    EXPECT_ERROR_INTERNO(compext_nousar_creaCompExt("e", 1, nullptr, &dato, 0, 0, 0, 0, registra),
                         "(tipoDatoExterno) != NULL");
    EXPECT_ERROR_INTERNO(compext_nousar_creaCompExt("e", 1, "t", nullptr, 0, 0, 0, 0, registra),
                         "(datoExterno) != NULL");
    // This condition reads the object's field, whereas the three above test parameters, so the
    // callback has already been stored when it is checked.
    EXPECT_ERROR_INTERNO(compext_nousar_creaCompExt("e", 1, "t", &dato, 0, 0, 0, 0, nullptr),
                         "(compext->funcion_RegistraVentana) != NULL");
}

} // namespace
