/* The multiple-document frame's menus: the window menu with the numbered
 * list of open windows, the buttons of a maximized child, their actions and
 * the frame's built-in icons.
 *
 * Every action's receiver owns a packed block naming the frame (and, for a
 * numbered entry, its index); an action whose frame record is gone does
 * nothing, since the menus outlive the record when another tree holds them. */
#define VST_LUGAR "mdiframe (VESTROL.DLL)"
#include "core/vstassert.h"
#include "menus/mdiframe_int.h"

#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/iconos_mdiframe.h>
#include <vestrol/imagen.h>
#include <vestrol/listvent.h>
#include <vestrol/mdiframe_msg.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/teclarap.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cwchar>
#include <string>

// Size of the numbered list: creation appends exactly this many entries and the refresh reads this
// many back from the array, so both loops must keep using the same constant.
#define i_NUM_ENTRADAS 9u

namespace {

// These values travel inside each receiver's block and are matched only by the switch in i_accion;
// a new action needs a case there, because the default branch raises an error.
enum i_accion_t {
    i_ABRIR,
    i_RENOMBRAR,
    i_CERRAR,
    i_SIGUIENTE,
    i_ANTERIOR,
    i_CASCADA,
    i_MOSAICO_H,
    i_MOSAICO_V,
    i_ORGANIZAR,
    i_ORDEN,
    i_ENTRADA,
    i_MAS_VENTANAS,
    i_MINIMIZAR_RESTAURAR,
    i_MAXIMIZAR_RESTAURAR
};

// One block per option, allocated raw by i_receptor, so it must stay plain data: a member with a
// constructor would never be built. The frame pointer may be stale by the time the action fires.
struct i_dato_t {
    MdiFrame_t *mdiFrame;
    ubulong accion;
    // Zero-based child position, read only for i_ENTRADA; the other options pass 0.
    ubulong indice;
};

// The message call hands back a buffer that must be released, so the text is copied into a string
// first and the buffer is freed here. Callers then have nothing to clean up.
std::wstring i_msg(void (*mensaje)(msglocal_t *))
{
    wchar_t *texto = nousar_msglocal_original_u(mensaje);
    std::wstring s(texto);
    widestr_destruye(&texto);
    return s;
}

Imagen_t *i_icono(void (*recurso)(RecursoImagen_t *), const char *nombre)
{
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso, FALSO, VST_LUGAR, nombre);
    vst_assert_no_null(icono);
    return icono;
}

// Runs one parameterless operation of the native table, picked by member pointer. Without a native
// window it quietly does nothing; with one, the chosen entry must be filled in.
void i_slot(MdiFrame_t *mdiFrame, mdiframe_func_t mdiframeimpl_t::*slot)
{
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->*slot);
    (impl->*slot)(mdiFrame);
}

// Unlike i_slot this needs the native window, since there is no sensible answer without it.
// Callers check i_mdiframe_impl_si_existe first.
UBBOOL i_pregunta(MdiFrame_t *mdiFrame, mdiframe_func_pregunta_t mdiframeimpl_t::*slot)
{
    const mdiframeimpl_t *impl = i_mdiframe_impl(mdiFrame);
    vst_assert_no_null(impl->*slot);
    return (impl->*slot)(mdiFrame);
}

// The index goes to the native table as it comes, with no range check against the current
// children.
void i_activa_indice(MdiFrame_t *mdiFrame, ubulong indice)
{
    const mdiframeimpl_t *impl = i_mdiframe_impl_si_existe(mdiFrame);
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->activa);
    impl->activa(mdiFrame, indice);
}

void i_mas_ventanas(MdiFrame_t *mdiFrame)
{
    if (mdiFrame->ventana_activa == NULL || mdiFrame->comp == NULL)
        return;
    // The index goes in as the active window's position and comes back, through the same variable,
    // as the user's choice.
    ubulong indice = comp_getIndiceHijo(mdiFrame->comp, dialogo_getComponente(mdiFrame->ventana_activa));
    if (listvent_lanza_seleccion_ventana(mdiFrame->comp, &indice) == FALSO)
        return;
    // The frame can be destroyed while the selection dialog is up, so it is looked up again before
    // its fields are read; the order of the two tests matters for the same reason.
    if (i_mdiframe_vivo(mdiFrame) == FALSO || mdiFrame->comp == NULL)
        return;
    i_activa_indice(mdiFrame, indice);
    mdiframe_actualiza_menu_botones_ventanas_abiertas(mdiFrame);
}

