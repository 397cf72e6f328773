// View scales: the window shown on the pixel rectangle, the mapping of
// points and distances, the stored form with its checks, and the two
// functions told of every scale made and destroyed.
#include "base/vst_test_base.h"

#include <companions/escal.h>
#include <companions/fichmem.h>
#include <companions/ubixsave.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tests the scale that maps a window in metres onto a rectangle of pixels with the same factor on
// both axes. Parameterised cases check the window shown and the mapped points; others write a
// scale to a memory file and read it back, whole or damaged, through the helper lee. The last test
// follows the pair of session functions told when scales are made and destroyed. That pair is
// global state, so TearDown clears it after each test.
class EscalTest : public VstTestBase {
protected:
    void TearDown() override
    {
        escal_establece_funciones_sesiones(nullptr, nullptr);
        VstTestBase::TearDown();
    }

    // The bytes written by escribe, read back as a scale.
    static escal_t *lee(const std::function<void(ubixsave_t *)> &escribe)
    {
        // Writes to memory, closes the writer to obtain the finished file, and reads it through a
        // second handle. The reader is closed before the file under it is destroyed, and the scale
        // returned, null if refused, belongs to the caller.
        ubixsave_t *h = ubixsave_fichmem_para_escritura();
        escribe(h);
        fichmem_t *fichmem = ubixsave_cierra_fichmem_para_escritura(&h);
        ubixsave_t *lector = ubixsave_fichmem_para_lectura(fichmem);
        escal_t *escala = escal_lee(lector);
        ubixsave_cierra_fichmem_para_lectura(&lector);
        fichmem_destruye(&fichmem);
        return escala;
    }
};

// One window asked for, its pixel rectangle and the results expected. The window shown may be
// larger than the one asked for, because one factor has to serve both axes.
struct CasoVentana {
    const char *nombre;
    double xmin, ymin, xmax, ymax;
    ublong x, y;
    ubulong ancho, alto;
    // The window shown and metres per pixel.
    double vxmin, vymin, vxmax, vymax, m;
    // A point in metres and its pixel.
    double px, py;
    // Expected pixel, counted from the rectangle's corner x, y and not from zero.
    ublong ex, ey;
};

class EscalVentanaTest : public EscalTest, public ::testing::WithParamInterface<CasoVentana> {};

TEST_P(EscalVentanaTest, WindowShownAndPointsMapWithOneFactorForBothAxes)
{
    const CasoVentana &c = GetParam();
    escal_t *escala = escal_crea(c.xmin, c.ymin, c.xmax, c.ymax, c.x, c.y, c.ancho, c.alto);
    double xmin, ymin, xmax, ymax;
    escal_getRectVentana(escala, &xmin, &ymin, &xmax, &ymax);
    EXPECT_DOUBLE_EQ(xmin, c.vxmin);
    EXPECT_DOUBLE_EQ(ymin, c.vymin);
    EXPECT_DOUBLE_EQ(xmax, c.vxmax);
    EXPECT_DOUBLE_EQ(ymax, c.vymax);
    EXPECT_DOUBLE_EQ(escal_pixelsAMetros(escala, 1), c.m);
    // Distances have no origin: ten pixels are ten times the factor, wherever the rectangle lies.
    EXPECT_DOUBLE_EQ(escal_pixelsAMetros(escala, 10), 10 * c.m);
    // Filled with the lower corner of the window shown, the rectangle's width and height in
    // pixels, and the metres per pixel.
    double d[5];
    escal_getDatosVentana(escala, &d[0], &d[1], &d[2], &d[3], &d[4]);
    EXPECT_DOUBLE_EQ(d[0], c.vxmin);
    EXPECT_DOUBLE_EQ(d[1], c.vymin);
    EXPECT_DOUBLE_EQ(d[2], (double)c.ancho);
    EXPECT_DOUBLE_EQ(d[3], (double)c.alto);
    EXPECT_DOUBLE_EQ(d[4], c.m);
    ublong x = 0, y = 0;
    escal_metrosAPixelsPunto(escala, c.px, c.py, &x, &y);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    escal_destruye(&escala);
    EXPECT_EQ(escala, nullptr);
}

