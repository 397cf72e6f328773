// Collapsible panels: the visible kind shown and hidden in place (giving its
// space back), the floating kind's dialog opened beside its anchor by the
// pointer, by program or by the toggle option and closed when left or
// deactivated, the toggle option's icon and tooltip following the state, the
// callback after each change, and the release of either kind in either state.
#include "disp_prueba.h"

#include <headless/headless.h>
#include <headless/headless_inyecta.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtvent.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnldesp.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using vsttest::Rect;

// Event kinds passed to headless_inyecta_raton: a drag or a move over the anchor is expected to
// unfold the floating dialog, and the pointer leaving the dialog to fold it.
const ubulong RATON_ARRASTRADO = 5;
const ubulong RATON_MOVIDO = 6;
const ubulong RATON_SALE = 7;

// A callback that counts its runs in *contador.
void cuenta(void *bloque)
{
    // Parameter 0 holds the counter's address, not its value, so it is read into a pointer. The
    // size must match the one crea_contador stores.
    int *contador = nullptr;
    ubixspy_parametro_lee(bloque, 0, &contador, sizeof(int *));
    (*contador)++;
}

// The counter must stay alive for as long as the callback can run, because only its address
// travels with it.
callback_t *crea_contador(int *contador)
{
    // cuenta takes the parameter block, so it is cast to the plain function type the creator
    // wants. The third argument is the address of the pointer itself, which is what cuenta reads
    // back with sizeof(int *).
    return callback_nousar_crea((void (*)(void))cuenta, ubixspy_parametro(1, sizeof(int *), &contador));
}

// Tells an option without an icon, "(none)", from one whose icon has no name, which gives an empty
// string.
std::string nombre_icono(const ArbolMenu_t *opcion)
{
    const Imagen_t *icono = arbmenu_get_icono(opcion);
    if (icono == nullptr)
        return "(none)";
    const char *nombre = nullptr;
    imagen_get_nombre_ubix_file(icono, nullptr, &nombre);
    return nombre != nullptr ? nombre : "";
}

// A null tooltip becomes L"(none)", so that it can be compared as a string like a real one.
std::wstring tooltip(const ArbolMenu_t *opcion)
{
    const wchar_t *t = arbmenu_get_tooltip(opcion);
    return t != nullptr ? t : L"(none)";
}

// The name given here is the one nombre_icono reads back. Tests load two different resources as
// "on" and "off" and then recognise the icon in use by that name alone.
Imagen_t *icono(func_recursoImagen_t recurso, const char *nombre)
{
    return imagen_nousar_carga_recurso(recurso, FALSO, "pnldesp_test", nombre);
}

// Fixture around one host dialog, principal_. Tests that loop over cases build a new dialog in
// each turn and destroy it at the end, so a control never carries state from one case into the
// next.
class PnlDespTest : public VstTestToolkit {
protected:
    // The host dialog goes before the base class tears down, since the base checks for blocks
    // still held. A test that has already destroyed its dialog leaves principal_ null, and nothing
    // is destroyed twice.
    void TearDown() override
    {
        if (principal_ != nullptr)
            dialogo_destruye(&principal_);
        VstTestToolkit::TearDown();
    }

    // A modeless dialog "principal" whose vertical box holds a content or
    // anchor panel "<id>" (one 60 x 20 leaf) above a 60 x 30 leaf "fijo".
    Panel_t *crea_en_dialogo(const char *id)
    {
        // The box is vertical so that hiding the panel shortens the preferred height of the root,
        // while "fijo" keeps the box from ever being empty. The returned panel belongs to the
        // dialog through the root; callers must not destroy it.
        Panel_t *raiz = panel_creaConDisposicion("raiz", dispcaja_creaCajaVertical());
        Panel_t *panel = hoja(id, 60, 20);
        panel_anade(raiz, panel_getComp(panel));
        panel_anade(raiz, vsttest::crea_hoja("fijo", 60, 30));
        principal_ = dialogo_creaModeless("principal", nullptr, "Principal");
        dialogo_setPanel(principal_, raiz);
        raiz_ = raiz;
        return panel;
    }

