/* Layer layout.
 *
 * The layers are the container's children in index order. The callbacks
 * array keeps exactly one entry (a callback object or empty) per child place,
 * in the same order: anadeHijo inserts the entry of a new child at its index
 * and quitaHijo removes the entry of a child taken out.
 *
 * indiceActivo names the shown layer, or ULONG_MAX. The first layer added
 * becomes active; a layer inserted at or before the active one moves the
 * active index with the layer it named, so the index always names the layer
 * that is shown. quitaHijo does not renumber: the closing functions do, after
 * the layer is gone. Closing the active layer makes the one before it active
 * and shows it, so the active index never names a hidden layer. */
#define VST_LUGAR "dispcapa (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/callback.h>
#include <companions/ubixspy.h>

// State behind one layered container, kept as the data of its layout manager. callbacks is owned
// here and freed in i_destruye. The two flags are set by i_crea and stay fixed:
// aceptaSoloCapaVisible ties a layer's "analizable al finalizar" mark to its visibility, and
// cierraHijos makes a hidden layer close when it can.
typedef struct i_capas_t {
    ubulong indiceActivo;
    UBBOOL aceptaSoloCapaVisible;
    UBBOOL cierraHijos;
    ArrPuntero *callbacks;
} i_capas_t;

static i_capas_t *i_datos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    DispMgr_t *dispMgr = comp->dispMgr;
    vst_assert_no_null(dispMgr);
    // The type check must come before the cast below, since the data of another kind of layout has
    // a different structure.
    vst_assert(dispMgr->tipo == DISP_CAPA);
    i_capas_t *datos = (i_capas_t *)disp_getDatos(comp);
    vst_assert_no_null(datos);
    return datos;
}

static Componente_t *i_comp_panel(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(panel->comp);
    vst_assert_no_null(panel->comp->dispMgr);
    vst_assert(panel->comp->dispMgr->tipo == DISP_CAPA);
    return panel->comp;
}

static void i_destruye_callback(void **callback)
{
    // Adapter for the array's destructor, which hands over each entry as a void pointer to
    // pointer.
    callback_nousar_destruye((callback_t **)callback);
}

/* ---------------------------------------------------------------------------
 * Operations
 * ------------------------------------------------------------------------- */

static void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    // Runs with the child already linked into its parent, so num_hijos counts it and indice is its
    // final place. A callback passed in cb changes owner: the caller's pointer is emptied and the
    // array keeps the object.
    vst_assert_no_null(hijo);
    Componente_t *padre = hijo->padre;
    vst_assert_no_null(padre);
    i_capas_t *datos = i_datos(padre);
    ubulong num_hijos = comp_getNumHijos(padre);
    ubulong indice = comp_getIndiceHijo(padre, hijo);
    ubulong num_cbs = arr_NumElemsPuntero(datos->callbacks);
    /* A child put into an empty place moved no layer; one inserted before
     * the end moved the layers from its index on. */
    UBBOOL insertado = num_cbs < num_hijos && indice < num_cbs ? CIERTO : FALSO;

    // The only child becomes active whatever the index held before, even ULONG_MAX. Its visibility
    // is left as it is, while later children start hidden.
    if (num_hijos < 2) {
        datos->indiceActivo = 0;
    } else {
        comp_setVisible(hijo, FALSO);
        if (datos->aceptaSoloCapaVisible == CIERTO)
            comp_set_analizable_al_finalizar(hijo, FALSO);
        // With three layers and layer 1 active, a child inserted at 1 finds num_cbs 3 and
        // num_hijos 4, so the active index becomes 2 and still names the same layer.
        if (insertado == CIERTO && datos->indiceActivo != UB_ULONG_MAX && indice <= datos->indiceActivo)
            datos->indiceActivo++;
    }

    callback_t *callback = NULL;
    if (cb != NULL && *cb != NULL) {
        callback = *cb;
        *cb = NULL;
    }
    /* The new child's entry goes to its index: an entry of its own when it
     * added a place (the places skipped beyond the end get empty ones), the
     * entry of the empty place it took otherwise. */
    while (num_cbs + 1 < num_hijos && num_cbs < indice) {
        arr_AppendPuntero(datos->callbacks, NULL);
        num_cbs++;
    }
    if (num_cbs < num_hijos) {
        arr_InsertaPuntero(datos->callbacks, indice, callback);
    } else {
        // No place was added, so the old entry is destroyed before being overwritten; otherwise
        // its callback object would lose its only owner.
        callback_t *anterior = (callback_t *)arr_GetPuntero(datos->callbacks, indice);
        callback_nousar_destruye(&anterior);
        arr_SetPuntero(datos->callbacks, indice, callback);
    }
    num_cbs = arr_NumElemsPuntero(datos->callbacks);
    vst_assert(num_cbs == num_hijos);
}

