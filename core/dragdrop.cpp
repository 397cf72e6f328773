/* Drag and drop inside the application.
 *
 * Every source component has one gesture state (its named datum
 * i_NOMBRE_ESTADO, freed with it) and one mouse receiver whose datum holds
 * the state's address. The state names up to two other components, the
 * source while dragging and the component under the pointer: either may be
 * destroyed by any callback, so each is asked to be alive before it is used,
 * and a registration is read again from its component after every callback
 * instead of being kept across it.
 *
 * A target callback receives a block made for the call (the data and the
 * target's datum, packed): the library writes into no block of the registering
 * module. */
#define VST_LUGAR "dragdrop (VESTROL.DLL)"
#include "core/dragdrop.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtraton.h>
#include <vestrol/rcpraton.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdlib>

#define i_NOMBRE_ESTADO "struct dragdrop_arrastrar_t *"
/* Pixels the pointer must move beyond, on one axis, to start a drag. */
#define i_UMBRAL_ARRASTRE 10

/* A registration keeps copies of its kind texts: the caller's texts (a
 * list's document type, say) may be freed before the registration is. */
typedef struct DatosDrag_t {
    const char *tipo_dato;
    const char *subTipo_dato;
    // Taken over as it is, not copied: dragdrop_destruye releases it together with the
    // registration.
    void *datos;
    dragdrop_accionDrag_t accionDrag;
    dragdrop_sePuedeHacerDrag_t sePuedeHacerDrag;
    dragdrop_accionDrop_t accionDrop;
    dragdrop_mueveDrop_t mueveDrop;
    dragdrop_saleDrop_t saleDrop;
    // Destroys the data that the source's accionDrag made, not datos. The target supplies it
    // because i_entrega leaves it to the target to dispose of what it received.
    dragdrop_destruyeDato_t destruye;
    // The source component while one of this target's callbacks runs, NULL otherwise.
    // dragdrop_nousar_dameOrigen recognises the registration being called by this field.
    Componente_t *origen;
} DatosDrag_t;

// A gesture goes from idle to pulsado (button down, threshold not passed) to arrastrando. i_inicia
// clears pulsado before it sets arrastrando, and i_termina returns everything but the button and
// the start point to idle.
typedef struct dragdrop_arrastrar_t {
    UBBOOL pulsado;
    UBBOOL arrastrando;
    ubulong boton;
    Componente_t *componenteFuente;
    Componente_t *destino;
    // Where the button went down; i_arrastrado measures the threshold from here, not from the
    // previous move.
    ublong x, y;
} dragdrop_arrastrar_t;

// A registration must have a source action or a target action, and the optional callbacks must
// suit that role: sePuedeHacerDrag needs accionDrag, mueveDrop needs accionDrop. A target must
// also bring destruye, since i_entrega calls it without testing it for NULL.
static void i_integridad(const DatosDrag_t *datosDrag)
{
    vst_assert_no_null(datosDrag);
    vst_assert_no_null(datosDrag->tipo_dato);
    vst_assert(datosDrag->accionDrag != NULL || datosDrag->accionDrop != NULL);
    if (datosDrag->accionDrag == NULL)
        vst_assert(datosDrag->sePuedeHacerDrag == NULL);
    if (datosDrag->accionDrop == NULL) {
        vst_assert(datosDrag->mueveDrop == NULL);
        vst_assert(datosDrag->destruye == NULL);
    } else {
        vst_assert(datosDrag->destruye != NULL);
    }
}

// Checks the caller's values before allocating, copies the whole structure and then replaces both
// kind texts with copies of its own. A NULL subtype stays NULL.
static DatosDrag_t *i_crea(const DatosDrag_t *nuevo)
{
    i_integridad(nuevo);
    DatosDrag_t *datosDrag = UBIXSPY_MALLOC(DatosDrag_t);
    *datosDrag = *nuevo;
    datosDrag->tipo_dato = cad_copia_cadena(nuevo->tipo_dato);
    datosDrag->subTipo_dato = nuevo->subTipo_dato != NULL ? cad_copia_cadena(nuevo->subTipo_dato) : NULL;
    return datosDrag;
}

