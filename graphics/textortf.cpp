/* Plain text of RTF documents, drawn and measured.
 *
 * The reader walks the bytes once with a stack of group states (inside a
 * destination to skip, fallback count of "\u"); it never reads past the
 * terminating zero, so any byte sequence is safe: an unbalanced "}" is
 * ignored and a cut escape ends the text. */
#include "graphics/textortf.h"

#include <companions/ubixspy.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

/* Destinations whose content is not document text. */
bool i_destino_ignorado(const std::string &palabra)
{
    static const char *const ignorados[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                            "header", "footer", "listtable", "listoverridetable", "themedata",
                                            "datastore", "latentstyles", "rsidtbl", "generator", "xmlnstbl"};
    for (const char *i : ignorados)
        if (palabra == i)
            return true;
    return false;
}

struct i_grupo_t {
    bool ignorado;
    int saltos_unicode; /* \ucN: fallback characters after \uN */
};

int i_hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::wstring i_texto_plano(const char *rtf)
{
    std::wstring texto;
    if (rtf == NULL)
        return texto;
    std::vector<i_grupo_t> pila;
    i_grupo_t actual = {false, 1};
    int por_saltar = 0; /* fallback characters still to skip */
    bool inicio_grupo = false;
    const char *p = rtf;
    auto emite = [&](wchar_t c) {
        if (por_saltar > 0) {
            por_saltar--;
            return;
        }
        if (actual.ignorado == false)
            texto.push_back(c);
    };
    while (*p != '\0') {
        char c = *p;
        if (c == '{') {
            pila.push_back(actual);
            inicio_grupo = true;
            p++;
            continue;
        }
        if (c == '}') {
            if (pila.empty() == false) {
                actual = pila.back();
                pila.pop_back();
            }
            inicio_grupo = false;
            por_saltar = 0;
            p++;
            continue;
        }
        bool era_inicio = inicio_grupo;
        inicio_grupo = false;
        if (c == '\r' || c == '\n') {
            p++;
            continue;
        }
        if (c != '\\') {
            emite((wchar_t)(unsigned char)c);
            p++;
            continue;
        }
        p++;
        char s = *p;
        if (s == '\0')
            break;
        if (s == '\\' || s == '{' || s == '}') {
            emite((wchar_t)s);
            p++;
            continue;
        }
        if (s == '*') {
            if (era_inicio)
                actual.ignorado = true;
            p++;
            continue;
        }
        if (s == '\'') {
            int a = p[1] != '\0' ? i_hex(p[1]) : -1;
            int b = a >= 0 && p[2] != '\0' ? i_hex(p[2]) : -1;
            if (b < 0)
                break;
            emite((wchar_t)(a * 16 + b));
            p += 3;
            continue;
        }
        if (!((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z'))) {
            /* A control symbol: "\~" a non-breaking space, "\-" and others nothing. */
            if (s == '~')
                emite(L'\x00A0');
            p++;
            continue;
        }
        std::string palabra;
        while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
            palabra.push_back(*p++);
        bool con_valor = false, negativo = false;
        long valor = 0;
        if (*p == '-') {
            negativo = true;
            p++;
        }
        while (*p >= '0' && *p <= '9') {
            con_valor = true;
            if (valor < 1000000)
                valor = valor * 10 + (*p - '0');
            p++;
        }
        if (negativo)
            valor = -valor;
        if (*p == ' ')
            p++;
        if (era_inicio && i_destino_ignorado(palabra)) {
            actual.ignorado = true;
        } else if (palabra == "par" || palabra == "line") {
            emite(L'\n');
        } else if (palabra == "tab") {
            emite(L'\t');
        } else if (palabra == "uc" && con_valor) {
            actual.saltos_unicode = valor < 0 ? 0 : (int)valor;
        } else if (palabra == "u" && con_valor) {
            long u = valor < 0 ? valor + 65536 : valor;
            if (u >= 0 && u <= 0xFFFF)
                emite((wchar_t)u);
            por_saltar = actual.saltos_unicode;
        }
    }
    return texto;
}

} // namespace

wchar_t *textortf_texto_plano(const char *rtf)
{
    std::wstring texto = i_texto_plano(rtf);
    wchar_t *copia = (wchar_t *)ubixspy_nousar_malloc((texto.size() + 1) * sizeof(wchar_t));
    std::memcpy(copia, texto.c_str(), (texto.size() + 1) * sizeof(wchar_t));
    return copia;
}

namespace {

LONG i_ancho_de(HDC dc, const std::wstring &texto)
{
    if (texto.empty())
        return 0;
    SIZE tam = {0, 0};
    if (GetTextExtentPoint32W(dc, texto.c_str(), (int)texto.size(), &tam) == FALSE)
        return 0;
    return tam.cx;
}

/* The lines of one paragraph broken to fit ancho pixels, measured one
 * character at a time so that a long text costs linear time. */
void i_parte_parrafo(HDC dc, const std::wstring &parrafo, LONG ancho, std::vector<std::wstring> *lineas)
{
    size_t inicio = 0;
    while (inicio < parrafo.size()) {
        LONG usado = 0;
        size_t i = inicio, ultimo_blanco = std::wstring::npos;
        while (i < parrafo.size()) {
            LONG w = i_ancho_de(dc, parrafo.substr(i, 1));
            if (usado + w > ancho && i > inicio)
                break;
            usado += w;
            if (parrafo[i] == L' ')
                ultimo_blanco = i;
            i++;
        }
        if (i < parrafo.size() && ultimo_blanco != std::wstring::npos)
            i = ultimo_blanco + 1;
        lineas->push_back(parrafo.substr(inicio, i - inicio));
        inicio = i;
    }
    if (parrafo.empty())
        lineas->push_back(parrafo);
}

/* The lines of the plain text: each paragraph broken to fit ancho pixels
 * when ajusta (and ancho > 0), tabs drawn as blanks; only the first line with
 * una_linea. */
std::vector<std::wstring> i_dispone(HDC dc, const char *rtf, LONG ancho, bool ajusta, bool una_linea)
{
    std::wstring texto = i_texto_plano(rtf);
    for (wchar_t &c : texto)
        if (c == L'\t')
            c = L' ';
    std::vector<std::wstring> lineas;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fin = texto.find(L'\n', inicio);
        if (fin == std::wstring::npos)
            fin = texto.size();
        std::wstring parrafo = texto.substr(inicio, fin - inicio);
        if (ajusta && ancho > 0)
            i_parte_parrafo(dc, parrafo, ancho, &lineas);
        else
            lineas.push_back(parrafo);
        if (una_linea)
            break;
        inicio = fin + 1;
    }
    if (una_linea && lineas.size() > 1)
        lineas.resize(1);
    return lineas;
}

LONG i_alto_linea(HDC dc)
{
    TEXTMETRICW metricas;
    std::memset(&metricas, 0, sizeof(metricas));
    return GetTextMetricsW(dc, &metricas) != FALSE && metricas.tmHeight > 0 ? metricas.tmHeight : 16;
}

} // namespace

