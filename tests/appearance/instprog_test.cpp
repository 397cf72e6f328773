// Installation settings "instprog.cfg": what the reader makes of each kind of
// content (never changing the file), the dialog that changes the setting
// (written only when accepted, never over a file it could not read, a failed
// save told) and the ready-made menu option that opens it.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_dialogo.h>
#include <vestrol/arbmenu.h>
#include <vestrol/cfginstprog.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
// The tests compare whole files byte for byte, so the expected text needs the system's own line
// ending.
const std::string FIN = "\r\n";
#else
const std::string FIN = "\n";
#endif

// The file as this system writes it.
std::string fichero_de(bool actualizaciones)
{
    // fichero_de(false) is a "0 // version" line followed by a "0" line, each closed with FIN.
    return "0 // version" + FIN + (actualizaciones ? "1" : "0") + FIN;
}

using vsttest::busca;

// What the dialog showed, seen from inside its modal loop.
struct Visto {
    bool abierto = false;
    std::wstring titulo;
    std::wstring texto_check;
    // 7 marks a value not yet read from the dialog.
    UBBOOL marcado = 7;
    Dialogo_t *padre = nullptr;
};

// One run of the dialog: what the user does in it.
struct Guion {
    // Filled in by actua while the dialog is open; the other two members are its instructions, set
    // before the launch.
    Visto visto;
    // Without a value the mark stays as the dialog opened it.
    std::optional<UBBOOL> marcar; // the mark set before closing
    bool aceptar = true;
};

// Runs inside the modal loop, where the headless queue calls it with the Guion given when it was
// queued. It first records what the dialog shows, then sets the mark if asked, and last queues the
// press of accept or cancel that lets the dialog close.
void actua(Dialogo_t *dialogo, void *dato)
{
    Guion *guion = static_cast<Guion *>(dato);
    Componente_t *comp = dialogo_getComponente(dialogo);
    Componente_t *check = busca(comp, "actualizaciones_automaticas");
    guion->visto.abierto = true;
    // A std::wstring cannot be built from a null pointer, so a missing text is recorded as empty.
    guion->visto.titulo = comp_getTexto_u(comp) != nullptr ? comp_getTexto_u(comp) : L"";
    guion->visto.padre = dialogo_dameDialogoPadre(dialogo);
    ASSERT_NE(check, nullptr);
    guion->visto.texto_check = comp_getTexto_u(check) != nullptr ? comp_getTexto_u(check) : L"";
    // Read before the mark is changed below; afterwards it would show the test's own value instead
    // of the stored setting.
    guion->visto.marcado = comp_estaMarcado(check);
    if (guion->marcar)
        comp_setMarcado(check, *guion->marcar);
    headless_dialogo_encola_boton(busca(comp, guion->aceptar ? "okcan_ok" : "okcan_can"));
}

class InstprogTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Kept so that TearDown can put it back; the language set next gives the English texts the
        // tests expect.
        idioma_ = msidioma_idioma_actual();
        msidioma_establece_idioma(8);
        // Error boxes go to the notice log instead of being shown.
        env_establece("UBIXTEST", "1");
        env_establece("PARARTEST", nullptr);
        env_establece("SESIONES", nullptr);
    }

    void TearDown() override
    {
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    std::filesystem::path carpeta_config() const { return carpeta() / "config"; }
    std::filesystem::path ruta() const { return carpeta_config() / "instprog.cfg"; }

    // Replaces the file with exactly these bytes, making the folder first if needed. Binary mode
    // keeps line endings as given, which the cases with the other system's ending rely on.
    void escribe(const std::string &bytes)
    {
        std::filesystem::create_directories(carpeta_config());
        std::ofstream f(ruta(), std::ios::binary | std::ios::trunc);
        f << bytes;
    }

    // No file (nullopt) and an empty file ("") are different results; the tests that expect
    // nothing to be written depend on that.
    std::optional<std::string> lee() const
    {
        if (!std::filesystem::exists(ruta()))
            return std::nullopt;
        std::ifstream f(ruta(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Names left in the folder apart from lock files, so a leftover temporary file shows up as an
    // extra name. The folder has to exist: directory_iterator throws otherwise.
    std::vector<std::string> nombres_en_config() const
    {
        std::vector<std::string> nombres;
        for (const auto &entrada : std::filesystem::directory_iterator(carpeta_config()))
            if (entrada.path().extension() != ".lock")
                nombres.push_back(entrada.path().filename().string());
        return nombres;
    }

    // The notice log (error boxes not shown), whole.
    std::string avisos() const
    {
        // If there is no log the stream fails to open and the result is an empty string, which is
        // how a test sees that no notice was given.
        std::ifstream f(carpeta() / "temp" / "vestrol_avisos.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    static UBBOOL leido()
    {
        // Starts from 7, so a reader that leaves the output untouched is not taken for one that
        // answered.
        UBBOOL valor = 7;
        cfginstprog_lee_configuracion(&valor);
        return valor;
    }

    // Opens the dialog and plays the script in it. The action is queued before the launch because
    // the launch runs the modal loop itself; zero pending actions afterwards means that both actua
    // and the button press it queued were used up.
    void lanza(Guion &guion, Dialogo_t *ventana = nullptr)
    {
        headless_dialogo_encola_funcion(actua, &guion);
        cfginstprog_lanza_configuracion(ventana);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }

    ubulong idioma_ = 0;
};

TEST_F(InstprogTest, ReaderGivesTheStoredFlagOrOnAndNeverChangesTheFile)
{
    // fichero is both the content before the read and the content expected after it. Off needs
    // version 0 and a second line of 0; the other contents give on, even "1 // version" followed
    // by 0, since the flag of another version is not taken.
    struct Caso {
        const char *nombre;
        std::optional<std::string> fichero;
        UBBOOL esperado;
    } casos[] = {
        {"no file", std::nullopt, CIERTO},
        {"on", fichero_de(true), CIERTO},
        {"off", fichero_de(false), FALSO},
        {"off, other line ending", "0 // version\r\n0\r\n", FALSO},
        {"off, no comment, last line open", "0\n0", FALSO},
        {"off, lines after it", fichero_de(false) + "whatever\n", FALSO},
        {"version 1, off", "1 // version\n0\n", CIERTO},
        {"version 1, garbage after it", "1 // version\n\xff\xfe garbage", CIERTO},
        {"version 65535 alone", "65535", CIERTO},
        {"empty", "", CIERTO},
        {"version only", "0 // version\n", CIERTO},
        {"not a boolean", "0 // version\n2\n", CIERTO},
        {"words", "version 0\nCIERTO\n", CIERTO},
        {"number too large", "70000 // version\n0\n", CIERTO},
        {"binary", std::string("\0\1\2\3", 4), CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fichero)
            escribe(*caso.fichero);
        else
            std::filesystem::remove(ruta());
        EXPECT_EQ(leido(), caso.esperado);
        EXPECT_EQ(lee(), caso.fichero);
    }
}

TEST_F(InstprogTest, ReaderOfAFolderInPlaceOfTheFileGivesOn)
{
    // The path of the file itself is created as a folder, so it exists but cannot be read as a
    // file.
    std::filesystem::create_directories(ruta());
    EXPECT_EQ(leido(), CIERTO);
    EXPECT_TRUE(std::filesystem::is_directory(ruta()));
}

TEST_F(InstprogTest, DialogShowsTheSettingAndWritesItOnlyWhenAccepted)
{
    // Each row goes from the file before, through the mark seen and the user's action, to the file
    // and the reader's answer after. For version 1 with flag 0 the dialog opens marked; unmarking
    // and accepting then replaces the file with version 0 and flag 0.
    struct Caso {
        const char *nombre;
        std::optional<std::string> antes;
        UBBOOL marcado_visto;
        std::optional<UBBOOL> marcar;
        bool aceptar;
        std::optional<std::string> despues;
        UBBOOL leido_despues;
    } casos[] = {
        {"no file, accepted unchanged", std::nullopt, CIERTO, std::nullopt, true, fichero_de(true), CIERTO},
        {"no file, unmarked and accepted", std::nullopt, CIERTO, FALSO, true, fichero_de(false), FALSO},
        {"no file, unmarked and cancelled", std::nullopt, CIERTO, FALSO, false, std::nullopt, CIERTO},
        {"off, marked and accepted", fichero_de(false), FALSO, CIERTO, true, fichero_de(true), CIERTO},
        {"off, marked and cancelled", fichero_de(false), FALSO, CIERTO, false, fichero_de(false), FALSO},
        {"version 1 opens marked, accepted as version 0", std::string("1 // version\n0\n"), CIERTO, FALSO, true,
         fichero_de(false), FALSO},
        {"other line ending, cancelled: byte-identical", std::string("0 // version\r\n0\r\n"), FALSO, CIERTO, false,
         std::string("0 // version\r\n0\r\n"), FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Without a previous file the whole folder goes too, so accepting has to create both, and
        // cancelling must create no file.
        if (caso.antes)
            escribe(*caso.antes);
        else
            std::filesystem::remove_all(carpeta_config());
        Guion guion;
        guion.marcar = caso.marcar;
        guion.aceptar = caso.aceptar;
        lanza(guion);
        EXPECT_TRUE(guion.visto.abierto);
        EXPECT_EQ(guion.visto.titulo, L"Automatic updates");
        EXPECT_EQ(guion.visto.texto_check, L"Download program updates automatically");
        EXPECT_EQ(guion.visto.marcado, caso.marcado_visto);
        EXPECT_EQ(lee(), caso.despues);
        EXPECT_EQ(leido(), caso.leido_despues);
        // After a cancelled dialog there may be no folder to list.
        if (std::filesystem::exists(carpeta_config())) {
            EXPECT_EQ(nombres_en_config(), caso.despues ? std::vector<std::string>{"instprog.cfg"}
                                                        : std::vector<std::string>{});
        }
    }
    EXPECT_EQ(avisos(), "");
}

TEST_F(InstprogTest, AcceptedDialogNeverOverwritesAFileItCouldNotRead)
{
    // The contents have a missing or unusable flag, unlike version 1 above, which may be replaced.
    // The last one needs its length given, because a plain literal would end at its first zero
    // byte.
    const std::string danyados[] = {"", "0 // version\n", "0 // version\nmaybe\n", std::string("\0\0\0", 3)};
    for (const std::string &danyado : danyados) {
        SCOPED_TRACE(danyado);
        escribe(danyado);
        Guion guion;
        guion.marcar = FALSO;
        lanza(guion);
        // The unreadable setting is shown as on; the script then unmarks it and accepts, so an
        // overwrite would change the bytes compared next.
        EXPECT_EQ(guion.visto.marcado, CIERTO);
        EXPECT_EQ(lee(), danyado);
        EXPECT_EQ(nombres_en_config(), std::vector<std::string>{"instprog.cfg"});
    }
    std::string log = avisos();
    EXPECT_NE(log.find("instprog.cfg"), std::string::npos) << log;
    EXPECT_NE(log.find("was not saved"), std::string::npos) << log;
}

TEST_F(InstprogTest, FailedSaveIsToldAndLeavesNothingBehind)
{
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(ruta());
    Guion guion;
    guion.marcar = FALSO;
    lanza(guion);
    EXPECT_TRUE(std::filesystem::is_directory(ruta()));
    // The one name is the folder itself; a temporary file not removed after the failed rename
    // would be a second.
    EXPECT_EQ(nombres_en_config(), std::vector<std::string>{"instprog.cfg"});
    std::string log = avisos();
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << log;
    EXPECT_NE(log.find("instprog.cfg"), std::string::npos) << log;
}

TEST_F(InstprogTest, SaveMakesTheMissingConfigurationFolder)
{
    std::filesystem::remove_all(carpeta_config());
    Guion guion;
    guion.marcar = FALSO;
    lanza(guion);
    EXPECT_EQ(lee(), fichero_de(false));
}

TEST_F(InstprogTest, MenuOptionRunsTheDialogOverTheDialogHoldingIt)
{
    ArbolMenu_t *opcion = cfginstprog_boton_configuracion_actualizaciones_automaticas();
    EXPECT_STREQ(arbmenu_get_id(opcion), "cfginstprog_actualizaciones_automaticas");
    wchar_t *texto = arbmenu_texto(opcion);
    EXPECT_EQ(std::wstring(texto), L"Automatic updates");
    // The option's text is handed over to the caller, so it is copied into the comparison above
    // and then freed.
    widestr_destruye(&texto);
    ASSERT_NE(arbmenu_get_icono(opcion), nullptr);
    const char *nombre = nullptr;
    imagen_get_nombre_ubix_file(arbmenu_get_icono(opcion), nullptr, &nombre);
    EXPECT_STREQ(nombre, "proceso");
    EXPECT_EQ(arbmenu_get_tooltip(opcion), nullptr);
    EXPECT_EQ(arbmenu_es_boton_interruptor(opcion), FALSO);
    wchar_t *tecla = arbmenu_textoTeclaRapida(opcion);
    EXPECT_EQ(tecla, nullptr);
    // EXPECT_EQ does not stop the test, so a text returned against expectation is still freed.
    if (tecla != nullptr)
        widestr_destruye(&tecla);

    Dialogo_t *principal = dialogo_crea("principal", nullptr, "Principal");
    Guion guion;
    guion.marcar = FALSO;
    // Queued here instead of through lanza, because the menu option has to do the launching. The
    // component passed to arbmenu_procesa belongs to principal, which is how the dialog gets the
    // parent checked below.
    headless_dialogo_encola_funcion(actua, &guion);
    arbmenu_procesa(opcion, dialogo_getComponente(principal));
    EXPECT_TRUE(guion.visto.abierto);
    EXPECT_EQ(guion.visto.padre, principal);
    EXPECT_EQ(lee(), fichero_de(false));
    dialogo_destruye(&principal);
    arbmenu_destruye(&opcion);
}

} // namespace
