// Derived images: sizes of the scaled, rotated, rebased and web-ready images
// and the pixels they carry (drawn by the headless implementation on
// temporary GDI devices), the JPEG and PNG versions, the checksum over
// hand-made pixels, the colour filter, and the decisions that go to the
// implementation (against a journaling fake table).
#include "toolkit/vst_test_toolkit.h"

#include "graphics/imagen.h"
#include "graphics/jpglib.h"
#include "graphics/textortf.h"

#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <companions/fichmem.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Both sides are ubulong, so a size can be compared and printed as one value. The comparison needs
// both sides to match: 20x10 and 10x20 differ, which the quarter-turn cases rely on.
struct Tamanyo {
    ubulong ancho, alto;
    bool operator==(const Tamanyo &o) const { return ancho == o.ancho && alto == o.alto; }
};

// Declared in the same unnamed namespace as Tamanyo so that the test macros find it by argument
// lookup and print a failing size as "20x10" instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const Tamanyo &t)
{
    return os << t.ancho << "x" << t.alto;
}

Tamanyo tamanyo(const Imagen_t *imagen)
{
    Tamanyo t = {0, 0};
    imagen_getDimension(imagen, &t.ancho, &t.alto);
    return t;
}

// The error image is recognised by its ubix file name, "1". An image without a name counts as not
// being the error image, so a null name is tested before it is turned into a string.
bool es_erronea(const Imagen_t *imagen)
{
    const char *nombre = nullptr;
    imagen_get_nombre_ubix_file(imagen, nullptr, &nombre);
    return nombre != nullptr && std::string(nombre) == "1";
}

// A colour 0x00BBGGRR as the bytes blue, green, red, alpha.
void pon(std::vector<unsigned char> &p, size_t i, ubulong rgb)
{
    // The order is reversed between value and memory: red, 0x0000FF, becomes the bytes 00 00 FF
    // FF, with red third and the opaque alpha last. The vector must already have room for i * 4 +
    // 4 bytes, as nothing is grown here.
    p[i * 4] = (unsigned char)(rgb >> 16);
    p[i * 4 + 1] = (unsigned char)(rgb >> 8);
    p[i * 4 + 2] = (unsigned char)rgb;
    p[i * 4 + 3] = 255;
}

} // namespace

// ---- With the headless implementation ----

class ImagenDerivadaTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The loop variable is a reference to the pointer in the vector, since the destroying call
        // takes its address. Slots may hold null, because guarda stores whatever a tested call
        // returned before the test checks it. The images go before the toolkit is taken down.
        for (Imagen_t *&i : imagenes_)
            imagen_destruye_opcional(&i);
        VstTestToolkit::TearDown();
    }
    // Kept until the end of the test.
    Imagen_t *guarda(Imagen_t *imagen)
    {
        // Takes ownership, and hands the same pointer back so that a call can be wrapped in place.
        // Registering at once means that a failed ASSERT, which leaves the test early, still gets
        // the image released. An image must be registered a single time, or TearDown would destroy
        // it twice.
        imagenes_.push_back(imagen);
        return imagen;
    }
    // An opaque image of one colour, or of the given colours row by row.
    Imagen_t *lisa(ubulong ancho, ubulong alto, ubulong rgb = 0x0000FF)
    {
        std::vector<ubulong> colores((size_t)ancho * alto, rgb);
        return de_colores(ancho, alto, colores);
    }
    // The caller gives at most ancho * alto colours, as each one is written into the buffer
    // without a bounds check. The result is already registered, so tests must not pass it to
    // guarda again.
    Imagen_t *de_colores(ubulong ancho, ubulong alto, const std::vector<ubulong> &colores)
    {
        // The extra byte keeps the buffer non-empty for images without pixels, such as 0 x 20, so
        // data() still gives a real address. The length handed to the library leaves that byte
        // out.
        std::vector<unsigned char> p((size_t)ancho * alto * 4 + 1, 0);
        for (size_t i = 0; i < colores.size(); i++)
            pon(p, i, colores[i]);
        return guarda(imagen_crea_imagen_de_Bits(32, ancho, alto, p.data(), ancho * alto * 4, nullptr, 0, 96));
    }
    // The colour 0x00BBGGRR at (x, y).
    static ubulong color(Imagen_t *imagen, ubulong x, ubulong y)
    {
        ubulong bits = 0, longitud = 0, colores = 0, ancho = 0, alto = 0;
        unsigned char *pixels = nullptr, *paleta = nullptr;
        imagen_getBitsImagen(imagen, &bits, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
        EXPECT_EQ(bits, 32u);
        // An absent pixel buffer or a position outside the image gives a value no 24-bit colour
        // can have, so the comparison in the test fails instead of memory being read out of
        // bounds.
        if (pixels == nullptr || x >= ancho || y >= alto)
            return UB_ULONG_MAX;
        // Rows are taken top first and without padding between them: at 32 bits a row is a
        // multiple of four bytes already. In a 3 pixel wide image, (1, 2) starts at byte (2 * 3 +
        // 1) * 4 = 28.
        const unsigned char *p = pixels + ((size_t)y * ancho + x) * 4;
        return (ubulong)p[2] | ((ubulong)p[1] << 8) | ((ubulong)p[0] << 16);
    }

    // Owns its images: both the sources made by de_colores and the results handed to guarda.
    std::vector<Imagen_t *> imagenes_;
};

