// The graphics device record: building, destruction, the in-place open and
// close, and the forwarders' translations, checked against a recording device.
#include "toolkit/vst_test_toolkit.h"

#include "graphics/datgraf_int.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>

#include <companions/arr.h>
#include <companions/idcolor.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A device whose operations append one line each to its journal.
struct Grabadora {
    // One line for each recorded call: the operation's name, then its arguments, each after a
    // space, as in "dibujaPunto 5 5". Tests compare these strings exactly, so a change of format
    // breaks their expected values.
    std::vector<std::string> llamadas;
    // Address of the dash array from the last setEstiloLinea. It is not owned and may outlive the
    // array, so compare it but do not read through it.
    const void *ultimo_puntero = nullptr;
    // The text address exactly as dibujaTexto received it, kept only to tell whether the caller's
    // own buffer arrived. The buffer may be gone after the call.
    const wchar_t *ultimo_texto_sin_copia = nullptr;
    // A copy of the text made during the call, so it can still be read once the forwarder has
    // returned. Both dibujaTexto and longitudTrozoTexto write it.
    std::wstring ultimo_texto;
};

// The cast is unchecked: the datum must be the Grabadora that was given to crea_dispositivo.
Grabadora &g(void *datos) { return *static_cast<Grabadora *>(datos); }

// Values are written with the stream's default format, so 3.5 gives "3.5" and 0.0 gives "0". An
// unsigned char would come out as a character, so callers must cast it to int first.
template <class... T>
void anota(void *datos, const char *op, T... valores)
{
    std::ostringstream s;
    s << op;
    ((s << ' ' << valores), ...);
    g(datos).llamadas.push_back(s.str());
}

// The operations a test may give the device; every other one stays empty.
struct Operaciones {
// Expands once for each name in the operation list: setTinta becomes a member setTinta of type
// datgraf_setTinta_t, starting at null. An operation added to the list therefore appears here by
// itself.
#define i_CAMPO(campo) datgraf_##campo##_t campo = nullptr;
    DATGRAF_OPERACIONES(i_CAMPO)
#undef i_CAMPO
};

// The datum is handed back to the operations as their first argument. The device does not own a
// Grabadora passed this way, so the recorder must outlive it.
DatosGraficos_t *crea_dispositivo(const Operaciones &ops, void *datos)
{
// Each expansion ends in its own comma, which is why datos follows the list with no separator.
// Using the same list as the struct keeps the arguments in step with the members.
#define i_ARG(campo) ops.campo,
    return datgraf_crea_con_funciones(DATGRAF_OPERACIONES(i_ARG) datos);
#undef i_ARG
}

// The lambdas capture nothing and reach the recorder only through their datum, so one table serves
// several devices with separate journals. Operations not assigned here stay null.
Operaciones operaciones_grabadora()
{
    Operaciones o;
    o.setAnchoPluma = [](void *d, ublong px) { anota(d, "setAnchoPluma", px); };
    o.setAnchoPluma_Mm = [](void *d, double mm) { anota(d, "setAnchoPluma_Mm", mm); };
    o.setTinta = [](void *d, ubulong i) { anota(d, "setTinta", i); };
    o.setTintaRGB = [](void *d, ubulong rgb) { anota(d, "setTintaRGB", rgb); };
    o.setFondo = [](void *d, ubulong i) { anota(d, "setFondo", i); };
    o.setFondoRGB = [](void *d, ubulong rgb) { anota(d, "setFondoRGB", rgb); };
    // The array's address goes to a field instead of the journal, because it changes from run to
    // run and could not be matched against a fixed string.
    o.setEstiloLinea = [](void *d, ubulong tipo, const ArrULong *guiones) {
        anota(d, "setEstiloLinea", tipo);
        g(d).ultimo_puntero = guiones;
    };
    o.dibujaPunto = [](void *d, ublong x, ublong y) { anota(d, "dibujaPunto", x, y); };
    o.dibujaLinea = [](void *d, ublong x1, ublong y1, ublong x2, ublong y2) { anota(d, "dibujaLinea", x1, y1, x2, y2); };
    o.dibujaLineaConGradiente = [](void *d, ublong x1, ublong y1, ubulong c1, ublong x2, ublong y2, ubulong c2) {
        anota(d, "dibujaLineaConGradiente", x1, y1, c1, x2, y2, c2);
    };
    o.dibujaElipse = [](void *d, ublong xc, ublong yc, ublong a, ublong b, double rot, double ea, double eb, UBBOOL rel) {
        anota(d, "dibujaElipse", xc, yc, a, b, rot, ea, eb, rel);
    };
    o.dibujaRectanguloRelleno = [](void *d, ubulong marco, ubulong relleno, ublong x1, ublong y1, ublong x2, ublong y2) {
        anota(d, "dibujaRectanguloRelleno", marco, relleno, x1, y1, x2, y2);
    };
    // Only the kind is recorded. The arrays and coordinates are ignored, so a test that matches
    // this line proves nothing about how they were passed.
    o.dibujaRegionesConGradiente = [](void *d, const ArrPuntero *, const ArrPuntero *, const ArrPuntero *,
                                      const ArrPuntero *, ubulong tipo, ublong, ublong, ublong, ublong,
                                      const ArrULong *, const ArrDouble *) { anota(d, "dibujaRegionesConGradiente", tipo); };
    // The alignment is cast to int so that 7 is written as a digit and not as a control character.
    // The height pointer is reduced to "altoFont" or "-", since its address is not predictable.
    o.dibujaTexto = [](void *d, const wchar_t *texto, ublong x, ublong y, unsigned char alin, ublong alto, ublong alto2,
                       ublong rot, ublong just, ublong *alto_font) {
        anota(d, "dibujaTexto", x, y, (int)alin, alto, alto2, rot, just, alto_font != nullptr ? "altoFont" : "-");
        g(d).ultimo_texto = texto;
        g(d).ultimo_texto_sin_copia = texto;
        // 17 is a marker: a test that finds it in its own variable knows that its pointer reached
        // the device. A null pointer means no height was asked for.
        if (alto_font != nullptr)
            *alto_font = 17;
    };
    // Counts 7 units per character with both ends included: 1 to 3 gives 7 * 3 = 21, and 0 to 1
    // gives 14.
    o.longitudTrozoTexto = [](void *d, const wchar_t *texto, unsigned short ini, unsigned short fin, ublong alto,
                              ublong v2, unsigned short estilo, ubulong *longitud) {
        anota(d, "longitudTrozoTexto", ini, fin, alto, v2, estilo);
        g(d).ultimo_texto = texto;
        *longitud = 7 * (ubulong)(fin - ini + 1);
    };
    // Leaves no line in the journal and writes through all four pointers without checking them, so
    // a test using this device must pass four real addresses.
    o.getLimites = [](void *d, ublong *x, ublong *y, ublong *ancho, ublong *alto) {
        *x = 1;
        *y = 2;
        *ancho = 30;
        *alto = 40;
    };
    // Returns the datum itself, a value the test already knows, so it can see that the forwarder
    // hands the device's result back.
    o.func_getPath = [](void *d, UBBOOL aplanar) -> void * {
        anota(d, "func_getPath", aplanar);
        return d;
    };
    // This operation and the font one receive no datum and so cannot write to the journal.
    // Clearing the handle is their only visible effect.
    o.func_destruye_bloque = [](void **bloque) { *bloque = nullptr; };
    o.func_destruyeFont = [](void **font) { *font = nullptr; };
    // The line is written before the pointer is cleared, because anota needs the datum. Nothing is
    // freed: the recorder belongs to the test, which can still read the journal after the device
    // is gone.
    o.destruye = [](void **datos) {
        anota(*datos, "destruye");
        *datos = nullptr;
    };
    return o;
}

