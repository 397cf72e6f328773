// Toolkit services: wait cursor, text measures on the headless layer's fixed
// metrics (7 pixels a character, 16 a line), screen questions, deferral and
// the optional entries of a native layer.
#include "toolkit/vst_test_toolkit.h"

// The toolkit record, only to put a native text measure of the test's own in it.
#include "tests/core/medida_irregular.h"
#include "core/toolkit_int.h"

#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using ServiciosTest = VstTestToolkit;

// The count goes 1, 2, 1, 0 and stays at 0: the fourth call takes the cursor down, and the fifth
// must leave it down instead of wrapping the count below zero. After each step the toolkit's own
// answer and the headless layer's must agree.
TEST_F(ServiciosTest, WaitCursorKeepsItsNestingCount)
{
    struct Paso {
        UBBOOL activar;
        UBBOOL reloj;
    } pasos[] = {
        {CIERTO, CIERTO}, {CIERTO, CIERTO}, {FALSO, CIERTO}, {FALSO, FALSO}, {FALSO, FALSO},
    };
    for (const Paso &paso : pasos) {
        toolkit_setReloj(paso.activar);
        EXPECT_EQ(toolkit_esReloj(), paso.reloj);
        EXPECT_EQ(headless_reloj_activo(), paso.reloj);
    }
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

// Counts the journaled native setReloj calls whose argument text equals argumento exactly. With
// "0" that is the number of times the native layer was told to hide the cursor, which
// toolkit_esReloj alone cannot show.
ubulong cuenta_reloj(const char *argumento)
{
    ubulong n = 0;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        if (std::string(funcion) == "setReloj" && std::string(args) == argumento)
            n++;
    }
    return n;
}

TEST_F(ServiciosTest, LoweringTheWaitCursorAtZeroHidesItAgain)
{
    headless_diario_limpia();
    toolkit_setReloj(CIERTO);
    toolkit_setReloj(CIERTO);
    // The count falls from 2 to 1, so the native layer must not hear of it yet. The next lowering
    // reaches 0 and sends the first "0"; the one after finds the count already at 0 and still
    // sends a second "0".
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 0u);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 1u);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 2u);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

// A C caller's true need not be 1.
TEST_F(ServiciosTest, AnyNonZeroFlagRaisesTheWaitCursor)
{
    // 2 fails any comparison with 1, and 0x100 has a zero low byte, so it would turn false if the
    // flag were cut down to 8 bits.
    const UBBOOL verdaderos[] = {1, 2, 0x100, 0xFFFF};
    for (UBBOOL verdadero : verdaderos) {
        SCOPED_TRACE(verdadero);
        toolkit_setReloj(verdadero);
        EXPECT_EQ(toolkit_esReloj(), CIERTO);
        EXPECT_EQ(headless_reloj_activo(), CIERTO);
        // A second raise with the same flag must add one to the count, not the flag's value: one
        // lowering leaves the cursor up and the second takes it down. Adding the value 2 twice
        // would leave the count at 2 here.
        toolkit_setReloj(verdadero);
        toolkit_setReloj(FALSO);
        EXPECT_EQ(toolkit_esReloj(), CIERTO);
        toolkit_setReloj(FALSO);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
        EXPECT_EQ(headless_reloj_activo(), FALSO);
    }
}

