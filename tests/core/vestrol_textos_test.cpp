// Captions, tooltips and help texts: which setter updates the native window,
// announces the change, fires a text field's action and re-lays the
// component out; how tooltips and range texts are joined; which components
// show help and the help zones they give.
#include "arbol_prueba.h"
#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"

#include <vestrol/evtaccion.h>
#include <vestrol/rcpaccion.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// Takes ownership of the text: it is copied into the result before widestr_destruye gets it, so
// pass only texts the caller must free, and do not use the caller's pointer afterwards. A null
// pointer becomes the visible word (null), because building a wstring from null is undefined.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring res = texto != nullptr ? texto : L"(null)";
    widestr_destruye(&texto);
    return res;
}

// Only borrows the text, unlike texto_de, so it suits getters whose result stays with the
// component. Applied to both sides of a comparison, it lets null match null and differ from an
// empty text.
std::wstring o_nulo(const wchar_t *texto)
{
    return texto != nullptr ? texto : L"(null)";
}

bool hay_linea_que_empieza(const Lineas &lineas, const std::string &prefijo)
{
    // With a start position of 0, rfind can match at the beginning of the line only, so this is a
    // prefix test. Log lines may go on after the prefix: "disponHijos Panel_r" also finds
    // "disponHijos Panel_r 0".
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const std::string &l) { return l.rfind(prefijo, 0) == 0; });
}

// Actions heard by a text field's receivers, by the code they carried.
std::vector<bool> g_acciones;

void anota_accion(EventoAccion_t *evt, void *)
{
    // Stores true when the event's code is CIERTO, so a test can check both how often the action
    // was fired and with which code.
    g_acciones.push_back(evtaccion_getCodigo(evt) == CIERTO);
}

class TextosTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vsttest::disp_diario_limpia();
        // The vector is global and outlives each test object; without this, actions from an
        // earlier test would be counted in the next one.
        g_acciones.clear();
    }

    // r [ b (push button), e (text field) ], opened when abierto.
    void crea_arbol(bool abierto)
    {
        r_ = panel("r");
        b_ = hoja(IT_BOTON, "b", r_);
        e_ = hoja(IT_EDITTEXT, "e", r_);
        // Receivers are attached before the tree is opened, so anything heard while opening is
        // recorded too. Tests therefore empty the record after crea_arbol and before the call they
        // examine.
        for (Componente_t *comp : {r_, b_, e_})
            escucha(comp, {EVTCOMP_CAMBIO_TEXTO});
        // Data changes are listened for on the panel, not on the field: a change made in e is
        // expected to show up as "cambioDatos r".
        escucha(r_, {EVTCOMP_CAMBIO_DATOS});
        comp_anadeReceptorAccion(e_, rcpaccion_creaConDato(anota_accion, nullptr));
        if (abierto)
            comp_abrir(r_);
    }

    void destruye_arbol()
    {
        // Works for both kinds of tree crea_arbol builds, since only an open one is closed first.
        // The root alone is destroyed by name; b_ and e_ are not reset and must not be used until
        // crea_arbol assigns them again.
        if (r_->creado == CIERTO)
            comp_cerrar(r_);
        comp_destruye(&r_);
    }

    Componente_t *r_ = nullptr, *b_ = nullptr, *e_ = nullptr;
};

// ---------------------------------------------------------------------------
// Captions

