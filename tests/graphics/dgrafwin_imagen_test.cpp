// Images on the GDI device (scaled, upright on y-up devices, clipped and
// rotated), the saved background, the device's bitmap as an image, point
// clouds (projection, per-pixel deduplication, thinning, the interruption
// poll) and meshes (facing rules, edge flags, checked indices), drawn on
// memory devices with an image implementation of the test's own.
#include "toolkit/vst_test_toolkit.h"

#include "graphics/datgraf_int.h"
#include "graphics/imagen.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <string>
#include <vector>

namespace {

// ---- An image implementation over pixel arrays, drawing with FillRect ----

struct Pixeles {
    // The array p must hold ancho * alto colours, because en() computes y * ancho + x without
    // checking limits.
    ubulong ancho, alto;
    std::vector<COLORREF> p; // rows top-down
    COLORREF en(ubulong x, ubulong y) const { return p[y * ancho + x]; }
};

// The library sees only an opaque handle. The cast holds because the handles made here, in
// f_copia, f_creaDeBitmap and imagen(), all point to a Pixeles.
const Pixeles *de(const ImagenNativa_t *nat) { return reinterpret_cast<const Pixeles *>(nat); }

// Log of the calls that reach the implementation, one string each with its arguments. Tests
// compare it in order, so it must be cleared between cases.
std::vector<std::string> g_diario;

void f_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    *ancho = de(nat)->ancho;
    *alto = de(nat)->alto;
}
ImagenNativa_t *f_copia(const ImagenNativa_t *nat)
{
    // A full copy of the pixels, so that each handle can be destroyed on its own.
    return reinterpret_cast<ImagenNativa_t *>(new Pixeles(*de(nat)));
}
void f_destruye(ImagenNativa_t **nat)
{
    // Must match the new Pixeles of the functions that create handles. Clearing the caller's
    // pointer makes a second call harmless, as deleting null does nothing.
    delete reinterpret_cast<Pixeles *>(*nat);
    *nat = nullptr;
}
// Each source pixel fills its share of the box, in the context's logical units.
void f_dibuja_escalado(const ImagenNativa_t *nat, void *dc, ublong x, ublong y, ublong w, ublong h, UBBOOL transp,
                       ubulong color, UBBOOL, ubulong modo)
{
    // Logged before drawing with the values as received, so tests can tell a changed box from a
    // changed image.
    g_diario.push_back("escalado " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                       std::to_string(h) + " " + std::to_string(modo));
    const Pixeles *img = de(nat);
    for (ubulong sy = 0; sy < img->alto; sy++)
        for (ubulong sx = 0; sx < img->ancho; sx++) {
            // Pixels of the transparent colour are skipped, which leaves the destination as it
            // was.
            if (transp == CIERTO && img->en(sx, sy) == color)
                continue;
            // Multiplying before dividing makes each cell end exactly where the next begins, with
            // no gaps or overlaps. With 4 rows in a box at y = 2 of height 8, row 0 covers 2 to 4
            // and row 1 covers 4 to 6; 2 rows in height 3 at y = 0 would give 0 to 1 and 1 to 3.
            RECT r = {(LONG)(x + (ublong)sx * w / (ublong)img->ancho), (LONG)(y + (ublong)sy * h / (ublong)img->alto),
                      (LONG)(x + (ublong)(sx + 1) * w / (ublong)img->ancho),
                      (LONG)(y + (ublong)(sy + 1) * h / (ublong)img->alto)};
            HBRUSH b = CreateSolidBrush(img->en(sx, sy));
            FillRect((HDC)dc, &r, b);
            DeleteObject(b);
        }
}
void f_dibuja_rotado(const ImagenNativa_t *, void *ctx, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3,
                     ublong y3)
{
    // Nothing is painted. The log tells only whether a context came, since its value differs from
    // run to run.
    g_diario.push_back(std::string("rotado ") + (ctx != nullptr ? "ctx " : "NULL ") + std::to_string(x1) + " " +
                       std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) + " " +
                       std::to_string(x3) + " " + std::to_string(y3));
}
// The test must set this before drawing, because the log then says "dc" instead of an address that
// could not be compared.
void *g_dc_esperado = nullptr;
void f_dibuja_con_recorte(const ImagenNativa_t *, void *dc, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5,
                          ublong v6, ublong v7, ublong v8, UBBOOL transp, ubulong color, ubulong modo)
{
    std::string s = std::string("recorte ") + (dc == g_dc_esperado ? "dc" : "?");
    for (ublong v : {v1, v2, v3, v4, v5, v6, v7, v8})
        s += " " + std::to_string(v);
    // Numbers are logged in decimal, so the colour 0x123456 appears as 1193046.
    s += " " + std::to_string(transp) + " " + std::to_string(color) + " " + std::to_string(modo);
    g_diario.push_back(s);
}
// The bitmap's pixels in device order, read through its context.
Imagen_t *f_creaDeBitmap(void *bitmap, void *dc, ubulong resolucion)
{
    g_diario.push_back("creaDeBitmap " + std::to_string(resolucion));
    BITMAP bm = {};
    // Checked before allocating, so a handle that is not a bitmap gives nullptr and leaks nothing.
    if (GetObjectA((HGDIOBJ)bitmap, sizeof bm, &bm) == 0)
        return nullptr;
    auto *px = new Pixeles{(ubulong)bm.bmWidth, (ubulong)bm.bmHeight, {}};
    // The context's state is saved because the next lines replace its mapping mode and origins.
    // With MM_TEXT and zero origins, GetPixel takes plain device coordinates even on a y-up
    // device.
    int guardado = SaveDC((HDC)dc);
    SetMapMode((HDC)dc, MM_TEXT);
    SetViewportOrgEx((HDC)dc, 0, 0, NULL);
    SetWindowOrgEx((HDC)dc, 0, 0, NULL);
    // The outer loop runs over rows from the top, the order that Pixeles::en expects.
    for (LONG y = 0; y < bm.bmHeight; y++)
        for (LONG x = 0; x < bm.bmWidth; x++)
            px->p.push_back(GetPixel((HDC)dc, x, y));
    RestoreDC((HDC)dc, guardado);
    ImagenNativa_t *nat = reinterpret_cast<ImagenNativa_t *>(px);
    return imagen_crea_interna(&nat);
}

