// Font descriptions: makers and their normalisation, comparisons, the stored
// form (both versions, and the refusal of damaged records), and the Windows
// fonts and measures made from a description (the stand-in on Linux, the real
// GDI under Wine: where results depend on the installed fonts the tests check
// relations, not numbers).
#include <base/vst_test_base.h>

#include <vestrol/tipofont.h>

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/msidioma.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The deleter receives the pointer by value and passes the address of its own copy, since
// tipofont_destruye takes a pointer to a pointer. A unique_ptr does not call its deleter when
// empty, which matters here: destroying a null description is an internal error.
struct Borra {
    void operator()(TipoFont_t *t) const { tipofont_destruye(&t); }
};
using Fuente = std::unique_ptr<TipoFont_t, Borra>;

// Takes over a wide string handed out by the library: copies it, then releases it, so callers can
// compare the result in one expression without leaking. A null result becomes the text "(null)",
// which makes a comparison fail readably instead of crashing.
std::wstring tomar(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"(null)";
    widestr_destruye(&texto);
    return s;
}

// The stored record, read back field by field.
struct Campos {
    unsigned version = 0;
    std::wstring nombre;
    unsigned ancho = 0;
    UBBOOL flags[5] = {};
    ubulong familia = 0;
    ublong giro = 0;
    ubulong charset = 0;
    // Bytes found after the character set; zero means the record ends exactly there.
    size_t restante = 0;
};

using Escritor = std::function<void(ubixsave_t *)>;

// Runs a writer against a memory file. Closing the writer is what yields the finished file, and
// the caller then owns it and must destroy it.
fichmem_t *en_memoria(const Escritor &graba)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    graba(w);
    return ubixsave_cierra_fichmem_para_escritura(&w);
}

// The length is passed explicitly because a record can hold zero bytes, which would end a string
// built from the pointer alone.
std::string bytes_de(const Escritor &graba)
{
    fichmem_t *fm = en_memoria(graba);
    std::string s(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return s;
}

// Reads the record with the elementary readers instead of tipofont_lee, so the layout is checked
// independently of the reader under test. The sequence and width of these calls must match what
// tipofont_graba writes: one field read too wide shifts all those after it.
Campos campos_grabados(const TipoFont_t *t)
{
    fichmem_t *fm = en_memoria([t](ubixsave_t *w) { tipofont_graba(t, w); });
    ubixsave_t *r = ubixsave_fichmem_para_lectura(fm);
    Campos c;
    c.version = ubixsave_lee_uchar(r);
    c.nombre = tomar(ubixsave_lee_cadena_unicode(r));
    c.ancho = ubixsave_lee_ushort(r);
    for (UBBOOL &f : c.flags)
        f = ubixsave_lee_bool(r);
    c.familia = ubixsave_lee_ulong(r);
    c.giro = ubixsave_lee_long(r);
    c.charset = ubixsave_lee_ulong(r);
    // Errors are checked before the trailing loop, because that loop ends by provoking one.
    EXPECT_EQ(ubixsave_hay_error(r), FALSO);
    // Whatever follows the record.
    while (ubixsave_hay_error(r) == FALSO) {
        ubixsave_lee_uchar(r);
        c.restante++;
    }
    // The loop also counts the read that fails. With nothing after the record the first extra read
    // fails, the count is 1, and this brings it back to 0.
    c.restante--;
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&fm);
    return c;
}

// Returns the description read, owned by the caller, or null when the record is refused. The
// reader and the memory file are released in both cases, so a block count taken around this call
// changes only through what tipofont_lee itself leaves allocated.
TipoFont_t *lee_bytes(const std::string &bytes)
{
    fichmem_t *fm = fichmem_crea_con_datos(bytes.data(), bytes.size());
    ubixsave_t *r = ubixsave_fichmem_para_lectura(fm);
    TipoFont_t *t = tipofont_lee(r);
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&fm);
    return t;
}

// A record written field by field: version, then the face (wide for version
// 1 and above, 8-bit for version 0), then the scalars.
struct Registro {
    // The default record is a valid one; tests change single fields to make variants. The numeric
    // values differ from each other and the flags alternate, so a reader that swaps neighbouring
    // fields is noticed.
    unsigned char version = 1;
    const wchar_t *nombre = L"Arial";
    unsigned short ancho = 7;
    UBBOOL flags[5] = {CIERTO, FALSO, CIERTO, FALSO, CIERTO};
    ubulong familia = 80;
    ublong giro = 45;
    ubulong charset = 238;
    // Writes a null string in place of the face, which is a different case from an empty one.
    bool nombre_nulo = false;

    // Nothing is validated here, so it can produce records that the makers would never give rise
    // to, such as an empty face or a family above 255.
    void graba(ubixsave_t *w) const
    {
        ubixsave_graba_uchar(version, w);
        // Only version 0 takes the 8-bit branch. Versions above 1 are written with the layout of
        // version 1, so such a record differs from a good one in its first byte alone.
        if (version == 0) {
            char *ansi = nombre_nulo ? nullptr : unicode_UNICODE_a_ANSI(nombre);
            ubixsave_graba_cadena(ansi, w);
            ubixstr_destruye(&ansi);
        } else {
            ubixsave_graba_cadena_unicode(nombre_nulo ? nullptr : nombre, w);
        }
        ubixsave_graba_ushort(ancho, w);
        for (UBBOOL f : flags)
            ubixsave_graba_bool(f, w);
        ubixsave_graba_ulong(familia, w);
        ubixsave_graba_long(giro, w);
        ubixsave_graba_ulong(charset, w);
    }

    std::string bytes() const
    {
        return bytes_de([this](ubixsave_t *w) { graba(w); });
    }
};

class TipoFontTest : public VstTestBase {};

// ---- Makers ----

struct Giro {
    // Degrees as given and as kept. The kept range is above -180 and up to 180, so a half turn has
    // a single form: both -180 and 180 give 180.
    ublong dado;
    ublong normalizado;
};

