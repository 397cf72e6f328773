/* Standard options of the context menus of lists and tables. */
#define VST_LUGAR "opcomun (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/arbmenu.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/iconos_opcomun.h>
#include <vestrol/imagen.h>
#include <vestrol/opcomun.h>
#include <vestrol/opcomun_msg.h>
#include <vestrol/rcpaccion.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

typedef void (*i_mensaje_t)(msglocal_t *);

static i_mensaje_t i_mensaje(opcomun_opcion_t opcion)
{
    switch (opcion) {
    case OPCOMUN_BUSCAR_EN_COLUMNA: return opcomun_msg_buscar_en_columna;
    case OPCOMUN_COPIAR_TABLA: return opcomun_msg_copiar_tabla;
    case OPCOMUN_COPIAR_SELECCION: return opcomun_msg_copiar_seleccion;
    case OPCOMUN_COPIAR_COLUMNA: return opcomun_msg_copiar_columna;
    case OPCOMUN_COPIAR_CELDA: return opcomun_msg_copiar_celda;
    case OPCOMUN_PEGAR: return opcomun_msg_pegar;
    case OPCOMUN_SELECCIONAR_TODAS: return opcomun_msg_seleccionar_todo;
    case OPCOMUN_CANCELAR_SELECCION: return opcomun_msg_cancelar_seleccion;
    case OPCOMUN_CANCELAR: return opcomun_msg_cancelar;
    default: vst_default_error();
    }
    return NULL;
}

/* A new image of the option's icon, NULL for the options without one. */
static Imagen_t *i_icono(opcomun_opcion_t opcion)
{
    switch (opcion) {
    case OPCOMUN_BUSCAR_EN_COLUMNA: return imagen_nousar_carga_recurso(recurso_buscar, FALSO, VST_LUGAR, "buscar");
    case OPCOMUN_COPIAR_TABLA:
        return imagen_nousar_carga_recurso(recurso_copiatabla, FALSO, VST_LUGAR, "copiatabla");
    case OPCOMUN_COPIAR_SELECCION:
        return imagen_nousar_carga_recurso(recurso_copiarpp, FALSO, VST_LUGAR, "copiarpp");
    case OPCOMUN_COPIAR_COLUMNA:
        return imagen_nousar_carga_recurso(recurso_copiacolum, FALSO, VST_LUGAR, "copiacolum");
    case OPCOMUN_COPIAR_CELDA:
        return imagen_nousar_carga_recurso(recurso_copiacelda, FALSO, VST_LUGAR, "copiacelda");
    case OPCOMUN_PEGAR: return imagen_nousar_carga_recurso(recurso_pegarpp, FALSO, VST_LUGAR, "pegarpp");
    case OPCOMUN_SELECCIONAR_TODAS:
    case OPCOMUN_CANCELAR_SELECCION: return NULL;
    case OPCOMUN_CANCELAR: return imagen_nousar_carga_recurso(recurso_cancel, FALSO, VST_LUGAR, "cancel");
    default: vst_default_error();
    }
    return NULL;
}

static wchar_t *i_texto(opcomun_opcion_t opcion, UBBOOL con_numero, ubulong numero)
{
    wchar_t *texto = nousar_msglocal_original_u(i_mensaje(opcion));
    wchar_t *resultado = NULL;
    if (opcion == OPCOMUN_BUSCAR_EN_COLUMNA)
        resultado = copiaforu_nousar_formatea(L"%ls...", texto);
    else if (con_numero == CIERTO && env_esta_definido_ENPRUEBA() == CIERTO)
        resultado = copiaforu_nousar_formatea(L"%ls (%lu)", texto, numero);
    else
        return texto;
    widestr_destruye(&texto);
    return resultado;
}

static void i_anade(ArbolMenu_t *arbolMenu, const char *id, opcomun_opcion_t opcion, UBBOOL con_numero,
                    ubulong numero, ReceptorAccion_t *receptor, teclarap_t **teclaRapida)
{
    vst_assert_no_null(arbolMenu);
    vst_assert_no_null(id);
    wchar_t *texto = i_texto(opcion, con_numero, numero);
    Imagen_t *icono = i_icono(opcion);
    arbmenu_anadeOpcionConVisibilidadEx_u(arbolMenu, id, texto, receptor, teclaRapida, icono, L"", FALSO, NULL,
                                          NULL);
    widestr_destruye(&texto);
}

void opcomun_anade_opcion(ArbolMenu_t *arbolMenu, const char *id, opcomun_opcion_t opcion, ReceptorAccion_t *receptor,
                          teclarap_t **teclaRapida)
{
    i_anade(arbolMenu, id, opcion, FALSO, 0, receptor, teclaRapida);
}

void opcomun_anade_opcion_con_numero(ArbolMenu_t *arbolMenu, const char *id, opcomun_opcion_t opcion, ubulong numero,
                                     ReceptorAccion_t *receptor, teclarap_t **teclaRapida)
{
    i_anade(arbolMenu, id, opcion, CIERTO, numero, receptor, teclaRapida);
}

static void i_no_hace_nada(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    (void)dato;
}

void opcomun_anade_opcion_cancelar(ArbolMenu_t *arbolMenu, UBBOOL conSeparador)
{
    vst_assert_no_null(arbolMenu);
    if (conSeparador == CIERTO)
        arbmenu_anadeSeparador(arbolMenu);
    opcomun_anade_opcion(arbolMenu, "cancelar", OPCOMUN_CANCELAR, rcpaccion_creaConDato(i_no_hace_nada, NULL), NULL);
}
