// The rich-text control kind's table in the headless layer.
//
// Each window keeps the plain 8-bit text it shows, read from the document it
// was given by the small reader below (groups of destinations skipped,
// "\par" and "\line" a line feed, "\tab" a tab, "\'hh" a byte, escaped
// braces and backslashes as themselves; any other control word ignored).
// The reader keeps its group stack on the heap and never reads past the
// text's end, so damaged documents only shorten the text. A window's state
// is valid only while its component is a window of the layer: a state left
// over from before a reset is dropped when it is next looked up.
#include "headless_int.h"

#include <headless/headless_rtf.h>
#include <headless/headless_ventanas.h>
#include <vestrol/rtftext.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

// Simulates a rich-text edit control with an in-memory text, selection, undo lists and format
// settings per window, reached through a function table given to the library. A document enters
// through i_muestra, which has i_lee reduce it to plain bytes, and leaves through i_getRTF, which
// returns the stored original or has i_escribe write a new one. Typing, inserting, cutting and
// pasting meet in i_reemplaza_seleccion, which saves the undo step and notifies the library. Table
// functions reach the state through i_de, which asserts a live window. The clipboard, the
// visible-line count and the header switch are shared by all windows.
void *headless_crea_tabla_rtf(void);
void headless_rtf_ventana_creada(Componente_t *comp);
void headless_rtf_ventana_cerrada(const Componente_t *comp);