// The cases sit on both sides of each limit: 181 - 360 = -179, and -540 leaves -180, which becomes
// 180. The extremes need a remainder, not repeated or prior addition that could overflow:
// 2147483647 = 5965232 * 360 + 127, and the lowest value leaves -128 in the same way.
const Giro k_giros[] = {
    {-180, 180}, {180, 180}, {181, -179}, {-181, 179}, {720, 0},   {-540, 180}, {540, 180},
    {190, -170}, {0, 0},     {-179, -179}, {360, 0},   {-360, 0},  {361, 1},    {-361, -1},
    {UB_LONG_MAX, 127}, {-UB_LONG_MAX - 1, -128},
};

TEST_F(TipoFontTest, EveryMakerAndTheReaderBringTheRotationIntoItsRange)
{
    for (const Giro &g : k_giros) {
        SCOPED_TRACE("rotation " + std::to_string(g.dado));
        Fuente u(tipofont_crea_u(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, g.dado));
        Fuente c(tipofont_crea_con_charset(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, g.dado, 0));
        Fuente e(tipofont_crea_especial(L"Arial", 0, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, g.dado));
        Registro reg;
        reg.giro = g.dado;
        // The reader has to normalise too, because a stored record can carry any rotation; here it
        // gets the raw value, written without passing through a maker.
        Fuente l(lee_bytes(reg.bytes()));
        ASSERT_NE(l, nullptr);
        for (const TipoFont_t *t : {u.get(), c.get(), e.get(), l.get()})
            EXPECT_EQ(tipofont_giro_en_grados(t), g.normalizado);
        // 999 is outside the range, so an output that was not written cannot pass for a result.
        ublong giro = 999;
        tipofont_dame_datos(u.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &giro, nullptr);
        EXPECT_EQ(giro, g.normalizado);
    }
}

TEST_F(TipoFontTest, MakersSetWidthFamilyAndCharacterSet)
{
    // A description keeps only the low byte of the character set the language gives, so the
    // expected value is masked in the same way.
    ubulong charset_idioma = msidioma_charset_para_fonts_windows_segun_idioma() & 0xFF;
    struct Caso {
        const char *nombre;
        std::function<TipoFont_t *()> crea;
        unsigned ancho;
        ubulong familia;
        ubulong charset;
    };
    // The family is 0x30 with neither of the last two flags, 0x10 with the first, 0x70 with the
    // second and 0x50 with both. The last is not the two values combined by OR, which would give
    // 0x70. The "Symbols" row shows that the whole face must match, not just its beginning.
    const Caso casos[] = {
        {"crea_u", [] { return tipofont_crea_u(L"Arial", CIERTO, FALSO, FALSO, FALSO, FALSO, 0); }, 0, 48,
         charset_idioma},
        {"con_charset", [] { return tipofont_crea_con_charset(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, 0, 204); },
         0, 48, 204},
        {"especial", [] { return tipofont_crea_especial(L"Arial", 9, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 0); },
         9, 48, charset_idioma},
        {"especial 1", [] { return tipofont_crea_especial(L"Arial", 9, FALSO, FALSO, FALSO, FALSO, FALSO, CIERTO, FALSO, 0); },
         9, 16, charset_idioma},
        {"especial 2", [] { return tipofont_crea_especial(L"Arial", 9, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, CIERTO, 0); },
         9, 112, charset_idioma},
        {"especial 1+2", [] { return tipofont_crea_especial(L"Arial", 9, FALSO, FALSO, FALSO, FALSO, FALSO, CIERTO, CIERTO, 0); },
         9, 80, charset_idioma},
        // A "Symbol" face, whatever its case, takes the symbol character set.
        {"symbol", [] { return tipofont_crea_u(L"symbol", FALSO, FALSO, FALSO, FALSO, FALSO, 0); }, 0, 48, 2},
        {"SYMBOL", [] { return tipofont_crea_con_charset(L"SYMBOL", FALSO, FALSO, FALSO, FALSO, FALSO, 0, 238); }, 0,
         48, 2},
        {"Symbols", [] { return tipofont_crea_con_charset(L"Symbols", FALSO, FALSO, FALSO, FALSO, FALSO, 0, 238); }, 0,
         48, 238},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Fuente t(caso.crea());
        // Width and family have no output in tipofont_dame_datos, so they are read from the stored
        // form. The character set is available in both places and is checked in both.
        Campos c = campos_grabados(t.get());
        EXPECT_EQ(c.ancho, caso.ancho);
        EXPECT_EQ(c.familia, caso.familia);
        EXPECT_EQ(c.charset, caso.charset);
        ubulong charset = 0;
        tipofont_dame_datos(t.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &charset);
        EXPECT_EQ(charset, caso.charset);
    }
}

TEST_F(TipoFontTest, TheCharacterSetFollowsTheCurrentLanguage)
{
    // The language is state shared by the whole process, so it is saved here and put back at the
    // end; otherwise later tests would get another character set.
    ubulong previo = msidioma_idioma_actual();
    for (ubulong idioma : {0u, 18u, 40u}) {
        // The language must be set before the maker runs, as that is when the description receives
        // its character set.
        msidioma_establece_idioma(idioma);
        Fuente t(tipofont_crea_u(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, 0));
        ubulong charset = 0;
        tipofont_dame_datos(t.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &charset);
        EXPECT_EQ(charset, msidioma_charset_para_fonts_windows_segun_idioma() & 0xFF) << "language " << idioma;
    }
    // A failed EXPECT does not leave the test, so this line is reached even when a language gives
    // the wrong character set.
    msidioma_establece_idioma(previo);
}

