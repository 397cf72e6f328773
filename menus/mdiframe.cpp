/* The multiple-document frame: its record and component, the native table,
 * the active child window and the requests of the native layer and of the
 * application. The menus are in mdiframe_menu.cpp. */
#define VST_LUGAR "mdiframe (VESTROL.DLL)"
#include "core/vstassert.h"
#include "menus/mdiframe_int.h"
#include "menus/rbnbarratit.h"

#include <vestrol/arbmenu.h>
#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispvent.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <unordered_set>

namespace {

std::unordered_set<const MdiFrame_t *> &i_vivos(void)
{
    static std::unordered_set<const MdiFrame_t *> vivos;
    return vivos;
}

/* Shared by every frame: an activation raised by a receiver of an
 * activation's own events is ignored. */
bool s_activando = false;

void i_destruye_item(void **item)
{
    vst_assert_no_null(item);
    MdiFrame_t *mdiFrame = static_cast<MdiFrame_t *>(*item);
    if (mdiFrame == NULL) /* the record went first */
        return;
    if (mdiFrame->titulos_ventanas != NULL)
        arr_DestruyeCadenaU(&mdiFrame->titulos_ventanas);
    /* The component goes with the dialog's tree; the record stays. */
    mdiFrame->comp = NULL;
    *item = NULL;
}

void i_accion(MdiFrame_t *mdiFrame, unsigned short codigo)
{
    if (codigo == 1)
        comp_procesaAccionSinCambioDatos(mdiFrame->comp, codigo);
    else
        comp_procesaAccion(mdiFrame->comp, codigo);
}

void i_desactiva(MdiFrame_t *mdiFrame, unsigned short codigo)
{
    if (mdiFrame->ventana_activa == NULL)
        return;
    mdiFrame->ventana_activa = NULL;
    if (mdiFrame->comp != NULL)
        i_accion(mdiFrame, codigo);
}

struct i_bandera_t {
    i_bandera_t() { s_activando = true; }
    ~i_bandera_t() { s_activando = false; }
};

/* The ribbon title bar of an MDI child reaches the frame through these. */
void i_bar_anterior(void *mdi)
{
    if (mdi != NULL)
        mdiframe_ventana_anterior(static_cast<MdiFrame_t *>(mdi));
}

void i_bar_siguiente(void *mdi)
{
    if (mdi != NULL)
        mdiframe_ventana_siguiente(static_cast<MdiFrame_t *>(mdi));
}

void i_bar_cierra(void *mdi, Dialogo_t *hijo)
{
    if (mdi != NULL)
        mdiframe_notifica_se_quiere_cerrar_ventana(static_cast<MdiFrame_t *>(mdi), hijo);
}

const struct i_instala_t {
    i_instala_t()
    {
        barratit_ribbon_ganchos_t ganchos = {};
        ganchos.ventana_anterior = i_bar_anterior;
        ganchos.ventana_siguiente = i_bar_siguiente;
        ganchos.cierra_ventana = i_bar_cierra;
        barratit_ribbon_instala_ganchos(&ganchos);
    }
} i_instala;

} // namespace

UBBOOL i_mdiframe_vivo(const MdiFrame_t *mdiFrame)
{
    return mdiFrame != NULL && i_vivos().count(mdiFrame) != 0 ? CIERTO : FALSO;
}

