/* Panels: the record, its constructors and the thin wrappers over the
 * component core.
 *
 * A component of kind IT_PANEL is a panel only when its item was made here:
 * the item destructor is this module's own, which is what panel_esPanel
 * tests. Other records of that kind (a host's or a test's own container)
 * are never read as a Panel_t: they scroll nothing.
 *
 * The panel's native table is the panel kind table's last word, and is taken
 * as absent while the panel's window does not exist. */
#define VST_LUGAR "panel (VESTROL.DLL)"
#include <vestrol/panel.h>
#include "layout/panel.h"
#include "core/vstassert.h"
#include "dialogs/dialogo.h"

#include <vestrol/compimpl.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispporc.h>
#include <vestrol/dispcaja.h>
#include <vestrol/displine.h>
#include <vestrol/dispmgr.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>

// Runs as the last step of the component's own destruction, so panel->comp is left alone here: the
// component is the one calling. What the panel owns goes first (associated data, then the
// restored-value callback) and the record last, because both pointers live inside it. The values
// of a default-values panel are not freed; they stay with whoever supplied them.
static void i_destruye(Panel_t **panel)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(*panel);
    // Associated data is optional: panel_creaEx leaves the pointer NULL until something is
    // attached.
    if ((*panel)->datoAsoc != NULL)
        panel_nousar_destruyeDatosAsociados(&(*panel)->datoAsoc);
    callback_nousar_destruye(&(*panel)->callback_valor_defecto_restaurado);
    UBIXSPY_FREE(panel, Panel_t);
}

/* The component's item destructor. */
static void i_destruye_item(void **item)
{
    i_destruye((Panel_t **)item);
}

// Answers FALSO, without an error, for a component of another kind or one of kind IT_PANEL made
// elsewhere, so it can be asked about any component that is not NULL. The tests run from left to
// right and never look inside the item.
UBBOOL panel_esPanel(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->tipo == IT_PANEL && comp->item != NULL && comp->destruyeItem == i_destruye_item ? CIERTO : FALSO;
}

// The component must be of kind IT_PANEL, but it need not be a panel of this module: the item is
// read as a Panel_t only after panel_esPanel has agreed.
ubulong panel_getModoScroll(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_PANEL);
    if (panel_esPanel(comp) == FALSO)
        return PANEL_SIN_SCROLL;
    return ((const Panel_t *)comp->item)->modoScroll;
}

// The functions are stored unchecked. Each wrapper at the end of the module checks the one it
// needs just before calling it, so an absent operation shows up when it is used, not when the
// table is built.
panel_impl_t *panel_creaImpl(panel_guardaScroll_t func_guardaScroll, panel_reponScroll_t func_reponScroll,
                             panel_getDimensionVentana_t func_getDimensionVentana,
                             panel_setPosicionVentana_t func_setPosicionVentana)
{
    panel_impl_t *impl = UBIXSPY_MALLOC(panel_impl_t);
    impl->func_guardaScroll = func_guardaScroll;
    impl->func_reponScroll = func_reponScroll;
    impl->func_getDimensionVentana = func_getDimensionVentana;
    impl->func_setPosicionVentana = func_setPosicionVentana;
    return impl;
}

/* ---------------------------------------------------------------------------
 * Creation
 * ------------------------------------------------------------------------- */

