// The ribbon title bar: the panel tree a dialog gets in the ribbon look, its
// caption buttons by dialog kind, its colours with activation, its layers,
// the glyph shade and the title as the drag handle's target.
#include "toolkit/vst_test_toolkit.h"

#include "dialogs/dialogo_int.h"

#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/tbboton.h>
#include <headless/headless.h>
#include <headless/headless_inyecta.h>
#include "menus/rbnbarratit.h"
#include <vestrol/dispbord.h>
#include <vestrol/dispcapa.h>
#include <vestrol/evtvent.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the callable and turns the internal error it throws into the text of the failed assertion,
// so a test can compare which check fired. A call that ends normally gives the fixed text "(no
// internal error)". Other exception types are not caught and fail the test.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no internal error)";
}

// The first component of the tree (depth first) with the id, or null.
Componente_t *busca(Componente_t *comp, const char *id)
{
    // Accepting null lets callers pass the result of construye or arriba straight in, and lets the
    // recursion below meet an empty child slot without a check of its own.
    if (comp == nullptr)
        return nullptr;
    // The node itself is compared before its children, so when an id is repeated further down the
    // outermost match wins.
    if (comp_idUnico_igual(comp, id))
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (Componente_t *c = busca(comp_getHijo(comp, i), id))
            return c;
    return nullptr;
}

// Fixture that owns the dialogs of a test. Whatever passes through guarda is recorded in creation
// order and destroyed in reverse by TearDown, so tests create dialogs with crea or crea_mdi and
// don't destroy them. A dialog has to be configured before construye, because that is the step
// that builds the bar the tests look at.
class BarraTitRibbon : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // Children before their parents (a parent destroys its child dialogs).
        for (auto it = dialogos_.rbegin(); it != dialogos_.rend(); ++it)
            if (*it != nullptr)
                dialogo_destruye(&*it);
        // The dummy dialogs go after the real ones because some real dialogs have a dummy as their
        // parent. The loop takes references, so the destroy call gets the address of the stored
        // pointer.
        for (Dialogo_t *&d : ficticios_)
            dialogo_destruyeDialogoFicticio(&d);
        // The base class goes last, once the dialogs that were built on its environment are gone.
        VstTestToolkit::TearDown();
    }

public:
    // Kept for TearDown, in the ribbon look (not the dock-anchorable one).
    Dialogo_t *guarda(Dialogo_t *d)
    {
        // Recording order matters. In a nested call such as crea("c", crea("cp")) the argument is
        // evaluated first, so the parent is stored before the child and the reverse walk in
        // TearDown destroys the child first.
        dialogos_.push_back(d);
        d->aspectoRibbon = CIERTO;
        return d;
    }

    // A null parent makes a top-level dialog. The caption is "Hola" in every dialog made here, and
    // the title test relies on that text.
    Dialogo_t *crea(const char *id, Dialogo_t *padre = nullptr, bool redimensionable = true)
    {
        return guarda(dialogo_crea_u(id, padre, L"Hola", redimensionable ? CIERTO : FALSO));
    }

    // Makes an MDI child with no parent given. The last argument sets whether it starts maximized,
    // which decides the state of its window buttons when the bar is built.
    Dialogo_t *crea_mdi(const char *id, bool maximizado = false)
    {
        return guarda(dialogo_creaParaMDI(id, nullptr, "Hijo", 0, 0, 300, 200, maximizado ? CIERTO : FALSO));
    }

    // Builds the window (hidden) and answers the bar placed at the top.
    Componente_t *construye(Dialogo_t *d)
    {
        // A default content panel is added only when the centre is still empty, so a case that has
        // set its own panel, such as the one with help on an element, keeps it.
        if (dispborde_getEnBorde(dialogo_getComponente(d), BORDE_CENTRO) == nullptr)
            dialogo_setPanel(d, panel_crea("contenido"));
        dialogo_construir_oculto_sin_redisponer(d);
        // The result is null when the dialog has nothing at its top border, which is how the test
        // without a title bar recognises that case. Callers that need a bar assert on it first.
        return dispborde_getEnBorde(dialogo_getComponente(d), BORDE_ARRIBA);
    }

    // Public because the lambdas in the case tables reach the fixture through a BarraTitRibbon
    // pointer, and protected access from a derived test class would not allow that.
    std::vector<Dialogo_t *> dialogos_, ficticios_;
};


// The ids of the caption buttons, left to right.
std::string botones(Componente_t *barra)
{
    // The walk is limited to the "dlg_bot" panel, so tool buttons placed elsewhere in the bar
    // don't enter the list.
    Componente_t *panel = busca(barra, "dlg_bot");
    // A missing panel gives a text of its own. An empty result means that the panel exists without
    // buttons, which is what the case with no close box expects.
    if (panel == nullptr)
        return "(no dlg_bot)";
    std::string res;
    // The lambda calls itself through the captured reference, which needs a named std::function
    // instead of auto.
    std::function<void(Componente_t *)> recorre = [&](Componente_t *c) {
        if (c == nullptr)
            return;
        if (c->tipo == (TipoComponente_t)IT_TBBOTON) {
            // The id without its prefix comes back as a string the caller owns, so it is released
            // with ubixstr_destruye after being copied into the result.
            char *id = vestrol_dame_id_sin_prefijo(c);
            // The space goes in front of every id but the first: "" becomes "dlg_min", then
            // "dlg_min dlg_max". The expected lists are written in the same form.
            res += std::string(res.empty() ? "" : " ") + id;
            ubixstr_destruye(&id);
        }
        for (ubulong i = 0; i < comp_getNumHijos(c); i++)
            recorre(comp_getHijo(c, i));
    };
    recorre(panel);
    return res;
}

