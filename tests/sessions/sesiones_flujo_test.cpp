// The session stream: records written and read back, the code reader with
// push-back, pauses, and damaged streams ending the session.
#include "sesiones_prueba.h"

#include <companions/escal.h>
#include <companions/ubixsave.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace {

using SesionesFlujoTest = SesionesTest;

// The starting values act as markers. No record in these tests has an x of 11, so finding 11 after
// a call shows that the reader left that output alone.
struct Cursor {
    double x = 11, y = 12;
    signed char lastT = 'a', antgT = 'b';
};

// Each call starts from fresh markers, so nothing read by an earlier call can pass for a result of
// this one.
Cursor lee_cursor()
{
    Cursor c;
    sesiones_LeeCursorSesion(&c.x, &c.y, &c.lastT, &c.antgT);
    return c;
}

// Takes the message out of the queue when it finds one, so a second call answers for a newer
// message. The same value as lower and upper limit leaves other messages where they are.
bool hay_mensaje(UINT mensaje)
{
    MSG msg;
    return PeekMessageA(&msg, NULL, mensaje, mensaje, PM_REMOVE) != FALSE;
}

TEST_F(SesionesFlujoTest, RecordingWritesTheRecordsAndEndsWithF)
{
    std::filesystem::path sesion = control("GS");
    inicia();
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_GRABANDO);
    // Positions lose their fraction towards zero, -1.7 to -1 and 2.9 to 2, and the character is
    // stored as its number, 65 for 'A'.
    sesiones_GrabaCursorSesion(-1.7, 2.9, 'A');
    sesiones_SesionCierraMain(nullptr, CIERTO, FALSO); // not asked to record
    sesiones_SesionCierraMain(nullptr, FALSO, CIERTO);
    // Values beyond the range of an int are held at its ends, giving 2147483647 and -2147483648 in
    // the file instead of an undefined conversion.
    sesiones_GrabaCursorSesion(1e300, -1e300, -1);
    termina_proceso();
    // The end record "F" is part of the expected text, so the file has to be read after
    // termina_proceso and not before.
    EXPECT_EQ(lee(sesion), k_cabecera + "R\t-1\t2\t65\nC\tC\nR\t2147483647\t-2147483648\t-1\nF\t");
}

TEST_F(SesionesFlujoTest, RecordingWithPausesPrecedesEachTextRecordWithOne)
{
    std::filesystem::path sesion = control("GC");
    inicia();
    sesiones_GrabaCursorSesion(3, 4, '1');
    sesiones_SesionCierraMain(nullptr, FALSO, CIERTO);
    termina_proceso();
    std::string texto = lee(sesion);
    // The length of a pause depends on the run, so the text is compared in pieces around the
    // digits. rfind with position 0 asks whether the text starts with the header and a pause.
    ASSERT_EQ(texto.rfind(k_cabecera + "D,", 0), 0u) << texto;
    size_t r = texto.find("\tR\t3\t4\t49\nD,");
    ASSERT_NE(r, std::string::npos) << texto;
    // Searching from r on makes sure that the closing follows the cursor record. The end record
    // comes straight after it, with no pause of its own.
    EXPECT_NE(texto.find("\tC\tC\nF\t", r), std::string::npos) << texto;
}

TEST_F(SesionesFlujoTest, RecordThenReplayGivesTheRecordsBack)
{
    std::filesystem::path sesion = control("GC");
    inicia();
    sesiones_GrabaCursorSesion(-1.7, 2.9, 'A');
    sesiones_SesionCierraMain(nullptr, FALSO, CIERTO);
    termina_proceso();

    control("RC");
    inicia();
    ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    Cursor c = lee_cursor();
    EXPECT_EQ(c.x, -1);
    EXPECT_EQ(c.y, 2);
    EXPECT_EQ(c.lastT, 'A');
    // One stored character fills both outputs.
    EXPECT_EQ(c.antgT, 'A');
    // The closing waits for its own reader; the cursor reader leaves it.
    c = lee_cursor();
    // The reader met a record of another kind: the position keeps its markers, but both characters
    // are set to '0'. In the wrong mode they would have stayed 'a' and 'b'.
    EXPECT_EQ(c.x, 11);
    EXPECT_EQ(c.lastT, '0');
    EXPECT_EQ(c.antgT, '0');
    EXPECT_FALSE(hay_mensaje(SESIONES_MSG_CIERRA_MAIN));
    // This reader consumes the closing and posts the message; the check before it shows that the
    // cursor reader did not post it early.
    sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
    EXPECT_TRUE(hay_mensaje(SESIONES_MSG_CIERRA_MAIN));
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    lee_cursor(); // 'F'
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(avisos(), "");
}

