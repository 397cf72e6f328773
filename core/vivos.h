/* The live set: the components that exist, as an open-addressing hash set of
 * their addresses. A lookup reads one or two adjacent slots of one array and
 * never the record itself, so asking about a released component is safe and
 * a lookup in a large tree costs about one cache miss. */
#ifndef VESTROL_CORE_VIVOS_H
#define VESTROL_CORE_VIVOS_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

void vivos_anade(const Componente_t *comp);
void vivos_quita(const Componente_t *comp);

/* The last component found alive is kept (NULL or a live component: removing
 * it from the set clears it), so that asking again about it, as a dispatch
 * does before each receiver, needs no search. */
extern const Componente_t *vivos_nousar_ultimo;
UBBOOL vivos_nousar_busca(const Componente_t *comp);

static inline UBBOOL vivos_contiene(const Componente_t *comp)
{
    if (comp != NULL && comp == vivos_nousar_ultimo)
        return CIERTO;
    return vivos_nousar_busca(comp);
}

/* A watch on one component's life for the length of a dispatch, kept on the
 * dispatcher's stack: `vivo` is CIERTO from vivos_vigila while the component
 * stays in the set; vivos_quita clears it in every watch of the component, so
 * asking costs one load and never reads the record. Watches nest (a handler
 * may dispatch again) and end in the reverse order. */
typedef struct vivos_vigia_t {
    const Componente_t *comp;
    UBBOOL vivo;
    struct vivos_vigia_t *anterior;
} vivos_vigia_t;

/* The watches in progress, the innermost first; vivos_quita walks them. */
extern vivos_vigia_t *vivos_nousar_vigias;
void vivos_nousar_quita_vigia(vivos_vigia_t *vigia);

/* Inline, since a dispatch starts and ends a watch on every event. */
static inline void vivos_vigila(vivos_vigia_t *vigia, const Componente_t *comp)
{
    vigia->comp = comp;
    vigia->vivo = vivos_contiene(comp);
    vigia->anterior = vivos_nousar_vigias;
    vivos_nousar_vigias = vigia;
}

static inline void vivos_deja_de_vigilar(vivos_vigia_t *vigia)
{
    if (vivos_nousar_vigias == vigia)
        vivos_nousar_vigias = vigia->anterior;
    else
        vivos_nousar_quita_vigia(vigia);
}

UB_END_C

#endif
