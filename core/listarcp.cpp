#define VST_LUGAR "listarcp (VESTROL.DLL)"
#include <vestrol/listarcp.h>
#include "core/rcpraton_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <cstring>
#include <unordered_set>

/* Handlers run inside a dispatch may add, remove and delete receivers of the
 * list being served, and may destroy the list itself by destroying its owner
 * (a component, a dialog, a toolbar, a menu node, a timer, a change
 * notifier). Only some of those owners are components whose death the
 * dispatcher can see through the live set, so the list protects itself:
 *
 * - `profundidad` counts the dispatches over this list in progress (a handler
 *   may dispatch over the same list again);
 * - while it is above zero, nothing the list owns is released: a receiver
 *   deleted by listarcp_borraReceptor2 leaves the array at once (so it is not
 *   served again) but waits in `pendientes` with its destroyer, because its
 *   handler may be the one running, with its datum in hand;
 * - listarcp_destruyeListaReceptores2 during a dispatch clears the owner's
 *   pointer (the owner forgets the list at once, as it expects) and only marks
 *   the record (`destruirAlTerminar`, with the receivers' destroyer); every
 *   dispatch over a marked list stops after the receiver that is running,
 *   since its owner is gone;
 * - when the outermost dispatch returns (profundidad back to zero) it
 *   destroys the pending receivers and, for a marked list, the receivers left
 *   in it and the record.
 *
 * A dispatch walks the array by position. `alPrincipio` counts the receivers
 * ever put in front: each one moves every receiver, the running ones of all
 * dispatches in progress included, one place back, so a dispatch adds the
 * change of that count over a handler to its own position. Thus one put in
 * front of the running receiver waits for the next dispatch and no receiver
 * is served twice by one dispatch, unless a handler takes it out and adds it
 * again behind the current position (it is then a receiver added during the
 * dispatch).
 *
 * So a dispatch never reads a released receiver or list, and it keeps the
 * rules of the dispatch: the count is read again after each receiver,
 * receivers appended behind the current one are served (also when the last
 * one appends them), a removal before the current position makes the loop
 * skip the receiver that moves into it, and the served component's liveness
 * is tested between two receivers only, before the next one is served, never
 * after the last. That test reads the dispatch's own watch of the component
 * (core/vivos.h), which the component's destruction clears: one load, and
 * never the component's record.
 *
 * The receivers stand in an array of the list's own, so that the loop reads
 * the count and each receiver without a call. Every change of the array, of
 * `alPrincipio` or of the mark also raises a flag in every dispatch over the
 * list in progress (`despachos`): a dispatch keeps the array, the count and
 * `alPrincipio` in hand and, after each receiver, asks its flag, reading the
 * rest again only when it is raised. A
 * mouse list (served on every pointer move) is recognised by its launcher,
 * rcpraton_lanza or its untyped form rcpraton_nousar_lanza; for an event of
 * a kind from 2 to 10 the loop runs the launcher inline, with the event's
 * kind asked once (core/rcpraton_int.h); any other launcher, and the mouse
 * launcher for every other event, is called through its pointer. Both are
 * the same loop.
 *
 * A receiver is in a list at most once. A long list keeps the set of its
 * receivers beside the array (the same receivers, updated with it), so that
 * refusing a duplicate or missing a removal costs no walk of the array. */

typedef struct i_pendiente_t {
    void *receptor;
    listarcp_destruye_t destruye;
} i_pendiente_t;

struct ListaReceptores_t {
    /* The receivers in order: `num` used of `capacidad` (memory companion). */
    void **receptores;
    ubulong num;
    ubulong capacidad;
    ubulong alPrincipio;
    ubulong profundidad;
    /* The dispatches over this list in progress, the innermost first. */
    struct i_despacho_t *despachos;
    UBBOOL destruirAlTerminar;
    listarcp_destruye_t destruyeAlTerminar;
    ArrPuntero *pendientes;
    /* The receivers of the array once it has held i_MINIMO_CONJUNTO of them. */
    std::unordered_set<const void *> *conjunto;
};

static const ubulong i_CAPACIDAD_INICIAL = 4;
static const ubulong i_MINIMO_CONJUNTO = 32;

