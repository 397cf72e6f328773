// Wraps an object of the caller's as a component whose window class is registered by a callback of
// the caller's. Creation ties the record and its component together; registration later hands the
// external object and the fixed class name to the callback. The record owns its copy of the type
// string, but the external object stays the caller's.
#define VST_LUGAR "compext (VESTROL.DLL)"
#include <vestrol/compext.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct CompExt_t {
    ubulong ID;
    ubulong anchoMinimo, altoMinimo;
    ubulong anchoPreferido, altoPreferido;
    Componente_t *comp;
    char *tipoDatoExterno;
    void *datoExterno;
    compext_registraVentana_t funcion_RegistraVentana;
};

// Frees the copied type string first, because its pointer lives in the record freed next.
// datoExterno is left alone.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    CompExt_t *compExt = (CompExt_t *)*item;
    vst_assert_no_null(compExt);
    ubixstr_destruye(&compExt->tipoDatoExterno);
    UBIXSPY_FREE(item, CompExt_t);
}

CompExt_t *compext_nousar_creaCompExt(const char *id, ubulong ID, const char *tipoDatoExterno, void *datoExterno,
                                      ubulong anchoMinimo, ubulong altoMinimo, ubulong anchoPreferido,
                                      ubulong altoPreferido, compext_registraVentana_t funcion_RegistraVentana)
{
    /* Everything is checked before anything is made. */
    vst_assert_no_null(id);
    vst_assert_no_null(tipoDatoExterno);
    vst_assert_no_null(datoExterno);
    if (funcion_RegistraVentana == NULL)
        error_interno("(compext->funcion_RegistraVentana) != NULL", VST_LUGAR, __LINE__, 0);

    CompExt_t *compExt = UBIXSPY_CALLOC(1, CompExt_t);
    compExt->ID = ID;
    compExt->anchoMinimo = anchoMinimo;
    compExt->altoMinimo = altoMinimo;
    compExt->anchoPreferido = anchoPreferido;
    compExt->altoPreferido = altoPreferido;
    // A copy is kept, so the caller's string need not outlive this call.
    compExt->tipoDatoExterno = cad_copia_cadena(tipoDatoExterno);
    compExt->datoExterno = datoExterno;
    compExt->funcion_RegistraVentana = funcion_RegistraVentana;
    // The component is made last, when the other fields are filled, and takes i_destruye as the
    // way to free the record.
    compExt->comp = comp_crea(IT_COMPEXT, compExt, L"", id, NULL, i_destruye);
    return compExt;
}

Componente_t *compext_getComp(const CompExt_t *compExt)
{
    vst_assert_no_null(compExt);
    return compExt->comp;
}

ubulong compExt_getID(const CompExt_t *compExt)
{
    vst_assert_no_null(compExt);
    return compExt->ID;
}

void compExt_getDimMinima(const CompExt_t *compExt, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(compExt);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = compExt->anchoMinimo;
    *alto = compExt->altoMinimo;
}

void compExt_getDimPreferida(const CompExt_t *compExt, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(compExt);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = compExt->anchoPreferido;
    *alto = compExt->altoPreferido;
}

const wchar_t *compExt_getClaseVentana(const CompExt_t *compExt)
{
    vst_assert_no_null(compExt);
    return COMPEXT_CLASE_VENTANA;
}

// The callback's result is returned unchanged, so its meaning is settled between the callback and
// whoever asked for the registration.
void *compExt_registra_ventana(const CompExt_t *compExt, void *x)
{
    vst_assert_no_null(compExt);
    vst_assert_no_null(compExt->funcion_RegistraVentana);
    return compExt->funcion_RegistraVentana(compExt->datoExterno, COMPEXT_CLASE_VENTANA, x);
}

void *compext_nousar_getDatoExterno(const CompExt_t *compExt, const char *tipoDatoExterno)
{
    vst_assert_no_null(compExt);
    vst_assert_no_null(tipoDatoExterno);
    // The stored pointer is untyped; the caller must name the type given at creation before it
    // gets the pointer back to cast.
    vst_assert(cad_cadenas_iguales(tipoDatoExterno, compExt->tipoDatoExterno) == CIERTO);
    return compExt->datoExterno;
}
