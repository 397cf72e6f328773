// The headless native layer: every toolkit entry and kind-table slot reaches
// it and is journaled, its fixed screen and text answers, the fake message
// loop, the scripted dialogs and the state tests can set.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/compimpl.h>
#include <vestrol/datgraf.h>
#include <vestrol/rbncelda.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using HeadlessTest = VstTestToolkit;

// The journal names a component by kind and id, so crea_boton("ok") is journaled as "Boton_ok".
// The caller destroys the result with comp_destruye.
Componente_t *crea_boton(const char *id)
{
    return vsttest::crea_componente(IT_BOTON, id);
}

// Copies the texts into a vector so that one EXPECT_EQ compares number, content and order. The
// array stays with the caller, who still has to destroy it.
std::vector<std::wstring> textos(const ArrCadenaU *arr)
{
    std::vector<std::wstring> res;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
        res.push_back(arr_GetCadenaU(arr, i));
    return res;
}

// Values left by the deferred calls, in the order they ran. It is global and outlives a test, so
// the tests that compare it clear it first.
std::vector<int> g_ejecutadas;

// dato is only read when the queue is pumped, so the int it points to must still exist then; the
// tests pass the address of static variables for that reason.
void anota_diferida(void *dato)
{
    g_ejecutadas.push_back(*static_cast<int *>(dato));
}

// Reads parameter 0 of the block with the size of an int, which has to match the single int packed
// by crea_callback.
void anota_callback(void *bloque)
{
    int valor = 0;
    ubixspy_parametro_lee(bloque, 0, &valor, sizeof(valor));
    g_ejecutadas.push_back(valor);
}

// Packs valor as the one parameter of the block. The cast only fits the generic function type of
// callback_nousar_crea; anota_callback itself takes the block.
callback_t *crea_callback(int valor)
{
    return callback_nousar_crea((void (*)(void))anota_callback, ubixspy_parametro(1, sizeof(valor), &valor));
}

// A device made by the layer: it draws (a pixel read answers a colour), its
// visible area is ancho x alto when those are given, and it is destroyed.
void comprueba_dispositivo(DatosGraficos_t *graf, ublong ancho, ublong alto)
{
    // A failed ASSERT returns from this helper only, which keeps the lines below from using a null
    // device; the calling test goes on.
    ASSERT_NE(graf, nullptr);
    EXPECT_NE(datgraf_getPixel(graf, 0, 0), 0xFFFFFFFFu);
    // A width of 0 means that the size is not checked, as for the device made for a component.
    if (ancho > 0) {
        ublong a = 0, b = 0;
        datgraf_getLimites(graf, nullptr, nullptr, &a, &b);
        EXPECT_EQ(a, ancho);
        EXPECT_EQ(b, alto);
    }
    // The address is that of the parameter, so a pointer kept by the caller would not be cleared;
    // the callers here pass the new device straight in and keep none.
    datgraf_destruye(&graf);
}