void dragdrop_destruye(void **registro)
{
    vst_assert_no_null(registro);
    DatosDrag_t *datosDrag = static_cast<DatosDrag_t *>(*registro);
    i_integridad(datosDrag);
    spy_free_double_puntero(&datosDrag->datos);
    // The casts drop const from texts that i_crea allocated for this registration, so freeing them
    // touches nothing of the caller's.
    char *tipo = const_cast<char *>(datosDrag->tipo_dato);
    char *subTipo = const_cast<char *>(datosDrag->subTipo_dato);
    ubixstr_destruye(&tipo);
    if (subTipo != NULL)
        ubixstr_destruye(&subTipo);
    UBIXSPY_FREE(&datosDrag, DatosDrag_t);
    *registro = NULL;
}

static void i_destruye_estado(void **estado)
{
    vst_assert_no_null(estado);
    UBIXSPY_FREE(reinterpret_cast<dragdrop_arrastrar_t **>(estado), dragdrop_arrastrar_t);
}

static UBBOOL i_vacio(const char *texto)
{
    return texto == NULL || texto[0] == '\0' ? CIERTO : FALSO;
}

// NULL and a zero-length text both mean "no subtype" and equal each other, but a missing subtype
// is not a wildcard: NULL against "abc" gives FALSO. Handling the missing cases first also keeps
// NULL away from cad_cadenas_iguales.
static UBBOOL i_subtipos_iguales(const char *a, const char *b)
{
    if (i_vacio(a) == CIERTO || i_vacio(b) == CIERTO)
        return i_vacio(a) == CIERTO && i_vacio(b) == CIERTO ? CIERTO : FALSO;
    return cad_cadenas_iguales(a, b);
}

static UBBOOL i_mismo_tipo(const DatosDrag_t *a, const char *tipo_dato, const char *subTipo_dato)
{
    return cad_cadenas_iguales(a->tipo_dato, tipo_dato) == CIERTO && i_subtipos_iguales(a->subTipo_dato, subTipo_dato)
        ? CIERTO : FALSO;
}

/* The first pair (source registration, target registration) of equal kinds:
 * sources in registration order, for each the targets in registration order. */
static UBBOOL i_pareja(const Componente_t *fuente, const Componente_t *destino, DatosDrag_t **datosFuente,
                       DatosDrag_t **datosDestino)
{
    // The lists are created by the first registration, so NULL means that the component has none
    // of that role.
    if (fuente->fuentesDrag == NULL || destino->destinosDrop == NULL)
        return FALSO;
    ubulong numFuentes = arr_NumElemsPuntero(fuente->fuentesDrag);
    ubulong numDestinos = arr_NumElemsPuntero(destino->destinosDrop);
    for (ubulong i = 0; i < numFuentes; i++) {
        DatosDrag_t *f = arr_GetPunteroConTipo(fuente->fuentesDrag, i, DatosDrag_t);
        for (ubulong j = 0; j < numDestinos; j++) {
            DatosDrag_t *d = arr_GetPunteroConTipo(destino->destinosDrop, j, DatosDrag_t);
            // The source's order wins over the target's. With sources A, B and targets B, A, the
            // pair is A with A, although B comes first in the target.
            if (i_mismo_tipo(d, f->tipo_dato, f->subTipo_dato) == CIERTO) {
                *datosFuente = f;
                *datosDestino = d;
                return CIERTO;
            }
        }
    }
    return FALSO;
}

/* Runs a target callback with the data (NULL for none) and the source set as
 * its origin. The target may be destroyed by its callback. */
template <typename Callback>
static auto i_llama_destino(Componente_t *destino, DatosDrag_t *datosDestino, Componente_t *fuente, void *dato,
                            Callback callback)
{
    void *datosModulo = datosDestino->datos;
    // Position 0 holds the dragged data's address and position 1 the target's datum; callbacks
    // must read them in this order.
    void *bloque = ubixspy_parametro(2, sizeof(void *), &dato, sizeof(void *), &datosModulo);
    struct Bloque {
        void *bloque;
        ~Bloque() { spy_free(bloque); }
    } liberador = {bloque};
    // Set just before the call so that the callback can ask dragdrop_nousar_dameOrigen where the
    // data comes from.
    datosDestino->origen = fuente;
    struct Origen {
        Componente_t *destino;
        DatosDrag_t *datosDestino;
        ~Origen()
        {
            // The registration hangs from the target component, so its address may be used after
            // the callback only if that component is still alive.
            if (vestrol_esta_vivo(destino) == CIERTO)
                datosDestino->origen = NULL;
        }
    } limpia = {destino, datosDestino};
    // The result is obtained first; then the local destructors run in reverse order, clearing
    // origen and afterwards freeing the block.
    return callback(bloque);
}

