/* Component-distribution companion stand-in: position records in a pointer
 * array owned by the caller. */
#define VST_LUGAR "distcomp (VESTROL.DLL)"
#include "layout/distcomp.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

// Keeps the position, anchor and size source of pinned elements, as heap records whose pointers
// sit in an array the caller supplies. Both add functions go through i_crea for the common fields
// and then settle the size source: conTamanyo selects between the stored width and height and a
// call to funcionDimension. Reading a size follows that flag. Destroying a record frees the record
// alone; the element it points to is left untouched.
struct distcomp_t {
    double x, y;
    UBBOOL conTamanyo;
    double ancho, alto;
    distcomp_funcionDimension_t funcionDimension;
    void *elemento;
    ubulong anclaje;
};

static distcomp_t *i_crea(double x, double y, void *elemento, ubulong anclaje)
{
    distcomp_t *registro = UBIXSPY_CALLOC(1, distcomp_t);
    registro->x = x;
    registro->y = y;
    registro->elemento = elemento;
    registro->anclaje = anclaje;
    return registro;
}

void distcomp_anyade(ArrPuntero *posiciones, double x, double y, distcomp_funcionDimension_t funcionDimension,
                     void *elemento, ubulong anclaje)
{
    vst_assert_no_null(posiciones);
    // Required here because distcomp_getDimPreferida calls it for a record without a size of its
    // own.
    vst_assert_no_null(funcionDimension);
    distcomp_t *registro = i_crea(x, y, elemento, anclaje);
    registro->conTamanyo = FALSO;
    registro->funcionDimension = funcionDimension;
    arr_AppendPunteroConTipo(posiciones, registro, distcomp_t);
}

void distcomp_anyadeConTamanyo(ArrPuntero *posiciones, double x, double y, double ancho, double alto, void *elemento,
                               ubulong anclaje)
{
    vst_assert_no_null(posiciones);
    distcomp_t *registro = i_crea(x, y, elemento, anclaje);
    registro->conTamanyo = CIERTO;
    registro->ancho = ancho;
    registro->alto = alto;
    arr_AppendPunteroConTipo(posiciones, registro, distcomp_t);
}

UBBOOL distcomp_quita(ArrPuntero *posiciones, const void *elemento)
{
    vst_assert_no_null(posiciones);
    ubulong num = arr_NumElemsPuntero(posiciones);
    for (ubulong i = 0; i < num; i++) {
        distcomp_t *registro = arr_GetPunteroST(posiciones, i, distcomp_t);
        if (registro != NULL && registro->elemento == elemento) {
            // The slot goes before the record is freed, so it is never left pointing at freed
            // memory; returning at once also keeps num, read before the removal, from being used
            // again.
            arr_BorrarPuntero(posiciones, i);
            distcomp_destruye(&registro);
            return CIERTO;
        }
    }
    return FALSO;
}

void distcomp_damePosiciones(const distcomp_t *registro, double *x, double *y, ubulong *anclaje)
{
    vst_assert_no_null(registro);
    // Outputs are optional here, so a caller may ask for the anchor alone.
    if (x != NULL)
        *x = registro->x;
    if (y != NULL)
        *y = registro->y;
    if (anclaje != NULL)
        *anclaje = registro->anclaje;
}

void distcomp_getDimPreferida(const distcomp_t *registro, double *ancho, double *alto)
{
    vst_assert_no_null(registro);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (registro->conTamanyo == CIERTO) {
        *ancho = registro->ancho;
        *alto = registro->alto;
    } else {
        vst_assert_no_null(registro->funcionDimension);
        registro->funcionDimension(registro->elemento, ancho, alto);
    }
}

void distcomp_destruye(distcomp_t **registro)
{
    vst_assert_no_null(registro);
    vst_assert_no_null(*registro);
    UBIXSPY_FREE(registro, distcomp_t);
}

// Adapter that gives distcomp_destruye the void ** signature used with
// arr_nousar_DestruyeEstructuras.
static void i_destruye(void **registro)
{
    distcomp_destruye(reinterpret_cast<distcomp_t **>(registro));
}

void distcomp_destruyeArray(ArrPuntero **posiciones)
{
    vst_assert_no_null(posiciones);
    vst_assert_no_null(*posiciones);
    arr_nousar_DestruyeEstructuras(posiciones, i_destruye);
}
