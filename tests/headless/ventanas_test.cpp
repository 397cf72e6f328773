// The native windows the headless kind tables keep: their state from crea to
// cierra, parent attachments, the mouse capture, and the reset.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_ventanas.h>
#include <vestrol/compimpl.h>
#include <vestrol/vestrol.h>

#include <functional>
#include <string>

namespace {

using VentanasTest = VstTestToolkit;

headless_ventana_t estado(const Componente_t *comp)
{
    headless_ventana_t ventana = {nullptr, 9, 9, 9};
    EXPECT_EQ(headless_ventana_estado(comp, &ventana), CIERTO) << comp_idUnico(comp);
    return ventana;
}

// A new window takes the record's own flags, whatever they are.
TEST_F(VentanasTest, NewWindowStartsWithTheRecordsFlagsAndNoParent)
{
    struct Caso {
        UBBOOL visible, activo, marcado;
    } casos[] = {{CIERTO, CIERTO, FALSO}, {FALSO, CIERTO, CIERTO}, {CIERTO, FALSO, FALSO}, {FALSO, FALSO, CIERTO}};
    for (const Caso &caso : casos) {
        Componente_t *comp = vsttest::crea_componente(IT_CHECK, "c");
        comp->visible = caso.visible;
        comp->activo = caso.activo;
        comp->marcado = caso.marcado;
        EXPECT_EQ(headless_ventana_estado(comp, nullptr), FALSO);
        comp->impl->crea(comp);
        headless_ventana_t ventana = estado(comp);
        EXPECT_EQ(ventana.padre, nullptr);
        EXPECT_EQ(ventana.visible, caso.visible);
        EXPECT_EQ(ventana.activa, caso.activo);
        EXPECT_EQ(ventana.marcada, caso.marcado);
        comp->impl->cierra(comp);
        EXPECT_EQ(headless_ventana_estado(comp, nullptr), FALSO);
        comp_destruye(&comp);
    }
}

// Each state slot changes the window's state and is journaled all the same;
// for a component without a window it is journaled only.
TEST_F(VentanasTest, StateSlotsChangeTheWindowAndAreJournaled)
{
    struct Caso {
        const char *funcion;
        void (*llamada)(Componente_t *comp, UBBOOL valor);
        UBBOOL headless_ventana_t::*campo;
    } casos[] = {
        {"setVisible", [](Componente_t *c, UBBOOL v) { c->impl->setVisible(c, v); }, &headless_ventana_t::visible},
        {"setActivo", [](Componente_t *c, UBBOOL v) { c->impl->setActivo(c, v); }, &headless_ventana_t::activa},
        {"setMarcado", [](Componente_t *c, UBBOOL v) { c->impl->setMarcado(c, v); }, &headless_ventana_t::marcada},
    };
    Componente_t *comp = vsttest::crea_componente(IT_CHECK, "c");
    Componente_t *sinVentana = vsttest::crea_componente(IT_CHECK, "s");
    comp->impl->crea(comp);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        for (UBBOOL valor : {FALSO, CIERTO, FALSO}) {
            headless_diario_limpia();
            caso.llamada(comp, valor);
            caso.llamada(sinVentana, valor);
            EXPECT_EQ(estado(comp).*caso.campo, valor);
            EXPECT_EQ(headless_diario_cuenta(caso.funcion), 2u);
            EXPECT_STREQ(headless_diario_ultimo_componente(caso.funcion), "CheckBox_s");
        }
        EXPECT_EQ(headless_ventana_estado(sinVentana, nullptr), FALSO);
    }
    comp->impl->cierra(comp);
    comp_destruye(&sinVentana);
    comp_destruye(&comp);
}

