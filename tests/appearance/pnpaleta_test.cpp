// Theme settings: looks by palette type, initialisation by type (dark mode
// from the appearance settings and the environment), the panel background,
// the ribbon lock, the panel-font choice and the size ids with the headless
// layer's metrics.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>

#include <companions/bminfo.h>
#include <companions/textowin.h>
#include <companions/ubenv.h>
#include <companions/winxp.h>
#include <companions/ubixstr.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Default panel background of the types that use the Windows button face.
ubulong cara_boton()
{
#ifdef _WIN32
    // The button face is a user setting of Windows, so the expected colour is read at run time; a
    // constant would fail on a machine with another colour scheme.
    return (ubulong)GetSysColor(COLOR_BTNFACE);
#else
    // Here the button face equals the fixed 0xF0F0F0 of types 2 to 6 and 8, so outside Windows the
    // table of looks cannot tell those two sources apart.
    return 0xF0F0F0;
#endif
}

// The theme record is process-wide: every test leaves it as the library starts.
class PnpaletaTest : public VstTestToolkit {
protected:
    // Both variables influence what the initialisation by type does, so a value inherited from the
    // shell that runs the tests, or left by an earlier test, would change the expected results.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        env_establece("UBIX_DARK_MODE", "");
        env_establece("UBIX_FONT_SIZE", "");
    }

    // Undoes each setting the tests touch, whatever the test got to before it ended. The types go
    // straight back to 0, however many times a type was set.
    void TearDown() override
    {
        // The library treats unlocking without a lock as an internal error, so the release depends
        // on the flag that bloquea() and desbloquea() keep.
        if (bloqueado_)
            pnpaleta_desbloquea_aspecto_ribbon();
        pnpaleta_repon_tipo_paleta(0);
        pnpaleta_repon_tipo_panel(0);
        pnpaleta_set_dark_mode(FALSO);
        pnpaleta_set_con_iconos_transparentes(CIERTO);
        pnpaleta_set_color_fondo_paneles(PNPALETA_SIN_COLOR);
        // One value for each of the six title bar colours, indices 0 to 5.
        pnpaleta_set_color_fondo_barra_titulo_dialogo(PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR,
                                                      PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR);
        VstTestToolkit::TearDown();
    }

    // The appearance settings file as its writer lays it out.
    void escribe_cfgprogfont(const std::string &bytes)
    {
        // Creates the folder when it is missing and accepts one that already exists, so a test can
        // call this once per case.
        std::filesystem::create_directories(carpeta() / "config");
        // Binary mode matters on Windows: a size of 10 points is the byte 0x0A, which text mode
        // would write as two bytes. Truncation drops the bytes of the previous case, and the
        // stream closes on return, before the library reads the file.
        std::ofstream f(carpeta() / "config" / "cfgprogfont.cfg", std::ios::binary | std::ios::trunc);
        f << bytes;
    }

    // Removing a file that does not exist is no error, so cases without a file can follow one
    // another.
    void borra_cfgprogfont() { std::filesystem::remove(carpeta() / "config" / "cfgprogfont.cfg"); }

    // Locks through the library and notes it for TearDown(). Tests that expect the lock to be
    // refused call the library directly, so that the flag keeps matching the real state.
    void bloquea(UBBOOL valor)
    {
        pnpaleta_bloquea_aspecto_ribbon(valor);
        bloqueado_ = true;
    }

    // Clears the flag together with the lock; otherwise TearDown() would unlock a second time and
    // raise an internal error.
    void desbloquea()
    {
        pnpaleta_desbloquea_aspecto_ribbon();
        bloqueado_ = false;
    }

private:
    // GoogleTest builds a new fixture object for each test, so this starts as false even though
    // the lock it mirrors lives in the library.
    bool bloqueado_ = false;
};

