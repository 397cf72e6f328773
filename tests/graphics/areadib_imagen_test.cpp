// Image areas and background images painted onto a memory device (pixels
// read back), which images take away a drawing area's own background, the
// sizes of the constructors, and band areas.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include <vestrol/areaband.h>
#include <vestrol/areadib.h>
#include <vestrol/areaimg.h>
#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/dispdxf.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/fichmem.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Colours are written 0x00RRGGBB, the order that imagen() splits into bytes and that the pixels
// read back from the canvas are compared in.
constexpr uint32_t BLANCO = 0xFFFFFF, ROJO = 0xFF0000, VERDE = 0x00FF00, AZUL = 0x0000FF, NEGRO = 0x000000;

// An opaque 32-bit image; colores are 0x00RRGGBB, rows top-down.
Imagen_t *imagen(ubulong ancho, ubulong alto, const std::vector<uint32_t> &colores)
{
    std::vector<unsigned char> bytes;
    for (uint32_t c : colores) {
        // Low byte first, so the order in memory is blue, green, red, alpha: ROJO (0xFF0000)
        // becomes 0, 0, 255, 255. The fourth byte is 255 because these pixels must be opaque.
        bytes.push_back((unsigned char)c);
        bytes.push_back((unsigned char)(c >> 8));
        bytes.push_back((unsigned char)(c >> 16));
        bytes.push_back(255);
    }
    return imagen_crea_imagen_de_Bits(32, ancho, alto, bytes.data(), (ubulong)bytes.size(), nullptr, 0, 96);
}

// 32 x 16: the left half red, the right half blue.
Imagen_t *mitades()
{
    std::vector<uint32_t> c;
    // Rows must be the outer loop, since imagen() takes the colours row by row. Each row then
    // holds 16 red pixels followed by 16 blue ones.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++)
            c.push_back(x < 16 ? ROJO : AZUL);
    return imagen(32, 16, c);
}

// 16 x 32: the top half red, the bottom half blue.
Imagen_t *mitades_altas()
{
    std::vector<uint32_t> c;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 16; x++)
            c.push_back(y < 16 ? ROJO : AZUL);
    return imagen(16, 32, c);
}

// 2 x 2: red, green / blue, black.
Imagen_t *cuadrantes()
{
    return imagen(2, 2, {ROJO, VERDE, AZUL, NEGRO});
}

// A 2 x 2 icon file of one opaque colour.
Imagen_t *icono()
{
    std::vector<unsigned char> b;
    // Icon files are little-endian, so the low byte goes first; pon32 keeps the same order by
    // writing its low half before its high half.
    auto pon16 = [&b](uint16_t v) {
        b.push_back((unsigned char)v);
        b.push_back((unsigned char)(v >> 8));
    };
    auto pon32 = [&](uint32_t v) {
        pon16((uint16_t)v);
        pon16((uint16_t)(v >> 16));
    };
    // The 6-byte file header: reserved 0, type 1 for an icon, and one image in the file.
    pon16(0), pon16(1), pon16(1);
    b.push_back(2), b.push_back(2), b.push_back(0), b.push_back(0);
    // Planes, bits per pixel, data size and data offset. The size is a 40-byte header, 16 bytes
    // for four 32-bit pixels and 8 bytes of mask; the offset is 22 because the 6-byte file header
    // and this 16-byte directory entry come first.
    pon16(1), pon16(32), pon32(40 + 16 + 8), pon32(22);
    // The bitmap header gives a height of 4 for a 2-pixel icon, because in an icon it counts the
    // colour rows and the mask rows together.
    pon32(40), pon32(2), pon32(4), pon16(1), pon16(32);
    for (int i = 0; i < 6; i++)
        pon32(0);
    // Four pixels in blue, green, red, alpha order: opaque green.
    for (int i = 0; i < 4; i++)
        b.push_back(0), b.push_back(255), b.push_back(0), b.push_back(255);
    // The one-bit mask pads each row to 4 bytes, so two rows take 8. Zero bits leave the pixels
    // showing.
    for (int i = 0; i < 8; i++)
        b.push_back(0);
    fichmem_t *f = fichmem_crea_con_datos(b.data(), b.size());
    Imagen_t *img = imagen_carga_imagen_desde_memoria(f, IMAGEN_ICO);
    fichmem_destruye(&f);
    return img;
}

// Paints the component onto a fresh white canvas of the given size.
void pinta(Componente_t *comp, VstLienzo *lienzo)
{
    // The rectangle spans the whole canvas, so the canvas size chosen by a test is the size of the
    // area being painted.
    RECT r = {0, 0, lienzo->ancho(), lienzo->alto()};
    DatosGraficos_t *graf = dgrafwin_creaConDC(nullptr, lienzo->dc(), &r);
    comp_procesaEventoDibujo(comp, graf);
    datgraf_destruye(&graf);
}

