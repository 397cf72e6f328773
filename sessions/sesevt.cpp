/* Event records of panel sessions: building, storing, reading and replaying.
 *
 * Rules a reader needs before the code:
 *   - a record read comes from a recording, which is outside input: every
 *     count (path depth, tree path, text length) is checked against its bound
 *     before anything is allocated for it, every value that indexes something
 *     live (a row, a column, a tab, an option, a tree item) is checked against
 *     the live component before it is used, and a refused record leaves
 *     nothing behind; nothing read reaches an assertion;
 *   - a record holds its component only between its reading and its replay,
 *     which follow each other on the interface thread; replaying can run any
 *     application code, so after every dispatch the component is used again
 *     only while it is alive;
 *   - tree paths are built and followed here from the items' wide texts (the
 *     8-bit text getter shares one buffer between calls); an item whose text
 *     is empty cannot be named, and a path through it is not recorded. */
#define VST_LUGAR "sesevt (VESTROL.DLL)"
#include <vestrol/sesevt.h>

#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"
#include "dialogs/dialogo_int.h"
#include "sessions/sesdemo_sesion.h"
#include "sessions/sesiones_int.h"

#include <vestrol/areadib.h>
#include <vestrol/boton.h>
#include <vestrol/cajasel.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/idorden.h>
#include <vestrol/inputevt.h>
#include <vestrol/lista.h>
#include <vestrol/listaimpl.h>
#include <vestrol/menu.h>
#include <vestrol/radiogrp.h>
#include <vestrol/sesiones.h>
#include <vestrol/tab.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>
#include "menus/menu_int.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>

/* Longest id of a step in the path arrays of versions 0 to 2. */
static const ubulong i_ID_MAXIMO = 4096;

/* ---------------------------------------------------------------------------
 * Paths of components
 * ------------------------------------------------------------------------- */

static void *i_comp_padre(void *item)
{
    // The climb that idorden_creaRuta makes through these four callbacks stops at the dialog's own
    // component, even when that component has a parent. A recorded path therefore starts at the
    // dialog, which is also where sesevt_busca_componente starts its search.
    Componente_t *comp = (Componente_t *)item;
    if (comp->tipo == IT_DIALOGO)
        return NULL;
    return comp_getPadre(comp);
}

static const char *i_comp_id(void *item)
{
    return comp_idUnico((const Componente_t *)item);
}

static ubulong i_comp_num_hijos(void *item)
{
    return comp_getNumHijos((const Componente_t *)item);
}

static void *i_comp_hijo(void *item, ubulong indice)
{
    return comp_getHijo((const Componente_t *)item, indice);
}

// Element destructor handed to arr_nousar_DestruyeEstructuras, hence the untyped signature. The
// step goes through a typed local because idorden_destruye wants the address of an idorden_t
// pointer, and the array's slot is cleared by hand afterwards.
static void i_destruye_paso(void **paso)
{
    idorden_t *p = (idorden_t *)*paso;
    idorden_destruye(&p);
    *paso = NULL;
}

// Accepts a path that was never made, so that i_libera can run over a record whose reading stopped
// half way.
static void i_destruye_ruta(ArrPuntero **ruta)
{
    if (*ruta != NULL)
        arr_nousar_DestruyeEstructuras(ruta, i_destruye_paso);
}

// Copies every step and not just the array, so the record and the caller each release their own
// path. The source must not be NULL; callers test that first.
static ArrPuntero *i_copia_ruta(const ArrPuntero *ruta)
{
    ArrPuntero *copia = arr_CreaPunteroConTipo(0, idorden_t);
    for (ubulong i = 0; i < arr_NumElemsPuntero(ruta); i++)
        arr_AppendPunteroConTipo(copia, idorden_copia(arr_GetPunteroConTipo(ruta, i, idorden_t)), idorden_t);
    return copia;
}

/* The dialog whose tree holds comp, or NULL when comp hangs from no dialog. */
static Dialogo_t *i_dialogo_de(Componente_t *comp)
{
    // The root is tested first: it has to be a dialog component with a dialog behind it. NULL is
    // an expected answer here, and i_lee_cuerpo then falls back to the dialog the record is being
    // read for.
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    if (raiz == NULL || raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return NULL;
    return dialogo_getDialogoPadre(comp);
}

// Looks in the dialog's own tree first and then in its child dialogs in their array order, and the
// first match wins. The children need a search of their own because a path recorded inside one
// starts at that child's component. Only direct children are visited, not the children of those.
// An empty path or a dialog without a component finds nothing.
Componente_t *sesevt_busca_componente(Dialogo_t *dialogo, const ArrPuntero *ruta)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(ruta);
    if (arr_NumElemsPuntero(ruta) == 0 || dialogo->comp == NULL)
        return NULL;
    Componente_t *comp = (Componente_t *)idorden_no_usar_obten_hijo(dialogo->comp, ruta, i_comp_id, NULL,
                                                                    i_comp_num_hijos, i_comp_hijo);
    if (comp != NULL || dialogo->dialogosHijos == NULL)
        return comp;
    for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->dialogosHijos); i++) {
        Dialogo_t *hijo = arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t);
        if (hijo == NULL || hijo->comp == NULL)
            continue;
        comp = (Componente_t *)idorden_no_usar_obten_hijo(hijo->comp, ruta, i_comp_id, NULL, i_comp_num_hijos,
                                                          i_comp_hijo);
        if (comp != NULL)
            return comp;
    }
    return NULL;
}

/* ---------------------------------------------------------------------------
 * Paths of tree items
 * ------------------------------------------------------------------------- */

/* The item's id: its text in the narrow encoding; NULL when it is empty. */
static char *i_id_item(const tree_item_t *item)
{
    // The string returned belongs to the caller, who releases it with ubixstr_destruye.
    const wchar_t *texto = tree_getTextoItemW(item);
    if (texto == NULL || texto[0] == L'\0')
        return NULL;
    return unicode_UNICODE_a_ANSI(texto);
}

// Compares narrow forms, so two items whose wide texts convert to the same narrow string count as
// equal. Building a path and following it both use this test, which keeps the order numbers of the
// two sides in step; changing it on one side only would make replay pick another item.
static bool i_mismo_texto(const tree_item_t *item, const char *id)
{
    char *propio = i_id_item(item);
    bool igual = propio != NULL && cad_cadenas_iguales(propio, id) == CIERTO;
    ubixstr_destruye(&propio);
    return igual;
}

/* The path of item from the root item down, or NULL when an item on the way
 * has no text to name it by. */