// Version 1: dark mode, own size, points (four bytes, little-endian).
std::string fichero_v1(bool dark_mode, bool tamanyo_propio, unsigned char puntos)
{
    std::string bytes("\x01", 1);
    bytes += dark_mode ? '\x01' : '\x00';
    bytes += tamanyo_propio ? '\x01' : '\x00';
    // The size is an unsigned char, so it fits the lowest byte and the other three are zero. For
    // example, fichero_v1(true, false, 9) gives the seven bytes 01 01 00 09 00 00 00.
    bytes += std::string(1, (char)puntos) + std::string(3, '\x00');
    return bytes;
}

// One row per palette type, in ascending order without gaps. The loop depends on that order,
// because each row also checks the type left by the row before.
TEST_F(PnpaletaTest, LooksFollowThePaletteType)
{
    struct Caso {
        ubulong tipo;
        UBBOOL plano, ribbon, gradiente, socio;
        // CIERTO where the type obeys the transparent icons setting; FALSO where the icons are
        // transparent whatever the setting says.
        UBBOOL iconos_segun_ajuste;
        ubulong fondo_paneles;
    } casos[] = {
        {0, FALSO, FALSO, FALSO, FALSO, CIERTO, cara_boton()},
        {1, CIERTO, FALSO, FALSO, FALSO, CIERTO, cara_boton()},
        {2, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF0F0F0},
        {3, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF0F0F0},
        {4, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF0F0F0},
        {5, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF0F0F0},
        {6, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF0F0F0},
        {7, FALSO, FALSO, CIERTO, FALSO, FALSO, cara_boton()},
        {8, CIERTO, CIERTO, FALSO, CIERTO, CIERTO, 0xF0F0F0},
        {9, FALSO, FALSO, FALSO, FALSO, CIERTO, cara_boton()},
        {10, CIERTO, FALSO, FALSO, FALSO, FALSO, 0xE8EBEC},
        {11, CIERTO, CIERTO, FALSO, FALSO, FALSO, 0xF2F2F2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE("palette type " + std::to_string(caso.tipo));
        // Setting a type returns the one it replaces: for type 5 that is 4, left by the previous
        // turn. The first row replaces the starting type 0 with itself.
        EXPECT_EQ(pnpaleta_apila_tipo_paleta(caso.tipo), caso.tipo == 0 ? 0u : caso.tipo - 1);
        EXPECT_EQ(pnpaleta_get_tipo_paleta(), caso.tipo);
        EXPECT_EQ(pnpaleta_con_aspecto_plano(), caso.plano);
        EXPECT_EQ(pnpaleta_con_aspecto_ribbon(), caso.ribbon);
        EXPECT_EQ(pnpaleta_con_gradiente(), caso.gradiente);
        EXPECT_EQ(pnpaleta_con_aspecto_mervo(), caso.socio);
        EXPECT_EQ(pnpaleta_con_gradiente_imagbot(), caso.socio);
        EXPECT_EQ(pnpaleta_con_estilo_no_erase_background(), FALSO);

        // Switching the setting off is what separates the two groups: type 0 then answers FALSO,
        // while type 2 still answers CIERTO. It is switched on again before the next row.
        pnpaleta_set_con_iconos_transparentes(FALSO);
        EXPECT_EQ(pnpaleta_con_iconos_transparentes(), caso.iconos_segun_ajuste == CIERTO ? FALSO : CIERTO);
        pnpaleta_set_con_iconos_transparentes(CIERTO);
        EXPECT_EQ(pnpaleta_con_iconos_transparentes(), CIERTO);

        // Starts with the opposite of the expected value, so the check below fails if the call
        // does not write to it.
        UBBOOL final = CIERTO;
        EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(FALSO, &final), caso.fondo_paneles);
        EXPECT_EQ(final, FALSO);
    }
}

