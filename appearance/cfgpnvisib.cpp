#define VST_LUGAR "cfgpnvisib (VESTROL.DLL)"
#include "appearance/cfgpnvisib.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <stdio.h>

/* Version of a record, of the file header and of the file name. */
#define i_VERSION_FICHERO 1
#define i_VERSION_CABECERA 1
#define i_VERSION_ACTUAL 1
/* Longest text the header reader accepts. */
#define i_MAX_TEXTO_CABECERA 1000

static const wchar_t *i_PREFIJO_FICHERO = L"pnvisib";
static const char *i_TAG = "pnvisib.cfg";
static const wchar_t *i_TAG_U = L"pnvisib.cfg";

struct cfgpnvisib_t {
    char *id;
    UBBOOL visible;
    UBBOOL modificado; /* changed in this run; never stored */
};

/* A read in progress. The records made are kept here as well, so that they
 * are released whatever way the read ends. */
struct i_lectura_t {
    ArrPuntero *leidos;
    UBBOOL danyado;
};

static thread_local i_lectura_t *i_LECTURA = NULL;

/* ---------------------------------------------------------------------------
 * Records
 * ------------------------------------------------------------------------- */

static UBBOOL i_flag(UBBOOL valor)
{
    return valor != FALSO ? CIERTO : FALSO;
}

static void i_integridad_id(const char *id)
{
    vst_assert_no_null(id);
    /* An empty id could not be read back. */
    vst_assert(id[0] != '\0');
}

static void i_integridad(const cfgpnvisib_t *config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(config->id);
    i_integridad_id(config->id);
}

static cfgpnvisib_t *i_crea(const char *id, UBBOOL visible, UBBOOL modificado)
{
    i_integridad_id(id);
    cfgpnvisib_t *config = UBIXSPY_CALLOC(1, cfgpnvisib_t);
    config->id = cad_copia_cadena(id);
    config->visible = i_flag(visible);
    config->modificado = modificado;
    return config;
}

static void i_destruye(cfgpnvisib_t **config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(*config);
    ubixstr_destruye(&(*config)->id);
    UBIXSPY_FREE(config, cfgpnvisib_t);
}

/* ---------------------------------------------------------------------------
 * Sorted set
 * ------------------------------------------------------------------------- */

static int i_compara(const void *e1, const void *e2)
{
    return cad_cadenas_compara(((const cfgpnvisib_t *)e1)->id, ((const cfgpnvisib_t *)e2)->id);
}

static int i_compara_con_id(const void *elem, const void *clave)
{
    return cad_cadenas_compara(((const cfgpnvisib_t *)elem)->id, (const char *)clave);
}

static cfgpnvisib_t *i_busca(const ArrPuntero *configuraciones, const char *id)
{
    ubulong pos_primero = UB_ULONG_MAX;
    ubulong pos_ultimo = UB_ULONG_MAX;
    if (arr_BuscarBiseccionPuntero(configuraciones, id, i_compara_con_id, &pos_primero, &pos_ultimo) == FALSO)
        return NULL;
    vst_assert(pos_primero == pos_ultimo);
    return arr_GetPunteroST(configuraciones, pos_primero, cfgpnvisib_t);
}

/* Sorts by id (the sort keeps the file order of equal ids) and keeps the last
 * of each run of equal ids. */
static void i_ordena_sin_repetidos(ArrPuntero *configuraciones)
{
    arr_QSortPuntero(configuraciones, i_compara);
    ubulong i = 0;
    while (i + 1 < arr_NumElemsPuntero(configuraciones)) {
        cfgpnvisib_t *config = arr_GetPunteroST(configuraciones, i, cfgpnvisib_t);
        if (i_compara(config, arr_GetPuntero(configuraciones, i + 1)) == 0) {
            arr_BorrarPuntero(configuraciones, i);
            i_destruye(&config);
        } else {
            i++;
        }
    }
}

/* ---------------------------------------------------------------------------
 * File
 * ------------------------------------------------------------------------- */

static wchar_t *i_ruta_fichero(unsigned short version)
{
    wchar_t *nombre = copiaforu_nousar_formatea(L"%s_%02d.cfg", i_PREFIJO_FICHERO, (int)version);
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(nombre);
    widestr_destruye(&nombre);
    return ruta;
}

static void i_fallo(const char *motivo)
{
    trapable_nousar_lanza_fallo(motivo);
}

/* One record; NULL (and the read marked damaged) when a value could not have
 * been written by this module. */