TEST_F(SesionesFlujoTest, OutsideItsModeAReaderOrWriterDoesNothing)
{
    std::filesystem::path sesion = control("GS");
    inicia();
    Cursor c = lee_cursor();
    EXPECT_EQ(c.x, 11);
    EXPECT_EQ(c.lastT, 'a');
    EXPECT_EQ(c.antgT, 'b');
    sesiones_LeeSesionEscalas();
    termina_proceso();
    EXPECT_EQ(lee(sesion), k_cabecera + "F\t");

    reproduce(k_cabecera + "R\t1\t2\t3\nF\t");
    sesiones_GrabaCursorSesion(5, 6, '7');
    sesiones_SesionCierraMain(nullptr, FALSO, CIERTO);
    // The two writers called during the replay must not move the read position either, so the
    // first record still comes next.
    EXPECT_EQ(lee_cursor().x, 1);
    EXPECT_EQ(lee(carpeta() / "sesion.ses"), k_cabecera + "R\t1\t2\t3\nF\t");
}

TEST_F(SesionesFlujoTest, PanelMarkMetByATextReaderIsPushedBackToTheNextCode)
{
    // Text records and binary marks written on the same file.
    std::filesystem::path sesion = control("GS");
    inicia();
    sesiones_GrabaCursorSesion(1, 2, '3');
    // The binary handle works on the session's own stream, so its bytes must land between the two
    // text records, in the order of the calls.
    ubixsave_t *bin = sesiones_registra_ubixsave_bin();
    ASSERT_NE(bin, nullptr);
    ubixsave_graba_uchar(MARCA_PANEL, bin);
    ubixsave_graba_uchar('9', bin);
    ubixsave_graba_uchar(0xAF, bin);
    sesiones_libera_ubixsave(&bin);
    EXPECT_EQ(bin, nullptr);
    sesiones_GrabaCursorSesion(4, 5, '6');
    termina_proceso();
    // The literal is split after \x01 because a hexadecimal escape takes in all the digits that
    // follow, and the 9 would become part of it.
    EXPECT_EQ(lee(sesion), k_cabecera + "R\t1\t2\t51\n\x01" "9\xAFR\t4\t5\t54\nF\t");

    control("RS");
    inicia();
    EXPECT_EQ(lee_cursor().x, 1);
    Cursor c = lee_cursor();
    EXPECT_EQ(c.x, 11);
    EXPECT_EQ(c.antgT, '0');
    c = lee_cursor(); // still pushed back
    EXPECT_EQ(c.x, 11);
    // The text reader had already taken the mark from the stream to look at it. It has to come
    // back as the first byte here, or the panel's reader would start one byte late.
    bin = sesiones_registra_ubixsave_bin();
    EXPECT_EQ(sesiones_lee_uchar(bin), MARCA_PANEL);
    EXPECT_EQ(sesiones_lee_uchar(bin), '9');
    EXPECT_EQ(sesiones_lee_uchar(bin), 0xAF);
    sesiones_libera_ubixsave(&bin);
    c = lee_cursor();
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(c.lastT, '6');
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    lee_cursor();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_EQ(avisos(), "");
}

TEST_F(SesionesFlujoTest, EndRecordEndsTheSessionInEveryReader)
{
    // Reader 0 is the cursor's, 1 the scales' and 2 the main window's. Each gets a new session,
    // since the first to meet 'F' ends it.
    for (int lector = 0; lector < 3; lector++) {
        reproduce(k_cabecera + "F\t");
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
        if (lector == 0)
            lee_cursor();
        else if (lector == 1)
            sesiones_LeeSesionEscalas();
        else
            sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION) << lector;
        termina_proceso();
    }
    EXPECT_EQ(avisos(), "");
}

