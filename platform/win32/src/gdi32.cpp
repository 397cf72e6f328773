// GDI32 part of the stand-in: the object table, device contexts and their
// state, mapping, clipping, and the raster drawing of solid fills, lines and
// blits on in-memory surfaces.
//
// Surfaces hold one 32-bit word a pixel, blue in the low byte, as a 32-bit
// DIB does. Monochrome bitmaps (the compatible bitmaps of a memory context
// that still holds its default bitmap) keep their pixels in the same words,
// each 0x000000 or 0xFFFFFF. A DIB section with a positive height stores its
// rows bottom-up, so its bits are what a caller of the real API expects.
//
// Everything here runs under objgdi_mutex(); the public functions take it
// once and the i_ helpers assume it is held.
#include "gdi32_interno.h"
#include "contexto_dc.h"
#include "objetos_gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The screen is fixed at 1920 by 1080 pixels and 96 per inch. GetDeviceCaps, the millimetre
// helpers and the metric map modes take their numbers from these constants, so a change here moves
// them together.
constexpr LONG k_ANCHO_PANTALLA = 1920;
constexpr LONG k_ALTO_PANTALLA = 1080;
constexpr int k_PPP = 96;
constexpr int k_BITS_PANTALLA = 32;
// Besides being white, this serves as the mask that drops the top byte of a surface word before it
// is compared or stored as monochrome.
constexpr uint32_t k_BLANCO = 0x00FFFFFF;

// ---- Table ----

struct entrada_t {
    // The table owns the object: erasing the entry destroys it, and pointers handed out by
    // i_objeto or objgdi_busca die with it.
    std::unique_ptr<objgdi_t> objeto;
    // DeleteObject reports success on a stock entry and leaves it in place, so such a handle stays
    // valid however often callers delete it.
    bool stock = false;
    // How many current selections hold the handle. Levels stored by SaveDC are not counted, which
    // is why RestoreDC checks that an object still exists before selecting it again.
    unsigned selecciones = 0;
    // Set by DeleteObject while the object is still selected. The context goes on drawing with it,
    // SelectObject refuses it from then on, and the last deselection frees it.
    bool borrado_pendiente = false;
};

struct tabla_t {
    std::unordered_map<uintptr_t, entrada_t> objetos;
    // Object and context handles both come from this counter, so one value cannot name an object
    // and a context at once. It starts above zero, which keeps the null handle free.
    uintptr_t siguiente = 0x10000;
    // Stock handles by index, null until i_stock first builds the object.
    HGDIOBJ stock[DEFAULT_GUI_FONT + 1] = {};
};

// A function-local static is built on first use, so a call made while other files' statics are
// being initialised still finds a working table.
tabla_t &i_tabla()
{
    static tabla_t tabla;
    return tabla;
}

// Steps of 16 give 0x10000, 0x10010, 0x10020 and so on. Values are not taken back when an object
// dies, so a stale handle fails its lookup instead of finding a newer object.
uintptr_t i_nuevo_valor()
{
    tabla_t &tabla = i_tabla();
    uintptr_t valor = tabla.siguiente;
    tabla.siguiente += 0x10;
    return valor;
}

// The last entries found, by the low bits of their handles: drawing asks for
// the same few objects over and over. Handles are never reused, and an entry
// leaves its slot when it leaves the table, so a slot never names another
// object; entries of an unordered map stay where they are as it grows.
template <typename T>
struct memoria_busquedas_t {
    static constexpr size_t k_HUECOS = 64;
    uintptr_t claves[k_HUECOS] = {};
    T *valores[k_HUECOS] = {};

    // Handles are multiples of 16, so the shift drops four bits that are always zero. 0x10000
    // falls in slot 0, 0x10010 in slot 1, and 0x10400 in slot 0 again.
    static size_t hueco(uintptr_t clave) { return (clave >> 4) % k_HUECOS; }

    // A key of 0 marks an empty slot, so a null handle has to be turned away here or it would
    // match one.
    T *busca(uintptr_t clave) const
    {
        size_t i = hueco(clave);
        return claves[i] == clave && clave != 0 ? valores[i] : nullptr;
    }
    // Replaces whatever held the slot. The entry pushed out is still in its map and comes back
    // through the slow lookup the next time it is asked for.
    void pon(uintptr_t clave, T *valor)
    {
        size_t i = hueco(clave);
        claves[i] = clave;
        valores[i] = valor;
    }
    // The slot may have passed to another handle by now, so it is cleared only when it still holds
    // this key.
    void olvida(uintptr_t clave)
    {
        size_t i = hueco(clave);
        if (claves[i] == clave)
        {
            claves[i] = 0;
            valores[i] = nullptr;
        }
    }
};

// Holds raw pointers into the table's map, so whoever erases an entry must first call olvida for
// its handle, as i_libera does.
memoria_busquedas_t<entrada_t> &i_entradas_recientes()
{
    static memoria_busquedas_t<entrada_t> memoria;
    return memoria;
}

// Tries the recent slots, then the map, and remembers a hit. Misses are not remembered, so an
// unknown handle costs a map lookup each time. The pointer stays good until the entry is erased.
entrada_t *i_entrada(HGDIOBJ h)
{
    const uintptr_t clave = reinterpret_cast<uintptr_t>(h);
    if (entrada_t *e = i_entradas_recientes().busca(clave))
        return e;
    auto it = i_tabla().objetos.find(clave);
    if (it == i_tabla().objetos.end())
        return nullptr;
    i_entradas_recientes().pon(clave, &it->second);
    return &it->second;
}

// The object of a handle, of the kind asked for (0: any); the caller holds
// the table's mutex.
template <class T>
T *i_objeto(HGDIOBJ h, DWORD tipo)
{
    // With tipo 0 nothing checks that the object really is a T, so such a caller must already know
    // what kinds the handle can be.
    entrada_t *e = i_entrada(h);
    if (e == nullptr || (tipo != 0 && e->objeto->tipo != tipo))
        return nullptr;
    return static_cast<T *>(e->objeto.get());
}

// Takes ownership of the object. The entry starts with no selections, so DeleteObject can free it
// at once until a context selects it.
HGDIOBJ i_registra(objgdi_t *objeto, bool stock)
{
    uintptr_t valor = i_nuevo_valor();
    entrada_t entrada;
    entrada.objeto.reset(objeto);
    entrada.stock = stock;
    i_tabla().objetos.emplace(valor, std::move(entrada));
    return reinterpret_cast<HGDIOBJ>(valor);
}

// Frees without looking at the selection count, so callers decide first whether the object may go.
// The recent slot is cleared before the erase so that it does not keep a dangling pointer.
void i_libera(HGDIOBJ h)
{
    i_entradas_recientes().olvida(reinterpret_cast<uintptr_t>(h));
    i_tabla().objetos.erase(reinterpret_cast<uintptr_t>(h));
}

void i_selecciona_en_dc(HGDIOBJ h)
{
    if (entrada_t *e = i_entrada(h))
        e->selecciones++;
}

// Drops one selection and completes a delayed DeleteObject when it was the last. The handle may be
// gone on return. A count of zero is left alone, which covers the default bitmap that i_crea_dc
// installs without counting it.
void i_deselecciona_de_dc(HGDIOBJ h)
{
    entrada_t *e = i_entrada(h);
    if (e == nullptr || e->selecciones == 0)
        return;
    e->selecciones--;
    if (e->selecciones == 0 && e->borrado_pendiente)
        i_libera(h);
}

// ---- Surfaces ----

bitmap_t *i_nuevo_bitmap(LONG ancho, LONG alto, bool monocromo)
{
    // Returns a raw pointer that nobody owns yet; i_registra takes it over. No size is checked
    // here, so callers must pass positive dimensions within their own limit.
    auto *bm = new bitmap_t;
    bm->sup.ancho = ancho;
    bm->sup.alto = alto;
    bm->sup.monocromo = monocromo;
    // Both factors are widened before the product so that it is not formed in 32 bits. Zero is
    // black for colour and monochrome surfaces alike.
    bm->datos.assign(static_cast<size_t>(ancho) * static_cast<size_t>(alto), 0);
    // The surface points into the vector's storage, so datos must not be resized afterwards
    // without setting this pointer again.
    bm->sup.pixeles = bm->datos.data();
    return bm;
}

// ---- Pens and brushes ----

// ---- Device contexts ----

struct superficie_ventana_t {
    // Backing store of sup.pixeles; a new assign here has to be followed by a new pointer there.
    std::vector<uint32_t> datos;
    superficie_t sup;
};

struct contextos_t {
    // Contexts are stored by value, so erasing one also discards the levels SaveDC stored in it.
    std::unordered_map<uintptr_t, dc_t> dcs;
    // One surface per window, shared by its contexts and kept when they are released, so the
    // pixels are still there for the next context.
    std::unordered_map<HWND, superficie_ventana_t> ventanas;
};

contextos_t &i_contextos()
{
    static contextos_t contextos;
    return contextos;
}

// Same rule as for the object slots: i_destruye_dc clears the slot before it erases the context.
memoria_busquedas_t<dc_t> &i_dcs_recientes()
{
    static memoria_busquedas_t<dc_t> memoria;
    return memoria;
}

// Null for an unknown or destroyed context, which is how the public functions detect a bad handle.
// The pointer holds until i_destruye_dc erases the entry.
dc_t *i_dc(HDC hdc)
{
    const uintptr_t clave = reinterpret_cast<uintptr_t>(hdc);
    if (dc_t *dc = i_dcs_recientes().busca(clave))
        return dc;
    auto &dcs = i_contextos().dcs;
    auto it = dcs.find(clave);
    if (it == dcs.end())
        return nullptr;
    i_dcs_recientes().pon(clave, &it->second);
    return &it->second;
}

HGDIOBJ i_stock(int indice);

// Pens, brushes and fonts of the default state; memory contexts also hold
// the 1x1 monochrome default bitmap.
HDC i_crea_dc(DWORD tipo, HWND ventana)
{
    // The context is put together in a local and moved into the map at the end. The stock objects
    // of its state are counted as selected, so that the deselections in SelectObject and
    // i_destruye_dc balance.
    uintptr_t valor = i_nuevo_valor();
    dc_t dc;
    dc.tipo = tipo;
    dc.ventana = ventana;
    dc.e.pluma = i_stock(BLACK_PEN);
    dc.e.brocha = i_stock(WHITE_BRUSH);
    dc.e.fuente = i_stock(SYSTEM_FONT);
    i_selecciona_en_dc(dc.e.pluma);
    i_selecciona_en_dc(dc.e.brocha);
    i_selecciona_en_dc(dc.e.fuente);
    HDC hdc = reinterpret_cast<HDC>(valor);
    if (tipo == OBJ_MEMDC)
    {
        // Built with the first memory context and shared by later ones, so contexts without a
        // bitmap of their own draw on the same pixel. Being stock, it is exempt from the
        // one-context rule in SelectObject.
        static HGDIOBJ bitmap_defecto = i_registra(i_nuevo_bitmap(1, 1, true), true);
        dc.e.bitmap = bitmap_defecto;
    }
    i_contextos().dcs.emplace(valor, std::move(dc));
    return hdc;
}

