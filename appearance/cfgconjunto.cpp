// Loads, searches, changes and saves sets of records sorted by id, leaving the layout of each
// record to the callbacks of a cfgconjunto_tipo_t. A load picks a file, checks its header, reads
// the records through i_lee_config, then sorts them and drops repeated ids, because the searches
// work by bisection. cfgconjunto_anota marks what it changes; a save reads an existing file again
// and copies just the marked records into it. Failures travel as C++ exceptions, so the read, load
// and save functions release what they own in a catch block and throw again.
#define VST_LUGAR "cfgconjunto (VESTROL.DLL)"
#include "appearance/cfgconjunto.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <stdio.h>

#include <string>

/* Longest text the header reader accepts. */
#define i_MAX_TEXTO_CABECERA 1000

/* A read in progress. The records made are kept here as well, so that they
 * are released whatever way the read ends. */
struct i_lectura_t {
    const cfgconjunto_tipo_t *tipo;
    // Version found in the file's header, never above the kind's own version_cabecera; lee
    // receives it so that it can follow an older layout.
    unsigned short version_cabecera;
    // Owner of the records during the read. The array built by ubixsave_lee_arr_punteros holds the
    // same pointers, so just one of the two may release them.
    ArrPuntero *leidos;
};

// The read callback receives nothing but the reader, so its context reaches it through this
// variable. It is per thread, so reads on two threads do not mix.
static thread_local i_lectura_t *i_LECTURA = NULL;

/* ---------------------------------------------------------------------------
 * Records
 * ------------------------------------------------------------------------- */

/* A new record of id with a copy of the data of datos. */
static cfgconjunto_registro_t *i_crea(
        const cfgconjunto_tipo_t *tipo,
        const char *id,
        const cfgconjunto_registro_t *datos,
        UBBOOL modificado)
{
    cfgconjunto_integridad_id(id);
    // Zeroed because copia_datos may release what the destination held before; a null field tells
    // it that there is nothing to release.
    cfgconjunto_registro_t *config = (cfgconjunto_registro_t *)ubixspy_nousar_calloc(1, tipo->tamanyo);
    config->id = cad_copia_cadena(id);
    config->modificado = modificado;
    tipo->copia_datos(config, datos);
    return config;
}

// Also runs on records read in part, whose unread fields are still zero from the calloc, so
// destruye_datos must cope with null data.
static void i_destruye(const cfgconjunto_tipo_t *tipo, cfgconjunto_registro_t **config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(*config);
    ubixstr_destruye(&(*config)->id);
    if (tipo->destruye_datos != NULL)
        tipo->destruye_datos(*config);
    ubixspy_nousar_free_pp((void **)config, tipo->tamanyo);
}

static void i_integridad(const cfgconjunto_tipo_t *tipo, const cfgconjunto_registro_t *config)
{
    vst_assert_no_null(config);
    vst_assert_no_null(config->id);
    cfgconjunto_integridad_id(config->id);
    if (tipo->integridad != NULL)
        tipo->integridad(config);
}

/* ---------------------------------------------------------------------------
 * Sorted set
 * ------------------------------------------------------------------------- */

static int i_compara(const void *e1, const void *e2)
{
    return cad_cadenas_compara(((const cfgconjunto_registro_t *)e1)->id, ((const cfgconjunto_registro_t *)e2)->id);
}

// Comparison for the bisection, where the second argument is a bare id and not a record. It must
// order ids just as i_compara does, or searches would miss records that are in the set.
static int i_compara_con_id(const void *elem, const void *clave)
{
    return cad_cadenas_compara(((const cfgconjunto_registro_t *)elem)->id, (const char *)clave);
}

/* Sorts by id (the sort keeps the file order of equal ids) and keeps the last
 * of each run of equal ids. */
static void i_ordena_sin_repetidos(const cfgconjunto_tipo_t *tipo, ArrPuntero *configuraciones)
{
    arr_QSortPuntero(configuraciones, i_compara);
    ubulong i = 0;
    // Written as i + 1 < count, since count - 1 would wrap round for an empty set.
    while (i + 1 < arr_NumElemsPuntero(configuraciones)) {
        cfgconjunto_registro_t *config = arr_GetPunteroST(configuraciones, i, cfgconjunto_registro_t);
        if (i_compara(config, arr_GetPuntero(configuraciones, i + 1)) == 0) {
            // The earlier of two equal neighbours goes and i stays, as the next record has moved
            // into its place. With ids a, a, a, b the loop removes index 0 twice, then steps past
            // the last a.
            arr_BorrarPuntero(configuraciones, i);
            i_destruye(tipo, &config);
        } else {
            i++;
        }
    }
}

