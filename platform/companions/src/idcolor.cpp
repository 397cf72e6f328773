// Colours: lightening, dark-mode transforms, selector levels and colour ids.
// The formulas are those written in the header.
#include <companions/idcolor.h>

#include <cmath>

namespace {

// Does arithmetic on colours packed with red in the lowest byte, then green, blue and alpha. Most
// transforms split the colour into int channels, compute with values that may leave 0 to 255, and
// let i_junta clamp and repack them, with alpha carried through untouched. The dark-mode functions
// choose a target luma and shift the colour to it, while the selector functions lighten one base
// colour by level. Nothing here keeps changing state.
struct i_canales_t {
    int r, g, b;
    ubulong alfa;
};

i_canales_t i_separa(ubulong rgba)
{
    i_canales_t c;
    c.r = (int)(rgba & 0xFFu);
    c.g = (int)((rgba >> 8) & 0xFFu);
    c.b = (int)((rgba >> 16) & 0xFFu);
    // Alpha stays in its top byte unshifted, so i_junta can simply OR it back.
    c.alfa = rgba & 0xFF000000u;
    return c;
}

int i_limita(int valor)
{
    return valor < 0 ? 0 : (valor > 255 ? 255 : valor);
}

// Clamping before shifting keeps a channel such as 300 or -20 from spilling into its neighbours.
ubulong i_junta(int r, int g, int b, ubulong alfa)
{
    return alfa | ((ubulong)i_limita(b) << 16) | ((ubulong)i_limita(g) << 8) | (ubulong)i_limita(r);
}

int i_redondea(double valor)
{
    return (int)std::floor(valor + 0.5);
}

int i_aclara_canal(int canal, double factor)
{
    if (factor >= 0.)
        return i_redondea(canal + (255 - canal) * factor);
    return i_redondea(canal * (1. + factor));
}

int i_luma(const i_canales_t &c)
{
    // The weights add up to 1000, so a grey's luma is its own value, and adding d to all three
    // channels moves the luma by d until one is clamped.
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// Moves every channel by the distance between the colour's luma and the
// target luma (hue kept).
ubulong i_desplaza_a_luma(ubulong rgba, int luma_destino)
{
    i_canales_t c = i_separa(rgba);
    int d = luma_destino - i_luma(c);
    return i_junta(c.r + d, c.g + d, c.b + d, c.alfa);
}

const ubulong i_BASE_SELECTOR = 0x9C7B4Au;
const ubulong i_NIVEL_MAXIMO_SELECTOR = 8;

const ubulong i_COLORES_BASICOS[16] = {
    0x000000u, 0x000080u, 0x008000u, 0x008080u, 0x800000u, 0x800080u, 0x808000u, 0xC0C0C0u,
    0x808080u, 0x0000FFu, 0x00FF00u, 0x00FFFFu, 0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0xFFFFFFu,
};

} // namespace

void idcolor_get_rgba(ubulong rgba, unsigned char *r, unsigned char *g, unsigned char *b, unsigned char *a)
{
    if (r != NULL)
        *r = (unsigned char)(rgba & 0xFFu);
    if (g != NULL)
        *g = (unsigned char)((rgba >> 8) & 0xFFu);
    if (b != NULL)
        *b = (unsigned char)((rgba >> 16) & 0xFFu);
    if (a != NULL)
        *a = (unsigned char)((rgba >> 24) & 0xFFu);
}

ubulong idcolor_color_rgba_lighten(ubulong rgba, double factor)
{
    // IDCOLOR_NINGUNO marks the absence of a colour, so it must come back unaltered.
    if (rgba == IDCOLOR_NINGUNO)
        return rgba;
    // NaN fails every comparison and would slip past both limits into the conversion to int.
    if (std::isnan(factor))
        factor = 0.;
    else if (factor > 1.)
        factor = 1.;
    else if (factor < -1.)
        factor = -1.;
    i_canales_t c = i_separa(rgba);
    return i_junta(i_aclara_canal(c.r, factor), i_aclara_canal(c.g, factor), i_aclara_canal(c.b, factor), c.alfa);
}

ubulong idcolor_color_dark_mode_fondo(ubulong rgba)
{
    if (rgba == IDCOLOR_NINGUNO)
        return rgba;
    // Reverses brightness into 30 to 210: white, luma 255, becomes 30 and black becomes 210.
    return i_desplaza_a_luma(rgba, 30 + (255 - i_luma(i_separa(rgba))) * 180 / 255);
}

ubulong idcolor_color_dark_mode_borde(ubulong rgba)
{
    if (rgba == IDCOLOR_NINGUNO)
        return rgba;
    // The same reversal into 70 to 220, so for any given colour the border's target is lighter
    // than the background's.
    return i_desplaza_a_luma(rgba, 70 + (255 - i_luma(i_separa(rgba))) * 150 / 255);
}

ubulong idcolor_color_dark_mode_texto(ubulong rgba)
{
    if (rgba == IDCOLOR_NINGUNO)
        return rgba;
    // Black text goes to luma 221 and white to 160.
    return i_desplaza_a_luma(rgba, 221 - i_luma(i_separa(rgba)) * 61 / 255);
}

ubulong idcolor_color_fondo_selector(ubulong nivel)
{
    ubulong n = nivel < i_NIVEL_MAXIMO_SELECTOR ? nivel : i_NIVEL_MAXIMO_SELECTOR;
    return idcolor_color_rgba_lighten(i_BASE_SELECTOR, (double)n * 0.1);
}

ubulong idcolor_color_texto_selector(ubulong nivel)
{
    i_canales_t c = i_separa(idcolor_color_fondo_selector(nivel));
    // Uses the plain mean, not the luma. Level 0 averages 117 and gets white text; level 1
    // averages 131 and gets black.
    return (c.r + c.g + c.b) / 3 < 125 ? 0xFFFFFFu : 0x000000u;
}

ubulong idcolor_colorRGB(unsigned char id)
{
    if (id < 16)
        return i_COLORES_BASICOS[id];
    // Ids 16 to 231 form a 6 by 6 by 6 cube in steps of 51. Id 110 gives i = 94, so 2, 3, 4 and
    // the channels 102, 153, 204.
    if (id < 232) {
        int i = id - 16;
        int r = i / 36, g = (i / 6) % 6, b = i % 6;
        return i_junta(r * 51, g * 51, b * 51, 0);
    }
    // The last 24 ids are greys from 8 (id 232) to 238 (id 255).
    int gris = 8 + 10 * (id - 232);
    return i_junta(gris, gris, gris, 0);
}

UBBOOL idcolor_color_fondo_RGB_es_claro(ubulong rgb, ubulong *indice)
{
    ubulong r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    // 16 means that none of the sixteen basic colours matches exactly.
    if (indice != NULL) {
        *indice = 16;
        for (ubulong i = 0; i < 16; i++) {
            if (idcolor_colorRGB((unsigned char)i) == (rgb & 0xFFFFFF)) {
                *indice = i;
                break;
            }
        }
    }
    return (299 * r + 587 * g + 114 * b) / 1000 >= 128 ? CIERTO : FALSO;
}

ubulong idcolor_colorRGBSegunColorFondo(ubulong indice, UBBOOL fondo_claro)
{
    return idcolor_colorRGB((unsigned char)indice);
}