TEST_F(ImagenDerivadaTest, DerivedSizesFollowTheSourceAndNeverReachZero)
{
    // Each case holds its own call, so that the loop can build a fresh source per case and name
    // the failing one through que.
    struct Caso {
        const char *que;
        Tamanyo origen;
        std::function<Imagen_t *(Imagen_t *)> deriva;
        Tamanyo esperado;
    };
    // Scaling keeps the proportions: 40 x 20 to height 10 gives 40 * 10 / 20 = 20 wide. To width 1
    // the height would be half a pixel and to height 0 both sides would vanish, yet 1 is the least
    // allowed. Rotation gives the enclosing box: 10 x 20 at 45 degrees needs (10 + 20) * 0.707 =
    // 21.2, cut to 21 on both sides, and 1 x 1 needs 1.41, cut to 1.
    const std::vector<Caso> casos = {
        {"bitmap", {5, 3}, [](Imagen_t *i) { return imagen_convierte_a_bitmap(i, CIERTO, 0, 96); }, {5, 3}},
        {"to height 10", {40, 20}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_escalada_alto(i, 10, FALSO, 0, 96); }, {20, 10}},
        {"to width 10", {40, 20}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_escalada_ancho(i, 10, FALSO, 0, 96); }, {10, 5}},
        {"to width 1", {40, 20}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_escalada_ancho_ex(i, 1, CIERTO, 0, 96, 1); }, {1, 1}},
        {"to height 1", {40, 20}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_escalada_alto(i, 1, CIERTO, 0, 96); }, {2, 1}},
        {"to height 0", {40, 20}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_escalada_alto(i, 0, CIERTO, 0, 96); }, {1, 1}},
        {"rotated 90", {10, 20}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, 90.0, FALSO, 0xFFFFFF); }, {20, 10}},
        {"rotated 0", {10, 20}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, 0.0, FALSO, 0xFFFFFF); }, {10, 20}},
        {"rotated 180", {10, 20}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, 180.0, FALSO, 0xFFFFFF); }, {10, 20}},
        {"rotated -90", {10, 20}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, -90.0, FALSO, 0xFFFFFF); }, {20, 10}},
        {"rotated 45", {10, 20}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, 45.0, FALSO, 0xFFFFFF); }, {21, 21}},
        {"rotated 1x1 by 45", {1, 1}, [](Imagen_t *i) { return imagen_crea_imagen_girada(i, 45.0, FALSO, 0xFFFFFF); }, {1, 1}},
        {"rebased", {10, 10}, [](Imagen_t *i) { return imagen_crea_imagen_cambiando_tamano_base(i, 30, 20, 2, 3, FALSO, 0); }, {30, 20}},
        {"rebased to 0", {10, 10}, [](Imagen_t *i) { return imagen_crea_imagen_cambiando_tamano_base(i, 0, 0, 0, 0, FALSO, 0); }, {1, 1}},
        {"grey", {7, 4}, [](Imagen_t *i) { return imagen_crea_imagen_gris(i, CIERTO, 0xFFFFFF); }, {7, 4}},
        {"mirrored", {7, 4}, [](Imagen_t *i) { return imagen_convierte_a_bitmap_volteada(i, CIERTO, 0, 96, CIERTO, CIERTO); }, {7, 4}},
    };
    for (const Caso &c : casos) {
        Imagen_t *derivada = guarda(c.deriva(lisa(c.origen.ancho, c.origen.alto)));
        ASSERT_NE(derivada, nullptr) << c.que;
        EXPECT_EQ(tamanyo(derivada), c.esperado) << c.que;
        // A failed conversion can hand back the error image instead of null, so a non-null result
        // alone does not prove success.
        EXPECT_FALSE(es_erronea(derivada)) << c.que;
    }
}

TEST_F(ImagenDerivadaTest, ScaledConversionsOfAnEmptyImageGiveTheErrorImage)
{
    // The empty side is the one the target does not name: 0 x 20 goes to height 10 and 20 x 0 to
    // width 10. The proportion itself can be computed, 0 * 10 / 20, but gives an empty side, and
    // here that is not raised to 1.
    const std::vector<std::pair<Tamanyo, bool>> casos = {{{0, 20}, true}, {{20, 0}, false}};
    for (const auto &[origen, por_alto] : casos) {
        Imagen_t *vacia = lisa(origen.ancho, origen.alto);
        ASSERT_NE(vacia, nullptr);
        Imagen_t *r = guarda(por_alto ? imagen_convierte_a_bitmap_escalada_alto(vacia, 10, CIERTO, 0, 96)
                                      : imagen_convierte_a_bitmap_escalada_ancho(vacia, 10, CIERTO, 0, 96));
        EXPECT_TRUE(es_erronea(r)) << origen;
        // The error image keeps its own size, whatever height or width was asked for.
        EXPECT_EQ(tamanyo(r), (Tamanyo{14, 16})) << origen;
    }
}

TEST_F(ImagenDerivadaTest, PixelsLandWhereEachOperationPutsThem)
{
    const ubulong R = 0x0000FF, G = 0x00FF00, B = 0xFF0000, K = 0x000000, W = 0xFFFFFF;
    // 2 x 2: red green / blue black.
    Imagen_t *cuadro = de_colores(2, 2, {R, G, B, K});
    struct Caso {
        const char *que;
        Imagen_t *imagen;
        std::vector<ubulong> esperado; // row by row
    };
    // A single green pixel, used as the overlay in the superposed cases and as the source in the
    // rebased one.
    Imagen_t *pequena = de_colores(1, 1, {G});
    // The images are made while the table is filled, all from the same cuadro, so an operation
    // that altered its source would spoil the cases after it. The 90 degree turn is anticlockwise:
    // the right column, green over black, becomes the top row. Superposing at (0, 1) replaces blue
    // by green, x coming before y. Rebasing at (1, 1) leaves white everywhere but the bottom
    // right. The background case turns the red of the top left corner white.
    const std::vector<Caso> casos = {
        {"plain", imagen_convierte_a_bitmap(cuadro, CIERTO, W, 96), {R, G, B, K}},
        {"flipped vertically", imagen_convierte_a_bitmap_volteada(cuadro, CIERTO, W, 96, CIERTO, FALSO), {B, K, R, G}},
        {"flipped horizontally", imagen_convierte_a_bitmap_volteada(cuadro, CIERTO, W, 96, FALSO, CIERTO), {G, R, K, B}},
        {"rotated 90", imagen_crea_imagen_girada(cuadro, 90.0, FALSO, W), {G, K, R, B}},
        {"rotated 180", imagen_crea_imagen_girada(cuadro, 180.0, FALSO, W), {K, B, G, R}},
        {"superposed at (1, 0)", imagen_crea_imagen_superpuesta(cuadro, pequena, 1, 0, FALSO, W), {R, G, B, K}},
        {"superposed at (0, 1)", imagen_crea_imagen_superpuesta(cuadro, pequena, 0, 1, FALSO, W), {R, G, G, K}},
        {"rebased at (1, 1)", imagen_crea_imagen_cambiando_tamano_base(pequena, 2, 2, 1, 1, FALSO, W), {W, W, W, G}},
        {"background made transparent", imagen_convierte_a_bitmap_cambiando_color_de_fondo(cuadro, W, 96), {W, G, B, K}},
    };
    for (const Caso &c : casos) {
        guarda(c.imagen);
        ASSERT_NE(c.imagen, nullptr) << c.que;
        // The size is settled before the pixels are read, since the loops below assume two rows of
        // two.
        ASSERT_EQ(tamanyo(c.imagen), (Tamanyo{2, 2})) << c.que;
        std::vector<ubulong> visto;
        // Rows are the outer loop so that visto comes out in the order in which the expected
        // colours are written.
        for (ubulong y = 0; y < 2; y++)
            for (ubulong x = 0; x < 2; x++)
                visto.push_back(color(c.imagen, x, y));
        EXPECT_EQ(visto, c.esperado) << c.que;
    }
    // The background conversion puts the source's own flags back.
    EXPECT_EQ(cuadro->dibujaTranparente, FALSO);
    // The conversion was called on cuadro itself and not on a copy, so a flag left set would
    // change how the source is drawn from then on.
    EXPECT_EQ(cuadro->colorTransparente, IMAGEN_SIN_COLOR_TRANSPARENTE);
}

