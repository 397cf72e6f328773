// The multiple-document frame's table in the headless layer: every slot
// journaled, with the frame's windows activated and sized as a native frame
// does and reported back to the library.
#include "headless_int.h"

#include <headless/headless_mdiframe.h>
#include <vestrol/dialogo.h>
#include <vestrol/mdiframe.h>
#include <vestrol/vestrol.h>

namespace {

// One state for the whole layer, not one per frame: i_estado writes it, the two queries and
// headless_mdiframe_estado read it.
ubulong s_estado = HEADLESS_MDI_NORMAL;

void i_anota(const char *slot, MdiFrame_t *mdiFrame)
{
    headless_assert(mdiFrame != NULL);
    headless_diario_anota(slot, mdiframe_getComp(mdiFrame), std::string());
}

void i_activa(MdiFrame_t *mdiFrame, ubulong indice)
{
    headless_assert(mdiFrame != NULL);
    Componente_t *frame = mdiframe_getComp(mdiFrame);
    // The index is journaled before the range check, so a request past the last child leaves its
    // record and activates nothing.
    headless_diario_anota("activa", frame, headless_arg_num((long long)indice));
    if (indice >= comp_getNumHijos(frame))
        return;
    Componente_t *hijo = comp_getHijo(frame, indice);
    // The cast below holds only for a child whose tipo is IT_DIALOGO.
    headless_assert(hijo->tipo == IT_DIALOGO);
    mdiframe_activa_ventana(mdiFrame, static_cast<Dialogo_t *>(hijo->item), 0);
}

// The next (paso 1) or previous (paso -1) child of the active one, cyclic.
void i_paso(MdiFrame_t *mdiFrame, const char *slot, long paso)
{
    i_anota(slot, mdiFrame);
    Componente_t *frame = mdiframe_getComp(mdiFrame);
    ubulong n = comp_getNumHijos(frame);
    // Without children there is nothing to activate, and the modulo below would divide by zero.
    if (n == 0)
        return;
    Dialogo_t *activa = mdiframe_get_ventana_activa(mdiFrame);
    // With no active window the step counts from child 0: of three children, siguiente activates 1
    // and anterior activates 2.
    long actual = activa != NULL ? (long)comp_getIndiceHijo(frame, dialogo_getComponente(activa)) : 0;
    // Adding n keeps the dividend from going negative, since % in C++ keeps the sign. With n 3,
    // actual 0 and paso -1, (0 - 1 + 3) % 3 gives 2.
    ubulong siguiente = (ubulong)((actual + paso + (long)n) % (long)n);
    Componente_t *hijo = comp_getHijo(frame, siguiente);
    mdiframe_activa_ventana(mdiFrame, static_cast<Dialogo_t *>(hijo->item), 0);
}

void i_estado(MdiFrame_t *mdiFrame, const char *slot, ubulong estado)
{
    i_anota(slot, mdiFrame);
    // Stored before the notification, so a library that asks i_maximizada or i_minimizada from
    // inside it gets the new state. The notification goes out even when the state was already the
    // same.
    s_estado = estado;
    mdiframe_notifica_cambio_estado_mdi(mdiFrame);
}

void i_cascada(MdiFrame_t *f) { i_anota("cascada", f); }
void i_mosaico_v(MdiFrame_t *f) { i_anota("mosaico_vertical", f); }
void i_mosaico_h(MdiFrame_t *f) { i_anota("mosaico_horizontal", f); }
void i_siguiente(MdiFrame_t *f) { i_paso(f, "siguiente", 1); }
void i_anterior(MdiFrame_t *f) { i_paso(f, "anterior", -1); }
void i_organiza(MdiFrame_t *f) { i_anota("organiza_iconos", f); }

UBBOOL i_maximizada(MdiFrame_t *f)
{
    i_anota("esta_maximizada", f);
    return s_estado == HEADLESS_MDI_MAXIMIZADA ? CIERTO : FALSO;
}

UBBOOL i_minimizada(MdiFrame_t *f)
{
    i_anota("esta_minimizada", f);
    return s_estado == HEADLESS_MDI_MINIMIZADA ? CIERTO : FALSO;
}

void i_minimiza(MdiFrame_t *f) { i_estado(f, "minimiza", HEADLESS_MDI_MINIMIZADA); }
void i_maximiza(MdiFrame_t *f) { i_estado(f, "maximiza", HEADLESS_MDI_MAXIMIZADA); }
void i_restaura(MdiFrame_t *f) { i_estado(f, "restaura", HEADLESS_MDI_NORMAL); }

} // namespace

void *headless_crea_tabla_mdiframe(void)
{
    // The state is static and outlives a table, so a new table has to start again from normal.
    s_estado = HEADLESS_MDI_NORMAL;
    return mdiframe_creaImpl(i_cascada, i_mosaico_v, i_mosaico_h, i_siguiente, i_anterior, i_organiza,
                             i_maximizada, i_minimizada, i_minimiza, i_maximiza, i_restaura, i_activa);
}

ubulong headless_mdiframe_estado(void)
{
    return s_estado;
}
