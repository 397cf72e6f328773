/* Panel-session hooks, the recorders and the replay loop of panel dialogs.
 *
 * Rules a reader needs before the code:
 *   - every panel dialog of a session owns a holder (sespanel_t) with its
 *     serialiser on the session's channel; the holder hangs on the dialog's
 *     component as a named datum and dies with it. A holder outlives the
 *     session that made it, so its serialiser is touched only while that
 *     session still runs (the channel is closed when the session ends);
 *   - recorders write only while recording, and never an event read back
 *     from the session (its flag says so): a replay records nothing;
 *   - everything read during replay is outside input: a mark or a record that
 *     does not match ends the session with the reason in the notice log, and
 *     the dialog whose loop was running goes on with native message steps;
 *     'F' ends the session as well. A code the menu step does not replay is
 *     pushed back for the dialog's loop;
 *   - replaying runs application code that may close or destroy the dialog:
 *     after every step the dialog is used again only while its component is
 *     alive. */
#define VST_LUGAR "sespanel (VESTROL.DLL)"
#include <vestrol/sespanel.h>
#include <vestrol/sesevt.h>
#include <vestrol/sesiones.h>

#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "dialogs/dialogo_int.h"
#include "sessions/sesdemo_sesion.h"
#include "sessions/sesiones_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/idorden.h>
#include <vestrol/inputevt.h>
#include <vestrol/lista.h>
#include <vestrol/menu.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/rcpvent.h>
#include <vestrol/toolkit.h>
#include <vestrol/tree.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>
#include "menus/menu_int.h"

#include <companions/fichconf.h>
#include <companions/msgaviso.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <string>

/* Name of the dialog's holder as a named datum of its component. */
#define i_NOMBRE_DATO "struct sespanel_t *"
/* The Ctrl+G screen dump, in the per-user temporary directory. */
#define i_FICHERO_VOLCADO L"sesion_volcado.bmp"
/* DELAY counts steps of 20 ms; a longer pause is cut by the session's cap. */
static const ubulong i_MS_POR_DELAY = 20;

struct sespanel_t {
    ubixsave_t *ubixsave;
    /* The field serialiser of the session that made the holder: a holder of
     * an ended session is not used by a later one. */
    const ubixsave_t *canal;
    /* From the start mark to the dialog's loop: what the open does by itself
     * (first selections, the open event) happens again on replay and is not
     * recorded. */
    UBBOOL abriendo;
};

/* ---------------------------------------------------------------------------
 * State
 * ------------------------------------------------------------------------- */

/* Whether a panel session records or replays now. */
static UBBOOL i_hay_sesion_de_paneles(void)
{
    switch (sesiones_EstadoSesion()) {
    case SIN_SESION:
        return FALSO;
    case SESION_GRABANDO:
    case SESION_REPRODUCIENDO:
        return ses_sesionPaneles();
    default:
        vst_default_error();
        return FALSO;
    }
}

static UBBOOL i_grabando(void)
{
    return i_hay_sesion_de_paneles() == CIERTO && sesiones_EstadoSesion() == SESION_GRABANDO ? CIERTO : FALSO;
}

static UBBOOL i_reproduciendo(void)
{
    return i_hay_sesion_de_paneles() == CIERTO && sesiones_EstadoSesion() == SESION_REPRODUCIENDO ? CIERTO : FALSO;
}

/* The session ends because the recording no longer matches the interface. */
static void i_termina_por_error_utf8(const char *motivo)
{
    wchar_t *texto = utunicode_UTF8_a_UNICODE(motivo);
    sesiones_termina_por_error(texto != NULL ? texto : L"the recording no longer matches the interface");
    if (texto != NULL)
        widestr_destruye(&texto);
}

static void i_termina_con_id(const char *formato, const Dialogo_t *dialogo)
{
    char *texto = nousar_formatea(formato, dialogo->comp != NULL ? comp_idUnico(dialogo->comp) : "");
    i_termina_por_error_utf8(texto);
    ubixstr_destruye(&texto);
}

