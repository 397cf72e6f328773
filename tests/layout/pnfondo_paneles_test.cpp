// Drawing panels: picture panels' sizes and placing, the icon panel's record
// and the replacing of its image, the bold text, the separator lines and
// the tab-page backgrounds. Drawing calls are read from a recording device;
// line colours from a memory device.
#include "disp_prueba.h"

#include "graphics/datgraf_int.h"

#include <vestrol/datgraf.h>
#include <vestrol/dispbord.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnfondo.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol_aspecto.h>
#include <headless/headless_inyecta.h>

#include <companions/ubixstr.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using V = std::vector<std::string>;

// ---- A recording device ----

struct Grabadora {
    // One string per call: the operation's name, then its recorded arguments separated by spaces,
    // in the order the calls arrive.
    V llamadas;
    std::vector<const Imagen_t *> imagenes; // of each image call, in order
};

// The device hands its callbacks an untyped pointer. It must be the recorder given to
// crea_grabadora, since nothing checks the cast.
Grabadora &g(void *datos) { return *static_cast<Grabadora *>(datos); }

// Joins the name and the values with a fold expression: anota(d, "marco", 0, 0, 12, 8) stores
// "marco 0 0 12 8". Values go through a stream, so a character type would be written as a
// character and has to be cast to a number first.
template <class... T>
void anota(void *datos, const char *op, T... valores)
{
    std::ostringstream s;
    s << op;
    ((s << ' ' << valores), ...);
    g(datos).llamadas.push_back(s.str());
}

// Has one function pointer for each entry of DATGRAF_OPERACIONES, null until set. Because the
// fields are expanded from the list, an operation added there gets its field here without further
// work.
struct Operaciones {
#define i_CAMPO(campo) datgraf_##campo##_t campo = nullptr;
    DATGRAF_OPERACIONES(i_CAMPO)
#undef i_CAMPO
};

// Fills in by name the operations to record, then expands the same list again to pass the fields
// in the order the constructor takes them. Operations not set here are passed as null, so a panel
// that starts using another one needs a callback added. The recorder is borrowed and must outlive
// the device.
DatosGraficos_t *crea_grabadora(Grabadora *grabadora)
{
    Operaciones o;
    // Colours are recorded in decimal, so 0x0000FF appears as "tinta 255" in the expected calls.
    o.setTintaRGB = [](void *d, ubulong rgb) { anota(d, "tinta", rgb); };
    o.setFondoRGB = [](void *d, ubulong rgb) { anota(d, "fondo", rgb); };
    o.dibujaMarcoRectangulo = [](void *d, ublong x1, ublong y1, ublong x2, ublong y2) {
        anota(d, "marco", x1, y1, x2, y2);
    };
    o.guardar = [](void *d) { anota(d, "guardar"); };
    o.reponer = [](void *d) { anota(d, "reponer"); };
    // The first colour argument is left out of the record; only the fill colour and the corners
    // are kept.
    o.dibujaRectanguloRelleno = [](void *d, ubulong, ubulong relleno, ublong x1, ublong y1, ublong x2, ublong y2) {
        anota(d, "relleno", relleno, x1, y1, x2, y2);
    };
    // Neither the string nor the last pointer argument is recorded, so the expected calls check
    // where and how tall the text is, not what it says.
    o.dibujaTexto = [](void *d, const wchar_t *, ublong x, ublong y, unsigned char alineacion, ublong alto,
                       ublong alto2, ublong rotacion, ublong justificado, ublong *) {
        // Without the cast the alignment, an unsigned char, would be streamed as a character and
        // not as its number.
        anota(d, "texto", x, y, (int)alineacion, alto, alto2, rotacion, justificado);
    };
    o.dibujaImagenEscalada = [](void *d, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto,
                                ubulong modo) {
        anota(d, "imagen", x, y, ancho, alto, modo);
        // The pointer is kept apart from the text because an address changes from run to run and
        // could not stand in an expected string.
        g(d).imagenes.push_back(imagen);
    };
    // Only clears the device's pointer. The recorder belongs to the caller, who reads the calls
    // after the device is gone.
    o.destruye = [](void **datos) { *datos = nullptr; };
#define i_ARG(campo) o.campo,
    return datgraf_crea_con_funciones(DATGRAF_OPERACIONES(i_ARG) grabadora);
#undef i_ARG
}

