// The combo box's own table in the headless layer, journaled slot by slot,
// and the user's actions on a box, injected at once or queued as steps of
// the scripted modal loop.
//
// A queued step keeps its arguments in a list of this module until the loop
// serves it; steps discarded with the queue stay in the list, unserved.
#include "headless_int.h"

#include <headless/headless_cajasel.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <vestrol/cajasel.h>
#include <vestrol/vestrol_textos.h>

#include <list>
#include <string>

// Journals what the library asks of a combo box, while the inyecta functions report the user's
// actions to the library. An encola function stores its action as a Paso and hands the dialog
// queue that element's address. When the loop serves it, i_sirvePaso finds the element, removes it
// and calls the matching inyecta function, so a queued action ends on the same path as an
// immediate one.
void *headless_crea_tabla_cajasel(void);

namespace {

void i_inserta(CajaSeleccion_t *caja, ubulong posicion, const OpcionCajaSeleccion_t *opcion)
{
    headless_assert(opcion != NULL);
    headless_diario_anota("inserta", cajasel_getComp(caja), headless_argumentos_t().num(posicion).texto(opcion->texto));
}

void i_trasInsertar(CajaSeleccion_t *caja)
{
    headless_diario_anota("trasInsertar", cajasel_getComp(caja), std::string());
}

void i_quita(CajaSeleccion_t *caja, ubulong posicion)
{
    headless_diario_anota("quita", cajasel_getComp(caja), headless_arg_num(posicion));
}

void i_setIndiceSeleccionado(CajaSeleccion_t *caja, ubulong posicion)
{
    headless_diario_anota("setIndiceSeleccionado", cajasel_getComp(caja), headless_arg_num(posicion));
}

void i_despliega(CajaSeleccion_t *caja, UBBOOL desplegar)
{
    headless_diario_anota("despliega", cajasel_getComp(caja), headless_arg_num(desplegar));
    caja->desplegado = desplegar != FALSO ? CIERTO : FALSO;
}

void i_setSeleccionTexto(CajaSeleccion_t *caja, unsigned short inicio, unsigned short fin)
{
    headless_diario_anota("setSeleccionTexto", cajasel_getComp(caja),
                          headless_args({headless_arg_num(inicio), headless_arg_num(fin)}));
}

void i_vaciarTodo(CajaSeleccion_t *caja)
{
    headless_diario_anota("vaciarTodo", cajasel_getComp(caja), std::string());
}

// ---- Queued steps ----

enum class Accion { seleccion, texto, tecla };

// posicion matters only to seleccion; texto holds the whole text for texto and a single character
// for tecla. caja is a plain pointer, so the box must outlive the queued step.
struct Paso {
    Accion accion;
    CajaSeleccion_t *caja;
    ubulong posicion;
    std::wstring texto;
};

// A std::list keeps its elements at fixed addresses while others are added or removed; the queue
// holds those addresses, which a growing vector would invalidate.
std::list<Paso> &i_pasos(void)
{
    static std::list<Paso> pasos;
    return pasos;
}

void i_sirvePaso(Dialogo_t *, void *dato)
{
    std::list<Paso> &pasos = i_pasos();
    for (auto it = pasos.begin(); it != pasos.end(); ++it) {
        // Steps match by address, so two with equal contents stay distinct; an address no longer
        // in the list does nothing.
        if (&*it != dato)
            continue;
        // Copied and erased before it runs, because the action calls into the library: code it
        // sets off can then change the list without touching this step.
        Paso paso = *it;
        pasos.erase(it);
        switch (paso.accion) {
        case Accion::seleccion:
            headless_cajasel_inyecta_seleccion(paso.caja, paso.posicion);
            break;
        case Accion::texto:
            headless_cajasel_inyecta_texto(paso.caja, paso.texto.c_str());
            break;
        case Accion::tecla:
            headless_cajasel_inyecta_tecla(paso.caja, paso.texto.empty() ? L'\0' : paso.texto[0]);
            break;
        }
        return;
    }
}

void i_encola(Paso paso)
{
    headless_assert(paso.caja != NULL);
    // The queue gets the address of the stored copy; that of the parameter would dangle once this
    // function returns.
    i_pasos().push_back(paso);
    headless_dialogo_encola_funcion(i_sirvePaso, &i_pasos().back());
}

} // namespace

void *headless_crea_tabla_cajasel(void)
{
    return cajasel_creaImpl(i_inserta, i_trasInsertar, i_quita, i_setIndiceSeleccionado, i_despliega,
                            i_setSeleccionTexto, i_vaciarTodo);
}

void headless_cajasel_inyecta_seleccion(CajaSeleccion_t *caja, ubulong posicion)
{
    headless_assert(caja != NULL);
    cajasel_notificaCambioSeleccion(caja, posicion, FALSO, CIERTO);
}

void headless_cajasel_inyecta_texto(CajaSeleccion_t *caja, const wchar_t *texto)
{
    headless_assert(caja != NULL);
    headless_assert(texto != NULL);
    Componente_t *comp = cajasel_getComp(caja);
    // The text is set before the notice, so that code run by the notice finds the new text.
    comp_cambia_texto(comp, texto);
    cajasel_notificaCambioEdit(comp, 0);
}

void headless_cajasel_inyecta_tecla(CajaSeleccion_t *caja, wchar_t caracter)
{
    headless_assert(caja != NULL);
    headless_inyecta_tecla(cajasel_getComp(caja), 1, caracter, 0, 0);
}

void headless_cajasel_inyecta_desplegado(CajaSeleccion_t *caja, UBBOOL desplegado)
{
    headless_assert(caja != NULL);
    // Unlike i_despliega, this changes the flag without a journal entry; any value other than
    // FALSO becomes CIERTO.
    caja->desplegado = desplegado != FALSO ? CIERTO : FALSO;
}

void headless_cajasel_encola_seleccion(CajaSeleccion_t *caja, ubulong posicion)
{
    i_encola(Paso{Accion::seleccion, caja, posicion, std::wstring()});
}

void headless_cajasel_encola_texto(CajaSeleccion_t *caja, const wchar_t *texto)
{
    headless_assert(texto != NULL);
    i_encola(Paso{Accion::texto, caja, 0, std::wstring(texto)});
}

void headless_cajasel_encola_tecla(CajaSeleccion_t *caja, wchar_t caracter)
{
    i_encola(Paso{Accion::tecla, caja, 0, std::wstring(1, caracter)});
}
