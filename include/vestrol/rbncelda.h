/* Ribbon list cells: the record a ribbon-cell column of a list fills for one
 * cell (icons, indentation, expansion icon, main text, right text, texts
 * below, background, minimum width, tooltip), and the four functions the
 * native layer registers to measure, draw and hit-test such a cell.
 *
 * Every function that takes a cell requires it. Texts given are copied;
 * images and multi-icon records given are taken over, and a setter that
 * replaces icons or texts releases the previous ones. The style values of
 * texts, the flags of drawing and hit-testing and the values of measuring
 * mean what the registered functions make of them: the cell stores them and
 * hands them over unchanged. */
#ifndef VESTROL_RBNCELDA_H
#define VESTROL_RBNCELDA_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct datos_celda datos_celda;

/* Content kinds. */
#define CELDA_RIBBON_VACIA 0u
#define CELDA_RIBBON_ICONO 1u       /* one icon or several */
#define CELDA_RIBBON_TEXTO 2u
#define CELDA_RIBBON_ICONO_TEXTO 3u /* icons and text */

/* An unset colour. */
#define RBNCELDA_SIN_COLOR UB_ULONG_MAX

/* Texts below the main text, at most this many; later ones are dropped. */
#define RBNCELDA_MAX_TEXTOS_ABAJO 10u

/* Several icons: num images, each possibly NULL. The record owns them. */
typedef struct rbncelda_multicono_t {
    ubulong num;
    Imagen_t **imagenes;
} rbncelda_multicono_t;

/* A text below the main text with its three style values (in the order of
 * the main text's: format, colour, extra). */
typedef struct rbncelda_texto_abajo_t {
    wchar_t *texto;
    ubulong formato;
    ubulong color;
    ubulong extra;
} rbncelda_texto_abajo_t;

/* ---- The functions the native layer registers ---- */

/* Writes the cell's width into *ancho; valor1 and valor2 are the caller's. */
typedef void (*rbncelda_func_get_dimensiones_t)(ubulong indentacion, UBBOOL con_expansion,
                                                const Imagen_t *icono_expansion, ubulong tipo,
                                                const rbncelda_multicono_t *iconos, const wchar_t *texto,
                                                ubulong formato_texto, UBBOOL con_texto_derecha,
                                                const wchar_t *texto_derecha, ubulong *ancho, void *valor1,
                                                void *valor2);
/* Draws the cell; the answer goes back to the caller of rbncelda_dibuja_celda.
 * textos_abajo points at num_textos_abajo entries. */
typedef ubulong (*rbncelda_func_dibuja_t)(void *dispositivo, ublong x, ublong y, ubulong ancho, ubulong alto,
                                          UBBOOL flag1, UBBOOL flag2, ubulong indentacion, UBBOOL con_expansion,
                                          const Imagen_t *icono_expansion, ubulong tipo,
                                          const rbncelda_multicono_t *iconos, const wchar_t *texto,
                                          ubulong formato_texto, ubulong color_texto, ubulong extra_texto,
                                          UBBOOL con_texto_derecha, const wchar_t *texto_derecha,
                                          ubulong formato_texto_derecha, ubulong color_texto_derecha,
                                          ubulong num_textos_abajo, const rbncelda_texto_abajo_t *textos_abajo);
typedef UBBOOL (*rbncelda_func_sobre_expansion_t)(ublong x, ublong y, UBBOOL flag, ubulong indentacion);
typedef UBBOOL (*rbncelda_func_sobre_icono_texto_t)(ublong x, ublong y, UBBOOL flag, ubulong indentacion,
                                                    UBBOOL con_expansion);

/* Stores the four functions for the process, replacing earlier ones. */
VESTROL_API void rbncelda_registra_funciones(rbncelda_func_get_dimensiones_t get_dimensiones_celda,
                                             rbncelda_func_dibuja_t dibuja_celda,
                                             rbncelda_func_sobre_expansion_t raton_esta_sobre_icono_expansion,
                                             rbncelda_func_sobre_icono_texto_t raton_esta_sobre_icono_texto);

/* ---- Records ---- */

/* An empty cell: kind CELDA_RIBBON_VACIA, no icons or texts, the three
 * colours unset, everything else 0. */
VESTROL_API datos_celda *rbncelda_crea_vacio(ubulong ind_fila, ubulong ind_columna);
/* Frees the cell with everything it holds and clears *datos_celda (required). */
VESTROL_API void rbncelda_destruye(datos_celda **datos_celda);
/* Reuses a cell for another row and column: indentation 0, no expansion,
 * kind CELDA_RIBBON_VACIA, no icons, main text, tooltip or texts below. The
 * right text, the colours and the minimum width stay as they were: a caller
 * that fills the cell again must set or clear them itself. */
VESTROL_API void rbncelda_reset_datos(datos_celda *datos_celda, ubulong ind_fila, ubulong ind_columna);

/* Multi-icon records; each takes its images over. */
/* NULL for NULL, otherwise a record of that one image. */
VESTROL_API rbncelda_multicono_t *rbncelda_crea_multicono_opcional(Imagen_t *imagen);
VESTROL_API rbncelda_multicono_t *rbncelda_crea_multicono_2(Imagen_t *imagen1, Imagen_t *imagen2);
VESTROL_API rbncelda_multicono_t *rbncelda_crea_multicono_3(Imagen_t *imagen1, Imagen_t *imagen2,
                                                            Imagen_t *imagen3);
