// Radio groups with associated components (enabled with their radio, or
// selecting it when clicked) and boolean radio groups.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_inyecta.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Both receivers append here in order of arrival. Tests compare the whole vector, so an extra
// event or a swapped pair fails as surely as a missing one.
std::vector<std::string> g_eventos;

// Writes "sel origin>destination", for instance "sel 0>1". The indices are printed raw, so the
// tests empty the log after opening, when a selection without an origin may have been announced.
void i_seleccion(EventoItSel_t *evt, void *)
{
    g_eventos.push_back("sel " + std::to_string(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + ">" +
                        std::to_string(evtitsel_getIndiceDestinoDeLaSeleccion(evt)));
}

void i_cambio(EventoComp_t *, void *)
{
    g_eventos.push_back("cambio");
}

// A panel "p" with a group in associated-panel mode: radio i in row i,
// column 0, its companion (a panel "a<i>" holding a static text, or a bare
// text when sinHijos) in column 1.
class AsociadosTest : public VstTestToolkit {
protected:
    // The log is global and outlives a test, so it is emptied before the next one starts.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_eventos.clear();
    }

    // The null check covers a test that has already destroyed the tree through raiz_. Otherwise
    // the tree is closed first and then destroyed, while variable_, to which the group is bound,
    // is still alive.
    void TearDown() override
    {
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        VstTestToolkit::TearDown();
    }

    // Builds the whole tree without opening it. The receivers are attached last, so nothing that
    // happens during construction reaches the log.
    void crea(UBBOOL seActivan, UBBOOL radioEnCelda, ubulong num = 2, bool sinHijos = false)
    {
        panel_ = panel_creaConDisposicion("p", dispcaja_creaGrid(num, 2));
        raiz_ = panel_getComp(panel_);
        // variable_ holds 0, so radio 0 is the selected one from the start.
        grupo_ = nousar_radiogrp_crea("g", &variable_);
        // This has to come before the first radio: the group refuses the change of mode once it
        // has radios.
        radiogrp_conPanelesAsociados(grupo_, seActivan);
        for (ubulong i = 0; i < num; i++) {
            Componente_t *asociado;
            if (sinHijos) {
                asociado = vsttest::crea_componente(IT_STTEXT, ("a" + std::to_string(i)).c_str());
            } else {
                Panel_t *panel = panel_crea(("a" + std::to_string(i)).c_str());
                panel_anade(panel, vsttest::crea_componente(IT_STTEXT, "t"));
                asociado = panel_getComp(panel);
            }
            Componente_t *radio = nullptr;
            // The call gives only the radio's cell, row i and column 0; the group itself puts the
            // companion in the next column, which is why the grid has two. Help text goes to radio
            // 0 alone, so that tests can tell where it ends up.
            radiogrp_anadeRadioConAsociado_u(grupo_, panel_, ("r" + std::to_string(i)).c_str(), L"Radio", asociado, i,
                                             0, radioEnCelda, i == 0 ? L"Ayuda" : nullptr, &radio);
            radios_.push_back(radio);
            asociados_.push_back(asociado);
        }
        // The first handler, the one for deselection, is left null, so a change of selection logs
        // a single "sel" entry.
        radiogrp_anadeReceptorSeleccion(grupo_, rcpitsel_creaConDato(nullptr, i_seleccion, nullptr));
        // The receiver sits on the root and not on the group, so "cambio" is logged only if the
        // data change climbs up to the panel.
        comp_anadeReceptorComp(raiz_, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio, nullptr));
    }

    // "1" for an enabled companion, "0" for a disabled one.
    std::string activos() const
    {
        std::string s;
        for (Componente_t *asociado : asociados_)
            s += comp_estaActivo(asociado) == CIERTO ? '1' : '0';
        return s;
    }

    ubulong variable_ = 0;
    Panel_t *panel_ = nullptr;
    Componente_t *raiz_ = nullptr;
    RadioGrupo_t *grupo_ = nullptr;
    std::vector<Componente_t *> radios_, asociados_;
};

