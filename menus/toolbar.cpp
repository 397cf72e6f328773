// Toolbars and toolbar buttons: the two kind records, the native table,
// hand-made bars and buttons, drop-down buttons and ribbon button panels.
//
// Invariants:
// - A toolbar button has no window of its own; the library reaches the
//   toolbar's native table only while the toolbar's component has its window,
//   and without one every operation changes the records alone (the native
//   layer reads the buttons when it builds the window).
// - A drop-down button holds a reference on its tree (arbmenu_a_desplegar)
//   from creation until its item destroyer gives it up, so a tree released
//   by its owner first stays whole for the button, and the button released
//   first never leaves the tree with a dangling count.
// - A ribbon panel that releases its node with itself holds a reference on
//   it too, given up by the panel component's named datum.
// - Buttons made from nodes are linked to them (arbmenu_enlaza_componente):
//   a node freed first unlinks the button, a button destroyed first unlinks
//   itself.
// - After the drop-down menu returns, the button is unmarked only if its
//   component is still alive: the option chosen may have destroyed it.
// - A refused call (a bad kind, a receiver for a separator panel, an
//   unknown alignment) is refused before anything is made.
#define VST_LUGAR "toolbar (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "menus/toolbar_int.h"
#include "menus/arbmenu_int.h"
#include "menus/mnucontex_int.h"

#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/dispcaja.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/evtaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/wncsscomp.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Given by i_campos_a_mano to the bars made by hand; the ribbon panels below put their caller's
// own estilo in its place.
static const ubulong i_ESTILO_A_MANO = 65535;
// Starting aspect that tbboton_campos_vacios gives a button. A ribbon panel overwrites it with the
// aspect it was asked for, and the group separator panel asks for this same one.
static const ubulong i_ASPECTO_BOTON_PLANO = 12;

/* ---------------------------------------------------------------------------
 * Native table
 * ------------------------------------------------------------------------- */

toolbarimpl_t *toolbar_creaImpl(toolbarimpl_anadeBoton_t anadeBoton,
                                toolbarimpl_getCoordenadasBoton_t getCoordenadasBoton, toolbarimpl_func2_t func2)
{
    // The record comes from a plain malloc, so its contents are undefined until each field is set:
    // a field added to toolbarimpl_t has to be set here too. The functions are stored unchecked;
    // anadeBoton and getCoordenadasBoton are asserted where they are called.
    toolbarimpl_t *impl = UBIXSPY_MALLOC(toolbarimpl_t);
    impl->anadeBoton = anadeBoton;
    impl->getCoordenadasBoton = getCoordenadasBoton;
    impl->func2 = func2;
    return impl;
}

/* The toolbar's table while it has its window, else none. */
static const toolbarimpl_t *i_getImpl(const ToolBar_t *toolbar)
{
    // Both conditions are needed: comp->impl must exist before its data is read, and creado must
    // be set as well. The data is cast without a check, so the native layer must have stored a
    // toolbarimpl_t there. Callers have to expect NULL.
    const Componente_t *comp = toolbar->comp;
    if (comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return (const toolbarimpl_t *)compimpl_getDatos(comp->impl);
}

/* ---------------------------------------------------------------------------
 * Toolbars
 * ------------------------------------------------------------------------- */

static void i_destruyeToolbar(void **item)
{
    // Item destroyer handed to comp_crea. It frees the bar's record alone: the buttons are
    // children of the component, and the record holds no pointer to them.
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, ToolBar_t);
}

// The creators of bars in this file, by hand or for the ribbon, end here. Component and record
// point at each other, through item and toolbar->comp, and the conversions between the two rest on
// that. The fields are copied one by one, so campos may live on the caller's stack; a field added
// to toolbar_campos_t must be copied here as well.
Componente_t *toolbar_crea_con_campos(const char *id, const toolbar_campos_t *campos)
{
    vst_assert_no_null(id);
    vst_assert_no_null(campos);
    ToolBar_t *toolbar = UBIXSPY_CALLOC(1, ToolBar_t);
    toolbar->comp = comp_crea(IT_TOOLBAR, toolbar, L"", id, NULL, i_destruyeToolbar);
    toolbar->con_aspecto_ribbon = campos->con_aspecto_ribbon;
    toolbar->estilo = campos->estilo;
    toolbar->indicador_tooltip = campos->indicador_tooltip;
    toolbar->con_texto = campos->con_texto;
    toolbar->estilo1 = campos->estilo1;
    toolbar->estilo2 = campos->estilo2;
    toolbar->texto_a_la_derecha = campos->texto_a_la_derecha;
    toolbar->vertical = campos->vertical;
    toolbar->fondo_degradado = campos->fondo_degradado;
    comp_nousar_creaHijos(toolbar->comp);
    return toolbar->comp;
}

// The gradient is asked of the palette at this moment and then stored in the bar, so a later
// change of palette reaches the bar only through toolbar_setFondoDegradado.
static toolbar_campos_t i_campos_a_mano(UBBOOL con_texto, UBBOOL estilo1, UBBOOL estilo2, UBBOOL derecha)
{
    toolbar_campos_t campos = {};
    campos.con_aspecto_ribbon = FALSO;
    campos.estilo = i_ESTILO_A_MANO;
    campos.indicador_tooltip = FALSO;
    campos.con_texto = con_texto;
    campos.estilo1 = estilo1;
    campos.estilo2 = estilo2;
    campos.texto_a_la_derecha = derecha;
    campos.vertical = FALSO;
    campos.fondo_degradado = pnpaleta_con_gradiente();
    return campos;
}

