// Static texts and separator lines: the record the native layer reads, the
// constructors' defaults, links and their visited state, and the setters.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtaccion.h>
#include <vestrol/imagen.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/progreso.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/sttext.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The tests build a component, take its StText_t with sttext_getStText and compare the fields
// directly, with no window opened. Tables that compare constructors hold lambdas instead of
// components, so that each component is created under its own row's trace and destroyed before the
// next row. The record belongs to the component and is not to be used after comp_destruye.
class StTextTest : public VstTestToolkit {};

// The id arrives as a string that the caller has to free. It is copied into a std::string and
// freed here, so the tests can compare it without owning anything.
std::string id_sin_prefijo(const Componente_t *comp)
{
    char *id = vestrol_dame_id_sin_prefijo(comp);
    std::string texto = id;
    ubixstr_destruye(&id);
    return texto;
}

// The buffer holds 16 * 16 pixels of 4 bytes, 1024 in all, which matches the 32 bits per pixel
// given to the constructor. Its size is passed along, so the dimensions and the buffer have to
// change together.
Imagen_t *imagen_16(void)
{
    std::vector<unsigned char> pixels(16 * 16 * 4, 0x80);
    return imagen_crea_imagen_de_Bits(32, 16, 16, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

// Wine exports wine_get_version from its ntdll.dll and Windows does not, so looking the name up
// tells them apart at run time. GetModuleHandleW adds no reference to the module, so there is
// nothing to release. On other platforms the answer is false.
bool en_wine(void)
{
#ifdef _WIN32
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL;
#else
    return false;
#endif
}

// ---------------------------------------------------------------------------
// Lines

TEST_F(StTextTest, LinesStoreLengthCodeAndThicknessWithinTheirLimits)
{
    // In a refused row rechazo holds the text of the condition that fails, and longitud and grosor
    // are not read.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        const char *rechazo; // nullptr: accepted
        unsigned short longitud, grosor;
    };
    // The limits are tried from both sides: 3999 and 49 are stored, 4000 and 50 refused. The
    // argument of the horizontal and vertical constructors is a flag, not a thickness: 0 gives a
    // thickness of 1 and 1 gives 2. A vertical line is marked by 1005 in the length field, where a
    // plain horizontal one has 10.
    const Caso casos[] = {
        {"length 4000 refused", [] { return sttext_lineaHorizontalConTamanyo(0, 4000); }, "longitud < 4000", 0, 0},
        {"length 3999", [] { return sttext_lineaHorizontalConTamanyo(0, 3999); }, nullptr, 3999, 1},
        {"thin horizontal", [] { return sttext_lineaHorizontal(0); }, nullptr, 10, 1},
        {"thick horizontal", [] { return sttext_lineaHorizontal(1); }, nullptr, 10, 2},
        {"thickness flag 2 refused", [] { return sttext_lineaHorizontal(2); }, "grueso == 0 || grueso == 1", 0, 0},
        {"thin vertical", [] { return sttext_lineaVertical(0); }, nullptr, 1005, 1},
        {"thick vertical", [] { return sttext_lineaVertical(1); }, nullptr, 1005, 2},
        {"thickness 49", [] { return sttext_creaLinea(20, 49); }, nullptr, 20, 49},
        {"thickness 50 refused", [] { return sttext_creaLinea(20, 50); }, "grosor < 50", 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.rechazo != nullptr) {
            // The component would be created inside the macro. As the call is refused there is
            // nothing to inspect or destroy, and the row ends here.
            EXPECT_ERROR_INTERNO(c.crea(), c.rechazo);
            continue;
        }
        Componente_t *comp = c.crea();
        // Lines use the same record as static texts and differ by their kind. IT_LINEA_HORIZONTAL
        // stands for vertical lines too, so the kind does not give the direction.
        const StText_t *linea = sttext_getStText(comp);
        EXPECT_EQ(comp->tipo, IT_LINEA_HORIZONTAL);
        EXPECT_EQ(id_sin_prefijo(comp), "S");
        EXPECT_EQ(sttext_getComp(linea), comp);
        EXPECT_EQ(linea->longitud, c.longitud);
        EXPECT_EQ(linea->grosor, c.grosor);
        EXPECT_EQ(linea->justificacion, 0u);
        EXPECT_EQ(linea->ancho, 0u);
        EXPECT_EQ(linea->es_syslink, FALSO);
        EXPECT_EQ(linea->visitado, FALSO);
        EXPECT_STREQ(comp_getTexto_u(comp), L"");
        ubulong rgb = 0;
        // Under Wine a line carries a background colour of its own; elsewhere comp_getColorFondo
        // reports none. This is asked at run time because the same Windows program can run on
        // either.
        if (en_wine()) {
            ASSERT_EQ(comp_getColorFondo(comp, &rgb), CIERTO);
            EXPECT_EQ(rgb, pnpaleta_color_rgbc_tema_borde(0xA0A0A0));
        } else {
            EXPECT_EQ(comp_getColorFondo(comp, &rgb), FALSO);
        }
        comp_destruye(&comp);
    }
}

// ---------------------------------------------------------------------------
// Static texts

TEST_F(StTextTest, EveryConstructorButTheLinksGivesTheDefaultRecord)
{
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        const wchar_t *texto;
        const char *id;
        ubulong justificacion;
        unsigned short ancho;
        ubulong tipoLetra;
    };
    // "S" is the id a text gets when its constructor takes none. The width 65535 is the largest
    // that 16 bits hold and has to be stored unchanged. A NULL caption reads back as an empty
    // string, not as a null pointer.
    const Caso casos[] = {
        {"crea", [] { return sttext_crea("Nombre:", 2); }, L"Nombre:", "S", 2, 0, 0},
        {"crea_u", [] { return sttext_crea_u(L"Alto", 1); }, L"Alto", "S", 1, 0, 0},
        {"creaEx", [] { return sttext_creaEx("Ancho", 2, 120); }, L"Ancho", "S", 2, 120, 0},
        {"creaEx_u", [] { return sttext_creaEx_u(L"Ancho", 0, 65535); }, L"Ancho", "S", 0, 65535, 0},
        {"creaSimple", [] { return sttext_creaSimple("Uno"); }, L"Uno", "S", 0, 0, 0},
        {"creaSimple_u", [] { return sttext_creaSimple_u(L"Dos"); }, L"Dos", "S", 0, 0, 0},
        {"creaSimpleConId", [] { return sttext_creaSimpleConId(L"Tres", "titulo"); }, L"Tres", "titulo", 0, 0, 0},
        {"creaNegrita", [] { return sttext_creaNegrita("Cuatro"); }, L"Cuatro", "S", 0, 0, 1},
        {"creaNegrita_u", [] { return sttext_creaNegrita_u(L"Cinco"); }, L"Cinco", "S", 0, 0, 1},
        {"creaNegritaConJustificacion", [] { return sttext_creaNegritaConJustificacion("Seis", 2); }, L"Seis", "S",
         2, 0, 1},
        {"creaNegritaConJustificacion_u", [] { return sttext_creaNegritaConJustificacion_u(L"Siete", 1); },
         L"Siete", "S", 1, 0, 1},
        {"creaBase with NULL caption", [] { return sttext_creaBase_u(nullptr, 3, 7, FALSO, 1, "b"); }, L"", "b", 3,
         7, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        const StText_t *st = sttext_getStText(comp);
        EXPECT_EQ(comp->tipo, IT_STTEXT);
        EXPECT_EQ(st->comp, comp);
        EXPECT_STREQ(comp_getTexto_u(comp), c.texto);
        EXPECT_EQ(id_sin_prefijo(comp), c.id);
        EXPECT_EQ(st->justificacion, c.justificacion);
        EXPECT_EQ(st->ancho, c.ancho);
        EXPECT_EQ(comp->textoNegrita, c.tipoLetra);
        // These defaults are the highest value of their width, not 0. For the two maximum widths
        // it is the value a limit returns to when the other one is set.
        EXPECT_EQ(st->alto, 0xFFFFu);
        EXPECT_EQ(st->anchoMaximoCaracteres, 0xFFFFFFFFu);
        EXPECT_EQ(st->anchoMaximoPixels, 0xFFFFFFFFu);
        EXPECT_EQ(st->colorTexto, 0xFFFFFFFFu);
        EXPECT_EQ(st->longitud, 0u);
        EXPECT_EQ(st->grosor, 0u);
        EXPECT_EQ(st->es_syslink, FALSO);
        EXPECT_EQ(st->visitado, FALSO);
        // The link colours are filled in for plain texts too, so only es_syslink tells a link from
        // a text. The expected values go through the theme functions, which keeps the test valid
        // under whichever theme is active.
        EXPECT_EQ(st->colorVisitado, pnpaleta_color_rgbc_tema_texto(0x800080));
        EXPECT_EQ(st->colorTercero, pnpaleta_color_rgbc_tema_texto(0x0000FF));
        comp_destruye(&comp);
    }
}

TEST_F(StTextTest, IconTextsShowTheImageJustifiedAsImages)
{
    // pixelsMaximos is an argument only for creaIconoConTamanyo; for creaIcono it is just the
    // default expected in the record.
    struct Caso {
        const char *nombre;
        bool conTamanyo;
        ubulong pixelsMaximos;
    };
    const Caso casos[] = {{"creaIcono", false, 0xFFFFFFFFu}, {"creaIconoConTamanyo", true, 48}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row needs an image of its own. The component gives back this very pointer, and the
        // test leaves the image to it instead of destroying it.
        Imagen_t *imagen = imagen_16();
        Componente_t *comp = c.conTamanyo ? sttext_creaIconoConTamanyo(imagen, c.pixelsMaximos) : sttext_creaIcono(imagen);
        const StText_t *st = sttext_getStText(comp);
        EXPECT_EQ(comp_getIcono(comp), imagen);
        EXPECT_STREQ(comp_getTexto_u(comp), L"");
        // The caller gives no justification: the icon constructors set 1 themselves, where
        // sttext_creaSimple leaves 0.
        EXPECT_EQ(st->justificacion, 1u);
        EXPECT_EQ(st->anchoMaximoPixels, c.pixelsMaximos);
        EXPECT_EQ(st->anchoMaximoCaracteres, 0xFFFFFFFFu);
        comp_destruye(&comp);
    }
}

// ---------------------------------------------------------------------------
// Links

bool s_receptorLlamado = false;

// Leaves the event as it is, so the chain goes on to the receiver that the link added for itself.
void i_receptor_sigue(EventoAccion_t *, void *)
{
    s_receptorLlamado = true;
}

// Sets the flag before stopping the chain, so the test can tell a stopped chain from a receiver
// that was never called.
void i_receptor_para(EventoAccion_t *evt, void *)
{
    s_receptorLlamado = true;
    evtaccion_noContinuarEncadenamiento(evt);
}

TEST_F(StTextTest, LinksStartInTheThemeColoursWithTheLinkCursor)
{
    // visitadoComoTexto marks the simple link, whose visited colour equals its text colour:
    // following it changes visitado but not the colour shown.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        const wchar_t *texto;
        ubulong tipoLetra;
        bool visitadoComoTexto;
    };
    const Caso casos[] = {
        {"enlace_u", [] { return sttext_crea_enlace_u(L"Web", rcpaccion_creaConDato(i_receptor_sigue, nullptr)); },
         L"Web", 5, false},
        {"enlace", [] { return sttext_crea_enlace("Ayuda", rcpaccion_creaConDato(i_receptor_sigue, nullptr)); },
         L"Ayuda", 5, false},
        {"enlace_sencillo_u",
         [] { return sttext_crea_enlace_sencillo_u(L"Mas", rcpaccion_creaConDato(i_receptor_sigue, nullptr)); },
         L"Mas", 0, true},
    };
    // Blue is the high byte here, as in a Windows COLORREF, so 0xFF0000 is blue and 0x0000FF red.
    const ubulong azul = pnpaleta_color_rgbc_tema_texto(0xFF0000);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        const StText_t *st = sttext_getStText(comp);
        EXPECT_STREQ(comp_getTexto_u(comp), c.texto);
        EXPECT_EQ(st->es_syslink, CIERTO);
        EXPECT_EQ(st->visitado, FALSO);
        EXPECT_EQ(st->colorTexto, azul);
        EXPECT_EQ(st->colorVisitado, c.visitadoComoTexto ? azul : pnpaleta_color_rgbc_tema_texto(0x800080));
        EXPECT_EQ(st->colorTercero, pnpaleta_color_rgbc_tema_texto(0x0000FF));
        EXPECT_EQ(comp->cursor, 10u);
        EXPECT_EQ(comp->textoNegrita, c.tipoLetra);
        comp_destruye(&comp);
    }
}

