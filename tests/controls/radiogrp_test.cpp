// Radio groups: constructors and bound variables, the selection road with
// its events before and after opening, arrow-key order, acceptance and
// default values, radios destroyed before the group, and the headless clicks.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_radio.h>
#include <vestrol/dialogo.h>
#include <vestrol/disptabla.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtitsel.h>
#include <vestrol/comphtml.h>
#include <vestrol/panel.h>
#include <vestrol/radiogrp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Eventos = std::vector<std::string>;

// One log for all receivers, in order of arrival. The tests compare it whole, so they also check
// the order between group, radio and panel.
Eventos g_eventos;
// While set, i_deseleccion stops the chain and so refuses the change. A test must clear it right
// after the refused action, or the following ones are refused too.
bool g_rechaza = false;

// UB_ULONG_MAX stands for no radio at all and is shown as "-": opening with radio 1 selected is
// logged as "sel ->1".
std::string i_indice(ubulong indice)
{
    return indice == UB_ULONG_MAX ? std::string("-") : std::to_string(indice);
}

// The entry is written before the refusal, so a refused change still leaves a "desel" line, with
// no "sel" after it.
void i_deseleccion(EventoItSel_t *evt, void *)
{
    g_eventos.push_back("desel " + i_indice(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + ">" +
                        i_indice(evtitsel_getIndiceDestinoDeLaSeleccion(evt)));
    if (g_rechaza)
        evtitsel_noContinuarEncadenamiento(evt);
}

void i_seleccion(EventoItSel_t *evt, void *)
{
    g_eventos.push_back("sel " + i_indice(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + ">" +
                        i_indice(evtitsel_getIndiceDestinoDeLaSeleccion(evt)));
}

// The same receiver serves the group and its radios and tells them apart by component type. The
// number is the action's code: the tests expect 0 after a click and 1 after a change by program or
// arrow key.
void i_accion(EventoAccion_t *evt, void *)
{
    Componente_t *comp = evtaccion_getComponente(evt);
    std::string quien = comp->tipo == IT_RADIOGRUPO ? "grupo" : "radio";
    g_eventos.push_back(quien + " " + std::to_string(evtaccion_getCodigo(evt)));
}

void i_cambio(EventoComp_t *, void *)
{
    g_eventos.push_back("cambio");
}

// Set when the component carrying the receiver is destroyed.
bool g_destruido = false;

// Clears the flag as well as attaching the receiver, so it serves one component at a time and must
// be called before the destruction that the test wants to see.
void i_vigila(Componente_t *comp)
{
    g_destruido = false;
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DESTRUCCION,
                                                     [](EventoComp_t *, void *) { g_destruido = true; }, nullptr));
}

// A panel "p" holding a group bound to an unsigned long (or a short) with
// three radios, every receiver recording what it hears.
class RadioGrupoTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_eventos.clear();
        g_rechaza = false;
    }

    // Goes through destruye, which does nothing if the test has already taken its tree down.
    void TearDown() override
    {
        destruye();
        VstTestToolkit::TearDown();
    }

    // The caller brings the group, already bound to its variable, and this adds a panel and num
    // radios named "r0", "r1" and so on. The group's and panel's receivers are attached after the
    // last radio, so building the tree logs nothing through them. Tests that loop must call
    // destruye before calling this again, since radios_ is appended to.
    void crea(RadioGrupo_t *grupo, ubulong num = 3)
    {
        panel_ = panel_crea("p");
        raiz_ = panel_getComp(panel_);
        grupo_ = grupo;
        for (ubulong i = 0; i < num; i++) {
            Componente_t *radio = nullptr;
            std::wstring texto = L"Radio " + std::to_wstring(i);
            radiogrp_anadeRadioEx_u(grupo_, panel_, ("r" + std::to_string(i)).c_str(), texto.c_str(), &radio);
            radios_.push_back(radio);
            comp_anadeReceptorAccion(radio, rcpaccion_creaConDato(i_accion, nullptr));
        }
        radiogrp_anadeReceptorSeleccion(grupo_, rcpitsel_creaConDato(i_deseleccion, i_seleccion, nullptr));
        radiogrp_anadeReceptorAccion(grupo_, rcpaccion_creaConDato(i_accion, nullptr));
        // A data change is heard at the root, so "cambio" also shows that it climbed from the
        // group through the panel.
        comp_anadeReceptorComp(raiz_, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio, nullptr));
    }

    void abre()
    {
        comp_abrir(raiz_);
    }

    // Closes before destroying and empties radios_, so that crea can run again in the same test.
    // grupo_ is not reset and must not be used until then.
    void destruye()
    {
        if (raiz_ == nullptr)
            return;
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
        radios_.clear();
    }

    // Marks and tab stops of the radios, as "x" for the marked tab stop and
    // "." for the others; anything else shows as "?".
    std::string marcas() const
    {
        std::string s;
        for (Componente_t *radio : radios_) {
            bool marcado = comp_estaMarcado(radio) == CIERTO, tab = radio->tabStop == CIERTO;
            s += marcado && tab ? 'x' : !marcado && !tab ? '.' : '?';
        }
        return s;
    }

    Panel_t *panel_ = nullptr;
    Componente_t *raiz_ = nullptr;
    RadioGrupo_t *grupo_ = nullptr;
    std::vector<Componente_t *> radios_;
};

