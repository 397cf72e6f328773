/* The message line.
 *
 * Lines form a process-wide stack whose top is the current line; the outer
 * panel of a line owns its record (a named datum), and destroying that panel
 * takes the line off the stack wherever it stands. The datum's destroyer runs
 * after the panel's children were destroyed: it frees records only and never
 * touches a component.
 *
 * Progress. A line counts its open displays and its running bars; it is
 * running while both are above zero, and then message writes are ignored.
 * Every call acts on the line of the handle it is given. The line keeps the
 * handles of its open displays and empties them when it is destroyed, so a
 * handle that outlives its line does nothing. The zones come back and the
 * line's dialog is enabled again only when the line's last running bar ends
 * (or its last display closes), so an outer task that still runs keeps its
 * dialog disabled.
 *
 * Icons. A zone's icon panel owns the image it shows; the zone owns its
 * default icon and default callback and shows copies of the one and a
 * borrowed pointer to the other, so releasing a default (a new default, the
 * information panel) first makes the zone forget a callback it borrowed. */
#define VST_LUGAR "linmsg (VESTROL.DLL)"
#include <vestrol/linmsg.h>

#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispcaja.h>
#include <vestrol/imagen.h>
#include <vestrol/evtraton.h>
#include <vestrol/panel.h>
#include <vestrol/pnfondo.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpraton.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

// Names the datum that linmsg_panel_ex hangs on the outer panel; the line's record lives under it
// until i_desapilaYLibera frees it.
#define i_NOMBRE_DATO "struct linmsg_t *"
// As a width it makes i_creaZona build a text component with no width given; as a maximum it makes
// i_escribeZona leave the text unshortened.
#define i_SIN_LIMITE 65535
// Limit that lin_mensaje_u puts on the left text: 300 characters are shown as the first 253 and
// three dots.
#define i_MAX_MENSAJE 256
#define i_TIPO_NORMAL 0
// An error stays in its zone until a new text is written or the default is forced; an unforced
// i_muestraDefecto leaves it alone.
#define i_TIPO_ERROR 2

// Created by the first i_apila and destroyed by the i_desapila that empties it, so it is NULL
// while no line exists.
static ArrPuntero *s_pila = NULL;
// Always the last element of s_pila, or NULL without lines. Only i_apila and i_desapila change it,
// together with the stack.
static linmsg_t *g_linea_msg_actual = NULL;

/* ---------------------------------------------------------------------------
 * Zones
 * ------------------------------------------------------------------------- */

/* The built-in images of the icons: a new handle each time. */
static Imagen_t *i_imagen_vacio(void)
{
    return imagen_nousar_carga_recurso(recurso_vacio, FALSO, VST_LUGAR, "vacio");
}

static Imagen_t *i_imagen_info(void)
{
    return imagen_nousar_carga_recurso(recurso_info2, FALSO, VST_LUGAR, "info2");
}

