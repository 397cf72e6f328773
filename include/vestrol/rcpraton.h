/* Mouse receivers: one handler per mouse kind (evtraton.h). */
#ifndef VESTROL_RCPRATON_H
#define VESTROL_RCPRATON_H

#include <vestrol/vstbase.h>
#include <vestrol/listarcp.h>

UB_BEGIN_C

typedef void (*rcpraton_manejador_t)(EventoRaton_t *evt, void *dato);

/* Any handler may be NULL. Kinds reach: 1 pulsado, 2 soltado, 3 click,
 * 4 dobleClick, 5 arrastrado, 6 movido, 7 sale, 8 menuContextual, 9 entra,
 * 10 rueda. The receiver owns dato (NULL or a block of the memory companion). */
VESTROL_API ReceptorRaton_t *rcpraton_creaConDato(rcpraton_manejador_t click,
                                                  rcpraton_manejador_t dobleClick,
                                                  rcpraton_manejador_t pulsado,
                                                  rcpraton_manejador_t soltado,
                                                  rcpraton_manejador_t movido,
                                                  rcpraton_manejador_t arrastrado,
                                                  rcpraton_manejador_t sale,
                                                  rcpraton_manejador_t menuContextual,
                                                  rcpraton_manejador_t entra,
                                                  rcpraton_manejador_t rueda,
                                                  void *dato);
/* Frees the receiver with its datum and clears the pointer. */
VESTROL_API void rcpraton_destruye(ReceptorRaton_t **rcp);

/* FALSO for a consumed event or kind 0. A press (kind 1) first runs the
 * core's action hooks (vestrol_notifica_accion). The handler of the kind is
 * called when set (CIERTO); FALSO when it is NULL. */
VESTROL_API UBBOOL rcpraton_lanza(ReceptorRaton_t *rcp, EventoRaton_t *evt);

/* rcpraton_lanza with the untyped signature of a list's launcher: the one a
 * dispatch is handed for a mouse list (listarcp_enviaEvento does so), which
 * lets the dispatch serve the list without a call per receiver to it. */
VESTROL_API UBBOOL rcpraton_nousar_lanza(void *rcp, void *evt);

/* CIERTO when the receiver has a wheel handler. */
VESTROL_API UBBOOL rcpraton_esReceptorDeRuedaRaton(const ReceptorRaton_t *rcp);

UB_END_C

#ifdef __cplusplus
template <>
inline listarcp_lanza_t listarcp_nousar_lanzador<ReceptorRaton_t, EventoRaton_t, &rcpraton_lanza>()
{
    return &rcpraton_nousar_lanza;
}
#endif

#endif
