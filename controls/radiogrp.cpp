/* Radio groups.
 *
 * Invariants, held from the first radio on (not only once the tree opens):
 * the radio at radioBoton_seleccionado, when there is one, is marked and is
 * the group's only tab stop; every other radio is unmarked and no tab stop.
 * Every move of the selection goes through radiogrp_marcaRadio, which keeps
 * this (and the companions' enabling of associated-panel mode).
 *
 * The group's component is never in a tree: its padre is the panel of its
 * first radio (so data changes climb from it), and its bound data and
 * default values are registered on the radio that carries
 * esPrimerRadioDeUnGrupo. When that radio is destroyed the next radio takes
 * the registration over, so acceptance still reaches the group; when the
 * last radio is destroyed the group's component is destroyed with it.
 *
 * Selection road: a deselection event first; a refusal is no change at all
 * (no marks moved, no action of the group or of the clicked radio, no data
 * change). Receivers may destroy the group meanwhile: each later step first
 * asks whether the component it addresses is still alive. */
#define VST_LUGAR "radiogrp (VESTROL.DLL)"
#include "controls/radiogrp_int.h"

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/disptabla.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Cast to ubulong so that indices are compared unsigned, without mixing in a signed short.
#define i_SHRT_MAX ((ubulong)0x7FFF)

/* ---------------------------------------------------------------------------
 * Radios by index
 * ------------------------------------------------------------------------- */

ubulong radiogrp_nousar_numRadios(const RadioGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    return arr_NumElemsPuntero(grupo->radioBotones);
}

// The group itself is checked by the count. The index must belong to a registered radio; one equal
// to the count is already out of range.
Componente_t *radiogrp_nousar_radio(const RadioGrupo_t *grupo, ubulong indice)
{
    vst_assert(indice < radiogrp_nousar_numRadios(grupo));
    return arr_GetPunteroST(grupo->radioBotones, indice, Componente_t);
}

// Gives UB_ULONG_MAX when the radio is not registered in the group. Callers must test for it
// before using the result as an index.
ubulong radiogrp_nousar_indiceRadio(const RadioGrupo_t *grupo, const Componente_t *radio)
{
    vst_assert_no_null(grupo);
    return arr_BuscarPuntero(grupo->radioBotones, radio);
}

ubulong radiogrp_numRadios(const RadioGrupo_t *grupo)
{
    return radiogrp_nousar_numRadios(grupo);
}

/* ---------------------------------------------------------------------------
 * Record and life
 * ------------------------------------------------------------------------- */

/* A radio whose group was destroyed before it: nothing to tell. */
static void i_radioHuerfanoDestruido(RadioGrupo_t *grupo, Componente_t *radio)
{
}

/* Normally the last radio takes the group with it. A group destroyed while
 * radios remain leaves them no pointer to it: a later use of the group
 * through them is an internal error, not a read of a released record. */
static void i_destruyeGrupo(void **item)
{
    vst_assert_no_null(item);
    RadioGrupo_t *grupo = (RadioGrupo_t *)*item;
    vst_assert_no_null(grupo);
    // These are the radios that outlive the group. When the last radio brings the group down the
    // array is already empty and the loop does nothing.
    for (ubulong i = 0; i < radiogrp_nousar_numRadios(grupo); i++) {
        Componente_t *radio = radiogrp_nousar_radio(grupo, i);
        Radio_t *registro = radio_getRadio(radio);
        registro->grupo = NULL;
        // Without this the radio's own initialisation would still call the group's initialiser,
        // now with a NULL group.
        registro->esPrimerRadioDeUnGrupo = FALSO;
        // A radio calls this function unconditionally when it is destroyed, so it needs a harmless
        // one and not NULL.
        registro->radioDestruido = i_radioHuerfanoDestruido;
        // Cleared only if it is still the group's handler, since its data pointer is the record
        // about to be released. A handler set by someone else is left in place.
        if (radio->gestionDato == radiogrp_gestionDato) {
            radio->gestionDato = NULL;
            radio->datosGestionDato = NULL;
        }
    }
    arr_DestruyePuntero(&grupo->radioBotones);
    if (grupo->panelesAsociados != NULL)
        arr_DestruyePuntero(&grupo->panelesAsociados);
    UBIXSPY_FREE((RadioGrupo_t **)item, RadioGrupo_t);
}

// The kind is checked before the item is read: a radio's component carries a Radio_t, not a group.
RadioGrupo_t *radiogrp_getRadioGrupo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_RADIOGRUPO);
    RadioGrupo_t *grupo = (RadioGrupo_t *)comp->item;
    vst_assert_no_null(grupo);
    return grupo;
}

Componente_t *radiogrp_getComp(const RadioGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    return grupo->comp;
}

