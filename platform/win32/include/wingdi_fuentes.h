/* Fonts of the Linux Win32 stand-in (included by windows.h).
 *
 * Fonts are TrueType faces read with FreeType from the DejaVu fonts installed
 * on the system. The installed families are the DejaVu ones found there
 * ("DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", ...); face names
 * compare ignoring ASCII case. A font asked for by another face is made from
 * the family that suits its pitch and family bits (FIXED_PITCH or FF_MODERN,
 * whatever the pitch: "DejaVu Sans Mono"; else FF_ROMAN: "DejaVu Serif"; else
 * "DejaVu Sans"), and GetTextFaceA then names that family,
 * as Windows names the face it substituted. A weight of 600 or more takes the
 * family's bold style, italic its italic or oblique style.
 *
 * What is exact against the real API: the structures' fields and their
 * meaning, the size protocols (GetObject, GetTextFaceA and
 * GetOutlineTextMetricsW with no buffer), which face names enumerate, the
 * font-type and precision fields of the enumeration, the font file bytes of
 * GetFontData. What is approximate: every metric and width. They follow
 * Windows' rules for TrueType fonts (ascent and descent from the OS/2 table's
 * Windows values, the character height as the em size for a negative height,
 * advances rounded to whole pixels at that size) but without hinting the
 * numbers differ from GDI's by a pixel here and there.
 *
 * 8-bit character codes (GetCharWidth32A, GetCharABCWidthsA) are read as
 * Windows-1252, whatever the font's character set.
 *
 * Text output (TextOutW, ExtTextOutW) fills the glyph outlines of the selected
 * font where a pixel's centre lies inside them (no anti-aliasing, no hinting),
 * in the text colour whatever the ROP2, along the font's escapement, with the
 * alignment flags (TA_LEFT/CENTER/RIGHT, TA_TOP/BASELINE/BOTTOM, TA_UPDATECP)
 * and an OPAQUE background over the character cell. Only the reference point
 * goes through the logical-to-device mapping; glyphs keep their pixel size.
 * The character extra and the justification of a context count in its text
 * output and measures (SaveDC does not keep them). What
 * is exact against the real API: the geometry rules (which corner of the cell
 * lies on the reference point, the direction of rotated text, how far the
 * current position moves, the widths added by the character extra and the
 * justification). What is approximate: the glyphs themselves; test them by
 * relations (pixels well inside a stroke set, pixels well outside the cell
 * untouched, bounding boxes within a pixel or two of the measured cell).
 *
 * Objects live in the stand-in's one GDI object table (OBJ_FONT): SelectObject,
 * DeleteObject and GetObjectA/W (LOGFONTA/LOGFONTW) work on them as on the
 * other objects. A device context's font starts as SYSTEM_FONT. */
#ifndef VSTWIN32_WINGDI_FUENTES_H
#define VSTWIN32_WINGDI_FUENTES_H

#ifdef __cplusplus
extern "C" {
#endif

#define CALLBACK

#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

/* Weights. */
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

/* Character sets. */
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define MAC_CHARSET 77
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define JOHAB_CHARSET 130
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define GREEK_CHARSET 161
#define TURKISH_CHARSET 162
#define VIETNAMESE_CHARSET 163
#define HEBREW_CHARSET 177
#define ARABIC_CHARSET 178
#define BALTIC_CHARSET 186
#define RUSSIAN_CHARSET 204
#define THAI_CHARSET 222
#define EASTEUROPE_CHARSET 238
#define OEM_CHARSET 255

/* Output and clip precision, quality. */
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

/* Pitch and family. */
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

/* tmPitchAndFamily bits (TMPF_FIXED_PITCH set means a variable pitch). */
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

/* Enumerated font types and ntmFlags. */
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040

#define GDI_ERROR 0xFFFFFFFFu

#define SPI_GETNONCLIENTMETRICS 0x0029

typedef int *LPINT;
typedef void *PVOID;

typedef struct tagLOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;

typedef struct tagLOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *PLOGFONTW, *LPLOGFONTW;

typedef struct tagTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW, *PTEXTMETRICW, *LPTEXTMETRICW;

typedef struct tagNEWTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
} NEWTEXTMETRICW, *PNEWTEXTMETRICW, *LPNEWTEXTMETRICW;

typedef struct tagFONTSIGNATURE {
    DWORD fsUsb[4];
    DWORD fsCsb[2];
} FONTSIGNATURE, *PFONTSIGNATURE, *LPFONTSIGNATURE;

typedef struct tagNEWTEXTMETRICEXW {
    NEWTEXTMETRICW ntmTm;
    FONTSIGNATURE ntmFontSig;
} NEWTEXTMETRICEXW;

typedef struct tagENUMLOGFONTEXW {
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
    WCHAR elfScript[LF_FACESIZE];
} ENUMLOGFONTEXW, *LPENUMLOGFONTEXW;

typedef struct _ABC {
    int abcA;
    UINT abcB;
    int abcC;
} ABC, *PABC, *LPABC;

typedef struct tagPANOSE {
    BYTE bFamilyType;
    BYTE bSerifStyle;
    BYTE bWeight;
    BYTE bProportion;
    BYTE bContrast;
    BYTE bStrokeVariation;
    BYTE bArmStyle;
    BYTE bLetterform;
    BYTE bMidline;
    BYTE bXHeight;
} PANOSE, *LPPANOSE;

/* The four name pointers hold offsets from the start of the structure to the
 * family, face, style and full names (wide texts) that follow it, as on
 * Windows. */
