// The device-context model of the stand-in's GDI32 part, shared by its
// drawing modules: surfaces, bitmaps, pens, brushes, regions, a context's
// state and the services every drawing module needs (finding a context, its
// surface and drawable area, colour to pixel, logical to device units through
// the world transform and the mapping, pixel and span writers that honour the
// clip region).
//
// Rules a drawing module keeps:
// - Coordinates reach the surface through dc_lp_a_dp (or dc_matriz_lp_a_dp
//   for sub-pixel work): the world transform of GM_ADVANCED applies first,
//   then the mapping mode.
// - Pixels reach the surface only through dc_pon_pixel, dc_pon_tramo(s) or
//   dc_rellena_region: they apply the ROP2 and leave out what lies outside
//   the clip region (area, from dc_area_dibujo, is only a quick bound).
//
// Everything here is used under objgdi_mutex(), which the public functions
// take once.
#pragma once

#include "objetos_gdi.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// ---- Regions ----

// A set of pixels in device units as disjoint rectangles in y-x bands: bands
// run top to bottom without overlapping, the rectangles of a band share its
// top and bottom and run left to right without touching; two bands that meet
// have different rectangles. Empty: no rectangles.
struct region_t {
    std::vector<RECT> rects;

    bool vacia() const { return rects.empty(); }
    // The bounding box, (0, 0, 0, 0) when empty.
    RECT caja() const;
    bool contiene(LONG x, LONG y) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int tipo() const;
};

// The region of a rectangle (put in order; empty when it has no area).
region_t region_de_rect(LONG left, LONG top, LONG right, LONG bottom);
// RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (RGN_COPY answers a).
region_t region_combina(const region_t &a, const region_t &b, int modo);
// The interior of polygons in device units under ALTERNATE or WINDING:
// pixel (x, y) is in when the point (x, y) is inside, left and top edges
// included, right and bottom ones left out.
// With filas, only the rows from filas->top to filas->bottom are made (a fill
// needs no rows outside the area it may draw on).
region_t region_de_poligonos(const POINT *puntos, const INT *cuentas, int num_poligonos, int modo_relleno,
                             const RECT *filas = nullptr);
region_t region_desplazada(const region_t &r, LONG dx, LONG dy);

struct region_obj_t : objgdi_t {
    region_obj_t() : objgdi_t(OBJ_REGION) {}

    region_t r;

    int describe(int, void *, bool) const override { return 0; }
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
    region_t clip;              // device units, meaningful when con_clip
    int modo_relleno = ALTERNATE; // polygon fill mode
    int modo_grafico = GM_COMPATIBLE;
    XFORM mundo = { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }; // world to page
};

// A path being built or ended on a context, in device units: points with
// their PT_* types (PT_CLOSEFIGURE may be or-ed into the last point of a
// figure). Not part of what SaveDC keeps.
struct trayecto_t {
    enum estado_t { NINGUNO, ABIERTO, CERRADO };
    estado_t estado = NINGUNO;
    std::vector<POINT> puntos;
    std::vector<BYTE> tipos;
    bool nueva_figura = true; // the next point starts a figure
};

struct dc_t {
    DWORD tipo = OBJ_DC; // OBJ_DC or OBJ_MEMDC
    HWND ventana = nullptr;
    estado_dc_t e;
    std::vector<estado_dc_t> guardados;
    FLOAT limite_inglete = 10.0f; // not part of what SaveDC keeps
    trayecto_t trayecto;
};

// ---- Services (gdi32.cpp) ----

// The live context of a handle, NULL otherwise.
dc_t *dc_busca(HDC hdc);

// The surface a context draws on, NULL when it has none.
const superficie_t *dc_superficie(const dc_t *dc);

// Where a context may draw: the bounding box of its clip region within its
// surface, device units. A quick bound: the writers below also honour the
// region itself.
RECT dc_area_dibujo(const dc_t *dc, const superficie_t *sup);

// Whether the device pixel (x, y) lies in the context's clip (the surface
// is not looked at).
bool dc_en_clip(const dc_t *dc, int64_t x, int64_t y);

// The pixel word of a colour on a surface (the nearer of black and white on
// a monochrome one), and back.
uint32_t dc_pixel_de_color(const superficie_t *sup, COLORREF c);
COLORREF dc_color_de_pixel(uint32_t p);

// Writes one pixel through the context's ROP2 when (x, y) lies in area and
// in the clip region.
void dc_pon_pixel(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y, uint32_t valor);

// Writes the pixels x0 <= x < x1 of row y through the ROP2, those in area and
// in the clip region.
void dc_pon_tramo(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t y, int64_t x0, int64_t x1,
                  uint32_t valor);