    // A panel "<id>" holding one leaf of the size.
    static Panel_t *hoja(const char *id, unsigned short ancho, unsigned short alto)
    {
        // The leaf's id is the panel's with an "h" in front, so "contenido" holds "hcontenido".
        Panel_t *p = panel_creaConDisposicion(id, dispcaja_creaCajaVertical());
        panel_anade(p, vsttest::crea_hoja((std::string("h") + id).c_str(), ancho, alto));
        return p;
    }

    // Built and laid out, then opened (the headless layer lays nothing out itself).
    void abre()
    {
        dialogo_construir_oculto_redisponiendo(principal_);
        dialogo_abrir(principal_);
    }

    // Looks among the children of principal_, so it gives null until the first unfolding has made
    // the dialog. It is of no use to a test whose anchor hangs in no dialog.
    Dialogo_t *flotante() const { return dialogo_dameDialogoHijo(principal_, "desplegable"); }

    // False both when no dialog has been made yet and when it exists but is hidden. Only the
    // dialog's own visible flag counts, not that of its parents.
    bool flotante_visible() const
    {
        Dialogo_t *d = flotante();
        return d != nullptr && comp_esVisibleCompSinMirarPadres(dialogo_getComponente(d)) == CIERTO;
    }

    // Destroyed by the test or by TearDown. Tests rely on dialogo_destruye setting it to null.
    Dialogo_t *principal_ = nullptr;
    // Borrowed from principal_, for measuring. It is stale once the dialog is destroyed, until
    // crea_en_dialogo sets it again.
    Panel_t *raiz_ = nullptr;
};

// ---- Visible kind -----------------------------------------------------------

TEST_F(PnlDespTest, VisiblePanelStartsFromTheHostVariableAndGivesItsSpaceBack)
{
    // An empty variable means that the control gets no host variable and keeps the state itself;
    // visible is the state expected right after the association.
    struct Caso {
        const char *nombre;
        std::optional<UBBOOL> variable;
        bool visible;
    } casos[] = {
        {"internal state", std::nullopt, false},
        {"host variable FALSO", FALSO, false},
        {"host variable CIERTO", CIERTO, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *contenido = crea_en_dialogo("contenido");
        // Lives in the loop body because the control holds its address: it must outlast the dialog
        // destroyed at the end of the turn. Without a host variable its value is not used.
        UBBOOL variable = caso.variable.value_or(FALSO);
        pnldesp_t *control = nullptr;
        // The visible kind hands its control back through the last argument, unlike the floating
        // kind, which returns it.
        pnldespl_asocia_panel_desplegable_como_panel_visible(contenido, 0, caso.variable ? &variable : nullptr,
                                                             &control);
        ASSERT_NE(control, nullptr);
        Componente_t *comp = panel_getComp(contenido);
        // Checked before the dialog opens: the association alone must already apply the starting
        // state.
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(comp) == CIERTO, caso.visible);
        abre();
        // Asks the root again at each call, so the same lambda measures before and after the
        // change.
        auto alto_preferido = [&] { return vsttest::dim_preferida(panel_getComp(raiz_)).second; };
        const unsigned long long alto_antes = alto_preferido();

        // Moves to the opposite of the starting state, so the CIERTO case tests folding and the
        // other two unfolding.
        pnldespl_set_estado_desplegado(control, caso.visible ? FALSO : CIERTO);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(comp) == CIERTO, !caso.visible);
        if (caso.variable) {
            // The host variable is written as well as read: it must follow a change made through
            // the control.
            EXPECT_EQ(variable, caso.visible ? FALSO : CIERTO);
        }
        // The content's leaf is 20 high: shown, the box asks for that much more.
        const unsigned long long alto_despues = alto_preferido();
        // The 20 is added to the smaller side because the heights are unsigned and a subtraction
        // could wrap round. If the folded box asks for 50, the unfolded one must ask for at least
        // 70; more is accepted, as a box may also put separations around the panel.
        if (caso.visible)
            EXPECT_GE(alto_antes, alto_despues + 20);
        else
            EXPECT_GE(alto_despues, alto_antes + 20);
        // Releases the control while variable, whose address it holds, is still in scope.
        dialogo_destruye(&principal_);
    }
}