void i_destruye_dc(HDC hdc)
{
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return;
    // The handles are copied out because dc points into the map entry erased below, while the
    // objects are deselected after that.
    HGDIOBJ objetos[] = { dc->e.pluma, dc->e.brocha, dc->e.fuente };
    if (dc->e.bitmap != nullptr)
    {
        // Clearing the bitmap's owner lets another memory context select it. This comes before the
        // deselection, which may free the bitmap if its deletion was pending.
        if (auto *bm = objgdi_busca_como<bitmap_t>(dc->e.bitmap, OBJ_BITMAP))
            if (bm->dc == hdc)
                bm->dc = nullptr;
        i_deselecciona_de_dc(dc->e.bitmap);
    }
    i_dcs_recientes().olvida(reinterpret_cast<uintptr_t>(hdc));
    i_contextos().dcs.erase(reinterpret_cast<uintptr_t>(hdc));
    for (HGDIOBJ h : objetos)
        i_deselecciona_de_dc(h);
}

// The surface a context draws on, NULL when it has none.
const superficie_t *i_superficie(const dc_t *dc)
{
    // A memory context draws on the bitmap it holds, other contexts on their window's surface,
    // looked up at each call so that a resized window is seen at once. The pointer leads into that
    // bitmap or window entry and must not outlive it.
    if (dc->tipo == OBJ_MEMDC)
    {
        auto *bm = i_objeto<bitmap_t>(dc->e.bitmap, OBJ_BITMAP);
        return bm == nullptr ? nullptr : &bm->sup;
    }
    auto &ventanas = i_contextos().ventanas;
    auto it = ventanas.find(dc->ventana);
    return it == ventanas.end() ? nullptr : &it->second.sup;
}

// ---- Stock objects ----

HGDIOBJ i_stock(int indice)
{
    if (indice < 0 || indice > DEFAULT_GUI_FONT)
        return nullptr;
    // A reference into the table, so the handle registered below is remembered for later calls. If
    // no object could be made it stays null and the next call tries again.
    HGDIOBJ &h = i_tabla().stock[indice];
    if (h != nullptr)
        return h;
    objgdi_t *objeto = nullptr;
    // Indexed directly by WHITE_BRUSH (0) to BLACK_BRUSH (4). NULL_BRUSH is 5, past the end, so
    // its case is decided before the array is read.
    static const COLORREF colores_brocha[] = { 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000 };
    switch (indice)
    {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
        auto *b = new brocha_t;
        b->logica.lbStyle = indice == NULL_BRUSH ? BS_NULL : BS_SOLID;
        b->logica.lbColor = indice == NULL_BRUSH ? 0 : colores_brocha[indice];
        objeto = b;
        break;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
        auto *p = new pluma_t(OBJ_PEN);
        p->estilo = indice == NULL_PEN ? PS_NULL : PS_SOLID;
        p->brocha.lbColor = indice == WHITE_PEN ? 0xFFFFFF : 0;
        objeto = p;
        break;
    }
    default:
        // Indices that are neither brushes nor pens go to the font maker. It may return null, and
        // then no handle is registered.
        objeto = objgdi_crea_fuente_stock(indice);
        break;
    }
    if (objeto != nullptr)
        h = i_registra(objeto, true);
    return h;
}

// ---- Mapping ----

// Millimetres of the screen, as GetDeviceCaps reports them.
int i_mm_horizontales() { return MulDiv(k_ANCHO_PANTALLA, 254, k_PPP * 10); }
// 1080 * 254 / 960 is 285.75, which MulDiv rounds to 286; the width gives exactly 508. The metric
// modes use these whole millimetres, so their two axes differ slightly in scale.
int i_mm_verticales() { return MulDiv(k_ALTO_PANTALLA, 254, k_PPP * 10); }

// Rounded to nearest; results beyond 32 bits stop at its limits.
LONG i_redondea(double v)
{
    // Halves go up, towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2.
    double r = std::floor(v + 0.5);
    // Written as a negated comparison so that a NaN also ends here and does not reach the cast,
    // which would be undefined for it.
    if (!(r > -2147483648.0))
        return INT32_MIN;
    if (r > 2147483647.0)
        return INT32_MAX;
    return static_cast<LONG>(r);
}

// Adds in 64 bits and clamps, so a corner plus an extent near the 32-bit limit stops there and
// does not wrap to the other side.
LONG i_suma(LONG a, int64_t b)
{
    int64_t r = static_cast<int64_t>(a) + b;
    return static_cast<LONG>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

// Exact comparison: the slightest departure from identity sends the mapping through the full
// matrix.
bool i_mundo_identidad(const XFORM &m)
{
    return m.eM11 == 1.0f && m.eM12 == 0.0f && m.eM21 == 0.0f && m.eM22 == 1.0f && m.eDx == 0.0f && m.eDy == 0.0f;
}

// The whole transform: world to page, then window to viewport.
void i_matriz_lp_a_dp(const estado_dc_t &e, double m[6])
{
    // Result layout: x' = m[0]x + m[2]y + m[4] and y' = m[1]x + m[3]y + m[5]. The window extents
    // are divisors; i_pon_extension refuses zeros so that this division stays defined.
    double ex = static_cast<double>(e.ext_vista.cx) / e.ext_ventana.cx;
    double ey = static_cast<double>(e.ext_vista.cy) / e.ext_ventana.cy;
    const XFORM &w = e.mundo;
    m[0] = w.eM11 * ex;
    m[2] = w.eM21 * ex;
    m[4] = (w.eDx - e.org_ventana.x) * ex + e.org_vista.x;
    m[1] = w.eM12 * ey;
    m[3] = w.eM22 * ey;
    m[5] = (w.eDy - e.org_ventana.y) * ey + e.org_vista.y;
}

void i_lp_a_dp(const estado_dc_t &e, POINT *p)
{
    // With a world transform, device x and y each depend on both logical coordinates, so both
    // results are computed before the point is overwritten.
    if (!i_mundo_identidad(e.mundo))
    {
        double m[6];
        i_matriz_lp_a_dp(e, m);
        double x = m[0] * p->x + m[2] * p->y + m[4];
        double y = m[1] * p->x + m[3] * p->y + m[5];
        p->x = i_redondea(x);
        p->y = i_redondea(y);
        return;
    }
    // In MM_LOMETRIC the window extent is 5080 by 2860 and the viewport 1920 by -1080. With
    // origins at zero, the logical point (254, 254), one inch each way, lands on (96, -96).
    double ex = static_cast<double>(e.ext_vista.cx) / e.ext_ventana.cx;
    double ey = static_cast<double>(e.ext_vista.cy) / e.ext_ventana.cy;
    double x = (p->x - e.org_ventana.x) * ex + e.org_vista.x;
    double y = (p->y - e.org_ventana.y) * ey + e.org_vista.y;
    p->x = i_redondea(x);
    p->y = i_redondea(y);
}

void i_dp_a_lp(const estado_dc_t &e, POINT *p)
{
    if (!i_mundo_identidad(e.mundo))
    {
        double m[6];
        i_matriz_lp_a_dp(e, m);
        // Inverts the 2 by 2 part after taking off the translation. A determinant of zero has no
        // inverse, and the point is then left as it came.
        double det = m[0] * m[3] - m[1] * m[2];
        if (det == 0.0)
            return;
        double x = p->x - m[4], y = p->y - m[5];
        p->x = i_redondea((m[3] * x - m[2] * y) / det);
        p->y = i_redondea((-m[1] * x + m[0] * y) / det);
        return;
    }
    // The inverse divides by the viewport extents, so these must stay nonzero too;
    // i_ajusta_isotropico takes care of that when it shrinks one.
    double ex = static_cast<double>(e.ext_ventana.cx) / e.ext_vista.cx;
    double ey = static_cast<double>(e.ext_ventana.cy) / e.ext_vista.cy;
    double x = (p->x - e.org_vista.x) * ex + e.org_ventana.x;
    double y = (p->y - e.org_vista.y) * ey + e.org_ventana.y;
    p->x = i_redondea(x);
    p->y = i_redondea(y);
}

// Isotropic mode keeps one unit the same length on both axes by shrinking
// the viewport extent of the longer axis.
void i_ajusta_isotropico(estado_dc_t &e)
{
    // Millimetres that one logical unit covers on each axis, without sign. With a window of 100 by
    // 100 and a viewport of 200 by 100 they are about 0.529 and 0.265, so the viewport width is
    // cut from 200 to 100.
    double xdim = std::fabs(static_cast<double>(e.ext_vista.cx) * i_mm_horizontales() /
                            (static_cast<double>(k_ANCHO_PANTALLA) * e.ext_ventana.cx));
    double ydim = std::fabs(static_cast<double>(e.ext_vista.cy) * i_mm_verticales() /
                            (static_cast<double>(k_ALTO_PANTALLA) * e.ext_ventana.cy));
    if (xdim > ydim)
    {
        // The sign is read before the extent is scaled. If rounding brings it to zero it becomes 1
        // or -1, keeping the axis direction and a valid divisor.
        LONG minimo = e.ext_vista.cx >= 0 ? 1 : -1;
        e.ext_vista.cx = i_redondea(e.ext_vista.cx * ydim / xdim);
        if (e.ext_vista.cx == 0)
            e.ext_vista.cx = minimo;
    }
    else if (ydim > xdim)
    {
        LONG minimo = e.ext_vista.cy >= 0 ? 1 : -1;
        e.ext_vista.cy = i_redondea(e.ext_vista.cy * xdim / ydim);
        if (e.ext_vista.cy == 0)
            e.ext_vista.cy = minimo;
    }
}

RECT i_rect_a_dispositivo(const estado_dc_t &e, int left, int top, int right, int bottom)
{
    // Maps both corners and puts them in order, so an axis that runs backwards still gives left <=
    // right and top <= bottom. Unlike i_bloque_a_dispositivo, it does not move the edges by a
    // pixel.
    POINT p[2] = { { left, top }, { right, bottom } };
    i_lp_a_dp(e, &p[0]);
    i_lp_a_dp(e, &p[1]);
    return RECT{ std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x),
                 std::max(p[0].y, p[1].y) };
}