// Each toolkit service reaches its native entry once, journaled with the
// component it concerns and its arguments (nullptr: not checked).
TEST_F(HeadlessTest, EveryToolkitEntryReachesTheLayer)
{
    Componente_t *boton = crea_boton("b");
    std::string volcado = (carpeta() / "volcado.bin").string();
    int nada = 0;
    // Static because the diferir case queues its address and nothing in this test pumps the queue,
    // so the pointer can outlast the function.
    static int uno = 1;

    struct Caso {
        const char *funcion;
        std::function<void()> llamada;
        const char *idComponente;
        const char *argumentos;
    } casos[] = {
        {"tk_cargaToolkitComponente", [] { EXPECT_NE(tk_dameImplComponente(IT_TREE), nullptr); }, "", "13"},
        {"creaDatosGraficos", [&] { comprueba_dispositivo(tk_creaDatosGraficos(boton), 0, 0); }, "Boton_b", ""},
        {"creaDatosGraficosTemporal", [] { comprueba_dispositivo(tk_creaDatosGraficosTemporal(10, 20), 10, 20); }, "",
         "10, 20"},
        {"creaDatosGraficosTemporalCanalAlfa",
         [] { comprueba_dispositivo(tk_creaDatosGraficosTemporalCanalAlfa(3, 4), 3, 4); }, "", "3, 4"},
        {"creaDatosGraficosOverlayGDI", [] { EXPECT_EQ(tk_creaDatosGraficosOverlayGDI(nullptr), nullptr); }, "", "NULL"},
        {"abreSalidaOpengl", [&] { EXPECT_EQ(toolkit_abre_salida_opengl(nullptr, &nada, nullptr), nullptr); }, "",
         "NULL, ptr, NULL"},
        {"func_get_componente_debajo_de_punto", [] { EXPECT_EQ(toolkit_get_componente_debajo_de_raton(), nullptr); },
         "", nullptr},
        {"func_get_componente_tiene_el_foco", [] { EXPECT_EQ(toolkit_get_componente_tiene_el_foco(), nullptr); }, "",
         ""},
        {"func_get_coordenadas_monitor_en_rect",
         [] {
             // The outputs start at values other than the expected ones, so the checks also show
             // that they were written. The point at x = 3000 lies beyond the 1920 wide screen and
             // still gets that screen's area.
             ublong x = -1, y = -1;
             ubulong ancho = 0, alto = 0;
             toolkit_get_coordenadas_escritorio_en_rect(3000, 6, 70, 80, &x, &y, &ancho, &alto);
             EXPECT_EQ(x, 0);
             EXPECT_EQ(y, 0);
             EXPECT_EQ(ancho, 1920u);
             EXPECT_EQ(alto, 1040u);
         },
         "", "3000, 6, 70, 80, 1"},
        {"func_get_coordenadas_monitor_principal",
         [&] {
             // The height is the full 1080 here and 1040 in the case above, a difference of 40;
             // the last argument journaled is 0 here and 1 there.
             ubulong ancho = 0, alto = 0;
             toolkit_get_coordenadas_pantalla_actual(boton, nullptr, nullptr, &ancho, &alto);
             EXPECT_EQ(ancho, 1920u);
             EXPECT_EQ(alto, 1080u);
         },
         "Boton_b", "0"},
        {"func_corrige_coordenadas_rectangulo",
         [] {
             // The journal shows 1900 and -3, the coordinates as they came in, although the call
             // corrects them through the same pointers. RectanglesAreMovedIntoTheWorkArea checks
             // the corrected values.
             ublong x = 1900, y = -3;
             tk_corrigeCoordenadasRectangulo(nullptr, &x, &y, 100, 50);
         },
         "", "1900, -3, 100, 50"},
        {"calculaTamanyoRelativoAFuente", [] { EXPECT_EQ(toolkit_calculaTamanyoRelativoAFuente(12), 12u); }, "", "12"},
        {"getDimensionChar", [] { toolkit_getDimensionChar(9, nullptr, nullptr); }, "", "9"},
        {"getDimensionTexto", [] { toolkit_getDimensionTexto(L"di \"sí\" \\", 8, nullptr, nullptr); }, "",
         "\"di \\\"sí\\\" \\\\\", 8"},
        {"lanzarDialogoFicheros",
         [] {
             // Every mask becomes a quoted text at the front of the journaled arguments, followed
             // by the numbers; CIERTO is written as 1.
             ArrCadenaU *mascaras = arr_CreaCadenaU(0);
             arr_AppendCadenaU(mascaras, L"*.txt");
             arr_AppendCadenaU(mascaras, L"*.*");
             EXPECT_EQ(tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, mascaras, 1,
                                                CIERTO, 2, 3, nullptr),
                       0);
             arr_DestruyeCadenaU(&mascaras);
         },
         "", "\"*.txt\", \"*.*\", 1, 1, 2, 3"},
        {"lanza_dialogo_color_rgb",
         [] {
             // Without a scripted answer the dialog acts as cancelled: it returns FALSO and the
             // colour passed in stays at 291.
             ubulong rgb = 291;
             EXPECT_EQ(tk_lanza_dialogo_color_rgb(nullptr, &rgb), FALSO);
             EXPECT_EQ(rgb, 291u);
         },
         "", "291"},
        {"setReloj", [] { toolkit_setReloj(CIERTO); }, "", "1"},
        {"establece_fuente_paneles", [] { toolkit_establece_fuente_paneles(L"Arial", 12); }, "", "\"Arial\", 16"},
        {"graba_volcado_de_pantalla_de_componente",
         [&] {
             // The dump is read back in binary mode, so no line-end translation can change the
             // bytes compared with the constant.
             EXPECT_EQ(toolkit_graba_volcado_de_pantalla_de_componente(volcado.c_str(), boton), CIERTO);
             std::ifstream f(volcado, std::ios::binary);
             EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), HEADLESS_VOLCADO_PANTALLA);
         },
         "Boton_b", ""},
        {"cumple_requerimientos_minimos", [] { EXPECT_EQ(toolkit_cumple_requerimientos_minimos(CIERTO), CIERTO); },
         "", "1"},
        {"getIconoDeAplicacionSiExiste",
         [&] {
             // Both pointers start out non-null, so the checks prove that the layer writes nullptr
             // for a missing icon and does not just leave them alone.
             void *pequenyo = &nada, *grande = &nada;
             toolkit_getIconoDeAplicacionSiExiste(&pequenyo, &grande);
             EXPECT_EQ(pequenyo, nullptr);
             EXPECT_EQ(grande, nullptr);
         },
         "", ""},
        {"creaCursorPredefinido", [] { EXPECT_EQ(tk_creaCursorPredefinido(3), nullptr); }, "", "3"},
        {"resolucion_de_pantalla", [] { toolkit_resolucion_de_pantalla(nullptr, nullptr); }, "", ""},
        {"diferir", [] { toolkit_nousar_diferir_funcion_con_datos(anota_diferida, &uno); }, "", "ptr, ptr, NULL"},
        {"tipos_de_letra",
         [] {
             // The caller owns the returned array and destroys it after its texts have been copied
             // out.
             ArrCadenaU *tipos = toolkit_tipos_de_letra();
             EXPECT_EQ(textos(tipos), (std::vector<std::wstring>{L"Arial", L"Segoe UI", L"Tahoma"}));
             arr_DestruyeCadenaU(&tipos);
         },
         "", ""},
        {"tipos_de_letra_truetype",
         [] {
             ArrCadenaU *tipos = toolkit_tipos_de_letra_truetype();
             EXPECT_EQ(textos(tipos), (std::vector<std::wstring>{L"Arial", L"Segoe UI", L"Tahoma"}));
             arr_DestruyeCadenaU(&tipos);
         },
         "", ""},
        {"tamanyos_letra",
         [] {
             // The sizes are copied out before the array is destroyed, so the comparison covers
             // the whole list and its order.
             ArrULong *tamanyos = toolkit_tamanyos_letra(L"Tahoma");
             std::vector<ubulong> leidos;
             for (ubulong i = 0; i < arr_NumElemsULong(tamanyos); i++)
                 leidos.push_back(arr_GetULong(tamanyos, i));
             EXPECT_EQ(leidos, (std::vector<ubulong>{8, 9, 10, 11, 12}));
             arr_DestruyeULong(&tamanyos);
         },
         "", "\"Tahoma\""},
        {"registraDestinoDropFicheros", [&] { tk_registraDrop(boton, &nada, nullptr, &nada, nullptr); }, "Boton_b",
         "ptr, NULL, ptr, NULL"},
        {"aceptaDropFicheros", [] { tk_habilitaDrop(CIERTO); }, "", "1"},
        {"quitaDestinoDropFicheros", [] { tk_quitaDrop(); }, "", ""},
    };

    // The cases share the button and the toolkit and run in table order. Clearing the journal
    // before each one keeps the entries of start-up and of earlier cases out of its count.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        headless_diario_limpia();
        caso.llamada();
        // Counts by name and not by total, so a case would still pass if its call journaled other
        // entries too.
        EXPECT_EQ(headless_diario_cuenta(caso.funcion), 1u);
        // The last arguments are null when the name was never journaled, so the test stops here
        // before comparing them as text.
        ASSERT_NE(headless_diario_ultima(caso.funcion), nullptr);
        EXPECT_STREQ(headless_diario_ultimo_componente(caso.funcion), caso.idComponente);
        // Only the case for the component under the mouse has nullptr here, so its arguments are
        // not compared.
        if (caso.argumentos != nullptr) {
            EXPECT_STREQ(headless_diario_ultima(caso.funcion), caso.argumentos);
        }
    }
    EXPECT_NE(tk_getImplementacionImagen(), nullptr);
    comp_destruye(&boton);
}

