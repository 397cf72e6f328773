/* Icon, cursor, background, border and style, context menu, drag-and-drop
 * registrations and content questions of a component.
 *
 * The theme's panel colour (COMP_FONDO_TEMA) is never stored as an RGB
 * value: it is looked up each time the background is read, so a component
 * set opaque follows every later theme change. */
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include <vestrol/vestrol_aspecto.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"
#include "graphics/imagen.h"
#include "dialogs/dialogo.h"

#include <vestrol/evtcomp.h>
#include <vestrol/evtraton.h>
#include <vestrol/mnucontex.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpraton.h>
#include <vestrol/tab.h>

#include <companions/callback.h>

#include <initializer_list>

// Linear search with early exit: one matching entry answers CIERTO, and an empty list would answer
// FALSO. The content walks below rest on these type lists, so adding a type to one changes what
// counts as content there.
static UBBOOL i_es_tipo(const Componente_t *comp, std::initializer_list<TipoComponente_t> tipos)
{
    for (TipoComponente_t tipo : tipos)
        if (comp->tipo == tipo)
            return CIERTO;
    return FALSO;
}

/* ---------------------------------------------------------------------------
 * Icon
 * ------------------------------------------------------------------------- */

Imagen_t *comp_getIcono(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->icono;
}

// A missing icon measures 0 x 0, so both outputs are set even for NULL and the caller can compare
// sizes without a special case.
static void i_dimension_icono(const Imagen_t *icono, ubulong *ancho, ubulong *alto)
{
    *ancho = 0;
    *alto = 0;
    if (icono != NULL)
        imagen_getDimension(icono, ancho, alto);
}

// Takes over the icon: the component keeps the pointer and destroys it when a different one, or
// NULL, replaces it. The caller must not release an icon it has handed in.
void comp_setIcono(Componente_t *comp, Imagen_t *icono)
{
    vst_assert_no_null(comp);
    UBBOOL otroTamanyo = FALSO;
    if (comp->creado == CIERTO) {
        ubulong anchoViejo, altoViejo, anchoNuevo, altoNuevo;
        // Both sizes are read before the old icon is destroyed further down; measuring later would
        // touch a released image. Going from no icon to 16 x 16 compares 0 with 16 and asks for a
        // new layout, while swapping one 16 x 16 icon for another does not.
        i_dimension_icono(comp->icono, &anchoViejo, &altoViejo);
        i_dimension_icono(icono, &anchoNuevo, &altoNuevo);
        otroTamanyo = anchoViejo != anchoNuevo || altoViejo != altoNuevo ? CIERTO : FALSO;
    }
    /* Handing the icon it already holds back to the component keeps it. */
    if (comp->icono != NULL && comp->icono != icono)
        imagen_destruye(&comp->icono);
    comp->icono = icono;
    if (comp->creado == CIERTO) {
        compimpl_setIcono(comp->impl, comp, comp->item, comp->icono);
        // An icon of equal size leaves the layout as it is. A component without a parent is not
        // laid out again here, since the call works through the parent.
        if (otroTamanyo == CIERTO && comp->padre != NULL && comp_sePuedeRedisponer(comp) == CIERTO)
            comp_redisponeEnPadre(comp, comp->padre, FALSO);
    }
    // The layout above may run receivers that destroy the component, hence the test before the
    // event. The text-change event also announces icon changes, and it goes out even when the
    // component is not created or the icon is the same.
    if (vestrol_esta_vivo(comp) == CIERTO)
        vestrol_envia_evento_comp(comp, EVTCOMP_CAMBIO_TEXTO, NULL);
}

/* ---------------------------------------------------------------------------
 * Cursor
 * ------------------------------------------------------------------------- */

static void i_setCursor(Componente_t *comp, ubulong cursor, UBBOOL deComponente)
{
    vst_assert_no_null(comp);
    // The value is stored whether or not a window exists; the native call is made only for a
    // created component. comp_GuardarCursor later reads this field.
    comp->cursor = cursor;
    if (comp->creado == CIERTO)
        compimpl_setCursor(comp->impl, comp, comp->item, cursor, deComponente);
}

void comp_setCursor(Componente_t *comp, ubulong cursor)
{
    i_setCursor(comp, cursor, CIERTO);
}

// Stores into the same field as comp_setCursor; the one difference is the FALSO passed on to the
// native layer as the last argument.
void comp_setCursorComponente(Componente_t *comp, ubulong cursor)
{
    i_setCursor(comp, cursor, FALSO);
}

static UBBOOL i_pon_cursor(Componente_t *comp, void *dato)
{
    comp_setCursor(comp, *(const ubulong *)dato);
    return CIERTO;
}

