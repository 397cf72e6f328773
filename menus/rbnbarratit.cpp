/* The ribbon title bar: its record, the panel tree built with the dialog's
 * window, its colours and its caption buttons.
 *
 * Invariants:
 * - The record lives from the dialog's creation to its destruction; the panel
 *   fields are empty until barratit_ribbon_asocia_dialogo builds the tree
 *   (once) and then point into the dialog's component tree, which owns them.
 * - Layer N is child N of every layer container: a layer without a panel of a
 *   kind that another layer has gets an empty transparent panel there.
 * - The caption buttons' nodes are released with their panels. Every
 *   receiver and callback owns a small block naming the dialog, and reaches
 *   the bar through the dialog, which holds it for its whole life. */
#define VST_LUGAR "rbnbarratit (VESTROL.DLL)"
#include "menus/rbnbarratit.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "dialogs/dialogo_int.h"

#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtvent.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpvent.h>
#include <vestrol/rbnpnmovil.h>
#include <vestrol/sttext.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/teclarap.h>
#include <companions/ubixspy.h>

// The values index botones[] in the record and the ids table in i_id_boton, so a new kind goes
// before i_NUM_BOTONES and needs an entry in that table. It also needs a case in i_base_icono and
// in i_accion_boton, because both raise an error on an unknown kind.
enum {
    i_BOTON_MINIMIZAR = 0,
    i_BOTON_MAXIMIZAR = 1,
    i_BOTON_CERRAR = 2,
    i_BOTON_MANUAL = 3,
    i_BOTON_AYUDA = 4,
    i_BOTON_MDI_ANTERIOR = 5,
    i_BOTON_MDI_SIGUIENTE = 6,
    i_NUM_BOTONES = 7
};

/* Extra native style flags the native layer gives meaning to. */
static const ubulong i_ESTILO_BARRA = 1;
// Set on each caption button and on the dialog icon, while i_ESTILO_BARRA goes to the title bar
// and everything inside it.
static const ubulong i_ESTILO_BOTON = 8;

// One layer as handed to barratit_ribbon_append_panel. Any of the three may be NULL, and
// i_construye_capas fills the gap if another layer has that kind. The record owns this block but
// not the panels it points to.
struct datos_capa_ribbon {
    Panel_t *panel_boton_principal;
    Panel_t *panel_botones_izquierda;
    Panel_t *panel_solapas;
};
// dato24_destruye frees these blocks by the size 3 * sizeof(void *), which is 24 bytes with 8-byte
// pointers. A fourth field would make the freed size differ from the allocated one, and this check
// stops the build first.
static_assert(sizeof(datos_capa_ribbon) == 3 * sizeof(void *), "a layer is three pointer-sized words");

/* The data of a receiver (a block of its own, freed with the receiver). */
struct i_dato_t {
    Dialogo_t *dialogo;
    ubulong tipo;      /* caption button kind */
    ArbolMenu_t *nodo; /* the button's node, owned by its panel */
};

// Receivers that are not caption buttons pass tipo 0 and nodo NULL. That 0 equals
// i_BOTON_MINIMIZAR but has no effect there, since only i_accion_boton reads tipo.
static i_dato_t *i_dato(Dialogo_t *dialogo, ubulong tipo, ArbolMenu_t *nodo)
{
    i_dato_t *dato = UBIXSPY_MALLOC(i_dato_t);
    dato->dialogo = dialogo;
    dato->tipo = tipo;
    dato->nodo = nodo;
    return dato;
}

// Turns a receiver's block into the bar by way of the dialog. The dialog must still have its bar
// when the event arrives, otherwise the last assert fires.
static barratit_ribbon *i_barra(void *dato)
{
    i_dato_t *d = static_cast<i_dato_t *>(dato);
    vst_assert_no_null(d);
    vst_assert_no_null(d->dialogo);
    vst_assert_no_null(d->dialogo->barraTituloRibbon);
    return d->dialogo->barraTituloRibbon;
}

// The setters and barratit_ribbon_append_panel fill the input fields before building. i_construye
// then reads them and fills the container, title and button fields, where NULL means that the bar
// has no such part.
struct barratit_ribbon {
    Dialogo_t *dialogo;
    ArrPuntero *capas; /* datos_capa_ribbon*, owned */
    ubulong capa_actual;
    Panel_t *panel_capas_boton_principal;
    Panel_t *panel_horiz_botones_izquierda;
    Panel_t *panel_capas_botones_solapas;
    Panel_t *panel_comun_opcional_arriba_derecha;
    Panel_t *panel_header_opcional;
    Panel_t *panel_barra;
    Componente_t *titulo;
    ArbolMenu_t *boton_maximizar;
    ArbolMenu_t *boton_mdi_anterior;
    ArbolMenu_t *boton_mdi_siguiente;

    /* Beside the fields above. */
    ArbolMenu_t *botones[i_NUM_BOTONES]; /* by kind, NULL: no button of that kind; owned by their panels */
    // Set just before the tree is built, so that a second build trips the assert in
    // barratit_ribbon_asocia_dialogo.
    UBBOOL construida;
};

