// The null device: fixed answers, every drawing call accepted, and the
// operations it lacks reported by their forwarders.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/datgraf.h>
#include <vestrol/dgrafnul.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the null graphics device through the public datgraf_ calls and checks how it answers.
// Every test gets its own device, made in SetUp and destroyed in TearDown, so no state passes from
// one test to another. The answers fall into three groups: fixed values, calls that are accepted
// without effect, and operations that raise an internal error. For an absent operation, the
// expected error text is built from the name of the device member that the forwarder requires.
class DGrafNulTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The toolkit is set up before the device is made and torn down after it is destroyed, so
        // the device's whole life falls inside the toolkit's.
        VstTestToolkit::SetUp();
        graf_ = dgrafnul_crea();
    }
    void TearDown() override
    {
        // The device must go before the base TearDown runs. The call takes the address of the
        // pointer, not the pointer itself.
        datgraf_destruye(&graf_);
        VstTestToolkit::TearDown();
    }

    DatosGraficos_t *graf_ = nullptr;
};

// Each value is written only where its pointer is given.
TEST_F(DGrafNulTest, LimitsAre604By384AtTheOrigin)
{
    // 777 differs from every expected limit (0, 604 and 384), so a slot left untouched cannot be
    // mistaken for one that was written.
    const ublong NADA = 777;
    const ublong esperado[4] = {0, 0, 604, 384};
    // The four bits of the mask choose which pointers are given, so the 16 rounds cover every
    // combination, from none to all four. With mask 5 (binary 0101) only slots 0 and 2 are passed,
    // and v must end as {0, 777, 604, 777}.
    for (unsigned mascara = 0; mascara < 16; mascara++) {
        SCOPED_TRACE(mascara);
        // Refilled in each round; otherwise a value written under an earlier mask could satisfy
        // the check for a later one.
        ublong v[4] = {NADA, NADA, NADA, NADA};
        ublong *p[4];
        for (unsigned i = 0; i < 4; i++)
            p[i] = (mascara & (1u << i)) != 0 ? &v[i] : nullptr;
        datgraf_getLimites(graf_, p[0], p[1], p[2], p[3]);
        // Slots whose pointer was null are checked too, which catches a value written to the wrong
        // place.
        for (unsigned i = 0; i < 4; i++)
            EXPECT_EQ(v[i], (mascara & (1u << i)) != 0 ? esperado[i] : NADA) << "value " << i;
    }
}

TEST_F(DGrafNulTest, FixedAnswers)
{
    EXPECT_EQ(datgraf_resolucion_ppp(graf_), 96u);
    EXPECT_EQ(datgraf_getPixel(graf_, 10, 10), 0u);
    EXPECT_EQ(datgraf_hay_doble_buffer(graf_), FALSO);
    EXPECT_EQ(datgraf_hay_triple_buffer(graf_), FALSO);
    EXPECT_EQ(datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf_), FALSO);
    EXPECT_EQ(datgraf_getDatos(graf_), nullptr);
}

TEST_F(DGrafNulTest, KeepsNoFaceNameAndLeavesASavedBackgroundAlone)
{
    // The pointer starts out non-null, so finding nullptr after the call proves that the device
    // wrote to it.
    wchar_t centinela = L'x';
    wchar_t *anterior = &centinela;
    datgraf_setNombreFamiliaFuenteTexto(graf_, L"Arial", &anterior);
    EXPECT_EQ(anterior, nullptr);
    // The place for the previous name is optional; here the call only has to return normally.
    datgraf_setNombreFamiliaFuenteTexto(graf_, L"Tahoma", nullptr);

    // The address of a local variable serves as the handle. The device must neither replace it nor
    // try to free it, since it was never allocated.
    int fondo = 0;
    void *handle = &fondo;
    datgraf_guardaFondo(graf_, &handle, 0, 0, 10, 10);
    EXPECT_EQ(handle, &fondo);
    datgraf_reponerFondo(graf_, handle, 0, 0, 10, 10);
}

