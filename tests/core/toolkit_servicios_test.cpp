// Toolkit services: wait cursor, text measures on the headless layer's fixed
// metrics (7 pixels a character, 16 a line), screen questions, deferral and
// the optional entries of a native layer.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

using ServiciosTest = VstTestToolkit;

TEST_F(ServiciosTest, WaitCursorKeepsItsNestingCount)
{
    struct Paso {
        UBBOOL activar;
        UBBOOL reloj;
    } pasos[] = {
        {CIERTO, CIERTO}, {CIERTO, CIERTO}, {FALSO, CIERTO}, {FALSO, FALSO}, {FALSO, FALSO},
    };
    for (const Paso &paso : pasos) {
        toolkit_setReloj(paso.activar);
        EXPECT_EQ(toolkit_esReloj(), paso.reloj);
        EXPECT_EQ(headless_reloj_activo(), paso.reloj);
    }
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

ubulong cuenta_reloj(const char *argumento)
{
    ubulong n = 0;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        if (std::string(funcion) == "setReloj" && std::string(args) == argumento)
            n++;
    }
    return n;
}

TEST_F(ServiciosTest, LoweringTheWaitCursorAtZeroHidesItAgain)
{
    headless_diario_limpia();
    toolkit_setReloj(CIERTO);
    toolkit_setReloj(CIERTO);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 0u);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 1u);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(cuenta_reloj("0"), 2u);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

TEST_F(ServiciosTest, ResetAndRestoreKeepTheSameNesting)
{
    toolkit_setReloj(CIERTO);
    toolkit_setReloj(CIERTO);
    unsigned short n = toolkit_resetReloj();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
    EXPECT_EQ(headless_reloj_activo(), FALSO);
    toolkit_restableceReloj(n);
    EXPECT_EQ(headless_reloj_activo(), CIERTO);
    toolkit_setReloj(FALSO);
    toolkit_setReloj(FALSO);
    EXPECT_EQ(headless_reloj_activo(), FALSO);

    toolkit_resetReloj();
    headless_diario_limpia();
    toolkit_restableceReloj(0);
    EXPECT_EQ(headless_diario_cuenta("setReloj"), 0u);
    EXPECT_EQ(toolkit_esReloj(), FALSO);
}

TEST_F(ServiciosTest, WaitCursorRefusesToCountPastItsLimit)
{
    toolkit_restableceReloj(65534);
    toolkit_setReloj(CIERTO);
    EXPECT_ERROR_INTERNO(toolkit_setReloj(CIERTO), "toolkit->contadorWait < USHRT_MAX");
    toolkit_resetReloj();
}

TEST_F(ServiciosTest, MultiLineExtents)
{
    struct Caso {
        const wchar_t *texto;
        ubulong ancho, alto;
    } casos[] = {
        {L"", 0, 16},
        {L"abc", 21, 16},
        {L"abc\nabcdef", 42, 32},
        {L"ab\n\nabcd\n", 28, 48},
        {L"ab\r\nabc", 21, 32},
    };
    for (const Caso &caso : casos) {
        ubulong ancho = 99, alto = 99;
        toolkit_dimensiones_texto_con_saltos_linea(caso.texto, 0, &ancho, &alto);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, caso.alto);
    }
}

std::wstring dos_lineas(const wchar_t *texto, ubulong preferido, ubulong maximo, ubulong *ancho, ubulong *alto)
{
    wchar_t *resultado = toolkit_texto_a_texto_dos_lineas_equilibradas(texto, 0, preferido, maximo, ancho, alto);
    std::wstring copia = resultado;
    widestr_destruye(&resultado);
    return copia;
}

TEST_F(ServiciosTest, TwoBalancedLines)
{
    struct Caso {
        const wchar_t *texto;
        ubulong preferido, maximo;
        const wchar_t *resultado;
        ubulong ancho, alto;
    } casos[] = {
        // Fits on one line within both widths.
        {L"uno dos tres cuatro", 200, 200, L"uno dos tres cuatro", 133, 16},
        // Too wide for the preferred width: the split with fewest words moved down that fits.
        {L"uno dos tres cuatro", 100, 200, L"uno dos tres\ncuatro", 84, 32},
        {L"aaaa bbbb cccc dddd", 70, 200, L"aaaa bbbb\ncccc dddd", 63, 32},
        // Wider than the maximum on every split: words lost from the end, "..." on the last kept.
        {L"aaaaaaaa bbbbbbbb cccccccc", 20, 60, L"aaaaaaaa...", 77, 16},
        // A long path breaks after its slashes.
        {L"usuarios/documentos/informe.txt", 100, 200, L"usuarios/ documentos/\ninforme.txt", 147, 32},
    };
    for (const Caso &caso : casos) {
        ubulong ancho = 0, alto = 0;
        EXPECT_EQ(dos_lineas(caso.texto, caso.preferido, caso.maximo, &ancho, &alto), caso.resultado);
        EXPECT_EQ(ancho, caso.ancho);
        EXPECT_EQ(alto, caso.alto);
    }
}

TEST_F(ServiciosTest, LineOffsetsEndOnePastTheLastCharacter)
{
    struct Caso {
        const wchar_t *texto;
        ubulong n, inicio, fin;
    } casos[] = {
        {L"ab\ncd", 0, 0, 2},
        {L"ab\ncd", 1, 3, 5},
        {L"ab\r\ncd", 0, 0, 2},
        {L"ab\n\ncd", 1, 3, 3},
        {L"ab\n", 1, 3, 3},
        {L"ab", 3, 2, 2},
        {L"", 0, 0, 0},
    };
    for (const Caso &caso : casos) {
        ubulong inicio = 99, fin = 99;
        toolkit_lineasDeTexto(caso.texto, caso.n, &inicio, &fin);
        EXPECT_EQ(inicio, caso.inicio);
        EXPECT_EQ(fin, caso.fin);
    }
    ubulong inicio;
    EXPECT_ERROR_INTERNO(toolkit_lineasDeTexto(L"a", 0, &inicio, nullptr), "(fin) != NULL");
}

