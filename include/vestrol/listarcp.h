/* Receiver lists: the receivers of one event family, in order of addition,
 * each at most once. The owner holds the list as a pointer that stays NULL
 * until the first receiver is added; the list owns its receivers.
 *
 * The functions ending in 2 work on untyped receivers; the macros below them
 * check the receiver, event, launcher and destroyer types, for example
 *     listarcp_anadeReceptor(&comp->receptoresAccion, rc, ReceptorAccion_t);
 *     listarcp_enviaEvento(comp, comp->receptoresAccion, evt, rcpaccion_lanza, &atendido,
 *                          ReceptorAccion_t, EventoAccion_t);
 *     listarcp_destruyeListaReceptores(&comp->receptoresAccion, rcpaccion_destruye, ReceptorAccion_t);
 * (the launcher and destroyer given to a macro must be function names). */
#ifndef VESTROL_LISTARCP_H
#define VESTROL_LISTARCP_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef UBBOOL (*listarcp_lanza_t)(void *receptor, void *evt);
typedef void (*listarcp_destruye_t)(void **receptor);
typedef UBBOOL (*listarcp_cumple_t)(const void *receptor);

/* Appends rc (required, not yet in the list); makes the list when *lista is NULL. */
VESTROL_API void listarcp_anadeReceptor2(ListaReceptores_t **lista, void *rc);
/* As listarcp_anadeReceptor2, putting rc in front. */
VESTROL_API void listarcp_nousar_anadeReceptorAlPrincipio(ListaReceptores_t **lista, void *rc);
/* Takes rc out of the list when it is there and hands it back to the caller
 * (not destroyed); nothing happens when the list does not exist or lacks it. */
VESTROL_API void listarcp_quitaReceptor2(ListaReceptores_t **lista, void *rc);
/* Destroys the receiver at indice with destruye and removes its place. */
VESTROL_API void listarcp_borraReceptor2(ListaReceptores_t *lista, ubulong indice, listarcp_destruye_t destruye);
/* When the list exists: destroys every receiver with destruye and the list,
 * and clears *lista. */
VESTROL_API void listarcp_destruyeListaReceptores2(ListaReceptores_t **lista, listarcp_destruye_t destruye);

/* CIERTO when the list exists and holds a receiver. */
VESTROL_API UBBOOL listarcp_hayReceptores2(const ListaReceptores_t *lista);
/* CIERTO when cumple answers CIERTO for some receiver (tried in order); FALSO
 * for a NULL list. */
VESTROL_API UBBOOL listarcp_nousar_hayReceptorTipo(const ListaReceptores_t *lista, listarcp_cumple_t cumple);

/* Hands evt to every receiver in turn through lanza, in order; the count is
 * read again after each receiver, so receivers appended behind the current
 * one are served (also when the last one appends them), while one put in
 * front of the running receiver waits for the next dispatch: no receiver is
 * served twice, unless it was taken out and added again behind. A removal
 * before the current position skips the receiver that moves into it. When
 * comp is given, the dispatch stops after a receiver that destroyed it (it is
 * tested before each next receiver, never after the last); it also stops
 * after a receiver that destroyed the list's owner. *atendido (when given)
 * receives CIERTO when some launcher answered CIERTO. A NULL or empty list
 * calls nothing and gives FALSO.
 *
 * Handlers may add, remove and delete receivers and destroy the list or its
 * owner: a receiver deleted or a list destroyed during a dispatch is released
 * when the outermost dispatch over that list returns, so no dispatch reads a
 * released receiver or list. */
VESTROL_API void listarcp_enviaEvento2(Componente_t *comp, ListaReceptores_t *lista, void *evt,
                                       listarcp_lanza_t lanza, UBBOOL *atendido);

UB_END_C

#define listarcp_anadeReceptor(lista, rc, T) \
    listarcp_anadeReceptor2((lista), (void *)(1 ? (rc) : (T *)0))
#define listarcp_anadeReceptorAlPrincipio(lista, rc, T) \
    listarcp_nousar_anadeReceptorAlPrincipio((lista), (void *)(1 ? (rc) : (T *)0))
#define listarcp_quitaReceptor(lista, rc, T) \
    listarcp_quitaReceptor2((lista), (void *)(1 ? (rc) : (T *)0))
#define listarcp_hayReceptores(lista, T) listarcp_hayReceptores2(lista)

#ifdef __cplusplus
/* C++ callers: adapters with the untyped signatures, so that no function is
 * called through a pointer of another type. */
template <typename T, void (*F)(T **)>
inline void listarcp_nousar_adapta_destruye(void **receptor)
{
    T *typed = static_cast<T *>(*receptor);
    F(&typed);
    *receptor = typed;
}

template <typename T, UBBOOL (*F)(const T *)>
inline UBBOOL listarcp_nousar_adapta_cumple(const void *receptor)
{
    return F(static_cast<const T *>(receptor));
}

template <typename T, typename E, UBBOOL (*F)(T *, E *)>
inline UBBOOL listarcp_nousar_adapta_lanza(void *receptor, void *evt)
{
    return F(static_cast<T *>(receptor), static_cast<E *>(evt));
}

/* The launcher handed to the dispatch for F: its adapter, or the untyped
 * launcher the library exports for F where it has one (the header of F's
 * family declares it next to F). */
template <typename T, typename E, UBBOOL (*F)(T *, E *)>
inline listarcp_lanza_t listarcp_nousar_lanzador()
{
    return &listarcp_nousar_adapta_lanza<T, E, F>;
}

#define listarcp_borraReceptor(lista, indice, destruye, T) \
    listarcp_borraReceptor2((lista), (indice), &listarcp_nousar_adapta_destruye<T, destruye>)
#define listarcp_destruyeListaReceptores(lista, destruye, T) \
    listarcp_destruyeListaReceptores2((lista), &listarcp_nousar_adapta_destruye<T, destruye>)
#define listarcp_hayReceptorTipo(lista, cumple, T) \
    listarcp_nousar_hayReceptorTipo((lista), &listarcp_nousar_adapta_cumple<T, cumple>)
#define listarcp_enviaEvento(comp, lista, evt, lanza, atendido, T, E) \
    listarcp_enviaEvento2((comp), (lista), static_cast<E *>(evt), \
                          listarcp_nousar_lanzador<T, E, lanza>(), (atendido))
#else
#define listarcp_borraReceptor(lista, indice, destruye, T) \
    listarcp_borraReceptor2((lista), (indice), \
                            (listarcp_destruye_t)(1 ? (destruye) : (void (*)(T **))0))
#define listarcp_destruyeListaReceptores(lista, destruye, T) \
    listarcp_destruyeListaReceptores2((lista), (listarcp_destruye_t)(1 ? (destruye) : (void (*)(T **))0))
#define listarcp_hayReceptorTipo(lista, cumple, T) \
    listarcp_nousar_hayReceptorTipo((lista), (listarcp_cumple_t)(1 ? (cumple) : (UBBOOL (*)(const T *))0))
#define listarcp_enviaEvento(comp, lista, evt, lanza, atendido, T, E) \
    listarcp_enviaEvento2((comp), (lista), (void *)(1 ? (evt) : (E *)0), \
                          (listarcp_lanza_t)(1 ? (lanza) : (UBBOOL (*)(T *, E *))0), (atendido))
#endif

#endif
