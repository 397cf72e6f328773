/* RTF text: the document's runs drawn on a device context and measured.
 *
 * The reader walks the bytes once with a stack of group states (destination,
 * character format, fallback count of "\u"); it never reads past the
 * terminating zero, so any byte sequence is safe: an unbalanced "}" is
 * ignored and a cut escape ends the text. It gives the document as runs of
 * text of one character format each (font, size, bold, italic, underline,
 * colour), with '\n' at the end of each paragraph, and its font and colour
 * tables.
 *
 * Units of the drawing: the box and the two values (the left and top
 * offsets of the text inside the box) are in units of resolucionX and
 * resolucionY dots per inch; the device's own dots per inch (LOGPIXELSX and
 * LOGPIXELSY) and the scale take them to the device's units,
 *     device = box * ppp_device / resolucion * escala,
 * and a size of n points is n * ppp_device / 72 * escala device units. A run
 * with no size or font of its own takes the device context's present font's
 * (its height times the scale), a run with no colour the present text colour;
 * bold, italic and underline are the document's alone.
 *
 * On Windows the drawing goes through the system's rich-edit renderer, the
 * scale as a world transform: windowless text services (msftedit, else
 * riched20) on a host of ours draw the document into the box; without them,
 * a hidden control formats it onto the device context (EM_FORMATRANGE, where
 * the control does: Wine's answers without drawing). Without either, and on
 * Linux, the runs are laid out and drawn here with the device's fonts.
 * Measuring lays the runs out here on both targets. */
#include "graphics/textortf.h"

#include <companions/ubixspy.h>

#include <windows.h>
#ifdef _WIN32
#include <richedit.h>
#include <textserv.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

/* ---- Reader ---- */

/* Destinations whose content is not document text. */
bool i_destino_ignorado(const std::string &palabra)
{
    static const char *const ignorados[] = {"stylesheet", "info", "pict", "object", "header", "footer",
                                            "listtable", "listoverridetable", "themedata", "datastore",
                                            "latentstyles", "rsidtbl", "generator", "xmlnstbl"};
    for (const char *i : ignorados)
        if (palabra == i)
            return true;
    return false;
}

enum i_destino_t { i_DESTINO_TEXTO, i_DESTINO_IGNORADO, i_DESTINO_FUENTES, i_DESTINO_COLORES };

struct i_formato_t {
    int fuente;        /* \fN; -1: none given */
    int medios_puntos; /* \fsN; 0: the present font's size */
    bool negrita, cursiva, subrayado;
    int color; /* \cfN; 0: the present text colour */
};

const i_formato_t i_FORMATO_INICIAL = {-1, 0, false, false, false, 0};

bool i_mismo_formato(const i_formato_t &a, const i_formato_t &b)
{
    return a.fuente == b.fuente && a.medios_puntos == b.medios_puntos && a.negrita == b.negrita &&
           a.cursiva == b.cursiva && a.subrayado == b.subrayado && a.color == b.color;
}

struct i_grupo_t {
    i_destino_t destino;
    int saltos_unicode; /* \ucN: fallback characters after \uN */
    i_formato_t formato;
};

struct i_fuente_doc_t {
    std::wstring nombre;
    BYTE familia; /* FF_* of \froman, \fswiss, ... */
};

struct i_color_doc_t {
    bool automatico;
    COLORREF color;
};

struct i_tramo_t {
    i_formato_t formato;
    std::wstring texto;
};

struct i_documento_t {
    std::map<int, i_fuente_doc_t> fuentes;
    std::vector<i_color_doc_t> colores;
    std::vector<i_tramo_t> tramos;
};

/* The longest font name kept from a font table. */
const size_t i_MAX_NOMBRE_FUENTE = 64;

/* The largest size taken from "\fs": 1638 points, as the format allows. */
const int i_MAX_MEDIOS_PUNTOS = 3276;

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