/* The data of the source handed to a target callback, then destroyed by the target. */
template <typename Callback>
static auto i_entrega(Componente_t *fuente, DatosDrag_t *datosFuente, Componente_t *destino, DatosDrag_t *datosDestino,
                      Callback callback)
{
    vst_assert_no_null(datosFuente->accionDrag);
    // Copied now because the target and its registration may be gone by the time the data has to
    // be destroyed.
    dragdrop_destruyeDato_t destruye = datosDestino->destruye;
    struct Dato {
        void *dato;
        dragdrop_destruyeDato_t destruye;
        // Runs on both ways out, after the target callback or on the early return, so the data
        // made by accionDrag is destroyed once. A source that gives NULL leaves nothing to
        // destroy.
        ~Dato()
        {
            if (dato != NULL)
                destruye(&dato);
        }
    } dato = {datosFuente->accionDrag(datosFuente->datos), destruye};
    // accionDrag has already run in the initialiser above and may have destroyed the target. The
    // callback is then skipped and a zero value of its result type returned.
    if (vestrol_esta_vivo(destino) == FALSO)
        return decltype(callback(nullptr))();
    return i_llama_destino(destino, datosDestino, fuente, dato.dato, callback);
}

/* The receiver's datum: the state and the source component that owns it. */
static dragdrop_arrastrar_t *i_estado(void *dato, Componente_t **propietario)
{
    dragdrop_arrastrar_t *estado = NULL;
    // Positions 0 and 1 must match the packing in dragdrop_nousar_estableceFuenteDeDrag: first the
    // state's address, then the component's.
    ubixspy_parametro_lee(dato, 0, &estado, sizeof(estado));
    vst_assert_no_null(estado);
    if (propietario != NULL)
        ubixspy_parametro_lee(dato, 1, propietario, sizeof(*propietario));
    return estado;
}

/* The pointer left the component under it. */
static void i_sale(dragdrop_arrastrar_t *estado)
{
    Componente_t *destino = estado->destino, *fuente = estado->componenteFuente;
    // Cleared before the callback, so a nested call finds no component to leave and saleDrop is
    // not repeated for the same exit.
    estado->destino = NULL;
    if (destino == NULL || fuente == NULL || vestrol_esta_vivo(destino) == FALSO || vestrol_esta_vivo(fuente) == FALSO)
        return;
    DatosDrag_t *datosFuente, *datosDestino;
    if (i_pareja(fuente, destino, &datosFuente, &datosDestino) == CIERTO && datosDestino->saleDrop != NULL) {
        dragdrop_saleDrop_t saleDrop = datosDestino->saleDrop;
        // Called directly rather than through i_entrega: leaving needs no data, so accionDrag is
        // not run and the block's first value is NULL.
        i_llama_destino(destino, datosDestino, fuente, NULL, [saleDrop](void *bloque) {
            saleDrop(bloque);
            return 0;
        });
    }
}

/* Ends the gesture; the state belongs to propietario, which may be
 * destroyed meanwhile. */
static void i_termina(dragdrop_arrastrar_t *estado, Componente_t *propietario)
{
    // Must come before the fields are cleared, because i_sale needs componenteFuente to find the
    // pair. Its callback may destroy the owner and with it the state, hence the check before
    // estado is read again.
    i_sale(estado);
    if (vestrol_esta_vivo(propietario) == FALSO)
        return;
    Componente_t *fuente = estado->componenteFuente;
    if (fuente != NULL && vestrol_esta_vivo(fuente) == CIERTO)
        comp_capturaRaton(fuente, FALSO, DRAGDROP_CURSOR_ACEPTA);
    // Asked again after the capture call, since the writes below would land in freed memory if the
    // owner had gone.
    if (vestrol_esta_vivo(propietario) == FALSO)
        return;
    estado->componenteFuente = NULL;
    estado->arrastrando = FALSO;
    estado->pulsado = FALSO;
    estado->destino = NULL;
}