// Same result as toolbar_creaEx with FALSO, CIERTO, FALSO: no text, the first style on and the
// second off.
Componente_t *toolbar_crea(const char *id)
{
    toolbar_campos_t campos = i_campos_a_mano(FALSO, CIERTO, FALSO, FALSO);
    return toolbar_crea_con_campos(id, &campos);
}

// Leaves the text in its usual place; toolbar_creaBotonesConTextoDerecha is the variant that moves
// it to the right.
Componente_t *toolbar_creaEx(const char *id, UBBOOL con_texto, UBBOOL estilo1, UBBOOL estilo2)
{
    toolbar_campos_t campos = i_campos_a_mano(con_texto, estilo1, estilo2, FALSO);
    return toolbar_crea_con_campos(id, &campos);
}

// Fixes text and first style to CIERTO, since text at the right has a meaning only when the bar
// shows text.
Componente_t *toolbar_creaBotonesConTextoDerecha(const char *id, UBBOOL estilo2)
{
    toolbar_campos_t campos = i_campos_a_mano(CIERTO, CIERTO, estilo2, CIERTO);
    return toolbar_crea_con_campos(id, &campos);
}

// The item is untyped, so the kind is checked before the cast: a button's component passed by
// mistake stops here instead of being read as a bar.
ToolBar_t *toolbar_getToolbar(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_TOOLBAR);
    vst_assert_no_null(comp->item);
    return (ToolBar_t *)comp->item;
}

Componente_t *toolbar_getComp(const ToolBar_t *toolbar)
{
    vst_assert_no_null(toolbar);
    return toolbar->comp;
}

// The index runs from 0 to the number of children less one and counts separators, which are
// buttons too. An empty bar has no valid index, not even 0.
TbBoton_t *toolbar_getBoton(const ToolBar_t *toolbar, ubulong indice)
{
    vst_assert_no_null(toolbar);
    vst_assert(indice < comp_getNumHijos(toolbar->comp));
    return tbboton_getBoton(comp_getHijo(toolbar->comp, indice));
}

// Goes the opposite way to toolbar_getBoton. The button is looked up among the bar's children, so
// it should already have been added to this bar.
ubulong toolbar_getIndiceBoton(const ToolBar_t *toolbar, const TbBoton_t *boton)
{
    vst_assert_no_null(toolbar);
    vst_assert_no_null(boton);
    return comp_getIndiceHijo(toolbar->comp, boton->comp);
}

// Writes the record only; nothing here tells a window that already exists.
void toolbar_setVertical(Componente_t *comp, UBBOOL vertical)
{
    toolbar_getToolbar(comp)->vertical = vertical;
}

void toolbar_setFondoDegradado(Componente_t *comp, UBBOOL fondo_degradado)
{
    ToolBar_t *toolbar = toolbar_getToolbar(comp);
    // A wish, not an order: the gradient stays off when the palette has none. Asking for CIERTO
    // with such a palette stores FALSO, and so does any value other than CIERTO.
    toolbar->fondo_degradado = (fondo_degradado == CIERTO && pnpaleta_con_gradiente() == CIERTO) ? CIERTO : FALSO;
}

// Works both before and after the bar has its window. Kinds are asserted first, so a component of
// another kind does not end up among the children, where toolbar_getBoton would stop on it.
void toolbar_anadeBoton(Componente_t *toolbar, Componente_t *boton)
{
    vst_assert_no_null(toolbar);
    vst_assert_no_null(boton);
    vst_assert(toolbar->tipo == IT_TOOLBAR);
    vst_assert(boton->tipo == IT_TBBOTON);
    // The button becomes a child before the native layer hears of it, so that anadeBoton can
    // already find its parent and its index.
    comp_anadeHijo(toolbar, boton);
    ToolBar_t *barra = toolbar_getToolbar(toolbar);
    const toolbarimpl_t *impl = i_getImpl(barra);
    if (impl != NULL) {
        vst_assert_no_null(impl->anadeBoton);
        impl->anadeBoton(barra, tbboton_getBoton(boton));
    }
}

// The separator is an ordinary child and takes an index, which shifts the indices of the buttons
// added after it.
void toolbar_anadeSeparador(Componente_t *toolbar)
{
    toolbar_anadeBoton(toolbar, tbboton_creaSeparador());
}