// Makes the record with its icon and text components, but does not join them: panel_zona stays
// NULL until i_creaPanelZona. A zone can already receive its defaults in between. The strings
// given are copied.
static linmsg_zona_t *i_creaZona(const char *nombre, UBBOOL ocultarIconoSinImagen, unsigned short ancho,
                                 unsigned short max, UBBOOL anchoCuenta)
{
    vst_assert_no_null(nombre);
    linmsg_zona_t *zona = UBIXSPY_CALLOC(1, linmsg_zona_t);
    zona->nombre = cad_copia_cadena(nombre);
    zona->panel_icono = pnfondo_panel_icono_cambiable_simple("ico", i_imagen_vacio(), UB_ULONG_MAX, &zona->datos_icono);
    zona->comp_icono = panel_getComp(zona->panel_icono);
    panel_setMargen(zona->panel_icono, pnpaleta_tamano(0), 0);
    // The icon stays hidden until i_setIconoZona gives it something to show.
    comp_setVisible(zona->comp_icono, FALSO);
    zona->ancho_texto = ancho;
    zona->max_caracteres = max;
    zona->ocultar_icono_sin_imagen = ocultarIconoSinImagen;
    zona->tipo_mensaje = i_TIPO_NORMAL;
    // Kept non-NULL from here on: the functions that replace it store an empty string for a NULL
    // text.
    zona->mensaje_defecto = widestr_copia(L"");
    // UB_ULONG_MAX stands for "no colour of its own"; i_colorZona then takes the theme's
    // background.
    zona->color_fondo = UB_ULONG_MAX;
    zona->comp_texto = ancho == i_SIN_LIMITE ? sttext_crea_u(L"", 0) : sttext_creaEx_u(L"", 0, ancho);
    zona->panel_texto = panel_crea(nombre);
    panel_setMargen(zona->panel_texto, pnpaleta_tamano(0), pnpaleta_tamano(0));
    panel_anade(zona->panel_texto, zona->comp_texto);
    panel_setSeparacionFila(zona->panel_texto, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    panel_setSeparacionColumna(zona->panel_texto, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    if (anchoCuenta == FALSO)
        panel_ancho_panel_no_cuenta(zona->panel_texto);
    return zona;
}

// Makes a zone that hides its icon when it has no image. Besides the right zone, callers can make
// intermediate zones with it and hand them to linmsg_panel_ex in an array, which then frees them
// with the line.
linmsg_zona_t *linmsg_crea_zona_der(const char *nombre, unsigned short ancho, unsigned short max)
{
    return i_creaZona(nombre, CIERTO, ancho, max, CIERTO);
}

/* Frees the record; its panels belong to the tree they were put in. */
static void i_destruyeZona(linmsg_zona_t **zona)
{
    vst_assert_no_null(zona);
    vst_assert_no_null(*zona);
    ubixstr_destruye(&(*zona)->nombre);
    widestr_destruye(&(*zona)->mensaje_defecto);
    widestr_destruye(&(*zona)->tooltip_defecto);
    imagen_destruye_opcional(&(*zona)->icono_defecto);
    // A callback that is not the zone's own can be callback_defecto itself, which is freed just
    // below; freeing it here as well would free it twice.
    if ((*zona)->callback_propio == CIERTO)
        callback_nousar_destruye(&(*zona)->callback);
    callback_nousar_destruye(&(*zona)->callback_defecto);
    UBIXSPY_FREE(zona, linmsg_zona_t);
}

// Gives i_destruyeZona the void ** signature that the array's destroyer expects.
static void i_destruyeZonaSinPaneles(void **zona)
{
    i_destruyeZona((linmsg_zona_t **)zona);
}

// An error colour wins over the zone's own colour, and the own colour wins over the theme's.
static ubulong i_colorZona(ublong tipo, ubulong colorFondo)
{
    if (tipo == i_TIPO_ERROR)
        return pnpaleta_color_rgbe_tema_fondo(38);
    return colorFondo != UB_ULONG_MAX ? colorFondo : pnpaleta_color_rgbe_tema_fondo(2);
}

/* The text shortened with dots to max characters. */
static std::wstring i_acorta(const wchar_t *texto, size_t max)
{
    std::wstring t(texto);
    if (t.size() <= max)
        return t;
    // Below three characters there is no room for the dots, so the text is just cut: "abcd" with
    // max 2 gives "ab". From three on the dots count towards max: 30 characters with max 25 give
    // 22 and the dots.
    if (max < 3)
        return t.substr(0, max);
    return t.substr(0, max - 3) + L"...";
}

// Every text shown in a zone passes through here. It also records the message type, which later
// decides whether a default may replace the text, and repaints the background to match. The icon
// and the callback are not touched.
static void i_escribeZona(linmsg_zona_t *zona, const wchar_t *texto, ublong tipo, const wchar_t *tooltip)
{
    vst_assert_no_null(zona);
    if (texto == NULL)
        texto = L"";
    const wchar_t *consejo = tooltip != NULL && tooltip[0] != L'\0' ? tooltip : NULL;
    // Width and maximum that differ mean that the text is shortened and the component resized.
    // When they are equal, as in the left zone (65535 and 65535) or the right zone of linmsg_panel
    // (25 and 25), the text is passed whole and the component is not resized.
    if (zona->ancho_texto != zona->max_caracteres) {
        std::wstring mostrado = zona->max_caracteres != i_SIN_LIMITE ? i_acorta(texto, zona->max_caracteres)
                                                                     : std::wstring(texto);
        comp_setTextoYRedimensiona_u(zona->comp_texto, mostrado.c_str());
        // A shortened text offers its full form as tooltip, unless the caller gave one. With max
        // 10, "abcdefghijkl" shows "abcdefg..." and the tooltip holds all twelve letters. The
        // comparison is by content, as mostrado is a std::wstring.
        if (consejo == NULL && mostrado != texto)
            consejo = texto;
    } else {
        comp_setTexto_u(zona->comp_texto, texto);
        consejo = tooltip;
    }
    comp_setToolTip_u(zona->comp_texto, consejo);
    zona->tipo_mensaje = tipo;
    // A zone that was not yet put in a line has no panel to paint.
    if (zona->panel_zona != NULL)
        comp_setColorFondo(panel_getComp(zona->panel_zona), i_colorZona(tipo, zona->color_fondo));
}

/* Releases the default callback; the zone forgets it as its own callback
 * too when it was running it, so no released callback stays in use. */
static void i_quitaCallbackDefecto(linmsg_zona_t *zona)
{
    if (zona->callback_defecto == NULL)
        return;
    if (zona->callback == zona->callback_defecto && zona->callback_propio == FALSO)
        zona->callback = NULL;
    callback_nousar_destruye(&zona->callback_defecto);
}

/* The zone's icon: with mostrar the image (taken over), or without one the
 * empty image unless the zone hides its icon then; without mostrar the image
 * is released. The zone's callback becomes the given one either way. */
static void i_setIconoZona(linmsg_zona_t *zona, UBBOOL mostrar, Imagen_t *imagen, callback_t *callback,
                           UBBOOL propio)
{
    vst_assert_no_null(zona);
    if (mostrar == CIERTO) {
        if (imagen != NULL) {
            comp_setVisible(zona->comp_icono, CIERTO);
            pnfondo_cambia_datos_imagen(zona->datos_icono, imagen);
        } else if (zona->ocultar_icono_sin_imagen == CIERTO) {
            // Only the component is hidden; the panel keeps its former image until another one is
            // set.
            comp_setVisible(zona->comp_icono, FALSO);
        } else {
            comp_setVisible(zona->comp_icono, CIERTO);
            pnfondo_cambia_datos_imagen(zona->datos_icono, i_imagen_vacio());
        }
    } else {
        imagen_destruye_opcional(&imagen);
    }
    /* The same object given again is kept, not released. */
    if (zona->callback != callback && zona->callback_propio == CIERTO)
        callback_nousar_destruye(&zona->callback);
    // With propio CIERTO the zone frees the callback when it is replaced or the zone is destroyed;
    // with FALSO the giver must keep it alive while the zone holds it.
    zona->callback = callback;
    zona->callback_propio = propio;
}

/* The default, unless the zone shows an error and the call is not forced. */
static void i_muestraDefecto(linmsg_zona_t *zona, UBBOOL forzar)
{
    vst_assert_no_null(zona);
    if (forzar == FALSO && zona->tipo_mensaje == i_TIPO_ERROR)
        return;
    i_escribeZona(zona, zona->mensaje_defecto, i_TIPO_NORMAL, zona->tooltip_defecto);
    // A copy of the icon is passed because i_setIconoZona takes over its image, while the default
    // must remain for the next time. The callback is lent, hence FALSO.
    i_setIconoZona(zona, CIERTO, imagen_copia_opcional(zona->icono_defecto), zona->callback_defecto, FALSO);
}

/* A click on a clickable zone runs its callback with the zone's dialog. */
typedef struct i_clickZona_t {
    // The zone clicked. Its callback is read at each click, so changing it needs no new mouse
    // receiver.
    linmsg_zona_t *zona;
} i_clickZona_t;

static void i_click_zona(EventoRaton_t *evt, void *dato)
{
    (void)evt;
    const i_clickZona_t *click = (const i_clickZona_t *)dato;
    vst_assert_no_null(click);
    linmsg_zona_t *zona = click->zona;
    // Nothing to run, for instance while the left zone shows an error, since
    // linmsg_set_mensaje_izq_error clears the callback.
    if (zona->callback == NULL)
        return;
    Dialogo_t *dialogo = NULL;
    // The parent dialog is asked for only when the root of the tree is a dialog; otherwise the
    // callback receives NULL.
    if (comp_getComponenteRaiz(panel_getComp(zona->panel_zona))->tipo == IT_DIALOGO)
        dialogo = panel_getDialogoPadre(zona->panel_zona);
    callback_nousar_lanza_void_dato(zona->callback, dialogo);
}

// Joins the icon at the left and the text at the centre into the zone's panel and stores it in
// panel_zona, which i_escribeZona, i_click_zona and linmsg_set_visible_zona rely on. Call it once
// for each zone.
static Panel_t *i_creaPanelZona(linmsg_zona_t *zona, UBBOOL clickable, ubulong colorFondo, ubulong colorTexto)
{
    zona->panel_zona = panel_creaConDisposicion(zona->nombre, dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(zona->panel_zona, zona->comp_icono, BORDE_IZQUIERDA);
    panel_anadeEnBorde(zona->panel_zona, panel_getComp(zona->panel_texto), BORDE_CENTRO);
    zona->color_fondo = colorFondo;
    // Without a given colour the panel keeps the one it was created with until the first text is
    // written, when i_escribeZona paints the theme's.
    if (colorFondo != UB_ULONG_MAX)
        comp_setColorFondo(panel_getComp(zona->panel_zona), i_colorZona(zona->tipo_mensaje, colorFondo));
    if (colorTexto != UB_ULONG_MAX)
        sttext_setColor(sttext_getStText(zona->comp_texto), colorTexto);
    if (clickable == CIERTO) {
        i_clickZona_t *click = UBIXSPY_MALLOC(i_clickZona_t);
        click->zona = zona;
        comp_anadeReceptorRaton(panel_getComp(zona->panel_zona),
                                rcpraton_creaConDato(i_click_zona, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                     NULL, click));
    }
    return zona->panel_zona;
}

/* A one-pixel separator between zones. */
static Panel_t *i_creaSeparador(void)
{
    Panel_t *separador = panel_crea("sep");
    panel_setMargen(separador, 1, 0);
    comp_setColorFondo(panel_getComp(separador), pnpaleta_color_rgbc_tema_borde(0xFFFFFF));
    return separador;
}

/* ---------------------------------------------------------------------------
 * Building and the stack
 * ------------------------------------------------------------------------- */

static void i_apila(linmsg_t *linmsg)
{
    if (s_pila == NULL)
        s_pila = arr_CreaPuntero(0);
    arr_AppendPuntero(s_pila, linmsg);
    g_linea_msg_actual = linmsg;
}

// Takes the line out from any position. With lines A, B and C, removing B leaves C current;
// removing C makes B current. The line must be on the stack.
static void i_desapila(linmsg_t *linmsg)
{
    vst_assert_no_null(linmsg);
    vst_assert_no_null(s_pila);
    ubulong num_elems = arr_NumElemsPuntero(s_pila);
    vst_assert(num_elems >= 1);
    ubulong indice = arr_BuscarPuntero(s_pila, linmsg);
    vst_assert(indice != UB_ULONG_MAX);
    if (linmsg == g_linea_msg_actual) {
        vst_assert(indice == num_elems - 1);
        // Read before the deletion below, so with three lines the one beneath the top is element
        // 1, that is num_elems - 2.
        g_linea_msg_actual = num_elems >= 2 ? (linmsg_t *)arr_GetPuntero(s_pila, num_elems - 2) : NULL;
    }
    arr_BorrarPuntero(s_pila, indice);
    if (arr_NumElemsPuntero(s_pila) == 0)
        arr_DestruyePuntero(&s_pila);
}

/* Destroyer of the outer panel's datum. */
static void i_desapilaYLibera(void **dato)
{
    vst_assert_no_null(dato);
    linmsg_t *linmsg = (linmsg_t *)*dato;
    vst_assert_no_null(linmsg);
    i_desapila(linmsg);
    // The handles are emptied, not freed: their holders still have them and must pass them to
    // linmsg_cierra_progreso, which frees them.
    for (ubulong i = 0; i < arr_NumElemsPuntero(linmsg->progresos); i++) {
        linmsg_progreso_t *progreso = (linmsg_progreso_t *)arr_GetPuntero(linmsg->progresos, i);
        progreso->linmsg = NULL;
        progreso->barra = NULL;
    }
    arr_DestruyePuntero(&linmsg->progresos);
    i_destruyeZona(&linmsg->zona_izq);
    i_destruyeZona(&linmsg->zona_der);
    if (linmsg->zonas_intermedias != NULL)
        arr_nousar_DestruyeEstructuras(&linmsg->zonas_intermedias, i_destruyeZonaSinPaneles);
    UBIXSPY_FREE(&linmsg, linmsg_t);
    *dato = NULL;
}

/* A border strip: centro at the centre, the others (in order) in a flush
 * row at the right, or the single one straight at the right. */
static Panel_t *i_creaTira(const char *id, Panel_t *centro, Panel_t **derecha, ubulong numDerecha)
{
    Panel_t *tira = panel_creaConDisposicion(id, dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(tira, panel_getComp(centro), BORDE_CENTRO);
    if (numDerecha == 1) {
        panel_anadeEnBorde(tira, panel_getComp(derecha[0]), BORDE_DERECHA);
    } else if (numDerecha > 1) {
        Panel_t *fila = panel_creaConDisposicion("der", dispcaja_creaCajaHorizontal());
        for (ubulong i = 0; i < numDerecha; i++)
            panel_anadePanel(fila, derecha[i]);
        panel_alinearPegado(fila, ALINEAR_DERECHA);
        panel_alinearPegado(fila, ALINEAR_COLUMNAS_REPARTIDAS);
        panel_anadeEnBorde(tira, panel_getComp(fila), BORDE_DERECHA);
    }
    return tira;
}

// Builds a whole line, makes it the current one and returns the panel to be placed in a dialog.
// Style 0 starts hidden, 1 shows everything, 2 hides the right zone, and 3 also hides it, wraps
// the line in one more panel and leaves the left zone without clicks.
Panel_t *linmsg_panel_ex(ubulong estilo, unsigned short anchoDer, unsigned short maxDer, ArrPuntero **zonas,
                         ubulong colorFondo, ubulong colorTexto)
{
    UBBOOL visibleDer, oculto = FALSO, plano = FALSO, clickIzq = CIERTO;
    switch (estilo) {
    case 0: visibleDer = CIERTO; oculto = CIERTO; break;
    case 1: visibleDer = CIERTO; break;
    case 2: visibleDer = FALSO; break;
    case 3: visibleDer = FALSO; plano = CIERTO; clickIzq = FALSO; break;
    // Leaves before anything is created, so an unknown style neither touches the stack nor takes
    // the caller's zones.
    default: vst_default_error(); return NULL;
    }

    linmsg_t *linmsg = UBIXSPY_CALLOC(1, linmsg_t);
    linmsg->zona_izq = i_creaZona("izq", FALSO, i_SIN_LIMITE, i_SIN_LIMITE, FALSO);
    linmsg->zona_der = linmsg_crea_zona_der("der", anchoDer, maxDer);
    linmsg->progresos = arr_CreaPuntero(0);
    // The line takes the array and its zones, and the caller's pointer is set to NULL so that they
    // are not freed twice.
    if (zonas != NULL && *zonas != NULL) {
        linmsg->zonas_intermedias = *zonas;
        *zonas = NULL;
    }

    Panel_t *izq = i_creaPanelZona(linmsg->zona_izq, clickIzq, colorFondo, colorTexto);
    std::vector<Panel_t *> derecha;
    // Each intermediate zone is preceded by a separator. With zones A and B and a visible right
    // zone the row is: separator, A, separator, B, separator, right zone. Without any, the right
    // zone stands alone and i_creaTira places it with no row.
    for (ubulong i = 0; linmsg->zonas_intermedias != NULL && i < arr_NumElemsPuntero(linmsg->zonas_intermedias); i++) {
        linmsg_zona_t *zona_intermedia = (linmsg_zona_t *)arr_GetPuntero(linmsg->zonas_intermedias, i);
        vst_assert_no_null(zona_intermedia);
        derecha.push_back(i_creaSeparador());
        derecha.push_back(i_creaPanelZona(zona_intermedia, FALSO, colorFondo, colorTexto));
    }
    Panel_t *der = i_creaPanelZona(linmsg->zona_der, FALSO, colorFondo, colorTexto);
    // The hidden zone is still built and added, because functions such as lin_mensaje_u write to
    // the right zone whatever the style.
    if (visibleDer == FALSO)
        comp_setVisible(panel_getComp(der), FALSO);
    else if (derecha.empty() == false)
        derecha.push_back(i_creaSeparador());
    derecha.push_back(der);
    Panel_t *zonasTira = i_creaTira("zonas", izq, derecha.data(), derecha.size());

    /* The progress part: its text at the centre, the bar at the right. */
    linmsg->sttext_progreso = sttext_crea_u(L"", 0);
    Panel_t *msgPrgs = panel_crea("msg_prgs");
    panel_setMargen(msgPrgs, pnpaleta_tamano(0), pnpaleta_tamano(0));
    panel_anade(msgPrgs, linmsg->sttext_progreso);
    linmsg->barra_progreso = progres_crea("progreso", 130, pnpaleta_tamano(28));
    Panel_t *panelBarra = panel_crea("barra");
    panel_anade(panelBarra, linmsg->barra_progreso);
    Panel_t *progresoTira = i_creaTira("id_panel_estado_progreso", msgPrgs, &panelBarra, 1);

    // Stays hidden and without content until linmsg_cambia_panel_info fills it.
    linmsg->panel_infos = panel_crea_dinamico("infos");
    comp_set_estilo_adicional(panel_getComp(linmsg->panel_infos), 1);
    comp_setVisible(panel_getComp(linmsg->panel_infos), FALSO);

    // The order in which the layers are added fixes their numbers: 0 is the zones and 1 the
    // progress. i_muestraZonas and i_muestraProgreso use those numbers.
    linmsg->panel_capas = panel_creaConDisposicion("linmsg_o_progreso", dispcapa_creaDisposicionEnCapas());
    panel_anadePanel(linmsg->panel_capas, zonasTira);
    panel_anadePanel(linmsg->panel_capas, progresoTira);
    dispcapa_muestraCapa(linmsg->panel_capas, 0);

    Panel_t *exterior = panel_crea("info_y_estado");
    panel_anadePanel(exterior, linmsg->panel_infos);
    panel_anadePanel(exterior, linmsg->panel_capas);
    // The datum hangs on this panel even in style 3, where the panel returned is the wrapper
    // around it.
    comp_destruyeDato(panel_getComp(exterior), i_NOMBRE_DATO, linmsg, i_desapilaYLibera);
    i_apila(linmsg);

    // A hidden line is on the stack like any other and receives messages.
    if (oculto == CIERTO)
        comp_setVisible(panel_getComp(exterior), FALSO);
    if (plano == CIERTO) {
        Panel_t *envoltorio = panel_crea("plano");
        panel_anadePanel(envoltorio, exterior);
        panel_setSeparacionFila(envoltorio, 0, 3, 3);
        return envoltorio;
    }
    return exterior;
}

// The plain line: no intermediate zones and no colours of its own. Width and maximum are both 25,
// so i_escribeZona does not shorten the right text.
Panel_t *linmsg_panel(ubulong estilo)
{
    return linmsg_panel_ex(estilo, 25, 25, NULL, UB_ULONG_MAX, UB_ULONG_MAX);
}

// The pointer is borrowed and lasts until the line's outer panel is destroyed. NULL means that
// there is no line.
linmsg_t *linmsg_actual(void)
{
    return g_linea_msg_actual;
}

/* ---------------------------------------------------------------------------
 * Messages
 * ------------------------------------------------------------------------- */

static UBBOOL i_enMarcha(const linmsg_t *linmsg)
{
    // Opening a display is not enough: with one display open and no bar started, messages are
    // still written, though the progress layer covers them.
    return linmsg->datos_progreso.hay_progreso_abierto > 0 && linmsg->datos_progreso.esta_progreso_en_marcha > 0
               ? CIERTO
               : FALSO;
}

/* The current line, or NULL when it runs. */
static linmsg_t *i_lineaParaEscribir(void)
{
    // A line must exist. The NULL returned means only that it is running, and callers then drop
    // their message.
    vst_assert_no_null(g_linea_msg_actual);
    return i_enMarcha(g_linea_msg_actual) == CIERTO ? NULL : g_linea_msg_actual;
}

// A NULL or empty text brings back the left default with its icon and callback; another text
// changes only the text, type and colour. The right zone returns to its default in both cases.
void lin_mensaje_u(const wchar_t *texto)
{
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg == NULL)
        return;
    if (texto == NULL || texto[0] == L'\0')
        i_muestraDefecto(linmsg->zona_izq, CIERTO);
    else
        i_escribeZona(linmsg->zona_izq, i_acorta(texto, i_MAX_MENSAJE).c_str(), i_TIPO_NORMAL, NULL);
    i_muestraDefecto(linmsg->zona_der, CIERTO);
}

void lin_mensaje(const char *texto)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    lin_mensaje_u(textoU);
    widestr_destruye(&textoU);
}

void lin_borra_mensaje(void)
{
    lin_mensaje_u(NULL);
}

void lin_2_mensaje(const wchar_t *men1, const wchar_t *men2)
{
    vst_assert_no_null(men1);
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg == NULL)
        return;
    // A single message goes the usual way, so the right zone gets its default. With two, each zone
    // receives its text as given, without the limit of lin_mensaje_u.
    if (men2 == NULL) {
        lin_mensaje_u(men1);
        return;
    }
    i_escribeZona(linmsg->zona_izq, men1, i_TIPO_NORMAL, NULL);
    i_escribeZona(linmsg->zona_der, men2, i_TIPO_NORMAL, NULL);
}

// Hands out a copy of the left text as shown, which the caller must free, or NULL while the line
// runs. The message type, icon and callback are not saved.
void lin_ObtenerMsjYColores(wchar_t **msj)
{
    vst_assert_no_null(msj);
    linmsg_t *linmsg = i_lineaParaEscribir();
    *msj = linmsg != NULL ? widestr_copia(comp_getTexto_u(linmsg->zona_izq->comp_texto)) : NULL;
}

// Restores through lin_mensaje_u, so the text returns as a normal message even if it was an error,
// and a NULL or empty one brings back the defaults.
void lin_ReponeMsjYColores(const wchar_t *msj)
{
    if (i_lineaParaEscribir() != NULL)
        lin_mensaje_u(msj);
}

// Changes the left text alone: the icon and the right zone stay. A NULL text empties the zone and
// does not bring back its default.
void linmsg_set_mensaje_izq(const wchar_t *texto)
{
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg != NULL)
        i_escribeZona(linmsg->zona_izq, texto, i_TIPO_NORMAL, NULL);
}

