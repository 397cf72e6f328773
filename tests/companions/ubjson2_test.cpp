// JSON documents.
#include "base/vst_test_base.h"

#include <companions/ubjson2.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

// Covers building JSON objects, reading whole numbers, and refusing texts that are malformed, too
// deeply nested or not valid UTF-8. Two helpers serve the tests: one parses a text with its exact
// length, the other writes a node back as text, so results can be compared as strings. Trees made
// or read here are destroyed through their root, while nodes found by attribute name are const
// pointers into the tree and are not released. Strings handed out by the companion are released by
// the caller.
class Ubjson2Test : public VstTestBase {};

std::string texto(const ubjson2_nodo_t *nodo)
{
    char *t = ubjson2_escribe_texto(nodo);
    // The text is copied before it is released, so callers have nothing to free.
    std::string r(t);
    ubixstr_destruye(&t);
    return r;
}

ubjson2_nodo_t *lee(const std::string &t)
{
    return ubjson2_lee_texto(t.data(), t.size());
}

TEST_F(Ubjson2Test, AttributesAreAddedOnceAndFoundByName)
{
    ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
    ubjson2_anyade_atributo_ulong(objeto, "n", 4294967295u);
    ubjson2_anyade_atributo_cadena(objeto, "a", "x\"y");
    ubjson2_anyade_atributo_cadena_u(objeto, "w", L"\u00e9\u20ac");
    // Attributes come out sorted by name, not in the order they were added: n, a, w is written as
    // a, n, w. The wide text is written as UTF-8.
    EXPECT_EQ(texto(objeto), "{\"a\":\"x\\\"y\",\"n\":4294967295,\"w\":\"\xC3\xA9\xE2\x82\xAC\"}");

    // Here nada starts non-null so that the failed search for N, which differs from n only in
    // case, is seen to reset it to null.
    const ubjson2_nodo_t *n = nullptr, *w = nullptr, *nada = objeto;
    ASSERT_EQ(ubjson2_existe_atributo_con_nombre_en_objeto(objeto, "n", &n), CIERTO);
    ASSERT_EQ(ubjson2_existe_atributo_con_nombre_en_objeto(objeto, "w", &w), CIERTO);
    EXPECT_EQ(ubjson2_existe_atributo_con_nombre_en_objeto(objeto, "N", &nada), FALSO);
    EXPECT_EQ(nada, nullptr);
    // Nodes found earlier stay valid as attributes are added.
    ubjson2_anyade_atributo_ulong(objeto, "b", 1);
    int64_t v = 0;
    EXPECT_EQ(ubjson2_dame_entero(n, &v), CIERTO);
    EXPECT_EQ(v, 4294967295);
    wchar_t *ancho = ubjson2_dame_cadena_u(w);
    EXPECT_EQ(std::wstring(ancho), L"\u00e9\u20ac");
    widestr_destruye(&ancho);
    // A number is not converted to text: asking for its string gives null.
    EXPECT_EQ(ubjson2_dame_cadena(n), nullptr);
    EXPECT_EQ(ubjson2_dame_cadena_u(n), nullptr);
    EXPECT_ERROR_INTERNO(ubjson2_anyade_atributo_ulong(objeto, "n", 1), "!valor->contains(clave)");
    ubjson2_destruye(&objeto);
    EXPECT_EQ(objeto, nullptr);
    ubjson2_destruye(&objeto);
}

TEST_F(Ubjson2Test, IntegersAreOnlyWholeNumbersWithin64Bits)
{
    struct Caso {
        const char *json;
        UBBOOL entero;
        int64_t valor;
    };
    // Values must fit a signed 64-bit integer, so 9223372036854775808, one past the maximum, is
    // refused. 0.0 and 1e0 are whole in value but written as reals, and are refused as well.
    const Caso casos[] = {
        {"0", CIERTO, 0},
        {"-7", CIERTO, -7},
        {"9223372036854775807", CIERTO, INT64_MAX},
        {"-9223372036854775808", CIERTO, INT64_MIN},
        {"9223372036854775808", FALSO, 0},
        {"18446744073709551616", FALSO, 0},
        {"0.0", FALSO, 0},
        {"1e0", FALSO, 0},
        {"\"1\"", FALSO, 0},
        {"true", FALSO, 0},
        {"null", FALSO, 0},
    };
    for (const Caso &caso : casos) {
        ubjson2_nodo_t *nodo = lee(caso.json);
        ASSERT_NE(nodo, nullptr) << caso.json;
        // With 99 as the start value, the expected 0 of the refused rows proves that the function
        // writes the result even when it fails.
        int64_t v = 99;
        EXPECT_EQ(ubjson2_dame_entero(nodo, &v), caso.entero) << caso.json;
        EXPECT_EQ(v, caso.valor) << caso.json;
        ubjson2_destruye(&nodo);
    }
}