// Every constructor starts from the caller's variable; the data travel with
// the first radio, defaults only when a program value is given.
TEST_F(RadioGrupoTest, ConstructorsBindTheCallersVariable)
{
    // Static so that the lambdas of the table can name them without capturing anything. Each
    // lambda sets its variable just before creating the group, because the constructor reads the
    // initial selection from it.
    static ubulong largo, largoPrograma;
    static short corto, cortoPrograma;
    struct Caso {
        const char *nombre;
        std::function<RadioGrupo_t *()> crea;
        ubulong seleccionado;
        ubulong defecto;
        bool conDefectos;
    };
    // The third row gives a default but no program value: valorDefecto is still stored as 1, yet
    // no defaults manager is expected on the first radio.
    const Caso casos[] = {
        {"unsigned long", [] { largo = 2; return nousar_radiogrp_crea("g", &largo); }, 2, 0, false},
        {"unsigned long with default",
         [] { largo = 1; return nousar_radiogrp_creaConValorDefecto("g", &largo, 2, &largoPrograma); }, 1, 2, true},
        {"unsigned long, default without program value",
         [] { largo = 0; return nousar_radiogrp_creaConValorDefecto("g", &largo, 1, nullptr); }, 0, 1, false},
        {"short", [] { corto = 1; return nousar_radiogrp_creaShort("g", &corto); }, 1, 0, false},
        {"short with default",
         [] { corto = 0; return nousar_radiogrp_creaShortConValorDefecto("g", &corto, 2, &cortoPrograma); }, 0, 2,
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RadioGrupo_t *grupo = c.crea();
        Componente_t *compGrupo = radiogrp_getComp(grupo);
        EXPECT_EQ(compGrupo->tipo, (TipoComponente_t)IT_RADIOGRUPO);
        EXPECT_EQ(radiogrp_getRadioGrupo(compGrupo), grupo);
        EXPECT_EQ(compGrupo->tabStop, FALSO);
        // A new group hangs from nothing; it gets a parent when its first radio is placed in a
        // panel, as checked after crea.
        EXPECT_EQ(comp_getPadre(compGrupo), nullptr);
        EXPECT_EQ(radiogrp_getEstado(grupo), c.seleccionado);
        EXPECT_EQ(grupo->valorDefecto, c.defecto);
        crea(grupo);
        EXPECT_EQ(comp_getPadre(compGrupo), raiz_) << "the group climbs from its first radio's panel";
        EXPECT_EQ(comp_getNumHijos(raiz_), 3u) << "the group is no child of the panel";
        for (ubulong i = 0; i < 3; i++) {
            Radio_t *radio = radio_getRadio(radios_[i]);
            EXPECT_EQ(radio_getGrupo(radio), grupo);
            EXPECT_EQ(radio_getComponente(radio), radios_[i]);
            EXPECT_EQ(radio_esPrimerRadioDeUnGrupo(radio), i == 0 ? CIERTO : FALSO);
            // Only one radio may carry the group's data, or a walk over the panel would accept the
            // same variable three times.
            EXPECT_EQ(radios_[i]->gestionDato != nullptr, i == 0);
            EXPECT_EQ(radios_[i]->gestor_valores_por_defecto != nullptr, i == 0 && c.conDefectos);
            EXPECT_EQ(comp_esInterruptor(radios_[i]), CIERTO);
        }
        // Puts the "x" at the selected index: 2 turns "..." into "..x".
        EXPECT_EQ(marcas(), std::string("...").replace(c.seleccionado, 1, "x"));
        EXPECT_EQ(radiogrp_dameRadioSeleccionado(grupo), radios_[c.seleccionado]);
        // Needed on each pass, as the next crea appends its radios to the same list.
        destruye();
    }
}

TEST_F(RadioGrupoTest, PreconditionsAreInternalErrors)
{
    ubulong largo = 0;
    short corto = 0, negativo = -1;
    crea(nousar_radiogrp_crea("g", &largo));
    ubulong otro = 0;
    RadioGrupo_t *otroGrupo = nousar_radiogrp_crea("o", &otro);
    // A radio of the other group that is placed in no panel. It serves as the foreign radio below
    // and is the only member of its group, which the end of the test relies on.
    Componente_t *ajeno = radiogrp_creaRadio_u("x", L"", otroGrupo);
    i_vigila(radiogrp_getComp(otroGrupo));
    ArrCadena *tres = arr_CreaCadena(0);
    for (const char *texto : {"a", "b", "c"})
        arr_AppendCadena(tres, texto);
    // With three texts the valid indices are 0 to 2, so 3 is the first one out of range.
    ubulong fuera = 3;

    // The three calls cover the rule on variables: there must be one result, of one type only, and
    // a short program value cannot accompany an unsigned long result.
    EXPECT_ERROR_INTERNO(radiogrp_creaBase("g", nullptr, nullptr, nullptr, nullptr, 0),
                         "resultado != NULL || resultadoshort != NULL");
    EXPECT_ERROR_INTERNO(radiogrp_creaBase("g", &largo, nullptr, &corto, nullptr, 0),
                         "resultado == NULL || resultadoshort == NULL");
    EXPECT_ERROR_INTERNO(radiogrp_creaBase("g", &largo, nullptr, nullptr, &corto, 0),
                         "resultadoshort_programa == NULL");
    EXPECT_ERROR_INTERNO(nousar_radiogrp_creaShort("g", &negativo), "*resultadoshort >= 0");
    EXPECT_ERROR_INTERNO(nousar_radiogrp_creaShortConValorDefecto("g", &corto, -1, &corto), "valorDefecto >= 0");
    EXPECT_ERROR_INTERNO(nousar_radiogrp_crea("g", nullptr), "(resultado) != NULL");
    EXPECT_ERROR_INTERNO(radiogrp_setEstado(grupo_, 3), "indice < radiogrp_nousar_numRadios(grupo)");
    EXPECT_ERROR_INTERNO(radiogrp_setEstadoShort(grupo_, -1), "indice >= 0");
    // The Boolean view needs exactly two radios, and this group has three.
    EXPECT_ERROR_INTERNO(radiogrp_setEstadoBool(grupo_, CIERTO), "radiogrp_nousar_numRadios(grupo) == 2");
    EXPECT_ERROR_INTERNO(radiogrp_getEstadoBool(grupo_), "radiogrp_nousar_numRadios(radioGrupo) == 2");
    EXPECT_ERROR_INTERNO(radiogrp_radioSiguiente(grupo_, ajeno, CIERTO), "ind_radio != UB_ULONG_MAX");
    // Two different refusals: the first radio belongs to another group, the second is already
    // registered in this one.
    EXPECT_ERROR_INTERNO(radiogrp_registraRadio(grupo_, panel_, ajeno), "registro->grupo == grupo");
    EXPECT_ERROR_INTERNO(radiogrp_registraRadio(grupo_, panel_, radios_[1]),
                         "radiogrp_nousar_indiceRadio(grupo, radio) == UB_ULONG_MAX");
    EXPECT_ERROR_INTERNO(radio_getRadio(raiz_), "comp->tipo == IT_RADIO");
    EXPECT_ERROR_INTERNO(radiogrp_getRadioGrupo(radios_[0]), "comp->tipo == IT_RADIOGRUPO");
    EXPECT_ERROR_INTERNO(radiogrp_creaArray(panel_, "a", tres, &fuera), "*resultado < numRadioBotones");
    EXPECT_ERROR_INTERNO(radiogrp_creaArray(panel_, "a", nullptr, &largo), "(cadenas) != NULL");
    // The panel still has its three radios, so the bad index was refused before any radio of the
    // array was added.
    EXPECT_EQ(comp_getNumHijos(raiz_), 3u) << "a refused array adds nothing";
    EXPECT_EQ(radiogrp_getEstado(grupo_), 0u) << "a refused index changes nothing";

    // setEstado accepts no index out of range, so the state without a selection is forced through
    // the field. It is put back afterwards so that the group is consistent again when the tree is
    // destroyed.
    grupo_->radioBoton_seleccionado = UB_ULONG_MAX;
    EXPECT_ERROR_INTERNO(radiogrp_getEstado(grupo_), "radioGrupo->radioBoton_seleccionado != UB_ULONG_MAX");
    grupo_->radioBoton_seleccionado = 0;

    arr_DestruyeCadena(&tres);
    // The radio has no panel to destroy it, so the test does. It was the last one of its group,
    // whose destruction sets the flag armed by i_vigila above.
    comp_destruye(&ajeno);
    EXPECT_TRUE(g_destruido) << "a lone radio's group dies with it";
}

// The arrow keys' order: forward and backward, wrapping at both ends.
TEST_F(RadioGrupoTest, NextRadioWrapsAround)
{
    ubulong largo = 1;
    crea(nousar_radiogrp_crea("g", &largo));
    // Each row starts from the radio passed in, not from the selected one, which stays at index 1
    // throughout. The wraps are 2 forward to 0 and 0 backward to 2.
    const struct {
        ubulong desde;
        UBBOOL adelante;
        ubulong esperado;
    } casos[] = {
        {1, CIERTO, 2}, {2, CIERTO, 0}, {0, FALSO, 2}, {1, FALSO, 0}, {2, FALSO, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.desde) + (c.adelante == CIERTO ? " forward" : " backward"));
        EXPECT_EQ(radiogrp_radioSiguiente(grupo_, radios_[c.desde], c.adelante), radios_[c.esperado]);
    }
}

