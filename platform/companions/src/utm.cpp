// Dates as heap broken-down time records.
#include <companions/utm.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <cstring>

#define i_LUGAR "utm.cpp (UBCOMP.DLL)"

#define i_ASSERT(cond) \
    do { \
        if (!(cond)) \
            error_interno(#cond, i_LUGAR, __LINE__, 0); \
    } while (0)

struct tm *utm_crea_tm(int anyo, int mes, int dia, int hora, int minuto, int segundo)
{
    i_ASSERT(anyo >= 1 && anyo <= 9999);
    i_ASSERT(mes >= 1 && mes <= 12);
    i_ASSERT(dia >= 1 && dia <= 31);
    i_ASSERT(hora >= 0 && hora <= 23);
    i_ASSERT(minuto >= 0 && minuto <= 59);
    i_ASSERT(segundo >= 0 && segundo <= 59);
    struct tm *fecha = UBIXSPY_CALLOC(1, struct tm);
    fecha->tm_year = anyo - 1900;
    fecha->tm_mon = mes - 1;
    fecha->tm_mday = dia;
    fecha->tm_hour = hora;
    fecha->tm_min = minuto;
    fecha->tm_sec = segundo;
    fecha->tm_isdst = -1;
    return fecha;
}

struct tm *utm_copia_tm(const struct tm *fecha)
{
    i_ASSERT(fecha != NULL);
    struct tm *copia = UBIXSPY_MALLOC(struct tm);
    memcpy(copia, fecha, sizeof(struct tm));
    return copia;
}

void utm_libera_tm_arr(struct tm **fecha)
{
    i_ASSERT(fecha != NULL);
    if (*fecha != NULL)
        UBIXSPY_FREE(fecha, struct tm);
}

static int i_compara(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int utm_compara_fechas_mayor_menor(const struct tm *fecha1, const struct tm *fecha2)
{
    i_ASSERT(fecha1 != NULL);
    i_ASSERT(fecha2 != NULL);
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
