// Turns numeric colour ids, raw RGB values and components into the colour to draw with under the
// current palette type and dark-mode setting. Public functions take a snapshot of the theme and
// pass it down. An id goes to i_entrada, which picks a constant, a panel-derived shade or a
// per-type value, and i_rgbe then applies the background, border or text transform unless the
// entry is final. Panel and group-panel backgrounds are built on those same ids, so the internal
// functions call each other recursively. The remaining functions walk component parents, colour
// the navigator tree or classify a colour as dark or light.
#define VST_LUGAR "pnpaleta (VESTROL.DLL)"
// Colour ids and theme colours.
//
// Every lookup is computed afresh from the theme state (palette type, panel
// type, panel background, title-bar colours, dark mode): nothing is cached, so
// a change of any of them shows at the next query.
//
// An entry of the table is a value and a final flag. A final value is already
// right for dark mode and is never passed through a role transform; only
// dark-mode entries are final. The dark-mode switch is a member of the state
// record that every internal function receives, so a light lookup
// (pnpaleta_color_rgb) is the same computation with the member cleared and the
// process-wide switch is never touched.
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>

#include <companions/idcolor.h>

#include "core/vstassert.h"
#include "layout/panel.h"

namespace {

// Base of the dark shades produced by i_P and i_con_dark_D, so changing it shifts all of them
// together. It is also handed out unmodified by pnpaleta_color_rgbe_tema_fondo_panel_dark_mode.
const ubulong i_FONDO_PANEL_DARK = 0x2E2C2Cu;
// Highest id i_entrada accepts; its assertion on this bound protects the index into i_CONSTANTES.
const ubulong i_ULTIMO_ID = PNPALETA_NUM_COLORES - 1;

// Snapshot of palette type and mode taken once per query and passed by reference, so the nested
// lookups of one query agree on both. Panel type, panel background and title-bar colours are not
// in it and are read when needed.
struct i_tema_t {
    ubulong tipo_paleta;
    UBBOOL dark_mode;
};

// Result of a lookup before the role is applied. Code that needs the displayed colour has to go
// through i_rgbe, because rgb alone may still need its dark-mode transform.
struct i_entrada_t {
    ubulong rgb;
    UBBOOL final;
};

// Selects the dark-mode transform. The role has no effect in light mode or on final entries, so
// there the three public rgbe functions return the same colour for an id.
enum i_papel_t { i_FONDO, i_BORDE, i_TEXTO };

i_tema_t i_tema(UBBOOL dark_mode)
{
    i_tema_t tema;
    tema.tipo_paleta = pnpaleta_get_tipo_paleta();
    // The per-type branches further down often end in a plain return for the remaining types, so
    // an out-of-range type would silently get the colour of another one.
    vst_assert(tema.tipo_paleta < PNPALETA_NUM_TIPOS_PALETA);
    // Reduced to exactly FALSO or CIERTO because later tests compare with one or the other; a
    // third value would count as light in i_con_dark but as dark in i_transforma.
    tema.dark_mode = dark_mode == FALSO ? FALSO : CIERTO;
    return tema;
}

i_tema_t i_tema_actual(void)
{
    return i_tema(pnpaleta_get_dark_mode());
}

// Entry that still goes through the role transform in dark mode.
i_entrada_t i_valor(ubulong rgb)
{
    i_entrada_t e = {rgb, FALSO};
    return e;
}

// Entry that i_rgbe returns untouched; it is built only when the theme is dark.
i_entrada_t i_final(ubulong rgb)
{
    i_entrada_t e = {rgb, CIERTO};
    return e;
}

// A constant, with its own final value in dark mode.
i_entrada_t i_con_dark(const i_tema_t &tema, ubulong claro, ubulong oscuro)
{
    return tema.dark_mode == CIERTO ? i_final(oscuro) : i_valor(claro);
}

// A constant; in dark mode the dark panel background lightened by f, final.
i_entrada_t i_con_dark_D(const i_tema_t &tema, ubulong claro, double f)
{
    if (tema.dark_mode == CIERTO)
        return i_final(idcolor_color_rgba_lighten(i_FONDO_PANEL_DARK, f));
    return i_valor(claro);
}

// The panel background lightened by f; in dark mode the dark panel
// background lightened by -f, final.
i_entrada_t i_P(const i_tema_t &tema, double f)
{
    // The sign flips so that a shade stays on the matching side of its background: i_P(tema,
    // -0.16) darkens the light panel by 0.16 but lightens the dark one by 0.16. The dark branch
    // starts from the fixed dark background and ignores the palette's own panel colour.
    if (tema.dark_mode == CIERTO)
        return i_final(idcolor_color_rgba_lighten(i_FONDO_PANEL_DARK, -f));
    // FALSO asks for the light panel background, as this line is reached only in light mode.
    return i_valor(idcolor_color_rgba_lighten(pnpaleta_nousar_color_fondo_paneles(FALSO, NULL), f));
}

// Unlike i_P, the factor keeps its sign in dark mode and the result is not final, so the role
// transform is applied on top of the shade.
i_entrada_t i_aclarado(ubulong rgb, double f)
{
    return i_valor(idcolor_color_rgba_lighten(rgb, f));
}

ubulong i_transforma(const i_tema_t &tema, i_papel_t papel, ubulong rgb)
{
    // PNPALETA_SIN_COLOR is a marker and not a colour. Transforming it would yield an ordinary RGB
    // value, and callers comparing with the marker would no longer recognise it.
    if (tema.dark_mode == FALSO || rgb == PNPALETA_SIN_COLOR)
        return rgb;
    switch (papel) {
    case i_FONDO:
        return idcolor_color_dark_mode_fondo(rgb);
    case i_BORDE:
        return idcolor_color_dark_mode_borde(rgb);
    case i_TEXTO:
        return idcolor_color_dark_mode_texto(rgb);
    }
    // Reached only if papel holds none of the three roles, since each case returns.
    vst_default_error();
}

// Shades a colour that is already right for the current mode. A factor of -0.12 darkens in light
// mode and becomes +0.12 in dark mode; no role transform follows.
ubulong i_lighten(const i_tema_t &tema, ubulong rgb, double factor)
{
    return idcolor_color_rgba_lighten(rgb, tema.dark_mode == CIERTO ? -factor : factor);
}

// Ids whose value is one constant for every palette type (dark mode by
// role). 0 marks the ids that are not of this kind; none of those constants
// is 0 except ids 10, 13, 100, 138 and 146, listed in i_es_negro.
const ubulong i_CONSTANTES[PNPALETA_NUM_COLORES] = {
    /*   0 */ 0, 0, 0, 0, 0xB99D7F, 0xACACAC, 0, 0, 0, 0,
    /*  10 */ 0x000000, 0, 0, 0x000000, 0xFFFFFF, 0, 0, 0, 0, 0,
    /*  20 */ 0xAAAAAA, 0, 0, 0xABABAB, 0xD77800, 0, 0, 0xB4B4B4, 0x444444, 0,
    /*  30 */ 0, 0, 0, 0, 0, 0, 0, 0, 0xD6D6F8, 0x9393F5,
    /*  40 */ 0xDDF5FF, 0x93E2FF, 0xF9EDC4, 0xF1D67A, 0xDAEDD4, 0xA9D59A, 0xF5F3F1, 0xD3CAC1, 0, 0,
    /*  50 */ 0, 0, 0, 0, 0xC6AF80, 0, 0xE6E6E6, 0xC8F7FF, 0xA6A6FF, 0,
    /*  60 */ 0, 0, 0x888888, 0, 0, 0xFFE8CC, 0xF4A67B, 0, 0xE0E0E0, 0xF5CCFB,
    /*  70 */ 0xE98FF4, 0, 0, 0, 0, 0, 0xF4F4F4, 0, 0, 0,
    /*  80 */ 0xF0F0C0, 0, 0, 0xF5CCFB, 0xE98FF4, 0, 0, 0, 0, 0xAA9B97,
    /*  90 */ 0, 0, 0, 0, 0xC8C8C8, 0xD8E9EC, 0, 0, 0xCCCCCC, 0,
    /* 100 */ 0x000000, 0xF6C890, 0x333333, 0xACACAC, 0, 0, 0, 0, 0xCDB7A0, 0xABABAB,
    /* 110 */ 0x111111, 0, 0, 0x2311E8, 0, 0, 0, 0, 0x333333, 0,
    /* 120 */ 0, 0x333333, 0, 0, 0xE7E2C9, 0xF2F1F0, 0x333333, 0xE4E4E4, 0xE4E4E4, 0xF6F6F6,
    /* 130 */ 0xBBBBFF, 0xAED6F0, 0xFBF3D9, 0x1F1F1F, 0, 0, 0, 0, 0x000000, 0x444444,
    /* 140 */ 0x0000E8, 0x006400, 0x984613, 0x777777, 0, 0xF6F6F6, 0x000000, 0x808080, 0xC0C0C0, 0xA6A6FF,
    /* 150 */ 0x6AB5FF, 0xCCF8FF, 0xD2E6C8, 0xE4D7BA, 0x99854C, 0xD9C2C1, 0xD9A6C6,
};

// Tells a real black in i_CONSTANTES from the 0 that marks an id handled elsewhere. A new black
// constant has to be added here too, or the assertion in i_entrada fails for it.
bool i_es_negro(ubulong id)
{
    return id == 10 || id == 13 || id == 100 || id == 138 || id == 146;
}

// PNPALETA_SIN_COLOR as the result means that no colour is set for this index, and
// i_entrada_titulo then falls back to its own defaults.
ubulong i_color_titulo(ubulong indice)
{
    return pnpaleta_nousar_color_fondo_barra_titulo_dialogo(indice);
}

// Declared ahead because the lookups are mutually recursive: id 9 needs the group-panel
// background, which needs the panel background, which is itself id 2, 51 or 34. The recursion ends
// because none of those ids leads back to 9; a new alias or derived id must keep it that way.
i_entrada_t i_entrada(const i_tema_t &tema, ubulong id);
ubulong i_fondo_panel(const i_tema_t &tema);

ubulong i_rgbe(const i_tema_t &tema, i_papel_t papel, ubulong id)
{
    // A final entry skips the transform. For example id 12 in dark mode is 0x714D00 for every
    // role, while id 14 is 0xFFFFFF passed through the transform of the role requested.
    i_entrada_t e = i_entrada(tema, id);
    if (e.final == CIERTO)
        return e.rgb;
    return i_transforma(tema, papel, e.rgb);
}

// Group-panel background at a level over a base colour.
ubulong i_fondo_grupanel(const i_tema_t &tema, ubulong base, ubulong nivel)
{
    ubulong t = tema.tipo_paleta;
    // Every branch returns a colour already adapted to the mode: i_lighten flips its factor, and
    // the constants go through the background transform. base must therefore be adapted before the
    // call. It is ignored at level 2, by type 8 at level 0, and by types 10 and above at levels 0
    // and 1.
    switch (nivel) {
    case 2:
        return i_rgbe(tema, i_FONDO, 8);
    case 0:
        if (t == 0 || t == 7 || t == 9)
            return i_lighten(tema, base, -0.12);
        if (t >= 1 && t <= 6)
            return i_lighten(tema, base, -0.1);
        if (t == 8)
            return i_transforma(tema, i_FONDO, 0xE0E0E0);
        return i_transforma(tema, i_FONDO, 0xD3C7B5);
    case 1:
        if (t == 0 || t == 7 || t == 9)
            return i_lighten(tema, base, -0.08);
        // Types 0, 7 and 9 have already returned, so this covers 1 to 6 and 8. Type 8 is shaded
        // from the base here, although at level 0 it uses a constant.
        if (t <= 8)
            return i_lighten(tema, base, -0.06);
        return i_transforma(tema, i_FONDO, 0xCDCDCB);
    default:
        vst_default_error();
    }
}

// Each id is resolved in the same order: fixed dark value, then the configured title-bar colour,
// then a default by palette type. Testing dark mode first means that configured colours apply only
// in light mode. Ids 104 to 107 read the configured indices 0, 2, 3 and 5.
i_entrada_t i_entrada_titulo(const i_tema_t &tema, ubulong id)
{
    ubulong t = tema.tipo_paleta;
    switch (id) {
    case 104: {
        if (tema.dark_mode == CIERTO)
            return i_final(0x4D4848);
        ubulong rgb = i_color_titulo(0);
        if (rgb != PNPALETA_SIN_COLOR)
            return i_valor(rgb);
        switch (t) {
        case 2: return i_valor(0x1C29B1);
        case 3: case 10: return i_valor(0xA85F17);
        case 4: return i_valor(0x515151);
        case 5: return i_valor(0x477422);
        case 6: return i_valor(0x00A2FF);
        case 8: return i_valor(0x7A7A7A);
        case 11: return i_valor(0x383837);
        default: return i_valor(0x000000); // 0, 1, 7, 9
        }
    }
    case 105: {
        if (tema.dark_mode == CIERTO)
            return i_final(0xFFFFFF);
        ubulong rgb = i_color_titulo(2);
        return i_valor(rgb != PNPALETA_SIN_COLOR ? rgb : 0xFFFFFF);
    }
    case 106: {
        if (tema.dark_mode == CIERTO)
            return i_final(0x786B5C);
        ubulong rgb = i_color_titulo(3);
        if (rgb != PNPALETA_SIN_COLOR)
            return i_valor(rgb);
        switch (t) {
        case 0: case 1: return i_valor(0xD3D3D3);
        case 2: return i_valor(0x1C29B1);
        case 3: case 10: return i_valor(0xA85F17);
        case 4: return i_valor(0x515151);
        case 5: return i_valor(0x477422);
        case 6: return i_valor(0xB4B3B1);
        case 8: return i_valor(0x7A7A7A);
        case 11: return i_valor(0x383837);
        default: return i_valor(0x000000); // 7, 9
        }
    }
    default: { // 107
        if (tema.dark_mode == CIERTO)
            return i_final(0xFFFFFF);
        ubulong rgb = i_color_titulo(5);
        if (rgb != PNPALETA_SIN_COLOR)
            return i_valor(rgb);
        return i_valor(t <= 1 ? 0x000000 : 0xFFFFFF);
    }
    }
}

// Ids that depend on the palette type.
i_entrada_t i_entrada_por_tipo(const i_tema_t &tema, ubulong id)
{
    ubulong t = tema.tipo_paleta;
    // The three groups do not overlap and together cover types 0 to 11. Several cases test
    // clasico, then ribbon, and leave 10 and 11 to the last return.
    bool clasico = t == 0 || (t >= 7 && t <= 9); // types 0, 7 to 9
    bool ribbon = t >= 1 && t <= 6;              // types 1 to 6
    bool nuevo = t == 10 || t == 11;             // types 10, 11
    switch (id) {
    case 0:
        return i_valor(t == 8 ? 0x1AAEF7 : 0xFEFEFE);
    case 1:
        return nuevo ? i_valor(0xD3D3D3) : i_P(tema, -0.03);
    case 29:
        if (clasico) return i_valor(0xA2B9D0);
        // Type 3 also belongs to ribbon, so it must be tested first to get its stronger shade:
        // -0.8 here against -0.6 for the other ribbon types. Id 36 follows the same order with
        // -0.6 and -0.4.
        if (t == 3) return i_P(tema, -0.8);
        if (ribbon) return i_P(tema, -0.6);
        return i_valor(t == 10 ? 0x433526 : 0xD8D8D8);
    case 30:
        if (clasico) return i_valor(0x3A5565);
        return i_valor(t == 11 ? 0x111111 : 0xFAFAFA);
    case 31:
        if (clasico) return i_valor(0xD9E6EE);
        if (ribbon) return i_P(tema, -0.05);
        return i_valor(0xE8EBEC);
    case 32:
        return i_valor(nuevo ? 0xE8EBEC : 0xD9E6EE);
    case 33:
        if (clasico) return i_valor(0xC8E0E8);
        if (ribbon) return i_P(tema, 0);
        return i_valor(0xE8EBEC);
    case 34:
        if (clasico) return i_valor(0xD5EAFF);
        if (ribbon) return i_P(tema, -0.1);
        return i_valor(0xE8EBEC);
    case 35:
        if (clasico) return i_valor(0x006AD5);
        if (ribbon) return i_P(tema, -0.5);
        return i_valor(0x433526);
    case 36:
        if (clasico) return i_valor(0xD9E6EE);
        if (t == 3) return i_P(tema, -0.6);
        if (ribbon) return i_P(tema, -0.4);
        return i_valor(t == 10 ? 0x836C4D : 0xE8E8E8);
    case 37:
        // The marker passes through i_transforma unchanged, so types 10 and 11 report no colour in
        // dark mode as well.
        return i_valor(nuevo ? PNPALETA_SIN_COLOR : 0xF0F0F0);
    case 48:
        // The ranges here differ from the clasico and ribbon groups: type 0 goes with 1 to 6 and
        // takes the panel shade, and only 7 to 9 use the constant. Ids 51 and 52 split the types
        // in the same way.
        if (t <= 6) return i_P(tema, -0.1);
        if (t <= 9) return i_valor(0xADD7DE);
        return i_valor(t == 10 ? 0x836C4D : 0xE8E8E8);
    case 49:
        if (t == 7 || t == 8) return i_valor(0xCEE7E7);
        // Returns the whole entry and not just its colour, so the final flag of id 119 is kept. In
        // dark mode this gives 0xB97C00 untransformed, whereas types 7 and 8 above still go
        // through the role transform.
        return i_entrada(tema, 119);
    case 50:
        if (t >= 7 && t <= 9) return i_valor(0xCEE7E7);
        return i_P(tema, 0);
    case 51:
        if (t <= 6) return i_P(tema, -0.1);
        if (t <= 9) return i_valor(0xADD7DE);
        return i_valor(0xE8EBEC);
    case 52:
        if (t <= 6) return i_P(tema, -0.2);
        if (t <= 9) return i_valor(0x234F56);
        return i_valor(0x433526);
    case 61:
        if (t == 9) return i_valor(0xBDC7CE);
        if (t == 10) return i_valor(0xCCD0D1);
        return i_P(tema, +0.01);
    case 64:
        if (t == 9) return i_valor(0xBDDFD6);
        if (t == 10) return i_aclarado(0xE6EEF1, +0.05);
        return i_P(tema, -0.03);
    case 71:
        if (t <= 8) return i_P(tema, -0.12);
        if (t == 9) return i_valor(0xBDC7CE);
        return i_valor(0xCCD0D1);
    case 72:
        if (t == 10) return i_aclarado(0xE6EEF1, -0.05);
        return i_valor(0xB1DEEB);
    case 73:
        if (t == 10) return i_aclarado(0xE6EEF1, +0.05);
        return i_valor(0xB1DEEB);
    case 78:
        if (t <= 8) return i_valor(0xD2BD92);
        if (t == 9) return i_valor(0xE0FFFF);
        return i_valor(t == 10 ? 0x836C4D : 0xE8E8E8);
    case 79:
        if (t <= 8) return i_valor(0xBCA983);
        if (t == 9) return i_valor(0xE0FFFF);
        return i_valor(0x433526);
    case 81:
        if (t == 10) return i_aclarado(0xE6EEF1, +0.05);
        return i_valor(0xDEDEDE);
    case 82:
        if (t == 9) return i_valor(0xEFFFFF);
        if (t == 10) return i_valor(0xD2CEC8);
        return i_P(tema, -0.16);
    case 87:
        // Type 8 gives a value that is not final and is transformed by role in dark mode; the
        // other types have their own dark constant.
        if (t == 8) return i_valor(0x1AAEF7);
        return i_con_dark(tema, 0xFFB973, 0x954E06);
    case 88:
        if (t == 8) return i_valor(0xBCBCBC);
        return i_P(tema, -0.05);
    case 93:
        if (t == 0 || t == 1 || (t >= 7 && t <= 9)) return i_valor(0xB1DEEB);
        if (t <= 6) return i_valor(0xF2DFC1);
        return i_valor(0xE6EEF1);
    case 119:
        if (t == 6) return i_con_dark(tema, 0xC6EAFF, 0xB97C00);
        if (t == 11) return i_con_dark(tema, 0xFFC59C, 0xB97C00);
        return i_con_dark(tema, 0xF9EACD, 0xB97C00);
    default:
        // Reached if an id is routed here from i_entrada without having a case above, so a new
        // type-dependent id has to be added in both places.
        vst_default_error();
    }
}

// Finds the entry for an id without applying a role. The explicit cases come first and any other
// id is read from i_CONSTANTES, so a table value is ignored once its id has a case here.
i_entrada_t i_entrada(const i_tema_t &tema, ubulong id)
{
    vst_assert(id <= i_ULTIMO_ID);
    switch (id) {
    case 2: case 55: return i_P(tema, 0);
    case 3: case 6: case 74: return i_P(tema, -0.16);
    case 7: return i_con_dark(tema, 0x000000, 0xCCCCCC);
    // The factor of i_con_dark_D applies to the dark background only and is used with its sign as
    // written: -0.12 darkens it, whereas i_P(tema, -0.12) would lighten it.
    case 8: return i_con_dark_D(tema, 0xFEFEFE, -0.12);
    case 9: {
        ubulong rgb = i_fondo_grupanel(tema, i_fondo_panel(tema), 0);
        // The group-panel colour has already been adapted to dark mode as a background. Marking it
        // final stops i_rgbe from transforming it a second time, so id 9 gives this background for
        // the border and text roles too.
        return tema.dark_mode == CIERTO ? i_final(rgb) : i_valor(rgb);
    }
    case 11: return i_con_dark_D(tema, 0xFFFFFF, -0.16);
    case 12: return i_con_dark(tema, 0xFFFFFF, 0x714D00);
    case 15: return i_con_dark(tema, 0x646464, 0x999999);
    case 16: return i_con_dark(tema, 0xFEFEFE, 0x1A1818);
    case 17: return i_con_dark(tema, 0x6A6A6A, 0x777777);
    case 18: return i_con_dark(tema, 0xD77800, 0xF3931D);
    case 19: return i_con_dark(tema, 0xEAEAEA, 0x414141);
    case 21: return i_con_dark(tema, 0xFAFAFA, 0xDDDDDD);
    case 22: return i_con_dark(tema, 0xE0E0E0, 0x424040);
    case 25: return i_con_dark(tema, 0xF9EACD, 0x915307);
    case 26: return i_con_dark(tema, 0xC06D1B, 0x00CC00);
    case 53: return i_P(tema, +0.24);
    case 59: return i_con_dark(tema, 0xF6F6F6, 0x505050);
    // Both values are equal on purpose of effect: the dark one is final, so the colour stays the
    // same in both modes instead of being changed by the role transform.
    case 60: return i_con_dark(tema, 0x25B006, 0x25B006);
    case 63: return i_con_dark(tema, 0xC6FFFC, 0x5C3A0C);
    case 67: return i_con_dark(tema, 0xCCCCCC, 0x444240);
    case 75: return i_P(tema, -0.06);
    case 77: return i_aclarado(0xF4F4F4, -0.03);
    case 85: return i_P(tema, +0.02);
    case 86: return i_P(tema, +0.08);
    // Aliases return the complete entry of the other id, final flag included, so a change to id 25
    // also changes 90, and a change to 23 also changes 92.
    case 90: return i_entrada(tema, 25);
    case 91: return i_con_dark(tema, 0xF8F8F8, 0x222222);
    case 92: return i_entrada(tema, 23);
    case 96: return i_P(tema, +0.04);
    case 97: return i_valor(PNPALETA_SIN_COLOR);
    case 99: return i_con_dark_D(tema, 0xF6F6F6, +0.04);
    case 114: return i_con_dark_D(tema, 0xD8D8D8, +0.04);
    case 111: return i_P(tema, -0.7);
    case 112: return i_con_dark(tema, 0xFFFFFF, 0x000000);
    case 115: return i_con_dark(tema, 0xF6F6F6, 0xB97C00);
    case 116: case 117: return i_con_dark_D(tema, 0xF6F6F6, -0.04);
    case 120: return i_con_dark(tema, 0xF6EEDD, 0x6D5521);
    case 122: return i_con_dark_D(tema, 0xD8D8D8, -0.1);
    case 123: return i_con_dark_D(tema, 0x777777, -0.5);
    case 134: case 135: return i_con_dark(tema, 0xFFFFFF, 0xDDDDDD);
    case 136: return i_con_dark(tema, 0x000000, 0x222222);
    case 137: return i_con_dark(tema, 0xAAAAAA, 0x707070);
    case 144: return i_con_dark(tema, 0xFFFFFF, 0x222222);

    case 104: case 105: case 106: case 107:
        return i_entrada_titulo(tema, id);

    case 0: case 1: case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37:
    case 48: case 49: case 50: case 51: case 52: case 61: case 64: case 71: case 72: case 73:
    case 78: case 79: case 81: case 82: case 87: case 88: case 93: case 119:
        return i_entrada_por_tipo(tema, id);

    default:
        // A 0 in the table for an id outside i_es_negro means that the id has neither a constant
        // nor a case above, and this stops it from passing as black.
        vst_assert(i_CONSTANTES[id] != 0 || i_es_negro(id));
        return i_valor(i_CONSTANTES[id]);
    }
}

// Panel background for the current mode, already transformed, so it must not be given to
// i_transforma again. Palette types 10 and above ignore the panel type; with type 3 and panel type
// 2, for example, the result is id 34, the panel background shaded by -0.1.
ubulong i_fondo_panel(const i_tema_t &tema)
{
    if (tema.tipo_paleta >= 10)
        return i_rgbe(tema, i_FONDO, 2);
    switch (pnpaleta_get_tipo_panel()) {
    case 0: return i_rgbe(tema, i_FONDO, 2);
    case 1: return i_rgbe(tema, i_FONDO, 51);
    case 2: return i_rgbe(tema, i_FONDO, 34);
    default: vst_default_error();
    }
}

// The own background of a component: an RGB value, or the theme's panel
// colour for -3; none for -1 (no colour of its own) and -2 (transparent).
bool i_color_fondo_propio(const Componente_t *comp, const i_tema_t &tema, ubulong *rgb)
{
    // An explicit colour is taken as stored, with no dark-mode transform.
    if (comp->colorFondo >= 0) {
        *rgb = (ubulong)comp->colorFondo;
        return true;
    }
    if (comp->colorFondo == -3) {
        *rgb = i_fondo_panel(tema);
        return true;
    }
    // rgb is left unwritten here, so the caller has to supply its own fallback.
    return false;
}

} // namespace

