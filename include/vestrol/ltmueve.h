/* Line behaviour: moving a line (with its group) inside its document and
 * copying it into another list's document. Asking for a position or a move
 * that the record does not allow is an internal error. */
#ifndef VESTROL_LTMUEVE_H
#define VESTROL_LTMUEVE_H

#include <vestrol/vstbase.h>

/* Supports two operations on a line and its group: moving inside one document, and copying into
   the document of another list. Both follow the same order: ask whether the line may go, ask for
   the insertion position at a proposed target, then carry it out. The first question has to come
   first, because the later steps treat a disallowed request as an internal error. A record may
   allow neither operation, moving alone, or both. */
UB_BEGIN_C

typedef struct ltmueve_t ltmueve_t;

/* Shared by the question about moving and the one about copying, so the order of arguments in the
   creators is what tells them apart. */
typedef UBBOOL (*ltmueve_puede_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*ltmueve_puede_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* Gets the proposed target and returns a position, which may differ from linea_destino, so callers
   should use the result and not their own proposal. */
typedef ubulong (*ltmueve_posicion_t)(void *dato, UBBOOL modo_insercion, ubulong linea, ubulong linea_destino);
typedef ubulong (*ltmueve_posicion_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, ubulong linea_destino);
typedef void (*ltmueve_mueve_t)(void *dato, UBBOOL modo_insercion, ubulong linea, ubulong linea_destino);
typedef void (*ltmueve_mueve_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, ubulong linea_destino);
/* Source and target have separate data and separate insertion modes, because the two lists may be
   in different modes. Besides the returned position it gives a second result through
   num_lineas_mas. */
typedef ubulong (*ltmueve_posicion_otro_t)(void *dato, UBBOOL modo_insercion, ubulong linea,
                                           void *dato_destino, UBBOOL modo_insercion_destino, ubulong linea_destino,
                                           ubulong *num_lineas_mas);
typedef ubulong (*ltmueve_posicion_otro_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                                    void *dato_destino, void *datextra_destino,
                                                    UBBOOL modo_insercion_destino, ubulong linea_destino,
                                                    ubulong *num_lineas_mas);
/* Has the same source and target arguments as the position callback but no num_lineas_mas and no
   result, so whatever the caller needs to know about the target must be asked beforehand. */
typedef void (*ltmueve_inserta_otro_t)(void *dato, UBBOOL modo_insercion, ubulong linea,
                                       void *dato_destino, UBBOOL modo_insercion_destino, ubulong linea_destino);
typedef void (*ltmueve_inserta_otro_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                                void *dato_destino, void *datextra_destino,
                                                UBBOOL modo_insercion_destino, ubulong linea_destino);

/* Gives no copying callbacks, so asking this record for a position in another document, or for an
   insertion there, is an internal error. */
VESTROL_API ltmueve_t *ltmueve_nousar_crea_mover_en_documento(
        ltmueve_puede_t puede_mover_en_documento, ltmueve_posicion_t posicion_insercion_en_documento,
        ltmueve_mueve_t mueve_en_documento);
VESTROL_API ltmueve_t *ltmueve_nousar_crea_mover_en_documento_datextra(
        ltmueve_puede_datextra_t puede_mover_en_documento_datextra,
        ltmueve_posicion_datextra_t posicion_insercion_en_documento_datextra,
        ltmueve_mueve_datextra_t mueve_en_documento_datextra);
/* The arguments are two groups of three in the same order: may it, where, do it. The first group
   is for the own document, the second for the other one. */
VESTROL_API ltmueve_t *ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento(
        ltmueve_puede_t puede_mover_en_documento, ltmueve_posicion_t posicion_insercion_en_documento,
        ltmueve_mueve_t mueve_en_documento, ltmueve_puede_t puede_copiar_a_otro_documento,
        ltmueve_posicion_otro_t posicion_insercion_en_otro_documento, ltmueve_inserta_otro_t inserta_en_otro_documento);
VESTROL_API ltmueve_t *ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento_datextra(
        ltmueve_puede_datextra_t puede_mover_en_documento_datextra,
        ltmueve_posicion_datextra_t posicion_insercion_en_documento_datextra,
        ltmueve_mueve_datextra_t mueve_en_documento_datextra,
        ltmueve_puede_datextra_t puede_copiar_a_otro_documento_datextra,
        ltmueve_posicion_otro_datextra_t posicion_insercion_en_otro_documento_datextra,
        ltmueve_inserta_otro_datextra_t inserta_en_otro_documento_datextra);
/* Allows neither operation, so a caller has to stop after the two permission queries. */
VESTROL_API ltmueve_t *ltmueve_nousar_crea_sin_mover_ni_copiar(void);
VESTROL_API void ltmueve_destruye(ltmueve_t **mueve);

VESTROL_API UBBOOL ltmueve_puede_mover_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* Has no means of returning a failure: every ubulong can be a position, which is why the
   permission must be checked before. */
VESTROL_API ubulong ltmueve_posicion_insercion_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion,
                                                            ubulong linea, ubulong linea_destino);
VESTROL_API void ltmueve_mueve_en_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion,
                                            ubulong linea, ubulong linea_destino);
VESTROL_API UBBOOL ltmueve_puede_copiar_a_otro_documento(const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* Call it on the source list's record; the target takes part through its data and mode, not
   through a ltmueve_t of its own. */
VESTROL_API ubulong ltmueve_posicion_insercion_en_otro_documento(
        const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
        void *dato_destino, void *datextra_destino, UBBOOL modo_insercion_destino, ubulong linea_destino,
        ubulong *num_lineas_mas);
/* The call names the source line but gives no order to remove it, in keeping with a copy. */
VESTROL_API void ltmueve_inserta_en_otro_documento(
        const ltmueve_t *mueve, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
        void *dato_destino, void *datextra_destino, UBBOOL modo_insercion_destino, ubulong linea_destino);

UB_END_C

#endif