// The device rectangle of a block (FillRect, BitBlt) given by a logical
// corner and extent: an extent that runs backwards after mapping covers the
// pixels from the far end plus one up to the corner itself.
RECT i_bloque_a_dispositivo(const estado_dc_t &e, POINT esquina, POINT opuesta)
{
    POINT p[2] = { esquina, opuesta };
    i_lp_a_dp(e, &p[0]);
    i_lp_a_dp(e, &p[1]);
    RECT r = { p[0].x, p[0].y, p[1].x, p[1].y };
    // For example, a corner at 10 with its opposite at 4 becomes 5 to 11, right edge excluded:
    // pixels 5 to 10, so the corner's own pixel is in and the opposite one is out.
    if (r.left > r.right)
        r = RECT{ r.right + 1, r.top, r.left + 1, r.bottom };
    if (r.top > r.bottom)
        r = RECT{ r.left, r.bottom + 1, r.right, r.top + 1 };
    return r;
}

// ---- Raster ----

RECT i_interseca(const RECT &a, const RECT &b)
{
    // An empty result is reduced to four zeros, so no inverted rectangle gets out of here.
    RECT r = { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom) };
    if (r.left >= r.right || r.top >= r.bottom)
        r = RECT{ 0, 0, 0, 0 };
    return r;
}

