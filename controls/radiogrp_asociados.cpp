/* Radio groups with associated components, and boolean radio groups.
 *
 * In associated-panel mode entry i of panelesAsociados is the companion of
 * radio i; radios are added only with their companions (the plain adders
 * refuse the mode), and a radio leaving the group takes its entry with it,
 * so the two arrays stay in step.
 *
 * Receivers find their radio or companion again by position at every call
 * and ask whether the group and the companion are still alive: nothing ties
 * a companion's life to its radio's.
 *
 * Enabling: an enabling walk over a panel enables every component it
 * reaches, in child order, sending each its event after its children had
 * theirs. The radio's receiver re-applies the rule to its companion, but a
 * companion reached after its radio would be enabled again by the same walk;
 * so the companion carries a receiver of its own event as well, which
 * disables it again when its radio is not the selection. Whatever the
 * children's order, the rule has the last word. */
#define VST_LUGAR "radiogrp_asociados (VESTROL.DLL)"
#include "controls/radiogrp_int.h"

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/evtraton.h>
#include <vestrol/panel.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* Datum of the receivers (owned by each receiver). */
typedef struct i_asociado_t {
    // The component is kept instead of the RadioGrupo_t, because liveness is asked of a component:
    // i_grupoVivo tests this pointer before it goes on to the group behind it.
    Componente_t *grupo;     /* the group's component */
    // May outlive the companion it points to. The receivers use it as the key to search for in
    // panelesAsociados, and i_asociadoActivado asks whether it is alive before touching its state.
    Componente_t *asociado;  /* the companion */
} i_asociado_t;

/* ---------------------------------------------------------------------------
 * Companions
 * ------------------------------------------------------------------------- */

Componente_t *radiogrp_nousar_compAsociado(const RadioGrupo_t *grupo, ubulong indice)
{
    vst_assert_no_null(grupo);
    // An index past the last entry gives NULL, so a caller may pass UB_ULONG_MAX, the mark for not
    // found, without testing it first.
    if (grupo->conPanelesAsociados == FALSO || grupo->panelesAsociados == NULL
        || indice >= arr_NumElemsPuntero(grupo->panelesAsociados))
        return NULL;
    Componente_t *asociado = arr_GetPunteroST(grupo->panelesAsociados, indice, Componente_t);
    // The entry of a dead companion stays in the array and merely reads as NULL here; removing it
    // would shift the later entries away from their radios.
    return vestrol_esta_vivo(asociado) == CIERTO ? asociado : NULL;
}

void radiogrp_nousar_activaAsociado(RadioGrupo_t *grupo, ubulong indice, UBBOOL activo)
{
    vst_assert_no_null(grupo);
    // In a group that does not enable and disable its companions their state belongs to the
    // application, so it is left as it is.
    if (grupo->seActivanDesactivanPanelesAsociados == FALSO)
        return;
    Componente_t *asociado = radiogrp_nousar_compAsociado(grupo, indice);
    // A missing or dead companion is silently skipped; the radio itself goes on working without
    // one.
    if (asociado != NULL)
        comp_setActivo(asociado, activo);
}

/* The group of a receiver's datum while it is alive, else NULL. */
static RadioGrupo_t *i_grupoVivo(const i_asociado_t *dato)
{
    // Order matters: the type is read from the component, so liveness has to be settled first, and
    // only a live component of the radio group type is converted. Callers treat NULL as nothing to
    // do.
    vst_assert_no_null(dato);
    if (vestrol_esta_vivo(dato->grupo) == FALSO || dato->grupo->tipo != IT_RADIOGRUPO)
        return NULL;
    return radiogrp_getRadioGrupo(dato->grupo);
}

// Finds the position of a companion by its pointer; this is also the position of its radio, as
// both arrays are in step. UB_ULONG_MAX means that the group no longer holds it, or never did.
static ubulong i_indiceAsociado(const RadioGrupo_t *grupo, const Componente_t *asociado)
{
    if (grupo->panelesAsociados == NULL)
        return UB_ULONG_MAX;
    return arr_BuscarPuntero(grupo->panelesAsociados, asociado);
}

