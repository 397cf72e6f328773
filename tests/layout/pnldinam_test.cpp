// Dynamic panels (changing the content, postponed closing, the scrolling
// wrapper of a content too large for the screen) and the alignment of box
// panels.
#include "disp_prueba.h"
#include "core/vestrol_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/evtcomp.h>
#include <vestrol/panel.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::Rect;

// Fixture that keeps the root panels of a test in raices_ and releases them at the end, which
// covers dynamic panels and aligned grids alike. A panel is registered through raiz() only if the
// test doesn't destroy it and no other panel holds it; otherwise it would be released twice. The
// content of a dynamic panel is checked mostly through capas(), which turns the layers into one
// comparable string.
class PnlDinamTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        for (Panel_t *p : raices_) {
            Componente_t *comp = panel_getComp(p);
            // A component that was opened is closed before it is destroyed; one that was never
            // opened goes straight to destruction.
            if (comp->creado == CIERTO)
                comp_cerrar(comp);
            comp_destruye(&comp);
        }
        VstTestToolkit::TearDown();
    }

    // Returns the same pointer, so a creation can be wrapped in the call that registers it.
    Panel_t *raiz(Panel_t *p)
    {
        raices_.push_back(p);
        return p;
    }

    // A content panel "<id>" holding one leaf of the given size.
    static Panel_t *contenido(const char *id, unsigned short ancho = 40, unsigned short alto = 20)
    {
        Panel_t *p = panel_creaConDisposicion(id, dispcapa_creaDisposicionEnCapas());
        panel_anade(p, vsttest::crea_hoja((std::string("h") + id).c_str(), ancho, alto));
        return p;
    }

    // Lists the layers in child order, with a star after each visible one: "Panel_void,Panel_A*"
    // means that the empty starting layer is still there, hidden, and that A is shown. The ids
    // carry the "Panel_" prefix, so the panel made as "A" reads "Panel_A".
    static std::string capas(Panel_t *dinamico)
    {
        std::string s;
        Componente_t *comp = panel_getComp(dinamico);
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
            Componente_t *capa = comp_getHijo(comp, i);
            s += std::string(i > 0 ? "," : "") + comp_idUnico(capa) +
                 (comp_esVisibleCompSinMirarPadres(capa) == CIERTO ? "*" : "");
        }
        return s;
    }

    // Roots released by TearDown, in the order they were registered.
    std::vector<Panel_t *> raices_;
};

