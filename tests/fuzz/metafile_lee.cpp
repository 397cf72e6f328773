// Enhanced metafile bytes from outside, read by the Win32 stand-in: a picture
// is refused or read whole (its bytes are a prefix of the input and its
// header tells their length), plays on a memory context without reading past
// a record, and every handle made is gone once deleted.
//
// Beyond that, two paths must agree: the picture played on two fresh
// contexts gives the same pixels, its copy (CopyEnhMetaFile) holds the same
// bytes and plays to the same pixels, and playing leaves the context's own
// state (objects, mapping, transform, clip) as it found it.
#include "fuzz_comun.h"

#include <windows.h>
#include <vstwin32.h>

#include <cstring>
#include <vector>

namespace {

constexpr int k_LADO = 16;

// A 16 x 16 memory context over a 32-bit DIB section filled with a grey.
struct Lienzo {
    HDC dc = NULL;
    HBITMAP bm = NULL;
    HGDIOBJ antes = NULL;
    uint32_t *bits = nullptr;

    Lienzo()
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = k_LADO;
        bi.bmiHeader.biHeight = -k_LADO;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(NULL);
        void *p = nullptr;
        bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, NULL, 0);
        bits = static_cast<uint32_t *>(p);
        antes = SelectObject(dc, bm);
        for (int i = 0; i < k_LADO * k_LADO; i++)
            bits[i] = 0x00808080;
    }
    ~Lienzo()
    {
        SelectObject(dc, antes);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    std::vector<uint32_t> pixeles() const { return std::vector<uint32_t>(bits, bits + k_LADO * k_LADO); }
};

// What a picture played on the context may not leave changed.
struct Estado {
    HGDIOBJ pluma, brocha, fuente;
    int modo_mapa, modo_grafico, rop2, modo_fondo, modo_relleno;
    POINT org_ventana, org_vista;
    SIZE ext_ventana, ext_vista;
    XFORM mundo;
    RECT clip;
    int clip_tipo;
    COLORREF texto, fondo;

    explicit Estado(HDC dc)
    {
        pluma = GetCurrentObject(dc, OBJ_PEN);
        brocha = GetCurrentObject(dc, OBJ_BRUSH);
        fuente = GetCurrentObject(dc, OBJ_FONT);
        modo_mapa = GetMapMode(dc);
        modo_grafico = GetGraphicsMode(dc);
        rop2 = GetROP2(dc);
        modo_fondo = GetBkMode(dc);
        modo_relleno = GetPolyFillMode(dc);
        GetWindowOrgEx(dc, &org_ventana);
        GetViewportOrgEx(dc, &org_vista);
        GetWindowExtEx(dc, &ext_ventana);
        GetViewportExtEx(dc, &ext_vista);
        GetWorldTransform(dc, &mundo);
        clip_tipo = GetClipBox(dc, &clip);
        texto = GetTextColor(dc);
        fondo = GetBkColor(dc);
    }
    // The first part that differs from o, or nullptr.
    const char *difiere(const Estado &o) const
    {
        if (pluma != o.pluma || brocha != o.brocha || fuente != o.fuente)
            return "selected objects";
        if (modo_mapa != o.modo_mapa || modo_grafico != o.modo_grafico)
            return "mapping or graphics mode";
        if (rop2 != o.rop2 || modo_fondo != o.modo_fondo || modo_relleno != o.modo_relleno)
            return "raster, background or fill mode";
        if (org_ventana.x != o.org_ventana.x || org_ventana.y != o.org_ventana.y || org_vista.x != o.org_vista.x
            || org_vista.y != o.org_vista.y || ext_ventana.cx != o.ext_ventana.cx || ext_ventana.cy != o.ext_ventana.cy
            || ext_vista.cx != o.ext_vista.cx || ext_vista.cy != o.ext_vista.cy)
            return "window or viewport";
        if (std::memcmp(&mundo, &o.mundo, sizeof mundo) != 0)
            return "world transform";
        if (clip_tipo != o.clip_tipo || std::memcmp(&clip, &o.clip, sizeof clip) != 0)
            return "clip";
        if (texto != o.texto || fondo != o.fondo)
            return "text or background colour";
        return nullptr;
    }
};

std::vector<uint32_t> i_juega(HENHMETAFILE h, const RECT *r)
{
    Lienzo l;
    Estado antes(l.dc);
    VSTFUZZ_CHECK(PlayEnhMetaFile(l.dc, h, r), "a picture read does not play");
    const char *cambio = Estado(l.dc).difiere(antes);
    VSTFUZZ_CHECK(cambio == nullptr, "playing changed the context's " << cambio);
    return l.pixeles();
}

std::vector<BYTE> i_bytes(HENHMETAFILE h)
{
    std::vector<BYTE> bits(GetEnhMetaFileBits(h, 0, NULL));
    if (!bits.empty())
        GetEnhMetaFileBits(h, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    if (tamanyo > 0xFFFFFFF)
        return 0;
    HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(tamanyo), datos);
    if (h != NULL) {
        std::vector<BYTE> bits = i_bytes(h);
        VSTFUZZ_CHECK(!bits.empty() && bits.size() <= tamanyo, "read " << bits.size() << " of " << tamanyo);
        VSTFUZZ_CHECK(std::memcmp(bits.data(), datos, bits.size()) == 0, "bytes kept are not the input's");
        ENHMETAHEADER c = {};
        VSTFUZZ_CHECK(GetEnhMetaFileHeader(h, sizeof c, &c) > 0, "no header");
        VSTFUZZ_CHECK(c.nBytes == bits.size(), "header length " << c.nBytes << " for " << bits.size());

        RECT r = {0, 0, k_LADO, k_LADO};
        std::vector<uint32_t> una = i_juega(h, &r);
        VSTFUZZ_CHECK(i_juega(h, &r) == una, "two plays on fresh contexts differ");
        i_juega(h, NULL);

        HENHMETAFILE copia = CopyEnhMetaFileW(h, NULL);
        VSTFUZZ_CHECK(copia != NULL, "no copy");
        VSTFUZZ_CHECK(i_bytes(copia) == bits, "the copy holds other bytes");
        VSTFUZZ_CHECK(i_juega(copia, &r) == una, "the copy plays otherwise");
        VSTFUZZ_CHECK(DeleteEnhMetaFile(copia), "copy not deleted");
        VSTFUZZ_CHECK(DeleteEnhMetaFile(h), "not deleted");
    }
    VSTFUZZ_CHECK(vstwin32_metafiles_vivos() == 0, "metafile handles left");
    return 0;
}