void textortf_dibuja_texto_en_HDC(void *hdc, const char *rtf, ubulong valor1, ubulong valor2, ublong x1, ublong y1,
                                  ublong x2, ublong y2, ubulong resolucionX, ubulong resolucionY, double escala)
{
    (void)valor1;
    (void)valor2;
    (void)resolucionX;
    (void)resolucionY;
    (void)escala;
    if (hdc == NULL)
        return;
    HDC dc = (HDC)hdc;
    LONG ancho = x2 > x1 ? x2 - x1 : 0;
    std::vector<std::wstring> lineas = i_dispone(dc, rtf, ancho, true, false);
    LONG alto_linea = i_alto_linea(dc);
    RECT caja = {x1, y1, x2, y2};
    int modo = SetBkMode(dc, TRANSPARENT);
    LONG y = y1;
    for (const std::wstring &linea : lineas) {
        if (y >= y2)
            break;
        if (linea.empty() == false)
            ExtTextOutW(dc, x1, y, ETO_CLIPPED, &caja, linea.c_str(), (UINT)linea.size(), NULL);
        y += alto_linea;
    }
    SetBkMode(dc, modo);
}

void textortf_calcula_texto_para_control(void *hdc, const char *rtf, ubulong ancho, ubulong alto_maximo,
                                         ubulong *ancho_texto, ubulong *alto_texto, UBBOOL una_linea,
                                         UBBOOL ajusta_palabras, ublong *margen_superior)
{
    if (ancho_texto == NULL || alto_texto == NULL || margen_superior == NULL)
        return;
    *ancho_texto = 0;
    *alto_texto = 0;
    *margen_superior = 0;
    if (hdc == NULL)
        return;
    HDC dc = (HDC)hdc;
    LONG limite = ancho > (ubulong)UB_LONG_MAX ? UB_LONG_MAX : (LONG)ancho;
    std::vector<std::wstring> lineas = i_dispone(dc, rtf, limite, ajusta_palabras == CIERTO, una_linea == CIERTO);
    ubulong mayor = 0;
    for (const std::wstring &linea : lineas) {
        ubulong a = (ubulong)i_ancho_de(dc, linea);
        if (a > mayor)
            mayor = a;
    }
    uint64_t alto = (uint64_t)i_alto_linea(dc) * lineas.size();
    *ancho_texto = mayor;
    *alto_texto = alto > alto_maximo ? alto_maximo : (ubulong)alto;
}
