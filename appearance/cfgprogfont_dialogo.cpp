/* The appearance dialog and the option that hosts put in their menus.
 *
 * The dialog edits a copy of the three stored values (dark mode, own font
 * size, points); its controls write into that copy when the data are
 * accepted, and only then is the file written. The theme selector keeps the
 * chosen option in a cell of its own hung on the theme row, which frees it;
 * a receiver of the row's acceptance turns the cell into the dark-mode flag
 * (children accept first, so the combo box has filled the cell by then).
 *
 * The restart notice is shown only when the save succeeded and a value
 * changed; a failed save gets an error naming the file, so the user is never
 * told to restart for changes that were not kept. Stored points outside the
 * field's range (possible in a file written by hand) start the field at the
 * nearest limit instead of raising a range error while it is disabled. */
#define VST_LUGAR "cfgprogfont (VESTROL.DLL)"
#include <vestrol/cfgprogfont.h>
#include <vestrol/cajasel.h>
#include <vestrol/check.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgavis.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/editulon.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/cfgprogfont_msg.h>
#include <vestrol/iconos_cfgprogfont.h>
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#define i_PUNTOS_MINIMO 6
#define i_PUNTOS_MAXIMO 16
#define i_MAGNITUD_PUNTOS 145
#define i_COLUMNAS_PUNTOS 4

static const char *i_TIPO_DATOS_DARKMODE = "struct i_datos_panel_darkmode_t *";
static const wchar_t *i_NOMBRE_FICHERO = L"cfgprogfont.cfg";

/* The values the dialog edits. */
struct i_conf_t {
    UBBOOL dark_mode;
    UBBOOL tamanyo_propio;
    ubulong puntos;
};

/* The theme selector's cell: 0 light, 1 dark. */
struct i_datos_panel_darkmode_t {
    ubulong modo;
};

wchar_t *cfgprogfont_texto(void)
{
    return nousar_msglocal_original_u(cfgprogfont_msg_aspecto);
}

wchar_t *cfgprogfont_tooltip(void)
{
    return nousar_msglocal_original_u(cfgprogfont_msg_tooltip);
}

Imagen_t *cfgprogfont_icono(void)
{
    return imagen_nousar_carga_recurso(recurso_aspecto, FALSO, VST_LUGAR, "aspecto");
}

void cfgprogfont_libera_datos_panel_darkmode(void **datos)
{
    vst_assert_no_null(datos);
    if (*datos != NULL)
        UBIXSPY_FREE(datos, i_datos_panel_darkmode_t);
}

static void i_acepta_modo(EventoComp_t *evt, void *dato)
{
    (void)evt;
    UBBOOL *dark_mode = NULL;
    i_datos_panel_darkmode_t *datos_panel_darkmode = NULL;
    ubixspy_parametro_lee(dato, 0, &dark_mode, sizeof(dark_mode));
    ubixspy_parametro_lee(dato, 1, &datos_panel_darkmode, sizeof(datos_panel_darkmode));
    vst_assert_no_null(dark_mode);
    vst_assert_no_null(datos_panel_darkmode);
    *dark_mode = datos_panel_darkmode->modo != 0 ? CIERTO : FALSO;
}

static void i_anade_opcion(CajaSeleccion_t *caja, func_recursoImagen_t recurso, const char *nombre,
                           void (*mensaje)(msglocal_t *))
{
    wchar_t *texto = nousar_msglocal_original_u(mensaje);
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso, FALSO, VST_LUGAR, nombre);
    cajasel_anade_ex_u(caja, icono, texto, NULL, CAJASEL_SIN_SELECCION, 0, 0, CIERTO);
    widestr_destruye(&texto);
}

static Panel_t *i_fila(const char *id)
{
    return panel_creaConDisposicion(id, dispcaja_creaCajaHorizontal());
}

static void i_alinea_fila(Panel_t *fila)
{
    panel_alinear(fila, ALINEAR_IZQUIERDA);
    panel_alinear(fila, ALINEAR_CENTRO_VERTICAL);
}