TEST_F(PnpaletaTest, TypesOutOfRangeAreInternalErrors)
{
    // Each number is the first one past the end: twelve palette types (0 to 11), three panel types
    // (0 to 2) and six title bar colours (0 to 5). The second argument is the text of the
    // condition that fails.
    EXPECT_ERROR_INTERNO(pnpaleta_apila_tipo_paleta(12), "tipo < PNPALETA_NUM_TIPOS_PALETA");
    EXPECT_ERROR_INTERNO(pnpaleta_repon_tipo_paleta(12), "tipo < PNPALETA_NUM_TIPOS_PALETA");
    EXPECT_ERROR_INTERNO(pnpaleta_set_tipo_paleta_inicial(12), "tipo < PNPALETA_NUM_TIPOS_PALETA");
    EXPECT_ERROR_INTERNO(pnpaleta_apila_tipo_panel(3), "tipo < PNPALETA_NUM_TIPOS_PANEL");
    EXPECT_ERROR_INTERNO(pnpaleta_repon_tipo_panel(3), "tipo < PNPALETA_NUM_TIPOS_PANEL");
    // The refused calls must leave the current type untouched. The next line shows the same for
    // panels, as the type replaced by 2 is still 0.
    EXPECT_EQ(pnpaleta_get_tipo_paleta(), 0u);
    EXPECT_EQ(pnpaleta_apila_tipo_panel(2), 0u);
    EXPECT_EQ(pnpaleta_get_tipo_panel(), 2u);
    EXPECT_ERROR_INTERNO(pnpaleta_nousar_color_fondo_barra_titulo_dialogo(6), "indice < i_NUM_COLORES_BARRA_TITULO");
}

// Dark mode after the initialisation by palette type, as the file and the
// environment give it; the types that do not read them leave it as it was.
TEST_F(PnpaletaTest, InitialisationByPaletteTypeTakesDarkModeFromTheSettingsAndTheEnvironment)
{
    // In rows whose type reads the settings, the value before is the opposite of the one after, so
    // a type that skipped the reading would fail. Dark mode results if either the file or the
    // environment asks for it. The version 0 and version 2 rows end in FALSO although their second
    // byte is 1.
    struct Caso {
        const char *nombre;
        ubulong tipo;
        std::optional<std::string> fichero;
        bool entorno_dark;
        UBBOOL antes, despues;
    } casos[] = {
        {"type 3, no file", 3, std::nullopt, false, CIERTO, FALSO},
        {"type 3, file dark off, UBIX_DARK_MODE", 3, fichero_v1(false, false, 9), true, FALSO, CIERTO},
        {"type 2, file dark on", 2, fichero_v1(true, false, 9), false, FALSO, CIERTO},
        {"type 10, file dark off", 10, fichero_v1(false, false, 9), false, CIERTO, FALSO},
        {"type 11, version 0", 11, std::string("\x00\x01\x0C\x00\x00\x00", 6), false, CIERTO, FALSO},
        {"type 9, newer file", 9, std::string("\x02\x01\x00\x09\x00\x00\x00", 7), false, CIERTO, FALSO},
        {"type 6, UBIX_DARK_MODE only", 6, std::nullopt, true, FALSO, CIERTO},
        {"type 0, file dark on, UBIX_DARK_MODE", 0, fichero_v1(true, false, 9), true, FALSO, FALSO},
        {"type 1, file dark on, UBIX_DARK_MODE", 1, fichero_v1(true, false, 9), true, FALSO, FALSO},
        {"type 7, file dark on, UBIX_DARK_MODE", 7, fichero_v1(true, false, 9), true, FALSO, FALSO},
        {"type 8, file dark on, UBIX_DARK_MODE", 8, fichero_v1(true, false, 9), true, FALSO, FALSO},
        {"type 8, file dark off, dark before", 8, fichero_v1(false, false, 9), false, CIERTO, CIERTO},
        {"type 0, no file, dark before", 0, std::nullopt, false, CIERTO, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fichero)
            escribe_cfgprogfont(*caso.fichero);
        else
            borra_cfgprogfont();
        // The variable counts by being set, not by its number: in the type 6 row there is no file,
        // and "0" alone turns dark mode on.
        env_establece("UBIX_DARK_MODE", caso.entorno_dark ? "0" : "");
        // Must come before the initialisation, which may or may not overwrite it. It is repeated
        // before the update below, since the first result would otherwise hide a second reading
        // that did nothing.
        pnpaleta_set_dark_mode(caso.antes);
        pnpaleta_set_tipo_paleta_inicial(caso.tipo);
        EXPECT_EQ(pnpaleta_get_tipo_paleta(), caso.tipo);
        EXPECT_EQ(pnpaleta_get_dark_mode(), caso.despues);
        EXPECT_EQ(pnpaleta_con_full_ownerdraw(), caso.despues);

        // Updating for the same type reads dark mode again, with the same result.
        pnpaleta_set_dark_mode(caso.antes);
        pnpaleta_actualiza_configuracion_aplicacion_segun_tema();
        EXPECT_EQ(pnpaleta_get_dark_mode(), caso.despues);
    }
}

