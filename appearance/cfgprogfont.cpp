/* Appearance settings kept between runs, in "cfgprogfont.cfg" of the
 * configuration directory: version (uchar, 1), dark mode (bool, from version
 * 1), own font size (bool), points (ulong), field by field, no header.
 *
 * Every read and every write holds the named mutex shared by the running
 * applications, with reads trapped. A reader never changes the file: a
 * missing, empty, newer or damaged one gives the defaults and stays as it
 * is. A write is a safe one (temporary file in the same folder, renamed over
 * the old file), so a failed or interrupted save leaves the old file whole. */
#define VST_LUGAR "cfgprogfont (VESTROL.DLL)"
#include <vestrol/cfgprogfont.h>
#include "core/trapconf.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/fichmem.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#define i_VERSION_FICHERO 1
#define i_PUNTOS_DEFECTO 9
#define i_VERSION_DESCONOCIDA 0xFF
/* A stored size outside this range can only come from a damaged file. */
#define i_PUNTOS_MINIMO 1
#define i_PUNTOS_MAXIMO 72

static const char *i_NOMBRE_MUTEX = "ubix_mutex_cfgprogfont";

struct cfgprogfont_t {
    UBBOOL dark_mode;
    UBBOOL tamanyo_propio;
    ubulong puntos;
};

static cfgprogfont_t *i_crea_defecto(void)
{
    cfgprogfont_t *conf = UBIXSPY_MALLOC(cfgprogfont_t);
    conf->dark_mode = FALSO;
    conf->tamanyo_propio = FALSO;
    conf->puntos = i_PUNTOS_DEFECTO;
    return conf;
}

static unsigned char i_lee_version(const wchar_t *ruta)
{
    unsigned char version = i_VERSION_DESCONOCIDA;
    FILE *fichero = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
    if (fichero == NULL)
        return version;
    if (lc_tamanyo_fichero(fichero) > 0) {
        ubixsave_t *lector = ubixsave_registra_bin(fichero);
        version = ubixsave_lee_uchar(lector);
        if (ubixsave_hay_error(lector) == CIERTO)
            version = i_VERSION_DESCONOCIDA;
        ubixsave_libera(&lector);
    }
    lc_fclose(&fichero);
    return version;
}

static cfgprogfont_t *i_lee_registro(const wchar_t *ruta)
{
    FILE *fichero = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
    if (fichero == NULL)
        return i_crea_defecto();
    /* Values are read into locals first: a trapped read failure leaves nothing allocated. */
    ubixsave_t *lector = ubixsave_registra_bin(fichero);
    unsigned char version = ubixsave_lee_uchar(lector);
    UBBOOL dark_mode = version >= 1 ? ubixsave_lee_bool(lector) : FALSO;
    UBBOOL tamanyo_propio = ubixsave_lee_bool(lector);
    ubulong puntos = ubixsave_lee_ulong(lector);
    UBBOOL correcto = ubixsave_hay_error(lector) == FALSO && version <= i_VERSION_FICHERO
                      && puntos >= i_PUNTOS_MINIMO && puntos <= i_PUNTOS_MAXIMO;
    ubixsave_libera(&lector);
    lc_fclose(&fichero);
    cfgprogfont_t *conf = i_crea_defecto();
    if (correcto == CIERTO) {
        conf->dark_mode = dark_mode;
        conf->tamanyo_propio = tamanyo_propio;
        conf->puntos = puntos;
    }
    return conf;
}

static cfgprogfont_t *i_lee_fichero(const wchar_t *ruta)
{
    if (ruta == NULL || udir_existe_fichero_UNICODE(ruta) == FALSO)
        return i_crea_defecto();
    if (i_lee_version(ruta) >= 2)
        return i_crea_defecto();
    return i_lee_registro(ruta);
}

struct i_lectura_t {
    const wchar_t *ruta;
    cfgprogfont_t *conf;
};