// The caption button's component of the id, or null.
Componente_t *boton_de(Componente_t *barra, const char *id)
{
    // Unlike busca, this walk looks at tool buttons alone and compares their ids with the prefix
    // taken off, the same form that botones prints.
    Componente_t *boton = nullptr;
    std::function<void(Componente_t *)> recorre = [&](Componente_t *c) {
        // Once a button is found the remaining calls return at once, so the first match in
        // depth-first order is kept.
        if (c == nullptr || boton != nullptr)
            return;
        if (c->tipo == (TipoComponente_t)IT_TBBOTON) {
            char *sin = vestrol_dame_id_sin_prefijo(c);
            if (std::string(sin) == id)
                boton = c;
            ubixstr_destruye(&sin);
        }
        for (ubulong i = 0; i < comp_getNumHijos(c); i++)
            recorre(comp_getHijo(c, i));
    };
    recorre(barra);
    return boton;
}

// The name of the glyph on a caption button.
std::string glifo(Componente_t *barra, const char *id)
{
    // Finds the button with the same walk as boton_de and then asks its icon for the name it was
    // loaded under. A missing button and a button without an icon both give "(none)", so a failed
    // comparison shows a readable value instead of a crash.
    Componente_t *boton = nullptr;
    std::function<void(Componente_t *)> recorre = [&](Componente_t *c) {
        if (c == nullptr)
            return;
        // The null test keeps the first match, since this walk goes on through the rest of the
        // tree after finding one.
        if (boton == nullptr && c->tipo == (TipoComponente_t)IT_TBBOTON) {
            char *sin = vestrol_dame_id_sin_prefijo(c);
            if (std::string(sin) == id)
                boton = c;
            ubixstr_destruye(&sin);
        }
        for (ubulong i = 0; i < comp_getNumHijos(c); i++)
            recorre(comp_getHijo(c, i));
    };
    recorre(barra);
    if (boton == nullptr || boton->icono == nullptr)
        return "(none)";
    // Both outputs are pointers that are not released here. Only the name is used, and it is
    // copied into the returned string.
    const char *creador = nullptr, *nombre = nullptr;
    imagen_get_nombre_ubix_file(boton->icono, &creador, &nombre);
    return nombre != nullptr ? nombre : "(unnamed)";
}

// Fetches the top component afresh, for checks made after construye on a dialog whose bar pointer
// was not kept.
Componente_t *arriba(Dialogo_t *d)
{
    return dispborde_getEnBorde(dialogo_getComponente(d), BORDE_ARRIBA);
}

// The background of the bar panel.
ubulong fondo(Dialogo_t *d)
{
    ubulong rgb = 0;
    Componente_t *barra = busca(arriba(d), "bar_tit");
    // A non-fatal check, because the fatal ASSERT macros of GoogleTest can't be used in a function
    // that returns a value. The null test below then protects the colour query.
    EXPECT_NE(nullptr, barra);
    // 0xDEAD stands for "no bar" or "no background set", so the comparison with the theme colour
    // in the caller fails visibly.
    if (barra == nullptr || comp_getColorFondo(barra, &rgb) == FALSO)
        return 0xDEADu;
    return rgb;
}

// The title's static text, or null.
Componente_t *titulo_de(Dialogo_t *d)
{
    // The title is recognised by its shape: a component "tit" with exactly one child. With a
    // header panel in its place there is no such component and the result is null.
    Componente_t *tit = busca(arriba(d), "tit");
    return tit != nullptr && comp_getNumHijos(tit) == 1 ? comp_getHijo(tit, 0) : nullptr;
}