void linmsg_set_mensaje_izq_error(const wchar_t *texto, Imagen_t *imagen)
{
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg == NULL) {
        // The image was handed over with the call, so it is released even when the message is
        // ignored.
        imagen_destruye_opcional(&imagen);
        return;
    }
    i_escribeZona(linmsg->zona_izq, texto, i_TIPO_ERROR, NULL);
    i_setIconoZona(linmsg->zona_izq, CIERTO, imagen, NULL, FALSO);
}

// Forced, so it replaces an error too.
void linmsg_muestra_mensaje_defecto_izq(void)
{
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg != NULL)
        i_muestraDefecto(linmsg->zona_izq, CIERTO);
}

void linmsg_set_mensaje_defecto_izq(const wchar_t *texto)
{
    vst_assert_no_null(g_linea_msg_actual);
    linmsg_zona_t *zona = g_linea_msg_actual->zona_izq;
    widestr_destruye(&zona->mensaje_defecto);
    zona->mensaje_defecto = widestr_copia(texto != NULL ? texto : L"");
    widestr_destruye(&zona->tooltip_defecto);
    // The new default is stored even while the line runs; only showing it is skipped then.
    linmsg_muestra_mensaje_defecto_izq();
}

// Takes over the image and copies the strings. The zone loses its default callback as well. It may
// be called before the zone is in a line, as only the zone's record is needed.
void linmsg_set_mensaje_defecto_zona(linmsg_zona_t *zona, Imagen_t *imagen, const wchar_t *texto,
                                     const wchar_t *tooltip)
{
    vst_assert_no_null(zona);
    imagen_destruye_opcional(&zona->icono_defecto);
    zona->icono_defecto = imagen;
    i_quitaCallbackDefecto(zona);
    widestr_destruye(&zona->mensaje_defecto);
    zona->mensaje_defecto = widestr_copia(texto != NULL ? texto : L"");
    widestr_destruye(&zona->tooltip_defecto);
    zona->tooltip_defecto = widestr_copia(tooltip);
    if (g_linea_msg_actual != NULL && i_enMarcha(g_linea_msg_actual) == CIERTO)
        return;
    // An error on show stays; the new default appears the next time it is asked for.
    if (zona->tipo_mensaje == i_TIPO_NORMAL)
        i_muestraDefecto(zona, FALSO);
}

