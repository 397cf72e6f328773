// Serialisation handles and binary files with a header.
#include "base/vst_test_base.h"
#include "proceso_hijo.h"
#include "rutas_prueba.h"

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using vsttest::ancho;
using vsttest::entradas;
using vsttest::escribe_bytes;
using vsttest::lee_bytes;

// Narrow texts (the system's encoding) beyond ASCII: accented letters and the
// euro sign, and characters no Windows text of the West holds.
#ifdef _WIN32
const char *const k_acentos = "\xF1\xE9\xFF\x80";
const char *const k_mas_alla_de_1252 = "\xF1\xE9\xFF";
#else
const char *const k_acentos = "\xC3\xB1\xC3\xA9\xC3\xBF\xE2\x82\xAC";
const char *const k_mas_alla_de_1252 = "\xCE\xA9\xE4\xB8\xAD";
#endif

// ---- Records of pointer arrays ----

struct Elemento {
    ubulong id;
    // Borrowed from a local array when a test writes the element, but owned by the element when
    // lee_elemento made it.
    char *nombre;
};

// Writes a presence flag first, so a NULL element takes only that flag. The order of flag, id and
// name must match lee_elemento.
void graba_elemento(const void *elem, ubixsave_t *h)
{
    const Elemento *e = static_cast<const Elemento *>(elem);
    ubixsave_graba_bool(e != nullptr ? CIERTO : FALSO, h);
    if (e != nullptr) {
        ubixsave_graba_ulong(e->id, h);
        ubixsave_graba_cadena(e->nombre, h);
    }
}

// A failed read of the flag gives zero and so a NULL element. When the failure comes later, the
// element is still returned, with zero or NULL in the fields that could not be read.
void *lee_elemento(ubixsave_t *h)
{
    if (!ubixsave_lee_bool(h))
        return nullptr;
    Elemento *e = UBIXSPY_MALLOC(Elemento);
    e->id = ubixsave_lee_ulong(h);
    e->nombre = ubixsave_lee_cadena(h);
    return e;
}

// Frees the name before the structure that points to it. It fits only elements made by
// lee_elemento, not the locals that the writing tests use.
void destruye_elemento(Elemento **e)
{
    ubixstr_destruye(&(*e)->nombre);
    UBIXSPY_FREE(e, Elemento);
}

// Takes ownership of the text and frees it, so a read can be compared in one expression. NULL
// becomes a marker text, which keeps it apart from an empty one.
std::string texto_de(char *texto)
{
    std::string s = texto != nullptr ? texto : "<NULL>";
    ubixstr_destruye(&texto);
    return s;
}

// The wide twin of the function above, with the same ownership and the same marker for NULL.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// ---- Every kind, written and read back in order ----

struct Valor {
    // Names the kind in the trace of a failure, as one test goes through the whole table.
    const char *nombre;
    void (*graba)(ubixsave_t *h);
    // Must read exactly what graba wrote, in the same order and number. The entries share one
    // stream, so a value too many or too few would shift the entries after it.
    void (*comprueba)(ubixsave_t *h);
};

// Mixes the ends of the byte range with characters that have a role in the text form, such as the
// tab that ends a field and the backslash that starts an escape.
const unsigned char k_bytes[] = {0, 255, 'D', ',', '\\', '\t', ' ', 0xAF};

const Valor k_valores[] = {
    {"uchar",
     [](ubixsave_t *h) {
         for (unsigned char c : k_bytes)
             ubixsave_graba_uchar(c, h);
     },
     [](ubixsave_t *h) {
         for (unsigned char c : k_bytes)
             EXPECT_EQ(ubixsave_lee_uchar(h), c);
     }},
    {"char",
     [](ubixsave_t *h) {
         for (char c : {'a', '\n', '\0', static_cast<char>(-128), static_cast<char>(0xE9)})
             ubixsave_graba_char(c, h);
     },
     [](ubixsave_t *h) {
         for (char c : {'a', '\n', '\0', static_cast<char>(-128), static_cast<char>(0xE9)})
             EXPECT_EQ(ubixsave_lee_char(h), c);
     }},
    {"wchar",
     [](ubixsave_t *h) {
         // U+FFFF is the largest value one 16-bit unit can hold. The zero, the backslash and the
         // tab check that a lone character survives the separators and escapes of the text form.
         for (wchar_t c : {L'A', L'\u00f1', L'\u20ac', L'\uffff', L'\0', L'\\', L',', L'\t', L'\u0085'})
             ubixsave_graba_wchar(c, h);
     },
     [](ubixsave_t *h) {
         for (wchar_t c : {L'A', L'\u00f1', L'\u20ac', L'\uffff', L'\0', L'\\', L',', L'\t', L'\u0085'})
             EXPECT_EQ(ubixsave_lee_wchar(h), c);
     }},
    {"bool",
     [](ubixsave_t *h) {
         ubixsave_graba_bool(CIERTO, h);
         ubixsave_graba_bool(FALSO, h);
         // Any value other than zero counts as true, and what comes back is CIERTO, not the 7.
         ubixsave_graba_bool(7, h);
     },
     [](ubixsave_t *h) {
         EXPECT_EQ(ubixsave_lee_bool(h), CIERTO);
         EXPECT_EQ(ubixsave_lee_bool(h), FALSO);
         EXPECT_EQ(ubixsave_lee_bool(h), CIERTO);
     }},
    {"short and ushort",
     [](ubixsave_t *h) {
         ubixsave_graba_short(-32768, h);
         ubixsave_graba_short(32767, h);
         ubixsave_graba_ushort(0, h);
         ubixsave_graba_ushort(65535, h);
     },
     [](ubixsave_t *h) {
         EXPECT_EQ(ubixsave_lee_short(h), -32768);
         EXPECT_EQ(ubixsave_lee_short(h), 32767);
         EXPECT_EQ(ubixsave_lee_ushort(h), 0);
         EXPECT_EQ(ubixsave_lee_ushort(h), 65535);
     }},
    {"long and ulong",
     [](ubixsave_t *h) {
         // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum
         // cannot be spelled as a plain negative literal.
         ubixsave_graba_long(-2147483647 - 1, h);
         ubixsave_graba_long(UB_LONG_MAX, h);
         ubixsave_graba_ulong(0, h);
         ubixsave_graba_ulong(UB_ULONG_MAX, h);
     },
     [](ubixsave_t *h) {
         EXPECT_EQ(ubixsave_lee_long(h), -2147483647 - 1);
         EXPECT_EQ(ubixsave_lee_long(h), UB_LONG_MAX);
         EXPECT_EQ(ubixsave_lee_ulong(h), 0u);
         EXPECT_EQ(ubixsave_lee_ulong(h), UB_ULONG_MAX);
     }},
    {"double",
     [](ubixsave_t *h) {
         // 5e-324 is the smallest positive double and 1e308 is close to the largest, so a text
         // form with too few digits or too narrow a range would show here.
         for (double d : {0.1, -0.0, 1e308, 5e-324, -123456.789, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()})
             ubixsave_graba_double(d, h);
         // NaN is kept out of the list because it differs from itself, so the equality check of
         // the reader would fail even on a correct read.
         ubixsave_graba_double(std::numeric_limits<double>::quiet_NaN(), h);
     },
     [](ubixsave_t *h) {
         for (double d : {0.1, -0.0, 1e308, 5e-324, -123456.789, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()}) {
             double leido = ubixsave_lee_double(h);
             EXPECT_EQ(leido, d);
             // -0.0 and 0.0 compare equal, so only the sign bit shows that the minus was kept.
             EXPECT_EQ(std::signbit(leido), std::signbit(d));
         }
         EXPECT_TRUE(std::isnan(ubixsave_lee_double(h)));
     }},
    {"cadena",
     [](ubixsave_t *h) {
         // The text of a backslash and N looks like the mark that text handles write for NULL. It
         // must come back as a text, which works because a backslash inside a text is stored
         // doubled.
         for (const char *s : {(const char *)nullptr, "", "a\tb\nc\\d,e\r", "\\N", k_acentos, k_mas_alla_de_1252,
                               " lead and trail "})
             ubixsave_graba_cadena(s, h);
     },
     [](ubixsave_t *h) {
         for (const char *s : {"<NULL>", "", "a\tb\nc\\d,e\r", "\\N", k_acentos, k_mas_alla_de_1252, " lead and trail "})
             EXPECT_EQ(texto_de(ubixsave_lee_cadena(h)), s);
     }},
    {"cadena_unicode",
     [](ubixsave_t *h) {
         // The last text has a character beyond U+FFFF, which is two wchar_t on Windows and one on
         // Linux, yet both must get their own form back.
         for (const wchar_t *s : {(const wchar_t *)nullptr, L"", L"a\u00f1o \u20ac", L"\\N", L"tab\there\nline",
                                  L"smile \U0001F600 end"})
             ubixsave_graba_cadena_unicode(s, h);
     },
     [](ubixsave_t *h) {
         for (const wchar_t *s : {L"<NULL>", L"", L"a\u00f1o \u20ac", L"\\N", L"tab\there\nline",
                                  L"smile \U0001F600 end"})
             EXPECT_EQ(texto_de(ubixsave_lee_cadena_unicode(h)), s);
     }},
    {"buffer",
     [](ubixsave_t *h) {
         unsigned char bytes[256];
         for (int i = 0; i < 256; i++)
             bytes[i] = static_cast<unsigned char>(i);
         ubixsave_graba_buffer(bytes, sizeof(bytes), h);
         ubixsave_graba_buffer(nullptr, 0, h);
         // Twelve bytes that look like a number in brackets must come back as plain data, not be
         // taken for a size or a mark.
         ubixsave_graba_buffer("[1000000000]", 12, h);
     },
     [](ubixsave_t *h) {
         // The reader has to ask for the length that was written. The block returned belongs to
         // the caller, who frees it with spy_free.
         unsigned char *b = static_cast<unsigned char *>(ubixsave_lee_buffer(256, h));
         ASSERT_NE(b, nullptr);
         for (int i = 0; i < 256; i++)
             EXPECT_EQ(b[i], i);
         spy_free(b);
         // Reading zero bytes succeeds with a pointer that is not NULL, because NULL is what a
         // failed read gives. It still has to be freed.
         void *vacio = ubixsave_lee_buffer(0, h);
         EXPECT_NE(vacio, nullptr);
         spy_free(vacio);
         char *cabecera = static_cast<char *>(ubixsave_lee_buffer(12, h));
         ASSERT_NE(cabecera, nullptr);
         EXPECT_EQ(std::string(cabecera, 12), "[1000000000]");
         spy_free(cabecera);
     }},
    {"arr_punteros",
     [](ubixsave_t *h) {
         char uno[] = "uno", tres[] = "tres";
         Elemento e1 = {1, uno}, e3 = {3, tres};
         ArrPuntero *arr = arr_CreaPuntero(0);
         arr_AppendPuntero(arr, &e1);
         // A NULL in the middle checks that it keeps its place: the array read back has three
         // elements, with the NULL at index 1.
         arr_AppendPuntero(arr, nullptr);
         arr_AppendPuntero(arr, &e3);
         ubixsave_graba_arr_punteros(arr, h, graba_elemento);
         // Only the array goes away here, since its elements are locals of this function. The
         // reading side destroys the elements too, because lee_elemento allocated them.
         arr_DestruyePuntero(&arr);
         ArrPuntero *vacio = arr_CreaPuntero(0);
         ubixsave_graba_arr_punteros(vacio, h, graba_elemento);
         arr_DestruyePuntero(&vacio);
     },
     [](ubixsave_t *h) {
         ArrPuntero *arr = ubixsave_lee_arr_punteros(h, lee_elemento);
         ASSERT_NE(arr, nullptr);
         ASSERT_EQ(arr_NumElemsPuntero(arr), 3u);
         EXPECT_EQ(arr_GetPunteroConTipo(arr, 0, Elemento)->id, 1u);
         EXPECT_STREQ(arr_GetPunteroConTipo(arr, 0, Elemento)->nombre, "uno");
         EXPECT_EQ(arr_GetPuntero(arr, 1), nullptr);
         EXPECT_EQ(arr_GetPunteroConTipo(arr, 2, Elemento)->id, 3u);
         EXPECT_STREQ(arr_GetPunteroConTipo(arr, 2, Elemento)->nombre, "tres");
         arr_DestruyeEstructurasConTipo(&arr, destruye_elemento, Elemento);
         ArrPuntero *vacio = ubixsave_lee_arr_punteros(h, lee_elemento);
         ASSERT_NE(vacio, nullptr);
         EXPECT_EQ(arr_NumElemsPuntero(vacio), 0u);
         arr_DestruyePuntero(&vacio);
     }},
    {"arr_double and arr_ulong",
     [](ubixsave_t *h) {
         ArrDouble *d = arr_CreaDouble(0);
         for (double v : {0.3, 0.7, -1e-9})
             arr_AppendDouble(d, v);
         ubixsave_graba_arr_double(d, h);
         arr_DestruyeDouble(&d);
         ArrULong *u = arr_CreaULong(0);
         for (ubulong v : {0u, 1u, 0xFFFFFFFFu})
             arr_AppendULong(u, v);
         ubixsave_graba_arr_ulong(u, h);
         arr_DestruyeULong(&u);
     },
     [](ubixsave_t *h) {
         ArrDouble *d = ubixsave_lee_arr_double(h);
         ASSERT_NE(d, nullptr);
         ASSERT_EQ(arr_NumElemsDouble(d), 3u);
         // The comparison is exact on purpose: 0.3 has no finite binary form, so a text form that
         // rounded it would be caught.
         EXPECT_EQ(arr_GetDouble(d, 0), 0.3);
         EXPECT_EQ(arr_GetDouble(d, 1), 0.7);
         EXPECT_EQ(arr_GetDouble(d, 2), -1e-9);
         arr_DestruyeDouble(&d);
         ArrULong *u = ubixsave_lee_arr_ulong(h);
         ASSERT_NE(u, nullptr);
         ASSERT_EQ(arr_NumElemsULong(u), 3u);
         EXPECT_EQ(arr_GetULong(u, 2), UB_ULONG_MAX);
         arr_DestruyeULong(&u);
     }},
};