// Builds one dialog per row and compares the whole list of button ids, so a missing, extra or
// misplaced button fails. A fixed-size top-level dialog, for example, loses "dlg_max" and gives
// "dlg_min dlg_close", while a fixed one with a real parent keeps just "dlg_close".
TEST_F(BarraTitRibbon, CaptionButtonsFollowTheDialogKind)
{
    struct caso_t {
        const char *que;
        std::function<Dialogo_t *(BarraTitRibbon *)> crea;
        const char *botones;
    } casos[] = {
        { "top-level, resizable", [](BarraTitRibbon *t) { return t->crea("a"); }, "dlg_min dlg_max dlg_close" },
        { "top-level, fixed size", [](BarraTitRibbon *t) { return t->crea("b", nullptr, false); },
          "dlg_min dlg_close" },
        { "real parent, fixed, not iconizable",
          [](BarraTitRibbon *t) { return t->crea("c", t->crea("cp"), false); }, "dlg_close" },
        { "real parent, iconizable",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("d", t->crea("dp"), false);
              dialogo_setIconizable(d, CIERTO);
              return d;
          },
          "dlg_min dlg_close" },
        { "real parent, no close box",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("e", t->crea("ep"), false);
              dialogo_setPermiteCerrarConAspa(d, FALSO);
              return d;
          },
          "" },
        { "dummy parent, fixed",
          [](BarraTitRibbon *t) {
              // A dummy parent is expected to count as no parent: the dialog keeps "dlg_min", as
              // the fixed-size top-level row does. The dummy is stored in ficticios_ because it
              // needs its own destroy function.
              Dialogo_t *f = dialogo_creaDialogoFicticioPrincipal();
              t->ficticios_.push_back(f);
              return t->crea("f", f, false);
          },
          "dlg_min dlg_close" },
        { "a help receiver adds the manual",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("g", t->crea("gp"), false);
              // The receiver has neither function nor data. Its registration for the help event is
              // enough to bring the manual button.
              dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr));
              return d;
          },
          "dlg_man dlg_close" },
        { "help on an element, real parent",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("i", t->crea("ip"), false);
              Panel_t *panel = panel_crea("contenido");
              // The help text belongs to a component inside the content panel, not to the dialog,
              // so this row sets its own content before construye runs.
              Componente_t *texto = sttext_crea_u(L"x", 0);
              panel_anade(panel, texto);
              comp_setAyuda_u(texto, L"Lo que hace");
              dialogo_setPanel(d, panel);
              return d;
          },
          "dlg_help dlg_close" },
        { "MDI child", [](BarraTitRibbon *t) { return t->crea_mdi("h"); },
          "dlg_mdi_ant dlg_mdi_sig dlg_min dlg_max dlg_close" },
    };
    for (const caso_t &c : casos) {
        Dialogo_t *d = c.crea(this);
        Componente_t *barra = construye(d);
        // A fatal check: a null bar ends the whole test here, because the lines that follow would
        // use it.
        ASSERT_NE(nullptr, barra) << c.que;
        EXPECT_TRUE(comp_idUnico_igual(barra, "bar_tit")) << c.que;
        EXPECT_EQ(c.botones, botones(barra)) << c.que;
    }
}

TEST_F(BarraTitRibbon, ADialogWithoutTitleBarGetsNoBar)
{
    // guarda gives this dialog the ribbon look as well, so the look alone doesn't bring a bar.
    Dialogo_t *d = guarda(dialogo_creaEx_u("sin", nullptr, L"", 0, 0, FALSO));
    EXPECT_EQ(nullptr, construye(d));
    // Redrawing such a dialog changes nothing.
    EXPECT_EQ("(no internal error)", expresion_de([&] { dialogo_redibuja(d); }));
}

// Each row holds two theme colour indexes, one for the active and one for the inactive dialog.
// They differ for the MDI child alone, 108 and 109, so the other rows check that activation leaves
// their colour as it was.
TEST_F(BarraTitRibbon, ColoursFollowTheKindAndOnlyAnMdiChildFollowsActivation)
{
    struct caso_t {
        const char *que;
        std::function<Dialogo_t *(BarraTitRibbon *)> crea;
        ubulong activo, inactivo;
    } casos[] = {
        { "top-level", [](BarraTitRibbon *t) { return t->crea("a"); }, 104, 104 },
        { "real parent", [](BarraTitRibbon *t) { return t->crea("b", t->crea("bp")); }, 106, 106 },
        { "modeless, real parent, thin border and title bar",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->guarda(dialogo_creaModeless_u("c", t->crea("cp"), L"M"));
              // The thin border and thin title bar are set on top of the modeless kind and before
              // the build. The three together lead to index 111, where the plain dialog with a
              // real parent gets 106.
              dialogo_setConBordeFino(d);
              dialogo_setBarraTituloFina(d);
              return d;
          },
          111, 111 },
        { "dummy parent",
          [](BarraTitRibbon *t) {
              Dialogo_t *f = dialogo_creaDialogoFicticioPrincipal();
              t->ficticios_.push_back(f);
              return t->crea("d", f);
          },
          104, 104 },
        { "MDI child", [](BarraTitRibbon *t) { return t->crea_mdi("e"); }, 108, 109 },
    };
    for (const caso_t &c : casos) {
        Dialogo_t *d = c.crea(this);
        ASSERT_NE(nullptr, construye(d)) << c.que;
        EXPECT_EQ(CIERTO, d->activo) << c.que;
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(c.activo), fondo(d)) << c.que;
        // The window events are handed directly to the dialog, so the test doesn't depend on real
        // focus changes.
        dialogo_procesaEventoVentana(d, EVTVENT_DESACTIVADA, FALSO);
        EXPECT_EQ(FALSO, d->activo) << c.que;
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(c.inactivo), fondo(d)) << c.que;
        dialogo_procesaEventoVentana(d, EVTVENT_ACTIVADA, FALSO);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(c.activo), fondo(d)) << c.que;
        dialogo_procesaEventoVentana(d, EVTVENT_DESACTIVADA, FALSO);
        // Redrawing an inactive dialog marks it active again and brings back the active colour.
        // The MDI child goes from 109 back to 108 here without an activation event.
        dialogo_redibuja(d);
        EXPECT_EQ(CIERTO, d->activo) << c.que;
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(c.activo), fondo(d)) << c.que;
    }
    // If the theme gave both indexes the same colour, the MDI row above would pass without proving
    // anything.
    EXPECT_NE(pnpaleta_color_rgbe_tema_fondo(108), pnpaleta_color_rgbe_tema_fondo(109));
}