void linmsg_set_mensaje_defecto_der(Imagen_t *imagen, const wchar_t *texto)
{
    vst_assert_no_null(g_linea_msg_actual);
    linmsg_set_mensaje_defecto_zona(g_linea_msg_actual->zona_der, imagen, texto, NULL);
}

// The zone must already be in a line, as its panel is created by linmsg_panel_ex.
void linmsg_set_visible_zona(linmsg_zona_t *zona, UBBOOL visible)
{
    vst_assert_no_null(zona);
    vst_assert_no_null(zona->panel_zona);
    panel_set_visible_and_resize(zona->panel_zona, visible);
}

/* Shows or hides the information panel of the line in the block. */
typedef struct i_conmutaInfo_t {
    // The line that owns the panel, kept here so that a click acts on it even when another line
    // has become the current one.
    linmsg_t *linmsg;
} i_conmutaInfo_t;

static void i_conmuta_info(void *bloque, void *dialogo)
{
    (void)dialogo;
    const i_conmutaInfo_t *datos = (const i_conmutaInfo_t *)bloque;
    vst_assert_no_null(datos);
    Panel_t *infos = datos->linmsg->panel_infos;
    panel_set_visible_and_resize(infos, comp_esVisibleCompSinMirarPadres(panel_getComp(infos)) == CIERTO ? FALSO
                                                                                                         : CIERTO);
}