// ---- The four kinds of handle ----

enum class Canal { binario, texto_campos, texto_lineas, memoria };

// These words end up in the names of the parameterised tests, where GoogleTest accepts only
// letters, digits and underscores.
const char *nombre_canal(Canal c)
{
    switch (c) {
    case Canal::binario: return "binary";
    case Canal::texto_campos: return "text_fields";
    case Canal::texto_lineas: return "text_lines";
    case Canal::memoria: return "memory";
    }
    return "?";
}

// Fixture that carries one handle and its storage through a cycle: escritor opens a writer,
// termina_escritura closes it and returns the bytes, lector opens a reader over bytes that may
// have been altered, and cierra_lector closes that. The steps share the members below, so only one
// handle can be open through them at a time.
class SaveTest : public VstTestBase {
protected:
    // Releases what a failed assertion left open. The handle goes before the file or memory it
    // works on, and the base class comes last.
    void TearDown() override
    {
        ubixsave_libera(&h_);
        lc_fclose(&f_);
        fichmem_destruye(&fichmem_);
        // A test may have switched trapped reads on more than once, so the reset is repeated until
        // none is reported. Otherwise the setting would leak into the next test.
        while (ubixio_lecturas_trapables())
            ubixio_reset_lecturas_trapables();
        VstTestBase::TearDown();
    }

    bool es_texto(Canal c) const { return c == Canal::texto_campos || c == Canal::texto_lineas; }

    // Leaves the handle in h_ as well as returning it. The path is set for the memory channel too,
    // though only the file channels use it.
    ubixsave_t *escritor(Canal c)
    {
        ruta_ = carpeta() / "datos.sav";
        if (c == Canal::memoria) {
            h_ = ubixsave_fichmem_para_escritura();
        } else {
            // The mode has to suit the handle: a text mode may change line ends on Windows, which
            // would damage binary data.
            f_ = f_lc_fopen_u(ancho(ruta_).c_str(), es_texto(c) ? "wt" : "wb", "save_test", __LINE__);
            EXPECT_NE(f_, nullptr);
            h_ = c == Canal::binario ? ubixsave_registra_bin(f_) : ubixsave_registra_txt(f_, c == Canal::texto_campos);
        }
        return h_;
    }

    // Ends the writer and returns what it wrote.
    std::string termina_escritura(Canal c)
    {
        if (c == Canal::memoria) {
            // Closing the writer hands over the memory file. It stays in fichmem_ until lector or
            // TearDown destroys it.
            fichmem_ = ubixsave_cierra_fichmem_para_escritura(&h_);
            // The size is passed because the data may contain zero bytes, where a plain C string
            // would stop.
            return std::string(reinterpret_cast<const char *>(fichmem_datos(fichmem_)), fichmem_tamanyo(fichmem_));
        }
        // The handle and then the file are closed before the file is read, so that buffered data
        // has reached it.
        ubixsave_libera(&h_);
        lc_fclose(&f_);
        return lee_bytes(ruta_);
    }

    // A reader over the given bytes, as the channel stores them.
    ubixsave_t *lector(Canal c, const std::string &bytes)
    {
        // Drops the memory file of the writer. The bytes argument is a separate string, so it
        // outlives this.
        fichmem_destruye(&fichmem_);
        if (c == Canal::memoria) {
            fichmem_ = fichmem_crea_con_datos(bytes.data(), bytes.size());
            h_ = ubixsave_fichmem_para_lectura(fichmem_);
        } else {
            // The file is written in binary, so the bytes returned by termina_escritura go back
            // unchanged, line ends included. ruta_ must already be set, either by escritor or by
            // the test itself.
            escribe_bytes(ruta_, bytes);
            f_ = f_lc_fopen_u(ancho(ruta_).c_str(), es_texto(c) ? "rt" : "rb", "save_test", __LINE__);
            EXPECT_NE(f_, nullptr);
            h_ = c == Canal::binario ? ubixsave_registra_bin(f_) : ubixsave_registra_txt(f_, c == Canal::texto_campos);
        }
        return h_;
    }