TEST_F(ServiciosTest, ResetAndRestoreKeepTheSameNesting)
{
    toolkit_setReloj(CIERTO);
    toolkit_setReloj(CIERTO);
    // The reset hides the cursor whatever the nesting and returns the count it had, here 2. The
    // caller has to keep that number, since the restore takes it back as its argument.
    unsigned short n = toolkit_resetReloj();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
    EXPECT_EQ(headless_reloj_activo(), FALSO);
    toolkit_restableceReloj(n);
    EXPECT_EQ(headless_reloj_activo(), CIERTO);
    // Two lowerings are needed after the restore, which shows that the depth of 2 came back and
    // not just a visible cursor.
    toolkit_setReloj(FALSO);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(headless_reloj_activo(), FALSO);

    toolkit_resetReloj();
    // The journal is emptied after the reset so that the reset's own native call does not count.
    // Restoring a depth of 0 must then make no native call.
    headless_diario_limpia();
    toolkit_restableceReloj(0);
    EXPECT_EQ(headless_diario_cuenta("setReloj"), 0u);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

TEST_F(ServiciosTest, WaitCursorRefusesToCountPastItsLimit)
{
    // The restore puts the count at 65534 directly, so one raise reaches USHRT_MAX (65535) and the
    // next has to stop with an internal error: an unsigned short would wrap to 0 and lose the
    // nesting. The final reset leaves the count at zero again.
    toolkit_restableceReloj(65534);
    toolkit_setReloj(CIERTO);
    EXPECT_ERROR_INTERNO(toolkit_setReloj(CIERTO), "toolkit->contadorWait < USHRT_MAX");
    toolkit_resetReloj();
}

// The width is that of the widest line and the height is 16 for each line. The empty text still
// takes one line, an empty line in the middle counts, a line feed at the very end opens no further
// line, and a carriage return before a line feed adds no width: "ab\r\nabc" is 3 x 7 = 21 wide.
TEST_F(ServiciosTest, MultiLineExtents)
{
    struct Caso {
        const wchar_t *texto;
        ubulong ancho, alto;
    } casos[] = {
        {L"", 0, 16},
        {L"abc", 21, 16},
        {L"abc\nabcdef", 42, 32},
        {L"ab\n\nabcd\n", 28, 48},
        {L"ab\r\nabc", 21, 32},
    };
    for (const Caso &caso : casos) {
        // The starting 99 matches no expected value, so an output left unwritten is noticed, even
        // where the right answer is 0.
        ubulong ancho = 99, alto = 99;
        toolkit_dimensiones_texto_con_saltos_linea(caso.texto, 0, &ancho, &alto);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, caso.alto);
    }
}

// Runs the balancing and hands back a std::wstring. The toolkit's result belongs to the caller, so
// it is copied before widestr_destruye frees it. ancho and alto are passed straight on and may be
// null, as the measuring test below does.
std::wstring dos_lineas(const wchar_t *texto, ubulong preferido, ubulong maximo, ubulong *ancho, ubulong *alto)
{
    wchar_t *resultado = toolkit_texto_a_texto_dos_lineas_equilibradas(texto, 0, preferido, maximo, ancho, alto);
    std::wstring copia = resultado;
    widestr_destruye(&resultado);
    return copia;
}

// In the third case the whole text is 19 x 7 = 133 wide, over the preferred 70. Moving one word
// down leaves 14 x 7 = 98, still too wide; moving two gives 9 x 7 = 63, which fits, so the search
// ends there.
TEST_F(ServiciosTest, TwoBalancedLines)
{
    struct Caso {
        const wchar_t *texto;
        ubulong preferido, maximo;
        const wchar_t *resultado;
        ubulong ancho, alto;
    } casos[] = {
        // Fits on one line within both widths.
        {L"uno dos tres cuatro", 200, 200, L"uno dos tres cuatro", 133, 16},
        // Too wide for the preferred width: the split with fewest words moved down that fits.
        {L"uno dos tres cuatro", 100, 200, L"uno dos tres\ncuatro", 84, 32},
        {L"aaaa bbbb cccc dddd", 70, 200, L"aaaa bbbb\ncccc dddd", 63, 32},
        // Wider than the maximum on every split: words lost from the end, "..." on the last kept.
        {L"aaaaaaaa bbbbbbbb cccccccc", 20, 60, L"aaaaaaaa...", 77, 16},
        // A long path breaks after its slashes.
        {L"usuarios/documentos/informe.txt", 100, 200, L"usuarios/ documentos/\ninforme.txt", 147, 32},
    };
    for (const Caso &caso : casos) {
        ubulong ancho = 0, alto = 0;
        EXPECT_EQ(dos_lineas(caso.texto, caso.preferido, caso.maximo, &ancho, &alto), caso.resultado);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, caso.alto);
    }
}

// Passed as the maximum width, it is far above the width of any text here, so no word is dropped
// and just the choice of the split is tested.
const ubulong SIN_LIMITE = 0xFFFFFFFFu;

// Results of the balancing as it was before it kept its measures: the same
// for texts with repeated words, empty words, line feeds (with and without
// carriage returns) inside words, paths, surrogate pairs and words dropped.
struct CasoEquilibrado {
    const wchar_t *texto;
    ubulong preferido, maximo;
    const wchar_t *resultado;
    ubulong ancho, alto;
};