// Puts A and then B into each sort of dynamic panel and compares the layers after each change.
TEST_F(PnlDinamTest, ChangingTheContentKeepsOnlyTheNewOneShown)
{
    // nuevo, trasA and trasB are the layers expected when just made, after A and after B.
    struct Caso {
        const char *nombre;
        std::function<Panel_t *()> crea;
        std::function<void(Panel_t *, Panel_t *)> cambia;
        std::string nuevo, trasA, trasB;
        UBBOOL redimensionable;
    };
    // An immediate change leaves one layer. A postponed one keeps the old layer hidden in front of
    // the new, but only the latest: changing to B drops Panel_void, left over from the change to
    // A, so there are never more than two.
    const Caso casos[] = {
        {"immediate", [] { return panel_crea_dinamico("d"); }, panel_cambia_panel_dinamico, "Panel_void*",
         "Panel_A*", "Panel_B*", FALSO},
        {"resizable", [] { return panel_crea_dinamico_redimensionable("d"); }, panel_cambia_panel_dinamico,
         "Panel_void*", "Panel_A*", "Panel_B*", CIERTO},
        {"postponed", [] { return panel_crea_dinamico("d"); },
         panel_cambia_panel_dinamico_posponiendo_cierre_panel_viejo, "Panel_void*", "Panel_void,Panel_A*",
         "Panel_A,Panel_B*", FALSO},
        {"hidden layers kept open: always postponed", [] { return panel_crea_dinamico_sin_cerrar_hijos("d"); },
         panel_cambia_panel_dinamico, "Panel_void*", "Panel_void,Panel_A*", "Panel_A,Panel_B*", FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *d = c.crea();
        EXPECT_EQ(dispcapa_esDisposicionEnCapas(d), CIERTO);
        // The field and the function that reads it must agree.
        EXPECT_EQ(d->redimensionable, c.redimensionable);
        EXPECT_EQ(panel_esRedimensionable(d), c.redimensionable);
        EXPECT_EQ(capas(d), c.nuevo);
        c.cambia(d, contenido("A"));
        EXPECT_EQ(capas(d), c.trasA);
        c.cambia(d, contenido("B"));
        EXPECT_EQ(capas(d), c.trasB);
        EXPECT_EQ(panel_getComp(panel_getHijo(d, dispcapa_numeroDeCapas(d) - 1)),
                  comp_getHijo(panel_getComp(d), dispcapa_getCapa(d)))
            << "the last layer is the active one";
        // Carries out the postponed closing. After an immediate change there is only one layer,
        // and the call must leave it alone.
        panel_cierra_panel_dinamico_pospuesto_cierre_panel_viejo(d);
        EXPECT_EQ(capas(d), "Panel_B*");
        panel_cierra_panel_dinamico_pospuesto_cierre_panel_viejo(d);
        EXPECT_EQ(capas(d), "Panel_B*") << "one layer: nothing to close";
        Componente_t *comp = panel_getComp(d);
        // These panels are not registered with raiz(), so each turn destroys its own.
        comp_destruye(&comp);
    }
}

// What the old content heard while the change swapped the layers, with
// whether mouse and key events were blocked at that moment.
std::vector<std::string> g_oidos;

// Runs inside the change, which is the only moment when the blocking can be seen: it is over by
// the time the change returns.
void anota_bloqueo(EventoComp_t *evt, void *)
{
    // Registered for two event types only, so whatever is not a hiding is a closing.
    const char *que = evtcomp_getTipo(evt) == EVTCOMP_OCULTADO ? " hidden" : " closed";
    g_oidos.push_back(std::string(comp_idUnico(evtcomp_getComponente(evt))) + que +
                      (dialogo_estan_bloqueados_eventos_raton_y_tecla() == CIERTO ? " blocked" : " free"));
}

// Mouse and key events are blocked while the change shows the new content's
// layer, hiding the old one, and closes the old one, and free again afterwards.
TEST_F(PnlDinamTest, TheChangeBlocksMouseAndKeysWhileItSwapsTheLayers)
{
    struct Caso {
        const char *nombre;
        void (*cambia)(Panel_t *, Panel_t *);
        std::vector<std::string> oidos;
    };
    // Both ways of changing give the same two events in the same order, hidden and then closed.
    const Caso casos[] = {
        {"immediate", panel_cambia_panel_dinamico, {"Panel_A hidden blocked", "Panel_A closed blocked"}},
        // The layer layout closes a hidden layer's windows at once.
        {"postponed", panel_cambia_panel_dinamico_posponiendo_cierre_panel_viejo,
         {"Panel_A hidden blocked", "Panel_A closed blocked"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *d = raiz(panel_crea_dinamico("d"));
        Panel_t *a = contenido("A");
        panel_cambia_panel_dinamico(d, a);
        // Opened with A inside, so that the change has something on show to hide and close.
        comp_abrir(panel_getComp(d));
        Panel_t *b = contenido("B");
        // Added after the opening and just before the change, to record what the swap causes. Both
        // go on A, the content being replaced.
        comp_anadeReceptorComp(panel_getComp(a), rcpcomp_creaConDato(EVTCOMP_OCULTADO, anota_bloqueo, nullptr));
        comp_anadeReceptorComp(panel_getComp(a), rcpcomp_creaConDato(EVTCOMP_CERRADO, anota_bloqueo, nullptr));
        // The list is global and still holds the previous case's events.
        g_oidos.clear();
        c.cambia(d, b);
        EXPECT_EQ(g_oidos, c.oidos);
        // The block must not outlast the change, or the program would stay deaf to mouse and keys.
        EXPECT_EQ(dialogo_estan_bloqueados_eventos_raton_y_tecla(), FALSO);
    }
}

// Stands in for a panel's data handling: it counts the calls in the int behind datos and answers
// CIERTO.
UBBOOL cuenta_gestion(void *datos, Componente_t *, UBBOOL)
{
    ++*static_cast<int *>(datos);
    return CIERTO;
}

TEST_F(PnlDinamTest, OnlyTheAcceptingChangeTakesOverTheOldData)
{
    struct Caso {
        const char *nombre;
        void (*cambia)(Panel_t *, Panel_t *);
        int gestiones;
    };
    const Caso casos[] = {
        {"plain", panel_cambia_panel_dinamico, 0},
        {"accepting", panel_cambia_panel_dinamico_aceptando_datos, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *d = raiz(panel_crea_dinamico("d"));
        Panel_t *a = contenido("A");
        int gestiones = 0;
        // Set on A alone, so the count shows whether the old content was asked for its data, not
        // the new one. The change that brings A in is a plain one and adds nothing.
        comp_nousar_setGestionDato(panel_getComp(a), cuenta_gestion, &gestiones);
        panel_cambia_panel_dinamico(d, a);
        c.cambia(d, contenido("B"));
        EXPECT_EQ(gestiones, c.gestiones);
        // The layers end up the same either way; only the handling of the data differs.
        EXPECT_EQ(capas(d), "Panel_B*");
    }
}

TEST_F(PnlDinamTest, ChangePreconditions)
{
    Panel_t *d = raiz(panel_crea_dinamico("d"));
    EXPECT_ERROR_INTERNO(panel_cambia_panel_dinamico(d, nullptr), "(panel_nuevo) != NULL");
    // Leaves two layers, Panel_void hidden and A shown, which is the state the next check needs:
    // an immediate change requires at most one layer.
    panel_cambia_panel_dinamico_posponiendo_cierre_panel_viejo(d, contenido("A"));
    Panel_t *b = contenido("B");
    EXPECT_ERROR_INTERNO(panel_cambia_panel_dinamico(d, b), "num_capas <= 1");
    // The refused change did not take B, so the test still has to destroy it.
    Componente_t *comp = panel_getComp(b);
    comp_destruye(&comp);
}

// A content too large for the screen's work area (1920 x 1040) is shown
// inside a scrolling wrapper: both ways when too wide, vertically when only
// too tall.
TEST_F(PnlDinamTest, AContentTooLargeForTheScreenScrolls)
{
    // modo is compared only when envuelto is true.
    struct Caso {
        const char *nombre;
        unsigned short ancho, alto;
        bool envuelto;
        ubulong modo;
    };
    // Width decides first: 2000 exceeds 1920 and gives scrolling both ways, even at a height of
    // 20. At 20 x 2000 only the height exceeds 1040, so the scrolling is vertical. 1900 x 1000 is
    // within both limits and is not wrapped.
    const Caso casos[] = {
        {"fits", 1900, 1000, false, 0},
        {"too wide", 2000, 20, true, PANEL_SCROLL_AMBOS},
        {"too wide and too tall", 2000, 2000, true, PANEL_SCROLL_AMBOS},
        {"only too tall", 20, 2000, true, PANEL_SCROLL_VERTICAL},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *r = panel_creaConDisposicion("r", dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO));
        Panel_t *d = panel_crea_dinamico("d");
        panel_anadePanel(r, d);
        // The outer panel is already open when the content changes.
        comp_abrir(panel_getComp(r));
        Panel_t *nuevo = contenido("N", c.ancho, c.alto);
        panel_cambia_panel_dinamico(d, nuevo);
        // Wrapped or not, the new content takes a single layer.
        ASSERT_EQ(dispcapa_numeroDeCapas(d), 1u);
        Panel_t *capa = panel_getHijo(d, 0);
        if (c.envuelto) {
            EXPECT_STREQ(comp_idUnico(panel_getComp(capa)), "Panel_panel_scroll_dinamic");
            EXPECT_EQ(capa->modoScroll, c.modo);
            // The wrapper has a border layout with the real content at its centre.
            EXPECT_EQ(dispborde_getEnBorde(panel_getComp(capa), BORDE_CENTRO), panel_getComp(nuevo));
            EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(nuevo)), CIERTO);
            // The wrapper keeps layout changes inside it from spreading to the panels around.
            EXPECT_EQ(panel_getComp(capa)->propagaRedisposicion, FALSO);
        } else {
            // Without a wrapper, the layer is the very panel that was passed in.
            EXPECT_EQ(capa, nuevo);
        }
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(capa)), CIERTO);
        Componente_t *comp = panel_getComp(r);
        comp_cerrar(comp);
        comp_destruye(&comp);
    }
}

