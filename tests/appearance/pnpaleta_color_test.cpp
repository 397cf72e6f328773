// Colour ids and theme colours: the table of ids by palette type, dark mode and
// role, the panel backgrounds, tree branches and the questions on colours.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>

#include <companions/idcolor.h>

#include <vector>

namespace {

// Means "no colour": as a result the theme has none, and as a setting the host has not given one.
const ubulong N = PNPALETA_SIN_COLOR;
// Colours are written 0xBBGGRR, with blue in the high byte, as the single-channel cases of
// DarkAndLightQuestionsOnColours show.
const ubulong DK = 0x2E2C2C;      // dark panel background
const ubulong PLANO = 0xF0F0F0;   // default panel background of types 2 to 6 and 8
const ubulong T10 = 0xE8EBEC;     // of type 10
const ubulong T11 = 0xF2F2F2;     // of type 11
// Differs from the default backgrounds, so an entry computed from a default instead of the host's
// colour gives another result.
const ubulong HOST = 0xC0D0E0;    // a panel background set by the host

// Expected colours go through the same colour functions as the library. The tests therefore settle
// which base, factor and transform an entry uses, not the arithmetic of lightening.
ubulong L(ubulong c, double f) { return idcolor_color_rgba_lighten(c, f); }
ubulong DF(ubulong c) { return idcolor_color_dark_mode_fondo(c); }
ubulong DB(ubulong c) { return idcolor_color_dark_mode_borde(c); }
ubulong DT(ubulong c) { return idcolor_color_dark_mode_texto(c); }

// The way a colour is asked for. The first three go through the theme and have a dark transform
// each; CLARO gives the light entry even while dark mode is on.
enum Papel { FONDO, BORDE, TEXTO, CLARO };

const char *nombre(Papel papel)
{
    switch (papel) {
    case FONDO: return "background";
    case BORDE: return "border";
    case TEXTO: return "text";
    case CLARO: return "light (pnpaleta_color_rgb)";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// Expected dark result for an id that has no dark value of its own. The light colour c goes
// through the transform of its role, while CLARO leaves it as it is.
ubulong transforma(Papel papel, ubulong c)
{
    switch (papel) {
    case FONDO: return DF(c);
    case BORDE: return DB(c);
    case TEXTO: return DT(c);
    case CLARO: return c;
    }
    return c;
}

// Asks the library for the id through the function of the role, so one table can mix all four
// kinds of lookup.
ubulong busca(Papel papel, pnpaleta_color_t id)
{
    switch (papel) {
    case FONDO: return pnpaleta_color_rgbe_tema_fondo(id);
    case BORDE: return pnpaleta_color_rgbe_tema_borde(id);
    case TEXTO: return pnpaleta_color_rgbe_tema_texto(id);
    case CLARO: return pnpaleta_color_rgb(id);
    }
    return 0;
}

// The theme state of one case; everything else is at its initial value.
struct Tema {
    // Rows fill this by position: Tema{3, false, N, false, 1} is palette type 3, light, no host
    // background, no title colours, panel type 1. Reordering the members would change the meaning
    // of such rows.
    ubulong tipo_paleta;
    bool dark;
    ubulong fondo_host = N;   // panel background set by the host
    bool con_titulos = false; // title-bar colours 0x111111, 0x222222, ... 0x666666
    ubulong tipo_panel = 0;
};

// Sets all five parts of the theme each time, including those a case leaves at their initial
// value, so the order of the cases does not matter.
void pon(const Tema &tema)
{
    pnpaleta_repon_tipo_paleta(tema.tipo_paleta);
    pnpaleta_repon_tipo_panel(tema.tipo_panel);
    pnpaleta_set_color_fondo_paneles(tema.fondo_host);
    // The else branch is needed as much as this one: without it the colours of an earlier case
    // would still apply to the next case that expects the type's own.
    if (tema.con_titulos)
        pnpaleta_set_color_fondo_barra_titulo_dialogo(0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666);
    else
        pnpaleta_set_color_fondo_barra_titulo_dialogo(N, N, N, N, N, N);
    pnpaleta_set_dark_mode(tema.dark ? CIERTO : FALSO);
}

// The theme is global state, so it is saved before each test and put back after it.
class PnpaletaColorTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        tipo_paleta_ = pnpaleta_get_tipo_paleta();
        tipo_panel_ = pnpaleta_get_tipo_panel();
        dark_ = pnpaleta_get_dark_mode();
    }

    void TearDown() override
    {
        pnpaleta_repon_tipo_paleta(tipo_paleta_);
        pnpaleta_repon_tipo_panel(tipo_panel_);
        pnpaleta_set_dark_mode(dark_);
        // The host's background and title colours are not saved in SetUp; they are cleared to N
        // instead of being restored.
        pnpaleta_set_color_fondo_paneles(N);
        pnpaleta_set_color_fondo_barra_titulo_dialogo(N, N, N, N, N, N);
        VstTestToolkit::TearDown();
    }

private:
    ubulong tipo_paleta_ = 0;
    ubulong tipo_panel_ = 0;
    UBBOOL dark_ = FALSO;
};

// One lookup: under this theme, this id asked for in this role gives this colour.
struct Caso {
    pnpaleta_color_t id;
    Tema tema;
    Papel papel;
    ubulong esperado;
};

// Short forms for the table rows. What they do not take keeps its initial value, so luz(3) has no
// host background, no title colours and panel type 0.
Tema luz(ubulong tipo) { return Tema{tipo, false}; }
Tema oscuro(ubulong tipo) { return Tema{tipo, true}; }
Tema con_fondo(ubulong tipo, bool dark, ubulong fondo) { return Tema{tipo, dark, fondo}; }
Tema con_titulos(ubulong tipo, bool dark) { return Tema{tipo, dark, N, true}; }

// Applies each case's theme, asks for the colour and compares. The trace names the id, type, mode
// and role, since the failing line is the same for the whole table.
void comprueba(const std::vector<Caso> &casos)
{
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "id " << caso.id << ", palette type " << caso.tema.tipo_paleta
                                          << (caso.tema.dark ? ", dark" : ", light") << ", asked as "
                                          << nombre(caso.papel));
        pon(caso.tema);
        EXPECT_EQ(busca(caso.papel, caso.id), caso.esperado) << std::hex << "expected 0x" << caso.esperado;
        // Catches a lookup that gets its answer by switching the mode and does not switch it back.
        EXPECT_EQ(pnpaleta_get_dark_mode(), caso.tema.dark ? CIERTO : FALSO) << "the lookup changed dark mode";
    }
}