// A traced case: "la la la la la la" with maximum 40. Six words split at best 8 x 7 = 56 wide, and
// so do five and four once the last one carries "...". With three, "la la" over "la..." is 5 x 7 =
// 35 and is accepted. A lone word that is still too wide is returned as it is.
const CasoEquilibrado CASOS_EQUILIBRADOS[] = {
        {L"", 100, SIN_LIMITE, L"", 0, 16},
        {L"palabra", 10, SIN_LIMITE, L"palabra", 49, 16},
        {L"palabra", 10, 20, L"palabra", 49, 16},
        {L"uno dos tres cuatro", 200, SIN_LIMITE, L"uno dos tres cuatro", 133, 16},
        {L"uno dos tres cuatro", 100, SIN_LIMITE, L"uno dos tres\ncuatro", 84, 32},
        {L"uno dos tres cuatro", 60, 80, L"uno dos\ntres cuatro", 77, 32},
        {L"la la la la la la", 30, SIN_LIMITE, L"la la la\nla la la", 56, 32},
        {L"la la la la la la", 30, 40, L"la la\nla...", 35, 32},
        {L"A A b A", 7, SIN_LIMITE, L"A A\nb A", 21, 32},
        {L"  dos  espacios  ", 30, SIN_LIMITE, L"  dos \nespacios  ", 70, 32},
        {L"  dos  espacios  ", 30, 40, L"  dos\n...", 35, 32},
        {L"fin con espacio ", 50, 60, L"fin con\nespacio ", 56, 32},
        {L"uno\ndos tres cuatro", 40, SIN_LIMITE, L"uno\ndos tres\ncuatro", 56, 48},
        {L"uno dos\ntres cuatro cinco", 40, 60, L"uno\ndos\ntres...", 49, 48},
        {L"uno dos\r\ntres cuatro\r cinco", 40, SIN_LIMITE, L"uno dos\r\ntres cuatro\r\ncinco", 77, 48},
        {L"uno dos\r\ntres cuatro\r cinco", 20, 50, L"uno\ndos\r\ntres...", 49, 48},
        {L"linea\n", 10, SIN_LIMITE, L"linea\n", 35, 16},
        {L"a b\n", 5, SIN_LIMITE, L"a\nb\n", 7, 32},
        {L"a \nb", 5, SIN_LIMITE, L"a\n\nb", 7, 48},
        {L"\n\n x", 5, 10, L"\n\n\nx", 7, 64},
        {L"a\r b\r", 5, SIN_LIMITE, L"a\r\nb\r", 14, 32},
        {L"usuarios/documentos/informe.txt", 100, 200, L"usuarios/ documentos/\ninforme.txt", 147, 32},
        {L"usuarios/documentos/informe.txt", 60, 90, L"usuarios/...", 84, 16},
        {L"/raiz/una/ruta/muy/larga/de/carpetas/fichero.txt", 80, 120, L"/ raiz/ una/\nruta/ muy/...", 91, 32},
        {L"corta/ruta", 10, SIN_LIMITE, L"corta/ruta", 70, 16},
        {L"\u00E1rbol \u00F1and\u00FA \u00FCber \u20AC", 30, SIN_LIMITE, L"\u00E1rbol \u00F1and\u00FA\n\u00FCber \u20AC", 77, 32},
        {L"El informe anual de la empresa recoge las cuentas del ejercicio y la memoria de actividades", 250, SIN_LIMITE, L"El informe anual de la empresa recoge las\ncuentas del ejercicio y la memoria de actividades", 343, 32},
        {L"El informe anual de la empresa recoge las cuentas del ejercicio y la memoria de actividades", 250, 300, L"El informe anual de la empresa recoge las\ncuentas del ejercicio y la memoria de...", 287, 32},
        {L"El informe anual de la empresa recoge las cuentas del ejercicio y la memoria de actividades", 100, 150, L"El informe anual de\nla empresa recoge...", 140, 32},
        {L"El informe anual de la empresa recoge las cuentas del ejercicio y la memoria de actividades", 1000, 150, L"El informe anual...", 133, 16},
        {L"aaaaaaaa bbbbbbbb cccccccc", 20, 60, L"aaaaaaaa...", 77, 16},
        {L"aaaaaaaa bbbbbbbb cccccccc", 20, 10, L"aaaaaaaa...", 77, 16},
        {L"x yy zzz yy x", 14, 21, L"x...", 28, 16},
        {L"uno\ndos tres cuatro cinco seis siete", 30, 60, L"uno\ndos\ntres...", 49, 48},
        {L"a b c\nd e f g h i j", 10, 30, L"a\nb c\nd...", 28, 48},
        {L"a b c d e\nf", 10, 20, L"a...", 28, 16},
        {L"a b\nc d\ne f g h i j k l", 10, 40, L"a b\nc d\ne f g\nh...", 35, 64},
        {L"a\r\nb c\r\nd e f g", 10, 25, L"a\r\nb c\r\nd e\nf g", 21, 64},
        {L"ab  cd  ef  gh  ij", 20, 30, L"ab\n...", 21, 32},
        {L"uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis", 200, 250, L"uno dos tres cuatro cinco seis\nsiete ocho nueve diez once doce...", 238, 32},
        {L"uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis", 50, 70, L"uno dos\ntres...", 49, 32},
        {L"A", 5, 3, L"A", 7, 16},
        {L"A A A A", 5, 3, L"A...", 28, 16},
        {L"\U0001F600\U0001F600 \U0001F600 x", 10, 20, L"\U0001F600\U0001F600...", 35, 16},
};

