// Labelled selection-box panels: what each variant builds, where the label
// and the combo box stand, and the binding to the caller's variable.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_cajasel.h>
#include <vestrol/cajasel.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtitsel.h>
#include <vestrol/panel.h>
#include <vestrol/pnlcaja.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <functional>
#include <string>

namespace {

// Raised by i_cuenta through the receiver handed to a box. SetUp clears it, and so does the end of
// each border case, because those cases compare it with an exact count.
int g_selecciones = 0;

// The children in place (a border layout keeps empty places).
ubulong i_numHijos(const Componente_t *comp)
{
    ubulong n = 0;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != nullptr)
            n++;
    return n;
}

// The border test registers this in the second slot of the receiver and leaves the first one null,
// so selections are counted and deselections are not.
void i_cuenta(EventoItSel_t *, void *)
{
    g_selecciones++;
}

// Offers the same three options as an 8-bit and as a wide array, since the variants under test
// take one or the other. A test stores the tree it builds in raiz_, which lets TearDown release it
// even when a failed ASSERT leaves the test early.
class CajaSelPanelTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_selecciones = 0;
        opciones_ = arr_CreaCadena(0);
        opcionesU_ = arr_CreaCadenaU(0);
        // Both arrays get the same texts in the same order, so the expected number of options (3)
        // and the valid positions (0 to 2) don't depend on which array a variant takes.
        for (const char *t : {"uno", "dos", "tres"})
            arr_AppendCadena(opciones_, t);
        for (const wchar_t *t : {L"uno", L"dos", L"tres"})
            arr_AppendCadenaU(opcionesU_, t);
    }

    void TearDown() override
    {
        // Null here means that the test built no tree or that libera has already released it. This
        // relies on comp_destruye clearing the pointer it is given; otherwise the tree would be
        // destroyed twice.
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        arr_DestruyeCadena(&opciones_);
        arr_DestruyeCadenaU(&opcionesU_);
        // The base fixture goes last, so that the tree and the arrays are already released when it
        // finishes.
        VstTestToolkit::TearDown();
    }

    // For tests that loop over cases: the tree must go before the next case stores its own in
    // raiz_, or nothing would hold the old one any more. Requires raiz_ to be set, as there is no
    // null check here.
    void libera()
    {
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }

    ArrCadena *opciones_ = nullptr;
    ArrCadenaU *opcionesU_ = nullptr;
    Componente_t *raiz_ = nullptr;
};

