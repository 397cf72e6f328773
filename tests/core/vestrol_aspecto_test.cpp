// Icon, cursor, background, border and style, context menu, drag-and-drop
// registrations and the content questions of a tree.
#include "arbol_prueba.h"
#include "core/vestrol_int.h"

#include <vestrol/evtraton.h>
#include <vestrol/imagen.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// The buffer holds four bytes per pixel, the 32 bits announced to the call, so a 16 x 24 icon
// needs 1536 bytes. The tests pass the result straight to comp_setIcono and never free it
// themselves, because the component takes the icon over.
Imagen_t *imagen(ubulong ancho, ubulong alto)
{
    std::vector<unsigned char> pixels(ancho * alto * 4, 0x80);
    return imagen_crea_imagen_de_Bits(32, ancho, alto, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

// Asking rfind for a match at position 0 only makes it a prefix test that does not scan the rest
// of the line. An empty log answers false, which is what the rows without a new layout rely on.
bool hay_linea_que_empieza(const Lineas &lineas, const std::string &prefijo)
{
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const std::string &l) { return l.rfind(prefijo, 0) == 0; });
}

class AspectoTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The layout log is emptied after the base set-up, so nothing logged during that set-up
        // can satisfy a later search for a layout line.
        VstTestToolkit::SetUp();
        vsttest::disp_diario_limpia();
    }
};

// ---------------------------------------------------------------------------
// Icon

// The icon is taken over; a new size lays the component out again, the same
// size does not; every change is announced.
TEST_F(AspectoTest, AnIconOfAnotherSizeRelaysOutTheComponent)
{
    struct Caso {
        const char *nombre;
        ubulong ancho, alto;
        // When nuevo is false the row passes a null icon and its sizes go unused. redispone says
        // whether a layout of the parent panel must show up in the log.
        bool nuevo, redispone;
    };
    // The rows form a sequence on one button, so each result depends on the icon left by the row
    // before: none to 16x16 lays out, 16x16 to another 16x16 does not, 16x24 does, removal does,
    // and none to none does not. Reordering them changes the expected values.
    const Caso casos[] = {
        {"first icon", 16, 16, true, true},
        {"same size", 16, 16, true, false},
        {"taller", 16, 24, true, true},
        {"removed", 0, 0, false, true},
        {"still none", 0, 0, false, false},
    };
    Componente_t *r = panel("r");
    Componente_t *b = hoja(IT_BOTON, "b", r);
    escucha(b, {EVTCOMP_CAMBIO_TEXTO});
    // The component must be open before the loop, because the native setIcono line is expected
    // only while a window exists; the closed case at the end of the test shows the difference.
    comp_abrir(r);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen_t *icono = c.nuevo ? imagen(c.ancho, c.alto) : nullptr;
        // Both logs are emptied in each round, so the line count and the layout search below cover
        // this one call to comp_setIcono.
        registro().limpia({"setIcono"});
        vsttest::disp_diario_limpia();
        comp_setIcono(b, icono);
        EXPECT_EQ(comp_getIcono(b), icono);
        const Lineas lineas = registro().lineas();
        // A fatal check, since the next two lines index the vector and would read past its end if
        // a line were missing.
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(lineas[0].rfind("setIcono:b", 0), 0u);
        EXPECT_EQ(lineas[1], "cambioTexto b");
        EXPECT_EQ(hay_linea_que_empieza(vsttest::disp_diario(), "disponHijos Panel_r"), c.redispone);
    }
    comp_setIcono(b, imagen(8, 8));
    // Setting the icon already held is the delicate case of taking ownership: a setter that freed
    // the old icon before storing the new one would leave a dangling pointer. The sizes start at
    // 0, so reading 8 shows that the image still answers.
    comp_setIcono(b, comp_getIcono(b));
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(comp_getIcono(b), &ancho, &alto);
    EXPECT_EQ(ancho, 8u) << "handing back the icon it holds keeps it";
    comp_cerrar(r);
    registro().limpia({"setIcono"});
    comp_setIcono(b, imagen(4, 4));
    EXPECT_EQ(registro().lineas(), Lineas{"cambioTexto b"}) << "closed: nothing native";
    comp_destruye(&r);
}

// ---------------------------------------------------------------------------
// Cursor