TEST_F(BarraTitRibbon, TheTitleTextHasTheDialogCaptionAndFollowsIt)
{
    Dialogo_t *d = crea("tit");
    construye(d);
    // The pointer is kept across the title change below, so the test also shows that the existing
    // text component is updated and not replaced.
    Componente_t *titulo = titulo_de(d);
    ASSERT_NE(nullptr, titulo);
    EXPECT_STREQ(L"Hola", comp_getTexto_u(titulo));
    dialogo_setTitulo_u(d, L"Otro");
    EXPECT_STREQ(L"Otro", comp_getTexto_u(titulo));

    // Not shown in the bar: the text is empty.
    Dialogo_t *oculto = crea("oculto");
    // Set before the build. The text component still exists afterwards, with an empty text instead
    // of the caption.
    dialogo_set_no_mostrar_titulo_en_barra_titulo_ribbon(oculto);
    construye(oculto);
    EXPECT_STREQ(L"", comp_getTexto_u(titulo_de(oculto)));
}

TEST_F(BarraTitRibbon, AHeaderPanelReplacesTheTitleAndTitleChangesReachOnlyTheCaption)
{
    Dialogo_t *d = crea("cab");
    Panel_t *cabecera = panel_crea("cabecera");
    dialogo_set_panel_header_opcional_ribbon(d, cabecera);
    // Each optional panel can be set once. A second call, even with the same panel, trips the
    // assertion whose expression is compared here, and the first panel stays in place.
    EXPECT_EQ("barratit_ribbon->panel_header_opcional == NULL",
              expresion_de([&] { dialogo_set_panel_header_opcional_ribbon(d, cabecera); }));
    Panel_t *comun = panel_crea("comun");
    dialogo_set_panel_comun_opcional_arriba_derecha_ribbon(d, comun);
    EXPECT_EQ("barratit_ribbon->panel_comun_opcional_arriba_derecha == NULL",
              expresion_de([&] { dialogo_set_panel_comun_opcional_arriba_derecha_ribbon(d, comun); }));
    Componente_t *barra = construye(d);
    EXPECT_EQ(nullptr, titulo_de(d));
    Componente_t *tit_y_comun = busca(barra, "tit_y_comun");
    ASSERT_NE(nullptr, tit_y_comun);
    // The header takes the centre, where the title would be, and the common panel goes to its
    // right.
    EXPECT_EQ(panel_getComp(cabecera), dispborde_getEnBorde(tit_y_comun, BORDE_CENTRO));
    EXPECT_EQ(panel_getComp(comun), dispborde_getEnBorde(tit_y_comun, BORDE_DERECHA));
    // With no title text in the bar, the new caption has just the dialog's own component to reach.
    // The call must cope with the absent title.
    dialogo_setTitulo_u(d, L"Nuevo");
    EXPECT_STREQ(L"Nuevo", comp_getTexto_u(dialogo_getComponente(d)));
}

TEST_F(BarraTitRibbon, EveryLayerIsChildNOfEveryContainer)
{
    Dialogo_t *d = crea("capas");
    Panel_t *solapas0 = panel_crea("solapas0");
    Panel_t *principal1 = panel_crea("principal1");
    // Each call appends one layer, with the panels in the order main button, left-hand buttons,
    // tabs. Layer 0 has tabs alone and layer 1 a main button alone.
    dialogo_append_panel_ribbon(d, nullptr, nullptr, solapas0);
    dialogo_append_panel_ribbon(d, principal1, nullptr, nullptr);
    dialogo_muestra_capa_ribbon(d, 1); // before the bar exists: kept
    Componente_t *barra = construye(d);
    ASSERT_NE(nullptr, barra);
    // With a main button or tabs the component at the top is a wrapper, so "bar_tit" has to be
    // searched for inside it and is no longer the top component itself.
    EXPECT_TRUE(comp_idUnico_igual(barra, "botpri_bartit"));
    Componente_t *pri = busca(barra, "cap_bot_pri");
    Componente_t *sol = busca(barra, "cap_bot_sol");
    ASSERT_NE(nullptr, pri);
    ASSERT_NE(nullptr, sol);
    // No layer gave a left-hand panel, so that container is not created at all.
    EXPECT_EQ(nullptr, busca(barra, "cap_bot_izq"));
    // Both containers have two children though each received one panel. The gap is filled so that
    // child N belongs to layer N everywhere, and one layer number can drive every container.
    ASSERT_EQ(2u, comp_getNumHijos(pri));
    ASSERT_EQ(2u, comp_getNumHijos(sol));
    EXPECT_EQ(panel_getComp(solapas0), comp_getHijo(sol, 0));
    EXPECT_EQ(panel_getComp(principal1), comp_getHijo(pri, 1));
    EXPECT_EQ(pri, dispborde_getEnBorde(barra, BORDE_IZQUIERDA));
    // The layer chosen before the build is applied to both containers when they are made.
    EXPECT_EQ(1u, dispcapa_getCapa(panel_getPanel(pri)));
    EXPECT_EQ(1u, dispcapa_getCapa(panel_getPanel(sol)));
    dialogo_muestra_capa_ribbon(d, 0);
    EXPECT_EQ(0u, dispcapa_getCapa(panel_getPanel(pri)));
    EXPECT_EQ(0u, dispcapa_getCapa(panel_getPanel(sol)));
}