Panel_t *panel_creaEx(const char *id, DispMgr_t *dispMgr, ubulong modoScroll, ubulong tamano1, ubulong tamano2)
{
    /* Checked before anything is made, so a refused mode leaves nothing behind. */
    if (dispMgr != NULL && modoScroll > 9)
        vst_default_error();

    // The record starts zeroed, and fields not assigned below rely on it: the four margins at 0,
    // the "no cuenta" flags off, and the default-values pointers and functions empty.
    Panel_t *panel = UBIXSPY_CALLOC(1, Panel_t);
    // Panel and component point at each other from here on: the panel keeps the component in comp,
    // the component keeps the panel as its item. Passing i_destruye_item ties the panel's life to
    // the component's and is also what makes panel_esPanel recognise it.
    panel->comp = comp_crea(IT_PANEL, panel, L"", id, NULL, i_destruye_item);
    panel->redimensionable = FALSO;
    panel->bordeLinea = FALSO;
    panel->conMargenExteriorDialogo = CIERTO;
    panel->datoAsoc = NULL;
    panel->modoScroll = modoScroll;
    panel->tamanoScroll1 = tamano1;
    panel->tamanoScroll2 = tamano2;
    panel->nativo1 = UB_ULONG_MAX;
    panel->nativo2 = UB_ULONG_MAX;
    panel->nativo3 = UB_ULONG_MAX;
    panel->nativo4 = UB_ULONG_MAX;
    panel->nativo64 = 0;
    panel->nativo5 = UB_ULONG_MAX;
    panel->tipoGradiente = 0;

    // Without a manager, as in panel_crea_vacio, no children are prepared, and the propagation
    // setting stays as comp_crea left it.
    if (dispMgr != NULL) {
        comp_nousar_creaHijos(panel->comp);
        comp_setDispMgr(panel->comp, dispMgr);
        // Only a panel without scroll passes a new layout on to its parent; with any other scroll
        // mode the change stays within the panel.
        comp_setPropagaRedisposicion(panel->comp, modoScroll == PANEL_SIN_SCROLL ? CIERTO : FALSO);
    }
    // UB_ULONG_MAX means that no size has been stored. panel_estableceDimensiones ignores that
    // same value, so the two agree on it.
    panel->anchoGuardado = UB_ULONG_MAX;
    panel->altoGuardado = UB_ULONG_MAX;

    /* The window is not made yet: the additional style is read when it is. */
    if (pnpaleta_con_estilo_no_erase_background() == CIERTO)
        comp_set_estilo_adicional(panel->comp, 1u);
    return panel;
}

// The default panel: a vertical box layout, no scroll, and therefore relayouts that reach the
// parent.
Panel_t *panel_crea(const char *id)
{
    return panel_creaEx(id, dispcaja_creaCajaVertical(), PANEL_SIN_SCROLL, 0, 0);
}

// Insists on a manager, although panel_creaEx would accept NULL and build a panel without prepared
// children.
Panel_t *panel_creaConDisposicion(const char *id, DispMgr_t *dispMgr)
{
    vst_assert_no_null(dispMgr);
    return panel_creaEx(id, dispMgr, PANEL_SIN_SCROLL, 0, 0);
}

Panel_t *panel_creaConDisposicionConScroll(const char *id, DispMgr_t *dispMgr, ubulong tamano1, ubulong tamano2)
{
    vst_assert_no_null(dispMgr);
    return panel_creaEx(id, dispMgr, PANEL_SCROLL_AMBOS, tamano1, tamano2);
}

// The single size travels as the second one, tamanoScroll2; the first stays 0.
Panel_t *panel_creaConDisposicionConScrollVertical(const char *id, DispMgr_t *dispMgr, ubulong tamano)
{
    vst_assert_no_null(dispMgr);
    return panel_creaEx(id, dispMgr, PANEL_SCROLL_VERTICAL, 0, tamano);
}

// Passes everything straight through, so unlike its sisters it accepts a NULL manager, with the
// same result as in panel_creaEx. With a manager, modes above 9 are refused there.
Panel_t *panel_creaConDisposicionConScroll_ex(const char *id, DispMgr_t *dispMgr, ubulong modoScroll,
                                              ubulong tamano1, ubulong tamano2)
{
    return panel_creaEx(id, dispMgr, modoScroll, tamano1, tamano2);
}

Panel_t *panel_crea_vacio(void)
{
    return panel_creaEx("void", NULL, PANEL_SIN_SCROLL, 0, 0);
}

/* The panel of a component handed to a default-values function. */
static Panel_t *i_panel_valores(Componente_t *comp)
{
    // The item is read as a Panel_t without asking panel_esPanel, because the three functions
    // below are registered only on components that panel_creaEx has just made.
    vst_assert_no_null(comp);
    Panel_t *panel = (Panel_t *)comp->item;
    vst_assert_no_null(panel);
    return panel;
}

// Works from valor_defecto, while saving and comparing work from valor_programa. The callback is
// launched after the restore, so its receiver finds the value already treated. It is required
// here, although the constructor does not ask for it.
static void i_restaura_defecto(Componente_t *comp)
{
    Panel_t *panel = i_panel_valores(comp);
    vst_assert_no_null(panel->fncptr_valor_defecto_restaura);
    vst_assert_no_null(panel->callback_valor_defecto_restaurado);
    panel->fncptr_valor_defecto_restaura(panel->valor, panel->valor_defecto);
    callback_nousar_lanza_void_dato(panel->callback_valor_defecto_restaurado, panel->valor);
}

