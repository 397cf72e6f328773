/* Radio buttons: the member record of a radio group. The radio keeps only
 * what the native layer asks of it; the selection, the events and the bound
 * data belong to the group (radiogrp.cpp), which it tells of its
 * initialisation (first radio only) and of its destruction. */
#define VST_LUGAR "radio (VESTROL.DLL)"
#include <vestrol/radio.h>

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>

/* Runs the group's initialiser once, from the radio that carries it. */
static void radio_inicializa(void *item)
{
    Radio_t *radio = (Radio_t *)item;
    vst_assert_no_null(radio);
    if (radio->esPrimerRadioDeUnGrupo == FALSO)
        return;
    vst_assert_no_null(radio->inicializaGrupo);
    radio->inicializaGrupo(radio->grupo);
}

/* The group is told first: it may hand the radio's duties to another radio
 * or die with its last one. */
static void radio_destruye(void **item)
{
    vst_assert_no_null(item);
    Radio_t *radio = (Radio_t *)*item;
    vst_assert_no_null(radio);
    vst_assert_no_null(radio->radioDestruido);
    radio->radioDestruido(radio->grupo, radio->comp);
    UBIXSPY_FREE((Radio_t **)item, Radio_t);
}

Componente_t *radio_crea(const char *id, const wchar_t *texto, RadioGrupo_t *grupo, UBBOOL primero,
                         radio_inicializaGrupo_t inicializaGrupo, radio_radioDestruido_t radioDestruido)
{
    vst_assert_no_null(grupo);
    vst_assert_no_null(inicializaGrupo);
    vst_assert_no_null(radioDestruido);
    Radio_t *radio = UBIXSPY_MALLOC(Radio_t);
    radio->grupo = grupo;
    radio->esPrimerRadioDeUnGrupo = primero != FALSO ? CIERTO : FALSO;
    radio->inicializaGrupo = inicializaGrupo;
    radio->radioDestruido = radioDestruido;
    radio->anchoMaximoCaracteres = UB_ULONG_MAX;
    radio->anchoCalculado = 0;
    radio->altoCalculado = 0;
    radio->iconoRecordado = NULL;
    radio->textoRecordado = NULL;
    radio->comp = comp_crea(IT_RADIO, radio, texto != NULL ? texto : L"", id, radio_inicializa, radio_destruye);
    comp_setInterruptor(radio->comp, CIERTO);
    comp_setMarcado(radio->comp, FALSO);
    comp_setTabStop(radio->comp, FALSO);
    return radio->comp;
}

UBBOOL radio_esRadio(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->tipo == IT_RADIO && comp->destruyeItem == radio_destruye ? CIERTO : FALSO;
}

Radio_t *radio_getRadio(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_RADIO);
    Radio_t *radio = (Radio_t *)comp->item;
    vst_assert_no_null(radio);
    return radio;
}

RadioGrupo_t *radio_getGrupo(const Radio_t *radio)
{
    vst_assert_no_null(radio);
    vst_assert_no_null(radio->grupo);
    return radio->grupo;
}

Componente_t *radio_getComponente(const Radio_t *radio)
{
    vst_assert_no_null(radio);
    return radio->comp;
}

UBBOOL radio_esPrimerRadioDeUnGrupo(const Radio_t *radio)
{
    vst_assert_no_null(radio);
    return radio->esPrimerRadioDeUnGrupo;
}

UBBOOL radio_get_marcado(const Radio_t *radio)
{
    vst_assert_no_null(radio);
    return comp_estaMarcado(radio->comp);
}

ubulong radio_anchoMaximoCaracteres(const Radio_t *radio)
{
    vst_assert_no_null(radio);
    return radio->anchoMaximoCaracteres;
}

void radio_setDimensionCalculada(Radio_t *radio, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(radio);
    radio->anchoCalculado = ancho;
    radio->altoCalculado = alto;
}

void radio_getDimensionCalculada(const Radio_t *radio, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(radio);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = radio->anchoCalculado;
    *alto = radio->altoCalculado;
}

UBBOOL radio_hayCambios(Radio_t *radio)
{
    vst_assert_no_null(radio);
    vst_assert_no_null(radio->comp);
    const void *icono = radio->comp->icono;
    const void *texto = radio->comp->texto;
    UBBOOL cambios = icono != radio->iconoRecordado || texto != radio->textoRecordado ? CIERTO : FALSO;
    radio->iconoRecordado = icono;
    radio->textoRecordado = texto;
    return cambios;
}
