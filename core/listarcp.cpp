#define VST_LUGAR "listarcp (VESTROL.DLL)"
#include <vestrol/listarcp.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>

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
 * So a dispatch never reads a released receiver or list, and the rules of the
 * dispatch stay as they are: the count is read again after each receiver,
 * receivers appended behind the current one are served, a removal before the
 * current position makes the loop skip the receiver that moves into it, and
 * the served component's liveness is tested between receivers only. */

typedef struct i_pendiente_t {
    void *receptor;
    listarcp_destruye_t destruye;
} i_pendiente_t;

struct ListaReceptores_t {
    ArrPuntero *receptores;
    ubulong profundidad;
    UBBOOL destruirAlTerminar;
    listarcp_destruye_t destruyeAlTerminar;
    ArrPuntero *pendientes;
};

/* Assertion with the system's own text where it differs from the code's. */
#define i_ASSERT_TEXTO(expr, texto) \
    do { if (!(expr)) error_interno((texto), VST_LUGAR, __LINE__, 0); } while (0)

static ListaReceptores_t *i_crea(void)
{
    ListaReceptores_t *lista = UBIXSPY_MALLOC(ListaReceptores_t);
    lista->receptores = arr_CreaPuntero(0);
    lista->profundidad = 0;
    lista->destruirAlTerminar = FALSO;
    lista->destruyeAlTerminar = NULL;
    lista->pendientes = NULL;
    return lista;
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
    i_destruye_pendientes(*lista);
    arr_nousar_DestruyeEstructuras(&(*lista)->receptores, destruye);
    UBIXSPY_FREE(lista, ListaReceptores_t);
}

static void i_anade(ListaReceptores_t **lista, void *rc, UBBOOL alPrincipio)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(rc);
    if (*lista == NULL)
        *lista = i_crea();
    i_ASSERT_TEXTO(arr_BuscarPuntero((*lista)->receptores, rc) == UB_ULONG_MAX,
                   "arr_BuscarPunteroConTipo(*lista, rc) == ULONG_MAX");
    if (alPrincipio == CIERTO)
        arr_InsertaPuntero((*lista)->receptores, 0, rc);
    else
        arr_AppendPuntero((*lista)->receptores, rc);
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
    ubulong indice = arr_BuscarPuntero((*lista)->receptores, rc);
    if (indice != UB_ULONG_MAX)
        arr_BorrarPuntero((*lista)->receptores, indice);
}

void listarcp_borraReceptor2(ListaReceptores_t *lista, ubulong indice, listarcp_destruye_t destruye)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(destruye);
    void *rc = arr_GetPuntero(lista->receptores, indice);
    arr_BorrarPuntero(lista->receptores, indice);
    if (rc == NULL)
        return;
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
    *lista = NULL;
}

UBBOOL listarcp_hayReceptores2(const ListaReceptores_t *lista)
{
    if (lista == NULL)
        return FALSO;
    return arr_NumElemsPuntero(lista->receptores) > 0 ? CIERTO : FALSO;
}

UBBOOL listarcp_nousar_hayReceptorTipo(const ListaReceptores_t *lista, listarcp_cumple_t cumple)
{
    vst_assert_no_null(cumple);
    if (lista == NULL)
        return FALSO;
    ubulong num = arr_NumElemsPuntero(lista->receptores);
    for (ubulong i = 0; i < num; i++) {
        if (cumple(arr_GetPuntero(lista->receptores, i)) == CIERTO)
            return CIERTO;
    }
    return FALSO;
}

/* One dispatch over a list in progress. The end of the dispatch is also run
 * when a handler's internal error unwinds through it (the test handler of
 * internal errors throws), so the count never stays raised. */
struct i_despacho_t {
    ListaReceptores_t *lista;

    explicit i_despacho_t(ListaReceptores_t *lista_servida) : lista(lista_servida)
    {
        lista->profundidad++;
    }

    ~i_despacho_t()
    {
        lista->profundidad--;
        if (lista->profundidad > 0)
            return;
        if (lista->destruirAlTerminar == CIERTO)
            i_destruye(&lista, lista->destruyeAlTerminar);
        else
            i_destruye_pendientes(lista);
    }

    i_despacho_t(const i_despacho_t &) = delete;
    i_despacho_t &operator=(const i_despacho_t &) = delete;
};

static UBBOOL i_despacha(Componente_t *comp, ListaReceptores_t *lista, void *evt, listarcp_lanza_t lanza)
{
    i_despacho_t despacho(lista);
    UBBOOL algunoAtendio = FALSO;
    ubulong num = arr_NumElemsPuntero(lista->receptores);
    ubulong i = 0;
    while (i < num) {
        void *rc = arr_GetPuntero(lista->receptores, i);
        if (lanza(rc, evt) != FALSO)
            algunoAtendio = CIERTO;
        if (i + 1 < num) {
            if (comp != NULL && vestrol_esta_vivo(comp) == FALSO)
                break;
            if (lista->destruirAlTerminar == CIERTO)
                break;
            num = arr_NumElemsPuntero(lista->receptores);
        }
        i++;
    }
    return algunoAtendio;
}

void listarcp_enviaEvento2(Componente_t *comp, ListaReceptores_t *lista, void *evt,
                           listarcp_lanza_t lanza, UBBOOL *atendido)
{
    vst_assert_no_null(lanza);
    UBBOOL algunoAtendio = FALSO;
    if (lista != NULL && arr_NumElemsPuntero(lista->receptores) > 0)
        algunoAtendio = i_despacha(comp, lista, evt, lanza);
    if (atendido != NULL)
        *atendido = algunoAtendio;
}