TEST_F(SesionesFlujoTest, ScaleRecordsWithoutAScaleAreSkipped)
{
    // With no scale alive a record is consumed without effect, even the second, whose last value 0
    // would end the session if there were a scale to change. The three calls take one record each
    // and leave the cursor record next.
    reproduce(k_cabecera + "E\t1\t2\t3\t4\nS\t1\t2\t3\t4\t0\nS\t1\t2\t3\t4\t5\nR\t7\t8\t9\nF\t");
    sesiones_LeeSesionEscalas();
    sesiones_LeeSesionEscalas();
    sesiones_LeeSesionEscalas();
    Cursor c = lee_cursor();
    EXPECT_EQ(c.x, 7);
    // The number 9 as stored, not the character '9'.
    EXPECT_EQ(c.lastT, 9);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
}

struct CasoEscala {
    const char *nombre;
    std::string registro;
    // Two opposite corners, x and y of the first and then of the second, not a corner and a size.
    double ventana[4]; // the top scale's window afterwards
};

// A scale record changes the window of the scale made last (the top of the
// session's stack) on its rectangle; the scale made before keeps its own.
TEST_F(SesionesFlujoTest, ScaleRecordsChangeTheWindowOfTheLastScaleMade)
{
    // Both scales start with a window 3 wide and 4 high on a rectangle of 30 by 40. The first S
    // divides the live width by 2, so x runs from 1 to 2.5, and the 99 is not used. The second
    // gives 3 / 0.5 = 6 for the width, and the rectangle's shape then asks for a height of 8
    // instead of 4; the extra 4 is split evenly, so y runs from -2 to 6.
    const CasoEscala casos[] = {
        {"E gives the window's corner, width and height", "E\t1\t2\t3\t4\n", {1, 2, 4, 6}},
        {"S takes the width from the live window divided by e", "S\t1\t2\t99\t2\t2\n", {1, 2, 2.5, 4}},
        {"S with e below 1 widens the window, grown to the rectangle", "S\t0\t0\t1\t4\t0.5\n", {0, -2, 6, 6}},
    };
    for (const CasoEscala &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reproduce(k_cabecera + caso.registro + "F\t");
        // Made first and with the same window, so a change applied to the wrong scale shows in the
        // check of its width below.
        escal_t *otra = escal_crea(0, 0, 3, 4, 0, 0, 30, 40);
        escal_t *cima = escal_crea(0, 0, 3, 4, 0, 0, 30, 40);
        sesiones_LeeSesionEscalas();
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << avisos();
        double v[4];
        escal_getRectVentana(cima, &v[0], &v[1], &v[2], &v[3]);
        for (int i = 0; i < 4; i++)
            EXPECT_DOUBLE_EQ(v[i], caso.ventana[i]) << i;
        escal_getRectVentana(otra, &v[0], &v[1], &v[2], &v[3]);
        EXPECT_DOUBLE_EQ(v[2], 3);
        escal_destruye(&cima);
        escal_destruye(&otra);
        termina_proceso();
    }
}

// A scale made while a session runs may outlive it.
TEST_F(SesionesFlujoTest, AScaleOutlivingTheSessionIsDestroyedQuietly)
{
    reproduce(k_cabecera + "F\t");
    escal_t *escala = escal_crea(0, 0, 3, 4, 0, 0, 30, 40);
    // The session ends while the scale is still alive, so destroying it afterwards must work
    // without a session.
    termina_proceso();
    escal_destruye(&escala);
    // The second session sends a scale record when no scale exists. If the destroyed one were
    // still on the stack, this record would be applied to it.
    reproduce(k_cabecera + "E\t1\t1\t1\t1\nF\t");
    sesiones_LeeSesionEscalas();
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO) << "no scale left to change";
}

struct CasoDanado {
    const char *nombre;
    std::string cuerpo; // after the header
    const char *aviso;
};