// COLORREF order, with red in the low byte.
const COLORREF k_ROJO = 0x0000FF, k_VERDE = 0x00FF00, k_AZUL = 0xFF0000, k_BLANCO = 0xFFFFFF, k_NEGRO = 0;

// A device pixel, whatever the mapping mode of the context.
COLORREF pixel(HDC hdc, int x, int y)
{
    int guardado = SaveDC(hdc);
    SetMapMode(hdc, MM_TEXT);
    SetViewportOrgEx(hdc, 0, 0, NULL);
    SetWindowOrgEx(hdc, 0, 0, NULL);
    COLORREF c = GetPixel(hdc, x, y);
    // Reading must not disturb the test, so the device gets back its own mapping for whatever is
    // drawn next.
    RestoreDC(hdc, guardado);
    return c;
}

// The colour of (x, y) ends up at index y * ancho + x, so two equal vectors mean two identical
// bitmaps.
std::vector<COLORREF> todos(HDC hdc, int ancho, int alto)
{
    std::vector<COLORREF> v;
    for (int y = 0; y < alto; y++)
        for (int x = 0; x < ancho; x++)
            v.push_back(pixel(hdc, x, y));
    return v;
}

// The right and bottom edges are excluded, so RECT{0, 0, 1, 1} paints one pixel. The rectangle is
// in the context's logical units.
void rellena(HDC hdc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

// Replaces the shared table of image operations with the functions above for the length of each
// test, and keeps the message queue empty before and after.
class DGrafWinImagenTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_diario.clear();
        // Copied by value before the table is overwritten, so that TearDown can put back what was
        // there for other tests.
        guardada_ = *tk_getImplementacionImagen();
        // The slots are positional, so a function has to keep its exact place in the list.
        // Operations left at nullptr have no implementation here, and tests must not reach them.
        ImagenImpl_t *tabla = imagen_creaImpl(
            f_getDimension, nullptr, nullptr, f_copia, f_destruye, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, f_dibuja_escalado, f_dibuja_rotado,
            f_dibuja_con_recorte, nullptr, nullptr, nullptr, nullptr, f_creaDeBitmap, nullptr, nullptr, nullptr,
            nullptr, nullptr);
        *tk_getImplementacionImagen() = *tabla;
        // The table's contents have already been copied into the shared one, so the block itself
        // can be freed.
        spy_free(tabla);
        // A mouse message left over from earlier could interrupt a point cloud while it is being
        // drawn.
        vacia_cola();
    }
    void TearDown() override
    {
        vacia_cola();
        *tk_getImplementacionImagen() = guardada_;
        VstTestToolkit::TearDown();
    }

    static void vacia_cola()
    {
        MSG m;
        // The loop ends when the queue holds no more messages for this thread. The messages are
        // dropped, not dispatched.
        while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
        }
    }
    static BOOL publica(UINT msg, WPARAM wp)
    {
#ifdef _WIN32
        // With no window the message goes to the calling thread's queue, where the drawing code's
        // poll can see it.
        return PostMessageA(NULL, msg, wp, 0);
#else
        return vstwin32_publica_mensaje(NULL, msg, wp, 0);
#endif
    }

    // An image of rows of colours, top row first.
    static Imagen_t *imagen(const std::vector<std::vector<COLORREF>> &filas)
    {
        // The width comes from the first row, so there must be at least one row and all of them
        // must be equally long.
        auto *px = new Pixeles{(ubulong)filas[0].size(), (ubulong)filas.size(), {}};
        for (const auto &f : filas)
            px->p.insert(px->p.end(), f.begin(), f.end());
        ImagenNativa_t *nat = reinterpret_cast<ImagenNativa_t *>(px);
        return imagen_crea_interna(&nat);
    }

    ImagenImpl_t guardada_;
};

