// XML writer and reader of the Windows build: the documents are parsed by
// the system's XML reader (XmlLite, loaded from xmllite.dll on first use)
// into a small tree of elements and their texts; the writer writes the
// elements and escaped texts itself, in the compact form of the Linux build
// (no declaration, no indentation, "<a/>" for an element with no content).
//
// The reader keeps the Linux build's answers: the text of an element is the
// character data before its first child element; an element whose first
// child is an element has no text. Document type declarations are refused
// (the system reader's default), so no entity can expand the document.
#include <companions/ubixxml.h>

#if defined(UBCOMP_CON_XML) && defined(_WIN32)

#include <companions/base64.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>
#include <objbase.h>
#include <xmllite.h>

#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <vector>

#define UBCOMP_LUGAR "ubixxml_win.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// The nesting the reader accepts, as the Linux build's parser.
#define i_MAX_PROFUNDIDAD 500u

struct ubixxml_nodo_t {
    std::string nombre;
    std::string texto;
    bool con_texto = false; // the first child is character data
    ubixxml_nodo_t *padre = nullptr;
    std::vector<ubixxml_nodo_t *> hijos;
};

struct ubixxml_t {
    std::deque<ubixxml_nodo_t> nodos; // stable addresses; the first is the root
};

struct ubixfxml_t {
    std::string texto;
    std::vector<std::string> abiertos;
    bool etiqueta_abierta = false; // "<nombre" written, its ">" not yet
};

static char *i_copia(const char *texto, size_t n)
{
    char *r = static_cast<char *>(ubixspy_nousar_malloc(n + 1));
    std::memcpy(r, texto, n);
    r[n] = '\0';
    return r;
}

// ---- Writer ----

static void i_cierra_etiqueta(ubixfxml_t *fichero)
{
    if (fichero->etiqueta_abierta) {
        fichero->texto.push_back('>');
        fichero->etiqueta_abierta = false;
    }
}

static void i_escribe_texto(ubixfxml_t *fichero, const char *texto)
{
    i_cierra_etiqueta(fichero);
    for (const char *c = texto; *c != '\0'; c++) {
        switch (*c) {
        case '&': fichero->texto += "&amp;"; break;
        case '<': fichero->texto += "&lt;"; break;
        case '>': fichero->texto += "&gt;"; break;
        default: fichero->texto.push_back(*c); break;
        }
    }
}

ubixfxml_t *ubixfxml_crea_en_memoria(void)
{
    return new (ubixspy_nousar_malloc(sizeof(ubixfxml_t))) ubixfxml_t;
}

char *ubixfxml_cierra_en_memoria(ubixfxml_t **fichero)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(*fichero != NULL);
    ubcomp_assert((*fichero)->abiertos.empty());
    char *texto = i_copia((*fichero)->texto.data(), (*fichero)->texto.size());
    (*fichero)->~ubixfxml_t();
    spy_free(*fichero);
    *fichero = NULL;
    return texto;
}

void ubixfxml_graba_inicio_bloque(ubixfxml_t *fichero, const char *nombre)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(nombre != NULL && nombre[0] != '\0');
    i_cierra_etiqueta(fichero);
    fichero->texto.push_back('<');
    fichero->texto += nombre;
    fichero->etiqueta_abierta = true;
    fichero->abiertos.push_back(nombre);
}

void ubixfxml_graba_fin_bloque(ubixfxml_t *fichero, const char *nombre)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(nombre != NULL);
    ubcomp_assert(!fichero->abiertos.empty() && fichero->abiertos.back() == nombre);
    if (fichero->etiqueta_abierta) {
        fichero->texto += "/>";
        fichero->etiqueta_abierta = false;
    } else {
        fichero->texto += "</";
        fichero->texto += nombre;
        fichero->texto.push_back('>');
    }
    fichero->abiertos.pop_back();
}

void ubixfxml_graba_fichmem(ubixfxml_t *fichero, const fichmem_t *fichmem)
{
    ubcomp_assert(fichero != NULL);
    ubcomp_assert(fichmem != NULL);
    ubcomp_assert(!fichero->abiertos.empty());
    char *texto = ubixstrhex_nousar_buffer_a_cadena_Base64(fichmem_datos(fichmem), fichmem_tamanyo(fichmem));
    i_escribe_texto(fichero, texto);
    ubixstr_destruye(&texto);
}

void ubixfxml_graba_long(ubixfxml_t *fichero, const char *nombre, ublong valor)
{
    ubixfxml_graba_inicio_bloque(fichero, nombre);
    i_escribe_texto(fichero, std::to_string(static_cast<long long>(valor)).c_str());
    ubixfxml_graba_fin_bloque(fichero, nombre);
}

// ---- Reader ----

typedef HRESULT(WINAPI *i_crea_lector_t)(REFIID, void **, IMalloc *);

// The system reader's constructor; NULL when the system has none. Loaded
// once and kept for the life of the process.
static i_crea_lector_t i_crea_lector(void)
{
    static i_crea_lector_t funcion = [] {
        HMODULE modulo = LoadLibraryW(L"xmllite.dll");
        return modulo != NULL ? reinterpret_cast<i_crea_lector_t>(
                                        reinterpret_cast<void *>(GetProcAddress(modulo, "CreateXmlReader")))
                              : nullptr;
    }();
    return funcion;
}

static std::string i_utf8(const WCHAR *texto, UINT n)
{
    std::string r;
    if (texto == NULL || n == 0)
        return r;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, texto, (int)n, NULL, 0, NULL, NULL);
    if (bytes <= 0)
        return r;
    r.resize((size_t)bytes);
    WideCharToMultiByte(CP_UTF8, 0, texto, (int)n, &r[0], bytes, NULL, NULL);
    return r;
}

