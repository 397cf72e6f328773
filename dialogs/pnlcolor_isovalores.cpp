/* The isovalue colour-scale chooser: six colour ranges as samples in a radio
 * group and, for the stepped ranges 1, 3 and 5, the number of colours (4 to
 * 24), in an OK/Cancel dialog.
 *
 * The samples are drawn here: a strip of the range's hues, smooth for the
 * even ranges and in steps for the odd ones, paler for the higher pairs;
 * variante 2 runs the first two ranges the other way. */
#define VST_LUGAR "pnlcolor (VESTROL.DLL)"
#include "core/vstassert.h"
#include "dialogs/pnlcolor_int.h"

#include <vestrol/pnlcolor.h>

#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editusho.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/pnlcolor_msg.h>

#include <companions/esccolor.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <vector>

// Builds an OK/Cancel dialog around the caller's range index and colour count and, once accepted,
// passes both to the colour scale. i_muestra paints a strip for each radio while the dialog is put
// together, and i_visibles_t carries the two count controls to i_seleccion so that they follow the
// selection. The same index from 0 to 5 drives the painting, the visibility and the value handed
// on, so a new range must be added in each of these places.
static const ubulong i_NUM_GAMAS = 6;
static const ubulong i_ANCHO_MUESTRA = 96;
static const ubulong i_ALTO_MUESTRA = 14;

// The two controls are shown and hidden together; i_seleccion gets this block back as an untyped
// pointer, so its cast must match what the receiver was given.
struct i_visibles_t {
    Componente_t *texto;
    Componente_t *campo;
};

// A range listed in neither group is an error rather than a silent "no", so raising i_NUM_GAMAS
// calls for a new case here.
static bool i_gama_con_numero(ubulong gama)
{
    switch (gama) {
    case 1:
    case 3:
    case 5:
        return true;
    case 0:
    case 2:
    case 4:
        return false;
    default:
        vst_default_error();
    }
}

static Imagen_t *i_muestra(ubulong gama, ubulong variante)
{
    // Direction matters for ranges 0 and 1 only, but the dialog paints range 0 first, so any other
    // variante is caught there.
    if (gama <= 1 && variante != 1 && variante != 2)
        vst_default_error();
    bool inversa = gama <= 1 && variante == 2;
    bool escalones = gama % 2 == 1;
    // Integer division pairs the ranges: 0 and 1 give 0.0, 2 and 3 give 0.3, 4 and 5 give 0.6.
    double palidez = 0.3 * (double)(gama / 2);
    std::vector<unsigned char> bytes;
    for (ubulong y = 0; y < i_ALTO_MUESTRA; y++) {
        for (ubulong x = 0; x < i_ANCHO_MUESTRA; x++) {
            // A step takes the hue of its first pixel: x = 30 gives p = 24, and the 96 pixels make
            // eight steps.
            ubulong p = escalones ? (x / 12) * 12 : x;
            double t = (double)p / (double)(i_ANCHO_MUESTRA - 1);
            if (inversa)
                t = 1.0 - t;
            /* blue through cyan, green and yellow to red */
            double r = t < 0.5 ? 0.0 : (t - 0.5) * 2.0, g = t < 0.5 ? t * 2.0 : (1.0 - t) * 2.0,
                   b = t < 0.5 ? 1.0 - t * 2.0 : 0.0;
            // Mixes towards white: at 0.6 a channel of 0.0 becomes 0.6, stored as 153, while 1.0
            // stays 1.0.
            r = r + (1.0 - r) * palidez;
            g = g + (1.0 - g) * palidez;
            b = b + (1.0 - b) * palidez;
            // Blue goes first, then green, red and a constant 255; adding 0.5 rounds to nearest.
            // The buffer ends at 96 * 14 * 4 = 5376 bytes.
            bytes.push_back((unsigned char)(b * 255.0 + 0.5));
            bytes.push_back((unsigned char)(g * 255.0 + 0.5));
            bytes.push_back((unsigned char)(r * 255.0 + 0.5));
            bytes.push_back(255);
        }
    }
    return imagen_crea_imagen_de_Bits(32, i_ANCHO_MUESTRA, i_ALTO_MUESTRA, bytes.data(), (ubulong)bytes.size(), NULL,
                                      0, 96);
}

