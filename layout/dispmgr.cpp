// Builds and frees the record through which a container's layout is run, and answers questions
// about it that do not depend on one kind's data. Each layout kind calls dispmgr_crea with its
// operations and its own data, and its destroy operation ends in dispmgr_destruye. The queries
// check the kind's range before using it.
#define VST_LUGAR "dispmgr (VESTROL.DLL)"
#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"
#include "layout/dispbord.h"

#include <companions/ubixspy.h>

DispMgr_t *dispmgr_crea(dispmgr_anadeHijo_t anadeHijo, dispmgr_quitaHijo_t quitaHijo,
                        dispmgr_dimDisp_t dimDispPreferida, dispmgr_dimDisp_t dimDispMinima,
                        dispmgr_disponHijos_t disponHijos, dispmgr_ajustaHijos_t ajustaHijos,
                        dispmgr_destruye_t destruye, void *datos, ublong tipo)
{
    DispMgr_t *dispMgr = UBIXSPY_MALLOC(DispMgr_t);
    dispMgr->anadeHijo = anadeHijo;
    dispMgr->quitaHijo = quitaHijo;
    dispMgr->dimDispPreferida = dimDispPreferida;
    dispMgr->dimDispMinima = dimDispMinima;
    dispMgr->disponHijos = disponHijos;
    dispMgr->ajustaHijos = ajustaHijos;
    dispMgr->destruye = destruye;
    dispMgr->tipo = tipo;
    dispMgr->datos = datos;
    return dispMgr;
}

// Frees the record alone. The kind's own destroy operation must have released datos first, since
// the pointer to it is lost here.
void dispmgr_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    UBIXSPY_FREE(dispMgr, DispMgr_t);
}

void *disp_getDatos(const Componente_t *comp)
{
    return comp->dispMgr->datos;
}

static void i_comprueba_tipo(ublong tipo)
{
    if (tipo < DISP_BORDE || tipo > DISP_RESERVADO)
        vst_default_error();
}

UBBOOL dispmgr_esCaja(const DispMgr_t *dispMgr)
{
    vst_assert_no_null(dispMgr);
    i_comprueba_tipo(dispMgr->tipo);
    return dispMgr->tipo == DISP_CAJA ? CIERTO : FALSO;
}

UBBOOL dispmgr_esCapa(const DispMgr_t *dispMgr)
{
    vst_assert_no_null(dispMgr);
    i_comprueba_tipo(dispMgr->tipo);
    return dispMgr->tipo == DISP_CAPA ? CIERTO : FALSO;
}

UBBOOL dispmgr_esRedimensionable(const DispMgr_t *dispMgr, Componente_t *comp)
{
    vst_assert_no_null(dispMgr);
    i_comprueba_tipo(dispMgr->tipo);
    // A border layout counts as resizable when its centre is occupied; the percentage layout
    // counts in every case.
    switch (dispMgr->tipo) {
    case DISP_BORDE:
        return dispborde_getEnBorde(comp, BORDE_CENTRO) != NULL ? CIERTO : FALSO;
    case DISP_PORC:
    case DISP_RESERVADO:
        return CIERTO;
    default:
        return FALSO;
    }
}

// Width and height are maximised separately and may come from different children: 30 by 10 and 20
// by 40 give 30 by 40. Without children both are 0.
void dispmgr_dimMaximaHijos(Componente_t *comp, ubulong *ancho, ubulong *alto, UBBOOL minimo)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = 0;
    *alto = 0;
    ubulong num = comp_getNumHijos(comp);
    for (ubulong i = 0; i < num; i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == NULL)
            continue;
        ubulong anchoHijo, altoHijo;
        if (minimo == CIERTO)
            comp_getDimMinima(hijo, &anchoHijo, &altoHijo);
        else
            comp_getDimPreferida(hijo, &anchoHijo, &altoHijo);
        // A child reporting this value in either direction is left out of both maxima.
        if (anchoHijo == UB_INT_MAX || altoHijo == UB_INT_MAX)
            continue;
        if (anchoHijo > *ancho)
            *ancho = anchoHijo;
        if (altoHijo > *alto)
            *alto = altoHijo;
    }
}