/* The radio was enabled: its companion is enabled exactly when the radio is
 * the selection. */
static void i_radioActivado(EventoComp_t *evt, void *dato)
{
    RadioGrupo_t *grupo = i_grupoVivo((const i_asociado_t *)dato);
    if (grupo == NULL)
        return;
    // The radio comes from the event, not from the datum, and its position is worked out afresh,
    // since positions move when an earlier radio leaves the group.
    ubulong indice = radiogrp_nousar_indiceRadio(grupo, evtcomp_getComponente(evt));
    Componente_t *asociado = radiogrp_nousar_compAsociado(grupo, indice);
    if (asociado == NULL)
        return;
    // With radio 1 selected, an event from radio 0 gives FALSO and one from radio 1 gives CIERTO.
    UBBOOL activo = indice == grupo->radioBoton_seleccionado ? CIERTO : FALSO;
    // Set only on a real difference. If enabling the companion sends it its own event,
    // i_asociadoActivado finds it to be the selection and leaves it enabled.
    if (comp_estaActivo(asociado) != activo)
        comp_setActivo(asociado, activo);
}

/* The companion was enabled (perhaps by a walk that reached it after its
 * radio): the rule has the last word. */
static void i_asociadoActivado(EventoComp_t *evt, void *dato)
{
    // Despite its name this is the datum; the companion is its field asociado.
    const i_asociado_t *asociado = (const i_asociado_t *)dato;
    RadioGrupo_t *grupo = i_grupoVivo(asociado);
    // Both lives are checked, because the state of the companion is read and changed below.
    if (grupo == NULL || vestrol_esta_vivo(asociado->asociado) == FALSO)
        return;
    ubulong indice = i_indiceAsociado(grupo, asociado->asociado);
    // Only ever disables. With radio 0 selected, the companion at 1 is enabled by the walk, is
    // found at 1, differs from 0 and is disabled again; the companion at 0 is left enabled. One
    // whose entry has left the group is no longer governed by the rule and keeps its state.
    if (indice != UB_ULONG_MAX && indice != grupo->radioBoton_seleccionado
        && comp_estaActivo(asociado->asociado) == CIERTO)
        comp_setActivoSinRedibujar(asociado->asociado, FALSO);
}

/* A click on the companion selects its radio, with a data change. */
static void i_clickAsociado(EventoRaton_t *evt, void *dato)
{
    const i_asociado_t *asociado = (const i_asociado_t *)dato;
    RadioGrupo_t *grupo = i_grupoVivo(asociado);
    if (grupo == NULL)
        return;
    // The companion serves only as a search key here; nothing is read from it.
    ubulong indice = i_indiceAsociado(grupo, asociado->asociado);
    // The position comes from the companions' array but is used to select a radio, so it is
    // checked against the number of radios as well.
    if (indice != UB_ULONG_MAX && indice < radiogrp_nousar_numRadios(grupo))
        radiogrp_estableceIndice(grupo, indice, CIERTO);
}

// Makes a new datum at each call. The two receivers added for one radio must not share a datum, as
// each owns its own and would release it separately.
static i_asociado_t *i_creaDato(RadioGrupo_t *grupo, Componente_t *asociado)
{
    i_asociado_t *dato = UBIXSPY_MALLOC(i_asociado_t);
    dato->grupo = grupo->comp;
    dato->asociado = asociado;
    return dato;
}