// ---- Images ----

// Upright on screen: with the y axis running upward the device draws a
// turned copy, so the image's top rows still show at the top.
TEST_F(DGrafWinImagenTest, ScaledImagesAreUprightOnScreen)
{
    struct Caso {
        const char *nombre;
        UBBOOL espejo_y, origen_abajo;
        // With y down, the box covers device rows 2 to 9, red in 2 to 5 and blue in 6 to 9. With y
        // up, logical 2 to 10 falls at about device rows 6 to 13, so rows 8 and 11 lie on either
        // side of its middle.
        int fila_alta, fila_baja; // device rows well inside the upper and lower half of the box
        COLORREF arriba, abajo;
    } casos[] = {
        {"y down", FALSO, FALSO, 3, 8, k_ROJO, k_AZUL},
        {"y up, device says so", CIERTO, CIERTO, 8, 11, k_ROJO, k_AZUL},
        {"y up, device not told", CIERTO, FALSO, 8, 11, k_AZUL, k_ROJO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosGraficos_t *graf = dgrafwin_crea_temporal_ex(16, 16, FALSO, c.espejo_y, FALSO);
        // Independent of the mirrored mapping chosen on creation: the third case mirrors y without
        // setting this and gets the image upside down.
        dgrafwin_setOrgCoordAbajoIzda(graf, c.origen_abajo);
        Imagen_t *img = imagen({{k_ROJO, k_ROJO}, {k_ROJO, k_ROJO}, {k_AZUL, k_AZUL}, {k_AZUL, k_AZUL}});
        datgraf_dibujaImagen(graf, img, 2, 2, 4, 8, 1);
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        EXPECT_EQ(pixel(hdc, 3, c.fila_alta), c.arriba);
        EXPECT_EQ(pixel(hdc, 3, c.fila_baja), c.abajo);
        // The box spans columns 2 to 5, so columns 0 and 7 must keep the background.
        EXPECT_EQ(pixel(hdc, 0, c.fila_alta), k_BLANCO);
        EXPECT_EQ(pixel(hdc, 7, c.fila_baja), k_BLANCO);
        // The logged box is the same in all three cases, so the turning shows in the image's
        // pixels and not in the coordinates.
        EXPECT_EQ(g_diario.back(), "escalado 2 2 4 8 1");
        imagen_destruye(&img);
        dgrafwin_destruyeConDC(&graf);
        g_diario.clear();
    }
}

TEST_F(DGrafWinImagenTest, ClippedAndRotatedImagesGoToTheImplementationUnchanged)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(8, 8);
    // Set before any drawing so that f_dibuja_con_recorte can recognise the device's context.
    g_dc_esperado = dgrafwin_HDC(graf);
    Imagen_t *img = imagen({{k_ROJO}});
    imagen_setTransparente(img, CIERTO, 0x123456);
    datgraf_dibujaImagenConRecorte(graf, img, 1, -2, 3, 4, 5, 6, 7, 8);
    datgraf_dibujaImagenRotadaDado3Puntos(graf, img, 10, 20, 30, -40, 50, 60);
    // After the eight coordinates come the transparent flag 1, the colour 0x123456 in decimal and
    // the drawing mode 1, which the caller never passed. The negative values show that signs
    // survive the trip.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"recorte dc 1 -2 3 4 5 6 7 8 1 1193046 1",
                                                  "rotado ctx 10 20 30 -40 50 60"}));
    imagen_destruye(&img);
    dgrafwin_destruyeConDC(&graf);
}

