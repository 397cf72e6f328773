// Check boxes of lines.
#define VST_LUGAR "ltselec (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Drives the check boxes of lines through three callbacks: one tells whether a line has a box and
// its state, the others tick and untick it. They are stored in one form, plain or datextra, with
// the flag hay_elementos_seleccionables turned on. Callers read the flag first, since every line
// operation asserts it. The state of the boxes is not kept in the record.
ltselec_t *ltselec_nousar_crea_seleccionable(ltselec_es_seleccionable_t es_seleccionable, ltselec_cambia_t selecciona,
                                             ltselec_cambia_t deselecciona)
{
    lt_valida_grupo(CIERTO, { LT_CB(es_seleccionable), LT_CB(selecciona), LT_CB(deselecciona) }, {}, VST_LUGAR, __LINE__);
    ltselec_t *selec = lt_crea<ltselec_t>();
    selec->hay_elementos_seleccionables = CIERTO;
    selec->es_seleccionable = es_seleccionable;
    selec->selecciona = selecciona;
    selec->deselecciona = deselecciona;
    return selec;
}

// The empty first list tells lt_valida_grupo that no plain callbacks come with these, and their
// fields stay unset.
ltselec_t *ltselec_nousar_crea_seleccionable_datextra(ltselec_es_seleccionable_datextra_t es_seleccionable_datextra,
                                                      ltselec_cambia_datextra_t selecciona_datextra,
                                                      ltselec_cambia_datextra_t deselecciona_datextra)
{
    lt_valida_grupo(CIERTO, {}, { LT_CB(es_seleccionable_datextra), LT_CB(selecciona_datextra), LT_CB(deselecciona_datextra) },
                    VST_LUGAR, __LINE__);
    ltselec_t *selec = lt_crea<ltselec_t>();
    selec->hay_elementos_seleccionables = CIERTO;
    selec->es_seleccionable_datextra = es_seleccionable_datextra;
    selec->selecciona_datextra = selecciona_datextra;
    selec->deselecciona_datextra = deselecciona_datextra;
    return selec;
}

// Without the flag, the list has no boxes at all; asking about a single line of it fails an
// assertion instead of answering FALSO.
ltselec_t *ltselec_nousar_crea_no_seleccionable(void)
{
    return lt_crea<ltselec_t>();
}

void ltselec_destruye(ltselec_t **selec)
{
    LT_DESTRUYE(selec, ltselec_t);
}

UBBOOL ltselec_hay_elementos_seleccionables(const ltselec_t *selec)
{
    vst_assert_no_null(selec);
    return selec->hay_elementos_seleccionables;
}

// Two answers come back: the result says whether the line can be ticked, and seleccionado, left
// for the callback to fill, whether it is.
UBBOOL ltselec_es_seleccionable(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                UBBOOL *seleccionado)
{
    vst_assert_no_null(selec);
    LT_ASSERT_FLAG(selec, hay_elementos_seleccionables);
    return LT_LLAMA(selec, es_seleccionable, dato, datextra, modo_insercion, linea, seleccionado);
}

// Does not ask es_seleccionable about the line first, so the caller has to.
void ltselec_selecciona(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(selec);
    LT_ASSERT_FLAG(selec, hay_elementos_seleccionables);
    LT_LLAMA(selec, selecciona, dato, datextra, modo_insercion, linea);
}

// A callback of its own, not a toggle, so the caller must know which of the two changes it wants.
void ltselec_deselecciona(const ltselec_t *selec, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(selec);
    LT_ASSERT_FLAG(selec, hay_elementos_seleccionables);
    LT_LLAMA(selec, deselecciona, dato, datextra, modo_insercion, linea);
}