TEST_F(ServiciosTest, TwoBalancedLinesKeepTheirResults)
{
    for (const CasoEquilibrado &caso : CASOS_EQUILIBRADOS) {
        // The text and both widths go into any failure message, since the loop gives no other hint
        // of which row failed.
        SCOPED_TRACE(testing::PrintToString(std::wstring(caso.texto)) + " " + std::to_string(caso.preferido) + " "
                     + std::to_string(caso.maximo));
        ubulong ancho = 0, alto = 0;
        EXPECT_EQ(dos_lineas(caso.texto, caso.preferido, caso.maximo, &ancho, &alto), caso.resultado);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, caso.alto);
    }
}

// n words of 2 to 9 letters (fixed seed).
std::wstring palabras(int n)
{
    std::wstring texto;
    uint32_t semilla = 12345;
    for (int i = 0; i < n; i++) {
        // Unsigned 32-bit arithmetic wraps in a defined way, so the words come out the same on all
        // platforms. The upper bits are used because the low bits of such a generator repeat after
        // short cycles.
        semilla = semilla * 1103515245u + 12345u;
        int letras = 2 + (int)((semilla >> 16) % 8);
        if (i > 0)
            texto += L' ';
        for (int j = 0; j < letras; j++) {
            semilla = semilla * 1103515245u + 12345u;
            texto += (wchar_t)(L'a' + (semilla >> 16) % 26);
        }
    }
    return texto;
}

// The texts of the native measures journaled since the journal was emptied.
std::vector<std::string> textos_medidos()
{
    std::vector<std::string> medidos;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *args;
        headless_diario_entrada(i, &funcion, nullptr, &args);
        // The journal holds all the native calls, so the others are skipped. Order and repeats are
        // kept: the caller compares the number of entries with the number of distinct ones.
        if (std::string(funcion) == "getDimensionTexto")
            medidos.push_back(args);
    }
    return medidos;
}

TEST_F(ServiciosTest, TwoBalancedLinesMeasureNoPieceTwice)
{
    struct Caso {
        std::wstring texto;
        ubulong preferido, maximo;
    };
    std::vector<Caso> casos;
    for (const CasoEquilibrado &caso : CASOS_EQUILIBRADOS)
        casos.push_back({caso.texto, caso.preferido, caso.maximo});
    // Two long texts join the table, where repeated measuring would show most. With maximum 400
    // the second also has to drop many words, which means choosing the split again and again.
    casos.push_back({palabras(200), 200, SIN_LIMITE});
    casos.push_back({palabras(200), 200, 400});
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::PrintToString(caso.texto.substr(0, 40)) + " " + std::to_string(caso.maximo));
        // Emptying the journal here limits the count to this case; a text measured for an earlier
        // case would otherwise look like a repeat.
        headless_diario_limpia();
        dos_lineas(caso.texto.c_str(), caso.preferido, caso.maximo, nullptr, nullptr);
        std::vector<std::string> medidos = textos_medidos();
        std::set<std::string> distintos(medidos.begin(), medidos.end());
        EXPECT_EQ(headless_diario_cuenta("getDimensionTexto"), (ubulong)distintos.size());
        // Without this the equality above would also hold if nothing had been journaled at all.
        EXPECT_GT(distintos.size(), 0u);
    }
}

// The choice as the rule states it, measuring every text weighed in full.
struct Eleccion {
    std::wstring texto;
    ubulong ancho, alto;
};