TEST_F(DGrafWinImagenTest, DeviceBitmapBecomesAnImage)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(3, 2);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    // One red pixel in the top left corner and one blue in the bottom right of a 3 x 2 bitmap make
    // a flip or a swap of the axes visible.
    rellena(hdc, RECT{0, 0, 1, 1}, k_ROJO);
    rellena(hdc, RECT{2, 1, 3, 2}, k_AZUL);
    Imagen_t *img = datgraf_dame_imagen_de_datos_graficos(graf, 72);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(g_diario, std::vector<std::string>{"creaDeBitmap 72"});
    ubulong w = 0, h = 0;
    imagen_getDimension(img, &w, &h);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    // Drawn back at its size on a fresh device, it gives the same pixels.
    DatosGraficos_t *otro = dgrafwin_crea_temporal(3, 2);
    datgraf_dibujaImagen(otro, img, 0, 0, 3, 2, 1);
    EXPECT_EQ(todos((HDC)dgrafwin_HDC(otro), 3, 2), todos(hdc, 3, 2));
    // Two blank devices would also compare equal, so this confirms that the source still holds
    // what was painted.
    EXPECT_EQ(pixel(hdc, 0, 0), k_ROJO);
    imagen_destruye(&img);
    dgrafwin_destruyeConDC(&otro);
    dgrafwin_destruyeConDC(&graf);
}

// ---- Saved background ----

TEST_F(DGrafWinImagenTest, SavedBackgroundComesBackPixelIdentical)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(16, 12);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    // Each column has its own colour, which reveals a sideways shift on restoring. The black block
    // painted next adds a change between rows.
    for (int i = 0; i < 16; i++)
        rellena(hdc, RECT{i, 0, i + 1, 12}, RGB(i * 16, 255 - i * 8, (i * 37) % 256));
    rellena(hdc, RECT{3, 3, 9, 5}, k_NEGRO);
    const std::vector<COLORREF> antes = todos(hdc, 16, 12);
    struct Caso {
        // The last case starts at (12, 8) with size 10 x 10 and so runs past the 16 x 12 device;
        // the part inside must still come back.
        ublong x, y, ancho, alto;
    } casos[] = {{2, 2, 8, 6}, {0, 0, 16, 12}, {10, 7, 1, 1}, {12, 8, 10, 10}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.ancho << "x" << c.alto);
        void *fondo = nullptr;
        datgraf_guardaFondo(graf, &fondo, c.x, c.y, c.ancho, c.alto);
        ASSERT_NE(fondo, nullptr);
        // Saving again releases the first bitmap and keeps the new one.
        datgraf_guardaFondo(graf, &fondo, c.x, c.y, c.ancho, c.alto);
        ASSERT_NE(fondo, nullptr);
        // Covers the whole saved rectangle, so any pixel that is not restored stays green and
        // breaks the comparison.
        rellena(hdc, RECT{(LONG)c.x, (LONG)c.y, (LONG)(c.x + c.ancho), (LONG)(c.y + c.alto)}, k_VERDE);
        datgraf_reponerFondo(graf, fondo, c.x, c.y, c.ancho, c.alto);
        EXPECT_EQ(todos(hdc, 16, 12), antes);
    }
    dgrafwin_destruyeConDC(&graf);
}

// ---- Point clouds ----

struct Nubes {
    // Builds the cloud list as the device expects it, arrays of pointers, while these vectors keep
    // the clouds and points alive. It must outlive the drawing call.
    std::vector<DatGrafNube_t *> nubes;
    ArrPuntero *lista = arr_CreaPuntero(0);
    std::vector<std::vector<DatGrafPuntoNube_t>> puntos;

