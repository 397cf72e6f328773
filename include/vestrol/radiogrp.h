/* Radio groups (IT_RADIOGRUPO): one choice among radio buttons, bound to an
 * unsigned long or a short of the caller.
 *
 * The group has no window and is never a child of a panel: its radios are
 * placed in panels through the group, its bound data and default values
 * travel with the first radio's component (handed to the next radio when
 * that one is destroyed), and it is destroyed with its last radio. Only the
 * selected radio is a tab stop. Selection events go to the group's
 * selection receivers with the old index as origin and the new one as
 * destination; a deselection refused by a receiver changes nothing.
 *
 * Associated-panel mode: each radio has a companion in the grid cell to its
 * right, either enabled only while its radio is selected or selecting its
 * radio when clicked. Boolean groups: short groups of exactly two radios. */
#ifndef VESTROL_RADIOGRP_H
#define VESTROL_RADIOGRP_H

#include <vestrol/radio.h>

UB_BEGIN_C

/* ---- Constructors; each returns the group, with no radio yet ----
 * Exactly one of resultado and resultadoshort is given; a short must not be
 * negative. The selection starts as the bound variable's value. */
VESTROL_API RadioGrupo_t *radiogrp_creaBase(const char *id, ubulong *resultado, ubulong *resultado_programa,
                                            short *resultadoshort, short *resultadoshort_programa,
                                            ubulong valorDefecto);
VESTROL_API RadioGrupo_t *nousar_radiogrp_crea(const char *id, ubulong *resultado);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaConValorDefecto(const char *id, ubulong *resultado,
                                                              ubulong valorDefecto, ubulong *resultado_programa);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaShort(const char *id, short *resultadoshort);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaShortConValorDefecto(const char *id, short *resultadoshort,
                                                                   short valorDefecto,
                                                                   short *resultadoshort_programa);

/* ---- Radios ----
 * The Ex forms also store the radio's component through radio when it is
 * not NULL; 8-bit names convert their texts. Refused on a group in
 * associated-panel mode (its companions would fall out of step). */
VESTROL_API void radiogrp_anadeRadio(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto);
VESTROL_API void radiogrp_anadeRadio_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const wchar_t *texto);
VESTROL_API void radiogrp_anadeRadioEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                       Componente_t **radio);
VESTROL_API void radiogrp_anadeRadioEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                         const wchar_t *texto, Componente_t **radio);
VESTROL_API void radiogrp_anadeRadioEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                           ubulong fila, ubulong columna);
VESTROL_API void radiogrp_anadeRadioEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                             const wchar_t *texto, ubulong fila, ubulong columna);
VESTROL_API void radiogrp_anadeRadioEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                             const char *texto, ubulong fila, ubulong columna,
                                             Componente_t **radio);
VESTROL_API void radiogrp_anadeRadioEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                               const wchar_t *texto, ubulong fila, ubulong columna,
                                               Componente_t **radio);

/* Into the panel's table layout, aligned left and centred vertically: one
 * cell when the first and last row and column coincide, otherwise the block
 * from (fila, columna) to (filaFin, columnaFin). */
VESTROL_API void radiogrp_anadeRadioEnBloqueEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                                 const wchar_t *texto, ubulong fila, ubulong columna,
                                                 ubulong filaFin, ubulong columnaFin, Componente_t **radio);

/* A group bound to *resultado with one radio per text appended to panel,
 * radio i with the id "_i"; *resultado must be below the number of texts. */
VESTROL_API RadioGrupo_t *radiogrp_creaArray(Panel_t *panel, const char *id, const ArrCadena *cadenas,
                                             ubulong *resultado);
VESTROL_API RadioGrupo_t *radiogrp_creaArray_u(Panel_t *panel, const char *id, const ArrCadenaU *cadenas,
                                               ubulong *resultado);

/* The steps of the adders: create a radio of the group, then register it
 * (the first one also carries the group's data to panel's tree). */
VESTROL_API Componente_t *radiogrp_creaRadio_u(const char *id, const wchar_t *texto, RadioGrupo_t *grupo);
VESTROL_API Componente_t *radiogrp_creaRadio(const char *id, const char *texto, RadioGrupo_t *grupo);
VESTROL_API void radiogrp_registraRadio(RadioGrupo_t *grupo, Panel_t *panel, Componente_t *radio);

/* ---- Values ---- */
/* Writes the selection into the bound variable when it differs; answers
 * whether it did (datos is the group, radio its data-carrying radio). */
VESTROL_API UBBOOL radiogrp_gestionDato(void *datos, Componente_t *radio, UBBOOL paraCerrar);
/* The selection takes the default index, by program. */
VESTROL_API void radiogrp_restauraDefecto(RadioGrupo_t *grupo);

