// Combo boxes over a visible subset of options: global and local indices,
// forwarded selections, the lone-option text and replacing the list.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_cajasel.h>
#include <vestrol/cajasel.h>
#include <vestrol/cajselvi.h>
#include <vestrol/dispcapa.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <string>
#include <vector>

namespace {

// Shared by every test because the receiver below is a free function with no fixture to reach; it
// must be emptied before a check that expects an exact list.
std::vector<std::string> g_propios;

// Serves as both callbacks of the receiver, so the state carried by the event decides the prefix.
// A move from option 0 to option 2 is logged as "desel 0->2" and then "sel 0->2".
void i_anota(EventoItSel_t *evt, void *)
{
    g_propios.push_back(std::string(evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "sel " : "desel ") +
                        std::to_string(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + "->" +
                        std::to_string(evtitsel_getIndiceDestinoDeLaSeleccion(evt)));
}

// The caller owns the returned array and must release it with arr_DestruyeCadenaU.
ArrCadenaU *i_textos(std::initializer_list<const wchar_t *> textos)
{
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    for (const wchar_t *t : textos)
        arr_AppendCadenaU(arr, t);
    return arr;
}

class CajaSelVisiblesTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_propios.clear();
    }

    void TearDown() override
    {
        // Tests that loop over cases destroy their own tree, so this guard relies on comp_destruye
        // resetting the pointer it receives.
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        VstTestToolkit::TearDown();
    }

    // An opened control over the texts bound to variable_, with its own receiver.
    CajaSeleccionVisibles_t *abre(std::initializer_list<const wchar_t *> textos, ubulong seleccion)
    {
        ArrCadenaU *arr = i_textos(textos);
        // Must be set before the control is created, since the control is bound to this address
        // and takes its initial selection from it.
        variable_ = seleccion;
        CajaSeleccionVisibles_t *control = nullptr;
        Panel_t *panel = cajselvi_creaULong_u("v", arr, &control, &variable_);
        arr_DestruyeCadenaU(&arr);
        EXPECT_EQ(control->panel, panel);
        raiz_ = panel_getComp(panel);
        cajselvi_anadeReceptorSeleccion(control, rcpitsel_creaConDato(i_anota, i_anota, nullptr));
        comp_abrir(raiz_);
        return control;
    }

    // Reads the inner box rather than the control, so hidden options are absent and positions are
    // local indices.
    static std::vector<std::wstring> locales(const CajaSeleccionVisibles_t *control)
    {
        std::vector<std::wstring> textos;
        for (ubulong i = 0; i < cajasel_getNumCadenas(control->cajaSeleccion); i++)
            textos.push_back(cajasel_getCadena_u(control->cajaSeleccion, i));
        return textos;
    }

    Componente_t *raiz_ = nullptr;
    ubulong variable_ = 0;
};

TEST_F(CajaSelVisiblesTest, SelectionsInTheBoxAreForwardedWithGlobalIndices)
{
    CajaSeleccionVisibles_t *control = abre({L"A", L"B", L"C"}, 0);
    cajselvi_setVisibilidad(control, 1, FALSO);
    EXPECT_EQ(locales(control), (std::vector<std::wstring>{L"A", L"C"}));
    // With B hidden, local index 1 is C, whose global index is 2; the own receiver must see 2.
    headless_cajasel_inyecta_seleccion(control->cajaSeleccion, 1);
    EXPECT_EQ(g_propios, (std::vector<std::string>{"desel 0->2", "sel 0->2"}));
    EXPECT_EQ(cajselvi_getOpcionSeleccionada(control), 2);
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(variable_, 2u);

    // Option 0 may be hidden now because the selection has moved to 2. C drops to local index 0
    // while its global index stays 2.
    cajselvi_setVisibilidad(control, 0, FALSO);
    EXPECT_EQ(locales(control), std::vector<std::wstring>{L"C"});
    EXPECT_EQ(cajasel_getIndiceSeleccionado(control->cajaSeleccion), 0u);
    EXPECT_EQ(cajselvi_getOpcionSeleccionada(control), 2);
    EXPECT_EQ(dispcapa_getCapa(control->panel), 1u) << "one option left: the text replaces the box";
    EXPECT_EQ(std::wstring(comp_getTexto_u(control->texto)), L"C");

    // B returns in front of C, which pushes the selected option from local index 0 to 1 and brings
    // back the box layer.
    cajselvi_setVisibilidad(control, 1, CIERTO);
    EXPECT_EQ(locales(control), (std::vector<std::wstring>{L"B", L"C"}));
    EXPECT_EQ(cajasel_getIndiceSeleccionado(control->cajaSeleccion), 1u) << "the selection follows its option";
    EXPECT_EQ(dispcapa_getCapa(control->panel), 0u);
    EXPECT_EQ(g_propios.size(), 2u) << "showing and hiding raise no own events";
}

