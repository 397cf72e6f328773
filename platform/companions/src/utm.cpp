// Dates as heap broken-down time records.
#include <companions/utm.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

#include <cstring>

#define UBCOMP_LUGAR "utm.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// Checks each field against its own range only, so 31 February passes here;
// utm_convierte_cadena_a_tm_u checks the length of the month before it calls.
struct tm *utm_crea_tm(int anyo, int mes, int dia, int hora, int minuto, int segundo)
{
    ubcomp_assert(anyo >= 1 && anyo <= 9999);
    ubcomp_assert(mes >= 1 && mes <= 12);
    ubcomp_assert(dia >= 1 && dia <= 31);
    ubcomp_assert(hora >= 0 && hora <= 23);
    ubcomp_assert(minuto >= 0 && minuto <= 59);
    ubcomp_assert(segundo >= 0 && segundo <= 59);
    // Zeroed memory leaves tm_wday and tm_yday at 0; they are not worked out from the date.
    struct tm *fecha = UBIXSPY_CALLOC(1, struct tm);
    fecha->tm_year = anyo - 1900;
    fecha->tm_mon = mes - 1;
    fecha->tm_mday = dia;
    fecha->tm_hour = hora;
    fecha->tm_min = minuto;
    fecha->tm_sec = segundo;
    // A negative value leaves it to mktime to find out whether summer time applies.
    fecha->tm_isdst = -1;
    return fecha;
}

struct tm *utm_copia_tm(const struct tm *fecha)
{
    ubcomp_assert(fecha != NULL);
    struct tm *copia = UBIXSPY_MALLOC(struct tm);
    memcpy(copia, fecha, sizeof(struct tm));
    return copia;
}

void utm_libera_tm_arr(struct tm **fecha)
{
    ubcomp_assert(fecha != NULL);
    if (*fecha != NULL)
        UBIXSPY_FREE(fecha, struct tm);
}

// Compares instead of subtracting, which could overflow for values far apart.
static int i_compara(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// Gives 1 when fecha1 is later, -1 when it is earlier and 0 when the six fields are equal. They go
// from year to second and the first difference decides: 1 March against 29 February of the same
// year gives 1 by the month alone. Fields out of range are compared as they stand.
int utm_compara_fechas_mayor_menor(const struct tm *fecha1, const struct tm *fecha2)
{
    ubcomp_assert(fecha1 != NULL);
    ubcomp_assert(fecha2 != NULL);
    const int campos1[] = {fecha1->tm_year, fecha1->tm_mon, fecha1->tm_mday,
                           fecha1->tm_hour, fecha1->tm_min, fecha1->tm_sec};
    const int campos2[] = {fecha2->tm_year, fecha2->tm_mon, fecha2->tm_mday,
                           fecha2->tm_hour, fecha2->tm_min, fecha2->tm_sec};
    for (size_t i = 0; i < sizeof(campos1) / sizeof(campos1[0]); i++) {
        int orden = i_compara(campos1[i], campos2[i]);
        if (orden != 0)
            return orden;
    }
    return 0;
}

namespace {

/* Digits of a non-negative number, zero-padded to cifras. */
void i_anade_cifras(std::wstring &texto, long long valor, int cifras)
{
    wchar_t buf[24];
    int n = 0;
    // Digits come out last first and are appended in reverse: 7 with cifras 2 is stored as 7, 0
    // and added as 07. The loop runs at least once, so 0 gives a digit.
    do {
        buf[n++] = static_cast<wchar_t>(L'0' + valor % 10);
        valor /= 10;
    } while (valor > 0 && n < 20);
    while (n < cifras)
        buf[n++] = L'0';
    while (n > 0)
        texto += buf[--n];
}

long long i_modulo(long long valor, long long rango)
{
    // The remainder takes the sign of valor, so a negative one is moved into range: -1 with rango
    // 100 gives 99.
    long long r = valor % rango;
    return r < 0 ? r + rango : r;
}

bool i_empieza(const wchar_t *c, const wchar_t *prefijo)
{
    // The terminator of c differs from the prefix character it meets, so nothing past it is read.
    for (; *prefijo != L'\0'; c++, prefijo++)
        if (*c != *prefijo)
            return false;
    return true;
}

} // namespace

wchar_t *utm_formatea_fecha_segun_modelo_u(const struct tm *fecha, const wchar_t *modelo)
{
    ubcomp_assert(fecha != NULL);
    ubcomp_assert(modelo != NULL);
    // Widened before adding 1900 so that a large tm_year does not overflow.
    long long anyo = i_modulo(static_cast<long long>(fecha->tm_year) + 1900, 10000);
    std::wstring texto;
    for (const wchar_t *c = modelo; *c != L'\0';) {
        // The longer aaaa is tried first, since aa would match it twice. In the model mm is the
        // month and nn the minutes: dd/mm/aaaa hh:nn gives, for example, 05/03/2024 08:30.
        if (i_empieza(c, L"aaaa")) {
            i_anade_cifras(texto, anyo, 4);
            c += 4;
        } else if (i_empieza(c, L"aa")) {
            i_anade_cifras(texto, anyo % 100, 2);
            c += 2;
        } else if (i_empieza(c, L"dd")) {
            i_anade_cifras(texto, i_modulo(fecha->tm_mday, 100), 2);
            c += 2;
        } else if (i_empieza(c, L"mm")) {
            i_anade_cifras(texto, i_modulo(static_cast<long long>(fecha->tm_mon) + 1, 100), 2);
            c += 2;
        } else if (i_empieza(c, L"hh")) {
            i_anade_cifras(texto, i_modulo(fecha->tm_hour, 100), 2);
            c += 2;
        } else if (i_empieza(c, L"nn")) {
            i_anade_cifras(texto, i_modulo(fecha->tm_min, 100), 2);
            c += 2;
        } else {
            // Whatever is not one of the marks is copied, a single d or a separator included.
            texto += *c;
            c++;
        }
    }
    return widestr_copia(texto.c_str());
}

namespace {

/* Reads between minCifras and maxCifras digits at *c. */
bool i_lee_numero(const wchar_t *&c, int minCifras, int maxCifras, int *valor)
{
    int n = 0, v = 0;
    while (n < maxCifras && *c >= L'0' && *c <= L'9') {
        v = v * 10 + (*c - L'0');
        c++;
        n++;
    }
    // A digit left over means that the number is too long: 123 with maxCifras 2 is refused, not
    // read as 12. c has moved on even then.
    if (n < minCifras || (*c >= L'0' && *c <= L'9'))
        return false;
    *valor = v;
    return true;
}

bool i_es_bisiesto(int anyo)
{
    // Centuries count only when divisible by 400: 2000 is a leap year, 1900 is not.
    return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0;
}

int i_dias_del_mes(int anyo, int mes)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && i_es_bisiesto(anyo) ? 29 : dias[mes - 1];
}

} // namespace

