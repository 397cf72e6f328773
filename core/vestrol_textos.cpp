/* Captions, tooltips and help texts of a component.
 *
 * Setting a caption may run code of others: action receivers of a text
 * field, receivers of the text-changed event. Any of them may destroy the
 * component, so after each of those steps the setter asks whether the
 * component is still alive and stops otherwise; it never reads the record of
 * a destroyed component. */
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_textos_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"

#include <vestrol/evtcomp.h>
#include <vestrol/gestayud.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdint>
#include <initializer_list>

static UBBOOL i_hay_texto(const wchar_t *texto)
{
    // NULL and an empty string both count as no text, so a field that was set to "" behaves in the
    // help functions as one never set.
    return texto != NULL && texto[0] != L'\0' ? CIERTO : FALSO;
}

static UBBOOL i_es_tipo(const Componente_t *comp, std::initializer_list<TipoComponente_t> tipos)
{
    for (TipoComponente_t tipo : tipos)
        if (comp->tipo == tipo)
            return CIERTO;
    return FALSO;
}

/* ---------------------------------------------------------------------------
 * Caption
 * ------------------------------------------------------------------------- */

const wchar_t *comp_getTexto_u(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // A caption is never handed out as NULL: a component without one must hold an empty string.
    // The pointer returned is the component's own and dies with the next caption change.
    vst_assert_no_null(comp->texto);
    return comp->texto;
}

// The 8-bit form is cached in the record and rebuilt at each call, since the setters do not
// refresh it. The pointer is therefore good only until the next call for the same component; use
// comp_getTexto_copia to keep a text longer.
const char *comp_getTexto(Componente_t *comp)
{
    const wchar_t *texto = comp_getTexto_u(comp);
    char *ansi = unicode_UNICODE_a_ANSI(texto);
    ubixstr_destruye(&comp->textoAnsi);
    comp->textoAnsi = ansi;
    return comp->textoAnsi;
}

char *comp_getTexto_copia(const Componente_t *comp)
{
    // Nothing is cached here, so the component stays const and the new string belongs to the
    // caller.
    return unicode_UNICODE_a_ANSI(comp_getTexto_u(comp));
}

/* Lays a created component out inside its parent, unless re-layout is blocked. */
static void i_redispone_en_padre(Componente_t *comp, UBBOOL ajustar)
{
    // comp_sePuedeRedisponer is more than a test: while re-layout is blocked it forgets the cached
    // sizes and remembers that one is due, so the request is postponed and not lost. With no
    // parent it is not even asked.
    if (comp->padre != NULL && comp_sePuedeRedisponer(comp) == CIERTO)
        comp_redisponeEnPadre(comp, comp->padre, ajustar);
}

