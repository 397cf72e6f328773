// Correctness of lines and the message of an incorrect one.
#define VST_LUGAR "ltcorrec (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

#include <companions/ubixstr.h>

// Builds and queries the record that lets a list tell correct lines from incorrect ones through
// application callbacks. A creator stores the callbacks and turns hay_elementos_correc on, or
// leaves a bare record with it off. Callers should read that flag first, because the two line
// queries assert it before they forward to the stored callback. Messages come out as wide text
// whichever form produced them.
ltcorrec_t *ltcorrec_nousar_crea(ltcorrec_es_correcta_t es_linea_correcta, ltcorrec_mensaje_t mensaje_linea_incorrecta)
{
    lt_valida_dados({ LT_CB(es_linea_correcta), LT_CB(mensaje_linea_incorrecta) }, VST_LUGAR, __LINE__);
    ltcorrec_t *correc = lt_crea<ltcorrec_t>();
    correc->hay_elementos_correc = CIERTO;
    correc->es_linea_correcta = es_linea_correcta;
    correc->mensaje_linea_incorrecta = mensaje_linea_incorrecta;
    return correc;
}

ltcorrec_t *ltcorrec_nousar_crea_datextra(ltcorrec_es_correcta_datextra_t es_linea_correcta_datextra,
                                          ltcorrec_mensaje_datextra_t mensaje_linea_incorrecta_datextra,
                                          ltcorrec_mensaje_datextra_u_t mensaje_linea_incorrecta_datextra_u)
{
    lt_valida_dados({ LT_CB(es_linea_correcta_datextra) }, VST_LUGAR, __LINE__);
    // Exactly one message form must be given: none compares 0 != 0 and both compare 1 != 1, so
    // each fails, while one alone gives 1 != 0 and passes.
    vst_assert((mensaje_linea_incorrecta_datextra != NULL) != (mensaje_linea_incorrecta_datextra_u != NULL));
    ltcorrec_t *correc = lt_crea<ltcorrec_t>();
    correc->hay_elementos_correc = CIERTO;
    correc->es_linea_correcta_datextra = es_linea_correcta_datextra;
    correc->mensaje_linea_incorrecta_datextra = mensaje_linea_incorrecta_datextra;
    correc->mensaje_linea_incorrecta_datextra_u = mensaje_linea_incorrecta_datextra_u;
    return correc;
}

// Sets nothing itself, so it relies on lt_crea handing back a record with the flag FALSO.
ltcorrec_t *ltcorrec_nousar_crea_sin_correc(void)
{
    return lt_crea<ltcorrec_t>();
}

void ltcorrec_destruye(ltcorrec_t **correc)
{
    LT_DESTRUYE(correc, ltcorrec_t);
}

UBBOOL ltcorrec_hay_elementos_correc(const ltcorrec_t *correc)
{
    vst_assert_no_null(correc);
    return correc->hay_elementos_correc;
}

UBBOOL ltcorrec_es_linea_correcta(const ltcorrec_t *correc, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(correc);
    LT_ASSERT_FLAG(correc, hay_elementos_correc);
    return LT_LLAMA(correc, es_linea_correcta, dato, datextra, modo_insercion, linea);
}

wchar_t *ltcorrec_mensaje_linea_incorrecta(const ltcorrec_t *correc, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(correc);
    LT_ASSERT_FLAG(correc, hay_elementos_correc);
    if (correc->mensaje_linea_incorrecta != nullptr)
        return correc->mensaje_linea_incorrecta(dato, modo_insercion, linea);
    if (correc->mensaje_linea_incorrecta_datextra != nullptr) {
        char *mensaje = correc->mensaje_linea_incorrecta_datextra(dato, datextra, modo_insercion, linea);
        // This form answers in ANSI, so the text is converted first and the original destroyed
        // afterwards. A null message becomes an empty wide string.
        wchar_t *mensaje_u = utunicode_ANSI_a_UNICODE(mensaje != nullptr ? mensaje : "");
        ubixstr_destruye(&mensaje);
        return mensaje_u;
    }
    // With both other forms null, the creator's check leaves this one as the form that must be
    // set.
    vst_assert_no_null(correc->mensaje_linea_incorrecta_datextra_u);
    return correc->mensaje_linea_incorrecta_datextra_u(dato, datextra, modo_insercion, linea);
}