bool i_es_blanco(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

std::wstring i_sin_blancos_extremos(const std::wstring &texto)
{
    size_t a = 0, b = texto.size();
    while (a < b && i_es_blanco(texto[a]))
        a++;
    while (b > a && i_es_blanco(texto[b - 1]))
        b--;
    return texto.substr(a, b - a);
}

BYTE i_familia_de(const std::string &palabra)
{
    if (palabra == "froman")
        return FF_ROMAN;
    if (palabra == "fswiss")
        return FF_SWISS;
    if (palabra == "fmodern")
        return FF_MODERN;
    if (palabra == "fscript")
        return FF_SCRIPT;
    if (palabra == "fdecor")
        return FF_DECORATIVE;
    return FF_DONTCARE;
}

bool i_es_familia(const std::string &palabra)
{
    return palabra == "fnil" || palabra == "froman" || palabra == "fswiss" || palabra == "fmodern" ||
           palabra == "fscript" || palabra == "fdecor" || palabra == "ftech" || palabra == "fbidi";
}

int i_componente(long valor)
{
    return valor < 0 ? 0 : (valor > 255 ? 255 : (int)valor);
}

void i_lee(const char *rtf, i_documento_t *doc)
{
    if (rtf == NULL)
        return;
    std::vector<i_grupo_t> pila;
    i_grupo_t actual = {i_DESTINO_TEXTO, 1, i_FORMATO_INICIAL};
    int por_saltar = 0; /* fallback characters still to skip */
    bool inicio_grupo = false;
    /* The font-table entry being read and the colour being read. */
    int fuente_en_tabla = -1;
    BYTE familia_en_tabla = FF_DONTCARE;
    std::wstring nombre_en_tabla;
    int rojo = -1, verde = -1, azul = -1;
    auto emite = [&](wchar_t c) {
        if (por_saltar > 0) {
            por_saltar--;
            return;
        }
        switch (actual.destino) {
        case i_DESTINO_TEXTO:
            if (doc->tramos.empty() || i_mismo_formato(doc->tramos.back().formato, actual.formato) == false)
                doc->tramos.push_back({actual.formato, std::wstring()});
            doc->tramos.back().texto.push_back(c);
            break;
        case i_DESTINO_FUENTES:
            if (c == L';') {
                if (fuente_en_tabla >= 0 && doc->fuentes.count(fuente_en_tabla) == 0)
                    doc->fuentes[fuente_en_tabla] = {i_sin_blancos_extremos(nombre_en_tabla), familia_en_tabla};
                nombre_en_tabla.clear();
            } else if (nombre_en_tabla.size() < i_MAX_NOMBRE_FUENTE) {
                nombre_en_tabla.push_back(c);
            }
            break;
        case i_DESTINO_COLORES:
            if (c == L';') {
                bool automatico = rojo < 0 && verde < 0 && azul < 0;
                COLORREF color = RGB(rojo < 0 ? 0 : rojo, verde < 0 ? 0 : verde, azul < 0 ? 0 : azul);
                doc->colores.push_back({automatico, color});
                rojo = verde = azul = -1;
            }
            break;
        case i_DESTINO_IGNORADO:
            break;
        }
    };
    const char *p = rtf;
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
                actual.destino = i_DESTINO_IGNORADO;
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
        bool activa = con_valor == false || valor != 0;
        i_formato_t &formato = actual.formato;
        if (era_inicio && i_destino_ignorado(palabra)) {
            actual.destino = i_DESTINO_IGNORADO;
        } else if (era_inicio && palabra == "fonttbl") {
            actual.destino = i_DESTINO_FUENTES;
        } else if (era_inicio && palabra == "colortbl") {
            actual.destino = i_DESTINO_COLORES;
            rojo = verde = azul = -1;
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
        } else if (actual.destino == i_DESTINO_FUENTES && palabra == "f" && con_valor) {
            fuente_en_tabla = (int)valor;
            familia_en_tabla = FF_DONTCARE;
            nombre_en_tabla.clear();
        } else if (actual.destino == i_DESTINO_FUENTES && i_es_familia(palabra)) {
            familia_en_tabla = i_familia_de(palabra);
        } else if (actual.destino == i_DESTINO_COLORES && palabra == "red" && con_valor) {
            rojo = i_componente(valor);
        } else if (actual.destino == i_DESTINO_COLORES && palabra == "green" && con_valor) {
            verde = i_componente(valor);
        } else if (actual.destino == i_DESTINO_COLORES && palabra == "blue" && con_valor) {
            azul = i_componente(valor);
        } else if (palabra == "plain") {
            formato = i_FORMATO_INICIAL;
        } else if (palabra == "b") {
            formato.negrita = activa;
        } else if (palabra == "i") {
            formato.cursiva = activa;
        } else if (palabra == "ul") {
            formato.subrayado = activa;
        } else if (palabra == "ulnone") {
            formato.subrayado = false;
        } else if (palabra == "fs" && con_valor) {
            formato.medios_puntos = valor <= 0 ? 0 : (valor > i_MAX_MEDIOS_PUNTOS ? i_MAX_MEDIOS_PUNTOS : (int)valor);
        } else if (palabra == "f" && con_valor) {
            formato.fuente = valor < 0 ? -1 : (int)valor;
        } else if (palabra == "cf" && con_valor) {
            formato.color = valor < 0 ? 0 : (int)valor;
        }
    }
}