// Ids with one constant for every palette type; in dark mode the role's
// transform applies.
TEST_F(PnpaletaColorTest, ConstantIdsTakeTheRoleTransformInDarkMode)
{
    // The rgb value is the light entry; an entry of N means the id has no colour for any of the
    // types asked.
    struct Constante {
        pnpaleta_color_t id;
        ubulong rgb;
    } constantes[] = {
        {4, 0xB99D7F},   {5, 0xACACAC},   {10, 0x000000},  {13, 0x000000},  {14, 0xFFFFFF},  {20, 0xAAAAAA},
        {23, 0xABABAB},  {24, 0xD77800},  {27, 0xB4B4B4},  {28, 0x444444},  {38, 0xD6D6F8},  {39, 0x9393F5},
        {40, 0xDDF5FF},  {41, 0x93E2FF},  {42, 0xF9EDC4},  {43, 0xF1D67A},  {44, 0xDAEDD4},  {45, 0xA9D59A},
        {46, 0xF5F3F1},  {47, 0xD3CAC1},  {54, 0xC6AF80},  {56, 0xE6E6E6},  {57, 0xC8F7FF},  {58, 0xA6A6FF},
        {62, 0x888888},  {65, 0xFFE8CC},  {66, 0xF4A67B},  {68, 0xE0E0E0},  {69, 0xF5CCFB},  {70, 0xE98FF4},
        {76, 0xF4F4F4},  {77, L(0xF4F4F4, -0.03)},          {80, 0xF0F0C0},  {83, 0xF5CCFB},  {84, 0xE98FF4},
        {89, 0xAA9B97},  {94, 0xC8C8C8},  {95, 0xD8E9EC},  {97, N},         {98, 0xCCCCCC},  {100, 0x000000},
        {101, 0xF6C890}, {102, 0x333333}, {103, 0xACACAC}, {108, 0xCDB7A0}, {109, 0xABABAB}, {110, 0x111111},
        {113, 0x2311E8}, {118, 0x333333}, {121, 0x333333}, {124, 0xE7E2C9}, {125, 0xF2F1F0}, {126, 0x333333},
        {127, 0xE4E4E4}, {128, 0xE4E4E4}, {129, 0xF6F6F6}, {130, 0xBBBBFF}, {131, 0xAED6F0}, {132, 0xFBF3D9},
        {133, 0x1F1F1F}, {138, 0x000000}, {139, 0x444444}, {140, 0x0000E8}, {141, 0x006400}, {142, 0x984613},
        {143, 0x777777}, {145, 0xF6F6F6}, {146, 0x000000}, {147, 0x808080}, {148, 0xC0C0C0}, {149, 0xA6A6FF},
        {150, 0x6AB5FF}, {151, 0xCCF8FF}, {152, 0xD2E6C8}, {153, 0xE4D7BA}, {154, 0x99854C}, {155, 0xD9C2C1},
        {156, 0xD9A6C6},
    };
    // The role and the palette types are spread over the ids instead of trying every combination.
    // Id 4 is asked as a border (4 % 3 = 1), light with type 4 and dark with types 9 and 11.
    const Papel papeles[] = {FONDO, BORDE, TEXTO};
    std::vector<Caso> casos;
    for (const Constante &c : constantes) {
        Papel papel = papeles[c.id % 3];
        casos.push_back({c.id, luz(c.id % 12), papel, c.rgb});
        // N is passed through unchanged: it is a marker, and a transform would turn it into some
        // colour. This matters for id 97.
        casos.push_back({c.id, oscuro((c.id + 5) % 12), papel, c.rgb == N ? N : transforma(papel, c.rgb)});
        // The light lookup gives the untransformed constant although dark mode is on.
        casos.push_back({c.id, oscuro((c.id + 7) % 12), CLARO, c.rgb});
    }
    // Id 14 in dark mode: the background or the text transform of white.
    casos.push_back({14, oscuro(3), FONDO, DF(0xFFFFFF)});
    // The same white gives different colours as background and as text, so the role must reach the
    // transform; the loop above asks for id 14 in one themed role only.
    casos.push_back({14, oscuro(3), TEXTO, DT(0xFFFFFF)});
    comprueba(casos);
}

