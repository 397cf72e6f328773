/* Line cache of a tabulated list: stands between the list and thirteen of its
 * line behaviours, remembers per line the answers asked most often (tab
 * level, icon, check box, correctness, folding, editability, texts, search
 * texts) and forwards every other question and every change.
 *
 * The cache is emptied whole, never entry by entry: when it is asked with a
 * document or insertion mode other than the recorded ones (operations with
 * the check step), right before every change it forwards, after a reported
 * change (marking a line, a menu-button edit), on ltbcache_libera, and when
 * the data of an edit panel it handed out are accepted (only the icon
 * answers when the panel affects the icons alone). A panel that outlives the
 * cache finds no cache and changes nothing. */
#ifndef VESTROL_LTBCACHE_H
#define VESTROL_LTBCACHE_H

#include <vestrol/vstbase.h>
#include <vestrol/ltbordup.h>
#include <vestrol/ltboton.h>
#include <vestrol/ltcolor.h>
#include <vestrol/ltcorrec.h>
#include <vestrol/ltdesple.h>
#include <vestrol/lticono.h>
#include <vestrol/ltlinea.h>
#include <vestrol/ltmarca.h>
#include <vestrol/ltmueve.h>
#include <vestrol/ltpanel.h>
#include <vestrol/ltselec.h>
#include <vestrol/lttabula.h>
#include <vestrol/lttexto.h>

typedef struct ltbcache ltbcache;

UB_BEGIN_C

/* Takes the thirteen behaviours over (the caller's pointers are cleared). */
VESTROL_API ltbcache *ltbcache_crea(void *dato, UBBOOL modo_insercion,
                                    ltbordup_t **borrar_duplicar, lttabula_t **tabula, ltdesple_t **desple,
                                    ltselec_t **selec, lticono_t **lticono, ltmarca_t **marca, ltcolor_t **color,
                                    lttexto_t **texto, ltcorrec_t **correc, ltmueve_t **mueve, ltlinea_t **lt_linea,
                                    ltpanel_t **lt_panel, ltboton_t **botones);
/* Frees the caches and the behaviours (not the document); clears the pointer. */
VESTROL_API void ltbcache_destruye(ltbcache **ltbcache);

/* Empties every cache; ltbcache_libera_iconos only the icon answers. */
VESTROL_API void ltbcache_libera(ltbcache *ltbcache);
VESTROL_API void ltbcache_libera_iconos(ltbcache *ltbcache);

/* ---- Memoised queries ---- */
VESTROL_API ubulong ltbcache_numero_tabuladores(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_mostrar_icono(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API Imagen_t *ltbcache_icono_de_linea(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_es_seleccionable(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                             UBBOOL *seleccionado);
VESTROL_API UBBOOL ltbcache_es_linea_correcta(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_es_plegable_desplegable(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion,
                                                    ubulong linea, UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar);
VESTROL_API UBBOOL ltbcache_es_linea_editable(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                              UBBOOL *edita_con_panel);
/* New wide texts (widestr_destruye). The second text hands back its value:
 * the stored one on a hit, the one the behaviour left on a miss. */
VESTROL_API wchar_t *ltbcache_texto_primero(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API wchar_t *ltbcache_texto_segundo(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                            ubulong *valor_segundo);
/* A new array of wide texts (arr_DestruyeCadenaU). */
VESTROL_API ArrCadenaU *ltbcache_texto_buscar(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);

/* ---- Forwarded questions (check step first) ---- */
VESTROL_API void ltbcache_color_de_linea(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                         ubulong *color_fondo, ubulong *color_texto, ubulong *color_linea);
VESTROL_API wchar_t *ltbcache_mensaje_linea_incorrecta(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltbcache_numero_de_lineas_a_seleccionar(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltbcache_linea_al_pasar_a_insercion(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltbcache_linea_al_pasar_a_no_insercion(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ArrULong *ltbcache_anyade_padres_en_arbol(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_borrar(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_duplicar(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_tabular_derecha(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_tabular_izquierda(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_mover_en_documento(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API UBBOOL ltbcache_puede_copiar_a_otro_documento(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API ubulong ltbcache_posicion_insercion_en_documento(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion,
                                                             ubulong linea, ubulong linea_destino);
VESTROL_API ubulong ltbcache_posicion_insercion_en_otro_documento(
        ltbcache *ltbcache_drag, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
        ltbcache *ltbcache_drop, void *dato_destino, void *datextra_destino, UBBOOL modo_insercion_destino,
        ubulong linea_destino, ubulong *num_lineas_mas);
VESTROL_API UBBOOL ltbcache_boton_menu_esta_activo(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong boton);
/* The panel that edits the line (the caller's). */
VESTROL_API Panel_t *ltbcache_panel_edicion(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                            void *contexto);

/* ---- No check step ---- */
VESTROL_API Imagen_t *ltbcache_icono_boton_menu(ltbcache *ltbcache, void *dato, ubulong boton, void *texto);
VESTROL_API ubulong ltbcache_numero_de_botones_menu(ltbcache *ltbcache, void *dato);
VESTROL_API ubulong ltbcache_linea_marcada(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion);

/* ---- Changes (the cache is emptied before, or after a reported change) ---- */
VESTROL_API void ltbcache_edicion_boton_menu(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion,
                                             void *contexto, ubulong boton, UBBOOL *cambios, ubulong linea_seleccionada);
VESTROL_API void ltbcache_marca_linea(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                      UBBOOL *cambios);
VESTROL_API void ltbcache_borra(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_duplica(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_selecciona(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_deselecciona(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_despliega(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_pliega(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_tabula_derecha(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_tabula_izquierda(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea);
VESTROL_API void ltbcache_mueve_en_documento(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                             ubulong linea_destino);
VESTROL_API void ltbcache_inserta_en_otro_documento(
        ltbcache *ltbcache_drag, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
        ltbcache *ltbcache_drop, void *dato_destino, void *datextra_destino, UBBOOL modo_insercion_destino,
        ubulong linea_destino);
VESTROL_API void ltbcache_sustituye_linea(ltbcache *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                          const wchar_t *texto);

/* ---- Flags of the behaviours ---- */
VESTROL_API UBBOOL ltbcache_hay_elementos_desplegables(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_hay_elementos_seleccionables(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_hay_elementos_correc(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_se_puede_borrar_duplicar(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_se_puede_tabular(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_se_puede_buscar_texto(const ltbcache *ltbcache);
VESTROL_API UBBOOL ltbcache_se_puede_cambiar_de_modo_de_insercion(const ltbcache *ltbcache);

UB_END_C

#endif