// Switches the group to associated-panel mode. It can be done once only, and before the first
// radio is added.
void radiogrp_conPanelesAsociados(RadioGrupo_t *radioGrupo, UBBOOL seActivanDesactivan)
{
    vst_assert_no_null(radioGrupo);
    vst_assert(radioGrupo->conPanelesAsociados == FALSO);
    vst_assert(radioGrupo->seActivanDesactivanPanelesAsociados == FALSO);
    vst_assert(radioGrupo->panelesAsociados == NULL);
    // A radio already present would have no entry: the first companion would land at position 0
    // beside a radio at position 1, and every later lookup would be off by one.
    vst_assert(radiogrp_nousar_numRadios(radioGrupo) == 0);
    // Reduced to exactly CIERTO or FALSO because later tests compare with one or the other. Any
    // other nonzero value would count as on in radiogrp_nousar_activaAsociado but as off when the
    // receivers are chosen.
    radioGrupo->seActivanDesactivanPanelesAsociados = seActivanDesactivan != FALSO ? CIERTO : FALSO;
    radioGrupo->conPanelesAsociados = CIERTO;
    // The adder requires an array, even an empty one, so it is created together with the mode.
    radioGrupo->panelesAsociados = arr_CreaPuntero(0);
}

/* The radio alone in a panel of its own, with margins that line it up with
 * the companion's first line. */
static void i_colocaRadioEnPanelPropio(Panel_t *panel, const char *id, Componente_t *radio, Componente_t *asociado,
                                       ubulong fila, ubulong columna)
{
    // The panel takes the same id as the radio it holds.
    Panel_t *propio = panel_crea(id);
    panel_anade(propio, radio);
    panel_alinear(propio, ALINEAR_ARRIBA);
    // Children tell a container from a single control, and the margins follow from that. The count
    // is taken now, so a panel filled only after this call is laid out like a single control.
    if (comp_getNumHijos(asociado) > 0) {
        panel_setMargenVertical(propio, 5, 3);
        panel_setSeparacionColumna(propio, 0, SEPARACION_NINGUNA, SEPARACION_NINGUNA);
    } else {
        panel_setMargenVertical(propio, 1, 0);
        panel_setSeparacionColumna(propio, 0, SEPARACION_NINGUNA, SEPARACION_NORMAL);
    }
    panel_setEnGrid(panel, fila, columna, propio);
}

// All the other adders with a companion end here. The radio goes to the given cell and the
// companion to the next column of the same row, so the caller must keep both cells free.
void radiogrp_anadeRadioConAsociado_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                      Componente_t *compAsociado, ubulong fila, ubulong columna,
                                      UBBOOL radioEnCelda, const wchar_t *ayuda, Componente_t **radio)
{
    vst_assert_no_null(compAsociado);
    vst_assert_no_null(grupo);
    vst_assert_no_null(panel);
    RadioGrupo_t *radioGrupo = grupo;
    vst_assert(radioGrupo->conPanelesAsociados == CIERTO);
    vst_assert_no_null(radioGrupo->panelesAsociados);
    vst_assert(compAsociado != radioGrupo->comp);
    // A companion may belong to one radio only: receivers find it by pointer, and with two equal
    // entries they could not tell which radio is meant.
    vst_assert(i_indiceAsociado(radioGrupo, compAsociado) == UB_ULONG_MAX);

    // Taken before the radio is registered, so it is also the position the new radio will have:
    // with two radios present it is 2, and the new one is compared with the selection as number 2
    // below.
    ubulong numElementos = radiogrp_nousar_numRadios(radioGrupo);
    // Checks that the arrays are in step before both grow by one.
    vst_assert(numElementos == arr_NumElemsPuntero(radioGrupo->panelesAsociados));
    Componente_t *comp = radiogrp_creaRadio_u(id, texto, radioGrupo);
    // Registering the radio and appending its companion belong together. Code placed between them
    // that looks up companions would find the last radio without an entry.
    radiogrp_registraRadio(radioGrupo, panel, comp);
    arr_AppendPuntero(radioGrupo->panelesAsociados, compAsociado);

    if (radioEnCelda != FALSO)
        panel_anadeEnGrid(panel, fila, columna, comp);
    else
        i_colocaRadioEnPanelPropio(panel, id, comp, compAsociado, fila, columna);
    // For a radio at column 0 the companion lands in column 1, whether the radio sits directly in
    // the cell or in its own panel.
    panel_anadeEnGrid(panel, fila, columna + 1, compAsociado);
    panel_alinearPegado(panel, ALINEAR_IZQUIERDA);

    if (radioGrupo->seActivanDesactivanPanelesAsociados == CIERTO) {
        // The starting state is set directly, since the receivers added next react only to later
        // enabling events.
        comp_setActivo(compAsociado, numElementos == radioGrupo->radioBoton_seleccionado ? CIERTO : FALSO);
        // This receiver covers the radio being enabled and the next one the companion being
        // enabled; both apply the same rule, each with its own datum.
        comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACTIVADO, i_radioActivado,
                                                         i_creaDato(radioGrupo, compAsociado)));
        comp_anadeReceptorComp(compAsociado, rcpcomp_creaConDato(EVTCOMP_ACTIVADO, i_asociadoActivado,
                                                                 i_creaDato(radioGrupo, compAsociado)));
    } else {
        // Here companions are not disabled by the group, so an unselected one can still be
        // clicked, and the click selects its radio. Only the first callback is used.
        comp_anadeReceptorRaton(compAsociado,
                                rcpraton_creaConDato(i_clickAsociado, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                     NULL, i_creaDato(radioGrupo, compAsociado)));
    }
    // The help goes to the radio alone; the companion keeps whatever help it has.
    if (ayuda != NULL)
        comp_setAyuda_u(comp, ayuda);
    // The out parameter is optional: callers that do not need the radio pass NULL.
    if (radio != NULL)
        *radio = comp;
}

