// Internal errors and trapped blocks.
#include <companions/ubassert.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#define UBCOMP_LUGAR "ubassert.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// The texts are borrowed and last only while the handler runs. i_lanza replaces NULL with empty
// text, so handlers can read every pointer without checking.
struct i_error_t {
    const char *expresion;
    const char *lugar;
    int linea;
    const char *mensaje;
    const char *aviso;
};

typedef void (*i_manejador_t)(const i_error_t *error);

// Null selects the default of writing the error and aborting. Being atomic, it can be changed
// while another thread is failing.
std::atomic<i_manejador_t> s_manejador{nullptr};

// Guards s_aviso and s_hay_aviso, which must change together.
std::mutex s_mutex_aviso;
std::string s_aviso;
bool s_hay_aviso = false;

} // namespace

// State of one trapped block. The codigo pointer belongs to the caller and may be NULL; it
// receives 0 on opening and 1 when a failure is noted.
struct trapable_contexto_t {
    UBBOOL silencioso;
    int *codigo;
    bool hay_fallo;
    std::string motivo;
};

namespace {

// Open blocks of this thread, innermost last. The thread owns them: a block
// left by an exception that was not trapped (its END never runs) is dropped
// when an enclosing block closes, or with the thread.
thread_local std::vector<std::unique_ptr<trapable_contexto_t>> s_bloques;

const char *i_texto(const char *texto)
{
    return texto != nullptr ? texto : "";
}

// Takes the kept text (if any) and forgets it.
bool i_toma_aviso(std::string *aviso)
{
    // Reading and clearing happen under one lock, so two threads failing together cannot both
    // report the same text.
    std::lock_guard<std::mutex> bloqueo(s_mutex_aviso);
    bool hay = s_hay_aviso;
    if (hay) {
        *aviso = s_aviso;
        s_aviso.clear();
        s_hay_aviso = false;
    }
    return hay;
}

void i_escribe_error(const i_error_t *error)
{
    std::fprintf(stderr, "Error interno: %s\n  Lugar: %s, linea %d\n", error->expresion, error->lugar, error->linea);
    if (error->mensaje[0] != '\0')
        std::fprintf(stderr, "  Mensaje: %s\n", error->mensaje);
    if (error->aviso[0] != '\0')
        std::fprintf(stderr, "  Aviso: %s\n", error->aviso);
    // Flushed here because the caller aborts next, and abort need not flush streams.
    std::fflush(stderr);
}

// Leaves i_lanza by exception, so the abort is not reached. ErrorInterno copies the texts, since
// the record and the local aviso disappear as the stack unwinds.
void i_manejador_pruebas(const i_error_t *error)
{
    throw ubassert::ErrorInterno(error->expresion, error->lugar, error->linea, error->mensaje, error->aviso);
}

// Common end of the fatal errors. It consumes the text kept by aviso_interno_como_error, so a
// later error does not repeat it, and never returns: either the handler throws or the process
// aborts.
[[noreturn]] void i_lanza(const char *expresion, const char *lugar, int linea, const char *mensaje)
{
    std::string aviso;
    i_toma_aviso(&aviso);
    i_error_t error = {i_texto(expresion), i_texto(lugar), linea, i_texto(mensaje), aviso.c_str()};
    i_manejador_t manejador = s_manejador.load();
    if (manejador != nullptr)
        manejador(&error);
    // The default, and what follows a handler that returns.
    i_escribe_error(&error);
    std::abort();
}

// Wide text to UTF-8 (UTF-16 or UTF-32 wchar_t); invalid units become U+FFFD.
std::string i_utf8(const wchar_t *texto)
{
    std::string res;
    if (texto == nullptr)
        return res;
    for (const wchar_t *p = texto; *p != L'\0'; p++) {
        unsigned long c = (unsigned long)*p;
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        // Looking at p[1] stays within the text, because at the last unit it is the terminator,
        // which fails the range test.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + ((unsigned long)p[1] - 0xDC00);
            p++;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            res += (char)c;
        } else if (c < 0x800) {
            // For U+00F1 the high bits give 0xC3 and the low six 0xB1. The longer forms split the
            // value in the same way, six bits per continuation byte.
            res += (char)(0xC0 | (c >> 6));
            res += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            res += (char)(0xE0 | (c >> 12));
            res += (char)(0x80 | ((c >> 6) & 0x3F));
            res += (char)(0x80 | (c & 0x3F));
        } else {
            res += (char)(0xF0 | (c >> 18));
            res += (char)(0x80 | ((c >> 12) & 0x3F));
            res += (char)(0x80 | ((c >> 6) & 0x3F));
            res += (char)(0x80 | (c & 0x3F));
        }
    }
    return res;
}

} // namespace