ubulong pnpaleta_color_rgbe_tema_fondo(pnpaleta_color_t id)
{
    return i_rgbe(i_tema_actual(), i_FONDO, id);
}

ubulong pnpaleta_color_rgbe_tema_borde(pnpaleta_color_t id)
{
    return i_rgbe(i_tema_actual(), i_BORDE, id);
}

ubulong pnpaleta_color_rgbe_tema_texto(pnpaleta_color_t id)
{
    return i_rgbe(i_tema_actual(), i_TEXTO, id);
}

// Dropping the final flag loses nothing, since with dark mode cleared no entry is final and no
// transform would be applied.
ubulong pnpaleta_color_rgb(pnpaleta_color_t id)
{
    return i_entrada(i_tema(FALSO), id).rgb;
}

// The input is treated as a light-mode colour. A result of the rgbe functions is already adapted,
// and passing it here in dark mode would transform it twice. The border and text versions follow
// the same rule.
ubulong pnpaleta_color_rgbc_tema_fondo(ubulong rgb)
{
    return i_transforma(i_tema_actual(), i_FONDO, rgb);
}

ubulong pnpaleta_color_rgbc_tema_borde(ubulong rgb)
{
    return i_transforma(i_tema_actual(), i_BORDE, rgb);
}

ubulong pnpaleta_color_rgbc_tema_texto(ubulong rgb)
{
    return i_transforma(i_tema_actual(), i_TEXTO, rgb);
}