typedef struct _OUTLINETEXTMETRICW {
    UINT otmSize;
    TEXTMETRICW otmTextMetrics;
    BYTE otmFiller;
    PANOSE otmPanoseNumber;
    UINT otmfsSelection;
    UINT otmfsType;
    int otmsCharSlopeRise;
    int otmsCharSlopeRun;
    int otmItalicAngle;
    UINT otmEMSquare;
    int otmAscent;
    int otmDescent;
    UINT otmLineGap;
    UINT otmsCapEmHeight;
    UINT otmsXHeight;
    RECT otmrcFontBox;
    int otmMacAscent;
    int otmMacDescent;
    UINT otmMacLineGap;
    UINT otmusMinimumPPEM;
    POINT otmptSubscriptSize;
    POINT otmptSubscriptOffset;
    POINT otmptSuperscriptSize;
    POINT otmptSuperscriptOffset;
    UINT otmsStrikeoutSize;
    int otmsStrikeoutPosition;
    int otmsUnderscoreSize;
    int otmsUnderscorePosition;
    LPSTR otmpFamilyName;
    LPSTR otmpFaceName;
    LPSTR otmpStyleName;
    LPSTR otmpFullName;
} OUTLINETEXTMETRICW, *POUTLINETEXTMETRICW, *LPOUTLINETEXTMETRICW;

typedef struct tagNONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
} NONCLIENTMETRICSW, *PNONCLIENTMETRICSW, *LPNONCLIENTMETRICSW;

/* The font is an ENUMLOGFONTEXW and the metrics a NEWTEXTMETRICEXW. */
typedef int (CALLBACK *FONTENUMPROCW)(const LOGFONTW *lpelfe, const TEXTMETRICW *lpntme, DWORD FontType,
                                      LPARAM lParam);

VSTWIN32_API HFONT WINAPI CreateFontIndirectW(const LOGFONTW *lplf);
VSTWIN32_API BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
/* Width: the sum of the characters' advances with the context's character
 * extra and justification; height: the font's tmHeight (0 for an empty
 * text). */
VSTWIN32_API BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl);
VSTWIN32_API BOOL WINAPI GetCharWidth32A(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer);
VSTWIN32_API BOOL WINAPI GetCharABCWidthsA(HDC hdc, UINT wFirst, UINT wLast, LPABC lpABC);
VSTWIN32_API UINT WINAPI GetOutlineTextMetricsW(HDC hdc, UINT cjCopy, LPOUTLINETEXTMETRICW potm);
/* With no buffer, the length of the face with its closing zero; otherwise the
 * bytes copied (at most c - 1 and the zero). */
VSTWIN32_API int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName);
/* A face given: every style of that installed family, once for each character
 * set it covers (only the character set given unless DEFAULT_CHARSET). An
 * empty face: every installed family, in its regular style. Answers the last
 * value the procedure gave (a zero stops the enumeration), 1 when it was never
 * called. */
VSTWIN32_API int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam,
                                            DWORD dwFlags);
/* dwTable 0: the whole font file. */
VSTWIN32_API DWORD WINAPI GetFontData(HDC hdc, DWORD dwTable, DWORD dwOffset, PVOID pvBuffer, DWORD cjBuffer);
/* SPI_GETNONCLIENTMETRICS only: the interface fonts are "DejaVu Sans" at 9 points
 * (12 pixels at 96 dpi). */
VSTWIN32_API BOOL WINAPI SystemParametersInfoW(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

VSTWIN32_API BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
/* Options ETO_OPAQUE and ETO_CLIPPED (with lprect); lpDx, when given, are the
 * advances of the characters. */
VSTWIN32_API BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT *lprect, LPCWSTR lpString,
                                     UINT c, const int *lpDx);
VSTWIN32_API int WINAPI SetTextCharacterExtra(HDC hdc, int extra);
VSTWIN32_API int WINAPI GetTextCharacterExtra(HDC hdc);
VSTWIN32_API BOOL WINAPI SetTextJustification(HDC hdc, int extra, int count);
/* lpnFit: how many characters from the start fit in nMaxExtent; lpnDx: the
 * extent after each character. */
VSTWIN32_API BOOL WINAPI GetTextExtentExPointW(HDC hdc, LPCWSTR lpszString, int cchString, int nMaxExtent,
                                               LPINT lpnFit, LPINT lpnDx, LPSIZE lpSize);

/* Glyph outlines. */
#define GGO_METRICS 0
#define GGO_NATIVE 2
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3

typedef struct _FIXED {
    WORD fract;
    short value;
} FIXED;

typedef struct tagPOINTFX {
    FIXED x;
    FIXED y;
} POINTFX, *LPPOINTFX;

typedef struct _MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
} MAT2, *LPMAT2;

typedef struct _GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
} GLYPHMETRICS, *LPGLYPHMETRICS;

typedef struct tagTTPOLYGONHEADER {
    DWORD cb;
    DWORD dwType;
    POINTFX pfxStart;
} TTPOLYGONHEADER, *LPTTPOLYGONHEADER;

typedef struct tagTTPOLYCURVE {
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1];
} TTPOLYCURVE, *LPTTPOLYCURVE;

/* GGO_METRICS and GGO_NATIVE of a character code (no glyph indices), with the
 * identity matrix only. The stand-in's native outlines are already flattened:
 * every curve record is TT_PRIM_LINE; the coordinates are pixels from the
 * glyph origin on the base line, y upwards. */
VSTWIN32_API DWORD WINAPI GetGlyphOutlineW(HDC hdc, UINT uChar, UINT fuFormat, LPGLYPHMETRICS lpgm, DWORD cjBuffer,
                                           LPVOID pvBuffer, const MAT2 *lpmat2);

/* Test hook (not Win32): while set, GetCharABCWidthsA (abc) and
 * GetCharWidth32A (simples) fail as they do for a font without such widths. */
VSTWIN32_API void vstwin32_fuentes_sin_anchos(BOOL abc, BOOL simples);

#ifdef __cplusplus
}
#endif

#endif
