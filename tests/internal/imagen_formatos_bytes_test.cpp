// Stored forms of an image as type and bytes, and the built-in bitmaps' files.
#include "base/vst_test_base.h"
#include "graphics/imagen_formatos.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks how an image, a type number with its bytes, is stored as a binary record, as JSON and,
// when UBCOMP_CON_XML is defined, as XML, together with two built-in bitmaps. Helpers wrap each
// writer and reader so that tests compare plain strings, while the image bytes themselves travel
// in fichmem_t memory files. Each format is tested in both directions: an exact expected output
// with a round trip over the eight types, then damaged input that the reader must refuse without
// delivering a file.
class ImagenFormatosBytesTest : public VstTestBase {};

// Reads four bytes, lowest first: 76 00 00 00 in hexadecimal gives 118. The top byte is cast
// before shifting because a value of 0x80 or more would otherwise reach the sign bit of an int.
uint32_t u32(const unsigned char *b, size_t pos)
{
    return b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 | static_cast<uint32_t>(b[pos + 3]) << 24;
}

uint32_t u16(const unsigned char *b, size_t pos)
{
    return b[pos] | b[pos + 1] << 8;
}

// The palette index of pixel (x, y), y counted from the top, of a bottom-up
// 4-bit bitmap.
int indice(const DatosRecurso_t *d, int x, int y)
{
    const unsigned char *b = d->bytes;
    int ancho = static_cast<int>(u32(b, 18)), alto = static_cast<int>(u32(b, 22));
    // Two pixels share a byte and each row is padded to a multiple of four bytes: a width of 14
    // needs 7 bytes and takes 8, a width of 1 needs 1 and takes 4.
    int fila = ((ancho + 1) / 2 + 3) / 4 * 4;
    // Rows are stored from the bottom up, so the top row of a 16-row bitmap is stored row 15 and,
    // with 8-byte rows, starts at 118 + 15 * 8 = 238.
    unsigned char byte = b[u32(b, 10) + (alto - 1 - y) * fila + x / 2];
    // The left pixel of each pair is in the high half of the byte.
    return x % 2 == 0 ? byte >> 4 : byte & 0xF;
}