// Ids that are the same for every palette type and carry their own dark value.
TEST_F(PnpaletaColorTest, IdsWithTheirOwnDarkValueAreFinalInDarkMode)
{
    // Dark values here are not passed through the role transform; id 92, whose dark value is the
    // border transform of its light one, is the case that looks otherwise. Entries derived from
    // the panel background use DK in dark mode, whatever the host set. Many reverse the factor, as
    // id 3 does with -0.16 over HOST and 0.16 over DK, but some keep it darkening, as id 11 does
    // with -0.16 over DK. CLARO still gives the light value: T10 for id 2 with type 10.
    comprueba({
        {2, luz(10), FONDO, T10},
        {2, oscuro(10), FONDO, DK},
        {2, oscuro(10), CLARO, T10},
        {2, con_fondo(0, false, HOST), FONDO, HOST},
        {2, con_fondo(3, true, 0xFFFFFF), BORDE, DK},
        {55, luz(2), TEXTO, PLANO},
        {55, oscuro(4), TEXTO, DK},
        {3, con_fondo(11, false, HOST), FONDO, L(HOST, -0.16)},
        {3, oscuro(11), BORDE, L(DK, 0.16)},
        {6, con_fondo(9, false, HOST), BORDE, L(HOST, -0.16)},
        {74, oscuro(5), FONDO, L(DK, 0.16)},
        {7, luz(1), TEXTO, 0x000000},
        {7, oscuro(1), TEXTO, 0xCCCCCC},
        {7, oscuro(1), CLARO, 0x000000},
        {8, luz(2), FONDO, 0xFEFEFE},
        {8, oscuro(2), FONDO, L(DK, -0.12)},
        {11, luz(3), FONDO, 0xFFFFFF},
        {11, oscuro(3), BORDE, L(DK, -0.16)},
        {12, luz(4), FONDO, 0xFFFFFF},
        {12, oscuro(4), FONDO, 0x714D00},
        {15, luz(5), TEXTO, 0x646464},
        {15, oscuro(5), TEXTO, 0x999999},
        {16, luz(6), FONDO, 0xFEFEFE},
        {16, oscuro(6), FONDO, 0x1A1818},
        {17, luz(7), BORDE, 0x6A6A6A},
        {17, oscuro(7), BORDE, 0x777777},
        {18, luz(8), FONDO, 0xD77800},
        {18, oscuro(8), FONDO, 0xF3931D},
        {19, luz(9), FONDO, 0xEAEAEA},
        {19, oscuro(9), FONDO, 0x414141},
        {21, luz(10), FONDO, 0xFAFAFA},
        {21, oscuro(10), TEXTO, 0xDDDDDD},
        {22, luz(11), FONDO, 0xE0E0E0},
        {22, oscuro(11), FONDO, 0x424040},
        {25, luz(0), FONDO, 0xF9EACD},
        {25, oscuro(0), FONDO, 0x915307},
        {26, luz(1), TEXTO, 0xC06D1B},
        {26, oscuro(1), TEXTO, 0x00CC00},
        {53, con_fondo(2, false, HOST), FONDO, L(HOST, 0.24)},
        {53, oscuro(2), FONDO, L(DK, -0.24)},
        {59, luz(3), FONDO, 0xF6F6F6},
        {59, oscuro(3), FONDO, 0x505050},
        {60, luz(4), FONDO, 0x25B006},
        {60, oscuro(4), FONDO, 0x25B006},
        {63, luz(5), FONDO, 0xC6FFFC},
        {63, oscuro(5), FONDO, 0x5C3A0C},
        {67, luz(6), BORDE, 0xCCCCCC},
        {67, oscuro(6), BORDE, 0x444240},
        {75, con_fondo(8, false, HOST), FONDO, L(HOST, -0.06)},
        {75, oscuro(8), FONDO, L(DK, 0.06)},
        {85, con_fondo(10, false, HOST), FONDO, L(HOST, 0.02)},
        {85, oscuro(10), FONDO, L(DK, -0.02)},
        {86, con_fondo(11, false, HOST), FONDO, L(HOST, 0.08)},
        {86, oscuro(11), FONDO, L(DK, -0.08)},
        {90, luz(2), FONDO, 0xF9EACD},
        {90, oscuro(2), FONDO, 0x915307},
        {91, luz(3), FONDO, 0xF8F8F8},
        {91, oscuro(3), FONDO, 0x222222},
        {92, luz(4), BORDE, 0xABABAB},
        {92, oscuro(4), BORDE, DB(0xABABAB)},
        {96, con_fondo(5, false, HOST), FONDO, L(HOST, 0.04)},
        {96, oscuro(5), FONDO, L(DK, -0.04)},
        {99, luz(6), FONDO, 0xF6F6F6},
        {99, oscuro(6), FONDO, L(DK, 0.04)},
        {114, luz(7), FONDO, 0xD8D8D8},
        {114, oscuro(7), FONDO, L(DK, 0.04)},
        {111, con_fondo(8, false, HOST), BORDE, L(HOST, -0.7)},
        {111, oscuro(8), BORDE, L(DK, 0.7)},
        {112, luz(9), FONDO, 0xFFFFFF},
        {112, oscuro(9), FONDO, 0x000000},
        {115, luz(10), FONDO, 0xF6F6F6},
        {115, oscuro(10), FONDO, 0xB97C00},
        {116, luz(11), FONDO, 0xF6F6F6},
        {116, oscuro(11), FONDO, L(DK, -0.04)},
        {117, luz(0), FONDO, 0xF6F6F6},
        {117, oscuro(0), FONDO, L(DK, -0.04)},
        {120, luz(1), FONDO, 0xF6EEDD},
        {120, oscuro(1), FONDO, 0x6D5521},
        {122, luz(2), FONDO, 0xD8D8D8},
        {122, oscuro(2), FONDO, L(DK, -0.1)},
        {123, luz(3), TEXTO, 0x777777},
        {123, oscuro(3), TEXTO, L(DK, -0.5)},
        {134, luz(4), TEXTO, 0xFFFFFF},
        {134, oscuro(4), TEXTO, 0xDDDDDD},
        {135, luz(5), TEXTO, 0xFFFFFF},
        {135, oscuro(5), TEXTO, 0xDDDDDD},
        {136, luz(6), TEXTO, 0x000000},
        {136, oscuro(6), TEXTO, 0x222222},
        {137, luz(7), BORDE, 0xAAAAAA},
        {137, oscuro(7), BORDE, 0x707070},
        {144, luz(8), FONDO, 0xFFFFFF},
        {144, oscuro(8), FONDO, 0x222222},
    });
}

// Id 9: the group-panel background of level 0 over the panel background.
TEST_F(PnpaletaColorTest, GroupPanelIdFollowsThePaletteType)
{
    // Types 0 and 7 take the panel background with factor -0.12, type 3 with -0.1, and types 8, 10
    // and 11 have constants. In dark mode the first kind moves to DK with the factor reversed and
    // is final whatever the role. The constants take the background transform even when asked as
    // text, because the id is a background by nature.
    comprueba({
        {9, con_fondo(0, false, HOST), FONDO, L(HOST, -0.12)},
        {9, oscuro(0), BORDE, L(DK, 0.12)}, // factor reversed, final
        {9, con_fondo(0, true, HOST), CLARO, L(HOST, -0.12)}, // the light entry in dark mode
        {9, con_fondo(7, false, HOST), FONDO, L(HOST, -0.12)},
        {9, con_fondo(3, false, HOST), FONDO, L(HOST, -0.1)},
        {9, oscuro(3), TEXTO, L(DK, 0.1)},
        {9, luz(8), FONDO, 0xE0E0E0},
        {9, oscuro(8), TEXTO, DF(0xE0E0E0)}, // the background transform, final
        {9, luz(10), FONDO, 0xD3C7B5},
        {9, oscuro(11), FONDO, DF(0xD3C7B5)},
    });
}

