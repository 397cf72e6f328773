/* Layer layout (DISP_CAPA): the container's children are layers on the same
 * area, one of them (the active layer) shown at a time. Every layer gets the
 * whole client area; the layout is as large as its largest layer, hidden
 * ones included. A layer may carry a callback object run each time it is
 * shown (once the root's window exists); hidden layers may be closed and
 * reopened when shown again, and may be left out of validation and data
 * acceptance. */
#ifndef VESTROL_DISPCAPA_H
#define VESTROL_DISPCAPA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

/* Hidden layers are closed (when their trees allow) and opened when shown. */
VESTROL_API DispMgr_t *dispcapa_creaDisposicionEnCapas(void);
/* The same, and only the visible layer takes part in validation and acceptance. */
VESTROL_API DispMgr_t *dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible(void);
/* Hidden layers stay open; aceptaSoloCapaVisible as above. */
VESTROL_API DispMgr_t *dispcapa_creaDisposicionEnCapasSinCerrarHijos(UBBOOL aceptaSoloCapaVisible);

/* On a panel laid out in layers. Showing the active layer again does
 * nothing unless forced or with resizing; the shown layer becomes active. */
VESTROL_API void dispcapa_muestraCapa(Panel_t *panel, ubulong indice);
VESTROL_API void dispcapa_muestraCapaYRedibuja(Panel_t *panel, ubulong indice);
/* Every other layer hidden and the layer shown, each giving or taking its space. */
VESTROL_API void dispcapa_muestraCapa_and_resize(Panel_t *panel, ubulong indice);
VESTROL_API void dispcapa_muestraCapa_forzado(Panel_t *panel, ubulong indice);
/* As dispcapa_muestraCapa; for the active layer the shown or hidden events of
 * its subtree and its callback run again. */
VESTROL_API void dispcapa_muestraCapaYFuerzaEventos(Panel_t *panel, ubulong indice);
/* The active layer (ULONG_MAX when none). */
VESTROL_API ubulong dispcapa_getCapa(const Panel_t *panel);
VESTROL_API ubulong dispcapa_numeroDeCapas(const Panel_t *panel);
/* When the layer's tree may finish: accepts its data (with aceptar), closes,
 * unlinks and destroys it and renumbers the active layer. Answers whether it
 * was closed; when not, nothing changed. */
VESTROL_API UBBOOL dispcapa_cerrar(Panel_t *panel, ubulong indice, UBBOOL aceptar);
/* Closes, unlinks and destroys the layer without asking or accepting. */
VESTROL_API void dispcapa_cerrarSinAceptar(Panel_t *panel, ubulong indice);
/* The same, leaving no layer active. */
VESTROL_API void dispcapa_cerrarSinAceptarNiActivar(Panel_t *panel, ubulong indice);
VESTROL_API UBBOOL dispcapa_cierraHijos(const Panel_t *panel);
/* Whether the panel is laid out in layers (FALSO without a layout). */
VESTROL_API UBBOOL dispcapa_esDisposicionEnCapas(const Panel_t *panel);

/* On the container component. */
VESTROL_API ubulong dispcapa_capaActiva(const Componente_t *comp);
/* Only while no layer is active: shows the layer and makes it active. */
VESTROL_API void dispcapa_estableceCapaActiva(Componente_t *comp, ubulong indice);
/* Hides the active layer; none is active afterwards. */
VESTROL_API void dispcapa_ocultaCapaActiva(Componente_t *comp);

UB_END_C

#endif
