// Toolbars and toolbar buttons made by hand: their records, what reaches the
// native table with and without the toolbar's window, clicks, drop-down
// buttons, the references kept on trees and nodes, ribbon button panels and
// the button's look.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_menu.h>
#include <headless/headless_toolbar.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtvent.h>
#include <vestrol/rcpvent.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/wncsscomp.h>

#include <companions/msidioma.h>
#include <companions/ubassert.h>
#include <companions/ubixstr.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lineas = std::vector<std::string>;

// Shared by the receivers of this file and emptied in SetUp, so a test sees just the notes made
// since it began.
Lineas &hechos()
{
    static Lineas h;
    return h;
}

// A receiver that notes its name and the component it fired with.
struct DatoReceptor {
    char nombre[32];
};

// Notes "name@component", which lets a test tell where the event came from: a button's click
// carries the button, as in "antes@ToolBarBoton_antes", while an option chosen in a drop-down
// carries the dialog, as in "pegar@Dialogo_dlg".
void i_anota(EventoAccion_t *evt, void *dato)
{
    hechos().push_back(std::string(static_cast<DatoReceptor *>(dato)->nombre) + "@" +
                       comp_idUnico(evtaccion_getComponente(evt)));
}

// The data block passes to the receiver, which passes in turn to the button or node it is given
// to. The empty default name serves tests that never fire it.
ReceptorAccion_t *receptor(const char *nombre = "")
{
    DatoReceptor *d = static_cast<DatoReceptor *>(ubixspy_nousar_malloc(sizeof(DatoReceptor)));
    snprintf(d->nombre, sizeof(d->nombre), "%s", nombre);
    return rcpaccion_creaConDato(i_anota, d);
}

// Runs f and gives the text of the internal check that stopped it. A check without text gives "",
// which stays distinct from "(no error)". Exceptions of other types are not caught and fail the
// test.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no error)";
}

// The journal's entries of one function, "component: args".
Lineas entradas(const char *funcion)
{
    // A null component or null arguments become empty text, so an entry without a component reads
    // ": 100, 62". Entries keep the journal's order and go back to its last clearing.
    Lineas res;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *f = nullptr, *id = nullptr, *args = nullptr;
        headless_diario_entrada(i, &f, &id, &args);
        if (strcmp(f, funcion) == 0)
            res.push_back(std::string(id != nullptr ? id : "") + ": " + (args != nullptr ? args : ""));
    }
    return res;
}

// The id is also the receiver's name, so choosing option "pegar" notes "pegar@" and the component.
ArbolMenu_t *opcion(const char *id, const wchar_t *texto, const wchar_t *tooltip = nullptr,
                    UBBOOL interruptor = FALSO)
{
    return arbmenu_creaOpcionConVisibilidad_u(id, texto, receptor(id), nullptr, nullptr, nullptr, tooltip,
                                              interruptor, nullptr, nullptr);
}