// Follows one whole run of the toolkit, its end and a second start. The journal can still be read
// after the shutdown, which is how the release of the data is checked.
TEST_F(HeadlessTest, StartUpGivesThePanelFontAndShutDownReleasesTheLayerData)
{
    EXPECT_STREQ(toolkit_obtener_tipo_letra(), L"Tahoma");
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 8u);
    EXPECT_NE(tk_getDatos(), nullptr);
    // The count of 0 before the shutdown shows that the entry counted afterwards comes from
    // finaliza_toolkit.
    EXPECT_EQ(headless_diario_cuenta("destruyeDatosToolkit"), 0u);

    finaliza_toolkit();
    EXPECT_EQ(headless_diario_cuenta("destruyeDatosToolkit"), 1u);

    // A second run starts from a fresh record.
    toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    EXPECT_STREQ(toolkit_obtener_tipo_letra(), L"Tahoma");
}

// Compares the kind tables requested at initialisation with the list of kinds that need one, then
// looks for empty slots in each of those tables.
TEST_F(HeadlessTest, KindTablesGiveEveryComponentSlot)
{
    tk_inicializa();
    // The requests are taken from the journal in the order they were made; the argument of each is
    // the kind's number as text.
    std::vector<std::string> pedidos;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *args;
        headless_diario_entrada(i, &funcion, nullptr, &args);
        // The name is turned into a std::string so that the characters are compared and not the
        // pointers.
        if (std::string(funcion) == "tk_cargaToolkitComponente")
            pedidos.push_back(args);
    }
    std::vector<std::string> esperados;
    // Three kinds are left out because no table is requested for them. A new kind counts as
    // needing one unless it is added to this condition.
    for (int tipo = 0; tipo < VESTROL_NUM_TIPOS_COMPONENTE; tipo++)
        if (tipo != IT_BOTONGRUPO && tipo != IT_PANELVENTANAS && tipo != IT_RADIOGRUPO)
            esperados.push_back(std::to_string(tipo));
    // Comparing the whole lists also catches a kind requested twice or out of ascending order.
    EXPECT_EQ(pedidos, esperados);

    for (const std::string &tipo : esperados) {
        SCOPED_TRACE(tipo);
        const compimpl_t *impl = tk_dameImplComponente((TipoComponente_t)std::stoul(tipo));
        ASSERT_NE(impl, nullptr);
        // The casts let slots of different signatures share one array. The list is kept by hand: a
        // new slot of compimpl_t has to be added here, and to the cases of
        // KindTableSlotsAreJournaledWithTheComponentId, to be checked.
        const void *slots[] = {
            (const void *)impl->destruyeTrasCerrar, (const void *)impl->capturaRaton,
            (const void *)impl->getComponenteEnPosicion, (const void *)impl->setOrigen,
            (const void *)impl->setVisible, (const void *)impl->setActivo, (const void *)impl->setMarcado,
            (const void *)impl->dibuja, (const void *)impl->dibujaInmediatamente, (const void *)impl->setLimites,
            (const void *)impl->crea, (const void *)impl->getEstilo, (const void *)impl->cierra,
            (const void *)impl->setTexto, (const void *)impl->setIcono, (const void *)impl->setCursor,
            (const void *)impl->setToolTip, (const void *)impl->setFoco, (const void *)impl->ajustaDimension,
            (const void *)impl->coordenadasAPantalla, (const void *)impl->getDimBordes,
            (const void *)impl->anadeHijo,
        };
        for (const void *slot : slots)
            EXPECT_NE(slot, nullptr);
    }
}