    DatGrafNube_t *anade(UBBOOL visible, UBBOOL uniforme, ubulong color, std::vector<DatGrafPuntoNube_t> ps)
    {
        // The cloud's array stores pointers into this inner vector. When the outer one grows, the
        // inner vectors are moved with their buffers, so the earlier pointers stay valid; adding
        // points to an inner vector afterwards could break them.
        puntos.push_back(std::move(ps));
        auto *n = new DatGrafNube_t{visible, uniforme, color, arr_CreaPuntero(0)};
        for (DatGrafPuntoNube_t &p : puntos.back())
            arr_AppendPunteroConTipo(n->puntos, &p, DatGrafPuntoNube_t);
        nubes.push_back(n);
        arr_AppendPunteroConTipo(lista, n, DatGrafNube_t);
        return n;
    }
    ~Nubes()
    {
        for (DatGrafNube_t *n : nubes) {
            // Releases just the pointer array. The points belong to the vectors or to the test
            // itself.
            arr_DestruyePuntero(&n->puntos);
            delete n;
        }
        arr_DestruyePuntero(&lista);
    }
};

// One metre per pixel over a window of 0..19 metres: (x, y) in metres is the
// pixel (x, 19 - y) of a 20 x 20 device.
const DatGrafEscalaVista_t k_ESCALA_20 = {0., 0., 19., 19., 1., 0, 0};

TEST_F(DGrafWinImagenTest, CloudPointsLandOnTheirPixelsOnce)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(20, 20);
    HDC hdc = (HDC)dgrafwin_HDC(graf);
    // XOR: a pixel drawn twice would come back white.
    SetROP2(hdc, R2_XORPEN);
    Nubes n;
    // This cloud is not uniform, so its points use their own colours and not the cloud's. (5.2,
    // 7.1) falls on the same pixel as (5, 7), which is (5, 19 - 7) = (5, 12).
    n.anade(CIERTO, FALSO, k_ROJO,
            {{0.f, 0.f, 0.f, 0x0000FF},
             {5.f, 7.f, 0.f, 0x00FF00},
             {5.2f, 7.1f, 0.f, 0x00FF00}, // the same pixel again
             {9.f, 9.f, 0.f, 0x0000FF},
             {5.f, 7.f, 0.f, 0x00FF00}, // that pixel later on
             {-1.f, 3.f, 0.f, 0x0000FF},  // outside the window
             {3.f, 25.f, 0.f, 0x0000FF}});
    // An invisible cloud: its pixel (1, 18) must stay white.
    n.anade(FALSO, FALSO, k_ROJO, {{1.f, 1.f, 0.f, 0x000000}});
    // A uniform cloud paints 0x808080 whatever its points say. Its (9, 9) was already drawn by the
    // first cloud and must be skipped, so deduplication spans the clouds of one call.
    n.anade(CIERTO, CIERTO, 0x808080, {{2.f, 2.f, 0.f, 0x000000}, {9.f, 9.f, 0.f, 0x000000}});
    datgraf_dibuja_nubes_puntos_3Dcons(graf, &k_ESCALA_20, n.lista);
    struct Esperado {
        int x, y;
        COLORREF c;
    } esperados[] = {
        {0, 19, 0x0000FF ^ k_BLANCO}, {5, 12, 0x00FF00 ^ k_BLANCO}, {9, 10, 0x0000FF ^ k_BLANCO},
        {2, 17, 0x808080 ^ k_BLANCO}, {1, 18, k_BLANCO}, {3, 16, k_BLANCO},
    };
    for (const Esperado &e : esperados)
        EXPECT_EQ(pixel(hdc, e.x, e.y), e.c) << e.x << "," << e.y;
    int cambiados = 0;
    for (COLORREF c : todos(hdc, 20, 20))
        cambiados += c != k_BLANCO;
    // The four are (0, 19), (5, 12), (9, 10) and (2, 17). Counting over the whole device also
    // catches points drawn in places that are not probed.
    EXPECT_EQ(cambiados, 4);
    dgrafwin_destruyeConDC(&graf);
}

