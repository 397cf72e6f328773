// The start of a session: the "/demo" argument, the control file and the
// opening of the session file.
#include "sesiones_prueba.h"

#include <companions/progbasi.h>

#include <companions/ubenv.h>

#include <cstdlib>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using SesionesInicioTest = SesionesTest;

// Checks how a session starts, or is refused, from a "/demo" argument, from the control file
// SESION.TXT, or on opening the session file that the control file names. Tests prepare arguments
// or files, run the start, then look at the session state, the notice log and the files left on
// disk. The exit hook run by termina_proceso() completes a recording, so a test calls it before
// reading the recorded bytes and before a second start that needs a fresh session. Tables of cases
// cover the argument syntax, the control file's contents and the session header.
TEST_F(SesionesInicioTest, BeforeTheStartNoSessionRuns)
{
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(ses_sesionPaneles(), FALSO);
    // Recognisable values, so that a read with no session can be seen to leave the caller's
    // variables as they were.
    double x = 5, y = 6;
    signed char a = 'a', b = 'b';
    sesiones_LeeCursorSesion(&x, &y, &a, &b);
    sesiones_GrabaCursorSesion(1, 2, 'x');
    sesiones_SesionAceleraBucle(nullptr);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(a, 'a');
    EXPECT_EQ(b, 'b');
    EXPECT_EQ(sesiones_registra_ubixsave_bin(), nullptr);
}

TEST_F(SesionesInicioTest, WithoutArgumentOrControlFileNoSessionRunsAndNothingIsLogged)
{
    inicia({L"prog", L"-x"});
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    // With no session the panel answer depends on whether the start has run: false before it, as
    // in the test above, and true after it.
    EXPECT_EQ(ses_sesionPaneles(), CIERTO);
    // The log is compared as a whole. lee() gives an empty string for a file it cannot open, so a
    // log that was never created passes too.
    EXPECT_EQ(avisos(), "");
}

