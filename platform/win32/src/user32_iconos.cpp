// Icons and cursors of the stand-in: records of copied pixels behind handles
// that are never reused, drawn onto device contexts through the context
// model's services. Everything runs under objgdi_mutex(), which also guards
// the bitmaps read and made here.
#include "contexto_dc.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Keeps icons and cursors in one table of pixel records and paints them on device contexts.
// CreateIconIndirect copies the caller's bitmaps into a record, so later changes to those bitmaps
// do not reach the icon; GetIconInfo goes the other way and builds new bitmaps from the record.
// DrawIconEx looks the record up and stretches it onto the surface of the context. The helpers
// take no lock themselves and rely on the exported functions holding it.
struct icono_t {
    bool es_icono = true;
    DWORD caliente_x = 0, caliente_y = 0;
    LONG ancho = 0, alto = 0;
    bool con_color = false;
    // Set when at least one pixel of a non-monochrome colour bitmap has a non-zero top byte;
    // DrawIconEx then blends instead of masking.
    bool con_alfa = false;
    std::vector<uint32_t> color; // 0xAARRGGBB; the XOR half of a monochrome icon
    std::vector<uint8_t> mascara; // 1 where the AND mask is set
};

struct iconos_t {
    std::unordered_map<uintptr_t, icono_t> vivos;
    uintptr_t siguiente = 0x4000;
};

iconos_t &i_iconos()
{
    // Allocated once and not deleted, so the table is still usable while other static objects are
    // destroyed at exit.
    static iconos_t *iconos = new iconos_t;
    return *iconos;
}

// The live bitmap of a handle.
const bitmap_t *i_bitmap(HBITMAP h)
{
    return h == nullptr ? nullptr : objgdi_busca_como<bitmap_t>(h, OBJ_BITMAP);
}

uint32_t i_pixel(const bitmap_t *bm, LONG x, LONG y)
{
    // Reads outside the bitmap give 0, so a mask smaller than the colour bitmap counts as opaque
    // in the part it does not cover.
    if (bm == nullptr || x < 0 || y < 0 || x >= bm->sup.ancho || y >= bm->sup.alto)
        return 0;
    return bm->sup.fila(y)[x];
}

// A new registered bitmap of the pixels.
HBITMAP i_bitmap_de(LONG ancho, LONG alto, bool monocromo, const std::vector<uint32_t> &pixeles)
{
    bitmap_t *bm = dc_nuevo_bitmap(ancho, alto, monocromo);
    for (LONG y = 0; y < alto; y++)
        std::copy_n(pixeles.data() + static_cast<size_t>(y) * ancho, ancho, bm->sup.fila(y));
    return static_cast<HBITMAP>(objgdi_registra(bm));
}

icono_t *i_icono(HICON h)
{
    // The pointer returned stays good when other icons are added, but not after its own entry is
    // erased, so use it only under the lock.
    auto it = i_iconos().vivos.find(reinterpret_cast<uintptr_t>(h));
    return it == i_iconos().vivos.end() ? nullptr : &it->second;
}

uint8_t i_canal(uint32_t p, int c)
{
    // Channel 0 is the lowest byte (blue) and 3 the highest (alpha).
    return static_cast<uint8_t>(p >> (8 * c));
}

} // namespace