static void i_lee(void *dato)
{
    i_lectura_t *lectura = (i_lectura_t *)dato;
    lectura->conf = i_lee_fichero(lectura->ruta);
}

/* The record of the file at ruta (NULL: the defaults); the caller frees it. */
static cfgprogfont_t *i_lee_configuracion(const wchar_t *ruta)
{
    i_lectura_t lectura = {ruta, NULL};
    if (trapconf_ejecuta(i_NOMBRE_MUTEX, i_lee, &lectura) == FALSO)
        lectura.conf = i_crea_defecto();
    return lectura.conf;
}

struct i_escritura_t {
    const wchar_t *ruta;
    const cfgprogfont_t *conf;
    UBBOOL grabado;
};

static void i_graba(void *dato)
{
    i_escritura_t *escritura = (i_escritura_t *)dato;
    const cfgprogfont_t *conf = escritura->conf;
    if (udir_crea_directorios_fichero_si_es_posible_UNICODE(escritura->ruta) == FALSO)
        return;
    ubixsave_t *escritor = ubixsave_fichmem_para_escritura();
    ubixsave_graba_uchar(i_VERSION_FICHERO, escritor);
    ubixsave_graba_bool(conf->dark_mode, escritor);
    ubixsave_graba_bool(conf->tamanyo_propio, escritor);
    ubixsave_graba_ulong(conf->puntos, escritor);
    UBBOOL correcto = ubixsave_hay_error(escritor) == CIERTO ? FALSO : CIERTO;
    fichmem_t *contenido = ubixsave_cierra_fichmem_para_escritura(&escritor);
    if (correcto == CIERTO)
        escritura->grabado = fichmem_graba_unicode(contenido, escritura->ruta);
    fichmem_destruye(&contenido);
}

/* Writes the record to ruta; FALSO when the save was abandoned (the old file
 * stays as it was). */
static UBBOOL i_graba_configuracion(const cfgprogfont_t *conf, const wchar_t *ruta)
{
    vst_assert_no_null(conf);
    if (ruta == NULL)
        return FALSO;
    i_escritura_t escritura = {ruta, conf, FALSO};
    if (trapconf_ejecuta(i_NOMBRE_MUTEX, i_graba, &escritura) == FALSO)
        return FALSO;
    return escritura.grabado;
}

static wchar_t *i_ruta(void)
{
    return fichconf_dame_ruta_fichero_en_directorio_configuracion(L"cfgprogfont.cfg");
}

UBBOOL cfgprogfont_nousar_graba_configuracion(UBBOOL dark_mode, UBBOOL tamanyo_propio, ubulong puntos)
{
    vst_assert(puntos >= i_PUNTOS_MINIMO && puntos <= i_PUNTOS_MAXIMO);
    cfgprogfont_t *conf = i_crea_defecto();
    conf->dark_mode = dark_mode == FALSO ? FALSO : CIERTO;
    conf->tamanyo_propio = tamanyo_propio == FALSO ? FALSO : CIERTO;
    conf->puntos = puntos;
    wchar_t *ruta = i_ruta();
    UBBOOL grabado = i_graba_configuracion(conf, ruta);
    if (ruta != NULL)
        widestr_destruye(&ruta);
    UBIXSPY_FREE(&conf, cfgprogfont_t);
    return grabado;
}

void cfgprogfont_get_configuracion(UBBOOL *dark_mode, UBBOOL *tamanyo_propio, ubulong *puntos)
{
    wchar_t *ruta = i_ruta();
    cfgprogfont_t *conf = i_lee_configuracion(ruta);
    if (ruta != NULL)
        widestr_destruye(&ruta);

    vst_assert_no_null(conf);
    if (dark_mode != NULL)
        *dark_mode = conf->dark_mode;
    if (tamanyo_propio != NULL)
        *tamanyo_propio = conf->tamanyo_propio;
    if (puntos != NULL)
        *puntos = conf->puntos;
    UBIXSPY_FREE(&conf, cfgprogfont_t);
}
