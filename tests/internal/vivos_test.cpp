// The live set against a reference set: insertions and removals in long runs
// that collide, wrap around the table and grow it.
#include "base/vst_test_base.h"

#include "core/vivos.h"

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

// The tests share the one live set behind the vivos_ functions, so they take out what they put in.
class VivosTest : public VstTestBase {};

// Starting at n + 1 keeps the null address out: direccion(0) is 16 and direccion(3) is 64.
// Different n give different addresses, 16 apart.
const Componente_t *direccion(uintptr_t n)
{
    // Addresses only: the set never reads a record.
    return reinterpret_cast<const Componente_t *>((n + 1) * 16);
}

TEST_F(VivosTest, AnswersAsAReferenceSetThroughGrowthAndRemovals)
{
    struct Caso {
        const char *nombre;
        uintptr_t rango;
        int operaciones;
    } casos[] = {
        {"few addresses, many collisions", 50, 20000},
        {"many addresses, growth", 200000, 400000},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The fixed seed repeats the same run, so the step number printed on a failure leads back
        // to the same operation.
        std::mt19937 azar(7);
        std::unordered_set<const Componente_t *> referencia;
        // Keeps addresses that were removed later too, so the checks after the run also cover
        // entries that must be gone.
        std::vector<const Componente_t *> anadidos;
        for (int i = 0; i < caso.operaciones; i++) {
            const Componente_t *comp = direccion(azar() % caso.rango);
            // An absent address is added about two times in three; one already present is removed.
            if (referencia.count(comp) == 0 && azar() % 3 != 0) {
                vivos_anade(comp);
                referencia.insert(comp);
                anadidos.push_back(comp);
            } else if (referencia.count(comp) != 0) {
                vivos_quita(comp);
                referencia.erase(comp);
            }
            const Componente_t *pregunta = direccion(azar() % caso.rango);
            ASSERT_EQ(vivos_contiene(pregunta), referencia.count(pregunta) != 0 ? CIERTO : FALSO) << i;
        }
        for (const Componente_t *comp : anadidos)
            ASSERT_EQ(vivos_contiene(comp), referencia.count(comp) != 0 ? CIERTO : FALSO);
        for (const Componente_t *comp : referencia)
            vivos_quita(comp);
        // With the reference emptied out of the set, no address ever added may still be found.
        for (const Componente_t *comp : anadidos)
            ASSERT_EQ(vivos_contiene(comp), FALSO);
    }
    EXPECT_EQ(vivos_contiene(nullptr), FALSO);
}

TEST_F(VivosTest, AddingAComponentTwiceIsAnInternalError)
{
    vivos_anade(direccion(3));
    EXPECT_ERROR_INTERNO(vivos_anade(direccion(3)), "c.huecos[i] == nullptr");
    vivos_quita(direccion(3));
    // Removing an address that is no longer there is accepted and changes nothing.
    vivos_quita(direccion(3));
    EXPECT_EQ(vivos_contiene(direccion(3)), FALSO);
}

} // namespace