// The factor is meant for light mode and changes sign in dark mode: 0.1 lightens by 0.1 in light
// mode and darkens by 0.1 in dark mode. The colour itself gets no role transform.
ubulong pnpaleta_color_rgbc_tema_lighten(ubulong rgb, double factor)
{
    return idcolor_color_rgba_lighten(rgb, pnpaleta_get_dark_mode() == CIERTO ? -factor : factor);
}

ubulong pnpaleta_color_rgbc_tema_modificado(ubulong rgb, double factor)
{
    return pnpaleta_color_rgbc_tema_lighten(rgb, factor);
}

ubulong pnpaleta_color_rgbc_tema_transformado(ubulong rgb, double factor)
{
    return pnpaleta_color_rgbc_tema_lighten(rgb, factor);
}

// The caller supplies both colours, and the chosen one is returned without any transform.
ubulong pnpaleta_color_rgbc_tema_segun_tema(ubulong rgb_claro, ubulong rgb_oscuro)
{
    return pnpaleta_get_dark_mode() == CIERTO ? rgb_oscuro : rgb_claro;
}

ubulong pnpaleta_color_rgbe_tema_fondo_panel(void)
{
    return i_fondo_panel(i_tema_actual());
}

ubulong pnpaleta_color_rgbe_tema_fondo_panel_dark_mode(void)
{
    return i_FONDO_PANEL_DARK;
}