TEST_F(ImagenDerivadaTest, ImagesDrawnOverABackgroundAreTransparentInWhiteWhenAsked)
{
    Imagen_t *fuente = lisa(3, 3, 0x000000);
    for (UBBOOL transparente : {CIERTO, FALSO}) {
        // Each image is made from the same black source. Superposing the source on itself and
        // turning it by 30 degrees leaves parts of the canvas uncovered, which is where the
        // background colour matters.
        Imagen_t *hechas[] = {imagen_crea_imagen_gris(fuente, transparente, 0xFFFFFF),
                              imagen_crea_imagen_superpuesta(fuente, fuente, 1, 1, transparente, 0xFFFFFF),
                              imagen_crea_imagen_cambiando_tamano_base(fuente, 5, 5, 1, 1, transparente, 0xFFFFFF),
                              imagen_crea_imagen_girada(fuente, 30.0, transparente, 0xFFFFFF)};
        for (Imagen_t *h : hechas) {
            guarda(h);
            ASSERT_NE(h, nullptr);
            // The flag follows the argument, while the transparent colour is white in both rounds:
            // asking for no transparency does not clear the colour.
            EXPECT_EQ(h->dibujaTranparente, transparente);
            EXPECT_EQ(h->colorTransparente, 0xFFFFFFu);
        }
    }
    // Grey drawing lightens black.
    Imagen_t *gris = guarda(imagen_crea_imagen_gris(fuente, FALSO, 0xFFFFFF));
    ubulong g = color(gris, 1, 1);
    EXPECT_NE(g, 0x000000u);
    // Equal low bytes mean that red and green match, as a grey needs. The exact shade is left
    // open, so the test does not depend on how the grey drawing lightens.
    EXPECT_EQ(g & 0xFF, (g >> 8) & 0xFF);
}

TEST_F(ImagenDerivadaTest, WebPreparationSizes)
{
    struct Caso {
        ubulong anchoMax, altoMax;
        bool relleno;
        Tamanyo esperado;
    };
    // The source is 200 x 100 and UB_ULONG_MAX means no limit on that side. A width of 100 gives
    // 100 * 100 / 200 = 50 high; a height of 1 gives 200 * 1 / 100 = 2 wide; a width of 1 would
    // give half a row and is raised to 1. A limit of 300 does not enlarge. With filling the result
    // has exactly the box asked for, 120 x 90, although the picture's own proportion would be 120
    // x 60.
    const std::vector<Caso> casos = {
        {100, UB_ULONG_MAX, false, {100, 50}},
        {UB_ULONG_MAX, 50, false, {100, 50}},
        {UB_ULONG_MAX, UB_ULONG_MAX, false, {200, 100}},
        {300, UB_ULONG_MAX, false, {200, 100}},
        {100, 10, false, {100, 50}}, // the width rules; the height is not looked at
        {UB_ULONG_MAX, 1, false, {2, 1}},
        {1, UB_ULONG_MAX, false, {1, 1}},
        {120, 90, true, {120, 90}},
        {UB_ULONG_MAX, UB_ULONG_MAX, true, {200, 100}},
    };
    Imagen_t *fuente = lisa(200, 100);
    for (const Caso &c : casos) {
        Imagen_t *r = nullptr;
        UBBOOL hecho = c.relleno
            ? imagen_prepara_imagen_para_web_con_fondo_relleno(fuente, &r, c.anchoMax, c.altoMax, 96, 0xFFFFFF)
            : imagen_prepara_imagen_para_web(fuente, &r, c.anchoMax, c.altoMax, 96, 0xFFFFFF);
        // Registered before the checks so that a failing one does not lose the image; r may be
        // null here.
        guarda(r);
        ASSERT_EQ(hecho, CIERTO) << c.anchoMax << " " << c.altoMax;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(tamanyo(r), c.esperado) << c.anchoMax << " " << c.altoMax;
    }
    Imagen_t *r = nullptr;
    // Filling needs a whole box, so the limits are given both or neither. One alone is an internal
    // error, raised before any result is stored, which is why r is still null afterwards.
    EXPECT_ERROR_INTERNO(imagen_prepara_imagen_para_web_con_fondo_relleno(fuente, &r, 100, UB_ULONG_MAX, 96, 0),
                         "(anchoMax == ULONG_MAX) == (altoMax == ULONG_MAX)");
    EXPECT_EQ(r, nullptr);
}

TEST_F(ImagenDerivadaTest, ColourFilterTurnsPixelsAboveTheThresholdIntoTheTransparentColourAndCopiesKeepIt)
{
    // Red tells how the threshold is applied. As a whole number 0x0000FF is below 0x808080, yet it
    // is expected to change: its red channel, 0xFF, is above 0x80, and one channel is enough. The
    // dark grey has 0x20 in every channel and stays.
    const ubulong oscuro = 0x202020, claro = 0xE0E0E0, rojo = 0x0000FF;
    // An image with file bytes (a bitmap file), so that copies rebuild from them.
    Imagen_t *dibujada = guarda(imagen_convierte_a_bitmap(de_colores(3, 1, {oscuro, claro, rojo}), CIERTO, 0, 96));
    const fichmem_t *bytes = imagen_dameFichMem(dibujada);
    ASSERT_NE(bytes, nullptr);
    // The bytes belong to dibujada, which is destroyed on its own in TearDown. imagen_construye
    // gets a copy to keep, by address, so the two images do not share a buffer.
    fichmem_t *copia_bytes = fichmem_copia(bytes);
    Imagen_t *imagen = guarda(imagen_construye(&copia_bytes, IMAGEN_BMP));
    ASSERT_NE(imagen, nullptr);
    ASSERT_NE(imagen->fichero, nullptr);

    // The filter paints with the image's transparent colour, so transparency has to be switched on
    // first. The same call is repeated after imagen_setTransparente and then goes through.
    EXPECT_ERROR_INTERNO(imagen_filtra_colores_mayores_como_color_fondo(imagen, 0x808080),
                         "imagen->dibujaTranparente == CIERTO");
    imagen_setTransparente(imagen, CIERTO, 0x00FF00);
    imagen_filtra_colores_mayores_como_color_fondo(imagen, 0x808080);
    const std::vector<ubulong> esperado = {oscuro, 0x00FF00, 0x00FF00};
    // Copied after filtering: a copy rebuilt from the file bytes alone would show the light grey
    // and the red again, so the filtered state has to travel with it.
    Imagen_t *copia = guarda(imagen_copia(imagen));
    for (Imagen_t *i : {imagen, copia})
        for (ubulong x = 0; x < 3; x++)
            EXPECT_EQ(color(i, x, 0), esperado[x]) << (i == imagen ? "filtered" : "copy") << " at " << x;
    EXPECT_EQ(imagen->dibujaTranparente, CIERTO);
    EXPECT_EQ(imagen->colorTransparente, 0x00FF00u);
}

