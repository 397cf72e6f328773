/* The headless layer's combo-box table and what tests inject through it.
 *
 * Every slot is journaled under its slot name with the box's component as the
 * entry's component: "inserta" (position, the option's text), "trasInsertar",
 * "quita" (position), "setIndiceSeleccionado" (position), "despliega" (flag),
 * "setSeleccionTexto" (start, end) and "vaciarTodo". despliega also keeps the
 * flag in the record's dropped-down field, as the native box does when its
 * list opens or closes.
 *
 * The injections act as the native box does when the user acts: they call
 * the library's notification entry points (by the user, with data change). */
#ifndef HEADLESS_HEADLESS_CAJASEL_H
#define HEADLESS_HEADLESS_CAJASEL_H

#include <headless/headless.h>
#include <vestrol/cajasel.h>

UB_BEGIN_C

/* The user picks the option at posicion (a no-selection value: none). */
HEADLESS_API void headless_cajasel_inyecta_seleccion(CajaSeleccion_t *caja, ubulong posicion);
/* The user types texto in the editable area: the caption takes it and the
 * change is reported with code 0. */
HEADLESS_API void headless_cajasel_inyecta_texto(CajaSeleccion_t *caja, const wchar_t *texto);
/* The user presses the key of caracter on the box (a key-pressed event). */
HEADLESS_API void headless_cajasel_inyecta_tecla(CajaSeleccion_t *caja, wchar_t caracter);
/* The user opens or closes the list. */
HEADLESS_API void headless_cajasel_inyecta_desplegado(CajaSeleccion_t *caja, UBBOOL desplegado);

/* The same as steps of the scripted modal loop (headless_dialogo.h). */
HEADLESS_API void headless_cajasel_encola_seleccion(CajaSeleccion_t *caja, ubulong posicion);
HEADLESS_API void headless_cajasel_encola_texto(CajaSeleccion_t *caja, const wchar_t *texto);
HEADLESS_API void headless_cajasel_encola_tecla(CajaSeleccion_t *caja, wchar_t caracter);

UB_END_C

#endif