static ArrPuntero *i_ruta_item(const tree_item_t *item)
{
    // Climbs from the item to the root and inserts each step at the front, so the finished path
    // reads from the root down. Any return of NULL first releases the steps gathered so far.
    ArrPuntero *ruta = arr_CreaPunteroConTipo(0, idorden_t);
    for (const tree_item_t *nodo = item; nodo != NULL; nodo = tree_getPadreItem(nodo)) {
        char *id = i_id_item(nodo);
        if (id == NULL) {
            i_destruye_ruta(&ruta);
            return NULL;
        }
        // The order tells siblings with equal texts apart: it counts the earlier ones only,
        // because the loop stops at the node itself. With children "A", "B", "A", the first "A"
        // gets order 0 and the last gets 1. The root has no siblings and keeps 0.
        ubulong orden = 0;
        const tree_item_t *padre = tree_getPadreItem(nodo);
        if (padre != NULL) {
            ubulong num = tree_getNumHijos(padre);
            for (ubulong i = 0; i < num; i++) {
                const tree_item_t *hijo = tree_getHijo(padre, i);
                if (hijo == nodo)
                    break;
                if (hijo != NULL && i_mismo_texto(hijo, id))
                    orden++;
            }
        }
        // An order at the limit cannot be stored in a step, so the whole path is given up, as for
        // an item without text.
        if (orden >= IDORDEN_ORDEN_MAXIMO) {
            ubixstr_destruye(&id);
            i_destruye_ruta(&ruta);
            return NULL;
        }
        arr_InsertaPuntero(ruta, 0, idorden_crea(id, orden));
        ubixstr_destruye(&id);
    }
    return ruta;
}

// The caller owns the path returned, and must expect NULL when an item on the way has no text or
// has too many equal siblings before it.
ArrPuntero *sesevt_ruta_item_arbol(const tree_item_t *item)
{
    vst_assert_no_null(item);
    return i_ruta_item(item);
}

/* The item a recorded path designates under the tree's root, or NULL. A path
 * without steps designates the root item. */
static tree_item_t *i_busca_item(tree_t *tree, const ArrPuntero *ruta)
{
    tree_item_t *actual = tree_getItemRaiz(tree);
    ubulong num = arr_NumElemsPuntero(ruta);
    if (actual == NULL || num == 0)
        return actual;
    // The first step names the root itself, so only its text is compared and the descent begins at
    // the second step. A root with another text means the path belongs to another tree, and
    // nothing is found.
    if (!i_mismo_texto(actual, arr_GetPunteroConTipo(ruta, 0, idorden_t)->id))
        return NULL;
    for (ubulong i = 1; i < num && actual != NULL; i++) {
        const idorden_t *paso = arr_GetPunteroConTipo(ruta, i, idorden_t);
        tree_item_t *encontrado = NULL;
        // vistos counts the children with the step's text met so far, mirroring the count in
        // i_ruta_item. For a step "A" with order 1 under "A", "B", "A", the first match is passed
        // over with vistos at 0 and the third child is taken. When no child fits, actual becomes
        // NULL and the outer loop ends.
        ubulong vistos = 0, numHijos = tree_getNumHijos(actual);
        for (ubulong j = 0; j < numHijos && encontrado == NULL; j++) {
            tree_item_t *hijo = tree_getHijo(actual, j);
            if (hijo != NULL && i_mismo_texto(hijo, paso->id)) {
                if (vistos == paso->orden)
                    encontrado = hijo;
                vistos++;
            }
        }
        actual = encontrado;
    }
    return actual;
}

/* ---------------------------------------------------------------------------
 * The record
 * ------------------------------------------------------------------------- */

static void i_chequea(const sesevt *evt)
{
    // The invariant of a whole record: path and text are present, and a payload exists only for
    // the kinds that own it. A missing payload is allowed, except for the scale, because replay
    // may use up the event it dispatches. These are assertions, so a record being read must pass
    // the reader's own tests before it gets here.
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->idordenes);
    vst_assert_no_null(evt->opcion);
    vst_assert(evt->tipo <= EVT_TOMAR_CONTROL);
    UBBOOL conSeleccion = evt->tipo == EVT_SELECCION || evt->tipo == EVT_LISTA_DBLCLICK ||
                          evt->tipo == EVT_EXPANDE_CONTRAE_RAMA_ARBOL;
    UBBOOL conAccion = evt->tipo == EVT_ACCION || evt->tipo == EVT_CAMBIA_EDIT;
    if (conSeleccion == FALSO)
        vst_assert(evt->evtSeleccion == NULL);
    if (conAccion == FALSO)
        vst_assert(evt->evtAccion == NULL);
    if (evt->tipo != EVT_RATON)
        vst_assert(evt->evtRaton == NULL);
    if (evt->tipo != EVT_TECLA)
        vst_assert(evt->evtTecla == NULL);
    if (evt->tipo != EVT_VENTANA)
        vst_assert(evt->evtVentana == NULL);
    // The scale is checked both ways: replay uses it without testing for NULL, and no other kind
    // may carry one.
    if (evt->tipo == EVT_CAMBIAESCALA)
        vst_assert_no_null(evt->escala);
    else
        vst_assert(evt->escala == NULL);
}

// The zeroed block leaves every pointer NULL, which is what lets i_libera release a record at any
// stage of its filling. Until path and text are set, the result does not satisfy i_chequea.
static sesevt *i_crea_vacio(ubulong tipo)
{
    sesevt *evt = UBIXSPY_CALLOC(1, sesevt);
    evt->tipo = tipo;
    return evt;
}

// Releases whatever is there without checking the invariant, because sesevt_lee also uses it on
// records refused half way. The component is only referred to by the record and is left alone.
static void i_libera(sesevt **evt)
{
    sesevt *e = *evt;
    i_destruye_ruta(&e->idordenes);
    i_destruye_ruta(&e->idordenes_seleccion);
    if (e->evtAccion != NULL)
        evtaccion_destruye(&e->evtAccion);
    if (e->evtSeleccion != NULL)
        evtitsel_destruye(&e->evtSeleccion);
    if (e->evtRaton != NULL)
        evtraton_destruye(&e->evtRaton);
    if (e->evtTecla != NULL)
        evttecla_destruye(&e->evtTecla);
    if (e->evtVentana != NULL)
        evtvent_destruye(&e->evtVentana);
    if (e->opcion != NULL)
        widestr_destruye(&e->opcion);
    if (e->escala != NULL)
        escal_destruye(&e->escala);
    UBIXSPY_FREE(evt, sesevt);
}

// For whole records only: the check comes before the release. A record already replayed still
// passes, since i_chequea tolerates an event payload that has gone.
void sesevt_destruye(sesevt **evt)
{
    vst_assert_no_null(evt);
    i_chequea(*evt);
    i_libera(evt);
}

/* A double read as a pixel count: truncated toward zero, saturated to 32 bits. */
static ublong i_entero(double valor)
{
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, whose
    // result is undefined for it. The limits guard the cast in the same way. So 12.9 gives 12,
    // -12.9 gives -12 and 3e9 gives 2147483647.
    if (std::isnan(valor))
        return 0;
    if (valor >= 2147483647.0)
        return (ublong)INT32_MAX;
    if (valor <= -2147483648.0)
        return (ublong)INT32_MIN;
    return (ublong)valor;
}

