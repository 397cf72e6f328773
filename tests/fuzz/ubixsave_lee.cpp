// The serialisation companion's read primitives over outside data.
//
// The input is a script and its data:
//   byte 0   mode: bits 0-1 the handle (0 binary: memory and file; 1 text
//            with tab ends; 2 text with line ends; 3 a binary file with a
//            header of tag "fuzz", then binary values), bits 2-7 the longest
//            header text accepted (mode 3);
//   byte 1   how many reads follow (at most 32);
//   then     one byte per read: bits 0-3 the primitive (see Lectura), bits
//            4-7 the byte count of a buffer read;
//   the rest the data read.
// The primitives must:
// - give values within their types (a bool 0 or 1, a wide character one UTF-16
//   code unit), and after a failed read zero or NULL from every read on (the
//   error is sticky);
// - read a file as they read memory holding the same bytes; read a text file
//   alike with either style of value end;
// - under trapped reads, raise the trapped failure at the first failed read
//   and at no other, leaving nothing behind;
// - read back what the writers store of every value read, consuming all of it;
// - open a header exactly when it is well formed, raising the trapped failure
//   instead of answering NULL while trapped, and read back the header its
//   writer stores with the version and text read.
#include "fuzz_comun.h"

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Lectura {
    UCHAR, CHAR, WCHAR, BOOL_, SHORT, USHORT, LONG, ULONG, DOUBLE, CADENA, CADENA_UNICODE, BUFFER, ARR_DOUBLE,
    ARR_ULONG, ARR_CADENAS, ARR_CADENAS_UNICODE
};

const char *const TAG = "fuzz";
constexpr size_t MAX_LECTURAS = 32;

// A value read, as text (to compare) and as the values its writer takes.
struct Valor {
    std::string texto;
    long long entero = 0;
    double real = 0.0;
    bool nulo = false;
    std::string bytes;
    std::wstring ancho;
    std::vector<double> reales;
    std::vector<ubulong> ulongs;
    std::vector<std::string> textos;
    std::vector<std::wstring> anchos;
    std::vector<bool> nulos;
};

struct Ejecucion {
    std::vector<Valor> valores; // those read before the first failure
    size_t fallo = SIZE_MAX;    // the first failed read
    bool operator==(const Ejecucion &o) const
    {
        if (fallo != o.fallo || valores.size() != o.valores.size())
            return false;
        for (size_t i = 0; i < valores.size(); i++)
            if (valores[i].texto != o.valores[i].texto)
                return false;
        return true;
    }
};

std::string describe(const Ejecucion &e)
{
    std::string s;
    for (const Valor &v : e.valores)
        s += v.texto + " ";
    s += e.fallo == SIZE_MAX ? "(no failure)" : "(failed at read " + std::to_string(e.fallo) + ")";
    return s;
}

std::string texto_double(double v)
{
    if (std::isnan(v))
        return "nan";
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return vstfuzz::hex(&bits, sizeof bits);
}

std::string texto_ancho(const std::wstring &w)
{
    std::string s;
    for (wchar_t c : w) {
        VSTFUZZ_CHECK(static_cast<unsigned long>(c) <= 0x10FFFF, "not a character: " << (unsigned long)c);
        s += std::to_string(static_cast<unsigned long>(c)) + ".";
    }
    return s;
}

// Elements made by the element readers: released by the caller when the
// array comes back, by the trapped block's catch when it does not.
std::vector<void *> s_elementos;

void *i_lee_elemento_cadena(ubixsave_t *h)
{
    char *s = ubixsave_lee_cadena(h);
    if (s != nullptr)
        s_elementos.push_back(s);
    return s;
}

void *i_lee_elemento_ancho(ubixsave_t *h)
{
    wchar_t *s = ubixsave_lee_cadena_unicode(h);
    if (s != nullptr)
        s_elementos.push_back(s);
    return s;
}

void i_graba_elemento_cadena(const void *elem, ubixsave_t *h)
{
    ubixsave_graba_cadena(static_cast<const char *>(elem), h);
}

void i_graba_elemento_ancho(const void *elem, ubixsave_t *h)
{
    ubixsave_graba_cadena_unicode(static_cast<const wchar_t *>(elem), h);
}

void libera_elementos()
{
    for (void *e : s_elementos)
        spy_free(e);
    s_elementos.clear();
}

