/* Dispatch operations over a kind table: each chooses between the item form
 * (preferred when its slot is set) and the component form of the operation. */
#ifndef VESTROL_CORE_COMPIMPL_INT_H
#define VESTROL_CORE_COMPIMPL_INT_H

#include <vestrol/compimpl.h>

UB_BEGIN_C

/* Single-form operations: their slot is called without a NULL test. */
void compimpl_destruyeDiferido(const compimpl_t *compimpl, Componente_t *comp, void *item);
void compimpl_capturaRaton(const compimpl_t *compimpl, Componente_t *comp, void *item, unsigned short capturar, ubulong valor);
Componente_t *compimpl_getComponenteEnPosicion(const compimpl_t *compimpl, Componente_t *comp, void *item, ublong x, ublong y);
void compimpl_setOrigen(const compimpl_t *compimpl, Componente_t *comp, void *item, ublong x, ublong y);

void compimpl_setVisible(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL visible);
void compimpl_setActivo(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL activo);
void compimpl_setMarcado(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL marcado);
void compimpl_dibuja(const compimpl_t *compimpl, Componente_t *comp, void *item);
void compimpl_dibujaInmediatamente(const compimpl_t *compimpl, Componente_t *comp, void *item);
void compimpl_setLimites(const compimpl_t *compimpl, Componente_t *comp, void *item,
                         ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag);
void compimpl_crea_ventana(const compimpl_t *compimpl, Componente_t *comp, void *item);
void compimpl_cierra(const compimpl_t *compimpl, Componente_t *comp, void *item);
/* The component form gets flagComp, the item form flagItem. */
void compimpl_setTexto(const compimpl_t *compimpl, Componente_t *comp, void *item, const wchar_t *texto,
                       UBBOOL flagComp, UBBOOL flagItem);
void compimpl_setIcono(const compimpl_t *compimpl, Componente_t *comp, void *item, Imagen_t *icono);
/* The component form gets the cursor and the flag, the item form only the cursor. */
void compimpl_setCursor(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong cursor, UBBOOL flag);
void compimpl_setFoco(const compimpl_t *compimpl, Componente_t *comp, void *item);
/* The item form gets the minimum flag too (0 preferred size, 1 minimum size). */
void compimpl_ajustaDimension(const compimpl_t *compimpl, Componente_t *comp, void *item,
                              ubulong *ancho, ubulong *alto, UBBOOL minimo);
void compimpl_coordenadasAPantalla(const compimpl_t *compimpl, Componente_t *comp, void *item,
                                   ublong x, ublong y, ublong *xPantalla, ublong *yPantalla);
void compimpl_getDimBordes(const compimpl_t *compimpl, Componente_t *comp, void *item,
                           ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior);
void compimpl_anadeHijo(const compimpl_t *compimpl, Componente_t *comp, void *item, Componente_t *hijo);

/* Item-only operations, called when their slot is set. */
void compimpl_inicializa(const compimpl_t *compimpl, Componente_t *comp, void *item);
void compimpl_ajustaDimensionDisposicion(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong *ancho, ubulong *alto);
void compimpl_ajustaDimensionMinima(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong *ancho, ubulong *alto);

UB_END_C

#endif
