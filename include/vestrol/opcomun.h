/* The standard options of the context menus of lists and tables: one text,
 * icon and count rule per option, added to a menu tree given by the caller
 * with the caller's id, action receiver and hot key. */
#ifndef VESTROL_OPCOMUN_H
#define VESTROL_OPCOMUN_H

#include <vestrol/vstbase.h>
#include <companions/teclarap.h>

UB_BEGIN_C

typedef ubulong opcomun_opcion_t;
enum {
    OPCOMUN_BUSCAR_EN_COLUMNA = 0,   /* "Buscar en columna...", never a count */
    OPCOMUN_COPIAR_TABLA = 1,
    OPCOMUN_COPIAR_SELECCION = 2,
    OPCOMUN_COPIAR_COLUMNA = 3,
    OPCOMUN_COPIAR_CELDA = 4,
    OPCOMUN_PEGAR = 5,
    OPCOMUN_SELECCIONAR_TODAS = 6,   /* no icon */
    OPCOMUN_CANCELAR_SELECCION = 7,  /* no icon */
    OPCOMUN_CANCELAR = 8
};

/* Adds the option (0 to 8) to arbolMenu (a menu node). receptor (an action
 * receiver, may be NULL) and *teclaRapida (teclaRapida may be NULL) are taken
 * over. */
VESTROL_API void opcomun_anade_opcion(ArbolMenu_t *arbolMenu, const char *id, opcomun_opcion_t opcion,
                                      ReceptorAccion_t *receptor, teclarap_t **teclaRapida);
/* The same; while ENPRUEBA is defined the text shows numero as
 * "<text> (<numero>)" (except option 0). */
VESTROL_API void opcomun_anade_opcion_con_numero(ArbolMenu_t *arbolMenu, const char *id, opcomun_opcion_t opcion,
                                                 ubulong numero, ReceptorAccion_t *receptor,
                                                 teclarap_t **teclaRapida);
/* The Cancel option, id "cancelar", after a separator when conSeparador;
 * choosing it only closes the menu. */
VESTROL_API void opcomun_anade_opcion_cancelar(ArbolMenu_t *arbolMenu, UBBOOL conSeparador);

UB_END_C

#endif
