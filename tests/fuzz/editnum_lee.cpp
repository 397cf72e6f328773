// The number reader of the numeric fields, over texts typed or stored by
// anyone. The first byte of the input picks the unit (bits 0-3), whether the
// thousands separator may group the digits (bit 4) and the library's pair of
// separators (bits 5-7); the second byte picks the field's precision; the rest
// is the text, in UTF-8 (broken sequences read as U+FFFD). The reader must:
// - refuse the text leaving the value untouched, or read a finite value;
// - read the same without thousands as the plain reader does;
// - read back, within half the precision, the display text and the editing
//   text the field would show for a value it read (values a field can hold:
//   below 1e9 in size);
// - leave no memory block behind.
#include "fuzz_comun.h"

#include "core/convers.h"
#include "fields/editnum_numero.h"

#include <vestrol/toolkit_numeros.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

const ubulong i_UNIDADES[] = {CNV_SIN_UNIDAD, CNV_METROS,  CNV_CENTIMETROS, CNV_MILIMETROS,
                              CNV_PULGADAS,   CNV_PIES,    CNV_GRADOS,      CNV_PORCENTAJE, 99};
const char i_SEPARADORES[][2] = {{',', '.'}, {'.', ','}, {' ', ','}, {'\'', '.'}};
const double i_PRECISIONES[] = {1, 0.5, 0.25, 0.1, 0.01, 0.001, 10};
const double i_MAYOR_VALOR_DE_CAMPO = 1e9;
const double i_SENTINELA = -12345.678;

std::string i_utf8(const wchar_t *texto)
{
    char *utf8 = utunicode_UNICODE_a_UTF8(texto);
    std::string res = utf8 != nullptr ? utf8 : "<NULL>";
    ubixstr_destruye(&utf8);
    return res;
}

// The text the field shows reads back to the value within half the precision.
void i_relee(const char *que, wchar_t *texto, double valor, double precision, UBBOOL conMiles, ubulong unidad,
             const std::wstring &original)
{
    double vuelta = i_SENTINELA;
    UBBOOL leido = convers_nousar_dameNumeroDeCadenaConMiles_u(texto, &vuelta, conMiles, unidad);
    VSTFUZZ_CHECK(leido == CIERTO && std::fabs(vuelta - valor) <= precision / 2 + 1e-6,
                  "the " << que << " \"" << i_utf8(texto) << "\" of " << valor << " (read from \""
                         << i_utf8(original.c_str()) << "\", precision " << precision << ", unit " << unidad
                         << ") reads back as " << (leido == CIERTO ? std::to_string(vuelta) : "no number"));
    widestr_destruye(&texto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo < 2)
        return 0;
    size_t antes = vstfuzz::bloques();
    uint8_t opciones = datos[0];
    ubulong unidad = i_UNIDADES[(opciones & 0x0F) % std::size(i_UNIDADES)];
    UBBOOL conMiles = (opciones & 0x10) != 0 ? CIERTO : FALSO;
    const char *separadores = i_SEPARADORES[(opciones >> 5) % std::size(i_SEPARADORES)];
    double precision = i_PRECISIONES[datos[1] % std::size(i_PRECISIONES)];
    toolkit_setSeparadoresMillaresYDecimales(separadores[0], separadores[1]);

    wchar_t *ancho = utunicode_UTF8_a_UNICODE_n(reinterpret_cast<const char *>(datos + 2), tamanyo - 2);
    VSTFUZZ_CHECK(ancho != nullptr, "no wide text of " << vstfuzz::hex(datos + 2, tamanyo - 2));
    std::wstring texto = ancho;
    widestr_destruye(&ancho);

    double valor = i_SENTINELA;
    UBBOOL leido = convers_nousar_dameNumeroDeCadenaConMiles_u(texto.c_str(), &valor, conMiles, unidad);
    VSTFUZZ_CHECK(leido == CIERTO || leido == FALSO, "answer " << leido);
    if (leido == FALSO) {
        VSTFUZZ_CHECK(valor == i_SENTINELA, "refused \"" << i_utf8(texto.c_str()) << "\" but wrote " << valor);
    } else {
        VSTFUZZ_CHECK(std::isfinite(valor), "\"" << i_utf8(texto.c_str()) << "\" read as " << valor);
    }

    if (conMiles == FALSO) {
        double simple = i_SENTINELA;
        UBBOOL leidoSimple = convers_dameNumeroDeCadena_u(texto.c_str(), &simple, unidad);
        VSTFUZZ_CHECK(leidoSimple == leido && std::memcmp(&simple, &valor, sizeof(valor)) == 0,
                      "the plain reader differs on \"" << i_utf8(texto.c_str()) << "\"");
    }

    if (leido == CIERTO && std::fabs(valor) < i_MAYOR_VALOR_DE_CAMPO) {
        i_relee("display text", toolkit_numero_a_cadena_con_precision(valor, precision, conMiles, unidad), valor,
                precision, conMiles, unidad, texto);
        i_relee("editing text", toolkit_numeroConUnidades(valor, precision, unidad), valor, precision, FALSO, unidad,
                texto);
    }

    toolkit_setSeparadoresMillaresYDecimales(',', '.');
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "memory blocks left");
    return 0;
}