// Walks one control through a chain of states and checks five things after each step: the callback
// count, the host variable, the panel's visibility, and the option's icon and tooltip. Repeating a
// state must leave all of them alone.
TEST_F(PnlDespTest, ApplyingTheStateAgainDoesNothingAfterTheFirstApplication)
{
    Panel_t *contenido = crea_en_dialogo("contenido");
    UBBOOL variable = FALSO;
    pnldesp_t *control = nullptr;
    pnldespl_asocia_panel_desplegable_como_panel_visible(contenido, 0, &variable, &control);
    int llamadas = 0;
    callback_t *callback = crea_contador(&llamadas);
    // The callback goes in by address and comes back null: the control takes it over, so the test
    // must not release it. The first icon and text belong to the unfolded state, the second pair
    // to the folded one.
    ArbolMenu_t *opcion = pnldespl_get_boton_desplegar(control, icono(recurso_ok, "on"), icono(recurso_cancel, "off"),
                                                       L"Fold", L"Unfold", &callback);
    EXPECT_EQ(callback, nullptr);
    abre();

    // Order matters, as each step starts from the state the previous one left, and llamadas is a
    // running total. "CIERTO" brings it to 1, the repeat leaves it there, and the two toggles make
    // it 2 and 3. The final 5 counts as true on a panel already unfolded, so the total stays at 3
    // and the variable keeps CIERTO, not 5.
    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        int llamadas;
        UBBOOL variable;
        std::string icono;
        std::wstring tooltip;
    } pasos[] = {
        {"as made", [] {}, 0, FALSO, "off", L"Unfold"},
        {"FALSO again", [&] { pnldespl_set_estado_desplegado(control, FALSO); }, 0, FALSO, "off", L"Unfold"},
        {"CIERTO", [&] { pnldespl_set_estado_desplegado(control, CIERTO); }, 1, CIERTO, "on", L"Fold"},
        {"CIERTO again", [&] { pnldespl_set_estado_desplegado(control, CIERTO); }, 1, CIERTO, "on", L"Fold"},
        {"toggle", [&] { arbmenu_procesa(opcion, panel_getComp(contenido)); }, 2, FALSO, "off", L"Unfold"},
        {"toggle back", [&] { arbmenu_procesa(opcion, panel_getComp(contenido)); }, 3, CIERTO, "on", L"Fold"},
        {"any true value", [&] { pnldespl_set_estado_desplegado(control, 5); }, 3, CIERTO, "on", L"Fold"},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.accion();
        EXPECT_EQ(llamadas, paso.llamadas);
        EXPECT_EQ(variable, paso.variable);
        // Compared with the same expected value as the host variable, since the two must never
        // disagree.
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(contenido)), paso.variable);
        EXPECT_EQ(nombre_icono(opcion), paso.icono);
        EXPECT_EQ(tooltip(opcion), paso.tooltip);
    }
}