// This cast and the one in i_consume_evento hold for the event type of rbnpnmovil, the default
// drag handle. A replacement handle that sends another event type must install its own pair of
// functions along with it.
static UBBOOL i_evento_consumido(const void *evento)
{
    vst_assert_no_null(evento);
    return static_cast<const rbnpnmovil_evento_t *>(evento)->consumido;
}

static void i_consume_evento(void *evento)
{
    vst_assert_no_null(evento);
    static_cast<rbnpnmovil_evento_t *>(evento)->consumido = CIERTO;
}

/* The drag handle is the library's own; the MDI frame installs its part. */
static barratit_ribbon_ganchos_t s_ganchos = { rbnpnmovil_asocia_comp_dialogo_movil, i_evento_consumido,
                                               i_consume_evento, NULL, NULL, NULL };

// Pairs with barratit_ribbon_repone_ganchos: copy the hooks, install others, then put the copy
// back. There is one s_ganchos for all bars, so a change affects bars that are already built too.
void barratit_ribbon_ganchos_actuales(barratit_ribbon_ganchos_t *copia)
{
    vst_assert_no_null(copia);
    *copia = s_ganchos;
}

// Overwrites the whole table, NULL entries included, whereas barratit_ribbon_instala_ganchos keeps
// the current hook wherever the new one is NULL. Callers in this code therefore test each hook
// before using it.
void barratit_ribbon_repone_ganchos(const barratit_ribbon_ganchos_t *ganchos)
{
    vst_assert_no_null(ganchos);
    s_ganchos = *ganchos;
}

// Merges hooks field by field. For example, a table that sets only ventana_anterior and
// ventana_siguiente leaves the drag handle and its event functions as they were. A hook cannot be
// removed this way, only replaced.
void barratit_ribbon_instala_ganchos(const barratit_ribbon_ganchos_t *ganchos)
{
    vst_assert_no_null(ganchos);
#define i_COPIA(campo)                                                                                             \
    if (ganchos->campo != NULL)                                                                                    \
    s_ganchos.campo = ganchos->campo
    i_COPIA(asocia_asa_dialogo);
    i_COPIA(evento_consumido);
    i_COPIA(consume_evento);
    i_COPIA(ventana_anterior);
    i_COPIA(ventana_siguiente);
    i_COPIA(cierra_ventana);
#undef i_COPIA
}

// The block must have been allocated with exactly three pointer-sized words, because the allocator
// is told that size when freeing. Neither the pointer nor what it points to may be NULL.
void dato24_destruye(void **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    ubixspy_nousar_free_pp(dato, 3 * sizeof(void *));
}

/* ---- Record ---- */

barratit_ribbon *barratit_ribbon_crea(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // Every field is given its value by hand below, so a field added to the record needs its own
    // line here.
    barratit_ribbon *barra = UBIXSPY_MALLOC(barratit_ribbon);
    barra->dialogo = dialogo;
    barra->capas = arr_CreaPunteroConTipo(0, datos_capa_ribbon);
    barra->capa_actual = 0;
    barra->panel_capas_boton_principal = NULL;
    barra->panel_horiz_botones_izquierda = NULL;
    barra->panel_capas_botones_solapas = NULL;
    barra->panel_comun_opcional_arriba_derecha = NULL;
    barra->panel_header_opcional = NULL;
    barra->panel_barra = NULL;
    barra->titulo = NULL;
    barra->boton_maximizar = NULL;
    barra->boton_mdi_anterior = NULL;
    barra->boton_mdi_siguiente = NULL;
    for (ubulong i = 0; i < i_NUM_BOTONES; i++)
        barra->botones[i] = NULL;
    barra->construida = FALSO;
    return barra;
}

static void i_destruye_capa(void **capa)
{
    dato24_destruye(capa);
}

// Accepts a bar that is already NULL, but not a NULL address. It frees the layer blocks and the
// record, and leaves the panels to the component tree.
void barratit_ribbon_destruye(barratit_ribbon **barra)
{
    vst_assert_no_null(barra);
    if (*barra == NULL)
        return;
    arr_nousar_DestruyeEstructuras(&(*barra)->capas, i_destruye_capa);
    UBIXSPY_FREE(barra, barratit_ribbon);
}

// The order of calls gives the layer number: the first call makes layer 0. Layers must be added
// before the bar is built, since i_construye_capas walks the array only once and a later layer
// would get no child in the containers.
void barratit_ribbon_append_panel(barratit_ribbon *barra, void *panel_boton_principal, void *panel_botones_izquierda,
                                  void *panel_solapas)
{
    vst_assert_no_null(barra);
    datos_capa_ribbon *capa = UBIXSPY_MALLOC(datos_capa_ribbon);
    capa->panel_boton_principal = static_cast<Panel_t *>(panel_boton_principal);
    capa->panel_botones_izquierda = static_cast<Panel_t *>(panel_botones_izquierda);
    capa->panel_solapas = static_cast<Panel_t *>(panel_solapas);
    arr_AppendPunteroConTipo(barra->capas, capa, datos_capa_ribbon);
}

