// Toolkit record: start-up with the panel font and dark mode, the cache of kind
// tables, the saved settings sets and shut-down.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The tests start the toolkit themselves, so that each one can put variables or settings files in
// place before start-up reads them.
class ToolkitTest : public VstTestBase {
protected:
    // Stops a toolkit that a test left running, either on purpose or because an ASSERT ended it
    // early. Dark mode is put back too, since it is not tied to one toolkit and would carry over
    // to the next test.
    void TearDown() override
    {
        // Asking for the toolkit when none is current raises an internal error, so this check has
        // to come first.
        if (toolkit_esta_inicializado() == CIERTO) {
            toolkit_t *tk = tk_dameToolkit();
            toolkit_finaliza(&tk);
        }
        headless_reinicia();
        pnpaleta_set_dark_mode(FALSO);
        VstTestBase::TearDown();
    }

    // The reset comes before the start: the font tests read the headless layer right after this
    // call, and a later reset would come between the two.
    toolkit_t *inicia()
    {
        headless_reinicia();
        return toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    }

    // Works on a local copy of the pointer and checks at every stop that toolkit_finaliza sets the
    // caller's pointer to null.
    void finaliza()
    {
        toolkit_t *tk = tk_dameToolkit();
        toolkit_finaliza(&tk);
        EXPECT_EQ(tk, nullptr);
    }
};

TEST_F(ToolkitTest, StartAndStopMakeTheToolkitCurrent)
{
    EXPECT_EQ(toolkit_esta_inicializado(), FALSO);
    EXPECT_ERROR_INTERNO(tk_dameToolkit(), "(s_toolkit) != NULL");
    toolkit_t *tk = inicia();
    EXPECT_EQ(toolkit_esta_inicializado(), CIERTO);
    EXPECT_EQ(tk_dameToolkit(), tk);
    finaliza();
    EXPECT_EQ(toolkit_esta_inicializado(), FALSO);
    // The toolkit is already stopped here, so the error concerns the null loader and not a second
    // start.
    EXPECT_ERROR_INTERNO(toolkit_inicia(nullptr, nullptr, nullptr), "(func_cargaToolkit) != NULL");
}

TEST_F(ToolkitTest, FinalizingARecordThatIsNotCurrentIsAnInternalError)
{
    inicia();
    // The fixture's address stands in for a toolkit that cannot be the current one. It is no
    // toolkit_t, so the check must fail on the address before anything is read through it.
    toolkit_t *otro = reinterpret_cast<toolkit_t *>(this);
    EXPECT_ERROR_INTERNO(toolkit_finaliza(&otro), "*toolkit == s_toolkit");
}

TEST_F(ToolkitTest, PanelFontFromTheEnvironmentIsClampedSegoeUi)
{
    // Points are held between 6 and 16. Text that is no number ends at the lower bound, but a
    // negative number at the upper one. The pixels equal points times 4/3, rounded: 11 gives
    // 14.67, so 15, and 16 gives 21.33, so 21.
    struct Caso {
        const char *valor;
        ubulong puntos;
        ubulong pixels;
    } casos[] = {
        {"4", 6, 8}, {"40", 16, 21}, {"abc", 6, 8}, {"-3", 16, 21}, {"11", 11, 15},
    };
    for (const Caso &caso : casos) {
        // Set before the start, which is when the size is picked up; stopping at the end of each
        // round lets the next value take effect.
        env_establece("UBIX_FONT_SIZE", caso.valor);
        inicia();
        EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), caso.puntos) << caso.valor;
        EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Segoe UI"));
        EXPECT_TRUE(widestr_iguales(headless_fuente_paneles_nombre(), L"Segoe UI"));
        EXPECT_EQ(headless_fuente_paneles_pixels(), caso.pixels) << caso.valor;
        finaliza();
    }
}

