// The headless dialog table: every slot journaled, the modal loop over the
// queued actions and the timers of each dialog window.
//
// The loop keeps its own record on the stack of running loops; cerrar marks
// every running loop of its dialog, and a loop reads nothing of the dialog
// after an action once it is marked, since the action may have destroyed it.
// The window state (timers, minimised) is kept by component and dropped when
// the component's native window is closed.
#include "headless_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <vestrol/dialogo.h>
#include <vestrol/dialogoimpl.h>
#include <vestrol/sespanel.h>
#include <vestrol/vestrol.h>

#include <algorithm>
#include <deque>
#include <map>

namespace {

// The kind decides which fields of Accion are read and where the action goes. Boton, Tecla and
// Raton act on the component stored with them, while Aspa, Escape, Timer and Funcion act on
// whichever dialog takes them off the queue.
enum class Tipo { Boton, Aspa, Escape, Timer, Tecla, Raton, Funcion };

// One queued input. The fields are shared between kinds: id holds the timer id for Timer, but the
// event type for Tecla and Raton.
struct Accion {
    Tipo tipo;
    // Borrowed: the queue does not keep the component alive, so it must still exist when the
    // action runs.
    Componente_t *comp = NULL;
    ubulong id = 0, codigo = 0, modificadores = 0, boton = 0;
    wchar_t caracter = 0;
    ublong x = 0, y = 0;
    void (*funcion)(Dialogo_t *, void *) = NULL;
    void *dato = NULL;
};

// A record lives in the stack frame of i_abrir and i_bucles holds only its address. dialogo is
// compared by address to find the loops of a dialog, which needs nothing from the dialog itself.
struct Bucle {
    Dialogo_t *dialogo;
    bool cerrado;
};

// A timer with interval 0 is never stored, so a missing id means that the timer is stopped.
struct VentanaDialogo {
    // Timer id to milliseconds. The intervals are only recorded; a timer fires when a Timer action
    // is taken off the queue.
    std::map<ubulong, ubulong> timers;
    bool minimizado = false;
};

// One queue serves every dialog. With Boton and Escape queued, if the button opens a second modal
// dialog, the inner loop takes the Escape and the outer loop goes on with whatever is left.
std::deque<Accion> &i_acciones(void)
{
    static std::deque<Accion> acciones;
    return acciones;
}

// Nested modal dialogs add their records at the end, so the innermost running loop is last.
std::vector<Bucle *> &i_bucles(void)
{
    static std::vector<Bucle *> bucles;
    return bucles;
}

std::unordered_map<const Componente_t *, VentanaDialogo> &i_ventanas(void)
{
    static std::unordered_map<const Componente_t *, VentanaDialogo> ventanas;
    return ventanas;
}

Componente_t *i_comp(Dialogo_t *dialogo)
{
    headless_assert(dialogo != NULL);
    return dialogo_getComponente(dialogo);
}

// The state of the dialog's window, or NULL while it has none.
VentanaDialogo *i_ventana(const Dialogo_t *dialogo)
{
    // The layer's list of open windows decides whether there is state to return; the entry itself
    // is created on first use. The pointer survives insertions for other dialogs, but not the
    // erase done when the window is closed or the layer is reset.
    const Componente_t *comp = dialogo_getComponente(dialogo);
    if (comp == NULL || headless_estado().ventanas.count(comp) == 0)
        return NULL;
    return &i_ventanas()[comp];
}

// Interval 0 stops the timer: 500 for id 1 stores {1: 500}, and a later 0 removes that entry.
void i_pon_timer(Dialogo_t *dialogo, ubulong id, ubulong milisegundos)
{
    // Nothing is kept for a dialog without a window. headless_dialogo_ventana_creada reads the
    // timers from the dialog itself once the window is created.
    VentanaDialogo *ventana = i_ventana(dialogo);
    if (ventana == NULL)
        return;
    if (milisegundos == 0)
        ventana->timers.erase(id);
    else
        ventana->timers[id] = milisegundos;
}

// The action may destroy the dialog, so no case touches it after its handler returns. The caller
// must pass its own copy of the action, because a handler can add to the queue or run a nested
// loop that pops from it.
void i_ejecuta(const Accion &accion, Dialogo_t *dialogo)
{
    switch (accion.tipo) {
    case Tipo::Boton:
        comp_hacerClick(accion.comp, NULL, CIERTO);
        break;
    case Tipo::Aspa:
        dialogo_procesaCierre(dialogo);
        break;
    case Tipo::Escape: {
        Componente_t *comp = i_comp(dialogo);
        const ubulong VK_ESCAPE_ = 0x1B;
        // As a dialog window does: a key no control consumed is a close
        // request only for a dialog whose Escape cancels.
        if (headless_inyecta_tecla(comp, 1, 0, VK_ESCAPE_, 0) == FALSO && dialogo_getEscapeCancela(dialogo) == CIERTO)
            dialogo_procesaCierre(dialogo);
        break;
    }
    case Tipo::Timer:
        // Id 1 is the dialog's own timer, the id under which i_setTimer stores its interval. Other
        // ids go to the handler for given timers.
        if (accion.id == 1)
            dialogo_procesaEventoTimer(dialogo);
        else
            dialogo_procesa_evento_timer_dado(dialogo, accion.id);
        break;
    case Tipo::Tecla:
        headless_inyecta_tecla(accion.comp, accion.id, accion.caracter, accion.codigo, accion.modificadores);
        break;
    case Tipo::Raton:
        headless_inyecta_raton(accion.comp, accion.id, accion.boton, accion.x, accion.y, 0, 0, accion.comp);
        break;
    case Tipo::Funcion:
        // The callback receives the dialog whose loop or message step is running now, since none
        // was chosen when it was queued.
        accion.funcion(dialogo, accion.dato);
        break;
    }
}

// ---- Slots ----

void i_setMenu(Dialogo_t *dialogo, void *menu)
{
    // The menu is written as "ptr" or "NULL", never as an address, so the journal reads the same
    // from run to run.
    headless_diario_anota("setMenu", i_comp(dialogo), headless_arg_ptr(menu));
}

// Returns at once for a dialog that is not modal. For a modal one it blocks, running queued
// actions until the dialog is closed or the queue runs out.
void i_abrir(Dialogo_t *dialogo)
{
    headless_diario_anota("abrir", i_comp(dialogo), headless_arg_num(dialogo_esModal(dialogo)));
    // A panel session runs the loop of a modal dialog itself, step by step.
    if (dialogo_esModal(dialogo) == FALSO || sespanel_dirige_bucle(dialogo) == CIERTO)
        return;
    Bucle bucle{dialogo, false};
    i_bucles().push_back(&bucle);
    while (!bucle.cerrado) {
        // No further input can arrive while this loop waits, so an empty queue has to end it or it
        // would spin forever. The dialog is not closed by this; the extra journal entry tells this
        // exit apart from a normal close.
        if (i_acciones().empty()) {
            headless_diario_anota("bucleSinAcciones", i_comp(dialogo), "");
            break;
        }
        // Copied and popped before it runs: the action may open another modal dialog whose loop
        // pops the same queue, and a reference to the front element would then dangle.
        Accion accion = i_acciones().front();
        i_acciones().pop_front();
        i_ejecuta(accion, dialogo);
    }
    std::vector<Bucle *> &bucles = i_bucles();
    // The record is a local variable, so its address must leave the list before this function
    // returns. It is removed by address and not by position.
    bucles.erase(std::remove(bucles.begin(), bucles.end(), &bucle), bucles.end());
}

void i_cerrar(Dialogo_t *dialogo)
{
    headless_diario_anota("cerrar", i_comp(dialogo), "");
    // Marking does not interrupt anything: the action that asked for the close runs to its end,
    // and the loop stops at its next check. Loops of other dialogs go on. When no loop runs for
    // this dialog, the call is only journaled.
    for (Bucle *bucle : i_bucles())
        if (bucle->dialogo == dialogo)
            bucle->cerrado = true;
}

void i_mover(Dialogo_t *dialogo, ublong x, ublong y)
{
    headless_diario_anota("mover", i_comp(dialogo), headless_args({headless_arg_num(x), headless_arg_num(y)}));
}

// Stored under id 1, so it shares its entry with set_timer_dado called with id 1.
void i_setTimer(Dialogo_t *dialogo, ubulong milisegundos)
{
    headless_diario_anota("setTimer", i_comp(dialogo), headless_arg_num(milisegundos));
    i_pon_timer(dialogo, 1, milisegundos);
}

void i_set_timer_dado(Dialogo_t *dialogo, ubulong id, ubulong milisegundos)
{
    headless_diario_anota("set_timer_dado", i_comp(dialogo),
                          headless_args({headless_arg_num(id), headless_arg_num(milisegundos)}));
    i_pon_timer(dialogo, id, milisegundos);
}

void i_minimiza(Dialogo_t *dialogo, UBBOOL minimizar)
{
    headless_diario_anota("minimiza", i_comp(dialogo), headless_arg_num(minimizar));
    // Without a window the call is journaled but leaves no state behind.
    VentanaDialogo *ventana = i_ventana(dialogo);
    if (ventana != NULL)
        ventana->minimizado = minimizar != FALSO;
}

// Either value of valor clears the minimised mark; the value itself appears only in the journal.
void i_maximiza(Dialogo_t *dialogo, UBBOOL valor)
{
    headless_diario_anota("maximiza", i_comp(dialogo), headless_arg_num(valor));
    VentanaDialogo *ventana = i_ventana(dialogo);
    if (ventana != NULL)
        ventana->minimizado = false;
}

void i_restauraEnCoordenada(Dialogo_t *dialogo, ublong x, ublong y, UBBOOL flag)
{
    headless_diario_anota("restauraEnCoordenada", i_comp(dialogo),
                          headless_args({headless_arg_num(x), headless_arg_num(y), headless_arg_num(flag)}));
}

void i_setSiempreEncima(Dialogo_t *dialogo, UBBOOL valor)
{
    headless_diario_anota("setSiempreEncima", i_comp(dialogo), headless_arg_num(valor));
}

void i_setTransparencia(Dialogo_t *dialogo, ubulong valor)
{
    headless_diario_anota("setTransparencia", i_comp(dialogo), headless_arg_num(valor));
}

void i_activa(Dialogo_t *dialogo, UBBOOL valor)
{
    headless_diario_anota("activa", i_comp(dialogo), headless_arg_num(valor));
}

void i_notificaAyuda(Dialogo_t *dialogo)
{
    headless_diario_anota("notificaAyuda", i_comp(dialogo), "");
}

// One message step: the oldest queued action on this dialog; CIERTO while the
// dialog's window still exists afterwards.
UBBOOL i_procesaMensaje(Dialogo_t *dialogo)
{
    // Taken before the action runs, because the dialog may be gone afterwards. The final lookup
    // uses the component only as a key and does not read it.
    Componente_t *comp = i_comp(dialogo);
    headless_diario_anota("procesaMensaje", comp, "");
    // An empty queue also answers FALSO, even with the window still open, so a caller that steps
    // until FALSO comes to an end.
    if (i_acciones().empty())
        return FALSO;
    Accion accion = i_acciones().front();
    i_acciones().pop_front();
    i_ejecuta(accion, dialogo);
    return headless_estado().ventanas.count(comp) != 0 ? CIERTO : FALSO;
}

UBBOOL i_estaIconizado(Dialogo_t *dialogo)
{
    headless_diario_anota("estaIconizado", i_comp(dialogo), "");
    VentanaDialogo *ventana = i_ventana(dialogo);
    // A dialog without a window counts as not minimised.
    return ventana != NULL && ventana->minimizado ? CIERTO : FALSO;
}

void i_notificaCambioVisibilidad(Dialogo_t *dialogo)
{
    headless_diario_anota("notificaCambioVisibilidad", i_comp(dialogo), "");
}

// The window's handle is its component while the window exists.
void *i_getHandleVentana(Dialogo_t *dialogo)
{
    Componente_t *comp = i_comp(dialogo);
    headless_diario_anota("getHandleVentana", comp, "");
    return comp != NULL && headless_estado().ventanas.count(comp) != 0 ? comp : NULL;
}

// This slot receives no dialog, so its journal entry carries an empty component id.
void i_dibujaAyudaDialogosAntiguos(void *handle, UBBOOL a, UBBOOL b)
{
    headless_diario_anota("dibujaAyudaDialogosAntiguos", NULL,
                          headless_args({headless_arg_ptr(handle), headless_arg_num(a), headless_arg_num(b)}));
}

void i_flash_window(Dialogo_t *dialogo)
{
    headless_diario_anota("flash_window", i_comp(dialogo), "");
}

void i_encola(const Accion &accion)
{
    i_acciones().push_back(accion);
}

} // namespace