// Works out the expected result by brute force: cuts the text into words, weighs all the splits in
// two, and drops words from the end while the best one is wider than maximo. It measures the same
// pieces many times over, which is fine for a reference but is what the toolkit must avoid. The
// measure is a parameter so that both sides can use the same widths.
Eleccion regla_dos_lineas(const wchar_t *texto, ubulong preferido, ubulong maximo, tk_getDimensionTexto_t mide)
{
    std::vector<std::wstring> lista;
    std::wstring actual;
    for (const wchar_t *p = texto;; p++) {
        // The terminator closes the last word too, so the list has at least one entry, even for an
        // empty text. Two spaces in a row give an empty word, which lets joining with single
        // spaces rebuild the text exactly. Line feeds stay inside the words.
        if (*p == L' ' || *p == L'\0') {
            lista.push_back(actual);
            actual.clear();
            if (*p == L'\0')
                break;
        } else {
            actual += *p;
        }
    }
    // A text without spaces is cut after its slashes while more than 15 characters remain.
    // "usuarios/documentos/informe.txt" has 31, then 22, then 11, which gives three pieces.
    // "corta/ruta" has 10 and stays whole. The pieces are joined like words afterwards, hence the
    // space after a slash in the results.
    if (lista.size() == 1) {
        std::wstring resto = lista[0];
        lista.clear();
        while (resto.size() > 15 && resto.find(L'/') != std::wstring::npos) {
            lista.push_back(resto.substr(0, resto.find(L'/') + 1));
            resto = resto.substr(resto.find(L'/') + 1);
        }
        lista.push_back(resto);
    }
    // Joins the words from desde up to but not including hasta with single spaces.
    auto une = [&](size_t desde, size_t hasta) {
        std::wstring res;
        for (size_t i = desde; i < hasta; i++)
            res += (i > desde ? L" " : L"") + lista[i];
        return res;
    };
    // Measures a candidate line by line, because line feeds inside the words can make more than
    // two lines. The line height comes from measuring "A", so it is known even when all the lines
    // are empty.
    auto dimensiones = [&](const std::wstring &candidato, Eleccion *eleccion) {
        ubulong ancho = 0, altoLinea = 0;
        mide(L"A", 0, &ancho, &altoLinea);
        ArrCadenaU *lineas = cad_obten_lista_lineas_u(candidato.c_str());
        ubulong num = arr_NumElemsCadenaU(lineas);
        eleccion->texto = candidato;
        eleccion->ancho = 0;
        for (ubulong i = 0; i < num; i++) {
            const wchar_t *linea = arr_GetCadenaU(lineas, i);
            ubulong anchoLinea = 0, alto = 0;
            // An empty line is not measured and keeps width 0, but it still adds its height.
            if (linea[0] != L'\0')
                mide(linea, 0, &anchoLinea, &alto);
            eleccion->ancho = std::max(eleccion->ancho, anchoLinea);
        }
        // A text with no lines counts as one line high, as in the 0 by 16 result of the empty
        // text.
        eleccion->alto = altoLinea * (num > 0 ? num : 1);
        arr_DestruyeCadenaU(&lineas);
    };
    auto elige = [&]() {
        Eleccion eleccion;
        // k is the number of words moved to the second line. It stops one short of the list's
        // size, so the first line keeps at least one word.
        for (size_t k = 0; k < lista.size(); k++) {
            Eleccion candidato;
            std::wstring texto = une(0, lista.size() - k);
            if (k > 0)
                texto += L"\n" + une(lista.size() - k, lista.size());
            dimensiones(texto, &candidato);
            // k == 0 has to be tested first, as eleccion holds no measures until then. Later a
            // candidate must be no wider, and must either improve on a choice over the preferred
            // width or be lower. With "uno dos tres cuatro" and 100, the 133 gives way to 84 (one
            // word down); the next split is 77 wide but is refused, because 84 already fits and
            // the height is the same.
            if (k == 0 || (candidato.ancho <= eleccion.ancho
                           && (eleccion.ancho > preferido || candidato.alto < eleccion.alto)))
                eleccion = candidato;
        }
        return eleccion;
    };
    Eleccion eleccion = elige();
    // The last word goes and the one before it takes "...". That word was still plain, so the dots
    // never pile up. The loop stops at one word, which may stay wider than maximo: "aaaaaaaa..."
    // is 77 wide against 60.
    while (eleccion.ancho > maximo && lista.size() >= 2) {
        std::wstring penultima = lista[lista.size() - 2];
        lista.pop_back();
        lista.back() = penultima + L"...";
        eleccion = elige();
    }
    return eleccion;
}

// The headless layer's metrics, without the journal.
void mide_fija(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto)
{
    *ancho = HEADLESS_ANCHO_CARACTER * (ubulong)std::wstring(texto).size();
    *alto = HEADLESS_ALTO_LINEA;
}

// The uneven widths, with every text measured kept.
std::vector<std::wstring> g_medidos;

// Has the signature of the native measure, so it can stand both in the toolkit record and as the
// argument of regla_dos_lineas. A plain function carries no state, which is why the texts are kept
// in a global.
void mide_irregular(const wchar_t *texto, ubulong tamanyo, ubulong *ancho, ubulong *alto)
{
    g_medidos.push_back(texto);
    medida_irregular(texto, ancho, alto);
}