// Each caption setter, on an open push button and an open text field: the
// native update, the text-changed event, the field's action (fired by the
// program) with or without the data change, and the button's re-layout.
TEST_F(TextosTest, CaptionSettersUpdateNotifyAndRelayOutAsTheirFlagsSay)
{
    // One row per setter. The three flags say which traces are expected: nativo the window's
    // setTexto line, accion one action of the text field, cambioDatos the panel's data-change
    // line. The last two matter for the text field only; the button's expectations ignore them.
    struct Caso {
        const char *nombre;
        // Wraps setters with different parameters in one signature, so that the same checks run on
        // all rows.
        std::function<void(Componente_t *, const wchar_t *)> pon;
        bool nativo, accion, cambioDatos;
    };
    const Caso casos[] = {
        {"setTexto_u", [](Componente_t *c, const wchar_t *t) { comp_setTexto_u(c, t); }, true, true, false},
        {"setTexto (8-bit)",
         [](Componente_t *c, const wchar_t *t) {
             // The converted text is freed straight after the call, while the caption is read back
             // later, so this row also relies on the setter keeping its own copy.
             char *ansi = unicode_UNICODE_a_ANSI(t);
             comp_setTexto(c, ansi);
             ubixstr_destruye(&ansi);
         },
         true, true, false},
        {"ConAviso, no notice", [](Componente_t *c, const wchar_t *t) { comp_setTextoConAviso_u(c, t, FALSO); },
         true, false, false},
        {"YNotifica, data change",
         [](Componente_t *c, const wchar_t *t) { comp_setTextoYNotifica_u(c, t, CIERTO, CIERTO); }, true, true,
         true},
        {"Notificando, no data change",
         [](Componente_t *c, const wchar_t *t) { comp_setTextoNotificando_u(c, t, CIERTO, FALSO); }, true, true,
         false},
        {"SoloMemoria, data change",
         [](Componente_t *c, const wchar_t *t) { comp_setTextoSoloMemoria_u(c, t, CIERTO, CIERTO); }, false, true,
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row gets a new tree, so the caption set by one setter cannot influence the next.
        crea_arbol(true);
        // The names passed are the window operations whose lines the test expects; event lines are
        // recorded without being named.
        registro().limpia({"setTexto"});
        g_acciones.clear();
        vsttest::disp_diario_limpia();
        c.pon(b_, L"Aceptar");
        EXPECT_EQ(std::wstring(comp_getTexto_u(b_)), L"Aceptar");
        Lineas esperadas;
        // The order is part of the check: the window is updated before the event is sent. For the
        // memory-only row the list is just "cambioTexto b".
        if (c.nativo)
            esperadas.push_back("setTexto:b(\"Aceptar\", 1)");
        esperadas.push_back("cambioTexto b");
        EXPECT_EQ(registro().lineas(), esperadas);
        EXPECT_TRUE(hay_linea_que_empieza(vsttest::disp_diario(), "disponHijos Panel_r"))
            << "a push button is laid out again in its parent";
        EXPECT_TRUE(g_acciones.empty()) << "only text fields fire their action";

        registro().limpia({"setTexto"});
        // The button has just left a layout line in this log. It has to go, or the later check
        // that the text field causes no layout would fail. The action list needs no clearing, as
        // it was just found empty.
        vsttest::disp_diario_limpia();
        c.pon(e_, L"12");
        esperadas.clear();
        if (c.nativo)
            esperadas.push_back("setTexto:e(\"12\", 1)");
        // The data change comes between the window update and the text event. For the YNotifica
        // row the full list is setTexto:e("12", 1), cambioDatos r, cambioTexto e.
        if (c.cambioDatos)
            esperadas.push_back("cambioDatos r");
        esperadas.push_back("cambioTexto e");
        EXPECT_EQ(registro().lineas(), esperadas);
        // Comparing whole vectors also rules out a second firing: one action with code CIERTO, or
        // none at all.
        EXPECT_EQ(g_acciones, c.accion ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(hay_linea_que_empieza(vsttest::disp_diario(), "disponHijos"))
            << "a text field is not laid out again";
        destruye_arbol();
    }
}

// A closed component stores the caption and tells nobody.
TEST_F(TextosTest, CaptionOfAClosedComponentIsStoredSilently)
{
    // The receivers are attached just as in an open tree, so an empty record means that no event
    // was sent, not that nobody was listening.
    crea_arbol(false);
    registro().limpia({"setTexto"});
    comp_setTexto_u(b_, L"Cerrar");
    comp_setTexto(e_, "abc");
    EXPECT_EQ(std::wstring(comp_getTexto_u(b_)), L"Cerrar");
    EXPECT_EQ(std::string(comp_getTexto(e_)), "abc");
    // This getter hands over a copy that the caller frees, whereas the result of comp_getTexto
    // above is used without being freed.
    char *copia = comp_getTexto_copia(e_);
    EXPECT_EQ(std::string(copia), "abc");
    ubixstr_destruye(&copia);
    EXPECT_EQ(registro().lineas(), Lineas{});
    EXPECT_EQ(g_acciones, std::vector<bool>{true}) << "the field's action does not need a window";
    destruye_arbol();
}

// Setting and re-laying out: the same text changes nothing; a new one goes to
// the window without the re-layout flag, is announced, and the component is
// laid out again in its parent (a static text is also redrawn).
TEST_F(TextosTest, SetTextAndResizeOnlyActsOnANewText)
{
    crea_arbol(true);
    // Added to a panel that is already open; the window operations expected below show that the
    // new component gets a window without a second comp_abrir.
    Componente_t *s = hoja(IT_STTEXT, "s", r_);
    escucha(s, {EVTCOMP_CAMBIO_TEXTO});
    // Sets the starting text, so that the next call with "uno" is a repetition. The lines it
    // produces are cleared before the checks begin.
    comp_setTexto_u(s, L"uno");
    registro().limpia({"setTexto", "dibuja"});
    vsttest::disp_diario_limpia();
    comp_setTextoYRedimensiona_u(s, L"uno");
    EXPECT_EQ(registro().lineas(), Lineas{});
    EXPECT_EQ(vsttest::disp_diario(), Lineas{});

    // The 0 at the end of the expected setTexto line is the re-layout flag; the plain setters in
    // the first test pass 1. The layout still happens, as the disponHijos line shows, but it is
    // requested apart from the window update.
    comp_setTextoYRedimensiona(s, "dos");
    EXPECT_EQ(registro().lineas(), (Lineas{"setTexto:s(\"dos\", 0)", "cambioTexto s", "dibuja:s"}));
    EXPECT_TRUE(hay_linea_que_empieza(vsttest::disp_diario(), "disponHijos Panel_r"));
    // "dibuja" is no longer named, so the redraw of the static text is left out of the next
    // expected list.
    registro().limpia({"setTexto"});
    comp_setTextoYRedimensionaMasPequenyo_u(s, L"tres");
    EXPECT_EQ(registro().lineas(), (Lineas{"setTexto:s(\"tres\", 0)", "cambioTexto s"}))
        << "the window's own operation is told not to re-lay out";
    destruye_arbol();
}

// While re-layout is blocked a caption only forgets cached sizes; the
// re-layout is due after the last unblock.
TEST_F(TextosTest, BlockedRelayoutIsRememberedForCaptions)
{
    crea_arbol(true);
    // The block takes no component, so it is not tied to this tree. Each CIERTO needs its FALSO
    // before the test ends, or later tests would run with layout blocked.
    comp_bloquea_redisponer(CIERTO);
    vsttest::disp_diario_limpia();
    comp_setTexto_u(b_, L"Otro");
    EXPECT_FALSE(hay_linea_que_empieza(vsttest::disp_diario(), "disponHijos"));
    comp_bloquea_redisponer(FALSO);
    // Asked only after the unblock: the caption set in between left no layout line, and this
    // answer is what tells the caller that a layout is still owed.
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), CIERTO);
    destruye_arbol();
}

