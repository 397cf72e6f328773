// Composite drawing: contour clipping, regions and clip paths, gradient
// rectangles and bands, marker points, images placed in boxes and the colour
// ids on the 16 basic colours; on a recording device, the null device and the
// GDI device.
#include "toolkit/vst_test_toolkit.h"

#include "graphics/datgraf_int.h"
#include "graphics/imagen.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/idcolor.h>
#include <companions/ubixspy.h>

#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Poligono = std::vector<std::pair<long, long>>;
using V = std::vector<std::string>;

// ---- A recording device ----

struct Grabadora {
    ublong x = 0, y = 0, ancho = 100, alto = 100; // what getLimites answers
    V llamadas;
    std::vector<Poligono> contornos, huecos;     // of the last region or clip path
    // Different from 0, which is what datgraf_beginClippingPath returns when no clip is made, so
    // the two results can be told apart.
    ubulong id_clip = 7;
};

Grabadora &g(void *datos) { return *static_cast<Grabadora *>(datos); }

// Writes the operation and its arguments separated by spaces, with numbers in decimal. Colours
// given in hexadecimal therefore appear as decimals in the expected texts: 0x808080 is 8421504.
template <class... T>
void anota(void *datos, const char *op, T... valores)
{
    std::ostringstream s;
    s << op;
    ((s << ' ' << valores), ...);
    g(datos).llamadas.push_back(s.str());
}

// Copies the contours out of the two parallel arrays, so the recorded points stay valid after the
// arrays passed to the device are released. A null set reads as no contours, which covers calls
// without holes.
std::vector<Poligono> lee_contornos(const ArrPuntero *cx, const ArrPuntero *cy)
{
    std::vector<Poligono> r;
    if (cx == nullptr)
        return r;
    EXPECT_EQ(arr_NumElemsPuntero(cx), arr_NumElemsPuntero(cy));
    for (ubulong i = 0; i < arr_NumElemsPuntero(cx); i++) {
        const ArrLong *xs = arr_GetPunteroST(cx, i, const ArrLong);
        const ArrLong *ys = arr_GetPunteroST(cy, i, const ArrLong);
        EXPECT_EQ(arr_NumElemsLong(xs), arr_NumElemsLong(ys));
        Poligono p;
        for (ubulong j = 0; j < arr_NumElemsLong(xs); j++)
            p.emplace_back(arr_GetLong(xs, j), arr_GetLong(ys, j));
        r.push_back(p);
    }
    return r;
}

// DATGRAF_OPERACIONES applies a macro to each operation name, so this struct gets one pointer per
// operation and follows the list when it changes. Operations that are not filled in stay null.
struct Operaciones {
#define i_CAMPO(campo) datgraf_##campo##_t campo = nullptr;
    DATGRAF_OPERACIONES(i_CAMPO)
#undef i_CAMPO
};

DatosGraficos_t *crea_dispositivo(const Operaciones &ops, void *datos)
{
// Expands to the pointers in the order of the list, each followed by a comma, which is why no
// comma stands before datos in the call.
#define i_ARG(campo) ops.campo,
    return datgraf_crea_con_funciones(DATGRAF_OPERACIONES(i_ARG) datos);
#undef i_ARG
}

// Fills in the operations that these tests watch. The lambdas capture nothing, as they must
// convert to plain function pointers, so the recorder reaches them through the opaque datos
// argument.
Operaciones operaciones_grabadora()
{
    Operaciones o;
    o.getLimites = [](void *d, ublong *x, ublong *y, ublong *ancho, ublong *alto) {
        *x = g(d).x;
        *y = g(d).y;
        *ancho = g(d).ancho;
        *alto = g(d).alto;
    };
    o.setTintaRGB = [](void *d, ubulong rgb) { anota(d, "setTintaRGB", rgb); };
    o.setFondoRGB = [](void *d, ubulong rgb) { anota(d, "setFondoRGB", rgb); };
    o.dibujaPunto = [](void *d, ublong x, ublong y) { anota(d, "dibujaPunto", x, y); };
    o.dibujaLinea = [](void *d, ublong x1, ublong y1, ublong x2, ublong y2) { anota(d, "dibujaLinea", x1, y1, x2, y2); };
    o.dibujaCirculo = [](void *d, ublong xc, ublong yc, ublong r, UBBOOL relleno) {
        anota(d, "dibujaCirculo", xc, yc, r, relleno);
    };
    o.dibujaRectanguloRelleno = [](void *d, ubulong marco, ubulong relleno, ublong x1, ublong y1, ublong x2, ublong y2) {
        anota(d, "dibujaRectanguloRelleno", marco, relleno, x1, y1, x2, y2);
    };
    o.dibujaRegiones = [](void *d, const ArrPuntero *cx, const ArrPuntero *cy, const ArrPuntero *hx,
                          const ArrPuntero *hy, UBBOOL relleno) {
        anota(d, "dibujaRegiones", relleno);
        g(d).contornos = lee_contornos(cx, cy);
        g(d).huecos = lee_contornos(hx, hy);
    };
    o.beginClippingPath = [](void *d, const ArrPuntero *cx, const ArrPuntero *cy) -> ubulong {
        anota(d, "beginClippingPath");
        g(d).contornos = lee_contornos(cx, cy);
        return g(d).id_clip;
    };
    o.dibujaRegionesConGradiente = [](void *d, const ArrPuntero *cx, const ArrPuntero *cy, const ArrPuntero *hx,
                                      const ArrPuntero *hy, ubulong tipo, ublong xi, ublong yi, ublong xf, ublong yf,
                                      const ArrULong *colores, const ArrDouble *posiciones) {
        // Written by hand because the numbers of colours and positions vary. The prefixes c and p
        // keep the two lists apart in the recorded text.
        std::ostringstream s;
        s << "dibujaRegionesConGradiente " << tipo << ' ' << xi << ' ' << yi << ' ' << xf << ' ' << yf;
        for (ubulong i = 0; i < arr_NumElemsULong(colores); i++)
            s << " c" << arr_GetULong(colores, i);
        for (ubulong i = 0; i < arr_NumElemsDouble(posiciones); i++)
            s << " p" << arr_GetDouble(posiciones, i);
        g(d).llamadas.push_back(s.str());
        g(d).contornos = lee_contornos(cx, cy);
        g(d).huecos = lee_contornos(hx, hy);
    };
    o.dibujaImagenEscalada = [](void *d, Imagen_t *, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo) {
        anota(d, "dibujaImagenEscalada", x, y, ancho, alto, modo);
    };
    // The recorder is a member of the fixture and not heap memory, so destroying the device only
    // clears the pointer.
    o.destruye = [](void **datos) { *datos = nullptr; };
    return o;
}

