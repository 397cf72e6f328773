// Keyboard navigation inside a dialog: tab order forward and backward with
// wrap-around, drawing areas as the last resort, Enter candidates, focus,
// the access-key pass over a tree and access and arrow keys.
#include "arbol_prueba.h"
#include "core/vestrol_foco.h"

#include <vestrol/evtaccion.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// Turns a missing component into text, so a search that finds nothing fails as a readable
// comparison instead of passing null on to nombre.
std::string id_de(const Componente_t *comp)
{
    return comp != nullptr ? nombre(comp) : "NULL";
}

// Actions heard, as "<id> <porCodigo>".
std::vector<std::string> g_acciones;

// The receiver is a plain function with an unused data argument, so what it hears goes to a global
// list that each test starts with empty. An action of g with code 1 is stored as "g 1".
void anota_accion(EventoAccion_t *evt, void *)
{
    g_acciones.push_back(nombre(evtaccion_getComponente(evt)) + " " + std::to_string(evtaccion_getCodigo(evt)));
}

// Radio kind table for the tests: a radio's record is its component, a group
// is an ordered list of radios, selecting one records it.
struct GrupoPrueba {
    // The order matters: it is the order in which the arrow keys go through the group.
    std::vector<Componente_t *> radios;
};
// The pointers do not own the groups. RadiosTest enters the address of its own member here for
// each radio it creates.
std::map<Componente_t *, GrupoPrueba *> g_grupos;
std::vector<std::string> g_seleccionados;

// The component pointer itself serves as the radio handle and is cast back in prueba_getGrupo, so
// these handles must never be dereferenced as Radio_t. The check on the kind catches a caller that
// asks for the record of something other than a radio.
Radio_t *prueba_getRadio(Componente_t *comp)
{
    EXPECT_EQ(comp->tipo, IT_RADIO);
    return reinterpret_cast<Radio_t *>(comp);
}

RadioGrupo_t *prueba_getGrupo(Radio_t *radio)
{
    // at() throws for a radio that was never registered, where the index operator would quietly
    // insert a null group.
    return reinterpret_cast<RadioGrupo_t *>(g_grupos.at(reinterpret_cast<Componente_t *>(radio)));
}

Componente_t *prueba_radioSiguiente(RadioGrupo_t *grupo, Componente_t *radio, UBBOOL haciaDelante)
{
    std::vector<Componente_t *> &radios = reinterpret_cast<GrupoPrueba *>(grupo)->radios;
    size_t n = radios.size();
    size_t i = std::find(radios.begin(), radios.end(), radio) - radios.begin();
    // With three radios, going forward from index 2 gives 3 % 3 = 0, and going back from index 0
    // gives (0 + 3 - 1) % 3 = 2. Adding n first is needed because the index is unsigned: 0 - 1
    // would become a huge number whose remainder by 3 is 0, not 2. The group must not be empty,
    // since n is the divisor.
    return radios[haciaDelante == CIERTO ? (i + 1) % n : (i + n - 1) % n];
}

void prueba_notifica_accion(Componente_t *radio, UBBOOL seleccionado)
{
    g_seleccionados.push_back(nombre(radio));
}

// The entries are matched by position, so they must keep the order of the fields in
// vestrol_radios_t. The table is a global because its address is handed to the library and has to
// stay valid while it is installed.
const vestrol_radios_t g_radios_prueba = {prueba_getRadio, prueba_getGrupo, prueba_radioSiguiente,
                                          prueba_notifica_accion};

