// The system clipboard over USER32's clipboard: the real one on Windows, the
// stand-in's on Linux.
//
// Everything read from the clipboard was written by some program, perhaps
// not this one, so nothing read is trusted:
// - a text is read up to its first zero unit or the end of its block, and a
//   block larger than PORTAPAPELES_MAX_BYTES is refused;
// - a private block carries a frame of its own: a 32-bit little-endian byte
//   count and the bytes. The system may hand back a block larger than the one
//   set, so the count, checked against the block, says where the data end; a
//   block too short for its count is refused.
// Each text line is written with a CR LF after it (so a last empty line
// survives) and lines are split again at CR LF, LF or a lone CR.
#include <companions/portapapeles.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#define UBCOMP_LUGAR "portapapeles.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct portapapeles_t {
    UBBOOL abierto;
};

static const size_t i_BYTES_MARCO = 4;

// Registered formats by name: each name goes to the system once.
static UINT i_formato(const char *nombre)
{
    static std::mutex mutex;
    static std::map<std::string, UINT> formatos;
    ubcomp_assert(nombre != NULL);
    std::lock_guard<std::mutex> cierre(mutex);
    auto it = formatos.find(nombre);
    if (it != formatos.end())
        return it->second;
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(nombre);
    UINT formato = RegisterClipboardFormatW(ancho);
    widestr_destruye(&ancho);
    if (formato != 0)
        formatos[nombre] = formato;
    return formato;
}

// Puts a copy of n bytes on the open clipboard under formato.
static UBBOOL i_pon_bloque(UINT formato, const void *bytes, size_t n)
{
    HGLOBAL bloque = GlobalAlloc(GMEM_MOVEABLE, n);
    if (bloque == NULL)
        return FALSO;
    void *destino = GlobalLock(bloque);
    if (destino == NULL) {
        GlobalFree(bloque);
        return FALSO;
    }
    if (n > 0)
        std::memcpy(destino, bytes, n);
    GlobalUnlock(bloque);
    if (SetClipboardData(formato, bloque) == NULL) {
        GlobalFree(bloque);
        return FALSO;
    }
    return CIERTO;
}

// The bytes the clipboard holds under formato; FALSO when it cannot be
// opened, holds none or holds too many.
static bool i_lee_bloque(UINT formato, std::string &bytes)
{
    bytes.clear();
    if (formato == 0 || OpenClipboard(NULL) == FALSE)
        return false;
    bool leido = false;
    HANDLE bloque = GetClipboardData(formato);
    if (bloque != NULL) {
        SIZE_T n = GlobalSize(bloque);
        if (n <= PORTAPAPELES_MAX_BYTES) {
            const char *origen = static_cast<const char *>(GlobalLock(bloque));
            if (origen != NULL) {
                bytes.assign(origen, n);
                GlobalUnlock(bloque);
                leido = true;
            }
        }
    }
    CloseClipboard();
    return leido;
}

template <typename C>
static std::basic_string<C> i_une_lineas(ubulong num, const C *(*linea)(const void *, ubulong), const void *arr)
{
    std::basic_string<C> texto;
    for (ubulong i = 0; i < num; i++) {
        const C *l = linea(arr, i);
        if (l != NULL)
            texto.append(l);
        texto.push_back(static_cast<C>('\r'));
        texto.push_back(static_cast<C>('\n'));
    }
    return texto;
}

// Splits at CR LF, LF or a lone CR; a final line end adds no line. Calls
// anade for each line.
template <typename C, typename F>
static void i_parte_lineas(const std::basic_string<C> &texto, F anade)
{
    std::basic_string<C> linea;
    size_t i = 0;
    while (i < texto.size()) {
        C c = texto[i];
        if (c == static_cast<C>('\r') || c == static_cast<C>('\n')) {
            anade(linea.c_str());
            linea.clear();
            if (c == static_cast<C>('\r') && i + 1 < texto.size() && texto[i + 1] == static_cast<C>('\n'))
                i++;
        } else {
            linea.push_back(c);
        }
        i++;
    }
    if (!linea.empty())
        anade(linea.c_str());
}

static const wchar_t *i_linea_u(const void *arr, ubulong i)
{
    return arr_GetCadenaU(static_cast<const ArrCadenaU *>(arr), i);
}

static const char *i_linea(const void *arr, ubulong i)
{
    return arr_GetCadena(static_cast<const ArrCadena *>(arr), i);
}

void portapapeles_registra_formato(const char *formato)
{
    i_formato(formato);
}

UBBOOL portapapeles_abre(portapapeles_t **portapapeles)
{
    ubcomp_assert(portapapeles != NULL);
    *portapapeles = NULL;
    if (OpenClipboard(NULL) == FALSE)
        return FALSO;
    if (EmptyClipboard() == FALSE) {
        CloseClipboard();
        return FALSO;
    }
    *portapapeles = static_cast<portapapeles_t *>(ubixspy_nousar_malloc(sizeof(portapapeles_t)));
    (*portapapeles)->abierto = CIERTO;
    return CIERTO;
}