// The visitor receives the address of the local parameter, which stays valid because it is used
// only during the walk.
void comp_setCursorRecursivamente(Componente_t *comp, ubulong cursor)
{
    vst_assert_no_null(comp);
    comp_recorre(comp, i_pon_cursor, &cursor, CIERTO, NULL, CIERTO);
}

// Saves nest. With cursor 3, save, set 5, save, set 7, the first restore brings back 5 and the
// second 3. The array is created on the first save.
void comp_GuardarCursor(Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp->pilaCursores == NULL)
        comp->pilaCursores = arr_CreaULong(0);
    arr_AppendULong(comp->pilaCursores, comp->cursor);
}

// Needs an earlier comp_GuardarCursor that has not been matched yet; a missing or empty stack
// trips the assertions.
void comp_ReponerCursor(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->pilaCursores);
    ubulong numElementos = arr_NumElemsULong(comp->pilaCursores);
    vst_assert(numElementos > 0);
    // The last element is read before it is removed, and its index is numElementos - 1, which the
    // assertion above keeps from wrapping below zero.
    ubulong cursor = arr_GetULong(comp->pilaCursores, numElementos - 1);
    arr_BorrarULong(comp->pilaCursores, numElementos - 1);
    // Restoring goes through comp_setCursor, so the native layer gets CIERTO even if the saved
    // cursor was set with comp_setCursorComponente.
    comp_setCursor(comp, cursor);
}

/* ---------------------------------------------------------------------------
 * Background
 * ------------------------------------------------------------------------- */

static void i_setFondo(Componente_t *comp, ublong valor)
{
    vst_assert_no_null(comp);
    // One field holds both colours and special markers: values from zero up are read back as RGB,
    // and the COMP_FONDO_ constants are compared by value.
    comp->colorFondo = valor;
    if (comp->visible == CIERTO)
        comp_dibuja(comp);
}

void comp_setColorFondo(Componente_t *comp, ubulong rgb)
{
    i_setFondo(comp, (ublong)rgb);
}

void comp_setColorFondoOpaco(Componente_t *comp)
{
    i_setFondo(comp, COMP_FONDO_TEMA);
}

// A component that cannot be transparent keeps its present background, and the caller gets no sign
// of it.
void comp_setColorFondoTransparente(Componente_t *comp)
{
    if (comp_puedeSerTransparente(comp) == CIERTO)
        i_setFondo(comp, COMP_FONDO_TRANSPARENTE);
}

static UBBOOL i_hacer_transparente(Componente_t *comp)
{
    // Only a component with no colour or with the theme colour is changed; an explicit RGB
    // background survives. The field is written directly, so unlike i_setFondo this step asks for
    // no repaint.
    if ((comp->colorFondo == COMP_FONDO_SIN_COLOR || comp->colorFondo == COMP_FONDO_TEMA) &&
        comp_puedeSerTransparente(comp) == CIERTO)
        comp->colorFondo = COMP_FONDO_TRANSPARENTE;
    return CIERTO;
}

void comp_setColorFondoTransparenteHijos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL resp = comp_recorrePostorden(comp, i_hacer_transparente);
    vst_assert(resp == CIERTO);
}

// Passing NULL for rgb just asks whether the component has a colour of its own. On FALSO the
// output is left untouched.
UBBOOL comp_getColorFondo(const Componente_t *comp, ubulong *rgb)
{
    vst_assert_no_null(comp);
    ubulong color;
    if (comp->colorFondo >= 0)
        color = (ubulong)comp->colorFondo;
    else if (comp->colorFondo == COMP_FONDO_TEMA)
        color = pnpaleta_color_rgbe_tema_fondo_panel();
    else
        return FALSO;
    if (rgb != NULL)
        *rgb = color;
    return CIERTO;
}

// Climbs from the component to the nearest ancestor with a colour. If the component is
// transparent, its parent has no colour and its grandparent holds 0x00FF00, the answer is 0x00FF00
// with the flag CIERTO. Only a transparent level raises the flag, and it can be raised even when
// no colour is found and the result is FALSO.
UBBOOL comp_getColorFondoRecursivamente(const Componente_t *comp, ubulong *rgb, UBBOOL *atravesoTransparente)
{
    vst_assert_no_null(comp);
    if (atravesoTransparente != NULL)
        *atravesoTransparente = FALSO;
    for (const Componente_t *c = comp; c != NULL; c = c->padre) {
        if (comp_getColorFondo(c, rgb) == CIERTO)
            return CIERTO;
        if (c->colorFondo == COMP_FONDO_TRANSPARENTE && atravesoTransparente != NULL)
            *atravesoTransparente = CIERTO;
    }
    return FALSO;
}

