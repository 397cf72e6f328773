// Button groups: constructors and adders, caption cutting, the pressed button
// through opening, clicks and program calls with their events, acceptance
// into the bound variable, default values, and the group's life with its
// buttons.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>

#include <vestrol/boton.h>
#include <vestrol/botongrp.h>
#include <vestrol/comphtml.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each call makes a new image whose width is what the caption tests depend on. The height matters
// little here, so it has a default.
Imagen_t *imagen(ubulong ancho, ubulong alto = 16)
{
    return imagen_creaPredefinida(0, ancho, alto);
}

// Turns a wide text into a comparable string and keeps null apart from empty: a missing tooltip
// gives "(none)" and an empty caption gives "". Each character is cut to one byte, which is enough
// for the plain ASCII texts used here.
std::string texto(const wchar_t *w)
{
    if (w == nullptr)
        return "(none)";
    std::string s;
    for (; *w != L'\0'; w++)
        s += (char)*w;
    return s;
}

// Takes over an id that was allocated for the caller: it copies the text and then destroys the
// original, so calls can be nested inside an EXPECT without leaking.
std::string toma(char *id)
{
    if (id == nullptr)
        return "(none)";
    std::string s(id);
    ubixstr_destruye(&id);
    return s;
}

// What the group's receivers and a button's later receiver heard.
struct Registro {
    // Holds the events in the order they were heard, whichever receiver wrote them.
    std::vector<std::string> eventos;
    // Makes i_deseleccion stop the chain, which is how the tests refuse a change of button.
    bool rechaza = false;
};

// A receiver owns its datum: it gets a block naming the record.
void *dato_de(Registro *r)
{
    // The block holds the pointer and not the record, hence sizeof(r) and &r. When a receiver
    // frees its block, the record itself stays alive in the fixture.
    return ubixspy_parametro(1, sizeof(r), &r);
}

// The reverse of dato_de: reads the pointer back out of the block.
Registro *registro(void *dato)
{
    Registro *r = nullptr;
    ubixspy_parametro_lee(dato, 0, &r, sizeof(r));
    return r;
}

// Heard before a change takes effect, so this is the only receiver that can refuse it.
void i_deseleccion(EventoItSel_t *evt, void *dato)
{
    Registro *r = registro(dato);
    ubulong o, d;
    evtitsel_getSeleccion(evt, &o, nullptr, &d, nullptr);
    // The cast to a signed type prints the "no button" index as -1 instead of a huge number. A
    // move from 1 to 2 is written "des 1>2".
    r->eventos.push_back("des " + std::to_string((long long)(ublong)o) + ">" + std::to_string(d));
    // The event is recorded first, so a refused change still leaves its "des" entry and nothing
    // after it.
    if (r->rechaza)
        evtitsel_noContinuarEncadenamiento(evt);
}

// Heard once the change has been accepted; it uses the same format, so "sel 1>2" follows "des
// 1>2".
void i_seleccion(EventoItSel_t *evt, void *dato)
{
    Registro *r = registro(dato);
    ubulong o, d;
    evtitsel_getSeleccion(evt, &o, nullptr, &d, nullptr);
    r->eventos.push_back("sel " + std::to_string((long long)(ublong)o) + ">" + std::to_string(d));
}

void i_accionGrupo(EventoAccion_t *, void *dato)
{
    registro(dato)->eventos.push_back("accion");
}

void i_accionBoton(EventoAccion_t *evt, void *dato)
{
    Componente_t *comp = evtaccion_getComponente(evt);
    // Records the id without the prefix of the component's kind, so the entry reads "boton b2" for
    // any kind of button.
    registro(dato)->eventos.push_back("boton " + toma(vestrol_dame_id_sin_prefijo(comp)));
}

// Draws the marks as text with one character for each button: three buttons with the second one
// marked give ".X.". More than one X, or none, is visible at once.
std::string marcas(const BotonGrupo_t *grupo)
{
    std::string s;
    for (ubulong i = 0; i < botongrp_num_botones(grupo); i++)
        s += comp_estaMarcado(botongrp_dame_componente_boton(grupo, i)) == CIERTO ? "X" : ".";
    return s;
}

