/* Rich-text controls (IT_RTFTEXT, kind name "RichEdit"): show and edit an
 * RTF_t document in a native rich-edit window.
 *
 * The record keeps what must outlive the window: the document shown, font
 * settings made before the window exists, the search options and the last
 * selection the window reported. Content operations go to the native table
 * and need the window; without it they are internal errors. A bound control
 * (rtftext_crea_editable) hands its document to the caller's handle when the
 * dialog's data are accepted: the window's document while it exists, the one
 * captured when the window closed afterwards, or the one given with
 * rtftext_asigna_texto_rtf. The change test compares with the document the
 * window showed right after it was made (a native control may rewrite a
 * document's header), so an untouched control reports no change. */
#ifndef VESTROL_RTFTEXT_H
#define VESTROL_RTFTEXT_H

#include <vestrol/vstbase.h>
#include <vestrol/rtf.h>
#include <companions/arr.h>
#include <companions/callback.h>

UB_BEGIN_C

typedef struct RTFText_t RTFText_t;
typedef struct EditSint_t EditSint_t;

/* Character styles of rtftext_setEstilo and table place 14. */
#define RTFTEXT_NEGRITA 0
#define RTFTEXT_CURSIVA 1
#define RTFTEXT_SUBRAYADO 2
#define RTFTEXT_SUBINDICE 3
#define RTFTEXT_SUPERINDICE 4

/* Editing operations of table place 19. */
#define RTFTEXT_CORTAR 0
#define RTFTEXT_COPIAR 1
#define RTFTEXT_PEGAR 2
#define RTFTEXT_DESHACER 3
#define RTFTEXT_REHACER 4

/* The control's mouse-cursor id (as text fields). */
#define RTFTEXT_CURSOR 4

/* A change of the content reported by the window: the range replaced and the
 * length of what replaced it. */
typedef struct rtftxt_info_cambio_t {
    ubulong inicio;
    ubulong fin;
    ubulong longitud_nueva;
} rtftxt_info_cambio_t;

/* What callbackInfoCambio receives as its datum. */
typedef struct rtftxt_datos_cambio_t {
    const rtftxt_info_cambio_t *info;
    RTFText_t *edit;
} rtftxt_datos_cambio_t;

/* ---- The kind table (places 0 to 31) ---- */
typedef void (*rtftext_operacion0_t)(RTFText_t *edit);
typedef void (*rtftext_seleccionaLinea_t)(RTFText_t *edit, ubulong linea);
typedef void (*rtftext_seleccionaTexto_t)(RTFText_t *edit, ubulong lin_ini, ubulong col_ini, ubulong lin_fin,
                                          ubulong col_fin);
typedef void (*rtftext_getInfoTexto_t)(RTFText_t *edit, ubulong *primero, ubulong *num_lineas);
typedef void (*rtftext_setSeleccion_t)(RTFText_t *edit, ubulong inicio, ubulong fin);
typedef void (*rtftext_getSeleccion_t)(RTFText_t *edit, ubulong *inicio, ubulong *fin);
typedef void (*rtftext_insertarTexto_t)(RTFText_t *edit, const char *texto);
typedef UBBOOL (*rtftext_buscarTexto_t)(RTFText_t *edit, const char *texto, ubulong *inicio, ubulong *fin,
                                        UBBOOL distingue_may_y_min, UBBOOL palabra_completa, UBBOOL adelante);
typedef char *(*rtftext_dameTrozo_t)(RTFText_t *edit, ubulong inicio, ubulong fin);
typedef wchar_t *(*rtftext_dameTrozo_u_t)(RTFText_t *edit, ubulong inicio, ubulong fin);
typedef void (*rtftext_limitesLinea_t)(RTFText_t *edit, ubulong linea, ubulong *inicio, ubulong *fin);
typedef ubulong (*rtftext_getLineas_t)(RTFText_t *edit);
typedef void (*rtftext_scrollTexto_t)(RTFText_t *edit, ublong lineas, ublong columnas);
typedef void (*rtftext_setEstilo_t)(RTFText_t *edit, ubulong estilo, UBBOOL activo);
typedef void (*rtftext_setFuente_t)(RTFText_t *edit, const wchar_t *nombre, ubulong tamanyo, ubulong color_letra,
                                    ubulong color_fondo);
typedef void (*rtftext_setValor_t)(RTFText_t *edit, ubulong valor);
typedef void (*rtftext_setSangria_t)(RTFText_t *edit, UBBOOL activa);
typedef UBBOOL (*rtftext_deshacerRehacer_t)(RTFText_t *edit, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer);
typedef UBBOOL (*rtftext_atributosParrafo_t)(RTFText_t *edit, ubulong *alineacion, ubulong *vinyeta,
                                             UBBOOL *sangria, ubulong *interlineado);