/* ---- Selection ---- */
/* Moves the marks (and companions' enabling) alone, no event. */
VESTROL_API void radiogrp_marcaRadio(RadioGrupo_t *grupo, ubulong indice);
/* The road of a click; answers whether the selection changed. */
VESTROL_API UBBOOL radiogrp_procesaSeleccionRadio(RadioGrupo_t *grupo, Componente_t *radio, unsigned short codigo,
                                                  UBBOOL cambioDatos);
/* The click road, then the radio's own action receivers when it changed. */
VESTROL_API UBBOOL radiogrp_pulsaRadio(Componente_t *radio, unsigned short codigo, UBBOOL cambioDatos);
/* The native layer's report of a click (codigo 0), or the core's arrow and
 * access keys (codigo 1): the click road with data change. */
VESTROL_API void radiogrp_notifica_accion(Componente_t *radio, unsigned short codigo);
/* Selects indice (below the number of radios) by program: the whole road
 * while the radio's window exists, otherwise the marks alone. */
VESTROL_API void radiogrp_estableceIndice(RadioGrupo_t *grupo, ubulong indice, UBBOOL cambioDatos);
VESTROL_API void radiogrp_setEstado(RadioGrupo_t *grupo, ubulong indice);
VESTROL_API void radiogrp_setEstadoYCambioDatos(RadioGrupo_t *grupo, ubulong indice);
VESTROL_API void radiogrp_setEstadoShort(RadioGrupo_t *grupo, short indice);
/* Two-radio groups: index 1 is CIERTO. */
VESTROL_API void radiogrp_setEstadoBool(RadioGrupo_t *grupo, UBBOOL valor);
VESTROL_API ubulong radiogrp_getEstado(const RadioGrupo_t *grupo);
VESTROL_API short radiogrp_getEstadoShort(const RadioGrupo_t *grupo);
VESTROL_API UBBOOL radiogrp_getEstadoBool(const RadioGrupo_t *grupo);
VESTROL_API Componente_t *radiogrp_dameRadioSeleccionado(const RadioGrupo_t *grupo);
/* The radio after (or before) radio, wrapping around; radio must be the group's. */
VESTROL_API Componente_t *radiogrp_radioSiguiente(const RadioGrupo_t *grupo, const Componente_t *radio,
                                                  UBBOOL adelante);

/* ---- Attributes and receivers ---- */
VESTROL_API void radiogrp_setActivo(RadioGrupo_t *grupo, UBBOOL activo);
VESTROL_API void radiogrp_estableceAnchoMaximoRadioBotones(RadioGrupo_t *grupo, ubulong caracteres);
VESTROL_API void radiogrp_anadeReceptorAccion(RadioGrupo_t *grupo, ReceptorAccion_t *receptor);
VESTROL_API void radiogrp_anadeReceptorSeleccion(RadioGrupo_t *grupo, ReceptorSeleccion_t *receptor);
VESTROL_API Componente_t *radiogrp_getComp(const RadioGrupo_t *grupo);
VESTROL_API RadioGrupo_t *radiogrp_getRadioGrupo(const Componente_t *comp);
VESTROL_API ubulong radiogrp_numRadios(const RadioGrupo_t *grupo);

/* ---- Associated panels ----
 * Chosen once, before any radio: with seActivanDesactivan each companion is
 * enabled only while its radio is selected (whatever enables its
 * surroundings); without it a click on a companion selects its radio. */
VESTROL_API void radiogrp_conPanelesAsociados(RadioGrupo_t *grupo, UBBOOL seActivanDesactivan);
/* A radio with its companion comp: the radio in cell (fila, columna) of
 * panel (radioEnCelda) or in a small panel of its own there, the companion in
 * (fila, columna + 1). ayuda and radio may be NULL. */
VESTROL_API void radiogrp_anadeRadioConAsociado_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                                  const wchar_t *texto, Componente_t *compAsociado, ubulong fila,
                                                  ubulong columna, UBBOOL radioEnCelda, const wchar_t *ayuda,
                                                  Componente_t **radio);
VESTROL_API void radiogrp_anadeRadioConAsociado(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                                const char *texto, Componente_t *compAsociado, ubulong fila,
                                                ubulong columna, UBBOOL radioEnCelda, const char *ayuda,
                                                Componente_t **radio);
VESTROL_API void radiogrp_anadeCompEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                          Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda);
VESTROL_API void radiogrp_anadeCompEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                            const wchar_t *texto, Componente_t *comp, ubulong fila, ubulong columna,
                                            UBBOOL radioEnCelda);
VESTROL_API void radiogrp_anadeCompEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                            Componente_t *comp, ubulong fila, ubulong columna, UBBOOL radioEnCelda,
                                            Componente_t **radio);
VESTROL_API void radiogrp_anadeCompEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                              const wchar_t *texto, Componente_t *comp, ubulong fila,
                                              ubulong columna, UBBOOL radioEnCelda, Componente_t **radio);