/* ---------------------------------------------------------------------------
 * Border and style
 * ------------------------------------------------------------------------- */

void comp_setTipoBorde(Componente_t *comp, ubulong tipo)
{
    vst_assert_no_null(comp);
    // The border type must be chosen before the window is created; the field is not passed to the
    // native layer here.
    vst_assert(comp->creado == FALSO);
    comp->tipoBorde = tipo;
}

void comp_setBorde(Componente_t *comp, UBBOOL conBorde)
{
    comp_setTipoBorde(comp, conBorde == CIERTO ? 1u : 0u);
}

void comp_set_estilo_adicional(Componente_t *comp, ubulong bits)
{
    vst_assert_no_null(comp);
    // Bits accumulate: 0x1 followed by 0x4 leaves 0x5. This call cannot clear a bit.
    comp->estiloAdicional |= bits;
}

static UBBOOL i_pon_estilo(Componente_t *comp, void *dato)
{
    comp_set_estilo_adicional(comp, *(const ubulong *)dato);
    return CIERTO;
}

void comp_set_estilo_adicional_recursivamente(Componente_t *comp, ubulong bits)
{
    vst_assert_no_null(comp);
    comp_recorre(comp, i_pon_estilo, &bits, CIERTO, NULL, CIERTO);
}

void comp_set_forzar_ownerdraw_borde(Componente_t *comp, UBBOOL forzar)
{
    vst_assert_no_null(comp);
    comp->forzarOwnerdrawBorde = forzar;
}

void comp_set_invalida_area_cliente_antes_redibujo(Componente_t *comp, UBBOOL invalida)
{
    vst_assert_no_null(comp);
    vst_assert(comp->creado == FALSO);
    comp->invalidaAreaClienteAntesRedibujo = invalida;
}

/* Only panels made by the panel module carry a panel record. */
static UBBOOL i_pon_gradiente(Componente_t *comp, void *dato)
{
    // The order matters: panel_getPanel is reached only after both tests confirm that there is a
    // panel record to fetch.
    if (comp->tipo == IT_PANEL && panel_esPanel(comp) == CIERTO)
        panel_set_fondo_con_gradiente_de_toolbar(panel_getPanel(comp));
    return CIERTO;
}

void vestrol_set_fondo_con_gradiente_de_toolbar_recursivamente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    comp_recorre(comp, i_pon_gradiente, NULL, CIERTO, NULL, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Context menu
 * ------------------------------------------------------------------------- */

static void comp_lanzaMenuContextual(EventoRaton_t *evt, void *datosQQ)
{
    vst_assert(datosQQ == NULL);
    Componente_t *comp = evtraton_getComponente(evt);
    vst_assert_no_null(comp);
    // The receiver stays registered when the menu is set back to NULL, so this test turns the
    // click into a no-op.
    if (comp->menuContextual == NULL)
        return;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    Dialogo_t *dialogo = dialogo_getDialogo(comp_getComponenteRaiz(comp));
    mnucontex_lanza_menu_contextual(comp->menuContextual, x, y, dialogo);
}

// Later calls only swap the pointer, because the receiver reads the menu from the component at the
// time of the click. The menu replaced is not released here.
void vestrol_estableceMenuContextual(Componente_t *comp, ArbolMenu_t *menu)
{
    vst_assert_no_null(comp);
    comp->menuContextual = menu;
    // Registering once per component keeps a second menu assignment from adding a second receiver,
    // which would launch the menu twice for one click.
    if (comp->tieneMenuContextual == FALSO) {
        comp_anadeReceptorRaton(comp, rcpraton_creaConDato(NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                           comp_lanzaMenuContextual, NULL, NULL, NULL));
        comp->tieneMenuContextual = CIERTO;
    }
}

/* ---------------------------------------------------------------------------
 * Drag-and-drop registrations
 * ------------------------------------------------------------------------- */

void comp_nousar_anadeDestinoDeDrop(Componente_t *comp, void *registro)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(registro);
    if (comp->destinosDrop == NULL)
        comp->destinosDrop = arr_CreaPuntero(0);
    arr_AppendPuntero(comp->destinosDrop, registro);
}

// Answers CIERTO only for the first registration, so a caller can tell it apart from later ones.
// The same pointer added twice is stored twice.
UBBOOL comp_nousar_anadeFuenteDeDrag(Componente_t *comp, void *registro)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(registro);
    if (comp->fuentesDrag == NULL)
        comp->fuentesDrag = arr_CreaPuntero(0);
    arr_AppendPuntero(comp->fuentesDrag, registro);
    return arr_NumElemsPuntero(comp->fuentesDrag) == 1 ? CIERTO : FALSO;
}