// Can be given once, and before building, because only i_construye reads it. It ends up to the
// right of the title, inside the area that acts as drag handle.
void barratit_ribbon_set_panel_comun_opcional_arriba_derecha(struct barratit_ribbon *barratit_ribbon, Panel_t *panel)
{
    vst_assert_no_null(barratit_ribbon);
    vst_assert(barratit_ribbon->panel_comun_opcional_arriba_derecha == NULL);
    barratit_ribbon->panel_comun_opcional_arriba_derecha = panel;
}

// Takes the place of the whole title panel. No title text is then created, so
// barratit_ribbon_titulo keeps returning NULL and the small dialog icon is not shown.
void barratit_ribbon_set_panel_header_opcional(struct barratit_ribbon *barratit_ribbon, Panel_t *panel)
{
    vst_assert_no_null(barratit_ribbon);
    vst_assert(barratit_ribbon->panel_header_opcional == NULL);
    barratit_ribbon->panel_header_opcional = panel;
}

Panel_t *barratit_ribbon_panel_barra(const barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    return barra->panel_barra;
}

Componente_t *barratit_ribbon_titulo(const barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    return barra->titulo;
}

// Returns NULL for a kind the dialog did not get, and for every kind before the bar is built. A
// tipo of 7 or more trips the assert.
ArbolMenu_t *barratit_ribbon_boton(const barratit_ribbon *barra, ubulong tipo)
{
    vst_assert_no_null(barra);
    vst_assert(tipo < i_NUM_BOTONES);
    return barra->botones[tipo];
}

/* ---- Colours ---- */

static UBBOOL i_padre_real(const Dialogo_t *dialogo)
{
    // A fictitious parent counts as none, so a dialog under one gets the colours and the minimize
    // button of a root dialog.
    return dialogo->dialogoPadre != NULL && dialogo->dialogoPadre->ficticio == FALSO ? CIERTO : FALSO;
}

static UBBOOL i_es_mdi(const Dialogo_t *dialogo)
{
    return dialogo->tipo_dialogo == DIALOGO_TIPO_MDI ? CIERTO : FALSO;
}

/* Theme colour ids of the bar: background and title text. */
static void i_colores(const Dialogo_t *dialogo, UBBOOL activo, ubulong *fondo, ubulong *texto)
{
    // The MDI test comes first, so an MDI dialog takes 108 to 110 even when it also has a real
    // parent. Only here does activo matter: 108 when active, 109 when not. Other dialogs keep the
    // same background in both states.
    if (i_es_mdi(dialogo) == CIERTO) {
        *fondo = activo == CIERTO ? 108 : 109;
        *texto = 110;
    } else if (i_padre_real(dialogo) == CIERTO) {
        // Picks out non-modal child dialogs with tipoBorde 0 or 1 and a thin title bar. Other
        // child dialogs, such as a modal one, take 106 and 107.
        if (dialogo->modal == FALSO && dialogo->tipoBorde <= 1 && dialogo->conBarraTitulo == CIERTO &&
            dialogo->barraTituloFina == CIERTO) {
            *fondo = 111;
            *texto = 112;
        } else {
            *fondo = 106;
            *texto = 107;
        }
    } else {
        *fondo = 104;
        *texto = 105;
    }
}

// Tells whether a visible and enabled child dialog of the listed types exists. It lets i_pinta
// keep the active look when the focus has merely moved to such a child.
static UBBOOL i_hijo_encima_visible(const Dialogo_t *dialogo)
{
    if (dialogo->dialogosHijos == NULL)
        return FALSO;
    ubulong n = arr_NumElemsPuntero(dialogo->dialogosHijos);
    for (ubulong i = 0; i < n; i++) {
        const Dialogo_t *hijo = arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t);
        if (hijo == NULL || hijo->comp == NULL)
            continue;
        // A range test over the enum, so it depends on the order in which the dialog types are
        // declared: a type inserted between these two would be included.
        if (hijo->tipo_dialogo < DIALOGO_TIPO_MDI || hijo->tipo_dialogo > DIALOGO_TIPO_DESPLEGABLE)
            continue;
        if (comp_esVisible(hijo->comp) == CIERTO && comp_estaActivo(hijo->comp) == CIERTO)
            return CIERTO;
    }
    return FALSO;
}

static void i_pinta(barratit_ribbon *barra, UBBOOL activo)
{
    Dialogo_t *dialogo = barra->dialogo;
    // Recorded before the early returns, so the dialog's state stays right even when the bar is
    // not built yet or keeps its colour because of a child window.
    dialogo->activo = activo;
    if (barra->panel_barra == NULL)
        return;
    if (activo == FALSO && i_hijo_encima_visible(dialogo) == CIERTO)
        return;
    ubulong fondo, texto;
    // Only the background is applied. The text colour does not depend on activo, and
    // i_panel_titulo sets it when it creates the title.
    i_colores(dialogo, activo, &fondo, &texto);
    comp_setColorFondo(panel_getComp(barra->panel_barra), pnpaleta_color_rgbe_tema_fondo(fondo));
}

void barratit_ribbon_redibuja(barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    vst_assert_no_null(barra->dialogo);
    if (barra->dialogo->conBarraTitulo == CIERTO)
        i_pinta(barra, CIERTO);
}