ubulong pnpaleta_color_rgbe_tema_fondo_paneles_o_no_definido_si_por_defecto(void)
{
    ubulong tipo = i_tema_actual().tipo_paleta;
    // Palette types 0 and 7 count as the default here and report PNPALETA_SIN_COLOR, so callers
    // have to test for the marker before using the result as a colour.
    if (tipo == 0 || tipo == 7)
        return PNPALETA_SIN_COLOR;
    return pnpaleta_nousar_color_fondo_paneles(pnpaleta_get_dark_mode(), NULL);
}

// Walks up the parents to the first component with a background of its own and falls back to the
// theme's panel background. sin_transparencia may be NULL; otherwise it receives FALSO if a
// transparent component was passed on the way. For a component with -2, a parent with -1 and a
// grandparent with 0xFFFFFF, starting from the component itself, the result is 0xFFFFFF and FALSO.
ubulong pnpaleta_color_rgbe_tema_fondo_panel_padre(const Componente_t *comp, UBBOOL desde_el_propio,
                                                    UBBOOL *sin_transparencia)
{
    i_tema_t tema = i_tema_actual();
    bool transparente = false;
    bool hallado = false;
    ubulong rgb = 0;
    if (comp != NULL) {
        // Any value of desde_el_propio other than CIERTO starts at the parent, so the component's
        // own background and transparency are then left out.
        const Componente_t *c = desde_el_propio == CIERTO ? comp : comp->padre;
        for (; c != NULL && !hallado; c = c->padre) {
            if (i_color_fondo_propio(c, tema, &rgb))
                hallado = true;
            else if (c->colorFondo == -2)
                transparente = true;
        }
    }
    // Also covers a NULL comp and a start at the parent of a root component; in both cases no
    // transparency is reported.
    if (!hallado)
        rgb = i_fondo_panel(tema);
    if (sin_transparencia != NULL)
        *sin_transparencia = transparente ? FALSO : CIERTO;
    return rgb;
}