// Without panels the group-panel background lies over the theme's panel
// colour: level 0 is id 9's background, level 2 id 8's; level 1 has its own
// factors and constants.
TEST_F(PnpaletaColorTest, GroupPanelLevelsWithoutPanels)
{
    // Goes through all twelve palette types in both modes. The expected side is itself a lookup,
    // so this ties levels 0 and 2 to ids 9 and 8, whose values are checked in their own tables.
    for (ubulong tipo = 0; tipo <= 11; tipo++) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "palette type " << tipo << (dark ? ", dark" : ", light"));
            pon(Tema{tipo, dark});
            EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_grupanel(nullptr, nullptr, 0), pnpaleta_color_rgbe_tema_fondo(9));
            EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_grupanel(nullptr, nullptr, 2), pnpaleta_color_rgbe_tema_fondo(8));
        }
    }
    // Level 1 lies between the neighbours: for type 0 its factor is -0.08 where level 0 has -0.12,
    // and for type 3 it is -0.06 where level 0 has -0.1. Types 10 and 11 use a constant, which
    // takes the background transform in dark mode.
    struct CasoNivel1 {
        Tema tema;
        ubulong esperado;
    } casos[] = {
        {con_fondo(0, false, HOST), L(HOST, -0.08)},
        {con_fondo(3, false, HOST), L(HOST, -0.06)},
        {con_fondo(8, false, HOST), L(HOST, -0.06)},
        {luz(10), 0xCDCDCB},
        {oscuro(11), DF(0xCDCDCB)},
    };
    for (const CasoNivel1 &caso : casos) {
        pon(caso.tema);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_grupanel(nullptr, nullptr, 1), caso.esperado)
            << "palette type " << caso.tema.tipo_paleta;
    }
    // Levels run from 0 to 2; the first value above is refused before any colour is given.
    EXPECT_ERROR_INTERNO(pnpaleta_color_rgbe_tema_fondo_grupanel(nullptr, nullptr, 3), "nivel <= 2");
}

