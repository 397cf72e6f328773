// The message line: the stack of lines, the zones and their shortening,
// messages while a task runs, and nested progress displays.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcapa.h>
#include <vestrol/imagen.h>
#include <vestrol/linmsg.h>
#include <vestrol/panel.h>
#include <vestrol/pnfondo.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>
#include <headless/headless_inyecta.h>

#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// comp_getDimMinima yields both sides at once. The separator test needs just the width, which it
// compares with one pixel.
ubulong vsttest_dim_minima_ancho(Componente_t *comp)
{
    ubulong ancho = 0, alto = 0;
    comp_getDimMinima(comp, &ancho, &alto);
    return ancho;
}

class LinMsgTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The lines go before the base class tears down. comp_destruye wants the address of a
        // component pointer, so each panel's component is first copied into a local. The vector
        // runs oldest first, so a line below the current one is destroyed while newer ones still
        // stand, a case LinesStack covers on its own.
        for (Panel_t *&p : paneles_) {
            Componente_t *comp = panel_getComp(p);
            comp_destruye(&comp);
        }
        VstTestToolkit::TearDown();
    }

    // Builds a line and hands it to TearDown for destruction. The new line becomes the current
    // one, so tests call linmsg_actual() straight after this to get its data. A test that destroys
    // its lines itself must call linmsg_panel directly, or the panel would be destroyed twice.
    Panel_t *linea(ubulong estilo = 1)
    {
        paneles_.push_back(linmsg_panel(estilo));
        return paneles_.back();
    }

    static std::wstring texto(const linmsg_zona_t *zona)
    {
        // A std::wstring cannot be built from a null pointer, so this relies on a zone's text
        // component having a text, even an empty one.
        return comp_getTexto_u(zona->comp_texto);
    }

    static std::wstring consejo(const linmsg_zona_t *zona)
    {
        // The marker "(none)" keeps a missing tooltip apart from an empty one.
        return zona->comp_texto->tooltip != nullptr ? zona->comp_texto->tooltip : L"(none)";
    }

    // What a zone's icon shows: "" when hidden, else the built-in image's
    // name, or "other" for an image of the program's.
    static std::string icono(const linmsg_zona_t *zona)
    {
        // Looks at the icon's own visibility flag and not at its parents, so the answer does not
        // depend on whether the line itself is shown.
        if (comp_esVisibleCompSinMirarPadres(zona->comp_icono) == FALSO)
            return "";
        const Imagen_t *imagen = pnfondo_get_imagen_datos_imagen(zona->datos_icono);
        if (imagen == nullptr)
            return "(no image)";
        const char *creador = nullptr, *nombre = nullptr;
        imagen_get_nombre_ubix_file(imagen, &creador, &nombre);
        // Two built-in names are passed through. Any other name, and an image with no name at all
        // such as those made by imagen() below, comes out as "other".
        return nombre != nullptr && (std::string(nombre) == "vacio" || std::string(nombre) == "info2") ? nombre
                                                                                                       : "other";
    }

    static std::string id(const Componente_t *comp)
    {
        // The text returned belongs to the caller, so it is copied into a std::string and then
        // freed.
        char *texto = vestrol_dame_id_sin_prefijo(comp);
        std::string resultado = texto;
        ubixstr_destruye(&texto);
        return resultado;
    }

    static bool info_visible(const linmsg_t *l)
    {
        // Reads the flag of the panel itself. In a hidden line this would still tell whether the
        // information had been opened.
        return comp_esVisibleCompSinMirarPadres(panel_getComp(l->panel_infos)) == CIERTO;
    }

    // A click on the left zone's text (it travels up to the zone).
    static void click_izq(const linmsg_t *l)
    {
        // The event goes to the text component and not to the zone, so a test using this also
        // checks that the zone reacts to clicks on what lies inside it. What happens then depends
        // on the callback the zone holds at that moment.
        headless_inyecta_raton(l->zona_izq->comp_texto, 3, 1, 2, 2, 0, 0, nullptr);
    }

    static Imagen_t *imagen(ubulong lado)
    {
        // Four bytes per pixel at 32 bits, all set to 255: a side of 8 gives 256 bytes. Tests use
        // different sides, 8 and 12, so that an image can be recognised by its width.
        std::vector<unsigned char> pixels(lado * lado * 4, 255);
        return imagen_crea_imagen_de_Bits(32, lado, lado, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
    }

    // Lines that TearDown must destroy. A line owned by a dialog or destroyed inside a test is
    // kept out of here.
    std::vector<Panel_t *> paneles_;
};