// Pops need no push; every other call does nothing and raises nothing.
TEST_F(DGrafNulTest, AcceptsEveryDrawingCall)
{
    DatosGraficos_t *d = graf_;
    // These three run on a fresh device, before anything has been saved or begun. The GDI device,
    // by contrast, raises an internal error when either of its stacks is popped while empty.
    datgraf_reponer(d);
    datgraf_reponer_datos_dispositivo(d);
    datgraf_end_doble_buffer(d, CIERTO);
    // Each call sits in a lambda so that one loop can run them all. An argument written {} becomes
    // the zero or null of its parameter's type, so these calls also show that null pointers and
    // zero sizes are accepted.
    const std::function<void()> llamadas[] = {
        [&] { datgraf_set_con_doble_buffer(d, {}); },
        [&] { datgraf_begin_doble_buffer(d, {}); },
        [&] { datgraf_end_doble_buffer(d, {}); },
        [&] { datgraf_hay_doble_buffer(d); },
        [&] { datgraf_guarda_doble_buffer(d); },
        [&] { datgraf_repon_doble_buffer(d); },
        [&] { datgraf_hay_triple_buffer(d); },
        [&] { datgraf_guarda_triple_buffer(d); },
        [&] { datgraf_repon_triple_buffer(d); },
        [&] { datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(d); },
        [&] { datgraf_setTintaRGB(d, {}); },
        [&] { datgraf_setFondoRGB(d, {}); },
        [&] { datgraf_setTransparenciaColorRelleno(d, {}, {}); },
        [&] { datgraf_setModo(d, {}); },
        [&] { datgraf_setFondoRGBBorrar(d, {}); },
        [&] { datgraf_setBorrar(d, {}); },
        [&] { datgraf_setEstiloTexto(d, {}); },
        [&] { datgraf_setNombreFamiliaFuenteTexto(d, {}, {}); },
        [&] { datgraf_getLimites(d, {}, {}, {}, {}); },
        [&] { datgraf_setLimites(d); },
        [&] { datgraf_getPixel(d, {}, {}); },
        [&] { datgraf_dibujaPunto(d, {}, {}); },
        [&] { datgraf_dibujaPolilinea(d, {}, {}); },
        [&] { datgraf_dibujaCirculo(d, {}, {}, {}, {}); },
        [&] { datgraf_dibujaArco(d, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaArcoRelleno(d, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaArcoElipse(d, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaMarcoRectangulo(d, {}, {}, {}, {}); },
        [&] { datgraf_dibujaPoligono(d, {}, {}, {}); },
        [&] { datgraf_dibujaPoligonoRGBA(d, {}, {}, {}); },
        [&] { datgraf_endClippingPath(d, {}); },
        [&] { datgraf_rellenaPath(d, {}, {}); },
        [&] { datgraf_dibuja_texto_multilinea(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaImagen(d, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaImagenRotadaDado3Puntos(d, {}, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaImagenConRecorte(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibuja_nubes_puntos_3Dcons(d, {}, {}); },
        [&] { datgraf_dibujaMesh(d, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_dibujaTrianguloGradiente(d, {}, {}, {}, {}, {}, {}, {}, {}, {}); },
        [&] { datgraf_pathBegin(d); },
        [&] { datgraf_pathClose(d); },
        [&] { datgraf_pathEndClipping(d, {}, {}); },
        [&] { datgraf_pathEnd(d, {}, {}, {}); },
        [&] { datgraf_pathMoveTo(d, {}, {}); },
        [&] { datgraf_pathLineTo(d, {}, {}); },
        [&] { datgraf_pathPolyBezierTo(d, {}, {}, {}); },
        [&] { datgraf_setMiterLimit(d, {}); },
        [&] { datgraf_setJoinStyle(d, {}); },
        [&] { datgraf_setEndCapStyle(d, {}); },
        [&] { datgraf_borraFondoVentana(d); },
        [&] { datgraf_guardar(d); },
        [&] { datgraf_reponer(d); },
        [&] { datgraf_guardaFondo(d, {}, {}, {}, {}, {}); },
        [&] { datgraf_reponerFondo(d, {}, {}, {}, {}, {}); },
        [&] { datgraf_set_color_rgb_fondo(d, {}); },
        [&] { datgraf_resolucion_ppp(d); },
        [&] { datgraf_guardar_datos_dispositivo(d); },
        [&] { datgraf_reponer_datos_dispositivo(d); },
        [&] { datgraf_dibujaFondoDegradado(d, {}, {}, {}, {}); },
        [&] { datgraf_setAnchoPluma(d, 6, 0.5); },
        [&] { datgraf_setAnchoPlumaPixels(d, 3); },
        [&] { datgraf_setEstiloLinea(d, 9, nullptr); },
        [&] { datgraf_setTintaYFondo(d, 3); },
        [&] { datgraf_setTintaYFondo(d, 200); },
        [&] { datgraf_dibujaLinea(d, 1, 1, 1, 1); },
        [&] { datgraf_dibujaLinea(d, 1, 1, 2, 2); },
        [&] { datgraf_dibujaLineaConGradiente(d, 1, 1, 0, 2, 2, 0); },
        [&] { datgraf_dibujaElipse(d, 1, 1, 5, 5, 0.0, 1.0, 1.0, CIERTO); },
        [&] { datgraf_dibujaRectanguloRelleno(d, 0, 0, 0, 5, 5); },
        [&] { datgraf_dibujaRectanguloRellenoConMarco(d, 0, 1, 0, 0, 5, 5); },
        [&] { datgraf_dibujaTexto(d, "abc", 0, 0, 1, 10, 10, 0, 0); },
        [&] { datgraf_dibujaTexto_u(d, L"abc", 0, 0, 1, 10, 10, 0, 0); },
    };
    // The calls run in list order on the same device, so each one meets whatever state the earlier
    // ones left.
    for (const auto &llamada : llamadas)
        EXPECT_NO_THROW(llamada());
}

TEST_F(DGrafNulTest, GivesNoImageOfItsBitmap)
{
    EXPECT_ERROR_INTERNO(datgraf_dame_imagen_de_datos_graficos(graf_, 96), "");
}

// Path blocks, transforms, fonts and text outlines are absent: each forwarder names the missing operation.
TEST_F(DGrafNulTest, AbsentOperationsAreInternalErrors)
{
    DatosGraficos_t *d = graf_;
    // The two destroy calls need the address of a handle. It holds null, yet the missing operation
    // must still be reported.
    void *p = nullptr;
    struct Caso {
        std::function<void()> llamada;
        // The device member that the error must name. It can differ from the forwarder's own name:
        // datgraf_setDesplazamiento needs func_setDesplaza, and datgraf_getPath and
        // datgraf_getFlattenPath both need func_getPath.
        const char *campo;
    } casos[] = {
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
        {[&] { datgraf_getPath(d); }, "func_getPath"},
        {[&] { datgraf_getFlattenPath(d); }, "func_getPath"},
        {[&] { datgraf_destruyeBloque(d, &p); }, "func_destruye_bloque"},
        {[&] { datgraf_destruyeFont(d, &p); }, "func_destruyeFont"},
    };
    for (const Caso &c : casos) {
        // Rebuilds the text of the forwarder's check; for func_creaFont it gives
        // "(graf->func_creaFont) != NULL". Renaming a member or rewording that check means
        // changing this test as well.
        std::string expresion = std::string("(graf->") + c.campo + ") != NULL";
        EXPECT_ERROR_INTERNO(c.llamada(), expresion.c_str());
    }
}

} // namespace
