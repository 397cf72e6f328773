/* Drawing steps shared by the panel looks and the drawing panels. Every step
 * takes the rectangle (x1, y1) to (x2, y2) inclusive, in the panel's own
 * coordinates. */
#ifndef VESTROL_LAYOUT_PNFONDO_INT_H
#define VESTROL_LAYOUT_PNFONDO_INT_H

#include <vestrol/vstbase.h>
#include <vestrol/rcpdibujo.h>

/* The component's rectangle: (0, 0) to (width - 1, height - 1). */
void pnfondo_rectangulo(const Componente_t *comp, ublong *x1, ublong *y1, ublong *x2, ublong *y2);

/* Ink and background in the colour, then the rectangle's outline. */
void pnfondo_dibuja_contorno(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2, ubulong color);
/* The rectangle filled with the colour. */
void pnfondo_dibuja_relleno(DatosGraficos_t *graf, ubulong color, ublong x1, ublong y1, ublong x2, ublong y2);
/* Bands of the given widths inside the rectangle: bottom, right, left and
 * top in that order, the later covering the earlier. */
void pnfondo_dibuja_bandas(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2,
                           unsigned short anchoIzquierda, ubulong colorIzquierda,
                           unsigned short anchoDerecha, ubulong colorDerecha,
                           unsigned short anchoSuperior, ubulong colorSuperior,
                           unsigned short anchoInferior, ubulong colorInferior);
/* The frame of a kind 0 to 10; other kinds are internal errors. */
void pnfondo_dibuja_marco(DatosGraficos_t *graf, ubulong tipoMarco, ublong x1, ublong y1, ublong x2, ublong y2);

/* The painter (its datum taken over) and a receiver that redraws the
 * component whenever its size is set. */
void pnfondo_instala_pintor(Componente_t *comp, rcpdibujo_dibujar_t pintor, void *dato, UBBOOL rellenaTodoElFondo);
void pnfondo_anade_redibujo_al_cambiar_dimension(Componente_t *comp);

/* A size for a 16-bit field: larger values are internal errors. */
unsigned short pnfondo_a_unsigned_short(ubulong valor);

#endif