// Gives each test a fresh device wired to its own recorder. The device is released before the
// toolkit is torn down, the reverse of the order in SetUp.
class DatGrafTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        graf_ = crea_dispositivo(operaciones_grabadora(), &grab_);
    }
    void TearDown() override
    {
        // A test may already have destroyed the device, which leaves graf_ null. Destroying a null
        // device is reported as an internal error, so it has to be skipped here.
        if (graf_ != nullptr)
            datgraf_destruye(&graf_);
        VstTestToolkit::TearDown();
    }

    // The calls since the last look, and a fresh start.
    std::vector<std::string> llamadas()
    {
        // Reading consumes the journal. Each check therefore sees just the calls made since the
        // previous one, and a second read in a row gives an empty list.
        std::vector<std::string> l = grab_.llamadas;
        grab_.llamadas.clear();
        return l;
    }

    // Passed by address to the device in SetUp, so it has to stay alive until TearDown has
    // destroyed graf_.
    Grabadora grab_;
    DatosGraficos_t *graf_ = nullptr;
};

using V = std::vector<std::string>;

// Kinds 1 to 4 are the width in pixels and kind 7 stands for 6 pixels; both ignore the
// millimetres, so kind 4 with 9.0 still gives 4. Kind 6 alone uses the millimetres, even when they
// are 0.
TEST_F(DatGrafTest, PenKindsGiveThePixelsOrTheMillimetres)
{
    struct Caso {
        ublong tipo;
        double mm;
        const char *llamada;
    } casos[] = {
        {1, 3.5, "setAnchoPluma 1"}, {2, 3.5, "setAnchoPluma 2"}, {3, 0.0, "setAnchoPluma 3"},
        {4, 9.0, "setAnchoPluma 4"}, {7, 0.0, "setAnchoPluma 6"}, {7, 2.0, "setAnchoPluma 6"},
        {6, 0.25, "setAnchoPluma_Mm 0.25"}, {6, 0.0, "setAnchoPluma_Mm 0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        datgraf_setAnchoPluma(graf_, c.tipo, c.mm);
        // Comparing the whole journal also proves that the other width operation was not called as
        // well.
        EXPECT_EQ(llamadas(), V{c.llamada});
    }
}

TEST_F(DatGrafTest, PenKindsOutsideTheTableAreRefused)
{
    // The values cover both sides of the table, the gap at 5 between valid kinds, and a negative
    // kind.
    for (ublong tipo : {0, 5, 8, 9, 100, -1}) {
        SCOPED_TRACE(tipo);
        EXPECT_ERROR_INTERNO(datgraf_setAnchoPluma(graf_, tipo, 1.0), "");
        EXPECT_EQ(llamadas(), V{});
    }
}

TEST_F(DatGrafTest, PenWidthInPixelsIsWidened)
{
    // 65535 has the top bit of a 16-bit value set. Sign extension on the way to the wider
    // parameter would turn it into -1.
    datgraf_setAnchoPlumaPixels(graf_, 65535);
    EXPECT_EQ(llamadas(), V{"setAnchoPluma 65535"});
}

TEST_F(DatGrafTest, LineStyleCodesBecomeDeviceLineKinds)
{
    // The index is the code given to the forwarder and the value is the kind the device must
    // receive. The mapping is not one to one: codes 1 and 6 both give kind 3, and codes 3 and 7
    // both give kind 2.
    const int tipo_de_codigo[] = {0, 3, 1, 2, 5, 4, 3, 2, 6, 7, 8};
    // Only the address of this array matters, so its elements are left unset; the recorder does
    // not read them.
    ArrULong *guiones = arr_CreaULong(2);
    for (unsigned codigo = 0; codigo <= 10; codigo++) {
        SCOPED_TRACE(codigo);
        datgraf_setEstiloLinea(graf_, (unsigned char)codigo, nullptr);
        EXPECT_EQ(llamadas(), V{"setEstiloLinea " + std::to_string(tipo_de_codigo[codigo])});
        // From the second round on, the field still holds the array from the round before, so
        // finding null proves that the null was really passed.
        EXPECT_EQ(grab_.ultimo_puntero, nullptr);
        // The dash array goes to the device unchanged beside the kind.
        datgraf_setEstiloLinea(graf_, (unsigned char)codigo, guiones);
        EXPECT_EQ(llamadas(), V{"setEstiloLinea " + std::to_string(tipo_de_codigo[codigo])});
        EXPECT_EQ(grab_.ultimo_puntero, guiones);
    }
    arr_DestruyeULong(&guiones);
    // 11 is the first code past the table and 255 is the largest an unsigned char can hold.
    for (unsigned codigo : {11u, 255u}) {
        SCOPED_TRACE(codigo);
        EXPECT_ERROR_INTERNO(datgraf_setEstiloLinea(graf_, (unsigned char)codigo, nullptr), "");
        EXPECT_EQ(llamadas(), V{});
    }
}

TEST_F(DatGrafTest, InkAndBackgroundTakeAPaletteIndexOrAColourId)
{
    // 15 and 16 sit on either side of the switch: up to 15 the number goes to the device as a
    // palette index, from 16 it is first turned into an RGB value. The expected RGB comes from
    // idcolor_colorRGB, so the test does not fix the colours themselves.
    struct Caso {
        ubulong color;
        V esperado;
    } casos[] = {
        {0, {"setTinta 0", "setFondo 0"}},
        {15, {"setTinta 15", "setFondo 15"}},
        {16, {"setTintaRGB " + std::to_string(idcolor_colorRGB(16)), "setFondoRGB " + std::to_string(idcolor_colorRGB(16))}},
        {200, {"setTintaRGB " + std::to_string(idcolor_colorRGB(200)), "setFondoRGB " + std::to_string(idcolor_colorRGB(200))}},
        {255, {"setTintaRGB " + std::to_string(idcolor_colorRGB(255)), "setFondoRGB " + std::to_string(idcolor_colorRGB(255))}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.color);
        datgraf_setTintaYFondo(graf_, c.color);
        // The order counts too: ink has to be set before background.
        EXPECT_EQ(llamadas(), c.esperado);
    }
    // Beyond the last colour id nothing is set.
    EXPECT_ERROR_INTERNO(datgraf_setTintaYFondo(graf_, 256), "color < 256");
    EXPECT_EQ(llamadas(), V{});
    // These two bypass the colour ids, so the value must arrive unchanged: 0x123456 is 1193046 in
    // decimal and 0x654321 is 6636321.
    datgraf_setTintaRGB(graf_, 0x123456);
    datgraf_setFondoRGB(graf_, 0x654321);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(llamadas(), (V{"setTintaRGB 1193046", "setFondoRGB 6636321"}));
}

// Ink and background need all four colour operations, whichever branch the
// colour takes; nothing is set when one is missing.
TEST_F(DatGrafTest, InkAndBackgroundNeedTheFourColourOperations)
{
    struct Caso {
        // Takes one operation out of an otherwise complete table, so that the error can only name
        // that one.
        void (*quita)(Operaciones &);
        const char *expresion;
    } casos[] = {
        {[](Operaciones &o) { o.setTinta = nullptr; }, "(graf->setTinta) != NULL"},
        {[](Operaciones &o) { o.setTintaRGB = nullptr; }, "(graf->setTintaRGB) != NULL"},
        {[](Operaciones &o) { o.setFondo = nullptr; }, "(graf->setFondo) != NULL"},
        {[](Operaciones &o) { o.setFondoRGB = nullptr; }, "(graf->setFondoRGB) != NULL"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.expresion);
        // The table is rebuilt for each case; reusing it would leave the operations removed
        // earlier missing too.
        Operaciones o = operaciones_grabadora();
        c.quita(o);
        Grabadora grab;
        DatosGraficos_t *graf = crea_dispositivo(o, &grab);
        EXPECT_ERROR_INTERNO(datgraf_setTintaYFondo(graf, 3), c.expresion);
        // 300 is also beyond the last colour id, yet the missing operation is what gets reported.
        // The operations are therefore checked before the range of the colour.
        EXPECT_ERROR_INTERNO(datgraf_setTintaYFondo(graf, 300), c.expresion);
        datgraf_destruye(&graf);
        // The journal holds the destruction and nothing else, so neither refused call set a colour
        // before failing.
        EXPECT_EQ(grab.llamadas, V{"destruye"});
    }
}

TEST_F(DatGrafTest, DegenerateFigures)
{
    // A line whose ends coincide becomes a point, and the gradient form drops both colours with
    // it. An ellipse with a radius of 0 or less draws nothing, while 1 by 1 is still drawn. The
    // plain filled rectangle sends its one colour as frame and as fill, hence "255 255".
    struct Caso {
        const char *nombre;
        void (*dibuja)(DatosGraficos_t *);
        V esperado;
    } casos[] = {
        {"line to itself", [](DatosGraficos_t *d) { datgraf_dibujaLinea(d, 5, 5, 5, 5); }, {"dibujaPunto 5 5"}},
        {"line", [](DatosGraficos_t *d) { datgraf_dibujaLinea(d, 5, 5, 6, 5); }, {"dibujaLinea 5 5 6 5"}},
        {"vertical line", [](DatosGraficos_t *d) { datgraf_dibujaLinea(d, 5, 5, 5, -5); }, {"dibujaLinea 5 5 5 -5"}},
        {"gradient line to itself", [](DatosGraficos_t *d) { datgraf_dibujaLineaConGradiente(d, -3, 4, 1, -3, 4, 2); },
         {"dibujaPunto -3 4"}},
        {"gradient line", [](DatosGraficos_t *d) { datgraf_dibujaLineaConGradiente(d, 0, 0, 1, 9, 9, 2); },
         {"dibujaLineaConGradiente 0 0 1 9 9 2"}},
        {"ellipse a 0", [](DatosGraficos_t *d) { datgraf_dibujaElipse(d, 10, 10, 0, 5, 0.0, 1.0, 1.0, CIERTO); }, {}},
        {"ellipse b 0", [](DatosGraficos_t *d) { datgraf_dibujaElipse(d, 10, 10, 5, 0, 0.0, 1.0, 1.0, FALSO); }, {}},
        {"ellipse a negative", [](DatosGraficos_t *d) { datgraf_dibujaElipse(d, 10, 10, -4, 5, 0.0, 1.0, 1.0, FALSO); },
         {}},
        {"ellipse 1 by 1", [](DatosGraficos_t *d) { datgraf_dibujaElipse(d, 10, 10, 1, 1, 0.5, 2.0, 3.0, CIERTO); },
         {"dibujaElipse 10 10 1 1 0.5 2 3 1"}},
        {"filled rectangle", [](DatosGraficos_t *d) { datgraf_dibujaRectanguloRelleno(d, 0xFF, 1, 2, 3, 4); },
         {"dibujaRectanguloRelleno 255 255 1 2 3 4"}},
        {"filled rectangle with frame",
         [](DatosGraficos_t *d) { datgraf_dibujaRectanguloRellenoConMarco(d, 0xFF, 0xFF00, 1, 2, 3, 4); },
         {"dibujaRectanguloRelleno 255 65280 1 2 3 4"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The device is passed in as an argument because the case holds a plain function pointer,
        // which cannot capture graf_.
        c.dibuja(graf_);
        EXPECT_EQ(llamadas(), c.esperado);
    }
}

TEST_F(DatGrafTest, GradientRegionsNeedContours)
{
    ArrPuntero *vacio = arr_CreaPuntero(0);
    // Its one element is never filled in. That is enough here, because the recorder does not look
    // inside the arrays.
    ArrPuntero *uno = arr_CreaPuntero(1);
    // A null contour array and an empty one are both accepted without an error and must not reach
    // the device.
    datgraf_dibujaRegionesConGradiente(graf_, nullptr, nullptr, nullptr, nullptr, 2, 0, 0, 1, 1, nullptr, nullptr);
    datgraf_dibujaRegionesConGradiente(graf_, vacio, vacio, nullptr, nullptr, 2, 0, 0, 1, 1, nullptr, nullptr);
    EXPECT_EQ(llamadas(), V{});
    // One contour is enough for the call to go through, even with the third and fourth arrays
    // empty.
    datgraf_dibujaRegionesConGradiente(graf_, uno, uno, vacio, vacio, 4, 0, 0, 1, 1, nullptr, nullptr);
    EXPECT_EQ(llamadas(), V{"dibujaRegionesConGradiente 4"});
    arr_DestruyePuntero(&vacio);
    arr_DestruyePuntero(&uno);
}

TEST_F(DatGrafTest, TextFormsPassTheFontHeightPointerOnlyWhenAsked)
{
    datgraf_dibujaTexto(graf_, "Hola, mundo", 1, 2, 7, 12, 12, 900, 0);
    // The final "-" shows that the device received a null height pointer from the form that has no
    // such parameter.
    EXPECT_EQ(llamadas(), V{"dibujaTexto 1 2 7 12 12 900 0 -"});
    // The 8-bit text has to reach the device widened. The recorder's copy is used because the
    // converted buffer need not survive the call.
    EXPECT_EQ(grab_.ultimo_texto, L"Hola, mundo");

    const wchar_t *ancho = L"Gr\u00FC\u00DFe";
    datgraf_dibujaTexto_u(graf_, ancho, 3, 4, 13, 10, 10, 0, 200);
    EXPECT_EQ(llamadas(), V{"dibujaTexto 3 4 13 10 10 0 200 -"});
    // This compares addresses, not contents: the wide form must pass the caller's buffer straight
    // on without converting or copying it.
    EXPECT_EQ(grab_.ultimo_texto_sin_copia, ancho);

    ublong alto_font = 0;
    datgraf_dibujaTexto_ex_u(graf_, ancho, 3, 4, 1, 10, 10, 0, 0, &alto_font);
    EXPECT_EQ(llamadas(), V{"dibujaTexto 3 4 1 10 10 0 0 altoFont"});
    // 17 is the recorder's marker, so the pointer that arrived was the caller's own.
    EXPECT_EQ(alto_font, 17);
}

TEST_F(DatGrafTest, PieceLengthOfEightBitAndWideText)
{
    ubulong longitud = 0;
    datgraf_longitudTrozoTexto(graf_, "abcdef", 1, 3, 12, 12, 2, &longitud);
    EXPECT_EQ(llamadas(), V{"longitudTrozoTexto 1 3 12 12 2"});
    // The device gets the whole text along with the two positions, not just the piece "bcd".
    EXPECT_EQ(grab_.ultimo_texto, L"abcdef");
    EXPECT_EQ(longitud, 21);
    datgraf_longitudTrozoTexto_u(graf_, L"xy", 0, 1, 8, 8, 0, &longitud);
    EXPECT_EQ(llamadas(), V{"longitudTrozoTexto 0 1 8 8 0"});
    EXPECT_EQ(longitud, 14);
}

TEST_F(DatGrafTest, PathAsDrawnOrFlattenedAndHandlesReleasedByAddress)
{
    EXPECT_EQ(datgraf_getPath(graf_), &grab_);
    EXPECT_EQ(datgraf_getFlattenPath(graf_), &grab_);
    // The two forwarders share one operation and differ only in the flag: 0 for the path as drawn,
    // 1 for the flattened one.
    EXPECT_EQ(llamadas(), (V{"func_getPath 0", "func_getPath 1"}));
    // These variables only lend their addresses as non-null handles. The recorder clears a handle
    // through the address it is given, so a null afterwards proves that the caller's variable was
    // reached and not a copy.
    int bloque = 0, font = 0;
    void *pbloque = &bloque, *pfont = &font;
    datgraf_destruyeBloque(graf_, &pbloque);
    datgraf_destruyeFont(graf_, &pfont);
    EXPECT_EQ(pbloque, nullptr);
    EXPECT_EQ(pfont, nullptr);
}

// Every forwarder checks the device and the operation it calls, names the
// field, and calls nothing without it.
TEST_F(DatGrafTest, ForwardersReportTheMissingOperation)
{
    Grabadora grab;
    Operaciones o;
    // The destroy operation is the only one kept, so the record can be released at the end without
    // raising an error of its own.
    o.destruye = operaciones_grabadora().destruye;
    DatosGraficos_t *vacio = crea_dispositivo(o, &grab);
    // The lambdas below capture d by reference. Changing it in the loop reruns the same call first
    // with the incomplete device and then with none.
    DatosGraficos_t *d = vacio;
    // Real addresses for the output parameters of the calls below that take one. The other calls
    // pass empty braces, which become zeros or null pointers.
    ublong l = 0;
    ubulong ul = 0;
    void *p = nullptr;
    // Some rows also fix the order of checks. The ellipse with zero radii and the regions with
    // null contours draw nothing on a complete device, yet here they must still report the missing
    // operation. A line to itself must ask for dibujaPunto, not dibujaLinea.
    struct Caso {
        // These lambdas capture local variables, so a plain function pointer like those in the
        // other tables would not hold them.
        std::function<void()> llamada;
        const char *campo;
    } casos[] = {
        {[&] { datgraf_set_con_doble_buffer(d, {}); }, "func_set_con_doble_buffer"},
        {[&] { datgraf_begin_doble_buffer(d, {}); }, "func_begin_doble_buffer"},
        {[&] { datgraf_end_doble_buffer(d, {}); }, "func_end_doble_buffer"},
        {[&] { datgraf_hay_doble_buffer(d); }, "func_hay_doble_buffer"},
        {[&] { datgraf_guarda_doble_buffer(d); }, "func_guarda_doble_buffer"},
        {[&] { datgraf_repon_doble_buffer(d); }, "func_repon_doble_buffer"},
        {[&] { datgraf_hay_triple_buffer(d); }, "func_hay_triple_buffer"},
        {[&] { datgraf_guarda_triple_buffer(d); }, "func_guarda_triple_buffer"},
        {[&] { datgraf_repon_triple_buffer(d); }, "func_repon_triple_buffer"},
        {[&] { datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(d); }, "func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez"},
        {[&] { datgraf_setTintaRGB(d, {}); }, "setTintaRGB"},
        {[&] { datgraf_setFondoRGB(d, {}); }, "setFondoRGB"},
        {[&] { datgraf_setTransparenciaColorRelleno(d, {}, {}); }, "setTransparenciaColorRelleno"},
        {[&] { datgraf_setModo(d, {}); }, "setModo"},
        {[&] { datgraf_setFondoRGBBorrar(d, {}); }, "setFondoRGBBorrar"},
        {[&] { datgraf_setBorrar(d, {}); }, "setBorrar"},
        {[&] { datgraf_setEstiloTexto(d, {}); }, "setEstiloTexto"},
        {[&] { datgraf_setNombreFamiliaFuenteTexto(d, {}, {}); }, "setNombreFamiliaFuenteTexto"},
        {[&] { datgraf_getLimites(d, {}, {}, {}, {}); }, "getLimites"},
        {[&] { datgraf_setLimites(d); }, "setLimites"},
        {[&] { datgraf_getPixel(d, {}, {}); }, "getPixel"},
        {[&] { datgraf_dibujaPunto(d, {}, {}); }, "dibujaPunto"},
        {[&] { datgraf_dibujaPolilinea(d, {}, {}); }, "dibujaPolilinea"},
        {[&] { datgraf_dibujaCirculo(d, {}, {}, {}, {}); }, "dibujaCirculo"},
        {[&] { datgraf_dibujaArco(d, {}, {}, {}, {}, {}, {}); }, "dibujaArco"},
        {[&] { datgraf_dibujaArcoRelleno(d, {}, {}, {}, {}, {}, {}); }, "dibujaArcoRelleno"},
        {[&] { datgraf_dibujaArcoElipse(d, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}); }, "dibujaArcoElipse"},
        {[&] { datgraf_dibujaMarcoRectangulo(d, {}, {}, {}, {}); }, "dibujaMarcoRectangulo"},
        {[&] { datgraf_dibujaPoligono(d, {}, {}, {}); }, "dibujaPoligono"},
        {[&] { datgraf_dibujaPoligonoRGBA(d, {}, {}, {}); }, "dibujaPoligonoRGBA"},
        {[&] { datgraf_endClippingPath(d, {}); }, "endClippingPath"},
        {[&] { datgraf_rellenaPath(d, {}, {}); }, "rellenaPath"},
        {[&] { datgraf_dibuja_texto_multilinea(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); }, "dibujaTextoMultilinea"},
        {[&] { datgraf_dibujaImagen(d, {}, {}, {}, {}, {}, {}); }, "dibujaImagenEscalada"},
        {[&] { datgraf_dibujaImagenRotadaDado3Puntos(d, {}, {}, {}, {}, {}, {}, {}); }, "dibujaImagenRotadaDado3Puntos"},
        {[&] { datgraf_dibujaImagenConRecorte(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); }, "dibujaImagenConRecorte"},
        {[&] { datgraf_dibuja_nubes_puntos_3Dcons(d, {}, {}); }, "func_dibuja_nubes_puntos_3Dcons"},
        {[&] { datgraf_dibujaMesh(d, {}, {}, {}, {}, {}, {}); }, "dibujaMesh"},
        {[&] { datgraf_dibujaTrianguloGradiente(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); }, "dibujaTrianguloGradiente"},
        {[&] { datgraf_pathBegin(d); }, "pathBegin"},
        {[&] { datgraf_pathClose(d); }, "pathClose"},
        {[&] { datgraf_pathEndClipping(d, {}, {}); }, "pathEndClipping"},
        {[&] { datgraf_pathEnd(d, {}, {}, {}); }, "pathEnd"},
        {[&] { datgraf_pathMoveTo(d, {}, {}); }, "pathMoveTo"},
        {[&] { datgraf_pathLineTo(d, {}, {}); }, "pathLineTo"},
        {[&] { datgraf_pathPolyBezierTo(d, {}, {}, {}); }, "pathPolyBezierTo"},
        {[&] { datgraf_setMiterLimit(d, {}); }, "setMiterLimit"},
        {[&] { datgraf_setJoinStyle(d, {}); }, "setJoinStyle"},
        {[&] { datgraf_setEndCapStyle(d, {}); }, "setEndCapStyle"},
        {[&] { datgraf_borraFondoVentana(d); }, "borraFondoVentana"},
        {[&] { datgraf_guardar(d); }, "guardar"},
        {[&] { datgraf_reponer(d); }, "reponer"},
        {[&] { datgraf_longitudTrozoTexto_u(d, {}, {}, {}, {}, {}, {}, {}); }, "longitudTrozoTexto"},
        {[&] { datgraf_guardaFondo(d, {}, {}, {}, {}, {}); }, "guardaFondo"},
        {[&] { datgraf_reponerFondo(d, {}, {}, {}, {}, {}); }, "reponerFondo"},
        {[&] { datgraf_set_color_rgb_fondo(d, {}); }, "set_color_rgb_fondo"},
        {[&] { datgraf_resolucion_ppp(d); }, "resolucion_ppp"},
        {[&] { datgraf_dame_imagen_de_datos_graficos(d, {}); }, "dame_imagen_de_datos_graficos"},
        {[&] { datgraf_guardar_datos_dispositivo(d); }, "guardar_datos_dispositivo"},
        {[&] { datgraf_reponer_datos_dispositivo(d); }, "reponer_datos_dispositivo"},
        {[&] { datgraf_dibujaFondoDegradado(d, {}, {}, {}, {}); }, "dibujaFondoDegradado"},
        {[&] { datgraf_dibujaBloque(d, {}); }, "func_dibuja_bloque"},
        {[&] { datgraf_limitesBloque(d, {}, {}, {}, {}, {}); }, "func_limites_bloque"},
        {[&] { datgraf_pushMatriz(d); }, "func_pushMatriz"},
        {[&] { datgraf_popMatriz(d); }, "func_popMatriz"},
        {[&] { datgraf_setEscala(d, {}, {}); }, "func_setEscala"},
        {[&] { datgraf_setDesplazamiento(d, {}, {}); }, "func_setDesplaza"},
        {[&] { datgraf_apila_transformacion(d, {}, {}, {}, {}, {}, {}); }, "func_apilaTransformacion"},
        {[&] { datgraf_creaFont(d, {}, {}); }, "func_creaFont"},
        {[&] { datgraf_getDatosFont(d, {}, {}, {}, {}); }, "func_getDatosFont"},
        {[&] { datgraf_tamanyoTextoConFontW(d, {}, {}, {}, {}); }, "func_tamanyo_textoW"},
        {[&] { datgraf_dibujaTextoConFontW(d, {}, {}, {}, {}); }, "func_textoConFontW"},
        {[&] { datgraf_genera_poligonos_texto(d, {}, {}, {}, {}, {}); }, "func_genera_poligonos_texto"},
        {[&] { datgraf_setAnchoPlumaPixels(d, 1); }, "setAnchoPluma"},
        {[&] { datgraf_setAnchoPluma(d, 2, 0.0); }, "setAnchoPluma"},
        {[&] { datgraf_setAnchoPluma(d, 6, 1.0); }, "setAnchoPluma_Mm"},
        {[&] { datgraf_setEstiloLinea(d, 0, nullptr); }, "setEstiloLinea"},
        {[&] { datgraf_setTintaYFondo(d, 1); }, "setTinta"},
        {[&] { datgraf_dibujaLinea(d, 0, 0, 1, 1); }, "dibujaLinea"},
        {[&] { datgraf_dibujaLinea(d, 0, 0, 0, 0); }, "dibujaPunto"},
        {[&] { datgraf_dibujaLineaConGradiente(d, 0, 0, 0, 1, 1, 0); }, "dibujaLineaConGradiente"},
        {[&] { datgraf_dibujaElipse(d, 0, 0, 0, 0, 0.0, 1.0, 1.0, FALSO); }, "dibujaElipse"},
        {[&] { datgraf_dibujaRectanguloRelleno(d, 0, 0, 0, 1, 1); }, "dibujaRectanguloRelleno"},
        {[&] { datgraf_dibujaRectanguloRellenoConMarco(d, 0, 0, 0, 0, 1, 1); }, "dibujaRectanguloRelleno"},
        {[&] { datgraf_dibujaRegionesConGradiente(d, nullptr, nullptr, nullptr, nullptr, 2, 0, 0, 0, 0, nullptr,
                                                  nullptr); },
         "dibujaRegionesConGradiente"},
        {[&] { datgraf_dibujaTexto(d, "a", 0, 0, 1, 10, 10, 0, 0); }, "dibujaTexto"},
        {[&] { datgraf_dibujaTexto_u(d, L"a", 0, 0, 1, 10, 10, 0, 0); }, "dibujaTexto"},
        {[&] { datgraf_dibujaTexto_ex_u(d, L"a", 0, 0, 1, 10, 10, 0, 0, &l); }, "dibujaTexto"},
        {[&] { datgraf_longitudTrozoTexto(d, "a", 0, 0, 10, 10, 0, &ul); }, "longitudTrozoTexto"},
        {[&] { datgraf_getPath(d); }, "func_getPath"},
        {[&] { datgraf_getFlattenPath(d); }, "func_getPath"},
        {[&] { datgraf_destruyeBloque(d, &p); }, "func_destruye_bloque"},
        {[&] { datgraf_destruyeFont(d, &p); }, "func_destruyeFont"},
    };
    for (const Caso &c : casos) {
        // Rebuilds the text of the failed check from the field name: setModo gives
        // "(graf->setModo) != NULL".
        std::string expresion = std::string("(graf->") + c.campo + ") != NULL";
        SCOPED_TRACE(expresion);
        // The previous round left d null, so it must be set back before the missing operation can
        // be tested.
        d = vacio;
        EXPECT_ERROR_INTERNO(c.llamada(), expresion.c_str());
        d = nullptr;
        EXPECT_ERROR_INTERNO(c.llamada(), "(graf) != NULL");
    }
    EXPECT_EQ(grab.llamadas, V{});
    datgraf_destruye(&vacio);
    // Destroying through vacio, not d, matters here: the loop ends with d null.
    EXPECT_EQ(grab.llamadas, V{"destruye"});
}

TEST_F(DatGrafTest, DestructionReleasesTheImplementationAndClearsThePointer)
{
    datgraf_destruye(&graf_);
    EXPECT_EQ(graf_, nullptr);
    // The journal is still readable because the recorder is a member of the fixture and does not
    // go away with the device.
    EXPECT_EQ(llamadas(), V{"destruye"});
    // The address is valid but the pointer in it is null after the first destruction. This is
    // reported with a different expression from a null address, which the next check covers.
    EXPECT_ERROR_INTERNO(datgraf_destruye(&graf_), "(*graf) != NULL");
    EXPECT_ERROR_INTERNO(datgraf_destruye(nullptr), "(graf) != NULL");

    Grabadora grab;
    DatosGraficos_t *sin_destruye = crea_dispositivo(Operaciones{}, &grab);
    EXPECT_ERROR_INTERNO(datgraf_destruye(&sin_destruye), "(graf->destruye) != NULL");
    // The pointer is cleared even though the missing operation was reported, so the caller is not
    // left with a record it might use again.
    EXPECT_EQ(sin_destruye, nullptr);

    // Closing one takes the null device in all the same.
    sin_destruye = crea_dispositivo(Operaciones{}, &grab);
    EXPECT_ERROR_INTERNO(datgraf_cierra(sin_destruye), "(graf->destruye) != NULL");
    // The 96 comes from the null device: the table given at creation had no resolucion_ppp at all.
    EXPECT_EQ(datgraf_resolucion_ppp(sin_destruye), 96u);
    // No error is expected this time, since the null device that took over brings its own destroy
    // operation.
    datgraf_destruye(&sin_destruye);
    EXPECT_EQ(grab.llamadas, V{});
}

TEST_F(DatGrafTest, GetDatosGivesTheImplementationDatum)
{
    // The datum has to be the very pointer given at creation, not a copy of what it points to.
    EXPECT_EQ(datgraf_getDatos(graf_), &grab_);
    EXPECT_ERROR_INTERNO(datgraf_getDatos(nullptr), "(graf) != NULL");
}

// Closing and opening replace the implementation inside the same record.
TEST_F(DatGrafTest, CloseAndOpenKeepTheRecordsAddress)
{
    // Code that holds the record's address must be able to go on using it after a close or an
    // open, so the address is compared after each step.
    DatosGraficos_t *antes = graf_;
    ublong x, y, ancho, alto;
    datgraf_getLimites(graf_, &x, &y, &ancho, &alto);
    // These are the recorder's fixed limits, showing that the original implementation is in place
    // before the close. Comparing vectors checks the four values at once.
    EXPECT_EQ((std::vector<ublong>{x, y, ancho, alto}), (std::vector<ublong>{1, 2, 30, 40}));

    datgraf_cierra(graf_);
    EXPECT_EQ(graf_, antes);
    EXPECT_EQ(llamadas(), V{"destruye"});
    datgraf_getLimites(graf_, &x, &y, &ancho, &alto);
    // The null device answers with limits of its own, 604 by 384 from the origin, in place of the
    // recorder's.
    EXPECT_EQ((std::vector<ublong>{x, y, ancho, alto}), (std::vector<ublong>{0, 0, 604, 384}));
    EXPECT_EQ(datgraf_resolucion_ppp(graf_), 96u);
    // The null device has no implementation datum, so nothing here still refers to the recorder.
    EXPECT_EQ(datgraf_getDatos(graf_), nullptr);
    // The null device does not provide every operation. Creating a font is still reported as
    // missing, with the same kind of message as for an incomplete device.
    EXPECT_ERROR_INTERNO(datgraf_creaFont(graf_, "Arial", 10), "(graf->func_creaFont) != NULL");

    // A component without a window opens a null device, in place.
    Componente_t *comp = vsttest::crea_componente(IT_PANEL, "p");
    datgraf_abre(graf_, comp);
    EXPECT_EQ(graf_, antes);
    // The null device accepts null for the limits that are not wanted. The recording device would
    // write through them, so this form only works after the close.
    datgraf_getLimites(graf_, nullptr, nullptr, &ancho, &alto);
    EXPECT_EQ(ancho, 604);
    EXPECT_EQ(alto, 384);
    EXPECT_ERROR_INTERNO(datgraf_abre(graf_, nullptr), "(comp) != NULL");
    EXPECT_ERROR_INTERNO(datgraf_abre(nullptr, comp), "(graf) != NULL");
    EXPECT_ERROR_INTERNO(datgraf_cierra(nullptr), "(graf) != NULL");
    // The component goes before the device opened on it. The record stays for TearDown to destroy.
    comp_destruye(&comp);
    EXPECT_EQ(graf_, antes);
}

TEST_F(DatGrafTest, ConstructorsForAComponent)
{
    EXPECT_ERROR_INTERNO(datgraf_crea(nullptr), "(comp) != NULL");

    Componente_t *comp = vsttest::crea_componente(IT_PANEL, "p");
    // Emptied so that the count below covers only what datgraf_crea asks of the toolkit.
    headless_diario_limpia();
    DatosGraficos_t *nulo = datgraf_crea(comp);
    // Without a window the toolkit is not asked for a device at all; the null device is supplied
    // instead, as its width of 604 shows.
    EXPECT_EQ(headless_diario_cuenta("creaDatosGraficos"), 0u);
    ublong ancho = 0;
    datgraf_getLimites(nulo, nullptr, nullptr, &ancho, nullptr);
    EXPECT_EQ(ancho, 604);
    datgraf_destruye(&nulo);

    // Once the component has windows, the same constructor must go to the toolkit, exactly once
    // and for this component.
    comp_creaVentanas(comp);
    headless_diario_limpia();
    DatosGraficos_t *nativo = datgraf_crea(comp);
    EXPECT_EQ(headless_diario_cuenta("creaDatosGraficos"), 1u);
    EXPECT_STREQ(headless_diario_ultimo_componente("creaDatosGraficos"), "Panel_p");
    // The headless toolkit may give no device back. The test is about the request, and destroying
    // a null pointer would raise an error.
    if (nativo != nullptr)
        datgraf_destruye(&nativo);
    comp_cerrar(comp);
    comp_destruye(&comp);

    // Needs no component and starts out as a closed record does, with the null device's 96 dots
    // per inch.
    DatosGraficos_t *cerrado = datgraf_crea_cerrada();
    EXPECT_EQ(datgraf_resolucion_ppp(cerrado), 96u);
    datgraf_destruye(&cerrado);
}

TEST_F(DatGrafTest, OffScreenAndOverlayDevicesComeFromTheToolkit)
{
    headless_diario_limpia();
    DatosGraficos_t *temporal = datgraf_crea_temporal(10, 20);
    // The journal keeps the arguments as text, so this checks both the values and their order,
    // width before height.
    EXPECT_STREQ(headless_diario_ultima("creaDatosGraficosTemporal"), "10, 20");
    DatosGraficos_t *alfa = datgraf_crea_temporal_canal_alfa(3, 4);
    EXPECT_STREQ(headless_diario_ultima("creaDatosGraficosTemporalCanalAlfa"), "3, 4");
    DatosGraficos_t *overlay = datgraf_crea_overlay_gdi(nullptr);
    // A null argument is passed on to the toolkit and not refused, and the journal writes it as
    // "NULL".
    EXPECT_STREQ(headless_diario_ultima("creaDatosGraficosOverlayGDI"), "NULL");
    // Loops over addresses so that datgraf_destruye can clear each variable. Any of the three may
    // be null, since only the requests are being checked.
    for (DatosGraficos_t **d : {&temporal, &alfa, &overlay})
        if (*d != nullptr)
            datgraf_destruye(d);
}

} // namespace
