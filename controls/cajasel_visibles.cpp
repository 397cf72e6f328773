/* Combo boxes over a visible subset of options.
 *
 * The inner box lists the visible options in their global order, so its
 * local index i is the (i + 1)-th visible option. Invariants between calls:
 * the selected global option is visible, the inner box holds one option per
 * visible global option and selects the local index of the selected one.
 *
 * The record hangs on the panel's component and dies with it; the inner
 * box's receiver reaches it through a small datum of its own (receivers free
 * their datum), which names the record only while the panel lives. */
#define VST_LUGAR "cajselvi (VESTROL.DLL)"
#include <vestrol/cajselvi.h>

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dispcapa.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listarcp.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Presents a list of options of which some can be hidden, translating between positions in the
// full list and positions in an inner combo box that holds just the visible ones. Creation builds
// a two-layer panel, the combo box and a plain text, and every change of the visible set picks the
// layer to show. A selection made in the inner box comes in through a receiver, is converted to a
// global index, stored in the record and sent on to the record's own receivers. Calls from the
// program go the other way, changing the record and the inner box together.
typedef struct i_enlace_t {
    CajaSeleccionVisibles_t *control;
} i_enlace_t;

// Registered on the panel's component by i_crea. The bound result variables belong to the caller
// and the i_enlace_t to its receiver, so neither is released here.
static void i_destruye(void **dato)
{
    vst_assert_no_null(dato);
    CajaSeleccionVisibles_t *control = (CajaSeleccionVisibles_t *)*dato;
    vst_assert_no_null(control);
    arr_DestruyeCadenaU(&control->opciones);
    arr_DestruyeBool(&control->visibles);
    listarcp_destruyeListaReceptores(&control->receptoresSeleccion, rcpitsel_destruye, ReceptorSeleccion_t);
    UBIXSPY_FREE((CajaSeleccionVisibles_t **)dato, CajaSeleccionVisibles_t);
}

static ubulong i_numOpciones(const CajaSeleccionVisibles_t *control)
{
    return arr_NumElemsCadenaU(control->opciones);
}

static UBBOOL i_esVisible(const CajaSeleccionVisibles_t *control, ubulong global)
{
    return arr_GetBool(control->visibles, global);
}

// Counts the visible options from 0 up to and including global, then subtracts one. With
// visibility yes, no, yes, yes, global 2 counts two visible options and gives local 1. The option
// itself must be marked visible, otherwise the result would be the position of the visible option
// before it.
static ubulong i_globalALocal(const CajaSeleccionVisibles_t *control, ubulong global)
{
    vst_assert(global < i_numOpciones(control));
    ubulong visiblesHasta = 0;
    for (ubulong i = 0; i <= global; i++)
        if (i_esVisible(control, i) == CIERTO)
            visiblesHasta++;
    vst_assert(visiblesHasta > 0);
    return visiblesHasta - 1;
}

// Inverse of i_globalALocal: walks the full list, counting visible options until local of them
// have been passed. With visibility yes, no, yes, yes, local 1 gives global 2.
static ubulong i_localAGlobal(const CajaSeleccionVisibles_t *control, ubulong local)
{
    ubulong visto = 0;
    for (ubulong i = 0; i < i_numOpciones(control); i++) {
        if (i_esVisible(control, i) == FALSO)
            continue;
        if (visto == local)
            return i;
        visto++;
    }
    // Reached when local is not below the number of visible options, which means the inner box and
    // the visibility array no longer agree.
    vst_error();
    return 0;
}

// Hiding is a later step: creation and substitution both start from this array, so at that moment
// local and global indices are equal.
static ArrBool *i_todasVisibles(ubulong num)
{
    ArrBool *visibles = arr_CreaBool(num);
    for (ubulong i = 0; i < num; i++)
        arr_SetBool(visibles, i, CIERTO);
    return visibles;
}