void i_orden_ventanas(MdiFrame_t *mdiFrame)
{
    if (mdiFrame->ventana_activa == NULL || mdiFrame->comp == NULL)
        return;
    // Starts as NULL because the dialog may or may not hand back an array; each exit below
    // releases it if there is one.
    ArrULong *orden = NULL;
    if (listvent_lanza_orden_ventanas(mdiFrame->comp, &orden) == FALSO) {
        if (orden != NULL)
            arr_DestruyeULong(&orden);
        return;
    }
    // The record may have gone during the dialog. In that case the refresh and the callback are
    // skipped, but the array is still released below.
    if (i_mdiframe_vivo(mdiFrame) == CIERTO && mdiFrame->comp != NULL) {
        mdiframe_actualiza_menu_botones_ventanas_abiertas(mdiFrame);
        // The callback only borrows the array, which is destroyed right after it returns; a
        // receiver that needs the order later must copy it.
        if (mdiFrame->func_nuevo_orden != NULL && orden != NULL)
            mdiFrame->func_nuevo_orden(mdiFrame->dato_vista, orden);
    }
    if (orden != NULL)
        arr_DestruyeULong(&orden);
}

// Closing is only requested here: the notification receives the active window, and with no active
// window nothing happens.
void i_cierra_activa(MdiFrame_t *mdiFrame)
{
    if (mdiFrame->ventana_activa != NULL)
        mdiframe_notifica_se_quiere_cerrar_ventana(mdiFrame, mdiFrame->ventana_activa);
}

// Single entry point for all the options built by i_opcion; the block tells which frame and which
// operation.
void i_accion(EventoAccion_t *evt, void *bloque)
{
    const i_dato_t *dato = static_cast<const i_dato_t *>(bloque);
    vst_assert_no_null(dato);
    MdiFrame_t *mdiFrame = dato->mdiFrame;
    // Must come before any use of the record's fields, as the pointer in the block may name a
    // frame already destroyed.
    if (i_mdiframe_vivo(mdiFrame) == FALSO)
        return;
    switch (dato->accion) {
    case i_ABRIR:
        // The open and rename callbacks are optional; without one the option simply has no effect.
        if (mdiFrame->func_abrir_nueva != NULL)
            mdiFrame->func_abrir_nueva(dialogo_getDialogoAccion(evt), mdiFrame->dato_vista);
        break;
    case i_RENOMBRAR:
        if (mdiFrame->func_renombrar != NULL)
            mdiFrame->func_renombrar(dialogo_getDialogoAccion(evt), mdiFrame->dato_vista);
        break;
    case i_CERRAR:
        i_cierra_activa(mdiFrame);
        break;
    case i_SIGUIENTE:
        i_slot(mdiFrame, &mdiframeimpl_t::siguiente);
        break;
    case i_ANTERIOR:
        i_slot(mdiFrame, &mdiframeimpl_t::anterior);
        break;
    case i_CASCADA:
        i_slot(mdiFrame, &mdiframeimpl_t::cascada);
        break;
    case i_MOSAICO_H:
        i_slot(mdiFrame, &mdiframeimpl_t::mosaico_horizontal);
        break;
    case i_MOSAICO_V:
        i_slot(mdiFrame, &mdiframeimpl_t::mosaico_vertical);
        break;
    case i_ORGANIZAR:
        i_slot(mdiFrame, &mdiframeimpl_t::organiza_iconos);
        break;
    case i_ORDEN:
        i_orden_ventanas(mdiFrame);
        break;
    case i_ENTRADA:
        i_activa_indice(mdiFrame, dato->indice);
        break;
    case i_MAS_VENTANAS:
        i_mas_ventanas(mdiFrame);
        break;
    case i_MINIMIZAR_RESTAURAR:
        // i_pregunta asserts that the native table is present, so a frame without a window has to
        // leave before the question is asked.
        if (i_mdiframe_impl_si_existe(mdiFrame) == NULL)
            break;
        if (i_pregunta(mdiFrame, &mdiframeimpl_t::esta_minimizada) == CIERTO)
            i_slot(mdiFrame, &mdiframeimpl_t::restaura);
        else
            i_slot(mdiFrame, &mdiframeimpl_t::minimiza);
        break;
    case i_MAXIMIZAR_RESTAURAR:
        if (i_mdiframe_impl_si_existe(mdiFrame) == NULL)
            break;
        if (i_pregunta(mdiFrame, &mdiframeimpl_t::esta_maximizada) == CIERTO)
            i_slot(mdiFrame, &mdiframeimpl_t::restaura);
        else
            i_slot(mdiFrame, &mdiframeimpl_t::maximiza);
        break;
    default:
        vst_default_error();
    }
}

