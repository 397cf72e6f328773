/* Internal services of the buttons for other controls of the library. */
#ifndef VESTROL_CONTROLS_BOTON_H
#define VESTROL_CONTROLS_BOTON_H

#include <vestrol/boton.h>

/* The toggle constructor of the button groups (starts unmarked):
 * - a drawing toggle: empty text, minimum and default size ancho by alto,
 *   graphic, the given placement, styles 0, margin 2, background colour 0;
 * - any other: texto (NULL: empty), graphic when plano or when both texto
 *   and imagen are given, border 2 when plano, else styles 0, margin 2, no
 *   minimum, default size ancho by alto; imagen (taken over) is the icon.
 * It carries the export macro so that the tests of the shared library reach
 * it; it is not part of the public headers. */
UB_BEGIN_C
Componente_t *boton_creaInterruptorEx(const char *id, Imagen_t *imagen, const char *texto,
                                                  BotonGrupo_t *grupo, ReceptorAccion_t *receptor, UBBOOL pequeno,
                                                  UBBOOL es_boton_con_dibujo, UBBOOL plano, ubulong ancho,
                                                  ubulong alto, ubulong posicionImagenYTexto);
/* The one-slot kind table shared by the buttons and the date pickers: a heap
 * block holding one operation, which each kind reads back (boton_operacionImpl)
 * and casts to its own type before calling it. */
typedef void (*boton_operacionImpl_t)(void);
void *boton_creaImplUnaOperacion(boton_operacionImpl_t operacion);
boton_operacionImpl_t boton_operacionImpl(const void *impl);
UB_END_C

#endif