// A window reports its new size back to the library, as a native one does
// once it has been resized.
TEST_F(HeadlessTest, WindowReportsItsNewSizeBack)
{
    Componente_t *comp = crea_boton("ok");
    comp->impl->setLimites(comp, 10, 20, 300, 40, CIERTO);
    // The size is read through the library and not from the layer, so 300 x 40 can only be seen if
    // the slot passed it back.
    ubulong ancho = 0, alto = 0;
    comp_getDimension(comp, &ancho, &alto);
    EXPECT_EQ(ancho, 300u);
    EXPECT_EQ(alto, 40u);
    comp_destruye(&comp);
}

// Each component slot is journaled under its name with the component's id.
TEST_F(HeadlessTest, KindTableSlotsAreJournaledWithTheComponentId)
{
    Componente_t *comp = crea_boton("ok");
    // Only anadeHijo uses this second button; its id is journaled as a quoted argument, while the
    // entry itself belongs to comp.
    Componente_t *hijo = crea_boton("hijo");
    const compimpl_t *impl = comp->impl;
    ASSERT_NE(impl, nullptr);

    // The cases share one component and their order counts: crea opens the window that cierra
    // closes two cases later. Most call the slot directly, while getComponenteEnPosicion,
    // getEstilo and setToolTip go through the library's own functions.
    struct Caso {
        const char *funcion;
        std::function<void()> llamada;
        const char *argumentos;
    } casos[] = {
        {"destruyeTrasCerrar", [&] { impl->destruyeTrasCerrar(comp); }, ""},
        {"capturaRaton", [&] { impl->capturaRaton(comp, 1, 7); }, "1, 7"},
        {"getComponenteEnPosicion", [&] { EXPECT_EQ(comp_getComponenteEnPosicion(comp, 3, -4), comp); }, "3, -4"},
        {"setOrigen", [&] { impl->setOrigen(comp, 5, 6); }, "5, 6"},
        {"setVisible", [&] { impl->setVisible(comp, CIERTO); }, "1"},
        {"setActivo", [&] { impl->setActivo(comp, FALSO); }, "0"},
        {"setMarcado", [&] { impl->setMarcado(comp, CIERTO); }, "1"},
        {"dibuja", [&] { impl->dibuja(comp); }, ""},
        {"dibujaInmediatamente", [&] { impl->dibujaInmediatamente(comp); }, ""},
        {"setLimites", [&] { impl->setLimites(comp, 10, 20, 300, 40, CIERTO); }, "10, 20, 300, 40, 1"},
        {"crea", [&] { impl->crea(comp); }, ""},
        {"getEstilo", [&] { EXPECT_EQ(compimpl_getEstilo(impl, comp, comp->item, 8, 9), 0u); }, "8, 9"},
        {"cierra", [&] { impl->cierra(comp); }, ""},
        {"setTexto", [&] { impl->setTexto(comp, L"Aceptar", FALSO); }, "\"Aceptar\", 0"},
        {"setIcono", [&] { impl->setIcono(comp, nullptr); }, "NULL"},
        {"setCursor", [&] { impl->setCursor(comp, 32512, CIERTO); }, "32512, 1"},
        {"setToolTip", [&] { compimpl_setToolTip(impl, comp, comp->item); }, ""},
        {"setFoco", [&] { impl->setFoco(comp); }, ""},
        {"ajustaDimension",
         [&] {
             // The layer imposes no minimum or maximum here, so the proposed 70 x 25 comes back
             // unchanged.
             ubulong ancho = 70, alto = 25;
             impl->ajustaDimension(comp, &ancho, &alto);
             EXPECT_EQ(ancho, 70u);
             EXPECT_EQ(alto, 25u);
         },
         "70, 25"},
        {"coordenadasAPantalla",
         [&] {
             // Only the point passed in is journaled, not the two output pointers.
             ublong x = 0, y = 0;
             impl->coordenadasAPantalla(comp, 2, 3, &x, &y);
         },
         "2, 3"},
        {"getDimBordes",
         [&] {
             // Starting from 9 shows that the four borders are really written as 0.
             ubulong bordes[4] = {9, 9, 9, 9};
             impl->getDimBordes(comp, &bordes[0], &bordes[1], &bordes[2], &bordes[3]);
             for (ubulong borde : bordes)
                 EXPECT_EQ(borde, 0u);
         },
         ""},
        {"anadeHijo", [&] { impl->anadeHijo(comp, hijo); }, "\"Boton_hijo\""},
    };

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        headless_diario_limpia();
        caso.llamada();
        // setLimites reports the new size back, which asks ajustaDimension.
        ASSERT_EQ(headless_diario_num_entradas(), std::string(caso.funcion) == "setLimites" ? 2u : 1u);
        const char *funcion, *id, *args;
        // The entry of the slot itself is always the first one; for setLimites the ajustaDimension
        // entry follows it.
        headless_diario_entrada(0, &funcion, &id, &args);
        EXPECT_STREQ(funcion, caso.funcion);
        EXPECT_STREQ(id, "Boton_ok");
        EXPECT_STREQ(args, caso.argumentos);
    }
    comp_destruye(&hijo);
    comp_destruye(&comp);
}

