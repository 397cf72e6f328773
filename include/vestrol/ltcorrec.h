/* Line behaviour: correctness of a line and the message of an incorrect one.
 * The _datextra side gives exactly one message form (8-bit or wide); the
 * dispatch always answers a new wide text. */
#ifndef VESTROL_LTCORREC_H
#define VESTROL_LTCORREC_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct ltcorrec_t ltcorrec_t;

typedef UBBOOL (*ltcorrec_es_correcta_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*ltcorrec_es_correcta_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef wchar_t *(*ltcorrec_mensaje_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef char *(*ltcorrec_mensaje_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef wchar_t *(*ltcorrec_mensaje_datextra_u_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ltcorrec_t *ltcorrec_nousar_crea(ltcorrec_es_correcta_t es_linea_correcta, ltcorrec_mensaje_t mensaje_linea_incorrecta);
VESTROL_API ltcorrec_t *ltcorrec_nousar_crea_datextra(ltcorrec_es_correcta_datextra_t es_linea_correcta_datextra,
                                                      ltcorrec_mensaje_datextra_t mensaje_linea_incorrecta_datextra,
                                                      ltcorrec_mensaje_datextra_u_t mensaje_linea_incorrecta_datextra_u);
VESTROL_API ltcorrec_t *ltcorrec_nousar_crea_sin_correc(void);
VESTROL_API void ltcorrec_destruye(ltcorrec_t **correc);

VESTROL_API UBBOOL ltcorrec_hay_elementos_correc(const ltcorrec_t *correc);
VESTROL_API UBBOOL ltcorrec_es_linea_correcta(const ltcorrec_t *correc, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* A new wide text (widestr_destruye). */
VESTROL_API wchar_t *ltcorrec_mensaje_linea_incorrecta(const ltcorrec_t *correc, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
