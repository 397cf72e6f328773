// Metafile devices: clipping of what they record, which closer hands the
// metafile to the caller, closing by the device's own kind, and the OpenGL
// hand-over of a memory device. Both targets.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include "graphics/uplangl.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lienzo = VstLienzo;

class DGrafWinMetafile : public VstTestToolkit {
protected:
    void TearDown() override
    {
        uplangl_olvida_salidas();
#ifndef _WIN32
        // Every metafile the library made was deleted or handed over and deleted.
        EXPECT_EQ(vstwin32_metafiles_vivos(), 0);
#endif
        VstTestToolkit::TearDown();
    }
};

TEST_F(DGrafWinMetafile, ClipRectangleLeavesOutWhatIsDrawnOutsideIt)
{
    DatosGraficos_t *graf = dgrafwin_abreEnhMetaFile_con_rectangulo_cliping(10, 10, 110, 60);
    ASSERT_NE(graf, nullptr);
    // A corner mark inside the clip first, so the picture's bounds start at (10, 10).
    datgraf_dibujaRectanguloRelleno(graf, RGB(0, 0, 0), 10, 10, 12, 12);
    datgraf_dibujaRectanguloRelleno(graf, RGB(0, 0, 0), 0, 0, 200, 100);
    HENHMETAFILE h = (HENHMETAFILE)dgrafwin_cierraYDameEnhMetaFile(&graf);
    EXPECT_EQ(graf, nullptr);
    ASSERT_NE(h, nullptr);

    ENHMETAHEADER c = {};
    ASSERT_GT(GetEnhMetaFileHeader(h, sizeof c, &c), 0u);
    Lienzo lienzo(200, 100);
    RECT r = {c.rclBounds.left, c.rclBounds.top, c.rclBounds.right, c.rclBounds.bottom};
    ASSERT_TRUE(PlayEnhMetaFile(lienzo.dc(), h, &r));
    struct {
        LONG x, y;
        bool dibujado;
    } puntos[] = {{10, 10, true}, {109, 59, true}, {60, 35, true}, {9, 35, false}, {110, 35, false},
                  {60, 9, false}, {60, 60, false}, {0, 0, false}, {199, 99, false}};
    for (auto p : puntos) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(lienzo.pixel(p.x, p.y) == 0, p.dibujado);
    }
    EXPECT_TRUE(DeleteEnhMetaFile(h));
}

TEST_F(DGrafWinMetafile, OnlyTheHandingCloserLeavesAMetafileToTheCaller)
{
    struct {
        const char *nombre;
        std::function<DatosGraficos_t *()> abre;
        std::function<void *(DatosGraficos_t **)> cierra; // the handle it hands over, if any
    } casos[] = {
        {"enhanced, handed over", [] { return dgrafwin_abreEnhMetaFile(40, 30); },
         [](DatosGraficos_t **g) { return dgrafwin_cierraYDameEnhMetaFile(g); }},
        {"enhanced, into an image",
         [] { return dgrafwin_abreEnhMetaFile(40, 30); },
         [](DatosGraficos_t **g) {
             Imagen_t *im = dgrafwin_cierraEnhMetaFile(g);
             if (im != NULL)
                 imagen_destruye(&im);
             return (void *)NULL;
         }},
        {"enhanced, discarded", [] { return dgrafwin_abreEnhMetaFile(40, 30); },
         [](DatosGraficos_t **g) {
             dgrafwin_destruyeMetaFile(g);
             return (void *)NULL;
         }},
        {"Windows, into an image",
         [] { return dgrafwin_abreWinMetaFile(40, 30); },
         [](DatosGraficos_t **g) {
             Imagen_t *im = dgrafwin_cierraWinMetaFile(g);
             if (im != NULL)
                 imagen_destruye(&im);
             return (void *)NULL;
         }},
        {"Windows, discarded", [] { return dgrafwin_abreWinMetaFile(40, 30); },
         [](DatosGraficos_t **g) {
             dgrafwin_destruyeMetaFile(g);
             return (void *)NULL;
         }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DatosGraficos_t *graf = caso.abre();
        ASSERT_NE(graf, nullptr);
        ublong v[4];
        datgraf_getLimites(graf, &v[0], &v[1], &v[2], &v[3]);
        EXPECT_EQ(v[2], 40);
        EXPECT_EQ(v[3], 30);
        datgraf_setTintaRGB(graf, RGB(0, 0, 0));
        datgraf_dibujaLinea(graf, 2, 3, 30, 20);
        void *h = caso.cierra(&graf);
        EXPECT_EQ(graf, nullptr);
        if (h != NULL) {
            ENHMETAHEADER c = {};
            EXPECT_GT(GetEnhMetaFileHeader((HENHMETAFILE)h, sizeof c, &c), 0u);
            EXPECT_EQ(c.rclBounds.left, 2);
            EXPECT_EQ(c.rclBounds.top, 3);
            EXPECT_TRUE(DeleteEnhMetaFile((HENHMETAFILE)h));
        }
    }
}

TEST_F(DGrafWinMetafile, ClosingWithTheOtherKindsCloserClosesByTheDeviceKindAndIsRefused)
{
    DatosGraficos_t *win = dgrafwin_abreWinMetaFile(20, 20);
    ASSERT_NE(win, nullptr);
    EXPECT_ERROR_INTERNO_CONTIENE(dgrafwin_cierraYDameEnhMetaFile(&win), "es_windows");
    EXPECT_EQ(win, nullptr);

    DatosGraficos_t *mejorado = dgrafwin_abreEnhMetaFile(20, 20);
    ASSERT_NE(mejorado, nullptr);
    EXPECT_ERROR_INTERNO_CONTIENE(dgrafwin_cierraWinMetaFile(&mejorado), "es_windows");
    EXPECT_EQ(mejorado, nullptr);

    // An empty device (one the system could not make) closes to nothing.
    DatosGraficos_t *vacio = NULL;
    EXPECT_EQ(dgrafwin_cierraYDameEnhMetaFile(&vacio), nullptr);
    EXPECT_EQ(dgrafwin_cierraEnhMetaFile(&vacio), nullptr);
    dgrafwin_destruyeMetaFile(&vacio);
}

TEST_F(DGrafWinMetafile, ClosingADeviceThatRecordsNoMetafileIsRefused)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(10, 10);
    EXPECT_ERROR_INTERNO(dgrafwin_cierraYDameEnhMetaFile(&graf), "dgw->es_metafile == CIERTO");
    EXPECT_NE(graf, nullptr);
    dgrafwin_destruyeConDC(&graf);
}

