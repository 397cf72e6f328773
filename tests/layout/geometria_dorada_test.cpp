// Golden geometry: the content of a few typical dialogs (nested boxes and a
// grid, a border with a splitter bar, a percentage split with a bar, pages in
// layers) laid out at its preferred size or a given one, then resized once,
// and the splitter bars of the open dialogs dragged. Every component's
// rectangle, in tree order, is compared with a stored table.
//
// The figures follow from the headless layer's metrics: the standard
// separation (theme size 1) is 3 pixels, a library-made splitter bar is
// 10 pixels thick (theme size 0), panels have no borders unless given margins.
#include "disp_prueba.h"

#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispcapa.h>
#include <vestrol/dispporc.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/pnpaleta.h>
#include <headless/headless_inyecta.h>

#include <companions/ubixstr.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vsttest::crea_hoja;
using vsttest::Dim;
using vsttest::Rect;

struct Fila {
    std::string id;
    Rect r;
    bool operator==(const Fila &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Fila &f)
{
    return os << "\n  " << f.id << " " << f.r;
}

// Every component of the tree, root first, children in index order.
void recorre(const Componente_t *comp, std::vector<Fila> &filas)
{
    char *id = vestrol_dame_id_sin_prefijo(comp);
    filas.push_back({id, vsttest::rect(comp)});
    ubixstr_destruye(&id);
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != nullptr)
            recorre(comp_getHijo(comp, i), filas);
}

std::vector<Fila> geometria(const Componente_t *raiz)
{
    std::vector<Fila> filas;
    recorre(raiz, filas);
    return filas;
}

// A find dialog: a title, a grid of labels and fields whose field column
// takes the width the dialog gains, and a row of buttons; a 4-pixel frame.
Panel_t *dialogo_buscar()
{
    Panel_t *raiz = panel_crea("buscar");
    panel_setMarco(raiz, 4);
    // The column does not expand across: surplus width goes into it.
    panel_setSeparacionColumna(raiz, 0, SEPARACION_NORMAL, SEPARACION_NORMAL);
    panel_anade(raiz, crea_hoja("titulo", 120, 16));

    Panel_t *campos = panel_creaConDisposicion("campos", dispcaja_creaGrid(2, 2));
    panel_anadeEnGrid(campos, 0, 0, crea_hoja("etq_nombre", 50, 16));
    panel_anadeEnGrid(campos, 0, 1, crea_hoja("nombre", 100, 20));
    panel_anadeEnGrid(campos, 1, 0, crea_hoja("etq_tipo", 40, 16));
    panel_anadeEnGrid(campos, 1, 1, crea_hoja("tipo", 80, 20));
    panel_set_margen_entre_celdas(campos, 2);
    panel_setSeparacionColumna(campos, 0, SEPARACION_NORMAL, SEPARACION_NORMAL);
    panel_setColumnaDeTamanoFijo(campos, 0);
    panel_setSeparacionColumna(campos, 1, SEPARACION_NORMAL, SEPARACION_NORMAL);
    panel_anadePanel(raiz, campos);

    Panel_t *botones = panel_creaConDisposicion("botones", dispcaja_creaCajaHorizontal());
    panel_anade(botones, crea_hoja("aceptar", 60, 24));
    panel_anade(botones, crea_hoja("cancelar", 70, 24));
    panel_anadePanel(raiz, botones);
    return raiz;
}

// A browser: a toolbar on top, a status line at the bottom, a tree on the
// left with a splitter bar beside the list in the centre; 2 pixels between
// cells. The tree and the list are panes that can shrink below their
// preferred widths, down to 60 and 100.
Panel_t *dialogo_explorador()
{
    Panel_t *raiz = panel_creaConDisposicion("explorador", dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(raiz, crea_hoja("herramientas", 200, 24), BORDE_ARRIBA);
    panel_anadeEnBorde(raiz, vsttest::crea_anidado("arbol", 120, 200, 60, 50), BORDE_IZQUIERDA);
    panel_anadeEnBorde(raiz, vsttest::crea_anidado("lista", 240, 200, 100, 50), BORDE_CENTRO);
    panel_anadeEnBorde(raiz, crea_hoja("estado", 100, 18), BORDE_ABAJO);
    panel_set_margen_entre_celdas(raiz, 2);
    panel_anadePanelMovilEnBorde(raiz, BORDE_LADO_IZQUIERDA);
    return raiz;
}

// A split view: an index with a quarter of the shared width, a bar, the text
// as a free element (the rest) and a properties strip kept at its minimum.
Panel_t *dialogo_division()
{
    Panel_t *raiz = panel_creaConDisposicion("division", dispporc_creaCajaHorizontal());
    panel_anadeEnProp(raiz, crea_hoja("indice", 80, 100), .25);
    panel_anadePanelMovil(raiz);
    panel_anade(raiz, crea_hoja("texto", 200, 100));
    dispporc_anadeEnPropPreferida(panel_getComp(raiz), crea_hoja("propiedades", 60, 100));
    return raiz;
}

// Two pages in layers: a general page of two fields and a smaller advanced
// page. Both pages always get the whole area.
Panel_t *dialogo_paginas()
{
    Panel_t *raiz = panel_creaConDisposicion("paginas", dispcapa_creaDisposicionEnCapas());
    Panel_t *general = panel_crea("general");
    panel_anade(general, crea_hoja("g_nombre", 150, 20));
    panel_anade(general, crea_hoja("g_ruta", 200, 20));
    panel_anadePanel(raiz, general);
    Panel_t *avanzado = panel_crea("avanzado");
    panel_anade(avanzado, crea_hoja("a_cache", 100, 20));
    panel_anadePanel(raiz, avanzado);
    return raiz;
}

class GeometriaDoradaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The tables are written for these theme sizes.
        ASSERT_EQ(pnpaleta_tamano(1), 3);
        ASSERT_EQ(pnpaleta_tamano(0), 10);
    }
};