// Only the first initialisation of a type that reads the settings sets the
// panel font, and only when no own size is stored or asked for.
TEST_F(PnpaletaTest, FirstInitialisationSetsThePanelFontWithoutAnOwnSize)
{
    // The 14 points in the type 10 row are stored without the own size flag, so they are ignored
    // and the font is set at 9 points.
    struct Caso {
        const char *nombre;
        ubulong tipo;
        std::optional<std::string> fichero;
        const char *entorno_tamanyo;
        bool pone_fuente;
    } casos[] = {
        {"type 2, no file", 2, std::nullopt, "", true},
        {"type 10, file without own size", 10, fichero_v1(false, false, 14), "", true},
        {"type 2, own size stored", 2, fichero_v1(false, true, 14), "", false},
        {"type 2, UBIX_FONT_SIZE", 2, std::nullopt, "11", false},
        {"type 8, no file", 8, std::nullopt, "", false},
        {"type 0, no file", 0, std::nullopt, "", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fichero)
            escribe_cfgprogfont(*caso.fichero);
        else
            borra_cfgprogfont();
        env_establece("UBIX_FONT_SIZE", caso.entorno_tamanyo);
        // A known font that differs from Segoe UI 9 in both face and size, so a font that was set
        // and one left alone cannot be confused.
        toolkit_establece_fuente_paneles(L"Tahoma", 8);
        // Clears the log after the test's own font call, so that the count below covers the
        // initialisation alone.
        headless_diario_limpia();

        pnpaleta_set_tipo_paleta_inicial(caso.tipo);
        if (caso.pone_fuente) {
            EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Segoe UI"));
            EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 9u);
            EXPECT_EQ(headless_fuente_paneles_pixels(), 12u);
        } else {
            EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Tahoma"));
            EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 8u);
        }
        EXPECT_EQ(headless_diario_cuenta("establece_fuente_paneles"), caso.pone_fuente ? 1u : 0u);

        // The log is emptied again to show that the update for the current type leaves the font
        // alone, even in the rows where the initialisation has just set it.
        headless_diario_limpia();
        pnpaleta_actualiza_configuracion_aplicacion_segun_tema();
        EXPECT_EQ(headless_diario_cuenta("establece_fuente_paneles"), 0u);
    }
}