ubulong pnpaleta_color_rgbe_tema_fondo_grupanel(Panel_t *panel, Panel_t *padre, ubulong nivel)
{
    i_tema_t tema = i_tema_actual();
    vst_assert(nivel <= 2);
    ubulong base = 0;
    // The short circuit sets the priority: the panel's own colour, then that of padre, then the
    // theme. padre is consulted only when panel is NULL or has no colour of its own, so it cannot
    // overwrite a base already found.
    if (!(panel != NULL && i_color_fondo_propio(panel_getComp(panel), tema, &base))
        && !(padre != NULL && i_color_fondo_propio(panel_getComp(padre), tema, &base)))
        base = i_fondo_panel(tema);
    return i_fondo_grupanel(tema, base, nivel);
}

// The panel type is consulted for every palette type, unlike in i_fondo_panel, which ignores it
// from type 10 on.
ubulong pnpaleta_color_rgbe_tema_fondo_solapa_mini(void)
{
    i_tema_t tema = i_tema_actual();
    ubulong rgb;
    switch (pnpaleta_get_tipo_panel()) {
    case 0:
    case 2: {
        // The dark panel background is final: no second transform.
        UBBOOL es_final = FALSO;
        rgb = pnpaleta_nousar_color_fondo_paneles(tema.dark_mode, &es_final);
        if (es_final == FALSO)
            rgb = i_transforma(tema, i_FONDO, rgb);
        break;
    }
    case 1:
        rgb = i_rgbe(tema, i_FONDO, 51);
        break;
    default:
        vst_default_error();
    }
    // The -0.05 is applied with the same sign in both modes, after any transform.
    return idcolor_color_rgba_lighten(rgb, -0.05);
}

