/* Drawing areas.
 *
 * The record is the component's kind record; it lives and dies with the
 * component. The six area operations of the native layer are asked for only
 * while the component has a window: before that, sizes are the preferred
 * size and the scrolling setters only store their values (the fraction
 * setter stores nothing). All scrolling arithmetic is done in 64 bits and
 * saturated to the 32-bit fields, so no step overflows.
 *
 * Enabling and disabling: the area greys its background while disabled and
 * keeps the colour to restore in colorFondo. A colour set while disabled goes
 * to colorFondo only, and comes on when the area is enabled. */
#define VST_LUGAR "areadib (VESTROL.DLL)"
#include <vestrol/areadib.h>
#include <vestrol/dispdxf.h>
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/compimpl.h>
#include <vestrol/datgraf.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/sesiones.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <math.h>
#include <stdint.h>

// Besides being the colour painted, this value is the mark by which i_desactivado recognises an
// area that is already greyed. Change it in this one place, so that the colour compared and the
// colour set stay the same.
#define i_GRIS_DESACTIVADO 0xC0C0C0u

// The table that the native layer fills through areadib_creaImpl and that i_impl reads back from
// the component's impl. The scrolling code below relies on tamano for the size of the visible
// part, and on actualizaScroll to carry the limits and position of the record to the bars.
struct areadib_impl_t {
    areadib_imprime_t imprime;
    areadib_scrollVentana_t scrollVentana;
    areadib_actualizaScroll_t actualizaScroll;
    areadib_posicionScroll_t posicionScroll;
    areadib_tamano_t tamano;
    areadib_tamano_t tamanoSinScroll;
};

areadib_impl_t *areadib_creaImpl(areadib_imprime_t imprime, areadib_scrollVentana_t scrollVentana,
                                 areadib_actualizaScroll_t actualizaScroll, areadib_posicionScroll_t posicionScroll,
                                 areadib_tamano_t tamano, areadib_tamano_t tamanoSinScroll)
{
    // All six operations are required here because the code that uses the table calls them without
    // testing for NULL.
    vst_assert_no_null(imprime);
    vst_assert_no_null(scrollVentana);
    vst_assert_no_null(actualizaScroll);
    vst_assert_no_null(posicionScroll);
    vst_assert_no_null(tamano);
    vst_assert_no_null(tamanoSinScroll);
    // The block comes from a plain allocation that is not cleared, so an operation added to the
    // struct must also be assigned here.
    areadib_impl_t *impl = UBIXSPY_MALLOC(areadib_impl_t);
    impl->imprime = imprime;
    impl->scrollVentana = scrollVentana;
    impl->actualizaScroll = actualizaScroll;
    impl->posicionScroll = posicionScroll;
    impl->tamano = tamano;
    impl->tamanoSinScroll = tamanoSinScroll;
    return impl;
}

/* The area's operations; only while the component has a window. */
static const areadib_impl_t *i_impl(const AreaDib_t *area)
{
    // This asserts the window instead of reporting its absence, so a function that may run without
    // one has to ask i_tieneVentana first, as i_tamano and i_paso do.
    vst_assert_no_null(area);
    vst_assert_no_null(area->comp);
    vst_assert(area->comp->creado == CIERTO);
    vst_assert_no_null(area->comp->impl);
    const areadib_impl_t *impl = (const areadib_impl_t *)compimpl_getDatos(area->comp->impl);
    vst_assert_no_null(impl);
    return impl;
}

static UBBOOL i_tieneVentana(const AreaDib_t *area)
{
    return area->comp->creado;
}

static ublong i_satura(int64_t valor)
{
    // Values beyond the range stick at its ends instead of wrapping: 3000000000 becomes
    // UB_LONG_MAX, whereas a plain cast could turn a far right position into a negative one.
    if (valor > (int64_t)UB_LONG_MAX)
        return UB_LONG_MAX;
    // The lower limit is built as minus the maximum, minus one, because the lowest value has no
    // positive counterpart that could be negated.
    if (valor < -(int64_t)UB_LONG_MAX - 1)
        return -UB_LONG_MAX - 1;
    return (ublong)valor;
}

/* Operation 4 as signed 64-bit values. */
static void i_tamanoVentana(const AreaDib_t *area, int64_t *w, int64_t *h)
{
    // The operation yields unsigned sizes. Callers subtract them from limits, as in xMax - w, and
    // a world narrower than the view must give a negative number there, hence the signed results.
    ubulong ancho = 0, alto = 0;
    i_impl(area)->tamano(const_cast<AreaDib_t *>(area), &ancho, &alto);
    *w = ancho;
    *h = alto;
}