/* A panel holding comp, whose first column and first row have no separations. */
static Panel_t *i_panel_sin_separaciones(const char *id, Componente_t *comp)
{
    Panel_t *panel = panel_crea(id);
    panel_anade(panel, comp);
    panel_setSeparacionColumna(panel, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    panel_setSeparacionFila(panel, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    return panel;
}

// Wraps one button in a bar of its own. The bar's id is fixed, so several bars added to one panel
// share it and cannot be told apart by id. Mind the order of the last two flags: here
// texto_a_la_derecha comes before estilo2, while i_campos_a_mano takes them the other way round.
// The caller's pointer is read but not cleared, so it still names the button afterwards.
void toolbar_anadeBotonDeBarraAPanel(Panel_t *panel, Componente_t **toolBarBoton, UBBOOL separador,
                                     UBBOOL con_texto, UBBOOL estilo1, UBBOOL texto_a_la_derecha, UBBOOL estilo2)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(toolBarBoton);
    vst_assert_no_null(*toolBarBoton);
    vst_assert((*toolBarBoton)->tipo == IT_TBBOTON);
    toolbar_campos_t campos = i_campos_a_mano(con_texto, estilo1, estilo2, texto_a_la_derecha);
    Componente_t *barra = toolbar_crea_con_campos("toolbar_unica", &campos);
    toolbar_anadeBoton(barra, *toolBarBoton);
    // Added after the button, so the button keeps index 0 and the separator gets 1.
    if (separador == CIERTO)
        toolbar_anadeSeparador(barra);
    Panel_t *aux = i_panel_sin_separaciones("panel_aux", barra);
    panel_anadePanel(panel, aux);
}

// Bar, button and panel all receive the same id. Unlike toolbar_anadeBotonDeBarraAPanel, this
// leaves the panel's separations as panel_crea set them.
Panel_t *toolbar_creaUnSoloBotonEx_u(const char *id, Imagen_t *icono, const wchar_t *texto, const wchar_t *tooltip,
                                     Componente_t **boton, ReceptorAccion_t *receptor, UBBOOL interruptor,
                                     UBBOOL texto_a_la_derecha)
{
    vst_assert_no_null(id);
    toolbar_campos_t campos = i_campos_a_mano(CIERTO, CIERTO, CIERTO, texto_a_la_derecha);
    Componente_t *barra = toolbar_crea_con_campos(id, &campos);
    Componente_t *comp = tbboton_creaEx_u(id, icono, texto, tooltip, receptor, interruptor);
    toolbar_anadeBoton(barra, comp);
    Panel_t *panel = panel_crea(id);
    panel_anade(panel, barra);
    // The caller gets a pointer to look at and configure the button; the button itself already
    // hangs from the bar.
    if (boton != NULL)
        *boton = comp;
    return panel;
}


Panel_t *toolbar_creaUnSoloBotonEx(const char *id, Imagen_t *icono, const char *texto, const char *tooltip,
                                   Componente_t **boton, ReceptorAccion_t *receptor, UBBOOL interruptor,
                                   UBBOOL texto_a_la_derecha)
{
    // The wide texts belong to these two locals and last until the function returns, which covers
    // the whole call below.
    TextoAncho texto_u(texto), tooltip_u(tooltip);
    return toolbar_creaUnSoloBotonEx_u(id, icono, texto_u.get(), tooltip_u.get(), boton, receptor, interruptor,
                                       texto_a_la_derecha);
}

Panel_t *toolbar_creaUnSoloBoton_u(const char *id, Imagen_t *icono, const wchar_t *texto, const wchar_t *tooltip,
                                   ReceptorAccion_t *receptor, UBBOOL interruptor, UBBOOL texto_a_la_derecha)
{
    return toolbar_creaUnSoloBotonEx_u(id, icono, texto, tooltip, NULL, receptor, interruptor, texto_a_la_derecha);
}

Panel_t *toolbar_creaUnSoloBoton(const char *id, Imagen_t *icono, const char *texto, const char *tooltip,
                                 ReceptorAccion_t *receptor, UBBOOL interruptor, UBBOOL texto_a_la_derecha)
{
    return toolbar_creaUnSoloBotonEx(id, icono, texto, tooltip, NULL, receptor, interruptor, texto_a_la_derecha);
}

/* ---------------------------------------------------------------------------
 * Buttons
 * ------------------------------------------------------------------------- */

static void i_destruyeBoton(void **item)
{
    // Undoes what tbboton_crea_con_campos acquired: the style, the copy of the key and the
    // reference on the tree. Key and tree are optional and tested; the style is not, because
    // creation sets one and tbboton_set_css_extra_boton replaces it with another. The record goes
    // last, since the other three are reached through it.
    vst_assert_no_null(item);
    TbBoton_t *boton = (TbBoton_t *)*item;
    vst_assert_no_null(boton);
    wncsscomp_destruye(&boton->css);
    if (boton->tecla != NULL)
        teclarap_destruye(&boton->tecla);
    if (boton->arbmenu_a_desplegar != NULL)
        arbmenu_decrementa_numReferencias_y_destruye(&boton->arbmenu_a_desplegar);
    UBIXSPY_FREE(item, TbBoton_t);
}

/* The action of a drop-down button: its tree as a drop-down menu right under
 * it; the button is unmarked once the menu has closed. */
static void i_abre_desplegable(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    Componente_t *comp = evtaccion_getComponente(evt);
    TbBoton_t *boton = tbboton_getBoton(comp);
    // tbboton_getToolBar asserts that the button has a toolbar as parent, so this action belongs
    // only to buttons already added to a bar.
    const toolbarimpl_t *impl = i_getImpl(tbboton_getToolBar(boton));
    // The button has no window to ask for its position, so only the native table can say where the
    // menu goes. The bar must therefore have its window when the action arrives;
    // tbboton_hacerClick returns early when it has not.
    vst_assert(impl != NULL);
    vst_assert_no_null(impl->getCoordenadasBoton);
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    impl->getCoordenadasBoton(comp, &x, &y, &ancho, &alto);
    // The height is added to the top edge: a button at x 100, y 20 and 24 high opens its menu at
    // 100, 44. The height is converted to the type of y before adding, so that a negative y gives
    // a negative sum where it should: -500 and 24 make -476.
    mnucontex_lanza_desplegable_boton(boton, x, y + (ublong)alto);
    // The order matters: comp may be gone by now, and the test for life keeps comp_esInterruptor
    // from reading it. For the same reason boton is not used after the menu returns.
    if (vestrol_esta_vivo(comp) == CIERTO && comp_esInterruptor(comp) == CIERTO)
        comp_setMarcado(comp, FALSO);
}

// Starting point for the creators of buttons: everything zero, which means no icon, texts, key,
// receiver or tree, and then each creator fills in what it needs. Only the pointer to id is
// stored, so the id must last until the button is made.
tbboton_campos_t tbboton_campos_vacios(const char *id)
{
    tbboton_campos_t campos = {};
    campos.id = id;
    campos.aspecto = i_ASPECTO_BOTON_PLANO;
    return campos;
}

// Buttons of every sort in this file are made here: plain, drop-down, separator and ribbon. campos
// is only read, and its optional pointers are tested one by one, so a null one leaves the
// component as comp_crea made it, with an empty text for instance. The button has no parent yet;
// toolbar_anadeBoton gives it one.
Componente_t *tbboton_crea_con_campos(const tbboton_campos_t *campos)
{
    vst_assert_no_null(campos);
    vst_assert_no_null(campos->id);
    TbBoton_t *boton = UBIXSPY_CALLOC(1, TbBoton_t);
    Componente_t *comp = comp_crea(IT_TBBOTON, boton, L"", campos->id, NULL, i_destruyeBoton);
    boton->comp = comp;
    // The button keeps its own copy, which i_destruyeBoton destroys. A ribbon button is handed its
    // node's key, and without the copy both would destroy the same one.
    boton->tecla = campos->tecla != NULL ? teclarap_copia(campos->tecla) : NULL;
    boton->aspecto = campos->aspecto;
    boton->aspecto_separador = 0;
    boton->indicador_boton = campos->indicador_boton;
    boton->sin_panel_interior = campos->sin_panel_interior;
    boton->interruptor = campos->interruptor;
    boton->separador = campos->separador;
    boton->arbmenu_a_desplegar = campos->arbmenu_a_desplegar;
    if (boton->arbmenu_a_desplegar != NULL)
        arbmenu_incrementa_numReferencias(boton->arbmenu_a_desplegar);
    // Made for separators too, because i_css and i_destruyeBoton count on finding a style.
    boton->css = wncsscomp_crea_inicial();

    // Outside the ribbon, having a tree is what makes a button drop-down. In the ribbon the caller
    // says so apart, because a button may stand for a submenu and yet carry no tree to open by
    // itself.
    if (campos->ribbon == FALSO) {
        boton->desplegable = campos->arbmenu_a_desplegar != NULL ? CIERTO : FALSO;
        wncsscomp_set_usar_tamano_exacto_del_icono_en_lugar_del_enum_aspecto(boton->css, CIERTO);
    } else {
        boton->desplegable = campos->desplegable;
        if (boton->desplegable == CIERTO)
            vestrol_no_provoca_cambio_de_datos(comp);
    }

    // Depends on the tree and not on desplegable: without a tree there is nothing for
    // i_abre_desplegable to open. The datum is NULL because the action finds its button through
    // the event.
    if (campos->arbmenu_a_desplegar != NULL) {
        vestrol_no_provoca_cambio_de_datos(comp);
        comp_nousar_creaHijos(comp);
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_abre_desplegable, NULL));
    }

    if (campos->icono != NULL)
        comp_setIcono(comp, campos->icono);
    if (campos->texto != NULL)
        comp_setTextoNotificando_u(comp, campos->texto, FALSO, FALSO);
    if (campos->tooltip != NULL)
        comp_setToolTip_u(comp, campos->tooltip);
    if (campos->ayuda != NULL)
        comp_setAyuda_u(comp, campos->ayuda);

    // Comes after the opener has been added, so the place matters when there is a tree. With
    // receptor_al_principio the caller's receiver is put ahead of i_abre_desplegable and acts
    // before the menu opens; otherwise it follows it.
    if (campos->receptor != NULL) {
        if (campos->receptor_al_principio == CIERTO)
            comp_anadeReceptorAccionAlPrincipio(comp, campos->receptor);
        else
            comp_anadeReceptorAccion(comp, campos->receptor);
    }
    // Only switches the toggle on. A caller that may have to switch it off calls
    // comp_setInterruptor afterwards, as the ribbon panels do.
    if (campos->interruptor == CIERTO)
        comp_setInterruptor(comp, CIERTO);
    return comp;
}