// The headless layer's panel font has a character 16 pixels high, so the
// size chosen by the screen is 9 points.
TEST_F(PnpaletaTest, PanelFontSizeIsTheOwnSizeElseTheGivenOneElseChosenByTheScreen)
{
    // A size of 0 points means none is given. In the Calibri 10 row the stored 14 lacks the own
    // size flag, so 10 is used; with the flag, 14 wins over the given 11. The damaged file has the
    // flag but ends before the points, so the screen decides.
    struct Caso {
        const char *nombre;
        ubulong fuente, puntos;
        std::optional<std::string> fichero;
        const wchar_t *cara;
        ubulong puntos_resultado, pixels;
    } casos[] = {
        {"Segoe UI, size by the screen", PNPALETA_FUENTE_SEGOE_UI, 0, std::nullopt, L"Segoe UI", 9, 12},
        {"face kept, 11 points", PNPALETA_FUENTE_NINGUNA, 11, std::nullopt, L"Tahoma", 11, 15},
        {"Calibri, 10 points", PNPALETA_FUENTE_CALIBRI, 10, fichero_v1(true, false, 14), L"Calibri", 10, 13},
        {"own size over the given one", PNPALETA_FUENTE_SEGOE_UI, 11, fichero_v1(false, true, 14), L"Segoe UI", 14,
         19},
        {"own size over the screen", PNPALETA_FUENTE_NINGUNA, 0, fichero_v1(false, true, 12), L"Tahoma", 12, 16},
        {"damaged file", PNPALETA_FUENTE_CALIBRI, 0, std::string("\x01\x00\x01", 3), L"Calibri", 9, 12},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fichero)
            escribe_cfgprogfont(*caso.fichero);
        else
            borra_cfgprogfont();
        toolkit_establece_fuente_paneles(L"Tahoma", 8);
        // The utilities keep their own default face, so it is reset as well; otherwise the face of
        // the previous row would remain and could satisfy or spoil the comparison.
        textowin_set_nombre_fuente_por_defecto_u(L"Tahoma");
        pnpaleta_establece_fuente_letra(caso.fuente, caso.puntos);
        EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), caso.cara));
        // The utilities' texts follow the panels' face.
        EXPECT_TRUE(widestr_iguales(textowin_get_nombre_fuente_por_defecto_u(), caso.cara));
        EXPECT_TRUE(widestr_iguales(headless_fuente_paneles_nombre(), caso.cara));
        EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), caso.puntos_resultado);
        // The pixels are points x 96 / 72, rounded to the nearest: 11 points are 14.67, so 15, and
        // 10 points are 13.33, so 13.
        EXPECT_EQ(headless_fuente_paneles_pixels(), caso.pixels);
    }
    // A face id of 3 is refused even though the size given with it is valid.
    EXPECT_ERROR_INTERNO(pnpaleta_establece_fuente_letra(3, 9), "");
}

TEST_F(PnpaletaTest, ImageWindowsAreToldOfEveryDarkModeChange)
{
    // Goes on, off and on again, so that both directions of the change reach the image windows'
    // own copy of the value.
    for (UBBOOL valor : {CIERTO, FALSO, CIERTO}) {
        pnpaleta_set_dark_mode(valor);
        EXPECT_EQ(bminfo_get_dark_mode(), valor);
    }
    pnpaleta_set_dark_mode(FALSO);
}

TEST_F(PnpaletaTest, VisualThemesAreAskedOnceAndKept)
{
    // The answer depends on the machine, so it is compared with a second call and with the system
    // query, not with a constant.
    UBBOOL primera = pnpaleta_es_windows_con_temas_activados();
    EXPECT_EQ(pnpaleta_es_windows_con_temas_activados(), primera);
    EXPECT_EQ(primera, winxp_es_windows_apariencia_XP_con_temas_activos());
}

TEST_F(PnpaletaTest, PanelBackgroundIsDarkAndFinalInDarkModeElseTheHostsElseTheTypes)
{
    // Type 10 has a background of its own, 0xE8EBEC, which no other type in the table of looks
    // expects, so the type's colour is easy to tell from the host's.
    pnpaleta_apila_tipo_paleta(10);
    UBBOOL final = CIERTO;
    EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(FALSO, &final), 0xE8EBECu);
    EXPECT_EQ(final, FALSO);

    // The host's colour replaces the type's, but it is not final: only the dark colour sets that
    // output to CIERTO.
    pnpaleta_set_color_fondo_paneles(0xFFFFFF);
    EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(FALSO, &final), 0xFFFFFFu);
    EXPECT_EQ(final, FALSO);

    pnpaleta_set_dark_mode(CIERTO);
    // With CIERTO as first argument the dark colour wins over the host's white, which stays stored
    // and comes back in the light lookup below. That lookup also shows that the output pointer may
    // be null.
    EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(CIERTO, &final), 0x2E2C2Cu);
    EXPECT_EQ(final, CIERTO);
    // A light lookup in dark mode: the host's colour, and dark mode stays on.
    EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(FALSO, nullptr), 0xFFFFFFu);
    EXPECT_EQ(pnpaleta_get_dark_mode(), CIERTO);

    // Withdrawing the host's colour uncovers the type's again; this holds with dark mode still on,
    // because the lookup is a light one.
    pnpaleta_set_color_fondo_paneles(PNPALETA_SIN_COLOR);
    EXPECT_EQ(pnpaleta_nousar_color_fondo_paneles(FALSO, nullptr), 0xE8EBECu);
}