// Two windows are used so that closing one can be seen to leave the other open. Both cierra and
// destruyeTrasCerrar end a window.
TEST_F(HeadlessTest, NativeWindowLivesFromCreaToCierra)
{
    Componente_t *a = crea_boton("a");
    Componente_t *b = crea_boton("b");
    // Creating the component opens no native window; that takes the crea slot.
    EXPECT_EQ(headless_ventana_existe(a), FALSO);

    a->impl->crea(a);
    b->impl->crea(b);
    EXPECT_EQ(headless_ventana_existe(a), CIERTO);
    EXPECT_EQ(headless_num_ventanas(), 2u);

    a->impl->cierra(a);
    EXPECT_EQ(headless_ventana_existe(a), FALSO);
    EXPECT_EQ(headless_ventana_existe(b), CIERTO);
    b->impl->destruyeTrasCerrar(b);
    EXPECT_EQ(headless_num_ventanas(), 0u);

    comp_destruye(&b);
    comp_destruye(&a);
}

// The answers set by a test belong to one component and are forgotten when its window closes,
// after which the defaults apply again.
TEST_F(HeadlessTest, PositionAnswersCanBeSetUntilTheWindowCloses)
{
    Componente_t *padre = crea_boton("padre");
    Componente_t *hijo = crea_boton("hijo");
    const compimpl_t *impl = padre->impl;
    impl->crea(padre);

    headless_establece_componente_en_posicion(padre, hijo);
    EXPECT_EQ(comp_getComponenteEnPosicion(padre, 1, 1), hijo);
    // nullptr is an answer in its own right, "nothing at that position". It differs from having
    // set no answer, where the component itself is returned.
    headless_establece_componente_en_posicion(padre, nullptr);
    EXPECT_EQ(comp_getComponenteEnPosicion(padre, 1, 1), nullptr);

    ublong x = 0, y = 0;
    impl->coordenadasAPantalla(padre, 5, 6, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // The origin is added to the point and may be negative: 5 + 100 = 105 and 6 - 200 = -194.
    headless_establece_origen_pantalla(padre, 100, -200);
    impl->coordenadasAPantalla(padre, 5, 6, &x, &y);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, -194);

    // Closing drops both settings at once: the position answers the component itself again and the
    // origin is back at 0, 0.
    impl->cierra(padre);
    EXPECT_EQ(comp_getComponenteEnPosicion(padre, 1, 1), padre);
    impl->coordenadasAPantalla(padre, 5, 6, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);

    comp_destruye(&hijo);
    comp_destruye(&padre);
}

// Each character is 7 wide and a text is 16 high, whatever the font size. "Aceptar" at size 40 is
// 7 * 7 = 49. A line break counts as a character and adds no height, so "dos\nlineas" is 10 * 7 =
// 70. The emoji counts once, even where wchar_t needs two units for it, which gives 3 * 7 = 21.
TEST_F(HeadlessTest, FixedTextMetricsForEveryFontSize)
{
    struct Caso {
        const wchar_t *texto;
        ubulong tamanyo;
        ubulong ancho;
    } casos[] = {
        {L"", 8, 0},
        {L"A", 8, 7},
        {L"Aceptar", 40, 49},
        {L"dos\nlineas", 0, 70},
        {L"a\U0001F600b", 12, 21},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ancho);
        // The outputs start at 1 so that the width 0 of the empty text has to be written.
        ubulong ancho = 1, alto = 1;
        toolkit_getDimensionTexto(caso.texto, caso.tamanyo, &ancho, &alto);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, 16u);

        ubulong cx = 0, cy = 0;
        toolkit_getDimensionChar(caso.tamanyo, &cx, &cy);
        EXPECT_EQ(cx, 7u);
        EXPECT_EQ(cy, 16u);
    }
}

// The work area is 1920 x 1040. A rectangle that sticks out is moved back by its own size: 1900
// becomes 1920 - 100 = 1820 and 1030 becomes 1040 - 50 = 990. Negative coordinates become 0, and
// so do those of a rectangle larger than the area, whose top left corner stays visible.
TEST_F(HeadlessTest, RectanglesAreMovedIntoTheWorkArea)
{
    struct Caso {
        ublong x, y;
        ubulong ancho, alto;
        ublong xCorregida, yCorregida;
    } casos[] = {
        {100, 200, 300, 400, 100, 200},
        {1900, 1030, 100, 50, 1820, 990},
        {-20, -5, 10, 10, 0, 0},
        {10, 10, 2500, 1200, 0, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.x);
        ublong x = caso.x, y = caso.y;
        tk_corrigeCoordenadasRectangulo(nullptr, &x, &y, caso.ancho, caso.alto);
        EXPECT_EQ(x, caso.xCorregida);
        EXPECT_EQ(y, caso.yCorregida);
    }
}

// Defers another call while the queue is being run. siguiente is static because that call reads it
// after this function has returned.
void difiere_otra(void *dato)
{
    g_ejecutadas.push_back(*static_cast<int *>(dato));
    static int siguiente = 99;
    toolkit_nousar_diferir_funcion_con_datos(anota_diferida, &siguiente);
}