std::wstring i_texto_plano(const char *rtf)
{
    i_documento_t doc;
    i_lee(rtf, &doc);
    std::wstring texto;
    for (const i_tramo_t &tramo : doc.tramos)
        texto += tramo.texto;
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

/* ---- Fonts of the runs on a device context ---- */

struct i_fuente_dc_t {
    HFONT fuente;
    LONG ascenso, descenso;
};

/* The fonts of a document's runs on one device context, made once each and
 * deleted with the record; the context's present font is selected back. */
struct i_fuentes_t {
    HDC dc;
    HGDIOBJ fuente_previa;
    LOGFONTW base;
    double ppp_y, escala;
    std::map<std::tuple<int, int, bool, bool, bool>, i_fuente_dc_t> hechas;
};

LONG i_alto_fuente(double alto)
{
    double limite = 32767.0;
    if (!(std::fabs(alto) >= 1.0))
        return alto < 0.0 ? -1 : 1;
    if (std::fabs(alto) > limite)
        return alto < 0.0 ? -(LONG)limite : (LONG)limite;
    return (LONG)std::lround(alto);
}

void i_inicia_fuentes(HDC dc, double escala, i_fuentes_t *fuentes)
{
    fuentes->dc = dc;
    fuentes->fuente_previa = GetCurrentObject(dc, OBJ_FONT);
    std::memset(&fuentes->base, 0, sizeof(fuentes->base));
    if (fuentes->fuente_previa == NULL ||
        GetObjectW(fuentes->fuente_previa, (int)sizeof(fuentes->base), &fuentes->base) == 0) {
        std::memset(&fuentes->base, 0, sizeof(fuentes->base));
        fuentes->base.lfHeight = -16;
        fuentes->base.lfWeight = FW_NORMAL;
    }
    int ppp = GetDeviceCaps(dc, LOGPIXELSY);
    fuentes->ppp_y = ppp > 0 ? ppp : 96;
    fuentes->escala = escala;
}

void i_termina_fuentes(i_fuentes_t *fuentes)
{
    if (fuentes->fuente_previa != NULL)
        SelectObject(fuentes->dc, fuentes->fuente_previa);
    for (auto &hecha : fuentes->hechas)
        if (hecha.second.fuente != NULL)
            DeleteObject(hecha.second.fuente);
    fuentes->hechas.clear();
}

/* Selects the font of a run's format and gives its metrics. */
const i_fuente_dc_t &i_selecciona_fuente(const i_documento_t &doc, const i_formato_t &formato, i_fuentes_t *fuentes)
{
    auto clave = std::make_tuple(formato.fuente, formato.medios_puntos, formato.negrita, formato.cursiva,
                                 formato.subrayado);
    auto hecha = fuentes->hechas.find(clave);
    if (hecha == fuentes->hechas.end()) {
        LOGFONTW lf = fuentes->base;
        if (formato.medios_puntos > 0)
            lf.lfHeight = i_alto_fuente(-(double)formato.medios_puntos * fuentes->ppp_y * fuentes->escala / 144.0);
        else if (lf.lfHeight != 0 && fuentes->escala != 1.0)
            lf.lfHeight = i_alto_fuente((double)lf.lfHeight * fuentes->escala);
        if (lf.lfWidth != 0 && (formato.medios_puntos > 0 || fuentes->escala != 1.0))
            lf.lfWidth = 0;
        lf.lfWeight = formato.negrita ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = formato.cursiva ? TRUE : FALSE;
        lf.lfUnderline = formato.subrayado ? TRUE : FALSE;
        lf.lfStrikeOut = FALSE;
        auto fuente_doc = doc.fuentes.find(formato.fuente);
        if (fuente_doc != doc.fuentes.end() && fuente_doc->second.nombre.empty() == false) {
            const std::wstring &nombre = fuente_doc->second.nombre;
            size_t n = nombre.size() < LF_FACESIZE - 1 ? nombre.size() : LF_FACESIZE - 1;
            std::memcpy(lf.lfFaceName, nombre.data(), n * sizeof(wchar_t));
            lf.lfFaceName[n] = L'\0';
            lf.lfPitchAndFamily = (BYTE)(DEFAULT_PITCH | fuente_doc->second.familia);
            lf.lfCharSet = DEFAULT_CHARSET;
        }
        i_fuente_dc_t nueva = {CreateFontIndirectW(&lf), 0, 0};
        SelectObject(fuentes->dc, nueva.fuente != NULL ? (HGDIOBJ)nueva.fuente : fuentes->fuente_previa);
        TEXTMETRICW tm;
        std::memset(&tm, 0, sizeof(tm));
        if (GetTextMetricsW(fuentes->dc, &tm) != FALSE) {
            nueva.ascenso = tm.tmAscent;
            nueva.descenso = tm.tmDescent;
        }
        if (nueva.ascenso + nueva.descenso <= 0)
            nueva.ascenso = 16;
        hecha = fuentes->hechas.emplace(clave, nueva).first;
        return hecha->second;
    }
    SelectObject(fuentes->dc, hecha->second.fuente != NULL ? (HGDIOBJ)hecha->second.fuente : fuentes->fuente_previa);
    return hecha->second;
}

/* ---- Layout ---- */

struct i_pieza_t {
    size_t tramo;
    std::wstring texto;
    LONG x, ancho;
};

struct i_linea_t {
    std::vector<i_pieza_t> piezas;
    LONG ancho; /* up to the end of its last non-blank piece */
    LONG ascenso, descenso;
};

struct i_caracter_t {
    wchar_t c;
    size_t tramo;
};

const i_formato_t &i_formato_de(const i_documento_t &doc, size_t tramo)
{
    return tramo < doc.tramos.size() ? doc.tramos[tramo].formato : i_FORMATO_INICIAL;
}

LONG i_ancho_de(HDC dc, const std::wstring &texto)
{
    if (texto.empty())
        return 0;
    SIZE tam = {0, 0};
    if (GetTextExtentPoint32W(dc, texto.c_str(), (int)texto.size(), &tam) == FALSE)
        return 0;
    return tam.cx;
}

/* Widths add up to at most a quarter of the LONG range: a hostile document
 * may hold lines of any length. */
LONG i_suma(LONG a, LONG b)
{
    const int64_t limite = 0x1FFFFFFF;
    int64_t suma = (int64_t)a + (int64_t)b;
    return (LONG)(suma > limite ? limite : (suma < 0 ? 0 : suma));
}

/* The lines of the document: each paragraph broken to fit ancho device
 * units at its blanks when ajusta (and ancho > 0), within a word wider than
 * the width; tabs are laid out as blanks; only the first line with
 * una_linea. */
std::vector<i_linea_t> i_dispone(const i_documento_t &doc, i_fuentes_t *fuentes, LONG ancho, bool ajusta,
                                 bool una_linea)
{
    std::vector<i_linea_t> lineas;
    i_linea_t linea = {{}, 0, 0, 0};
    LONG x = 0;
    bool parte = ajusta && ancho > 0;
    auto cierra = [&](size_t tramo_final) {
        for (const i_pieza_t &pieza : linea.piezas) {
            const i_fuente_dc_t &f = i_selecciona_fuente(doc, i_formato_de(doc, pieza.tramo), fuentes);
            linea.ascenso = linea.ascenso > f.ascenso ? linea.ascenso : f.ascenso;
            linea.descenso = linea.descenso > f.descenso ? linea.descenso : f.descenso;
        }
        if (linea.piezas.empty()) {
            const i_fuente_dc_t &f = i_selecciona_fuente(doc, i_formato_de(doc, tramo_final), fuentes);
            linea.ascenso = f.ascenso;
            linea.descenso = f.descenso;
        }
        lineas.push_back(linea);
        linea = {{}, 0, 0, 0};
        x = 0;
    };
    auto anade = [&](size_t tramo, const std::wstring &texto, LONG w, bool blanco) {
        if (linea.piezas.empty() == false && linea.piezas.back().tramo == tramo) {
            linea.piezas.back().texto += texto;
            linea.piezas.back().ancho += w;
        } else {
            linea.piezas.push_back({tramo, texto, x, w});
        }
        x = i_suma(x, w);
        if (blanco == false)
            linea.ancho = x;
    };
    std::vector<i_caracter_t> parrafo;
    auto dispone_parrafo = [&](size_t tramo_final) {
        size_t pos = 0;
        while (pos < parrafo.size()) {
            if (i_es_blanco(parrafo[pos].c)) {
                size_t tramo = parrafo[pos].tramo;
                i_selecciona_fuente(doc, i_formato_de(doc, tramo), fuentes);
                anade(tramo, L" ", i_ancho_de(fuentes->dc, L" "), true);
                pos++;
                continue;
            }
            size_t fin = pos;
            while (fin < parrafo.size() && i_es_blanco(parrafo[fin].c) == false)
                fin++;
            /* The word's parts of one run each. */
            std::vector<std::pair<size_t, std::wstring>> partes;
            for (size_t k = pos; k < fin; k++) {
                if (partes.empty() || partes.back().first != parrafo[k].tramo)
                    partes.push_back({parrafo[k].tramo, std::wstring()});
                partes.back().second.push_back(parrafo[k].c);
            }
            std::vector<LONG> anchos;
            LONG w = 0;
            for (const auto &parte_palabra : partes) {
                i_selecciona_fuente(doc, i_formato_de(doc, parte_palabra.first), fuentes);
                anchos.push_back(i_ancho_de(fuentes->dc, parte_palabra.second));
                w = i_suma(w, anchos.back());
            }
            if (parte && i_suma(x, w) > ancho && linea.piezas.empty() == false) {
                cierra(parrafo[pos].tramo);
                if (una_linea)
                    return;
            }
            if (parte && i_suma(x, w) > ancho) {
                for (const auto &parte_palabra : partes) {
                    i_selecciona_fuente(doc, i_formato_de(doc, parte_palabra.first), fuentes);
                    for (wchar_t c : parte_palabra.second) {
                        std::wstring uno(1, c);
                        LONG wc = i_ancho_de(fuentes->dc, uno);
                        if (i_suma(x, wc) > ancho && linea.piezas.empty() == false) {
                            cierra(parte_palabra.first);
                            if (una_linea)
                                return;
                            i_selecciona_fuente(doc, i_formato_de(doc, parte_palabra.first), fuentes);
                        }
                        anade(parte_palabra.first, uno, wc, false);
                    }
                }
            } else {
                for (size_t k = 0; k < partes.size(); k++)
                    anade(partes[k].first, partes[k].second, anchos[k], false);
            }
            pos = fin;
        }
        cierra(tramo_final);
    };
    size_t ultimo_tramo = doc.tramos.empty() ? 0 : doc.tramos.size() - 1;
    for (size_t t = 0; t < doc.tramos.size(); t++) {
        for (wchar_t c : doc.tramos[t].texto) {
            if (c != L'\n') {
                parrafo.push_back({c, t});
                continue;
            }
            dispone_parrafo(t);
            parrafo.clear();
            if (una_linea && lineas.empty() == false)
                return lineas;
        }
    }
    dispone_parrafo(ultimo_tramo);
    if (una_linea && lineas.size() > 1)
        lineas.resize(1);
    return lineas;
}

COLORREF i_color_de(const i_documento_t &doc, const i_formato_t &formato, COLORREF presente)
{
    if (formato.color <= 0 || (size_t)formato.color >= doc.colores.size())
        return presente;
    const i_color_doc_t &color = doc.colores[(size_t)formato.color];
    return color.automatico ? presente : color.color;
}

/* A box measure in device units, kept within a range where sums of two
 * stay within LONG. */
LONG i_a_dispositivo(double valor)
{
    if (!(valor > -5.0e8))
        return -500000000;
    if (!(valor < 5.0e8))
        return 500000000;
    return (LONG)std::lround(valor);
}

/* Device units per box unit: the device's dots per inch over the box's,
 * times the scale (the box's resolution 0 or ULONG_MAX: the device's). */
double i_factor(HDC dc, int indice, ubulong resolucion, double escala)
{
    int ppp = GetDeviceCaps(dc, indice);
    double ppp_dc = ppp > 0 ? ppp : 96;
    double res = resolucion == 0 || resolucion == UB_ULONG_MAX ? ppp_dc : (double)resolucion;
    return ppp_dc / res * escala;
}

bool i_escala_valida(double escala)
{
    return escala > 0.0 && escala < 1.0e6;
}

#ifdef _WIN32

/* ---- The system's rich-edit renderer ---- */

struct i_flujo_t {
    const char *p;
    size_t quedan;
};

DWORD CALLBACK i_lee_flujo(DWORD_PTR cookie, LPBYTE destino, LONG pedidos, LONG *leidos)
{
    i_flujo_t *flujo = (i_flujo_t *)cookie;
    size_t n = pedidos > 0 ? (size_t)pedidos : 0;
    if (n > flujo->quedan)
        n = flujo->quedan;
    if (n > 0)
        std::memcpy(destino, flujo->p, n);
    flujo->p += n;
    flujo->quedan -= n;
    *leidos = (LONG)n;
    return 0;
}

/* A hidden rich-edit control of the newest library at hand, or NULL. */
HWND i_crea_control(void)
{
    static const struct {
        const wchar_t *biblioteca, *clase;
    } controles[] = {{L"msftedit.dll", L"RICHEDIT50W"}, {L"riched20.dll", L"RichEdit20W"}};
    for (const auto &control : controles) {
        if (LoadLibraryW(control.biblioteca) == NULL)
            continue;
        HWND h = CreateWindowExW(0, control.clase, L"", WS_POPUP | ES_MULTILINE, 0, 0, 0, 0, NULL, NULL,
                                 GetModuleHandleW(NULL), NULL);
        if (h != NULL)
            return h;
    }
    return NULL;
}

/* The context's present face, size and text colour as the control's
 * default character format, so that runs without their own take them. */
void i_formato_por_defecto(HWND control, HDC dc)
{
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof(lf));
    HGDIOBJ fuente = GetCurrentObject(dc, OBJ_FONT);
    TEXTMETRICW tm;
    std::memset(&tm, 0, sizeof(tm));
    if (fuente == NULL || GetObjectW(fuente, (int)sizeof(lf), &lf) == 0 || GetTextMetricsW(dc, &tm) == FALSE)
        return;
    int ppp = GetDeviceCaps(dc, LOGPIXELSY);
    CHARFORMAT2W cf;
    std::memset(&cf, 0, sizeof(cf));
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_CHARSET;
    /* The em height in twips; the scale is applied by the world transform. */
    LONG em = tm.tmHeight - tm.tmInternalLeading;
    cf.yHeight = (LONG)((double)em * 1440.0 / (ppp > 0 ? ppp : 96) + 0.5);
    cf.crTextColor = GetTextColor(dc);
    cf.dwEffects = 0;
    cf.bCharSet = lf.lfCharSet;
    cf.bPitchAndFamily = lf.lfPitchAndFamily;
    std::memcpy(cf.szFaceName, lf.lfFaceName, sizeof(cf.szFaceName) < sizeof(lf.lfFaceName)
                                                   ? sizeof(cf.szFaceName)
                                                   : sizeof(lf.lfFaceName));
    cf.szFaceName[LF_FACESIZE - 1] = L'\0';
    SendMessageW(control, EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&cf);
}

