// The button style record: what a fresh record leaves to the native layer,
// what each setter marks as given, and independent copies.
#include "base/vst_test_base.h"

#include <vestrol/wncsscomp.h>

#include <functional>
#include <string>

namespace {

using WncsscompTest = VstTestBase;

// Every optional setting of the record, as the native layer reads it.
struct Vista {
    // The order of the fields is a contract: vista and INICIAL fill them by position. A new
    // setting must be added at the same place in all three.
    ubulong tipo_letra, fondoNormal, textoNormal, fondoPulsado, textoPulsado;
    UBBOOL subrayado, conBorde;
    unsigned short borde1, borde2;
    ubulong anchoMin, altoMin;
    UBBOOL conPadding;
    unsigned short padding;
    UBBOOL conAnchoMax;
    ubulong anchoMax;
    UBBOOL iconoExacto, conRadio;
    unsigned short radio;

    // The defaulted operator compares every field, so a new field takes part in all the checks
    // without further work.
    bool operator==(const Vista &) const = default;
};

// Reads the record through its public fields and returns a snapshot by value, which stays valid
// after the record changes or is destroyed. Swapping two lines of the same type would still
// compile and mix up the settings, for example normal and pressed colours.
Vista vista(const wncsscomp_t *c)
{
    return {c->tipo_letra,
            c->color_rgb_fondo_normal,
            c->color_rgb_texto_normal,
            c->color_rgb_fondo_pulsado,
            c->color_rgb_texto_pulsado,
            c->ampersand_significa_subrayado,
            c->con_borde_definido,
            c->con_borde_1,
            c->con_borde_2,
            c->ancho_minimo,
            c->alto_minimo,
            c->padding_definido,
            c->padding_lateral,
            c->ancho_maximo_definido,
            c->ancho_maximo_pixels_texto,
            c->usar_tamano_exacto_del_icono,
            c->round_radius_definido,
            c->round_radius};
}

// Colours need a special value for "not given", because 0 is a real colour: the "texto normal" row
// sets 0x000000 and must differ from a fresh record.
const ubulong NO = WNCSSCOMP_COLOR_NO_DEFINIDO;
// Border, padding, maximum width and radius have a flag of their own beside the value, FALSO here.
// Font and minimum size have none, so for them 0 is simply the starting value.
const Vista INICIAL = {0, NO, NO, NO, NO, FALSO, FALSO, 0, 0, 0, 0, FALSO, 0, FALSO, 0, FALSO, FALSO, 0};

TEST_F(WncsscompTest, AFreshRecordSetsNothing)
{
    wncsscomp_t *css = wncsscomp_crea_inicial();
    EXPECT_EQ(vista(css), INICIAL);
    wncsscomp_destruye(&css);
    // Destroying also sets the caller's pointer to null, which is why it takes the pointer's
    // address.
    EXPECT_EQ(css, nullptr);
}

// Each setter changes its own fields only, and marks the setting as given.
TEST_F(WncsscompTest, EachSetterSetsItsOwnFieldsAndFlag)
{
    // Each row makes the same change twice: pon on a real record through the setter, esperado by
    // hand on a copy of INICIAL. The subrayado row also checks that the setter returns the record
    // it was given.
    struct Caso {
        const char *nombre;
        std::function<void(wncsscomp_t *)> pon;
        std::function<void(Vista &)> esperado;
    } casos[] = {
        {"tipo_letra", [](wncsscomp_t *c) { wncsscomp_set_tipo_letra(c, 3); }, [](Vista &v) { v.tipo_letra = 3; }},
        {"subrayado", [](wncsscomp_t *c) { EXPECT_EQ(wncsscomp_set_ampersand_significa_subrayado(c, CIERTO), c); },
         [](Vista &v) { v.subrayado = CIERTO; }},
        {"fondo normal", [](wncsscomp_t *c) { wncsscomp_set_color_rgb_fondo_normal(c, 0x112233); },
         [](Vista &v) { v.fondoNormal = 0x112233; }},
        {"texto normal", [](wncsscomp_t *c) { wncsscomp_set_color_rgb_texto_normal(c, 0x000000); },
         [](Vista &v) { v.textoNormal = 0; }},
        {"fondo pulsado", [](wncsscomp_t *c) { wncsscomp_set_color_rgb_fondo_pulsado(c, 0x0000FF); },
         [](Vista &v) { v.fondoPulsado = 0x0000FF; }},
        {"texto pulsado", [](wncsscomp_t *c) { wncsscomp_set_color_rgb_texto_pulsado(c, 0xFFFFFF); },
         [](Vista &v) { v.textoPulsado = 0xFFFFFF; }},
        {"borde, even with zeros", [](wncsscomp_t *c) { wncsscomp_set_con_borde(c, 0, 0); },
         [](Vista &v) { v.conBorde = CIERTO; }},
        {"borde", [](wncsscomp_t *c) { wncsscomp_set_con_borde(c, 1, 2); },
         [](Vista &v) { v.conBorde = CIERTO, v.borde1 = 1, v.borde2 = 2; }},
        {"minimo", [](wncsscomp_t *c) { wncsscomp_set_dimensiones_minimas_boton(c, 80, 24); },
         [](Vista &v) { v.anchoMin = 80, v.altoMin = 24; }},
        {"padding 0 is given", [](wncsscomp_t *c) { wncsscomp_set_padding_lateral(c, 0); },
         [](Vista &v) { v.conPadding = CIERTO; }},
        {"padding", [](wncsscomp_t *c) { wncsscomp_set_padding_lateral(c, 6); },
         [](Vista &v) { v.conPadding = CIERTO, v.padding = 6; }},
        {"ancho maximo", [](wncsscomp_t *c) { wncsscomp_set_ancho_maximo_pixels_texto(c, 200); },
         [](Vista &v) { v.conAnchoMax = CIERTO, v.anchoMax = 200; }},
        {"icono exacto",
         [](wncsscomp_t *c) { wncsscomp_set_usar_tamano_exacto_del_icono_en_lugar_del_enum_aspecto(c, CIERTO); },
         [](Vista &v) { v.iconoExacto = CIERTO; }},
        {"radio", [](wncsscomp_t *c) { wncsscomp_set_round_radius(c, 4); },
         [](Vista &v) { v.conRadio = CIERTO, v.radio = 4; }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new record for each row keeps flags from leaking: the border set by the zero row would
        // otherwise hide a missing flag in the next one.
        wncsscomp_t *css = wncsscomp_crea_inicial();
        caso.pon(css);
        // Starting from the initial view means that every field the row does not mention must have
        // stayed as it was. For padding 0 the flag is the only difference, so a setter that forgot
        // it would be caught.
        Vista esperada = INICIAL;
        caso.esperado(esperada);
        EXPECT_EQ(vista(css), esperada);
        wncsscomp_destruye(&css);
    }
}

TEST_F(WncsscompTest, ACopyIsIndependentOfItsOriginal)
{
    wncsscomp_t *css = wncsscomp_crea_inicial();
    wncsscomp_set_color_rgb_fondo_normal(css, 0x00FF00);
    wncsscomp_set_round_radius(css, 3);
    Vista antes = vista(css);

    wncsscomp_t *copia = wncsscomp_copia(css);
    EXPECT_EQ(vista(copia), antes);
    // Two settings are overwritten and a third, the padding, is given only in the copy, so both
    // values and flags are shown to be separate from the original.
    wncsscomp_set_color_rgb_fondo_normal(copia, 0x0000FF);
    wncsscomp_set_round_radius(copia, 9);
    wncsscomp_set_padding_lateral(copia, 2);
    EXPECT_EQ(vista(css), antes);
    EXPECT_NE(vista(copia), antes);

    // The copy has its own lifetime and needs its own destroy call; the original is still valid
    // after this one.
    wncsscomp_destruye(&copia);
    wncsscomp_destruye(&css);
}

TEST_F(WncsscompTest, TheRecordIsRequired)
{
    // The two conditions name different parameters, css_extra_boton in the copy and css in the
    // setter, so renaming either parameter changes the text expected here.
    EXPECT_ERROR_INTERNO(wncsscomp_copia(nullptr), "(css_extra_boton) != NULL");
    EXPECT_ERROR_INTERNO(wncsscomp_set_round_radius(nullptr, 1), "(css) != NULL");
}

} // namespace