/* ---------------------------------------------------------------------------
 * Creation and access
 * ------------------------------------------------------------------------- */

static void i_destruyeArea(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    // Only the record is released. The associated view and the tooltip data are plain pointers
    // supplied by others, and they are not freed with the area.
    UBIXSPY_FREE(item, AreaDib_t);
}

static AreaDib_t *i_area_de_evento(const EventoComp_t *evt)
{
    // The receivers are registered with a NULL datum, so the area is found through the component
    // of the event, and areadib_getAreaDibujo asserts its type on the way.
    Componente_t *comp = evtcomp_getComponente(evt);
    return areadib_getAreaDibujo(comp);
}

static void i_desactivado(EventoComp_t *evt, void *dato)
{
    // The colour to save is read from the component, not from the record, so a background that was
    // set directly on the component is also restored later.
    AreaDib_t *area = i_area_de_evento(evt);
    Componente_t *comp = area->comp;
    if (comp->colorFondo == AREADIB_FONDO_TRANSPARENTE)
        return;
    /* A second notice while already greyed must not take the grey for the colour to restore. */
    if (comp->colorFondo != (ublong)i_GRIS_DESACTIVADO)
        area->colorFondo = comp->colorFondo;
    comp_setColorFondo(comp, i_GRIS_DESACTIVADO);
}

static void i_activado(EventoComp_t *evt, void *dato)
{
    // What comes back is area->colorFondo: either the colour i_desactivado saved or one that
    // i_setColorFondo stored in the meantime.
    AreaDib_t *area = i_area_de_evento(evt);
    Componente_t *comp = area->comp;
    if (comp->colorFondo == AREADIB_FONDO_TRANSPARENTE)
        return;
    comp_setColorFondo(comp, (ubulong)area->colorFondo);
}

Componente_t *areadib_crea(const char *id, ubulong ancho, ubulong alto)
{
    // The zeroed record matters: with no view associated the conversions are the identity, with no
    // scroll callbacks i_notificaScroll makes the default step, and with limits 0 to 0 i_fraccion
    // answers 0.
    AreaDib_t *area = UBIXSPY_CALLOC(1, AreaDib_t);
    area->anchoPreferido = cambtipo_unsigned_long_a_long(ancho);
    area->altoPreferido = cambtipo_unsigned_long_a_long(alto);
    // The preferred size is also the first minimum size, until areadib_setAnchoMinimo replaces it.
    area->anchoMinimo = area->anchoPreferido;
    area->altoMinimo = area->altoPreferido;
    area->proporcion = 0.;
    // Must match the colour given to the component below, since i_activado would apply this one
    // even if no disabling had saved a colour before.
    area->colorFondo = 0xFFFFFF;
    area->conScroll = FALSO;
    area->con_scroll_ficticio = FALSO;
    // By default areadib_limitaScrollVentana leaves steps untouched;
    // areadib_noPermitirDesplazarseFueraDeLosLimites turns the trimming on.
    area->permitirDesplazarseFuera = CIERTO;
    area->forzar_redibujo_al_mostrar_ocultar_scrolls = FALSO;
    // The record has to exist before this call because it is handed over as the component's item,
    // together with the function that frees it.
    area->comp = comp_crea(IT_AREADIB, area, L"", id, NULL, i_destruyeArea);
    Componente_t *comp = area->comp;
    comp_setColorFondo(comp, 0xFFFFFF);
    comp_setTabStop(comp, FALSO);
    comp_setBorde(comp, CIERTO);
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACTIVADO, i_activado, NULL));
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DESACTIVADO, i_desactivado, NULL));
    return comp;
}

Componente_t *areadib_creaConDisposicion(const char *id, ubulong ancho, ubulong alto)
{
    // The functions that add, remove and place children pass area->comp to dispdxf, whose layout
    // manager is installed here; a plain areadib_crea does not install it.
    Componente_t *comp = areadib_crea(id, ancho, alto);
    comp_nousar_creaHijos(comp);
    comp_setDispMgr(comp, dispdxf_crea());
    return comp;
}

AreaDib_t *areadib_getAreaDibujo(const Componente_t *comp)
{
    // The type is checked before the cast, so a component of another kind stops here instead of
    // having its item read as an area.
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_AREADIB);
    vst_assert_no_null(comp->item);
    return (AreaDib_t *)comp->item;
}

Componente_t *areadib_getComponente(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    return area->comp;
}

