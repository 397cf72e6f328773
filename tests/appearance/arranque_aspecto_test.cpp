// The look a host gets at start: the appearance settings saved by an earlier
// run, overridden by UBIX_FONT_SIZE and UBIX_DARK_MODE, give the panel font
// and dark mode once the toolkit starts again and the palette type is set;
// the colours a user sees follow.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <vestrol/cfgprogfont.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>

#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Fixture for tests that take the toolkit through several starts in one process. The palette type,
// dark mode and both environment variables outlive a single toolkit, so they are set to known
// values before a test and the palette state is put back after it.
class ArranqueAspectoTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Both variables are overwritten here, so values in the environment of whoever runs the
        // tests do not decide the look.
        env_establece("UBIX_DARK_MODE", "");
        env_establece("UBIX_FONT_SIZE", "");
    }

    void TearDown() override
    {
        // The palette type and dark mode go back while the base fixture is still up; otherwise a
        // dark case would colour the test that runs next.
        pnpaleta_repon_tipo_paleta(0);
        pnpaleta_set_dark_mode(FALSO);
        VstTestToolkit::TearDown();
    }

    // Plays the next program start inside the same process: the running toolkit is ended first,
    // then the headless layer goes back to its initial state, then a new toolkit is started. The
    // new handle replaces the one in toolkit_, since the old one is no longer valid after the end
    // call.
    void reinicia()
    {
        finaliza_toolkit();
        headless_reinicia();
        toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        ASSERT_NE(toolkit_, nullptr);
    }

    std::filesystem::path ruta() const { return carpeta() / "config" / "cfgprogfont.cfg"; }
};

// Values for the settings writer, in the order of its arguments, so that Ajustes{FALSO, CIERTO,
// 12} reads as light, own size, 12 points.
struct Ajustes {
    UBBOOL dark_mode, tamanyo_propio;
    ubulong puntos;
};

// A font as the toolkit reports it and as the headless layer received it. The expected pixels are
// points times 4/3, rounded to the nearest: 9 gives 12, 11 gives 15 (14.67) and 16 gives 21
// (21.33).
struct Fuente {
    const wchar_t *cara;
    ubulong puntos, pixels;
};

// As the headless layer starts; nothing is handed to it (0 pixels).
const Fuente NATIVA = {L"Tahoma", 8, 0};
// What palette type 3 turns the native font into when neither an own size nor the variable has
// chosen one.
const Fuente SEGOE_9 = {L"Segoe UI", 9, 12};