TEST_F(BarraTitRibbon, LeftHandButtonsShowOnlyTheirLayer)
{
    Dialogo_t *d = crea("izq");
    Panel_t *izq[3] = { panel_crea("izq0"), panel_crea("izq1"), panel_crea("izq2") };
    for (Panel_t *p : izq)
        dialogo_append_panel_ribbon(d, nullptr, p, nullptr);
    Componente_t *barra = construye(d);
    ASSERT_NE(nullptr, barra);
    EXPECT_TRUE(comp_idUnico_igual(barra, "bar_tit")); // no main button nor tabs: no wrapping
    Componente_t *cont = busca(barra, "cap_bot_izq");
    ASSERT_NE(nullptr, cont);
    for (ubulong capa = 0; capa < 3; capa++) {
        dialogo_muestra_capa_ribbon(d, capa);
        // Visibility is asked of the panel alone, without its parents, because the window was
        // built hidden. With layer 1 chosen, children 0 and 2 must be hidden and child 1 visible.
        for (ubulong i = 0; i < 3; i++)
            EXPECT_EQ(i == capa, comp_esVisibleCompSinMirarPadres(panel_getComp(izq[i])) == CIERTO)
                << "layer " << capa << ", child " << i;
    }
}

TEST_F(BarraTitRibbon, GlyphsFollowTheDarknessOfTheTitleBar)
{
    // The dark mode is global to the palette, so the previous value is kept and put back at the
    // end for the tests that follow.
    UBBOOL antes = pnpaleta_get_dark_mode();
    for (UBBOOL oscuro_modo : { FALSO, CIERTO }) {
        pnpaleta_set_dark_mode(oscuro_modo);
        // The expected suffix comes from the darkness of the bar's own colour, index 104 for a
        // top-level dialog, and not from the mode. A theme with a dark bar in light mode therefore
        // still expects "_b".
        bool oscuro = pnpaleta_es_color_rgb_fondo_oscuro(pnpaleta_color_rgbe_tema_fondo(104)) == CIERTO;
        std::string sufijo = oscuro ? "_b" : "_n";
        Dialogo_t *d = crea(oscuro_modo == CIERTO ? "oscuro" : "claro");
        // The help receiver is there to make the manual button appear, so that its glyph can be
        // checked too.
        dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, nullptr, nullptr));
        Componente_t *barra = construye(d);
        ASSERT_NE(nullptr, barra);
        EXPECT_EQ("min" + sufijo, glifo(barra, "dlg_min"));
        EXPECT_EQ("max" + sufijo, glifo(barra, "dlg_max")); // a normal dialog after the first size update
        EXPECT_EQ("asp" + sufijo, glifo(barra, "dlg_close"));
        EXPECT_EQ("man" + sufijo, glifo(barra, "dlg_man"));
    }
    pnpaleta_set_dark_mode(antes);
}

// The native layer notes the maximized state; the buttons ask it through the
// dialog table.
TEST_F(BarraTitRibbon, EachCaptionButtonDoesItsAction)
{
    // Each row names the button, the state noted beforehand, and the call expected in the headless
    // journal with its argument. "minimiza" serves two actions: "1" from the minimize button and
    // "0" from the maximize button of a dialog that is already maximized.
    struct caso_t {
        const char *boton;
        bool maximizado_antes;
        const char *slot;
        const char *argumentos;
    } casos[] = {
        { "dlg_min", false, "minimiza", "1" },
        { "dlg_max", false, "maximiza", "1" },
        { "dlg_max", true, "minimiza", "0" },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        Dialogo_t *d = crea(("acc" + std::to_string(n++)).c_str());
        Componente_t *barra = construye(d);
        // Noted after the build, so the button has to read the state at the moment of the click.
        dialogo_anotaMaximizado(d, c.maximizado_antes ? CIERTO : FALSO);
        Componente_t *boton = boton_de(barra, c.boton);
        ASSERT_NE(nullptr, boton) << c.boton;
        // Building the window may leave entries of its own, so the journal is emptied just before
        // the click.
        headless_diario_limpia();
        tbboton_hacerClick(tbboton_getBoton(boton));
        ASSERT_EQ(1u, headless_diario_cuenta(c.slot)) << c.boton;
        EXPECT_STREQ(c.argumentos, headless_diario_ultima(c.slot)) << c.boton;
        // The sum over both slots proves that the other one was not called as well.
        EXPECT_EQ(1u, headless_diario_cuenta("minimiza") + headless_diario_cuenta("maximiza")) << c.boton;
    }
}

// The receivers are plain functions registered without data, so they count in variables of the
// file. The test sets both to zero after the build and before the first click.
int s_ayudas = 0, s_cierres = 0;
void i_cuenta_ayuda(EventoVentana_t *, void *) { s_ayudas++; }
void i_cuenta_cierre(EventoVentana_t *, void *) { s_cierres++; }

