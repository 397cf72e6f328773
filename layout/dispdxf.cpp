/* Drawing-coordinate layout.
 *
 * The kind data is the pointer array of position records, one per child in
 * child order: adding appends a record and then the child, removing takes
 * the record out before the child leaves, so that every layout pass that the
 * core runs in between already sees the two in step (asserted before use).
 * A child's pixel rectangle is worked out afresh from its record each time:
 * the area's mapping from metres to pixels may have changed since. */
#define VST_LUGAR "dispdxf (VESTROL.DLL)"
#include <vestrol/dispdxf.h>
#include <vestrol/areadib.h>
#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>
#include "core/vstassert.h"
#include "core/vestrol_int.h"
#include "layout/distcomp.h"

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Reached through the manager's datos pointer: dispdxf_crea allocates it and i_destruye releases
// the array before this struct.
struct i_dxf_t {
    ArrPuntero *posiciones;
};

// A child's rectangle in pixels, held in 64 bits so that subtracting an anchor offset or the
// extent's origin cannot overflow. Values are narrowed at the end, by i_coordenada and i_tamanyo,
// which saturate.
struct i_rect_t {
    int64_t x, y, ancho, alto;
};

// The kind is asserted before the cast: datos is an untyped pointer, and tipo alone tells which
// layout's struct it points at.
static i_dxf_t *i_datos(const DispMgr_t *dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert(dispMgr->tipo == DISP_DXF);
    vst_assert_no_null(dispMgr->datos);
    return static_cast<i_dxf_t *>(dispMgr->datos);
}

static i_dxf_t *i_datos_comp(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return i_datos(comp->dispMgr);
}

// The passes pair record i with child i by index, so a differing count would place children by
// another child's record.
static void i_comprueba_en_paso(const Componente_t *comp, const i_dxf_t *datos)
{
    ubulong numHijos = comp_getNumHijos(comp);
    vst_assert(numHijos == arr_NumElemsPuntero(datos->posiciones));
}

/* The size reported for a child recorded without a world size: its
 * preferred size in pixels. */
static void i_dimension_hijo(void *elemento, double *ancho, double *alto)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    Componente_t *hijo = static_cast<Componente_t *>(elemento);
    vst_assert_no_null(hijo);
    ubulong w, h;
    comp_getDimPreferida(hijo, &w, &h);
    *ancho = (double)w;
    *alto = (double)h;
}

/* The world rectangle's top-left corner and size in pixels. */
static void i_mundo_a_pixels(const AreaDib_t *area, double x, double y, double ancho, double alto, int64_t *px,
                             int64_t *py, int64_t *ancho_pixels, int64_t *alto_pixels)
{
    vst_assert_no_null(ancho_pixels);
    vst_assert_no_null(alto_pixels);
    // Both corners are mapped and the size is the distance between them, so an axis that runs the
    // other way in pixels still gives a positive size: x values 10 and 40, or 40 and 10, both give
    // 30.
    ublong x1, y1, x2, y2;
    areadib_metrosAPixels(area, x, y, &x1, &y1);
    areadib_metrosAPixels(area, x + ancho, y + alto, &x2, &y2);
    *px = x1;
    *py = y1;
    *ancho_pixels = std::llabs((int64_t)x2 - (int64_t)x1);
    *alto_pixels = std::llabs((int64_t)y2 - (int64_t)y1);
}

// The anchor names the point of the rectangle that sits on the recorded position. With the
// position at pixel (100, 80) and a size of 40 by 20, DISPDXF_CENTRO gives the corner (80, 70) and
// DISPDXF_ABAJO_DERECHA gives (60, 60).
static i_rect_t i_rect_registro(const AreaDib_t *area, const distcomp_t *registro)
{
    double x, y, ancho, alto;
    ubulong anclaje;
    distcomp_damePosiciones(registro, &x, &y, &anclaje);
    distcomp_getDimPreferida(registro, &ancho, &alto);
    i_rect_t r;
    i_mundo_a_pixels(area, x, y, ancho, alto, &r.x, &r.y, &r.ancho, &r.alto);
    // Vertical shift first. The default branch also rejects an unknown anchor, so the horizontal
    // test below can take whatever it does not list as a left anchor, which needs no shift.
    switch (anclaje) {
    case DISPDXF_ABAJO_IZQUIERDA:
    case DISPDXF_ABAJO_CENTRO:
    case DISPDXF_ABAJO_DERECHA:
        r.y -= r.alto;
        break;
    case DISPDXF_MEDIO_IZQUIERDA:
    case DISPDXF_CENTRO:
    case DISPDXF_MEDIO_DERECHA:
        r.y -= r.alto / 2;
        break;
    case DISPDXF_ARRIBA_IZQUIERDA:
    case DISPDXF_ARRIBA_CENTRO:
    case DISPDXF_ARRIBA_DERECHA:
        break;
    default:
        vst_default_error();
    }
    if (anclaje == DISPDXF_ABAJO_CENTRO || anclaje == DISPDXF_CENTRO || anclaje == DISPDXF_ARRIBA_CENTRO)
        r.x -= r.ancho / 2;
    else if (anclaje == DISPDXF_ABAJO_DERECHA || anclaje == DISPDXF_MEDIO_DERECHA || anclaje == DISPDXF_ARRIBA_DERECHA)
        r.x -= r.ancho;
    return r;
}