TEST_F(ArranqueAspectoTest, SavedSettingsAndTheEnvironmentGiveTheLookOfTheNextStart)
{
    // One start of the program. If guardados has a value, bytes is ignored; if both are empty the
    // start finds no settings file. The same dark value is expected before and after the palette
    // type is set.
    struct Caso {
        const char *nombre;
        std::optional<Ajustes> guardados; // written by the appearance settings' writer
        // The literals in the table pass their length because they hold zero bytes: without the 7,
        // the damaged file would end after its first four bytes.
        std::optional<std::string> bytes; // else a file of these bytes
        const char *tamanyo_entorno;      // UBIX_FONT_SIZE; NULL: not set
        bool dark_entorno;                // UBIX_DARK_MODE set (to "0")
        Fuente al_iniciar;
        bool dark;
        Fuente con_tipo_paleta; // after pnpaleta_set_tipo_paleta_inicial(3)
    } casos[] = {
            {"nothing saved", std::nullopt, std::nullopt, nullptr, false, NATIVA, false, SEGOE_9},
            {"own size 12", Ajustes{FALSO, CIERTO, 12}, std::nullopt, nullptr, false, {L"Segoe UI", 12, 16}, false,
             {L"Segoe UI", 12, 16}},
            {"dark, size not own", Ajustes{CIERTO, FALSO, 14}, std::nullopt, nullptr, false, NATIVA, true, SEGOE_9},
            {"dark, own size 16", Ajustes{CIERTO, CIERTO, 16}, std::nullopt, nullptr, false, {L"Segoe UI", 16, 21},
             true, {L"Segoe UI", 16, 21}},
            {"the variable over the own size", Ajustes{FALSO, CIERTO, 16}, std::nullopt, "11", false,
             {L"Segoe UI", 11, 15}, false, {L"Segoe UI", 11, 15}},
            {"the variable without a file", std::nullopt, std::nullopt, "14", false, {L"Segoe UI", 14, 19}, false,
             {L"Segoe UI", 14, 19}},
            {"the variable below 6", std::nullopt, std::nullopt, "5", false, {L"Segoe UI", 6, 8}, false,
             {L"Segoe UI", 6, 8}},
            {"the variable at 6", std::nullopt, std::nullopt, "6", false, {L"Segoe UI", 6, 8}, false,
             {L"Segoe UI", 6, 8}},
            {"the variable at 16", std::nullopt, std::nullopt, "16", false, {L"Segoe UI", 16, 21}, false,
             {L"Segoe UI", 16, 21}},
            {"the variable above 16", Ajustes{FALSO, CIERTO, 12}, std::nullopt, "17", false, {L"Segoe UI", 16, 21},
             false, {L"Segoe UI", 16, 21}},
            {"the variable no number", std::nullopt, std::nullopt, "grande", false, {L"Segoe UI", 6, 8}, false,
             {L"Segoe UI", 6, 8}},
            {"UBIX_DARK_MODE over a light file", Ajustes{FALSO, FALSO, 9}, std::nullopt, nullptr, true, NATIVA, true,
             SEGOE_9},
            {"UBIX_DARK_MODE without a file", std::nullopt, std::nullopt, nullptr, true, NATIVA, true, SEGOE_9},
            {"damaged file: the defaults", std::nullopt, std::string("\x01\x07\x01\x0C\x00\x00\x00", 7), nullptr,
             false, NATIVA, false, SEGOE_9},
            {"truncated file: the defaults", std::nullopt, std::string("\x01\x01\x01\x0C", 4), nullptr, false, NATIVA,
             false, SEGOE_9},
            {"newer file: the defaults", std::nullopt, std::string("\x02\x01\x01\x0C\x00\x00\x00", 7), nullptr, false,
             NATIVA, false, SEGOE_9},
            {"damaged file, the variables", std::nullopt, std::string("\x01\x01", 2), "12", true,
             {L"Segoe UI", 12, 16}, true, {L"Segoe UI", 12, 16}},
    };
    // The cases share one process and one folder, so each sets the file, both variables and the
    // palette state afresh and depends on nothing from the case before.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Removing a path that does not exist is no error, so this also serves the first case.
        std::filesystem::remove(ruta());
        if (caso.guardados) {
            ASSERT_EQ(cfgprogfont_nousar_graba_configuracion(caso.guardados->dark_mode, caso.guardados->tamanyo_propio,
                                                             caso.guardados->puntos),
                      CIERTO);
        } else if (caso.bytes) {
            // An output stream creates no folders: the configuration folder must exist by now. The
            // settings writer makes it when it saves.
            std::ofstream f(ruta(), std::ios::binary | std::ios::trunc);
            f << *caso.bytes;
        }
        env_establece("UBIX_FONT_SIZE", caso.tamanyo_entorno);
        // Being set is what counts, not the value: "0" must still turn dark mode on.
        env_establece("UBIX_DARK_MODE", caso.dark_entorno ? "0" : "");
        pnpaleta_repon_tipo_paleta(0);
        // Dark mode is set to the opposite of what is expected, so a start that leaves it alone
        // fails the check instead of passing by chance.
        pnpaleta_set_dark_mode(caso.dark ? FALSO : CIERTO);
        reinicia();

        EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), caso.al_iniciar.cara));
        // 0 pixels means no panel font has been handed to the headless layer, so there is no name
        // to compare.
        if (caso.al_iniciar.pixels != 0) {
            EXPECT_TRUE(widestr_iguales(headless_fuente_paneles_nombre(), caso.al_iniciar.cara));
        }
        EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), caso.al_iniciar.puntos);
        EXPECT_EQ(headless_fuente_paneles_pixels(), caso.al_iniciar.pixels);
        EXPECT_EQ(pnpaleta_get_dark_mode(), caso.dark ? CIERTO : FALSO) << "at start";

        // Type 3 brings in Segoe UI at 9 points where the start kept the native font. A size
        // already chosen by the file or the variable, and dark mode, must come through unchanged.
        pnpaleta_set_tipo_paleta_inicial(3);
        EXPECT_EQ(pnpaleta_get_dark_mode(), caso.dark ? CIERTO : FALSO) << "with the palette type";
        EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), caso.con_tipo_paleta.cara));
        EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), caso.con_tipo_paleta.puntos);
        EXPECT_EQ(headless_fuente_paneles_pixels(), caso.con_tipo_paleta.pixels);

        // What the user sees: the panel background, a text and the title bar.
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(2), caso.dark ? 0x2E2C2Cu : 0xF0F0F0u);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_texto(7), caso.dark ? 0xCCCCCCu : 0x000000u);
        EXPECT_EQ(pnpaleta_color_rgbe_tema_fondo(104), caso.dark ? 0x4D4848u : 0xA85F17u);
        // Full owner drawing goes with dark mode; the light look leaves it off.
        EXPECT_EQ(pnpaleta_con_full_ownerdraw(), caso.dark ? CIERTO : FALSO);
    }
}

// A saved change reaches the look only at the next start; a palette type
// that does not read the settings keeps the look of the start.
TEST_F(ArranqueAspectoTest, ASavedChangeShowsAtTheNextStartOnly)
{
    // Nothing is saved yet, so the look here is light at 9 points, which the checks after the save
    // expect to find again.
    pnpaleta_set_tipo_paleta_inicial(3);
    ASSERT_EQ(pnpaleta_get_dark_mode(), FALSO);
    ASSERT_EQ(cfgprogfont_nousar_graba_configuracion(CIERTO, CIERTO, 13), CIERTO);
    EXPECT_EQ(pnpaleta_get_dark_mode(), FALSO);
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 9u);

    reinicia();
    EXPECT_EQ(pnpaleta_get_dark_mode(), CIERTO);
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 13u);
    // 13 points are 17.33 pixels, rounded to 17.
    EXPECT_EQ(headless_fuente_paneles_pixels(), 17u);

    // Types 0, 1, 7 and 8 leave dark mode as the start set it, whatever the file says.
    ASSERT_EQ(cfgprogfont_nousar_graba_configuracion(FALSO, CIERTO, 13), CIERTO);
    // The file now says light while the running look is dark, so a type that read the settings
    // would show up as a change to light.
    for (ubulong tipo : {0u, 1u, 7u, 8u}) {
        SCOPED_TRACE(tipo);
        pnpaleta_set_tipo_paleta_inicial(tipo);
        EXPECT_EQ(pnpaleta_get_dark_mode(), CIERTO);
    }
    // Type 9 does take dark mode from the file, so the light value saved above shows without a
    // restart. The points are 13 in both saves.
    pnpaleta_set_tipo_paleta_inicial(9);
    EXPECT_EQ(pnpaleta_get_dark_mode(), FALSO);
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 13u) << "an own size is the start's business";
}

} // namespace