static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    // Called once the child no longer counts among the parent's children but while hijo->padre is
    // still set, as the closing assertion requires. That is why the index comes as a parameter.
    // The active index is left for i_renumera.
    vst_assert_no_null(hijo);
    Componente_t *padre = hijo->padre;
    vst_assert_no_null(padre);
    i_capas_t *datos = i_datos(padre);
    callback_t *callback = (callback_t *)arr_GetPuntero(datos->callbacks, indice);
    callback_nousar_destruye(&callback);
    arr_BorrarPuntero(datos->callbacks, indice);
    ubulong num_cbs = arr_NumElemsPuntero(datos->callbacks);
    ubulong num_hijos_quedan = comp_getNumHijos(padre);
    vst_assert(num_cbs == num_hijos_quedan);
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    // The preferred and minimum sizes come from the same helper over the children; the last
    // argument selects the minimum.
    dispmgr_dimMaximaHijos(comp, ancho, alto, FALSO);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    dispmgr_dimMaximaHijos(comp, ancho, alto, CIERTO);
}

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    ubulong num = comp_getNumHijos(comp);
    if (num == 0)
        return;
    ubulong izquierdo = 0, derecho = 0, superior = 0, inferior = 0;
    comp_getDimBordes(comp, &izquierdo, &derecho, &superior, &inferior);
    ubulong ancho = 0, alto = 0;
    comp_getDimension(comp, &ancho, &alto);
    /* In 64 bits: two borders of a foreign layer may add up past 32. */
    uint64_t bordesAncho = (uint64_t)izquierdo + derecho, bordesAlto = (uint64_t)superior + inferior;
    // The subtraction is unsigned, so it is clamped at zero: a width of 100 with borders of 60 and
    // 60 gives 0 instead of wrapping to a huge value, and the children then keep their previous
    // limits.
    ubulong anchoCliente = ancho > bordesAncho ? (ubulong)(ancho - bordesAncho) : 0;
    ubulong altoCliente = alto > bordesAlto ? (ubulong)(alto - bordesAlto) : 0;
    if (anchoCliente == 0 || altoCliente == 0)
        return;
    // Each layer gets the same client rectangle, hidden ones included, so switching layers needs
    // no new layout. The count is read again on each turn, and empty places are skipped.
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo != NULL)
            comp_setLimites(hijo, (ublong)izquierdo, (ublong)superior, anchoCliente, altoCliente, flag);
    }
}

static void i_ajustaHijos(Componente_t *comp)
{
    i_capas_t *datos = i_datos(comp);
    // When hidden layers are not closed, windows are created for every child at once, and showing
    // a layer later only changes its visibility.
    if (datos->cierraHijos == FALSO) {
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
            Componente_t *hijo = comp_getHijo(comp, i);
            if (hijo != NULL)
                comp_creaVentanasEn(hijo, 0, 0, 0, 0);
        }
        return;
    }
    // Of the inactive layers, only those whose tree cannot be closed get windows here. The others
    // wait until i_muestra_una opens them on first show.
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo != NULL && i != datos->indiceActivo && comp_sePuedeCerrarArbol(hijo) == FALSO)
            comp_creaVentanasEn(hijo, 0, 0, 0, 0);
    }
    // The active layer is created after the others. The range test also covers ULONG_MAX, which
    // means that no layer is active.
    if (datos->indiceActivo != UB_ULONG_MAX && datos->indiceActivo < comp_getNumHijos(comp)) {
        Componente_t *activa = comp_getHijo(comp, datos->indiceActivo);
        if (activa != NULL)
            comp_creaVentanasEn(activa, 0, 0, 0, 0);
    }
}

