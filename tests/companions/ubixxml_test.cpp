// XML writer and reader (where the companions have XML).
#include "base/vst_test_base.h"

#include <companions/ubixxml.h>

#ifdef UBCOMP_CON_XML

#include <companions/ubixstr.h>

#include <string>

namespace {

// Builds a small XML text in memory, reads it back through the document reader, and then tries the
// number reader and the parser on tables of good and bad input. The writer is fed in document
// order and gives up its text on closing; that text is what the reader gets. Nodes are looked up
// inside a document, which is destroyed only after the last lookup.
class UbixxmlTest : public VstTestBase {};

ubixxml_t *lee(const std::string &t)
{
    return ubixxml_lee_texto(t.data(), t.size());
}

TEST_F(UbixxmlTest, WrittenBlocksReadBack)
{
    ubixfxml_t *w = ubixfxml_crea_en_memoria();
    ubixfxml_graba_inicio_bloque(w, "raiz");
    ubixfxml_graba_long(w, "n", -5);
    ubixfxml_graba_inicio_bloque(w, "datos");
    // The bytes 00 3C 3E include a zero and two markup characters, so the length is given
    // explicitly and the block carries base64: the 24 bits split into 0, 3, 48 and 62, which are
    // A, D, w and +.
    fichmem_t *f = fichmem_crea_con_datos("\0<>", 3);
    ubixfxml_graba_fichmem(w, f);
    fichmem_destruye(&f);
    // The innermost open block is datos, so raiz can't be closed yet. The failed call must leave
    // the writer usable, as the two proper closings follow.
    EXPECT_ERROR_INTERNO(ubixfxml_graba_fin_bloque(w, "raiz"),
                         "!fichero->abiertos.empty() && fichero->abiertos.back() == nombre");
    ubixfxml_graba_fin_bloque(w, "datos");
    ubixfxml_graba_fin_bloque(w, "raiz");
    char *texto = ubixfxml_cierra_en_memoria(&w);
    EXPECT_EQ(w, nullptr);
    EXPECT_STREQ(texto, "<raiz><n>-5</n><datos>ADw+</datos></raiz>");

    ubixxml_t *doc = lee(texto);
    ubixstr_destruye(&texto);
    ASSERT_NE(doc, nullptr);
    const ubixxml_nodo_t *raiz = ubixxml_busca_nodo(doc, "raiz");
    ASSERT_NE(raiz, nullptr);
    fichmem_t *leido = ubixxml_lee_fichmem(ubixxml_hijo(raiz, "datos"));
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(fichmem_datos(leido)), fichmem_tamanyo(leido)),
              std::string("\0<>", 3));
    fichmem_destruye(&leido);
    ubulong v = 1;
    EXPECT_EQ(ubixxml_lee_ulong(ubixxml_hijo(raiz, "n"), &v), FALSO);
    EXPECT_EQ(ubixxml_hijo(raiz, "nada"), nullptr);
    ubixxml_destruye(&doc);
    // A second destruction through the same pointer has to be harmless.
    ubixxml_destruye(&doc);
}

TEST_F(UbixxmlTest, NumbersAreDecimalDigitsWithinUnsignedLong)
{
    struct Caso {
        const char *xml;
        UBBOOL valido;
        ubulong valor;
    };
    const Caso casos[] = {
        {"<n>0</n>", CIERTO, 0},           {"<n>4294967295</n>", CIERTO, UB_ULONG_MAX},
        {"<n>007</n>", CIERTO, 7},         {"<n>4294967296</n>", FALSO, 0},
        {"<n>99999999999999999999999</n>", FALSO, 0},
        {"<n>-1</n>", FALSO, 0},           {"<n>+1</n>", FALSO, 0},
        {"<n>1.0</n>", FALSO, 0},          {"<n></n>", FALSO, 0},
        {"<n/>", FALSO, 0},                {"<n><m>1</m></n>", FALSO, 0},
    };
    for (const Caso &caso : casos) {
        ubixxml_t *doc = lee(caso.xml);
        ASSERT_NE(doc, nullptr) << caso.xml;
        // Starting from 99 shows that a refused number sets the result to 0 and doesn't leave it
        // untouched.
        ubulong v = 99;
        EXPECT_EQ(ubixxml_lee_ulong(ubixxml_busca_nodo(doc, "n"), &v), caso.valido) << caso.xml;
        EXPECT_EQ(v, caso.valor) << caso.xml;
        ubixxml_destruye(&doc);
    }
}

TEST_F(UbixxmlTest, TextsThatAreNotXmlGiveNoDocument)
{
    // The last text is well formed, with 1000 balanced elements, so it is its depth that gets it
    // refused.
    const std::string malos[] = {
        "", "texto", "<a>", "<a></b>", "<a><b></a></b>", "<a x=1/>",
        std::string(1000, '<'), [] {
            std::string s;
            for (int i = 0; i < 1000; i++)
                s += "<a>";
            for (int i = 0; i < 1000; i++)
                s += "</a>";
            return s;
        }(),
    };
    for (const std::string &malo : malos)
        EXPECT_EQ(lee(malo), nullptr) << malo.substr(0, 20);
}

} // namespace

#endif
