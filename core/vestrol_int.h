/* Operations of the component core shared by the library's own modules. */
#ifndef VESTROL_CORE_VESTROL_INT_H
#define VESTROL_CORE_VESTROL_INT_H

#include <vestrol/vestrol.h>
#include "core/vivos.h"

UB_BEGIN_C

/* Liveness: a component is alive while it is in the core's process-wide set of
 * live components (core/vivos). The test never reads the record. */
static inline UBBOOL vestrol_esta_vivo(const Componente_t *comp)
{
    return vivos_contiene(comp);
}

/* Kinds that consume plain keys themselves (typing): text, combo, list, tree,
 * rich-text, tabulated-list, calendar and data-bound components and tab groups. */
UBBOOL vestrol_consume_teclas_normales(const Componente_t *comp);

/* Sends a component event of kind `tipo` (EVTCOMP_*) to the component's own
 * component-event receivers. The component must be alive. */
void vestrol_envia_evento_comp(Componente_t *comp, ubulong tipo, void *dato);

/* ---- Tree walks and internal linking ---- */
/* Exported for the tests of the shared library; not part of the public headers. */
/* Linking modes of comp_enlazaHijo. */
enum {
    COMP_ENLACE_ANADE = 0,       /* append */
    COMP_ENLACE_EN_LUGAR = 1,    /* into an empty place, or beyond the end */
    COMP_ENLACE_SIN_AVISO = 2,   /* as 1, telling neither layout manager nor receivers */
    COMP_ENLACE_INSERTA = 3      /* insert, shifting the later places */
};

/* Links hijo into padre in the given mode (indice for modes 1 to 3), forgets
 * the cached sizes of padre and its ancestors and, except in mode 2, tells
 * the layout manager (with *cb) and padre's receivers (EVTCOMP_HIJO_ANADIDO).
 * A callback object still held in *cb is destroyed at the end (cb may be NULL). */
void comp_enlazaHijo(Componente_t *padre, Componente_t *hijo, ubulong modo, ubulong indice,
                                 callback_t **cb);
/* Behind every linking operation: links, then, when the fit answers are asked
 * for (both or neither), tests the desktop fit; when it fits or was not
 * tested, opens the child in the parent at the given bounds, otherwise
 * unlinks it again with comp_desenlazaHijo. */
void comp_anadeHijoEx(Componente_t *padre, Componente_t *hijo, ubulong modo, ubulong indice,
                                  ublong x, ublong y, ubulong ancho, ubulong alto, callback_t **cb,
                                  UBBOOL *sePudoAnyadir_ancho, UBBOOL *sePudoAnyadir_alto);
/* Whether the minimum size of padre's root fits the primary work area on each
 * axis (both CIERTO when padre is not open). */
void comp_cabeEnEscritorio(Componente_t *padre, UBBOOL *cabeAncho, UBBOOL *cabeAlto);
/* Components of the subtree without a colour of their own (-1) and able to be
 * transparent become transparent (-2); the component is redrawn when visible. */
void comp_hacerTransparentesSinColor(Componente_t *comp);
/* Opens a child inside a created parent (nothing when the parent is closed):
 * creates and attaches its windows, lays it out in the parent, initialises
 * it and shows it (the last two only when re-layout is not blocked). */
void comp_abreHijoEnPadre(Componente_t *padre, Componente_t *hijo, ublong x, ublong y, ubulong ancho,
                                      ubulong alto);

/* Tree walks: the only way the core visits a tree. Empty places are skipped.
 * The child count is read again at every step and a walk stops under a node
 * destroyed meanwhile, so a visitor may unlink or destroy children (also the
 * one it is given): a child unlinked while being visited does not make the
 * walk pass over its next sibling. A walk that finds its node destroyed
 * answers CIERTO for it (nothing refused). */
typedef UBBOOL (*comp_visitante_t)(Componente_t *comp, void *dato);
typedef UBBOOL (*comp_condicion_t)(Componente_t *comp);
/* The node first (primeroPadre CIERTO) or last; the children of a container
 * only when poda is NULL or answers CIERTO for it (the node itself is visited
 * anyway), forward from place 0 or backward from the last place. The first
 * FALSO ends the walk and is the answer. */