TEST_F(TipoFontTest, QueriesGiveTheDescriptionsValuesAndACopyOfTheFace)
{
    Fuente t(tipofont_crea_con_charset(L"Courier New", CIERTO, FALSO, CIERTO, FALSO, CIERTO, -90, 161));
    wchar_t *nombre = nullptr;
    // 7 is neither CIERTO nor FALSO, so a flag the query fails to write is noticed.
    UBBOOL b[5] = {7, 7, 7, 7, 7};
    ublong giro = 0;
    ubulong charset = 0;
    tipofont_dame_datos(t.get(), &nombre, &b[0], &b[1], &b[2], &b[3], &b[4], &giro, &charset);
    ASSERT_NE(nombre, nullptr);
    // The query returns a fresh copy that the caller must release, which tomar does, while
    // tipofont_dame_nombre lends the description's own string, which must not be released.
    EXPECT_NE(nombre, tipofont_dame_nombre(t.get()));
    EXPECT_EQ(tomar(nombre), L"Courier New");
    EXPECT_EQ(std::vector<UBBOOL>(b, b + 5), (std::vector<UBBOOL>{CIERTO, FALSO, CIERTO, FALSO, CIERTO}));
    EXPECT_EQ(giro, -90);
    EXPECT_EQ(charset, 161u);
    EXPECT_EQ(std::wstring(tipofont_dame_nombre(t.get())), L"Courier New");
    // Every output may be left out.
    tipofont_dame_datos(t.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(TipoFontTest, ChangesTouchOnlyWhatTheySay)
{
    // Starts italic but not bold, with a character set other than the symbol one, so each change
    // below can be told from what was there before.
    Fuente t(tipofont_crea_con_charset(L"Arial", FALSO, CIERTO, FALSO, FALSO, FALSO, 30, 204));
    Campos antes = campos_grabados(t.get());
    tipofont_hacer_symbol(t.get());
    Campos despues = campos_grabados(t.get());
    EXPECT_EQ(antes.nombre, L"Arial");
    EXPECT_EQ(despues.nombre, L"Symbol");
    EXPECT_EQ(despues.ancho, antes.ancho);
    EXPECT_EQ(std::vector<UBBOOL>(despues.flags, despues.flags + 5), std::vector<UBBOOL>(antes.flags, antes.flags + 5));
    EXPECT_EQ(despues.familia, antes.familia);
    EXPECT_EQ(despues.giro, antes.giro);
    // Changing the face afterwards leaves the character set at 204. This differs from the makers
    // and the reader, which give 2 to a "Symbol" face.
    EXPECT_EQ(despues.charset, 204u);

    tipofont_hacer_negrita(t.get());
    // Bold goes from FALSO to CIERTO while italic keeps the value the maker gave it, so setting
    // one style must not clear the other.
    UBBOOL negrita = FALSO, cursiva = FALSO;
    tipofont_dame_datos(t.get(), nullptr, &negrita, &cursiva, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(negrita, CIERTO);
    EXPECT_EQ(cursiva, CIERTO);
}

TEST_F(TipoFontTest, ACopyIsEqualAndIndependent)
{
    // Width, rotation and several flags are away from zero, so a field missing from the copy would
    // change the stored bytes.
    Fuente t(tipofont_crea_especial(L"Verdana", 6, CIERTO, CIERTO, FALSO, CIERTO, FALSO, CIERTO, CIERTO, -45));
    Fuente c(tipofont_copia(t.get()));
    EXPECT_NE(tipofont_dame_nombre(c.get()), tipofont_dame_nombre(t.get()));
    auto graba_t = [&](ubixsave_t *w) { tipofont_graba(t.get(), w); };
    auto graba_c = [&](ubixsave_t *w) { tipofont_graba(c.get(), w); };
    // Stored bytes are compared instead of calling tipofont_iguales, which ignores the family and
    // the character set and would miss an error in either.
    EXPECT_EQ(bytes_de(graba_c), bytes_de(graba_t));
    // Replacing the face of the source must not reach the copy, which would happen if both shared
    // one string.
    tipofont_hacer_symbol(t.get());
    EXPECT_EQ(std::wstring(tipofont_dame_nombre(c.get())), L"Verdana");
}

// ---- Comparisons ----

TEST_F(TipoFontTest, ComparisonsLookAtTheirOwnFieldsOnly)
{
    // Each call makes a new description, so both sides of a comparison are separate objects that
    // can be destroyed on their own.
    auto base = [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 10); };
    struct Caso {
        const char *diferencia;
        std::function<TipoFont_t *()> otra;
        UBBOOL iguales;
        UBBOOL iguales_pdf;
    };
    // Each row but the first and the 370-degree one changes a single thing. tipofont_iguales_pdf
    // looks at the face, bold and italic; tipofont_iguales adds width, underline, strikeout, fixed
    // pitch and rotation. Neither looks at family or character set. Faces are compared with their
    // case, and 370 degrees equals the base because it is kept as 10.
    const Caso casos[] = {
        {"nothing", base, CIERTO, CIERTO},
        {"family", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, FALSO, FALSO, CIERTO, CIERTO, 10); },
         CIERTO, CIERTO},
        {"charset", [] {
             TipoFont_t *t = tipofont_crea_con_charset(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, 10, 222);
             TipoFont_t *c = nullptr;
             // Width 5, as the base: through the stored form.
             Registro r;
             r.nombre = L"Arial";
             r.ancho = 5;
             for (UBBOOL &f : r.flags)
                 f = FALSO;
             // 48 is the family the base gets from its maker, which leaves the character set as
             // the only difference in this row.
             r.familia = 48;
             r.giro = 10;
             r.charset = 222;
             c = lee_bytes(r.bytes());
             tipofont_destruye(&t);
             return c;
         },
         CIERTO, CIERTO},
        {"underline", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, CIERTO, FALSO, FALSO, FALSO, FALSO, 10); },
         FALSO, CIERTO},
        {"strikeout", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, CIERTO, FALSO, FALSO, FALSO, 10); },
         FALSO, CIERTO},
        {"fixed pitch", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, FALSO, CIERTO, FALSO, FALSO, 10); },
         FALSO, CIERTO},
        {"width", [] { return tipofont_crea_especial(L"Arial", 6, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 10); },
         FALSO, CIERTO},
        {"rotation", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 11); },
         FALSO, CIERTO},
        {"same rotation once normalised",
         [] { return tipofont_crea_especial(L"Arial", 5, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 370); }, CIERTO,
         CIERTO},
        {"bold", [] { return tipofont_crea_especial(L"Arial", 5, CIERTO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 10); },
         FALSO, FALSO},
        {"italic", [] { return tipofont_crea_especial(L"Arial", 5, FALSO, CIERTO, FALSO, FALSO, FALSO, FALSO, FALSO, 10); },
         FALSO, FALSO},
        {"face case", [] { return tipofont_crea_especial(L"arial", 5, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 10); },
         FALSO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.diferencia);
        Fuente a(base()), b(caso.otra());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(tipofont_iguales(a.get(), b.get()), caso.iguales);
        // The answer must not depend on which description comes first.
        EXPECT_EQ(tipofont_iguales(b.get(), a.get()), caso.iguales);
        EXPECT_EQ(tipofont_iguales_pdf(a.get(), b.get()), caso.iguales_pdf);
    }
}