TEST_F(AsociadosTest, TheModeIsChosenOnceAndKept)
{
    crea(CIERTO, CIERTO);
    ubulong otro = 0;
    RadioGrupo_t *plano = nousar_radiogrp_crea("o", &otro);
    // The calls that receive this component are refused, so no panel or group takes it over and
    // the test destroys it at the end.
    Componente_t *suelto = vsttest::crea_componente(IT_STTEXT, "s");
    // The group already has two radios, yet the report names the mode: that check comes before the
    // one on the number of radios.
    EXPECT_ERROR_INTERNO(radiogrp_conPanelesAsociados(grupo_, FALSO), "radioGrupo->conPanelesAsociados == FALSO");
    EXPECT_ERROR_INTERNO(radiogrp_anadeRadioConAsociado_u(plano, panel_, "r", L"", suelto, 0, 0, CIERTO, nullptr,
                                                          nullptr),
                         "radioGrupo->conPanelesAsociados == CIERTO");
    EXPECT_ERROR_INTERNO(radiogrp_anadeRadioConAsociado_u(grupo_, panel_, "r", L"", nullptr, 0, 0, CIERTO, nullptr,
                                                          nullptr),
                         "(compAsociado) != NULL");
    // The refusal works both ways: a group with companions takes no plain radio, as that would
    // leave a radio without its pair.
    EXPECT_ERROR_INTERNO(radiogrp_anadeRadio_u(grupo_, panel_, "r", L""), "radioGrupo->conPanelesAsociados == FALSO");
    EXPECT_ERROR_INTERNO(radiogrp_anadeRadioEnGrid_u(grupo_, panel_, "r", L"", 0, 0),
                         "radioGrupo->conPanelesAsociados == FALSO");
    EXPECT_EQ(radiogrp_numRadios(grupo_), 2u) << "refused adders add nothing";
    EXPECT_EQ(radiogrp_numRadios(plano), 0u);

    // The mode comes before any radio.
    Panel_t *otroPanel = panel_crea("q");
    // One plain radio is enough to fix the mode of this group. It goes into a panel of its own,
    // and destroying that panel below releases the radio.
    radiogrp_anadeRadio_u(plano, otroPanel, "r", L"");
    EXPECT_ERROR_INTERNO(radiogrp_conPanelesAsociados(plano, CIERTO),
                         "radiogrp_nousar_numRadios(radioGrupo) == 0");
    Componente_t *compOtro = panel_getComp(otroPanel);
    comp_destruye(&compOtro);
    comp_destruye(&suelto);
}