TEST_F(DGrafWinMetafile, OpenGLOutputGetsTheDeviceContextBackgroundAndValuesSwapped)
{
    DatosGraficos_t *graf = dgrafwin_crea_temporal(10, 10);
    int uno = 1, dos = 2;
    EXPECT_EQ(dgrafwin_abre_salida_opengl_para_dispositivo(graf, &uno, &dos), CIERTO);
    UplanglSalida_t s;
    ASSERT_EQ(uplangl_salida(0, &s), CIERTO);
    EXPECT_EQ(s.vista, &dos);
    EXPECT_EQ(s.escena, &uno);
    EXPECT_EQ(s.hdc, dgrafwin_HDC(graf));
    EXPECT_EQ(s.color_fondo, 0xFFFFFFu);
    EXPECT_EQ(uplangl_salida(1, &s), FALSO);
    dgrafwin_destruyeConDC(&graf);
}

// A Windows metafile context keeps no current pen or brush, so the device
// works from the ones it selected itself. Each drawing runs without an
// internal error on both targets; where the real player exists, the
// picture plays back with the colours the device was given.
TEST_F(DGrafWinMetafile, DrawingOnAWindowsMetafileDeviceKeepsItsPensAndBrushes)
{
    struct Punto {
        LONG x, y;
        COLORREF color;
    };
    struct {
        const char *nombre;
        std::function<void(DatosGraficos_t *)> dibuja;
        std::vector<Punto> puntos; // checked on playback
    } casos[] = {
        {"lines in two inks",
         [](DatosGraficos_t *g) {
             datgraf_setTintaRGB(g, RGB(255, 0, 0));
             datgraf_dibujaLinea(g, 2, 5, 60, 5);
             datgraf_setTintaRGB(g, RGB(0, 0, 255));
             datgraf_dibujaLinea(g, 2, 15, 60, 15);
         },
         {{30, 5, RGB(255, 0, 0)}, {30, 15, RGB(0, 0, 255)}, {30, 10, RGB(255, 255, 255)}}},
        {"a wider pen, then back",
         [](DatosGraficos_t *g) {
             datgraf_setTintaRGB(g, RGB(0, 128, 0));
             datgraf_setAnchoPlumaPixels(g, 5);
             datgraf_dibujaLinea(g, 10, 20, 60, 20);
             datgraf_setAnchoPlumaPixels(g, 1);
             datgraf_dibujaLinea(g, 10, 40, 60, 40);
         },
         {{30, 18, RGB(0, 128, 0)}, {30, 40, RGB(0, 128, 0)}, {30, 38, RGB(255, 255, 255)}}},
        {"filled rectangles in two colours",
         [](DatosGraficos_t *g) {
             datgraf_dibujaRectanguloRelleno(g, RGB(0, 0, 255), 5, 5, 30, 30);
             datgraf_dibujaRectanguloRelleno(g, RGB(255, 0, 0), 40, 5, 70, 30);
         },
         {{15, 15, RGB(0, 0, 255)}, {55, 15, RGB(255, 0, 0)}, {35, 15, RGB(255, 255, 255)}}},
        {"filled circle",
         [](DatosGraficos_t *g) {
             datgraf_setTintaRGB(g, RGB(0, 0, 0));
             datgraf_setFondoRGB(g, RGB(0, 0, 255));
             datgraf_dibujaCirculo(g, 30, 25, 10, CIERTO);
         },
         {{30, 25, RGB(0, 0, 255)}, {5, 5, RGB(255, 255, 255)}}},
        {"saved and restored state",
         [](DatosGraficos_t *g) {
             datgraf_setTintaRGB(g, RGB(255, 0, 0));
             datgraf_guardar_datos_dispositivo(g);
             datgraf_setTintaRGB(g, RGB(0, 0, 255));
             datgraf_dibujaLinea(g, 2, 5, 60, 5);
             datgraf_reponer_datos_dispositivo(g);
             datgraf_dibujaLinea(g, 2, 15, 60, 15);
         },
         {{30, 5, RGB(0, 0, 255)}, {30, 15, RGB(255, 0, 0)}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DatosGraficos_t *graf = dgrafwin_abreWinMetaFile(80, 50);
        ASSERT_NE(graf, nullptr);
        caso.dibuja(graf);
        // The device owns no DC: closing it by hand keeps the recording.
        HDC hdc = (HDC)dgrafwin_HDC(graf);
        datgraf_destruye(&graf);
        HMETAFILE hmf = CloseMetaFile(hdc);
        ASSERT_NE(hmf, nullptr);
#ifdef _WIN32
        Lienzo lienzo(80, 50);
        ASSERT_TRUE(PlayMetaFile(lienzo.dc(), hmf));
        for (const Punto &p : caso.puntos) {
            SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
            uint32_t bgr = lienzo.pixel(p.x, p.y);
            EXPECT_EQ(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF), p.color);
        }
#endif
        EXPECT_TRUE(DeleteMetaFile(hmf));
    }
}

// A Windows metafile context measures no text, so the device measures on a
// memory context with the same font and records only the drawing. Every
// call runs without an internal error on both targets, measures as a memory
// device does, and, where the real player exists, plays back in the ink it
// was given.
TEST_F(DGrafWinMetafile, TextOnAWindowsMetafileDeviceIsMeasuredAndRecordedInItsInk)
{
    DatosGraficos_t *memoria = dgrafwin_crea_temporal(200, 60);
    ASSERT_NE(memoria, nullptr);
    DatosGraficos_t *graf = dgrafwin_abreWinMetaFile(200, 60);
    ASSERT_NE(graf, nullptr);
    datgraf_setTintaRGB(graf, RGB(255, 0, 0));

    ublong alto_font = 0, alto_font_memoria = 0;
    datgraf_dibujaTexto_ex_u(graf, L"Hello", 10, 10, 1, 20, 0, 0, 0, &alto_font);
    datgraf_dibujaTexto_ex_u(memoria, L"Hello", 10, 10, 1, 20, 0, 0, 0, &alto_font_memoria);
    EXPECT_GT(alto_font, 0);
    EXPECT_EQ(alto_font, alto_font_memoria);
    ubulong ancho = 0, ancho_memoria = 0;
    datgraf_longitudTrozoTexto_u(graf, L"Hello", 0, 4, 20, 0, 0, &ancho);
    datgraf_longitudTrozoTexto_u(memoria, L"Hello", 0, 4, 20, 0, 0, &ancho_memoria);
    EXPECT_GT(ancho, 0u);
    EXPECT_EQ(ancho, ancho_memoria);
    // Centred, justified and wrapped text measure before drawing too.
    datgraf_dibujaTexto_u(graf, L"a b c", 100, 40, 5, 12, 0, 0, 60);

    HDC hdc = (HDC)dgrafwin_HDC(graf);
    datgraf_destruye(&graf);
    datgraf_destruye(&memoria);
    HMETAFILE hmf = CloseMetaFile(hdc);
    ASSERT_NE(hmf, nullptr);
#ifdef _WIN32
    Lienzo lienzo(200, 60);
    ASSERT_TRUE(PlayMetaFile(lienzo.dc(), hmf));
    // Smoothed glyph edges blend the ink with the white ground: every
    // coloured pixel leans to red, none to black or another ink.
    int rojizos = 0, otros = 0;
    for (LONG y = 0; y < 60; y++)
        for (LONG x = 0; x < 200; x++) {
            uint32_t bgr = lienzo.pixel(x, y);
            int r = (bgr >> 16) & 0xFF, g = (bgr >> 8) & 0xFF, b = bgr & 0xFF;
            if (r == 255 && g == 255 && b == 255)
                continue;
            if (r == 255 && g == b)
                rojizos++;
            else
                otros++;
        }
    EXPECT_GT(rojizos, 20);
    EXPECT_EQ(otros, 0);
#endif
    EXPECT_TRUE(DeleteMetaFile(hmf));
}

} // namespace
