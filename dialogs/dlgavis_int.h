/* Message boxes inside the library: the two pure rules the boxes follow (kept
 * inline so that they are checked on their own) and the environment they
 * read (dlgavis_entorno.cpp). */
#pragma once

#include <vestrol/vstbase.h>

#include <cwchar>

/* Width in characters of a box's text: a text with a line feed gets the
 * kind's default width; otherwise n + 2 below 80 characters, n / 2 + 2 from 80
 * to 160, and 90 above. */
inline ubulong dlgavis_anchoTexto(const wchar_t *texto, ubulong anchoDefecto)
{
    if (std::wcschr(texto, L'\n') != nullptr)
        return anchoDefecto;
    size_t n = std::wcslen(texto);
    if (n < 80)
        return (ubulong)n + 2;
    if (n <= 160)
        return (ubulong)(n / 2) + 2;
    return 90;
}

/* What the process is running as, read once per box. */
struct dlgavis_entorno_t {
    bool servicio;      /* a service without an interactive desktop */
    bool ubixtest;      /* UBIXTEST */
    bool parartest;     /* PARARTEST */
    bool sesiones;      /* SESIONES */
    bool noMostrar;     /* UBIX_NO_MOSTRAR_DIALOGOS */
};

struct dlgavis_decision_t {
    bool mostrar;   /* the box is shown */
    bool registrar; /* the text goes to the notice log */
};

/* The show-or-log decision of the plain boxes and the simple questions. */
inline dlgavis_decision_t dlgavis_decide(const dlgavis_entorno_t &entorno)
{
    if (entorno.servicio)
        return {false, true};
    if (entorno.ubixtest)
        return {entorno.parartest || entorno.sesiones, true};
    if (entorno.noMostrar)
        return {false, false};
    return {true, false};
}

/* The environment as it is now. */
dlgavis_entorno_t dlgavis_entorno_actual(void);

/* Appends a notice to the log (one line, line breaks written as "\n");
 * when the log cannot be written the notice goes to stderr. */
void dlgavis_registra_aviso(const wchar_t *texto);

/* Localized Yes and No (new texts, widestr_destruye). */
wchar_t *dlgavis_texto_si(void);
wchar_t *dlgavis_texto_no(void);

/* The notice log's file name in the temporary directory. */
#define DLGAVIS_FICHERO_AVISOS L"vestrol_avisos.log"
