// Component geometry: bounds, preferred and minimum sizes with their caches,
// client sizes, the scroll treatment of a panel's children, and re-layout
// (bottom-up, blocked, second pass).
//
// The components run on a kind table of the test's own: a copy of the
// headless table whose geometry slots also journal into the layout-manager
// journal (so one journal shows both in call order) and answer what the test
// set for each component: borders, the frame the native layer adds, and the
// sizes the native layer contributes to the preferred and minimum sizes. Its
// setLimites goes on to the headless window, which reports the new size back
// through comp_setDimension as a native window does after a move (unless the
// test asks for a window that does not).
#include "toolkit/vst_disp_diario.h"
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <vestrol/compimpl.h>
#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The border fields replace what the headless table answers, while the marco and propio fields are
// added to a size already computed. With the defaults a component has no borders, adds nothing and
// reports its size back.
struct Nativo {
    ubulong izquierdo = 0, derecho = 0, superior = 0, inferior = 0;
    ubulong marcoAncho = 0, marcoAlto = 0;         // added by ajustaDimension
    ubulong propioAncho = 0, propioAlto = 0;       // added by ajustaDimensionDisposicion
    ubulong propioMinAncho = 0, propioMinAlto = 0; // added by ajustaDimensionMinima
    bool informaDimension = true;                  // setLimites calls comp_setDimension
};

// Keyed by component address. The hooks read it through operator[], so a component without an
// entry gets the defaults; an address used again after a destroy gets its new settings when crea
// overwrites the entry.
std::map<const Componente_t *, Nativo> g_nativos;
// The two item_ slots receive only the native item, so this leads back from the item to its
// component. They look it up with at(), which throws for an item that crea did not register.
std::map<const void *, Componente_t *> g_items;
// The table each kind had before crea replaced it. The hooks that build on the headless behaviour
// forward to it.
std::map<TipoComponente_t, const compimpl_t *> g_originales;

std::string id(const Componente_t *comp)
{
    return comp_idUnico(comp);
}

std::string num(ubulong v)
{
    return std::to_string(v);
}

std::string snum(ublong v)
{
    return std::to_string(v);
}

// The lookup goes by kind and not through comp->impl, because impl now points at the test's table:
// calling a slot through it would enter the same hook again without end.
const compimpl_t *original(const Componente_t *comp)
{
    return g_originales.at(comp->tipo);
}

void t_setLimites(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag)
{
    // The line is written before the call goes on, so the "ajustaDimension" line caused by the
    // window's size report comes after its "setLimites" line in the journal. The expected journals
    // below rely on that order.
    vsttest::disp_diario_anota("setLimites " + id(comp) + " " + snum(x) + " " + snum(y) + " " + num(ancho) + " " +
                               num(alto) + " " + num(flag));
    // The headless window reports its new size back; a window that does not
    // is one the test keeps from the headless table.
    if (g_nativos[comp].informaDimension)
        original(comp)->setLimites(comp, x, y, ancho, alto, flag);
}

// Both sizes are input and output: they arrive with the size computed so far and leave with the
// frame added. With a frame of 4 x 6, a size of 30 x 20 becomes 34 x 26.
void t_ajustaDimension(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vsttest::disp_diario_anota("ajustaDimension " + id(comp));
    original(comp)->ajustaDimension(comp, ancho, alto);
    const Nativo &n = g_nativos[comp];
    *ancho += n.marcoAncho;
    *alto += n.marcoAlto;
}

// The slot's parameter order is left, top, right, bottom, which differs from the field order in
// Nativo, so the values are matched by name. The original's answers are overwritten, not added to.
void t_getDimBordes(Componente_t *comp, ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior)
{
    original(comp)->getDimBordes(comp, izquierdo, superior, derecho, inferior);
    const Nativo &n = g_nativos[comp];
    *izquierdo = n.izquierdo;
    *superior = n.superior;
    *derecho = n.derecho;
    *inferior = n.inferior;
}

// Does not forward to the headless slot, so the result is exactly the incoming size plus the
// test's own part. That is what lets the tests state sizes as plain sums.
void t_ajustaDisposicion(void *item, ubulong *ancho, ubulong *alto)
{
    Componente_t *comp = g_items.at(item);
    vsttest::disp_diario_anota("ajustaDimensionDisposicion " + id(comp));
    const Nativo &n = g_nativos[comp];
    *ancho += n.propioAncho;
    *alto += n.propioAlto;
}

// The minimum-size counterpart of t_ajustaDisposicion, equally without forwarding. It adds the
// separate propioMin values, so a test can tell which of the two adjustments a query went through.
void t_ajustaMinima(void *item, ubulong *ancho, ubulong *alto)
{
    Componente_t *comp = g_items.at(item);
    vsttest::disp_diario_anota("ajustaDimensionMinima " + id(comp));
    const Nativo &n = g_nativos[comp];
    *ancho += n.propioMinAncho;
    *alto += n.propioMinAlto;
}

// Keeps the component's id as a string instead of its pointer, so a recorded event can still be
// compared after the component is gone. The equality operator is what lets EXPECT_EQ compare whole
// vectors of events.
struct Evento {
    std::string comp;
    TipoEventoComp_t tipo;
    bool operator==(const Evento &o) const { return comp == o.comp && tipo == o.tipo; }
};

// One list for the listened-to components together, in order of arrival. It is emptied in SetUp
// and by limpia(), so expectations cover only what happened since the last of these.
std::vector<Evento> g_eventos;

void anota_evento(EventoComp_t *evt, void *)
{
    g_eventos.push_back({id(evtcomp_getComponente(evt)), evtcomp_getTipo(evt)});
}

void escucha(Componente_t *comp, TipoEventoComp_t tipo)
{
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(tipo, anota_evento, nullptr));
}

using Lineas = std::vector<std::string>;

// Components made by crea point into tablas_, which lives only until TearDown. A test therefore
// has to destroy its components before it ends, or their impl pointers would refer to freed
// tables.
class GeometriaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vsttest::disp_diario_limpia();
        g_eventos.clear();
    }

    void TearDown() override
    {
        g_nativos.clear();
        g_items.clear();
        g_originales.clear();
        // Frees the copied kind tables. From here on a component that still existed would have a
        // dangling impl, which is why a derived fixture must destroy its tree before calling this
        // TearDown.
        tablas_.clear();
        vsttest::disp_diario_limpia();
        VstTestToolkit::TearDown();
    }

    // A component on the test's kind table.
    Componente_t *crea(TipoComponente_t tipo, const char *nombre, Nativo nativo = {})
    {
        // The component is born with the normal table of its kind and is switched to the test's
        // table only at the end. Anything that creation itself calls is therefore not journaled by
        // these hooks.
        Componente_t *comp = vsttest::crea_componente(tipo, nombre);
        auto it = tablas_.find(tipo);
        if (it == tablas_.end()) {
            // Runs once per kind and test, while comp->impl is still the untouched table. Were it
            // saved after the switch below, original() would return the test's own copy and the
            // hooks would call themselves.
            g_originales[tipo] = comp->impl;
            // Copying the whole table keeps the slots that are not replaced working as in the
            // headless layer. Components of the same kind share the one copy.
            auto tabla = std::make_unique<compimpl_t>(*comp->impl);
            tabla->setLimites = t_setLimites;
            tabla->ajustaDimension = t_ajustaDimension;
            tabla->getDimBordes = t_getDimBordes;
            tabla->item_ajustaDimensionDisposicion = t_ajustaDisposicion;
            tabla->item_ajustaDimensionMinima = t_ajustaMinima;
            it = tablas_.emplace(tipo, std::move(tabla)).first;
        }
        comp->impl = it->second.get();
        // Assignment instead of insertion, so that settings left by a destroyed component at the
        // same address cannot survive into the new one.
        g_nativos[comp] = nativo;
        g_items[comp->item] = comp;
        return comp;
    }

    // A container laid out by the journaling stack.
    Componente_t *crea_contenedor(TipoComponente_t tipo, const char *nombre, Nativo nativo = {},
                                  vsttest::OpcionesDispDiario opciones = {})
    {
        Componente_t *comp = crea(tipo, nombre, nativo);
        // A size query on a component that has a layout manager but no child list is an internal
        // error, so the list is created here even for containers that never get a child.
        comp_nousar_creaHijos(comp);
        // Overrides any name in the options given by the caller. The manager uses this bare name
        // in its own lines, such as "destruye hijo", while layout lines carry the component's id,
        // such as "Panel_hijo".
        opciones.nombre = nombre;
        comp_setDispMgr(comp, vsttest::crea_disp_diario(std::move(opciones)));
        return comp;
    }

    static const Lineas &diario() { return vsttest::disp_diario(); }
    // Called between preparing a scene and the step under test, so that the calls and events of
    // building the tree stay out of the expectations.
    static void limpia()
    {
        vsttest::disp_diario_limpia();
        g_eventos.clear();
    }

