// References: successor and case-blind comparison.
#include <companions/ubixref.h>
#include <companions/ubassert.h>
#include <companions/ubixstr.h>

#include <string>

// Works on reference texts: makes the one that follows a given reference and compares two without
// regard to case. Both entry points reject NULL through ubcomp_assert, and neither changes its
// arguments.
#define UBCOMP_LUGAR "ubixref.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// Only the ten ASCII digits count, because the increment below relies on adding 1 to the
// character.
bool i_es_cifra(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

} // namespace

// The digits at the end are incremented in place, keeping leading zeros: "A-099" gives "A-100",
// "A99" gives "A100", "AB" gives "AB1".
wchar_t *ubixref_nueva_referencia_u(const wchar_t *referencia)
{
    ubcomp_assert(referencia != NULL);
    std::wstring texto(referencia);
    size_t fin = texto.size();
    size_t inicio = fin;
    while (inicio > 0 && i_es_cifra(texto[inicio - 1]))
        inicio--;
    if (inicio == fin) {
        texto += L'1';
        return widestr_copia(texto.c_str());
    }
    /* Decimal increment of the trailing digits; a carry out of the first
     * digit widens the number. */
    size_t i = fin;
    while (i > inicio) {
        i--;
        if (texto[i] != L'9') {
            texto[i] = static_cast<wchar_t>(texto[i] + 1);
            return widestr_copia(texto.c_str());
        }
        texto[i] = L'0';
    }
    texto.insert(inicio, 1, L'1');
    return widestr_copia(texto.c_str());
}

UBBOOL ubixref_iguales_may_o_min_u(const wchar_t *texto1, const wchar_t *texto2)
{
    ubcomp_assert(texto1 != NULL);
    ubcomp_assert(texto2 != NULL);
    return widestr_nousar_cadenas_iguales_may_o_min(texto1, texto2);
}