// One "/demo" argument and a fragment to look for in the log. A fragment may stop early, as "(mode
// g, server, port 3500" does, to leave the remaining values unchecked.
struct CasoDemo {
    const wchar_t *argumento;
    const char *aviso; // part of the notice logged
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter.
// The stream is narrow, so characters beyond ASCII come out as '?'.
void PrintTo(const CasoDemo &caso, std::ostream *os)
{
    for (const wchar_t *c = caso.argumento; *c != L'\0'; c++)
        *os << (*c < 128 ? (char)*c : '?');
}

// The user closes the set-up's progress window at its first question, so an
// accepted argument tries no connection that could wait.
class SesionesDemoCerradaTest : public SesionesTest {
protected:
    void SetUp() override
    {
        SesionesTest::SetUp();
        // Must be set before the start runs, since the set-up's window opens within it.
        progbasi_simula_cierre_usuario(1);
    }
    void TearDown() override
    {
        // Set back before the base TearDown, which runs the exit hooks, so neither they nor a
        // later test meet the simulated closing.
        progbasi_simula_cierre_usuario(0);
        SesionesTest::TearDown();
    }
};

class SesionesDemoTest : public SesionesDemoCerradaTest, public ::testing::WithParamInterface<CasoDemo> {};

// An accepted argument is logged with what it asked for and, its set-up
// closed by the user (or refused for want of a secret), starts no session; a
// malformed one is refused with the reason.
TEST_P(SesionesDemoTest, ArgumentIsParsedStrictlyAndNeverStartsASession)
{
    const CasoDemo &caso = GetParam();
    // The array is built here and not by inicia(), which destroys its own before a test could see
    // what the start took out of it.
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    arr_AppendCadenaU(arr, L"prog");
    arr_AppendCadenaU(arr, caso.argumento);
    // A second, well-formed "/demo" after the one under test. It must survive even when the first
    // is malformed, which shows that the start does not fall back on it.
    arr_AppendCadenaU(arr, L"/demo:modo=R");
    arr_AppendCadenaU(arr, L"last");
    sesiones_InicSesiones_u(arr, nullptr, nullptr, nullptr);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    // Only the first "/demo" argument is taken out.
    ASSERT_EQ(arr_NumElemsCadenaU(arr), 3u);
    // The remaining arguments keep their order: the second "/demo" moves from index 2 to 1 and
    // "last" from 3 to 2.
    EXPECT_STREQ(arr_GetCadenaU(arr, 0), L"prog");
    EXPECT_STREQ(arr_GetCadenaU(arr, 1), L"/demo:modo=R");
    EXPECT_STREQ(arr_GetCadenaU(arr, 2), L"last");
    arr_DestruyeCadenaU(&arr);
    EXPECT_NE(avisos().find(caso.aviso), std::string::npos) << avisos();
}

const char k_no_iniciada[] = "the remote demonstration was not started";

// The first eight rows are accepted, the others refused. Keys match in any case, while the mode
// letter is logged as typed. An "ip" makes the program a client, its absence a server. A timeout
// of 0 gives the default 1000. Limits are tried on both sides: port 65535 passes and 65536 fails,
// timeout 4294967295 passes and 4294967296 fails. "/demo:" fails because the colon promises an
// item and an empty one follows. Cases are named by row index, since test names cannot hold the
// arguments' punctuation; inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Demo, SesionesDemoTest,
    ::testing::Values(
        CasoDemo{L"/demo", "(mode G, server, port 3500, timeout 1000 ms, control port 0)"},
        CasoDemo{L"/DEMO", "(mode G, server, port 3500, timeout 1000 ms, control port 0)"},
        CasoDemo{L"/Demo:IP=10.0.0.2:Puerto=4000:TIMEOUT=250:modo=r:puerto_demo=4001",
                 "(mode r, client of 10.0.0.2, port 4000, timeout 250 ms, control port 4001)"},
        CasoDemo{L"/demo:modo=g", "(mode g, server, port 3500"},
        CasoDemo{L"/demo:modo=R:ip=host-1.example", "(mode R, client of host-1.example, port 3500"},
        CasoDemo{L"/demo:timeout=0", "timeout 1000 ms"},
        CasoDemo{L"/demo:puerto=65535:puerto_demo=1", "port 65535, timeout 1000 ms, control port 1)"},
        CasoDemo{L"/demo:timeout=4294967295", "timeout 4294967295 ms"},
        CasoDemo{L"/demo:", "the item \"\" is not key=value"},
        CasoDemo{L"/demo:ip=a::modo=G", "the item \"\" is not key=value"},
        CasoDemo{L"/demo:ip", "the item \"ip\" is not key=value"},
        CasoDemo{L"/demo:ip=a=b", "the item \"ip=a=b\" is not key=value"},
        CasoDemo{L"/demox", "must be followed by ':'"},
        CasoDemo{L"/demo:color=1", "the key \"color\" is unknown"},
        CasoDemo{L"/demo:ip=a:ip=b", "the key \"ip\" is given twice"},
        CasoDemo{L"/demo:puerto=1:PUERTO=2", "the key \"PUERTO\" is given twice"},
        CasoDemo{L"/demo:modo=G:modo=G", "the key \"modo\" is given twice"},
        CasoDemo{L"/demo:puerto=0", "the port \"0\" is not a number from 1 to 65535"},
        CasoDemo{L"/demo:puerto=65536", "the port \"65536\" is not a number"},
        CasoDemo{L"/demo:puerto=+80", "the port \"+80\" is not a number"},
        CasoDemo{L"/demo:puerto= 80", "the port \" 80\" is not a number"},
        CasoDemo{L"/demo:puerto=80x", "the port \"80x\" is not a number"},
        CasoDemo{L"/demo:puerto=", "the port \"\" is not a number"},
        CasoDemo{L"/demo:puerto_demo=99999999999", "the port \"99999999999\" is not a number"},
        CasoDemo{L"/demo:timeout=-1", "the timeout \"-1\" is not a number"},
        CasoDemo{L"/demo:timeout=4294967296", "the timeout \"4294967296\" is not a number"},
        CasoDemo{L"/demo:modo=X", "the mode \"X\" is neither G nor R"},
        CasoDemo{L"/demo:modo=GR", "the mode \"GR\" is not one letter"},
        CasoDemo{L"/demo:modo=", "the mode \"\" is not one letter"},
        CasoDemo{L"/demo:ip=", "the address \"\" is not a host name or address"},
        CasoDemo{L"/demo:ip=a b", "the address \"a b\" is not a host name or address"}),
    [](const auto &i) { return "c" + std::to_string(i.index); });

TEST_F(SesionesDemoCerradaTest, AcceptedDemoClosedByTheUserRunsWithoutASession)
{
    // The argument stands at index 0 here, with no program name before it, and is still
    // recognised.
    inicia({L"/demo"});
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(k_no_iniciada), std::string::npos) << avisos();
    EXPECT_NE(avisos().find("the user closed the progress window"), std::string::npos) << avisos();
}