// Tests that put their toolbar in a dialog leave the release to TearDown. Those that never build
// one must destroy the toolbar's component themselves.
class ToolbarTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
    }
    void TearDown() override
    {
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        VstTestToolkit::TearDown();
    }
    // Builds and releases a dialog with a toolbar once, so that the kind tables
    // the toolkit keeps from then on do not count in a balance of blocks.
    void calienta()
    {
        // The dialog is destroyed before returning, so dialogo_ is null again and the test can
        // build its own. Call this before taking the count of live blocks.
        Componente_t *barra = toolbar_crea("calor");
        toolbar_anadeBoton(barra, tbboton_crea("calor", nullptr));
        en_dialogo(barra);
        dialogo_destruye(&dialogo_);
    }
    // A dialog holding the toolbar in its panel, its windows built.
    void en_dialogo(Componente_t *barra)
    {
        // Takes any component, not just a toolbar: the ribbon tests pass a whole panel. From here
        // on the dialog owns it. The ASSERT at the end leaves only this helper, so the calling
        // test carries on even when it fails.
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        Panel_t *panel = panel_crea("p");
        panel_anade(panel, barra);
        dialogo_setPanel(dialogo_, panel);
        dialogo_construir_oculto_sin_redisponer(dialogo_);
        ASSERT_EQ(barra->creado, CIERTO);
    }
    Dialogo_t *dialogo_ = nullptr;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(ToolbarTest, HandMadeToolbarsTakeTheirFlags)
{
    // Each case pairs a way of creating the toolbar with the palette in force at that moment.
    // Palette 7 draws gradients and 0 does not, so the same toolbar_crea call gives a different
    // fondo_degradado in the first two cases.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        ubulong paleta;
        UBBOOL con_texto, estilo1, estilo2, derecha, degradado;
    } casos[] = {
        {"plain, no gradients", [] { return toolbar_crea("t"); }, 0, FALSO, CIERTO, FALSO, FALSO, FALSO},
        {"plain, gradients", [] { return toolbar_crea("t"); }, 7, FALSO, CIERTO, FALSO, FALSO, CIERTO},
        {"flags given", [] { return toolbar_creaEx("t", CIERTO, FALSO, CIERTO); }, 0, CIERTO, FALSO, CIERTO, FALSO,
         FALSO},
        {"text at the right", [] { return toolbar_creaBotonesConTextoDerecha("t", CIERTO); }, 7, CIERTO, CIERTO,
         CIERTO, CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The palette has to be set before the toolbar is created, because the gradient flag is
        // settled then. The earlier value is kept so that it can be put back at the end of each
        // case.
        ubulong anterior = pnpaleta_apila_tipo_paleta(c.paleta);
        Componente_t *comp = toolbar_crea("t");
        comp_destruye(&comp);
        comp = c.crea();
        ToolBar_t *t = toolbar_getToolbar(comp);
        EXPECT_EQ(t->comp, comp);
        EXPECT_STREQ(comp_getTexto_u(comp), L"");
        EXPECT_EQ(t->con_aspecto_ribbon, FALSO);
        EXPECT_EQ(t->estilo, 65535u);
        EXPECT_EQ(t->indicador_tooltip, FALSO);
        EXPECT_EQ(t->con_texto, c.con_texto);
        EXPECT_EQ(t->estilo1, c.estilo1);
        EXPECT_EQ(t->estilo2, c.estilo2);
        EXPECT_EQ(t->texto_a_la_derecha, c.derecha);
        EXPECT_EQ(t->vertical, FALSO);
        EXPECT_EQ(t->fondo_degradado, c.degradado);
        // Asking for a gradient is not enough to get one: under palette 0 the flag stays FALSO
        // even after this call.
        toolbar_setFondoDegradado(comp, CIERTO);
        EXPECT_EQ(t->fondo_degradado, c.paleta == 7 ? CIERTO : FALSO) << "a gradient only when the palette draws them";
        toolbar_setVertical(comp, CIERTO);
        EXPECT_EQ(t->vertical, CIERTO);
        pnpaleta_repon_tipo_paleta(anterior);
        comp_destruye(&comp);
    }
}

TEST_F(ToolbarTest, ButtonsKeepTheirOrderAndFields)
{
    // The three children cover an icon without text, a separator, and a toggle with text and
    // tooltip. A separator is a button record too, so it counts in the indexes: b is at 2, not 1.
    Componente_t *barra = toolbar_crea("barra");
    Componente_t *a = tbboton_crea("a", imagen_creaPredefinida(0, 16, 16));
    Componente_t *b = tbboton_creaEx_u("b", nullptr, L"Bé", L"Ayuda de b", receptor(), CIERTO);
    toolbar_anadeBoton(barra, a);
    toolbar_anadeSeparador(barra);
    toolbar_anadeBoton(barra, b);
    ToolBar_t *t = toolbar_getToolbar(barra);
    ASSERT_EQ(comp_getNumHijos(barra), 3u);
    // A missing text reads back as an empty string, while a missing tooltip stays null. The two
    // are therefore compared in different ways below.
    struct Esperado {
        const char *id;
        UBBOOL separador, interruptor;
        bool icono;
        const wchar_t *texto, *tooltip;
    } esperados[] = {
        {"ToolBarBoton_a", FALSO, FALSO, true, L"", nullptr},
        {"ToolBarBoton_sep", CIERTO, FALSO, false, L"", nullptr},
        {"ToolBarBoton_b", FALSO, CIERTO, false, L"Bé", L"Ayuda de b"},
    };
    for (ubulong i = 0; i < 3; i++) {
        const Esperado &e = esperados[i];
        SCOPED_TRACE(e.id);
        TbBoton_t *boton = toolbar_getBoton(t, i);
        // Index and button must lead to each other, and the button must know its toolbar. Adding a
        // button sets up all of these links.
        EXPECT_EQ(toolbar_getIndiceBoton(t, boton), i);
        EXPECT_EQ(tbboton_getToolBar(boton), t);
        Componente_t *comp = tbboton_getComp(boton);
        EXPECT_STREQ(comp_idUnico(comp), e.id);
        EXPECT_EQ(boton->aspecto, 12u);
        EXPECT_EQ(boton->separador, e.separador);
        EXPECT_EQ(boton->interruptor, e.interruptor);
        EXPECT_EQ(comp_esInterruptor(comp), e.interruptor);
        EXPECT_EQ(boton->desplegable, FALSO);
        EXPECT_EQ(boton->arbmenu_a_desplegar, nullptr);
        EXPECT_EQ(boton->css->usar_tamano_exacto_del_icono, CIERTO) << "hand-made buttons use the icon's size";
        EXPECT_EQ(comp->icono != nullptr, e.icono);
        EXPECT_STREQ(comp_getTexto_u(comp), e.texto);
        if (e.tooltip == nullptr)
            EXPECT_EQ(comp->tooltip, nullptr);
        else
            EXPECT_STREQ(comp->tooltip, e.tooltip);
    }
    comp_destruye(&barra);
}

