// Window layout: the desktop as preferred size, 50 by 50 as minimum, and
// the client area only for children without a size.
#include "disp_prueba.h"

#include <vestrol/dispvent.h>
#include <vestrol/toolkit.h>

namespace {

using vsttest::crea_contenedor;
using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

using DispVentTest = VstTestToolkit;

TEST_F(DispVentTest, WantsTheWorkAreaAndAcceptsFiftyByFifty)
{
    Componente_t *marco = crea_contenedor("m", dispvent_crea());
    ublong x, y;
    ubulong ancho, alto;
    toolkit_get_coordenadas_escritorio(&x, &y, &ancho, &alto);
    EXPECT_EQ(Dim(ancho, alto), Dim(1920, 1040));
    EXPECT_EQ(vsttest::dim_preferida(marco), Dim(1920, 1040));
    EXPECT_EQ(vsttest::dim_minima(marco), Dim(50, 50));
    EXPECT_EQ(marco->dispMgr->tipo, DISP_VENT);
    EXPECT_EQ(marco->dispMgr->anadeHijo, nullptr);
    EXPECT_EQ(marco->dispMgr->quitaHijo, nullptr);
    EXPECT_EQ(marco->dispMgr->ajustaHijos, nullptr);
    comp_destruye(&marco);
}

TEST_F(DispVentTest, OnlyChildrenWithoutASizeFillTheClientArea)
{
    Componente_t *marco = crea_contenedor("m", dispvent_crea());
    comp_setLimites(marco, 0, 0, 300, 200, CIERTO); // no children: nothing to do
    Componente_t *nueva = crea_hoja("nueva", 10, 10);
    Componente_t *colocada = crea_hoja("colocada", 10, 10);
    Componente_t *soloAncho = crea_hoja("soloAncho", 10, 10);
    comp_anadeHijo(marco, nueva);
    comp_anadeHijo(marco, colocada);
    comp_anadeHijo(marco, soloAncho);
    comp_setLimites(colocada, 20, 30, 100, 80, CIERTO);
    comp_setLimites(soloAncho, 5, 6, 70, 0, CIERTO);
    comp_setLimites(marco, 0, 0, 640, 480, CIERTO);
    EXPECT_EQ(vsttest::rect(nueva), (Rect{0, 0, 640, 480}));
    EXPECT_EQ(vsttest::rect(colocada), (Rect{20, 30, 100, 80}));
    EXPECT_EQ(vsttest::rect(soloAncho), (Rect{5, 6, 70, 0}));
    // Sized now, the first child keeps its geometry at the next pass.
    comp_setLimites(marco, 0, 0, 800, 600, CIERTO);
    EXPECT_EQ(vsttest::rect(nueva), (Rect{0, 0, 640, 480}));
    comp_destruye(&marco);
}

} // namespace
