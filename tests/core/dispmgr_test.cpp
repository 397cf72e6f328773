// Layout-manager object: construction, kind queries and the largest
// children's size.
#include "toolkit/vst_disp_diario.h"
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <climits>
#include <string>
#include <utility>

namespace {

using Par = std::pair<ubulong, ubulong>;

// The call journal is shared between tests, so it is cleared on both sides of each one: no test
// sees older entries or leaves its own behind.
class DispMgrTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vsttest::disp_diario_limpia();
    }
    void TearDown() override
    {
        vsttest::disp_diario_limpia();
        VstTestToolkit::TearDown();
    }
};

// Each operation gets its own function, so a pointer stored in the wrong slot shows up. That
// matters most for f_preferida and f_minima, whose equal signatures the compiler could not tell
// apart.
void f_anade(Componente_t *, callback_t **) {}
void f_quita(Componente_t *, ubulong) {}
void f_preferida(Componente_t *, ubulong *, ubulong *) {}
void f_minima(Componente_t *, ubulong *, ubulong *) {}
void f_dispon(Componente_t *, UBBOOL) {}
void f_ajusta(Componente_t *) {}
// The destroy operation has to release the manager record itself.
void f_destruye(DispMgr_t **mgr) { dispmgr_destruye(mgr); }

TEST_F(DispMgrTest, CreatedRecordHoldsExactlyTheGivenValues)
{
    // Lives on the stack: the manager only holds its address, and f_destruye does not free it.
    int datos = 0;
    DispMgr_t *mgr = dispmgr_crea(f_anade, f_quita, f_preferida, f_minima, f_dispon, f_ajusta, f_destruye, &datos,
                                  DISP_TABLA);
    EXPECT_EQ(mgr->anadeHijo, f_anade);
    EXPECT_EQ(mgr->quitaHijo, f_quita);
    EXPECT_EQ(mgr->dimDispPreferida, f_preferida);
    EXPECT_EQ(mgr->dimDispMinima, f_minima);
    EXPECT_EQ(mgr->disponHijos, f_dispon);
    EXPECT_EQ(mgr->ajustaHijos, f_ajusta);
    EXPECT_EQ(mgr->destruye, f_destruye);
    EXPECT_EQ(mgr->datos, &datos);
    EXPECT_EQ(mgr->tipo, DISP_TABLA);

    Componente_t *panel = vsttest::crea_componente(IT_PANEL, "p");
    comp_nousar_creaHijos(panel);
    // The panel takes over the manager and releases it through its destroy operation, so the test
    // does not destroy mgr itself.
    comp_setDispMgr(panel, mgr);
    EXPECT_EQ(disp_getDatos(panel), &datos);
    comp_destruye(&panel);

    // Operations 0, 1 and 5 may be empty.
    DispMgr_t *minimo = dispmgr_crea(nullptr, nullptr, f_preferida, f_minima, f_dispon, nullptr, f_destruye,
                                     nullptr, DISP_LINE);
    EXPECT_EQ(minimo->anadeHijo, nullptr);
    EXPECT_EQ(minimo->datos, nullptr);
    dispmgr_destruye(&minimo);
    EXPECT_EQ(minimo, nullptr);
}

TEST_F(DispMgrTest, DestroyChecksItsArguments)
{
    // Stricter than comp_destruye: the address of a null pointer is rejected as well as a null
    // address.
    EXPECT_ERROR_INTERNO(dispmgr_destruye(nullptr), "(dispMgr) != NULL");
    DispMgr_t *vacio = nullptr;
    EXPECT_ERROR_INTERNO(dispmgr_destruye(&vacio), "(*dispMgr) != NULL");
}