static void i_activada(EventoVentana_t *evt, void *dato)
{
    (void)evt;
    i_pinta(i_barra(dato), CIERTO);
}

static void i_desactivada(EventoVentana_t *evt, void *dato)
{
    (void)evt;
    i_pinta(i_barra(dato), FALSO);
}

/* ---- Caption buttons ---- */

static UBBOOL i_oscuro(void)
{
    // Judged on colour 104 whatever the kind of dialog, so under a given theme every bar asks for
    // its icons with the same flag.
    return pnpaleta_es_color_rgb_fondo_oscuro(pnpaleta_color_rgbe_tema_fondo(104));
}

// The name is that of the action the button offers: a maximized dialog gets "res" and a normal one
// "max". A NULL dialog also gives "res", which i_crea_boton uses while the buttons are being made.
// Other kinds ignore the dialog.
static const char *i_base_icono(ubulong tipo, const Dialogo_t *dialogo)
{
    switch (tipo) {
    case i_BOTON_MINIMIZAR:
        return "min";
    case i_BOTON_MAXIMIZAR:
        return dialogo == NULL || dialogo_estaMaximizado(dialogo) == CIERTO ? "res" : "max";
    case i_BOTON_CERRAR:
        return "asp";
    case i_BOTON_MANUAL:
        return "man";
    case i_BOTON_AYUDA:
        return "ayu";
    case i_BOTON_MDI_ANTERIOR:
        return "ant";
    case i_BOTON_MDI_SIGUIENTE:
        return "sig";
    default:
        vst_default_error();
        return NULL;
    }
}

static const char *i_id_boton(ubulong tipo)
{
    static const char *const ids[i_NUM_BOTONES] = { "dlg_min",  "dlg_max",     "dlg_close",  "dlg_man",
                                                    "dlg_help", "dlg_mdi_ant", "dlg_mdi_sig" };
    vst_assert(tipo < i_NUM_BOTONES);
    return ids[tipo];
}

// Valid only for a dialog placed directly in an MDI frame. It returns the frame's own record,
// which the window hooks receive as an untyped pointer.
static void *i_mdiframe(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo->comp);
    vst_assert_no_null(dialogo->comp->padre);
    vst_assert(dialogo->comp->padre->tipo == IT_MDIFRAME);
    return dialogo->comp->padre->item;
}

static void i_maximiza_o_restaura(Dialogo_t *dialogo)
{
    if (dialogo_estaMaximizado(dialogo) == CIERTO)
        dialogo_restauraDialogo(dialogo);
    else
        dialogo_maximizaDialogo(dialogo);
}

static void i_accion_boton(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    i_dato_t *boton = static_cast<i_dato_t *>(dato);
    vst_assert_no_null(boton);
    Dialogo_t *dialogo = boton->dialogo;
    // The node is released from its pressed state before the action runs. After the action nothing
    // here touches the node, the dialog or the block again, so an action may close the dialog.
    if (boton->nodo != NULL)
        arbmenu_setPulsado(boton->nodo, FALSO);
    switch (boton->tipo) {
    case i_BOTON_MINIMIZAR:
        dialogo_minimizaDialogo(dialogo);
        break;
    case i_BOTON_MAXIMIZAR:
        i_maximiza_o_restaura(dialogo);
        break;
    case i_BOTON_CERRAR:
        // An MDI window is closed by its frame through the hook, and without that hook the click
        // does nothing. Any other dialog goes through its normal closing process.
        if (i_es_mdi(dialogo) == CIERTO) {
            void *mdi = i_mdiframe(dialogo);
            if (s_ganchos.cierra_ventana != NULL)
                s_ganchos.cierra_ventana(mdi, dialogo);
        } else
            dialogo_procesaCierre(dialogo);
        break;
    case i_BOTON_MANUAL:
        dialogo_notifica_manual(dialogo);
        break;
    case i_BOTON_AYUDA:
        dialogo_notifica_ayuda(dialogo);
        break;
    case i_BOTON_MDI_ANTERIOR: {
        void *mdi = i_mdiframe(dialogo);
        if (s_ganchos.ventana_anterior != NULL)
            s_ganchos.ventana_anterior(mdi);
        break;
    }
    case i_BOTON_MDI_SIGUIENTE: {
        void *mdi = i_mdiframe(dialogo);
        if (s_ganchos.ventana_siguiente != NULL)
            s_ganchos.ventana_siguiente(mdi);
        break;
    }
    default:
        vst_default_error();
    }
}