namespace {

struct i_ventana_t {
    // Positions throughout are byte offsets into this string, with lines separated by a single
    // line feed.
    std::string texto;
    std::string original; // the document shown, while nothing changed
    bool editado = false;
    // Invariant: inicio <= fin <= texto.size(). Code that changes texto must restore it, usually
    // through i_pon_seleccion, because i_reemplaza_seleccion cuts the text at these offsets
    // unchecked.
    ubulong inicio = 0, fin = 0;
    // Zero-based index of the top line shown.
    ubulong primera = 0;
    // Whole copies of the text, newest last. Selection and formatting are not part of an undo
    // step.
    std::vector<std::string> deshacer, rehacer;
    ubulong estilos = 0; // bit per character style
    std::wstring fuente = L"DejaVu Sans";
    ubulong tamanyo = 10, color_letra = 0, color_fondo = 0xFFFFFF;
    ubulong alineacion = 0, vinyeta = 0;
    UBBOOL sangria = FALSO;
};

// When set, i_getRTF writes a new document even for an unedited text, and with the longer header
// that carries a font table.
bool s_reescribe = false;
ubulong s_lineas_visibles = 10;
// One clipboard for all windows, so text cut in one can be pasted in another; it holds plain bytes
// without formatting.
std::string s_portapapeles;

std::unordered_map<const Componente_t *, i_ventana_t> &i_ventanas(void)
{
    static std::unordered_map<const Componente_t *, i_ventana_t> ventanas;
    return ventanas;
}

i_ventana_t *i_ventana(const Componente_t *comp)
{
    auto it = i_ventanas().find(comp);
    if (it == i_ventanas().end())
        return NULL;
    if (headless_ventana_existe(comp) == FALSO) {
        i_ventanas().erase(it);
        return NULL;
    }
    return &it->second;
}

// For table functions, which are expected to run only while the window exists. Callers that must
// tolerate a missing window use i_ventana and test for NULL.
i_ventana_t &i_de(RTFText_t *edit)
{
    i_ventana_t *v = i_ventana(rtftext_getComp(edit));
    headless_assert(v != NULL);
    return *v;
}

// ---- Reader and writer ----

bool i_destino(const std::string &palabra)
{
    // Matched exactly, and only when the word comes first in its group. A destination not listed
    // here is skipped only if the document marks it with "\*".
    static const char *const destinos[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                           "header", "footer", "listtable", "listoverridetable", "generator"};
    for (const char *d : destinos)
        if (palabra == d)
            return true;
    return false;
}

// Returns -1 for anything that is not a hexadecimal digit, including the terminator.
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

// For example, "{\rtf1 {\b Hola}\par}" gives "Hola" and a line feed: the spaces after "\rtf1" and
// "\b" end those words and are not text. A NULL document gives an empty text.
std::string i_lee(const char *rtf)
{
    std::string texto;
    if (rtf == NULL)
        return texto;
    // Holds the skip flag of each enclosing group. An inner group inherits the current flag, so
    // everything nested in a skipped destination stays skipped until that destination's own brace
    // closes and the outer value comes back.
    std::vector<bool> pila;
    bool saltado = false, inicio_grupo = false;
    auto emite = [&](char c) {
        if (!saltado)
            texto.push_back(c);
    };
    for (const char *p = rtf; *p != '\0';) {
        char c = *p;
        // True only for the token right after an opening brace, since a destination is recognised
        // nowhere else. The flag is cleared for every token and set again only by "{".
        bool era_inicio = inicio_grupo;
        inicio_grupo = false;
        if (c == '{') {
            pila.push_back(saltado);
            inicio_grupo = true;
            p++;
        } else if (c == '}') {
            // A closing brace with no open group is passed over, because back() on an empty stack
            // would be undefined.
            if (!pila.empty()) {
                saltado = pila.back();
                pila.pop_back();
            }
            p++;
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks only lay out the document source; a visible one comes from "\par" or
            // "\line".
            p++;
        } else if (c != '\\') {
            emite(c);
            p++;
        } else {
            // Reading p[1] is in bounds because p[0] is a backslash and not the terminator. A
            // backslash at the very end stops the reading.
            char s = p[1];
            if (s == '\0')
                break;
            if (s == '\\' || s == '{' || s == '}') {
                emite(s);
                p += 2;
            } else if (s == '*') {
                if (era_inicio)
                    saltado = true;
                p += 2;
            } else if (s == '\'') {
                // Each byte is read only after the one before it proved not to be the terminator.
                // "\'e1" gives 14 * 16 + 1 = 225; a bad or missing digit stops the reading and
                // keeps the text gathered so far.
                int a = p[2] != '\0' ? i_hex(p[2]) : -1;
                int b = a >= 0 && p[3] != '\0' ? i_hex(p[3]) : -1;
                if (b < 0)
                    break;
                emite((char)(a * 16 + b));
                p += 4;
            } else if ((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z')) {
                p++;
                std::string palabra;
                while ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
                    palabra.push_back(*p++);
                // The numeric parameter is consumed and dropped, so "\b0" is treated like "\b". At
                // most one space belongs to the control word: "\par" followed by two spaces and
                // "x" gives a line feed, one space and "x".
                if (*p == '-')
                    p++;
                while (*p >= '0' && *p <= '9')
                    p++;
                if (*p == ' ')
                    p++;
                if (era_inicio && i_destino(palabra))
                    saltado = true;
                else if (palabra == "par" || palabra == "line")
                    emite('\n');
                else if (palabra == "tab")
                    emite('\t');
            } else {
                p += 2;
            }
        }
    }
    return texto;
}

// Inverse of i_lee for the text: reading the result back gives the same bytes with either header,
// as the font table is a skipped destination. Styles, font and alignment of the window are not
// written.
std::string i_escribe(const std::string &texto, bool cabecera_propia)
{
    std::string rtf = cabecera_propia
                          ? "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\viewkind4\\uc1\\pard\\f0 "
                          : "{\\rtf1\\ansi ";
    static const char hex[] = "0123456789abcdef";
    for (char c : texto) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would be negative, fail
        // the range test and give a bad index into hex.
        unsigned char u = (unsigned char)c;
        if (c == '\\' || c == '{' || c == '}') {
            rtf.push_back('\\');
            rtf.push_back(c);
        } else if (c == '\n') {
            // The raw line break ends the control word, so a following letter cannot join it, and
            // i_lee then drops it. After "\tab" a space does the same job.
            rtf += "\\par\n";
        } else if (c == '\t') {
            rtf += "\\tab ";
        } else if (u >= 0x80 || u < 0x20) {
            rtf += "\\'";
            rtf.push_back(hex[u >> 4]);
            rtf.push_back(hex[u & 15]);
        } else {
            rtf.push_back(c);
        }
    }
    rtf.push_back('}');
    return rtf;
}

// ---- Text geometry ----

ubulong i_longitud(const i_ventana_t &v)
{
    return (ubulong)v.texto.size();
}

// Each pair is the start and end offset of a line, the end excluding its line feed. "ab\nc" gives
// (0,2) and (3,4); "ab\n" gives (0,2) and (3,3). The loop runs one step past the last byte to
// close the final line, so even an empty text has one line, on which i_linea_columna relies when
// it calls back().
std::vector<std::pair<ubulong, ubulong>> i_lineas(const i_ventana_t &v)
{
    std::vector<std::pair<ubulong, ubulong>> lineas;
    ubulong inicio = 0;
    for (ubulong i = 0; i <= i_longitud(v); i++)
        if (i == i_longitud(v) || v.texto[i] == '\n') {
            lineas.emplace_back(inicio, i);
            inicio = i + 1;
        }
    return lineas;
}

void i_linea_columna(const i_ventana_t &v, ubulong posicion, ubulong *linea, ubulong *columna)
{
    std::vector<std::pair<ubulong, ubulong>> lineas = i_lineas(v);
    for (size_t i = 0; i < lineas.size(); i++)
        if (posicion <= lineas[i].second) {
            *linea = (ubulong)i;
            *columna = posicion - lineas[i].first;
            return;
        }
    *linea = (ubulong)lineas.size() - 1;
    *columna = lineas.back().second - lineas.back().first;
}

// Accepts offsets in either order and beyond the text; they are clamped first and then swapped if
// reversed.
void i_pon_seleccion(i_ventana_t &v, ubulong inicio, ubulong fin)
{
    ubulong n = i_longitud(v);
    v.inicio = std::min(inicio, n);
    v.fin = std::min(fin, n);
    if (v.inicio > v.fin)
        std::swap(v.inicio, v.fin);
}

void i_muestra_linea(i_ventana_t &v, ubulong linea)
{
    if (linea < v.primera)
        v.primera = linea;
    else if (s_lineas_visibles > 0 && linea >= v.primera + s_lineas_visibles)
        v.primera = linea - s_lineas_visibles + 1;
}

// Replaces the selection by nuevo as an edit of the user or the program,
// then tells the library.
void i_reemplaza_seleccion(RTFText_t *edit, i_ventana_t &v, const std::string &nuevo)
{
    // The old text has to be saved before it is replaced. Clearing rehacer drops steps that
    // belonged to the text as it was before this edit.
    v.deshacer.push_back(v.texto);
    v.rehacer.clear();
    // Takes the replaced range before the selection is overwritten. In "Hola" with 1 to 3
    // selected, inserting "X" records {1, 3, 1}, leaves "HXa" and puts the caret at 2.
    rtftxt_info_cambio_t info = {v.inicio, v.fin, (ubulong)nuevo.size()};
    v.texto = v.texto.substr(0, v.inicio) + nuevo + v.texto.substr(v.fin);
    v.inicio = v.fin = info.inicio + (ubulong)nuevo.size();
    v.editado = true;
    // Both notices go out after the state is complete, so application code that reads the control
    // back sees the finished edit. v is not used after them.
    rtftext_notifica_info_cambio(&info, edit);
    rtftext_notificaCambio(edit);
}

// Offsets beyond the text are clamped, so UB_ULONG_MAX as fin means up to the end. A reversed
// range gives an empty string and is not swapped, unlike in i_pon_seleccion.
std::string i_trozo(const i_ventana_t &v, ubulong inicio, ubulong fin)
{
    ubulong n = i_longitud(v);
    inicio = std::min(inicio, n);
    fin = std::min(fin, n);
    if (inicio >= fin)
        return std::string();
    return v.texto.substr(inicio, fin - inicio);
}

// Widens the 8-bit text for the journal. The converted buffer is copied into the string before it
// is released.
std::wstring i_ancho(const char *texto)
{
    wchar_t *w = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    std::wstring s = w != NULL ? w : L"";
    widestr_destruye(&w);
    return s;
}

// ---- The table ----

void i_operacion0(RTFText_t *edit)
{
    headless_diario_anota("rtftext_operacion0", rtftext_getComp(edit), std::string());
}

void i_seleccionaLinea(RTFText_t *edit, ubulong linea)
{
    headless_diario_anota("rtftext_seleccionaLinea", rtftext_getComp(edit), headless_arg_num(linea));
    i_ventana_t &v = i_de(edit);
    std::vector<std::pair<ubulong, ubulong>> lineas = i_lineas(v);
    // A line that does not exist leaves the selection and scroll as they were, though the call is
    // already in the journal.
    if (linea >= lineas.size())
        return;
    i_pon_seleccion(v, lineas[linea].first, lineas[linea].second);
    i_muestra_linea(v, linea);
}

void i_seleccionaTexto(RTFText_t *edit, ubulong lin_ini, ubulong col_ini, ubulong lin_fin, ubulong col_fin)
{
    headless_diario_anota("rtftext_seleccionaTexto", rtftext_getComp(edit),
                          headless_args({headless_arg_num(lin_ini), headless_arg_num(col_ini),
                                         headless_arg_num(lin_fin), headless_arg_num(col_fin)}));
    i_ventana_t &v = i_de(edit);
    std::vector<std::pair<ubulong, ubulong>> lineas = i_lineas(v);
    auto posicion = [&](ubulong linea, ubulong columna) {
        if (linea >= lineas.size())
            return i_longitud(v);
        return std::min(lineas[linea].first + columna, lineas[linea].second);
    };
    i_pon_seleccion(v, posicion(lin_ini, col_ini), posicion(lin_fin, col_fin));
}

void i_getInfoTexto(RTFText_t *edit, ubulong *num_caracteres, ubulong *num_lineas)
{
    headless_diario_anota("rtftext_getInfoTexto", rtftext_getComp(edit), std::string());
    headless_assert(num_caracteres != NULL && num_lineas != NULL);
    i_ventana_t &v = i_de(edit);
    *num_caracteres = i_longitud(v);
    *num_lineas = (ubulong)i_lineas(v).size();
}

void i_setSeleccion(RTFText_t *edit, ubulong inicio, ubulong fin)
{
    headless_diario_anota("rtftext_setSeleccion", rtftext_getComp(edit),
                          headless_args({headless_arg_num(inicio), headless_arg_num(fin)}));
    i_pon_seleccion(i_de(edit), inicio, fin);
}

void i_getSeleccion(RTFText_t *edit, ubulong *inicio, ubulong *fin)
{
    headless_assert(inicio != NULL && fin != NULL);
    const i_ventana_t &v = i_de(edit);
    *inicio = v.inicio;
    *fin = v.fin;
}

void i_insertarTexto(RTFText_t *edit, const char *texto)
{
    headless_assert(texto != NULL);
    headless_diario_anota("rtftext_insertarTexto", rtftext_getComp(edit), headless_arg_texto(i_ancho(texto).c_str()));
    i_reemplaza_seleccion(edit, i_de(edit), texto);
}

// Folds ASCII letters only, so accented letters, which are bytes from 0x80 up, still have to match
// exactly when case is ignored.
char i_minuscula(char c)
{
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

bool i_coincide(const std::string &texto, size_t en, const std::string &buscado, bool distingue, bool palabra)
{
    // Checked first so that the indexing below stays inside the text.
    if (en + buscado.size() > texto.size())
        return false;
    for (size_t i = 0; i < buscado.size(); i++) {
        char a = texto[en + i], b = buscado[i];
        if (distingue ? a != b : i_minuscula(a) != i_minuscula(b))
            return false;
    }
    // The match must not touch a letter, digit or underscore on either side: "casa" is rejected
    // inside "casas" but accepted in "casa.". Bytes from 0x80 up count as separators.
    if (palabra) {
        auto es_palabra = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        if (en > 0 && es_palabra(texto[en - 1]))
            return false;
        size_t tras = en + buscado.size();
        if (tras < texto.size() && es_palabra(texto[tras]))
            return false;
    }
    return true;
}

UBBOOL i_buscarTexto(RTFText_t *edit, const char *texto, ubulong *inicio, ubulong *fin, UBBOOL distingue,
                     UBBOOL palabra, UBBOOL adelante)
{
    headless_assert(texto != NULL && inicio != NULL && fin != NULL);
    headless_diario_anota("rtftext_buscarTexto", rtftext_getComp(edit),
                          headless_argumentos_t().texto(i_ancho(texto).c_str()).num(distingue).num(palabra).num(adelante));
    const i_ventana_t &v = i_de(edit);
    std::string buscado = texto;
    // An empty string would match at every position, so it is reported as not found.
    if (buscado.empty())
        return FALSO;
    // Forward search starts at the selection's end and backward search just before its start, so a
    // caller that selects each hit moves on to the next one. The search does not wrap round, does
    // not move the selection itself, and leaves the outputs untouched when nothing is found.
    if (adelante == CIERTO) {
        for (size_t en = v.fin; en + buscado.size() <= v.texto.size(); en++)
            if (i_coincide(v.texto, en, buscado, distingue == CIERTO, palabra == CIERTO)) {
                *inicio = (ubulong)en;
                *fin = (ubulong)(en + buscado.size());
                return CIERTO;
            }
    } else {
        // Tests before decrementing, so en runs from inicio - 1 down to 0 without unsigned wrap,
        // and the loop does nothing when inicio is 0.
        for (size_t en = v.inicio; en-- > 0;)
            if (i_coincide(v.texto, en, buscado, distingue == CIERTO, palabra == CIERTO)) {
                *inicio = (ubulong)en;
                *fin = (ubulong)(en + buscado.size());
                return CIERTO;
            }
    }
    return FALSO;
}

char *i_dameTrozo(RTFText_t *edit, ubulong inicio, ubulong fin)
{
    return cad_copia_cadena(i_trozo(i_de(edit), inicio, fin).c_str());
}

wchar_t *i_dameTrozo_u(RTFText_t *edit, ubulong inicio, ubulong fin)
{
    return unicode_convierte_ANSI_a_UNICODE(i_trozo(i_de(edit), inicio, fin).c_str());
}

// A line that does not exist is reported as UB_ULONG_MAX in both outputs.
void i_limitesLinea(RTFText_t *edit, ubulong linea, ubulong *inicio, ubulong *fin)
{
    headless_assert(inicio != NULL && fin != NULL);
    std::vector<std::pair<ubulong, ubulong>> lineas = i_lineas(i_de(edit));
    *inicio = linea < lineas.size() ? lineas[linea].first : UB_ULONG_MAX;
    *fin = linea < lineas.size() ? lineas[linea].second : UB_ULONG_MAX;
}

ubulong i_getPrimeraLineaVisible(RTFText_t *edit)
{
    return i_de(edit).primera;
}

ubulong i_getNumLineasVisibles(RTFText_t *edit)
{
    (void)edit;
    return s_lineas_visibles;
}

void i_scrollTexto(RTFText_t *edit, ublong lineas, ublong columnas)
{
    headless_diario_anota("rtftext_scrollTexto", rtftext_getComp(edit),
                          headless_args({headless_arg_num(lineas), headless_arg_num(columnas)}));
    i_ventana_t &v = i_de(edit);
    // Signed 64-bit arithmetic keeps an upward scroll from wrapping: a top line of 2 moved by -5
    // gives -3, which becomes 0. The lower limit of the scroll is the last line, which may end up
    // alone at the top.
    long long ultima = (long long)i_lineas(v).size() - 1;
    long long primera = (long long)v.primera + lineas;
    v.primera = (ubulong)std::max(0LL, std::min(primera, ultima));
}

void i_setEstilo(RTFText_t *edit, ubulong estilo, UBBOOL activo)
{
    headless_diario_anota("rtftext_setEstilo", rtftext_getComp(edit),
                          headless_args({headless_arg_num(estilo), headless_arg_num(activo)}));
    i_ventana_t &v = i_de(edit);
    // Shifting 1u by 32 or more would be undefined, so such a style is journaled and otherwise
    // ignored.
    if (estilo < 32) {
        if (activo == CIERTO)
            v.estilos |= 1u << estilo;
        else
            v.estilos &= ~(1u << estilo);
    }
}

// A NULL name or a value of UB_ULONG_MAX leaves that setting unchanged, so a caller can alter the
// colour alone.
void i_setFuente(RTFText_t *edit, const wchar_t *nombre, ubulong tamanyo, ubulong color_letra, ubulong color_fondo)
{
    headless_diario_anota("rtftext_setFuente", rtftext_getComp(edit),
                          headless_argumentos_t().texto(nombre).num(tamanyo).num(color_letra).num(color_fondo));
    i_ventana_t &v = i_de(edit);
    if (nombre != NULL)
        v.fuente = nombre;
    if (tamanyo != UB_ULONG_MAX)
        v.tamanyo = tamanyo;
    if (color_letra != UB_ULONG_MAX)
        v.color_letra = color_letra;
    if (color_fondo != UB_ULONG_MAX)
        v.color_fondo = color_fondo;
}

void i_alinear(RTFText_t *edit, ubulong alineacion)
{
    headless_diario_anota("rtftext_alinear", rtftext_getComp(edit), headless_arg_num(alineacion));
    i_de(edit).alineacion = alineacion;
}

void i_vinyeta(RTFText_t *edit, ubulong vinyeta)
{
    headless_diario_anota("rtftext_vinyeta", rtftext_getComp(edit), headless_arg_num(vinyeta));
    i_de(edit).vinyeta = vinyeta;
}

void i_sangria(RTFText_t *edit, UBBOOL activa)
{
    headless_diario_anota("rtftext_sangria", rtftext_getComp(edit), headless_arg_num(activa));
    i_de(edit).sangria = activa;
}

void i_operacion(RTFText_t *edit, ubulong operacion)
{
    headless_diario_anota("rtftext_operacion", rtftext_getComp(edit), headless_arg_num(operacion));
    i_ventana_t &v = i_de(edit);
    switch (operacion) {
    case RTFTEXT_CORTAR:
        // Copied before the replacement below removes it from the text.
        s_portapapeles = i_trozo(v, v.inicio, v.fin);
        // With nothing selected, a cut would otherwise add an undo step and send change notices
        // for an unchanged text.
        if (v.inicio < v.fin)
            i_reemplaza_seleccion(edit, v, std::string());
        break;
    case RTFTEXT_COPIAR:
        s_portapapeles = i_trozo(v, v.inicio, v.fin);
        break;
    case RTFTEXT_PEGAR:
        i_reemplaza_seleccion(edit, v, s_portapapeles);
        break;
    case RTFTEXT_DESHACER:
    case RTFTEXT_REHACER: {
        // Undo and redo are one exchange with the two lists swapped. With text "b" and "a" in
        // deshacer, undo moves "b" to rehacer and shows "a"; redo then reverses it.
        std::vector<std::string> &desde = operacion == RTFTEXT_DESHACER ? v.deshacer : v.rehacer;
        std::vector<std::string> &hacia = operacion == RTFTEXT_DESHACER ? v.rehacer : v.deshacer;
        if (desde.empty())
            break;
        hacia.push_back(v.texto);
        v.texto = desde.back();
        desde.pop_back();
        // Stays true even if undo returns to the text first loaded, so from then on i_getRTF
        // writes a new document instead of returning the original.
        v.editado = true;
        // The restored text may be shorter than the current one, so the selection is clamped to it
        // again.
        i_pon_seleccion(v, v.inicio, v.fin);
        rtftext_notificaCambio(edit);
        break;
    }
    default:
        break;
    }
}

UBBOOL i_deshacerRehacer(RTFText_t *edit, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer)
{
    headless_assert(hay_deshacer != NULL && hay_rehacer != NULL);
    const i_ventana_t &v = i_de(edit);
    *hay_deshacer = v.deshacer.empty() ? FALSO : CIERTO;
    *hay_rehacer = v.rehacer.empty() ? FALSO : CIERTO;
    return CIERTO;
}

UBBOOL i_atributosParrafo(RTFText_t *edit, ubulong *alineacion, ubulong *vinyeta, UBBOOL *sangria,
                          ubulong *interlineado)
{
    headless_assert(alineacion != NULL && vinyeta != NULL && sangria != NULL && interlineado != NULL);
    const i_ventana_t &v = i_de(edit);
    *alineacion = v.alineacion;
    *vinyeta = v.vinyeta;
    *sangria = v.sangria;
    *interlineado = 1;
    return CIERTO;
}

UBBOOL i_atributosTexto(RTFText_t *edit, UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado, UBBOOL *subindice,
                        UBBOOL *superindice, ubulong *color_letra)
{
    headless_assert(negrita != NULL && cursiva != NULL && subrayado != NULL && subindice != NULL &&
                    superindice != NULL && color_letra != NULL);
    const i_ventana_t &v = i_de(edit);
    // The order is the contract with i_setEstilo: style 0 is bold, then italic, underline,
    // subscript and superscript.
    UBBOOL *estilos[] = {negrita, cursiva, subrayado, subindice, superindice};
    for (ubulong i = 0; i < 5; i++)
        *estilos[i] = (v.estilos & (1u << i)) != 0 ? CIERTO : FALSO;
    *color_letra = v.color_letra;
    return CIERTO;
}

UBBOOL i_tipoLetra(RTFText_t *edit, wchar_t **nombre, ubulong *tamanyo)
{
    headless_assert(nombre != NULL && tamanyo != NULL);
    const i_ventana_t &v = i_de(edit);
    *nombre = widestr_copia(v.fuente.c_str());
    *tamanyo = v.tamanyo;
    return CIERTO;
}

char *i_textoPlano(RTFText_t *edit)
{
    return cad_copia_cadena(i_de(edit).texto.c_str());
}

// An untouched document comes back exactly as it was given, including formatting that i_lee
// ignores. After an edit, or with s_reescribe set, it is rebuilt from the plain text and that
// formatting is gone.
RTF_t *i_getRTF(RTFText_t *edit)
{
    const i_ventana_t &v = i_de(edit);
    std::string rtf = s_reescribe || v.editado || v.original.empty() ? i_escribe(v.texto, s_reescribe) : v.original;
    char *copia = cad_copia_cadena(rtf.c_str());
    return rtf_crea_de_texto_rtf(&copia);
}

// Starts the window afresh for a document: undo history, selection and scroll are reset, while
// font and style settings stay. A NULL document shows an empty text.
void i_muestra(i_ventana_t &v, const RTF_t *rtf)
{
    v.original = rtf != NULL ? rtf_dame_texto_rtf(rtf) : "";
    v.texto = i_lee(rtf != NULL ? rtf_dame_texto_rtf(rtf) : NULL);
    v.editado = false;
    v.deshacer.clear();
    v.rehacer.clear();
    v.inicio = v.fin = 0;
    v.primera = 0;
}

void i_setRTF(RTFText_t *edit, const RTF_t *rtf)
{
    headless_diario_anota("rtftext_setRTF", rtftext_getComp(edit), headless_arg_ptr(rtf));
    i_muestra(i_de(edit), rtf);
}

ArrCadenaU *i_tiposLetra(void)
{
    headless_diario_anota("rtftext_tiposLetra", NULL, std::string());
    ArrCadenaU *nombres = arr_CreaCadenaU(0);
    // A fixed list, so results do not depend on the fonts installed on the machine.
    for (const wchar_t *n : {L"DejaVu Sans", L"DejaVu Sans Mono", L"DejaVu Serif"})
        arr_AppendCadenaU(nombres, n);
    return nombres;
}

ArrULong *i_tamanyosLetra(const wchar_t *nombre)
{
    headless_diario_anota("rtftext_tamanyosLetra", NULL, headless_arg_texto(nombre));
    ArrULong *tamanyos = arr_CreaULong(0);
    for (ubulong t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24})
        arr_AppendULong(tamanyos, t);
    return tamanyos;
}

// Replaces the whole text without an undo step or a change notice, unlike i_reemplaza_seleccion.
// Marking it edited makes i_getRTF write the new text instead of the original.
void i_iniciaResaltado(RTFText_t *edit, const char *texto, ubulong p1, ubulong p2, ubulong p3, ubulong p4)
{
    headless_diario_anota("rtftext_inicia_resaltado_sintaxis", rtftext_getComp(edit),
                          headless_argumentos_t().texto(i_ancho(texto).c_str()).num(p1).num(p2).num(p3).num(p4));
    i_ventana_t &v = i_de(edit);
    v.texto = texto != NULL ? texto : "";
    v.editado = true;
    i_pon_seleccion(v, v.inicio, v.fin);
}

void i_formateaResaltado(RTFText_t *edit, ubulong inicio, ubulong fin, ubulong p1, ubulong p2, ubulong p3,
                         ubulong p4)
{
    headless_diario_anota("rtftext_formatea_resaltado_sintaxis", rtftext_getComp(edit),
                          headless_args({headless_arg_num(inicio), headless_arg_num(fin), headless_arg_num(p1),
                                         headless_arg_num(p2), headless_arg_num(p3), headless_arg_num(p4)}));
}

void i_formateaIndentado(RTFText_t *edit, ubulong argumento)
{
    headless_diario_anota("rtftext_formatea_indentado", rtftext_getComp(edit), headless_arg_num(argumento));
}

} // namespace

