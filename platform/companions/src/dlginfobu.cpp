// Yes and No in the current language.
#include <companions/dlginfobu.h>

#include <companions/msidioma.h>

namespace {

// Finds the current language in a fixed table and gives its words for yes and no. Both public
// functions go through i_actual, which asks for the language on each call, so a change of language
// shows at the next one. The texts are literals and must not be freed.
struct i_siNo_t {
    ubulong idioma;
    const wchar_t *si;
    const wchar_t *no;
};

// Searched by number, so gaps are allowed: 8, 28 and 34 to 38 have no entry and get the English
// pair.
const i_siNo_t i_SI_NO[] = {
    {0, L"Sí", L"No"},         {1, L"Oui", L"Non"},      {2, L"Sim", L"Não"},   {3, L"Sim", L"Não"},
    {4, L"Sí", L"No"},         {5, L"Sì", L"No"},        {6, L"Sí", L"No"},     {7, L"Sí", L"No"},
    {9, L"Si", L"Non"},        {10, L"Да", L"Не"},       {11, L"Da", L"Nu"},    {12, L"是", L"否"},
    {13, L"Ja", L"Nein"},      {14, L"Sí", L"No"},       {15, L"Sí", L"No"},    {16, L"Sí", L"No"},
    {17, L"Sí", L"No"},        {18, L"Да", L"Нет"},      {19, L"Sí", L"No"},    {20, L"Sí", L"No"},
    {21, L"Sí", L"No"},        {22, L"Sí", L"No"},       {23, L"Sí", L"No"},    {24, L"Sí", L"No"},
    {25, L"ใช่", L"ไม่ใช่"},      {26, L"Ano", L"Ne"},      {27, L"Da", L"Ne"},    {29, L"Da", L"Ne"},
    {30, L"Igen", L"Nem"},     {31, L"Tak", L"Nie"},     {32, L"Da", L"Ne"},    {33, L"Evet", L"Hayır"},
    {39, L"はい", L"いいえ"},  {40, L"Ναι", L"Όχι"},
};

const i_siNo_t &i_actual(void)
{
    // Static because a reference to it is returned.
    static const i_siNo_t ingles = {8, L"Yes", L"No"};
    ubulong idioma = msidioma_idioma_actual();
    for (const i_siNo_t &entrada : i_SI_NO)
        if (entrada.idioma == idioma)
            return entrada;
    return ingles;
}

} // namespace

const wchar_t *dlginfobu_Si(void)
{
    return i_actual().si;
}

const wchar_t *dlginfobu_No(void)
{
    return i_actual().no;
}