/* Position fields of a mouse event by the component's kind. */
static void i_posicion_raton(sesevt *evt, Componente_t *comp, const EventoRaton_t *raton)
{
    // Stores the position relative to something replay can find again, such as a cell, an item or
    // a tab, so that it still fits when the layout has changed. i_punto_raton is the inverse, and
    // the two must agree on which field holds what. Kinds without a case store nothing here, and
    // replay uses the event's own point.
    ublong x, y;
    evtraton_getPunto(raton, &x, &y);
    switch (comp->tipo) {
    case IT_AREADIB: {
        AreaDib_t *area = areadib_getAreaDibujo(comp);
        // With a view attached the point is kept in the view's metres, otherwise as a fraction of
        // the area. For example, x = 50 in an area 200 wide is stored as 0.25, and replay in an
        // area 400 wide gives 100.
        if (areadib_tiene_vista_asociada(area) == CIERTO) {
            areadib_pixelsAMetros(area, x, y, &evt->xProporcional, &evt->yProporcional);
        } else {
            ubulong ancho, alto;
            areadib_getTamano(area, &ancho, &alto);
            /* An area of no size gives no fraction. */
            evt->xProporcional = ancho > 0 ? (double)x / (double)ancho : 0.;
            evt->yProporcional = alto > 0 ? (double)y / (double)alto : 0.;
        }
        break;
    }
    case IT_LISTA: {
        ubulong fila, columna;
        ublong xr, yr;
        lista_dame_fila_columna_y_posicion_raton_relativa(lista_getLista(comp), x, y, &fila, &columna, &xr, &yr);
        // Here x holds the row and y the column, not screen coordinates. The offset inside the
        // cell goes into the two proportional fields, in pixels in spite of their names.
        evt->x = fila;
        evt->y = columna;
        evt->xProporcional = (double)xr;
        evt->yProporcional = (double)yr;
        break;
    }
    case IT_TREE: {
        ublong xr = 0, yr = 0;
        tree_item_t *item = tree_dame_item_y_posicion_raton_relativa(tree_getTree(comp), (ubulong)x, (ubulong)y,
                                                                     &xr, &yr);
        // The path stands in for the item, since a pointer would mean nothing in a later run. If
        // no path results, replay keeps the event's own point.
        if (item != NULL)
            evt->idordenes_seleccion = i_ruta_item(item);
        evt->xProporcional = (double)xr;
        evt->yProporcional = (double)yr;
        break;
    }
    case IT_TAB: {
        ubulong solapa;
        ublong xr, yr;
        tab_damePosRatonRelativaASolapa(tab_getTab(comp), x, y, &solapa, &xr, &yr);
        evt->x = solapa;
        evt->xProporcional = (double)xr;
        evt->yProporcional = (double)yr;
        break;
    }
    case IT_MENU: {
        ublong xr, yr;
        menu_dame_posicion_raton_relativa(menu_getMenu(comp), x, y, &xr, &yr);
        evt->xProporcional = (double)xr;
        evt->yProporcional = (double)yr;
        break;
    }
    default:
        break;
    }
}

/* The record over copies of the path, the payloads, the text and the tree path. */
static sesevt *sesevt_crea(Componente_t *comp, ubulong tipo, const ArrPuntero *ruta, const EventoAccion_t *evtAccion,
                           const EventoItSel_t *evtSeleccion, const EventoRaton_t *evtRaton,
                           const EventoTecla_t *evtTecla, const EventoVentana_t *evtVentana, ubulong x, ubulong y,
                           double xProporcional, double yProporcional, const wchar_t *opcion,
                           const escal_t *escala, const ArrPuntero *rutaArbol)
{
    // Path, payloads, text and scale are copied, so the caller keeps and releases its own. The
    // component is only pointed to, so its life is not extended by the record.
    sesevt *evt = i_crea_vacio(tipo);
    evt->componente = comp;
    evt->idordenes = ruta != NULL ? i_copia_ruta(ruta) : NULL;
    evt->evtAccion = evtAccion != NULL ? evtaccion_copia(evtAccion) : NULL;
    evt->evtSeleccion = evtSeleccion != NULL ? evtitsel_copia(evtSeleccion) : NULL;
    evt->evtRaton = evtRaton != NULL ? evtraton_copia(evtRaton) : NULL;
    evt->evtTecla = evtTecla != NULL ? evttecla_copia(evtTecla) : NULL;
    evt->evtVentana = evtVentana != NULL ? evtvent_copia(evtVentana) : NULL;
    evt->x = x;
    evt->y = y;
    evt->xProporcional = xProporcional;
    evt->yProporcional = yProporcional;
    // A missing text becomes an empty one, because i_chequea, the stored form and the log line all
    // count on a text being there.
    evt->opcion = widestr_copia(opcion != NULL ? opcion : L"");
    evt->escala = escala != NULL ? escal_copia(escala) : NULL;
    if (rutaArbol != NULL)
        evt->idordenes_seleccion = i_copia_ruta(rutaArbol);
    return evt;
}

sesevt *sesevt_crea_de_componente(Componente_t *comp, ubulong tipo, const EventoAccion_t *evtAccion,
                                  const EventoItSel_t *evtSeleccion, const EventoRaton_t *evtRaton,
                                  const EventoTecla_t *evtTecla, const EventoVentana_t *evtVentana, ubulong x,
                                  ubulong y, double xProporcional, double yProporcional, const wchar_t *opcion,
                                  const escal_t *escala, const ArrPuntero *rutaArbol)
{
    vst_assert_no_null(comp);
    vst_assert(tipo <= EVT_TOMAR_CONTROL);
    ArrPuntero *ruta = NULL;
    // A window record is named by a single step, the component's own id with order 0, instead of a
    // climb to the dialog. Such a path may find nothing when searched for, which is why
    // sesevt_componente_localizable and sesevt_reproduce both let window records through without a
    // component.
    if (tipo == EVT_VENTANA) {
        ruta = arr_CreaPunteroConTipo(0, idorden_t);
        arr_AppendPunteroConTipo(ruta, idorden_crea(comp_idUnico(comp), 0), idorden_t);
    } else {
        idorden_creaRuta(comp, &ruta, i_comp_padre, i_comp_id, i_comp_num_hijos, i_comp_hijo);
    }
    sesevt *evt = sesevt_crea(comp, tipo, ruta, evtAccion, evtSeleccion, evtRaton, evtTecla, evtVentana, x, y,
                              xProporcional, yProporcional, opcion, escala, rutaArbol);
    i_destruye_ruta(&ruta);
    // This runs after the record exists, and for the kinds i_posicion_raton handles it overwrites
    // position values passed in by the caller.
    if (tipo == EVT_RATON && evtRaton != NULL)
        i_posicion_raton(evt, comp, evtRaton);
    i_chequea(evt);
    return evt;
}