TEST_F(ServiciosTest, TwoBalancedLinesOfLongTextsFollowTheRule)
{
    // The three maxima go from dropping no words to dropping nearly all of them, with the same
    // text and preferred width.
    for (ubulong maximo : {SIN_LIMITE, (ubulong)400, (ubulong)150}) {
        SCOPED_TRACE(maximo);
        std::wstring texto = palabras(100);
        ubulong ancho = 0, alto = 0;
        std::wstring resultado = dos_lineas(texto.c_str(), 200, maximo, &ancho, &alto);
        Eleccion regla = regla_dos_lineas(texto.c_str(), 200, maximo, mide_fija);
        EXPECT_EQ(resultado, regla.texto);
        EXPECT_EQ(ancho, regla.ancho);
        EXPECT_EQ(alto, regla.alto);
    }
}

// Nothing may rest on widths adding up: with a native measure of uneven
// widths the result is still the rule's, and no text is measured twice.
TEST_F(ServiciosTest, TwoBalancedLinesFollowTheRuleWithUnevenWidths)
{
    // The native entry is kept so that it can be put back at the end; otherwise whatever uses this
    // toolkit record later would still measure with the uneven widths.
    tk_getDimensionTexto_t original = toolkit_->getDimensionTexto;
    toolkit_->getDimensionTexto = mide_irregular;
    // Few letters, some of them listed twice, make equal pieces frequent, which is where a
    // repeated measure would show. Two of the ten characters are spaces, and the line breaks and
    // the slash reach the other branches of the rule.
    const wchar_t letras[] = L"aabbc  \n\r/";
    uint32_t semilla = 777;
    // The draws share one seed, so adding, removing or reordering a call changes all the texts
    // that follow.
    auto siguiente = [&](uint32_t n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 16) % n;
    };
    for (int i = 0; i < 3000; i++) {
        std::wstring texto;
        // Gives 0 to 31 characters, so empty texts occur too. The - 1 leaves out the literal's
        // terminator, which would cut the text short.
        for (uint32_t n = siguiente(32); n > 0; n--)
            texto += letras[siguiente(sizeof(letras) / sizeof(letras[0]) - 1)];
        ubulong preferido = siguiente(120);
        ubulong maximo = siguiente(4) == 0 ? SIN_LIMITE : siguiente(140);
        SCOPED_TRACE(testing::PrintToString(texto) + " " + std::to_string(preferido) + " " + std::to_string(maximo));

        Eleccion regla = regla_dos_lineas(texto.c_str(), preferido, maximo, mide_irregular);
        // The rule was run with the same recording measure and repeats itself freely, so its texts
        // must be cleared before the toolkit's run is counted.
        g_medidos.clear();
        ubulong ancho = 0, alto = 0;
        std::wstring resultado = dos_lineas(texto.c_str(), preferido, maximo, &ancho, &alto);
        std::set<std::wstring> distintos(g_medidos.begin(), g_medidos.end());
        EXPECT_EQ(resultado, regla.texto);
        EXPECT_EQ(ancho, regla.ancho);
        EXPECT_EQ(alto, regla.alto);
        EXPECT_EQ(g_medidos.size(), distintos.size());
        // Stops at the first bad text instead of reporting thousands. It leaves the loop and not
        // the test, so that the native entry is still restored below.
        if (HasFailure())
            break;
    }
    toolkit_->getDimensionTexto = original;
    g_medidos.clear();
}

TEST_F(ServiciosTest, LineOffsetsEndOnePastTheLastCharacter)
{
    struct Caso {
        const wchar_t *texto;
        ubulong n, inicio, fin;
    } casos[] = {
        {L"ab\ncd", 0, 0, 2},
        {L"ab\ncd", 1, 3, 5},
        {L"ab\r\ncd", 0, 0, 2},
        {L"ab\n\ncd", 1, 3, 3},
        {L"ab\n", 1, 3, 3},
        {L"ab", 3, 2, 2},
        {L"", 0, 0, 0},
    };
    for (const Caso &caso : casos) {
        ubulong inicio = 99, fin = 99;
        toolkit_lineasDeTexto(caso.texto, caso.n, &inicio, &fin);
        EXPECT_EQ(inicio, caso.inicio);
        EXPECT_EQ(fin, caso.fin);
    }
    ubulong inicio;
    EXPECT_ERROR_INTERNO(toolkit_lineasDeTexto(L"a", 0, &inicio, nullptr), "(fin) != NULL");
}

