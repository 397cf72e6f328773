// Date pickers: the current and previous dates, the caller's date written
// on acceptance only, default and program dates, the native table reached
// only with a window, and the user's choice.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_calendar.h>
#include <vestrol/calendar.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/sttext.h>

#include <companions/ubixspy.h>
#include <companions/utm.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shared by the tests in this file and not reset by the fixture, so a test sets it to zero just
// before the step whose receivers it counts.
int s_acciones = 0;

// Ignores both arguments, which is why it can be registered with a null datum. It only proves that
// the receivers ran, and how often.
void i_cuenta_accion(EventoAccion_t *, void *)
{
    ++s_acciones;
}

// Dates are compared as text, by content and not by address, and down to the minute: seconds are
// left out. tm_year counts from 1900 and tm_mon from 0, so the fields 126, 11, 28, 9, 30 give
// "2026-12-28 09:30".
std::string texto(const struct tm *fecha)
{
    // A null date becomes text too, so a failed comparison prints "NULL" instead of reading
    // through the pointer.
    if (fecha == nullptr)
        return "NULL";
    char t[96];
    snprintf(t, sizeof(t), "%04d-%02d-%02d %02d:%02d", fecha->tm_year + 1900, fecha->tm_mon + 1, fecha->tm_mday,
             fecha->tm_hour, fecha->tm_min);
    return t;
}

// The caller's dates of one test, released at its end.
class CalendarTest : public VstTestToolkit {
protected:
    // The fixture owns the date returned, so a test must not release it. If a call replaces the
    // caller's pointer, the slot in fechas_ goes stale and has to be updated, or the date must be
    // made with utm_crea_tm and released by hand.
    struct tm *fecha(int anyo, int mes, int dia, int hora = 0, int minuto = 0)
    {
        fechas_.push_back(utm_crea_tm(anyo, mes, dia, hora, minuto, 0));
        return fechas_.back();
    }
    void TearDown() override
    {
        // Taken by reference because the release function wants the address of the pointer it
        // frees.
        for (struct tm *&f : fechas_)
            utm_libera_tm_arr(&f);
        VstTestToolkit::TearDown();
    }
    // Kept in order of creation. The test of the native table relies on slot 0 being the first
    // date it made.
    std::vector<struct tm *> fechas_;
};

