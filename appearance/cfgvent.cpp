// Keeps one window placement per dialog id by describing its record to the generic set code of
// cfgconjunto through the table i_TIPO. Placements enter a set either from the file, through
// i_lee, or from a caller, through cfgvent_anotaConfiguracion, and both ways apply the same
// ranges. They differ in the outcome: a bad value in a file makes the read return FALSO, while a
// bad size from a caller is an assertion. A caller loads a set, notes and queries placements, and
// passes it to the save, which ends its life.
#define VST_LUGAR "cfgvent (VESTROL.DLL)"
#include "appearance/cfgvent.h"
#include "appearance/cfgconjunto.h"
#include "core/vstassert.h"

/* Version of a record and of the file header written. Files of header
 * versions 0 to 2 are read as well: only under header version 3 does a record
 * start with its own version and end with the menu flag; header versions 2 and
 * 3 hold the relative flag. */
#define i_VERSION_FICHERO 1
#define i_VERSION_CABECERA 3

// registro has to stay first, because the set code's record pointers are cast straight to this
// type. A new field also has to go into i_lee, i_graba, i_copia_datos and i_iguales; left out of
// the last one, a change in that field alone would count as no change.
struct cfgvent_t {
    cfgconjunto_registro_t registro;
    ublong x;
    ublong y;
    UBBOOL posicion_relativa;
    ubulong ancho;
    ubulong alto;
    UBBOOL maximizada;
    UBBOOL conMenu;
};

/* ---------------------------------------------------------------------------
 * Values
 * ------------------------------------------------------------------------- */

static UBBOOL i_es_posicion_valida(ublong valor)
{
    // Both limits are excluded: -9999 and 9999 pass, -10000 and 10000 do not.
    return valor > -10000 && valor < 10000 ? CIERTO : FALSO;
}

// Only an upper limit is needed because the type is unsigned: 0 and 9999 pass, and a negative size
// converted to ubulong becomes huge and is refused.
static UBBOOL i_es_tamanyo_valido(ubulong valor)
{
    return valor < 10000 ? CIERTO : FALSO;
}

// Gives flags a single true value, since i_iguales compares them with ==.
static UBBOOL i_flag(UBBOOL valor)
{
    return valor != FALSO ? CIERTO : FALSO;
}

// The asserting twin of i_es_posicion_valida, with the id as its message. The two ranges have to
// stay equal, or a position let through by cfgvent_anotaConfiguracion could fail here.
static void i_integridad_posicion(ublong valor, const char *id)
{
    vst_assert_msg(valor > -10000 && valor < 10000, id);
}

static void i_integridad_tamanyo(ubulong valor, const char *id)
{
    vst_assert_msg(valor < 10000, id);
}

static void i_integridad_valores(const char *id, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    cfgconjunto_integridad_id(id);
    i_integridad_posicion(x, id);
    i_integridad_posicion(y, id);
    i_integridad_tamanyo(ancho, id);
    i_integridad_tamanyo(alto, id);
}

/* ---------------------------------------------------------------------------
 * Record operations of the set
 * ------------------------------------------------------------------------- */

static UBBOOL i_lee(cfgconjunto_registro_t *registro, unsigned short version_cabecera, ubixsave_t *lector)
{
    cfgvent_t *config = (cfgvent_t *)registro;
    // Records under header versions 0 to 2 carry no version, so they count as version 1 and pass
    // the version test below.
    unsigned short version = i_VERSION_FICHERO;
    if (version_cabecera >= 3)
        version = ubixsave_lee_ushort(lector);
    config->registro.id = ubixsave_lee_cadena(lector);
    config->x = ubixsave_lee_long(lector);
    config->y = ubixsave_lee_long(lector);
    // Under header version 1 the fields are id, x, y, ancho, alto, maximizada. Version 2 puts this
    // flag between y and ancho, and version 3 adds the record version in front and conMenu at the
    // end. A flag that the file does not hold is not assigned here.
    if (version_cabecera >= 2)
        config->posicion_relativa = ubixsave_lee_bool(lector);
    config->ancho = ubixsave_lee_ulong(lector);
    config->alto = ubixsave_lee_ulong(lector);
    config->maximizada = ubixsave_lee_bool(lector);
    if (version_cabecera >= 3)
        config->conMenu = ubixsave_lee_bool(lector);
    // The tests wait until the last field has been read. They return FALSO instead of asserting,
    // since a value out of range here comes from the file and not from a caller.
    if (version > i_VERSION_FICHERO || i_es_posicion_valida(config->x) == FALSO
        || i_es_posicion_valida(config->y) == FALSO)
        return FALSO;
    return i_es_tamanyo_valido(config->ancho) == CIERTO && i_es_tamanyo_valido(config->alto) == CIERTO ? CIERTO : FALSO;
}