TEST_F(SesionesInicioTest, EightBitFormLeavesTheCallersArrayAsItWas)
{
    ArrCadena *arr = arr_CreaCadena(0);
    arr_AppendCadena(arr, "prog");
    // Port 0 is refused during parsing, so no set-up window opens; this fixture does not simulate
    // the user closing one.
    arr_AppendCadena(arr, "/demo:puerto=0");
    sesiones_InicSesiones(arr, nullptr, nullptr, nullptr);
    ASSERT_EQ(arr_NumElemsCadena(arr), 2u);
    // The wide form removes the "/demo" argument from the array it is given; this form must not,
    // though the notice checked below proves that it read it.
    EXPECT_STREQ(arr_GetCadena(arr, 1), "/demo:puerto=0");
    arr_DestruyeCadena(&arr);
    EXPECT_NE(avisos().find("the port \"0\""), std::string::npos);
}

TEST_F(SesionesInicioTest, DemoArgumentWinsOverTheControlFile)
{
    control("GS");
    // Even a refused "/demo" keeps the start from turning to the control file, which is valid here
    // and would have begun a recording.
    inicia({L"/demo:modo=X"});
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    // A control file that is acted on gets moved to SESION.BAK, so its presence shows it was not
    // used.
    EXPECT_TRUE(std::filesystem::exists(temp() / "SESION.TXT"));
}

// ---- The control file ----

TEST_F(SesionesInicioTest, ControlFileDrivesExactlyOneRun)
{
    std::filesystem::path sesion = control("GS");
    // Read before the start, which moves the file away.
    std::string texto = lee(temp() / "SESION.TXT");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    EXPECT_FALSE(std::filesystem::exists(temp() / "SESION.TXT"));
    EXPECT_EQ(lee(temp() / "SESION.BAK"), texto);
    termina_proceso();
    // A recording without events is just the header and the end mark "F".
    EXPECT_EQ(lee(sesion), k_cabecera + "F\t");
    // The control file is now SESION.BAK, which a later start does not take up, so one file cannot
    // drive two runs.
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(avisos(), "");
}

TEST_F(SesionesInicioTest, OldSessionVariableGivesAVersionZeroHeader)
{
    // Has to be set before the start, where the header's version is chosen.
    env_establece("SESION_ANTIGUA", "1");
    std::filesystem::path sesion = control("gS");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    EXPECT_EQ(ses_sesionPaneles(), FALSO);
    termina_proceso();
    // Ten zeros replace the 2000000000 of k_cabecera; a version zero session also answers false
    // for panels.
    EXPECT_EQ(lee(sesion), "[0000000000]\tF\t");
}

struct CasoControl {
    std::string contenido;
    const char *aviso;
};

// Prints the size and at most 16 bytes, because the longest case holds 263.
void PrintTo(const CasoControl &caso, std::ostream *os)
{
    *os << caso.contenido.size() << " bytes: " << caso.contenido.substr(0, 16);
}

class SesionesControlTest : public SesionesTest, public ::testing::WithParamInterface<CasoControl> {};

// A malformed control file is logged, moved away like a good one, and no
// session runs.
TEST_P(SesionesControlTest, MalformedControlFileIsRefusedWithTheReason)
{
    escribe(temp() / "SESION.TXT", GetParam().contenido);
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(GetParam().aviso), std::string::npos) << avisos();
    EXPECT_FALSE(std::filesystem::exists(temp() / "SESION.TXT"));
    EXPECT_EQ(lee(temp() / "SESION.BAK"), GetParam().contenido);
}

// The pause letter must be a capital, so "Gcname" fails, although the mode letter may be small, as
// "gS" shows in an earlier test. A line end alone is no name, hence "GS\n" fails like "GS". The
// last row has 261 characters, one over the limit.
INSTANTIATE_TEST_SUITE_P(
    Control, SesionesControlTest,
    ::testing::Values(
        CasoControl{"", "holds no mode and pause letters"},
        CasoControl{"G", "holds no mode and pause letters"},
        CasoControl{"XSname", "is not the mode G or R"},
        CasoControl{"GXname", "neither C (pauses kept) nor S"},
        CasoControl{"Gcname", "neither C (pauses kept) nor S"},
        CasoControl{"GS", "names no session file"},
        CasoControl{"GS\n", "names no session file"},
        CasoControl{"GSname\nmore", "more than the mode, the pause letter and one file name"},
        CasoControl{"GS" + std::string(261, 'a'), "not a name of at most 260 characters"}),
    [](const auto &i) { return "c" + std::to_string(i.index); });