// A button with an icon and nothing else; it does nothing on a click until a receiver is added to
// its component.
Componente_t *tbboton_crea(const char *id, Imagen_t *icono)
{
    tbboton_campos_t campos = tbboton_campos_vacios(id);
    campos.icono = icono;
    return tbboton_crea_con_campos(&campos);
}

// The receiver is added at the end of the button's list, as receptor_al_principio stays unset.
Componente_t *tbboton_creaEx_u(const char *id, Imagen_t *icono, const wchar_t *texto, const wchar_t *tooltip,
                               ReceptorAccion_t *receptor, UBBOOL interruptor)
{
    tbboton_campos_t campos = tbboton_campos_vacios(id);
    campos.icono = icono;
    campos.texto = texto;
    campos.tooltip = tooltip;
    campos.receptor = receptor;
    campos.interruptor = interruptor;
    return tbboton_crea_con_campos(&campos);
}

Componente_t *tbboton_creaEx(const char *id, Imagen_t *icono, const char *texto, const char *tooltip,
                             ReceptorAccion_t *receptor, UBBOOL interruptor)
{
    TextoAncho texto_u(texto), tooltip_u(tooltip);
    return tbboton_creaEx_u(id, icono, texto_u.get(), tooltip_u.get(), receptor, interruptor);
}