static void i_destruye_registros(const cfgconjunto_tipo_t *tipo, ArrPuntero **configuraciones)
{
    ubulong num = arr_NumElemsPuntero(*configuraciones);
    for (ubulong i = 0; i < num; i++) {
        cfgconjunto_registro_t *config = arr_GetPunteroST(*configuraciones, i, cfgconjunto_registro_t);
        if (config != NULL)
            i_destruye(tipo, &config);
    }
    arr_DestruyePuntero(configuraciones);
}

/* ---------------------------------------------------------------------------
 * File
 * ------------------------------------------------------------------------- */

static wchar_t *i_ruta_fichero(const cfgconjunto_tipo_t *tipo, unsigned short version)
{
    // Version 0 uses fichero as it stands. Otherwise the number is padded to two digits:
    // L"dispporc2" with version 1 gives dispporc2_01.cfg.
    if (tipo->version_nombre == 0)
        return fichconf_ruta_fichero_en_dir_temporal(tipo->fichero);
    wchar_t *nombre = copiaforu_nousar_formatea(L"%s_%02d.cfg", tipo->fichero, (int)version);
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(nombre);
    widestr_destruye(&nombre);
    return ruta;
}

/* The file to read: the one of the fixed name, or of the newest version that
 * exists, reading down from version_nombre; NULL when there is none. */
static wchar_t *i_ruta_fichero_existente(const cfgconjunto_tipo_t *tipo)
{
    // With version_nombre 3 the loop tries _03, _02 and _01; with 0 it tries the fixed name once.
    // Stopping at 1 or below also keeps the unsigned counter from wrapping.
    unsigned short version = tipo->version_nombre;
    for (;;) {
        wchar_t *ruta = i_ruta_fichero(tipo, version);
        if (ruta != NULL && udir_existe_fichero_UNICODE(ruta) == CIERTO)
            return ruta;
        if (ruta != NULL)
            widestr_destruye(&ruta);
        /* A fixed name, or the oldest version. */
        if (version <= 1)
            return NULL;
        version--;
    }
}

static void i_fallo(const cfgconjunto_tipo_t *tipo, const char *motivo)
{
    std::string texto = std::string(tipo->nombre) + ": " + motivo;
    // Control must not come back from here: callers have no return after i_fallo and would go on
    // with the very value they have just refused.
    trapable_nousar_lanza_fallo(texto.c_str());
}

/* One record; NULL when the handle's error is set (the array reader stops
 * there). A record the kind refuses raises the failure at once, so that
 * nothing after it is read: a damaged count costs nothing. */
static void *i_lee_config(ubixsave_t *lector)
{
    i_lectura_t *lectura = i_LECTURA;
    vst_assert_no_null(lectura);
    if (ubixsave_hay_error(lector) == CIERTO)
        return NULL;

    cfgconjunto_registro_t *config = (cfgconjunto_registro_t *)ubixspy_nousar_calloc(1, lectura->tipo->tamanyo);
    // Handed to leidos before any field is read, so that a failure inside lee still leaves the
    // record where the cleanup finds it.
    arr_AppendPuntero(lectura->leidos, config);

    UBBOOL valido = lectura->tipo->lee(config, lectura->version_cabecera, lector);
    // Set after lee, so a loaded record counts as unchanged whatever the callback did. A stray
    // CIERTO would make a later save write it over the file's copy.
    config->modificado = FALSO;

    // Tested before valido, because after a failed read the values mean nothing. i_lee_fichero
    // sees the same error once the array reader has stopped, and raises the failure there.
    if (ubixsave_hay_error(lector) == CIERTO)
        return NULL;
    if (valido == FALSO || config->id == NULL || config->id[0] == '\0')
        i_fallo(lectura->tipo, "damaged file");
    return config;
}

static UBBOOL i_leido_hasta_el_final(FILE *fichero)
{
    // ftell gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge position. Bytes left after the last record make the file count as damaged.
    long posicion = ftell(fichero);
    return posicion >= 0 && (ubulong)posicion == lc_tamanyo_fichero(fichero) ? CIERTO : FALSO;
}

/* The set of an existing file: empty when its format is newer than the
 * kind's; the trapped failure when it cannot be read or holds anything the
 * kind could not have written. */