bool i_vacio(const RECT &r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Where a context may draw: the box of its clip region within its surface.
RECT i_area_dibujo(const dc_t *dc, const superficie_t *sup)
{
    // With a clip of several rectangles this box is just an outer bound; drawing code must still
    // test the region itself, as i_pon_pixel and i_pon_tramo do.
    RECT todo = { 0, 0, sup->ancho, sup->alto };
    return dc->e.con_clip ? i_interseca(todo, dc->e.clip.caja()) : todo;
}

// A clip of one rectangle is all in its box; others are looked up.
bool i_en_clip(const dc_t *dc, int64_t x, int64_t y)
{
    if (!dc->e.con_clip)
        return true;
    const region_t &r = dc->e.clip;
    if (r.rects.size() == 1)
    {
        const RECT &c = r.rects[0];
        return x >= c.left && x < c.right && y >= c.top && y < c.bottom;
    }
    // Coordinates come in 64 bits because shapes may reach far outside the surface. They are
    // range-checked before the cast so that a distant point does not wrap into the region.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
        return false;
    return r.contiene(static_cast<LONG>(x), static_cast<LONG>(y));
}

uint32_t i_pixel_de_color(const superficie_t *sup, COLORREF c)
{
    // COLORREF keeps red in the low byte while surfaces keep blue there, so red and blue change
    // places: 0x0000FF becomes 0x00FF0000. The top byte of c is dropped.
    uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (sup->monocromo)
    {
        // The nearer of the two palette entries; black on a tie.
        uint32_t a_negro = r * r + g * g + b * b;
        // Squared distance to white. Grey 0x808080 is 49152 from black and 48387 from white, so it
        // turns white; 0x7F7F7F has the two distances exchanged and turns black.
        uint32_t a_blanco = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
        return a_blanco < a_negro ? k_BLANCO : 0;
    }
    return (r << 16) | (g << 8) | b;
}

COLORREF i_color_de_pixel(uint32_t p)
{
    // Inverse of i_pixel_de_color for colour surfaces. The top byte of the word is masked away,
    // since a raster operation may have left bits in it.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// The binary raster operation: R2_* - 1 is its truth table over (pen, target).
uint32_t i_rop2(int rop2, uint32_t pluma, uint32_t destino)
{
    // R2_COPYPEN is 13, so its table is 12, binary 1100: the two terms with the pen set, which add
    // up to the pen itself. R2_XORPEN is 7, table 0110: the terms where pen and target differ.
    unsigned tabla = static_cast<unsigned>(rop2 - 1) & 0x0F;
    uint32_t r = 0;
    if (tabla & 1)
        r |= ~pluma & ~destino;
    if (tabla & 2)
        r |= ~pluma & destino;
    if (tabla & 4)
        r |= pluma & ~destino;
    if (tabla & 8)
        r |= pluma & destino;
    return r;
}

// Writes one pixel through the context's ROP2. The area must come from i_area_dibujo or lie within
// the surface, because it is the one bound checked before memory is touched. A clip of one
// rectangle is already contained in that area.
void i_pon_pixel(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y, uint32_t valor)
{
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
        return;
    if (dc->e.con_clip && dc->e.clip.rects.size() > 1 && !dc->e.clip.contiene(static_cast<LONG>(x), static_cast<LONG>(y)))
        return;
    uint32_t &p = sup->fila(static_cast<LONG>(y))[x];
    uint32_t r = i_rop2(dc->e.rop2, valor, p);
    // Operations that complement their inputs set the top byte; the mask keeps a monochrome word
    // at 0x000000 or 0xFFFFFF.
    p = sup->monocromo ? (r & k_BLANCO) : r;
}

// Pixels x0 <= x < x1 of row y through the ROP2, within area and the clip.
void i_pon_tramo(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t y, int64_t x0, int64_t x1,
                 uint32_t valor)
{
    if (y < area.top || y >= area.bottom)
        return;
    // Cut in 64 bits, so ends far beyond the surface are harmless; from here on the run fits in
    // the row.
    x0 = std::max<int64_t>(x0, area.left);
    x1 = std::min<int64_t>(x1, area.right);
    if (x0 >= x1)
        return;
    // Writes the run from a to b of this row. Clip pieces may arrive with a beyond b when a
    // rectangle misses the run, and both branches then write nothing.
    auto escribe = [&](int64_t a, int64_t b) {
        uint32_t *fila = sup->fila(static_cast<LONG>(y));
        // With R2_COPYPEN the target's old value does not matter, so there is nothing to read.
        // Monochrome surfaces take the slow loop for its mask.
        if (dc->e.rop2 == R2_COPYPEN && !sup->monocromo)
        {
            // The pen's value as it is: the whole run at once.
            if (a < b)
                std::fill(fila + a, fila + b, valor);
            return;
        }
        for (int64_t x = a; x < b; x++)
        {
            uint32_t r = i_rop2(dc->e.rop2, valor, fila[x]);
            fila[x] = sup->monocromo ? (r & k_BLANCO) : r;
        }
    };
    if (!dc->e.con_clip || dc->e.clip.rects.size() == 1)
    {
        escribe(x0, x1);
        return;
    }
    // Relies on the region's rectangles being ordered by top, which lets the search stop at the
    // first one below the row. They must not overlap either, or an XOR would be applied twice.
    for (const RECT &c : dc->e.clip.rects)
    {
        if (c.top > y)
            break;
        if (c.bottom <= y)
            continue;
        escribe(std::max<int64_t>(x0, c.left), std::min<int64_t>(x1, c.right));
    }
}

// Plain store with no clip, bounds check or raster operation: r must already be cut to the surface
// and the clip.
void i_rellena(const superficie_t *sup, const RECT &r, uint32_t valor)
{
    for (LONG y = r.top; y < r.bottom; y++)
        std::fill(sup->fila(y) + r.left, sup->fila(y) + r.right, valor);
}

const pluma_t *i_pluma(const dc_t *dc)
{
    // Type 0 because the slot may hold a plain or an extended pen. The cast is sound because
    // SelectObject puts no other kind in this slot.
    return i_objeto<pluma_t>(dc->e.pluma, 0);
}

// Dash lengths in pixels of a cosmetic line; empty for a solid one.
std::vector<DWORD> i_patron(const pluma_t *p, LONG ancho)
{
    // Entries alternate between drawn and gap, beginning with a drawn one. i_linea_fina reads them
    // by the parity of their index.
    DWORD estilo = p->estilo & PS_STYLE_MASK;
    bool geometrica = (p->estilo & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Geometric dashes scale with the pen: at width 4, PS_DASH gives 12 drawn and 4 blank.
    // Cosmetic ones have fixed lengths.
    DWORD u = geometrica ? static_cast<DWORD>(std::max<LONG>(ancho, 1)) : 1;
    switch (estilo)
    {
    case PS_DASH:
        return geometrica ? std::vector<DWORD>{ 3 * u, u } : std::vector<DWORD>{ 18, 6 };
    case PS_DOT:
        return geometrica ? std::vector<DWORD>{ u, u } : std::vector<DWORD>{ 3, 3 };
    case PS_DASHDOT:
        return geometrica ? std::vector<DWORD>{ 3 * u, u, u, u } : std::vector<DWORD>{ 9, 6, 3, 6 };
    case PS_DASHDOTDOT:
        return geometrica ? std::vector<DWORD>{ 3 * u, u, u, u, u, u } : std::vector<DWORD>{ 9, 3, 3, 3, 3, 3 };
    case PS_ALTERNATE:
        return { 1, 1 };
    // These entries may be zero, but ExtCreatePen refuses an array with nothing else in it;
    // i_linea_fina needs one positive length to get past the zeros.
    case PS_USERSTYLE: {
        std::vector<DWORD> v;
        for (DWORD t : p->trazos)
            v.push_back(t * u);
        return v;
    }
    default:
        return {};
    }
}

// A line of one pixel from a to b, b excluded, with the bias GDI gives to
// octants 3, 5, 6 and 8 when the error term is exactly zero.
void i_linea_fina(const dc_t *dc, const superficie_t *sup, const RECT &area, POINT a, POINT b, uint32_t valor,
                  const std::vector<DWORD> &patron, bool opaco, uint32_t valor_fondo)
{
    // Nothing to do for a line whose box misses the area.
    if (std::max(a.x, b.x) < area.left || std::min(a.x, b.x) >= area.right || std::max(a.y, b.y) < area.top ||
        std::min(a.y, b.y) >= area.bottom)
        return;
    // Two 32-bit coordinates can differ by more than 32 bits hold, so the differences are taken in
    // 64.
    int64_t dx = static_cast<int64_t>(b.x) - a.x, dy = static_cast<int64_t>(b.y) - a.y;
    if (dy == 0 && dx != 0 && patron.empty())
    {
        // A solid horizontal line is one run of its row, the last point out.
        i_pon_tramo(dc, sup, area, a.y, dx > 0 ? a.x : static_cast<int64_t>(b.x) + 1,
                    dx > 0 ? b.x : static_cast<int64_t>(a.x) + 1, valor);
        return;
    }
    // Octants count clockwise on a surface whose y grows downwards, starting just below the
    // positive x axis. Exact diagonals fail the strict comparisons and are walked along y.
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int octante;
    if (dy > 0)
        octante = dx > 0 ? (dx > dy ? 1 : 2) : (-dx > dy ? 4 : 3);
    else
        octante = dx < 0 ? (-dx > -dy ? 5 : 6) : (dx > -dy ? 8 : 7);
    unsigned mascara = 1u << (octante - 1);
    // Mask 0xB4 has the bits of octants 3, 5, 6 and 8. There the bias of 1 makes an error of
    // exactly zero take the minor step; in the others a zero error does not.
    int64_t sesgo = (mascara & 0xB4) ? 1 : 0;
    // Mask 0x99 has the bits of octants 1, 4, 5 and 8, where x moves on every step and y now and
    // then.
    bool x_mayor = (mascara & 0x99) != 0;
    int64_t paso_x = dx < 0 ? -1 : 1, paso_y = dy < 0 ? -1 : 1;

    uint64_t total_patron = 0;
    for (DWORD t : patron)
        total_patron += t;
    // The pattern starts afresh at point a for each line; nothing carries over from one segment to
    // the next.
    size_t tramo = 0;
    DWORD dentro = 0;

    int64_t mayor = x_mayor ? adx : ady, menor = x_mayor ? ady : adx;

    // Only the steps whose major coordinate lies in the area are walked; the
    // state at the first one comes from the closed form of the walk: after
    // i steps the minor coordinate has moved floor((2 menor i + mayor +
    // sesgo - 1) / (2 mayor)) times.
    int64_t origen_mayor = x_mayor ? a.x : a.y;
    int64_t paso_mayor = x_mayor ? paso_x : paso_y;
    int64_t bajo = x_mayor ? area.left : area.top, alto = x_mayor ? area.right : area.bottom;
    // Steps until the major coordinate enters the area. Going left from x = 100 into columns 0 to
    // 49 takes 51 steps to reach 49, and ultimo, the first step past the area, is 101.
    int64_t primero = paso_mayor > 0 ? bajo - origen_mayor : origen_mayor - alto + 1;
    int64_t ultimo = paso_mayor > 0 ? alto - origen_mayor : origen_mayor - bajo + 1;
    primero = std::max<int64_t>(primero, 0);
    // The cap at the line's length is what leaves out point b.
    ultimo = std::min<int64_t>(ultimo, mayor);
    // This also catches a line of zero length, whose major extent of zero would be a divisor just
    // below.
    if (primero >= ultimo)
        return;
    // The product can pass 64 bits (up to about 2^65), hence the 128-bit arithmetic. For a line
    // from (0,0) to (10,4) entered at step 5, avance is (40 + 10 - 1) / 20 = 2 and err is -2, the
    // same state as walking there.
    __int128 avance = (static_cast<__int128>(2 * menor) * primero + mayor + sesgo - 1) / (2 * mayor);
    int64_t err = static_cast<int64_t>(2 * menor - mayor + static_cast<__int128>(2 * menor) * primero -
                                       static_cast<__int128>(2 * mayor) * avance);
    struct {
        int64_t x, y;
    } p = { a.x, a.y };
    if (x_mayor)
    {
        p.x += paso_x * primero;
        p.y += paso_y * static_cast<int64_t>(avance);
    }
    else
    {
        p.y += paso_y * primero;
        p.x += paso_x * static_cast<int64_t>(avance);
    }
    if (total_patron != 0)
    {
        // Finds the pattern position at the first visible step, so that clipping does not shift
        // the dashes. With 18 drawn and 6 blank, step 20 lies 2 pixels into the gap, and step 50
        // is 2 pixels into a dash. Entries of length zero are passed over by the same loop.
        uint64_t resto = static_cast<uint64_t>(primero) % total_patron;
        while (resto >= patron[tramo] - dentro)
        {
            resto -= patron[tramo] - dentro;
            dentro = 0;
            tramo = (tramo + 1) % patron.size();
        }
        dentro += static_cast<DWORD>(resto);
    }
    for (int64_t i = primero; i < ultimo; i++)
    {
        if (total_patron == 0)
            i_pon_pixel(dc, sup, area, p.x, p.y, valor);
        else
        {
            // Even entries are drawn with the pen. Odd ones are gaps, painted with the background
            // colour in OPAQUE mode and left untouched otherwise.
            if ((tramo & 1) == 0)
                i_pon_pixel(dc, sup, area, p.x, p.y, valor);
            else if (opaco)
                i_pon_pixel(dc, sup, area, p.x, p.y, valor_fondo);
            if (++dentro >= patron[tramo])
            {
                dentro = 0;
                tramo = (tramo + 1) % patron.size();
                // Skips zero-length entries; it ends because a pattern whose total is not zero has
                // a positive one.
                while (patron[tramo] == 0)
                    tramo = (tramo + 1) % patron.size();
            }
        }
        // err decides whether the minor coordinate moves along with this step. A minor step takes
        // 2 * mayor off it, and each step of the walk adds 2 * menor.
        if (err + sesgo > 0)
        {
            if (x_mayor)
                p.y += paso_y;
            else
                p.x += paso_x;
            err += 2 * menor - 2 * mayor;
        }
        else
            err += 2 * menor;
        if (x_mayor)
            p.x += paso_x;
        else
            p.y += paso_y;
    }
}

// A wide line: the pixels whose centres fall in the stroke of the segment,
// with its end caps.
void i_linea_ancha(const dc_t *dc, const superficie_t *sup, const RECT &area, POINT a, POINT b, double ancho,
                   DWORD remate, uint32_t valor)
{
    // Points stand for pixel centres; the stroke covers [-w/2, w/2) across.
    double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
    double dx = bx - ax, dy = by - ay;
    double largo = std::sqrt(dx * dx + dy * dy);
    double medio = ancho / 2.0;
    // A segment of zero length has no direction, so the x axis is used. Its square or round cap
    // can then still be drawn as a dot.
    double ux = largo > 0 ? dx / largo : 1.0, uy = largo > 0 ? dy / largo : 0.0;
    // A square cap reaches half the width, in whole pixels, past each end.
    double extension = remate == PS_ENDCAP_SQUARE ? std::floor(medio) : 0.0;
    if (largo == 0 && remate == PS_ENDCAP_FLAT)
        return;
    // The stroke's box, cut to the drawable area before it becomes integers
    // (the ends may lie far beyond any surface).
    LONG x0 = static_cast<LONG>(std::max<double>(std::floor(std::min(ax, bx) - ancho) - 1, area.left));
    // The margin of a full width plus one pixel is more than the caps need; the exact test is made
    // per pixel below.
    LONG x1 = static_cast<LONG>(std::min<double>(std::ceil(std::max(ax, bx) + ancho) + 1, area.right));
    LONG y0 = static_cast<LONG>(std::max<double>(std::floor(std::min(ay, by) - ancho) - 1, area.top));
    LONG y1 = static_cast<LONG>(std::min<double>(std::ceil(std::max(ay, by) + ancho) + 1, area.bottom));
    for (LONG y = y0; y < y1; y++)
        for (LONG x = x0; x < x1; x++)
        {
            // Position of the pixel's centre relative to a, split into t along the segment and n
            // across it.
            double px = x + 0.5 - ax, py = y + 0.5 - ay;
            double t = px * ux + py * uy;
            double n = -px * uy + py * ux;
            // The upper side is excluded so that the stroke has as many rows as its width. A
            // horizontal line of width 3 takes n = -1, 0 and 1; one of width 2 takes n = -1 and 0.
            bool dentro = n >= -medio && n < medio && t >= -extension && t < largo + extension;
            // Round caps add a disc of half the width around each end point.
            if (!dentro && remate == PS_ENDCAP_ROUND)
            {
                double qx = x + 0.5 - bx, qy = y + 0.5 - by;
                dentro = px * px + py * py < medio * medio || qx * qx + qy * qy < medio * medio;
            }
            // The box is scanned once, so a pixel that lies in both body and cap is still written
            // one time, which matters for operations such as XOR.
            if (dentro)
                i_pon_pixel(dc, sup, area, x, y, valor);
        }
}

void i_dibuja_linea_dp(const dc_t *dc, POINT desde, POINT hasta)
{
    // Takes end points already in device units. Without a surface or a pen, or with a null pen,
    // nothing is drawn and nothing is reported.
    const superficie_t *sup = i_superficie(dc);
    const pluma_t *p = i_pluma(dc);
    if (sup == nullptr || p == nullptr || (p->estilo & PS_STYLE_MASK) == PS_NULL)
        return;
    RECT area = i_area_dibujo(dc, sup);
    if (i_vacio(area))
        return;
    // Width in device units, scaled as the x axis is (by the whole transform
    // when a world transform is in force).
    double escala = std::fabs(static_cast<double>(dc->e.ext_vista.cx) / dc->e.ext_ventana.cx);
    if (!i_mundo_identidad(dc->e.mundo))
    {
        double m[6];
        i_matriz_lp_a_dp(dc->e, m);
        // The root of the determinant is the mean scale of the two axes: a world transform that
        // doubles both has determinant 4, and a pen of width 3 becomes 6 pixels wide.
        escala = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    }
    double ancho = p->ancho * escala;
    bool geometrica = p->tipo == OBJ_EXTPEN && (p->estilo & PS_TYPE_MASK) == PS_GEOMETRIC;
    uint32_t valor = i_pixel_de_color(sup, p->brocha.lbColor);
    // Above 1.5 pixels the line becomes a filled stroke, which takes neither dash pattern nor
    // background. A plain pen of width 1 goes this way once the scale doubles it, while width 0
    // and cosmetic pens stay thin at any scale.
    if ((geometrica || p->tipo == OBJ_PEN) && ancho > 1.5)
    {
        // Plain pens have no cap setting and are drawn with round ends.
        DWORD remate = p->tipo == OBJ_PEN ? PS_ENDCAP_ROUND : (p->estilo & PS_ENDCAP_MASK);
        i_linea_ancha(dc, sup, area, desde, hasta, ancho, remate, valor);
        return;
    }
    i_linea_fina(dc, sup, area, desde, hasta, valor, i_patron(p, 1), dc->e.modo_fondo == OPAQUE,
                 i_pixel_de_color(sup, dc->e.color_fondo));
    // A geometric pen is a stroke: an oblique one reaches its last pixel.
    if (geometrica && (p->estilo & PS_STYLE_MASK) != PS_USERSTYLE && desde.x != hasta.x && desde.y != hasta.y &&
        i_patron(p, 1).empty())
        i_pon_pixel(dc, sup, area, hasta.x, hasta.y, valor);
}

void i_dibuja_linea(const dc_t *dc, POINT desde, POINT hasta)
{
    i_lp_a_dp(dc->e, &desde);
    i_lp_a_dp(dc->e, &hasta);
    i_dibuja_linea_dp(dc, desde, hasta);
}

// Copies a block between surfaces of the same size in device units; a
// monochrome source paints the target's text and background colours, a
// colour source becomes white on a monochrome target where it matches the
// source's background colour.
void i_copia_bloque(const dc_t *dc_destino, const superficie_t *destino, RECT r, const dc_t *dc_origen,
                    const superficie_t *origen, POINT o, DWORD rop)
{
    // The block stays within the source as well.
    LONG recorte_izq = std::max<LONG>(0, -o.x), recorte_arr = std::max<LONG>(0, -o.y);
    // Target and source corners move together by the part that lies before the source's first
    // column or row: with o.x at -3 the block starts 3 pixels further right and reads from column
    // 0. The caller has already cut r to the target.
    r.left += recorte_izq;
    o.x += recorte_izq;
    r.top += recorte_arr;
    o.y += recorte_arr;
    // What remains of the source from its corner onwards limits the size.
    r.right = std::min(r.right, r.left + origen->ancho - o.x);
    r.bottom = std::min(r.bottom, r.top + origen->alto - o.y);
    if (i_vacio(r))
        return;
    // The target's colours are converted for the target surface and the source's background for
    // the source surface, so each can be compared or stored directly in the loop.
    uint32_t texto = i_pixel_de_color(destino, dc_destino->e.color_texto);
    uint32_t fondo = i_pixel_de_color(destino, dc_destino->e.color_fondo);
    uint32_t fondo_origen = i_pixel_de_color(origen, dc_origen->e.color_fondo) & k_BLANCO;
    bool mismo = destino == origen;
    std::vector<uint32_t> fila;
    LONG ancho = r.right - r.left;
    for (LONG i = 0; i < r.bottom - r.top; i++)
    {
        // Overlapping blocks on one surface go bottom-up when moving down.
        LONG y = (mismo && o.y < r.top) ? r.bottom - r.top - 1 - i : i;
        const uint32_t *s = origen->fila(o.y + y) + o.x;
        uint32_t *d = destino->fila(r.top + y) + r.left;
        // Surfaces of the same kind can copy words unchanged. memmove is needed because the two
        // runs may overlap when a block moves sideways within one row.
        if (rop == SRCCOPY && origen->monocromo == destino->monocromo)
        {
            std::memmove(d, s, static_cast<size_t>(ancho) * sizeof(uint32_t));
            continue;
        }
        // The source row is copied aside first. On a shared surface the writes below could
        // otherwise change source pixels of the same row before they are read.
        fila.assign(s, s + ancho);
        for (LONG x = 0; x < ancho; x++)
        {
            uint32_t v = fila[static_cast<size_t>(x)];
            if (origen->monocromo && !destino->monocromo)
                v = (v & k_BLANCO) != 0 ? fondo : texto;
            else if (!origen->monocromo && destino->monocromo)
                v = (v & k_BLANCO) == fondo_origen ? k_BLANCO : 0;
            // SRCINVERT combines the pixel after its colour conversion, not the raw source word.
            d[x] = rop == SRCINVERT ? (d[x] ^ v) : v;
        }
    }
}

} // namespace

// ---- Internal interface ----

std::recursive_mutex &objgdi_mutex(void)
{
    // Recursive because public functions call one another with the lock held; RestoreDC, for one,
    // goes through SelectObject.
    static std::recursive_mutex mutex;
    return mutex;
}

// The table takes over the pointer; the caller must not delete it and should free it through
// DeleteObject.
HGDIOBJ objgdi_registra(objgdi_t *objeto)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_registra(objeto, false);
}

// For objects that DeleteObject must leave alone. The table owns these as well.
HGDIOBJ objgdi_registra_stock(objgdi_t *objeto)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_registra(objeto, true);
}