// The block is handed over to the receiver, so each option gets its own and none is shared.
ReceptorAccion_t *i_receptor(MdiFrame_t *mdiFrame, ubulong accion, ubulong indice)
{
    i_dato_t *dato = UBIXSPY_MALLOC(i_dato_t);
    dato->mdiFrame = mdiFrame;
    dato->accion = accion;
    dato->indice = indice;
    return rcpaccion_creaConDato(i_accion, dato);
}

ArbolMenu_t *i_opcion(MdiFrame_t *mdiFrame, const char *id, const std::wstring &texto, ubulong accion,
                      ubulong indice, Imagen_t *icono, teclarap_t *tecla)
{
    // The creator takes the hot key by address, and NULL when there is none. The address is that
    // of the local parameter, so it holds only during the call.
    teclarap_t **ptecla = tecla != NULL ? &tecla : NULL;
    return arbmenu_creaOpcionConVisibilidad_u(id, texto.c_str(), i_receptor(mdiFrame, accion, indice), ptecla,
                                              NULL, icono, NULL, FALSO, NULL, NULL);
}

/* The option's icon by the look: the ribbon one, the classic one, or none. */
struct i_iconos_t {
    // Either pair may be NULL, which means that the option shows no icon in that look; "Abrir",
    // for one, has an icon only in the ribbon.
    void (*clasico)(RecursoImagen_t *);
    const char *nombre_clasico;
    void (*ribbon)(RecursoImagen_t *);
    const char *nombre_ribbon;
};

Imagen_t *i_icono_por_aspecto(const i_iconos_t &iconos, bool ribbon)
{
    if (ribbon)
        return iconos.ribbon != NULL ? i_icono(iconos.ribbon, iconos.nombre_ribbon) : NULL;
    return iconos.clasico != NULL ? i_icono(iconos.clasico, iconos.nombre_clasico) : NULL;
}

void i_anade_aspecto0(ArbolMenu_t *menu, ArbolMenu_t *opcion)
{
    arbmenu_set_aspecto_boton_ribbon(opcion, 0);
    arbmenu_anade(menu, opcion);
}

} // namespace