TEST_F(PnpaletaTest, TitleBarColoursAreKeptInOrder)
{
    // The values all differ, so two swapped positions would show. The last one checks that "no
    // colour" is handed back as it is, without a substitute.
    pnpaleta_set_color_fondo_barra_titulo_dialogo(0x123456, 2, 3, 4, 5, PNPALETA_SIN_COLOR);
    const ubulong esperados[] = {0x123456, 2, 3, 4, 5, PNPALETA_SIN_COLOR};
    for (ubulong i = 0; i < 6; i++)
        EXPECT_EQ(pnpaleta_nousar_color_fondo_barra_titulo_dialogo(i), esperados[i]) << i;
}

TEST_F(PnpaletaTest, RibbonLockOverridesTheTypeAndDoesNotNest)
{
    // Made-up addresses serve as icons because they are only compared, never dereferenced.
    Imagen_t *plano = reinterpret_cast<Imagen_t *>(0x1000);
    Imagen_t *ribbon = reinterpret_cast<Imagen_t *>(0x2000);
    pnpaleta_apila_tipo_paleta(2);
    // The icon of the look not in use may be null, as type 2 has the ribbon look and picks the
    // second argument.
    EXPECT_EQ(pnpaleta_icono(nullptr, ribbon), ribbon);

    bloquea(FALSO);
    EXPECT_EQ(pnpaleta_con_aspecto_ribbon(), FALSO);
    EXPECT_EQ(pnpaleta_icono(plano, nullptr), plano);
    // A second lock is refused even with a different value. The one already held stays in force,
    // so the release below still succeeds.
    EXPECT_ERROR_INTERNO(pnpaleta_bloquea_aspecto_ribbon(CIERTO),
                         "g_config.con_atributo_aspecto_ribbon_bloqueado == FALSO");
    desbloquea();
    // The lock covers the type's look without changing the type, so type 2 shows the ribbon again
    // once released.
    EXPECT_EQ(pnpaleta_con_aspecto_ribbon(), CIERTO);
    EXPECT_ERROR_INTERNO(pnpaleta_desbloquea_aspecto_ribbon(),
                         "g_config.con_atributo_aspecto_ribbon_bloqueado == CIERTO");

    // The reverse case: type 0 has no ribbon look, and the lock forces it on.
    pnpaleta_repon_tipo_paleta(0);
    bloquea(CIERTO);
    EXPECT_EQ(pnpaleta_con_aspecto_ribbon(), CIERTO);
    EXPECT_EQ(pnpaleta_icono(nullptr, ribbon), ribbon);
    desbloquea();
    EXPECT_EQ(pnpaleta_con_aspecto_ribbon(), FALSO);
    EXPECT_EQ(pnpaleta_icono(nullptr, nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// Size ids, with the headless layer's metrics: characters 7 pixels wide, "Ag"
// 16 high, a screen of 1920x1080 with a work area of 1920x1040.

TEST_F(PnpaletaTest, SizeIdsWithTheHeadlessMetrics)
{
    // The scroll bar width is asked of the library, not written as a number, and is used as the
    // expected value of size id 33.
    const unsigned short barra = (unsigned short)pnpaleta_ancho_barra_scroll();
    // The position is the size id. The array takes its length from the library's count, so an id
    // added there would be expected to be 0 until its value is entered here.
    const unsigned short esperados[PNPALETA_NUM_TAMANOS] = {
        10, 3,  16, 6,  10, 20, 7,  10, 4,  10, 24, 3,  8,     5, 4, 12, 8, 4, 1, 90, 16,
        16, 24, 32, 48, 64, 4,  3,  14, 22, 6,  1,  3,  barra, 1, 4, 0,  0, 8, 0, 0,
    };
    for (pnpaleta_tamano_t id = 0; id < PNPALETA_NUM_TAMANOS; id++)
        EXPECT_EQ(pnpaleta_tamano(id), esperados[id]) << "size id " << id;
    // The table compares the width with the library's own answer, which would also match if both
    // were 0; this excludes that.
    EXPECT_GT(barra, 0u);
    EXPECT_ERROR_INTERNO(pnpaleta_tamano(41), "id < PNPALETA_NUM_TAMANOS");
}

TEST_F(PnpaletaTest, FontMeasuresAreAtLeastOnePixel)
{
    // Factor times 7 or 16, truncated and then raised to at least 1: 2.5 x 7 = 17.5 gives 17, 0.1
    // x 16 = 1.6 gives 1, and 0.1 x 7 = 0.7 would give 0 but becomes 1. A factor of 0 is valid; a
    // negative one is not.
    struct Caso {
        double factor;
        ubulong ancho, alto;
    } casos[] = {{1.0, 7, 16}, {0.5, 3, 8}, {0.1, 1, 1}, {0.0, 1, 1}, {2.5, 17, 40}};
    for (const Caso &caso : casos) {
        EXPECT_EQ(pnpaleta_ancho_font_px(caso.factor), caso.ancho) << caso.factor;
        EXPECT_EQ(pnpaleta_alto_font_px(caso.factor), caso.alto) << caso.factor;
    }
    EXPECT_ERROR_INTERNO(pnpaleta_ancho_font_px(-1.0), "factor >= 0.");
}

TEST_F(PnpaletaTest, PreferredListHeight)
{
    // "Ag" + size 0 + (the larger of "Ag" + 2 and 19, plus size 32) per row.
    EXPECT_EQ(pnpaleta_alto_preferido_lista(0), 16u + 10u);
    // "Ag" + 2 is 18, so the minimum of 19 applies; with size 32, which is 3, each row takes 22
    // pixels, and five rows give 26 + 110 = 136.
    EXPECT_EQ(pnpaleta_alto_preferido_lista(5), 16u + 10u + (19u + 3u) * 5u);
}

TEST_F(PnpaletaTest, SizesFromTheWorkArea)
{
    // Half of the work area's 1040 pixels, not of the screen's 1080. Both ends of the range, 0 and
    // 1, are accepted.
    EXPECT_EQ(pnpaleta_alto_proporcional_a_dimensiones_pantalla(0.5), 520u);
    EXPECT_EQ(pnpaleta_alto_proporcional_a_dimensiones_pantalla(1.0), 1040u);
    EXPECT_EQ(pnpaleta_alto_proporcional_a_dimensiones_pantalla(0.0), 0u);
    EXPECT_ERROR_INTERNO(pnpaleta_alto_proporcional_a_dimensiones_pantalla(-0.1), "porcentaje_alto >= 0.");
    EXPECT_ERROR_INTERNO(pnpaleta_alto_proporcional_a_dimensiones_pantalla(1.5), "porcentaje_alto <= 1.");

    // The work area is wider than 4:3: the base is 1040 x 1.333.
    EXPECT_EQ(pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(1.0), 1386u);
    // 1040 x 1.333 is 1386.32, and half of it 693.16; both are truncated.
    EXPECT_EQ(pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(0.5), 693u);
    EXPECT_ERROR_INTERNO(pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(-0.1), "porcentaje_ancho >= 0.");
    EXPECT_ERROR_INTERNO(pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(1.01), "porcentaje_ancho <= 1.");

    ubulong ancho = 0, alto = 0;
    pnpaleta_dimensiones_dialogo_casi_maximizado(&ancho, &alto);
    // The dialog leaves 96 pixels of the width and 186 of the height free, which gives 1824 x 854
    // here.
    EXPECT_EQ(ancho, 1920u - 96u);
    EXPECT_EQ(alto, 1040u - 186u);
    EXPECT_ERROR_INTERNO(pnpaleta_dimensiones_dialogo_casi_maximizado(nullptr, &alto), "(ancho) != NULL");
    EXPECT_ERROR_INTERNO(pnpaleta_dimensiones_dialogo_casi_maximizado(&ancho, nullptr), "(alto) != NULL");

    // Cleared so that the values from the dialog call cannot pass for results of the next one.
    ancho = alto = 0;
    pnpaleta_tamano_escritorio(&ancho, &alto);
    EXPECT_EQ(ancho, 1920u);
    EXPECT_EQ(alto, 1040u);
    // Unlike the dialog's dimensions, both outputs may be null here; the call only has to return
    // without an internal error.
    pnpaleta_tamano_escritorio(nullptr, nullptr);
}

TEST_F(PnpaletaTest, ConversionFromA768PixelDesktopNeverGivesZeroForASize)
{
    // With par the result is even: 100 gives 135.4, truncated to 135 and lowered to 134. One pixel
    // gives 1.35, so 1, which is raised to 2 because lowering it would make the size vanish. Zero
    // stays zero.
    struct Caso {
        unsigned short pixels;
        UBBOOL par;
        unsigned short resultado;
    } casos[] = {
        // 1040 x pixels / 768, truncated.
        {0, FALSO, 0}, {0, CIERTO, 0}, {1, FALSO, 1}, {1, CIERTO, 2}, {3, FALSO, 4},
        {3, CIERTO, 4}, {100, FALSO, 135}, {100, CIERTO, 134}, {768, FALSO, 1040},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(pnpaleta_conversion_pixels_segun_tamano_1024x768(caso.pixels, caso.par), caso.resultado)
                << caso.pixels << " par " << caso.par;
}

// The font and screen measures behind the size table are asked of the native
// layer once per process; the work-area sizes ask at every call.
TEST_F(PnpaletaTest, SizeTableMeasuresOnceWorkAreaSizesAskEachTime)
{
    (void)pnpaleta_tamano(0);
    (void)pnpaleta_tamano(30);
    (void)pnpaleta_alto_font_px(1.0);
    // The calls above make the library take its measures first, so the counts below do not depend
    // on which tests ran earlier in the process.
    headless_diario_limpia();
    for (pnpaleta_tamano_t id = 0; id < PNPALETA_NUM_TAMANOS; id++)
        (void)pnpaleta_tamano(id);
    (void)pnpaleta_alto_preferido_lista(3);
    ubulong ancho = 0, alto = 0;
    // The desktop size belongs to the measures that are kept: it adds no query of the main
    // monitor, as the third count shows.
    pnpaleta_tamano_escritorio(&ancho, &alto);
    EXPECT_EQ(headless_diario_cuenta("getDimensionChar"), 0u);
    EXPECT_EQ(headless_diario_cuenta("getDimensionTexto"), 0u);
    EXPECT_EQ(headless_diario_cuenta("func_get_coordenadas_monitor_principal"), 0u);

    (void)pnpaleta_alto_proporcional_a_dimensiones_pantalla(0.5);
    (void)pnpaleta_conversion_pixels_segun_tamano_1024x768(10, FALSO);
    // One query for each of the two calls above; the count was still 0 before them.
    EXPECT_EQ(headless_diario_cuenta("func_get_coordenadas_monitor_principal"), 2u);
}

} // namespace
