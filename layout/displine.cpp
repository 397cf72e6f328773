/* Line layout.
 *
 * The kind data is the list of element records kept sorted by line and,
 * within a line, by x (records with equal keys keep their order of
 * addition). A record names its child; removing the child from the
 * container removes its record. A child taken out without telling the
 * layout (its place emptied) keeps its record but is skipped while it is not
 * a live child of the container. */
#define VST_LUGAR "displine (VESTROL.DLL)"
#include <vestrol/displine.h>
#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#define i_SEPARACION_LINEAS 3

struct i_elemento_t {
    ubulong x;
    ubulong ancho;
    ubulong fila;
    Componente_t *hijo;
};

struct i_lineas_t {
    std::vector<i_elemento_t> elementos;
};

static bool i_antes(const i_elemento_t &a, const i_elemento_t &b)
{
    return a.fila != b.fila ? a.fila < b.fila : a.x < b.x;
}

static i_lineas_t *i_datos(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    const DispMgr_t *dispMgr = comp->dispMgr;
    vst_assert_no_null(dispMgr);
    vst_assert(dispMgr->tipo == DISP_LINE);
    i_lineas_t *datos = static_cast<i_lineas_t *>(dispMgr->datos);
    vst_assert_no_null(datos);
    return datos;
}

static bool i_es_hijo(const Componente_t *comp, const Componente_t *hijo)
{
    return vestrol_esta_vivo(hijo) == CIERTO && hijo->padre == comp;
}

static ubulong i_suma(uint64_t a, uint64_t b)
{
    return a + b > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)(a + b);
}

/* The element's size: its child's preferred size, at least its record's width. */
static void i_dimension_elemento(const i_elemento_t &elemento, ubulong *ancho, ubulong *alto)
{
    comp_getDimPreferida(elemento.hijo, ancho, alto);
    *ancho = std::max(*ancho, elemento.ancho);
}

/* Line heights and the widest line. */
static void i_calcula(Componente_t *comp, const std::vector<i_elemento_t> &elementos, std::vector<ubulong> *altos,
                      ubulong *anchoMaximo)
{
    altos->clear();
    uint64_t x = 0, maximo = 0;
    for (const i_elemento_t &elemento : elementos) {
        if (!i_es_hijo(comp, elemento.hijo))
            continue;
        vst_assert(altos->size() <= (size_t)elemento.fila + 1);
        if (altos->size() < (size_t)elemento.fila + 1) {
            altos->resize((size_t)elemento.fila + 1, 0);
            x = 0;
        }
        ubulong ancho, alto;
        i_dimension_elemento(elemento, &ancho, &alto);
        x = std::max<uint64_t>(x, elemento.x) + ancho;
        maximo = std::max(maximo, x);
        (*altos)[elemento.fila] = std::max((*altos)[elemento.fila], alto);
    }
    *anchoMaximo = i_suma(maximo, 0);
}

static void i_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    const i_lineas_t *datos = i_datos(comp);
    std::vector<ubulong> altos;
    i_calcula(comp, datos->elementos, &altos, ancho);
    uint64_t total = i_SEPARACION_LINEAS;
    for (ubulong altoLinea : altos)
        total += (uint64_t)altoLinea + i_SEPARACION_LINEAS;
    *alto = i_suma(total, 0);
}

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    /* A copy: receivers of the placed children may change the container. */
    const std::vector<i_elemento_t> elementos = i_datos(comp)->elementos;
    std::vector<ubulong> altos;
    ubulong anchoMaximo;
    i_calcula(comp, elementos, &altos, &anchoMaximo);
    int64_t y = i_SEPARACION_LINEAS, x = 0;
    ubulong linea = 0;
    for (const i_elemento_t &elemento : elementos) {
        if (!i_es_hijo(comp, elemento.hijo))
            continue;
        if (elemento.fila > linea) {
            y += (int64_t)altos[linea] + i_SEPARACION_LINEAS;
            x = 0;
            linea = elemento.fila;
        }
        vst_assert(elemento.fila == linea);
        x = std::max<int64_t>(x, elemento.x);
        ubulong ancho, alto;
        i_dimension_elemento(elemento, &ancho, &alto);
        ubulong altoLinea = altos[linea];
        vst_assert(altoLinea >= alto);
        comp_setLimites(elemento.hijo, (ublong)x, (ublong)(y + (altoLinea - alto) / 2), ancho, alto, flag);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
        x += ancho;
    }
}

static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    i_lineas_t *datos = i_datos(comp_getPadre(hijo));
    std::erase_if(datos->elementos, [hijo](const i_elemento_t &elemento) { return elemento.hijo == hijo; });
}

static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_LINE);
    i_lineas_t **datos = reinterpret_cast<i_lineas_t **>(&(*dispMgr)->datos);
    vst_assert_no_null(datos);
    vst_assert_no_null(*datos);
    (*datos)->~i_lineas_t();
    UBIXSPY_FREE(datos, i_lineas_t);
    dispmgr_destruye(dispMgr);
}

DispMgr_t *displine_creaDisposicion(void)
{
    i_lineas_t *datos = new (UBIXSPY_MALLOC(i_lineas_t)) i_lineas_t();
    return dispmgr_crea(NULL, i_quitaHijo, i_dimension, i_dimension, i_disponHijos, NULL, i_destruye, datos,
                        DISP_LINE);
}

void displine_anadeEnLinea(Componente_t *comp, Componente_t *hijo, ubulong x, ubulong ancho, ubulong fila)
{
    i_lineas_t *datos = i_datos(comp);
    vst_assert_no_null(hijo);
    i_elemento_t elemento = {x, ancho, fila, hijo};
    auto lugar = std::upper_bound(datos->elementos.begin(), datos->elementos.end(), elemento, i_antes);
    datos->elementos.insert(lugar, elemento);
    comp_anadeHijo(comp, hijo);
}