// The lock is released on return, so a caller that goes on using the pointer should hold
// objgdi_mutex() itself; otherwise another thread may delete the object meanwhile.
objgdi_t *objgdi_busca(HGDIOBJ h, DWORD tipo)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    entrada_t *e = i_entrada(h);
    if (e == nullptr || (tipo != 0 && e->objeto->tipo != tipo))
        return nullptr;
    return e->objeto.get();
}

HFONT objgdi_fuente_de_dc(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr ? nullptr : static_cast<HFONT>(dc->e.fuente);
}

// Weak default: a normal definition elsewhere in the link takes its place. With this one, stock
// fonts have no handle and new contexts start with a null font.
__attribute__((weak)) objgdi_t *objgdi_crea_fuente_stock(int)
{
    return nullptr;
}

HDC gdi32_crea_dc_ventana(HWND hwnd, LONG ancho, LONG alto)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // Creates the entry if the window is new. At an unchanged size the pixels are kept; at a new
    // size the surface starts over in white, and contexts already open on the window see the new
    // one.
    superficie_ventana_t &sv = i_contextos().ventanas[hwnd];
    ancho = std::max<LONG>(ancho, 0);
    alto = std::max<LONG>(alto, 0);
    if (sv.sup.pixeles == nullptr || sv.sup.ancho != ancho || sv.sup.alto != alto)
    {
        // Windows beyond 2^28 pixels get no surface, hence no context.
        if (static_cast<int64_t>(ancho) * alto > (int64_t{ 1 } << 28))
        {
            i_contextos().ventanas.erase(hwnd);
            return nullptr;
        }
        // The extra word keeps the vector from being empty for a window of zero width or height,
        // so the pixel pointer is not null and the surface counts as created.
        sv.datos.assign(static_cast<size_t>(ancho) * static_cast<size_t>(alto) + 1, k_BLANCO);
        sv.sup.ancho = ancho;
        sv.sup.alto = alto;
        sv.sup.pixeles = sv.datos.data();
    }
    return i_crea_dc(OBJ_DC, hwnd);
}

BOOL gdi32_libera_dc_ventana(HWND hwnd, HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    // A context of another window, or a memory context, is refused and left alive.
    if (dc == nullptr || dc->tipo != OBJ_DC || dc->ventana != hwnd)
        return FALSE;
    i_destruye_dc(hdc);
    return TRUE;
}

HWND gdi32_ventana_de_dc(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr || dc->tipo != OBJ_DC ? nullptr : dc->ventana;
}

void gdi32_olvida_ventana(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // The handles are gathered first, because i_destruye_dc erases from the map this loop walks.
    std::vector<HDC> suyos;
    for (auto &[valor, dc] : i_contextos().dcs)
        if (dc.tipo == OBJ_DC && dc.ventana == hwnd)
            suyos.push_back(reinterpret_cast<HDC>(valor));
    for (HDC hdc : suyos)
        i_destruye_dc(hdc);
    i_contextos().ventanas.erase(hwnd);
}

int gdi32_rellena_rect(HDC hdc, const RECT *rect, HBRUSH hbr)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    auto *b = objgdi_busca_como<brocha_t>(hbr, OBJ_BRUSH);
    // Returns 0 for bad arguments or a missing surface, and 1 in the other cases, also when a null
    // brush or the clip leaves nothing to paint.
    if (dc == nullptr || rect == nullptr || b == nullptr)
        return 0;
    // A recording context stores the fill in logical units and draws nothing.
    if (grabador_mf_t *g = dc_metafile(dc))
        return g->graba_relleno(hbr, *rect), 1;
    const superficie_t *sup = i_superficie(dc);
    if (sup == nullptr)
        return 0;
    if (b->logica.lbStyle == BS_NULL)
        return 1;
    // The rectangle is mapped as a block, so one that runs backwards covers the pixels given by
    // i_bloque_a_dispositivo. The fill then writes the colour directly; ROP2 plays no part in it.
    RECT bloque = i_bloque_a_dispositivo(dc->e, POINT{ rect->left, rect->top }, POINT{ rect->right, rect->bottom });
    RECT r = i_interseca(bloque, i_area_dibujo(dc, sup));
    if (i_vacio(r))
        return 1;
    uint32_t valor = i_pixel_de_color(sup, b->logica.lbColor);
    // A single clip rectangle is already in r. For several, the region is cut to r and its pieces
    // are filled one by one.
    if (!dc->e.con_clip || dc->e.clip.rects.size() == 1)
        i_rellena(sup, r, valor);
    else
        for (const RECT &c : region_combina(dc->e.clip, region_de_rect(r.left, r.top, r.right, r.bottom), RGN_AND).rects)
            i_rellena(sup, c, valor);
    return 1;
}

// ---- GDI32 ----

template <typename T>
static BOOL i_lee_campo(HDC hdc, T estado_dc_t::*campo, T *destino)
{
    // Shared body of the getters: the member pointer chooses the field and T follows from it. A
    // null destination fails the same way as an unknown context.
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr || destino == nullptr)
        return FALSE;
    *destino = dc->e.*campo;
    return TRUE;
}

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // Null is accepted and gives the same result as a valid context, since hdc is checked here but
    // nothing is copied from it.
    if (hdc != nullptr && i_dc(hdc) == nullptr)
        return nullptr;
    return i_crea_dc(OBJ_MEMDC, nullptr);
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (i_dc(hdc) == nullptr)
        return FALSE;
    // Works on memory and window contexts alike. A window's surface is not touched, so its pixels
    // outlive the context.
    i_destruye_dc(hdc);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (i_dc(hdc) == nullptr)
        return 0;
    // Every context reports the screen, memory contexts included.
    switch (index)
    {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return i_mm_horizontales();
    case VERTSIZE:
        return i_mm_verticales();
    case HORZRES:
        return k_ANCHO_PANTALLA;
    case VERTRES:
        return k_ALTO_PANTALLA;
    case BITSPIXEL:
        return k_BITS_PANTALLA;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // More colours than the palette-style count can express, so -1 is the answer at this
        // depth.
        return -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return k_PPP;
    default:
        return 0;
    }
}

