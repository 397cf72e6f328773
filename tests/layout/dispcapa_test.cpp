// Layer layout: the active layer, showing and hiding, closing and reopening
// hidden layers (seen in the native journal), layer callbacks, geometry,
// acceptance of the visible layer only and input to the active layer only.
#include "disp_prueba.h"
#include "core/vestrol_int.h"

#include <headless/headless_inyecta.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vsttest::Rect;
using Lineas = std::vector<std::string>;

// Builds small panels of numbered layers, changes which one is shown or closed, and compares the
// outcome with expected strings and numbers. A test normally fills panel_ through crea, hangs it
// under raiz_ with en_raiz when windows matter, acts through the dispcapa calls, and then reads
// back ids, visible flags, the active layer or the journal. The query helpers read panel_, so it
// must be set before they are used. Tests that loop over a table call destroye-style cleanup,
// destruye, after each row, and TearDown frees whatever tree is left.
class DispCapaTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // Once en_raiz has run, panel_ is a child of raiz_ and goes with it, so only the topmost
        // of the two is destroyed. Destroying both would free the layered panel twice.
        if (raiz_ != nullptr) {
            Componente_t *comp = panel_getComp(raiz_);
            comp_destruye(&comp);
        } else if (panel_ != nullptr) {
            Componente_t *comp = panel_getComp(panel_);
            comp_destruye(&comp);
        }
        VstTestToolkit::TearDown();
    }

    // A panel laid out in layers with n layers, each a panel "c<i>" holding
    // one leaf "h<i>" of 40 x 10 (i + 1).
    Panel_t *crea(DispMgr_t *capas, int n)
    {
        // Overwrites panel_ without freeing an earlier one, so a test that calls this repeatedly
        // must call destruye in between.
        panel_ = panel_creaConDisposicion("capas", capas);
        for (int i = 0; i < n; i++)
            panel_anadePanel(panel_, capa(i));
        return panel_;
    }

    // The fixture keeps no pointer to the new layer; the caller has to hand it to a parent, which
    // then destroys it. The heights differ on purpose: layers 0, 1 and 2 ask for 10, 20 and 30.
    static Panel_t *capa(int i)
    {
        Panel_t *capa = panel_creaConDisposicion(("c" + std::to_string(i)).c_str(), dispcapa_creaDisposicionEnCapas());
        panel_anade(capa, vsttest::crea_hoja(("h" + std::to_string(i)).c_str(), 40, (unsigned short)(10 * (i + 1))));
        return capa;
    }

    Componente_t *comp() const { return panel_getComp(panel_); }

    // Puts the layered panel into a root panel (a layer is opened when shown
    // only inside a parent) and answers the root's component.
    Componente_t *en_raiz()
    {
        // The root is itself laid out in layers, with panel_ as its only and therefore active
        // layer. It is the variant that keeps children open. From here on raiz_ owns panel_.
        raiz_ = panel_creaConDisposicion("raiz", dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO));
        panel_anadePanel(raiz_, panel_);
        return panel_getComp(raiz_);
    }

    // Frees the tree from its top and clears both pointers, so that neither the next table row nor
    // TearDown touches freed components.
    void destruye()
    {
        Componente_t *p = panel_getComp(raiz_ != nullptr ? raiz_ : panel_);
        comp_destruye(&p);
        panel_ = raiz_ = nullptr;
    }

    // The own visible flag of each layer, in order ("1" shown, "0" hidden).
    std::string visibles() const
    {
        std::string s;
        // Reads the flag without looking at the parents, so the answer does not depend on whether
        // the container itself is shown.
        for (ubulong i = 0; i < comp_getNumHijos(comp()); i++)
            s += comp_esVisibleCompSinMirarPadres(comp_getHijo(comp(), i)) == CIERTO ? '1' : '0';
        return s;
    }

    // The unique ids of the layers, in order.
    std::string ids() const
    {
        std::string s;
        for (ubulong i = 0; i < comp_getNumHijos(comp()); i++)
            s += std::string(i > 0 ? "," : "") + comp_idUnico(comp_getHijo(comp(), i));
        return s;
    }

    std::string activa_id() const
    {
        // UB_ULONG_MAX stands for "no active layer" and must be caught before it is used as a
        // child index. Answering the id instead of the index lets a test follow one layer while
        // its position changes.
        ubulong activa = dispcapa_getCapa(panel_);
        return activa == UB_ULONG_MAX ? "none" : comp_idUnico(comp_getHijo(comp(), activa));
    }

    // The journal's window creations and closings of panels, as "crea:<id>".
    static Lineas ventanas()
    {
        Lineas lineas;
        for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
            const char *funcion, *id;
            headless_diario_entrada(i, &funcion, &id, nullptr);
            std::string f = funcion;
            // rfind with position 0 can match only at the start, which makes it a prefix test. It
            // drops the entries of the leaves, whose ids do not begin with "Panel_".
            if ((f == "crea" || f == "cierra") && std::string(id).rfind("Panel_", 0) == 0)
                lineas.push_back(f + ":" + id);
        }
        return lineas;
    }

    Panel_t *panel_ = nullptr;
    Panel_t *raiz_ = nullptr;
};