Dialogo_t *areadib_getDialogoFrame(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    // The root of the component tree need not be a dialogue; callers must be ready for NULL in
    // that case.
    Componente_t *raiz = comp_getComponenteRaiz(area->comp);
    if (raiz->tipo != IT_DIALOGO)
        return NULL;
    return dialogo_getDialogo(raiz);
}

DatosGraficos_t *areadib_creaDatosGraficos(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    return datgraf_crea(area->comp);
}

void areadib_imprimeAreaDibujo(AreaDib_t *area)
{
    // There is no test for a window here: i_impl asserts one, so printing an area that is not yet
    // created is an internal error and not a silent no-op.
    i_impl(area)->imprime(area);
}

void areadib_forzar_cambio_de_datos(AreaDib_t *area)
{
    vst_assert_no_null(area);
    vestrol_procesa_cambio_datos(area->comp);
}

/* ---------------------------------------------------------------------------
 * Children at world coordinates
 * ------------------------------------------------------------------------- */

void areadib_anadeComponente(AreaDib_t *area, Componente_t *comp, double x, double y, ubulong anclaje)
{
    vst_assert_no_null(area);
    dispdxf_anadeHijo(area->comp, comp, x, y, anclaje);
}

void areadib_anadePanel(AreaDib_t *area, Panel_t *panel, double x, double y, ubulong anclaje)
{
    vst_assert_no_null(panel);
    areadib_anadeComponente(area, panel_getComp(panel), x, y, anclaje);
}

void areadib_anadeComponenteConTamanyo(AreaDib_t *area, Componente_t *comp, double x, double y, double ancho,
                                       double alto)
{
    vst_assert_no_null(area);
    dispdxf_anadeHijoConTamanyo(area->comp, comp, x, y, ancho, alto);
}

void areadib_quitaComponente(AreaDib_t *area, Componente_t **comp)
{
    vst_assert_no_null(area);
    dispdxf_quitaHijo(area->comp, comp);
}

void areadib_quitaComponenteDestruyendoHijos(AreaDib_t *area, Componente_t **comp, UBBOOL aceptar)
{
    vst_assert_no_null(area);
    dispdxf_quitaHijoDestruyendoHijos(area->comp, comp, aceptar);
}

void areadib_actualizaPosicionComponentes(AreaDib_t *area)
{
    vst_assert_no_null(area);
    dispdxf_actualizaPosicionHijos(area->comp);
}

/* ---------------------------------------------------------------------------
 * View and conversions
 * ------------------------------------------------------------------------- */

void areadib_setFuncionPixelsMetros(AreaDib_t *area, void *vista, areadib_pixelsAMetros_t pixelsAMetros,
                                    areadib_metrosAPixels_t metrosAPixels, areadib_setEscala_t setEscala,
                                    areadib_ventana_t cierraVent, areadib_ventana_t abreVent,
                                    areadib_scroll_t scrollVertical, areadib_scroll_t scrollHorizontal)
{
    // The view and both conversions are mandatory. The scale and window callbacks may be NULL here
    // but are asserted when first needed, and a NULL scroll callback selects the default step in
    // i_notificaScroll. cierraVent and abreVent share one type, as do the two scroll callbacks, so
    // swapped arguments still compile.
    vst_assert_no_null(area);
    vst_assert_no_null(vista);
    vst_assert_no_null(pixelsAMetros);
    vst_assert_no_null(metrosAPixels);
    area->vistaAsociada = vista;
    area->funcionPixelsAMetros = pixelsAMetros;
    area->funcionMetrosAPixels = metrosAPixels;
    area->funcionSetEscala = setEscala;
    area->cierraVent = cierraVent;
    area->abreVent = abreVent;
    area->funcionScrollVertical = scrollVertical;
    area->funcionScrollHorizontal = scrollHorizontal;
}

void areadib_pixelsAMetros(const AreaDib_t *area, ublong x, ublong y, double *xm, double *ym)
{
    vst_assert_no_null(area);
    vst_assert_no_null(xm);
    vst_assert_no_null(ym);
    // Without a view one pixel counts as one unit, so pixel 40 reads as 40.0. With a view the
    // callback alone decides, and the view is its first argument.
    if (area->vistaAsociada != NULL) {
        vst_assert_no_null(area->funcionPixelsAMetros);
        area->funcionPixelsAMetros(area->vistaAsociada, x, y, xm, ym);
    } else {
        *xm = (double)x;
        *ym = (double)y;
    }
}

