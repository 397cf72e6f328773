/* Line behaviour: the menu buttons of a tabulated list. These callbacks take
 * neither the insertion mode nor, except the edit, the line. Records are not
 * validated; ltboton_nousar_crea_sin_botones gives a count of 0. */
#ifndef VESTROL_LTBOTON_H
#define VESTROL_LTBOTON_H

#include <vestrol/vstbase.h>
#include <vestrol/imagen.h>
UB_BEGIN_C

typedef struct ltboton_t ltboton_t;

typedef ubulong (*ltboton_numero_t)(void *dato);
/* texto: handed through from the caller (where the button's text is returned). */
typedef Imagen_t *(*ltboton_icono_t)(void *dato, ubulong boton, void *texto);
typedef UBBOOL (*ltboton_activo_t)(void *dato, ubulong boton);
typedef UBBOOL (*ltboton_activo_datextra_t)(void *dato, void *datextra, ubulong boton);
/* Sets *cambios when the document changed; the result is not used. */
typedef UBBOOL (*ltboton_edicion_t)(void *contexto, void *dato, ubulong linea, ubulong boton, UBBOOL *cambios);
typedef UBBOOL (*ltboton_edicion_datextra_t)(void *contexto, void *dato, void *datextra, ubulong linea, ubulong boton, UBBOOL *cambios);

VESTROL_API ltboton_t *ltboton_nousar_crea(
        ltboton_numero_t numero_de_botones_menu, ltboton_icono_t icono_boton_menu,
        ltboton_activo_t boton_menu_esta_activo, ltboton_activo_datextra_t boton_menu_esta_activo_datextra,
        ltboton_edicion_t edicion_boton_menu, ltboton_edicion_datextra_t edicion_boton_menu_datextra);
VESTROL_API ltboton_t *ltboton_nousar_crea_sin_botones(void);
VESTROL_API void ltboton_destruye(ltboton_t **botones);

VESTROL_API ubulong ltboton_numero_de_botones_menu(const ltboton_t *botones, void *dato);
VESTROL_API Imagen_t *ltboton_icono_boton_menu(const ltboton_t *botones, void *dato, ubulong boton, void *texto);
VESTROL_API UBBOOL ltboton_boton_menu_esta_activo(const ltboton_t *botones, void *dato, void *datextra, ubulong boton);
VESTROL_API void ltboton_edicion_boton_menu(const ltboton_t *botones, void *contexto, void *dato, void *datextra,
                                            ubulong linea, ubulong boton, UBBOOL *cambios);

UB_END_C

#endif
