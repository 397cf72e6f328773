/* Combo boxes over a visible subset of options: a fixed list of options, any
 * of which may be hidden and shown again, while the selection and the bound
 * variable always speak of the option's place in the full list (its global
 * index). A panel in layers holds a correlative combo box listing the
 * visible options (layer 0) and a static text shown instead when exactly one
 * option is visible (layer 1). */
#ifndef VESTROL_CAJSELVI_H
#define VESTROL_CAJSELVI_H

#include <vestrol/vstbase.h>
#include <vestrol/cajasel.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct CajaSeleccionVisibles_t {
    Panel_t *panel;
    ArrCadenaU *opciones;            /* the full list, owned */
    ArrBool *visibles;               /* per global option */
    ubulong opcGlobalActual;
    unsigned short *resultadoUShort;
    ubulong *resultadoULong;
    CajaSeleccion_t *cajaSeleccion;  /* the inner box (layer 0) */
    Componente_t *texto;             /* the static text (layer 1) */
    UBBOOL reenvio;                  /* inner selections reach the own receivers */
    ListaReceptores_t *receptoresSeleccion;
} CajaSeleccionVisibles_t;

/* Each returns the panel; registro (may be NULL) receives the record. The
 * selection must be below the number of texts. */
VESTROL_API Panel_t *cajselvi_creaSimple_u(const char *id, const ArrCadenaU *textos,
                                           CajaSeleccionVisibles_t **registro, unsigned short seleccion);
VESTROL_API Panel_t *cajselvi_crea_u(const char *id, const ArrCadenaU *textos, CajaSeleccionVisibles_t **registro,
                                     unsigned short *resultado);
VESTROL_API Panel_t *cajselvi_creaULong_u(const char *id, const ArrCadenaU *textos,
                                          CajaSeleccionVisibles_t **registro, ubulong *resultado);
VESTROL_API Panel_t *cajselvi_creaULong(const char *id, const ArrCadena *textos, CajaSeleccionVisibles_t **registro,
                                        ubulong *resultado);

VESTROL_API unsigned short cajselvi_getOpcionSeleccionada(const CajaSeleccionVisibles_t *control);
/* The option must be visible. */
VESTROL_API void cajselvi_setOpcionSeleccionada(CajaSeleccionVisibles_t *control, ubulong opcion);
/* The selected option cannot be hidden. */
VESTROL_API void cajselvi_setVisibilidad(CajaSeleccionVisibles_t *control, ubulong opcion, UBBOOL visible);
/* A new full list, all visible, with seleccion selected. */
VESTROL_API void cajselvi_sustituirOpciones_u(CajaSeleccionVisibles_t *control, const ArrCadenaU *textos,
                                              unsigned short seleccion);
/* The same, raising no event on the own receivers. */
VESTROL_API void cajselvi_sustituirOpciones_desactivando_receptores_seleccion_u(CajaSeleccionVisibles_t *control,
                                                                               const ArrCadenaU *textos,
                                                                               unsigned short seleccion);
VESTROL_API void cajselvi_setAnchoMinimo(CajaSeleccionVisibles_t *control, unsigned short ancho);
/* Taken over; its events carry global indices and the panel's component. */
VESTROL_API void cajselvi_anadeReceptorSeleccion(CajaSeleccionVisibles_t *control, ReceptorSeleccion_t *receptor);

UB_END_C

#endif