// GoogleTest finds this function by the type of its argument and prints the name; without it a
// failing case would be shown as a dump of raw bytes.
void PrintTo(const CasoDanado &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesionesDanadoTest : public SesionesTest, public ::testing::WithParamInterface<CasoDanado> {};

// Every reader meets the fault; the session ends with the message, the
// application goes on, and the reader's outputs keep what they held.
TEST_P(SesionesDanadoTest, DamagedStreamEndsTheSessionWithTheMessage)
{
    for (int lector = 0; lector < 3; lector++) {
        reproduce(k_cabecera + GetParam().cuerpo);
        // A sound header is enough to start the replay, even with nothing after it; the fault
        // shows at the first read.
        ASSERT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
        Cursor c;
        // The limit of four calls lets a session that fails to end show up as a failed check and
        // not as an endless loop.
        for (int i = 0; i < 4 && sesiones_EstadoSesion() != SIN_SESION; i++) {
            if (lector == 0)
                c = lee_cursor();
            else if (lector == 1)
                sesiones_LeeSesionEscalas();
            else
                sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
        }
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION) << lector;
        EXPECT_NE(avisos().find(GetParam().aviso), std::string::npos) << lector << ": " << avisos();
        EXPECT_NE(avisos().find("the application goes on without a session"), std::string::npos);
        if (lector == 0) {
            EXPECT_EQ(c.x, 11);
        }
        termina_proceso();
        // The notices are cleared so that the next reader is judged by its own message and not by
        // that of the one before.
        std::filesystem::remove(temp() / "vestrol_avisos.log");
    }
}

// A damaged scale record ends the replay with its message, whether a scale
// is there to change or not; the scale keeps its window.
TEST_F(SesionesFlujoTest, DamagedScaleRecordEndsTheSessionWithItsMessage)
{
    // The first case has no scale and is still refused, as the values must be finite in any case,
    // while the shape of the window matters when there is a scale to change. For 1e300 the width 3
    // is lost in rounding, so both edges fall on the same number and the window is empty.
    const struct {
        const char *registro;
        bool conEscala;
        const char *aviso;
    } casos[] = {
        {"E\tnan\t2\t3\t4\n", false, "a scale record holds a value that is not a finite number"},
        {"S\t1\t2\t3\t4\tinf\n", true, "a scale record holds a value that is not a finite number"},
        {"E\t1\t2\t-3\t4\n", true, "a scale record gives an empty or unbounded window"},
        {"E\t1\t2\t3\t0\n", true, "a scale record gives an empty or unbounded window"},
        {"E\t1e300\t2\t3\t4\n", true, "a scale record gives an empty or unbounded window"},
        {"S\t1\t2\t3\t4\t0\n", true, "a scale record gives an empty or unbounded window"},
        {"E\t1\t2\t3\n", true, "a damaged or truncated scale record"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.registro);
        // The notices add up over the cases, and several cases expect the same text, so just the
        // part added since this point is searched.
        std::string antes = avisos();
        reproduce(k_cabecera + caso.registro + "F\t");
        escal_t *escala = caso.conEscala ? escal_crea(0, 0, 3, 4, 0, 0, 30, 40) : nullptr;
        sesiones_LeeSesionEscalas();
        EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
        EXPECT_NE(avisos().substr(antes.size()).find(caso.aviso), std::string::npos) << avisos();
        if (escala != nullptr) {
            double v[4];
            escal_getRectVentana(escala, &v[0], &v[1], &v[2], &v[3]);
            EXPECT_DOUBLE_EQ(v[2], 3);
            escal_destruye(&escala);
        }
        termina_proceso();
    }
}

// Each body breaks one rule of the code reader: a code needs a tab or comma after it, must be
// known, and may have one pause before it. The zero byte is built with std::string(1, '\0')
// because the literal "\0" would convert to an empty string. 99999999999 does not fit in 32 bits
// and is damage, whereas 2147483647 is a valid pause.
INSTANTIATE_TEST_SUITE_P(
    Danado, SesionesDanadoTest,
    ::testing::Values(
        CasoDanado{"Empty", "", "the stream ends before its end record 'F'"},
        CasoDanado{"CodeWithoutFieldEnd", "Rx", "is not followed by the end of its field"},
        CasoDanado{"CodeAtTheEnd", "R", "is not followed by the end of its field"},
        CasoDanado{"DialogEndMark", "\xAF", "unexpected record code 0xAF"},
        CasoDanado{"NoCodeByte", "\xFF", "unexpected record code 0xFF"},
        CasoDanado{"UnknownCode", "Z\t", "unexpected record code 'Z' (0x5A)"},
        CasoDanado{"ControlByte", std::string(1, '\0'), "unexpected record code 0x00"},
        CasoDanado{"TwoPauses", "D,5\tD,5\tR\t1\t2\t3\n", "unexpected record code 'D'"},
        CasoDanado{"PauseNotANumber", "D,abc\t", "a damaged or truncated pause record"},
        CasoDanado{"PauseTooLarge", "D,99999999999\t", "a damaged or truncated pause record"},
        CasoDanado{"PauseTruncated", "D,12", "a damaged or truncated pause record"}),
    [](const ::testing::TestParamInfo<CasoDanado> &i) { return std::string(i.param.nombre); });

