// Keeps one array of split fractions per id by describing its record to the shared set code
// through i_TIPO. The public calls pass that description on, while the callbacks read, write,
// compare and copy the array. The same value check guards both directions: it refuses a file on
// reading, and it asserts on values when they are noted and again before they are written.
#define VST_LUGAR "cfgdispporc (VESTROL.DLL)"
#include "appearance/cfgdispporc.h"
#include "appearance/cfgconjunto.h"
#include "core/vstassert.h"

#include <math.h>

/* Version of a record, of the file header and of the file name. */
#define i_VERSION_FICHERO 1
#define i_VERSION_CABECERA 1
#define i_VERSION_ACTUAL 1
/* Fractions within this distance are the same. */
#define i_TOLERANCIA_IGUALES 0.001
/* A marker value is recognised within this distance, as the layout does. */
#define i_TOLERANCIA_VALOR 0.0001

// registro must stay the first member: the set code handles pointers to it, and the callbacks cast
// them back to the whole record.
struct cfgdispporc_t {
    cfgconjunto_registro_t registro;
    ArrDouble *porcentajes;
};

/* ---------------------------------------------------------------------------
 * Values
 * ------------------------------------------------------------------------- */

/* A share from 0 to 1, a free element (-1), an element at its minimum (-2) or
 * a splitter bar (-10). */
static UBBOOL i_es_porcentaje_valido(double valor)
{
    if (isfinite(valor) == 0)
        return FALSO;
    // The margin absorbs rounding at both ends: 1.00005 passes as a share, 1.0002 does not.
    if (valor >= -i_TOLERANCIA_VALOR && valor <= 1. + i_TOLERANCIA_VALOR)
        return CIERTO;
    // Markers are matched one by one, so values between them are refused: -1.5 is 0.5 away from
    // both -1 and -2.
    if (fabs(valor + 1.) <= i_TOLERANCIA_VALOR || fabs(valor + 2.) <= i_TOLERANCIA_VALOR
        || fabs(valor + 10.) <= i_TOLERANCIA_VALOR)
        return CIERTO;
    return FALSO;
}

// An empty array is valid, since no value in it fails.
static UBBOOL i_son_porcentajes_validos(const ArrDouble *porcentajes)
{
    ubulong num = arr_NumElemsDouble(porcentajes);
    for (ubulong i = 0; i < num; i++) {
        if (i_es_porcentaje_valido(arr_GetDouble(porcentajes, i)) == FALSO)
            return FALSO;
    }
    return CIERTO;
}

static void i_integridad_valores(const char *id, const ArrDouble *porcentajes)
{
    cfgconjunto_integridad_id(id);
    vst_assert_no_null(porcentajes);
    /* A value of no meaning could not be read back. */
    vst_assert_msg(i_son_porcentajes_validos(porcentajes) == CIERTO, id);
}

/* ---------------------------------------------------------------------------
 * Record operations of the set
 * ------------------------------------------------------------------------- */

static UBBOOL i_lee(cfgconjunto_registro_t *registro, unsigned short version_cabecera, ubixsave_t *lector)
{
    (void)version_cabecera;
    // The fields come in the order i_graba writes them. Each goes straight into the record, so
    // that i_destruye_datos can release the array if the record is then refused.
    cfgdispporc_t *config = (cfgdispporc_t *)registro;
    unsigned short version = ubixsave_lee_ushort(lector);
    config->registro.id = ubixsave_lee_cadena(lector);
    config->porcentajes = ubixsave_lee_arr_double(lector);
    // A record version above 1 makes the whole file count as damaged, unlike a newer header
    // version, which gives an empty set.
    if (version > i_VERSION_FICHERO || config->porcentajes == NULL)
        return FALSO;
    return i_son_porcentajes_validos(config->porcentajes);
}

static void i_graba(const void *elem, ubixsave_t *escritor)
{
    const cfgdispporc_t *config = (const cfgdispporc_t *)elem;
    // Any change to this order or to these types needs the same change in i_lee, and a way to tell
    // old records by their version.
    ubixsave_graba_ushort(i_VERSION_FICHERO, escritor);
    ubixsave_graba_cadena(config->registro.id, escritor);
    ubixsave_graba_arr_double(config->porcentajes, escritor);
}