TEST_F(PnlDinamTest, AddingADynamicPanelOnlyWhenItFits)
{
    Panel_t *r = raiz(panel_creaConDisposicion("r", dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO)));
    comp_abrir(panel_getComp(r));
    Panel_t *cabe = contenido("si", 100, 100);
    // The panel goes in by address and the pointer comes back null whether it was added or not, so
    // the caller never has it to release afterwards. The result tells which happened.
    EXPECT_EQ(panel_anadePanelDinamico(r, &cabe), CIERTO);
    EXPECT_EQ(cabe, nullptr);
    EXPECT_EQ(comp_getNumHijos(panel_getComp(r)), 1u);
    // Too wide, 2000 against 1920, though its height would fit. The child count below must stay at
    // 1.
    Panel_t *grande = contenido("no", 2000, 100);
    EXPECT_EQ(panel_anadePanelDinamico(r, &grande), FALSO);
    EXPECT_EQ(grande, nullptr) << "destroyed";
    EXPECT_EQ(comp_getNumHijos(panel_getComp(r)), 1u);
    Panel_t *vacio = nullptr;
    EXPECT_ERROR_INTERNO(panel_anadePanelDinamico(r, &vacio), "(*hijo) != NULL");
}

// ---- Alignment --------------------------------------------------------------

