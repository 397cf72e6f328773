// Folding lines.
#define VST_LUGAR "ltdesple (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Keeps the callbacks that fold and unfold lines and forwards each request to them. A record is
// filled with four callbacks of one form, plain or datextra, or left bare for lists that do not
// fold. The flag hay_elementos_desplegables separates the two cases: callers read it first, and
// the line operations assert it. No folding state is kept here; it is the callbacks that answer
// for a line and change it.
ltdesple_t *ltdesple_nousar_crea_desplegable(ltdesple_es_plegable_t es_plegable_desplegable, ltdesple_padres_t anyade_padres_en_arbol,
                                             ltdesple_cambia_t despliega, ltdesple_cambia_t pliega)
{
    lt_valida_grupo(CIERTO, { LT_CB(es_plegable_desplegable), LT_CB(anyade_padres_en_arbol), LT_CB(despliega), LT_CB(pliega) },
                    {}, VST_LUGAR, __LINE__);
    ltdesple_t *desple = lt_crea<ltdesple_t>();
    desple->hay_elementos_desplegables = CIERTO;
    desple->es_plegable_desplegable = es_plegable_desplegable;
    desple->anyade_padres_en_arbol = anyade_padres_en_arbol;
    desple->despliega = despliega;
    desple->pliega = pliega;
    return desple;
}

// Same record as the plain creator, but the callbacks go in the second list of lt_valida_grupo and
// into the _datextra fields. The plain fields stay unset, which is how a later call can tell the
// forms apart.
ltdesple_t *ltdesple_nousar_crea_desplegable_datextra(ltdesple_es_plegable_datextra_t es_plegable_desplegable_datextra,
                                                      ltdesple_padres_datextra_t anyade_padres_en_arbol_datextra,
                                                      ltdesple_cambia_datextra_t despliega_datextra,
                                                      ltdesple_cambia_datextra_t pliega_datextra)
{
    lt_valida_grupo(CIERTO, {},
                    { LT_CB(es_plegable_desplegable_datextra), LT_CB(anyade_padres_en_arbol_datextra),
                      LT_CB(despliega_datextra), LT_CB(pliega_datextra) },
                    VST_LUGAR, __LINE__);
    ltdesple_t *desple = lt_crea<ltdesple_t>();
    desple->hay_elementos_desplegables = CIERTO;
    desple->es_plegable_desplegable_datextra = es_plegable_desplegable_datextra;
    desple->anyade_padres_en_arbol_datextra = anyade_padres_en_arbol_datextra;
    desple->despliega_datextra = despliega_datextra;
    desple->pliega_datextra = pliega_datextra;
    return desple;
}

// The flag is not turned on here, so such a record may be asked
// ltdesple_hay_elementos_desplegables but none of the line operations.
ltdesple_t *ltdesple_nousar_crea_no_desplegable(void)
{
    return lt_crea<ltdesple_t>();
}

void ltdesple_destruye(ltdesple_t **desple)
{
    LT_DESTRUYE(desple, ltdesple_t);
}

UBBOOL ltdesple_hay_elementos_desplegables(const ltdesple_t *desple)
{
    vst_assert_no_null(desple);
    return desple->hay_elementos_desplegables;
}

// The two output pointers go to the callback unchecked and are not given a value here, so what
// they hold afterwards is up to the callback.
UBBOOL ltdesple_es_plegable_desplegable(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                        UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar)
{
    vst_assert_no_null(desple);
    LT_ASSERT_FLAG(desple, hay_elementos_desplegables);
    return LT_LLAMA(desple, es_plegable_desplegable, dato, datextra, modo_insercion, linea, se_puede_desplegar, se_puede_plegar);
}

ArrULong *ltdesple_anyade_padres_en_arbol(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(desple);
    LT_ASSERT_FLAG(desple, hay_elementos_desplegables);
    // The array is created here with size 0 and the callback receives it to add to. Nothing in the
    // record keeps it, so it passes to the caller, who has to destroy it, also when no parent was
    // added.
    ArrULong *padres = arr_CreaULong(0);
    LT_LLAMA(desple, anyade_padres_en_arbol, dato, datextra, padres, (ubulong)0, modo_insercion, linea);
    return padres;
}

void ltdesple_despliega(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(desple);
    LT_ASSERT_FLAG(desple, hay_elementos_desplegables);
    LT_LLAMA(desple, despliega, dato, datextra, modo_insercion, linea);
}

void ltdesple_pliega(const ltdesple_t *desple, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(desple);
    LT_ASSERT_FLAG(desple, hay_elementos_desplegables);
    LT_LLAMA(desple, pliega, dato, datextra, modo_insercion, linea);
}