LONG i_a_twips(double valor)
{
    if (!(valor > -1.0e9))
        return -1000000000;
    if (!(valor < 1.0e9))
        return 1000000000;
    return (LONG)std::lround(valor);
}

void i_carga_documento(HWND control, const char *rtf)
{
    i_flujo_t flujo = {rtf, std::strlen(rtf)};
    EDITSTREAM es;
    std::memset(&es, 0, sizeof(es));
    es.dwCookie = (DWORD_PTR)&flujo;
    es.pfnCallback = i_lee_flujo;
    SendMessageW(control, EM_STREAMIN, SF_RTF, (LPARAM)&es);
}

/* Whether the system's control formats onto a device context: some
 * implementations (Wine's among them) answer EM_FORMATRANGE without
 * formatting anything. Asked once: one letter measured in a large box must
 * fit. */
bool i_control_formatea(void)
{
    static const bool formatea = [] {
        HWND control = i_crea_control();
        if (control == NULL)
            return false;
        i_carga_documento(control, "{\\rtf1 x}");
        HDC dc = CreateCompatibleDC(NULL);
        LRESULT siguiente = 0;
        if (dc != NULL) {
            FORMATRANGE fr;
            std::memset(&fr, 0, sizeof(fr));
            fr.hdc = dc;
            fr.hdcTarget = dc;
            fr.rc.right = 1440 * 10;
            fr.rc.bottom = 1440 * 10;
            fr.rcPage = fr.rc;
            fr.chrg.cpMax = -1;
            siguiente = SendMessageW(control, EM_FORMATRANGE, FALSE, (LPARAM)&fr);
            SendMessageW(control, EM_FORMATRANGE, FALSE, 0);
            DeleteDC(dc);
        }
        DestroyWindow(control);
        return siguiente > 0;
    }();
    return formatea;
}