// A panel with a group of three image buttons b0, b1, b2 bound to an
// unsigned short, the group's receivers and a later receiver on each button
// writing into `registro`.
class BotonGrpTest : public VstTestToolkit {
public:
    // Builds the panel without opening it, so each test decides when opening happens. It may be
    // called again in the same test once the previous root has been destroyed.
    void crea(unsigned short inicial, bool conValorDefecto = false)
    {
        // Must be set before the group is made, because the group takes its pressed index from the
        // variable when it is constructed.
        variable_ = inicial;
        panel_ = panel_crea("p");
        raiz_ = panel_getComp(panel_);
        // With a default, the group starts on inicial but restores to button 2, and programa_ is
        // where it keeps the program's value.
        grupo_ = conValorDefecto ? nousar_botongrp_creaConValorDefecto("g", &variable_, 2, &programa_)
                                 : nousar_botongrp_crea("g", &variable_);
        for (int i = 0; i < 3; i++) {
            std::string id = "b" + std::to_string(i);
            botongrp_anadeBoton(panel_, grupo_, id.c_str(), imagen(16), &botones_[i]);
            // The receiver is added after the button has joined the group, and the expected lists
            // accordingly have the group's "accion" before the button's own entry.
            comp_anadeReceptorAccion(botones_[i], rcpaccion_creaConDato(i_accionBoton, dato_de(&registro_)));
        }
        Componente_t *compGrupo = botongrp_getComp(grupo_);
        // Every receiver gets a block of its own from dato_de, because each one frees its datum.
        comp_anadeReceptorSeleccion(compGrupo, rcpitsel_creaConDato(i_deseleccion, i_seleccion, dato_de(&registro_)));
        comp_anadeReceptorAccion(compGrupo, rcpaccion_creaConDato(i_accionGrupo, dato_de(&registro_)));
    }

    void TearDown() override
    {
        // Tests that destroy the panel themselves leave raiz_ null, so it is not destroyed twice.
        if (raiz_ != nullptr) {
            // Also reached by panels that were never opened, as several tests only build the tree.
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        // The base goes last, after the components made by the test are gone.
        VstTestToolkit::TearDown();
    }

    // The group is bound to the addresses of these two, so they are members that outlive it and
    // not locals of crea.
    unsigned short variable_ = 0, programa_ = 0;
    Panel_t *panel_ = nullptr;
    // The only pointer used for destruction. The panel, the group and the buttons go with this
    // root, and their pointers must not be used after that until crea sets them again.
    Componente_t *raiz_ = nullptr;
    BotonGrupo_t *grupo_ = nullptr;
    Componente_t *botones_[3] = {nullptr, nullptr, nullptr};
    Registro registro_;
};

// Each row makes a group without buttons and checks what it was bound to, then destroys it through
// its own component.
TEST_F(BotonGrpTest, ConstructorsBindOneVariable)
{
    // Static, so that the lambdas in the table can name them without a capture.
    static unsigned short corto = 2, programa = 0;
    static ubulong largo = 4;
    struct Caso {
        const char *nombre;
        std::function<BotonGrupo_t *()> crea;
        // When a constructor takes no default, the initial value becomes the default too: 2 and 2,
        // or 4 and 4.
        ubulong pulsado, defecto;
        bool corto, conPrograma;
    };
    // In the last row both a program value for the short variable and a 9 are passed, but the
    // group reports 4 from the long variable, default 3 and no short program pointer.
    const Caso casos[] = {
        {"unsigned short", [] { return nousar_botongrp_crea("g", &corto); }, 2, 2, true, false},
        {"unsigned short with default", [] { return nousar_botongrp_creaConValorDefecto("g", &corto, 1, &programa); },
         2, 1, true, true},
        {"unsigned long", [] { return nousar_botongrp_crea_ulong("g", &largo); }, 4, 4, false, false},
        {"base, unsigned long wins over the short arguments",
         [] { return botongrp_creaBase("g", nullptr, &programa, 9, &largo, nullptr, 3); }, 4, 3, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        BotonGrupo_t *grupo = c.crea();
        Componente_t *comp = botongrp_getComp(grupo);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_BOTONGRUPO);
        EXPECT_EQ(botongrp_getBotonGrupo(comp), grupo);
        EXPECT_EQ(std::wstring(comp_getTexto_u(comp)), L"");
        EXPECT_EQ(comp->tabStop, FALSO);
        // A new group hangs from no panel; it gets a parent with its first button.
        EXPECT_EQ(comp->padre, nullptr);
        EXPECT_EQ(botongrp_num_botones(grupo), 0u);
        // The index is kept even though no button exists yet, so it can lie beyond the number of
        // buttons. Asking for the pressed button then gives null and not an error.
        EXPECT_EQ(botongrp_getPulsado(grupo), c.pulsado);
        EXPECT_EQ(grupo->valorDefecto, c.defecto);
        EXPECT_EQ(grupo->original_ushort != nullptr, c.corto);
        EXPECT_EQ(grupo->original_ulong != nullptr, !c.corto);
        EXPECT_EQ(grupo->valorPrograma != nullptr, c.conPrograma);
        EXPECT_EQ(botongrp_dameBotonPulsado(grupo), nullptr) << "no button yet";
        comp_destruye(&comp);
    }
    // One variable is required and two are refused: the group writes its result to a single place.
    EXPECT_ERROR_INTERNO(botongrp_creaBase("g", nullptr, nullptr, 0, nullptr, nullptr, 0),
                         "original_ushort != NULL || original_ulong != NULL");
    EXPECT_ERROR_INTERNO(botongrp_creaBase("g", &corto, nullptr, 0, &largo, nullptr, 0), "original_ushort == NULL");
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "x");
    EXPECT_ERROR_INTERNO(botongrp_getBotonGrupo(otro), "comp->tipo == IT_BOTONGRUPO");
    comp_destruye(&otro);
}