// Insists on a radio that still has its group; for one orphaned by i_destruyeGrupo the assertion
// in radio_getGrupo stops here.
static RadioGrupo_t *i_grupoDeRadio(const Componente_t *radio)
{
    return radio_getGrupo(radio_getRadio(radio));
}

/* Marks radio indice as the selection (mark and tab stop) or not. */
static void i_marca(Componente_t *radio, UBBOOL marcado)
{
    // Tab stop and mark change together, so keyboard entry into the group lands on the selected
    // radio.
    comp_setTabStop(radio, marcado);
    comp_setMarcado(radio, marcado);
}

/* The group's data and defaults on the radio that carries them. */
static void i_restaura(Componente_t *radio)
{
    radiogrp_restauraDefecto(i_grupoDeRadio(radio));
}

// Copies the bound value into the second variable of the same width. Only one of the two pairs can
// be complete, because radiogrp_creaBase refuses a group bound to both widths; with no complete
// pair nothing is copied.
static void i_guarda(Componente_t *radio)
{
    RadioGrupo_t *grupo = i_grupoDeRadio(radio);
    if (grupo->punteroDato != NULL && grupo->punteroDato_programa != NULL)
        *grupo->punteroDato_programa = *grupo->punteroDato;
    else if (grupo->punteroDatoShort != NULL && grupo->punteroDatoShort_programa != NULL)
        *grupo->punteroDatoShort_programa = *grupo->punteroDatoShort;
}

// Compares the two variables, not the selection on screen: a radio clicked but not yet written by
// radiogrp_gestionDato does not count here.
static UBBOOL i_compara(Componente_t *radio)
{
    RadioGrupo_t *grupo = i_grupoDeRadio(radio);
    if (grupo->punteroDato != NULL && grupo->punteroDato_programa != NULL)
        return *grupo->punteroDato_programa == *grupo->punteroDato ? CIERTO : FALSO;
    if (grupo->punteroDatoShort != NULL && grupo->punteroDatoShort_programa != NULL)
        return *grupo->punteroDatoShort_programa == *grupo->punteroDatoShort ? CIERTO : FALSO;
    // With no second variable there is nothing to differ from, so the answer is equal.
    return CIERTO;
}

// Makes this radio the carrier of the group's data. Called for the first radio registered and
// again when the carrier is destroyed, so whatever the carrier needs must be set here, or it would
// be lost at the handover.
static void i_registraDatos(RadioGrupo_t *grupo, Componente_t *radio)
{
    Radio_t *registro = radio_getRadio(radio);
    registro->esPrimerRadioDeUnGrupo = CIERTO;
    // The restore, save and compare functions work on a pair of variables, so they are installed
    // only when a pair is complete. The data handler below is needed in either case.
    if ((grupo->punteroDato != NULL && grupo->punteroDato_programa != NULL)
        || (grupo->punteroDatoShort != NULL && grupo->punteroDatoShort_programa != NULL))
        comp_nousar_setFuncionesDialogoOpciones(radio, i_restaura, i_guarda, i_compara);
    comp_nousar_setGestionDato(radio, radiogrp_gestionDato, grupo);
}

/* Run once by the radio carrying the group's data when its tree is
 * initialised: the selection is marked and announced (by program, so the
 * opening itself is no data change). */
static void i_inicializa(RadioGrupo_t *radioGrupo)
{
    vst_assert_no_null(radioGrupo);
    // The group's component is in no tree, so nobody else initialises it; the flag is kept by hand
    // and guards against a second run.
    vst_assert(radioGrupo->comp->inicializado == FALSO);
    radioGrupo->comp->inicializado = CIERTO;
    ubulong numRadios = radiogrp_nousar_numRadios(radioGrupo);
    // The starting value came from the bound variable before any radio existed. This is where it
    // must prove to be a real index: with 3 radios, a variable holding 3 or UB_ULONG_MAX stops
    // here.
    vst_assert(radioGrupo->radioBoton_seleccionado < numRadios);
    // All marks are settled before any companion is touched, and all companions before the event,
    // so receivers see the group in its final state.
    for (ubulong i = 0; i < numRadios; i++)
        i_marca(radiogrp_nousar_radio(radioGrupo, i), i == radioGrupo->radioBoton_seleccionado ? CIERTO : FALSO);
    for (ubulong i = 0; i < numRadios; i++)
        radiogrp_nousar_activaAsociado(radioGrupo, i, i == radioGrupo->radioBoton_seleccionado ? CIERTO : FALSO);
    // UB_ULONG_MAX as the old index says that nothing was selected before. No deselection event
    // precedes this one, so the opening selection cannot be refused.
    comp_procesaSeleccion(radioGrupo->comp, UB_ULONG_MAX, 0, radioGrupo->radioBoton_seleccionado, 0, 0, CIERTO);
}