// One read; false when it failed. A failed read must give zero or NULL (an
// array of pointers may come back with the elements read before the failing one).
bool lee(ubixsave_t *h, uint8_t op, Valor *v)
{
    const bool antes = ubixsave_hay_error(h) == CIERTO;
    bool cero = true;
    std::string &t = v->texto;
    switch (op & 15) {
    case UCHAR: v->entero = ubixsave_lee_uchar(h); t = "uc" + std::to_string(v->entero); cero = v->entero == 0; break;
    case CHAR: v->entero = (unsigned char)ubixsave_lee_char(h); t = "c" + std::to_string(v->entero); cero = v->entero == 0; break;
    case WCHAR:
        v->entero = (long long)ubixsave_lee_wchar(h);
        VSTFUZZ_CHECK(v->entero >= 0 && v->entero <= 0xFFFF, "wide character " << v->entero);
        t = "w" + std::to_string(v->entero);
        cero = v->entero == 0;
        break;
    case BOOL_:
        v->entero = ubixsave_lee_bool(h);
        VSTFUZZ_CHECK(v->entero == CIERTO || v->entero == FALSO, "bool " << v->entero);
        t = "b" + std::to_string(v->entero);
        cero = v->entero == 0;
        break;
    case SHORT: v->entero = ubixsave_lee_short(h); t = "s" + std::to_string(v->entero); cero = v->entero == 0; break;
    case USHORT: v->entero = ubixsave_lee_ushort(h); t = "us" + std::to_string(v->entero); cero = v->entero == 0; break;
    case LONG: v->entero = ubixsave_lee_long(h); t = "l" + std::to_string(v->entero); cero = v->entero == 0; break;
    case ULONG: v->entero = ubixsave_lee_ulong(h); t = "ul" + std::to_string(v->entero); cero = v->entero == 0; break;
    case DOUBLE: {
        v->real = ubixsave_lee_double(h);
        t = "d" + texto_double(v->real);
        uint64_t bits;
        std::memcpy(&bits, &v->real, sizeof bits);
        cero = bits == 0;
        break;
    }
    case CADENA: {
        char *s = ubixsave_lee_cadena(h);
        v->nulo = s == nullptr;
        if (s != nullptr) {
            v->bytes = s;
            ubixstr_destruye(&s);
        }
        t = v->nulo ? "t(null)" : "t'" + vstfuzz::hex(v->bytes) + "'";
        cero = v->nulo;
        break;
    }
    case CADENA_UNICODE: {
        wchar_t *s = ubixsave_lee_cadena_unicode(h);
        v->nulo = s == nullptr;
        if (s != nullptr) {
            v->ancho = s;
            widestr_destruye(&s);
        }
        t = v->nulo ? "tu(null)" : "tu'" + texto_ancho(v->ancho) + "'";
        cero = v->nulo;
        break;
    }
    case BUFFER: {
        size_t n = op >> 4;
        void *p = ubixsave_lee_buffer(n, h);
        if (p != nullptr) {
            v->bytes.assign(static_cast<const char *>(p), n);
            spy_free(p);
        }
        t = p != nullptr ? "buf'" + vstfuzz::hex(v->bytes) + "'" : "buf(null)";
        cero = p == nullptr;
        break;
    }
    case ARR_DOUBLE: {
        ArrDouble *arr = ubixsave_lee_arr_double(h);
        cero = arr == nullptr;
        t = "ad[";
        if (arr != nullptr) {
            for (ubulong i = 0; i < arr_NumElemsDouble(arr); i++) {
                v->reales.push_back(arr_GetDouble(arr, i));
                t += texto_double(v->reales.back()) + ",";
            }
            arr_DestruyeDouble(&arr);
        }
        t += "]";
        break;
    }
    case ARR_ULONG: {
        ArrULong *arr = ubixsave_lee_arr_ulong(h);
        cero = arr == nullptr;
        t = "au[";
        if (arr != nullptr) {
            for (ubulong i = 0; i < arr_NumElemsULong(arr); i++) {
                v->ulongs.push_back(arr_GetULong(arr, i));
                t += std::to_string(v->ulongs.back()) + ",";
            }
            arr_DestruyeULong(&arr);
        }
        t += "]";
        break;
    }
    case ARR_CADENAS:
    case ARR_CADENAS_UNICODE: {
        bool anchas = (op & 15) == ARR_CADENAS_UNICODE;
        ArrPuntero *arr = ubixsave_lee_arr_punteros(h, anchas ? i_lee_elemento_ancho : i_lee_elemento_cadena);
        // After a failure the array may hold what was read before it; an
        // array is NULL only when its count could not be read.
        cero = arr == nullptr || ubixsave_hay_error(h) == CIERTO;
        t = anchas ? "ap'[" : "ap[";
        if (arr != nullptr) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++) {
                void *e = arr_GetPuntero(arr, i);
                v->nulos.push_back(e == nullptr);
                if (anchas) {
                    v->anchos.push_back(e != nullptr ? static_cast<const wchar_t *>(e) : L"");
                    t += e != nullptr ? texto_ancho(v->anchos.back()) : "(null)";
                } else {
                    v->textos.push_back(e != nullptr ? static_cast<const char *>(e) : "");
                    t += e != nullptr ? vstfuzz::hex(v->textos.back()) : "(null)";
                }
                t += ",";
            }
            arr_DestruyePuntero(&arr);
        }
        libera_elementos();
        t += "]";
        break;
    }
    }
    const bool despues = ubixsave_hay_error(h) == CIERTO;
    VSTFUZZ_CHECK(!antes || despues, "the error was cleared by " << t);
    VSTFUZZ_CHECK(!despues || cero, "a failed read gave " << t);
    return !despues;
}