// A run of pixels: columns x0 <= x < x1 of row y.
struct tramo_t {
    int32_t y;
    int32_t x0;
    int32_t x1;
};

// Writes the n runs moved by (x, y) as dc_pon_tramo does.
void dc_pon_tramos(const dc_t *dc, const superficie_t *sup, const RECT &area, int64_t x, int64_t y,
                   const tramo_t *tramos, size_t n, uint32_t valor);

// Writes every pixel of a region (device units) that lies on the surface and
// in the clip region, through the ROP2.
void dc_rellena_region(const dc_t *dc, const superficie_t *sup, const region_t &r, uint32_t valor);
// The same for n rectangles that do not overlap, in that order.
void dc_rellena_rects(const dc_t *dc, const superficie_t *sup, const RECT *rects, size_t n, uint32_t valor);

// Logical to device units (world transform, then mapping; rounded to
// nearest) and back.
void dc_lp_a_dp(const estado_dc_t &e, POINT *p);
void dc_dp_a_lp(const estado_dc_t &e, POINT *p);

// The whole logical to device transform as an affine map without rounding:
// xd = m[0] x + m[2] y + m[4], yd = m[1] x + m[3] y + m[5].
void dc_matriz_lp_a_dp(const estado_dc_t &e, double m[6]);

// Whether the world transform is in force and not the identity (figures then
// go through polygons instead of axis-aligned shortcuts).
bool dc_con_mundo(const estado_dc_t &e);

// A line of the selected pen between two device points, as LineTo draws it
// (a cosmetic pen leaves out the last pixel), honouring the clip.
void dc_linea_dp(const dc_t *dc, POINT desde, POINT hasta);

// ---- Paths (gdi32_trayectos.cpp) ----

// While a path is open on a context the figure calls add to it instead of
// drawing. Points are given in logical units.
bool dc_trayecto_abierto(const dc_t *dc);
// MoveToEx: the next line starts a figure.
void dc_trayecto_mueve(dc_t *dc);
// LineTo from the current position (which starts a figure when needed).
void dc_trayecto_linea(dc_t *dc, POINT desde, POINT hasta);
// Polyline (cerrado false) or Polygon (cerrado true): a figure of its own.
void dc_trayecto_figura(dc_t *dc, const POINT *puntos, int n, bool cerrado);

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

// ---- Metafile recording (gdi32_metafile.cpp) ----

// A context made by CreateEnhMetaFileW or CreateMetaFileW records instead of
// drawing. Each drawing entry point asks dc_metafile first; given a recorder
// it hands over the call and draws nothing. State setters hand it over and
// also apply the state. Coordinates are logical units of the context.
struct grabador_mf_t {
    virtual ~grabador_mf_t() = default;
    // A record of type tipo (EMR_*) holding the 32-bit fields in order; the
    // logical points of caja (n of them) widen the picture's bounds.
    virtual void graba(DWORD tipo, std::initializer_list<LONG> campos, const POINT *caja = nullptr, int n = 0) = 0;
    // EMR_POLYLINE or EMR_POLYGON of the points.
    virtual void graba_puntos(DWORD tipo, const POINT *puntos, int n) = 0;
    // A pen or brush selected: made in the picture on first use, then selected.
    virtual void graba_objeto(HGDIOBJ h) = 0;
    // FillRect of the logical rectangle with the brush.
    virtual void graba_relleno(HGDIOBJ brocha, const RECT &r) = 0;
    // ExtTextOutW's call: an EMR_EXTTEXTOUTW record, its text cell widening
    // the bounds.
    virtual BOOL graba_texto(int x, int y, UINT opciones, const RECT *rect, LPCWSTR texto, UINT n,
                             const int *dx) = 0;
    // BitBlt from another context (SRCCOPY or SRCINVERT): an EMR_BITBLT
    // record carrying the source block as a 32-bit bottom-up DIB.
    virtual void graba_bloque(int x, int y, int cx, int cy, const dc_t *origen, int x1, int y1, DWORD rop) = 0;
    // A closed path consumed by FillPath, StrokePath or StrokeAndFillPath
    // (tipo EMR_FILLPATH, EMR_STROKEPATH, EMR_STROKEANDFILLPATH): the
    // records that rebuild it from its flattened points (device units)
    // between EMR_BEGINPATH and EMR_ENDPATH, then the consuming record.
    virtual void graba_trayecto(DWORD tipo, const std::vector<POINT> &puntos, const std::vector<BYTE> &tipos) = 0;
    // Whether the context answers for its state (current objects): an
    // enhanced metafile context does, a Windows metafile context does not.
    virtual bool con_estado() const = 0;
};

// The recorder of a live metafile context, NULL for every other context.
grabador_mf_t *dc_metafile(const dc_t *dc);