TEST_F(ImagenDerivadaTest, JpegVersions)
{
    Imagen_t *fuente = lisa(16, 8, 0x3050A0);
    Imagen_t *jpeg = guarda(imagen_convierte_imagen_a_JPG(fuente, 0xFFFFFF, 90));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(imagen_get_tipo(jpeg), IMAGEN_JPG);
    EXPECT_EQ(tamanyo(jpeg), (Tamanyo{16, 8}));
    ubulong c = color(jpeg, 8, 4);
    // Channel 0 is red, the low byte: the colour 0x3050A0 asks for 0xA0, then 0x50 for green and
    // 0x30 for blue. JPEG loses precision, so each channel may be off by up to 6 even in an image
    // of one colour.
    for (int canal = 0; canal < 3; canal++) {
        int visto = (int)((c >> (8 * canal)) & 0xFF), pedido = (int)((0x3050A0u >> (8 * canal)) & 0xFF);
        EXPECT_NEAR(visto, pedido, 6) << "channel " << canal;
    }
    // A JPEG is copied, not encoded again.
    Imagen_t *otra = guarda(imagen_convierte_imagen_a_JPG(jpeg, 0, 10));
    ASSERT_NE(otra, nullptr);
    // The second call asks for quality 10 instead of 90, so a new encoding would give other bytes.
    // Equal bytes show that the quality and the background are ignored for a source that is
    // already JPEG.
    EXPECT_EQ(fichmem_sonIguales(imagen_dameFichMem(otra), imagen_dameFichMem(jpeg)), CIERTO);
}

TEST_F(ImagenDerivadaTest, PngVersions)
{
    Imagen_t *fuente = lisa(4, 2, 0x00FF00);
    Imagen_t *png = guarda(imagen_convierte_imagen_a_PNG(fuente, 0xFFFFFF));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(imagen_get_tipo(png), IMAGEN_PNG);
    EXPECT_EQ(tamanyo(png), (Tamanyo{4, 2}));
    // PNG loses nothing, so unlike the JPEG test this one asks for the exact colour, read at the
    // last pixel of the image.
    EXPECT_EQ(color(png, 3, 1), 0x00FF00u);
    Imagen_t *copia = guarda(imagen_convierte_imagen_a_PNG(png, 0));
    EXPECT_EQ(fichmem_sonIguales(imagen_dameFichMem(copia), imagen_dameFichMem(png)), CIERTO);
    // A PNG shrunk for the web keeps bytes of its new size, and so do its copies.
    Imagen_t *grande = guarda(imagen_convierte_imagen_a_PNG(lisa(40, 20), 0));
    Imagen_t *web = nullptr;
    ASSERT_EQ(imagen_prepara_imagen_para_web(grande, &web, 10, UB_ULONG_MAX, 96, 0), CIERTO);
    guarda(web);
    EXPECT_EQ(tamanyo(web), (Tamanyo{10, 5}));
    // A copy made from stale file bytes would come back as 40 x 20, so its size shows that the
    // bytes were renewed along with the pixels.
    EXPECT_EQ(tamanyo(guarda(imagen_copia(web))), (Tamanyo{10, 5}));
    // Shrinking works on another image; the source keeps its size.
    EXPECT_EQ(tamanyo(grande), (Tamanyo{40, 20}));
}

// ---- The JPEG companion and the RTF text ----