/* The dialog whose tree holds comp, or NULL when comp hangs from no dialog. */
static Dialogo_t *i_dialogo_de(Componente_t *comp)
{
    if (comp == NULL)
        return NULL;
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    if (raiz == NULL || raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return NULL;
    return dialogo_getDialogoPadre(comp);
}

/* ---------------------------------------------------------------------------
 * Holder
 * ------------------------------------------------------------------------- */

static void i_destruye_holder(void **dato)
{
    vst_assert_no_null(dato);
    sespanel_t *sesion = (sespanel_t *)*dato;
    if (sesion == NULL)
        return;
    /* A serialiser of its own is released here; the session's own one (a
     * socket session shares its field serialiser) goes with the session. */
    if (sesion->ubixsave != NULL && sesion->ubixsave != sesion->canal)
        ubixsave_libera(&sesion->ubixsave);
    UBIXSPY_FREE(dato, sespanel_t);
}

/* The dialog's holder while its session still runs, else NULL. */
static sespanel_t *i_holder(Dialogo_t *dialogo)
{
    if (dialogo == NULL || dialogo->sesionPanel == NULL || i_hay_sesion_de_paneles() == FALSO)
        return NULL;
    sespanel_t *sesion = dialogo->sesionPanel;
    return sesion->ubixsave != NULL && sesion->canal == sesiones_ubixsave_campos() ? sesion : NULL;
}

/* A write failed: the recording ends. */
static void i_comprueba_escritura(const sespanel_t *sesion)
{
    if (ubixsave_hay_error(sesion->ubixsave) == CIERTO)
        sesiones_termina_por_error(L"the session file cannot be written");
}

static void i_graba_marca(sespanel_t *sesion, unsigned char marca)
{
    ubixsave_graba_uchar(marca, sesion->ubixsave);
    i_comprueba_escritura(sesion);
}

/* The code just read goes back: the next reader gets it again. */
static void i_devuelve_codigo(void)
{
    Sesiones_t *ses = sesiones_objeto();
    if (ses == NULL || sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return;
    vst_assert(ses->numRegistrosLeidos > 0);
    ses->numRegistrosLeidos--;
    ses->codigoDevuelto = CIERTO;
}

/* ---------------------------------------------------------------------------
 * Recording
 * ------------------------------------------------------------------------- */

typedef struct i_evento_t {
    Componente_t *comp;
    ubulong tipo;
    const EventoAccion_t *accion;
    const EventoItSel_t *seleccion;
    const EventoRaton_t *raton;
    const EventoTecla_t *tecla;
    const EventoVentana_t *ventana;
    ubulong y;
    const wchar_t *opcion;
    const escal_t *escala;
    const ArrPuntero *rutaArbol;
} i_evento_t;

/* Whether the payload given was read back from a session. */
static bool i_leido_de_sesion(const i_evento_t *e)
{
    if (e->accion != NULL)
        return evtaccion_getCodigo(e->accion) == 1;
    if (e->seleccion != NULL)
        return evtitsel_getFlag2(e->seleccion) == 1;
    if (e->raton != NULL)
        return evtraton_getFlag(e->raton) == 1;
    if (e->tecla != NULL)
        return evttecla_getFlag(e->tecla) == 1;
    if (e->ventana != NULL)
        return evtvent_getFlag(e->ventana) == 1;
    return false;
}

/* Whether the component is a password field: what the user types there, and
 * the text it holds, never enter a session (a demonstration streams it). */
static bool i_es_password(Componente_t *comp)
{
    return comp != NULL && comp->tipo == IT_EDITTEXT && edittext_getEdit(comp)->esPassword == CIERTO;
}

static void sespanel_graba_evento(Dialogo_t *dialogo, const i_evento_t *e)
{
    if (i_grabando() == FALSO)
        return;
    if (i_es_password(e->comp))
        return;
    int dados = (e->accion != NULL) + (e->seleccion != NULL) + (e->raton != NULL) + (e->tecla != NULL) +
                (e->ventana != NULL);
    if (dados > 1)
        error_interno("asignado == FALSO", VST_LUGAR, __LINE__, 0);
    /* A dialog opened before the session began has no section to write into. */
    sespanel_t *sesion = i_holder(dialogo);
    if (sesion == NULL || sesion->abriendo == CIERTO || i_leido_de_sesion(e))
        return;
    sesevt *evt = sesevt_crea_de_componente(e->comp, e->tipo, e->accion, e->seleccion, e->raton, e->tecla,
                                            e->ventana, 0, e->y, 0., 0., e->opcion, e->escala, e->rutaArbol);
    if (sesevt_componente_localizable(evt, dialogo) == CIERTO) {
        ubixsave_graba_uchar('9', sesion->ubixsave);
        sesevt_graba(evt, sesion->ubixsave);
        i_comprueba_escritura(sesion);
    }
    sesevt_destruye(&evt);
}

static i_evento_t i_evento(Componente_t *comp, ubulong tipo)
{
    i_evento_t e{};
    e.comp = comp;
    e.tipo = tipo;
    return e;
}

/* The path of the tree's selected item, or NULL. */
static ArrPuntero *i_ruta_seleccionado(Componente_t *comp)
{
    if (comp->tipo != IT_TREE)
        return NULL;
    tree_item_t *item = tree_getItemSeleccionado(tree_getTree(comp));
    return item != NULL ? sesevt_ruta_item_arbol(item) : NULL;
}

static void i_destruye_paso(void **paso)
{
    idorden_t *p = (idorden_t *)*paso;
    idorden_destruye(&p);
    *paso = NULL;
}

static void i_libera_ruta(ArrPuntero **ruta)
{
    if (*ruta != NULL)
        arr_nousar_DestruyeEstructuras(ruta, i_destruye_paso);
}

static void sespanel_graba_accion(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    Componente_t *comp = evtaccion_getComponente(evt);
    if (i_grabando() == FALSO || comp->creado == FALSO)
        return;
    i_evento_t e = i_evento(comp, EVT_ACCION);
    e.accion = evt;
    ArrPuntero *ruta = NULL;
    switch (comp->tipo) {
    case IT_EDITTEXT:
    case IT_RTFTEXT:
        e.opcion = comp_getTexto_u(comp);
        break;
    case IT_LISTA: {
        Lista_t *lista = lista_getLista(comp);
        ubulong fila, columna;
        lista_getSeleccion(lista, &fila, &columna);
        if (fila < lista_numFilas(lista) && columna < lista_getNumColumnas(lista))
            e.opcion = lista_getTexto(lista, fila, columna);
        break;
    }
    case IT_TREE:
        ruta = i_ruta_seleccionado(comp);
        e.rutaArbol = ruta;
        break;
    default:
        break;
    }
    sespanel_graba_evento(i_dialogo_de(comp), &e);
    i_libera_ruta(&ruta);
}

static void sespanel_graba_seleccion(EventoItSel_t *evt, void *dato)
{
    (void)dato;
    Componente_t *comp = evtitsel_getComponente(evt);
    if (i_grabando() == FALSO)
        return;
    i_evento_t e = i_evento(comp, EVT_SELECCION);
    e.seleccion = evt;
    ArrPuntero *ruta = i_ruta_seleccionado(comp);
    e.rutaArbol = ruta;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
    i_libera_ruta(&ruta);
}

static void sespanel_graba_raton(EventoRaton_t *evt, void *dato)
{
    (void)dato;
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = evtraton_getComponente(evt);
    i_evento_t e = i_evento(comp, EVT_RATON);
    e.raton = evt;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

static void sespanel_graba_doble_click(EventoItSel_t *evt, void *dato)
{
    (void)dato;
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = evtitsel_getComponente(evt);
    i_evento_t e = i_evento(comp, EVT_LISTA_DBLCLICK);
    e.seleccion = evt;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

static void sespanel_graba_columna(Lista_t *lista, ubulong columna)
{
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = lista_getComp(lista);
    i_evento_t e = i_evento(comp, EVT_LISTA_COLUMNA);
    e.y = columna;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

static void sespanel_graba_ventana(EventoVentana_t *evt, void *dato)
{
    (void)dato;
    if (i_grabando() == FALSO)
        return;
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    if (dialogo == NULL || dialogo->comp == NULL)
        return;
    i_evento_t e = i_evento(dialogo->comp, EVT_VENTANA);
    e.ventana = evt;
    sespanel_graba_evento(dialogo, &e);
}

static void sespanel_graba_expande(EventoItSel_t *evt, void *dato)
{
    (void)dato;
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = evtitsel_getComponente(evt);
    if (comp->tipo != IT_TREE)
        return;
    tree_item_t *item = tree_getItemExpandido(tree_getTree(comp));
    ArrPuntero *ruta = item != NULL ? sesevt_ruta_item_arbol(item) : NULL;
    i_evento_t e = i_evento(comp, EVT_EXPANDE_CONTRAE_RAMA_ARBOL);
    e.seleccion = evt;
    e.rutaArbol = ruta;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
    i_libera_ruta(&ruta);
}

static void sespanel_graba_cambio_edit(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = evtaccion_getComponente(evt);
    i_evento_t e = i_evento(comp, EVT_CAMBIA_EDIT);
    e.accion = evt;
    e.opcion = edittext_getTextoActualEdicion_u(comp);
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

void sespanel_graba_accion_texto(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    if (i_grabando() == FALSO)
        return;
    EventoAccion_t *evt = evtaccion_crea(comp, FALSO);
    i_evento_t e = i_evento(comp, EVT_ACCION);
    e.accion = evt;
    e.opcion = texto;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
    evtaccion_destruye(&evt);
}

void sespanel_cambiaEscala(Componente_t *comp, const escal_t *escala)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(escala);
    if (i_grabando() == FALSO)
        return;
    i_evento_t e = i_evento(comp, EVT_CAMBIAESCALA);
    e.escala = escala;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

void sespanel_graba_evento_tecla(const EventoTecla_t *evt)
{
    vst_assert_no_null(evt);
    if (i_grabando() == FALSO)
        return;
    Componente_t *comp = evttecla_getComponente(evt);
    i_evento_t e = i_evento(comp, EVT_TECLA);
    e.tecla = evt;
    sespanel_graba_evento(i_dialogo_de(comp), &e);
}

/* The Ctrl+G screen dump of the key event's dialog. */
static void i_volcado_pantalla(EventoTecla_t *evt, void *dato)
{
    (void)dato;
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    wchar_t caracter = evttecla_getChar_u(evt);
    if (inputevt_estaPulsadoControl(evttecla_getModificadores(evt)) == FALSO ||
        (caracter != L'g' && caracter != L'G'))
        return;
    Dialogo_t *dialogo = i_dialogo_de(evttecla_getComponente(evt));
    if (dialogo == NULL || dialogo->comp == NULL)
        return;
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(i_FICHERO_VOLCADO);
    if (ruta == NULL)
        return;
    char *nombre = unicode_UNICODE_a_ANSI(ruta);
    widestr_destruye(&ruta);
    if (nombre == NULL)
        return;
    (void)toolkit_graba_volcado_de_pantalla_de_componente(nombre, dialogo->comp);
    ubixstr_destruye(&nombre);
}

/* ---------------------------------------------------------------------------
 * Receivers
 * ------------------------------------------------------------------------- */

void sespanel_instala_receptores_componente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(sespanel_graba_accion, NULL));
    comp_anadeReceptorSeleccion(comp,
                                rcpitsel_creaConDato(sespanel_graba_seleccion, sespanel_graba_seleccion, NULL));
    comp_anadeReceptorRaton(comp, rcpraton_creaConDato(sespanel_graba_raton, sespanel_graba_raton,
                                                       sespanel_graba_raton, sespanel_graba_raton,
                                                       sespanel_graba_raton, sespanel_graba_raton,
                                                       sespanel_graba_raton, sespanel_graba_raton,
                                                       sespanel_graba_raton, sespanel_graba_raton, NULL));
}

void sespanel_instala_receptor_doble_click(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    lista_anadeReceptorDobleClick(lista, rcpitsel_creaConDato(NULL, sespanel_graba_doble_click, NULL));
}

void sespanel_instala_receptor_titulo_columna(Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    lista_anadeReceptorTituloColumna(columna, rcpcolum_crea(sespanel_graba_columna));
}

void sespanel_instala_receptor_cambio_edittext(EditText_t *edit)
{
    vst_assert_no_null(edit);
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    edittext_anadeReceptorCambio(edit, rcpaccion_creaConDato(sespanel_graba_cambio_edit, NULL));
}

void sespanel_instala_receptor_apertura_arbol(tree_t *tree)
{
    vst_assert_no_null(tree);
    if (i_hay_sesion_de_paneles() == FALSO)
        return;
    tree_anadeReceptorApertura(tree, rcpitsel_creaConDato(sespanel_graba_expande, sespanel_graba_expande, NULL));
}

void sespanel_instala_receptores_dialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (i_hay_sesion_de_paneles() == FALSO || dialogo->comp == NULL)
        return;
    comp_anadeReceptorTecla(dialogo->comp, rcptecla_creaConDato(NULL, i_volcado_pantalla, NULL, NULL));
    static const ubulong tipos[] = {EVTVENT_ABIERTA, EVTVENT_CERRADA, EVTVENT_ACTIVADA, EVTVENT_DESACTIVADA,
                                    EVTVENT_MINIMIZADA, EVTVENT_RESTAURADA, EVTVENT_AYUDA};
    for (ubulong tipo : tipos)
        dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(tipo, sespanel_graba_ventana, NULL));
}

/* ---------------------------------------------------------------------------
 * Marks and the replay step
 * ------------------------------------------------------------------------- */

/* One '9' record read against the dialog and replayed. FALSO when the
 * session ended meanwhile. */
static UBBOOL i_reproduce_registro(Dialogo_t *dialogo, sespanel_t *sesion)
{
    char *motivo = NULL;
    sesevt *evt = sesevt_lee(dialogo, sesion->ubixsave, &motivo);
    if (evt == NULL) {
        std::string texto = "a damaged event record (";
        texto += motivo != NULL ? motivo : "";
        texto += ")";
        if (motivo != NULL)
            ubixstr_destruye(&motivo);
        i_termina_por_error_utf8(texto.c_str());
        return FALSO;
    }
    UBBOOL hecho = sesevt_reproduce(evt, dialogo, &motivo);
    sesevt_destruye(&evt);
    if (hecho == FALSO) {
        i_termina_por_error_utf8(motivo != NULL ? motivo : "the recording no longer matches the interface");
        if (motivo != NULL)
            ubixstr_destruye(&motivo);
        return FALSO;
    }
    /* A replayed hand-over leaves this copy recording: the loop goes on. */
    return sesiones_EstadoSesion() != SIN_SESION ? CIERTO : FALSO;
}

/* The next mark of the dialog's section: mouse, scale and window records met
 * first are read and dropped. 'F' when the session ended. */
static unsigned char i_lee_marca(Dialogo_t *dialogo, sespanel_t *sesion)
{
    for (;;) {
        unsigned char codigo = sesiones_lee_uchar(sesion->ubixsave);
        if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
            return 'F';
        if (codigo == 'F') {
            sesiones_termina();
            return 'F';
        }
        if (codigo != '9')
            return codigo;
        char *motivo = NULL;
        sesevt *evt = sesevt_lee(dialogo, sesion->ubixsave, &motivo);
        if (evt == NULL) {
            std::string texto = "a damaged event record (";
            texto += motivo != NULL ? motivo : "";
            texto += ")";
            if (motivo != NULL)
                ubixstr_destruye(&motivo);
            i_termina_por_error_utf8(texto.c_str());
            return 'F';
        }
        UBBOOL descartable = sesevt_reproducible_sin_item(evt);
        if (descartable == FALSO) {
            /* Only the record's path is needed for the report. */
            evt->componente = NULL;
            (void)sesevt_reproduce(evt, dialogo, &motivo);
        }
        sesevt_destruye(&evt);
        if (descartable == FALSO) {
            i_termina_por_error_utf8(motivo != NULL ? motivo : "an event record stands before the dialog's start");
            if (motivo != NULL)
                ubixstr_destruye(&motivo);
            return 'F';
        }
    }
}

/* The close check of a modeless dialog during replay. */
static void i_comprueba_fin_dialogo(EventoVentana_t *evt, void *dato)
{
    (void)dato;
    if (i_reproduciendo() == FALSO)
        return;
    Dialogo_t *dialogo = evtvent_getDialogo(evt);
    sespanel_t *sesion = i_holder(dialogo);
    if (sesion == NULL)
        return;
    unsigned char marca = i_lee_marca(dialogo, sesion);
    if (marca == 'F')
        return;
    if (marca != SESPANEL_MARCA_FIN) {
        i_termina_por_error_utf8("(SESIONES) Error en la sesion, mensaje no esperado.");
        return;
    }
    /* Counted down as on recording, so the count balances for modeless dialogs too. */
    sesiones_resta_dialogo();
}

void sespanel_comienza_dialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    if (i_hay_sesion_de_paneles() == FALSO) {
        dialogo->sesionPanel = NULL;
        return;
    }
    /* A dialog opened again keeps one holder; its new section starts here. */
    if (dialogo->sesionPanel == NULL) {
        sespanel_t *sesion = UBIXSPY_CALLOC(1, sespanel_t);
        sesion->ubixsave = sesiones_registra_ubixsave_bin();
        sesion->canal = sesiones_ubixsave_campos();
        dialogo->sesionPanel = sesion;
        if (dialogo->modal == FALSO)
            dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_CERRADA, i_comprueba_fin_dialogo, NULL));
        comp_destruyeDato(dialogo->comp, i_NOMBRE_DATO, sesion, i_destruye_holder);
    }
    sespanel_t *sesion = i_holder(dialogo);
    if (sesion == NULL)
        return;
    sesion->abriendo = CIERTO;
    sesiones_suma_dialogo();
    if (sesiones_EstadoSesion() == SESION_GRABANDO) {
        i_graba_marca(sesion, MARCA_PANEL);
        return;
    }
    unsigned char marca = i_lee_marca(dialogo, sesion);
    if (marca == 'F')
        return;
    if (marca != MARCA_PANEL)
        i_termina_con_id("(SESIONES) Error en la sesion, al comenzar el dialogo (%s).", dialogo);
}