void areadib_metrosAPixels(const AreaDib_t *area, double x, double y, ublong *xp, ublong *yp)
{
    vst_assert_no_null(area);
    vst_assert_no_null(xp);
    vst_assert_no_null(yp);
    // The inverse of areadib_pixelsAMetros. Without a view the coordinates are only rounded to
    // whole pixels, so a fraction of a unit is lost on the way there and back.
    if (area->vistaAsociada != NULL) {
        vst_assert_no_null(area->funcionMetrosAPixels);
        area->funcionMetrosAPixels(area->vistaAsociada, x, y, xp, yp);
    } else {
        *xp = roundtol(x);
        *yp = roundtol(y);
    }
}

void areadib_setEscala(AreaDib_t *area, void *escala)
{
    vst_assert_no_null(area);
    // A scale sent before a view is associated is dropped, not kept for later; it has to be sent
    // again once the view is there.
    if (area->vistaAsociada == NULL)
        return;
    vst_assert_no_null(area->funcionSetEscala);
    area->funcionSetEscala(area->vistaAsociada, escala);
}

UBBOOL areadib_tiene_vista_asociada(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    return area->vistaAsociada != NULL ? CIERTO : FALSO;
}

void *areadib_vistaupl(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    // Asserts a view where areadib_tiene_vista_asociada merely answers, so ask that function first
    // when the view is optional.
    vst_assert_no_null(area->vistaAsociada);
    return area->vistaAsociada;
}

void areadib_notificaAbrirVentana(AreaDib_t *area)
{
    vst_assert_no_null(area);
    // An area without a view has nobody to tell, which is normal. Once there is a view, its
    // callback for opening is required.
    if (area->vistaAsociada == NULL)
        return;
    vst_assert_no_null(area->abreVent);
    area->abreVent(area->vistaAsociada);
}

void areadib_notificaCerrarVentana(AreaDib_t *area)
{
    vst_assert_no_null(area);
    if (area->vistaAsociada == NULL)
        return;
    vst_assert_no_null(area->cierraVent);
    area->cierraVent(area->vistaAsociada);
}

/* ---------------------------------------------------------------------------
 * Background
 * ------------------------------------------------------------------------- */

static void i_setColorFondo(AreaDib_t *area, ublong valor)
{
    vst_assert_no_null(area);
    area->colorFondo = valor;
    if (area->comp->activo == CIERTO)
        comp_setColorFondo(area->comp, (ubulong)valor);
}

void areadib_colorDeFondo(AreaDib_t *area, ubulong indiceColorFondo)
{
    // The cast below keeps only the low byte, so without this check index 256 would quietly select
    // colour 0.
    vst_assert(indiceColorFondo < 256);
    i_setColorFondo(area, (ublong)idcolor_colorRGB((unsigned char)indiceColorFondo));
}

void areadib_colorDeFondoRGB(AreaDib_t *area, ubulong rgb)
{
    i_setColorFondo(area, (ublong)rgb);
}

void areadib_colorDeFondoPanel(AreaDib_t *area)
{
    i_setColorFondo(area, AREADIB_FONDO_PANEL);
}

void areadib_sinColorDeFondo(AreaDib_t *area)
{
    i_setColorFondo(area, AREADIB_FONDO_TRANSPARENTE);
}

/* ---------------------------------------------------------------------------
 * Sizes
 * ------------------------------------------------------------------------- */

static void i_tamano(const AreaDib_t *area, ubulong *ancho, ubulong *alto, UBBOOL sinScroll)
{
    // The size has three sources: the preferred size without a window, the native operations with
    // real scrolling, and otherwise the component's own dimension. sinScroll matters only in the
    // second case. An area with fictitious scrolling takes the third, because its conScroll stays
    // FALSO. Negative preferred sizes give 0, as a cast would turn them into huge unsigned
    // numbers.
    vst_assert_no_null(area);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (i_tieneVentana(area) == FALSO) {
        *ancho = area->anchoPreferido < 0 ? 0 : (ubulong)area->anchoPreferido;
        *alto = area->altoPreferido < 0 ? 0 : (ubulong)area->altoPreferido;
    } else if (area->conScroll == CIERTO) {
        const areadib_impl_t *impl = i_impl(area);
        (sinScroll == CIERTO ? impl->tamanoSinScroll : impl->tamano)(const_cast<AreaDib_t *>(area), ancho, alto);
    } else {
        comp_getDimension(area->comp, ancho, alto);
    }
}

void areadib_getTamano(const AreaDib_t *area, ubulong *ancho, ubulong *alto)
{
    i_tamano(area, ancho, alto, FALSO);
}

