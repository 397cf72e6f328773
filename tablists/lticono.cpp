// Icons of lines. The images stay the application's.
#define VST_LUGAR "lticono (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Answers whether a line shows an icon and which image it is, by forwarding to a pair of
// application callbacks. The pair is stored in one form, plain or datextra, together with the flag
// tiene_iconos. Callers ask lticono_mostrar_icono first, which works on a record without icons
// too, and go on to lticono_icono when it says yes.
lticono_t *lticono_nousar_crea_con_iconos(lticono_mostrar_t fncptr_mostrar_icono, lticono_icono_t fncptr_icono)
{
    lt_valida_grupo(CIERTO, { LT_CB(fncptr_mostrar_icono), LT_CB(fncptr_icono) }, {}, VST_LUGAR, __LINE__);
    lticono_t *lticono = lt_crea<lticono_t>();
    lticono->tiene_iconos = CIERTO;
    lticono->fncptr_mostrar_icono = fncptr_mostrar_icono;
    lticono->fncptr_icono = fncptr_icono;
    return lticono;
}

lticono_t *lticono_nousar_crea_con_iconos_datextra(lticono_mostrar_datextra_t fncptr_mostrar_icono_datextra,
                                                   lticono_icono_datextra_t fncptr_icono_datextra)
{
    lt_valida_grupo(CIERTO, {}, { LT_CB(fncptr_mostrar_icono_datextra), LT_CB(fncptr_icono_datextra) }, VST_LUGAR, __LINE__);
    lticono_t *lticono = lt_crea<lticono_t>();
    lticono->tiene_iconos = CIERTO;
    lticono->fncptr_mostrar_icono_datextra = fncptr_mostrar_icono_datextra;
    lticono->fncptr_icono_datextra = fncptr_icono_datextra;
    return lticono;
}

lticono_t *lticono_nousar_crea_sin_iconos(void)
{
    return lt_crea<lticono_t>();
}

void lticono_destruye(lticono_t **lticono)
{
    LT_DESTRUYE(lticono, lticono_t);
}

UBBOOL lticono_mostrar_icono(const lticono_t *lticono, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(lticono);
    // A record without icons is a normal case here and answers FALSO for every line, so callers
    // need no separate test of the flag.
    if (lticono->tiene_iconos == FALSO)
        return FALSO;
    return LT_LLAMA(lticono, fncptr_mostrar_icono, dato, datextra, modo_insercion, linea);
}

Imagen_t *lticono_icono(const lticono_t *lticono, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    vst_assert_no_null(lticono);
    // Unlike the question above, asking for the image has no default: a record without icons fails
    // the assertion.
    LT_ASSERT_FLAG(lticono, tiene_iconos);
    return LT_LLAMA(lticono, fncptr_icono, dato, datextra, modo_insercion, linea);
}