/* 8-bit text as a new wide one; NULL stays NULL. */
static wchar_t *i_ancho(const char *texto)
{
    return texto != NULL ? unicode_convierte_ANSI_a_UNICODE(texto) : NULL;
}

// Accepts a text that was never converted, so callers can release every slot without testing it.
static void i_libera(wchar_t **texto)
{
    if (*texto != NULL)
        widestr_destruye(texto);
}

void radiogrp_anadeRadioConAsociado(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                    Componente_t *compAsociado, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                    const char *ayuda, Componente_t **radio)
{
    // A missing label becomes an empty text, while a missing help stays NULL, which makes the wide
    // form skip setting it.
    wchar_t *textoU = i_ancho(texto != NULL ? texto : "");
    wchar_t *ayudaU = i_ancho(ayuda);
    radiogrp_anadeRadioConAsociado_u(grupo, panel, id, textoU, compAsociado, fila, columna, radioEnCelda, ayudaU,
                                     radio);
    // The wide texts live only for the call above and are released once it has returned.
    i_libera(&textoU);
    i_libera(&ayudaU);
}

void radiogrp_anadeCompEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                              Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda)
{
    radiogrp_anadeRadioConAsociado(grupo, panel, id, texto, comp, fila, columna, radioEnCelda, NULL, NULL);
}

void radiogrp_anadeCompEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda)
{
    radiogrp_anadeRadioConAsociado_u(grupo, panel, id, texto, comp, fila, columna, radioEnCelda, NULL, NULL);
}

void radiogrp_anadeCompEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                Componente_t **radio)
{
    radiogrp_anadeRadioConAsociado(grupo, panel, id, texto, comp, fila, columna, radioEnCelda, NULL, radio);
}

void radiogrp_anadeCompEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                  Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                  Componente_t **radio)
{
    radiogrp_anadeRadioConAsociado_u(grupo, panel, id, texto, comp, fila, columna, radioEnCelda, NULL, radio);
}

// Asserts the panel before asking for its component, so that a NULL panel is caught here and not
// later as a missing companion.
static Componente_t *i_compPanel(Panel_t *panel)
{
    vst_assert_no_null(panel);
    return panel_getComp(panel);
}

void radiogrp_anadePanelEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                               Panel_t *panelAsociado, ubulong fila, ubulong columna, UBBOOL radioEnCelda)
{
    radiogrp_anadeRadioConAsociado(grupo, panel, id, texto, i_compPanel(panelAsociado), fila, columna, radioEnCelda,
                                   NULL, NULL);
}

