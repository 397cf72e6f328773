// Metafile recording and playback of the stand-in's GDI32 part.
//
// A metafile context is a memory context with a recorder attached (found by
// dc_metafile). The drawing entry points hand their calls to the recorder,
// which appends them as records of the enhanced format and widens the
// picture's bounds (device units of the context, inclusive, as the real
// recorder keeps them). Closing writes the header (bounds, frame in .01 mm,
// description, the reference device's size in pixels and millimetres) before
// the records and an end record after them: the bytes are the enhanced
// format's, so a picture read with SetEnhMetaFileBits plays here as well as
// one recorded here.
//
// Bytes from outside (SetEnhMetaFileBits) are checked whole before a handle
// is made: header, description, and every record's size up to the end
// record. Playback checks each record's size against what it reads and skips
// records it does not know, so no record reads past its end.
//
// Fonts are recorded as EMR_EXTCREATEFONTINDIRECTW with a bare LOGFONTW laid
// out field by field (the face name as 32 UTF-16 units), so the records do
// not depend on the size of wchar_t. A text record's bounds are its cell
// (the advances by the font's height, placed by the text alignment and
// turned by the escapement), as the real recorder widens them.
//
// Everything runs under objgdi_mutex(), taken once by the public functions.
#include "contexto_dc.h"
#include "objetos_gdi.h"
#include "texto_interno.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Raster operation of a plain brush fill. graba_relleno writes it into a blit record that has no
// source, and i_reproduce compares against it: a blit record without a source and with another
// operation draws nothing.
constexpr DWORD k_PATCOPY = 0x00F00021;
// Bitmaps a picture carries or asks to be made: sides and area.
constexpr int64_t k_LADO_MAXIMO = 32767;
// 1 << 24 is 16777216 pixels. At 4 bytes a pixel that is 64 MiB, so the byte counts of a block fit
// the 32-bit fields of its record.
constexpr int64_t k_AREA_MAXIMA = int64_t{ 1 } << 24;
// Flag on the index of a select record: with it the low bits are a GetStockObject number, without
// it they are an index into the picture's own objects.
constexpr DWORD k_STOCK = 0x80000000u;
constexpr size_t k_TAM_CABECERA = sizeof(ENHMETAHEADER);   // 108
constexpr size_t k_TAM_CABECERA_MINIMA = 88;                // the first form of the header
constexpr DWORD k_MAX_OBJETOS = 0xFFFF;                     // nHandles is 16 bits
constexpr double k_MAX_FUENTE = 16384;                      // pixels, a played font's height or width
constexpr double k_MAX_ALCANCE = 1 << 24;                   // logical units, where played text may reach

// ---- Bytes ----

