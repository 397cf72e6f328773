// Localized messages and the current language.
#include "base/vst_test_base.h"
#include "proceso_hijo.h"

#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#include <cstdlib>
#include <string>

namespace {

// Checks that a message gives the text of the current language with its prefix removed. Builder
// functions fill a msglocal_t, and the tests set a language index, ask for the text and compare it
// with a table. The current language is state shared by the whole process, so the fixture saves it
// before each test and puts it back afterwards. The choice made from the environment happens at
// first use, so that test starts a copy of the program, and MsidiomaChild does the checking there.
class MsidiomaTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        idioma_al_inicio_ = msidioma_idioma_actual();
    }
    void TearDown() override
    {
        // Restored before the base teardown, in the reverse order of SetUp, so a language set by
        // one test does not reach the next.
        msidioma_establece_idioma(idioma_al_inicio_);
        VstTestBase::TearDown();
    }

private:
    ubulong idioma_al_inicio_ = 0;
};

// Messages as the catalog generator makes them.
void rellena(msglocal_t *m, const char *catalogo, ubulong linea, ubulong formato, const wchar_t *espanyol,
             const wchar_t *ingles)
{
    m->catalogo = catalogo;
    m->linea = linea;
    m->formato = formato;
    // Every language gets the first text, then the listed ones are overwritten. That is why
    // language 14 expects "Aceptar" and language 25 "Accept".
    for (int i = 0; i < MSIDIOMA_NUM_IDIOMAS; i++)
        m->textos[i] = espanyol;
    for (int i : {8, 25, 26, 27, 28, 29, 30, 32, 34, 35, 36, 37, 38})
        m->textos[i] = ingles;
    // The array has one slot more than there are languages, and this last one stays null.
    m->textos[MSIDIOMA_NUM_IDIOMAS] = nullptr;
}

// Languages 1, 13 and 39 get texts of their own, which shows that the exact slot is read and not
// just one of the two general texts.
void msg_aceptar(msglocal_t *m)
{
    rellena(m, "botones.msg", 1, 7, L"<74693>Aceptar", L"<74693>Accept");
    m->textos[1] = L"<74693>Accepter";
    m->textos[13] = L"<74693>Akzeptieren";
    m->textos[39] = L"<74693>OK";
}

// The question marks are escaped because two of them followed by ">" form a trigraph, which a
// compiler that honours trigraphs turns into "}".
void msg_sin_numero(msglocal_t *m)
{
    rellena(m, "lista.msg", 40, 5, L"<\?\?\?>Organizar columnas", L"<\?\?\?>Organise columns");
}

// Makes both kinds of gap: the slots of the second text are empty and slot 5 is null.
void msg_huecos(msglocal_t *m)
{
    rellena(m, "lista.msg", 90, 7, L"<190333>Visible", L"");
    m->textos[5] = nullptr;
}

// Three near misses: a number that is not at the start, letters inside the brackets, and a number
// whose bracket is not closed.
void msg_sin_prefijo(msglocal_t *m)
{
    rellena(m, "lista.msg", 95, 8, L"Texto <1> libre", L"<abc>not a number");
    m->textos[13] = L"<12";
}

void msg_vacio(msglocal_t *m)
{
    rellena(m, "lista.msg", 99, 7, nullptr, nullptr);
}

// Takes ownership of the text: it is copied first and then destroyed. A null result turns into a
// visible mark that cannot match an expected text.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