// The reads of the script from h, going on past the first failure.
size_t s_lectura_en_curso = 0;

Ejecucion ejecuta(ubixsave_t *h, const std::vector<uint8_t> &ops)
{
    Ejecucion e;
    for (size_t i = 0; i < ops.size(); i++) {
        s_lectura_en_curso = i;
        Valor v;
        bool correcto = lee(h, ops[i], &v);
        if (e.fallo == SIZE_MAX && correcto)
            e.valores.push_back(v);
        else if (e.fallo == SIZE_MAX)
            e.fallo = i;
        else
            VSTFUZZ_CHECK(!correcto, "read " << i << " succeeded after read " << e.fallo << " failed");
    }
    return e;
}

// What the writers store of the values read.
void graba(ubixsave_t *w, const std::vector<uint8_t> &ops, const Ejecucion &e)
{
    for (size_t i = 0; i < e.valores.size(); i++) {
        const Valor &v = e.valores[i];
        switch (ops[i] & 15) {
        case UCHAR: ubixsave_graba_uchar((unsigned char)v.entero, w); break;
        case CHAR: ubixsave_graba_char((char)v.entero, w); break;
        case WCHAR: ubixsave_graba_wchar((wchar_t)v.entero, w); break;
        case BOOL_: ubixsave_graba_bool((UBBOOL)v.entero, w); break;
        case SHORT: ubixsave_graba_short((short)v.entero, w); break;
        case USHORT: ubixsave_graba_ushort((unsigned short)v.entero, w); break;
        case LONG: ubixsave_graba_long((ublong)v.entero, w); break;
        case ULONG: ubixsave_graba_ulong((ubulong)v.entero, w); break;
        case DOUBLE: ubixsave_graba_double(v.real, w); break;
        case CADENA: ubixsave_graba_cadena(v.nulo ? nullptr : v.bytes.c_str(), w); break;
        case CADENA_UNICODE: ubixsave_graba_cadena_unicode(v.nulo ? nullptr : v.ancho.c_str(), w); break;
        case BUFFER: ubixsave_graba_buffer(v.bytes.data(), v.bytes.size(), w); break;
        case ARR_DOUBLE: {
            ArrDouble *arr = arr_CreaDouble(0);
            for (double d : v.reales)
                arr_AppendDouble(arr, d);
            ubixsave_graba_arr_double(arr, w);
            arr_DestruyeDouble(&arr);
            break;
        }
        case ARR_ULONG: {
            ArrULong *arr = arr_CreaULong(0);
            for (ubulong u : v.ulongs)
                arr_AppendULong(arr, u);
            ubixsave_graba_arr_ulong(arr, w);
            arr_DestruyeULong(&arr);
            break;
        }
        case ARR_CADENAS:
        case ARR_CADENAS_UNICODE: {
            bool anchas = (ops[i] & 15) == ARR_CADENAS_UNICODE;
            ArrPuntero *arr = arr_CreaPuntero(0);
            for (size_t j = 0; j < v.nulos.size(); j++) {
                const void *e = v.nulos[j] ? nullptr : anchas ? (const void *)v.anchos[j].c_str() : v.textos[j].c_str();
                arr_AppendPuntero(arr, const_cast<void *>(e));
            }
            ubixsave_graba_arr_punteros(arr, w, anchas ? i_graba_elemento_ancho : i_graba_elemento_cadena);
            arr_DestruyePuntero(&arr);
            break;
        }
        }
    }
    VSTFUZZ_CHECK(ubixsave_hay_error(w) == FALSO, "a write failed");
}

