/* Button groups (IT_BOTONGRUPO): a row or grid of toggle buttons of which
 * one is pressed, bound to an unsigned short or an unsigned long of the
 * caller that receives the pressed index on acceptance.
 *
 * The group has no window and no kind table, and is never a child of a
 * panel: its buttons are placed through the adders below, the group's
 * parent becomes the panel of its first button, its data and default-value
 * functions travel on its first button's component, and the group is
 * destroyed with its last button. */
#ifndef VESTROL_BOTONGRP_H
#define VESTROL_BOTONGRP_H

#include <vestrol/vstbase.h>
#include <vestrol/boton.h>
#include <companions/arr.h>

UB_BEGIN_C

/* The kind record (the group component's item); fields in this order.
 * Exactly one of original_ushort and original_ulong is set. */
struct BotonGrupo_t {
    Componente_t *comp;
    ArrPuntero *botones;              /* Componente_t* in order of adding */
    ubulong boton_seleccionado;       /* the pressed index */
    ubulong valorDefecto;
    unsigned short *original_ushort, *valorPrograma;
    ubulong *original_ulong, *valorPrograma_ulong;
};

/* ---- Constructors (the group starts without buttons) ----
 * With original_ulong given, original_ushort must be NULL and the pressed
 * index, the default and the program value come from the unsigned-long
 * arguments; otherwise from the unsigned-short ones. */
VESTROL_API BotonGrupo_t *botongrp_creaBase(const char *id, unsigned short *original_ushort,
                                            unsigned short *valorPrograma, unsigned short defecto,
                                            ubulong *original_ulong, ubulong *valorPrograma_ulong,
                                            ubulong defecto_ulong);
/* The default is the variable's value; no program value. */
VESTROL_API BotonGrupo_t *nousar_botongrp_crea(const char *id, unsigned short *original_ushort);
VESTROL_API BotonGrupo_t *nousar_botongrp_creaConValorDefecto(const char *id, unsigned short *original_ushort,
                                                              unsigned short defecto,
                                                              unsigned short *valorPrograma);
VESTROL_API BotonGrupo_t *nousar_botongrp_crea_ulong(const char *id, ubulong *original_ulong);

/* ---- Adding buttons ----
 * Each adder makes a toggle of the group (unmarked), registers it and places
 * it in the panel; the panel's component takes the icon over (icono may be
 * NULL for a text-only button unless the adder cuts the caption); plano
 * makes a flat graphic toggle; an out-pointer, when given, receives the
 * button's component. Adders without posicion use placement code 2. A cut
 * caption keeps as many average characters as fit beside "..." in the
 * image's width, and the whole caption becomes the tooltip. */
VESTROL_API void botongrp_anadeBoton(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                     Componente_t **boton);
VESTROL_API void botongrp_anadeBotonConTexto(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                             const char *texto, UBBOOL plano);
VESTROL_API void botongrp_anadeBotonConTextoAnchoMaximoIcono(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                                             Imagen_t *icono, const char *texto, UBBOOL plano);
VESTROL_API void botongrp_anadeBotonDibujo(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                           Componente_t **boton, ubulong ancho, ubulong alto);
VESTROL_API void botongrp_anadeBotonEnGrid(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila, ubulong columna,
                                           const char *id, Imagen_t *icono, Componente_t **boton);
VESTROL_API void botongrp_anadeBotonEnGridEx(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila, ubulong columna,
                                             const char *id, Imagen_t *icono, UBBOOL plano, Componente_t **boton);
VESTROL_API void botongrp_anadeBotonPequenyoEnGrid(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila,
                                                   ubulong columna, const char *id, Imagen_t *icono,
                                                   Componente_t **boton);
/* Wide caption cut to the image's width (icono and texto required). */
VESTROL_API void botongrp_anadeBotonExAnchoAlto(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                                Imagen_t *icono, const wchar_t *texto, ubulong posicion,
                                                UBBOOL plano, ubulong fila, ubulong columna, ubulong ancho,
                                                ubulong alto);
VESTROL_API void botongrp_anadeBotonExAnchoMaximoIcono(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                                       Imagen_t *icono, const wchar_t *texto, ubulong posicion,
                                                       UBBOOL plano, ubulong fila, ubulong columna);
/* Wide caption kept whole, with the given tooltip (may be NULL). */
VESTROL_API void botongrp_anadeBotonExAnchoAlto_u(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                                  Imagen_t *icono, const wchar_t *texto, const wchar_t *tooltip,
                                                  ubulong posicion, UBBOOL plano, ubulong fila, ubulong columna,
                                                  ubulong ancho, ubulong alto);
VESTROL_API void botongrp_anadeBotonEx_u(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                         const wchar_t *texto, const wchar_t *tooltip, ubulong posicion,
                                         UBBOOL plano, ubulong fila, ubulong columna);

/* ---- The pressed button ----
 * botongrp_setPulsado: indice below the number of buttons; once the button
 * has its window the whole pressing road runs (events, refusals), before
 * that only the marks change. botongrp_setPulsadoSimulado: a simulated
 * click on the button (toggle, action, data change). */
VESTROL_API void botongrp_setPulsado(BotonGrupo_t *grupo, ubulong indice);
VESTROL_API void botongrp_setPulsadoSimulado(BotonGrupo_t *grupo, ubulong indice);
/* The pressed index (never UB_ULONG_MAX). */
VESTROL_API ubulong botongrp_getPulsado(const BotonGrupo_t *grupo);
VESTROL_API ubulong botongrp_num_botones(const BotonGrupo_t *grupo);
VESTROL_API Componente_t *botongrp_dame_componente_boton(const BotonGrupo_t *grupo, ubulong indice);
/* The pressed button's component, NULL when the pressed index names no button. */
VESTROL_API Componente_t *botongrp_dameBotonPulsado(const BotonGrupo_t *grupo);
/* The group's component and every button. */
VESTROL_API void botongrp_setActivo(BotonGrupo_t *grupo, UBBOOL activo);
VESTROL_API BotonGrupo_t *botongrp_getBotonGrupo(const Componente_t *comp);
VESTROL_API Componente_t *botongrp_getComp(const BotonGrupo_t *grupo);

UB_END_C

#endif