TEST_F(TipoFontTest, TheStyledNameAddsBoldAndItalic)
{
    struct Caso {
        UBBOOL negrita, cursiva;
        const wchar_t *nombre;
    };
    const Caso casos[] = {
        {CIERTO, CIERTO, L"Arial Bold Italic"},
        {CIERTO, FALSO, L"Arial Bold"},
        {FALSO, CIERTO, L"Arial Italic"},
        {FALSO, FALSO, L"Arial"},
    };
    for (const Caso &caso : casos) {
        // Underline and strikeout are set in each row and must leave no trace in the name, which
        // takes only " Bold" and then " Italic".
        Fuente t(tipofont_crea_u(L"Arial", caso.negrita, caso.cursiva, CIERTO, CIERTO, FALSO, 0));
        EXPECT_EQ(tomar(tipofont_nombre_fuente_segun_tipo(t.get())), caso.nombre);
    }
}

TEST_F(TipoFontTest, MistakesOfTheCallerAreInternalErrors)
{
    // The expected text is the failed condition as spelled in the library, so rewording a check
    // there means changing it here as well.
    EXPECT_ERROR_INTERNO(tipofont_crea_u(nullptr, FALSO, FALSO, FALSO, FALSO, FALSO, 0), "(nombre_letra) != NULL");
    EXPECT_ERROR_INTERNO(tipofont_crea_u(L"", FALSO, FALSO, FALSO, FALSO, FALSO, 0), "nombre_letra[0] != L'\\0'");
    EXPECT_ERROR_INTERNO(tipofont_dame_nombre(nullptr), "(tipofont) != NULL");
    // A variable is needed because tipofont_destruye takes an address: the address is valid and
    // the pointer it holds is null.
    TipoFont_t *nula = nullptr;
    EXPECT_ERROR_INTERNO(tipofont_destruye(&nula), "(tipofont) != NULL");
    EXPECT_ERROR_INTERNO(tipofont_lee(nullptr), "(fichero) != NULL");
}

// ---- Stored form ----

TEST_F(TipoFontTest, TheWriterStoresVersionOneWithAWideFace)
{
    // The euro sign lies beyond Latin-1, so the face survives only if whole wide units are stored.
    // The first of the two family flags gives 16, and the rotation is stored already normalised:
    // -200 + 360 = 160.
    Fuente t(tipofont_crea_especial(L"Se\u00F1or \u20AC", 12, CIERTO, FALSO, CIERTO, FALSO, CIERTO, CIERTO, FALSO, -200));
    Campos c = campos_grabados(t.get());
    EXPECT_EQ(c.version, 1u);
    EXPECT_EQ(c.nombre, L"Se\u00F1or \u20AC");
    EXPECT_EQ(c.ancho, 12u);
    EXPECT_EQ(std::vector<UBBOOL>(c.flags, c.flags + 5), (std::vector<UBBOOL>{CIERTO, FALSO, CIERTO, FALSO, CIERTO}));
    EXPECT_EQ(c.familia, 16u);
    EXPECT_EQ(c.giro, 160);
    EXPECT_EQ(c.restante, 0u);
}

TEST_F(TipoFontTest, DescriptionsReadBackInBinaryAndTextForm)
{
    // These faces and values strain the text form most: a comma, a backslash, a tab and accented
    // letters inside the face, the largest 16-bit width, and both ends of the rotation range, 180
    // and -179.
    const Fuente fuentes[] = {
        Fuente(tipofont_crea_especial(L"Times New Roman", 0, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, FALSO, 0)),
        Fuente(tipofont_crea_especial(L"\u00D1and\u00FA, \\tab\t", 65535, CIERTO, CIERTO, CIERTO, CIERTO, CIERTO, CIERTO,
                                      CIERTO, 180)),
        Fuente(tipofont_crea_con_charset(L"Symbol", CIERTO, FALSO, FALSO, CIERTO, FALSO, -179, 0)),
    };
    for (const Fuente &t : fuentes) {
        // The trace shows only the length of the face, since the face is wide text and the trace
        // is narrow.
        SCOPED_TRACE(std::string("face ") + std::to_string(std::wcslen(tipofont_dame_nombre(t.get()))));
        auto graba = [&](ubixsave_t *w) { tipofont_graba(t.get(), w); };
        // Binary, through memory.
        Fuente leida(lee_bytes(bytes_de(graba)));
        ASSERT_NE(leida, nullptr);
        // Writing the description that was read must give the same bytes again, which compares the
        // fields together, including those the comparison functions ignore.
        EXPECT_EQ(bytes_de([&](ubixsave_t *w) { tipofont_graba(leida.get(), w); }), bytes_de(graba));
        // Text, through a file, followed by a second record.
        for (UBBOOL campos : {CIERTO, FALSO}) {
            // The temporary file disappears when it is closed, so nothing has to be deleted
            // afterwards.
            FILE *f = std::tmpfile();
            ASSERT_NE(f, nullptr);
            // The reader below gets the same value of campos as this writer, because the two text
            // variants are each checked against themselves.
            ubixsave_t *w = ubixsave_registra_txt(f, campos);
            tipofont_graba(t.get(), w);
            // A second copy right behind the first shows whether reading one record stops exactly
            // at its end: if not, b comes out wrong or null.
            tipofont_graba(t.get(), w);
            ubixsave_libera(&w);
            // The writer is released first and the stream stays open. C requires repositioning
            // between writing and reading on one stream, and this also returns to the first
            // record.
            std::rewind(f);
            ubixsave_t *r = ubixsave_registra_txt(f, campos);
            // The two declarators are evaluated from left to right, so a takes the first record
            // and b the second.
            Fuente a(tipofont_lee(r)), b(tipofont_lee(r));
            ubixsave_libera(&r);
            std::fclose(f);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(bytes_de([&](ubixsave_t *x) { tipofont_graba(a.get(), x); }), bytes_de(graba));
            EXPECT_EQ(bytes_de([&](ubixsave_t *x) { tipofont_graba(b.get(), x); }), bytes_de(graba));
        }
    }
}

