#define VST_LUGAR "cfgvent (VESTROL.DLL)"
#include "appearance/cfgvent.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <stdio.h>

/* Version of a record and of the file header written. */
#define i_VERSION_FICHERO 1
#define i_VERSION_CABECERA 3
/* Longest text the header reader accepts. */
#define i_MAX_TEXTO_CABECERA 1000

static const wchar_t *i_NOMBRE_FICHERO = L"paneles3.cfg";
static const char *i_TAG = "Panel.cfg";
static const wchar_t *i_TAG_U = L"Panel.cfg";

struct cfgvent_t {
    char *id;
    ublong x;
    ublong y;
    UBBOOL posicion_relativa;
    ubulong ancho;
    ubulong alto;
    UBBOOL maximizada;
    UBBOOL conMenu;
    UBBOOL modificado; /* changed in this run; never stored */
};

/* A read in progress. The records made are kept here as well, so that they
 * are released whatever way the read ends. */
struct i_lectura_t {
    unsigned short version_cabecera;
    ArrPuntero *leidos;
    UBBOOL danyado;
};

static thread_local i_lectura_t *i_LECTURA = NULL;

/* ---------------------------------------------------------------------------
 * Records
 * ------------------------------------------------------------------------- */

static UBBOOL i_es_posicion_valida(ublong valor)
{
    return valor > -10000 && valor < 10000 ? CIERTO : FALSO;
}

static UBBOOL i_es_tamanyo_valido(ubulong valor)
{
    return valor < 10000 ? CIERTO : FALSO;
}

static UBBOOL i_flag(UBBOOL valor)
{
    return valor != FALSO ? CIERTO : FALSO;
}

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
    vst_assert_no_null(id);
    /* An empty id could not be read back. */
    vst_assert(id[0] != '\0');
    i_integridad_posicion(x, id);
    i_integridad_posicion(y, id);
    i_integridad_tamanyo(ancho, id);
    i_integridad_tamanyo(alto, id);
}

static void i_integridad(const cfgvent_t *config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(config->id);
    i_integridad_valores(config->id, config->x, config->y, config->ancho, config->alto);
}

static cfgvent_t *i_crea(const char *id, ublong x, ublong y, UBBOOL posicion_relativa, ubulong ancho, ubulong alto,
                         UBBOOL maximizada, UBBOOL conMenu, UBBOOL modificado)
{
    i_integridad_valores(id, x, y, ancho, alto);
    cfgvent_t *config = UBIXSPY_CALLOC(1, cfgvent_t);
    config->id = cad_copia_cadena(id);
    config->x = x;
    config->y = y;
    config->posicion_relativa = i_flag(posicion_relativa);
    config->ancho = ancho;
    config->alto = alto;
    config->maximizada = i_flag(maximizada);
    config->conMenu = i_flag(conMenu);
    config->modificado = modificado;
    return config;
}

static void i_destruye(cfgvent_t **config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(*config);
    ubixstr_destruye(&(*config)->id);
    UBIXSPY_FREE(config, cfgvent_t);
}

static void i_copia_valores(cfgvent_t *destino, const cfgvent_t *origen)
{
    destino->x = origen->x;
    destino->y = origen->y;
    destino->posicion_relativa = origen->posicion_relativa;
    destino->ancho = origen->ancho;
    destino->alto = origen->alto;
    destino->maximizada = origen->maximizada;
    destino->conMenu = origen->conMenu;
}

/* ---------------------------------------------------------------------------
 * Sorted set
 * ------------------------------------------------------------------------- */

static int i_compara(const void *e1, const void *e2)
{
    return cad_cadenas_compara(((const cfgvent_t *)e1)->id, ((const cfgvent_t *)e2)->id);
}

static int i_compara_con_id(const void *elem, const void *clave)
{
    return cad_cadenas_compara(((const cfgvent_t *)elem)->id, (const char *)clave);
}