// Ids that depend on the palette type.
TEST_F(PnpaletaColorTest, PaletteTypeIdsTakeTheTypesEntry)
{
    // Entries come in two main kinds. One derived from the panel background takes DK and the
    // reversed factor in dark mode: id 29 with type 3 is L(HOST, -0.8) in light and L(DK, 0.8) in
    // dark. A constant takes the transform of the role: the same id with type 10 asked as a border
    // is DB(0x433526). A constant with a factor, as id 64 with type 10, is lightened first and
    // then transformed, its factor not reversed. Ids 49, 87 and 119 have a dark value of their own
    // for some types, and id 37 has no colour for types 10 and 11.
    comprueba({
        {0, luz(3), FONDO, 0xFEFEFE},
        {0, luz(8), FONDO, 0x1AAEF7},
        {0, oscuro(8), FONDO, DF(0x1AAEF7)},
        {1, con_fondo(5, false, HOST), FONDO, L(HOST, -0.03)},
        {1, oscuro(5), FONDO, L(DK, 0.03)},
        {1, luz(10), FONDO, 0xD3D3D3},
        {1, oscuro(11), FONDO, DF(0xD3D3D3)},
        {29, luz(0), FONDO, 0xA2B9D0},
        {29, con_fondo(1, false, HOST), FONDO, L(HOST, -0.6)},
        {29, con_fondo(4, false, HOST), FONDO, L(HOST, -0.6)},
        {29, con_fondo(3, false, HOST), FONDO, L(HOST, -0.8)},
        {29, oscuro(3), FONDO, L(DK, 0.8)},
        {29, luz(10), FONDO, 0x433526},
        {29, oscuro(10), BORDE, DB(0x433526)},
        {29, luz(11), FONDO, 0xD8D8D8},
        {30, luz(7), TEXTO, 0x3A5565},
        {30, luz(4), TEXTO, 0xFAFAFA},
        {30, luz(10), TEXTO, 0xFAFAFA},
        {30, luz(11), TEXTO, 0x111111},
        {30, oscuro(11), TEXTO, DT(0x111111)},
        {31, luz(9), FONDO, 0xD9E6EE},
        {31, con_fondo(2, false, HOST), FONDO, L(HOST, -0.05)},
        {31, oscuro(2), FONDO, L(DK, 0.05)},
        {31, luz(10), FONDO, 0xE8EBEC},
        {32, luz(5), FONDO, 0xD9E6EE},
        {32, luz(11), FONDO, 0xE8EBEC},
        {32, oscuro(11), FONDO, DF(0xE8EBEC)},
        {33, luz(8), FONDO, 0xC8E0E8},
        {33, luz(6), FONDO, PLANO},
        {33, oscuro(6), FONDO, DK},
        {33, luz(10), FONDO, 0xE8EBEC},
        {34, luz(0), FONDO, 0xD5EAFF},
        {34, con_fondo(2, false, HOST), FONDO, L(HOST, -0.1)},
        {34, luz(11), FONDO, 0xE8EBEC},
        {35, luz(7), BORDE, 0x006AD5},
        {35, con_fondo(3, false, HOST), BORDE, L(HOST, -0.5)},
        {35, oscuro(3), BORDE, L(DK, 0.5)},
        {35, luz(10), BORDE, 0x433526},
        {36, luz(8), FONDO, 0xD9E6EE},
        {36, con_fondo(4, false, HOST), FONDO, L(HOST, -0.4)},
        {36, con_fondo(3, false, HOST), FONDO, L(HOST, -0.6)},
        {36, luz(10), FONDO, 0x836C4D},
        {36, luz(11), FONDO, 0xE8E8E8},
        {37, luz(9), FONDO, 0xF0F0F0},
        {37, oscuro(9), FONDO, DF(0xF0F0F0)},
        {37, luz(10), FONDO, N},
        {37, oscuro(11), BORDE, N},
        {48, con_fondo(6, false, HOST), FONDO, L(HOST, -0.1)},
        {48, con_fondo(0, false, HOST), FONDO, L(HOST, -0.1)},
        {48, luz(8), FONDO, 0xADD7DE},
        {48, luz(10), FONDO, 0x836C4D},
        {48, luz(11), FONDO, 0xE8E8E8},
        {49, luz(11), FONDO, 0xFFC59C},
        {49, oscuro(11), FONDO, 0xB97C00},
        {49, luz(6), FONDO, 0xC6EAFF},
        {49, luz(7), FONDO, 0xCEE7E7},
        {49, oscuro(8), FONDO, DF(0xCEE7E7)},
        {50, luz(2), FONDO, PLANO},
        {50, luz(10), FONDO, T10},
        {50, oscuro(10), FONDO, DK},
        {50, luz(9), FONDO, 0xCEE7E7},
        {51, con_fondo(4, false, HOST), FONDO, L(HOST, -0.1)},
        {51, luz(7), FONDO, 0xADD7DE},
        {51, luz(11), FONDO, 0xE8EBEC},
        {52, con_fondo(5, false, HOST), BORDE, L(HOST, -0.2)},
        {52, luz(9), BORDE, 0x234F56},
        {52, luz(10), BORDE, 0x433526},
        {61, con_fondo(8, false, HOST), FONDO, L(HOST, 0.01)},
        {61, con_fondo(11, false, HOST), FONDO, L(HOST, 0.01)},
        {61, luz(9), FONDO, 0xBDC7CE},
        {61, luz(10), FONDO, 0xCCD0D1},
        {64, con_fondo(2, false, HOST), FONDO, L(HOST, -0.03)},
        {64, luz(9), FONDO, 0xBDDFD6},
        {64, luz(10), FONDO, L(0xE6EEF1, 0.05)},
        {64, oscuro(10), FONDO, DF(L(0xE6EEF1, 0.05))},
        {71, con_fondo(8, false, HOST), FONDO, L(HOST, -0.12)},
        {71, luz(9), FONDO, 0xBDC7CE},
        {71, luz(11), FONDO, 0xCCD0D1},
        {72, luz(11), FONDO, 0xB1DEEB},
        {72, luz(10), FONDO, L(0xE6EEF1, -0.05)},
        {73, luz(0), FONDO, 0xB1DEEB},
        {73, luz(10), FONDO, L(0xE6EEF1, 0.05)},
        {78, luz(8), FONDO, 0xD2BD92},
        {78, luz(9), FONDO, 0xE0FFFF},
        {78, luz(10), FONDO, 0x836C4D},
        {78, luz(11), FONDO, 0xE8E8E8},
        {79, luz(2), FONDO, 0xBCA983},
        {79, luz(9), FONDO, 0xE0FFFF},
        {79, luz(11), FONDO, 0x433526},
        {81, luz(9), FONDO, 0xDEDEDE},
        {81, luz(10), FONDO, L(0xE6EEF1, 0.05)},
        {82, con_fondo(6, false, HOST), FONDO, L(HOST, -0.16)},
        {82, luz(9), FONDO, 0xEFFFFF},
        {82, luz(10), FONDO, 0xD2CEC8},
        {87, luz(2), FONDO, 0xFFB973},
        {87, oscuro(2), FONDO, 0x954E06},
        {87, luz(8), FONDO, 0x1AAEF7},
        {87, oscuro(8), FONDO, DF(0x1AAEF7)},
        {88, con_fondo(3, false, HOST), FONDO, L(HOST, -0.05)},
        {88, luz(8), FONDO, 0xBCBCBC},
        {93, luz(1), FONDO, 0xB1DEEB},
        {93, luz(4), FONDO, 0xF2DFC1},
        {93, luz(10), FONDO, 0xE6EEF1},
        {119, luz(3), FONDO, 0xF9EACD},
        {119, luz(6), FONDO, 0xC6EAFF},
        {119, luz(11), FONDO, 0xFFC59C},
        {119, oscuro(6), TEXTO, 0xB97C00},
        {119, oscuro(6), CLARO, 0xC6EAFF},
    });
}

// Title-bar ids: dark mode first, then the host's colour, then the type.
TEST_F(PnpaletaColorTest, TitleBarIdsPreferDarkModeThenTheHostsColour)
{
    // With title colours set, id 104 takes the first one given (0x111111), 105 the third, 106 the
    // fourth and 107 the sixth; distinct values make a mixed-up argument visible. In dark mode the
    // host's colours are passed over: id 104 with type 6 is 0x4D4848 with or without them. The
    // light lookup skips that first step, so in dark mode it still gives 0x111111.
    comprueba({
        {104, luz(6), FONDO, 0x00A2FF},
        {104, con_titulos(6, false), FONDO, 0x111111},
        {104, con_titulos(6, true), FONDO, 0x4D4848},
        {104, oscuro(6), TEXTO, 0x4D4848},
        {104, con_titulos(6, true), CLARO, 0x111111},
        {104, luz(0), FONDO, 0x000000},
        {104, luz(1), FONDO, 0x000000},
        {104, luz(7), FONDO, 0x000000},
        {104, luz(9), FONDO, 0x000000},
        {104, luz(2), FONDO, 0x1C29B1},
        {104, luz(3), FONDO, 0xA85F17},
        {104, luz(10), FONDO, 0xA85F17},
        {104, luz(4), FONDO, 0x515151},
        {104, luz(5), FONDO, 0x477422},
        {104, luz(8), FONDO, 0x7A7A7A},
        {104, luz(11), FONDO, 0x383837},
        {105, luz(4), TEXTO, 0xFFFFFF},
        {105, con_titulos(4, false), TEXTO, 0x333333},
        {105, con_titulos(4, true), TEXTO, 0xFFFFFF},
        {106, luz(0), FONDO, 0xD3D3D3},
        {106, luz(1), FONDO, 0xD3D3D3},
        {106, luz(2), FONDO, 0x1C29B1},
        {106, luz(3), FONDO, 0xA85F17},
        {106, luz(10), FONDO, 0xA85F17},
        {106, luz(4), FONDO, 0x515151},
        {106, luz(5), FONDO, 0x477422},
        {106, luz(6), FONDO, 0xB4B3B1},
        {106, luz(7), FONDO, 0x000000},
        {106, luz(9), FONDO, 0x000000},
        {106, luz(8), FONDO, 0x7A7A7A},
        {106, luz(11), FONDO, 0x383837},
        {106, con_titulos(11, false), FONDO, 0x444444},
        {106, oscuro(11), FONDO, 0x786B5C},
        {107, luz(0), TEXTO, 0x000000},
        {107, luz(1), TEXTO, 0x000000},
        {107, luz(2), TEXTO, 0xFFFFFF},
        {107, luz(11), TEXTO, 0xFFFFFF},
        {107, con_titulos(1, false), TEXTO, 0x666666},
        {107, con_titulos(1, true), TEXTO, 0xFFFFFF},
    });
}