private:
    std::map<TipoComponente_t, std::unique_ptr<compimpl_t>> tablas_;
};

std::pair<ubulong, ubulong> preferida(Componente_t *comp)
{
    // Starting from 1 makes an output that was never written visible: cases that expect 0 would
    // fail instead of passing by accident.
    ubulong ancho = 1, alto = 1;
    comp_getDimPreferida(comp, &ancho, &alto);
    return {ancho, alto};
}

std::pair<ubulong, ubulong> minima(Componente_t *comp)
{
    // Starts from 1 for the same reason as in preferida().
    ubulong ancho = 1, alto = 1;
    comp_getDimMinima(comp, &ancho, &alto);
    return {ancho, alto};
}

using Par = std::pair<ubulong, ubulong>;
using Pos = std::pair<ublong, ublong>;

// ---------------------------------------------------------------------------
// Preferred and minimum sizes

TEST_F(GeometriaTest, SizesComeFromTheLayoutManagerThenRequiredMinimumThenNativeAdjustments)
{
    // A stack of two leaves; each size passes through: manager (sum of
    // heights, largest width), required minimum, the native contribution,
    // the native frame.
    struct Caso {
        // In the sums of the table the first numbers come from the leaves, the next from the
        // panel's own part (3 x 4 preferred, 1 x 2 minimum) and the last from the frame.
        const char *nombre;
        unsigned short exigidoAncho, exigidoAlto;
        ubulong marco;
        Par preferida, minima;
    } casos[] = {
        {"plain", 0, 0, 0, {40 + 3, 20 + 10 + 4}, {30 + 1, 12 + 8 + 2}},
        {"required minimum raises the manager's size", 100, 5, 0, {100 + 3, 30 + 4}, {100 + 1, 20 + 2}},
        {"frame added last", 0, 0, 6, {40 + 3 + 6, 30 + 4 + 6}, {30 + 1 + 6, 20 + 2 + 6}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Nativo nativoPanel;
        nativoPanel.propioAncho = 3;
        nativoPanel.propioAlto = 4;
        nativoPanel.propioMinAncho = 1;
        nativoPanel.propioMinAlto = 2;
        nativoPanel.marcoAncho = caso.marco;
        nativoPanel.marcoAlto = caso.marco;
        Componente_t *panel = crea_contenedor(IT_PANEL, "p", nativoPanel);
        // Second row: the manager gives 40 x 30 and the required 100 x 5 raises only the width, so
        // 100 x 30 plus 3 x 4 makes 103 x 34. The minimum goes from 30 x 20 to 100 x 20 and ends
        // at 101 x 22. The requirement is applied before the native parts, which is why these are
        // added to 100.
        comp_setDimMinimaExigida(panel, caso.exigidoAncho, caso.exigidoAlto);
        Nativo a, b;
        a.propioAncho = 40, a.propioAlto = 20, a.propioMinAncho = 30, a.propioMinAlto = 12;
        // With "a", the stack prefers a width of 40, the larger of 40 and 25, and a height of 20 +
        // 10 = 30. Its minimum is 30 wide and 12 + 8 = 20 high.
        b.propioAncho = 25, b.propioAlto = 10, b.propioMinAncho = 10, b.propioMinAlto = 8;
        comp_anadeHijo(panel, crea(IT_BOTON, "a", a));
        comp_anadeHijo(panel, crea(IT_BOTON, "b", b));

        EXPECT_EQ(preferida(panel), caso.preferida);
        EXPECT_EQ(minima(panel), caso.minima);
        comp_destruye(&panel);
    }
}

// Two nested containers around one leaf, so a query has to travel down through both managers and
// each level has its own cache to forget.
TEST_F(GeometriaTest, CachedSizesAreAnsweredUntilForgotten)
{
    Nativo hoja;
    hoja.propioAncho = 40, hoja.propioAlto = 20, hoja.propioMinAncho = 30, hoja.propioMinAlto = 10;
    Componente_t *exterior = crea_contenedor(IT_PANEL, "ext");
    Componente_t *interior = crea_contenedor(IT_PANEL, "int");
    Componente_t *boton = crea(IT_BOTON, "b", hoja);
    comp_anadeHijo(exterior, interior);
    comp_anadeHijo(interior, boton);

    limpia();
    EXPECT_EQ(preferida(exterior), Par(40, 20));
    EXPECT_EQ(minima(exterior), Par(30, 10));
    // Managers are asked from the outside in and the native adjustments run from the inside out,
    // because a container's size needs its children's final sizes first. On each component the
    // layout adjustment comes before the frame. The minimum query makes the whole trip again: the
    // two kinds of size are cached separately.
    EXPECT_EQ(diario(), (Lineas{
                            "dimDispPreferida Panel_ext",
                            "dimDispPreferida Panel_int",
                            "ajustaDimensionDisposicion Boton_b",
                            "ajustaDimension Boton_b",
                            "ajustaDimensionDisposicion Panel_int",
                            "ajustaDimension Panel_int",
                            "ajustaDimensionDisposicion Panel_ext",
                            "ajustaDimension Panel_ext",
                            "dimDispMinima Panel_ext",
                            "dimDispMinima Panel_int",
                            "ajustaDimensionMinima Boton_b",
                            "ajustaDimension Boton_b",
                            "ajustaDimensionMinima Panel_int",
                            "ajustaDimension Panel_int",
                            "ajustaDimensionMinima Panel_ext",
                            "ajustaDimension Panel_ext",
                        }));

    // Cached: nobody is asked again.
    limpia();
    EXPECT_EQ(preferida(exterior), Par(40, 20));
    EXPECT_EQ(minima(exterior), Par(30, 10));
    EXPECT_EQ(diario(), Lineas{});
    ubulong anchoMinimo = 0, altoMinimo = 0;
    // Reads the cached minimum without computing one. It gives 30 x 10 here, but INT_MAX on both
    // axes once comp_invalida has run, so it is no substitute for comp_getDimMinima.
    comp_getDimensionMinima(interior, &anchoMinimo, &altoMinimo);
    EXPECT_EQ(Par(anchoMinimo, altoMinimo), Par(30, 10));

    // The leaf changes: comp_invalida forgets it and its ancestors only.
    g_nativos[boton].propioAncho = 70;
    // Changing the test's settings alone alters no answer, since the old sizes are still cached.
    // Only the comp_invalida call that follows makes the new numbers count.
    g_nativos[boton].propioMinAncho = 60;
    comp_invalida(boton);
    comp_getDimensionMinima(interior, &anchoMinimo, &altoMinimo);
    EXPECT_EQ(Par(anchoMinimo, altoMinimo), Par(INT_MAX, INT_MAX));
    limpia();
    EXPECT_EQ(preferida(exterior), Par(70, 20));
    EXPECT_EQ(minima(exterior), Par(60, 10));
    // Once per kind of size: the leaf is asked again after being forgotten, and its answer is then
    // cached again.
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "ajustaDimensionDisposicion Boton_b"), 1);
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "ajustaDimensionMinima Boton_b"), 1);

    // Linking a child forgets the whole line of ancestors.
    Nativo otra;
    // Narrower than the first button, so the widths stay 70 and 60, while the heights add up: 20 +
    // 7 = 27 preferred and 10 + 7 = 17 minimum.
    otra.propioAncho = 5, otra.propioAlto = 7, otra.propioMinAncho = 5, otra.propioMinAlto = 7;
    comp_anadeHijo(interior, crea(IT_BOTON, "c", otra));
    limpia();
    EXPECT_EQ(preferida(exterior), Par(70, 27));
    EXPECT_EQ(minima(exterior), Par(60, 17));
    // The sibling is not an ancestor of the new child, so its cached size survives and the manager
    // of "int" gets it without a native call.
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "ajustaDimensionDisposicion Boton_b"), 0);

    // A new layout manager forgets the container's sizes.
    comp_setDispMgr(exterior, vsttest::crea_disp_diario({.nombre = "ext2"}));
    limpia();
    EXPECT_EQ(preferida(exterior), Par(70, 27));
    // Only the outer container is computed again; "int" answers from its cache. The lines still
    // say Panel_ext although the new manager is called "ext2", because they name the component
    // being laid out.
    EXPECT_EQ(diario(), (Lineas{"dimDispPreferida Panel_ext", "ajustaDimensionDisposicion Panel_ext",
                                "ajustaDimension Panel_ext"}));
    comp_destruye(&exterior);
}

