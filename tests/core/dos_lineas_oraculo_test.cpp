// Two balanced lines against a table of results: texts of varied words (short
// and long, repeated, with line feeds, carriage returns and paths), preferred
// widths and maximum widths, on the headless layer's fixed metrics and on a
// native measure of uneven widths. The table holds what the balancing gave
// before its measuring was reworked, so any change of result shows here.
#include "toolkit/vst_test_toolkit.h"

// The toolkit record, only to put a native text measure of the test's own in it.
#include "tests/core/medida_irregular.h"
#include "core/toolkit_int.h"

#include <vestrol/toolkit.h>

#include <companions/ubixstr.h>

#include <cstdint>
#include <string>

namespace {

using DosLineasOraculoTest = VstTestToolkit;

// As a maximum width, all 32 bits set is out of reach for these texts: no result expected under it
// ends in an ellipsis, while the cut texts of the table belong to cases with a smaller limit.
const ubulong SIN_LIMITE = 0xFFFFFFFFu;

// Words of `minimo` to `maximo` letters from a few letters, so that words
// repeat; `saltos` puts a line feed (every third one after a carriage
// return) in place of about one space in `saltos`.
std::wstring texto_de(uint32_t semilla, int palabras, int minimo, int maximo, int saltos)
{
    std::wstring texto;
    auto siguiente = [&](uint32_t n) {
        // The product wraps modulo 2^32, which unsigned arithmetic defines, so a seed gives the
        // same text on every platform. The table depends on this exact sequence: another constant,
        // or one draw more or less, changes the letters that follow.
        semilla = semilla * 1103515245u + 12345u;
        // The high half is taken because the low bits of such a generator repeat with short
        // periods. With seed 1 and words of 3 to 3 letters the draws are 16838 % 1 = 0 for the
        // length, then 38526 % 6 = 0, 10113 % 6 = 3 and 50283 % 6 = 3 for the letters, which
        // spells "add", the first expected text. `n` must not be zero.
        return (semilla >> 16) % n;
    };
    int lineas = 0;
    for (int i = 0; i < palabras; i++) {
        if (i > 0) {
            // `saltos` is tested first, so 0 costs no draw and causes no modulus by zero. The
            // separator is drawn before the length of the next word; swapping the two would give
            // other texts.
            if (saltos > 0 && siguiente((uint32_t)saltos) == 0) {
                if (++lineas % 3 == 0)
                    texto += L'\r';
                texto += L'\n';
            } else {
                texto += L' ';
            }
        }
        // Both ends are included: for 3 to 6 letters the draw is modulo 4, so 0 to 3 is added to
        // 3. `maximo` must not be below `minimo`; when they are equal the draw gives 0 but still
        // moves the sequence on.
        int letras = minimo + (int)siguiente((uint32_t)(maximo - minimo + 1));
        for (int j = 0; j < letras; j++)
            texto += (wchar_t)(L'a' + siguiente(6));
    }
    return texto;
}

// Has the signature of the toolkit's measuring function so that it fits in the record; the unnamed
// argument is ignored and just the text is passed on.
void mide_irregular(const wchar_t *texto, ubulong, ubulong *ancho, ubulong *alto)
{
    medida_irregular(texto, ancho, alto);
}

// With a literal, the seed and the other generator fields are not read and stay at 0. `irregular`
// picks the measure, and both widths are in that measure's units.
struct Caso {
    const wchar_t *literal; /* the text, or NULL for texto_de's */
    uint32_t semilla;
    int palabras, minimo, maximo, saltos;
    bool irregular;
    ubulong preferido, limite;
};

// Cases pair with RESULTADOS by position, so a new one needs its result at the same index.
// `limite` does not bound the expected width: seed 3 with limit 30 expects "ddeced..." at 63, and
// seed 9 with limit 0 still keeps two letters and the ellipsis.
const Caso CASOS[] = {
    {nullptr, 1, 1, 3, 3, 0, false, 100, SIN_LIMITE},
    {nullptr, 2, 2, 3, 6, 0, false, 10, SIN_LIMITE},
    {nullptr, 3, 2, 3, 6, 0, false, 10, 30},
    {nullptr, 4, 5, 2, 8, 0, false, 60, SIN_LIMITE},
    {nullptr, 5, 5, 2, 8, 0, false, 1000, SIN_LIMITE},
    {nullptr, 6, 8, 1, 4, 0, false, 40, 70},
    {nullptr, 7, 12, 2, 9, 0, false, 120, SIN_LIMITE},
    {nullptr, 8, 12, 2, 9, 0, false, 120, 150},
    {nullptr, 9, 12, 2, 9, 0, false, 0, 0},
    {nullptr, 10, 20, 3, 12, 0, false, 200, 300},
    {nullptr, 11, 20, 3, 12, 4, false, 100, SIN_LIMITE},
    {nullptr, 12, 20, 3, 12, 4, false, 100, 120},
    {nullptr, 13, 30, 1, 3, 6, false, 50, 90},
    {nullptr, 14, 30, 8, 20, 0, false, 300, 400},
    {nullptr, 15, 40, 2, 9, 0, false, 200, SIN_LIMITE},
    {nullptr, 16, 40, 2, 9, 0, false, 200, 400},
    {nullptr, 17, 40, 2, 9, 10, false, 150, 250},
    {nullptr, 18, 6, 2, 8, 0, true, 30, SIN_LIMITE},
    {nullptr, 19, 12, 2, 9, 0, true, 60, 90},
    {nullptr, 20, 20, 3, 12, 4, true, 50, 80},
    {nullptr, 21, 30, 1, 3, 6, true, 40, 60},
    {nullptr, 22, 40, 2, 9, 0, true, 100, 200},
    {nullptr, 23, 40, 2, 9, 10, true, 80, SIN_LIMITE},
    {L"usuarios/documentos/informes/trimestre/resumen.txt", 0, 0, 0, 0, 0, false, 120, SIN_LIMITE},
    {L"usuarios/documentos/informes/trimestre/resumen.txt", 0, 0, 0, 0, 0, false, 120, 200},
    {L"usuarios/documentos/informes/trimestre/resumen.txt", 0, 0, 0, 0, 0, true, 60, 150},
    {L"corto/largo", 0, 0, 0, 0, 0, false, 10, SIN_LIMITE},
    {L"  dos  espacios seguidos  ", 0, 0, 0, 0, 0, false, 50, SIN_LIMITE},
    {L"\n", 0, 0, 0, 0, 0, false, 10, SIN_LIMITE},
    {L"", 0, 0, 0, 0, 0, false, 10, 10},
    {L"una linea\r\n", 0, 0, 0, 0, 0, false, 30, 100},
    {L"abab abab abab abab abab", 0, 0, 0, 0, 0, true, 20, 40},
};

std::wstring dos_lineas(const std::wstring &texto, ubulong preferido, ubulong limite, ubulong *ancho, ubulong *alto)
{
    wchar_t *resultado =
        toolkit_texto_a_texto_dos_lineas_equilibradas(texto.c_str(), 0, preferido, limite, ancho, alto);
    // Copied while the buffer still exists, since the next line releases it; the caller then has
    // nothing to free.
    std::wstring copia = resultado;
    widestr_destruye(&resultado);
    return copia;
}

struct Resultado {
    const wchar_t *texto;
    ubulong ancho, alto;
};

// In the order of CASOS.
const Resultado RESULTADOS[] = {
    {L"add", 21, 16},
    {L"ffe\nfaba", 28, 32},
    {L"ddeced...", 63, 16},
    {L"affbce cfd dbb\nbbedbcbc db", 98, 32},
    {L"fc becfacdc bdfcd edf badebbb", 203, 16},
    {L"dea ddb\nedda f...", 63, 32},
    {L"ccafba fbfdcebe cae fdcbcb eeb eeaddcaa\necdaaeaeb bff caf edcfec cac abcae", 273, 32},
    {L"eebe ded fefaddc\nbfebbaa efd cae ea...", 147, 32},
    {L"db...", 35, 16},
    {L"cdcd cafcbac dcbe edbddbfcac faecffcbe\ndff fbbaec ffbc cffaecebd addefcb cfead...", 294, 32},
    {L"abccedcdebbc bcafff bbecacabee beffec\nedcbfa faebea cadccadc\nbee dcd aceedccfdabb fdf edbdaa\nfedebbdbe\r\nfbffadbaa def ebebacf\nfcea\nabddac\r\nbcae cdeabbdddba", 259, 128},
    {L"ddbb ebabbf ffba\nbaef\nabbcaccb\ndaaecffea\r\nbaffbe fecccfbadf\nafcbabe...", 119, 96},
    {L"b\nbb f c da b\nb aba f...", 77, 48},
    {L"acceffcdfddbcaecace edaabdeaefccccdbed adebceebe\nbfaabecfefbbbfdcff afafaaca eadcfaaffbafe ecacaabc...", 371, 32},
    {L"facdedbb fececd cffeb ffadef bece efceacda dbafbffc eafbe fddafee dbdbcfaac aedae cfdeccbe ffbff ccefbeca fccbbaac bebf bbde\nebebae cecaffbfc dffdcbfa bea aeed ddcde dc fffb bbfc fdfde fec ece fbafea fcacc fbaaab cdaefab dccbe be edadff acd bd ddec eab", 889, 32},
    {L"bbddaed efdee da aab adfaae ccccc bbafcfde adbee cccdfcff\nbbeeeb fadaaedf febba ec ddddc dabcbcbfb debbdbfa ebcd...", 399, 32},
    {L"afdce daf accec dbfaaab be\neadf edeaac ded daeecfeb cc\nbedeebe cdbbdf aabceede fcdafcef\naaaaccac ccfa\r\nfdacbedaf ebafbad addd bbb edad\ncfbfefe cbde babdacde ec...", 224, 96},
    {L"ebeb fbbbbabb cfeb\nfdeee efdbf ccfabb", 71, 26},
    {L"df ab dfdb eda abc cacdeded\nabfca dffdefefd eeebbc...", 84, 26},
    {L"cafafdfdf edc ddfedbbf\ndcecdc\nfcdebbfd\r\ncedeeacd\ndeffadebbbe\necdcd cbecbbdfda\ncefb cdacdfdaa\r\ndbebfcdcdb fabfbb...", 80, 104},
    {L"ee eff dbb af\naa\nfdc a fc\r\nceb e fef baa\ncb eca aac\neb\r\ned\nbab e acc\na ef db d bea\ndce ac a f\r\nfd", 53, 143},
    {L"daae cabedcba eccafd ecebfd dfddc dc afcfdcfa abdeadfc\nbfbc bca cfdbd bc cffb dbbcbb de baca...", 194, 26},
    {L"bea fcaad ceddfbab aef ecbfd\nbe bfaedc feaca bd fcfcafc fbbedcfde fa eddacbcdb fadbccfd afabe eee bbdef bdbfade acbcaa cdacd\ncfcbfcef\nbc bcb efcaa fbfcd aceff cdccbef bfacccd da eba eaff ace fdaafc faaecfc aab dabdc afcabf efebaedef\r\ncefff aab", 383, 65},
    {L"usuarios/ documentos/ informes/\ntrimestre/ resumen.txt", 217, 32},
    {L"usuarios/ documentos/\ninformes/ trimestre/...", 161, 32},
    {L"usuarios/ documentos/ informes/\ntrimestre/ resumen.txt", 109, 26},
    {L"corto/largo", 77, 16},
    {L"  dos  espacios\nseguidos  ", 105, 32},
    {L"\n", 0, 16},
    {L"", 0, 16},
    {L"una\nlinea\r\n", 35, 32},
    {L"abab abab abab abab abab", 16, 13},
};

TEST_F(DosLineasOraculoTest, ResultsStayAsTheyWere)
{
    // Stops the build when a case lacks its result or the reverse; two rows in the wrong order
    // would still pass here.
    static_assert(sizeof(CASOS) / sizeof(CASOS[0]) == sizeof(RESULTADOS) / sizeof(RESULTADOS[0]));
    tk_getDimensionTexto_t original = toolkit_->getDimensionTexto;
    for (size_t i = 0; i < sizeof(CASOS) / sizeof(CASOS[0]); i++) {
        const Caso &caso = CASOS[i];
        // Set on every turn, not just for the uneven cases: fixed cases also come after uneven
        // ones and need the first function back.
        toolkit_->getDimensionTexto = caso.irregular ? mide_irregular : original;
        std::wstring texto = caso.literal != nullptr
                                 ? std::wstring(caso.literal)
                                 : texto_de(caso.semilla, caso.palabras, caso.minimo, caso.maximo, caso.saltos);
        SCOPED_TRACE(testing::PrintToString(texto) + " " + std::to_string(caso.preferido) + " "
                     + std::to_string(caso.limite) + (caso.irregular ? " uneven" : ""));
        ubulong ancho = 0, alto = 0;
        // The call fills `ancho` and `alto`, so it has to run before the two checks of the size. A
        // failed EXPECT lets the loop go on, so one run shows all the changed cases and still
        // reaches the restoring line at the end.
        EXPECT_EQ(dos_lineas(texto, caso.preferido, caso.limite, &ancho, &alto), RESULTADOS[i].texto);
        EXPECT_EQ(ancho, RESULTADOS[i].ancho);
        EXPECT_EQ(alto, RESULTADOS[i].alto);
    }
    // The last case is an uneven one, so without this the record would keep the test's function
    // after the loop.
    toolkit_->getDimensionTexto = original;
}

} // namespace