UBBOOL comp_recorre(Componente_t *comp, comp_visitante_t visitante, void *dato, UBBOOL primeroPadre,
                                comp_condicion_t poda, UBBOOL haciaDelante);
/* Children first, forward, then the node; the first FALSO ends the walk. */
UBBOOL comp_recorrePostorden(Componente_t *comp, comp_condicion_t visitante);
/* A node for which condicion answers FALSO is skipped with its subtree
 * (answer CIERTO); otherwise its children forward, then the callback object
 * with the node as datum (callback_nousar_lanza_ubbool_dato). The first FALSO
 * ends the walk. */
UBBOOL comp_recorreSiCumple(Componente_t *comp, const callback_t *callback,
                                        comp_condicion_t condicion);
/* (end of tree) */

/* ---- Geometry, size caches and re-layout ---- */
/* Forget the cached preferred and minimum sizes (INT_MAX, preferidaCalculada
 * FALSO) of the component, or of the component and every ancestor. */
void comp_olvidaTamanos(Componente_t *comp);
void comp_olvidaTamanosHaciaArriba(Componente_t *comp);

/* The functions below carry the export macro so that the tests of the shared
 * library reach them; they are not part of the public headers. */

/* Outer size minus the borders; an axis whose outer size is not larger than
 * its two borders together keeps the outer size. */
void comp_getDimCliente(Componente_t *comp, ubulong *ancho, ubulong *alto);
/* The layout manager's minimum raised to the required minimum, adjusted by
 * the kind table as a minimum size; not cached. */
void comp_getDimMinimaAjustada(Componente_t *comp, ubulong *ancho, ubulong *alto);
/* The position treatment of a child of a scrolling panel (modes 3, 6 and 9;
 * modes 0 to 8 otherwise leave the position): the current offset is added and
 * the result clamped into [parent size - child size, 0], in signed arithmetic
 * saturated to 32 bits. Any other mode is an internal error. */
void comp_aplicaModoScroll(ubulong modoScroll, ublong xActual, ublong yActual, ubulong ancho,
                                       ubulong alto, ubulong anchoPadre, ubulong altoPadre, ublong *x, ublong *y);
/* Lays out the children through the layout manager (a band area without one:
 * each child's children in turn). */
void comp_disponHijosInterno(Componente_t *comp, UBBOOL flag);
/* Bottom-up re-layout: a container whose client size holds its minimum lays
 * its children out; otherwise the request climbs (with ajustar only past a
 * toolbar button in a toolbar or a toolbar in a panel) and the top container
 * is resized to its minimum. comp may be NULL; when given it must be a child
 * of padre. */
void comp_redisponeEnPadre(Componente_t *comp, Componente_t *padre, UBBOOL ajustar);
/* Climbs to the top container (or the one under a band area) and gives it its
 * preferred size clamped to the desktop. */
void comp_redisponeTamanyoPreferido(Componente_t *comp, Componente_t *padre);
/* Re-lays out each open parent upward while it has a layout manager that
 * passes re-layout on. */
void comp_redisponeHaciaArriba(Componente_t *comp);
/* CIERTO when re-layout is not blocked; otherwise forgets the cached sizes of
 * the component and its ancestors, remembers that a re-layout is due and
 * answers FALSO. */
UBBOOL comp_sePuedeRedisponer(Componente_t *comp);
/* (end of geometry) */

/* ---- Life cycle ---- */
/* Exported for the tests of the shared library; not part of the public headers. */
/* Step 1 of opening: creates the native windows of the subtree not yet
 * created (this component at the given bounds, the others at 0, 0, 0, 0); a
 * layout manager with ajustaHijos creates its children's windows itself. */
void comp_creaVentanasEn(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto);
/* Enabled flag of the component and, when recursivo, of its subtree (not
 * below a dialog); the event is sent to each component asked. */