/* ---- Windowless rich text: the system's text services on a host of ours ----
 *
 * The host answers for a box on one device context: transparent, multi-line
 * rich text with word wrap, the context's present face, size and text colour
 * as the default character format (and that colour as the automatic one),
 * nothing to scroll, no caret, no focus. It lives on the caller's stack and
 * outlives the text services made on it. */

const IID i_IID_ITextServices = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
const IID i_IID_ITextHost = {0xc5bdd8d0, 0xd26e, 0x11ce, {0xa8, 0x9e, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};

class i_anfitrion_t : public ITextHost {
public:
    i_anfitrion_t(HDC dc, const RECT &caja) : dc_(dc), caja_(caja)
    {
        std::memset(&cf_, 0, sizeof(cf_));
        cf_.cbSize = sizeof(cf_);
        std::memset(&pf_, 0, sizeof(pf_));
        pf_.cbSize = sizeof(pf_);
        pf_.dwMask = PFM_ALL;
        pf_.wAlignment = PFA_LEFT;
        LOGFONTW lf;
        TEXTMETRICW tm;
        HGDIOBJ fuente = GetCurrentObject(dc, OBJ_FONT);
        int ppp = GetDeviceCaps(dc, LOGPIXELSY);
        cf_.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                     CFM_CHARSET | CFM_OFFSET | CFM_PROTECTED;
        cf_.crTextColor = GetTextColor(dc);
        cf_.yHeight = 240;
        cf_.bCharSet = DEFAULT_CHARSET;
        std::memset(&tm, 0, sizeof(tm));
        if (fuente != NULL && GetObjectW(fuente, (int)sizeof(lf), &lf) != 0 && GetTextMetricsW(dc, &tm) != FALSE) {
            LONG em = tm.tmHeight - tm.tmInternalLeading;
            if (lf.lfHeight < 0)
                em = -lf.lfHeight;
            cf_.yHeight = (LONG)((double)em * 1440.0 / (ppp > 0 ? ppp : 96) + 0.5);
            cf_.bCharSet = lf.lfCharSet;
            cf_.bPitchAndFamily = lf.lfPitchAndFamily;
            std::memcpy(cf_.szFaceName, lf.lfFaceName, sizeof(cf_.szFaceName));
            cf_.szFaceName[LF_FACESIZE - 1] = L'\0';
        }
    }
    virtual ~i_anfitrion_t() {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, i_IID_ITextHost)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++referencias_; }
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)--referencias_; }

    HDC TxGetDC() override { return dc_; }
    INT TxReleaseDC(HDC) override { return 1; }
    WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
    WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
    WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
    WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
    void TxInvalidateRect(LPCRECT, WINBOOL) override {}
    void TxViewChange(WINBOOL) override {}
    WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
    WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
    WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
    WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
    void TxKillTimer(UINT) override {}
    void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
    void TxSetCapture(WINBOOL) override {}
    void TxSetFocus() override {}
    void TxSetCursor(HCURSOR, WINBOOL) override {}
    WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
    WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
    HRESULT TxActivate(LONG *anterior) override
    {
        if (anterior != NULL)
            *anterior = 0;
        return S_OK;
    }
    HRESULT TxDeactivate(LONG) override { return S_OK; }
    HRESULT TxGetClientRect(LPRECT prc) override
    {
        *prc = caja_;
        return S_OK;
    }
    HRESULT TxGetViewInset(LPRECT prc) override
    {
        SetRectEmpty(prc);
        return S_OK;
    }
    HRESULT TxGetCharFormat(const CHARFORMATW **ppCF) override
    {
        *ppCF = &cf_;
        return S_OK;
    }
    HRESULT TxGetParaFormat(const PARAFORMAT **ppPF) override
    {
        *ppPF = &pf_;
        return S_OK;
    }
    /* The automatic colour is the present text colour, as where the runs
     * are laid out here. */
    COLORREF TxGetSysColor(int indice) override
    {
        return indice == COLOR_WINDOWTEXT ? cf_.crTextColor : GetSysColor(indice);
    }
    HRESULT TxGetBackStyle(TXTBACKSTYLE *estilo) override
    {
        *estilo = TXTBACK_TRANSPARENT;
        return S_OK;
    }
    HRESULT TxGetMaxLength(DWORD *longitud) override
    {
        *longitud = INFINITE;
        return S_OK;
    }
    HRESULT TxGetScrollBars(DWORD *barras) override
    {
        *barras = 0;
        return S_OK;
    }
    HRESULT TxGetPasswordChar(TCHAR *) override { return S_FALSE; }
    HRESULT TxGetAcceleratorPos(LONG *pcp) override
    {
        *pcp = -1;
        return S_OK;
    }
    HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
    HRESULT OnTxCharFormatChange(const CHARFORMATW *) override { return S_OK; }
    HRESULT OnTxParaFormatChange(const PARAFORMAT *) override { return S_OK; }
    HRESULT TxGetPropertyBits(DWORD mascara, DWORD *bits) override
    {
        *bits = mascara & (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP);
        return S_OK;
    }
    HRESULT TxNotify(DWORD, void *) override { return S_OK; }
    HIMC TxImmGetContext() override { return NULL; }
    void TxImmReleaseContext(HIMC) override {}
    HRESULT TxGetSelectionBarWidth(LONG *ancho) override
    {
        *ancho = 0;
        return S_OK;
    }