// Despite the name, valor_defecto plays no part: the supplied function receives the current value
// and valor_programa.
static void i_guarda_defecto(Componente_t *comp)
{
    Panel_t *panel = i_panel_valores(comp);
    vst_assert_no_null(panel->fncptr_valor_defecto_guarda);
    panel->fncptr_valor_defecto_guarda(panel->valor, panel->valor_programa);
}

// Compares against valor_programa, the value i_guarda_defecto deals with, not against the default.
// The result is passed on exactly as the supplied function gives it.
static UBBOOL i_compara_defecto(Componente_t *comp)
{
    Panel_t *panel = i_panel_valores(comp);
    vst_assert_no_null(panel->fncptr_valor_defecto_compara);
    return panel->fncptr_valor_defecto_compara(panel->valor, panel->valor_programa);
}

// Builds an ordinary panel without scroll and hangs three values and their functions on it. Only
// the pointers are kept, so the values must outlive the panel. The callback is different: the
// panel takes it over, and i_destruye destroys it.
Panel_t *panel_nousar_creaConDisposicionConValorDefecto(
    const char *id, void *valor, void *valor_defecto, void *valor_programa,
    panel_valorDefecto_t fncptr_valor_defecto_restaura, callback_t *callback_valor_defecto_restaurado,
    panel_valorDefecto_t fncptr_valor_defecto_guarda, panel_comparaValorDefecto_t fncptr_valor_defecto_compara,
    DispMgr_t *dispMgr)
{
    vst_assert_no_null(id);
    vst_assert_no_null(valor);
    vst_assert_no_null(valor_defecto);
    vst_assert_no_null(valor_programa);
    vst_assert_no_null(fncptr_valor_defecto_restaura);
    vst_assert_no_null(fncptr_valor_defecto_guarda);
    vst_assert_no_null(fncptr_valor_defecto_compara);
    vst_assert_no_null(dispMgr);
    Panel_t *panel = panel_creaEx(id, dispMgr, PANEL_SIN_SCROLL, 0, 0);
    panel->valor = valor;
    panel->valor_defecto = valor_defecto;
    panel->valor_programa = valor_programa;
    panel->fncptr_valor_defecto_restaura = fncptr_valor_defecto_restaura;
    panel->fncptr_valor_defecto_guarda = fncptr_valor_defecto_guarda;
    panel->fncptr_valor_defecto_compara = fncptr_valor_defecto_compara;
    panel->callback_valor_defecto_restaurado = callback_valor_defecto_restaurado;
    // The component core knows only components, so it receives the static adapters; each recovers
    // the panel from the item and calls the function stored above.
    comp_nousar_setFuncionesDialogoOpciones(panel->comp, i_restaura_defecto, i_guarda_defecto, i_compara_defecto);
    return panel;
}

/* ---------------------------------------------------------------------------
 * Children
 * ------------------------------------------------------------------------- */

void panel_anade(Panel_t *panel, Componente_t *comp)
{
    // Adding a toolbar clears only bit 1 of the additional style, the one panel_creaEx may have
    // set; other style bits survive. A second toolbar finds the bit already clear and changes
    // nothing.
    vst_assert_no_null(panel);
    vst_assert_no_null(comp);
    /* A panel that does not erase its background must do so behind a toolbar. */
    if (comp->tipo == IT_TOOLBAR && pnpaleta_con_estilo_no_erase_background() == CIERTO &&
        (panel->comp->estiloAdicional & 1u) != 0)
        panel->comp->estiloAdicional &= ~1u;
    comp_anadeHijo(panel->comp, comp);
}

// The toolbar step in panel_anade never applies here, since a panel's component is of kind
// IT_PANEL.
void panel_anadePanel(Panel_t *padre, Panel_t *hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    panel_anade(padre, hijo->comp);
}

void panel_anadePanelConCallback(Panel_t *padre, Panel_t *hijo, callback_t **callback)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    comp_anadeHijoConCallback(padre->comp, hijo->comp, callback);
}

// The positional adders come in pairs that end in the same layout call: the "anade" form takes a
// component, the "set" form takes a panel and unwraps its component. Each pair serves one kind of
// layout, here the border one, and the panel's manager has to be of that kind.
void panel_anadeEnBorde(Panel_t *panel, Componente_t *comp, ubulong posicion)
{
    vst_assert_no_null(panel);
    dispborde_setEnBorde(panel->comp, comp, posicion);
}