// Creates the node and its button panel and records the node in botones[tipo]. Each kind is made
// at most once per bar, since a second one would overwrite that entry.
static Panel_t *i_crea_boton(barratit_ribbon *barra, ubulong tipo)
{
    Dialogo_t *dialogo = barra->dialogo;
    teclarap_t *tecla = NULL;
    /* Control+Shift+Tab goes back, Control+Tab forward. */
    if (tipo == i_BOTON_MDI_ANTERIOR)
        tecla = teclarap_crea(9, CIERTO, FALSO, CIERTO);
    else if (tipo == i_BOTON_MDI_SIGUIENTE)
        tecla = teclarap_crea(9, CIERTO, FALSO, FALSO);
    /* Built with the restore glyph; the first size update corrects it. */
    Imagen_t *icono = barratit_ribbon_carga_icono(i_base_icono(tipo, NULL), i_oscuro());
    ArbolMenu_t *nodo = arbmenu_creaOpcionConVisibilidad_u(i_id_boton(tipo), L"", NULL, &tecla, NULL, icono, NULL,
                                                           FALSO, NULL, NULL);
    barra->botones[tipo] = nodo;
    UBBOOL cerrar = tipo == i_BOTON_CERRAR ? CIERTO : FALSO;
    ubulong aspecto;
    // Chooses among four looks. A normal bar uses 30, or 31 for the close button; an MDI or thin
    // bar uses 32, or 33 for close. For example, the close button of a dialog with barraTituloFina
    // CIERTO gets 33.
    if (i_es_mdi(dialogo) == FALSO && dialogo->barraTituloFina == FALSO)
        aspecto = cerrar == CIERTO ? 31 : 30;
    else
        aspecto = cerrar == CIERTO ? 33 : 32;
    ReceptorAccion_t *receptor = rcpaccion_creaConDato(i_accion_boton, i_dato(dialogo, tipo, nodo));
    TbBoton_t *tbboton = NULL;
    Panel_t *panel = toolbar_panel_boton_para_sistema_ribbon(nodo, FALSO, 0, FALSO, aspecto, receptor, FALSO, FALSO,
                                                             NULL, CIERTO, &tbboton);
    vst_assert_no_null(tbboton);
    comp_set_estilo_adicional(tbboton_getComp(tbboton), i_ESTILO_BOTON);
    panel_alinearPegado(panel, ALINEAR_FILAS_REPARTIDAS);
    panel_alinearPegado(panel, ALINEAR_COLUMNAS_REPARTIDAS);
    return panel;
}

static void i_pon_icono_maximizar(barratit_ribbon *barra)
{
    if (barra->boton_maximizar == NULL)
        return;
    arbmenu_setIcono(barra->boton_maximizar,
                     barratit_ribbon_carga_icono(i_base_icono(i_BOTON_MAXIMIZAR, barra->dialogo), i_oscuro()));
}

// Runs on each size change of the dialog, which is how the maximize icon follows the state however
// it changed: button, double click or code. The two MDI buttons are shown only while the window is
// maximized.
static void i_dimension(EventoComp_t *evt, void *dato)
{
    (void)evt;
    barratit_ribbon *barra = i_barra(dato);
    i_pon_icono_maximizar(barra);
    UBBOOL maximizado = dialogo_estaMaximizado(barra->dialogo);
    if (barra->boton_mdi_anterior != NULL)
        arbmenu_setVisible(barra->boton_mdi_anterior, maximizado);
    if (barra->boton_mdi_siguiente != NULL)
        arbmenu_setVisible(barra->boton_mdi_siguiente, maximizado);
}

// The order of the calls is the order on screen, left to right. A root dialog that is resizable,
// can be closed and has no manual gets minimize, maximize and close; an MDI window gets previous
// and next in front of those its flags allow.
static Panel_t *i_panel_botones(barratit_ribbon *barra)
{
    Dialogo_t *dialogo = barra->dialogo;
    Panel_t *panel = panel_creaConDisposicion("dlg_bot", dispcaja_creaCajaHorizontal());
    if (i_es_mdi(dialogo) == FALSO) {
        UBBOOL manual, elementos;
        dialogo_hay_ayuda(dialogo, &manual, &elementos);
        if (manual == CIERTO)
            panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_MANUAL));
        // The help button needs a real parent, an aspect other than ribbon and help elements to
        // show. The manual button depends only on the dialog having a manual.
        if (i_padre_real(dialogo) == CIERTO && pnpaleta_con_aspecto_ribbon() == FALSO && elementos == CIERTO)
            panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_AYUDA));
    } else {
        panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_MDI_ANTERIOR));
        panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_MDI_SIGUIENTE));
        barra->boton_mdi_anterior = barra->botones[i_BOTON_MDI_ANTERIOR];
        barra->boton_mdi_siguiente = barra->botones[i_BOTON_MDI_SIGUIENTE];
    }
    // A root dialog can be minimized whatever its iconizable flag says; with a real parent the
    // flag decides.
    if (i_padre_real(dialogo) == FALSO || dialogo->iconizable == CIERTO)
        panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_MINIMIZAR));
    if (dialogo->redimensionable == CIERTO) {
        panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_MAXIMIZAR));
        barra->boton_maximizar = barra->botones[i_BOTON_MAXIMIZAR];
    }
    if (dialogo->permiteCerrarConAspa == CIERTO)
        panel_anadePanel(panel, i_crea_boton(barra, i_BOTON_CERRAR));
    panel_alinearPegado(panel, ALINEAR_COLUMNAS_REPARTIDAS);
    panel_alinearPegado(panel, ALINEAR_FILAS_REPARTIDAS);
    return panel;
}

/* ---- The title as drag handle ---- */

static void i_moviendo(void *bloque, void *evento)
{
    Dialogo_t *dialogo = static_cast<i_dato_t *>(bloque)->dialogo;
    if (dialogo->callback_moviendo_barra_titulo_ribbon != NULL)
        callback_nousar_lanza_void_dato(dialogo->callback_moviendo_barra_titulo_ribbon, evento);
}