    // Memory readers have a closing call of their own. Afterwards another lector can be opened,
    // which the loops over damaged data depend on.
    void cierra_lector(Canal c)
    {
        if (c == Canal::memoria)
            ubixsave_cierra_fichmem_para_lectura(&h_);
        else
            ubixsave_libera(&h_);
        lc_fclose(&f_);
        fichmem_destruye(&fichmem_);
    }

    std::filesystem::path ruta_;
    FILE *f_ = nullptr;
    ubixsave_t *h_ = nullptr;
    // The storage behind a memory reader, so it must not be destroyed before the handle is closed.
    fichmem_t *fichmem_ = nullptr;
};

// Runs its tests once for each channel, with the channel as the parameter.
class SaveCanalTest : public SaveTest, public ::testing::WithParamInterface<Canal> {};

// Writes the whole table into one stream and reads it back in the same order, so a kind that takes
// more or less than its own data also upsets the kind after it.
TEST_P(SaveCanalTest, EveryKindReadsBackWhatWasWritten)
{
    Canal c = GetParam();
    ubixsave_t *w = escritor(c);
    for (const Valor &v : k_valores)
        v.graba(w);
    EXPECT_EQ(ubixsave_hay_error(w), FALSO);
    std::string bytes = termina_escritura(c);

    ubixsave_t *r = lector(c, bytes);
    for (const Valor &v : k_valores) {
        SCOPED_TRACE(v.nombre);
        v.comprueba(r);
        // Stops at the first kind that fails. The error stays set, so going on would blame kinds
        // that are not at fault.
        ASSERT_EQ(ubixsave_hay_error(r), FALSO);
    }
    // Past the end: zero, and the error stays.
    EXPECT_EQ(ubixsave_lee_ulong(r), 0u);
    EXPECT_EQ(ubixsave_hay_error(r), CIERTO);
    EXPECT_EQ(ubixsave_lee_cadena(r), nullptr);
    EXPECT_EQ(ubixsave_hay_error(r), CIERTO);
    cierra_lector(c);
}

#if WCHAR_MAX > 0xFFFF
// Compiled only where wchar_t is wider than 16 bits. A single character is stored as one 16-bit
// unit, so U+1F600 does not fit and U+FFFD takes its place.
TEST_P(SaveCanalTest, WideCharacterOutsideTheBasicPlaneIsStoredAsReplacement)
{
    Canal c = GetParam();
    ubixsave_graba_wchar(static_cast<wchar_t>(0x1F600), escritor(c));
    std::string bytes = termina_escritura(c);
    EXPECT_EQ(ubixsave_lee_wchar(lector(c, bytes)), static_cast<wchar_t>(0xFFFD));
    cierra_lector(c);
}
#endif

// A record of several kinds; each shorter copy of its data must fail.
void graba_registro(ubixsave_t *h)
{
    // lee_registro must read these fields in the same order. The record mixes fixed sizes, lengths
    // and an array count, so that cuts fall in each of them.
    ubixsave_graba_ushort(3, h);
    ubixsave_graba_cadena("ident", h);
    ubixsave_graba_bool(CIERTO, h);
    ubixsave_graba_cadena_unicode(L"\u00e9t\u00e9", h);
    ArrDouble *d = arr_CreaDouble(2);
    arr_SetDouble(d, 0, 0.25);
    arr_SetDouble(d, 1, 0.75);
    ubixsave_graba_arr_double(d, h);
    arr_DestruyeDouble(&d);
    ubixsave_graba_double(2.5, h);
    ubixsave_graba_wchar(L'z', h);
}

// Reads the record; whether every value matched.
bool lee_registro(ubixsave_t *h)
{
    // Each read stands before the && so that it runs even after a mismatch. With the operands the
    // other way round, one wrong value would skip the later reads and leave the stream out of
    // step.
    bool iguales = ubixsave_lee_ushort(h) == 3;
    iguales = texto_de(ubixsave_lee_cadena(h)) == "ident" && iguales;
    iguales = ubixsave_lee_bool(h) == CIERTO && iguales;
    iguales = texto_de(ubixsave_lee_cadena_unicode(h)) == L"\u00e9t\u00e9" && iguales;
    ArrDouble *d = ubixsave_lee_arr_double(h);
    // The pointer is tested first because a truncated record can give a NULL array. The release
    // below does not depend on whether the values matched.
    iguales = d != nullptr && arr_NumElemsDouble(d) == 2 && arr_GetDouble(d, 1) == 0.75 && iguales;
    if (d != nullptr)
        arr_DestruyeDouble(&d);
    iguales = ubixsave_lee_double(h) == 2.5 && iguales;
    iguales = ubixsave_lee_wchar(h) == L'z' && iguales;
    return iguales;
}

// Tries each length from 0 to one byte short of the whole. In the binary form the leading ushort
// takes two bytes, so lengths 0 and 1 already fail in the first field, while the longest cut fails
// in the last.
TEST_P(SaveCanalTest, EveryTruncationOfARecordIsAReadFailure)
{
    Canal c = GetParam();
    graba_registro(escritor(c));
    std::string completo = termina_escritura(c);

    // The complete record must pass first, or the failures below would prove nothing about the
    // cuts.
    EXPECT_TRUE(lee_registro(lector(c, completo)));
    EXPECT_EQ(ubixsave_hay_error(h_), FALSO);
    cierra_lector(c);

    for (size_t n = 0; n < completo.size(); n++) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(lee_registro(lector(c, completo.substr(0, n))));
        // h_ is the handle that lector opened in the line above.
        EXPECT_EQ(ubixsave_hay_error(h_), CIERTO);
        cierra_lector(c);
    }
}

// Builds the same record twice and a third one with an extra bool. Equal files show that nothing
// but the values gets in, such as padding or addresses.
TEST_F(SaveTest, MemoryFilesAreEqualExactlyWhenTheSameValuesWereWritten)
{
    fichmem_t *a = nullptr, *b = nullptr, *otro = nullptr;
    for (fichmem_t **f : {&a, &b, &otro}) {
        ubixsave_t *h = ubixsave_fichmem_para_escritura();
        graba_registro(h);
        // Compares the address of the variable, not its content, to pick out the third file.
        if (f == &otro)
            ubixsave_graba_bool(FALSO, h);
        *f = ubixsave_cierra_fichmem_para_escritura(&h);
    }
    EXPECT_EQ(fichmem_sonIguales(a, b), CIERTO);
    EXPECT_EQ(fichmem_sonIguales(a, otro), FALSO);
    fichmem_destruye(&a);
    fichmem_destruye(&b);
    fichmem_destruye(&otro);
}

// Each test of the suite runs for the four channels, with a name such as
// Handles/SaveCanalTest.EveryTruncationOfARecordIsAReadFailure/memory.
INSTANTIATE_TEST_SUITE_P(Handles, SaveCanalTest,
                         ::testing::Values(Canal::binario, Canal::texto_campos, Canal::texto_lineas, Canal::memoria),
                         [](const ::testing::TestParamInfo<Canal> &info) { return std::string(nombre_canal(info.param)); });

// ---- Layouts pinned byte by byte (the same on every target) ----

TEST_F(SaveTest, BinaryLayoutOfASmallRecord)
{
    ubixsave_t *h = ubixsave_fichmem_para_escritura();
    ubixsave_graba_ushort(1, h);
    ubixsave_graba_cadena("id", h);
    ubixsave_graba_long(-2, h);
    ubixsave_graba_bool(CIERTO, h);
    ubixsave_graba_wchar(L'\u00e9', h);
    ubixsave_graba_double(1.5, h);
    // The count is in UTF-16 units, not characters. U+1F600 becomes D83D DE00, so this text has
    // three units on both systems, even where wchar_t holds the character whole.
    ubixsave_graba_cadena_unicode(L"\u00e9\U0001F600", h);
    // NULL is stored as the length FFFFFFFF, which keeps it apart from an empty text of length 0.
    ubixsave_graba_cadena(nullptr, h);
    ArrULong *u = arr_CreaULong(1);
    arr_SetULong(u, 0, 7);
    ubixsave_graba_arr_ulong(u, h);
    arr_DestruyeULong(&u);
    ubixsave_graba_char('A', h);
    ubixsave_graba_short(-1, h);
    fichmem_t *f = ubixsave_cierra_fichmem_para_escritura(&h);

    // Numbers go lowest byte first and fields follow each other without padding, 48 bytes in all.
    // A change here means that files saved earlier no longer read the same.
    const unsigned char esperado[] = {
        0x01, 0x00,                                     // ushort 1
        0x02, 0x00, 0x00, 0x00, 'i', 'd',               // "id"
        0xFE, 0xFF, 0xFF, 0xFF,                         // long -2
        0x01,                                           // bool
        0xE9, 0x00,                                     // wchar U+00E9
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, // double 1.5
        0x03, 0x00, 0x00, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE, // 3 UTF-16 units
        0xFF, 0xFF, 0xFF, 0xFF,                         // NULL text
        0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, // array of one ulong
        'A',                                            // char
        0xFF, 0xFF,                                     // short -1
    };
    // Must be an ASSERT: with a shorter file the comparison below would read past its end.
    ASSERT_EQ(fichmem_tamanyo(f), sizeof(esperado));
    EXPECT_EQ(std::memcmp(fichmem_datos(f), esperado, sizeof(esperado)), 0);
    fichmem_destruye(&f);
}

