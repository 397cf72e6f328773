// Keeps one visibility flag per panel id by describing its record to the generic set code of
// cfgconjunto through the table i_TIPO. The public functions hand that table over to load, save,
// store and destroy, and the static functions in it cover what depends on the shape of the record.
// A caller loads a set, notes and queries flags in it, and finally passes it to the save, which
// also destroys it.
#define VST_LUGAR "cfgpnvisib (VESTROL.DLL)"
#include "appearance/cfgpnvisib.h"
#include "appearance/cfgconjunto.h"
#include "core/vstassert.h"

/* Version of a record, of the file header and of the file name. */
#define i_VERSION_FICHERO 1
#define i_VERSION_CABECERA 1
#define i_VERSION_ACTUAL 1

// registro has to stay the first member: the set code handles cfgconjunto_registro_t pointers, and
// the functions below cast them straight to this type.
struct cfgpnvisib_t {
    cfgconjunto_registro_t registro;
    UBBOOL visible;
};

// Reduces any value other than FALSO to CIERTO, so that i_iguales, which compares with ==, does
// not take two different true values for a change.
static UBBOOL i_flag(UBBOOL valor)
{
    return valor != FALSO ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Record operations of the set
 * ------------------------------------------------------------------------- */

static UBBOOL i_lee(cfgconjunto_registro_t *registro, unsigned short version_cabecera, ubixsave_t *lector)
{
    (void)version_cabecera;
    cfgpnvisib_t *config = (cfgpnvisib_t *)registro;
    unsigned short version = ubixsave_lee_ushort(lector);
    config->registro.id = ubixsave_lee_cadena(lector);
    config->visible = ubixsave_lee_bool(lector);
    // Judged after the whole record has been read: a record of version 2 gives FALSO, one of
    // version 1 is accepted.
    return version <= i_VERSION_FICHERO ? CIERTO : FALSO;
}

// The order of the fields is the file format and has to match the reads in i_lee.
static void i_graba(const void *elem, ubixsave_t *escritor)
{
    const cfgpnvisib_t *config = (const cfgpnvisib_t *)elem;
    ubixsave_graba_ushort(i_VERSION_FICHERO, escritor);
    ubixsave_graba_cadena(config->registro.id, escritor);
    ubixsave_graba_bool(config->visible, escritor);
}

// The id is left alone; cfgconjunto_anota receives it as an argument of its own.
static void i_copia_datos(cfgconjunto_registro_t *destino, const cfgconjunto_registro_t *origen)
{
    ((cfgpnvisib_t *)destino)->visible = ((const cfgpnvisib_t *)origen)->visible;
}

static UBBOOL i_iguales(const cfgconjunto_registro_t *registro, const cfgconjunto_registro_t *datos)
{
    return ((const cfgpnvisib_t *)registro)->visible == ((const cfgpnvisib_t *)datos)->visible ? CIERTO : FALSO;
}

static const cfgconjunto_tipo_t i_TIPO = {
    .fichero = L"pnvisib",
    .version_nombre = i_VERSION_ACTUAL,
    .tag = "pnvisib.cfg",
    .tag_u = L"pnvisib.cfg",
    .version_cabecera = i_VERSION_CABECERA,
    .nombre = "pnvisib",
    .tamanyo = sizeof(cfgpnvisib_t),
    .lee = i_lee,
    .graba = i_graba,
    .integridad = NULL,
    .destruye_datos = NULL,
    .copia_datos = i_copia_datos,
    .iguales = i_iguales,
};

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgpnvisib_lee(void)
{
    return cfgconjunto_lee(&i_TIPO);
}

void cfgpnvisib_graba(ArrPuntero **configuraciones)
{
    cfgconjunto_graba(&i_TIPO, configuraciones);
}

void cfgpnvisib_destruye_set(ArrPuntero **configuraciones)
{
    cfgconjunto_destruye_set(&i_TIPO, configuraciones);
}

void cfgpnvisib_anotaConfiguracion(ArrPuntero *configuraciones, const char *id, UBBOOL visible)
{
    vst_assert_no_null(configuraciones);
    cfgconjunto_integridad_id(id);
    cfgpnvisib_t datos = {};
    datos.visible = i_flag(visible);
    cfgconjunto_anota(&i_TIPO, configuraciones, id, &datos.registro);
}

UBBOOL cfgpnvisib_dameConfiguracion(const ArrPuntero *configuraciones, const char *id, UBBOOL *visible)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    vst_assert_no_null(visible);
    const cfgpnvisib_t *config = (const cfgpnvisib_t *)cfgconjunto_busca(configuraciones, id);
    if (config == NULL)
        return FALSO;
    *visible = config->visible;
    return CIERTO;
}