// The icons of the zones: the left zone shows the empty image with its
// default message, an error's own image with an error; the right zone hides
// its icon unless its default has one.
TEST_F(LinMsgTest, ZoneIconsFollowTheMessages)
{
    linea();
    linmsg_t *l = linmsg_actual();
    // Created once and kept in a variable so that the test can later compare the zone's image with
    // this very pointer.
    Imagen_t *error = imagen(8);
    // One action and the icons expected after it in the left and right zones.
    struct Paso {
        const char *nombre;
        std::function<void()> accion;
        std::string izq, der;
    };
    // The steps build on each other: each starts from the state the former one left, so they
    // cannot be reordered or run alone. The information icon, for example, stays hidden behind the
    // error until the step that forces the default back.
    const Paso pasos[] = {
        {"at start", [] {}, "", ""},
        {"a message leaves the icons", [] { lin_mensaje_u(L"x"); }, "", ""},
        {"the left default shows the empty image", [] { lin_borra_mensaje(); }, "vacio", ""},
        {"a right default with an image", [] { linmsg_set_mensaje_defecto_der(imagen(12), L"estado"); }, "vacio",
         "other"},
        {"an error shows its image", [&] { linmsg_set_mensaje_izq_error(L"fallo", error); }, "other", "other"},
        {"the information icon waits behind the error",
         [] { linmsg_cambia_panel_info(panel_crea("contenido")); }, "other", "other"},
        {"the default comes back with the information icon", [] { linmsg_muestra_mensaje_defecto_izq(); }, "info2",
         "other"},
        {"a right default without an image hides it", [] { linmsg_set_mensaje_defecto_der(nullptr, L"e"); },
         "info2", ""},
    };
    for (const Paso &paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        paso.accion();
        // Both zones are compared after each step, so a change to one zone that disturbs the
        // other's icon is caught too.
        EXPECT_EQ(icono(l->zona_izq), paso.izq);
        EXPECT_EQ(icono(l->zona_der), paso.der);
        if (std::string(paso.nombre) == "an error shows its image") {
            // The error's image is shown itself, pointer for pointer, unlike the right zone's
            // default, which is checked as a copy further down.
            EXPECT_EQ(pnfondo_get_imagen_datos_imagen(l->zona_izq->datos_icono), error);
        }
    }
    // The right zone shows a copy of its default icon.
    linmsg_set_mensaje_defecto_der(imagen(12), L"estado");
    // Different pointers show that the zone's icon data and the stored default are separate
    // images. The width read below then shows that the displayed one has the content of the
    // 12-pixel image.
    EXPECT_NE(pnfondo_get_imagen_datos_imagen(l->zona_der->datos_icono), l->zona_der->icono_defecto);
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(pnfondo_get_imagen_datos_imagen(l->zona_der->datos_icono), &ancho, &alto);
    EXPECT_EQ(ancho, 12u);
}

// While a bar runs an error's image is taken over and released, not shown.
TEST_F(LinMsgTest, AnErrorImageWhileABarRunsIsReleased)
{
    linea();
    linmsg_t *l = linmsg_actual();
    linmsg_progreso_t *p = nullptr;
    // ASSERT and not EXPECT, since everything after it uses the handle.
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    linmsg_inicia_barra_progreso(p, 10);
    // The image is passed without keeping a pointer: from here on it is the line's to release,
    // whether or not it gets shown.
    linmsg_set_mensaje_izq_error(L"fallo", imagen(8));
    // No default has been shown yet in this line, so an untouched icon is a hidden one.
    EXPECT_EQ(icono(l->zona_izq), "");
    // An accepted error would leave 2 here, as ErrorsAndDefaults checks. A 0 means that the error
    // was dropped and not stored for later.
    EXPECT_EQ(l->zona_izq->tipo_mensaje, 0);
    linmsg_fin_barra_progreso(p);
    linmsg_cierra_progreso(&p);
}