static ListaReceptores_t *i_crea(void)
{
    ListaReceptores_t *lista = UBIXSPY_MALLOC(ListaReceptores_t);
    lista->receptores = NULL;
    lista->num = 0;
    lista->capacidad = 0;
    lista->alPrincipio = 0;
    lista->profundidad = 0;
    lista->despachos = NULL;
    lista->destruirAlTerminar = FALSO;
    lista->destruyeAlTerminar = NULL;
    lista->pendientes = NULL;
    lista->conjunto = NULL;
    return lista;
}

static ubulong i_busca(const ListaReceptores_t *lista, const void *rc)
{
    if (lista->conjunto != NULL && lista->conjunto->count(rc) == 0)
        return UB_ULONG_MAX;
    for (ubulong i = 0; i < lista->num; i++) {
        if (lista->receptores[i] == rc)
            return i;
    }
    return UB_ULONG_MAX;
}

static void i_avisa_despachos(ListaReceptores_t *lista);

static void i_inserta(ListaReceptores_t *lista, ubulong indice, void *rc)
{
    vst_assert(indice <= lista->num);
    if (lista->num == lista->capacidad) {
        vst_assert(lista->capacidad < UB_ULONG_MAX / 2);
        ubulong capacidad = lista->capacidad == 0 ? i_CAPACIDAD_INICIAL : 2 * lista->capacidad;
        lista->receptores = (void **)ubixspy_nousar_realloc(lista->receptores, capacidad * sizeof(void *));
        lista->capacidad = capacidad;
    }
    memmove(&lista->receptores[indice + 1], &lista->receptores[indice], (lista->num - indice) * sizeof(void *));
    lista->receptores[indice] = rc;
    lista->num++;
    i_avisa_despachos(lista);
    if (lista->conjunto != NULL) {
        lista->conjunto->insert(rc);
    } else if (lista->num >= i_MINIMO_CONJUNTO) {
        lista->conjunto = new std::unordered_set<const void *>(lista->receptores, lista->receptores + lista->num);
    }
}

static void i_quita(ListaReceptores_t *lista, ubulong indice)
{
    vst_assert(indice < lista->num);
    if (lista->conjunto != NULL)
        lista->conjunto->erase(lista->receptores[indice]);
    memmove(&lista->receptores[indice], &lista->receptores[indice + 1],
            (lista->num - indice - 1) * sizeof(void *));
    lista->num--;
    i_avisa_despachos(lista);
}

static void i_destruye_receptor(void *receptor, listarcp_destruye_t destruye)
{
    vst_assert_no_null(destruye);
    destruye(&receptor);
}

static void i_destruye_pendientes(ListaReceptores_t *lista)
{
    if (lista->pendientes == NULL)
        return;
    // A destroyer never reaches back into the list; still, take the array
    // first so that the list is consistent while they run.
    ArrPuntero *pendientes = lista->pendientes;
    lista->pendientes = NULL;
    ubulong num = arr_NumElemsPuntero(pendientes);
    for (ubulong i = 0; i < num; i++) {
        i_pendiente_t *pendiente = arr_GetPunteroConTipo(pendientes, i, i_pendiente_t);
        i_destruye_receptor(pendiente->receptor, pendiente->destruye);
        UBIXSPY_FREE(&pendiente, i_pendiente_t);
    }
    arr_DestruyePuntero(&pendientes);
}

static void i_destruye(ListaReceptores_t **lista, listarcp_destruye_t destruye)
{
    vst_assert((*lista)->profundidad == 0);
    vst_assert_no_null(destruye);
    i_destruye_pendientes(*lista);
    // The receivers leave the list before their destroyers run, so the list
    // is consistent (and empty) if one of them reaches back into it.
    void **receptores = (*lista)->receptores;
    ubulong num = (*lista)->num;
    (*lista)->receptores = NULL;
    (*lista)->num = 0;
    (*lista)->capacidad = 0;
    delete (*lista)->conjunto;
    (*lista)->conjunto = NULL;
    for (ubulong i = 0; i < num; i++)
        i_destruye_receptor(receptores[i], destruye);
    ubixspy_nousar_free_pp((void **)&receptores, 0);
    UBIXSPY_FREE(lista, ListaReceptores_t);
}