void panel_setEnBorde(Panel_t *padre, Panel_t *hijo, ubulong posicion)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    dispborde_setEnBorde(padre->comp, hijo->comp, posicion);
}

// The percentage goes to the layout as given; no range or running total is checked at this level.
void panel_anadeEnProp(Panel_t *panel_padre, Componente_t *comp, double porcentaje)
{
    vst_assert_no_null(panel_padre);
    vst_assert_no_null(comp);
    dispporc_anadeEnProp(panel_padre->comp, comp, porcentaje);
}

void panel_setEnProp(Panel_t *panel_padre, Panel_t *panel_hijo, double porcentaje)
{
    vst_assert_no_null(panel_padre);
    vst_assert_no_null(panel_hijo);
    dispporc_anadeEnProp(panel_padre->comp, panel_hijo->comp, porcentaje);
}

void panel_setEnPropPreferida(Panel_t *panel_padre, Panel_t *panel_hijo)
{
    vst_assert_no_null(panel_padre);
    vst_assert_no_null(panel_hijo);
    dispporc_anadeEnPropPreferida(panel_padre->comp, panel_hijo->comp);
}

// Grid cells belong to the box layout. The row comes before the column, and both are handed on
// unchecked.
void panel_anadeEnGrid(Panel_t *panel, ubulong fila, ubulong columna, Componente_t *comp)
{
    vst_assert_no_null(panel);
    dispcaja_setEnGrid(panel->comp, fila, columna, comp);
}

void panel_setEnGrid(Panel_t *padre, ubulong fila, ubulong columna, Panel_t *hijo)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    dispcaja_setEnGrid(padre->comp, fila, columna, hijo->comp);
}

void panel_anadeEnLinea(Panel_t *padre, Componente_t *comp, ubulong x, ubulong tamano, ubulong linea)
{
    vst_assert_no_null(padre);
    displine_anadeEnLinea(padre->comp, comp, x, tamano, linea);
}

void panel_setEnLinea(Panel_t *padre, Panel_t *hijo, ubulong x, ubulong tamano, ubulong linea)
{
    vst_assert_no_null(padre);
    vst_assert_no_null(hijo);
    displine_anadeEnLinea(padre->comp, hijo->comp, x, tamano, linea);
}

// The index must name an existing child, and that child must be of kind IT_PANEL, which
// panel_getPanel asserts. A panel with mixed children needs the kind checked before calling this.
Panel_t *panel_getHijo(const Panel_t *panel, ubulong indice)
{
    vst_assert_no_null(panel);
    Componente_t *hijo = comp_getHijo(panel->comp, indice);
    vst_assert_no_null(hijo);
    return panel_getPanel(hijo);
}

/* ---------------------------------------------------------------------------
 * Layout settings
 * ------------------------------------------------------------------------- */

void panel_setDisposicion(Panel_t *panel, DispMgr_t *dispMgr)
{
    // Changes the manager only. Unlike panel_creaEx, it neither prepares the children nor derives
    // the propagation setting from the scroll mode.
    vst_assert_no_null(panel);
    comp_setDispMgr(panel->comp, dispMgr);
}

// A panel without a manager, such as one from panel_crea_vacio, is simply not alignable; the check
// keeps dispmgr_esCaja from being asked about NULL.
UBBOOL panel_esAlineable(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    if (panel->comp->dispMgr == NULL)
        return FALSO;
    return dispmgr_esCaja(panel->comp->dispMgr);
}

// The two outputs are written only when the answer is CIERTO; after FALSO they hold whatever the
// caller had in them. The NULL check on the panel happens inside panel_esAlineable.
UBBOOL panel_obtenerDisposicionFilasColumnasDeHijos(const Panel_t *panel, ubulong *filas, ubulong *columnas)
{
    if (panel_esAlineable(panel) == FALSO)
        return FALSO;
    dispcaja_getFilasColumnasDeHijos(panel->comp, filas, columnas);
    return CIERTO;
}

// Lets through exactly the four known separation codes, unchanged apart from becoming signed.
// Another value is an internal error, and if that call returns, the caller gets
// SEPARACION_NINGUNA. Row and column separations both pass through here.
ublong panel_nousar_separacion_caja(ubulong separacion)
{
    switch (separacion) {
    case SEPARACION_NINGUNA:
    case SEPARACION_NORMAL:
    case SEPARACION_NORMAL_EXTENSIBLE:
    case SEPARACION_EXTENSIBLE:
        return (ublong)separacion;
    default:
        vst_default_error();
        return SEPARACION_NINGUNA;
    }
}