/* A radio is going: it leaves the group (with its companion); its duties
 * pass to the new first radio; a selection behind it moves down with it,
 * and its own selection passes to the radio now in its place (or the last). */
static void i_radioDestruido(RadioGrupo_t *grupo, Componente_t *radio)
{
    vst_assert_no_null(grupo);
    // The index must be found while the radio is still in the array; the companion's removal and
    // the move of the selection both depend on it.
    ubulong indice = radiogrp_nousar_indiceRadio(grupo, radio);
    if (indice == UB_ULONG_MAX) {
        /* Created for the group but never registered: nothing to hand on. */
        if (radiogrp_nousar_numRadios(grupo) == 0) {
            // A local copy of the pointer, because destroying the component releases the group's
            // record through i_destruyeGrupo, and grupo->comp lies inside it.
            Componente_t *comp = grupo->comp;
            comp_destruye(&comp);
        }
        return;
    }
    // Kept now, since it decides the handover below: only the radio that carries the data has
    // anything to pass on.
    UBBOOL eraPrimero = radio_getRadio(radio)->esPrimerRadioDeUnGrupo;
    arr_BorrarPuntero(grupo->radioBotones, indice);
    // The companions share the radios' indices, so the same position goes from both arrays. Their
    // array may not exist, or may be shorter than the radios' one, hence the two checks.
    if (grupo->panelesAsociados != NULL && indice < arr_NumElemsPuntero(grupo->panelesAsociados))
        arr_BorrarPuntero(grupo->panelesAsociados, indice);

    ubulong numRadios = radiogrp_nousar_numRadios(grupo);
    if (numRadios == 0) {
        // The last radio is gone, so the group goes too. The copy stays outside the record being
        // released, and grupo must not be touched after this call.
        Componente_t *comp = grupo->comp;
        comp_destruye(&comp);
        return;
    }
    /* The data and the climb of data changes go on from the new first radio. */
    Componente_t *primero = radiogrp_nousar_radio(grupo, 0);
    // If another radio was destroyed, the carrier and the group's padre are still right and stay
    // as they are.
    if (eraPrimero == CIERTO) {
        i_registraDatos(grupo, primero);
        grupo->comp->padre = comp_getPadre(primero);
    }

    ubulong seleccionado = grupo->radioBoton_seleccionado;
    // No selection, or one in front of the hole: indices before the removed one do not shift.
    if (seleccionado == UB_ULONG_MAX || seleccionado < indice)
        return;
    if (seleccionado > indice) {
        // The same radio stays selected under its new index. With radio 3 selected and radio 1
        // destroyed, the old 3 now sits at 2. Marks and tab stop were already on it.
        grupo->radioBoton_seleccionado = seleccionado - 1;
        return;
    }
    // The selected radio itself went. Of radios 0, 1 and 2, destroying a selected 1 leaves indice
    // 1 below the new count of 2, so the old 2 is selected; destroying a selected 2 gives 2 - 1 =
    // 1, the new last.
    grupo->radioBoton_seleccionado = indice < numRadios ? indice : numRadios - 1;
    /* Siblings of a panel being destroyed go next: nothing to show them. */
    Componente_t *nuevo = radiogrp_nousar_radio(grupo, grupo->radioBoton_seleccionado);
    if (nuevo->padre != NULL && nuevo->padre->destruyendose == CIERTO)
        return;
    // No deselection or selection event is sent and the bound variable is not written here; the
    // next radiogrp_gestionDato picks up the new index.
    i_marca(nuevo, CIERTO);
    radiogrp_nousar_activaAsociado(grupo, grupo->radioBoton_seleccionado, CIERTO);
}

// Common end of the four creation functions. The starting selection is read from the bound
// variable although no radio exists yet; radiogrp_registraRadio marks the radio when that index
// arrives. The pointers are kept, so the variables must outlive the group's use of them.
RadioGrupo_t *radiogrp_creaBase(const char *id, ubulong *resultado, ubulong *resultado_programa, short *resultadoshort,
                                short *resultadoshort_programa, ubulong valorDefecto)
{
    // Exactly one of the two bound variables must be given: the first check refuses neither, the
    // second refuses both. The branches below also refuse a second variable of the other width.
    vst_assert(resultado != NULL || resultadoshort != NULL);
    vst_assert(resultado == NULL || resultadoshort == NULL);
    if (resultado != NULL) {
        vst_assert(resultadoshort_programa == NULL);
    } else {
        vst_assert(resultado_programa == NULL);
        // A negative short would turn into a huge index in the conversion to ubulong further down.
        vst_assert(*resultadoshort >= 0);
    }
    RadioGrupo_t *grupo = UBIXSPY_MALLOC(RadioGrupo_t);
    grupo->radioBotones = arr_CreaPuntero(0);
    grupo->panelesAsociados = NULL;
    grupo->radioBoton_seleccionado = resultado != NULL ? *resultado : (ubulong)*resultadoshort;
    grupo->valorDefecto = valorDefecto;
    grupo->punteroDato = resultado;
    grupo->punteroDato_programa = resultado_programa;
    grupo->punteroDatoShort = resultadoshort;
    grupo->punteroDatoShort_programa = resultadoshort_programa;
    // UB_ULONG_MAX means that no maximum width has been set; each new radio inherits the value.
    grupo->anchoMaximoCaracteres = UB_ULONG_MAX;
    grupo->conPanelesAsociados = FALSO;
    grupo->seActivanDesactivanPanelesAsociados = FALSO;
    grupo->comp = comp_crea(IT_RADIOGRUPO, grupo, L"", id, NULL, i_destruyeGrupo);
    comp_setTabStop(grupo->comp, FALSO);
    return grupo;
}