// With null icons, texts and callback the option is still made, and simply has no icon or tooltip.
TEST_F(PnlDespTest, ToggleOptionIsMadeOncePerControl)
{
    Panel_t *contenido = crea_en_dialogo("contenido");
    pnldesp_t *control = nullptr;
    pnldespl_asocia_panel_desplegable_como_panel_visible(contenido, 0, nullptr, &control);
    ArbolMenu_t *opcion = pnldespl_get_boton_desplegar(control, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(arbmenu_get_id(opcion), "desplegar");
    EXPECT_EQ(nombre_icono(opcion), "(none)");
    EXPECT_EQ(tooltip(opcion), L"(none)");
    // The second request must fail even though the first passed nothing but nulls: what counts is
    // that the control already has an option. The expected text is the failed condition.
    EXPECT_ERROR_INTERNO(pnldespl_get_boton_desplegar(control, nullptr, nullptr, nullptr, nullptr, nullptr),
                         "control->boton_desplegar == NULL");
    EXPECT_ERROR_INTERNO(pnldespl_set_estado_desplegado(nullptr, CIERTO), "(control) != NULL");
}

// ---- Floating kind ----------------------------------------------------------

struct Lugar {
    const char *nombre;
    // Passed to the association and used again below to choose the expected rectangle.
    ubulong lado;
};

// Opens the dialog with the pointer on each side in turn and compares its rectangle with one
// worked out from the anchor's place on the screen.
TEST_F(PnlDespTest, FloatingDialogOpensBesideTheAnchorOnItsSide)
{
    const Lugar lugares[] = {{"right edges aligned", PNLDESP_LADO_DERECHA},
                             {"left edges aligned", PNLDESP_LADO_IZQUIERDA},
                             {"below", PNLDESP_LADO_DEBAJO},
                             {"above", PNLDESP_LADO_ENCIMA}};
    for (const Lugar &lugar : lugares) {
        SCOPED_TRACE(lugar.nombre);
        Panel_t *ancla = crea_en_dialogo("ancla");
        // The content is given 150 x 90, larger than the anchor's 60 x 20 leaf, so the two sizes
        // are hard to confuse.
        pnldespl_asocia_panel_desplegable_como_dialogo_flotante(ancla, hoja("contenido", 150, 90), lugar.lado);
        abre();
        Componente_t *comp_ancla = panel_getComp(ancla);
        // Gives the anchor's parent a known place on the screen. It has to come before the pointer
        // event, which is when the dialog is placed.
        headless_establece_origen_pantalla(comp_getPadre(comp_ancla), 500, 300);
        Rect a = vsttest::rect(comp_ancla);
        // The anchor's rectangle is relative to its parent, so the parent's origin is added to get
        // screen coordinates.
        const long long xa = 500 + a.x, ya = 300 + a.y;

        // The association and the opening of the host make no floating dialog; the first pointer
        // event does.
        EXPECT_EQ(flotante(), nullptr);
        headless_inyecta_raton(comp_ancla, RATON_MOVIDO, 0, 5, 5, 0, 0, comp_ancla);
        ASSERT_NE(flotante(), nullptr);
        EXPECT_TRUE(flotante_visible());
        EXPECT_EQ(dialogo_esModeless(flotante()), CIERTO);
        EXPECT_EQ(dialogo_esRedimensionable(flotante()), FALSO);
        // Only the position is predicted in full. The width, and below or above the height too,
        // are taken from the dialog itself, since its frame may add to the content.
        Rect d = vsttest::rect(dialogo_getComponente(flotante()));
        // The dialog's own width holds the content.
        ASSERT_GE(d.ancho, 150);
        // The right and left sides lie over the anchor's own row and take its height; below and
        // above keep the dialog's.
        switch (lugar.lado) {
        case PNLDESP_LADO_DERECHA:
            // Right edges meet. With an anchor at x 600, 60 wide, and a dialog 150 wide, the left
            // edge is 600 + 60 - 150 = 510, and both end at 660.
            EXPECT_EQ(d, (Rect{xa + a.ancho - d.ancho, ya, d.ancho, a.alto}));
            break;
        case PNLDESP_LADO_IZQUIERDA:
            EXPECT_EQ(d, (Rect{xa, ya, d.ancho, a.alto}));
            break;
        case PNLDESP_LADO_DEBAJO:
            ASSERT_GE(d.alto, 90);
            // The dialog's top edge touches the anchor's bottom edge, with left edges aligned.
            EXPECT_EQ(d, (Rect{xa, ya + a.alto, d.ancho, d.alto}));
            break;
        case PNLDESP_LADO_ENCIMA:
            ASSERT_GE(d.alto, 90);
            // The dialog's bottom edge touches the anchor's top: for an anchor at y 300 and a
            // dialog 90 high, it starts at 210.
            EXPECT_EQ(d, (Rect{xa, ya - d.alto, d.ancho, d.alto}));
            break;
        }
        dialogo_destruye(&principal_);
    }
}

// One control is folded and unfolded through every route in turn: pointer, window deactivation,
// option and program. Each real change must run the callback once and switch the icon.
TEST_F(PnlDespTest, FloatingDialogFollowsThePointerAndTheDeactivation)
{
    Panel_t *ancla = crea_en_dialogo("ancla");
    pnldesp_t *control =
        pnldespl_asocia_panel_desplegable_como_dialogo_flotante(ancla, hoja("contenido", 150, 90), PNLDESP_LADO_DEBAJO);
    int llamadas = 0;
    callback_t *callback = crea_contador(&llamadas);
    ArbolMenu_t *opcion = pnldespl_get_boton_desplegar(control, icono(recurso_ok, "on"), icono(recurso_cancel, "off"),
                                                       L"Fold", L"Unfold", &callback);
    abre();
    Componente_t *comp_ancla = panel_getComp(ancla);
    // Remembers the first dialog seen, to show that later unfoldings reuse it.
    Dialogo_t *hecho = nullptr;

    // The steps form a chain and llamadas is a running total. The second move finds the dialog
    // unfolded and leaves the count at 1; leaving makes it 2, the drag 3, the deactivation 4, the
    // toggle 5 and the program fold 6.
    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        bool visible;
        int llamadas;
    } pasos[] = {
        {"moved over the anchor", [&] { headless_inyecta_raton(comp_ancla, RATON_MOVIDO, 0, 5, 5, 0, 0, comp_ancla); },
         true, 1},
        {"moved again while unfolded",
         [&] { headless_inyecta_raton(comp_ancla, RATON_MOVIDO, 0, 6, 6, 0, 0, comp_ancla); }, true, 1},
        {"left the dialog",
         [&] {
             // Looked up when the step runs, because no floating dialog exists yet when the table
             // is built.
             Componente_t *c = dialogo_getComponente(flotante());
             headless_inyecta_raton(c, RATON_SALE, 0, 0, 0, 0, 0, c);
         },
         false, 2},
        {"dragged over the anchor",
         [&] { headless_inyecta_raton(comp_ancla, RATON_ARRASTRADO, 1, 5, 5, 0, 0, comp_ancla); }, true, 3},
        {"deactivated", [&] { dialogo_procesaEventoVentana(flotante(), EVTVENT_DESACTIVADA, FALSO); }, false, 4},
        {"toggle", [&] { arbmenu_procesa(opcion, comp_ancla); }, true, 5},
        {"program fold", [&] { pnldespl_set_estado_desplegado(control, FALSO); }, false, 6},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.accion();
        EXPECT_EQ(flotante_visible(), paso.visible);
        EXPECT_EQ(llamadas, paso.llamadas);
        EXPECT_EQ(nombre_icono(opcion), paso.visible ? "on" : "off");
        // One dialog, made once, lives with the control.
        if (hecho == nullptr)
            hecho = flotante();
        // The same pointer after folding shows that the dialog was hidden, not destroyed and made
        // again.
        EXPECT_EQ(flotante(), hecho);
        // Would catch a second dialog under the same host, which the lookup by id alone could
        // miss.
        EXPECT_EQ(dialogo_num_dialogos_hijos_modeless(principal_) <= 1, true);
    }
}