static cfgvent_t *i_busca(const ArrPuntero *configuraciones, const char *id)
{
    ubulong pos_primero = UB_ULONG_MAX;
    ubulong pos_ultimo = UB_ULONG_MAX;
    if (arr_BuscarBiseccionPuntero(configuraciones, id, i_compara_con_id, &pos_primero, &pos_ultimo) == FALSO)
        return NULL;
    vst_assert(pos_primero == pos_ultimo);
    return arr_GetPunteroST(configuraciones, pos_primero, cfgvent_t);
}

/* Sorts by id (the sort keeps the file order of equal ids) and keeps the last
 * of each run of equal ids. */
static void i_ordena_sin_repetidos(ArrPuntero *configuraciones)
{
    arr_QSortPuntero(configuraciones, i_compara);
    ubulong i = 0;
    while (i + 1 < arr_NumElemsPuntero(configuraciones)) {
        cfgvent_t *config = arr_GetPunteroST(configuraciones, i, cfgvent_t);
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

static void i_fallo(const char *motivo)
{
    trapable_nousar_lanza_fallo(motivo);
}

/* One record in the layout of the file's header version; NULL (and the read
 * marked damaged) when a value could not have been written by this module. */
static void *i_lee_config(ubixsave_t *lector)
{
    i_lectura_t *lectura = i_LECTURA;
    vst_assert_no_null(lectura);
    if (lectura->danyado == CIERTO || ubixsave_hay_error(lector) == CIERTO) {
        lectura->danyado = CIERTO;
        return NULL;
    }

    cfgvent_t *config = UBIXSPY_CALLOC(1, cfgvent_t);
    arr_AppendPuntero(lectura->leidos, config);

    unsigned short version = i_VERSION_FICHERO;
    if (lectura->version_cabecera >= 3)
        version = ubixsave_lee_ushort(lector);
    config->id = ubixsave_lee_cadena(lector);
    config->x = ubixsave_lee_long(lector);
    config->y = ubixsave_lee_long(lector);
    if (lectura->version_cabecera >= 2)
        config->posicion_relativa = ubixsave_lee_bool(lector);
    config->ancho = ubixsave_lee_ulong(lector);
    config->alto = ubixsave_lee_ulong(lector);
    config->maximizada = ubixsave_lee_bool(lector);
    if (lectura->version_cabecera >= 3)
        config->conMenu = ubixsave_lee_bool(lector);
    config->modificado = FALSO;

    if (ubixsave_hay_error(lector) == CIERTO || version > i_VERSION_FICHERO || config->id == NULL
        || config->id[0] == '\0' || i_es_posicion_valida(config->x) == FALSO
        || i_es_posicion_valida(config->y) == FALSO || i_es_tamanyo_valido(config->ancho) == FALSO
        || i_es_tamanyo_valido(config->alto) == FALSO) {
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

/* The set of the file: empty when there is none or when its format is newer
 * than this module's; the trapped failure when it cannot be read or holds
 * anything this module could not have written. */
static ArrPuntero *i_lee_fichero(const wchar_t *ruta)
{
    vst_assert_no_null(ruta);
    if (udir_existe_fichero_UNICODE(ruta) == FALSO)
        return arr_CreaPuntero(0);

    unsigned short version = 0;
    FILE *fichero = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
            ruta, i_TAG, i_MAX_TEXTO_CABECERA, &version, NULL);
    if (fichero == NULL)
        i_fallo("paneles3.cfg: unreadable file");
    if (version > i_VERSION_CABECERA) {
        ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
        return arr_CreaPuntero(0);
    }

    i_lectura_t lectura;
    lectura.version_cabecera = version;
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
        arr_DestruyeEstructurasConTipo(&lectura.leidos, i_destruye, cfgvent_t);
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
        arr_DestruyeEstructurasConTipo(&lectura.leidos, i_destruye, cfgvent_t);
        i_fallo("paneles3.cfg: damaged file");
    }
    i_ordena_sin_repetidos(lectura.leidos);
    return lectura.leidos;
}

static void i_graba_config(const void *elem, ubixsave_t *escritor)
{
    const cfgvent_t *config = (const cfgvent_t *)elem;
    ubixsave_graba_ushort(i_VERSION_FICHERO, escritor);
    ubixsave_graba_cadena(config->id, escritor);
    ubixsave_graba_long(config->x, escritor);
    ubixsave_graba_long(config->y, escritor);
    ubixsave_graba_bool(config->posicion_relativa, escritor);
    ubixsave_graba_ulong(config->ancho, escritor);
    ubixsave_graba_ulong(config->alto, escritor);
    ubixsave_graba_bool(config->maximizada, escritor);
    ubixsave_graba_bool(config->conMenu, escritor);
}

/* Safe write: a failure leaves the old file as it was. */
static void i_escribe_fichero(const wchar_t *ruta, const ArrPuntero *configuraciones)
{
    ubulong num = arr_NumElemsPuntero(configuraciones);
    for (ubulong i = 0; i < num; i++)
        i_integridad(arr_GetPunteroST(configuraciones, i, const cfgvent_t));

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
        const cfgvent_t *config = arr_GetPunteroST(configuraciones, i, const cfgvent_t);
        if (config->modificado == FALSO)
            continue;
        cfgvent_t *config_fichero = i_busca(configuraciones_fichero, config->id);
        if (config_fichero != NULL) {
            i_copia_valores(config_fichero, config);
        } else {
            cfgvent_t *copia = i_crea(config->id, config->x, config->y, config->posicion_relativa, config->ancho,
                                      config->alto, config->maximizada, config->conMenu, FALSO);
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

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgvent_lee(void)
{
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(i_NOMBRE_FICHERO);
    if (ruta == NULL)
        return arr_CreaPuntero(0);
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

void cfgvent_graba(ArrPuntero **configuraciones)
{
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(*configuraciones);
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(i_NOMBRE_FICHERO);
    ArrPuntero *configuraciones_fichero = NULL;
    try {
        i_graba(ruta, *configuraciones, &configuraciones_fichero);
    } catch (...) {
        cfgvent_destruye_set(&configuraciones_fichero);
        widestr_destruye(&ruta);
        cfgvent_destruye_set(configuraciones);
        throw;
    }
    cfgvent_destruye_set(&configuraciones_fichero);
    widestr_destruye(&ruta);
    cfgvent_destruye_set(configuraciones);
}

void cfgvent_destruye_set(ArrPuntero **configuraciones)
{
    vst_assert_no_null(configuraciones);
    if (*configuraciones != NULL)
        arr_DestruyeEstructurasConTipo(configuraciones, i_destruye, cfgvent_t);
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
    if (i_es_posicion_valida(x) == FALSO || i_es_posicion_valida(y) == FALSO)
        return;
    i_integridad_valores(id, x, y, ancho, alto);

    cfgvent_t *config = i_busca(configuraciones, id);
    if (config == NULL) {
        config = i_crea(id, x, y, posicion_relativa, ancho, alto, maximizada, conMenu, CIERTO);
        arr_InsertaOrdenadoPuntero(configuraciones, config, i_compara);
        return;
    }
    if (config->x == x && config->y == y && config->posicion_relativa == i_flag(posicion_relativa)
        && config->ancho == ancho && config->alto == alto && config->maximizada == i_flag(maximizada)
        && config->conMenu == i_flag(conMenu))
        return;
    config->x = x;
    config->y = y;
    config->posicion_relativa = i_flag(posicion_relativa);
    config->ancho = ancho;
    config->alto = alto;
    config->maximizada = i_flag(maximizada);
    config->conMenu = i_flag(conMenu);
    config->modificado = CIERTO;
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
    const cfgvent_t *config = i_busca(configuraciones, id);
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