// The information panel: shown in a box "info" of its own colour, toggled by
// a click on a clickable left zone.
TEST_F(LinMsgTest, TheInformationPanelIsToggledByTheLeftZone)
{
    // No line exists yet, so the call stops with an internal error and the panel stays with the
    // test, which destroys it below.
    Panel_t *sinLinea = panel_crea("sin_linea");
    EXPECT_ERROR_INTERNO(linmsg_cambia_panel_info(sinLinea), "(g_linea_msg_actual) != NULL");
    Componente_t *compSinLinea = panel_getComp(sinLinea);
    comp_destruye(&compSinLinea);
    // Style 3 gets the icon and the box like the others, but its left zone does not react to
    // clicks.
    struct Caso {
        ubulong estilo;
        bool clickable;
    } casos[] = {{1, true}, {2, true}, {3, false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.estilo);
        // Each turn stacks a further line on those of the earlier turns, which live until
        // TearDown. The line's data must therefore be fetched after this call.
        linea(caso.estilo);
        linmsg_t *l = linmsg_actual();
        Panel_t *contenido = panel_crea("contenido");
        linmsg_cambia_panel_info(contenido);
        EXPECT_EQ(icono(l->zona_izq), "info2");
        Componente_t *infos = panel_getComp(l->panel_infos);
        // The box is found as the last child of the information panel, here and again after the
        // replacement below.
        Componente_t *info = comp_getHijo(infos, comp_getNumHijos(infos) - 1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(id(info), "info");
        // The panel handed in is placed in the box itself, not rebuilt, hence the comparison of
        // pointers.
        EXPECT_EQ(comp_getHijo(info, 0), panel_getComp(contenido));
        ubulong color = 0;
        EXPECT_EQ(comp_getColorFondo(info, &color), CIERTO);
        // The expected colour is asked of the palette and not written as a number, so the test
        // holds when the theme's colours change.
        EXPECT_EQ(color, pnpaleta_color_rgbe_tema_fondo(124));

        EXPECT_FALSE(info_visible(l));
        click_izq(l);
        // The first click opens the panel and the second closes it. With style 3 both checks
        // expect it closed.
        EXPECT_EQ(info_visible(l), caso.clickable);
        click_izq(l);
        EXPECT_FALSE(info_visible(l));

        // A new default drops the information callback: a click then does
        // nothing (and reaches no released callback).
        linmsg_set_mensaje_defecto_zona(l->zona_izq, nullptr, L"listo", nullptr);
        EXPECT_EQ(icono(l->zona_izq), "vacio");
        click_izq(l);
        EXPECT_FALSE(info_visible(l));

        // A second information panel replaces the first.
        linmsg_cambia_panel_info(panel_crea("otro"));
        // The clicks before left the panel closed, so a single click is enough to open the new
        // one.
        click_izq(l);
        EXPECT_EQ(info_visible(l), caso.clickable);
        // The box is fetched again because the earlier pointer belongs to the panel that was
        // replaced.
        info = comp_getHijo(infos, comp_getNumHijos(infos) - 1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(id(comp_getHijo(info, 0)), "otro");
    }
}

// A default replaced while a bar runs is not shown, yet the callback that
// went with the old one is released: a click then runs nothing.
TEST_F(LinMsgTest, ADefaultReplacedWhileABarRunsLeavesNoCallbackBehind)
{
    linea();
    linmsg_t *l = linmsg_actual();
    linmsg_cambia_panel_info(panel_crea("contenido"));
    linmsg_progreso_t *p = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    linmsg_inicia_barra_progreso(p, 10);
    linmsg_set_mensaje_defecto_zona(l->zona_izq, imagen(8), L"listo", nullptr);
    // The old icon stays on screen while the bar runs, although the callback behind it is already
    // gone. That is why the click is tried at this very moment.
    EXPECT_EQ(icono(l->zona_izq), "info2");
    click_izq(l);
    EXPECT_FALSE(info_visible(l));
    linmsg_fin_barra_progreso(p);
    linmsg_cierra_progreso(&p);
    linmsg_muestra_mensaje_defecto_izq();
    // The new default was stored although it was not shown: once the bar has ended, forcing the
    // default brings up its 8-pixel image.
    EXPECT_EQ(icono(l->zona_izq), "other");
}

// Middle zones and a shown right zone are set apart by one-pixel separators
// in the theme's border colour for white.
TEST_F(LinMsgTest, SeparatorsStandBetweenTheZones)
{
    // The separator before "der" depends on the style: style 1 shows the right zone and sets it
    // apart, while in style 2 the zone stays hidden and the row goes from "m1" straight to "der".
    // With no middle zones there is no row and no separator.
    struct Caso {
        ubulong estilo;
        ubulong intermedias;
        std::vector<std::string> ids; // the right-hand row, or the right zone alone
    } casos[] = {
        {1, 2, {"sep", "m0", "sep", "m1", "sep", "der"}},
        {2, 2, {"sep", "m0", "sep", "m1", "der"}},
        {1, 1, {"sep", "m0", "sep", "der"}},
        {1, 0, {"der"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.estilo << " with " << caso.intermedias);
        // With no middle zones an empty array is passed, not a null pointer.
        ArrPuntero *zonas = arr_CreaPuntero(0);
        for (ubulong i = 0; i < caso.intermedias; i++)
            arr_AppendPuntero(zonas, linmsg_crea_zona_der(("m" + std::to_string(i)).c_str(), 10, 10));
        // The array is passed by address and comes back null: the line has taken it over, so the
        // test must not destroy it.
        paneles_.push_back(linmsg_panel_ex(caso.estilo, 25, 25, &zonas, UB_ULONG_MAX, UB_ULONG_MAX));
        EXPECT_EQ(zonas, nullptr);
        linmsg_t *l = linmsg_actual();
        // The first layer holds the strip of zones. It is the one showing while no bar runs.
        Componente_t *tira = comp_getHijo(panel_getComp(l->panel_capas), 0);
        EXPECT_EQ(id(tira), "zonas");
        // The right edge of the strip holds either a row of zones and separators or the right
        // zone's panel by itself.
        Componente_t *derecha = dispborde_getEnBorde(tira, BORDE_DERECHA);
        ASSERT_NE(derecha, nullptr);
        std::vector<std::string> ids;
        if (caso.intermedias == 0) {
            EXPECT_EQ(derecha, panel_getComp(l->zona_der->panel_zona));
            ids.push_back(id(derecha));
        } else {
            for (ubulong i = 0; i < comp_getNumHijos(derecha); i++) {
                Componente_t *hijo = comp_getHijo(derecha, i);
                ids.push_back(id(hijo));
                if (ids.back() == "sep") {
                    // Width is the side that matters, as the separators stand between zones placed
                    // side by side.
                    EXPECT_EQ(vsttest_dim_minima_ancho(hijo), 1u);
                    ubulong color = 0;
                    EXPECT_EQ(comp_getColorFondo(hijo, &color), CIERTO);
                    EXPECT_EQ(color, pnpaleta_color_rgbc_tema_borde(0xFFFFFF));
                }
            }
        }
        EXPECT_EQ(ids, caso.ids);
    }
}

TEST_F(LinMsgTest, StylesBuildTheLine)
{
    struct Caso {
        ubulong estilo;
        const char *raiz;
        UBBOOL visible;
        UBBOOL derVisible;
    };
    // Style 0 builds a complete line but leaves it hidden, with its right zone marked visible.
    // Styles 2 and 3 show the line and hide the right zone, and style 3 has a different root.
    const Caso casos[] = {
        {0, "info_y_estado", FALSO, CIERTO},
        {1, "info_y_estado", CIERTO, CIERTO},
        {2, "info_y_estado", CIERTO, FALSO},
        {3, "plano", CIERTO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estilo);
        Panel_t *panel = linea(c.estilo);
        EXPECT_EQ(comp_idUnico_igual(panel_getComp(panel), c.raiz), CIERTO);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(panel)), c.visible);
        linmsg_t *l = linmsg_actual();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(l->zona_der->panel_zona)), c.derVisible);
        // A new line starts on the layer with the messages, not the one with the bar.
        EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    }
    // 4 is the first value past the styles in the table and is refused with an internal error.
    EXPECT_ERROR_INTERNO_CONTIENE(linmsg_panel(4), "");
}