TEST_F(SesionesInicioTest, OverlongControlFileIsRefusedUnread)
{
    std::string contenido = "GS" + std::string(100000, 'a');
    escribe(temp() / "SESION.TXT", contenido);
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("\"SESION.TXT\" is refused: it is too long"), std::string::npos) << avisos();
    // Unlike a malformed file, which is moved to SESION.BAK, an overlong one stays in place with
    // its contents unchanged.
    EXPECT_EQ(lee(temp() / "SESION.TXT"), contenido);
}

TEST_F(SesionesInicioTest, NameOfAtMost260CharactersIsTaken)
{
    // Joining an empty name adds the trailing separator, so the file name can be appended as plain
    // text.
    std::string carpeta_texto = (carpeta() / "").string();
    // Keeps the unsigned subtraction below from wrapping round. A folder text of 40 characters,
    // for example, is filled up with 220 letters to reach 260.
    ASSERT_LT(carpeta_texto.size(), 100u);
    std::string nombre = carpeta_texto + std::string(260 - carpeta_texto.size(), 'n');
    ASSERT_EQ(nombre.size(), 260u);
    // Line ends after the letters and after the name are dropped and do not count towards the 260
    // characters.
    escribe(temp() / "SESION.TXT", "GS\r\n" + nombre + "\r\n");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    termina_proceso();
    EXPECT_EQ(lee(nombre), k_cabecera + "F\t");
}

#ifndef _WIN32
TEST_F(SesionesInicioTest, LinkedOrOpenControlFileIsRefusedAndLeftAlone)
{
    std::filesystem::path real = carpeta() / "real.txt";
    std::filesystem::path sesion = carpeta() / "sesion.ses";
    // The target's contents are valid, so only the link itself can cause the refusal.
    escribe(real, "GS" + sesion.string());
    std::filesystem::create_symlink(real, temp() / "SESION.TXT");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("\"SESION.TXT\" is refused: it is a link"), std::string::npos) << avisos();
    EXPECT_TRUE(std::filesystem::is_symlink(temp() / "SESION.TXT"));
    EXPECT_FALSE(std::filesystem::exists(sesion));
    termina_proceso();

    // Removes the link and not its target; otherwise the next write would go through it into
    // real.txt.
    std::filesystem::remove(temp() / "SESION.TXT");
    // The mode is set by chmod after the write because the process's umask could strip the write
    // bits from a newly created file.
    escribe(temp() / "SESION.TXT", "GS" + sesion.string());
    ::chmod((temp() / "SESION.TXT").c_str(), 0666);
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("other users may write it"), std::string::npos) << avisos();
    EXPECT_TRUE(std::filesystem::exists(temp() / "SESION.TXT"));
}

TEST_F(SesionesInicioTest, ControlFileOfAnotherUserIsRefused)
{
    // Giving a file away normally takes root, so the test is skipped for other users.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to give a file to another user";
    std::filesystem::path sesion = carpeta() / "sesion.ses";
    escribe(temp() / "SESION.TXT", "GS" + sesion.string());
    ASSERT_EQ(::chown((temp() / "SESION.TXT").c_str(), 4321, 4321), 0);
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("it belongs to another user"), std::string::npos) << avisos();
    // The contents were valid, so a session file here would mean that the refused control file had
    // been acted on.
    EXPECT_FALSE(std::filesystem::exists(sesion));
}
#endif

// ---- Opening the session file ----

TEST_F(SesionesInicioTest, RecordingNeverTruncatesAFileThatIsNotASession)
{
    std::filesystem::path sesion = control("GS");
    // control() only names the session file; its contents are put there before the start tries to
    // open it.
    escribe(sesion, "precious data");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(lee(sesion), "precious data");
    EXPECT_NE(avisos().find("is not a session recording"), std::string::npos) << avisos();
}

TEST_F(SesionesInicioTest, RecordingReplacesAnOlderRecording)
{
    std::filesystem::path sesion = control("GS");
    // Longer than the recording that replaces it, so any old bytes left behind would show in the
    // final comparison.
    escribe(sesion, k_cabecera + "R\t1\t2\t3\nF\t");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO) << avisos();
    termina_proceso();
    EXPECT_EQ(lee(sesion), k_cabecera + "F\t");
}