// The events a user and the program see, step by step, from creation
// through opening: a refused deselection is no change at all.
TEST_F(RadioGrupoTest, SelectionEventsBeforeAndAfterOpening)
{
    ubulong largo = 0;
    crea(nousar_radiogrp_crea("g", &largo));
    // The lambdas capture by reference, so they act on the fixture and the group as they are when
    // the step runs, not when the table is built.
    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        Eventos eventos;
        const char *marcas;
    };
    // Each step starts from the selection left by the one before, so rows cannot be moved or
    // removed alone. A change by program logs deselection, selection, group action, the data
    // change if asked for, and then the radio's action. A click puts the radio's action before the
    // data change instead, and an arrow key follows the order of the program.
    const Paso pasos[] = {
        {"by program before opening: marks only", [&] { radiogrp_setEstado(grupo_, 1); }, {}, ".x."},
        {"opening announces the selection", [&] { abre(); }, {"sel ->1"}, ".x."},
        {"by program after opening",
         [&] { radiogrp_setEstado(grupo_, 2); },
         {"desel 1>2", "sel 1>2", "grupo 1", "radio 1"},
         "..x"},
        {"by program with data change",
         [&] { radiogrp_setEstadoYCambioDatos(grupo_, 0); },
         {"desel 2>0", "sel 2>0", "grupo 1", "cambio", "radio 1"},
         "x.."},
        {"the same radio again", [&] { radiogrp_setEstado(grupo_, 0); }, {}, "x.."},
        {"a click on the selected radio", [&] { headless_radio_pulsa(radios_[0]); }, {}, "x.."},
        {"the user's click",
         [&] { headless_radio_pulsa(radios_[1]); },
         {"desel 0>1", "sel 0>1", "grupo 0", "radio 0", "cambio"},
         ".x."},
        {"a refused deselection",
         [&] {
             // Switched on around this single click. The marks must stay on radio 1, and neither
             // an action nor a data change may follow the "desel" entry.
             g_rechaza = true;
             headless_radio_pulsa(radios_[2]);
             g_rechaza = false;
         },
         {"desel 1>2"},
         ".x."},
        {"a refused program selection",
         [&] {
             // Selection by program asks the same receivers and is refused like the user's click,
             // even when it was to report a data change.
             g_rechaza = true;
             radiogrp_setEstadoYCambioDatos(grupo_, 0);
             g_rechaza = false;
         },
         {"desel 1>0"},
         ".x."},
        {"an arrow key", [&] { vestrol_gestiona_teclas_flecha(radios_[1], FALSO); },
         {"desel 1>0", "sel 1>0", "grupo 1", "cambio", "radio 1"},
         "x.."},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        g_eventos.clear();
        p.accion();
        EXPECT_EQ(g_eventos, p.eventos);
        EXPECT_EQ(marcas(), p.marcas);
    }
    EXPECT_EQ(largo, 0u) << "nothing is written before acceptance";
}