// The button is a toggle so that its mark can go with the menu: i_abre_desplegable unmarks only
// toggles once the menu closes. The button takes its own reference on the tree, so the caller's
// remains the caller's to release.
Componente_t *tbboton_creaDesplegable(const char *id, Imagen_t *icono, const wchar_t *texto, const wchar_t *tooltip,
                                      ArbolMenu_t *arbmenuADesplegar)
{
    vst_assert_no_null(arbmenuADesplegar);
    tbboton_campos_t campos = tbboton_campos_vacios(id);
    campos.icono = icono;
    campos.texto = texto;
    campos.tooltip = tooltip;
    campos.interruptor = CIERTO;
    campos.arbmenu_a_desplegar = arbmenuADesplegar;
    return tbboton_crea_con_campos(&campos);
}

// Separators share the id "sep", so one of them is found by its index in the bar and not by its
// id.
Componente_t *tbboton_creaSeparador(void)
{
    tbboton_campos_t campos = tbboton_campos_vacios("sep");
    campos.separador = CIERTO;
    Componente_t *tbboton = tbboton_crea_con_campos(&campos);
    vst_assert_no_null(tbboton);
    return tbboton;
}

// As with toolbar_getToolbar, the kind is asserted before the untyped item is cast. Separators
// pass, being of the same kind.
TbBoton_t *tbboton_getBoton(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_TBBOTON);
    vst_assert_no_null(comp->item);
    return (TbBoton_t *)comp->item;
}

Componente_t *tbboton_getComp(const TbBoton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->comp;
}

// For buttons known to be in a bar: a missing parent or one of another kind stops on an assert.
// tbboton_hacerClick, which must put up with both, looks at the parent itself.
ToolBar_t *tbboton_getToolBar(const TbBoton_t *boton)
{
    vst_assert_no_null(boton);
    Componente_t *padre = comp_getPadre(boton->comp);
    vst_assert_no_null(padre);
    return toolbar_getToolbar(padre);
}

/* The button component at an index of the toolbar, which must be given. */
static Componente_t *i_boton_en(const ToolBar_t *toolbar, ubulong indice)
{
    // Shared by the functions that take a bar and an index. Separators count: in a bar with a
    // button, a separator and a button, the second button is at index 2.
    vst_assert_no_null(toolbar);
    vst_assert(indice < comp_getNumHijos(toolbar->comp));
    return comp_getHijo(toolbar->comp, indice);
}

// The pressed state is the component's mark; the button's record keeps no copy of it that could
// drift.
UBBOOL tbboton_estaPulsado(const ToolBar_t *toolbar, ubulong indice)
{
    return comp_estaMarcado(i_boton_en(toolbar, indice));
}

// Changes the same mark that i_abre_desplegable clears after its menu, so pressing a drop-down
// button this way does not open the menu by any code here.
void tbboton_setPulsado(ToolBar_t *toolbar, ubulong indice, UBBOOL pulsado)
{
    comp_setMarcado(i_boton_en(toolbar, indice), pulsado);
}

void tbboton_setActivo(ToolBar_t *toolbar, ubulong indice, UBBOOL activo)
{
    comp_setActivo(i_boton_en(toolbar, indice), activo);
}

/* The native toolbar reports the user's click: the action carries the user's
 * code 0, not the code 1 of actions raised by the program or read back from a
 * session, so that a recording keeps the click. */
void tbboton_hacerClick(TbBoton_t *boton)
{
    // A click may come for a button outside any toolbar or in one without its window; both cases
    // are left without effect instead of asserted. The parent's kind is compared before
    // toolbar_getToolbar, which would stop on another kind.
    vst_assert_no_null(boton);
    Componente_t *padre = comp_getPadre(boton->comp);
    if (padre == NULL || padre->tipo != IT_TOOLBAR)
        return;
    if (i_getImpl(toolbar_getToolbar(padre)) == NULL)
        return;
    comp_hacerClick(boton->comp, NULL, FALSO);
}

// Sets the flag alone. It adds neither a tree nor the action that opens one; a button meant to
// open its own menu is made with tbboton_creaDesplegable.
void tbboton_setDesplegable(TbBoton_t *boton)
{
    vst_assert_no_null(boton);
    boton->desplegable = CIERTO;
}

// Common gate of the style setters below. They write into the style the button holds at that
// moment, so values set before tbboton_set_css_extra_boton are lost with the old style.
static wncsscomp_t *i_css(TbBoton_t *boton)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(boton->css);
    return boton->css;
}

void tbboton_set_ancho_maximo_pixels_texto(TbBoton_t *boton, ubulong pixels)
{
    wncsscomp_set_ancho_maximo_pixels_texto(i_css(boton), pixels);
}

void tbboton_set_color_rgb_fondo_normal(TbBoton_t *boton, ubulong rgb)
{
    wncsscomp_set_color_rgb_fondo_normal(i_css(boton), rgb);
}

void tbboton_set_color_rgb_fondo_pulsado(TbBoton_t *boton, ubulong rgb)
{
    wncsscomp_set_color_rgb_fondo_pulsado(i_css(boton), rgb);
}

void tbboton_set_color_rgb_texto_normal(TbBoton_t *boton, ubulong rgb)
{
    wncsscomp_set_color_rgb_texto_normal(i_css(boton), rgb);
}