TEST_F(MsidiomaTest, TextOfTheCurrentLanguageWithoutItsNumber)
{
    struct Caso {
        ubulong idioma;
        // The lookup takes the builder function itself, not a filled message, so each row names a
        // function.
        void (*mensaje)(msglocal_t *);
        const wchar_t *esperado;
    };
    const Caso casos[] = {
        {0, msg_aceptar, L"Aceptar"},
        {8, msg_aceptar, L"Accept"},
        {1, msg_aceptar, L"Accepter"},
        {13, msg_aceptar, L"Akzeptieren"},
        {39, msg_aceptar, L"OK"},
        {25, msg_aceptar, L"Accept"},
        {14, msg_aceptar, L"Aceptar"},
        {0, msg_sin_numero, L"Organizar columnas"},
        {8, msg_sin_numero, L"Organise columns"},
        // An empty or missing slot gives the Spanish text.
        {8, msg_huecos, L"Visible"},
        {5, msg_huecos, L"Visible"},
        // Only a number or "???" in angle brackets is a prefix.
        {0, msg_sin_prefijo, L"Texto <1> libre"},
        {8, msg_sin_prefijo, L"<abc>not a number"},
        {13, msg_sin_prefijo, L"<12"},
        {8, msg_vacio, L""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(msidioma_idioma_actual(), caso.idioma);
        EXPECT_EQ(texto_de(nousar_msglocal_original_u(caso.mensaje)), caso.esperado);
        EXPECT_EQ(texto_de(nousar_original_u(caso.mensaje)), caso.esperado);
    }
}

TEST_F(MsidiomaTest, LanguageFlagsAndCharacterSets)
{
    UBBOOL definidos[MSIDIOMA_NUM_IDIOMAS];
    for (UBBOOL &d : definidos)
        d = CIERTO;
    // Only language 12 is switched off, so its row fails if the answer does not follow the current
    // language.
    definidos[12] = FALSO;
    struct Caso {
        ubulong idioma;
        UBBOOL definido;
        ubulong charset;
    };
    const Caso casos[] = {
        {0, CIERTO, 0}, {8, CIERTO, 0}, {12, FALSO, 134}, {18, CIERTO, 204}, {10, CIERTO, 204},
        {31, CIERTO, 238}, {33, CIERTO, 162}, {39, CIERTO, 128}, {40, CIERTO, 161}, {25, CIERTO, 222},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(msidioma_definido_en_idioma(definidos), caso.definido);
        EXPECT_EQ(msidioma_charset_para_fonts_windows_segun_idioma(), caso.charset);
    }
}

TEST_F(MsidiomaTest, MisuseIsAnInternalError)
{
    // Valid indexes end at MSIDIOMA_NUM_IDIOMAS - 1, so the count itself is the first value
    // refused.
    EXPECT_ERROR_INTERNO(msidioma_establece_idioma(MSIDIOMA_NUM_IDIOMAS), "idioma < MSIDIOMA_NUM_IDIOMAS");
    EXPECT_ERROR_INTERNO(nousar_msglocal_original_u(nullptr), "mensaje != NULL");
}

TEST_F(MsidiomaTest, EnvironmentChoosesTheLanguageAtFirstUse)
{
    struct Caso {
        const char *valor;
        const char *esperado;
    };
    // A usable number is taken as it is; 41 and a value that is not a number both end as language
    // 0.
    const Caso casos[] = {{"8", "8"}, {"39", "39"}, {"41", "0"}, {"x", "0"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor);
        // The library reads the first variable and the child test the second. A failed expectation
        // in the child comes back as a nonzero exit code.
        EXPECT_EQ(vsttest::ejecuta_copia("MsidiomaChild.LanguageOfANewProcess",
                                         {{"VESTROL_IDIOMA", caso.valor}, {"VST_IDIOMA_ESPERADO", caso.esperado}}),
                  0);
    }
}

// Runs only as the child of EnvironmentChoosesTheLanguageAtFirstUse.
TEST(MsidiomaChild, LanguageOfANewProcess)
{
    const char *esperado = std::getenv("VST_IDIOMA_ESPERADO");
    if (esperado == nullptr)
        GTEST_SKIP() << "runs only as the child process of MsidiomaTest.EnvironmentChoosesTheLanguageAtFirstUse";
    EXPECT_EQ(msidioma_idioma_actual(), std::strtoul(esperado, nullptr, 10));
    // Set explicitly, the environment no longer counts.
    msidioma_establece_idioma(0);
    EXPECT_EQ(msidioma_idioma_actual(), 0u);
}

} // namespace