TEST_F(CalendarTest, ConstructorsCopyTheCallersDateAndSetTheFlags)
{
    struct Caso {
        const char *nombre;
        // The constructors take the address of the caller's pointer, not the date, because
        // acceptance may later put another record there.
        Componente_t *(*crea)(const char *, struct tm **);
        UBBOOL con_hora, con_anyo;
    };
    const Caso casos[] = {
        {"date", nousar_calendar_crea_fecha, FALSO, CIERTO},
        {"date and time", nousar_calendar_crea_fecha_y_hora, CIERTO, CIERTO},
        {"without year", nousar_calendar_crea_fecha_sin_anyo, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The hour 09:30 is given to all three pickers. The ones without time or without year are
        // still expected to hold the whole date: the flags do not trim what is stored.
        struct tm *valor = fecha(2026, 12, 28, 9, 30);
        Componente_t *comp = c.crea("cal", &valor);
        Calendar_t *calendar = calendar_get_calendar(comp);
        EXPECT_EQ(comp->tipo, IT_CALENDAR);
        EXPECT_EQ(calendar_get_comp(calendar), comp);
        EXPECT_EQ(comp->tabStop, CIERTO);
        EXPECT_EQ(calendar_con_hora(calendar), c.con_hora);
        EXPECT_EQ(calendar_con_anyo(calendar), c.con_anyo);
        // Three separate records with equal content: the caller's, the current one and the
        // previous one. If two were the same record, a change or release of one would reach the
        // other.
        EXPECT_NE(calendar_get_fecha(calendar), valor);
        EXPECT_NE(calendar_getFechaPrevia(calendar), valor);
        EXPECT_NE(calendar_get_fecha(calendar), calendar_getFechaPrevia(calendar));
        EXPECT_EQ(texto(calendar_get_fecha(calendar)), "2026-12-28 09:30");
        EXPECT_EQ(texto(calendar_getFechaPrevia(calendar)), "2026-12-28 09:30");
        // The picker goes first and the caller's date is read afterwards, on purpose: the caller
        // still owns it, and the fixture will release it at the end.
        comp_destruye(&comp);
        EXPECT_EQ(texto(valor), "2026-12-28 09:30") << "the caller's date is not released";
    }
}

// Each step on one picker, with the current and previous dates after it and
// the action receivers it fired.
TEST_F(CalendarTest, ChangesKeepThePreviousDate)
{
    struct tm *valor = fecha(2026, 1, 1);
    struct tm *a = fecha(2026, 2, 2);
    struct tm *b = fecha(2026, 3, 3);
    struct tm *usuario = fecha(2026, 4, 4);
    Componente_t *comp = nousar_calendar_crea_fecha("cal", &valor);
    Calendar_t *calendar = calendar_get_calendar(comp);
    // The counting receiver stays on the picker for the whole table, so each row can state how
    // many times its own step fired it.
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));

    enum Op { SET_A, SET_B, RESTAURA, NOTIFICA, SET_ACTUAL, SET_PREVIA };
    struct Paso {
        const char *nombre;
        Op op;
        const char *actual, *previa;
        int acciones;
    };
    // The rows are cumulative: one picker goes through them in order, so moving or inserting a row
    // changes what the later ones must expect. Setting a moves January to previous, and setting b
    // moves a there. Restoring copies the previous date to the current one and leaves the previous
    // as it was, so a second restore changes no date, yet it still fires the receivers. Dates set
    // by program fire none.
    const Paso pasos[] = {
        {"set a", SET_A, "2026-02-02 00:00", "2026-01-01 00:00", 0},
        {"set b: a becomes the previous", SET_B, "2026-03-03 00:00", "2026-02-02 00:00", 0},
        {"restore the previous", RESTAURA, "2026-02-02 00:00", "2026-02-02 00:00", 1},
        {"restore again: nothing visible", RESTAURA, "2026-02-02 00:00", "2026-02-02 00:00", 1},
        {"the user's date", NOTIFICA, "2026-04-04 00:00", "2026-02-02 00:00", 1},
        {"the picker's own current date", SET_ACTUAL, "2026-04-04 00:00", "2026-04-04 00:00", 0},
        {"the picker's own previous date", SET_PREVIA, "2026-04-04 00:00", "2026-04-04 00:00", 0},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        // Reset for each step, so acciones is the count of that step and not a running total.
        s_acciones = 0;
        switch (paso.op) {
        case SET_A: calendar_set_fecha(calendar, a); break;
        case SET_B: calendar_set_fecha(calendar, b); break;
        case RESTAURA: calendar_restauraFechaPrevia(calendar); break;
        case NOTIFICA: calendar_notifica_cambio_fecha(calendar, usuario, 3); break;
        // The argument is the record the picker itself holds, so the new date must be copied
        // before the old one is released. From current April and previous February, both end as
        // April.
        case SET_ACTUAL: calendar_set_fecha(calendar, calendar_get_fecha(calendar)); break;
        // Same overlap with the other record. Both dates are already April here, so the texts
        // cannot change; the row is about surviving the call.
        case SET_PREVIA: calendar_set_fecha(calendar, calendar_getFechaPrevia(calendar)); break;
        }
        EXPECT_EQ(texto(calendar_get_fecha(calendar)), paso.actual);
        EXPECT_EQ(texto(calendar_getFechaPrevia(calendar)), paso.previa);
        // Must hold even when both dates read the same, as after a restore.
        EXPECT_NE(calendar_get_fecha(calendar), calendar_getFechaPrevia(calendar));
        EXPECT_EQ(s_acciones, paso.acciones);
    }
    EXPECT_EQ(texto(valor), "2026-01-01 00:00") << "written before acceptance";
    comp_destruye(&comp);
}

