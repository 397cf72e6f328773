// Access letters given to a group of texts: which letter each text gets, in
// which order the texts choose, and the texts left as they are.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/teclaacceso.h>

#include <companions/arr.h>
#include <companions/msidioma.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Textos = std::vector<std::optional<std::wstring>>;

// Runs one group through the library's array of texts and hands back the result in input order.
// std::nullopt becomes a null entry on the way in and is rebuilt on the way out, so a missing text
// can be told from an empty one. The marking works in place on the array.
Textos marca(const Textos &entrada, UBBOOL modo)
{
    ArrCadenaU *cadenas = arr_CreaCadenaU(0);
    for (const auto &texto : entrada)
        arr_AppendCadenaU(cadenas, texto ? texto->c_str() : nullptr);
    teclaacceso_prepara_tecla_acceso(cadenas, modo);
    Textos res;
    // Each text is copied into its own wstring before the array is destroyed, so the result
    // outlives it.
    for (ubulong i = 0; i < arr_NumElemsCadenaU(cadenas); i++) {
        const wchar_t *texto = arr_GetCadenaU(cadenas, i);
        res.push_back(texto != nullptr ? std::optional<std::wstring>(texto) : std::nullopt);
    }
    arr_DestruyeCadenaU(&cadenas);
    return res;
}

class TeclaAccesoTest : public VstTestToolkit {
protected:
    // The language test ends in language 39; without this reset the tests run after it would start
    // there.
    void TearDown() override
    {
        msidioma_establece_idioma(0);
        VstTestToolkit::TearDown();
    }
};

// With modo CIERTO the narrow i, j and l are passed over: "lista" gives "li&sta". With FALSO they
// are allowed, but d, p, x, y and z are not: "Datos" gives "D&atos".
struct CasoGrupo {
    const char *que;
    UBBOOL modo;
    Textos entrada;
    Textos esperado;
};

TEST_F(TeclaAccesoTest, GivesEachTextOfTheGroupItsOwnLetter)
{
    // In "Departe arte" the d is gone to "Datos", so the later word "arte" offers its a; the mark
    // lands where "arte" first occurs, inside "Departe". With "ab", "ba", "ab" both letters are
    // used up by the third text, which falls back to its first character and repeats "a".
    const CasoGrupo casos[] = {
        {"the second text cannot take the folded first letter", CIERTO, {L"Aceptar", L"Archivo"},
         {L"&Aceptar", L"A&rchivo"}},
        {"narrow i, j and l are passed over", CIERTO, {L"lista"}, {L"li&sta"}},
        {"narrow letters are fine without the flag", FALSO, {L"lista"}, {L"&lista"}},
        {"accents fold onto the base letter", CIERTO, {L"Eje", L"\u00C9xito"}, {L"&Eje", L"\u00C9&xito"}},
        {"n with tilde is its own letter", CIERTO, {L"\u00D1u", L"nube"}, {L"&\u00D1u", L"&nube"}},
        {"without the flag d, p, x, y and z are taken", FALSO, {L"Datos", L"Pegar"}, {L"D&atos", L"P&egar"}},
        {"short texts choose before long ones", CIERTO, {L"Configuraci\u00F3n", L"Cerrar"},
         {L"C&onfiguraci\u00F3n", L"&Cerrar"}},
        {"a later word of more than 3 characters", CIERTO, {L"Guardar", L"Guardar como"},
         {L"&Guardar", L"Guardar &como"}},
        {"short words and taken first letters are passed over", CIERTO, {L"Abrir", L"Abrir un archivo"},
         {L"&Abrir", L"A&brir un archivo"}},
        {"the word is marked where it first occurs", CIERTO, {L"Datos", L"Departe arte"},
         {L"&Datos", L"Dep&arte arte"}},
        {"spaces and stops are no letters", CIERTO, {L"Ana", L"A. b"}, {L"&Ana", L"A. &b"}},
        {"no letter left: the first character", CIERTO, {L"ab", L"ba", L"ab"}, {L"&ab", L"&ba", L"&ab"}},
        {"empty, one-character and missing texts stay", CIERTO, {L"", std::nullopt, L"x", L"Ok"},
         {L"", std::nullopt, L"x", L"&Ok"}},
        {"a marked text stays and keeps its letter from the others", CIERTO, {L"Salir", L"&Salvar"},
         {L"S&alir", L"&Salvar"}},
        {"a literal ampersand is no mark", CIERTO, {L"Guardar && salir", L"&&"}, {L"&Guardar && salir", L"&&"}},
        {"a final ampersand is no mark", CIERTO, {L"Fin&"}, {L"&Fin&"}},
    };
    for (const CasoGrupo &caso : casos)
        EXPECT_EQ(marca(caso.entrada, caso.modo), caso.esperado) << caso.que;
}

// Marking a group again changes nothing.
TEST_F(TeclaAccesoTest, MarkingAgainChangesNothing)
{
    // The second group holds a literal "&&", which the second pass must still not take for a mark.
    const Textos grupos[] = {
        {L"Aceptar", L"Archivo", L"Ayuda", L"Cancelar"},
        {L"Guardar como", L"Guardar", L"Guardar && salir"},
    };
    for (const Textos &grupo : grupos) {
        Textos una = marca(grupo, CIERTO);
        EXPECT_EQ(marca(una, CIERTO), una);
    }
}

// Only Simplified Chinese has no access letters.
TEST_F(TeclaAccesoTest, LanguagesWithoutAccessLettersChangeNothing)
{
    // Language 12 returns the texts unmarked, while 8 and 39 share out the letters as language 0
    // does.
    const struct {
        ubulong idioma;
        Textos esperado;
    } casos[] = {
        {12, {L"Aceptar", L"Archivo"}},
        {8, {L"&Aceptar", L"A&rchivo"}},
        {39, {L"&Aceptar", L"A&rchivo"}},
    };
    for (const auto &caso : casos) {
        msidioma_establece_idioma(caso.idioma);
        EXPECT_EQ(marca({L"Aceptar", L"Archivo"}, CIERTO), caso.esperado) << "language " << caso.idioma;
    }
}

TEST_F(TeclaAccesoTest, AGroupIsRequired)
{
    EXPECT_ERROR_INTERNO(teclaacceso_prepara_tecla_acceso(nullptr, CIERTO), "(cadenas) != NULL");
}

} // namespace
