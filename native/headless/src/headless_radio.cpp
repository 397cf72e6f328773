// Radio buttons in the headless layer: the record read when the window is
// built, and the user's clicks.
#include "headless_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_radio.h>
#include <vestrol/radiogrp.h>
#include <vestrol/vestrol.h>

#include <cwchar>

// Called by the component form's window creation for every kind.
void headless_radio_ventana_creada(Componente_t *comp)
{
    // Tests may give the kind a record of their own: only a radio's is read.
    if (comp == NULL || comp->tipo != IT_RADIO || radio_esRadio(comp) == FALSO)
        return;
    Radio_t *radio = radio_getRadio(comp);
    uint64_t caracteres = (comp->texto != NULL ? wcslen(comp->texto) : 0) + 3;
    ubulong maximo = radio_anchoMaximoCaracteres(radio);
    if (maximo != UB_ULONG_MAX && caracteres > (uint64_t)maximo + 3)
        caracteres = (uint64_t)maximo + 3;
    uint64_t ancho = caracteres * HEADLESS_ANCHO_CARACTER;
    radio_setDimensionCalculada(radio, ancho > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)ancho, HEADLESS_ALTO_LINEA);
    radio_hayCambios(radio);
    ubulong anchoCalculado, altoCalculado;
    radio_getDimensionCalculada(radio, &anchoCalculado, &altoCalculado);
    headless_diario_anota("radio", comp,
                          headless_args({headless_arg_num(radio_get_marcado(radio)),
                                         headless_arg_num(radio_esPrimerRadioDeUnGrupo(radio)),
                                         headless_arg_num(anchoCalculado), headless_arg_num(altoCalculado)}));
}

void headless_radio_pulsa(Componente_t *radio)
{
    // Only a live component has a window; the window is asked first.
    headless_assert(radio != NULL && headless_ventana_existe(radio) == CIERTO);
    headless_assert(radio->tipo == IT_RADIO);
    radiogrp_notifica_accion(radio, 0);
}

static void i_pulsa(Dialogo_t *dialogo, void *dato)
{
    (void)dialogo;
    headless_radio_pulsa(static_cast<Componente_t *>(dato));
}

void headless_radio_encola_pulsa(Componente_t *radio)
{
    headless_assert(radio != NULL);
    headless_dialogo_encola_funcion(i_pulsa, radio);
}