static void i_inicia(dragdrop_arrastrar_t *estado, Componente_t *propietario, EventoRaton_t *evt)
{
    if (estado->pulsado == FALSO)
        return;
    // Cleared before asking for permission, so each press gets one attempt: after a refusal,
    // further moves do not ask again until the next press.
    estado->pulsado = FALSO;
    Componente_t *comp = evtraton_getComponente(evt);
    if (comp->fuentesDrag == NULL)
        return;
    UBBOOL permitido = FALSO;
    // One willing source is enough: the loop stops at the first that allows the drag, and a source
    // without sePuedeHacerDrag allows it outright. The count is read on each turn because a
    // callback may change the list.
    for (ubulong i = 0; i < arr_NumElemsPuntero(comp->fuentesDrag) && permitido == FALSO; i++) {
        const DatosDrag_t *f = arr_GetPunteroConTipo(comp->fuentesDrag, i, DatosDrag_t);
        if (f->sePuedeHacerDrag == NULL) {
            permitido = CIERTO;
        } else {
            dragdrop_sePuedeHacerDrag_t sePuede = f->sePuedeHacerDrag;
            permitido = sePuede(f->datos);
            // comp is needed for the next turn of the loop and propietario keeps estado alive, so
            // both are checked before going on.
            if (vestrol_esta_vivo(comp) == FALSO || vestrol_esta_vivo(propietario) == FALSO)
                return;
        }
    }
    if (permitido == CIERTO) {
        estado->arrastrando = CIERTO;
        estado->componenteFuente = comp;
        // The drag opens with the "not accepted" cursor; the following moves replace it through
        // i_pon_cursor.
        comp_capturaRaton(comp, CIERTO, DRAGDROP_CURSOR_NO_ACEPTA);
        evtraton_consume(evt);
    }
}

/* The component under the pointer of the event, found from the source. */
static Componente_t *i_componente_bajo_puntero(Componente_t *fuente, EventoRaton_t *evt)
{
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    // The event's point is taken as relative to the source and converted in place to screen
    // coordinates, which the search on the next line receives.
    comp_coordenadasComponenteAPantalla(fuente, &x, &y);
    return comp_getComponenteEnPosicion(fuente, x, y);
}

/* The cursor over comp during the drag; the source may be destroyed meanwhile. */
static void i_pon_cursor(Componente_t *fuente, Componente_t *comp)
{
    ubulong cursor;
    DatosDrag_t *datosFuente, *datosDestino;
    // Without a matching pair, the cursor tells another component (no target there) from the
    // source itself (not accepted). A matching target without mueveDrop accepts at once; one with
    // it decides.
    if (i_pareja(fuente, comp, &datosFuente, &datosDestino) == FALSO) {
        cursor = comp != fuente ? DRAGDROP_CURSOR_NO_DESTINO : DRAGDROP_CURSOR_NO_ACEPTA;
    } else if (datosDestino->mueveDrop != NULL) {
        dragdrop_mueveDrop_t mueveDrop = datosDestino->mueveDrop;
        // Data is made and destroyed for each query, so accionDrag runs on every move over such a
        // target and not just at the drop. It must bear being repeated.
        UBBOOL acepta = i_entrega(fuente, datosFuente, comp, datosDestino,
                                  [mueveDrop](void *bloque) { return mueveDrop(bloque); });
        cursor = acepta == CIERTO ? DRAGDROP_CURSOR_ACEPTA : DRAGDROP_CURSOR_NO_ACEPTA;
    } else {
        cursor = DRAGDROP_CURSOR_ACEPTA;
    }
    // Capturing again with CIERTO is how the cursor is changed while the drag goes on.
    if (vestrol_esta_vivo(fuente) == CIERTO)
        comp_capturaRaton(fuente, CIERTO, cursor);
}

static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    Componente_t *propietario;
    dragdrop_arrastrar_t *estado = i_estado(dato, &propietario);
    // A press during a drag, such as a second button, cancels it: the target gets saleDrop but no
    // accionDrop, and the press is consumed instead of starting a new gesture.
    if (estado->arrastrando == CIERTO) {
        i_termina(estado, propietario);
        evtraton_consume(evt);
        return;
    }
    estado->boton = evtraton_getBoton(evt);
    evtraton_getPunto(evt, &estado->x, &estado->y);
    estado->pulsado = CIERTO;
    estado->destino = NULL;
}

static ublong i_distancia(ublong a, ublong b)
{
    // The subtraction is done in long long so that distant coordinates of opposite sign do not
    // overflow, and the result is capped at UB_LONG_MAX. For example, 3 and 15 give -12, returned
    // as 12.
    long long d = (long long)a - (long long)b;
    return d < 0 ? (ublong)(-d > UB_LONG_MAX ? UB_LONG_MAX : -d) : (ublong)(d > UB_LONG_MAX ? UB_LONG_MAX : d);
}