static void i_soltado(void *bloque, void *evento)
{
    Dialogo_t *dialogo = static_cast<i_dato_t *>(bloque)->dialogo;
    if (dialogo->callback_soltado_barra_titulo_ribbon != NULL)
        callback_nousar_lanza_void_dato(dialogo->callback_soltado_barra_titulo_ribbon, evento);
}

// The dialog's own callback runs first and may mark the event as consumed, which prevents the
// default action. Otherwise a resizable dialog is maximized or restored, and the event is then
// marked so that later handlers can tell. With no evento_consumido hook the event counts as not
// consumed.
static void i_doble_click(void *bloque, void *evento)
{
    Dialogo_t *dialogo = static_cast<i_dato_t *>(bloque)->dialogo;
    if (dialogo->callback_doble_click_barra_titulo_ribbon != NULL)
        callback_nousar_lanza_void_dato(dialogo->callback_doble_click_barra_titulo_ribbon, evento);
    UBBOOL consumido = s_ganchos.evento_consumido != NULL ? s_ganchos.evento_consumido(evento) : FALSO;
    if (consumido == FALSO && dialogo->redimensionable == CIERTO) {
        i_maximiza_o_restaura(dialogo);
        if (s_ganchos.consume_evento != NULL)
            s_ganchos.consume_evento(evento);
    }
}

// Makes a new block on each call, because each callback owns its own. The three handlers read only
// the dialog from it.
static callback_t *i_callback(barratit_ribbon *barra, void (*funcion)(void *, void *))
{
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(funcion), i_dato(barra->dialogo, 0, NULL));
}

/* ---- Layers ---- */

static Panel_t *i_panel_de_capa(const datos_capa_ribbon *capa, int clase)
{
    switch (clase) {
    case 0:
        return capa->panel_boton_principal;
    case 1:
        return capa->panel_botones_izquierda;
    default:
        return capa->panel_solapas;
    }
}

// Works in two passes: the first finds which kinds of panel occur in any layer, the second creates
// those containers and adds one child per layer. With layer 0 having only tabs and layer 1 only a
// main button, hay is true, false, true; both containers get two children, one of them empty, and
// no left container is made.
static void i_construye_capas(barratit_ribbon *barra)
{
    ubulong n = arr_NumElemsPuntero(barra->capas);
    bool hay[3] = { false, false, false };
    for (ubulong i = 0; i < n; i++) {
        const datos_capa_ribbon *capa = arr_GetPunteroConTipo(barra->capas, i, datos_capa_ribbon);
        vst_assert_no_null(capa);
        for (int clase = 0; clase < 3; clase++)
            if (i_panel_de_capa(capa, clase) != NULL)
                hay[clase] = true;
    }
    Panel_t **contenedores[3] = { &barra->panel_capas_boton_principal, &barra->panel_horiz_botones_izquierda,
                                  &barra->panel_capas_botones_solapas };
    for (ubulong i = 0; i < n; i++) {
        const datos_capa_ribbon *capa = arr_GetPunteroConTipo(barra->capas, i, datos_capa_ribbon);
        for (int clase = 0; clase < 3; clase++) {
            if (!hay[clase])
                continue;
            // A reference to the record's own field, so creating the container on the first layer
            // also stores it in the bar for the later layers and functions.
            Panel_t *&contenedor = *contenedores[clase];
            if (contenedor == NULL) {
                // The left buttons sit in a plain horizontal box instead of a layer layout, which
                // is why barratit_ribbon_muestra_capa has to show and hide its children one by
                // one.
                if (clase == 1) {
                    contenedor = panel_creaConDisposicion("cap_bot_izq", dispcaja_creaCajaHorizontal());
                    panel_alinearPegado(contenedor, ALINEAR_IZQUIERDA);
                    panel_alinearPegado(contenedor, ALINEAR_FILAS_REPARTIDAS);
                } else
                    contenedor = panel_creaConDisposicion(clase == 0 ? "cap_bot_pri" : "cap_bot_sol",
                                                          dispcapa_creaDisposicionEnCapas());
            }
            Panel_t *panel = i_panel_de_capa(capa, clase);
            if (panel == NULL) {
                panel = panel_crea_vacio();
                comp_setColorFondoTransparente(panel_getComp(panel));
            }
            panel_anadePanel(contenedor, panel);
        }
    }
}