struct tm *utm_convierte_cadena_a_tm_u(const wchar_t *texto)
{
    ubcomp_assert(texto != NULL);
    const wchar_t *c = texto;
    while (*c == L' ' || *c == L'\t')
        c++;
    int dia, mes, anyo, hora = 0, minuto = 0, segundo = 0;
    if (!i_lee_numero(c, 1, 2, &dia))
        return NULL;
    wchar_t separador = *c;
    if (separador != L'/' && separador != L'-' && separador != L'.')
        return NULL;
    c++;
    // Both separators must be the same character: 5/3/2024 is read, 5/3-2024 is not.
    if (!i_lee_numero(c, 1, 2, &mes) || *c != separador)
        return NULL;
    c++;
    if (!i_lee_numero(c, 4, 4, &anyo))
        return NULL;
    if (*c == L' ' || *c == L'\t') {
        while (*c == L' ' || *c == L'\t')
            c++;
        // The time is optional, so blanks alone may follow the date. Once an hour begins, the
        // minutes are required and the seconds are not.
        if (*c != L'\0') {
            if (!i_lee_numero(c, 2, 2, &hora) || *c != L':')
                return NULL;
            c++;
            if (!i_lee_numero(c, 2, 2, &minuto))
                return NULL;
            if (*c == L':') {
                c++;
                if (!i_lee_numero(c, 2, 2, &segundo))
                    return NULL;
            }
            while (*c == L' ' || *c == L'\t')
                c++;
        }
    }
    if (*c != L'\0')
        return NULL;
    // The month is checked before i_dias_del_mes uses it as an index. These checks also keep the
    // values within what utm_crea_tm asserts, so a bad text gives NULL.
    if (anyo < 1 || mes < 1 || mes > 12 || dia < 1 || dia > i_dias_del_mes(anyo, mes) || hora > 23 || minuto > 59 ||
        segundo > 59)
        return NULL;
    return utm_crea_tm(anyo, mes, dia, hora, minuto, segundo);
}