// Above a million points at 0.01 m a pixel or coarser, every k-th point is
// visited and only even pixels are drawn.
TEST_F(DGrafWinImagenTest, LargeCloudsAreThinnedAtCoarseScales)
{
    struct Caso {
        double metros;
        // At 0.05 m a pixel, visiting every second point would reach columns 0, 3, 6, 9 and so on,
        // of which the even ones remain: 0, 6, 12, 18, 24. At 0.005 m the cloud is just as large
        // but the scale is fine, so all 20 columns appear, up to 19 + 9 = 28.
        std::vector<int> columnas; // pixels drawn on row 18
    } casos[] = {
        {0.05, {0, 6, 12, 18, 24}},
        {0.005, {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 24, 25, 27, 28}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.metros);
        DatosGraficos_t *graf = dgrafwin_crea_temporal(40, 20);
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        // Point j < 20 falls on column j + j / 2 of row 18; the other
        // 2,499,980 points lie outside the window.
        std::vector<DatGrafPuntoNube_t> ps;
        for (int j = 0; j < 20; j++)
            ps.push_back({(float)((j + j / 2) * c.metros), (float)(1 * c.metros), 0.f, k_NEGRO});
        Nubes n;
        DatGrafNube_t *nube = n.anade(CIERTO, FALSO, 0, ps);
        // A single point stands for all the outside ones, as the array holds only its address. It
        // has to stay alive until the drawing is done.
        DatGrafPuntoNube_t fuera = {-1000.f, -1000.f, 0.f, k_NEGRO};
        for (int j = 20; j < 2500000; j++)
            arr_AppendPunteroConTipo(nube->puntos, &fuera, DatGrafPuntoNube_t);
        // Columns 0 to 39 and rows 0 to 19 span 39 and 19 steps of one pixel, which keeps a
        // point's column equal to its x divided by the scale.
        DatGrafEscalaVista_t escala = {0., 0., 39 * c.metros, 19 * c.metros, c.metros, 0, 0};
        datgraf_dibuja_nubes_puntos_3Dcons(graf, &escala, n.lista);
        std::vector<int> columnas;
        for (int x = 0; x < 40; x++)
            if (pixel(hdc, x, 18) == k_NEGRO)
                columnas.push_back(x);
        EXPECT_EQ(columnas, c.columnas);
        dgrafwin_destruyeConDC(&graf);
    }
}

TEST_F(DGrafWinImagenTest, PanningOrZoomingStopsALongCloud)
{
    struct Caso {
        UINT mensaje;
        WPARAM wp;
        // Moving the mouse alone must not stop the drawing; it takes the middle button held down,
        // or the wheel.
        bool se_para;
    } casos[] = {
        {0, 0, false},
        {WM_MOUSEMOVE, 0, false},
        {WM_MOUSEMOVE, MK_MBUTTON, true},
        {WM_MOUSEWHEEL, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.mensaje << " " << c.wp);
        // Each case starts from an empty queue, because the message of the one before is
        // deliberately left there.
        vacia_cola();
        if (c.mensaje != 0) {
            // Posted before drawing, since the poll happens inside the drawing call on this same
            // thread.
            ASSERT_TRUE(publica(c.mensaje, c.wp));
        }
        DatosGraficos_t *graf = dgrafwin_crea_temporal(200, 100);
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        // 20,000 distinct pixels: the poll comes after 1000 batches of 10.
        std::vector<DatGrafPuntoNube_t> ps;
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 200; x++)
                ps.push_back({(float)x, (float)y, 0.f, k_NEGRO});
        Nubes n;
        n.anade(CIERTO, FALSO, 0, ps);
        // A second cloud on a pixel the first has already painted, so a complete drawing still
        // counts exactly 20,000.
        n.anade(CIERTO, CIERTO, k_NEGRO, {{0.f, 0.f, 0.f, 0}});
        DatGrafEscalaVista_t escala = {0., 0., 199., 99., 1., 0, 0};
        datgraf_dibuja_nubes_puntos_3Dcons(graf, &escala, n.lista);
        int dibujados = 0;
        for (COLORREF px : todos(hdc, 200, 100))
            dibujados += px == k_NEGRO;
        if (c.se_para) {
            // The first poll comes at 1000 * 10 = 10,000 points, so a stopped drawing has about
            // half the pixels. The margin of 1000 avoids tying the test to the exact moment.
            EXPECT_GT(dibujados, 9000);
            EXPECT_LT(dibujados, 11000);
        } else {
            EXPECT_EQ(dibujados, 20000);
        }
        // The poll took nothing from the queue.
        MSG m;
        // The message must still be there for the program's own loop to handle, and with no
        // message posted the queue must still be empty.
        EXPECT_EQ(PeekMessageA(&m, NULL, 0, 0, PM_NOREMOVE) != FALSE, c.mensaje != 0);
        dgrafwin_destruyeConDC(&graf);
    }
}