static void i_refrescaCapas(CajaSeleccionVisibles_t *control)
{
    ubulong num = cajasel_getNumCadenas(control->cajaSeleccion);
    // The selected option can't be hidden, so at least one entry remains.
    vst_assert(num > 0);
    if (num == 1) {
        // The single visible option must be the selected one, so its text can be taken from
        // opcGlobalActual without a search.
        comp_setTextoYRedimensiona_u(control->texto, arr_GetCadenaU(control->opciones, control->opcGlobalActual));
        dispcapa_muestraCapa(control->panel, 1);
    } else {
        dispcapa_muestraCapa(control->panel, 0);
    }
}

/* The inner box's selections, forwarded with global indices. */
static void i_seleccionInterna(EventoItSel_t *evt, void *dato)
{
    vst_assert_no_null(dato);
    CajaSeleccionVisibles_t *control = ((i_enlace_t *)dato)->control;
    vst_assert_no_null(control);
    // Cleared by i_sustituye while it refills the inner box without telling the receivers.
    if (control->reenvio == FALSO)
        return;
    ubulong global = i_localAGlobal(control, evtitsel_getIndice(evt));
    // Stops a report of the option already held, such as one caused by
    // cajselvi_setOpcionSeleccionada, which stores the index before moving the inner box.
    if (global == control->opcGlobalActual)
        return;
    // Taken before any receiver runs, because the liveness check below needs it when the record
    // may already be gone.
    Componente_t *comp = panel_getComp(control->panel);
    ubulong anterior = control->opcGlobalActual;
    // During the deselection event the record still holds the old option, and during the selection
    // event the new one. Both events carry the old and the new global index.
    comp_procesaEventoSeleccion(comp, control->receptoresSeleccion, ITSEL_DESELECCIONADO, 0, anterior,
                                CAJASEL_SIN_SELECCION, global, CAJASEL_SIN_SELECCION, NULL, CIERTO);
    // A receiver may have destroyed the panel, and the record with it, so control must not be
    // touched again before this check.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    control->opcGlobalActual = global;
    comp_procesaEventoSeleccion(comp, control->receptoresSeleccion, ITSEL_SELECCIONADO, 0, anterior,
                                CAJASEL_SIN_SELECCION, global, CAJASEL_SIN_SELECCION, NULL, CIERTO);
}

// Copies the selected global index to the bound variable and returns CIERTO if that changed its
// value. The unsigned long variable is looked at first; i_crea installs this handler when one of
// the two exists.
static UBBOOL i_gestionDato(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    const CajaSeleccionVisibles_t *control = (const CajaSeleccionVisibles_t *)datos;
    vst_assert_no_null(control);
    if (control->resultadoULong != NULL) {
        if (*control->resultadoULong == control->opcGlobalActual)
            return FALSO;
        *control->resultadoULong = control->opcGlobalActual;
        return CIERTO;
    }
    vst_assert_no_null(control->resultadoUShort);
    // Must hold before the narrowing cast below, which would otherwise cut off the high part of
    // the index.
    vst_assert(control->opcGlobalActual < UB_USHRT_MAX);
    if (*control->resultadoUShort == control->opcGlobalActual)
        return FALSO;
    *control->resultadoUShort = (unsigned short)control->opcGlobalActual;
    return CIERTO;
}