// The newest line is current; destroying one below leaves it, destroying the
// current one makes the one below current.
TEST_F(LinMsgTest, LinesStack)
{
    EXPECT_EQ(linmsg_hay_linea_mensajes(), FALSO);
    EXPECT_ERROR_INTERNO(lin_mensaje_u(L"x"), "(g_linea_msg_actual) != NULL");
    // Built with linmsg_panel and not with linea(), since the test destroys the three lines itself
    // and TearDown must not do so again.
    Componente_t *a = panel_getComp(linmsg_panel(1));
    linmsg_t *la = linmsg_actual();
    Componente_t *b = panel_getComp(linmsg_panel(1));
    linmsg_t *lb = linmsg_actual();
    Componente_t *c = panel_getComp(linmsg_panel(1));
    linmsg_t *lc = linmsg_actual();
    EXPECT_NE(la, lb);
    // The middle line goes first. The links around it have to be closed so that the line below can
    // still be found later.
    comp_destruye(&b);
    EXPECT_EQ(linmsg_actual(), lc);
    lin_mensaje_u(L"a c");
    EXPECT_EQ(texto(lc->zona_izq), L"a c");
    // The message went to the current line and left the lower one empty.
    EXPECT_EQ(texto(la->zona_izq), L"");
    comp_destruye(&c);
    // The line below is now the first one, as the second is gone. A stale link to the destroyed
    // line would show up here.
    EXPECT_EQ(linmsg_actual(), la);
    comp_destruye(&a);
    EXPECT_EQ(linmsg_actual(), nullptr);
    EXPECT_EQ(linmsg_hay_linea_mensajes(), FALSO);
}