static void i_muestra_numero(i_visibles_t *visibles, ubulong gama)
{
    UBBOOL visible = i_gama_con_numero(gama) ? CIERTO : FALSO;
    comp_setVisible(visibles->texto, visible);
    comp_setVisible(visibles->campo, visible);
}

static void i_seleccion(EventoItSel_t *evt, void *dato)
{
    i_muestra_numero(static_cast<i_visibles_t *>(dato), evtitsel_getIndice(evt));
}

UBBOOL pnlcolor_LanzaDialogoColoresIsovalores(Dialogo_t *padre, const wchar_t *titulo, ubulong variante,
                                              ubulong *paleta, unsigned short *num_colores)
{
    vst_assert_no_null(paleta);
    vst_assert_no_null(num_colores);
    vst_assert(*paleta < i_NUM_GAMAS);

    Panel_t *panel = panel_crea("colores");
    wchar_t *texto = nousar_original_u(pnlcolor_msg_gama_colores);
    panel_anade(panel, sttext_crea_u(texto, 0));
    widestr_destruye(&texto);
    Panel_t *isovalores = panel_creaConDisposicion("color_isovalores", dispcaja_creaGrid(2, 1));

    Panel_t *radios = panel_creaConDisposicion("radiogru_color_isovalores", dispcaja_creaGrid(i_NUM_GAMAS, 3));
    RadioGrupo_t *grupo = nousar_radiogrp_crea("paletas_isovalores", paleta);
    radiogrp_conPanelesAsociados(grupo, FALSO);
    static const char *s_ids[] = {"1", "2", "3", "4", "5", "6"};
    // Order matters: i_seleccion takes the index of the selected item as the range, so radio "1"
    // must come first to stand for range 0.
    for (ubulong i = 0; i < i_NUM_GAMAS; i++) {
        Panel_t *muestra = panel_crea("id");
        panel_anade(muestra, sttext_creaIcono(i_muestra(i, variante)));
        panel_setMargenVertical(muestra, 6, 6);
        radiogrp_anadeRadioConAsociado_u(grupo, radios, s_ids[i], L"", panel_getComp(muestra), i, 0, CIERTO, NULL,
                                         NULL);
    }
    dispcaja_setEnGrid(panel_getComp(isovalores), 0, 0, panel_getComp(radios));

    Panel_t *numero = panel_creaConDisposicion("panel_num_colores", dispcaja_creaGrid(1, 2));
    panel_alinear(numero, 0);
    wchar_t *titulo_num = nousar_original_u(pnlcolor_msg_numero_colores);
    i_visibles_t *visibles = UBIXSPY_MALLOC(i_visibles_t);
    visibles->texto = sttext_crea_u(titulo_num, 0);
    visibles->campo = nousar_editusho_crea_u("num_colores", num_colores, PNLCOLOR_NUM_COLORES_MIN,
                                             PNLCOLOR_NUM_COLORES_MAX, 1, 145, titulo_num, 2);
    widestr_destruye(&titulo_num);
    dispcaja_setEnGrid(panel_getComp(numero), 0, 0, visibles->texto);
    dispcaja_setEnGrid(panel_getComp(numero), 0, 1, visibles->campo);
    dispcaja_setEnGrid(panel_getComp(isovalores), 1, 0, panel_getComp(numero));
    // Sets the starting visibility by hand, since i_seleccion runs only on a selection event.
    i_muestra_numero(visibles, *paleta);
    radiogrp_anadeReceptorSeleccion(grupo, rcpitsel_creaConDato(NULL, i_seleccion, visibles));
    panel_anadePanel(panel, isovalores);

    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u("colorisovalores", padre, titulo, panel, FALSO);
    // Cancelling leaves the active scale alone. The count is passed on for even ranges too,
    // although its field is hidden.
    if (aceptado == CIERTO)
        esccolor_establece_paleta_de_colores(*paleta, *num_colores);
    return aceptado;
}
