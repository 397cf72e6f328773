// Fonts of the stand-in: the DejaVu faces installed on the system, read with
// FreeType, as GDI font objects of the shared object table.
//
// The catalog of faces is read once, at first use: every TrueType file of the
// DejaVu folders, named as GDI names them (the Windows family and subfamily
// names of the file's name table). All measures are worked out from the
// unscaled outlines and tables (font units times the font's scale, rounded to
// whole pixels), so they do not depend on FreeType's hinting or rasterising.
// Every entry point works under the object table's mutex, which also guards
// the one FreeType library and its faces.
#include <windows.h>

#include "contexto_dc.h"
#include "objetos_gdi.h"
#include "texto_interno.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ---- Text helpers ----

wchar_t minuscula(wchar_t c)
{
    // Folds only A to Z, so an accented capital and its small letter still count as different when
    // family names are compared.
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// The sizes are compared first, so the loop can index both strings with one counter and never runs
// past the shorter one.
bool iguales_sin_caso(const std::wstring &a, const std::wstring &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (minuscula(a[i]) != minuscula(b[i]))
            return false;
    return true;
}

// Takes each wchar_t as one whole code point and does not join surrogate pairs. For example U+20AC
// is below 0x10000 and takes the three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C, which gives
// E2 82 AC.
std::string a_utf8(const std::wstring &texto)
{
    std::string s;
    for (wchar_t wc : texto) {
        uint32_t c = static_cast<uint32_t>(wc);
        // Surrogate halves and values beyond U+10FFFF have no valid UTF-8 form, so each becomes
        // U+FFFD. Without this, the last branch would write malformed sequences.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// The length is in bytes, and an odd last byte is dropped. A surrogate pair becomes one wchar_t:
// D8 3D DE 00 gives u = 0xD83D and v = 0xDE00, so 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::wstring de_utf16be(const FT_Byte *bytes, FT_UInt longitud)
{
    std::wstring s;
    for (FT_UInt i = 0; i + 1 < longitud; i += 2) {
        uint32_t u = (static_cast<uint32_t>(bytes[i]) << 8) | bytes[i + 1];
        // The bound i + 3 makes sure the second half is in the buffer before it is read. A high
        // half at the very end falls through to the replacement below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < longitud) {
            uint32_t v = (static_cast<uint32_t>(bytes[i + 2]) << 8) | bytes[i + 3];
            if (v >= 0xDC00 && v <= 0xDFFF) {
                s += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                // Steps over the low half. With the loop's own step of 2 this consumes the four
                // bytes of the pair.
                i += 2;
                continue;
            }
        }
        // Any half that reaches this point has no partner, so it is replaced by U+FFFD and does
        // not end up in a name.
        if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        s += static_cast<wchar_t>(u);
    }
    return s;
}

// Cuts the text to capacidad - 1 units and always writes the terminator, so a field of LF_FACESIZE
// (32) units keeps at most 31. capacidad must be at least 1, because 0 - 1 would wrap to a huge
// size. Units after the terminator are left as they were.
void copia_cara(WCHAR *destino, size_t capacidad, const std::wstring &texto)
{
    size_t n = std::min(texto.size(), capacidad - 1);
    for (size_t i = 0; i < n; i++)
        destino[i] = texto[i];
    destino[n] = L'\0';
}

// Stops at the capacity as well as at a terminator, so a face name field that is filled to its
// last unit is not read past its end.
std::wstring texto_de(const WCHAR *texto, size_t capacidad)
{
    size_t n = 0;
    while (n < capacidad && texto[n] != L'\0')
        n++;
    return std::wstring(texto, n);
}

// Windows-1252 bytes 0x80 to 0x9F; the others are Latin-1. Bytes the code page
// leaves undefined keep their own value.
const uint16_t k_cp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code 0x80 gives 0x20AC from the table, while 0x41 is returned unchanged. The callers refuse
// codes above 0xFF before they get here.
FT_ULong caracter_cp1252(UINT codigo)
{
    return (codigo >= 0x80 && codigo <= 0x9F) ? k_cp1252[codigo - 0x80] : codigo;
}

// ---- Catalog ----

struct Cara {
    std::string ruta;
    std::wstring familia;
    std::wstring estilo;
    std::wstring completo;
    bool negrita = false;
    bool cursiva = false;
    bool paso_fijo = false;
    BYTE familia_ff = FF_SWISS;
    // Opened once by lee_carpeta and left open, since fonts read it for as long as they live. All
    // fonts of this face share its one glyph slot, so each FT_Load_Glyph overwrites what the
    // previous one left there.
    FT_Face face = nullptr;

    // Tables, in font units.
    long upem = 2048;
    // Mind the signs: win_descent is positive for depth below the baseline, while hhea_descender
    // and typo_descender are negative for the same depth.
    long win_ascent = 0, win_descent = 0;
    long hhea_ascender = 0, hhea_descender = 0, hhea_gap = 0;
    long typo_ascender = 0, typo_descender = 0, typo_gap = 0;
    long x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    // Divisor for a requested lfWidth in calcula_metricas, which checks that it is above zero
    // first. lee_tablas replaces a zero from the font with the advance of 'x'.
    long ancho_medio = 0;
    long peso = FW_NORMAL;
    long cap_height = 0, x_height = 0;
    long angulo_cursiva = 0; // tenths of a degree
    long subrayado_pos = 0, subrayado_grosor = 0, tachado_pos = 0, tachado_grosor = 0;
    UINT fs_selection = 0, fs_type = 0;
    BYTE panose[10] = {};
    DWORD rangos_unicode[4] = {};
    DWORD rangos_codigo[2] = {};
    // These values hold when the font has no OS/2 table. defecto and ruptura also keep them when
    // that table is older than version 2.
    WCHAR primero = 0x20, ultimo = 0xFFFC, defecto = 0x1F, ruptura = 0x20;
};

// The faces are held through unique_ptr so that their addresses stay put while the vector grows.
// Fonts, the cache of chosen faces and the glyph table keys all keep plain pointers to them.
struct Catalogo {
    FT_Library biblioteca = nullptr;
    std::vector<std::unique_ptr<Cara>> caras;
    std::vector<std::wstring> familias; // sorted, each once
};

// Looks through the Microsoft Unicode records for one name id. The US English record wins at once,
// wherever it stands; otherwise the first non-empty one in another language is returned. The
// result is empty when nothing fits, and the caller then falls back to FreeType's own names.
std::wstring nombre_sfnt(FT_Face face, FT_UShort id)
{
    FT_UInt n = FT_Get_Sfnt_Name_Count(face);
    std::wstring otro;
    for (FT_UInt i = 0; i < n; i++) {
        FT_SfntName nombre;
        if (FT_Get_Sfnt_Name(face, i, &nombre) != 0 || nombre.name_id != id)
            continue;
        if (nombre.platform_id == TT_PLATFORM_MICROSOFT && nombre.encoding_id == TT_MS_ID_UNICODE_CS) {
            std::wstring s = de_utf16be(nombre.string, nombre.string_len);
            if (nombre.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
                return s;
            if (otro.empty())
                otro = s;
        }
    }
    return otro;
}

// A null pointer gives an empty string. The cast to unsigned char keeps a byte such as 0xE9 from
// being sign-extended into a huge character value.
std::wstring de_ascii(const char *texto)
{
    std::wstring s;
    for (; texto != nullptr && *texto != '\0'; texto++)
        s += static_cast<wchar_t>(static_cast<unsigned char>(*texto));
    return s;
}

// Fills the measures in layers: first FreeType's general face data, then hhea, then OS/2 over
// both. The order matters, because each later table overwrites values that the earlier ones
// supplied as a fallback.
void lee_tablas(Cara &cara)
{
    FT_Face face = cara.face;
    // upem is a divisor in calcula_metricas, so a zero must not get through.
    cara.upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    cara.x_min = face->bbox.xMin;
    cara.y_min = face->bbox.yMin;
    cara.x_max = face->bbox.xMax;
    cara.y_max = face->bbox.yMax;
    cara.negrita = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    cara.cursiva = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    cara.paso_fijo = FT_IS_FIXED_WIDTH(face);
    cara.peso = cara.negrita ? FW_BOLD : FW_NORMAL;
    cara.subrayado_pos = face->underline_position;
    cara.subrayado_grosor = face->underline_thickness;

    const TT_HoriHeader *hhea = static_cast<const TT_HoriHeader *>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea != nullptr) {
        cara.hhea_ascender = hhea->Ascender;
        cara.hhea_descender = hhea->Descender;
        cara.hhea_gap = hhea->Line_Gap;
    } else {
        cara.hhea_ascender = face->ascender;
        cara.hhea_descender = face->descender;
    }
    // Without a usable OS/2 table the cell comes from hhea. The descent changes sign here: a
    // descender of -483 becomes a win_descent of 483.
    cara.win_ascent = cara.hhea_ascender;
    cara.win_descent = -cara.hhea_descender;
    cara.typo_ascender = cara.hhea_ascender;
    cara.typo_descender = cara.hhea_descender;
    cara.typo_gap = cara.hhea_gap;

    const TT_OS2 *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF, so a non-null pointer alone does
    // not prove that the fields hold anything.
    if (os2 != nullptr && os2->version != 0xFFFF) {
        cara.win_ascent = os2->usWinAscent;
        cara.win_descent = os2->usWinDescent;
        cara.typo_ascender = os2->sTypoAscender;
        cara.typo_descender = os2->sTypoDescender;
        cara.typo_gap = os2->sTypoLineGap;
        cara.ancho_medio = os2->xAvgCharWidth;
        // A weight class outside 100 to 900 is ignored, which leaves the 400 or 700 already
        // derived from the bold flag.
        if (os2->usWeightClass >= 100 && os2->usWeightClass <= 900)
            cara.peso = os2->usWeightClass;
        cara.fs_selection = os2->fsSelection;
        cara.fs_type = os2->fsType;
        std::memcpy(cara.panose, os2->panose, sizeof(cara.panose));
        cara.rangos_unicode[0] = static_cast<DWORD>(os2->ulUnicodeRange1);
        cara.rangos_unicode[1] = static_cast<DWORD>(os2->ulUnicodeRange2);
        cara.rangos_unicode[2] = static_cast<DWORD>(os2->ulUnicodeRange3);
        cara.rangos_unicode[3] = static_cast<DWORD>(os2->ulUnicodeRange4);
        cara.rangos_codigo[0] = static_cast<DWORD>(os2->ulCodePageRange1);
        cara.rangos_codigo[1] = static_cast<DWORD>(os2->ulCodePageRange2);
        cara.primero = static_cast<WCHAR>(os2->usFirstCharIndex);
        cara.ultimo = static_cast<WCHAR>(os2->usLastCharIndex);
        cara.tachado_pos = os2->yStrikeoutPosition;
        cara.tachado_grosor = os2->yStrikeoutSize;
        // Older versions of the table end before these four fields, so they are read only from
        // version 2 on.
        if (os2->version >= 2) {
            cara.cap_height = os2->sCapHeight;
            cara.x_height = os2->sxHeight;
            cara.defecto = static_cast<WCHAR>(os2->usDefaultChar);
            cara.ruptura = static_cast<WCHAR>(os2->usBreakChar);
        }
    }
    // A zero here means that the font gave no capital height. The typographic ascender takes its
    // place, so that GetOutlineTextMetricsW has a height to scale.
    if (cara.cap_height == 0)
        cara.cap_height = cara.typo_ascender;
    // italicAngle is a 16.16 fixed-point number of degrees. A slant of -11 degrees is stored as
    // -720896; divided by 65536 and multiplied by 10 it becomes -110 tenths.
    const TT_Postscript *post = static_cast<const TT_Postscript *>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (post != nullptr)
        cara.angulo_cursiva = static_cast<long>(std::lround(post->italicAngle / 65536.0 * 10.0));
    // With FT_LOAD_NO_SCALE the advance comes back in plain font units, the same unit as
    // xAvgCharWidth, so it can be stored without conversion.
    if (cara.ancho_medio == 0) {
        FT_Fixed avance = 0;
        FT_UInt glifo = FT_Get_Char_Index(face, 'x');
        if (FT_Get_Advance(face, glifo, FT_LOAD_NO_SCALE, &avance) == 0)
            cara.ancho_medio = avance;
    }
}

// Only texto is lowered, so fin has to be given in lower case. With ".ttf" both "a.ttf" and
// "A.TTF" match.
bool termina_en(const std::string &texto, const char *fin)
{
    size_t n = std::strlen(fin);
    if (texto.size() < n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(texto[texto.size() - n + i])) != fin[i])
            return false;
    return true;
}

// Adds the usable faces of one folder to the catalog. A folder that cannot be opened is skipped
// without an error, so the caller can try a list of likely places.
void lee_carpeta(Catalogo &catalogo, const std::string &carpeta)
{
    DIR *dir = opendir(carpeta.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> ficheros;
    for (struct dirent *e; (e = readdir(dir)) != nullptr;) {
        std::string nombre = e->d_name;
        if (termina_en(nombre, ".ttf"))
            ficheros.push_back(carpeta + "/" + nombre);
    }
    closedir(dir);
    // readdir gives names in no fixed order. Sorting makes the catalog the same from run to run,
    // which decides both which duplicate is kept and which face wins a tie in busca_cara.
    std::sort(ficheros.begin(), ficheros.end());

    for (const std::string &ruta : ficheros) {
        FT_Face face = nullptr;
        if (FT_New_Face(catalogo.biblioteca, ruta.c_str(), 0, &face) != 0)
            continue;
        // The code below needs sfnt tables and scalable outlines. Cara has no destructor that
        // closes its face, so each path that gives a face up must call FT_Done_Face itself.
        if (!FT_IS_SFNT(face) || !FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            continue;
        }
        auto cara = std::make_unique<Cara>();
        cara->ruta = ruta;
        cara->face = face;
        cara->familia = nombre_sfnt(face, TT_NAME_ID_FONT_FAMILY);
        if (cara->familia.empty())
            cara->familia = de_ascii(face->family_name);
        cara->estilo = nombre_sfnt(face, TT_NAME_ID_FONT_SUBFAMILY);
        if (cara->estilo.empty())
            cara->estilo = de_ascii(face->style_name);
        cara->completo = nombre_sfnt(face, TT_NAME_ID_FULL_NAME);
        if (cara->completo.empty())
            cara->completo = cara->familia + L" " + cara->estilo;
        // The same family and style may turn up in more than one folder or file. The first one
        // read is kept, so the order of the folders in catalogo() is also their priority.
        bool repetida = false;
        for (const auto &otra : catalogo.caras)
            if (otra->familia == cara->familia && otra->estilo == cara->estilo)
                repetida = true;
        // A face without a family name could not be asked for by name. The face is closed before
        // cara goes out of scope, since nothing else would do it.
        if (repetida || cara->familia.empty()) {
            FT_Done_Face(face);
            continue;
        }
        lee_tablas(*cara);
        // The fixed pitch and "Mono" test comes first, so a name holding both "Mono" and "Serif"
        // counts as FF_MODERN. The family set here is what GDI callers see in the pitch and family
        // byte.
        if (cara->paso_fijo || cara->familia.find(L"Mono") != std::wstring::npos)
            cara->familia_ff = FF_MODERN;
        else if (cara->familia.find(L"Serif") != std::wstring::npos || cara->familia.find(L"Math") != std::wstring::npos)
            cara->familia_ff = FF_ROMAN;
        else
            cara->familia_ff = FF_SWISS;
        // Must come before the move below, which leaves cara null.
        if (std::find(catalogo.familias.begin(), catalogo.familias.end(), cara->familia) == catalogo.familias.end())
            catalogo.familias.push_back(cara->familia);
        catalogo.caras.push_back(std::move(cara));
    }
}

// Builds the catalog on the first call and never frees it, so pointers to its faces stay valid
// until the process ends. The null test takes no lock of its own, so the caller must hold the
// object table's mutex. If FreeType cannot start, the catalog stays empty and is not tried again.
Catalogo &catalogo()
{
    static Catalogo *s_catalogo = nullptr;
    if (s_catalogo == nullptr) {
        s_catalogo = new Catalogo();
        if (FT_Init_FreeType(&s_catalogo->biblioteca) == 0) {
            for (const char *carpeta : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                        "/usr/share/fonts/TTF", "/usr/local/share/fonts/dejavu"})
                lee_carpeta(*s_catalogo, carpeta);
        }
        // Sorted once after all folders are read. Enumeration follows this order, and busca_cara
        // takes the first name as its last resort.
        std::sort(s_catalogo->familias.begin(), s_catalogo->familias.end());
    }
    return *s_catalogo;
}

// The order is that of the catalog, and the pointers are borrowed from it. An unknown family gives
// an empty list.
std::vector<const Cara *> caras_de_familia(const std::wstring &familia)
{
    std::vector<const Cara *> caras;
    for (const auto &cara : catalogo().caras)
        if (iguales_sin_caso(cara->familia, familia))
            caras.push_back(cara.get());
    return caras;
}

bool hay_familia(const std::wstring &familia)
{
    return !caras_de_familia(familia).empty();
}

// The face GDI's mapper would settle on among the installed ones.
const Cara *busca_cara(const LOGFONTW &lf)
{
    // An installed family wins whatever pitch was asked for. Only an empty or unknown name falls
    // back to the pitch and family bits.
    std::wstring pedida = texto_de(lf.lfFaceName, LF_FACESIZE);
    std::wstring familia;
    if (!pedida.empty() && hay_familia(pedida)) {
        familia = pedida;
    } else {
        // The low two bits hold the pitch and the high four the family. For example 0x31 splits
        // into FIXED_PITCH (1) and FF_MODERN (0x30), and either one alone already leads to the
        // monospaced family.
        int paso = lf.lfPitchAndFamily & 0x03;
        int ff = lf.lfPitchAndFamily & 0xF0;
        if (paso == FIXED_PITCH || ff == FF_MODERN)
            familia = L"DejaVu Sans Mono";
        else if (ff == FF_ROMAN)
            familia = L"DejaVu Serif";
        else
            familia = L"DejaVu Sans";
        // If the fallback family is not installed either, the first family in sorted order serves.
        // The result is null only when no face at all was found.
        if (!hay_familia(familia)) {
            if (catalogo().familias.empty())
                return nullptr;
            familia = catalogo().familias.front();
        }
    }
    bool negrita = lf.lfWeight >= FW_SEMIBOLD;
    bool cursiva = lf.lfItalic != 0;
    const Cara *mejor = nullptr;
    // Starts below the lowest score, so a face that matches neither weight nor slant (0 points) is
    // still chosen over nothing.
    int mejor_puntos = -1;
    for (const Cara *cara : caras_de_familia(familia)) {
        // Weight counts more than slant. If bold italic is asked for and the family has only
        // regular, italic and bold, they score 0, 1 and 2, and bold is taken. On a tie the earlier
        // face stays, because the comparison below is strict.
        int puntos = (cara->negrita == negrita ? 2 : 0) + (cara->cursiva == cursiva ? 1 : 0);
        if (puntos > mejor_puntos) {
            mejor = cara;
            mejor_puntos = puntos;
        }
    }
    return mejor;
}

// busca_cara remembered by what it looks at: the catalog never changes.
const Cara *elige_cara(const LOGFONTW &lf)
{
    // Holds just what busca_cara reads from the LOGFONTW. If that function ever looks at another
    // field, the field must be added here too, or requests that differ in it would share one
    // answer. The height is left out because it does not affect the choice.
    struct Clave {
        std::wstring cara;
        BYTE paso_familia;
        bool negrita, cursiva;
        bool operator==(const Clave &o) const
        {
            return cara == o.cara && paso_familia == o.paso_familia && negrita == o.negrita && cursiva == o.cursiva;
        }
    };
    struct Hash {
        size_t operator()(const Clave &k) const
        {
            return std::hash<std::wstring>()(k.cara) ^ (static_cast<size_t>(k.paso_familia) << 2)
                   ^ (k.negrita ? 1u : 0u) ^ (k.cursiva ? 2u : 0u);
        }
    };
    static auto *elegidas = new std::unordered_map<Clave, const Cara *, Hash>();
    Clave clave = {texto_de(lf.lfFaceName, LF_FACESIZE), lf.lfPitchAndFamily, lf.lfWeight >= FW_SEMIBOLD,
                   lf.lfItalic != 0};
    auto it = elegidas->find(clave);
    if (it != elegidas->end())
        return it->second;
    // Keeps a program that asks for endless different names from growing the map without limit.
    // Emptying it costs only new searches, as the values are borrowed catalog pointers.
    if (elegidas->size() > 1024)
        elegidas->clear();
    // A null answer is remembered as well.
    const Cara *cara = busca_cara(lf);
    (*elegidas)[clave] = cara;
    return cara;
}

// ---- Font objects ----

LONG redondea(double v)
{
    // lround takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Depths below the
    // baseline thus round like heights above it.
    return static_cast<LONG>(std::lround(v));
}

// What the text output keeps of the glyphs of one face at one scale: each
// character's glyph, advance and filled spans at the pen offsets it was drawn
// at, each glyph's flattened outline. Fonts of the same face,
// scale and emboldening share one table (text makes the same font over and
// over); a font holds its table, so dropping tables from the shared map never
// takes one from a live font. Entries are made on first use; a table that
// grows large is emptied whole, only while an entry is being made.
struct TramosHechos {
    // The spans were filled with these offsets already added, so they fit only a character drawn
    // at exactly the same pair.
    double fx, fy;
    std::vector<tramo_t> tramos;
};

struct CaracterHecho {
    // Tells an entry not yet worked out from one whose glyph and advance really are 0. It covers
    // those two fields only; the spans are filled separately by fuente_tramos_texto_dc.
    bool hecho = false;
    FT_UInt glifo = 0;
    LONG avance = 0;
    std::vector<TramosHechos> tramos;
};

// Kept by glyph index rather than by character, so characters that map to the same glyph share one
// outline. An empty list is a valid result, as for a space.
struct GlifoHecho {
    std::vector<contorno_texto_t> contornos;
};

struct TablaGlifos {
    // Characters below 256 have fixed slots that are never dropped. The two maps below can be
    // emptied, so references into them last only until the next new entry is made.
    CaracterHecho bajos[256];
    std::unordered_map<uint32_t, CaracterHecho> altos;
    std::unordered_map<FT_UInt, GlifoHecho> glifos;
};

// The scales are compared exactly. Equal requests go through the same arithmetic and give equal
// values, and a tiny difference costs just a second table, never a wrong glyph.
struct ClaveTabla {
    const Cara *cara;
    double sx, sy;
    bool negrita;
    bool operator==(const ClaveTabla &o) const
    {
        return cara == o.cara && sx == o.sx && sy == o.sy && negrita == o.negrita;
    }
};

struct HashTabla {
    size_t operator()(const ClaveTabla &k) const
    {
        // The multipliers differ because sx and sy are often equal: a plain exclusive or of two
        // equal hashes would cancel out and put every size of a face in the same bucket.
        size_t h = std::hash<const void *>()(k.cara);
        return h ^ (std::hash<double>()(k.sx) * 131u) ^ (std::hash<double>()(k.sy) * 1031u) ^ (k.negrita ? 7u : 0u);
    }
};

// Returns the table shared by all fonts with this key, creating it when needed. After the map has
// been emptied, a new font with an old key gets a fresh table while older fonts go on using
// theirs.
std::shared_ptr<TablaGlifos> tabla_glifos(const ClaveTabla &clave)
{
    static auto *tablas = new std::unordered_map<ClaveTabla, std::shared_ptr<TablaGlifos>, HashTabla>();
    auto it = tablas->find(clave);
    if (it != tablas->end())
        return it->second;
    if (tablas->size() > 256)
        tablas->clear();
    auto tabla = std::make_shared<TablaGlifos>();
    (*tablas)[clave] = tabla;
    return tabla;
}

// crea_fuente fills this in a fixed order: request, face, scales and metrics, then the glyph
// table, whose key needs the scales. caracter and glifo_de use tabla without a check, so a Fuente
// without one may serve for metrics only.
struct Fuente : objgdi_t {
    Fuente() : objgdi_t(OBJ_FONT) {}

    LOGFONTW lf = {};
    const Cara *cara = nullptr;
    double escala_y = 1.0; // pixels per font unit
    double escala_x = 1.0;
    bool negrita_simulada = false;
    TEXTMETRICW tm = {};
    std::shared_ptr<TablaGlifos> tabla;

    // A null buffer asks for the size. Otherwise at most cb bytes are copied, so a short buffer
    // gets the start of the structure, and a cb of zero or less gives 0. The narrow form is
    // rebuilt field by field, because its face name has a different size.
    int describe(int cb, void *buffer, bool ancho) const override
    {
        if (ancho) {
            if (buffer == nullptr)
                return static_cast<int>(sizeof(LOGFONTW));
            int n = std::min(cb, static_cast<int>(sizeof(LOGFONTW)));
            if (n <= 0)
                return 0;
            std::memcpy(buffer, &lf, static_cast<size_t>(n));
            return n;
        }
        LOGFONTA lfa = {};
        lfa.lfHeight = lf.lfHeight;
        lfa.lfWidth = lf.lfWidth;
        lfa.lfEscapement = lf.lfEscapement;
        lfa.lfOrientation = lf.lfOrientation;
        lfa.lfWeight = lf.lfWeight;
        lfa.lfItalic = lf.lfItalic;
        lfa.lfUnderline = lf.lfUnderline;
        lfa.lfStrikeOut = lf.lfStrikeOut;
        lfa.lfCharSet = lf.lfCharSet;
        lfa.lfOutPrecision = lf.lfOutPrecision;
        lfa.lfClipPrecision = lf.lfClipPrecision;
        lfa.lfQuality = lf.lfQuality;
        lfa.lfPitchAndFamily = lf.lfPitchAndFamily;
        std::string cara_a = a_utf8(texto_de(lf.lfFaceName, LF_FACESIZE));
        // LF_FACESIZE counts bytes in the narrow structure, so at most 31 bytes of UTF-8 fit
        // before the terminator.
        size_t n = std::min(cara_a.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::memcpy(lfa.lfFaceName, cara_a.data(), n);
        lfa.lfFaceName[n] = '\0';
        if (buffer == nullptr)
            return static_cast<int>(sizeof(LOGFONTA));
        int m = std::min(cb, static_cast<int>(sizeof(LOGFONTA)));
        if (m <= 0)
            return 0;
        std::memcpy(buffer, &lfa, static_cast<size_t>(m));
        return m;
    }

    // A character's glyph and its advance in whole pixels.
    CaracterHecho &caracter(FT_ULong c) const
    {
        CaracterHecho *e;
        if (c < 256) {
            e = &tabla->bajos[c];
        } else {
            // Empties the map only when a new character is about to be added, so looking up a
            // known one never invalidates anything. A reference to a character from 256 up can die
            // at the next call for a new one, in any font sharing the table.
            if (tabla->altos.size() > 4096 && tabla->altos.find(static_cast<uint32_t>(c)) == tabla->altos.end())
                tabla->altos.clear();
            e = &tabla->altos[static_cast<uint32_t>(c)];
        }
        if (!e->hecho) {
            // A character the font lacks gets glyph 0, the font's missing-glyph shape, and is then
            // measured and drawn like any other.
            e->glifo = FT_Get_Char_Index(cara->face, c);
            FT_Fixed a = 0;
            if (FT_Get_Advance(cara->face, e->glifo, FT_LOAD_NO_SCALE, &a) != 0)
                a = 0;
            // With 1229 units at a scale of 16 / 2048 the advance is 9.6, rounded to 10; simulated
            // bold adds one pixel for its second copy and makes it 11. Text width is the sum of
            // these whole pixels, so rounding happens per character.
            e->avance = redondea(a * escala_x) + (negrita_simulada ? 1 : 0);
            e->hecho = true;
        }
        return *e;
    }

    LONG avance(FT_ULong c) const { return caracter(c).avance; }

    // Both ink edges are rounded first and B is their difference; C takes what is left, so A + B +
    // C equals the advance. With scale 16 / 2048, advance 1229, bearing 150 and width 1000: the
    // edges are 1 and 9, B is 8, and C is 10 - 1 - 8 = 1. If the glyph cannot be loaded, A and B
    // stay 0 and C is the whole advance.
    ABC abc(FT_ULong c) const
    {
        ABC r = {0, 0, 0};
        LONG total = avance(c);
        FT_UInt glifo = caracter(c).glifo;
        if (FT_Load_Glyph(cara->face, glifo, FT_LOAD_NO_SCALE) == 0) {
            const FT_Glyph_Metrics &m = cara->face->glyph->metrics;
            LONG a = redondea(m.horiBearingX * escala_x);
            LONG fin = redondea((m.horiBearingX + m.width) * escala_x) + (negrita_simulada ? 1 : 0);
            r.abcA = a;
            // abcB is unsigned, so a right edge that does not lie beyond the left one must give 0
            // rather than wrap.
            r.abcB = fin > a ? static_cast<UINT>(fin - a) : 0;
        }
        r.abcC = total - r.abcA - static_cast<int>(r.abcB);
        return r;
    }
};

// Needs f.lf and f.cara set, and works out the scales, the simulated bold and the text metrics
// from them. It does not touch the glyph table, so enumera_cara can use it on a temporary font.
void calcula_metricas(Fuente &f)
{
    const Cara &c = *f.cara;
    const LOGFONTW &lf = f.lf;
    long celda = c.win_ascent + c.win_descent;
    // A cell of zero or less would spoil the divisions below, so the em square takes its place.
    if (celda <= 0)
        celda = c.upem;
    double em; // character height in pixels
    // A negative height gives the em directly, a positive one the whole cell, and zero means a
    // cell of 16 pixels. With upem 2048, ascent 1901 and descent 483 the cell is 2384, so a height
    // of 16 gives an em of 13.74. Ascent and descent then round to 13 and 3, and the internal
    // leading is 16 - 14 = 2.
    if (lf.lfHeight < 0)
        em = -static_cast<double>(lf.lfHeight);
    else if (lf.lfHeight > 0)
        em = lf.lfHeight * static_cast<double>(c.upem) / celda;
    else
        em = 16.0 * c.upem / celda;
    f.escala_y = em / c.upem;
    f.escala_x = f.escala_y;
    // A requested width stretches x alone, so that the average character gets that width: 8 pixels
    // over 1024 units gives 0.0078125. Without a request x keeps the scale of y.
    if (lf.lfWidth > 0 && c.ancho_medio > 0)
        f.escala_x = lf.lfWidth / static_cast<double>(c.ancho_medio);
    // Simulated only when a bold weight was asked for and the chosen face has none. The flag adds
    // a pixel to advances and widths and makes glifo_de double the outline, so these places must
    // agree.
    f.negrita_simulada = lf.lfWeight >= FW_SEMIBOLD && !c.negrita;

    TEXTMETRICW &tm = f.tm;
    tm.tmAscent = redondea(c.win_ascent * f.escala_y);
    tm.tmDescent = redondea(c.win_descent * f.escala_y);
    // The sum of the two rounded parts rather than a rounded total, so the lines of ascent and
    // descent exactly fill the height. It can therefore be a pixel off the height asked for.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - redondea(em));
    // The line gap less whatever the cell already has beyond the hhea height. With gap 400, cell
    // 2500 and hhea height 2384 it is 400 - 116 = 284 units. A negative rest becomes 0 in the next
    // line.
    long externo = c.hhea_gap - (celda - (c.hhea_ascender - c.hhea_descender));
    tm.tmExternalLeading = std::max<LONG>(0, redondea(externo * f.escala_y));
    tm.tmAveCharWidth = lf.lfWidth > 0 ? lf.lfWidth : redondea(c.ancho_medio * f.escala_x);
    tm.tmMaxCharWidth = redondea((c.x_max - c.x_min) * f.escala_x) + (f.negrita_simulada ? 1 : 0);
    tm.tmWeight = f.negrita_simulada ? lf.lfWeight : c.peso;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = c.primero;
    tm.tmLastChar = c.ultimo;
    tm.tmDefaultChar = c.defecto;
    tm.tmBreakChar = c.ruptura;
    tm.tmItalic = lf.lfItalic != 0 ? 255 : 0;
    tm.tmUnderlined = lf.lfUnderline != 0 ? 255 : 0;
    tm.tmStruckOut = lf.lfStrikeOut != 0 ? 255 : 0;
    // In GDI the TMPF_FIXED_PITCH bit means the opposite of its name: it is set for fonts of
    // variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(c.familia_ff | TMPF_VECTOR | TMPF_TRUETYPE | (c.paso_fijo ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
}

// Returns a new object that is not yet in the object table, so the caller has to register it. Null
// means that the catalog is empty. The glyph table comes last, since its key is made of the scales
// and the bold flag that calcula_metricas has just set.
Fuente *crea_fuente(const LOGFONTW &lf)
{
    const Cara *cara = elige_cara(lf);
    if (cara == nullptr)
        return nullptr;
    auto *f = new Fuente();
    f->lf = lf;
    f->cara = cara;
    calcula_metricas(*f);
    f->tabla = tabla_glifos({cara, f->escala_x, f->escala_y, f->negrita_simulada});
    return f;
}

// The font selected into a live context, NULL for anything else.
Fuente *fuente_de(HDC hdc)
{
    HFONT h = objgdi_fuente_de_dc(hdc);
    if (h == nullptr)
        return nullptr;
    return objgdi_busca_como<Fuente>(h, OBJ_FONT);
}

// Fields not named here stay zero, which means default width, no rotation, no italic and no
// underline. A name that is too long is cut by copia_cara.
LOGFONTW logfont_de(LONG alto, LONG peso, BYTE paso_familia, const wchar_t *cara)
{
    LOGFONTW lf = {};
    lf.lfHeight = alto;
    lf.lfWeight = peso;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = paso_familia;
    copia_cara(lf.lfFaceName, LF_FACESIZE, cara);
    return lf;
}

// ---- Enumeration ----

struct JuegoCaracteres {
    // Position of the character set in the first code page word of the OS/2 table. It must stay
    // below 32, as juegos_de shifts a 32-bit one by it.
    int bit;
    BYTE charset;
    const wchar_t *escritura;
};

// The order here is the order in which EnumFontFamiliesExW reports the sets of a face. The Western
// entry must stay first, since juegos_de falls back to it by position.
const JuegoCaracteres k_juegos[] = {
    {0, ANSI_CHARSET, L"Western"},       {1, EASTEUROPE_CHARSET, L"Central European"},
    {2, RUSSIAN_CHARSET, L"Cyrillic"},   {3, GREEK_CHARSET, L"Greek"},
    {4, TURKISH_CHARSET, L"Turkish"},    {5, HEBREW_CHARSET, L"Hebrew"},
    {6, ARABIC_CHARSET, L"Arabic"},      {7, BALTIC_CHARSET, L"Baltic"},
    {8, VIETNAMESE_CHARSET, L"Vietnamese"}, {16, THAI_CHARSET, L"Thai"},
    {17, SHIFTJIS_CHARSET, L"Japanese"}, {18, GB2312_CHARSET, L"CHINESE_GB2312"},
    {19, HANGUL_CHARSET, L"Hangul"},     {20, CHINESEBIG5_CHARSET, L"CHINESE_BIG5"},
    {21, JOHAB_CHARSET, L"Hangul(Johab)"}, {29, MAC_CHARSET, L"Mac"},
    {31, SYMBOL_CHARSET, L"Symbol"},
};

// For a code page word of 0x5, bits 0 and 2 are set, so the face is reported as Western and
// Cyrillic. A face that declares none of the listed sets counts as Western, so the list is never
// empty and the face still gets enumerated.
std::vector<const JuegoCaracteres *> juegos_de(const Cara &cara)
{
    std::vector<const JuegoCaracteres *> juegos;
    for (const JuegoCaracteres &j : k_juegos)
        if ((cara.rangos_codigo[0] & (1u << j.bit)) != 0)
            juegos.push_back(&j);
    if (juegos.empty())
        juegos.push_back(&k_juegos[0]);
    return juegos;
}

// Calls the procedure for one face in one character set; its answer.
int enumera_cara(const Cara &cara, const JuegoCaracteres &juego, FONTENUMPROCW proc, LPARAM lparam)
{
    // The font made from this request lives on the stack and is neither registered nor given a
    // glyph table; only its metrics are used.
    LOGFONTW pedido = logfont_de(0, cara.peso, 0, cara.familia.c_str());
    pedido.lfItalic = cara.cursiva ? 255 : 0;
    Fuente f;
    f.lf = pedido;
    f.cara = &cara;
    // Metrics at the face's own cell, as GDI reports them for a TrueType face.
    f.lf.lfHeight = static_cast<LONG>(cara.win_ascent + cara.win_descent > 0 ? cara.win_ascent + cara.win_descent : cara.upem);
    // At this height the em equals upem, so both scales come out as 1 and the metrics reported are
    // the face's own font units.
    calcula_metricas(f);

    ENUMLOGFONTEXW elf = {};
    elf.elfLogFont = f.lf;
    elf.elfLogFont.lfHeight = f.tm.tmHeight;
    elf.elfLogFont.lfWidth = f.tm.tmAveCharWidth;
    elf.elfLogFont.lfCharSet = juego.charset;
    elf.elfLogFont.lfOutPrecision = OUT_STROKE_PRECIS;
    elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    elf.elfLogFont.lfQuality = DRAFT_QUALITY;
    elf.elfLogFont.lfPitchAndFamily = static_cast<BYTE>((cara.paso_fijo ? FIXED_PITCH : VARIABLE_PITCH) | cara.familia_ff);
    copia_cara(elf.elfFullName, LF_FULLFACESIZE, cara.completo);
    copia_cara(elf.elfStyle, LF_FACESIZE, cara.estilo);
    copia_cara(elf.elfScript, LF_FACESIZE, juego.escritura);

    NEWTEXTMETRICEXW ntm = {};
    // The new metrics structure starts with the same fields as TEXTMETRICW, so the plain metrics
    // can be copied over its head. The character set is then replaced by the one being reported,
    // because calcula_metricas knew only ANSI.
    std::memcpy(&ntm.ntmTm, &f.tm, sizeof(TEXTMETRICW));
    ntm.ntmTm.tmCharSet = juego.charset;
    ntm.ntmTm.ntmFlags = (cara.cursiva ? NTM_ITALIC : 0) | (cara.negrita ? NTM_BOLD : 0)
                         | (!cara.cursiva && !cara.negrita ? NTM_REGULAR : 0);
    ntm.ntmTm.ntmSizeEM = static_cast<UINT>(cara.upem);
    ntm.ntmTm.ntmCellHeight = static_cast<UINT>(std::max(0L, cara.win_ascent + cara.win_descent));
    ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(std::max(0L, cara.ancho_medio));
    std::memcpy(ntm.ntmFontSig.fsUsb, cara.rangos_unicode, sizeof(ntm.ntmFontSig.fsUsb));
    std::memcpy(ntm.ntmFontSig.fsCsb, cara.rangos_codigo, sizeof(ntm.ntmFontSig.fsCsb));

    // The procedure gets pointers to the longer structures under their base types. Both are
    // locals, so they are valid only during the call and must be copied if they are to be kept.
    return proc(reinterpret_cast<const LOGFONTW *>(&elf), reinterpret_cast<const TEXTMETRICW *>(&ntm),
                TRUETYPE_FONTTYPE, lparam);
}

// Switches set by vstwin32_fuentes_sin_anchos: the first makes GetCharABCWidthsA fail, the second
// GetCharWidth32A. They are read and written under the object table's mutex.
bool s_sin_abc = false;
bool s_sin_anchos = false;

// Flattens an outline of font units into contours of pixels (y down).
struct Aplanador {
    std::vector<contorno_texto_t> *contornos;
    double sx, sy, dx;
    // End of the last segment in font units. FreeType hands a curve callback only its control
    // points and its end, so the start has to be remembered here by each of the four callbacks.
    FT_Vector ultimo = {0, 0};

    // Font outlines have y pointing up and the output has it pointing down, hence the sign: a y of
    // 1000 at scale 0.0078125 becomes -7.8125, above the baseline.
    punto_texto_t a_pixeles(double x, double y) const { return {dx + x * sx, -y * sy}; }

    // Pieces for a curve whose control polygon is this long (font units):
    // about one every two pixels.
    int pasos(double largo) const
    {
        // The larger scale decides, so a stretched font stays smooth. A length of 1000 units at
        // 0.0078125 is 7.8 pixels, which gives 3 + 1 = 4 pieces. The limits keep tiny curves at 2
        // pieces and huge ones at 32.
        return std::clamp(static_cast<int>(largo * std::max(sx, sy) / 2.0) + 1, 2, 32);
    }

    // Starts a new contour. Like the other callbacks it returns 0 so that FreeType goes on; any
    // other value would end the decomposition. The context pointer u is the Aplanador itself.
    static int mueve(const FT_Vector *p, void *u)
    {
        auto *a = static_cast<Aplanador *>(u);
        a->contornos->emplace_back();
        a->contornos->back().push_back(a->a_pixeles(p->x, p->y));
        a->ultimo = *p;
        return 0;
    }
    static int linea(const FT_Vector *p, void *u)
    {
        auto *a = static_cast<Aplanador *>(u);
        // back() on an empty vector is undefined, so a segment that comes before any move gets a
        // contour of its own.
        if (a->contornos->empty())
            a->contornos->emplace_back();
        a->contornos->back().push_back(a->a_pixeles(p->x, p->y));
        a->ultimo = *p;
        return 0;
    }
    // Evaluates the quadratic Bezier curve at even steps. It starts at i = 1 because the start
    // point is already in the contour, and at the last step t is 1, so it ends exactly on p.
    // ultimo must keep the start until the loop is done.
    static int conica(const FT_Vector *c, const FT_Vector *p, void *u)
    {
        auto *a = static_cast<Aplanador *>(u);
        if (a->contornos->empty())
            a->contornos->emplace_back();
        const int pasos = a->pasos(std::hypot(c->x - a->ultimo.x, c->y - a->ultimo.y) + std::hypot(p->x - c->x, p->y - c->y));
        for (int i = 1; i <= pasos; i++) {
            double t = static_cast<double>(i) / pasos, m = 1.0 - t;
            double x = m * m * a->ultimo.x + 2 * m * t * c->x + t * t * p->x;
            double y = m * m * a->ultimo.y + 2 * m * t * c->y + t * t * p->y;
            a->contornos->back().push_back(a->a_pixeles(x, y));
        }
        a->ultimo = *p;
        return 0;
    }
    // The same as conica with two control points and the cubic formula. The number of pieces comes
    // from the length of the control polygon, which is never shorter than the curve itself.
    static int cubica(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *p, void *u)
    {
        auto *a = static_cast<Aplanador *>(u);
        if (a->contornos->empty())
            a->contornos->emplace_back();
        const int pasos = a->pasos(std::hypot(c1->x - a->ultimo.x, c1->y - a->ultimo.y) + std::hypot(c2->x - c1->x, c2->y - c1->y)
                                   + std::hypot(p->x - c2->x, p->y - c2->y));
        for (int i = 1; i <= pasos; i++) {
            double t = static_cast<double>(i) / pasos, m = 1.0 - t;
            double x = m * m * m * a->ultimo.x + 3 * m * m * t * c1->x + 3 * m * t * t * c2->x + t * t * t * p->x;
            double y = m * m * m * a->ultimo.y + 3 * m * m * t * c1->y + 3 * m * t * t * c2->y + t * t * t * p->y;
            a->contornos->back().push_back(a->a_pixeles(x, y));
        }
        a->ultimo = *p;
        return 0;
    }
};

} // namespace

// ---- Services of the text output ----

bool fuente_datos_dc(HDC hdc, TEXTMETRICW *tm, LONG *escapamiento)
{
    // Either output may be null if the caller does not want it. Like the other services for text
    // output, this one takes no lock, and the glyph tables have none either, so the caller must
    // already hold the object table's mutex.
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return false;
    if (tm != nullptr)
        *tm = f->tm;
    if (escapamiento != nullptr)
        *escapamiento = f->lf.lfEscapement;
    return true;
}

namespace {

// The glyph's entry of the font's table, its outline made on first use.
GlifoHecho &glifo_de(const Fuente &f, FT_UInt glifo)
{
    auto &glifos = f.tabla->glifos;
    auto it = glifos.find(glifo);
    if (it != glifos.end())
        return it->second;
    // Done only when a new glyph is about to be added. The reference returned is thus good until
    // the next call for a glyph not yet in this table, which other fonts may share.
    if (glifos.size() > 4096)
        glifos.clear();
    // The entry is inserted before the glyph is loaded, so a glyph that fails to load stays there
    // as an empty outline and is not tried again.
    GlifoHecho &hecho = glifos[glifo];
    std::vector<contorno_texto_t> &contornos = hecho.contornos;
    FT_Face face = f.cara->face;
    // The outline is loaded in font units, unhinted, so the scales given to the Aplanador below
    // are the only ones applied to it.
    if (FT_Load_Glyph(face, glifo, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return hecho;
    Aplanador a;
    a.contornos = &contornos;
    a.sx = f.escala_x;
    a.sy = f.escala_y;
    a.dx = 0.0;
    FT_Outline_Funcs funciones = {};
    funciones.move_to = &Aplanador::mueve;
    funciones.line_to = &Aplanador::linea;
    funciones.conic_to = &Aplanador::conica;
    funciones.cubic_to = &Aplanador::cubica;
    FT_Outline_Decompose(&face->glyph->outline, &funciones, &a);
    if (f.negrita_simulada) {
        // Emboldened as GDI does it: the outline once more, a pixel along.
        size_t n = contornos.size();
        // n was taken before the loop, which appends to the same vector; testing contornos.size()
        // here instead would never end.
        for (size_t i = 0; i < n; i++) {
            // A copy rather than a reference, because push_back may move the vector's storage.
            contorno_texto_t copia = contornos[i];
            for (punto_texto_t &p : copia)
                p.x += 1.0;
            contornos.push_back(std::move(copia));
        }
    }
    return hecho;
}

} // namespace

// Appends to contornos without clearing it, so a caller can gather several glyphs into one list.
// The offset is added to the copies, and the cached outline stays at the origin for the next use.
// With a null contornos only the advance is worked out and no outline is built.
bool fuente_glifo_dc(HDC hdc, uint32_t caracter, double desplazamiento, LONG *avance,
                     std::vector<contorno_texto_t> *contornos)
{
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return false;
    const CaracterHecho &hecho = f->caracter(caracter);
    if (avance != nullptr)
        *avance = hecho.avance;
    if (contornos == nullptr)
        return true;
    for (const contorno_texto_t &c : glifo_de(*f, hecho.glifo).contornos) {
        contornos->push_back(c);
        for (punto_texto_t &p : contornos->back())
            p.x += desplazamiento;
    }
    return true;
}

// avances must have room for n values. Each one is the advance of the character alone, with no
// adjustment between pairs.
bool fuente_avances_dc(HDC hdc, const wchar_t *texto, int n, LONG *avances)
{
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return false;
    for (int i = 0; i < n; i++)
        avances[i] = f->avance(static_cast<uint32_t>(texto[i]));
    return true;
}

// Calls pon for every character in order, also for those with no spans. The spans come from the
// character's cache when it was drawn at the same offsets before; otherwise they are filled now.
// The vector handed to pon belongs to the cache, so it must be used within the call.
bool fuente_tramos_texto_dc(HDC hdc, const wchar_t *texto, int n, const double *fx, double fy,
                            const std::function<void(int, const std::vector<tramo_t> &)> &pon)
{
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return false;
    for (int i = 0; i < n; i++) {
        CaracterHecho &caracter = f->caracter(static_cast<uint32_t>(texto[i]));
        const std::vector<tramo_t> *tramos = nullptr;
        // Exact comparison: an offset that differs in its last bit is filled anew instead of
        // borrowing spans that are slightly off.
        for (const TramosHechos &t : caracter.tramos)
            if (t.fx == fx[i] && t.fy == fy)
                tramos = &t.tramos;
        if (tramos == nullptr) {
            // At most eight offsets are kept per character; the ninth empties the list and starts
            // again.
            if (caracter.tramos.size() >= 8)
                caracter.tramos.clear();
            // A deep copy, since the points are moved by the pen offset below and the shared
            // outline must stay at the origin.
            std::vector<contorno_texto_t> contornos = glifo_de(*f, caracter.glifo).contornos;
            for (contorno_texto_t &c : contornos)
                for (punto_texto_t &p : c) {
                    p.x += fx[i];
                    p.y += fy;
                }
            caracter.tramos.push_back({fx[i], fy, {}});
            texto_tramos_contornos(contornos, INT32_MIN, INT32_MAX, &caracter.tramos.back().tramos);
            // Taken only after push_back, which may move the entries and would leave an earlier
            // pointer dangling.
            tramos = &caracter.tramos.back().tramos;
        }
        pon(i, *tramos);
    }
    return true;
}

// ---- Stock fonts (asked for by the object table) ----

objgdi_t *objgdi_crea_fuente_stock(int indice)
{
    // Returns an unregistered font object, or null for an index that is not a stock font or when
    // no face is installed. The mutex is recursive, so a thread that already holds it may call
    // this.
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    LOGFONTW lf;
    switch (indice) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        lf = logfont_de(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"DejaVu Sans Mono");
        break;
    case ANSI_VAR_FONT:
        lf = logfont_de(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"DejaVu Sans");
        break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        lf = logfont_de(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"DejaVu Sans");
        break;
    case DEFAULT_GUI_FONT:
        // Negative, so 11 pixels is the height of the characters; the positive heights above are
        // those of the whole cell.
        lf = logfont_de(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"DejaVu Sans");
        break;
    default:
        return nullptr;
    }
    return crea_fuente(lf);
}

// ---- GDI32 ----

extern "C" {

HFONT WINAPI CreateFontIndirectW(const LOGFONTW *lplf)
{
    if (lplf == nullptr) {
        SetLastError(87 /* ERROR_INVALID_PARAMETER */);
        return nullptr;
    }
    // The lock covers choosing, building and registering, since crea_fuente reads and fills the
    // shared caches.
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = crea_fuente(*lplf);
    if (f == nullptr)
        return nullptr;
    return static_cast<HFONT>(objgdi_registra(f));
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    // A Windows metafile context keeps no font to measure.
    if (grabador_mf_t *g = dc_metafile(dc_busca(hdc)); g != nullptr && !g->con_estado())
        return FALSE;
    Fuente *f = fuente_de(hdc);
    if (f == nullptr || lptm == nullptr)
        return FALSE;
    *lptm = f->tm;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    // A null string is accepted only with a length of 0, which succeeds and gives an extent of 0
    // by 0.
    if (f == nullptr || psizl == nullptr || c < 0 || (c > 0 && lpString == nullptr))
        return FALSE;
    LONG ancho = 0;
    for (LONG a : texto_avances_dc(hdc, lpString, c))
        ancho += a;
    psizl->cx = ancho;
    // The height is that of the font, not of the letters present, so any non-empty text measures
    // the same height.
    psizl->cy = c > 0 ? f->tm.tmHeight : 0;
    return TRUE;
}

// The codes are Windows-1252 bytes, turned into Unicode before the font is asked. lpBuffer needs
// iLast - iFirst + 1 entries: a range of 0x41 to 0x5A fills 26, with the first character's width
// at index 0.
BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    if (f == nullptr || lpBuffer == nullptr || iFirst > iLast || iLast > 0xFF || s_sin_anchos)
        return FALSE;
    for (UINT i = iFirst; i <= iLast; i++)
        lpBuffer[i - iFirst] = f->avance(caracter_cp1252(i));
    return TRUE;
}

BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    // Limiting the range to 0xFF matches the single-byte code page, and also keeps the unsigned
    // counter below from wrapping.
    if (f == nullptr || lpABC == nullptr || wFirst > wLast || wLast > 0xFF || s_sin_abc)
        return FALSE;
    for (UINT i = wFirst; i <= wLast; i++)
        lpABC[i - wFirst] = f->abc(caracter_cp1252(i));
    return TRUE;
}

// The result is the structure followed by four terminated strings. A null potm asks for the size
// of all that; otherwise the block is built whole and at most cjCopy bytes of it are handed over.
// A short buffer gets a cut copy, in which otmSize still gives the full size.
UINT WINAPI GetOutlineTextMetricsW(HDC hdc, UINT cjCopy, LPOUTLINETEXTMETRICW potm)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return 0;
    const Cara &c = *f->cara;
    const double sx = f->escala_x, sy = f->escala_y;

    // The order must match punteros below. The family name stands twice because it serves as both
    // the family and the face name.
    const std::wstring nombres[4] = {c.familia, c.familia, c.estilo, c.completo};
    size_t tamanyo = sizeof(OUTLINETEXTMETRICW);
    for (const std::wstring &n : nombres)
        tamanyo += (n.size() + 1) * sizeof(WCHAR);
    if (potm == nullptr)
        return static_cast<UINT>(tamanyo);
    if (cjCopy == 0)
        return 0;

    std::vector<unsigned char> bloque(tamanyo, 0);
    OUTLINETEXTMETRICW otm = {};
    otm.otmSize = static_cast<UINT>(tamanyo);
    otm.otmTextMetrics = f->tm;
    std::memcpy(&otm.otmPanoseNumber, c.panose, sizeof(otm.otmPanoseNumber));
    otm.otmfsSelection = c.fs_selection;
    otm.otmfsType = c.fs_type;
    otm.otmsCharSlopeRise = 1;
    otm.otmsCharSlopeRun = 0;
    otm.otmItalicAngle = static_cast<int>(c.angulo_cursiva);
    otm.otmEMSquare = static_cast<UINT>(c.upem);
    // These are the typographic heights, which may differ from the Windows cell heights in
    // otmTextMetrics. The descent keeps its negative sign here, while tmDescent is positive.
    otm.otmAscent = redondea(c.typo_ascender * sy);
    otm.otmDescent = redondea(c.typo_descender * sy);
    otm.otmLineGap = static_cast<UINT>(std::max<LONG>(0, redondea(c.typo_gap * sy)));
    otm.otmsCapEmHeight = static_cast<UINT>(std::max<LONG>(0, redondea(c.cap_height * sy)));
    otm.otmsXHeight = static_cast<UINT>(std::max<LONG>(0, redondea(c.x_height * sy)));
    otm.otmrcFontBox.left = redondea(c.x_min * sx);
    // The box is given with y pointing up, so top comes from y_max and is normally larger than
    // bottom.
    otm.otmrcFontBox.top = redondea(c.y_max * sy);
    otm.otmrcFontBox.right = redondea(c.x_max * sx);
    otm.otmrcFontBox.bottom = redondea(c.y_min * sy);
    otm.otmMacAscent = redondea(c.hhea_ascender * sy);
    otm.otmMacDescent = redondea(c.hhea_descender * sy);
    otm.otmMacLineGap = static_cast<UINT>(std::max<LONG>(0, redondea(c.hhea_gap * sy)));
    otm.otmusMinimumPPEM = 9;
    // At least one pixel, so the line does not vanish at small sizes: 40 units at a scale of
    // 0.0059 would round to 0.
    otm.otmsStrikeoutSize = static_cast<UINT>(std::max<LONG>(1, redondea(c.tachado_grosor * sy)));
    otm.otmsStrikeoutPosition = redondea(c.tachado_pos * sy);
    otm.otmsUnderscoreSize = std::max<LONG>(1, redondea(c.subrayado_grosor * sy));
    otm.otmsUnderscorePosition = redondea(c.subrayado_pos * sy);

    // The name fields hold byte offsets from the start of the block rather than addresses. With
    // the family "DejaVu Sans" the first string takes 12 units with its terminator, so the second
    // starts 12 * sizeof(WCHAR) bytes after it.
    size_t desplazamiento = sizeof(OUTLINETEXTMETRICW);
    LPSTR *punteros[4] = {&otm.otmpFamilyName, &otm.otmpFaceName, &otm.otmpStyleName, &otm.otmpFullName};
    for (int i = 0; i < 4; i++) {
        *punteros[i] = reinterpret_cast<LPSTR>(static_cast<uintptr_t>(desplazamiento));
        std::memcpy(bloque.data() + desplazamiento, nombres[i].c_str(), (nombres[i].size() + 1) * sizeof(WCHAR));
        desplazamiento += (nombres[i].size() + 1) * sizeof(WCHAR);
    }
    // The structure goes in last, once the loop has set its four offsets.
    std::memcpy(bloque.data(), &otm, sizeof(otm));
    size_t n = std::min(static_cast<size_t>(cjCopy), tamanyo);
    std::memcpy(potm, bloque.data(), n);
    return static_cast<UINT>(n);
}