typedef UBBOOL (*rtftext_atributosTexto_t)(RTFText_t *edit, UBBOOL *negrita, UBBOOL *cursiva, UBBOOL *subrayado,
                                           UBBOOL *subindice, UBBOOL *superindice, ubulong *color_letra);
typedef UBBOOL (*rtftext_tipoLetra_t)(RTFText_t *edit, wchar_t **nombre, ubulong *tamanyo);
typedef char *(*rtftext_textoPlano_t)(RTFText_t *edit);
typedef RTF_t *(*rtftext_getRTF_t)(RTFText_t *edit);
typedef void (*rtftext_setRTF_t)(RTFText_t *edit, const RTF_t *rtf);
typedef ArrCadenaU *(*rtftext_tiposLetra_t)(void);
typedef ArrULong *(*rtftext_tamanyosLetra_t)(const wchar_t *nombre_fuente);
typedef void (*rtftext_iniciaResaltado_t)(RTFText_t *edit, const char *texto, ubulong palabra1, ubulong palabra2,
                                          ubulong palabra3, ubulong palabra4);
typedef void (*rtftext_formateaResaltado_t)(RTFText_t *edit, ubulong inicio, ubulong fin, ubulong palabra1,
                                            ubulong palabra2, ubulong palabra3, ubulong palabra4);
typedef void (*rtftext_formateaIndentado_t)(RTFText_t *edit, ubulong argumento);

typedef struct rtftextimpl_t {
    rtftext_operacion0_t operacion0;                    /* 0 */
    rtftext_seleccionaLinea_t seleccionaLinea;          /* 1 */
    rtftext_seleccionaTexto_t seleccionaTexto;          /* 2 */
    rtftext_getInfoTexto_t getInfoTexto;                /* 3 */
    rtftext_setSeleccion_t setSeleccion;                /* 4 */
    rtftext_getSeleccion_t getSeleccion;                /* 5 */
    rtftext_insertarTexto_t insertarTexto;              /* 6 */
    rtftext_buscarTexto_t buscarTexto;                  /* 7 */
    rtftext_dameTrozo_t dameTrozo;                      /* 8 */
    rtftext_dameTrozo_u_t dameTrozo_u;                  /* 9 */
    rtftext_limitesLinea_t limitesLinea;                /* 10 */
    rtftext_getLineas_t getPrimeraLineaVisible;         /* 11 */
    rtftext_getLineas_t getNumLineasVisibles;           /* 12 */
    rtftext_scrollTexto_t scrollTexto;                  /* 13 */
    rtftext_setEstilo_t setEstilo;                      /* 14 */
    rtftext_setFuente_t setFuente;                      /* 15 */
    rtftext_setValor_t alinear;                         /* 16 */
    rtftext_setValor_t vinyeta;                         /* 17 */
    rtftext_setSangria_t sangria;                       /* 18 */
    rtftext_setValor_t operacion;                       /* 19 */
    rtftext_deshacerRehacer_t deshacerRehacer;          /* 20 */
    rtftext_atributosParrafo_t atributosParrafo;        /* 21 */
    rtftext_atributosTexto_t atributosTexto;            /* 22 */
    rtftext_tipoLetra_t tipoLetra;                      /* 23 */
    rtftext_textoPlano_t textoPlano;                    /* 24 */
    rtftext_getRTF_t getRTF;                            /* 25 */
    rtftext_setRTF_t setRTF;                            /* 26 */
    rtftext_tiposLetra_t tiposLetra;                    /* 27 */
    rtftext_tamanyosLetra_t tamanyosLetra;              /* 28 */
    rtftext_iniciaResaltado_t inicia_resaltado_sintaxis;     /* 29 */
    rtftext_formateaResaltado_t formatea_resaltado_sintaxis; /* 30 */
    rtftext_formateaIndentado_t formatea_indentado;          /* 31 */
} rtftextimpl_t;