// ---- Meshes ----

struct Malla {
    // Vertex i is spread over xs, ys, vectores and aristas at the same index, and primitive k over
    // tipos and indices. The two adding methods keep these arrays in step.
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    ArrPuntero *vectores = arr_CreaPuntero(0);
    ArrBool *aristas = arr_CreaBool(0);
    ArrULong *tipos = arr_CreaULong(0);
    ArrPuntero *indices = arr_CreaPuntero(0);
    // Owns the direction vectors; the vectores array holds only their addresses.
    std::vector<DatGrafVector3D_t *> vs;

    // Appends one entry to each of the four vertex arrays. The direction is (vx, 0, z), so with
    // the default vx its z alone decides whether the vertex faces the viewer.
    void vertice(long x, long y, double z, bool arista = true, double vx = 0.)
    {
        arr_AppendLong(xs, x);
        arr_AppendLong(ys, y);
        vs.push_back(new DatGrafVector3D_t{vx, 0., z});
        arr_AppendPunteroConTipo(vectores, vs.back(), DatGrafVector3D_t);
        arr_AppendBool(aristas, arista ? CIERTO : FALSO);
    }
    // Each primitive gets an index array of its own, which passes to the indices array and is
    // released with it in the destructor.
    void primitiva(ubulong tipo, std::vector<ubulong> ind)
    {
        arr_AppendULong(tipos, tipo);
        ArrULong *a = arr_CreaULong(0);
        for (ubulong i : ind)
            arr_AppendULong(a, i);
        arr_AppendPunteroConTipo(indices, a, ArrULong);
    }
    ~Malla()
    {
        arr_DestruyeLong(&xs);
        arr_DestruyeLong(&ys);
        arr_DestruyePuntero(&vectores);
        // The array of pointers does not release what it points to, so the vectors are deleted
        // here one by one.
        for (auto *v : vs)
            delete v;
        arr_DestruyeBool(&aristas);
        arr_DestruyeULong(&tipos);
        // Destroys each inner ArrULong with its own function as well as the outer array.
        arr_DestruyeEstructurasConTipo(&indices, arr_DestruyeULong, ArrULong);
    }
};

// The square (2, 2)-(12, 12) as a quad a b c d (clockwise on screen); the
// probes are the middles of its sides and of its diagonal a-c.
struct Sonda {
    const char *nombre;
    int x, y;
};
// The order of the probes is that of the trazado values in each case, which are matched by index.
const Sonda k_SONDAS[] = {{"a-b", 7, 2}, {"b-c", 12, 7}, {"c-d", 7, 12}, {"d-a", 2, 7}, {"a-c", 7, 7}};