// Every adder makes an unmarked toggle of the group with its own look, in
// the panel (appended or in its cell); the first button carries the bindings.
TEST_F(BotonGrpTest, AddersMakeTogglesOfTheGroup)
{
    // Each row names one adder and the look of the button it makes. The checks after the call are
    // shared, so rows differ only in data.
    struct Caso {
        const char *nombre;
        std::function<void(Panel_t *, BotonGrupo_t *)> anade;
        TipoComponente_t tipo;
        // Both are compared through texto, so "(none)" in the tooltip means a null pointer.
        const char *caption, *tooltip;
        UBBOOL pequeno, dibujo, icono;
        ubulong posicion, borde, ancho, alto;
        ubulong fila, columna; // UB_ULONG_MAX: appended
    };
    const ubulong F = UB_ULONG_MAX;
    // An image alone or a text alone gives IT_BOTON; text with image, a flat look or a drawing
    // gives IT_BOTON_GRAFICO. The position is 2 unless the adder takes one. In the rows named
    // "cut" the text still stays whole, since an image of 100 pixels leaves ample room for "Uno".
    const Caso casos[] = {
        {"image", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBoton(p, g, "b", imagen(16), nullptr); },
         IT_BOTON, "", "(none)", FALSO, FALSO, CIERTO, 2, 0, 0, 0, F, F},
        {"image and text", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonConTexto(p, g, "b", imagen(16), "Uno", FALSO); },
         IT_BOTON_GRAFICO, "Uno", "(none)", FALSO, FALSO, CIERTO, 2, 0, 0, 0, F, F},
        {"text only, flat", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonConTexto(p, g, "b", nullptr, "Uno", CIERTO); },
         IT_BOTON_GRAFICO, "Uno", "(none)", FALSO, FALSO, FALSO, 2, 2, 0, 0, F, F},
        {"text only", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonConTexto(p, g, "b", nullptr, "Uno", FALSO); },
         IT_BOTON, "Uno", "(none)", FALSO, FALSO, FALSO, 2, 0, 0, 0, F, F},
        {"drawing", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonDibujo(p, g, "b", nullptr, 30, 20); },
         IT_BOTON_GRAFICO, "", "(none)", FALSO, CIERTO, FALSO, 2, 0, 30, 20, F, F},
        {"in a cell", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonEnGrid(p, g, 1, 2, "b", imagen(16), nullptr); },
         IT_BOTON, "", "(none)", FALSO, FALSO, CIERTO, 2, 0, 0, 0, 1, 2},
        {"in a cell, flat", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonEnGridEx(p, g, 0, 1, "b", imagen(16), CIERTO, nullptr); },
         IT_BOTON_GRAFICO, "", "(none)", FALSO, FALSO, CIERTO, 2, 2, 0, 0, 0, 1},
        {"small in a cell", [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonPequenyoEnGrid(p, g, 1, 0, "b", imagen(16), nullptr); },
         IT_BOTON, "", "(none)", CIERTO, FALSO, CIERTO, 2, 0, 0, 0, 1, 0},
        {"wide caption, cut, sized",
         [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonExAnchoAlto(p, g, "b", imagen(100), L"Uno", 5, FALSO, 0, 2, 40, 30); },
         IT_BOTON_GRAFICO, "Uno", "(none)", FALSO, FALSO, CIERTO, 5, 0, 40, 30, 0, 2},
        {"wide caption, cut",
         [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonExAnchoMaximoIcono(p, g, "b", imagen(100), L"Uno", 4, CIERTO, 1, 1); },
         IT_BOTON_GRAFICO, "Uno", "(none)", FALSO, FALSO, CIERTO, 4, 2, 0, 0, 1, 1},
        {"wide caption whole, sized",
         [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonExAnchoAlto_u(p, g, "b", imagen(8), L"Uno", L"t", 3, FALSO, 0, 0, 40, 30); },
         IT_BOTON_GRAFICO, "Uno", "t", FALSO, FALSO, CIERTO, 3, 0, 40, 30, 0, 0},
        {"wide caption whole",
         [](Panel_t *p, BotonGrupo_t *g) { botongrp_anadeBotonEx_u(p, g, "b", nullptr, L"Uno", L"t", 1, FALSO, 1, 2); },
         IT_BOTON, "Uno", "t", FALSO, FALSO, FALSO, 1, 0, 0, 0, 1, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        unsigned short variable = 0;
        // Adders that take a cell need a grid, here 2 rows of 3 columns; the others append to a
        // panel with its usual layout.
        Panel_t *panel = c.fila == F ? panel_crea("p") : panel_creaConDisposicion("p", dispcaja_creaGrid(2, 3));
        Componente_t *raiz = panel_getComp(panel);
        Panel_t *otro = panel_crea("otro");
        Componente_t *raizOtro = panel_getComp(otro);
        BotonGrupo_t *grupo = nousar_botongrp_crea("g", &variable);
        c.anade(panel, grupo);
        // The second button goes to another panel so that the test can later destroy the first
        // button alone and see what the group does.
        botongrp_anadeBoton(otro, grupo, "segundo", imagen(16), nullptr);
        ASSERT_EQ(botongrp_num_botones(grupo), 2u);
        Componente_t *comp = botongrp_dame_componente_boton(grupo, 0);
        Boton_t *boton = boton_getBoton(comp);
        EXPECT_EQ(comp->tipo, c.tipo);
        EXPECT_EQ(boton_getGrupo(boton), grupo);
        EXPECT_EQ(texto(comp_getTexto_u(comp)), c.caption);
        EXPECT_EQ(texto(comp->tooltip), c.tooltip);
        EXPECT_EQ(comp->interruptor, CIERTO);
        EXPECT_EQ(comp_estaMarcado(comp), FALSO);
        EXPECT_EQ(boton_esBotonPequeno(boton), c.pequeno);
        EXPECT_EQ(boton_es_boton_con_dibujo(boton), c.dibujo);
        EXPECT_EQ(comp->icono != nullptr, c.icono == CIERTO);
        EXPECT_EQ(boton_posicion_imagen_y_texto(boton), c.posicion);
        EXPECT_EQ(boton_dame_borde(boton), c.borde);
        // No row expects 9, so an output left unwritten would be noticed.
        ubulong ancho = 9, alto = 9;
        boton_tamanyoDefecto(boton, &ancho, &alto);
        EXPECT_EQ(ancho, c.ancho);
        EXPECT_EQ(alto, c.alto);
        EXPECT_EQ(comp_getPadre(comp), raiz);
        if (c.fila == F) {
            EXPECT_EQ(comp_getIndiceHijo(raiz, comp), 0u);
        } else {
            // Cells are numbered row by row: row 1, column 2 of this grid is child 1 * 3 + 2 = 5.
            EXPECT_EQ(comp_getIndiceHijo(raiz, comp), c.fila * 3 + c.columna);
        }
        EXPECT_EQ(botongrp_getComp(grupo)->padre, raiz) << "the group hangs from its first button's panel";
        // The group points to the panel as its parent but is not in the panel's list of children,
        // so its life does not follow that panel.
        EXPECT_FALSE(comp_esHijoDe(raiz, botongrp_getComp(grupo)));
        EXPECT_NE(comp->gestionDato, nullptr);
        EXPECT_NE(comp->gestor_valores_por_defecto, nullptr);
        Componente_t *segundo = botongrp_dame_componente_boton(grupo, 1);
        EXPECT_EQ(segundo->gestionDato, nullptr) << "only the first button carries the bindings";
        EXPECT_EQ(segundo->gestor_valores_por_defecto, nullptr);
        EXPECT_EQ(comp_getPadre(segundo), raizOtro) << "buttons of one group may stand in several panels";
        // This takes the first button with it. The group survives because "segundo" remains, and
        // hands over both its parent and its data bindings to that button.
        comp_destruye(&raiz);
        EXPECT_EQ(botongrp_getComp(grupo)->padre, raizOtro) << "the bindings moved to the remaining button";
        EXPECT_NE(segundo->gestionDato, nullptr);
        // Destroys the last button, and the group with it, so the group is not destroyed
        // separately.
        comp_destruye(&raizOtro);
    }
}