// No pointer event is injected here, so the unfolding itself has to make the dialog that a move
// over the anchor would otherwise have made.
TEST_F(PnlDespTest, FloatingPanelUnfoldsByProgramOrToggleBeforeThePointerEverPassed)
{
    struct Caso {
        const char *nombre;
        bool por_opcion;
    } casos[] = {{"by program", false}, {"by the toggle option", true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *ancla = crea_en_dialogo("ancla");
        Panel_t *contenido = hoja("contenido", 150, 90);
        pnldesp_t *control =
            pnldespl_asocia_panel_desplegable_como_dialogo_flotante(ancla, contenido, PNLDESP_LADO_DEBAJO);
        ArbolMenu_t *opcion = pnldespl_get_boton_desplegar(control, nullptr, nullptr, L"Fold", L"Unfold", nullptr);
        // The option shows the folded state's text from the start, before any dialog exists.
        EXPECT_EQ(tooltip(opcion), L"Unfold");
        abre();
        if (caso.por_opcion)
            arbmenu_procesa(opcion, panel_getComp(ancla));
        else
            pnldespl_set_estado_desplegado(control, CIERTO);
        ASSERT_NE(flotante(), nullptr);
        EXPECT_TRUE(flotante_visible());
        // The content now hangs from the floating dialog: its topmost component is that dialog's.
        EXPECT_EQ(comp_getComponenteRaiz(panel_getComp(contenido)), dialogo_getComponente(flotante()));
        EXPECT_EQ(tooltip(opcion), L"Fold");
        dialogo_destruye(&principal_);
    }
}

// Without a dialog to hang from, the floating dialog stands on its own: it
// holds the content, shows on unfolding and hides on folding.
TEST_F(PnlDespTest, FloatingPanelUnfoldsByProgramWhileItsAnchorHangsInNoDialog)
{
    // This root is never put in a dialog, so principal_ stays null and the test itself must
    // destroy the root at the end.
    Panel_t *raiz = panel_creaConDisposicion("raiz", dispcaja_creaCajaVertical());
    Panel_t *ancla = hoja("ancla", 60, 20);
    panel_anade(raiz, panel_getComp(ancla));
    Panel_t *contenido = hoja("contenido", 150, 90);
    pnldesp_t *control = pnldespl_asocia_panel_desplegable_como_dialogo_flotante(ancla, contenido, PNLDESP_LADO_DEBAJO);
    int llamadas = 0;
    callback_t *callback = crea_contador(&llamadas);
    ArbolMenu_t *opcion = pnldespl_get_boton_desplegar(control, nullptr, nullptr, L"Fold", L"Unfold", &callback);

    // flotante() needs a host dialog, so the dialog is reached from the content upwards. The type
    // is checked first, because before the first unfolding the topmost component is not a dialog.
    auto dialogo = [&]() -> Dialogo_t * {
        Componente_t *r = comp_getComponenteRaiz(panel_getComp(contenido));
        return r->tipo == IT_DIALOGO ? dialogo_getDialogo(r) : nullptr;
    };
    EXPECT_EQ(dialogo(), nullptr) << "no dialog before the first unfolding";
    pnldespl_set_estado_desplegado(control, CIERTO);
    ASSERT_NE(dialogo(), nullptr);
    // Without a host the dialog has no parent, yet is modeless as usual.
    EXPECT_EQ(dialogo_dameDialogoPadre(dialogo()), nullptr);
    EXPECT_EQ(dialogo_esModeless(dialogo()), CIERTO);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(dialogo_getComponente(dialogo())), CIERTO);
    EXPECT_EQ(tooltip(opcion), L"Fold");
    EXPECT_EQ(llamadas, 1);

    pnldespl_set_estado_desplegado(control, FALSO);
    // Folding hides the dialog and keeps it, with the content still inside.
    ASSERT_NE(dialogo(), nullptr);
    EXPECT_EQ(comp_esVisibleCompSinMirarPadres(dialogo_getComponente(dialogo())), FALSO);
    EXPECT_EQ(tooltip(opcion), L"Unfold");
    EXPECT_EQ(llamadas, 2);
    // Destroying the anchor's root is the only release here: control, floating dialog and content
    // must go with it, or the fixture finds blocks left.
    Componente_t *comp = panel_getComp(raiz);
    comp_destruye(&comp);
}

