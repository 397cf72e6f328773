/* Associated data of panels: the working copies a panel keeps of its
 * caller's data and the data-management function that puts them back into
 * the caller's variables at acceptance.
 *
 * The record is made with the panel's first associated datum and freed with
 * the panel: each working copy with its own destroy function; the caller's
 * variables are never touched then. Its shown flag goes from FALSO to CIERTO
 * the first time the panel is shown and stays: a caller's variable that is
 * empty receives a datum only from a panel the user has seen. */
#define VST_LUGAR "panel (VESTROL.DLL)"
#include <vestrol/panel.h>
#include "layout/panel.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>

/* One associated datum. */
typedef struct i_item_asociado_t {
    panel_copiaDato_t copiaDato;
    panel_borraDato_t borraDato;
    // May be NULL. The datum then counts as changed at every acceptance that finds something in
    // the caller's variable.
    panel_comparaDato_t compara;
    // Address of the caller's variable, not of its datum. It is read and written at acceptance, so
    // the variable must stay valid for as long as i_gestion_dato can run.
    void **datoOriginal;
    // Owned by this record. The same pointer is returned to whoever made the associated datum, who
    // may work on it but must not destroy it.
    void *copia;
} i_item_asociado_t;

struct panel_datos_asociados_t {
    ArrPuntero *items;
    UBBOOL mostrado;
};

// Destroys one element of the items array. A NULL working copy, which a creation function may have
// returned, is skipped so that borraDato is not called for it.
static void i_destruye_item_asociado(void **item)
{
    i_item_asociado_t *asociado = (i_item_asociado_t *)*item;
    vst_assert_no_null(asociado);
    if (asociado->copia != NULL)
        asociado->borraDato(&asociado->copia);
    UBIXSPY_FREE(item, i_item_asociado_t);
}

// The items go first because the array is reached through the record. *datos must not be NULL, so
// a panel that never had an associated datum must be told apart by the caller.
void panel_nousar_destruyeDatosAsociados(panel_datos_asociados_t **datos)
{
    vst_assert_no_null(*datos);
    arr_nousar_DestruyeEstructuras(&(*datos)->items, i_destruye_item_asociado);
    UBIXSPY_FREE(datos, panel_datos_asociados_t);
}

static panel_datos_asociados_t *i_datos_asociados(void *datos)
{
    vst_assert_no_null(datos);
    return (panel_datos_asociados_t *)datos;
}

static void i_marca_mostrado(EventoComp_t *evt, void *dato)
{
    panel_datos_asociados_t *asociados = NULL;
    // The parameter carries the record's address, not the record. It was stored as one
    // pointer-sized value, so it is read from position 0 with that same size.
    ubixspy_parametro_lee(dato, 0, &asociados, sizeof(asociados));
    vst_assert_no_null(asociados);
    asociados->mostrado = CIERTO;
}

// Returns CIERTO if at least one caller's variable was written. Example with three data on a panel
// never shown: the first compares equal and is skipped, the second differs and is replaced, the
// third has an empty variable and stays empty; the result is CIERTO because of the second alone.
static UBBOOL i_gestion_dato(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    panel_datos_asociados_t *asociados = i_datos_asociados(datos);
    UBBOOL cambiado = FALSO;
    ubulong num = arr_NumElemsPuntero(asociados->items);
    for (ubulong i = 0; i < num; i++) {
        i_item_asociado_t *item_asociado = arr_GetPunteroST(asociados->items, i, i_item_asociado_t);
        vst_assert_no_null(item_asociado->copiaDato);
        vst_assert_no_null(item_asociado->borraDato);
        void **original = item_asociado->datoOriginal;
        if (*original != NULL) {
            if (item_asociado->compara != NULL &&
                item_asociado->compara(*original, item_asociado->copia) == CIERTO)
                continue;
            // The new datum is made from the working copy, so the old one can be destroyed first.
            // The caller gets a copy of its own and the panel keeps the working copy, so a later
            // acceptance can repeat these steps.
            item_asociado->borraDato(original);
            *original = item_asociado->copiaDato(item_asociado->copia);
            cambiado = CIERTO;
        } else if (asociados->mostrado == CIERTO) {
            *original = item_asociado->copiaDato(item_asociado->copia);
            cambiado = CIERTO;
        }
    }
    return cambiado;
}