// Captions cut to the image's width (7 pixels a character, "..." 21 pixels).
TEST_F(BotonGrpTest, CaptionsAreCutToTheImageWidth)
{
    struct Caso {
        const char *nombre;
        ubulong anchoImagen;
        const wchar_t *caption;
        const char *mostrado, *tooltip;
    };
    // The results follow from the width minus 23 (the dots and 2 pixels), divided by 7. Width 51
    // leaves 28, which is 4 characters; width 70 leaves 47, which is 6; width 30 leaves 7, which
    // is 1. At 23 no character would fit, so the caption is left whole, and at 71 the 70 pixels of
    // text fit uncut.
    const Caso casos[] = {
        {"four characters fit beside the dots", 51, L"abcdefghij", "abcd...", "abcdefghij"},
        {"image wider than the caption", 71, L"abcdefghij", "abcdefghij", "(none)"},
        {"caption as wide as the image", 70, L"abcdefghij", "abcdef...", "abcdefghij"},
        {"image narrower than the dots and 2 pixels", 20, L"abcdefghij", "abcdefghij", "(none)"},
        {"image exactly the dots and 2 pixels", 23, L"abcdefghij", "abcdefghij", "(none)"},
        {"one character fits", 30, L"abcde", "a...", "abcde"},
    };
    // The wide and the 8-bit adder share one table, so both must cut at the same place.
    for (bool ancho : {true, false}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (ancho ? ", wide" : ", 8-bit"));
            unsigned short variable = 0;
            Panel_t *panel = panel_creaConDisposicion("p", dispcaja_creaGrid(1, 1));
            Componente_t *raiz = panel_getComp(panel);
            BotonGrupo_t *grupo = nousar_botongrp_crea("g", &variable);
            if (ancho) {
                botongrp_anadeBotonExAnchoMaximoIcono(panel, grupo, "b", imagen(c.anchoImagen), c.caption, 2, FALSO, 0, 0);
            } else {
                // This string is gone before the caption is read back, so the button must hold its
                // own copy.
                std::string estrecho = texto(c.caption);
                botongrp_anadeBotonConTextoAnchoMaximoIcono(panel, grupo, "b", imagen(c.anchoImagen), estrecho.c_str(),
                                                            FALSO);
            }
            Componente_t *comp = botongrp_dame_componente_boton(grupo, 0);
            EXPECT_EQ(texto(comp_getTexto_u(comp)), c.mostrado);
            // The whole caption moves to the tooltip only when something was cut off; otherwise no
            // tooltip is set.
            EXPECT_EQ(texto(comp->tooltip), c.tooltip);
            comp_destruye(&raiz);
        }
    }
    // Without an image there is no width to cut to, so the adder requires one.
    unsigned short variable = 0;
    Panel_t *panel = panel_creaConDisposicion("p", dispcaja_creaGrid(1, 1));
    Componente_t *raiz = panel_getComp(panel);
    BotonGrupo_t *grupo = nousar_botongrp_crea("g", &variable);
    EXPECT_ERROR_INTERNO(botongrp_anadeBotonExAnchoMaximoIcono(panel, grupo, "b", nullptr, L"x", 2, FALSO, 0, 0),
                         "(icono) != NULL");
    EXPECT_EQ(botongrp_num_botones(grupo), 0u) << "a refused adder makes no button";
    // With no button the group has no parent and nothing that would release it, so it is destroyed
    // through its own component.
    Componente_t *compGrupo = botongrp_getComp(grupo);
    comp_destruye(&compGrupo);
    comp_destruye(&raiz);
}

