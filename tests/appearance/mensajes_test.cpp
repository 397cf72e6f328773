// Message records of the shared catalogs "botones.msg" and "entorno.msg", as
// generated from resources/*.msg at build time.
#include "base/vst_test_base.h"

#include <vestrol/botones_msg.h>
#include <vestrol/entorno_msg.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Keeps the language in use around each test, since the current language is global and one test
// here changes it repeatedly.
class MensajesTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        idioma_al_inicio_ = msidioma_idioma_actual();
    }
    void TearDown() override
    {
        msidioma_establece_idioma(idioma_al_inicio_);
        VstTestBase::TearDown();
    }

    // The record an initialiser fills, starting from garbage.
    static msglocal_t registro(void (*mensaje)(msglocal_t *))
    {
        // Filled with garbage first, so a field the initialiser skips stays visible. Using the
        // same garbage each time also lets two records be compared whole with memcmp, including
        // bytes no field covers.
        msglocal_t m;
        std::memset(&m, 0xA5, sizeof m);
        mensaje(&m);
        return m;
    }

private:
    ubulong idioma_al_inicio_ = 0;
};

// Takes over the text returned by the library: copies it, then frees it, so the caller must not
// use the pointer again. A null text becomes "<NULL>", which makes a readable failure.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

struct Registro {
    void (*mensaje)(msglocal_t *);
    const char *catalogo;
    // Kept as text because it is put between angle brackets before each translation: 74693 gives
    // "<74693>Aceptar".
    const wchar_t *numero;
    ubulong linea;
    const wchar_t *espanyol;
    const wchar_t *ingles;
};

const Registro REGISTROS[] = {
    {botones_msg_aceptar, "botones.msg", L"74693", 1, L"Aceptar", L"Accept"},
    {botones_msg_cancelar, "botones.msg", L"46960", 51, L"Cancelar", L"Cancel"},
    {botones_msg_salir, "botones.msg", L"74695", 101, L"Salir", L"Exit"},
    {botones_msg_buscar, "botones.msg", L"74994", 393, L"Buscar", L"Search"},
    {botones_msg_ayuda, "botones.msg", L"74889", 491, L"Ayuda", L"Help"},
    {botones_msg_anterior, "botones.msg", L"58408", 821, L"Anterior", L"Previous"},
    {botones_msg_siguiente, "botones.msg", L"58409", 871, L"Siguiente", L"Next"},
    {botones_msg_terminar, "botones.msg", L"58410", 921, L"Terminar", L"Finish"},
    {entorno_msg_asignar, "entorno.msg", L"55238", 5104, L"Asignar", L"Assign"},
    {entorno_msg_referencia, "entorno.msg", L"74756", 2900, L"Referencia", L"Reference"},
};

// Slots that repeat slot 0 (Spanish) or slot 8 (English) in all the records above. A slot that
// does so in just some records is not listed; slot 26, for instance, is checked for Assign in a
// test of its own.
const std::vector<int> SLOTS_VARIANTES_ESPANYOL = {6, 7, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24};
const std::vector<int> SLOTS_DE_INGLES = {28, 34, 35, 36, 37, 38};

// Every record fills every field, with a numbered text in each of the 41
// slots (never an empty one), and ends its list with an empty entry.
TEST_F(MensajesTest, EveryRecordOfTheSharedCatalogsIsComplete)
{
    for (const Registro &r : REGISTROS) {
        SCOPED_TRACE(r.espanyol);
        msglocal_t m = registro(r.mensaje);
        const std::wstring prefijo = std::wstring(L"<") + r.numero + L">";
        EXPECT_STREQ(m.catalogo, r.catalogo);
        EXPECT_EQ(m.linea, r.linea);
        EXPECT_EQ(m.formato, 7u);
        // Slots 0 and 8 are turned into strings before the loop reaches them, so they need their
        // own null checks.
        ASSERT_NE(m.textos[0], nullptr);
        ASSERT_NE(m.textos[8], nullptr);
        EXPECT_EQ(std::wstring(m.textos[0]), prefijo + r.espanyol);
        EXPECT_EQ(std::wstring(m.textos[8]), prefijo + r.ingles);
        for (int slot = 0; slot < MSIDIOMA_NUM_IDIOMAS; ++slot) {
            SCOPED_TRACE(slot);
            ASSERT_NE(m.textos[slot], nullptr);
            std::wstring texto = m.textos[slot];
            // rfind with position 0 can match only at the start, so this asks whether the text
            // begins with the number; the next check asks for something after it.
            EXPECT_EQ(texto.rfind(prefijo, 0), 0u);
            EXPECT_GT(texto.size(), prefijo.size());
        }
        // The array has one place more than there are languages; the null there closes the list.
        EXPECT_EQ(m.textos[MSIDIOMA_NUM_IDIOMAS], nullptr);
        // Slots without a translation of their own: the Spanish variants hold
        // the Spanish text, the English ones the English text.
        for (int slot : SLOTS_VARIANTES_ESPANYOL)
            EXPECT_EQ(std::wstring(m.textos[slot]), prefijo + r.espanyol) << "slot " << slot;
        for (int slot : SLOTS_DE_INGLES)
            EXPECT_EQ(std::wstring(m.textos[slot]), prefijo + r.ingles) << "slot " << slot;
        // An initialiser may run again and gives the same record.
        msglocal_t otra = registro(r.mensaje);
        // The second record starts from the same garbage, so any difference comes from the
        // initialiser.
        EXPECT_EQ(std::memcmp(&m, &otra, sizeof m), 0);
    }
}

