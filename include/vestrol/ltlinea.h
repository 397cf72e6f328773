/* Line behaviour: line editing and the insertion mode. The two insertion
 * switches come as a pair in one form; each other callback has at most one
 * form. With neither form: line 0 for the switches, not editable, one line
 * per group, replacing a text does nothing. */
#ifndef VESTROL_LTLINEA_H
#define VESTROL_LTLINEA_H

#include <vestrol/vstbase.h>

/* Gathers what a list needs to edit lines in place: where the current line goes when the insertion
   mode changes, whether a line can be edited, how its new text is stored, and how many lines are
   selected together. The creators differ in how many of these callbacks they accept; what a
   creator leaves out falls back to the defaults given above. Dispatches receive dato and datextra
   alike, so one call serves records of either form. */
UB_BEGIN_C

typedef struct ltlinea_t ltlinea_t;

/* Takes a line and returns a line. There is no modo_insercion argument because the direction of
   the change is fixed by which of the two callbacks is called. */
typedef ubulong (*ltlinea_pasar_t)(void *dato, ubulong linea);
typedef ubulong (*ltlinea_pasar_datextra_t)(void *dato, void *datextra, ubulong linea);
/* CIERTO when editable; it then fills *edita_con_panel. */
typedef UBBOOL (*ltlinea_es_editable_t)(void *dato, UBBOOL modo_insercion, ubulong linea, UBBOOL *edita_con_panel);
typedef UBBOOL (*ltlinea_es_editable_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                                 UBBOOL *edita_con_panel);
/* The text is a const 8-bit string, so the callback must not modify it or take it over. No result
   comes back, so a refused text cannot be reported here. */
typedef void (*ltlinea_sustituye_t)(void *dato, UBBOOL modo_insercion, ubulong linea, const char *texto);
typedef void (*ltlinea_sustituye_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, const char *texto);
/* Returns the size of the group the line belongs to: 1 means the line stands alone. */
typedef ubulong (*ltlinea_numero_t)(void *dato, UBBOOL modo_insercion, ubulong linea);
typedef ubulong (*ltlinea_numero_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

/* Both switches share one type, as do the two in the datextra creator, so an exchanged pair
   compiles without warning; entering insertion comes first. */
VESTROL_API ltlinea_t *ltlinea_nousar_crea_completo(
        ltlinea_pasar_t linea_al_pasar_a_insercion, ltlinea_pasar_t linea_al_pasar_a_no_insercion,
        ltlinea_es_editable_t es_editable, ltlinea_sustituye_t sustituye_linea,
        ltlinea_numero_t numero_de_lineas_a_seleccionar);
VESTROL_API ltlinea_t *ltlinea_nousar_crea_completo_datextra(
        ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
        ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
        ltlinea_es_editable_datextra_t es_editable_datextra, ltlinea_sustituye_datextra_t sustituye_linea_datextra,
        ltlinea_numero_datextra_t numero_de_lineas_a_seleccionar_datextra);
/* Leaves out the group size callback, so ltlinea_numero_de_lineas_a_seleccionar answers 1 for
   every line. */
VESTROL_API ltlinea_t *ltlinea_nousar_crea_completo_seleccion_defecto(
        ltlinea_pasar_t linea_al_pasar_a_insercion, ltlinea_pasar_t linea_al_pasar_a_no_insercion,
        ltlinea_es_editable_t es_editable, ltlinea_sustituye_t sustituye_linea);
VESTROL_API ltlinea_t *ltlinea_nousar_crea_completo_seleccion_defecto_datextra(
        ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
        ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
        ltlinea_es_editable_datextra_t es_editable_datextra, ltlinea_sustituye_datextra_t sustituye_linea_datextra);
/* Unlike the other creators it accepts both forms in one call; give one and pass NULL for the
   other, as a callback has at most one form. */
VESTROL_API ltlinea_t *ltlinea_nousar_crea_editable(ltlinea_es_editable_t es_editable,
                                                    ltlinea_es_editable_datextra_t es_editable_datextra);
/* Without a replacing callback, ltlinea_sustituye_linea does nothing on such a record even where a
   line is editable. */
VESTROL_API ltlinea_t *ltlinea_nousar_crea_pasar_linea_y_editable(
        ltlinea_pasar_t linea_al_pasar_a_insercion, ltlinea_pasar_t linea_al_pasar_a_no_insercion,
        ltlinea_es_editable_t es_editable);
VESTROL_API ltlinea_t *ltlinea_nousar_crea_pasar_linea_y_editable_datextra(
        ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
        ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
        ltlinea_es_editable_datextra_t es_editable_datextra);
VESTROL_API ltlinea_t *ltlinea_nousar_crea_vacio(void);
VESTROL_API void ltlinea_destruye(ltlinea_t **lt_linea);

VESTROL_API UBBOOL ltlinea_se_puede_cambiar_de_modo_de_insercion(const ltlinea_t *lt_linea);
VESTROL_API ubulong ltlinea_linea_al_pasar_a_insercion(const ltlinea_t *lt_linea, void *dato, void *datextra, ubulong linea);
VESTROL_API ubulong ltlinea_linea_al_pasar_a_no_insercion(const ltlinea_t *lt_linea, void *dato, void *datextra, ubulong linea);
/* Read *edita_con_panel after CIERTO; with FALSO the callback's contract does not promise that it
   was filled. */
VESTROL_API UBBOOL ltlinea_es_editable(const ltlinea_t *lt_linea, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                       UBBOOL *edita_con_panel);
VESTROL_API void ltlinea_sustituye_linea(const ltlinea_t *lt_linea, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                         const char *texto);
VESTROL_API ubulong ltlinea_numero_de_lineas_a_seleccionar(const ltlinea_t *lt_linea, void *dato, void *datextra,
                                                           UBBOOL modo_insercion, ubulong linea);

UB_END_C

#endif
