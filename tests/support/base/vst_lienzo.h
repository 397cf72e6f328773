// A canvas for drawing tests: a memory device context over a top-down 32-bit
// DIB section of the given size, filled with one colour, whose pixels a test
// reads directly (0x00RRGGBB words, the alpha byte masked off by pixel()).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class VstLienzo {
public:
    VstLienzo(LONG ancho, LONG alto, COLORREF fondo = RGB(255, 255, 255)) : ancho_(ancho), alto_(alto)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = ancho;
        bi.bmiHeader.biHeight = -alto;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t *>(bits);
        anterior_ = SelectObject(dc_, bitmap_);
        rellena(fondo);
    }
    ~VstLienzo()
    {
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    VstLienzo(const VstLienzo &) = delete;
    VstLienzo &operator=(const VstLienzo &) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    LONG ancho() const { return ancho_; }
    LONG alto() const { return alto_; }
    uint32_t *bits() const { return bits_; }
    uint32_t pixel(LONG x, LONG y) const { return bits_[y * ancho_ + x] & 0x00FFFFFF; }
    std::vector<uint32_t> copia() const { return std::vector<uint32_t>(bits_, bits_ + ancho_ * alto_); }
    void rellena(COLORREF color)
    {
        uint32_t palabra = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        std::fill(bits_, bits_ + ancho_ * alto_, palabra);
    }

private:
    LONG ancho_, alto_;
    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
    uint32_t *bits_ = NULL;
};