void tbboton_set_color_rgb_texto_pulsado(TbBoton_t *boton, ubulong rgb)
{
    wncsscomp_set_color_rgb_texto_pulsado(i_css(boton), rgb);
}

void tbboton_set_con_borde(TbBoton_t *boton, unsigned short borde1, unsigned short borde2)
{
    wncsscomp_set_con_borde(i_css(boton), borde1, borde2);
}

void tbboton_set_padding_lateral(TbBoton_t *boton, unsigned short pixels)
{
    wncsscomp_set_padding_lateral(i_css(boton), pixels);
}

void tbboton_set_round_radius(TbBoton_t *boton, unsigned short pixels)
{
    wncsscomp_set_round_radius(i_css(boton), pixels);
}

void tbboton_set_tipo_letra(TbBoton_t *boton, ubulong tipo_letra)
{
    wncsscomp_set_tipo_letra(i_css(boton), tipo_letra);
}

// Takes ownership: the caller's pointer is left null and the button destroys the style from then
// on. The whole style is replaced, including the exact icon size chosen at creation for buttons
// outside the ribbon. The style given must not be the button's own, which is destroyed before the
// new one is taken.
void tbboton_set_css_extra_boton(TbBoton_t *boton, wncsscomp_t **css)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(css);
    vst_assert_no_null(*css);
    if (boton->css != NULL)
        wncsscomp_destruye(&boton->css);
    boton->css = *css;
    *css = NULL;
}

/* ---------------------------------------------------------------------------
 * Tooltips of buttons made from options
 * ------------------------------------------------------------------------- */

static bool i_tiene_texto(const wchar_t *texto)
{
    // Null and empty count the same, so callers need not tell a missing text from a blank one.
    return texto != NULL && texto[0] != L'\0';
}

// Returns a new string that the caller destroys. The tooltip wins over the text, and the title
// goes in front only outside the ribbon and when it says something else. Title "Edit" and text
// "Copy" with no tooltip give "Edit - Copy"; title "Copy" and text "Copy" give just "Copy"; in the
// ribbon the first case gives "Copy".
wchar_t *toolbar_tooltip(const wchar_t *titulo, const wchar_t *texto, const wchar_t *tooltip, UBBOOL ribbon)
{
    const wchar_t *base = i_tiene_texto(tooltip) ? tooltip : i_tiene_texto(texto) ? texto : L"";
    if (ribbon == FALSO && i_tiene_texto(titulo) && widestr_nousar_cadenas_iguales_may_o_min(titulo, base) == FALSO)
        return copiaforu_nousar_formatea(L"%s - %s", titulo, base);
    return widestr_copia(base);
}

/* ---------------------------------------------------------------------------
 * Ribbon button panels
 * ------------------------------------------------------------------------- */

static void i_suelta_nodo(void **dato)
{
    // Destroyer of the datum that i_crea_panel_ribbon hangs on the panel. It gives back one
    // reference, so the node outlives the panel if somebody else still holds it.
    vst_assert_no_null(dato);
    ArbolMenu_t *nodo = (ArbolMenu_t *)*dato;
    if (nodo != NULL)
        arbmenu_decrementa_numReferencias_y_destruye(&nodo);
    *dato = NULL;
}

static void i_alinea(Panel_t *panel, ubulong alineacion)
{
    // Each row pairs a vertical mode with a horizontal one, and the index is the alignment callers
    // pass. For example, 4 puts the content at the bottom and centred across, and 5 spreads it
    // both ways. The order is part of the interface, and a new row also needs the tests against 5
    // in the functions below to be raised.
    static const ubulong modos[][2] = {
        {ALINEAR_ARRIBA, ALINEAR_IZQUIERDA},
        {ALINEAR_ARRIBA, ALINEAR_DERECHA},
        {ALINEAR_ARRIBA, ALINEAR_COLUMNAS_REPARTIDAS},
        {ALINEAR_CENTRO_VERTICAL, ALINEAR_CENTRO_HORIZONTAL},
        {ALINEAR_ABAJO, ALINEAR_CENTRO_HORIZONTAL},
        {ALINEAR_FILAS_REPARTIDAS, ALINEAR_COLUMNAS_REPARTIDAS},
    };
    vst_assert(alineacion < sizeof(modos) / sizeof(modos[0]));
    panel_alinear(panel, modos[alineacion][0]);
    panel_alinear(panel, modos[alineacion][1]);
}

// Arguments of i_crea_panel_ribbon, gathered because its callers each set a different part. It
// lives for one call and owns nothing. i_panel_ribbon zeroes it, so a field left alone means no
// receiver, no title, alignment 0 and the node not released with the panel.
struct i_panel_ribbon_t {
    ArbolMenu_t *nodo;
    UBBOOL sin_panel_interior;
    ubulong estilo;
    UBBOOL indicador_tooltip;
    ubulong aspecto;
    // Reaches the button only when the node is a separator or a title; for the other kinds it is
    // ignored.
    ubulong aspecto_separador;
    ReceptorAccion_t *receptor;
    // For a submenu node, decides whether the button opens the submenu itself or leaves the click
    // to the receiver.
    UBBOOL desplegable_si_submenu;
    UBBOOL indicador_boton;
    const wchar_t *titulo;
    ubulong alineacion;
    UBBOOL destruir_con_panel;
    // Where to leave the button made, or NULL if the caller does not want it.
    TbBoton_t **boton;
};