struct Punto {
    LONG x, y;
    uint32_t color;
};

// Uses EXPECT, so one wrong pixel does not hide the others; the coordinates in the message tell
// which point failed.
void comprueba(const VstLienzo &l, const std::vector<Punto> &puntos)
{
    for (const Punto &p : puntos)
        EXPECT_EQ(l.pixel(p.x, p.y), p.color) << "(" << p.x << ", " << p.y << ")";
}

// Holds the component that a test leaves for TearDown to release, even when an ASSERT ends that
// test early. Tests that build local components leave comp_ null and must destroy their own.
class AreaImgTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The component goes first, while what the base fixture set up is still there.
        comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }
    Componente_t *comp_ = nullptr;
};

} // namespace

TEST_F(AreaImgTest, AnImageAtItsOwnSizeIsCentredOrStartsAtTheCorner)
{
    comp_ = areaimg_crea("img", mitades());
    ubulong w = 0, h = 0;
    areadib_getTamano(areadib_getAreaDibujo(comp_), &w, &h);
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 16u);
    struct Caso {
        std::string nombre;
        LONG ancho, alto;
        std::vector<Punto> puntos;
    } casos[] = {
        {"its own size", 32, 16, {{0, 0, ROJO}, {15, 15, ROJO}, {16, 0, AZUL}, {31, 15, AZUL}}},
        {"a larger area: centred", 64, 32,
         {{15, 10, BLANCO}, {16, 8, ROJO}, {31, 23, ROJO}, {32, 8, AZUL}, {47, 23, AZUL}, {48, 10, BLANCO},
          {20, 7, BLANCO}, {20, 24, BLANCO}}},
        {"a smaller area: from the top-left corner", 24, 8, {{0, 0, ROJO}, {14, 4, ROJO}, {16, 4, AZUL}}},
    };
    // One component is painted at three sizes. On 64 x 32 the margins are (64 - 32) / 2 = 16 and
    // (32 - 16) / 2 = 8, so the image covers columns 16 to 47 and rows 8 to 23. On 24 x 8 the
    // point (14, 4) tells the corner from centring: shifted by -4 it would show image column 18,
    // which is blue.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        VstLienzo l(c.ancho, c.alto);
        pinta(comp_, &l);
        comprueba(l, c.puntos);
    }
}

TEST_F(AreaImgTest, ScaledAreasFitTheImageKeepingItsProportions)
{
    comp_ = areaimg_creaConTamanyo("img", mitades(), 64, 64);
    VstLienzo l(64, 64);
    pinta(comp_, &l);
    // 32 x 16 fitted into 64 x 64: 64 x 32, centred vertically.
    comprueba(l, {{10, 10, BLANCO}, {10, 20, ROJO}, {40, 40, AZUL}, {10, 53, BLANCO}});

    // With FALSO the proportions are not kept: the image stretches to the full 64 x 64, so row 2,
    // white margin in the case above, is now red.
    Componente_t *libre = areaimg_creaRedimensionable("libre", mitades(), FALSO, 64, 64);
    VstLienzo m(64, 64);
    pinta(libre, &m);
    comprueba(m, {{10, 2, ROJO}, {40, 60, AZUL}});
    comp_destruye(&libre);
}

TEST_F(AreaImgTest, ChangingTheImageChangesThePicture)
{
    comp_ = areaimg_creaConTamanyo("img", nullptr, 8, 8);
    VstLienzo vacio(8, 8);
    pinta(comp_, &vacio);
    comprueba(vacio, {{4, 4, BLANCO}});
    Imagen_t *verde = imagen(1, 1, {VERDE});
    areaimg_cambiaImagen(comp_, verde);
    // The component gives back the very pointer it was handed, not a copy, so the test must not
    // destroy verde itself.
    EXPECT_EQ(comp_getIcono(comp_), verde);
    VstLienzo l(8, 8);
    pinta(comp_, &l);
    comprueba(l, {{0, 0, VERDE}, {7, 7, VERDE}});
    areaimg_cambiaImagen(comp_, verde);
    EXPECT_EQ(comp_getIcono(comp_), verde) << "the same image is kept, not released";
    EXPECT_ERROR_INTERNO(areaimg_cambiaImagen(comp_, nullptr), "(imagen) != NULL");
}

