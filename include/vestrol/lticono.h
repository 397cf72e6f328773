/* Line behaviour: the icon of a line. Images stay the application's. */
#ifndef VESTROL_LTICONO_H
#define VESTROL_LTICONO_H

#include <vestrol/vstbase.h>
#include <vestrol/imagen.h>
/* Connects a list with the icons of its lines through two callbacks kept in an opaque record: one
   answers whether a line shows an icon, the other gives the image. Both are asked per line and per
   insertion mode, so the same line number may have different icons in the two modes. */
UB_BEGIN_C

typedef struct lticono_t lticono_t;

typedef UBBOOL (*lticono_mostrar_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef UBBOOL (*lticono_mostrar_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
/* The image is handed out as a borrowed pointer, so whoever receives it must not destroy it. */
typedef Imagen_t *(*lticono_icono_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef Imagen_t *(*lticono_icono_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

VESTROL_API lticono_t *lticono_nousar_crea_con_iconos(lticono_mostrar_t fncptr_mostrar_icono, lticono_icono_t fncptr_icono);
VESTROL_API lticono_t *lticono_nousar_crea_con_iconos_datextra(lticono_mostrar_datextra_t fncptr_mostrar_icono_datextra,
                                                               lticono_icono_datextra_t fncptr_icono_datextra);
/* Needs no callbacks, since there is no image to ask for. */
VESTROL_API lticono_t *lticono_nousar_crea_sin_iconos(void);
VESTROL_API void lticono_destruye(lticono_t **lticono);

VESTROL_API UBBOOL lticono_mostrar_icono(const lticono_t *lticono, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API Imagen_t *lticono_icono(const lticono_t *lticono, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
