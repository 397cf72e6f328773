// The tabulated-list kind's table in the headless layer: every slot
// journaled, the line under the pointer settable per list, and the user's
// selections, typing and drags scripted through the library's entry points.
#include "headless_int.h"

#include <headless/headless_inyecta.h>
#include <headless/headless_listab.h>
#include <vestrol/listab.h>

namespace {

// Keyed by the list's component address: headless_listab_establece_linea_bajo_puntero writes it
// and i_lineaDestinoDrop reads it. An entry lasts until headless_crea_tabla_listab clears the map.
std::unordered_map<const Componente_t *, ubulong> s_lineaBajoPuntero;

void i_redibuja(Componente_t *comp) { headless_diario_anota("redibuja", comp, ""); }
void i_actualiza(Componente_t *comp) { headless_diario_anota("actualiza", comp, ""); }

void i_marcaDestinoDrop(Componente_t *comp, ubulong primera, ubulong ultima)
{
    headless_diario_anota("marca_destino_drop", comp, headless_args({headless_arg_num(primera), headless_arg_num(ultima)}));
}

ubulong i_lineaDestinoDrop(Componente_t *comp)
{
    headless_diario_anota("linea_destino_drop", comp, "");
    auto it = s_lineaBajoPuntero.find(comp);
    return it != s_lineaBajoPuntero.end() ? it->second : UB_ULONG_MAX;
}

void i_ratonClic(Componente_t *comp, ublong x, ublong y)
{
    headless_diario_anota("raton_clic", comp, headless_args({headless_arg_num(x), headless_arg_num(y)}));
}

void i_ratonPulsado(Componente_t *comp, ublong x, ublong y)
{
    headless_diario_anota("raton_pulsado", comp, headless_args({headless_arg_num(x), headless_arg_num(y)}));
}

void i_irALinea(Componente_t *comp, ubulong linea)
{
    headless_diario_anota("ir_a_linea", comp, headless_arg_num(linea));
}

} // namespace

void *headless_crea_tabla_listab(void)
{
    s_lineaBajoPuntero.clear();
    return listab_creaImpl(i_redibuja, i_actualiza, i_marcaDestinoDrop, i_lineaDestinoDrop, i_ratonClic,
                           i_ratonPulsado, i_irALinea);
}

void headless_listab_establece_linea_bajo_puntero(const listab *listab, ubulong linea)
{
    headless_assert(listab != NULL);
    s_lineaBajoPuntero[listab_getComponente(listab)] = linea;
}

UBBOOL headless_listab_inyecta_seleccion(listab *listab, ubulong linea)
{
    headless_assert(listab != NULL);
    // The library is asked first, and its FALSO ends the injection before the selection is
    // notified, so the result tells the script whether the selection went through.
    if (listab_notificaDeSeleccion(listab, linea, FALSO) == FALSO)
        return FALSO;
    listab_notificaSeleccion(listab, linea, FALSO);
    return CIERTO;
}

void headless_listab_inyecta_texto(listab *listab, ubulong linea, const wchar_t *texto)
{
    headless_assert(listab != NULL && texto != NULL);
    listab_setTextoDeLinea(listab, linea, texto);
}

void headless_listab_inyecta_drag(listab *origen, listab *destino, ubulong linea, UBBOOL soltar)
{
    headless_assert(origen != NULL && destino != NULL);
    Componente_t *fuente = listab_getComponente(origen);
    Componente_t *objetivo = listab_getComponente(destino);
    // Set before the mouse events so that i_lineaDestinoDrop already answers linea for destino
    // while they run. It stays set after the drag.
    headless_listab_establece_linea_bajo_puntero(destino, linea);
    headless_establece_componente_en_posicion(fuente, fuente);
    headless_inyecta_raton(fuente, 1, 1, 5, 5, 0, 0, NULL);
    headless_inyecta_raton(fuente, 5, 1, 25, 5, 0, 0, NULL);
    headless_establece_componente_en_posicion(fuente, objetivo);
    // All events go to fuente at y 5, with x moving 5, 25, 40. Only the component found at the
    // position changes, to objetivo, before this move.
    headless_inyecta_raton(fuente, 5, 1, 40, 5, 0, 0, NULL);
    if (soltar != FALSO)
        headless_inyecta_raton(fuente, 2, 1, 40, 5, 0, 0, NULL);
    // Put back with or without the drop, so later events on fuente find fuente itself again.
    headless_establece_componente_en_posicion(fuente, fuente);
}