TEST_F(DGrafWinImagenTest, MeshFacesFacingTheViewerAreDrawn)
{
    struct Caso {
        const char *nombre;
        // A triangle is judged by its three directions together. With zd = -5, the half a b c adds
        // up to 3 and is drawn, while c d a adds up to 1 - 5 + 1 = -3 and is hidden.
        double za, zb, zc, zd;
        ubulong tipo;
        // The vertices are 0 to 3, so 4 is the first index out of range. A bad index drops its own
        // face only: in the case with 99, the first triangle is still drawn.
        std::vector<ubulong> indices;
        // Flag i governs the side that starts at vertex i. With {0, 1, 0, 1}, b-c and d-a are
        // drawn while a-b and c-d are not.
        std::vector<bool> aristas;
        // A quad with both halves visible leaves out the diagonal a-c, but when one half is hidden
        // the diagonal becomes the edge of the other and is drawn. Separate triangles always draw
        // it.
        std::vector<bool> trazado; // a-b, b-c, c-d, d-a, a-c
        double vx = 0.;            // x of every direction
    } casos[] = {
        {"quad, both halves facing", 1, 1, 1, 1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 3}, {1, 1, 1, 1}, {1, 1, 1, 1, 0}},
        {"quad, first half only", 1, 1, 1, -5, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 3}, {1, 1, 1, 1}, {1, 1, 0, 0, 1}},
        {"quad, second half only", 1, -5, 1, 1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 0, 1, 1, 1}},
        {"quad, neither", -1, -1, -1, -1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 3}, {1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {"quad strip takes a b d c", 1, 1, 1, 1, DATGRAF_PRIMITIVA_TIRA_QUADS, {0, 1, 3, 2}, {1, 1, 1, 1},
         {1, 1, 1, 1, 0}},
        {"edge flags", 1, 1, 1, 1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 3}, {0, 1, 0, 1}, {0, 1, 0, 1, 0}},
        {"triangles a b c, c d a", 1, 1, 1, 1, DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2, 2, 3, 0}, {1, 1, 1, 1},
         {1, 1, 1, 1, 1}},
        {"hidden triangle", 1, 1, 1, -5, DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2, 2, 3, 0}, {1, 1, 1, 1},
         {1, 1, 0, 0, 1}},
        {"fan", 1, 1, 1, 1, DATGRAF_PRIMITIVA_ABANICO_TRIANGULOS, {0, 1, 2, 3}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        // Triangles a b d and d b c: the diagonal b-d crosses the middle too.
        {"strip", 1, 1, 1, 1, DATGRAF_PRIMITIVA_TIRA_TRIANGULOS, {0, 1, 3, 2}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        // Directions (1, 0, z): the unit mean's z at -0.00009 is seen, at -0.00011 it is not.
        {"just facing", -0.00009, -0.00009, -0.00009, 1, DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2}, {1, 1, 1, 1},
         {1, 1, 0, 0, 1}, 1.},
        {"just hidden", -0.00011, -0.00011, -0.00011, 1, DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2}, {1, 1, 1, 1},
         {0, 0, 0, 0, 0}, 1.},
        // Indices past the vertices leave their face out.
        {"bad index", 1, 1, 1, 1, DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2, 2, 3, 99}, {1, 1, 1, 1}, {1, 1, 0, 0, 1}},
        {"bad quad", 1, 1, 1, 1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2, 4}, {1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {"short index array", 1, 1, 1, 1, DATGRAF_PRIMITIVA_QUADS, {0, 1, 2}, {1, 1, 1, 1}, {0, 0, 0, 0, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DatosGraficos_t *graf = dgrafwin_crea_temporal(16, 16);
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        datgraf_setTintaRGB(graf, k_NEGRO);
        Malla m;
        // The vertices go in the order a, b, c, d, which gives them the indices 0 to 3 that the
        // cases use.
        m.vertice(2, 2, c.za, c.aristas[0], c.vx);
        m.vertice(12, 2, c.zb, c.aristas[1], c.vx);
        m.vertice(12, 12, c.zc, c.aristas[2], c.vx);
        m.vertice(2, 12, c.zd, c.aristas[3], c.vx);
        m.primitiva(c.tipo, c.indices);
        datgraf_dibujaMesh(graf, m.xs, m.ys, m.vectores, m.aristas, m.tipos, m.indices);
        // The five is the number of probes, and each trazado must have as many values.
        for (size_t i = 0; i < 5; i++)
            EXPECT_EQ(pixel(hdc, k_SONDAS[i].x, k_SONDAS[i].y) == k_NEGRO, c.trazado[i]) << k_SONDAS[i].nombre;
        dgrafwin_destruyeConDC(&graf);
    }
}

TEST_F(DGrafWinImagenTest, MeshPrimitiveKindsAndIndexArraysMustPair)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(16, 16);
    Malla m;
    m.vertice(2, 2, 1);
    m.vertice(12, 2, 1);
    m.vertice(12, 12, 1);
    m.primitiva(DATGRAF_PRIMITIVA_TRIANGULOS, {0, 1, 2});
    // Adds a kind without its index array, leaving two kinds against one array, which must be
    // reported before anything is read out of step.
    arr_AppendULong(m.tipos, DATGRAF_PRIMITIVA_TRIANGULOS);
    EXPECT_ERROR_INTERNO(datgraf_dibujaMesh(graf, m.xs, m.ys, m.vectores, m.aristas, m.tipos, m.indices),
                         "num_primitivas == arr_NumElemsPunteroTD(inds_todas_las_caras, ArrULong)");
    // The counts match again, so the next error comes from the kind itself and not from the
    // pairing.
    arr_BorrarULong(m.tipos, 1);
    arr_SetULong(m.tipos, 0, 3);
    EXPECT_ERROR_INTERNO(datgraf_dibujaMesh(graf, m.xs, m.ys, m.vectores, m.aristas, m.tipos, m.indices), "");
    dgrafwin_destruyeConDC(&graf);
}

} // namespace