private:
    HDC dc_;
    RECT caja_;
    CHARFORMATW cf_;
    PARAFORMAT pf_;
    long referencias_ = 1;
};

PCreateTextServices i_crea_servicios(void)
{
    static const PCreateTextServices crea = [] {
        for (const wchar_t *biblioteca : {L"msftedit.dll", L"riched20.dll"}) {
            HMODULE modulo = LoadLibraryW(biblioteca);
            FARPROC f = modulo != NULL ? GetProcAddress(modulo, "CreateTextServices") : NULL;
            if (f != NULL)
                return (PCreateTextServices)(void *)f;
        }
        return (PCreateTextServices)NULL;
    }();
    return crea;
}

/* The scale as a world transform about the origin, before the context's
 * own; undone by i_quita_escala. */
struct i_escala_dc_t {
    int modo;
    XFORM previa;
    bool transformada;
};

void i_pon_escala(HDC dc, double escala, i_escala_dc_t *e)
{
    e->modo = GetGraphicsMode(dc);
    e->transformada = false;
    if (escala != 1.0 && (e->modo == GM_ADVANCED || SetGraphicsMode(dc, GM_ADVANCED) != 0) &&
        GetWorldTransform(dc, &e->previa) != FALSE) {
        XFORM xf = {(FLOAT)escala, 0.0f, 0.0f, (FLOAT)escala, 0.0f, 0.0f};
        e->transformada = ModifyWorldTransform(dc, &xf, MWT_LEFTMULTIPLY) != FALSE;
    }
}