// The tab stop follows the selection also when the marks move without a
// window (after the tree was closed).
TEST_F(RadioGrupoTest, TheTabStopFollowsTheSelectionWithoutWindows)
{
    ubulong largo = 2;
    crea(nousar_radiogrp_crea("g", &largo));
    abre();
    // Closing removes the windows but keeps the components, so the radios can still be read and
    // marked.
    comp_cerrar(raiz_);
    g_eventos.clear();
    // The move from 2 to 0 has to update both marks and tab stops in the records, and without
    // windows it raises no events.
    radiogrp_setEstado(grupo_, 0);
    EXPECT_EQ(marcas(), "x..");
    EXPECT_TRUE(g_eventos.empty());
}

// radiogrp_creaArray: one radio per text with ids "_0", "_1", "_2", the
// bound index selected.
TEST_F(RadioGrupoTest, ArrayOfTexts)
{
    // The 8-bit and wide constructors must give the same radios, so both passes share the checks
    // below.
    for (bool ancho : {false, true}) {
        SCOPED_TRACE(ancho ? "wide" : "8-bit");
        Panel_t *panel = panel_crea("p");
        ubulong largo = 1;
        RadioGrupo_t *grupo;
        if (ancho) {
            ArrCadenaU *textos = arr_CreaCadenaU(0);
            for (const wchar_t *t : {L"Uno", L"Dos", L"Tres"})
                arr_AppendCadenaU(textos, t);
            grupo = radiogrp_creaArray_u(panel, "g", textos, &largo);
            // The list is destroyed before the radios' texts are read, so the radios cannot depend
            // on its strings. The 8-bit branch does the same.
            arr_DestruyeCadenaU(&textos);
        } else {
            ArrCadena *textos = arr_CreaCadena(0);
            for (const char *t : {"Uno", "Dos", "Tres"})
                arr_AppendCadena(textos, t);
            grupo = radiogrp_creaArray(panel, "g", textos, &largo);
            arr_DestruyeCadena(&textos);
        }
        Componente_t *raiz = panel_getComp(panel);
        ASSERT_EQ(radiogrp_numRadios(grupo), 3u);
        // The identifiers come from the position alone; the "g" passed to the constructor does not
        // appear in them.
        const struct {
            const char *id;
            const wchar_t *texto;
        } esperados[] = {{"_0", L"Uno"}, {"_1", L"Dos"}, {"_2", L"Tres"}};
        for (ubulong i = 0; i < 3; i++) {
            Componente_t *radio = comp_getHijo(raiz, i);
            EXPECT_EQ(comp_idUnico_igual(radio, esperados[i].id), CIERTO) << comp_idUnico(radio);
            EXPECT_EQ(std::wstring(comp_getTexto_u(radio)), esperados[i].texto);
            EXPECT_EQ(comp_estaMarcado(radio), i == 1 ? CIERTO : FALSO);
        }
        EXPECT_EQ(radiogrp_getEstado(grupo), 1u);
        // The group was given no panel separately; it takes as parent the panel that received its
        // radios.
        EXPECT_EQ(radiogrp_getComp(grupo)->padre, raiz);
        comp_destruye(&raiz);
    }
}