TEST_F(BarraTitRibbon, ManualAndCloseReachTheDialogsReceivers)
{
    Dialogo_t *d = crea("rcp");
    dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_AYUDA, i_cuenta_ayuda, nullptr));
    dialogo_anadeReceptorVentana(d, rcpvent_creaConDato(EVTVENT_CERRANDO, i_cuenta_cierre, nullptr));
    Componente_t *barra = construye(d);
    s_ayudas = s_cierres = 0;
    tbboton_hacerClick(tbboton_getBoton(boton_de(barra, "dlg_man")));
    EXPECT_EQ(1, s_ayudas);
    // The manual button must not start a close, so both counters are checked after the first
    // click.
    EXPECT_EQ(0, s_cierres);
    tbboton_hacerClick(tbboton_getBoton(boton_de(barra, "dlg_close")));
    EXPECT_EQ(1, s_cierres);
}

TEST_F(BarraTitRibbon, MdiWindowButtonsShowExactlyWhileTheChildIsMaximized)
{
    // Both states are built from scratch. The two window buttons exist either way and what changes
    // is their visibility.
    for (bool maximizado : { false, true }) {
        Dialogo_t *d = crea_mdi(maximizado ? "max" : "normal", maximizado);
        Componente_t *barra = construye(d);
        for (const char *id : { "dlg_mdi_ant", "dlg_mdi_sig" }) {
            Componente_t *b = boton_de(barra, id);
            ASSERT_NE(nullptr, b) << id;
            EXPECT_EQ(maximizado, comp_esVisibleCompSinMirarPadres(b) == CIERTO) << id << " " << maximizado;
        }
        // The expected name takes its suffix from the actual one: "max_n" gives "_n", so a
        // maximized child must show "res_n". This checks the drawing without fixing the shade. A
        // missing glyph still fails, since "(none)" can't match.
        EXPECT_EQ(std::string(maximizado ? "res" : "max") + glifo(barra, "dlg_max").substr(3),
                  glifo(barra, "dlg_max"));
    }
}

// With the library's own drag handle: a double click on the title of a
// resizable dialog asks the native layer to maximize it, of a fixed-size one
// to do nothing.
TEST_F(BarraTitRibbon, DoubleClickingTheTitleReachesTheDialogTable)
{
    const ubulong DOBLE_CLICK = 4;
    for (bool redimensionable : { true, false }) {
        Dialogo_t *d = crea(redimensionable ? "redim" : "fijo", nullptr, redimensionable);
        Componente_t *tit = busca(construye(d), "tit");
        ASSERT_NE(nullptr, tit);
        // Emptied after the build, so the count below belongs to the injected double click.
        headless_diario_limpia();
        headless_inyecta_raton(tit, DOBLE_CLICK, 1, 5, 5, 0, 0, tit);
        EXPECT_EQ(redimensionable ? 1u : 0u, headless_diario_cuenta("maximiza")) << redimensionable;
    }
}

// Stands in for the drag handle and MDI frame modules.
struct i_asa_t {
    Componente_t *asa = nullptr;
    // The three callbacks belong to the test once the handle hook has received them, and have to
    // be destroyed before a later dialog overwrites them.
    callback_t *moviendo = nullptr, *soltado = nullptr, *doble = nullptr;
    std::vector<std::string> mdi;
} s_asa;

// The event used in these tests. The bar receives it as an untyped pointer and works on it through
// the hooks evento_consumido and consume_evento, so this small type can take the place of a real
// mouse event.
struct i_evento_t {
    UBBOOL consumido;
};

// Replaces the bar's hooks with ones that record into s_asa, so a test can fire the handle's
// callbacks itself and see which MDI frame actions were asked for. The hooks are global, so they
// are saved in SetUp and put back in TearDown.
class BarraTitRibbonGanchos : public BarraTitRibbon {
protected:
    void SetUp() override
    {
        BarraTitRibbon::SetUp();
        barratit_ribbon_ganchos_actuales(&antes_);
        barratit_ribbon_ganchos_t g = {};
        // The hooks are plain function pointers, so the lambdas can't capture anything and have to
        // write to the file-level s_asa.
        g.asocia_asa_dialogo = [](Componente_t *asa, callback_t *m, callback_t *s, callback_t *d) {
            s_asa.asa = asa;
            s_asa.moviendo = m;
            s_asa.soltado = s;
            s_asa.doble = d;
        };
        g.evento_consumido = [](const void *e) { return static_cast<const i_evento_t *>(e)->consumido; };
        g.consume_evento = [](void *e) { static_cast<i_evento_t *>(e)->consumido = CIERTO; };
        g.ventana_anterior = [](void *) { s_asa.mdi.push_back("anterior"); };
        g.ventana_siguiente = [](void *) { s_asa.mdi.push_back("siguiente"); };
        g.cierra_ventana = [](void *, Dialogo_t *) { s_asa.mdi.push_back("cierra"); };
        barratit_ribbon_repone_ganchos(&g);
        s_asa = i_asa_t();
    }
    void TearDown() override
    {
        // The callbacks go first, then the original hooks return, and the base class destroys the
        // dialogs with those in place.
        for (callback_t **cb : { &s_asa.moviendo, &s_asa.soltado, &s_asa.doble })
            callback_nousar_destruye(cb);
        barratit_ribbon_repone_ganchos(&antes_);
        BarraTitRibbon::TearDown();
    }
    barratit_ribbon_ganchos_t antes_;
};