// The slots are filled by position, and many share a signature, such as i_alinear, i_vinyeta and
// i_operacion, so a wrong order would not be caught by the compiler.
void *headless_crea_tabla_rtf(void)
{
    return rtftext_creaImpl(i_operacion0, i_seleccionaLinea, i_seleccionaTexto, i_setSeleccion, i_getSeleccion,
                            i_insertarTexto, i_buscarTexto, i_getInfoTexto, i_dameTrozo, i_dameTrozo_u,
                            i_limitesLinea, i_getNumLineasVisibles, i_getPrimeraLineaVisible, i_scrollTexto,
                            i_setEstilo, i_setFuente, i_alinear, i_vinyeta, i_sangria, i_operacion,
                            i_deshacerRehacer, i_atributosParrafo, i_atributosTexto, i_tipoLetra, i_textoPlano,
                            i_getRTF, i_setRTF, i_tiposLetra, i_tamanyosLetra, i_iniciaResaltado,
                            i_formateaResaltado, i_formateaIndentado);
}

// A new window reads the record: the document and the font settings made
// before it existed.
void headless_rtf_ventana_creada(Componente_t *comp)
{
    // Only records of the library's own constructors: tests build components
    // of this kind with records of their own.
    if (comp == NULL || comp->tipo != IT_RTFTEXT || rtftext_esRTFText(comp) == FALSO)
        return;
    RTFText_t *edit = rtftext_getRTFText(comp);
    // Starts from the defaults of i_ventana_t; a NULL font name or UB_ULONG_MAX in the record
    // means not set and keeps the default. Storing it below replaces any state left under the same
    // address.
    i_ventana_t v;
    i_muestra(v, edit->rtf);
    if (edit->nombre_fuente != NULL)
        v.fuente = edit->nombre_fuente;
    if (edit->tamanyo_fuente != UB_ULONG_MAX)
        v.tamanyo = edit->tamanyo_fuente;
    if (edit->color_letra != UB_ULONG_MAX)
        v.color_letra = edit->color_letra;
    if (edit->color_fondo != UB_ULONG_MAX)
        v.color_fondo = edit->color_fondo;
    i_ventanas()[comp] = v;
    headless_diario_anota("rtftext_ventana", comp,
                          headless_argumentos_t().texto(v.fuente.c_str()).num(v.tamanyo).num(v.color_letra).num(v.color_fondo));
}