namespace ubassert {

// The expression is stored in the runtime_error base, which is why expresion() simply returns
// what().
ErrorInterno::ErrorInterno(const char *expresion, const char *lugar, int linea, const char *mensaje, const char *aviso)
    : std::runtime_error(i_texto(expresion)), lugar_(i_texto(lugar)), mensaje_(i_texto(mensaje)), aviso_(i_texto(aviso)),
      linea_(linea)
{
}

ErrorInterno::ErrorInterno(const ErrorInterno &otro) = default;
ErrorInterno &ErrorInterno::operator=(const ErrorInterno &otro) = default;
ErrorInterno::~ErrorInterno() = default;

const char *ErrorInterno::expresion() const noexcept
{
    return what();
}

const char *ErrorInterno::lugar() const noexcept
{
    return lugar_.c_str();
}

int ErrorInterno::linea() const noexcept
{
    return linea_;
}

const char *ErrorInterno::mensaje() const noexcept
{
    return mensaje_.c_str();
}

const char *ErrorInterno::aviso() const noexcept
{
    return aviso_.c_str();
}

FalloTrapable::FalloTrapable(const char *motivo) : motivo_(i_texto(motivo))
{
}

FalloTrapable::FalloTrapable(const FalloTrapable &otro) = default;
FalloTrapable &FalloTrapable::operator=(const FalloTrapable &otro) = default;
FalloTrapable::~FalloTrapable() = default;

const char *FalloTrapable::what() const noexcept
{
    return motivo_.c_str();
}

// Keeps the reason for trapable_nousar_try_catch_ERROR to print later, and turns the caller's code
// from 0 to 1.
void nousar_anota_fallo(trapable_contexto_t *contexto, const FalloTrapable &fallo)
{
    ubcomp_assert(contexto != NULL);
    contexto->hay_fallo = true;
    contexto->motivo = fallo.what();
    if (contexto->codigo != nullptr)
        *contexto->codigo = 1;
}

} // namespace ubassert

void error_interno(const char *expresion, const char *lugar, int linea, int cero)
{
    (void)cero;
    i_lanza(expresion, lugar, linea, nullptr);
}

void error_interno_default_error(const char *lugar, int linea)
{
    i_lanza("", lugar, linea, nullptr);
}

void error_interno_msg(const char *expresion, const char *mensaje, const char *lugar, int linea)
{
    i_lanza(expresion, lugar, linea, mensaje);
}

void error_interno_msg_u(const char *expresion, const wchar_t *mensaje, const char *lugar, int linea)
{
    // Must stay alive through i_lanza, which works with a plain pointer to it.
    std::string texto = i_utf8(mensaje);
    i_lanza(expresion, lugar, linea, texto.c_str());
}

static std::atomic<unsigned long> s_errores_no_fatales{0};

// Counts and prints, then lets execution go on. It bypasses the installed handler and leaves any
// kept warning text for the next fatal error.
void error_interno_no_fatal(const char *expresion, const char *lugar, int linea)
{
    s_errores_no_fatales++;
    std::fprintf(stderr, "Error interno (no fatal): %s\n  Lugar: %s, linea %d\n", i_texto(expresion), i_texto(lugar),
                 linea);
    std::fflush(stderr);
}