std::vector<uint8_t> leidas(const std::vector<uint8_t> &ops, const Ejecucion &e)
{
    return std::vector<uint8_t>(ops.begin(), ops.begin() + (std::ptrdiff_t)e.valores.size());
}

// The run again with trapped reads on, over a handle made before: a trapped
// failure exactly at the first failed read, leaving nothing behind.
void ejecuta_trapado(ubixsave_t *h, const std::vector<uint8_t> &ops, const Ejecucion &sin_trampa)
{
    size_t bloques = vstfuzz::bloques();
    Ejecucion e;
    s_lectura_en_curso = SIZE_MAX;
    bool trapado = vstfuzz::trapa([&] { e = ejecuta(h, ops); });
    if (trapado) {
        size_t en = s_lectura_en_curso;
        libera_elementos();
        VSTFUZZ_CHECK(en == sin_trampa.fallo,
                      "trapped at read " << en << ", the plain run: " << describe(sin_trampa));
        VSTFUZZ_CHECK(vstfuzz::bloques() == bloques,
                      "a trapped read left " << (long long)(vstfuzz::bloques() - bloques) << " blocks behind");
    } else {
        VSTFUZZ_CHECK(sin_trampa.fallo == SIZE_MAX, "no trapped failure; the plain run: " << describe(sin_trampa));
        VSTFUZZ_CHECK(e == sin_trampa, "trapped: " << describe(e) << "; plain: " << describe(sin_trampa));
    }
}

Ejecucion ejecuta_memoria(const uint8_t *datos, size_t tamanyo, const std::vector<uint8_t> &ops, bool trapado)
{
    fichmem_t *fm = fichmem_crea_con_datos(datos, tamanyo);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    Ejecucion e = ejecuta(h, ops);
    ubixsave_cierra_fichmem_para_lectura(&h);
    if (trapado) {
        h = ubixsave_fichmem_para_lectura(fm);
        ejecuta_trapado(h, ops, e);
        ubixsave_cierra_fichmem_para_lectura(&h);
    }
    fichmem_destruye(&fm);
    return e;
}

// Binary: written to memory and read back, with nothing left over.
void ida_y_vuelta_binaria(const std::vector<uint8_t> &ops, const Ejecucion &e)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    graba(w, ops, e);
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    Ejecucion releida = ejecuta(h, leidas(ops, e));
    Ejecucion esperada = e;
    esperada.fallo = SIZE_MAX;
    VSTFUZZ_CHECK(releida == esperada, "written as " << vstfuzz::hex(fichmem_datos(fm), fichmem_tamanyo(fm))
                                                     << ", read back as " << describe(releida) << " instead of "
                                                     << describe(esperada));
    ubixsave_lee_uchar(h);
    VSTFUZZ_CHECK(ubixsave_hay_error(h) == CIERTO, "bytes left over after what was written");
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);
}

// Text: written to a file and read back, with nothing left over.
void ida_y_vuelta_texto(const std::vector<uint8_t> &ops, const Ejecucion &e, UBBOOL campos)
{
    FILE *f = std::tmpfile();
    VSTFUZZ_CHECK(f != nullptr, "no temporary file");
    ubixsave_t *w = ubixsave_registra_txt(f, campos);
    graba(w, ops, e);
    ubixsave_libera(&w);
    std::rewind(f);
    ubixsave_t *h = ubixsave_registra_txt(f, campos);
    Ejecucion releida = ejecuta(h, leidas(ops, e));
    Ejecucion esperada = e;
    esperada.fallo = SIZE_MAX;
    VSTFUZZ_CHECK(releida == esperada, "read back as " << describe(releida) << " instead of " << describe(esperada));
    VSTFUZZ_CHECK(std::fgetc(f) == EOF, "text left over after what was written");
    ubixsave_libera(&h);
    std::fclose(f);
}