// Does nothing for a component that has no entry, such as one whose record was not read at
// creation.
void headless_rtf_ventana_cerrada(const Componente_t *comp)
{
    i_ventanas().erase(comp);
}

void headless_rtf_reescribe_cabecera(UBBOOL reescribe)
{
    s_reescribe = reescribe == CIERTO;
}

void headless_rtf_pon_lineas_visibles(ubulong lineas)
{
    s_lineas_visibles = lineas;
}

// Restores only the shared settings. Window states are left to i_ventana, which drops them once
// the layer no longer knows the window.
void headless_rtf_reinicia(void)
{
    s_reescribe = false;
    s_lineas_visibles = 10;
    s_portapapeles.clear();
}

// Stands for the user typing: the text replaces the selection, can be undone and notifies the
// library like a program edit. Without a window it returns FALSO and journals nothing.
UBBOOL headless_rtf_teclea(Componente_t *rtftext, const char *texto)
{
    headless_assert(texto != NULL);
    i_ventana_t *v = i_ventana(rtftext);
    if (v == NULL)
        return FALSO;
    headless_diario_anota("rtftext_teclea", rtftext, headless_arg_texto(i_ancho(texto).c_str()));
    i_reemplaza_seleccion(rtftext_getRTFText(rtftext), *v, texto);
    return CIERTO;
}

UBBOOL headless_rtf_selecciona(Componente_t *rtftext, ubulong inicio, ubulong fin)
{
    i_ventana_t *v = i_ventana(rtftext);
    if (v == NULL)
        return FALSO;
    i_pon_seleccion(*v, inicio, fin);
    ubulong li = 0, ci = 0, lf = 0, cf = 0;
    i_linea_columna(*v, v->inicio, &li, &ci);
    i_linea_columna(*v, v->fin, &lf, &cf);
    rtftext_notifica_nueva_seleccion(rtftext_getRTFText(rtftext), li, ci, lf, cf);
    return CIERTO;
}

// The pointer is into the window's own string, so it must be used before the next edit, document
// change or close. NULL means there is no window, as opposed to an empty text.
const char *headless_rtf_texto(const Componente_t *rtftext)
{
    const i_ventana_t *v = i_ventana(rtftext);
    return v != NULL ? v->texto.c_str() : NULL;
}

ubulong headless_rtf_primera_linea_visible(const Componente_t *rtftext)
{
    const i_ventana_t *v = i_ventana(rtftext);
    return v != NULL ? v->primera : 0;
}