void areadib_getTamanoSinScroll(const AreaDib_t *area, ubulong *ancho, ubulong *alto)
{
    i_tamano(area, ancho, alto, CIERTO);
}

void areadib_setAnchoMinimo(AreaDib_t *area, ublong ancho, ublong alto)
{
    vst_assert_no_null(area);
    // Sets the height as well as the width. The values are signed and stored unchecked, also
    // against the preferred size.
    area->anchoMinimo = ancho;
    area->altoMinimo = alto;
    comp_invalida(area->comp);
}

void areadib_setProporciones(AreaDib_t *area, double proporcion)
{
    vst_assert_no_null(area);
    // The test uses a tolerance, so a tiny proportion is refused like an exact zero. The 0. that
    // areadib_crea stores is therefore only the starting state and not a value to pass here.
    if (ES_CERO_PREC(proporcion))
        error_interno("ES_CERO(proporcion)==FALSE", VST_LUGAR, __LINE__, 0);
    area->proporcion = proporcion;
}

/* ---------------------------------------------------------------------------
 * Scrolling
 * ------------------------------------------------------------------------- */

void areadib_set_conScroll(AreaDib_t *area, UBBOOL conScroll)
{
    vst_assert_no_null(area);
    // Real and fictitious scrolling exclude each other, and the fictitious kind wins: once it is
    // on, a request to change conScroll is ignored and the flag stays FALSO.
    if (area->con_scroll_ficticio == CIERTO) {
        vst_assert(area->conScroll == FALSO);
        return;
    }
    area->conScroll = conScroll;
}

void areadib_set_con_scroll_ficticio(AreaDib_t *area)
{
    vst_assert_no_null(area);
    // Has to be called while real scrolling is off. Afterwards the step functions and
    // areadib_estableceLimitesYPosicionYInversa accept the area, but those that assert conScroll
    // still refuse it.
    vst_assert(area->conScroll == FALSO);
    area->con_scroll_ficticio = CIERTO;
}

void areadib_noPermitirDesplazarseFueraDeLosLimites(AreaDib_t *area)
{
    vst_assert_no_null(area);
    // Only areadib_limitaScrollVentana looks at this flag. i_paso does not, so a step has to be
    // trimmed there before it is carried out.
    area->permitirDesplazarseFuera = FALSO;
}

void areadib_forzar_redibujo_al_mostrar_ocultar_scrolls(AreaDib_t *area)
{
    vst_assert_no_null(area);
    // May be asked for once per area; a second call is an internal error.
    vst_assert(area->forzar_redibujo_al_mostrar_ocultar_scrolls == FALSO);
    area->forzar_redibujo_al_mostrar_ocultar_scrolls = CIERTO;
}

static void i_almacenaLimites(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin, ublong yMax)
{
    // Stores without checking. The callers that take positions run i_compruebaLimites first, while
    // the one that takes fractions does not, which is why i_fraccion copes with empty and inverted
    // ranges.
    area->xMin = xMin;
    area->xMax = xMax;
    area->yMin = yMin;
    area->yMax = yMax;
}

static void i_compruebaLimites(ublong xMin, ublong xMax, ublong yMin, ublong yMax, ublong posicionX,
                               ublong posicionY)
{
    // Limits are inclusive and may coincide, in which case the position must be that same value.
    // The size of the view is not considered: with limits 0 to 1000 a position of 1000 passes.
    vst_assert(xMin <= xMax);
    vst_assert(yMin <= yMax);
    vst_assert(posicionX >= xMin && posicionX <= xMax);
    vst_assert(posicionY >= yMin && posicionY <= yMax);
}

void areadib_estableceLimitesYPosicion(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin, ublong yMax,
                                       ublong posicionX, ublong posicionY, UBBOOL flag)
{
    vst_assert_no_null(area);
    // Checked before anything is stored, so the record does not take limits and a position that
    // contradict each other.
    i_compruebaLimites(xMin, xMax, yMin, yMax, posicionX, posicionY);
    vst_assert(area->conScroll == CIERTO);
    // The record is filled before actualizaScroll runs, because that operation receives just the
    // area and the flag.
    i_almacenaLimites(area, xMin, xMax, yMin, yMax);
    area->posicionX = posicionX;
    area->posicionY = posicionY;
    if (i_tieneVentana(area) == CIERTO)
        i_impl(area)->actualizaScroll(area, flag);
}

