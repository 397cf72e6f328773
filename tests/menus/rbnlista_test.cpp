// Ribbon list cells: the record's content as the registered native functions
// receive it, measuring against the minimum width, the texts below, the
// background colour, the comparison used for sorting, hit tests, reuse of a
// cell, multi-icon records and the assertions of misuse.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/imagen.h>
#include <vestrol/rbncelda.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the registered functions last received.
struct Llamada {
    int veces = 0;
    ubulong indentacion = 0;
    UBBOOL con_expansion = FALSO;
    const Imagen_t *icono_expansion = nullptr;
    ubulong tipo = 99;
    // Borrowed pointers into the cell's own record, valid while the cell lives and its icons are
    // not replaced. Tests compare them by identity or by width.
    std::vector<const Imagen_t *> iconos;
    // Kept apart from the vector because a null icon record and a record without images would both
    // leave it empty. con_texto does the same for a null text against an empty one.
    bool con_iconos = false;
    bool con_texto = false;
    std::wstring texto;
    ubulong formato_texto = 0, color_texto = 0, extra_texto = 0;
    UBBOOL con_texto_derecha = FALSO;
    bool hay_texto_derecha = false;
    std::wstring texto_derecha;
    ubulong formato_texto_derecha = 0, color_texto_derecha = 0;
    // A copy of one text below. The text is held as a wstring, so it outlasts the array passed to
    // the drawing function.
    struct Abajo {
        std::wstring texto;
        ubulong formato, color, extra;
    };
    std::vector<Abajo> abajo;
    // Values handed over unchanged.
    void *valor1 = nullptr, *valor2 = nullptr, *dispositivo = nullptr;
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    UBBOOL flag1 = FALSO, flag2 = FALSO;
};

// Joins what the four registered functions received with the answers they are to give. A test sets
// the answers before calling the cell and reads the records afterwards.
struct Nativo {
    Llamada medida, dibujo, expansion, icono_texto;
    ubulong ancho_medido = 0;
    ubulong respuesta_dibujo = 0;
    UBBOOL respuesta_expansion = FALSO;
    UBBOOL respuesta_icono_texto = FALSO;
};

// The registered functions are plain functions without a data pointer, so they reach the shared
// state through this single instance. SetUp resets it for each test.
Nativo &nativo()
{
    static Nativo n;
    return n;
}

void i_anota_contenido(Llamada &l, const rbncelda_multicono_t *iconos, const wchar_t *texto)
{
    l.con_iconos = iconos != nullptr;
    // The record is reused from call to call, so the images of the previous call have to go first.
    l.iconos.clear();
    if (iconos != nullptr)
        for (ubulong i = 0; i < iconos->num; i++)
            l.iconos.push_back(iconos->imagenes[i]);
    l.con_texto = texto != nullptr;
    l.texto = texto != nullptr ? texto : L"";
}

// Stands in for the native measuring function. It records the arguments and hands back
// ancho_medido through the pointer, so a test decides the width that the cell then compares with
// its minimum.
void i_medida(ubulong indentacion, UBBOOL con_expansion, const Imagen_t *icono_expansion, ubulong tipo,
              const rbncelda_multicono_t *iconos, const wchar_t *texto, ubulong formato_texto,
              UBBOOL con_texto_derecha, const wchar_t *texto_derecha, ubulong *ancho, void *valor1, void *valor2)
{
    Llamada &l = nativo().medida;
    // Counts calls since the last reset, while the other fields keep the values of the latest
    // call.
    l.veces++;
    l.indentacion = indentacion;
    l.con_expansion = con_expansion;
    l.icono_expansion = icono_expansion;
    l.tipo = tipo;
    i_anota_contenido(l, iconos, texto);
    l.formato_texto = formato_texto;
    l.con_texto_derecha = con_texto_derecha;
    l.hay_texto_derecha = texto_derecha != nullptr;
    l.texto_derecha = texto_derecha != nullptr ? texto_derecha : L"";
    l.valor1 = valor1;
    l.valor2 = valor2;
    *ancho = nativo().ancho_medido;
}

