/*
 * Splits a wide text into a new array owned by the caller: "a;;b" at ';' gives "a", "" and "b";
 * empty text gives one empty piece, NULL none.
 */
#include <companions/arraystr.h>

#include <string>

ArrCadenaU *arraystr_lista_subcadenas_u(const wchar_t *texto, wchar_t separador)
{
    ArrCadenaU *piezas = arr_CreaCadenaU(0);
    if (texto == NULL)
        return piezas;
    std::wstring pieza;
    for (const wchar_t *c = texto;; ++c) {
        if (*c == L'\0' || *c == separador) {
            arr_AppendCadenaU(piezas, pieza.c_str());
            pieza.clear();
            if (*c == L'\0')
                break;
        } else {
            pieza.push_back(*c);
        }
    }
    return piezas;
}
