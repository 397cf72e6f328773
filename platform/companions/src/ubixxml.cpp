// XML writer and reader over tinyxml2 (built with UBCOMP_CON_XML outside
// Windows; ubixxml_win.cpp serves the Windows build).
#include <companions/ubixxml.h>

#if defined(UBCOMP_CON_XML) && !defined(_WIN32)

#include <companions/base64.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <tinyxml2.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#define UBCOMP_LUGAR "ubixxml.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct ubixfxml_t {
    // A null FILE makes the printer collect its output in memory, where CStr() finds it at close;
    // true selects compact output, with no line breaks or indentation.
    tinyxml2::XMLPrinter impresora{nullptr, true};
    // Names of the elements still open, innermost last; each end must match the last one, and
    // closing the writer requires the list to be empty.
    std::vector<std::string> abiertos;
};

struct ubixxml_t {
    tinyxml2::XMLDocument documento;
};

// Copies n bytes and adds the terminator, so texto needs none of its own. The block comes from the
// ubixspy allocator and passes to the caller.
static char *i_copia(const char *texto, size_t n)
{
    char *r = static_cast<char *>(ubixspy_nousar_malloc(n + 1));
    std::memcpy(r, texto, n);
    r[n] = '\0';
    return r;
}

// ---- Writer ----

ubixfxml_t *ubixfxml_crea_en_memoria(void)
{
    // Built in place on ubixspy memory, so it can't be released with delete: the closing function
    // runs the destructor by hand and then calls spy_free.
    return new (ubixspy_nousar_malloc(sizeof(ubixfxml_t))) ubixfxml_t;
}

char *ubixfxml_cierra_en_memoria(ubixfxml_t **fichero)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(*fichero != NULL);
    ubcomp_assert((*fichero)->abiertos.empty());
    tinyxml2::XMLPrinter &p = (*fichero)->impresora;
    // CStrSize() counts the terminating zero: for "<a/>" it gives 5 and 4 bytes are copied. The
    // copy has to come before the destructor, because CStr() points into the printer's own buffer.
    char *texto = i_copia(p.CStr(), static_cast<size_t>(p.CStrSize() > 0 ? p.CStrSize() - 1 : 0));
    (*fichero)->~ubixfxml_t();
    spy_free(*fichero);
    *fichero = NULL;
    return texto;
}

void ubixfxml_graba_inicio_bloque(ubixfxml_t *fichero, const char *nombre)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(nombre != NULL && nombre[0] != '\0');
    fichero->impresora.OpenElement(nombre, true);
    fichero->abiertos.push_back(nombre);
}

void ubixfxml_graba_fin_bloque(ubixfxml_t *fichero, const char *nombre)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(!fichero->abiertos.empty() && fichero->abiertos.back() == nombre);
    fichero->impresora.CloseElement(true);
    fichero->abiertos.pop_back();
}

// Writes the bytes as Base64 text straight into the innermost open element; it opens no element
// itself, so the caller must have started one.
void ubixfxml_graba_fichmem(ubixfxml_t *fichero, const fichmem_t *fichmem)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(fichmem != NULL);
    ubcomp_assert(!fichero->abiertos.empty());
    char *texto = ubixstrhex_nousar_buffer_a_cadena_Base64(fichmem_datos(fichmem), fichmem_tamanyo(fichmem));
    fichero->impresora.PushText(texto);
    ubixstr_destruye(&texto);
}

void ubixfxml_graba_long(ubixfxml_t *fichero, const char *nombre, ublong valor)
{
    ubixfxml_graba_inicio_bloque(fichero, nombre);
    // The cast picks the signed 64-bit overload of PushText whatever the width of ublong. A
    // negative value is written with its sign, which ubixxml_lee_ulong refuses.
    fichero->impresora.PushText(static_cast<int64_t>(valor));
    ubixfxml_graba_fin_bloque(fichero, nombre);
}

// ---- Reader ----

static const tinyxml2::XMLElement *i_elemento(const ubixxml_nodo_t *nodo)
{
    return reinterpret_cast<const tinyxml2::XMLElement *>(nodo);
}

// A node handle is the tinyxml2 element's own address under another type, so null stays null, and
// a handle is valid only until its document is destroyed.
static const ubixxml_nodo_t *i_nodo(const tinyxml2::XMLElement *elemento)
{
    return reinterpret_cast<const ubixxml_nodo_t *>(elemento);
}