// Layout of each pair: the radio in its cell or in a panel of its own, the
// companion to its right; help text on the radio.
TEST_F(AsociadosTest, RadiosAndCompanionsArePlacedSideBySide)
{
    struct Caso {
        const char *nombre;
        UBBOOL radioEnCelda;
        bool sinHijos;
    };
    const Caso casos[] = {
        {"radio in its cell", CIERTO, false},
        {"radio in a panel of its own", FALSO, false},
        {"radio in a panel of its own, bare companion", FALSO, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(CIERTO, c.radioEnCelda, 2, c.sinHijos);
        // Two radios with their companions make four direct children. A different number stops the
        // test here, since the indices used below would no longer be valid.
        ASSERT_EQ(comp_getNumHijos(raiz_), 4u);
        for (ubulong i = 0; i < 2; i++) {
            // Children alternate between radio and companion: for i = 1 the radio's cell is child
            // 2 and its companion is child 3.
            Componente_t *celdaRadio = comp_getHijo(raiz_, 2 * i);
            EXPECT_EQ(comp_getHijo(raiz_, 2 * i + 1), asociados_[i]);
            if (c.radioEnCelda == CIERTO) {
                EXPECT_EQ(celdaRadio, radios_[i]);
            } else {
                // Here the grid cell holds an intermediate panel, and the radio is found one level
                // further down.
                EXPECT_EQ(celdaRadio->tipo, (TipoComponente_t)IT_PANEL);
                EXPECT_EQ(comp_getPadre(radios_[i]), celdaRadio);
            }
        }
        EXPECT_EQ(std::wstring(radios_[0]->ayuda), L"Ayuda");
        // The tree was never opened, so it needs no closing. The two lists must be emptied with
        // it: the next crea appends to them, and index 0 would otherwise still point to a
        // destroyed radio.
        comp_destruye(&raiz_);
        radios_.clear();
        asociados_.clear();
    }
}

// With enabling on: only the selected radio's companion is enabled, the
// selection swaps them, and enabling the surroundings (in any child order)
// leaves the other companions disabled.
TEST_F(AsociadosTest, CompanionsAreEnabledWithTheirRadio)
{
    // Three radios let the string show that exactly one companion is enabled and which one it is.
    crea(CIERTO, CIERTO, 3);
    EXPECT_EQ(activos(), "100");
    radiogrp_setEstado(grupo_, 1);
    EXPECT_EQ(activos(), "010") << "before opening";
    comp_abrir(raiz_);
    EXPECT_EQ(activos(), "010");
    // Opening may log a selection event of its own, so the log is emptied to leave just what the
    // next call causes.
    g_eventos.clear();
    radiogrp_setEstadoYCambioDatos(grupo_, 2);
    EXPECT_EQ(activos(), "001");
    EXPECT_EQ(g_eventos, std::vector<std::string>({"sel 1>2", "cambio"}));

    // Disabling the root reaches all companions. Enabling it again must not simply enable them
    // all: the result has to return to "001", as radio 2 is still selected.
    comp_setActivo(raiz_, FALSO);
    EXPECT_EQ(activos(), "000");
    comp_setActivo(raiz_, CIERTO);
    EXPECT_EQ(activos(), "001") << "a walk over the panel";
    radiogrp_setActivo(grupo_, FALSO);
    radiogrp_setActivo(grupo_, CIERTO);
    EXPECT_EQ(activos(), "001") << "the radios alone";
    // Even a direct request is overruled while radio 0 is not the selected one.
    comp_setActivo(asociados_[0], CIERTO);
    EXPECT_EQ(activos(), "001") << "the companion alone";

    // A companion destroyed first is left alone from then on.
    Componente_t *primero = asociados_[0];
    comp_cerrar(raiz_);
    comp_destruye(&primero);
    asociados_.erase(asociados_.begin());
    // Radio 0 is selected but its companion no longer exists. The two that remain belong to
    // unselected radios, hence "00".
    radiogrp_setEstado(grupo_, 0);
    comp_setActivo(raiz_, CIERTO);
    EXPECT_EQ(activos(), "00");
}

// With enabling off: a click on a companion selects its radio with the
// selection events and a data change; the companions stay enabled.
TEST_F(AsociadosTest, AClickOnACompanionSelectsItsRadio)
{
    crea(FALSO, CIERTO);
    comp_abrir(raiz_);
    g_eventos.clear();
    // The click lands on the companion, not on the radio, so the selection can change only through
    // the link between the two.
    headless_inyecta_raton(asociados_[1], 3, 1, 2, 2, 0, 0, nullptr);
    EXPECT_EQ(radiogrp_getEstado(grupo_), 1u);
    EXPECT_EQ(g_eventos, std::vector<std::string>({"sel 0>1", "cambio"}));
    EXPECT_EQ(activos(), "11");
    EXPECT_EQ(comp_estaMarcado(radios_[1]), CIERTO);

    // The same click again finds radio 1 selected and must raise neither a selection event nor a
    // data change.
    g_eventos.clear();
    headless_inyecta_raton(asociados_[1], 3, 1, 2, 2, 0, 0, nullptr);
    EXPECT_TRUE(g_eventos.empty()) << "the radio is selected already";
    // The click moved the selection alone; variable_ goes from 0 to 1 here, and the returned
    // CIERTO reports that something was written.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(variable_, 1u);
}

// Destroying a radio takes its companion's entry with it: the pairs stay in step.
TEST_F(AsociadosTest, ARadioLeavingTakesItsCompanionsEntry)
{
    crea(CIERTO, CIERTO, 3);
    // Radio 2 is selected and radio 0 then destroyed, so the remaining radios move down one place
    // and the selected index goes from 2 to 1.
    radiogrp_setEstado(grupo_, 2);
    Componente_t *radio = radios_[0];
    comp_destruye(&radio);
    EXPECT_EQ(radiogrp_getEstado(grupo_), 1u);
    // The list now starts with the companion of the former radio 1, in step with the new indices.
    // Had the group kept the old entry, index 1 would enable the wrong companion.
    asociados_.erase(asociados_.begin());
    EXPECT_EQ(activos().substr(0, 2), "01") << "the selected radio keeps its own companion";
    radiogrp_setEstado(grupo_, 0);
    EXPECT_EQ(activos().substr(0, 2), "10");
}

// Boolean groups: two radios over a short; index 1 is CIERTO.
class BoolTest : public VstTestToolkit {};

TEST_F(BoolTest, TwoRadiosOverAShort)
{
    // Static because the lambdas in the table capture nothing and can still name variables with
    // static storage. The constructors write the created radios, or the program value, through
    // these addresses.
    static Componente_t *r1, *r2;
    static short programa;
    // The flags say what a constructor offers beyond the two radios: salidas for the radios handed
    // back, ayudas for help texts, defectos for a program value to keep defaults in.
    struct Caso {
        const char *nombre;
        std::function<RadioGrupo_t *(Panel_t *, short *)> crea;
        bool salidas;
        bool ayudas;
        bool defectos;
    };
    // All rows build the same "No" and "Si" pair, so one body checks every constructor. In the
    // rows with companions the second radio goes to row 1, column 0, because column 1 is taken by
    // the companion.
    const Caso casos[] = {
        {"plain", [](Panel_t *p, short *v) { return nousar_radiogrp_creaBool("b", v, p, "No", 0, 0, p, "Si", 0, 1); },
         false, false, false},
        {"plain, wide",
         [](Panel_t *p, short *v) { return nousar_radiogrp_creaBool_u("b", v, p, L"No", 0, 0, p, L"Si", 0, 1); },
         false, false, false},
        {"with help",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolAyuda("b", v, p, "No", "Ayuda", 0, 0, p, "Si", "Ayuda", 0, 1);
         },
         false, true, false},
        {"with help, wide",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolAyuda_u("b", v, p, L"No", L"Ayuda", 0, 0, p, L"Si", L"Ayuda", 0, 1);
         },
         false, true, false},
        {"with radios",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolEx("b", v, p, "No", 0, 0, &r1, p, "Si", 0, 1, &r2);
         },
         true, false, false},
        {"with radios, wide",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolEx_u("b", v, p, L"No", 0, 0, &r1, p, L"Si", 0, 1, &r2);
         },
         true, false, false},
        {"with default",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolConValorDefectoEx("b", v, 0, &programa, p, "No", 0, 0, &r1, p, "Si", 0,
                                                              1, &r2);
         },
         true, false, true},
        {"with default, wide",
         [](Panel_t *p, short *v) {
             return radiogrp_creaBoolConValorDefectoEx_u("b", v, 0, &programa, p, L"No", 0, 0, &r1, p, L"Si", 0, 1,
                                                         &r2);
         },
         true, false, true},
        {"with companions",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolConPanelesAsociados(
                 "b", v, CIERTO, p, "No", "Ayuda", vsttest::crea_componente(IT_STTEXT, "a0"), 0, 0, CIERTO, p, "Si",
                 "Ayuda", vsttest::crea_componente(IT_STTEXT, "a1"), 1, 0, CIERTO);
         },
         false, true, false},
        {"with companions, wide",
         [](Panel_t *p, short *v) {
             return nousar_radiogrp_creaBoolConPanelesAsociados_u(
                 "b", v, FALSO, p, L"No", nullptr, vsttest::crea_componente(IT_STTEXT, "a0"), 0, 0, FALSO, p, L"Si",
                 nullptr, vsttest::crea_componente(IT_STTEXT, "a1"), 1, 0, FALSO);
         },
         false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptied on each pass, so that radios from the previous row cannot be mistaken for
        // results of this one.
        r1 = r2 = nullptr;
        programa = 1;
        // Holding 1 makes "Si" the selected radio, and the way the two radios are found below
        // depends on it.
        short variable = 1;
        Panel_t *panel = panel_creaConDisposicion("p", dispcaja_creaGrid(2, 2));
        Componente_t *raiz = panel_getComp(panel);
        RadioGrupo_t *grupo = c.crea(panel, &variable);
        ASSERT_EQ(radiogrp_numRadios(grupo), 2u);
        // The group is asked for its radios, since not all constructors hand them back. The
        // selected one is the second, and moving forward from it wraps around to the first.
        Componente_t *radios[2] = {radiogrp_radioSiguiente(grupo, radiogrp_dameRadioSeleccionado(grupo), CIERTO),
                                   radiogrp_dameRadioSeleccionado(grupo)};
        EXPECT_EQ(comp_idUnico_igual(radios[0], "b"), CIERTO) << "both radios take the group's id";
        EXPECT_EQ(comp_idUnico_igual(radios[1], "b"), CIERTO);
        EXPECT_EQ(std::wstring(comp_getTexto_u(radios[0])), L"No");
        EXPECT_EQ(std::wstring(comp_getTexto_u(radios[1])), L"Si");
        if (c.salidas) {
            EXPECT_EQ(r1, radios[0]);
            EXPECT_EQ(r2, radios[1]);
        }
        for (Componente_t *radio : radios)
            EXPECT_EQ(radio->ayuda != nullptr && std::wstring(radio->ayuda) == L"Ayuda",
                      c.ayudas);
        // The defaults travel with the first radio, so radios[0] is the one to look at.
        EXPECT_EQ(radios[0]->gestor_valores_por_defecto != nullptr, c.defectos);

        comp_abrir(raiz);
        EXPECT_EQ(comp_estaMarcado(radios[1]), CIERTO) << "a short holding 1 selects the second radio";
        EXPECT_EQ(radiogrp_getEstadoBool(grupo), CIERTO);
        EXPECT_EQ(radiogrp_getEstadoShort(grupo), 1);
        radiogrp_setEstadoBool(grupo, FALSO);
        EXPECT_EQ(radiogrp_getEstadoBool(grupo), FALSO);
        // Index 0 differs from the 1 in the variable, so acceptance writes and answers CIERTO. It
        // has to precede the keeping of defaults below, which copies the accepted 0 over the 1 in
        // programa.
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz, CIERTO), CIERTO);
        EXPECT_EQ(variable, 0);
        if (c.defectos) {
            comp_guardaValoresPorDefecto(raiz);
            EXPECT_EQ(programa, 0);
        }
        comp_cerrar(raiz);
        comp_destruye(&raiz);
    }
}

} // namespace
