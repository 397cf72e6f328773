// Named mutexes between applications.
#include "base/vst_test_base.h"
#include "proceso_hijo.h"
#include "rutas_prueba.h"

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubmutex.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Checks that mutexes opened by the same name exclude each other between processes and between
// threads. The main evidence is a log file: whoever is inside writes an "in" line and an "out"
// line, and the order of the lines shows whether two holders overlapped. The second process is a
// fork on POSIX and a filtered copy of the program on Windows, and both run trabajo_del_hijo.
// Other tests cover reentry through a second handle, destruction while held, and misuse.
class MutexTest : public VstTestBase {};

// The file is opened and closed for each line, so the text has left this process's buffer before
// the caller gives up the mutex. Append mode keeps the lines of both processes.
void anota(const std::string &ruta, const std::string &linea)
{
    FILE *f = std::fopen(ruta.c_str(), "ab");
    if (f != nullptr) {
        std::fputs((linea + "\n").c_str(), f);
        std::fclose(f);
    }
}

// A file that does not exist yet gives an empty list, which the wait for the child relies on.
std::vector<std::string> lineas(const std::string &ruta)
{
    std::vector<std::string> res;
    std::ifstream f(ruta);
    for (std::string l; std::getline(f, l);)
        res.push_back(l);
    return res;
}

// Every "X in" is followed by "X out" of the same X: nobody else was inside.
::testing::AssertionResult sin_solapes(const std::vector<std::string> &log)
{
    // An even count also keeps the access to log[i + 1] below within range.
    if (log.size() % 2 != 0)
        return ::testing::AssertionFailure() << "odd log of " << log.size() << " lines";
    for (size_t i = 0; i < log.size(); i += 2) {
        // The name is the part before the first space: "P in" gives "P", so the next line has to
        // be "P out".
        std::string quien = log[i].substr(0, log[i].find(' '));
        if (log[i] != quien + " in" || log[i + 1] != quien + " out")
            return ::testing::AssertionFailure() << "overlap at line " << i << ": " << log[i] << " / " << log[i + 1];
    }
    return ::testing::AssertionSuccess();
}

size_t cuenta(const std::vector<std::string> &log, const std::string &linea)
{
    size_t n = 0;
    for (const std::string &l : log)
        n += l == linea ? 1 : 0;
    return n;
}