TEST_F(GeometriaTest, AnAxisNotOccupiedIsZeroAndNeitherAxisAsksNobody)
{
    Nativo hoja;
    hoja.propioAncho = 40, hoja.propioAlto = 20, hoja.propioMinAncho = 30, hoja.propioMinAlto = 10;
    struct Caso {
        UBBOOL ocupaAncho, ocupaAlto;
        Par preferida, minima;
        bool preguntado;
    } casos[] = {
        {CIERTO, CIERTO, {40, 20}, {30, 10}, true},
        {CIERTO, FALSO, {40, 0}, {30, 0}, true},
        {FALSO, CIERTO, {0, 20}, {0, 10}, true},
        {FALSO, FALSO, {0, 0}, {0, 0}, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.ocupaAncho << caso.ocupaAlto);
        Componente_t *panel = crea_contenedor(IT_PANEL, "p");
        comp_anadeHijo(panel, crea(IT_BOTON, "b", hoja));
        // The flags are set directly on the structure after the tree is built, before any size has
        // been asked for, so no cached size can stand in the way of the case.
        panel->tieneTamanoAncho = caso.ocupaAncho;
        panel->tieneTamanoAlto = caso.ocupaAlto;
        // comp_getDimMinimaCliente refuses a component that is neither created nor initialised.
        // The flag stands in for opening the panel and is put back before the destroy.
        panel->inicializado = CIERTO;
        limpia();
        EXPECT_EQ(preferida(panel), caso.preferida);
        EXPECT_EQ(minima(panel), caso.minima);
        ubulong ancho = 1, alto = 1;
        comp_getDimMinimaCliente(panel, &ancho, &alto);
        EXPECT_EQ(Par(ancho, alto), caso.minima);
        comp_getDimMinimaAjustada(panel, &ancho, &alto);
        EXPECT_EQ(Par(ancho, alto), caso.minima);
        // One occupied axis is enough to ask the manager and the leaf; the other axis is then set
        // to 0. Only with both axes off do the four queries answer without any call.
        EXPECT_EQ(diario().empty(), !caso.preguntado);
        panel->inicializado = FALSO;
        comp_destruye(&panel);
    }
}

// The limit is exclusive, so exactly 40000000 passes. Unsigned arithmetic turns a negative height
// into a huge one, and this check brings such a result back to 0.
TEST_F(GeometriaTest, MinimumHeightAboveFortyMillionIsReportedAsZero)
{
    struct Caso {
        ubulong alto;
        ubulong esperado;
    } casos[] = {
        {39999999u, 39999999u},
        {40000000u, 40000000u},
        {40000001u, 0},
        {0xFFFFFFF6u, 0}, // an unsigned underflow of -10 in a layout
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.alto);
        Nativo nativo;
        nativo.propioMinAncho = 7;
        nativo.propioMinAlto = caso.alto;
        nativo.marcoAlto = 2; // added after the clamp
        Componente_t *comp = crea(IT_BOTON, "b", nativo);
        // The height here comes from the native contribution, so the check runs after that step
        // and before the frame. 40000000 gives 40000002, while 40000001 is replaced by 0 and ends
        // as 2.
        EXPECT_EQ(minima(comp), Par(7, caso.esperado + 2));
        comp_destruye(&comp);
    }
}

TEST_F(GeometriaTest, ClientAndAdjustedMinimumSizesLeaveOutParts)
{
    // Client minimum: the manager and the required minimum only. Adjusted
    // minimum: plus the layout adjustment (only with a manager) and the frame.
    Nativo nativo;
    nativo.propioAncho = 3, nativo.propioAlto = 4;
    // Larger than any other part, so applying the minimum-size adjustment in either query would
    // show at once in the result.
    nativo.propioMinAncho = 100, nativo.propioMinAlto = 100;
    nativo.marcoAncho = 10, nativo.marcoAlto = 20;
    Nativo hoja;
    hoja.propioMinAncho = 30, hoja.propioMinAlto = 10;
    Componente_t *panel = crea_contenedor(IT_PANEL, "p", nativo);
    comp_anadeHijo(panel, crea(IT_BOTON, "b", hoja));
    comp_setDimMinimaExigida(panel, 0, 15);
    ubulong ancho, alto;
    // The precondition is that the component is created or initialised. The adjusted query below
    // runs on the panel in the same initialised state.
    EXPECT_ERROR_INTERNO(comp_getDimMinimaCliente(panel, &ancho, &alto),
                         "comp->creado == CIERTO || comp->inicializado == CIERTO");
    panel->inicializado = CIERTO;
    comp_getDimMinimaCliente(panel, &ancho, &alto);
    // The leaf needs 30 x 10; the required minimum of 0 x 15 leaves the width alone and raises the
    // height to 15. Neither the panel's own part nor its frame is in this size.
    EXPECT_EQ(Par(ancho, alto), Par(30, 15));
    comp_getDimMinimaAjustada(panel, &ancho, &alto);
    // The middle terms, 3 and 4, come from ajustaDimensionDisposicion and not from
    // ajustaDimensionMinima: the adjusted minimum uses the adjustment that also serves the
    // preferred size. The totals are 43 x 39.
    EXPECT_EQ(Par(ancho, alto), Par(30 + 3 + 10, 15 + 4 + 20));
    panel->inicializado = FALSO;

    // A leaf without manager: no layout adjustment.
    Componente_t *suelto = crea(IT_BOTON, "s", nativo);
    comp_getDimMinimaAjustada(suelto, &ancho, &alto);
    // Without a manager and without a required minimum the base is 0 x 0, so only the 10 x 20
    // frame is left. The 3 x 4 layout part would have made it 13 x 24.
    EXPECT_EQ(Par(ancho, alto), Par(10, 20));
    comp_destruye(&suelto);
    comp_destruye(&panel);
}

