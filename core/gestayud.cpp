// Bundles a component with three callbacks and answers help queries by forwarding to them. Each
// query first checks that the record is complete, then calls the matching callback with the stored
// component as its first argument. The record keeps the component pointer as given and destroying
// it releases only the record, so the component must outlive the last query.
#define VST_LUGAR "gestayud (VESTROL.DLL)"
#include <vestrol/gestayud.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct gestayud_t {
    Componente_t *comp;
    gestayud_ayudaZonas_t ayudaZonas;
    gestayud_ayudaTexto_t ayudaTexto;
    gestayud_hayAyudaParticular_t hayAyudaParticular;
};

static void i_integridad(const gestayud_t *gestayud)
{
    vst_assert_no_null(gestayud);
    vst_assert_no_null(gestayud->comp);
    vst_assert(gestayud->ayudaZonas != NULL);
    vst_assert(gestayud->ayudaTexto != NULL);
    vst_assert(gestayud->hayAyudaParticular != NULL);
}

gestayud_t *gestayud_crea(Componente_t *comp, gestayud_ayudaZonas_t ayudaZonas, gestayud_ayudaTexto_t ayudaTexto,
                          gestayud_hayAyudaParticular_t hayAyudaParticular)
{
    gestayud_t nuevo = {comp, ayudaZonas, ayudaTexto, hayAyudaParticular};
    // Checked while still on the stack, so a null argument is caught before anything is allocated.
    i_integridad(&nuevo);
    gestayud_t *gestayud = UBIXSPY_MALLOC(gestayud_t);
    *gestayud = nuevo;
    return gestayud;
}

void gestayud_destruye(gestayud_t **gestayud)
{
    vst_assert_no_null(gestayud);
    i_integridad(*gestayud);
    UBIXSPY_FREE(gestayud, gestayud_t);
}

wchar_t *gestayud_dameTextoAyuda(const gestayud_t *gestayud, ublong *x, ublong *y, ubulong *indice)
{
    i_integridad(gestayud);
    return gestayud->ayudaTexto(gestayud->comp, x, y, indice);
}

ArrPuntero *gestayud_zonasAyuda(const gestayud_t *gestayud)
{
    i_integridad(gestayud);
    return gestayud->ayudaZonas(gestayud->comp);
}

UBBOOL gestayud_hayAyudaParticular(const gestayud_t *gestayud)
{
    i_integridad(gestayud);
    return gestayud->hayAyudaParticular(gestayud->comp);
}