// Without a second variable the restore, save and compare functions are not installed; the default
// of 0 matters only to a direct radiogrp_restauraDefecto.
RadioGrupo_t *nousar_radiogrp_crea(const char *id, ubulong *resultado)
{
    vst_assert_no_null(resultado);
    return radiogrp_creaBase(id, resultado, NULL, NULL, NULL, 0);
}

RadioGrupo_t *nousar_radiogrp_creaConValorDefecto(const char *id, ubulong *resultado, ubulong valorDefecto,
                                                  ubulong *resultado_programa)
{
    vst_assert_no_null(resultado);
    return radiogrp_creaBase(id, resultado, resultado_programa, NULL, NULL, valorDefecto);
}

RadioGrupo_t *nousar_radiogrp_creaShort(const char *id, short *resultadoshort)
{
    vst_assert_no_null(resultadoshort);
    return radiogrp_creaBase(id, NULL, NULL, resultadoshort, NULL, 0);
}

RadioGrupo_t *nousar_radiogrp_creaShortConValorDefecto(const char *id, short *resultadoshort, short valorDefecto,
                                                       short *resultadoshort_programa)
{
    vst_assert_no_null(resultadoshort);
    // The default is checked for its sign only. Whether a radio with that index exists is checked
    // when it is restored.
    vst_assert(valorDefecto >= 0);
    return radiogrp_creaBase(id, NULL, NULL, resultadoshort, resultadoshort_programa, (ubulong)valorDefecto);
}

/* ---------------------------------------------------------------------------
 * Radios
 * ------------------------------------------------------------------------- */

Componente_t *radiogrp_creaRadio_u(const char *id, const wchar_t *texto, RadioGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    // Provisional: two radios created before either is registered both count as first here.
    // radiogrp_registraRadio settles it by the order of registration.
    UBBOOL primero = radiogrp_nousar_numRadios(grupo) == 0 ? CIERTO : FALSO;
    Componente_t *radio = radio_crea(id, texto, grupo, primero, i_inicializa, i_radioDestruido);
    // Radios take the width in force when they are created; later changes reach the registered
    // ones through radiogrp_estableceAnchoMaximoRadioBotones.
    radio_getRadio(radio)->anchoMaximoCaracteres = grupo->anchoMaximoCaracteres;
    return radio;
}

Componente_t *radiogrp_creaRadio(const char *id, const char *texto, RadioGrupo_t *grupo)
{
    // A NULL text becomes an empty one before the conversion, so the converter is not handed a
    // NULL.
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    Componente_t *radio = radiogrp_creaRadio_u(id, textoU, grupo);
    widestr_destruye(&textoU);
    return radio;
}

/* The first radio registered carries the data, whichever was created first. */
void radiogrp_registraRadio(RadioGrupo_t *grupo, Panel_t *panel, Componente_t *radio)
{
    vst_assert_no_null(grupo);
    vst_assert_no_null(panel);
    Radio_t *registro = radio_getRadio(radio);
    // The radio must have been created for this group: it keeps the pointer it was given then, and
    // its destruction is reported there.
    vst_assert(registro->grupo == grupo);
    // Registered twice, a radio would hold two indices, and its destruction would remove just one
    // of them, leaving a dead pointer in the array.
    vst_assert(radiogrp_nousar_indiceRadio(grupo, radio) == UB_ULONG_MAX);
    // Taken before the append, so it is the index the radio is about to get.
    ubulong indice = radiogrp_nousar_numRadios(grupo);
    arr_AppendPuntero(grupo->radioBotones, radio);
    if (indice == 0) {
        i_registraDatos(grupo, radio);
        // Taken from the panel and not from the radio, which may not have been placed in it yet;
        // the plain adders place it after registering.
        grupo->comp->padre = panel_getComp(panel);
    } else {
        // Takes back the provisional mark that radiogrp_creaRadio_u gives to radios created while
        // the group was still empty.
        registro->esPrimerRadioDeUnGrupo = FALSO;
    }
    // Makes good the selection read at creation. A group bound to a variable holding 2 has no
    // marked radio until the third is registered.
    if (indice == grupo->radioBoton_seleccionado)
        i_marca(radio, CIERTO);
}