static void i_anade(ListaReceptores_t **lista, void *rc, UBBOOL alPrincipio)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    if (*lista == NULL)
        *lista = i_crea();
    vst_assert_texto(i_busca(*lista, rc) == UB_ULONG_MAX, "arr_BuscarPunteroConTipo(*lista, rc) == ULONG_MAX");
    if (alPrincipio == CIERTO) {
        i_inserta(*lista, 0, rc);
        (*lista)->alPrincipio++;
    } else {
        i_inserta(*lista, (*lista)->num, rc);
    }
}

void listarcp_anadeReceptor2(ListaReceptores_t **lista, void *rc)
{
    i_anade(lista, rc, FALSO);
}

void listarcp_nousar_anadeReceptorAlPrincipio(ListaReceptores_t **lista, void *rc)
{
    i_anade(lista, rc, CIERTO);
}

void listarcp_quitaReceptor2(ListaReceptores_t **lista, void *rc)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    if (*lista == NULL)
        return;
    ubulong indice = i_busca(*lista, rc);
    if (indice != UB_ULONG_MAX)
        i_quita(*lista, indice);
}

void listarcp_borraReceptor2(ListaReceptores_t *lista, ubulong indice, listarcp_destruye_t destruye)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(destruye);
    vst_assert(indice < lista->num);
    void *rc = lista->receptores[indice];
    i_quita(lista, indice);
    if (lista->profundidad == 0) {
        i_destruye_receptor(rc, destruye);
    } else {
        i_pendiente_t *pendiente = UBIXSPY_MALLOC(i_pendiente_t);
        pendiente->receptor = rc;
        pendiente->destruye = destruye;
        if (lista->pendientes == NULL)
            lista->pendientes = arr_CreaPuntero(0);
        arr_AppendPuntero(lista->pendientes, pendiente);
    }
}

void listarcp_destruyeListaReceptores2(ListaReceptores_t **lista, listarcp_destruye_t destruye)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(destruye);
    if (*lista == NULL)
        return;
    if ((*lista)->profundidad == 0) {
        i_destruye(lista, destruye);
        return;
    }
    // Being served: the outermost dispatch releases it when it returns.
    vst_assert((*lista)->destruirAlTerminar == FALSO);
    (*lista)->destruirAlTerminar = CIERTO;
    (*lista)->destruyeAlTerminar = destruye;
    i_avisa_despachos(*lista);
    *lista = NULL;
}

UBBOOL listarcp_hayReceptores2(const ListaReceptores_t *lista)
{
    if (lista == NULL)
        return FALSO;
    return lista->num > 0 ? CIERTO : FALSO;
}

UBBOOL listarcp_nousar_hayReceptorTipo(const ListaReceptores_t *lista, listarcp_cumple_t cumple)
{
    vst_assert_no_null(cumple);
    if (lista == NULL)
        return FALSO;
    ubulong num = lista->num;
    for (ubulong i = 0; i < num; i++) {
        if (cumple(lista->receptores[i]) == CIERTO)
            return CIERTO;
    }
    return FALSO;
}

/* One dispatch over a list in progress. The end of the dispatch is also run
 * when a handler's internal error unwinds through it (the test handler of
 * internal errors throws), so the count never stays raised. `cambio` is set
 * by every change of the list's array, of `alPrincipio` or of its mark while
 * the dispatch runs, so that the loop holds those and asks that one flag
 * after each receiver. */
struct i_despacho_t {
    ListaReceptores_t *lista;
    vivos_vigia_t vigia;
    UBBOOL cambio;
    i_despacho_t *anterior;

    i_despacho_t(ListaReceptores_t *lista_servida, const Componente_t *comp) : lista(lista_servida)
    {
        vivos_vigila(&vigia, comp);
        cambio = FALSO;
        anterior = lista->despachos;
        lista->despachos = this;
        lista->profundidad++;
    }