TEST_F(ToolkitTest, WithoutOwnSizeThePanelFontStaysAsTheNativeLayerGaveIt)
{
    inicia();
    EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Tahoma"));
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 8u);
    EXPECT_EQ(headless_diario_cuenta("establece_fuente_paneles"), 0u);
    EXPECT_EQ(pnpaleta_get_dark_mode(), FALSO);
}

TEST_F(ToolkitTest, DarkModeFromTheEnvironment)
{
    // Even the value 0 turns dark mode on: the presence of the variable decides, not its content.
    env_establece("UBIX_DARK_MODE", "0");
    inicia();
    EXPECT_EQ(pnpaleta_get_dark_mode(), CIERTO);
}

// The appearance settings file as its writer lays it out: version 1, dark mode,
// own size, points (one byte, one byte, one byte, four bytes little-endian).
void escribe_cfgprogfont(const std::filesystem::path &carpeta, std::string bytes)
{
    // An ofstream creates no folders. Without this the file would silently not be written and the
    // test would see the defaults.
    std::filesystem::create_directories(carpeta / "config");
    std::ofstream f(carpeta / "config" / "cfgprogfont.cfg", std::ios::binary);
    f << bytes;
}

TEST_F(ToolkitTest, AppearanceSettingsFileGivesOwnSizeAndDarkMode)
{
    // The length is given because the bytes contain zeros; built from the bare literal, the string
    // would end after the fourth byte.
    escribe_cfgprogfont(carpeta(), std::string("\x01\x01\x01\x0C\x00\x00\x00", 7));
    inicia();
    EXPECT_EQ(pnpaleta_get_dark_mode(), CIERTO);
    EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 12u);
    EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Segoe UI"));
}

TEST_F(ToolkitTest, DamagedOrNewerAppearanceSettingsGiveTheDefaults)
{
    // The absurd size reads as 4294967295 points. Unlike a large value in the environment, it is
    // not clamped to 16 but gives the default of Tahoma 8.
    const std::string casos[] = {
        std::string("\x02\x01\x01\x0C\x00\x00\x00", 7), // newer version
        std::string("\x01\x01", 2),                     // truncated
        std::string("\x01\x07\x01\x0C\x00\x00\x00", 7), // not a boolean
        std::string("\x01\x00\x01\xFF\xFF\xFF\xFF", 7), // absurd size
        std::string(),                                  // empty
    };
    for (const std::string &bytes : casos) {
        escribe_cfgprogfont(carpeta(), bytes);
        inicia();
        EXPECT_EQ(pnpaleta_get_dark_mode(), FALSO);
        EXPECT_EQ(toolkit_obtener_tamanyo_fuente_puntos(), 8u);
        EXPECT_TRUE(widestr_iguales(toolkit_obtener_tipo_letra(), L"Tahoma"));
        finaliza();
    }
}

TEST_F(ToolkitTest, KindTablesAreLoadedOncePerKindWithATable)
{
    inicia();
    tk_inicializa();
    // tk_inicializa loads the tables in advance; the same count further down shows that later
    // lookups, even those answering null, load nothing more.
    EXPECT_EQ(headless_diario_cuenta("tk_cargaToolkitComponente"), 33u);
    compimpl_t *boton = tk_dameImplComponente(IT_BOTON);
    EXPECT_NE(boton, nullptr);
    // The two group kinds are valid but have no table, so they answer null, while the kinds at the
    // end of the test raise an internal error.
    EXPECT_EQ(tk_dameImplComponente(IT_BOTONGRUPO), nullptr);
    EXPECT_EQ(tk_dameImplComponente(IT_RADIOGRUPO), nullptr);
    EXPECT_EQ(tk_dameImplComponente(IT_BOTON), boton);
    EXPECT_EQ(headless_diario_cuenta("tk_cargaToolkitComponente"), 33u);
    EXPECT_ERROR_INTERNO(tk_dameImplComponente(IT_PANELVENTANAS), "");
    EXPECT_ERROR_INTERNO(tk_dameImplComponente(36), "");
}

