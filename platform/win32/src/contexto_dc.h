// The device-context model of the stand-in's GDI32 part, shared by its
// drawing modules: surfaces, bitmaps, pens, brushes, a context's state and
// the few services every drawing module needs (finding a context, its
// surface and drawable area, colour to pixel, logical to device units).
//
// Everything here is used under objgdi_mutex(), which the public functions
// take once.
#pragma once

#include "objetos_gdi.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

// ---- Surfaces ----

struct superficie_t {
    LONG ancho = 0;
    LONG alto = 0;
    bool monocromo = false;
    bool abajo_arriba = false;
    uint32_t *pixeles = nullptr;

    uint32_t *fila(LONG y) const
    {
        return pixeles + static_cast<size_t>(abajo_arriba ? alto - 1 - y : y) * static_cast<size_t>(ancho);
    }
};

struct bitmap_t : objgdi_t {
    bitmap_t() : objgdi_t(OBJ_BITMAP) {}

    superficie_t sup;
    std::vector<uint32_t> datos;
    bool es_dib = false;
    BITMAPINFOHEADER cabecera = {};
    HDC dc = nullptr; // the memory context it is selected into

    int describe(int cb, void *buffer, bool) const override
    {
        if (buffer == nullptr)
            return static_cast<int>(sizeof(BITMAP));
        BITMAP bm = {};
        bm.bmType = 0;
        bm.bmWidth = sup.ancho;
        bm.bmHeight = sup.alto;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(sup.monocromo ? 1 : 32);
        if (es_dib)
        {
            bm.bmWidthBytes = sup.ancho * 4;
            bm.bmBits = sup.pixeles;
        }
        else
        {
            // Device bitmaps: rows padded to 16 bits, no bits pointer.
            bm.bmWidthBytes = ((sup.ancho * bm.bmBitsPixel + 15) >> 3) & ~1;
        }
        if (es_dib && cb >= static_cast<int>(sizeof(DIBSECTION)))
        {
            DIBSECTION ds = {};
            ds.dsBm = bm;
            ds.dsBmih = cabecera;
            ds.dsBmih.biSizeImage = static_cast<DWORD>(sup.ancho) * 4 * static_cast<DWORD>(sup.alto);
            std::memcpy(buffer, &ds, sizeof ds);
            return static_cast<int>(sizeof(DIBSECTION));
        }
        if (cb < static_cast<int>(sizeof(BITMAP)))
            return 0;
        std::memcpy(buffer, &bm, sizeof bm);
        return static_cast<int>(sizeof(BITMAP));
    }
};

// ---- Pens and brushes ----

struct pluma_t : objgdi_t {
    explicit pluma_t(DWORD tipo_pluma) : objgdi_t(tipo_pluma) {}

    DWORD estilo = PS_SOLID; // with type, join and cap bits for extended pens
    DWORD ancho = 0;
    LOGBRUSH brocha = { BS_SOLID, 0, 0 };
    std::vector<DWORD> trazos;

    int describe(int cb, void *buffer, bool) const override
    {
        if (tipo == OBJ_PEN)
        {
            if (buffer == nullptr)
                return static_cast<int>(sizeof(LOGPEN));
            if (cb < static_cast<int>(sizeof(LOGPEN)))
                return 0;
            LOGPEN lp = {};
            lp.lopnStyle = estilo;
            lp.lopnWidth.x = static_cast<LONG>(ancho);
            lp.lopnWidth.y = 0;
            lp.lopnColor = brocha.lbColor;
            std::memcpy(buffer, &lp, sizeof lp);
            return static_cast<int>(sizeof(LOGPEN));
        }
        int tamanyo = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + trazos.size() * sizeof(DWORD));
        if (buffer == nullptr)
            return tamanyo;
        if (cb < tamanyo)
            return 0;
        auto *bytes = static_cast<unsigned char *>(buffer);
        EXTLOGPEN elp = {};
        elp.elpPenStyle = estilo;
        elp.elpWidth = ancho;
        elp.elpBrushStyle = brocha.lbStyle;
        elp.elpColor = brocha.lbColor;
        elp.elpHatch = brocha.lbHatch;
        elp.elpNumEntries = static_cast<DWORD>(trazos.size());
        std::memcpy(bytes, &elp, offsetof(EXTLOGPEN, elpStyleEntry));
        if (!trazos.empty())
            std::memcpy(bytes + offsetof(EXTLOGPEN, elpStyleEntry), trazos.data(), trazos.size() * sizeof(DWORD));
        return tamanyo;
    }
};

