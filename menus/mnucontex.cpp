// Context menus: the tree's visible nodes handed to the functions the native
// layer registered, then run by the native layer.
//
// Invariants of a launch:
// - While a menu runs, its tree and every node that has an entry are held
//   (arbmenu_retiene): a receiver that releases the tree, or the rest of it,
//   only marks the nodes, which go when the launch ends.
// - An entry's callback names its launch by a serial number. It fires its node
//   only while that launch is running, the node has not been released and the
//   dialog's component is alive; a native layer that calls back after the
//   launch returned reaches nothing but its own callback block.
// - Building does not refresh: the visible and enabled states are those the
//   last refresh left.
#define VST_LUGAR "mnucontex (VESTROL.DLL)"
#include <vestrol/mnucontex.h>
#include "menus/mnucontex_int.h"
#include "menus/arbmenu_int.h"

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/toolbar.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <vector>

static mnucontex_crea_t g_func_wnmnucontex_crea = NULL;
static mnucontex_append_titulo_t g_func_wnmnucontex_append_titulo = NULL;
static mnucontex_append_menu_t g_func_wnmnucontex_append_menu = NULL;
static mnucontex_append_boton_t g_func_wnmnucontex_append_boton = NULL;
static mnucontex_append_separador_t g_func_wnmnucontex_append_separador = NULL;
static mnucontex_lanza_t g_func_wnmnucontex_lanza = NULL;

void mnucontex_registra_funciones(mnucontex_crea_t crea, mnucontex_append_titulo_t append_titulo,
                                  mnucontex_append_menu_t append_menu, mnucontex_append_boton_t append_boton,
                                  mnucontex_append_separador_t append_separador, mnucontex_lanza_t lanza)
{
    g_func_wnmnucontex_crea = crea;
    g_func_wnmnucontex_append_titulo = append_titulo;
    g_func_wnmnucontex_append_menu = append_menu;
    g_func_wnmnucontex_append_boton = append_boton;
    g_func_wnmnucontex_append_separador = append_separador;
    g_func_wnmnucontex_lanza = lanza;
}

/* ---------------------------------------------------------------------------
 * Launches in progress
 * ------------------------------------------------------------------------- */

struct i_lanzamiento_t {
    ubulong serie;
    std::vector<ArbolMenu_t *> retenidos;
};

/* Launches running now, innermost last (an entry may open another menu). */
static std::vector<i_lanzamiento_t *> &i_activos(void)
{
    static std::vector<i_lanzamiento_t *> activos;
    return activos;
}

static ubulong s_serie = 0;

static bool i_esta_activo(ubulong serie)
{
    for (const i_lanzamiento_t *lanzamiento : i_activos())
        if (lanzamiento->serie == serie)
            return true;
    return false;
}

/* The block of an entry's callback: plain data, freed with the callback. */
struct i_dato_entrada_t {
    ubulong serie;
    ArbolMenu_t *nodo;
    Componente_t *compDialogo;
};

static void i_entrada_elegida(void *bloque)
{
    const i_dato_entrada_t *dato = (const i_dato_entrada_t *)bloque;
    vst_assert_no_null(dato);
    if (!i_esta_activo(dato->serie))
        return;
    ArbolMenu_t *nodo = dato->nodo;
    if (nodo->destruccion_pendiente)
        return;
    if (dato->compDialogo == NULL || vestrol_esta_vivo(dato->compDialogo) == FALSO)
        return;
    arbmenu_procesa(nodo, dato->compDialogo);
}

static callback_t *i_crea_callback(i_lanzamiento_t *lanzamiento, ArbolMenu_t *nodo, Dialogo_t *dialogo)
{
    i_dato_entrada_t *dato = UBIXSPY_MALLOC(i_dato_entrada_t);
    dato->serie = lanzamiento->serie;
    dato->nodo = nodo;
    dato->compDialogo = dialogo != NULL ? dialogo_getComponente(dialogo) : NULL;
    arbmenu_retiene(nodo);
    lanzamiento->retenidos.push_back(nodo);
    return callback_nousar_crea((void (*)(void))i_entrada_elegida, dato);
}

/* ---------------------------------------------------------------------------
 * Building
 * ------------------------------------------------------------------------- */

