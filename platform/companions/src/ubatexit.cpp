// Registrations run at process exit, the last registered first.
#include <companions/ubatexit.h>

#include <companions/ubassert.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct i_registro_t {
    void (*destruye)(void);
    std::string fichero;
    int linea;
};

struct i_registros_t {
    std::mutex mutex;
    std::vector<i_registro_t> registros;
    bool instalado = false;
};

// Built on first use; the exit hook is installed after it, so it runs before
// the object's own destruction.
i_registros_t &i_registros()
{
    static i_registros_t registros;
    return registros;
}

void i_ejecuta(void)
{
    i_registros_t &r = i_registros();
    for (;;) {
        void (*destruye)(void);
        {
            std::lock_guard<std::mutex> bloqueo(r.mutex);
            if (r.registros.empty())
                return;
            destruye = r.registros.back().destruye;
            r.registros.pop_back();
        }
        // Outside the lock: a destroyer may register further ones.
        destruye();
    }
}

} // namespace

void nousar_atexit_anade(void (*destruye)(void), const char *fichero, int linea)
{
    if (destruye == nullptr)
        error_interno("destruye != NULL", "ubatexit.cpp (UBCOMP.DLL)", __LINE__, 0);
    i_registros_t &r = i_registros();
    std::lock_guard<std::mutex> bloqueo(r.mutex);
    r.registros.push_back(i_registro_t{destruye, fichero != nullptr ? fichero : "", linea});
    if (!r.instalado) {
        r.instalado = true;
        std::atexit(i_ejecuta);
    }
}

void ubatexit_ejecuta_ahora(void)
{
    i_ejecuta();
}