// The larger metres-per-pixel of the two axes wins and the other axis grows evenly about its
// centre. In GrownAlongX, 100 m over 200 pixels is 0.5 and 100 m over 100 pixels is 1, so the
// factor is 1 and x covers 200 m, from -50 to 150. The point 0, 0 then falls at 10 + 50 = 60 and 5
// + 0 = 5. FarPointSaturates expects the limits of ublong for results that do not fit.
INSTANTIATE_TEST_SUITE_P(
    Ventanas, EscalVentanaTest,
    ::testing::Values(
        CasoVentana{"SameProportions", 0, 0, 100, 50, 0, 0, 200, 100, 0, 0, 100, 50, 0.5, 10, 20, 20, 40},
        CasoVentana{"GrownAlongX", 0, 0, 100, 100, 10, 5, 200, 100, -50, 0, 150, 100, 1, 0, 0, 60, 5},
        CasoVentana{"GrownAlongY", 0, 0, 200, 100, 0, 0, 100, 100, 0, -50, 200, 150, 2, 200, 150, 100, 100},
        CasoVentana{"RoundsToTheNearestPixel", 0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 1, 2.5, 2.49, 3, 2},
        CasoVentana{"NegativeCorner", -10, -20, -5, -15, -100, -200, 5, 5, -10, -20, -5, -15, 1, -7, -16, -97, -196},
        CasoVentana{"FarPointSaturates", 0, 0, 1, 1, 0, 0, 1000, 1000, 0, 0, 1, 1, 0.001, 1e12, -1e12, UB_LONG_MAX,
                    -UB_LONG_MAX - 1}),
    [](const ::testing::TestParamInfo<CasoVentana> &i) { return std::string(i.param.nombre); });

TEST_F(EscalTest, ChangedWindowKeepsTheRectangle)
{
    escal_t *escala = escal_crea(0, 0, 100, 50, 0, 0, 200, 100);
    // The rectangle stays at 200 by 100 pixels, so 10 m by 5 m gives 0.05 on both axes and the
    // window is shown without growing.
    escal_cambVent(escala, 10, 10, 20, 15);
    double xmin, ymin, xmax, ymax;
    escal_getRectVentana(escala, &xmin, &ymin, &xmax, &ymax);
    EXPECT_DOUBLE_EQ(xmin, 10);
    EXPECT_DOUBLE_EQ(xmax, 20);
    EXPECT_DOUBLE_EQ(ymin, 10);
    EXPECT_DOUBLE_EQ(ymax, 15);
    EXPECT_DOUBLE_EQ(escal_pixelsAMetros(escala, 1), 0.05);
    // A window of no width is refused here, and one with NaN in the next check.
    EXPECT_ERROR_INTERNO(escal_cambVent(escala, 5, 0, 5, 1), "escal_ventana_valida(xmin, ymin, xmax, ymax) == CIERTO");
    EXPECT_ERROR_INTERNO(escal_cambVent(escala, 0, 0, NAN, 1), "escal_ventana_valida(xmin, ymin, xmax, ymax) == CIERTO");
    escal_destruye(&escala);
}

TEST_F(EscalTest, StoredScaleReadsBackTheSameWindowAndRectangle)
{
    escal_t *escala = escal_crea(-1.25, 3.5, 8.75, 4.5, -7, 9, 640, 480);
    // 2 m over 640 pixels and 3 m over 480 give factors 0.003125 and 0.00625. The larger is used,
    // so the window shown runs from 0 to 4 in x, and the comparison covers a grown window too.
    escal_cambVent(escala, 1, 2, 3, 5);
    escal_t *leida = lee([&](ubixsave_t *h) { escal_graba(escala, h); });
    ASSERT_NE(leida, nullptr);
    double a[4], b[4];
    escal_getRectVentana(escala, &a[0], &a[1], &a[2], &a[3]);
    escal_getRectVentana(leida, &b[0], &b[1], &b[2], &b[3]);
    // Compared exactly, without a tolerance: storing must not change a single bit that affects the
    // window.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(a[i], b[i]) << i;
    ublong xa, ya, xb, yb;
    // The two mappings also depend on the rectangle, whose corner and size the window comparison
    // alone would not fully check. The point lands at -7 + 2.5 / 0.00625 = 393 and 9 + 2 / 0.00625
    // = 329.
    escal_metrosAPixelsPunto(escala, 2.5, 4, &xa, &ya);
    escal_metrosAPixelsPunto(leida, 2.5, 4, &xb, &yb);
    EXPECT_EQ(xa, xb);
    EXPECT_EQ(ya, yb);
    escal_destruye(&leida);
    escal_destruye(&escala);
}

// The stored fields in the order they are written, so that a row can hold values escal_crea would
// not take.
struct CasoDanado {
    const char *nombre;
    unsigned char version;
    double ventana[4];
    ublong x, y;
    ubulong ancho, alto;
    bool cortado; // the last field is missing
};

class EscalDanadoTest : public EscalTest, public ::testing::WithParamInterface<CasoDanado> {};