// A panel with a grid of filas x columnas leaves of 40 x 20, laid out in 400 x 300.
Panel_t *rejilla(const char *id, ubulong filas, ubulong columnas)
{
    // Leaves are numbered row by row: with 2 columns, row 1 and column 0 give 1 * 2 + 0 = 2, so
    // grid "a" names that leaf "a2".
    Panel_t *p = panel_creaConDisposicion(id, dispcaja_creaGrid(filas, columnas));
    for (ubulong f = 0; f < filas; f++)
        for (ubulong c = 0; c < columnas; c++)
            panel_anadeEnGrid(p, f, c, vsttest::crea_hoja((std::string(id) + std::to_string(f * columnas + c)).c_str(), 40, 20));
    return p;
}

// Gives the panel 400 x 300 and returns its children's rectangles in child order. Grids with the
// same rows and columns can then be compared whole, whatever their ids.
std::vector<Rect> rectangulos(Panel_t *p)
{
    Componente_t *comp = panel_getComp(p);
    comp_setLimites(comp, 0, 0, 400, 300, CIERTO);
    std::vector<Rect> r;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        r.push_back(vsttest::rect(comp_getHijo(comp, i)));
    return r;
}

// One call to panel_setSeparacionColumna or panel_setSeparacionFila: columna chooses which, indice
// is the column or row, and antes and despues are the separations before and after it.
struct Separacion {
    bool columna;
    ubulong indice, antes, despues;
};

