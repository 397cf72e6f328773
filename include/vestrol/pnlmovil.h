/* Movable bars: thin components standing between two children of a border
 * or percentage layout that the user drags to move space from one neighbour
 * to the other. Each bar carries one pnlmovil_t, hung on the bar and freed
 * with it. The layouts own what a drag does to the neighbours; the bar owns
 * its look, its cursor and the tracking line drawn while a drag is under way. */
#ifndef VESTROL_PNLMOVIL_H
#define VESTROL_PNLMOVIL_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Bar styles. */
enum {
    PNLMOVIL_ESTILO_AGARRE = 0,  /* four small squares in the middle; draggable */
    PNLMOVIL_ESTILO_FIJO = 1,    /* plain background; not draggable */
    PNLMOVIL_ESTILO_RELIEVE = 2, /* a light, a grey and a dark line; draggable */
    PNLMOVIL_ESTILO_LISO = 3     /* plain background; draggable */
};

/* Cursor ids of a bar moving up and down, and left and right. */
#define PNLMOVIL_CURSOR_VERTICAL 5u
#define PNLMOVIL_CURSOR_HORIZONTAL 6u

typedef struct pnlmovil_t {
    /* Child index in a border layout (5 to 8); ULONG_MAX in a percentage layout. */
    ubulong indiceBarra;
    /* CIERTO when the bar moves up and down (a horizontal bar). */
    UBBOOL direccion;
    ubulong idCursor;
    UBBOOL arrastrando;
    /* Where the tracking line was last drawn, in the parent's coordinates. */
    ublong ultimaPosicion;
    ublong limiteInferior, limiteSuperior;
    /* Tracking device of the drag under way (made and destroyed by the layout). */
    DatosGraficos_t *graf;
} pnlmovil_t;

/* Sets a bar up and answers its record (owned by the bar). orientacion:
 * CIERTO for a bar that moves up and down. With barraPropia the caller's own
 * look is left alone. color: a background colour, or ULONG_MAX for none. A
 * style outside 0 to 3 is an internal error. */
VESTROL_API pnlmovil_t *pnlmovil_crea(UBBOOL orientacion, ubulong indiceBarra, Componente_t *barra,
                                      UBBOOL barraPropia, ubulong estilo, ubulong color);

/* The pointer of a mouse event on the bar, in the coordinates of the bar's
 * parent, clamped to the record's limits; each output may be NULL. */
VESTROL_API void pnlmovil_calculaPosicion(const EventoRaton_t *evt, const pnlmovil_t *pnlmovil,
                                          const Componente_t *barra, ublong *x, ublong *y);

/* ---- Bars on a panel ----
 * Library-made bars are panels with the id "m" and a one-column box layout
 * whose left and top margins give the thickness (the theme's size id 0, or 1
 * for the plain draggable style). On a border layout the side is 1 top,
 * 2 bottom, 3 right or 4 left and the bar is appended; on a percentage
 * layout the bar goes to pos (ULONG_MAX appends). */
VESTROL_API void panel_anadePanelMovil(Panel_t *panel);
VESTROL_API void panel_anadePanelMovilConRelieve(Panel_t *panel);
VESTROL_API void panel_anadePanelMovilEnBorde(Panel_t *panel, ubulong lado);
/* barra (may be NULL) receives the bar. */
VESTROL_API void panel_anadePanelMovilEx(Panel_t *panel, ubulong estilo, ubulong color, ubulong pos,
                                         Componente_t **barra);
/* The caller's own panel becomes the bar: it keeps its look and becomes a
 * tab stop. */
VESTROL_API void panel_anadePanelMovil_externo(Panel_t *panel, Panel_t *panel_movil);

/* Fractions of a panel with a percentage layout. */
VESTROL_API double panel_getPorcentajePanelMovil(const Panel_t *panel, ubulong numElemento);
VESTROL_API void panel_cambiaPorcentajePanelMovil(Panel_t *panel, ubulong numElemento, double porcentaje,
                                                  UBBOOL redisponer);
/* Applies the saved fractions of the panel now. */
VESTROL_API void panel_setGrabablePanelMovil(Panel_t *panel);

UB_END_C

#endif