ubixxml_t *ubixxml_lee_texto(const char *texto, size_t num_bytes)
{
    ubcomp_assert(texto != NULL || num_bytes == 0);
    ubixxml_t *documento = new (ubixspy_nousar_malloc(sizeof(ubixxml_t))) ubixxml_t;
    // Well-formed input can still lack a root element, for example when it holds just a comment,
    // so that is tested apart from the parse result.
    if (documento->documento.Parse(texto != NULL ? texto : "", num_bytes) != tinyxml2::XML_SUCCESS
        || documento->documento.RootElement() == nullptr) {
        ubixxml_destruye(&documento);
        return NULL;
    }
    return documento;
}

void ubixxml_destruye(ubixxml_t **documento)
{
    ubcomp_assert(documento != NULL);
    if (*documento == NULL)
        return;
    (*documento)->~ubixxml_t();
    spy_free(*documento);
    *documento = NULL;
}

const ubixxml_nodo_t *ubixxml_busca_nodo(const ubixxml_t *documento, const char *nombre)
{
    ubcomp_assert(documento != NULL);
    ubcomp_assert(nombre != NULL);
    // Depth first, without recursion.
    const tinyxml2::XMLElement *e = documento->documento.RootElement();
    while (e != nullptr) {
        if (std::strcmp(e->Name(), nombre) == 0)
            return i_nodo(e);
        const tinyxml2::XMLElement *siguiente = e->FirstChildElement();
        // With no child to enter, take the next sibling, or climb until an ancestor has one. In
        // <a><b><c/></b><d/></a>, c has neither, so the walk climbs to b and goes on to d.
        while (siguiente == nullptr && e != nullptr) {
            siguiente = e->NextSiblingElement();
            if (siguiente == nullptr) {
                const tinyxml2::XMLNode *padre = e->Parent();
                // The root's parent is the document, for which ToElement() gives null; that ends
                // both loops.
                e = padre != nullptr ? padre->ToElement() : nullptr;
            }
        }
        e = siguiente;
    }
    return NULL;
}

// Looks at direct children only, unlike ubixxml_busca_nodo, and gives the first match or NULL.
const ubixxml_nodo_t *ubixxml_hijo(const ubixxml_nodo_t *nodo, const char *nombre)
{
    ubcomp_assert(nodo != NULL);
    ubcomp_assert(nombre != NULL);
    return i_nodo(i_elemento(nodo)->FirstChildElement(nombre));
}

// Accepts decimal digits alone: a sign, a space or an empty element gives FALSO, and *valor is
// then 0.
UBBOOL ubixxml_lee_ulong(const ubixxml_nodo_t *nodo, ubulong *valor)
{
    ubcomp_assert(nodo != NULL);
    ubcomp_assert(valor != NULL);
    *valor = 0;
    const char *texto = i_elemento(nodo)->GetText();
    if (texto == nullptr || texto[0] == '\0')
        return FALSO;
    uint64_t v = 0;
    for (const char *c = texto; *c != '\0'; c++) {
        if (*c < '0' || *c > '9')
            return FALSO;
        // "407" goes through 4, 40 and 407; the limit is tested after every digit, before the next
        // multiplication.
        v = v * 10 + static_cast<uint64_t>(*c - '0');
        if (v > UB_ULONG_MAX)
            return FALSO;
    }
    *valor = static_cast<ubulong>(v);
    return CIERTO;
}

fichmem_t *ubixxml_lee_fichmem(const ubixxml_nodo_t *nodo)
{
    ubcomp_assert(nodo != NULL);
    const tinyxml2::XMLElement *e = i_elemento(nodo);
    // Only text content: an element with child elements holds no data.
    if (e->FirstChildElement() != nullptr)
        return NULL;
    const char *texto = e->GetText();
    size_t n = 0;
    // An element with no text is decoded as an empty string instead of being refused here; NULL
    // from the decoder is passed on as NULL.
    void *bytes = ubixstrhex_nousar_cadena_Base64_a_buffer(texto != nullptr ? texto : "", &n);
    if (bytes == NULL)
        return NULL;
    fichmem_t *f = fichmem_crea_con_datos(bytes, n);
    spy_free(bytes);
    return f;
}

#endif