/* The kind record (the component's item); fields in this order. */
struct RTFText_t {
    Componente_t *comp;
    UBBOOL dark_mode;
    ubulong minFilas;
    ubulong columnas;
    ubulong lin_ini, col_ini, lin_fin, col_fin;
    UBBOOL multiLinea;
    ubulong barras;
    UBBOOL soloLectura;
    UBBOOL esStaticPlano;
    UBBOOL esEditorSintaxis;
    UBBOOL sinEventos;
    UBBOOL pegarConFormato;
    ListaReceptores_t *receptoresCambio;
    RTF_t *rtf;
    UBBOOL modificado;
    EditSint_t *editsint;
    callback_t *callbackInfoCambio;
    callback_t *callbackNuevaSeleccion;
    wchar_t *nombre_fuente;
    ubulong tamanyo_fuente, color_letra, color_fondo;
    UBBOOL mantenerSeleccion;
    RTF_t *rtf_asignado;
    char *texto_a_buscar;
    UBBOOL distingue_may_y_min;
    UBBOOL busca_palabra_completa;
    /* The window's document right after it was shown (the change test's
     * reference), owned, or none. */
    RTF_t *rtf_mostrado;
};

/* ---- Construction ---- */

/* Editable, multi-line, bordered; shows a copy of *rtf (which must hold a
 * document) and hands the accepted document to *rtf. */
VESTROL_API Componente_t *rtftext_crea_editable(const char *id, ubulong minFilas, ubulong columnas, ubulong barras,
                                                RTF_t **rtf);
/* Read-only controls; each takes *rtf over (the handle is cleared; it may
 * hold none). */
VESTROL_API Componente_t *rtftext_creaStatic(const char *id, ubulong columnas, RTF_t **rtf);
VESTROL_API Componente_t *rtftext_creaStaticConBorde(const char *id, ubulong columnas, RTF_t **rtf);
VESTROL_API Componente_t *rtftext_creaStaticMultilinea(const char *id, ubulong columnas, RTF_t **rtf);
VESTROL_API Componente_t *rtftext_creaStaticMultilineaConBorde(const char *id, ubulong minFilas, ubulong columnas,
                                                               ubulong barras, RTF_t **rtf);
/* The one constructor behind the others (also the syntax editor's). */
VESTROL_API RTFText_t *rtftext_nousar_crea(const char *id, RTF_t **rtf, RTF_t **rtf_resultado, UBBOOL multiLinea,
                                           ubulong minFilas, ubulong columnas, ubulong barras, UBBOOL conBorde,
                                           UBBOOL soloLectura, UBBOOL esStaticPlano, UBBOOL esEditorSintaxis);

/* Whether comp is a rich-text control made by this module (its record can be read). */
VESTROL_API UBBOOL rtftext_esRTFText(const Componente_t *comp);
VESTROL_API RTFText_t *rtftext_getRTFText(Componente_t *comp);
VESTROL_API Componente_t *rtftext_getComp(RTFText_t *edit);

/* The kind table, built by the native layer; arguments in this order
 * (places 0, 1, 2, 4, 5, 6, 7, 3, 8, 9, 10, 12, 11, 13 to 31). */
VESTROL_API void *rtftext_creaImpl(
    rtftext_operacion0_t operacion0, rtftext_seleccionaLinea_t seleccionaLinea,
    rtftext_seleccionaTexto_t seleccionaTexto, rtftext_setSeleccion_t setSeleccion,
    rtftext_getSeleccion_t getSeleccion, rtftext_insertarTexto_t insertarTexto, rtftext_buscarTexto_t buscarTexto,
    rtftext_getInfoTexto_t getInfoTexto, rtftext_dameTrozo_t dameTrozo, rtftext_dameTrozo_u_t dameTrozo_u,
    rtftext_limitesLinea_t limitesLinea, rtftext_getLineas_t getNumLineasVisibles,
    rtftext_getLineas_t getPrimeraLineaVisible, rtftext_scrollTexto_t scrollTexto, rtftext_setEstilo_t setEstilo,
    rtftext_setFuente_t setFuente, rtftext_setValor_t alinear, rtftext_setValor_t vinyeta,
    rtftext_setSangria_t sangria, rtftext_setValor_t operacion, rtftext_deshacerRehacer_t deshacerRehacer,
    rtftext_atributosParrafo_t atributosParrafo, rtftext_atributosTexto_t atributosTexto,
    rtftext_tipoLetra_t tipoLetra, rtftext_textoPlano_t textoPlano, rtftext_getRTF_t getRTF,
    rtftext_setRTF_t setRTF, rtftext_tiposLetra_t tiposLetra, rtftext_tamanyosLetra_t tamanyosLetra,
    rtftext_iniciaResaltado_t inicia_resaltado_sintaxis, rtftext_formateaResaltado_t formatea_resaltado_sintaxis,
    rtftext_formateaIndentado_t formatea_indentado);

/* ---- Document and text ---- */

