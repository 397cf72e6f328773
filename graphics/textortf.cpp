/* Plain text of RTF documents.
 *
 * The reader walks the bytes once with a stack of group states (inside a
 * destination to skip, fallback count of "\u"); it never reads past the
 * terminating zero, so any byte sequence is safe: an unbalanced "}" is
 * ignored and a cut escape ends the text. */
#include "graphics/textortf.h"

#include <companions/ubixspy.h>

#include <windows.h>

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
    std::wstring texto = i_texto_plano(rtf);
    TEXTMETRICW metricas;
    std::memset(&metricas, 0, sizeof(metricas));
    LONG alto_linea = GetTextMetricsW(dc, &metricas) != FALSE && metricas.tmHeight > 0 ? metricas.tmHeight : 16;
    RECT caja = {x1, y1, x2, y2};
    int modo = SetBkMode(dc, TRANSPARENT);
    LONG y = y1;
    size_t inicio = 0;
    while (inicio <= texto.size() && y < y2) {
        size_t fin = texto.find(L'\n', inicio);
        if (fin == std::wstring::npos)
            fin = texto.size();
        std::wstring linea = texto.substr(inicio, fin - inicio);
        for (wchar_t &c : linea)
            if (c == L'\t')
                c = L' ';
        if (linea.empty() == false)
            ExtTextOutW(dc, x1, y, ETO_CLIPPED, &caja, linea.c_str(), (UINT)linea.size(), NULL);
        y += alto_linea;
        inicio = fin + 1;
    }
    SetBkMode(dc, modo);
}