// Sets of contours built from polygons; released by the holder.
struct Contornos {
    ArrPuntero *x = arr_CreaPuntero(0);
    ArrPuntero *y = arr_CreaPuntero(0);
    // With no polygons the arrays exist but are empty, which is a different input from passing
    // null.
    explicit Contornos(const std::vector<Poligono> &polis = {})
    {
        for (const Poligono &p : polis) {
            ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
            for (auto [px, py] : p) {
                arr_AppendLong(xs, px);
                arr_AppendLong(ys, py);
            }
            // The outer arrays keep pointers to the inner ones, so the inner ones are not released
            // here but together with the outer ones in the destructor.
            arr_AppendPunteroConTipo(x, xs, ArrLong);
            arr_AppendPunteroConTipo(y, ys, ArrLong);
        }
    }
    ~Contornos()
    {
        arr_DestruyeEstructurasConTipo(&x, arr_DestruyeLong, ArrLong);
        arr_DestruyeEstructurasConTipo(&y, arr_DestruyeLong, ArrLong);
    }
    // A copy would share the arrays and the two destructors would release them twice.
    Contornos(const Contornos &) = delete;
    Contornos &operator=(const Contornos &) = delete;
};

// Goes round the four corners without repeating the first, so a closing point seen in a result was
// added by the drawing code.
Poligono cuadrado(long x1, long y1, long x2, long y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

struct Caja {
    long x1, y1, x2, y2;
    bool operator==(const Caja &) const = default;
};

std::ostream &operator<<(std::ostream &s, const Caja &c)
{
    return s << '(' << c.x1 << ',' << c.y1 << ")-(" << c.x2 << ',' << c.y2 << ')';
}

// Reduces a contour to its extent, because clipping may repeat points or start at another corner
// without changing the figure. An empty polygon makes at(0) throw, so callers first check that a
// contour arrived.
Caja caja_de(const Poligono &p)
{
    Caja c = {p.at(0).first, p.at(0).second, p.at(0).first, p.at(0).second};
    for (auto [x, y] : p) {
        c.x1 = std::min(c.x1, x);
        c.y1 = std::min(c.y1, y);
        c.x2 = std::max(c.x2, x);
        c.y2 = std::max(c.y2, y);
    }
    return c;
}

// ---- Images of a given size ----

struct NativaFalsa {
    // Stands in for a native image with nothing but its size. The image code handles it through an
    // opaque pointer, so only the three functions below may look inside.
    ubulong ancho, alto;
};

void f_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    *ancho = reinterpret_cast<const NativaFalsa *>(nat)->ancho;
    *alto = reinterpret_cast<const NativaFalsa *>(nat)->alto;
}
ImagenNativa_t *f_copia(const ImagenNativa_t *nat)
{
    return reinterpret_cast<ImagenNativa_t *>(new NativaFalsa(*reinterpret_cast<const NativaFalsa *>(nat)));
}
// Has to cast back to the real type for delete to match the new in f_copia and in the fixture's
// imagen helper.
void f_destruye(ImagenNativa_t **nat)
{
    delete reinterpret_cast<NativaFalsa *>(*nat);
    *nat = nullptr;
}

class DatGrafCompuestoTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        graf_ = crea_dispositivo(operaciones_grabadora(), &grab_);
        // The implementation table is shared by the whole toolkit, so its contents are copied here
        // before being replaced and put back in TearDown.
        guardada_ = *tk_getImplementacionImagen();
        // Only the functions for size, copying and destruction are supplied. The other entries are
        // null, so a test in this fixture cannot use image operations that need them.
        ImagenImpl_t *tabla = imagen_creaImpl(
            f_getDimension, nullptr, nullptr, f_copia, f_destruye, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        *tk_getImplementacionImagen() = *tabla;
        // The entries have been copied into the toolkit's own table, so just the block that
        // carried them is released.
        spy_free(tabla);
    }
    void TearDown() override
    {
        // The device goes first, while the fake image functions are still in place. The original
        // table is then restored before the base class cleans up.
        datgraf_destruye(&graf_);
        *tk_getImplementacionImagen() = guardada_;
        VstTestToolkit::TearDown();
    }

    // Returns the calls and empties the record, so each check sees what happened since the
    // previous one. Comparing with an empty V therefore proves that nothing reached the device in
    // between.
    V llamadas()
    {
        V l = grab_.llamadas;
        grab_.llamadas.clear();
        return l;
    }

    // The image must be released with imagen_destruye before the end of the test, while the table
    // that knows how to delete a NativaFalsa is still installed.
    Imagen_t *imagen(ubulong ancho, ubulong alto)
    {
        ImagenNativa_t *nat = reinterpret_cast<ImagenNativa_t *>(new NativaFalsa{ancho, alto});
        return imagen_crea_interna(&nat);
    }

    // The device keeps the address of this member, so it must be destroyed before the fixture goes
    // away.
    Grabadora grab_;
    DatosGraficos_t *graf_ = nullptr;
    ImagenImpl_t guardada_;
};

// ---- Clipping ----