TEST_F(CalendarTest, AcceptanceCopiesOnlyAChangedDate)
{
    struct Caso {
        const char *nombre;
        bool cambia;
    };
    const Caso casos[] = {{"unchanged", false}, {"changed", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Made by hand and not with fecha(), because acceptance may replace the pointer and the
        // fixture would then hold a stale one. It is released at the end of each pass.
        struct tm *valor = utm_crea_tm(2026, 5, 5, 0, 0, 0);
        // The address is kept because the unchanged case asks for the very same record, which
        // equal text alone would not prove.
        struct tm *original = valor;
        struct tm *otra = fecha(2027, 6, 6);
        Componente_t *comp = nousar_calendar_crea_fecha("cal", &valor);
        Calendar_t *calendar = calendar_get_calendar(comp);
        if (c.cambia)
            calendar_set_fecha(calendar, otra);
        comp_aceptaDatosComponente(comp);
        if (c.cambia) {
            EXPECT_EQ(texto(valor), "2027-06-06 00:00");
            // With a shared record, destroying the picker and then releasing valor would free it
            // twice.
            EXPECT_NE(valor, calendar_get_fecha(calendar)) << "the caller gets a copy";
        } else {
            EXPECT_EQ(valor, original) << "the caller's record is untouched";
        }
        // Asked again right after acceptance, the data function reports no change in either case.
        EXPECT_EQ(comp->gestionDato(comp->datosGestionDato, comp, FALSO), FALSO);
        comp_destruye(&comp);
        utm_libera_tm_arr(&valor);
    }
}

TEST_F(CalendarTest, DefaultAndProgramDates)
{
    struct tm *valor = fecha(2026, 1, 1);
    struct tm *defecto = fecha(2000, 1, 1);
    // Released by hand for the same reason as an accepted date: saving the program value may
    // replace the record behind the pointer.
    struct tm *programa = utm_crea_tm(2026, 1, 1, 0, 0, 0);
    Componente_t *comp = nousar_calendar_creaConValorDefecto("cal", &valor, defecto, &programa);
    Calendar_t *calendar = calendar_get_calendar(comp);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));
    EXPECT_EQ(calendar_con_hora(calendar), FALSO);
    EXPECT_EQ(calendar_con_anyo(calendar), CIERTO);
    EXPECT_NE(calendar->valor_defecto, defecto) << "the default is copied";
    // The question is answered against the program date, not the default: the current date is
    // 2026-01-01 like programa, although the default is 2000-01-01.
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);

    s_acciones = 0;
    comp_aplicaValoresPorDefecto(comp);
    EXPECT_EQ(texto(calendar_get_fecha(calendar)), "2000-01-01 00:00");
    EXPECT_EQ(texto(calendar_getFechaPrevia(calendar)), "2026-01-01 00:00");
    EXPECT_EQ(s_acciones, 1);
    // Applying the default moved only the current date to 2000, while programa still says 2026, so
    // the two differ until the value is saved.
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);

    comp_guardaValoresPorDefecto(comp);
    EXPECT_EQ(texto(programa), "2000-01-01 00:00");
    EXPECT_NE(programa, calendar_get_fecha(calendar));
    EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);

    // The second argument is the text of the condition that fails, so rewording that condition in
    // the library means changing it here as well.
    EXPECT_ERROR_INTERNO(nousar_calendar_creaConValorDefecto("c", &valor, NULL, &programa),
                         "(valor_defecto) != NULL");
    EXPECT_ERROR_INTERNO(nousar_calendar_creaConValorDefecto("c", &valor, defecto, NULL),
                         "(valor_programa) != NULL");
    comp_destruye(&comp);
    utm_libera_tm_arr(&programa);
}