// A receiver of the text-changed event may destroy the component: the setter
// stops there.
TEST_F(TextosTest, AReceiverMayDestroyTheComponentWhoseCaptionChanged)
{
    crea_arbol(true);
    comp_anadeReceptorComp(b_, rcpcomp_creaConDato(
                                   EVTCOMP_CAMBIO_TEXTO,
                                   [](EventoComp_t *evt, void *) {
                                       Componente_t *comp = evtcomp_getComponente(evt);
                                       // The order matters: the component is closed while still in
                                       // the tree, and its parent is fetched before the removal,
                                       // since afterwards there is no component left to ask.
                                       comp_cerrar(comp);
                                       Componente_t *padre = comp_getPadre(comp);
                                       comp_quitaHijo(padre, &comp);
                                   },
                                   nullptr));
    // When the receiver returns, the button no longer exists, so the setter must not touch it
    // again, not even for the layout a button normally gets. b_ is now dangling too, which is why
    // the check goes through the children of r_.
    comp_setTexto_u(b_, L"Adiós");
    EXPECT_EQ(lugares(r_), std::vector<std::string>{"e"}) << "the button is gone";
    destruye_arbol();
}

TEST_F(TextosTest, ReplacingTheStoredCaptionDoesNothingElse)
{
    crea_arbol(true);
    registro().limpia({"setTexto"});
    // The window is open and a receiver is attached, yet neither shows a line: this call swaps the
    // stored text only, so the window keeps showing the old one until someone updates it.
    comp_cambia_texto(b_, L"nuevo");
    EXPECT_EQ(std::wstring(comp_getTexto_u(b_)), L"nuevo");
    EXPECT_EQ(registro().lineas(), Lineas{});
    // Null is refused by the setter's own precondition, whose text is quoted here. To remove a
    // caption, pass an empty text instead.
    EXPECT_ERROR_INTERNO(comp_setTexto_u(b_, nullptr), "(texto) != NULL");
    destruye_arbol();
}