// Turns one menu node into a panel: a ribbon bar, a single button filled from the node, the link
// between both, and one or two panels around the bar. The button depends on the node's kind:
// options and submenus give a working button, separators and titles a separator.
static Panel_t *i_crea_panel_ribbon(const i_panel_ribbon_t *p)
{
    ArbolMenu_t *boton = p->nodo;
    vst_assert_no_null(boton);
    arbmenu_valida(boton);
    /* Refusals before anything is made. */
    switch (boton->tipo) {
    case MENU_MENU:
    case MENU_OPCION:
        break;
    case MENU_SEPARADOR:
    case MENU_TITULO: {
        ReceptorAccion_t *receptor_procesa_boton_ribbon = p->receptor;
        vst_assert(receptor_procesa_boton_ribbon == NULL);
        break;
    }
    default:
        vst_default_error();
    }
    // Tested here although i_alinea asserts the same range, because i_alinea runs when bar, button
    // and panels already exist.
    if (p->alineacion > 5)
        vst_default_error();

    arbmenu_set_con_aspecto_ribbon(boton);
    // What is not set stays zero, so a ribbon bar has no gradient of its own, whereas a hand-made
    // one takes it from the palette.
    toolbar_campos_t campos = {};
    campos.con_aspecto_ribbon = CIERTO;
    campos.estilo = p->estilo;
    campos.indicador_tooltip = p->indicador_tooltip;
    Componente_t *barra = toolbar_crea_con_campos(boton->id, &campos);

    tbboton_campos_t c = tbboton_campos_vacios(boton->id);
    c.ribbon = CIERTO;
    c.aspecto = p->aspecto;
    c.sin_panel_interior = p->sin_panel_interior;
    wchar_t *tooltip = NULL;
    if (boton->tipo == MENU_MENU || boton->tipo == MENU_OPCION) {
        bool submenu = boton->tipo == MENU_MENU;
        tooltip = toolbar_tooltip(p->titulo, boton->texto, boton->tooltip, CIERTO);
        // A copy goes to the button, so the node's icon stays with the node and either can be
        // destroyed first.
        c.icono = imagen_copia_opcional(boton->icono);
        c.texto = boton->texto;
        c.tooltip = tooltip;
        c.ayuda = boton->ayuda;
        c.tecla = boton->tecla;
        // Says that the button stands for a submenu, whoever opens it. With desplegable_si_submenu
        // off, a submenu node gives desplegable CIERTO but no tree: i_abre_desplegable is not
        // added, and the click reaches only p->receptor.
        c.desplegable = submenu ? CIERTO : FALSO;
        c.indicador_boton = p->indicador_boton;
        c.receptor = p->receptor;
        // Puts the receiver ahead of the opener, so that it has acted by the time the menu is
        // shown.
        c.receptor_al_principio = CIERTO;
        c.interruptor = boton->es_boton_interruptor;
        c.arbmenu_a_desplegar = (submenu && p->desplegable_si_submenu == CIERTO) ? boton : NULL;
    } else {
        // A title is made as a separator that carries a text. Receiver, key and icon stay unset,
        // in keeping with the refusal above of a receiver for these kinds.
        c.id = "sep";
        c.separador = CIERTO;
        c.texto = boton->texto;
    }
    Componente_t *comp = tbboton_crea_con_campos(&c);
    // The text made by toolbar_tooltip belongs to this function and has to last until the button
    // has been created. Separators and titles have none.
    if (tooltip != NULL)
        widestr_destruye(&tooltip);
    TbBoton_t *tbboton = tbboton_getBoton(comp);
    // Set after creation because tbboton_campos_t is not used to carry it and
    // tbboton_crea_con_campos leaves 0.
    if (tbboton->separador == CIERTO)
        tbboton->aspecto_separador = p->aspecto_separador;
    arbmenu_enlaza_componente(boton, comp);
    toolbar_anadeBoton(barra, comp);

    Panel_t *exterior = panel_creaConDisposicion(boton->id, dispcaja_creaCajaHorizontal());
    // With the inner panel, the bar is spread over the inner one and p->alineacion places that
    // inner panel within the outer. Without it, the alignment acts directly on the bar.
    if (p->sin_panel_interior == CIERTO) {
        panel_anade(exterior, barra);
    } else {
        Panel_t *interior = panel_creaConDisposicion(boton->id, dispcaja_creaCajaHorizontal());
        panel_anade(interior, barra);
        panel_alinear(interior, ALINEAR_FILAS_REPARTIDAS);
        panel_alinear(interior, ALINEAR_COLUMNAS_REPARTIDAS);
        panel_anadePanel(exterior, interior);
    }
    i_alinea(exterior, p->alineacion);
    if (p->destruir_con_panel == CIERTO) {
        // The reference is taken before the datum that will give it back is attached, so the two
        // stay paired. It is a reference of the panel's own and leaves the caller's untouched.
        arbmenu_incrementa_numReferencias(boton);
        comp_destruyeDato(panel_getComp(exterior), "struct ArbolMenu_t *", boton, i_suelta_nodo);
    }
    if (p->boton != NULL)
        *p->boton = tbboton;
    return exterior;
}

// Accepts a null node, because the refusal is left to i_crea_panel_ribbon, which asserts it before
// making anything.
static i_panel_ribbon_t i_panel_ribbon(ArbolMenu_t *nodo)
{
    i_panel_ribbon_t p = {};
    p.nodo = nodo;
    if (nodo != NULL)
        p.aspecto_separador = arbmenu_get_aspecto_separador_ribbon(nodo);
    return p;
}