// Plain functions and callbacks share one queue and run in the order they were deferred, here 1,
// 2, 3.
TEST_F(HeadlessTest, DeferredCallsRunInOrderOnlyWhenTheQueueIsPumped)
{
    g_ejecutadas.clear();
    static int uno = 1, tres = 3;
    toolkit_nousar_diferir_funcion_con_datos(anota_diferida, &uno);
    callback_t *cb = crea_callback(2);
    // Takes the callback over and sets the caller's pointer to nullptr, so the test has nothing
    // left to destroy.
    toolkit_diferir_callback(&cb);
    EXPECT_EQ(cb, nullptr);
    toolkit_nousar_diferir_funcion_con_datos(difiere_otra, &tres);

    EXPECT_EQ(headless_num_diferidos(), 3u);
    // Deferring runs nothing by itself; the three calls are only waiting.
    EXPECT_TRUE(g_ejecutadas.empty());

    // The call deferred while the queue runs waits for the next pump.
    EXPECT_EQ(headless_ejecuta_diferidos(), 3u);
    EXPECT_EQ(g_ejecutadas, (std::vector<int>{1, 2, 3}));
    // The number returned by the pump covers the three calls it ran, while the one added by
    // difiere_otra is still counted as pending.
    EXPECT_EQ(headless_num_diferidos(), 1u);
    EXPECT_EQ(headless_ejecuta_diferidos(), 1u);
    EXPECT_EQ(g_ejecutadas, (std::vector<int>{1, 2, 3, 99}));
    EXPECT_EQ(headless_ejecuta_diferidos(), 0u);
}

// Ending the toolkit empties the queue without running it, for a plain function as well as for a
// callback.
TEST_F(HeadlessTest, PendingDeferredCallsAreDroppedWhenTheToolkitEnds)
{
    g_ejecutadas.clear();
    static int uno = 1;
    toolkit_nousar_diferir_funcion_con_datos(anota_diferida, &uno);
    callback_t *cb = crea_callback(2);
    toolkit_diferir_callback(&cb);

    finaliza_toolkit();
    EXPECT_EQ(headless_num_diferidos(), 0u);
    EXPECT_EQ(headless_ejecuta_diferidos(), 0u);
    EXPECT_TRUE(g_ejecutadas.empty());
}

// Launches the same dialog before and after scripting it, so that any difference comes from the
// script alone.
TEST_F(HeadlessTest, FileDialogAnswersWhatWasScripted)
{
    ArrCadenaU *resultado = arr_CreaCadenaU(0);
    // resultado is the only array passed, and it receives the chosen files; the masks may be null.
    auto lanza = [&] {
        return tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, resultado, nullptr, nullptr, nullptr, 0, CIERTO, 0,
                                        0, nullptr);
    };
    EXPECT_EQ(lanza(), 0);
    EXPECT_EQ(arr_NumElemsCadenaU(resultado), 0u);

    ArrCadenaU *ficheros = arr_CreaCadenaU(0);
    arr_AppendCadenaU(ficheros, L"/datos/uno.txt");
    arr_AppendCadenaU(ficheros, L"/datos/dos.txt");
    headless_programa_dialogo_ficheros(1, ficheros);
    // The list is destroyed before the dialog is launched, so the layer has to keep its own copy
    // of the names.
    arr_DestruyeCadenaU(&ficheros);

    EXPECT_EQ(lanza(), 1);
    EXPECT_EQ(textos(resultado), (std::vector<std::wstring>{L"/datos/uno.txt", L"/datos/dos.txt"}));
    arr_DestruyeCadenaU(&resultado);
}

// The four ints only lend their addresses, which differ and so reveal any swap between the
// arguments. Nothing is called through them.
TEST_F(HeadlessTest, DropRegistrationKeepsWhatItWasGiven)
{
    Componente_t *comp = crea_boton("destino");
    int registro = 0, acepta = 0, procesa = 0, datos = 0;
    // Each output may be null when only the answer matters.
    EXPECT_EQ(headless_drop_registrado(nullptr, nullptr, nullptr, nullptr, nullptr), FALSO);

    tk_registraDrop(comp, &registro, &acepta, &procesa, &datos);
    tk_habilitaDrop(CIERTO);
    Componente_t *compDado = nullptr;
    void *dados[4] = {};
    EXPECT_EQ(headless_drop_registrado(&compDado, &dados[0], &dados[1], &dados[2], &dados[3]), CIERTO);
    EXPECT_EQ(compDado, comp);
    EXPECT_EQ(dados[0], &registro);
    EXPECT_EQ(dados[1], &acepta);
    EXPECT_EQ(dados[2], &procesa);
    EXPECT_EQ(dados[3], &datos);
    EXPECT_EQ(headless_drop_aceptado(), CIERTO);

    tk_quitaDrop();
    // With nothing registered the component output is still written, as nullptr, so compDado does
    // not keep its old value.
    EXPECT_EQ(headless_drop_registrado(&compDado, nullptr, nullptr, nullptr, nullptr), FALSO);
    EXPECT_EQ(compDado, nullptr);
    comp_destruye(&comp);
}