static void i_arrastrado(EventoRaton_t *evt, void *dato)
{
    Componente_t *propio;
    dragdrop_arrastrar_t *estado = i_estado(dato, &propio);
    if (estado->arrastrando == CIERTO) {
        Componente_t *fuente = estado->componenteFuente;
        vst_assert_no_null(fuente);
        Componente_t *encontrado = i_componente_bajo_puntero(fuente, evt);
        // The old component is left before the new one is asked for a cursor. Moves within the
        // same component skip this, so saleDrop marks a real exit.
        if (estado->destino != NULL && estado->destino != encontrado) {
            i_sale(estado);
            if (vestrol_esta_vivo(propio) == FALSO)
                return;
        }
        if (encontrado != NULL && vestrol_esta_vivo(fuente) == CIERTO) {
            i_pon_cursor(fuente, encontrado);
            if (vestrol_esta_vivo(propio) == FALSO)
                return;
        }
        // Stored after the callbacks, because mueveDrop may have destroyed the component; a dead
        // one must not remain as the current target.
        estado->destino = encontrado != NULL && vestrol_esta_vivo(encontrado) == CIERTO ? encontrado : NULL;
        evtraton_consume(evt);
        return;
    }
    estado->destino = NULL;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    // Each axis is compared separately and strictly: from a press at (100, 100), a move to (110,
    // 110) does not start a drag, but (111, 100) does.
    if (evtraton_getBoton(evt) != 0
        && (i_distancia(x, estado->x) > i_UMBRAL_ARRASTRE || i_distancia(y, estado->y) > i_UMBRAL_ARRASTRE))
        i_inicia(estado, propio, evt);
}

// Leaving the source with a button down starts the drag even below the threshold, which matters
// for components smaller than the threshold or presses near an edge.
static void i_sale_fuente(EventoRaton_t *evt, void *dato)
{
    Componente_t *propio;
    dragdrop_arrastrar_t *estado = i_estado(dato, &propio);
    if (estado->arrastrando == FALSO) {
        estado->destino = NULL;
        if (evtraton_getBoton(evt) != 0) {
            i_inicia(estado, propio, evt);
            if (vestrol_esta_vivo(propio) == FALSO)
                return;
        }
    }
    // Once the pointer has left, coming back with the button still down does not start a drag; a
    // new press is needed.
    estado->pulsado = FALSO;
}

static void i_soltado(EventoRaton_t *evt, void *dato)
{
    Componente_t *propio;
    dragdrop_arrastrar_t *estado = i_estado(dato, &propio);
    // A release without a drag is not consumed, so ordinary clicks pass through.
    if (estado->arrastrando == FALSO)
        return;
    Componente_t *fuente = estado->componenteFuente;
    if (fuente == NULL)
        error_interno("(datos->componenteFuente) != NULL", VST_LUGAR, __LINE__, 0);
    // With the source gone there is no data to deliver; only the gesture is closed.
    if (vestrol_esta_vivo(fuente) == FALSO) {
        i_termina(estado, propio);
        return;
    }
    // The capture is released before accionDrop runs, so a drop action does not work with the
    // mouse still held by the source.
    comp_capturaRaton(fuente, FALSO, DRAGDROP_CURSOR_ACEPTA);
    // The target is searched again at the release point instead of using estado->destino, which
    // dates from the last move.
    Componente_t *destino = i_componente_bajo_puntero(fuente, evt);
    DatosDrag_t *datosFuente, *datosDestino;
    if (destino != NULL && i_pareja(fuente, destino, &datosFuente, &datosDestino) == CIERTO) {
        if (datosFuente->accionDrag == NULL)
            error_interno("(datosFuente->accionDrag) != NULL", VST_LUGAR, __LINE__, 0);
        if (datosDestino->accionDrop == NULL)
            error_interno("(datosDestino->accionDrop) != NULL", VST_LUGAR, __LINE__, 0);
        dragdrop_accionDrop_t accionDrop = datosDestino->accionDrop;
        i_entrega(fuente, datosFuente, destino, datosDestino, [accionDrop](void *bloque) {
            accionDrop(bloque);
            return 0;
        });
        if (vestrol_esta_vivo(propio) == FALSO)
            return;
    }
    // i_termina calls i_sale, so a target still recorded in estado->destino receives saleDrop
    // after its accionDrop. Its saleDrop must cope with a drop already done.
    i_termina(estado, propio);
    if (vestrol_esta_vivo(propio) == CIERTO)
        evtraton_consume(evt);
}

/* While a drag is under way, clicks, double clicks and plain moves stop here. */
static void i_consume_si_arrastra(EventoRaton_t *evt, void *dato)
{
    if (i_estado(dato, NULL)->arrastrando == CIERTO)
        evtraton_consume(evt);
}