/* Where a plain adder puts its radio. */
typedef enum { i_AL_FINAL, i_EN_GRID, i_EN_TABLA } i_colocacion_t;

// All the plain adders end here: create, register, then place. Registering first means the radio
// already has its index, and its mark if selected, when the panel receives it. Each placement uses
// only the coordinates it needs; i_AL_FINAL ignores them all.
static void i_anadeEn(RadioGrupo_t *radioGrupo, Panel_t *panel, const char *id, const wchar_t *texto,
                      i_colocacion_t colocacion, ubulong fila, ubulong columna, ubulong filaFin,
                      ubulong columnaFin, Componente_t **radio)
{
    vst_assert_no_null(radioGrupo);
    vst_assert_no_null(panel);
    // Plain radios bring no companion panel. In a group that has them, the two arrays would stop
    // sharing their indices.
    vst_assert(radioGrupo->conPanelesAsociados == FALSO);
    Componente_t *comp = radiogrp_creaRadio_u(id, texto, radioGrupo);
    radiogrp_registraRadio(radioGrupo, panel, comp);
    switch (colocacion) {
    case i_AL_FINAL:
        panel_anade(panel, comp);
        break;
    case i_EN_GRID:
        panel_anadeEnGrid(panel, fila, columna, comp);
        break;
    case i_EN_TABLA:
        // A block whose two corners coincide is a single cell and is placed as one; both ways use
        // the same alignment.
        if (fila == filaFin && columna == columnaFin)
            disptabla_setEnCelda(panel, comp, fila, columna, DISPTABLA_IZQUIERDA + DISPTABLA_CENTRO_VERTICAL, FALSO);
        else
            disptabla_setEnBloque(panel, comp, fila, columna, filaFin, columnaFin,
                                  DISPTABLA_IZQUIERDA + DISPTABLA_CENTRO_VERTICAL, FALSO);
        break;
    }
    if (radio != NULL)
        *radio = comp;
}

// The start cell is passed as the end cell too, which only the table placement would read.
static void i_anade(RadioGrupo_t *radioGrupo, Panel_t *panel, const char *id, const wchar_t *texto, UBBOOL enGrid,
                    ubulong fila, ubulong columna, Componente_t **radio)
{
    i_anadeEn(radioGrupo, panel, id, texto, enGrid == CIERTO ? i_EN_GRID : i_AL_FINAL, fila, columna, fila, columna,
              radio);
}

void radiogrp_anadeRadioEnBloqueEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                     ubulong fila, ubulong columna, ubulong filaFin, ubulong columnaFin,
                                     Componente_t **radio)
{
    i_anadeEn(grupo, panel, id, texto, i_EN_TABLA, fila, columna, filaFin, columnaFin, radio);
}

// The converted text lives only for the call.
static void i_anadeAnsi(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto, UBBOOL enGrid,
                        ubulong fila, ubulong columna, Componente_t **radio)
{
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    i_anade(grupo, panel, id, textoU, enGrid, fila, columna, radio);
    widestr_destruye(&textoU);
}

void radiogrp_anadeRadio(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto)
{
    i_anadeAnsi(grupo, panel, id, texto, FALSO, 0, 0, NULL);
}

void radiogrp_anadeRadio_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto)
{
    i_anade(grupo, panel, id, texto, FALSO, 0, 0, NULL);
}

void radiogrp_anadeRadioEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                           Componente_t **radio)
{
    i_anadeAnsi(grupo, panel, id, texto, FALSO, 0, 0, radio);
}

void radiogrp_anadeRadioEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                             Componente_t **radio)
{
    i_anade(grupo, panel, id, texto, FALSO, 0, 0, radio);
}

void radiogrp_anadeRadioEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto, ubulong fila,
                               ubulong columna)
{
    i_anadeAnsi(grupo, panel, id, texto, CIERTO, fila, columna, NULL);
}

void radiogrp_anadeRadioEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                 ubulong fila, ubulong columna)
{
    i_anade(grupo, panel, id, texto, CIERTO, fila, columna, NULL);
}

void radiogrp_anadeRadioEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                 ubulong fila, ubulong columna, Componente_t **radio)
{
    i_anadeAnsi(grupo, panel, id, texto, CIERTO, fila, columna, radio);
}

void radiogrp_anadeRadioEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto,
                                   ubulong fila, ubulong columna, Componente_t **radio)
{
    i_anade(grupo, panel, id, texto, CIERTO, fila, columna, radio);
}