// ---------------------------------------------------------------------------
// Tooltips

TEST_F(TextosTest, TooltipAndRangeAreJoinedTooltipFirst)
{
    struct Caso {
        const wchar_t *tooltip, *rango, *esperado;
    };
    // In the row with the empty tooltip no line break is put in front of the range, so an empty
    // text counts as absent. The line break appears only when both parts have content.
    const Caso casos[] = {
        {L"Ancho", L"[0, 10]", L"Ancho\n[0, 10]"},
        {L"Ancho", nullptr, L"Ancho"},
        {nullptr, L"[0, 10]", L"[0, 10]"},
        {L"", L"[0, 10]", L"[0, 10]"},
        {nullptr, nullptr, L""},
    };
    // One component without parent or window serves all rows, so each row must also replace what
    // the last one left. In the third row, for instance, a null tooltip has to remove the "Ancho"
    // of the second.
    Componente_t *c = hoja(IT_EDITTEXT, "c");
    for (const Caso &caso : casos) {
        comp_setToolTip_u(c, caso.tooltip);
        comp_setTooltipRango_u(c, caso.rango);
        // The joined text is a new one, which texto_de frees. With both parts null it must be
        // empty rather than null: a null result would read (null) and fail the last row.
        EXPECT_EQ(texto_de(comp_getToolTip_InfoYRango_u(c)), caso.esperado)
            << o_nulo(caso.tooltip) << " + " << o_nulo(caso.rango);
    }
    comp_destruye(&c);
}

// The appended text goes first; on a component without tooltip it is the
// whole tooltip. Each change reaches an open window and is announced.
TEST_F(TextosTest, AppendedTooltipGoesInFront)
{
    crea_arbol(true);
    registro().limpia({"setToolTip"});
    comp_appendToolTip_u(b_, L"U");
    // The first call leaves "U"; this one puts "T" and a space before it, giving "T U". Two calls
    // therefore read in the reverse of their order.
    comp_appendToolTip_u(b_, L"T");
    EXPECT_EQ(std::wstring(b_->tooltip), L"T U");
    EXPECT_EQ(registro().lineas(), (Lineas{"setToolTip:b", "cambioTexto b", "setToolTip:b", "cambioTexto b"}));
    // Setting null leaves a null pointer in the component, not an empty text, so code that reads
    // the field directly must allow for null.
    comp_setToolTip(b_, nullptr);
    EXPECT_EQ(b_->tooltip, nullptr);
    EXPECT_ERROR_INTERNO(comp_appendToolTip_u(b_, nullptr), "(tooltip) != NULL");

    comp_setTituloCampo_ParaTooltipRango(e_, L"Altura");
    EXPECT_EQ(std::wstring(comp_getTituloCampo_ParaTooltipRango(e_)), L"Altura");
    destruye_arbol();
}

// ---------------------------------------------------------------------------
// Help