// Moves each setting away from its default, resets the layer and reads them all back. A new
// setting of the layer needs a line in both halves to be covered.
TEST_F(HeadlessTest, ResetRestoresEveryDefault)
{
    Componente_t *comp = crea_boton("b");
    comp->impl->crea(comp);
    headless_establece_componente_debajo_de_punto(comp);
    headless_establece_componente_con_foco(comp);
    headless_establece_componente_en_posicion(comp, nullptr);
    headless_programa_dialogo_color(CIERTO, 5);
    headless_programa_dialogo_ficheros(1, nullptr);
    toolkit_setReloj(CIERTO);
    // The size is given in points and held in pixels: in the cases above 12 points are journaled
    // as 16, that is 12 * 96 / 72.
    toolkit_establece_fuente_paneles(L"Arial", 9);
    tk_registraDrop(comp, nullptr, nullptr, nullptr, nullptr);
    tk_habilitaDrop(CIERTO);
    static int uno = 1;
    toolkit_nousar_diferir_funcion_con_datos(anota_diferida, &uno);

    headless_reinicia();

    // The journal is checked first because the calls below add entries to it.
    EXPECT_EQ(headless_diario_num_entradas(), 0u);
    EXPECT_EQ(headless_ventana_existe(comp), FALSO);
    EXPECT_EQ(toolkit_get_componente_debajo_de_raton(), nullptr);
    EXPECT_EQ(toolkit_get_componente_tiene_el_foco(), nullptr);
    EXPECT_EQ(comp_getComponenteEnPosicion(comp, 0, 0), comp);
    // The scripted answer would have been CIERTO with colour 5; FALSO and an untouched 7 show that
    // it is gone.
    ubulong rgb = 7;
    EXPECT_EQ(tk_lanza_dialogo_color_rgb(nullptr, &rgb), FALSO);
    EXPECT_EQ(rgb, 7u);
    EXPECT_EQ(tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, FALSO, 0, 0,
                                       nullptr),
              0);
    EXPECT_EQ(headless_reloj_activo(), FALSO);
    EXPECT_EQ(headless_fuente_paneles_nombre(), nullptr);
    EXPECT_EQ(headless_fuente_paneles_pixels(), 0u);
    EXPECT_EQ(headless_drop_registrado(nullptr, nullptr, nullptr, nullptr, nullptr), FALSO);
    EXPECT_EQ(headless_drop_aceptado(), FALSO);
    EXPECT_EQ(headless_num_diferidos(), 0u);

    toolkit_resetReloj();
    comp_destruye(&comp);
}

// A text is journaled as it was given, whatever the caller does with its
// buffer afterwards, and the arguments read (numbers too) stay where they are
// while far more entries are added.
TEST_F(HeadlessTest, JournalKeepsTextsAsGiven)
{
    Componente_t *boton = crea_boton("b");
    // The width is the largest 32-bit unsigned value; it must be journaled as 4294967295 and not
    // as -1, while x keeps its sign.
    boton->impl->setLimites(boton, -3, 4, 4294967295u, 0, CIERTO);
    const char *limites = headless_diario_ultima("setLimites");
    EXPECT_STREQ(limites, "-3, 4, 4294967295, 0, 1");

    std::wstring texto = L"medida \"uno\" \u00F1";
    toolkit_getDimensionTexto(texto.c_str(), 8, nullptr, nullptr);
    // Overwrites the buffer after the call, so an entry that merely pointed at it would now show
    // the wrong text.
    texto.assign(L"otra cosa");
    toolkit_getDimensionTexto(nullptr, 9, nullptr, nullptr);
    ArrCadenaU *mascaras = arr_CreaCadenaU(0);
    arr_AppendCadenaU(mascaras, L"*.txt");
    // An empty text is journaled as a pair of quotes, unlike a null one, which is journaled as
    // NULL without quotes.
    arr_AppendCadenaU(mascaras, L"");
    tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, mascaras, 2, FALSO, 0, 0, nullptr);
    arr_DestruyeCadenaU(&mascaras);

    const char *args = nullptr;
    // The last three entries are the two text measurements and the dialog, so size - 3 is the
    // first measurement.
    headless_diario_entrada(headless_diario_num_entradas() - 3, nullptr, nullptr, &args);
    EXPECT_STREQ(args, "\"medida \\\"uno\\\" \u00F1\", 8");
    EXPECT_STREQ(headless_diario_ultima("getDimensionTexto"), "NULL, 9");
    const char *dialogo = headless_diario_ultima("lanzarDialogoFicheros");
    EXPECT_STREQ(dialogo, "\"*.txt\", \"\", 2, 0, 0, 0");

    // Adds 2000 entries, enough to show that growth of the journal does not move the arguments
    // already handed out.
    for (int i = 0; i < 1000; i++) {
        toolkit_getDimensionTexto(L"m\u00E1s", 0, nullptr, nullptr);
        boton->impl->setOrigen(boton, i, -i);
    }
    // EXPECT_EQ on two char pointers compares addresses, so this checks that the text has not
    // moved; the next line checks its content.
    EXPECT_EQ(headless_diario_ultima("lanzarDialogoFicheros"), dialogo);
    EXPECT_STREQ(dialogo, "\"*.txt\", \"\", 2, 0, 0, 0");
    EXPECT_EQ(headless_diario_ultima("setLimites"), limites);
    EXPECT_STREQ(limites, "-3, 4, 4294967295, 0, 1");
    EXPECT_STREQ(headless_diario_ultima("getDimensionTexto"), "\"m\u00E1s\", 0");
    const char *funcion = nullptr, *id = nullptr;
    // Each turn adds a measurement and then a setOrigen. The last two entries belong to turn 999,
    // so size - 3 is the setOrigen of turn 998.
    headless_diario_entrada(headless_diario_num_entradas() - 3, &funcion, &id, &args);
    EXPECT_STREQ(funcion, "setOrigen");
    EXPECT_STREQ(id, "Boton_b");
    EXPECT_STREQ(args, "998, -998");
    comp_destruye(&boton);
}