// Shortening with dots: the message limit of the left zone, and the width
// and limit of a right zone.
TEST_F(LinMsgTest, ZonesShortenWithDots)
{
    const std::wstring largo(300, L'a');
    linea();
    linmsg_t *l = linmsg_actual();
    lin_mensaje_u(largo.c_str());
    // The limit is 256 characters with the dots included: of the 300 letters 253 stay and three
    // dots follow.
    EXPECT_EQ(texto(l->zona_izq), std::wstring(253, L'a') + L"...");
    linmsg_set_mensaje_izq(largo.c_str());
    // This call writes to the same zone without the limit, so all 300 letters remain.
    EXPECT_EQ(texto(l->zona_izq), largo);

    // The width and limit given to the right zone, the length and text expected in it, and its
    // tooltip.
    struct Caso {
        unsigned short ancho, max;
        size_t longitud;
        std::wstring esperado;
        std::wstring tooltip;
    };
    const std::wstring treinta = L"abcdefghijklmnopqrstuvwxyz0123";
    // A limit of 20 leaves 17 of the 30 letters plus three dots, and the whole text moves to the
    // tooltip. Where nothing is cut there is no tooltip. A limit equal to the width, 25 and 25,
    // leaves the 30 letters whole.
    const Caso casos[] = {
        {25, 25, 30, treinta, L"(none)"},
        {25, 20, 20, L"abcdefghijklmnopq...", treinta},
        {25, 65535, 30, treinta, L"(none)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.max);
        paneles_.push_back(linmsg_panel_ex(1, c.ancho, c.max, nullptr, UB_ULONG_MAX, UB_ULONG_MAX));
        linmsg_t *linea = linmsg_actual();
        lin_2_mensaje(L"izq", treinta.c_str());
        EXPECT_EQ(texto(linea->zona_der).size(), c.longitud);
        EXPECT_EQ(texto(linea->zona_der), c.esperado);
        EXPECT_EQ(consejo(linea->zona_der), c.tooltip);
    }
}

// Errors stay until a default is shown by force; a new default alone keeps them.
TEST_F(LinMsgTest, ErrorsAndDefaults)
{
    linea();
    linmsg_t *l = linmsg_actual();
    linmsg_set_mensaje_izq_error(L"fallo", nullptr);
    // The message type is 2 for an error and goes back to 0 once a default is shown.
    EXPECT_EQ(l->zona_izq->tipo_mensaje, 2);
    linmsg_set_mensaje_defecto_zona(l->zona_izq, nullptr, L"listo", L"consejo");
    // The new default is stored for later. The error stays on screen until the next call forces
    // the default.
    EXPECT_EQ(texto(l->zona_izq), L"fallo");
    linmsg_muestra_mensaje_defecto_izq();
    EXPECT_EQ(texto(l->zona_izq), L"listo");
    EXPECT_EQ(consejo(l->zona_izq), L"consejo");
    EXPECT_EQ(l->zona_izq->tipo_mensaje, 0);

    // Sets the defaults of both zones at once, unlike the call on a single zone above.
    met_set_mensaje_defecto(L"izq", L"der");
    lin_2_mensaje(L"uno", L"dos");
    EXPECT_EQ(texto(l->zona_der), L"dos");
    lin_mensaje_u(L"tres");
    EXPECT_EQ(texto(l->zona_izq), L"tres");
    EXPECT_EQ(texto(l->zona_der), L"der") << "the right zone returns to its default";
    lin_borra_mensaje();
    EXPECT_EQ(texto(l->zona_izq), L"izq");
    lin_mensaje_u(L"cuatro");
    // Ending a message brings the left default back, just as lin_borra_mensaje does.
    met_fin_mensaje();
    EXPECT_EQ(texto(l->zona_izq), L"izq");
}

// While a bar runs messages change nothing; after it they appear again.
TEST_F(LinMsgTest, MessagesWaitWhileABarRuns)
{
    linea();
    linmsg_t *l = linmsg_actual();
    lin_mensaje_u(L"antes");
    linmsg_progreso_t *p = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    EXPECT_EQ(linmsg_hay_algun_progreso_abierto(), CIERTO);
    lin_mensaje_u(L"abierto");
    // Messages are blocked by a running bar, not by an open display: between opening and starting
    // they still get through.
    EXPECT_EQ(texto(l->zona_izq), L"abierto") << "an open display alone does not run";
    linmsg_inicia_barra_progreso(p, 1000);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 1u);
    linmsg_set_valor_barra_progreso(p, 500);
    // Half of the 1000 units lands at 200, so the bar's position is kept on its own scale and not
    // in the units of the task.
    EXPECT_EQ(p->barra->posicion, 200);
    lin_mensaje_u(L"durante");
    linmsg_set_mensaje_izq(L"durante");
    EXPECT_EQ(texto(l->zona_izq), L"abierto");
    // Starts as a non-null value, so a null afterwards proves that the call wrote to it.
    wchar_t *msj = (wchar_t *)1;
    lin_ObtenerMsjYColores(&msj);
    EXPECT_EQ(msj, nullptr);
    linmsg_fin_barra_progreso(p);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    lin_ObtenerMsjYColores(&msj);
    ASSERT_NE(msj, nullptr);
    // The text from before the bar is back. What was sent while it ran has been discarded, not
    // queued.
    EXPECT_EQ(std::wstring(msj), L"abierto");
    widestr_destruye(&msj);
    lin_mensaje_u(L"despues");
    EXPECT_EQ(texto(l->zona_izq), L"despues");
    // The count of running tasks is already 0, and ending one more is an internal error, not a
    // silent no-op.
    EXPECT_ERROR_INTERNO(linmsg_fin_barra_progreso(p), "progreso->linmsg->datos_progreso.esta_progreso_en_marcha > 0");
    linmsg_cierra_progreso(&p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(linmsg_hay_algun_progreso_abierto(), FALSO);
}

// Nested displays on a line inside a dialog: the dialog stays disabled and
// the progress shown until the outermost task has ended.
TEST_F(LinMsgTest, NestedDisplaysKeepTheDialogDisabledUntilTheOutermostEnds)
{
    Dialogo_t *dialogo = dialogo_crea_u("d", nullptr, L"", CIERTO);
    Panel_t *panel = linmsg_panel(1);
    // The dialog owns the panel from here on, so the line is not put in paneles_. Destroying the
    // dialog destroys the line with it, as the last check shows.
    dialogo_setPanel(dialogo, panel);
    linmsg_t *l = linmsg_actual();
    Componente_t *comp = dialogo_getComponente(dialogo);
    EXPECT_EQ(linmsg_get_dialogo_padre(), dialogo);

    linmsg_progreso_t *exterior = nullptr, *interior = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&exterior), CIERTO);
    EXPECT_EQ(linmsg_obten_dialogo_del_progreso(exterior), dialogo);
    // Opening the display is enough to disable the dialog, before any bar has started.
    EXPECT_EQ(comp_estaActivo(comp), FALSO);
    linmsg_inicia_barra_progreso(exterior, 10);
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&interior), CIERTO);
    linmsg_inicia_barra_progreso(interior, 10);
    linmsg_fin_barra_progreso(interior);
    linmsg_cierra_progreso(&interior);
    // The inner task has ended and closed, yet the outer one still counts as running. Enabling the
    // dialog here would let the user act on it in the middle of the outer task.
    EXPECT_EQ(comp_estaActivo(comp), FALSO);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 1u);
    lin_mensaje_u(L"x");
    EXPECT_EQ(texto(l->zona_izq), L"") << "the outer task still runs";
    linmsg_fin_barra_progreso(exterior);
    // Ending the outer bar enables the dialog again, before its handle is closed.
    EXPECT_EQ(comp_estaActivo(comp), CIERTO);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    linmsg_cierra_progreso(&exterior);
    dialogo_destruye(&dialogo);
    EXPECT_EQ(linmsg_actual(), nullptr);
}