TEST_F(AspectoTest, CursorsReachTheWindowAndAStackGivesThemBack)
{
    Componente_t *r = panel("r");
    Componente_t *b = hoja(IT_BOTON, "b", r);
    comp_abrir(r);
    registro().limpia({"setCursor"});
    // The second value in the log tells the calls apart: comp_setCursor and the recursive form
    // give 1, comp_setCursorComponente gives 0. The recursive call reaches the parent before its
    // child.
    comp_setCursor(b, 3);
    comp_setCursorComponente(b, 4);
    comp_setCursorRecursivamente(r, 7);
    EXPECT_EQ(registro().lineas(),
              (Lineas{"setCursor:b(3, 1)", "setCursor:b(4, 0)", "setCursor:r(7, 1)", "setCursor:b(7, 1)"}));

    // Saving puts 7 on the component's stack, the next call changes the cursor to 2, and restoring
    // brings 7 back and leaves the stack empty.
    comp_GuardarCursor(b);
    comp_setCursor(b, 2);
    comp_ReponerCursor(b);
    EXPECT_EQ(b->cursor, 7u);
    // Two different failures: b has a stack with nothing left on it, while r never saved a cursor
    // and so has no stack at all. Each restore needs its own earlier save on the same component.
    EXPECT_ERROR_INTERNO(comp_ReponerCursor(b), "numElementos > 0");
    EXPECT_ERROR_INTERNO(comp_ReponerCursor(r), "(comp->pilaCursores) != NULL");
    comp_cerrar(r);
    comp_destruye(&r);
}

// ---------------------------------------------------------------------------
// Background