const mdiframeimpl_t *i_mdiframe_impl_si_existe(const MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    const Componente_t *comp = mdiFrame->comp;
    if (comp == NULL || comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return static_cast<const mdiframeimpl_t *>(compimpl_getDatos(comp->impl));
}

const mdiframeimpl_t *i_mdiframe_impl(const MdiFrame_t *mdiFrame)
{
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    vst_assert_no_null(impl);
    return impl;
}

MdiFrame_t *mdiframe_crea(void)
{
    MdiFrame_t *mdiFrame = UBIXSPY_CALLOC(1, MdiFrame_t);
    i_vivos().insert(mdiFrame);
    return mdiFrame;
}

Componente_t *mdiframe_crea_componente(MdiFrame_t *mdiFrame, const char *id, Dialogo_t *dlg_padre)
{
    vst_assert_no_null(mdiFrame);
    vst_assert(mdiFrame->dlg_padre == NULL);
    Componente_t *comp = comp_crea(IT_MDIFRAME, mdiFrame, L"", id, NULL, i_destruye_item);
    comp_nousar_creaHijos(comp);
    comp_setDispMgr(comp, dispvent_crea());
    mdiFrame->comp = comp;
    mdiFrame->dlg_padre = dlg_padre;
    return comp;
}

void mdiframe_destruye(MdiFrame_t **mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    MdiFrame_t *frame = *mdiFrame;
    vst_assert_no_null(frame);
    if (frame->menu_botones_mdi_maximizado != NULL)
        arbmenu_destruye(&frame->menu_botones_mdi_maximizado);
    if (frame->botones_ventanas_abiertas != NULL)
        arr_DestruyePuntero(&frame->botones_ventanas_abiertas);
    if (frame->callback_se_puede_activar_a_otra_ventana != NULL)
        callback_nousar_destruye(&frame->callback_se_puede_activar_a_otra_ventana);
    if (frame->titulos_ventanas != NULL)
        arr_DestruyeCadenaU(&frame->titulos_ventanas);
    /* A component still alive keeps its item pointer but no longer reaches the record. */
    if (frame->comp != NULL)
        frame->comp->item = NULL;
    i_vivos().erase(frame);
    UBIXSPY_FREE(mdiFrame, MdiFrame_t);
}

mdiframeimpl_t *mdiframe_creaImpl(mdiframe_func_t cascada, mdiframe_func_t mosaico_vertical,
                                  mdiframe_func_t mosaico_horizontal, mdiframe_func_t siguiente,
                                  mdiframe_func_t anterior, mdiframe_func_t organiza_iconos,
                                  mdiframe_func_pregunta_t esta_maximizada, mdiframe_func_pregunta_t esta_minimizada,
                                  mdiframe_func_t minimiza, mdiframe_func_t maximiza, mdiframe_func_t restaura,
                                  mdiframe_func_activa_indice_t activa)
{
    mdiframeimpl_t *impl = UBIXSPY_MALLOC(mdiframeimpl_t);
    impl->cascada = cascada;
    impl->mosaico_vertical = mosaico_vertical;
    impl->mosaico_horizontal = mosaico_horizontal;
    impl->siguiente = siguiente;
    impl->anterior = anterior;
    impl->organiza_iconos = organiza_iconos;
    impl->esta_maximizada = esta_maximizada;
    impl->esta_minimizada = esta_minimizada;
    impl->minimiza = minimiza;
    impl->maximiza = maximiza;
    impl->restaura = restaura;
    impl->activa = activa;
    return impl;
}

MdiFrame_t *mdiframe_getMdiFrame(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_MDIFRAME);
    return static_cast<MdiFrame_t *>(comp->item);
}

Componente_t *mdiframe_getComp(const MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    return mdiFrame->comp;
}

Dialogo_t *mdiframe_get_dlg_padre(const MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    return mdiFrame->dlg_padre;
}

Dialogo_t *mdiframe_get_ventana_activa(const MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    return mdiFrame->ventana_activa;
}

void mdiframe_anade_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(ventana);
    vst_assert(dialogo_getTipo(ventana) == DIALOGO_TIPO_MDI);
    vst_assert_no_null(mdiFrame->comp);
    comp_anadeHijo(mdiFrame->comp, dialogo_getComponente(ventana));
}

void mdiframe_activa_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana, unsigned short codigo)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(ventana);
    vst_assert_no_null(mdiFrame->comp);
    vst_assert(comp_esHijoDe(mdiFrame->comp, dialogo_getComponente(ventana)) == CIERTO);
    if (s_activando)
        return;
    i_bandera_t bandera;
    if (mdiFrame->ventana_activa == ventana)
        return;
    if (mdiFrame->ventana_activa != NULL) {
        i_desactiva(mdiFrame, codigo);
        /* A receiver of the deactivation may have destroyed the frame's dialog. */
        if (i_mdiframe_vivo(mdiFrame) == FALSO || mdiFrame->comp == NULL)
            return;
        vst_assert(mdiFrame->ventana_activa == NULL);
    }
    mdiFrame->ventana_activa = ventana;
    i_accion(mdiFrame, codigo);
    if (i_mdiframe_vivo(mdiFrame) == CIERTO && mdiFrame->comp != NULL)
        mdiframe_notifica_cambio_estado_mdi(mdiFrame);
}