// Base of the keyboard tests. Trees registered in raices_ are closed and destroyed after the test,
// and buscar looks components up by id in those same trees. A test that destroys a tree itself
// must take it out of the list, or TearDown would destroy it a second time.
class FocoTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // These lists are globals and outlive the fixture object, so each test has to empty what
        // the previous one left.
        g_acciones.clear();
        g_grupos.clear();
        g_seleccionados.clear();
    }

    void TearDown() override
    {
        // The test's radio table is withdrawn first, so it is no longer installed while the trees
        // are torn down. The toolkit goes last, after the components created under it.
        vestrol_nousar_estableceRadios(nullptr);
        for (Componente_t *raiz : raices_) {
            // Closing is also done for trees that a test never opened.
            comp_cerrar(raiz);
            comp_destruye(&raiz);
        }
        VstTestToolkit::TearDown();
    }

    // A leaf that is a tab stop, with its caption.
    Componente_t *parada(TipoComponente_t tipo, const char *id, Componente_t *padre, const wchar_t *texto = L"")
    {
        Componente_t *comp = hoja(tipo, id, padre);
        // Makes the leaf a tab stop explicitly; tests that need one outside the tab order call
        // hoja directly instead.
        comp_setTabStop(comp, CIERTO);
        comp_cambia_texto(comp, texto);
        return comp;
    }

    Componente_t *dialogo(const char *id = "d")
    {
        Componente_t *d = contenedor(IT_DIALOGO, id);
        // Registering the dialog here is what makes it visible to buscar and leaves its
        // destruction to TearDown.
        raices_.push_back(d);
        return d;
    }

    Componente_t *buscar(const char *id)
    {
        for (Componente_t *raiz : raices_) {
            Componente_t *res = busca_en(raiz, id);
            if (res != nullptr)
                return res;
        }
        // The failure is recorded without ending the test, and the caller gets null. Ids should be
        // unique across the registered trees, because the first match wins.
        ADD_FAILURE() << "no component " << id;
        return nullptr;
    }

    // d [ p1 [ e1, b1 ], p2* [ c1, h (hidden), x (disabled) ], a (drawing area), b2 ]
    // (* a container that is itself a tab stop)
    void crea_dialogo_ejemplo()
    {
        Componente_t *d = dialogo();
        Componente_t *p1 = panel("p1", d);
        parada(IT_EDITTEXT, "e1", p1);
        parada(IT_BOTON, "b1", p1);
        Componente_t *p2 = panel("p2", d);
        // Makes the container a stop in its own right, which is what the tab-order cases about
        // entering and leaving p2 depend on.
        comp_setTabStop(p2, CIERTO);
        parada(IT_CHECK, "c1", p2);
        // Both remain tab stops; only being hidden or disabled keeps the search from answering
        // them.
        comp_setVisible(parada(IT_BOTON, "h", p2), FALSO);
        comp_setActivo(parada(IT_BOTON, "x", p2), FALSO);
        // Not a tab stop, so the normal search passes over it and only the fallback to drawing
        // areas can answer it.
        hoja(IT_AREADIB, "a", d);
        parada(IT_BOTON, "b2", d);
        comp_abrir(d);
        // Drops the native calls made by opening, leaving the log to what the test itself causes.
        headless_diario_limpia();
    }

    // Roots that TearDown still has to destroy.
    std::vector<Componente_t *> raices_;

