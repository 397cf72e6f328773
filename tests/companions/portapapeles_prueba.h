// The system clipboard in tests. On Windows it belongs to the whole session,
// shared by the test processes that run in parallel: a test that uses it
// holds this lock for its lifetime (on Linux the stand-in's clipboard is per
// process and the lock excludes nobody else). The clipboard is emptied when
// the lock is taken and when it is left.
#pragma once

#include <companions/portapapeles.h>
#include <companions/ubmutex.h>

#include <chrono>
#include <thread>

namespace vsttest {

inline void vacia_portapapeles()
{
    // Another program may hold the clipboard for a moment.
    for (int intento = 0; intento < 100; intento++) {
        portapapeles_t *portapapeles = nullptr;
        if (portapapeles_abre(&portapapeles) == CIERTO) {
            portapapeles_cierra(&portapapeles);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class BloqueoPortapapeles {
public:
    BloqueoPortapapeles() : mutex_(ubmutex_crea_entre_aplicaciones("vestrol_pruebas_portapapeles"))
    {
        ubmutex_entra(mutex_);
        vacia_portapapeles();
    }
    ~BloqueoPortapapeles()
    {
        vacia_portapapeles();
        ubmutex_destruye(&mutex_);
    }
    BloqueoPortapapeles(const BloqueoPortapapeles &) = delete;
    BloqueoPortapapeles &operator=(const BloqueoPortapapeles &) = delete;

private:
    ubmutex_t *mutex_;
};

} // namespace vsttest