void mdiframe_desactiva_ventana_actual(MdiFrame_t *mdiFrame, unsigned short codigo)
{
    vst_assert_no_null(mdiFrame);
    i_desactiva(mdiFrame, codigo);
}

void mdiframe_selecciona_ventana_activa(MdiFrame_t *mdiFrame, Dialogo_t *ventana)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(ventana);
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    if (impl == NULL) {
        mdiFrame->ventana_activa = ventana;
        return;
    }
    vst_assert_no_null(impl->activa);
    impl->activa(mdiFrame, comp_getIndiceHijo(mdiFrame->comp, dialogo_getComponente(ventana)));
}

void mdiframe_notifica_ventana_cerrada(MdiFrame_t *mdiFrame, Dialogo_t *ventana)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(ventana);
    if (mdiFrame->ventana_activa == ventana)
        i_desactiva(mdiFrame, 1);
}

void mdiframe_notifica_se_quiere_cerrar_ventana(MdiFrame_t *mdiFrame, Dialogo_t *ventana_a_cerrar)
{
    vst_assert_no_null(mdiFrame);
    if (mdiFrame->func_cerrar == NULL)
        return;
    vst_assert_no_null(ventana_a_cerrar);
    mdiFrame->func_cerrar(mdiFrame->dlg_padre, ventana_a_cerrar, mdiFrame->dato_vista);
    if (i_mdiframe_vivo(mdiFrame) == CIERTO && mdiFrame->comp != NULL)
        mdiframe_actualiza_menu_botones_ventanas_abiertas(mdiFrame);
}

void mdiframe_notifica_cambio_estado_mdi(MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    if (mdiFrame->menu_botones_mdi_maximizado == NULL)
        return;
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->esta_maximizada);
    UBBOOL visibles = impl->esta_maximizada(mdiFrame);
    arbmenu_setVisible(mdiFrame->boton_minimizar_restaurar, visibles);
    arbmenu_setVisible(mdiFrame->boton_maximizar_restaurar, visibles);
    arbmenu_setVisible(mdiFrame->boton_cerrar, visibles);
}

static void i_slot(MdiFrame_t *mdiFrame, mdiframe_func_t mdiframeimpl_t::*slot)
{
    vst_assert_no_null(mdiFrame);
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->*slot);
    (impl->*slot)(mdiFrame);
}

void mdiframe_mosaico_vertical(MdiFrame_t *mdiFrame) { i_slot(mdiFrame, &mdiframeimpl_t::mosaico_vertical); }
void mdiframe_ventana_anterior(MdiFrame_t *mdiFrame) { i_slot(mdiFrame, &mdiframeimpl_t::anterior); }
void mdiframe_ventana_siguiente(MdiFrame_t *mdiFrame) { i_slot(mdiFrame, &mdiframeimpl_t::siguiente); }

void mdiframe_nousar_funcionNotificaVista(MdiFrame_t *mdiFrame, void *dato_vista,
                                          mdiframe_func_abrir_nueva_t func_abrir_nueva,
                                          mdiframe_func_cerrar_t func_cerrar, mdiframe_func_renombrar_t func_renombrar,
                                          mdiframe_func_nuevo_orden_t func_nuevo_orden)
{
    vst_assert_no_null(mdiFrame);
    mdiFrame->dato_vista = dato_vista;
    mdiFrame->func_abrir_nueva = func_abrir_nueva;
    mdiFrame->func_cerrar = func_cerrar;
    mdiFrame->func_renombrar = func_renombrar;
    mdiFrame->func_nuevo_orden = func_nuevo_orden;
}

void mdiframe_set_callback_se_puede_cambiar_a_otra_ventana(MdiFrame_t *mdiFrame, callback_t **callback)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(callback);
    vst_assert(mdiFrame->callback_se_puede_activar_a_otra_ventana == NULL);
    mdiFrame->callback_se_puede_activar_a_otra_ventana = *callback;
    *callback = NULL;
}

UBBOOL mdiframe_se_puede_cambiar_a_otra_ventana(const MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    if (mdiFrame->callback_se_puede_activar_a_otra_ventana == NULL)
        return CIERTO;
    return callback_nousar_lanza_ubbool(mdiFrame->callback_se_puede_activar_a_otra_ventana);
}
