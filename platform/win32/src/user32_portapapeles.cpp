// Clipboard of USER32 and global memory blocks of KERNEL32 in the stand-in:
// one in-memory clipboard per process (see winuser_portapapeles.h).
//
// Global blocks are records of their own, known by a set of live blocks, so
// a handle that is not a live block fails with ERROR_INVALID_HANDLE instead
// of being read. The clipboard keeps, per format, the block it was given
// (owned) and whether it was made by converting the other text format; a
// converted block is dropped with the rest when the clipboard changes.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_set>

namespace {

// Hands out global memory blocks whose handle is the address of their record, and runs a clipboard
// that stores such handles by format. A program opens the clipboard, then empties, fills or reads
// it from that same thread, and closes it; asking whether a format is available or registering a
// name needs no opening. Two mutexes are used, neither of them recursive: the clipboard's is taken
// first and that of the blocks inside it, never the reverse. Helpers that call the Global
// functions must therefore run without the mutex of the blocks held.
struct bloque_global_t
{
    // The size asked for, which is 0 for an empty block even though one byte is allocated.
    SIZE_T tamanyo;
    unsigned long bloqueos;
    unsigned char *bytes;
};

struct globales_t
{
    std::mutex mutex;
    std::unordered_set<bloque_global_t *> vivos;
};

globales_t &i_globales()
{
    static globales_t globales;
    return globales;
}

// The live block of a handle, else NULL with ERROR_INVALID_HANDLE. The
// caller holds the mutex.
bloque_global_t *i_bloque(HGLOBAL h)
{
    // The handle is only compared with the set here; nothing is read through it until it is known
    // to be live.
    bloque_global_t *bloque = static_cast<bloque_global_t *>(h);
    if (h == NULL || i_globales().vivos.count(bloque) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return NULL;
    }
    return bloque;
}

struct dato_t
{
    HGLOBAL bloque;
    bool convertido;
};

struct portapapeles_t
{
    std::mutex mutex;
    bool abierto = false;
    // Keeps its value after closing, so it means something only while abierto is true.
    HWND ventana = NULL;
    std::thread::id hilo;
    std::map<UINT, dato_t> datos;
    std::map<std::wstring, UINT> formatos;
    // The next number to give out, from 0xC000 to 0xFFFF; 0 means that none are left.
    UINT siguiente_formato = 0xC000;

