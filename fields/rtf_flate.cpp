/* zlib streams for the compressed form of documents.
 *
 * The reader never trusts its input: every bit read is checked against the
 * end of the data, every Huffman table is checked for over-subscription
 * before it is used, every distance against what was already written, and
 * the output against the caller's limit before it grows, so damaged or
 * bomb-sized data end in a refusal, never in a read or write out of bounds. */
#include "fields/rtf_flate.h"

#include <cstdint>
#include <cstring>

namespace {

// Length symbol 257 + i means i_BASE_LONG[i] plus the value of the next i_EXTRA_LONG[i] bits.
// Writer and reader share these tables, so the entries of each pair must stay aligned.
const unsigned short i_BASE_LONG[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned short i_EXTRA_LONG[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances. The last entry reaches 24577 + 8191 = 32768, the full window.
const unsigned short i_BASE_DIST[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                        33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned short i_EXTRA_DIST[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Adler-32, the checksum that closes a zlib stream. No bytes at all give 1.
uint32_t i_adler32(const unsigned char *datos, size_t n)
{
    uint32_t a = 1, b = 0;
    while (n > 0) {
        // 5552 is the longest run for which b cannot overflow 32 bits before the remainder is
        // taken, so the costly division is done once per run.
        size_t trozo = n < 5552 ? n : 5552;
        n -= trozo;
        while (trozo-- > 0) {
            a += *datos++;
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return (b << 16) | a;
}

/* ---- Writer ---- */

struct i_escritor_t {
    std::vector<unsigned char> bytes;
    // Bits not yet written, with the next to go out lowest. Between calls fewer than 8 are
    // waiting.
    uint32_t acumulado = 0;
    int num_bits = 0;

    // Appends the low n bits of valor, lowest first; valor must have nothing above them, or it
    // would spoil the bits that follow. The longest request here is 13 bits, which with 7 waiting
    // fits easily in 32.
    void bits(uint32_t valor, int n)
    {
        acumulado |= valor << num_bits;
        num_bits += n;
        while (num_bits >= 8) {
            bytes.push_back((unsigned char)(acumulado & 0xFF));
            acumulado >>= 8;
            num_bits -= 8;
        }
    }

    /* Huffman codes go most significant bit first. */
    void codigo(uint32_t codigo, int n)
    {
        // bits() sends the lowest bit first, so the code is mirrored beforehand: the 5-bit code
        // 00001 goes in as 10000.
        uint32_t invertido = 0;
        for (int i = 0; i < n; i++)
            invertido |= ((codigo >> i) & 1u) << (n - 1 - i);
        bits(invertido, n);
    }

    // Fills the last partial byte with zeros. It must run before the checksum is added, which
    // starts on a byte boundary.
    void fin()
    {
        if (num_bits > 0)
            bytes.push_back((unsigned char)(acumulado & 0xFF));
        acumulado = 0;
        num_bits = 0;
    }
};

// The code is fixed by the format, in four ranges. The letter 'A' (65) is 0x71 in 8 bits, the end
// mark 256 is 0 in 7 bits, and symbol 285 is 0xC5 in 8 bits.
void i_literal_fijo(i_escritor_t *e, unsigned simbolo)
{
    if (simbolo < 144)
        e->codigo(0x30 + simbolo, 8);
    else if (simbolo < 256)
        e->codigo(0x190 + (simbolo - 144), 9);
    else if (simbolo < 280)
        e->codigo(simbolo - 256, 7);
    else
        e->codigo(0xC0 + (simbolo - 280), 8);
}

// Writes "go back distancia, copy longitud". The length must be 3 to 258 and the distance 1 to
// 32768, or the searches leave the tables. Length 20 at distance 10 gives symbol 269 with 2 extra
// bits worth 1, then distance code 6 with 2 extra bits worth 1.
void i_copia_fija(i_escritor_t *e, unsigned longitud, unsigned distancia)
{
    unsigned l = 28;
    while (i_BASE_LONG[l] > longitud)
        l--;
    i_literal_fijo(e, 257 + l);
    e->bits(longitud - i_BASE_LONG[l], i_EXTRA_LONG[l]);
    unsigned d = 29;
    while (i_BASE_DIST[d] > distancia)
        d--;
    e->codigo(d, 5);
    e->bits(distancia - i_BASE_DIST[d], i_EXTRA_DIST[d]);
}

/* ---- Reader ---- */

struct i_huffman_t {
    // How many codes there are of each length; entry 0 counts the unused symbols.
    short cuenta[16];
    // The symbols in use, ordered by code length and then by value, which is all a canonical code
    // needs. The 320 places exceed the largest alphabet, 288.
    short simbolo[320];
};

struct i_lector_t {
    const unsigned char *datos;
    // End of the compressed part, not of the whole input: the checksum is left out of it.
    size_t num_bytes;
    size_t posicion = 0;
    uint32_t acumulado = 0;
    int num_bits = 0;
    // Once set it stays set, so callers may take several values and test it once before using
    // them.
    bool error = false;

    // Takes n bits, the first one read being the lowest of the result. Bytes are loaded only when
    // needed, so fewer than 8 bits are left over and posicion points to the first untouched byte;
    // i_bloque_guardado and the final checksum rely on that.
    int bits(int n)
    {
        uint32_t valor = acumulado;
        while (num_bits < n) {
            if (posicion >= num_bytes) {
                error = true;
                return 0;
            }
            valor |= (uint32_t)datos[posicion++] << num_bits;
            num_bits += 8;
        }
        acumulado = valor >> n;
        num_bits -= n;
        return (int)(valor & ((1u << n) - 1u));
    }
};

/* A table from code lengths; false when over-subscribed. An incomplete
 * table is accepted (a single distance code is legal); decoding a missing
 * code fails. */
bool i_construye(i_huffman_t *h, const short *longitudes, int n)
{
    std::memset(h->cuenta, 0, sizeof(h->cuenta));
    for (int s = 0; s < n; s++)
        h->cuenta[longitudes[s]]++;
    // With no codes at all the table is still valid, and decoding from it fails. A block made of
    // literals alone may have such a distance table.
    if (h->cuenta[0] == n)
        return true;
    // Counts the codes still free at each length: it doubles with each extra bit and loses those
    // assigned. Three codes of length 1 give 2 - 3 = -1, more than can exist.
    int libres = 1;
    for (int l = 1; l < 16; l++) {
        libres <<= 1;
        libres -= h->cuenta[l];
        if (libres < 0)
            return false;
    }
    // Where the symbols of each length start in the ordered list. Lengths 2, 1, 3, 3 for symbols 0
    // to 3 give starts 0, 1 and 2, and the list 1, 0, 2, 3.
    short desplazamiento[16];
    desplazamiento[1] = 0;
    for (int l = 1; l < 15; l++)
        desplazamiento[l + 1] = (short)(desplazamiento[l] + h->cuenta[l]);
    for (int s = 0; s < n; s++)
        if (longitudes[s] != 0)
            h->simbolo[desplazamiento[longitudes[s]]++] = (short)s;
    return true;
}

// Reads bit by bit; primero is the first code of the current length and indice the place of its
// symbol. With the list 1, 0, 2, 3 above, bits 1, 1, 0 give code 6 at length 3, where primero is 6
// and indice 2, so the symbol is 2. Returns -1 when data run out or 15 bits match nothing.
int i_decodifica(i_lector_t *l, const i_huffman_t *h)
{
    int codigo = 0, primero = 0, indice = 0;
    for (int len = 1; len < 16; len++) {
        codigo |= l->bits(1);
        if (l->error)
            return -1;
        int cuenta = h->cuenta[len];
        if (codigo - cuenta < primero)
            return h->simbolo[indice + (codigo - primero)];
        indice += cuenta;
        primero += cuenta;
        primero <<= 1;
        codigo <<= 1;
    }
    return -1;
}

// Shared by the fixed and dynamic blocks. It adds to salida until symbol 256 closes the block;
// earlier blocks' output is kept, since copies may reach back into it.
bool i_bloque_codificado(i_lector_t *l, const i_huffman_t *literales, const i_huffman_t *distancias,
                         size_t limite, std::vector<unsigned char> *salida)
{
    for (;;) {
        int simbolo = i_decodifica(l, literales);
        if (simbolo < 0)
            return false;
        if (simbolo < 256) {
            if (salida->size() >= limite)
                return false;
            salida->push_back((unsigned char)simbolo);
            continue;
        }
        if (simbolo == 256)
            return true;
        simbolo -= 257;
        // Symbols 286 and 287 have fixed codes but no length, and would read past the tables.
        if (simbolo >= 29)
            return false;
        size_t longitud = i_BASE_LONG[simbolo] + (size_t)l->bits(i_EXTRA_LONG[simbolo]);
        int d = i_decodifica(l, distancias);
        if (d < 0 || d >= 30)
            return false;
        size_t distancia = i_BASE_DIST[d] + (size_t)l->bits(i_EXTRA_DIST[d]);
        // The output has not passed the limit at this point, so the subtraction cannot wrap.
        // Testing before the copy means that no part of a refused copy is written.
        if (l->error || distancia > salida->size() || longitud > limite - salida->size())
            return false;
        // The copy goes byte by byte because it may overlap itself: distance 1 and length 4 repeat
        // the last byte four times, reading bytes just written.
        size_t desde = salida->size() - distancia;
        for (size_t i = 0; i < longitud; i++)
            salida->push_back((*salida)[desde + i]);
    }
}

bool i_bloque_dinamico(i_lector_t *l, size_t limite, std::vector<unsigned char> *salida)
{
    static const short orden[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // Separate declarators are evaluated in order, so the three counts leave the stream in the
    // format's sequence. The limits keep nlen + ndist at 316 or less, within the array below.
    int nlen = l->bits(5) + 257, ndist = l->bits(5) + 1, ncode = l->bits(4) + 4;
    if (l->error || nlen > 286 || ndist > 30)
        return false;
    short longitudes[320];
    std::memset(longitudes, 0, sizeof(longitudes));
    // These lengths arrive in the order given by the table above; those not sent stay 0, meaning
    // unused.
    for (int i = 0; i < ncode; i++)
        longitudes[orden[i]] = (short)l->bits(3);
    if (l->error)
        return false;
    i_huffman_t codigos, literales, distancias;
    if (!i_construye(&codigos, longitudes, 19))
        return false;
    // Literal and distance lengths form one run, and a repeat may cross from one to the other. The
    // array is reused: at least 258 entries are rewritten, covering the 19 used above.
    int i = 0;
    while (i < nlen + ndist) {
        int simbolo = i_decodifica(l, &codigos);
        if (simbolo < 0)
            return false;
        if (simbolo < 16) {
            longitudes[i++] = (short)simbolo;
            continue;
        }
        short valor = 0;
        int repite;
        if (simbolo == 16) {
            // Symbol 16 repeats the previous length, and at the start there is none.
            if (i == 0)
                return false;
            valor = longitudes[i - 1];
            repite = 3 + l->bits(2);
        } else if (simbolo == 17) {
            repite = 3 + l->bits(3);
        } else {
            repite = 11 + l->bits(7);
        }
        // Checked before writing, as one symbol can add up to 138 entries.
        if (l->error || i + repite > nlen + ndist)
            return false;
        while (repite-- > 0)
            longitudes[i++] = valor;
    }
    // Without a code for the end mark the block could not finish.
    if (longitudes[256] == 0)
        return false;
    if (!i_construye(&literales, longitudes, nlen) || !i_construye(&distancias, longitudes + nlen, ndist))
        return false;
    return i_bloque_codificado(l, &literales, &distancias, limite, salida);
}

// The tables come from the format and not from the data, so they are built on the first call and
// kept for later ones.
bool i_bloque_fijo(i_lector_t *l, size_t limite, std::vector<unsigned char> *salida)
{
    static i_huffman_t literales, distancias;
    static bool hechas = false;
    if (!hechas) {
        short longitudes[288];
        int s = 0;
        for (; s < 144; s++)
            longitudes[s] = 8;
        for (; s < 256; s++)
            longitudes[s] = 9;
        for (; s < 280; s++)
            longitudes[s] = 7;
        // All 288 symbols take part, even the two that are refused later, because the codes of the
        // others depend on the full count.
        for (; s < 288; s++)
            longitudes[s] = 8;
        i_construye(&literales, longitudes, 288);
        for (s = 0; s < 30; s++)
            longitudes[s] = 5;
        i_construye(&distancias, longitudes, 30);
        hechas = true;
    }
    return i_bloque_codificado(l, &literales, &distancias, limite, salida);
}

bool i_bloque_guardado(i_lector_t *l, size_t limite, std::vector<unsigned char> *salida)
{
    // Stored data begin on a byte boundary, so the rest of the current byte is dropped.
    l->acumulado = 0;
    l->num_bits = 0;
    if (l->num_bytes - l->posicion < 4)
        return false;
    const unsigned char *p = l->datos + l->posicion;
    unsigned longitud = p[0] | (p[1] << 8);
    unsigned complemento = p[2] | (p[3] << 8);
    // The length is followed by its complement as a check: 5 must come with 0xFFFA.
    if (longitud != (~complemento & 0xFFFFu))
        return false;
    l->posicion += 4;
    if (l->num_bytes - l->posicion < longitud || longitud > limite - salida->size())
        return false;
    salida->insert(salida->end(), l->datos + l->posicion, l->datos + l->posicion + longitud);
    l->posicion += longitud;
    return true;
}

} // namespace

// Produces one block with fixed codes. At each position it tries the latest earlier place with the
// same three-byte hash and takes a copy of 3 bytes or more at once, without looking for a longer
// one. Five equal letters become one literal and a copy of length 4 at distance 1.
std::vector<unsigned char> rtf_flate_comprime(const unsigned char *datos, size_t num_bytes)
{
    i_escritor_t e;
    // The zlib header. Read as one number, 0x7801 is 30721, or 31 times 991, as the reader's check
    // demands.
    e.bytes.push_back(0x78);
    e.bytes.push_back(0x01);
    e.bits(1, 1); /* the last block */
    e.bits(1, 2); /* fixed codes */
    const size_t ventana = 32768;
    // Latest position seen for each hash value; SIZE_MAX marks none, since 0 is a real position.
    std::vector<size_t> cabezas(1u << 15, SIZE_MAX);
    // Reads three bytes from i, so callers first make sure that they exist.
    auto hash = [&](size_t i) {
        return (size_t)(((datos[i] << 10) ^ (datos[i + 1] << 5) ^ datos[i + 2]) & 0x7FFF);
    };
    size_t i = 0;
    while (i < num_bytes) {
        size_t mejor = 0, distancia = 0;
        if (i + 3 <= num_bytes) {
            size_t h = hash(i);
            size_t candidato = cabezas[h];
            cabezas[h] = i;
            if (candidato != SIZE_MAX && i - candidato <= ventana) {
                size_t n = 0;
                // Different bytes can share a hash, so the match is measured on the data
                // themselves. It may run past i into an overlapping copy.
                while (n < 258 && i + n < num_bytes && datos[candidato + n] == datos[i + n])
                    n++;
                if (n >= 3) {
                    mejor = n;
                    distancia = i - candidato;
                }
            }
        }
        if (mejor == 0) {
            i_literal_fijo(&e, datos[i]);
            i++;
            continue;
        }
        i_copia_fija(&e, (unsigned)mejor, (unsigned)distancia);
        // Positions inside the copy are recorded too, so later text can refer to them.
        for (size_t k = 1; k < mejor && i + k + 3 <= num_bytes; k++)
            cabezas[hash(i + k)] = i + k;
        i += mejor;
    }
    i_literal_fijo(&e, 256);
    e.fin();
    uint32_t suma = i_adler32(datos, num_bytes);
    // The checksum goes highest byte first, unlike the bits before it.
    for (int k = 3; k >= 0; k--)
        e.bytes.push_back((unsigned char)((suma >> (8 * k)) & 0xFF));
    return e.bytes;
}

// Checks the header, reads blocks until one is marked as last, then compares the checksum. On any
// failure salida is left empty, so partial output does not reach the caller.
bool rtf_flate_descomprime(const unsigned char *datos, size_t num_bytes, size_t limite,
                           std::vector<unsigned char> *salida)
{
    salida->clear();
    bool correcto = false;
    if (datos != NULL && num_bytes >= 6) {
        unsigned cmf = datos[0], flg = datos[1];
        /* deflate, a window of at most 32 KiB, no preset dictionary, checked header */
        if ((cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (flg & 0x20) == 0 && ((cmf << 8) | flg) % 31 == 0) {
            i_lector_t l;
            l.datos = datos;
            // The last four bytes are the checksum, kept out of the blocks' reach. The minimum of
            // 6 bytes keeps this from wrapping.
            l.num_bytes = num_bytes - 4;
            l.posicion = 2;
            int ultimo = 0;
            correcto = true;
            while (correcto && ultimo == 0) {
                ultimo = l.bits(1);
                int tipo = l.bits(2);
                if (l.error)
                    correcto = false;
                else if (tipo == 0)
                    correcto = i_bloque_guardado(&l, limite, salida);
                else if (tipo == 1)
                    correcto = i_bloque_fijo(&l, limite, salida);
                else if (tipo == 2)
                    correcto = i_bloque_dinamico(&l, limite, salida);
                else
                    correcto = false;
                // Catches data that ran out inside a block, whatever the block itself answered.
                if (l.error)
                    correcto = false;
            }
            if (correcto) {
                /* Nothing may follow the checksum. */
                const unsigned char *s = datos + l.posicion;
                // A last byte used only in part already counts as read, so posicion must land
                // exactly on the checksum. It cannot be beyond it, which keeps the four reads
                // below inside the input.
                correcto = l.posicion == num_bytes - 4;
                uint32_t suma = ((uint32_t)s[0] << 24) | ((uint32_t)s[1] << 16) | ((uint32_t)s[2] << 8) | s[3];
                if (correcto)
                    correcto = suma == i_adler32(salida->data(), salida->size());
            }
        }
    }
    if (!correcto)
        salida->clear();
    return correcto;
}
