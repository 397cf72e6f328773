// Shared by the conformance tests of the Win32 graphics calls: a memory
// context over a 32-bit DIB section, read back pixel by pixel, and the
// fixture. The same sources run on Linux against the stand-in and on Windows
// against the real API (under Wine), which is the reference.
#pragma once

#include <base/vst_test_base.h>

#include <windows.h>
#ifndef _WIN32
#include <vstwin32.h>
#endif

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace vstgdi {

// A memory context holding a w x h 32-bit DIB section (rows top-down unless
// abajo_arriba), every pixel set to fondo (0x00RRGGBB as a DIB stores it).
class Lienzo {
public:
    Lienzo(LONG ancho, LONG alto, uint32_t fondo = 0x00FFFFFF, bool abajo_arriba = false)
        : ancho_(ancho), alto_(alto), abajo_arriba_(abajo_arriba)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = ancho;
        bi.bmiHeader.biHeight = abajo_arriba ? alto : -alto;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(NULL);
        void *bits = NULL;
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
        bits_ = static_cast<uint32_t *>(bits);
        anterior_ = SelectObject(dc_, bitmap_);
        for (LONG i = 0; i < ancho * alto; i++)
            bits_[i] = fondo;
    }

    ~Lienzo()
    {
        SelectObject(dc_, anterior_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    Lienzo(const Lienzo &) = delete;
    Lienzo &operator=(const Lienzo &) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    bool valido() const { return dc_ != NULL && bitmap_ != NULL && bits_ != NULL; }

    // The stored word of pixel (x, y), alpha byte included.
    uint32_t palabra(LONG x, LONG y) const { return bits_[fila(y) * ancho_ + x]; }
    void pon_palabra(LONG x, LONG y, uint32_t valor) { bits_[fila(y) * ancho_ + x] = valor; }

    std::vector<uint32_t> copia() const { return std::vector<uint32_t>(bits_, bits_ + ancho_ * alto_); }

    // The pixels whose stored colour (alpha aside) is not fondo.
    std::set<std::pair<LONG, LONG>> distintos(uint32_t fondo = 0x00FFFFFF) const
    {
        std::set<std::pair<LONG, LONG>> r;
        for (LONG y = 0; y < alto_; y++)
            for (LONG x = 0; x < ancho_; x++)
                if ((palabra(x, y) & 0x00FFFFFF) != fondo)
                    r.insert({ x, y });
        return r;
    }

private:
    LONG fila(LONG y) const { return abajo_arriba_ ? alto_ - 1 - y : y; }

    LONG ancho_, alto_;
    bool abajo_arriba_;
    HDC dc_ = NULL;
    HBITMAP bitmap_ = NULL;
    HGDIOBJ anterior_ = NULL;
    uint32_t *bits_ = NULL;
};

// A solid pen or brush deleted at the end of the scope.
template <typename H>
class Objeto {
public:
    explicit Objeto(H h) : h_(h) {}
    ~Objeto()
    {
        if (h_ != NULL)
            DeleteObject(h_);
    }
    Objeto(const Objeto &) = delete;
    Objeto &operator=(const Objeto &) = delete;
    H get() const { return h_; }

private:
    H h_;
};

// A pixel word of a DIB for a COLORREF.
inline uint32_t palabra_de(COLORREF c)
{
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// A top-level window with no frame at (x, y) of w x h client pixels: a
// stand-in window on Linux, a hidden pop-up of the STATIC class on Windows.
HWND crea_ventana(LONG x, LONG y, LONG ancho, LONG alto);
void destruye_ventana(HWND hwnd);
// Posts a message to the calling thread's queue with PostMessageA.
BOOL publica(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The tests' font: Tahoma, not antialiased, of that height (negative: the
// character height), weight and escapement (tenths of a degree).
inline HFONT fuente_tahoma(LONG alto = -20, LONG peso = FW_NORMAL, LONG escapamiento = 0)
{
    LOGFONTW lf = {};
    lf.lfHeight = alto;
    lf.lfEscapement = escapamiento;
    lf.lfOrientation = escapamiento;
    lf.lfWeight = peso;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    const wchar_t *cara = L"Tahoma";
    for (int i = 0; cara[i] != 0; i++)
        lf.lfFaceName[i] = static_cast<WCHAR>(cara[i]);
    return CreateFontIndirectW(&lf);
}

} // namespace vstgdi
