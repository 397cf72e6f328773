#define VST_LUGAR "vivos (VESTROL.DLL)"
#include "core/vivos.h"
#include "core/vstassert.h"

#include <cstdint>
#include <vector>

/* Linear probing over a power-of-two table kept at most half full; an empty
 * slot holds NULL. Removal shifts the following entries of the run back, so
 * there are no tombstones and every run stays unbroken. */

namespace {

struct i_conjunto_t {
    std::vector<const Componente_t *> huecos = std::vector<const Componente_t *>(64, nullptr);
    size_t num = 0;
};

i_conjunto_t &i_conjunto(void)
{
    // Never destroyed: components may still be asked about during exit.
    static i_conjunto_t *s_conjunto = new i_conjunto_t();
    return *s_conjunto;
}

size_t i_inicio(const Componente_t *comp, size_t mascara)
{
    // Records are at least 16-byte aligned; Fibonacci hashing spreads the rest.
    uint64_t h = (uint64_t)(uintptr_t)comp * UINT64_C(0x9E3779B97F4A7C15);
    return (size_t)(h >> 32) & mascara;
}

size_t i_busca(const i_conjunto_t &c, const Componente_t *comp)
{
    size_t mascara = c.huecos.size() - 1;
    for (size_t i = i_inicio(comp, mascara);; i = (i + 1) & mascara) {
        if (c.huecos[i] == comp || c.huecos[i] == nullptr)
            return i;
    }
}

void i_crece(i_conjunto_t &c)
{
    std::vector<const Componente_t *> viejos(c.huecos.size() * 2, nullptr);
    viejos.swap(c.huecos);
    for (const Componente_t *comp : viejos)
        if (comp != nullptr)
            c.huecos[i_busca(c, comp)] = comp;
}

} // namespace

void vivos_anade(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    i_conjunto_t &c = i_conjunto();
    if (2 * (c.num + 1) > c.huecos.size())
        i_crece(c);
    size_t i = i_busca(c, comp);
    vst_assert(c.huecos[i] == nullptr);
    c.huecos[i] = comp;
    c.num++;
}

vivos_vigia_t *vivos_nousar_vigias = NULL;

/* vivos_deja_de_vigilar for a watch that is not the innermost. */
void vivos_nousar_quita_vigia(vivos_vigia_t *vigia)
{
    vst_assert_no_null(vigia);
    vivos_vigia_t **v = &vivos_nousar_vigias;
    while (*v != vigia) {
        vst_assert_no_null(*v);
        v = &(*v)->anterior;
    }
    *v = vigia->anterior;
}

void vivos_quita(const Componente_t *comp)
{
    if (vivos_nousar_ultimo == comp)
        vivos_nousar_ultimo = NULL;
    for (vivos_vigia_t *vigia = vivos_nousar_vigias; vigia != NULL; vigia = vigia->anterior)
        if (vigia->comp == comp)
            vigia->vivo = FALSO;
    i_conjunto_t &c = i_conjunto();
    size_t mascara = c.huecos.size() - 1;
    size_t i = i_busca(c, comp);
    if (c.huecos[i] == nullptr)
        return;
    c.huecos[i] = nullptr;
    c.num--;
    // Move back every later entry of the run whose home is not between the
    // hole and itself, so that a lookup never meets a hole before its entry.
    for (size_t j = (i + 1) & mascara; c.huecos[j] != nullptr; j = (j + 1) & mascara) {
        size_t inicio = i_inicio(c.huecos[j], mascara);
        bool enSuSitio = i <= j ? (i < inicio && inicio <= j) : (i < inicio || inicio <= j);
        if (!enSuSitio) {
            c.huecos[i] = c.huecos[j];
            c.huecos[j] = nullptr;
            i = j;
        }
    }
}

const Componente_t *vivos_nousar_ultimo = NULL;

UBBOOL vivos_nousar_busca(const Componente_t *comp)
{
    if (comp == NULL)
        return FALSO;
    const i_conjunto_t &c = i_conjunto();
    if (c.huecos[i_busca(c, comp)] != comp)
        return FALSO;
    vivos_nousar_ultimo = comp;
    return CIERTO;
}
