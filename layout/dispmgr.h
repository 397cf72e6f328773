/* The layout manager record held by a container component. */
#ifndef VESTROL_LAYOUT_DISPMGR_H
#define VESTROL_LAYOUT_DISPMGR_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

/* Lets different layouts be run through one record of function pointers, filled in by each kind,
   with tipo telling what datos points at. */
UB_BEGIN_C

enum {
    /* The values are compared as a range in dispmgr.cpp, so DISP_BORDE must stay the lowest. */
    DISP_BORDE = 0,
    DISP_CAJA = 1,
    DISP_CAPA = 2,
    DISP_MENU = 3,
    DISP_PORC = 4,
    DISP_VENT = 5,
    DISP_DXF = 6,
    DISP_LINE = 7,
    DISP_TABLA = 8
};

struct DispMgr_t {
    /* May be null, as in the drawing layout. */
    void (*anadeHijo)(Componente_t *hijo, callback_t **cb);
    void (*quitaHijo)(Componente_t *hijo, ubulong indice);
    void (*dimDispPreferida)(Componente_t *comp, ubulong *ancho, ubulong *alto);
    void (*dimDispMinima)(Componente_t *comp, ubulong *ancho, ubulong *alto);
    void (*disponHijos)(Componente_t *comp, UBBOOL flag);
    void (*ajustaHijos)(Componente_t *comp);
    void (*destruye)(DispMgr_t **dispMgr);
    ublong tipo;
    void *datos;
};

UB_END_C

#endif