// A record as Windows (code page 1252) writes it: an 8-bit text "Caf\u00e9
// \u20ac" and an 8-bit character '\u00e9', through a binary handle and through
// a text handle (as a session is recorded).
const unsigned char k_registro_windows_bin[] = {
    0x06, 0x00, 0x00, 0x00, 'C', 'a', 'f', 0xE9, ' ', 0x80, // text of 6 bytes
    0xE9,                                                   // char
};
// The same two values as a text handle writes them, each ended by a tab. The text keeps its byte
// E9 as it is, while the lone character E9 is stored as an escape.
const char k_registro_windows_txt[] = "Caf\xE9 \x80\t\\xE9\t";

// Only Windows has a code page that depends on the machine, so only there can the test have to be
// skipped.
bool ansi_es_1252()
{
#ifdef _WIN32
    return GetACP() == 1252;
#else
    return true;
#endif
}

// Reads the pinned bytes and then writes back what was read. The second half needs the first, as
// the narrow text is in whatever encoding this system uses.
TEST_F(SaveTest, StoredEightBitTextIsWindowsTextOnBothTargets)
{
    if (!ansi_es_1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    const std::string bin(reinterpret_cast<const char *>(k_registro_windows_bin), sizeof(k_registro_windows_bin));
    const std::string txt(k_registro_windows_txt);
    for (const std::string *bytes : {&bin, &txt}) {
        const bool es_txt = bytes == &txt;
        SCOPED_TRACE(es_txt ? "text handle" : "binary handle");
        ruta_ = carpeta() / "windows.sav";
        escribe_bytes(ruta_, *bytes);
        // Opened in binary mode for the text handle too, so the bytes compared later are those the
        // handle produced, with no change of line ends.
        FILE *f = f_lc_fopen_u(ancho(ruta_).c_str(), "rb", "save_test", __LINE__);
        ASSERT_NE(f, nullptr);
        ubixsave_t *r = es_txt ? ubixsave_registra_txt(f, CIERTO) : ubixsave_registra_bin(f);
        char *narrow = ubixsave_lee_cadena(r);
        ASSERT_NE(narrow, nullptr);
        wchar_t *texto = unicode_convierte_ANSI_a_UNICODE(narrow);
        EXPECT_EQ(texto_de(texto), L"Caf\u00e9 \u20ac");
        EXPECT_EQ(unicode_caracter_ANSI_a_UNICODE(ubixsave_lee_char(r)), L'\u00e9');
        EXPECT_EQ(ubixsave_hay_error(r), FALSO);
        ubixsave_libera(&r);
        lc_fclose(&f);

        // Written here, the same text and character give Windows's bytes.
        f = f_lc_fopen_u(ancho(ruta_).c_str(), "wb", "save_test", __LINE__);
        ASSERT_NE(f, nullptr);
        ubixsave_t *w = es_txt ? ubixsave_registra_txt(f, CIERTO) : ubixsave_registra_bin(f);
        // The text goes out in the narrow encoding of this system, UTF-8 on Linux, and still has
        // to arrive as the single bytes of code page 1252.
        ubixsave_graba_cadena(narrow, w);
        ubixsave_graba_char('\xE9', w);
        ubixsave_libera(&w);
        lc_fclose(&f);
        EXPECT_EQ(lee_bytes(ruta_), *bytes);
        ubixstr_destruye(&narrow);
    }
}

#ifndef _WIN32
// On Linux: stored bytes, the narrow (UTF-8) text they read as, and back.
TEST_F(SaveTest, StoredEightBitTextReadsAsCodePage1252UnlessItIsUtf8BeyondIt)
{
    struct Caso {
        const char *guardado, *narrow;
    };
    // The bytes C3 A9 are valid UTF-8 for U+00E9, but code page 1252 has that letter, so they are
    // read as two letters and become C3 83 C2 A9. The bytes CE A9 mean U+03A9, which 1252 lacks,
    // so they stay UTF-8. The rule has to be this narrow for old Windows texts to keep their
    // meaning.
    const Caso casos[] = {
        {"", ""},
        {"abc ~", "abc ~"},
        {"\x80\x8A\x9F", "\xE2\x82\xAC\xC5\xA0\xC5\xB8"},        // euro, S caron, Y diaeresis
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // the undefined five
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
        // Well-formed UTF-8 whose characters code page 1252 holds is 1252 text.
        {"\xC3\xA9", "\xC3\x83\xC2\xA9"},
        {"\xE2\x82\xAC", "\xC3\xA2\xE2\x80\x9A\xC2\xAC"},
        // UTF-8 with a character beyond it is UTF-8 (written so on Linux).
        {"\xCE\xA9\xE4\xB8\xAD", "\xCE\xA9\xE4\xB8\xAD"},
        {"\xC2\x80", "\xC2\x80"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        // Broken UTF-8 is 1252 text.
        {"\xCE\xA9\xE9", "\xC3\x8E\xC2\xA9\xC3\xA9"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.guardado);
        std::string guardado(caso.guardado);
        std::string registro(4, '\0');
        // Builds the stored form by hand: a four-byte length, lowest byte first, then the text.
        // Setting one byte is enough for texts shorter than 256 bytes.
        registro[0] = static_cast<char>(guardado.size());
        registro += guardado;
        fichmem_t *f = fichmem_crea_con_datos(registro.data(), registro.size());
        ubixsave_t *r = ubixsave_fichmem_para_lectura(f);
        char *narrow = ubixsave_lee_cadena(r);
        ubixsave_cierra_fichmem_para_lectura(&r);
        fichmem_destruye(&f);
        ASSERT_NE(narrow, nullptr);
        EXPECT_EQ(std::string(narrow), caso.narrow);

        ubixsave_t *w = ubixsave_fichmem_para_escritura();
        ubixsave_graba_cadena(narrow, w);
        ubixstr_destruye(&narrow);
        f = ubixsave_cierra_fichmem_para_escritura(&w);
        // Writing the narrow text gives back the same stored bytes, so loading and saving a file
        // again does not alter its texts.
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f)), registro);
        fichmem_destruye(&f);
    }
}
#endif

// Three handles take turns on one file. What each writes must land in the order of the calls, so
// none of them may hold data back or keep a position of its own.
TEST_F(SaveTest, TextHandlesShareTheFileAndWriteReadableRecords)
{
    std::filesystem::path ruta = carpeta() / "sesion.txt";
    // Binary mode keeps the newline a single byte on Windows, which the exact comparison below
    // needs.
    FILE *f = f_lc_fopen_u(ancho(ruta).c_str(), "w+b", "save_test", __LINE__);
    ASSERT_NE(f, nullptr);
    // With CIERTO a value ends in a tab, with FALSO in a newline. The handle used for a value
    // decides which one follows it.
    ubixsave_t *campos = ubixsave_registra_txt(f, CIERTO);
    ubixsave_t *lineas = ubixsave_registra_txt(f, FALSO);
    ubixsave_t *bin = ubixsave_registra_bin(f);
    ubixsave_graba_uchar('R', campos);
    ubixsave_graba_long(10, campos);
    ubixsave_graba_long(-20, campos);
    ubixsave_graba_cadena("a,b\\c", campos);
    ubixsave_graba_cadena(nullptr, campos);
    ubixsave_graba_double(0.25, campos);
    ubixsave_graba_wchar(L'\u00e9', campos);
    ubixsave_graba_bool(CIERTO, campos);
    ubixsave_graba_long(65, lineas);
    // The binary handle adds no separator, so this byte stands directly before the next text.
    ubixsave_graba_uchar(1, bin);
    ubixsave_graba_cadena("D,12", campos);
    ubixsave_graba_ulong(7, lineas);
    ubixsave_libera(&bin);
    ubixsave_libera(&lineas);
    ubixsave_libera(&campos);
    lc_fclose(&f);

    // The literal is split after the byte 01 because D is a hexadecimal digit and would otherwise
    // become part of the escape. The backslash is doubled, NULL is a backslash and N, and the wide
    // letter is stored as UTF-8.
    EXPECT_EQ(lee_bytes(ruta), std::string("R\t10\t-20\ta,b\\\\c\t\\N\t0.25\t\xC3\xA9\t1\t65\n\x01" "D,12\t7\n"));

    f = f_lc_fopen_u(ancho(ruta).c_str(), "rb", "save_test", __LINE__);
    ASSERT_NE(f, nullptr);
    campos = ubixsave_registra_txt(f, CIERTO);
    lineas = ubixsave_registra_txt(f, FALSO);
    bin = ubixsave_registra_bin(f);
    EXPECT_EQ(ubixsave_lee_uchar(campos), 'R');
    // The kind of text handle matters only for writing: this number was ended by a tab, yet the
    // line handle reads it.
    EXPECT_EQ(ubixsave_lee_long(lineas), 10);
    EXPECT_EQ(ubixsave_lee_long(campos), -20);
    EXPECT_EQ(texto_de(ubixsave_lee_cadena(campos)), "a,b\\c");
    EXPECT_EQ(texto_de(ubixsave_lee_cadena(lineas)), "<NULL>");
    EXPECT_EQ(ubixsave_lee_double(campos), 0.25);
    EXPECT_EQ(ubixsave_lee_wchar(campos), L'\u00e9');
    EXPECT_EQ(ubixsave_lee_bool(campos), CIERTO);
    EXPECT_EQ(ubixsave_lee_long(lineas), 65);
    EXPECT_EQ(ubixsave_lee_uchar(bin), 1);
    // A text "D,12" reads back as a character and a number.
    EXPECT_EQ(ubixsave_lee_char(campos), 'D');
    // The comma of the text ended the character before it, so the number starts right after the
    // comma. A read of a whole text leaves commas alone, as with the earlier text.
    EXPECT_EQ(ubixsave_lee_long(lineas), 12);
    EXPECT_EQ(ubixsave_lee_ulong(lineas), 7u);
    EXPECT_EQ(ubixsave_hay_error(campos), FALSO);
    EXPECT_EQ(ubixsave_hay_error(lineas), FALSO);
    ubixsave_libera(&bin);
    ubixsave_libera(&lineas);
    ubixsave_libera(&campos);
    lc_fclose(&f);
}