// Border variants: the label on its side, the combo box at the centre, the
// option selected first from the variable, and the ids.
TEST_F(CajaSelPanelTest, BorderPanelsHoldTheLabelBesideTheBox)
{
    ubulong largo = 1;
    unsigned short corto = 2;
    // One variant to build. crea returns the panel and hands the box out through its first
    // argument; posicion is the border where the label should stand, and seleccion the index
    // expected from the bound variable.
    struct Caso {
        const char *nombre;
        std::function<Panel_t *(CajaSeleccion_t **, ReceptorSeleccion_t *)> crea;
        ubulong posicion;
        bool etiqueta;
        const char *idCaja;
        ubulong seleccion;
    };
    const Caso casos[] = {
        {"unsigned long, 8-bit",
         [&](CajaSeleccion_t **c, ReceptorSeleccion_t *r) {
             return nousar_pnlCaja_creaCajaSeleccionULong(opciones_, "Modo", r, &largo, c, BORDE_IZQUIERDA);
         },
         BORDE_IZQUIERDA, true, "Caja seleccion general", 1},
        {"unsigned long, wide, label above",
         [&](CajaSeleccion_t **c, ReceptorSeleccion_t *r) {
             return nousar_pnlCaja_creaCajaSeleccionULong_u(opcionesU_, L"Modo", r, &largo, c, BORDE_ARRIBA);
         },
         BORDE_ARRIBA, true, "Caja seleccion general", 1},
        {"unsigned short, 8-bit, no label",
         [&](CajaSeleccion_t **c, ReceptorSeleccion_t *r) {
             return nousar_pnlCaja_creaCajaSeleccionUShort(opciones_, "", r, &corto, c, BORDE_IZQUIERDA);
         },
         BORDE_IZQUIERDA, false, "Caja seleccion general", 2},
        {"unsigned short, wide",
         [&](CajaSeleccion_t **c, ReceptorSeleccion_t *r) {
             // The box of this variant carries a different id from the one in the three rows
             // above, which is why the id is part of the case.
             return nousar_pnlCaja_creaCajaSeleccionUShort_u(opcionesU_, L"Modo", r, &corto, c, BORDE_DERECHA);
         },
         BORDE_DERECHA, true, "general", 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The pick in the previous case left 0 in the variable bound there. Without this reset the
        // expected index of 1 or 2 would fail, and the check for a zero at the end of the loop
        // would prove nothing.
        largo = 1;
        corto = 2;
        CajaSeleccion_t *caja = nullptr;
        Panel_t *panel = c.crea(&caja, rcpitsel_creaConDato(nullptr, i_cuenta, nullptr));
        // Stored before the first ASSERT, so that TearDown finds the tree if the case stops there.
        raiz_ = panel_getComp(panel);
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(comp_idUnico_igual(raiz_, "Panel caja seleccion general"), CIERTO);
        EXPECT_EQ(dispborde_getEnBorde(raiz_, BORDE_CENTRO), cajasel_getComp(caja));
        EXPECT_EQ(comp_idUnico_igual(cajasel_getComp(caja), c.idCaja), CIERTO);
        // The count must skip empty places: a panel without a label still has a border layout
        // around its single box.
        EXPECT_EQ(i_numHijos(raiz_), c.etiqueta ? 2u : 1u);
        if (c.etiqueta) {
            Componente_t *etiqueta = dispborde_getEnBorde(raiz_, c.posicion);
            ASSERT_NE(etiqueta, nullptr);
            EXPECT_EQ(etiqueta->tipo, (TipoComponente_t)IT_STTEXT);
            EXPECT_EQ(std::wstring(comp_getTexto_u(etiqueta)), L"Modo");
        }
        EXPECT_EQ(cajasel_getNumCadenas(caja), 3u);
        // The index is already right before the window opens: largo holds 1 and corto holds 2, and
        // the box takes its position from the one it is bound to.
        EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), c.seleccion);
        comp_abrir(raiz_);
        // Opening announces the option selected beforehand, which makes exactly one selection
        // event although nobody has picked anything yet.
        EXPECT_EQ(g_selecciones, 1) << "the receiver is the combo box's";
        // Position 0 differs from both starting values, 1 and 2, so whichever variable is bound
        // has a change to take and the acceptance below returns CIERTO.
        headless_cajasel_inyecta_seleccion(caja, 0);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
        // A case binds one variable and the other keeps its starting value. In the first row largo
        // goes from 1 to 0 while corto stays at 2, so a single zero is enough to show the write.
        EXPECT_EQ(largo == 0 || corto == 0, true) << "the variable took the user's pick";
        // The opening and the pick have both counted by now; the next case expects to find 1 after
        // its own opening.
        g_selecciones = 0;
        libera();
    }
}

TEST_F(CajaSelPanelTest, TheVariableMustHoldAnOptionOrNone)
{
    // With three options the last valid position is 2, so 3 is the first one out of range.
    ubulong ninguna = CAJASEL_SIN_SELECCION, fuera = 3;
    unsigned short corta = 0xFFFF;
    EXPECT_ERROR_INTERNO(nousar_pnlCaja_creaCajaSeleccionULong(opciones_, "x", nullptr, nullptr, nullptr,
                                                               BORDE_IZQUIERDA),
                         "(num_seleccionado) != NULL");
    // 0xFFFF is USHRT_MAX, which this panel variant refuses. The bare box made by
    // nousar_cajasel_creaUShort behaves differently and takes 65535 as no selection.
    EXPECT_ERROR_INTERNO(nousar_pnlCaja_creaCajaSeleccionUShort_u(opcionesU_, L"x", nullptr, &corta, nullptr,
                                                                  BORDE_IZQUIERDA),
                         "*num_seleccionado < USHRT_MAX");
    EXPECT_ERROR_INTERNO(nousar_pnlCaja_creaCajaSeleccionULong(opciones_, "x", nullptr, &fuera, nullptr,
                                                               BORDE_IZQUIERDA),
                         "indice < numOpciones");
    // The centre belongs to the box, so the label cannot go there. The variable holds a valid
    // value in this call, which leaves the position as the cause of the error.
    EXPECT_ERROR_INTERNO(nousar_pnlCaja_creaCajaSeleccionULong(opciones_, "x", nullptr, &ninguna, nullptr,
                                                               BORDE_CENTRO),
                         "posicion != BORDE_CENTRO && posicion <= BORDE_IZQUIERDA");
    Panel_t *panel = nousar_pnlCaja_creaCajaSeleccionULong(opciones_, "x", nullptr, &ninguna, nullptr,
                                                           BORDE_IZQUIERDA);
    raiz_ = panel_getComp(panel);
    // FALSO says that nothing was written, not that the acceptance was refused: the box has no
    // selection and the variable already says so.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO) << "no selection is kept as none";
    EXPECT_EQ(ninguna, CAJASEL_SIN_SELECCION);
}