static ArrPuntero *i_lee_fichero(const cfgconjunto_tipo_t *tipo, const wchar_t *ruta)
{
    vst_assert_no_null(ruta);
    unsigned short version = 0;
    FILE *fichero = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
            ruta, tipo->tag, i_MAX_TEXTO_CABECERA, &version, NULL);
    if (fichero == NULL)
        i_fallo(tipo, "unreadable file");
    // Decided before any record is read, since the layout of a newer version is unknown here. An
    // equal or older version goes on to the records.
    if (version > tipo->version_cabecera) {
        ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
        return arr_CreaPuntero(0);
    }

    i_lectura_t lectura;
    lectura.tipo = tipo;
    lectura.version_cabecera = version;
    lectura.leidos = arr_CreaPuntero(0);
    ubixsave_t *lector = NULL;
    ArrPuntero *configuraciones = NULL;
    i_LECTURA = &lectura;
    try {
        lector = ubixsave_registra_bin(fichero);
        configuraciones = ubixsave_lee_arr_punteros(lector, i_lee_config);
    } catch (...) {
        /* A failed trapped read or a refused record: released here, so the
         * trapped block's cleanup finds nothing left of this read. */
        i_LECTURA = NULL;
        ubixsave_libera(&lector);
        ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
        i_destruye_registros(tipo, &lectura.leidos);
        throw;
    }
    // Cleared as soon as the array is read, because it points to a local variable of this
    // function.
    i_LECTURA = NULL;

    // Catches the failures that raise no exception: no array, an error left in the reader, or
    // bytes after the last record. It needs the reader and the file, so it is worked out before
    // both are released.
    UBBOOL correcto = configuraciones != NULL && ubixsave_hay_error(lector) == FALSO
                      && i_leido_hasta_el_final(fichero) == CIERTO;
    ubixsave_libera(&lector);
    ubixbin_cierra_fichero_abierto_para_lectura_u(&fichero);
    // Releases just the array the reader built; its records stay alive in lectura.leidos.
    if (configuraciones != NULL)
        arr_DestruyePuntero(&configuraciones);
    if (correcto == FALSO) {
        i_destruye_registros(tipo, &lectura.leidos);
        i_fallo(tipo, "damaged file");
    }
    // Whatever order or repeats the file held, the set leaves here sorted and without repeated
    // ids, as cfgconjunto_busca requires.
    i_ordena_sin_repetidos(tipo, lectura.leidos);
    return lectura.leidos;
}

/* Safe write: a failure leaves the old file as it was. */
static void i_escribe_fichero(const cfgconjunto_tipo_t *tipo, const wchar_t *ruta, const ArrPuntero *configuraciones)
{
    ubulong num = arr_NumElemsPuntero(configuraciones);
    // Every record is checked before the file is opened, so that a bad one is not met halfway
    // through the writing.
    for (ubulong i = 0; i < num; i++)
        i_integridad(tipo, arr_GetPunteroST(configuraciones, i, const cfgconjunto_registro_t));

    FILE *fichero = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
            ruta, tipo->tag, tipo->tag_u, tipo->version_cabecera);
    if (fichero == NULL)
        return;
    ubixsave_t *escritor = ubixsave_registra_bin(fichero);
    ubixsave_graba_arr_punteros(configuraciones, escritor, tipo->graba);
    ubixsave_libera(&escritor);
    (void)ubixbin_cierra_fichero_abierto_para_escritura(&fichero);
}

/* Copies the records changed in this run into the file's set; CIERTO when
 * there was any. */
static UBBOOL i_mezcla(const cfgconjunto_tipo_t *tipo, ArrPuntero *configuraciones_fichero,
                       const ArrPuntero *configuraciones)
{
    UBBOOL hay_cambios = FALSO;
    ubulong num = arr_NumElemsPuntero(configuraciones);
    for (ubulong i = 0; i < num; i++) {
        const cfgconjunto_registro_t *config = arr_GetPunteroST(configuraciones, i, const cfgconjunto_registro_t);
        // For an unmarked record the file's copy wins: if this run loaded a value of 1 and another
        // program has since saved 2, the 2 stays.
        if (config->modificado == FALSO)
            continue;
        cfgconjunto_registro_t *config_fichero = cfgconjunto_busca(configuraciones_fichero, config->id);
        if (config_fichero != NULL) {
            tipo->copia_datos(config_fichero, config);
        } else {
            // A copy, because the caller's set and the file's set are each destroyed later
            // together with their own records.
            cfgconjunto_registro_t *copia = i_crea(tipo, config->id, config, FALSO);
            // Inserted in order, as the next turn of the loop searches this same array by
            // bisection.
            arr_InsertaOrdenadoPuntero(configuraciones_fichero, copia, i_compara);
        }
        hay_cambios = CIERTO;
    }
    return hay_cambios;
}