void pausa(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

const int k_vueltas = 10;

// The second process: tells it is ready, then takes the mutex k_vueltas times.
int trabajo_del_hijo(const std::string &nombre, const std::string &log, const std::string &listo)
{
    ubmutex_t *m = ubmutex_crea_entre_aplicaciones(nombre.c_str());
    // This value becomes the exit code of the forked child, where the parent accepts only 0.
    if (m == nullptr)
        return 2;
    // Written before the first entry, because the parent holds the mutex until it sees this line.
    // Written after it, both sides would wait until the parent's time limit.
    anota(listo, "ready");
    for (int i = 0; i < k_vueltas; i++) {
        ubmutex_entra(m);
        anota(log, "C in");
        // Stays inside for a moment, so that a second holder would have time to write between the
        // two lines.
        pausa(2);
        anota(log, "C out");
        ubmutex_sal(m);
    }
    ubmutex_destruye(&m);
    return 0;
}

TEST_F(MutexTest, TwoProcessesAreSerialised)
{
    // The clock value keeps separate runs from meeting on the same mutex name.
    std::string nombre = "vst_prueba_mutex_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string log = (carpeta() / "log.txt").string();
    std::string listo = (carpeta() / "ready.txt").string();

    ubmutex_t *m = ubmutex_crea_entre_aplicaciones(nombre.c_str());
    ASSERT_NE(m, nullptr);
    // Taken before the child exists, so the first line of the log has to come from the parent.
    ubmutex_entra(m);

#ifdef _WIN32
    int codigo = -1;
    // The launch hands back the child's exit code and so lasts as long as the child. It needs its
    // own thread while this one goes on to release the mutex.
    std::thread lanzador([&] {
        codigo = vsttest::ejecuta_copia("MutexChild.TakesTheMutex",
                                        {{"VST_MUTEX_HIJO_NOMBRE", nombre},
                                         {"VST_MUTEX_HIJO_LOG", log},
                                         {"VST_MUTEX_HIJO_LISTO", listo}});
    });
#else
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    // The child leaves through _exit, so it neither returns into the test runner nor flushes
    // output buffers copied from the parent.
    if (hijo == 0)
        _exit(trabajo_del_hijo(nombre, log, listo));
#endif

    // While this process holds the mutex the child is started and waits.
    auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (lineas(listo).empty() && std::chrono::steady_clock::now() < limite)
        pausa(10);
    // Only noted here and asserted at the end. Returning now would leave the child unattended, and
    // on Windows a thread that is still joinable ends the program when destroyed.
    bool hijo_listo = !lineas(listo).empty();
    anota(log, "P in");
    // Longer than the other pauses, to give the waiting child a real chance to get in if the mutex
    // did not hold it back.
    pausa(50);
    anota(log, "P out");
    ubmutex_sal(m);
    for (int i = 0; i < k_vueltas; i++) {
        ubmutex_entra(m);
        anota(log, "P in");
        pausa(2);
        anota(log, "P out");
        ubmutex_sal(m);
    }

#ifdef _WIN32
    // After the join, codigo can be read without a race.
    lanzador.join();
    EXPECT_EQ(codigo, 0);
#else
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
#endif
    ubmutex_destruye(&m);

    ASSERT_TRUE(hijo_listo);
    std::vector<std::string> registro = lineas(log);
    EXPECT_TRUE(sin_solapes(registro));
    ASSERT_FALSE(registro.empty());
    EXPECT_EQ(registro[0], "P in");
    // The parent enters once before the loop and ten times in it, the child ten times: 11 and 10
    // pairs, 42 lines in all.
    EXPECT_EQ(cuenta(registro, "P in"), (size_t)k_vueltas + 1);
    EXPECT_EQ(cuenta(registro, "C in"), (size_t)k_vueltas);
}

#ifdef _WIN32
// The second process of TwoProcessesAreSerialised; does nothing on its own.
TEST(MutexChild, TakesTheMutex)
{
    const char *nombre = std::getenv("VST_MUTEX_HIJO_NOMBRE");
    const char *log = std::getenv("VST_MUTEX_HIJO_LOG");
    const char *listo = std::getenv("VST_MUTEX_HIJO_LISTO");
    if (nombre == nullptr || log == nullptr || listo == nullptr)
        GTEST_SKIP() << "runs only as the second process of MutexTest.TwoProcessesAreSerialised";
    EXPECT_EQ(trabajo_del_hijo(nombre, log, listo), 0);
}
#endif

TEST_F(MutexTest, ThreadsWithTheirOwnHandlesAreSerialised)
{
    std::atomic<int> dentro{0};
    std::atomic<bool> solape{false};
    // Deliberately not atomic: the mutex is its only protection.
    long contador = 0;
    auto trabajo = [&] {
        ubmutex_t *m = ubmutex_crea_entre_aplicaciones("vst_prueba_hilos");
        for (int i = 0; i < 200; i++) {
            ubmutex_entra(m);
            // fetch_add returns the earlier count, so anything but 0 means another thread was
            // inside.
            if (dentro.fetch_add(1) != 0)
                solape = true;
            // Reading, yielding and then writing makes a lost update likely if two threads get in:
            // both read 5, both write 6, and the total falls short of 3 x 200 = 600.
            long leido = contador;
            std::this_thread::yield();
            contador = leido + 1;
            dentro.fetch_sub(1);
            ubmutex_sal(m);
        }
        ubmutex_destruye(&m);
    };
    std::thread a(trabajo), b(trabajo), c(trabajo);
    a.join();
    b.join();
    c.join();
    EXPECT_FALSE(solape);
    EXPECT_EQ(contador, 600);
}

TEST_F(MutexTest, TheHoldingThreadReentersThroughAnotherHandle)
{
    std::string log = (carpeta() / "log.txt").string();
    ubmutex_t *uno = ubmutex_crea_entre_aplicaciones("vst_prueba_reentra");
    ubmutex_t *dos = ubmutex_crea_entre_aplicaciones("vst_prueba_reentra");
    // Three entries by one thread through two handles. The two exits further down leave one entry
    // open, so the other thread must still wait.
    ubmutex_entra(uno);
    ubmutex_entra(dos);
    ubmutex_entra(uno);
    // It has to be another thread, since the holder would simply enter again.
    std::thread otro([&] {
        ubmutex_t *tres = ubmutex_crea_entre_aplicaciones("vst_prueba_reentra");
        ubmutex_entra(tres);
        anota(log, "T in");
        anota(log, "T out");
        ubmutex_sal(tres);
        ubmutex_destruye(&tres);
    });
    ubmutex_sal(uno);
    ubmutex_sal(dos);
    // Still held through the first entry.
    anota(log, "M in");
    // Time for the other thread to write its lines too early if it had been let in.
    pausa(30);
    anota(log, "M out");
    ubmutex_sal(uno);
    otro.join();
    EXPECT_EQ(lineas(log), (std::vector<std::string>{"M in", "M out", "T in", "T out"}));
    ubmutex_destruye(&dos);
    ubmutex_destruye(&uno);
}

TEST_F(MutexTest, DestroyingAHeldHandleLetsOthersIn)
{
    ubmutex_t *m = ubmutex_crea_entre_aplicaciones("vst_prueba_destruye");
    ubmutex_entra(m);
    // Entered twice and never left: destroying the handle has to undo both entries, or the thread
    // below would wait forever and so would the join.
    ubmutex_entra(m);
    ubmutex_destruye(&m);
    EXPECT_EQ(m, nullptr);
    bool entro = false;
    std::thread otro([&] {
        ubmutex_t *n = ubmutex_crea_entre_aplicaciones("vst_prueba_destruye");
        ubmutex_entra(n);
        entro = true;
        ubmutex_sal(n);
        ubmutex_destruye(&n);
    });
    otro.join();
    EXPECT_TRUE(entro);
}

TEST_F(MutexTest, MisuseIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(ubmutex_crea_entre_aplicaciones("a/b"), "i_nombre_valido(nombre)");
    EXPECT_ERROR_INTERNO(ubmutex_crea_entre_aplicaciones(nullptr), "nombre != NULL");
    ubmutex_t *m = ubmutex_crea_entre_aplicaciones("vst_prueba_mal_uso");
    // A new handle has no entries, so leaving it is refused. It stays usable after the expected
    // error and is destroyed as usual.
    EXPECT_ERROR_INTERNO(ubmutex_sal(m), "mutex->entradas > 0");
    ubmutex_destruye(&m);
}

} // namespace