namespace {

// A bitmap file: a 54-byte header, then the rows bottom first.
std::string bmp(int32_t ancho, int32_t alto, uint16_t bits, const std::string &pixels, uint32_t compresion = 0,
                const std::string &paleta = "", int64_t colores_usados = -1)
{
    // The 54 bytes are the 14 of the file header and the 40 of the information header. Fields not
    // written below stay at zero, among them the image size at offset 34. Nothing is checked
    // against anything else, so callers can declare sizes that the pixels do not have.
    std::string b(54, '\0');
    // Writes a value low byte first, as the format wants: 62 becomes 3E 00 00 00. A negative
    // height arrives as its two's complement, so -1 is stored as FF FF FF FF and marks rows that
    // run top first.
    auto pon32 = [&](size_t p, uint32_t v) {
        for (int i = 0; i < 4; i++)
            b[p + i] = (char)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    pon32(2, (uint32_t)(54 + paleta.size() + pixels.size()));
    // The pixels start after the palette: at 54 without one, at 62 with two entries of four bytes.
    pon32(10, (uint32_t)(54 + paleta.size()));
    pon32(14, 40);
    pon32(18, (uint32_t)ancho);
    pon32(22, (uint32_t)alto);
    b[26] = 1;
    b[28] = (char)bits;
    pon32(30, compresion);
    pon32(38, 3780);
    pon32(42, 3780);
    // A negative count stands for the number of entries really given, paleta.size() / 4. Damaged
    // cases pass their own count to make the header disagree with the palette.
    pon32(46, (uint32_t)(colores_usados < 0 ? paleta.size() / 4 : colores_usados));
    return b + paleta + pixels;
}

// The length comes from the string's size, so zero bytes inside the data do not cut it. The caller
// owns the result.
fichmem_t *fichero(const std::string &bytes)
{
    return fichmem_crea_con_datos(bytes.data(), bytes.size());
}

} // namespace

TEST_F(ImagenDerivadaTest, JpegCompanionRefusesDamagedBitmapsAndEncodesSoundOnes)
{
    // 2 x 1 at 24 bits: a blue and a red pixel, the row padded to 8 bytes.
    const std::string fila24("\xFF\x00\x00\x00\x00\xFF\x00\x00", 8);
    const std::string bueno = bmp(2, 1, 24, fila24);
    struct Caso {
        const char *que;
        std::string bytes;
    };
    std::string cabecera_larga = bueno;
    // Byte 14 is the low byte of the information header's size, which goes from 40 to 240 in a
    // file of 62 bytes.
    cabecera_larga[14] = (char)0xF0;
    std::string inicio_fuera = bueno;
    // Byte 11 is the second byte of the pixel offset, so 54 (0x0036) becomes 0x1036 = 4150, far
    // past the end.
    inicio_fuera[11] = 0x10;
    // Each entry breaks one rule. In the huge case 70000 x 70000 is 4900000000 pixels, more than
    // 32 bits can count. A declared count of 0 colours at 8 bits means the full 256 entries, 1024
    // bytes, where just 8 are present. At 1 bit there can be 2 colours, and the header declares 4.
    const std::vector<Caso> damaged = {
        {"empty", ""},
        {"not a bitmap", "GIF89a" + std::string(60, '\0')},
        {"cut header", bueno.substr(0, 30)},
        {"cut pixels", bueno.substr(0, bueno.size() - 3)},
        {"header longer than the file", cabecera_larga},
        {"pixels past the end", inicio_fuera},
        {"zero width", bmp(0, 1, 24, fila24)},
        {"huge", bmp(70000, 70000, 24, fila24)},
        {"16 bits", bmp(2, 1, 16, fila24)},
        {"run-length compressed", bmp(2, 1, 8, fila24, 1)},
        {"palette past the end", bmp(2, 1, 8, std::string(4, '\0'), 0, std::string(8, '\0'), 0)},
        {"more colours than the depth has", bmp(2, 1, 1, std::string(4, '\0'), 0, std::string(16, '\0'), 4)},
    };
    for (const Caso &c : damaged) {
        fichmem_t *f = fichero(c.bytes);
        // A refusal is a null result, not an internal error, and the input stays with the caller,
        // who destroys it in both loops.
        EXPECT_EQ(jpglib_transforma_BMP_en_JPG(f, 80), nullptr) << c.que;
        fichmem_destruye(&f);
    }
    EXPECT_EQ(jpglib_transforma_BMP_en_JPG(nullptr, 80), nullptr);

    // 8 bits with a two-colour palette (green, white), top-down.
    const std::string paleta("\x00\xFF\x00\x00\xFF\xFF\xFF\x00", 8);
    // The rows are padded to four bytes, so two pixels at 8 bits take 2 + 2. The height of -1
    // makes that image top-down, and its pixels 0 and 1 pick green and white from the palette.
    const std::vector<Caso> sanos = {
        {"24 bits", bueno},
        {"8 bits top-down", bmp(2, -1, 8, std::string("\x00\x01\x00\x00", 4), 0, paleta)},
        {"32 bits", bmp(1, 1, 32, std::string("\x10\x20\x30\x00", 4))},
    };
    for (const Caso &c : sanos) {
        fichmem_t *f = fichero(c.bytes);
        fichmem_t *jpeg = jpglib_transforma_BMP_en_JPG(f, 80);
        // The bitmap is released before the JPEG is read, so the result must not point into it.
        fichmem_destruye(&f);
        ASSERT_NE(jpeg, nullptr) << c.que;
        // Reading the JPEG back shows that it is a complete file. Ownership of jpeg goes to the
        // image, so it is not destroyed here.
        Imagen_t *leida = guarda(imagen_construye(&jpeg, IMAGEN_JPG));
        ASSERT_NE(leida, nullptr) << c.que;
    }
}

TEST_F(ImagenDerivadaTest, RtfDocumentsGiveTheirPlainText)
{
    struct Caso {
        const char *rtf;
        const wchar_t *texto;
    };
    const Caso casos[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 Hola\\par mundo}",
         L"Hola\nmundo"},
        {"{\\rtf1 a\\tab b\\line c}", L"a\tb\nc"},
        {"{\\rtf1 \\'e1\\'C9 \\{x\\} \\\\}", L"\u00e1\u00c9 {x} \\"},
        {"{\\rtf1 {\\*\\generator Writer;}visible}", L"visible"},
        {"{\\rtf1\\uc1 caf\\u233?s \\u-3908?}", L"caf\u00e9s \uf0bc"},
        {"{\\rtf1 {\\info{\\title T}}x{\\pict 0011}y}", L"xy"},
        // Damaged documents end without reading further.
        {"{\\rtf1 cut \\'4", L"cut "},
        {"{\\rtf1 back}}}slash \\", L"backslash "},
        {"", L""},
    };
    for (const Caso &c : casos) {
        wchar_t *texto = textortf_texto_plano(c.rtf);
        EXPECT_EQ(std::wstring(texto), std::wstring(c.texto)) << c.rtf;
        // The text is allocated for the caller, who releases it with spy_free.
        spy_free(texto);
    }
}

// ---- Against a journaling fake table ----

