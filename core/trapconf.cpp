/*
 * Wraps one callback in a named mutex, trapped reads and a trapped block, and sends both the
 * normal and the exceptional way out through the same closing routine.
 */
#include "core/trapconf.h"

#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubmutex.h>

struct i_bloque_t {
    ubmutex_t *mutex;
    trapable_contexto_t *contexto;
};

// Undoes the set-up in reverse order, so the mutex is released last, once trapped reads are off.
static void i_cierra(i_bloque_t *bloque)
{
    trapable_nousar_try_catch_END(&bloque->contexto);
    ubixio_reset_lecturas_trapables();
    ubmutex_sal(bloque->mutex);
    ubmutex_destruye(&bloque->mutex);
}

UBBOOL trapconf_ejecuta(const char *nombreMutex, void (*funcion)(void *dato), void *dato)
{
    i_bloque_t bloque;
    bloque.mutex = ubmutex_crea_entre_aplicaciones(nombreMutex);
    ubmutex_entra(bloque.mutex);
    ubixio_set_lecturas_trapables();
    int codigo = 0;
    bloque.contexto = trapable_nousar_try_catch_INI(FALSO, &codigo);
    UBBOOL completado = CIERTO;
    try {
        funcion(dato);
    } catch (...) {
        /* Rethrown here, in the module that caught it. */
        if (trapable_nousar_ChequeaExcepcion(bloque.contexto) == FALSO) {
            // Closed before the throw, because the closing call at the end is never reached on
            // this path.
            i_cierra(&bloque);
            throw;
        }
        trapable_nousar_try_catch_ERROR(bloque.contexto);
        ubixio_cierra_ficheros_abierto_en_contexto_trapable();
        completado = FALSO;
    }
    i_cierra(&bloque);
    return completado;
}