// Hands the file's set back through configuraciones_fichero instead of freeing it, so that
// cfgconjunto_graba can release it both on return and when the write raises a failure.
static void i_graba(const cfgconjunto_tipo_t *tipo, const wchar_t *ruta, const ArrPuntero *configuraciones,
                    ArrPuntero **configuraciones_fichero)
{
    if (ruta == NULL || udir_crea_directorios_fichero_si_es_posible_UNICODE(ruta) == FALSO
        || udir_se_puede_escribir_UNICODE(ruta) == FALSO)
        return;
    // With no file to merge into, unmarked records are written too. They may have been loaded from
    // a file with an older number in its name, and the new file would otherwise lack them.
    if (udir_existe_fichero_UNICODE(ruta) == FALSO) {
        i_escribe_fichero(tipo, ruta, configuraciones);
        return;
    }
    *configuraciones_fichero = i_lee_fichero(tipo, ruta);
    if (i_mezcla(tipo, *configuraciones_fichero, configuraciones) == CIERTO)
        i_escribe_fichero(tipo, ruta, *configuraciones_fichero);
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

ArrPuntero *cfgconjunto_lee(const cfgconjunto_tipo_t *tipo)
{
    vst_assert_no_null(tipo);
    wchar_t *ruta = i_ruta_fichero_existente(tipo);
    if (ruta == NULL)
        return arr_CreaPuntero(0);
    ArrPuntero *configuraciones = NULL;
    try {
        configuraciones = i_lee_fichero(tipo, ruta);
    } catch (...) {
        widestr_destruye(&ruta);
        throw;
    }
    widestr_destruye(&ruta);
    return configuraciones;
}

void cfgconjunto_graba(const cfgconjunto_tipo_t *tipo, ArrPuntero **configuraciones)
{
    vst_assert_no_null(tipo);
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(*configuraciones);
    // Saves go to the name with the current version_nombre, even when the load found an older one.
    wchar_t *ruta = i_ruta_fichero(tipo, tipo->version_nombre);
    ArrPuntero *configuraciones_fichero = NULL;
    try {
        i_graba(tipo, ruta, *configuraciones, &configuraciones_fichero);
    } catch (...) {
        // Still NULL when the failure came from reading the file; cfgconjunto_destruye_set accepts
        // that.
        cfgconjunto_destruye_set(tipo, &configuraciones_fichero);
        if (ruta != NULL)
            widestr_destruye(&ruta);
        cfgconjunto_destruye_set(tipo, configuraciones);
        throw;
    }
    cfgconjunto_destruye_set(tipo, &configuraciones_fichero);
    if (ruta != NULL)
        widestr_destruye(&ruta);
    cfgconjunto_destruye_set(tipo, configuraciones);
}

void cfgconjunto_destruye_set(const cfgconjunto_tipo_t *tipo, ArrPuntero **configuraciones)
{
    vst_assert_no_null(tipo);
    vst_assert_no_null(configuraciones);
    if (*configuraciones != NULL)
        i_destruye_registros(tipo, configuraciones);
}

void cfgconjunto_integridad_id(const char *id)
{
    vst_assert_no_null(id);
    /* An empty id could not be read back. */
    vst_assert(id[0] != '\0');
}

cfgconjunto_registro_t *cfgconjunto_busca(const ArrPuntero *configuraciones, const char *id)
{
    ubulong pos_primero = UB_ULONG_MAX;
    ubulong pos_ultimo = UB_ULONG_MAX;
    if (arr_BuscarBiseccionPuntero(configuraciones, id, i_compara_con_id, &pos_primero, &pos_ultimo) == FALSO)
        return NULL;
    // The bisection returns the first and last match; they differ only if the set holds a repeated
    // id.
    vst_assert(pos_primero == pos_ultimo);
    return arr_GetPunteroST(configuraciones, pos_primero, cfgconjunto_registro_t);
}

void cfgconjunto_anota(
        const cfgconjunto_tipo_t *tipo,
        ArrPuntero *configuraciones,
        const char *id,
        const cfgconjunto_registro_t *datos)
{
    vst_assert_no_null(tipo);
    vst_assert_no_null(configuraciones);
    vst_assert_no_null(datos);
    cfgconjunto_registro_t *config = cfgconjunto_busca(configuraciones, id);
    if (config == NULL) {
        config = i_crea(tipo, id, datos, CIERTO);
        arr_InsertaOrdenadoPuntero(configuraciones, config, i_compara);
        return;
    }
    // Leaves modificado as it was: a record already changed in this run stays marked, and an
    // unchanged one causes no write.
    if (tipo->iguales(config, datos) == CIERTO)
        return;
    tipo->copia_datos(config, datos);
    config->modificado = CIERTO;
}