/* Replaces the shown document by *rtf (taken over, the handle cleared). */
VESTROL_API void rtftext_setTexto(RTFText_t *edit, RTF_t **rtf);
/* New: the window's document. */
VESTROL_API RTF_t *rtftext_get_rtf(RTFText_t *edit);
/* The document acceptance takes while there is no window (*rtf taken over;
 * it may hold none). */
VESTROL_API void rtftext_asigna_texto_rtf(RTFText_t *edit, RTF_t **rtf);
/* New 8-bit and wide texts from the window. */
VESTROL_API char *rtftext_getTextoPlano(RTFText_t *edit);
VESTROL_API char *rtftext_getTextoPlanoLinea(RTFText_t *edit, ubulong linea);
VESTROL_API wchar_t *rtftext_dame_un_trozo_u(RTFText_t *edit, ubulong inicio, ubulong fin);
VESTROL_API void rtftext_insertarTextoEnPosicionCursor(RTFText_t *edit, const char *texto);
VESTROL_API void rtftext_insertarTextoEnPosicionCursor_u(RTFText_t *edit, const wchar_t *texto);
VESTROL_API void rtftext_redimensiona(RTFText_t *edit);
/* Action receivers told (code 0) of every change the window reports (taken
 * over). */
VESTROL_API void rtftext_anadeReceptorCambio(RTFText_t *edit, ReceptorAccion_t *receptor);

/* ---- Selection ---- */

VESTROL_API void rtftext_setSeleccion(RTFText_t *edit, ubulong inicio, ubulong fin);
VESTROL_API void rtftext_seleccionaTodo(RTFText_t *edit);
/* The window's selection; both 0 when it is empty. */
VESTROL_API void rtftext_getPosicionSeleccion(RTFText_t *edit, ubulong *inicio, ubulong *fin);
/* New texts of the selection (empty when nothing is selected). */
VESTROL_API char *rtftext_getSeleccion(RTFText_t *edit);
VESTROL_API wchar_t *rtftext_getSeleccion_u(RTFText_t *edit);
/* Selects the line and scrolls it into the upper half of the view. */
VESTROL_API void rtftext_seleccionaLinea(RTFText_t *edit, ubulong linea);
VESTROL_API void rtftext_mantenerSeleccion(RTFText_t *edit);

/* ---- Formatting ---- */

VESTROL_API void rtftext_setNegrita(RTFText_t *edit, UBBOOL activo);
VESTROL_API void rtftext_setCursiva(RTFText_t *edit, UBBOOL activo);
VESTROL_API void rtftext_setSubrayado(RTFText_t *edit, UBBOOL activo);
VESTROL_API void rtftext_setSubindice(RTFText_t *edit, UBBOOL activo);
VESTROL_API void rtftext_setSuperindice(RTFText_t *edit, UBBOOL activo);
/* Font settings: to the window when it exists, kept in the record
 * otherwise; UB_ULONG_MAX (and no name) leave a setting unchanged. */
VESTROL_API void rtftext_setFuenteLetra(RTFText_t *edit, const wchar_t *nombre_fuente);
VESTROL_API void rtftext_setTamanyoLetra(RTFText_t *edit, ubulong tamanyo);
VESTROL_API void rtftext_setColorLetra(RTFText_t *edit, ubulong color);
VESTROL_API void rtftext_setTipoLetra_y_colores(RTFText_t *edit, const wchar_t *nombre_fuente, ubulong tamanyo,
                                                ubulong color_letra, ubulong color_fondo);
VESTROL_API void rtftext_alinear(RTFText_t *edit, ubulong alineacion);
VESTROL_API void rtftext_conVinyeta(RTFText_t *edit, ubulong tipo_vinyeta);
VESTROL_API void rtftext_aplicar_sangria(RTFText_t *edit, UBBOOL activa);
VESTROL_API UBBOOL rtftext_obtieneAtributosParrafo(RTFText_t *edit, ubulong *alineacion, ubulong *vinyeta,
                                                   UBBOOL *sangria, ubulong *interlineado);
VESTROL_API UBBOOL rtftext_obtieneAtributosTexto(RTFText_t *edit, UBBOOL *negrita, UBBOOL *cursiva,
                                                 UBBOOL *subrayado, UBBOOL *subindice, UBBOOL *superindice,
                                                 ubulong *color_letra);