// Any line past the last one starts and ends at the end of the text, however
// far past it is.
TEST_F(ServiciosTest, LinesPastTheEndEndAtTheEnd)
{
    // The largest n would wrap to 0 if one were added to it in 32 bits, and the first line would
    // come back instead. In "ab\r\n" the end is 4, after the line break, not 2.
    struct Caso {
        const wchar_t *texto;
        ubulong n, fin;
    } casos[] = {
        {L"ab\ncd", 100000000, 5},
        {L"ab\ncd", 0xFFFFFFFFu, 5},
        {L"ab\r\n", 0xFFFFFFFFu, 4},
        {L"", 0xFFFFFFFFu, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.n);
        ubulong inicio = 99, fin = 99;
        toolkit_lineasDeTexto(caso.texto, caso.n, &inicio, &fin);
        EXPECT_EQ(inicio, caso.fin);
        EXPECT_EQ(fin, caso.fin);
    }
}

// Only whole characters count: 71 / 7 gives 10 with 1 pixel over, and 50 / 16 gives 3 with 2 over.
// The desktop version accepts a null for the output that is not wanted, while a width of 0 is an
// internal error.
TEST_F(ServiciosTest, CharactersThatFitInASize)
{
    ubulong columnas = 0, filas = 0;
    toolkit_getCaracteresParaTamanyo(&columnas, &filas, 0, 71, 50);
    EXPECT_EQ(columnas, 10u);
    EXPECT_EQ(filas, 3u);
    toolkit_getCaracteresEscritorio(&columnas, nullptr, 0);
    EXPECT_EQ(columnas, 1920u / 7u);
    toolkit_getCaracteresEscritorio(nullptr, &filas, 0);
    EXPECT_EQ(filas, 1040u / 16u);
    EXPECT_ERROR_INTERNO(toolkit_getCaracteresParaTamanyo(&columnas, &filas, 0, 0, 10), "ancho > 0");
    EXPECT_EQ(toolkit_getAltoBotonPequenyo(), 18);
}

// The desktop is 40 pixels lower than the screen, 1040 against 1080, so mixing up the two
// questions would show. Scroll and work area sizes are just required to be above zero. The
// screen's position may be null, but the scroll's height may not.
TEST_F(ServiciosTest, ScreenQuestions)
{
    ublong x = -1, y = -1;
    ubulong ancho = 0, alto = 0;
    toolkit_get_coordenadas_escritorio(&x, &y, &ancho, &alto);
    EXPECT_EQ(ancho, 1920u);
    EXPECT_EQ(alto, 1040u);
    toolkit_get_coordenadas_pantalla(nullptr, nullptr, &ancho, &alto);
    EXPECT_EQ(alto, 1080u);
    ubulong h = 0, v = 0;
    toolkit_resolucion_de_pantalla(&h, &v);
    EXPECT_EQ(h, 96u);
    EXPECT_EQ(v, 96u);
    toolkit_tamanyoScroll(&ancho, &alto);
    EXPECT_GT(ancho, 0u);
    EXPECT_GT(alto, 0u);
    toolkit_tamanyoAreaTrabajo(&ancho, &alto);
    EXPECT_GT(ancho, 0u);
    EXPECT_GT(alto, 0u);
    EXPECT_ERROR_INTERNO(toolkit_tamanyoScroll(&ancho, nullptr), "(alto) != NULL");
}

int g_llamadas_diferidas = 0;

void diferida(void *dato)
{
    g_llamadas_diferidas += *static_cast<int *>(dato);
}

// Adds 10 where the plain function adds the 1 it is handed, so a total of 11 shows that both ran,
// and once each.
void diferida_callback(void *bloque)
{
    g_llamadas_diferidas += 10;
}

TEST_F(ServiciosTest, DeferredCallsRunFromTheNativeLoop)
{
    g_llamadas_diferidas = 0;
    // Just the address is handed over and it is read later from the loop, so the value has to
    // outlive the deferring call.
    static int uno = 1;
    toolkit_nousar_diferir_funcion_con_datos(diferida, &uno);
    callback_t *cb = callback_nousar_crea((void (*)(void))diferida_callback, nullptr);
    toolkit_diferir_callback(&cb);
    // Deferring takes the callback over and clears the caller's pointer, so the test does not
    // destroy it. Nothing may have run by this point; both calls wait for the loop below.
    EXPECT_EQ(cb, nullptr);
    EXPECT_EQ(g_llamadas_diferidas, 0);
    EXPECT_EQ(headless_ejecuta_diferidos(), 2u);
    EXPECT_EQ(g_llamadas_diferidas, 11);
    EXPECT_ERROR_INTERNO(toolkit_nousar_diferir_funcion_con_datos(nullptr, nullptr), "(funcion_diferida) != NULL");
    callback_t *vacio = nullptr;
    EXPECT_ERROR_INTERNO(toolkit_diferir_callback(&vacio), "(*callback) != NULL");
}

