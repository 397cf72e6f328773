// Helpers for layout tests: containers with a given layout manager, leaves
// of a fixed size, nested containers that report given preferred and
// minimum sizes, and the rectangle a component was given.
//
//   Componente_t *caja = vsttest::crea_contenedor("caja", dispcaja_creaCajaVertical());
//   comp_anadeHijo(caja, vsttest::crea_hoja("a", 80, 20));
//   comp_setLimites(caja, 0, 0, 200, 100, CIERTO);
//   EXPECT_EQ(vsttest::rect(comp_getHijo(caja, 0)), (vsttest::Rect{60, 40, 80, 20}));
//
// Containers are drawing areas (a container kind with no geometry rules of
// its own in the core); the headless layer reports no borders.
#pragma once

#include "toolkit/vst_test_toolkit.h"

#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <ostream>
#include <utility>

namespace vsttest {

struct Rect {
    long long x, y, ancho, alto;
    bool operator==(const Rect &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "{" << r.x << ", " << r.y << ", " << r.ancho << ", " << r.alto << "}";
}

inline Rect rect(const Componente_t *comp)
{
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    return {x, y, ancho, alto};
}

using Dim = std::pair<unsigned long long, unsigned long long>;

inline Dim dim_preferida(Componente_t *comp)
{
    ubulong ancho, alto;
    comp_getDimPreferida(comp, &ancho, &alto);
    return {ancho, alto};
}

inline Dim dim_minima(Componente_t *comp)
{
    ubulong ancho, alto;
    comp_getDimMinima(comp, &ancho, &alto);
    return {ancho, alto};
}

// A container with a children array and the given manager (taken over).
inline Componente_t *crea_contenedor(const char *id, DispMgr_t *dispMgr)
{
    Componente_t *comp = crea_componente(IT_AREADIB, id);
    comp_nousar_creaHijos(comp);
    comp_setDispMgr(comp, dispMgr);
    return comp;
}

// A leaf control whose preferred and minimum sizes are both ancho x alto.
inline Componente_t *crea_hoja(const char *id, unsigned short ancho, unsigned short alto)
{
    Componente_t *comp = crea_componente(IT_BOTON, id);
    comp_setDimMinimaExigida(comp, ancho, alto);
    return comp;
}

namespace detalle {
struct Fijo {
    ubulong prefAncho, prefAlto, minAncho, minAlto;
};
inline void preferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    const Fijo *f = static_cast<const Fijo *>(disp_getDatos(comp));
    *ancho = f->prefAncho;
    *alto = f->prefAlto;
}
inline void minima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    const Fijo *f = static_cast<const Fijo *>(disp_getDatos(comp));
    *ancho = f->minAncho;
    *alto = f->minAlto;
}
inline void dispon(Componente_t *, UBBOOL) {}
inline void destruye(DispMgr_t **mgr)
{
    spy_free((*mgr)->datos);
    dispmgr_destruye(mgr);
}
} // namespace detalle

// A nested container (it has a layout manager of its own, so box layouts do
// not inset it) reporting the given preferred and minimum sizes.
inline Componente_t *crea_anidado(const char *id, ubulong prefAncho, ubulong prefAlto, ubulong minAncho,
                                  ubulong minAlto)
{
    detalle::Fijo *fijo = UBIXSPY_MALLOC(detalle::Fijo);
    *fijo = {prefAncho, prefAlto, minAncho, minAlto};
    return crea_contenedor(id, dispmgr_crea(nullptr, nullptr, detalle::preferida, detalle::minima, detalle::dispon,
                                            nullptr, detalle::destruye, fijo, DISP_RESERVADO));
}

} // namespace vsttest