// Borders are taken off only when something remains. With borders 3 + 2 = 5, a width of 6 gives 1,
// but widths 5 and 4 are returned whole instead of as 0 or a wrapped number. In the last row a
// wrapping sum would be 1 and the answer 99; the saturated sum exceeds the width, so 100 comes
// back.
TEST_F(GeometriaTest, ClientSizeIsOuterSizeLessBordersUnlessTheBordersFillIt)
{
    struct Caso {
        ubulong ancho, izquierdo, derecho;
        ubulong esperado;
    } casos[] = {
        {10, 3, 2, 5},
        {6, 3, 2, 1},
        {5, 3, 2, 5},
        {4, 3, 2, 4},
        {0, 0, 0, 0},
        {100, 0xFFFFFFFFu, 2, 100}, // the borders' sum saturates instead of wrapping to 1
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.ancho << " " << caso.izquierdo << " " << caso.derecho);
        Nativo nativo;
        nativo.izquierdo = caso.izquierdo;
        nativo.derecho = caso.derecho;
        nativo.superior = caso.izquierdo;
        nativo.inferior = caso.derecho;
        Componente_t *comp = crea(IT_PANEL, "p", nativo);
        // The component has not been opened, so this stores the size directly, without a native
        // window that would have to report it back.
        comp_setLimites(comp, 0, 0, caso.ancho, caso.ancho, FALSO);
        ubulong ancho = 1, alto = 1;
        comp_getDimCliente(comp, &ancho, &alto);
        EXPECT_EQ(Par(ancho, alto), Par(caso.esperado, caso.esperado));
        // comp_getDimBordes takes left, right, top, bottom, whereas the kind table's slot of a
        // similar name takes left, top, right, bottom. The outputs are all of the same type, so
        // the compiler would not notice a swap; the unequal values 3 and 2 do.
        ubulong izq = 0, der = 0, sup = 0, inf = 0;
        comp_getDimBordes(comp, &izq, &der, &sup, &inf);
        EXPECT_EQ((std::vector<ubulong>{izq, der, sup, inf}),
                  (std::vector<ubulong>{caso.izquierdo, caso.derecho, caso.izquierdo, caso.derecho}));
        comp_destruye(&comp);
    }
}

TEST_F(GeometriaTest, SizeQueriesCheckTheirArguments)
{
    Componente_t *comp = crea(IT_BOTON, "b");
    ubulong v;
    EXPECT_ERROR_INTERNO(comp_getDimPreferida(comp, nullptr, &v), "(ancho) != NULL");
    EXPECT_ERROR_INTERNO(comp_getDimPreferida(comp, &v, nullptr), "(alto) != NULL");
    EXPECT_ERROR_INTERNO(comp_getDimMinima(comp, nullptr, &v), "(ancho) != NULL");
    EXPECT_ERROR_INTERNO(comp_getDimMinima(comp, &v, nullptr), "(alto) != NULL");

    // A cached preferred size must be a real one.
    comp->preferidaCalculada = CIERTO;
    EXPECT_ERROR_INTERNO(preferida(comp), "comp->anchoPreferido != INT_MAX");
    comp->anchoPreferido = 5;
    EXPECT_ERROR_INTERNO(preferida(comp), "comp->altoPreferido != INT_MAX");
    // Clears the flag and the value set by hand, so the cases below start from sizes that count as
    // not cached.
    comp_invalida(comp);

    // A half-cached pair is a fault.
    struct Caso {
        ubulong anchoPreferido, altoPreferido, anchoMinimo, altoMinimo;
        const char *texto;
    } casos[] = {
        {5, INT_MAX, INT_MAX, INT_MAX, "comp->altoPreferido != INT_MAX"},
        {INT_MAX, 5, INT_MAX, INT_MAX, "comp->altoPreferido == INT_MAX"},
        {5, 5, 5, INT_MAX, "comp->altoMinimo != INT_MAX"},
        {5, 5, INT_MAX, 5, "comp->altoMinimo == INT_MAX"},
    };
    // Each row breaks one pair and leaves the other consistent, either both set or both INT_MAX,
    // so the message can only come from the broken pair. The rule is that the width and height of
    // a pair are set together and forgotten together.
    for (const Caso &caso : casos) {
        comp->anchoPreferido = caso.anchoPreferido;
        comp->altoPreferido = caso.altoPreferido;
        comp->anchoMinimo = caso.anchoMinimo;
        comp->altoMinimo = caso.altoMinimo;
        EXPECT_ERROR_INTERNO(comp_valida(comp), caso.texto);
    }
    comp_invalida(comp);
    comp_destruye(&comp);
}

// The manager built with this has no state of its own, so releasing the manager itself is enough.
void i_destruye_mgr(DispMgr_t **mgr)
{
    dispmgr_destruye(mgr);
}

TEST_F(GeometriaTest, LayoutManagerNeedsChildrenAndBothSizeOperations)
{
    Componente_t *panel = crea(IT_PANEL, "p");
    DispMgr_t *sinHijos = vsttest::crea_disp_diario();
    // Assigned directly instead of with comp_setDispMgr, to get a manager on a component whose
    // child list was never created.
    panel->dispMgr = sinHijos;
    EXPECT_ERROR_INTERNO(preferida(panel), "comp->hijos != NULL");
    EXPECT_ERROR_INTERNO(minima(panel), "comp->hijos != NULL");
    // Detached before it is destroyed, so the panel is not left pointing at a freed manager and
    // can take another one below.
    panel->dispMgr = nullptr;
    sinHijos->destruye(&sinHijos);
    panel->inicializado = CIERTO;
    comp_nousar_creaHijos(panel);
    // The destroy function is the only operation given. The child list now exists, so the queries
    // get past the first check and stop at the missing size operation.
    comp_setDispMgr(panel, dispmgr_crea(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, i_destruye_mgr,
                                        nullptr, DISP_RESERVADO));
    EXPECT_ERROR_INTERNO(preferida(panel), "(comp->dispMgr->dimDispPreferida) != NULL");
    EXPECT_ERROR_INTERNO(minima(panel), "(comp->dispMgr->dimDispMinima) != NULL");
    ubulong a, h;
    EXPECT_ERROR_INTERNO(comp_getDimMinimaCliente(panel, &a, &h), "(comp->dispMgr->dimDispMinima) != NULL");
    panel->inicializado = FALSO;
    comp_destruye(&panel);
}

// ---------------------------------------------------------------------------
// Setting bounds

