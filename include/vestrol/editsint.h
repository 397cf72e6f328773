/* Syntax-highlighting editors: source text edited in a rich-text control
 * whose native window colours it.
 *
 * The library does not know the language. The native highlighter colours
 * four fixed classes of text with the caller's styles (positions 0 to 3 of
 * the style array), asks the caller's classifier whether each symbol it
 * meets is to be highlighted and in which style (class 4 takes position
 * 4 + indice), and re-colours the range of every change. The four
 * highlighting words are the caller's data, handed unchanged to the native
 * highlighter; they are 32-bit words, as the rich-text table carries them.
 * The styles, the classifier and the words belong to the caller and must
 * outlive the editor.
 *
 * An editable editor binds its plain text to the caller's 8-bit string: on
 * acceptance the window's text (or, once the window closed, the text it had
 * then) with every "\r\n" turned into "\n" replaces the caller's when they
 * differ. A word of a single character is never found by the word search
 * (Ctrl+F3). */
#ifndef VESTROL_EDITSINT_H
#define VESTROL_EDITSINT_H

#include <vestrol/vstbase.h>
#include <vestrol/rtftext.h>
#include <companions/arr.h>
#include <companions/callback.h>

#include <stdint.h>

UB_BEGIN_C

/* A style: an RGB colour and three flags. */
typedef struct editsint_estilo_t {
    ubulong color;
    UBBOOL negrita;
    UBBOOL cursiva;
    UBBOOL subrayado;
} editsint_estilo_t;

/* The classifier's datum: it answers CIERTO when simbolo_en_texto is to be
 * highlighted, writing clase (0 to 4), indice (read for class 4 only) and
 * simbolo_exacto (handed back to the highlighter unchanged). */
typedef struct editsint_consulta_t {
    uintptr_t simbolo_en_texto;
    uintptr_t simbolo_exacto;
    int32_t clase;
    int32_t indice;
} editsint_consulta_t;

/* The caller's dialogs. */
typedef void (*pnfinded_FPtr_dialogo_buscar)(Dialogo_t *padre, EditSint_t *editsint);
typedef void (*pnfinded_FPtr_dialogo_reemplazar)(Dialogo_t *padre, EditSint_t *editsint);
typedef void (*pnfinded_FPtr_dialogo_imprimir)(Dialogo_t *padre, void *dato, EditSint_t *editsint);

/* The record (hung on the control's component and freed with it). */
struct EditSint_t {
    RTFText_t *rtfText;
    callback_t *notificaCambioSeleccion;
    const callback_t *callback_es_simbolo_a_resaltar;
    const ArrPuntero *estilos_resaltado;
    ubulong palabra1, palabra2, palabra3, palabra4;
    /* The caller's text of a bound editor, or none. */
    char **texto_ligado;
    /* The window's text when it closed (owned), or none. */
    char *texto_al_cerrar;
};

/* ---- Styles (the caller owns the array and the records) ---- */
VESTROL_API editsint_estilo_t *editsint_crea_estilo(ubulong color, UBBOOL negrita, UBBOOL cursiva,
                                                    UBBOOL subrayado);
VESTROL_API void editsint_destruye_estilo(editsint_estilo_t **estilo);

/* ---- Construction: the control's component; the record to *editsint ----
 * estilos: an array of editsint_estilo_t * (empty places allowed), or none;
 * clasificador: launched with an editsint_consulta_t *, or none. */
VESTROL_API Componente_t *editsint_crea(const char *id, char **texto, ubulong minFilas, ubulong columnas,
                                        ubulong palabra1, ubulong palabra2, const callback_t *clasificador,
                                        const ArrPuntero *estilos, ubulong palabra3, ubulong palabra4,
                                        EditSint_t **editsint);
VESTROL_API Componente_t *editsint_crea_solo_lectura(const char *id, const char *texto, ubulong minFilas,
                                                     ubulong columnas, ubulong palabra1, ubulong palabra2,
                                                     const callback_t *clasificador, const ArrPuntero *estilos,
                                                     ubulong palabra3, ubulong palabra4, EditSint_t **editsint);

VESTROL_API Componente_t *editsint_getComp(EditSint_t *editsint);

/* ---- Text (the window's; new texts) ---- */
VESTROL_API char *editsint_getTexto(EditSint_t *editsint);
/* A line beyond the last gives an empty text. */
VESTROL_API char *editsint_getTextoLinea(EditSint_t *editsint, ubulong linea);
VESTROL_API char *editsint_getTextoSeleccionado(EditSint_t *editsint);
VESTROL_API ubulong editsint_numLineas(EditSint_t *editsint);
/* With a window the content is replaced and highlighted anew, the caret at
 * 0; without one the text waits in the component. */
VESTROL_API void editsint_setTexto(EditSint_t *editsint, const char *texto);
VESTROL_API void editsint_insertarTextoEnPosicionCursor(EditSint_t *editsint, const char *texto);
VESTROL_API void editsint_anyadeTexto(EditSint_t *editsint, const char *texto);
VESTROL_API void editsint_anyadeTexto_u(EditSint_t *editsint, const wchar_t *texto);