TEST_F(ImagenFormatosBytesTest, BuiltInBitmapsAreFourBitWindowsBitmaps)
{
    struct Caso {
        const DatosRecurso_t *datos;
        size_t tamanyo;
        uint32_t ancho, alto, resolucion, bytes_pixels;
    };
    // The sizes add up: 118 bytes before the pixels, plus one 4-byte row gives 122, and plus 16
    // rows of 8 bytes gives 246.
    const Caso casos[] = {
        {imagen_formatos_datos_blanco(), 122, 1, 1, 0, 4},
        {imagen_formatos_datos_erronea(), 246, 14, 16, 3780, 128},
    };
    // Blue, green, red, reserved.
    const unsigned char paleta[16][4] = {
        {0, 0, 0, 0},       {0, 0, 0x80, 0},    {0, 0x80, 0, 0},    {0, 0x80, 0x80, 0},
        {0x80, 0, 0, 0},    {0x80, 0, 0x80, 0}, {0x80, 0x80, 0, 0}, {0xC0, 0xC0, 0xC0, 0},
        {0x80, 0x80, 0x80, 0}, {0, 0, 0xFF, 0}, {0, 0xFF, 0, 0},    {0, 0xFF, 0xFF, 0},
        {0xFF, 0, 0, 0},    {0xFF, 0, 0xFF, 0}, {0xFF, 0xFF, 0, 0}, {0xFF, 0xFF, 0xFF, 0},
    };
    for (const Caso &caso : casos) {
        const unsigned char *b = caso.datos->bytes;
        ASSERT_EQ(caso.datos->tamanyo, caso.tamanyo);
        EXPECT_EQ(caso.datos->reservado, 0u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(u32(b, 2), caso.tamanyo);
        EXPECT_EQ(u32(b, 6), 0u);
        // The pixels start after a 14-byte file header, a 40-byte information header and 16
        // palette entries of 4 bytes: 14 + 40 + 64 = 118.
        EXPECT_EQ(u32(b, 10), 118u);
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(u32(b, 18), caso.ancho);
        EXPECT_EQ(u32(b, 22), caso.alto);
        EXPECT_EQ(u16(b, 26), 1u);
        EXPECT_EQ(u16(b, 28), 4u);
        // Zero means uncompressed pixels, which indice relies on when it computes a position
        // directly.
        EXPECT_EQ(u32(b, 30), 0u);
        EXPECT_EQ(u32(b, 34), caso.bytes_pixels);
        EXPECT_EQ(u32(b, 38), caso.resolucion);
        EXPECT_EQ(u32(b, 42), caso.resolucion);
        // Zero colours used stands for the full palette of the bit depth, 16 entries for 4 bits.
        EXPECT_EQ(u32(b, 46), 0u);
        EXPECT_EQ(u32(b, 50), 0u);
        // Entry i takes the bytes from 54 + 4 * i, so entry 15 ends at 118, just where the pixels
        // begin.
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(std::vector<unsigned char>(b + 54 + 4 * i, b + 58 + 4 * i),
                      std::vector<unsigned char>(paleta[i], paleta[i] + 4)) << "colour " << i;
    }
}

TEST_F(ImagenFormatosBytesTest, BuiltInBitmapsHoldTheirPixels)
{
    EXPECT_EQ(indice(imagen_formatos_datos_blanco(), 0, 0), 15);
    const unsigned char *blanco = imagen_formatos_datos_blanco()->bytes;
    // The single pixel, index 15, fills the high half of the first byte; the low half and the
    // three bytes after it are padding.
    EXPECT_EQ(std::vector<unsigned char>(blanco + 118, blanco + 122), (std::vector<unsigned char>{0xF0, 0, 0, 0}));

    // A white page with a grey border and a red cross.
    const std::string pagina = "8fffffffffff70";
    // One string per row from the top, one hexadecimal palette index per pixel: f is white, 9 red,
    // 8 grey, 7 light grey and 0 black.
    const std::vector<std::string> filas = {
        "88888888888888", pagina, pagina, pagina, pagina,
        "8fff99ff99ff70", "8ffff9999fff70", "8fffff99ffff70", "8ffff9999fff70", "8fff99ff99ff70",
        pagina, pagina, pagina, pagina, "87777777777770", "00000000000000",
    };
    const DatosRecurso_t *erronea = imagen_formatos_datos_erronea();
    for (int y = 0; y < 16; y++) {
        std::string fila;
        for (int x = 0; x < 14; x++)
            fila += "0123456789abcdef"[indice(erronea, x, y)];
        EXPECT_EQ(fila, filas[y]) << "row " << y + 1;
        // Fourteen pixels fill bytes 0 to 6 of a row, so byte 7 is padding. Here y counts stored
        // rows, and the last one checked is byte 118 + 15 * 8 + 7 = 245, the end of the data.
        EXPECT_EQ(erronea->bytes[118 + y * 8 + 7], 0) << "padding of stored row " << y;
    }
}

TEST_F(ImagenFormatosBytesTest, FillFunctionsGiveBitmapResources)
{
    // Starts with a type out of range and no data, so both fields must be written by the call.
    RecursoImagen_t r = {99, nullptr};
    imagen_formatos_recurso_blanco(&r);
    EXPECT_EQ(r.tipoImagen, IMAGEN_BMP);
    // The pointers are compared, not the contents: the resource refers to the built-in data itself
    // and successive calls must return the same address.
    EXPECT_EQ(r.datos, imagen_formatos_datos_blanco());
    imagen_formatos_recurso_erronea(&r);
    EXPECT_EQ(r.tipoImagen, IMAGEN_BMP);
    EXPECT_EQ(r.datos, imagen_formatos_datos_erronea());
}

std::string bytes_de(const fichmem_t *f)
{
    // The length is passed explicitly because image bytes may contain zeros, which would end a C
    // string early.
    return std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
}

// A memory file of the given bytes, read through a serialisation handle.
struct Lector {
    fichmem_t *f;
    ubixsave_t *h;
    // The handle is opened on f, so f has to stay declared before h: members are initialised in
    // order of declaration.
    explicit Lector(const std::string &bytes)
        : f(fichmem_crea_con_datos(bytes.data(), bytes.size())), h(ubixsave_fichmem_para_lectura(f)) {}
    ~Lector()
    {
        // The handle is closed before the memory file it reads from is destroyed.
        ubixsave_cierra_fichmem_para_lectura(&h);
        fichmem_destruye(&f);
    }
};

// Writes one record to memory and returns its bytes, the starting point for both the valid and the
// damaged records below.
std::string registro(ubulong tipo, const std::string &bytes)
{
    fichmem_t *datos = fichmem_crea_con_datos(bytes.data(), bytes.size());
    ubixsave_t *h = ubixsave_fichmem_para_escritura();
    imagen_formatos_graba_registro(tipo, datos, h);
    fichmem_destruye(&datos);
    // Closing the writing handle yields the finished memory file, which the caller then has to
    // destroy.
    fichmem_t *f = ubixsave_cierra_fichmem_para_escritura(&h);
    std::string r = bytes_de(f);
    fichmem_destruye(&f);
    return r;
}

TEST_F(ImagenFormatosBytesTest, RecordIsVersionTypeCountAndBytes)
{
    // Ten bytes: one for version 0, two for type 7, four for the count 3, both lowest byte first,
    // and the three data bytes. The length is given because of the embedded zeros.
    EXPECT_EQ(registro(IMAGEN_PNG, "abc"), std::string("\0\x07\0\x03\0\0\0abc", 10));
    for (ubulong tipo = 0; tipo < 8; tipo++) {
        // An empty image is valid, and the second sample has a zero in the middle that must not
        // cut it short.
        for (const std::string &bytes : {std::string(), std::string("\x89PNG\0\xFF", 6)}) {
            // The added Z is not part of the record; it shows afterwards how far the reader went.
            Lector l(registro(tipo, bytes) + "Z");
            ubulong leido = 99;
            fichmem_t *f = nullptr;
            ASSERT_EQ(imagen_formatos_lee_registro(l.h, &leido, &f), CIERTO);
            EXPECT_EQ(leido, tipo);
            EXPECT_EQ(bytes_de(f), bytes);
            fichmem_destruye(&f);
            // The reader stops right after the record.
            EXPECT_EQ(ubixsave_lee_char(l.h), 'Z');
        }
    }
    fichmem_t *datos = fichmem_crea();
    ubixsave_t *h = ubixsave_fichmem_para_escritura();
    // Types run from 0 to 7, so 8 is the first one the writer rejects.
    EXPECT_ERROR_INTERNO(imagen_formatos_graba_registro(8, datos, h), "tipoImagen < i_NUM_TIPOS");
    ubixsave_libera(&h);
    fichmem_destruye(&datos);
}

TEST_F(ImagenFormatosBytesTest, DamagedRecordsAreRefused)
{
    // An 11-byte record: version at 0, type at 1 and 2, count at 3 to 6, data from 7. The cases
    // below replace or cut it at those boundaries; keeping 5 bytes, for instance, leaves half of
    // the count.
    const std::string bueno = registro(IMAGEN_BMP, "BMxx");
    struct Caso {
        const char *que;
        std::string bytes;
    };
    // The last count, 0x05000001, is 83886081 and so above the limit of 67108864 bytes. No data
    // follows it.
    const Caso casos[] = {
        {"empty", ""},
        {"version 1", std::string("\x01") + bueno.substr(1)},
        {"version 255", std::string("\xFF") + bueno.substr(1)},
        {"type 8", std::string("\0\x08\0", 3) + bueno.substr(3)},
        {"type 0xFFFF", std::string("\0\xFF\xFF", 3) + bueno.substr(3)},
        {"no type", std::string("\0", 1)},
        {"no count", bueno.substr(0, 3)},
        {"half a count", bueno.substr(0, 5)},
        {"bytes cut short", bueno.substr(0, bueno.size() - 1)},
        {"count beyond the data", std::string("\0\x01\0\xFF\xFF\xFF\xFF", 7) + "BMxx"},
        {"count above 64 MiB", std::string("\0\x01\0\x01\0\0\x05", 7)},
    };
    for (const Caso &caso : casos) {
        Lector l(caso.bytes);
        ubulong tipo = 99;
        fichmem_t *f = nullptr;
        EXPECT_EQ(imagen_formatos_lee_registro(l.h, &tipo, &f), FALSO) << caso.que;
        EXPECT_EQ(f, nullptr) << caso.que;
        // A refusal also resets the type to 0, so the 99 set beforehand must not remain.
        EXPECT_EQ(tipo, 0u) << caso.que;
    }
}

std::string texto_json(const ubjson2_nodo_t *nodo)
{
    char *t = ubjson2_escribe_texto(nodo);
    std::string r(t);
    // The text belongs to the caller, so it is copied into the string before being freed.
    ubixstr_destruye(&t);
    return r;
}

TEST_F(ImagenFormatosBytesTest, JsonHoldsVersionTypeNameAndBase64)
{
    for (ubulong tipo = 0; tipo < 8; tipo++) {
        // Line ends, a zero and 0xFF would not survive as plain text. Ten bytes also leave one
        // over from the groups of three, so the base64 ends in two padding signs.
        const std::string bytes("\x89PNG\r\n\x1A\n\0\xFF", 10);
        fichmem_t *datos = fichmem_crea_con_datos(bytes.data(), bytes.size());
        ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
        imagen_formatos_graba_json(tipo, datos, objeto);
        fichmem_destruye(&datos);
        // Indexed by type number, so the order is part of the stored format.
        const char *nombres[] = {"ico", "bmp", "cur", "jpg", "wmf", "emf", "pcx", "png"};
        EXPECT_EQ(texto_json(objeto), std::string("{\"string_base64_image\":\"iVBORw0KGgoA/w==\",\"type_image\":\"")
                                          + nombres[tipo] + "\",\"version\":0}");
        // Read back from the text, as from a stored file.
        std::string texto = texto_json(objeto);
        // Destroyed before reading, so the result can only come from the text.
        ubjson2_destruye(&objeto);
        ubjson2_nodo_t *leido = ubjson2_lee_texto(texto.data(), texto.size());
        ASSERT_NE(leido, nullptr);
        ubulong t = 99;
        fichmem_t *f = nullptr;
        ASSERT_EQ(imagen_formatos_lee_json(leido, &t, &f), CIERTO);
        EXPECT_EQ(t, tipo);
        EXPECT_EQ(bytes_de(f), bytes);
        fichmem_destruye(&f);
        ubjson2_destruye(&leido);
    }
}

TEST_F(ImagenFormatosBytesTest, JsonWriterNeedsAnObjectWithoutTheAttributes)
{
    fichmem_t *datos = fichmem_crea_con_datos("x", 1);
    // Each attribute is tried alone, since finding one of the three already present is enough to
    // stop the writer.
    for (const char *atributo : {"version", "type_image", "string_base64_image"}) {
        ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
        // The value does not matter; the check looks for the name.
        ubjson2_anyade_atributo_cadena(objeto, atributo, "ya");
        EXPECT_ERROR_INTERNO(imagen_formatos_graba_json(IMAGEN_PNG, datos, objeto),
                             "ubjson2_existe_atributo_con_nombre_en_objeto(objeto, nombre, &nodo_dato) == FALSO");
        ubjson2_destruye(&objeto);
    }
    fichmem_destruye(&datos);
}

TEST_F(ImagenFormatosBytesTest, DamagedJsonIsRefused)
{
    // The groups are a missing attribute, a bad version, a bad type name, bad base64 and a root
    // that is not an object. Versions 256 and 4294967296 would become 0 if cut to 8 or 32 bits, so
    // the range has to be checked before narrowing. Type names must match exactly, including case.
    const char *malos[] = {
        "{\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\"png\"}",
        "{\"version\":1,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":-1,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":256,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":4294967296,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":18446744073709551615,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0.0,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":\"0\",\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":null,\"type_image\":\"png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\"PNG\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\".png\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\"gif\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\"\",\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":7,\"string_base64_image\":\"eA==\"}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"eA=\"}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"e A==\"}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":12}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":[\"eA==\"]}",
        "[0,\"png\",\"eA==\"]",
        "\"version\"",
    };
    for (const char *malo : malos) {
        ubjson2_nodo_t *nodo = ubjson2_lee_texto(malo, std::string(malo).size());
        // These texts are all well-formed JSON, so the refusal must come from the image reader and
        // not from the parser.
        ASSERT_NE(nodo, nullptr) << malo;
        ubulong tipo = 99;
        fichmem_t *f = nullptr;
        EXPECT_EQ(imagen_formatos_lee_json(nodo, &tipo, &f), FALSO) << malo;
        EXPECT_EQ(f, nullptr) << malo;
        ubjson2_destruye(&nodo);
    }
}