TEST_F(TipoFontTest, AVersionZeroRecordHasAnEightBitFace)
{
    Registro r;
    // The old version is accepted only for reading: writing the description again gives version 1
    // with a wide face. The rest of the layout is the same, and the normalisation still applies,
    // so 200 degrees become 200 - 360 = -160.
    r.version = 0;
    r.nombre = L"\u00D1and\u00FA";
    r.giro = 200;
    Fuente t(lee_bytes(r.bytes()));
    ASSERT_NE(t, nullptr);
    Campos c = campos_grabados(t.get());
    EXPECT_EQ(c.version, 1u);
    EXPECT_EQ(c.nombre, L"\u00D1and\u00FA");
    EXPECT_EQ(c.ancho, 7u);
    EXPECT_EQ(std::vector<UBBOOL>(c.flags, c.flags + 5), (std::vector<UBBOOL>{CIERTO, FALSO, CIERTO, FALSO, CIERTO}));
    EXPECT_EQ(c.familia, 80u);
    EXPECT_EQ(c.giro, -160);
    EXPECT_EQ(c.charset, 238u);

    r.nombre = L"Symbol";
    // The rule for the "Symbol" face also applies when reading: the stored 0 is replaced by 2.
    r.charset = 0;
    Fuente s(lee_bytes(r.bytes()));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(campos_grabados(s.get()).charset, 2u);
}

struct Danyado {
    const char *nombre;
    std::string bytes;
};

std::vector<Danyado> registros_danyados()
{
    std::vector<Danyado> casos;
    Registro bueno;
    casos.push_back({"empty", ""});
    // These records are well formed apart from the version, so nothing else can explain the
    // refusal.
    for (unsigned char v : {2, 3, 255}) {
        Registro r;
        r.version = v;
        casos.push_back({"newer version", r.bytes()});
    }
    // Both versions are tried because each stores its face with a different string writer, and an
    // empty string and a null one must be refused in both.
    for (unsigned char v : {0, 1}) {
        Registro r;
        r.version = v;
        r.nombre = L"";
        casos.push_back({"empty face", r.bytes()});
        r.nombre_nulo = true;
        casos.push_back({"no face", r.bytes()});
    }
    Registro familia;
    // 256 is the first value that does not fit in a byte. The field itself is wider, so the record
    // reads without error and only a range check can refuse it.
    familia.familia = 256;
    casos.push_back({"family beyond a byte", familia.bytes()});
    Registro charset;
    charset.charset = 0x100;
    casos.push_back({"charset beyond a byte", charset.bytes()});
    // The position used below depends on the default face "Arial" and its five units; another
    // default face would move the flag and damage a different byte.
    std::string bool_malo = bueno.bytes();
    // version (1), count (4), 5 units (10), width (2): the first flag.
    bool_malo[1 + 4 + 10 + 2] = 2;
    casos.push_back({"a flag that is no bool", bool_malo});
    std::string completo = bueno.bytes();
    // The cuts go from one byte to one short of the whole record, so the data ends inside each
    // field and on each boundary between fields. Length zero is the "empty" case above.
    for (size_t n = 1; n < completo.size(); n++)
        casos.push_back({"cut short", completo.substr(0, n)});
    Registro cero;
    cero.version = 0;
    // Version 0 needs its own series of cuts, because its shorter face puts the fields at other
    // positions.
    std::string completo0 = cero.bytes();
    for (size_t n = 1; n < completo0.size(); n++)
        casos.push_back({"version 0 cut short", completo0.substr(0, n)});
    return casos;
}

TEST_F(TipoFontTest, DamagedRecordsAreRefusedLeavingNothingBehind)
{
    // The undamaged default record must be accepted first; otherwise the refusals below could come
    // from something other than the damage.
    Fuente bueno(lee_bytes(Registro().bytes()));
    ASSERT_NE(bueno, nullptr);
    for (const Danyado &caso : registros_danyados()) {
        SCOPED_TRACE(std::string(caso.nombre) + " (" + std::to_string(caso.bytes.size()) + " bytes)");
        // Counted just before the read. A reader that refuses a record after taking the face must
        // release it, or the count afterwards is higher.
        size_t bloques = ubixspy_bloques_vivos();
        TipoFont_t *t = lee_bytes(caso.bytes);
        EXPECT_EQ(t, nullptr);
        // A record accepted by mistake is destroyed, so that the count below reports only real
        // leaks and not this failure a second time.
        if (t != nullptr)
            tipofont_destruye(&t);
        EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    }
}

TEST_F(TipoFontTest, UnderTrappedReadsAFailedReadRaisesTheTrappedFailureLeavingNothingBehind)
{
    std::string completo = Registro().bytes();
    // The first cut leaves just the version. The second leaves the version, the four-byte count
    // and four bytes of the face, two of its five units. The last one loses the final byte of the
    // character set, when the face is already in memory.
    for (size_t n : {size_t(1), size_t(9), completo.size() - 1}) {
        SCOPED_TRACE(n);
        std::string cortado = completo.substr(0, n);
        size_t bloques = ubixspy_bloques_vivos();
        fichmem_t *fm = fichmem_crea_con_datos(cortado.data(), cortado.size());
        ubixsave_t *r = ubixsave_fichmem_para_lectura(fm);
        bool atrapado = false;
        // The setting is kept on for the read alone and switched off after both the normal and the
        // caught path, since it would otherwise change how later reads fail.
        ubixio_set_lecturas_trapables();
        try {
            TipoFont_t *t = tipofont_lee(r);
            if (t != nullptr)
                tipofont_destruye(&t);
        } catch (const ubassert::FalloTrapable &) {
            atrapado = true;
        }
        ubixio_reset_lecturas_trapables();
        // An exception does not close the reader or the memory file, so both are released here
        // before the blocks are counted.
        ubixsave_cierra_fichmem_para_lectura(&r);
        fichmem_destruye(&fm);
        // Returning null is not enough in this mode: the failure has to arrive as an exception. In
        // the ordinary mode the same cut records simply give null.
        EXPECT_TRUE(atrapado);
        EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
    }
}

// ---- Windows fonts and measures ----