void radiogrp_anadePanelEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                 Panel_t *panelAsociado, ubulong fila, ubulong columna, UBBOOL radioEnCelda)
{
    radiogrp_anadeRadioConAsociado_u(grupo, panel, id, texto, i_compPanel(panelAsociado), fila, columna,
                                     radioEnCelda, NULL, NULL);
}

void radiogrp_anadePanelEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                 Panel_t *panelAsociado, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                 Componente_t **radio)
{
    radiogrp_anadeRadioConAsociado(grupo, panel, id, texto, i_compPanel(panelAsociado), fila, columna, radioEnCelda,
                                   NULL, radio);
}

void radiogrp_anadePanelEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                   Panel_t *panelAsociado, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                   Componente_t **radio)
{
    radiogrp_anadeRadioConAsociado_u(grupo, panel, id, texto, i_compPanel(panelAsociado), fila, columna,
                                     radioEnCelda, NULL, radio);
}

/* ---------------------------------------------------------------------------
 * Boolean groups
 * ------------------------------------------------------------------------- */

typedef struct i_radioBool_t {
    Panel_t *panel;
    // Both texts are borrowed from the caller and need to last only until the group has been
    // built.
    const wchar_t *texto;
    const wchar_t *ayuda;
    ubulong fila, columna;
    // Where to leave the new radio, or NULL when the caller does not want it.
    Componente_t **radio;
} i_radioBool_t;

// Adds one plain radio, without companion, directly in its grid cell. Unlike the adder with
// companions it never wraps the radio in a panel. Both radios of a group are created with the id
// of the group itself.
static void i_anadeBool(RadioGrupo_t *grupo, const char *id, const i_radioBool_t *datos)
{
    vst_assert_no_null(datos->panel);
    Componente_t *radio = radiogrp_creaRadio_u(id, datos->texto, grupo);
    radiogrp_registraRadio(grupo, datos->panel, radio);
    panel_anadeEnGrid(datos->panel, datos->fila, datos->columna, radio);
    if (datos->ayuda != NULL)
        comp_setAyuda_u(radio, datos->ayuda);
    if (datos->radio != NULL)
        *datos->radio = radio;
}

// Common end of the boolean creators without companions. valorDefecto and programa count only when
// conDefecto is CIERTO; the other creators pass 0 and NULL, which are ignored.
static RadioGrupo_t *i_creaBool(const char *id, short *resultadoshort, UBBOOL conDefecto, short valorDefecto,
                                short *programa, const i_radioBool_t &radio0, const i_radioBool_t &radio1)
{
    RadioGrupo_t *grupo = conDefecto == CIERTO
                              ? nousar_radiogrp_creaShortConValorDefecto(id, resultadoshort, valorDefecto, programa)
                              : nousar_radiogrp_creaShort(id, resultadoshort);
    // The order of these two calls fixes the positions: radio0 is registered first and radio1
    // second. Swapping them would swap which choice each position stands for.
    i_anadeBool(grupo, id, &radio0);
    i_anadeBool(grupo, id, &radio1);
    return grupo;
}

/* The 8-bit forms: their texts as wide ones for the call. */
struct i_textos_t {
    // Four slots are enough for the largest case, a label and a help for each of two radios.
    // Unused ones stay NULL and are skipped on release.
    wchar_t *textos[4] = {NULL, NULL, NULL, NULL};
    // The result is owned by this object and must not be released by the caller. Use each slot
    // from 0 to 3 at most once: a second call on it would drop the earlier text without releasing
    // it. NULL stays NULL, also for a label.
    const wchar_t *pon(int i, const char *texto)
    {
        textos[i] = i_ancho(texto);
        return textos[i];
    }
    // Runs when the calling function returns, after the wide form has finished, so the texts are
    // valid throughout that call.
    ~i_textos_t()
    {
        for (wchar_t *&texto : textos)
            i_libera(&texto);
    }
};