TEST_F(DispCapaTest, FirstLayerIsActiveAndLaterOnesAreAddedHidden)
{
    // cierraHijos is the expected answer of dispcapa_cierraHijos; analizableOculta is the
    // analizableAlFinalizar flag expected on a layer that is hidden.
    struct Caso {
        const char *nombre;
        std::function<DispMgr_t *()> crea;
        UBBOOL cierraHijos, analizableOculta;
    };
    const Caso casos[] = {
        {"closing hidden layers", dispcapa_creaDisposicionEnCapas, CIERTO, CIERTO},
        {"visible layer accepted only", dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible, CIERTO, FALSO},
        {"kept open", [] { return dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO); }, FALSO, CIERTO},
        {"kept open, visible accepted only", [] { return dispcapa_creaDisposicionEnCapasSinCerrarHijos(CIERTO); },
         FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built by hand instead of with crea, because the state before the first layer is added is
        // checked too.
        panel_ = panel_creaConDisposicion("capas", c.crea());
        EXPECT_EQ(dispcapa_getCapa(panel_), UB_ULONG_MAX);
        EXPECT_EQ(dispcapa_esDisposicionEnCapas(panel_), CIERTO);
        EXPECT_EQ(dispcapa_cierraHijos(panel_), c.cierraHijos);
        for (int i = 0; i < 3; i++)
            panel_anadePanel(panel_, capa(i));
        EXPECT_EQ(dispcapa_getCapa(panel_), 0u);
        EXPECT_EQ(dispcapa_capaActiva(comp()), 0u);
        EXPECT_EQ(dispcapa_numeroDeCapas(panel_), 3u);
        EXPECT_EQ(visibles(), "100");
        // The shown layer takes part in acceptance under all four variants; only the flag of the
        // hidden layer 2 depends on the variant.
        EXPECT_EQ(comp_getHijo(comp(), 0)->analizableAlFinalizar, CIERTO);
        EXPECT_EQ(comp_getHijo(comp(), 2)->analizableAlFinalizar, c.analizableOculta);
        destruye();
    }
    // A panel without a layout manager can be asked whether it is layered, but asking for its
    // active layer is an internal error, not UB_ULONG_MAX. It is not held by the fixture, so the
    // test destroys it.
    Panel_t *vacio = panel_crea_vacio();
    EXPECT_EQ(dispcapa_esDisposicionEnCapas(vacio), FALSO);
    EXPECT_ERROR_INTERNO(dispcapa_getCapa(vacio), "(panel->comp->dispMgr) != NULL");
    Componente_t *p = panel_getComp(vacio);
    comp_destruye(&p);
}

// The active index follows the layer it named when one is inserted before it.
TEST_F(DispCapaTest, InsertingBeforeTheActiveLayerKeepsItShown)
{
    crea(dispcapa_creaDisposicionEnCapas(), 3);
    dispcapa_muestraCapa(panel_, 1);
    // c1 moves from index 1 to 2 and the active index has to move with it; left at 1 it would name
    // c0.
    comp_insertaHijo(comp(), panel_getComp(capa(7)), 0);
    EXPECT_EQ(ids(), "Panel_c7,Panel_c0,Panel_c1,Panel_c2");
    EXPECT_EQ(activa_id(), "Panel_c1");
    EXPECT_EQ(visibles(), "0010");
    // The active layer is at index 2, so an insertion at 3 must leave the index alone.
    comp_insertaHijo(comp(), panel_getComp(capa(8)), 3);
    EXPECT_EQ(activa_id(), "Panel_c1") << "inserted after it";

    // A layer put into an empty place moves no other layer.
    Componente_t *fuera = comp_desenlazaHijo_sinBorrar(comp(), comp_getHijo(comp(), 1));
    // Unlinking c0 left slot 1 empty, and filling it keeps the count at five. Were this treated as
    // an insertion, the active index would go from 2 to 3 and name c8.
    comp_setHijo(comp(), panel_getComp(capa(9)), 1);
    EXPECT_EQ(ids(), "Panel_c7,Panel_c9,Panel_c1,Panel_c8,Panel_c2");
    EXPECT_EQ(activa_id(), "Panel_c1");
    EXPECT_EQ(visibles(), "00100");
    // The unlinked layer no longer belongs to the tree, so destroying the panel would not free it.
    comp_destruye(&fuera);
}