/* ---------------------------------------------------------------------------
 * Content questions
 * ------------------------------------------------------------------------- */

static UBBOOL i_texto_vacio(const Componente_t *comp)
{
    return comp->texto == NULL || comp->texto[0] == L'\0' ? CIERTO : FALSO;
}

/* FALSO (ends the walk) at a component with content of its own. */
static UBBOOL i_sin_contenido(Componente_t *comp)
{
    // These types count as empty in themselves, so the walk goes on and their children decide.
    if (i_es_tipo(comp, {IT_PANEL, IT_BOTONGRUPO, IT_DIALOGO, IT_PANELVENTANAS, IT_TOOLBAR, IT_AREABANDAS,
                         IT_RADIOGRUPO, IT_TAB, IT_SCROLL, IT_TRACKBAR}) == CIERTO)
        return CIERTO;
    if (comp->tipo == IT_STTEXT)
        return i_texto_vacio(comp);
    // A type not named above counts as content, so a new component type does so until it is
    // listed.
    return FALSO;
}

UBBOOL vestrol_posee_contenido_visible_en_pantalla(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The walk's result is inverted: FALSO means that the visitor stopped at a component with
    // content. The visitor does not look at the visible flag.
    return comp_recorrePostorden(comp, i_sin_contenido) == FALSO ? CIERTO : FALSO;
}

static UBBOOL i_no_muestra_datos(Componente_t *comp)
{
    // This list is shorter than the one in i_sin_contenido: a toolbar, a scroll or a static text,
    // even an empty one, counts here as able to show data.
    return i_es_tipo(comp, {IT_PANEL, IT_DIALOGO, IT_PANELVENTANAS, IT_TAB, IT_LINEA_HORIZONTAL, IT_MDIFRAME});
}

UBBOOL vestrol_posee_componente_puede_mostrar_datos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp_recorrePostorden(comp, i_no_muestra_datos) == FALSO ? CIERTO : FALSO;
}

static UBBOOL i_es_contenedor_edicion(const Componente_t *comp)
{
    return i_es_tipo(comp, {IT_PANEL, IT_DIALOGO, IT_PANELVENTANAS, IT_MDIFRAME});
}

// Condition handed to the edit walk alongside the visitor i_sin_edicion.
static UBBOOL i_entra_en_edicion(Componente_t *comp)
{
    if (i_es_contenedor_edicion(comp) == CIERTO || comp->tipo == IT_TAB) {
        // A container or tab directly inside a tab passes whatever its visible flag says, so a
        // hidden page is still accepted. Elsewhere the flag decides.
        if (comp->padre != NULL && comp->padre->tipo == IT_TAB)
            return CIERTO;
        return comp->visible;
    }
    if (comp->visible == FALSO)
        return FALSO;
    if (comp->tipo == IT_STTEXT && i_texto_vacio(comp) == CIERTO)
        return FALSO;
    return CIERTO;
}

/* FALSO (ends the walk) at a component that holds something to edit. */
static UBBOOL i_sin_edicion(void *bloque, void *dato)
{
    // The component arrives as the second argument; the first is not used.
    Componente_t *comp = (Componente_t *)dato;
    if (i_es_contenedor_edicion(comp) == CIERTO)
        return CIERTO;
    if (comp->visible == FALSO)
        return CIERTO;
    if (comp->tipo == IT_STTEXT && i_texto_vacio(comp) == CIERTO)
        return CIERTO;
    // A tab with no selectable tabs does not count as something to edit by itself. The type test
    // comes first, so tab_getTab is called only on a tab.
    if (comp->tipo == IT_TAB && tab_hay_solapas_marcables(tab_getTab(comp)) == FALSO)
        return CIERTO;
    return FALSO;
}

UBBOOL vestrol_tiene_componente_edicion_visible_en_pantalla(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The cast erases the visitor's type, so the compiler no longer checks it: a change to the
    // parameters of i_sin_edicion must match how comp_recorreSiCumple invokes it.
    callback_t *visitante = callback_nousar_crea((void (*)(void))i_sin_edicion, NULL);
    UBBOOL sinEdicion = comp_recorreSiCumple(comp, visitante, i_entra_en_edicion);
    // The callback is needed only during the walk and is released before returning; the answer is
    // already held in sinEdicion.
    callback_nousar_destruye(&visitante);
    return sinEdicion == FALSO ? CIERTO : FALSO;
}