TEST_F(GeometriaTest, SetLimitesOnAClosedComponentStoresTheOccupiedSizeAndLaysOutTheChildren)
{
    // The dimension column is what comp_getCoordenadas reports, with 0 on an axis that is not
    // occupied. A closed panel lays its children out whatever redisponer says, as long as it
    // occupies an axis, whereas a closed dialog does so only when redisponer is set.
    struct Caso {
        const char *nombre;
        TipoComponente_t tipo;
        UBBOOL ocupaAncho, ocupaAlto;
        UBBOOL redisponer;
        Par dimension;
        Lineas diario;
    } casos[] = {
        {"panel", IT_PANEL, CIERTO, CIERTO, FALSO, {120, 80}, {"disponHijos Panel_c 0"}},
        {"flag handed down", IT_PANEL, CIERTO, CIERTO, CIERTO, {120, 80}, {"disponHijos Panel_c 1"}},
        {"width only", IT_PANEL, CIERTO, FALSO, FALSO, {120, 0}, {"disponHijos Panel_c 0"}},
        {"neither axis: no layout", IT_PANEL, FALSO, FALSO, CIERTO, {0, 0}, {}},
        {"dialog without redisponer", IT_DIALOGO, CIERTO, CIERTO, FALSO, {120, 80}, {}},
        {"dialog with redisponer", IT_DIALOGO, CIERTO, CIERTO, CIERTO, {120, 80}, {"disponHijos Dialogo_c 1"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Componente_t *padre = crea_contenedor(IT_PANEL, "padre");
        Componente_t *comp = crea_contenedor(caso.tipo, "c");
        comp_anadeHijo(padre, comp);
        comp->tieneTamanoAncho = caso.ocupaAncho;
        comp->tieneTamanoAlto = caso.ocupaAlto;
        escucha(padre, EVTCOMP_HIJO_COLOCADO);
        limpia();
        comp_setLimites(comp, 7, -3, 120, 80, caso.redisponer);
        // There is no "setLimites" line in any row: as long as the component is closed, the native
        // slot is not called.
        EXPECT_EQ(diario(), caso.diario);
        ublong x, y;
        ubulong ancho, alto;
        comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, -3);
        EXPECT_EQ(Par(ancho, alto), caso.dimension);
        // The requested bounds are kept in full even on an axis that is not occupied, so with
        // "width only" the reported size is 120 x 0 while the stored bounds stay 120 x 80.
        EXPECT_EQ(Par(comp->anchoLimites, comp->altoLimites), Par(120, 80));
        // The parent is told that its child was placed in each row, also in those where no layout
        // takes place.
        EXPECT_EQ(g_eventos, (std::vector<Evento>{{"Panel_padre", EVTCOMP_HIJO_COLOCADO}}));
        comp_destruye(&padre);
    }
}

TEST_F(GeometriaTest, SetLimitesOnAnOpenComponentGoesToTheNativeWindowTellingWhetherItChanged)
{
    Componente_t *comp = crea_contenedor(IT_PANEL, "p");
    comp_abrir(comp);
    ASSERT_EQ(comp->creado, CIERTO);
    // Keeps the call away from the headless window, so no size report arrives and the journal
    // shows only the native call and the layout that follows it.
    g_nativos[comp].informaDimension = false;
    limpia();
    comp_setLimites(comp, 1, 2, 30, 40, FALSO);
    comp_setLimites(comp, 1, 2, 30, 40, FALSO);
    comp_setLimites(comp, 1, 2, 31, 40, CIERTO);
    comp->tieneTamanoAlto = FALSO;
    // The native window gets height 0 for the axis that is not occupied, yet the changed flag is
    // 0. The flag compares the requested bounds, still 1 2 31 40, and not the size handed to the
    // window.
    comp_setLimites(comp, 1, 2, 31, 40, FALSO);
    EXPECT_EQ(diario(), (Lineas{
                            "setLimites Panel_p 1 2 30 40 1",
                            "disponHijos Panel_p 0",
                            "setLimites Panel_p 1 2 30 40 0",
                            "disponHijos Panel_p 0",
                            "setLimites Panel_p 1 2 31 40 1",
                            "disponHijos Panel_p 1",
                            "setLimites Panel_p 1 2 31 0 0",
                            "disponHijos Panel_p 0",
                        }));
    // The native side reports sizes; until then the outer size is its own.
    EXPECT_EQ(Par(comp->ancho, comp->alto), Par(0, 0));
    comp_cerrar(comp);
    comp_destruye(&comp);
}

// Only the local pointer is passed to comp_destruye. The test's own variable for the same
// component keeps its old address and must not be used afterwards.
void cierra_y_destruye(EventoComp_t *evt, void *)
{
    Componente_t *comp = evtcomp_getComponente(evt);
    comp_cerrar(comp);
    comp_destruye(&comp);
}

// The path is comp_setLimites, the native window, its report through comp_setDimension, the
// EVTCOMP_DIMENSION event and then the receiver, which destroys the component while
// comp_setLimites is still running. That function must notice this and not touch the component
// again.
TEST_F(GeometriaTest, ComponentDestroyedByItsSizeReportIsNotLaidOut)
{
    Componente_t *padre = crea_contenedor(IT_PANEL, "padre");
    Componente_t *hijo = crea_contenedor(IT_PANEL, "hijo");
    comp_anadeHijo(hijo, crea(IT_BOTON, "b"));
    comp_anadeHijo(padre, hijo);
    comp_abrir(padre);
    // Added after opening, so that size reports made while the tree opens cannot set it off early.
    comp_anadeReceptorComp(hijo, rcpcomp_creaConDato(EVTCOMP_DIMENSION, cierra_y_destruye, nullptr));
    escucha(padre, EVTCOMP_HIJO_COLOCADO);
    limpia();
    comp_setLimites(hijo, 0, 0, 50, 60, FALSO);
    // The journal ends with the manager's own destruction. A "disponHijos Panel_hijo" line after
    // it would mean that a destroyed component was laid out.
    EXPECT_EQ(diario(), (Lineas{"setLimites Panel_hijo 0 0 50 60 1", "ajustaDimension Panel_hijo", "destruye hijo"}));
    // The parent is still alive and gets its event, although the child it is about no longer
    // exists.
    EXPECT_EQ(g_eventos, (std::vector<Evento>{{"Panel_padre", EVTCOMP_HIJO_COLOCADO}}));
    EXPECT_EQ(comp_getHijo(padre, 0), nullptr);
    comp_cerrar(padre);
    comp_destruye(&padre);
}

// The two axes are raised independently: 60 x 10 against a minimum of 50 x 20 becomes 60 x 20,
// keeping the larger width.
TEST_F(GeometriaTest, SetLimitesRespectingTheMinimumRaisesEachAxis)
{
    Nativo nativo;
    nativo.propioMinAncho = 50;
    nativo.propioMinAlto = 20;
    Componente_t *comp = crea(IT_BOTON, "b", nativo);
    struct Caso {
        ubulong ancho, alto;
        Par esperado;
    } casos[] = {{10, 10, {50, 20}}, {60, 10, {60, 20}}, {10, 30, {50, 30}}, {70, 80, {70, 80}}};
    for (const Caso &caso : casos) {
        comp_setLimitesRespetandoMinimo(comp, 0, 0, caso.ancho, caso.alto, FALSO);
        EXPECT_EQ(Par(comp->anchoLimites, comp->altoLimites), caso.esperado);
    }
    comp_destruye(&comp);
}

TEST_F(GeometriaTest, PositionAndNativeSizeReportsAreStoredAndAnnounced)
{
    Nativo nativo;
    nativo.marcoAncho = 4;
    nativo.marcoAlto = 6;
    Componente_t *comp = crea(IT_BOTON, "b", nativo);
    escucha(comp, EVTCOMP_POSICION);
    escucha(comp, EVTCOMP_DIMENSION);
    limpia();
    comp_setPosicion(comp, -5, 9);
    comp_setDimension(comp, 30, 20);
    comp_setDimension(comp, 30, 20); // unchanged: nothing
    EXPECT_EQ(g_eventos, (std::vector<Evento>{{"Boton_b", EVTCOMP_POSICION}, {"Boton_b", EVTCOMP_DIMENSION}}));
    // The single call belongs to the first report, where the frame is needed to work out the outer
    // bounds. The repeated size is dropped before that step and sends no event either.
    EXPECT_EQ(diario(), Lineas{"ajustaDimension Boton_b"});
    ublong x, y;
    comp_getPosicion(comp, &x, &y);
    EXPECT_EQ(Pos(x, y), Pos(-5, 9));
    EXPECT_EQ(Par(comp->ancho, comp->alto), Par(30, 20));
    // The reported size is kept as it came, and the bounds are derived from it by adding the
    // frame: 30 + 4 by 20 + 6.
    EXPECT_EQ(Par(comp->anchoLimites, comp->altoLimites), Par(34, 26));
    comp_destruye(&comp);
}

TEST_F(GeometriaTest, AbsoluteCoordinatesGoThroughTheParentUnlessADialogOrNoPositionAsked)
{
    Componente_t *padre = crea_contenedor(IT_PANEL, "padre");
    Componente_t *hijo = crea(IT_BOTON, "h");
    Componente_t *dialogo = crea_contenedor(IT_DIALOGO, "d");
    comp_anadeHijo(padre, hijo);
    comp_anadeHijo(padre, dialogo);
    comp_abrir(padre);
    // Places the parent's origin on the screen, so the child at 10, 20 is expected at 1000 + 10
    // and 500 + 20.
    headless_establece_origen_pantalla(padre, 1000, 500);
    comp_setPosicion(hijo, 10, 20);
    comp_setPosicion(dialogo, 10, 20);
    // Written straight into the fields, to have a known size without a native window reporting
    // one.
    hijo->ancho = 30;
    hijo->alto = 40;

    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    comp_getCoordenadasAbsolutas(hijo, &x, &y, &ancho, &alto);
    EXPECT_EQ(Pos(x, y), Pos(1010, 520));
    EXPECT_EQ(Par(ancho, alto), Par(30, 40));
    // Each output may be null on its own. Asking for just one coordinate still converts the point.
    comp_getCoordenadasAbsolutas(hijo, nullptr, &y, nullptr, nullptr);
    EXPECT_EQ(y, 520);

    // This is the headless layer's own journal, separate from the layout-manager journal that
    // limpia() clears.
    headless_diario_limpia();
    comp_getCoordenadasAbsolutas(hijo, nullptr, nullptr, &ancho, &alto);
    comp_getCoordenadasAbsolutas(dialogo, &x, &y, nullptr, nullptr);
    EXPECT_EQ(Pos(x, y), Pos(10, 20));
    // Covers both calls above: the first asks for no position, and the second is for a dialog,
    // whose own position is the answer although it has a parent.
    EXPECT_EQ(headless_diario_cuenta("coordenadasAPantalla"), 0u);

    // A closed parent leaves the point as it is.
    comp_cerrar(padre);
    comp_getCoordenadasAbsolutas(hijo, &x, &y, nullptr, nullptr);
    EXPECT_EQ(Pos(x, y), Pos(10, 20));
    comp_destruye(&padre);
}

// ---------------------------------------------------------------------------
// Children of a scrolling panel

TEST(GeometriaScroll, ModesShiftAndClampThePositionInSignedArithmetic)
{
    struct Caso {
        const char *nombre;
        // As the rows show, mode 3 treats x only, mode 6 y only and mode 9 both. An axis the mode
        // does not treat keeps the value passed in.
        ubulong modo;
        ublong xActual, yActual;
        // The sizes are unsigned and may exceed the signed range. With a child height of
        // 0xFFFFFFFF and a parent height of 0 the lower limit lies below the smallest signed
        // value, so both the limit and the shifted position have to stop there.
        ubulong ancho, alto, anchoPadre, altoPadre;
        ublong x, y;
        ublong xEsperado, yEsperado;
    } casos[] = {
        {"mode 6 inside the range", 6, 0, -50, 100, 300, 100, 200, 5, 30, 5, -20},
        {"mode 6 below the range", 6, 0, -50, 100, 300, 100, 200, 5, -80, 5, -100},
        {"mode 6 above 0", 6, 0, -50, 100, 300, 100, 200, 5, 60, 5, 0},
        {"mode 3 x only", 3, -10, -50, 300, 300, 200, 200, -20, 7, -30, 7},
        {"mode 3 below", 3, -10, 0, 300, 300, 200, 200, -200, 7, -100, 7},
        {"mode 9 both", 9, -10, -50, 300, 300, 200, 200, -200, 60, -100, 0},
        {"child smaller than parent: 0", 9, 0, 0, 50, 50, 200, 200, -30, -30, 0, 0},
        {"saturates instead of wrapping", 6, 0, -2147483647 - 1, 10, 0xFFFFFFFFu, 10, 0, 0, -10, 0,
         -2147483647 - 1},
        {"no wrap of the offset", 3, -2147483647 - 1, 0, 0xFFFFFFFFu, 10, 0, 10, -2147483647 - 1, 0,
         -2147483647 - 1, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ublong x = caso.x, y = caso.y;
        // The current offset is added and the result kept between parent size minus child size and
        // 0. First row: -50 + 30 = -20 lies within -100 to 0. Second: -50 - 80 = -130 becomes
        // -100. Third: -50 + 60 = 10 becomes 0. For a child smaller than its parent the lower
        // limit is 0 too, so it stays at 0.
        comp_aplicaModoScroll(caso.modo, caso.xActual, caso.yActual, caso.ancho, caso.alto, caso.anchoPadre,
                              caso.altoPadre, &x, &y);
        EXPECT_EQ(x, caso.xEsperado);
        EXPECT_EQ(y, caso.yEsperado);
    }
}

TEST_F(GeometriaTest, OtherScrollModesLeaveThePositionAndUnknownModesAreFaults)
{
    // The valid modes other than 3, 6 and 9. The child is much larger than its parent and the
    // offset is not zero, so any treatment would change the position.
    for (ubulong modo : {0u, 1u, 2u, 4u, 5u, 7u, 8u}) {
        ublong x = 40, y = -40;
        comp_aplicaModoScroll(modo, -10, -10, 500, 500, 10, 10, &x, &y);
        EXPECT_EQ(Pos(x, y), Pos(40, -40)) << modo;
    }
    // One past the last valid mode, and the largest unsigned value.
    for (ubulong modo : {10u, 0xFFFFFFFFu}) {
        ublong x = 0, y = 0;
        EXPECT_ERROR_INTERNO(comp_aplicaModoScroll(modo, 0, 0, 0, 0, 0, 0, &x, &y), "") << modo;
    }
}

// ---------------------------------------------------------------------------
// Re-layout

// A toolbar button in a toolbar in a panel in a root panel, plus a label in
// the root panel; open, laid out at 200 x 100.
class RedisposicionTest : public GeometriaTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the components are created on the toolkit it
        // prepares.
        GeometriaTest::SetUp();
        raiz_ = crea_contenedor(IT_PANEL, "raiz");
        panel_ = crea_contenedor(IT_PANEL, "panel");
        barra_ = crea_contenedor(IT_TOOLBAR, "barra");
        Nativo boton;
        boton.propioAncho = 30, boton.propioAlto = 20, boton.propioMinAncho = 24, boton.propioMinAlto = 16;
        boton_ = crea(IT_TBBOTON, "b", boton);
        Nativo etiqueta;
        etiqueta.propioAncho = 50, etiqueta.propioAlto = 10, etiqueta.propioMinAncho = 50,
        etiqueta.propioMinAlto = 10;
        etiqueta_ = crea(IT_STTEXT, "e", etiqueta);
        comp_anadeHijo(barra_, boton_);
        comp_anadeHijo(panel_, barra_);
        comp_anadeHijo(raiz_, panel_);
        comp_anadeHijo(raiz_, etiqueta_);
        // Opened before the bounds are set, so the first layout already runs through native
        // windows and their size reports, and sizes are stored as in a running program.
        comp_abrir(raiz_);
        comp_setLimites(raiz_, 0, 0, 200, 100, CIERTO);
        limpia();
    }

    void TearDown() override
    {
        // The tree goes before the base TearDown, which frees the kind tables it uses. The null
        // test covers a SetUp that stopped before creating the root.
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        GeometriaTest::TearDown();
    }

    // Only raiz_ is destroyed; the others go with it as its descendants. Their pointers are not
    // reset, so they must not be used after that.
    Componente_t *raiz_ = nullptr, *panel_ = nullptr, *barra_ = nullptr, *boton_ = nullptr, *etiqueta_ = nullptr;
};

