// Image types: the extension table and the image-file reader's refusals.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_muestras_imagen.h"

#include <vestrol/imagen.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>
#include <companions/ubixxml.h>
#include <companions/ubjson2.h>

#include <string>

namespace {

// Adds nothing to the toolkit base. The tests take from it the temporary folder of carpeta() and
// the start and stop around each test.
class ImagenFormatosTest : public VstTestToolkit {};

TEST_F(ImagenFormatosTest, FileNamesMapToTheirImageType)
{
    // One row holds a file name, the expected answer and, for accepted names, the expected type.
    // The type of a refused row is not compared.
    struct Caso {
        const char *nombre;
        UBBOOL valido;
        ubulong tipo;
    };
    // Only the text after the last dot counts, in either case: "a.JpEg" is accepted while
    // "a.png.txt" is not. A name may be nothing but the extension, as ".png", but "apng" has no
    // dot and is refused. The match is on the whole extension, so "a.icoc" fails although it lies
    // between the accepted "ico" and "icocd".
    const Caso casos[] = {
        {"a.ico", CIERTO, IMAGEN_ICO},      {"a.icocd", CIERTO, IMAGEN_ICO}, {"A.ICOCD", CIERTO, IMAGEN_ICO},
        {"a.bmp", CIERTO, IMAGEN_BMP},      {"a.cur", CIERTO, IMAGEN_CUR},   {"a.jpg", CIERTO, IMAGEN_JPG},
        {"FOTO.JPEG", CIERTO, IMAGEN_JPG},  {"a.JpEg", CIERTO, IMAGEN_JPG},  {"a.wmf", CIERTO, IMAGEN_WMF},
        {"a.emf", CIERTO, IMAGEN_EMF},      {"a.pcx", CIERTO, IMAGEN_PCX},   {"a.png", CIERTO, IMAGEN_PNG},
        {"dir.d/x.Png", CIERTO, IMAGEN_PNG}, {".png", CIERTO, IMAGEN_PNG},
        {"a.gif", FALSO, 0},                {"a.png.txt", FALSO, 0},         {"apng", FALSO, 0},
        {"a.pn", FALSO, 0},                 {"", FALSO, 0},                  {"a.icoc", FALSO, 0},
        {"a.jpe", FALSO, 0},                {"a.tiff", FALSO, 0},
    };
    for (const Caso &caso : casos) {
        // Preset before each call, so that a type left by an earlier row cannot pass for this
        // row's answer.
        ubulong tipo = 99;
        EXPECT_EQ(imagen_es_fichero_de_imagen_valido(caso.nombre, &tipo), caso.valido) << caso.nombre;
        if (caso.valido) {
            EXPECT_EQ(tipo, caso.tipo) << caso.nombre;
        }
        // Widens the name one char at a time. This is correct here because the names in the table
        // are plain ASCII.
        std::wstring ancho(caso.nombre, caso.nombre + std::string(caso.nombre).size());
        tipo = 99;
        EXPECT_EQ(imagen_es_fichero_de_imagen_valido_u(ancho.c_str(), &tipo), caso.valido) << caso.nombre;
        if (caso.valido) {
            EXPECT_EQ(tipo, caso.tipo) << caso.nombre;
        }
    }
    ubulong tipo = 0;
    // The accented letter belongs to the extension, so the wide form has to compare it too.
    // Dropping it would leave "PNG" and a wrong CIERTO.
    EXPECT_EQ(imagen_es_fichero_de_imagen_valido_u(L"imagen.\u00c9PNG", &tipo), FALSO);
    // The output pointer is required even for a name that would be accepted.
    EXPECT_ERROR_INTERNO(imagen_es_fichero_de_imagen_valido("a.png", nullptr), "(tipoImagen) != NULL");
}

TEST_F(ImagenFormatosTest, StoredFormsAreVersionZero)
{
    // The stored forms further down rely on this number: a JSON text with version 1 is answered
    // with the error image.
    EXPECT_EQ(imagen_version_DB(), 0);
}

TEST_F(ImagenFormatosTest, ReaderRefusesNamesWithoutAnImageExtensionAndMissingFiles)
{
    // A file with image bytes but no image extension is not read at all.
    std::string gif = (carpeta() / "imagen.gif").string();
    // The file must really exist, or the null results below could come from a failed open instead
    // of from the extension.
    std::FILE *f = std::fopen(gif.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("GIF89a", f);
    std::fclose(f);
    EXPECT_EQ(imagen_leeImagen(gif.c_str()), nullptr);
    EXPECT_EQ(imagen_leeImagen_u((carpeta() / "imagen.gif").wstring().c_str()), nullptr);
    // Here the extension is accepted and the file is absent. The answer is again a null pointer,
    // not the error image.
    EXPECT_EQ(imagen_leeImagen((carpeta() / "no_existe.png").string().c_str()), nullptr);
    EXPECT_EQ(imagen_leeImagen_u((carpeta() / "no_existe.png").wstring().c_str()), nullptr);
}

class ImagenPngTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        fichmem_t *f = fichmem_crea_con_datos(VST_PNG_1X1, sizeof(VST_PNG_1X1));
        // imagen_construye takes the file over and nulls f, so the destroy call after it finds
        // nothing left to release.
        png_ = imagen_construye(&f, IMAGEN_PNG);
        fichmem_destruye(&f);
        // A fatal failure in SetUp skips the test body, so the tests can use png_ without a check
        // of their own.
        ASSERT_NE(png_, nullptr) << "the headless layer decodes no PNG";
    }
    void TearDown() override
    {
        // The optional form is needed because TearDown also runs after a failed SetUp, when png_
        // is still null.
        imagen_destruye_opcional(&png_);
        VstTestToolkit::TearDown();
    }