static Panel_t *i_fila_tema(i_conf_t *conf)
{
    Panel_t *fila = i_fila("tamano");
    wchar_t *texto = nousar_msglocal_original_u(cfgprogfont_msg_tema);
    panel_anade(fila, sttext_creaSimple_u(texto));
    widestr_destruye(&texto);

    i_datos_panel_darkmode_t *datos = UBIXSPY_MALLOC(i_datos_panel_darkmode_t);
    datos->modo = conf->dark_mode == CIERTO ? 1 : 0;
    comp_destruyeDato(panel_getComp(fila), i_TIPO_DATOS_DARKMODE, datos, cfgprogfont_libera_datos_panel_darkmode);
    Componente_t *modo = nousar_cajasel_creaULong("modo", &datos->modo);
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(modo);
    i_anade_opcion(caja, recurso_mclear, "mclear", cfgprogfont_msg_modo_claro);
    i_anade_opcion(caja, recurso_mdark, "mdark", cfgprogfont_msg_modo_oscuro);
    panel_anade(fila, modo);

    UBBOOL *dark_mode = &conf->dark_mode;
    void *dato = ubixspy_parametro(2, sizeof(dark_mode), &dark_mode, sizeof(datos), &datos);
    comp_anadeReceptorComp(panel_getComp(fila), rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_acepta_modo, dato));
    i_alinea_fila(fila);
    return fila;
}

static Panel_t *i_fila_fuente(i_conf_t *conf)
{
    Panel_t *fila = i_fila("font");
    wchar_t *texto = nousar_msglocal_original_u(cfgprogfont_msg_tamano_fuente);
    Componente_t *check = nousar_check_crea_u("con_num_puntos_font", texto, &conf->tamanyo_propio);
    Componente_t *puntos = nousar_editulon_crea_u("num_puntos_font", &conf->puntos, i_PUNTOS_MINIMO,
                                                  i_PUNTOS_MAXIMO, 1, i_MAGNITUD_PUNTOS, texto,
                                                  i_COLUMNAS_PUNTOS);
    widestr_destruye(&texto);
    panel_anade(fila, check);
    panel_anade(fila, puntos);
    check_activaDesactivaComponente(check, puntos);
    i_alinea_fila(fila);
    return fila;
}

static Panel_t *i_panel(i_conf_t *conf)
{
    Panel_t *panel = panel_creaConDisposicion("tema", dispcaja_creaCajaVertical());
    panel_anadePanel(panel, i_fila_tema(conf));
    panel_anadePanel(panel, i_fila_fuente(conf));
    panel_alinear(panel, ALINEAR_ARRIBA);
    panel_alinear(panel, ALINEAR_IZQUIERDA);
    panel_set_margen_entre_celdas(panel, pnpaleta_tamano(0));
    return panel;
}

static UBBOOL i_hay_cambios(const i_conf_t *antes, const i_conf_t *despues)
{
    if (antes->dark_mode != despues->dark_mode)
        return CIERTO;
    if (antes->tamanyo_propio != despues->tamanyo_propio)
        return CIERTO;
    return antes->tamanyo_propio == CIERTO && antes->puntos != despues->puntos ? CIERTO : FALSO;
}

static void i_avisa_no_grabado(Dialogo_t *ventana)
{
    wchar_t *ruta = fichconf_dame_ruta_fichero_en_directorio_configuracion(i_NOMBRE_FICHERO);
    wchar_t *formato = nousar_msglocal_original_u(cfgprogfont_msg_fichero_no_grabado);
    wchar_t *texto = copiaforu_nousar_formatea(formato, ruta != NULL ? ruta : i_NOMBRE_FICHERO);
    widestr_destruye(&formato);
    if (ruta != NULL)
        widestr_destruye(&ruta);
    dlgavis_fallo_u(ventana, texto);
    widestr_destruye(&texto);
}

static ubulong i_puntos_en_rango(ubulong puntos)
{
    if (puntos < i_PUNTOS_MINIMO)
        return i_PUNTOS_MINIMO;
    return puntos > i_PUNTOS_MAXIMO ? i_PUNTOS_MAXIMO : puntos;
}

void cfgprogfont_lanza_dialogo_configuracion(Dialogo_t *ventana)
{
    i_conf_t guardada = {FALSO, FALSO, 0};
    cfgprogfont_get_configuracion(&guardada.dark_mode, &guardada.tamanyo_propio, &guardada.puntos);
    i_conf_t conf = guardada;
    conf.puntos = i_puntos_en_rango(guardada.puntos);

    Panel_t *panel = i_panel(&conf);
    wchar_t *titulo = cfgprogfont_texto();
    UBBOOL aceptado = dlgokcan_lanzaDialogoAceptado_u("cfgprogfont", ventana, titulo, panel, FALSO);
    widestr_destruye(&titulo);
    if (aceptado == FALSO)
        return;

    if (cfgprogfont_nousar_graba_configuracion(conf.dark_mode, conf.tamanyo_propio, conf.puntos) == FALSO)
        i_avisa_no_grabado(ventana);
    else if (i_hay_cambios(&guardada, &conf) == CIERTO) {
        wchar_t *aviso = nousar_msglocal_original_u(cfgprogfont_msg_reiniciar);
        dlgavis_informacion_u(ventana, aviso);
        widestr_destruye(&aviso);
    }
}