TEST_F(SesionesInicioTest, RecordingIntoAFolderOrAMissingFolderIsRefused)
{
    // Takes the very name control() writes into the control file, so the start finds a folder
    // where it wants a file.
    std::filesystem::create_directory(carpeta() / "sesion.ses");
    control("GS");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("is not a regular file"), std::string::npos) << avisos();
    termina_proceso();

    // The folder "no" does not exist, so the file cannot be created inside it.
    escribe(temp() / "SESION.TXT", "GS" + (carpeta() / "no" / "such.ses").string());
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("cannot be created"), std::string::npos) << avisos();
}

struct CasoCabecera {
    std::string bytes;
    bool valida;
    // Compared only when valida is true; refused rows carry a filler value.
    UBBOOL paneles;
};

// Shows the tab or line end that closes a header as '.', keeping the printed parameter on one
// line.
void PrintTo(const CasoCabecera &caso, std::ostream *os)
{
    for (char c : caso.bytes)
        *os << (c >= ' ' ? c : '.');
}

class SesionesCabeceraTest : public SesionesTest, public ::testing::WithParamInterface<CasoCabecera> {};

TEST_P(SesionesCabeceraTest, ReplayStartsOnlyOnAValidHeader)
{
    // The end mark follows the header under test, so a valid case is a complete, empty recording.
    reproduce(GetParam().bytes + "F\t");
    if (GetParam().valida) {
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
        EXPECT_EQ(ses_sesionPaneles(), GetParam().paneles);
    } else {
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
        EXPECT_NE(avisos().find("does not begin with a session header"), std::string::npos) << avisos();
    }
}

// A header is ten digits in square brackets, then a tab or a line end. The first digit may be 0, 1
// or 2 and the other nine must be zero, so 3000000000 and 2000000001 fail, as do nine or eleven
// digits. Only version 0 turns panels off.
INSTANTIATE_TEST_SUITE_P(
    Cabecera, SesionesCabeceraTest,
    ::testing::Values(
        CasoCabecera{"[2000000000]\t", true, CIERTO},
        CasoCabecera{"[1000000000]\t", true, CIERTO},
        CasoCabecera{"[0000000000]\t", true, FALSO},
        CasoCabecera{"[2000000000]\n", true, CIERTO},
        CasoCabecera{"[3000000000]\t", false, FALSO},
        CasoCabecera{"(2000000000]\t", false, FALSO},
        CasoCabecera{"[2000000001]\t", false, FALSO},
        CasoCabecera{"[200000000]\t", false, FALSO},
        CasoCabecera{"[20000000000]\t", false, FALSO},
        CasoCabecera{"[x000000000]\t", false, FALSO},
        CasoCabecera{"[20", false, FALSO},
        CasoCabecera{"", false, FALSO}),
    [](const auto &i) { return "c" + std::to_string(i.index); });

TEST_F(SesionesInicioTest, ReplayOfAMissingFileIsRefused)
{
    // Names sesion.ses but does not create it, which a recording would accept and a replay cannot.
    control("RS");
    inicia();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("cannot be opened for replay"), std::string::npos) << avisos();
}

// ---- Dialog count and host notification ----

std::string g_notificaciones;
// The hook is a plain function without a context argument, so the codes are gathered in a global
// string.
void i_notifica(int codigo)
{
    g_notificaciones += std::to_string(codigo);
}

TEST_F(SesionesInicioTest, ProgressWindowsCountOnlyWhileASessionRuns)
{
    // The string outlives a single run of the test, as when tests are repeated in one process.
    g_notificaciones.clear();
    inicia();
    sesiones_instalaFuncionNotificacionSesionDialogo(i_notifica);
    sesiones_notificaComienzoProgreso();
    sesiones_notificaFinProgreso();
    EXPECT_EQ(g_notificaciones, "");
    // Ends the first start's state so that the next one can take up the control file.
    termina_proceso();

    control("GS");
    inicia();
    sesiones_instalaFuncionNotificacionSesionDialogo(i_notifica);
    sesiones_notificaComienzoProgreso();
    sesiones_notificaComienzoProgreso();
    sesiones_notificaFinProgreso();
    // Two windows opened and one closed leave one open: only the first opening reported, with 0,
    // and the inner pair was silent.
    EXPECT_EQ(g_notificaciones, "0");
    sesiones_notificaFinProgreso();
    // Closing the last window brings the count back to zero and reports 1.
    EXPECT_EQ(g_notificaciones, "01");
    EXPECT_EQ(sesiones_marca_panel(), MARCA_PANEL);
}

} // namespace