// Takes over *ptexto and leaves it NULL. The order is record, native window, action receivers,
// text-changed event, re-layout, so receivers already read the new caption. cambioDatos travels
// with the action and has no effect when aviso is FALSO or the kind sends no action.
static void i_setTextoCore(Componente_t *comp, wchar_t **ptexto, UBBOOL aviso, UBBOOL cambioDatos, UBBOOL nativo,
                           UBBOOL redisponer, UBBOOL masPequenyo)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ptexto);
    wchar_t *texto = *ptexto;
    vst_assert_no_null(texto);
    *ptexto = NULL;

    widestr_destruye(&comp->texto);
    comp->texto = texto;
    // Before creation the caption lives only in the record. nativo FALSO leaves a created window
    // showing its former text, while the events and the re-layout below still take place.
    if (comp->creado == CIERTO && nativo == CIERTO)
        compimpl_setTexto(comp->impl, comp, comp->item, comp->texto, redisponer, masPequenyo);

    // Only these three kinds treat a caption change as an action of the user interface; for other
    // kinds aviso changes nothing.
    if (aviso == CIERTO && i_es_tipo(comp, {IT_EDITTEXT, IT_CAJASEL, IT_RTFTEXT}) == CIERTO) {
        vestrol_procesa_accion(comp, comp->receptoresAccion, NULL, 1, cambioDatos);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    // This event does not depend on aviso: a silent change of a created component still reports
    // its new text here.
    if (comp->creado == CIERTO) {
        vestrol_envia_evento_comp(comp, EVTCOMP_CAMBIO_TEXTO, NULL);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    if (redisponer == CIERTO && comp->creado == CIERTO) {
        // A toolbar button changes the width its bar needs, so the re-layout starts one level
        // higher, with the bar as the child and the bar's parent as the container.
        if (comp->tipo == IT_TBBOTON) {
            Componente_t *barra = comp->padre;
            vst_assert_no_null(comp->padre);
            i_redispone_en_padre(barra, FALSO);
        } else if (i_es_tipo(comp, {IT_BOTON, IT_CHECK, IT_RADIO}) == CIERTO) {
            // Other kinds, such as IT_STTEXT, keep their place after a plain caption change; the
            // comp_setTextoYRedimensiona functions re-lay out without looking at the kind.
            i_redispone_en_padre(comp, FALSO);
        }
    }
}

static void i_setTexto(Componente_t *comp, const wchar_t *texto, UBBOOL aviso, UBBOOL cambioDatos, UBBOOL nativo)
{
    // The copy is made before the old caption is destroyed, so a caller may pass the pointer
    // obtained from comp_getTexto_u of the same component.
    wchar_t *copia = widestr_copia(texto);
    i_setTextoCore(comp, &copia, aviso, cambioDatos, nativo, CIERTO, FALSO);
}

/* An 8-bit text turned into a new wide one (NULL stays NULL). */
static wchar_t *i_a_wide(const char *texto)
{
    return unicode_convierte_ANSI_a_UNICODE(texto);
}

void comp_setTexto_u(Componente_t *comp, const wchar_t *texto)
{
    i_setTexto(comp, texto, CIERTO, FALSO, CIERTO);
}

void comp_setTexto(Componente_t *comp, const char *texto)
{
    wchar_t *wide = i_a_wide(texto);
    i_setTextoCore(comp, &wide, CIERTO, FALSO, CIERTO, CIERTO, FALSO);
}

void comp_setTextoConAviso_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso)
{
    // aviso FALSO silences the action receivers only.
    i_setTexto(comp, texto, aviso, FALSO, CIERTO);
}

void comp_setTextoConAviso(Componente_t *comp, const char *texto, UBBOOL aviso)
{
    wchar_t *wide = i_a_wide(texto);
    i_setTextoCore(comp, &wide, aviso, FALSO, CIERTO, CIERTO, FALSO);
}

void comp_setTextoYNotifica_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso, UBBOOL cambioDatos)
{
    i_setTexto(comp, texto, aviso, cambioDatos, CIERTO);
}

void comp_setTextoYNotifica(Componente_t *comp, const char *texto, UBBOOL aviso, UBBOOL cambioDatos)
{
    wchar_t *wide = i_a_wide(texto);
    i_setTextoCore(comp, &wide, aviso, cambioDatos, CIERTO, CIERTO, FALSO);
}

void comp_setTextoNotificando_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso, UBBOOL cambioDatos)
{
    i_setTexto(comp, texto, aviso, cambioDatos, CIERTO);
}

void comp_setTextoSoloMemoria_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso, UBBOOL cambioDatos)
{
    i_setTexto(comp, texto, aviso, cambioDatos, FALSO);
}

static UBBOOL i_algun_ascendiente_creado(const Componente_t *comp)
{
    // The search begins at the parent; the component's own creado flag does not count.
    for (const Componente_t *c = comp->padre; c != NULL; c = c->padre)
        if (c->creado == CIERTO)
            return CIERTO;
    return FALSO;
}

