/* Tabulated lists (kind IT_LISTAB, "ListaTab").
 *
 * A tabulated list shows an application document that it does not own, one
 * line after another, and asks everything about a line (tab level, texts,
 * icon, check box, folding, colours, correctness, editability, menu buttons)
 * of line behaviours (lt*.h) through its line cache (ltbcache.h). The list
 * works on a private copy of the document made with the application's copy
 * function; an editable list hands its copy back when the dialog's data are
 * accepted, a read-only one never does.
 *
 * Ownership: the creators take every behaviour record and the comparison over
 * through the address of the application's pointer, which they clear; the
 * list frees them, its copy of the document, its fonts and its images with
 * itself. The application's own document is never touched by the list,
 * except by acceptance.
 *
 * Acceptance replaces the application's document: when the comparison does
 * not find it equal to the list's copy, the application's document is
 * destroyed with the application's destroyer and a new copy is stored in the
 * application's pointer. Callers must not keep other pointers to it.
 *
 * Selection: the selected line (ULONG_MAX: none) moves through the
 * selection events of the component (receivers may refuse to leave the
 * selected line, except when it is being deleted), the insertion-mode switch
 * and listab_irALaLinea (no events). After every change the list clamps the
 * selection to the lines there are: a selection beyond the last line, or no
 * selection while lines exist, becomes the last line, without an event.
 * listab_notificaSeleccion announces the line the native layer named, even
 * when the document chose another current line. With no selected line there
 * is no parent line: listab_hayLineaPadre answers FALSO and the parent text
 * and go-to operations do nothing.
 *
 * A line set with listab_irALaLinea before the window exists is announced
 * when the window is made, clamped to the last line.
 *
 * Drag and drop: the selected line with its group may be dragged from any
 * list onto an editable list of the same document type (tipo): within one
 * list the lines move, between lists they are copied, both through the
 * source's line behaviour for moving. Dropping the group on itself or right
 * after itself is refused.
 *
 * The native layer drives the list through the kind's table of seven
 * operations (listab_creaImpl) and reports the user's actions through the
 * listab_notifica* functions. */
#ifndef VESTROL_LISTAB_H
#define VESTROL_LISTAB_H

#include <vestrol/vstbase.h>
#include <vestrol/ltbcache.h>
#include <vestrol/ltcompar.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct listab listab;
typedef struct listabimpl_t listabimpl_t;
typedef struct TipoFont_t TipoFont_t;

/* ---- Application callbacks ---- */
/* Frees the document and clears the pointer. */
typedef void (*listab_destruye_dato_t)(void **dato);
/* A new document equal to the given one. */
typedef void *(*listab_copia_dato_t)(void *dato);
typedef ubulong (*listab_numero_de_lineas_t)(void *dato, UBBOOL modo_insercion);
typedef ubulong (*listab_numero_de_lineas_datextra_t)(void *dato, void *datextra, UBBOOL modo_insercion);
/* On FALSO *mensaje should hold a new wide text for the user. */
typedef UBBOOL (*listab_se_puede_aceptar_t)(void *dato, wchar_t **mensaje);
typedef UBBOOL (*listab_se_puede_aceptar_datextra_t)(void *dato, void *datextra, wchar_t **mensaje);

/* ---- Creation ----
 * The thirteen behaviours always come in this order; each is taken over and
 * the caller's pointer cleared. The editable creators work on a copy of
 * *datoOriginal and hand it back on acceptance through datoOriginal, which
 * must stay valid while the list lives. */
#define LISTAB_COMPORTAMIENTOS_PARAMETROS                                                                         \
    ltbordup_t **borrar_duplicar, lttabula_t **tabula, ltdesple_t **desple, ltselec_t **selec,                  \
        lticono_t **lticono, ltmarca_t **marca, ltcolor_t **color, lttexto_t **texto, ltcorrec_t **correc,       \
        ltmueve_t **mueve, ltlinea_t **lt_linea, ltpanel_t **lt_panel, ltboton_t **botones