RadioGrupo_t *nousar_radiogrp_creaBool_u(const char *id, short *resultadoshort, Panel_t *panel1, const wchar_t *texto1,
                                         ubulong fila1, ubulong columna1, Panel_t *panel2, const wchar_t *texto2,
                                         ubulong fila2, ubulong columna2)
{
    // The braces follow the field order of i_radioBool_t: panel, text, help, row, column, out
    // pointer. Reordering its fields would break all these calls.
    return i_creaBool(id, resultadoshort, FALSO, 0, NULL, {panel1, texto1, NULL, fila1, columna1, NULL},
                      {panel2, texto2, NULL, fila2, columna2, NULL});
}

RadioGrupo_t *nousar_radiogrp_creaBool(const char *id, short *resultadoshort, Panel_t *panel1, const char *texto1,
                                       ubulong fila1, ubulong columna1, Panel_t *panel2, const char *texto2,
                                       ubulong fila2, ubulong columna2)
{
    i_textos_t t;
    // Each text has its own slot, so the order in which the compiler evaluates the arguments makes
    // no difference.
    return nousar_radiogrp_creaBool_u(id, resultadoshort, panel1, t.pon(0, texto1), fila1, columna1, panel2,
                                      t.pon(1, texto2), fila2, columna2);
}

RadioGrupo_t *nousar_radiogrp_creaBoolAyuda_u(const char *id, short *resultadoshort, Panel_t *panel1,
                                              const wchar_t *texto1, const wchar_t *ayuda1, ubulong fila1,
                                              ubulong columna1, Panel_t *panel2, const wchar_t *texto2,
                                              const wchar_t *ayuda2, ubulong fila2, ubulong columna2)
{
    return i_creaBool(id, resultadoshort, FALSO, 0, NULL, {panel1, texto1, ayuda1, fila1, columna1, NULL},
                      {panel2, texto2, ayuda2, fila2, columna2, NULL});
}

RadioGrupo_t *nousar_radiogrp_creaBoolAyuda(const char *id, short *resultadoshort, Panel_t *panel1,
                                            const char *texto1, const char *ayuda1, ubulong fila1, ubulong columna1,
                                            Panel_t *panel2, const char *texto2, const char *ayuda2, ubulong fila2,
                                            ubulong columna2)
{
    i_textos_t t;
    // Slots 0 and 1 hold the label and help of the first radio, 2 and 3 those of the second.
    return nousar_radiogrp_creaBoolAyuda_u(id, resultadoshort, panel1, t.pon(0, texto1), t.pon(1, ayuda1), fila1,
                                           columna1, panel2, t.pon(2, texto2), t.pon(3, ayuda2), fila2, columna2);
}

RadioGrupo_t *nousar_radiogrp_creaBoolEx_u(const char *id, short *resultadoshort, Panel_t *panel1,
                                           const wchar_t *texto1, ubulong fila1, ubulong columna1,
                                           Componente_t **radio1, Panel_t *panel2, const wchar_t *texto2,
                                           ubulong fila2, ubulong columna2, Componente_t **radio2)
{
    // Neither radio gets a help here; in exchange both can be handed back through radio1 and
    // radio2.
    return i_creaBool(id, resultadoshort, FALSO, 0, NULL, {panel1, texto1, NULL, fila1, columna1, radio1},
                      {panel2, texto2, NULL, fila2, columna2, radio2});
}

RadioGrupo_t *nousar_radiogrp_creaBoolEx(const char *id, short *resultadoshort, Panel_t *panel1, const char *texto1,
                                         ubulong fila1, ubulong columna1, Componente_t **radio1, Panel_t *panel2,
                                         const char *texto2, ubulong fila2, ubulong columna2, Componente_t **radio2)
{
    i_textos_t t;
    return nousar_radiogrp_creaBoolEx_u(id, resultadoshort, panel1, t.pon(0, texto1), fila1, columna1, radio1,
                                        panel2, t.pon(1, texto2), fila2, columna2, radio2);
}

