// Comparison of two documents: the application's iguales, or the bytes that
// its graba writes for each of them to memory.
#define VST_LUGAR "ltcompar (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

#include <companions/fichmem.h>

// Decides whether two documents are equal in one of two ways, fixed by the creator used, since
// each stores its one callback and leaves the other null. With graba, both documents are written
// to memory and the results compared, so a difference that graba does not write goes unnoticed.
ltcompar_t *ltcompar_nousar_crea_compara_con_ubixsave(ltcompar_graba_t graba)
{
    vst_assert_no_null(graba);
    ltcompar_t *compara = lt_crea<ltcompar_t>();
    compara->graba = graba;
    return compara;
}

ltcompar_t *ltcompar_nousar_crea_compara_con_iguales(ltcompar_iguales_t iguales)
{
    vst_assert_no_null(iguales);
    ltcompar_t *compara = lt_crea<ltcompar_t>();
    compara->iguales = iguales;
    return compara;
}

void ltcompar_destruye(ltcompar_t **compara)
{
    LT_DESTRUYE(compara, ltcompar_t);
}

// The stream is closed only after graba has written, and closing it yields the fichmem_t, which
// the caller must destroy.
static fichmem_t *i_graba_en_memoria(ltcompar_graba_t graba, const void *dato)
{
    ubixsave_t *salida = ubixsave_fichmem_para_escritura();
    graba(dato, salida);
    return ubixsave_cierra_fichmem_para_escritura(&salida);
}

UBBOOL ltcompar_son_iguales(const ltcompar_t *compara, const void *dato1, const void *dato2)
{
    vst_assert_no_null(compara);
    if (compara->iguales != nullptr)
        return compara->iguales(dato1, dato2);
    vst_assert_no_null(compara->graba);
    fichmem_t *fichmem1 = i_graba_en_memoria(compara->graba, dato1);
    fichmem_t *fichmem2 = i_graba_en_memoria(compara->graba, dato2);
    // The result is kept in a variable because both memory files are destroyed before returning.
    UBBOOL iguales = fichmem_sonIguales(fichmem1, fichmem2);
    fichmem_destruye(&fichmem1);
    fichmem_destruye(&fichmem2);
    return iguales;
}
