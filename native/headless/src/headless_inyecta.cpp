// Native input injected through the library's exported entry points.
#include "headless_int.h"

#include <headless/headless_inyecta.h>

#include <vestrol/evtfich.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

// Builds the library's event objects from plain values and passes them to the component's
// processing functions, in the same call and on the caller's thread. Mouse and key input first
// turn their modifier bits into an InputEvt_t here, and any bit other than shift, control or alt
// is an internal error. Drawing goes straight through. Focus also updates the shared headless
// state before the library is told.
static InputEvt_t *i_modificadores(ubulong modificadores)
{
    headless_assert((modificadores & ~(HEADLESS_MOD_SHIFT | HEADLESS_MOD_CONTROL | HEADLESS_MOD_ALT)) == 0);
    return inputevt_crea((modificadores & HEADLESS_MOD_SHIFT) != 0 ? CIERTO : FALSO,
                         (modificadores & HEADLESS_MOD_CONTROL) != 0 ? CIERTO : FALSO,
                         (modificadores & HEADLESS_MOD_ALT) != 0 ? CIERTO : FALSO);
}

void headless_inyecta_raton(Componente_t *comp, ubulong tipo, ubulong boton, ublong x, ublong y,
                            ublong incrementoRueda, ubulong modificadores, Componente_t *compTope)
{
    headless_assert(comp != NULL);
    InputEvt_t *inputEvt = i_modificadores(modificadores);
    EventoRaton_t *evt = evtraton_crea(comp, tipo, boton, x, y, incrementoRueda, inputEvt, FALSO);
    // The mouse event is made from the pointer itself, so the modifiers are still this function's
    // to destroy.
    inputevt_destruye(&inputEvt);
    comp_procesaEventoDeRaton(comp, &evt, compTope);
}

UBBOOL headless_inyecta_tecla(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                              ubulong modificadores)
{
    headless_assert(comp != NULL);
    InputEvt_t *inputEvt = i_modificadores(modificadores);
    // Unlike the mouse path, the modifiers go in by address and are not destroyed here.
    EventoTecla_t *evt = evttecla_crea(comp, tipo, caracter, codigo, &inputEvt);
    UBBOOL consumidoPorControl = FALSO;
    comp_procesaEventoDeTecla(comp, &evt, &consumidoPorControl);
    return consumidoPorControl;
}

UBBOOL headless_inyecta_dibujo(Componente_t *comp, DatosGraficos_t *graf)
{
    headless_assert(comp != NULL);
    return comp_procesaEventoDibujo(comp, graf);
}

void headless_inyecta_ficheros(Componente_t *comp, const wchar_t *const *ficheros, ubulong num)
{
    headless_assert(comp != NULL);
    headless_assert(num == 0 || ficheros != NULL);
    // Every name is checked before the list is created, so a NULL among them is reported before
    // any event exists.
    for (ubulong i = 0; i < num; i++)
        headless_assert(ficheros[i] != NULL);
    ArrCadenaU *lista = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendCadenaU(lista, ficheros[i]);
    EventoFichero_t *evt = evtfich_crea(comp, &lista);
    comp_procesaEventoFichero(comp, &evt);
}

void headless_inyecta_foco(Componente_t *comp, UBBOOL ganado)
{
    headless_assert(comp != NULL);
    headless_estado_t &estado = headless_estado();
    if (ganado == CIERTO)
        estado.componenteConFoco = comp;
    else if (estado.componenteConFoco == comp)
        estado.componenteConFoco = NULL;
    vestrol_notifica_foco(comp, ganado);
}