static void i_integridad(const cfgconjunto_registro_t *registro)
{
    const cfgdispporc_t *config = (const cfgdispporc_t *)registro;
    i_integridad_valores(config->registro.id, config->porcentajes);
}

static void i_destruye_datos(cfgconjunto_registro_t *registro)
{
    cfgdispporc_t *config = (cfgdispporc_t *)registro;
    // The array is null in a new record and in one whose read stopped before the fractions.
    if (config->porcentajes != NULL)
        arr_DestruyeDouble(&config->porcentajes);
}

static void i_copia_datos(cfgconjunto_registro_t *destino, const cfgconjunto_registro_t *origen)
{
    cfgdispporc_t *config = (cfgdispporc_t *)destino;
    // Copied before the old array is released, so the call also works when destino and origen are
    // the same record.
    ArrDouble *copia = arr_CopiaDouble(((const cfgdispporc_t *)origen)->porcentajes);
    i_destruye_datos(&config->registro);
    config->porcentajes = copia;
}

static UBBOOL i_iguales(const cfgconjunto_registro_t *registro, const cfgconjunto_registro_t *datos)
{
    // The comparison is with the stored values, so small moves add up. With 0.5 stored, 0.5006 is
    // ignored and leaves 0.5 in place; a later 0.5012 is 0.0012 away and is stored.
    return arr_SonIgualesDoubleConTolerancia(((const cfgdispporc_t *)registro)->porcentajes,
                                             ((const cfgdispporc_t *)datos)->porcentajes, i_TOLERANCIA_IGUALES);
}

// The initialisers follow the order in which cfgconjunto_tipo_t declares its members, as C++
// requires.
static const cfgconjunto_tipo_t i_TIPO = {
    .fichero = L"dispporc2",
    .version_nombre = i_VERSION_ACTUAL,
    .tag = "dispporc.cfg",
    .tag_u = L"dispporc.cfg",
    .version_cabecera = i_VERSION_CABECERA,
    .nombre = "dispporc2",
    .tamanyo = sizeof(cfgdispporc_t),
    .lee = i_lee,
    .graba = i_graba,
    .integridad = i_integridad,
    .destruye_datos = i_destruye_datos,
    .copia_datos = i_copia_datos,
    .iguales = i_iguales,
};

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgdispporc_lee(void)
{
    return cfgconjunto_lee(&i_TIPO);
}

void cfgdispporc_graba(ArrPuntero **configuraciones)
{
    cfgconjunto_graba(&i_TIPO, configuraciones);
}

void cfgdispporc_destruye_set(ArrPuntero **configuraciones)
{
    cfgconjunto_destruye_set(&i_TIPO, configuraciones);
}

void cfgdispporc_anotaConfiguracion(ArrPuntero *configuraciones, const char *id, const ArrDouble *porcentajes)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    vst_assert_no_null(porcentajes);
    // Checked here as well as before the write, so that a bad value is caught at the call that
    // brings it in.
    i_integridad_valores(id, porcentajes);
    /* Only read: the set stores a copy. */
    cfgdispporc_t datos = {};
    // The cast drops const just to fill the field; i_iguales and i_copia_datos take this record as
    // const and read nothing but porcentajes, so the null id does no harm.
    datos.porcentajes = (ArrDouble *)porcentajes;
    cfgconjunto_anota(&i_TIPO, configuraciones, id, &datos.registro);
}

// The caller owns the array it receives and must destroy it; it stays valid after the set is
// changed or destroyed.
UBBOOL cfgdispporc_dameConfiguracion(const ArrPuntero *configuraciones, const char *id, ArrDouble **porcentajes_hijos)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    vst_assert_no_null(porcentajes_hijos);
    const cfgdispporc_t *config = (const cfgdispporc_t *)cfgconjunto_busca(configuraciones, id);
    if (config == NULL)
        return FALSO;
    *porcentajes_hijos = arr_CopiaDouble(config->porcentajes);
    return CIERTO;
}