// Keeps record order, so that rectangle i belongs to child i.
static std::vector<i_rect_t> i_rects(const Componente_t *comp, const i_dxf_t *datos)
{
    const AreaDib_t *area = areadib_getAreaDibujo(comp);
    std::vector<i_rect_t> rects;
    ubulong num = arr_NumElemsPuntero(datos->posiciones);
    for (ubulong i = 0; i < num; i++)
        rects.push_back(i_rect_registro(area, arr_GetPunteroST(datos->posiciones, i, distcomp_t)));
    return rects;
}

/* Corners of the extent: from (0, 0) out to every rectangle. */
static void i_extension(const std::vector<i_rect_t> &rects, int64_t *x0, int64_t *y0, int64_t *x1, int64_t *y1)
{
    *x0 = *y0 = *x1 = *y1 = 0;
    // The origin is part of the extent from the start: one child at (50, 30) of 20 by 10 gives 0,
    // 0, 70, 40, not a box of 20 by 10. A child at x = -15 moves x0 to -15. With no rectangles all
    // four stay 0.
    for (const i_rect_t &r : rects) {
        *x0 = std::min(*x0, r.x);
        *y0 = std::min(*y0, r.y);
        *x1 = std::max(*x1, r.x + r.ancho);
        *y1 = std::max(*y1, r.y + r.alto);
    }
}

// The larger of the value and the floor, brought into the range of ubulong. The floor is signed,
// so both can be negative, and the result is then 0.
static ubulong i_tamanyo(int64_t valor, ublong minimo)
{
    int64_t v = std::max<int64_t>(valor, minimo);
    if (v < 0)
        return 0;
    return v > (int64_t)UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)v;
}

// Saturates instead of wrapping, so a child far outside the range stays on its own side of the
// area.
static ublong i_coordenada(int64_t valor)
{
    if (valor > (int64_t)UB_LONG_MAX)
        return UB_LONG_MAX;
    if (valor < -(int64_t)UB_LONG_MAX - 1)
        return -UB_LONG_MAX - 1;
    return (ublong)valor;
}

// Serves both the preferred and the minimum size. The children's extent is the same in both cases
// and only the area's floor differs: an extent 70 wide with anchoMinimo 100 answers 100, with
// anchoMinimo 50 it answers 70.
static void i_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto, UBBOOL minimo)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    const i_dxf_t *datos = i_datos_comp(comp);
    i_comprueba_en_paso(comp, datos);
    int64_t x0, y0, x1, y1;
    i_extension(i_rects(comp, datos), &x0, &y0, &x1, &y1);
    const AreaDib_t *area = areadib_getAreaDibujo(comp);
    *ancho = i_tamanyo(x1 - x0, minimo == CIERTO ? area->anchoMinimo : area->anchoPreferido);
    *alto = i_tamanyo(y1 - y0, minimo == CIERTO ? area->altoMinimo : area->altoPreferido);
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, FALSO);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, CIERTO);
}

/* Hands the extent's origin to the area and places every child shifted by it. */
static void i_coloca(Componente_t *comp, UBBOOL flag)
{
    const i_dxf_t *datos = i_datos_comp(comp);
    i_comprueba_en_paso(comp, datos);
    // Rectangles and child pointers are both collected before anything moves, since placing a
    // child can change the records and the child list that they come from.
    const std::vector<i_rect_t> rects = i_rects(comp, datos);
    int64_t x0, y0, x1, y1;
    i_extension(rects, &x0, &y0, &x1, &y1);
    std::vector<Componente_t *> hijos;
    for (ubulong i = 0; i < rects.size(); i++)
        hijos.push_back(comp_getHijo(comp, i));
    // Set before the children are placed, because their coordinates below are counted from this
    // corner: with x0 = -15, a rectangle at x = -15 is placed at 0 and one at x = 5 is placed at
    // 20.
    comp_setOrigen(comp, i_coordenada(x0), i_coordenada(y0));
    /* Receivers of the placed children may change the area: stop when it is gone. */
    for (size_t i = 0; i < rects.size(); i++) {
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
        Componente_t *hijo = hijos[i];
        // The pointer was copied earlier, so the child may have been destroyed or moved to another
        // container since. The liveness test must come before padre is read.
        if (hijo == NULL || vestrol_esta_vivo(hijo) == FALSO || hijo->padre != comp)
            continue;
        const i_rect_t &r = rects[i];
        comp_setLimitesRespetandoMinimo(hijo, i_coordenada(r.x - x0), i_coordenada(r.y - y0), i_tamanyo(r.ancho, 0),
                                        i_tamanyo(r.alto, 0), flag);
    }
}

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    i_coloca(comp, flag);
}

// Releases from the inside out: the records, the struct that holds their array, then the manager
// record itself.
static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    i_dxf_t *datos = i_datos(*dispMgr);
    distcomp_destruyeArray(&datos->posiciones);
    UBIXSPY_FREE(&datos, i_dxf_t);
    (*dispMgr)->datos = NULL;
    dispmgr_destruye(dispMgr);
}

