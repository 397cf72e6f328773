/* Installation settings kept between runs, in the text file "instprog.cfg" of
 * the configuration directory: the version line ("0 // version") and the
 * automatic-updates flag ("1" or "0"), written by the text-file companion.
 *
 * Every read and every write holds the named mutex shared by the running
 * applications, inside a trapped block. A reader never changes the file: a
 * missing file, a newer one (whatever follows its version) or a refused
 * configuration directory give the default (on); a file that cannot be
 * opened or read back raises the trapped failure "instprog.cfg: unreadable
 * file" or "instprog.cfg: damaged file", which is reported, and gives the
 * default. A save reads the file again under the mutex first, so a file it
 * could not read is never overwritten; then it makes the configuration folder
 * when missing and writes safely (a temporary file renamed over the old one),
 * so a failed save leaves the old file whole. */
#define VST_LUGAR "cfginstprog (VESTROL.DLL)"
#include <vestrol/cfginstprog.h>
#include <vestrol/arbmenu.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgavis.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/cfginstprog_msg.h>
#include "core/trapconf.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/msidioma.h>
#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixstr.h>
#include <companions/utxt.h>

#include <stdio.h>

#define i_VERSION_FICHERO 0

static const char *i_NOMBRE_MUTEX = "ubix_mutex_cfginstprog";
static const wchar_t *i_NOMBRE_FICHERO = L"instprog.cfg";

static wchar_t *i_ruta(void)
{
    return fichconf_dame_ruta_fichero_en_directorio_configuracion(i_NOMBRE_FICHERO);
}

/* The stored value; the trapped failure when the file exists and cannot be
 * read back. Runs inside the trapped block. */
static UBBOOL i_lee_fichero(const wchar_t *ruta)
{
    if (ruta == NULL || udir_existe_fichero_UNICODE(ruta) == FALSO)
        return CIERTO;
    /* Binary: the reader takes both line endings, and no byte ends the file early. */
    FILE *fichero = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
    if (fichero == NULL)
        trapable_nousar_lanza_fallo("instprog.cfg: unreadable file");
    unsigned short version = 0;
    UBBOOL actualizaciones = CIERTO;
    UBBOOL correcto = utxt_lee_ushrt_y_salta(fichero, &version);
    if (correcto == CIERTO && version <= i_VERSION_FICHERO)
        correcto = utxt_leer_BOOL(fichero, &actualizaciones);
    lc_fclose(&fichero);
    if (correcto == FALSO)
        trapable_nousar_lanza_fallo("instprog.cfg: damaged file");
    return version <= i_VERSION_FICHERO ? actualizaciones : CIERTO;
}

struct i_lectura_t {
    const wchar_t *ruta;
    UBBOOL actualizaciones;
};

static void i_lee(void *dato)
{
    i_lectura_t *lectura = (i_lectura_t *)dato;
    lectura->actualizaciones = i_lee_fichero(lectura->ruta);
}

struct i_escritura_t {
    const wchar_t *ruta;
    UBBOOL actualizaciones;
    UBBOOL leido;
    UBBOOL grabado;
};

static void i_graba(void *dato)
{
    i_escritura_t *escritura = (i_escritura_t *)dato;
    (void)i_lee_fichero(escritura->ruta);
    escritura->leido = CIERTO;
    if (udir_crea_directorios_fichero_si_es_posible_UNICODE(escritura->ruta) == FALSO)
        return;
    FILE *fichero = utxt_abre_escritura_segura_u(escritura->ruta, VST_LUGAR, __LINE__);
    if (fichero == NULL)
        return;
    utxt_escr_ushrt(fichero, i_VERSION_FICHERO);
    utxt_escr_comentario_y_salta(fichero, "version");
    utxt_escr_BOOL(fichero, escritura->actualizaciones);
    escritura->grabado = utxt_cierra_escritura_segura(&fichero);
}

/* Tells over ventana why the setting was not kept: the text of mensaje with
 * the file's path. */
static void i_avisa(Dialogo_t *ventana, void (*mensaje)(msglocal_t *), const wchar_t *ruta)
{
    wchar_t *formato = nousar_msglocal_original_u(mensaje);
    wchar_t *texto = copiaforu_nousar_formatea(formato, ruta != NULL ? ruta : i_NOMBRE_FICHERO);
    widestr_destruye(&formato);
    dlgavis_fallo_u(ventana, texto);
    widestr_destruye(&texto);
}

static void i_graba_configuracion(Dialogo_t *ventana, UBBOOL actualizaciones)
{
    wchar_t *ruta = i_ruta();
    i_escritura_t escritura = {ruta, actualizaciones, FALSO, FALSO};
    if (ruta != NULL && trapconf_ejecuta(i_NOMBRE_MUTEX, i_graba, &escritura) == FALSO)
        escritura.grabado = FALSO;
    if (escritura.grabado == FALSO) {
        if (ruta != NULL && escritura.leido == FALSO)
            i_avisa(ventana, cfginstprog_msg_fichero_no_legible, ruta);
        else
            i_avisa(ventana, cfginstprog_msg_fichero_no_grabado, ruta);
    }
    if (ruta != NULL)
        widestr_destruye(&ruta);
}

void cfginstprog_lee_configuracion(UBBOOL *actualizaciones_automaticas)
{
    vst_assert_no_null(actualizaciones_automaticas);
    wchar_t *ruta = i_ruta();
    i_lectura_t lectura = {ruta, CIERTO};
    if (trapconf_ejecuta(i_NOMBRE_MUTEX, i_lee, &lectura) == FALSO)
        lectura.actualizaciones = CIERTO;
    if (ruta != NULL)
        widestr_destruye(&ruta);
    *actualizaciones_automaticas = lectura.actualizaciones;
}

void cfginstprog_lanza_configuracion(Dialogo_t *ventana)
{
    UBBOOL actualizaciones = CIERTO;
    cfginstprog_lee_configuracion(&actualizaciones);
    unsigned short marcado = actualizaciones;

    wchar_t *texto_check = nousar_msglocal_original_u(cfginstprog_msg_descargar_actualizaciones);
    Panel_t *panel = panel_creaConDisposicion("encap", dispcaja_creaCajaVertical());
    panel_anade(panel, nousar_check_crea_u("actualizaciones_automaticas", texto_check, &marcado));
    widestr_destruye(&texto_check);
    panel_alinear(panel, ALINEAR_ARRIBA);
    panel_alinear(panel, ALINEAR_COLUMNAS_REPARTIDAS);

    wchar_t *titulo = nousar_msglocal_original_u(cfginstprog_msg_actualizaciones_automaticas);
    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u("cfginstprog", ventana, titulo, panel, FALSO);
    widestr_destruye(&titulo);
    if (aceptado == CIERTO)
        i_graba_configuracion(ventana, marcado == FALSO ? FALSO : CIERTO);
}

static void i_lanza_desde_menu(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert(datosQQ == NULL);
    cfginstprog_lanza_configuracion(dialogo_getDialogoAccion(evt));
}

ArbolMenu_t *cfginstprog_boton_configuracion_actualizaciones_automaticas(void)
{
    wchar_t *texto = nousar_msglocal_original_u(cfginstprog_msg_actualizaciones_automaticas);
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso_proceso, FALSO, VST_LUGAR, "proceso");
    ArbolMenu_t *opcion = arbmenu_creaOpcionConVisibilidad_u(
            "cfginstprog_actualizaciones_automaticas", texto, rcpaccion_creaConDato(i_lanza_desde_menu, NULL), NULL,
            NULL, icono, NULL, FALSO, NULL, NULL);
    widestr_destruye(&texto);
    return opcion;
}
