// Yes and No in the current language of the messages.
#include "base/vst_test_base.h"

#include <companions/dlginfobu.h>
#include <companions/msidioma.h>

#include <string>

namespace {

// Checks that dlginfobu_Si and dlginfobu_No answer in whatever language msidioma_establece_idioma
// set last. The language outlives a single test, so the fixture notes it in SetUp and puts it back
// in TearDown, before the base class finishes.
class DlginfobuTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        idioma_ = msidioma_idioma_actual();
    }
    void TearDown() override
    {
        msidioma_establece_idioma(idioma_);
        VstTestBase::TearDown();
    }

private:
    ubulong idioma_ = 0;
};

TEST_F(DlginfobuTest, TheWordsFollowTheCurrentLanguage)
{
    // Language number and the two words expected for it. Several numbers share the same words, for
    // example 8, 28 and 34.
    struct Caso {
        ubulong idioma;
        const wchar_t *si, *no;
    } casos[] = {
        {0, L"Sí", L"No"},     {1, L"Oui", L"Non"}, {2, L"Sim", L"Não"},     {8, L"Yes", L"No"},
        {13, L"Ja", L"Nein"},  {18, L"Да", L"Нет"}, {24, L"Sí", L"No"},      {28, L"Yes", L"No"},
        {34, L"Yes", L"No"},   {39, L"はい", L"いいえ"}, {40, L"Ναι", L"Όχι"},
    };
    for (const Caso &caso : casos) {
        // Adds the language number to a failure message, since the words alone do not tell which
        // row failed.
        SCOPED_TRACE(caso.idioma);
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(std::wstring(dlginfobu_Si()), caso.si);
        EXPECT_EQ(std::wstring(dlginfobu_No()), caso.no);
    }
}

} // namespace