// Runs the same search that sesevt_lee will make, so the caller learns whether the path leads
// anywhere from this dialog. It does not check that the component found is the one in
// evt->componente.
UBBOOL sesevt_componente_localizable(const sesevt *evt, Dialogo_t *dialogo)
{
    i_chequea(evt);
    vst_assert_no_null(dialogo);
    if (evt->tipo == EVT_VENTANA)
        return CIERTO;
    return sesevt_busca_componente(dialogo, evt->idordenes) != NULL ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Stored form
 * ------------------------------------------------------------------------- */

/* The line of a record, but for mouse records, in the event-log window when
 * it is open. */
static void i_anota(const sesevt *evt, const char *prefijo)
{
    if (evt->tipo == EVT_RATON)
        return;
    progbasi_t *progreso = sesiones_dame_progreso_eventos();
    if (progreso == NULL)
        return;
    wchar_t *linea = sesevt_texto_registro(evt, prefijo);
    progbasi_printf_definitiva(progreso, linea);
    widestr_destruye(&linea);
}

static void i_graba_paso(const void *elem, ubixsave_t *ubixsave)
{
    idorden_graba((const idorden_t *)elem, ubixsave);
}

// The order of these writes is the file format, and sesevt_lee has to read in exactly the same
// order, since nothing marks where a field begins. Adding or moving a field needs a higher
// SESEVT_VERSION and a branch for it in i_lee_cuerpo, or existing recordings stop being readable.
void sesevt_graba(const sesevt *evt, ubixsave_t *ubixsave)
{
    i_chequea(evt);
    vst_assert_no_null(ubixsave);
    ubixsave_graba_uchar(SESEVT_VERSION, ubixsave);
    ubixsave_graba_ushort((unsigned short)evt->tipo, ubixsave);
    ubixsave_graba_arr_punteros(evt->idordenes, ubixsave, i_graba_paso);
    ubixsave_graba_cadena_unicode(evt->opcion, ubixsave);
    ubixsave_graba_ulong(evt->x, ubixsave);
    ubixsave_graba_ulong(evt->y, ubixsave);
    ubixsave_graba_double(evt->xProporcional, ubixsave);
    ubixsave_graba_double(evt->yProporcional, ubixsave);
    switch (evt->tipo) {
    case EVT_ACCION:
    case EVT_CAMBIA_EDIT:
        // i_chequea accepts a record without its payload, so each kind asserts it here before
        // writing. An action record that has been replayed has lost its event and can no longer be
        // stored.
        vst_assert_no_null(evt->evtAccion);
        evtaccion_graba(evt->evtAccion, ubixsave);
        break;
    case EVT_SELECCION:
    case EVT_LISTA_DBLCLICK:
    case EVT_EXPANDE_CONTRAE_RAMA_ARBOL:
        vst_assert_no_null(evt->evtSeleccion);
        evtitsel_graba(evt->evtSeleccion, ubixsave);
        break;
    case EVT_RATON:
        vst_assert_no_null(evt->evtRaton);
        evtraton_graba(evt->evtRaton, ubixsave);
        break;
    case EVT_TECLA:
        vst_assert_no_null(evt->evtTecla);
        evttecla_graba(evt->evtTecla, ubixsave);
        break;
    case EVT_VENTANA:
        vst_assert_no_null(evt->evtVentana);
        evtvent_graba(evt->evtVentana, ubixsave);
        break;
    case EVT_CAMBIAESCALA:
        escal_graba(evt->escala, ubixsave);
        break;
    // These kinds have no payload: what they need is already in the common fields, such as the
    // column number in y for EVT_LISTA_COLUMNA. The reader's switch leaves them to its default
    // case.
    case EVT_LISTA_COLUMNA:
    case EVT_OPCIONMENU:
    case EVT_DESPLIEGAMENU:
    case EVT_TOMAR_CONTROL:
        break;
    default:
        vst_default_error();
    }
    // The flag keeps "no path" apart from a path without steps, which i_busca_item takes as the
    // root item.
    ubixsave_graba_bool(evt->idordenes_seleccion != NULL ? CIERTO : FALSO, ubixsave);
    if (evt->idordenes_seleccion != NULL)
        ubixsave_graba_arr_punteros(evt->idordenes_seleccion, ubixsave, i_graba_paso);
    // In the event log "G " marks a record stored and "R " one read.
    i_anota(evt, "G ");
}

/* What a reader refused, kept until the record is released. */
struct i_Lectura {
    ubixsave_t *ubixsave;
    std::string motivo;

    // Only the first reason is kept, since later failures usually follow from it. The constant
    // false lets a reader note the reason and return in one statement.
    bool falla(const char *texto)
    {
        if (motivo.empty())
            motivo = texto;
        return false;
    }
    // A failed read in the serialiser counts as a refusal even when no reason was noted;
    // sesevt_lee then supplies one.
    bool ok(void) const { return motivo.empty() && ubixsave_hay_error(ubixsave) == FALSO; }
};

/* A count read and checked against its bound before anything is made for it. */
static bool i_lee_cuenta(i_Lectura *l, ubulong maximo, ubulong *num, const char *motivo)
{
    *num = ubixsave_lee_ulong(l->ubixsave);
    // The error is tested before the bound, because after a failed read the number means nothing.
    // A count equal to the maximum is accepted.
    if (ubixsave_hay_error(l->ubixsave) == CIERTO)
        return l->falla("the record is cut short");
    if (*num > maximo)
        return l->falla(motivo);
    return true;
}

/* A path of steps (version 3 on). */
static ArrPuntero *i_lee_ruta(i_Lectura *l, ubulong maximo, UBBOOL vaciaPermitida)
{
    // Returns NULL with the reason noted in l, or a path the caller owns. An empty path is refused
    // for components, which must be named, and accepted for tree items.
    ubulong num;
    if (!i_lee_cuenta(l, maximo, &num, "the path is too deep"))
        return NULL;
    if (num == 0 && vaciaPermitida == FALSO) {
        l->falla("the path is empty");
        return NULL;
    }
    ArrPuntero *ruta = arr_CreaPunteroConTipo(0, idorden_t);
    // A read may raise instead of returning an error. The array does not belong to the record yet,
    // so the cleanup in sesevt_lee cannot reach it and it has to be released here before the
    // exception goes on.
    try {
        for (ubulong i = 0; i < num; i++) {
            idorden_t *paso = idorden_lee(l->ubixsave);
            if (paso == NULL) {
                i_destruye_ruta(&ruta);
                l->falla("a step of the path is damaged");
                return NULL;
            }
            arr_AppendPunteroConTipo(ruta, paso, idorden_t);
        }
    } catch (...) {
        i_destruye_ruta(&ruta);
        throw;
    }
    return ruta;
}

/* An array of 8-bit ids (versions 0 to 2). */
static ArrCadena *i_lee_ids(i_Lectura *l, ubulong maximo)
{
    ubulong num;
    if (!i_lee_cuenta(l, maximo, &num, "the path is too deep"))
        return NULL;
    ArrCadena *ids = arr_CreaCadena(0);
    for (ubulong i = 0; i < num; i++) {
        char *id;
        try {
            id = ubixsave_lee_cadena(l->ubixsave);
        } catch (...) {
            arr_DestruyeCadena(&ids);
            throw;
        }
        // The serialiser's error comes first in the chain, so the string is examined only after a
        // good read. An empty id or one longer than i_ID_MAXIMO refuses the whole path. The string
        // read is released below whether it was accepted or not.
        bool bueno = ubixsave_hay_error(l->ubixsave) == FALSO && id != NULL && id[0] != '\0' &&
                     strlen(id) <= i_ID_MAXIMO;
        if (bueno)
            arr_AppendCadena(ids, id);
        if (id != NULL)
            ubixstr_destruye(&id);
        if (!bueno) {
            arr_DestruyeCadena(&ids);
            l->falla("an id of the path is damaged");
            return NULL;
        }
    }
    return ids;
}

/* The path of versions 0 to 2: ids, then orders when conOrdenes. */
static ArrPuntero *i_lee_ruta_antigua(i_Lectura *l, ubulong maximo, UBBOOL conOrdenes, UBBOOL vaciaPermitida)
{
    // The old layout holds all the ids and then, for component paths, a second counted array with
    // all the orders, whereas version 3 on stores id and order together in each step. Both arrays
    // are read here and joined at the end.
    ArrCadena *ids = i_lee_ids(l, maximo);
    if (ids == NULL)
        return NULL;
    ArrULong *ordenes = NULL;
    // Without stored orders this count stays equal to the number of ids and the loop below fills
    // in zeros: three ids give orders 0, 0, 0. With stored orders it is replaced by the count
    // read, which may differ from the number of ids.
    ubulong numOrdenes = arr_NumElemsCadena(ids);
    bool cuenta;
    try {
        cuenta = conOrdenes == FALSO || i_lee_cuenta(l, maximo, &numOrdenes, "the path is too deep");
    } catch (...) {
        arr_DestruyeCadena(&ids);
        throw;
    }
    if (!cuenta) {
        arr_DestruyeCadena(&ids);
        return NULL;
    }
    ordenes = arr_CreaULong(0);
    try {
        for (ubulong i = 0; i < numOrdenes; i++) {
            ubulong orden = conOrdenes == CIERTO ? ubixsave_lee_ulong(l->ubixsave) : 0;
            arr_AppendULong(ordenes, orden);
        }
    } catch (...) {
        arr_DestruyeCadena(&ids);
        arr_DestruyeULong(&ordenes);
        throw;
    }
    // Exactly one branch applies: a reason is noted or a path is made. An empty path is accepted
    // only when the orders are empty too; anything else goes to idorden_convierte_antiguos, whose
    // NULL marks the path as damaged. Both source arrays are released in every case.
    ArrPuntero *ruta = NULL;
    if (ubixsave_hay_error(l->ubixsave) == CIERTO)
        l->falla("the record is cut short");
    else if (arr_NumElemsCadena(ids) == 0 && vaciaPermitida == FALSO)
        l->falla("the path is empty");
    else if (arr_NumElemsCadena(ids) == 0 && numOrdenes == 0)
        ruta = arr_CreaPunteroConTipo(0, idorden_t);
    else if ((ruta = idorden_convierte_antiguos(ids, ordenes)) == NULL)
        l->falla("the path is damaged");
    arr_DestruyeCadena(&ids);
    arr_DestruyeULong(&ordenes);
    return ruta;
}

// Always returns a text the caller owns, an empty one after a refusal, so failure shows only in l.
// Versions 5 and up store wide text; earlier ones store 8-bit text, which is converted.
static wchar_t *i_lee_texto(i_Lectura *l, unsigned char version)
{
    wchar_t *texto = NULL;
    if (version >= 5) {
        texto = ubixsave_lee_cadena_unicode(l->ubixsave);
    } else {
        char *ansi = ubixsave_lee_cadena(l->ubixsave);
        if (ansi != NULL) {
            // The length is checked before the conversion, so an overlong text from a recording is
            // never converted. The test further down applies the same limit to the wide form,
            // whichever way it was read.
            if (strlen(ansi) <= SESEVT_TEXTO_MAXIMO)
                texto = unicode_convierte_ANSI_a_UNICODE(ansi);
            else
                l->falla("the text is too long");
            ubixstr_destruye(&ansi);
        }
    }
    if (texto != NULL && widestr_longitud(texto) > SESEVT_TEXTO_MAXIMO) {
        widestr_destruye(&texto);
        l->falla("the text is too long");
    }
    if (texto == NULL)
        texto = widestr_copia(L"");
    return texto;
}

static void i_lee_cuerpo(i_Lectura *pl, Dialogo_t *dialogo, unsigned char version, unsigned short tipo, sesevt *evt);

// Gives a whole record the caller owns, or NULL with a reason the caller releases, if it asked for
// one. Reading stops at the first refusal, so the serialiser is then left somewhere inside the
// record and not at the start of the next. When a read raises, the exception passes through and
// *motivo stays NULL.
sesevt *sesevt_lee(Dialogo_t *dialogo, ubixsave_t *ubixsave, char **motivo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    vst_assert_no_null(ubixsave);
    if (motivo != NULL)
        *motivo = NULL;
    i_Lectura l{ubixsave, {}};
    unsigned char version = ubixsave_lee_uchar(ubixsave);
    unsigned short tipo = ubixsave_lee_ushort(ubixsave);
    sesevt *evt = i_crea_vacio(tipo);
    /* Under trapped reads a failed read raises: nothing read stays behind. */
    try {
        i_lee_cuerpo(&l, dialogo, version, tipo, evt);
    } catch (...) {
        i_libera(&evt);
        throw;
    }
    if (!l.ok()) {
        if (l.motivo.empty())
            l.falla("the record is cut short");
        if (motivo != NULL)
            *motivo = cad_copia_cadena(l.motivo.c_str());
        i_libera(&evt);
        return NULL;
    }
    // The assertions run only now, after l.ok() has let the record through: bad input has already
    // left by the return above.
    i_chequea(evt);
    i_anota(evt, "R ");
    return evt;
}

// Each stage runs only while l.ok() holds, so the first refusal skips the rest and the caller
// reads the outcome from pl. Everything read is hung on evt at once, which lets sesevt_lee release
// it after a refusal or an exception.
static void i_lee_cuerpo(i_Lectura *pl, Dialogo_t *dialogo, unsigned char version, unsigned short tipo, sesevt *evt)
{
    i_Lectura &l = *pl;
    ubixsave_t *ubixsave = l.ubixsave;
    if (ubixsave_hay_error(ubixsave) == CIERTO)
        l.falla("the record is cut short");
    else if (version > SESEVT_VERSION)
        l.falla("the record is of a later version");
    else if (tipo > EVT_TOMAR_CONTROL)
        l.falla("the record is of an unknown kind");

    if (l.ok())
        evt->idordenes = version >= 3 ? i_lee_ruta(&l, SESEVT_PASOS_MAXIMO, FALSO)
                                      : i_lee_ruta_antigua(&l, SESEVT_PASOS_MAXIMO, CIERTO, FALSO);
    if (l.ok())
        evt->opcion = i_lee_texto(&l, version);
    if (l.ok()) {
        // x is stored only from version 4 on. Reading it for older records would take the bytes of
        // y and shift every field after it.
        evt->x = version >= 4 ? ubixsave_lee_ulong(ubixsave) : 0;
        evt->y = ubixsave_lee_ulong(ubixsave);
        evt->xProporcional = ubixsave_lee_double(ubixsave);
        evt->yProporcional = ubixsave_lee_double(ubixsave);
        // Infinities and NaN are refused here, before replay multiplies these values or hands them
        // to the drawing area.
        if (ubixsave_hay_error(ubixsave) == CIERTO)
            l.falla("the record is cut short");
        else if (std::isfinite(evt->xProporcional) == 0 || std::isfinite(evt->yProporcional) == 0)
            l.falla("a position of the record is not a number");
    }
    if (l.ok()) {
        // The component is looked up before the payload because the event readers need one. If it
        // is gone, the dialog's component takes its place as the reader only: the payload is still
        // consumed and the tree path after it is read from the right position. evt->componente
        // stays NULL, and sesevt_reproduce decides what that means.
        Componente_t *comp = sesevt_busca_componente(dialogo, evt->idordenes);
        evt->componente = comp;
        Componente_t *lector = comp != NULL ? comp : dialogo->comp;
        bool conPayload = true;
        switch (tipo) {
        case EVT_ACCION:
        case EVT_CAMBIA_EDIT:
            evt->evtAccion = evtaccion_lee(lector, ubixsave);
            conPayload = evt->evtAccion != NULL;
            break;
        case EVT_SELECCION:
        case EVT_LISTA_DBLCLICK:
        case EVT_EXPANDE_CONTRAE_RAMA_ARBOL:
            evt->evtSeleccion = evtitsel_lee(lector, ubixsave);
            conPayload = evt->evtSeleccion != NULL;
            break;
        case EVT_RATON:
            evt->evtRaton = evtraton_lee(lector, ubixsave);
            conPayload = evt->evtRaton != NULL;
            break;
        case EVT_TECLA:
            evt->evtTecla = evttecla_lee(lector, ubixsave);
            conPayload = evt->evtTecla != NULL;
            break;
        case EVT_CAMBIAESCALA:
            evt->escala = escal_lee(ubixsave);
            conPayload = evt->escala != NULL;
            break;
        case EVT_VENTANA: {
            // A window event needs a dialog: the reader component's own if it is one, else the
            // dialog that holds it, else the one the record is read for.
            Dialogo_t *dlg = lector->tipo == IT_DIALOGO && dialogo_getDialogo(lector) != NULL
                                 ? dialogo_getDialogo(lector) : i_dialogo_de(lector);
            if (dlg == NULL)
                dlg = dialogo;
            evt->evtVentana = evtvent_lee(dlg, ubixsave);
            conPayload = evt->evtVentana != NULL;
            break;
        }
        default:
            break;
        }
        if (!conPayload)
            l.falla("the event of the record is damaged");
    }
    // Versions 0 and 1 end with the payload. Version 2 added the tree path as ids without orders,
    // so equal siblings resolve to the first one; from version 3 on the orders are stored as well.
    if (l.ok() && version >= 2) {
        UBBOOL conRuta = ubixsave_lee_bool(ubixsave);
        if (ubixsave_hay_error(ubixsave) == CIERTO)
            l.falla("the record is cut short");
        else if (conRuta == CIERTO)
            evt->idordenes_seleccion = version >= 3
                                           ? i_lee_ruta(&l, SESEVT_PASOS_ARBOL_MAXIMO, CIERTO)
                                           : i_lee_ruta_antigua(&l, SESEVT_PASOS_ARBOL_MAXIMO, FALSO, CIERTO);
    }
}

/* ---------------------------------------------------------------------------
 * Replay
 * ------------------------------------------------------------------------- */

UBBOOL sesevt_reproducible_sin_item(const sesevt *evt)
{
    // Answers from the record's kind alone, without looking at evt->componente. For mouse records
    // sesevt_reproduce applies a narrower test of its own, by the type of the mouse event.
    i_chequea(evt);
    switch (evt->tipo) {
    case EVT_RATON:
    case EVT_CAMBIAESCALA:
    case EVT_VENTANA:
        return CIERTO;
    default:
        return FALSO;
    }
}

// Always FALSO, so that a replay step can report and return in one statement. The message is the
// text followed by the component's path, and the caller releases it; with motivo NULL nothing is
// built.
static UBBOOL i_no_coincide(const sesevt *evt, const char *texto, char **motivo)
{
    if (motivo != NULL) {
        char *ruta = arr_NumElemsPuntero(evt->idordenes) > 0 ? idorden_textoRuta(evt->idordenes)
                                                             : cad_copia_cadena("");
        *motivo = nousar_formatea("%s%s", texto, ruta);
        ubixstr_destruye(&ruta);
    }
    return FALSO;
}

static UBBOOL i_item_no_existe(const sesevt *evt, char **motivo)
{
    return i_no_coincide(evt, "(SESIONES) Se actu\xc3\xb3 sobre un item que ya no existe: \n", motivo);
}

/* The action of the component, as the user's. */
static void i_accion(Componente_t *comp)
{
    // The steps before the action, such as closing the dialog or selecting an item, can run
    // application code that destroys the component, hence the test.
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_conmutaYProvocaAccion(comp);
}

// Acts on the live component through its own functions and never dispatches the recorded action
// event, which sesevt_reproduce releases afterwards. FALSO means that the component no longer
// offers what the record needs.
static UBBOOL i_reproduce_accion(sesevt *evt, char **motivo)
{
    Componente_t *comp = evt->componente;
    switch (comp->tipo) {
    case IT_DIALOGO: {
        Dialogo_t *dlg = dialogo_getDialogo(comp);
        if (dlg != NULL)
            dialogo_procesaCierre(dlg);
        i_accion(comp);
        break;
    }
    case IT_EDITTEXT:
        /* Storing an accepted text sends the field's action itself, as it did
         * for the user: firing it again would run the host's receivers twice. */
        sesiones_oculta_cursor_virtual();
        (void)edittext_simulaEntradaTexto(comp, evt->opcion);
        break;
    case IT_LISTA: {
        Lista_t *lista = lista_getLista(comp);
        ubulong fila, columna;
        lista_getSeleccion(lista, &fila, &columna);
        // The text goes into the cell selected now, not into one named by the record, so the
        // selection recorded before it must already have been replayed. The comparison with the
        // live size also refuses a list whose selection is out of range.
        if (fila >= lista_numFilas(lista) || columna >= lista_getNumColumnas(lista))
            return i_no_coincide(evt, "(SESIONES) The list has no selected cell to write into: ", motivo);
        lista_setTexto(lista, fila, columna, evt->opcion, CIERTO);
        break;
    }
    case IT_TREE: {
        if (evt->idordenes_seleccion != NULL) {
            tree_t *tree = tree_getTree(comp);
            tree_item_t *item = i_busca_item(tree, evt->idordenes_seleccion);
            // A path that leads nowhere refuses the record before the action fires; otherwise the
            // application would act on whichever item happened to be selected.
            if (item == NULL)
                return i_item_no_existe(evt, motivo);
            tree_setItemSeleccionado(tree, item);
        }
        i_accion(comp);
        break;
    }
    case IT_RTFTEXT:
        sesiones_oculta_cursor_virtual();
        comp_setTextoNotificando_u(comp, evt->opcion, FALSO, CIERTO);
        i_accion(comp);
        break;
    case IT_RADIO:
        /* A radio's mark belongs to its group: the click takes the group's
         * road, which moves the choice and then fires the radio's action. */
        radiogrp_notifica_accion(comp, 1);
        break;
    default:
        i_accion(comp);
        break;
    }
    return CIERTO;
}

static UBBOOL i_reproduce_seleccion(sesevt *evt, char **motivo)
{
    Componente_t *comp = evt->componente;
    // The values are taken out first because the event itself may be handed on at the end through
    // its address. Each index comes from the recording and is compared below with the live
    // component's count before use.
    ubulong estado = evtitsel_getEstado(evt->evtSeleccion);
    ubulong indice = evtitsel_getIndice(evt->evtSeleccion);
    ubulong subindice = evtitsel_getSubindice(evt->evtSeleccion);
    bool seleccionado = estado == ITSEL_SELECCIONADO;
    switch (comp->tipo) {
    case IT_CAJASEL:
        if (seleccionado) {
            CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
            if (indice >= cajasel_getNumCadenas(caja))
                return i_no_coincide(evt, "(SESIONES) The option no longer exists: ", motivo);
            cajasel_cambiaIndiceSeleccionado(caja, indice);
        }
        break;
    case IT_LISTA:
        if (seleccionado) {
            Lista_t *lista = lista_getLista(comp);
            if (indice >= lista_numFilas(lista) || subindice >= lista_getNumColumnas(lista))
                return i_no_coincide(evt, "(SESIONES) The cell no longer exists: ", motivo);
            lista_setSeleccion(lista, indice, subindice);
            // Setting the selection can run receivers that destroy the list, so the double click
            // follows only if it is still alive.
            if (evt->tipo == EVT_LISTA_DBLCLICK && vestrol_esta_vivo(comp) == CIERTO)
                lista_notificaDobleClick(lista, indice, subindice, CIERTO);
        }
        break;
    case IT_TREE: {
        tree_t *tree = tree_getTree(comp);
        // For a branch record the selected state means expand and any other state means contract.
        // The item is always needed here, so a record without a path is refused like one whose
        // item has gone.
        if (evt->tipo == EVT_EXPANDE_CONTRAE_RAMA_ARBOL) {
            tree_item_t *item = evt->idordenes_seleccion != NULL ? i_busca_item(tree, evt->idordenes_seleccion)
                                                                 : NULL;
            if (item == NULL)
                return i_item_no_existe(evt, motivo);
            if (seleccionado)
                tree_setExpandeItem(tree, item);
            else
                tree_setContraeItem(tree, item);
        } else if (seleccionado && evt->idordenes_seleccion != NULL) {
            /* A deselection names the item left: the selection that follows
             * it in the recording moves the tree. */
            tree_item_t *item = i_busca_item(tree, evt->idordenes_seleccion);
            if (item == NULL)
                return i_item_no_existe(evt, motivo);
            tree_setItemSeleccionado(tree, item);
        }
        break;
    }
    case IT_TAB:
        if (seleccionado) {
            Tab_t *tab = tab_getTab(comp);
            if (indice >= tab_numCarpetas(tab))
                return i_no_coincide(evt, "(SESIONES) The tab no longer exists: ", motivo);
            tab_muestraSolapa(tab, indice);
        }
        break;
    case IT_MENU:
        if (seleccionado)
            menu_despliega(menu_getMenu(comp));
        else
            menu_pliega(menu_getMenu(comp));
        break;
    default:
        break;
    }
    /* Lists and trees raise the selection, double-click and folder events
     * themselves when set; the recorded event goes to the receivers of the
     * other kinds. */
    if (comp->tipo != IT_LISTA && comp->tipo != IT_TREE && vestrol_esta_vivo(comp) == CIERTO)
        comp_procesaEventoItSel(comp, &evt->evtSeleccion);
    return CIERTO;
}

/* The point of the new mouse event by the component's kind. */
static void i_punto_raton(const sesevt *evt, ublong *x, ublong *y)
{
    // Starts from the recorded point and replaces it only when the cell, item or tab it was
    // relative to still exists. A row, column or tab beyond the live count leaves the recorded
    // point as it was.
    Componente_t *comp = evt->componente;
    evtraton_getPunto(evt->evtRaton, x, y);
    switch (comp->tipo) {
    case IT_AREADIB: {
        AreaDib_t *area = areadib_getAreaDibujo(comp);
        if (areadib_tiene_vista_asociada(area) == CIERTO) {
            areadib_metrosAPixels(area, evt->xProporcional, evt->yProporcional, x, y);
        } else {
            ubulong ancho, alto;
            // The product is rounded before i_entero truncates it. For instance, 29 in a width of
            // 100 is stored as 0.29, and 0.29 * 100 comes out just under 29 in a double, so plain
            // truncation would give 28. i_entero also keeps an enormous fraction from a recording
            // within range.
            areadib_getTamano(area, &ancho, &alto);
            *x = i_entero(defmath_round(evt->xProporcional * (double)ancho));
            *y = i_entero(defmath_round(evt->yProporcional * (double)alto));
        }
        break;
    }
    case IT_LISTA: {
        Lista_t *lista = lista_getLista(comp);
        if (evt->x < lista_numFilas(lista) && evt->y < lista_getNumColumnas(lista))
            lista_dame_posicion_raton_de_posicion_relativa_a_celda(lista, evt->x, evt->y, i_entero(evt->xProporcional),
                                                                   i_entero(evt->yProporcional), x, y);
        break;
    }
    case IT_TREE:
        if (evt->idordenes_seleccion != NULL) {
            tree_t *tree = tree_getTree(comp);
            tree_item_t *item = i_busca_item(tree, evt->idordenes_seleccion);
            if (item != NULL)
                tree_dame_posicion_raton_de_posicion_relativa_a_item(tree, item, i_entero(evt->xProporcional),
                                                                     i_entero(evt->yProporcional), x, y);
        }
        break;
    case IT_TAB: {
        Tab_t *tab = tab_getTab(comp);
        if (evt->x < tab_numCarpetas(tab))
            tab_damePosRatonDePosRelativaASolapa(tab, evt->x, i_entero(evt->xProporcional),
                                                 i_entero(evt->yProporcional), x, y);
        break;
    }
    default:
        break;
    }
}

static void i_reproduce_raton(sesevt *evt)
{
    Componente_t *comp = evt->componente;
    // A mouse record on a menu has no effect, which is why i_punto_raton has no case for menus
    // although i_posicion_raton stores a position for them.
    if (comp->tipo == IT_MENU)
        return;
    ublong x, y;
    i_punto_raton(evt, &x, &y);
    const EventoRaton_t *leido = evt->evtRaton;
    ubulong tipo = evtraton_getTipo(leido);
    // A new event is built because the point may differ from the recorded one; type, button, wheel
    // and modifiers are carried over. The dispatch gets the address of the pointer and may take
    // the event, so it is released here only if it is still there.
    EventoRaton_t *nuevo = evtraton_crea(comp, tipo, evtraton_getBoton(leido), x, y,
                                         evtraton_getIncrementoRueda(leido), evtraton_getModificadores(leido),
                                         CIERTO);
    comp_procesaEventoDeRaton(comp, &nuevo, comp);
    if (nuevo != NULL)
        evtraton_destruye(&nuevo);
    // The dispatch may have destroyed the component, or left it without its window, so both are
    // tested before the virtual cursor is moved to the point just computed.
    if ((tipo == 5 || tipo == 6) && vestrol_esta_vivo(comp) == CIERTO && comp->creado == CIERTO)
        sesevt_mueve_cursor(comp, x, y);
}

// CIERTO means that the record was replayed or could be passed over, FALSO that the live dialog
// does not match it, with the reason in *motivo for the caller to release. Replay can use up the
// payload, so a record is good for one replay.
UBBOOL sesevt_reproduce(sesevt *evt, Dialogo_t *dialogo, char **motivo)
{
    i_chequea(evt);
    vst_assert_no_null(dialogo);
    if (motivo != NULL)
        *motivo = NULL;
    Componente_t *comp = evt->componente;
    // The component was found when the record was read and may have been destroyed since. Clearing
    // the field as well as the local keeps the helpers, which take it from evt, from using a dead
    // pointer.
    if (comp != NULL && vestrol_esta_vivo(comp) == FALSO)
        comp = evt->componente = NULL;
    if (comp == NULL) {
        if (evt->tipo == EVT_VENTANA)
            return CIERTO;
        if (evt->tipo == EVT_RATON) {
            ubulong tipo = evtraton_getTipo(evt->evtRaton);
            // Mouse events of these types are dropped quietly when their component is gone; with
            // any other type the missing component is reported as a mismatch.
            if (tipo == 2 || tipo == 6 || tipo == 7 || tipo == 9)
                return CIERTO;
        }
        return i_item_no_existe(evt, motivo);
    }
    switch (evt->tipo) {
    case EVT_ACCION: {
        UBBOOL res = i_reproduce_accion(evt, motivo);
        // Released here because nothing else consumes it. i_libera and i_chequea both accept the
        // record without it.
        if (evt->evtAccion != NULL)
            evtaccion_destruye(&evt->evtAccion);
        return res;
    }
    case EVT_SELECCION:
    case EVT_LISTA_DBLCLICK:
    case EVT_EXPANDE_CONTRAE_RAMA_ARBOL:
        sesiones_oculta_cursor_virtual();
        return i_reproduce_seleccion(evt, motivo);
    case EVT_RATON:
        i_reproduce_raton(evt);
        return CIERTO;
    case EVT_TECLA: {
        UBBOOL consumido = FALSO;
        comp_procesaEventoDeTecla(comp, &evt->evtTecla, &consumido);
        return CIERTO;
    }
    case EVT_LISTA_COLUMNA: {
        // The column number travels in y and comes from the recording, so both the component's
        // kind and the live column count are checked before the title's receiver is called.
        if (comp->tipo != IT_LISTA || evt->y >= lista_getNumColumnas(lista_getLista(comp)))
            return i_no_coincide(evt, "(SESIONES) The column no longer exists: ", motivo);
        lista_lanzaReceptorTituloColumna(lista_getLista(comp), evt->y);
        return CIERTO;
    }
    case EVT_OPCIONMENU:
    case EVT_DESPLIEGAMENU:
        return CIERTO;
    case EVT_VENTANA: {
        /* The replayed open and close raise their own window events. */
        ubulong tipo = evtvent_getTipo(evt->evtVentana);
        if (tipo == EVTVENT_ABIERTA || tipo == EVTVENT_CERRADA)
            return CIERTO;
        Dialogo_t *dlg = evtvent_getDialogo(evt->evtVentana);
        dialogo_envia_evento_ventana(dlg, &evt->evtVentana);
        return CIERTO;
    }
    case EVT_CAMBIA_EDIT:
        if (comp->tipo != IT_EDITTEXT)
            return i_no_coincide(evt, "(SESIONES) The component is no text field: ", motivo);
        edittext_setTextoEdicion(comp, evt->opcion);
        return CIERTO;
    case EVT_TOMAR_CONTROL:
        /* The other copy takes control: this one waits (bounded, pumping
         * messages) for its controller and then records. A wait that runs
         * out ends the session, and the dialog goes on natively. */
        if (sesiones_objeto() == NULL || sesiones_objeto()->sesdemo == NULL)
            return i_no_coincide(evt, "(SESIONES) A hand-over outside a remote demonstration: ", motivo);
        sesiones_oculta_cursor_virtual();
        // Zero selects the default limit, SESDEMO_ESPERA_MAXIMA_CAMBIO_MS, that is 600000 ms or
        // ten minutes, waited in steps of at most 200 ms. The result is not needed: on success
        // this copy is already recording, and on a timeout the session has been ended inside the
        // call.
        sesiones_espera_cambio_de_modo(0);
        return CIERTO;
    case EVT_CAMBIAESCALA:
        if (comp->tipo == IT_AREADIB)
            areadib_setEscala(areadib_getAreaDibujo(comp), evt->escala);
        else if (comp->tipo == IT_BOTON_GRAFICO)
            boton_setEscalaDibujo(boton_getBoton(comp), (uintptr_t)evt->escala);
        else
            return i_no_coincide(evt, "(SESIONES) The component takes no scale: ", motivo);
        if (vestrol_esta_vivo(comp) == CIERTO)
            comp_dibuja(comp);
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

/* ---------------------------------------------------------------------------
 * Event log
 * ------------------------------------------------------------------------- */

const char *sesevt_nombre_tipo(ubulong tipo)
{
    // Indexed by the kind, so the names must follow the order of the EVT_ values, with
    // EVT_TOMAR_CONTROL last. A kind added after it needs a name here and a new upper bound in
    // this function, i_chequea, sesevt_crea_de_componente and i_lee_cuerpo.
    static const char *const nombres[] = {"EVT_ACCION", "EVT_SELECCION", "EVT_RATON", "EVT_TECLA",
                                          "EVT_LISTA_COLUMNA", "EVT_LISTA_DBLCLICK", "EVT_OPCIONMENU",
                                          "EVT_CAMBIAESCALA", "EVT_VENTANA", "EVT_DESPLIEGAMENU",
                                          "EVT_EXPANDE_CONTRAE_RAMA_ARBOL", "EVT_CAMBIA_EDIT", "EVT_TOMAR_CONTROL"};
    return tipo <= EVT_TOMAR_CONTROL ? nombres[tipo] : "";
}

// The pointer returned belongs to the path's last step and is valid only while the path lives.
static const char *i_ultimo_id(const ArrPuntero *ruta)
{
    ubulong num = arr_NumElemsPuntero(ruta);
    return num > 0 ? arr_GetPunteroConTipo(ruta, num - 1, idorden_t)->id : "";
}

// Builds one log line that the caller releases with widestr_destruye. A click on column 2 of a
// list with id "lista", stored with an empty text, gives "G lista EVT_LISTA_COLUMNA 2": prefix,
// last id of the path, kind, text and column.
wchar_t *sesevt_texto_registro(const sesevt *evt, const char *prefijo)
{
    i_chequea(evt);
    vst_assert_no_null(prefijo);
    std::string linea = prefijo;
    linea += i_ultimo_id(evt->idordenes);
    linea += " ";
    linea += sesevt_nombre_tipo(evt->tipo);
    linea += " ";
    if (evt->evtSeleccion != NULL)
        linea += evtitsel_nombreEstado(evt->evtSeleccion);
    if (evt->evtVentana != NULL)
        linea += evtvent_nombreTipo(evt->evtVentana);
    // Only the narrow parts are converted, in two pieces around the record's text. The text is
    // appended in its wide form, so characters the narrow encoding lacks are not lost in the log.
    wchar_t *inicio = unicode_convierte_ANSI_a_UNICODE(linea.c_str());
    std::wstring texto = inicio;
    widestr_destruye(&inicio);
    texto += evt->opcion;
    std::string resto;
    if (evt->idordenes_seleccion != NULL && arr_NumElemsPuntero(evt->idordenes_seleccion) > 0) {
        resto += i_ultimo_id(evt->idordenes_seleccion);
        resto += " ";
    }
    if (evt->tipo == EVT_LISTA_COLUMNA) {
        char *columna = nousar_formatea("%lu", (unsigned long)evt->y);
        resto += columna;
        ubixstr_destruye(&columna);
    }
    wchar_t *final = unicode_convierte_ANSI_a_UNICODE(resto.c_str());
    texto += final;
    widestr_destruye(&final);
    return widestr_copia(texto.c_str());
}