int WINAPI SaveDC(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return 0;
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_SAVEDC, {});
    // Stores a copy of the state, handles included but without counting them as selected. The
    // returned depth, 1 for the first save, is the level that RestoreDC accepts.
    dc->guardados.push_back(dc->e);
    return static_cast<int>(dc->guardados.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    // Negative values count back from the newest level: with 3 saved, -1 means level 3 and -3
    // means level 1. Zero is refused, as is a level beyond the stack.
    int nivel = nSavedDC < 0 ? static_cast<int>(dc->guardados.size()) + nSavedDC + 1 : nSavedDC;
    if (nivel <= 0 || nivel > static_cast<int>(dc->guardados.size()))
        return FALSE;
    // The record keeps the level relative to the top, so level 3 of 3 is written as -1. It has to
    // be computed before the stack is cut below.
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_RESTOREDC, { nivel - static_cast<int>(dc->guardados.size()) - 1 });
    // Copied because the resize destroys the element. The restored level and those above it are
    // dropped.
    estado_dc_t guardado = dc->guardados[static_cast<size_t>(nivel - 1)];
    dc->guardados.resize(static_cast<size_t>(nivel - 1));

    // Objects come back through SelectObject's rules; one deleted since is left as it is.
    estado_dc_t actual = dc->e;
    // The saved handles are set aside and the current ones kept in the state, so that SelectObject
    // sees a real change for each object. Assigning them directly would leave the selection counts
    // and the bitmaps' owners tied to the old objects.
    HGDIOBJ objetos[] = { guardado.pluma, guardado.brocha, guardado.fuente, guardado.bitmap };
    guardado.pluma = actual.pluma;
    guardado.brocha = actual.brocha;
    guardado.fuente = actual.fuente;
    guardado.bitmap = actual.bitmap;
    dc->e = guardado;
    for (HGDIOBJ h : objetos)
        if (h != nullptr && i_entrada(h) != nullptr && !i_entrada(h)->borrado_pendiente)
            SelectObject(hdc, h);
    return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int i)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_stock(i);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    entrada_t *e = i_entrada(h);
    // An object waiting for deletion can no longer be selected, even where it is already the
    // current one.
    if (dc == nullptr || e == nullptr || e->borrado_pendiente)
        return nullptr;
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba_objeto(h);
    HGDIOBJ *ranura = nullptr;
    switch (e->objeto->tipo)
    {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        ranura = &dc->e.pluma;
        break;
    case OBJ_BRUSH:
        ranura = &dc->e.brocha;
        break;
    case OBJ_FONT:
        ranura = &dc->e.fuente;
        break;
    case OBJ_BITMAP: {
        // Only memory contexts take bitmaps, each bitmap in one context at a time.
        auto *bm = static_cast<bitmap_t *>(e->objeto.get());
        // The stock default bitmap is exempt, since fresh memory contexts share it.
        if (dc->tipo != OBJ_MEMDC || (bm->dc != nullptr && bm->dc != hdc && !e->stock))
            return nullptr;
        // The old bitmap gives up its owner before the new one gets it. When the same bitmap is
        // selected again, the owner is cleared here and set back right after.
        if (auto *anterior = objgdi_busca_como<bitmap_t>(dc->e.bitmap, OBJ_BITMAP))
            if (anterior->dc == hdc)
                anterior->dc = nullptr;
        if (!e->stock)
            bm->dc = hdc;
        ranura = &dc->e.bitmap;
        break;
    }
    default:
        return nullptr;
    }
    HGDIOBJ anterior = *ranura;
    // Selecting the current object again must not raise its count, because there would be no
    // matching deselection.
    if (anterior == h)
        return anterior;
    *ranura = h;
    e->selecciones++;
    // This may free the old object if its deletion was pending. The returned handle is then
    // already unknown to the table, and later calls with it fail cleanly because values are not
    // reused.
    i_deselecciona_de_dc(anterior);
    return anterior;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    entrada_t *e = i_entrada(ho);
    if (e == nullptr)
        return FALSE;
    if (e->stock)
        return TRUE;
    // A selected object cannot go yet, because contexts find it by handle while drawing. The
    // caller is told it succeeded, and i_deselecciona_de_dc finishes the job.
    if (e->selecciones > 0)
    {
        e->borrado_pendiente = true;
        return TRUE;
    }
    i_libera(ho);
    return TRUE;
}

static int i_get_object(HANDLE h, int c, LPVOID pv, bool ancho)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    entrada_t *e = i_entrada(h);
    if (e == nullptr)
        return 0;
    // The object describes itself according to its own type; the flag tells it whether the A or
    // the W form was called.
    return e->objeto->describe(c, pv, ancho);
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv)
{
    return i_get_object(h, c, pv, false);
}

int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv)
{
    return i_get_object(h, c, pv, true);
}

DWORD WINAPI GetObjectType(HGDIOBJ h)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // Contexts live in their own map, so both are searched. The shared handle counter rules out a
    // match in the two at once.
    if (dc_t *dc = i_dc(static_cast<HDC>(h)))
        return dc->tipo;
    entrada_t *e = i_entrada(h);
    return e == nullptr ? 0 : e->objeto->tipo;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return nullptr;
    // A recording context gives its objects only if its recorder reports that it keeps state.
    if (grabador_mf_t *g = dc_metafile(dc); g != nullptr && !g->con_estado())
        return nullptr;
    switch (type)
    {
    // Both pen types share one slot, so asking for either returns the current pen whatever its
    // type.
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return dc->e.pluma;
    case OBJ_BRUSH:
        return dc->e.brocha;
    case OBJ_FONT:
        return dc->e.fuente;
    case OBJ_BITMAP:
        return dc->e.bitmap;
    default:
        return nullptr;
    }
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // A null pen is the stock one.
    if (iStyle == PS_NULL)
        return static_cast<HPEN>(i_stock(NULL_PEN));
    auto *p = new pluma_t(OBJ_PEN);
    switch (iStyle)
    {
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT:
    case PS_INSIDEFRAME:
        p->estilo = static_cast<DWORD>(iStyle);
        break;
    // Styles that are not listed fall back to a solid pen instead of failing.
    default:
        p->estilo = PS_SOLID;
        break;
    }
    // A negative width counts by its size, so -4 gives 4. Width 0 is kept and is drawn as a thin
    // line at any scale.
    p->ancho = static_cast<DWORD>(cWidth < 0 ? -cWidth : cWidth);
    p->brocha.lbColor = color;
    return static_cast<HPEN>(i_registra(p, false));
}

HPEN WINAPI ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH *plbrush, DWORD cStyle, const DWORD *pstyle)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (plbrush == nullptr)
        return nullptr;
    DWORD estilo = iPenStyle & PS_STYLE_MASK;
    DWORD tipo = iPenStyle & PS_TYPE_MASK;
    // A dash array makes sense for PS_USERSTYLE alone; passing one, or a count, with another style
    // is an error.
    if ((cStyle != 0 || pstyle != nullptr) && estilo != PS_USERSTYLE)
        return nullptr;
    switch (estilo)
    {
    // Returned before the type, width and brush are examined, so a null pen succeeds whatever
    // these hold.
    case PS_NULL:
        return static_cast<HPEN>(i_stock(NULL_PEN));
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT:
        break;
    case PS_USERSTYLE: {
        if (cStyle == 0 || cStyle > 16 || pstyle == nullptr)
            return nullptr;
        bool alguno = false;
        for (DWORD i = 0; i < cStyle; i++)
        {
            // Lengths with the top bit set are negative when read as signed and are refused.
            if (static_cast<int32_t>(pstyle[i]) < 0)
                return nullptr;
            alguno = alguno || pstyle[i] != 0;
        }
        // An array of nothing but zeros is refused; the pattern loops of i_linea_fina count on a
        // positive length.
        if (!alguno)
            return nullptr;
        break;
    }
    case PS_INSIDEFRAME:
        break;
    case PS_ALTERNATE:
        if (tipo == PS_GEOMETRIC)
            return nullptr;
        break;
    default:
        return nullptr;
    }
    if (tipo == PS_GEOMETRIC)
    {
        // A geometric stroke filled with a null brush would paint nothing, so the null pen stands
        // for it.
        if (plbrush->lbStyle == BS_NULL)
            return static_cast<HPEN>(i_stock(NULL_PEN));
    }
    else if (tipo == PS_COSMETIC)
    {
        // Cosmetic pens are exactly one pixel wide and of a solid colour.
        if (cWidth != 1 || plbrush->lbStyle != BS_SOLID)
            return nullptr;
    }
    else
        return nullptr;
    auto *p = new pluma_t(OBJ_EXTPEN);
    // The whole style word is kept, as i_dibuja_linea_dp later reads the type and end cap bits
    // from it.
    p->estilo = iPenStyle;
    p->ancho = cWidth;
    p->brocha = *plbrush;
    // The lengths are copied, so the caller's array need not outlive the call.
    if (estilo == PS_USERSTYLE)
        p->trazos.assign(pstyle, pstyle + cStyle);
    return static_cast<HPEN>(i_registra(p, false));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    LOGBRUSH lb = { BS_SOLID, color, 0 };
    return CreateBrushIndirect(&lb);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH *plbrush)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (plbrush == nullptr)
        return nullptr;
    auto *b = new brocha_t;
    b->logica = *plbrush;
    return static_cast<HBRUSH>(i_registra(b, false));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    // The limit is 2^28 pixels inclusive, or 1 GiB at four bytes each: 16384 by 16384 still
    // passes. The product is formed in 64 bits.
    if (dc == nullptr || cx < 0 || cy < 0 || static_cast<int64_t>(cx) * cy > (int64_t{ 1 } << 28))
        return nullptr;
    // An empty size gives one monochrome pixel, as the system does.
    if (cx == 0 || cy == 0)
        return static_cast<HBITMAP>(i_registra(i_nuevo_bitmap(1, 1, true), false));
    // Compatible with a memory context means with the bitmap it holds.
    bool monocromo = false;
    // A memory context that still holds its default bitmap therefore gives a monochrome result.
    // For a colour one, pass a window context or select a colour bitmap first.
    if (dc->tipo == OBJ_MEMDC)
    {
        const superficie_t *sup = i_superficie(dc);
        monocromo = sup == nullptr || sup->monocromo;
    }
    return static_cast<HBITMAP>(i_registra(i_nuevo_bitmap(cx, cy, monocromo), false));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO *pbmi, UINT usage, void **ppvBits, HANDLE hSection,
                                DWORD offset)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // Cleared before the checks, so a failed call does not leave an old pointer with the caller.
    if (ppvBits != nullptr)
        *ppvBits = nullptr;
    (void)offset;
    if (hdc != nullptr && i_dc(hdc) == nullptr)
        return nullptr;
    if (pbmi == nullptr || usage != DIB_RGB_COLORS || hSection != nullptr)
        return nullptr;
    const BITMAPINFOHEADER &c = pbmi->bmiHeader;
    // 32-bit uncompressed DIBs only.
    if (c.biSize < sizeof(BITMAPINFOHEADER) || c.biPlanes != 1 || c.biBitCount != 32 || c.biCompression != BI_RGB)
        return nullptr;
    // A negative height marks rows stored top-down; its size is the real number of rows.
    LONG ancho = c.biWidth, alto = c.biHeight < 0 ? -c.biHeight : c.biHeight;
    if (ancho <= 0 || alto <= 0 || static_cast<int64_t>(ancho) * alto > (int64_t{ 1 } << 28))
        return nullptr;
    bitmap_t *bm = i_nuevo_bitmap(ancho, alto, false);
    bm->es_dib = true;
    // A positive height stores the bottom row first. The rest of the code goes through fila() and
    // need not know the order.
    bm->sup.abajo_arriba = c.biHeight > 0;
    bm->cabecera = c;
    // A longer header may have been passed, but just this first part was copied, so its size field
    // is set to match.
    bm->cabecera.biSize = sizeof(BITMAPINFOHEADER);
    // Points into the bitmap's own storage: what the caller writes there is seen by the next
    // drawing call, and the pointer dies with the bitmap.
    if (ppvBits != nullptr)
        *ppvBits = bm->sup.pixeles;
    return static_cast<HBITMAP>(i_registra(bm, false));
}

