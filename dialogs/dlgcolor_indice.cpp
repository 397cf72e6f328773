/* The colour index: RGB values of numbers 1 to 255 and the nearest number of
 * an RGB colour.
 *
 * 10 to 249: hue (n / 10 - 1) x 15 degrees; the last digit k gives the
 * brightness v = 255, 204, 153, 127, 76 for k / 2 = 0 .. 4, at full
 * saturation for even k and half saturation (lowest channel v / 2) for odd
 * k. Between the highest and the lowest channel the third one moves in
 * quarters of the sextant, rounded down. */
#define VST_LUGAR "dlgcolor (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/pnlrgb.h>

#include <stdint.h>

static ubulong i_rgb(ubulong r, ubulong g, ubulong b)
{
    return r | (g << 8) | (b << 16);
}

static ubulong i_rueda(unsigned char indice)
{
    static const ubulong s_brillo[] = {255, 204, 153, 127, 76};
    ubulong tono = indice / 10 - 1, k = indice % 10;
    ubulong v = s_brillo[k / 2];
    ubulong m = k % 2 == 0 ? 0 : v / 2;
    ubulong sector = tono / 4, cuarto = tono % 4;
    ubulong sube = m + (v - m) * cuarto / 4, baja = m + (v - m) * (4 - cuarto) / 4;
    switch (sector) {
    case 0:
        return i_rgb(v, sube, m);
    case 1:
        return i_rgb(baja, v, m);
    case 2:
        return i_rgb(m, v, sube);
    case 3:
        return i_rgb(m, baja, v);
    case 4:
        return i_rgb(sube, m, v);
    case 5:
        return i_rgb(v, m, baja);
    default:
        vst_default_error();
    }
}

ubulong idcolor_dame_RGB_de_indice_color_autocad(unsigned char indice)
{
    static const ubulong s_primeros[] = {0,
                                         i_rgb(255, 0, 0),
                                         i_rgb(255, 255, 0),
                                         i_rgb(0, 255, 0),
                                         i_rgb(0, 255, 255),
                                         i_rgb(0, 0, 255),
                                         i_rgb(255, 0, 255),
                                         i_rgb(255, 255, 255),
                                         i_rgb(128, 128, 128),
                                         i_rgb(192, 192, 192)};
    static const ubulong s_grises[] = {51, 80, 105, 130, 190, 255};
    vst_assert(indice >= 1);
    if (indice <= 9)
        return s_primeros[indice];
    if (indice <= 249)
        return i_rueda(indice);
    ubulong g = s_grises[indice - 250];
    return i_rgb(g, g, g);
}

unsigned char idcolor_color_paleta_autocad(ubulong rgb)
{
    int64_t r = (int64_t)(rgb & 0xFF), g = (int64_t)((rgb >> 8) & 0xFF), b = (int64_t)((rgb >> 16) & 0xFF);
    unsigned char mejor = 1;
    int64_t menor = -1;
    for (unsigned i = 1; i <= 255; i++) {
        ubulong c = idcolor_dame_RGB_de_indice_color_autocad((unsigned char)i);
        int64_t dr = (int64_t)(c & 0xFF) - r, dg = (int64_t)((c >> 8) & 0xFF) - g, db = (int64_t)((c >> 16) & 0xFF) - b;
        int64_t d = dr * dr + dg * dg + db * db;
        if (menor < 0 || d < menor) {
            menor = d;
            mejor = (unsigned char)i;
        }
    }
    return mejor;
}
