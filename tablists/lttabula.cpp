// Tab levels of lines. numero_tabuladores is given in exactly one form
// whatever the flag; the flag governs the other four callbacks.
#define VST_LUGAR "lttabula (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Builds and dispatches the callback table that tells how many tab levels a line has and, if
// wanted, moves the line right or left. Four constructors settle two choices at once: whether
// lines can be tabbed, and whether the callbacks receive datextra besides dato. Each fills just
// the fields of its own form and relies on lt_crea to hand over the others empty. Queries pass
// both data to LT_LLAMA with the callback's plain name, so callers need not know the form. Ask the
// puede functions before moving a line, since the moving functions assert se_puede_tabular.
lttabula_t *lttabula_nousar_crea_no_tabulable(lttabula_numero_t numero_tabuladores)
{
    vst_assert_no_null(numero_tabuladores);
    lttabula_t *tabula = lt_crea<lttabula_t>();
    tabula->numero_tabuladores = numero_tabuladores;
    return tabula;
}

// se_puede_tabular stays as lt_crea gives it, so the puede functions answer FALSO without reaching
// a callback.
lttabula_t *lttabula_nousar_crea_no_tabulable_datextra(lttabula_numero_datextra_t numero_tabuladores_datextra)
{
    vst_assert_no_null(numero_tabuladores_datextra);
    lttabula_t *tabula = lt_crea<lttabula_t>();
    tabula->numero_tabuladores_datextra = numero_tabuladores_datextra;
    return tabula;
}

lttabula_t *lttabula_nousar_crea_tabulable(lttabula_numero_t numero_tabuladores, lttabula_puede_t puede_tabular_derecha,
                                           lttabula_puede_t puede_tabular_izquierda, lttabula_cambia_t tabula_derecha,
                                           lttabula_cambia_t tabula_izquierda)
{
    vst_assert_no_null(numero_tabuladores);
    // The four callbacks go in the first list and the second stays empty; numero_tabuladores has
    // its own assert because tables without tabbing need it too. A new movement callback has to be
    // added to this list as well as to the assignments below.
    lt_valida_grupo(CIERTO, { LT_CB(puede_tabular_derecha), LT_CB(puede_tabular_izquierda), LT_CB(tabula_derecha),
                              LT_CB(tabula_izquierda) },
                    {}, VST_LUGAR, __LINE__);
    lttabula_t *tabula = lt_crea<lttabula_t>();
    tabula->se_puede_tabular = CIERTO;
    tabula->numero_tabuladores = numero_tabuladores;
    tabula->puede_tabular_derecha = puede_tabular_derecha;
    tabula->puede_tabular_izquierda = puede_tabular_izquierda;
    tabula->tabula_derecha = tabula_derecha;
    tabula->tabula_izquierda = tabula_izquierda;
    return tabula;
}

lttabula_t *lttabula_nousar_crea_tabulable_datextra(lttabula_numero_datextra_t numero_tabuladores_datextra,
                                                    lttabula_puede_datextra_t puede_tabular_derecha_datextra,
                                                    lttabula_puede_datextra_t puede_tabular_izquierda_datextra,
                                                    lttabula_cambia_datextra_t tabula_derecha_datextra,
                                                    lttabula_cambia_datextra_t tabula_izquierda_datextra)
{
    vst_assert_no_null(numero_tabuladores_datextra);
    // Mirror of the plain form: the first list is empty and the datextra callbacks fill the
    // second, so the two forms are not mixed in one table.
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(puede_tabular_derecha_datextra), LT_CB(puede_tabular_izquierda_datextra),
                      LT_CB(tabula_derecha_datextra), LT_CB(tabula_izquierda_datextra) },
                    VST_LUGAR, __LINE__);
    lttabula_t *tabula = lt_crea<lttabula_t>();
    tabula->se_puede_tabular = CIERTO;
    tabula->numero_tabuladores_datextra = numero_tabuladores_datextra;
    tabula->puede_tabular_derecha_datextra = puede_tabular_derecha_datextra;
    tabula->puede_tabular_izquierda_datextra = puede_tabular_izquierda_datextra;
    tabula->tabula_derecha_datextra = tabula_derecha_datextra;
    tabula->tabula_izquierda_datextra = tabula_izquierda_datextra;
    return tabula;
}

void lttabula_destruye(lttabula_t **tabula)
{
    LT_DESTRUYE(tabula, lttabula_t);
}

UBBOOL lttabula_se_puede_tabular(const lttabula_t *tabula)
{
    vst_assert_no_null(tabula);
    return tabula->se_puede_tabular;
}

ubulong lttabula_numero_tabuladores(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(tabula);
    return LT_LLAMA(tabula, numero_tabuladores, dato, datextra, modo_insercion, linea);
}

UBBOOL lttabula_puede_tabular_derecha(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(tabula);
    // A table without tabbing has no callback to ask, so the flag is tested before the dispatch
    // and the answer is a plain FALSO, not an error.
    if (tabula->se_puede_tabular == FALSO)
        return FALSO;
    return LT_LLAMA(tabula, puede_tabular_derecha, dato, datextra, modo_insercion, linea);
}

UBBOOL lttabula_puede_tabular_izquierda(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(tabula);
    if (tabula->se_puede_tabular == FALSO)
        return FALSO;
    return LT_LLAMA(tabula, puede_tabular_izquierda, dato, datextra, modo_insercion, linea);
}

void lttabula_tabula_derecha(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(tabula);
    // Moving is stricter than asking: with the flag unset this is a caller's mistake, whereas
    // lttabula_puede_tabular_derecha just returns FALSO.
    LT_ASSERT_FLAG(tabula, se_puede_tabular);
    LT_LLAMA(tabula, tabula_derecha, dato, datextra, modo_insercion, linea);
}

void lttabula_tabula_izquierda(const lttabula_t *tabula, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(tabula);
    LT_ASSERT_FLAG(tabula, se_puede_tabular);
    LT_LLAMA(tabula, tabula_izquierda, dato, datextra, modo_insercion, linea);
}