TEST_F(DispCapaTest, ShowingMakesTheLayerActive)
{
    // accion runs on a fresh panel of three layers with layer 0 active; the other two fields are
    // the expected activa_id and visibles afterwards.
    struct Caso {
        const char *nombre;
        std::function<void(Panel_t *)> accion;
        std::string activa, visibles;
    };
    const Caso casos[] = {
        {"show another", [](Panel_t *p) { dispcapa_muestraCapa(p, 1); }, "Panel_c1", "010"},
        {"show and redraw", [](Panel_t *p) { dispcapa_muestraCapaYRedibuja(p, 2); }, "Panel_c2", "001"},
        {"show the active one", [](Panel_t *p) { dispcapa_muestraCapa(p, 0); }, "Panel_c0", "100"},
        {"forced", [](Panel_t *p) { dispcapa_muestraCapa_forzado(p, 0); }, "Panel_c0", "100"},
        {"with resizing", [](Panel_t *p) { dispcapa_muestraCapa_and_resize(p, 2); }, "Panel_c2", "001"},
        {"forcing events", [](Panel_t *p) { dispcapa_muestraCapaYFuerzaEventos(p, 1); }, "Panel_c1", "010"},
        {"hide the active one", [](Panel_t *p) { dispcapa_ocultaCapaActiva(panel_getComp(p)); }, "none", "000"},
        {"hide, then set active",
         [](Panel_t *p) {
             // Hiding comes first because dispcapa_estableceCapaActiva accepts a new index only
             // while no layer is active.
             dispcapa_ocultaCapaActiva(panel_getComp(p));
             dispcapa_estableceCapaActiva(panel_getComp(p), 2);
         },
         "Panel_c2", "001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(dispcapa_creaDisposicionEnCapas(), 3);
        c.accion(panel_);
        EXPECT_EQ(activa_id(), c.activa);
        EXPECT_EQ(visibles(), c.visibles);
        destruye();
    }
}

TEST_F(DispCapaTest, ResizingShowGivesHiddenLayersNoRoom)
{
    crea(dispcapa_creaDisposicionEnCapas(), 3);
    // The two hidden layers are then checked on one axis each: layer 0 on width, layer 2 on
    // height.
    dispcapa_muestraCapa_and_resize(panel_, 1);
    EXPECT_EQ(comp_getHijo(comp(), 0)->tieneTamanoAncho, FALSO);
    EXPECT_EQ(comp_getHijo(comp(), 1)->tieneTamanoAncho, CIERTO);
    EXPECT_EQ(comp_getHijo(comp(), 2)->tieneTamanoAlto, FALSO);
}

TEST_F(DispCapaTest, SettingTheActiveLayerNeedsNoneActive)
{
    crea(dispcapa_creaDisposicionEnCapas(), 2);
    // crea leaves layer 0 active, which is enough to trip the precondition.
    EXPECT_ERROR_INTERNO(dispcapa_estableceCapaActiva(comp(), 1), "datos->indiceActivo == ULONG_MAX");
    dispcapa_ocultaCapaActiva(comp());
    // With nothing active the stored index is itself ULONG_MAX, so the plain call finds the
    // requested layer already current. The forced call has no such shortcut and rejects the index.
    dispcapa_muestraCapa(panel_, UB_ULONG_MAX);
    EXPECT_EQ(visibles(), "00") << "ULONG_MAX names the active layer: nothing to do";
    EXPECT_ERROR_INTERNO(dispcapa_muestraCapa_forzado(panel_, UB_ULONG_MAX), "indice != ULONG_MAX");
    // This container does have a layout manager, but a vertical box, so it is the check of the
    // type that fails and not the one for NULL.
    Componente_t *otro = vsttest::crea_contenedor("o", dispcaja_creaCajaVertical());
    EXPECT_ERROR_INTERNO(dispcapa_capaActiva(otro), "dispMgr->tipo == DISP_CAPA");
    comp_destruye(&otro);
}

TEST_F(DispCapaTest, ClosingALayerRenumbersTheActiveOne)
{
    // activa is shown first, then cerrada is closed; both are indexes before the closing.
    // niActivar selects the closing call that activates no layer.
    struct Caso {
        const char *nombre;
        ubulong activa, cerrada;
        bool niActivar;
        std::string ids, activaId, visibles;
    };
    const Caso casos[] = {
        {"before the active one", 1, 0, false, "Panel_c1,Panel_c2", "Panel_c1", "10"},
        {"the active one: the one before it is shown", 1, 1, false, "Panel_c0,Panel_c2", "Panel_c0", "10"},
        {"the first and active one: the new first is shown", 0, 0, false, "Panel_c1,Panel_c2", "Panel_c1", "10"},
        {"after the active one", 1, 2, false, "Panel_c0,Panel_c1", "Panel_c1", "01"},
        {"without activating", 1, 0, true, "Panel_c1,Panel_c2", "none", "10"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(dispcapa_creaDisposicionEnCapas(), 3);
        dispcapa_muestraCapa(panel_, c.activa);
        // In the last row c0 is closed while c1 is active. c1 keeps its visible flag, giving "10",
        // yet no layer is recorded as active: the flag and the active index are separate state.
        if (c.niActivar)
            dispcapa_cerrarSinAceptarNiActivar(panel_, c.cerrada);
        else
            dispcapa_cerrarSinAceptar(panel_, c.cerrada);
        EXPECT_EQ(ids(), c.ids);
        EXPECT_EQ(activa_id(), c.activaId);
        EXPECT_EQ(visibles(), c.visibles);
        destruye();
    }
}

// Serves as a "may this be finished" function that always refuses; its argument is unused.
UBBOOL rechaza(void *) { return FALSO; }

// Expects datos to point to an int, and answers CIERTO so that the handling counts as successful.
UBBOOL cuenta_gestion(void *datos, Componente_t *, UBBOOL)
{
    ++*static_cast<int *>(datos);
    return CIERTO;
}

TEST_F(DispCapaTest, ClosingAsksTheLayerAndAcceptsItsData)
{
    crea(dispcapa_creaDisposicionEnCapas(), 3);
    int gestiones = 0;
    Componente_t *c1 = comp_getHijo(comp(), 1);
    comp_nousar_setGestionDato(c1, cuenta_gestion, &gestiones);
    comp_setFuncionSePuedeFinalizar(comp_getHijo(comp(), 0), rechaza, nullptr);
    // c0 refuses, so the call must answer FALSO before it removes or renumbers anything.
    EXPECT_EQ(dispcapa_cerrar(panel_, 0, CIERTO), FALSO);
    EXPECT_EQ(ids(), "Panel_c0,Panel_c1,Panel_c2") << "nothing changed";
    EXPECT_EQ(activa_id(), "Panel_c0");
    // Makes c1 a hidden, inactive layer that was never shown; its data must still be handled
    // exactly once when it closes. The active index then drops from 2 to 1, still naming c2.
    dispcapa_muestraCapa(panel_, 2);
    EXPECT_EQ(dispcapa_cerrar(panel_, 1, CIERTO), CIERTO);
    EXPECT_EQ(gestiones, 1);
    EXPECT_EQ(ids(), "Panel_c0,Panel_c2");
    EXPECT_EQ(activa_id(), "Panel_c2");
}

TEST_F(DispCapaTest, EveryLayerGetsTheWholeClientArea)
{
    crea(dispcapa_creaDisposicionEnCapas(), 3);
    // The leaves measure 40 x 10, 40 x 20 and 40 x 30, so the result is 40 x 30 although only the
    // layer of height 10 is visible.
    EXPECT_EQ(vsttest::dim_preferida(comp()), (vsttest::Dim{40, 30})) << "the largest layer, hidden ones too";
    EXPECT_EQ(vsttest::dim_minima(comp()), (vsttest::Dim{40, 30}));
    panel_setMargen(panel_, 2, 3);
    panel_setMargenVertical(panel_, 4, 5);
    // Margins 2 and 3 leave 100 - 5 = 95 of the width, and 4 and 5 leave 60 - 9 = 51 of the
    // height. The layers' origin is relative to the container, hence 2, 4 and not 12, 14.
    comp_setLimites(comp(), 10, 10, 100, 60, CIERTO);
    for (ubulong i = 0; i < 3; i++)
        EXPECT_EQ(vsttest::rect(comp_getHijo(comp(), i)), (Rect{2, 4, 95, 51})) << i;
}

TEST_F(DispCapaTest, HiddenLayersAreClosedAndReopenedWhenShown)
{
    // alAbrir lists the panel windows journalled while the root opens, alMostrar those journalled
    // while layer 1 is shown. Order counts: the new layer is created before the old one is closed.
    struct Caso {
        const char *nombre;
        std::function<DispMgr_t *()> crea;
        Lineas alAbrir, alMostrar;
    };
    const Caso casos[] = {
        {"closing hidden layers", dispcapa_creaDisposicionEnCapas,
         {"crea:Panel_raiz", "crea:Panel_capas", "crea:Panel_c0"}, {"crea:Panel_c1", "cierra:Panel_c0"}},
        {"kept open", [] { return dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO); },
         {"crea:Panel_raiz", "crea:Panel_capas", "crea:Panel_c0", "crea:Panel_c1", "crea:Panel_c2"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(c.crea(), 3);
        Componente_t *raiz = en_raiz();
        // The lists are compared whole, so the journal is emptied before each step to hold that
        // step's entries alone.
        headless_diario_limpia();
        comp_abrir(raiz);
        EXPECT_EQ(ventanas(), c.alAbrir);
        headless_diario_limpia();
        dispcapa_muestraCapa(panel_, 1);
        EXPECT_EQ(ventanas(), c.alMostrar);
        EXPECT_EQ(headless_ventana_existe(comp_getHijo(comp(), 1)), CIERTO);
        EXPECT_EQ(visibles(), "010");
        comp_cerrar(raiz);
        destruye();
    }
}

TEST_F(DispCapaTest, ALayerThatCannotBeClosedIsCreatedWithTheContainer)
{
    crea(dispcapa_creaDisposicionEnCapas(), 2);
    Panel_t *bandas = panel_creaConDisposicion("bandas", dispcapa_creaDisposicionEnCapas());
    // The IT_AREABANDAS component is what makes this layer one that cannot be closed; the other
    // layers hold plain leaves.
    panel_anade(bandas, vsttest::crea_componente(IT_AREABANDAS, "b"));
    panel_anadePanel(panel_, bandas);
    Componente_t *raiz = en_raiz();
    headless_diario_limpia();
    comp_abrir(raiz);
    // The bandas layer has index 2 and is hidden, yet its window is created, and before that of
    // the active c0. c1 is hidden too and gets none.
    EXPECT_EQ(ventanas(), (Lineas{"crea:Panel_raiz", "crea:Panel_capas", "crea:Panel_bandas", "crea:Panel_c0"}));
    // Shows the bandas layer and then leaves it, so that its being hidden can be told apart from
    // c0, which is closed when it stops being shown.
    dispcapa_muestraCapa(panel_, 2);
    dispcapa_muestraCapa(panel_, 1);
    EXPECT_EQ(headless_ventana_existe(panel_getComp(bandas)), CIERTO) << "hidden, not closed";
    EXPECT_EQ(headless_ventana_existe(comp_getHijo(comp(), 0)), FALSO);
    EXPECT_EQ(headless_ventana_existe(comp_getHijo(comp(), 1)), CIERTO);
    comp_cerrar(raiz);
}

void cuenta(void *bloque)
{
    // The block's parameter 0 holds a pointer to the counter, not the count, so a pointer is read
    // out first and the int behind it is incremented.
    int *contador = nullptr;
    ubixspy_parametro_lee(bloque, 0, &contador, sizeof(contador));
    ++*contador;
}

TEST_F(DispCapaTest, LayerCallbackRunsAtEveryShowingOnceTheWindowsExist)
{
    // Built by hand because each callback is handed over together with its layer.
    panel_ = panel_creaConDisposicion("capas", dispcapa_creaDisposicionEnCapas());
    int vecesC0 = 0, vecesC1 = 0;
    int *p0 = &vecesC0, *p1 = &vecesC1;
    callback_t *cb0 = callback_nousar_crea(reinterpret_cast<void (*)(void)>(cuenta), ubixspy_parametro(1, sizeof(p0), &p0));
    callback_t *cb1 = callback_nousar_crea(reinterpret_cast<void (*)(void)>(cuenta), ubixspy_parametro(1, sizeof(p1), &p1));
    panel_anadePanelConCallback(panel_, capa(0), &cb0);
    panel_anadePanelConCallback(panel_, capa(1), &cb1);
    EXPECT_EQ(cb0, nullptr) << "taken over";
    Componente_t *raiz = en_raiz();
    // Makes c1 active before any window exists. Opening the root does not run its callback either:
    // the count is still only 1 after c1 is shown again below.
    dispcapa_muestraCapa(panel_, 1);
    EXPECT_EQ(vecesC1, 0) << "no window yet";
    comp_abrir(raiz);
    dispcapa_muestraCapa(panel_, 0);
    dispcapa_muestraCapa(panel_, 1);
    EXPECT_EQ(vecesC0, 1);
    EXPECT_EQ(vecesC1, 1);
    dispcapa_muestraCapa(panel_, 1);
    EXPECT_EQ(vecesC1, 1) << "already shown";
    dispcapa_muestraCapaYFuerzaEventos(panel_, 1);
    EXPECT_EQ(vecesC1, 2);
    // A closed layer's callback goes with it; the others stay in step.
    dispcapa_cerrarSinAceptar(panel_, 0);
    // Closing c0 moves c1 to index 0. If the callbacks were not shifted along with the layers,
    // this call would raise vecesC0 instead of vecesC1.
    dispcapa_muestraCapaYFuerzaEventos(panel_, 0);
    EXPECT_EQ(vecesC1, 3);
    EXPECT_EQ(vecesC0, 1);
    comp_cerrar(raiz);
}

TEST_F(DispCapaTest, OnlyTheVisibleLayerIsValidatedWhenAskedFor)
{
    // conOculta is the answer expected while the refusing layer 1 is hidden, conVisible the one
    // expected once it is shown.
    struct Caso {
        const char *nombre;
        std::function<DispMgr_t *()> crea;
        UBBOOL conOculta, conVisible;
    };
    const Caso casos[] = {
        {"every layer", dispcapa_creaDisposicionEnCapas, FALSO, FALSO},
        {"visible only", dispcapa_creaDisposicionEnCapasAceptandoSoloCapaVisible, CIERTO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(c.crea(), 2);
        // Only layer 1 refuses. While it is hidden, the visible-only variant does not ask it and
        // accepts; once shown, both variants must refuse.
        comp_setFuncionSePuedeFinalizar(comp_getHijo(comp(), 1), rechaza, nullptr);
        EXPECT_EQ(comp_sePuedeFinalizar(comp(), CIERTO), c.conOculta);
        dispcapa_muestraCapa(panel_, 1);
        EXPECT_EQ(comp_sePuedeFinalizar(comp(), CIERTO), c.conVisible);
        destruye();
    }
}

// Reads the counter's address from the parameter block in the same way as cuenta; the event itself
// is ignored.
void pulsado(EventoRaton_t *, void *dato)
{
    int *contador = nullptr;
    ubixspy_parametro_lee(dato, 0, &contador, sizeof(contador));
    ++*contador;
}

TEST_F(DispCapaTest, OnlyTheActiveLayerReceivesInput)
{
    // Hidden layers are kept open here, so both layers have a window that input can be injected
    // into.
    crea(dispcapa_creaDisposicionEnCapasSinCerrarHijos(FALSO), 2);
    int veces[2] = {0, 0};
    for (int i = 0; i < 2; i++) {
        int *p = &veces[i];
        comp_anadeReceptorRaton(comp_getHijo(comp(), i),
                                rcpraton_creaConDato(nullptr, nullptr, pulsado, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, ubixspy_parametro(1, sizeof(p), &p)));
    }
    comp_abrir(comp());
    // Sets the flag directly, bypassing the layer calls, so the active index stays 0. Both layers
    // are now visible, and only the active index can explain why the second gets no click.
    comp_setVisible(comp_getHijo(comp(), 1), CIERTO); // visible, not active
    for (int i = 0; i < 2; i++)
        headless_inyecta_raton(comp_getHijo(comp(), i), 1, 1, 1, 1, 0, 0, nullptr);
    EXPECT_EQ(veces[0], 1);
    EXPECT_EQ(veces[1], 0);
    comp_cerrar(comp());
}

} // namespace