/* The selection is checked before anything is made. */
template <typename Arr, typename Num, typename Get>
static RadioGrupo_t *i_creaArray(Panel_t *panel, const char *id, const Arr *cadenas, ubulong *resultado, Num num,
                                 Get get)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(cadenas);
    vst_assert_no_null(resultado);
    ubulong numRadioBotones = num(cadenas);
    // The starting value must be an index of the array, so an empty array is refused whatever the
    // variable holds.
    vst_assert(*resultado < numRadioBotones);
    RadioGrupo_t *grupo = nousar_radiogrp_crea(id, resultado);
    for (ubulong i = 0; i < numRadioBotones; i++) {
        // The identifiers follow the position: _0, _1, _2 and so on. They are formatted afresh for
        // each radio and released once it has been added.
        char *idRadio = nousar_formatea("_%lu", (unsigned long)i);
        get(grupo, panel, idRadio, cadenas, i);
        ubixstr_destruye(&idRadio);
    }
    radiogrp_setEstado(grupo, *resultado);
    return grupo;
}

// The lambda is the only part that depends on the kind of string; the loop and the checks are
// shared with the version below.
RadioGrupo_t *radiogrp_creaArray(Panel_t *panel, const char *id, const ArrCadena *cadenas, ubulong *resultado)
{
    return i_creaArray(panel, id, cadenas, resultado, arr_NumElemsCadena,
                       [](RadioGrupo_t *grupo, Panel_t *p, const char *idRadio, const ArrCadena *c, ubulong i) {
                           radiogrp_anadeRadio(grupo, p, idRadio, arr_GetCadena(c, i));
                       });
}

RadioGrupo_t *radiogrp_creaArray_u(Panel_t *panel, const char *id, const ArrCadenaU *cadenas, ubulong *resultado)
{
    return i_creaArray(panel, id, cadenas, resultado, arr_NumElemsCadenaU,
                       [](RadioGrupo_t *grupo, Panel_t *p, const char *idRadio, const ArrCadenaU *c, ubulong i) {
                           radiogrp_anadeRadio_u(grupo, p, idRadio, arr_GetCadenaU(c, i));
                       });
}

/* ---------------------------------------------------------------------------
 * Values
 * ------------------------------------------------------------------------- */

UBBOOL radiogrp_gestionDato(void *datos, Componente_t *radio, UBBOOL paraCerrar)
{
    RadioGrupo_t *radioGrupo = (RadioGrupo_t *)datos;
    vst_assert_no_null(radioGrupo);
    // The handler is installed with the group as its data, so the radio it is called for must
    // belong to that same group.
    vst_assert(radioGrupo == radio_getGrupo(radio_getRadio(radio)));
    ubulong indice = radiogrp_getEstado(radioGrupo);
    // CIERTO means that the variable really changed. With the variable at 1 and radio 2 selected,
    // the first call writes 2 and answers CIERTO; a second call finds them equal and answers
    // FALSO.
    if (radioGrupo->punteroDato != NULL) {
        if (*radioGrupo->punteroDato == indice)
            return FALSO;
        *radioGrupo->punteroDato = indice;
        return CIERTO;
    }
    // radiogrp_creaBase guarantees one of the two variables, so without the ubulong one the short
    // one must be there.
    vst_assert_no_null(radioGrupo->punteroDatoShort);
    vst_assert(radiogrp_getEstado(radioGrupo) < i_SHRT_MAX);
    if (*radioGrupo->punteroDatoShort == (short)indice)
        return FALSO;
    *radioGrupo->punteroDatoShort = (short)indice;
    return CIERTO;
}

void radiogrp_restauraDefecto(RadioGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    // Goes the same road as any change by program: on a window already created a receiver can
    // refuse it, and the selection then stays. The default must be the index of a registered
    // radio.
    radiogrp_setEstado(grupo, grupo->valorDefecto);
}

/* ---------------------------------------------------------------------------
 * Selection
 * ------------------------------------------------------------------------- */

void radiogrp_marcaRadio(RadioGrupo_t *grupo, ubulong indice)
{
    vst_assert_no_null(grupo);
    ubulong numRadios = radiogrp_nousar_numRadios(grupo);
    vst_assert(indice < numRadios);
    ubulong viejo = grupo->radioBoton_seleccionado;
    // The old index may name no radio: UB_ULONG_MAX, or a starting value whose radio has not been
    // registered yet. There is then nothing to unmark. Marking the radio already selected skips
    // this part and just sets its marks again.
    if (viejo < numRadios && viejo != indice) {
        radiogrp_nousar_activaAsociado(grupo, viejo, FALSO);
        i_marca(radiogrp_nousar_radio(grupo, viejo), FALSO);
    }
    grupo->radioBoton_seleccionado = indice;
    // The old radio is unmarked before the new one is marked, so two marks are never set at once.
    // No event is sent from here; radiogrp_procesaSeleccionRadio adds them around this call.
    i_marca(radiogrp_nousar_radio(grupo, indice), CIERTO);
    radiogrp_nousar_activaAsociado(grupo, indice, CIERTO);
}