// ---- Corrupt data ----

struct Corrupto {
    const char *nombre;
    // A std::string, not a C string, because the data may contain zero bytes.
    std::string datos;
    // Reads one value; whether it came back as zero or NULL.
    bool (*lee)(ubixsave_t *h);
};

// Gives the four bytes of a number as binary files store them, lowest first: 10 becomes 0A 00 00
// 00.
std::string le32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; i++)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Readers with one signature, so that the tables can hold them as plain function pointers. Each
// returns true when the value is the zero or NULL expected after a failure.
bool lee_bool_cero(ubixsave_t *h) { return ubixsave_lee_bool(h) == FALSO; }
bool lee_cadena_nula(ubixsave_t *h) { return ubixsave_lee_cadena(h) == nullptr; }
bool lee_unicode_nula(ubixsave_t *h) { return ubixsave_lee_cadena_unicode(h) == nullptr; }
bool lee_arr_double_nulo(ubixsave_t *h) { return ubixsave_lee_arr_double(h) == nullptr; }
bool lee_arr_ulong_nulo(ubixsave_t *h) { return ubixsave_lee_arr_ulong(h) == nullptr; }
// The element callback is not expected to run in the cases here, as the count itself is already
// refused.
bool lee_arr_punteros_nulo(ubixsave_t *h) { return ubixsave_lee_arr_punteros(h, lee_elemento) == nullptr; }
// Asks for 100 bytes, more than the cases that use it contain.
bool lee_buffer_nulo(ubixsave_t *h) { return ubixsave_lee_buffer(100, h) == nullptr; }
bool lee_long_cero(ubixsave_t *h) { return ubixsave_lee_long(h) == 0; }
bool lee_ulong_cero(ubixsave_t *h) { return ubixsave_lee_ulong(h) == 0; }
bool lee_uchar_cero(ubixsave_t *h) { return ubixsave_lee_uchar(h) == 0; }
bool lee_wchar_cero(ubixsave_t *h) { return ubixsave_lee_wchar(h) == 0; }
bool lee_double_cero(ubixsave_t *h) { return ubixsave_lee_double(h) == 0.0; }

// Binary data; a valid ulong 5 follows each, which the sticky error hides.
const Corrupto k_binarios[] = {
    {"bool byte 2", std::string("\x02", 1), lee_bool_cero},
    {"absurd text length", le32(0xFFFFFFF0u), lee_cadena_nula},
    {"text longer than the data", le32(10) + "abc", lee_cadena_nula},
    {"text with a zero byte", le32(3) + std::string("a\0b", 3), lee_cadena_nula},
    {"wide text longer than the data", le32(0x7FFFFFFFu), lee_unicode_nula},
    {"wide text with a zero unit", le32(1) + std::string("\0\0", 2), lee_unicode_nula},
    {"double count beyond the data", le32(1000) + std::string(8, '\0'), lee_arr_double_nulo},
    {"ulong count above 64 MiB", le32(0x20000000u), lee_arr_ulong_nulo},
    {"pointer count beyond the data", le32(0x10000000u), lee_arr_punteros_nulo},
    {"buffer beyond the data", std::string(10, 'x'), lee_buffer_nulo},
};

// Runs the same damage through memory and through a file, as both must refuse a length before
// trusting it. A count of 0x20000000 ulongs, for instance, would mean 2 GiB.
TEST_F(SaveTest, CorruptBinaryDataGivesAStickyErrorAndZero)
{
    for (Canal c : {Canal::memoria, Canal::binario}) {
        for (const Corrupto &caso : k_binarios) {
            SCOPED_TRACE(std::string(nombre_canal(c)) + ": " + caso.nombre);
            // No writer ran before, so the test has to give lector its path.
            ruta_ = carpeta() / "corrupto.sav";
            // The appended number must not make a damaged length fit. The text that claims 10
            // bytes has 3 of its own and 4 from here, so it is still too long.
            ubixsave_t *h = lector(c, caso.datos + le32(5));
            EXPECT_TRUE(caso.lee(h));
            EXPECT_EQ(ubixsave_hay_error(h), CIERTO);
            // The bytes of the 5 are there, but once the error is set a read gives zero without
            // regard to them.
            EXPECT_EQ(ubixsave_lee_ulong(h), 0u);
            EXPECT_EQ(ubixsave_hay_error(h), CIERTO);
            cierra_lector(c);
        }
    }
}

// The numbers out of range are one past the limit: 2147483648 for a long and 4294967296 for a
// ulong. The case without an end shows that a number cut short, which could pass for a smaller
// one, is refused.
const Corrupto k_textos[] = {
    {"bool 2", "2\n", lee_bool_cero},
    {"bool word", "true\n", lee_bool_cero},
    {"long with letters", "x1\n", lee_long_cero},
    {"long beyond 32 bits", "2147483648\n", lee_long_cero},
    {"ulong beyond 32 bits", "4294967296\n", lee_ulong_cero},
    {"negative ulong", "-1\n", lee_ulong_cero},
    {"empty number", "\n", lee_ulong_cero},
    {"value without its end", "12", lee_ulong_cero},
    {"unknown escape", "a\\qb\n", lee_cadena_nula},
    {"two characters", "ab\n", lee_uchar_cero},
    {"bad wide escape", "\\u12G4\n", lee_wchar_cero},
    {"two wide characters", "ab\n", lee_wchar_cero},
    {"double with trailing text", "1.5x\n", lee_double_cero},
    {"count beyond the data", "1000\n1\n", lee_arr_ulong_nulo},
    {"buffer of another size", "abc\n", lee_buffer_nulo},
};

TEST_F(SaveTest, CorruptTextDataGivesAStickyErrorAndZero)
{
    for (const Corrupto &caso : k_textos) {
        SCOPED_TRACE(caso.nombre);
        ruta_ = carpeta() / "corrupto.txt";
        // One kind of text handle is enough here, as the lines of the table end in a newline where
        // they have an end.
        ubixsave_t *h = lector(Canal::texto_lineas, caso.datos);
        EXPECT_TRUE(caso.lee(h));
        EXPECT_EQ(ubixsave_hay_error(h), CIERTO);
        cierra_lector(Canal::texto_lineas);
    }
}

// Unlike a refused count, which gives NULL, a failure inside an element returns an array that the
// caller owns and has to destroy.
TEST_F(SaveTest, FailedElementLeavesTheElementsReadSoFar)
{
    char a[] = "a", b[] = "b";
    Elemento e1 = {1, a}, e2 = {2, b};
    ArrPuntero *arr = arr_CreaPuntero(0);
    arr_AppendPuntero(arr, &e1);
    arr_AppendPuntero(arr, &e2);
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    ubixsave_graba_arr_punteros(arr, w, graba_elemento);
    arr_DestruyePuntero(&arr);
    fichmem_t *f = ubixsave_cierra_fichmem_para_escritura(&w);

    // Cut inside the second element's text.
    fichmem_t *cortado = fichmem_crea_con_datos(fichmem_datos(f), fichmem_tamanyo(f) - 1);
    ubixsave_t *r = ubixsave_fichmem_para_lectura(cortado);
    // Each element takes 10 bytes here: flag 1, id 4, length 4 and one letter. With the count that
    // makes 24, cut to 23, so the second name announces one letter and finds none.
    ArrPuntero *leido = ubixsave_lee_arr_punteros(r, lee_elemento);
    EXPECT_EQ(ubixsave_hay_error(r), CIERTO);
    ASSERT_NE(leido, nullptr);
    ASSERT_EQ(arr_NumElemsPuntero(leido), 2u);
    EXPECT_EQ(arr_GetPunteroConTipo(leido, 0, Elemento)->id, 1u);
    // The flag and the id of the second element were read before the cut, so it exists, but
    // without its name.
    EXPECT_EQ(arr_GetPunteroConTipo(leido, 1, Elemento)->nombre, nullptr);
    arr_DestruyeEstructurasConTipo(&leido, destruye_elemento, Elemento);
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&cortado);
    fichmem_destruye(&f);
}