// The tree of the document read by the reader; false when the text is not
// well-formed or has no root element.
static bool i_lee_arbol(IXmlReader *lector, ubixxml_t *documento)
{
    ubixxml_nodo_t *actual = nullptr;
    bool raiz_cerrada = false;
    size_t profundidad = 0;
    XmlNodeType tipo;
    HRESULT hr;
    while ((hr = lector->Read(&tipo)) == S_OK) {
        const WCHAR *valor = NULL;
        UINT n = 0;
        switch (tipo) {
        case XmlNodeType_Element: {
            if (raiz_cerrada)
                return false;
            if (FAILED(lector->GetQualifiedName(&valor, &n)))
                return false;
            documento->nodos.emplace_back();
            ubixxml_nodo_t *nodo = &documento->nodos.back();
            nodo->nombre = i_utf8(valor, n);
            nodo->padre = actual;
            if (actual != nullptr)
                actual->hijos.push_back(nodo);
            if (lector->IsEmptyElement() == FALSE) {
                if (++profundidad > i_MAX_PROFUNDIDAD)
                    return false;
                actual = nodo;
            } else if (actual == nullptr) {
                raiz_cerrada = true;
            }
            break;
        }
        case XmlNodeType_EndElement:
            if (actual == nullptr)
                return false;
            actual = actual->padre;
            profundidad--;
            if (actual == nullptr)
                raiz_cerrada = true;
            break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
            if (actual == nullptr)
                break;
            if (FAILED(lector->GetValue(&valor, &n)))
                return false;
            if (actual->hijos.empty()) {
                actual->texto += i_utf8(valor, n);
                if (tipo != XmlNodeType_Whitespace)
                    actual->con_texto = true;
            }
            break;
        default:
            break;
        }
    }
    return hr == S_FALSE && actual == nullptr && !documento->nodos.empty();
}

ubixxml_t *ubixxml_lee_texto(const char *texto, size_t num_bytes)
{
    ubcomp_assert(texto != NULL || num_bytes == 0);
    // The Linux build's parser stops at a zero byte.
    if (texto != NULL)
        num_bytes = strnlen(texto, num_bytes);
    i_crea_lector_t crea = i_crea_lector();
    if (crea == nullptr || num_bytes == 0 || num_bytes > 0x7FFFFFFFu)
        return NULL;
    HGLOBAL memoria = GlobalAlloc(GMEM_MOVEABLE, num_bytes);
    if (memoria == NULL)
        return NULL;
    void *destino = GlobalLock(memoria);
    if (destino == NULL) {
        GlobalFree(memoria);
        return NULL;
    }
    std::memcpy(destino, texto, num_bytes);
    GlobalUnlock(memoria);
    IStream *flujo = NULL;
    if (FAILED(CreateStreamOnHGlobal(memoria, TRUE, &flujo))) {
        GlobalFree(memoria);
        return NULL;
    }
    ULARGE_INTEGER tamanyo;
    tamanyo.QuadPart = num_bytes;
    flujo->SetSize(tamanyo);
    IXmlReader *lector = NULL;
    ubixxml_t *documento = NULL;
    if (SUCCEEDED(crea(__uuidof(IXmlReader), (void **)&lector, NULL))
        && SUCCEEDED(lector->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit))
        && SUCCEEDED(lector->SetProperty(XmlReaderProperty_MaxElementDepth, i_MAX_PROFUNDIDAD + 1))
        && SUCCEEDED(lector->SetInput(flujo))) {
        documento = new (ubixspy_nousar_malloc(sizeof(ubixxml_t))) ubixxml_t;
        if (i_lee_arbol(lector, documento) == false)
            ubixxml_destruye(&documento);
    }
    if (lector != NULL)
        lector->Release();
    flujo->Release();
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
    // The nodes are kept in document order.
    for (const ubixxml_nodo_t &nodo : documento->nodos)
        if (nodo.nombre == nombre)
            return &nodo;
    return NULL;
}

const ubixxml_nodo_t *ubixxml_hijo(const ubixxml_nodo_t *nodo, const char *nombre)
{
    ubcomp_assert(nodo != NULL);
    ubcomp_assert(nombre != NULL);
    for (const ubixxml_nodo_t *hijo : nodo->hijos)
        if (hijo->nombre == nombre)
            return hijo;
    return NULL;
}

UBBOOL ubixxml_lee_ulong(const ubixxml_nodo_t *nodo, ubulong *valor)
{
    ubcomp_assert(nodo != NULL);
    ubcomp_assert(valor != NULL);
    *valor = 0;
    if (nodo->con_texto == false || nodo->texto.empty())
        return FALSO;
    uint64_t v = 0;
    for (char c : nodo->texto) {
        if (c < '0' || c > '9')
            return FALSO;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > UB_ULONG_MAX)
            return FALSO;
    }
    *valor = static_cast<ubulong>(v);
    return CIERTO;
}

fichmem_t *ubixxml_lee_fichmem(const ubixxml_nodo_t *nodo)
{
    ubcomp_assert(nodo != NULL);
    // Only text content: an element with child elements holds no data.
    if (!nodo->hijos.empty())
        return NULL;
    size_t n = 0;
    void *bytes = ubixstrhex_nousar_cadena_Base64_a_buffer(nodo->con_texto ? nodo->texto.c_str() : "", &n);
    if (bytes == NULL)
        return NULL;
    fichmem_t *f = fichmem_crea_con_datos(bytes, n);
    spy_free(bytes);
    return f;
}

#endif