static void *i_lee_config(ubixsave_t *lector)
{
    i_lectura_t *lectura = i_LECTURA;
    vst_assert_no_null(lectura);
    if (lectura->danyado == CIERTO || ubixsave_hay_error(lector) == CIERTO) {
        lectura->danyado = CIERTO;
        return NULL;
    }

    cfgpnvisib_t *config = UBIXSPY_CALLOC(1, cfgpnvisib_t);
    arr_AppendPuntero(lectura->leidos, config);

    unsigned short version = ubixsave_lee_ushort(lector);
    config->id = ubixsave_lee_cadena(lector);
    config->visible = ubixsave_lee_bool(lector);
    config->modificado = FALSO;

    if (ubixsave_hay_error(lector) == CIERTO || version > i_VERSION_FICHERO || config->id == NULL
        || config->id[0] == '\0') {
        lectura->danyado = CIERTO;
        return NULL;
    }
    return config;
}

static UBBOOL i_leido_hasta_el_final(FILE *fichero)
{
    long posicion = ftell(fichero);
    return posicion >= 0 && (ubulong)posicion == lc_tamanyo_fichero(fichero) ? CIERTO : FALSO;
}

/* The set of an existing file: empty when its format is newer than this
 * module's; the trapped failure when it cannot be read or holds anything this
 * module could not have written. */
static ArrPuntero *i_lee_fichero(const wchar_t *ruta)
{
    vst_assert_no_null(ruta);
    unsigned short version = 0;
    FILE *fichero = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
            ruta, i_TAG, i_MAX_TEXTO_CABECERA, &version, NULL);
    if (fichero == NULL)
        i_fallo("pnvisib: unreadable file");
    if (version > i_VERSION_CABECERA) {
        ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
        return arr_CreaPuntero(0);
    }

    i_lectura_t lectura;
    lectura.leidos = arr_CreaPuntero(0);
    lectura.danyado = FALSO;
    ubixsave_t *lector = NULL;
    ArrPuntero *configuraciones = NULL;
    i_LECTURA = &lectura;
    try {
        lector = ubixsave_registra_bin(fichero);
        configuraciones = ubixsave_lee_arr_punteros(lector, i_lee_config);
    } catch (...) {
        /* The trapped block closes the file and releases the handle. */
        i_LECTURA = NULL;
        arr_DestruyeEstructurasConTipo(&lectura.leidos, i_destruye, cfgpnvisib_t);
        throw;
    }
    i_LECTURA = NULL;

    UBBOOL correcto = configuraciones != NULL && lectura.danyado == FALSO && ubixsave_hay_error(lector) == FALSO
                      && i_leido_hasta_el_final(fichero) == CIERTO;
    ubixsave_libera(&lector);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
    if (configuraciones != NULL)
        arr_DestruyePuntero(&configuraciones);
    if (correcto == FALSO) {
        arr_DestruyeEstructurasConTipo(&lectura.leidos, i_destruye, cfgpnvisib_t);
        i_fallo("pnvisib: damaged file");
    }
    i_ordena_sin_repetidos(lectura.leidos);
    return lectura.leidos;
}

static void i_graba_config(const void *elem, ubixsave_t *escritor)
{
    const cfgpnvisib_t *config = (const cfgpnvisib_t *)elem;
    ubixsave_graba_ushort(i_VERSION_FICHERO, escritor);
    ubixsave_graba_cadena(config->id, escritor);
    ubixsave_graba_bool(config->visible, escritor);
}

/* Safe write: a failure leaves the old file as it was. */
static void i_escribe_fichero(const wchar_t *ruta, const ArrPuntero *configuraciones)
{
    ubulong num = arr_NumElemsPuntero(configuraciones);
    for (ubulong i = 0; i < num; i++)
        i_integridad(arr_GetPunteroST(configuraciones, i, const cfgpnvisib_t));

    FILE *fichero = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
            ruta, i_TAG, i_TAG_U, i_VERSION_CABECERA);
    if (fichero == NULL)
        return;
    ubixsave_t *escritor = ubixsave_registra_bin(fichero);
    ubixsave_graba_arr_punteros(configuraciones, escritor, i_graba_config);
    ubixsave_libera(&escritor);
    (void)ubixbin_cierra_fichero_abierto_para_escritura(&fichero);
}

/* Copies the records changed in this run into the file's set; CIERTO when
 * there was any. */