// Plays the application's double click handler. The first argument is the data given at creation,
// null here, and the second is the event being sent.
void i_consume(void *, void *evento)
{
    static_cast<i_evento_t *>(evento)->consumido = CIERTO;
}

TEST_F(BarraTitRibbonGanchos, DoubleClickOnTheTitleTogglesMaximizeUnlessConsumed)
{
    struct caso_t {
        const char *que;
        bool redimensionable, consume, alterna;
    } casos[] = {
        { "resizable", true, false, true },
        { "the application consumed it", true, true, false },
        { "fixed size", false, false, false },
    };
    int n = 0;
    for (const caso_t &c : casos) {
        Dialogo_t *d = crea(("dc" + std::to_string(n++)).c_str(), nullptr, c.redimensionable);
        // Only the third callback, the one for the double click, is given. The function is cast to
        // the general type that callback_nousar_crea takes.
        if (c.consume)
            dialogo_set_callback_gestion_movimiento_barra_titulo(
                d, nullptr, nullptr, callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_consume), nullptr));
        // The next construye overwrites the three pointers, so the callbacks of the previous row
        // are released first.
        for (callback_t **cb : { &s_asa.moviendo, &s_asa.soltado, &s_asa.doble })
            callback_nousar_destruye(cb);
        Componente_t *barra = construye(d);
        ASSERT_NE(nullptr, s_asa.doble) << c.que;
        EXPECT_EQ(busca(barra, "tit"), s_asa.asa) << c.que;
        headless_diario_limpia();
        i_evento_t evt = { FALSO };
        callback_nousar_lanza_void_dato(s_asa.doble, &evt);
        EXPECT_EQ(c.alterna ? 1u : 0u, headless_diario_cuenta("maximiza")) << c.que;
        // The event ends consumed in two ways: the application did it, or the bar did it after
        // toggling. For the fixed-size dialog nobody acts and it stays unconsumed.
        EXPECT_EQ(c.consume || c.alterna ? CIERTO : FALSO, evt.consumido) << c.que;
        // With the state noted as maximized, the second double click must ask for the opposite
        // action. The journal is not emptied in between, because each check counts a different
        // slot.
        dialogo_anotaMaximizado(d, CIERTO);
        // The first round may have left the event consumed, and that would stop the second one.
        evt.consumido = FALSO;
        callback_nousar_lanza_void_dato(s_asa.doble, &evt);
        EXPECT_EQ(c.alterna ? 1u : 0u, headless_diario_cuenta("minimiza")) << c.que;
    }
}

TEST_F(BarraTitRibbonGanchos, MdiButtonsAskTheFrameThatHoldsTheChild)
{
    Dialogo_t *d = crea_mdi("hijo", true);
    Componente_t *barra = construye(d);
    Componente_t *marco = vsttest::crea_componente(IT_MDIFRAME, "marco");
    Componente_t *padre = d->comp->padre;
    // The child's parent pointer is moved to a detached frame for the clicks, so the buttons find
    // an MDI frame above the dialog without a real one being built.
    d->comp->padre = marco;
    for (const char *id : { "dlg_mdi_ant", "dlg_mdi_sig", "dlg_close" })
        tbboton_hacerClick(tbboton_getBoton(boton_de(barra, id)));
    EXPECT_EQ((std::vector<std::string>{ "anterior", "siguiente", "cierra" }), s_asa.mdi);
    // The real parent returns before the frame is destroyed. Otherwise the dialog would keep a
    // pointer to freed memory until TearDown.
    d->comp->padre = padre;
    comp_destruye(&marco);
}

// Column 0 of the bar: the dialog's small icon only for a top-level (or
// dock-anchorable) dialog without header, main button or tabs.
TEST_F(BarraTitRibbon, TheSmallIconIsShownOnlyWhereNothingTakesItsPlace)
{
    struct caso_t {
        const char *que;
        std::function<Dialogo_t *(BarraTitRibbon *)> crea;
        bool icono;
    } casos[] = {
        { "top-level", [](BarraTitRibbon *t) { return t->crea("a"); }, true },
        { "real parent", [](BarraTitRibbon *t) { return t->crea("b", t->crea("bp")); }, false },
        { "real parent, dock-anchorable",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("c", t->crea("cp"));
              dialogo_set_con_aspecto_anclable_en_dock(d);
              return d;
          },
          true },
        { "header panel",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("d");
              dialogo_set_panel_header_opcional_ribbon(d, panel_crea("cab"));
              return d;
          },
          false },
        { "a tab strip",
          [](BarraTitRibbon *t) {
              Dialogo_t *d = t->crea("e");
              dialogo_append_panel_ribbon(d, nullptr, nullptr, panel_crea("tabs"));
              return d;
          },
          false },
    };
    for (const caso_t &c : casos) {
        Dialogo_t *d = c.crea(this);
        // The icon is given to every row before the build, so the rows that expect none fail if
        // the bar shows it anyway.
        dialogo_setIcono(d, imagen_creaPredefinida(0, 16, 16));
        ASSERT_NE(nullptr, d->icono16) << c.que;
        // Searched for and not taken from the top, because the row with a tab strip has the
        // wrapper there.
        Componente_t *bar_tit = busca(construye(d), "bar_tit");
        ASSERT_NE(nullptr, bar_tit) << c.que;
        bool hay = false;
        for (ubulong i = 0; i < comp_getNumHijos(bar_tit); i++) {
            // A child slot can be null. The icon is recognised as a static text that carries an
            // image directly under the bar, so the title's text, which sits deeper, is not
            // counted.
            Componente_t *h = comp_getHijo(bar_tit, i);
            if (h != nullptr && h->tipo == (TipoComponente_t)IT_STTEXT && h->icono != nullptr)
                hay = true;
        }
        EXPECT_EQ(c.icono, hay) << c.que;
    }
}