/* ---- Selection and cursor ---- */
VESTROL_API void editsint_cambiaPosActual(EditSint_t *editsint, ubulong pos_ini, ubulong pos_fin);
VESTROL_API void editsint_obtienePosActual(EditSint_t *editsint, ubulong *pos_ini, ubulong *pos_fin);
/* From the last selection the window reported. */
VESTROL_API void editsint_dame_posicion_cursor(EditSint_t *editsint, ubulong *linea, ubulong *columna);
VESTROL_API void editsint_dame_posicion_extendida_cursor(EditSint_t *editsint, ubulong *lin_ini, ubulong *col_ini,
                                                         ubulong *lin_fin, ubulong *col_fin);
VESTROL_API void editsint_seleccionaTexto(EditSint_t *editsint, ubulong lin_ini, ubulong col_ini, ubulong lin_fin,
                                          ubulong col_fin);
/* A line beyond the last selects nothing. */
VESTROL_API void editsint_seleccionaLinea(EditSint_t *editsint, ubulong linea);
VESTROL_API UBBOOL editsint_obtienePalabraBajoCursor(EditSint_t *editsint, char **palabra, UBBOOL seleccionar);
VESTROL_API UBBOOL editsint_obtienePalabraAnteriorCursor_y_caracterSigPalabra(EditSint_t *editsint, char **palabra,
                                                                              char *caracter_siguiente);
VESTROL_API UBBOOL editsint_obtieneTextoAntesCursor(EditSint_t *editsint, char **texto);

/* ---- Editing ---- */
VESTROL_API void editsint_copiar(EditSint_t *editsint);
VESTROL_API void editsint_cortar(EditSint_t *editsint);
VESTROL_API void editsint_pegar(EditSint_t *editsint);
VESTROL_API void editsint_deshacer(EditSint_t *editsint);
VESTROL_API void editsint_rehacer(EditSint_t *editsint);
VESTROL_API UBBOOL editsint_obtieneDeshacerRehacer(EditSint_t *editsint, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer);
VESTROL_API void editsint_establece_fuente_y_colores(EditSint_t *editsint, const char *nombre_fuente,
                                                     ubulong tamanyo, ubulong color_letra, ubulong color_fondo);
/* Indentation, then highlighting of the whole text. */
VESTROL_API void editsint_formateaTexto(EditSint_t *editsint, ubulong argumento);

/* ---- Search and the caller's dialogs ---- */
VESTROL_API UBBOOL editsint_busca_texto(EditSint_t *editsint, const char *cadena_a_buscar,
                                        UBBOOL distingue_may_y_min, UBBOOL palabra_completa, UBBOOL adelante);
VESTROL_API UBBOOL editsint_seleccionaPrimeraOcurrencia(EditSint_t *editsint, const char *texto,
                                                        UBBOOL distingue_may_y_min, UBBOOL palabra_completa);
VESTROL_API void editsint_buscarTexto(EditSint_t *editsint, pnfinded_FPtr_dialogo_buscar dialogo_buscar);
VESTROL_API void editsint_reemplazarTexto(EditSint_t *editsint, pnfinded_FPtr_dialogo_reemplazar dialogo_reemplazar);
VESTROL_API void editsint_imprimirTexto(EditSint_t *editsint, void *dato, pnfinded_FPtr_dialogo_imprimir dialogo_imprimir);
/* Ctrl+F: the find dialog; F3 / Shift+F3: find next / previous; Ctrl+F3:
 * find the selection (within one line) or the word under the cursor. The
 * caller's key receiver calls it with each key event. */
VESTROL_API void editsint_pulsadaTecla(EditSint_t *editsint, EventoTecla_t *evt,
                                       pnfinded_FPtr_dialogo_buscar dialogo_buscar);
/* The callback (not owned) is launched with the record on each new
 * selection; once per editor. */
VESTROL_API void editsint_defineCallbackNotificaCambioSeleccion(EditSint_t *editsint, const callback_t *callback);

/* ---- Answers to the native highlighter ----
 * A symbol: CIERTO when the classifier highlights it; then *color takes the
 * class's colour (UB_ULONG_MAX, the flags untouched, when its position is
 * empty or outside the array), the flags the style's, and *simbolo_exacto
 * the classifier's. */
VESTROL_API UBBOOL editsint_es_simbolo_a_resaltar(RTFText_t *edit, uintptr_t simbolo_en_texto,
                                                  uintptr_t *simbolo_exacto, ubulong *color, UBBOOL *negrita,
                                                  UBBOOL *cursiva, UBBOOL *subrayado);
/* A fixed class 0 to 3: its style's colour and flags, or color_defecto when
 * its position is empty. */
VESTROL_API ubulong editsint_color_resaltado_sintaxis(RTFText_t *edit, ubulong color_defecto, int32_t clase,
                                                      UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado);

UB_END_C

#endif
