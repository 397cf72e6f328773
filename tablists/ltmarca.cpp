// The document's current line.
#define VST_LUGAR "ltmarca (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Reads and changes the current line kept by the document, through a pair of callbacks stored in
// one form. The flag marcable says whether the pair exists. Both operations accept a record
// without it, so callers can use them on any list without asking first.
ltmarca_t *ltmarca_nousar_crea_marcable(ltmarca_linea_marcada_t linea_marcada, ltmarca_marca_t marca_linea)
{
    lt_valida_grupo(CIERTO, { LT_CB(linea_marcada), LT_CB(marca_linea) }, {}, VST_LUGAR, __LINE__);
    ltmarca_t *marca = lt_crea<ltmarca_t>();
    marca->marcable = CIERTO;
    marca->linea_marcada = linea_marcada;
    marca->marca_linea = marca_linea;
    return marca;
}

ltmarca_t *ltmarca_nousar_crea_marcable_datextra(ltmarca_linea_marcada_datextra_t linea_marcada_datextra,
                                                 ltmarca_marca_datextra_t marca_linea_datextra)
{
    lt_valida_grupo(CIERTO, {}, { LT_CB(linea_marcada_datextra), LT_CB(marca_linea_datextra) }, VST_LUGAR, __LINE__);
    ltmarca_t *marca = lt_crea<ltmarca_t>();
    marca->marcable = CIERTO;
    marca->linea_marcada_datextra = linea_marcada_datextra;
    marca->marca_linea_datextra = marca_linea_datextra;
    return marca;
}

ltmarca_t *ltmarca_nousar_crea_no_marcable(void)
{
    return lt_crea<ltmarca_t>();
}

void ltmarca_destruye(ltmarca_t **marca)
{
    LT_DESTRUYE(marca, ltmarca_t);
}

ubulong ltmarca_linea_marcada(const ltmarca_t *marca, void *dato, void *datextra, UBBOOL modo_insercion)
{
    vst_assert_no_null(marca);
    // A record that cannot be marked reports 0 as its marked line, without calling the
    // application.
    if (marca->marcable == FALSO)
        return 0;
    return LT_LLAMA(marca, linea_marcada, dato, datextra, modo_insercion);
}

void ltmarca_marca_linea(const ltmarca_t *marca, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, UBBOOL *cambios)
{
    vst_assert_no_null(marca);
    if (marca->marcable == FALSO) {
        // The pointer is checked here because this branch writes through it: FALSO tells the
        // caller that nothing moved.
        vst_assert_no_null(cambios);
        *cambios = FALSO;
        return;
    }
    // Here cambios is passed on as it came, and setting it is left to the callback.
    LT_LLAMA(marca, marca_linea, dato, datextra, modo_insercion, linea, cambios);
}