TEST_F(ToolbarTest, MisusesAreRefused)
{
    Componente_t *barra = toolbar_crea("barra");
    // With a single button, index 1 is the first one out of range. It is created as a toggle so
    // that the last part of the test can press it.
    toolbar_anadeBoton(barra, tbboton_creaEx("a", nullptr, "A", nullptr, nullptr, CIERTO));
    ToolBar_t *t = toolbar_getToolbar(barra);
    // A static text is neither a toolbar nor a button, so this one component serves every wrong
    // type case.
    Componente_t *otro = vsttest::crea_componente(IT_STTEXT, "texto");
    // The expected strings are the literal conditions of the toolkit's checks. Rewording a
    // condition there, even without changing its meaning, calls for the same change here.
    struct Caso {
        const char *nombre;
        std::function<void()> f;
        const char *expresion;
    } casos[] = {
        {"pressed past the last", [&] { tbboton_estaPulsado(t, 1); }, "indice < comp_getNumHijos(toolbar->comp)"},
        {"set pressed past the last", [&] { tbboton_setPulsado(t, 7, CIERTO); },
         "indice < comp_getNumHijos(toolbar->comp)"},
        {"enabled past the last", [&] { tbboton_setActivo(t, 1, FALSO); }, "indice < comp_getNumHijos(toolbar->comp)"},
        {"no toolbar", [&] { tbboton_estaPulsado(nullptr, 0); }, "(toolbar) != NULL"},
        {"not a toolbar", [&] { toolbar_getToolbar(otro); }, "comp->tipo == IT_TOOLBAR"},
        {"not a button", [&] { tbboton_getBoton(otro); }, "comp->tipo == IT_TBBOTON"},
        {"adding to a non-toolbar", [&] { toolbar_anadeBoton(otro, otro); }, "toolbar->tipo == IT_TOOLBAR"},
        {"adding a non-button", [&] { toolbar_anadeBoton(barra, otro); }, "boton->tipo == IT_TBBOTON"},
        {"drop-down without tree", [&] { tbboton_creaDesplegable("d", nullptr, L"", L"", nullptr); },
         "(arbmenuADesplegar) != NULL"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(expresion_de(c.f), c.expresion) << c.nombre;

    // In range, the index reaches the button.
    tbboton_setPulsado(t, 0, CIERTO);
    EXPECT_EQ(tbboton_estaPulsado(t, 0), CIERTO);
    tbboton_setActivo(t, 0, FALSO);
    EXPECT_EQ(comp_estaActivo(comp_getHijo(barra, 0)), FALSO);
    // The toolbar refused this component, so it never changed hands and has to be released
    // separately.
    comp_destruye(&otro);
    comp_destruye(&barra);
}

// ---------------------------------------------------------------------------
// The native table and clicks

TEST_F(ToolbarTest, TheNativeTableHearsOfButtonsOnlyOnceTheWindowExists)
{
    Componente_t *barra = toolbar_crea("barra");
    toolbar_anadeBoton(barra, tbboton_creaEx("antes", nullptr, "Antes", nullptr, receptor("antes"), FALSO));
    // Before the window exists the button is kept only as a child component. The journal shows no
    // call to the native table.
    EXPECT_EQ(headless_diario_cuenta("toolbar_anadeBoton"), 0u);

    // Without a window a click does nothing.
    headless_toolbar_pulsa(comp_getHijo(barra, 0));
    EXPECT_TRUE(hechos().empty());

    // Clearing here makes the entries that follow belong to the building of the window alone.
    headless_diario_limpia();
    en_dialogo(barra);
    // The 1 is the number of buttons the window starts with. "antes" comes in through this count
    // and not through an entry of its own, whereas "despues", added later, gets one.
    EXPECT_EQ(entradas("toolbar_creada"), (Lineas{"ToolBar_barra: 1"})) << "the window finds the button added before";
    toolbar_anadeBoton(barra, tbboton_creaEx("despues", nullptr, "Después", nullptr, receptor("despues"), CIERTO));
    EXPECT_EQ(entradas("toolbar_anadeBoton"), (Lineas{"ToolBar_barra: \"ToolBarBoton_despues\""}));

    // With the window a click fires the action; a toggle changes its mark first.
    Componente_t *interruptor = comp_getHijo(barra, 1);
    headless_toolbar_pulsa(comp_getHijo(barra, 0));
    headless_toolbar_pulsa(interruptor);
    EXPECT_EQ(hechos(), (Lineas{"antes@ToolBarBoton_antes", "despues@ToolBarBoton_despues"}));
    EXPECT_EQ(comp_estaMarcado(interruptor), CIERTO);
    // A second click takes the mark off again, so the mark follows the clicks and is not merely
    // set by the first.
    headless_toolbar_pulsa(interruptor);
    EXPECT_EQ(comp_estaMarcado(interruptor), FALSO);
}

// ---------------------------------------------------------------------------
// Drop-down buttons

TEST_F(ToolbarTest, ADropDownOpensItsTreeUnderTheButtonAndIsUnmarkedAfterwards)
{
    // The tree is passed to the button without giving it up: the test keeps its pointer and the
    // button adds a hold. That is why the test can still count references at the end.
    ArbolMenu_t *arbol = arbmenu_creaMenu("arbol", "Arbol");
    arbmenu_anade(arbol, opcion("copiar", L"&Copiar"));
    arbmenu_anade(arbol, opcion("pegar", L"&Pegar"));
    Componente_t *barra = toolbar_crea("barra");
    Componente_t *boton = tbboton_creaDesplegable("desp", nullptr, L"Editar", L"Edición", arbol);
    TbBoton_t *tb = tbboton_getBoton(boton);
    EXPECT_EQ(tb->desplegable, CIERTO);
    EXPECT_EQ(tb->arbmenu_a_desplegar, arbol);
    // A drop-down is a toggle so that it can stay marked while its menu is open. The loop below
    // checks that the mark is gone afterwards.
    EXPECT_EQ(comp_esInterruptor(boton), CIERTO);
    toolbar_anadeBoton(barra, boton);
    en_dialogo(barra);

    struct Caso {
        const char *nombre;
        // The choice is given by the visible text without the ampersand: "Pegar" picks the option
        // created as "&Pegar". Null stands for closing the menu with nothing chosen.
        const wchar_t *eleccion;
        Lineas fired;
    } casos[] = {
        {"an option chosen", L"Pegar", {"pegar@Dialogo_dlg"}},
        {"nothing chosen", nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        hechos().clear();
        // The menu must open at the button's lower left corner. With x 100, y 40, width 32 and
        // height 22 that is 100 and 40 + 22 = 62.
        headless_toolbar_establece_rectangulo(boton, 100, 40, 32, 22);
        // The choice has to be queued before the click, since the menu opens, takes its answer and
        // closes inside headless_toolbar_pulsa.
        if (c.eleccion != nullptr)
            headless_menu_contextual_encola_eleccion(c.eleccion);
        headless_diario_limpia();
        headless_toolbar_pulsa(boton);
        EXPECT_EQ(entradas("mnucontex_lanza"), (Lineas{": 100, 62"})) << "at x and y + height";
        Lineas crea = entradas("mnucontex_crea");
        // Stops the test unless there is exactly one entry, as crea[0] is read next. The journal
        // is cleared in each round, so entries of the previous case do not count.
        ASSERT_EQ(crea.size(), 1u);
        EXPECT_NE(crea[0].find("1"), std::string::npos) << "a drop-down menu: " << crea[0];
        EXPECT_EQ(hechos(), c.fired);
        EXPECT_EQ(comp_estaMarcado(boton), FALSO) << "unmarked once the menu closed";
    }
    // The tree is held by the button: releasing it now leaves the button sound.
    EXPECT_EQ(arbmenu_get_numReferencias(arbol), 1u);
    // A tree that is still held is not freed and the caller's pointer is not nulled. The last hold
    // goes when TearDown destroys the dialog and, with it, the button.
    arbmenu_destruye(&arbol);
    EXPECT_NE(arbol, nullptr) << "held by the button";
}

TEST_F(ToolbarTest, TreesAndDropDownsMayBeReleasedInEitherOrder)
{
    struct Caso {
        const char *nombre;
        bool arbol_primero;
    } casos[] = {{"the tree first", true}, {"the toolbar first", false}};
    // Must run before the first count. Otherwise the tables made on first use would look like
    // blocks left behind by the first case.
    calienta();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        size_t antes = ubixspy_bloques_vivos();
        ArbolMenu_t *arbol = arbmenu_creaMenu("arbol", "Arbol");
        // This submenu has two holders, its parent and the button. Each order of release drops one
        // of them first and checks that the other still keeps it whole.
        ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
        arbmenu_anade(sub, opcion("x", L"X"));
        arbmenu_anade(arbol, sub);
        Componente_t *barra = toolbar_crea("barra");
        toolbar_anadeBoton(barra, tbboton_creaDesplegable("d", nullptr, L"D", nullptr, sub));
        if (c.arbol_primero) {
            // The root is freed and its pointer nulled, but the submenu stays because of the
            // button's hold. Destroying the toolbar then releases it.
            arbmenu_destruye(&arbol);
            EXPECT_EQ(arbol, nullptr);
            TbBoton_t *tb = toolbar_getBoton(toolbar_getToolbar(barra), 0);
            EXPECT_EQ(arbmenu_numeroHijos(tb->arbmenu_a_desplegar), 1u) << "the submenu the button holds is whole";
            comp_destruye(&barra);
        } else {
            comp_destruye(&barra);
            EXPECT_EQ(arbmenu_get_numReferencias(sub), 1u) << "only the parent's hold is left";
            arbmenu_destruye(&arbol);
        }
        // Checked in each round, so a block lost in either order is reported under that case's
        // name.
        EXPECT_EQ(ubixspy_bloques_vivos(), antes);
    }
}


// The option chosen in a drop-down may destroy the toolbar and the dialog:
// the button's hold on the tree goes with it and nothing is reached after.
Dialogo_t **g_a_destruir = nullptr;

// Destroys through a pointer to the fixture's own member, so dialogo_ becomes null and TearDown
// does not release it twice. The note is made first, while the dialog still exists.
void i_destruye_dialogo(EventoAccion_t *, void *)
{
    hechos().push_back("destruye");
    dialogo_destruye(g_a_destruir);
}

TEST_F(ToolbarTest, AnOptionThatDestroysTheDropDownsDialogLeavesTheLaunchSound)
{
    ArbolMenu_t *arbol = arbmenu_creaMenu("arbol", "Arbol");
    arbmenu_anade(arbol, arbmenu_creaOpcionConVisibilidad_u("cerrar", L"Cerrar",
                                                            rcpaccion_creaConDato(i_destruye_dialogo, nullptr),
                                                            nullptr, nullptr, nullptr, nullptr, FALSO, nullptr,
                                                            nullptr));
    Componente_t *barra = toolbar_crea("barra");
    Componente_t *boton = tbboton_creaDesplegable("desp", nullptr, L"Más", nullptr, arbol);
    toolbar_anadeBoton(barra, boton);
    arbmenu_destruye(&arbol); // only the button holds the tree now
    ASSERT_NE(arbol, nullptr);
    en_dialogo(barra);
    // Must be set before the click, because the receiver runs during it.
    g_a_destruir = &dialogo_;
    headless_menu_contextual_encola_eleccion(L"Cerrar");
    // Inside this one call the menu opens, the option runs, and the dialog goes along with the
    // toolbar, the button and the tree. The launch must then return without touching the button,
    // not even to take off its mark.
    headless_toolbar_pulsa(boton);
    EXPECT_EQ(hechos(), (Lineas{"destruye"}));
    EXPECT_EQ(dialogo_, nullptr);
    // The fixture's member ceases to exist after the test, so the global pointer must not go on
    // pointing at it.
    g_a_destruir = nullptr;
}

// ---------------------------------------------------------------------------
// Hand-made helpers

TEST_F(ToolbarTest, OneButtonPanelsHoldAToolbarWithTheButton)
{
    // Filled in by the call below. It points to the button inside the panel, which owns it, so
    // destroying the panel's component releases both.
    Componente_t *boton = nullptr;
    Panel_t *panel = toolbar_creaUnSoloBotonEx("uno", nullptr, "Uno", "Uno solo", &boton, receptor(), CIERTO, CIERTO);
    Componente_t *pcomp = panel_getComp(panel);
    EXPECT_STREQ(comp_idUnico(pcomp), "Panel_uno");
    ASSERT_EQ(comp_getNumHijos(pcomp), 1u);
    ToolBar_t *t = toolbar_getToolbar(comp_getHijo(pcomp, 0));
    EXPECT_EQ(t->con_texto, CIERTO);
    EXPECT_EQ(t->estilo1, CIERTO);
    EXPECT_EQ(t->estilo2, CIERTO);
    EXPECT_EQ(t->texto_a_la_derecha, CIERTO);
    EXPECT_EQ(toolbar_getBoton(t, 0)->comp, boton);
    EXPECT_EQ(comp_esInterruptor(boton), CIERTO);
    EXPECT_STREQ(boton->tooltip, L"Uno solo");
    comp_destruye(&pcomp);

    Panel_t *destino = panel_crea("destino");
    Componente_t *suelto = tbboton_crea("suelto", nullptr);
    // The button is wrapped in a toolbar of its own, inside an auxiliary panel that goes into
    // destino. Three levels therefore have to be walked to find it again.
    toolbar_anadeBotonDeBarraAPanel(destino, &suelto, CIERTO, FALSO, CIERTO, FALSO, FALSO);
    Componente_t *aux = comp_getHijo(panel_getComp(destino), 0);
    EXPECT_STREQ(comp_idUnico(aux), "Panel_panel_aux");
    Componente_t *unica = comp_getHijo(aux, 0);
    EXPECT_STREQ(comp_idUnico(unica), "ToolBar_toolbar_unica");
    // The toolbar holds the button and a separator after it. The pointer passed by address still
    // leads to the button, as the next check shows.
    ASSERT_EQ(comp_getNumHijos(unica), 2u);
    EXPECT_EQ(comp_getHijo(unica, 0), suelto);
    EXPECT_EQ(tbboton_getBoton(comp_getHijo(unica, 1))->separador, CIERTO);
    Componente_t *dcomp = panel_getComp(destino);
    comp_destruye(&dcomp);
}

TEST_F(ToolbarTest, StyleSettersReachTheButtonsStyleRecord)
{
    // The style record belongs to the button itself, so the setters work without a toolbar or a
    // window.
    Componente_t *comp = tbboton_crea("b", nullptr);
    TbBoton_t *b = tbboton_getBoton(comp);
    tbboton_set_ancho_maximo_pixels_texto(b, 80);
    // The four colours are all different, so a setter that wrote to its neighbour's field would be
    // noticed.
    tbboton_set_color_rgb_fondo_normal(b, 0x010203);
    tbboton_set_color_rgb_fondo_pulsado(b, 0x040506);
    tbboton_set_color_rgb_texto_normal(b, 0x070809);
    tbboton_set_color_rgb_texto_pulsado(b, 0x0A0B0C);
    tbboton_set_con_borde(b, 1, 2);
    tbboton_set_padding_lateral(b, 5);
    tbboton_set_round_radius(b, 3);
    tbboton_set_tipo_letra(b, 1);
    // Setting a maximum width also turns on the flag that says there is one. The border setter
    // does the same with its own flag.
    EXPECT_EQ(b->css->ancho_maximo_definido, CIERTO);
    EXPECT_EQ(b->css->ancho_maximo_pixels_texto, 80u);
    EXPECT_EQ(b->css->color_rgb_fondo_normal, 0x010203u);
    EXPECT_EQ(b->css->color_rgb_fondo_pulsado, 0x040506u);
    EXPECT_EQ(b->css->color_rgb_texto_normal, 0x070809u);
    EXPECT_EQ(b->css->color_rgb_texto_pulsado, 0x0A0B0Cu);
    EXPECT_EQ(b->css->con_borde_definido, CIERTO);
    EXPECT_EQ(b->css->con_borde_2, 2);
    EXPECT_EQ(b->css->padding_lateral, 5);
    EXPECT_EQ(b->css->round_radius, 3);
    EXPECT_EQ(b->css->tipo_letra, 1u);

    wncsscomp_t *otro = wncsscomp_crea_inicial();
    wncsscomp_set_round_radius(otro, 9);
    // The record passes to the button and the caller's pointer is nulled, so the test must not
    // destroy it. The radius goes from the 3 set above to 9.
    tbboton_set_css_extra_boton(b, &otro);
    EXPECT_EQ(otro, nullptr) << "taken over";
    EXPECT_EQ(b->css->round_radius, 9);
    comp_destruye(&comp);
}

// ---------------------------------------------------------------------------
// Ribbon button panels

// The toolbar of a ribbon panel: outer panel, then the inner one unless the
// toolbar stands directly in the outer one.
ToolBar_t *barra_de(Panel_t *panel)
{
    Componente_t *c = comp_getHijo(panel_getComp(panel), 0);
    // A type test is enough to tell the two layouts apart: if the first child is not a toolbar, it
    // is the inner panel and the toolbar is its first child.
    if (c->tipo != IT_TOOLBAR)
        c = comp_getHijo(c, 0);
    return toolbar_getToolbar(c);
}

TEST_F(ToolbarTest, TheTooltipIndicatorOfARibbonPanelTellsWhetherTheTooltipSaysMore)
{
    // The ampersand is dropped before comparing, so "&Abrir" and "Abrir" count as equal and no
    // indicator is shown. The comparison is case sensitive, and a missing text differs from
    // whatever the tooltip says. Aspect 44 shows no indicator, even with the same texts as a case
    // that has one elsewhere.
    struct Caso {
        const char *nombre;
        const wchar_t *texto, *tooltip;
        ubulong aspecto;
        UBBOOL indicador;
    } casos[] = {
        {"tooltip differs", L"&Abrir", L"Abre un fichero", 1, CIERTO},
        {"tooltip equals the text without &", L"&Abrir", L"Abrir", 1, FALSO},
        {"tooltip differs only by case", L"Abrir", L"abrir", 1, CIERTO},
        {"no tooltip", L"Abrir", nullptr, 1, FALSO},
        {"no text", L"", L"Abre", 1, CIERTO},
        {"aspect 44", L"Abrir", L"Abre un fichero", 44, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArbolMenu_t *nodo = opcion("abrir", c.texto, c.tooltip, CIERTO);
        TbBoton_t *boton = nullptr;
        // The fourth argument makes the panel the owner of the node, which is why the test never
        // destroys the node itself. The button comes back through the last one.
        Panel_t *panel = toolbar_panel_arbmenu_aspecto_ribbon(nodo, c.aspecto, 3, CIERTO, &boton);
        ToolBar_t *t = barra_de(panel);
        EXPECT_EQ(t->indicador_tooltip, c.indicador);
        EXPECT_EQ(t->con_aspecto_ribbon, CIERTO);
        // Ribbon toolbars have style 0, where those made by hand have 65535. Likewise their
        // buttons do not use the icon's exact size, as checked below.
        EXPECT_EQ(t->estilo, 0u);
        EXPECT_EQ(arbmenu_get_con_aspecto_ribbon(nodo), CIERTO);
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->aspecto, c.aspecto);
        EXPECT_EQ(comp_esInterruptor(boton->comp), CIERTO) << "a toggle like its node";
        EXPECT_EQ(boton->css->usar_tamano_exacto_del_icono, FALSO);
        Componente_t *pcomp = panel_getComp(panel);
        comp_destruye(&pcomp); // releases the node with itself
    }
}

TEST_F(ToolbarTest, RibbonPanelsReleaseTheirNodesWithThemselves)
{
    calienta();
    size_t antes = ubixspy_bloques_vivos();
    TbBoton_t *boton = nullptr;
    // Here the node is made inside the call from the id, text and receiver given. The test never
    // sees it and can only tell that it was released by counting blocks.
    Panel_t *panel = toolbar_panel_boton_aspecto_ribbon("cerrar", L"Cerrar", receptor("cerrar"), nullptr, nullptr,
                                                        L"Cierra", CIERTO, 5, 0, &boton);
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(comp_esInterruptor(boton->comp), CIERTO);
    EXPECT_STREQ(boton->comp->tooltip, L"Cierra");
    // The panel goes into a dialog because a click does nothing without a window. Destroying that
    // dialog then has to release panel, button and node together.
    en_dialogo(panel_getComp(panel));
    headless_toolbar_pulsa(boton->comp);
    EXPECT_EQ(hechos(), (Lineas{"cerrar@ToolBarBoton_cerrar"})) << "the button fires its node";
    dialogo_destruye(&dialogo_);
    EXPECT_EQ(ubixspy_bloques_vivos(), antes) << "the node went with the panel";

    ArbolMenu_t *separador = nullptr;
    // The separator's node is handed back so that it can be inspected, but it still belongs to the
    // panel and goes with it. The last count of blocks checks this.
    Panel_t *psep = toolbar_panel_separador_grupos_para_sistema_ribbon(CIERTO, 5, 3, &separador);
    ASSERT_NE(separador, nullptr);
    EXPECT_EQ(arbmenu_get_aspecto_separador_ribbon(separador), 3u);
    ToolBar_t *t = barra_de(psep);
    EXPECT_EQ(comp_getPadre(t->comp), panel_getComp(psep)) << "no inner panel";
    TbBoton_t *b = toolbar_getBoton(t, 0);
    EXPECT_EQ(b->separador, CIERTO);
    EXPECT_EQ(b->aspecto_separador, 3u);
    EXPECT_EQ(b->sin_panel_interior, CIERTO);
    Componente_t *pcomp = panel_getComp(psep);
    comp_destruye(&pcomp);
    // Compared with the same count as before, so both panels together must leave nothing behind.
    EXPECT_EQ(ubixspy_bloques_vivos(), antes);
}

TEST_F(ToolbarTest, ARibbonPanelLeftWithoutReleaseKeepsTheCallersNode)
{
    ArbolMenu_t *menu = arbmenu_creaMenu("ver", "Ver");
    arbmenu_anade(menu, opcion("zoom", L"Zoom"));
    TbBoton_t *boton = nullptr;
    // The node has an option under it, so the button comes out as a drop-down that holds the menu.
    // The node is not given up to the panel: the caller still has to release it.
    Panel_t *panel = toolbar_panel_boton_para_sistema_ribbon(menu, FALSO, 5, CIERTO, 7, nullptr, CIERTO, CIERTO,
                                                             L"Título", FALSO, &boton);
    EXPECT_EQ(boton->desplegable, CIERTO);
    EXPECT_EQ(boton->arbmenu_a_desplegar, menu);
    EXPECT_EQ(boton->indicador_boton, CIERTO);
    EXPECT_STREQ(boton->comp->tooltip, L"Ver") << "never composed in the ribbon look";
    // The caller releases the tree first; the button's hold keeps it whole.
    arbmenu_destruye(&menu);
    EXPECT_NE(menu, nullptr);
    Componente_t *pcomp = panel_getComp(panel);
    comp_destruye(&pcomp);
}

TEST_F(ToolbarTest, RibbonPanelMisusesAreRefusedBeforeAnythingIsMade)
{
    // These three are passed to calls that must fail, so they remain the test's own and are
    // destroyed at the end.
    ArbolMenu_t *separador = arbmenu_creaSeparador();
    ArbolMenu_t *nodo = opcion("n", L"N");
    ReceptorAccion_t *rcp = receptor();
    struct Caso {
        const char *nombre;
        std::function<void()> f;
        // The alignment case expects "", a check that fails without giving its condition. It is
        // still told apart from a call that succeeds, which would give "(no error)".
        const char *expresion;
    } casos[] = {
        {"a receiver for a separator",
         [&] { toolbar_panel_boton_para_sistema_ribbon(separador, FALSO, 0, FALSO, 12, rcp, FALSO, FALSO, nullptr,
                                                       FALSO, nullptr); },
         "receptor_procesa_boton_ribbon == NULL"},
        {"alignment 6", [&] { toolbar_panel_arbmenu_aspecto_ribbon(nodo, 1, 6, FALSO, nullptr); }, ""},
        {"no node", [&] { toolbar_panel_arbmenu_aspecto_ribbon(nullptr, 1, 0, FALSO, nullptr); }, "(nodo) != NULL"},
    };
    calienta();
    // Taken after the nodes and the receiver exist, so they are part of the balance. A refused
    // call must leave the number exactly as it was, which shows that the arguments are checked
    // before a panel or a toolbar is allocated.
    size_t antes = ubixspy_bloques_vivos();
    for (const Caso &c : casos) {
        EXPECT_EQ(expresion_de(c.f), c.expresion) << c.nombre;
        EXPECT_EQ(ubixspy_bloques_vivos(), antes) << c.nombre;
    }
    rcpaccion_destruye(&rcp);
    arbmenu_destruye(&separador);
    arbmenu_destruye(&nodo);
}


// ---------------------------------------------------------------------------
// The side help bar of a dialog

void i_ayuda_manual(EventoVentana_t *, void *)
{
    hechos().push_back("manual");
}

TEST_F(ToolbarTest, TheSideHelpBarsButtonsAskForHelp)
{
    // Set before the dialog is created, so that it is already in place when the dialog and its
    // help bar are built.
    env_establece("COMO_VISTA", "1");
    dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"Con ayuda");
    Panel_t *panel = panel_crea("p");
    Componente_t *texto = vsttest::crea_componente(IT_STTEXT, "texto");
    comp_setAyuda_u(texto, L"Lo que hace");
    panel_anade(panel, texto);
    dialogo_setPanel(dialogo_, panel);
    // This receiver stands for the dialog's own help. The first button of the bar must reach it,
    // and the note "manual" shows that it did.
    dialogo_anadeReceptorVentana(dialogo_, rcpvent_creaConDato(EVTVENT_AYUDA, i_ayuda_manual, nullptr));
    dialogo_construir_oculto_sin_redisponer(dialogo_);

    // The toolkit adds the bar by itself while building the dialog. Nothing in the test creates
    // it, so it is looked up on the right border.
    Componente_t *ayuda = dispborde_getEnBorde(dialogo_getComponente(dialogo_), BORDE_DERECHA);
    ASSERT_NE(ayuda, nullptr);
    Componente_t *barra = comp_getHijo(ayuda, 0);
    ToolBar_t *t = toolbar_getToolbar(barra);
    EXPECT_EQ(t->vertical, CIERTO) << "vertical by default";
    // The buttons are read by index from here on, so their number is made certain first.
    ASSERT_EQ(comp_getNumHijos(barra), 2u);
    Componente_t *manual = comp_getHijo(barra, 0), *elementos = comp_getHijo(barra, 1);
    EXPECT_STREQ(comp_idUnico(manual), "ToolBarBoton_help1");
    EXPECT_STREQ(comp_idUnico(elementos), "ToolBarBoton_help2");
    // The catalog's texts in the two languages every message has.
    struct Tooltip {
        Componente_t *boton;
        const wchar_t *espanol, *ingles;
    } tooltips[] = {
        {manual, L"Mostrar información detallada relativa al uso de este diálogo.",
         L"Show detailed information relative to the use of this dialog box."},
        {elementos, L"Mostrar información detallada sobre uno o varios de los elementos que componen este diálogo. "
                    L"Para terminar esta opción, pulse el botón derecho del ratón.",
         L"Show detailed information about one or several of the elements making up this dialog box. To end this "
         L"option, right click with the mouse."},
    };
    for (const Tooltip &c : tooltips) {
        ASSERT_NE(c.boton->tooltip, nullptr);
        // The language in force decides which text is compared: 8 takes the English one and other
        // values the Spanish one. The test can thus run under either.
        EXPECT_STREQ(c.boton->tooltip, msidioma_idioma_actual() == 8 ? c.ingles : c.espanol) << comp_idUnico(c.boton);
        EXPECT_NE(c.boton->icono, nullptr);
    }
    ASSERT_EQ(barra->creado, CIERTO);

    // Cleared before both clicks, so the final count of 1 covers the two: the first button runs
    // the receiver without asking the native dialog, and only the second one does.
    headless_diario_limpia();
    headless_toolbar_pulsa(manual);
    EXPECT_EQ(hechos(), (Lineas{"manual"})) << "the help receiver of the dialog";
    headless_toolbar_pulsa(elementos);
    EXPECT_EQ(headless_diario_cuenta("notificaAyuda"), 1u) << "help on elements asked of the native dialog";
}

} // namespace