TEST_F(RedisposicionTest, OpenTreeIsLaidOutTopDownWithPreferredHeights)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(etiqueta_, &x, &y, &ancho, &alto);
    // The label lies below the panel, whose preferred height is the button's 20, and takes the
    // full width of 200 instead of its preferred 50. The coordinates are cast so that position and
    // size fit in one vector.
    EXPECT_EQ(std::vector<ubulong>({(ubulong)x, (ubulong)y, ancho, alto}), std::vector<ubulong>({0, 20, 200, 10}));
    comp_getCoordenadas(boton_, &x, &y, &ancho, &alto);
    // The position is relative to the toolbar, and the preferred width of 30 is stretched to 200.
    EXPECT_EQ(std::vector<ubulong>({(ubulong)x, (ubulong)y, ancho, alto}), std::vector<ubulong>({0, 0, 200, 20}));
}

TEST_F(RedisposicionTest, ToolbarButtonWithAjustarClimbsPastToolbarAndItsPanelAndFitsTheNextContainer)
{
    // The button's text grew: its own part is now 60 x 20 (minimum 54 x 16).
    g_nativos[boton_].propioAncho = 60;
    g_nativos[boton_].propioMinAncho = 54;
    // Passing the button makes the function forget the button's sizes and those of its ancestors
    // first, so the changed settings take effect without a separate comp_invalida.
    comp_redisponeEnPadre(boton_, barra_, CIERTO);
    EXPECT_EQ(diario(), (Lineas{
                            // the toolbar's minimum client size (the button's cache was forgotten)
                            "dimDispMinima ToolBar_barra",
                            "ajustaDimensionMinima ToolBarBoton_b",
                            "ajustaDimension ToolBarBoton_b",
                            // the toolbar has room, but a toolbar button climbs
                            "dimDispMinima Panel_panel",
                            "dimDispMinima ToolBar_barra",
                            "ajustaDimensionMinima ToolBar_barra",
                            "ajustaDimension ToolBar_barra",
                            // the panel has room, but a toolbar in a panel climbs
                            "dimDispMinima Panel_raiz",
                            "dimDispMinima Panel_panel",
                            "ajustaDimensionMinima Panel_panel",
                            "ajustaDimension Panel_panel",
                            "ajustaDimensionMinima StText_e",
                            "ajustaDimension StText_e",
                            // the root is fitted to its minimum client size 54 x 26
                            "ajustaDimension Panel_raiz",
                            "setLimites Panel_raiz 0 0 54 26 1",
                            "ajustaDimension Panel_raiz", // the native size report
                            "disponHijos Panel_raiz 0",
                            "dimDispPreferida Panel_panel",
                            "dimDispPreferida ToolBar_barra",
                            "ajustaDimensionDisposicion ToolBarBoton_b",
                            "ajustaDimension ToolBarBoton_b",
                            "ajustaDimensionDisposicion ToolBar_barra",
                            "ajustaDimension ToolBar_barra",
                            "ajustaDimensionDisposicion Panel_panel",
                            "ajustaDimension Panel_panel",
                            "setLimites Panel_panel 0 0 54 20 1",
                            "ajustaDimension Panel_panel",
                            "disponHijos Panel_panel 0",
                            "setLimites ToolBar_barra 0 0 54 20 1",
                            "ajustaDimension ToolBar_barra",
                            "disponHijos ToolBar_barra 0",
                            "setLimites ToolBarBoton_b 0 0 54 20 1",
                            "ajustaDimension ToolBarBoton_b",
                            "setLimites StText_e 0 20 54 10 1",
                            "ajustaDimension StText_e",
                        }));
    // The width is the larger of 54 and 50, the height 16 + 10. The layout then still hands out
    // the preferred heights 20 and 10, so the children reach down to 30 in a root 26 high.
    EXPECT_EQ(Par(raiz_->ancho, raiz_->alto), Par(54, 26));
}

