// System cursors of the stand-in: one shared cursor per standard id, made on
// first use from a 32 x 32 colour bitmap and mask (a black square at the hot
// spot over a transparent field) and kept for the life of the process.
#include <windows.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr LONG i_LADO = 32;

struct cursor_sistema_t
{
    WORD id;
    DWORD calienteX;
    DWORD calienteY;
};

// Hot spots as the reference system places them.
constexpr cursor_sistema_t i_CURSORES[] = {
    { 32512, 0, 0 },   // arrow
    { 32513, 3, 9 },   // text beam
    { 32514, 15, 15 }, // wait
    { 32515, 15, 15 }, // cross
    { 32516, 6, 0 },   // up arrow
    { 32642, 7, 7 },   // sizing north-west to south-east
    { 32643, 7, 7 },   // sizing north-east to south-west
    { 32644, 10, 6 },  // sizing west to east
    { 32645, 6, 9 },   // sizing north to south
    { 32646, 10, 10 }, // sizing in four directions
    { 32648, 8, 8 },   // not allowed
    { 32649, 7, 0 },   // hand
    { 32650, 0, 0 },   // arrow with hourglass
    { 32651, 0, 0 },   // arrow with question mark
};

struct cursores_t
{
    std::mutex mutex;
    std::unordered_map<WORD, HCURSOR> hechos;
};

cursores_t &i_cursores()
{
    static cursores_t cursores;
    return cursores;
}

HBITMAP i_bitmap(const std::vector<uint32_t> &palabras)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = i_LADO;
    bi.bmiHeader.biHeight = -i_LADO;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bm != nullptr && bits != nullptr)
        for (size_t i = 0; i < palabras.size(); i++)
            static_cast<uint32_t *>(bits)[i] = palabras[i];
    return bm;
}

HCURSOR i_crea(const cursor_sistema_t &c)
{
    size_t n = static_cast<size_t>(i_LADO) * i_LADO;
    std::vector<uint32_t> color(n, 0), mascara(n, 0x00FFFFFFu);
    for (LONG y = 0; y < 8; y++)
        for (LONG x = 0; x < 8; x++) {
            LONG px = static_cast<LONG>(c.calienteX) + x, py = static_cast<LONG>(c.calienteY) + y;
            if (px < i_LADO && py < i_LADO)
                mascara[static_cast<size_t>(py) * i_LADO + px] = 0;
        }
    ICONINFO ii = {};
    ii.fIcon = FALSE;
    ii.xHotspot = c.calienteX;
    ii.yHotspot = c.calienteY;
    ii.hbmMask = i_bitmap(mascara);
    ii.hbmColor = i_bitmap(color);
    HCURSOR cursor = (ii.hbmMask != nullptr && ii.hbmColor != nullptr) ? CreateIconIndirect(&ii) : nullptr;
    if (ii.hbmMask != nullptr)
        DeleteObject(ii.hbmMask);
    if (ii.hbmColor != nullptr)
        DeleteObject(ii.hbmColor);
    return cursor;
}

} // namespace

extern "C" {

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (hInstance != nullptr)
    {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (!IS_INTRESOURCE(lpCursorName))
    {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpCursorName));
    for (const cursor_sistema_t &c : i_CURSORES)
    {
        if (c.id != id)
            continue;
        cursores_t &cursores = i_cursores();
        std::lock_guard<std::mutex> bloqueo(cursores.mutex);
        auto it = cursores.hechos.find(id);
        if (it != cursores.hechos.end())
            return it->second;
        HCURSOR cursor = i_crea(c);
        if (cursor != nullptr)
            cursores.hechos.emplace(id, cursor);
        return cursor;
    }
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

}