// 156 is the last id. The first value above it is tried as a background and as a light colour, and
// the largest 32-bit value as a text, so each of the four lookups is shown to check its range.
TEST_F(PnpaletaColorTest, AnIdAbove156IsAnInternalError)
{
    pon(luz(3));
    EXPECT_ERROR_INTERNO(pnpaleta_color_rgbe_tema_fondo(157), "id <= i_ULTIMO_ID");
    EXPECT_ERROR_INTERNO(pnpaleta_color_rgbe_tema_borde(200), "id <= i_ULTIMO_ID");
    EXPECT_ERROR_INTERNO(pnpaleta_color_rgbe_tema_texto(0xFFFFFFFFu), "id <= i_ULTIMO_ID");
    EXPECT_ERROR_INTERNO(pnpaleta_color_rgb(157), "id <= i_ULTIMO_ID");
}

// These functions take a colour instead of an id. In light mode the colour comes back as given and
// a factor is used as it is; in dark mode the role's transform applies and the factor changes
// sign.
TEST_F(PnpaletaColorTest, GivenColoursPassTheRoleTransformOnlyInDarkMode)
{
    pon(luz(3));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_fondo(0x123456), 0x123456u);
    EXPECT_EQ(pnpaleta_color_rgbc_tema_borde(0x123456), 0x123456u);
    EXPECT_EQ(pnpaleta_color_rgbc_tema_texto(0x123456), 0x123456u);
    EXPECT_EQ(pnpaleta_color_rgbc_tema_lighten(0x806040, 0.5), L(0x806040, 0.5));
    // Chooses between two ready colours: the first in light mode, the second in dark mode, with
    // neither transformed.
    EXPECT_EQ(pnpaleta_color_rgbc_tema_segun_tema(0x111111, 0x222222), 0x111111u);
    pon(oscuro(3));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_fondo(0x123456), DF(0x123456));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_borde(0x123456), DB(0x123456));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_texto(0x123456), DT(0x123456));
    // The marker for no colour must survive the three transforms, so that a caller can still
    // recognise it in dark mode.
    EXPECT_EQ(pnpaleta_color_rgbc_tema_fondo(N), N);
    EXPECT_EQ(pnpaleta_color_rgbc_tema_borde(N), N);
    EXPECT_EQ(pnpaleta_color_rgbc_tema_texto(N), N);
    // The factor is reversed in dark mode, under all three names.
    EXPECT_EQ(pnpaleta_color_rgbc_tema_lighten(0x806040, 0.5), L(0x806040, -0.5));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_modificado(0x806040, 0.5), L(0x806040, -0.5));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_transformado(0x806040, -0.25), L(0x806040, 0.25));
    EXPECT_EQ(pnpaleta_color_rgbc_tema_segun_tema(0x111111, 0x222222), 0x222222u);
}

TEST_F(PnpaletaColorTest, PanelBackgroundsByPaletteAndPanelType)
{
    // Two answers for the same theme: the background of a single panel, and that of panels in
    // general or N where the theme defines none. Palette type 3 with panel type 1 gives L(PLANO,
    // -0.1) for the first and PLANO for the second. Types 0 and 7 with a panel type other than 0
    // give N for the second even though the host set a colour, and the first is then a constant of
    // the type.
    struct C {
        Tema tema;
        ubulong panel;
        ubulong paneles_o_no_definido;
    } casos[] = {
        {Tema{3, false, N, false, 0}, PLANO, PLANO},
        {Tema{3, false, N, false, 1}, L(PLANO, -0.1), PLANO},
        {Tema{3, false, N, false, 2}, L(PLANO, -0.1), PLANO},
        {Tema{0, false, HOST, false, 2}, 0xD5EAFF, N},
        {Tema{7, false, HOST, false, 1}, 0xADD7DE, N},
        {Tema{9, false, HOST, false, 0}, HOST, HOST},
        {Tema{10, false, N, false, 1}, T10, T10}, // types 10 and 11 always take id 2
        {Tema{11, false, N, false, 2}, T11, T11},
        {Tema{3, false, 0x123456, false, 0}, 0x123456, 0x123456},
        // Dark mode: the dark panel background, whatever the host set.
        {Tema{3, true, 0xFFFFFF, false, 0}, DK, DK},
        {Tema{10, true, 0xFFFFFF, false, 2}, DK, DK},
        {Tema{0, true, N, false, 0}, DK, N},
        {Tema{3, true, N, false, 1}, L(DK, 0.1), DK},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(::testing::Message() << "palette type " << c.tema.tipo_paleta << ", panel type "
                                          << c.tema.tipo_panel << (c.tema.dark ? ", dark" : ", light"));
        pon(c.tema);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel(), c.panel);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_paneles_o_no_definido_si_por_defecto(), c.paneles_o_no_definido);
        // Asked in every case, light ones included: this function gives the dark background
        // without regard to the current mode.
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_dark_mode(), DK);
    }
}