// Opening marks the pressed button and announces it; before that, program
// calls move the marks alone.
TEST_F(BotonGrpTest, OpeningMarksThePressedButton)
{
    crea(1);
    EXPECT_EQ(marcas(grupo_), "...");
    // Before opening, the pressed index and the marks follow the call at once, but no receiver
    // hears of it.
    botongrp_setPulsado(grupo_, 2);
    EXPECT_EQ(marcas(grupo_), "..X");
    botongrp_setPulsado(grupo_, 1);
    // Returns to button 1, the value the group was built with, before the panel is opened.
    EXPECT_EQ(marcas(grupo_), ".X.");
    EXPECT_TRUE(registro_.eventos.empty()) << "nothing is announced before the group opens";

    comp_abrir(raiz_);
    EXPECT_EQ(marcas(grupo_), ".X.");
    // The origin is -1 because no button was pressed from the receivers' point of view. There is
    // no "des" and no "accion" either: opening announces a state, not a click.
    EXPECT_EQ(registro_.eventos, (std::vector<std::string>{"sel -1>1"}));
    EXPECT_EQ(botongrp_dameBotonPulsado(grupo_), botones_[1]);
}

// Clicks after opening, by the user (the native click inverts the mark
// first) and by the program.
TEST_F(BotonGrpTest, ClicksMoveThePressedButton)
{
    struct Caso {
        const char *nombre;
        // Takes the fixture because the table is built before crea runs: the buttons and the group
        // must be looked up when the case is executed.
        std::function<void(BotonGrpTest *)> pulsa;
        bool rechaza;
        ubulong pulsado;
        const char *marcas;
        std::vector<std::string> eventos;
    };
    // An accepted change always gives the same four entries: "des", "sel", the group's "accion"
    // and the button's own. A refused one stops after "des" with the old button marked, and
    // pressing the button already pressed gives none, even though the native click had inverted
    // its mark.
    const Caso casos[] = {
        {"user clicks another button", [](BotonGrpTest *t) { comp_hacerClick(t->botones_[2], nullptr, CIERTO); }, false, 2,
         "..X", {"des 1>2", "sel 1>2", "accion", "boton b2"}},
        {"user clicks the pressed button", [](BotonGrpTest *t) { comp_hacerClick(t->botones_[1], nullptr, CIERTO); }, false,
         1, ".X.", {}},
        {"user click refused", [](BotonGrpTest *t) { comp_hacerClick(t->botones_[0], nullptr, CIERTO); }, true, 1, ".X.",
         {"des 1>0"}},
        {"program presses another", [](BotonGrpTest *t) { botongrp_setPulsado(t->grupo_, 0); }, false, 0, "X..",
         {"des 1>0", "sel 1>0", "accion", "boton b0"}},
        {"program presses the pressed one", [](BotonGrpTest *t) { botongrp_setPulsado(t->grupo_, 1); }, false, 1, ".X.",
         {}},
        {"program press refused", [](BotonGrpTest *t) { botongrp_setPulsado(t->grupo_, 2); }, true, 1, ".X.",
         {"des 1>2"}},
        {"simulated click", [](BotonGrpTest *t) { botongrp_setPulsadoSimulado(t->grupo_, 2); }, false, 2, "..X",
         {"des 1>2", "sel 1>2", "accion", "boton b2"}},
        {"simulated click on the pressed one", [](BotonGrpTest *t) { botongrp_setPulsadoSimulado(t->grupo_, 1); }, false,
         1, ".X.", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case builds its own panel, so it starts from button 1 whatever the previous one
        // did.
        crea(1);
        comp_abrir(raiz_);
        // Drops the "sel -1>1" entry from the opening, which is not part of the click.
        registro_.eventos.clear();
        registro_.rechaza = c.rechaza;
        c.pulsa(this);
        EXPECT_EQ(botongrp_getPulsado(grupo_), c.pulsado);
        EXPECT_EQ(marcas(grupo_), c.marcas);
        EXPECT_EQ(registro_.eventos, c.eventos);
        EXPECT_EQ(variable_, 1) << "the variable waits for acceptance";
        comp_cerrar(raiz_);
        // The pointer is passed by address, and TearDown relies on finding it null afterwards.
        comp_destruye(&raiz_);
        // Reset after the panel is gone, so neither the entries nor the refusal pass to the next
        // case.
        registro_ = Registro();
    }
}

// Acceptance writes the pressed index when it changed, into either width.
TEST_F(BotonGrpTest, AcceptanceWritesThePressedIndex)
{
    // Each row starts from one index, presses another or the same one, and compares the result of
    // the acceptance with whether the value changed.
    struct Caso {
        const char *nombre;
        bool largo;
        ubulong inicial, pulsa;
        UBBOOL cambia;
    };
    const Caso casos[] = {
        {"short, changed", false, 0, 2, CIERTO},
        {"short, unchanged", false, 1, 1, FALSO},
        {"long, changed", true, 2, 0, CIERTO},
        {"long, unchanged", true, 0, 0, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both variables get the initial value, but the group is bound to only one of them, and
        // that is the one compared.
        unsigned short corto = (unsigned short)c.inicial;
        ubulong largo = c.inicial;
        Panel_t *panel = panel_crea("p");
        Componente_t *raiz = panel_getComp(panel);
        BotonGrupo_t *grupo = c.largo ? nousar_botongrp_crea_ulong("g", &largo) : nousar_botongrp_crea("g", &corto);
        for (const char *id : {"a", "b", "c"})
            botongrp_anadeBoton(panel, grupo, id, nullptr, nullptr);
        comp_abrir(raiz);
        botongrp_setPulsado(grupo, c.pulsa);
        // The result tells whether something was written: moving from 0 to 2 gives CIERTO, and
        // pressing 1 when it was already 1 gives FALSO.
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz, FALSO), c.cambia);
        EXPECT_EQ(c.largo ? largo : (ubulong)corto, c.pulsa);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz, FALSO), FALSO) << "a second acceptance changes nothing";
        comp_cerrar(raiz);
        comp_destruye(&raiz);
    }

    // In a short variable 65535 stands for no pressed button, so the group starts with a button
    // available but none selected.
    unsigned short ninguno = UB_USHRT_MAX;
    Panel_t *panel = panel_crea("p");
    Componente_t *raiz = panel_getComp(panel);
    BotonGrupo_t *grupo = nousar_botongrp_crea("g", &ninguno);
    botongrp_anadeBoton(panel, grupo, "a", nullptr, nullptr);
    EXPECT_EQ(botongrp_dameBotonPulsado(grupo), nullptr);
    EXPECT_EQ(toma(comphtml_dame_id_boton_seleccionado(botongrp_dame_componente_boton(grupo, 0))), "(none)");
    // The index is checked before it is converted to the short type. Without a pressed button,
    // accepting the data is therefore an internal error and not a silent write.
    EXPECT_ERROR_INTERNO(comp_aceptaDatosRecursivo(raiz, FALSO), "botongrp_getPulsado(botonGrupo) < UB_USHRT_MAX");
    EXPECT_EQ(ninguno, UB_USHRT_MAX) << "65535 is never narrowed into the variable";
    comp_destruye(&raiz);
}

