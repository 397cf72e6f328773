/* Internal errors and trapped blocks.
 *
 * An internal error is a mistake of the program itself. error_interno and its
 * siblings never return: by default they print the expression, the location
 * word and the line to stderr and abort the process. Tests install a handler
 * that throws ubassert::ErrorInterno instead.
 *
 * A trapped block guards code whose failures must not end the process (the
 * reading of shared settings files). Usage:
 *
 *   int codigo;
 *   trapable_contexto_t *ctx = trapable_nousar_try_catch_INI(FALSO, &codigo);
 *   try { ... }
 *   catch (...) {
 *       if (!trapable_nousar_ChequeaExcepcion(ctx)) throw;
 *       trapable_nousar_try_catch_ERROR(ctx);
 *       ... fallback ...
 *   }
 *   trapable_nousar_try_catch_END(&ctx);
 *
 * Blocks may nest. An internal error is never a trapped failure. */
#ifndef COMPANIONS_UBASSERT_H
#define COMPANIONS_UBASSERT_H

#include <companions/ubbase.h>

#if defined(__GNUC__) || defined(__clang__)
#define UB_NORETURN __attribute__((noreturn))
#else
#define UB_NORETURN
#endif

UB_BEGIN_C

/* expresion: the failed condition as text ("" marks code that must not be
 * reached); lugar: the location word (source file and module); cero: 0. */
UBCOMP_API void error_interno(const char *expresion, const char *lugar, int linea, int cero) UB_NORETURN;

/* The default branch of a switch over an enumeration (expression ""). */
UBCOMP_API void error_interno_default_error(const char *lugar, int linea) UB_NORETURN;

/* As error_interno, with an explanatory text. */
UBCOMP_API void error_interno_msg(const char *expresion, const char *mensaje, const char *lugar, int linea) UB_NORETURN;
UBCOMP_API void error_interno_msg_u(const char *expresion, const wchar_t *mensaje, const char *lugar, int linea) UB_NORETURN;

/* An internal error that does not stop the program: reported on stderr like
 * the others, marked as not fatal, and counted; the caller goes on. */
UBCOMP_API void error_interno_no_fatal(const char *expresion, const char *lugar, int linea);
/* Non-fatal internal errors reported since the process started. */
UBCOMP_API unsigned long ubassert_num_errores_no_fatales(void);

/* Keeps a copy of texto; the next internal error (of any thread) reports it and
 * forgets it. NULL forgets a kept text. */
UBCOMP_API void aviso_interno_como_error(const char *texto);

/* Test handler: internal errors throw ubassert::ErrorInterno. */
UBCOMP_API void ubassert_instala_manejador_pruebas(void);

/* Back to the default handler (print and abort). */
UBCOMP_API void ubassert_restaura_manejador(void);

/* Trapped blocks. */
typedef struct trapable_contexto_t trapable_contexto_t;

/* Opens a block. silencioso CIERTO keeps try_catch_ERROR quiet. *codigo (when
 * given) is set to 0 here and to 1 when the block traps a failure. */
UBCOMP_API trapable_contexto_t *trapable_nousar_try_catch_INI(UBBOOL silencioso, int *codigo);

/* Called inside catch (...): CIERTO when the exception being handled is a
 * trapped failure (the block then records it), FALSO for any other exception,
 * which the caller rethrows. */
UBCOMP_API UBBOOL trapable_nousar_ChequeaExcepcion(trapable_contexto_t *contexto);

/* Reports the trapped failure of the block to stderr. */
UBCOMP_API void trapable_nousar_try_catch_ERROR(trapable_contexto_t *contexto);

/* Closes the block and clears the caller's pointer. */
UBCOMP_API void trapable_nousar_try_catch_END(trapable_contexto_t **contexto);

/* Raises a trapped failure (an exception of the companion's own type). */
UBCOMP_API void trapable_nousar_lanza_fallo(const char *motivo) UB_NORETURN;

/* For C callers: runs f(dato) inside a trapped block; FALSO when a trapped
 * failure ended it (reported to stderr). Other exceptions pass through. */
UBCOMP_API UBBOOL trapable_nousar_ejecuta(void (*f)(void *), void *dato);

UB_END_C

#ifdef __cplusplus
#include <exception>
#include <stdexcept>
#include <string>

namespace ubassert {

/* Thrown by the test handler. what() and expresion() give the expression text. */
class UBCOMP_API ErrorInterno : public std::runtime_error {
public:
    ErrorInterno(const char *expresion, const char *lugar, int linea, const char *mensaje, const char *aviso);
    ErrorInterno(const ErrorInterno &otro);
    ErrorInterno &operator=(const ErrorInterno &otro);
    ~ErrorInterno() override;

    const char *expresion() const noexcept;
    const char *lugar() const noexcept;
    int linea() const noexcept;
    /* Explanatory text of error_interno_msg / _msg_u ("" when none), UTF-8. */
    const char *mensaje() const noexcept;
    /* Text kept by aviso_interno_como_error before the error ("" when none). */
    const char *aviso() const noexcept;

private:
    std::string lugar_;
    std::string mensaje_;
    std::string aviso_;
    int linea_;
};

/* The trapped failure raised by trapable_nousar_lanza_fallo; what() gives the
 * reason. Library code catches it only through trapable_nousar_ChequeaExcepcion. */
class UBCOMP_API FalloTrapable : public std::exception {
public:
    explicit FalloTrapable(const char *motivo);
    FalloTrapable(const FalloTrapable &otro);
    FalloTrapable &operator=(const FalloTrapable &otro);
    ~FalloTrapable() override;
    const char *what() const noexcept override;

private:
    std::string motivo_;
};

/* Records a trapped failure in the block's context. */
UBCOMP_API void nousar_anota_fallo(trapable_contexto_t *contexto, const FalloTrapable &fallo);

/* The check runs in the caller's module: with a C++ runtime linked into each
 * module (Windows), only the module holding the catch can rethrow the current
 * exception. */
inline UBBOOL nousar_chequea_excepcion(trapable_contexto_t *contexto)
{
    try {
        throw;
    } catch (const FalloTrapable &fallo) {
        nousar_anota_fallo(contexto, fallo);
        return CIERTO;
    } catch (...) {
        return FALSO;
    }
}

} // namespace ubassert

/* C++ callers check in their own module (see above). */
#define trapable_nousar_ChequeaExcepcion(contexto) ::ubassert::nousar_chequea_excepcion(contexto)
#endif

#endif