extern "C" {

HICON WINAPI CreateIconIndirect(PICONINFO piconinfo)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (piconinfo == nullptr)
        return nullptr;
    const bitmap_t *mascara = i_bitmap(piconinfo->hbmMask);
    const bitmap_t *color = i_bitmap(piconinfo->hbmColor);
    // A null colour handle is a valid request for a monochrome icon; a non-null one that names no
    // live bitmap is an error.
    if (mascara == nullptr || (piconinfo->hbmColor != nullptr && color == nullptr))
        return nullptr;
    icono_t ic;
    ic.es_icono = piconinfo->fIcon != FALSE;
    ic.caliente_x = ic.es_icono ? 0 : piconinfo->xHotspot;
    ic.caliente_y = ic.es_icono ? 0 : piconinfo->yHotspot;
    ic.con_color = color != nullptr;
    // Without a colour bitmap the mask holds the AND half over the XOR half.
    ic.ancho = ic.con_color ? color->sup.ancho : mascara->sup.ancho;
    // A 32x64 mask alone makes a 32x32 icon.
    ic.alto = ic.con_color ? color->sup.alto : mascara->sup.alto / 2;
    if (ic.ancho <= 0 || ic.alto <= 0)
        return nullptr;
    size_t n = static_cast<size_t>(ic.ancho) * static_cast<size_t>(ic.alto);
    ic.color.resize(n);
    ic.mascara.resize(n);
    for (LONG y = 0; y < ic.alto; y++)
        for (LONG x = 0; x < ic.ancho; x++) {
            size_t i = static_cast<size_t>(y) * ic.ancho + x;
            ic.mascara[i] = (i_pixel(mascara, x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
            if (ic.con_color) {
                uint32_t p = i_pixel(color, x, y);
                // Monochrome colour pixels become plain black or white with a zero top byte, so
                // they cannot turn blending on.
                if (color->sup.monocromo)
                    p = (p & 0xFFFFFFu) != 0 ? 0x00FFFFFFu : 0;
                ic.color[i] = p;
                if ((p >> 24) != 0 && !color->sup.monocromo)
                    ic.con_alfa = true;
            } else {
                // The XOR row lies one icon height below its AND row: for a 32-row icon, row 5
                // pairs with row 37.
                ic.color[i] = (i_pixel(mascara, x, y + ic.alto) & 0xFFFFFFu) != 0 ? 0x00FFFFFFu : 0;
            }
        }
    iconos_t &iconos = i_iconos();
    uintptr_t h = iconos.siguiente;
    iconos.siguiente += 4;
    iconos.vivos.emplace(h, std::move(ic));
    return reinterpret_cast<HICON>(h);
}

BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const icono_t *ic = i_icono(hIcon);
    if (ic == nullptr || piconinfo == nullptr)
        return FALSE;
    piconinfo->fIcon = ic->es_icono ? TRUE : FALSE;
    // The hot spot of an icon is reported as its centre, 16 for a width of 32; only cursors give
    // back the stored one.
    piconinfo->xHotspot = ic->es_icono ? static_cast<DWORD>(ic->ancho / 2) : ic->caliente_x;
    piconinfo->yHotspot = ic->es_icono ? static_cast<DWORD>(ic->alto / 2) : ic->caliente_y;
    // Without colour both halves go into one mask bitmap: 1024 pixels become 2048, with the XOR
    // half starting at index 1024.
    std::vector<uint32_t> mascara(ic->mascara.size() * (ic->con_color ? 1 : 2));
    for (size_t i = 0; i < ic->mascara.size(); i++) {
        mascara[i] = ic->mascara[i] != 0 ? 0x00FFFFFFu : 0;
        if (!ic->con_color)
            mascara[i + ic->mascara.size()] = ic->color[i] & 0x00FFFFFFu;
    }
    // Each call registers new bitmaps that are independent of the record, so destroying the icon
    // leaves them alive.
    piconinfo->hbmMask = i_bitmap_de(ic->ancho, ic->con_color ? ic->alto : 2 * ic->alto, true, mascara);
    piconinfo->hbmColor = ic->con_color ? i_bitmap_de(ic->ancho, ic->alto, false, ic->color) : nullptr;
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_iconos().vivos.erase(reinterpret_cast<uintptr_t>(hIcon)) != 0 ? TRUE : FALSE;
}

BOOL WINAPI DestroyCursor(HCURSOR hCursor)
{
    // Cursors live in the same table as icons, and the lock is taken in DestroyIcon.
    return DestroyIcon(hCursor);
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                       HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    (void)istepIfAniCur;
    (void)hbrFlickerFreeDraw;
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const icono_t *ic = i_icono(hIcon);
    dc_t *dc = dc_busca(hdc);
    if (ic == nullptr || dc == nullptr || (diFlags & DI_NORMAL) == 0)
        return FALSE;
    const superficie_t *sup = dc_superficie(dc);
    if (sup == nullptr)
        return TRUE;
    LONG ancho = cxWidth != 0 ? cxWidth : ic->ancho;
    LONG alto = cyWidth != 0 ? cyWidth : ic->alto;
    POINT p0 = { xLeft, yTop }, p1 = { xLeft + ancho, yTop + alto };
    // Both corners are converted, so the scale of the context applies to the size too; a mirrored
    // or empty result draws nothing and still succeeds.
    dc_lp_a_dp(dc->e, &p0);
    dc_lp_a_dp(dc->e, &p1);
    LONG w = p1.x - p0.x, h = p1.y - p0.y;
    if (w <= 0 || h <= 0)
        return TRUE;
    RECT area = dc_area_dibujo(dc, sup);
    LONG x0 = std::max(p0.x, area.left), x1 = std::min(p1.x, area.right);
    LONG y0 = std::max(p0.y, area.top), y1 = std::min(p1.y, area.bottom);
    bool con_mascara = (diFlags & DI_MASK) != 0, con_imagen = (diFlags & DI_IMAGE) != 0;
    for (LONG y = y0; y < y1; y++) {
        uint32_t *fila = sup->fila(y);
        // Picks the nearest source row, measured from the unclipped top: 16 rows stretched to 32
        // give 31 * 16 / 32 = 15 for the last one. Since y - p0.y stays below h, the index stays
        // inside the icon.
        size_t sy = static_cast<size_t>(static_cast<int64_t>(y - p0.y) * ic->alto / h);
        for (LONG x = x0; x < x1; x++) {
            size_t sx = static_cast<size_t>(static_cast<int64_t>(x - p0.x) * ic->ancho / w);
            size_t i = sy * static_cast<size_t>(ic->ancho) + sx;
            uint32_t d = fila[x];
            uint32_t s = ic->color[i];
            if (ic->con_alfa && con_mascara && con_imagen) {
                uint32_t a = s >> 24;
                uint32_t r = 0;
                for (int c = 0; c < 3; c++)
                    r |= ((i_canal(s, c) * a + i_canal(d, c) * (255u - a) + 127u) / 255u) << (8 * c);
                r |= (a + (i_canal(d, 3) * (255u - a) + 127u) / 255u) << 24;
                d = r;
            } else {
                if (con_mascara)
                    d = ic->mascara[i] != 0 ? d : (d & 0xFF000000u);
                // After the mask step, a kept pixel XORed with black stays as it was and with
                // white is inverted, while a cleared pixel takes the image colour. The top byte of
                // the destination is preserved.
                if (con_imagen)
                    d = con_mascara ? (d ^ (s & 0x00FFFFFFu)) : (s & 0x00FFFFFFu) | (d & 0xFF000000u);
            }
            if (sup->monocromo)
                d = dc_pixel_de_color(sup, dc_color_de_pixel(d));
            fila[x] = d;
        }
    }
    return TRUE;
}

} // extern "C"
