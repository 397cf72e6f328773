/* Line behaviour: colours of a line (RGB; LTCOLOR_SIN_COLOR means none).
 * color_texto decides the form; the other two colours are optional. */
#ifndef VESTROL_LTCOLOR_H
#define VESTROL_LTCOLOR_H

#include <vestrol/vstbase.h>

/* Answers the background, text and line colours of one line from application callbacks held in an
   opaque record. The creator fixes whether the callbacks receive datextra, and the three questions
   take it in either case. */
UB_BEGIN_C

#define LTCOLOR_SIN_COLOR ((ubulong)0xFFFFFFFFu)

typedef struct ltcolor_t ltcolor_t;

/* Colours are not among the answers ltbcache remembers, so a callback can run each time they are
   asked for. */
typedef ubulong (*ltcolor_color_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef ubulong (*ltcolor_color_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API ltcolor_t *ltcolor_nousar_crea(ltcolor_color_t color_fondo, ltcolor_color_t color_texto, ltcolor_color_t color_linea);
VESTROL_API ltcolor_t *ltcolor_nousar_crea_datextra(ltcolor_color_datextra_t color_fondo_datextra,
                                                    ltcolor_color_datextra_t color_texto_datextra,
                                                    ltcolor_color_datextra_t color_linea_datextra);
VESTROL_API ltcolor_t *ltcolor_nousar_crea_sin_color(void);
VESTROL_API void ltcolor_destruye(ltcolor_t **color);

/* The answer has to be compared with LTCOLOR_SIN_COLOR before painting with it; 0 cannot mean
   none, because in RGB it is black. */
VESTROL_API ubulong ltcolor_color_fondo(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltcolor_color_texto(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltcolor_color_linea(const ltcolor_t *color, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