// Stands in for the native drawing function and is the main window on a cell's content: most tests
// change a cell, draw it and read here what was passed. It paints nothing.
ubulong i_dibuja(void *dispositivo, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag1, UBBOOL flag2,
                 ubulong indentacion, UBBOOL con_expansion, const Imagen_t *icono_expansion, ubulong tipo,
                 const rbncelda_multicono_t *iconos, const wchar_t *texto, ubulong formato_texto,
                 ubulong color_texto, ubulong extra_texto, UBBOOL con_texto_derecha, const wchar_t *texto_derecha,
                 ubulong formato_texto_derecha, ubulong color_texto_derecha, ubulong num_textos_abajo,
                 const rbncelda_texto_abajo_t *textos_abajo)
{
    Llamada &l = nativo().dibujo;
    l.veces++;
    l.dispositivo = dispositivo;
    l.x = x;
    l.y = y;
    l.ancho = ancho;
    l.alto = alto;
    l.flag1 = flag1;
    l.flag2 = flag2;
    l.indentacion = indentacion;
    l.con_expansion = con_expansion;
    l.icono_expansion = icono_expansion;
    l.tipo = tipo;
    i_anota_contenido(l, iconos, texto);
    l.formato_texto = formato_texto;
    l.color_texto = color_texto;
    l.extra_texto = extra_texto;
    l.con_texto_derecha = con_texto_derecha;
    l.hay_texto_derecha = texto_derecha != nullptr;
    l.texto_derecha = texto_derecha != nullptr ? texto_derecha : L"";
    l.formato_texto_derecha = formato_texto_derecha;
    l.color_texto_derecha = color_texto_derecha;
    // As with the icons, the list is rebuilt on each call, so it shows the texts of the latest
    // drawing alone.
    l.abajo.clear();
    for (ubulong i = 0; i < num_textos_abajo; i++)
        l.abajo.push_back({textos_abajo[i].texto, textos_abajo[i].formato, textos_abajo[i].color,
                           textos_abajo[i].extra});
    // The cell's drawing call is expected to pass this value back to its caller unchanged.
    return nativo().respuesta_dibujo;
}

// Stands in for the native hit test of the expansion icon. The result is fixed by the test and
// doesn't depend on the point, so what gets checked is the forwarding and not the geometry.
UBBOOL i_sobre_expansion(ublong x, ublong y, UBBOOL flag, ubulong indentacion)
{
    Llamada &l = nativo().expansion;
    l.veces++;
    l.x = x;
    l.y = y;
    l.flag1 = flag;
    l.indentacion = indentacion;
    return nativo().respuesta_expansion;
}

// Same scheme for the icon and text. It also receives whether the cell has an expansion.
UBBOOL i_sobre_icono_texto(ublong x, ublong y, UBBOOL flag, ubulong indentacion, UBBOOL con_expansion)
{
    Llamada &l = nativo().icono_texto;
    l.veces++;
    l.x = x;
    l.y = y;
    l.flag1 = flag;
    l.indentacion = indentacion;
    l.con_expansion = con_expansion;
    return nativo().respuesta_icono_texto;
}

// A distinguishable image: its width tells it apart.
Imagen_t *imagen(ubulong ancho) { return imagen_creaPredefinida(IMAGEN_PREDEFINIDA_INFORMACION, ancho, 16); }

// Reads back the width that imagen was given, which serves as the image's identity where the
// pointer itself is not at hand.
ubulong ancho_de(const Imagen_t *img)
{
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(img, &ancho, &alto);
    return ancho;
}

// Fixture that registers the four recording functions for each test and removes them afterwards,
// since the registration is global. A cell stored in celda_ is destroyed by TearDown, while cells
// held in local variables are the test's own to destroy.
class RbnCeldaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Clears the call counts and the prepared answers left by an earlier test.
        nativo() = Nativo{};
        rbncelda_registra_funciones(i_medida, i_dibuja, i_sobre_expansion, i_sobre_icono_texto);
    }
    void TearDown() override
    {
        // Null in the tests that create and destroy their cells themselves, and rbncelda_destruye
        // asserts on a null cell.
        if (celda_ != nullptr)
            rbncelda_destruye(&celda_);
        rbncelda_registra_funciones(nullptr, nullptr, nullptr, nullptr);
        VstTestToolkit::TearDown();
    }
    // Draws the cell and answers what the drawing function received.
    const Llamada &dibujada(const datos_celda *celda)
    {
        (void)rbncelda_dibuja_celda(celda, nullptr, 0, 0, 100, 20, FALSO, FALSO);
        // A reference to the shared record and not a copy: the next drawing changes what the
        // caller sees through it.
        return nativo().dibujo;
    }
    datos_celda *celda_ = nullptr;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(RbnCeldaTest, AFreshCellIsEmptyWithItsColoursUnset)
{
    celda_ = rbncelda_crea_vacio(7, 3);
    EXPECT_EQ(rbncelda_get_ind_fila_celda(celda_), 7u);
    EXPECT_EQ(rbncelda_get_texto(celda_), nullptr);
    EXPECT_EQ(rbncelda_get_tooltip(celda_), nullptr);
    EXPECT_EQ(rbncelda_es_celda_con_icono_expansion(celda_), FALSO);
    // An arbitrary start value. The getter answers FALSO for an unset colour and must leave the
    // output as it was, so 12345 has to survive.
    ubulong rgb = 12345;
    EXPECT_EQ(rbncelda_get_color_fondo(celda_, &rgb), FALSO);
    EXPECT_EQ(rgb, 12345u);

    const Llamada &l = dibujada(celda_);
    EXPECT_EQ(l.tipo, CELDA_RIBBON_VACIA);
    EXPECT_FALSE(l.con_iconos);
    EXPECT_FALSE(l.con_texto);
    EXPECT_EQ(l.indentacion, 0u);
    EXPECT_EQ(l.con_expansion, FALSO);
    EXPECT_EQ(l.icono_expansion, nullptr);
    // Unset text colours reach the native side as the special value RBNCELDA_SIN_COLOR, which
    // keeps them apart from a colour of 0.
    EXPECT_EQ(l.color_texto, RBNCELDA_SIN_COLOR);
    EXPECT_EQ(l.color_texto_derecha, RBNCELDA_SIN_COLOR);
    EXPECT_EQ(l.con_texto_derecha, FALSO);
    EXPECT_FALSE(l.hay_texto_derecha);
    EXPECT_TRUE(l.abajo.empty());
}