// The functions are matched to slots by position. Several share a signature, such as i_minimiza,
// i_maximiza, i_setSiempreEncima and i_activa, so swapping two of them would still compile.
void *headless_crea_tabla_dialogo(void)
{
    return dialogoimpl_crea(i_setMenu, i_setTimer, i_set_timer_dado, i_abrir, i_cerrar, i_mover, i_minimiza,
                            i_maximiza, i_restauraEnCoordenada, i_setSiempreEncima, i_setTransparencia, i_activa,
                            i_notificaAyuda, i_procesaMensaje, i_estaIconizado, i_notificaCambioVisibilidad,
                            i_getHandleVentana, i_dibujaAyudaDialogosAntiguos, i_flash_window);
}

// Starts the window state afresh and loads the timers the dialog already had before its window
// existed.
void headless_dialogo_ventana_creada(Componente_t *comp)
{
    // Done before the type check, so that state left under a reused address goes away whatever
    // kind the new component is.
    i_ventanas().erase(comp);
    if (comp->tipo != IT_DIALOGO || dialogo_esDialogo(comp) == FALSO)
        return;
    Dialogo_t *dialogo = dialogo_getDialogo(comp);
    VentanaDialogo &ventana = i_ventanas()[comp];
    // Writes to the entry directly and not through i_pon_timer, so it does not depend on the
    // window being listed as open yet. The journal name arrancaTimer keeps these starts apart from
    // setTimer calls.
    auto arranca = [&](ubulong id, ubulong milisegundos) {
        if (milisegundos == 0)
            return;
        headless_diario_anota("arrancaTimer", comp, headless_args({headless_arg_num(id), headless_arg_num(milisegundos)}));
        ventana.timers[id] = milisegundos;
    };
    arranca(1, dialogo_getMilisegundosTimer(dialogo));
    for (ubulong i = 0; i < dialogo_getNumTimersDados(dialogo); i++) {
        ubulong id, milisegundos;
        dialogo_getTimerDado(dialogo, i, &id, &milisegundos);
        arranca(id, milisegundos);
    }
}