/* The fraction's point, kept inside the world. */
static ublong i_posicionDeFraccion(ublong minimo, ublong maximo, double fraccion, int64_t vista)
{
    // The limits are converted to double before subtracting, so a very wide range cannot overflow.
    // With limits 0 to 1000, a fraction of 0.95 and a view of 200, the point is 950; it passes
    // 800, the last position that still fills the view, and becomes 800. A fraction of -0.1 gives
    // -100 and becomes 0. When maximo does not exceed the view there is no such last position:
    // with limits 0 to 100 and the same view, 0.5 stays at 50.
    int64_t p = (int64_t)defmath_round((double)minimo + ((double)maximo - (double)minimo) * fraccion);
    if (p > (int64_t)maximo - vista && (int64_t)maximo > vista)
        p = (int64_t)maximo - vista;
    else if (p < minimo)
        p = minimo;
    return i_satura(p);
}

void areadib_estableceLimitesYPosicionEnPorcentaje(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin,
                                                   ublong yMax, double porcentajeX, double porcentajeY, UBBOOL flag)
{
    vst_assert_no_null(area);
    vst_assert(area->conScroll == CIERTO);
    // The size of the view is needed to place the fraction, so without a window the call returns
    // before the limits are stored, and the earlier ones remain.
    if (i_tieneVentana(area) == FALSO)
        return;
    int64_t w, h;
    i_tamanoVentana(area, &w, &h);
    i_almacenaLimites(area, xMin, xMax, yMin, yMax);
    area->posicionX = i_posicionDeFraccion(xMin, xMax, porcentajeX, w);
    area->posicionY = i_posicionDeFraccion(yMin, yMax, porcentajeY, h);
    i_impl(area)->actualizaScroll(area, flag);
}

void areadib_estableceLimitesYPosicionYInversa(AreaDib_t *area, ublong xMin, ublong xMax, ublong yMin, ublong yMax,
                                               ublong posicionX, ublong posicionY, UBBOOL flag)
{
    vst_assert_no_null(area);
    i_compruebaLimites(xMin, xMax, yMin, yMax, posicionX, posicionY);
    // Unlike the other two setters, this one also accepts fictitious scrolling.
    vst_assert(area->conScroll == CIERTO || area->con_scroll_ficticio == CIERTO);
    i_almacenaLimites(area, xMin, xMax, yMin, yMax);
    area->posicionX = posicionX;
    int64_t h;
    if (i_tieneVentana(area) == CIERTO) {
        int64_t w;
        i_tamanoVentana(area, &w, &h);
    } else {
        h = (int64_t)yMax - yMin;
    }
    // Turns a position measured upwards into the downward one that the record holds. posicionY
    // marks the lower edge of the view: with limits 0 to 1000, posicionY 300 and a window 200
    // high, the view covers 300 to 500 upwards, so its top edge lies at 0 + 700 - 200 = 500 from
    // the top.
    area->posicionY = i_satura((int64_t)yMin + ((int64_t)yMax - posicionY) - h);
    if (i_tieneVentana(area) == CIERTO)
        i_impl(area)->actualizaScroll(area, flag);
}

void areadib_getPosicion(const AreaDib_t *area, ublong *x, ublong *y)
{
    vst_assert_no_null(area);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    *x = area->posicionX;
    *y = area->posicionY;
}

static double i_fraccion(ublong posicion, ublong minimo, ublong maximo)
{
    // Limits 0 to 0 are what a new record holds, and they read as the start. Any other empty or
    // inverted range gives the middle, which also avoids dividing by zero.
    if (minimo == 0 && maximo == 0)
        return 0.;
    if (maximo <= minimo)
        return 0.5;
    // Position 250 in 0 to 1000 gives 0.25. The fraction need not be the one that was set: 0.95
    // with a view of 200 is stored as position 800 and comes back as 0.8. A position outside the
    // limits gives a result below 0 or above 1.
    return ((double)posicion - (double)minimo) / ((double)maximo - (double)minimo);
}

void areadib_getPosicionEnPorcentaje(const AreaDib_t *area, double *x, double *y)
{
    vst_assert_no_null(area);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    *x = i_fraccion(area->posicionX, area->xMin, area->xMax);
    *y = i_fraccion(area->posicionY, area->yMin, area->yMax);
}

void areadib_getPosicionSegunScroll(const AreaDib_t *area, ublong *x, ublong *y)
{
    vst_assert_no_null(area);
    vst_assert_no_null(x);
    vst_assert_no_null(y);
    // Asks the native layer for its position, whereas areadib_getPosicion reads the record.
    // Fictitious scrolling has no real bars to ask, so it gets 0, 0 like an area without a window.
    if (i_tieneVentana(area) == CIERTO && area->conScroll == CIERTO) {
        i_impl(area)->posicionScroll(const_cast<AreaDib_t *>(area), x, y);
    } else {
        *x = 0;
        *y = 0;
    }
}

