// Serialisation handles (binary, text, memory) and binary files with a header.
#include <companions/ubixsave.h>

#include "ubixio_interno.h"
#include "ubixstr_interno.h"

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/insocket.h>
#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

// Reads and writes typed values through one handle over a binary stream, a text stream, a socket
// or a memory block. The exported functions check the handle's direction and pass the value to
// internal helpers, which choose the binary or text form and end in i_escribe, i_lee_bytes or
// i_txt_lee. Those helpers only report a failure; the exported reader turns it into the handle's
// sticky error and, under trapped reads, a raised one. Values carry no type mark, so they must be
// read in the order and with the types they were written. The ubixbin functions use the same
// helpers for a file header.
#define UBCOMP_LUGAR "ubixsave.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// No length read from data may ask for more than this.
constexpr unsigned long long i_MAX_LONGITUD = 64ull * 1024ull * 1024ull;
// Reads from a stream grow their buffer by at most this much at a time.
constexpr size_t i_TROZO = 1u << 20;

// Exactly four bytes with no terminator, so sizeof gives the count that is written, read and
// compared at the start of a file with a header.
const char i_MAGIA[4] = {'V', 'S', 'T', 'B'};

// Streams and sockets serve both directions with one kind; memory has a kind for each, since
// writing grows a vector and reading walks a fixed block.
enum class i_Tipo { binario, texto, memoria_escritura, memoria_lectura, socket };

} // namespace

// State of one handle; tipo decides which of the other fields mean anything. The handle owns only
// the bytes in escritura: destroying it neither closes fichero or socket nor frees datos.
struct ubixsave_t {
    i_Tipo tipo = i_Tipo::binario;
    FILE *fichero = nullptr;
    insocket_t *socket = nullptr;
    // Text form only: values end in a tab instead of a line end. Reading accepts either, so this
    // matters only when writing.
    bool campos = false;
    std::vector<unsigned char> escritura;
    // Block being read by a memory_lectura handle, with its size and the offset of the next byte.
    // posicion never exceeds tamanyo, which keeps the subtraction of the two from wrapping.
    const unsigned char *datos = nullptr;
    size_t tamanyo = 0;
    size_t posicion = 0;
    // Sticky: once set it is not cleared, and later reads fail at once without consuming data. A
    // caller can therefore read a whole record and ask ubixsave_hay_error once at the end.
    bool error = false;
    // Whether a failed read raises the trapped failure while trapped reads are on.
    bool lanza = true;
};

