// The RGB colour chooser: the colour index and its nearest search, the frames
// of the basic, grey and colour-index grids (painted onto a memory device),
// presses in cells, gaps and margins, the chosen-colour view, the native
// colour dialog road, and the caller's variable across OK and Cancel.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/pnlrgb.h>
#include <vestrol/vestrol.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The deepest component of that id (a grid's panel and its area share one).
Componente_t *busca(Componente_t *comp, const char *id)
{
    // The children are searched before the component's own id is tested, so when a grid's panel
    // and its inner area carry the same id the area is returned, the one that paints and takes
    // presses. Among siblings the first branch with a match wins.
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = busca(hijo, id))
            return encontrado;
    }
    // Reached when no descendant matched. A null result means the id is nowhere in this subtree,
    // which BasicVariant relies on to prove that grids are absent.
    return comp_idUnico_igual(comp, id) == CIERTO ? comp : nullptr;
}

// 0x00RRGGBB as the canvas holds it.
uint32_t lienzo_rgb(ubulong c)
{
    // The palettes keep red in the low byte and the canvas keeps it in bits 16 to 23, so the outer
    // bytes swap and green stays: 0x000080 becomes 0x800000.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Paints the component alone, without a window, and returns the pixels row by row. The row width
// goes out through ancho_lienzo, so callers read the pixel (x, y) at y * ancho + x.
std::vector<uint32_t> pinta(Componente_t *comp, LONG ancho, LONG alto, LONG *ancho_lienzo)
{
    VstLienzo lienzo(ancho, alto, RGB(1, 2, 3));
    RECT r = {0, 0, ancho, alto};
    DatosGraficos_t *graf = dgrafwin_creaConDC(nullptr, lienzo.dc(), &r);
    comp_procesaEventoDibujo(comp, graf);
    // The graphics object draws through the canvas's device context, so it is released while the
    // canvas still exists and before the pixels are copied out.
    datgraf_destruye(&graf);
    *ancho_lienzo = ancho;
    return lienzo.copia();
}

// The id a grid is found by and its size in cells. The order of the table below matters: marcos
// and CasoPulsacion::rejilla refer to its entries by position.
struct Rejilla {
    const char *nombre;
    long filas, columnas;
};

const Rejilla REJILLAS[] = {{"colores_basicos", 2, 8}, {"gama_grises", 2, 4}, {"colores_autocad", 10, 24}};

// The cells of a grid that carry a frame (seen on the frame's left edge).
std::vector<long> enmarcadas(Componente_t *raiz, const Rejilla &r)
{
    Componente_t *area = busca(raiz, r.nombre);
    EXPECT_NE(area, nullptr) << r.nombre;
    // EXPECT_NE records the failure but lets execution go on, and the ASSERT macros cannot be used
    // in a function that returns a value, so a missing grid needs this explicit way out before
    // painting.
    if (area == nullptr)
        return {};
    LONG ancho;
    std::vector<uint32_t> px = pinta(area, 20 * r.columnas + 2, 20 * r.filas + 2, &ancho);
    std::vector<long> res;
    for (long f = 0; f < r.filas; f++) {
        for (long c = 0; c < r.columnas; c++) {
            // Cells repeat every 20 pixels. The frame's left edge is sampled at half height and
            // compared with the background at the cell's top left corner. Cell 15 of the basic
            // grid is row 1, column 7: the sample is (142, 30), the background (141, 21).
            long x = 20 * c + 2, y = 20 * f + 10;
            uint32_t fondo = px[(20 * f + 1) * ancho + 20 * c + 1];
            if (px[y * ancho + x] != fondo)
                res.push_back(f * r.columnas + c);
        }
    }
    return res;
}

// Framed cells of the three grids as row-major positions counted from 0, in ascending order
// because enmarcadas scans them that way.
struct Marcos {
    std::vector<long> basicos, grises, otros;
};

Marcos marcos(Componente_t *raiz)
{
    return {enmarcadas(raiz, REJILLAS[0]), enmarcadas(raiz, REJILLAS[1]), enmarcadas(raiz, REJILLAS[2])};
}

class DlgColor : public VstTestToolkit {};

struct CasoIndice {
    unsigned char indice;
    ubulong rgb;
};

TEST_F(DlgColor, ColourIndexValues)
{
    // Colours are written with red in the low byte, so 0x0000FF is red. Indices 1 and 10 share
    // that value and 7 and 255 share white, which is why the reverse search needs a rule for ties.
    const CasoIndice casos[] = {
        {1, 0x0000FF},   {2, 0x00FFFF},   {5, 0xFF0000},   {7, 0xFFFFFF},   {8, 0x808080},   {9, 0xC0C0C0},
        {10, 0x0000FF},  {11, 0x7F7FFF},  {12, 0x0000CC},  {13, 0x6666CC},  {18, 0x00004C},  {19, 0x26264C},
        {20, 0x003FFF},  {21, 0x7F9FFF},  {23, 0x667FCC},  {40, 0x00BFFF},  {60, 0x00FFBF},  {130, 0xFFFF00},
        {200, 0xFF00BF}, {240, 0x3F00FF}, {249, 0x2F264C}, {250, 0x333333},
        {252, 0x696969}, {255, 0xFFFFFF},
    };
    for (const CasoIndice &caso : casos)
        EXPECT_EQ(idcolor_dame_RGB_de_indice_color_autocad(caso.indice), caso.rgb) << (int)caso.indice;
    EXPECT_ERROR_INTERNO(idcolor_dame_RGB_de_indice_color_autocad(0), "indice >= 1");
}

TEST_F(DlgColor, NearestColourIndex)
{
    // Ties go to the lowest index: white gives 7, not 255, and black gives 18, whose only channel
    // is 0x4C. The last two entries are one step away from their palette colour in each channel,
    // 0xFE01C0 against 0xFF00BF for index 200, so an exact match would not find them.
    const CasoIndice casos[] = {
        {1, 0x0000FF},  // equal to 10 too: the lowest index
        {7, 0xFFFFFF},  {8, 0x808080},  {11, 0x7F7FFF}, {250, 0x333333},
        {18, 0x000000}, // three single-channel darks at the same distance
        {11, 0x8080FE}, {200, 0xFE01C0},
    };
    for (const CasoIndice &caso : casos)
        EXPECT_EQ(idcolor_color_paleta_autocad(caso.rgb), caso.indice) << std::hex << caso.rgb;
}

struct CasoMarcos {
    const char *nombre;
    ubulong rgb;
    Marcos debe;
};

TEST_F(DlgColor, StartingColourIsFramedInEveryGridThatHasIt)
{
    // In the colour-index grid a column adds 10 to the index, while row 0 stands for offset 8, row
    // 2 for 4 and row 4 for 0. Index 18 is therefore cell 0 and index 10 is cell 4 * 24 = 96.
    // White frames nothing there, although indices 7 and 255 have it, because the grid starts at
    // index 10.
    const CasoMarcos casos[] = {
        {"white: basics and greys", 0xFFFFFF, {{15}, {7}, {}}},
        {"a grey only", 0x5B5B5B, {{}, {2}, {}}},
        {"index 10 (red) also a basic", 0x0000FF, {{9}, {}, {4 * 24 + 0}}},
        {"index 18 of the wheel", 0x00004C, {{}, {}, {0}}},
        {"in no palette", 0x123456, {{}, {}, {}}},
    };
    for (const CasoMarcos &caso : casos) {
        ubulong rgb = caso.rgb;
        Panel_t *panel = pnlrgb_seleccionaColorRGB(&rgb);
        Componente_t *comp = panel_getComp(panel);
        Marcos m = marcos(comp);
        EXPECT_EQ(m.basicos, caso.debe.basicos) << caso.nombre;
        EXPECT_EQ(m.grises, caso.debe.grises) << caso.nombre;
        EXPECT_EQ(m.otros, caso.debe.otros) << caso.nombre;
        // No dialog takes over this panel, so the test destroys its component itself.
        comp_destruye(&comp);
    }
}

struct CasoPulsacion {
    const char *nombre;
    int rejilla;
    long x, y;
    ubulong rgb; // after the press
};

TEST_F(DlgColor, PressInAGrid)
{
    // Cells start 4 pixels in and repeat every 20, and the gap belongs to the cell before it: x =
    // 29 and x = 41 both fall in column 1. x = 3 is still margin and x = 164 is the first pixel
    // past column 7. Ignored presses expect white, the starting colour.
    const CasoPulsacion casos[] = {
        {"a basic colour", 0, 4 + 20 * 1 + 5, 4 + 5, 0x000080},
        {"the gap after a cell", 0, 4 + 20 * 1 + 17, 4 + 5, 0x000080},
        {"second row", 0, 4 + 5, 24 + 5, 0xC0C0C0},
        {"left margin", 0, 3, 10, 0xFFFFFF},
        {"top margin", 0, 10, 3, 0xFFFFFF},
        {"beyond the last column", 0, 4 + 20 * 8, 10, 0xFFFFFF},
        {"a grey", 1, 4 + 20 * 3 + 5, 4 + 5, 0x848484},
        {"the colour index 10 + 5 x 10 + 4", 2, 4 + 20 * 5 + 5, 4 + 20 * 2 + 5,
         idcolor_dame_RGB_de_indice_color_autocad(64)},
    };
    for (const CasoPulsacion &caso : casos) {
        ubulong rgb = 0xFFFFFF;
        Panel_t *panel = pnlrgb_seleccionaColorRGB(&rgb);
        Componente_t *comp = panel_getComp(panel);
        Componente_t *area = busca(comp, REJILLAS[caso.rejilla].nombre);
        headless_inyecta_raton(area, 1, 1, caso.x, caso.y, 0, 0, area);
        // the view shows the chosen colour on its three tiles
        LONG ancho;
        // The view is 120 pixels wide with three tiles of 40, so row 30 is read at x = 20, 60 and
        // 100, the middle of each tile.
        std::vector<uint32_t> vista = pinta(busca(comp, "color_seleccionado_rgb"), 120, 48, &ancho);
        for (long t = 0; t < 3; t++)
            EXPECT_EQ(vista[30 * ancho + 40 * t + 20], lienzo_rgb(caso.rgb)) << caso.nombre << " tile " << t;
        // the frame moved: only grids that hold the colour show one
        Marcos m = marcos(comp);
        size_t num = m.basicos.size() + m.grises.size() + m.otros.size();
        // White is both a basic colour and a grey, hence two frames; the other colours in this
        // table belong to a single grid. A new case whose colour is in two grids would need its
        // own count.
        EXPECT_EQ(num, caso.rgb == 0xFFFFFF ? 2u : 1u) << caso.nombre;
        comp_destruye(&comp);
        EXPECT_EQ(rgb, 0xFFFFFFu) << caso.nombre << ": written only on acceptance";
    }
}

struct Paso {
    const char *pulsar;       // a grid or "mas_colores"
    long x, y;                // in that grid
    const char *boton;        // okcan_ok or okcan_can
};

// Runs inside the modal loop with a Paso as its datum: first the choice of a colour, then the
// button that closes the dialog.
void ejecuta(Dialogo_t *dialogo, void *dato)
{
    const Paso *p = static_cast<const Paso *>(dato);
    Componente_t *raiz = dialogo_getComponente(dialogo);
    Componente_t *comp = busca(raiz, p->pulsar);
    ASSERT_NE(comp, nullptr);
    // The button is clicked as a control, while grids and the view get a mouse press at a
    // position. A negative coordinate selects the press that opens the system dialog from the
    // view, sent at (5, 5).
    if (std::string(p->pulsar) == "mas_colores") {
        EXPECT_NE(comp->icono, nullptr) << "the button shows the colour-scheme icon";
        comp_hacerClick(comp, nullptr, CIERTO);
    }
    else
        headless_inyecta_raton(comp, p->x < 0 ? 3 : 1, 1, p->x < 0 ? 5 : p->x, p->y < 0 ? 5 : p->y, 0, 0, comp);
    comp_hacerClick(busca(raiz, p->boton), nullptr, CIERTO);
}

struct CasoDialogo {
    const char *nombre;
    Paso paso;
    bool sistema_elige;
    bool aceptado;
    ubulong rgb;
};

TEST_F(DlgColor, ChooserInAnOkCancelDialog)
{
    // x = 25 lies in column 1 of the basic grid, hence 0x000080. Cancelling the system dialog only
    // leaves the colour as it was: the outer dialog is still accepted and hands back the original
    // 0x00FF00.
    const CasoDialogo casos[] = {
        {"basic colour accepted", {"colores_basicos", 25, 5, "okcan_ok"}, false, true, 0x000080},
        {"basic colour cancelled", {"colores_basicos", 25, 5, "okcan_can"}, false, false, 0x00FF00},
        {"system dialog accepted", {"mas_colores", 0, 0, "okcan_ok"}, true, true, 0x123456},
        {"system dialog cancelled", {"mas_colores", 0, 0, "okcan_ok"}, false, true, 0x00FF00},
        {"system dialog through the view", {"color_seleccionado_rgb", -1, -1, "okcan_ok"}, true, true, 0x123456},
    };
    for (const CasoDialogo &caso : casos) {
        headless_programa_dialogo_color(caso.sistema_elige ? CIERTO : FALSO, 0x123456);
        ubulong rgb = 0x00FF00;
        Panel_t *panel = pnlrgb_seleccionaColorRGB(&rgb);
        // Queued before the launch, because the launcher returns only once the dialog has closed.
        // The step is passed by address and stays valid because the table outlives the loop.
        headless_dialogo_encola_funcion(ejecuta, const_cast<Paso *>(&caso.paso));
        EXPECT_EQ(dlgokcan_lanzaDialogoAceptado_u("color_rgb", nullptr, L"Color", panel, FALSO),
                  caso.aceptado ? CIERTO : FALSO)
                << caso.nombre;
        EXPECT_EQ(rgb, caso.rgb) << caso.nombre;
    }
}

TEST_F(DlgColor, BasicVariant)
{
    ubulong rgb = 0xFFFFFF;
    Panel_t *panel = pnlrgb_seleccionaColoresBasicosRGB(&rgb);
    Componente_t *comp = panel_getComp(panel);
    EXPECT_TRUE(comp_idUnico_igual(comp, "color_seleccionado_y_paleta_basicos_y_grises"));
    EXPECT_EQ(busca(comp, "gama_grises"), nullptr);
    EXPECT_EQ(busca(comp, "colores_autocad"), nullptr);
    EXPECT_EQ(busca(comp, "mas_colores"), nullptr);
    EXPECT_EQ(enmarcadas(comp, REJILLAS[0]), std::vector<long>{15});
    Componente_t *vista = busca(comp, "color_seleccionado_rgb");
    // The same press opens the system dialog in the full chooser; in this variant the log must
    // hold no entry for it.
    headless_inyecta_raton(vista, 3, 1, 5, 5, 0, 0, vista);
    EXPECT_EQ(headless_diario_cuenta("lanza_dialogo_color_rgb"), 0u);
    comp_destruye(&comp);
}

TEST_F(DlgColor, NativeDialogRoad)
{
    ubulong rgb = 0x010203;
    // The programmed colour 0 differs from the starting one, so a variable written despite the
    // cancellation would show.
    headless_programa_dialogo_color(FALSO, 0);
    EXPECT_EQ(pnlrgb_lanzaPanelSeleccionaColorRGB_Win(nullptr, &rgb), 0);
    EXPECT_EQ(rgb, 0x010203u);
    headless_programa_dialogo_color(CIERTO, 0xABCDEF);
    EXPECT_EQ(pnlrgb_lanzaPanelSeleccionaColorRGB_Win(nullptr, &rgb), 1);
    EXPECT_EQ(rgb, 0xABCDEFu);
    EXPECT_ERROR_INTERNO(pnlrgb_lanzaPanelSeleccionaColorRGB_Win(nullptr, nullptr), "(rgb) != NULL");
    EXPECT_ERROR_INTERNO(pnlrgb_seleccionaColorRGB(nullptr), "(rgb) != NULL");
}

} // namespace