// Writes a setter and getter pair for one field of the state. The setter records the value when
// the context is recording, stores it unchecked and returns the old one; both return fallo for an
// unknown context. Attributes that need validation have their own functions.
#define VSTWIN32_ATRIBUTO(tipo_valor, Set, Get, campo, fallo, registro)        \
    tipo_valor WINAPI Set(HDC hdc, tipo_valor valor)                             \
    {                                                                            \
        std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());           \
        dc_t *dc = i_dc(hdc);                                                    \
        if (dc == nullptr)                                                       \
            return fallo;                                                        \
        if (grabador_mf_t *g = dc_metafile(dc))                                  \
            g->graba(registro, { static_cast<LONG>(valor) });                    \
        tipo_valor anterior = dc->e.campo;                                       \
        dc->e.campo = valor;                                                     \
        return anterior;                                                         \
    }                                                                            \
    tipo_valor WINAPI Get(HDC hdc)                                               \
    {                                                                            \
        std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());           \
        dc_t *dc = i_dc(hdc);                                                    \
        return dc == nullptr ? fallo : dc->e.campo;                              \
    }

int WINAPI SetROP2(HDC hdc, int rop2)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    // Values outside R2_BLACK to R2_WHITE are refused because i_rop2 derives its truth table from
    // the number. Zero is not a valid operation, so it can signal failure.
    if (dc == nullptr || rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_SETROP2, { rop2 });
    int anterior = dc->e.rop2;
    dc->e.rop2 = rop2;
    return anterior;
}

int WINAPI GetROP2(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr ? 0 : dc->e.rop2;
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    // The mode decides whether gaps in dashed lines are painted, so a value other than these two
    // is not stored.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_SETBKMODE, { mode });
    int anterior = dc->e.modo_fondo;
    dc->e.modo_fondo = mode;
    return anterior;
}

int WINAPI GetBkMode(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr ? 0 : dc->e.modo_fondo;
}

// These colours serve more than text: the background paints dash gaps and, with the text colour,
// replaces the pixels of a monochrome source in i_copia_bloque.
VSTWIN32_ATRIBUTO(COLORREF, SetBkColor, GetBkColor, color_fondo, CLR_INVALID, EMR_SETBKCOLOR)
VSTWIN32_ATRIBUTO(COLORREF, SetTextColor, GetTextColor, color_texto, CLR_INVALID, EMR_SETTEXTCOLOR)

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return 0xFFFFFFFF; // GDI_ERROR
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_SETTEXTALIGN, { static_cast<LONG>(align) });
    UINT anterior = dc->e.alineacion;
    dc->e.alineacion = align;
    return anterior;
}

UINT WINAPI GetTextAlign(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr ? 0xFFFFFFFF : dc->e.alineacion;
}

BOOL WINAPI SetMiterLimit(HDC hdc, FLOAT limit, PFLOAT old)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(dc))
    {
        // The record takes integers, so the float's bit pattern is carried over unchanged, not
        // converted to a whole number.
        uint32_t bits;
        std::memcpy(&bits, &limit, sizeof bits);
        g->graba(EMR_SETMITERLIMIT, { static_cast<LONG>(bits) });
    }
    if (old != nullptr)
        *old = dc->limite_inglete;
    dc->limite_inglete = limit;
    return TRUE;
}

BOOL WINAPI GetMiterLimit(HDC hdc, PFLOAT plimit)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    if (plimit != nullptr)
        *plimit = dc->limite_inglete;
    return TRUE;
}

int WINAPI SetMapMode(HDC hdc, int iMode)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr || iMode < MM_TEXT || iMode > MM_ANISOTROPIC)
        return 0;
    estado_dc_t &e = dc->e;
    int anterior = e.modo_mapa;
    // Choosing a scalable mode again keeps the extents the caller has set. Choosing a fixed mode
    // again resets them.
    if (iMode == anterior && (iMode == MM_ISOTROPIC || iMode == MM_ANISOTROPIC))
        return anterior;
    int mmx = i_mm_horizontales(), mmy = i_mm_verticales();
    // The negative height makes y grow upwards in the modes that use it.
    SIZE vista = { k_ANCHO_PANTALLA, -k_ALTO_PANTALLA };
    switch (iMode)
    {
    case MM_TEXT:
        e.ext_ventana = SIZE{ 1, 1 };
        e.ext_vista = SIZE{ 1, 1 };
        break;
    // Tenths of a millimetre: the 508 by 286 mm screen gives a window of 5080 by 2860. Isotropic
    // mode starts from the same extents until the caller sets others.
    case MM_LOMETRIC:
    case MM_ISOTROPIC:
        e.ext_ventana = SIZE{ mmx * 10, mmy * 10 };
        e.ext_vista = vista;
        break;
    case MM_HIMETRIC:
        e.ext_ventana = SIZE{ mmx * 100, mmy * 100 };
        e.ext_vista = vista;
        break;
    case MM_LOENGLISH:
        // Hundredths of an inch: 508 mm gives 2000 units, that is 20 inches, and 286 mm gives 1126
        // after rounding.
        e.ext_ventana = SIZE{ MulDiv(1000, mmx, 254), MulDiv(1000, mmy, 254) };
        e.ext_vista = vista;
        break;
    case MM_HIENGLISH:
        e.ext_ventana = SIZE{ MulDiv(10000, mmx, 254), MulDiv(10000, mmy, 254) };
        e.ext_vista = vista;
        break;
    case MM_TWIPS:
        // There are 1440 twips to an inch, so the 20 inch width becomes 28800 units.
        e.ext_ventana = SIZE{ MulDiv(14400, mmx, 254), MulDiv(14400, mmy, 254) };
        e.ext_vista = vista;
        break;
    default: // MM_ANISOTROPIC keeps the extents it had
        break;
    }
    e.modo_mapa = iMode;
    return anterior;
}

int WINAPI GetMapMode(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    return dc == nullptr ? 0 : dc->e.modo_mapa;
}

// Shared by the two origins and the current position. The old value goes out before the new one is
// stored.
static BOOL i_pon_punto(HDC hdc, POINT estado_dc_t::*campo, int x, int y, LPPOINT anterior)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    if (anterior != nullptr)
        *anterior = dc->e.*campo;
    dc->e.*campo = POINT{ x, y };
    return TRUE;
}

static BOOL i_pon_extension(HDC hdc, SIZE estado_dc_t::*campo, int x, int y, LPSIZE anterior)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    // The old extent is reported even when the new one is then ignored or refused.
    if (anterior != nullptr)
        *anterior = dc->e.*campo;
    // Only the two scalable modes take extents; the others ignore them.
    if (dc->e.modo_mapa != MM_ISOTROPIC && dc->e.modo_mapa != MM_ANISOTROPIC)
        return TRUE;
    // Zero would become a divisor in one of the two mapping directions.
    if (x == 0 || y == 0)
        return FALSE;
    dc->e.*campo = SIZE{ x, y };
    // The correction changes the viewport whichever extent was set, and it only shrinks. Setting
    // the window extent first and the viewport after it fits the drawing into the size asked for.
    if (dc->e.modo_mapa == MM_ISOTROPIC)
        i_ajusta_isotropico(dc->e);
    return TRUE;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return i_pon_punto(hdc, &estado_dc_t::org_ventana, x, y, lppt);
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return i_pon_punto(hdc, &estado_dc_t::org_vista, x, y, lppt);
}

BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    return i_pon_extension(hdc, &estado_dc_t::ext_ventana, x, y, lpsz);
}

BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE lpsz)
{
    return i_pon_extension(hdc, &estado_dc_t::ext_vista, x, y, lpsz);
}

BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT lppoint)
{
    return i_lee_campo(hdc, &estado_dc_t::org_ventana, lppoint);
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    return i_lee_campo(hdc, &estado_dc_t::org_vista, lppoint);
}

BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE lpsize)
{
    return i_lee_campo(hdc, &estado_dc_t::ext_ventana, lpsize);
}

BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE lpsize)
{
    // In isotropic mode this is the corrected extent, which can be smaller than the one passed to
    // SetViewportExtEx.
    return i_lee_campo(hdc, &estado_dc_t::ext_vista, lpsize);
}

BOOL WINAPI DPtoLP(HDC hdc, LPPOINT lppt, int c)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    // A null array is accepted when the count is zero or negative, as no point is then read.
    // Points are converted in place.
    if (dc == nullptr || (lppt == nullptr && c > 0))
        return FALSE;
    for (int i = 0; i < c; i++)
        i_dp_a_lp(dc->e, &lppt[i]);
    return TRUE;
}