void linmsg_cambia_panel_info(Panel_t *panel)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(g_linea_msg_actual);
    vst_assert_no_null(g_linea_msg_actual->zona_izq);
    linmsg_t *linmsg = g_linea_msg_actual;

    Panel_t *info = panel_creaConDisposicion("info", dispcaja_creaCajaHorizontal());
    panel_anadePanel(info, panel);
    panel_alinear(info, ALINEAR_ARRIBA);
    panel_alinear(info, ALINEAR_IZQUIERDA);
    comp_setColorFondo(panel_getComp(info), pnpaleta_color_rgbe_tema_fondo(124));
    // Changes the content only; the panel keeps its visibility. The user opens and closes it by
    // clicking the left zone, through the callback set below.
    panel_cambia_panel_dinamico(linmsg->panel_infos, info);

    linmsg_zona_t *zona = linmsg->zona_izq;
    imagen_destruye_opcional(&zona->icono_defecto);
    zona->icono_defecto = i_imagen_info();
    // Must come before callback_defecto is overwritten: it frees the former callback and makes the
    // zone forget it.
    i_quitaCallbackDefecto(zona);
    i_conmutaInfo_t *bloque = UBIXSPY_MALLOC(i_conmutaInfo_t);
    bloque->linmsg = linmsg;
    zona->callback_defecto = callback_nousar_crea((void (*)(void))i_conmuta_info, bloque);
    // Only the icon and callback are renewed, the text stays. During an error they wait until the
    // default is shown again.
    if (zona->tipo_mensaje == i_TIPO_NORMAL)
        i_setIconoZona(zona, CIERTO, imagen_copia_opcional(zona->icono_defecto), zona->callback_defecto, FALSO);
}