Panel_t *toolbar_panel_arbmenu_aspecto_ribbon(ArbolMenu_t *nodo, ubulong aspecto, ubulong alineacion,
                                              UBBOOL destruir_con_panel, TbBoton_t **boton)
{
    vst_assert_no_null(nodo);
    i_panel_ribbon_t p = i_panel_ribbon(nodo);
    UBBOOL indicador = FALSO;
    // The indicator is worth showing only if the tooltip adds to what the button already says.
    // Aspect 44 is left out of the test and never gets it here.
    if (aspecto != 44 && i_tiene_texto(nodo->tooltip)) {
        // The node's text may carry the ampersand that marks its shortcut letter, so it is
        // compared without it. Text "&Save" with tooltip "Save" gives no indicator; with tooltip
        // "Save the file" it gives one. A node without text gets one as well, since only the
        // tooltip explains it. The stripped text is a copy, destroyed below.
        wchar_t *texto = arbmenu_get_texto_sin_ampersand_u(nodo);
        if (!i_tiene_texto(texto) || widestr_iguales(texto, nodo->tooltip) == FALSO)
            indicador = CIERTO;
        widestr_destruye(&texto);
    }
    // Checked before the receiver is requested below, so a bad alignment is met with nothing made.
    if (alineacion > 5)
        vst_default_error();
    p.indicador_tooltip = indicador;
    p.aspecto = aspecto;
    p.receptor = arbmenu_receptor_accion_procesa_boton(nodo);
    p.desplegable_si_submenu = CIERTO;
    p.alineacion = alineacion;
    p.destruir_con_panel = destruir_con_panel;
    // A local of its own, because the button is needed below even when the caller passes no place
    // for it.
    TbBoton_t *hecho = NULL;
    p.boton = &hecho;
    Panel_t *panel = i_crea_panel_ribbon(&p);
    // Applies the node's value in both directions, while creation only switches the toggle on.
    comp_setInterruptor(hecho->comp, nodo->es_boton_interruptor);
    if (boton != NULL)
        *boton = hecho;
    return panel;
}

Panel_t *toolbar_panel_boton_aspecto_ribbon(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                            teclarap_t **tecla, Imagen_t *icono, const wchar_t *tooltip,
                                            UBBOOL interruptor, ubulong aspecto, ubulong alineacion,
                                            TbBoton_t **boton)
{
    // Checked before the node exists; the same test further down would come when it had already
    // been created with the caller's key, icon and receiver.
    if (alineacion > 5)
        vst_default_error();
    ArbolMenu_t *nodo = arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor, tecla, NULL, icono, tooltip,
                                                           interruptor, NULL, NULL);
    TbBoton_t *hecho = NULL;
    // The caller is not given the node, so the panel is told to release it with itself.
    Panel_t *panel = toolbar_panel_arbmenu_aspecto_ribbon(nodo, aspecto, alineacion, CIERTO, &hecho);
    comp_setInterruptor(hecho->comp, interruptor);
    if (boton != NULL)
        *boton = hecho;
    return panel;
}

// The general form for a ribbon: the caller decides the tooltip indicator, the receiver and who
// opens a submenu, which toolbar_panel_arbmenu_aspecto_ribbon works out from the node. The
// alignment is fixed to 5, so the content fills the room the panel gets.
Panel_t *toolbar_panel_boton_para_sistema_ribbon(ArbolMenu_t *nodo, UBBOOL sin_panel_interior, ubulong estilo,
                                                 UBBOOL indicador_tooltip, ubulong aspecto,
                                                 ReceptorAccion_t *receptor, UBBOOL desplegable_si_submenu,
                                                 UBBOOL indicador_boton, const wchar_t *titulo,
                                                 UBBOOL destruir_con_panel, TbBoton_t **boton)
{
    i_panel_ribbon_t p = i_panel_ribbon(nodo);
    p.sin_panel_interior = sin_panel_interior;
    p.estilo = estilo;
    p.indicador_tooltip = indicador_tooltip;
    p.aspecto = aspecto;
    p.receptor = receptor;
    p.desplegable_si_submenu = desplegable_si_submenu;
    p.indicador_boton = indicador_boton;
    p.titulo = titulo;
    p.alineacion = 5;
    p.destruir_con_panel = destruir_con_panel;
    p.boton = boton;
    return i_crea_panel_ribbon(&p);
}

Panel_t *toolbar_panel_separador_grupos_para_sistema_ribbon(UBBOOL sin_panel_interior, ubulong estilo,
                                                            ubulong aspecto_separador, ArbolMenu_t **nodo)
{
    ArbolMenu_t *separador = arbmenu_creaSeparador();
    // Stored in the node before i_panel_ribbon reads it back, so node and button agree on the
    // aspect.
    arbmenu_set_aspecto_separador_ribbon(separador, aspecto_separador);
    // No receiver is set, and none may be: i_crea_panel_ribbon refuses one for a separator.
    i_panel_ribbon_t p = i_panel_ribbon(separador);
    p.sin_panel_interior = sin_panel_interior;
    p.estilo = estilo;
    p.aspecto = i_ASPECTO_BOTON_PLANO;
    p.aspecto_separador = aspecto_separador;
    p.alineacion = 5;
    p.destruir_con_panel = CIERTO;
    Panel_t *panel = i_crea_panel_ribbon(&p);
    // The node is lent, not given: the panel holds the reference and gives it up when destroyed,
    // so the caller should not use this pointer after the panel unless it has taken a reference.
    if (nodo != NULL)
        *nodo = separador;
    return panel;
}