static void i_setTextoYRedimensionaCore(Componente_t *comp, wchar_t **ptexto, UBBOOL masPequenyo)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(ptexto);
    vst_assert_no_null(*ptexto);
    // An equal caption ends here: the copy is freed, and no event, native update or re-layout
    // follows.
    if (widestr_iguales(comp->texto, *ptexto) == CIERTO) {
        widestr_destruye(ptexto);
        return;
    }
    // redisponer is FALSO because the re-layout is done below for every kind; leaving it CIERTO
    // would lay buttons out twice. No action is sent, but a created component still sends
    // EVTCOMP_CAMBIO_TEXTO, hence the liveness test that follows.
    i_setTextoCore(comp, ptexto, FALSO, FALSO, CIERTO, FALSO, masPequenyo);
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    if (comp_sePuedeRedisponer(comp) == FALSO)
        return;
    if (comp->creado == CIERTO) {
        if (comp->padre != NULL)
            comp_redisponeEnPadre(comp, comp->padre, masPequenyo);
        // The re-layout may have destroyed the component, so it is asked again before its kind is
        // read. A static text is redrawn even when it has no parent.
        if (vestrol_esta_vivo(comp) == CIERTO && comp->tipo == IT_STTEXT)
            comp_dibuja(comp);
    } else if (comp->inicializado == CIERTO && i_algun_ascendiente_creado(comp) == CIERTO) {
        // The parent cannot be NULL here, as a created ancestor was just found. This serves a
        // component initialised but not yet created inside an open tree, whose new caption can
        // already alter the space it needs.
        comp_redisponeEnPadre(comp, comp->padre, masPequenyo);
    }
}

void comp_setTextoYRedimensiona_u(Componente_t *comp, const wchar_t *texto)
{
    wchar_t *copia = widestr_copia(texto);
    i_setTextoYRedimensionaCore(comp, &copia, FALSO);
}

void comp_setTextoYRedimensiona(Componente_t *comp, const char *texto)
{
    wchar_t *wide = i_a_wide(texto);
    i_setTextoYRedimensionaCore(comp, &wide, FALSO);
}

void comp_setTextoYRedimensionaMasPequenyo_u(Componente_t *comp, const wchar_t *texto)
{
    wchar_t *copia = widestr_copia(texto);
    i_setTextoYRedimensionaCore(comp, &copia, CIERTO);
}

// Changes the record and nothing else: no native update, no event, no re-layout, and the cached
// sizes stay as they were.
void comp_cambia_texto(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(texto);
    wchar_t *copia = widestr_copia(texto);
    widestr_destruye(&comp->texto);
    comp->texto = copia;
}

/* ---------------------------------------------------------------------------
 * Tooltips and help texts
 * ------------------------------------------------------------------------- */

/* Replaces one of the tooltip, range or help texts (the new one, possibly
 * NULL, is taken over), shows them natively when created and announces it. */
static void i_setTextoAyudaCore(Componente_t *comp, wchar_t **campo, wchar_t **nuevo)
{
    vst_assert_no_null(campo);
    vst_assert_no_null(nuevo);
    if (*campo != NULL)
        widestr_destruye(campo);
    *campo = *nuevo;
    *nuevo = NULL;
    // The native call receives no text, only the component, so the field has to be replaced before
    // it.
    if (comp->creado == CIERTO)
        compimpl_setToolTip(comp->impl, comp, comp->item);
    // Unlike the caption setter, this announces the change also before creation. The event kind is
    // the same as for a caption and carries no datum, so a receiver cannot tell which text
    // changed.
    if (vestrol_esta_vivo(comp) == CIERTO)
        vestrol_envia_evento_comp(comp, EVTCOMP_CAMBIO_TEXTO, NULL);
}

void comp_setToolTip_u(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    wchar_t *copia = widestr_copia(texto);
    i_setTextoAyudaCore(comp, &comp->tooltip, &copia);
}

void comp_setToolTip(Componente_t *comp, const char *texto)
{
    vst_assert_no_null(comp);
    wchar_t *wide = i_a_wide(texto);
    i_setTextoAyudaCore(comp, &comp->tooltip, &wide);
}

void comp_appendToolTip_u(Componente_t *comp, const wchar_t *tooltip)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(tooltip);
    vst_assert(tooltip[0] != L'\0');
    wchar_t *nuevo;
    // The new text goes in front: with "Guardar" present, adding "Nuevo" gives "Nuevo Guardar".
    // The joined string is built before the old tooltip, which it reads, is destroyed.
    if (i_hay_texto(comp->tooltip) == CIERTO)
        nuevo = copiaforu_nousar_formatea(L"%s %s", tooltip, comp->tooltip);
    else
        nuevo = widestr_copia(tooltip);
    i_setTextoAyudaCore(comp, &comp->tooltip, &nuevo);
}