// Uses the same grouping of palette types as the matching text function below, so a change to one
// group has to be made in both to keep text and background paired. The level counts only for types
// 0, 7 and 9 and for unselected branches of type 11; types 0, 7 and 9 ignore the selection.
ubulong pnpaleta_color_rgbe_tema_fondo_rama_arbol_navegador(ubulong nivel, UBBOOL seleccionada)
{
    i_tema_t tema = i_tema_actual();
    bool sel = seleccionada != FALSO;
    switch (tema.tipo_paleta) {
    case 0: case 7: case 9:
        return i_transforma(tema, i_FONDO, idcolor_color_fondo_selector(nivel));
    case 10:
        return i_transforma(tema, i_FONDO, sel ? 0x433526 : 0x836C4D);
    case 11: {
        if (sel)
            return i_transforma(tema, i_FONDO, 0xF9EBD9);
        // Each level lightens 0xE8E8E8 by a further 0.05: level 3 gives 0.15, and from level 20 on
        // the factor stays at 1.
        double f = (double)nivel * 0.05;
        return i_transforma(tema, i_FONDO, idcolor_color_rgba_lighten(0xE8E8E8, f < 1. ? f : 1.));
    }
    default: // 1 to 6, 8
        return i_rgbe(tema, i_FONDO, sel ? 29 : 36);
    }
}