void areadib_getIncremento(AreaDib_t *area, ublong *dx, ublong *dy)
{
    vst_assert_no_null(area);
    vst_assert_no_null(dx);
    vst_assert_no_null(dy);
    vst_assert(area->conScroll == CIERTO);
    *dx = area->incrementoX;
    *dy = area->incrementoY;
    // Reading consumes the step, so a second call before the next step gives 0, 0.
    area->incrementoX = 0;
    area->incrementoY = 0;
}

static void i_compruebaScroll(const AreaDib_t *area)
{
    vst_assert_no_null(area);
    vst_assert(area->conScroll == CIERTO || area->con_scroll_ficticio == CIERTO);
}

/* One scroll step: the view moves by (-dx, -dy) and the world widens to hold it. */
static void i_paso(AreaDib_t *area, ublong dx, ublong dy, UBBOOL accion, UBBOOL flagBarras, UBBOOL mover)
{
    // All the default scrolling goes through here. accion runs the component's action before the
    // window moves, flagBarras is passed on to actualizaScroll, and mover tells whether the
    // window's contents are shifted or only the record and bars change.
    i_compruebaScroll(area);
    if (i_tieneVentana(area) == FALSO)
        return;
    int64_t w, h;
    i_tamanoVentana(area, &w, &h);
    // From here on each way out must call sesiones_muestra_cursor_virtual, including the early
    // return after the action. The exit for an area without a window comes before this line for
    // that reason.
    sesiones_oculta_cursor_virtual();
    // The step is subtracted: position 100 with dx 30 becomes 70, and a negative dx moves the view
    // to the right.
    int64_t x = (int64_t)area->posicionX - dx;
    int64_t y = (int64_t)area->posicionY - dy;
    area->posicionX = i_satura(x);
    area->posicionY = i_satura(y);
    // Read back from the fields, so that the widening below starts from the saturated position and
    // not from one that the record could not hold.
    x = area->posicionX;
    y = area->posicionY;
    // With xMax 1000, a view of 200 and position 790, dx -30 leads to 820. The last position that
    // fits is 800, so xMax grows to 1020 and the right edge of the view is again inside the world.
    if ((int64_t)area->xMax - w < x)
        area->xMax = i_satura(x + w);
    if ((int64_t)area->yMax - h < y)
        area->yMax = i_satura(y + h);
    // The opposite side: position 10 with a step of 30 leads to -20, and the minimum follows it.
    // The cast loses nothing because the value came from a saturated field.
    if (area->yMin > y)
        area->yMin = (ublong)y;
    if (area->xMin > x)
        area->xMin = (ublong)x;
    // Stored before the action, so that its receivers can read the step with
    // areadib_getIncremento. That call clears the fields, but the shift below uses the parameters.
    // The step replaces the previous one and is not added to it: two steps of 5 read together give
    // 5.
    area->incrementoX = dx;
    area->incrementoY = dy;
    // Kept in a local because the record may be gone once the receivers have run. The test after
    // the action first asks whether the component is alive, and only then reads one of its fields.
    Componente_t *comp = area->comp;
    if (accion == CIERTO) {
        comp_provocaAccionCodigo(comp);
        /* A receiver may have closed or destroyed the area. */
        if (vestrol_esta_vivo(comp) == FALSO || comp->creado == FALSO) {
            sesiones_muestra_cursor_virtual();
            return;
        }
    }
    // Looked up after the action, so that no pointer to the operations is held while receivers
    // run.
    const areadib_impl_t *impl = i_impl(area);
    if (mover == CIERTO)
        impl->scrollVentana(area, dx, dy);
    // Needed even when nothing was shifted, because the position and perhaps the limits have
    // changed.
    impl->actualizaScroll(area, flagBarras);
    sesiones_muestra_cursor_virtual();
}

void areadib_actualizaBarrasScroll(AreaDib_t *area, ublong dx, ublong dy)
{
    // Updates the record and the bars but does not shift the contents of the window.
    i_paso(area, dx, dy, FALSO, CIERTO, FALSO);
}

void areadib_haceScrollVentana(AreaDib_t *area, ublong dx, ublong dy)
{
    i_paso(area, dx, dy, FALSO, CIERTO, CIERTO);
}

