// Comparison of texts without letter case: the simple case folding of the
// strings companion, over ASCII and beyond it, and the four tests built on it.
#include "base/vst_test_base.h"

#include <companions/ubixstr.h>

#include <string>

namespace {

class PliegueTest : public VstTestBase {};

struct CasoCaracter {
    ubulong codigo, plegado;
};

TEST_F(PliegueTest, CharactersFoldToTheirSimpleFolding)
{
    const CasoCaracter casos[] = {
            {'A', 'a'},         {'z', 'z'},         {'0', '0'},         {0x00C9, 0x00E9}, // E acute
            {0x00D7, 0x00D7},   {0x00DF, 0x00DF},   {0x1E9E, 0x00DF},   {0x0178, 0x00FF}, // sharp s, Y diaeresis
            {0x0100, 0x0101},   {0x0101, 0x0101},   {0x0130, 0x0130},   {0x0131, 0x0131}, // dotted / dotless i
            {0x0391, 0x03B1},   {0x03A3, 0x03C3},   {0x03C2, 0x03C3},   {0x03D0, 0x03B2}, // final sigma, beta symbol
            {0x0416, 0x0436},   {0x0401, 0x0451},   {0x212A, 'k'},      {0x017F, 's'},    // Kelvin sign, long s
            {0xFF21, 0xFF41},   {0x10400, 0x10428}, {0x1E900, 0x1E922}, {0x4E2D, 0x4E2D},
    };
    for (const CasoCaracter &caso : casos)
        EXPECT_EQ(widestr_pliega_caracter(caso.codigo), caso.plegado) << std::hex << caso.codigo;
}

enum Prueba { IGUALES, EMPIEZA, TERMINA, CONTIENE };

struct CasoTexto {
    Prueba prueba;
    const wchar_t *texto, *buscado;
    bool esperado;
};

UBBOOL i_prueba(Prueba prueba, const wchar_t *texto, const wchar_t *buscado)
{
    switch (prueba) {
    case IGUALES: return widestr_nousar_cadenas_iguales_may_o_min(texto, buscado);
    case EMPIEZA: return widestr_nousar_es_subcadena_inicial_may_o_min(texto, buscado);
    case TERMINA: return widestr_nousar_es_subcadena_final_may_o_min(texto, buscado);
    case CONTIENE: return widestr_nousar_es_subcadena_may_o_min(texto, buscado);
    }
    return FALSO;
}

TEST_F(PliegueTest, TextTestsIgnoreCaseByCharacter)
{
    const CasoTexto casos[] = {
            {IGUALES, L"Camión", L"CAMIÓN", true},
            {IGUALES, L"Camión", L"camion", false},
            {IGUALES, L"ΟΔΥΣΣΕΥΣ", L"οδυσσευς", true},
            {IGUALES, L"", nullptr, true},
            {IGUALES, L"ab", L"abc", false},
            {EMPIEZA, L"Ñandú", L"ñA", true},
            {EMPIEZA, L"Ñandú", L"ÑAND\u00dac", false},
            {EMPIEZA, L"abc", L"", true},
            {EMPIEZA, L"a", L"ab", false},
            {TERMINA, L"Москва", L"КВА", true},
            {TERMINA, L"Москва", L"мос", false},
            {TERMINA, L"x", L"", true},
            {CONTIENE, L"Straße 12", L"STRASSE", false},
            {CONTIENE, L"Große STRAẞE", L"straße", true},
            {CONTIENE, L"\U00010400\U00010401x", L"\U00010429X", true},
            {CONTIENE, L"abc", L"d", false},
            {CONTIENE, nullptr, L"", true},
    };
    for (const CasoTexto &caso : casos) {
        EXPECT_EQ(i_prueba(caso.prueba, caso.texto, caso.buscado) == CIERTO, caso.esperado)
                << "test " << caso.prueba << " case " << (&caso - casos);
    }
}

// The folded text is the key of comparisons without case: same length,
// characters beyond the basic plane folded as pairs on 16-bit texts.
TEST_F(PliegueTest, ATextFoldsInPlaceKeepingItsLength)
{
    const struct {
        const wchar_t *texto, *plegado;
    } casos[] = {
            {L"", L""},
            {L"Camión ΣΑΣ", L"camión σασ"},
            {L"\U00010400a\U0001E900", L"\U00010428a\U0001E922"},
            {L"ẞ\u0130x", L"ß\u0130x"},
    };
    for (const auto &caso : casos) {
        std::wstring texto = caso.texto;
        widestr_pliega_texto(texto.data());
        EXPECT_EQ(texto, caso.plegado);
        EXPECT_EQ(widestr_nousar_cadenas_iguales_may_o_min(caso.texto, texto.c_str()), CIERTO);
    }
    widestr_pliega_texto(nullptr);
}

} // namespace