// The link's own receiver runs after the caller's: a caller that stops the
// chain keeps the link unvisited.
TEST_F(StTextTest, ALinkIsVisitedAfterItsActionUnlessTheCallerStopsTheChain)
{
    struct Caso {
        const char *nombre;
        rcpaccion_accionRealizada_t receptor;
        UBBOOL visitado;
    };
    const Caso casos[] = {
        {"caller goes on", i_receptor_sigue, CIERTO},
        {"caller stops the chain", i_receptor_para, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = sttext_crea_enlace_u(L"Web", rcpaccion_creaConDato(c.receptor, nullptr));
        // Both receivers share this flag. Without the reset, the first row's call would hide a
        // receiver that was not called in the second.
        s_receptorLlamado = false;
        // Runs the receiver chain directly, so a link can be followed without a window or a click.
        comp_procesaAccion(comp, 0);
        EXPECT_TRUE(s_receptorLlamado);
        EXPECT_EQ(sttext_getStText(comp)->visitado, c.visitado);
        comp_destruye(&comp);
    }
}

// ---------------------------------------------------------------------------
// Setters

TEST_F(StTextTest, OnlyOneMaximumWidthHoldsAtATime)
{
    Componente_t *comp = sttext_creaSimple_u(L"Texto");
    StText_t *st = sttext_getStText(comp);
    // Pixels, then characters, then pixels again: each setter is seen to clear a limit that the
    // other has really set, in both directions.
    sttext_establaceAnchoMaximoPixels(st, 200);
    sttext_establaceAnchoMaximo(st, 30);
    EXPECT_EQ(st->anchoMaximoCaracteres, 30u);
    EXPECT_EQ(st->anchoMaximoPixels, 0xFFFFFFFFu);
    sttext_establaceAnchoMaximoPixels(st, 200);
    EXPECT_EQ(st->anchoMaximoCaracteres, 0xFFFFFFFFu);
    EXPECT_EQ(st->anchoMaximoPixels, 200u);
    comp_destruye(&comp);
}

TEST_F(StTextTest, SettersChangeTheRecordTheNativeLayerReads)
{
    Componente_t *comp = sttext_crea_enlace_u(L"Web", rcpaccion_creaConDato(i_receptor_sigue, nullptr));
    StText_t *st = sttext_getStText(comp);

    // One colour replaces all three, the visited one included, so a link coloured this way no
    // longer shows whether it was followed.
    sttext_setColor(st, 0x123456);
    EXPECT_EQ(st->colorTexto, 0x123456u);
    EXPECT_EQ(st->colorVisitado, 0x123456u);
    EXPECT_EQ(st->colorTercero, 0x123456u);

    // The visited colour comes first and the text colour second. Three different values make a
    // swapped pair visible.
    sttext_setColoresEnlace(st, 1, 2, 3);
    EXPECT_EQ(st->colorVisitado, 1u);
    EXPECT_EQ(st->colorTexto, 2u);
    EXPECT_EQ(st->colorTercero, 3u);

    sttext_justificacion(st, 2);
    sttext_establaceAnchoYAlto(st, 80, 24);
    // The font is kept in the component's textoNegrita and not in StText_t, which is why it is
    // checked on comp below.
    sttext_setTipoLetra(st, 1);
    EXPECT_EQ(st->justificacion, 2u);
    EXPECT_EQ(st->ancho, 80u);
    EXPECT_EQ(st->alto, 24u);
    EXPECT_EQ(comp->textoNegrita, 1u);
    comp_destruye(&comp);
}

TEST_F(StTextTest, NumbersBecomeTheCaption)
{
    // The separators are shared by the whole toolkit, not held by the text. The test keeps the
    // current ones, sets the ones its expected captions are written with and puts the old ones
    // back at the end.
    wchar_t miles = 0, decimales = 0;
    toolkit_getSeparadoresMillaresYDecimales(&miles, &decimales);
    toolkit_setSeparadoresMillaresYDecimales('.', ',');

    struct Caso {
        const char *nombre;
        std::function<void(StText_t *)> pon;
        const wchar_t *texto;
    };
    // The last argument is the smallest unit to keep: 1234.56 to 0.1 gives 1234,6, and a unit of 1
    // gives no decimals. sttext_setNumero does not group thousands, while sttext_setMoneda does:
    // 1234567.891 to 0.01 becomes 1.234.567,89. The unsigned maximum would come out as -1 if it
    // passed through a signed 32-bit number.
    const Caso casos[] = {
        {"unsigned 0", [](StText_t *st) { sttext_setNumeroULong(st, 0); }, L"0"},
        {"unsigned maximum", [](StText_t *st) { sttext_setNumeroULong(st, 0xFFFFFFFFu); }, L"4294967295"},
        {"number rounded to the precision", [](StText_t *st) { sttext_setNumero(st, 1234.56, 0.1); }, L"1234,6"},
        {"whole number", [](StText_t *st) { sttext_setNumero(st, -7, 1); }, L"-7"},
        {"money with thousands", [](StText_t *st) { sttext_setMoneda(st, 1234567.891, 0.01); }, L"1.234.567,89"},
    };
    // One component serves the whole table, so each call also has to replace the caption left by
    // the row before.
    Componente_t *comp = sttext_creaSimple_u(L"x");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.pon(sttext_getStText(comp));
        EXPECT_STREQ(comp_getTexto_u(comp), c.texto);
    }
    comp_destruye(&comp);
    // Reached even when a row fails, since the EXPECT macros do not leave the test.
    toolkit_setSeparadoresMillaresYDecimales((char)miles, (char)decimales);
}

TEST_F(StTextTest, TheRecordIsReachedOnlyFromItsKinds)
{
    // A progress bar is neither a static text nor a line, the two kinds that own this record, so
    // the request is refused.
    Componente_t *barra = progres_crea("p", 10, 10);
    EXPECT_ERROR_INTERNO(sttext_getStText(barra), "comp->tipo == IT_STTEXT || comp->tipo == IT_LINEA_HORIZONTAL");
    comp_destruye(&barra);
}

} // namespace