ubulong pnpaleta_color_rgbe_tema_texto_rama_arbol_navegador(ubulong nivel, UBBOOL seleccionada)
{
    i_tema_t tema = i_tema_actual();
    bool sel = seleccionada != FALSO;
    switch (tema.tipo_paleta) {
    case 0: case 7: case 9:
        return i_transforma(tema, i_TEXTO, idcolor_color_texto_selector(nivel));
    case 10:
        return i_transforma(tema, i_TEXTO, sel ? 0xFFFFFF : 0xF0F0F0);
    case 11:
        return i_transforma(tema, i_TEXTO, sel ? 0x111111 : 0x383837);
    default: // 1 to 6, 8
        // Selected text comes from id 30, which is 0x3A5565 for type 8 and 0xFAFAFA for types 1 to
        // 6, while unselected text is one constant for all of them.
        return sel ? i_rgbe(tema, i_TEXTO, 30) : i_transforma(tema, i_TEXTO, 0xF0F0F0);
    }
}

ubulong pnpaleta_color_rgb_tema_fondo_vistaupl(unsigned char indice)
{
    // Dark mode replaces only indices 7 and 15; the others give the same colour in both modes.
    if (pnpaleta_get_dark_mode() == CIERTO) {
        if (indice == 7)
            return 0x000000;
        if (indice == 15)
            return 0xEEECEC;
    }
    return idcolor_colorRGB(indice);
}