// With a common panel the drag handle is the title with that panel.
TEST_F(BarraTitRibbonGanchos, TheHandleIsTheTitleWithTheCommonPanel)
{
    Dialogo_t *d = crea("comun");
    dialogo_set_panel_comun_opcional_arriba_derecha_ribbon(d, panel_crea("comun_panel"));
    Componente_t *barra = construye(d);
    ASSERT_NE(nullptr, s_asa.asa);
    EXPECT_EQ(busca(barra, "tit_y_comun"), s_asa.asa);
    // The title keeps its place at the centre of the handle, with the common panel beside it.
    EXPECT_EQ(busca(barra, "tit"), dispborde_getEnBorde(s_asa.asa, BORDE_CENTRO));
}

// The glyphs are real 16 x 16 icons: white on dark bars, black on light ones,
// transparent around the drawing.
TEST_F(BarraTitRibbon, GlyphsAreSixteenPixelIconsOfTheirShade)
{
    for (const char *base : { "min", "max", "res", "asp", "man", "ayu", "ant", "sig" })
        for (UBBOOL oscuro : { CIERTO, FALSO }) {
            std::string nombre = std::string(base) + (oscuro == CIERTO ? "_b" : "_n");
            // The caller owns the loaded image and destroys it at the end of each round.
            Imagen_t *imagen = barratit_ribbon_carga_icono(base, oscuro);
            ASSERT_TRUE(imagen_esValida(imagen)) << nombre;
            const char *creador = nullptr, *dado = nullptr;
            imagen_get_nombre_ubix_file(imagen, &creador, &dado);
            EXPECT_STREQ(nombre.c_str(), dado);
            ubulong ancho = 0, alto = 0;
            imagen_getDimension(imagen, &ancho, &alto);
            EXPECT_EQ(16u, ancho) << nombre;
            EXPECT_EQ(16u, alto) << nombre;
            imagen_destruye(&imagen);
        }
    // A point of the drawing (from the top left) and the transparent corner,
    // for a glyph of 32 bits and one of 1 bit per pixel.
    struct caso_t {
        const char *base;
        UBBOOL oscuro;
        ubulong x, y;
        // Alpha, red, green and blue from the highest byte down: 0xFFFFFFFF is opaque white and
        // 0xFF000000 opaque black.
        uint32_t trazo;
    } casos[] = {
        { "asp", CIERTO, 3, 3, 0xFFFFFFFFu },
        { "asp", FALSO, 3, 3, 0xFF000000u },
        { "min", CIERTO, 4, 10, 0xFFFFFFFFu },
        { "min", FALSO, 11, 11, 0xFF000000u },
    };
    for (const caso_t &c : casos) {
        Imagen_t *imagen = barratit_ribbon_carga_icono(c.base, c.oscuro);
        ubulong bits = 0, longitud = 0, ancho = 0, alto = 0, colores = 0;
        unsigned char *pixels = nullptr, *paleta = nullptr;
        imagen_getBitsImagen(imagen, &bits, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
        // Both kinds of glyph must come out as 32 bits per pixel, and the offsets computed below
        // depend on it.
        ASSERT_EQ(32u, bits);
        ASSERT_NE(nullptr, pixels);
        auto argb = [&](ubulong x, ubulong y) {
            // Rows are stored from the top without padding, four bytes a pixel. For the point (4,
            // 10) in a 16 pixel wide glyph the offset is (10 * 16 + 4) * 4 = 656. The bytes come
            // as blue, green, red and alpha.
            const unsigned char *p = pixels + ((size_t)y * ancho + x) * 4;
            return ((uint32_t)p[3] << 24) | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
        };
        EXPECT_EQ(c.trazo, argb(c.x, c.y)) << c.base << " " << c.oscuro;
        // The alpha byte alone is tested in the corner, since the colour of a fully transparent
        // pixel has no meaning.
        EXPECT_EQ(0u, argb(0, 0) >> 24) << c.base << " " << c.oscuro;
        imagen_destruye(&imagen);
    }
}

TEST(Dato24, FreesTheRecordOnlyAndClearsThePointer)
{
    // A block owned by the test that the record points to. It goes in the first of the three slots
    // to see whether destroying the record touches it.
    void *apuntado = ubixspy_nousar_malloc(8);
    void **dato = static_cast<void **>(ubixspy_nousar_malloc(3 * sizeof(void *)));
    dato[0] = apuntado;
    dato[1] = dato[2] = nullptr;
    void *p = dato;
    dato24_destruye(&p);
    EXPECT_EQ(nullptr, p);
    // Releasing the block here would be a second release if dato24_destruye had already freed what
    // the record points to.
    ubixspy_nousar_free_pp(&apuntado, 8); // still alive: not touched
}

} // namespace
