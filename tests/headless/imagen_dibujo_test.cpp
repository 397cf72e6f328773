// The headless image implementation on device contexts (the stand-in's on
// Linux, the system's on Windows): drawing scaled, clipped, greyed, through a
// part of the image and onto a parallelogram; icons and cursors made of
// images; images taken from bitmaps; combined, predefined and compact images.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include "graphics/imagen.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>
#include <vestrol/recursos.h>

#include <companions/fichmem.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Mid grey differs from each colour the tests draw and from black and white, so a pixel left alone
// cannot pass for a drawn one. At 128 per channel it also makes a half-transparent blend visible
// in all three channels.
constexpr COLORREF FONDO = RGB(0x80, 0x80, 0x80);

// A memory context over a 32-bit bitmap of w x h filled with FONDO.
class Lienzo : public VstLienzo {
public:
    Lienzo(int w, int h) : VstLienzo(w, h, FONDO) {}
    // GetPixel takes logical coordinates, so a caller that changed the context's mapping has to
    // restore it first if it means device pixels.
    COLORREF en(int x, int y) const { return GetPixel(dc(), x, y); }
};

// 2 x 2: red, green / blue, a transparent white pixel.
Imagen_t *cuadro()
{
    // Bytes run blue, green, red, alpha, top row first: 0, 0, 255, 255 is opaque red. The last
    // pixel has colour 255 with alpha 0, so a drawing routine that ignores alpha shows up as white
    // on the grey canvas.
    const unsigned char pixels[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0};
    return imagen_crea_imagen_de_Bits(32, 2, 2, pixels, sizeof(pixels), nullptr, 0, 96);
}

// These are COLORREF values, with red in the low byte, for comparison with GetPixel. The values
// answered by pixel() keep red in the third byte instead, so the two kinds must not be mixed.
constexpr COLORREF ROJO = RGB(255, 0, 0), VERDE = RGB(0, 255, 0), AZUL = RGB(0, 0, 255);

struct Punto {
    int x, y;
    COLORREF color;
};

// EXPECT rather than ASSERT lets one run report all the wrong points of a case, each with its
// coordinates.
void comprueba(const Lienzo &l, const std::vector<Punto> &puntos)
{
    for (const Punto &p : puntos)
        EXPECT_EQ(l.en(p.x, p.y), p.color) << "(" << p.x << ", " << p.y << ")";
}

// Answers one pixel as 0xAARRGGBB. It reads the buffer as 32-bit pixels, top row first, with no
// padding between rows. A null buffer or a point outside the image gives a marker that matches no
// value expected in these tests.
uint32_t pixel(Imagen_t *imagen, ubulong x, ubulong y)
{
    ubulong bits = 0, longitud = 0, ancho = 0, alto = 0, colores = 0;
    unsigned char *pixels = nullptr, *paleta = nullptr;
    imagen_getBitsImagen(imagen, &bits, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
    if (pixels == nullptr || x >= ancho || y >= alto)
        return 0xDEADBEEFu;
    // Byte offset of the pixel: in an image 3 wide, (2, 1) is at (1 * 3 + 2) * 4 = 20. The cast
    // carries the product out in size_t.
    const unsigned char *p = pixels + ((size_t)y * ancho + x) * 4;
    return ((uint32_t)p[3] << 24) | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}

void tamanyo(const Imagen_t *imagen, ubulong ancho, ubulong alto)
{
    // Both start at 0, so a call that writes nothing fails the comparison instead of reading
    // uninitialised values.
    ubulong a = 0, h = 0;
    imagen_getDimension(imagen, &a, &h);
    EXPECT_EQ(a, ancho);
    EXPECT_EQ(h, alto);
}

using ImagenDibujoTest = VstTestToolkit;

} // namespace

