// Push and graphic buttons: what every constructor makes, the size rule, the
// default-button and access-key flags, the complementary image, drawing
// buttons with their view, and the kind-level query reaching the native layer.
#include "toolkit/vst_test_toolkit.h"
#include "controls/boton.h"
#include "core/vestrol_foco.h"

#include <vestrol/boton.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>

#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace {

// Adds nothing to the toolkit fixture; it only gives the suite its name.
class BotonTest : public VstTestToolkit {};

// Makes a new image on each call. A button that accepts it releases it on destruction, so the
// tests destroy an image themselves only when the constructor was refused or the button does not
// take it.
Imagen_t *imagen()
{
    static const unsigned char pixels[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 9, 9, 9, 255};
    // The pixel array is static and its size is passed along: two by two pixels of 32 bits take 16
    // bytes.
    return imagen_crea_imagen_de_Bits(32, 2, 2, pixels, sizeof(pixels), nullptr, 0, 96);
}

// Actions heard by cuenta_accion (a receiver owns its datum, so the count
// lives here).
int g_acciones = 0;

// Ignores both arguments, so receivers can be made with a null datum and still be counted.
void cuenta_accion(EventoAccion_t *, void *)
{
    ++g_acciones;
}

// What a button shows of itself right after its constructor.
struct Esperado {
    // The prefix tells the kind of component the constructor chose: "Boton_" for a push button and
    // "BotonGrf_" for a graphic one.
    const char *idUnico;
    const wchar_t *texto;
    UBBOOL pequeno, conDibujo, interruptor, conIcono;
    // The minimum and the default size are separate: a constructor can set one and leave the other
    // at 0.
    ubulong anchoMinimo, altoMinimo, ancho, alto;
    // These six are compared as one list, so their order here must match the initialisers in the
    // table.
    ubulong posicion, borde, fondo, tipoImagen, visibilidad, margen;
    ublong colorFondo;
};

// Background value of a button that was given no colour. It differs from 0, which is what the
// drawing buttons report.
const ublong SIN_FONDO = -1;