static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_CAPA);
    i_capas_t *datos = (i_capas_t *)(*dispMgr)->datos;
    // The callbacks go first because they are reached through datos, and the manager goes last
    // because datos is read from it.
    arr_nousar_DestruyeEstructuras(&datos->callbacks, i_destruye_callback);
    UBIXSPY_FREE(&datos, i_capas_t);
    dispmgr_destruye(dispMgr);
}

static DispMgr_t *i_crea(UBBOOL aceptaSoloCapaVisible, UBBOOL cierraHijos)
{
    i_capas_t *datos = UBIXSPY_MALLOC(i_capas_t);
    // No layer is active until i_anadeHijo receives the first child and sets the index to 0.
    datos->indiceActivo = UB_ULONG_MAX;
    datos->aceptaSoloCapaVisible = aceptaSoloCapaVisible;
    datos->cierraHijos = cierraHijos;
    datos->callbacks = arr_CreaPuntero(0);
    return dispmgr_crea(i_anadeHijo, i_quitaHijo, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, i_ajustaHijos,
                        i_destruye, datos, DISP_CAPA);
}

DispMgr_t *dispcapa_creaDisposicionEnCapas(void)
{
    return i_crea(FALSO, CIERTO);
}

DispMgr_t *dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible(void)
{
    return i_crea(CIERTO, CIERTO);
}

DispMgr_t *dispcapa_creaDisposicionEnCapasSinCerrarHijos(UBBOOL aceptaSoloCapaVisible)
{
    // Normalised because the rest of the code compares the flag with == CIERTO; any other nonzero
    // value would count as off there.
    return i_crea(aceptaSoloCapaVisible != FALSO ? CIERTO : FALSO, FALSO);
}

/* ---------------------------------------------------------------------------
 * Showing and hiding
 * ------------------------------------------------------------------------- */

static Componente_t *i_capa(Componente_t *comp, ubulong indice)
{
    vst_assert(indice < comp_getNumHijos(comp));
    Componente_t *capa = comp_getHijo(comp, indice);
    vst_assert_no_null(capa);
    return capa;
}

static void i_visibilidad(const i_capas_t *datos, Componente_t *capa, UBBOOL visible, UBBOOL redimensiona)
{
    if (redimensiona == CIERTO)
        comp_set_visible_and_resize(capa, visible);
    else
        comp_setVisible(capa, visible);
    // The mark follows visibility only in this mode, matching the FALSO that i_anadeHijo gives to
    // layers added hidden. In the other mode it is never touched.
    if (datos->aceptaSoloCapaVisible == CIERTO)
        comp_set_analizable_al_finalizar(capa, visible);
}

static void i_lanza_callback(Componente_t *comp, ubulong indice, Componente_t *capa)
{
    // Until the root component has been created, showing a layer fires no callback, so layers can
    // be chosen while the window is still being built.
    if (comp_getComponenteRaiz(capa)->creado == FALSO)
        return;
    i_capas_t *datos = i_datos(comp);
    const callback_t *callback = (const callback_t *)arr_GetPuntero(datos->callbacks, indice);
    if (callback != NULL)
        callback_nousar_lanza_void(callback);
}