void areadib_haceScrollVertical(AreaDib_t *area, ublong dy)
{
    // Shifts the contents like areadib_haceScrollVentana, but hands FALSO to actualizaScroll.
    i_paso(area, 0, dy, FALSO, FALSO, CIERTO);
}

static void i_notificaScroll(AreaDib_t *area, areadib_scroll_t funcion, ublong dx, ublong dy, ublong paso)
{
    // Without a callback the area scrolls itself and runs its action. With one, the view receives
    // the step and nothing in the record changes here; scrolling is then up to the callback.
    if (funcion == NULL) {
        i_paso(area, dx, dy, CIERTO, FALSO, CIERTO);
        return;
    }
    InputEvt_t *teclas = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *evt = evtraton_crea(area->comp, 5, 1, 0, 0, 0, teclas, FALSO);
    inputevt_destruye(&teclas);
    funcion(area->vistaAsociada, evt, paso);
    // The event lives only for the duration of the callback, which must not keep the pointer.
    evtraton_destruye(&evt);
}

void areadib_notificaScrollHorizontal(AreaDib_t *area, ublong paso)
{
    vst_assert_no_null(area);
    // The step goes in twice: as dx for the default scrolling and as paso for the callback.
    i_notificaScroll(area, area->funcionScrollHorizontal, paso, 0, paso);
}

void areadib_notificaScrollVertical(AreaDib_t *area, ublong paso)
{
    vst_assert_no_null(area);
    i_notificaScroll(area, area->funcionScrollVertical, 0, paso, paso);
}

void areadib_limitaScrollVentana(const AreaDib_t *area, ublong *dx, ublong *dy)
{
    // Trims a step before it is carried out, so that i_paso has no need to widen the world. It
    // changes only the caller's dx and dy, never the area.
    i_compruebaScroll(area);
    vst_assert_no_null(dx);
    vst_assert_no_null(dy);
    if (i_tieneVentana(area) == FALSO || area->permitirDesplazarseFuera == CIERTO)
        return;
    int64_t w, h;
    i_tamanoVentana(area, &w, &h);
    int64_t x = area->posicionX, y = area->posicionY;
    int64_t px = *dx, py = *dy;
    // With xMax 1000, a view of 200 and position 790, dx -30 would put the right edge at 1020; the
    // step becomes -10 and the edge stops at 1000.
    if (x + w - px > area->xMax)
        px = x + w - area->xMax;
    if (y + h - py > area->yMax)
        py = y + h - area->yMax;
    // The minimum is checked last so that it wins when the view is larger than the world. With
    // limits 0 to 100, a view of 200 and position 0, the check above turns a step of 0 into 100,
    // and this one brings it back to 0.
    if (x - px < area->xMin)
        px = x - area->xMin;
    if (y - py < area->yMin)
        py = y - area->yMin;
    *dx = i_satura(px);
    *dy = i_satura(py);
}

/* ---------------------------------------------------------------------------
 * Tooltips
 * ------------------------------------------------------------------------- */

void areadib_no_usar_establece_callback_tooltip(AreaDib_t *area, areadib_tooltip_t funcion_tooltip, void *datos)
{
    vst_assert_no_null(area);
    // The function is required, while datos may be NULL: it is only stored and handed back as the
    // last argument of each call.
    vst_assert_no_null(funcion_tooltip);
    area->funcion_tooltip = funcion_tooltip;
    area->datosTooltip = datos;
}

UBBOOL areadib_tooltip(Componente_t *comp, ublong x, ublong y, wchar_t **texto, ubulong valor1, ubulong valor2)
{
    AreaDib_t *area = areadib_getAreaDibujo(comp);
    // A callback must have been installed beforehand; asking for a tooltip without one is an
    // internal error.
    vst_assert_no_null(area->funcion_tooltip);
    char *texto8 = NULL;
    // A caller that passes no texto wants only the answer, so the callback gets NULL too and must
    // accept it. Otherwise it leaves an 8-bit string that is converted and freed here, and the
    // wide string goes to the caller. With FALSO, or with no string, *texto is set to NULL.
    UBBOOL respuesta =
        area->funcion_tooltip(area, x, y, texto != NULL ? &texto8 : NULL, valor1, valor2, area->datosTooltip);
    if (texto != NULL)
        *texto = respuesta == CIERTO && texto8 != NULL ? unicode_convierte_ANSI_a_UNICODE(texto8) : NULL;
    /* Freed whatever the answer: a text left behind with FALSO would be lost. */
    if (texto8 != NULL)
        ubixstr_destruye(&texto8);
    return respuesta;
}
