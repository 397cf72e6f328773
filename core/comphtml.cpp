/* Answers for a renderer of component trees as HTML layers.
 *
 * Every difference of unsigned sizes is taken in 64 bits and stops at 0, and
 * every position is worked out in 64 bits and saturated to the 32-bit signed
 * range, so a size smaller than what is taken off it, or a border wider
 * than the component, never wraps into a huge layer. */
#define VST_LUGAR "comphtml (VESTROL.DLL)"
#include <vestrol/comphtml.h>
#include <vestrol/boton.h>
#include <vestrol/botongrp.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"
#include "core/vstsatura.h"

#include <companions/ubixstr.h>

#include <stdint.h>
#include <string.h>

// Subtraction that stops at zero: 100 less 30 gives 70, 20 less 30 gives 0. The 64-bit arguments
// let callers double a size or add two before the subtraction without wrapping.
static ubulong i_resta(uint64_t valor, uint64_t resta)
{
    return valor > resta ? (ubulong)(valor - resta) : 0;
}

/* ---- Radio buttons ---- */

static void *i_radio_getRadio(Componente_t *comp)
{
    return radio_getRadio(comp);
}

// The casts from untyped pointers stay in these small wrappers, so the id functions below can nest
// the calls directly.
static void *i_radio_getGrupo(void *radio)
{
    return radio_getGrupo((Radio_t *)radio);
}

static Componente_t *i_radiogrp_getComp(void *grupo)
{
    return radiogrp_getComp((RadioGrupo_t *)grupo);
}

static Componente_t *i_radiogrp_dameRadioSeleccionado(void *grupo)
{
    return radiogrp_dameRadioSeleccionado((RadioGrupo_t *)grupo);
}

/* ---- Geometry ---- */

UBBOOL comphtml_es_panel_con_borde(const Componente_t *componente)
{
    vst_assert_no_null(componente);
    /* A record of the panel kind that no panel constructor made has no border to ask. */
    if (panel_esPanel(componente) == FALSO)
        return FALSO;
    // Any value other than FALSO becomes CIERTO, because the layout code compares the answer with
    // CIERTO.
    return panel_getBorde(panel_getPanel(componente)) != FALSO ? CIERTO : FALSO;
}

// Places the title half the top border above the origin. The halving is done first, in whole
// units: a top border of 15 gives 7, so y is -7.
void comphtml_dame_posicion_titulo_panel(Componente_t *comp, ublong *x, ublong *y)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    ubulong superior;
    // As used here, comp_getDimBordes takes the top border fourth and the bottom one fifth, unlike
    // compimpl_getDimBordes, whose order is left, top, right, bottom. Borders not wanted are
    // passed as NULL.
    comp_getDimBordes(comp, NULL, NULL, &superior, NULL);
    *x = COMPHTML_DESPLAZAMIENTO_TITULO;
    *y = vst_satura_long(-(int64_t)(superior / 2));
}

// Works from the limits of the component. With limits of 300 by 200, a top border of 25, a bottom
// border of 5 and a margin of 4, y is 20, the width 300 - 8 = 292 and the height 200 - 29 = 171.
void comphtml_dame_datos_capa_contenidos_solapas(Componente_t *comp, ubulong margen, ublong *x, ublong *y,
                                                 ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    ubulong superior, inferior;
    comp_getDimBordes(comp, NULL, NULL, &superior, &inferior);
    *x = 0;
    *y = vst_satura_long((int64_t)superior - (int64_t)inferior);
    *ancho = i_resta(comp->anchoLimites, 2 * (uint64_t)margen);
    *alto = i_resta(comp->altoLimites, (uint64_t)superior + margen);
}

