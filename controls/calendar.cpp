/* Date pickers.
 *
 * Every date the record holds is its own copy. A replaced date is released
 * only after its successor was copied, because the new date may be the
 * record's own previous or current date. The native table (the push
 * buttons' one-slot table) is reached only while the window exists. */
#define VST_LUGAR "calendar (VESTROL.DLL)"
#include <vestrol/calendar.h>
#include "controls/boton.h"
#include "core/vstassert.h"

#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/utm.h>

// Keeps a date picker's current, previous and default dates and carries changes between the
// program, the native window and the caller's variables. A date set by the program goes to the
// native display function, if the window exists, and then into the record. A date notified through
// calendar_notifica_cambio_fecha is just stored and followed by an action. Component callbacks
// copy the current date out to the bound variable, and those for options dialogs restore, save and
// compare values.
void *calendar_creaImpl(calendar_muestraFecha_t muestra_fecha)
{
    return boton_creaImplUnaOperacion(reinterpret_cast<boton_operacionImpl_t>(muestra_fecha));
}

// Gives NULL before the window is created or when it has no table; calendar_cambiaFecha then just
// stores the date.
static calendar_muestraFecha_t i_getImpl(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar->comp);
    if (calendar->comp->creado != CIERTO)
        return NULL;
    const void *impl = comp_getDatosImpl(calendar->comp);
    if (impl == NULL)
        return NULL;
    return reinterpret_cast<calendar_muestraFecha_t>(boton_operacionImpl(impl));
}

// The variable behind valor_programa belongs to the caller and is left alone.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    Calendar_t *calendar = (Calendar_t *)*item;
    vst_assert_no_null(calendar);
    utm_libera_tm_arr(&calendar->fechaPrevia);
    utm_libera_tm_arr(&calendar->fecha);
    utm_libera_tm_arr(&calendar->valor_defecto);
    UBIXSPY_FREE(item, Calendar_t);
}

/* ---- Changing the date ---- */

static void calendar_estableceFecha(Calendar_t *calendar, const struct tm *nueva_fecha, UBBOOL guardarPrevia)
{
    vst_assert_no_null(calendar);
    vst_assert_no_null(nueva_fecha);
    struct tm *copia = utm_copia_tm(nueva_fecha);
    // Keeping the previous date moves ownership instead of copying: with previous A and current B,
    // setting C releases A and leaves previous B and current C. With FALSO, B is released and A
    // stays as the previous date.
    if (guardarPrevia == CIERTO) {
        utm_libera_tm_arr(&calendar->fechaPrevia);
        calendar->fechaPrevia = calendar->fecha;
    } else {
        utm_libera_tm_arr(&calendar->fecha);
    }
    calendar->fecha = copia;
}

static void calendar_cambiaFecha(Calendar_t *calendar, const struct tm *nueva_fecha, UBBOOL guardarPrevia)
{
    vst_assert_no_null(calendar);
    vst_assert_no_null(nueva_fecha);
    calendar_muestraFecha_t muestra = i_getImpl(calendar);
    // Must run before the date is stored. If nueva_fecha is the record's own previous date,
    // storing releases it and the pointer could no longer be shown.
    if (muestra != NULL)
        muestra(calendar, nueva_fecha);
    calendar_estableceFecha(calendar, nueva_fecha, guardarPrevia);
}

void calendar_set_fecha(Calendar_t *calendar, const struct tm *fecha)
{
    // Raises no action, unlike a notified change or a restore.
    calendar_cambiaFecha(calendar, fecha, CIERTO);
}

void calendar_notifica_cambio_fecha(Calendar_t *calendar, const struct tm *nueva_fecha, unsigned short codigo)
{
    // Stored before the action is processed, so its receivers already read the new date. The
    // display function is not called on this path.
    calendar_estableceFecha(calendar, nueva_fecha, CIERTO);
    comp_procesaAccion(calendar->comp, codigo);
}

void calendar_restauraFechaPrevia(Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    // The previous date is not replaced, so afterwards current and previous are two separate
    // copies of the same date, and a second call restores that date again.
    calendar_cambiaFecha(calendar, calendar->fechaPrevia, FALSO);
    comp_provocaAccionCodigo(calendar->comp);
}

/* ---- Bound and default values ---- */

UBBOOL calendar_gestionDato(void *valor_original, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    vst_assert_no_null(valor_original);
    struct tm **original = (struct tm **)valor_original;
    const Calendar_t *calendar = calendar_get_calendar(comp);
    // A NULL variable counts as changed and receives a first copy.
    if (*original != NULL && utm_compara_fechas_mayor_menor(calendar->fecha, *original) == 0)
        return FALSO;
    // The caller's variable gets its own copy and becomes its owner. Its old value is released
    // with the utm function, so it must be a date that function can free.
    struct tm *copia = utm_copia_tm(calendar->fecha);
    utm_libera_tm_arr(original);
    *original = copia;
    return CIERTO;
}

