/* The multiple-document frame's record, shared by its modules (mdiframe.cpp:
 * record, native table and activation; mdiframe_menu.cpp: the menus). */
#ifndef VESTROL_MENUS_MDIFRAME_INT_H
#define VESTROL_MENUS_MDIFRAME_INT_H

#include <vestrol/mdiframe.h>

struct MdiFrame_t {
    Dialogo_t *dlg_padre;
    Componente_t *comp;
    Dialogo_t *ventana_activa;
    ArbolMenu_t *menu_ventanas;              /* not owned */
    ArrPuntero *botones_ventanas_abiertas;   /* of ArbolMenu_t; the array is owned, the nodes are not */
    ArbolMenu_t *opcion_mas_ventanas;        /* not owned */
    ArbolMenu_t *menu_botones_mdi_maximizado; /* owned */
    ArbolMenu_t *boton_minimizar_restaurar;
    ArbolMenu_t *boton_maximizar_restaurar;
    ArbolMenu_t *boton_cerrar;
    mdiframe_func_abrir_nueva_t func_abrir_nueva;
    mdiframe_func_cerrar_t func_cerrar;
    mdiframe_func_renombrar_t func_renombrar;
    mdiframe_func_nuevo_orden_t func_nuevo_orden;
    void *dato_vista;
    callback_t *callback_se_puede_activar_a_otra_ventana; /* owned */
    ArrCadenaU *titulos_ventanas;            /* owned */
};

struct mdiframeimpl_t {
    mdiframe_func_t cascada;
    mdiframe_func_t mosaico_vertical;
    mdiframe_func_t mosaico_horizontal;
    mdiframe_func_t siguiente;
    mdiframe_func_t anterior;
    mdiframe_func_t organiza_iconos;
    mdiframe_func_pregunta_t esta_maximizada;
    mdiframe_func_pregunta_t esta_minimizada;
    mdiframe_func_t minimiza;
    mdiframe_func_t maximiza;
    mdiframe_func_t restaura;
    mdiframe_func_activa_indice_t activa;
};

/* Whether the record is alive (made by mdiframe_crea, not yet destroyed):
 * menu actions outlive the record they name. */
UBBOOL i_mdiframe_vivo(const MdiFrame_t *mdiFrame);
/* The native table: asserted present (the frame's window exists). */
const mdiframeimpl_t *i_mdiframe_impl(const MdiFrame_t *mdiFrame);
/* The same, or NULL while the frame has no native window. */
const mdiframeimpl_t *i_mdiframe_impl_si_existe(const MdiFrame_t *mdiFrame);

#endif
