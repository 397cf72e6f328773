/* Number texts: what the library's own modules and the tests see beyond the
 * public header. */
#ifndef VESTROL_CORE_TOOLKIT_NUMEROS_H
#define VESTROL_CORE_TOOLKIT_NUMEROS_H

#include <vestrol/toolkit_numeros.h>

UB_BEGIN_C

/* The text of the clamping notice of toolkit_avisaValorFueraDeRango (new).
 * Exported for the tests of the shared library; not part of the public headers. */
wchar_t *toolkit_nousar_textoValorFueraDeRango(double valor, double minimo, double maximo,
                                                           double precision, ubulong unidad, UBBOOL porDebajo,
                                                           const wchar_t *nombre);

UB_END_C

#endif
