// Pauses of a session and the replay's idle guard: each pause record holds
// the time since the previous one (not since the start), a replay measures
// its pauses from its own start and from each pause it waited out, and a
// code pushed back for another reader is not a record the idle guard counts.
#include "sesiones_prueba.h"

#include "sessions/sesiones_int.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SesionesPausasTest = SesionesTest;

// Lets ms of the session's pause clock (a steady clock) go by.
void ocupa_reloj(long ms)
{
    const ubulong inicio = sesiones_reloj_ms();
    while (sesiones_reloj_ms() - inicio < (ubulong)ms) {
    }
}

void lee_cursor()
{
    double x = 0, y = 0;
    signed char lastT = 0, antgT = 0;
    sesiones_LeeCursorSesion(&x, &y, &lastT, &antgT);
}

// The numbers of the pause records "D,<n>" of a text stream, in order.
std::vector<long> pausas(const std::string &texto)
{
    std::vector<long> n;
    for (size_t i = texto.find("D,"); i != std::string::npos; i = texto.find("D,", i + 2))
        n.push_back(std::strtol(texto.c_str() + i + 2, nullptr, 10));
    return n;
}

TEST_F(SesionesPausasTest, EachPauseRecordCountsFromThePreviousOne)
{
    std::filesystem::path sesion = control("GC");
    inicia();
    sesiones_GrabaCursorSesion(1, 1, '1');
    ocupa_reloj(300);
    sesiones_GrabaCursorSesion(2, 2, '2');
    sesiones_GrabaCursorSesion(3, 3, '3');
    termina_proceso();
    std::vector<long> n = pausas(lee(sesion));
    ASSERT_EQ(n.size(), 3u) << lee(sesion);
    EXPECT_GE(n[1], 300) << "the second record came after the busy time";
    EXPECT_LT(n[2], 150) << "the third pause counts from the second, not from the start";
}

double segundos_de(void (*f)())
{
    auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

TEST_F(SesionesPausasTest, ReplayWaitsEachPauseFromItsOwnStartAndFromThePreviousPause)
{
    // The process has run a while before the replay starts: a pause clock
    // taken from the process's start (or from a recording) would find the
    // pauses over already.
    ocupa_reloj(700);
    reproduce(k_cabecera + "D,300\tR\t1\t2\t3\nD,300\tR\t4\t5\t6\nF\t", "RC");
    EXPECT_GE(segundos_de(lee_cursor), 0.25) << "the first pause is waited out from the replay's start";
    EXPECT_GE(segundos_de(lee_cursor), 0.25) << "the second pause is waited out from the first";
}

TEST_F(SesionesPausasTest, PushedBackCodeIsNoRecordForTheIdleGuard)
{
    // A panel mark that only the panel loop reads: the cursor reader meets
    // it and pushes it back on every turn, so the replay reads nothing.
    std::filesystem::path sesion = control("GS");
    inicia();
    sesiones_GrabaCursorSesion(1, 2, '3');
    ubixsave_t *bin = sesiones_registra_ubixsave_bin();
    ubixsave_graba_uchar(MARCA_PANEL, bin);
    sesiones_libera_ubixsave(&bin);
    termina_proceso();

    control("RS");
    inicia();
    lee_cursor();
    for (int i = 0; i <= 5000 && sesiones_EstadoSesion() == (ubulong)SESION_REPRODUCIENDO; i++) {
        lee_cursor();
        sesiones_SesionAceleraBucle(nullptr);
    }
    EXPECT_EQ(sesiones_EstadoSesion(), (ubulong)SIN_SESION) << "the idle guard ends a replay that reads nothing";
    EXPECT_NE(avisos().find("Sesi\xC3\xB3n incorrectamente grabada"), std::string::npos) << avisos();
}

} // namespace