// Acceptance writes the index into the caller's variable only when it
// differs; keep and compare go through the program value; restore selects
// the default by program.
TEST_F(RadioGrupoTest, AcceptanceAndDefaults)
{
    struct Caso {
        const char *nombre;
        bool corto;
    };
    for (const Caso &c : {Caso{"unsigned long", false}, Caso{"short", true}}) {
        SCOPED_TRACE(c.nombre);
        // Both pairs exist on each pass but only one is bound to the group. All start at 1 while
        // the default is 2, so the program value and the default cannot be confused.
        ubulong largo = 1, largoPrograma = 1;
        short corto = 1, cortoPrograma = 1;
        crea(c.corto ? nousar_radiogrp_creaShortConValorDefecto("g", &corto, 2, &cortoPrograma)
                     : nousar_radiogrp_creaConValorDefecto("g", &largo, 2, &largoPrograma));
        // These read whichever pair is in use, at the moment of the call, so the checks below are
        // written once for both types.
        auto variable = [&] { return c.corto ? (ubulong)corto : largo; };
        auto programa = [&] { return c.corto ? (ubulong)cortoPrograma : largoPrograma; };
        abre();
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO) << "unchanged";
        // The comparison is between variable and program value, both 1. The default of 2 plays no
        // part in it.
        EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), CIERTO) << "the program value equals the variable";

        // Moves the selection to 0 while the variable keeps its 1 until acceptance. The second
        // acceptance finds them equal and answers FALSO.
        radiogrp_setEstado(grupo_, 0);
        EXPECT_EQ(variable(), 1u);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
        EXPECT_EQ(variable(), 0u);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
        // The variable is now 0 and the program value still 1, so they differ until the new value
        // is kept.
        EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), FALSO);
        comp_guardaValoresPorDefecto(raiz_);
        EXPECT_EQ(programa(), 0u);
        EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), CIERTO);

        g_eventos.clear();
        // Restoring goes through the ordinary selection by program, hence the actions with code 1
        // and no "cambio". It uses the default 2, not the 0 just kept in the program value.
        comp_aplicaValoresPorDefecto(raiz_);
        EXPECT_EQ(radiogrp_getEstado(grupo_), 2u);
        EXPECT_EQ(marcas(), "..x");
        EXPECT_EQ(g_eventos, Eventos({"desel 0>2", "sel 0>2", "grupo 1", "radio 1"}));
        // Done inside the loop, while the variables to which the group is bound are still alive.
        destruye();
    }
}