VESTROL_API void radiogrp_anadePanelEnGrid(RadioGrupo_t *grupo, Panel_t *panel, const char *id, const char *texto,
                                           Panel_t *panelAsociado, ubulong fila, ubulong columna,
                                           UBBOOL radioEnCelda);
VESTROL_API void radiogrp_anadePanelEnGrid_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                             const wchar_t *texto, Panel_t *panelAsociado, ubulong fila,
                                             ubulong columna, UBBOOL radioEnCelda);
VESTROL_API void radiogrp_anadePanelEnGridEx(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                             const char *texto, Panel_t *panelAsociado, ubulong fila,
                                             ubulong columna, UBBOOL radioEnCelda, Componente_t **radio);
VESTROL_API void radiogrp_anadePanelEnGridEx_u(RadioGrupo_t *grupo, Panel_t *panel, const char *id,
                                               const wchar_t *texto, Panel_t *panelAsociado, ubulong fila,
                                               ubulong columna, UBBOOL radioEnCelda, Componente_t **radio);

/* ---- Boolean groups: short groups of two radios, both with the group's id ----
 * Radio 0 is the first pair of arguments, radio 1 the second. */
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBool(const char *id, short *resultadoshort, Panel_t *panel1,
                                                   const char *texto1, ubulong fila1, ubulong columna1,
                                                   Panel_t *panel2, const char *texto2, ubulong fila2,
                                                   ubulong columna2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBool_u(const char *id, short *resultadoshort, Panel_t *panel1,
                                                     const wchar_t *texto1, ubulong fila1, ubulong columna1,
                                                     Panel_t *panel2, const wchar_t *texto2, ubulong fila2,
                                                     ubulong columna2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolAyuda(const char *id, short *resultadoshort, Panel_t *panel1,
                                                        const char *texto1, const char *ayuda1, ubulong fila1,
                                                        ubulong columna1, Panel_t *panel2, const char *texto2,
                                                        const char *ayuda2, ubulong fila2, ubulong columna2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolAyuda_u(const char *id, short *resultadoshort, Panel_t *panel1,
                                                          const wchar_t *texto1, const wchar_t *ayuda1,
                                                          ubulong fila1, ubulong columna1, Panel_t *panel2,
                                                          const wchar_t *texto2, const wchar_t *ayuda2,
                                                          ubulong fila2, ubulong columna2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolEx(const char *id, short *resultadoshort, Panel_t *panel1,
                                                     const char *texto1, ubulong fila1, ubulong columna1,
                                                     Componente_t **radio1, Panel_t *panel2, const char *texto2,
                                                     ubulong fila2, ubulong columna2, Componente_t **radio2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolEx_u(const char *id, short *resultadoshort, Panel_t *panel1,
                                                       const wchar_t *texto1, ubulong fila1, ubulong columna1,
                                                       Componente_t **radio1, Panel_t *panel2,
                                                       const wchar_t *texto2, ubulong fila2, ubulong columna2,
                                                       Componente_t **radio2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolConValorDefectoEx(
    const char *id, short *resultadoshort, short valorDefecto, short *resultadoshort_programa, Panel_t *panel1,
    const char *texto1, ubulong fila1, ubulong columna1, Componente_t **radio1, Panel_t *panel2,
    const char *texto2, ubulong fila2, ubulong columna2, Componente_t **radio2);
VESTROL_API RadioGrupo_t *radiogrp_creaBoolConValorDefectoEx_u(
    const char *id, short *resultadoshort, short valorDefecto, short *resultadoshort_programa, Panel_t *panel1,
    const wchar_t *texto1, ubulong fila1, ubulong columna1, Componente_t **radio1, Panel_t *panel2,
    const wchar_t *texto2, ubulong fila2, ubulong columna2, Componente_t **radio2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolConPanelesAsociados(
    const char *id, short *resultadoshort, UBBOOL seActivanDesactivan, Panel_t *panel1, const char *texto1,
    const char *ayuda1, Componente_t *panelAsociado1, ubulong fila1, ubulong columna1, UBBOOL radioEnCelda1,
    Panel_t *panel2, const char *texto2, const char *ayuda2, Componente_t *panelAsociado2, ubulong fila2,
    ubulong columna2, UBBOOL radioEnCelda2);
VESTROL_API RadioGrupo_t *nousar_radiogrp_creaBoolConPanelesAsociados_u(
    const char *id, short *resultadoshort, UBBOOL seActivanDesactivan, Panel_t *panel1, const wchar_t *texto1,
    const wchar_t *ayuda1, Componente_t *panelAsociado1, ubulong fila1, ubulong columna1, UBBOOL radioEnCelda1,
    Panel_t *panel2, const wchar_t *texto2, const wchar_t *ayuda2, Componente_t *panelAsociado2, ubulong fila2,
    ubulong columna2, UBBOOL radioEnCelda2);

UB_END_C

#endif