// ---- Trapped reads ----

// Runs cuerpo inside a trapped block with trapped reads on, as the settings
// code does; whether a trapped failure ended it.
template <class F>
bool en_bloque_trapable(F cuerpo)
{
    // Receives the outcome of the block: 1 after a trapped failure, 0 after a normal end, as the
    // last check expects.
    int codigo = 0;
    bool atrapado = false;
    // The setting is undone on each of the ways out below. One left over would make later reads
    // raise instead of just setting their error.
    ubixio_set_lecturas_trapables();
    trapable_contexto_t *ctx = trapable_nousar_try_catch_INI(CIERTO, &codigo);
    try {
        cuerpo();
    } catch (...) {
        // An exception that is not the trapped failure is passed on, but only after the block is
        // ended and the setting undone.
        if (!trapable_nousar_ChequeaExcepcion(ctx)) {
            trapable_nousar_try_catch_END(&ctx);
            ubixio_reset_lecturas_trapables();
            throw;
        }
        trapable_nousar_try_catch_ERROR(ctx);
        // Closes what cuerpo opened and could not close, because the exception skipped the rest of
        // it. The bodies rely on this and do not clean up themselves.
        ubixio_cierra_ficheros_abierto_en_contexto_trapable();
        atrapado = true;
    }
    trapable_nousar_try_catch_END(&ctx);
    ubixio_reset_lecturas_trapables();
    EXPECT_EQ(codigo, atrapado ? 1 : 0);
    return atrapado;
}

// Goes through the damaged data again, now expecting an exception where the earlier test found an
// error flag. The handles and files are left open on purpose.
TEST_F(SaveTest, TrappedReadsRaiseTheTrappedFailureAndTheCleanupReleasesHandles)
{
    for (Canal c : {Canal::memoria, Canal::binario}) {
        for (const Corrupto &caso : k_binarios) {
            SCOPED_TRACE(std::string(nombre_canal(c)) + ": " + caso.nombre);
            ruta_ = carpeta() / "corrupto.sav";
            // Created outside the block so that the cleanup does not take it. The test destroys it
            // afterwards, when the handle that reads it is gone.
            fichmem_t *fichmem = fichmem_crea_con_datos(caso.datos.data(), caso.datos.size());
            escribe_bytes(ruta_, caso.datos);
            bool atrapado = en_bloque_trapable([&] {
                // Handles and files left open here are the cleanup's.
                FILE *f = nullptr;
                ubixsave_t *h;
                if (c == Canal::memoria) {
                    h = ubixsave_fichmem_para_lectura(fichmem);
                } else {
                    f = f_lc_fopen_u(ancho(ruta_).c_str(), "rb", "save_test", __LINE__);
                    h = ubixsave_registra_bin(f);
                }
                // The result is ignored because the call should not return. The lines after it run
                // only when the failure was not raised, and then they close things normally.
                caso.lee(h);
                ADD_FAILURE() << "no trapped failure";
                ubixsave_libera(&h);
                lc_fclose(&f);
            });
            EXPECT_TRUE(atrapado);
            fichmem_destruye(&fichmem);
        }
    }
    // Outside trapped reads the same data only sets the error.
    fichmem_t *fichmem = fichmem_crea_con_datos("\x02", 1);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fichmem);
    EXPECT_EQ(ubixsave_lee_bool(h), FALSO);
    EXPECT_EQ(ubixsave_hay_error(h), CIERTO);
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fichmem);
}

// Turns a number into a pointer that is only stored and never followed, so the elements own no
// memory. Adding 1 keeps a stored 0 from looking like a NULL element: 10 becomes 11.
void *lee_ulong_como_puntero(ubixsave_t *h)
{
    return reinterpret_cast<void *>(static_cast<uintptr_t>(ubixsave_lee_ulong(h)) + 1);
}

TEST_F(SaveTest, TrappedFailureInsideAnElementReleasesTheArray)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    // This first number serves as the element count. It promises three elements and only two
    // follow, so the failure comes once the array has begun to fill.
    ubixsave_graba_ulong(3, w);
    ubixsave_graba_ulong(10, w);
    ubixsave_graba_ulong(11, w);
    fichmem_t *f = ubixsave_cierra_fichmem_para_escritura(&w);
    EXPECT_TRUE(en_bloque_trapable([&] {
        ubixsave_t *h = ubixsave_fichmem_para_lectura(f);
        // The exception leaves before arr gets a value, so the test cannot free the array. Whoever
        // was building it has to.
        ArrPuntero *arr = ubixsave_lee_arr_punteros(h, lee_ulong_como_puntero);
        ADD_FAILURE() << "no trapped failure";
        arr_DestruyePuntero(&arr);
    }));
    fichmem_destruye(&f);
}

// ---- Binary files with a header ----

std::string cabecera(const char *tag, const char *tag_u, unsigned short version)
{
    // Builds the expected header by hand: four fixed letters, the tag after its length, the wide
    // text after its length in units, and the version in two bytes. For the tag t, the text t and
    // version 1 that is 4 + 5 + 6 + 2 = 17 bytes.
    std::string s = "VSTB" + le32((uint32_t)std::strlen(tag)) + tag;
    s += le32((uint32_t)std::strlen(tag_u));
    // Widens each character with a zero byte, which is right only for ASCII texts.
    for (const char *c = tag_u; *c != '\0'; c++) {
        s += *c;
        s += '\0';
    }
    s += static_cast<char>(version & 0xFF);
    s += static_cast<char>(version >> 8);
    return s;
}

// Writes through the header functions, pins the bytes and reads them back. The opener leaves the
// file just after the header, so the caller's own data starts there in both directions.
TEST_F(SaveTest, HeaderFilesRoundTripWithTagAndVersion)
{
    std::filesystem::path ruta = carpeta() / "paneles3.cfg";
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "Panel.cfg",
                                                                                  L"Panel.cfg", 3);
    ASSERT_NE(f, nullptr);
    ubixsave_t *h = ubixsave_registra_bin(f);
    ubixsave_graba_cadena("dlg", h);
    ubixsave_graba_long(-5, h);
    ubixsave_libera(&h);
    EXPECT_EQ(ubixbin_cierra_fichero_abierto_para_escritura(&f), CIERTO);
    EXPECT_EQ(f, nullptr);

    // The layout is the same on every target.
    EXPECT_EQ(lee_bytes(ruta), cabecera("Panel.cfg", "Panel.cfg", 3) + le32(3) + "dlg" + le32(0xFFFFFFFBu));
    // Checks that finishing the write left no temporary file beside the target.
    EXPECT_EQ(entradas(carpeta()), (std::set<std::string>{"config", "temp", "paneles3.cfg"}));

    unsigned short version = 0;
    char *texto = nullptr;
    // The 1000 is the largest header text accepted. The text comes back in memory that the caller
    // frees, here through texto_de.
    f = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "Panel.cfg", 1000,
                                                                          &version, &texto);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(version, 3);
    EXPECT_EQ(texto_de(texto), "Panel.cfg");
    h = ubixsave_registra_bin(f);
    EXPECT_EQ(texto_de(ubixsave_lee_cadena(h)), "dlg");
    EXPECT_EQ(ubixsave_lee_long(h), -5);
    ubixsave_libera(&h);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&f);
    EXPECT_EQ(f, nullptr);
}

TEST_F(SaveTest, MissingDamagedOrForeignHeadersAreRefused)
{
    struct Caso {
        const char *nombre;
        const char *contenido; // NULL: no file
        size_t longitud;
        ubulong max;
        // A file that does not exist is an ordinary answer, NULL in both modes. One that exists
        // but has a bad header raises in a trapped block.
        bool trapado; // raises while trapped
    };
    // These strings must outlive casos, which only points into them.
    std::string otro_tag = cabecera("other.cfg", "", 1);
    std::string largo = cabecera("Panel.cfg", "a long description", 1);
    std::string buena = cabecera("Panel.cfg", "", 1);
    const Caso casos[] = {
        {"missing", nullptr, 0, 1000, false},
        {"empty", "", 0, 1000, true},
        {"other magic", "XSTB\x01\x00\x00\x00", 8, 1000, true},
        {"truncated", buena.data(), buena.size() - 1, 1000, true},
        {"other tag", otro_tag.data(), otro_tag.size(), 1000, true},
        {"text above max", largo.data(), largo.size(), 10, true},
        {"absurd tag length", "VSTB\xF0\xFF\xFF\xFF", 8, 1000, true},
    };
    std::filesystem::path ruta = carpeta() / "h.cfg";
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts without a file, which the first one needs and which keeps the content
        // of the previous case out.
        std::filesystem::remove(ruta);
        if (caso.contenido != nullptr)
            escribe_bytes(ruta, std::string(caso.contenido, caso.longitud));
        unsigned short version = 99;
        char *texto = nullptr;
        // Outside a trapped block each case gives just NULL, and the text pointer is left at NULL,
        // so the caller has nothing to free.
        EXPECT_EQ(ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "Panel.cfg",
                                                                                    caso.max, &version, &texto),
                  nullptr);
        EXPECT_EQ(texto, nullptr);
        bool atrapado = en_bloque_trapable([&] {
            FILE *f = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
                    ancho(ruta).c_str(), "Panel.cfg", caso.max, nullptr, nullptr);
            // Reached only when nothing was raised, so of these cases only by the absent file.
            EXPECT_EQ(f, nullptr);
        });
        EXPECT_EQ(atrapado, caso.trapado);
    }
    // The good header opens.
    escribe_bytes(ruta, buena);
    FILE *f = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "Panel.cfg", 1000,
                                                                                nullptr, nullptr);
    EXPECT_NE(f, nullptr);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&f);
}