UBBOOL sespanel_dirige_bucle(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->modal == CIERTO && i_holder((Dialogo_t *)dialogo) != NULL ? CIERTO : FALSO;
}

/* Pumps the messages waiting in the thread's queue. */
static void i_bombea_mensajes(void)
{
#ifdef _WIN32
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
#endif
}

/* DELAY in steps of 20 ms; digits only. Anything else is refused once with a
 * notice and means no delay. */
static ubulong i_delay_ms(void)
{
    static bool s_avisado = false;
    char *valor = env_dame_valor("DELAY");
    if (valor == NULL)
        return 0;
    ubulong pasos = 0;
    bool bueno = valor[0] != '\0';
    for (const char *c = valor; *c != '\0' && bueno; c++) {
        if (*c < '0' || *c > '9' || pasos > 100000000u)
            bueno = false;
        else
            pasos = pasos * 10 + (ubulong)(*c - '0');
    }
    ubixstr_destruye(&valor);
    if (!bueno) {
        if (!s_avisado)
            msg_guarda_aviso_u(L"Session: DELAY is not a decimal number of 20 ms steps; replay goes on without it");
        s_avisado = true;
        return 0;
    }
    ubulong maximo = SESIONES_PAUSA_MAXIMA_MS / i_MS_POR_DELAY;
    return (pasos > maximo ? maximo : pasos) * i_MS_POR_DELAY;
}