// Checks that the very same component pointer comes back, first for the mouse and then for the
// focus. The component stays the test's own and is destroyed at the end.
TEST_F(ServiciosTest, ComponentUnderTheMouse)
{
    Componente_t *comp = vsttest::crea_componente(IT_BOTON, "b");
    headless_establece_componente_debajo_de_punto(comp);
    EXPECT_EQ(toolkit_get_componente_debajo_de_raton(), comp);
    headless_establece_componente_con_foco(comp);
    EXPECT_EQ(toolkit_get_componente_tiene_el_foco(), comp);
    comp_destruye(&comp);
}

// The colour answer is programmed beforehand, and both the return value and the colour must
// arrive. The file dialog has no answer programmed in this test and returns 0; the array for its
// results is created and freed here.
TEST_F(ServiciosTest, NativeDialogsPassTheirAnswersBack)
{
    headless_programa_dialogo_color(CIERTO, 0x00FF00);
    ubulong rgb = 0;
    EXPECT_EQ(tk_lanza_dialogo_color_rgb(nullptr, &rgb), CIERTO);
    EXPECT_EQ(rgb, 0x00FF00u);
    ArrCadenaU *resultado = arr_CreaCadenaU(0);
    EXPECT_EQ(tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, resultado, nullptr, nullptr, nullptr, 0, FALSO, 0, 0,
                                       nullptr),
              0);
    arr_DestruyeCadenaU(&resultado);
}

TEST_F(ServiciosTest, ScreenDumpIsWrittenToTheGivenPath)
{
    std::string ruta = (carpeta() / "volcado.bmp").string();
    Componente_t *comp = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_EQ(toolkit_graba_volcado_de_pantalla_de_componente(ruta.c_str(), comp), CIERTO);
    // A true result alone would not prove that anything was written, so the file itself is looked
    // for. Its contents are not checked.
    EXPECT_TRUE(std::filesystem::exists(ruta));
    comp_destruye(&comp);
}

// The switch is looked up in USER32 and called: on Linux the stand-in records
// the call; on Windows the real system takes it (nothing there to ask).
TEST_F(ServiciosTest, GhostingSwitchIsFoundInUser32)
{
#ifndef _WIN32
    // Clears the recorded state first, so that the TRUE expected below can only come from this
    // call. It is cleared again at the end so that it does not carry over.
    vstwin32_reinicia();
    ASSERT_EQ(vstwin32_ghosting_deshabilitado(), FALSE);
#endif
    toolkit_deshabilita_window_ghosting();
#ifndef _WIN32
    EXPECT_EQ(vstwin32_ghosting_deshabilitado(), TRUE);
    vstwin32_reinicia();
#endif
}

// Every service asks for the current toolkit first, also those that answer
// without the native layer.
TEST_F(ServiciosTest, ServicesNeedACurrentToolkit)
{
    // With the toolkit gone, the calls below get valid arguments, so the missing toolkit is what
    // must raise the error. They are wrapped in functions so that they run inside
    // EXPECT_ERROR_INTERNO and not while the table is being built.
    finaliza_toolkit();
    ubulong ancho = 0, alto = 0, inicio = 0, fin = 0;
    struct Caso {
        const char *servicio;
        std::function<void()> llamada;
    } casos[] = {
        {"toolkit_resolucion_de_pantalla", [&] { toolkit_resolucion_de_pantalla(&ancho, &alto); }},
        {"toolkit_getDimensionChar", [&] { toolkit_getDimensionChar(0, &ancho, &alto); }},
        {"toolkit_tamanyoAreaTrabajo", [&] { toolkit_tamanyoAreaTrabajo(&ancho, &alto); }},
        {"toolkit_tamanyoScroll", [&] { toolkit_tamanyoScroll(&ancho, &alto); }},
        {"toolkit_lineasDeTexto", [&] { toolkit_lineasDeTexto(L"ab\ncd", 1, &inicio, &fin); }},
        {"toolkit_deshabilita_window_ghosting", [] { toolkit_deshabilita_window_ghosting(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.servicio);
        EXPECT_ERROR_INTERNO(caso.llamada(), "(s_toolkit) != NULL");
    }
}

} // namespace
