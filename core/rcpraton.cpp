#define VST_LUGAR "rcpraton (VESTROL.DLL)"
#include <vestrol/rcpraton.h>
#include <vestrol/evtraton.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorRaton_t {
    rcpraton_manejador_t click;
    rcpraton_manejador_t dobleClick;
    rcpraton_manejador_t pulsado;
    rcpraton_manejador_t soltado;
    rcpraton_manejador_t movido;
    rcpraton_manejador_t arrastrado;
    rcpraton_manejador_t sale;
    rcpraton_manejador_t menuContextual;
    rcpraton_manejador_t entra;
    rcpraton_manejador_t rueda;
    void *dato;
};

/* Mouse kinds (evtraton.h). */
enum {
    i_PULSADO = 1,
    i_SOLTADO = 2,
    i_CLICK = 3,
    i_DOBLE_CLICK = 4,
    i_ARRASTRADO = 5,
    i_MOVIDO = 6,
    i_SALE = 7,
    i_MENU_CONTEXTUAL = 8,
    i_ENTRA = 9,
    i_RUEDA = 10
};

ReceptorRaton_t *rcpraton_creaConDato(rcpraton_manejador_t click,
                                      rcpraton_manejador_t dobleClick,
                                      rcpraton_manejador_t pulsado,
                                      rcpraton_manejador_t soltado,
                                      rcpraton_manejador_t movido,
                                      rcpraton_manejador_t arrastrado,
                                      rcpraton_manejador_t sale,
                                      rcpraton_manejador_t menuContextual,
                                      rcpraton_manejador_t entra,
                                      rcpraton_manejador_t rueda,
                                      void *dato)
{
    ReceptorRaton_t *rcp = UBIXSPY_MALLOC(ReceptorRaton_t);
    rcp->click = click;
    rcp->dobleClick = dobleClick;
    rcp->pulsado = pulsado;
    rcp->soltado = soltado;
    rcp->movido = movido;
    rcp->arrastrado = arrastrado;
    rcp->sale = sale;
    rcp->menuContextual = menuContextual;
    rcp->entra = entra;
    rcp->rueda = rueda;
    rcp->dato = dato;
    return rcp;
}

void rcpraton_destruye(ReceptorRaton_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    ubixspy_nousar_free_pp(&(*rcp)->dato, 1);
    UBIXSPY_FREE(rcp, ReceptorRaton_t);
}

static rcpraton_manejador_t i_manejador(const ReceptorRaton_t *rcp, ubulong tipo)
{
    switch (tipo) {
    case i_PULSADO:
        return rcp->pulsado;
    case i_SOLTADO:
        return rcp->soltado;
    case i_CLICK:
        return rcp->click;
    case i_DOBLE_CLICK:
        return rcp->dobleClick;
    case i_ARRASTRADO:
        return rcp->arrastrado;
    case i_MOVIDO:
        return rcp->movido;
    case i_SALE:
        return rcp->sale;
    case i_MENU_CONTEXTUAL:
        return rcp->menuContextual;
    case i_ENTRA:
        return rcp->entra;
    case i_RUEDA:
        return rcp->rueda;
    default:
        vst_default_error();
    }
}

UBBOOL rcpraton_lanza(ReceptorRaton_t *rcp, EventoRaton_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    if (evtraton_estaConsumido(evt) == CIERTO)
        return FALSO;
    ubulong tipo = evtraton_getTipo(evt);
    if (tipo == 0)
        return FALSO;
    if (tipo == i_PULSADO)
        vestrol_notifica_accion();
    rcpraton_manejador_t manejador = i_manejador(rcp, tipo);
    if (manejador == NULL)
        return FALSO;
    manejador(evt, rcp->dato);
    return CIERTO;
}

UBBOOL rcpraton_esReceptorDeRuedaRaton(const ReceptorRaton_t *rcp)
{
    vst_assert_no_null(rcp);
    return rcp->rueda != NULL ? CIERTO : FALSO;
}