void panel_setColumnaDeTamanoFijo(Panel_t *panel, ubulong indice)
{
    vst_assert_no_null(panel);
    dispcaja_setSeparacionTamanoFijo(panel->comp, indice);
}

void panel_setSeparacionColumna(Panel_t *panel, ubulong columna, ubulong antes, ubulong despues)
{
    vst_assert_no_null(panel);
    dispcaja_setSeparacionColumna(panel->comp, columna, panel_nousar_separacion_caja(antes),
                                  panel_nousar_separacion_caja(despues));
}

void panel_setSeparacionFila(Panel_t *panel, ubulong fila, ubulong antes, ubulong despues)
{
    vst_assert_no_null(panel);
    dispcaja_setSeparacionFila(panel->comp, fila, panel_nousar_separacion_caja(antes),
                               panel_nousar_separacion_caja(despues));
}

void panel_setActivaFila(Panel_t *panel, ubulong fila, UBBOOL activo)
{
    vst_assert_no_null(panel);
    dispcaja_setActivaFila(panel->comp, fila, activo);
}

void panel_setVisibleFila(Panel_t *panel, ubulong fila, UBBOOL visible)
{
    vst_assert_no_null(panel);
    dispcaja_setVisibleFila(panel->comp, fila, visible);
}

void panel_setVisibleFilaYRedimensiona(Panel_t *panel, ubulong fila, UBBOOL visible)
{
    vst_assert_no_null(panel);
    dispcaja_setVisibleFilaYRedimensiona(panel->comp, fila, visible);
}

// Needs a manager, so a panel without one is refused. The manager's kind then decides: border and
// box layouts take the margin, and the rest have nowhere to put it.
void panel_set_margen_entre_celdas(Panel_t *panel, unsigned short margen)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(panel->comp);
    vst_assert_no_null(panel->comp->dispMgr);
    switch (panel->comp->dispMgr->tipo) {
    case DISP_BORDE:
        dispborde_setMargenEntreCeldas(panel->comp, margen);
        break;
    case DISP_CAJA:
        dispcaja_setMargenEntreCeldas(panel->comp, margen);
        break;
    case DISP_CAPA:
    // Known layouts without a margin between cells. The request is ignored in normal running and
    // reported as an error only when the test environment is defined.
    case DISP_MENU:
    case DISP_PORC:
    case DISP_VENT:
    case DISP_DXF:
    case DISP_LINE:
    case DISP_TABLA:
    case DISP_RESERVADO:
        if (env_esta_definido_ENPRUEBA() == CIERTO)
            vst_error();
        break;
    // A kind not listed above is an internal error in every environment, so a new kind of layout
    // needs its own case here.
    default:
        vst_default_error();
    }
}

/* ---------------------------------------------------------------------------
 * Look, border and margins
 * ------------------------------------------------------------------------- */

void panel_setMarco(Panel_t *panel, ubulong marcoPixels)
{
    // The limit of 499 pixels also guarantees that the narrowing to unsigned short loses nothing.
    // A frame other than 0 has a side effect: panel_con_margen_exterior_dialogo stops granting the
    // dialog's outer margin.
    vst_assert_no_null(panel);
    vst_assert(marcoPixels < 500);
    panel->margenIzquierdo = (unsigned short)marcoPixels;
    panel->margenDerecho = (unsigned short)marcoPixels;
    panel->margenSuperior = (unsigned short)marcoPixels;
    panel->margenInferior = (unsigned short)marcoPixels;
}

// Touches the left and right sides only; the vertical ones keep what panel_setMarco or
// panel_setMargenVertical gave them.
void panel_setMargen(Panel_t *panel, ubulong izquierda, ubulong derecha)
{
    vst_assert_no_null(panel);
    vst_assert(izquierda < 500);
    vst_assert(derecha < 500);
    panel->margenIzquierdo = (unsigned short)izquierda;
    panel->margenDerecho = (unsigned short)derecha;
}

void panel_setMargenVertical(Panel_t *panel, ubulong arriba, ubulong abajo)
{
    vst_assert_no_null(panel);
    vst_assert(arriba < 500);
    vst_assert(abajo < 500);
    panel->margenSuperior = (unsigned short)arriba;
    panel->margenInferior = (unsigned short)abajo;
}