RadioGrupo_t *radiogrp_creaBoolConValorDefectoEx_u(const char *id, short *resultadoshort, short valorDefecto,
                                                   short *resultadoshort_programa, Panel_t *panel1,
                                                   const wchar_t *texto1, ubulong fila1, ubulong columna1,
                                                   Componente_t **radio1, Panel_t *panel2, const wchar_t *texto2,
                                                   ubulong fila2, ubulong columna2, Componente_t **radio2)
{
    // CIERTO selects the creator with a default value, the only path on which valorDefecto and
    // resultadoshort_programa are used.
    return i_creaBool(id, resultadoshort, CIERTO, valorDefecto, resultadoshort_programa,
                      {panel1, texto1, NULL, fila1, columna1, radio1}, {panel2, texto2, NULL, fila2, columna2, radio2});
}

RadioGrupo_t *nousar_radiogrp_creaBoolConValorDefectoEx(const char *id, short *resultadoshort, short valorDefecto,
                                                        short *resultadoshort_programa, Panel_t *panel1,
                                                        const char *texto1, ubulong fila1, ubulong columna1,
                                                        Componente_t **radio1, Panel_t *panel2, const char *texto2,
                                                        ubulong fila2, ubulong columna2, Componente_t **radio2)
{
    i_textos_t t;
    return radiogrp_creaBoolConValorDefectoEx_u(id, resultadoshort, valorDefecto, resultadoshort_programa, panel1,
                                                t.pon(0, texto1), fila1, columna1, radio1, panel2, t.pon(1, texto2),
                                                fila2, columna2, radio2);
}

RadioGrupo_t *nousar_radiogrp_creaBoolConPanelesAsociados_u(
    const char *id, short *resultadoshort, UBBOOL seActivanDesactivan, Panel_t *panel1, const wchar_t *texto1,
    const wchar_t *ayuda1, Componente_t *panelAsociado1, ubulong fila1, ubulong columna1, UBBOOL radioEnCelda1,
    Panel_t *panel2, const wchar_t *texto2, const wchar_t *ayuda2, Componente_t *panelAsociado2, ubulong fila2,
    ubulong columna2, UBBOOL radioEnCelda2)
{
    // Both companions are checked before anything is created, so a missing second one is caught
    // before a group with a single radio exists.
    vst_assert_no_null(panelAsociado1);
    vst_assert_no_null(panelAsociado2);
    RadioGrupo_t *grupo = nousar_radiogrp_creaShort(id, resultadoshort);
    // Has to stand between creation and the first radio: the adder asserts that the mode is on,
    // and switching it on asserts that there are no radios yet.
    radiogrp_conPanelesAsociados(grupo, seActivanDesactivan);
    // The first radio and its companion take position 0, the next pair position 1. With
    // seActivanDesactivan on, each companion starts enabled only if its position is the selection
    // at that moment.
    radiogrp_anadeRadioConAsociado_u(grupo, panel1, id, texto1, panelAsociado1, fila1, columna1, radioEnCelda1,
                                     ayuda1, NULL);
    radiogrp_anadeRadioConAsociado_u(grupo, panel2, id, texto2, panelAsociado2, fila2, columna2, radioEnCelda2,
                                     ayuda2, NULL);
    return grupo;
}

RadioGrupo_t *nousar_radiogrp_creaBoolConPanelesAsociados(
    const char *id, short *resultadoshort, UBBOOL seActivanDesactivan, Panel_t *panel1, const char *texto1,
    const char *ayuda1, Componente_t *panelAsociado1, ubulong fila1, ubulong columna1, UBBOOL radioEnCelda1,
    Panel_t *panel2, const char *texto2, const char *ayuda2, Componente_t *panelAsociado2, ubulong fila2,
    ubulong columna2, UBBOOL radioEnCelda2)
{
    // Holds the four converted texts until the wide form has returned; the companions are passed
    // through untouched.
    i_textos_t t;
    return nousar_radiogrp_creaBoolConPanelesAsociados_u(
        id, resultadoshort, seActivanDesactivan, panel1, t.pon(0, texto1), t.pon(1, ayuda1), panelAsociado1, fila1,
        columna1, radioEnCelda1, panel2, t.pon(2, texto2), t.pon(3, ayuda2), panelAsociado2, fila2, columna2,
        radioEnCelda2);
}