VESTROL_API listab *listab_nousar_crea_editable(const char *id, const char *tipo, ubulong ancho, ubulong alto,
                                                void **datoOriginal, UBBOOL modo_insercion,
                                                listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato,
                                                ltcompar_t **compara, listab_se_puede_aceptar_t se_puede_aceptar,
                                                listab_numero_de_lineas_t numero_de_lineas,
                                                LISTAB_COMPORTAMIENTOS_PARAMETROS);
VESTROL_API listab *listab_nousar_crea_editable_datextra(
        const char *id, const char *tipo, ubulong ancho, ubulong alto, void **datoOriginal, void *datextra,
        UBBOOL modo_insercion, listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato,
        ltcompar_t **compara, listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra,
        listab_numero_de_lineas_datextra_t numero_de_lineas_datextra, LISTAB_COMPORTAMIENTOS_PARAMETROS);
VESTROL_API listab *listab_nousar_crea_no_editable(const char *id, const char *tipo, ubulong ancho, ubulong alto,
                                                   void *dato, listab_destruye_dato_t destruye_dato,
                                                   listab_copia_dato_t copia_dato, ltcompar_t **compara,
                                                   listab_se_puede_aceptar_t se_puede_aceptar,
                                                   listab_numero_de_lineas_t numero_de_lineas,
                                                   LISTAB_COMPORTAMIENTOS_PARAMETROS);
VESTROL_API listab *listab_nousar_crea_no_editable_datextra(
        const char *id, const char *tipo, ubulong ancho, ubulong alto, void *dato, void *datextra,
        listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato, ltcompar_t **compara,
        listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra,
        listab_numero_de_lineas_datextra_t numero_de_lineas_datextra, LISTAB_COMPORTAMIENTOS_PARAMETROS);

/* ---- The record and its settings ---- */
VESTROL_API listab *listab_getListaTabulada(Componente_t *comp);
VESTROL_API Componente_t *listab_getComponente(const listab *listab);
/* The list's copy of the document; tipo must be the list's document type. */
VESTROL_API void *listab_nousar_getDatosEdicion(const listab *listab, const char *tipo);
VESTROL_API void listab_getDimensionPreferida(const listab *listab, ubulong *anchoPreferido, ubulong *altoPreferido);
VESTROL_API ubulong listab_dameNumeroDeLineas(const listab *listab);
VESTROL_API ubulong listab_numeroDelineas(const listab *listab);
/* The selected line, ULONG_MAX when none. */
VESTROL_API ubulong listab_lineaSeleccionada(const listab *listab);
VESTROL_API ubulong listab_dameLineaSeleccionada(const listab *listab);
VESTROL_API UBBOOL listab_dameModoInsercion(const listab *listab);
VESTROL_API UBBOOL listab_esEditable(const listab *listab);
VESTROL_API void listab_cambiaModoMultilinea(listab *listab, UBBOOL textoMultilinea);
VESTROL_API UBBOOL listab_textoMultilinea(const listab *listab);
VESTROL_API void listab_estableceNumeroMaximoDeLineasParaMultilineas(listab *listab, ubulong numeroMaximoDeLineas);
VESTROL_API ubulong listab_numeroMaximoDeLineas(const listab *listab);
VESTROL_API void listab_muestraTooltipsParaTexto(listab *listab, UBBOOL tooltipsParaTexto);
VESTROL_API UBBOOL listab_tooltipsParaTexto(const listab *listab);
VESTROL_API void listab_tipoDeFocoAMostrar(listab *listab, ubulong tipoDeFoco);
VESTROL_API ubulong listab_focoComoFlecha(const listab *listab);
VESTROL_API void listab_set_con_dibujo_fondo_union(listab *listab, UBBOOL con_dibujo_fondo_union);
VESTROL_API UBBOOL listab_get_con_dibujo_fondo_union(const listab *listab);
VESTROL_API void listab_set_separacion_superior(listab *listab, ubulong separacion_superior);
VESTROL_API ubulong listab_separacion_superior(const listab *listab);
/* Assistant format: the selected line takes colorLinea (ULONG_MAX: the
 * theme's border colour) and the focus icon, other lines their own icon, else
 * a copy of icono (may be NULL), else a bullet. Leaves insertion mode and
 * multi-line texts; refreshes nothing. */
