// Builds, copies, queries and stores keyboard events. An event names two components, the one where
// it arose and the one now handling it, and evttecla_setComponente changes just the second as the
// event is passed on. The modifier record is a separate allocation owned by the event:
// constructors take it over through a double pointer, copies duplicate it and destruction frees
// it. Two flags tell whether the event was consumed and whether a control did so.
#define VST_LUGAR "evttecla (VESTROL.DLL)"
#include <vestrol/evttecla.h>
#include <vestrol/inputevt.h>
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

struct EventoTecla_t {
    // Set at creation and not altered by evttecla_setComponente, so the starting point remains
    // known after comp moves on.
    Componente_t *compOrigen;
    Componente_t *comp;
    ubulong tipo;
    wchar_t caracter;
    ubulong codigo;
    InputEvt_t *InputEvt;
    UBBOOL consumido;
    UBBOOL consumidoPorControl;
    UBBOOL porCodigo;
};

/* Version 0 stores the character as one 8-bit character, version 1 as a wchar. */
static const unsigned char i_VERSION_FICHERO = 1;

// Inclusive limits applied by evttecla_lee: a stored type of 0 or 4 is refused.
static const ubulong i_TIPO_MINIMO = 1;
static const ubulong i_TIPO_MAXIMO = 3;

/* Virtual-key codes of the modifier keys. */
static const ubulong i_VK_SHIFT = 16;
static const ubulong i_VK_CONTROL = 17;
static const ubulong i_VK_MENU = 18;

static EventoTecla_t *i_crea(Componente_t *compOrigen, Componente_t *comp, ubulong tipo, wchar_t caracter,
                             ubulong codigo, InputEvt_t **inputEvt,
                             UBBOOL consumido, UBBOOL consumidoPorControl, UBBOOL porCodigo)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(inputEvt);
    vst_assert_no_null(*inputEvt);
    EventoTecla_t *evt = UBIXSPY_MALLOC(EventoTecla_t);
    evt->compOrigen = compOrigen;
    evt->comp = comp;
    evt->tipo = tipo;
    evt->caracter = caracter;
    evt->codigo = codigo;
    // The event takes over the modifier record here. From now on evttecla_destruye frees it, and
    // callers such as evttecla_copia and evttecla_lee must not.
    evt->InputEvt = (InputEvt_t *)ubixspy_nousar_asigna_doble_puntero_no_null((void **)inputEvt);
    evt->consumido = consumido;
    evt->consumidoPorControl = consumidoPorControl;
    evt->porCodigo = porCodigo;
    return evt;
}

static void i_integridad(const EventoTecla_t *evt)
{
    vst_assert_no_null(evt);
    vst_assert_no_null(evt->comp);
    vst_assert_no_null(evt->InputEvt);
}

EventoTecla_t *evttecla_crea(Componente_t *comp, ubulong tipo, wchar_t caracter, ubulong codigo,
                             InputEvt_t **inputEvt)
{
    return i_crea(comp, comp, tipo, caracter, codigo, inputEvt, FALSO, FALSO, FALSO);
}

EventoTecla_t *evttecla_copia(const EventoTecla_t *evt)
{
    i_integridad(evt);
    // Each event destroys its own modifiers, so sharing the pointer between original and copy
    // would free it twice.
    InputEvt_t *copia = inputevt_copia(evt->InputEvt);
    return i_crea(evt->comp, evt->comp, evt->tipo, evt->caracter, evt->codigo, &copia,
                  evt->consumido, evt->consumidoPorControl, evt->porCodigo);
}

void evttecla_destruye(EventoTecla_t **evt)
{
    vst_assert_no_null(evt);
    i_integridad(*evt);
    // Has to come before freeing the event, which holds the pointer to the modifiers.
    inputevt_destruye(&(*evt)->InputEvt);
    UBIXSPY_FREE(evt, EventoTecla_t);
}

Componente_t *evttecla_getComponente(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->comp;
}

Componente_t *evttecla_getComponente_donde_se_origino_el_evento(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->compOrigen;
}