TEST_F(GeometriaDoradaTest, TypicalDialogsMatchTheirStoredRectangles)
{
    struct Caso {
        const char *nombre;
        std::function<Panel_t *()> crea;
        Dim preferida;
        Dim primera; // {0, 0}: the preferred size
        Dim segunda;
        std::vector<Fila> antes, despues;
    };
    const Caso casos[] = {
        {"find dialog: nested boxes and a grid",
         dialogo_buscar,
         // Rows: title 16 + 6, grid 2 x (20 + 6) + 2, buttons 24 + 6; the
         // grid is the widest: 56 + 2 + 106. Plus the 4-pixel frame.
         {172, 114},
         {0, 0},
         {212, 144},
         {
             {"buscar", {0, 0, 172, 114}},
             {"titulo", {7, 7, 158, 16}},
             {"campos", {4, 26, 164, 54}},
             {"etq_nombre", {3, 3, 50, 20}},
             {"nombre", {61, 3, 100, 20}},
             {"etq_tipo", {3, 31, 50, 20}},
             {"tipo", {61, 31, 100, 20}},
             {"botones", {4, 80, 164, 30}},
             {"aceptar", {9, 3, 60, 24}},
             {"cancelar", {86, 3, 70, 24}},
         },
         // 40 more across go into the column, and in the grid into the field
         // column; 30 more down are shared by the six row sides, 5 each.
         // The buttons' row shares 62 pixels: 16, 16 before, 15, 15 after.
         {
             {"buscar", {0, 0, 212, 144}},
             {"titulo", {7, 12, 198, 16}},
             {"campos", {4, 41, 204, 54}},
             {"etq_nombre", {3, 3, 50, 20}},
             {"nombre", {61, 3, 140, 20}},
             {"etq_tipo", {3, 31, 50, 20}},
             {"tipo", {61, 31, 140, 20}},
             {"botones", {4, 105, 204, 30}},
             {"aceptar", {19, 3, 60, 24}},
             {"cancelar", {116, 3, 70, 24}},
         }},
        {"browser: a border with a splitter bar",
         dialogo_explorador,
         // Across: tree + list + bar + one margin; down: the centre row, the
         // toolbar and the status line with a margin each.
         {372, 246},
         {0, 0},
         {472, 296},
         {
             {"explorador", {0, 0, 372, 246}},
             {"herramientas", {0, 0, 372, 24}},
             {"arbol", {0, 24, 120, 204}},
             {"lista", {132, 26, 240, 200}},
             {"estado", {0, 228, 372, 18}},
             {"m", {122, 26, 10, 200}},
         },
         {
             {"explorador", {0, 0, 472, 296}},
             {"herramientas", {0, 0, 472, 24}},
             {"arbol", {0, 24, 120, 254}},
             {"lista", {132, 26, 340, 250}},
             {"estado", {0, 278, 472, 18}},
             {"m", {122, 26, 10, 250}},
         }},
        {"split view: a quarter, a bar, the rest and a fixed strip",
         dialogo_division,
         {350, 100},
         // Shared width 471 - 10 - 60 = 401: a quarter is 100.25, cut to 100,
         // and the free text takes the other 301. Then 601: 150 and 451.
         {471, 120},
         {671, 150},
         {
             {"division", {0, 0, 471, 120}},
             {"indice", {0, 0, 100, 120}},
             {"m", {100, 0, 10, 120}},
             {"texto", {110, 0, 301, 120}},
             {"propiedades", {411, 0, 60, 120}},
         },
         {
             {"division", {0, 0, 671, 150}},
             {"indice", {0, 0, 150, 150}},
             {"m", {150, 0, 10, 150}},
             {"texto", {160, 0, 451, 150}},
             {"propiedades", {611, 0, 60, 150}},
         }},
        {"pages in layers: each page gets the whole area",
         dialogo_paginas,
         // The larger page: 200 + 6 by 2 x (20 + 6).
         {206, 52},
         {0, 0},
         {306, 82},
         {
             {"paginas", {0, 0, 206, 52}},
             {"general", {0, 0, 206, 52}},
             {"g_nombre", {3, 3, 200, 20}},
             {"g_ruta", {3, 29, 200, 20}},
             // The hidden page is laid out too: its column (106) is centred
             // in 206 and its row (26) in 52.
             {"avanzado", {0, 0, 206, 52}},
             {"a_cache", {53, 16, 100, 20}},
         },
         // 100 more across: 50 either side; 30 more down over four row
         // sides: 8, 8 before and 7, 7 after.
         {
             {"paginas", {0, 0, 306, 82}},
             {"general", {0, 0, 306, 82}},
             {"g_nombre", {53, 11, 200, 20}},
             {"g_ruta", {53, 52, 200, 20}},
             {"avanzado", {0, 0, 306, 82}},
             {"a_cache", {103, 31, 100, 20}},
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = caso.crea();
        Componente_t *raiz = panel_getComp(panel);
        EXPECT_EQ(vsttest::dim_preferida(raiz), caso.preferida);
        Dim primera = caso.primera == Dim{0, 0} ? caso.preferida : caso.primera;
        comp_setLimites(raiz, 0, 0, (ubulong)primera.first, (ubulong)primera.second, CIERTO);
        EXPECT_EQ(geometria(raiz), caso.antes);
        comp_setLimites(raiz, 0, 0, (ubulong)caso.segunda.first, (ubulong)caso.segunda.second, CIERTO);
        EXPECT_EQ(geometria(raiz), caso.despues);
        comp_destruye(&raiz);
    }
}

// The user drags a splitter bar of an open dialog: the press at the bar's
// middle, a move and the release `delta` pixels to the right.
TEST_F(GeometriaDoradaTest, SplitterDragsGiveTheStoredRectangles)
{
    struct Caso {
        const char *nombre;
        std::function<Panel_t *()> crea;
        Dim tamano;
        ubulong indiceBarra;
        ublong delta;
        std::vector<Fila> tras;
    };
    const Caso casos[] = {
        // The bar moves by 30 (its middle from 127 to 157, within 60 and
        // 120 + 240 - 100): the tree's width grows by 30, the list's shrinks.
        {"browser: the tree 30 wider",
         dialogo_explorador,
         {372, 246},
         6,
         30,
         {
             {"explorador", {0, 0, 372, 246}},
             {"herramientas", {0, 0, 372, 24}},
             {"arbol", {0, 24, 150, 204}},
             {"lista", {162, 26, 210, 200}},
             {"estado", {0, 228, 372, 18}},
             {"m", {152, 26, 10, 200}},
         }},
        // The index ends at 135 - 5 = 130 of the 401 shared pixels; the free
        // text takes the rest.
        {"split view: the index 30 wider",
         dialogo_division,
         {471, 120},
         1,
         30,
         {
             {"division", {0, 0, 471, 120}},
             {"indice", {0, 0, 130, 120}},
             {"m", {130, 0, 10, 120}},
             {"texto", {140, 0, 271, 120}},
             {"propiedades", {411, 0, 60, 120}},
         }},
        // Past the upper limit (110 + 301 - 200 - 5 = 206): the index ends at 201.
        {"split view: stopped where the text keeps its minimum",
         dialogo_division,
         {471, 120},
         1,
         400,
         {
             {"division", {0, 0, 471, 120}},
             {"indice", {0, 0, 201, 120}},
             {"m", {201, 0, 10, 120}},
             {"texto", {211, 0, 200, 120}},
             {"propiedades", {411, 0, 60, 120}},
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Panel_t *panel = caso.crea();
        Componente_t *raiz = panel_getComp(panel);
        comp_abrir(raiz);
        comp_setLimites(raiz, 0, 0, (ubulong)caso.tamano.first, (ubulong)caso.tamano.second, CIERTO);
        Componente_t *barra = comp_getHijo(raiz, caso.indiceBarra);
        ASSERT_NE(barra, nullptr);
        ublong x = (ublong)(barra->ancho / 2), y = (ublong)(barra->alto / 2);
        headless_inyecta_raton(barra, 1, 1, x, y, 0, 0, nullptr);
        headless_inyecta_raton(barra, 5, 1, x + caso.delta, y, 0, 0, nullptr);
        headless_inyecta_raton(barra, 2, 1, x + caso.delta, y, 0, 0, nullptr);
        EXPECT_EQ(geometria(raiz), caso.tras);
        comp_cerrar(raiz);
        comp_destruye(&raiz);
    }
}

} // namespace