// The data goes to a temporary file that takes the place of the target when it is closed. The test
// checks the old content after an abandoned write and during an open one.
TEST_F(SaveTest, SafeWritesReplaceWholeOrLeaveTheOldFile)
{
    std::filesystem::path ruta = carpeta() / "set.cfg";
    escribe_bytes(ruta, "OLD");
#ifndef _WIN32
    // Gives the old file a mode that a new one would not usually get, so that the check at the end
    // can tell whether it was carried over.
    chmod(ruta.string().c_str(), 0640);
#endif
    const std::set<std::string> solo_destino = {"config", "temp", "set.cfg"};

    // Abandoned inside a trapped block: the cleanup discards it.
    EXPECT_TRUE(en_bloque_trapable([&] {
        FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "t",
                                                                                      L"t", 1);
        ASSERT_NE(f, nullptr);
        ubixsave_t *h = ubixsave_registra_bin(f);
        // Far more than a usual stdio buffer holds, so part of it has reached the temporary file
        // by the time the write is abandoned.
        ubixsave_graba_cadena(std::string(100000, 'n').c_str(), h);
        trapable_nousar_lanza_fallo("save abandoned");
    }));
    EXPECT_EQ(lee_bytes(ruta), "OLD");
    EXPECT_EQ(entradas(carpeta()), solo_destino);

    // Finished: the new content replaces the old one whole.
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "t", L"t", 1);
    ASSERT_NE(f, nullptr);
    // With the new file open the target still has its old bytes. They change only at the close.
    EXPECT_EQ(lee_bytes(ruta), "OLD");
    ubixsave_t *h = ubixsave_registra_bin(f);
    ubixsave_graba_ulong(42, h);
    ubixsave_libera(&h);
    EXPECT_EQ(ubixbin_cierra_fichero_abierto_para_escritura(&f), CIERTO);
    EXPECT_EQ(lee_bytes(ruta), cabecera("t", "t", 1) + le32(42));
    EXPECT_EQ(entradas(carpeta()), solo_destino);
#ifndef _WIN32
    struct stat st;
    ASSERT_EQ(stat(ruta.string().c_str(), &st), 0);
    // The new file has the permissions of the one it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif

    // A folder that does not exist gives no file.
    EXPECT_EQ(ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
                      ancho(carpeta() / "none" / "x.cfg").c_str(), "t", L"t", 1),
              nullptr);
}

// ---- Temporary files of safe writes left by killed processes ----

unsigned long long id_de_este_proceso()
{
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    // This id appears in the names of temporary files, which is how a later write finds out whose
    // they are.
    return (unsigned long long)getpid();
#endif
}

// Another process of this machine that runs until termina(): on Windows a
// copy of this executable held before it starts (the handle kept until the
// end, so that its id is not given to another process), elsewhere a fork that
// waits on a pipe.
class OtroProceso {
public:
    // On failure pid_ stays 0, which the tests check before they rely on the process.
    OtroProceso()
    {
#ifdef _WIN32
        std::vector<wchar_t> exe(32768);
        DWORD n = GetModuleFileNameW(NULL, exe.data(), (DWORD)exe.size());
        std::wstring linea = L"\"" + std::wstring(exe.data(), n) + L"\" --gtest_list_tests";
        std::vector<wchar_t> linea_mutable(linea.begin(), linea.end());
        linea_mutable.push_back(L'\0');
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        // Starts suspended and is never resumed, so it exists without running a single test. The
        // thread handle is not needed for that and is closed at once.
        if (n > 0 && n < exe.size()
            && CreateProcessW(NULL, linea_mutable.data(), NULL, NULL, FALSE, CREATE_SUSPENDED, NULL, NULL, &si, &pi)) {
            CloseHandle(pi.hThread);
            proceso_ = pi.hProcess;
            pid_ = pi.dwProcessId;
        }
#else
        int extremos[2];
        if (pipe(extremos) != 0)
            return;
        pid_t hijo = fork();
        if (hijo == 0) {
            // The child must close its own copy of the writing end. While it held one, the read
            // below would never see the end of the pipe.
            close(extremos[1]);
            char c;
            ssize_t leido;
            // The read blocks until the parent closes its end. A signal can interrupt it, and then
            // it is simply repeated.
            do {
                leido = read(extremos[0], &c, 1);
            } while (leido < 0 && errno == EINTR);
            // Leaves without running destructors or exit handlers, which here are copies of those
            // of the test process.
            _exit(0);
        }
        close(extremos[0]);
        if (hijo < 0) {
            close(extremos[1]);
            return;
        }
        pid_ = (unsigned long long)hijo;
        // Holding this end open keeps the child alive. It also closes when the test process dies,
        // so no child is left behind by a crash.
        escritura_ = extremos[1];
#endif
    }

    ~OtroProceso()
    {
        termina();
#ifdef _WIN32
        if (proceso_ != NULL)
            CloseHandle(proceso_);
#endif
    }

    // A copy would end the same process and close the same handle or descriptor a second time.
    OtroProceso(const OtroProceso &) = delete;
    OtroProceso &operator=(const OtroProceso &) = delete;

    // 0 when it could not be started.
    unsigned long long pid() const { return pid_; }

    // Ends it and waits until it has ended.
    void termina()
    {
#ifdef _WIN32
        if (proceso_ != NULL && WaitForSingleObject(proceso_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(proceso_, 0);
            // TerminateProcess only starts the end of the process, so the wait is needed before it
            // can be counted as ended.
            WaitForSingleObject(proceso_, 60000);
        }
#else
        if (escritura_ >= 0) {
            // Closing the pipe makes the read of the child return 0, and the child exits. The -1
            // turns a second call, such as that of the destructor, into nothing.
            close(escritura_);
            escritura_ = -1;
            int estado = 0;
            // Until it is collected, an ended child keeps its id and would still look like an
            // existing process. pid_ keeps its value so that the tests can use the id of a dead
            // process.
            waitpid((pid_t)pid_, &estado, 0);
        }
#endif
    }

private:
    unsigned long long pid_ = 0;
#ifdef _WIN32
    HANDLE proceso_ = NULL;
#else
    int escritura_ = -1;
#endif
};

// Writes a complete file of 21 bytes: the 17-byte header for t, t and 1, then the number. A failed
// ASSERT leaves only this function, not the test that called it.
void guarda_numero(const std::filesystem::path &ruta, ubulong valor)
{
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "t", L"t", 1);
    ASSERT_NE(f, nullptr);
    ubixsave_t *h = ubixsave_registra_bin(f);
    ubixsave_graba_ulong(valor, h);
    ubixsave_libera(&h);
    ASSERT_EQ(ubixbin_cierra_fichero_abierto_para_escritura(&f), CIERTO);
}