void comp_setTooltipRango_u(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    wchar_t *copia = widestr_copia(texto);
    // The range text is kept apart from the tooltip; comp_getToolTip_InfoYRango_u joins them when
    // asked.
    i_setTextoAyudaCore(comp, &comp->tooltipRango, &copia);
}

void comp_setTituloCampo_ParaTooltipRango(Componente_t *comp, const wchar_t *titulo)
{
    vst_assert_no_null(comp);
    wchar_t *copia = widestr_copia(titulo);
    if (comp->tituloCampo != NULL)
        widestr_destruye(&comp->tituloCampo);
    // Only stored: neither the native tooltip nor the receivers hear of a new title.
    comp->tituloCampo = copia;
}

const wchar_t *comp_getTituloCampo_ParaTooltipRango(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->tituloCampo;
}

// Answers a new string in every case, the empty one included, so the caller frees it without
// looking at the content. Tooltip "Edad" with range "0 a 120" gives two lines, the tooltip first.
wchar_t *comp_getToolTip_InfoYRango_u(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    UBBOOL hayTooltip = i_hay_texto(comp->tooltip);
    UBBOOL hayRango = i_hay_texto(comp->tooltipRango);
    if (hayTooltip == CIERTO && hayRango == CIERTO)
        return copiaforu_nousar_formatea(L"%s\n%s", comp->tooltip, comp->tooltipRango);
    if (hayTooltip == CIERTO)
        return widestr_copia(comp->tooltip);
    if (hayRango == CIERTO)
        return widestr_copia(comp->tooltipRango);
    return widestr_copia(L"");
}

void comp_setAyuda_u(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    wchar_t *copia = widestr_copia(texto);
    i_setTextoAyudaCore(comp, &comp->ayuda, &copia);
}

void comp_setAyuda(Componente_t *comp, const char *texto)
{
    vst_assert_no_null(comp);
    wchar_t *wide = i_a_wide(texto);
    i_setTextoAyudaCore(comp, &comp->ayuda, &wide);
}

/* ---------------------------------------------------------------------------
 * Help
 * ------------------------------------------------------------------------- */

static UBBOOL i_puede_llevar_ayuda(const Componente_t *comp)
{
    return i_es_tipo(comp, {IT_BOTONGRUPO, IT_RADIOGRUPO, IT_MENU}) == CIERTO ? FALSO : CIERTO;
}

UBBOOL comp_tieneAyuda(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // An own help text settles the answer without asking the help manager. A tooltip alone does
    // not count as help here, though it does in comp_muestraAyuda.
    if (i_hay_texto(comp->ayuda) == CIERTO)
        return CIERTO;
    if (comp->gestionAyuda != NULL)
        return gestayud_hayAyudaParticular(comp->gestionAyuda);
    return FALSO;
}

UBBOOL comp_muestraAyuda(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (comp_tieneAyuda(comp) == FALSO && i_hay_texto(comp->tooltip) == FALSO)
        return FALSO;
    if (comp_esVisible(comp) == FALSO)
        return FALSO;
    return i_puede_llevar_ayuda(comp);
}

const wchar_t *comp_getAyudaOTooltip(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    if (i_hay_texto(comp->ayuda) == CIERTO)
        return comp->ayuda;
    if (i_hay_texto(comp->tooltip) == CIERTO)
        return comp->tooltip;
    return NULL;
}

const wchar_t *comp_getAyuda(const Componente_t *comp)
{
    if (comp_muestraAyuda(comp) == FALSO)
        return NULL;
    // May still be NULL after the test passed: when the help comes only from the help manager and
    // there is no tooltip, the component has no text of its own to give.
    return comp_getAyudaOTooltip(comp);
}

// The answer is inverted on purpose of the walk: FALSO, which stops comp_recorre, means that a
// component with help was found.
static UBBOOL i_sin_ayuda(Componente_t *comp, void *dato)
{
    return comp_tieneAyuda(comp) == CIERTO && i_puede_llevar_ayuda(comp) == CIERTO ? FALSO : CIERTO;
}

UBBOOL comp_hayComponenteConAyuda(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // Visibility is not asked, so a hidden component with help counts, while a component with only
    // a tooltip does not.
    return comp_recorre(comp, i_sin_ayuda, NULL, FALSO, NULL, CIERTO) == FALSO ? CIERTO : FALSO;
}