static void i_pausa(void)
{
    sesiones_notifica(2);
    i_bombea_mensajes();
    ubulong ms = i_delay_ms();
    if (ms > 0) {
        sesiones_espera_ms((ublong)ms);
        i_bombea_mensajes();
    }
    sesiones_notifica(3);
}

/* One replay step of a modal dialog: CIERTO while its loop goes on. */
static UBBOOL i_reproduce_paso(Dialogo_t *dialogo, sespanel_t *sesion)
{
    unsigned char codigo = sesiones_lee_uchar(sesion->ubixsave);
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return FALSO;
    switch (codigo) {
    case '9':
        return i_reproduce_registro(dialogo, sesion);
    case MARCA_PANEL:
        i_termina_con_id("(SESIONES) Se esperaba abrir un dialogo desde dialogo (%s) que no se abri\xc3\xb3", dialogo);
        return FALSO;
    case SESPANEL_MARCA_FIN:
        sesiones_resta_dialogo();
        return FALSO;
    case 'F':
        sesiones_termina();
        return FALSO;
    default:
        i_termina_por_error_utf8("(SESIONES) Error en la sesion, mensaje no esperado.");
        return FALSO;
    }
}

void sespanel_bucle_dialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    /* Called at the end of every open: the dialog is open now. */
    if (dialogo->sesionPanel != NULL)
        dialogo->sesionPanel->abriendo = FALSO;
    if (sespanel_dirige_bucle(dialogo) == FALSO)
        return;
    Componente_t *comp = dialogo->comp;
    for (;;) {
        /* A replayed event closes the dialog; its end mark comes next. */
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
        if (dialogo->abierto == FALSO && sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
            return;
        sespanel_t *sesion = i_holder(dialogo);
        if (sesion == NULL)
            break;
        UBBOOL sigue;
        switch (sesiones_EstadoSesion()) {
        case SESION_GRABANDO:
            sigue = dialogo_procesa_mensaje(dialogo);
            if (sigue == CIERTO && vestrol_esta_vivo(comp) == CIERTO && sesiones_hay_que_cambiar_el_modo() == 1)
                sespanel_toma_control(dialogo);
            break;
        case SESION_REPRODUCIENDO:
            i_pausa();
            sigue = i_reproduce_paso(dialogo, sesion);
            break;
        default:
            vst_default_error();
            return;
        }
        if (sigue == FALSO) {
            if (sesiones_EstadoSesion() == SIN_SESION)
                break;
            return;
        }
    }
    /* The session ended inside the loop: the dialog goes on natively. */
    while (vestrol_esta_vivo(comp) == CIERTO && dialogo->abierto == CIERTO)
        if (dialogo_procesa_mensaje(dialogo) == FALSO)
            return;
}