#ifdef UBCOMP_CON_XML

// Wraps the image in a block of its own inside a document, because imagen_formatos_graba_xml
// writes only the inner elements. Blocks are closed in the reverse order of opening.
std::string xml_de_imagen(ubulong tipo, const std::string &bytes)
{
    fichmem_t *datos = fichmem_crea_con_datos(bytes.data(), bytes.size());
    ubixfxml_t *w = ubixfxml_crea_en_memoria();
    ubixfxml_graba_inicio_bloque(w, "doc");
    ubixfxml_graba_inicio_bloque(w, "imagen");
    imagen_formatos_graba_xml(tipo, datos, w);
    ubixfxml_graba_fin_bloque(w, "imagen");
    ubixfxml_graba_fin_bloque(w, "doc");
    fichmem_destruye(&datos);
    // Closing the writer returns the document as text that the caller frees.
    char *t = ubixfxml_cierra_en_memoria(&w);
    std::string r(t);
    ubixstr_destruye(&t);
    return r;
}

// Holds a copy of the bytes, so tests can compare results after the document and the memory file
// are gone.
struct Xml {
    imagen_formatos_xml_t resultado;
    ubulong tipo;
    std::string bytes;
};

Xml lee_xml(const std::string &texto, const char *nodo)
{
    ubixxml_t *doc = ubixxml_lee_texto(texto.data(), texto.size());
    EXPECT_NE(doc, nullptr) << texto;
    // An EXPECT and an early return are used because a fatal ASSERT cannot stand in a function
    // that returns a value.
    if (doc == nullptr)
        return {IMAGEN_FORMATOS_XML_SIN_NODO, 0, ""};
    Xml r{IMAGEN_FORMATOS_XML_SIN_NODO, 99, ""};
    fichmem_t *f = nullptr;
    r.resultado = imagen_formatos_lee_xml(doc, nodo, &r.tipo, &f);
    if (f != nullptr)
        r.bytes = bytes_de(f);
    // A file is delivered if, and only if, the result is correct; a damaged or absent node must
    // leave the pointer null.
    EXPECT_EQ(f != nullptr, r.resultado == IMAGEN_FORMATOS_XML_CORRECTO) << texto;
    fichmem_destruye(&f);
    ubixxml_destruye(&doc);
    return r;
}