TEST_F(DatGrafCompuestoTest, RegionsAreCutSixPixelsOutsideTheDrawableArea)
{
    // The limit is the drawable area grown by 6 on each side. For the moved area, x runs from 50 -
    // 6 = 44 to 50 + 10 + 6 = 66 and y from -20 - 6 = -26 to -20 + 30 + 6 = 16. A side already
    // within that limit is not moved.
    struct Caso {
        const char *nombre;
        ublong x, y, ancho, alto;
        Poligono contorno;
        Caja esperada;
    } casos[] = {
        {"huge square", 0, 0, 100, 100, cuadrado(-1000, -1000, 1000, 1000), {-6, -6, 106, 106}},
        {"moved area", 50, -20, 10, 30, cuadrado(-1000, -1000, 1000, 1000), {44, -26, 66, 16}},
        {"sticks out on the right", 0, 0, 100, 100, cuadrado(10, 10, 500, 20), {10, 10, 106, 20}},
        {"inside", 0, 0, 100, 100, cuadrado(10, 10, 90, 20), {10, 10, 90, 20}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        grab_.x = c.x, grab_.y = c.y, grab_.ancho = c.ancho, grab_.alto = c.alto;
        // The hole is far wider than the area in each case, so it would break the checks below if
        // holes were passed on uncut.
        Contornos contornos({c.contorno}), huecos({cuadrado(-2000, 40, 2000, 50)});
        datgraf_dibujaRegiones(graf_, contornos.x, contornos.y, huecos.x, huecos.y, CIERTO);
        ASSERT_EQ(llamadas(), V{"dibujaRegiones 1"});
        // Stops the test if the contour was lost, since the next line reads the first one.
        ASSERT_EQ(grab_.contornos.size(), 1u);
        EXPECT_EQ(caja_de(grab_.contornos[0]), c.esperada);
        // Holes are clipped the same way.
        for (const Poligono &h : grab_.huecos)
            for (auto [x, y] : h) {
                EXPECT_GE(x, c.x - 6);
                EXPECT_LE(x, c.x + c.ancho + 6);
            }
        // The caller's arrays are untouched.
        EXPECT_EQ(lee_contornos(contornos.x, contornos.y), std::vector<Poligono>{c.contorno});
    }
}

TEST_F(DatGrafCompuestoTest, ContoursOutsideTheAreaDisappear)
{
    Poligono fuera = cuadrado(200, 200, 300, 300), dentro = cuadrado(10, 10, 20, 20);
    {
        // The contour that survives stands between two that vanish, so dropping one must remove
        // its x and y arrays together for the rest to stay paired.
        Contornos contornos({fuera, dentro, fuera}), huecos({fuera});
        datgraf_dibujaRegiones(graf_, contornos.x, contornos.y, huecos.x, huecos.y, FALSO);
        EXPECT_EQ(llamadas(), V{"dibujaRegiones 0"});
        ASSERT_EQ(grab_.contornos.size(), 1u);
        EXPECT_EQ(caja_de(grab_.contornos[0]), (Caja{10, 10, 20, 20}));
        EXPECT_TRUE(grab_.huecos.empty());
        // The answer is the id given by the device, passed back unchanged.
        EXPECT_EQ(datgraf_beginClippingPath(graf_, contornos.x, contornos.y), 7u);
        EXPECT_EQ(llamadas(), V{"beginClippingPath"});
        EXPECT_EQ(grab_.contornos.size(), 1u);
    }
    {
        // All gone: nothing reaches the device, and no clip is made.
        Contornos contornos({fuera, cuadrado(-300, 10, -200, 20)}), huecos;
        // A square to the left of the area and one past its far corner both vanish. A result of 0
        // from the clip then means that there is no clip path.
        datgraf_dibujaRegiones(graf_, contornos.x, contornos.y, huecos.x, huecos.y, CIERTO);
        EXPECT_EQ(datgraf_beginClippingPath(graf_, contornos.x, contornos.y), 0u);
        Contornos vacios;
        // Sets that are empty from the start are treated like sets whose contours all vanished,
        // and null holes are accepted.
        datgraf_dibujaRegiones(graf_, vacios.x, vacios.y, nullptr, nullptr, CIERTO);
        EXPECT_EQ(llamadas(), V{});
    }
}

TEST_F(DatGrafCompuestoTest, SetsOfContoursMustPair)
{
    Contornos dos({cuadrado(1, 1, 2, 2), cuadrado(3, 3, 4, 4)}), uno({cuadrado(1, 1, 2, 2)});
    // Two x arrays against one y array: the number of contours has to match before any pairing of
    // points.
    EXPECT_ERROR_INTERNO(datgraf_dibujaRegiones(graf_, dos.x, uno.y, nullptr, nullptr, CIERTO), "nx == ny");
    EXPECT_ERROR_INTERNO(datgraf_dibujaRegiones(nullptr, dos.x, dos.y, nullptr, nullptr, CIERTO), "(graf) != NULL");
}

TEST_F(DatGrafCompuestoTest, PolygonClipKeepsTheRulesOfItsOutput)
{
    // Here the margin is 4, not the 6 used for regions, so the limits run from -4 to 104. In the
    // crossing case the edge reaches x = -4 after 6 of its 20 units, at y = 5 * 0.3 = 1.5, rounded
    // to 2. The first point is outside the left limit, so that half-plane adds no repeat and the
    // output ends with three extra points instead of four.
    struct Caso {
        const char *nombre;
        Poligono entrada, esperado;
    } casos[] = {
        // Each of the four half-planes ends an output whose first point is
        // inside with that point again.
        {"inside", {{10, 10}, {20, 10}, {10, 20}},
         {{10, 10}, {20, 10}, {10, 20}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}},
        {"huge square", cuadrado(-1000, -1000, 1000, 1000), {{-4, -4}, {104, -4}, {104, 104}, {-4, 104}}},
        // Crossings rounded to the nearest: the edge (-10, 0)-(10, 5) meets x = -4 at y = 1.5.
        {"crossing", {{-10, 0}, {10, 5}, {10, 0}}, {{-4, 2}, {10, 5}, {10, 0}, {-4, 0}, {-4, 2}, {-4, 2}, {-4, 2}}},
        {"all outside", cuadrado(200, 200, 300, 300), {}},
        {"empty", {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
        for (auto [x, y] : c.entrada) {
            arr_AppendLong(xs, x);
            arr_AppendLong(ys, y);
        }
        // Takes the addresses of both pointers, so the arrays must be read through xs and ys
        // afterwards and not through an older copy. A polygon that vanishes leaves empty arrays,
        // not null ones.
        datgraf_recorta_poligono(graf_, &xs, &ys);
        ASSERT_NE(xs, nullptr);
        ASSERT_EQ(arr_NumElemsLong(xs), arr_NumElemsLong(ys));
        Poligono obtenido;
        for (ubulong i = 0; i < arr_NumElemsLong(xs); i++)
            obtenido.emplace_back(arr_GetLong(xs, i), arr_GetLong(ys, i));
        // The huge square's corners are the distinct points of the output.
        if (std::string(c.nombre) == "huge square") {
            // Sorting comes first because unique only removes neighbours that are equal. This case
            // therefore checks which points appear, not their order or repetition.
            std::sort(obtenido.begin(), obtenido.end());
            obtenido.erase(std::unique(obtenido.begin(), obtenido.end()), obtenido.end());
            Poligono esperado = c.esperado;
            std::sort(esperado.begin(), esperado.end());
            EXPECT_EQ(obtenido, esperado);
        } else {
            EXPECT_EQ(obtenido, c.esperado);
        }
        arr_DestruyeLong(&xs);
        arr_DestruyeLong(&ys);
    }
}

// Two triangles sharing an edge that crosses the boundary, each walking it
// in its own direction, get the same crossing.
TEST_F(DatGrafCompuestoTest, ASharedEdgeCrossesAtOnePoint)
{
    // The shared edge crosses x = -4 after 46 of its 100 units, at y = 10 + 23 * 0.46 = 20.58,
    // which rounds to 21. Walked from the other end it is 33 - 23 * 0.54, the same value. If the
    // rounding depended on the direction, a gap or an overlap would show between neighbouring
    // triangles.
    const Poligono a = {{-50, 10}, {50, 33}, {50, 0}}, b = {{50, 33}, {-50, 10}, {-50, 40}};
    std::vector<Poligono> salidas;
    for (const Poligono &p : {a, b}) {
        ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
        for (auto [x, y] : p) {
            arr_AppendLong(xs, x);
            arr_AppendLong(ys, y);
        }
        datgraf_recorta_poligono(graf_, &xs, &ys);
        Poligono s;
        // Keeps the points on the left limit. Each triangle has a second edge crossing it, so the
        // check below searches for the shared point instead of expecting a single one.
        for (ubulong i = 0; i < arr_NumElemsLong(xs); i++)
            if (arr_GetLong(xs, i) == -4)
                s.emplace_back(arr_GetLong(xs, i), arr_GetLong(ys, i));
        salidas.push_back(s);
        arr_DestruyeLong(&xs);
        arr_DestruyeLong(&ys);
    }
    // The shared edge's crossing (-4, 21) is in both.
    for (const Poligono &s : salidas)
        EXPECT_NE(std::find(s.begin(), s.end(), std::make_pair(-4L, 21L)), s.end());
}

// ---- Gradients ----

TEST_F(DatGrafCompuestoTest, GradientRectangleIsOneContourWithTwoColours)
{
    // The type is passed after the gradient's line but reaches the device before it. The contour
    // repeats its first corner to close itself and uses the given corners as they are, without the
    // extra pixel that the plain fill adds.
    datgraf_dibujaRectanguloConGradiente(graf_, 1, 2, 30, 40, 5, 6, 7, 8, 4, 0x112233, 0x445566);
    EXPECT_EQ(llamadas(), V{"dibujaRegionesConGradiente 4 5 6 7 8 c1122867 c4478310 p0 p1"});
    EXPECT_EQ(grab_.contornos, (std::vector<Poligono>{{{1, 2}, {30, 2}, {30, 40}, {1, 40}, {1, 2}}}));
    EXPECT_TRUE(grab_.huecos.empty());
}

TEST_F(DatGrafCompuestoTest, VerticalGradientWithoutBandsIsOneFill)
{
    // A margin of 0 leaves no band whatever its fade and maximum are. The fill ends at 51 and 61,
    // one past the given corner, because the last row and column belong to the rectangle.
    datgraf_dibujaRectanguloGradienteVertical(graf_, 3, 4, 50, 60, 0x808080, 0., .5, FALSO, CIERTO, 100, 0., .5,
                                               FALSO, CIERTO, 100);
    EXPECT_EQ(llamadas(), V{"dibujaRectanguloRelleno 8421504 8421504 3 4 51 61"});
    // A zero maximum keeps a band away as well.
    datgraf_dibujaRectanguloGradienteVertical(graf_, 3, 4, 50, 60, 0x808080, .5, .5, FALSO, CIERTO, 0, .5, .5,
                                               FALSO, CIERTO, 0);
    EXPECT_EQ(llamadas(), V{"dibujaRectanguloRelleno 8421504 8421504 3 4 51 61"});
}

TEST_F(DatGrafCompuestoTest, VerticalGradientPreconditions)
{
    // The sum of the margins has a small tolerance, so fractions that add up to 1 with a rounding
    // error still pass; .6 and .5 do not. A margin of 1.5 breaks the rule on the sum too, but its
    // message is the one about its own range, so the ranges are checked first.
    struct Caso {
        ublong y1, y2;
        double sup, caida_sup, inf, caida_inf;
        const char *expresion;
    } casos[] = {
        {10, 9, 0., 0., 0., 0., "coord_y1 <= coord_y2"},
        {0, 99, .6, .5, .5, .5, "porc_margen_difuminar_sup + porc_margen_difuminar_inf <= 1.00001"},
        {0, 99, -.1, .5, 0., .5, "porc_margen_difuminar_sup >= .0 && porc_margen_difuminar_sup <= 1."},
        {0, 99, 0., .5, 1.5, .5, "porc_margen_difuminar_inf >= .0 && porc_margen_difuminar_inf <= 1."},
        {0, 99, .1, 2., .1, .5, "porc_caida_difuminado_sup >= .0 && porc_caida_difuminado_sup <= 1."},
        {0, 99, .1, .5, .1, -1., "porc_caida_difuminado_inf >= .0 && porc_caida_difuminado_inf <= 1."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.expresion);
        EXPECT_ERROR_INTERNO(datgraf_dibujaRectanguloGradienteVertical(graf_, 0, c.y1, 10, c.y2, 0x808080, c.sup,
                                                                        c.caida_sup, FALSO, CIERTO, 1000, c.inf,
                                                                        c.caida_inf, FALSO, CIERTO, 1000),
                             c.expresion);
        // The arguments are checked before drawing starts, so a rejected call leaves no partial
        // figure.
        EXPECT_EQ(llamadas(), V{});
    }
}

// Bands fade outwards: their outer row takes the whole fade, lighter or
// darker; a short band goes line by line, a tall one in stripes.
TEST_F(DatGrafCompuestoTest, GradientBandsFadeOutwards)
{
    // For each band the arguments are its share of the height, the strength of the fade, whether
    // it is quadratic, whether it lightens, and its maximum. Here 80 * .25 = 20 and 80 * .125 =
    // 10.
    const ubulong c = 0x808080;
    // Rows 0..79; a top band of 20 rows (lines 0..20) lightening by 0.5,
    // a bottom band of 10 rows (lines 69..79) darkening quadratically by 0.4.
    datgraf_dibujaRectanguloGradienteVertical(graf_, 0, 0, 10, 79, c, .25, .5, FALSO, CIERTO, 1000, .125, .4, CIERTO,
                                               FALSO, 1000);
    std::vector<std::pair<long, ubulong>> lineas; // row and colour
    // Lines are recorded without a colour, so the last ink set is carried forward to know the
    // colour of each one.
    ubulong tinta = 0;
    V rellenos;
    for (const std::string &s : llamadas()) {
        std::istringstream e(s);
        std::string op;
        e >> op;
        if (op == "setTintaRGB")
            e >> tinta;
        else if (op == "dibujaLinea") {
            long x1, y1, x2, y2;
            e >> x1 >> y1 >> x2 >> y2;
            EXPECT_EQ(y1, y2);
            EXPECT_EQ(x1, 0);
            EXPECT_EQ(x2, 11);
            lineas.emplace_back(y1, tinta);
        } else if (op == "dibujaRectanguloRelleno")
            rellenos.push_back(s);
    }
    // Ends are one past the last row, so the plain part covers rows 20 to 69 and shares one row
    // with each band.
    EXPECT_EQ(rellenos, V{"dibujaRectanguloRelleno 8421504 8421504 0 20 11 70"});
    ASSERT_EQ(lineas.size(), 32u);
    for (size_t i = 0; i < 21; i++)
        EXPECT_EQ(lineas[i].first, (long)i);
    for (size_t i = 0; i < 11; i++)
        EXPECT_EQ(lineas[21 + i].first, (long)(69 + i));
    EXPECT_EQ(lineas.front().second, idcolor_color_rgba_lighten(c, .5));
    // The fade falls in equal steps over the 21 lines, so the innermost one keeps 1/21 of the
    // strength.
    EXPECT_EQ(lineas[20].second, idcolor_color_rgba_lighten(c, .5 * (1. / 21.)));
    EXPECT_EQ(lineas.back().second, idcolor_color_rgba_lighten(c, -.4));
    // The innermost of the 11 lines keeps (1/11) squared of the strength, as this band is
    // quadratic. A negative amount darkens.
    EXPECT_EQ(lineas[21].second, idcolor_color_rgba_lighten(c, -(.4 * (1. / 11.) * (1. / 11.))));

    // A band of 300 rows with few colour changes: stripes of 10 rows.
    datgraf_dibujaRectanguloGradienteVertical(graf_, 0, 0, 10, 1195, c, .25, .01, FALSO, CIERTO, 1000, 0., 0., FALSO,
                                               FALSO, 1000);
    // The rectangle has 1196 rows, so the band takes 1196 * .25 = 299 and runs over rows 0 to 299.
    std::vector<std::pair<long, long>> franjas;
    for (const std::string &s : llamadas()) {
        std::istringstream e(s);
        std::string op;
        ubulong m, r;
        long x1, y1, x2, y2;
        e >> op >> m >> r >> x1 >> y1 >> x2 >> y2;
        // A tall band is made of filled rectangles alone, so an ink change or a line among the
        // calls is a failure.
        ASSERT_EQ(op, "dibujaRectanguloRelleno");
        franjas.emplace_back(y1, y2);
    }
    ASSERT_EQ(franjas.size(), 31u); // 30 stripes and the plain part
    // Each stripe ends one row into the next, so no gap is left between them: the first runs from
    // 0 to 11 and the second from 10 to 21. The last one is held at the end of the band, from 290
    // to 300.
    for (size_t i = 0; i < 30; i++)
        EXPECT_EQ(franjas[i], std::make_pair((long)(10 * i), std::min<long>(10 * i + 10, 299) + 1));
    EXPECT_EQ(franjas.back(), std::make_pair(299L, 1196L));
}

// ---- Marker points ----

TEST_F(DatGrafCompuestoTest, MarkerPointStyles)
{
    // Half the size is taken with integer division: 7 gives 3, so the square goes from 10 - 3 = 7
    // to 13, and -7 gives -3, which swaps the corners instead of being corrected. The circle has
    // radius 9 / 2 = 4 and is filled first, so that its outline stays on top. The single point
    // ignores the size and takes the fill colour.
    struct Caso {
        ublong estilo, tamanyo;
        V esperado;
    } casos[] = {
        {0, 7, {"dibujaRectanguloRelleno 1 2 7 17 13 23"}},
        {0, -7, {"dibujaRectanguloRelleno 1 2 13 23 7 17"}},
        {1, 9, {"setFondoRGB 2", "dibujaCirculo 10 20 4 1", "setTintaRGB 1", "dibujaCirculo 10 20 4 0"}},
        {2, 50, {"setTintaRGB 2", "dibujaPunto 10 20"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estilo);
        datgraf_dibujaPuntoClave(graf_, 10, 20, c.estilo, c.tamanyo, 1, 2);
        EXPECT_EQ(llamadas(), c.esperado);
    }
    // A style just above the range and a negative one raise an internal error before anything is
    // drawn.
    for (ublong estilo : {3, -1}) {
        EXPECT_ERROR_INTERNO(datgraf_dibujaPuntoClave(graf_, 10, 20, estilo, 5, 1, 2), "");
        EXPECT_EQ(llamadas(), V{});
    }
}

// ---- Images in boxes ----

TEST_F(DatGrafCompuestoTest, ImagesArePlacedInTheirBox)
{
    // Filling uses the larger of the two scales and fitting the smaller. A 100 by 50 image in a
    // 200 by 200 box fills as 400 by 200, centred at 10 + (200 - 400) / 2 = -90, and fits as 200
    // by 100 at y = 20 + (200 - 100) / 2 = 70. At its own size it is centred only if it fits: 30
    // pixels in a width of 29 put it at the corner of the box on both axes. A size of zero draws
    // nothing.
    struct Caso {
        const char *nombre;
        ubulong w, h;
        void (*dibuja)(DatosGraficos_t *, Imagen_t *);
        V esperado;
    } casos[] = {
        {"fill with proportions", 100, 50,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenLlenaCuadro(d, i, 10, 20, 200, 200, CIERTO, FALSO); },
         {"dibujaImagenEscalada -90 20 400 200 1"}},
        {"fill without proportions", 100, 50,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenLlenaCuadro(d, i, 10, 20, 200, 200, FALSO, CIERTO); },
         {"dibujaImagenEscalada 10 20 200 200 3"}},
        {"fill aligned right", 100, 50,
         [](DatosGraficos_t *d, Imagen_t *i) {
             // The 7 stands where a flag is expected and shows that a value other than CIERTO also
             // turns on right alignment: 10 + 200 - 400 = -190.
             datgraf_dibujaImagenLlenaCuadro_conAlineacion(d, i, 10, 20, 200, 200, CIERTO, 7, FALSO, CIERTO);
         },
         {"dibujaImagenEscalada -190 20 400 200 3"}},
        {"fill aligned top", 50, 100,
         [](DatosGraficos_t *d, Imagen_t *i) {
             datgraf_dibujaImagenLlenaCuadro_conAlineacion(d, i, 10, 20, 200, 200, CIERTO, FALSO, CIERTO, FALSO);
         },
         {"dibujaImagenEscalada 10 20 200 400 1"}},
        {"fill centred when not top", 50, 100,
         [](DatosGraficos_t *d, Imagen_t *i) {
             // Without top alignment the surplus height is split between both ends: 20 + (200 -
             // 400) / 2 = -80. With it, as in the case above, the image starts at 20 and the
             // surplus falls below.
             datgraf_dibujaImagenLlenaCuadro_conAlineacion(d, i, 10, 20, 200, 200, CIERTO, FALSO, FALSO, FALSO);
         },
         {"dibujaImagenEscalada 10 -80 200 400 1"}},
        {"fit", 100, 50,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenGeneral(d, i, 10, 20, 200, 200, FALSO); },
         {"dibujaImagenEscalada 10 70 200 100 1"}},
        {"fit tall", 50, 100,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenGeneral(d, i, 10, 20, 200, 200, CIERTO); },
         {"dibujaImagenEscalada 60 20 100 200 3"}},
        {"in box, own size, centred", 30, 20,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenEnCuadro(d, i, 10, 20, 41, 31, FALSO, CIERTO, 5); },
         {"dibujaImagenEscalada 15 25 30 20 5"}},
        {"in box, own size, too big", 30, 20,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenEnCuadro(d, i, 10, 20, 29, 31, FALSO, CIERTO, 5); },
         {"dibujaImagenEscalada 10 20 30 20 5"}},
        {"in box, fitted", 30, 20,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenEnCuadro(d, i, 0, 0, 60, 60, CIERTO, CIERTO, 2); },
         {"dibujaImagenEscalada 0 10 60 40 2"}},
        {"in box, stretched", 30, 20,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenEnCuadro(d, i, 0, 0, 60, 60, CIERTO, FALSO, 2); },
         {"dibujaImagenEscalada 0 0 60 60 2"}},
        {"no width", 0, 20,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenenGeneral(d, i, 0, 0, 60, 60, CIERTO); }, {}},
        {"no height", 30, 0,
         [](DatosGraficos_t *d, Imagen_t *i) { datgraf_dibujaImagenLlenaCuadro(d, i, 0, 0, 60, 60, CIERTO, CIERTO); },
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Imagen_t *img = imagen(c.w, c.h);
        c.dibuja(graf_, img);
        EXPECT_EQ(llamadas(), c.esperado);
        imagen_destruye(&img);
    }
}