// An opaque image of one colour (BGRA bytes of 0x00BBGGRR).
Imagen_t *imagen_de(ubulong ancho, ubulong alto, ubulong rgb = 0x0000FF)
{
    std::vector<unsigned char> pixels;
    // Writes four bytes per pixel, blue first. The default 0x0000FF gives 0, 0, 255, 255, an
    // opaque red, and a 10 x 6 image takes 240 bytes.
    for (ubulong i = 0; i < ancho * alto; i++) {
        pixels.push_back((unsigned char)(rgb >> 16));
        pixels.push_back((unsigned char)(rgb >> 8));
        pixels.push_back((unsigned char)rgb);
        pixels.push_back(255);
    }
    return imagen_crea_imagen_de_Bits(32, ancho, alto, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

// Holds at most one panel at a time and the images that no panel owns. Tests with several cases
// call destruye_panel at the end of each round; TearDown covers a round cut short by a failed
// ASSERT.
class PnFondoPanelesTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The panel goes before the images because it may still point to one of them, and the base
        // class is torn down last, once the fixture has let go of both.
        destruye_panel();
        for (Imagen_t *&imagen : imagenes_)
            imagen_destruye(&imagen);
        VstTestToolkit::TearDown();
    }

    void destruye_panel()
    {
        // The check and the reset below let this run after each case and again in TearDown without
        // destroying the same component twice.
        if (panel_ != nullptr) {
            Componente_t *comp = panel_getComp(panel_);
            comp_destruye(&comp);
            panel_ = nullptr;
        }
    }

    // An image the fixture releases.
    Imagen_t *imagen_propia(ubulong ancho, ubulong alto)
    {
        // For images passed to a panel that does not take ownership. The caller gets a copy of the
        // pointer, so later growth of the vector does not affect it.
        imagenes_.push_back(imagen_de(ancho, alto));
        return imagenes_.back();
    }

    // The component's paint calls at the size.
    static V pinta(Componente_t *comp, ubulong ancho, ubulong alto, Grabadora *grabadora = nullptr)
    {
        // Stands in when the caller wants only the text of the calls. Pass a recorder to look at
        // the image pointers too.
        Grabadora local;
        Grabadora *gr = grabadora != nullptr ? grabadora : &local;
        // The size is set before painting because the recorded positions depend on it. The
        // component keeps these bounds afterwards, so a test that checks a layout has to do so
        // before calling this.
        comp_setLimites(comp, 0, 0, ancho, alto, FALSO);
        DatosGraficos_t *graf = crea_grabadora(gr);
        headless_inyecta_dibujo(comp, graf);
        datgraf_destruye(&graf);
        // Returns a copy of the calls. The recorder is not emptied, so reusing one would return
        // the earlier calls as well.
        return gr->llamadas;
    }

    static std::string id(const Componente_t *comp)
    {
        // The returned string has to be released with ubixstr_destruye, so it is copied into a
        // std::string first.
        char *texto = vestrol_dame_id_sin_prefijo(comp);
        std::string resultado = texto;
        ubixstr_destruye(&texto);
        return resultado;
    }

    // Null when there is no panel to release. Destroy the current panel before assigning another,
    // or the old one is lost.
    Panel_t *panel_ = nullptr;
    std::vector<Imagen_t *> imagenes_;
};