// Installed TrueType families of variable pitch.
int CALLBACK i_familias_variables(const LOGFONTW *lf, const TEXTMETRICW *, DWORD tipo, LPARAM lparam)
{
    // The low two bits of lfPitchAndFamily hold the pitch and the high four the family, hence the
    // two masks. Names starting with an at sign are the variants for vertical writing and would
    // repeat a family with other measures.
    if ((tipo & TRUETYPE_FONTTYPE) != 0 && (lf->lfPitchAndFamily & 0x03) == VARIABLE_PITCH
        && (lf->lfPitchAndFamily & 0xF0) != FF_MODERN && lf->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<std::wstring> *>(lparam)->push_back(lf->lfFaceName);
    // A value other than zero asks Windows to go on, so the whole list is gathered.
    return 1;
}

class TipoFontWindowsTest : public VstTestBase {
protected:
    // An installed TrueType face of variable pitch: a face the system would
    // replace could come out fixed (the default family bits are FF_MODERN's).
    // A common text face when one is installed (a symbol or mathematics face
    // has measures of its own), else the first one.
    static std::wstring cara()
    {
        std::vector<std::wstring> caras;
        HDC hdc = GetDC(NULL);
        LOGFONTW lf;
        // The structure has to be zeroed: an empty face name together with DEFAULT_CHARSET makes
        // the enumeration cover all families, whereas leftover characters would restrict it to one
        // name.
        std::memset(&lf, 0, sizeof(lf));
        lf.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(hdc, &lf, i_familias_variables, reinterpret_cast<LPARAM>(&caras), 0);
        ReleaseDC(NULL, hdc);
        // The outer loop runs over the preferred names, so the choice follows their order and not
        // the order in which the system lists its fonts.
        for (const wchar_t *comun : {L"DejaVu Sans", L"Arial", L"Tahoma", L"Segoe UI", L"Liberation Sans"})
            for (const std::wstring &c : caras)
                if (c == comun)
                    return c;
        // Without a usable font the test is marked as failed but goes on with a name, as this
        // function has to return something.
        EXPECT_FALSE(caras.empty());
        return caras.empty() ? std::wstring(L"Arial") : caras.front();
    }

    static TipoFont_t *crea(UBBOOL negrita)
    {
        // The string returned by cara() ends with this statement, so the description must hold its
        // own copy of the face.
        return tipofont_crea_u(cara().c_str(), negrita, FALSO, FALSO, FALSO, FALSO, 0);
    }

    static LOGFONTW logfont_de(void *font)
    {
        LOGFONTW lf;
        std::memset(&lf, 0, sizeof(lf));
        // GetObjectW returns the number of bytes it stored; a smaller number would mean the handle
        // is not a font or the structure is incomplete.
        EXPECT_EQ(GetObjectW(static_cast<HGDIOBJ>(font), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
        return lf;
    }

    static ubulong longitud(const TipoFont_t *t, const wchar_t *texto, ubulong tamanyo)
    {
        return tipofont_longitud_cadena(t, texto, static_cast<ubulong>(std::wcslen(texto)), tamanyo);
    }
};

TEST_F(TipoFontWindowsTest, TheWindowsFontCarriesTheDescription)
{
    struct Caso {
        const char *nombre;
        std::function<TipoFont_t *()> crea;
        LONG peso;
        BYTE cursiva, subrayado, tachado;
        // Pitch and family share one byte: variable pitch adds 2 and fixed pitch adds 1, so 48
        // becomes 50 or 49, and the special row gives 80 + 2 = 82.
        BYTE paso_familia;
        // Windows counts angles in tenths of a degree: 90 becomes 900 and -30 becomes -300.
        LONG escape;
        LONG ancho;
        BYTE charset;
    };
    const Caso casos[] = {
        {"plain", [] { return tipofont_crea_con_charset(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, 0, 0); }, FW_NORMAL,
         0, 0, 0, 48 + 2, 0, 0, 0},
        {"bold italic fixed", [] { return tipofont_crea_con_charset(L"Arial", CIERTO, CIERTO, FALSO, FALSO, CIERTO, 90, 204); },
         FW_BOLD, 1, 0, 0, 48 + 1, 900, 0, 204},
        {"special", [] { return tipofont_crea_especial(L"Arial", 8, FALSO, FALSO, CIERTO, CIERTO, FALSO, CIERTO, CIERTO, -30); },
         FW_NORMAL, 0, 1, 1, 80 + 2, -300, 8, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Fuente t(caso.crea());
        void *font = tipofont_dame_font(t.get(), 23);
        ASSERT_NE(font, nullptr);
        LOGFONTW lf = logfont_de(font);
        // A negative height asks GDI to match the height of the characters; a positive one would
        // mean the cell, with its internal leading, and give smaller letters.
        EXPECT_EQ(lf.lfHeight, -23);
        EXPECT_EQ(lf.lfWidth, caso.ancho);
        EXPECT_EQ(lf.lfEscapement, caso.escape);
        // The orientation of the characters goes with that of the line; in the compatible graphics
        // mode GDI expects both to have the same value.
        EXPECT_EQ(lf.lfOrientation, caso.escape);
        EXPECT_EQ(lf.lfWeight, caso.peso);
        EXPECT_EQ(lf.lfItalic, caso.cursiva);
        EXPECT_EQ(lf.lfUnderline, caso.subrayado);
        EXPECT_EQ(lf.lfStrikeOut, caso.tachado);
        // Zero in the table leaves the character set unchecked. The special row takes it from the
        // current language, so there is no fixed number to expect.
        if (caso.charset != 0) {
            EXPECT_EQ(lf.lfCharSet, caso.charset);
        }
        EXPECT_EQ(lf.lfOutPrecision, OUT_TT_PRECIS);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
        EXPECT_EQ(lf.lfPitchAndFamily, caso.paso_familia);
        EXPECT_EQ(std::wstring(lf.lfFaceName), L"Arial");
        // The font handle belongs to the caller, who must delete it; a nonzero answer also shows
        // that the handle was valid and not selected anywhere.
        EXPECT_NE(DeleteObject(static_cast<HGDIOBJ>(font)), FALSE);
    }

    // A face longer than a Windows face name is cut to 31 characters.
    std::wstring largo(40, L'x');
    Fuente t(tipofont_crea_u(largo.c_str(), FALSO, FALSO, FALSO, FALSO, FALSO, 0));
    void *font = tipofont_dame_font(t.get(), 10);
    // The face field has room for 32 units including the terminator, so 31 of the 40 letters
    // remain.
    EXPECT_EQ(std::wstring(logfont_de(font).lfFaceName), largo.substr(0, 31));
    DeleteObject(static_cast<HGDIOBJ>(font));
}

TEST_F(TipoFontWindowsTest, TextWidthsGrowWithTheTextTheSizeAndTheWeight)
{
    Fuente normal(crea(FALSO));
    Fuente negrita(crea(CIERTO));
    EXPECT_EQ(tipofont_longitud_cadena(normal.get(), L"texto", 0, 20), 0u);
    // This needs a face of variable pitch, which is why cara() looks for one: with fixed pitch
    // both texts would be equally wide.
    EXPECT_GT(longitud(normal.get(), L"WWWW", 20), longitud(normal.get(), L"iiii", 20));
    EXPECT_GT(longitud(normal.get(), L"texto largo", 20), longitud(normal.get(), L"texto", 20));
    EXPECT_GT(longitud(normal.get(), L"texto", 40), longitud(normal.get(), L"texto", 20));
    // Equality is allowed here because a bold face may keep the widths of the normal one.
    EXPECT_GE(longitud(negrita.get(), L"texto", 20), longitud(normal.get(), L"texto", 20));
    // Only the characters counted are measured.
    EXPECT_EQ(tipofont_longitud_cadena(normal.get(), L"texto largo", 5, 20), longitud(normal.get(), L"texto", 20));

    ubulong descent = tipofont_tamanyo_descent(normal.get(), 40);
    EXPECT_GT(descent, 0u);
    EXPECT_LT(descent, 40u);
    // Doubling the size must not reduce the descent; an exact double is not required, as measures
    // are rounded to whole units.
    EXPECT_GE(tipofont_tamanyo_descent(normal.get(), 80), descent);
}

TEST_F(TipoFontWindowsTest, CharacterWidthsCoverTheSingleByteCodes)
{
    Fuente t(crea(FALSO));
    ArrULong *anchos = tipofont_dame_anchos_de_letra(t.get(), 30);
    ASSERT_EQ(arr_NumElemsULong(anchos), 256u);
    EXPECT_GT(arr_GetULong(anchos, 'W'), arr_GetULong(anchos, 'i'));
    // Character widths and text measurement have to agree exactly at the same size, with nothing
    // added between letters: three times the width of one letter is the width of the three
    // together.
    EXPECT_EQ(arr_GetULong(anchos, 'W') * 3, longitud(t.get(), L"WWW", 30));
    arr_DestruyeULong(&anchos);

    // This variant takes no size, since its widths are relative to the character height. The
    // caller owns the array, as with the one above.
    ArrULong *milesimas = tipofont_anchos_todos_caracteres(t.get());
    ASSERT_EQ(arr_NumElemsULong(milesimas), 256u);
    EXPECT_GT(arr_GetULong(milesimas, 'W'), arr_GetULong(milesimas, 'i'));
    // Thousandths of the character height: a letter is narrower than two heights.
    EXPECT_GT(arr_GetULong(milesimas, 'n'), 100u);
    EXPECT_LT(arr_GetULong(milesimas, 'n'), 2000u);
    arr_DestruyeULong(&milesimas);
}

#ifndef _WIN32
// Fonts without three-part widths (raster fonts on Windows), made so by the
// stand-in.
TEST_F(TipoFontWindowsTest, WithoutWidthsFromTheSystemTheFallbacksApply)
{
    Fuente t(crea(FALSO));
    // The reference is taken while the three-part widths are still available; after the switch it
    // could not be obtained.
    ArrULong *abc = tipofont_anchos_todos_caracteres(t.get());

    vstwin32_fuentes_sin_anchos(TRUE, FALSE);
    // Without three-part widths, each character gets half the size, rounded down: 31 / 2 = 15. The
    // odd size shows the rounding. The plain widths are not used here, although the system still
    // offers them.
    ArrULong *mitad = tipofont_dame_anchos_de_letra(t.get(), 31);
    ASSERT_EQ(arr_NumElemsULong(mitad), 256u);
    for (ubulong i = 0; i < 256; i++)
        EXPECT_EQ(arr_GetULong(mitad, i), 15u) << i;
    arr_DestruyeULong(&mitad);
    // The plain widths stand in for the three-part ones.
    ArrULong *simples = tipofont_anchos_todos_caracteres(t.get());
    EXPECT_EQ(arr_SonIgualesULong(simples, abc), CIERTO);
    arr_DestruyeULong(&simples);

    // With the plain widths gone as well, the thousandths have no further fallback and the call
    // ends in an internal error.
    vstwin32_fuentes_sin_anchos(TRUE, TRUE);
    EXPECT_ERROR_INTERNO(tipofont_anchos_todos_caracteres(t.get()), "respuesta != FALSE");
    // The switch affects all later fonts in the process, so it is turned off again before the test
    // ends.
    vstwin32_fuentes_sin_anchos(FALSE, FALSE);
    arr_DestruyeULong(&abc);
}
#endif

TEST_F(TipoFontWindowsTest, FontDescriptorValuesAreConsistent)
{
    Fuente normal(crea(FALSO));
    Fuente negrita(crea(CIERTO));
    struct Datos {
        // The italic angle starts at 7 because the expected result is 0: if it began at zero, an
        // output that was never written would pass.
        ublong ascent = 0, descent = 0, max_width = 0, capital = 0, italic = 7, stem = 0;
        unsigned short average = 0;
        ubulong charset = 99;
        char *nombre = nullptr;
        ublong ox = 0, oy = 0, ex = 0, ey = 0;
        ubulong num_datos = 0;
        void *datos = nullptr;
    };
    // Asks for all the values at size 100, including the face and the font data. The last two of
    // those are allocated, and the test must release them.
    auto lee = [](const TipoFont_t *t, Datos &d) {
        tipofont_dame_datos_especiales(t, 100, &d.ascent, &d.descent, &d.average, &d.max_width, &d.capital, &d.italic,
                                       &d.stem, &d.charset, &d.nombre, &d.ox, &d.oy, &d.ex, &d.ey, &d.num_datos,
                                       &d.datos);
    };
    Datos n, b;
    lee(normal.get(), n);
    lee(negrita.get(), b);
    for (Datos *d : {&n, &b}) {
        EXPECT_GT(d->ascent, 0);
        EXPECT_GT(d->descent, 0);
        EXPECT_LE(d->capital, d->ascent);
        EXPECT_GT(d->capital, 0);
        EXPECT_GT(d->average, 0u);
        EXPECT_GE(d->max_width, static_cast<ublong>(d->average));
        EXPECT_EQ(d->italic, 0);
        // The first corner of the box must be strictly below the second on both axes, which also
        // means the box is not empty.
        EXPECT_GT(d->ex, d->ox);
        EXPECT_GT(d->ey, d->oy);
        ASSERT_NE(d->nombre, nullptr);
        EXPECT_GT(std::strlen(d->nombre), 0u);
        // A TrueType or OpenType file begins with a header of 12 bytes, so anything useful must be
        // longer.
        ASSERT_GT(d->num_datos, 12u);
        ASSERT_NE(d->datos, nullptr);
        // The signature can contain zero bytes, so its length is given explicitly here and in the
        // comparison. The accepted ones stand for TrueType outlines, OpenType with PostScript
        // outlines, the Apple form of TrueType, and a collection of fonts.
        std::string firma(static_cast<const char *>(d->datos), 4);
        EXPECT_TRUE(firma == std::string("\0\1\0\0", 4) || firma == "OTTO" || firma == "true" || firma == "ttcf");
        ubixstr_destruye(&d->nombre);
        // The two results have different release functions: the name is a library string, the font
        // data a plain block.
        spy_free(d->datos);
    }
    // Both were measured at the same size and differ only in weight, so the bold one must have the
    // thicker stem.
    EXPECT_GT(b.stem, n.stem);

    // Without the face and the font data.
    Datos s;
    // The name and the font data may be left out, and doing so must not alter the measures.
    tipofont_dame_datos_especiales(normal.get(), 100, &s.ascent, &s.descent, &s.average, &s.max_width, &s.capital,
                                   &s.italic, &s.stem, &s.charset, nullptr, &s.ox, &s.oy, &s.ex, &s.ey, nullptr, nullptr);
    EXPECT_EQ(s.ascent, n.ascent);
    EXPECT_EQ(s.ex, n.ex);

    EXPECT_ERROR_INTERNO(tipofont_dame_datos_especiales(normal.get(), 100, nullptr, &s.descent, &s.average,
                                                        &s.max_width, &s.capital, &s.italic, &s.stem, &s.charset,
                                                        nullptr, &s.ox, &s.oy, &s.ex, &s.ey, nullptr, nullptr),
                         "(ascent) != NULL");
    // Font data is requested through its size and its buffer together; asking for the size alone
    // is a mistake of the caller. The measures, such as the ascent above, are obligatory.
    EXPECT_ERROR_INTERNO(tipofont_dame_datos_especiales(normal.get(), 100, &s.ascent, &s.descent, &s.average,
                                                        &s.max_width, &s.capital, &s.italic, &s.stem, &s.charset,
                                                        nullptr, &s.ox, &s.oy, &s.ex, &s.ey, &s.num_datos, nullptr),
                         "(buffer_datos) != NULL");
}

// An installed TrueType family whose name holds a blank, if there is one.
int CALLBACK i_familia_con_blanco(const LOGFONTW *lf, const TEXTMETRICW *, DWORD tipo, LPARAM lparam)
{
    std::wstring nombre = lf->lfFaceName;
    // Names that already contain a hyphen are passed over, so that the hyphens in the variant
    // tried later come only from blanks.
    if ((tipo & TRUETYPE_FONTTYPE) != 0 && nombre.find(L' ') != std::wstring::npos && nombre[0] != L'@'
        && nombre.find(L'-') == std::wstring::npos) {
        *reinterpret_cast<std::wstring *>(lparam) = nombre;
        // Zero ends the enumeration, so the first suitable family is kept. If there is none, the
        // string stays empty and the test is skipped.
        return 0;
    }
    return 1;
}

TEST_F(TipoFontWindowsTest, TheFaceSearchFindsAFamilyUnderItsNameVariants)
{
    std::wstring familia;
    HDC hdc = GetDC(NULL);
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof(lf));
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(hdc, &lf, i_familia_con_blanco, reinterpret_cast<LPARAM>(&familia), 0);
    ReleaseDC(NULL, hdc);
    if (familia.empty())
        GTEST_SKIP() << "no TrueType family with a blank in its name is installed";

    // For example, "DejaVu Sans" is also looked up as "DejaVuSans" and "DejaVu-Sans".
    std::wstring sin_blancos, con_guiones = familia;
    for (wchar_t c : familia)
        if (c != L' ')
            sin_blancos += c;
    for (wchar_t &c : con_guiones)
        if (c == L' ')
            c = L'-';
    for (const std::wstring &nombre : {familia, sin_blancos, con_guiones}) {
        SCOPED_TRACE(std::string(nombre.begin(), nombre.end()));
        // The answer is the installed spelling whichever variant was asked for, so it can be used
        // to create a font.
        EXPECT_EQ(tomar(tipofont_busca_nombre_fuente(nombre.c_str())), familia);
        EXPECT_EQ(tipofont_existe_fuente(nombre.c_str()), CIERTO);
    }
    // An unknown face gives null and not a replacement, unlike font creation in Windows, which
    // picks some other font without reporting it.
    EXPECT_EQ(tipofont_busca_nombre_fuente(L"Vestrol No Such Face"), nullptr);
    EXPECT_EQ(tipofont_existe_fuente(L"Vestrol No Such Face"), FALSO);
}

TEST_F(TipoFontWindowsTest, ThePanelFaceIsTheSystemsInterfaceFont)
{
    char *nombre = tipofont_nombre_letra_paneles();
    ASSERT_NE(nombre, nullptr);
    EXPECT_GT(std::strlen(nombre), 0u);
#ifndef _WIN32
    // Outside Windows the interface font is fixed, so its name can be compared; on Windows it
    // depends on the settings of the system and only needs to be present.
    EXPECT_STREQ(nombre, "DejaVu Sans");
#endif
    ubixstr_destruye(&nombre);
}

} // namespace