// Box variants, laid out in a tall panel: the vertical one keeps the pair
// together in the middle of the height; the horizontal one puts the label
// at the left of the box on one row.
TEST_F(CajaSelPanelTest, BoxPanelsKeepLabelAndBoxTogether)
{
    ubulong largo = 0;
    unsigned short corto = 0;
    struct Caso {
        const char *nombre;
        std::function<Panel_t *(CajaSeleccion_t **)> crea;
        // Chooses which geometry is checked below: side by side, or stacked and centred in the
        // height.
        bool horizontal;
    };
    const Caso casos[] = {
        {"vertical, 8-bit",
         [&](CajaSeleccion_t **c) {
             return nousar_pnlCaja_creaCajaSeleccionULongEnCaja(opciones_, "Modo", nullptr, &largo, c, FALSO);
         },
         false},
        {"vertical, wide, short",
         [&](CajaSeleccion_t **c) {
             return nousar_pnlCaja_creaCajaSeleccionUShortEnCaja_u(opcionesU_, L"Modo", nullptr, &corto, c, FALSO);
         },
         false},
        {"horizontal",
         [&](CajaSeleccion_t **c) {
             return nousar_pnlCaja_creaCajaSeleccionULongEnCaja_u(opcionesU_, L"Modo", nullptr, &largo, c, CIERTO);
         },
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        CajaSeleccion_t *caja = nullptr;
        raiz_ = panel_getComp(c.crea(&caja));
        // An ASSERT, because the two children are fetched by position next: the label is child 0
        // and the box child 1.
        ASSERT_EQ(comp_getNumHijos(raiz_), 2u);
        Componente_t *etiqueta = comp_getHijo(raiz_, 0);
        Componente_t *combo = comp_getHijo(raiz_, 1);
        EXPECT_EQ(combo, cajasel_getComp(caja));
        comp_abrir(raiz_);
        // The height of 300 is meant to exceed what the pair needs; the vertical cases need spare
        // room above and below to show the centring. Coordinates are read after this call because
        // it is what lays the panel out.
        comp_setLimites(raiz_, 0, 0, 400, 300, CIERTO);
        ublong xe, ye, xc, yc;
        ubulong anchoE, altoE, anchoC, altoC;
        comp_getCoordenadas(etiqueta, &xe, &ye, &anchoE, &altoE);
        comp_getCoordenadas(combo, &xc, &yc, &anchoC, &altoC);
        if (c.horizontal) {
            EXPECT_LT(xe, xc);
            // The right edge of the label may touch the left edge of the box but not pass it.
            EXPECT_LE((ubulong)xe + anchoE, (ubulong)xc);
        } else {
            EXPECT_GT(ye, 0) << "space above the pair";
            EXPECT_EQ((ubulong)ye + altoE, (ubulong)yc) << "no space between label and box";
            EXPECT_LT((ubulong)yc + altoC, 300u) << "space below the pair";
            // An odd number of spare pixels cannot be halved, hence the tolerance of 1. If the
            // pair is 61 high and starts at 120, there are 120 above and 300 - 181 = 119 below.
            // The larger is taken first because unsigned values would wrap.
            ubulong encima = (ubulong)ye, debajo = 300u - ((ubulong)yc + altoC);
            EXPECT_LE(encima > debajo ? encima - debajo : debajo - encima, 1u) << "in the middle";
        }
        libera();
    }
}

TEST_F(CajaSelPanelTest, GridVariantsFillTwoCellsOrOne)
{
    unsigned short corto = 1;
    ubulong largo = 1;
    // crea returns nothing here, as these variants add to a grid that the caller already has.
    // ayuda is the help text expected on the label, null in the row without one.
    struct Caso {
        const char *nombre;
        std::function<void(Panel_t *, CajaSeleccion_t **)> crea;
        bool etiqueta;
        const wchar_t *ayuda;
    };
    const Caso casos[] = {
        {"unsigned long, 8-bit",
         [&](Panel_t *g, CajaSeleccion_t **c) {
             // The last two arguments are row 1 and column 0, the cell where the pair starts: the
             // label takes it and the box goes to column 1. Without a label the box takes column 0
             // itself.
             nousar_pnlCaja_creaCajaSeleccionULongEnGrid(g, opciones_, "Modo", "Ayuda", nullptr, &largo, c, 1, 0);
         },
         true, L"Ayuda"},
        {"unsigned short, 8-bit",
         [&](Panel_t *g, CajaSeleccion_t **c) {
             nousar_pnlCaja_creaCajaSeleccionUShortEnGrid(g, opciones_, "Modo", "Ayuda", nullptr, &corto, c, 1, 0);
         },
         true, L"Ayuda"},
        {"unsigned short, wide",
         [&](Panel_t *g, CajaSeleccion_t **c) {
             nousar_pnlCaja_creaCajaSeleccionUShortEnGrid_u(g, opcionesU_, L"Modo", L"Ayúdame", nullptr, &corto, c,
                                                            1, 0);
         },
         true, L"Ayúdame"},
        {"no label",
         [&](Panel_t *g, CajaSeleccion_t **c) {
             nousar_pnlCaja_creaCajaSeleccionUShortEnGrid_u(g, opcionesU_, L"", L"Ayuda", nullptr, &corto, c, 1, 0);
         },
         false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Panel_t *grid = panel_creaConDisposicion("g", dispcaja_creaGrid(2, 2));
        raiz_ = panel_getComp(grid);
        // References in row 0 mark where columns 0 and 1 start.
        Componente_t *ref0 = sttext_crea("columna cero", 0);
        Componente_t *ref1 = sttext_crea("uno", 0);
        panel_anadeEnGrid(grid, 0, 0, ref0);
        panel_anadeEnGrid(grid, 0, 1, ref1);
        CajaSeleccion_t *caja = nullptr;
        c.crea(grid, &caja);
        ASSERT_NE(caja, nullptr);
        comp_abrir(raiz_);
        comp_setLimites(raiz_, 0, 0, 600, 200, CIERTO);
        ublong x0, x1, xc, yc, y0;
        comp_getPosicion(ref0, &x0, &y0);
        // The y coordinate isn't needed, and null may be passed for it.
        comp_getPosicion(ref1, &x1, nullptr);
        comp_getPosicion(cajasel_getComp(caja), &xc, &yc);
        EXPECT_GT(yc, y0) << "row 1";
        EXPECT_EQ(xc, c.etiqueta ? x1 : x0);
        // Two references plus the label and the box make 4; without the label there are 3.
        EXPECT_EQ(i_numHijos(raiz_), c.etiqueta ? 4u : 3u);
        if (c.etiqueta) {
            // Children keep the order in which they were added: the references are 0 and 1, so the
            // label is 2 and the box follows it.
            Componente_t *etiqueta = comp_getHijo(raiz_, 2);
            ublong xe;
            comp_getPosicion(etiqueta, &xe, nullptr);
            EXPECT_EQ(xe, x0);
            // The help is read as wide text from the label in every labelled row, including those
            // that passed it as 8-bit text.
            EXPECT_EQ(std::wstring(etiqueta->ayuda), c.ayuda);
        }
        EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 1u);
        libera();
    }
}

} // namespace