    // At process exit the blocks still held are released here, without the
    // set of live blocks, which may already be gone.
    ~portapapeles_t()
    {
        for (auto &par : datos) {
            bloque_global_t *bloque = static_cast<bloque_global_t *>(par.second.bloque);
            delete[] bloque->bytes;
            delete bloque;
        }
    }
};

portapapeles_t &i_portapapeles()
{
    static portapapeles_t portapapeles;
    return portapapeles;
}

bool i_abierto_aqui(const portapapeles_t &pp)
{
    // Ownership is judged by thread, not by window: another thread is refused even while the
    // clipboard is open.
    return pp.abierto && pp.hilo == std::this_thread::get_id();
}

void i_vacia(portapapeles_t &pp)
{
    // Given and converted blocks are freed alike, since the clipboard owns both.
    for (auto &par : pp.datos)
        GlobalFree(par.second.bloque);
    pp.datos.clear();
}

// Drops the converted text blocks (their source changed).
void i_quita_convertidos(portapapeles_t &pp)
{
    for (auto it = pp.datos.begin(); it != pp.datos.end();) {
        if (it->second.convertido) {
            GlobalFree(it->second.bloque);
            // Erasing returns the following entry, which keeps the loop valid while it removes.
            it = pp.datos.erase(it);
        } else {
            ++it;
        }
    }
}

// Bytes of a block as a text: up to its first zero unit or its end.
std::string i_texto_8(HGLOBAL h)
{
    SIZE_T n = GlobalSize(h);
    const char *p = static_cast<const char *>(GlobalLock(h));
    std::string texto;
    if (p != NULL) {
        SIZE_T fin = 0;
        // The size bounds the search, so a block without a zero unit is read only up to its end. A
        // handle that is not live gives an empty text.
        while (fin < n && p[fin] != '\0')
            fin++;
        texto.assign(p, fin);
        GlobalUnlock(h);
    }
    return texto;
}

std::wstring i_texto_ancho(HGLOBAL h)
{
    // The division drops trailing bytes that do not fill a whole wide unit.
    SIZE_T n = GlobalSize(h) / sizeof(wchar_t);
    const wchar_t *p = static_cast<const wchar_t *>(GlobalLock(h));
    std::wstring texto;
    if (p != NULL) {
        SIZE_T fin = 0;
        while (fin < n && p[fin] != L'\0')
            fin++;
        texto.assign(p, fin);
        GlobalUnlock(h);
    }
    return texto;
}

void i_agrega_utf8(std::string &s, uint32_t c)
{
    // Surrogates and values past the Unicode range cannot be written in UTF-8, so they become
    // U+FFFD. Other values take one to four bytes: U+20AC becomes E2 82 AC.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string i_a_utf8(const std::wstring &w)
{
    std::string s;
    for (wchar_t c : w)
        i_agrega_utf8(s, static_cast<uint32_t>(c));
    return s;
}

// UTF-8 to wide text; a broken sequence gives U+FFFD for its first byte.
std::wstring i_de_utf8(const std::string &s)
{
    std::wstring w;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length: 0xE2 >> 4 is 14, so three bytes. A
        // stray continuation byte, or a byte from 0xF8 up, gets 0 and is invalid.
        size_t largo = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t c = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
        bool valido = largo != 0 && i + largo <= s.size();
        for (size_t k = 1; valido && k < largo; k++) {
            unsigned char sig = static_cast<unsigned char>(s[i + k]);
            valido = (sig & 0xC0) == 0x80;
            c = (c << 6) | (sig & 0x3F);
        }
        // The smallest value each length may carry, which rejects overlong forms: C0 80 decodes to
        // 0, below the 0x80 needed for two bytes.
        static const uint32_t minimos[5] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (valido && (c < minimos[largo] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            valido = false;
        if (!valido) {
            w.push_back(static_cast<wchar_t>(0xFFFD));
            // Only one byte is skipped, so the bytes after it are read afresh: E2 41 gives U+FFFD
            // and then A.
            i++;
        } else {
            w.push_back(static_cast<wchar_t>(c));
            i += largo;
        }
    }
    return w;
}

HGLOBAL i_bloque_con(const void *bytes, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (h == NULL)
        return NULL;
    void *p = GlobalLock(h);
    std::memcpy(p, bytes, n);
    GlobalUnlock(h);
    return h;
}

// The data of a format, converting the other text format when needed.
HANDLE i_dato(portapapeles_t &pp, UINT formato)
{
    auto it = pp.datos.find(formato);
    // The stored handle itself is returned, not a copy, so the block still belongs to the
    // clipboard and lasts until that format is replaced or the clipboard is emptied.
    if (it != pp.datos.end())
        return it->second.bloque;
    HGLOBAL h = NULL;
    if (formato == CF_UNICODETEXT) {
        auto otro = pp.datos.find(CF_TEXT);
        if (otro == pp.datos.end())
            return NULL;
        std::wstring w = i_de_utf8(i_texto_8(otro->second.bloque));
        // The extra unit copies the terminating zero of the string into the block.
        h = i_bloque_con(w.c_str(), (w.size() + 1) * sizeof(wchar_t));
    } else if (formato == CF_TEXT) {
        auto otro = pp.datos.find(CF_UNICODETEXT);
        if (otro == pp.datos.end())
            return NULL;
        std::string s = i_a_utf8(i_texto_ancho(otro->second.bloque));
        h = i_bloque_con(s.c_str(), s.size() + 1);
    } else {
        return NULL;
    }
    // Keeping the converted block makes a second request return the same handle, and the mark lets
    // i_quita_convertidos drop it when new text is set. If the allocation failed nothing is
    // stored, so a later request tries again.
    if (h != NULL)
        pp.datos[formato] = dato_t { h, true };
    return h;
}

// A text block without a zero unit gets one in place of its last unit, as
// the system does.
void i_termina_texto(HGLOBAL h, size_t unidad)
{
    size_t n = GlobalSize(h) / unidad;
    unsigned char *p = static_cast<unsigned char *>(GlobalLock(h));
    if (p == NULL)
        return;
    bool con_cero = false;
    // A unit ends the text only when all its bytes are zero; a wide A has zero bytes but is not a
    // terminator.
    for (size_t i = 0; i < n && !con_cero; i++)
        con_cero = std::all_of(p + i * unidad, p + (i + 1) * unidad, [](unsigned char b) { return b == 0; });
    // Four bytes holding abcd become abc and a zero, because the block cannot grow here. A block
    // shorter than one unit is left alone.
    if (!con_cero && n > 0)
        std::memset(p + (n - 1) * unidad, 0, unidad);
    GlobalUnlock(h);
}

wchar_t i_minuscula_ascii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

} // namespace

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    bloque_global_t *bloque = new (std::nothrow) bloque_global_t { dwBytes, 0, NULL };
    // A block of 0 bytes still has an address of its own.
    unsigned char *bytes = bloque == NULL ? NULL : new (std::nothrow) unsigned char[dwBytes == 0 ? 1 : dwBytes];
    // Covers the failure of either allocation; deleting a null record does nothing.
    if (bytes == NULL) {
        delete bloque;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    if ((uFlags & GMEM_ZEROINIT) != 0)
        std::memset(bytes, 0, dwBytes);
    bloque->bytes = bytes;
    // The block joins the live set only once it is complete, so no other call can accept it half
    // made.
    std::lock_guard<std::mutex> cierre(i_globales().mutex);
    i_globales().vivos.insert(bloque);
    return bloque;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> cierre(i_globales().mutex);
    bloque_global_t *bloque = i_bloque(hMem);
    if (bloque == NULL)
        return NULL;
    // Blocks do not move, so the count does not protect the pointer; it only feeds the result of
    // GlobalUnlock.
    bloque->bloqueos++;
    return bloque->bytes;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> cierre(i_globales().mutex);
    bloque_global_t *bloque = i_bloque(hMem);
    if (bloque == NULL)
        return FALSE;
    if (bloque->bloqueos > 0)
        bloque->bloqueos--;
    // FALSE is also the normal answer when the last lock is released, and the cleared error tells
    // that apart from an invalid handle.
    SetLastError(ERROR_SUCCESS);
    return bloque->bloqueos > 0 ? TRUE : FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem)
{
    std::lock_guard<std::mutex> cierre(i_globales().mutex);
    bloque_global_t *bloque = i_bloque(hMem);
    return bloque == NULL ? 0 : bloque->tamanyo;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem)
{
    if (hMem == NULL)
        return NULL;
    bloque_global_t *bloque;
    {
        std::lock_guard<std::mutex> cierre(i_globales().mutex);
        bloque = i_bloque(hMem);
        // Failure returns the handle itself and success returns NULL.
        if (bloque == NULL)
            return hMem;
        // Leaving the set under the mutex means that only one of two threads freeing the same
        // block gets past this point, so the deletion below can run unlocked. The lock count is
        // not consulted.
        i_globales().vivos.erase(bloque);
    }
    delete[] bloque->bytes;
    delete bloque;
    return NULL;
}

BOOL WINAPI OpenClipboard(HWND hWndNewOwner)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    // The window that has it open may open it again, and two callers passing NULL count as the
    // same window. The latest opener's thread then becomes the one allowed to use it.
    if (pp.abierto && pp.ventana != hWndNewOwner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    pp.abierto = true;
    pp.ventana = hWndNewOwner;
    pp.hilo = std::this_thread::get_id();
    return TRUE;
}

BOOL WINAPI CloseClipboard(void)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    if (!i_abierto_aqui(pp)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    // Only the open state ends here; the data stays for the next opener.
    pp.abierto = false;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    if (!i_abierto_aqui(pp)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    i_vacia(pp);
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    if (!i_abierto_aqui(pp)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return NULL;
    }
    // No delayed rendering here: the data must be a live block.
    if (uFormat == 0 || hMem == NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    {
        // This scope must end before the steps below, because GlobalFree and i_termina_texto lock
        // the same mutex and would deadlock.
        std::lock_guard<std::mutex> cierre_globales(i_globales().mutex);
        if (i_bloque(hMem) == NULL)
            return NULL;
    }
    auto it = pp.datos.find(uFormat);
    if (it != pp.datos.end()) {
        // Setting again the block already held for this format must not free it.
        if (it->second.bloque != hMem)
            GlobalFree(it->second.bloque);
        // The old entry goes before i_quita_convertidos runs; otherwise, when hMem is the
        // converted block already held for this format, that call would free it.
        pp.datos.erase(it);
    }
    if (uFormat == CF_TEXT || uFormat == CF_UNICODETEXT) {
        // Text of the other format that was given explicitly stays; only converted text is
        // dropped.
        i_quita_convertidos(pp);
        i_termina_texto(hMem, uFormat == CF_TEXT ? 1 : sizeof(wchar_t));
    }
    // From here the clipboard owns the block and frees it when it is replaced or emptied.
    pp.datos[uFormat] = dato_t { hMem, false };
    return hMem;
}

HANDLE WINAPI GetClipboardData(UINT uFormat)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    if (!i_abierto_aqui(pp)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return NULL;
    }
    return i_dato(pp, uFormat);
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    if (pp.datos.count(format) != 0)
        return TRUE;
    // Either text format counts as available when the other is held, matching what i_dato can
    // convert; no conversion happens here.
    if (format == CF_UNICODETEXT)
        return pp.datos.count(CF_TEXT) != 0 ? TRUE : FALSE;
    if (format == CF_TEXT)
        return pp.datos.count(CF_UNICODETEXT) != 0 ? TRUE : FALSE;
    return FALSE;
}

UINT WINAPI RegisterClipboardFormatW(LPCWSTR lpszFormat)
{
    if (lpszFormat == NULL || lpszFormat[0] == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring clave;
    // Names are matched without regard to ASCII case, so two spellings that differ only in case
    // share one number.
    for (const wchar_t *c = lpszFormat; *c != L'\0'; c++)
        clave.push_back(i_minuscula_ascii(*c));
    portapapeles_t &pp = i_portapapeles();
    std::lock_guard<std::mutex> cierre(pp.mutex);
    auto it = pp.formatos.find(clave);
    if (it != pp.formatos.end())
        return it->second;
    if (pp.siguiente_formato == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    UINT formato = pp.siguiente_formato;
    // Once 0xFFFF is given out the counter becomes 0 and new names fail. Names already registered
    // still resolve, because the lookup comes first.
    pp.siguiente_formato = pp.siguiente_formato == 0xFFFF ? 0 : pp.siguiente_formato + 1;
    pp.formatos[clave] = formato;
    return formato;
}

UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat)
{
    // Passing NULL on lets the wide version set the error in one place.
    if (lpszFormat == NULL)
        return RegisterClipboardFormatW(NULL);
    std::wstring w = i_de_utf8(lpszFormat);
    return RegisterClipboardFormatW(w.c_str());
}

} // extern "C"