TEST_F(PnpaletaColorTest, SmallTabsDarkenThePanelBackground)
{
    // The factor -0.05 is applied to a base that depends on the panel type. With palette type 3,
    // panel type 1 starts from the already darkened L(PLANO, -0.1), while panel type 2 starts from
    // plain PLANO, although its own panel background is darkened too. In dark mode the base is the
    // dark one and the factor keeps its sign, so the tab is still darker than the panel.
    struct C {
        Tema tema;
        ubulong esperado;
    } casos[] = {
        {Tema{3, false, N, false, 0}, L(PLANO, -0.05)},
        {Tema{3, false, N, false, 2}, L(PLANO, -0.05)},
        {Tema{3, false, N, false, 1}, L(L(PLANO, -0.1), -0.05)},
        // Not reversed in dark mode, and the final dark panel background is not transformed again.
        {Tema{3, true, N, false, 0}, L(DK, -0.05)},
        {Tema{3, true, N, false, 1}, L(L(DK, 0.1), -0.05)},
        {Tema{7, true, N, false, 1}, L(DF(0xADD7DE), -0.05)},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(::testing::Message() << "palette type " << c.tema.tipo_paleta << ", panel type "
                                          << c.tema.tipo_panel << (c.tema.dark ? ", dark" : ", light"));
        pon(c.tema);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_solapa_mini(), c.esperado);
    }
}

TEST_F(PnpaletaColorTest, NavigatorBranchesByPaletteType)
{
    // Expected background and text of a branch. Types 0, 7 and 9 take the selector colours of the
    // level, and the plain panel types take a factor that depends on the selection: -0.8 or -0.6
    // for type 3. An unselected branch of type 11 gets lighter with depth: factor 0.2 at level 4,
    // or 0.05 a level, so level 30 would reach 1.5 and is held at 1, which is white. In dark mode
    // the panel-based factors are reversed, while the others are transformed after their factor is
    // applied.
    struct C {
        Tema tema;
        ubulong nivel;
        bool seleccionada;
        ubulong fondo, texto;
    } casos[] = {
        {luz(0), 0, true, idcolor_color_fondo_selector(0), idcolor_color_texto_selector(0)},
        {luz(7), 1, false, idcolor_color_fondo_selector(1), idcolor_color_texto_selector(1)},
        {oscuro(9), 2, false, DF(idcolor_color_fondo_selector(2)), DT(idcolor_color_texto_selector(2))},
        {luz(3), 0, true, L(PLANO, -0.8), 0xFAFAFA},
        {luz(3), 0, false, L(PLANO, -0.6), 0xF0F0F0},
        {oscuro(4), 0, true, L(DK, 0.6), DT(0xFAFAFA)},
        {oscuro(4), 0, false, L(DK, 0.4), DT(0xF0F0F0)},
        {luz(8), 3, true, 0xA2B9D0, 0x3A5565},
        {oscuro(8), 3, false, DF(0xD9E6EE), DT(0xF0F0F0)},
        {luz(10), 0, true, 0x433526, 0xFFFFFF},
        {oscuro(10), 0, false, DF(0x836C4D), DT(0xF0F0F0)},
        {luz(11), 0, true, 0xF9EBD9, 0x111111},
        {luz(11), 4, false, L(0xE8E8E8, 0.2), 0x383837},
        {luz(11), 30, false, 0xFFFFFF, 0x383837}, // the factor stops at 1
        {oscuro(11), 4, false, DF(L(0xE8E8E8, 0.2)), DT(0x383837)},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(::testing::Message() << "palette type " << c.tema.tipo_paleta << ", level " << c.nivel
                                          << (c.seleccionada ? ", selected" : "")
                                          << (c.tema.dark ? ", dark" : ", light"));
        pon(c.tema);
        // Background and text are asked for with the same level and selection, so each row checks
        // that the pair belongs together.
        UBBOOL sel = c.seleccionada ? CIERTO : FALSO;
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_rama_arbol_navegador(c.nivel, sel), c.fondo);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_texto_rama_arbol_navegador(c.nivel, sel), c.texto);
    }
}

// Of the colour numbers tried, 7 and 15 have a dark replacement: 7 becomes black and 15 an
// off-white. 0 and 200 show that other numbers keep the colour they have in light mode.
TEST_F(PnpaletaColorTest, DrawingAreaBackgroundsInDarkMode)
{
    pon(luz(3));
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(7), idcolor_colorRGB(7));
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(15), 0xFFFFFFu);
    EXPECT_EQ(pnpaleta_tipo_color_fondo_vistaupl_segun_tema(1), 1u);
    pon(oscuro(3));
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(7), 0x000000u);
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(15), 0xEEECECu);
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(0), idcolor_colorRGB(0));
    EXPECT_EQ(pnpaleta_color_rgb_tema_fondo_vistaupl(200), idcolor_colorRGB(200));
    // The type changes as well as the colour: 1 stays 1 in light mode and becomes 3 in dark mode.
    EXPECT_EQ(pnpaleta_tipo_color_fondo_vistaupl_segun_tema(1), 3u);
}

