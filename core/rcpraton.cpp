// Builds mouse receivers as a table of handlers indexed by event kind, and launches the one that
// matches an event. Creation places each named parameter in its slot, so the launcher needs no
// switch. A receiver may leave slots NULL, and those kinds are then ignored.
#define VST_LUGAR "rcpraton (VESTROL.DLL)"
#include <vestrol/rcpraton.h>
#include "core/rcpraton_int.h"
#include <vestrol/vestrol.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

// The parameters do not follow the order of the kinds: click comes first here but its kind is 3,
// so it goes to slot 2. The memory is not zeroed, so each of the ten slots must be written.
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
    rcp->porTipo[RCPRATON_PULSADO - 1] = pulsado;
    rcp->porTipo[RCPRATON_SOLTADO - 1] = soltado;
    rcp->porTipo[RCPRATON_CLICK - 1] = click;
    rcp->porTipo[RCPRATON_DOBLE_CLICK - 1] = dobleClick;
    rcp->porTipo[RCPRATON_ARRASTRADO - 1] = arrastrado;
    rcp->porTipo[RCPRATON_MOVIDO - 1] = movido;
    rcp->porTipo[RCPRATON_SALE - 1] = sale;
    rcp->porTipo[RCPRATON_MENU_CONTEXTUAL - 1] = menuContextual;
    rcp->porTipo[RCPRATON_ENTRA - 1] = entra;
    rcp->porTipo[RCPRATON_RUEDA - 1] = rueda;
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

UBBOOL rcpraton_lanza(ReceptorRaton_t *rcp, EventoRaton_t *evt)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(evt);
    // A consumed event stops here, before the press notification.
    if (evtraton_nousar_consumido(evt) == CIERTO)
        return FALSO;
    ubulong tipo = evtraton_nousar_tipo(evt);
    if (tipo == 0)
        return FALSO;
    // A press is notified even if this receiver has no handler for it, so this stays ahead of the
    // lookup.
    if (tipo == RCPRATON_PULSADO)
        vestrol_notifica_accion();
    // Bounds check for the table: kind 10 reads slot 9, the last one, and 11 would read past it.
    if (tipo > RCPRATON_NUM_TIPOS) {
        vst_default_error();
        return FALSO;
    }
    rcpraton_manejador_t manejador = rcp->porTipo[tipo - 1];
    if (manejador == NULL)
        return FALSO;
    manejador(evt, rcp->dato);
    return CIERTO;
}

// Untyped entry to the launcher; the pointers must really be a mouse receiver and a mouse event.
UBBOOL rcpraton_nousar_lanza(void *rcp, void *evt)
{
    return rcpraton_lanza(static_cast<ReceptorRaton_t *>(rcp), static_cast<EventoRaton_t *>(evt));
}

UBBOOL rcpraton_esReceptorDeRuedaRaton(const ReceptorRaton_t *rcp)
{
    vst_assert_no_null(rcp);
    return rcp->porTipo[RCPRATON_RUEDA - 1] != NULL ? CIERTO : FALSO;
}