    // The image is a PNG of the original bytes, kept by the handle.
    static void es_el_png(const Imagen_t *imagen)
    {
        // A fatal assertion leaves only this helper, not the calling test. The callers therefore
        // release their image with imagen_destruye_opcional, which accepts null.
        ASSERT_NE(imagen, nullptr);
        EXPECT_EQ(imagen_get_tipo(imagen), IMAGEN_PNG);
        EXPECT_STREQ(imagen_extension_de_fichero_imagen(imagen), "png");
        EXPECT_STREQ(imagen_extension_de_fichero_imagen_u(imagen), L"png");
        ubulong ancho = 0, alto = 0;
        imagen_getDimension(imagen, &ancho, &alto);
        EXPECT_EQ(ancho, 1u);
        EXPECT_EQ(alto, 1u);
        // The bytes still belong to the image, so they are read here and not destroyed.
        const fichmem_t *bytes = imagen_dameFichMem(imagen);
        ASSERT_NE(bytes, nullptr);
        // Both strings are built with an explicit length, since PNG data holds zero bytes that
        // would end a C string early.
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(fichmem_datos(bytes)), fichmem_tamanyo(bytes)),
                  std::string(reinterpret_cast<const char *>(VST_PNG_1X1), sizeof(VST_PNG_1X1)));
    }

    Imagen_t *png_ = nullptr;
};

TEST_F(ImagenPngTest, RecordRoundTrips)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    imagen_graba(png_, w);
    // Closing the writer hands over the finished record, which then belongs to the test.
    fichmem_t *registro = ubixsave_cierra_fichmem_para_escritura(&w);
    ubixsave_t *r = ubixsave_fichmem_para_lectura(registro);
    Imagen_t *leida = imagen_lee(r);
    EXPECT_EQ(ubixsave_hay_error(r), FALSO);
    // The reader works on registro, so it is closed before the record is destroyed. The image is
    // checked after both are gone, which shows that it does not depend on either.
    ubixsave_cierra_fichmem_para_lectura(&r);
    fichmem_destruye(&registro);
    es_el_png(leida);
    imagen_destruye_opcional(&leida);
}

TEST_F(ImagenPngTest, JsonRoundTrips)
{
    ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
    imagen_graba_json(png_, objeto);
    char *texto = ubjson2_escribe_texto(objeto);
    // The type is stored as the extension text, not as the number of IMAGEN_PNG, so stored JSON
    // does not depend on the constants.
    EXPECT_NE(std::string(texto).find("\"type_image\":\"png\""), std::string::npos) << texto;
    ubjson2_destruye(&objeto);
    ubjson2_nodo_t *leido = ubjson2_lee_texto(texto, std::string(texto).size());
    // The text goes before the image is read and the tree goes before the image is checked, so
    // each stage has to stand without the one before it.
    ubixstr_destruye(&texto);
    Imagen_t *imagen = imagen_lee_json(leido);
    ubjson2_destruye(&leido);
    es_el_png(imagen);
    imagen_destruye_opcional(&imagen);
}

TEST_F(ImagenPngTest, JsonWriterRefusesAnObjectThatHasAVersion)
{
    ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
    // imagen_graba_json writes into an object supplied by the caller. A "version" already there
    // would clash with its own, and the call ends in an internal error.
    ubjson2_anyade_atributo_ulong(objeto, "version", 3);
    EXPECT_ERROR_INTERNO_CONTIENE(imagen_graba_json(png_, objeto), "ubjson2_existe_atributo_con_nombre_en_objeto");
    ubjson2_destruye(&objeto);
}