// Whether comp_getAyuda answers, and with which text.
TEST_F(TextosTest, HelpIsTheHelpTextOrTheTooltipOfAVisibleComponentOfAHelpKind)
{
    // esperado is null when the component must give no help. The same value then decides the
    // number of components collected from the parent: one or none.
    struct Caso {
        const char *nombre;
        TipoComponente_t tipo;
        const char *ayuda, *tooltip;
        bool visible, padreVisible;
        const wchar_t *esperado;
    };
    // The first row shows that a help text wins over a tooltip. The last three have a help text
    // and are visible, so only their kind can be what silences them.
    const Caso casos[] = {
        {"help text", IT_BOTON, "Ayuda", "Consejo", true, true, L"Ayuda"},
        {"tooltip only", IT_BOTON, nullptr, "Consejo", true, true, L"Consejo"},
        {"neither", IT_BOTON, nullptr, nullptr, true, true, nullptr},
        {"empty help text", IT_BOTON, "", nullptr, true, true, nullptr},
        {"hidden", IT_BOTON, nullptr, "Consejo", false, true, nullptr},
        {"parent hidden", IT_BOTON, "Ayuda", nullptr, true, false, nullptr},
        {"radio group", IT_RADIOGRUPO, "Ayuda", nullptr, true, true, nullptr},
        {"button group", IT_BOTONGRUPO, "Ayuda", nullptr, true, true, nullptr},
        {"menu", IT_MENU, "Ayuda", nullptr, true, true, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *p = panel("p");
        Componente_t *h = hoja(c.tipo, "h", p);
        comp_setAyuda(h, c.ayuda);
        comp_setToolTip(h, c.tooltip);
        comp_setVisible(h, c.visible ? CIERTO : FALSO);
        // Hiding the panel alone is enough to silence the child, although the child's own flag is
        // still CIERTO.
        comp_setVisible(p, c.padreVisible ? CIERTO : FALSO);
        EXPECT_EQ(o_nulo(comp_getAyuda(h)), o_nulo(c.esperado));
        ArrPuntero *conAyuda = comp_getComponentesHijosConAyuda(p);
        // The panel never has help or a tooltip, so any component counted here is h.
        EXPECT_EQ(arr_NumElemsPuntero(conAyuda), c.esperado != nullptr ? 1u : 0u);
        // Frees the array only; the components in it still belong to the tree, which is destroyed
        // next.
        arr_DestruyePuntero(&conAyuda);
        comp_destruye(&p);
    }
}

// Help zones in the parent's coordinates; a manager's zones come first.
TEST_F(TextosTest, HelpZonesAreTheManagersThenTheComponentsOwnRectangle)
{
    Componente_t *p = panel("p");
    Componente_t *h = hoja(IT_LISTA, "h", p);
    comp_setLimites(h, 10, 20, 100, 30, FALSO);

    auto zonas = [](Componente_t *comp) {
        std::vector<std::vector<ublong>> res;
        // The zones are copied into plain vectors before the array is destroyed. It goes through
        // vestrol_destruye_zonas_ayuda, not arr_DestruyePuntero, because the zones are allocated
        // for the caller as well.
        ArrPuntero *arr = vestrol_zonas_ayuda_elemento(comp);
        for (ubulong i = 0; i < arr_NumElemsPuntero(arr); i++) {
            const ZonaAyuda_t *z = arr_GetPunteroConTipo(arr, i, ZonaAyuda_t);
            res.push_back({z->izquierda, z->arriba, z->derecha, z->abajo});
        }
        vestrol_destruye_zonas_ayuda(&arr);
        return res;
    };
    using Zonas = std::vector<std::vector<ublong>>;
    EXPECT_EQ(zonas(h), Zonas{}) << "no help: no zone";
    comp_setAyuda_u(h, L"Lista");
    // Right and bottom are inclusive: 10 + 100 - 1 = 109 and 20 + 30 - 1 = 49.
    EXPECT_EQ(zonas(h), (Zonas{{10, 20, 109, 49}}));

    comp_setGestionAyuda(
        h,
        [](Componente_t *) {
            // Builds a new array and a new zone on every call, since the caller of
            // vestrol_zonas_ayuda_elemento destroys what it receives; a shared or static zone
            // would be freed again the next time.
            ArrPuntero *arr = arr_CreaPuntero(0);
            ZonaAyuda_t *z = UBIXSPY_MALLOC(ZonaAyuda_t);
            *z = {1, 2, 3, 4};
            arr_AppendPuntero(arr, z);
            return arr;
        },
        [](Componente_t *, ublong *, ublong *, ubulong *) -> wchar_t * { return nullptr; },
        [](Componente_t *) -> UBBOOL { return CIERTO; });
    // The manager's zone comes out unchanged although h lies at 10, 20: nothing is added to it, so
    // a manager must itself answer in the parent's coordinates.
    EXPECT_EQ(zonas(h), (Zonas{{1, 2, 3, 4}, {10, 20, 109, 49}}));
    comp_setAyuda_u(h, nullptr);
    EXPECT_EQ(comp_tieneAyuda(h), CIERTO) << "the manager has help of its parts";
    EXPECT_EQ(zonas(h), (Zonas{{1, 2, 3, 4}})) << "no text of its own: only the parts' zones";
    comp_destruye(&p);
}

// Help over a tree: which components show it (parents first) and whether any
// has help of its own; the help event.
TEST_F(TextosTest, ComponentsWithHelpAreCollectedParentsFirst)
{
    Componente_t *r = panel("r");
    Componente_t *a = panel("a", r);
    Componente_t *a1 = hoja(IT_BOTON, "a1", a);
    Componente_t *g = hoja(IT_RADIOGRUPO, "g", r);
    Componente_t *b = hoja(IT_CHECK, "b", r);
    EXPECT_EQ(comp_hayComponenteConAyuda(r), FALSO);
    comp_setAyuda(g, "grupo");
    EXPECT_EQ(comp_hayComponenteConAyuda(r), FALSO) << "a radio group cannot carry help";
    comp_setToolTip(b, "solo consejo");
    EXPECT_EQ(comp_hayComponenteConAyuda(r), FALSO) << "a tooltip is not help";
    // The child gets its help before its parent, so the order a, a1 expected below can only come
    // from the tree, not from the order of the calls.
    comp_setAyuda(a1, "boton");
    comp_setAyuda(a, "panel");
    EXPECT_EQ(comp_hayComponenteConAyuda(r), CIERTO);

    ArrPuntero *conAyuda = comp_getComponentesHijosConAyuda(r);
    std::vector<std::string> nombres;
    for (ubulong i = 0; i < arr_NumElemsPuntero(conAyuda); i++)
        nombres.push_back(nombre(arr_GetPunteroConTipo(conAyuda, i, Componente_t)));
    // g is missing because of its kind and r because it has nothing to show. b is listed for its
    // tooltip alone, although comp_hayComponenteConAyuda does not count tooltips: the two
    // functions answer different questions.
    EXPECT_EQ(nombres, (std::vector<std::string>{"a", "a1", "b"}));
    arr_DestruyePuntero(&conAyuda);

    registro().limpia({});
    escucha(a1, {EVTCOMP_AYUDA});
    comp_notificaAyuda(a1);
    EXPECT_EQ(registro().lineas(), Lineas{"ayuda a1"});
    comp_destruye(&r);
}

// Help mode enables the windows of the components and their ancestors
// whatever their flags, and gives the flags back afterwards.
TEST_F(TextosTest, HelpModeEnablesTheWindowsAndGivesTheFlagsBack)
{
    crea_arbol(true);
    comp_setActivo(b_, FALSO);
    ArrPuntero *componentes = arr_CreaPuntero(0);
    arr_AppendPuntero(componentes, b_);
    // A null entry is allowed in the list and must be skipped.
    arr_AppendPuntero(componentes, nullptr);
    registro().limpia({"setActivo"});
    comp_activaDesactivaComponentesParaAyuda(componentes, CIERTO);
    // The component comes first, then its ancestor. The sibling e is not in the list and stays
    // untouched.
    EXPECT_EQ(registro().lineas(), (Lineas{"setActivo:b(1)", "setActivo:r(1)"}));
    registro().limpia({"setActivo"});
    comp_activaDesactivaComponentesParaAyuda(componentes, FALSO);
    const Lineas lineas = registro().lineas();
    // b was disabled before help mode, so it must end with 0 and never be enabled on the way. The
    // lines for r are left open, hence a search instead of a comparison of the whole list.
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), "setActivo:b(0)"), lineas.end());
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "setActivo:b(1)"), 0);
    arr_DestruyePuntero(&componentes);
    destruye_arbol();
}

} // namespace