namespace {

// What the library sees as an opaque native image. The vectors free themselves, but fichero is a
// raw owned pointer and needs care in f_copia and f_destruye; null means an image without file
// bytes.
struct NativaFalsa {
    ubulong tipo, ancho, alto;
    std::vector<unsigned char> pixels, paleta;
    fichmem_t *fichero;
};

// Calls in the order they arrive, one string each. Functions that do not write here, such as the
// size and type getters, can be called any number of times without upsetting the expected
// journals.
std::vector<std::string> g_diario;
// The answer f_comprime gives. Null means that the image cannot be compressed. SetUp resets it, so
// a test that sets it does not affect the next.
Imagen_t *(*g_comprime)(const ImagenNativa_t *, UBBOOL, UBBOOL) = nullptr;

// The cast holds for handles made by crea or f_copia, since both start from a NativaFalsa.
// Dropping const lets one helper serve the reading functions and those that change the image.
NativaFalsa *de(const ImagenNativa_t *nat)
{
    return reinterpret_cast<NativaFalsa *>(const_cast<ImagenNativa_t *>(nat));
}

void f_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    *ancho = de(nat)->ancho;
    *alto = de(nat)->alto;
}
void f_getResolucionOriginal(const ImagenNativa_t *, ubulong *x, ubulong *y)
{
    *x = 96;
    *y = 96;
}
ImagenNativa_t *f_copia(const ImagenNativa_t *nat)
{
    g_diario.push_back("copia");
    NativaFalsa *c = new NativaFalsa(*de(nat));
    // Copying the structure duplicates the vectors but just the address of the file. Without its
    // own copy, both images would release the same fichmem_t in f_destruye.
    c->fichero = c->fichero != nullptr ? fichmem_copia(c->fichero) : nullptr;
    return reinterpret_cast<ImagenNativa_t *>(c);
}
void f_destruye(ImagenNativa_t **nat)
{
    // The file goes first, while the structure that points to it still exists. Many of these
    // images have no file, so this call also gets null.
    fichmem_destruye(&de(*nat)->fichero);
    delete de(*nat);
    *nat = nullptr;
}
void f_liberaRecursos(ImagenNativa_t *) { g_diario.push_back("liberaRecursos"); }
void f_getBits(ImagenNativa_t *nat, ubulong *bpp, ubulong *longitud, unsigned char **pixels, unsigned char **paleta,
               ubulong *colores, ubulong *ancho, ubulong *alto, UBBOOL decodifica)
{
    // The decoding flag is kept in the entry, so a test can tell a raw reading, "getBits 0", from
    // one that decodes. The addresses given out point into the image's own vectors and last as
    // long as it does. A palette, at four bytes an entry, means 8 bits; no palette means 24.
    g_diario.push_back("getBits " + std::to_string(decodifica));
    NativaFalsa *n = de(nat);
    *bpp = n->paleta.empty() ? 24 : 8;
    *longitud = (ubulong)n->pixels.size();
    *pixels = n->pixels.data();
    *paleta = n->paleta.empty() ? nullptr : n->paleta.data();
    *colores = (ubulong)n->paleta.size() / 4;
    *ancho = n->ancho;
    *alto = n->alto;
}
ubulong f_getTipo(const ImagenNativa_t *nat) { return de(nat)->tipo; }
void f_dibuja(const ImagenNativa_t *, void *, ublong, ublong, ublong, ublong, UBBOOL, ubulong, UBBOOL, ubulong)
{
    // Draws nothing. Its use is in the journal, where an unwanted drawing would show up as an
    // extra entry.
    g_diario.push_back("dibuja");
}
const fichmem_t *f_getFicheroMemoria(const ImagenNativa_t *nat)
{
    g_diario.push_back("getFicheroMemoria");
    return de(nat)->fichero;
}
Imagen_t *f_comprime(const ImagenNativa_t *nat, UBBOOL a, UBBOOL b)
{
    // Noted before answering, so a refused request is seen too, and a successful one with
    // f_comprime_copiando reads "comprime" and then "copia".
    g_diario.push_back("comprime " + std::to_string(a) + " " + std::to_string(b));
    return g_comprime != nullptr ? g_comprime(nat, a, b) : nullptr;
}
// A compact form: a copy.
Imagen_t *f_comprime_copiando(const ImagenNativa_t *nat, UBBOOL, UBBOOL)
{
    ImagenNativa_t *copia = f_copia(nat);
    return imagen_crea_interna(&copia);
}
Imagen_t *f_creaDeBitmap(void *, void *, ubulong)
{
    g_diario.push_back("creaDeBitmap");
    return nullptr;
}

ImagenImpl_t *tabla()
{
    // The position of each argument decides which operation it serves, so the nulls count as much
    // as the functions. A null marks an operation this table lacks; the PNG conversion is one of
    // them, and a test relies on the error that follows.
    return imagen_creaImpl(f_getDimension, f_getResolucionOriginal, nullptr, f_copia, f_destruye, f_liberaRecursos,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, f_getBits, nullptr, f_getTipo,
                           nullptr, nullptr, f_dibuja, nullptr, nullptr, nullptr, f_getFicheroMemoria, nullptr,
                           f_comprime, f_creaDeBitmap, nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

class ImagenDerivadaFalsaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_diario.clear();
        g_comprime = nullptr;
        // The table is saved by value because it is overwritten in place. This comes after the
        // base SetUp and before the first image of the test is made.
        guardada_ = *tk_getImplementacionImagen();
        ImagenImpl_t *t = tabla();
        *tk_getImplementacionImagen() = *t;
        // The contents have been copied into the live table, so the allocated one can go.
        spy_free(t);
    }
    void TearDown() override
    {
        // These images hold NativaFalsa structures, so they must be destroyed while f_destruye is
        // still in the table. With the real table back first, its own destroy function would get a
        // structure it does not know.
        for (Imagen_t *&i : imagenes_)
            imagen_destruye_opcional(&i);
        *tk_getImplementacionImagen() = guardada_;
        VstTestToolkit::TearDown();
    }
    Imagen_t *crea(ubulong tipo, ubulong ancho, ubulong alto, std::vector<unsigned char> pixels = {},
                   std::vector<unsigned char> paleta = {}, const std::string &bytes = "")
    {
        // The structure takes over the file made here. Empty bytes give a null fichero, not an
        // empty file.
        NativaFalsa *n = new NativaFalsa{tipo, ancho, alto, std::move(pixels), std::move(paleta),
                                         bytes.empty() ? nullptr : fichero(bytes)};
        ImagenNativa_t *nat = reinterpret_cast<ImagenNativa_t *>(n);
        // The image takes the native part over by address; f_destruye releases it when the image
        // goes.
        Imagen_t *imagen = imagen_crea_interna(&nat);
        imagenes_.push_back(imagen);
        return imagen;
    }

    // Held by value, so that it still has the original functions after the live table has been
    // overwritten.
    ImagenImpl_t guardada_{};
    std::vector<Imagen_t *> imagenes_;
};