// CIERTO says that the selection moved, even if a receiver destroyed the group afterwards; FALSO
// that it did not. Callers use it to decide whether the clicked radio's own action follows, and
// must not touch the group again without knowing that it lives.
UBBOOL radiogrp_procesaSeleccionRadio(RadioGrupo_t *grupo, Componente_t *radio, unsigned short codigo,
                                      UBBOOL cambioDatos)
{
    vst_assert_no_null(grupo);
    ubulong ind_radio = radiogrp_nousar_indiceRadio(grupo, radio);
    vst_assert(ind_radio != UB_ULONG_MAX);
    ubulong viejo = grupo->radioBoton_seleccionado;
    // The radio already selected sends no events at all, so clicking it again is silent.
    if (ind_radio == viejo)
        return FALSO;
    // Held apart from the record because the record dies with the component; after a receiver has
    // run, grupo may not be read until the component is known to be alive.
    Componente_t *comp = grupo->comp;
    // Code 1 marks a change made by program, as radiogrp_estableceIndice passes it; receivers are
    // told which kind it is.
    UBBOOL porPrograma = codigo == 1 ? CIERTO : FALSO;
    if (comp_procesaDeseleccion(comp, viejo, 0, ind_radio, 0, 0, porPrograma) == FALSO)
        return FALSO;
    // The deselection was accepted but the group died in it. Nothing was moved, hence FALSO; from
    // the marking on, the same test answers CIERTO.
    if (vestrol_esta_vivo(comp) == FALSO)
        return FALSO;
    radiogrp_marcaRadio(grupo, ind_radio);
    if (vestrol_esta_vivo(comp) == FALSO)
        return CIERTO;
    // Sent after the marks have moved, so a receiver that asks radiogrp_getEstado gets the new
    // index. The old one travels as an argument.
    comp_procesaSeleccionSinCambioDatos(comp, viejo, 0, ind_radio, 0, 0, porPrograma);
    if (vestrol_esta_vivo(comp) == FALSO)
        return CIERTO;
    comp_procesaAccionSinCambioDatos(comp, codigo);
    if (vestrol_esta_vivo(comp) == FALSO)
        return CIERTO;
    // The two calls above leave data changes out, so a change by program reports one only when the
    // caller asked for it. With any other code cambioDatos is not looked at.
    if (codigo == 1 && cambioDatos == CIERTO)
        vestrol_procesa_cambio_datos(comp);
    return CIERTO;
}

UBBOOL radiogrp_pulsaRadio(Componente_t *radio, unsigned short codigo, UBBOOL cambioDatos)
{
    // The group comes first and the radio's own action second. A refused or repeated selection
    // ends here, so the radio stays silent too.
    if (radiogrp_procesaSeleccionRadio(i_grupoDeRadio(radio), radio, codigo, cambioDatos) == FALSO)
        return FALSO;
    // The group's receivers may have destroyed the radio; the result is still CIERTO because the
    // selection did move.
    if (vestrol_esta_vivo(radio) == CIERTO)
        comp_procesaAccion(radio, codigo);
    return CIERTO;
}

void radiogrp_notifica_accion(Componente_t *radio, unsigned short codigo)
{
    radiogrp_pulsaRadio(radio, codigo, CIERTO);
}

// Common road of the setters. A created radio goes through the events with code 1, and a receiver
// can refuse; no result tells the caller, who has to read the state back to know. Before creation
// the marks move silently, since i_inicializa announces the selection on opening.
void radiogrp_estableceIndice(RadioGrupo_t *grupo, ubulong indice, UBBOOL cambioDatos)
{
    vst_assert(indice < radiogrp_nousar_numRadios(grupo));
    if (indice == grupo->radioBoton_seleccionado)
        return;
    Componente_t *radio = radiogrp_nousar_radio(grupo, indice);
    if (radio->creado == CIERTO)
        radiogrp_pulsaRadio(radio, 1, cambioDatos);
    else
        radiogrp_marcaRadio(grupo, indice);
}

// The change is not reported as a data change, which suits a program filling in its own window;
// radiogrp_setEstadoYCambioDatos is the variant that reports it.
void radiogrp_setEstado(RadioGrupo_t *grupo, ubulong indice)
{
    radiogrp_estableceIndice(grupo, indice, FALSO);
}

void radiogrp_setEstadoYCambioDatos(RadioGrupo_t *grupo, ubulong indice)
{
    radiogrp_estableceIndice(grupo, indice, CIERTO);
}

