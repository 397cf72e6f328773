/*
 * Stacks a component's children vertically and reports the size they need. pila_vertical_crea
 * packs the margin and the gap into a record and hands it to the manager with the callbacks, which
 * get it back from the component through i_datos. Both size callbacks share i_dimension, while
 * placement asks the children for their preferred heights again, so the two must keep the same
 * margin and gap rules.
 */
#include "pila_vertical.h"

#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <cstdio>

struct pila_vertical_t {
    ubulong margen;
    ubulong separacion;
};

static pila_vertical_t *i_datos(Componente_t *comp)
{
    return static_cast<pila_vertical_t *>(disp_getDatos(comp));
}

// The children's area: the widest child, and the children's heights with the
// gaps between them, all inside the margin.
static void i_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto, bool minima)
{
    const pila_vertical_t *pila = i_datos(comp);
    ubulong anchoMax = 0, altoTotal = 0, visibles = 0;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ubulong w, h;
        if (minima)
            comp_getDimMinima(hijo, &w, &h);
        else
            comp_getDimPreferida(hijo, &w, &h);
        if (w > anchoMax)
            anchoMax = w;
        altoTotal += h;
        visibles++;
    }
    // Gaps stand only between children, and with none the unsigned visibles - 1 would wrap. Three
    // children of height 20, gap 5 and margin 10 give 60 + 2 * 5 + 2 * 10 = 90.
    if (visibles > 1)
        altoTotal += (visibles - 1) * pila->separacion;
    *ancho = anchoMax + 2 * pila->margen;
    *alto = altoTotal + 2 * pila->margen;
}

static void i_dimPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, false);
}

static void i_dimMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, true);
}

// Each child at its preferred height, as wide as the container allows.
static void i_disponHijos(Componente_t *comp, UBBOOL redisponer)
{
    const pila_vertical_t *pila = i_datos(comp);
    ubulong ancho, alto;
    comp_getDimension(comp, &ancho, &alto);
    // A container narrower than both margins gives width 0; the unsigned subtraction would
    // otherwise wrap, as with 15 - 20.
    ubulong anchoHijos = ancho > 2 * pila->margen ? ancho - 2 * pila->margen : 0;
    ublong y = (ublong)pila->margen;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ubulong w, h;
        comp_getDimPreferida(hijo, &w, &h);
        std::printf("  placed %s at (%ld, %ld) %lu x %lu\n", comp_idUnico(hijo), (long)pila->margen, (long)y,
                    (unsigned long)anchoHijos, (unsigned long)h);
        comp_setLimites(hijo, (ublong)pila->margen, y, anchoHijos, h, redisponer);
        y += (ublong)(h + pila->separacion);
    }
}

static void i_destruye(DispMgr_t **dispMgr)
{
    // The record goes first, while the manager that points to it still exists; the size must match
    // the type allocated in pila_vertical_crea.
    ubixspy_nousar_free_pp(&(*dispMgr)->datos, sizeof(pila_vertical_t));
    dispmgr_destruye(dispMgr);
}

DispMgr_t *pila_vertical_crea(ubulong margen, ubulong separacion)
{
    pila_vertical_t *pila = UBIXSPY_MALLOC(pila_vertical_t);
    pila->margen = margen;
    pila->separacion = separacion;
    return dispmgr_crea(NULL, NULL, i_dimPreferida, i_dimMinima, i_disponHijos, NULL, i_destruye, pila,
                        DISP_RESERVADO);
}
