// Menu buttons of a tabulated list.
#define VST_LUGAR "ltboton (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Holds the application's menu button callbacks and forwards queries and edits to them.
// ltboton_nousar_crea stores what it is given without checking, so a missing callback surfaces
// only when its dispatch asserts it. The count and the icon exist in plain form alone; the active
// state and the edition also have a _datextra twin, used when the plain one is null.
static ubulong i_sin_botones(void *dato)
{
    return 0;
}

ltboton_t *ltboton_nousar_crea(ltboton_numero_t numero_de_botones_menu, ltboton_icono_t icono_boton_menu,
                               ltboton_activo_t boton_menu_esta_activo, ltboton_activo_datextra_t boton_menu_esta_activo_datextra,
                               ltboton_edicion_t edicion_boton_menu, ltboton_edicion_datextra_t edicion_boton_menu_datextra)
{
    ltboton_t *botones = lt_crea<ltboton_t>();
    botones->numero_de_botones_menu = numero_de_botones_menu;
    botones->icono_boton_menu = icono_boton_menu;
    botones->boton_menu_esta_activo = boton_menu_esta_activo;
    botones->boton_menu_esta_activo_datextra = boton_menu_esta_activo_datextra;
    botones->edicion_boton_menu = edicion_boton_menu;
    botones->edicion_boton_menu_datextra = edicion_boton_menu_datextra;
    return botones;
}

// The count needs a real function because ltboton_numero_de_botones_menu asserts it. The other
// five may be null, since a count of 0 leaves no button to ask about.
ltboton_t *ltboton_nousar_crea_sin_botones(void)
{
    return ltboton_nousar_crea(i_sin_botones, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void ltboton_destruye(ltboton_t **botones)
{
    LT_DESTRUYE(botones, ltboton_t);
}

ubulong ltboton_numero_de_botones_menu(const ltboton_t *botones, void *dato)
{
    vst_assert_no_null(botones);
    vst_assert_no_null(botones->numero_de_botones_menu);
    return botones->numero_de_botones_menu(dato);
}

Imagen_t *ltboton_icono_boton_menu(const ltboton_t *botones, void *dato, ubulong boton, void *texto)
{
    vst_assert_no_null(botones);
    vst_assert_no_null(botones->icono_boton_menu);
    return botones->icono_boton_menu(dato, boton, texto);
}

UBBOOL ltboton_boton_menu_esta_activo(const ltboton_t *botones, void *dato, void *datextra, ubulong boton)
{
    vst_assert_no_null(botones);
    return LT_LLAMA(botones, boton_menu_esta_activo, dato, datextra, boton);
}

void ltboton_edicion_boton_menu(const ltboton_t *botones, void *contexto, void *dato, void *datextra,
                                ubulong linea, ubulong boton, UBBOOL *cambios)
{
    vst_assert_no_null(botones);
    // contexto goes before dato, an order lt_llama cannot produce, so the choice of form is
    // written out here. The plain callback wins and does not receive datextra; the return value of
    // either is discarded.
    if (botones->edicion_boton_menu != nullptr) {
        (void)botones->edicion_boton_menu(contexto, dato, linea, boton, cambios);
        return;
    }
    vst_assert_no_null(botones->edicion_boton_menu_datextra);
    (void)botones->edicion_boton_menu_datextra(contexto, dato, datextra, linea, boton, cambios);
}
