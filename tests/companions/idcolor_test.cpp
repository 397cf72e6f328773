// Colour companion: the fixed formulas that the theme's tests rely on.
#include "base/vst_test_base.h"

#include <companions/idcolor.h>

#include <cmath>
#include <limits>

namespace {

// These tests pin the colour formulas to exact values, so that a change in rounding, clamping or
// channel order shows at once. Colours are packed with red in the lowest byte, then green, blue
// and opacity, so 0x0000FF is red. The tables run from lightening and the dark mode transforms to
// the selector levels, which build on the lightening, and then to the numbered palette and its
// reverse lookup. IDCOLOR_NINGUNO stands apart from the arithmetic and must come back unchanged.
class IdColorTest : public VstTestBase {};

// A positive factor moves a channel by that share of its distance to 255, and a negative one
// scales it toward 0. For 0x2E and 0.12 that is 46 + 209 * 0.12 = 71.08, giving 0x47; for 0xFF and
// -0.16 it is 255 * 0.84 = 214.2, giving 0xD6. A factor that is not a number leaves the colour
// alone.
TEST_F(IdColorTest, LightenMovesEveryChannelTowardWhiteOrBlack)
{
    struct Caso {
        ubulong color;
        double factor;
        ubulong esperado;
    } casos[] = {
        {0x806040, 0.0, 0x806040},
        {0x806040, -0.0, 0x806040},
        {0x806040, 0.5, 0xC0B0A0},   // 64 + 191 * 0.5 = 159.5 rounds up
        {0x806040, -0.5, 0x403020},
        {0x806040, 1.0, 0xFFFFFF},
        {0x806040, -1.0, 0x000000},
        {0x806040, 3.0, 0xFFFFFF},   // clamped to 1
        {0x806040, -7.0, 0x000000},  // clamped to -1
        {0x2E2C2C, 0.12, 0x474545},
        {0xFFFFFF, -0.16, 0xD6D6D6},
        {0x80C0FF00, 0.25, 0x80D0FF40}, // the opacity byte is kept
        {IDCOLOR_NINGUNO, -0.5, IDCOLOR_NINGUNO},
        {IDCOLOR_NINGUNO, 0.5, IDCOLOR_NINGUNO},
        {0x806040, std::numeric_limits<double>::quiet_NaN(), 0x806040},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << std::hex << caso.color << " by " << caso.factor);
        EXPECT_EQ(idcolor_color_rgba_lighten(caso.color, caso.factor), caso.esperado);
    }
}

TEST_F(IdColorTest, DarkModeTransformsKeepTheHueAndInvertTheLightness)
{
    struct Caso {
        ubulong color;
        // The expected values add one amount to all three channels, which keeps their differences.
        // 0xF9EACD becomes 0x47381B as background: every channel drops by 0xB2. Pure red rises by
        // 0x50 to 0x5050FF, its red channel staying at 255.
        ubulong fondo, borde, texto;
    } casos[] = {
        {0xFFFFFF, 0x1E1E1E, 0x464646, 0xA0A0A0},
        {0x000000, 0xD2D2D2, 0xDCDCDC, 0xDDDDDD},
        {0xF9EACD, 0x47381B, 0x6C5D40, 0xBDAE91},
        {0x0000FF, 0x5050FF, 0x6363FF, 0x7F7FFF},       // channels clamp at 255
        {0x7F808080, 0x7F777777, 0x7F909090, 0x7FBFBFBF}, // the opacity byte is kept
        {IDCOLOR_NINGUNO, IDCOLOR_NINGUNO, IDCOLOR_NINGUNO, IDCOLOR_NINGUNO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << std::hex << caso.color);
        EXPECT_EQ(idcolor_color_dark_mode_fondo(caso.color), caso.fondo);
        EXPECT_EQ(idcolor_color_dark_mode_borde(caso.color), caso.borde);
        EXPECT_EQ(idcolor_color_dark_mode_texto(caso.color), caso.texto);
    }
}