TEST_F(CalendarTest, WrongArgumentsAreInternalErrors)
{
    // Two different nulls are refused: no address at all, and a valid address holding a null date.
    struct tm *nada = nullptr;
    EXPECT_ERROR_INTERNO(nousar_calendar_crea_fecha("c", NULL), "(valor) != NULL");
    EXPECT_ERROR_INTERNO(nousar_calendar_crea_fecha("c", &nada), "(*valor) != NULL");
    struct tm *valor = fecha(2026, 1, 1);
    Componente_t *comp = nousar_calendar_crea_fecha("cal", &valor);
    EXPECT_ERROR_INTERNO(calendar_set_fecha(calendar_get_calendar(comp), NULL), "(nueva_fecha) != NULL");
    EXPECT_ERROR_INTERNO(calendar_gestionDato(NULL, comp, FALSO), "(valor_original) != NULL");
    // A component of another type, to show that the type is checked before the picker is taken out
    // of it.
    Componente_t *t = sttext_creaSimple_u(L"t");
    EXPECT_ERROR_INTERNO(calendar_get_calendar(t), "comp->tipo == IT_CALENDAR");
    comp_destruye(&t);
    comp_destruye(&comp);
}

// Without a window a date set by program reaches no native operation; with
// one, it and a restored date are shown, while the user's own choice is not
// shown back.
TEST_F(CalendarTest, TheNativeTableIsReachedOnlyWithAWindow)
{
    // This has to be the first date made in the test, since slot 0 of the fixture is rewritten
    // below with the pointer that acceptance leaves here.
    struct tm *valor = fecha(2026, 1, 1);
    struct tm *a = fecha(2026, 2, 2, 10, 15);
    Componente_t *comp = nousar_calendar_crea_fecha_y_hora("cal", &valor);
    Calendar_t *calendar = calendar_get_calendar(comp);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_cuenta_accion, nullptr));
    Panel_t *panel = panel_crea("p");
    panel_anade(panel, comp);
    Componente_t *raiz = panel_getComp(panel);

    calendar_set_fecha(calendar, a);
    EXPECT_EQ(headless_diario_cuenta("calendar_muestraFecha"), 0u);

    comp_abrir(raiz);
    ASSERT_EQ(comp->creado, CIERTO);
    // Cleared after opening, so that whatever opening recorded is not counted with the restore.
    headless_diario_limpia();
    calendar_restauraFechaPrevia(calendar);
    EXPECT_EQ(headless_diario_cuenta("calendar_muestraFecha"), 1u);
    // The earlier set pushed 2026-01-01 into the previous date, so that is what restoring shows.
    // The log also writes the seconds, unlike texto().
    EXPECT_STREQ(headless_diario_ultima("calendar_muestraFecha"), "2026-01-01 00:00:00");
    EXPECT_STREQ(headless_diario_ultimo_componente("calendar_muestraFecha"), comp_idUnico(comp));

    headless_diario_limpia();
    s_acciones = 0;
    struct tm *usuario = fecha(2030, 7, 8, 23, 59);
    // Plays the user picking a date in the native control. Receivers fire once and the date is
    // taken, but nothing is shown back.
    headless_calendar_elige(comp, usuario);
    EXPECT_EQ(headless_diario_cuenta("calendar_muestraFecha"), 0u);
    EXPECT_EQ(s_acciones, 1);
    EXPECT_EQ(texto(calendar_get_fecha(calendar)), "2030-07-08 23:59");
    // Accepting the root panel reaches the picker inside it, and the caller's date changes only
    // now.
    comp_aceptaDatosComponente(raiz);
    EXPECT_EQ(texto(valor), "2030-07-08 23:59");
    // valor was replaced by acceptance: the fixture releases the new one.
    fechas_[0] = valor;
    comp_cerrar(raiz);
    // Destroying the root takes the picker with it, so comp is not destroyed separately.
    comp_destruye(&raiz);
}

} // namespace