TEST_F(PnFondoPanelesTest, PicturePanelsTakeTheirSizeFromTheImage)
{
    // The margin counts on both sides: 32 + 2 * 4 = 40 and 16 + 2 * 4 = 24. Fractions are cut off:
    // 3 and 5 times 1.5 give 4 and 7. A box keeps the proportions: 30 x 10 in 20 x 20 is scaled by
    // two thirds, and 6.67 becomes 6.
    struct Caso {
        const char *nombre;
        ubulong ancho, alto;
        std::function<Panel_t *(Imagen_t *)> crea;
        vsttest::Dim minimo;
    } casos[] = {
        {"own size with margin", 32, 16, [](Imagen_t *i) { return pnfondo_panel_imagen(i, 4); }, {40, 24}},
        {"factor within 0.0001 of 1", 32, 16, [](Imagen_t *i) { return pnfondo_panel_imagen_escalada(i, 1.00005); },
         {32, 16}},
        {"factor 2", 32, 16, [](Imagen_t *i) { return pnfondo_panel_imagen_escalada(i, 2); }, {64, 32}},
        {"factor truncated", 3, 5, [](Imagen_t *i) { return pnfondo_panel_imagen_escalada(i, 1.5); }, {4, 7}},
        {"reduced to the box", 32, 16,
         [](Imagen_t *i) { return pnfondo_panel_imagen_tamanyo_maximo(i, 8, 8, FALSO); }, {8, 4}},
        {"reduced to a box of thirds", 30, 10,
         [](Imagen_t *i) { return pnfondo_panel_imagen_tamanyo_maximo(i, 20, 20, FALSO); }, {20, 6}},
        {"not enlarged", 32, 16, [](Imagen_t *i) { return pnfondo_panel_imagen_tamanyo_maximo(i, 100, 100, CIERTO); },
         {32, 16}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // These panels do not take the image over, so it comes from the fixture, which releases it
        // after the panel.
        panel_ = caso.crea(imagen_propia(caso.ancho, caso.alto));
        Componente_t *comp = panel_getComp(panel_);
        EXPECT_EQ(id(comp), "img");
        EXPECT_EQ(vsttest::dim_minima(comp), caso.minimo);
        // FALSO means the component has no background colour of its own; no address is needed to
        // ask.
        EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
        destruye_panel();
    }
}

TEST_F(PnFondoPanelesTest, PicturesAreCentredStretchedOrKeptAtTheTop)
{
    // The numbers after "imagen" are x, y, width, height and mode. Centring gives (60 - 32) / 2 =
    // 14 and (30 - 16) / 2 = 7. In a 16 x 16 box the image shrinks to 16 x 8, so x is (60 - 16) /
    // 2 = 22, and y is (30 - 8) / 2 = 11, or 0 when kept at the top.
    struct Caso {
        const char *nombre;
        std::function<Panel_t *(Imagen_t *)> crea;
        V llamadas;
    } casos[] = {
        // 32 x 16 in a 60 x 30 panel.
        {"centred", [](Imagen_t *i) { return pnfondo_panel_imagen(i, 4); }, {"imagen 14 7 32 16 1"}},
        {"stretched although the factor is 1", [](Imagen_t *i) { return pnfondo_panel_imagen_escalada(i, 1.00005); },
         {"imagen 0 0 60 30 1"}},
        {"at the top", [](Imagen_t *i) { return pnfondo_panel_imagen_tamanyo_maximo(i, 16, 16, CIERTO); },
         {"imagen 22 0 16 8 1"}},
        {"centred in the box", [](Imagen_t *i) { return pnfondo_panel_imagen_tamanyo_maximo(i, 16, 16, FALSO); },
         {"imagen 22 11 16 8 1"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Imagen_t *imagen = imagen_propia(32, 16);
        panel_ = caso.crea(imagen);
        Grabadora grabadora;
        EXPECT_EQ(pinta(panel_getComp(panel_), 60, 30, &grabadora), caso.llamadas);
        // An ASSERT, because the next check reads element 0. The image drawn must be the one
        // given, even when it is shown at another size.
        ASSERT_EQ(grabadora.imagenes.size(), 1u);
        EXPECT_EQ(grabadora.imagenes[0], imagen);
        destruye_panel();
    }
}

TEST_F(PnFondoPanelesTest, IconPanelRecordAndSize)
{
    // In ancho, UB_ULONG_MAX means the image's own width. In fondo, both UB_ULONG_MAX and
    // UB_ULONG_MAX - 1 mean no fill. Margins count twice: 10 + 2 * 2 = 14 and 6 + 2 * 3 = 12. A
    // given width changes only the minimum size, 40 + 2 * 1 = 42; the image is still drawn 10 x 6.
    struct Caso {
        const char *nombre;
        ubulong anchoImagen, altoImagen; // 0: no image
        ubulong ancho;
        unsigned short margenH, margenV;
        ubulong fondo;
        vsttest::Dim minimo;
        V llamadas; // painted at 30 x 20
    } casos[] = {
        {"no image draws nothing", 0, 0, UB_ULONG_MAX, 0, 0, UB_ULONG_MAX, {16, 16}, {}},
        {"no image, not even its background", 0, 0, UB_ULONG_MAX, 0, 0, 0x00FF00, {16, 16}, {}},
        {"image centred", 10, 6, UB_ULONG_MAX, 0, 0, UB_ULONG_MAX, {10, 6}, {"imagen 10 7 10 6 1"}},
        {"no background either way", 10, 6, UB_ULONG_MAX, 0, 0, UB_ULONG_MAX - 1, {10, 6}, {"imagen 10 7 10 6 1"}},
        {"background filled first", 10, 6, UB_ULONG_MAX, 2, 3, 0x00FF00, {14, 12},
         {"relleno 65280 0 0 30 20", "imagen 10 7 10 6 1"}},
        {"width replaced, height kept", 10, 6, 40, 1, 0, UB_ULONG_MAX, {42, 6}, {"imagen 10 7 10 6 1"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Not registered with the fixture, because the CIERTO passed below hands the image to the
        // record; registering it would release it twice.
        Imagen_t *imagen = caso.anchoImagen > 0 ? imagen_de(caso.anchoImagen, caso.altoImagen) : nullptr;
        pnfondo_datos_imagen_t *datos = nullptr;
        panel_ = pnfondo_panel_icono_cambiable_ex("icono", imagen, CIERTO, caso.ancho, caso.margenH, caso.margenV,
                                                  FALSO, 0, caso.fondo, &datos);
        Componente_t *comp = panel_getComp(panel_);
        ASSERT_NE(datos, nullptr);
        EXPECT_EQ(id(comp), "icono");
        // The record leads back to its component and its image, which is how a caller holding only
        // the record can reach them.
        EXPECT_EQ(pnfondo_get_comp_datos_imagen(datos), comp);
        EXPECT_EQ(pnfondo_get_imagen_datos_imagen(datos), imagen);
        EXPECT_EQ(vsttest::dim_minima(comp), caso.minimo);
        // Holds even for the cases with a fill colour: the panel's own drawing paints it, and the
        // component reports none.
        EXPECT_EQ(comp_getColorFondo(comp, nullptr), FALSO);
        EXPECT_EQ(pinta(comp, 30, 20), caso.llamadas);
        // The record owns the image: it goes with the panel.
        destruye_panel();
    }
}

TEST_F(PnFondoPanelesTest, IconPanelKeepsItsTopLimit)
{
    Imagen_t *imagen = imagen_propia(10, 6);
    // The image is passed as not owned, since the fixture releases it. CIERTO and 3 switch the top
    // limit on and set it.
    panel_ = pnfondo_panel_icono_cambiable_ex("icono", imagen, FALSO, UB_ULONG_MAX, 0, 0, CIERTO, 3, UB_ULONG_MAX,
                                              nullptr);
    // Centred it would be at y = 17; the limit keeps it at 3.
    EXPECT_EQ(pinta(panel_getComp(panel_), 30, 40), (V{"imagen 10 3 10 6 1"}));
    // Centred, y is (8 - 6) / 2 = 1, already above the limit, so the limit does not push the image
    // down to 3.
    EXPECT_EQ(pinta(panel_getComp(panel_), 30, 8), (V{"imagen 10 1 10 6 1"}));
}

TEST_F(PnFondoPanelesTest, SimpleIconPanelOwnsItsImage)
{
    pnfondo_datos_imagen_t *datos = nullptr;
    // The image is created directly and not by the fixture, because this constructor makes the
    // record its owner.
    panel_ = pnfondo_panel_icono_cambiable_simple("i", imagen_de(8, 8), UB_ULONG_MAX, &datos);
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->esPropietario, CIERTO);
    EXPECT_EQ(datos->conLimiteSuperior, FALSO);
    EXPECT_EQ(vsttest::dim_minima(panel_getComp(panel_)), (vsttest::Dim{8, 8}));
    // Without an image: 16 by 16 and no address asked for.
    Panel_t *otro = pnfondo_panel_icono_cambiable_simple("j", nullptr, 0x0000FF, nullptr);
    Componente_t *comp = panel_getComp(otro);
    EXPECT_EQ(vsttest::dim_minima(comp), (vsttest::Dim{16, 16}));
    // Destroyed by hand because panel_ still holds the first panel, which TearDown releases.
    comp_destruye(&comp);
}

TEST_F(PnFondoPanelesTest, ReplacingTheIconReleasesOnlyWhatTheRecordOwns)
{
    // Each case: the first image and how it was given, then a replacement;
    // whether the record owns the image in the end, and whether the first
    // image is still alive after the replacement (the fixture releases the
    // images it kept; the memory balance catches a leak, ASan a release of
    // an image in use).
    enum Modo { PROPIA, CONST, SIN_REDIBUJAR };
    // The flag primeraPropia says whether the record is given the first image to own, modo picks
    // the replacing function, and misma passes the first image again instead of a new one.
    struct Caso {
        const char *nombre;
        bool primeraPropia;
        Modo modo;
        bool misma;
        bool propietarioFinal;
        bool redibuja;
    } casos[] = {
        {"owned replaced by another", true, PROPIA, false, true, true},
        {"owned replaced by another, kept by the caller", true, CONST, false, false, true},
        {"owned replaced without redrawing", true, SIN_REDIBUJAR, false, true, false},
        {"not owned replaced by another", false, PROPIA, false, true, true},
        {"owned replaced by the same image", true, PROPIA, true, true, true},
        {"owned replaced by the same image as the caller's", true, CONST, true, true, true},
        {"not owned replaced by the same image, now owned", false, SIN_REDIBUJAR, true, true, false},
        {"not owned replaced by the same image as the caller's", false, CONST, true, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // An image the record owns must stay out of the fixture's list, and one it does not own
        // must be in it, so that each is released once.
        Imagen_t *primera = caso.primeraPropia ? imagen_de(10, 6) : imagen_propia(10, 6);
        pnfondo_datos_imagen_t *datos = nullptr;
        panel_ = pnfondo_panel_icono_cambiable_ex("icono", primera, caso.primeraPropia ? CIERTO : FALSO,
                                                  UB_ULONG_MAX, 0, 0, FALSO, 0, UB_ULONG_MAX, &datos);
        // A new image follows the same rule: the const function leaves it with the caller, so the
        // fixture keeps it, while the other two functions hand it to the record. If a borrowed
        // image is given again through one of those two, it has to leave the fixture's list.
        Imagen_t *nueva = primera;
        if (!caso.misma)
            nueva = caso.modo == CONST ? imagen_propia(10, 6) : imagen_de(10, 6);
        else if (caso.modo != CONST && !caso.primeraPropia)
            imagenes_.pop_back(); // the record takes it over
        switch (caso.modo) {
        case PROPIA:
            pnfondo_cambia_datos_imagen(datos, nueva);
            break;
        case CONST:
            // Given the image already in use, the const function leaves ownership as it was: an
            // owned image stays owned, or nobody would release it.
            pnfondo_cambia_datos_imagen_const(datos, nueva);
            break;
        case SIN_REDIBUJAR:
            pnfondo_cambia_datos_imagen_sin_redibujar(datos, nueva);
            break;
        }
        EXPECT_EQ(pnfondo_get_imagen_datos_imagen(datos), nueva);
        EXPECT_EQ(datos->esPropietario, caso.propietarioFinal ? CIERTO : FALSO);
        // The image in use is still drawn.
        Grabadora grabadora;
        // The area is as large as the image, so centring puts it at 0, 0.
        EXPECT_EQ(pinta(panel_getComp(panel_), 10, 6, &grabadora), (V{"imagen 0 0 10 6 1"}));
        ASSERT_EQ(grabadora.imagenes.size(), 1u);
        ubulong ancho = 0, alto = 0;
        // Reads from the image itself and not just its pointer, so an image released too early is
        // touched here.
        imagen_getDimension(grabadora.imagenes[0], &ancho, &alto);
        EXPECT_EQ(ancho, 10u);
        destruye_panel();
    }
}

TEST_F(PnFondoPanelesTest, RecordFunctionsRefuseAnEmptyRecord)
{
    // The expected text is the condition that failed. The record is checked first in each of the
    // five functions, so the null image passed along plays no part.
    EXPECT_ERROR_INTERNO(pnfondo_cambia_datos_imagen(nullptr, nullptr), "(datos_imagen) != NULL");
    EXPECT_ERROR_INTERNO(pnfondo_cambia_datos_imagen_const(nullptr, nullptr), "(datos_imagen) != NULL");
    EXPECT_ERROR_INTERNO(pnfondo_cambia_datos_imagen_sin_redibujar(nullptr, nullptr), "(datos_imagen) != NULL");
    EXPECT_ERROR_INTERNO(pnfondo_get_imagen_datos_imagen(nullptr), "(datos_imagen) != NULL");
    EXPECT_ERROR_INTERNO(pnfondo_get_comp_datos_imagen(nullptr), "(datos_imagen) != NULL");
}

TEST_F(PnFondoPanelesTest, IconSizeMustFitSixteenBits)
{
    // The width alone is one above 65535, the largest 16-bit value.
    EXPECT_ERROR_INTERNO(pnfondo_panel_icono_cambiable_ex("i", nullptr, FALSO, 65536, 0, 0, FALSO, 0, UB_ULONG_MAX,
                                                          nullptr),
                         "valor <= UB_USHRT_MAX");
    // The margin is counted on both sides before the check: 65534 + 2 * 1 = 65536, one too many.
    EXPECT_ERROR_INTERNO(pnfondo_panel_icono_cambiable_ex("i", nullptr, FALSO, 65534, 1, 0, FALSO, 0, UB_ULONG_MAX,
                                                          nullptr),
                         "valor <= UB_USHRT_MAX");
    // The largest width that fits with this margin: 65533 + 2 * 1 = 65535.
    panel_ = pnfondo_panel_icono_cambiable_ex("i", nullptr, FALSO, 65533, 1, 0, FALSO, 0, UB_ULONG_MAX, nullptr);
    EXPECT_EQ(vsttest::dim_minima(panel_getComp(panel_)).first, 65535u);
}

TEST_F(PnFondoPanelesTest, BoldTextInCapitalsIsDrawnLowerAndTaller)
{
    // The minimum width is 10 per character: 20 for two, 30 for three. Bold comes from drawing the
    // text four times, at x and x + 1 on two neighbouring rows, with x starting at half the width.
    // Text without small letters uses height 16 and starts at y = 7; one small letter, accented or
    // not, brings it back to 12 and 5. Digits and the hyphen do not prevent the capitals'
    // treatment.
    struct Caso {
        const wchar_t *texto;
        vsttest::Dim minimo;
        V llamadas; // the inner panel at its minimum size
    } casos[] = {
        {L"AB", {20, 10},
         {"guardar", "tinta 255", "texto 10 7 5 16 16 0 0", "texto 11 7 5 16 16 0 0", "texto 10 6 5 16 16 0 0",
          "texto 11 6 5 16 16 0 0", "reponer"}},
        {L"Ab", {20, 10},
         {"guardar", "tinta 255", "texto 10 5 5 12 12 0 0", "texto 11 5 5 12 12 0 0", "texto 10 4 5 12 12 0 0",
          "texto 11 4 5 12 12 0 0", "reponer"}},
        {L"1-\u00C9", {30, 10},
         {"guardar", "tinta 255", "texto 15 7 5 16 16 0 0", "texto 16 7 5 16 16 0 0", "texto 15 6 5 16 16 0 0",
          "texto 16 6 5 16 16 0 0", "reponer"}},
        {L"\u00E9", {10, 10},
         {"guardar", "tinta 255", "texto 5 5 5 12 12 0 0", "texto 6 5 5 12 12 0 0", "texto 5 4 5 12 12 0 0",
          "texto 6 4 5 12 12 0 0", "reponer"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.minimo.first);
        panel_ = pnfondo_panel_texto_negrita(caso.texto, 10, 0x0000FF);
        Componente_t *exterior = panel_getComp(panel_);
        EXPECT_EQ(id(exterior), "texto");
        ASSERT_EQ(comp_getNumHijos(exterior), 1u);
        // Two nested components share the id: the outer one centres, and the inner one has the
        // text's minimum size and draws it.
        Componente_t *interior = comp_getHijo(exterior, 0);
        EXPECT_EQ(id(interior), "texto");
        EXPECT_EQ(vsttest::dim_minima(interior), caso.minimo);
        // Centred in the outer panel.
        comp_setLimites(exterior, 0, 0, 100, 50, CIERTO);
        const vsttest::Rect r = vsttest::rect(interior);
        EXPECT_EQ(r.ancho, (long long)caso.minimo.first);
        EXPECT_EQ(r.alto, 10);
        // For a width of 20 this is (100 - 20) / 2 = 40; the height gives (50 - 10) / 2 = 20 in
        // the next check.
        EXPECT_EQ(r.x, (100 - r.ancho) / 2);
        EXPECT_EQ(r.y, 20);
        // Comes after the position checks because pinta gives the inner component new bounds.
        EXPECT_EQ(pinta(interior, caso.minimo.first, caso.minimo.second), caso.llamadas);
        destruye_panel();
    }
    EXPECT_ERROR_INTERNO(pnfondo_panel_texto_negrita(L"", 10, 0), "num_cars_texto > 0");
    // Seven characters at 10000 each make 70000, above the 65535 a 16-bit size can hold.
    EXPECT_ERROR_INTERNO(pnfondo_panel_texto_negrita(L"abcdefg", 10000, 0), "valor <= UB_USHRT_MAX");
}

TEST_F(PnFondoPanelesTest, SeparatorLinesAreCentredAcrossTheirRow)
{
    // Looked up in the palette instead of written as numbers, so the expected colours follow the
    // theme in use.
    const ubulong b6 = pnpaleta_color_rgbe_tema_borde(6), b147 = pnpaleta_color_rgbe_tema_borde(147),
                  b144 = pnpaleta_color_rgbe_tema_borde(144), b3 = pnpaleta_color_rgbe_tema_borde(3);
    struct Caso {
        ubulong tipo;
        bool horizontal;
        std::vector<ubulong> colores; // the lines, outward from the top or left
    } casos[] = {
        {0, true, {b6}}, {1, true, {b147, b144}}, {2, true, {b3}},
        {0, false, {b6}}, {1, false, {b147, b144}}, {2, false, {b3}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tipo << (caso.horizontal ? " horizontal" : " vertical"));
        panel_ = caso.horizontal ? pnfondo_panel_linea_horizontal(caso.tipo, 3)
                                 : pnfondo_panel_linea_vertical(caso.tipo, 3);
        Componente_t *exterior = panel_getComp(panel_);
        EXPECT_EQ(id(exterior), "pnlinea");
        ASSERT_EQ(comp_getNumHijos(exterior), 1u);
        Componente_t *interior = comp_getHijo(exterior, 0);
        EXPECT_EQ(id(interior), caso.horizontal ? "pnpanel_linea_horizontal" : "pnpanel_linea_vertical");
        // Each line is one pixel thick, so the number of colours is also the thickness: 2 for type
        // 1 and 1 for the other types.
        const long long grosor = (long long)caso.colores.size();
        // The inner panel's margin on one side makes room for the lines. The outer one carries the
        // 3 pixels given by the caller, on the two sides across the line and not along it.
        const Panel_t *dentro = panel_getPanel(interior);
        const Panel_t *fuera = panel_;
        if (caso.horizontal) {
            EXPECT_EQ(dentro->margenSuperior, grosor);
            EXPECT_EQ(fuera->margenSuperior, 3);
            EXPECT_EQ(fuera->margenInferior, 3);
            EXPECT_EQ(fuera->margenIzquierdo, 0);
        } else {
            EXPECT_EQ(dentro->margenIzquierdo, grosor);
            EXPECT_EQ(fuera->margenIzquierdo, 3);
            EXPECT_EQ(fuera->margenDerecho, 3);
            EXPECT_EQ(fuera->margenSuperior, 0);
        }
        // The row is 40 pixels across the line and 60 along it, whichever way the line runs.
        comp_setLimites(exterior, 0, 0, caso.horizontal ? 60 : 40, caso.horizontal ? 40 : 60, CIERTO);
        const vsttest::Rect r = vsttest::rect(interior);
        const long long grueso = caso.horizontal ? r.alto : r.ancho;
        const long long inicio = caso.horizontal ? r.y : r.x;
        EXPECT_EQ(grueso, grosor);
        // Allows for rounding: one line in 40 pixels can start at 19 or 20, which gives 39 or 41.
        // Two lines must start at exactly 19.
        EXPECT_LE(std::abs(2 * inicio + grosor - 40), 1) << inicio;
        // Along the line the inner panel takes the whole length.
        EXPECT_EQ(caso.horizontal ? r.ancho : r.alto, 60);

        // Drawn: each line across the whole length.
        const ubulong ancho = caso.horizontal ? 20 : grosor, alto = caso.horizontal ? grosor : 20;
        comp_setLimites(interior, 0, 0, ancho, alto, FALSO);
        // Pixels are read back here, so this needs a device with memory; it has the same size as
        // the inner panel.
        DatosGraficos_t *graf = datgraf_crea_temporal(ancho, alto);
        ASSERT_EQ(headless_inyecta_dibujo(interior, graf), CIERTO);
        for (ublong i = 0; i < grosor; i++) {
            // Samples the first, a middle and the last pixel of a 20-pixel line, so a line that
            // stops short at either end is noticed.
            for (ublong a : {0, 10, 19}) {
                // For a vertical line the two coordinates change places: the position along the
                // line becomes y and the line's index becomes x.
                ublong x = caso.horizontal ? a : i, y = caso.horizontal ? i : a;
                EXPECT_EQ(datgraf_getPixel(graf, x, y), caso.colores[i]) << x << ", " << y;
            }
        }
        datgraf_destruye(&graf);
        destruye_panel();
    }
    // The types drawn above are 0 to 2, so 3 is the first one refused.
    EXPECT_ERROR_INTERNO(pnfondo_panel_linea_horizontal(3, 0), "");
    EXPECT_ERROR_INTERNO(pnfondo_panel_linea_vertical(UB_ULONG_MAX, 0), "");
}

TEST_F(PnFondoPanelesTest, TabPageBackgroundFramesTheContent)
{
    // The expected margin goes through the palette's conversion as well, so the test does not
    // depend on the result being 8.
    const unsigned short m = pnpaleta_conversion_pixels_segun_tamano_1024x768(8, CIERTO);
    struct Caso {
        const char *nombre;
        Panel_t *(*crea)(Panel_t *);
        bool redimensionable;
        ubulong fondo, linea;
    } casos[] = {
        {"assistant", pnfondo_panel_fondo_ficha_en_asistente, false, pnpaleta_color_rgbe_tema_fondo(51),
         pnpaleta_color_rgbe_tema_borde(52)},
        {"browser", pnfondo_panel_fondo_ficha_navegador, false, pnpaleta_color_rgbe_tema_fondo(34),
         pnpaleta_color_rgbe_tema_borde(35)},
        {"resizable content", pnfondo_panel_fondo_ficha_navegador, true, pnpaleta_color_rgbe_tema_fondo(34),
         pnpaleta_color_rgbe_tema_borde(35)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *contenido = panel_crea("contenido");
        // The 30 x 20 leaf gives the content a size of its own, which the width check further down
        // relies on.
        comp_anadeHijo(panel_getComp(contenido), vsttest::crea_hoja("h", 30, 20));
        // Has to be set before the page is created, because the layout built around the content
        // depends on it.
        contenido->redimensionable = caso.redimensionable ? CIERTO : FALSO;
        panel_ = caso.crea(contenido);
        Componente_t *exterior = panel_getComp(panel_);
        EXPECT_EQ(id(exterior), "ficha");
        // One column for a content that keeps its size, else the centre of
        // a border layout.
        auto unico_hijo = [&](Componente_t *comp) {
            return caso.redimensionable ? dispborde_getEnBorde(comp, BORDE_CENTRO) : comp_getHijo(comp, 0);
        };
        // The nesting is outer panel, frame panel, content. The same lookup works at both levels
        // because both use the same kind of layout.
        Componente_t *marco = unico_hijo(exterior);
        ASSERT_NE(marco, nullptr);
        EXPECT_EQ(id(marco), "ficha");
        EXPECT_EQ(unico_hijo(marco), panel_getComp(contenido));
        // Both wrappers are alignable exactly when the content is not resizable; a resizable
        // content has to fill the page instead.
        EXPECT_EQ(panel_esAlineable(panel_), caso.redimensionable ? FALSO : CIERTO);
        EXPECT_EQ(panel_esAlineable(panel_getPanel(marco)), caso.redimensionable ? FALSO : CIERTO);
        // The page sets these margins on the panel it was given, and does not add a wrapper for
        // them.
        EXPECT_EQ(std::vector<unsigned short>({contenido->margenIzquierdo, contenido->margenDerecho,
                                               contenido->margenSuperior, contenido->margenInferior}),
                  std::vector<unsigned short>(4, m));
        ubulong color = 0;
        EXPECT_EQ(comp_getColorFondo(panel_getComp(contenido), &color), CIERTO);
        EXPECT_EQ(color, caso.fondo);
        // One pixel, the room needed for the frame line around the content.
        EXPECT_EQ(panel_getPanel(marco)->margenSuperior, 1);
        // A content that keeps its size stays centred in a larger page.
        comp_setLimites(exterior, 0, 0, 200, 100, CIERTO);
        const vsttest::Rect r = vsttest::rect(marco);
        if (caso.redimensionable) {
            EXPECT_EQ(r, (vsttest::Rect{0, 0, 200, 100}));
        } else {
            // The leaf's 30, the content's margin on both sides and one pixel of frame on each
            // side. With m = 8 that is at least 48, and at 48 the frame would start at (200 - 48)
            // / 2 = 76.
            EXPECT_GE(r.ancho, 30 + 2 * m + 2);
            EXPECT_LT(r.ancho, 200);
            EXPECT_EQ(r.x, (200 - r.ancho) / 2);
        }
        // The order matters: the fill covers the whole area, so the frame has to be drawn after it
        // to stay visible. Painting comes last because it resizes the frame panel.
        EXPECT_EQ(pinta(marco, 12, 8),
                  (V{"relleno " + std::to_string(caso.fondo) + " 0 0 12 8", "tinta " + std::to_string(caso.linea),
                     "fondo " + std::to_string(caso.linea), "marco 0 0 12 8"}));
        // Destroying the outer panel takes the frame and the content with it, so contenido is not
        // released separately.
        destruye_panel();
    }
}

} // namespace