void i_quita_escala(HDC dc, const i_escala_dc_t &e)
{
    if (e.transformada)
        SetWorldTransform(dc, &e.previa);
    if (e.modo != GM_ADVANCED && GetGraphicsMode(dc) == GM_ADVANCED) {
        XFORM identidad = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
        SetWorldTransform(dc, &identidad);
        SetGraphicsMode(dc, e.modo);
    }
}

/* Draws through windowless text services; false when the system has none. */
bool i_dibuja_sin_ventana(HDC dc, const char *rtf, double x, double y, double x2, double y2, ubulong resolucionX,
                          ubulong resolucionY, double escala)
{
    PCreateTextServices crea = i_crea_servicios();
    if (crea == NULL)
        return false;
    /* The box in the context's units before the scale. */
    double kx = i_factor(dc, LOGPIXELSX, resolucionX, 1.0), ky = i_factor(dc, LOGPIXELSY, resolucionY, 1.0);
    RECT caja = {i_a_dispositivo(x * kx), i_a_dispositivo(y * ky), i_a_dispositivo(x2 * kx), i_a_dispositivo(y2 * ky)};
    if (caja.right <= caja.left || caja.bottom <= caja.top)
        return true;
    i_anfitrion_t anfitrion(dc, caja);
    IUnknown *desconocido = NULL;
    if (crea(NULL, &anfitrion, &desconocido) != S_OK || desconocido == NULL)
        return false;
    ITextServices *servicios = NULL;
    HRESULT hr = desconocido->QueryInterface(i_IID_ITextServices, (void **)&servicios);
    if (FAILED(hr) || servicios == NULL) {
        desconocido->Release();
        return false;
    }
    i_flujo_t flujo = {rtf, std::strlen(rtf)};
    EDITSTREAM es;
    std::memset(&es, 0, sizeof(es));
    es.dwCookie = (DWORD_PTR)&flujo;
    es.pfnCallback = i_lee_flujo;
    LRESULT resultado = 0;
    servicios->TxSendMessage(EM_STREAMIN, SF_RTF, (LPARAM)&es, &resultado);
    i_escala_dc_t e;
    i_pon_escala(dc, escala, &e);
    int fondo = SetBkMode(dc, TRANSPARENT);
    RECTL limites = {caja.left, caja.top, caja.right, caja.bottom};
    hr = servicios->TxDraw(DVASPECT_CONTENT, 0, NULL, NULL, dc, NULL, &limites, NULL, NULL, NULL, 0,
                           TXTVIEW_INACTIVE);
    SetBkMode(dc, fondo);
    i_quita_escala(dc, e);
    servicios->Release();
    desconocido->Release();
    return SUCCEEDED(hr);
}

/* Draws through the rich-edit renderer; false when the system has none that
 * formats onto a device context. */