TEST_F(ImagenDibujoTest, DrawingScalesBlendsAndHonoursTheFlagsAndTheClip)
{
    // Pure red and pure green must give different greys, so the grey mode cannot be a plain
    // average of the channels, which would give both the same value.
    const COLORREF GRIS_ROJO = RGB(166, 166, 166), GRIS_VERDE = RGB(202, 202, 202);
    struct Caso {
        const char *nombre;
        // Box handed to imagen_dibuja_ex in logical units. A negative w runs leftwards from x:
        // with x 2 and w -2 the box covers columns 1 and 0, and red, the left pixel of the image,
        // lands on column 1.
        int x, y, w, h;
        ubulong modo;
        COLORREF transparente; // CLR_INVALID: none
        RECT clip;             // empty: none
        // The expected points also include pixels just outside the box, to catch drawing that
        // spills over. For the 1 x 1 box the expected colour is plain red, so shrinking picks a
        // pixel and does not average the four.
        std::vector<Punto> puntos; // device pixels
        bool yArriba = false;      // logical y up from device row 4
    } casos[] = {
        {"at its size", 1, 1, 2, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {},
         {{1, 1, ROJO}, {2, 1, VERDE}, {1, 2, AZUL}, {2, 2, FONDO}, {0, 0, FONDO}, {3, 3, FONDO}}},
        {"scaled up", 0, 0, 4, 4, IMAGEN_MODO_NORMAL, CLR_INVALID, {},
         {{0, 0, ROJO}, {1, 1, ROJO}, {2, 0, VERDE}, {3, 1, VERDE}, {0, 3, AZUL}, {3, 3, FONDO}, {4, 4, FONDO}}},
        {"scaled down", 0, 0, 1, 1, IMAGEN_MODO_NORMAL, CLR_INVALID, {}, {{0, 0, ROJO}, {1, 0, FONDO}}},
        {"the transparent colour left out", 0, 0, 2, 2, IMAGEN_MODO_NORMAL, VERDE, {},
         {{0, 0, ROJO}, {1, 0, FONDO}, {0, 1, AZUL}}},
        {"greyed", 0, 0, 2, 2, IMAGEN_MODO_GRIS, CLR_INVALID, {},
         {{0, 0, GRIS_ROJO}, {1, 0, GRIS_VERDE}, {1, 1, FONDO}}},
        {"a negative width mirrors", 2, 0, -2, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {},
         {{0, 0, VERDE}, {1, 0, ROJO}, {1, 1, AZUL}}},
        {"clipped", 0, 0, 2, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {0, 0, 1, 8},
         {{0, 0, ROJO}, {1, 0, FONDO}, {0, 1, AZUL}}},
        {"outside the surface", -10, -10, 2, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {}, {{0, 0, FONDO}}},
        {"empty box", 0, 0, 0, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {}, {{0, 0, FONDO}}},
        {"a y-up mapping turns the box over", 0, 2, 2, 2, IMAGEN_MODO_NORMAL, CLR_INVALID, {},
         {{0, 1, ROJO}, {1, 1, VERDE}, {0, 0, AZUL}, {1, 0, FONDO}, {0, 2, FONDO}}, true},
    };
    // One image serves all the cases, so anything a case sets on it lasts into the next one unless
    // it is set again.
    Imagen_t *imagen = cuadro();
    ASSERT_NE(imagen, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new canvas for each case keeps the pixels of an earlier one from satisfying or
        // spoiling the checks.
        Lienzo l(8, 8);
        // The clip is set before SaveDC, so it belongs to the saved state and RestoreDC does not
        // remove it. Cases with an empty rectangle skip the call, since intersecting with an empty
        // rectangle would clip everything away.
        if (c.clip.right > c.clip.left)
            IntersectClipRect(l.dc(), c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        // Called for every case, also to switch the setting off: without this, the green left out
        // in the fourth case would still be missing in the greyed and mirrored ones.
        imagen_setTransparente(imagen, c.transparente != CLR_INVALID ? CIERTO : FALSO,
                               c.transparente != CLR_INVALID ? c.transparente : IMAGEN_SIN_COLOR_TRANSPARENTE);
        int guardado = SaveDC(l.dc());
        if (c.yArriba) {
            // The mode has to come first, because the extents cannot be changed under the default
            // MM_TEXT. With these values device y = 4 - logical y, so the box from logical 2 to 4
            // covers device rows 1 and 0, and the image's top row lands on row 1.
            SetMapMode(l.dc(), MM_ANISOTROPIC);
            SetWindowExtEx(l.dc(), 1, 1, nullptr);
            SetViewportExtEx(l.dc(), 1, -1, nullptr);
            SetViewportOrgEx(l.dc(), 0, 4, nullptr);
        }
        imagen_dibuja_ex(imagen, l.dc(), c.x, c.y, c.w, c.h, c.modo);
        // The context's own state is left as it was.
        POINT origen = {-1, -1};
        // Read before RestoreDC, which would hide a viewport origin that the drawing call had
        // moved and not put back.
        GetViewportOrgEx(l.dc(), &origen);
        EXPECT_EQ(origen.y, c.yArriba ? 4 : 0);
        // Back to the plain mapping, so that the points compared next are device pixels in the
        // y-up case too.
        RestoreDC(l.dc(), guardado);
        comprueba(l, c.puntos);
    }
    imagen_destruye(&imagen);
}

TEST_F(ImagenDibujoTest, PartialAlphaBlendsWithTheBackground)
{
    // Red is stored at full 255 beside alpha 128, so colour is not premultiplied. The blend gives
    // red (255 * 128 + 128 * 127) / 255 = 191.7, rounded to 192, and for green and blue 128 * 127
    // / 255 = 63.7, rounded to 64.
    const unsigned char rojoMedio[4] = {0, 0, 255, 128};
    Imagen_t *imagen = imagen_crea_imagen_de_Bits(32, 1, 1, rojoMedio, 4, nullptr, 0, 96);
    Lienzo l(2, 2);
    imagen_dibuja(imagen, l.dc(), 0, 0, 1, 1);
    comprueba(l, {{0, 0, RGB(192, 64, 64)}, {1, 0, FONDO}});
    imagen_destruye(&imagen);
}

// Rotated images reach the implementation through the device's GDI+
// context: drawn here through a GDI device over the canvas.
static void i_rotada(Imagen_t *imagen, HDC dc, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3, ublong y3)
{
    // The device is wrapped around a context that belongs to the caller's canvas. The caller reads
    // its pixels from that same context once the device has been destroyed.
    DatosGraficos_t *graf = dgrafwin_creaConDC(nullptr, dc, nullptr);
    // The three points are where the top left, top right and bottom left corners of the image go;
    // the fourth corner follows from them.
    datgraf_dibujaImagenRotadaDado3Puntos(graf, imagen, x1, y1, x2, y2, x3, y3);
    datgraf_destruye(&graf);
}

TEST_F(ImagenDibujoTest, PartsAndParallelograms)
{
    Imagen_t *imagen = cuadro();
    {
        SCOPED_TRACE("the right column stretched over a 2 x 2 box");
        Lienzo l(4, 4);
        // The first four numbers are the target box and the last four the part of the image: x 1,
        // y 0, 1 wide, 2 high. That column is green over transparent, so row 0 becomes green and
        // row 1 keeps the background.
        imagen_dibuja_con_recorte(imagen, l.dc(), 0, 0, 2, 2, 1, 0, 1, 2);
        comprueba(l, {{0, 0, VERDE}, {1, 0, VERDE}, {0, 1, FONDO}, {1, 1, FONDO}, {2, 0, FONDO}});
    }
    {
        SCOPED_TRACE("a quarter turn: top left to (2, 0), top right to (2, 2), bottom left to (0, 0)");
        Lienzo l(4, 4);
        // The image's x axis now points down and its y axis left. Red covers the square from (2,
        // 0) to (1, 1), which is device pixel (1, 0); green follows below it at (1, 1), blue to
        // its left at (0, 0), and the transparent pixel falls on (0, 1).
        i_rotada(imagen, l.dc(), 2, 0, 2, 2, 0, 0);
        comprueba(l, {{1, 0, ROJO}, {1, 1, VERDE}, {0, 0, AZUL}, {0, 1, FONDO}, {2, 0, FONDO}});
    }
    {
        SCOPED_TRACE("corners on one line draw nothing");
        Lienzo l(4, 4);
        // The parallelogram has no area, so the mapping from image to device cannot be inverted;
        // the call has to leave the canvas untouched.
        i_rotada(imagen, l.dc(), 0, 0, 2, 0, 4, 0);
        comprueba(l, {{0, 0, FONDO}, {1, 0, FONDO}});
    }
    imagen_destruye(&imagen);
}

TEST_F(ImagenDibujoTest, IconHandlesDrawTheImage)
{
    Imagen_t *imagen = cuadro();
    // The handle comes back untyped, hence the cast. It belongs to the caller, who releases it
    // with DestroyIcon, apart from the image itself.
    HICON icono = static_cast<HICON>(imagen_creaIcon(imagen));
    ASSERT_NE(icono, nullptr);
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps for the colour and the mask, and the caller has to delete
    // both; they are not the icon's own.
    ASSERT_TRUE(GetIconInfo(icono, &info));
    EXPECT_TRUE(info.fIcon);
    BITMAP bm = {};
    // A null colour bitmap would mean a monochrome icon, and GetObject needs a real handle to give
    // the size.
    ASSERT_NE(info.hbmColor, nullptr);
    ASSERT_NE(GetObject(info.hbmColor, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    Lienzo l(4, 4);
    // Drawn one pixel in from the corner, so a wrong origin shows at (0, 0). DI_NORMAL combines
    // mask and image, and the transparent pixel at (2, 2) has to leave the background as it was.
    ASSERT_TRUE(DrawIconEx(l.dc(), 1, 1, icono, 2, 2, 0, nullptr, DI_NORMAL));
    comprueba(l, {{1, 1, ROJO}, {2, 1, VERDE}, {1, 2, AZUL}, {2, 2, FONDO}, {0, 0, FONDO}});
    EXPECT_TRUE(DestroyIcon(icono));
    imagen_destruye(&imagen);
}

namespace {

// A cursor file of 8 x 8 green pixels with its hot spot at (3, 5).
std::vector<unsigned char> g_cursor;
// The resource callback is a plain function with no argument for data, so what it hands out has to
// live at namespace scope. This record points into g_cursor, which must not be resized while the
// record is in use.
DatosRecurso_t g_datos_cursor;

// A resource is described by a function that fills in the type and a pointer to the bytes;
// imagen_LeeImagen receives the function and not the data.
void recurso_cursor(RecursoImagen_t *recurso)
{
    recurso->tipoImagen = IMAGEN_CUR;
    recurso->datos = &g_datos_cursor;
}

void recurso_danyado(RecursoImagen_t *recurso)
{
    // A directory header announcing one cursor, followed by a single byte of its 16-byte entry.
    // Both objects are static because the pointer stored in recurso outlives this call.
    static const unsigned char basura[] = {0, 0, 2, 0, 1, 0, 9};
    static const DatosRecurso_t datos = {basura, sizeof(basura), 0};
    recurso->tipoImagen = IMAGEN_CUR;
    recurso->datos = &datos;
}

// Low byte first, as the format stores it; bits above the lower 16 are dropped.
void pon16(std::vector<unsigned char> &b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void pon32(std::vector<unsigned char> &b, uint32_t v)
{
    pon16(b, v & 0xFFFF);
    pon16(b, v >> 16);
}

std::vector<unsigned char> fichero_cursor()
{
    std::vector<unsigned char> dib;
    // Header size 40, width 8 and height 16: in icons and cursors the stored height counts the
    // picture and its mask, so it is twice the 8 visible rows.
    for (uint32_t v : {40u, 8u, 16u})
        pon32(dib, v);
    pon16(dib, 1);
    pon16(dib, 32);
    // Six zero words fill the rest of the header: 12 + 4 + 24 makes the 40 bytes it declares.
    for (int i = 0; i < 6; i++)
        pon32(dib, 0);
    for (int i = 0; i < 64; i++)
        pon32(dib, 0xFF00FF00u);
    // Eight mask pixels take one byte, padded to 4 per row. With all bits 0 no pixel is masked
    // out. The whole block is 40 + 256 + 32 = 328 bytes.
    dib.resize(dib.size() + 8 * 4, 0); // the AND mask
    std::vector<unsigned char> b;
    pon16(b, 0);
    // Type 2 marks a cursor. It also changes the meaning of two entry fields below: where an icon
    // has planes and bits per pixel, a cursor has its hot spot.
    pon16(b, 2);
    pon16(b, 1);
    b.push_back(8);
    b.push_back(8);
    b.push_back(0);
    b.push_back(0);
    pon16(b, 3);
    pon16(b, 5);
    pon32(b, (uint32_t)dib.size());
    // Offset of the bitmap from the start of the file: 6 bytes of header plus one entry of 16.
    pon32(b, 22);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

} // namespace

TEST_F(ImagenDibujoTest, CursorsOfResourcesKeepTheHotSpot)
{
    // The bytes have to be in place before the next line takes their address; assigning g_cursor
    // afterwards could leave the record pointing at freed memory.
    g_cursor = fichero_cursor();
    g_datos_cursor = {g_cursor.data(), g_cursor.size(), 0};
    HCURSOR cursor = static_cast<HCURSOR>(imagen_LeeImagen(recurso_cursor));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // GetIconInfo serves icons and cursors alike, and fIcon tells them apart. The hot spot has to
    // be the one in the file, not the centre (4, 4), hence the unequal 3 and 5.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 5u);
    // A monochrome cursor has no colour bitmap, just a mask, so this one is optional here.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyCursor(cursor));

    EXPECT_EQ(imagen_LeeImagen(recurso_danyado), nullptr);
}

TEST_F(ImagenDibujoTest, ImagesOfBitmapsReadTheirPixelsAndGetAFile)
{
    Lienzo l(3, 2);
    HBRUSH rojo = CreateSolidBrush(ROJO);
    // FillRect leaves out the right and bottom edges, so this paints the single pixel (0, 0).
    RECT r = {0, 0, 1, 1};
    FillRect(l.dc(), &r, rojo);
    DeleteObject(rojo);
    // Selected into the given context, and into none.
    struct Caso {
        const char *nombre;
        bool seleccionado;
    } casos[] = {{"selected into the context", true}, {"selected nowhere", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        HBITMAP bitmap = l.bitmap();
        HDC otro = nullptr;
        HBITMAP suelto = nullptr;
        // The second case builds the same 3 x 2 picture in a bitmap that is never selected into a
        // context, though l.dc() is still the one passed to the function under test.
        if (!c.seleccionado) {
            otro = CreateCompatibleDC(nullptr);
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            info.bmiHeader.biWidth = 3;
            // A negative height asks for top-down rows, which makes p[0] the top left pixel.
            info.bmiHeader.biHeight = -2;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            void *bits = nullptr;
            suelto = CreateDIBSection(otro, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(bits, nullptr);
            uint32_t *p = static_cast<uint32_t *>(bits);
            // Pixels in memory are 0x00RRGGBB, so 0xFF0000 is red here and would be blue as a
            // COLORREF. The fourth byte stays 0, yet the checks below expect alpha 255: a bitmap
            // without alpha has to read as opaque.
            for (int i = 0; i < 6; i++)
                p[i] = 0x808080u;
            p[0] = 0xFF0000u;
            bitmap = suelto;
        }
        Imagen_t *imagen = imagen_creaImagenDeBitmap(bitmap, l.dc(), 120);
        ASSERT_NE(imagen, nullptr);
        tamanyo(imagen, 3, 2);
        EXPECT_EQ(imagen_get_tipo(imagen), IMAGEN_BMP);
        EXPECT_EQ(pixel(imagen, 0, 0), 0xFFFF0000u);
        EXPECT_EQ(pixel(imagen, 2, 1), 0xFF808080u);
        ubulong x = 0, y = 0;
        imagen_getResolucionOriginal(imagen, &x, &y);
        EXPECT_EQ(x, 120u);
        // Its file bytes are a bitmap file of the same picture.
        const fichmem_t *bytes = imagen_dameFichMem(imagen);
        ASSERT_NE(bytes, nullptr);
        // The bytes belong to the image and are not freed here; they are used while the image is
        // still alive.
        Imagen_t *leida = imagen_carga_imagen_desde_memoria(bytes, IMAGEN_BMP);
        ASSERT_NE(leida, nullptr);
        EXPECT_EQ(imagen_sonIguales(imagen, leida), CIERTO);
        // Bitmap files store pixels per metre: 120 per inch becomes 4724, which converts back to
        // 119.99. The resolution survives the round trip if the reader rounds, and would be 119 if
        // it truncated.
        imagen_getResolucionOriginal(leida, &x, &y);
        EXPECT_EQ(x, 120u);
        imagen_libera_recursos(imagen);
        imagen_destruye(&leida);
        imagen_destruye(&imagen);
        if (suelto != nullptr) {
            DeleteObject(suelto);
            DeleteDC(otro);
        }
    }
    EXPECT_EQ(imagen_creaImagenDeBitmap(nullptr, l.dc(), 96), nullptr);
}

// A device's image is its bitmap as it is, whatever mapping the device draws
// through; and an image drawn on a device whose y axis runs upward keeps
// every row, the top one on top.
TEST_F(ImagenDibujoTest, DeviceImagesAreTheirBitmapWhateverTheMapping)
{
    // Unequal sides reveal swapped axes, which a square would hide.
    constexpr int W = 5, H = 4;
    // Each pixel gets a colour of its own, so a mirrored or shifted read cannot go unnoticed. The
    // largest values, 40 * 4 + 10 and 50 * 3 + 20, are both 170 and fit in a byte.
    auto color = [](int x, int y) { return RGB(40 * x + 10, 50 * y + 20, 200); };
    struct Caso {
        const char *nombre;
        UBBOOL espejo_x, espejo_y;
    } casos[] = {
        {"plain", FALSO, FALSO}, {"mirrored in x", CIERTO, FALSO}, {"mirrored in y", FALSO, CIERTO},
        {"mirrored in both", CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(W, H, c.espejo_x, c.espejo_y, FALSO);
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        // The device's mapping is put aside while painting, so that (x, y) means that pixel of the
        // bitmap. It is restored before the image is taken, since reading through a mirrored
        // mapping is what the case tests.
        int guardado = SaveDC(hdc);
        SetMapMode(hdc, MM_TEXT);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SetViewportOrgEx(hdc, 0, 0, nullptr);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                HBRUSH brocha = CreateSolidBrush(color(x, y));
                RECT r = {x, y, x + 1, y + 1};
                FillRect(hdc, &r, brocha);
                DeleteObject(brocha);
            }
        RestoreDC(hdc, guardado);
        Imagen_t *imagen = datgraf_dame_imagen_de_datos_graficos(graf, 96);
        ASSERT_NE(imagen, nullptr);
        tamanyo(imagen, W, H);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                COLORREF e = color(x, y);
                // Turns a COLORREF into the order of pixel(): at (0, 0), RGB(10, 20, 200) becomes
                // 0xFF0A14C8.
                EXPECT_EQ(pixel(imagen, x, y), 0xFF000000u | (GetRValue(e) << 16) | (GetGValue(e) << 8) | GetBValue(e))
                    << "(" << x << ", " << y << ")";
            }
        imagen_destruye(&imagen);
        dgrafwin_destruyeConDC(&graf);
    }

    // Four rows of one pixel each, drawn 1:1 over a whole device with y up.
    const unsigned char filas[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 0, 255};
    Imagen_t *franjas = imagen_crea_imagen_de_Bits(32, 1, 4, filas, sizeof(filas), nullptr, 0, 96);
    DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(1, 4, FALSO, CIERTO, FALSO);
    dgrafwin_setOrgCoordAbajoIzda(graf, CIERTO);
    datgraf_dibujaImagen(graf, franjas, 0, 0, 1, 4, 1);
    Imagen_t *leida = datgraf_dame_imagen_de_datos_graficos(graf, 96);
    ASSERT_NE(leida, nullptr);
    const uint32_t esperadas[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu};
    for (int y = 0; y < 4; y++)
        EXPECT_EQ(pixel(leida, 0, y), esperadas[y]) << "row " << y;
    imagen_destruye(&leida);
    dgrafwin_destruyeConDC(&graf);
    imagen_destruye(&franjas);
}

TEST_F(ImagenDibujoTest, CombinedImagesKeepBytesOfTheSamePicture)
{
    Imagen_t *izquierda = cuadro();
    const unsigned char rojo[4] = {0, 0, 255, 255};
    Imagen_t *uno = imagen_crea_imagen_de_Bits(32, 1, 1, rojo, 4, nullptr, 0, 96);
    const unsigned char columna[12] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    Imagen_t *derecha = imagen_crea_imagen_de_Bits(32, 1, 3, columna, 12, nullptr, 0, 96);

    struct Caso {
        const char *nombre;
        Imagen_t *imagen;
        ubulong ancho, alto;
        // Position and expected 0xAARRGGBB. Side by side, the size is 2 + 1 by the larger of 2 and
        // 3, and (0, 2), below the shorter left image, is transparent. In the overlay the
        // uncovered pixel (1, 1) keeps its white colour under alpha 0.
        std::vector<std::pair<std::pair<ubulong, ubulong>, uint32_t>> puntos;
    } casos[] = {
        {"side by side", imagen_dame_concatenada(izquierda, derecha), 3, 3,
         {{{0, 0}, 0xFFFF0000u}, {{2, 0}, 0xFF0000FFu}, {{2, 2}, 0xFF0000FFu}, {{0, 2}, 0u}}},
        {"overlay over the base", imagen_dame_sobrepuesta(izquierda, uno), 2, 2,
         {{{0, 0}, 0xFFFF0000u}, {{1, 0}, 0xFF00FF00u}, {{1, 1}, 0x00FFFFFFu}}},
    };
    // The table owns the combined images made in its initialiser. The reference is not const
    // because destroying an image needs the address of the pointer.
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(c.imagen, nullptr);
        tamanyo(c.imagen, c.ancho, c.alto);
        for (const auto &p : c.puntos)
            EXPECT_EQ(pixel(c.imagen, p.first.first, p.first.second), p.second);
        const fichmem_t *bytes = imagen_dameFichMem(c.imagen);
        ASSERT_NE(bytes, nullptr);
        // The type is asked of the image, so the test does not depend on which format the
        // combination chose for its bytes.
        Imagen_t *leida = imagen_carga_imagen_desde_memoria(bytes, imagen_get_tipo(c.imagen));
        ASSERT_NE(leida, nullptr);
        EXPECT_EQ(imagen_sonIguales(c.imagen, leida), CIERTO);
        imagen_destruye(&leida);
        imagen_destruye(&c.imagen);
    }
    // The loop holds copies of the pointers, so izquierda, uno and derecha are not updated by it
    // and must not be used afterwards.
    for (Imagen_t *i : {izquierda, uno, derecha})
        imagen_destruye(&i);
}

TEST_F(ImagenDibujoTest, PredefinedImagesOfEachKind)
{
    // Size 0 x 0 stands for the default of 32 x 32, and 48 x 24 shows that the sides need not be
    // equal. A kind of 4 and sides of 40000 have to give no image.
    struct Caso {
        ubulong tipo, ancho, alto;
        bool hay;
        ubulong anchoEsperado, altoEsperado;
    } casos[] = {
        {IMAGEN_PREDEFINIDA_INFORMACION, 0, 0, true, 32, 32},
        {IMAGEN_PREDEFINIDA_AVISO, 16, 16, true, 16, 16},
        {IMAGEN_PREDEFINIDA_ERROR, 48, 24, true, 48, 24},
        {IMAGEN_PREDEFINIDA_PREGUNTA, 32, 32, true, 32, 32},
        {4, 32, 32, false, 0, 0},
        {IMAGEN_PREDEFINIDA_ERROR, 40000, 40000, false, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        Imagen_t *imagen = imagen_creaPredefinida(c.tipo, c.ancho, c.alto);
        EXPECT_EQ(imagen != nullptr, c.hay);
        // Also covers an image that is missing against expectation: the line above has already
        // reported it, and the checks below need a valid pointer.
        if (imagen == nullptr)
            continue;
        tamanyo(imagen, c.anchoEsperado, c.altoEsperado);
        EXPECT_EQ(pixel(imagen, 0, 0) >> 24, 0u) << "corner transparent";
        // Half way across and a quarter of the way down: (24, 6) in the 48 x 24 case.
        EXPECT_EQ(pixel(imagen, c.anchoEsperado / 2, c.altoEsperado / 4) >> 24, 255u) << "disc opaque";
        imagen_destruye(&imagen);
    }
    // The error disc is red, the warning amber, information blue.
    Imagen_t *error = imagen_creaPredefinida(IMAGEN_PREDEFINIDA_ERROR, 32, 32);
    EXPECT_EQ(imagen_dame_color_fondo_rgb(error), 0x000000u) << "top left pixel transparent black";
    // The mask drops alpha and compares the colour alone. The point is on the middle row, a
    // quarter of the way in from the left.
    EXPECT_EQ(pixel(error, 8, 16) & 0xFFFFFFu, 0xE81123u);
    imagen_destruye(&error);
}

TEST_F(ImagenDibujoTest, BackgroundColourIsTheTopLeftPixel)
{
    Imagen_t *imagen = cuadro();
    // The result is a COLORREF, so red is 0x0000FF and not the 0xFF0000 that pixel() would show.
    EXPECT_EQ(imagen_dame_color_fondo_rgb(imagen), (ubulong)RGB(255, 0, 0));
    imagen_destruye(&imagen);
}

TEST_F(ImagenDibujoTest, CompactAndWebFormsArePng)
{
    // The calls below go straight to the implementation's table, which takes the inner object
    // (bitmap->imagen) and not the Imagen_t around it.
    const ImagenImpl_t *tabla = tk_getImplementacionImagen();
    std::vector<unsigned char> pixels(200 * 100 * 4, 0);
    // Every pixel becomes opaque green of 200, that is 0xFF00C800. In a single colour, scaling
    // changes nothing, so the pixel can be compared exactly at each size.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 1] = 200;
        pixels[i + 3] = 255;
    }
    Imagen_t *bitmap = imagen_crea_imagen_de_Bits(32, 200, 100, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
    ASSERT_NE(bitmap, nullptr);

    // Compressed: a PNG of the same picture; a PNG does not compress further.
    Imagen_t *png = tabla->comprime(bitmap->imagen, FALSO, CIERTO);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(imagen_get_tipo(png), IMAGEN_PNG);
    EXPECT_EQ(imagen_sonIguales(png, bitmap), CIERTO);
    EXPECT_EQ(tabla->comprime(png->imagen, FALSO, CIERTO), nullptr);

    // RTF takes the PNG's own bytes.
    fichmem_t *rtf = imagen_dameFichMemImagenParaRTF(png);
    ASSERT_NE(rtf, nullptr);
    EXPECT_EQ(fichmem_sonIguales(rtf, imagen_dameFichMem(png)), CIERTO);
    fichmem_destruye(&rtf);
    rtf = imagen_dameFichMemImagenParaRTF(bitmap);
    ASSERT_NE(rtf, nullptr);
    // The escape \x89 ends at the P, which is no hexadecimal digit, so the literal begins with the
    // four bytes compared here.
    EXPECT_EQ(std::memcmp(fichmem_datos(rtf), "\x89PNG", 4), 0);
    fichmem_destruye(&rtf);

    // The picture shrinks until both limits hold and keeps its proportions: for 100 x 10 the
    // factors are 0.5 and 0.1, the smaller wins, and 200 x 100 becomes 20 x 10. Limits above the
    // size leave it alone.
    struct Caso {
        ubulong anchoMax, altoMax, ancho, alto;
    } casos[] = {
        {UB_ULONG_MAX, UB_ULONG_MAX, 200, 100},
        {300, 300, 200, 100},
        {100, UB_ULONG_MAX, 100, 50},
        {UB_ULONG_MAX, 20, 40, 20},
        {100, 10, 20, 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.anchoMax) + " x " + std::to_string(c.altoMax));
        // The preparation changes the image in place, so each case works on its own copy and png
        // stays at 200 x 100.
        Imagen_t *web = imagen_copia(png);
        tabla->preparaParaWeb(web->imagen, c.anchoMax, c.altoMax);
        tamanyo(web, c.ancho, c.alto);
        EXPECT_EQ(pixel(web, 0, 0), 0xFF00C800u);
        // The bytes are those of the adapted picture.
        Imagen_t *leida = imagen_carga_imagen_desde_memoria(imagen_dameFichMem(web), IMAGEN_PNG);
        ASSERT_NE(leida, nullptr);
        tamanyo(leida, c.ancho, c.alto);
        imagen_destruye(&leida);
        imagen_destruye(&web);
    }
    imagen_destruye(&png);
    imagen_destruye(&bitmap);
}

// An enhanced metafile becomes an image of its bounds, drawn on white, that
// keeps the metafile's bytes; an empty picture gives none.
TEST_F(ImagenDibujoTest, ImagesOfEnhancedMetafilesAreDrawnAtTheirBoundsOnWhite)
{
    // No file name keeps the metafile in memory, and no frame rectangle leaves the bounds to be
    // worked out from what is drawn.
    HDC grabacion = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(grabacion, nullptr);
    HBRUSH rojo = CreateSolidBrush(ROJO);
    RECT r = {12, 7, 16, 9}; // bounds (12, 7) to (15, 8)
    FillRect(grabacion, &r, rojo);
    SelectObject(grabacion, GetStockObject(BLACK_PEN));
    MoveToEx(grabacion, 12, 12, nullptr);
    // LineTo does not paint its end point, so the last black pixel is (19, 12), although the
    // bounds reach 20.
    LineTo(grabacion, 20, 12); // bounds now to (20, 12)
    HENHMETAFILE metafile = CloseEnhMetaFile(grabacion);
    DeleteObject(rojo);
    ASSERT_NE(metafile, nullptr);

    Imagen_t *imagen = imagen_crea_de_enhmetafile(metafile);
    ASSERT_NE(imagen, nullptr);
    // Both ends of the bounds count: 20 - 12 + 1 = 9 wide and 12 - 7 + 1 = 6 high. Image pixel (x,
    // y) is metafile point (x + 12, y + 7), so (3, 1) is (15, 8), the last red one, and (7, 5) is
    // (19, 12), the end of the line.
    tamanyo(imagen, 9, 6);
    EXPECT_EQ(imagen_get_tipo(imagen), IMAGEN_EMF);
    EXPECT_EQ(pixel(imagen, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(imagen, 3, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(imagen, 4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(imagen, 0, 5), 0xFF000000u);
    EXPECT_EQ(pixel(imagen, 7, 5), 0xFF000000u);
    EXPECT_EQ(pixel(imagen, 5, 3), 0xFFFFFFFFu);
    const fichmem_t *bytes = imagen_dameFichMem(imagen);
    ASSERT_NE(bytes, nullptr);
    // The first call, without a buffer, answers the size; the second fills the vector.
    std::vector<BYTE> originales(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(originales.size()), originales.data());
    // An ASSERT, because the comparison that follows reads originales.size() bytes from both
    // buffers.
    ASSERT_EQ(fichmem_tamanyo(bytes), originales.size());
    EXPECT_EQ(std::memcmp(fichmem_datos(bytes), originales.data(), originales.size()), 0);
    imagen_destruye(&imagen);
    DeleteEnhMetaFile(metafile);

    // Closed with nothing drawn, the metafile has no bounds to give an image a size. The handle
    // still has to be deleted by the caller.
    HDC vacia = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HENHMETAFILE nada = CloseEnhMetaFile(vacia);
    EXPECT_EQ(imagen_crea_de_enhmetafile(nada), nullptr);
    DeleteEnhMetaFile(nada);
}