// Plants files beside the target, saves once and compares the whole folder, so both a leftover
// that stayed and a file wrongly removed show up.
TEST_F(SaveTest, ASafeWriteRemovesTheTemporaryFilesOfItsTargetThatNoRunningProcessOwns)
{
    OtroProceso vivo;
    // Must be declared after vivo and ended before it. On Linux its fork inherits the writing end
    // of the pipe of vivo, and while that copy is open vivo would not see its pipe close.
    // Destructors run in reverse order, which keeps this right on an early exit too.
    OtroProceso muerto;
    ASSERT_NE(vivo.pid(), 0u);
    ASSERT_NE(muerto.pid(), 0u);
    muerto.termina();
    const std::string yo = std::to_string(id_de_este_proceso());
    const std::string v = std::to_string(vivo.pid());
    const std::string m = std::to_string(muerto.pid());
    // Above any process id of both systems.
    const std::string inexistente = "2147483646";

    struct Caso {
        std::string nombre;
        bool queda;
    };
    // A name counts when it is a dot, the target, a process id, a number and .tmp, joined by dots.
    // Both numbers are plain decimals without sign or leading zeros that fit 64 bits:
    // 18446744073709551615 is accepted and 18446744073709551616 is not. Looser matching would
    // remove files of others.
    const Caso casos[] = {
        {".set.cfg." + m + ".0.tmp", false},
        {".set.cfg." + m + ".18446744073709551615.tmp", false},
        {".set.cfg." + inexistente + ".7.tmp", false},
        {".set.cfg.18446744073709551615.7.tmp", false},
        {".set.cfg.0.1.tmp", false},
        // This process and another running one may be writing them.
        {".set.cfg." + yo + ".5.tmp", true},
        {".set.cfg." + v + ".0.tmp", true},
        // Other targets.
        {".other.cfg." + m + ".0.tmp", true},
        {".set.cfg.x." + m + ".0.tmp", true},
        {".set." + m + ".0.tmp", true},
        {".set.cfg.bak." + m + ".0.tmp", true},
        // Not the name of a temporary file.
        {"set.cfg." + m + ".0.tmp", true},
        {".set.cfg." + m + ".0.tmp.bak", true},
        {".set.cfg." + m + ".0.probe", true},
        {".set.cfg." + m + ".tmp", true},
        {".set.cfg." + m + "..tmp", true},
        {".set.cfg." + m + ".0.1.tmp", true},
        {".set.cfg." + m + ".00.tmp", true},
        {".set.cfg.0" + m + ".0.tmp", true},
        {".set.cfg.-" + m + ".0.tmp", true},
        {".set.cfg.+" + m + ".0.tmp", true},
        {".set.cfg." + m + ".0x1.tmp", true},
        {".set.cfg.18446744073709551616.0.tmp", true},
    };
    std::set<std::string> esperadas = {"config", "temp", "set.cfg"};
    for (const Caso &caso : casos) {
        escribe_bytes(carpeta() / caso.nombre, "stale");
        if (caso.queda)
            esperadas.insert(caso.nombre);
    }
    // Only regular files: neither a folder of the name nor a link to a file.
    const std::string carpeta_del_nombre = ".set.cfg." + m + ".1.tmp";
    std::filesystem::create_directory(carpeta() / carpeta_del_nombre);
    // A file inside shows that the folder was not emptied either.
    escribe_bytes(carpeta() / carpeta_del_nombre / "dentro", "kept");
    esperadas.insert(carpeta_del_nombre);
#ifndef _WIN32
    const std::string enlace = ".set.cfg." + m + ".2.tmp";
    // The link has a matching name but leads to an ordinary file. Both must stay, the link itself
    // and what it points to.
    escribe_bytes(carpeta() / "apuntado", "kept");
    std::filesystem::create_symlink(carpeta() / "apuntado", carpeta() / enlace);
    esperadas.insert(enlace);
    esperadas.insert("apuntado");
#endif

    guarda_numero(carpeta() / "set.cfg", 42);
    EXPECT_EQ(lee_bytes(carpeta() / "set.cfg"), cabecera("t", "t", 1) + le32(42));
    // Comparing the full sets checks the removed and the kept names at once.
    EXPECT_EQ(entradas(carpeta()), esperadas);
    EXPECT_EQ(lee_bytes(carpeta() / carpeta_del_nombre / "dentro"), "kept");
#ifndef _WIN32
    EXPECT_EQ(lee_bytes(carpeta() / "apuntado"), "kept");
#endif
    for (const Caso &caso : casos) {
        if (caso.queda) {
            EXPECT_EQ(lee_bytes(carpeta() / caso.nombre), "stale") << caso.nombre;
        }
    }

    // Once that process has ended, its file goes with the next save.
    vivo.termina();
    // The file with the id of this process stays in place, as this process is still running.
    guarda_numero(carpeta() / "set.cfg", 43);
    esperadas.erase(".set.cfg." + v + ".0.tmp");
    EXPECT_EQ(entradas(carpeta()), esperadas);

    // A target whose name is cut in the names of its temporary files could
    // not tell them from those of another target sharing the kept part.
    const std::string largo(130, 'n');
    // Temporary names hold only the first 120 characters of the target, so another target of 120
    // or more equal letters would share this one. The leftover stays although its process is dead.
    const std::string de_largo = "." + largo.substr(0, 120) + "." + m + ".0.tmp";
    escribe_bytes(carpeta() / de_largo, "stale");
    guarda_numero(carpeta() / largo, 44);
    EXPECT_TRUE(std::filesystem::exists(carpeta() / de_largo));
    EXPECT_EQ(lee_bytes(carpeta() / largo), cabecera("t", "t", 1) + le32(44));
}

// Carries the path to the second process on Windows, where there is no fork to share it. When it
// is not set, the test for the child is skipped.
const char *const k_VARIABLE_GUARDADO_CORTADO = "VST_GUARDADO_CORTADO";

// Opens a safe write of ruta, writes to it and ends the process at once, as a
// process killed before the rename.
[[noreturn]] void guarda_y_muere(const std::filesystem::path &ruta)
{
    // Opens and writes like guarda_numero but never closes, so the temporary file is not moved
    // over the target.
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ancho(ruta).c_str(), "t", L"t", 1);
    if (f != nullptr) {
        ubixsave_t *h = ubixsave_registra_bin(f);
        ubixsave_graba_ulong(7, h);
        // Pushes the data out of the stdio buffer, as an abrupt end would lose it and leave less
        // behind than a real save.
        fflush(f);
    }
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), f != nullptr ? 0 : 1);
#endif
    // Ends without exit handlers, which might otherwise tidy up the temporary file. Code 0 tells
    // the parent that the write had been opened.
    _exit(f != nullptr ? 0 : 1);
}

#ifdef _WIN32
// The process of AKilledSaveLeavesNothingOnceTheNextSaveIsDone that is killed;
// does nothing on its own.
TEST(SaveChild, IsKilledBeforeTheRename)
{
    const char *ruta = std::getenv(k_VARIABLE_GUARDADO_CORTADO);
    if (ruta == nullptr)
        GTEST_SKIP() << "runs only as the second process of SaveTest.AKilledSaveLeavesNothingOnceTheNextSaveIsDone";
    guarda_y_muere(std::filesystem::path(ruta));
}
#endif

// A killed process cannot clean up, so its temporary file waits for the next save of the same
// target. The test checks that such files do not pile up.
TEST_F(SaveTest, AKilledSaveLeavesNothingOnceTheNextSaveIsDone)
{
    const std::filesystem::path ruta = carpeta() / "paneles3.cfg";
    guarda_numero(ruta, 1);
    const std::string antes = lee_bytes(ruta);
    const std::set<std::string> solo_destino = {"config", "temp", "paneles3.cfg"};

    // From the second round on there is a leftover of the previous round, and the count must still
    // be one.
    for (int vez = 0; vez < 3; vez++) {
        SCOPED_TRACE(::testing::Message() << "kill " << vez + 1);
#ifdef _WIN32
        // A skipped child also returns 0, but then it leaves no temporary file and the count
        // further down fails.
        ASSERT_EQ(vsttest::ejecuta_copia("SaveChild.IsKilledBeforeTheRename",
                                         {{k_VARIABLE_GUARDADO_CORTADO, ruta.string()}}),
                  0);
#else
        // The child never returns from guarda_y_muere, so it does not go on with the test as a
        // second copy.
        pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0)
            guarda_y_muere(ruta);
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
#endif
        // The killed save left the old content and its own temporary file;
        // it removed the one of the save killed before it.
        EXPECT_EQ(lee_bytes(ruta), antes);
        // The known names are taken out, each having to be present, so that what remains is just
        // the temporary file.
        std::set<std::string> quedan = entradas(carpeta());
        for (const std::string &nombre : solo_destino)
            EXPECT_EQ(quedan.erase(nombre), 1u) << nombre;
        ASSERT_EQ(quedan.size(), 1u);
        const std::string &temporal = *quedan.begin();
        // A search from the end limited to position 0 matches only at the start, so this checks
        // the prefix.
        EXPECT_EQ(temporal.rfind(".paneles3.cfg.", 0), 0u) << temporal;
        EXPECT_EQ(temporal.substr(temporal.size() - 4), ".tmp") << temporal;
    }

    // A save that finishes removes the last leftover as well as its own temporary file.
    guarda_numero(ruta, 2);
    EXPECT_EQ(entradas(carpeta()), solo_destino);
    EXPECT_EQ(lee_bytes(ruta), cabecera("t", "t", 1) + le32(2));
}

// Misuse by the program, such as reading from a writer or passing NULL, is reported as an internal
// error and not through the error flag, which is for bad data.
TEST_F(SaveTest, ProgramMistakesAreInternalErrors)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    // The second argument is the text of the condition checked in the library, so renaming
    // something there means changing it here.
    EXPECT_ERROR_INTERNO(ubixsave_lee_ulong(w), "i_es_lector(ubixsave)");
    EXPECT_ERROR_INTERNO(ubixsave_graba_arr_double(nullptr, w), "arr != NULL");
    EXPECT_ERROR_INTERNO(ubixsave_lee_ulong(nullptr), "(ubixsave) != NULL");
    // The writer is closed normally after three refused calls, so a refused call must leave the
    // handle usable.
    fichmem_t *f = ubixsave_cierra_fichmem_para_escritura(&w);
    ubixsave_t *r = ubixsave_fichmem_para_lectura(f);
    EXPECT_ERROR_INTERNO(ubixsave_graba_ulong(1, r), "i_es_escritor(ubixsave)");
    // The refused close must not release the reader, which is closed properly in the next line.
    EXPECT_ERROR_INTERNO(ubixsave_cierra_fichmem_para_escritura(&r), "(*ubixsave)->tipo == i_Tipo::memoria_escritura");
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&f);
}

} // namespace
