/* Event records of panel sessions: one component event, the component named
 * by its id-order path inside its dialog, and the positions and texts needed
 * to repeat the event on a window whose size, rows or items may differ.
 *
 * Stored form (version 5), after the '9' mark the panel loop writes:
 * version (uchar), kind (ushort), the component's path (ulong count, then
 * idorden steps), the text (wide), x and y (ulong), the two doubles, the
 * payload of the kind, a bool telling whether a tree path follows and that
 * path. Versions 0 to 4 are read as well.
 *
 * A recording is outside input: sesevt_lee refuses a record of another
 * version, an unknown kind, a path deeper than SESEVT_PASOS_MAXIMO (or a tree
 * path longer than SESEVT_PASOS_ARBOL_MAXIMO), a text longer than
 * SESEVT_TEXTO_MAXIMO, a damaged payload or a failed read: it answers NULL,
 * leaves nothing allocated and gives the reason. */
#ifndef VESTROL_SESEVT_H
#define VESTROL_SESEVT_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>
#include <companions/escal.h>
#include <companions/ubixsave.h>

UB_BEGIN_C

typedef enum {
    EVT_ACCION = 0,
    EVT_SELECCION = 1,
    EVT_RATON = 2,
    EVT_TECLA = 3,
    EVT_LISTA_COLUMNA = 4,
    EVT_LISTA_DBLCLICK = 5,
    EVT_OPCIONMENU = 6,
    EVT_CAMBIAESCALA = 7,
    EVT_VENTANA = 8,
    EVT_DESPLIEGAMENU = 9,
    EVT_EXPANDE_CONTRAE_RAMA_ARBOL = 10,
    EVT_CAMBIA_EDIT = 11,
    EVT_TOMAR_CONTROL = 12
} TipoEventoSesion_t;

/* The version written. */
#define SESEVT_VERSION 5
/* Bounds of what a stored record may hold. */
#define SESEVT_PASOS_MAXIMO 64u
#define SESEVT_PASOS_ARBOL_MAXIMO 256u
#define SESEVT_TEXTO_MAXIMO 1048576u

/* One record; it owns everything it points to. */
typedef struct sesevt {
    Componente_t *componente;       /* NULL: read back and not found */
    ubulong tipo;                   /* TipoEventoSesion_t */
    ArrPuntero *idordenes;          /* idorden_t *, from the dialog's component down */
    EventoAccion_t *evtAccion;      /* EVT_ACCION, EVT_CAMBIA_EDIT */
    EventoItSel_t *evtSeleccion;    /* EVT_SELECCION, EVT_LISTA_DBLCLICK, EVT_EXPANDE_CONTRAE_RAMA_ARBOL */
    EventoRaton_t *evtRaton;        /* EVT_RATON */
    EventoTecla_t *evtTecla;        /* EVT_TECLA */
    EventoVentana_t *evtVentana;    /* EVT_VENTANA */
    ubulong x, y;
    double xProporcional, yProporcional;
    wchar_t *opcion;                /* never NULL */
    escal_t *escala;                /* EVT_CAMBIAESCALA */
    ArrPuntero *idordenes_seleccion; /* idorden_t * of a tree item, or NULL */
} sesevt;

/* A record of a live component. Of the five payloads at most one is given, the
 * one of the kind; the record takes a copy of it, and of the scale of
 * EVT_CAMBIAESCALA (NULL for every other kind). opcion NULL is the empty
 * text; rutaArbol (may be NULL) is copied. For EVT_VENTANA the path is the
 * dialog's component alone. The position fields of a mouse event are filled
 * by the component's kind (drawing areas in metres or fractions, lists by
 * cell, trees by item, tabs by tab, menus by item); x, y, xProporcional and
 * yProporcional given are used for the other kinds. */
VESTROL_API sesevt *sesevt_crea_de_componente(Componente_t *comp, ubulong tipo, const EventoAccion_t *evtAccion,
                                              const EventoItSel_t *evtSeleccion, const EventoRaton_t *evtRaton,
                                              const EventoTecla_t *evtTecla, const EventoVentana_t *evtVentana,
                                              ubulong x, ubulong y, double xProporcional, double yProporcional,
                                              const wchar_t *opcion, const escal_t *escala,
                                              const ArrPuntero *rutaArbol);
VESTROL_API void sesevt_destruye(sesevt **evt);

/* The component the path designates under the dialog's component, else under
 * each child dialog's in their order; NULL when none. */
VESTROL_API Componente_t *sesevt_busca_componente(Dialogo_t *dialogo, const ArrPuntero *ruta);
/* Window events always; others when their component is found from the dialog. */
VESTROL_API UBBOOL sesevt_componente_localizable(const sesevt *evt, Dialogo_t *dialogo);

VESTROL_API void sesevt_graba(const sesevt *evt, ubixsave_t *ubixsave);
/* A record read against the dialog (the caller owns it), or NULL when the
 * stored record is refused; *motivo (may be NULL) then receives a new text
 * saying why (ubixstr_destruye). Events read carry the read-back flag. */
VESTROL_API sesevt *sesevt_lee(Dialogo_t *dialogo, ubixsave_t *ubixsave, char **motivo);

/* Mouse, scale and window records may be dropped when their component is
 * missing. */
VESTROL_API UBBOOL sesevt_reproducible_sin_item(const sesevt *evt);
/* Replays the record on its component; FALSO when the recording no longer
 * matches the interface (the component or item is missing), *motivo (may be
 * NULL) then receives a new text saying so. The payloads are handed on. */
VESTROL_API UBBOOL sesevt_reproduce(sesevt *evt, Dialogo_t *dialogo, char **motivo);

/* The event-log line of a record: prefix ("G " or "R "), the component's id,
 * the kind's name, the selection state or window event, the text, the tree
 * item's id, the column. A new wide text (widestr_destruye). */
VESTROL_API wchar_t *sesevt_texto_registro(const sesevt *evt, const char *prefijo);
/* The path of a tree item from the root item down, each step the item's text
 * and its order among earlier siblings of the same text; NULL when an item on
 * the way has an empty text. A new array of idorden_t (see idorden.h). */
typedef struct tree_item_t tree_item_t;
VESTROL_API ArrPuntero *sesevt_ruta_item_arbol(const tree_item_t *item);

/* "EVT_ACCION" ... "EVT_TOMAR_CONTROL", "" beyond the kinds. */
VESTROL_API const char *sesevt_nombre_tipo(ubulong tipo);

UB_END_C

#endif