// Gives the family of the face actually chosen, which can differ from the name asked for. The
// counts include the terminator: with c = 5 and "DejaVu Sans" it writes "Deja" plus the zero and
// returns 5.
int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return 0;
    std::string cara = a_utf8(f->cara->familia);
    if (lpName == nullptr)
        return static_cast<int>(cara.size() + 1);
    if (c <= 0)
        return 0;
    size_t n = std::min(cara.size(), static_cast<size_t>(c - 1));
    std::memcpy(lpName, cara.data(), n);
    lpName[n] = '\0';
    return static_cast<int>(n + 1);
}

// An empty name lists one face per family, and a given name lists every face of that family; each
// is reported once per matching character set. The mutex is held while the procedure runs. Being
// recursive, it lets the procedure call GDI from the same thread, while other threads wait.
int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD dwFlags)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    if (lpLogfont == nullptr || lpProc == nullptr)
        return 0;
    std::wstring cara = texto_de(lpLogfont->lfFaceName, LF_FACESIZE);
    BYTE charset = lpLogfont->lfCharSet;

    // What to enumerate, copied first: the procedure may call back into GDI.
    std::vector<const Cara *> caras;
    if (cara.empty()) {
        for (const std::wstring &familia : catalogo().familias) {
            const Cara *regular = nullptr;
            // Takes the first face of the family, and replaces it only if it is bold or italic and
            // a plain upright one turns up. A family with no plain face is thus still listed.
            for (const Cara *c : caras_de_familia(familia))
                if (regular == nullptr || (!c->negrita && !c->cursiva && (regular->negrita || regular->cursiva)))
                    regular = c;
            if (regular != nullptr)
                caras.push_back(regular);
        }
    } else {
        caras = caras_de_familia(cara);
    }

    // Stays 1 when no face or character set matches and the procedure is never called. Otherwise
    // the procedure's last answer is returned, and a 0 from it ends the enumeration at once.
    int respuesta = 1;
    for (const Cara *c : caras) {
        for (const JuegoCaracteres *juego : juegos_de(*c)) {
            if (charset != DEFAULT_CHARSET && juego->charset != charset)
                continue;
            respuesta = enumera_cara(*c, *juego, lpProc, lParam);
            if (respuesta == 0)
                return 0;
        }
    }
    return respuesta;
}

