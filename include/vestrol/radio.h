/* Radio buttons (IT_RADIO): the members of a radio group (radiogrp.h). A
 * radio is a toggle whose mark shows whether it is its group's selection;
 * it has no native table of its own, and the native layer reads its state
 * through the getters below when it builds the window. */
#ifndef VESTROL_RADIO_H
#define VESTROL_RADIO_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct RadioGrupo_t RadioGrupo_t;
typedef struct Radio_t Radio_t;

typedef void (*radio_inicializaGrupo_t)(RadioGrupo_t *grupo);
typedef void (*radio_radioDestruido_t)(RadioGrupo_t *grupo, Componente_t *radio);

/* The kind record of a radio button (the component's item). */
struct Radio_t {
    Componente_t *comp;
    RadioGrupo_t *grupo;                  /* never NULL */
    UBBOOL esPrimerRadioDeUnGrupo;        /* carries the group's data and initialiser */
    radio_inicializaGrupo_t inicializaGrupo;
    radio_radioDestruido_t radioDestruido;
    ubulong anchoMaximoCaracteres;        /* UB_ULONG_MAX for none */
    ubulong anchoCalculado, altoCalculado; /* kept for the native layer (0 at creation) */
    const void *iconoRecordado, *textoRecordado; /* as last seen by radio_hayCambios */
};

/* The kind record of a radio group (IT_RADIOGRUPO, no window, no table).
 * radioBotones and panelesAsociados hold Componente_t pointers; entry i of
 * panelesAsociados is the companion of radio i (NULL array out of that mode). */
struct RadioGrupo_t {
    Componente_t *comp;
    ArrPuntero *radioBotones;
    ArrPuntero *panelesAsociados;
    ubulong radioBoton_seleccionado;
    ubulong valorDefecto;
    ubulong *punteroDato, *punteroDato_programa;
    short *punteroDatoShort, *punteroDatoShort_programa;
    ubulong anchoMaximoCaracteres;
    UBBOOL conPanelesAsociados;
    UBBOOL seActivanDesactivanPanelesAsociados;
};

/* Creates a radio of grupo (the group's own constructors call it through
 * radiogrp_creaRadio_u): a toggle, unmarked, no tab stop. */
VESTROL_API Componente_t *radio_crea(const char *id, const wchar_t *texto, RadioGrupo_t *grupo, UBBOOL primero,
                                     radio_inicializaGrupo_t inicializaGrupo, radio_radioDestruido_t radioDestruido);

/* CIERTO when comp is a radio made by radio_crea (it carries a Radio_t). */
VESTROL_API UBBOOL radio_esRadio(const Componente_t *comp);

/* Record access. radio_getRadio asserts the kind IT_RADIO. */
VESTROL_API Radio_t *radio_getRadio(const Componente_t *comp);
VESTROL_API RadioGrupo_t *radio_getGrupo(const Radio_t *radio);
VESTROL_API Componente_t *radio_getComponente(const Radio_t *radio);
VESTROL_API UBBOOL radio_esPrimerRadioDeUnGrupo(const Radio_t *radio);
VESTROL_API UBBOOL radio_get_marcado(const Radio_t *radio);
VESTROL_API ubulong radio_anchoMaximoCaracteres(const Radio_t *radio);

/* A size the native layer computed, kept in the record. */
VESTROL_API void radio_setDimensionCalculada(Radio_t *radio, ubulong ancho, ubulong alto);
VESTROL_API void radio_getDimensionCalculada(const Radio_t *radio, ubulong *ancho, ubulong *alto);

/* CIERTO when the component's icon or caption is not the one remembered
 * (compared by identity); remembers both either way. */
VESTROL_API UBBOOL radio_hayCambios(Radio_t *radio);

UB_END_C

#endif