void barratit_ribbon_muestra_capa(barratit_ribbon *barra, ubulong capa)
{
    vst_assert_no_null(barra);
    // Stored before the early return, so a layer chosen before the bar exists is remembered and
    // i_construye shows it once the containers are made.
    barra->capa_actual = capa;
    if (barra->panel_capas_boton_principal == NULL && barra->panel_horiz_botones_izquierda == NULL &&
        barra->panel_capas_botones_solapas == NULL)
        return;
    // Up to three containers change below. Layout is held back until all are done, so the dialog
    // is laid out at most once, and only if something asked for it.
    comp_bloquea_redisponer(CIERTO);
    if (barra->panel_capas_boton_principal != NULL)
        dispcapa_muestraCapa(barra->panel_capas_boton_principal, capa);
    if (barra->panel_capas_botones_solapas != NULL)
        dispcapa_muestraCapa(barra->panel_capas_botones_solapas, capa);
    if (barra->panel_horiz_botones_izquierda != NULL) {
        Componente_t *izq = panel_getComp(barra->panel_horiz_botones_izquierda);
        ubulong n = comp_getNumHijos(izq);
        // With three layers and capa 1, child 1 is shown and children 0 and 2 are hidden.
        for (ubulong i = 0; i < n; i++)
            comp_set_visible_and_resize(comp_getHijo(izq, i), i == capa ? CIERTO : FALSO);
    }
    comp_bloquea_redisponer(FALSO);
    // While the bar is being built panel_barra is still NULL, so the call from i_construye skips
    // this step.
    if (comp_hay_que_redisponer_tras_desbloquear() == CIERTO && barra->panel_barra != NULL &&
        panel_esta_creado(barra->panel_barra) == CIERTO)
        comp_redisponeDialogoComponente(panel_getComp(barra->panel_barra), FALSO);
}

/* ---- Title ---- */

void barratit_ribbon_setTitulo_u(barratit_ribbon *barra, const wchar_t *titulo)
{
    vst_assert_no_null(barra);
    // The title is NULL before building and when a header panel took its place; the call then does
    // nothing. A NULL text is shown as an empty one.
    if (barra->titulo != NULL)
        comp_setTextoYRedimensiona_u(barra->titulo, titulo != NULL ? titulo : L"");
}

// The icon gives way to a header panel, a main button or tabs. It reads the container fields, so
// i_construye_capas must have run first. Left buttons do not count here: i_construye gives them
// the icon's cell.
static UBBOOL i_muestra_icono(const barratit_ribbon *barra)
{
    const Dialogo_t *dialogo = barra->dialogo;
    if (dialogo->icono16 == NULL || barra->panel_header_opcional != NULL)
        return FALSO;
    if (barra->panel_capas_boton_principal != NULL || barra->panel_capas_botones_solapas != NULL)
        return FALSO;
    return i_padre_real(dialogo) == FALSO || dialogo->aspectoAnclableEnDock == CIERTO ? CIERTO : FALSO;
}

static Panel_t *i_panel_titulo(barratit_ribbon *barra, UBBOOL con_icono)
{
    Dialogo_t *dialogo = barra->dialogo;
    if (barra->panel_header_opcional != NULL)
        return barra->panel_header_opcional;
    const wchar_t *texto = L"";
    if (dialogo->mostrarTituloEnBarraRibbon == CIERTO && comp_getTexto_u(dialogo->comp) != NULL)
        texto = comp_getTexto_u(dialogo->comp);
    Componente_t *st = sttext_crea_u(texto, 0);
    StText_t *sttext = sttext_getStText(st);
    sttext_setTipoLetra(sttext, dialogo->barraTituloFina == CIERTO ? 8 : 0);
    ubulong fondo, color_texto;
    i_colores(dialogo, CIERTO, &fondo, &color_texto);
    sttext_setColor(sttext, pnpaleta_color_rgbe_tema_texto(color_texto));
    Panel_t *tit = panel_creaConDisposicion("tit", dispcaja_creaCajaHorizontal());
    panel_anade(tit, st);
    // The title is centred unless an icon precedes it or the dialog has the dockable look; in
    // those cases it starts at the left.
    panel_alinearPegado(tit, con_icono == CIERTO || dialogo->aspectoAnclableEnDock == CIERTO
                                 ? ALINEAR_IZQUIERDA
                                 : ALINEAR_CENTRO_HORIZONTAL);
    panel_alinearPegado(tit, ALINEAR_CENTRO_VERTICAL);
    panel_setMargen(tit, pnpaleta_tamano(0), pnpaleta_tamano(0));
    panel_ancho_panel_no_cuenta(tit);
    barra->titulo = st;
    return tit;
}

/* ---- Building ---- */