TEST_F(MensajesTest, AcceptHasItsTranslationsAndAnEmptyEntryAfterTheLastSlot)
{
    msglocal_t m = registro(botones_msg_aceptar);
    EXPECT_EQ(std::wstring(m.textos[0]), L"<74693>Aceptar");
    EXPECT_EQ(std::wstring(m.textos[8]), L"<74693>Accept");
    EXPECT_EQ(std::wstring(m.textos[39]), L"<74693>OK");
    EXPECT_EQ(std::wstring(m.textos[1]), L"<74693>Accepter");
    EXPECT_EQ(std::wstring(m.textos[13]), L"<74693>Akzeptieren");
    EXPECT_EQ(m.textos[41], nullptr);
}

TEST_F(MensajesTest, AssignIsEnglishInTheLanguagesWithoutItsTranslation)
{
    msglocal_t m = registro(entorno_msg_asignar);
    // Slots in which this record falls back to English although other records may have a
    // translation there, which is why they are not in SLOTS_DE_INGLES.
    for (int slot : {25, 26, 27, 29, 30, 32})
        EXPECT_EQ(std::wstring(m.textos[slot]), L"<55238>Assign") << "slot " << slot;
    // The languages that have it keep their own.
    EXPECT_EQ(std::wstring(m.textos[13]), L"<55238>Zuweisen");
    EXPECT_EQ(std::wstring(m.textos[31]), L"<55238>Przypisz");
}

// The texts a user sees, in other scripts too: the catalog's UTF-8 reaches
// the target's wide text intact.
TEST_F(MensajesTest, TheMessageLibraryShowsTheTextOfTheCurrentLanguage)
{
    // The language number is also the slot number: language 39 shows "OK", the text of slot 39.
    // The expected texts have no "<74693>" prefix, because the number is part of the record and
    // not of what is shown.
    struct Caso {
        ubulong idioma;
        void (*mensaje)(msglocal_t *);
        const wchar_t *esperado;
    };
    const Caso casos[] = {
        {0, botones_msg_aceptar, L"Aceptar"},
        {8, botones_msg_aceptar, L"Accept"},
        {39, botones_msg_aceptar, L"OK"},
        {10, botones_msg_aceptar, L"Приеми"},
        {12, botones_msg_cancelar, L"取消"},
        {39, botones_msg_cancelar, L"キャンセル"},
        {40, botones_msg_ayuda, L"Βοήθεια"},
        {25, botones_msg_buscar, L"ค้นหา"},
        {4, botones_msg_cancelar, L"Cancel·la"},
        {33, botones_msg_siguiente, L"İleri"},
        {14, botones_msg_terminar, L"Terminar"},
        {34, botones_msg_terminar, L"Finish"},
        {26, entorno_msg_asignar, L"Assign"},
        {1, entorno_msg_referencia, L"Référence"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        // The language has to be set before the text is asked for; TearDown puts the first one
        // back.
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(texto_de(nousar_original_u(caso.mensaje)), caso.esperado);
    }
}

TEST_F(MensajesTest, AnInitialiserWithoutARecordIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(botones_msg_aceptar(nullptr), "(mensaje) != NULL");
}

} // namespace