void prueba_binaria(const uint8_t *datos, size_t tamanyo, const std::vector<uint8_t> &ops,
                    const std::filesystem::path &ruta)
{
    Ejecucion memoria = ejecuta_memoria(datos, tamanyo, ops, true);
    vstfuzz::escribe_fichero(ruta, datos, tamanyo);
    FILE *f = std::fopen(ruta.c_str(), "rb");
    VSTFUZZ_CHECK(f != nullptr, "cannot open " << ruta.string());
    ubixsave_t *h = ubixsave_registra_bin(f);
    Ejecucion fichero = ejecuta(h, ops);
    ubixsave_libera(&h);
    std::fclose(f);
    VSTFUZZ_CHECK(fichero == memoria, "file: " << describe(fichero) << "; memory: " << describe(memoria));
    ida_y_vuelta_binaria(ops, memoria);
}

void prueba_texto(const uint8_t *datos, size_t tamanyo, const std::vector<uint8_t> &ops, UBBOOL campos,
                  const std::filesystem::path &ruta)
{
    vstfuzz::escribe_fichero(ruta, datos, tamanyo);
    FILE *f = std::fopen(ruta.c_str(), "rb");
    VSTFUZZ_CHECK(f != nullptr, "cannot open " << ruta.string());
    ubixsave_t *h = ubixsave_registra_txt(f, campos);
    Ejecucion e = ejecuta(h, ops);
    ubixsave_libera(&h);

    // Either style reads what both write.
    std::rewind(f);
    h = ubixsave_registra_txt(f, campos == CIERTO ? FALSO : CIERTO);
    Ejecucion otra = ejecuta(h, ops);
    ubixsave_libera(&h);
    VSTFUZZ_CHECK(otra == e, "the other style read " << describe(otra) << "; this one " << describe(e));

    std::rewind(f);
    h = ubixsave_registra_txt(f, campos);
    ejecuta_trapado(h, ops, e);
    ubixsave_libera(&h);
    std::fclose(f);

    ida_y_vuelta_texto(ops, e, campos);
}

// Opens ruta's header; nullptr when refused. While trapped, refusing must
// raise the trapped failure and leave nothing behind.
FILE *abre_cabecera(const std::filesystem::path &ruta, ubulong max, unsigned short *version, char **texto,
                    bool trapado)
{
    std::wstring ruta_u = ruta.wstring();
    FILE *f = nullptr;
    if (!trapado)
        return ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(ruta_u.c_str(), TAG, max, version,
                                                                                texto);
    size_t bloques = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    bool fallo = vstfuzz::trapa([&] {
        f = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(ruta_u.c_str(), TAG, max, version, texto);
    });
    if (fallo) {
        VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "a refused header left blocks behind");
        VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "a refused header left its file open");
        return nullptr;
    }
    VSTFUZZ_CHECK(f != nullptr, "a refused header gave NULL instead of the trapped failure");
    return f;
}

