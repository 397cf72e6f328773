/* Line behaviour: the texts of a line and its search texts, with the
 * builders of search-text arrays (arrays of 8-bit texts; an absent or
 * zero-length text is never added). */
#ifndef VESTROL_LTTEXTO_H
#define VESTROL_LTTEXTO_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/punto.h>
UB_BEGIN_C

typedef struct lttexto_t lttexto_t;

typedef wchar_t *(*lttexto_primero_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef wchar_t *(*lttexto_primero_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
typedef wchar_t *(*lttexto_segundo_t)(void *dato, UBBOOL modo_insercion, ubulong linea, ubulong *valor_segundo);
typedef wchar_t *(*lttexto_segundo_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                               ubulong *valor_segundo);
typedef ArrCadena *(*lttexto_buscar_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef ArrCadena *(*lttexto_buscar_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API lttexto_t *lttexto_nousar_crea(lttexto_primero_t texto_primero, lttexto_segundo_t texto_segundo,
                                           lttexto_buscar_t texto_buscar);
VESTROL_API lttexto_t *lttexto_nousar_crea_datextra(lttexto_primero_datextra_t texto_primero_datextra,
                                                    lttexto_segundo_datextra_t texto_segundo_datextra,
                                                    lttexto_buscar_datextra_t texto_buscar_datextra);
VESTROL_API void lttexto_destruye(lttexto_t **texto);

VESTROL_API UBBOOL lttexto_se_puede_buscar_texto(const lttexto_t *texto);
/* New wide texts (widestr_destruye); without a second text a new empty text
 * and *valor_segundo untouched. */
VESTROL_API wchar_t *lttexto_texto_primero(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API wchar_t *lttexto_texto_segundo(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                           ubulong *valor_segundo);
/* A new array without empty entries (an empty array without search texts). */
VESTROL_API ArrCadena *lttexto_texto_buscar(const lttexto_t *texto, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ArrCadena *lttexto_crea_texto_buscar_0(void);
VESTROL_API ArrCadena *lttexto_crea_texto_buscar_1(const char *texto);
VESTROL_API ArrCadena *lttexto_crea_texto_buscar_2(const char *texto1, const char *texto2);
VESTROL_API void lttexto_append_texto_buscar(ArrCadena *texto_buscar, const char *texto);
VESTROL_API void lttexto_append_texto_buscar_u(ArrCadena *texto_buscar, const wchar_t *texto);
VESTROL_API void lttexto_append_textos_buscar_const(ArrCadena *texto_buscar, const ArrCadena *texto_buscar_aux);
/* As _const, then destroys *texto_buscar_aux and clears it. */
VESTROL_API void lttexto_append_textos_buscar(ArrCadena *texto_buscar, ArrCadena **texto_buscar_aux);
VESTROL_API void lttexto_append_valor_ulong(ArrCadena *texto_buscar, ubulong valor);
/* The number with a point as decimal separator and no grouping. */
VESTROL_API void lttexto_append_valor_double(ArrCadena *texto_buscar, double valor, ubulong decimales);
VESTROL_API void lttexto_append_valores_double(ArrCadena *texto_buscar, const ArrDouble *valores, ubulong decimales);
/* x then y of each point, in order. */
VESTROL_API void lttexto_append_valores_pto2D(ArrCadena *texto_buscar, const ArrPunto2D *puntos, ubulong decimales);

UB_END_C

#endif