void radiogrp_setEstadoShort(RadioGrupo_t *grupo, short indice)
{
    // Checked before the conversion, in which a negative value would become a huge index.
    vst_assert(indice >= 0);
    radiogrp_setEstado(grupo, (ubulong)indice);
}

void radiogrp_setEstadoBool(RadioGrupo_t *grupo, UBBOOL valor)
{
    // A yes-or-no group has exactly two radios, and their order carries the meaning: index 0 is
    // FALSO and index 1 is CIERTO. Adding them the other way round inverts the value.
    vst_assert(radiogrp_nousar_numRadios(grupo) == 2);
    radiogrp_setEstado(grupo, valor != FALSO ? 1 : 0);
}

ubulong radiogrp_getEstado(const RadioGrupo_t *radioGrupo)
{
    vst_assert_no_null(radioGrupo);
    // There must be a selection. The index is not compared with the number of radios, so before
    // they are registered this gives the starting value of the bound variable.
    vst_assert(radioGrupo->radioBoton_seleccionado != UB_ULONG_MAX);
    return radioGrupo->radioBoton_seleccionado;
}

short radiogrp_getEstadoShort(const RadioGrupo_t *radioGrupo)
{
    ubulong indice = radiogrp_getEstado(radioGrupo);
    // An index above the limit would change its value in the conversion to short.
    vst_assert(indice <= i_SHRT_MAX);
    return (short)indice;
}

UBBOOL radiogrp_getEstadoBool(const RadioGrupo_t *radioGrupo)
{
    vst_assert(radiogrp_nousar_numRadios(radioGrupo) == 2);
    ubulong indice = radiogrp_getEstado(radioGrupo);
    vst_assert(indice == 0 || indice == 1);
    return indice == 1 ? CIERTO : FALSO;
}

// The tolerant counterpart of radiogrp_getEstado: with no selection, or with a starting index
// whose radio is not registered yet, it gives NULL instead of an error.
Componente_t *radiogrp_dameRadioSeleccionado(const RadioGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    if (grupo->radioBoton_seleccionado >= radiogrp_nousar_numRadios(grupo))
        return NULL;
    return radiogrp_nousar_radio(grupo, grupo->radioBoton_seleccionado);
}

Componente_t *radiogrp_radioSiguiente(const RadioGrupo_t *grupo, const Componente_t *radio, UBBOOL adelante)
{
    ubulong ind_radio = radiogrp_nousar_indiceRadio(grupo, radio);
    vst_assert(ind_radio != UB_ULONG_MAX);
    ubulong numRadios = radiogrp_nousar_numRadios(grupo);
    ubulong siguiente;
    // Wraps round at both ends. With 3 radios, forward from 2 gives 0 and back from 0 gives 2; a
    // lone radio is its own neighbour. The test ind_radio > 0 keeps the unsigned subtraction from
    // going below zero. Inactive radios are not skipped.
    if (adelante == CIERTO)
        siguiente = ind_radio + 1 < numRadios ? ind_radio + 1 : 0;
    else
        siguiente = ind_radio > 0 ? ind_radio - 1 : numRadios - 1;
    return radiogrp_nousar_radio(grupo, siguiente);
}

/* ---------------------------------------------------------------------------
 * Attributes and receivers
 * ------------------------------------------------------------------------- */

void radiogrp_setActivo(RadioGrupo_t *grupo, UBBOOL activo)
{
    vst_assert_no_null(grupo);
    // The group's component is in no tree with its radios, so the state has to be set on it and on
    // every registered radio one by one.
    comp_setActivo(grupo->comp, activo);
    for (ubulong i = 0; i < radiogrp_nousar_numRadios(grupo); i++)
        comp_setActivo(radiogrp_nousar_radio(grupo, i), activo);
}

void radiogrp_estableceAnchoMaximoRadioBotones(RadioGrupo_t *grupo, ubulong caracteres)
{
    vst_assert_no_null(grupo);
    // Kept in the group as well as in the radios, because radiogrp_creaRadio_u copies it from here
    // to those created later.
    grupo->anchoMaximoCaracteres = caracteres;
    for (ubulong i = 0; i < radiogrp_nousar_numRadios(grupo); i++)
        radio_getRadio(radiogrp_nousar_radio(grupo, i))->anchoMaximoCaracteres = caracteres;
}

// Receivers hang on the group's component, not on a radio, so one registration covers every radio
// and survives the destruction of any but the last.
void radiogrp_anadeReceptorAccion(RadioGrupo_t *grupo, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(grupo);
    comp_anadeReceptorAccion(grupo->comp, receptor);
}

// These receivers also hear the selection that i_inicializa announces on opening, with
// UB_ULONG_MAX as the old index.
void radiogrp_anadeReceptorSeleccion(RadioGrupo_t *grupo, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(grupo);
    comp_anadeReceptorSeleccion(grupo->comp, receptor);
}
