// JSON documents over nlohmann-json. No exception of the JSON library leaves
// this file: a parse error is caught here, every access checks the kind of the
// node first, and texts are written with invalid UTF-8 replaced.
//
// The JSON library parses and releases without recursion, but it writes (and
// copies) recursively: a document read from outside could be nested deep
// enough to overflow the stack. So no document deeper than
// UBJSON2_PROFUNDIDAD_MAXIMA is ever made: the reader measures the nesting of
// the text before parsing it, and the functions that build documents add
// only values without nesting.
#include <companions/ubjson2.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#define UBCOMP_LUGAR "ubjson2.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

using i_json = nlohmann::json;

// A node is the JSON value itself; the root is the first member of a block of
// the memory companion, so the block is freed through its root.
struct i_documento {
    i_json raiz;
};

static const i_json *i_valor(const ubjson2_nodo_t *nodo)
{
    return reinterpret_cast<const i_json *>(nodo);
}

static i_json *i_valor(ubjson2_nodo_t *nodo)
{
    return reinterpret_cast<i_json *>(nodo);
}

static ubjson2_nodo_t *i_crea(i_json &&valor)
{
    void *bloque = ubixspy_nousar_malloc(sizeof(i_documento));
    i_documento *documento = new (bloque) i_documento{std::move(valor)};
    return reinterpret_cast<ubjson2_nodo_t *>(&documento->raiz);
}

// Narrow text (the system's encoding) to UTF-8 and back.
static std::string i_a_utf8(const char *texto)
{
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    char *utf8 = utunicode_UNICODE_a_UTF8(ancho);
    std::string r(utf8);
    ubixstr_destruye(&utf8);
    widestr_destruye(&ancho);
    return r;
}

static std::string i_a_utf8_u(const wchar_t *texto)
{
    char *utf8 = utunicode_UNICODE_a_UTF8(texto);
    std::string r(utf8);
    ubixstr_destruye(&utf8);
    return r;
}

ubjson2_nodo_t *ubjson2_crea_objeto(void)
{
    return i_crea(i_json::object());
}

// Whether the text nests its arrays and objects at most maximo deep. Brackets
// inside strings do not count; a text that is not JSON may pass (the parser
// refuses it then).
static bool i_profundidad_cabe(const char *texto, size_t num_bytes, unsigned maximo)
{
    unsigned profundidad = 0;
    bool en_cadena = false;
    for (size_t i = 0; i < num_bytes; i++) {
        char c = texto[i];
        if (en_cadena) {
            if (c == '\\')
                i++;
            else if (c == '"')
                en_cadena = false;
        } else if (c == '"') {
            en_cadena = true;
        } else if (c == '[' || c == '{') {
            if (++profundidad > maximo)
                return false;
        } else if ((c == ']' || c == '}') && profundidad > 0) {
            profundidad--;
        }
    }
    return true;
}

// The nesting of a document, walked without recursion.
static unsigned i_profundidad(const i_json &raiz)
{
    struct Pendiente {
        const i_json *valor;
        unsigned profundidad;
    };
    std::vector<Pendiente> pendientes{{&raiz, 0}};
    unsigned maxima = 0;
    while (!pendientes.empty()) {
        Pendiente p = pendientes.back();
        pendientes.pop_back();
        if (!p.valor->is_structured())
            continue;
        maxima = std::max(maxima, p.profundidad + 1);
        for (const i_json &hijo : *p.valor)
            pendientes.push_back({&hijo, p.profundidad + 1});
    }
    return maxima;
}

static void i_pon_motivo(char **motivo, const std::string &texto)
{
    if (motivo != NULL)
        *motivo = cad_copia_cadena(texto.c_str());
}

ubjson2_nodo_t *ubjson2_lee_texto_con_motivo(const char *texto_utf8, size_t num_bytes, char **motivo)
{
    ubcomp_assert(texto_utf8 != NULL || num_bytes == 0);
    if (motivo != NULL)
        *motivo = NULL;
    const char *inicio = texto_utf8 != NULL ? texto_utf8 : "";
    if (!i_profundidad_cabe(inicio, num_bytes, UBJSON2_PROFUNDIDAD_MAXIMA)) {
        i_pon_motivo(motivo, "the JSON text is nested deeper than " + std::to_string(UBJSON2_PROFUNDIDAD_MAXIMA) +
                                     " arrays and objects");
        return NULL;
    }
    i_json valor;
    try {
        valor = i_json::parse(inicio, inicio + num_bytes);
    } catch (const i_json::exception &e) {
        i_pon_motivo(motivo, std::string("the text is not JSON: ") + e.what());
        return NULL;
    }
    return i_crea(std::move(valor));
}