VESTROL_API rbncelda_multicono_t *rbncelda_crea_multicono_5(Imagen_t *imagen1, Imagen_t *imagen2,
                                                            Imagen_t *imagen3, Imagen_t *imagen4,
                                                            Imagen_t *imagen5);
/* NULL for NULL, otherwise a record of copies of every image. */
VESTROL_API rbncelda_multicono_t *rbncelda_copia_multicono_opcional(const rbncelda_multicono_t *multicono);
/* Destroys *multicono when set, with its images, and clears it. */
VESTROL_API void rbncelda_destruye_multicono_opcional(rbncelda_multicono_t **multicono);

/* ---- Content ----
 * Each kind setter replaces the content: the icons and the main text the new
 * kind does not carry are released. */
VESTROL_API void rbncelda_set_celda_tipo_VACIA(datos_celda *datos_celda);
/* The image may be NULL. */
VESTROL_API void rbncelda_set_celda_tipo_ICONO(datos_celda *datos_celda, Imagen_t *imagen);
VESTROL_API void rbncelda_set_celda_tipo_MULTICONO(datos_celda *datos_celda, rbncelda_multicono_t *multicono);
VESTROL_API void rbncelda_set_celda_tipo_TEXTO(datos_celda *datos_celda, const wchar_t *texto,
                                               ubulong formato_texto, ubulong color_texto, ubulong extra_texto);
VESTROL_API void rbncelda_set_celda_tipo_ICONO_TEXTO(datos_celda *datos_celda, Imagen_t *imagen,
                                                     const wchar_t *texto, ubulong formato_texto,
                                                     ubulong color_texto);
VESTROL_API void rbncelda_set_celda_tipo_MULTICONO_TEXTO(datos_celda *datos_celda, rbncelda_multicono_t *multicono,
                                                         const wchar_t *texto, ubulong formato_texto,
                                                         ubulong color_texto);
VESTROL_API void rbncelda_set_texto_derecha(datos_celda *datos_celda, const wchar_t *texto,
                                            ubulong formato_texto_derecha, ubulong color_texto_derecha);
/* Ignored once RBNCELDA_MAX_TEXTOS_ABAJO texts are there. */
VESTROL_API void rbncelda_append_texto_abajo(datos_celda *datos_celda, const wchar_t *texto, ubulong formato,
                                             ubulong color, ubulong extra);
/* The cell shows an expansion icon (the image may be NULL). */
VESTROL_API void rbncelda_set_con_expansion(datos_celda *datos_celda, Imagen_t *icono_expansion);
VESTROL_API void rbncelda_set_indentacion(datos_celda *datos_celda, ubulong pixels);
VESTROL_API void rbncelda_set_ancho_minimo(datos_celda *datos_celda, ubulong pixels);
VESTROL_API void rbncelda_set_color_fondo(datos_celda *datos_celda, ubulong rgb);
/* The tooltip may be NULL (none). */
VESTROL_API void rbncelda_set_tooltip(datos_celda *datos_celda, const wchar_t *tooltip);

/* ---- Queries ---- */

VESTROL_API ubulong rbncelda_get_ind_fila_celda(const datos_celda *datos_celda);
VESTROL_API UBBOOL rbncelda_es_celda_con_icono_expansion(const datos_celda *datos_celda);
/* The cell's own texts (it keeps them), or NULL. */
VESTROL_API const wchar_t *rbncelda_get_texto(const datos_celda *datos_celda);
VESTROL_API const wchar_t *rbncelda_get_tooltip(const datos_celda *datos_celda);
/* FALSO when the colour is unset; otherwise writes it into *rgb when given
 * and answers CIERTO. */
VESTROL_API UBBOOL rbncelda_get_color_fondo(const datos_celda *datos_celda, ubulong *rgb);
/* Case-sensitive order of the main texts by character (a missing text is
 * empty): -1, 0 or 1. */
VESTROL_API int rbncelda_compara(const datos_celda *datos_celda1, const datos_celda *datos_celda2);

/* ---- Native work: each requires its registered function ---- */

/* The measured width, never below the cell's minimum width. */
VESTROL_API ubulong rbncelda_get_ancho_maximo_celda(const datos_celda *datos_celda, void *valor1, void *valor2);
VESTROL_API ubulong rbncelda_dibuja_celda(const datos_celda *datos_celda, void *dispositivo, ublong x, ublong y,
                                          ubulong ancho, ubulong alto, UBBOOL flag1, UBBOOL flag2);
/* FALSO for a cell without expansion. */
VESTROL_API UBBOOL rbncelda_raton_esta_sobre_icono_expansion(const datos_celda *datos_celda, ublong x, ublong y,
                                                             UBBOOL flag);
/* FALSO for kinds VACIA, ICONO and TEXTO; the function's answer for
 * ICONO_TEXTO. */
VESTROL_API UBBOOL rbncelda_raton_esta_sobre_icono_texto(const datos_celda *datos_celda, ublong x, ublong y,
                                                         UBBOOL flag);

UB_END_C

#endif
