// The standard options of list and table menus: their texts with and without
// test mode, their icons, hot keys and ids, and the Cancel option.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/arbmenu.h>
#include <vestrol/opcomun.h>
#include <vestrol/rcpaccion.h>

#include <companions/msidioma.h>
#include <companions/teclarap.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

// Takes ownership of a returned text: copies it, releases the original and hands back a
// std::wstring that can be compared in one expression. A null text becomes "<NULL>", so a missing
// text fails the comparison readably instead of building a string from a null pointer.
std::wstring toma(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    if (texto != nullptr)
        widestr_destruye(&texto);
    return s;
}

// One row of the table: con_numero picks which of the two adding functions runs, and normal and
// en_prueba are the captions expected without and with ENPRUEBA set.
struct CasoOpcion {
    opcomun_opcion_t opcion;
    bool con_numero;
    const wchar_t *normal;
    const wchar_t *en_prueba;
    bool con_icono;
};

class OpcomunTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The language set by a test body outlives it, so it is put back here, which also covers a
        // test that an ASSERT ended early. The Spanish texts expected by the other tests rely on
        // it.
        msidioma_establece_idioma(0);
        VstTestToolkit::TearDown();
    }
};

TEST_F(OpcomunTest, EachOptionHasItsTextIconAndCountRule)
{
    // The count shows only in test mode and only for some options. COPIAR_TABLA with 3 gives
    // "Copiar tabla" normally and "Copiar tabla (3)" in test mode, while BUSCAR_EN_COLUMNA takes
    // the count and shows none.
    const CasoOpcion casos[] = {
        {OPCOMUN_BUSCAR_EN_COLUMNA, true, L"Buscar en columna...", L"Buscar en columna...", true},
        {OPCOMUN_BUSCAR_EN_COLUMNA, false, L"Buscar en columna...", L"Buscar en columna...", true},
        {OPCOMUN_COPIAR_TABLA, true, L"Copiar tabla", L"Copiar tabla (3)", true},
        {OPCOMUN_COPIAR_SELECCION, true, L"Copiar las filas seleccionadas", L"Copiar las filas seleccionadas (3)",
         true},
        {OPCOMUN_COPIAR_SELECCION, false, L"Copiar las filas seleccionadas", L"Copiar las filas seleccionadas",
         true},
        {OPCOMUN_COPIAR_COLUMNA, true, L"Copiar columna", L"Copiar columna (3)", true},
        {OPCOMUN_COPIAR_CELDA, false, L"Copiar celda", L"Copiar celda", true},
        {OPCOMUN_PEGAR, true, L"Pegar desde el portapapeles", L"Pegar desde el portapapeles (3)", true},
        {OPCOMUN_SELECCIONAR_TODAS, true, L"Seleccionar todo", L"Seleccionar todo (3)", false},
        {OPCOMUN_CANCELAR_SELECCION, false, L"Cancelar selección", L"Cancelar selección", false},
        {OPCOMUN_CANCELAR, false, L"Cancelar", L"Cancelar", true},
    };
    for (bool en_prueba : {false, true}) {
        env_establece("ENPRUEBA", en_prueba ? "1" : nullptr);
        for (const CasoOpcion &caso : casos) {
            SCOPED_TRACE(std::to_string(caso.opcion) + (caso.con_numero ? " with count" : "") +
                         (en_prueba ? " in test mode" : ""));
            // A fresh menu per row, created after the mode was switched, keeps the new option at
            // index 0 and its caption free of the previous mode.
            ArbolMenu_t *menu = arbmenu_creaMenu("m", "m");
            teclarap_t *tecla = teclarap_crea_copiar();
            if (caso.con_numero)
                opcomun_anade_opcion_con_numero(menu, "op", caso.opcion, 3, NULL, &tecla);
            else
                opcomun_anade_opcion(menu, "op", caso.opcion, NULL, &tecla);
            // Both adding functions take the hot key over and clear the caller's pointer, so the
            // test has no key to release.
            EXPECT_EQ(tecla, nullptr);
            // An ASSERT, because the next line indexes child 0.
            ASSERT_EQ(arbmenu_numeroHijos(menu), 1u);
            const ArbolMenu_t *nodo = arbmenu_getHijoConst(menu, 0);
            EXPECT_STREQ(arbmenu_get_id(nodo), "op");
            EXPECT_EQ(toma(arbmenu_texto(nodo)), en_prueba ? caso.en_prueba : caso.normal);
            EXPECT_EQ(toma(arbmenu_textoTeclaRapida(nodo)), L"Ctrl+C");
            EXPECT_EQ(arbmenu_get_icono(nodo) != nullptr, caso.con_icono);
            arbmenu_destruye(&menu);
        }
    }
}

TEST_F(OpcomunTest, TextsFollowTheLanguage)
{
    // In this test language 8 yields the English texts. It is set before the options are added.
    msidioma_establece_idioma(8);
    ArbolMenu_t *menu = arbmenu_creaMenu("m", "m");
    opcomun_anade_opcion(menu, "buscar_en_columna", OPCOMUN_BUSCAR_EN_COLUMNA, NULL, NULL);
    opcomun_anade_opcion(menu, "pegar", OPCOMUN_PEGAR, NULL, NULL);
    EXPECT_EQ(toma(arbmenu_texto(arbmenu_getHijoConst(menu, 0))), L"Search in column...");
    EXPECT_EQ(toma(arbmenu_texto(arbmenu_getHijoConst(menu, 1))), L"Paste from the clipboard");
    arbmenu_destruye(&menu);
}

TEST_F(OpcomunTest, TheCancelOptionComesAfterAnOptionalSeparator)
{
    for (UBBOOL separador : {FALSO, CIERTO}) {
        ArbolMenu_t *menu = arbmenu_creaMenu("m", "m");
        opcomun_anade_opcion_cancelar(menu, separador);
        ubulong num = arbmenu_numeroHijos(menu);
        // The option is the last child either way: index 1 after a separator, index 0 without one.
        ASSERT_EQ(num, separador == CIERTO ? 2u : 1u);
        const ArbolMenu_t *cancelar = arbmenu_getHijoConst(menu, num - 1);
        EXPECT_STREQ(arbmenu_get_id(cancelar), "cancelar");
        EXPECT_EQ(toma(arbmenu_texto(cancelar)), L"Cancelar");
        // Cancel has no hot key, so the text is a null pointer and can be compared without toma.
        EXPECT_EQ(arbmenu_textoTeclaRapida(cancelar), nullptr);
        // Choosing it runs a receiver that changes nothing.
        ReceptorAccion_t *rc = arbmenu_receptor_accion_procesa_boton(arbmenu_getHijo(menu, num - 1));
        ASSERT_NE(rc, nullptr);
        // The receiver is handed to the caller, who releases it before the menu goes.
        rcpaccion_destruye(&rc);
        arbmenu_destruye(&menu);
    }
    EXPECT_ERROR_INTERNO(opcomun_anade_opcion_cancelar(nullptr, FALSO), "(arbolMenu) != NULL");
}

TEST_F(OpcomunTest, AnOptionNumberOutOfRangeIsAnInternalError)
{
    ArbolMenu_t *menu = arbmenu_creaMenu("m", "m");
    EXPECT_ERROR_INTERNO_CONTIENE(opcomun_anade_opcion(menu, "x", 9, NULL, NULL), "");
    // The refusal must leave the menu untouched, with no half-built child.
    EXPECT_EQ(arbmenu_numeroHijos(menu), 0u);
    arbmenu_destruye(&menu);
}

} // namespace
