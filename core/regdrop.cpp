/* The one process-wide registration of files dropped from the system. It
 * exists from the first opening of a registered component until that
 * component's handler is destroyed; its handler and component are alive all
 * that time, since destroying the handler ends the registration first. */
#define VST_LUGAR "regdrop (VESTROL.DLL)"
#include "core/regdrop.h"
#include "core/vstassert.h"

#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

struct regdrop_t {
    Componente_t *dlog_main;
    Componente_t *comp_base;
    dropfiles_t *dropfiles;
};

static regdrop_t *s_regdrop = NULL;

static void i_asserta_registro(const regdrop_t *regdrop)
{
    vst_assert_no_null(regdrop);
    vst_assert(regdrop == s_regdrop);
}

static UBBOOL i_sonValidos(regdrop_t *regdrop, const ArrCadenaU *ficheros)
{
    i_asserta_registro(regdrop);
    return dropfiles_sonValidos(regdrop->dropfiles, ficheros);
}

static void i_procesa(regdrop_t *regdrop, const ArrCadenaU *ficheros, ublong x, ublong y)
{
    i_asserta_registro(regdrop);
    dropfiles_procesa(regdrop->dropfiles, ficheros, x, y);
}

static UBBOOL i_acepta(regdrop_t *regdrop, ublong x, ublong y)
{
    i_asserta_registro(regdrop);
    Componente_t *comp = comp_getComponenteEnPosicion(regdrop->comp_base, x, y);
    if (comp == NULL)
        return FALSO;
    if (comp != regdrop->comp_base && comp_esDescendienteDe(regdrop->comp_base, comp) == FALSO)
        return FALSO;
    return dropfiles_seAcepta(regdrop->dropfiles, x, y);
}

/* Type checks of the functions handed over as untyped words. */
static const regdrop_sonValidos_t i_SON_VALIDOS = i_sonValidos;
static const regdrop_procesa_t i_PROCESA = i_procesa;
static const regdrop_acepta_t i_ACEPTA = i_acepta;

void regdrop_registra(Componente_t *dlog_main, Componente_t *comp_base, dropfiles_t *dropfiles)
{
    vst_assert_no_null(dlog_main);
    vst_assert_no_null(comp_base);
    vst_assert_no_null(dropfiles);
    if (s_regdrop != NULL) {
        vst_assert(s_regdrop->dlog_main == dlog_main);
        return;
    }
    s_regdrop = UBIXSPY_MALLOC(regdrop_t);
    s_regdrop->dlog_main = dlog_main;
    s_regdrop->comp_base = comp_base;
    s_regdrop->dropfiles = dropfiles;
    tk_registraDrop(dlog_main, s_regdrop, reinterpret_cast<void *>(i_SON_VALIDOS),
                    reinterpret_cast<void *>(i_PROCESA), reinterpret_cast<void *>(i_ACEPTA));
    tk_habilitaDrop(CIERTO);
}

UBBOOL regdrop_esDe(const dropfiles_t *dropfiles)
{
    return s_regdrop != NULL && s_regdrop->dropfiles == dropfiles ? CIERTO : FALSO;
}

void regdrop_quita(void)
{
    if (s_regdrop == NULL)
        return;
    tk_quitaDrop();
    UBIXSPY_FREE(&s_regdrop, regdrop_t);
}

UBBOOL regdrop_hayRegistro(void)
{
    return s_regdrop != NULL ? CIERTO : FALSO;
}