static UBBOOL i_mezcla(ArrPuntero *configuraciones_fichero, const ArrPuntero *configuraciones)
{
    UBBOOL hay_cambios = FALSO;
    ubulong num = arr_NumElemsPuntero(configuraciones);
    for (ubulong i = 0; i < num; i++) {
        const cfgpnvisib_t *config = arr_GetPunteroST(configuraciones, i, const cfgpnvisib_t);
        if (config->modificado == FALSO)
            continue;
        cfgpnvisib_t *config_fichero = i_busca(configuraciones_fichero, config->id);
        if (config_fichero != NULL) {
            config_fichero->visible = config->visible;
        } else {
            cfgpnvisib_t *copia = i_crea(config->id, config->visible, FALSO);
            arr_InsertaOrdenadoPuntero(configuraciones_fichero, copia, i_compara);
        }
        hay_cambios = CIERTO;
    }
    return hay_cambios;
}

static void i_graba(const wchar_t *ruta, const ArrPuntero *configuraciones, ArrPuntero **configuraciones_fichero)
{
    if (ruta == NULL || udir_crea_directorios_fichero_si_es_posible_UNICODE(ruta) == FALSO
        || udir_se_puede_escribir_UNICODE(ruta) == FALSO)
        return;
    if (udir_existe_fichero_UNICODE(ruta) == FALSO) {
        i_escribe_fichero(ruta, configuraciones);
        return;
    }
    *configuraciones_fichero = i_lee_fichero(ruta);
    if (i_mezcla(*configuraciones_fichero, configuraciones) == CIERTO)
        i_escribe_fichero(ruta, *configuraciones_fichero);
}

/* The newest version whose file exists, reading down from version_actual; 0
 * when there is none. */
static unsigned short i_version_existente(unsigned short version_actual)
{
    vst_assert(version_actual > 0);
    for (unsigned short version = version_actual; version > 0; version--) {
        wchar_t *ruta = i_ruta_fichero(version);
        UBBOOL existe = ruta != NULL && udir_existe_fichero_UNICODE(ruta) == CIERTO ? CIERTO : FALSO;
        if (ruta != NULL)
            widestr_destruye(&ruta);
        if (existe == CIERTO)
            return version;
    }
    return 0;
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgpnvisib_lee(void)
{
    unsigned short version = i_version_existente(i_VERSION_ACTUAL);
    if (version == 0)
        return arr_CreaPuntero(0);
    wchar_t *ruta = i_ruta_fichero(version);
    vst_assert_no_null(ruta);
    ArrPuntero *configuraciones = NULL;
    try {
        configuraciones = i_lee_fichero(ruta);
    } catch (...) {
        widestr_destruye(&ruta);
        throw;
    }
    widestr_destruye(&ruta);
    return configuraciones;
}

void cfgpnvisib_graba(ArrPuntero **configuraciones)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(*configuraciones);
    wchar_t *ruta = i_ruta_fichero(i_VERSION_ACTUAL);
    ArrPuntero *configuraciones_fichero = NULL;
    try {
        i_graba(ruta, *configuraciones, &configuraciones_fichero);
    } catch (...) {
        cfgpnvisib_destruye_set(&configuraciones_fichero);
        if (ruta != NULL)
            widestr_destruye(&ruta);
        cfgpnvisib_destruye_set(configuraciones);
        throw;
    }
    cfgpnvisib_destruye_set(&configuraciones_fichero);
    if (ruta != NULL)
        widestr_destruye(&ruta);
    cfgpnvisib_destruye_set(configuraciones);
}

void cfgpnvisib_destruye_set(ArrPuntero **configuraciones)
{
    vst_assert_no_null(configuraciones);
    if (*configuraciones != NULL)
        arr_DestruyeEstructurasConTipo(configuraciones, i_destruye, cfgpnvisib_t);
}

void cfgpnvisib_anotaConfiguracion(ArrPuntero *configuraciones, const char *id, UBBOOL visible)
{
    vst_assert_no_null(configuraciones);
    i_integridad_id(id);
    cfgpnvisib_t *config = i_busca(configuraciones, id);
    if (config == NULL) {
        config = i_crea(id, visible, CIERTO);
        arr_InsertaOrdenadoPuntero(configuraciones, config, i_compara);
        return;
    }
    if (config->visible == i_flag(visible))
        return;
    config->visible = i_flag(visible);
    config->modificado = CIERTO;
}

UBBOOL cfgpnvisib_dameConfiguracion(const ArrPuntero *configuraciones, const char *id, UBBOOL *visible)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(id);
    vst_assert_no_null(visible);
    const cfgpnvisib_t *config = i_busca(configuraciones, id);
    if (config == NULL)
        return FALSO;
    *visible = config->visible;
    return CIERTO;
}
