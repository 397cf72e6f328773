// Numbers: range-checked conversions, rounding and resolutions.
#include <companions/ubnum.h>
#include <companions/ubixstr.h>
#include <string>
#include <cstdio>

#include <companions/ubassert.h>

#include <cmath>
#include <cstdint>

#define UBCOMP_LUGAR "ubnum.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// Limits of 32 bits, fixed here so that they do not depend on how wide the platform's long is.
const uint64_t i_ULONG_MAX = 0xFFFFFFFFu;
const int64_t i_LONG_MAX = 0x7FFFFFFF;
const int64_t i_LONG_MIN = -i_LONG_MAX - 1;

} // namespace

// The cambtipo functions assert that the value fits before they cast, because a narrowing cast
// would keep only the low bits: 65536 would become 0.
unsigned short cambtipo_unsigned_long_a_unsigned_short(ubulong valor)
{
    ubcomp_assert(valor <= UB_USHRT_MAX);
    return (unsigned short)valor;
}

unsigned short cambtipo_long_a_ushort(ublong valor)
{
    // The sign is checked too, since -1 would turn into the largest unsigned value.
    ubcomp_assert(valor >= 0 && valor <= UB_USHRT_MAX);
    return (unsigned short)valor;
}

unsigned short cambtipo_int_a_ushort(int valor)
{
    ubcomp_assert(valor >= 0 && valor <= UB_USHRT_MAX);
    return (unsigned short)valor;
}

unsigned short cambtipo_size_t_a_ushort(size_t valor)
{
    ubcomp_assert(valor <= UB_USHRT_MAX);
    return (unsigned short)valor;
}

unsigned char cambtipo_ulong_a_uchar(ubulong valor)
{
    ubcomp_assert(valor <= 0xFF);
    return (unsigned char)valor;
}

unsigned char cambtipo_int_a_uchar(int valor)
{
    ubcomp_assert(valor >= 0 && valor <= 0xFF);
    return (unsigned char)valor;
}

ubulong cambtipo_size_t_a_ulong(size_t valor)
{
    // Widened to 64 bits so that the comparison holds whether size_t has 32 or 64 bits.
    ubcomp_assert((uint64_t)valor <= i_ULONG_MAX);
    return (ubulong)valor;
}

ubulong cambtipo_long_a_unsigned_long(ublong valor)
{
    ubcomp_assert(valor >= 0);
    return (ubulong)valor;
}

ubulong cambtipo_int_a_unsigned_long(int valor)
{
    ubcomp_assert(valor >= 0);
    return (ubulong)valor;
}

ublong cambtipo_unsigned_long_a_long(ubulong valor)
{
    ubcomp_assert(valor <= (ubulong)UB_LONG_MAX);
    return (ublong)valor;
}

ublong cambtipo_size_t_a_long(size_t valor)
{
    ubcomp_assert((uint64_t)valor <= (uint64_t)i_LONG_MAX);
    return (ublong)valor;
}

int cambtipo_ulong_a_int(ubulong valor)
{
    ubcomp_assert(valor <= (ubulong)UB_INT_MAX);
    return (int)valor;
}

int cambtipo_size_t_a_int(size_t valor)
{
    ubcomp_assert((uint64_t)valor <= (uint64_t)UB_INT_MAX);
    return (int)valor;
}

// Half away from zero, exact at every double (some C runtimes' round() give 1
// for the double just below 0.5): the fraction x - trunc(x) is exact.
double defmath_round(double valor)
{
    if (!std::isfinite(valor) || std::fabs(valor) >= 4503599627370496.0) // 2^52: already an integer
        return valor;
    // trunc goes towards zero, so the fraction carries the sign of the value: 2.5 splits into 2
    // and 0.5 and gives 3, -2.5 splits into -2 and -0.5 and gives -3.
    double entero = std::trunc(valor);
    double fraccion = valor - entero;
    if (fraccion >= 0.5)
        entero += 1.0;
    else if (fraccion <= -0.5)
        entero -= 1.0;
    return entero;
}

// The lower bound is checked before rounding, so -0.3 is refused although it would round to zero.
// The upper bound is checked after it, so 4294967295.4 passes and 4294967295.5 does not; infinity
// fails there too.
ubulong roundtul(double valor)
{
    ubcomp_assert(!std::isnan(valor));
    ubcomp_assert(valor >= 0.);
    double redondeado = defmath_round(valor);
    ubcomp_assert(redondeado <= (double)i_ULONG_MAX);
    return (ubulong)redondeado;
}

unsigned short roundus(double valor)
{
    ubcomp_assert(!std::isnan(valor));
    ubcomp_assert(valor >= 0.);
    double redondeado = defmath_round(valor);
    ubcomp_assert(redondeado <= (double)UB_USHRT_MAX);
    return (unsigned short)redondeado;
}

// Both bounds are checked after rounding, so -2147483648.4 passes as -2147483648.
ublong roundtol(double valor)
{
    ubcomp_assert(!std::isnan(valor));
    double redondeado = defmath_round(valor);
    ubcomp_assert(redondeado >= (double)i_LONG_MIN && redondeado <= (double)i_LONG_MAX);
    return (ublong)redondeado;
}

ubulong cnvresol_convierte_puntos_a_pixels(ubulong puntos, ubulong resolucion)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 5 points at resolution 96 give (480 +
    // 36) / 72 = 7. The product is made in 64 bits so that it does not wrap at 32.
    uint64_t pixels = ((uint64_t)puntos * (uint64_t)resolucion + 36) / 72;
    ubcomp_assert(pixels <= i_ULONG_MAX);
    return (ubulong)pixels;
}

double cnvresol_convierte_pixels_a_puntos(ubulong pixels, ubulong resolucion)
{
    ubcomp_assert(resolucion > 0);
    // Not rounded, so it does not exactly undo the conversion above: 7 pixels at 96 give 5.25
    // points.
    return (double)pixels * 72. / (double)resolucion;
}

char *num_double_a_string(double valor, char punto, char separador, UBBOOL agrupar, ubulong decimales)
{
    if (!std::isfinite(valor))
        return cad_copia_cadena("");
    int n = decimales > 15 ? 15 : (int)decimales;
    // The largest double has 309 digits before the point; with the sign, the point, 15 decimals
    // and the terminator it still fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", n, valor);
    std::string texto(buffer);
    size_t coma = texto.find('.');
    std::string entera = coma == std::string::npos ? texto : texto.substr(0, coma);
    std::string resto = coma == std::string::npos ? std::string() : texto.substr(coma + 1);
    std::string signo;
    // The sign is set aside so that grouping does not count it as a digit: -123456 would otherwise
    // become -,123,456.
    if (!entera.empty() && entera[0] == '-') {
        signo = "-";
        entera.erase(0, 1);
    }
    // Inserts from the right, so the positions still to come do not move: 1234567 becomes 1234,567
    // and then 1,234,567.
    if (agrupar == CIERTO)
        for (size_t i = entera.size(); i > 3; i -= 3)
            entera.insert(i - 3, 1, separador);
    std::string salida = signo + entera;
    if (coma != std::string::npos)
        salida += std::string(1, punto) + resto;
    return cad_copia_cadena(salida.c_str());
}