void portapapeles_cierra(portapapeles_t **portapapeles)
{
    ubcomp_assert(portapapeles != NULL);
    if (*portapapeles == NULL)
        return;
    if ((*portapapeles)->abierto == CIERTO)
        CloseClipboard();
    spy_free_double_puntero(reinterpret_cast<void **>(portapapeles));
}

UBBOOL portapapeles_insertar_lineas_texto_unicode(portapapeles_t *portapapeles, const ArrCadenaU *lineas)
{
    ubcomp_assert(portapapeles != NULL);
    ubcomp_assert(lineas != NULL);
    std::wstring texto = i_une_lineas<wchar_t>(arr_NumElemsCadenaU(lineas), i_linea_u, lineas);
    return i_pon_bloque(CF_UNICODETEXT, texto.c_str(), (texto.size() + 1) * sizeof(wchar_t));
}

UBBOOL portapapeles_insertar_lineas_texto(portapapeles_t *portapapeles, const ArrCadena *lineas)
{
    ubcomp_assert(portapapeles != NULL);
    ubcomp_assert(lineas != NULL);
    std::string texto = i_une_lineas<char>(arr_NumElemsCadena(lineas), i_linea, lineas);
    return i_pon_bloque(CF_TEXT, texto.c_str(), texto.size() + 1);
}

UBBOOL portapapeles_insertar_dato_formato(portapapeles_t *portapapeles, const char *formato,
                                          const fichmem_t *fichmem)
{
    ubcomp_assert(portapapeles != NULL);
    ubcomp_assert(fichmem != NULL);
    UINT id = i_formato(formato);
    size_t n = fichmem_tamanyo(fichmem);
    if (id == 0 || n > PORTAPAPELES_MAX_BYTES)
        return FALSO;
    std::string bloque(i_BYTES_MARCO + n, '\0');
    for (size_t k = 0; k < i_BYTES_MARCO; k++)
        bloque[k] = static_cast<char>((n >> (8 * k)) & 0xFF);
    if (n > 0)
        std::memcpy(&bloque[i_BYTES_MARCO], fichmem_datos(fichmem), n);
    return i_pon_bloque(id, bloque.data(), bloque.size());
}

UBBOOL portapapeles_contiene_dato_formato(const char *formato)
{
    UINT id = i_formato(formato);
    return id != 0 && IsClipboardFormatAvailable(id) != FALSE ? CIERTO : FALSO;
}

UBBOOL portapapeles_get_dato_formato(const char *formato, fichmem_t **fichmem)
{
    ubcomp_assert(fichmem != NULL);
    *fichmem = NULL;
    std::string bloque;
    if (!i_lee_bloque(i_formato(formato), bloque) || bloque.size() < i_BYTES_MARCO)
        return FALSO;
    size_t n = 0;
    for (size_t k = 0; k < i_BYTES_MARCO; k++)
        n |= static_cast<size_t>(static_cast<unsigned char>(bloque[k])) << (8 * k);
    if (n > bloque.size() - i_BYTES_MARCO)
        return FALSO;
    *fichmem = fichmem_crea_con_datos(bloque.data() + i_BYTES_MARCO, n);
    return CIERTO;
}

UBBOOL portapapeles_contiene_texto_unicode(void)
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE ? CIERTO : FALSO;
}

UBBOOL portapapeles_contiene_texto(void)
{
    return IsClipboardFormatAvailable(CF_TEXT) != FALSE ? CIERTO : FALSO;
}

ArrCadenaU *portapapeles_lineas_texto_unicode(void)
{
    ArrCadenaU *lineas = arr_CreaCadenaU(0);
    std::string bloque;
    if (!i_lee_bloque(CF_UNICODETEXT, bloque))
        return lineas;
    size_t num = bloque.size() / sizeof(wchar_t);
    std::wstring texto(num, L'\0');
    if (num > 0)
        std::memcpy(&texto[0], bloque.data(), num * sizeof(wchar_t));
    size_t fin = texto.find(L'\0');
    if (fin != std::wstring::npos)
        texto.resize(fin);
    i_parte_lineas(texto, [lineas](const wchar_t *l) { arr_AppendCadenaU(lineas, l); });
    return lineas;
}

ArrCadena *portapapeles_lineas_texto(void)
{
    ArrCadena *lineas = arr_CreaCadena(0);
    std::string texto;
    if (!i_lee_bloque(CF_TEXT, texto))
        return lineas;
    size_t fin = texto.find('\0');
    if (fin != std::string::npos)
        texto.resize(fin);
    i_parte_lineas(texto, [lineas](const char *l) { arr_AppendCadena(lineas, l); });
    return lineas;
}