TEST_F(PnlDespTest, FloatingPanelRefusesAnUnknownSide)
{
    Panel_t *ancla = hoja("ancla", 60, 20);
    Panel_t *contenido = hoja("contenido", 10, 10);
    // 4 lies beyond the last side allowed by the check.
    EXPECT_ERROR_INTERNO(pnldespl_asocia_panel_desplegable_como_dialogo_flotante(ancla, contenido, 4),
                         "lado <= PNLDESP_LADO_ENCIMA");
    // The refused association took neither panel, so both still belong to the test.
    Componente_t *c = panel_getComp(ancla);
    comp_destruye(&c);
    c = panel_getComp(contenido);
    comp_destruye(&c);
}

// ---- Release ----------------------------------------------------------------

TEST_F(PnlDespTest, EitherKindInEitherStateIsReleasedWithItsPanelOnce)
{
    // The flags depend on each other: opcion_en_menu needs con_opcion, and menu_antes needs
    // opcion_en_menu, since otherwise there is no menu to release.
    struct Caso {
        const char *nombre;
        bool flotante;
        bool desplegar;
        bool plegar_despues;
        bool con_opcion;
        bool opcion_en_menu; // a menu holds the option too
        bool menu_antes;     // the menu is released before the control
    } casos[] = {
        {"visible, folded", false, false, false, false, false, false},
        {"visible, unfolded, with option", false, true, false, true, false, false},
        {"visible, option in a menu", false, true, false, true, true, false},
        {"visible, menu released first", false, true, true, true, true, true},
        {"floating, never unfolded", true, false, false, false, false, false},
        {"floating, never unfolded, with option", true, false, false, true, false, false},
        {"floating, unfolded", true, true, false, true, false, false},
        {"floating, unfolded then folded", true, true, true, false, false, false},
        {"floating, option in a menu", true, true, false, true, true, false},
        {"floating, menu released first", true, true, true, true, true, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = crea_en_dialogo("panel");
        pnldesp_t *control = nullptr;
        if (caso.flotante)
            control = pnldespl_asocia_panel_desplegable_como_dialogo_flotante(panel, hoja("contenido", 150, 90),
                                                                              PNLDESP_LADO_DERECHA);
        else
            pnldespl_asocia_panel_desplegable_como_panel_visible(panel, 0, nullptr, &control);
        ArbolMenu_t *menu = nullptr;
        ArbolMenu_t *opcion = nullptr;
        int llamadas = 0;
        if (caso.con_opcion) {
            callback_t *callback = crea_contador(&llamadas);
            opcion = pnldespl_get_boton_desplegar(control, icono(recurso_ok, "on"), icono(recurso_cancel, "off"),
                                                  L"Fold", L"Unfold", &callback);
            if (caso.opcion_en_menu) {
                // The menu becomes a second holder of the option besides the control, so whichever
                // goes first must leave the option usable for the other.
                menu = arbmenu_creaMenu("menu", "Menu");
                arbmenu_anade(menu, opcion);
            }
        }
        abre();
        // Done before the state changes below, so that they update an option whose menu has gone.
        // It also leaves menu null, which skips the block after the control's release.
        if (caso.menu_antes)
            arbmenu_destruye(&menu);
        if (caso.desplegar)
            pnldespl_set_estado_desplegado(control, CIERTO);
        if (caso.plegar_despues)
            pnldespl_set_estado_desplegado(control, FALSO);
        // Releases the panel and, with it, the control and any floating dialog, in whatever state
        // the flags left them.
        dialogo_destruye(&principal_);
        if (menu != nullptr) {
            // The option outlived its control: choosing it does nothing.
            ASSERT_NE(opcion, nullptr);
            // The host is gone, and processing an option takes a component, so another dialog
            // lends its own.
            Dialogo_t *otro = dialogo_creaModeless("otro", nullptr, "Otro");
            arbmenu_procesa(opcion, dialogo_getComponente(otro));
            dialogo_destruye(&otro);
            arbmenu_destruye(&menu);
        }
        // Without an option there is no callback, hence 0. With one, unfolding gives 1 and folding
        // afterwards 2; the choice made after the control's release must add nothing.
        EXPECT_EQ(llamadas, caso.con_opcion && caso.desplegar ? (caso.plegar_despues ? 2 : 1) : 0);
    }
    // The fixture checks that every block was released (ASan: each once).
}

} // namespace