// ---- Colour ids ----

TEST_F(DatGrafCompuestoTest, ColourIdsOnTheBasicColours)
{
    // The ids are taken on both sides of the points where the answer changes, such as 69 giving 8
    // and 70 giving 2, or 249 giving 8 and 250 giving 7, so a limit that moves by one is noticed.
    // Those tested up to 15 come back unchanged.
    const std::pair<int, int> casos[] = {
        {0, 0}, {5, 5}, {15, 15}, {18, 7}, {19, 8}, {20, 4}, {21, 12}, {39, 8}, {40, 6}, {45, 14}, {69, 8},
        {70, 2}, {100, 2}, {129, 8}, {130, 3}, {131, 11}, {160, 1}, {164, 1}, {199, 8}, {200, 5}, {201, 13},
        {219, 8}, {220, 4}, {221, 12}, {249, 8}, {250, 7}, {251, 7}, {252, 7}, {255, 7},
    };
    for (auto [id, indice] : casos)
        EXPECT_EQ(datgraf_ajusta_id_color_a_paleta_16_colores((unsigned char)id), indice) << id;
}

// ---- On the null device and the GDI device ----

TEST_F(DatGrafCompuestoTest, OnTheNullDeviceNothingIsDrawnAndNothingFails)
{
    // Has its own device apart from the fixture's graf_, so it is destroyed at the end of this
    // test and not in TearDown.
    DatosGraficos_t *nulo = dgrafnul_crea();
    Contornos contornos({cuadrado(-1000, -1000, 1000, 1000)});
    datgraf_dibujaRegiones(nulo, contornos.x, contornos.y, nullptr, nullptr, CIERTO);
    // The square covers the area and is not clipped away, so here the 0 is the null device's own
    // answer.
    EXPECT_EQ(datgraf_beginClippingPath(nulo, contornos.x, contornos.y), 0u);
    datgraf_dibujaRectanguloConGradiente(nulo, 0, 0, 10, 10, 0, 0, 10, 0, 2, 1, 2);
    datgraf_dibujaRectanguloGradienteVertical(nulo, 0, 0, 10, 400, 0x808080, .3, .5, CIERTO, CIERTO, 200, .3, .5,
                                              FALSO, FALSO, 200);
    for (ublong estilo : {0, 1, 2})
        datgraf_dibujaPuntoClave(nulo, 5, 5, estilo, 4, 1, 2);
    Imagen_t *img = imagen(10, 10);
    datgraf_dibujaImagenLlenaCuadro(nulo, img, 0, 0, 20, 20, CIERTO, CIERTO);
    datgraf_dibujaImagenenGeneral(nulo, img, 0, 0, 20, 20, CIERTO);
    imagen_destruye(&img);
    // The polygon is clipped to the null device's area (604 by 384).
    ArrLong *xs = arr_CreaLong(0), *ys = arr_CreaLong(0);
    for (auto [x, y] : cuadrado(-1000, -1000, 1000, 1000)) {
        arr_AppendLong(xs, x);
        arr_AppendLong(ys, y);
    }
    datgraf_recorta_poligono(nulo, &xs, &ys);
    Poligono p;
    for (ubulong i = 0; i < arr_NumElemsLong(xs); i++)
        p.emplace_back(arr_GetLong(xs, i), arr_GetLong(ys, i));
    // The margin of 4 applies to this device too: 604 + 4 = 608 and 384 + 4 = 388.
    EXPECT_EQ(caja_de(p), (Caja{-4, -4, 608, 388}));
    arr_DestruyeLong(&xs);
    arr_DestruyeLong(&ys);
    datgraf_destruye(&nulo);
}