// Without tk_inicializa a table is loaded on demand, so one component means exactly one load.
TEST_F(ToolkitTest, KindTableIsLoadedWithTheFirstComponentOfItsKind)
{
    inicia();
    Componente_t *comp = vsttest::crea_componente(IT_LISTA, "l");
    EXPECT_EQ(headless_diario_cuenta("tk_cargaToolkitComponente"), 1u);
    EXPECT_STREQ(headless_diario_ultima("tk_cargaToolkitComponente"), "12");
    comp_destruye(&comp);
}

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails instead of stopping the test.
std::string lee_fichero(const std::filesystem::path &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_F(ToolkitTest, SettingsSetsPersistAcrossRuns)
{
    inicia();
    toolkit_cfgvent_guarda("dlg", 10, 20, CIERTO, 300, 200, FALSO, CIERTO);
    ArrDouble *fracciones = arr_CreaDouble(0);
    arr_AppendDouble(fracciones, 0.25);
    arr_AppendDouble(fracciones, 0.75);
    toolkit_cfgdispporc_guarda("split", fracciones);
    // The list is gone before the toolkit stops, so what is saved must not depend on the caller's
    // array.
    arr_DestruyeDouble(&fracciones);
    toolkit_anotaConfiguracionVisiblidadPanel("panel", FALSO);
    finaliza();

    inicia();
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    // Each flag starts with the opposite of the value expected, so an output left unwritten is
    // noticed.
    UBBOOL relativa = FALSO, maximizada = CIERTO, conMenu = FALSO;
    ASSERT_EQ(toolkit_cfgvent_lee("dlg", &x, &y, &relativa, &ancho, &alto, &maximizada, &conMenu), CIERTO);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(ancho, 300u);
    EXPECT_EQ(alto, 200u);
    EXPECT_EQ(relativa, CIERTO);
    EXPECT_EQ(maximizada, FALSO);
    EXPECT_EQ(conMenu, CIERTO);
    EXPECT_EQ(toolkit_cfgvent_lee("otro", &x, &y, &relativa, &ancho, &alto, &maximizada, &conMenu), FALSO);
    ArrDouble *leidas = nullptr;
    // An ASSERT, because after a failed read the list would still be null when its elements are
    // counted.
    ASSERT_EQ(toolkit_cfgdispporc_lee("split", &leidas), CIERTO);
    EXPECT_EQ(arr_NumElemsDouble(leidas), 2u);
    EXPECT_DOUBLE_EQ(arr_GetDouble(leidas, 1), 0.75);
    arr_DestruyeDouble(&leidas);
    UBBOOL visible = CIERTO;
    ASSERT_EQ(toolkit_dameConfiguracionVisiblidadPanel("panel", &visible), CIERTO);
    EXPECT_EQ(visible, FALSO);
}

TEST_F(ToolkitTest, ASetNeverAskedForIsNeverWritten)
{
    inicia();
    finaliza();
    EXPECT_FALSE(std::filesystem::exists(carpeta() / "temp" / "paneles3.cfg"));
}

TEST_F(ToolkitTest, DamagedPlacementsFileGivesAnEmptySetAndIsNotReplaced)
{
    std::filesystem::create_directories(carpeta() / "temp");
    const std::string basura("no es un fichero de paneles", 27);
    {
        // The inner block closes the stream, so the bytes are on disk before the toolkit starts.
        std::ofstream f(carpeta() / "temp" / "paneles3.cfg", std::ios::binary);
        f << basura;
    }
    inicia();
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    UBBOOL relativa, maximizada, conMenu;
    EXPECT_EQ(toolkit_cfgvent_lee("dlg", &x, &y, &relativa, &ancho, &alto, &maximizada, &conMenu), FALSO);
    // A placement stored during the run must not cause the unreadable file to be overwritten at
    // the stop.
    toolkit_cfgvent_guarda("dlg", 1, 2, FALSO, 3, 4, FALSO, FALSO);
    finaliza();
    EXPECT_EQ(lee_fichero(carpeta() / "temp" / "paneles3.cfg"), basura);
}

} // namespace
