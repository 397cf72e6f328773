/* Labelled selection-box panels: a static text beside or above a combo box
 * bound to the caller's variable (the index of the selected option), built
 * in one call, in a new border or box panel or in two cells of the caller's
 * grid panel. The receiver (may be NULL) is taken over by the combo box;
 * caja (may be NULL) receives the combo box's record. An empty label (NULL
 * or "") adds no static text. */
#ifndef VESTROL_PNLCAJA_H
#define VESTROL_PNLCAJA_H

#include <vestrol/vstbase.h>
#include <vestrol/cajasel.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Border panel; the label at posicion (a side, BORDE_ARRIBA to BORDE_IZQUIERDA). */
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionULong(const ArrCadena *opciones, const char *etiqueta,
                                                           ReceptorSeleccion_t *receptor, ubulong *num_seleccionado,
                                                           CajaSeleccion_t **caja, ubulong posicion);
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionULong_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                             ReceptorSeleccion_t *receptor,
                                                             ubulong *num_seleccionado, CajaSeleccion_t **caja,
                                                             ubulong posicion);
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionUShort(const ArrCadena *opciones, const char *etiqueta,
                                                            ReceptorSeleccion_t *receptor,
                                                            unsigned short *num_seleccionado,
                                                            CajaSeleccion_t **caja, ubulong posicion);
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionUShort_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                              ReceptorSeleccion_t *receptor,
                                                              unsigned short *num_seleccionado,
                                                              CajaSeleccion_t **caja, ubulong posicion);

/* Box panel: horizontal (label at the left) or vertical (label above, the
 * pair kept together in the middle of the panel's height). */
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionULongEnCaja(const ArrCadena *opciones, const char *etiqueta,
                                                                 ReceptorSeleccion_t *receptor,
                                                                 ubulong *num_seleccionado, CajaSeleccion_t **caja,
                                                                 UBBOOL horizontal);
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionULongEnCaja_u(const ArrCadenaU *opciones,
                                                                   const wchar_t *etiqueta,
                                                                   ReceptorSeleccion_t *receptor,
                                                                   ubulong *num_seleccionado,
                                                                   CajaSeleccion_t **caja, UBBOOL horizontal);
VESTROL_API Panel_t *nousar_pnlCaja_creaCajaSeleccionUShortEnCaja_u(const ArrCadenaU *opciones,
                                                                    const wchar_t *etiqueta,
                                                                    ReceptorSeleccion_t *receptor,
                                                                    unsigned short *num_seleccionado,
                                                                    CajaSeleccion_t **caja, UBBOOL horizontal);

/* Grid: the label (with its help text) at (fila, columna) and the combo box
 * at (fila, columna + 1); without a label the combo box at (fila, columna). */
VESTROL_API void nousar_pnlCaja_creaCajaSeleccionULongEnGrid(Panel_t *grid, const ArrCadena *opciones,
                                                             const char *etiqueta, const char *ayuda,
                                                             ReceptorSeleccion_t *receptor,
                                                             ubulong *num_seleccionado, CajaSeleccion_t **caja,
                                                             ubulong fila, ubulong columna);
VESTROL_API void nousar_pnlCaja_creaCajaSeleccionUShortEnGrid(Panel_t *grid, const ArrCadena *opciones,
                                                              const char *etiqueta, const char *ayuda,
                                                              ReceptorSeleccion_t *receptor,
                                                              unsigned short *num_seleccionado,
                                                              CajaSeleccion_t **caja, ubulong fila,
                                                              ubulong columna);
VESTROL_API void nousar_pnlCaja_creaCajaSeleccionUShortEnGrid_u(Panel_t *grid, const ArrCadenaU *opciones,
                                                                const wchar_t *etiqueta, const wchar_t *ayuda,
                                                                ReceptorSeleccion_t *receptor,
                                                                unsigned short *num_seleccionado,
                                                                CajaSeleccion_t **caja, ubulong fila,
                                                                ubulong columna);

UB_END_C

#endif