void panel_setSinMargenExteriorDialogo(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel->conMargenExteriorDialogo = FALSO;
}

// The dialog's outer margin applies only while the panel has no margin of its own. After
// panel_setMargen(panel, 0, 4) the answer is FALSO although the flag is still CIERTO; setting both
// sides back to 0 makes it CIERTO again.
UBBOOL panel_con_margen_exterior_dialogo(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel->conMargenExteriorDialogo == CIERTO && panel->margenIzquierdo == 0 && panel->margenDerecho == 0 &&
                   panel->margenSuperior == 0 && panel->margenInferior == 0
               ? CIERTO
               : FALSO;
}

// Two separate things make up the border: the line flag in the panel and the border set on the
// component. This sets both, panel_setBordeLinea only the flag, and panel_setBordeHundido clears
// the flag and sets the other component border.
void panel_setBorde(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel->bordeLinea = CIERTO;
    comp_setBorde(panel->comp, FALSO);
}

void panel_setBordeLinea(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel->bordeLinea = CIERTO;
}

void panel_setBordeHundido(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel->bordeLinea = FALSO;
    comp_setBorde(panel->comp, CIERTO);
}

// Reports the line flag alone, so a panel with a sunken border answers FALSO.
UBBOOL panel_getBorde(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel->bordeLinea;
}

// The palette is consulted at the moment of the call. When it has no gradients the panel keeps its
// background and tipoGradiente keeps its earlier value, 0 from creation; a later change of palette
// does not bring the request back.
static void i_gradiente(Panel_t *panel, ubulong tipo)
{
    vst_assert_no_null(panel);
    if (pnpaleta_con_gradiente() == FALSO)
        return;
    comp_setColorFondoTransparente(panel->comp);
    panel->tipoGradiente = tipo;
}

void panel_set_fondo_con_gradiente_de_toolbar(Panel_t *panel)
{
    i_gradiente(panel, 1);
}

void panel_set_fondo_con_gradiente_de_toolbar_horizontal(Panel_t *panel)
{
    i_gradiente(panel, 2);
}

/* ---------------------------------------------------------------------------
 * Size accounting and stored size
 * ------------------------------------------------------------------------- */

void panel_ancho_panel_no_cuenta(Panel_t *panel)
{
    // Propagation is a single switch for the whole panel: although only the width stops counting,
    // changes of height inside the panel no longer reach the parent either.
    vst_assert_no_null(panel);
    panel->anchoNoCuenta = CIERTO;
    comp_setPropagaRedisposicion(panel->comp, FALSO);
}

void panel_alto_panel_no_cuenta(Panel_t *panel)
{
    vst_assert_no_null(panel);
    panel->altoNoCuenta = CIERTO;
    comp_setPropagaRedisposicion(panel->comp, FALSO);
}

// Uses a flag of its own, tamanoNoCuenta, and leaves the separate width and height flags as they
// were.
void panel_tamanyo_panel_no_cuenta(Panel_t *panel)
{
    vst_assert_no_null(panel);
    comp_tieneTamano(panel->comp, FALSO);
    panel->tamanoNoCuenta = CIERTO;
    // Judged at the time of the call: a panel without children at this point keeps its propagation
    // setting, and children added later do not change it.
    if (vestrol_tiene_hijos(panel->comp) == CIERTO)
        comp_setPropagaRedisposicion(panel->comp, FALSO);
}

// UB_ULONG_MAX leaves a dimension as it was: (300, UB_ULONG_MAX) stores a width of 300 and keeps
// the height. It follows that a stored size can be replaced but not cleared through this function.
void panel_estableceDimensiones(Panel_t *panel, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(panel);
    if (ancho < UB_ULONG_MAX)
        panel->anchoGuardado = ancho;
    if (alto < UB_ULONG_MAX)
        panel->altoGuardado = alto;
}

// A dimension never stored comes back as UB_ULONG_MAX, so callers must test for it before using
// the number as pixels.
void panel_dame_dimensiones(const Panel_t *panel, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = panel->anchoGuardado;
    *alto = panel->altoGuardado;
}

// The panel's own flag can only add permission: when it is not CIERTO, as after creation, the
// component decides.
UBBOOL panel_esRedimensionable(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    if (panel->redimensionable == CIERTO)
        return CIERTO;
    return comp_esRedimensionable(panel->comp);
}