// Writes just the newest layout, in the order that i_lee follows for header version 3.
static void i_graba(const void *elem, ubixsave_t *escritor)
{
    const cfgvent_t *config = (const cfgvent_t *)elem;
    ubixsave_graba_ushort(i_VERSION_FICHERO, escritor);
    ubixsave_graba_cadena(config->registro.id, escritor);
    ubixsave_graba_long(config->x, escritor);
    ubixsave_graba_long(config->y, escritor);
    ubixsave_graba_bool(config->posicion_relativa, escritor);
    ubixsave_graba_ulong(config->ancho, escritor);
    ubixsave_graba_ulong(config->alto, escritor);
    ubixsave_graba_bool(config->maximizada, escritor);
    ubixsave_graba_bool(config->conMenu, escritor);
}

static void i_integridad(const cfgconjunto_registro_t *registro)
{
    const cfgvent_t *config = (const cfgvent_t *)registro;
    i_integridad_valores(config->registro.id, config->x, config->y, config->ancho, config->alto);
}

// Copies everything but the id, which cfgconjunto_anota takes separately.
static void i_copia_datos(cfgconjunto_registro_t *destino, const cfgconjunto_registro_t *origen)
{
    cfgvent_t *config = (cfgvent_t *)destino;
    const cfgvent_t *copiado = (const cfgvent_t *)origen;
    config->x = copiado->x;
    config->y = copiado->y;
    config->posicion_relativa = copiado->posicion_relativa;
    config->ancho = copiado->ancho;
    config->alto = copiado->alto;
    config->maximizada = copiado->maximizada;
    config->conMenu = copiado->conMenu;
}

// Compares the placement without the id; one differing field is enough for FALSO.
static UBBOOL i_iguales(const cfgconjunto_registro_t *registro, const cfgconjunto_registro_t *datos)
{
    const cfgvent_t *config = (const cfgvent_t *)registro;
    const cfgvent_t *nuevo = (const cfgvent_t *)datos;
    return (config->x == nuevo->x && config->y == nuevo->y && config->posicion_relativa == nuevo->posicion_relativa
            && config->ancho == nuevo->ancho && config->alto == nuevo->alto && config->maximizada == nuevo->maximizada
            && config->conMenu == nuevo->conMenu)
                   ? CIERTO
                   : FALSO;
}

// The file name is already complete, which goes with a version_nombre of 0.
static const cfgconjunto_tipo_t i_TIPO = {
    .fichero = L"paneles3.cfg",
    .version_nombre = 0,
    .tag = "Panel.cfg",
    .tag_u = L"Panel.cfg",
    .version_cabecera = i_VERSION_CABECERA,
    .nombre = "paneles3.cfg",
    .tamanyo = sizeof(cfgvent_t),
    .lee = i_lee,
    .graba = i_graba,
    .integridad = i_integridad,
    .destruye_datos = NULL,
    .copia_datos = i_copia_datos,
    .iguales = i_iguales,
};

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgvent_lee(void)
{
    return cfgconjunto_lee(&i_TIPO);
}

void cfgvent_graba(ArrPuntero **configuraciones)
{
    cfgconjunto_graba(&i_TIPO, configuraciones);
}

void cfgvent_destruye_set(ArrPuntero **configuraciones)
{
    cfgconjunto_destruye_set(&i_TIPO, configuraciones);
}

void cfgvent_anotaConfiguracion(
        ArrPuntero *configuraciones,
        const char *id,
        ublong x,
        ublong y,
        UBBOOL posicion_relativa,
        ubulong ancho,
        ubulong alto,
        UBBOOL maximizada,
        UBBOOL conMenu)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    // This test has to come before i_integridad_valores, which asserts the same range: x = -32000
    // returns quietly here instead of raising an internal error. Sizes get no such test, so 10000
    // does reach the assertion.
    if (i_es_posicion_valida(x) == FALSO || i_es_posicion_valida(y) == FALSO)
        return;
    i_integridad_valores(id, x, y, ancho, alto);

    // Only the data part is filled in; the id in datos.registro stays empty because the id is
    // passed on its own.
    cfgvent_t datos = {};
    datos.x = x;
    datos.y = y;
    datos.posicion_relativa = i_flag(posicion_relativa);
    datos.ancho = ancho;
    datos.alto = alto;
    datos.maximizada = i_flag(maximizada);
    datos.conMenu = i_flag(conMenu);
    cfgconjunto_anota(&i_TIPO, configuraciones, id, &datos.registro);
}

UBBOOL cfgvent_dameConfiguracion(
        const ArrPuntero *configuraciones,
        const char *id,
        ublong *x,
        ublong *y,
        UBBOOL *posicion_relativa,
        ubulong *ancho,
        ubulong *alto,
        UBBOOL *maximizada,
        UBBOOL *conMenu)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    vst_assert_no_null(posicion_relativa);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    vst_assert_no_null(maximizada);
    vst_assert_no_null(conMenu);
    // The record still belongs to the set, so its values are copied out and no pointer into the
    // set reaches the caller.
    const cfgvent_t *config = (const cfgvent_t *)cfgconjunto_busca(configuraciones, id);
    if (config == NULL)
        return FALSO;
    *x = config->x;
    *y = config->y;
    *posicion_relativa = config->posicion_relativa;
    *ancho = config->ancho;
    *alto = config->alto;
    *maximizada = config->maximizada;
    *conMenu = config->conMenu;
    return CIERTO;
}