static UBBOOL i_recoge_con_ayuda(Componente_t *comp, void *dato)
{
    ArrPuntero *componentes = (ArrPuntero *)dato;
    if (comp_muestraAyuda(comp) == CIERTO)
        arr_AppendPunteroConTipo(componentes, comp, Componente_t);
    return CIERTO;
}

ArrPuntero *comp_getComponentesHijosConAyuda(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The array holds plain pointers to living components, comp itself possibly among them,
    // parents before children. Whoever receives it must not free the elements.
    ArrPuntero *componentes = arr_CreaPunteroConTipo(0, Componente_t);
    UBBOOL procesado = comp_recorre(comp, i_recoge_con_ayuda, componentes, CIERTO, NULL, CIERTO);
    // Holds because the visitor never refuses.
    vst_assert(procesado == CIERTO);
    return componentes;
}

void comp_notificaAyuda(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vestrol_envia_evento_comp(comp, EVTCOMP_AYUDA, NULL);
}

/* A corner of a rectangle stays a 32-bit coordinate. */
static ublong i_coordenada(int64_t valor)
{
    if (valor > INT32_MAX)
        return INT32_MAX;
    if (valor < INT32_MIN)
        return INT32_MIN;
    return (ublong)valor;
}

ArrPuntero *vestrol_zonas_ayuda_elemento(Componente_t *comp)
{
    vst_assert_no_null(comp);
    ArrPuntero *zonas;
    if (comp->gestionAyuda != NULL)
        zonas = gestayud_zonasAyuda(comp->gestionAyuda);
    else
        zonas = arr_CreaPunteroConTipo(0, ZonaAyuda_t);
    vst_assert_no_null(zonas);
    // A component whose help comes only from its manager adds no zone of its own; the zones the
    // manager gave remain.
    if (comp_getAyuda(comp) != NULL) {
        ZonaAyuda_t *zona = UBIXSPY_MALLOC(ZonaAyuda_t);
        zona->izquierda = comp->x;
        zona->arriba = comp->y;
        // The corners are inclusive: x 10 with width 100 gives 109. The sum is made in 64 bits and
        // then clamped, so x 2147483600 with width 100 stops at 2147483647 and does not wrap to a
        // negative value.
        zona->derecha = i_coordenada((int64_t)comp->x + (int64_t)comp->anchoLimites - 1);
        zona->abajo = i_coordenada((int64_t)comp->y + (int64_t)comp->altoLimites - 1);
        arr_AppendPunteroConTipo(zonas, zona, ZonaAyuda_t);
    }
    return zonas;
}

static void i_destruye_zona(ZonaAyuda_t **zona)
{
    UBIXSPY_FREE(zona, ZonaAyuda_t);
}

void vestrol_destruye_zonas_ayuda(ArrPuntero **zonas)
{
    vst_assert_no_null(zonas);
    vst_assert_no_null(*zonas);
    // The zones are freed together with the array, since each was allocated for it.
    arr_DestruyeEstructurasConTipo(zonas, i_destruye_zona, ZonaAyuda_t);
}

void comp_activaDesactivaComponentesParaAyuda(const ArrPuntero *componentes, UBBOOL activar)
{
    vst_assert_no_null(componentes);
    for (ubulong i = 0; i < arr_NumElemsPuntero(componentes); i++) {
        Componente_t *comp = arr_GetPunteroConTipo(componentes, i, Componente_t);
        // The ancestors are treated too, because a native window does not get input while a window
        // above it is disabled. The components are read directly, so they must still be alive;
        // ancestors shared by several of them are simply served again.
        for (Componente_t *c = comp; c != NULL; c = c->padre) {
            if (activar == CIERTO) {
                // Only the native state is switched on; the enabled flags of the records stay
                // untouched, which is what makes the way back possible.
                if (c->creado == CIERTO)
                    compimpl_setActivo(c->impl, c, c->item, CIERTO);
            } else {
                // activar FALSO does not disable everything: it hands the recorded flags to the
                // windows again, so a component enabled by its flag stays enabled.
                comp_aplicaActivoNativo(c);
            }
        }
    }
}