VESTROL_API void listab_establece_formato_asistente(listab *listab, ubulong colorLinea, const Imagen_t *icono);
VESTROL_API UBBOOL listab_es_formato_asistente(const listab *listab);
VESTROL_API void listab_establece_color_fondo_rgb(listab *listab, ubulong rgb);
/* Takes the font over (the caller's pointer is cleared). */
VESTROL_API void listab_anyate_tipo_letra_por_nivel(listab *listab, ubulong nivel, TipoFont_t **tipo_letra);
/* The fonts by level (NULL when none) and, at *niveles, their levels in the
 * same order; both stay the list's. */
VESTROL_API const ArrPuntero *listab_tipos_de_letra_por_nivel(const listab *listab, const ArrULong **niveles);
/* Takes the image over (the caller's pointer is cleared); once only. */
VESTROL_API void listab_pon_imagen_final(listab *listab, Imagen_t **imagen);
VESTROL_API Imagen_t *listab_imagen_final(const listab *listab);
/* Whether the line shows an icon, stored at *icono (not a copy: the caller
 * must not release it). In assistant format every line shows one. */
VESTROL_API UBBOOL listab_hayIconoDeLinea(listab *listab, ubulong linea, Imagen_t **icono);
/* The line's background, text and line colours, ULONG_MAX for none. */
VESTROL_API void listab_color_de_linea(listab *listab, ubulong linea, ubulong *color_fondo, ubulong *color_texto,
                                       ubulong *color_linea);
VESTROL_API void listab_actualizar(listab *listab);
VESTROL_API void listab_libera_cache_y_actualiza(listab *listab);
VESTROL_API void listab_redibuja(listab *listab);

/* ---- Native table ---- */
typedef void (*listab_func_comp_t)(Componente_t *comp);
/* Marks where dropped lines would land; ULONG_MAX twice removes the mark. */
typedef void (*listab_func_marca_destino_drop_t)(Componente_t *comp, ubulong primera, ubulong ultima);
/* The line under the pointer during a drag, ULONG_MAX when none. */
typedef ubulong (*listab_func_linea_destino_drop_t)(Componente_t *comp);
typedef void (*listab_func_raton_t)(Componente_t *comp, ublong x, ublong y);
typedef void (*listab_func_ir_a_linea_t)(Componente_t *comp, ubulong linea);

VESTROL_API listabimpl_t *listab_creaImpl(listab_func_comp_t func_redibuja, listab_func_comp_t func_actualiza,
                                          listab_func_marca_destino_drop_t func_marca_destino_drop,
                                          listab_func_linea_destino_drop_t func_linea_destino_drop,
                                          listab_func_raton_t func_raton_clic, listab_func_raton_t func_raton_pulsado,
                                          listab_func_ir_a_linea_t func_ir_a_linea);

/* ---- Selection and navigation ---- */
/* Whether the selected line may be left for linea; nothing changes. */
VESTROL_API UBBOOL listab_notificaDeSeleccion(listab *listab, ubulong linea, UBBOOL porCodigo);
/* The user selected linea (porCodigo must be FALSO); CIERTO when marking the
 * line changed the document. No refresh. */
VESTROL_API UBBOOL listab_notificaSeleccion(listab *listab, ubulong linea, UBBOOL porCodigo);
VESTROL_API void listab_irALaLinea(listab *listab, ubulong linea);
/* Re-selects the document's current line; the checking form does nothing
 * but refresh when that line is already selected. */
VESTROL_API void listab_regenerar(listab *listab);
VESTROL_API void listab_regenerar_comprobando_linea(listab *listab);
VESTROL_API void listab_cambiaModoInsercion(listab *listab, UBBOOL modo_insercion);
VESTROL_API UBBOOL listab_se_puede_cambiar_de_modo_de_insercion(const listab *listab);