// With the journal's text off the entries are journaled and counted as
// before, every text written as ?; a NULL text is still NULL.
TEST_F(HeadlessTest, JournalTextCanBeSwitchedOff)
{
    Componente_t *boton = crea_boton("b");
    // Each case has its arguments as journaled with the text off and with it on. Numbers are the
    // same in both, as in "?, 8" and "\"abc\", 8".
    struct Caso {
        const char *funcion;
        std::function<void()> llamada;
        const char *sinTexto, *conTexto;
    } casos[] = {
        {"getDimensionTexto", [] { toolkit_getDimensionTexto(L"abc", 8, nullptr, nullptr); }, "?, 8", "\"abc\", 8"},
        {"getDimensionTexto", [] { toolkit_getDimensionTexto(nullptr, 8, nullptr, nullptr); }, "NULL, 8", "NULL, 8"},
        {"establece_fuente_paneles", [] { toolkit_establece_fuente_paneles(L"Arial", 12); }, "?, 16",
         "\"Arial\", 16"},
        {"setTexto", [&] { boton->impl->setTexto(boton, L"Aceptar", FALSO); }, "?, 0", "\"Aceptar\", 0"},
        {"tamanyos_letra",
         [] {
             ArrULong *tamanyos = toolkit_tamanyos_letra(L"Tahoma");
             arr_DestruyeULong(&tamanyos);
         },
         "?", "\"Tahoma\""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.funcion);
        headless_diario_limpia();
        headless_diario_sin_texto(CIERTO);
        caso.llamada();
        caso.llamada();
        EXPECT_EQ(headless_diario_cuenta(caso.funcion), 2u);
        EXPECT_STREQ(headless_diario_ultima(caso.funcion), caso.sinTexto);
        // Turning the text on again affects new entries and does not restart the count, which goes
        // from 2 to 3 with the next call.
        headless_diario_sin_texto(FALSO);
        caso.llamada();
        EXPECT_STREQ(headless_diario_ultima(caso.funcion), caso.conTexto);
        EXPECT_EQ(headless_diario_cuenta(caso.funcion), 3u);
    }

    // The text is switched off just before the reset, so the quoted text below shows that
    // headless_reinicia turns it on again.
    headless_diario_sin_texto(CIERTO);
    headless_reinicia();
    toolkit_getDimensionTexto(L"abc", 8, nullptr, nullptr);
    EXPECT_STREQ(headless_diario_ultima("getDimensionTexto"), "\"abc\", 8");
    comp_destruye(&boton);
}

// The summary has one line for each name, placed by its first call: setReloj comes first with 2,
// although its second call is the last of the three.
TEST_F(HeadlessTest, JournalSummaryCountsEachEntryInOrderOfFirstCall)
{
    headless_diario_limpia();
    toolkit_setReloj(CIERTO);
    toolkit_calculaTamanyoRelativoAFuente(4);
    toolkit_setReloj(FALSO);

    char *resumen = headless_diario_resumen();
    EXPECT_STREQ(resumen, "setReloj: 2\ncalculaTamanyoRelativoAFuente: 1\n");
    // The summary is a new string owned by the caller, who must destroy it, even when it is empty.
    ubixstr_destruye(&resumen);

    EXPECT_STREQ(headless_diario_ultima("setReloj"), "0");
    // A name that was never journaled gives nullptr for its last arguments and 0 for its count,
    // with no error.
    EXPECT_EQ(headless_diario_ultima("crea"), nullptr);
    EXPECT_EQ(headless_diario_cuenta("crea"), 0u);
    // Three entries have the indices 0 to 2, so 3 is the first one out of range and raises an
    // internal error.
    EXPECT_ERROR_INTERNO(headless_diario_entrada(3, nullptr, nullptr, nullptr), "indice < diario.size()");

    headless_diario_limpia();
    resumen = headless_diario_resumen();
    EXPECT_STREQ(resumen, "");
    ubixstr_destruye(&resumen);
}

// The layer registers the ribbon-cell functions at start-up: a cell is
// measured by its fixed metrics, and each call is journaled.
TEST_F(HeadlessTest, RibbonCellsAreMeasuredAndDrawnByTheLayer)
{
    datos_celda *celda = rbncelda_crea_vacio(0, 0);
    rbncelda_set_celda_tipo_TEXTO(celda, L"abcd", 0, RBNCELDA_SIN_COLOR, 0);
    // Cleared once the cell is ready, so the count below covers only the measurement.
    headless_diario_limpia();
    // Four characters give four times the fixed character width, with no margin added.
    EXPECT_EQ(rbncelda_get_ancho_maximo_celda(celda, nullptr, nullptr), 4u * HEADLESS_ANCHO_CARACTER);
    EXPECT_EQ(headless_diario_cuenta("rbncelda_dimensiones"), 1u);
    rbncelda_destruye(&celda);
}

} // namespace