// Default values: keep writes the program value, compare reads it, restore
// presses the default and fires the group's action.
TEST_F(BotonGrpTest, DefaultValuesGoThroughTheFirstButton)
{
    // Starts on button 0 with default 2, so the initial, the kept and the restored index are three
    // different numbers in this test.
    crea(0, true);
    comp_abrir(raiz_);
    botongrp_setPulsado(grupo_, 1);
    // Copies the pressed index, 1, into programa_; the group's default stays 2.
    comp_guardaValoresPorDefecto(raiz_);
    EXPECT_EQ(programa_, 1);
    EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), CIERTO);
    botongrp_setPulsado(grupo_, 0);
    // The comparison is with the kept value: 0 is pressed now and 1 was kept.
    EXPECT_EQ(comp_sonValoresPorDefecto(raiz_), FALSO);
    registro_.eventos.clear();
    comp_aplicaValoresPorDefecto(raiz_);
    // Restoring goes to the default given at construction, 2, and not to the 1 kept in programa_.
    EXPECT_EQ(botongrp_getPulsado(grupo_), 2u);
    EXPECT_EQ(marcas(grupo_), "..X");
    // The first four entries are those of an ordinary change from 0 to 2. The final "accion" is
    // the group's own action fired by the restore, and it has no button entry after it.
    EXPECT_EQ(registro_.eventos, (std::vector<std::string>{"des 0>2", "sel 0>2", "accion", "boton b2", "accion"}));
    comp_cerrar(raiz_);
    comp_destruye(&raiz_);

    struct Caso {
        const char *nombre;
        bool largo;
        // The condition names a different field for each width, which shows that the check follows
        // the variable the group is bound to.
        const char *falta;
    };
    const Caso sinPrograma[] = {
        {"short", false, "(botongrp->valorPrograma) != NULL"},
        {"long", true, "(botongrp->valorPrograma_ulong) != NULL"},
    };
    for (const Caso &c : sinPrograma) {
        SCOPED_TRACE(c.nombre);
        unsigned short corto = 0;
        ubulong largo = 0;
        Panel_t *panel = panel_crea("p");
        Componente_t *raiz = panel_getComp(panel);
        BotonGrupo_t *grupo = c.largo ? nousar_botongrp_crea_ulong("g", &largo) : nousar_botongrp_crea("g", &corto);
        botongrp_anadeBoton(panel, grupo, "a", nullptr, nullptr);
        EXPECT_ERROR_INTERNO(comp_guardaValoresPorDefecto(raiz), c.falta);
        EXPECT_ERROR_INTERNO(comp_sonValoresPorDefecto(raiz), c.falta);
        // Restoring uses only the default, which these constructors take from the initial value 0,
        // so it works where keeping and comparing are refused.
        comp_aplicaValoresPorDefecto(raiz);
        EXPECT_EQ(botongrp_getPulsado(grupo), 0u) << "restoring needs no program value";
        comp_destruye(&raiz);
    }
}