/* ---------------------------------------------------------------------------
 * Component forwarding
 * ------------------------------------------------------------------------- */

Componente_t *panel_getComp(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel->comp;
}

// Checks the kind but not the origin of the item, so it suits components known to come from this
// module; for others ask panel_esPanel first. The component is const, yet the panel returned can
// be modified.
Panel_t *panel_getPanel(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_PANEL);
    return (Panel_t *)comp->item;
}

// Goes up to the root component and asks for its dialog, so the answer depends on where the panel
// hangs at that moment.
Dialogo_t *panel_getDialogoPadre(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return dialogo_getDialogo(comp_getComponenteRaiz(panel->comp));
}

UBBOOL panel_esVisible(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return comp_esVisible(panel->comp);
}

void panel_setVisible(Panel_t *panel, UBBOOL visible)
{
    vst_assert_no_null(panel);
    comp_setVisible(panel->comp, visible);
}

void panel_set_visible_and_resize(Panel_t *panel, UBBOOL visible)
{
    vst_assert_no_null(panel);
    comp_set_visible_and_resize(panel->comp, visible);
}

void panel_setActivo(Panel_t *panel, UBBOOL activo)
{
    vst_assert_no_null(panel);
    comp_setActivo(panel->comp, activo);
}

// The same flag the native operations below demand, so test it before calling any of them.
UBBOOL panel_esta_creado(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel->comp->creado;
}

void *panel_getProp(const Panel_t *panel, const char *nombre)
{
    vst_assert_no_null(panel);
    return comp_getProp(panel->comp, nombre);
}

void panel_setProp(Panel_t *panel, const char *nombre, void *valor)
{
    vst_assert_no_null(panel);
    comp_setProp(panel->comp, nombre, valor, NULL);
}

/* A cancel reaching a panel that may not be cancelled comes from the user:
 * it is refused, never an internal error. */
static UBBOOL i_no_se_puede_cancelar(void *datos)
{
    (void)datos;
    return FALSO;
}

void panel_asignaNoSePuedeCancelar(Panel_t *panel)
{
    vst_assert_no_null(panel);
    comp_setFuncionSePuedeCancelar(panel->comp, i_no_se_puede_cancelar, NULL);
}

/* ---------------------------------------------------------------------------
 * Native operations
 * ------------------------------------------------------------------------- */

static const panel_impl_t *i_impl(const Panel_t *panel)
{
    vst_assert_no_null(panel);
    const panel_impl_t *impl = NULL;
    // The native data is requested only once the component is created; until then impl stays NULL,
    // and the single assertion below catches both a missing window and a missing table.
    if (panel->comp->creado == CIERTO)
        impl = (const panel_impl_t *)comp_getDatosImpl(panel->comp);
    vst_assert_no_null(impl);
    return impl;
}

// Writes two signed 64-bit values, while panel_reponScroll takes them back as ubulong; the caller
// makes the conversion in between.
void panel_guardaScroll(Panel_t *panel, int64_t *primero, int64_t *segundo)
{
    const panel_impl_t *impl = i_impl(panel);
    vst_assert_no_null(impl->func_guardaScroll);
    impl->func_guardaScroll(panel, primero, segundo);
}

void panel_reponScroll(Panel_t *panel, ubulong primero, ubulong segundo)
{
    const panel_impl_t *impl = i_impl(panel);
    vst_assert_no_null(impl->func_reponScroll);
    impl->func_reponScroll(panel, primero, segundo);
}

// The answer has two sources: the position comes from the component and the size from the native
// function.
void panel_getPosicionVentana(Panel_t *panel, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    const panel_impl_t *impl = i_impl(panel);
    vst_assert_no_null(impl->func_getDimensionVentana);
    comp_getPosicion(panel->comp, x, y);
    impl->func_getDimensionVentana(panel, ancho, alto);
}

void panel_setPosicionVentana(Panel_t *panel, ublong x, ublong y)
{
    const panel_impl_t *impl = i_impl(panel);
    vst_assert_no_null(impl->func_setPosicionVentana);
    impl->func_setPosicionVentana(panel, x, y);
    // The component is told as well because panel_getPosicionVentana asks it, not the native side,
    // for x and y; without this the two would disagree after a move.
    comp_setPosicion(panel->comp, x, y);
}