static void *i_construye(ubulong recursividad, ArbolMenu_t *arbmenu, UBBOOL es_desplegable, Dialogo_t *dialogo,
                         i_lanzamiento_t *lanzamiento)
{
    vst_assert_no_null(g_func_wnmnucontex_crea);
    vst_assert_no_null(g_func_wnmnucontex_append_titulo);
    vst_assert_no_null(g_func_wnmnucontex_append_menu);
    vst_assert_no_null(g_func_wnmnucontex_append_boton);
    vst_assert_no_null(g_func_wnmnucontex_append_separador);
    recursividad++;
    /* At most 99 levels. */
    vst_assert(recursividad < 100);

    void *menu = g_func_wnmnucontex_crea(es_desplegable, dialogo);
    bool ultimoFueSeparador = false;
    ubulong num = arbmenu_numeroHijos(arbmenu);
    for (ubulong i = 0; i < num; i++) {
        ArbolMenu_t *hijo = arbmenu_getHijo(arbmenu, i);
        if (arbmenu_estaVisible(hijo) == FALSO)
            continue;
        switch (arbmenu_get_tipo(hijo)) {
        case ARBMENU_TIPO_OPCION: {
            wchar_t *texto = arbmenu_get_texto_sin_ampersand_u(hijo);
            wchar_t *tecla = arbmenu_textoTeclaRapida(hijo);
            UBBOOL pulsado = arbmenu_es_boton_interruptor(hijo) == CIERTO ? arbmenu_estaPulsado(hijo) : FALSO;
            callback_t *callback = i_crea_callback(lanzamiento, hijo, dialogo);
            g_func_wnmnucontex_append_boton(menu, imagen_copia_opcional(arbmenu_get_icono(hijo)), texto, tecla,
                                            arbmenu_con_texto_en_negrita(hijo), pulsado, arbmenu_estaActivo(hijo),
                                            &callback);
            /* A native layer that did not take the callback leaves it to us. */
            callback_nousar_destruye(&callback);
            widestr_destruye(&texto);
            if (tecla != NULL)
                widestr_destruye(&tecla);
            ultimoFueSeparador = false;
            break;
        }
        case ARBMENU_TIPO_MENU: {
            void *submenu = i_construye(recursividad, hijo, es_desplegable, dialogo, lanzamiento);
            wchar_t *texto = arbmenu_get_texto_sin_ampersand_u(hijo);
            g_func_wnmnucontex_append_menu(menu, imagen_copia_opcional(arbmenu_get_icono(hijo)), texto, &submenu,
                                           arbmenu_estaActivo(hijo));
            widestr_destruye(&texto);
            ultimoFueSeparador = false;
            break;
        }
        case ARBMENU_TIPO_TITULO: {
            wchar_t *texto = arbmenu_get_texto_sin_ampersand_u(hijo);
            g_func_wnmnucontex_append_titulo(menu, imagen_copia_opcional(arbmenu_get_icono(hijo)), texto);
            widestr_destruye(&texto);
            break;
        }
        case ARBMENU_TIPO_SEPARADOR:
        case ARBMENU_TIPO_EXTENSOR:
            if (!ultimoFueSeparador)
                g_func_wnmnucontex_append_separador(menu);
            ultimoFueSeparador = true;
            break;
        case ARBMENU_TIPO_SEPARADOR_VIRTUAL:
        case ARBMENU_TIPO_ESPACIO_VACIO:
        case ARBMENU_TIPO_PANEL_INTEGRADO_EN_MENU:
            break;
        default:
            vst_default_error();
        }
    }
    return menu;
}

/* ---------------------------------------------------------------------------
 * Running
 * ------------------------------------------------------------------------- */

/* Registers a launch for its duration and ends it on every way out (an
 * internal error passing through included): the launch is forgotten first,
 * then the holds are given up, the root last, so the nodes it still holds
 * go with it. */
class i_lanzamiento_en_curso_t {
public:
    explicit i_lanzamiento_en_curso_t(ArbolMenu_t *arbmenu)
    {
        lanzamiento_.serie = ++s_serie;
        arbmenu_retiene(arbmenu);
        lanzamiento_.retenidos.push_back(arbmenu);
        i_activos().push_back(&lanzamiento_);
    }
    ~i_lanzamiento_en_curso_t()
    {
        std::vector<i_lanzamiento_t *> &activos = i_activos();
        activos.erase(std::remove(activos.begin(), activos.end(), &lanzamiento_), activos.end());
        for (size_t i = lanzamiento_.retenidos.size(); i > 0; i--)
            arbmenu_libera_retencion(lanzamiento_.retenidos[i - 1]);
    }
    i_lanzamiento_en_curso_t(const i_lanzamiento_en_curso_t &) = delete;
    i_lanzamiento_en_curso_t &operator=(const i_lanzamiento_en_curso_t &) = delete;
    i_lanzamiento_t *lanzamiento() { return &lanzamiento_; }

private:
    i_lanzamiento_t lanzamiento_;
};

void *mnucontex_lanza(ArbolMenu_t *arbmenu, ublong x, ublong y, UBBOOL es_desplegable, Dialogo_t *dialogo)
{
    vst_assert_no_null(arbmenu);
    vst_assert_no_null(g_func_wnmnucontex_lanza);
    i_lanzamiento_en_curso_t enCurso(arbmenu);
    void *menu = i_construye(0, arbmenu, es_desplegable, dialogo, enCurso.lanzamiento());
    return g_func_wnmnucontex_lanza(&menu, x, y);
}

void *mnucontex_lanza_menu_contextual(ArbolMenu_t *arbmenu, ublong x, ublong y, Dialogo_t *dialogo)
{
    return mnucontex_lanza(arbmenu, x, y, FALSO, dialogo);
}

void *mnucontex_lanza_desplegable_boton(TbBoton_t *boton, ublong x, ublong y)
{
    vst_assert_no_null(boton);
    vst_assert(boton->desplegable == CIERTO);
    vst_assert_no_null(boton->arbmenu_a_desplegar);
    Dialogo_t *dialogo = dialogo_getDialogoPadre(boton->comp);
    if (dialogo != NULL)
        dialogo = dialogo_getDialogoRaiz(dialogo);
    return mnucontex_lanza(boton->arbmenu_a_desplegar, x, y, CIERTO, dialogo);
}