TEST_F(ServiciosTest, CharactersThatFitInASize)
{
    ubulong columnas = 0, filas = 0;
    toolkit_getCaracteresParaTamanyo(&columnas, &filas, 0, 71, 50);
    EXPECT_EQ(columnas, 10u);
    EXPECT_EQ(filas, 3u);
    toolkit_getCaracteresEscritorio(&columnas, nullptr, 0);
    EXPECT_EQ(columnas, 1920u / 7u);
    toolkit_getCaracteresEscritorio(nullptr, &filas, 0);
    EXPECT_EQ(filas, 1040u / 16u);
    EXPECT_ERROR_INTERNO(toolkit_getCaracteresParaTamanyo(&columnas, &filas, 0, 0, 10), "ancho > 0");
    EXPECT_EQ(toolkit_getAltoBotonPequenyo(), 18);
}

TEST_F(ServiciosTest, ScreenQuestions)
{
    ublong x = -1, y = -1;
    ubulong ancho = 0, alto = 0;
    toolkit_get_coordenadas_escritorio(&x, &y, &ancho, &alto);
    EXPECT_EQ(ancho, 1920u);
    EXPECT_EQ(alto, 1040u);
    toolkit_get_coordenadas_pantalla(nullptr, nullptr, &ancho, &alto);
    EXPECT_EQ(alto, 1080u);
    ubulong h = 0, v = 0;
    toolkit_resolucion_de_pantalla(&h, &v);
    EXPECT_EQ(h, 96u);
    EXPECT_EQ(v, 96u);
    toolkit_tamanyoScroll(&ancho, &alto);
    EXPECT_GT(ancho, 0u);
    EXPECT_GT(alto, 0u);
    toolkit_tamanyoAreaTrabajo(&ancho, &alto);
    EXPECT_GT(ancho, 0u);
    EXPECT_GT(alto, 0u);
    EXPECT_ERROR_INTERNO(toolkit_tamanyoScroll(&ancho, nullptr), "(alto) != NULL");
}

int g_llamadas_diferidas = 0;

void diferida(void *dato)
{
    g_llamadas_diferidas += *static_cast<int *>(dato);
}

void diferida_callback(void *bloque)
{
    g_llamadas_diferidas += 10;
}

TEST_F(ServiciosTest, DeferredCallsRunFromTheNativeLoop)
{
    g_llamadas_diferidas = 0;
    static int uno = 1;
    toolkit_nousar_diferir_funcion_con_datos(diferida, &uno);
    callback_t *cb = callback_nousar_crea((void (*)(void))diferida_callback, nullptr);
    toolkit_diferir_callback(&cb);
    EXPECT_EQ(cb, nullptr);
    EXPECT_EQ(g_llamadas_diferidas, 0);
    EXPECT_EQ(headless_ejecuta_diferidos(), 2u);
    EXPECT_EQ(g_llamadas_diferidas, 11);
    EXPECT_ERROR_INTERNO(toolkit_nousar_diferir_funcion_con_datos(nullptr, nullptr), "(funcion_diferida) != NULL");
    callback_t *vacio = nullptr;
    EXPECT_ERROR_INTERNO(toolkit_diferir_callback(&vacio), "(*callback) != NULL");
}

TEST_F(ServiciosTest, ComponentUnderTheMouse)
{
    Componente_t *comp = vsttest::crea_componente(IT_BOTON, "b");
    headless_establece_componente_debajo_de_punto(comp);
    EXPECT_EQ(toolkit_get_componente_debajo_de_raton(), comp);
    headless_establece_componente_con_foco(comp);
    EXPECT_EQ(toolkit_get_componente_tiene_el_foco(), comp);
    comp_destruye(&comp);
}

TEST_F(ServiciosTest, NativeDialogsPassTheirAnswersBack)
{
    headless_programa_dialogo_color(CIERTO, 0x00FF00);
    ubulong rgb = 0;
    EXPECT_EQ(tk_lanza_dialogo_color_rgb(nullptr, &rgb), CIERTO);
    EXPECT_EQ(rgb, 0x00FF00u);
    ArrCadenaU *resultado = arr_CreaCadenaU(0);
    EXPECT_EQ(tk_lanzarDialogoFicheros(nullptr, nullptr, nullptr, resultado, nullptr, nullptr, nullptr, 0, FALSO, 0, 0,
                                       nullptr),
              0);
    arr_DestruyeCadenaU(&resultado);
}

TEST_F(ServiciosTest, ScreenDumpIsWrittenToTheGivenPath)
{
    std::string ruta = (carpeta() / "volcado.bmp").string();
    Componente_t *comp = vsttest::crea_componente(IT_PANEL, "p");
    EXPECT_EQ(toolkit_graba_volcado_de_pantalla_de_componente(ruta.c_str(), comp), CIERTO);
    EXPECT_TRUE(std::filesystem::exists(ruta));
    comp_destruye(&comp);
}

TEST_F(ServiciosTest, GhostingSwitchIsFoundInUser32)
{
    toolkit_deshabilita_window_ghosting();
}

} // namespace