unsigned long ubassert_num_errores_no_fatales(void)
{
    return s_errores_no_fatales.load();
}

// Keeps the text for the next fatal error, from whichever thread it comes. A new text replaces the
// old one and NULL withdraws it.
void aviso_interno_como_error(const char *texto)
{
    std::lock_guard<std::mutex> bloqueo(s_mutex_aviso);
    s_hay_aviso = texto != nullptr;
    s_aviso = texto != nullptr ? texto : "";
}

// Applies to the whole process, not just the calling thread, until ubassert_restaura_manejador is
// called.
void ubassert_instala_manejador_pruebas(void)
{
    s_manejador.store(i_manejador_pruebas);
}

void ubassert_restaura_manejador(void)
{
    s_manejador.store(nullptr);
}

trapable_contexto_t *trapable_nousar_try_catch_INI(UBBOOL silencioso, int *codigo)
{
    // The vector holds pointers to the contexts, so the address returned stays valid when nested
    // blocks make the vector grow.
    s_bloques.push_back(std::make_unique<trapable_contexto_t>(trapable_contexto_t{silencioso, codigo, false, std::string()}));
    if (codigo != nullptr)
        *codigo = 0;
    return s_bloques.back().get();
}

// The macro of the header serves C++ callers; this is the exported function.
UBBOOL (trapable_nousar_ChequeaExcepcion)(trapable_contexto_t *contexto)
{
    ubcomp_assert(contexto != NULL);
    return ubassert::nousar_chequea_excepcion(contexto);
}

void trapable_nousar_try_catch_ERROR(trapable_contexto_t *contexto)
{
    ubcomp_assert(contexto != NULL);
    if (contexto->silencioso == FALSO) {
        // The block may reach this point with no failure noted, hence the substitute text.
        std::fprintf(stderr, "Fallo atrapado: %s\n", contexto->hay_fallo ? contexto->motivo.c_str() : "(sin motivo)");
        std::fflush(stderr);
    }
}

void trapable_nousar_try_catch_END(trapable_contexto_t **contexto)
{
    ubcomp_assert(contexto != NULL && *contexto != NULL);
    trapable_contexto_t *buscado = *contexto;
    auto it = std::find_if(s_bloques.begin(), s_bloques.end(),
                           [buscado](const std::unique_ptr<trapable_contexto_t> &b) { return b.get() == buscado; });
    // Fails for a block already closed or opened by another thread, since the list is per thread.
    ubcomp_assert(it != s_bloques.end());
    // Erases through the end, not just the one found: with A, B and C open, closing B also drops
    // C, whose END was skipped by an exception.
    s_bloques.erase(it, s_bloques.end());
    *contexto = nullptr;
}

void trapable_nousar_lanza_fallo(const char *motivo)
{
    throw ubassert::FalloTrapable(motivo);
}

// Runs f inside its own block and answers CIERTO if it returns, FALSO if its failure was trapped.
// Exceptions that the check does not accept go on to the caller.
UBBOOL trapable_nousar_ejecuta(void (*f)(void *), void *dato)
{
    ubcomp_assert(f != NULL);
    trapable_contexto_t *contexto = trapable_nousar_try_catch_INI(FALSO, nullptr);
    UBBOOL correcto = CIERTO;
    try {
        f(dato);
    } catch (...) {
        if (!trapable_nousar_ChequeaExcepcion(contexto)) {
            // Closed before rethrowing, because the END after the catch will not be reached.
            trapable_nousar_try_catch_END(&contexto);
            throw;
        }
        trapable_nousar_try_catch_ERROR(contexto);
        correcto = FALSO;
    }
    trapable_nousar_try_catch_END(&contexto);
    return correcto;
}