TEST_F(DatGrafCompuestoTest, OnTheGdiDeviceClippedFiguresReachThePixels)
{
    DatosGraficos_t *gdi = dgrafwin_crea_temporal(40, 30);
    ASSERT_NE(gdi, nullptr);
    HDC hdc = (HDC)dgrafwin_HDC(gdi);
    // The operations are looked up first because a device may leave some of them null; the checks
    // on pixels are then skipped instead of failing.
    if (gdi->dibujaRectanguloRelleno != nullptr && gdi->dibujaLinea != nullptr) {
        // A size of 6 covers 3 pixels on each side of (20, 15), so the centre takes the fill
        // colour while (10, 15) and (20, 5) keep the white background.
        datgraf_dibujaPuntoClave(gdi, 20, 15, 0, 6, 0x0000FF, 0x00FF00);
        EXPECT_EQ(GetPixel(hdc, 20, 15), 0x00FF00u);
        EXPECT_EQ(GetPixel(hdc, 10, 15), 0xFFFFFFu);
        EXPECT_EQ(GetPixel(hdc, 20, 5), 0xFFFFFFu);
        // A band fades outwards from the top: its first row is the lightest.
        datgraf_dibujaRectanguloGradienteVertical(gdi, 0, 0, 39, 29, 0x404040, .5, .5, FALSO, CIERTO, 100, 0., 0.,
                                                  FALSO, FALSO, 0);
        // The mask keeps the three colour bytes, which are what GetPixel returns for a pixel.
        EXPECT_EQ(GetPixel(hdc, 5, 0), idcolor_color_rgba_lighten(0x404040, .5) & 0xFFFFFFu);
        // The bottom band has no margin and no maximum, so the last row keeps the plain colour.
        EXPECT_EQ(GetPixel(hdc, 5, 29), 0x404040u);
    }
    if (gdi->dibujaRegiones != nullptr) {
        // The corners lie far outside the bitmap, so the two opposite corners and the middle come
        // out filled only if clipping keeps the figure covering the whole area.
        Contornos contornos({cuadrado(-100000, -100000, 100000, 100000)});
        // Fill and ink get the same colour, so the corner pixels match whether the outline or the
        // inside covers them.
        datgraf_setFondoRGB(gdi, 0xFF0000);
        datgraf_setTintaRGB(gdi, 0xFF0000);
        datgraf_dibujaRegiones(gdi, contornos.x, contornos.y, nullptr, nullptr, CIERTO);
        for (auto [x, y] : Poligono{{0, 0}, {39, 29}, {20, 15}})
            EXPECT_EQ(GetPixel(hdc, x, y), 0xFF0000u) << x << ',' << y;
    }
    // The pixels are read before this point because hdc was obtained from the device and must not
    // be used once it is destroyed.
    dgrafwin_destruyeConDC(&gdi);
}

} // namespace
