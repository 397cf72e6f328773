/* Window events of a dialog. */
#ifndef VESTROL_EVTVENT_H
#define VESTROL_EVTVENT_H

#include <vestrol/vstbase.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

enum {
    EVTVENT_ABIERTA = 0,
    EVTVENT_CERRANDO = 1, /* its receivers may stop the close */
    EVTVENT_CERRADA = 2,
    EVTVENT_ACTIVADA = 3,
    EVTVENT_DESACTIVADA = 4,
    EVTVENT_MINIMIZADA = 5,
    EVTVENT_RESTAURADA = 6,
    EVTVENT_AYUDA = 7
};

/* The dialog is required; the chain flag starts CIERTO. */
VESTROL_API EventoVentana_t *evtvent_creaSimple(Dialogo_t *dlg, ubulong tipo, UBBOOL porCodigo,
                                                UBBOOL provocado_por_cierre_windows);
VESTROL_API EventoVentana_t *evtvent_copia(const EventoVentana_t *evt);
VESTROL_API void evtvent_destruye(EventoVentana_t **evt);

VESTROL_API Dialogo_t *evtvent_getDialogo(const EventoVentana_t *evt);
VESTROL_API ubulong evtvent_getTipo(const EventoVentana_t *evt);
VESTROL_API UBBOOL evtvent_continuaEncadenamiento(const EventoVentana_t *evt);
/* The porCodigo flag. */
VESTROL_API UBBOOL evtvent_getFlag(const EventoVentana_t *evt);
/* The event comes from a close that the system requested. */
VESTROL_API UBBOOL evtvent_provocado_por_cierre_windows(const EventoVentana_t *evt);
/* Stops the chain (only once per event). */
VESTROL_API void evtvent_noContinuarEncadenamiento(EventoVentana_t *evt);
/* "EVTVENT_ABIERTA" ... "EVTVENT_AYUDA". */
VESTROL_API const char *evtvent_nombreTipo(const EventoVentana_t *evt);

/* Stored form (version 0): the kind. */
VESTROL_API void evtvent_graba(const EventoVentana_t *evt, ubixsave_t *fichero);
/* A new event of dlg (found by the caller) with porCodigo CIERTO. Stored
 * records come from outside: a newer version, a kind outside 0..7 or a failed
 * read gives NULL and leaves nothing allocated. */
VESTROL_API EventoVentana_t *evtvent_lee(Dialogo_t *dlg, ubixsave_t *fichero);

UB_END_C

#endif