void comp_setActivoEx(Componente_t *comp, UBBOOL activo, UBBOOL recursivo);
/* Hands the enabled flags of a created subtree to the native windows, children
 * first, last to first, not into child dialogs. */
void comp_aplicaActivoNativo(Componente_t *comp);
/* Inverts a toggle's mark (nothing for a component that is not a toggle). */
void comp_conmuta(Componente_t *comp);
/* (end of life cycle) */

/* ---- Events ---- */
/* Own visible and enabled flags set and, under a layer layout, the active layer. */
UBBOOL vestrol_puede_recibir_eventos(Componente_t *comp);
/* The action dispatch behind every action entry: to lista (may be NULL),
 * *manejado (may be NULL) tells whether a receiver handled it; with
 * notificar, the data change from the listener found before the handlers. */
void vestrol_procesa_accion(Componente_t *comp, ListaReceptores_t *lista, UBBOOL *manejado,
                            unsigned short codigo, UBBOOL notificar);
/* Inverts a toggle's mark, then code 1 without data change. */
void comp_conmutaYProvocaAccion(Componente_t *comp);
/* The item dispatch behind selection and focus: answers (and stores in
 * *aceptado) whether no receiver stopped the event. */
UBBOOL vestrol_procesa_item(Componente_t *comp, ListaReceptores_t *lista, ubulong estado, ubulong flag,
                            ubulong origen, ubulong subOrigen, ubulong destino, ubulong subDestino,
                            UBBOOL *aceptado, UBBOOL *manejado, UBBOOL final, UBBOOL notificar);
/* The nearest of comp and its ancestors listening to data changes, or NULL
 * (also when a component on the way does not pass changes on). */
Componente_t *vestrol_buscaReceptorCambioDatos(Componente_t *comp);
/* EVTCOMP_CAMBIO_DATOS to receptor, then up the line of listeners. */
void vestrol_propagaCambioDatos(Componente_t *receptor);
/* (end of events) */

/* ---- Validation ---- */
/* Default-values manager: made by comp_nousar_setFuncionesDialogoOpciones
 * (the first three set) or by comp_nousar_setFuncionesDialogoOpcionesEx (the
 * last three set). A block of the memory companion holding no other block:
 * the component frees it as one (dato is not owned). */
struct GestorValoresPorDefecto_t {
    comp_valoresDefecto_t restaura;
    comp_valoresDefecto_t guarda;
    comp_comparaDefecto_t comparaDefecto;
    comp_valoresDefectoConDato_t restauraConDato;
    comp_valoresDefectoConDato_t guardaConDato;
    void *dato;
};

/* The functions marked with the export macro are reached by the tests of the
 * shared library; they are not part of the public headers. */
/* May the tree finish, accepting (CIERTO) or cancelling (FALSO); children
 * are asked, and told, before their parents. FALSO also when comp was
 * destroyed during the test. */
UBBOOL comp_sePuedeFinalizar(Componente_t *comp, UBBOOL aceptar);
/* The component's validators in order, until one refuses (CIERTO without
 * validators, FALSO when one destroyed the component). */
UBBOOL comp_llamaValidadores(Componente_t *comp);
/* Every data-management function of the tree, children first, none skipped;
 * answers whether any value changed. */
UBBOOL comp_aceptaDatosRecursivo(Componente_t *comp, UBBOOL paraCerrar);
/* EVTCOMP_ACEPTAR_DATOS over the tree, children first. */
void comp_notificaAceptadoRecursivo(Componente_t *comp);
/* The may-finish test with accept, then, when it agreed, the take-over and
 * the data-accepted events; *aceptado (may be NULL) receives the answer. */
void comp_aceptaDatosCore(Componente_t *comp, UBBOOL *aceptado, UBBOOL paraCerrar);
/* The take-over and the data-accepted events without the test, with
 * UBIX_NO_MOSTRAR_DIALOGOS set to "1" meanwhile unless it or UBIXTEST is set. */
void comp_aceptaDatosSinValidarCore(Componente_t *comp, UBBOOL paraCerrar);
/* (end of validation) */

UB_END_C

#endif