TEST_F(RbnCeldaTest, TheBackgroundColourIsReportedOnlyOnceSet)
{
    // The first row is 0 on purpose: a colour of zero must count as set and not be taken for "no
    // colour".
    struct Caso {
        ubulong rgb;
    } casos[] = {{0u}, {0x00FF00FFu}, {0x00FFFFFFu}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rgb);
        datos_celda *celda = rbncelda_crea_vacio(0, 0);
        rbncelda_set_color_fondo(celda, c.rgb);
        ubulong rgb = 1;
        EXPECT_EQ(rbncelda_get_color_fondo(celda, &rgb), CIERTO);
        EXPECT_EQ(rgb, c.rgb);
        // The output may be null when the caller just wants to know whether a colour was set.
        EXPECT_EQ(rbncelda_get_color_fondo(celda, nullptr), CIERTO);
        rbncelda_destruye(&celda);
        EXPECT_EQ(celda, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Content as the native layer receives it

TEST_F(RbnCeldaTest, EveryFieldReachesTheDrawingFunctionUnchanged)
{
    celda_ = rbncelda_crea_vacio(2, 1);
    // The images have different widths and pass to the cell, which is why the test doesn't destroy
    // them.
    Imagen_t *expansion = imagen(9);
    Imagen_t *a = imagen(11);
    Imagen_t *b = imagen(12);
    rbncelda_set_con_expansion(celda_, expansion);
    rbncelda_set_indentacion(celda_, 24);
    rbncelda_set_celda_tipo_MULTICONO_TEXTO(celda_, rbncelda_crea_multicono_2(a, b), L"Principal", 5, 0x112233);
    rbncelda_set_texto_derecha(celda_, L"Derecha", 6, 0x445566);
    rbncelda_append_texto_abajo(celda_, L"Abajo", 7, 0x778899, 8);
    int dispositivo = 0;
    // An arbitrary answer, used to see that the drawing function's result comes back through the
    // cell.
    nativo().respuesta_dibujo = 42;

    // The negative x checks that the coordinates keep their sign, and the two flags differ so that
    // swapping them would show.
    EXPECT_EQ(rbncelda_dibuja_celda(celda_, &dispositivo, -3, 4, 120, 30, CIERTO, FALSO), 42u);
    const Llamada &l = nativo().dibujo;
    EXPECT_EQ(l.veces, 1);
    EXPECT_EQ(l.dispositivo, &dispositivo);
    EXPECT_EQ(l.x, -3);
    EXPECT_EQ(l.y, 4);
    EXPECT_EQ(l.ancho, 120u);
    EXPECT_EQ(l.alto, 30u);
    EXPECT_EQ(l.flag1, CIERTO);
    EXPECT_EQ(l.flag2, FALSO);
    EXPECT_EQ(l.indentacion, 24u);
    EXPECT_EQ(l.con_expansion, CIERTO);
    // Compared by pointer: the drawing function gets the very image that was given to the cell,
    // not a copy.
    EXPECT_EQ(l.icono_expansion, expansion);
    EXPECT_EQ(l.tipo, CELDA_RIBBON_ICONO_TEXTO);
    // The order of the icon record has to be kept as well as the images themselves.
    EXPECT_EQ(l.iconos, (std::vector<const Imagen_t *>{a, b}));
    EXPECT_EQ(l.texto, L"Principal");
    EXPECT_EQ(l.formato_texto, 5u);
    EXPECT_EQ(l.color_texto, 0x112233u);
    EXPECT_EQ(l.con_texto_derecha, CIERTO);
    EXPECT_EQ(l.texto_derecha, L"Derecha");
    EXPECT_EQ(l.formato_texto_derecha, 6u);
    EXPECT_EQ(l.color_texto_derecha, 0x445566u);
    ASSERT_EQ(l.abajo.size(), 1u);
    EXPECT_EQ(l.abajo[0].texto, L"Abajo");
    EXPECT_EQ(l.abajo[0].formato, 7u);
    EXPECT_EQ(l.abajo[0].color, 0x778899u);
    EXPECT_EQ(l.abajo[0].extra, 8u);
}

TEST_F(RbnCeldaTest, EachKindSetterLeavesOnlyWhatItsKindCarries)
{
    struct Caso {
        const char *nombre;
        // Sets the kind under test on a cell that already holds another kind's content.
        std::function<void(datos_celda *)> pon;
        ubulong tipo;
        std::vector<ubulong> anchos_iconos; // empty: no icon record
        const wchar_t *texto;              // NULL: no text
        ubulong extra;
    } casos[] = {
        {"vacia", [](datos_celda *c) { rbncelda_set_celda_tipo_VACIA(c); }, CELDA_RIBBON_VACIA, {}, nullptr, 0},
        {"icono", [](datos_celda *c) { rbncelda_set_celda_tipo_ICONO(c, imagen(21)); }, CELDA_RIBBON_ICONO, {21},
         nullptr, 0},
        {"multicono",
         [](datos_celda *c) {
             rbncelda_set_celda_tipo_MULTICONO(c, rbncelda_crea_multicono_3(imagen(21), imagen(22), imagen(23)));
         },
         CELDA_RIBBON_ICONO, {21, 22, 23}, nullptr, 0},
        {"texto", [](datos_celda *c) { rbncelda_set_celda_tipo_TEXTO(c, L"t", 1, 2, 3); }, CELDA_RIBBON_TEXTO, {},
         L"t", 3},
        {"icono y texto", [](datos_celda *c) { rbncelda_set_celda_tipo_ICONO_TEXTO(c, imagen(21), L"it", 1, 2); },
         CELDA_RIBBON_ICONO_TEXTO, {21}, L"it", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Filled first with a text and icons of another kind, which must go.
        datos_celda *celda = rbncelda_crea_vacio(0, 0);
        // Two icons, a text and the values 9 and 9 go in first. Whatever the setter under test
        // fails to clear would then show up in the drawing.
        rbncelda_set_celda_tipo_MULTICONO_TEXTO(celda, rbncelda_crea_multicono_2(imagen(31), imagen(32)),
                                                L"anterior", 9, 9);
        c.pon(celda);
        const Llamada &l = dibujada(celda);
        EXPECT_EQ(l.tipo, c.tipo);
        // A kind without icons must pass a null record, and not one with zero images.
        EXPECT_EQ(l.con_iconos, !c.anchos_iconos.empty());
        std::vector<ubulong> anchos;
        for (const Imagen_t *img : l.iconos)
            anchos.push_back(ancho_de(img));
        EXPECT_EQ(anchos, c.anchos_iconos);
        EXPECT_EQ(l.con_texto, c.texto != nullptr);
        EXPECT_EQ(rbncelda_get_texto(celda) != nullptr, c.texto != nullptr);
        if (c.texto != nullptr) {
            // The rows with a text use format 1 and colour 2. The extra value is 3 where the
            // setter takes one, and 0 for icon with text, whose setter has no such argument.
            EXPECT_EQ(l.texto, c.texto);
            EXPECT_EQ(std::wstring(rbncelda_get_texto(celda)), c.texto);
            EXPECT_EQ(l.formato_texto, 1u);
            EXPECT_EQ(l.color_texto, 2u);
            EXPECT_EQ(l.extra_texto, c.extra);
        }
        rbncelda_destruye(&celda);
    }
}

TEST_F(RbnCeldaTest, ReplacedTextsAndIconsAreReleased)
{
    // The fixture's balance of blocks and the sanitizer catch what is kept.
    celda_ = rbncelda_crea_vacio(0, 0);
    // Each round replaces the icon, both texts, the tooltip and the expansion image of the round
    // before. The last round has i = 2, so widths 12 and 22 must be the ones left.
    for (int i = 0; i < 3; i++) {
        rbncelda_set_celda_tipo_ICONO_TEXTO(celda_, imagen(10 + i), L"texto", 0, 0);
        rbncelda_set_texto_derecha(celda_, L"derecha", 0, 0);
        rbncelda_set_tooltip(celda_, L"ayuda");
        rbncelda_set_con_expansion(celda_, imagen(20 + i));
    }
    // A null tooltip removes the present one, and this has to release it too.
    rbncelda_set_tooltip(celda_, nullptr);
    EXPECT_EQ(rbncelda_get_tooltip(celda_), nullptr);
    const Llamada &l = dibujada(celda_);
    ASSERT_EQ(l.iconos.size(), 1u);
    EXPECT_EQ(ancho_de(l.iconos[0]), 12u);
    EXPECT_EQ(ancho_de(l.icono_expansion), 22u);
}

TEST_F(RbnCeldaTest, TextsBelowStopAtTen)
{
    celda_ = rbncelda_crea_vacio(0, 0);
    // Eleven texts with values that differ by index, 0 to 10. The last one is ignored without an
    // error, so the list drawn must be exactly the first ten in order.
    for (ubulong i = 0; i < 11; i++)
        rbncelda_append_texto_abajo(celda_, std::to_wstring(i).c_str(), i, 100 + i, 200 + i);
    const Llamada &l = dibujada(celda_);
    ASSERT_EQ(l.abajo.size(), RBNCELDA_MAX_TEXTOS_ABAJO);
    for (ubulong i = 0; i < RBNCELDA_MAX_TEXTOS_ABAJO; i++) {
        EXPECT_EQ(l.abajo[i].texto, std::to_wstring(i));
        EXPECT_EQ(l.abajo[i].formato, i);
        EXPECT_EQ(l.abajo[i].color, 100 + i);
        EXPECT_EQ(l.abajo[i].extra, 200 + i);
    }
}

TEST_F(RbnCeldaTest, ResetKeepsTheRightTextTheColoursAndTheMinimumWidth)
{
    // Every part of the cell gets a value first, so that both what the reset clears and what it
    // keeps can be told from a fresh cell.
    celda_ = rbncelda_crea_vacio(1, 2);
    rbncelda_set_con_expansion(celda_, imagen(9));
    rbncelda_set_indentacion(celda_, 16);
    rbncelda_set_celda_tipo_ICONO_TEXTO(celda_, imagen(10), L"texto", 3, 0x0000FF);
    rbncelda_set_texto_derecha(celda_, L"derecha", 4, 0x00FF00);
    rbncelda_append_texto_abajo(celda_, L"abajo", 0, 0, 0);
    rbncelda_set_tooltip(celda_, L"ayuda");
    rbncelda_set_color_fondo(celda_, 0xABCDEF);
    rbncelda_set_ancho_minimo(celda_, 80);

    // Clears the kind with its icons and text, the expansion, the indentation, the texts below and
    // the tooltip, and takes the new row number. The old pointer stays valid, which is what allows
    // a cell to be reused.
    rbncelda_reset_datos(celda_, 5, 6);

    EXPECT_EQ(rbncelda_get_ind_fila_celda(celda_), 5u);
    EXPECT_EQ(rbncelda_get_texto(celda_), nullptr);
    EXPECT_EQ(rbncelda_get_tooltip(celda_), nullptr);
    EXPECT_EQ(rbncelda_es_celda_con_icono_expansion(celda_), FALSO);
    ubulong rgb = 0;
    EXPECT_EQ(rbncelda_get_color_fondo(celda_, &rgb), CIERTO);
    EXPECT_EQ(rgb, 0xABCDEFu);
    const Llamada &l = dibujada(celda_);
    EXPECT_EQ(l.tipo, CELDA_RIBBON_VACIA);
    EXPECT_FALSE(l.con_iconos);
    EXPECT_EQ(l.icono_expansion, nullptr);
    EXPECT_EQ(l.indentacion, 0u);
    EXPECT_TRUE(l.abajo.empty());
    // The main text is gone but its colour remains, so a reused cell that needs another colour has
    // to set it again.
    EXPECT_EQ(l.color_texto, 0x0000FFu);
    EXPECT_EQ(l.con_texto_derecha, CIERTO);
    EXPECT_EQ(l.texto_derecha, L"derecha");
    EXPECT_EQ(l.color_texto_derecha, 0x00FF00u);
    // The measured width is below the minimum set before the reset. The answer 80 instead of 10
    // shows that the minimum was kept.
    nativo().ancho_medido = 10;
    EXPECT_EQ(rbncelda_get_ancho_maximo_celda(celda_, nullptr, nullptr), 80u);
}

// ---------------------------------------------------------------------------
// Sorting

TEST_F(RbnCeldaTest, CellsCompareByTheirMainTextWithCaseDistinguished)
{
    // A missing text sorts as an empty one. The rest compares by character code, with results of
    // exactly -1, 0 or 1: "B" comes before "a" because 0x42 is less than 0x61, and a text that is
    // the start of another comes first. In UTF-16 the emoji begins with the unit 0xD83D, below
    // 0xFF21, so a comparison unit by unit would give the opposite sign in the last two rows.
    struct Caso {
        const wchar_t *texto1; // NULL: no text
        const wchar_t *texto2;
        int esperado;
    } casos[] = {
        {nullptr, nullptr, 0},
        {nullptr, L"", 0},
        {L"", nullptr, 0},
        {nullptr, L"a", -1},
        {L"abc", L"abc", 0},
        {L"abc", L"abd", -1},
        {L"abd", L"abc", 1},
        {L"ab", L"abc", -1},
        {L"abc", L"ab", 1},
        {L"a", L"A", 1},
        {L"A", L"a", -1},
        {L"B", L"a", -1},
        // By character, whatever the width of wchar_t: a character beyond
        // U+FFFF sorts after every character below it.
        {L"\U0001F600", L"\uFF21", 1},
        {L"\uFF21", L"\U0001F600", -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << (c.texto1 ? "text" : "none") << " / " << (c.texto2 ? "text" : "none")
                                          << " -> " << c.esperado);
        // The two cells have different row numbers, and equal texts must still give 0, so the row
        // plays no part in the comparison.
        datos_celda *a = rbncelda_crea_vacio(0, 0);
        datos_celda *b = rbncelda_crea_vacio(1, 0);
        // With a null text the cell is left as created, which is the "no text" case.
        if (c.texto1 != nullptr)
            rbncelda_set_celda_tipo_TEXTO(a, c.texto1, 0, 0, 0);
        if (c.texto2 != nullptr)
            rbncelda_set_celda_tipo_TEXTO(b, c.texto2, 0, 0, 0);
        EXPECT_EQ(rbncelda_compara(a, b), c.esperado);
        rbncelda_destruye(&a);
        rbncelda_destruye(&b);
    }
}

// ---------------------------------------------------------------------------
// Measuring and hit tests

TEST_F(RbnCeldaTest, TheMeasuredWidthIsNeverBelowTheMinimum)
{
    struct Caso {
        // The expected width is the larger of the two: 30 against 50 gives 50, and 51 against 50
        // gives 51. A minimum of 0 leaves the measured width as it is.
        ubulong medido, minimo, esperado;
    } casos[] = {{30, 0, 30}, {30, 50, 50}, {50, 50, 50}, {51, 50, 51}, {0, 10, 10}, {0, 0, 0}};
    // Their addresses alone matter. They must reach the measuring function as they were given.
    int v1 = 0, v2 = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.medido << " / " << c.minimo);
        datos_celda *celda = rbncelda_crea_vacio(0, 0);
        rbncelda_set_celda_tipo_TEXTO(celda, L"texto", 77, 0, 0);
        rbncelda_set_texto_derecha(celda, L"d", 0, 0);
        rbncelda_set_indentacion(celda, 8);
        rbncelda_set_ancho_minimo(celda, c.minimo);
        nativo().ancho_medido = c.medido;
        EXPECT_EQ(rbncelda_get_ancho_maximo_celda(celda, &v1, &v2), c.esperado);
        // The measuring function must also see the content that affects the width: the main text
        // with its format, the right text and the indentation.
        const Llamada &l = nativo().medida;
        EXPECT_EQ(l.valor1, &v1);
        EXPECT_EQ(l.valor2, &v2);
        EXPECT_EQ(l.tipo, CELDA_RIBBON_TEXTO);
        EXPECT_EQ(l.texto, L"texto");
        EXPECT_EQ(l.formato_texto, 77u);
        EXPECT_EQ(l.indentacion, 8u);
        EXPECT_EQ(l.con_texto_derecha, CIERTO);
        EXPECT_EQ(l.texto_derecha, L"d");
        rbncelda_destruye(&celda);
    }
}

TEST_F(RbnCeldaTest, TheTextHitTestAsksTheNativeLayerOnlyForIconAndTextCells)
{
    struct Caso {
        const char *nombre;
        std::function<void(datos_celda *)> pon;
        // The rows that must not ask still prepare CIERTO as the native answer, so a call made by
        // mistake would also change the result.
        UBBOOL respuesta_nativa;
        bool pregunta;
        UBBOOL esperado;
    } casos[] = {
        {"vacia", [](datos_celda *) {}, CIERTO, false, FALSO},
        {"icono", [](datos_celda *c) { rbncelda_set_celda_tipo_ICONO(c, imagen(5)); }, CIERTO, false, FALSO},
        {"texto", [](datos_celda *c) { rbncelda_set_celda_tipo_TEXTO(c, L"t", 0, 0, 0); }, CIERTO, false, FALSO},
        {"icono y texto, encima",
         [](datos_celda *c) { rbncelda_set_celda_tipo_ICONO_TEXTO(c, imagen(5), L"t", 0, 0); }, CIERTO, true,
         CIERTO},
        {"icono y texto, fuera",
         [](datos_celda *c) { rbncelda_set_celda_tipo_ICONO_TEXTO(c, imagen(5), L"t", 0, 0); }, FALSO, true,
         FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The call count adds up, so the record is cleared for each row. The other records are
        // left alone.
        nativo().icono_texto = Llamada{};
        nativo().respuesta_icono_texto = c.respuesta_nativa;
        datos_celda *celda = rbncelda_crea_vacio(0, 0);
        c.pon(celda);
        rbncelda_set_indentacion(celda, 12);
        // An expansion without an image is still an expansion: the flag passed on is CIERTO even
        // though the icon is null.
        rbncelda_set_con_expansion(celda, nullptr);
        EXPECT_EQ(rbncelda_raton_esta_sobre_icono_texto(celda, 15, -2, CIERTO), c.esperado);
        const Llamada &l = nativo().icono_texto;
        // Cells of other kinds answer FALSO by themselves, with no native call at all.
        EXPECT_EQ(l.veces, c.pregunta ? 1 : 0);
        if (c.pregunta) {
            EXPECT_EQ(l.x, 15);
            EXPECT_EQ(l.y, -2);
            EXPECT_EQ(l.flag1, CIERTO);
            EXPECT_EQ(l.indentacion, 12u);
            EXPECT_EQ(l.con_expansion, CIERTO);
        }
        rbncelda_destruye(&celda);
    }
}

TEST_F(RbnCeldaTest, TheExpansionHitTestAsksTheNativeLayerOnlyWhenTheCellHasOne)
{
    struct Caso {
        const char *nombre;
        bool con_expansion;
        UBBOOL respuesta_nativa;
        UBBOOL esperado;
    } casos[] = {
        {"sin expansion", false, CIERTO, FALSO},
        {"encima", true, CIERTO, CIERTO},
        {"fuera", true, FALSO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        nativo().expansion = Llamada{};
        // As in the text hit test, the row without an expansion prepares CIERTO, so its FALSO has
        // to come from the cell itself.
        nativo().respuesta_expansion = c.respuesta_nativa;
        datos_celda *celda = rbncelda_crea_vacio(0, 0);
        rbncelda_set_indentacion(celda, 4);
        if (c.con_expansion)
            rbncelda_set_con_expansion(celda, imagen(9));
        EXPECT_EQ(rbncelda_es_celda_con_icono_expansion(celda), c.con_expansion ? CIERTO : FALSO);
        EXPECT_EQ(rbncelda_raton_esta_sobre_icono_expansion(celda, 3, 7, FALSO), c.esperado);
        const Llamada &l = nativo().expansion;
        // The count separates an answer given by the cell from one given by the native function,
        // which can both be FALSO.
        EXPECT_EQ(l.veces, c.con_expansion ? 1 : 0);
        if (c.con_expansion) {
            EXPECT_EQ(l.x, 3);
            EXPECT_EQ(l.y, 7);
            EXPECT_EQ(l.flag1, FALSO);
            EXPECT_EQ(l.indentacion, 4u);
        }
        rbncelda_destruye(&celda);
    }
}

// ---------------------------------------------------------------------------
// Multi-icon records

TEST_F(RbnCeldaTest, MultiIconRecordsKeepTheirImagesInOrder)
{
    // Each image's width is its position, 1 to 5, so a wrong order or a lost image shows in the
    // widths.
    struct Caso {
        const char *nombre;
        std::function<rbncelda_multicono_t *()> crea;
        std::vector<ubulong> anchos;
    } casos[] = {
        {"uno", [] { return rbncelda_crea_multicono_opcional(imagen(1)); }, {1}},
        {"dos", [] { return rbncelda_crea_multicono_2(imagen(1), imagen(2)); }, {1, 2}},
        {"tres", [] { return rbncelda_crea_multicono_3(imagen(1), imagen(2), imagen(3)); }, {1, 2, 3}},
        {"cinco",
         [] { return rbncelda_crea_multicono_5(imagen(1), imagen(2), imagen(3), imagen(4), imagen(5)); },
         {1, 2, 3, 4, 5}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        rbncelda_multicono_t *m = c.crea();
        // Copied before the null checks below, which then cover both records before their fields
        // are read.
        rbncelda_multicono_t *copia = rbncelda_copia_multicono_opcional(m);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(copia, nullptr);
        ASSERT_EQ(m->num, c.anchos.size());
        ASSERT_EQ(copia->num, c.anchos.size());
        for (ubulong i = 0; i < m->num; i++) {
            EXPECT_EQ(ancho_de(m->imagenes[i]), c.anchos[i]);
            // The copy has to be deep: a different image object with the same content, so each
            // record can destroy its own.
            EXPECT_NE(copia->imagenes[i], m->imagenes[i]);
            EXPECT_EQ(imagen_sonIguales(copia->imagenes[i], m->imagenes[i]), CIERTO);
        }
        // The copy outlives the original.
        rbncelda_destruye_multicono_opcional(&m);
        EXPECT_EQ(m, nullptr);
        for (ubulong i = 0; i < copia->num; i++)
            EXPECT_EQ(ancho_de(copia->imagenes[i]), c.anchos[i]);
        rbncelda_destruye_multicono_opcional(&copia);
    }
}

TEST_F(RbnCeldaTest, AbsentImagesAndRecordsAreAccepted)
{
    // With no image there is no record at all, so callers can pass the result on as "no icons".
    EXPECT_EQ(rbncelda_crea_multicono_opcional(nullptr), nullptr);
    EXPECT_EQ(rbncelda_copia_multicono_opcional(nullptr), nullptr);
    rbncelda_multicono_t *ninguno = nullptr;
    rbncelda_destruye_multicono_opcional(&ninguno);

    // Here a null image does keep its place: the record has two entries, the first of them null,
    // and the copy must repeat the gap and not close it up.
    rbncelda_multicono_t *m = rbncelda_crea_multicono_2(nullptr, imagen(2));
    rbncelda_multicono_t *copia = rbncelda_copia_multicono_opcional(m);
    ASSERT_EQ(copia->num, 2u);
    EXPECT_EQ(copia->imagenes[0], nullptr);
    EXPECT_EQ(ancho_de(copia->imagenes[1]), 2u);
    rbncelda_destruye_multicono_opcional(&m);
    rbncelda_destruye_multicono_opcional(&copia);
}

// ---------------------------------------------------------------------------
// Misuse

TEST_F(RbnCeldaTest, AnAbsentCellIsAnInternalError)
{
    // One row for each call with a null cell and the assertion it must trip. The expected text is
    // the checked expression as written in the library, so renaming a parameter there changes it.
    // The destroy call takes the address of the pointer, which is why its expression differs.
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *expresion;
    } casos[] = {
        {"destruye", [] { datos_celda *c = nullptr; rbncelda_destruye(&c); }, "(*datos_celda) != NULL"},
        {"reset", [] { rbncelda_reset_datos(nullptr, 0, 0); }, "(datos_celda) != NULL"},
        {"vacia", [] { rbncelda_set_celda_tipo_VACIA(nullptr); }, "(datos_celda) != NULL"},
        {"texto", [] { rbncelda_set_celda_tipo_TEXTO(nullptr, L"t", 0, 0, 0); }, "(datos_celda) != NULL"},
        {"derecha", [] { rbncelda_set_texto_derecha(nullptr, L"t", 0, 0); }, "(datos_celda) != NULL"},
        {"abajo", [] { rbncelda_append_texto_abajo(nullptr, L"t", 0, 0, 0); }, "(datos_celda) != NULL"},
        {"indentacion", [] { rbncelda_set_indentacion(nullptr, 1); }, "(datos_celda) != NULL"},
        {"ancho minimo", [] { rbncelda_set_ancho_minimo(nullptr, 1); }, "(datos_celda) != NULL"},
        {"color", [] { rbncelda_set_color_fondo(nullptr, 1); }, "(datos_celda) != NULL"},
        {"tooltip", [] { rbncelda_set_tooltip(nullptr, nullptr); }, "(datos_celda) != NULL"},
        {"fila", [] { (void)rbncelda_get_ind_fila_celda(nullptr); }, "(datos_celda) != NULL"},
        {"con expansion", [] { (void)rbncelda_es_celda_con_icono_expansion(nullptr); }, "(datos_celda) != NULL"},
        {"get texto", [] { (void)rbncelda_get_texto(nullptr); }, "(datos_celda) != NULL"},
        {"get tooltip", [] { (void)rbncelda_get_tooltip(nullptr); }, "(datos_celda) != NULL"},
        {"get color", [] { (void)rbncelda_get_color_fondo(nullptr, nullptr); }, "(datos_celda) != NULL"},
        {"medida", [] { (void)rbncelda_get_ancho_maximo_celda(nullptr, nullptr, nullptr); },
         "(datos_celda) != NULL"},
        {"dibujo", [] { (void)rbncelda_dibuja_celda(nullptr, nullptr, 0, 0, 0, 0, FALSO, FALSO); },
         "(datos_celda) != NULL"},
        {"sobre expansion", [] { (void)rbncelda_raton_esta_sobre_icono_expansion(nullptr, 0, 0, FALSO); },
         "(datos_celda) != NULL"},
        {"sobre icono", [] { (void)rbncelda_raton_esta_sobre_icono_texto(nullptr, 0, 0, FALSO); },
         "(datos_celda) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.llamada(), c.expresion);
    }
    // The comparison needs a valid cell on the other side, so that each of its two parameters is
    // seen to be checked on its own.
    datos_celda *una = rbncelda_crea_vacio(0, 0);
    EXPECT_ERROR_INTERNO((void)rbncelda_compara(nullptr, una), "(datos_celda1) != NULL");
    EXPECT_ERROR_INTERNO((void)rbncelda_compara(una, nullptr), "(datos_celda2) != NULL");
    rbncelda_destruye(&una);
}

TEST_F(RbnCeldaTest, NativeWorkBeforeTheFunctionsAreRegisteredIsAnInternalError)
{
    // Undoes the registration made by SetUp. Creating a cell and setting its text still work,
    // because they need no native function.
    rbncelda_registra_funciones(nullptr, nullptr, nullptr, nullptr);
    celda_ = rbncelda_crea_vacio(0, 0);
    // Asserted even where the cell alone would give the answer.
    rbncelda_set_celda_tipo_TEXTO(celda_, L"t", 0, 0, 0);
    datos_celda *celda = celda_;
    // Four calls depend on a registered function, and each must name its own missing one. The cell
    // has a text and no expansion, so with the functions registered both hit tests would answer
    // FALSO without a native call, yet here they assert.
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *expresion;
    } casos[] = {
        {"medida", [&] { (void)rbncelda_get_ancho_maximo_celda(celda, nullptr, nullptr); },
         "(g_func_wnbotonribbon_lista_get_dimensiones_celda) != NULL"},
        {"dibujo", [&] { (void)rbncelda_dibuja_celda(celda, nullptr, 0, 0, 0, 0, FALSO, FALSO); },
         "(g_func_wnbotonribbon_lista_dibuja_celda) != NULL"},
        {"sobre expansion", [&] { (void)rbncelda_raton_esta_sobre_icono_expansion(celda, 0, 0, FALSO); },
         "(g_func_wnbotonribbon_lista_raton_esta_sobre_icono_expansion) != NULL"},
        {"sobre icono", [&] { (void)rbncelda_raton_esta_sobre_icono_texto(celda, 0, 0, FALSO); },
         "(g_func_wnbotonribbon_lista_raton_esta_sobre_icono_texto) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_ERROR_INTERNO(c.llamada(), c.expresion);
    }
}

} // namespace