// The group's data do not depend on its first radio: destroying radios
// hands the registration on, keeps the selection on the same radio (or the
// one in its place), and the group dies with the last one.
TEST_F(RadioGrupoTest, RadiosDestroyedBeforeTheGroup)
{
    struct Caso {
        const char *nombre;
        ubulong seleccionado;
        ubulong destruido;
        ubulong esperado;   // index after the destruction
        const char *marcas; // of the two radios left
    };
    // A radio destroyed before the selected one moves the index down, 2 to 1. If the selected one
    // goes, the radio that takes its place is selected; the last has none after it, so the index
    // falls from 2 to 1.
    const Caso casos[] = {
        {"the first, selection after it", 2, 0, 1, ".x"},
        {"the first, selected", 0, 0, 0, "x."},
        {"the middle one, selected", 1, 1, 1, ".x"},
        {"the last, selected", 2, 2, 1, ".x"},
        {"after the selection", 0, 2, 0, "x."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ubulong largo = c.seleccionado;
        crea(nousar_radiogrp_crea("g", &largo));
        // The pointer is copied and its entry erased first, so that radios_ matches the two radios
        // left when marcas reads them.
        Componente_t *radio = radios_[c.destruido];
        radios_.erase(radios_.begin() + c.destruido);
        comp_destruye(&radio);
        EXPECT_EQ(radiogrp_getEstado(grupo_), c.esperado);
        EXPECT_EQ(marcas(), c.marcas);
        // Whichever radio went, the one now at the front must count as first, since the group's
        // data travel with it.
        EXPECT_EQ(radio_esPrimerRadioDeUnGrupo(radio_getRadio(radios_[0])), CIERTO);
        abre();
        // Chooses the other of the two radios left. In all rows that index differs from the value
        // still in largo, so acceptance has something to write and must answer CIERTO.
        radiogrp_setEstado(grupo_, c.esperado == 0 ? 1 : 0);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO) << "acceptance still reaches the group";
        EXPECT_EQ(largo, c.esperado == 0 ? 1u : 0u);
        // The watch is set just before the tree goes, so the flag proves that the group was still
        // alive until then.
        i_vigila(radiogrp_getComp(grupo_));
        destruye();
        EXPECT_TRUE(g_destruido);
    }
}

// The group's enabling reaches every radio; the width limit reaches the
// radios already added and those added later.
TEST_F(RadioGrupoTest, EnablingAndWidth)
{
    ubulong largo = 0;
    // Two radios only, so that the third can be added after the width limit is set and show that
    // the group remembers it.
    crea(nousar_radiogrp_crea("g", &largo), 2);
    radiogrp_estableceAnchoMaximoRadioBotones(grupo_, 12);
    Componente_t *tercero = nullptr;
    radiogrp_anadeRadioEx_u(grupo_, panel_, "r2", L"Radio 2", &tercero);
    radios_.push_back(tercero);
    for (Componente_t *radio : radios_)
        EXPECT_EQ(radio_anchoMaximoCaracteres(radio_getRadio(radio)), 12u);
    // Disabling comes first, so that the second pass has something to undo.
    for (UBBOOL activo : {FALSO, CIERTO}) {
        radiogrp_setActivo(grupo_, activo);
        EXPECT_EQ(comp_estaActivo(radiogrp_getComp(grupo_)), activo);
        for (Componente_t *radio : radios_)
            EXPECT_EQ(comp_estaActivo(radio), activo);
    }
}