struct brocha_t : objgdi_t {
    brocha_t() : objgdi_t(OBJ_BRUSH) {}

    LOGBRUSH logica = { BS_SOLID, 0, 0 };

    int describe(int cb, void *buffer, bool) const override
    {
        // Brushes copy as much of their description as fits.
        if (buffer == nullptr)
            return static_cast<int>(sizeof(LOGBRUSH));
        int n = std::min(std::max(cb, 0), static_cast<int>(sizeof(LOGBRUSH)));
        std::memcpy(buffer, &logica, static_cast<size_t>(n));
        return n;
    }
};

// ---- Device contexts ----

struct estado_dc_t {
    HGDIOBJ pluma = nullptr;
    HGDIOBJ brocha = nullptr;
    HGDIOBJ fuente = nullptr;
    HGDIOBJ bitmap = nullptr;
    int rop2 = R2_COPYPEN;
    int modo_fondo = OPAQUE;
    COLORREF color_fondo = 0xFFFFFF;
    COLORREF color_texto = 0;
    UINT alineacion = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int modo_mapa = MM_TEXT;
    POINT org_ventana = { 0, 0 };
    POINT org_vista = { 0, 0 };
    SIZE ext_ventana = { 1, 1 };
    SIZE ext_vista = { 1, 1 };
    POINT posicion = { 0, 0 };
    bool con_clip = false;
    RECT clip = { 0, 0, 0, 0 }; // device units
};

struct dc_t {
    DWORD tipo = OBJ_DC; // OBJ_DC or OBJ_MEMDC
    HWND ventana = nullptr;
    estado_dc_t e;
    std::vector<estado_dc_t> guardados;
    FLOAT limite_inglete = 10.0f; // not part of what SaveDC keeps
};

// ---- Services (gdi32.cpp) ----

// The live context of a handle, NULL otherwise.
dc_t *dc_busca(HDC hdc);

// The surface a context draws on, NULL when it has none.
const superficie_t *dc_superficie(const dc_t *dc);

// Where a context may draw: its clip within its surface, device units.
RECT dc_area_dibujo(const dc_t *dc, const superficie_t *sup);

// The pixel word of a colour on a surface (the nearer of black and white on
// a monochrome one), and back.
uint32_t dc_pixel_de_color(const superficie_t *sup, COLORREF c);
COLORREF dc_color_de_pixel(uint32_t p);

// Writes one pixel through the context's ROP2 when (x, y) lies in area.
void dc_pon_pixel(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y, uint32_t valor);

// Logical to device units (rounded to nearest) and back.
void dc_lp_a_dp(const estado_dc_t &e, POINT *p);
void dc_dp_a_lp(const estado_dc_t &e, POINT *p);

// The pen and brush selected into a context.
const pluma_t *dc_pluma(const dc_t *dc);
const brocha_t *dc_brocha(const dc_t *dc);

// A stock object by index (GetStockObject's), registering it on first use.
HGDIOBJ dc_stock(int indice);

// Reference counting of objects selected into contexts: an object deleted
// while selected is freed when the last context lets it go.
void dc_selecciona_objeto(HGDIOBJ h);
void dc_deselecciona_objeto(HGDIOBJ h);

// A new bitmap of the size (pixels zeroed), not yet registered.
bitmap_t *dc_nuevo_bitmap(LONG ancho, LONG alto, bool monocromo);
