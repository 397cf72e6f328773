/* Window layout. */
#define VST_LUGAR "dispvent (VESTROL.DLL)"
#include <vestrol/dispvent.h>
#include <vestrol/dispmgr.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <cstdint>

// Supplies a layout whose preferred size is the whole desktop, whose minimum is a 50 by 50 square,
// and whose arranging step spreads unsized children over the client area. dispvent_crea passes
// these functions to dispmgr_crea as callbacks and keeps no state of its own; sizes and borders
// are read from the component.
#define i_LADO_MINIMO 50

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    toolkit_get_coordenadas_escritorio(NULL, NULL, ancho, alto);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = i_LADO_MINIMO;
    *alto = i_LADO_MINIMO;
}

static ubulong i_menos(ubulong valor, ubulong a, ubulong b)
{
    uint64_t bordes = (uint64_t)a + b;
    // Borders that outgrow the side give 0 instead of a wrapped unsigned value: 100 with borders
    // 60 and 50 yields 0, with 10 and 5 it yields 85.
    return valor > bordes ? (ubulong)(valor - bordes) : 0;
}

/* Only children without a size yet get the client area. */
static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    if (comp_getNumHijos(comp) == 0)
        return;
    ubulong ancho, alto, izquierdo, derecho, superior, inferior;
    comp_getDimension(comp, &ancho, &alto);
    comp_getDimBordes(comp, &izquierdo, &derecho, &superior, &inferior);
    ubulong anchoCliente = i_menos(ancho, izquierdo, derecho), altoCliente = i_menos(alto, superior, inferior);
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ubulong anchoHijo, altoHijo;
        comp_getDimension(hijo, &anchoHijo, &altoHijo);
        if (anchoHijo != 0 || altoHijo != 0)
            continue;
        comp_setLimites(hijo, 0, 0, anchoCliente, altoCliente, flag);
        // Resizing a child can end the window itself, so comp is checked before the loop touches
        // it again.
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
}

DispMgr_t *dispvent_crea(void)
{
    return dispmgr_crea(NULL, NULL, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL, dispmgr_destruye,
                        NULL, DISP_VENT);
}