TEST_F(DispMgrTest, KindQueriesAnswerForEachKind)
{
    // DISP_CAJA alone counts as a box and DISP_CAPA alone as a layer; of these kinds, DISP_PORC
    // and DISP_RESERVADO are resizable.
    struct Caso {
        ublong tipo;
        UBBOOL caja, capa, redimensionable;
    } casos[] = {
        {DISP_CAJA, CIERTO, FALSO, FALSO},  {DISP_CAPA, FALSO, CIERTO, FALSO},
        {DISP_MENU, FALSO, FALSO, FALSO},   {DISP_PORC, FALSO, FALSO, CIERTO},
        {DISP_VENT, FALSO, FALSO, FALSO},   {DISP_DXF, FALSO, FALSO, FALSO},
        {DISP_LINE, FALSO, FALSO, FALSO},   {DISP_TABLA, FALSO, FALSO, FALSO},
        {DISP_RESERVADO, FALSO, FALSO, CIERTO},
    };
    // Serves only as the argument of dispmgr_esRedimensionable. The managers are never attached to
    // it, so each one is destroyed by hand.
    Componente_t *panel = vsttest::crea_componente(IT_PANEL, "p");
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        DispMgr_t *mgr = dispmgr_crea(nullptr, nullptr, f_preferida, f_minima, f_dispon, nullptr, f_destruye,
                                      nullptr, caso.tipo);
        EXPECT_EQ(dispmgr_esCaja(mgr), caso.caja);
        EXPECT_EQ(dispmgr_esCapa(mgr), caso.capa);
        EXPECT_EQ(dispmgr_esRedimensionable(mgr, panel), caso.redimensionable);
        dispmgr_destruye(&mgr);
    }
    // Whether a border layout is resizable depends on its centre child (tests/layout).
    DispMgr_t *borde = dispmgr_crea(nullptr, nullptr, f_preferida, f_minima, f_dispon, nullptr, f_destruye,
                                    nullptr, DISP_BORDE);
    EXPECT_EQ(dispmgr_esCaja(borde), FALSO);
    EXPECT_EQ(dispmgr_esCapa(borde), FALSO);
    dispmgr_destruye(&borde);
    comp_destruye(&panel);
}

TEST_F(DispMgrTest, KindQueriesRejectAbsentManagersAndUnknownKinds)
{
    EXPECT_ERROR_INTERNO(dispmgr_esCaja(nullptr), "(dispMgr) != NULL");
    EXPECT_ERROR_INTERNO(dispmgr_esCapa(nullptr), "(dispMgr) != NULL");
    // Both arguments are null, and the manager is the one reported.
    EXPECT_ERROR_INTERNO(dispmgr_esRedimensionable(nullptr, nullptr), "(dispMgr) != NULL");
    // Creation and destruction accept an unknown kind; only the queries reject it. The values lie
    // on both sides of the known kinds, with one extreme.
    for (ublong tipo : {-1, 10, INT_MIN}) {
        SCOPED_TRACE(tipo);
        DispMgr_t *mgr = dispmgr_crea(nullptr, nullptr, f_preferida, f_minima, f_dispon, nullptr, f_destruye,
                                      nullptr, tipo);
        EXPECT_ERROR_INTERNO(dispmgr_esCaja(mgr), "");
        EXPECT_ERROR_INTERNO(dispmgr_esCapa(mgr), "");
        EXPECT_ERROR_INTERNO(dispmgr_esRedimensionable(mgr, nullptr), "");
        dispmgr_destruye(&mgr);
    }
}

// A container whose manager reports a fixed children's area (INT_MAX to
// stand for a size not computed).
struct Fijo {
    // Handed back unchanged by f_fija, as both the preferred and the minimum size.
    ubulong ancho, alto;
};

// Finds its sizes through the manager data of the component, so it works only under a manager
// whose data is a Fijo.
void f_fija(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    const Fijo *fijo = static_cast<const Fijo *>(disp_getDatos(comp));
    *ancho = fijo->ancho;
    *alto = fijo->alto;
}

// The data goes first, because its pointer is stored in the record that dispmgr_destruye releases.
void f_destruye_fijo(DispMgr_t **mgr)
{
    spy_free((*mgr)->datos);
    dispmgr_destruye(mgr);
}

// The component owns the manager and the manager owns the Fijo, so destroying the component, or a
// parent of it, releases all three.
Componente_t *crea_fijo(const char *id, ubulong ancho, ubulong alto)
{
    Componente_t *comp = vsttest::crea_componente(IT_PANEL, id);
    comp_nousar_creaHijos(comp);
    Fijo *fijo = UBIXSPY_MALLOC(Fijo);
    *fijo = {ancho, alto};
    comp_setDispMgr(comp, dispmgr_crea(nullptr, nullptr, f_fija, f_fija, f_dispon, nullptr, f_destruye_fijo, fijo,
                                       DISP_RESERVADO));
    return comp;
}

// A component without a manager. Its required minimum also carries into its preferred size, so the
// same numbers serve both queries.
Componente_t *crea_hoja(const char *id, unsigned short ancho, unsigned short alto)
{
    Componente_t *comp = vsttest::crea_componente(IT_BOTON, id);
    comp_setDimMinimaExigida(comp, ancho, alto);
    return comp;
}