TEST_F(RedisposicionTest, WithoutAjustarTheNearestContainerWithRoomLaysOutItsChildren)
{
    g_nativos[boton_].propioAncho = 60;
    g_nativos[boton_].propioMinAncho = 54;
    // The toolbar is 200 x 20 and its minimum is 54 x 16, so it has room. The climb ends there,
    // and neither the panel nor the root is asked for anything.
    comp_redisponeEnPadre(boton_, barra_, FALSO);
    EXPECT_EQ(diario(), (Lineas{
                            "dimDispMinima ToolBar_barra",
                            "ajustaDimensionMinima ToolBarBoton_b",
                            "ajustaDimension ToolBarBoton_b",
                            "disponHijos ToolBar_barra 0",
                            "ajustaDimensionDisposicion ToolBarBoton_b",
                            "ajustaDimension ToolBarBoton_b",
                            "setLimites ToolBarBoton_b 0 0 200 20 0", // bounds unchanged
                        }));
}

TEST_F(RedisposicionTest, AContainerTooSmallPassesTheRequestUpAndTheRootGrowsToItsMinimum)
{
    // The label needs 300 x 150: the root (200 x 100) is too small.
    g_nativos[etiqueta_].propioMinAncho = 300;
    // Only the minimum changes; the preferred size stays 50 x 10. Whether a container has room is
    // decided by minimum sizes.
    g_nativos[etiqueta_].propioMinAlto = 150;
    comp_redisponeEnPadre(etiqueta_, raiz_, FALSO);
    // 300 wide; 16 (toolbar button) + 150 high.
    EXPECT_EQ(Par(raiz_->ancho, raiz_->alto), Par(300, 166));
    // Growing the root already lays out its children, so the request must not lay them out a
    // second time.
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "disponHijos Panel_raiz 0"), 1);
}

TEST_F(RedisposicionTest, AjustarFitsTheTopContainerOnlyWhenItDiffersFromItsMinimum)
{
    // Give the root exactly its minimum client size: then it only lays out.
    comp_setLimites(raiz_, 0, 0, 50, 26, FALSO);
    limpia();
    // A null child is allowed and starts the work at the given container. The root is already at
    // its minimum, 50 wide from the label and 16 + 10 = 26 high, so it needs no new bounds.
    comp_redisponeEnPadre(nullptr, raiz_, CIERTO);
    // The closing 0 says the label's bounds did not change: setting the root's bounds had already
    // placed it there.
    EXPECT_EQ(diario().back(), "setLimites StText_e 0 20 50 10 0");
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "setLimites Panel_raiz 0 0 50 26 0"), 0);
    EXPECT_EQ(std::count(diario().begin(), diario().end(), "disponHijos Panel_raiz 0"), 1);
}

TEST_F(RedisposicionTest, BorderedRootIsFittedWithItsFrame)
{
    // The root reports borders and a frame: the minimum client size is
    // turned into the outer size by the native adjustment.
    g_nativos[raiz_].izquierdo = 3;
    g_nativos[raiz_].derecho = 2;
    g_nativos[raiz_].marcoAncho = 5;
    g_nativos[raiz_].marcoAlto = 0;
    // The minimum client size is 50 x 26. The frame adds 5 to the width and nothing to the height,
    // giving an outer size of 55 x 26; without that step the borders of 3 + 2 would take 5 from
    // the children.
    comp_redisponeEnPadre(nullptr, raiz_, CIERTO);
    EXPECT_EQ(Par(raiz_->ancho, raiz_->alto), Par(50 + 5, 26));
}

TEST_F(RedisposicionTest, ChildMustBeTheParentsAndParentIsRequired)
{
    // The button belongs to the toolbar, so the root is an ancestor but not its parent, and that
    // is refused.
    EXPECT_ERROR_INTERNO(comp_redisponeEnPadre(boton_, raiz_, FALSO), "padre == comp->padre");
    EXPECT_ERROR_INTERNO(comp_redisponeEnPadre(boton_, nullptr, FALSO), "(padre) != NULL");
}