struct CasoRegistro {
    const char *nombre;
    int lector; // 0 cursor, 1 scales, 2 main window
    std::string cuerpo;
    const char *aviso;
};

void PrintTo(const CasoRegistro &caso, std::ostream *os)
{
    *os << caso.nombre;
}

class SesionesRegistroDanadoTest : public SesionesTest, public ::testing::WithParamInterface<CasoRegistro> {};

// A single call is enough, because each record goes to the reader it belongs to.
TEST_P(SesionesRegistroDanadoTest, DamagedRecordEndsTheSessionInItsReader)
{
    reproduce(k_cabecera + GetParam().cuerpo);
    Cursor c;
    if (GetParam().lector == 0)
        c = lee_cursor();
    else if (GetParam().lector == 1)
        sesiones_LeeSesionEscalas();
    else
        sesiones_SesionCierraMain(nullptr, CIERTO, FALSO);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find(GetParam().aviso), std::string::npos) << avisos();
    // In the truncated cursor record the 12 can be read before the fault appears, yet x still
    // holds 11: the outputs are set once the whole record is sound.
    EXPECT_EQ(c.x, 11);
    EXPECT_FALSE(hay_mensaje(SESIONES_MSG_CIERRA_MAIN));
}

// 2147483648 is one more than the largest int, the nearest value that must be refused.
INSTANTIATE_TEST_SUITE_P(
    Registro, SesionesRegistroDanadoTest,
    ::testing::Values(
        CasoRegistro{"CursorTruncated", 0, "R\t12\t", "a damaged or truncated cursor record"},
        CasoRegistro{"CursorNotANumber", 0, "R\t1\ty\t3\n", "a damaged or truncated cursor record"},
        CasoRegistro{"CursorOutOfRange", 0, "R\t1\t2147483648\t3\n", "a damaged or truncated cursor record"},
        CasoRegistro{"ScaleTruncated", 1, "S\t1\t2\t3\n", "a damaged or truncated scale record"},
        CasoRegistro{"ScaleNotANumber", 1, "E\t1\tx\t3\t4\n", "a damaged or truncated scale record"},
        CasoRegistro{"MainWithoutSecondC", 2, "C\tX\n", "without its second 'C'"},
        CasoRegistro{"MainTruncated", 2, "C\t", "a damaged or truncated main-window record"}),
    [](const ::testing::TestParamInfo<CasoRegistro> &i) { return std::string(i.param.nombre); });

// ---- Pauses ----