TEST_P(EscalDanadoTest, DamagedStoredScaleIsRefused)
{
    const CasoDanado &c = GetParam();
    // Writes the record by hand instead of with escal_graba. The order and types have to follow
    // the stored form: version, four doubles, corner, then size. Otherwise a row could be refused
    // for a reason other than its own.
    escal_t *escala = lee([&](ubixsave_t *h) {
        ubixsave_graba_uchar(c.version, h);
        for (double v : c.ventana)
            ubixsave_graba_double(v, h);
        ubixsave_graba_long(c.x, h);
        ubixsave_graba_long(c.y, h);
        ubixsave_graba_ulong(c.ancho, h);
        // Leaving out the height makes the reader run out of data at the last field, after the
        // others have been read.
        if (!c.cortado)
            ubixsave_graba_ulong(c.alto, h);
    });
    EXPECT_EQ(escala, nullptr);
}

// Each row spoils one thing and keeps the other values ordinary, so the refusal can be put down to
// it. TooManyPixels and CornerTooFar go just one step past ESCAL_MAX_PIXELS.
INSTANTIATE_TEST_SUITE_P(
    Danados, EscalDanadoTest,
    ::testing::Values(CasoDanado{"CutShort", 0, {0, 0, 1, 1}, 0, 0, 10, 10, true},
                      CasoDanado{"LaterVersion", 1, {0, 0, 1, 1}, 0, 0, 10, 10, false},
                      CasoDanado{"NotANumber", 0, {0, NAN, 1, 1}, 0, 0, 10, 10, false},
                      CasoDanado{"Infinite", 0, {0, 0, INFINITY, 1}, 0, 0, 10, 10, false},
                      CasoDanado{"BeyondTheMetricBound", 0, {-2e15, 0, 1, 1}, 0, 0, 10, 10, false},
                      CasoDanado{"EmptyWindow", 0, {1, 0, 1, 1}, 0, 0, 10, 10, false},
                      CasoDanado{"InvertedWindow", 0, {0, 1, 1, 0}, 0, 0, 10, 10, false},
                      CasoDanado{"NoPixels", 0, {0, 0, 1, 1}, 0, 0, 0, 10, false},
                      CasoDanado{"TooManyPixels", 0, {0, 0, 1, 1}, 0, 0, 10, ESCAL_MAX_PIXELS + 1, false},
                      CasoDanado{"CornerTooFar", 0, {0, 0, 1, 1}, -ESCAL_MAX_PIXELS - 1, 0, 10, 10, false}),
    [](const ::testing::TestParamInfo<CasoDanado> &i) { return std::string(i.param.nombre); });

// Shared by the two functions below, which receive nothing but the scale and so have no other way
// to reach the test.
std::vector<std::string> g_avisos;

void i_apila(void *escala)
{
    g_avisos.push_back("apila " + std::to_string(reinterpret_cast<uintptr_t>(escala)));
}

void i_desapila(void *escala)
{
    g_avisos.push_back("desapila " + std::to_string(reinterpret_cast<uintptr_t>(escala)));
}

std::string i_id(const escal_t *escala)
{
    // Must give the same text as i_apila and i_desapila, since the expected notices are built from
    // it.
    return std::to_string(reinterpret_cast<uintptr_t>(escala));
}

TEST_F(EscalTest, EveryScaleMadeAndDestroyedIsToldToTheSessionFunctionsOfItsMaking)
{
    g_avisos.clear();
    escal_t *antes = escal_crea(0, 0, 1, 1, 0, 0, 10, 10);
    escal_establece_funciones_sesiones(i_apila, i_desapila);
    escal_t *creada = escal_crea(0, 0, 1, 1, 0, 0, 10, 10);
    // The copy counts as made now, so it is told to the functions even though the scale it comes
    // from was made before them.
    escal_t *copia = escal_copia(antes);
    escal_t *leida = lee([&](ubixsave_t *h) { escal_graba(creada, h); });
    ASSERT_NE(leida, nullptr);
    // Taken while the scales are alive, because escal_destruye sets the pointers to null.
    const std::string c = i_id(creada), p = i_id(copia), l = i_id(leida);
    escal_destruye(&antes);
    escal_destruye(&copia);
    // Clearing the pair does not affect creada and leida: they were made under it and still report
    // their destruction below. The scale made next reports neither event.
    escal_establece_funciones_sesiones(nullptr, nullptr);
    escal_t *despues = escal_crea(0, 0, 1, 1, 0, 0, 10, 10);
    escal_destruye(&creada);
    escal_destruye(&leida);
    escal_destruye(&despues);
    const std::vector<std::string> esperados = {"apila " + c,    "apila " + p,    "apila " + l,
                                                "desapila " + p, "desapila " + c, "desapila " + l};
    EXPECT_EQ(g_avisos, esperados) << "a scale made before or after the functions is told nothing";
}

} // namespace