TEST_F(CajaSelVisiblesTest, AGlobalOptionMapsToItsPlaceAmongTheVisibleOnes)
{
    // The local index equals the number of visible options before the global one: with only A and
    // D visible, global 3 has one predecessor and maps to local 1.
    struct Caso {
        std::vector<bool> visibles;
        ubulong global, local;
    };
    const Caso casos[] = {
        {{true, true, true, true}, 3, 3},
        {{false, true, true, true}, 3, 2},
        {{true, false, false, true}, 3, 1},
        {{true, false, true, false}, 2, 1},
        {{false, false, true, true}, 2, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.global);
        // Opening with c.global already selected lets the loop hide the others without touching
        // the selected option, which may not be hidden.
        CajaSeleccionVisibles_t *control = abre({L"A", L"B", L"C", L"D"}, c.global);
        for (ubulong i = 0; i < c.visibles.size(); i++)
            cajselvi_setVisibilidad(control, i, c.visibles[i] ? CIERTO : FALSO);
        cajselvi_setOpcionSeleccionada(control, c.global);
        EXPECT_EQ(cajasel_getIndiceSeleccionado(control->cajaSeleccion), c.local);
        EXPECT_EQ(cajselvi_getOpcionSeleccionada(control), c.global);
        // The next turn overwrites raiz_, so each tree has to be destroyed here; TearDown could
        // reach only the last one.
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

TEST_F(CajaSelVisiblesTest, TheSelectedOptionCannotBeHidden)
{
    CajaSeleccionVisibles_t *control = abre({L"A", L"B"}, 1);
    EXPECT_ERROR_INTERNO(cajselvi_setVisibilidad(control, 1, FALSO), "opcion != control->opcGlobalActual");
    // Two options make 0 and 1 the valid indices, so 2 is the first one out of range.
    EXPECT_ERROR_INTERNO(cajselvi_setOpcionSeleccionada(control, 2), "opcion < i_numOpciones(control)");
    // This hide is legal because option 1 is selected, and it sets up the next check: an index in
    // range but not visible is also rejected.
    cajselvi_setVisibilidad(control, 0, FALSO);
    EXPECT_ERROR_INTERNO(cajselvi_setOpcionSeleccionada(control, 0), "i_esVisible(control, opcion) == CIERTO");
    EXPECT_EQ(locales(control), std::vector<std::wstring>{L"B"});
}

TEST_F(CajaSelVisiblesTest, ReplacingTheListRaisesEventsOnlyInTheFirstForm)
{
    struct Caso {
        const char *nombre;
        void (*sustituye)(CajaSeleccionVisibles_t *, const ArrCadenaU *, unsigned short);
        std::vector<std::string> eventos;
    };
    const Caso casos[] = {
        {"with events", cajselvi_sustituirOpciones_u, {"desel 0->1", "sel 0->1"}},
        {"without events", cajselvi_sustituirOpciones_desactivando_receptores_seleccion_u, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The injected selection at the end of the previous turn also logs events, which would
        // spoil this case's comparison.
        g_propios.clear();
        CajaSeleccionVisibles_t *control = abre({L"A", L"B", L"C"}, 0);
        // One option is hidden beforehand so that seeing all three new texts proves the
        // replacement resets visibility.
        cajselvi_setVisibilidad(control, 2, FALSO);
        ArrCadenaU *nuevas = i_textos({L"X", L"Y", L"Z"});
        c.sustituye(control, nuevas, 1);
        arr_DestruyeCadenaU(&nuevas);
        EXPECT_EQ(g_propios, c.eventos);
        EXPECT_EQ(locales(control), (std::vector<std::wstring>{L"X", L"Y", L"Z"})) << "all visible again";
        EXPECT_EQ(cajselvi_getOpcionSeleccionada(control), 1);
        EXPECT_EQ(control->reenvio, CIERTO);
        // All options are visible, so local 2 is also global 2; the control follows only if the
        // box's selections reach it again.
        headless_cajasel_inyecta_seleccion(control->cajaSeleccion, 2);
        EXPECT_EQ(cajselvi_getOpcionSeleccionada(control), 2) << "forwarding is on again";
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

TEST_F(CajaSelVisiblesTest, TheShortFormWritesTheGlobalIndex)
{
    unsigned short variable = 2;
    ArrCadenaU *arr = i_textos({L"A", L"B", L"C"});
    CajaSeleccionVisibles_t *control = nullptr;
    // Built without the helper, which binds an ulong; this form writes through an unsigned short.
    raiz_ = panel_getComp(cajselvi_crea_u("v", arr, &control, &variable));
    arr_DestruyeCadenaU(&arr);
    comp_abrir(raiz_);
    cajselvi_setVisibilidad(control, 0, FALSO);
    // Hiding A moves C from local 2 to local 1, but the global index still equals the bound value
    // 2, so accepting reports no change.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
    // B is global 1 but local 0, so the 1 stored on accepting shows that the global index is
    // written.
    cajselvi_setOpcionSeleccionada(control, 1);
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(variable, 1);
    cajselvi_setAnchoMinimo(control, 120);
    EXPECT_EQ(control->cajaSeleccion->anchoMinimo, 120);
}

} // namespace