void dragdrop_nousar_estableceFuenteDeDrag(Componente_t *comp, const char *tipo_dato, const char *subTipo_dato,
                                           dragdrop_accionDrag_t accionDrag, dragdrop_sePuedeHacerDrag_t sePuedeHacerDrag,
                                           void *datos)
{
    vst_assert_no_null(comp);
    DatosDrag_t nuevo = {tipo_dato, subTipo_dato, datos, accionDrag, sePuedeHacerDrag, NULL, NULL, NULL, NULL, NULL};
    // i_integridad accepts either role, so this makes sure that a source really has its
    // accionDrag.
    vst_assert(accionDrag != NULL);
    DatosDrag_t *datosDrag = i_crea(&nuevo);
    if (comp->fuentesDrag == NULL)
        comp->fuentesDrag = arr_CreaPunteroConTipo(0, DatosDrag_t);
    arr_AppendPunteroConTipo(comp->fuentesDrag, datosDrag, DatosDrag_t);
    // The named datum also shows that the receiver is already installed: a second source
    // registration on the component extends the list without adding another state or receiver.
    if (comp_getProp(comp, i_NOMBRE_ESTADO) == NULL) {
        // Zeroed memory is the idle state: no press, no drag, no source and no target.
        dragdrop_arrastrar_t *estado = UBIXSPY_CALLOC(1, dragdrop_arrastrar_t);
        comp_setProp(comp, i_NOMBRE_ESTADO, estado, i_destruye_estado);
        void *dato = ubixspy_parametro(2, sizeof(estado), &estado, sizeof(comp), &comp);
        comp_anadeReceptorRaton(comp, rcpraton_creaConDato(i_consume_si_arrastra, i_consume_si_arrastra, i_pulsado,
                                                           i_soltado, i_consume_si_arrastra, i_arrastrado,
                                                           i_sale_fuente, NULL, NULL, NULL, dato));
    }
}

// Adds the registration to the component's list and installs no mouse receiver: during a drag, the
// source's receiver finds the target through i_pareja. With several registrations of the same
// kind, the earliest is the one used.
void dragdrop_nousar_estableceDestinoDeDrop(Componente_t *comp, const char *tipo_dato, const char *subTipo_dato,
                                            dragdrop_accionDrop_t accionDrop, dragdrop_mueveDrop_t mueveDrop,
                                            dragdrop_saleDrop_t saleDrop, dragdrop_destruyeDato_t destruye,
                                            void *datos)
{
    vst_assert_no_null(comp);
    DatosDrag_t nuevo = {tipo_dato, subTipo_dato, datos, NULL, NULL, accionDrop, mueveDrop, saleDrop, destruye, NULL};
    vst_assert(accionDrop != NULL);
    DatosDrag_t *datosDrag = i_crea(&nuevo);
    if (comp->destinosDrop == NULL)
        comp->destinosDrop = arr_CreaPunteroConTipo(0, DatosDrag_t);
    arr_AppendPunteroConTipo(comp->destinosDrop, datosDrag, DatosDrag_t);
}

// Meant to be called from inside a target callback, since origen is set just for that time;
// outside one, no registration qualifies and the assertion below fails. The kind asked for must
// also match that of the registration being called, with NULL and zero-length subtypes taken as
// equal.
Componente_t *dragdrop_nousar_dameOrigen(Componente_t *componenteDestino, const char *tipo_dato,
                                         const char *subTipo_dato)
{
    vst_assert_no_null(componenteDestino);
    const DatosDrag_t *destino = NULL;
    if (componenteDestino->destinosDrop != NULL) {
        for (ubulong i = 0; i < arr_NumElemsPuntero(componenteDestino->destinosDrop) && destino == NULL; i++) {
            const DatosDrag_t *d = arr_GetPunteroConTipo(componenteDestino->destinosDrop, i, DatosDrag_t);
            if (d->origen != NULL)
                destino = d;
        }
    }
    vst_assert_no_null(destino);
    vst_assert(cad_cadenas_iguales(tipo_dato, destino->tipo_dato)==CIERTO);
    if (i_subtipos_iguales(subTipo_dato, destino->subTipo_dato) == FALSO)
        error_interno("i_cadenas_iguales(subTipo_dato, destino->subTipo_dato)==CIERTO", VST_LUGAR, __LINE__, 0);
    return destino->origen;
}