namespace {

// The object was built with placement new on a block from ubixspy_nousar_malloc, so its destructor
// must run by hand, to free the vector, before the block is returned.
void i_destruye(ubixsave_t *h)
{
    h->~ubixsave_t();
    spy_free(h);
}

// Adapter with the signature the resource register asks for. It destroys the handle without
// calling ubixio_interno_olvida_recurso, which is the task of ubixsave_libera.
void i_libera_recurso(void *recurso)
{
    i_destruye(static_cast<ubixsave_t *>(recurso));
}

// Common start of all handles. Registering here lets the trapped cleanup release a handle whose
// owner was left by a raised failure before it could call ubixsave_libera.
ubixsave_t *i_crea(i_Tipo tipo)
{
    void *memoria = ubixspy_nousar_malloc(sizeof(ubixsave_t));
    ubixsave_t *h = new (memoria) ubixsave_t();
    h->tipo = tipo;
    ubixio_interno_registra_recurso(h, i_libera_recurso);
    return h;
}

// Everything but a memory block being written can be read; i_es_escritor is the mirror image.
bool i_es_lector(const ubixsave_t *h)
{
    return h->tipo != i_Tipo::memoria_escritura;
}

bool i_es_escritor(const ubixsave_t *h)
{
    return h->tipo != i_Tipo::memoria_lectura;
}

// A read failed: the sticky error, and the trapped failure when trapped.
void i_falla(ubixsave_t *h, const char *motivo)
{
    // Marked before raising, so the handle already shows the error when control leaves through the
    // trapped failure.
    h->error = true;
    if (h->lanza && ubixio_lecturas_trapables())
        trapable_nousar_lanza_fallo(motivo);
}

// The do/while form makes the two checks a single statement that can follow an if without braces.
// The argument is evaluated more than once, so it must have no side effects.
#define i_ASSERT_LECTOR(h) \
    do { \
        ubcomp_assert((h) != NULL); \
        ubcomp_assert(i_es_lector(h)); \
    } while (0)

#define i_ASSERT_ESCRITOR(h) \
    do { \
        ubcomp_assert((h) != NULL); \
        ubcomp_assert(i_es_escritor(h)); \
    } while (0)

// ---- Bytes ----

void i_escribe(ubixsave_t *h, const void *datos, size_t n)
{
    // An empty vector may give a null pointer as its data; returning here keeps it away from the
    // calls below.
    if (n == 0)
        return;
    if (h->tipo == i_Tipo::memoria_escritura) {
        const unsigned char *p = static_cast<const unsigned char *>(datos);
        h->escritura.insert(h->escritura.end(), p, p + n);
    } else if (h->tipo == i_Tipo::socket) {
        // After a failure nothing more is sent, so the other end never receives later values
        // joined to a broken one.
        if (h->error || insocket_envia(h->socket, datos, n) == FALSO)
            h->error = true;
    } else if (fwrite(datos, 1, n, h->fichero) != n) {
        h->error = true;
    }
}

// All or nothing as seen by the caller: a short read is a failure. In memory a failed read leaves
// posicion where it was; on a stream the bytes already taken are gone.
bool i_lee_bytes(ubixsave_t *h, void *destino, size_t n)
{
    if (n == 0)
        return true;
    if (h->tipo == i_Tipo::memoria_lectura) {
        // Compares with what is left instead of adding n to posicion, a sum that could overflow
        // for a huge n.
        if (h->tamanyo - h->posicion < n)
            return false;
        std::memcpy(destino, h->datos + h->posicion, n);
        h->posicion += n;
        return true;
    }
    if (h->tipo == i_Tipo::socket)
        return insocket_recibe(h->socket, destino, n) == CIERTO;
    return fread(destino, 1, n, h->fichero) == n;
}

// Bytes left to read, when known (a regular file or memory).
bool i_restante(ubixsave_t *h, unsigned long long *restante)
{
    if (h->tipo == i_Tipo::memoria_lectura) {
        *restante = h->tamanyo - h->posicion;
        return true;
    }
    // A socket cannot tell how much is still to come, so its lengths are held back only by
    // i_MAX_LONGITUD and by the gradual reading of i_lee_bloque.
    if (h->tipo == i_Tipo::socket)
        return false;
#ifdef _WIN32
    struct _stat64 st;
    // Only a regular file has a size that means bytes left; a pipe or a console is reported as
    // unknown.
    if (_fstat64(_fileno(h->fichero), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)
        return false;
    long long posicion = _ftelli64(h->fichero);
#else
    struct stat st;
    if (fstat(fileno(h->fichero), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // The stream's logical position, not the descriptor's: the C library may have read ahead into
    // its buffer.
    long long posicion = static_cast<long long>(ftello(h->fichero));
#endif
    if (posicion < 0)
        return false;
    unsigned long long total = static_cast<unsigned long long>(st.st_size);
    unsigned long long pos = static_cast<unsigned long long>(posicion);
    *restante = total > pos ? total - pos : 0;
    return true;
}

// Whether a length of bytes read from the data may be followed.
bool i_longitud_posible(ubixsave_t *h, unsigned long long bytes)
{
    // Checked before any memory is asked for, so a damaged length fails here. With 10 bytes left
    // in a file, a length of 11 is refused; with an unknown remainder, anything up to the limit
    // passes.
    if (bytes > i_MAX_LONGITUD)
        return false;
    unsigned long long restante = 0;
    return !i_restante(h, &restante) || bytes <= restante;
}

// n bytes, growing the buffer only as the data arrives.
bool i_lee_bloque(ubixsave_t *h, size_t n, std::vector<unsigned char> *salida)
{
    // A length of 2.5 MiB is read as 1 MiB, 1 MiB and 0.5 MiB. If the data stops early, at most
    // one piece more than what arrived has been allocated. On failure salida holds incomplete data
    // and must not be used.
    salida->clear();
    while (salida->size() < n) {
        size_t antes = salida->size();
        size_t trozo = n - antes < i_TROZO ? n - antes : i_TROZO;
        salida->resize(antes + trozo);
        if (!i_lee_bytes(h, salida->data() + antes, trozo))
            return false;
    }
    return true;
}

// Low byte first whatever the machine's own order, so the data can move between platforms. bytes
// is at most 8, the size of b. Higher bits are dropped: -2 in two bytes is FE FF.
void i_escribe_le(ubixsave_t *h, uint64_t valor, int bytes)
{
    unsigned char b[8];
    for (int i = 0; i < bytes; i++)
        b[i] = static_cast<unsigned char>(valor >> (8 * i));
    i_escribe(h, b, static_cast<size_t>(bytes));
}

// Inverse of i_escribe_le. The result is not sign-extended; i_lee_entero does that when needed.
bool i_lee_le(ubixsave_t *h, int bytes, uint64_t *valor)
{
    unsigned char b[8];
    if (!i_lee_bytes(h, b, static_cast<size_t>(bytes)))
        return false;
    uint64_t v = 0;
    for (int i = 0; i < bytes; i++)
        v |= static_cast<uint64_t>(b[i]) << (8 * i);
    *valor = v;
    return true;
}

// ---- Text syntax ----

const char i_HEX[] = "0123456789ABCDEF";

// Always two upper-case digits, so the reader knows where the escape ends: a line feed becomes
// \x0A.
void i_escapa_byte(std::string *s, unsigned char b)
{
    *s += '\\';
    *s += 'x';
    *s += i_HEX[b >> 4];
    *s += i_HEX[b & 15];
}

// Texts and buffers: control bytes and the backslash escaped, the rest as is.
std::string i_escapa(const unsigned char *p, size_t n)
{
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; i++) {
        unsigned char b = p[i];
        if (b == '\\')
            s += "\\\\";
        else if (b < 0x20 || b == 0x7F)
            i_escapa_byte(&s, b);
        else
            s += static_cast<char>(b);
    }
    // Tabs and line ends are control bytes and so leave here escaped; that is what lets i_txt_lee
    // take a raw one as the end of the value. Commas stay as they are, so these values must be
    // read with coma false.
    return s;
}

// Takes both cases although the writer uses only capitals; -1 marks a character that is not a
// hexadecimal digit.
int i_valor_hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes i_escapa and i_txt_caracter. A lone backslash, an unknown escape or incomplete digits
// make the whole value invalid: "\x4" fails, while "\x41" gives "A". salida may hold a partial
// result after a failure.
bool i_desescapa(const std::string &t, std::string *salida)
{
    salida->clear();
    salida->reserve(t.size());
    for (size_t i = 0; i < t.size(); i++) {
        char c = t[i];
        if (c != '\\') {
            *salida += c;
            continue;
        }
        if (i + 1 < t.size() && t[i + 1] == '\\') {
            *salida += '\\';
            i++;
        } else if (i + 3 < t.size() && t[i + 1] == 'x' && i_valor_hex(t[i + 2]) >= 0 && i_valor_hex(t[i + 3]) >= 0) {
            *salida += static_cast<char>(i_valor_hex(t[i + 2]) * 16 + i_valor_hex(t[i + 3]));
            // Three here and one from the loop skip the four characters of the escape.
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The value must already be escaped; a raw tab or line end in it would be read back as two values.
void i_txt_escribe(ubixsave_t *h, const std::string &valor)
{
    i_escribe(h, valor.data(), valor.size());
    char fin = h->campos ? '\t' : '\n';
    i_escribe(h, &fin, 1);
}

// One value up to its end: a tab, a line end (CR LF too) and, with coma, a
// comma. The end of the data before it is a failure.
bool i_txt_lee(ubixsave_t *h, bool coma, std::string *salida)
{
    salida->clear();
    FILE *f = h->fichero;
    for (;;) {
        int c = fgetc(f);
        if (c == EOF)
            return false;
        if (c == '\t' || c == '\n' || (coma && c == ','))
            return true;
        // Only CR followed by LF ends a value. After a lone CR the next character is pushed back,
        // so that it can still act as a separator, and the CR is kept as data.
        if (c == '\r') {
            int d = fgetc(f);
            if (d == '\n')
                return true;
            if (d == EOF)
                return false;
            ungetc(d, f);
        }
        // Stops a stream without separators from growing the value without limit.
        if (salida->size() >= i_MAX_LONGITUD)
            return false;
        *salida += static_cast<char>(c);
    }
}

// The whole field must be a number that fits the range. An empty field, leading spaces, "12x"
// (res.ptr stops at the x) and a number too big for long long all fail, and valor is then left
// untouched.
bool i_txt_lee_entero(ubixsave_t *h, long long minimo, long long maximo, long long *valor)
{
    std::string t;
    if (!i_txt_lee(h, true, &t) || t.empty())
        return false;
    long long v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size())
        return false;
    if (v < minimo || v > maximo)
        return false;
    *valor = v;
    return true;
}

// std::to_chars ignores the locale, so no thousands separators can appear; 32 characters are ample
// for the 20 that the longest 64-bit value takes.
std::string i_txt_entero(long long valor)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), valor);
    return std::string(buf, res.ptr);
}

// A single 8-bit character: printable ASCII as itself (but the backslash and
// the comma), anything else escaped.
std::string i_txt_caracter(unsigned char b)
{
    std::string s;
    // The comma is escaped because single characters are read with coma true, where a raw one
    // would end the field.
    if (b == '\\')
        s = "\\\\";
    else if (b < 0x20 || b >= 0x7F || b == ',')
        i_escapa_byte(&s, b);
    else
        s += static_cast<char>(b);
    return s;
}

// Three bytes at most, since callers pass a 16-bit unit. For example, 0x20AC gives E2 82 AC.
void i_utf8_anade(std::string *s, uint32_t cp)
{
    if (cp < 0x80) {
        *s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        *s += static_cast<char>(0xC0 | (cp >> 6));
        *s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *s += static_cast<char>(0xE0 | (cp >> 12));
        *s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One code point of the Basic Multilingual Plane in UTF-8 spanning all of t.
bool i_utf8_uno(const std::string &t, uint32_t *cp)
{
    // Rejects longer forms than needed, such as C1 81 for 0x41, and surrogates, which have no
    // UTF-8 form of their own. Bytes left over after the character also fail, because the size of
    // t must match exactly.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(t.data());
    size_t n = t.size();
    if (n == 1 && p[0] < 0x80) {
        *cp = p[0];
        return true;
    }
    if (n == 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        uint32_t v = (static_cast<uint32_t>(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
        if (v < 0x80)
            return false;
        *cp = v;
        return true;
    }
    if (n == 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        uint32_t v = (static_cast<uint32_t>(p[0] & 0x0F) << 12) | (static_cast<uint32_t>(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))
            return false;
        *cp = v;
        return true;
    }
    return false;
}

// The UTF-16 code unit a wide character is stored as.
uint32_t i_unidad_wchar(wchar_t valor)
{
    // Where wchar_t has 32 bits a character may lie beyond 16; it is stored as the replacement
    // character 0xFFFD, so it does not come back as it was.
    uint32_t cp = static_cast<uint32_t>(valor);
    return cp > 0xFFFF ? 0xFFFD : cp;
}

// ---- Values (these never raise; the exported readers do) ----

bool i_lee_entero(ubixsave_t *h, int bytes, bool con_signo, long long minimo, long long maximo, long long *valor)
{
    // The text form ignores bytes and con_signo and relies only on the range, so every caller must
    // pass limits that fit its type.
    if (h->error)
        return false;
    if (h->tipo == i_Tipo::texto)
        return i_txt_lee_entero(h, minimo, maximo, valor);
    uint64_t v = 0;
    if (!i_lee_le(h, bytes, &v))
        return false;
    long long res;
    if (con_signo) {
        // Sign extension without depending on the size of any type: flip the sign bit, then
        // subtract its weight. For FE FF in two bytes, 0xFFFE ^ 0x8000 is 0x7FFE (32766), and
        // 32766 - 32768 is -2.
        uint64_t signo = 1ull << (8 * bytes - 1);
        res = static_cast<long long>((v ^ signo)) - static_cast<long long>(signo);
    } else {
        res = static_cast<long long>(v);
    }
    if (res < minimo || res > maximo)
        return false;
    *valor = res;
    return true;
}

// In binary form the conversion to unsigned keeps the two's complement pattern, of which the
// lowest bytes are written.
void i_graba_entero(ubixsave_t *h, long long valor, int bytes)
{
    if (h->tipo == i_Tipo::texto)
        i_txt_escribe(h, i_txt_entero(valor));
    else
        i_escribe_le(h, static_cast<uint64_t>(valor), bytes);
}

bool i_lee_byte(ubixsave_t *h, unsigned char *valor)
{
    if (h->error)
        return false;
    if (h->tipo != i_Tipo::texto)
        return i_lee_bytes(h, valor, 1);
    std::string t, b;
    // Exactly one byte must remain after undoing the escapes, so an empty field or two characters
    // are a failure.
    if (!i_txt_lee(h, true, &t) || !i_desescapa(t, &b) || b.size() != 1)
        return false;
    *valor = static_cast<unsigned char>(b[0]);
    return true;
}

void i_graba_byte(ubixsave_t *h, unsigned char valor)
{
    if (h->tipo == i_Tipo::texto)
        i_txt_escribe(h, i_txt_caracter(valor));
    else
        i_escribe(h, &valor, 1);
}

// Also reads the lengths and counts that precede texts and arrays, so these appear as decimal
// numbers in text form.
bool i_lee_ulong(ubixsave_t *h, ubulong *valor)
{
    long long v = 0;
    if (!i_lee_entero(h, 4, false, 0, 0xFFFFFFFFll, &v))
        return false;
    *valor = static_cast<ubulong>(v);
    return true;
}

bool i_lee_double(ubixsave_t *h, double *valor)
{
    if (h->error)
        return false;
    if (h->tipo != i_Tipo::texto) {
        uint64_t bits = 0;
        if (!i_lee_le(h, 8, &bits))
            return false;
        // The bits are copied rather than converted, which keeps infinities, NaN and the sign of
        // zero.
        std::memcpy(valor, &bits, sizeof(double));
        return true;
    }
    std::string t;
    if (!i_txt_lee(h, true, &t) || t.empty())
        return false;
    double v = 0.0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size())
        return false;
    *valor = v;
    return true;
}

void i_graba_double(ubixsave_t *h, double valor)
{
    if (h->tipo == i_Tipo::texto) {
        char buf[64];
        // Without a precision, std::to_chars gives the shortest text that std::from_chars turns
        // back into the same double, and both ignore the locale: 0.1 is written as 0.1.
        auto res = std::to_chars(buf, buf + sizeof(buf), valor);
        i_txt_escribe(h, std::string(buf, res.ptr));
    } else {
        uint64_t bits = 0;
        std::memcpy(&bits, &valor, sizeof(double));
        i_escribe_le(h, bits, 8);
    }
}

// An 8-bit text of at most maximo bytes: the bytes, or es_nulo.
bool i_lee_texto(ubixsave_t *h, unsigned long long maximo, std::string *salida, bool *es_nulo)
{
    *es_nulo = false;
    if (h->error)
        return false;
    if (h->tipo == i_Tipo::texto) {
        std::string t;
        if (!i_txt_lee(h, false, &t))
            return false;
        // Tested before undoing escapes, where \N would be an error. A real text made of a
        // backslash and an N is written with its backslash doubled, so the two cannot be confused.
        if (t == "\\N") {
            *es_nulo = true;
            return true;
        }
        if (!i_desescapa(t, salida) || salida->size() > maximo)
            return false;
    } else {
        ubulong longitud = 0;
        if (!i_lee_ulong(h, &longitud))
            return false;
        // This length marks a null text and must be recognised before the limits are applied,
        // which would refuse it.
        if (longitud == UB_ULONG_MAX) {
            *es_nulo = true;
            return true;
        }
        if (longitud > maximo || !i_longitud_posible(h, longitud))
            return false;
        std::vector<unsigned char> bytes;
        if (!i_lee_bloque(h, longitud, &bytes))
            return false;
        salida->assign(bytes.begin(), bytes.end());
    }
    // A text never holds a zero byte.
    return salida->find('\0') == std::string::npos;
}

// A null and an empty text remain different: the first is the mark \N or the length UB_ULONG_MAX,
// the second an empty field or a length of 0.
void i_graba_texto(ubixsave_t *h, const char *valor)
{
    if (h->tipo == i_Tipo::texto) {
        if (valor == nullptr)
            i_txt_escribe(h, "\\N");
        else
            i_txt_escribe(h, i_escapa(reinterpret_cast<const unsigned char *>(valor), std::strlen(valor)));
        return;
    }
    if (valor == nullptr) {
        i_escribe_le(h, UB_ULONG_MAX, 4);
        return;
    }
    size_t n = std::strlen(valor);
    // Keeps a real length from being taken for the mark of a null text, and from losing bits in
    // the four bytes written.
    ubcomp_assert(n < 0xFFFFFFFFull);
    i_escribe_le(h, n, 4);
    i_escribe(h, valor, n);
}

// A wide text of at most maximo UTF-16 code units (UTF-8 bytes in text form).
bool i_lee_texto_ancho(ubixsave_t *h, unsigned long long maximo, wchar_t **salida)
{
    *salida = nullptr;
    if (h->error)
        return false;
    if (h->tipo == i_Tipo::texto) {
        std::string bytes;
        bool es_nulo = false;
        // One UTF-16 unit takes at most three bytes in UTF-8, hence the factor. The cap comes
        // first so that a large maximo cannot overflow the product.
        if (!i_lee_texto(h, maximo > i_MAX_LONGITUD ? i_MAX_LONGITUD : maximo * 3, &bytes, &es_nulo))
            return false;
        if (!es_nulo)
            *salida = utunicode_UTF8_a_UNICODE_n(bytes.data(), bytes.size());
        return true;
    }
    ubulong unidades = 0;
    if (!i_lee_ulong(h, &unidades))
        return false;
    if (unidades == UB_ULONG_MAX)
        return true;
    // The length counts units while the data left is counted in bytes: 3 units need 6 bytes.
    if (unidades > maximo || !i_longitud_posible(h, 2ull * unidades))
        return false;
    std::vector<unsigned char> bytes;
    if (!i_lee_bloque(h, 2 * static_cast<size_t>(unidades), &bytes))
        return false;
    // One extra element stays at zero and ends the text.
    std::vector<unsigned short> u(static_cast<size_t>(unidades) + 1, 0);
    for (size_t i = 0; i < unidades; i++) {
        u[i] = static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        // A zero inside would cut the text short for anyone who measures it by its terminator, so
        // it counts as damaged data.
        if (u[i] == 0)
            return false;
    }
    *salida = utunicode_UTF16_a_UNICODE(u.data(), unidades);
    return true;
}

void i_graba_texto_ancho(ubixsave_t *h, const wchar_t *valor)
{
    if (h->tipo == i_Tipo::texto) {
        if (valor == nullptr) {
            i_txt_escribe(h, "\\N");
            return;
        }
        // The UTF-8 text is a temporary of this function, released once its escaped copy has been
        // written.
        char *utf8 = utunicode_UNICODE_a_UTF8(valor);
        i_txt_escribe(h, i_escapa(reinterpret_cast<const unsigned char *>(utf8), std::strlen(utf8)));
        ubixstr_destruye(&utf8);
        return;
    }
    if (valor == nullptr) {
        i_escribe_le(h, UB_ULONG_MAX, 4);
        return;
    }
    // Converted to units first because the count has to go before them, and it may differ from the
    // number of wide characters.
    size_t n = 0;
    unsigned short *unidades = utunicode_UNICODE_a_UTF16(valor, &n);
    ubcomp_assert(n < 0xFFFFFFFFull);
    std::vector<unsigned char> bytes(2 * n);
    for (size_t i = 0; i < n; i++) {
        bytes[2 * i] = static_cast<unsigned char>(unidades[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>(unidades[i] >> 8);
    }
    spy_free(unidades);
    i_escribe_le(h, n, 4);
    i_escribe(h, bytes.data(), bytes.size());
}

// The count of an array whose elements take at least tamanyo bytes each in
// binary form (one in text form).
bool i_lee_cuenta(ubixsave_t *h, unsigned long long tamanyo, ubulong *cuenta)
{
    // Refuses a count that the remaining data cannot satisfy before any element is read. With 20
    // bytes left in a binary file, 3 doubles need 24 and fail. In text form each element takes at
    // least its separator, hence one byte.
    ubulong n = 0;
    if (!i_lee_ulong(h, &n))
        return false;
    if (n * tamanyo > i_MAX_LONGITUD)
        return false;
    if (!i_longitud_posible(h, h->tipo == i_Tipo::texto ? n : n * tamanyo))
        return false;
    *cuenta = n;
    return true;
}

} // namespace

// ---- Handles ----

ubixsave_t *ubixsave_registra_bin(FILE *fichero)
{
    ubcomp_assert(fichero != NULL);
    ubixsave_t *h = i_crea(i_Tipo::binario);
    h->fichero = fichero;
    return h;
}

// The socket also remains the caller's; the handle sends and receives through it but does not
// close it.
ubixsave_t *ubixsave_registra_soc(insocket_t *socket)
{
    ubcomp_assert(socket != NULL);
    ubixsave_t *h = i_crea(i_Tipo::socket);
    h->socket = socket;
    return h;
}

ubixsave_t *ubixsave_registra_txt(FILE *fichero, UBBOOL campos)
{
    ubcomp_assert(fichero != NULL);
    ubixsave_t *h = i_crea(i_Tipo::texto);
    h->fichero = fichero;
    h->campos = campos != FALSO;
    return h;
}

ubixsave_t *ubixsave_fichmem_para_escritura(void)
{
    return i_crea(i_Tipo::memoria_escritura);
}

// Ends a memory write and gives back its contents. The pointer passed is left null.
fichmem_t *ubixsave_cierra_fichmem_para_escritura(ubixsave_t **ubixsave)
{
    ubcomp_assert(ubixsave != NULL);
    ubcomp_assert(*ubixsave != NULL);
    ubcomp_assert((*ubixsave)->tipo == i_Tipo::memoria_escritura);
    ubixsave_t *h = *ubixsave;
    // Must come before the release, since the bytes live in the handle's vector and go away with
    // it.
    fichmem_t *fichmem = fichmem_crea_con_datos(h->escritura.data(), h->escritura.size());
    ubixsave_libera(ubixsave);
    return fichmem;
}

ubixsave_t *ubixsave_fichmem_para_lectura(const fichmem_t *fichmem)
{
    ubcomp_assert(fichmem != NULL);
    ubixsave_t *h = i_crea(i_Tipo::memoria_lectura);
    // Only the pointer and the size are kept, so the block must stay valid and unchanged until the
    // handle is released.
    h->datos = fichmem_datos(fichmem);
    h->tamanyo = fichmem_tamanyo(fichmem);
    return h;
}

void ubixsave_cierra_fichmem_para_lectura(ubixsave_t **ubixsave)
{
    ubcomp_assert(ubixsave != NULL);
    ubcomp_assert(*ubixsave == NULL || (*ubixsave)->tipo == i_Tipo::memoria_lectura);
    ubixsave_libera(ubixsave);
}

// The caller's pointer is cleared first, so a second call finds null and does nothing.
void ubixsave_libera(ubixsave_t **ubixsave)
{
    ubcomp_assert(ubixsave != NULL);
    ubixsave_t *h = *ubixsave;
    *ubixsave = nullptr;
    if (h == nullptr)
        return;
    // Taken off the register before being destroyed; otherwise the trapped cleanup could release
    // the same handle again.
    ubixio_interno_olvida_recurso(h);
    i_destruye(h);
}

// The way to tell a failed read from a genuine 0, FALSO or null, which the readers also return on
// failure when nothing is raised.
UBBOOL ubixsave_hay_error(const ubixsave_t *ubixsave)
{
    ubcomp_assert(ubixsave != NULL);
    return ubixsave->error ? CIERTO : FALSO;
}

// ---- Values ----

void ubixsave_graba_uchar(unsigned char valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_byte(ubixsave, valor);
}

// Pattern of the scalar readers: check the direction, call the helper that never raises, and let
// i_falla mark the handle and perhaps raise. The return after i_falla is reached when the failure
// is not trapped.
unsigned char ubixsave_lee_uchar(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    unsigned char v = 0;
    if (!i_lee_byte(ubixsave, &v)) {
        i_falla(ubixsave, "ubixsave_lee_uchar");
        return 0;
    }
    return v;
}

// Goes through unsigned char so that the byte written does not depend on whether char is signed.
void ubixsave_graba_char(char valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_byte(ubixsave, static_cast<unsigned char>(valor));
}

char ubixsave_lee_char(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    unsigned char v = 0;
    if (!i_lee_byte(ubixsave, &v)) {
        i_falla(ubixsave, "ubixsave_lee_char");
        return 0;
    }
    return static_cast<char>(v);
}

void ubixsave_graba_wchar(wchar_t valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    uint32_t unidad = i_unidad_wchar(valor);
    if (ubixsave->tipo != i_Tipo::texto) {
        i_escribe_le(ubixsave, unidad, 2);
        return;
    }
    std::string s;
    if (unidad < 0x20 || (unidad >= 0x7F && unidad < 0xA0) || unidad == '\\' || unidad == ',' ||
        (unidad >= 0xD800 && unidad <= 0xDFFF)) {
        s = "\\u";
        for (int i = 3; i >= 0; i--)
            s += i_HEX[(unidad >> (4 * i)) & 15];
    } else {
        i_utf8_anade(&s, unidad);
    }
    i_txt_escribe(ubixsave, s);
}

wchar_t ubixsave_lee_wchar(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    bool correcto = false;
    uint32_t valor = 0;
    if (!ubixsave->error) {
        if (ubixsave->tipo != i_Tipo::texto) {
            uint64_t v = 0;
            correcto = i_lee_le(ubixsave, 2, &v);
            valor = static_cast<uint32_t>(v);
        } else {
            std::string t;
            if (i_txt_lee(ubixsave, true, &t)) {
                if (t.size() == 6 && t[0] == '\\' && t[1] == 'u') {
                    correcto = true;
                    for (int i = 2; i < 6 && correcto; i++) {
                        int d = i_valor_hex(t[static_cast<size_t>(i)]);
                        correcto = d >= 0;
                        valor = valor * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
                    }
                } else {
                    correcto = i_utf8_uno(t, &valor);
                }
            }
        }
    }
    if (!correcto) {
        i_falla(ubixsave, "ubixsave_lee_wchar");
        return 0;
    }
    return static_cast<wchar_t>(valor);
}

// Any value other than FALSO is stored as 1, because the reader accepts only 0 and 1.
void ubixsave_graba_bool(UBBOOL valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_entero(ubixsave, valor != FALSO ? 1 : 0, 1);
}

UBBOOL ubixsave_lee_bool(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    long long v = 0;
    // A 2 or higher is treated as damaged data rather than as true.
    if (!i_lee_entero(ubixsave, 1, false, 0, 1, &v)) {
        i_falla(ubixsave, "ubixsave_lee_bool");
        return FALSO;
    }
    return v != 0 ? CIERTO : FALSO;
}

void ubixsave_graba_short(short valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_entero(ubixsave, valor, 2);
}

short ubixsave_lee_short(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    long long v = 0;
    if (!i_lee_entero(ubixsave, 2, true, -32768, 32767, &v)) {
        i_falla(ubixsave, "ubixsave_lee_short");
        return 0;
    }
    return static_cast<short>(v);
}

void ubixsave_graba_ushort(unsigned short valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_entero(ubixsave, valor, 2);
}

unsigned short ubixsave_lee_ushort(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    long long v = 0;
    if (!i_lee_entero(ubixsave, 2, false, 0, 0xFFFF, &v)) {
        i_falla(ubixsave, "ubixsave_lee_ushort");
        return 0;
    }
    return static_cast<unsigned short>(v);
}

void ubixsave_graba_long(ublong valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_entero(ubixsave, valor, 4);
}

ublong ubixsave_lee_long(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    long long v = 0;
    // The lower limit is written as a subtraction because 2147483648 does not fit a 32-bit
    // literal; the limits are those of a signed value of four bytes.
    if (!i_lee_entero(ubixsave, 4, true, -2147483647ll - 1, 2147483647ll, &v)) {
        i_falla(ubixsave, "ubixsave_lee_long");
        return 0;
    }
    return static_cast<ublong>(v);
}

void ubixsave_graba_ulong(ubulong valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_entero(ubixsave, valor, 4);
}

ubulong ubixsave_lee_ulong(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    ubulong v = 0;
    if (!i_lee_ulong(ubixsave, &v)) {
        i_falla(ubixsave, "ubixsave_lee_ulong");
        return 0;
    }
    return v;
}

void ubixsave_graba_double(double valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_double(ubixsave, valor);
}

double ubixsave_lee_double(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    double v = 0.0;
    if (!i_lee_double(ubixsave, &v)) {
        i_falla(ubixsave, "ubixsave_lee_double");
        return 0.0;
    }
    return v;
}

void ubixsave_graba_cadena(const char *valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    if (valor == nullptr) {
        i_graba_texto(ubixsave, nullptr);
        return;
    }
    // The converted text is a temporary that lasts until the end of this statement, long enough
    // for i_graba_texto to write it.
    i_graba_texto(ubixsave, ubixstr_interno_narrow_a_guardado(valor).c_str());
}

char *ubixsave_lee_cadena(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    std::string texto;
    bool es_nulo = false;
    if (!i_lee_texto(ubixsave, i_MAX_LONGITUD, &texto, &es_nulo)) {
        i_falla(ubixsave, "ubixsave_lee_cadena");
        return nullptr;
    }
    // A stored null returns nullptr without an error, so only ubixsave_hay_error tells it from a
    // failure.
    return es_nulo ? nullptr : cad_copia_cadena(ubixstr_interno_guardado_a_narrow(texto).c_str());
}

void ubixsave_graba_cadena_unicode(const wchar_t *valor, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    i_graba_texto_ancho(ubixsave, valor);
}

wchar_t *ubixsave_lee_cadena_unicode(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    wchar_t *texto = nullptr;
    // The limit is halved because it counts units of two bytes, which keeps the data within
    // i_MAX_LONGITUD.
    if (!i_lee_texto_ancho(ubixsave, i_MAX_LONGITUD / 2, &texto)) {
        widestr_destruye(&texto);
        i_falla(ubixsave, "ubixsave_lee_cadena_unicode");
        return nullptr;
    }
    return texto;
}

// The number of bytes is not stored. The reader has to know it, from a value written earlier or
// from a fixed format.
void ubixsave_graba_buffer(const void *datos, size_t num_bytes, ubixsave_t *ubixsave)
{
    i_ASSERT_ESCRITOR(ubixsave);
    ubcomp_assert(datos != NULL || num_bytes == 0);
    if (ubixsave->tipo == i_Tipo::texto)
        i_txt_escribe(ubixsave, i_escapa(static_cast<const unsigned char *>(datos), num_bytes));
    else
        i_escribe(ubixsave, datos, num_bytes);
}

void *ubixsave_lee_buffer(size_t num_bytes, ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    bool correcto = false;
    std::vector<unsigned char> bytes;
    if (!ubixsave->error) {
        if (ubixsave->tipo == i_Tipo::texto) {
            std::string t, b;
            // The text form can check the size, since the field ends at its separator; a different
            // number of bytes is a failure.
            correcto = i_txt_lee(ubixsave, false, &t) && i_desescapa(t, &b) && b.size() == num_bytes;
            bytes.assign(b.begin(), b.end());
        } else {
            correcto = i_longitud_posible(ubixsave, num_bytes) && i_lee_bloque(ubixsave, num_bytes, &bytes);
        }
    }
    if (!correcto) {
        i_falla(ubixsave, "ubixsave_lee_buffer");
        return nullptr;
    }
    // The block returned comes from the same allocator as the handles and belongs to the caller.
    void *bloque = ubixspy_nousar_malloc(num_bytes);
    if (num_bytes > 0)
        std::memcpy(bloque, bytes.data(), num_bytes);
    return bloque;
}

// ---- Arrays ----

void ubixsave_graba_arr_punteros(
        const ArrPuntero *arr,
        ubixsave_t *ubixsave,
        void (*graba)(const void *elem, ubixsave_t *ubixsave))
{
    // Writes a count of four bytes and then each element through graba, which must write at least
    // one byte per element for the count check of the reader to hold.
    ubcomp_assert(arr != NULL);
    i_ASSERT_ESCRITOR(ubixsave);
    ubcomp_assert(graba != NULL);
    ubulong n = arr_NumElemsPuntero(arr);
    i_graba_entero(ubixsave, n, 4);
    for (ubulong i = 0; i < n; i++)
        graba(arr_GetPuntero(arr, i), ubixsave);
}

ArrPuntero *ubixsave_lee_arr_punteros(ubixsave_t *ubixsave, void *(*lee)(ubixsave_t *ubixsave))
{
    i_ASSERT_LECTOR(ubixsave);
    ubcomp_assert(lee != NULL);
    ubulong n = 0;
    if (!i_lee_cuenta(ubixsave, 1, &n)) {
        i_falla(ubixsave, "ubixsave_lee_arr_punteros");
        return nullptr;
    }
    ArrPuntero *arr = arr_CreaPuntero(0);
    try {
        for (ubulong i = 0; i < n; i++) {
            void *elem = lee(ubixsave);
            // A null element is kept when it was read correctly, as a stored null; a null that
            // comes with an error is only the sign of the failure and is left out.
            if (elem != nullptr || !ubixsave->error)
                arr_AppendPuntero(arr, elem);
            // When failures are not trapped, the loop stops here and the elements read so far are
            // returned, so the caller must check ubixsave_hay_error even with a non-null array.
            if (ubixsave->error)
                break;
        }
    } catch (...) {
        // lee may raise a trapped failure; the array is released here before passing it on, as it
        // would otherwise be lost.
        arr_DestruyePuntero(&arr);
        throw;
    }
    return arr;
}

void ubixsave_graba_arr_double(const ArrDouble *arr, ubixsave_t *ubixsave)
{
    ubcomp_assert(arr != NULL);
    i_ASSERT_ESCRITOR(ubixsave);
    ubulong n = arr_NumElemsDouble(arr);
    i_graba_entero(ubixsave, n, 4);
    for (ubulong i = 0; i < n; i++)
        i_graba_double(ubixsave, arr_GetDouble(arr, i));
}

ArrDouble *ubixsave_lee_arr_double(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    ubulong n = 0;
    if (!i_lee_cuenta(ubixsave, 8, &n)) {
        i_falla(ubixsave, "ubixsave_lee_arr_double");
        return nullptr;
    }
    ArrDouble *arr = arr_CreaDouble(0);
    for (ubulong i = 0; i < n; i++) {
        double v = 0.0;
        if (!i_lee_double(ubixsave, &v)) {
            // Released before i_falla, which may not return. No try is needed around the loop
            // because i_lee_double does not raise.
            arr_DestruyeDouble(&arr);
            i_falla(ubixsave, "ubixsave_lee_arr_double");
            return nullptr;
        }
        arr_AppendDouble(arr, v);
    }
    return arr;
}

// Same form as the array of doubles, with four bytes per element in binary.
void ubixsave_graba_arr_ulong(const ArrULong *arr, ubixsave_t *ubixsave)
{
    ubcomp_assert(arr != NULL);
    i_ASSERT_ESCRITOR(ubixsave);
    ubulong n = arr_NumElemsULong(arr);
    i_graba_entero(ubixsave, n, 4);
    for (ubulong i = 0; i < n; i++)
        i_graba_entero(ubixsave, arr_GetULong(arr, i), 4);
}

ArrULong *ubixsave_lee_arr_ulong(ubixsave_t *ubixsave)
{
    i_ASSERT_LECTOR(ubixsave);
    ubulong n = 0;
    if (!i_lee_cuenta(ubixsave, 4, &n)) {
        i_falla(ubixsave, "ubixsave_lee_arr_ulong");
        return nullptr;
    }
    ArrULong *arr = arr_CreaULong(0);
    for (ubulong i = 0; i < n; i++) {
        ubulong v = 0;
        // As with doubles, one bad element discards the whole array instead of returning part of
        // it.
        if (!i_lee_ulong(ubixsave, &v)) {
            arr_DestruyeULong(&arr);
            i_falla(ubixsave, "ubixsave_lee_arr_ulong");
            return nullptr;
        }
        arr_AppendULong(arr, v);
    }
    return arr;
}

// ---- Binary files with a header ----

FILE *ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
        const wchar_t *ruta,
        const char *tag,
        const wchar_t *tag_u,
        unsigned short version)
{
    ubcomp_assert(ruta != NULL);
    ubcomp_assert(tag != NULL);
    FILE *fichero = ubixio_interno_abre_escritura_segura(ruta, UBCOMP_LUGAR, __LINE__);
    if (fichero == nullptr)
        return nullptr;
    ubixsave_t *h = ubixsave_registra_bin(fichero);
    // Header layout: the four fixed bytes, the tag with its length, the description with its count
    // of units (or the null mark) and two bytes of version. The reader follows this same order.
    i_escribe(h, i_MAGIA, sizeof(i_MAGIA));
    i_graba_texto(h, tag);
    i_graba_texto_ancho(h, tag_u);
    i_graba_entero(h, version, 2);
    // One check is enough for all the writes, since the error is sticky. Releasing the handle
    // leaves the file open for the caller, placed just after the header.
    bool correcto = !h->error;
    ubixsave_libera(&h);
    if (!correcto) {
        // Abandoned rather than closed normally, so that a file with half a header never replaces
        // the target.
        ubixio_interno_abandona(&fichero);
        return nullptr;
    }
    return fichero;
}

UBBOOL ubixbin_cierra_fichero_abierto_para_escritura(FILE **fichero)
{
    ubcomp_assert(fichero != NULL);
    // Until this call succeeds the target keeps its former contents; the result must be checked to
    // know whether the new file is in place.
    return ubixio_interno_termina(fichero, true) ? CIERTO : FALSO;
}

FILE *ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
        const wchar_t *ruta,
        const char *tag,
        ubulong max,
        unsigned short *version,
        char **texto)
{
    ubcomp_assert(ruta != NULL);
    ubcomp_assert(tag != NULL);
    // The outputs get their empty values before anything can fail, so the caller never sees them
    // uninitialised.
    if (version != nullptr)
        *version = 0;
    if (texto != nullptr)
        *texto = nullptr;
    FILE *fichero = f_lc_fopen_u(ruta, "rb", UBCOMP_LUGAR, __LINE__);
    if (fichero == nullptr)
        return nullptr;

    ubixsave_t *h = ubixsave_registra_bin(fichero);
    h->lanza = false;
    const char *motivo = nullptr;
    char magia[sizeof(i_MAGIA)];
    std::string tag_leido;
    bool tag_nulo = false;
    wchar_t *descripcion = nullptr;
    long long version_leida = 0;
    // The chain stops at the first failure, and its order is that of the data: each step reads
    // from where the previous one ended. max limits the tag in bytes and the description in UTF-16
    // units.
    if (!i_lee_bytes(h, magia, sizeof(magia)) || std::memcmp(magia, i_MAGIA, sizeof(magia)) != 0)
        motivo = "cabecera: no es un fichero con cabecera";
    else if (!i_lee_texto(h, max, &tag_leido, &tag_nulo) || tag_nulo)
        motivo = "cabecera: tag danyado";
    else if (tag_leido != tag)
        motivo = "cabecera: tag distinto";
    else if (!i_lee_texto_ancho(h, max, &descripcion))
        motivo = "cabecera: descripcion danyada";
    else if (!i_lee_entero(h, 2, false, 0, 0xFFFF, &version_leida))
        motivo = "cabecera: version danyada";
    ubixsave_libera(&h);

    // Everything is released before raising, because the raised failure leaves this function and
    // nothing after it would run.
    if (motivo != nullptr) {
        widestr_destruye(&descripcion);
        lc_fclose(&fichero);
        if (ubixio_lecturas_trapables())
            trapable_nousar_lanza_fallo(motivo);
        return nullptr;
    }
    if (version != nullptr)
        *version = static_cast<unsigned short>(version_leida);
    // A null description leaves *texto null, which is not an error.
    if (texto != nullptr && descripcion != nullptr)
        *texto = unicode_UNICODE_a_ANSI(descripcion);
    widestr_destruye(&descripcion);
    // The file is returned open at the first byte after the header, ready for the caller to
    // register its own handle.
    return fichero;
}

void ubixbin_cierra_fichero_abierto_para_lectura_u(FILE **fichero)
{
    ubcomp_assert(fichero != NULL);
    lc_fclose(fichero);
}