Par maxima(Componente_t *comp, UBBOOL minimo)
{
    // Starts at 1 so that a call that left the outputs alone would not pass for the 0 x 0 expected
    // of a panel without children.
    ubulong ancho = 1, alto = 1;
    dispmgr_dimMaximaHijos(comp, &ancho, &alto, minimo);
    return {ancho, alto};
}

TEST_F(DispMgrTest, LargestChildSizeTakesEachAxisSeparatelyAndSkipsEmptyAndUncomputed)
{
    Componente_t *panel = vsttest::crea_componente(IT_PANEL, "p");
    comp_nousar_creaHijos(panel);
    EXPECT_EQ(maxima(panel, FALSO), Par(0, 0));

    // With this child of 90 x 10 and the next of 20 x 70 the answer is 90 x 70, a size that
    // neither child has.
    comp_anadeHijo(panel, crea_hoja("ancho", 90, 10));
    comp_setHijo(panel, crea_hoja("alto", 20, 70), 2); // place 1 stays empty
    // A width not computed rules out the whole child: if only the width were skipped, its height
    // would make the result 90 x 500.
    comp_anadeHijo(panel, crea_fijo("sinAncho", INT_MAX, 500));
    ASSERT_EQ(comp_getHijo(panel, 1), nullptr);
    EXPECT_EQ(maxima(panel, CIERTO), Par(90, 70));
    EXPECT_EQ(maxima(panel, CIERTO), Par(90, 70)); // an INT_MAX minimum is not cached: asked again

    // A preferred height still INT_MAX is skipped too (a minimum height that
    // large is reported as 0, so it cannot stay INT_MAX).
    comp_anadeHijo(panel, crea_fijo("sinAlto", 800, INT_MAX));
    // The new child is left out whole, so its width of 800 does not count.
    EXPECT_EQ(maxima(panel, FALSO), Par(90, 70));
    // Here the child's height arrives as 0 instead of INT_MAX, so the child takes part: its width
    // gives 800, and the height stays at 70.
    EXPECT_EQ(maxima(panel, CIERTO), Par(800, 70));
    comp_destruye(&panel);
}

TEST_F(DispMgrTest, JournalingStackReportsItsCallsAndStacksItsChildren)
{
    Componente_t *panel = vsttest::crea_componente(IT_PANEL, "p");
    comp_nousar_creaHijos(panel);
    // Stacks its children from top to bottom and writes each operation to the journal. The name
    // "p" marks its destruction there.
    comp_setDispMgr(panel, vsttest::crea_disp_diario({.nombre = "p"}));
    comp_anadeHijo(panel, crea_hoja("a", 40, 10));
    comp_anadeHijo(panel, crea_hoja("b", 25, 30));
    ubulong ancho, alto;
    comp_getDimPreferida(panel, &ancho, &alto);
    // The width is the larger of 40 and 25, and the height is the sum of 10 and 30.
    EXPECT_EQ(Par(ancho, alto), Par(40, 40));
    comp_setLimites(panel, 0, 0, 100, 200, CIERTO);
    ublong y;
    comp_getPosicion(comp_getHijo(panel, 1), nullptr, &y);
    // The second child starts where the first, 10 high, ends.
    EXPECT_EQ(y, 10);
    comp_getDimension(comp_getHijo(panel, 1), &ancho, &alto);
    // Children are stretched to the full width of 100 but keep their own height; the rest of the
    // 200 stays free.
    EXPECT_EQ(Par(ancho, alto), Par(100, 30));
    Componente_t *b = comp_getHijo(panel, 1);
    // Unlinking calls quitaHijo with the child's place, 1. From then on the panel no longer
    // destroys b, so the test does.
    comp_desenlazaHijo(panel, b);
    comp_destruye(&b);
    comp_destruye(&panel);
    // The calls must come in this order and with no others between them. The last entry shows that
    // destroying the panel also destroys its manager.
    EXPECT_EQ(vsttest::disp_diario(), (std::vector<std::string>{
                                          "anadeHijo Boton_a",
                                          "anadeHijo Boton_b",
                                          "dimDispPreferida Panel_p",
                                          "disponHijos Panel_p 1",
                                          "quitaHijo Boton_b 1",
                                          "destruye p",
                                      }));
}

} // namespace