// The group lives as long as one of its buttons; removing a button keeps the
// same button pressed and the bindings on the new first button.
TEST_F(BotonGrpTest, RemovingButtonsKeepsThePressedButtonAndTheBindings)
{
    struct Caso {
        const char *nombre;
        int quitado;
        ubulong pulsado;
        const char *marcas;
        const char *idPulsado;
    };
    // All rows start with b2 pressed, at index 2. Without b0 the list is b1, b2 and the index
    // moves to 1 to stay on b2; without b1 the same happens. Without b2 itself, index 1 falls on
    // b1, the last button left. The index is 1 in every row, so the id is what tells them apart.
    const Caso casos[] = {
        {"the first", 0, 1, ".X", "b2"},
        {"the pressed one", 2, 1, ".X", "b1"},
        {"between the first and the pressed one", 1, 1, ".X", "b2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        crea(2);
        // Opening is what sets the marks; the panel is closed again before its children are
        // changed.
        comp_abrir(raiz_);
        comp_cerrar(raiz_);
        // comp_quitaHijo takes the address of a pointer, so it gets a copy and the fixture's array
        // is not touched.
        Componente_t *quitado = botones_[c.quitado];
        comp_quitaHijo(raiz_, &quitado);
        ASSERT_EQ(botongrp_num_botones(grupo_), 2u);
        EXPECT_EQ(botongrp_getPulsado(grupo_), c.pulsado);
        EXPECT_EQ(marcas(grupo_), c.marcas);
        // Any remaining button can be asked for the selected id, so the first one left is used.
        EXPECT_EQ(toma(comphtml_dame_id_boton_seleccionado(botongrp_dame_componente_boton(grupo_, 0))), c.idPulsado);
        // The variable still holds 2 and the pressed index is now 1, so the acceptance has
        // something to write, even when the removed button was the one carrying the binding.
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), CIERTO) << "the binding survives the removal";
        EXPECT_EQ(variable_, c.pulsado);
        comp_destruye(&raiz_);
        registro_ = Registro();
    }

    crea(0);
    registro_.eventos.clear();
    // A receiver on the group's own component records the moment it is destroyed.
    comp_anadeReceptorComp(botongrp_getComp(grupo_),
                           rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, [](EventoComp_t *, void *dato) {
                               registro(dato)->eventos.push_back("grupo destruido");
                           }, dato_de(&registro_)));
    for (Componente_t *boton : botones_) {
        // Checked before each removal, so it also proves that the group is still there when a
        // single button remains.
        EXPECT_TRUE(registro_.eventos.empty());
        Componente_t *b = boton;
        comp_quitaHijo(raiz_, &b);
    }
    EXPECT_EQ(registro_.eventos, (std::vector<std::string>{"grupo destruido"})) << "the group goes with its last button";
}