static Panel_t *i_construye(barratit_ribbon *barra)
{
    Dialogo_t *dialogo = barra->dialogo;
    i_construye_capas(barra);
    barratit_ribbon_muestra_capa(barra, barra->capa_actual);

    UBBOOL con_icono = i_muestra_icono(barra);
    Panel_t *titulo = i_panel_titulo(barra, con_icono);
    if (barra->panel_comun_opcional_arriba_derecha != NULL) {
        Panel_t *tit_y_comun = panel_creaConDisposicion("tit_y_comun", dispborde_creaDisposicionEnBordes());
        panel_setEnBorde(tit_y_comun, titulo, BORDE_CENTRO);
        panel_setEnBorde(tit_y_comun, barra->panel_comun_opcional_arriba_derecha, BORDE_DERECHA);
        // From here on titulo is the combined panel, so the drag handle and the middle grid cell
        // take in both the title and the common panel. barra->titulo still points to the text
        // alone.
        titulo = tit_y_comun;
    }
    if (s_ganchos.asocia_asa_dialogo != NULL)
        s_ganchos.asocia_asa_dialogo(panel_getComp(titulo), i_callback(barra, i_moviendo),
                                     i_callback(barra, i_soltado), i_callback(barra, i_doble_click));

    Panel_t *botones = i_panel_botones(barra);

    // One row of three cells: left buttons or icon, title, caption buttons. Columns 0 and 2 are
    // fixed below, which leaves the spare width to the title.
    Panel_t *bar_tit = panel_creaConDisposicion("bar_tit", dispcaja_creaGrid(1, 3));
    if (barra->panel_horiz_botones_izquierda != NULL)
        panel_setEnGrid(bar_tit, 0, 0, barra->panel_horiz_botones_izquierda);
    else if (con_icono == CIERTO) {
        Componente_t *icono = sttext_creaIcono(imagen_copia(dialogo->icono16));
        comp_set_estilo_adicional(icono, i_ESTILO_BOTON);
        panel_anadeEnGrid(bar_tit, 0, 0, icono);
    }
    panel_setEnGrid(bar_tit, 0, 1, titulo);
    panel_setEnGrid(bar_tit, 0, 2, botones);
    panel_alinearPegado(bar_tit, ALINEAR_FILAS_REPARTIDAS);
    panel_alinearPegado(bar_tit, ALINEAR_COLUMNAS_REPARTIDAS);
    panel_setColumnaDeTamanoFijo(bar_tit, 0);
    panel_setColumnaDeTamanoFijo(bar_tit, 2);
    // Refers to the title row itself even when it is wrapped in further panels below, so i_pinta
    // colours this row and not the wrappers.
    barra->panel_barra = bar_tit;

    Panel_t *resultado = bar_tit;
    // With a main button or tabs the row is nested: the tabs go under it, and the main button
    // stands to the left of both and so spans their full height. Without either, the row itself is
    // the result.
    if (barra->panel_capas_boton_principal != NULL || barra->panel_capas_botones_solapas != NULL) {
        Panel_t *tit_y_tabs = panel_creaConDisposicion("tit_y_tabs", dispcaja_creaCajaVertical());
        panel_anadePanel(tit_y_tabs, bar_tit);
        if (barra->panel_capas_botones_solapas != NULL)
            panel_anadePanel(tit_y_tabs, barra->panel_capas_botones_solapas);
        panel_alinearPegado(tit_y_tabs, ALINEAR_FILAS_REPARTIDAS);
        panel_alinearPegado(tit_y_tabs, ALINEAR_COLUMNAS_REPARTIDAS);
        Panel_t *botpri = panel_creaConDisposicion("botpri_bartit", dispborde_creaDisposicionEnBordes());
        if (barra->panel_capas_boton_principal != NULL)
            panel_setEnBorde(botpri, barra->panel_capas_boton_principal, BORDE_IZQUIERDA);
        panel_setEnBorde(botpri, tit_y_tabs, BORDE_CENTRO);
        resultado = botpri;
    }
    // Applied once the row is complete, since components added later would not get the flag. The
    // main button and the tabs lie outside bar_tit and are not reached.
    comp_set_estilo_adicional_recursivamente(panel_getComp(bar_tit), i_ESTILO_BARRA);

    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_ACTIVADA, i_activada, i_dato(dialogo, 0, NULL)));
    dialogo_anadeReceptorVentana(dialogo, rcpvent_creaConDato(EVTVENT_DESACTIVADA, i_desactivada, i_dato(dialogo, 0, NULL)));
    comp_anadeReceptorComp(dialogo->comp, rcpcomp_creaConDato(EVTCOMP_DIMENSION, i_dimension, i_dato(dialogo, 0, NULL)));
    // The bar starts out with the active look, and dialogo->activo becomes CIERTO before any
    // activation event has arrived.
    i_pinta(barra, CIERTO);
    return resultado;
}

// Returns the panel for the caller to place, or NULL for a dialog without a title bar. In that
// case construida stays FALSO and nothing has been created.
Panel_t *barratit_ribbon_asocia_dialogo(barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    vst_assert_no_null(barra->dialogo);
    vst_assert(barra->construida == FALSO);
    if (barra->dialogo->conBarraTitulo == FALSO)
        return NULL;
    barra->construida = CIERTO;
    return i_construye(barra);
}

/* The dialog record makes and frees its bar through these; the builder
 * places the bar at the top of the dialog's border layout. */
namespace {

void i_asocia(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->barraTituloRibbon);
    Panel_t *panel = barratit_ribbon_asocia_dialogo(dialogo->barraTituloRibbon);
    if (panel != NULL)
        dispborde_setEnBorde(dialogo->comp, panel_getComp(panel), BORDE_ARRIBA);
}

// The constructor of this static object runs during static initialisation and installs the hooks
// without anyone calling it. Members of the table not named here stay NULL.
const struct i_instala_t {
    i_instala_t()
    {
        dialogo_ganchos_t ganchos = {};
        ganchos.crea_barra_ribbon = barratit_ribbon_crea;
        ganchos.destruye_barra_ribbon = barratit_ribbon_destruye;
        ganchos.asocia_barra_ribbon = i_asocia;
        dialogo_instala_ganchos(&ganchos);
    }
} i_instala;

} // namespace
