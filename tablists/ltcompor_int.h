/* Records of the line behaviours and the shared machinery of their creators
 * and dispatches.
 *
 * Every record holds its flag or flags, then its plain callbacks, then the
 * _datextra ones in the same order. A plain callback takes (dato, own
 * arguments...), its _datextra twin (dato, datextra, own arguments...):
 * lt_llama calls whichever is given, preferring the plain one, so one
 * dispatch serves both forms. The creators check the form rules once with
 * lt_valida_grupo; afterwards a dispatch relies on them. */
#ifndef VESTROL_TABLISTS_LTCOMPOR_INT_H
#define VESTROL_TABLISTS_LTCOMPOR_INT_H

#include <vestrol/ltbordup.h>
#include <vestrol/ltboton.h>
#include <vestrol/ltcolor.h>
#include <vestrol/ltcompar.h>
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

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <initializer_list>
#include <string>

struct ltbordup_t {
    UBBOOL se_puede_borrar_duplicar;
    ltbordup_puede_t puede_borrar, puede_duplicar;
    ltbordup_cambia_t borra, duplica;
    ltbordup_puede_datextra_t puede_borrar_datextra, puede_duplicar_datextra;
    ltbordup_cambia_datextra_t borra_datextra, duplica_datextra;
};

struct ltboton_t {
    ltboton_numero_t numero_de_botones_menu;
    ltboton_icono_t icono_boton_menu;
    ltboton_activo_t boton_menu_esta_activo;
    ltboton_activo_datextra_t boton_menu_esta_activo_datextra;
    ltboton_edicion_t edicion_boton_menu;
    ltboton_edicion_datextra_t edicion_boton_menu_datextra;
};

struct ltcolor_t {
    UBBOOL tiene_color;
    ltcolor_color_t color_fondo, color_texto, color_linea;
    ltcolor_color_datextra_t color_fondo_datextra, color_texto_datextra, color_linea_datextra;
};

struct ltcompar_t {
    ltcompar_graba_t graba;
    ltcompar_iguales_t iguales;
};

struct ltcorrec_t {
    UBBOOL hay_elementos_correc;
    ltcorrec_es_correcta_t es_linea_correcta;
    ltcorrec_mensaje_t mensaje_linea_incorrecta;
    ltcorrec_es_correcta_datextra_t es_linea_correcta_datextra;
    ltcorrec_mensaje_datextra_t mensaje_linea_incorrecta_datextra;
    ltcorrec_mensaje_datextra_u_t mensaje_linea_incorrecta_datextra_u;
};

struct ltdesple_t {
    UBBOOL hay_elementos_desplegables;
    ltdesple_es_plegable_t es_plegable_desplegable;
    ltdesple_padres_t anyade_padres_en_arbol;
    ltdesple_cambia_t despliega, pliega;
    ltdesple_es_plegable_datextra_t es_plegable_desplegable_datextra;
    ltdesple_padres_datextra_t anyade_padres_en_arbol_datextra;
    ltdesple_cambia_datextra_t despliega_datextra, pliega_datextra;
};

struct lticono_t {
    UBBOOL tiene_iconos;
    lticono_mostrar_t fncptr_mostrar_icono;
    lticono_icono_t fncptr_icono;
    lticono_mostrar_datextra_t fncptr_mostrar_icono_datextra;
    lticono_icono_datextra_t fncptr_icono_datextra;
};

struct ltlinea_t {
    ltlinea_pasar_t linea_al_pasar_a_insercion, linea_al_pasar_a_no_insercion;
    ltlinea_es_editable_t es_editable;
    ltlinea_sustituye_t sustituye_linea;
    ltlinea_numero_t numero_de_lineas_a_seleccionar;
    ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra, linea_al_pasar_a_no_insercion_datextra;
    ltlinea_es_editable_datextra_t es_editable_datextra;
    ltlinea_sustituye_datextra_t sustituye_linea_datextra;
    ltlinea_numero_datextra_t numero_de_lineas_a_seleccionar_datextra;
};

struct ltmarca_t {
    UBBOOL marcable;
    ltmarca_linea_marcada_t linea_marcada;
    ltmarca_marca_t marca_linea;
    ltmarca_linea_marcada_datextra_t linea_marcada_datextra;
    ltmarca_marca_datextra_t marca_linea_datextra;
};

struct ltmueve_t {
    UBBOOL se_puede_mover_en_documento, se_puede_copiar_a_otro_documento;
    ltmueve_puede_t puede_mover_en_documento;
    ltmueve_posicion_t posicion_insercion_en_documento;
    ltmueve_mueve_t mueve_en_documento;
    ltmueve_puede_t puede_copiar_a_otro_documento;
    ltmueve_posicion_otro_t posicion_insercion_en_otro_documento;
    ltmueve_inserta_otro_t inserta_en_otro_documento;
    ltmueve_puede_datextra_t puede_mover_en_documento_datextra;
    ltmueve_posicion_datextra_t posicion_insercion_en_documento_datextra;
    ltmueve_mueve_datextra_t mueve_en_documento_datextra;
    ltmueve_puede_datextra_t puede_copiar_a_otro_documento_datextra;
    ltmueve_posicion_otro_datextra_t posicion_insercion_en_otro_documento_datextra;
    ltmueve_inserta_otro_datextra_t inserta_en_otro_documento_datextra;
};