VESTROL_API UBBOOL rtftext_obtieneTipoLetra(RTFText_t *edit, wchar_t **nombre, ubulong *tamanyo);
VESTROL_API UBBOOL rtftext_obtieneDeshacerRehacer(RTFText_t *edit, UBBOOL *hay_deshacer, UBBOOL *hay_rehacer);
/* The native layer's font names and sizes (new arrays); no window needed. */
VESTROL_API ArrCadenaU *rtftext_tipos_de_letra(RTFText_t *edit);
VESTROL_API ArrULong *rtftext_tamanyos_de_letra(RTFText_t *edit, const wchar_t *nombre_fuente);
VESTROL_API void rtftext_set_dark_mode(RTFText_t *edit, UBBOOL activo);
VESTROL_API UBBOOL rtftext_get_dark_mode(const RTFText_t *edit);
VESTROL_API void rtftext_permite_pegar_con_formato(RTFText_t *edit, UBBOOL permite);
VESTROL_API UBBOOL rtftext_se_permite_pegar_con_formato(const RTFText_t *edit);

/* ---- Editing (then the new-selection callback) ---- */

VESTROL_API void rtftext_cortar(RTFText_t *edit);
VESTROL_API void rtftext_copiar(RTFText_t *edit);
VESTROL_API void rtftext_pegar(RTFText_t *edit);
VESTROL_API void rtftext_deshacer(RTFText_t *edit);
VESTROL_API void rtftext_rehacer(RTFText_t *edit);

/* ---- Search ---- */

VESTROL_API UBBOOL rtftext_buscarTexto(RTFText_t *edit, const char *texto, ubulong *inicio, ubulong *fin,
                                       UBBOOL distingue_may_y_min, UBBOOL palabra_completa, UBBOOL adelante);
VESTROL_API void rtftext_set_opciones_busqueda(RTFText_t *edit, const char *texto_a_buscar,
                                               UBBOOL distingue_may_y_min, UBBOOL palabra_completa);
/* *texto receives a new copy. */
VESTROL_API void rtftext_get_opciones_busqueda(const RTFText_t *edit, char **texto, UBBOOL *distingue_may_y_min,
                                               UBBOOL *palabra_completa);

/* ---- Words (for the syntax editor) ----
 * A word character is an ASCII letter, a digit or "_". Positions are
 * character positions of the window's text. A word of a single character is
 * never found under the cursor. */

/* The word under the cursor: a selection made only of word characters, or
 * the word at the caret (selected from its start to one past its end when
 * seleccionar is CIERTO). *palabra receives a new text when found. */
VESTROL_API UBBOOL rtftext_palabraBajoCursor(RTFText_t *edit, char **palabra, UBBOOL seleccionar);
/* The word before the cursor and the first character after the current
 * word that is no word character (0 at the text's end). FALSO when no word
 * precedes the cursor. */
VESTROL_API UBBOOL rtftext_palabraAnteriorCursor(RTFText_t *edit, char **palabra, char *caracter_siguiente);
/* The text before the caret as a new text; FALSO at position 0. */
VESTROL_API UBBOOL rtftext_textoAntesCursor(RTFText_t *edit, char **texto);
/* Caret to 0, the options stored, a forward search; a match is selected. */
VESTROL_API UBBOOL rtftext_seleccionaPrimeraOcurrencia(RTFText_t *edit, const char *texto,
                                                       UBBOOL distingue_may_y_min, UBBOOL palabra_completa);

/* ---- Reports of the native layer ---- */

VESTROL_API void rtftext_notificaCambio(RTFText_t *edit);
VESTROL_API ubulong rtftext_notificaPierdeFoco(RTFText_t *edit);
VESTROL_API void rtftext_notifica_info_cambio(const rtftxt_info_cambio_t *info_cambio, RTFText_t *edit);
VESTROL_API void rtftext_notifica_nueva_seleccion(RTFText_t *edit, ubulong lin_ini, ubulong col_ini, ubulong lin_fin,
                                                  ubulong col_fin);
VESTROL_API void rtftext_envia_eventos(RTFText_t *edit, UBBOOL enviar);
/* The callback is not owned; it receives the record as its datum. */
VESTROL_API void rtftext_poneCallbackNotificaCambioSeleccion(RTFText_t *edit, callback_t *callback);
/* Answers of the syntax editor attached to the control. */
VESTROL_API UBBOOL rtftext_es_simbolo_a_resaltar(RTFText_t *edit, const char *simbolo, ubulong *estilo);
VESTROL_API ubulong rtftext_color_resaltado_sintaxis(RTFText_t *edit, ubulong estilo);
VESTROL_API UBBOOL rtftext_tiene_resaltado_sintaxis_personalizado(const RTFText_t *edit);

UB_END_C

#endif