/* ---- Line changes (editable lists) ---- */
VESTROL_API void listab_borraLineaSiSePuede(listab *listab, ubulong linea);
VESTROL_API void listab_duplicaLineaSiSePuede(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_sePuedeBorrarODuplicar(const listab *listab);
VESTROL_API void listab_notificaTabularDerecha(listab *listab, ubulong linea);
VESTROL_API void listab_notificaTabularIzquierda(listab *listab, ubulong linea);
VESTROL_API void listab_notificaDespliegue(listab *listab, ubulong linea);
VESTROL_API void listab_notificaMarcado(listab *listab, ubulong linea, UBBOOL marcado);
/* Replaces the line's text and selects the line when leaving the selected
 * one is accepted. */
VESTROL_API void listab_setTextoDeLinea(listab *listab, ubulong linea, const wchar_t *texto);
/* Replaces the line's text; the selection stays. Note the argument order. */
VESTROL_API void listab_poneTextoDeLinea(listab *listab, const wchar_t *texto, ubulong linea);
VESTROL_API void listab_edicion_boton_menu(listab *listab, void *contexto, ubulong boton);

/* ---- Queries about lines (new texts and arrays are the caller's) ---- */
VESTROL_API wchar_t *listab_dameTextoDeLinea(listab *listab, ubulong linea);
VESTROL_API wchar_t *listab_dameTextoPrevioDeLinea(listab *listab, ubulong linea, ubulong *valor_segundo);
VESTROL_API ArrCadenaU *listab_dameTextoBuscarDeLinea(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_se_puede_buscar_texto(const listab *listab);
VESTROL_API ubulong listab_numeroTabuladores(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_hayTabulacion(const listab *listab);
/* The main text; fills the tab level, whether the line may be indented and
 * outdented, and whether it is edited in place (FALSO in a read-only list). */
VESTROL_API wchar_t *listab_estadoDeLinea(listab *listab, ubulong linea, ubulong *numero_tabuladores,
                                          UBBOOL *tabular_derecha, UBBOOL *tabular_izquierda, UBBOOL *editable);
VESTROL_API UBBOOL listab_hayLineaPadre(listab *listab);
/* The parent's main text; NULL when no line is selected. */
VESTROL_API wchar_t *listab_dameTextoDeLineaPadre(listab *listab);
VESTROL_API void listab_irALineaPadre(listab *listab);
VESTROL_API ArrULong *listab_obtener_padres_en_arbol(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_esElementoDeplegable(listab *listab, ubulong linea, UBBOOL *se_puede_desplegar,
                                               UBBOOL *se_puede_plegar);
VESTROL_API UBBOOL listab_hayArbol(const listab *listab);
VESTROL_API UBBOOL listab_estadoSeleccion(listab *listab, ubulong linea, UBBOOL *seleccionado);
VESTROL_API UBBOOL listab_esSeleccionable(const listab *listab);
VESTROL_API UBBOOL listab_esLineaCorrecta(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_hayLineasIncorrectas(const listab *listab);
VESTROL_API wchar_t *listab_dameTextoDeLineaIncorrecta(listab *listab, ubulong linea);
VESTROL_API UBBOOL listab_esLineaEditable(listab *listab, ubulong linea, UBBOOL *edita_con_panel);
VESTROL_API Panel_t *listab_panelDeEdicion(listab *listab, ubulong linea, void *contexto);
VESTROL_API ubulong listab_numeroDeLineasDelGrupo(listab *listab, ubulong linea);
VESTROL_API ubulong listab_numero_de_botones_menu(listab *listab);
VESTROL_API UBBOOL listab_boton_menu_esta_activo(listab *listab, ubulong boton);
VESTROL_API Imagen_t *listab_dame_icono_y_texto(listab *listab, void *texto, ubulong boton);

UB_END_C

#endif