TEST_F(Ubjson2Test, TextsThatAreNotJsonGiveNoDocument)
{
    // The text with a zero byte is given its length, 7, as it would otherwise be cut at the zero
    // and the closing brace lost.
    const std::string malos[] = {
        "", "{", "{\"a\":}", "{\"a\":1,}", "[1,2", "{'a':1}", "nul", "01", "\"\\x\"", "{\"a\":1} x",
        std::string("{\"a\":\0}", 7), std::string(100000, '['),
    };
    for (const std::string &malo : malos)
        EXPECT_EQ(lee(malo), nullptr) << malo.substr(0, 20);
    // A node that is not an object has no attributes.
    ubjson2_nodo_t *lista = lee("[{\"a\":1}]");
    const ubjson2_nodo_t *a = nullptr;
    EXPECT_EQ(ubjson2_existe_atributo_con_nombre_en_objeto(lista, "a", &a), FALSO);
    EXPECT_ERROR_INTERNO(ubjson2_anyade_atributo_ulong(lista, "a", 1), "valor->is_object()");
    ubjson2_destruye(&lista);
}

// A text of arrays (or objects) nested n deep around a number.
std::string anidado(size_t n, bool objetos)
{
    // For n = 2 this gives [[7]] or {"a":{"a":7}}, and for n = 0 the bare number 7.
    std::string t;
    for (size_t i = 0; i < n; i++)
        t += objetos ? "{\"a\":" : "[";
    t += "7";
    for (size_t i = 0; i < n; i++)
        t += objetos ? "}" : "]";
    return t;
}

TEST_F(Ubjson2Test, DocumentsNestedDeeperThanTheLimitAreRefusedAndOthersWriteBackWhole)
{
    constexpr size_t limite = UBJSON2_PROFUNDIDAD_MAXIMA;
    struct Caso {
        std::string json;
        bool leido;
    };
    // If brackets in strings counted, these 80000 would far exceed the limit. The escaped quote
    // keeps the string open, so the brace after it is still text.
    const std::string cadena_de_corchetes = "[\"" + std::string(80000, '[') + "\\\"{\"]";
    // Arrays and objects share one depth count: an array around limite - 1 objects is just
    // accepted, around limite objects it is refused. In the last row the real depth is limite + 1,
    // and it would pass if the four closing brackets in the string lowered the count.
    const Caso casos[] = {
        {anidado(0, false), true},
        {anidado(1, false), true},
        {anidado(limite - 1, false), true},
        {anidado(limite, false), true},
        {anidado(limite, true), true},
        {"[" + anidado(limite - 1, true) + "]", true},
        {anidado(limite + 1, false), false},
        {anidado(limite + 1, true), false},
        {"[" + anidado(limite, true) + "]", false},
        {anidado(80000, false), false},
        {anidado(80000, true), false},
        // Brackets inside strings are not nesting; closing ones do not make
        // room for more.
        {cadena_de_corchetes, true},
        {"[\"]]]]\"," + anidado(limite, false) + "]", false},
    };
    for (const Caso &caso : casos) {
        char *motivo = nullptr;
        ubjson2_nodo_t *nodo = ubjson2_lee_texto_con_motivo(caso.json.data(), caso.json.size(), &motivo);
        EXPECT_EQ(nodo != nullptr, caso.leido) << caso.json.substr(0, 40) << " (" << caso.json.size() << " bytes)";
        if (nodo != nullptr) {
            EXPECT_EQ(motivo, nullptr);
            // Comparing with the source works because the accepted texts have no spaces and at
            // most one attribute per object, so neither layout nor sorting can alter them.
            EXPECT_EQ(texto(nodo), caso.json);
        } else {
            ASSERT_NE(motivo, nullptr);
            // The 256 is written out here while the table follows the constant, so a change of the
            // limit has to be checked against this line.
            EXPECT_NE(std::string(motivo).find("nested deeper than 256"), std::string::npos) << motivo;
        }
        // One of the two pointers is null in every round, so both release functions must accept
        // that.
        ubixstr_destruye(&motivo);
        ubjson2_destruye(&nodo);
    }
    // Another fault has its own reason; without an address none is given.
    char *motivo = nullptr;
    EXPECT_EQ(ubjson2_lee_texto_con_motivo("[1,", 3, &motivo), nullptr);
    ASSERT_NE(motivo, nullptr);
    EXPECT_NE(std::string(motivo).find("not JSON"), std::string::npos) << motivo;
    ubixstr_destruye(&motivo);
    EXPECT_EQ(ubjson2_lee_texto_con_motivo("[1,", 3, nullptr), nullptr);
}

TEST_F(Ubjson2Test, InvalidUtf8IsNotJson)
{
    // FF never occurs in UTF-8, and ED A0 80 would encode U+D800, a surrogate, which UTF-8 does
    // not allow.
    EXPECT_EQ(lee("{\"a\":\"\xFF\"}"), nullptr);
    EXPECT_EQ(lee("{\"a\":\"\xED\xA0\x80\"}"), nullptr);
}

} // namespace