// Does nothing for a component that has no entry, so it can be called for windows of other kinds.
void headless_dialogo_ventana_cerrada(const Componente_t *comp)
{
    i_ventanas().erase(comp);
}

// The list of running loops is left alone: its records belong to active i_abrir calls, which
// remove their own.
void headless_dialogo_reinicia(void)
{
    i_acciones().clear();
    i_ventanas().clear();
}

void headless_dialogo_encola_boton(Componente_t *boton)
{
    headless_assert(boton != NULL);
    Accion accion{Tipo::Boton};
    accion.comp = boton;
    i_encola(accion);
}

void headless_dialogo_encola_aspa(void)
{
    i_encola(Accion{Tipo::Aspa});
}

void headless_dialogo_encola_escape(void)
{
    i_encola(Accion{Tipo::Escape});
}

// The id is not checked against the recorded timers; the handler runs when its turn comes, whether
// or not such a timer is set.
void headless_dialogo_encola_timer(ubulong id)
{
    Accion accion{Tipo::Timer};
    accion.id = id;
    i_encola(accion);
}

// tipo travels in the id field and is handed back as the event type when the action runs.
void headless_dialogo_encola_tecla(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                                   ubulong modificadores)
{
    headless_assert(comp != NULL);
    Accion accion{Tipo::Tecla};
    accion.comp = comp;
    accion.id = tipo;
    accion.caracter = caracter;
    accion.codigo = codigo;
    accion.modificadores = modificadores;
    i_encola(accion);
}