// The native layer reads each radio's record when its window is built, and
// the component core's identifier questions are answered.
TEST_F(RadioGrupoTest, TheNativeLayerReadsTheRecord)
{
    ubulong largo = 1;
    crea(nousar_radiogrp_crea("g", &largo));
    radiogrp_estableceAnchoMaximoRadioBotones(grupo_, 4);
    Radio_t *primero = radio_getRadio(radios_[0]);
    // The question has a side effect: it remembers the state it compared, so the first call
    // answers CIERTO and the second FALSO. The order of these lines is part of the test.
    EXPECT_EQ(radio_hayCambios(primero), CIERTO) << "nothing remembered yet";
    EXPECT_EQ(radio_hayCambios(primero), FALSO);
    comp_cambia_texto(radios_[0], L"Otro");
    EXPECT_EQ(radio_hayCambios(primero), CIERTO);
    // Emptied just before opening, so the three "radio" entries counted below come from building
    // the three windows.
    headless_diario_limpia();
    abre();
    EXPECT_EQ(headless_diario_cuenta("radio"), 3u);
    // The last two numbers are the width and height, the same 49 and 16 that
    // radio_getDimensionCalculada gives below for another radio.
    EXPECT_STREQ(headless_diario_ultima("radio"), "0, 0, 49, 16");
    ubulong ancho = 0, alto = 0;
    radio_getDimensionCalculada(radio_getRadio(radios_[1]), &ancho, &alto);
    EXPECT_EQ(ancho, 49u);
    EXPECT_EQ(alto, 16u);
    EXPECT_EQ(radio_get_marcado(radio_getRadio(radios_[1])), CIERTO);

    // Both questions are put to radio 2, which is not selected, so the answers must come through
    // its group: the group's own identifier and that of radio 1.
    char *idGrupo = comphtml_dame_id_radio_grupo(radios_[2]);
    char *idSeleccionado = comphtml_dame_id_radio_seleccionado(radios_[2]);
    char *esperado = comphtml_dame_id_sin_prefijo(radios_[1], nullptr);
    char *esperadoGrupo = comphtml_dame_id_sin_prefijo(radiogrp_getComp(grupo_), nullptr);
    EXPECT_STREQ(idGrupo, esperadoGrupo);
    EXPECT_STREQ(idSeleccionado, esperado);
    // The identifiers are strings handed to the caller, which has to release them; the two
    // expected ones need it as well.
    for (char *texto : {idGrupo, idSeleccionado, esperado, esperadoGrupo})
        ubixstr_destruye(&texto);
}

// A modal OK/Cancel dialog: the user's click on a radio, queued for the
// dialog's loop, reaches the caller's variable only when the dialog is accepted.
TEST_F(RadioGrupoTest, AModalDialogAcceptsTheClickedRadio)
{
    for (bool aceptar : {true, false}) {
        SCOPED_TRACE(aceptar ? "accepted" : "cancelled");
        ubulong largo = 0;
        Panel_t *panel = panel_crea("host");
        RadioGrupo_t *grupo = nousar_radiogrp_crea("g", &largo);
        Componente_t *radios[3] = {nullptr, nullptr, nullptr};
        for (int i = 0; i < 3; i++)
            radiogrp_anadeRadioEx_u(grupo, panel, ("r" + std::to_string(i)).c_str(), L"Radio", &radios[i]);
        Dialogo_t *dialogo = dlgokcan_crea("d", nullptr, "Radios", panel, CIERTO, FALSO);
        // Queued before the dialog is shown, because the call that shows it does not return until
        // the dialog is finished. The click must go in ahead of the function that ends the dialog,
        // or it would come too late.
        headless_radio_encola_pulsa(radios[2]);
        // The lambdas capture nothing, so the answer cannot be passed in from aceptar and each
        // branch needs its own.
        if (aceptar)
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, CIERTO); }, nullptr);
        else
            headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { dlgokcan_finalizar(d, FALSO); }, nullptr);
        EXPECT_EQ(dlgokcan_mostrarAceptado(dialogo), aceptar ? CIERTO : FALSO);
        // The click selected radio 2 in both passes; cancelling leaves the variable at 0.
        EXPECT_EQ(largo, aceptar ? 2u : 0u);
        // An action left in the queue would run in the next pass's dialog.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        dialogo_destruye(&dialogo);
    }
}