    ~i_despacho_t()
    {
        vivos_deja_de_vigilar(&vigia);
        vst_assert(lista->despachos == this);
        lista->despachos = anterior;
        lista->profundidad--;
        if (lista->profundidad > 0)
            return;
        if (lista->destruirAlTerminar == CIERTO)
            i_destruye(&lista, lista->destruyeAlTerminar);
        else if (lista->pendientes != NULL)
            i_destruye_pendientes(lista);
    }

    i_despacho_t(const i_despacho_t &) = delete;
    i_despacho_t &operator=(const i_despacho_t &) = delete;
};

static void i_avisa_despachos(ListaReceptores_t *lista)
{
    for (i_despacho_t *despacho = lista->despachos; despacho != NULL; despacho = despacho->anterior)
        despacho->cambio = CIERTO;
}

/* Launchers as the dispatch calls them: any family's through its pointer; the
 * mouse family's inline, with what it asks of the event asked once, since
 * mouse lists are served on every pointer move. */
struct i_lanza_puntero_t {
    listarcp_lanza_t lanza;
    void *evt;

    UBBOOL operator()(void *rc) const
    {
        return lanza(rc, evt);
    }
};

struct i_lanza_raton_t {
    EventoRaton_t *evt;
    int lugar;

    UBBOOL operator()(void *rc) const
    {
        return rcpraton_nousar_lanza_en_linea(static_cast<const ReceptorRaton_t *>(rc), evt, lugar);
    }
};

template <bool Vigilado, typename Lanza>
static UBBOOL i_despacha(Componente_t *comp, ListaReceptores_t *lista, Lanza lanza)
{
    i_despacho_t despacho(lista, comp);
    UBBOOL algunoAtendio = FALSO;
    // The array, its count and the receivers put in front so far, as they
    // stand until a handler changes the list.
    void *const *receptores = lista->receptores;
    ubulong num = lista->num;
    ubulong alPrincipio = lista->alPrincipio;
    ubulong i = 0;
    for (;;) {
        if (lanza(receptores[i]) != FALSO)
            algunoAtendio = CIERTO;
        if (despacho.cambio != FALSO) [[unlikely]] {
            despacho.cambio = FALSO;
            if (lista->destruirAlTerminar == CIERTO)
                break;
            // Each receiver put in front by the handler moved the one being
            // served one place back; the next receiver is behind it.
            i += lista->alPrincipio - alPrincipio;
            receptores = lista->receptores;
            num = lista->num;
            alPrincipio = lista->alPrincipio;
        }
        i++;
        if (i >= num)
            break;
        if (Vigilado && despacho.vigia.vivo == FALSO)
            break;
    }
    return algunoAtendio;
}

template <typename Lanza>
static UBBOOL i_despacha(Componente_t *comp, ListaReceptores_t *lista, Lanza lanza)
{
    if (comp != NULL)
        return i_despacha<true>(comp, lista, lanza);
    return i_despacha<false>(comp, lista, lanza);
}

/* The mouse launcher, as a C caller (the function itself) or a C++ one (its
 * untyped form, rcpraton.h) hands it over. */
static bool i_es_lanzador_raton(listarcp_lanza_t lanza)
{
    typedef void (*i_funcion_t)(void);
    i_funcion_t funcion = reinterpret_cast<i_funcion_t>(lanza);
    return funcion == reinterpret_cast<i_funcion_t>(&rcpraton_nousar_lanza)
           || funcion == reinterpret_cast<i_funcion_t>(&rcpraton_lanza);
}

void listarcp_enviaEvento2(Componente_t *comp, ListaReceptores_t *lista, void *evt,
                           listarcp_lanza_t lanza, UBBOOL *atendido)
{
    vst_assert_no_null(lanza);
    UBBOOL algunoAtendio = FALSO;
    if (lista != NULL && lista->num > 0) {
        int lugar = -1;
        if (i_es_lanzador_raton(lanza))
            lugar = rcpraton_nousar_lugar_en_linea(static_cast<const EventoRaton_t *>(evt));
        if (lugar >= 0)
            algunoAtendio = i_despacha(comp, lista, i_lanza_raton_t{static_cast<EventoRaton_t *>(evt), lugar});
        else
            algunoAtendio = i_despacha(comp, lista, i_lanza_puntero_t{lanza, evt});
    }
    if (atendido != NULL)
        *atendido = algunoAtendio;
}