TEST_F(IdColorTest, SelectorLevelsLightenUpToLevelEight)
{
    EXPECT_EQ(idcolor_color_fondo_selector(0), 0x9C7B4Au);
    // Each level adds 0.1 to the factor applied to the base colour. For level 1 the highest
    // channel is 156 + 99 * 0.1 = 165.9, which rounds to 0xA6.
    EXPECT_EQ(idcolor_color_fondo_selector(1), 0xA6885Cu);
    EXPECT_EQ(idcolor_color_fondo_selector(8), idcolor_color_rgba_lighten(0x9C7B4A, 0.8));
    EXPECT_EQ(idcolor_color_fondo_selector(9), idcolor_color_fondo_selector(8));
    // A huge level must be limited before it becomes a factor, and must not wrap round.
    EXPECT_EQ(idcolor_color_fondo_selector(0xFFFFFFFFu), idcolor_color_fondo_selector(8));
    // White text on the dark outer level, black text from level 1 on.
    EXPECT_EQ(idcolor_color_texto_selector(0), 0xFFFFFFu);
    EXPECT_EQ(idcolor_color_texto_selector(1), 0x000000u);
    EXPECT_EQ(idcolor_color_texto_selector(8), 0x000000u);
}

TEST_F(IdColorTest, ColourIdsGiveBasicColoursCubeAndGreys)
{
    // Ids from 16 to 231 form a cube, 16 + 36 * red + 6 * green + blue, with levels 0 to 5 in
    // steps of 0x33. Levels 5, 2 and 1 give 0xFF, 0x66 and 0x33, packed as 0x3366FF. From 232 on
    // come greys starting at 8 in steps of 10, so 255 is 8 + 23 * 10 = 238, or 0xEE.
    struct Caso {
        unsigned char id;
        ubulong rgb;
    } casos[] = {
        {0, 0x000000},   {1, 0x000080},   {2, 0x008000},   {3, 0x008080},   {4, 0x800000},   {5, 0x800080},
        {6, 0x808000},   {7, 0xC0C0C0},   {8, 0x808080},   {9, 0x0000FF},   {10, 0x00FF00},  {11, 0x00FFFF},
        {12, 0xFF0000},  {13, 0xFF00FF},  {14, 0xFFFF00},  {15, 0xFFFFFF},
        {16, 0x000000},  {17, 0x330000},  {22, 0x003300},  {52, 0x000033},  {16 + 36 * 5 + 6 * 2 + 1, 0x3366FF},
        {231, 0xFFFFFF}, {232, 0x080808}, {233, 0x121212}, {255, 0xEEEEEE},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE((int)caso.id);
        EXPECT_EQ(idcolor_colorRGB(caso.id), caso.rgb);
    }
}

TEST_F(IdColorTest, LightBackgroundsAndTheirPaletteIndex)
{
    // The index is the id of the matching basic colour, or 16 if none of the sixteen matches, as
    // for 0x7F7F7F. That grey and 0x808080 lie on either side of the limit between dark and light.
    struct Caso {
        ubulong rgb;
        UBBOOL claro;
        ubulong indice;
    } casos[] = {
        {0xFFFFFF, CIERTO, 15}, {0x000000, FALSO, 0}, {0xC0C0C0, CIERTO, 7}, {0x808080, CIERTO, 8},
        {0x7F7F7F, FALSO, 16}, {0x0000FF, FALSO, 9}, {0x00FF00, CIERTO, 10}, {0x2E2C2C, FALSO, 16},
    };
    for (const Caso &caso : casos) {
        // Starts at a value that no case expects, so an output left unwritten is noticed.
        ubulong indice = 99;
        EXPECT_EQ(idcolor_color_fondo_RGB_es_claro(caso.rgb, &indice), caso.claro) << std::hex << caso.rgb;
        EXPECT_EQ(indice, caso.indice) << std::hex << caso.rgb;
    }
    EXPECT_EQ(idcolor_color_fondo_RGB_es_claro(0xFFFFFF, nullptr), CIERTO);
    // For the sixteen basic colours the kind of background must make no difference.
    for (ubulong i = 0; i < 16; i++) {
        EXPECT_EQ(idcolor_colorRGBSegunColorFondo(i, CIERTO), idcolor_colorRGB((unsigned char)i));
        EXPECT_EQ(idcolor_colorRGBSegunColorFondo(i, FALSO), idcolor_colorRGB((unsigned char)i));
    }
}

TEST_F(IdColorTest, ChannelsSplitWithOptionalOutputs)
{
    unsigned char r = 0, g = 0, b = 0, a = 0;
    idcolor_get_rgba(0x80C0FF10, &r, &g, &b, &a);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0xFF);
    EXPECT_EQ(b, 0xC0);
    EXPECT_EQ(a, 0x80);
    unsigned char solo_verde = 0;
    // Null outputs are skipped, so a caller can ask for one channel alone; green is the second
    // lowest byte, 0x34.
    idcolor_get_rgba(0x00123456, nullptr, &solo_verde, nullptr, nullptr);
    EXPECT_EQ(solo_verde, 0x34);
}

} // namespace