double segundos_de(const std::function<void()> &f)
{
    auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

TEST_F(SesionesFlujoTest, PausesAreSkippedWhenNotKeptAndNeverNegative)
{
    // Pauses are in milliseconds. Waiting out the 3000 would take 3 seconds, so staying under 2.5
    // shows that "RS" skips it.
    reproduce(k_cabecera + "D,3000\tR\t1\t2\t3\nD,-2000000000\tR\t4\t5\t6\nF\t", "RS");
    double s = segundos_de([] { EXPECT_EQ(lee_cursor().x, 1); });
    EXPECT_LT(s, 2.5);
    termina_proceso();

    // "RC" keeps the pauses, so here the negative one reaches the wait. Taken as an unsigned
    // 32-bit number it would last about 26 days.
    reproduce(k_cabecera + "D,-2000000000\tR\t4\t5\t6\nF\t", "RC");
    s = segundos_de([] { EXPECT_EQ(lee_cursor().x, 4); });
    EXPECT_LT(s, 2.5);
}

TEST_F(SesionesFlujoTest, HugePauseIsCapped)
{
    // The largest pause the reader accepts, nearly 25 days if it were waited out in full.
    reproduce(k_cabecera + "D,2147483647\tR\t1\t2\t3\nF\t", "RC");
    double s = segundos_de([] { EXPECT_EQ(lee_cursor().x, 1); });
    EXPECT_LT(s, 60.0) << "a pause from the stream must be capped";
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
}

TEST_F(SesionesFlujoTest, KeptPauseIsWaitedOut)
{
    reproduce(k_cabecera + "D,300\tR\t1\t2\t3\nF\t", "RC");
    double s = segundos_de([] { EXPECT_EQ(lee_cursor().x, 1); });
    // A little less than the 300 milliseconds asked for, to allow for the coarseness of timers.
    EXPECT_GE(s, 0.25);
}

// ---- Idle guard ----

TEST_F(SesionesFlujoTest, IdleGuardEndsAReplayThatStopsReadingRecords)
{
    reproduce(k_cabecera + "R\t1\t2\t3\nR\t1\t2\t3\nT\t" + "F\t");
    // A replay that goes on reading is never ended.
    for (int i = 0; i < 6000; i++) {
        // The reads split the 6000 calls into runs of 4000, 1500 and 500. Together they exceed the
        // 5000 that the guard allows, so the test passes just if each read starts the count again.
        if (i == 4000)
            lee_cursor();
        if (i == 5500)
            lee_cursor();
        sesiones_SesionAceleraBucle(nullptr);
    }
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    EXPECT_TRUE(hay_mensaje(SESIONES_MSG_SIGUE_REPRODUCCION));
    // Removes the messages that the calls above left in the queue before thousands more calls
    // follow.
    vacia_mensajes();
    // A foreign record is left pending for ever.
    lee_cursor();
    // The first call sees the record read; 5000 more see none.
    for (int i = 0; i < 5000; i++)
        sesiones_SesionAceleraBucle(nullptr);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
    // The 5001st call since the last read is the one that ends the session; the check before it
    // shows that the guard does not act one call early.
    sesiones_SesionAceleraBucle(nullptr);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION);
    EXPECT_NE(avisos().find("Sesi\xC3\xB3n incorrectamente grabada"), std::string::npos) << avisos();
}

// ---- Escape during replay ----

int g_tecla = 0;
int i_hay_tecla()
{
    return g_tecla != 0;
}
// Hands out the key once and clears it, so i_hay_tecla reports none until a test sets another.
int i_dame_tecla()
{
    int t = g_tecla;
    g_tecla = 0;
    return t;
}

TEST_F(SesionesFlujoTest, OtherKeysDuringReplayAreIgnored)
{
    std::filesystem::path sesion = control("RS");
    escribe(sesion, k_cabecera + "E\t1\t2\t3\t4\nF\t");
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    // The session is started by hand here, as the two key functions have to be passed in.
    sesiones_InicSesiones_u(arr, nullptr, i_dame_tecla, i_hay_tecla);
    arr_DestruyeCadenaU(&arr);
    g_tecla = 'a';
    sesiones_LeeSesionEscalas();
    // The key was taken from its source although it has no effect; left there, it would be
    // reported again at each look.
    EXPECT_EQ(g_tecla, 0);
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SESION_REPRODUCIENDO);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST_F(SesionesFlujoTest, EscapeDuringReplayEndsTheProgramWithCode27)
{
    std::filesystem::path sesion = control("RS");
    escribe(sesion, k_cabecera + "E\t1\t2\t3\t4\nF\t");
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    sesiones_InicSesiones_u(arr, nullptr, i_dame_tecla, i_hay_tecla);
    arr_DestruyeCadenaU(&arr);
    // In this style the test program is started again for the child, which runs this test from its
    // beginning, so the session above is set up there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The key is set inside the statement and so in the child alone. A reader that simply returned
    // would fail the test, since the child has to exit with code 27.
    EXPECT_EXIT(
        {
            g_tecla = 27;
            sesiones_LeeSesionEscalas();
        },
        ::testing::ExitedWithCode(27), "");
}
#endif

} // namespace