// Changes the default texts of both zones and drops their tooltips, but keeps their default icons
// and callbacks. Being forced, it also replaces an error.
void met_set_mensaje_defecto(const wchar_t *izq, const wchar_t *der)
{
    vst_assert_no_null(g_linea_msg_actual);
    linmsg_zona_t *zonas[] = {g_linea_msg_actual->zona_izq, g_linea_msg_actual->zona_der};
    const wchar_t *textos[] = {izq, der};
    for (int i = 0; i < 2; i++) {
        widestr_destruye(&zonas[i]->mensaje_defecto);
        zonas[i]->mensaje_defecto = widestr_copia(textos[i] != NULL ? textos[i] : L"");
        widestr_destruye(&zonas[i]->tooltip_defecto);
        i_muestraDefecto(zonas[i], CIERTO);
    }
}

void met_fin_mensaje(void)
{
    linmsg_t *linmsg = i_lineaParaEscribir();
    if (linmsg == NULL)
        return;
    i_muestraDefecto(linmsg->zona_izq, CIERTO);
    i_muestraDefecto(linmsg->zona_der, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Progress
 * ------------------------------------------------------------------------- */

/* NULL while the line stands in no dialog. */
static Dialogo_t *i_dialogo(const linmsg_t *linmsg)
{
    if (comp_getComponenteRaiz(panel_getComp(linmsg->panel_capas))->tipo != IT_DIALOGO)
        return NULL;
    return panel_getDialogoPadre(linmsg->panel_capas);
}

static void i_muestraProgreso(linmsg_t *linmsg)
{
    // Called when a display opens and again at each bar start, because the end of the last bar
    // brings the zones back while its display may still be open.
    Dialogo_t *dialogo = i_dialogo(linmsg);
    if (dialogo != NULL)
        comp_setActivo(dialogo_getComponente(dialogo), FALSO);
    dispcapa_muestraCapaYRedibuja(linmsg->panel_capas, 1);
}

static void i_muestraZonas(linmsg_t *linmsg)
{
    dispcapa_muestraCapaYRedibuja(linmsg->panel_capas, 0);
    Dialogo_t *dialogo = i_dialogo(linmsg);
    if (dialogo != NULL) {
        // The dialog is enabled first, so that it can take the activation that follows.
        comp_setActivo(dialogo_getComponente(dialogo), CIERTO);
        dialogo_activaDialogo(dialogo);
    }
}

// Only makes the handle; it neither counts it nor adds it to the line's list.
// linmsg_abre_progreso_si_se_puede does both, and linmsg_cierra_progreso expects both of a handle
// with a line. A handle made with a NULL line is inert.
linmsg_progreso_t *linmsg_creaProgreso(linmsg_t *linmsg, Progreso_t *barra)
{
    linmsg_progreso_t *progreso = UBIXSPY_MALLOC(linmsg_progreso_t);
    progreso->linmsg = linmsg;
    progreso->barra = barra;
    return progreso;
}

// On CIERTO the caller owns the handle and must close it with linmsg_cierra_progreso. On FALSO
// *progreso is left as it was.
UBBOOL linmsg_abre_progreso_si_se_puede(linmsg_progreso_t **progreso)
{
    vst_assert_no_null(progreso);
    vst_assert_no_null(g_linea_msg_actual);
    linmsg_t *linmsg = g_linea_msg_actual;
    if (linmsg->barra_progreso == NULL)
        return FALSO;
    linmsg->datos_progreso.hay_progreso_abierto++;
    i_muestraProgreso(linmsg);
    *progreso = linmsg_creaProgreso(linmsg, progres_getProgres(linmsg->barra_progreso));
    // Registered so that destroying the line can find the handle and empty it.
    arr_AppendPuntero(linmsg->progresos, *progreso);
    return CIERTO;
}

void linmsg_inicia_barra_progreso(linmsg_progreso_t *progreso, ubulong maximo)
{
    vst_assert_no_null(progreso);
    linmsg_t *linmsg = progreso->linmsg;
    if (linmsg == NULL)
        return;
    vst_assert(progreso->linmsg->datos_progreso.hay_progreso_abierto > 0);
    // Nested tasks add up: an outer and an inner bar make 2, the inner end leaves 1 and the
    // progress stays on show, and the outer end gives 0 and brings the zones back.
    linmsg->datos_progreso.esta_progreso_en_marcha++;
    i_muestraProgreso(linmsg);
    // The bar is shared, so the limits are those of the latest start on this line.
    progres_setValorLimites(progreso->barra, 0, maximo);
}

void linmsg_set_valor_barra_progreso(linmsg_progreso_t *progreso, ubulong valor)
{
    vst_assert_no_null(progreso);
    if (progreso->linmsg != NULL)
        progres_setValor(progreso->barra, valor);
}

void linmsg_set_texto_barra_progreso(linmsg_progreso_t *progreso, const wchar_t *texto)
{
    vst_assert_no_null(progreso);
    if (progreso->linmsg != NULL)
        comp_setTextoYRedimensiona_u(progreso->linmsg->sttext_progreso, texto != NULL ? texto : L"");
}

// Each call answers one linmsg_inicia_barra_progreso. The display stays open and can start another
// bar.
void linmsg_fin_barra_progreso(linmsg_progreso_t *progreso)
{
    vst_assert_no_null(progreso);
    linmsg_t *linmsg = progreso->linmsg;
    if (linmsg == NULL)
        return;
    vst_assert(progreso->linmsg->datos_progreso.hay_progreso_abierto > 0);
    vst_assert(progreso->linmsg->datos_progreso.esta_progreso_en_marcha > 0);
    linmsg->datos_progreso.esta_progreso_en_marcha--;
    if (linmsg->datos_progreso.esta_progreso_en_marcha == 0)
        i_muestraZonas(linmsg);
}

// The one place where handles are freed, including those emptied by the destruction of their line.
// While other displays remain open the running count is not changed here, so a caller ends its own
// bars before closing.
void linmsg_cierra_progreso(linmsg_progreso_t **progreso)
{
    vst_assert_no_null(progreso);
    vst_assert_no_null(*progreso);
    linmsg_t *linmsg = (*progreso)->linmsg;
    if (linmsg != NULL) {
        vst_assert((*progreso)->linmsg->datos_progreso.hay_progreso_abierto > 0);
        linmsg->datos_progreso.hay_progreso_abierto--;
        ubulong indice = arr_BuscarPuntero(linmsg->progresos, *progreso);
        vst_assert(indice != UB_ULONG_MAX);
        arr_BorrarPuntero(linmsg->progresos, indice);
        /* Bars left running end with the line's last display. */
        if (linmsg->datos_progreso.hay_progreso_abierto == 0) {
            linmsg->datos_progreso.esta_progreso_en_marcha = 0;
            // Needed even if no bar was started, since opening the display already disabled the
            // dialog and covered the zones.
            i_muestraZonas(linmsg);
        }
    }
    UBIXSPY_FREE(progreso, linmsg_progreso_t);
}

// An open display is enough here, with or without a running bar, unlike in i_enMarcha.
UBBOOL linmsg_hay_algun_progreso_abierto(void)
{
    return g_linea_msg_actual != NULL && g_linea_msg_actual->barra_progreso != NULL &&
                   g_linea_msg_actual->datos_progreso.hay_progreso_abierto > 0
               ? CIERTO
               : FALSO;
}

// Lets callers check first, as most message functions assert that a current line exists.
UBBOOL linmsg_hay_linea_mensajes(void)
{
    return g_linea_msg_actual != NULL ? CIERTO : FALSO;
}

Dialogo_t *linmsg_get_dialogo_padre(void)
{
    vst_assert_no_null(g_linea_msg_actual);
    return i_dialogo(g_linea_msg_actual);
}

// Uses the line of the handle, which need not be the current one. Returns NULL if that line was
// destroyed or stands in no dialog.
Dialogo_t *linmsg_obten_dialogo_del_progreso(const linmsg_progreso_t *progreso)
{
    vst_assert_no_null(progreso);
    return progreso->linmsg != NULL ? i_dialogo(progreso->linmsg) : NULL;
}