// The 2 x 2 image is stretched over a box that depends on the children. At 40 x 40 each colour
// takes 20 x 20 and all four show; at 80 x 80 each takes 40 x 40, so the visible part is red up to
// its last pixel (39, 39).
TEST_F(AreaImgTest, AFilledBackgroundCoversChildrenBeyondTheDrawableArea)
{
    struct Caso {
        std::string nombre;
        bool conHijo;
        std::vector<Punto> puntos;
    } casos[] = {
        {"without children the box is the drawable area", false,
         {{5, 5, ROJO}, {30, 5, VERDE}, {5, 30, AZUL}, {30, 30, NEGRO}}},
        {"a child reaching to 80 x 80 makes the box 80 x 80", true, {{5, 5, ROJO}, {30, 30, ROJO}, {39, 39, ROJO}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *area = areadib_creaConDisposicion("fondo", 40, 40);
        if (c.conHijo) {
            Componente_t *hijo = vsttest::crea_componente(IT_BOTON, "h");
            comp_setDimMinimaExigida(hijo, 80, 80);
            areadib_anadeComponente(areadib_getAreaDibujo(area), hijo, 0., 0., DISPDXF_ARRIBA_IZQUIERDA);
            comp_setLimites(area, 0, 0, 40, 40, CIERTO);
        }
        areaimg_pon_imagen_de_fondo_a_componente(area, cuadrantes());
        VstLienzo l(40, 40);
        pinta(area, &l);
        comprueba(l, c.puntos);
        comp_destruye(&area);
    }
}

// To fill 64 x 64, the 32 x 16 image is scaled by 4 to 128 x 64. Centred, columns 32 to 95 show
// and the colours meet at panel column 32; aligned right, columns 64 to 127 show, all blue. The 16
// x 32 image does the same by rows. Unscaled, the image sits at (16, 24) and ends at (47, 39).
TEST_F(AreaImgTest, PanelBackgroundsAlignAsAsked)
{
    struct Caso {
        std::string nombre;
        void (*pon)(Panel_t *, Imagen_t *);
        // A function rather than an image, so each case hands its panel a new one.
        Imagen_t *(*img)();
        std::vector<Punto> puntos; // on a 64 x 64 panel
    } casos[] = {
        {"filling, centred: a wide image is cut at both sides", areaimg_pon_imagen_de_fondo_a_panel, mitades,
         {{0, 0, ROJO}, {63, 63, AZUL}}},
        {"filling, top and right: the right end shows", areaimg_imagen_de_fondo_alineada_arriba_derecha, mitades,
         {{0, 0, AZUL}, {63, 63, AZUL}}},
        {"filling, centred: a tall image is cut at top and bottom", areaimg_pon_imagen_de_fondo_a_panel,
         mitades_altas, {{0, 0, ROJO}, {63, 63, AZUL}}},
        {"filling, top: the top end shows", areaimg_imagen_de_fondo_a_panel_alineada_arriba, mitades_altas,
         {{0, 0, ROJO}, {63, 63, ROJO}}},
        {"not scaled: at its own size in the middle", areaimg_pon_imagen_de_fondo_a_panel_sin_escalar, mitades,
         {{10, 10, BLANCO}, {16, 24, ROJO}, {47, 39, AZUL}, {50, 50, BLANCO}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *panel = panel_crea("p");
        Componente_t *comp = panel_getComp(panel);
        c.pon(panel, c.img());
        VstLienzo l(64, 64);
        pinta(comp, &l);
        comprueba(l, c.puntos);
        comp_destruye(&comp);
    }
}

// The background depends on the kind of image and not on its pixels: the icon loses it although
// every pixel in it is opaque.
TEST_F(AreaImgTest, SomeImagesTakeAwayTheAreaBackground)
{
    struct Caso {
        std::string nombre;
        Componente_t *(*crea)();
        ublong fondo;
    } casos[] = {
        {"a bitmap keeps it", [] { return areaimg_crea("a", cuadrantes()); }, 0xFFFFFF},
        {"a bitmap with a transparent colour loses it",
         [] {
             // The transparent colour is set before the area is created, so the constructor
             // already meets a transparent image.
             Imagen_t *img = cuadrantes();
             imagen_setTransparente(img, CIERTO, NEGRO);
             return areaimg_crea("a", img);
         },
         AREADIB_FONDO_TRANSPARENTE},
        {"an icon loses it", [] { return areaimg_crea("a", icono()); }, AREADIB_FONDO_TRANSPARENTE},
        {"asked for, without an image", [] { return areaimg_crea_con_borrado_de_fondo("a", FALSO, 10, 10); },
         AREADIB_FONDO_TRANSPARENTE},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        // The drawing area and its component each hold a background colour, and the two must
        // agree.
        EXPECT_EQ(areadib_getAreaDibujo(comp)->colorFondo, c.fondo);
        EXPECT_EQ(comp->colorFondo, c.fondo);
        EXPECT_EQ(comp->tipoBorde, 0u) << "no border";
        comp_destruye(&comp);
    }
}

// Fixed areas have their preferred size as the minimum too, while resizable ones may shrink to 60
// x 60. The fixed area with a layout ignores the 200 x 100 it is given and takes the image's 32 x
// 16.
TEST_F(AreaImgTest, ConstructorsSizeTheArea)
{
    struct Caso {
        std::string nombre;
        Componente_t *(*crea)();
        ublong ancho, alto, anchoMinimo, altoMinimo;
        bool conDisposicion;
    } casos[] = {
        {"the image's size", [] { return areaimg_crea("a", mitades()); }, 32, 16, 32, 16, false},
        {"a given size, however small", [] { return areaimg_creaConTamanyo("a", mitades(), 1, 1); }, 1, 1, 1, 1,
         false},
        {"resizable", [] { return areaimg_creaRedimensionable("a", mitades(), CIERTO, 200, 100); }, 200, 100, 60, 60,
         false},
        {"with a layout, fixed: the image's size",
         [] { return areaimg_creaConDisposicion("a", mitades(), FALSO, 200, 100, FALSO); }, 32, 16, 32, 16, true},
        {"with a layout, resizable: the given size",
         [] { return areaimg_creaConDisposicion("a", mitades(), CIERTO, 200, 100, CIERTO); }, 200, 100, 60, 60,
         true},
        {"without an image, resizable", [] { return areaimg_crea_con_borrado_de_fondo("a", CIERTO, 90, 80); }, 90, 80,
         60, 60, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        const AreaDib_t *area = areadib_getAreaDibujo(comp);
        EXPECT_EQ(area->anchoPreferido, c.ancho);
        EXPECT_EQ(area->altoPreferido, c.alto);
        EXPECT_EQ(area->anchoMinimo, c.anchoMinimo);
        EXPECT_EQ(area->altoMinimo, c.altoMinimo);
        EXPECT_EQ(comp->dispMgr != nullptr, c.conDisposicion);
        comp_destruye(&comp);
    }
}

// Both sizes must exceed 2, so a single 2 is enough to be refused. areaimg_creaConTamanyo has no
// such limit: the test above creates a 1 x 1 area with it.
TEST_F(AreaImgTest, ConstructorPreconditions)
{
    EXPECT_ERROR_INTERNO(areaimg_crea_con_borrado_de_fondo("a", FALSO, 2, 10), "anchoPreferido > 2 && altoPreferido > 2");
    EXPECT_ERROR_INTERNO(areaimg_crea_con_borrado_de_fondo("a", CIERTO, 10, 2), "anchoPreferido > 2 && altoPreferido > 2");
    EXPECT_ERROR_INTERNO(areaimg_crea("a", nullptr), "(imagen) != NULL");
    // Both calls given this image fail before taking it, so it still belongs to the test and is
    // destroyed at the end.
    Imagen_t *img = mitades();
    EXPECT_ERROR_INTERNO(areaimg_creaRedimensionable("a", img, CIERTO, 2, 50), "anchoPreferido > 2 && altoPreferido > 2");
    EXPECT_ERROR_INTERNO(areaimg_cambiaImagen(nullptr, img), "(areaimg) != NULL");
    imagen_destruye(&img);
}

TEST_F(AreaImgTest, BandAreasTakePanelsInOrder)
{
    comp_ = areaband_crea("bandas");
    EXPECT_EQ(comp_->tipo, (TipoComponente_t)IT_AREABANDAS);
    EXPECT_EQ(areaband_getComponente(static_cast<const AreaBandas_t *>(comp_->item)), comp_);
    EXPECT_EQ(std::wstring(comp_->texto), L"");
    Panel_t *primera = panel_crea("b1");
    Panel_t *segunda = panel_crea("b2");
    areaband_anadePanel(comp_, primera);
    areaband_anadePanel(comp_, segunda);
    // ASSERT, because the lines below read children 0 and 1 and would be meaningless with fewer.
    ASSERT_EQ(comp_getNumHijos(comp_), 2u);
    EXPECT_EQ(comp_getHijo(comp_, 0), panel_getComp(primera));
    EXPECT_EQ(comp_getHijo(comp_, 1), panel_getComp(segunda));

    // A plain drawing area, to show that the component's type is checked before a panel is added.
    Componente_t *otro = areadib_crea("otro", 10, 10);
    Panel_t *suelta = panel_crea("suelta");
    EXPECT_ERROR_INTERNO(areaband_anadePanel(otro, suelta), "area->tipo == IT_AREABANDAS");
    EXPECT_ERROR_INTERNO(areaband_anadePanel(comp_, nullptr), "(panel) != NULL");
    EXPECT_ERROR_INTERNO(areaband_anadePanel(nullptr, suelta), "(area) != NULL");
    // No area accepted this panel, so it is released here through its component; the two added
    // panels are left to comp_.
    Componente_t *compSuelta = panel_getComp(suelta);
    comp_destruye(&compSuelta);
    comp_destruye(&otro);
}