// Radios in the cells and blocks of a table layout.
TEST_F(RadioGrupoTest, RadiosInTableCellsAndBlocks)
{
    ubulong largo = 2;
    // Built by hand because crea always uses a plain panel. The fixture's members are still filled
    // in, so that marcas and the final clean-up work as usual.
    panel_ = panel_creaConDisposicion("p", disptabla_crea());
    raiz_ = panel_getComp(panel_);
    grupo_ = nousar_radiogrp_crea("g", &largo);
    // The end row and column are inclusive: a cell has equal start and end, and the third place
    // covers columns 0 and 1 of row 1.
    const struct {
        ubulong fila, columna, filaFin, columnaFin;
    } lugares[] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}};
    for (const auto &l : lugares) {
        Componente_t *radio = nullptr;
        radiogrp_anadeRadioEnBloqueEx_u(grupo_, panel_, "r", L"Radio", l.fila, l.columna, l.filaFin, l.columnaFin,
                                        &radio);
        // The minimum size keeps rows and columns from collapsing, so the positions compared below
        // can differ.
        comp_setDimMinimaExigida(radio, 40, 10);
        radios_.push_back(radio);
    }
    // The layout is closed after the last radio has been placed and before the tree is opened.
    disptabla_cierra_disposicion(panel_);
    abre();
    // Positions are read only after the root has been given its size, because they follow from
    // laying out the table in it.
    comp_setLimites(raiz_, 0, 0, 200, 100, CIERTO);
    ublong x[3], y[3];
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(comp_getPadre(radios_[i]), raiz_);
        comp_getPosicion(radios_[i], &x[i], &y[i]);
    }
    EXPECT_EQ(y[0], y[1]);
    EXPECT_LT(x[0], x[1]);
    EXPECT_EQ(x[2], x[0]) << "the block starts in the first column";
    EXPECT_GT(y[2], y[0]);
    EXPECT_EQ(marcas(), "..x");
}

// Radios spread over two panels: when the panel of the first radio goes, data
// changes still climb from the group through the radio that took over.
TEST_F(RadioGrupoTest, TheFirstRadiosPanelDestroyedFirst)
{
    ubulong largo = 0;
    panel_ = panel_crea("p");
    raiz_ = panel_getComp(panel_);
    Panel_t *a = panel_crea("a");
    Panel_t *b = panel_crea("b");
    panel_anadePanel(panel_, a);
    panel_anadePanel(panel_, b);
    grupo_ = nousar_radiogrp_crea("g", &largo);
    // This radio is not kept in radios_, as it goes with its panel below. The list therefore
    // starts with "r1".
    radiogrp_anadeRadio_u(grupo_, a, "r0", L"");
    for (const char *id : {"r1", "r2"}) {
        Componente_t *radio = nullptr;
        radiogrp_anadeRadioEx_u(grupo_, b, id, L"", &radio);
        radios_.push_back(radio);
    }
    comp_anadeReceptorComp(raiz_, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio, nullptr));
    Componente_t *compA = panel_getComp(a);
    comp_destruye(&compA);
    // The group hung from panel "a" through its first radio. With "r0" gone, "r1" is the first and
    // the parent becomes "b"; a link to the old panel would point to a destroyed component.
    EXPECT_EQ(comp_getPadre(radiogrp_getComp(grupo_)), panel_getComp(b));
    abre();
    g_eventos.clear();
    // After the destruction index 0 is "r1", selected in place of "r0", and index 1 is "r2". The
    // root's receiver is the only one attached here, so "cambio" is the whole log.
    radiogrp_setEstadoYCambioDatos(grupo_, 1);
    EXPECT_EQ(g_eventos, Eventos({"cambio"}));
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(largo, 1u);
}

// A group destroyed by hand before its radios leaves them no way to reach
// the released record: using it through them is an internal error.
TEST_F(RadioGrupoTest, AGroupDestroyedBeforeItsRadios)
{
    ubulong largo = 1;
    crea(nousar_radiogrp_crea("g", &largo));
    Componente_t *compGrupo = radiogrp_getComp(grupo_);
    // The radios stay in the panel. From here on grupo_ points to a released record and must not
    // be used.
    comp_destruye(&compGrupo);
    EXPECT_ERROR_INTERNO(radio_getGrupo(radio_getRadio(radios_[0])), "(radio->grupo) != NULL");
    // The walk over the panel still meets the radios, but with the group gone there is nothing to
    // accept, so it answers FALSO and the variable keeps its 1.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
    EXPECT_EQ(largo, 1u);
}

} // namespace