TEST_F(ImagenDerivadaFalsaTest, ChecksumWeighsPixelsAndPaletteOrFileBytes)
{
    struct Caso {
        const char *que;
        ubulong tipo;
        std::vector<unsigned char> pixels, paleta;
        std::string bytes;
        ubulong esperado;
    };
    // Weights start at 0, so the first byte adds nothing, and the fourth byte of a palette entry
    // is not counted, hence the 99 and 200. The PNG case has pixels and a palette too, which must
    // be ignored. In the last one the indices 0, 3, ... 99999 add up to 1666683333; times 255 that
    // is 425004249915, and less 98 x 4294967296 it leaves 4097454907.
    std::vector<Caso> casos = {
        // Without a palette every third byte: 3 x 40 + 6 x 70.
        {"bitmap without palette", IMAGEN_BMP, {10, 20, 30, 40, 50, 60, 70}, {}, "", 540},
        // With one, every byte (0 x 1 + 1 x 2 + 2 x 3) and each entry i weighs i x (b + g + r): 1 x 6.
        {"icon with palette", IMAGEN_ICO, {1, 2, 3}, {5, 6, 7, 99, 1, 2, 3, 99}, "", 14},
        {"cursor with palette", IMAGEN_CUR, {}, {0, 0, 0, 0, 10, 10, 10, 200, 1, 1, 1, 0}, "", 30 + 6},
        {"jpeg without pixels", IMAGEN_JPG, {}, {}, "", 0},
        // Other types weigh their file bytes, every third one: 3 x 9.
        {"png file bytes", IMAGEN_PNG, {200}, {1, 1, 1, 0}, std::string("\x09\x09\x09\x09\x01", 5), 27},
        {"wmf file bytes", IMAGEN_WMF, {}, {}, std::string("\x00\x00\x00\x02", 4), 6},
        {"emf without file bytes", IMAGEN_EMF, {}, {}, "", 0},
        // 100002 bytes of 255: the sum wraps around 32 bits.
        {"wrap-around", IMAGEN_BMP, std::vector<unsigned char>(100002, 255), {}, "", 4097454907u},
    };
    for (Caso &c : casos) {
        // Cleared for each case, as the whole journal is compared and entries of the previous case
        // would make it fail.
        g_diario.clear();
        Imagen_t *imagen = crea(c.tipo, 1, 1, c.pixels, c.paleta, c.bytes);
        EXPECT_EQ(imagen_dame_CRC(imagen), c.esperado) << c.que;
        // Types up to IMAGEN_JPG are summed from their bits, undecoded, and those above from their
        // file bytes. The journal must hold exactly that one reading, so the other source is not
        // even asked for.
        EXPECT_EQ(g_diario, std::vector<std::string>{c.tipo <= IMAGEN_JPG ? "getBits 0" : "getFicheroMemoria"})
            << c.que;
    }
}

TEST_F(ImagenDerivadaFalsaTest, JpegToJpegIsACopyAndOtherTypesOutOfRangeAreInternalErrors)
{
    Imagen_t *jpeg = crea(IMAGEN_JPG, 3, 2);
    Imagen_t *copia = imagen_convierte_imagen_a_JPG(jpeg, 0, 50);
    imagenes_.push_back(copia);
    // The journal holds the copy and nothing else: the JPEG was neither decoded nor drawn.
    EXPECT_EQ(g_diario, std::vector<std::string>{"copia"});
    ASSERT_NE(copia, nullptr);
    EXPECT_NE(copia, jpeg);
    EXPECT_EQ(imagen_get_tipo(copia), IMAGEN_JPG);

    // A type above IMAGEN_PNG, the last one that the conversions accept.
    Imagen_t *rara = crea(9, 3, 2);
    Imagen_t *r = nullptr;
    EXPECT_ERROR_INTERNO(imagen_convierte_imagen_a_JPG(rara, 0, 50), "tipo_imagen <= IMAGEN_PNG");
    EXPECT_ERROR_INTERNO(imagen_prepara_imagen_para_web(rara, &r, 10, 10, 96, 0), "tipo_imagen <= IMAGEN_PNG");
    EXPECT_ERROR_INTERNO(imagen_convierte_imagen_a_PNG(jpeg, 0),
                         "(implementacion->func_convierte_bitmap_a_imagen_png) != NULL");
}

TEST_F(ImagenDerivadaFalsaTest, WebPreparationWithoutDrawingAsksOnlyForACompactForm)
{
    struct Caso {
        const char *que;
        ubulong tipo;
        bool comprime;
        UBBOOL esperado;
        std::vector<std::string> diario;
    };
    // The sources are 20 x 10 and the limit is 50, so no scaling is needed and no entry says
    // "dibuja". FALSO then means that there is no new image to use. The metafile is not asked for
    // a compact form although one is on offer, and the resources are released at the end in every
    // case.
    const std::vector<Caso> casos = {
        {"fitting jpeg, not compressible", IMAGEN_JPG, false, FALSO, {"comprime 0 1", "liberaRecursos"}},
        {"fitting jpeg, compressible", IMAGEN_JPG, true, CIERTO, {"comprime 0 1", "copia", "liberaRecursos"}},
        {"fitting pcx", IMAGEN_PCX, false, FALSO, {"comprime 0 1", "liberaRecursos"}},
        {"enhanced metafile", IMAGEN_EMF, true, FALSO, {"liberaRecursos"}},
    };
    for (const Caso &c : casos) {
        g_diario.clear();
        g_comprime = c.comprime ? f_comprime_copiando : nullptr;
        Imagen_t *imagen = crea(c.tipo, 20, 10);
        // A non-null address that is not an image. It shows whether the function stores null
        // itself when it has nothing to give, and it is not followed.
        Imagen_t *resultado = reinterpret_cast<Imagen_t *>(&g_diario); // must be cleared
        EXPECT_EQ(imagen_prepara_imagen_para_web(imagen, &resultado, 50, UB_ULONG_MAX, 96, 0), c.esperado) << c.que;
        EXPECT_EQ(resultado != nullptr, c.esperado == CIERTO) << c.que;
        EXPECT_EQ(g_diario, c.diario) << c.que;
        if (resultado != nullptr)
            imagenes_.push_back(resultado);
    }
}

TEST_F(ImagenDerivadaFalsaTest, CompressionAsksTheImplementationWithItsFlags)
{
    Imagen_t *imagen = crea(IMAGEN_BMP, 4, 4);
    Imagen_t *comprimida = reinterpret_cast<Imagen_t *>(&g_diario);
    // The optional form reports a refusal as FALSO and clears the result, while the compulsory
    // form below treats the same refusal as an internal error. They differ in the first flag,
    // hence "comprime 0 0" and then "comprime 1 0".
    EXPECT_EQ(imagen_comprimeImagenSiSePuede(imagen, &comprimida), FALSO);
    EXPECT_EQ(comprimida, nullptr);
    EXPECT_ERROR_INTERNO(imagen_comprimeImagen(imagen), "se_ha_comprimido_imagen == CIERTO");
    EXPECT_EQ(g_diario, (std::vector<std::string>{"comprime 0 0", "comprime 1 0"}));
    g_comprime = f_comprime_copiando;
    imagenes_.push_back(imagen_comprimeImagen(imagen));
    EXPECT_NE(imagenes_.back(), nullptr);
}

// ---- RTF text in an enhanced metafile ----

namespace {

// The table holds plain function pointers, which cannot carry state, so what the function sees is
// left in globals for the test to read.
RECTL g_limites;
int g_metafiles = 0;

// Slot 25: notes the bounds the recording declares; the image is a plain one.
Imagen_t *f_limites_de_metafile(void *metafile)
{
    ENHMETAHEADER cabecera;
    std::memset(&cabecera, 0, sizeof(cabecera));
    // Counted only if the handle gives a readable header, so a metafile that could not be read
    // leaves g_metafiles at 0 and stops the test, instead of old bounds being compared.
    if (GetEnhMetaFileHeader((HENHMETAFILE)metafile, sizeof(cabecera), &cabecera) != 0) {
        g_limites = cabecera.rclBounds;
        g_metafiles++;
    }
    return imagen_creaPredefinida(IMAGEN_PREDEFINIDA_INFORMACION, 1, 1);
}

} // namespace