// Each alignment lays the cells out exactly as the separations it stands for,
// set one by one.
TEST_F(PnlDinamTest, AlignmentSetsTheSeparationsOfItsTable)
{
    // Short names for the table below. The extensible kinds, NE and E, take up spare room; N and X
    // do not.
    const ubulong N = SEPARACION_NORMAL, NE = SEPARACION_NORMAL_EXTENSIBLE, E = SEPARACION_EXTENSIBLE,
                  X = SEPARACION_NINGUNA;
    struct Caso {
        const char *nombre;
        ubulong filas, columnas;
        std::function<void(Panel_t *)> alinea;
        std::vector<Separacion> equivalente;
        // Set to false only for the centred row, where the comparison with the untouched grid
        // would prove nothing.
        bool distintoDelOriginal = true; // centring with either expanding kind looks the same
    };
    // The spare room goes to the side away from the alignment. For three columns to the left, only
    // the separation after column 2 expands, which pushes all three left; to the right, it is the
    // one before column 0. Spreading expands no separation. In panel_alinear_ex the flags after
    // the mode are joined, without outer separation, and recursive.
    const Caso casos[] = {
        {"left, 3 columns", 1, 3, [](Panel_t *p) { panel_alinear(p, ALINEAR_IZQUIERDA); },
         {{true, 0, N, N}, {true, 1, N, N}, {true, 2, N, NE}}},
        {"right, 3 columns", 1, 3, [](Panel_t *p) { panel_alinear(p, ALINEAR_DERECHA); },
         {{true, 0, NE, N}, {true, 1, N, N}, {true, 2, N, N}}},
        {"joined, centred vertically, one row", 1, 2, [](Panel_t *p) { panel_alinearPegado(p, ALINEAR_CENTRO_VERTICAL); },
         {{false, 0, E, E}}, false},
        {"no outer separation, bottom, two rows", 2, 1,
         [](Panel_t *p) { panel_alinear_ex(p, ALINEAR_ABAJO, FALSO, CIERTO, FALSO); },
         {{false, 0, NE, N}, {false, 1, N, X}}},
        {"joined, top, three rows", 3, 1, [](Panel_t *p) { panel_alinearPegado(p, ALINEAR_ARRIBA); },
         {{false, 0, X, X}, {false, 1, X, X}, {false, 2, X, E}}},
        {"centred horizontally, 2 columns", 2, 2, [](Panel_t *p) { panel_alinear(p, ALINEAR_CENTRO_HORIZONTAL); },
         {{true, 0, NE, N}, {true, 1, N, NE}}},
        {"columns spread, one column", 1, 1, [](Panel_t *p) { panel_alinear(p, ALINEAR_COLUMNAS_REPARTIDAS); },
         {{true, 0, N, N}}},
        {"rows spread, joined, no outer", 2, 1,
         [](Panel_t *p) { panel_alinear_ex(p, ALINEAR_FILAS_REPARTIDAS, CIERTO, CIERTO, FALSO); },
         {{false, 0, X, X}, {false, 1, X, X}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Three equal grids: one aligned by the call under test, one set by hand from the table,
        // and one left as made.
        Panel_t *alineado = raiz(rejilla("a", c.filas, c.columnas));
        Panel_t *manual = raiz(rejilla("m", c.filas, c.columnas));
        Panel_t *original = raiz(rejilla("o", c.filas, c.columnas));
        c.alinea(alineado);
        for (const Separacion &s : c.equivalente) {
            if (s.columna)
                panel_setSeparacionColumna(manual, s.indice, s.antes, s.despues);
            else
                panel_setSeparacionFila(manual, s.indice, s.antes, s.despues);
        }
        EXPECT_EQ(rectangulos(alineado), rectangulos(manual));
        // Guards against an alignment that does nothing and a table that merely repeats the
        // defaults.
        if (c.distintoDelOriginal) {
            EXPECT_NE(rectangulos(alineado), rectangulos(original)) << "the alignment shows in the geometry";
        }
    }
}

TEST_F(PnlDinamTest, AlignmentOfOtherLayoutsRecursesOnlyWhenAsked)
{
    for (UBBOOL recursivo : {FALSO, CIERTO}) {
        SCOPED_TRACE(recursivo);
        Panel_t *borde = raiz(panel_creaConDisposicion("b", dispborde_creaDisposicionEnBordes()));
        // Not registered with raiz(): it goes into borde, which is released with its contents.
        Panel_t *dentro = rejilla("a", 1, 3);
        panel_setEnBorde(borde, dentro, BORDE_CENTRO);
        Panel_t *original = raiz(rejilla("o", 1, 3));
        Panel_t *manual = raiz(rejilla("m", 1, 3));
        panel_alinearPegado(manual, ALINEAR_IZQUIERDA);
        // The border panel is not a box, so the call can only show its effect on the grid inside,
        // and only when the last argument is CIERTO.
        panel_alinear_ex(borde, ALINEAR_IZQUIERDA, CIERTO, FALSO, recursivo);
        // rectangulos gives the inner grid its own 400 x 300, so its place inside the border panel
        // does not affect the comparison.
        EXPECT_EQ(rectangulos(dentro), rectangulos(recursivo == CIERTO ? manual : original));
    }
}

TEST_F(PnlDinamTest, AlignmentModesAndSeparationsAreChecked)
{
    Panel_t *p = raiz(rejilla("a", 1, 2));
    // A box panel does look at the mode and refuses 8. The expected text is left empty, so no
    // particular message is required.
    EXPECT_ERROR_INTERNO_CONTIENE(panel_alinear(p, 8), "");
    EXPECT_ERROR_INTERNO(panel_alinear(nullptr, ALINEAR_ARRIBA), "(panel) != NULL");
    Panel_t *vacio = raiz(panel_crea_vacio());
    panel_alinear(vacio, 8); // no box layout: nothing is looked at
}

} // namespace
