// Text files of settings.
//
// A reader looks at one byte past the value to see that the value ended; a
// value is never longer than the digits of 65535, so a line of any length is
// read with constant memory, byte by byte.
#include <companions/utxt.h>

#include "ubixio_interno.h"

#include <companions/ubassert.h>
#include <companions/ubixio.h>

#define UBCOMP_LUGAR "utxt.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

#ifdef _WIN32
#define i_FIN_LINEA "\r\n"
#else
#define i_FIN_LINEA "\n"
#endif

#define i_SEPARADOR_COMENTARIO " // "

FILE *utxt_abre_escritura_segura_u(const wchar_t *ruta, const char *lugar, int linea)
{
    ubcomp_assert(ruta != NULL);
    return ubixio_interno_abre_escritura_segura(ruta, lugar, linea);
}

UBBOOL utxt_cierra_escritura_segura(FILE **fichero)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(*fichero != NULL);
    return ubixio_interno_termina(fichero, true) ? CIERTO : FALSO;
}

void utxt_escr_ushrt(FILE *fichero, unsigned short valor)
{
    ubcomp_assert(fichero != NULL);
    (void)fprintf(fichero, "%u", (unsigned)valor);
}

void utxt_escr_comentario_y_salta(FILE *fichero, const char *comentario)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(comentario != NULL);
    for (const char *c = comentario; *c != '\0'; c++)
        ubcomp_assert(*c != '\n' && *c != '\r');
    (void)fputs(i_SEPARADOR_COMENTARIO, fichero);
    (void)fputs(comentario, fichero);
    (void)fputs(i_FIN_LINEA, fichero);
}

void utxt_escr_BOOL(FILE *fichero, UBBOOL valor)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(valor == CIERTO || valor == FALSO);
    (void)fputs(valor == CIERTO ? "1" : "0", fichero);
    (void)fputs(i_FIN_LINEA, fichero);
}

static bool i_es_blanco(int c)
{
    return c == ' ' || c == '\t';
}

static int i_salta_blancos(FILE *fichero)
{
    int c = getc(fichero);
    while (i_es_blanco(c))
        c = getc(fichero);
    return c;
}

// c is the byte after a value: the value ended when it is a blank, the end of
// the line or of the file. Skips to the start of the next line.
static bool i_termina_linea(FILE *fichero, int c)
{
    if (c == '\r') {
        /* A lone carriage return does not end a line. */
        c = getc(fichero);
        if (c != '\n')
            return false;
    }
    if (c == '\n')
        return ferror(fichero) == 0;
    if (c == EOF)
        return ferror(fichero) == 0;
    if (!i_es_blanco(c))
        return false;
    while (c != '\n' && c != EOF)
        c = getc(fichero);
    return ferror(fichero) == 0;
}

UBBOOL utxt_lee_ushrt_y_salta(FILE *fichero, unsigned short *valor)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(valor != NULL);
    int c = i_salta_blancos(fichero);
    unsigned long numero = 0;
    unsigned cifras = 0;
    while (c >= '0' && c <= '9') {
        numero = numero * 10 + (unsigned long)(c - '0');
        if (numero > 0xFFFFu)
            return FALSO;
        cifras++;
        c = getc(fichero);
    }
    if (cifras == 0 || !i_termina_linea(fichero, c))
        return FALSO;
    *valor = (unsigned short)numero;
    return CIERTO;
}

UBBOOL utxt_leer_BOOL(FILE *fichero, UBBOOL *valor)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(valor != NULL);
    int c = i_salta_blancos(fichero);
    if (c != '0' && c != '1')
        return FALSO;
    UBBOOL leido = c == '1' ? CIERTO : FALSO;
    if (!i_termina_linea(fichero, getc(fichero)))
        return FALSO;
    *valor = leido;
    return CIERTO;
}