void sespanel_toma_control(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (i_grabando() == FALSO)
        return;
    i_evento_t e = i_evento(dialogo->comp, EVT_TOMAR_CONTROL);
    sespanel_graba_evento(dialogo, &e);
    /* A failed write of the record ended the session: nothing to hand over. */
    if (i_grabando() == FALSO)
        return;
    sesiones_cambia_modo();
}

void sespanel_termina_dialogo(sespanel_t **sesion)
{
    vst_assert_no_null(sesion);
    if (i_grabando() == FALSO || *sesion == NULL || (*sesion)->ubixsave == NULL)
        return;
    i_graba_marca(*sesion, SESPANEL_MARCA_FIN);
    sesiones_resta_dialogo();
}

UBBOOL sespanel_sesion_invisible(void)
{
    if (i_reproduciendo() == FALSO)
        return FALSO;
    return env_esta_definido("SESION_INVISIBLE");
}

/* ---------------------------------------------------------------------------
 * Menus
 * ------------------------------------------------------------------------- */

void sespanel_procesa_evento_menu(Dialogo_t *dialogo, Menu_t *menu)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(menu);
    sespanel_t *sesion = i_holder(dialogo);
    if (sesion == NULL)
        return;
    if (sesiones_EstadoSesion() == SESION_GRABANDO) {
        /* The controller asked for the other copy: the menu folds before the hand-over. */
        if (sesiones_hay_que_cambiar_el_modo() == 1) {
            menu_pliega(menu);
            menu_notificaMenuPlegado(menu, FALSO);
            sespanel_toma_control(dialogo);
            return;
        }
        /* The pointer over a submenu is recorded through the menu's mouse receiver. */
        POINT punto;
        if (GetCursorPos(&punto) == FALSE)
            return;
        ubulong nivel = menu_getNivel(menu);
        if (nivel > 1 && menu_raton_esta_sobre_menu(menu, punto.x, punto.y) == CIERTO) {
            Componente_t *comp = menu_getComp(menu);
            InputEvt_t *modificadores = inputevt_crea(FALSO, FALSO, FALSO);
            EventoRaton_t *evt = evtraton_crea(comp, 6, 0, punto.x, punto.y, 0, modificadores, FALSO);
            inputevt_destruye(&modificadores);
            comp_procesaEventoDeRaton(comp, &evt, comp);
            if (evt != NULL)
                evtraton_destruye(&evt);
        }
        return;
    }
    i_pausa();
    unsigned char codigo = sesiones_lee_uchar(sesion->ubixsave);
    if (sesiones_EstadoSesion() != SESION_REPRODUCIENDO)
        return;
    if (codigo == '9')
        (void)i_reproduce_registro(dialogo, sesion);
    else
        /* Every other code belongs to the dialog's loop ('F' included). */
        i_devuelve_codigo();
#ifdef _WIN32
    mouse_event(MOUSEEVENTF_MOVE, 1, 1, 0, 0);
#endif
}