// Which kinds become transparent, alone and over a tree.
TEST_F(AspectoTest, TransparencyFollowsTheKindRule)
{
    struct Caso {
        const char *nombre;
        TipoComponente_t tipo;
        ubulong tipoBorde;
        ublong inicial;
        // Expected background after the call on the component alone; trasHijos is the one after
        // the call on its parent.
        ublong trasTransparente;
        ublong trasHijos;
    };
    // Negative values are states, not colours: -1 is no colour, -2 transparent and -3 the theme's.
    // Called directly, a check box loses even its RGB value; called through the parent, it keeps
    // 0x00FF00 and only the negative states change. Push buttons and lists stay as they were both
    // ways, and text fields change only while they have no border.
    const Caso casos[] = {
        {"panel without colour", IT_PANEL, 0, -1, -2, -2},
        {"static text, theme colour", IT_STTEXT, 0, -3, -2, -2},
        {"check box with RGB", IT_CHECK, 0, 0x00FF00, -2, 0x00FF00},
        {"push button", IT_BOTON, 0, -1, -1, -1},
        {"list", IT_LISTA, 0, -3, -3, -3},
        {"borderless text field", IT_EDITTEXT, 0, -1, -2, -2},
        {"bordered text field", IT_EDITTEXT, 1, -1, -1, -1},
        {"bordered rich text", IT_RTFTEXT, 2, -3, -3, -3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *solo = vsttest::crea_componente(c.tipo, "solo");
        comp_setTipoBorde(solo, c.tipoBorde);
        // Written straight to the field, so the row's state is the exact starting point without
        // passing through a setter.
        solo->colorFondo = c.inicial;
        comp_setColorFondoTransparente(solo);
        EXPECT_EQ(solo->colorFondo, c.trasTransparente);
        comp_destruye(&solo);

        // The second half uses a fresh child, since the first call has already changed the other
        // one. The parent gets an RGB value to show that the pass over the tree leaves such
        // colours alone on it too.
        Componente_t *p = panel("p");
        p->colorFondo = 0x123456;
        Componente_t *h = hoja(c.tipo, "h", p);
        comp_setTipoBorde(h, c.tipoBorde);
        h->colorFondo = c.inicial;
        comp_setColorFondoTransparenteHijos(p);
        EXPECT_EQ(h->colorFondo, c.trasHijos);
        EXPECT_EQ(p->colorFondo, 0x123456) << "an RGB value stays";
        comp_destruye(&p);
    }
}

// What comp_getColorFondo answers per value, and the opaque value following
// the theme.
TEST_F(AspectoTest, TheThemeColourIsLookedUpWhenRead)
{
    Componente_t *c = vsttest::crea_componente(IT_PANEL, "c");
    // Starts at a value that is not expected anywhere, so the comparison with 0x0000FF proves the
    // call wrote it.
    ubulong rgb = 1;
    comp_setColorFondo(c, 0x0000FF);
    EXPECT_EQ(comp_getColorFondo(c, &rgb), CIERTO);
    EXPECT_EQ(rgb, 0x0000FFu);
    comp_setColorFondoTransparente(c);
    EXPECT_EQ(comp_getColorFondo(c, &rgb), FALSO);
    c->colorFondo = COMP_FONDO_SIN_COLOR;
    // The output pointer may be null when only the yes-or-no answer matters.
    EXPECT_EQ(comp_getColorFondo(c, nullptr), FALSO);

    comp_setColorFondoOpaco(c);
    struct ReponTema {
        // The panel colour is global to the palette. Resetting it in a destructor also covers the
        // ASSERT checks below, which return from the test at once and would otherwise leave the
        // colour set for the tests that follow.
        ~ReponTema() { pnpaleta_set_color_fondo_paneles(PNPALETA_SIN_COLOR); }
    } repon;
    pnpaleta_set_color_fondo_paneles(0x112233);
    ASSERT_EQ(comp_getColorFondo(c, &rgb), CIERTO);
    EXPECT_EQ(rgb, pnpaleta_color_rgbe_tema_fondo_panel());
    // Kept to show that the second read differs although the component was not touched in between:
    // only the palette changed, so the colour cannot have been stored when the background was made
    // opaque.
    ubulong primero = rgb;
    pnpaleta_set_color_fondo_paneles(0x445566);
    ASSERT_EQ(comp_getColorFondo(c, &rgb), CIERTO);
    EXPECT_EQ(rgb, pnpaleta_color_rgbe_tema_fondo_panel());
    EXPECT_NE(rgb, primero) << "the new theme's colour";
    comp_destruye(&c);
}

// The search climbs from the label until it meets a colour. Only a transparent component on the
// way counts as crossed: with -1 on the label the panel's 0x00AA00 is still found, but the flag
// stays false. When nothing is coloured the answer is FALSO and the flag still reports the
// transparent label.
TEST_F(AspectoTest, TheBackgroundUpTheTreeTellsWhetherItCrossedATransparentOne)
{
    struct Caso {
        const char *nombre;
        ublong fondoPanel, fondoEtiqueta;
        bool hay;
        ubulong rgb;
        bool atraveso;
    };
    const Caso casos[] = {
        {"transparent label in a coloured panel", 0x00AA00, -2, true, 0x00AA00, true},
        {"coloured label", 0x00AA00, 0x0000BB, true, 0x0000BB, false},
        {"label without colour", 0x00AA00, -1, true, 0x00AA00, false},
        {"nothing coloured", -1, -2, false, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *raiz = panel("raiz");
        Componente_t *p = panel("p", raiz);
        Componente_t *s = hoja(IT_STTEXT, "s", p);
        p->colorFondo = c.fondoPanel;
        s->colorFondo = c.fondoEtiqueta;
        ubulong rgb = 0;
        // Starts as CIERTO so that the rows expecting FALSO prove the function writes the flag in
        // that case too.
        UBBOOL atraveso = CIERTO;
        EXPECT_EQ(comp_getColorFondoRecursivamente(s, &rgb, &atraveso), c.hay ? CIERTO : FALSO);
        EXPECT_EQ(rgb, c.rgb);
        EXPECT_EQ(atraveso, c.atraveso ? CIERTO : FALSO);
        // Both outputs are optional, and leaving them out must not change the answer.
        EXPECT_EQ(comp_getColorFondoRecursivamente(s, nullptr, nullptr), c.hay ? CIERTO : FALSO);
        comp_destruye(&raiz);
    }
}

// A visible open component is redrawn when its background changes.
TEST_F(AspectoTest, ANewBackgroundRedrawsAVisibleComponent)
{
    Componente_t *r = panel("r");
    Componente_t *b = hoja(IT_CHECK, "b", r);
    comp_abrir(r);
    registro().limpia({"dibuja"});
    comp_setColorFondo(b, 0x010203);
    comp_setVisible(b, FALSO);
    comp_setColorFondoOpaco(b);
    // One line for two background changes: the first falls on a visible component and draws it,
    // the second comes after it was hidden and draws nothing.
    EXPECT_EQ(registro().lineas(), Lineas{"dibuja:b"});
    comp_cerrar(r);
    comp_destruye(&r);
}

// ---------------------------------------------------------------------------
// Border and style

TEST_F(AspectoTest, BorderAndStyleAreSetBeforeTheWindowExists)
{
    Componente_t *r = panel("r");
    Componente_t *b = hoja(IT_BOTON, "b", r);
    comp_setBorde(b, CIERTO);
    EXPECT_EQ(b->tipoBorde, 1u);
    comp_setBorde(b, FALSO);
    EXPECT_EQ(b->tipoBorde, 0u);
    // Additional styles accumulate: 0x4 set here and 0x1 from the recursive call give 0x5. On the
    // panel only bit 0x1 is tested, so other bits it may carry do not matter.
    comp_set_estilo_adicional(b, 0x4);
    comp_set_estilo_adicional_recursivamente(r, 0x1);
    EXPECT_EQ(b->estiloAdicional, 0x5u);
    EXPECT_EQ(r->estiloAdicional & 0x1u, 0x1u);
    comp_set_forzar_ownerdraw_borde(b, CIERTO);
    EXPECT_EQ(b->forzarOwnerdrawBorde, CIERTO);
    comp_set_invalida_area_cliente_antes_redibujo(b, CIERTO);
    EXPECT_EQ(b->invalidaAreaClienteAntesRedibujo, CIERTO);
    comp_abrir(r);
    // Once the window is created these two setters stop with an internal error, so border type and
    // the invalidation flag have to be chosen before comp_abrir.
    EXPECT_ERROR_INTERNO(comp_setTipoBorde(b, 2), "comp->creado == FALSO");
    EXPECT_ERROR_INTERNO(comp_set_invalida_area_cliente_antes_redibujo(b, FALSO), "comp->creado == FALSO");
    comp_cerrar(r);
    comp_destruye(&r);
}

// Only the panels of the tree get the toolbar gradient, and only when the
// palette draws gradients.
TEST_F(AspectoTest, ToolbarGradientGoesToEveryPanelOfTheTree)
{
    // The palette type is global; the former one is kept here and put back before the tree is
    // destroyed.
    ubulong anterior = pnpaleta_apila_tipo_paleta(7);
    Panel_t *raiz = panel_crea("raiz");
    Panel_t *hijo = panel_crea("hijo");
    panel_anadePanel(raiz, hijo);
    Componente_t *s = hoja(IT_STTEXT, "s");
    panel_anade(hijo, s);
    // This one is a bare container component without a Panel_t record behind it, unlike the two
    // made with panel_crea. The recursive call must tell them apart, because the gradient type is
    // a field of the record.
    Componente_t *ajeno = panel("ajeno");
    comp_anadeHijo(panel_getComp(raiz), ajeno);
    vestrol_set_fondo_con_gradiente_de_toolbar_recursivamente(panel_getComp(raiz));
    EXPECT_EQ(raiz->tipoGradiente, 1u);
    EXPECT_EQ(hijo->tipoGradiente, 1u);
    EXPECT_EQ(panel_getComp(hijo)->colorFondo, COMP_FONDO_TRANSPARENTE);
    EXPECT_EQ(s->colorFondo, COMP_FONDO_SIN_COLOR);
    EXPECT_EQ(ajeno->colorFondo, COMP_FONDO_SIN_COLOR) << "a container that is not a panel record is passed over";
    pnpaleta_repon_tipo_paleta(anterior);
    // comp_destruye takes the address of a pointer, so the component needs a variable of its own.
    // Destroying the root takes the rest of the tree with it.
    Componente_t *comp = panel_getComp(raiz);
    comp_destruye(&comp);
}

// ---------------------------------------------------------------------------
// Context menu

// The receiver is added once; a context-menu request on a component whose
// menu was taken away opens nothing.
TEST_F(AspectoTest, AContextMenuAddsOneMouseReceiver)
{
    Componente_t *b = vsttest::crea_componente(IT_BOTON, "b");
    EXPECT_EQ(comp_recibeEventosDeRaton(b), FALSO);
    // Any non-null pointer will do, as the menu is taken away by the second call before the mouse
    // event is processed.
    ArbolMenu_t *menu = reinterpret_cast<ArbolMenu_t *>(b);
    vestrol_estableceMenuContextual(b, menu);
    vestrol_estableceMenuContextual(b, nullptr);
    // The flag stays set although the menu is now null: it records that the mouse receiver is
    // there, not that a menu is. Code that opens a menu therefore has to look at menuContextual
    // itself.
    EXPECT_EQ(b->tieneMenuContextual, CIERTO);
    EXPECT_EQ(b->menuContextual, nullptr);
    EXPECT_EQ(comp_recibeEventosDeRaton(b), CIERTO);
    InputEvt_t *teclas = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *evt = evtraton_crea(b, 8, 3, 5, 6, 0, teclas, FALSO);
    inputevt_destruye(&teclas);
    // The event is passed by address and comes back null, so the caller must not use or destroy it
    // afterwards.
    comp_procesaEventoDeRaton(b, &evt, nullptr);
    EXPECT_EQ(evt, nullptr);
    comp_destruye(&b);
}

// ---------------------------------------------------------------------------
// Content questions

struct CasoContenido {
    const char *nombre;
    // Kind and caption of each child placed in the panel.
    std::vector<std::pair<TipoComponente_t, const wchar_t *>> hojas;
    // Applied to all the children of the row; the dialog and the panel between them stay visible.
    bool hojasVisibles;
    bool contenido, datos, edicion;
};

TEST_F(AspectoTest, ContentQuestionsOverADialogTree)
{
    // The three answers follow different rules. Content ignores visibility, so a hidden text field
    // still counts, but a static text needs a caption. Editing counts the same static text or
    // field only while visible. A horizontal line is content yet cannot show data, and a scroll
    // bar is the reverse: no content, though it does answer the data and editing questions.
    const CasoContenido casos[] = {
        {"only panels and empty static texts", {{IT_PANEL, L""}, {IT_STTEXT, L""}}, true, false, true, false},
        {"a static text with a caption", {{IT_STTEXT, L"Nombre"}}, true, true, true, true},
        {"a hidden static text with a caption", {{IT_STTEXT, L"Nombre"}}, false, true, true, false},
        {"a horizontal line", {{IT_LINEA_HORIZONTAL, L""}}, true, true, false, true},
        {"a scroll bar", {{IT_SCROLL, L""}}, true, false, true, true},
        {"a text field", {{IT_EDITTEXT, L""}}, true, true, true, true},
        {"a hidden text field", {{IT_EDITTEXT, L""}}, false, true, true, false},
    };
    for (const CasoContenido &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *d = contenedor(IT_DIALOGO, "d");
        Componente_t *p = panel("p", d);
        for (const auto &h : c.hojas) {
            // Containers and leaves come from different helpers, so the panel kind is singled out.
            Componente_t *comp = h.first == IT_PANEL ? panel("h", p) : hoja(h.first, "h", p);
            comp_cambia_texto(comp, h.second);
            comp_setVisible(comp, c.hojasVisibles ? CIERTO : FALSO);
        }
        EXPECT_EQ(vestrol_posee_contenido_visible_en_pantalla(d), c.contenido ? CIERTO : FALSO);
        EXPECT_EQ(vestrol_posee_componente_puede_mostrar_datos(d), c.datos ? CIERTO : FALSO);
        EXPECT_EQ(vestrol_tiene_componente_edicion_visible_en_pantalla(d), c.edicion ? CIERTO : FALSO);
        comp_destruye(&d);
    }
}

// A hidden panel hides its subtree from the editing question.
TEST_F(AspectoTest, AHiddenPanelHidesItsEditingContent)
{
    Componente_t *d = contenedor(IT_DIALOGO, "d");
    Componente_t *p = panel("p", d);
    hoja(IT_EDITTEXT, "e", p);
    EXPECT_EQ(vestrol_tiene_componente_edicion_visible_en_pantalla(d), CIERTO);
    // Only the parent is hidden; the field keeps its own visible state, so the changed answer must
    // come from the search stopping at the panel.
    comp_setVisible(p, FALSO);
    EXPECT_EQ(vestrol_tiene_componente_edicion_visible_en_pantalla(d), FALSO);
    EXPECT_EQ(vestrol_posee_contenido_visible_en_pantalla(d), CIERTO) << "visibility is not considered";
    comp_destruye(&d);
}

} // namespace