// Builds the window menu once and returns the same tree on later calls. The numbered entries start
// hidden and untitled; mdiframe_actualiza_menu_botones_ventanas_abiertas gives them their windows'
// titles and shows them.
ArbolMenu_t *mdiframe_crea_menu_de_ventanas(MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    if (mdiFrame->menu_ventanas != NULL)
        return mdiFrame->menu_ventanas;
    // The entry array is created together with the menu, so an array without a menu would mean a
    // half-built record.
    vst_assert(mdiFrame->botones_ventanas_abiertas == NULL);
    bool ribbon = pnpaleta_con_aspecto_ribbon() == CIERTO;
    std::wstring ventana = i_msg(mdiframe_msg_ventana);
    ArbolMenu_t *menu = arbmenu_creaMenuEx_u("Menu_Ventana", ventana.c_str(), i_icono(recurso_menu, "menu"), NULL);

    // Captures by reference the menu, the frame and the look, so it is usable only within this
    // function. It always stores index 0, which these actions ignore.
    auto anade = [&](const char *id, void (*msg)(msglocal_t *), ubulong accion, const i_iconos_t &iconos,
                     teclarap_t *tecla) {
        i_anade_aspecto0(menu, i_opcion(mdiFrame, id, i_msg(msg), accion, 0, i_icono_por_aspecto(iconos, ribbon), tecla));
    };
    anade("Abrir", mdiframe_msg_abrir_nueva, i_ABRIR, {NULL, NULL, recurso_abrvrb, "abrvrb"}, NULL);
    anade("Renombrar", mdiframe_msg_renombrar, i_RENOMBRAR, {NULL, NULL, recurso_renvrb, "renvrb"}, NULL);
    anade("Cerrar", mdiframe_msg_cerrar, i_CERRAR, {recurso_v5, "5", recurso_cerrvrb, "cerrvrb"}, NULL);
    arbmenu_anadeSeparador(menu);
    // Kept as lambdas so that the two looks can add the pair in opposite order while each option,
    // with its hot key, is created just once.
    auto siguiente = [&] {
        anade("Siguiente", mdiframe_msg_siguiente, i_SIGUIENTE, {recurso_v2, "2", recurso_vsigrb, "vsigrb"},
              teclarap_crea_cambio_ventana_mdi_sig());
    };
    auto anterior = [&] {
        anade("Anterior", mdiframe_msg_anterior, i_ANTERIOR, {recurso_v1, "1", recurso_vantrb, "vantrb"},
              teclarap_crea_cambio_ventana_mdi_ant());
    };
    if (ribbon) {
        anterior();
        siguiente();
    } else {
        siguiente();
        anterior();
    }
    arbmenu_anadeSeparador(menu);
    anade("Cascada", mdiframe_msg_cascada, i_CASCADA, {recurso_v7, "7", recurso_cascada, "cascada"}, NULL);
    anade("Mosaico H", mdiframe_msg_mosaico_horizontal, i_MOSAICO_H, {recurso_v8, "8", recurso_mosach, "mosach"}, NULL);
    anade("Mosaico V", mdiframe_msg_mosaico_vertical, i_MOSAICO_V, {recurso_v9, "9", recurso_mosacv, "mosacv"}, NULL);
    // This option appears only when the environment variable is defined at the moment the menu is
    // built; later changes do not reach the cached tree.
    if (getenv_esta_definido_u(L"MDIFRAME_ORGANIZAR_ICONOS") == CIERTO)
        anade("Organizar", mdiframe_msg_organizar_iconos, i_ORGANIZAR, {NULL, NULL, NULL, NULL}, NULL);
    anade("Orden_ventanas", mdiframe_msg_ordenar_ventanas, i_ORDEN, {NULL, NULL, recurso_ordenar, "ordenar"}, NULL);
    arbmenu_anadeSeparador(menu);

    mdiFrame->botones_ventanas_abiertas = arr_CreaPuntero(0);
    // In the classic look the numbered entries go straight into the window menu; in the ribbon
    // look they go into a submenu of their own.
    ArbolMenu_t *destino = menu;
    if (ribbon) {
        wchar_t *titulo = listvent_msg_seleccionar_ventana();
        destino = arbmenu_creaMenuEx_u("Menu_Mas_Ventanas", titulo, i_icono(recurso_masvnt, "masvnt"), NULL);
        widestr_destruye(&titulo);
        i_anade_aspecto0(menu, destino);
        arbmenu_setVisible(destino, CIERTO);
    }
    for (ubulong n = 1; n <= i_NUM_ENTRADAS; n++) {
        char id[16];
        snprintf(id, sizeof id, "id %lu", (unsigned long)n);
        std::wstring texto = ventana + L" " + std::to_wstring(n);
        // Labels count from 1 and indexes from 0: the entry "id 3" carries index 2 and activates
        // the third child.
        ArbolMenu_t *entrada = i_opcion(mdiFrame, id, texto, i_ENTRADA, n - 1, NULL, NULL);
        arbmenu_setVisible(entrada, FALSO);
        arbmenu_anade(destino, entrada);
        // The array keeps creation order, so position i always holds the entry that activates
        // child i; the refresh relies on this.
        arr_AppendPuntero(mdiFrame->botones_ventanas_abiertas, entrada);
    }
    ArbolMenu_t *mas = i_opcion(mdiFrame, "mas_ventanas", i_msg(mdiframe_msg_mas_ventanas), i_MAS_VENTANAS, 0,
                                ribbon ? NULL : i_icono(recurso_menu, "menu"), NULL);
    if (!ribbon)
        arbmenu_set_aspecto_boton_ribbon(mas, 0);
    arbmenu_setVisible(mas, ribbon ? CIERTO : FALSO);
    arbmenu_anade(destino, mas);

    // The early return at the top tests this field, so it is set once the tree is complete.
    mdiFrame->menu_ventanas = menu;
    mdiFrame->opcion_mas_ventanas = mas;
    return menu;
}