struct ltpanel_t {
    ltpanel_panel_t panel_edicion;
    ltpanel_panel_datextra_t panel_edicion_datextra;
};

struct ltselec_t {
    UBBOOL hay_elementos_seleccionables;
    ltselec_es_seleccionable_t es_seleccionable;
    ltselec_cambia_t selecciona, deselecciona;
    ltselec_es_seleccionable_datextra_t es_seleccionable_datextra;
    ltselec_cambia_datextra_t selecciona_datextra, deselecciona_datextra;
};

struct lttabula_t {
    UBBOOL se_puede_tabular;
    lttabula_numero_t numero_tabuladores;
    lttabula_puede_t puede_tabular_derecha, puede_tabular_izquierda;
    lttabula_cambia_t tabula_derecha, tabula_izquierda;
    lttabula_numero_datextra_t numero_tabuladores_datextra;
    lttabula_puede_datextra_t puede_tabular_derecha_datextra, puede_tabular_izquierda_datextra;
    lttabula_cambia_datextra_t tabula_derecha_datextra, tabula_izquierda_datextra;
};

struct lttexto_t {
    lttexto_primero_t texto_primero;
    lttexto_segundo_t texto_segundo;
    lttexto_buscar_t texto_buscar;
    lttexto_primero_datextra_t texto_primero_datextra;
    lttexto_segundo_datextra_t texto_segundo_datextra;
    lttexto_buscar_datextra_t texto_buscar_datextra;
};

/* One callback of a group as the creators see it: given or not, and its name. */
struct lt_callback_t {
    bool dado;
    const char *nombre;
};
#define LT_CB(f) lt_callback_t{ (f) != nullptr, #f }

[[noreturn]] inline void lt_error(const std::string &expresion, const char *lugar, int linea)
{
    error_interno(expresion.c_str(), lugar, linea, 0);
}

/* Asserts "nombre == NULL" for every callback given. */
inline void lt_valida_vacios(std::initializer_list<lt_callback_t> callbacks, const char *lugar, int linea)
{
    for (const lt_callback_t &cb : callbacks)
        if (cb.dado)
            lt_error(std::string(cb.nombre) + " == NULL", lugar, linea);
}

/* Asserts "(nombre) != NULL" for every callback missing. */
inline void lt_valida_dados(std::initializer_list<lt_callback_t> callbacks, const char *lugar, int linea)
{
    for (const lt_callback_t &cb : callbacks)
        if (!cb.dado)
            lt_error("(" + std::string(cb.nombre) + ") != NULL", lugar, linea);
}

/* The form rule of a group governed by a flag: off, everything empty; on, the
 * first plain callback decides the form, and that form is complete while the
 * other is empty. */
inline void lt_valida_grupo(UBBOOL activo, std::initializer_list<lt_callback_t> planos,
                            std::initializer_list<lt_callback_t> datextra, const char *lugar, int linea)
{
    if (activo == FALSO) {
        lt_valida_vacios(planos, lugar, linea);
        lt_valida_vacios(datextra, lugar, linea);
    } else if (planos.size() > 0 && planos.begin()->dado) {
        lt_valida_dados(planos, lugar, linea);
        lt_valida_vacios(datextra, lugar, linea);
    } else {
        lt_valida_vacios(planos, lugar, linea);
        lt_valida_dados(datextra, lugar, linea);
    }
}

/* A new zeroed record of the memory companion. */
template <class T>
T *lt_crea()
{
    return UBIXSPY_CALLOC(1, T);
}

template <class T>
void lt_destruye(T **registro, const char *expresion, const char *lugar, int linea)
{
    if (registro == nullptr || *registro == nullptr)
        error_interno(expresion, lugar, linea, 0);
    UBIXSPY_FREE(registro, T);
}

/* Calls the plain form when given, else the _datextra form (asserted). */
template <class Fp, class Fd, class... A>
auto lt_llama(Fp plano, Fd extra, const char *expresion, const char *lugar, int linea, void *dato, void *datextra, A... resto)
{
    if (plano != nullptr)
        return plano(dato, resto...);
    if (extra == nullptr)
        error_interno(expresion, lugar, linea, 0);
    return extra(dato, datextra, resto...);
}

/* LT_LLAMA(rec, campo, resto...) with rec named as in the assertions. */
#define LT_LLAMA(rec, campo, ...) \
    lt_llama((rec)->campo, (rec)->campo##_datextra, "(" #rec "->" #campo "_datextra) != NULL", \
             VST_LUGAR, __LINE__, __VA_ARGS__)

/* The flag rule of a dispatch that asserts its flag. */
#define LT_ASSERT_FLAG(rec, flag) \
    do { if ((rec)->flag != CIERTO) error_interno(#rec "->" #flag " == CIERTO", VST_LUGAR, __LINE__, 0); } while (0)

#define LT_DESTRUYE(pp, T) lt_destruye<T>((pp), "(" #pp ") != NULL", VST_LUGAR, __LINE__)

#endif