ubjson2_nodo_t *ubjson2_lee_texto(const char *texto_utf8, size_t num_bytes)
{
    return ubjson2_lee_texto_con_motivo(texto_utf8, num_bytes, NULL);
}

char *ubjson2_escribe_texto(const ubjson2_nodo_t *nodo)
{
    ubcomp_assert(nodo != NULL);
    // Writing recurses once for each level.
    ubcomp_assert(i_profundidad(*i_valor(nodo)) <= UBJSON2_PROFUNDIDAD_MAXIMA);
    std::string texto = i_valor(nodo)->dump(-1, ' ', false, i_json::error_handler_t::replace);
    char *r = static_cast<char *>(ubixspy_nousar_malloc(texto.size() + 1));
    std::memcpy(r, texto.c_str(), texto.size() + 1);
    return r;
}

void ubjson2_destruye(ubjson2_nodo_t **raiz)
{
    ubcomp_assert(raiz != NULL);
    if (*raiz == NULL)
        return;
    i_documento *documento = reinterpret_cast<i_documento *>(*raiz);
    documento->~i_documento();
    spy_free(documento);
    *raiz = NULL;
}

UBBOOL ubjson2_existe_atributo_con_nombre_en_objeto(
        const ubjson2_nodo_t *objeto,
        const char *nombre,
        const ubjson2_nodo_t **nodo_dato)
{
    ubcomp_assert(objeto != NULL);
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(nodo_dato != NULL);
    *nodo_dato = NULL;
    const i_json *valor = i_valor(objeto);
    if (!valor->is_object())
        return FALSO;
    auto it = valor->find(i_a_utf8(nombre));
    if (it == valor->end())
        return FALSO;
    *nodo_dato = reinterpret_cast<const ubjson2_nodo_t *>(&*it);
    return CIERTO;
}

static void i_anyade(ubjson2_nodo_t *objeto, const char *nombre, i_json &&dato)
{
    ubcomp_assert(objeto != NULL);
    ubcomp_assert(nombre != NULL);
    i_json *valor = i_valor(objeto);
    ubcomp_assert(valor->is_object());
    std::string clave = i_a_utf8(nombre);
    ubcomp_assert(!valor->contains(clave));
    (*valor)[clave] = std::move(dato);
}

void ubjson2_anyade_atributo_ulong(ubjson2_nodo_t *objeto, const char *nombre, ubulong valor)
{
    i_anyade(objeto, nombre, i_json(static_cast<uint64_t>(valor)));
}

void ubjson2_anyade_atributo_cadena(ubjson2_nodo_t *objeto, const char *nombre, const char *valor)
{
    ubcomp_assert(valor != NULL);
    i_anyade(objeto, nombre, i_json(i_a_utf8(valor)));
}

void ubjson2_anyade_atributo_cadena_u(ubjson2_nodo_t *objeto, const char *nombre, const wchar_t *valor)
{
    ubcomp_assert(valor != NULL);
    i_anyade(objeto, nombre, i_json(i_a_utf8_u(valor)));
}

UBBOOL ubjson2_dame_entero(const ubjson2_nodo_t *nodo, int64_t *valor)
{
    ubcomp_assert(nodo != NULL);
    ubcomp_assert(valor != NULL);
    *valor = 0;
    const i_json *v = i_valor(nodo);
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX))
            return FALSO;
        *valor = static_cast<int64_t>(u);
        return CIERTO;
    }
    if (v->is_number_integer()) {
        *valor = v->get<int64_t>();
        return CIERTO;
    }
    return FALSO;
}

char *ubjson2_dame_cadena(const ubjson2_nodo_t *nodo)
{
    ubcomp_assert(nodo != NULL);
    const i_json *v = i_valor(nodo);
    if (!v->is_string())
        return NULL;
    const std::string &utf8 = v->get_ref<const std::string &>();
    wchar_t *ancho = utunicode_UTF8_a_UNICODE_n(utf8.data(), utf8.size());
    char *r = unicode_UNICODE_a_ANSI(ancho);
    widestr_destruye(&ancho);
    return r;
}

wchar_t *ubjson2_dame_cadena_u(const ubjson2_nodo_t *nodo)
{
    ubcomp_assert(nodo != NULL);
    const i_json *v = i_valor(nodo);
    if (!v->is_string())
        return NULL;
    const std::string &utf8 = v->get_ref<const std::string &>();
    return utunicode_UTF8_a_UNICODE_n(utf8.data(), utf8.size());
}