static Panel_t *i_crea(const char *id, const ArrCadenaU *textos, CajaSeleccionVisibles_t **registro,
                       ubulong seleccion, unsigned short *resultadoUShort, ubulong *resultadoULong)
{
    vst_assert_no_null(textos);
    ubulong num = arr_NumElemsCadenaU(textos);
    // Also refuses an empty list, since no index is below zero options.
    vst_assert(seleccion < num);
    CajaSeleccionVisibles_t *control = UBIXSPY_MALLOC(CajaSeleccionVisibles_t);
    control->panel = panel_creaConDisposicion(id, dispcapa_creaDisposicionEnCapas());
    control->opciones = arr_CopiaCadenaU(textos);
    // Everything starts visible, so seleccion can be given to the inner box as a local index
    // without conversion.
    control->visibles = i_todasVisibles(num);
    control->opcGlobalActual = seleccion;
    control->resultadoUShort = resultadoUShort;
    control->resultadoULong = resultadoULong;
    Componente_t *caja = cajasel_crea(id);
    control->cajaSeleccion = cajasel_getCajaSeleccion(caja);
    control->texto = sttext_crea("", 0);
    control->reenvio = CIERTO;
    control->receptoresSeleccion = NULL;

    cajasel_anadeArray_u(control->cajaSeleccion, textos, seleccion);
    // The order of these two additions gives the layer numbers used by i_refrescaCapas: 0 for the
    // combo box, 1 for the text.
    panel_anade(control->panel, caja);
    panel_anade(control->panel, control->texto);
    Componente_t *comp = panel_getComp(control->panel);
    comp_destruyeDato(comp, "struct CajaSeleccionVisibles_t *", control, i_destruye);
    i_enlace_t *enlace = UBIXSPY_MALLOC(i_enlace_t);
    enlace->control = control;
    // Attached after the inner box was filled, so the initial selection does not reach
    // i_seleccionInterna.
    comp_anadeReceptorSeleccion(caja, rcpitsel_creaConDato(NULL, i_seleccionInterna, enlace));
    i_refrescaCapas(control);
    // Without a bound variable there is nothing to write back, and i_gestionDato would fail its
    // assertion.
    if (resultadoUShort != NULL || resultadoULong != NULL)
        comp_nousar_setGestionDato(caja, i_gestionDato, control);
    if (registro != NULL)
        *registro = control;
    return control->panel;
}

Panel_t *cajselvi_creaSimple_u(const char *id, const ArrCadenaU *textos, CajaSeleccionVisibles_t **registro,
                               unsigned short seleccion)
{
    // With no result variable the selection has to be read through cajselvi_getOpcionSeleccionada
    // or followed with a receiver.
    return i_crea(id, textos, registro, seleccion, NULL, NULL);
}

Panel_t *cajselvi_crea_u(const char *id, const ArrCadenaU *textos, CajaSeleccionVisibles_t **registro,
                         unsigned short *resultado)
{
    vst_assert_no_null(resultado);
    // The variable supplies the initial selection, so it must hold a valid index before the call,
    // and it must outlive the control because its address is kept.
    return i_crea(id, textos, registro, *resultado, resultado, NULL);
}

Panel_t *cajselvi_creaULong_u(const char *id, const ArrCadenaU *textos, CajaSeleccionVisibles_t **registro,
                              ubulong *resultado)
{
    vst_assert_no_null(resultado);
    return i_crea(id, textos, registro, *resultado, NULL, resultado);
}

Panel_t *cajselvi_creaULong(const char *id, const ArrCadena *textos, CajaSeleccionVisibles_t **registro,
                            ubulong *resultado)
{
    vst_assert_no_null(textos);
    ArrCadenaU *textosU = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < arr_NumElemsCadena(textos); i++) {
        wchar_t *texto = unicode_convierte_ANSI_a_UNICODE(arr_GetCadena(textos, i));
        arr_AppendCadenaU(textosU, texto);
        widestr_destruye(&texto);
    }
    Panel_t *panel = cajselvi_creaULong_u(id, textosU, registro, resultado);
    // The record made its own copy of the array, so this temporary one can go.
    arr_DestruyeCadenaU(&textosU);
    return panel;
}

unsigned short cajselvi_getOpcionSeleccionada(const CajaSeleccionVisibles_t *control)
{
    vst_assert_no_null(control);
    // The maximum value itself is refused too. Controls with longer lists need the unsigned long
    // binding or a receiver.
    vst_assert(control->opcGlobalActual < UB_USHRT_MAX);
    return (unsigned short)control->opcGlobalActual;
}

void cajselvi_setOpcionSeleccionada(CajaSeleccionVisibles_t *control, ubulong opcion)
{
    vst_assert_no_null(control);
    vst_assert(opcion < i_numOpciones(control));
    vst_assert(i_esVisible(control, opcion) == CIERTO);
    // Stored before the inner box moves, so that i_seleccionInterna finds no difference and the
    // program's own change is not forwarded.
    control->opcGlobalActual = opcion;
    cajasel_setIndiceSeleccionado(control->cajaSeleccion, i_globalALocal(control, opcion));
}