void i_pon32(std::vector<uint8_t> &b, uint32_t v)
{
    // Low byte first, whatever the host's byte order: 0x00010002 is appended as 02 00 01 00.
    // i_lee32 is the inverse.
    for (int i = 0; i < 4; i++)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes that are already there; pos + 4 must not pass the vector's end. cierra
// uses it to fill in a length it learns last.
void i_escribe32(std::vector<uint8_t> &b, size_t pos, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[pos + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t i_lee32(const uint8_t *p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not shift into the
    // sign of an int. Reading byte by byte also spares p any alignment.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

LONG i_lee_long(const uint8_t *p) { return static_cast<LONG>(i_lee32(p)); }

uint32_t i_bits_float(FLOAT f)
{
    // memcpy carries the float's bits unchanged; a cast would convert the value, and 1.0f would be
    // recorded as the integer 1.
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

FLOAT i_float_bits(uint32_t v)
{
    FLOAT f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// ---- Metafile handles ----

struct metafile_t : objgdi_t {
    explicit metafile_t(DWORD tipo_objeto) : objgdi_t(tipo_objeto) {}

    // Readers of these bytes do not check sizes again in full: i_reproduce relies on records of at
    // least 8 bytes that end inside the vector. They must therefore come from cierra or have
    // passed i_valida.
    std::vector<uint8_t> bytes; // a whole, checked enhanced metafile

    int describe(int, void *, bool) const override { return 0; }
};

// Handles made by i_registra_metafile and not yet taken out by i_borra_metafile. i_metafile
// consults the set first, and its size is what vstwin32_metafiles_vivos reports. Access needs
// objgdi_mutex().
std::set<HGDIOBJ> &i_vivos()
{
    static std::set<HGDIOBJ> vivos;
    return vivos;
}

// Wraps finished bytes in an object and gives it a handle. The type decides which functions accept
// the handle later: the same bytes under OBJ_METAFILE are refused by those that ask for
// OBJ_ENHMETAFILE.
HGDIOBJ i_registra_metafile(DWORD tipo, std::vector<uint8_t> bytes)
{
    auto *mf = new metafile_t(tipo);
    mf->bytes = std::move(bytes);
    HGDIOBJ h = objgdi_registra(mf);
    i_vivos().insert(h);
    return h;
}

// The object behind a handle, or null when the handle was not made here or is of the other
// metafile type. The pointer belongs to the handle table and must not be kept past the handle's
// deletion.
const metafile_t *i_metafile(HGDIOBJ h, DWORD tipo)
{
    if (i_vivos().count(h) == 0)
        return nullptr;
    return objgdi_busca_como<metafile_t>(h, tipo);
}

BOOL i_borra_metafile(HGDIOBJ h, DWORD tipo)
{
    // The type is checked before anything changes, so passing another kind of handle to a metafile
    // delete function leaves that object alone and returns FALSE.
    if (i_metafile(h, tipo) == nullptr)
        return FALSE;
    i_vivos().erase(h);
    return DeleteObject(h);
}

// ---- Recorder ----

// A wide text's UTF-16 units (code points above the BMP as pairs).
void i_pon_utf16(std::vector<uint16_t> &u, wchar_t c)
{
    auto cp = static_cast<uint32_t>(c);
    // Example: U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits
    // 0xDE00. A value below 0x10000 goes out as one unit, a lone surrogate included.
    if (cp >= 0x10000 && cp <= 0x10FFFF)
    {
        cp -= 0x10000;
        u.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
        u.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    }
    else
        u.push_back(static_cast<uint16_t>(cp));
}


// Collects the records of one open context. Each graba function appends a complete record, adds
// one to num_registros and widens limites where the call draws; cierra then puts header and end
// record around registros. The recorder borrows its context and does not own it.
struct grabador_t final : grabador_mf_t {
    // Told to the callers through con_estado. It does not change the layout cierra writes, which
    // is the enhanced one in both cases.
    bool mejorado = true;
    // Used to ask for font data while recording, and to tell whether the context behind dc is
    // still the one this recorder was made for.
    HDC hdc = nullptr;
    // Borrowed. It is valid until the context is deleted, so nothing that reads it may run after
    // i_suelta; cierra does not touch it.
    const dc_t *dc = nullptr;
    bool con_marco = false;
    RECT marco = {};
    std::vector<uint16_t> descripcion; // UTF-16 units, terminators included
    SIZE px = {};
    SIZE mm = {};
    std::vector<uint8_t> registros;
    // Records in registros, without the header and the end record. Code that appends a record by
    // hand, not through graba, must add to it, or the header's count is wrong.
    DWORD num_registros = 0;
    // Objects already described in this picture, by handle, so a second selection of the same pen
    // writes just a select record and no second creation record.
    std::unordered_map<HGDIOBJ, DWORD> indices;
    // Index for the next created object. It starts at 1, leaving index 0 unused, and its final
    // value is therefore the handle count that the header needs: two objects take 1 and 2 and
    // leave 3.
    DWORD siguiente_indice = 1;
    bool con_limites = false;
    // Meaningful only while con_limites is true. All four edges are inclusive.
    RECT limites = {};

    // Widens the bounds by logical points, converted with the mapping the context has at this
    // moment. It must run as the call is recorded, because a later change of mapping would place
    // the same points elsewhere.
    void amplia(const POINT *caja, int n)
    {
        for (int i = 0; i < n; i++)
        {
            POINT p = caja[i];
            dc_lp_a_dp(dc->e, &p);
            // The first point sets all four edges. Starting from the zero rectangle would pull the
            // origin into pictures that never reach it.
            if (!con_limites)
            {
                limites = RECT{ p.x, p.y, p.x, p.y };
                con_limites = true;
                continue;
            }
            limites.left = std::min(limites.left, p.x);
            limites.top = std::min(limites.top, p.y);
            limites.right = std::max(limites.right, p.x);
            limites.bottom = std::max(limites.bottom, p.y);
        }
    }

    // Writes type, size and the fields in order, 8 + 4 bytes per field: a select record with one
    // field takes 12. The box is optional; calls that only change state pass none and leave the
    // bounds as they are.
    void graba(DWORD tipo, std::initializer_list<LONG> campos, const POINT *caja = nullptr, int n = 0) override
    {
        i_pon32(registros, tipo);
        i_pon32(registros, static_cast<uint32_t>(8 + 4 * campos.size()));
        for (LONG c : campos)
            i_pon32(registros, static_cast<uint32_t>(c));
        num_registros++;
        amplia(caja, n);
    }

    // Polyline and polygon records: box, count, then 32-bit points. Three points make 8 + 20 + 24
    // = 52 bytes. With no points nothing is recorded.
    void graba_puntos(DWORD tipo, const POINT *puntos, int n) override
    {
        if (puntos == nullptr || n <= 0)
            return;
        // The box inside the record stays in logical units, while amplia converts the points
        // themselves for the header's bounds.
        RECT caja = { puntos[0].x, puntos[0].y, puntos[0].x, puntos[0].y };
        for (int i = 1; i < n; i++)
        {
            caja.left = std::min(caja.left, puntos[i].x);
            caja.top = std::min(caja.top, puntos[i].y);
            caja.right = std::max(caja.right, puntos[i].x);
            caja.bottom = std::max(caja.bottom, puntos[i].y);
        }
        i_pon32(registros, tipo);
        i_pon32(registros, static_cast<uint32_t>(8 + 20 + 8 * static_cast<size_t>(n)));
        for (LONG c : { caja.left, caja.top, caja.right, caja.bottom, static_cast<LONG>(n) })
            i_pon32(registros, static_cast<uint32_t>(c));
        for (int i = 0; i < n; i++)
        {
            i_pon32(registros, static_cast<uint32_t>(puntos[i].x));
            i_pon32(registros, static_cast<uint32_t>(puntos[i].y));
        }
        num_registros++;
        amplia(puntos, n);
    }

    // Records a selection, preceded by a creation record the first time an object is seen. Both
    // cases end in EMR_SELECTOBJECT, which i_reproduce resolves through the index or the stock
    // flag.
    void graba_objeto(HGDIOBJ h) override
    {
        // Stock objects are looked for first: they need no creation record and take no index,
        // since playback fetches them by number.
        for (int i = 0; i <= DEFAULT_GUI_FONT; i++)
            if (dc_stock(i) == h)
            {
                graba(EMR_SELECTOBJECT, { static_cast<LONG>(k_STOCK | static_cast<DWORD>(i)) });
                return;
            }
        auto it = indices.find(h);
        if (it != indices.end())
        {
            graba(EMR_SELECTOBJECT, { static_cast<LONG>(it->second) });
            return;
        }
        // Past the 16-bit range of the handle count the object is left out, and its selection with
        // it; playback then goes on with whatever was selected before.
        if (siguiente_indice >= k_MAX_OBJETOS)
            return;
        DWORD ih = siguiente_indice;
        // Both kinds of pen share pluma_t, so the type asked for in the lookup is what separates a
        // plain pen from an extended one.
        if (auto *pl = objgdi_busca_como<pluma_t>(h, OBJ_PEN))
            graba(EMR_CREATEPEN, { static_cast<LONG>(ih), static_cast<LONG>(pl->estilo), static_cast<LONG>(pl->ancho),
                                     0, static_cast<LONG>(pl->brocha.lbColor) });
        else if (auto *pe = objgdi_busca_como<pluma_t>(h, OBJ_EXTPEN))
            graba_pluma_ext(ih, *pe);
        else if (auto *br = objgdi_busca_como<brocha_t>(h, OBJ_BRUSH))
            graba(EMR_CREATEBRUSHINDIRECT, { static_cast<LONG>(ih), static_cast<LONG>(br->logica.lbStyle),
                                               static_cast<LONG>(br->logica.lbColor),
                                               static_cast<LONG>(br->logica.lbHatch) });
        else if (GetObjectType(h) == OBJ_FONT)
            graba_fuente(ih, h);
        else
            return; // bitmaps are not recorded
        // The index is taken only after a creation record was written. An object that cannot be
        // recorded returns earlier and leaves no gap in the numbering.
        indices.emplace(h, ih);
        siguiente_indice++;
        graba(EMR_SELECTOBJECT, { static_cast<LONG>(ih) });
    }

    void graba_relleno(HGDIOBJ brocha, const RECT &r) override
    {
        // As the real recorder: the brush selected, a blit of it without a
        // source, the context's brush selected again.
        graba_objeto(brocha);
        // The bit pattern of 1.0f goes into the two diagonal places of the source transform,
        // making it the identity. The cast to LONG changes the type and not the bits.
        LONG uno = static_cast<LONG>(i_bits_float(1.0f));
        // The rectangle excludes its right and bottom edges and the bounds include theirs, hence
        // the -1: a fill from 0 to 10 covers pixels 0 to 9.
        POINT caja[2] = { { r.left, r.top }, { r.right - 1, r.bottom - 1 } };
        graba(EMR_BITBLT,
              { r.left, r.top, r.right - 1, r.bottom - 1, r.left, r.top, r.right - r.left, r.bottom - r.top,
                static_cast<LONG>(k_PATCOPY), 0, 0, uno, 0, 0, uno, 0, 0, 0, 0, 0, 0, 0, 0 },
              caja, 2);
        // The fill above changed the selected brush of the picture. Without this record, later
        // shapes would play with the fill's brush in place of the context's own.
        graba_objeto(dc->e.brocha);
    }

    bool con_estado() const override { return mejorado; }

    void graba_fuente(DWORD ih, HGDIOBJ h)
    {
        // The fixed record is 8 + 4 + 92 bytes: five 32-bit values (20), eight single bytes and 32
        // name units (64) make up the 92. i_reproduce reads the font back at these offsets.
        LOGFONTW lf = {};
        GetObjectW(h, sizeof lf, &lf);
        i_pon32(registros, EMR_EXTCREATEFONTINDIRECTW);
        i_pon32(registros, 8 + 4 + 92);
        i_pon32(registros, ih);
        for (LONG v : { lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight })
            i_pon32(registros, static_cast<uint32_t>(v));
        for (BYTE v : { lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                        lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily })
            registros.push_back(v);
        std::vector<uint16_t> nombre;
        for (size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i] != 0; i++)
            i_pon_utf16(nombre, lf.lfFaceName[i]);
        // Brings the name to exactly 32 units, since pairs can make it longer than the wide text
        // it came from. The last unit is then forced to zero so that a cut name still ends.
        nombre.resize(LF_FACESIZE, 0);
        nombre[LF_FACESIZE - 1] = 0;
        for (uint16_t u : nombre)
        {
            registros.push_back(static_cast<uint8_t>(u));
            registros.push_back(static_cast<uint8_t>(u >> 8));
        }
        num_registros++;
    }

    // Measures the text, writes its record, widens the bounds by the text's cell and, with
    // TA_UPDATECP, moves the current position. It returns FALSE without recording when the font
    // data is missing, a non-empty text is null or the length passes 0x100000.
    BOOL graba_texto(int x, int y, UINT opciones, const RECT *rect, LPCWSTR texto, UINT n, const int *dx) override
    {
        TEXTMETRICW tm = {};
        LONG escapamiento = 0;
        if (!fuente_datos_dc(hdc, &tm, &escapamiento) || (n > 0 && texto == nullptr) || n > 0x100000)
            return FALSE;
        std::vector<LONG> avances = texto_avances_dc(hdc, texto, static_cast<int>(n));
        // The measured advances are brought to one per character, with zeros for any the
        // measurement did not give. The caller's own spacing, when present, then replaces them.
        avances.resize(n, 0);
        if (dx != nullptr)
            for (UINT i = 0; i < n; i++)
                avances[i] = dx[i];
        std::vector<uint16_t> unidades;
        std::vector<LONG> avances_unidades; // one per UTF-16 unit, a pair's second unit 0
        for (UINT i = 0; i < n; i++)
        {
            // Comparing the length before and after shows whether the character became a pair. The
            // added zero keeps the advances in step with the units while the total width stays the
            // same.
            size_t antes = unidades.size();
            i_pon_utf16(unidades, texto[i]);
            avances_unidades.push_back(avances[i]);
            if (unidades.size() - antes == 2)
                avances_unidades.push_back(0);
        }
        double ancho = 0;
        for (LONG a : avances)
            ancho += a;
        const UINT alineacion = dc->e.alineacion;
        // With TA_UPDATECP the text starts at the current position, and x and y do not count. The
        // position is copied here, before dc_t_avanza moves it.
        POINT ref = (alineacion & TA_UPDATECP) != 0 ? dc->e.posicion : POINT{ x, y };
        double u0 = 0;
        // The horizontal alignment is a field of two bits, and TA_CENTER has both of them set.
        // Testing a single bit would take centred text for right-aligned, so the masked value is
        // compared whole. TA_BASELINE is treated the same way below.
        if ((alineacion & TA_CENTER) == TA_CENTER)
            u0 = -ancho / 2;
        else if ((alineacion & TA_CENTER) == TA_RIGHT)
            u0 = -ancho;
        double v0 = 0; // top of the cell below the reference point
        if ((alineacion & TA_BASELINE) == TA_BASELINE)
            v0 = -tm.tmAscent;
        else if ((alineacion & TA_BASELINE) == TA_BOTTOM)
            v0 = -tm.tmHeight;
        // The escapement is in tenths of a degree, anticlockwise, while y grows downwards, hence
        // the minus on ay. At 900 the angle is a quarter turn: (ax, ay) is (0, -1) and the text
        // runs up.
        const double angulo = escapamiento * 3.14159265358979323846 / 1800.0;
        const double ax = std::cos(angulo), ay = -std::sin(angulo), bx = std::sin(angulo), by = std::cos(angulo);
        POINT esquinas[4];
        int k = 0;
        // u runs along the text and v down its cell. Turning the four corners and boxing them
        // gives the upright rectangle that holds slanted text.
        for (double u : { u0, u0 + ancho })
            for (double v : { v0, v0 + tm.tmHeight })
                esquinas[k++] = POINT{ static_cast<LONG>(std::lround(ref.x + u * ax + v * bx)),
                                       static_cast<LONG>(std::lround(ref.y + u * ay + v * by)) };
        RECT caja = { esquinas[0].x, esquinas[0].y, esquinas[0].x, esquinas[0].y };
        for (POINT p : esquinas)
        {
            caja.left = std::min(caja.left, p.x);
            caja.top = std::min(caja.top, p.y);
            caja.right = std::max(caja.right, p.x);
            caja.bottom = std::max(caja.bottom, p.y);
        }
        POINT extremos[2] = { { caja.left, caja.top }, { caja.right - 1, caja.bottom - 1 } };
        // Text without width has no right edge, and caja.right - 1 would fall to the left of
        // caja.left. One point stands for it in the bounds.
        if (n == 0 || ancho == 0)
            extremos[1] = extremos[0];
        RECT r = rect != nullptr ? *rect : RECT{};
        // The text is padded to a multiple of four so that the advances start aligned. Three units
        // are 6 bytes padded to 8: the advances begin at 76 + 8 = 84 and the record is 84 + 12 =
        // 96 bytes.
        const size_t tam_texto = (unidades.size() * 2 + 3) / 4 * 4;
        const uint32_t off_texto = 76;
        const uint32_t off_dx = static_cast<uint32_t>(off_texto + tam_texto);
        // Hundredths of a millimetre per pixel of the reference device; a device without a size
        // gives 0 and no division by zero.
        const float escala_x = px.cx > 0 ? 100.0f * mm.cx / px.cx : 0.0f;
        const float escala_y = px.cy > 0 ? 100.0f * mm.cy / px.cy : 0.0f;
        i_pon32(registros, EMR_EXTTEXTOUTW);
        i_pon32(registros, static_cast<uint32_t>(off_dx + 4 * avances_unidades.size()));
        for (LONG v : { caja.left, caja.top, caja.right - 1, caja.bottom - 1 })
            i_pon32(registros, static_cast<uint32_t>(v));
        i_pon32(registros, GM_COMPATIBLE);
        i_pon32(registros, i_bits_float(escala_x));
        i_pon32(registros, i_bits_float(escala_y));
        i_pon32(registros, static_cast<uint32_t>(x));
        i_pon32(registros, static_cast<uint32_t>(y));
        // The count is in UTF-16 units and not in characters, to agree with the two arrays that
        // follow.
        i_pon32(registros, static_cast<uint32_t>(unidades.size()));
        i_pon32(registros, off_texto);
        i_pon32(registros, opciones);
        for (LONG v : { r.left, r.top, r.right, r.bottom })
            i_pon32(registros, static_cast<uint32_t>(v));
        i_pon32(registros, off_dx);
        for (uint16_t u : unidades)
        {
            registros.push_back(static_cast<uint8_t>(u));
            registros.push_back(static_cast<uint8_t>(u >> 8));
        }
        registros.resize(registros.size() + (tam_texto - unidades.size() * 2), 0);
        for (LONG a : avances_unidades)
            i_pon32(registros, static_cast<uint32_t>(a));
        num_registros++;
        amplia(extremos, 2);
        // An opaque rectangle is painted even where no glyph falls, so it widens the bounds on its
        // own.
        if (rect != nullptr && (opciones & ETO_OPAQUE) != 0)
        {
            POINT rr[2] = { { r.left, r.top }, { r.right - 1, r.bottom - 1 } };
            amplia(rr, 2);
        }
        if ((alineacion & TA_UPDATECP) != 0)
            dc_t_avanza(ancho, ax, ay);
        return TRUE;
    }

    // Records a blit from another context by storing the source pixels in the record. The source
    // may change or vanish afterwards without affecting the picture. A source without a surface,
    // an empty block or one over the size limits is not recorded.
    void graba_bloque(int x, int y, int cx, int cy, const dc_t *origen, int x1, int y1, DWORD rop) override
    {
        const superficie_t *so = dc_superficie(origen);
        if (so == nullptr || cx <= 0 || cy <= 0)
            return;
        // The far corner is summed in 64 bits and held at INT32_MAX, so a large origin plus width
        // cannot wrap to a negative coordinate. Both corners then go through the source's own
        // mapping, which gives the size in its pixels.
        POINT a = { x1, y1 }, z = { static_cast<LONG>(std::min<int64_t>(static_cast<int64_t>(x1) + cx, INT32_MAX)),
                                    static_cast<LONG>(std::min<int64_t>(static_cast<int64_t>(y1) + cy, INT32_MAX)) };
        dc_lp_a_dp(origen->e, &a);
        dc_lp_a_dp(origen->e, &z);
        int64_t w = static_cast<int64_t>(z.x) - a.x, h = static_cast<int64_t>(z.y) - a.y;
        if (w <= 0 || h <= 0 || w > k_LADO_MAXIMO || h > k_LADO_MAXIMO || w * h > k_AREA_MAXIMA)
            return;
        const uint32_t tam_bits = static_cast<uint32_t>(w * h * 4);
        // Offsets count from the record's start: 8 + 92 = 100 for the bitmap header and 140 for
        // the pixels. A block of 10 x 5 pixels has 200 bytes of them, which makes a record of 340.
        const uint32_t off_bmi = 8 + 23 * 4, off_bits = off_bmi + 40;
        LONG uno = static_cast<LONG>(i_bits_float(1.0f));
        i_pon32(registros, EMR_BITBLT);
        i_pon32(registros, off_bits + tam_bits);
        // The source origin is written as 0, 0 because the stored bitmap holds just the copied
        // block, already cut from its surface.
        for (LONG v : { x, y, x + cx - 1, y + cy - 1, x, y, cx, cy, static_cast<LONG>(rop), 0, 0, uno, 0, 0, uno, 0,
                        0, 0, 0 })
            i_pon32(registros, static_cast<uint32_t>(v));
        for (uint32_t v : { off_bmi, 40u, off_bits, tam_bits })
            i_pon32(registros, v);
        // BITMAPINFOHEADER: 32 bits, bottom-up rows, no compression.
        for (uint32_t v : { 40u, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1u | (32u << 16), 0u, tam_bits,
                            0u, 0u, 0u, 0u })
            i_pon32(registros, v);
        // The last row goes first, as the positive height in the bitmap header promises.
        // i_reproduce_bloque undoes it with h - 1 - sy.
        for (int64_t fila = h - 1; fila >= 0; fila--)
        {
            int64_t sy = a.y + fila;
            for (int64_t columna = 0; columna < w; columna++)
            {
                int64_t sx = a.x + columna;
                // Parts of the block beyond the source's surface are written as 0. Skipping them
                // would leave the record shorter than its size field says.
                bool dentro = sx >= 0 && sx < so->ancho && sy >= 0 && sy < so->alto;
                i_pon32(registros, dentro ? so->fila(static_cast<LONG>(sy))[sx] & 0x00FFFFFFu : 0u);
            }
        }
        num_registros++;
        POINT caja[2] = { { x, y }, { x + cx - 1, y + cy - 1 } };
        amplia(caja, 2);
    }

    // Writes the whole path again between begin and end records, followed by the record that draws
    // it, so the group plays without depending on earlier ones.
    void graba_trayecto(DWORD tipo, const std::vector<POINT> &puntos, const std::vector<BYTE> &tipos) override
    {
        graba(EMR_BEGINPATH, {});
        std::vector<POINT> logicos;
        for (size_t i = 0; i < puntos.size() && i < tipos.size(); i++)
        {
            // The points arrive in device units and are taken back to logical ones, since playback
            // passes every coordinate of a record through its map.
            POINT p = puntos[i];
            dc_dp_a_lp(dc->e, &p);
            graba((tipos[i] & 0x06) == PT_MOVETO ? EMR_MOVETOEX : EMR_LINETO, { p.x, p.y });
            if ((tipos[i] & PT_CLOSEFIGURE) != 0)
                graba(EMR_CLOSEFIGURE, {});
            logicos.push_back(p);
        }
        graba(EMR_ENDPATH, {});
        // An empty path still gets its drawing record, with an inverted box as the sign of no
        // area, and does not widen the bounds.
        if (logicos.empty())
            return graba(tipo, { 0, 0, -1, -1 });
        POINT a = logicos[0], z = logicos[0];
        for (POINT p : logicos)
        {
            a = POINT{ std::min(a.x, p.x), std::min(a.y, p.y) };
            z = POINT{ std::max(z.x, p.x), std::max(z.y, p.y) };
        }
        POINT caja[2] = { a, z };
        graba(tipo, { a.x, a.y, z.x, z.y }, caja, 2);
    }

    void dc_t_avanza(double ancho, double ax, double ay)
    {
        // The recorder sees its context as const, but text drawn with TA_UPDATECP must move the
        // current position as real drawing would, or the next text would start on top of this one.
        dc_t *d = const_cast<dc_t *>(dc);
        d->e.posicion.x += static_cast<LONG>(std::lround(ancho * ax));
        d->e.posicion.y += static_cast<LONG>(std::lround(ancho * ay));
    }

    void graba_pluma_ext(DWORD ih, const pluma_t &p)
    {
        // Eleven fields and then the dash lengths: a pen with two of them takes 8 + 44 + 8 = 60
        // bytes. The four zeros are the places of a pattern bitmap, which is not recorded.
        i_pon32(registros, EMR_EXTCREATEPEN);
        i_pon32(registros, static_cast<uint32_t>(8 + 44 + 4 * p.trazos.size()));
        for (uint32_t c : { ih, 0u, 0u, 0u, 0u, static_cast<uint32_t>(p.estilo), static_cast<uint32_t>(p.ancho),
                            static_cast<uint32_t>(p.brocha.lbStyle), static_cast<uint32_t>(p.brocha.lbColor),
                            static_cast<uint32_t>(p.brocha.lbHatch), static_cast<uint32_t>(p.trazos.size()) })
            i_pon32(registros, c);
        for (DWORD t : p.trazos)
            i_pon32(registros, t);
        num_registros++;
    }

    // The whole enhanced metafile.
    std::vector<uint8_t> cierra() const
    {
        // A picture that drew nothing gets the inverted rectangle 0, 0, -1, -1, which inclusive
        // edges need to express empty.
        RECT b = con_limites ? limites : RECT{ 0, 0, -1, -1 };
        RECT f = marco;
        // Example: a right bound of 959 on a device 1920 pixels and 508 mm wide gives 959 * 508 *
        // 100 / 1920 = 25373. The product is taken in 64 bits, and a device size of zero is
        // replaced by 1 before dividing.
        if (!con_marco)
        {
            // The bounds in .01 mm through the reference device's size.
            f.left = static_cast<LONG>(static_cast<int64_t>(b.left) * mm.cx * 100 / std::max<LONG>(px.cx, 1));
            f.top = static_cast<LONG>(static_cast<int64_t>(b.top) * mm.cy * 100 / std::max<LONG>(px.cy, 1));
            f.right = static_cast<LONG>(static_cast<int64_t>(b.right) * mm.cx * 100 / std::max<LONG>(px.cx, 1));
            f.bottom = static_cast<LONG>(static_cast<int64_t>(b.bottom) * mm.cy * 100 / std::max<LONG>(px.cy, 1));
        }
        // The header's size includes the description, padded to a multiple of four because record
        // sizes must be. A description of 5 units takes 10 bytes and is padded to 12.
        size_t tam_desc = (descripcion.size() * 2 + 3) / 4 * 4;
        size_t tam_cabecera = k_TAM_CABECERA + tam_desc;
        std::vector<uint8_t> bytes;
        bytes.reserve(tam_cabecera + registros.size() + 20);
        i_pon32(bytes, EMR_HEADER);
        i_pon32(bytes, static_cast<uint32_t>(tam_cabecera));
        for (LONG v : { b.left, b.top, b.right, b.bottom, f.left, f.top, f.right, f.bottom })
            i_pon32(bytes, static_cast<uint32_t>(v));
        i_pon32(bytes, ENHMETA_SIGNATURE);
        i_pon32(bytes, 0x10000);
        i_pon32(bytes, 0); // nBytes, below
        // The two added are the header itself and the end record.
        i_pon32(bytes, num_registros + 2);
        i_pon32(bytes, siguiente_indice & 0xFFFF); // nHandles, sReserved 0
        i_pon32(bytes, static_cast<uint32_t>(descripcion.size()));
        i_pon32(bytes, descripcion.empty() ? 0 : static_cast<uint32_t>(k_TAM_CABECERA));
        i_pon32(bytes, 0); // nPalEntries
        for (LONG v : { px.cx, px.cy, mm.cx, mm.cy })
            i_pon32(bytes, static_cast<uint32_t>(v));
        i_pon32(bytes, 0); // cbPixelFormat
        i_pon32(bytes, 0); // offPixelFormat
        i_pon32(bytes, 0); // bOpenGL
        i_pon32(bytes, static_cast<uint32_t>(mm.cx * 1000));
        i_pon32(bytes, static_cast<uint32_t>(mm.cy * 1000));
        for (uint16_t u : descripcion)
        {
            bytes.push_back(static_cast<uint8_t>(u));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        bytes.resize(tam_cabecera, 0);
        bytes.insert(bytes.end(), registros.begin(), registros.end());
        // The end record is five words, 20 bytes; its last word repeats its own size.
        for (uint32_t v : { static_cast<uint32_t>(EMR_EOF), 20u, 0u, 16u, 20u })
            i_pon32(bytes, v);
        // The total length is known only now that the end record is in, so it is written over the
        // zero left at byte 48. i_valida and i_reproduce count on it matching the vector.
        i_escribe32(bytes, 48, static_cast<uint32_t>(bytes.size()));
        return bytes;
    }
};

// Open recorders by context. The key is an address, so an entry can outlive its context;
// dc_metafile and i_suelta compare the stored handle before they trust an entry. Access needs
// objgdi_mutex().
std::unordered_map<const dc_t *, std::unique_ptr<grabador_t>> &i_grabadores()
{
    static std::unordered_map<const dc_t *, std::unique_ptr<grabador_t>> grabadores;
    return grabadores;
}

// Makes a memory context and attaches a recorder to it. A reference handle that is given but
// unknown fails before anything is made.
HDC i_crea(bool mejorado, HDC referencia, const RECT *marco, LPCWSTR descripcion)
{
    if (referencia != nullptr && dc_busca(referencia) == nullptr)
        return nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    const dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return nullptr;
    auto g = std::make_unique<grabador_t>();
    g->mejorado = mejorado;
    g->hdc = hdc;
    g->dc = dc;
    if (marco != nullptr)
    {
        g->con_marco = true;
        g->marco = *marco;
    }
    // Sizes come from the reference device, or from the new context itself when none was given.
    // They are taken once, so frame and header agree even if the device changes during recording.
    HDC ref = referencia != nullptr ? referencia : hdc;
    g->px = SIZE{ GetDeviceCaps(ref, HORZRES), GetDeviceCaps(ref, VERTRES) };
    g->mm = SIZE{ GetDeviceCaps(ref, HORZSIZE), GetDeviceCaps(ref, VERTSIZE) };
    if (descripcion != nullptr)
    {
        // "name\0picture\0\0": both texts and the three terminators.
        const wchar_t *p = descripcion;
        // The caller must pass two terminated texts in a row, because p steps over the first
        // terminator and reads on. For "a\0b\0\0" the stored units are a, 0, b, 0, 0, and their
        // count of 5 goes into the header.
        for (int texto = 0; texto < 2; texto++)
        {
            for (; *p != 0; p++)
                i_pon_utf16(g->descripcion, *p);
            g->descripcion.push_back(0);
            if (texto == 0)
                p++;
        }
        g->descripcion.push_back(0);
    }
    // Assigning replaces a stale recorder left under the same address by a context that was
    // deleted without being closed.
    i_grabadores()[dc] = std::move(g);
    return hdc;
}

// Takes the recorder off its context and deletes the context.
std::unique_ptr<grabador_t> i_suelta(HDC hdc)
{
    const dc_t *dc = dc_busca(hdc);
    if (dc == nullptr)
        return nullptr;
    // A context without a recorder gives null and is not deleted, so closing an ordinary context
    // as a metafile does no harm to it.
    auto it = i_grabadores().find(dc);
    if (it == i_grabadores().end() || it->second->hdc != hdc)
        return nullptr;
    // The recorder is moved out before its entry is erased, which would otherwise destroy it.
    // After DeleteDC its dc and hdc are no longer usable; what remains to be done is cierra.
    std::unique_ptr<grabador_t> g = std::move(it->second);
    i_grabadores().erase(it);
    DeleteDC(hdc);
    return g;
}

// ---- Reading ----

// Whether bytes hold a whole enhanced metafile: a header of a known form
// whose description lies inside it, then records of sound sizes up to an end
// record. On success *total is the metafile's length (nBytes), which the end
// record may come before.
bool i_valida(const uint8_t *b, size_t n, size_t *total)
{
    // The fixed offsets read below reach byte 67, so 88 bytes must be there before the first field
    // is looked at.
    if (b == nullptr || n < k_TAM_CABECERA_MINIMA)
        return false;
    uint32_t tam_cab = i_lee32(b + 4);
    uint32_t nbytes = i_lee32(b + 48);
    if (i_lee32(b) != EMR_HEADER || i_lee32(b + 40) != ENHMETA_SIGNATURE)
        return false;
    // The claimed length may be shorter than the data but not longer, and the header must fit
    // inside it. From here on nbytes is the limit, not n.
    if (tam_cab < k_TAM_CABECERA_MINIMA || tam_cab % 4 != 0 || nbytes > n || tam_cab > nbytes)
        return false;
    uint32_t ndesc = i_lee32(b + 60);
    uint32_t offdesc = i_lee32(b + 64);
    // The end of the description is computed in 64 bits: an offset and a doubled count close to
    // the 32-bit limit would otherwise wrap and seem to fit.
    if (ndesc != 0 && (offdesc < k_TAM_CABECERA_MINIMA ||
                       static_cast<uint64_t>(offdesc) + 2 * static_cast<uint64_t>(ndesc) > tam_cab))
        return false;
    size_t pos = tam_cab;
    while (pos + 8 <= nbytes)
    {
        uint32_t tipo = i_lee32(b + pos);
        uint32_t tam = i_lee32(b + pos + 4);
        // The minimum of 8 makes the walk advance at each step, so it ends. The remainder is
        // compared by subtraction because pos + tam could wrap where size_t has 32 bits.
        if (tam < 8 || tam % 4 != 0 || tam > nbytes - pos)
            return false;
        if (tipo == EMR_HEADER)
            return false;
        if (tipo == EMR_EOF)
        {
            // The picture is its header's length; what follows the end
            // record within it is kept and not played.
            *total = nbytes;
            return true;
        }
        pos += tam;
    }
    // Reached when the bytes run out before an end record; such a picture is refused.
    return false;
}

// The records' logical units onto the target's: the frame (.01 mm of the
// recording device) onto the rectangle.
struct mapa_t {
    // The defaults are the identity, used when no rectangle is given. A coordinate v becomes v *
    // scale + shift, rounded to the nearest unit.
    double sx = 1, sy = 1, dx = 0, dy = 0;

    LONG x(LONG v) const { return static_cast<LONG>(std::lround(v * sx + dx)); }
    LONG y(LONG v) const { return static_cast<LONG>(std::lround(v * sy + dy)); }
};

// Builds the map from frame to rectangle. Example: a frame from 0 to 2540 on a device of 1920
// pixels over 508 mm is 96 pixels wide; onto a rectangle 192 wide sx is 2, so x = 48 lands 96
// units from its left edge.
mapa_t i_mapa(const uint8_t *b, const RECT *rect)
{
    mapa_t m;
    if (rect == nullptr)
        return m;
    LONG fl = i_lee_long(b + 24), ft = i_lee_long(b + 28), fr = i_lee_long(b + 32), fb = i_lee_long(b + 36);
    LONG pcx = i_lee_long(b + 72), pcy = i_lee_long(b + 76), mcx = i_lee_long(b + 80), mcy = i_lee_long(b + 84);
    // Pixels of the recording device per .01 mm.
    double kx = mcx > 0 && pcx > 0 ? static_cast<double>(pcx) / (mcx * 100.0) : 96.0 / 2540.0;
    double ky = mcy > 0 && pcy > 0 ? static_cast<double>(pcy) / (mcy * 100.0) : 96.0 / 2540.0;
    double ancho = (static_cast<double>(fr) - fl) * kx, alto = (static_cast<double>(fb) - ft) * ky;
    // A frame without width or height would divide by zero; it keeps scale 1 and is still moved to
    // the rectangle's corner.
    m.sx = ancho != 0 ? (static_cast<double>(rect->right) - rect->left) / ancho : 1.0;
    m.sy = alto != 0 ? (static_cast<double>(rect->bottom) - rect->top) / alto : 1.0;
    // Chosen so that the frame's own left edge, fl * kx in recorded units, falls exactly on
    // rect->left.
    m.dx = rect->left - fl * kx * m.sx;
    m.dy = rect->top - ft * ky * m.sy;
    return m;
}

// Whether a figure with these corners (target logical units) stays wholly
// outside what hdc may draw, its pen's width counted: it then changes
// nothing and is not drawn, which keeps far-off figures of a picture from
// outside cheap.
bool i_fuera(HDC hdc, std::initializer_list<POINT> puntos)
{
    RECT clip;
    // When the clip box cannot be read the answer is "not outside", so the figure is drawn rather
    // than lost.
    if (GetClipBox(hdc, &clip) == ERROR)
        return false;
    // One unit of slack, to which the pen's full width is added. Half of it would cover a straight
    // edge; the whole leaves room to spare.
    int64_t margen = 1;
    HGDIOBJ pluma = GetCurrentObject(hdc, OBJ_PEN);
    if (GetObjectType(pluma) == OBJ_PEN)
    {
        LOGPEN lp = {};
        if (GetObjectW(pluma, sizeof lp, &lp) > 0)
            margen += lp.lopnWidth.x;
    }
    else if (GetObjectType(pluma) == OBJ_EXTPEN)
    {
        // An extended pen's description varies in length with its dashes, so its size is asked for
        // first. The fixed part is then copied to a proper structure, and the dash entries are not
        // needed here.
        std::vector<BYTE> desc(static_cast<size_t>(std::max(GetObjectW(pluma, 0, nullptr), 0)) + sizeof(EXTLOGPEN));
        EXTLOGPEN elp = {};
        if (GetObjectW(pluma, static_cast<int>(desc.size()), desc.data()) > 0)
        {
            std::memcpy(&elp, desc.data(), offsetof(EXTLOGPEN, elpStyleEntry));
            margen += elp.elpWidth;
        }
    }
    // 64-bit extremes, so adding the margin to coordinates at the edge of the 32-bit range does
    // not overflow. The corners may come in any order.
    int64_t l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, bo = INT64_MIN;
    for (POINT p : puntos)
    {
        l = std::min<int64_t>(l, p.x);
        t = std::min<int64_t>(t, p.y);
        r = std::max<int64_t>(r, p.x);
        bo = std::max<int64_t>(bo, p.y);
    }
    return r + margen < clip.left || l - margen > clip.right || bo + margen < clip.top || t - margen > clip.bottom;
}

bool i_fuera(HDC hdc, const std::vector<POINT> &puntos)
{
    // No points means nothing to draw, which counts as outside and spares the caller a separate
    // test.
    if (puntos.empty())
        return true;
    POINT a = puntos[0], z = puntos[0];
    for (POINT p : puntos)
    {
        a = POINT{ std::min(a.x, p.x), std::min(a.y, p.y) };
        z = POINT{ std::max(z.x, p.x), std::max(z.y, p.y) };
    }
    return i_fuera(hdc, { a, z });
}

// An EMR_BITBLT record with a source: its 32-bit bottom-up DIB copied (or
// XORed) onto the mapped target rectangle, scaled by nearest pixels where
// the mapping changes the size. Records whose bitmap does not fit, or
// blocks too large to make, draw nothing.
void i_reproduce_bloque(HDC hdc, const mapa_t &m, const uint8_t *r, size_t tam)
{
    // Field i of the record, after its 8 bytes of type and size. The caller has made sure that all
    // 23 fields are there.
    auto f = [&](size_t i) { return i_lee_long(r + 8 + 4 * i); };
    DWORD rop = static_cast<DWORD>(f(8));
    uint32_t off_bmi = i_lee32(r + 8 + 4 * 19), cb_bmi = i_lee32(r + 8 + 4 * 20);
    uint32_t off_bits = i_lee32(r + 8 + 4 * 21), cb_bits = i_lee32(r + 8 + 4 * 22);
    // Each offset is checked against tam before the subtraction, since an unsigned remainder would
    // wrap to a huge number and let a bad offset through.
    if ((rop != SRCCOPY && rop != SRCINVERT) || cb_bmi < 40 || off_bmi > tam || tam - off_bmi < 40
        || off_bits > tam || tam - off_bits < cb_bits)
        return;
    const uint8_t *bmi = r + off_bmi;
    int64_t w = i_lee_long(bmi + 4), h = i_lee_long(bmi + 8);
    uint32_t planos_bits = i_lee32(bmi + 12), compresion = i_lee32(bmi + 16);
    bool abajo_arriba = h > 0;
    // The height is held in 64 bits, so the smallest 32-bit value can be negated. Its sign was
    // noted above, as a negative height means that rows are stored from the top.
    h = h < 0 ? -h : h;
    if (planos_bits != (1u | (32u << 16)) || compresion != BI_RGB || w <= 0 || h <= 0 || w > k_LADO_MAXIMO
        || h > k_LADO_MAXIMO || w * h > k_AREA_MAXIMA || static_cast<uint64_t>(w * h * 4) > cb_bits)
        return;
    // Start of the source, taken in bitmap pixels and not passed through the map.
    int64_t xs = f(9), ys = f(10);
    int64_t x0 = m.x(f(4)), y0 = m.y(f(5));
    // The far corner is mapped as a point and the size taken as a difference. Blocks that touch in
    // the picture share the mapped edge, so rounding leaves neither a gap nor an overlap between
    // them.
    int64_t x1 = m.x(static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(f(4)) + f(6), INT32_MIN, INT32_MAX)));
    int64_t y1 = m.y(static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(f(5)) + f(7), INT32_MIN, INT32_MAX)));
    int64_t dw = x1 - x0, dh = y1 - y0;
    int64_t cw = f(6), ch = f(7);
    if (dw <= 0 || dh <= 0 || cw <= 0 || ch <= 0 || dw > k_LADO_MAXIMO || dh > k_LADO_MAXIMO
        || dw * dh > k_AREA_MAXIMA
        || i_fuera(hdc, { POINT{ static_cast<LONG>(x0), static_cast<LONG>(y0) },
                          POINT{ static_cast<LONG>(x1), static_cast<LONG>(y1) } }))
        return;
    // Only the part the target may draw is made: a large block over a small
    // clip costs what it shows.
    RECT clip;
    if (GetClipBox(hdc, &clip) == ERROR)
        return;
    // The visible part: the target rectangle cut by the clip box. vx0 - x0 is how far into the
    // block the first made pixel lies, and the sampling below adds it back.
    int64_t vx0 = std::max<int64_t>(x0, clip.left), vy0 = std::max<int64_t>(y0, clip.top);
    int64_t vx1 = std::min<int64_t>(x1, clip.right), vy1 = std::min<int64_t>(y1, clip.bottom);
    if (vx0 >= vx1 || vy0 >= vy1)
        return;
    const int64_t vw = vx1 - vx0, vh = vy1 - vy0;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(vw);
    // A negative height asks for rows from the top down, so row fy of the loop is row fy of the
    // bitmap.
    info.bmiHeader.biHeight = -static_cast<LONG>(vh);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP dib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr || bits == nullptr)
    {
        if (dib != nullptr)
            DeleteObject(dib);
        return;
    }
    const uint8_t *origen = r + off_bits;
    auto *destino = static_cast<uint32_t *>(bits);
    for (int64_t fy = 0; fy < vh; fy++)
    {
        // Maps a target row to a source row by integer division. With 4 source rows shown over 8,
        // target row 5 reads 5 * 4 / 8 = 2. Columns work alike.
        int64_t sy = ys + (fy + vy0 - y0) * ch / dh;
        for (int64_t fx = 0; fx < vw; fx++)
        {
            int64_t sx = xs + (fx + vx0 - x0) * cw / dw;
            // A pixel outside the stored bitmap counts as 0: copying paints it black, and XOR
            // leaves the target as it was.
            uint32_t valor = 0;
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
            {
                int64_t fila = abajo_arriba ? h - 1 - sy : sy;
                valor = i_lee32(origen + 4 * (fila * w + sx)) & 0x00FFFFFFu;
            }
            destino[fy * vw + fx] = valor;
        }
    }
    HDC memoria = CreateCompatibleDC(hdc);
    if (memoria != nullptr)
    {
        HGDIOBJ previo = SelectObject(memoria, dib);
        BitBlt(hdc, static_cast<int>(vx0), static_cast<int>(vy0), static_cast<int>(vw), static_cast<int>(vh), memoria,
               0, 0, rop);
        // The bitmap is taken out of the memory context before either is deleted, since a bitmap
        // that is still selected cannot be deleted.
        SelectObject(memoria, previo);
        DeleteDC(memoria);
    }
    DeleteObject(dib);
}

// Plays the records in order up to the end record, between a SaveDC and a RestoreDC, so pens,
// colours, clipping and position set by the picture do not stay in the caller's context. The bytes
// must be whole and checked, as their sizes steer the loop.
void i_reproduce(HDC hdc, const uint8_t *b, size_t total, const RECT *rect)
{
    mapa_t m = i_mapa(b, rect);
    std::unordered_map<uint32_t, HGDIOBJ> objetos;
    // Everything the picture created, whether or not its index is still in use. objetos may lose
    // or replace an entry, but the object stays here until the end because it may still be
    // selected.
    std::vector<HGDIOBJ> hechos;
    auto guarda = [&](uint32_t ih, HGDIOBJ h) {
        if (h == nullptr)
            return;
        hechos.push_back(h);
        objetos[ih] = h;
    };
    int guardado = SaveDC(hdc);
    int64_t propios = 0; // states the picture saved and has not taken back
    bool con_trayecto = false;
    size_t pos = i_lee32(b + 4);
    while (pos + 8 <= total)
    {
        uint32_t tipo = i_lee32(b + pos);
        uint32_t tam = i_lee32(b + pos + 4);
        const uint8_t *d = b + pos + 8;
        // The size is at least 8, so this cannot wrap. The cases below compare nd with the highest
        // field they read, and a record that is too short is skipped.
        size_t nd = (tam - 8) / 4; // fields the record holds
        auto f = [&](size_t i) { return i_lee_long(d + 4 * i); };
        if (tipo == EMR_EOF)
            break;
        switch (tipo)
        {
        case EMR_MOVETOEX:
            if (nd >= 2)
                MoveToEx(hdc, m.x(f(0)), m.y(f(1)), nullptr);
            break;
        case EMR_LINETO:
            if (nd >= 2)
            {
                // The current position is read from the target, so it is already mapped. A line
                // left out as outside still moves it, or the next line would start from the wrong
                // point.
                POINT desde = {}, hasta = { m.x(f(0)), m.y(f(1)) };
                GetCurrentPositionEx(hdc, &desde);
                // Inside a path every segment counts: the figure stays whole.
                if (!con_trayecto && i_fuera(hdc, { desde, hasta }))
                    MoveToEx(hdc, hasta.x, hasta.y, nullptr);
                else
                    LineTo(hdc, hasta.x, hasta.y);
            }
            break;
        case EMR_ARC:
        case EMR_PIE:
            // Eight fields: two corners of the ellipse's box and the two points that give start
            // and end. The box alone decides whether it is outside.
            if (nd >= 8 && !i_fuera(hdc, { POINT{ m.x(f(0)), m.y(f(1)) }, POINT{ m.x(f(2)), m.y(f(3)) } }))
                (tipo == EMR_ARC ? Arc : Pie)(hdc, m.x(f(0)), m.y(f(1)), m.x(f(2)), m.y(f(3)), m.x(f(4)), m.y(f(5)),
                                              m.x(f(6)), m.y(f(7)));
            break;
        case EMR_BEGINPATH:
            BeginPath(hdc);
            con_trayecto = true;
            break;
        case EMR_ENDPATH:
            EndPath(hdc);
            break;
        case EMR_CLOSEFIGURE:
            CloseFigure(hdc);
            break;
        case EMR_FILLPATH:
            FillPath(hdc);
            break;
        case EMR_STROKEPATH:
            StrokePath(hdc);
            break;
        case EMR_STROKEANDFILLPATH:
            StrokeAndFillPath(hdc);
            break;
        case EMR_RECTANGLE:
        case EMR_ELLIPSE:
            if (nd >= 4 && !i_fuera(hdc, { POINT{ m.x(f(0)), m.y(f(1)) }, POINT{ m.x(f(2)), m.y(f(3)) } }))
                (tipo == EMR_RECTANGLE ? Rectangle : Ellipse)(hdc, m.x(f(0)), m.y(f(1)), m.x(f(2)), m.y(f(3)));
            break;
        case EMR_POLYLINE:
        case EMR_POLYGON:
            if (nd >= 5)
            {
                uint32_t n = i_lee32(d + 16);
                // Dividing the fields that are left avoids 2 * n, which could wrap. For the
                // 52-byte record of three points nd is 11 and (11 - 5) / 2 = 3.
                if (n > 0 && n <= (nd - 5) / 2)
                {
                    std::vector<POINT> puntos(n);
                    for (uint32_t i = 0; i < n; i++)
                        puntos[i] = POINT{ m.x(f(5 + 2 * i)), m.y(f(6 + 2 * i)) };
                    if (!i_fuera(hdc, puntos))
                        (tipo == EMR_POLYLINE ? Polyline : Polygon)(hdc, puntos.data(), static_cast<int>(n));
                }
            }
            break;
        case EMR_SETROP2:
            if (nd >= 1)
                SetROP2(hdc, f(0));
            break;
        case EMR_SETBKMODE:
            if (nd >= 1)
                SetBkMode(hdc, f(0));
            break;
        case EMR_SETTEXTALIGN:
            if (nd >= 1)
                SetTextAlign(hdc, static_cast<UINT>(f(0)));
            break;
        case EMR_SETTEXTCOLOR:
            if (nd >= 1)
                SetTextColor(hdc, static_cast<COLORREF>(f(0)));
            break;
        case EMR_SETBKCOLOR:
            if (nd >= 1)
                SetBkColor(hdc, static_cast<COLORREF>(f(0)));
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
            if (tam >= 8 + 4 + 92)
            {
                // A picture's font is held to a height and width the
                // stand-in's fonts measure safely.
                auto medida = [](double v) {
                    return static_cast<LONG>(std::lround(std::clamp(v, -k_MAX_FUENTE, k_MAX_FUENTE)));
                };
                LOGFONTW lf = {};
                lf.lfHeight = medida(f(1) * m.sy);
                lf.lfWidth = medida(f(2) * m.sx);
                lf.lfEscapement = f(3);
                lf.lfOrientation = f(4);
                lf.lfWeight = f(5);
                const uint8_t *c = d + 24;
                lf.lfItalic = c[0];
                lf.lfUnderline = c[1];
                lf.lfStrikeOut = c[2];
                lf.lfCharSet = c[3];
                lf.lfOutPrecision = c[4];
                lf.lfClipPrecision = c[5];
                lf.lfQuality = c[6];
                lf.lfPitchAndFamily = c[7];
                // The last name unit is not copied and keeps the zero from the initialisation, so
                // a name that fills all 32 units still ends.
                for (size_t i = 0; i + 1 < LF_FACESIZE; i++)
                    lf.lfFaceName[i] = static_cast<wchar_t>(c[8 + 2 * i] | c[9 + 2 * i] << 8);
                guarda(static_cast<uint32_t>(f(0)), CreateFontIndirectW(&lf));
            }
            break;
        case EMR_EXTTEXTOUTW:
            if (nd >= 17)
            {
                // Offsets count from the record's start; both arrays must lie in it.
                uint32_t n = i_lee32(d + 36), off_texto = i_lee32(d + 40), off_dx = i_lee32(d + 64);
                uint32_t opciones = i_lee32(d + 44);
                // The count is bounded by the record first, then each array by subtraction from
                // tam. An advance offset of 0 means that the record has none, and the target's
                // font spaces the text.
                bool cabe = n <= tam / 2 && off_texto >= 8 && off_texto <= tam && 2ull * n <= tam - off_texto &&
                            (off_dx == 0 || (off_dx >= 8 && off_dx <= tam && 4ull * n <= tam - off_dx));
                if (!cabe)
                    break;
                const uint8_t *r0 = b + pos;
                std::vector<wchar_t> texto;
                std::vector<int> avances;
                for (uint32_t i = 0; i < n; i++)
                {
                    uint32_t u = r0[off_texto + 2 * i] | r0[off_texto + 2 * i + 1] << 8;
                    int a = off_dx != 0 ? static_cast<int>(std::lround(i_lee_long(r0 + off_dx + 4 * i) * m.sx)) : 0;
                    // Joins a pair into one character: 0xD83D and 0xDE00 give 0x1F600. The advance
                    // of its first unit is kept and that of the second skipped, which matches the
                    // 0 graba_texto writes there. An unpaired unit passes through as it is.
                    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n)
                    {
                        uint32_t bajo = r0[off_texto + 2 * i + 2] | r0[off_texto + 2 * i + 3] << 8;
                        if (bajo >= 0xDC00 && bajo < 0xE000)
                        {
                            u = 0x10000 + ((u - 0xD800) << 10) + (bajo - 0xDC00);
                            i++;
                        }
                    }
                    texto.push_back(static_cast<wchar_t>(u));
                    avances.push_back(a);
                }
                // Text placed beyond any surface's reach is not drawn: its
                // reference point and whole advance stay in range.
                double recorrido = 0;
                // Absolute values are summed so that negative advances cannot cancel large
                // positive ones and hide how far the text strays.
                for (int a : avances)
                    recorrido += std::abs(static_cast<double>(a));
                LONG rx = m.x(f(7)), ry = m.y(f(8));
                if (recorrido > k_MAX_ALCANCE || std::abs(static_cast<double>(rx)) > k_MAX_ALCANCE ||
                    std::abs(static_cast<double>(ry)) > k_MAX_ALCANCE)
                    break;
                RECT r = { m.x(f(12)), m.y(f(13)), m.x(f(14)), m.y(f(15)) };
                // The rectangle's fields are present in the record even when unused, so they are
                // passed on only if an option asks for them.
                bool con_rect = (opciones & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
                ExtTextOutW(hdc, rx, ry, opciones, con_rect ? &r : nullptr, texto.data(),
                            static_cast<UINT>(texto.size()), off_dx != 0 ? avances.data() : nullptr);
            }
            break;
        case EMR_SETPOLYFILLMODE:
            if (nd >= 1)
                SetPolyFillMode(hdc, f(0));
            break;
        case EMR_SETMITERLIMIT:
            if (nd >= 1)
                SetMiterLimit(hdc, i_float_bits(static_cast<uint32_t>(f(0))), nullptr);
            break;
        case EMR_INTERSECTCLIPRECT:
            if (nd >= 4)
                IntersectClipRect(hdc, m.x(f(0)), m.y(f(1)), m.x(f(2)), m.y(f(3)));
            break;
        case EMR_SAVEDC:
            if (SaveDC(hdc) != 0)
                propios++;
            break;
        // The field counts back from the newest state: with 3 saved by the picture, -2 is allowed
        // and leaves 1, while -4 is ignored. Positive numbers name absolute states and are refused
        // as well.
        case EMR_RESTOREDC:
            // Only the picture's own saved states: never the one taken above.
            if (nd >= 1 && f(0) < 0 && -static_cast<int64_t>(f(0)) <= propios && RestoreDC(hdc, f(0)))
                propios += f(0);
            break;
        case EMR_CREATEPEN:
            // Field 3 is the y part of the pen's width, which plain pens do not use, so the colour
            // is read from field 4.
            if (nd >= 5)
                guarda(static_cast<uint32_t>(f(0)), CreatePen(f(1), f(2), static_cast<COLORREF>(f(4))));
            break;
        case EMR_EXTCREATEPEN:
            if (nd >= 11)
            {
                uint32_t n = i_lee32(d + 40);
                // Compared with the fields left after the eleven fixed ones, before a vector of n
                // entries is made.
                if (n <= nd - 11)
                {
                    std::vector<DWORD> trazos(n);
                    for (uint32_t i = 0; i < n; i++)
                        trazos[i] = static_cast<DWORD>(f(11 + i));
                    LOGBRUSH lb = { static_cast<UINT>(f(7)), static_cast<COLORREF>(f(8)), static_cast<ULONG_PTR>(f(9)) };
                    guarda(static_cast<uint32_t>(f(0)), ExtCreatePen(static_cast<DWORD>(f(5)), static_cast<DWORD>(f(6)), &lb,
                                                                     n, n > 0 ? trazos.data() : nullptr));
                }
            }
            break;
        case EMR_CREATEBRUSHINDIRECT:
            if (nd >= 4)
            {
                LOGBRUSH lb = { static_cast<UINT>(f(1)), static_cast<COLORREF>(f(2)), static_cast<ULONG_PTR>(f(3)) };
                guarda(static_cast<uint32_t>(f(0)), CreateBrushIndirect(&lb));
            }
            break;
        case EMR_SELECTOBJECT:
            if (nd >= 1)
            {
                auto ih = static_cast<uint32_t>(f(0));
                if (ih & k_STOCK)
                {
                    // Numbers past the last stock object are ignored. An unknown picture index,
                    // such as that of an object that could not be made, also leaves the current
                    // selection in place.
                    if ((ih & ~k_STOCK) <= static_cast<uint32_t>(DEFAULT_GUI_FONT))
                        SelectObject(hdc, GetStockObject(static_cast<int>(ih & ~k_STOCK)));
                }
                else if (auto it = objetos.find(ih); it != objetos.end())
                    SelectObject(hdc, it->second);
            }
            break;
        case EMR_DELETEOBJECT:
            // Only the index is forgotten. The object itself may still be selected in the context,
            // so it is deleted after the final RestoreDC.
            if (nd >= 1)
                objetos.erase(static_cast<uint32_t>(f(0)));
            break;
        case EMR_BITBLT:
            // Field 20 is the size of the bitmap header, and zero marks a blit without a source.
            // That is how graba_relleno's fills are told from graba_bloque's copies.
            if (nd >= 23 && f(20) != 0)
                i_reproduce_bloque(hdc, m, b + pos, tam);
            // Without a source: a fill of the selected brush.
            else if (nd >= 23 && static_cast<DWORD>(f(8)) == k_PATCOPY && f(20) == 0)
            {
                // The far corner stops at the 32-bit range (outside bytes).
                auto lejos = [](LONG a, LONG b) {
                    return static_cast<LONG>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
                };
                RECT r = { m.x(f(4)), m.y(f(5)), m.x(lejos(f(4), f(6))), m.y(lejos(f(5), f(7))) };
                FillRect(hdc, &r, static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH)));
            }
            break;
        default:
            break; // not drawn here
        }
        pos += tam;
    }
    // A picture that leaves a path open or unconsumed does not hand it to
    // the caller's drawing.
    if (con_trayecto)
        AbortPath(hdc);
    // Goes back to the numbered state saved at the start, which also drops states the picture
    // saved and never restored. It must come before the deletions below: the created objects are
    // then no longer selected.
    if (guardado > 0)
        RestoreDC(hdc, guardado);
    for (HGDIOBJ h : hechos)
        DeleteObject(h);
}