namespace {

using namespace arbolprueba;

class TextosBarraTest : public VstTestToolkit {};

// A toolbar button's caption lays its toolbar out again inside the
// toolbar's parent; an open toolbar button needs a parent.
TEST_F(TextosBarraTest, AToolbarButtonRelaysOutItsToolbarInItsParent)
{
    Componente_t *r = panel("r");
    Componente_t *t = contenedor(IT_TOOLBAR, "t", r);
    Componente_t *tb = hoja(IT_TBBOTON, "tb", t);
    comp_abrir(r);
    // This fixture adds no SetUp of its own, so the test empties the log itself, after opening the
    // tree.
    vsttest::disp_diario_limpia();
    comp_setTexto_u(tb, L"Abrir");
    const std::vector<std::string> &diario = vsttest::disp_diario();
    // Panel_r is the grandparent of the button. A layout confined to the toolbar would not produce
    // this line, and the search wants the whole line, including the final 0.
    EXPECT_NE(std::find(diario.begin(), diario.end(), "disponHijos Panel_r 0"), diario.end())
        << vsttest::disp_diario_texto();
    comp_cerrar(r);
    comp_destruye(&r);

    Componente_t *suelto = hoja(IT_TBBOTON, "suelto");
    comp_abrir(suelto);
    // Opening a toolbar button without a parent is accepted; it is the caption setter that needs
    // the parent, to find the toolbar to lay out.
    EXPECT_ERROR_INTERNO(comp_setTexto_u(suelto, L"x"), "(comp->padre) != NULL");
    comp_cerrar(suelto);
    comp_destruye(&suelto);
}

} // namespace