void prueba_cabecera(const uint8_t *datos, size_t tamanyo, const std::vector<uint8_t> &ops, ubulong max,
                     const std::filesystem::path &ruta)
{
    vstfuzz::escribe_fichero(ruta, datos, tamanyo);
    size_t bloques = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    // Both outputs start as garbage: the reader must set them in any case.
    unsigned short version = 0xABCD;
    char *texto = reinterpret_cast<char *>(&version);
    FILE *f = abre_cabecera(ruta, max, &version, &texto, false);
    if (f == nullptr) {
        VSTFUZZ_CHECK(version == 0 && texto == nullptr, "a refused header gave a version or a text");
        VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "a refused header left blocks behind");
        VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "a refused header left its file open");
        unsigned short v2 = 0;
        char *t2 = nullptr;
        VSTFUZZ_CHECK(abre_cabecera(ruta, max, &v2, &t2, true) == nullptr, "the header opens only while trapped");
        return;
    }
    long inicio = std::ftell(f);
    VSTFUZZ_CHECK(inicio > 0 && (size_t)inicio <= tamanyo, "the values start at " << inicio);
    if (texto != nullptr)
        VSTFUZZ_CHECK(std::strlen(texto) <= 3 * (size_t)max, "a header text longer than the limit");

    ubixsave_t *h = ubixsave_registra_bin(f);
    Ejecucion fichero = ejecuta(h, ops);
    ubixsave_libera(&h);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&f);
    Ejecucion memoria = ejecuta_memoria(datos + inicio, tamanyo - (size_t)inicio, ops, false);
    VSTFUZZ_CHECK(fichero == memoria, "after the header: " << describe(fichero) << "; memory: " << describe(memoria));

    // Trapped, it opens as well.
    unsigned short v2 = 0;
    char *t2 = nullptr;
    FILE *g = abre_cabecera(ruta, max, &v2, &t2, true);
    VSTFUZZ_CHECK(g != nullptr && v2 == version && cad_cadenas_iguales(t2, texto) == CIERTO,
                  "opened differently while trapped");
    ubixbin_cierra_fichero_abierto_para_lectura_u(&g);
    ubixstr_destruye(&t2);

    // The header its writer stores with what was read, and the values after it.
    std::filesystem::path copia = ruta;
    copia += ".copia";
    std::wstring copia_u = copia.wstring();
    wchar_t *texto_u = texto != nullptr ? unicode_convierte_ANSI_a_UNICODE(texto) : nullptr;
    FILE *w = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(copia_u.c_str(), TAG, texto_u,
                                                                                   version);
    widestr_destruye(&texto_u);
    VSTFUZZ_CHECK(w != nullptr, "cannot write " << copia.string());
    ubixsave_t *hw = ubixsave_registra_bin(w);
    graba(hw, ops, memoria);
    ubixsave_libera(&hw);
    VSTFUZZ_CHECK(ubixbin_cierra_fichero_abierto_para_escritura(&w) == CIERTO, "the safe write failed");
    unsigned short v3 = 0;
    char *t3 = nullptr;
    FILE *r = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(copia_u.c_str(), TAG, 1000, &v3, &t3);
    VSTFUZZ_CHECK(r != nullptr, "the header written is refused");
    VSTFUZZ_CHECK(v3 == version, "version " << v3 << " written as " << version);
    VSTFUZZ_CHECK(cad_cadenas_iguales(t3, texto) == CIERTO, "the header text changed");
    h = ubixsave_registra_bin(r);
    Ejecucion releida = ejecuta(h, leidas(ops, memoria));
    Ejecucion esperada = memoria;
    esperada.fallo = SIZE_MAX;
    VSTFUZZ_CHECK(releida == esperada, "read back as " << describe(releida) << " instead of " << describe(esperada));
    ubixsave_lee_uchar(h);
    VSTFUZZ_CHECK(ubixsave_hay_error(h) == CIERTO, "bytes left over after what was written");
    ubixsave_libera(&h);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&r);
    ubixstr_destruye(&t3);
    ubixstr_destruye(&texto);
    std::filesystem::remove(copia);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    static const std::filesystem::path ruta = vstfuzz::carpeta() / "datos";
    uint8_t modo = tamanyo > 0 ? datos[0] : 0;
    size_t num = tamanyo > 1 ? datos[1] % (MAX_LECTURAS + 1) : 0;
    size_t cabecera = tamanyo < 2 ? tamanyo : 2;
    num = std::min(num, tamanyo - cabecera);
    std::vector<uint8_t> ops(datos + cabecera, datos + cabecera + num);
    const uint8_t *resto = datos + cabecera + num;
    size_t tamanyo_resto = tamanyo - cabecera - num;

    size_t bloques = vstfuzz::bloques();
    size_t descriptores = vstfuzz::descriptores_abiertos();
    switch (modo & 3) {
    case 0: prueba_binaria(resto, tamanyo_resto, ops, ruta); break;
    case 1: prueba_texto(resto, tamanyo_resto, ops, CIERTO, ruta); break;
    case 2: prueba_texto(resto, tamanyo_resto, ops, FALSO, ruta); break;
    case 3: prueba_cabecera(resto, tamanyo_resto, ops, modo >> 2, ruta); break;
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "blocks left: " << (long long)(vstfuzz::bloques() - bloques));
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