ubulong pnpaleta_tipo_color_fondo_vistaupl_segun_tema(ubulong tipo)
{
    // In dark mode the requested type is ignored and 3 is returned in its place.
    return pnpaleta_get_dark_mode() == CIERTO ? 3 : tipo;
}

UBBOOL pnpaleta_es_color_rgb_fondo_oscuro(ubulong rgb)
{
    unsigned char r, g, b;
    idcolor_get_rgba(rgb, &r, &g, &b, NULL);
    // The mean is an integer division, so a channel sum of 374 gives 124 and counts as dark, while
    // 375 gives 125 and does not. The three channels weigh the same.
    return ((int)r + (int)g + (int)b) / 3 < 125 ? CIERTO : FALSO;
}

// Gives a sign for scaling a shading factor: multiplying by it reverses the direction on dark
// backgrounds and leaves it alone on the others.
double pnpaleta_factor_fondo_oscuro(ubulong rgb)
{
    return pnpaleta_es_color_rgb_fondo_oscuro(rgb) == CIERTO ? -1. : 1.;
}

UBBOOL pnpaleta_es_color_fondo_claro_para_textos(ubulong rgb)
{
    unsigned char r, g, b;
    idcolor_get_rgba(rgb, &r, &g, &b, NULL);
    // Every channel has to exceed 160, so exactly 160 fails. This is not the opposite of
    // pnpaleta_es_color_rgb_fondo_oscuro: channels 255, 255 and 0 average 170, which is not dark,
    // yet the 0 keeps the colour from counting as light.
    return r > 160 && g > 160 && b > 160 ? CIERTO : FALSO;
}