TEST_F(ImagenFormatosBytesTest, XmlHoldsAStreamBlockAndTheType)
{
    // The type is stored as a decimal number, unlike the JSON form, which stores a name.
    EXPECT_EQ(xml_de_imagen(IMAGEN_PNG, "abc"),
              "<doc><imagen><stream>YWJj</stream><tipo_imagen>7</tipo_imagen></imagen></doc>");
    for (ubulong tipo = 0; tipo < 8; tipo++) {
        // Markup characters and a zero byte, which base64 keeps out of the XML text.
        const std::string bytes("<&>\0\xFF", 5);
        Xml r = lee_xml(xml_de_imagen(tipo, bytes), "imagen");
        EXPECT_EQ(r.resultado, IMAGEN_FORMATOS_XML_CORRECTO);
        EXPECT_EQ(r.tipo, tipo);
        EXPECT_EQ(r.bytes, bytes);
    }
}

TEST_F(ImagenFormatosBytesTest, XmlWithoutTypeReadsAsJpegAndWithoutNodeAsNothing)
{
    Xml r = lee_xml("<a><b/><imagen><stream>/9j/</stream></imagen></a>", "imagen");
    EXPECT_EQ(r.resultado, IMAGEN_FORMATOS_XML_CORRECTO);
    // A missing type element is not damage: the type falls back to JPEG.
    EXPECT_EQ(r.tipo, IMAGEN_JPG);
    EXPECT_EQ(r.bytes, "\xFF\xD8\xFF");
    // The name must match whole; imagenes merely begins with it, and the answer is that there is
    // no node, not that it is damaged.
    EXPECT_EQ(lee_xml("<a><imagenes><stream>/9j/</stream></imagenes></a>", "imagen").resultado,
              IMAGEN_FORMATOS_XML_SIN_NODO);
    // The first element of that name in document order, at any depth.
    r = lee_xml("<a><x><y><imagen><stream>AA==</stream><tipo_imagen>1</tipo_imagen></imagen></y></x>"
                "<imagen><stream>AQ==</stream></imagen></a>", "imagen");
    // The nested element comes first in the text, so its type 1 and zero byte are expected. The
    // later, shallower one would have given JPEG and a byte of 1.
    EXPECT_EQ(r.tipo, IMAGEN_BMP);
    EXPECT_EQ(r.bytes, std::string("\0", 1));
}

TEST_F(ImagenFormatosBytesTest, DamagedXmlIsRefused)
{
    // A type element may be left out but not left empty, and a leading space is refused too.
    // 4294967303 is 2^32 + 7 and would pass as type 7 if cut to 32 bits. Stream with a capital
    // does not count as the stream element.
    const char *malos[] = {
        "<imagen/>",
        "<imagen><tipo_imagen>7</tipo_imagen></imagen>",
        "<imagen><Stream>AA==</Stream></imagen>",
        "<imagen><stream>AA=</stream></imagen>",
        "<imagen><stream>A A==</stream></imagen>",
        "<imagen><stream><x>AA==</x></stream></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen>8</tipo_imagen></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen>-1</tipo_imagen></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen>4294967303</tipo_imagen></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen>png</tipo_imagen></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen></tipo_imagen></imagen>",
        "<imagen><stream>AA==</stream><tipo_imagen> 7</tipo_imagen></imagen>",
    };
    // The node is present in each text, so the answer must be damaged, which callers can tell
    // apart from an absent node.
    for (const char *malo : malos)
        EXPECT_EQ(lee_xml(malo, "imagen").resultado, IMAGEN_FORMATOS_XML_DANYADO) << malo;
}

#endif

} // namespace