// Built on the first call and kept in the record, which owns the tree; later calls return the same
// one.
ArbolMenu_t *mdiframe_botones_mdi_maximizado(MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    if (mdiFrame->menu_botones_mdi_maximizado != NULL)
        return mdiFrame->menu_botones_mdi_maximizado;
    ArbolMenu_t *menu = arbmenu_creaMenu_u("botones_mdi_maximizado", i_msg(mdiframe_msg_ventana).c_str());
    std::wstring maximizar = i_msg(mdiframe_msg_maximizar_y_restaurar);
    // The buttons are also kept in the record, apart from the tree that contains them, so they can
    // be reached without searching for them.
    mdiFrame->boton_minimizar_restaurar =
        i_opcion(mdiFrame, "MinimiarRestaurar", maximizar, i_MINIMIZAR_RESTAURAR, 0, i_icono(recurso_v3, "3"), NULL);
    mdiFrame->boton_maximizar_restaurar =
        i_opcion(mdiFrame, "MaximizarRestaurar", maximizar, i_MAXIMIZAR_RESTAURAR, 0, i_icono(recurso_v4, "4"), NULL);
    mdiFrame->boton_cerrar =
        i_opcion(mdiFrame, "Cerrar", i_msg(mdiframe_msg_cerrar), i_CERRAR, 0, i_icono(recurso_v5, "5"), NULL);
    arbmenu_anade(menu, mdiFrame->boton_minimizar_restaurar);
    arbmenu_anade(menu, mdiFrame->boton_maximizar_restaurar);
    arbmenu_anade(menu, mdiFrame->boton_cerrar);
    mdiFrame->menu_botones_mdi_maximizado = menu;
    return menu;
}

// Rereads the children's titles and brings the numbered entries into line with them. Needs the
// frame's component, and has to run after children are opened, closed, renamed or reordered for
// the menu to match.
void mdiframe_actualiza_menu_botones_ventanas_abiertas(MdiFrame_t *mdiFrame)
{
    vst_assert_no_null(mdiFrame);
    vst_assert_no_null(mdiFrame->comp);
    ArrCadenaU *titulos = arr_CreaCadenaU(0);
    ubulong n = comp_getNumHijos(mdiFrame->comp);
    for (ubulong i = 0; i < n; i++) {
        const wchar_t *titulo = comp_getTexto_u(comp_getHijo(mdiFrame->comp, i));
        // An untitled child still takes a place, as an empty string, so that title i belongs to
        // child i.
        arr_AppendCadenaU(titulos, titulo != NULL ? titulo : L"");
    }
    if (mdiFrame->titulos_ventanas != NULL)
        arr_DestruyeCadenaU(&mdiFrame->titulos_ventanas);
    // The new list is stored before the menu check below, so the titles are up to date even when
    // no window menu has been built.
    mdiFrame->titulos_ventanas = titulos;
    /* A close from a child's title bar may come before the window menu exists. */
    if (mdiFrame->botones_ventanas_abiertas == NULL)
        return;
    bool ribbon = pnpaleta_con_aspecto_ribbon() == CIERTO;
    // With 12 children m is 9 and all the entries show; with 3 children m is 3 and entries 3 to 8
    // are hidden.
    ubulong m = n < i_NUM_ENTRADAS ? n : i_NUM_ENTRADAS;
    for (ubulong i = 0; i < i_NUM_ENTRADAS; i++) {
        ArbolMenu_t *entrada = arr_GetPunteroConTipo(mdiFrame->botones_ventanas_abiertas, i, ArbolMenu_t);
        if (i < m) {
            std::wstring numero = std::to_wstring(i + 1);
            // For a third child titled "Doc" this gives "[3] Doc" in the ribbon look and "&3 Doc"
            // in the classic one, where the ampersand marks the digit as the menu mnemonic.
            std::wstring texto = (ribbon ? L"[" + numero + L"] " : L"&" + numero + L" ") + arr_GetCadenaU(titulos, i);
            arbmenu_setTexto_u(entrada, texto.c_str());
            arbmenu_setVisible(entrada, CIERTO);
        } else
            arbmenu_setVisible(entrada, FALSO);
    }
    // Nine children fit in the list and hide this option; the tenth makes it appear.
    arbmenu_setVisible(mdiFrame->opcion_mas_ventanas, n > i_NUM_ENTRADAS ? CIERTO : FALSO);
}

// These three load the same resources as the maximized child's buttons, so the images match those
// the menu shows.
Imagen_t *mdiframe_dame_imagen_minimizar(void) { return i_icono(recurso_v3, "3"); }
Imagen_t *mdiframe_dame_imagen_restaurar(void) { return i_icono(recurso_v4, "4"); }
Imagen_t *mdiframe_dame_imagen_cerrar(void) { return i_icono(recurso_v5, "5"); }
