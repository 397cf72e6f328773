/* Layout managers: the one object through which a container's children are
 * sized and placed. A container component holds at most one in its `dispMgr`
 * field and frees it with itself.
 *
 * The core calls the seven operations:
 * - anadeHijo after a child was linked and before EVTCOMP_HIJO_ANADIDO; the
 *   callback pointer is the one given to comp_anadeHijoConCallback, else
 *   empty; an object still held after the call is destroyed by the core;
 * - quitaHijo after a child's place was removed (the index it had), before
 *   EVTCOMP_HIJO_QUITADO;
 * - dimDispPreferida and dimDispMinima when the container's cached size is not
 *   valid; width and height are 0 on entry and the operation reports the
 *   children's area only;
 * - disponHijos once the container's own bounds are stored;
 * - ajustaHijos, when present, in place of the core's creation of the
 *   children's windows;
 * - destruye when the container is destroyed or its manager replaced.
 * Operations 0, 1 and 5 may be empty; the others are required. */
#ifndef VESTROL_DISPMGR_H
#define VESTROL_DISPMGR_H

#include <vestrol/vstbase.h>
#include <companions/callback.h>

UB_BEGIN_C

/* Kinds of layout manager. The queries also accept DISP_RESERVADO, which no
 * constructor builds. */
enum {
    DISP_BORDE = 0,
    DISP_CAJA = 1,
    DISP_CAPA = 2,
    DISP_MENU = 3,
    DISP_PORC = 4,
    DISP_VENT = 5,
    DISP_DXF = 6,
    DISP_LINE = 7,
    DISP_TABLA = 8,
    DISP_RESERVADO = 9
};

typedef void (*dispmgr_anadeHijo_t)(Componente_t *hijo, callback_t **cb);
typedef void (*dispmgr_quitaHijo_t)(Componente_t *hijo, ubulong indice);
typedef void (*dispmgr_dimDisp_t)(Componente_t *comp, ubulong *ancho, ubulong *alto);
typedef void (*dispmgr_disponHijos_t)(Componente_t *comp, UBBOOL flag);
typedef void (*dispmgr_ajustaHijos_t)(Componente_t *comp);
typedef void (*dispmgr_destruye_t)(DispMgr_t **dispMgr);

struct DispMgr_t {
    dispmgr_anadeHijo_t anadeHijo;
    dispmgr_quitaHijo_t quitaHijo;
    dispmgr_dimDisp_t dimDispPreferida;
    dispmgr_dimDisp_t dimDispMinima;
    dispmgr_disponHijos_t disponHijos;
    dispmgr_ajustaHijos_t ajustaHijos;
    dispmgr_destruye_t destruye;
    ublong tipo;
    void *datos;
};

/* A new manager holding exactly these values (the kind data is taken over by
 * the kind's destruye). */
VESTROL_API DispMgr_t *dispmgr_crea(dispmgr_anadeHijo_t anadeHijo, dispmgr_quitaHijo_t quitaHijo,
                                    dispmgr_dimDisp_t dimDispPreferida, dispmgr_dimDisp_t dimDispMinima,
                                    dispmgr_disponHijos_t disponHijos, dispmgr_ajustaHijos_t ajustaHijos,
                                    dispmgr_destruye_t destruye, void *datos, ublong tipo);
/* Frees the record (not its kind data) and clears the pointer. */
VESTROL_API void dispmgr_destruye(DispMgr_t **dispMgr);
/* The kind data of the component's manager; nothing is checked. */
VESTROL_API void *disp_getDatos(const Componente_t *comp);

/* Kind queries (a kind outside 0..9 is an internal error). */
VESTROL_API UBBOOL dispmgr_esCaja(const DispMgr_t *dispMgr);
VESTROL_API UBBOOL dispmgr_esCapa(const DispMgr_t *dispMgr);
/* Whether resizing the container gives its content more room. */
VESTROL_API UBBOOL dispmgr_esRedimensionable(const DispMgr_t *dispMgr, Componente_t *comp);
/* The largest width and the largest height among the children's minimum
 * (minimo CIERTO) or preferred sizes; empty places and children with a size
 * still INT_MAX are skipped. */
VESTROL_API void dispmgr_dimMaximaHijos(Componente_t *comp, ubulong *ancho, ubulong *alto, UBBOOL minimo);

UB_END_C

#endif