void cajselvi_setVisibilidad(CajaSeleccionVisibles_t *control, ubulong opcion, UBBOOL visible)
{
    vst_assert_no_null(control);
    vst_assert(opcion < i_numOpciones(control));
    // Reduced to CIERTO or FALSO so that the comparison with the stored flag works for any
    // non-zero argument.
    visible = visible != FALSO ? CIERTO : FALSO;
    if (i_esVisible(control, opcion) == visible)
        return;
    if (visible == CIERTO) {
        // Marked first, because i_globalALocal counts the option itself. Showing option 1 again
        // when 0, 2 and 3 are visible gives local 1, between options 0 and 2.
        arr_SetBool(control->visibles, opcion, CIERTO);
        cajasel_inserta_u(control->cajaSeleccion, arr_GetCadenaU(control->opciones, opcion),
                          i_globalALocal(control, opcion));
    } else {
        // Another option must be selected before the current one is hidden.
        vst_assert(opcion != control->opcGlobalActual);
        // Here the order is the reverse: the local index has to be worked out while the option
        // still counts as visible, and the flag is cleared afterwards.
        cajasel_quita(control->cajaSeleccion, i_globalALocal(control, opcion));
        arr_SetBool(control->visibles, opcion, FALSO);
    }
    i_refrescaCapas(control);
}

// Replaces the whole list and forgets earlier hiding. With conReenvio FALSO, selections reported
// by the inner box during the change are dropped.
static void i_sustituye(CajaSeleccionVisibles_t *control, const ArrCadenaU *textos, unsigned short seleccion,
                        UBBOOL conReenvio)
{
    vst_assert_no_null(control);
    vst_assert_no_null(textos);
    ubulong num = arr_NumElemsCadenaU(textos);
    vst_assert(seleccion < num);
    // Copied before the old list is released. From here on the copy is used, not textos.
    ArrCadenaU *copia = arr_CopiaCadenaU(textos);
    arr_DestruyeCadenaU(&control->opciones);
    arr_DestruyeBool(&control->visibles);
    control->opciones = copia;
    // The new array must be in place before the inner box is refilled, because i_seleccionInterna
    // converts indices with it.
    control->visibles = i_todasVisibles(num);
    // The earlier value is put back afterwards rather than a fixed CIERTO, so a silent
    // substitution around this one stays silent.
    UBBOOL reenvio = control->reenvio;
    if (conReenvio == FALSO)
        control->reenvio = FALSO;
    cajasel_sustituirListaOpciones_u(control->cajaSeleccion, copia, seleccion);
    control->reenvio = reenvio;
    control->opcGlobalActual = seleccion;
    i_refrescaCapas(control);
}

void cajselvi_sustituirOpciones_u(CajaSeleccionVisibles_t *control, const ArrCadenaU *textos,
                                  unsigned short seleccion)
{
    i_sustituye(control, textos, seleccion, CIERTO);
}

void cajselvi_sustituirOpciones_desactivando_receptores_seleccion_u(CajaSeleccionVisibles_t *control,
                                                                   const ArrCadenaU *textos,
                                                                   unsigned short seleccion)
{
    i_sustituye(control, textos, seleccion, FALSO);
}

void cajselvi_setAnchoMinimo(CajaSeleccionVisibles_t *control, unsigned short ancho)
{
    vst_assert_no_null(control);
    cajasel_setAnchoMinimo(control->cajaSeleccion, ancho);
}

void cajselvi_anadeReceptorSeleccion(CajaSeleccionVisibles_t *control, ReceptorSeleccion_t *receptor)
{
    vst_assert_no_null(control);
    vst_assert_no_null(receptor);
    // These receivers are called from i_seleccionInterna and so get global indices, whatever is
    // hidden.
    listarcp_anadeReceptor(&control->receptoresSeleccion, receptor, ReceptorSeleccion_t);
}
