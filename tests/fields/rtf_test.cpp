// RTF documents: constructors and their refusals of damaged outside input,
// compare, stored and file forms, the compressed round trip, template
// markers with escaping, field ids, measuring and rendering.
#include "toolkit/vst_test_toolkit.h"

#include "graphics/textortf.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>
#include <vestrol/rtf.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Adds no state to the toolkit's fixture, so a test builds its own documents and destroys them
// before it ends.
class RtfTest : public VstTestToolkit {};

// Turns a refused document into the text "(null)", so a test can compare a refusal and a real
// document with the same string check and a failure prints something readable.
std::string texto_de(const RTF_t *rtf)
{
    return rtf != nullptr ? std::string(rtf_dame_texto_rtf(rtf)) : std::string("(null)");
}

// rtf_crea_de_texto_rtf takes over the text it is given and sets the caller's pointer to null, so
// a literal must first be copied to the heap. The text has to begin with the RTF header; anything
// else raises an internal error instead of returning null.
RTF_t *de_texto(const char *texto)
{
    char *copia = cad_copia_cadena(texto);
    return rtf_crea_de_texto_rtf(&copia);
}

// The size is passed explicitly, so zero bytes inside the data survive; several refusal cases
// depend on that. The caller destroys the result.
fichmem_t *fichmem_de(const std::string &bytes)
{
    return fichmem_crea_con_datos(bytes.data(), bytes.size());
}

std::string bytes_de(const fichmem_t *fichmem)
{
    return std::string((const char *)fichmem_datos(fichmem), fichmem_tamanyo(fichmem));
}

// The stored form of an arbitrary version, length and bytes.
std::string forma_guardada(unsigned char version, ubulong longitud, const std::string &bytes)
{
    // The length is written as given, not taken from the bytes, so a test can declare 20 and
    // supply 7.
    std::string s(1, (char)version);
    // Lowest byte first: a length of 7 becomes 07 00 00 00.
    for (int i = 0; i < 4; i++)
        s.push_back((char)((longitud >> (8 * i)) & 0xFF));
    return s + bytes;
}

// Reads a stored form from memory; the handle's error is what the caller sees.
RTF_t *lee_guardado(const std::string &bytes)
{
    fichmem_t *fichmem = fichmem_de(bytes);
    ubixsave_t *lector = ubixsave_fichmem_para_lectura(fichmem);
    RTF_t *rtf = rtf_lee(lector);
    // The reader works on the memory file, so it is closed before that file is destroyed. The
    // document is returned after both are gone and must hold its own text.
    ubixsave_cierra_fichmem_para_lectura(&lector);
    fichmem_destruye(&fichmem);
    return rtf;
}

// A zlib stream of stored blocks holding bytes, as any writer may make.
std::vector<unsigned char> zlib_guardado(const std::string &bytes)
{
    // The two zlib header bytes, read as one big-endian number, must be divisible by 31: 0x7801 is
    // 30721, which is 31 * 991.
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t i = 0;
    // The body runs at least once, so empty input still produces one final block of length zero; a
    // stream without a final block would be incomplete.
    do {
        // A stored block has a 16-bit length, so longer input is split: 70000 bytes become blocks
        // of 65535 and 4465.
        size_t n = std::min<size_t>(bytes.size() - i, 65535);
        bool ultimo = i + n == bytes.size();
        // Bit 0 marks the last block and the two type bits above it are zero for "stored". The
        // rest of the byte is padding, because a stored block's length starts on a byte boundary.
        z.push_back(ultimo ? 1 : 0);
        z.push_back((unsigned char)(n & 0xFF));
        z.push_back((unsigned char)(n >> 8));
        // The length is followed by its one's complement, low byte first, which lets a reader
        // detect damage: 7 gives 07 00 F8 FF.
        z.push_back((unsigned char)(~n & 0xFF));
        z.push_back((unsigned char)((~n >> 8) & 0xFF));
        z.insert(z.end(), bytes.begin() + (std::ptrdiff_t)i, bytes.begin() + (std::ptrdiff_t)(i + n));
        i += n;
    } while (i < bytes.size());
    // Adler-32 over the uncompressed bytes: a starts at 1 and sums the bytes, b sums the
    // successive values of a. Reducing both at every step keeps them below 65521, so neither can
    // overflow 32 bits.
    uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    // b fills the upper half and the result goes out highest byte first, the opposite of the block
    // lengths. For "{\rtf1}" a is 722 (0x02D2) and b is 2983 (0x0BA7), giving 0B A7 02 D2, the
    // same trailer as in the hand-written stream of InflatesStoredAndDynamicBlocks.
    uint32_t suma = (b << 16) | a;
    for (int k = 3; k >= 0; k--)
        z.push_back((unsigned char)(suma >> (8 * k)));
    return z;
}