// Every row builds one button and runs through the same checks, so a constructor's defaults can be
// read straight from its row. A new constructor needs only a new row.
TEST_F(BotonTest, EveryConstructorGivesItsKindSizesAndAppearance)
{
    struct Caso {
        const char *nombre;
        // The row stores a function rather than a button, so each component is made inside the
        // loop, with its own receiver, and destroyed before the next one.
        std::function<Componente_t *(ReceptorAccion_t *)> crea;
        Esperado e;
    };
    // Initialisers follow the order of Esperado: id, text, four flags, minimum size, default size,
    // then position, border, background, image type, visibility, margin and colour. The flat icon
    // button, for example, has minimum 0x0, default 16x18, position 0, border 2, then 1, 1, 1 and
    // margin 1.
    const Caso casos[] = {
        {"crea", [](ReceptorAccion_t *r) { return boton_crea("b", "Aceptar", r); },
         {"Boton_b", L"Aceptar", FALSO, FALSO, FALSO, FALSO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"crea_u", [](ReceptorAccion_t *r) { return boton_crea_u("b", L"Año", r); },
         {"Boton_b", L"Año", FALSO, FALSO, FALSO, FALSO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaEx", [](ReceptorAccion_t *r) { return boton_creaEx("b", "Ok", r, 70); },
         {"Boton_b", L"Ok", FALSO, FALSO, FALSO, FALSO, 70, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaEx_u", [](ReceptorAccion_t *r) { return boton_creaEx_u("b", L"Ok", r, 65535); },
         {"Boton_b", L"Ok", FALSO, FALSO, FALSO, FALSO, 65535, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaPequeno", [](ReceptorAccion_t *r) { return boton_creaPequeno("b", "p", r); },
         {"Boton_b", L"p", CIERTO, FALSO, FALSO, FALSO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaPequeno_u", [](ReceptorAccion_t *r) { return boton_creaPequeno_u("b", L"p", r); },
         {"Boton_b", L"p", CIERTO, FALSO, FALSO, FALSO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaInterruptor", [](ReceptorAccion_t *r) { return boton_creaInterruptor("b", "t", r); },
         {"Boton_b", L"t", FALSO, FALSO, CIERTO, FALSO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaIcono", [](ReceptorAccion_t *r) { return boton_creaIcono("b", imagen(), r); },
         {"Boton_b", L"", FALSO, FALSO, FALSO, CIERTO, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaIconoConTamanyo", [](ReceptorAccion_t *r) { return boton_creaIconoConTamanyo("b", imagen(), r, 24, 22); },
         {"Boton_b", L"", FALSO, FALSO, FALSO, CIERTO, 0, 0, 24, 22, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaIconoPlanoConTamanyo",
         [](ReceptorAccion_t *r) { return boton_creaIconoPlanoConTamanyo("b", imagen(), r, 16, 18); },
         {"BotonGrf_b", L"", FALSO, FALSO, FALSO, CIERTO, 0, 0, 16, 18, 0, 2, 1, 1, 1, 1, SIN_FONDO}},
        {"creaConImagen", [](ReceptorAccion_t *r) { return boton_creaConImagen("b", "x", imagen(), 3, r); },
         {"BotonGrf_b", L"x", FALSO, FALSO, FALSO, CIERTO, 0, 0, 0, 0, 3, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaConImagen_u", [](ReceptorAccion_t *r) { return boton_creaConImagen_u("b", L"x", imagen(), 4, r); },
         {"BotonGrf_b", L"x", FALSO, FALSO, FALSO, CIERTO, 0, 0, 0, 0, 4, 0, 0, 0, 0, 2, SIN_FONDO}},
        {"creaConAspecto with image",
         [](ReceptorAccion_t *r) { return boton_creaConAspecto("b", "x", imagen(), 1, 2, 3, 4, 5, 6, 40, 20, r); },
         {"BotonGrf_b", L"x", FALSO, FALSO, FALSO, CIERTO, 40, 20, 0, 0, 1, 2, 3, 4, 5, 6, SIN_FONDO}},
        {"creaConAspecto_u without image",
         [](ReceptorAccion_t *r) { return boton_creaConAspecto_u("b", L"x", nullptr, 7, 6, 5, 4, 3, 2, 1, 0, r); },
         {"BotonGrf_b", L"x", FALSO, FALSO, FALSO, FALSO, 1, 0, 0, 0, 7, 6, 5, 4, 3, 2, SIN_FONDO}},
        {"creaParaDibujo", [](ReceptorAccion_t *r) { return boton_creaParaDibujo("b", "d", 50, 40, r); },
         {"BotonGrf_b", L"d", FALSO, CIERTO, FALSO, FALSO, 50, 40, 50, 40, 0, 0, 0, 0, 0, 2, 0}},
        {"creaBase 8-bit",
         [](ReceptorAccion_t *r) {
             // The numbers 1 to 10 are all different, so two swapped parameters would show: 1 and
             // 2 come back as the minimum size, 3 and 4 as the default size, and 5 to 10 as
             // position, border, background, image type, visibility and margin.
             return boton_creaBase("b", "z", r, 1, 2, nullptr, CIERTO, 3, 4, CIERTO, 5, 6, 7, 8, 9, 10, CIERTO);
         },
         {"BotonGrf_b", L"z", CIERTO, CIERTO, FALSO, FALSO, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, SIN_FONDO}},
        {"creaSimple_u", [](ReceptorAccion_t *r) { return boton_creaSimple_u("b", L"s", r, 9, CIERTO, nullptr, 8, 7); },
         {"Boton_b", L"s", CIERTO, FALSO, FALSO, FALSO, 9, 0, 8, 7, 0, 0, 0, 0, 0, 2, SIN_FONDO}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The counter is global, so it has to start at zero for each row.
        g_acciones = 0;
        Componente_t *comp = caso.crea(rcpaccion_creaConDato(cuenta_accion, nullptr));
        const Esperado &e = caso.e;
        Boton_t *boton = boton_getBoton(comp);
        EXPECT_STREQ(comp_idUnico(comp), e.idUnico);
        EXPECT_STREQ(comp->texto, e.texto);
        EXPECT_EQ(boton_getComponente(boton), comp);
        EXPECT_EQ(boton_getGrupo(boton), nullptr);
        EXPECT_EQ(boton_esBotonPequeno(boton), e.pequeno);
        EXPECT_EQ(boton_es_boton_con_dibujo(boton), e.conDibujo);
        EXPECT_EQ(comp_esInterruptor(comp), e.interruptor);
        // Both sides are reduced to a bool, since the row says whether there is an icon and not
        // which one.
        EXPECT_EQ(comp_getIcono(comp) != nullptr, e.conIcono == CIERTO);
        EXPECT_EQ(comp->colorFondo, e.colorFondo);
        EXPECT_EQ(comp->tabStop, CIERTO);
        // 99 is not an expected size in any row, so an output that was never written is noticed.
        ubulong w = 99, h = 99;
        boton_tamanyoMinimo(boton, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(e.anchoMinimo, e.altoMinimo));
        boton_tamanyoDefecto(boton, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(e.ancho, e.alto));
        ubulong borde, fondo, tipoImagen, visibilidad, justificacion;
        boton_dame_aspecto(boton, &borde, &fondo, &tipoImagen, &visibilidad, &justificacion);
        // The border stands twice in the list because it is read in two ways, through
        // boton_dame_aspecto and through boton_dame_borde, and both must agree.
        EXPECT_EQ((std::vector<ubulong>{boton_posicion_imagen_y_texto(boton), borde, boton_dame_borde(boton), fondo,
                                        tipoImagen, visibilidad, boton_dame_margen(boton)}),
                  (std::vector<ubulong>{e.posicion, e.borde, e.borde, e.fondo, e.tipoImagen, e.visibilidad, e.margen}));
        // Common to every constructor until set.
        EXPECT_EQ(justificacion, 1u);
        EXPECT_EQ(boton_get_justificacion(boton), 1u);
        EXPECT_EQ(boton_dameColorTexto(boton), UB_ULONG_MAX);
        EXPECT_EQ(boton_esBotonDefecto(boton), FALSO);
        EXPECT_EQ(boton_dameIconoComplementario(boton), nullptr);
        // The receiver given is the button's.
        comp_procesaAccion(comp, 1);
        // Exactly one: a receiver attached twice by a constructor that calls another would count
        // 2.
        EXPECT_EQ(g_acciones, 1);
        // Destroying the component also releases the receiver and the image it was given, so
        // nothing else is freed here.
        comp_destruye(&comp);
    }
}

// Width and height of the default size are either both zero or both positive. With 0x10 the
// failing condition is "alto == 0", and with 10x0 it is "alto > 0".
TEST_F(BotonTest, ADefaultSizeIsGivenWholeOrNotAtAll)
{
    const struct {
        ubulong ancho, alto;
        const char *error; // nullptr: accepted
    } casos[] = {
        {0, 10, "alto == 0"}, {10, 0, "alto > 0"}, {0, 0, nullptr}, {10, 10, nullptr},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.ancho) + "x" + std::to_string(caso.alto));
        // Each case needs its own image, because an accepted one belongs to the button afterwards.
        Imagen_t *icono = imagen();
        if (caso.error != nullptr) {
            EXPECT_ERROR_INTERNO(boton_creaIconoConTamanyo("b", icono, nullptr, caso.ancho, caso.alto), caso.error);
            // The same rule is checked through a text button, so it does not depend on having an
            // icon.
            EXPECT_ERROR_INTERNO(boton_creaSimple("b", "t", nullptr, 0, FALSO, nullptr, caso.ancho, caso.alto),
                                 caso.error);
            // A refused constructor does not take the image, so it is still the caller's to
            // destroy.
            imagen_destruye(&icono);
            continue;
        }
        Componente_t *comp = boton_creaIconoConTamanyo("b", icono, nullptr, caso.ancho, caso.alto);
        ubulong w = 99, h = 99;
        // The pair 0x0 is accepted and comes back as 0x0: the query returns what was stored, not a
        // computed size.
        boton_tamanyoDefecto(boton_getBoton(comp), &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(caso.ancho, caso.alto));
        comp_destruye(&comp);
    }
}

TEST_F(BotonTest, RequiredArgumentsAndKindAreChecked)
{
    EXPECT_ERROR_INTERNO(boton_crea_u(nullptr, L"t", nullptr), "(id) != NULL");
    EXPECT_ERROR_INTERNO(boton_crea_u("b", nullptr, nullptr), "(texto) != NULL");
    // The 8-bit constructor reports a null text with the same condition as the wide one.
    EXPECT_ERROR_INTERNO(boton_crea("b", nullptr, nullptr), "(texto) != NULL");
    // A check box is a valid component of another kind, so what fails is the test on the type and
    // not one on a null pointer.
    Componente_t *otro = vsttest::crea_componente(IT_CHECK, "c");
    EXPECT_ERROR_INTERNO(boton_getBoton(otro), "comp->tipo == IT_BOTON || comp->tipo == IT_BOTON_GRAFICO");
    comp_destruye(&otro);
    Componente_t *comp = boton_crea("b", "t", nullptr);
    ubulong w;
    // Both outputs of the size query are required; a caller that needs only the width must still
    // pass a variable for the height.
    EXPECT_ERROR_INTERNO(boton_tamanyoDefecto(boton_getBoton(comp), &w, nullptr), "(alto) != NULL");
    comp_destruye(&comp);
}

// One constructor serves five kinds of toggle, and its arguments decide which: a drawing, a flat
// button or a text together with an image gives a graphic button, while text alone or an image
// alone gives a push button.
TEST_F(BotonTest, GroupTogglesFollowTheirKindOfButton)
{
    struct Caso {
        const char *nombre;
        bool conImagen;
        const char *texto;
        UBBOOL dibujo, plano;
        const char *idUnico;
        const wchar_t *textoEsperado;
        ubulong borde, anchoMinimo;
        ublong colorFondo;
    };
    // The drawing row drops its text and is the only one whose minimum width is the 30 passed in.
    // The others keep 30x20 as their default size alone, and only the flat row has border 2.
    const Caso casos[] = {
        {"drawing", true, "ignored", CIERTO, FALSO, "BotonGrf_g", L"", 0, 30, 0},
        {"text and image", true, "Uno", FALSO, FALSO, "BotonGrf_g", L"Uno", 0, 0, SIN_FONDO},
        {"image only", true, nullptr, FALSO, FALSO, "Boton_g", L"", 0, 0, SIN_FONDO},
        {"text only", false, "Dos", FALSO, FALSO, "Boton_g", L"Dos", 0, 0, SIN_FONDO},
        {"flat", false, nullptr, FALSO, CIERTO, "BotonGrf_g", L"", 2, 0, SIN_FONDO},
    };
    // The test only compares this pointer with what boton_getGrupo returns; it calls no group
    // function on it.
    BotonGrupo_t *grupo = reinterpret_cast<BotonGrupo_t *>(this);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Imagen_t *icono = caso.conImagen ? imagen() : nullptr;
        Componente_t *comp =
            boton_creaInterruptorEx("g", icono, caso.texto, grupo, nullptr, FALSO, caso.dibujo, caso.plano, 30, 20, 1);
        Boton_t *boton = boton_getBoton(comp);
        EXPECT_STREQ(comp_idUnico(comp), caso.idUnico);
        EXPECT_STREQ(comp->texto, caso.textoEsperado);
        EXPECT_EQ(boton_getGrupo(boton), grupo);
        EXPECT_EQ(boton_dame_borde(boton), caso.borde);
        EXPECT_EQ(boton_dame_margen(boton), 2u);
        EXPECT_EQ(boton_posicion_imagen_y_texto(boton), 1u);
        ubulong w, h;
        boton_tamanyoMinimo(boton, &w, &h);
        // The minimum height is read because the query requires it, but only the width is
        // compared.
        EXPECT_EQ(w, caso.anchoMinimo);
        boton_tamanyoDefecto(boton, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(ubulong{30}, ubulong{20}));
        EXPECT_EQ(comp->colorFondo, caso.colorFondo);
        EXPECT_EQ(comp_esInterruptor(comp), CIERTO);
        EXPECT_EQ(comp_estaMarcado(comp), FALSO);
        // A drawing toggle shows no image; any other shows the one given.
        EXPECT_EQ(comp_getIcono(comp) != nullptr, caso.conImagen && caso.dibujo == FALSO);
        // A drawing toggle does not take the image over, so the caller still has to destroy it. In
        // the other rows it is released with the button.
        if (caso.dibujo == CIERTO)
            imagen_destruye(&icono);
        comp_destruye(&comp);
    }
}

// The mark must be set before the panel is opened, because the setter requires a component that
// has not been created yet.
TEST_F(BotonTest, TheDefaultButtonIsMarkedOnlyBeforeItsWindowExists)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *antes = boton_crea("antes", "Aceptar", nullptr);
    Componente_t *despues = boton_crea("despues", "Cancelar", nullptr);
    panel_anade(panel, antes);
    panel_anade(panel, despues);
    // Done while the component is only a description, which is the moment the setter accepts.
    boton_setBotonDefecto(antes);
    Componente_t *raiz = panel_getComp(panel);
    comp_abrir(raiz);
    // Opening the root also created its children, so the second button is refused although nobody
    // had marked it.
    EXPECT_ERROR_INTERNO(boton_setBotonDefecto(despues), "comp->creado == FALSO");
    EXPECT_EQ(boton_esBotonDefecto(boton_getBoton(antes)), CIERTO);
    EXPECT_EQ(boton_esBotonDefecto(boton_getBoton(despues)), FALSO);
    // The window is closed before the tree is destroyed; destroying the root takes both buttons
    // with it.
    comp_cerrar(raiz);
    comp_destruye(&raiz);
}

// Access keys are given out for a whole tree at once, and the flag set beforehand decides which
// buttons take part.
TEST_F(BotonTest, OnlyFlaggedButtonsTakeAnAccessKey)
{
    Panel_t *panel = panel_crea("p");
    Componente_t *marcado = boton_crea_u("m", L"Aceptar", nullptr);
    Componente_t *libre = boton_crea_u("l", L"Cancelar", nullptr);
    panel_anade(panel, marcado);
    panel_anade(panel, libre);
    boton_setTeclaRapida(boton_getBoton(marcado));
    Componente_t *raiz = panel_getComp(panel);
    // The key shows in the text itself as an ampersand before the chosen letter, here the first:
    // "Aceptar" becomes "&Aceptar". The unflagged button keeps its text as it was.
    comp_preparaTeclasAcceso(raiz);
    EXPECT_STREQ(marcado->texto, L"&Aceptar");
    EXPECT_STREQ(libre->texto, L"Cancelar");
    comp_destruye(&raiz);
}

TEST_F(BotonTest, SettersKeepWhatTheyAreGivenAndTheComplementaryImageIsTakenOver)
{
    Componente_t *comp = boton_crea("b", "t", nullptr);
    Boton_t *boton = boton_getBoton(comp);
    Imagen_t *primera = imagen();
    Imagen_t *segunda = imagen();
    // Keeps the address for the comparison below, because the setter clears the variable it is
    // given.
    Imagen_t *guardada = segunda;
    boton_setIconoComplementario(boton, &primera);
    EXPECT_EQ(primera, nullptr) << "the caller's pointer is cleared";
    boton_setIconoComplementario(boton, &segunda); // the first is released (memory balance)
    EXPECT_EQ(segunda, nullptr);
    EXPECT_EQ(boton_dameIconoComplementario(boton), guardada);
    Imagen_t *nada = nullptr;
    // The address is valid but the image it points to is null, so this setter cannot be used to
    // remove the complementary image.
    EXPECT_ERROR_INTERNO(boton_setIconoComplementario(boton, &nada), "(*imagen) != NULL");
    boton_estableceColorTexto(boton, 0x123456);
    boton_justificaBoton(boton, 3);
    // Unlike the constructors, this setter accepts a width without a height: 5x0 is stored and
    // read back as it is.
    boton_setTamano(boton, 5, 0);
    ubulong w, h;
    boton_tamanyoDefecto(boton, &w, &h);
    EXPECT_EQ(std::make_tuple(boton_dameColorTexto(boton), boton_get_justificacion(boton), w, h),
              std::make_tuple(ubulong{0x123456}, ubulong{3}, ubulong{5}, ubulong{0}));
    // The 8-bit setter stores a wide text, and the wide setter after it replaces that text.
    boton_setToolTip(comp, "Ayuda");
    EXPECT_STREQ(comp->tooltip, L"Ayuda");
    boton_setToolTip_u(comp, L"Año");
    EXPECT_STREQ(comp->tooltip, L"Año");
    comp_destruye(&comp); // releases the second
}

// A view that records what its button asks of it.
struct Vista {
    // Calls are kept in order of arrival, so one comparison at the end covers the order, the count
    // and the values.
    std::vector<std::string> llamadas;
};

// The pointer is the view handed to boton_setFuncionPixelsMetros, which the button passes back on
// each call.
void abre(void *vista)
{
    static_cast<Vista *>(vista)->llamadas.push_back("abre");
}

void cierra(void *vista)
{
    static_cast<Vista *>(vista)->llamadas.push_back("cierra");
}

// Records the scale as a decimal number, which keeps the full width of the value visible.
void escala(void *vista, uintptr_t valor)
{
    static_cast<Vista *>(vista)->llamadas.push_back("escala " + std::to_string(valor));
}

// A drawing button calls its view through functions given at run time. Without a view the notices
// do nothing, and closing the window ends the association.
TEST_F(BotonTest, ADrawingButtonTalksToItsViewUntilTheWindowCloses)
{
    Componente_t *comp = boton_creaParaDibujo("d", "", 40, 30, nullptr);
    Boton_t *boton = boton_getBoton(comp);
    Vista vista;
    boton_setEscalaDibujo(boton, 5); // no view yet: nothing
    boton_notificaAbrirVentana(boton);
    boton_notificaCerrarVentana(boton);
    EXPECT_ERROR_INTERNO(boton_setFuncionPixelsMetros(boton, nullptr, nullptr, nullptr, escala, cierra, abre),
                         "(vistaAsociada) != NULL");
    boton_setFuncionPixelsMetros(boton, &vista, nullptr, nullptr, escala, cierra, abre);
    boton_notificaAbrirVentana(boton);
    // The largest value the type can hold shows that the scale reaches the view without being
    // narrowed.
    boton_setEscalaDibujo(boton, UINTPTR_MAX);
    // The view is told about the closing first and forgotten afterwards, which is why "cierra" is
    // recorded and the three calls that follow are not.
    boton_notificaCerrarVentana(boton);
    boton_notificaAbrirVentana(boton); // the association was dropped
    boton_setEscalaDibujo(boton, 7);
    boton_notificaCerrarVentana(boton);
    // Exactly three entries: neither the calls before the association nor those after the closing
    // reached the view.
    EXPECT_EQ(vista.llamadas, (std::vector<std::string>{"abre", "escala " + std::to_string(UINTPTR_MAX), "cierra"}));

    // A view may be associated with no functions at all; the error comes only when the button
    // needs the missing one.
    boton_setFuncionPixelsMetros(boton, &vista, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_ERROR_INTERNO(boton_notificaAbrirVentana(boton), "(boton->abreVent) != NULL");
    EXPECT_ERROR_INTERNO(boton_setEscalaDibujo(boton, 1), "(boton->funcionSetEscala) != NULL");
    comp_destruye(&comp);

    Componente_t *normal = boton_crea("n", "n", nullptr);
    // The kind is checked even when there is no view: a drawing button without one ignores the
    // call, while an ordinary button refuses it.
    EXPECT_ERROR_INTERNO(boton_setEscalaDibujo(boton_getBoton(normal), 1), "boton->es_boton_con_dibujo == CIERTO");
    comp_destruye(&normal);
}

TEST_F(BotonTest, TheKindQueryReachesTheNativeLayerWithoutAnyButton)
{
    // Clears the log so that the count of 1 below belongs to this call alone.
    headless_diario_limpia();
    EXPECT_EQ(boton_dame_imagen_fondo_boton_selector(7, CIERTO, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(headless_diario_cuenta("dame_imagen_fondo_boton_selector"), 1u);
    // The log keeps the arguments as text: CIERTO appears as 1, and the last one as the unsigned
    // 4294967295 and not as -1.
    EXPECT_STREQ(headless_diario_ultima("dame_imagen_fondo_boton_selector"), "7, 1, 4294967295");
}

} // namespace