private:
    // Depth first, testing a component before its children. A null child is skipped instead of
    // followed.
    static Componente_t *busca_en(Componente_t *comp, const char *id)
    {
        if (nombre(comp) == id)
            return comp;
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
            Componente_t *hijo = comp_getHijo(comp, i);
            Componente_t *res = hijo != nullptr ? busca_en(hijo, id) : nullptr;
            if (res != nullptr)
                return res;
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------------------
// Tab order

TEST_F(FocoTest, TabOrderRunsThroughTheTreeBothWaysAndWraps)
{
    crea_dialogo_ejemplo();
    // Going forward the dialog's cycle is e1, b1, p2, b2 and back to e1: c1 is never reached from
    // outside, because the search continues after p2 and not inside it. Starting at c1 is
    // possible, though, and going backward from there answers b1, so the enclosing p2 is not
    // offered as the stop before its own child.
    const struct {
        const char *desde;
        UBBOOL haciaDelante;
        const char *esperado;
    } casos[] = {
        {"e1", CIERTO, "b1"},
        {"b1", CIERTO, "p2"},   // a container that is a tab stop comes before its children
        {"p2", CIERTO, "b2"},   // the search goes on after the container, not into it
        {"c1", CIERTO, "b2"},   // hidden and disabled stops are passed over
        {"b2", CIERTO, "e1"},   // wraps around inside the dialog
        {"e1", FALSO, "b2"},    // backward from the first stop wraps to the last
        {"b2", FALSO, "p2"},    // backward, a container is still tested before its children
        {"p2", FALSO, "b1"},
        {"c1", FALSO, "b1"},
        {"b1", FALSO, "e1"},
        {"d", CIERTO, "e1"},    // from the dialog: its first stop
        {"d", FALSO, "b2"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(id_de(comp_siguienteConCondicion(buscar(caso.desde), caso.haciaDelante, comp_esParadaTab, nullptr)),
                  caso.esperado)
            << caso.desde << (caso.haciaDelante == CIERTO ? " forward" : " backward");
}

// The field e is the only tab stop, yet it is not its own next stop: the search falls back first
// on an enabled drawing area and then on the dialog. This differs from the Enter search, which may
// answer the component it started from.
TEST_F(FocoTest, NextTabStopFallsBackOnADrawingAreaThenOnTheDialog)
{
    const struct {
        const char *que;
        bool conArea;
        bool areaActiva;
        const char *esperado;
        // Native calls the search itself must cause. Only the case that answers the area has one,
        // an enabling call with value 1.
        Lineas nativos;
    } casos[] = {
        {"the area is enabled natively and answered", true, true, "a", {"setActivo:a(1)"}},
        {"a disabled area does not count", true, false, "d", {}},
        {"no area: the dialog", false, false, "d", {}},
    };
    for (const auto &caso : casos) {
        Componente_t *d = dialogo();
        Componente_t *e = parada(IT_EDITTEXT, "e", d);
        if (caso.conArea) {
            Componente_t *a = hoja(IT_AREADIB, "a", d);
            comp_setActivo(a, caso.areaActiva ? CIERTO : FALSO);
        }
        comp_abrir(d);
        // Cleared after opening, so that the enabling call can only come from the search and not
        // from setting up the row.
        registro().limpia({"setActivo"});
        EXPECT_EQ(id_de(comp_siguienteParadaTab(e)), caso.esperado) << caso.que;
        EXPECT_EQ(registro().lineas(), caso.nativos) << caso.que;
        comp_cerrar(d);
        comp_destruye(&d);
        // The dialog was just destroyed; without this, TearDown would work on a dangling pointer
        // and buscar could walk into it.
        raices_.clear();
    }
}

// The search looks inside the component given, not at it: for p2, itself a tab stop, the answer is
// c1. Panels p3 and p4 are added at the end of the open dialog, so with nothing usable inside p4
// the search goes on past the end and wraps round to e1.
TEST_F(FocoTest, FirstTabStopInsideAComponent)
{
    crea_dialogo_ejemplo();
    Componente_t *p3 = panel("p3", buscar("d"));
    hoja(IT_AREADIB, "a3", p3);
    Componente_t *p4 = panel("p4", buscar("d"));
    hoja(IT_STTEXT, "s4", p4);
    const struct {
        const char *dentro;
        const char *esperado;
    } casos[] = {
        {"p1", "e1"},
        {"p2", "c1"},
        {"p3", "a3"},   // no stop inside: its drawing area
        {"p4", "e1"},   // neither: the next stop after it
    };
    for (const auto &caso : casos)
        EXPECT_EQ(id_de(comp_siguienteParadaTabHijos(buscar(caso.dentro))), caso.esperado) << caso.dentro;
}

// Moving the focus shows as two lines in a fixed order: the native call first, then the focus
// event to the listeners.
TEST_F(FocoTest, MovingToTheNextStopGivesItTheFocus)
{
    crea_dialogo_ejemplo();
    const struct {
        const char *desde;
        UBBOOL haciaDelante;
        Lineas esperado;
    } casos[] = {
        {"b1", CIERTO, {"setFoco:p2", "foco p2"}},
        {"e1", FALSO, {"setFoco:b2", "foco b2"}},
    };
    // Only the two expected targets get a listener, as the event line would not appear in the log
    // without one.
    for (Componente_t *comp : {buscar("p2"), buscar("b2")})
        escucha(comp, {EVTCOMP_FOCO});
    for (const auto &caso : casos) {
        registro().limpia({"setFoco"});
        comp_setSiguienteParadaTab(buscar(caso.desde), caso.haciaDelante);
        EXPECT_EQ(registro().lineas(), caso.esperado) << caso.desde;
    }
}

// Outside a dialog nothing is searched and nothing happens.
TEST_F(FocoTest, SearchesOutsideADialogAnswerNothing)
{
    Componente_t *r = panel("r");
    // The root is a panel and not made by dialogo(), so it has to be registered by hand to be
    // destroyed.
    raices_.push_back(r);
    // Everything below would give an answer inside a dialog: two tab stops, a caption matching the
    // letter u, an OK button for the Enter search and a drawing area as the fallback. The empty
    // answers can therefore only come from the missing dialog.
    Componente_t *b1 = parada(IT_BOTON, "b1", r, L"&Uno");
    Componente_t *b2 = parada(IT_BOTON, "okcan_ok", r);
    hoja(IT_AREADIB, "a", r);
    comp_anadeReceptorAccion(b1, rcpaccion_creaConDato(anota_accion, nullptr));
    comp_abrir(r);
    headless_diario_limpia();
    EXPECT_EQ(comp_siguienteConCondicion(b1, CIERTO, comp_esParadaTab, nullptr), nullptr);
    EXPECT_EQ(comp_siguienteParadaTab(b1), nullptr);
    EXPECT_EQ(comp_siguienteParadaTabHijos(r), nullptr);
    EXPECT_EQ(comp_siguienteComponenteConParaEnter(b1, CIERTO), nullptr);
    // Returns nothing to compare; that it had no effect is shown by the empty native log checked
    // below.
    comp_setSiguienteParadaTab(b2, CIERTO);
    EXPECT_EQ(vestrol_gestion_teclas_rapidas(b2, CIERTO, L'u'), FALSO);
    EXPECT_EQ(headless_diario_num_entradas(), 0u) << "no native call";
    EXPECT_TRUE(g_acciones.empty());
}

// ---------------------------------------------------------------------------
// Enter

TEST_F(FocoTest, EnterCandidatesByKind)
{
    // Three rules meet in the table. A button counts by its id and only while it is a tab stop;
    // okcan_cancel never does. Text and rich-text fields count only with a border. The other kinds
    // listed count by kind alone, with check boxes and trees left out.
    const struct {
        const char *que;
        TipoComponente_t tipo;
        const char *id;
        ubulong tipoBorde;
        bool tabStop;
        UBBOOL esperado;
    } casos[] = {
        {"the OK button of OK/Cancel", IT_BOTON, "okcan_ok", 0, true, CIERTO},
        {"a wizard's next button", IT_BOTON, "Sig", 0, true, CIERTO},
        {"a plain OK button", IT_BOTON, "OK", 0, true, CIERTO},
        {"the OK button only while a tab stop", IT_BOTON, "okcan_ok", 0, false, FALSO},
        {"any other button", IT_BOTON, "okcan_cancel", 0, true, FALSO},
        {"a text field with a border", IT_EDITTEXT, "e", 1, true, CIERTO},
        {"a text field without border", IT_EDITTEXT, "e", 0, true, FALSO},
        {"a rich-text field with a border", IT_RTFTEXT, "r", 1, true, CIERTO},
        {"a combo box", IT_CAJASEL, "c", 0, true, CIERTO},
        {"a list", IT_LISTA, "l", 0, true, CIERTO},
        {"a calendar", IT_CALENDAR, "k", 0, true, CIERTO},
        {"a property editor", IT_EDITPROP, "p", 0, true, CIERTO},
        {"a table editor", IT_EDITTABLA, "t", 0, true, CIERTO},
        {"a record editor", IT_EDITFICHA, "f", 0, true, CIERTO},
        {"a tab group", IT_GRPTABS, "g", 0, true, CIERTO},
        {"a check box", IT_CHECK, "k", 0, true, FALSO},
        {"a tree", IT_TREE, "t", 0, true, FALSO},
    };
    for (const auto &caso : casos) {
        Componente_t *d = dialogo();
        Componente_t *comp = hoja(caso.tipo, caso.id, d);
        // Set before comp_abrir, while the component has no window yet. It is written for each
        // kind, so the rows with 0 do not depend on whatever border the kind starts with.
        comp->tipoBorde = caso.tipoBorde;
        comp_setTabStop(comp, caso.tabStop ? CIERTO : FALSO);
        comp_abrir(d);
        EXPECT_EQ(comp_esCandidatoEnter(comp, nullptr), caso.esperado) << caso.que;
        comp_cerrar(d);
        comp_destruye(&d);
        raices_.clear();
    }
}

// Both directions from e end at ok, as the cancel button between them is skipped and the search
// wraps. From ok it comes back to ok itself, because the starting component is tested as well.
// Once ok stops being a tab stop no candidate is left and the dialog is the answer.
TEST_F(FocoTest, EnterGoesToTheNextCandidate)
{
    Componente_t *d = dialogo();
    Componente_t *e = parada(IT_EDITTEXT, "e", d);
    parada(IT_BOTON, "okcan_cancel", d);
    Componente_t *ok = parada(IT_BOTON, "okcan_ok", d);
    comp_abrir(d);
    EXPECT_EQ(comp_siguienteComponenteConParaEnter(e, CIERTO), ok);
    EXPECT_EQ(comp_siguienteComponenteConParaEnter(e, FALSO), ok);
    EXPECT_EQ(comp_siguienteComponenteConParaEnter(ok, CIERTO), ok) << "the only candidate";
    comp_setTabStop(ok, FALSO);
    EXPECT_EQ(comp_siguienteComponenteConParaEnter(e, CIERTO), d) << "none: the dialog";
}

// ---------------------------------------------------------------------------
// Focus

TEST_F(FocoTest, FocusGoesOnlyToCreatedStopsAndFocusableKinds)
{
    // A button needs both conditions, being a tab stop and being created. Drawing areas and spins
    // are exempt from the first one.
    const struct {
        const char *que;
        TipoComponente_t tipo;
        bool tabStop;
        bool abierto;
        bool recibe;
    } casos[] = {
        {"a created tab stop", IT_BOTON, true, true, true},
        {"not a tab stop", IT_BOTON, false, true, false},
        {"not created", IT_BOTON, true, false, false},
        {"a drawing area without tab stop", IT_AREADIB, false, true, true},
        {"a spin without tab stop", IT_SPIN, false, true, true},
    };
    for (const auto &caso : casos) {
        Componente_t *d = dialogo();
        Componente_t *comp = hoja(caso.tipo, "c", d);
        comp_setTabStop(comp, caso.tabStop ? CIERTO : FALSO);
        escucha(comp, {EVTCOMP_FOCO});
        if (caso.abierto)
            comp_abrir(d);
        registro().limpia({"setFoco"});
        comp_setFoco(comp);
        // All or nothing: either the native call and the event both happen, or neither does. A
        // refused focus must not be announced to listeners.
        EXPECT_EQ(registro().lineas(), caso.recibe ? Lineas({"setFoco:c", "foco c"}) : Lineas()) << caso.que;
        comp_cerrar(d);
        comp_destruye(&d);
        raices_.clear();
    }
    // The dialog is the other kind that takes the focus without being a tab stop. It has no
    // listener here, so only the native line is expected.
    Componente_t *d = dialogo();
    comp_abrir(d);
    registro().limpia({"setFoco"});
    comp_setFoco(d);
    EXPECT_EQ(registro().lineas(), Lineas({"setFoco:d"})) << "a dialog without tab stop";
}

TEST_F(FocoTest, TheFocusedComponentComesFromTheNativeLayer)
{
    Componente_t *d = dialogo();
    EXPECT_EQ(vestrol_get_comp_actual_con_foco(), nullptr);
    headless_establece_componente_con_foco(d);
    EXPECT_EQ(vestrol_get_comp_actual_con_foco(), d);
    // The native layer holds a plain pointer to the dialog, which TearDown is about to destroy; it
    // is reset so that no later question gets a dangling component.
    headless_establece_componente_con_foco(nullptr);
}

// ---------------------------------------------------------------------------
// Access-key pass

TEST_F(FocoTest, AccessKeyPassMarksTheCaptionsChildrenFirstLastToFirst)
{
    // Collected as Ayuda, Aceptar, Archivo: the first to choose takes the "a".
    Componente_t *d = dialogo();
    Componente_t *p = panel("p", d);
    Componente_t *b1 = parada(IT_BOTON, "b1", p, L"Archivo");
    Componente_t *b2 = parada(IT_BOTON, "b2", p, L"Aceptar");
    Componente_t *b3 = parada(IT_BOTON, "b3", d, L"Ayuda");
    Componente_t *s = parada(IT_STTEXT, "s", d, L"Salir");
    // Only these three ask for an access key. The static text does not, so its caption must come
    // out without an ampersand.
    for (Componente_t *comp : {b1, b2, b3})
        comp->teclaRapida = CIERTO;
    comp_abrir(d);
    headless_diario_limpia();
    comp_preparaTeclasAcceso(d);
    // The collection runs from the last child to the first, so b3 chooses before the others and
    // gets its first letter, a. Aceptar finds a taken and gets c, and Archivo finds a taken and
    // gets r.
    const struct {
        Componente_t *comp;
        const wchar_t *texto;
    } esperados[] = {{b1, L"A&rchivo"}, {b2, L"A&ceptar"}, {b3, L"&Ayuda"}, {s, L"Salir"}};
    for (const auto &esperado : esperados)
        EXPECT_STREQ(esperado.comp->texto, esperado.texto) << nombre(esperado.comp);
    // The pass changes the caption held by each component and leaves the window alone, even though
    // the dialog is already open.
    EXPECT_EQ(headless_diario_cuenta("setTexto"), 0u) << "no native update";
    // Captions that already carry a mark must keep it. Choosing again from scratch could move the
    // letters or add a second ampersand.
    comp_preparaTeclasAcceso(d);
    EXPECT_STREQ(b1->texto, L"A&rchivo") << "a second pass changes nothing";
}

// ---------------------------------------------------------------------------
// Access keys

class TeclasTest : public FocoTest {
protected:
    // d [ e (text field), p [ g "&Guardar", v "&Ver" (toggle), f "Fin&", m "A&&B" ],
    //     q (hidden) [ o "&Oculto" ], n "&Nunca" (not a tab stop) ]
    void SetUp() override
    {
        // The base set-up comes first, since it empties the lists and the toolkit must be running
        // before components are created.
        FocoTest::SetUp();
        Componente_t *d = dialogo();
        parada(IT_EDITTEXT, "e", d, L"&Editar");
        Componente_t *p = panel("p", d);
        parada(IT_BOTON, "g", p, L"&Guardar");
        Componente_t *v = parada(IT_CHECK, "v", p, L"&Ver");
        // Turns the check box into a toggle, so its access key must invert its mark as well as
        // fire its action.
        comp_setInterruptor(v, CIERTO);
        parada(IT_BOTON, "f", p, L"Fin&");
        parada(IT_BOTON, "m", p, L"A&&B");
        Componente_t *q = panel("q", d);
        // Only the panel is hidden; o inside it stays visible and a tab stop, so the parent alone
        // must exclude it.
        comp_setVisible(q, FALSO);
        parada(IT_BOTON, "o", q, L"&Oculto");
        Componente_t *n = hoja(IT_BOTON, "n", d);
        comp_cambia_texto(n, L"&Nunca");
        // The components that must not react get the recorder too, so an action fired by mistake
        // would appear in the list and fail the comparison.
        for (const char *id : {"e", "g", "v", "f", "m", "o", "n"})
            comp_anadeReceptorAccion(buscar(id), rcpaccion_creaConDato(anota_accion, nullptr));
        comp_abrir(d);
    }
};

// A key arrives with the component that has the focus. Without the modifier a text field keeps the
// letter as typing, while any other kind tried here lets it act as an access key. Case is ignored.
// For captions, "Fin&" has no letter after its ampersand and "A&&B" shows a literal one, so
// neither & nor b finds a match.
TEST_F(TeclasTest, ALetterActivatesTheOneMatchingComponent)
{
    const struct {
        const char *que;
        const char *foco;
        UBBOOL conModificador;
        wchar_t tecla;
        UBBOOL esperado;
        std::vector<std::string> acciones;
    } casos[] = {
        {"the button fires its action by program", "g", CIERTO, L'g', CIERTO, {"g 1"}},
        {"upper case matches too", "g", CIERTO, L'G', CIERTO, {"g 1"}},
        {"a plain letter outside a text field", "g", FALSO, L'g', CIERTO, {"g 1"}},
        {"a plain letter in a text field is typing", "e", FALSO, L'g', FALSO, {}},
        {"with the modifier in a text field", "e", CIERTO, L'g', CIERTO, {"g 1"}},
        {"the text field's own letter", "g", CIERTO, L'e', CIERTO, {"e 1"}},
        {"no caption with that letter", "g", CIERTO, L'z', FALSO, {}},
        {"a final ampersand marks nothing", "g", CIERTO, L'&', FALSO, {}},
        {"a literal ampersand marks nothing", "g", CIERTO, L'b', FALSO, {}},
        {"a hidden parent hides its subtree", "g", CIERTO, L'o', FALSO, {}},
        {"a component that is no tab stop", "g", CIERTO, L'n', FALSO, {}},
    };
    for (const auto &caso : casos) {
        // The actions accumulate in a global list, so each row needs an empty one to see only its
        // own.
        g_acciones.clear();
        EXPECT_EQ(vestrol_gestion_teclas_rapidas(buscar(caso.foco), caso.conModificador, caso.tecla), caso.esperado)
            << caso.que;
        EXPECT_EQ(g_acciones, caso.acciones) << caso.que;
    }
}

TEST_F(TeclasTest, ALetterInvertsAToggle)
{
    Componente_t *v = buscar("v");
    // The toggle starts unmarked, so three presses give marked, unmarked, marked. Each press also
    // fires the action once, whichever way the mark went.
    const UBBOOL marcas[] = {CIERTO, FALSO, CIERTO};
    for (UBBOOL marca : marcas) {
        EXPECT_EQ(vestrol_gestion_teclas_rapidas(buscar("g"), CIERTO, L'v'), CIERTO);
        EXPECT_EQ(comp_estaMarcado(v), marca);
    }
    EXPECT_EQ(g_acciones, std::vector<std::string>({"v 1", "v 1", "v 1"}));
}

// The panel is disabled while the dialog is open, and g itself stays enabled. The key is sent from
// e, which lies outside the disabled panel, with the modifier so that the text field does not keep
// it as typing.
TEST_F(TeclasTest, ADisabledParentHidesItsSubtree)
{
    Componente_t *p = buscar("p");
    comp_setActivo(p, FALSO);
    EXPECT_EQ(vestrol_gestion_teclas_rapidas(buscar("e"), CIERTO, L'g'), FALSO);
    EXPECT_TRUE(g_acciones.empty());
}

// Two components with one letter: each press focuses the next one after the
// focused component in tab order, and fires nothing.
TEST_F(FocoTest, TwoComponentsSharingALetterTakeTurns)
{
    Componente_t *d = dialogo();
    Componente_t *e = parada(IT_EDITTEXT, "e", d);
    Componente_t *b1 = parada(IT_BOTON, "b1", d, L"&Abrir");
    Componente_t *b2 = parada(IT_BOTON, "b2", d, L"&Aplicar");
    for (Componente_t *comp : {b1, b2})
        comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(anota_accion, nullptr));
    comp_abrir(d);
    // The focused component is passed in explicitly for each press: from e the next match is b1,
    // from b1 it is b2, and from b2 the search wraps to b1.
    const struct {
        Componente_t *foco;
        const char *enfocado;
    } pulsaciones[] = {{e, "b1"}, {b1, "b2"}, {b2, "b1"}};
    for (const auto &pulsacion : pulsaciones) {
        registro().limpia({"setFoco"});
        EXPECT_EQ(vestrol_gestion_teclas_rapidas(pulsacion.foco, CIERTO, L'a'), CIERTO);
        // No focus listener was added, so the native call is the only line.
        EXPECT_EQ(registro().lineas(), Lineas({std::string("setFoco:") + pulsacion.enfocado}))
            << "from " << nombre(pulsacion.foco);
    }
    // With several matches the letter only chooses where to go; an action is fired only when the
    // match is unique.
    EXPECT_TRUE(g_acciones.empty());
    EXPECT_EQ(vestrol_gestion_teclas_rapidas(nullptr, CIERTO, L'a'), FALSO) << "no focused component";
}

// ---------------------------------------------------------------------------
// Radio buttons

class RadiosTest : public FocoTest {
protected:
    // d [ r1 "&Uno", r2 "&Dos", r3 "&Tres" ] in one group, b "Otro" (a button)
    void SetUp() override
    {
        FocoTest::SetUp();
        // Installed before the radios are created, so the library uses the test's functions
        // whenever it deals with them. TearDown takes the table out again.
        vestrol_nousar_estableceRadios(&g_radios_prueba);
        Componente_t *d = dialogo();
        // The element type is taken from the first entry, the only one written as a std::pair; the
        // others are converted to it. Both members are plain pointers there, so captions of
        // different length fit.
        for (auto [id, texto] : {std::pair{"r1", L"&Uno"}, {"r2", L"&Dos"}, {"r3", L"&Tres"}}) {
            Componente_t *r = parada(IT_RADIO, id, d, texto);
            grupo_.radios.push_back(r);
            // The address of a fixture member, valid for the whole test.
            g_grupos[r] = &grupo_;
        }
        parada(IT_BOTON, "b", d, L"&Otro");
        comp_abrir(d);
    }

    GrupoPrueba grupo_;
};

// Each move has two effects, the choice reported through the table and the focus on the radio
// chosen. With the test table nothing remembers the selection, so every row starts from the radio
// it names and the rows do not depend on each other.
TEST_F(RadiosTest, ArrowsMoveTheChoiceAroundTheGroup)
{
    const struct {
        const char *desde;
        UBBOOL haciaDelante;
        const char *elegido;
    } casos[] = {
        {"r1", CIERTO, "r2"},
        {"r3", CIERTO, "r1"},   // wraps forward
        {"r1", FALSO, "r3"},    // wraps backward
        {"r2", FALSO, "r1"},
    };
    for (const auto &caso : casos) {
        g_seleccionados.clear();
        registro().limpia({"setFoco"});
        vestrol_gestiona_teclas_flecha(buscar(caso.desde), caso.haciaDelante);
        EXPECT_EQ(g_seleccionados, std::vector<std::string>({caso.elegido})) << caso.desde;
        EXPECT_EQ(registro().lineas(), Lineas({std::string("setFoco:") + caso.elegido})) << caso.desde;
    }
    // On a component that is not a radio the arrows must do nothing; the list is emptied first so
    // the last row's choice is not counted.
    g_seleccionados.clear();
    vestrol_gestiona_teclas_flecha(buscar("b"), CIERTO);
    EXPECT_TRUE(g_seleccionados.empty()) << "arrows on a button";
}

// The key is sent from the button outside the group. On a radio a matching letter both selects and
// focuses, unlike a plain button, where a unique match fires the action.
TEST_F(RadiosTest, ALetterSelectsAndFocusesARadio)
{
    registro().limpia({"setFoco"});
    EXPECT_EQ(vestrol_gestion_teclas_rapidas(buscar("b"), CIERTO, L't'), CIERTO);
    EXPECT_EQ(g_seleccionados, std::vector<std::string>({"r3"}));
    EXPECT_EQ(registro().lineas(), Lineas({"setFoco:r3"}));
}

// With the radio kinds' own services: arrow keys and access letters move a
// real group's selection and focus the radio chosen.
TEST_F(FocoTest, RealRadiosFollowArrowsAndLetters)
{
    Componente_t *d = dialogo();
    // The group adds its radios to a Panel_t, so a panel record is needed here rather than the
    // bare container of the other tests.
    Panel_t *p = panel_crea("p");
    comp_anadeHijo(d, panel_getComp(p));
    // The group receives the address of this variable, so it has to exist for as long as the group
    // uses it. Its 0 makes r1 the initial choice.
    ubulong seleccion = 0;
    RadioGrupo_t *grupo = nousar_radiogrp_crea("g", &seleccion);
    for (auto [id, texto] : {std::pair{"r1", L"&Uno"}, {"r2", L"&Dos"}, {"r3", L"&Tres"}})
        radiogrp_anadeRadio_u(grupo, p, id, texto);
    comp_abrir(d);
    // Unlike the rows of ArrowsMoveTheChoiceAroundTheGroup these build on one another: the real
    // group keeps its state, and each row starts from the radio the previous one selected. The
    // selected index goes 0, 1, 0, 2, 0, 1.
    const struct {
        const char *desde;
        bool flecha;
        UBBOOL haciaDelante;
        wchar_t letra;
        ubulong elegido;
    } casos[] = {
        {"r1", true, CIERTO, 0, 1},
        {"r2", true, FALSO, 0, 0},
        {"r1", true, FALSO, 0, 2},   // wraps backward
        {"r3", true, CIERTO, 0, 0},  // wraps forward
        {"r1", false, CIERTO, L'd', 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.desde) + (c.flecha ? " arrow" : " letter"));
        registro().limpia({"setFoco"});
        if (c.flecha)
            vestrol_gestiona_teclas_flecha(buscar(c.desde), c.haciaDelante);
        else
            EXPECT_EQ(vestrol_gestion_teclas_rapidas(buscar(c.desde), CIERTO, c.letra), CIERTO);
        EXPECT_EQ(radiogrp_getEstado(grupo), c.elegido);
        // The index alone could be right while the screen is not, so the radio behind it must also
        // be marked and have received the focus.
        Componente_t *elegido = radiogrp_dameRadioSeleccionado(grupo);
        EXPECT_EQ(comp_estaMarcado(elegido), CIERTO);
        EXPECT_EQ(registro().lineas(), Lineas({"setFoco:" + nombre(elegido)}));
    }
    // The group's own state ends at 1 while the caller's variable still holds 0: moving through
    // the radios changes the group and does not write the result back.
    EXPECT_EQ(seleccion, 0u) << "the variable waits for acceptance";
}

} // namespace