TEST_F(RedisposicionTest, UpwardReLayoutFollowsContainersThatPassItOn)
{
    struct Caso {
        const char *nombre;
        UBBOOL propagaPanel;
        Lineas disposiciones;
    } casos[] = {
        {"passes on", CIERTO,
         {"disponHijos ToolBar_barra 0", "disponHijos Panel_panel 0", "disponHijos Panel_raiz 0"}},
        {"panel keeps it", FALSO, {"disponHijos ToolBar_barra 0", "disponHijos Panel_panel 0"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        comp_setPropagaRedisposicion(panel_, caso.propagaPanel);
        // Fills the root's cache, so that the check at the end of the round can tell whether the
        // climb reached it and made it forget.
        preferida(raiz_);
        limpia();
        comp_redisponeHaciaArriba(boton_);
        Lineas disposiciones;
        // Laying out a container also lays out the containers inside it, so inner lines appear
        // again at each step up. Keeping just the first appearance of each line leaves the order
        // in which the climb reached the containers.
        for (const std::string &linea : diario())
            if (linea.rfind("disponHijos ", 0) == 0 &&
                std::find(disposiciones.begin(), disposiciones.end(), linea) == disposiciones.end())
                disposiciones.push_back(linea);
        EXPECT_EQ(disposiciones, caso.disposiciones);
        // A panel that keeps the request also shields its ancestors: the root's preferred size
        // stays cached.
        EXPECT_EQ(raiz_->preferidaCalculada, caso.propagaPanel == CIERTO ? FALSO : CIERTO);
    }
}

TEST_F(RedisposicionTest, ValidaReLaysOutOnlyWhenASizeIsNotCached)
{
    ubulong a, h;
    // Both sizes are needed: comp_valida stays silent only if neither the preferred nor the
    // minimum size is missing.
    comp_getDimPreferida(boton_, &a, &h);
    comp_getDimMinima(boton_, &a, &h);
    limpia();
    comp_valida(boton_);
    EXPECT_EQ(diario(), Lineas{});
    comp_invalida(boton_);
    comp_valida(boton_);
    // The layout begins in the button's parent, since the parent's manager is what gives the
    // button its place.
    EXPECT_NE(std::find(diario().begin(), diario().end(), "disponHijos ToolBar_barra 0"), diario().end());
}

TEST_F(RedisposicionTest, BlockedReLayoutOnlyForgetsAndIsAnsweredOnceAfterTheLastUnblock)
{
    ubulong a, h;
    // Both caches are filled first, as otherwise the checks below that the root was forgotten
    // would prove nothing.
    comp_getDimPreferida(raiz_, &a, &h);
    comp_getDimMinima(raiz_, &a, &h);
    limpia();
    comp_bloquea_redisponer(CIERTO);
    // Blocks are counted, so this second one needs an unblock of its own.
    comp_bloquea_redisponer(CIERTO);
    EXPECT_EQ(comp_sePuedeRedisponer(boton_), FALSO);
    comp_redisponeComponente(barra_);
    comp_redisponeDialogoComponente(boton_, CIERTO);
    comp_valida(boton_);
    comp_tieneTamano(etiqueta_, FALSO);
    comp_tieneTamano(etiqueta_, CIERTO);
    EXPECT_EQ(diario(), Lineas{});
    // Blocking holds back the layout but not the forgetting. Sizes asked for during a block are
    // therefore computed afresh.
    EXPECT_EQ(raiz_->preferidaCalculada, FALSO);
    EXPECT_EQ(raiz_->anchoMinimo, (ubulong)INT_MAX);
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), FALSO);
    comp_bloquea_redisponer(FALSO);
    // One block is still in force, so the pending request is not reported yet.
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), FALSO);
    comp_bloquea_redisponer(FALSO);
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), CIERTO);
    // Reading the answer consumes it, so the caller that gets CIERTO is the one that must do the
    // layout.
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), FALSO);
    EXPECT_EQ(comp_sePuedeRedisponer(boton_), CIERTO);

    // Unblocking below zero changes nothing; a new first block clears a
    // pending request left from before.
    comp_bloquea_redisponer(FALSO);
    EXPECT_EQ(comp_sePuedeRedisponer(boton_), CIERTO);
    comp_bloquea_redisponer(CIERTO);
    // The return value is not used. Asking during a block is what leaves the request pending, and
    // the next first block then has to drop it.
    comp_sePuedeRedisponer(boton_);
    comp_bloquea_redisponer(FALSO);
    comp_bloquea_redisponer(CIERTO);
    comp_bloquea_redisponer(FALSO);
    EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), FALSO);
}

TEST_F(RedisposicionTest, UnblockedReLayoutEntriesRun)
{
    comp_redisponeDialogoComponente(boton_, FALSO);
    // The dialog entry starts at the top of the tree and not at the button's parent; the plain
    // entry below starts at the parent of the component it is given.
    EXPECT_EQ(diario().front(), "dimDispMinima Panel_raiz");
    limpia();
    comp_redisponeComponente(barra_);
    EXPECT_EQ(diario().front(), "dimDispMinima Panel_panel");
}

TEST_F(RedisposicionTest, SecondPassRunsOnceWhenALayoutManagerAsksForIt)
{
    // A second pass happens at most once per layout, however many requests the first one made:
    // three requests still give two passes.
    struct Caso {
        int peticiones;
        int pasadas;
    } casos[] = {{0, 1}, {1, 2}, {3, 2}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.peticiones);
        int llamadas = 0;
        Componente_t *contenedor =
            crea_contenedor(IT_PANEL, "c", {}, {.alDisponer = [&](Componente_t *, UBBOOL) {
                                // Only the first pass makes requests, all of them within the same
                                // call of the manager.
                                if (llamadas++ == 0) {
                                    for (int i = 0; i < caso.peticiones; i++) {
                                        // The function returns the number of requests so far, so
                                        // it starts at 1 only if nothing was left over from the
                                        // previous round.
                                        EXPECT_EQ(comp_marca_hay_que_disponerHijos_otra_vez(), (ubulong)(i + 1));
                                    }
                                }
                            }});
        comp_disponerHijos(contenedor);
        EXPECT_EQ(llamadas, caso.pasadas);
        // The layout has used up the requests. One left behind would give the next, unrelated
        // layout an extra pass.
        EXPECT_EQ(comp_hay_que_disponerHijos_otra_vez(), FALSO);
        comp_destruye(&contenedor);
    }
    // Outside a layout the request simply stays until somebody reads it, and the reading clears
    // it, as the next two lines show.
    EXPECT_EQ(comp_marca_hay_que_disponerHijos_otra_vez(), 1u);
    EXPECT_EQ(comp_hay_que_disponerHijos_otra_vez(), CIERTO);
    EXPECT_EQ(comp_hay_que_disponerHijos_otra_vez(), FALSO);
}

TEST_F(GeometriaTest, BandAreaWithoutLayoutManagerLaysOutEachChildAndStopsTheClimb)
{
    Componente_t *bandas = crea(IT_AREABANDAS, "bandas");
    // This component gets no manager and so does not go through crea_contenedor; the child list
    // has to be created here.
    comp_nousar_creaHijos(bandas);
    Componente_t *banda1 = crea_contenedor(IT_PANEL, "b1");
    Componente_t *banda2 = crea_contenedor(IT_PANEL, "b2");
    Nativo hoja;
    hoja.propioMinAncho = 500;
    hoja.propioMinAlto = 500;
    Componente_t *boton = crea(IT_BOTON, "x", hoja);
    comp_anadeHijo(bandas, banda1);
    // Index 2 leaves slot 1 empty, so the loop over the children has to step over a missing one.
    comp_setHijo(bandas, banda2, 2);
    comp_anadeHijo(banda2, boton);
    limpia();
    comp_disponHijosInterno(bandas, CIERTO);
    // The flag reaches both bands. The button's preferred size is asked for by the second band's
    // manager, but no native bounds follow because the tree was never opened.
    EXPECT_EQ(diario(), (Lineas{"disponHijos Panel_b1 1", "disponHijos Panel_b2 1",
                                "ajustaDimensionDisposicion Boton_x", "ajustaDimension Boton_x"}));

    // A band too small for its child is resized itself: the band area is not asked.
    banda2->inicializado = CIERTO;
    limpia();
    // The band is 0 x 0 and its child needs 500 x 500. An ordinary parent with a manager would be
    // passed the request; here the climb stops and the band itself grows, while the band area
    // keeps its size.
    comp_redisponeEnPadre(boton, banda2, FALSO);
    EXPECT_EQ(Par(banda2->ancho, banda2->alto), Par(500, 500));
    EXPECT_EQ(Par(bandas->ancho, bandas->alto), Par(0, 0));
    banda2->inicializado = FALSO;
    comp_destruye(&bandas);
}

} // namespace