#ifdef UBCOMP_CON_XML
TEST_F(ImagenPngTest, XmlRoundTrips)
{
    ubixfxml_t *w = ubixfxml_crea_en_memoria();
    ubixfxml_graba_inicio_bloque(w, "icono");
    imagen_graba_xml(png_, w);
    ubixfxml_graba_fin_bloque(w, "icono");
    char *texto = ubixfxml_cierra_en_memoria(&w);
    ubixxml_t *doc = ubixxml_lee_texto(texto, std::string(texto).size());
    ubixstr_destruye(&texto);
    ASSERT_NE(doc, nullptr);
    // The reader looks for the block by name. An absent block gives null, unlike damaged contents
    // in the other stored forms, which give the error image.
    EXPECT_EQ(imagen_lee_xml(doc, "otro"), nullptr);
    Imagen_t *imagen = imagen_lee_xml(doc, "icono");
    ubixxml_destruye(&doc);
    es_el_png(imagen);
    imagen_destruye_opcional(&imagen);
}
#endif

TEST_F(ImagenPngTest, ImageFilesRoundTrip)
{
    // The upper-case extension takes both the writer and the two readers through the comparison
    // that ignores case.
    std::string ruta = (carpeta() / "copia.PNG").string();
    ASSERT_EQ(imagen_grabaImagen(png_, ruta.c_str()), CIERTO);
    Imagen_t *leida = imagen_leeImagen(ruta.c_str());
    es_el_png(leida);
    imagen_destruye_opcional(&leida);
    leida = imagen_leeImagen_u((carpeta() / "copia.PNG").wstring().c_str());
    es_el_png(leida);
    imagen_destruye_opcional(&leida);
}

// The built-in bitmaps (the headless layer reads bitmaps on every target).
class ImagenIncorporadaTest : public VstTestToolkit {
protected:
    // Checks the name, type and size of a built-in image. The creator only has to be present, as
    // its text is not fixed here.
    static void es_incorporada(const Imagen_t *imagen, const char *nombre, ubulong ancho, ubulong alto)
    {
        ASSERT_NE(imagen, nullptr);
        const char *creador = nullptr, *n = nullptr;
        imagen_get_nombre_ubix_file(imagen, &creador, &n);
        EXPECT_STREQ(n, nombre);
        EXPECT_NE(creador, nullptr);
        EXPECT_EQ(imagen_get_tipo(imagen), IMAGEN_BMP);
        ubulong a = 0, h = 0;
        imagen_getDimension(imagen, &a, &h);
        EXPECT_EQ(a, ancho);
        EXPECT_EQ(h, alto);
    }
};

TEST_F(ImagenIncorporadaTest, EachCallGivesANewHandle)
{
    Imagen_t *e1 = imagen_dame_imagen_erronea();
    Imagen_t *e2 = imagen_dame_imagen_erronea();
    Imagen_t *b = imagen_dame_imagen_blanco();
    // Two calls give two handles, so each caller must release its own. Destroying e1 below leaves
    // e2 fully usable.
    EXPECT_NE(e1, e2);
    es_incorporada(e1, "1", 14, 16);
    es_incorporada(e2, "1", 14, 16);
    es_incorporada(b, "0", 1, 1);
    imagen_destruye(&e1);
    es_incorporada(e2, "1", 14, 16);
    imagen_destruye(&e2);
    imagen_destruye(&b);
}

TEST_F(ImagenIncorporadaTest, DamagedStoredFormsGiveTheErrorImage)
{
    // The explicit lengths matter because the records contain zero bytes. Built from the bare
    // literal, the three rows that begin with a zero would become empty strings.
    const std::string registros[] = {
        "", std::string("\x01\x07\0\0\0\0\0", 7), std::string("\0\x08\0\0\0\0\0", 7),
        std::string("\0\x07\0\x09\0\0\0abc", 10), std::string("\0\x07\0\x03\0\0\0abc", 10),
    };
    for (const std::string &r : registros) {
        fichmem_t *f = fichmem_crea_con_datos(r.data(), r.size());
        ubixsave_t *h = ubixsave_fichmem_para_lectura(f);
        Imagen_t *imagen = imagen_lee(h);
        // A record that cannot be read gives a usable handle instead of null, and the caller
        // releases it like any other.
        es_incorporada(imagen, "1", 14, 16);
        imagen_destruye_opcional(&imagen);
        ubixsave_cierra_fichmem_para_lectura(&h);
        fichmem_destruye(&f);
    }
    // The rows fail at different stages: no attributes, another version, a type outside the
    // extension table, text that is not base64, and base64 that is well formed but does not hold a
    // PNG.
    const std::string jsons[] = {
        "{}", "{\"version\":1,\"type_image\":\"png\",\"string_base64_image\":\"\"}",
        "{\"version\":0,\"type_image\":\"gif\",\"string_base64_image\":\"\"}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"***=\"}",
        "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"YWJj\"}",
    };
    for (const std::string &j : jsons) {
        ubjson2_nodo_t *nodo = ubjson2_lee_texto(j.data(), j.size());
        Imagen_t *imagen = imagen_lee_json(nodo);
        es_incorporada(imagen, "1", 14, 16);
        imagen_destruye_opcional(&imagen);
        ubjson2_destruye(&nodo);
    }
}

} // namespace