TEST_F(PnpaletaColorTest, DarkAndLightQuestionsOnColours)
{
    // Two separate questions with different limits. A background is dark when the average of its
    // three channels is below 125, so 0x7C7C7C is and 0x7D7D7D is not. It is light enough for
    // texts when each channel is above 160, so one channel at 160 is enough to fail. Colours in
    // between, such as 0x7D7D7D, are neither.
    struct C {
        ubulong rgb;
        UBBOOL oscuro;
        UBBOOL claro_para_textos;
    } casos[] = {
        {0x7C7C7C, CIERTO, FALSO}, // 124 average
        {0x7D7D7D, FALSO, FALSO},  // 125
        {0x0000FF, CIERTO, FALSO}, // (255 + 0 + 0) / 3 = 85
        {0xFF7E7E, FALSO, FALSO},  // 126 + 126 + 255 = 507 / 3 = 169
        {0xA1A1A1, FALSO, CIERTO}, // 161 each
        {0xA0A1A1, FALSO, FALSO},  // blue 160
        {0xA1A0A1, FALSO, FALSO},  // green 160
        {0xA1A1A0, FALSO, FALSO},  // red 160
        {0xFFFFFF, FALSO, CIERTO},
        {0x000000, CIERTO, FALSO},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.rgb);
        EXPECT_EQ(pnpaleta_es_color_rgb_fondo_oscuro(c.rgb), c.oscuro);
        // The factor is the sign that goes with the first question: -1 on a dark background, 1 on
        // any other.
        EXPECT_EQ(pnpaleta_factor_fondo_oscuro(c.rgb), c.oscuro == CIERTO ? -1.0 : 1.0);
        EXPECT_EQ(pnpaleta_es_color_fondo_claro_para_textos(c.rgb), c.claro_para_textos);
    }
}

// The background a component shows through.
class FondoPadreTest : public PnpaletaColorTest {
protected:
    // Builds the chain panel_ > medio_ > hoja_ under a light theme. The host background 0x123456
    // differs from the component colours used in the tests, so a result tells whether a component
    // or the theme gave it.
    void SetUp() override
    {
        PnpaletaColorTest::SetUp();
        pon(Tema{3, false, 0x123456, false, 0});
        panel_ = vsttest::crea_componente(IT_PANEL, "panel");
        // The two panels are prepared for children before comp_anadeHijo is called on them; the
        // leaf gets none and needs no such call.
        comp_nousar_creaHijos(panel_);
        medio_ = vsttest::crea_componente(IT_PANEL, "medio");
        comp_nousar_creaHijos(medio_);
        hoja_ = vsttest::crea_componente(IT_STTEXT, "hoja");
        comp_anadeHijo(panel_, medio_);
        comp_anadeHijo(medio_, hoja_);
    }

    void TearDown() override
    {
        // Destroying the root is enough, since the other two hang from it. It is done before the
        // theme and the toolkit are taken down, and medio_ and hoja_ must not be used afterwards.
        comp_destruye(&panel_);
        PnpaletaColorTest::TearDown();
    }

    Componente_t *panel_ = nullptr;
    Componente_t *medio_ = nullptr;
    Componente_t *hoja_ = nullptr;
};

TEST_F(FondoPadreTest, NearestOwnBackgroundUpTheTree)
{
    // Own backgrounds are signed because negative values are codes: -1 nothing set, look at the
    // parent; -2 transparent, look at the parent and report it; -3 the theme's panel colour, stop
    // there. Zero and above is a colour. With 0xAA, -2, -1 the search passes the leaf, passes the
    // transparent middle and ends with 0xAA and FALSO.
    struct C {
        const char *nombre;
        ublong panel, medio, hoja;
        // Whether the search starts at the component or at its parent. Starting at the parent
        // leaves the component's own value unseen, so a transparent leaf then does not turn
        // sin_transparencia to FALSO.
        bool desde_el_propio;
        ubulong esperado;
        UBBOOL sin_transparencia;
    } casos[] = {
        {"nothing set: the panel background", -1, -1, -1, true, 0x123456, CIERTO},
        {"own colour", 0xAA, 0xBB, 0xCC, true, 0xCC, CIERTO},
        {"own colour skipped: the parent's", 0xAA, 0xBB, 0xCC, false, 0xBB, CIERTO},
        {"through a transparent parent", 0xAA, -2, -1, true, 0xAA, FALSO},
        {"transparent component itself", 0xAA, -1, -2, true, 0xAA, FALSO},
        {"transparent component skipped", 0xAA, -1, -2, false, 0xAA, CIERTO},
        {"theme's panel colour (-3)", 0xAA, -3, -1, true, 0x123456, CIERTO},
        {"black is a colour", 0xAA, 0, -1, false, 0x000000, CIERTO},
        {"transparent all the way", -2, -2, -2, true, 0x123456, FALSO},
    };
    for (const C &c : casos) {
        SCOPED_TRACE(c.nombre);
        // All three are set for each case, so no colour from the previous one is found on the way
        // up.
        panel_->colorFondo = c.panel;
        medio_->colorFondo = c.medio;
        hoja_->colorFondo = c.hoja;
        // Set to 7 so that an output left unwritten differs from the expected answers.
        UBBOOL sin_transparencia = 7;
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(hoja_, c.desde_el_propio ? CIERTO : FALSO,
                                                             &sin_transparencia),
                  c.esperado);
        EXPECT_EQ(sin_transparencia, c.sin_transparencia);
        // The last argument is optional; without it the colour must come out the same.
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(hoja_, c.desde_el_propio ? CIERTO : FALSO, nullptr),
                  c.esperado);
    }
}

TEST_F(FondoPadreTest, NoComponentOrNoParentGivesThePanelBackground)
{
    // Starts as FALSO because the answer for no component is CIERTO: the function has to write it
    // even when there is nothing to search.
    UBBOOL sin_transparencia = FALSO;
    EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(nullptr, CIERTO, &sin_transparencia), 0x123456u);
    EXPECT_EQ(sin_transparencia, CIERTO);
    panel_->colorFondo = 0xAA;
    // The root has no parent, so starting there finds nothing and the theme's panel background is
    // given, although the root itself has 0xAA.
    EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(panel_, FALSO, nullptr), 0x123456u);
    EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(panel_, CIERTO, nullptr), 0xAAu);
    // In dark mode the fallback at the top of the chain is DK and not the host's 0x123456. The
    // root's colour is taken away next, or the search would stop at 0xAA.
    pon(Tema{3, true, 0x123456, false, 0});
    panel_->colorFondo = -1;
    EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo_panel_padre(hoja_, CIERTO, nullptr), DK);
}

} // namespace