// Turns a component's position within its parent into that of its layer, first correcting for the
// parent and then for the component's own border. The component must have a parent, so the root of
// a tree cannot be passed.
void comphtml_dame_posicion_y_dimensiones_capa_componente(Componente_t *componente, ubulong grosor, ublong *x,
                                                          ublong *y, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(componente);
    Componente_t *padre = componente->padre;
    vst_assert_no_null(padre);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);

    // Signed on purpose: a border thicker than the title offset makes it negative. With the offset
    // of 10, a border of 2 gives 8 and one of 12 gives -2.
    int64_t desplazamiento = (int64_t)COMPHTML_DESPLAZAMIENTO_TITULO - (int64_t)grosor;
    int64_t px = componente->x, py = componente->y;
    uint64_t an = componente->anchoLimites, al = componente->altoLimites;

    if (comphtml_es_panel_con_borde(padre) == CIERTO) {
        // The layer of a bordered panel was itself moved down by this amount in the last block
        // below, so its children take it off again to stay where they were.
        py -= desplazamiento;
    } else {
        if (componente->tipo == IT_EDITTEXT)
            py -= 3;
        // Added to the edit correction, not an alternative to it: an edit directly inside a tab
        // control gets both.
        if (padre->tipo == IT_TAB) {
            ubulong izquierdo, superior;
            comp_getDimBordes(padre, &izquierdo, NULL, &superior, NULL);
            px -= izquierdo;
            py -= superior;
        }
    }

    // With a border of 2, a panel of 100 by 50 moves down 8 and becomes 96 by 38: the height loses
    // 8 + 4, the width 4.
    if (comphtml_es_panel_con_borde(componente) == CIERTO) {
        if (!((int64_t)al >= desplazamiento))
            error_interno("*alto >= i_DESPLAZAMIENTO_TITULO", VST_LUGAR, __LINE__, 0);
        py += desplazamiento;
        /* The title offset and both border lines: 10 + grosor, never negative. */
        al = i_resta(al, (uint64_t)(desplazamiento + 2 * (int64_t)grosor));
        an = i_resta(an, 2 * (uint64_t)grosor);
    }

    *x = vst_satura_long(px);
    *y = vst_satura_long(py);
    *ancho = (ubulong)an;
    *alto = (ubulong)al;
}

// Reports ancho and alto, not the Limites pair that the layer functions above work from.
void comphtml_dame_tamanyo_componente(const Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = comp->ancho;
    *alto = comp->alto;
}

/* ---- Ids ---- */

char *comphtml_dame_id_sin_prefijo(const Componente_t *comp, char **resto)
{
    // Splits the id at its first '#': "a#b#c" returns "a" and leaves "b#c" in resto. Without a
    // '#', both are the whole id. The rest is a separate copy, so it does not depend on the
    // returned string, which is cut in place.
    vst_assert_no_null(comp);
    char *id = vestrol_dame_id_sin_prefijo(comp);
    char *almohadilla = strchr(id, '#');
    if (resto != NULL)
        *resto = cad_copia_cadena(almohadilla != NULL ? almohadilla + 1 : id);
    if (almohadilla != NULL)
        *almohadilla = '\0';
    return id;
}

// Lets the callers below pass on a missing component as a NULL id.
static char *i_id_o_nada(const Componente_t *comp)
{
    return comp != NULL ? comphtml_dame_id_sin_prefijo(comp, NULL) : NULL;
}

// A button outside a group answers with its own id. One in a group answers with the id of the
// pressed button, which may be another, or NULL when the group reports none.
char *comphtml_dame_id_boton_seleccionado(Componente_t *comp)
{
    vst_assert_no_null(comp);
    BotonGrupo_t *grupo = boton_getGrupo(boton_getBoton(comp));
    if (grupo == NULL)
        return comphtml_dame_id_sin_prefijo(comp, NULL);
    return i_id_o_nada(botongrp_dameBotonPulsado(grupo));
}

char *comphtml_dame_id_radio_grupo(Componente_t *comp)
{
    vst_assert_no_null(comp);
    return i_id_o_nada(i_radiogrp_getComp(i_radio_getGrupo(i_radio_getRadio(comp))));
}

// Goes from the radio to its group and then to the selected one, so every radio of a group gives
// the same answer; NULL when none is selected.
char *comphtml_dame_id_radio_seleccionado(Componente_t *comp)
{
    vst_assert_no_null(comp);
    return i_id_o_nada(i_radiogrp_dameRadioSeleccionado(i_radio_getGrupo(i_radio_getRadio(comp))));
}

// The tree under the panel is initialised before the component is returned, so the caller need not
// do it again.
Componente_t *comphtml_inicializa_componente_de_panel(Panel_t *panel)
{
    vst_assert_no_null(panel);
    Componente_t *comp = panel_getComp(panel);
    comp_inicializaArbol(comp);
    return comp;
}