static void i_muestra_una(Componente_t *comp, ubulong indice, UBBOOL redimensiona)
{
    // Does not update indiceActivo; each caller does that, before or after, and so decides which
    // index the callback sees. Unlike i_oculta_una, an index without a layer is an error here.
    if (indice == UB_ULONG_MAX)
        error_interno("indice != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    Componente_t *capa = i_capa(comp, indice);
    // A layer that was closed on hiding, or never opened, is opened now, but only when the
    // container itself is created and has a parent. Otherwise i_ajustaHijos creates the windows
    // later.
    if (comp->padre != NULL && comp->creado == CIERTO && capa->creado == FALSO) {
        comp_abrir(capa);
        // Opening can run code that destroys the container or the layer, so both are checked
        // before being used again.
        if (vestrol_esta_vivo(comp) == FALSO || vestrol_esta_vivo(capa) == FALSO)
            return;
    }
    i_visibilidad(i_datos(comp), capa, CIERTO, redimensiona);
    i_lanza_callback(comp, indice, capa);
}

static void i_oculta_una(Componente_t *comp, ubulong indice, UBBOOL redimensiona)
{
    // Tolerates ULONG_MAX, an index past the end and an empty place, so callers can pass the
    // previous active index without checking it.
    if (indice == UB_ULONG_MAX || indice >= comp_getNumHijos(comp))
        return;
    Componente_t *capa = comp_getHijo(comp, indice);
    if (capa == NULL)
        return;
    const i_capas_t *datos = i_datos(comp);
    i_visibilidad(datos, capa, FALSO, redimensiona);
    if (datos->cierraHijos == CIERTO)
        comp_cerrarSiSePuede(capa);
}

static void i_muestra(Componente_t *comp, ubulong indice, UBBOOL forzado, UBBOOL redimensiona)
{
    i_capas_t *datos = i_datos(comp);
    // Showing the active layer again does nothing unless the call is forced or asks for a resize.
    if (indice == datos->indiceActivo && forzado == FALSO && redimensiona == FALSO)
        return;
    if (redimensiona == FALSO) {
        ubulong anterior = datos->indiceActivo;
        // The new layer is shown before the old one is hidden. Going from 0 to 2 shows 2, fires
        // its callback, hides 0 and only then stores 2, so the callback still reads 0 from
        // dispcapa_getCapa. A forced call on the active layer shows it again and hides nothing.
        i_muestra_una(comp, indice, FALSO);
        if (indice != anterior)
            i_oculta_una(comp, anterior, FALSO);
    } else {
        // With resizing the order is reversed: every other layer is hidden first, not just the
        // previous one, and the requested layer is shown last.
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
            if (i != indice)
                i_oculta_una(comp, i, CIERTO);
        i_muestra_una(comp, indice, CIERTO);
    }
    i_datos(comp)->indiceActivo = indice;
}

void dispcapa_muestraCapa(Panel_t *panel, ubulong indice)
{
    i_muestra(i_comp_panel(panel), indice, FALSO, FALSO);
}

void dispcapa_muestraCapaYRedibuja(Panel_t *panel, ubulong indice)
{
    Componente_t *comp = i_comp_panel(panel);
    i_muestra(comp, indice, FALSO, FALSO);
    // The redraw happens even if the layer was already active and i_muestra returned early.
    comp_dibuja(comp);
}

void dispcapa_muestraCapa_and_resize(Panel_t *panel, ubulong indice)
{
    i_muestra(i_comp_panel(panel), indice, FALSO, CIERTO);
}

void dispcapa_muestraCapa_forzado(Panel_t *panel, ubulong indice)
{
    i_muestra(i_comp_panel(panel), indice, CIERTO, FALSO);
}

void dispcapa_muestraCapaYFuerzaEventos(Panel_t *panel, ubulong indice)
{
    Componente_t *comp = i_comp_panel(panel);
    i_capas_t *datos = i_datos(comp);
    if (indice != datos->indiceActivo) {
        ubulong anterior = datos->indiceActivo;
        // Hides first and stores the index before showing, the opposite of i_muestra, so the
        // callback already sees the new layer as active.
        i_oculta_una(comp, anterior, FALSO);
        datos->indiceActivo = indice;
        i_muestra_una(comp, indice, FALSO);
        return;
    }
    // The layer is already active, so its visibility stays unchanged and only the notification and
    // the callback are repeated.
    Componente_t *capa = i_capa(comp, indice);
    comp_notificaVisibilidad(capa);
    i_lanza_callback(comp, indice, capa);
}

ubulong dispcapa_getCapa(const Panel_t *panel)
{
    return i_datos(i_comp_panel(panel))->indiceActivo;
}

ubulong dispcapa_numeroDeCapas(const Panel_t *panel)
{
    return comp_getNumHijos(i_comp_panel(panel));
}

/* ---------------------------------------------------------------------------
 * Closing layers
 * ------------------------------------------------------------------------- */

/* After layer indice was closed and unlinked. When it was the active one,
 * the layer before it (or the new first one) becomes active and is shown. */
static void i_renumera(Componente_t *comp, ubulong indice, UBBOOL eraActiva)
{
    i_capas_t *datos = i_datos(comp);
    if (datos->indiceActivo == UB_ULONG_MAX || indice > datos->indiceActivo)
        return;
    // With layer 2 active, closing layer 0 gives 1, the same layer at its new place. Closing layer
    // 2 itself also gives 1, which is now the layer before it and still has to be shown.
    datos->indiceActivo = datos->indiceActivo == 0 ? UB_ULONG_MAX : datos->indiceActivo - 1;
    if (eraActiva == FALSO)
        return;
    ubulong nueva = datos->indiceActivo;
    // The active layer was the first one, so none precedes it; the layer that moved into place 0
    // takes over if any child remains.
    if (nueva == UB_ULONG_MAX && comp_getNumHijos(comp) > 0)
        nueva = 0;
    if (nueva != UB_ULONG_MAX && comp_getHijo(comp, nueva) != NULL) {
        i_muestra_una(comp, nueva, FALSO);
        datos->indiceActivo = nueva;
    }
}

UBBOOL dispcapa_cerrar(Panel_t *panel, ubulong indice, UBBOOL aceptar)
{
    vst_assert_no_null(panel);
    Componente_t *comp = i_comp_panel(panel);
    Componente_t *capa = i_capa(comp, indice);
    // Compared before closing, while indice still names this layer; afterwards the same index may
    // belong to the next one.
    UBBOOL eraActiva = indice == i_datos(comp)->indiceActivo ? CIERTO : FALSO;
    // A refused close returns before any renumbering, so the active layer stays the same.
    if (comp_cerrarYDestruyeSiSePuede(&capa, aceptar) == FALSO)
        return FALSO;
    i_renumera(comp, indice, eraActiva);
    return CIERTO;
}

void dispcapa_cerrarSinAceptar(Panel_t *panel, ubulong indice)
{
    vst_assert_no_null(panel);
    Componente_t *comp = i_comp_panel(panel);
    Componente_t *capa = i_capa(comp, indice);
    UBBOOL eraActiva = indice == i_datos(comp)->indiceActivo ? CIERTO : FALSO;
    comp_cerrarYDestruye(&capa);
    i_renumera(comp, indice, eraActiva);
}

void dispcapa_cerrarSinAceptarNiActivar(Panel_t *panel, ubulong indice)
{
    vst_assert_no_null(panel);
    Componente_t *comp = i_comp_panel(panel);
    Componente_t *capa = i_capa(comp, indice);
    comp_cerrarYDestruye(&capa);
    // Leaves no layer active, whichever one was closed, and shows none. This is the state that
    // dispcapa_estableceCapaActiva demands.
    i_datos(comp)->indiceActivo = UB_ULONG_MAX;
}

UBBOOL dispcapa_cierraHijos(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return i_datos(i_comp_panel(panel))->cierraHijos;
}

UBBOOL dispcapa_esDisposicionEnCapas(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(panel->comp);
    // Can be asked of a panel with another layout or none, where i_comp_panel would fail its
    // assertions.
    return panel->comp->dispMgr != NULL && panel->comp->dispMgr->tipo == DISP_CAPA ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * On the container component
 * ------------------------------------------------------------------------- */

ubulong dispcapa_capaActiva(const Componente_t *comp)
{
    return i_datos(comp)->indiceActivo;
}

void dispcapa_estableceCapaActiva(Componente_t *comp, ubulong indice)
{
    i_capas_t *datos = i_datos(comp);
    // This function hides nothing, so it accepts only a container with no active layer; otherwise
    // two layers could end up visible. dispcapa_ocultaCapaActiva brings the container to that
    // state.
    if (datos->indiceActivo != UB_ULONG_MAX)
        error_interno("datos->indiceActivo == ULONG_MAX", VST_LUGAR, __LINE__, 0);
    i_muestra_una(comp, indice, FALSO);
    i_datos(comp)->indiceActivo = indice;
}

void dispcapa_ocultaCapaActiva(Componente_t *comp)
{
    i_capas_t *datos = i_datos(comp);
    // With no active layer the index is ULONG_MAX, which i_oculta_una ignores, so calling this
    // twice is harmless.
    i_oculta_una(comp, datos->indiceActivo, FALSO);
    i_datos(comp)->indiceActivo = UB_ULONG_MAX;
}