bool i_dibuja_con_control(HDC dc, const char *rtf, double x, double y, double x2, double y2, ubulong resolucionX,
                          ubulong resolucionY, double escala)
{
    if (i_control_formatea() == false)
        return false;
    HWND control = i_crea_control();
    if (control == NULL)
        return false;
    i_formato_por_defecto(control, dc);
    i_carga_documento(control, rtf);
    /* The box in twips: box units at the box's resolution; the renderer
     * takes twips to the device's units by its dots per inch. */
    int ppp_x = GetDeviceCaps(dc, LOGPIXELSX), ppp_y = GetDeviceCaps(dc, LOGPIXELSY);
    double res_x = resolucionX == 0 || resolucionX == UB_ULONG_MAX ? (ppp_x > 0 ? ppp_x : 96) : (double)resolucionX;
    double res_y = resolucionY == 0 || resolucionY == UB_ULONG_MAX ? (ppp_y > 0 ? ppp_y : 96) : (double)resolucionY;
    FORMATRANGE fr;
    std::memset(&fr, 0, sizeof(fr));
    fr.hdc = dc;
    fr.hdcTarget = dc;
    fr.rc.left = i_a_twips(x * 1440.0 / res_x);
    fr.rc.top = i_a_twips(y * 1440.0 / res_y);
    fr.rc.right = i_a_twips(x2 * 1440.0 / res_x);
    fr.rc.bottom = i_a_twips(y2 * 1440.0 / res_y);
    fr.rcPage = fr.rc;
    fr.chrg.cpMin = 0;
    fr.chrg.cpMax = -1;
    i_escala_dc_t e;
    i_pon_escala(dc, escala, &e);
    int fondo = SetBkMode(dc, TRANSPARENT);
    SendMessageW(control, EM_FORMATRANGE, TRUE, (LPARAM)&fr);
    SendMessageW(control, EM_FORMATRANGE, FALSE, 0);
    SetBkMode(dc, fondo);
    i_quita_escala(dc, e);
    DestroyWindow(control);
    return true;
}

#endif

/* Draws the runs laid out here. */
void i_dibuja_disposicion(HDC dc, const char *rtf, double x, double y, double x2, double y2, double kx, double ky,
                          double escala)
{
    i_documento_t doc;
    i_lee(rtf, &doc);
    LONG ox = i_a_dispositivo(x * kx), oy = i_a_dispositivo(y * ky);
    RECT caja = {i_a_dispositivo(x * kx), i_a_dispositivo(y * ky), i_a_dispositivo(x2 * kx),
                 i_a_dispositivo(y2 * ky)};
    i_fuentes_t fuentes;
    i_inicia_fuentes(dc, escala, &fuentes);
    LONG ancho = caja.right > ox ? caja.right - ox : 0;
    std::vector<i_linea_t> lineas = i_dispone(doc, &fuentes, ancho, true, false);
    COLORREF presente = GetTextColor(dc);
    int modo = SetBkMode(dc, TRANSPARENT);
    LONG arriba = oy;
    for (const i_linea_t &linea : lineas) {
        if (arriba >= caja.bottom)
            break;
        LONG base = arriba + linea.ascenso;
        for (const i_pieza_t &pieza : linea.piezas) {
            const i_formato_t &formato = i_formato_de(doc, pieza.tramo);
            const i_fuente_dc_t &f = i_selecciona_fuente(doc, formato, &fuentes);
            SetTextColor(dc, i_color_de(doc, formato, presente));
            ExtTextOutW(dc, ox + pieza.x, base - f.ascenso, ETO_CLIPPED, &caja, pieza.texto.c_str(),
                        (UINT)pieza.texto.size(), NULL);
        }
        arriba += linea.ascenso + linea.descenso;
    }
    SetBkMode(dc, modo);
    SetTextColor(dc, presente);
    i_termina_fuentes(&fuentes);
}

} // namespace

void textortf_dibuja_texto_en_HDC(void *hdc, const char *rtf, ubulong valor1, ubulong valor2, ublong x1, ublong y1,
                                  ublong x2, ublong y2, ubulong resolucionX, ubulong resolucionY, double escala)
{
    if (hdc == NULL || rtf == NULL || i_escala_valida(escala) == false)
        return;
    HDC dc = (HDC)hdc;
    /* The text's top left corner: the box's moved by the two values. */
    double x = (double)x1 + (double)valor1, y = (double)y1 + (double)valor2;
#ifdef _WIN32
    if (i_dibuja_sin_ventana(dc, rtf, x, y, (double)x2, (double)y2, resolucionX, resolucionY, escala) ||
        i_dibuja_con_control(dc, rtf, x, y, (double)x2, (double)y2, resolucionX, resolucionY, escala))
        return;
#endif
    double kx = i_factor(dc, LOGPIXELSX, resolucionX, escala), ky = i_factor(dc, LOGPIXELSY, resolucionY, escala);
    i_dibuja_disposicion(dc, rtf, x, y, (double)x2, (double)y2, kx, ky, escala);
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
    i_documento_t doc;
    i_lee(rtf, &doc);
    i_fuentes_t fuentes;
    i_inicia_fuentes(dc, 1.0, &fuentes);
    LONG limite = ancho > (ubulong)UB_LONG_MAX ? UB_LONG_MAX : (LONG)ancho;
    std::vector<i_linea_t> lineas = i_dispone(doc, &fuentes, limite, ajusta_palabras == CIERTO, una_linea == CIERTO);
    i_termina_fuentes(&fuentes);
    ubulong mayor = 0;
    uint64_t alto = 0;
    for (const i_linea_t &linea : lineas) {
        if ((ubulong)linea.ancho > mayor)
            mayor = (ubulong)linea.ancho;
        alto += (uint64_t)(linea.ascenso + linea.descenso);
    }
    *ancho_texto = mayor;
    *alto_texto = alto > alto_maximo ? alto_maximo : (ubulong)alto;
}