void headless_dialogo_encola_raton(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y)
{
    headless_assert(comp != NULL);
    Accion accion{Tipo::Raton};
    accion.comp = comp;
    accion.id = tipo;
    accion.boton = boton;
    accion.x = x;
    accion.y = y;
    i_encola(accion);
}

// dato is passed on untouched and must stay valid until the action has run.
void headless_dialogo_encola_funcion(void (*funcion)(Dialogo_t *dialogo, void *dato), void *dato)
{
    headless_assert(funcion != NULL);
    Accion accion{Tipo::Funcion};
    accion.funcion = funcion;
    accion.dato = dato;
    i_encola(accion);
}

// A count above 0 after a dialog closes means that some queued input was never consumed.
ubulong headless_dialogo_num_acciones_pendientes(void)
{
    return (ubulong)i_acciones().size();
}

// Returns the interval in milliseconds, or 0 when the timer is stopped or the dialog has no
// window.
ubulong headless_dialogo_timer(const Dialogo_t *dialogo, ubulong id)
{
    headless_assert(dialogo != NULL);
    VentanaDialogo *ventana = i_ventana(dialogo);
    if (ventana == NULL)
        return 0;
    auto it = ventana->timers.find(id);
    return it != ventana->timers.end() ? it->second : 0;
}

// Turns FALSO as soon as cerrar marks the loop, even while the action that closed the dialog is
// still running.
UBBOOL headless_dialogo_en_bucle(const Dialogo_t *dialogo)
{
    for (const Bucle *bucle : i_bucles())
        if (bucle->dialogo == dialogo && !bucle->cerrado)
            return CIERTO;
    return FALSO;
}