// A wide path as UTF-8 for fopen.
std::string i_utf8(const wchar_t *w)
{
    std::string s;
    for (; *w != 0; w++)
    {
        auto c = static_cast<uint32_t>(*w);
        if (c < 0x80)
            s += static_cast<char>(c);
        else if (c < 0x800)
        {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

} // namespace

// The recorder of a context, or null for one that does not record. The pointer belongs to the
// table and ends when the context is closed.
grabador_mf_t *dc_metafile(const dc_t *dc)
{
    auto &grabadores = i_grabadores();
    // Quick way out while nothing is being recorded.
    if (grabadores.empty())
        return nullptr;
    auto it = grabadores.find(dc);
    if (it == grabadores.end())
        return nullptr;
    // The table is keyed by address, and a new context may have taken the address of a deleted
    // one. Looking up the stored handle tells them apart, so the new context does not record into
    // the old picture.
    if (dc_busca(it->second->hdc) != dc)
    {
        // Its context was deleted without being closed.
        grabadores.erase(it);
        return nullptr;
    }
    return it->second.get();
}

extern "C" {

HDC WINAPI CreateEnhMetaFileW(HDC hdc, LPCWSTR lpFilename, const RECT *lprc, LPCWSTR lpDesc)
{
    // A recursive lock, so GDI functions called further down may take it again on the same thread.
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (lpFilename != nullptr)
        return nullptr; // only in memory
    return i_crea(true, hdc, lprc, lpDesc);
}

HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    std::unique_ptr<grabador_t> g = i_suelta(hdc);
    if (g == nullptr)
        return nullptr;
    // The context is already gone by now; g->cierra() works from what the recorder gathered, and g
    // itself is freed on return.
    return static_cast<HENHMETAFILE>(i_registra_metafile(OBJ_ENHMETAFILE, g->cierra()));
}

BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE hmf)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_borra_metafile(hmf, OBJ_ENHMETAFILE);
}

BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT *lprect)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const metafile_t *mf = i_metafile(hmf, OBJ_ENHMETAFILE);
    if (mf == nullptr || dc_busca(hdc) == nullptr)
        return FALSE;
    // A copy: the records may not be read while a record deletes the handle.
    std::vector<uint8_t> bytes = mf->bytes;
    i_reproduce(hdc, bytes.data(), bytes.size(), lprect);
    return TRUE;
}

UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, LPENHMETAHEADER lpEnhMetaHeader)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const metafile_t *mf = i_metafile(hemf, OBJ_ENHMETAFILE);
    if (mf == nullptr)
        return 0;
    uint32_t tam_cab = i_lee32(mf->bytes.data() + 4);
    // Without a buffer it returns the header's full size, description included, which can exceed
    // the 108 bytes of the structure.
    if (lpEnhMetaHeader == nullptr)
        return tam_cab;
    // Copies no more than the caller's buffer, the stored header or the structure holds: a picture
    // with the 88-byte header gives 88 even when nSize is 108.
    size_t n = std::min<size_t>({ nSize, tam_cab, k_TAM_CABECERA });
    ENHMETAHEADER cab = {};
    std::memcpy(&cab, mf->bytes.data(), std::min<size_t>(tam_cab, k_TAM_CABECERA));
    std::memcpy(lpEnhMetaHeader, &cab, n);
    return static_cast<UINT>(n);
}

UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE hEMF, UINT nSize, BYTE *lpData)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const metafile_t *mf = i_metafile(hEMF, OBJ_ENHMETAFILE);
    if (mf == nullptr)
        return 0;
    // A null buffer asks for the size. Otherwise the copy stops at nSize, and the return value
    // says how many bytes were written.
    if (lpData == nullptr)
        return static_cast<UINT>(mf->bytes.size());
    size_t n = std::min<size_t>(nSize, mf->bytes.size());
    std::memcpy(lpData, mf->bytes.data(), n);
    return static_cast<UINT>(n);
}

HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT nSize, const BYTE *pb)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    size_t total = 0;
    if (!i_valida(pb, nSize, &total))
        return nullptr;
    // Copies up to the length the header claims; anything the caller passed after it is dropped.
    // The caller keeps its own buffer.
    return static_cast<HENHMETAFILE>(
            i_registra_metafile(OBJ_ENHMETAFILE, std::vector<uint8_t>(pb, pb + total)));
}

HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE hEnh, LPCWSTR lpFileName)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    const metafile_t *mf = i_metafile(hEnh, OBJ_ENHMETAFILE);
    if (mf == nullptr)
        return nullptr;
    std::vector<uint8_t> bytes = mf->bytes;
    if (lpFileName != nullptr)
    {
        FILE *fich = std::fopen(i_utf8(lpFileName).c_str(), "wb");
        if (fich == nullptr)
            return nullptr;
        // A short write is remembered but the file is still closed: fclose comes first in the next
        // expression, so it runs in both cases. Its own result counts too, because buffered data
        // may fail to reach the disk only then.
        bool bien = std::fwrite(bytes.data(), 1, bytes.size(), fich) == bytes.size();
        bien = std::fclose(fich) == 0 && bien;
        if (!bien)
            return nullptr;
    }
    // Reached only once the file, if one was asked for, is complete. The new handle has its own
    // bytes, so either handle can be deleted without the other.
    return static_cast<HENHMETAFILE>(i_registra_metafile(OBJ_ENHMETAFILE, std::move(bytes)));
}

HDC WINAPI CreateMetaFileW(LPCWSTR pszFile)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (pszFile != nullptr)
        return nullptr; // only in memory
    // No frame, description or reference device: the sizes come from the new context, and cierra
    // derives the frame from the bounds.
    return i_crea(false, nullptr, nullptr, nullptr);
}

HMETAFILE WINAPI CloseMetaFile(HDC hdc)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    std::unique_ptr<grabador_t> g = i_suelta(hdc);
    if (g == nullptr)
        return nullptr;
    // The bytes have the same layout as those of an enhanced picture, but the OBJ_METAFILE type
    // keeps the handle out of the enhanced functions, PlayEnhMetaFile included.
    return static_cast<HMETAFILE>(i_registra_metafile(OBJ_METAFILE, g->cierra()));
}

BOOL WINAPI DeleteMetaFile(HMETAFILE hmf)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return i_borra_metafile(hmf, OBJ_METAFILE);
}

// Counts finished metafiles of both kinds. A context that is still recording is not included,
// since its handle is registered on closing.
int vstwin32_metafiles_vivos(void)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    return static_cast<int>(i_vivos().size());
}

} // extern "C"