TEST_F(ImagenDerivadaTest, RtfMetafilesDeclareTheExtentOfTheirWhiteLine)
{
    ImagenImpl_t *tabla = tk_getImplementacionImagen();
    // Just this slot is replaced and put back at the end; the rest of the table stays the headless
    // one, so the images are still made and destroyed by it.
    imagen_creaDeMetafile_t anterior = tabla->creaDeEnhMetafile;
    tabla->creaDeEnhMetafile = f_limites_de_metafile;
    ubulong ppp_x = 0, ppp_y = 0;
    HDC pantalla = GetDC(NULL);
    // Read from the screen rather than assumed, so that the expected bounds hold on displays of
    // any resolution.
    const ubulong dpi_x = (ubulong)GetDeviceCaps(pantalla, LOGPIXELSX), dpi_y = (ubulong)GetDeviceCaps(pantalla, LOGPIXELSY);
    ReleaseDC(NULL, pantalla);
    struct Caso {
        const char *que;
        std::function<Imagen_t *()> construye;
        int x1, y1, x2, y2;
    };
    // Without reserve the declared height is 5, whatever the box's 300. Asking for twice the
    // screen's horizontal resolution halves the width, 200 / 2 = 100, and leaves the height alone.
    // With reserve the box is scaled: 200 x 300 by 0.5 gives 100 x 150. From a height of 1000 the
    // line lies at the bottom edge, so top and bottom are both 1000. The outputs for the
    // resolution may be null.
    const std::vector<Caso> casos = {
        {"device's resolution, no reserve", [] { return imagen_construye_metafile_de_texto_rtf("", 0, 0, 200, 300, 1.0); }, 0, 0, 200, 5},
        {"no reserve", [&] { return imagen_construye_metafile_de_texto_rtf_sin_reserva_espacio("", 0, 0, 200, 300, dpi_x, dpi_y, 1.0, &ppp_x, &ppp_y); }, 0, 0, 200, 5},
        {"no reserve, half the resolution", [&] { return imagen_construye_metafile_de_texto_rtf_sin_reserva_espacio("", 0, 0, 200, 300, dpi_x * 2, dpi_y, 1.0, nullptr, nullptr); }, 0, 0, 100, 5},
        {"reserved, scaled by half", [&] { return imagen_construye_metafile_de_texto_rtf_con_resolucion("", 0, 0, 200, 300, dpi_x, dpi_y, 0.5); }, 0, 0, 100, 150},
        {"reserved, 1000 or taller", [&] { return imagen_construye_metafile_de_texto_rtf_con_resolucion("", 0, 0, 200, 1000, dpi_x, dpi_y, 1.0); }, 0, 1000, 200, 1000},
    };
    for (const Caso &c : casos) {
        // Reset for each case, so the check for 1 shows that this call made one metafile and that
        // g_limites belongs to it.
        g_metafiles = 0;
        guarda(c.construye());
        ASSERT_EQ(g_metafiles, 1) << c.que;
        EXPECT_EQ(g_limites.left, c.x1) << c.que;
        EXPECT_EQ(g_limites.top, c.y1) << c.que;
        EXPECT_EQ(g_limites.right, c.x2) << c.que;
        EXPECT_EQ(g_limites.bottom, c.y2) << c.que;
    }
    // Filled in by the second case, the one that passes their addresses; given the screen's
    // resolution, it must report it back unchanged.
    EXPECT_EQ(ppp_x, dpi_x);
    EXPECT_EQ(ppp_y, dpi_y);
    // The given resolutions are required where the caller gives them.
    EXPECT_ERROR_INTERNO(imagen_construye_metafile_de_texto_rtf_con_resolucion("", 0, 0, 10, 10, UB_ULONG_MAX, 96, 1.0),
                         "resolucionX != ULONG_MAX");
    tabla->creaDeEnhMetafile = anterior;
}

TEST_F(ImagenDerivadaTest, RtfPlainTextIsDrawnLineByLineInsideItsBox)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(120, 80);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    TEXTMETRICW tm;
    ASSERT_NE(GetTextMetricsW(hdc, &tm), FALSE);
    // The line height of the font selected in the DC, used to split the surface into bands, so the
    // test does not depend on a given font size.
    const LONG linea = tm.tmHeight;
    ASSERT_GT(linea, 0);
    // Both bands must fit in the 80 rows, or the second would be read partly outside the surface.
    ASSERT_LT(2 * linea, 80);
    // Whether a band of rows holds ink.
    auto con_tinta = [&](LONG y0, LONG y1) {
        // The band runs from y0 up to but not including y1, so adjacent bands share no row. The
        // mask drops the top byte, which also makes GetPixel's failure value, 0xFFFFFFFF, count as
        // white and so as no ink.
        for (LONG y = y0; y < y1; y++)
            for (LONG x = 0; x < 120; x++)
                if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    };
    struct Caso {
        const char *rtf;
        LONG alto_caja;
        bool primera, segunda;
    };
    // A box one line high leaves out the second line instead of letting it run over. An empty
    // first paragraph still takes its line, so the text lands in the second band. A document with
    // just a font table draws nothing.
    const Caso casos[] = {
        {"{\\rtf1 Hola\\par mundo}", 80, true, true},
        {"{\\rtf1 Hola\\par mundo}", linea, true, false},
        {"{\\rtf1 \\par mundo}", 80, false, true},
        {"{\\rtf1{\\fonttbl Arial;}}", 80, false, false},
    };
    for (const Caso &c : casos) {
        RECT todo = {0, 0, 120, 80};
        // The same surface serves every case, so it is painted white first; otherwise ink from the
        // previous text would be counted. The stock brush needs no release.
        FillRect(hdc, &todo, (HBRUSH)GetStockObject(WHITE_BRUSH));
        textortf_dibuja_texto_en_HDC(hdc, c.rtf, 0, 0, 0, 0, 120, c.alto_caja, 96, 96, 1.0);
        EXPECT_EQ(con_tinta(0, linea), c.primera) << c.rtf << " " << c.alto_caja;
        EXPECT_EQ(con_tinta(linea, 2 * linea), c.segunda) << c.rtf << " " << c.alto_caja;
    }
    // Releases the surface together with its DC, so hdc must not be used after this.
    dgrafwin_destruyeConDC(&graf);
}