// Ending acts on the handle's line; a handle whose line was destroyed does nothing.
TEST_F(LinMsgTest, HandlesBelongToTheirLine)
{
    Componente_t *primera = panel_getComp(linmsg_panel(1));
    linmsg_t *lp = linmsg_actual();
    linmsg_progreso_t *p = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    linmsg_inicia_barra_progreso(p, 10);
    // From now on the current line is the second one, while the handle still belongs to the first.
    Componente_t *segunda = panel_getComp(linmsg_panel(1));
    linmsg_fin_barra_progreso(p);
    // The first line's count went down and its message layer came back, although it is no longer
    // the current line.
    EXPECT_EQ(lp->datos_progreso.esta_progreso_en_marcha, 0u);
    EXPECT_EQ(dispcapa_getCapa(lp->panel_capas), 0u);

    // The bar is started again so that the line is destroyed in the middle of a task.
    linmsg_inicia_barra_progreso(p, 10);
    comp_destruye(&primera);
    // The dying line clears the pointer in the handle. The calls that follow find it null and
    // return without touching the freed line.
    EXPECT_EQ(p->linmsg, nullptr);
    linmsg_set_valor_barra_progreso(p, 5);
    linmsg_set_texto_barra_progreso(p, L"t");
    linmsg_fin_barra_progreso(p);
    EXPECT_EQ(linmsg_obten_dialogo_del_progreso(p), nullptr);
    // The handle outlives its line and still has to be closed by whoever opened it.
    linmsg_cierra_progreso(&p);
    EXPECT_EQ(p, nullptr);
    comp_destruye(&segunda);
}

} // namespace