BOOL WINAPI LPtoDP(HDC hdc, LPPOINT lppt, int c)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr || (lppt == nullptr && c > 0))
        return FALSE;
    for (int i = 0; i < c; i++)
        i_lp_a_dp(dc->e, &lppt[i]);
    return TRUE;
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return ERROR;
    if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_INTERSECTCLIPRECT, { left, top, right, bottom });
    // The rectangle is turned into device units now and kept that way, so later changes of mapping
    // do not move the clip.
    RECT r = i_rect_a_dispositivo(dc->e, left, top, right, bottom);
    region_t nueva = region_de_rect(r.left, r.top, r.right, r.bottom);
    // Without an earlier clip the rectangle becomes the clip; afterwards the region can only get
    // smaller here.
    dc->e.clip = dc->e.con_clip ? region_combina(dc->e.clip, nueva, RGN_AND) : nueva;
    dc->e.con_clip = true;
    return dc->e.clip.tipo();
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr || lprect == nullptr)
        return ERROR;
    const superficie_t *sup = i_superficie(dc);
    RECT r = sup == nullptr ? RECT{ 0, 0, 0, 0 } : i_area_dibujo(dc, sup);
    // The corners are mapped back to logical units without reordering, so with y growing upwards
    // the top comes out larger than the bottom.
    POINT p[2] = { { r.left, r.top }, { r.right, r.bottom } };
    i_dp_a_lp(dc->e, &p[0]);
    i_dp_a_lp(dc->e, &p[1]);
    *lprect = RECT{ p[0].x, p[0].y, p[1].x, p[1].y };
    if (i_vacio(r))
        return NULLREGION;
    // The kind describes the clip region as a whole, not what is left of it within the surface.
    return dc->e.con_clip ? dc->e.clip.tipo() : SIMPLEREGION;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // An open path takes the move for itself and is not recorded here; the recorder is asked only
    // when no path is open.
    if (dc_t *dc = i_dc(hdc); dc != nullptr && dc_trayecto_abierto(dc))
        dc_trayecto_mueve(dc);
    else if (grabador_mf_t *g = dc != nullptr ? dc_metafile(dc) : nullptr)
        g->graba(EMR_MOVETOEX, { x, y });
    // The position is kept in logical units and mapped when a line is drawn, so a change of
    // mapping in between shifts the line's start as well.
    return i_pon_punto(hdc, &estado_dc_t::posicion, x, y, lppt);
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    return i_lee_campo(hdc, &estado_dc_t::posicion, lppt);
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return FALSE;
    // Both ends in logical units, handed to the recorder along with the record.
    POINT caja[2] = { dc->e.posicion, POINT{ x, y } };
    if (dc_trayecto_abierto(dc))
        dc_trayecto_linea(dc, dc->e.posicion, POINT{ x, y });
    else if (grabador_mf_t *g = dc_metafile(dc))
        g->graba(EMR_LINETO, { x, y }, caja, 2);
    else
        i_dibuja_linea(dc, dc->e.posicion, POINT{ x, y });
    // The position advances whether the line was drawn, recorded or added to a path, and also when
    // it was clipped away.
    dc->e.posicion = POINT{ x, y };
    return TRUE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *destino = i_dc(hdc);
    dc_t *origen = i_dc(hdcSrc);
    if (destino == nullptr || origen == nullptr || (rop != SRCCOPY && rop != SRCINVERT))
        return FALSE;
    if (grabador_mf_t *g = dc_metafile(destino))
        return g->graba_bloque(x, y, cx, cy, origen, x1, y1, rop), TRUE;
    const superficie_t *sd = i_superficie(destino);
    const superficie_t *so = i_superficie(origen);
    if (sd == nullptr || so == nullptr)
        return FALSE;
    // The opposite corner is formed with i_suma, so a huge extent stops at the 32-bit limit and
    // does not turn the block round.
    RECT rd = i_bloque_a_dispositivo(destino->e, POINT{ x, y }, POINT{ i_suma(x, cx), i_suma(y, cy) });
    RECT ro = i_bloque_a_dispositivo(origen->e, POINT{ x1, y1 }, POINT{ i_suma(x1, cx), i_suma(y1, cy) });
    // Blocks of the same device size only: the source's corner follows the
    // target's as the target is clipped.
    LONG ancho = std::min(rd.right - rd.left, ro.right - ro.left);
    // There is no stretching. If the target maps to 10 pixels and the source to 20, the first 10
    // of the source are copied.
    LONG alto = std::min(rd.bottom - rd.top, ro.bottom - ro.top);
    rd.right = rd.left + ancho;
    rd.bottom = rd.top + alto;
    RECT recortado = i_interseca(rd, i_area_dibujo(destino, sd));
    if (i_vacio(recortado))
        return TRUE;
    if (!destino->e.con_clip || destino->e.clip.rects.size() == 1)
    {
        // Whatever the clip takes off the target's left and top is added to the source corner: a
        // block at -5 cut to 0 reads from 5 pixels further in.
        POINT o = { ro.left + (recortado.left - rd.left), ro.top + (recortado.top - rd.top) };
        i_copia_bloque(destino, sd, recortado, origen, so, o, rop);
        return TRUE;
    }
    // A clip of several rectangles: the block piece by piece, bottom-up when
    // it moves down on its own surface so that no piece reads a written one.
    region_t trozos = region_combina(
            destino->e.clip, region_de_rect(recortado.left, recortado.top, recortado.right, recortado.bottom), RGN_AND);
    // A copy of the pieces, because their order may be turned round. Each piece then works out its
    // own source corner from the uncut block.
    std::vector<RECT> orden = trozos.rects;
    if (sd == so && ro.top < rd.top)
        std::reverse(orden.begin(), orden.end());
    for (const RECT &c : orden)
    {
        POINT o = { ro.left + (c.left - rd.left), ro.top + (c.top - rd.top) };
        i_copia_bloque(destino, sd, c, origen, so, o, rop);
    }
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    dc_t *dc = i_dc(hdc);
    if (dc == nullptr)
        return CLR_INVALID;
    const superficie_t *sup = i_superficie(dc);
    if (sup == nullptr)
        return CLR_INVALID;
    // Logical coordinates are mapped first, so the bounds test and the read are both in device
    // pixels.
    POINT p = { x, y };
    i_lp_a_dp(dc->e, &p);
    // Only the surface limits the read, not the clip.
    if (p.x < 0 || p.x >= sup->ancho || p.y < 0 || p.y >= sup->alto)
        return CLR_INVALID;
    return i_color_de_pixel(sup->fila(p.y)[p.x]);
}

} // extern "C"

// ---- Services shared with the other drawing modules ----

dc_t *dc_busca(HDC hdc) { return i_dc(hdc); }
// The dc_ functions from here on take no lock; their callers must hold objgdi_mutex() for as long
// as they use the pointers returned.
const superficie_t *dc_superficie(const dc_t *dc) { return i_superficie(dc); }
RECT dc_area_dibujo(const dc_t *dc, const superficie_t *sup) { return i_area_dibujo(dc, sup); }
uint32_t dc_pixel_de_color(const superficie_t *sup, COLORREF c) { return i_pixel_de_color(sup, c); }
COLORREF dc_color_de_pixel(uint32_t p) { return i_color_de_pixel(p); }
void dc_pon_pixel(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y, uint32_t valor)
{
    i_pon_pixel(dc, sup, area, x, y, valor);
}
bool dc_en_clip(const dc_t *dc, int64_t x, int64_t y) { return i_en_clip(dc, x, y); }
void dc_pon_tramo(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t y, int64_t x0, int64_t x1,
                  uint32_t valor)
{
    i_pon_tramo(dc, sup, area, y, x0, x1, valor);
}
void dc_pon_tramos(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y,
                   const tramo_t *tramos, size_t n, uint32_t valor)
{
    // The direct path below needs a result that does not depend on the target, a colour surface
    // and a clip that area already covers. Otherwise the runs go one by one through i_pon_tramo.
    if (dc->e.rop2 != R2_COPYPEN || sup->monocromo || (dc->e.con_clip && dc->e.clip.rects.size() != 1))
    {
        for (size_t i = 0; i < n; i++)
            i_pon_tramo(dc, sup, area, y + tramos[i].y, x + tramos[i].x0, x + tramos[i].x1, valor);
        return;
    }
    // The pen's value as it is, within area alone: the runs written at once.
    for (size_t i = 0; i < n; i++)
    {
        // Run coordinates are offsets from (x, y), so one set of runs can be drawn at different
        // places.
        const int64_t fy = y + tramos[i].y;
        if (fy < area.top || fy >= area.bottom)
            continue;
        const int64_t x0 = std::max<int64_t>(x + tramos[i].x0, area.left);
        const int64_t x1 = std::min<int64_t>(x + tramos[i].x1, area.right);
        uint32_t *fila = sup->fila(static_cast<LONG>(fy));
        for (int64_t fx = x0; fx < x1; fx++)
            fila[fx] = valor;
    }
}
void dc_rellena_rects(const dc_t *dc, const superficie_t *sup, const RECT *rects, size_t n, uint32_t valor)
{
    RECT area = i_area_dibujo(dc, sup);
    // The same three conditions as in dc_pon_tramos, worked out once for the whole list.
    const bool directa = dc->e.rop2 == R2_COPYPEN && !sup->monocromo && (!dc->e.con_clip || dc->e.clip.rects.size() == 1);
    for (size_t i = 0; i < n; i++)
    {
        const RECT &c = rects[i];
        // Rows are cut to the area first; a rectangle wholly above or below it leaves y0 at or
        // beyond y1 and draws nothing.
        LONG y0 = std::max(c.top, area.top), y1 = std::min(c.bottom, area.bottom);
        if (directa)
        {
            // The pen's value as it is, within area alone: each row at once.
            LONG x0 = std::max(c.left, area.left), x1 = std::min(c.right, area.right);
            for (LONG y = y0; y < y1 && x0 < x1; y++)
                std::fill(sup->fila(y) + x0, sup->fila(y) + x1, valor);
            continue;
        }
        // i_pon_tramo cuts the columns and applies ROP2 and the clip. Rectangles that overlap are
        // combined with the target once for each, which shows with XOR.
        for (LONG y = y0; y < y1; y++)
            i_pon_tramo(dc, sup, area, y, c.left, c.right, valor);
    }
}
void dc_rellena_region(const dc_t *dc, const superficie_t *sup, const region_t &r, uint32_t valor)
{
    dc_rellena_rects(dc, sup, r.rects.data(), r.rects.size(), valor);
}
void dc_matriz_lp_a_dp(const estado_dc_t &e, double m[6]) { i_matriz_lp_a_dp(e, m); }
void dc_linea_dp(const dc_t *dc, POINT desde, POINT hasta) { i_dibuja_linea_dp(dc, desde, hasta); }
bool dc_con_mundo(const estado_dc_t &e) { return !i_mundo_identidad(e.mundo); }
void dc_lp_a_dp(const estado_dc_t &e, POINT *p) { i_lp_a_dp(e, p); }
void dc_dp_a_lp(const estado_dc_t &e, POINT *p) { i_dp_a_lp(e, p); }
const pluma_t *dc_pluma(const dc_t *dc) { return i_pluma(dc); }
// Checks the type as well, so it gives null if the slot holds no living brush.
const brocha_t *dc_brocha(const dc_t *dc) { return i_objeto<brocha_t>(dc->e.brocha, OBJ_BRUSH); }
HGDIOBJ dc_stock(int indice) { return i_stock(indice); }
// Each call must be matched by one to dc_deselecciona_objeto, or an object deleted meanwhile stays
// in the table.
void dc_selecciona_objeto(HGDIOBJ h) { i_selecciona_en_dc(h); }
void dc_deselecciona_objeto(HGDIOBJ h) { i_deselecciona_de_dc(h); }
// The caller owns the result until it registers it, and must have checked the size beforehand.
bitmap_t *dc_nuevo_bitmap(LONG ancho, LONG alto, bool monocromo) { return i_nuevo_bitmap(ancho, alto, monocromo); }