// No add or remove operation is registered, as a bare child carries no position. Children must
// therefore enter and leave through the dispdxf functions below; otherwise the count check fails
// at the next pass.
DispMgr_t *dispdxf_crea(void)
{
    i_dxf_t *datos = UBIXSPY_MALLOC(i_dxf_t);
    datos->posiciones = arr_CreaPunteroConTipo(0, distcomp_t);
    return dispmgr_crea(NULL, NULL, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL, i_destruye, datos,
                        DISP_DXF);
}

/* An area opened before the child joined it opens the child too. */
static void i_abre_en_area(Componente_t *area, Componente_t *hijo)
{
    // Nothing to do while the area is still closed or when the child is already open.
    if (area->creado == FALSO || vestrol_esta_vivo(hijo) == FALSO || hijo->creado == CIERTO)
        return;
    comp_abrir(hijo);
    // Checked again because the child may not have survived its own opening.
    if (vestrol_esta_vivo(hijo) == CIERTO)
        comp_notificaVisibilidad(hijo);
}

void dispdxf_anadeHijo(Componente_t *area, Componente_t *hijo, double x, double y, ubulong anclaje)
{
    vst_assert_no_null(area);
    vst_assert_no_null(hijo);
    /* Refused before it is recorded: a stored bad anchor would fail every later pass. */
    if (anclaje > DISPDXF_ARRIBA_DERECHA)
        vst_default_error();
    i_dxf_t *datos = i_datos_comp(area);
    i_comprueba_en_paso(area, datos);
    // No size is stored here: i_dimension_hijo is recorded instead, so a later change of the
    // child's preferred size is picked up by the next pass.
    distcomp_anyade(datos->posiciones, x, y, i_dimension_hijo, hijo, anclaje);
    comp_anadeHijo(area, hijo);
    i_abre_en_area(area, hijo);
}

// Unlike dispdxf_anadeHijo, this gives the child its final rectangle as it joins. The anchor is
// fixed to the top left, so (x, y) is the corner itself.
void dispdxf_anadeHijoConTamanyo(Componente_t *area, Componente_t *hijo, double x, double y, double ancho,
                                 double alto)
{
    vst_assert_no_null(area);
    vst_assert_no_null(hijo);
    i_dxf_t *datos = i_datos_comp(area);
    i_comprueba_en_paso(area, datos);
    distcomp_anyadeConTamanyo(datos->posiciones, x, y, ancho, alto, hijo, DISPDXF_ARRIBA_IZQUIERDA);
    // All rectangles are needed, not just the new one, because the extent's origin depends on
    // every record. The new record was appended, so its rectangle is the last and the vector
    // cannot be empty.
    const std::vector<i_rect_t> rects = i_rects(area, datos);
    int64_t x0, y0, x1, y1;
    i_extension(rects, &x0, &y0, &x1, &y1);
    const i_rect_t &r = rects.back();
    comp_anadeHijoConTamanyo(area, hijo, i_coordenada(r.x - x0), i_coordenada(r.y - y0), i_tamanyo(r.ancho, 0),
                             i_tamanyo(r.alto, 0));
    i_abre_en_area(area, hijo);
}

// Leaves the area with one record fewer than children, so the caller must take the child out
// straight afterwards.
static void i_quita_registro(Componente_t *area, Componente_t *hijo)
{
    vst_assert_no_null(area);
    vst_assert_no_null(hijo);
    vst_assert(comp_esHijoDe(area, hijo) == CIERTO);
    i_dxf_t *datos = i_datos_comp(area);
    i_comprueba_en_paso(area, datos);
    UBBOOL quitado = distcomp_quita(datos->posiciones, hijo);
    vst_assert(quitado == CIERTO);
}

void dispdxf_quitaHijo(Componente_t *area, Componente_t **hijo)
{
    vst_assert_no_null(hijo);
    i_quita_registro(area, *hijo);
    // The record is already gone, so a child that stayed would leave the two out of step; hence
    // the assertion that the close went through.
    UBBOOL cerrado = comp_cerrarComponenteYDestruye(hijo, FALSO);
    vst_assert(cerrado == CIERTO);
    *hijo = NULL;
}

void dispdxf_quitaHijoDestruyendoHijos(Componente_t *area, Componente_t **hijo, UBBOOL aceptar)
{
    vst_assert_no_null(hijo);
    i_quita_registro(area, *hijo);
    // As in dispdxf_quitaHijo, a refusal is not tolerated once the record is out; aceptar is
    // handed on to the closing call.
    UBBOOL cerrado = comp_cerrarYDestruyeSiSePuede(hijo, aceptar);
    vst_assert(cerrado == CIERTO);
    *hijo = NULL;
}

// A container without a manager is ignored, but one with a manager of another kind fails the
// assertion in i_datos.
void dispdxf_actualizaPosicionHijos(Componente_t *padre)
{
    vst_assert_no_null(padre);
    if (padre->dispMgr == NULL)
        return;
    i_coloca(padre, FALSO);
}