// A window is attached only to a window, and keeps the last one; a new window
// of the same component starts unattached again.
TEST_F(VentanasTest, AttachmentsJoinWindowsOnly)
{
    Componente_t *a = vsttest::crea_componente(IT_PANEL, "a");
    Componente_t *b = vsttest::crea_componente(IT_PANEL, "b");
    Componente_t *hijo = vsttest::crea_componente(IT_BOTON, "h");
    const compimpl_t *impl = a->impl;

    impl->anadeHijo(a, hijo);
    EXPECT_EQ(headless_ventana_estado(hijo, nullptr), FALSO);
    hijo->impl->crea(hijo);
    impl->anadeHijo(a, hijo);
    EXPECT_EQ(estado(hijo).padre, nullptr) << "a has no window";
    impl->crea(a);
    impl->crea(b);
    impl->anadeHijo(a, hijo);
    EXPECT_EQ(estado(hijo).padre, a);
    impl->anadeHijo(b, hijo);
    EXPECT_EQ(estado(hijo).padre, b);
    EXPECT_EQ(headless_diario_cuenta("anadeHijo"), 4u);

    hijo->impl->cierra(hijo);
    hijo->impl->crea(hijo);
    EXPECT_EQ(estado(hijo).padre, nullptr);

    for (Componente_t *c : {hijo, a, b})
        c->impl->cierra(c);
    comp_destruye(&hijo);
    comp_destruye(&a);
    comp_destruye(&b);
}

// One window at most holds the capture: taken by the flag, moved by another
// window's capture, ended by the flag clear or by closing the holder.
TEST_F(VentanasTest, MouseCaptureBelongsToOneWindow)
{
    Componente_t *a = vsttest::crea_componente(IT_AREADIB, "a");
    Componente_t *b = vsttest::crea_componente(IT_AREADIB, "b");
    Componente_t *sinVentana = vsttest::crea_componente(IT_AREADIB, "s");
    const compimpl_t *impl = a->impl;
    impl->crea(a);
    impl->crea(b);

    struct Paso {
        const char *que;
        std::function<void()> paso;
        Componente_t *captura;
        ubulong valor;
    } pasos[] = {
        {"nobody at first", [] {}, nullptr, 0},
        {"a takes it", [&] { impl->capturaRaton(a, 1, 12); }, a, 12},
        {"a component without window takes nothing", [&] { impl->capturaRaton(sinVentana, 1, 3); }, a, 12},
        {"b takes it from a", [&] { impl->capturaRaton(b, 1, 13); }, b, 13},
        {"the flag clear ends it", [&] { impl->capturaRaton(b, 0, 13); }, nullptr, 0},
        {"a again", [&] { impl->capturaRaton(a, 1, 3); }, a, 3},
        {"closing b leaves a's", [&] { impl->cierra(b); }, a, 3},
        {"closing a ends it", [&] { impl->cierra(a); }, nullptr, 0},
        {"a new window of a does not have it", [&] { impl->crea(a); }, nullptr, 0},
    };
    for (const Paso &paso : pasos) {
        paso.paso();
        ubulong valor = 99;
        EXPECT_EQ(headless_ventana_con_captura(&valor), paso.captura) << paso.que;
        EXPECT_EQ(valor, paso.valor) << paso.que;
    }
    EXPECT_EQ(headless_diario_cuenta("capturaRaton"), 5u);

    impl->cierra(a);
    comp_destruye(&sinVentana);
    comp_destruye(&b);
    comp_destruye(&a);
}

// The reset forgets the windows with their state and the capture.
TEST_F(VentanasTest, ResetForgetsEveryWindowState)
{
    Componente_t *comp = vsttest::crea_componente(IT_AREADIB, "a");
    comp->impl->crea(comp);
    comp->impl->setVisible(comp, FALSO);
    comp->impl->capturaRaton(comp, 1, 12);

    headless_reinicia();
    EXPECT_EQ(headless_ventana_estado(comp, nullptr), FALSO);
    EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);

    comp->impl->crea(comp);
    EXPECT_EQ(estado(comp).visible, CIERTO);
    EXPECT_EQ(headless_ventana_con_captura(nullptr), nullptr);
    comp->impl->cierra(comp);
    comp_destruye(&comp);
}

} // namespace