// The panel is never opened here: the ids and the enabling work on the components alone.
TEST_F(BotonGrpTest, SelectedButtonIdsAndEnabling)
{
    crea(2);
    Componente_t *libre = boton_crea("libre", "x", nullptr);
    panel_anade(panel_, libre);
    // A button outside any group answers with its own id.
    EXPECT_EQ(toma(comphtml_dame_id_boton_seleccionado(libre)), "libre");
    // Every button of the group gives the id of the pressed one, b2, and not its own.
    for (Componente_t *boton : botones_)
        EXPECT_EQ(toma(comphtml_dame_id_boton_seleccionado(boton)), "b2");

    // Switches the group's component and all its buttons together; the free button in the same
    // panel must not be affected.
    botongrp_setActivo(grupo_, FALSO);
    EXPECT_EQ(comp_estaActivo(botongrp_getComp(grupo_)), FALSO);
    for (Componente_t *boton : botones_)
        EXPECT_EQ(comp_estaActivo(boton), FALSO);
    EXPECT_EQ(comp_estaActivo(libre), CIERTO);
    botongrp_setActivo(grupo_, CIERTO);
    for (Componente_t *boton : botones_)
        EXPECT_EQ(comp_estaActivo(boton), CIERTO);

    // With three buttons the last valid index is 2, so 3 is the first one refused, both for
    // pressing and for looking up.
    EXPECT_ERROR_INTERNO(botongrp_setPulsado(grupo_, 3), "indice < arr_NumElemsPuntero(grupo->botones)");
    EXPECT_ERROR_INTERNO(botongrp_dame_componente_boton(grupo_, 3), "indice < arr_NumElemsPuntero(grupo->botones)");
}

} // namespace