// Common end of the three creation functions. It takes ownership of copia and returns the same
// pointer.
static void *i_anade_dato_asociado(Panel_t *panel, void **datoOriginal, void *copia, panel_copiaDato_t copiaDato,
                                   panel_borraDato_t borraDato, panel_comparaDato_t compara)
{
    // The record, the data-management function and the receiver are set up once, with the first
    // datum. Later data are only appended, so they share one shown flag and one pass of
    // i_gestion_dato.
    if (panel->datoAsoc == NULL) {
        panel_datos_asociados_t *asociados = UBIXSPY_MALLOC(panel_datos_asociados_t);
        asociados->items = arr_CreaPuntero(0);
        asociados->mostrado = FALSO;
        panel->datoAsoc = asociados;
        comp_nousar_setGestionDato(panel->comp, i_gestion_dato, asociados);
        comp_anadeReceptorComp(panel->comp, rcpcomp_creaConDato(EVTCOMP_MOSTRADO, i_marca_mostrado,
                                                                 ubixspy_parametro(1, sizeof(asociados), &asociados)));
    }
    i_item_asociado_t *item = UBIXSPY_MALLOC(i_item_asociado_t);
    item->copiaDato = copiaDato;
    item->borraDato = borraDato;
    item->compara = compara;
    item->datoOriginal = datoOriginal;
    item->copia = copia;
    arr_AppendPuntero(panel->datoAsoc->items, item);
    return copia;
}

// The working copy starts as a copy of the caller's datum or, if the variable is empty, as a
// default one. The variable itself is not written here.
void *nousar_CreaDatoAsociado(Panel_t *panel, void **datoOriginal, panel_creaDato_t creaDatoDefecto,
                              panel_copiaDato_t copiaDato, panel_borraDato_t borraDato, panel_comparaDato_t compara)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(datoOriginal);
    vst_assert_no_null(copiaDato);
    vst_assert_no_null(borraDato);
    void *copia;
    if (*datoOriginal != NULL) {
        copia = copiaDato(*datoOriginal);
    } else {
        // Checked only on this branch: a caller whose variable already holds a datum may pass
        // NULL.
        vst_assert_no_null(creaDatoDefecto);
        copia = creaDatoDefecto();
    }
    return i_anade_dato_asociado(panel, datoOriginal, copia, copiaDato, borraDato, compara);
}

void *nousar_CreaDatoAsociadoCon1DatoExtra(Panel_t *panel, void **datoOriginal, panel_creaDatoCon1DatoExtra_t creaDato,
                                           panel_copiaDato_t copiaDato, panel_borraDato_t borraDato,
                                           panel_comparaDato_t compara, void *extra)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(datoOriginal);
    vst_assert_no_null(copiaDato);
    vst_assert_no_null(borraDato);
    void *copia;
    if (*datoOriginal != NULL) {
        copia = copiaDato(*datoOriginal);
    } else {
        vst_assert_no_null(creaDato);
        // The extra value goes straight to the creation function and is not kept in the record.
        copia = creaDato(extra);
    }
    return i_anade_dato_asociado(panel, datoOriginal, copia, copiaDato, borraDato, compara);
}

void *nousar_CreaDatoAsociadoCon2DatosExtra(Panel_t *panel, void **datoOriginal,
                                            panel_creaDatoCon2DatosExtra_t creaDato, panel_copiaDato_t copiaDato,
                                            panel_borraDato_t borraDato, panel_comparaDato_t compara, void *extra1,
                                            void *extra2)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(datoOriginal);
    vst_assert_no_null(copiaDato);
    vst_assert_no_null(borraDato);
    void *copia;
    if (*datoOriginal != NULL) {
        copia = copiaDato(*datoOriginal);
    } else {
        vst_assert_no_null(creaDato);
        copia = creaDato(extra1, extra2);
    }
    return i_anade_dato_asociado(panel, datoOriginal, copia, copiaDato, borraDato, compara);
}
