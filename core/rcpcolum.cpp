// Wraps one column-click function in a heap record, with no user data, and calls it with the list
// and the column number.
#define VST_LUGAR "rcpcolum (VESTROL.DLL)"
#include <vestrol/rcpcolum.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ReceptorColumna_t {
    rcpcolum_alHacerClick_t alHacerClick;
};

ReceptorColumna_t *rcpcolum_crea(rcpcolum_alHacerClick_t alHacerClick)
{
    // A receiver without a function is refused here, and rcpcolum_lanza relies on it being set.
    vst_assert(alHacerClick != NULL);
    ReceptorColumna_t *rcp = UBIXSPY_MALLOC(ReceptorColumna_t);
    rcp->alHacerClick = alHacerClick;
    return rcp;
}

void rcpcolum_destruye(ReceptorColumna_t **rcp)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(*rcp);
    UBIXSPY_FREE(rcp, ReceptorColumna_t);
}

void rcpcolum_lanza(ReceptorColumna_t *rcp, Lista_t *lista, ubulong columna)
{
    vst_assert_no_null(rcp);
    vst_assert_no_null(rcp->alHacerClick);
    rcp->alHacerClick(lista, columna);
}
