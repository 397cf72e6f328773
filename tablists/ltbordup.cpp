// Deleting and duplicating lines.
#define VST_LUGAR "ltbordup (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Keeps the callbacks that delete and duplicate lines, and routes each request to them. A creator
// either stores one form of callbacks and raises the flag, or leaves the whole record zeroed.
// Callers must consult ltbordup_se_puede_borrar_duplicar first, because the four dispatches stop
// with an internal error unless the flag is CIERTO. After creation the record is only read, until
// ltbordup_destruye frees it.
ltbordup_t *ltbordup_nousar_crea_borrable_duplicable(ltbordup_puede_t puede_borrar, ltbordup_puede_t puede_duplicar,
                                                     ltbordup_cambia_t borra, ltbordup_cambia_t duplica)
{
    // Runs before the allocation, so a rejected group creates no record. Once puede_borrar is
    // given the other three must be too: with duplica null the error reads "(duplica) != NULL".
    lt_valida_grupo(CIERTO, { LT_CB(puede_borrar), LT_CB(puede_duplicar), LT_CB(borra), LT_CB(duplica) }, {},
                    VST_LUGAR, __LINE__);
    ltbordup_t *borrar_duplicar = lt_crea<ltbordup_t>();
    borrar_duplicar->se_puede_borrar_duplicar = CIERTO;
    borrar_duplicar->puede_borrar = puede_borrar;
    borrar_duplicar->puede_duplicar = puede_duplicar;
    borrar_duplicar->borra = borra;
    borrar_duplicar->duplica = duplica;
    return borrar_duplicar;
}

ltbordup_t *ltbordup_nousar_crea_borrable_duplicable_datextra(
        ltbordup_puede_datextra_t puede_borrar_datextra, ltbordup_puede_datextra_t puede_duplicar_datextra,
        ltbordup_cambia_datextra_t borra_datextra, ltbordup_cambia_datextra_t duplica_datextra)
{
    // The empty plain group sends lt_valida_grupo to its last branch, which demands all four
    // _datextra callbacks.
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(puede_borrar_datextra), LT_CB(puede_duplicar_datextra), LT_CB(borra_datextra),
                      LT_CB(duplica_datextra) },
                    VST_LUGAR, __LINE__);
    ltbordup_t *borrar_duplicar = lt_crea<ltbordup_t>();
    borrar_duplicar->se_puede_borrar_duplicar = CIERTO;
    borrar_duplicar->puede_borrar_datextra = puede_borrar_datextra;
    borrar_duplicar->puede_duplicar_datextra = puede_duplicar_datextra;
    borrar_duplicar->borra_datextra = borra_datextra;
    borrar_duplicar->duplica_datextra = duplica_datextra;
    return borrar_duplicar;
}

// The record stays zeroed, so no callback is stored and only the flag query and the destructor
// suit it.
ltbordup_t *ltbordup_nousar_crea_no_borrable_duplicable(void)
{
    return lt_crea<ltbordup_t>();
}

// A null argument, or one that points to null, is an internal error and not a no-op.
void ltbordup_destruye(ltbordup_t **borrar_duplicar)
{
    LT_DESTRUYE(borrar_duplicar, ltbordup_t);
}

UBBOOL ltbordup_se_puede_borrar_duplicar(const ltbordup_t *borrar_duplicar)
{
    vst_assert_no_null(borrar_duplicar);
    return borrar_duplicar->se_puede_borrar_duplicar;
}

UBBOOL ltbordup_puede_borrar(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(borrar_duplicar);
    LT_ASSERT_FLAG(borrar_duplicar, se_puede_borrar_duplicar);
    // With the plain form this becomes puede_borrar(dato, modo_insercion, linea) and datextra is
    // dropped; otherwise puede_borrar_datextra receives all four values.
    return LT_LLAMA(borrar_duplicar, puede_borrar, dato, datextra, modo_insercion, linea);
}

UBBOOL ltbordup_puede_duplicar(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(borrar_duplicar);
    LT_ASSERT_FLAG(borrar_duplicar, se_puede_borrar_duplicar);
    return LT_LLAMA(borrar_duplicar, puede_duplicar, dato, datextra, modo_insercion, linea);
}

// Does not ask puede_borrar by itself; that question is left to the caller.
void ltbordup_borra(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(borrar_duplicar);
    LT_ASSERT_FLAG(borrar_duplicar, se_puede_borrar_duplicar);
    LT_LLAMA(borrar_duplicar, borra, dato, datextra, modo_insercion, linea);
}

void ltbordup_duplica(const ltbordup_t *borrar_duplicar, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(borrar_duplicar);
    LT_ASSERT_FLAG(borrar_duplicar, se_puede_borrar_duplicar);
    LT_LLAMA(borrar_duplicar, duplica, dato, datextra, modo_insercion, linea);
}