void evttecla_setComponente(EventoTecla_t *evt, Componente_t *comp)
{
    i_integridad(evt);
    vst_assert_no_null(comp);
    evt->comp = comp;
}

ubulong evttecla_getTipo(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->tipo;
}

wchar_t evttecla_getChar_u(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->caracter;
}

char evttecla_getChar(const EventoTecla_t *evt)
{
    i_integridad(evt);
    // Keeps the low eight bits without any code-page conversion: 0x00E9 gives 0xE9, and 0x0141
    // gives 0x41. Use evttecla_getChar_u for the whole character.
    return (char)(unsigned char)((unsigned)evt->caracter & 0xFFu);
}

ubulong evttecla_getCode(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->codigo;
}

const InputEvt_t *evttecla_getModificadores(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->InputEvt;
}

UBBOOL evttecla_estaConsumido(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->consumido;
}

UBBOOL evttecla_getConsumidoPorControl(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->consumidoPorControl;
}

void evttecla_consume(EventoTecla_t *evt)
{
    i_integridad(evt);
    evt->consumido = CIERTO;
}

// Raises both flags, so an event consumed by a control also answers CIERTO to
// evttecla_estaConsumido. The result is CIERTO even if the event was already consumed.
UBBOOL evttecla_consumePorControl(EventoTecla_t *evt)
{
    i_integridad(evt);
    evt->consumido = CIERTO;
    evt->consumidoPorControl = CIERTO;
    return CIERTO;
}

UBBOOL evttecla_getFlag(const EventoTecla_t *evt)
{
    i_integridad(evt);
    return evt->porCodigo;
}

UBBOOL evttecla_se_ha_pulsado_TECLA_distinta_de_SHIFT_CTRL_ALT(const EventoTecla_t *evt)
{
    i_integridad(evt);
    // A character settles the matter whatever the key code: 'a' with code 16 still counts as a
    // key.
    if (evt->caracter != 0)
        return CIERTO;
    // Without a character the code decides. Zero means no key at all and 16 to 18 are the bare
    // modifiers, while F1, code 112, goes on to CIERTO.
    if (evt->codigo == 0 || evt->codigo == i_VK_SHIFT || evt->codigo == i_VK_CONTROL || evt->codigo == i_VK_MENU)
        return FALSO;
    return CIERTO;
}

void evttecla_graba(const EventoTecla_t *evt, ubixsave_t *fichero)
{
    i_integridad(evt);
    vst_assert_no_null(fichero);
    // The order is version, character, code, type and modifiers, and evttecla_lee depends on it.
    // Components and flags are not stored.
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    ubixsave_graba_wchar(evt->caracter, fichero);
    ubixsave_graba_ulong(evt->codigo, fichero);
    ubixsave_graba_ushort(cambtipo_unsigned_long_a_unsigned_short(evt->tipo), fichero);
    inputevt_graba(evt->InputEvt, fichero);
}

EventoTecla_t *evttecla_lee(Componente_t *comp, ubixsave_t *fichero)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(fichero);

    // The scalar fields are read and checked before the modifier record, the
    // only allocation: a failure anywhere leaves nothing behind.
    unsigned char version = ubixsave_lee_uchar(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;

    wchar_t caracter;
    // The width of the character differs between versions, so the wrong branch would misplace the
    // fields after it. The old 8-bit form is converted to a wide character on reading.
    if (version == 0)
        caracter = unicode_caracter_ANSI_a_UNICODE(ubixsave_lee_char(fichero));
    else
        caracter = ubixsave_lee_wchar(fichero);
    ubulong codigo = ubixsave_lee_ulong(fichero);
    unsigned short tipo = ubixsave_lee_ushort(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    if (tipo < i_TIPO_MINIMO || tipo > i_TIPO_MAXIMO)
        return NULL;

    InputEvt_t *inputEvt = inputevt_lee(fichero);
    if (inputEvt == NULL)
        return NULL;

    // The caller's component becomes both origin and current one. The event comes back unconsumed
    // and with porCodigo set, whereas evttecla_crea leaves that flag FALSO.
    return i_crea(comp, comp, tipo, caracter, codigo, &inputEvt, FALSO, FALSO, CIERTO);
}