static void i_restauraDefecto(Componente_t *comp)
{
    Calendar_t *calendar = calendar_get_calendar(comp);
    vst_assert_no_null(calendar->valor_defecto);
    // The date replaced by the default becomes the previous one, so calendar_restauraFechaPrevia
    // can bring it back.
    calendar_cambiaFecha(calendar, calendar->valor_defecto, CIERTO);
    comp_provocaAccionCodigo(comp);
}

static void i_guardaValorPrograma(Componente_t *comp)
{
    Calendar_t *calendar = calendar_get_calendar(comp);
    vst_assert_no_null(calendar->valor_programa);
    // Copied before the old value is released, and the variable ends up owning a date independent
    // of the record.
    struct tm *copia = utm_copia_tm(calendar->fecha);
    utm_libera_tm_arr(calendar->valor_programa);
    *calendar->valor_programa = copia;
}

static UBBOOL i_comparaValorPrograma(Componente_t *comp)
{
    const Calendar_t *calendar = calendar_get_calendar(comp);
    vst_assert_no_null(calendar->valor_programa);
    // With no saved value there is nothing to match, so the answer is that they differ.
    if (*calendar->valor_programa == NULL)
        return FALSO;
    return utm_compara_fechas_mayor_menor(*calendar->valor_programa, calendar->fecha) == 0 ? CIERTO : FALSO;
}

/* ---- Constructors ---- */

Componente_t *calendar_creaBase(const char *id, struct tm **valor, const struct tm *valor_defecto,
                                struct tm **valor_programa, UBBOOL con_hora, UBBOOL con_anyo)
{
    vst_assert_no_null(valor);
    vst_assert_no_null(*valor);
    Calendar_t *calendar = UBIXSPY_MALLOC(Calendar_t);
    // The record is the component's item and i_destruye its destructor, so callers release the
    // component and not the record.
    calendar->comp = comp_crea(IT_CALENDAR, calendar, L"", id, NULL, i_destruye);
    // Two separate copies, because each date is released on its own. Until the first change,
    // restoring gives back the initial date.
    calendar->fechaPrevia = utm_copia_tm(*valor);
    calendar->fecha = utm_copia_tm(*valor);
    calendar->valor_defecto = valor_defecto != NULL ? utm_copia_tm(valor_defecto) : NULL;
    // The address is kept, not the date, so the caller's variable must stay valid while the
    // callbacks can run.
    calendar->valor_programa = valor_programa;
    calendar->con_hora = con_hora != FALSO ? CIERTO : FALSO;
    calendar->con_anyo = con_anyo != FALSO ? CIERTO : FALSO;
    // Binds the caller's own pointer, which calendar_gestionDato replaces when the date differs.
    comp_nousar_setGestionDato(calendar->comp, calendar_gestionDato, valor);
    comp_setTabStop(calendar->comp, CIERTO);
    return calendar->comp;
}

Componente_t *nousar_calendar_crea_fecha(const char *id, struct tm **valor)
{
    return calendar_creaBase(id, valor, NULL, NULL, FALSO, CIERTO);
}

Componente_t *nousar_calendar_crea_fecha_y_hora(const char *id, struct tm **valor)
{
    return calendar_creaBase(id, valor, NULL, NULL, CIERTO, CIERTO);
}

Componente_t *nousar_calendar_crea_fecha_sin_anyo(const char *id, struct tm **valor)
{
    return calendar_creaBase(id, valor, NULL, NULL, FALSO, FALSO);
}

Componente_t *nousar_calendar_creaConValorDefecto(const char *id, struct tm **valor, const struct tm *valor_defecto,
                                                  struct tm **valor_programa)
{
    // Both are required here because the three callbacks installed below assert them. The other
    // constructors pass NULL and install none.
    vst_assert_no_null(valor_defecto);
    vst_assert_no_null(valor_programa);
    Componente_t *comp = calendar_creaBase(id, valor, valor_defecto, valor_programa, FALSO, CIERTO);
    comp_nousar_setFuncionesDialogoOpciones(comp, i_restauraDefecto, i_guardaValorPrograma, i_comparaValorPrograma);
    return comp;
}

/* ---- Getters ---- */

Calendar_t *calendar_get_calendar(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // Checked before the cast, since the item of another component type would be a different
    // structure.
    vst_assert(comp->tipo == IT_CALENDAR);
    vst_assert_no_null(comp->item);
    return (Calendar_t *)comp->item;
}

Componente_t *calendar_get_comp(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    return calendar->comp;
}

const struct tm *calendar_get_fecha(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    // The record still owns this date. It becomes the previous date at an ordinary change and is
    // released at the one after, so callers that keep it longer need a copy.
    return calendar->fecha;
}

const struct tm *calendar_getFechaPrevia(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    // Released by the next change that saves a previous date, so the pointer should not be held
    // across calendar_set_fecha.
    return calendar->fechaPrevia;
}

UBBOOL calendar_con_hora(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    return calendar->con_hora;
}

UBBOOL calendar_con_anyo(const Calendar_t *calendar)
{
    vst_assert_no_null(calendar);
    return calendar->con_anyo;
}