// Copies the compressed bytes into a vector so that tests can alter them after the memory file is
// gone. The text passes through c_str(), so it must not contain a zero byte.
std::vector<unsigned char> comprimido_de(const std::string &rtf)
{
    RTF_t *doc = de_texto(rtf.c_str());
    fichmem_t *f = rtf_comprime(doc);
    std::vector<unsigned char> z(fichmem_datos(f), fichmem_datos(f) + fichmem_tamanyo(f));
    fichmem_destruye(&f);
    rtf_destruye(&doc);
    return z;
}

// Returns null when the data are refused; otherwise the caller owns the document. The input is
// destroyed first, so the result cannot depend on it.
RTF_t *descomprime(const std::vector<unsigned char> &datos)
{
    fichmem_t *fichmem = fichmem_crea_con_datos(datos.data(), datos.size());
    RTF_t *rtf = rtf_descomprime(fichmem);
    fichmem_destruye(&fichmem);
    return rtf;
}

std::wstring ruta_w(const std::filesystem::path &ruta)
{
    return ruta.wstring();
}

TEST_F(RtfTest, ConstructorsFromTheProgram)
{
    ArrCadena *lineas = arr_CreaCadena(0);
    for (const char *l : {"{\\rtf1", "\\b uno", "\\b0\n}"})
        arr_AppendCadena(lineas, l);
    RTF_t *original = de_texto("{\\rtf1 abc}");
    struct Caso {
        const char *nombre;
        // Creation is deferred to the loop, so a failure inside it is reported under the case's
        // name.
        std::function<RTF_t *()> crea;
        const char *esperado;
    };
    const Caso casos[] = {
        {"empty", [] { return rtf_crea_vacio(); }, "{\\rtf1}"},
        {"from a text", [] { return de_texto("{\\rtf1\\ansi hola}"); }, "{\\rtf1\\ansi hola}"},
        {"lines joined with nothing between", [&] { return rtf_crea_de_documento(lineas); }, "{\\rtf1\\b uno\\b0\n}"},
        {"a copy", [&] { return rtf_copia(original); }, "{\\rtf1 abc}"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RTF_t *rtf = c.crea();
        EXPECT_EQ(texto_de(rtf), c.esperado);
        rtf_destruye(&rtf);
        // Destroying through the pointer's address also clears it, which guards the caller against
        // using a stale handle.
        EXPECT_EQ(rtf, nullptr);
    }
    char *propio = cad_copia_cadena("{\\rtf1 x}");
    RTF_t *tomado = rtf_crea_de_texto_rtf(&propio);
    EXPECT_EQ(propio, nullptr) << "the text is taken over";
    rtf_destruye(&tomado);
    // The program's own texts must be documents.
    char *no_rtf = cad_copia_cadena("hola");
    EXPECT_ERROR_INTERNO(rtf_crea_de_texto_rtf(&no_rtf), "rtf_es_cadena_rtf(*texto_rtf) == CIERTO");
    // The refused text was not taken over, so it still belongs to the test and must be released
    // here. On success the pointer would already be null.
    ubixstr_destruye(&no_rtf);
    ArrCadena *ninguna = arr_CreaCadena(0);
    // An array without lines cannot yield a document, and since it comes from the program it
    // counts as an internal error, not as a null result.
    EXPECT_ERROR_INTERNO(rtf_crea_de_documento(ninguna), "num_lineas > 0");
    arr_DestruyeCadena(&ninguna);
    arr_DestruyeCadena(&lineas);
    rtf_destruye(&original);
}

TEST_F(RtfTest, CompareAndContent)
{
    struct Caso {
        const char *a, *b;
        bool iguales;
        bool contenido_a;
    };
    // Equality is exact: a trailing blank or a different letter case makes two documents differ.
    // Content means anything beyond the bare "{\rtf1}", so a lone blank or a pair of control words
    // without visible text already counts.
    const Caso casos[] = {
        {"{\\rtf1}", "{\\rtf1}", true, false},
        {"{\\rtf1 }", "{\\rtf1}", false, true},
        {"{\\rtf1\\b\\b0}", "{\\rtf1\\b\\b0}", true, true},
        {"{\\rtf1 a}", "{\\rtf1 A}", false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.a);
        RTF_t *a = de_texto(c.a), *b = de_texto(c.b);
        EXPECT_EQ(rtf_son_iguales(a, b), c.iguales ? CIERTO : FALSO);
        EXPECT_EQ(rtf_tiene_contenido(a), c.contenido_a ? CIERTO : FALSO);
        rtf_destruye(&a);
        rtf_destruye(&b);
    }
    // The five characters "{\rtf" at the very start are enough; no version digit is needed, but a
    // leading blank is refused. The narrow and wide checks must agree on every row.
    const struct {
        const char *t;
        const wchar_t *w;
        bool es;
    } prefijos[] = {{"{\\rtf", L"{\\rtf", true}, {"{\\rtf1 x", L"{\\rtf1 x", true}, {"{\\rt", L"{\\rt", false},
                    {" {\\rtf1", L" {\\rtf1", false}, {"", L"", false}};
    for (const auto &p : prefijos) {
        SCOPED_TRACE(p.t);
        EXPECT_EQ(rtf_es_cadena_rtf(p.t), p.es ? CIERTO : FALSO);
        EXPECT_EQ(rtf_es_cadena_rtf_u(p.w), p.es ? CIERTO : FALSO);
    }
    EXPECT_EQ(rtf_es_cadena_rtf(nullptr), FALSO);
}

TEST_F(RtfTest, StoredFormRoundTripAndRefusals)
{
    // The hex escape, nested group and CR LF pair are there to show that the text is stored byte
    // for byte, with no line-end conversion or reformatting.
    RTF_t *rtf = de_texto("{\\rtf1\\ansi caf\\'e9 {\\b negrita}\\par\r\n}");
    ubixsave_t *escritor = ubixsave_fichmem_para_escritura();
    rtf_graba(rtf, escritor);
    // Closing the writer hands over the memory file with what was written, and the test then owns
    // it.
    fichmem_t *guardado = ubixsave_cierra_fichmem_para_escritura(&escritor);
    const std::string bytes = bytes_de(guardado);
    fichmem_destruye(&guardado);
    const std::string cuerpo = rtf_dame_texto_rtf(rtf);
    // The stored length counts the text without a terminating zero, and no zero follows the text.
    EXPECT_EQ(bytes, forma_guardada(0, (ubulong)cuerpo.size(), cuerpo)) << "version, length, bytes";
    RTF_t *leido = lee_guardado(bytes);
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(rtf_son_iguales(rtf, leido), CIERTO);
    rtf_destruye(&leido);

    struct Caso {
        const char *nombre;
        std::string bytes;
    };
    // Each row should fail for one reason. In "cut length" the appended literal ends at its own
    // first zero, leaving the version and a single length byte. In "a zero byte inside" the
    // declared 9 matches the 6 + 1 + 2 bytes supplied, so the zero itself must cause the refusal;
    // accepted, it would cut the text short for code that reads it as a C string.
    const Caso casos[] = {
        {"nothing", ""},
        {"version 1", forma_guardada(1, 7, "{\\rtf1}")},
        {"cut length", std::string(1, '\0') + "\x07\x00"},
        {"cut text", forma_guardada(0, 20, "{\\rtf1}")},
        {"length of zero", forma_guardada(0, 0, "")},
        {"length beyond the bound", forma_guardada(0, RTF_MAX_BYTES + 1, "{\\rtf1}")},
        {"null length", forma_guardada(0, 0xFFFFFFFFu, "")},
        {"no document", forma_guardada(0, 4, "hola")},
        {"a zero byte inside", forma_guardada(0, 9, std::string("{\\rtf1", 6) + std::string(1, '\0') + "x}")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(lee_guardado(c.bytes), nullptr);
    }
    rtf_destruye(&rtf);
}

TEST_F(RtfTest, CompressedRoundTrip)
{
    // The lines repeat every 37 rounds, about 470 bytes apart and well within deflate's 32 KB
    // window, so a compressor that finds matches gets far below the quarter demanded below.
    std::string largo = "{\\rtf1\\ansi ";
    for (int i = 0; i < 2000; i++)
        largo += "linea " + std::to_string(i % 37) + "\\par\n";
    largo += "}";
    // The smallest document, one with raw bytes above 127 beside a hex escape, and the long one;
    // the high bytes would expose any mistake with signed characters.
    for (const std::string &texto : {std::string("{\\rtf1}"), std::string("{\\rtf1 \xC3\xA9\\'e9}"), largo}) {
        SCOPED_TRACE(texto.substr(0, 20));
        RTF_t *rtf = de_texto(texto.c_str());
        fichmem_t *comprimido = rtf_comprime(rtf);
        ASSERT_NE(comprimido, nullptr);
        RTF_t *vuelta = rtf_descomprime(comprimido);
        ASSERT_NE(vuelta, nullptr);
        EXPECT_EQ(rtf_son_iguales(rtf, vuelta), CIERTO);
        // The size is checked for the long text alone, since header and checksum outweigh any
        // saving on a few bytes.
        if (texto.size() > 1000) {
            EXPECT_LT(fichmem_tamanyo(comprimido), texto.size() / 4) << "repetitive text shrinks";
        }
        fichmem_destruye(&comprimido);
        rtf_destruye(&vuelta);
        rtf_destruye(&rtf);
    }
}

// Streams made by other deflate writers read too: stored and dynamic blocks
// (the dynamic one from a standard zlib writer at level 9).
TEST_F(RtfTest, InflatesStoredAndDynamicBlocks)
{
    // This text must match, byte for byte, what the dynamic block below inflates to. Changing the
    // loop count, the 13 or the wording means the block has to be generated again, its checksum
    // included.
    std::string repetido = "{\\rtf1\\ansi ";
    for (int i = 0; i < 60; i++)
        repetido += "word" + std::to_string(i % 13) + " \\b bold\\b0 and {\\i italic} text\\par\n";
    repetido += "}";
    struct Caso {
        const char *nombre;
        std::vector<unsigned char> datos;
        std::string esperado;
    };
    // The two stored blocks differ in a trailing zero byte: one declares 8 bytes and ends with it,
    // the other declares 7. Both must give the same text, so the terminator is optional in
    // compressed data.
    const Caso casos[] = {
        {"stored block",
         {0x78, 0x01, 0x01, 0x08, 0x00, 0xF7, 0xFF, '{', '\\', 'r', 't', 'f', '1', '}', 0x00, 0x0E, 0x79, 0x02, 0xD2},
         "{\\rtf1}"},
        {"stored block without the zero byte",
         {0x78, 0x01, 0x01, 0x07, 0x00, 0xF8, 0xFF, '{', '\\', 'r', 't', 'f', '1', '}', 0x0B, 0xA7, 0x02, 0xD2},
         "{\\rtf1}"},
        {"dynamic block",
         {0x78, 0xDA, 0xED, 0xD2, 0xCB, 0x09, 0x80, 0x30, 0x10, 0x84, 0x61, 0xCF, 0x56, 0xB1, 0x25, 0x24, 0xBE, 0xED,
          0x65, 0x2F, 0x89, 0x51, 0x08, 0x84, 0x28, 0x31, 0xA0, 0x20, 0xF6, 0x2E, 0x76, 0x30, 0x1E, 0x85, 0xBD, 0x7F,
          0xA7, 0x99, 0xFF, 0xE2, 0x94, 0x17, 0xCD, 0x26, 0xEE, 0x9E, 0x8E, 0x35, 0x39, 0x45, 0x6C, 0xC9, 0xAE, 0xC1,
          0xB1, 0x55, 0x64, 0xA2, 0xA3, 0x8B, 0x3D, 0xF9, 0x6C, 0x82, 0x9F, 0x6E, 0xCA, 0xF3, 0x99, 0x79, 0x33, 0xA9,
          0x7C, 0xA5, 0x86, 0x65, 0x05, 0xCB, 0x1A, 0x96, 0x0D, 0x2C, 0x5B, 0x58, 0x76, 0xB0, 0xEC, 0x61, 0x39, 0xC0,
          0x72, 0xC4, 0x97, 0xFF, 0x70, 0x12, 0xFE, 0x92, 0xC6, 0x6F, 0x92, 0x48, 0x24, 0x12, 0x89, 0x44, 0x22, 0x91,
          0x48, 0x24, 0x12, 0x89, 0xE4, 0x57, 0x91, 0xDC, 0xC5, 0x03, 0x98, 0x41, 0x80, 0x5A},
         repetido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RTF_t *rtf = descomprime(c.datos);
        EXPECT_EQ(texto_de(rtf), c.esperado);
        if (rtf != nullptr)
            rtf_destruye(&rtf);
    }
}

// Damaged, cut or bomb-sized compressed data are refused with nothing left allocated.
TEST_F(RtfTest, DamagedCompressedFormsAreRefused)
{
    // A valid stream from which several cases below are derived by one change each, so the refusal
    // can be traced to that change.
    const std::vector<unsigned char> bueno = comprimido_de("{\\rtf1 hola}");
    // Works on a copy, so the good stream stays intact for the other cases.
    auto cambia = [&](size_t i, unsigned char v) {
        std::vector<unsigned char> d = bueno;
        d[i] = v;
        return d;
    };
    // The opening and closing add 8 bytes to RTF_MAX_BYTES letters, so the inflated text passes
    // the bound while the compressed data stay tiny. A limit on the input size would not catch it;
    // the output has to be bounded.
    std::vector<unsigned char> bomba = comprimido_de("{\\rtf1 " + std::string(RTF_MAX_BYTES, 'a') + "}");
    // This stream and the next are well formed with correct checksums, so what they contain is the
    // reason for the refusal.
    std::vector<unsigned char> no_rtf = zlib_guardado(std::string("hola") + std::string(1, '\0'));
    std::vector<unsigned char> con_cero = zlib_guardado(std::string("{\\rtf1", 6) + std::string(1, '\0') + "x}");
    std::vector<unsigned char> con_cola = bueno;
    con_cola.push_back(0);
    struct Caso {
        const char *nombre;
        std::vector<unsigned char> datos;
    };
    // 0x7820 is 31 * 992, so "preset dictionary" passes the header check and fails on its
    // dictionary flag. Block byte 0x07 is a final block of the reserved type 3. A stored length of
    // 5 would need the complement FA FF. In "distance before the start" the bits 03 02 00 open a
    // fixed-code block that copies three bytes from distance 1 while nothing has been output yet.
    const Caso casos[] = {
        {"nothing", {}},
        {"header only", {0x78, 0x01}},
        {"wrong method", cambia(0, 0x77)},
        {"header check fails", cambia(1, 0x02)},
        {"preset dictionary", {0x78, 0x20, 0, 0, 0, 0, 0}},
        {"checksum fails", cambia(bueno.size() - 1, (unsigned char)(bueno.back() ^ 1))},
        {"cut in the middle", std::vector<unsigned char>(bueno.begin(), bueno.begin() + bueno.size() / 2)},
        {"bytes after the checksum", con_cola},
        {"reserved block type", {0x78, 0x01, 0x07, 0, 0, 0, 0, 0}},
        {"stored length without its complement", {0x78, 0x01, 0x01, 0x05, 0x00, 0x00, 0x00, 'a', 0, 0, 0, 0}},
        {"distance before the start", {0x78, 0x01, 0x03, 0x02, 0x00, 0, 0, 0, 1}},
        {"inflates beyond the bound", bomba},
        {"no document inside", no_rtf},
        {"a zero byte inside", con_cero},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(descomprime(c.datos), nullptr);
    }
    EXPECT_LT(bomba.size(), RTF_MAX_BYTES / 100) << "the bomb is small";
    // Counter-check for zlib_guardado: if it built bad streams, the two content cases above would
    // be refused for the wrong reason and still pass.
    RTF_t *guardado = descomprime(zlib_guardado(std::string("{\\rtf1 g}") + std::string(1, '\0')));
    EXPECT_EQ(texto_de(guardado), "{\\rtf1 g}") << "the same reader takes a good stream";
    rtf_destruye(&guardado);
}

TEST_F(RtfTest, MemoryFilesAndFiles)
{
    const std::filesystem::path ruta = carpeta() / "doc.rtf";
    RTF_t *rtf = de_texto("{\\rtf1\\ansi uno\\par\n}");
    ASSERT_EQ(rtf_graba_fichero_rtf(rtf, ruta_w(ruta).c_str()), CIERTO);
    {
        // Binary mode matters on Windows, where text mode would turn CR LF into LF and hide a
        // difference. The inner block closes the file before it is read again.
        std::ifstream f(ruta, std::ios::binary);
        std::string contenido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(contenido, rtf_dame_texto_rtf(rtf)) << "the bytes alone, no zero byte";
    }
    RTF_t *leido = rtf_lee_fichero_rtf(ruta_w(ruta).c_str());
    ASSERT_NE(leido, nullptr);
    EXPECT_EQ(rtf_son_iguales(rtf, leido), CIERTO);
    rtf_destruye(&leido);
    // A write that cannot happen leaves nothing and says so.
    EXPECT_EQ(rtf_graba_fichero_rtf(rtf, ruta_w(carpeta() / "no" / "existe.rtf").c_str()), FALSO);
    rtf_destruye(&rtf);

    // Each row goes through the file reader and the memory reader, which must accept and refuse
    // the same bytes.
    struct Caso {
        const char *nombre;
        std::string bytes;
        const char *esperado; // nullptr: refused
    };
    const Caso casos[] = {
        {"a document", "{\\rtf1 x}", "{\\rtf1 x}"},
        {"empty", "", nullptr},
        {"no document", "hola", nullptr},
        {"cut header", "{\\rt", nullptr},
        {"a zero byte inside", std::string("{\\rtf1", 6) + std::string(1, '\0') + "}", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::filesystem::path f = carpeta() / "caso.rtf";
        {
            // The same file name serves every row, so it is truncated to leave nothing of the
            // previous one; the block's end closes and flushes it before the reader opens it.
            std::ofstream o(f, std::ios::binary | std::ios::trunc);
            o.write(c.bytes.data(), (std::streamsize)c.bytes.size());
        }
        RTF_t *de_fichero = rtf_lee_fichero_rtf(ruta_w(f).c_str());
        fichmem_t *fichmem = fichmem_de(c.bytes);
        RTF_t *de_memoria = rtf_crea_de_fichmem(fichmem);
        fichmem_destruye(&fichmem);
        EXPECT_EQ(texto_de(de_fichero), c.esperado != nullptr ? c.esperado : "(null)");
        EXPECT_EQ(texto_de(de_memoria), c.esperado != nullptr ? c.esperado : "(null)");
        if (de_fichero != nullptr)
            rtf_destruye(&de_fichero);
        if (de_memoria != nullptr)
            rtf_destruye(&de_memoria);
    }
    // A missing file is an ordinary refusal with a null result, not an internal error.
    EXPECT_EQ(rtf_lee_fichero_rtf(ruta_w(carpeta() / "falta.rtf").c_str()), nullptr);
}

TEST_F(RtfTest, MarkersAreReplacedOnceWithEscapedPlainTextOrRawCode)
{
    struct Caso {
        const char *nombre;
        bool plano;
        const char *sustituto;
        const char *esperado;
    };
    // Every expected text keeps the second #X#, since one call replaces the first marker only.
    // Plain text is escaped and each line break gets a \par, because RTF readers ignore bare line
    // ends; CR LF counts as one break. For "\{" the backslash gives two and the brace gives "\{",
    // so three backslashes precede the brace. Escaping braces first and backslashes afterwards
    // would give four.
    const Caso casos[] = {
        {"backslash, braces and both line breaks", true, "a\\b{c}\r\nd\ne",
         "{\\rtf1 [a\\\\b\\{c\\}\\par \r\nd\\par \ne] #X#}"},
        {"a backslash before a brace is doubled, not tripled", true, "\\{", "{\\rtf1 [\\\\\\{] #X#}"},
        {"raw code unchanged", false, "{\\b x}\\par", "{\\rtf1 [{\\b x}\\par] #X#}"},
        {"empty plain text", true, "", "{\\rtf1 [] #X#}"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RTF_t *rtf = de_texto("{\\rtf1 [#X#] #X#}");
        UBBOOL hecho = c.plano ? rtf_reemplaza_texto_plano(rtf, "#X#", c.sustituto)
                               : rtf_reemplaza_texto_rtf(rtf, "#X#", c.sustituto);
        EXPECT_EQ(hecho, CIERTO);
        EXPECT_EQ(texto_de(rtf), c.esperado);
        rtf_destruye(&rtf);
    }
    // A second call replaces the next one; a template without its marker is
    // left as it was.
    RTF_t *rtf = de_texto("{\\rtf1 #X# #X#}");
    EXPECT_EQ(rtf_reemplaza_texto_plano(rtf, "#X#", "1"), CIERTO);
    EXPECT_EQ(rtf_reemplaza_texto_plano(rtf, "#X#", "2"), CIERTO);
    EXPECT_EQ(texto_de(rtf), "{\\rtf1 1 2}");
    EXPECT_EQ(rtf_reemplaza_texto_plano(rtf, "#X#", "3"), FALSO);
    EXPECT_EQ(rtf_reemplaza_texto_rtf(rtf, "#X#", "3"), FALSO);
    EXPECT_EQ(texto_de(rtf), "{\\rtf1 1 2}");
    // Replacing the header itself would unmake the document: refused.
    EXPECT_EQ(rtf_reemplaza_texto_rtf(rtf, "{\\rtf1", "x"), FALSO);
    EXPECT_EQ(texto_de(rtf), "{\\rtf1 1 2}");
    rtf_destruye(&rtf);
}

TEST_F(RtfTest, FieldIdsBetweenMarkers)
{
    struct Caso {
        const char *nombre;
        const char *texto;
        std::vector<std::string> ids;
    };
    // The search resumes right after a start marker, not after the end it found. So in "<<uno
    // <<dos>>" both starts run to the same end and give "uno <<dos" and "dos". A start with no end
    // after it gives no id, duplicates are kept, and adjacent markers give an empty id.
    const Caso casos[] = {
        {"in the order of their start markers", "{\\rtf1 <<b>> x <<a>>}", {"b", "a"}},
        {"two starts, one end", "{\\rtf1 <<uno <<dos>>}", {"uno <<dos", "dos"}},
        {"a start without an end", "{\\rtf1 <<a>> <<b}", {"a"}},
        {"an id twice", "{\\rtf1 <<a>><<a>>}", {"a", "a"}},
        {"a start marker ending the text", "{\\rtf1 <<a>>}<<", {"a"}},
        {"none", "{\\rtf1 nada}", {}},
        {"an empty id", "{\\rtf1 <<>>}", {""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RTF_t *rtf = de_texto(c.texto);
        ArrCadena *ids = rtf_ids_campos_contenidos_en_el_rtf(rtf, "<<", ">>");
        // Copying into a vector lets one comparison check count, order and text together.
        std::vector<std::string> vistos;
        for (ubulong i = 0; i < arr_NumElemsCadena(ids); i++)
            vistos.push_back(arr_GetCadena(ids, i));
        EXPECT_EQ(vistos, c.ids);
        arr_DestruyeCadena(&ids);
        rtf_destruye(&rtf);
    }
}

// Measuring lays the plain text out at the given width.
TEST_F(RtfTest, MeasuringForAControl)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(400, 200);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    TEXTMETRICW tm;
    ASSERT_NE(GetTextMetricsW(hdc, &tm), FALSE);
    // Heights are expected as multiples of the device context's own line height, so the test does
    // not depend on which font the machine provides.
    const ubulong linea = (ubulong)tm.tmHeight;
    // The unbroken line's width: plain text (not the present font's weight).
    ubulong ancho_uno_dos = 0, alto_uno_dos = 0;
    ublong margen_uno_dos = 0;
    textortf_calcula_texto_para_control(hdc, "{\\rtf1 uno dos}", 100000, 10000, &ancho_uno_dos, &alto_uno_dos, FALSO,
                                        FALSO, &margen_uno_dos);
    // The cases below use this width minus one. With a width of zero the unsigned subtraction
    // would wrap round to a huge value and the "narrow" cases would no longer be narrow.
    ASSERT_GT(ancho_uno_dos, 0u);
    struct Caso {
        const char *nombre;
        const char *rtf;
        ubulong ancho, alto_maximo;
        UBBOOL una_linea, ajusta;
        ubulong lineas; // expected height in lines
    };
    // One unit less than the natural width is just enough to force the break at the blank. An
    // empty document still takes one line, and the one-line flag holds three paragraphs to a
    // single line's height.
    const Caso casos[] = {
        {"one line", "{\\rtf1 uno dos}", 1000, 10000, FALSO, CIERTO, 1},
        {"two paragraphs", "{\\rtf1 uno\\par dos}", 1000, 10000, FALSO, CIERTO, 2},
        {"broken at the blank when narrow", "{\\rtf1 uno dos}", ancho_uno_dos - 1, 10000, FALSO, CIERTO, 2},
        {"not broken without word wrap", "{\\rtf1 uno dos}", ancho_uno_dos - 1, 10000, FALSO, FALSO, 1},
        {"one line only", "{\\rtf1 uno\\par dos\\par tres}", 1000, 10000, CIERTO, CIERTO, 1},
        {"the font table is not text", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 uno}", 1000, 10000, FALSO, CIERTO, 1},
        {"empty document", "{\\rtf1}", 1000, 10000, FALSO, CIERTO, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ubulong ancho = 0, alto = 0;
        // Starts at a value other than the expected zero, so the check below shows that the
        // function really wrote it.
        ublong margen = 7;
        textortf_calcula_texto_para_control(hdc, c.rtf, c.ancho, c.alto_maximo, &ancho, &alto, c.una_linea, c.ajusta,
                                            &margen);
        EXPECT_EQ(alto, c.lineas * linea);
        // Without word wrap the text may run past the given width, so the wide general limit
        // applies there.
        EXPECT_LE(ancho, c.ajusta == CIERTO ? c.ancho : 100000u);
        EXPECT_EQ(margen, 0);
    }
    ubulong ancho = 0, alto = 0;
    ublong margen = 0;
    // Four paragraphs need four lines, but the maximum allows two, so the reported height is cut
    // to the maximum.
    textortf_calcula_texto_para_control(hdc, "{\\rtf1 a\\par b\\par c\\par d}", 1000, linea * 2, &ancho, &alto,
                                        FALSO, CIERTO, &margen);
    EXPECT_EQ(alto, linea * 2) << "kept to the maximum height";
    datgraf_destruye(&graf);
}

// Drawing breaks the lines as measuring lays them out: a text wider than its
// box goes on below instead of being cut off at the box's edge.
TEST_F(RtfTest, DrawingBreaksLinesAtTheBoxWidth)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(300, 100);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    TEXTMETRICW tm;
    ASSERT_NE(GetTextMetricsW(hdc, &tm), FALSE);
    const LONG linea = tm.tmHeight;
    // The unbroken line's width: plain text (not the present font's weight).
    ubulong ancho_uno_dos = 0, alto_uno_dos = 0;
    ublong margen_uno_dos = 0;
    textortf_calcula_texto_para_control(hdc, "{\\rtf1 uno dos}", 100000, 10000, &ancho_uno_dos, &alto_uno_dos, FALSO,
                                        FALSO, &margen_uno_dos);
    ASSERT_GT(ancho_uno_dos, 0u);
    // Reports whether any pixel in rows y0 up to but not including y1 is not white. GetPixel
    // returns 0xFFFFFFFF for a point it cannot read, which the mask turns into white, so such
    // points count as blank.
    auto con_tinta = [&](LONG y0, LONG y1) {
        for (LONG y = y0; y < y1; y++)
            for (LONG x = 0; x < 300; x++)
                if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    struct Caso {
        const char *nombre;
        LONG ancho_caja;
        bool segunda;
    };
    const Caso casos[] = {{"wide enough", 300, false}, {"narrower than the text", (LONG)ancho_uno_dos - 1, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RECT todo = {0, 0, 300, 100};
        // Wipes the whole surface before each case, since ink left by an earlier drawing would
        // count as this one's.
        FillRect(hdc, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        textortf_dibuja_texto_en_HDC(hdc, "{\\rtf1 uno dos}", 0, 0, 0, 0, c.ancho_caja, 100, 96, 96, 1.0);
        EXPECT_TRUE(con_tinta(0, linea));
        // Ink in the second row appears exactly when the box is too narrow; if the text were
        // clipped instead of broken, that row would stay white.
        EXPECT_EQ(con_tinta(linea, 2 * linea), c.segunda);
        ubulong ancho = 0, alto = 0;
        ublong margen = 0;
        // Measures with the box width just used for drawing, because a control sized by one and
        // painted by the other needs both to break at the same place.
        textortf_calcula_texto_para_control(hdc, "{\\rtf1 uno dos}", (ubulong)c.ancho_caja, 10000, &ancho, &alto,
                                            FALSO, CIERTO, &margen);
        EXPECT_EQ(alto, (ubulong)(c.segunda ? 2 * linea : linea)) << "measured as drawn";
    }
    datgraf_destruye(&graf);
}

// The metafile's height follows the laid-out text at the given width.
TEST_F(RtfTest, RenderingIntoAMetafile)
{
    RTF_t *una = de_texto("{\\rtf1 uno}");
    RTF_t *tres = de_texto("{\\rtf1 uno\\par dos\\par tres}");
    RTF_t *larga = de_texto("{\\rtf1 una frase bastante larga que no cabe en poco ancho}");
    ubulong alto_una = 0, alto_tres = 0, alto_ancha = 0, alto_estrecha = 0;
    struct Caso {
        RTF_t *rtf;
        ubulong ancho_mm;
        ubulong *alto;
    };
    // The cases hold pointers to the four heights, so the values outlive the loop and can be
    // compared with each other afterwards. The long sentence appears twice, at 500 and at 20 mm,
    // to isolate the effect of the width.
    const Caso casos[] = {{una, 100, &alto_una}, {tres, 100, &alto_tres}, {larga, 500, &alto_ancha},
                         {larga, 20, &alto_estrecha}};
    for (const Caso &c : casos) {
        Imagen_t *imagen = rtf_construye_metafile(c.rtf, c.ancho_mm, c.alto);
        ASSERT_NE(imagen, nullptr);
        EXPECT_GT(*c.alto, 0u);
        imagen_destruye(&imagen);
    }
    // The checks compare heights with one another instead of with fixed figures, which would vary
    // with font and device.
    EXPECT_GT(alto_tres, alto_una * 2) << "three lines are taller than two";
    EXPECT_EQ(alto_ancha, alto_una) << "wide enough for one line";
    EXPECT_GT(alto_estrecha, alto_ancha) << "a narrow width breaks the text";
    ubulong *sin_alto = nullptr;
    // A null height pointer is a mistake of the calling program, so it raises an internal error
    // instead of returning no image.
    EXPECT_ERROR_INTERNO(rtf_construye_metafile(una, 10, sin_alto), "(alto_mm) != NULL");
    rtf_destruye(&una);
    rtf_destruye(&tres);
    rtf_destruye(&larga);
}

// Damaged documents read as outside input: the plain-text reader and the
// value's readers end with a refusal or a shortened text, never a crash.
TEST_F(RtfTest, DamagedDocumentsReadSafely)
{
    // 100000 groups opened and never closed: a reader that recursed once per group could exhaust
    // the stack here.
    std::string profundo = "{\\rtf1 ";
    for (int i = 0; i < 100000; i++)
        profundo += "{";
    profundo += "x";
    // A control word of 1048576 letters with a 30-digit number, more than a fixed name buffer or a
    // 64-bit integer can hold.
    std::string palabra_enorme = "{\\rtf1 \\" + std::string(1 << 20, 'a') + "123456789012345678901234567890 y}";
    struct Caso {
        const char *nombre;
        std::string rtf;
        const wchar_t *plano;
    };
    // Text after surplus closing braces is still read, and text in unclosed groups is kept. A bad
    // hex escape loses the rest of the text, so " b" is missing. The stray x belongs to the font
    // table's group and is dropped with it. RTF writes code units above 32767 as negative numbers:
    // -4064 + 65536 is 61472, or 0xF020, and the "?" after it is the fallback character, which is
    // skipped.
    const Caso casos[] = {
        {"unbalanced closing braces", "{\\rtf1 a}}}} b}", L"a b"},
        {"unclosed groups", "{\\rtf1 {\\b a {\\i b", L"a b"},
        {"a cut escape", "{\\rtf1 a\\", L"a"},
        {"a cut hex escape", "{\\rtf1 a\\'e", L"a"},
        {"a bad hex escape", "{\\rtf1 a\\'zz b}", L"a"},
        {"a damaged font table", "{\\rtf1{\\fonttbl{\\f0 Arial;}x}y}", L"y"},
        {"a skipped destination never closed", "{\\rtf1{\\*\\unknown a b c", L""},
        {"deep nesting", profundo, L"x"},
        {"a huge control word and number", palabra_enorme, L"y"},
        {"unicode beyond the range", "{\\rtf1 \\u99999999999 a}", L""},
        {"a negative unicode value", "{\\rtf1 \\u-4064?}", L"\xF020"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        wchar_t *plano = textortf_texto_plano(c.rtf.c_str());
        EXPECT_EQ(std::wstring(plano), c.plano);
        widestr_destruye(&plano);
        fichmem_t *fichmem = fichmem_de(c.rtf);
        // Reading from memory accepts these texts because the header is what gets checked, not the
        // group structure. The round trip below must then keep the damage byte for byte, not
        // repair it.
        RTF_t *rtf = rtf_crea_de_fichmem(fichmem);
        fichmem_destruye(&fichmem);
        ASSERT_NE(rtf, nullptr) << "begins with the header: a document";
        fichmem_t *comprimido = rtf_comprime(rtf);
        RTF_t *vuelta = rtf_descomprime(comprimido);
        ASSERT_NE(vuelta, nullptr);
        EXPECT_EQ(rtf_son_iguales(rtf, vuelta), CIERTO);
        fichmem_destruye(&comprimido);
        rtf_destruye(&vuelta);
        rtf_destruye(&rtf);
    }
}

} // namespace