DWORD WINAPI GetFontData(HDC hdc, DWORD dwTable, DWORD dwOffset, PVOID pvBuffer, DWORD cjBuffer)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    Fuente *f = fuente_de(hdc);
    if (f == nullptr)
        return GDI_ERROR;
    // Windows passes the tag as the four bytes read little-endian.
    FT_ULong etiqueta = ((dwTable & 0xFF) << 24) | ((dwTable & 0xFF00) << 8) | ((dwTable >> 8) & 0xFF00) | (dwTable >> 24);
    // Passing a length of 0 and no buffer makes FreeType report only the size. As an example of
    // the tag above, 0x64616568 becomes 0x68656164, which is "head" in FreeType's byte order. A
    // tag of 0 stands for the whole font file.
    FT_ULong longitud = 0;
    if (FT_Load_Sfnt_Table(f->cara->face, etiqueta, 0, nullptr, &longitud) != 0)
        return GDI_ERROR;
    // Keeps the unsigned subtraction below from wrapping. An offset equal to the length is allowed
    // and leaves 0 bytes available.
    if (dwOffset > longitud)
        return GDI_ERROR;
    FT_ULong disponible = longitud - dwOffset;
    if (pvBuffer == nullptr || cjBuffer == 0)
        return static_cast<DWORD>(disponible);
    FT_ULong n = std::min<FT_ULong>(disponible, cjBuffer);
    // A length of 0 must not reach FreeType, which would take it as a question for the size and
    // write the table's length into n, to be returned as if that many bytes had been copied.
    if (n == 0)
        return 0;
    if (FT_Load_Sfnt_Table(f->cara->face, etiqueta, dwOffset, static_cast<FT_Byte *>(pvBuffer), &n) != 0)
        return GDI_ERROR;
    return static_cast<DWORD>(n);
}

BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    // Only the non-client metrics are answered; any other action fails with an invalid parameter
    // error. uiParam and fWinIni are not read, and no lock is needed because no font object or
    // catalog is touched.
    if (uiAction != SPI_GETNONCLIENTMETRICS || pvParam == nullptr) {
        SetLastError(87 /* ERROR_INVALID_PARAMETER */);
        return FALSE;
    }
    NONCLIENTMETRICSW *m = static_cast<NONCLIENTMETRICSW *>(pvParam);
    const UINT completo = sizeof(NONCLIENTMETRICSW);
    // Callers built for the older structure, without the final iPaddedBorderWidth, pass this
    // smaller size. cbSize must be set before the call, as it decides how much is written.
    const UINT sin_relleno = static_cast<UINT>(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
    if (m->cbSize != completo && m->cbSize != sin_relleno) {
        SetLastError(87 /* ERROR_INVALID_PARAMETER */);
        return FALSE;
    }
    UINT cb = m->cbSize;
    NONCLIENTMETRICSW r = {};
    r.cbSize = cb;
    r.iBorderWidth = 1;
    r.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    r.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    r.iCaptionWidth = 22;
    r.iCaptionHeight = 22;
    r.iSmCaptionWidth = 22;
    r.iSmCaptionHeight = 22;
    r.iMenuWidth = 19;
    r.iMenuHeight = 19;
    LOGFONTW interfaz = logfont_de(-12, FW_NORMAL, 0, L"DejaVu Sans");
    // logfont_de sets ANSI_CHARSET, so this has to come after it and before the five copies below.
    interfaz.lfCharSet = DEFAULT_CHARSET;
    r.lfCaptionFont = interfaz;
    r.lfSmCaptionFont = interfaz;
    r.lfMenuFont = interfaz;
    r.lfStatusFont = interfaz;
    r.lfMessageFont = interfaz;
    r.iPaddedBorderWidth = 0;
    // r is filled in full but only cb bytes are copied, so a caller with the shorter structure is
    // not written past its end. cbSize goes back unchanged.
    std::memcpy(m, &r, cb);
    return TRUE;
}

// Sets both switches at once, so a call that means to change one must also pass the wanted state
// of the other. Any non-zero value turns the failure on.
void vstwin32_fuentes_sin_anchos(BOOL abc, BOOL simples)
{
    std::lock_guard<std::recursive_mutex> bloqueo(objgdi_mutex());
    s_sin_abc = abc != FALSE;
    s_sin_anchos = simples != FALSE;
}

} // extern "C"
