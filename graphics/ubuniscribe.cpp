/* Text-shaping renderer. On Windows the text is itemised, shaped and placed
 * by the system's shaping engine (Uniscribe's string functions) on the font
 * of the device context and drawn with its glyphs; the DC's alignment,
 * colour, background mode and escapement hold, since the glyphs are drawn
 * through the DC. Elsewhere the characters are laid out one after the other
 * in logical order, as GDI lays them, so measures and output agree with the
 * plain GDI renderer on the same font. */
#define VST_LUGAR "ubuniscribe (VESTROL.DLL)"
#include "graphics/ubuniscribe.h"

#include "core/vstassert.h"

#include <companions/ubixspy.h>

#ifdef _WIN32
#include <usp10.h>
#endif

struct ubuniscribe_t {
};

#ifdef _WIN32
/* The shaped glyphs of the first n characters in the font of hdc, with the
 * system's font fallback for characters the font lacks. */
static bool i_analiza(HDC hdc, const wchar_t *texto, ubulong n, SCRIPT_STRING_ANALYSIS *analisis)
{
    if (n > 0x7FFFFFFu)
        return false;
    return SUCCEEDED(ScriptStringAnalyse(hdc, texto, (int)n, (int)(n * 3 / 2 + 16), -1, SSA_GLYPHS | SSA_FALLBACK, 0,
                                         NULL, NULL, NULL, NULL, NULL, analisis));
}
#endif

ubuniscribe_t *ubuniscribe_crea(void)
{
    return UBIXSPY_CALLOC(1, ubuniscribe_t);
}

void ubuniscribe_destruye(ubuniscribe_t **contexto)
{
    vst_assert_no_null(contexto);
    vst_assert_no_null(*contexto);
    UBIXSPY_FREE(contexto, ubuniscribe_t);
}

UBBOOL ubuniscribe_dimensiones_texto_en_px(
        ubuniscribe_t *contexto, const wchar_t *texto, ubulong n, UBBOOL con_tamanyo, double tamanyo, HDC hdc,
        ublong *ancho, ublong *alto)
{
    (void)con_tamanyo;
    (void)tamanyo;
    vst_assert_no_null(contexto);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    if (hdc == NULL || (texto == NULL && n > 0))
        return FALSO;
#ifdef _WIN32
    if (n > 0) {
        SCRIPT_STRING_ANALYSIS analisis = NULL;
        if (i_analiza(hdc, texto, n, &analisis) == false)
            return FALSO;
        const SIZE *tam = ScriptString_pSize(analisis);
        bool ok = tam != NULL;
        if (ok) {
            *ancho = tam->cx;
            *alto = tam->cy;
        }
        ScriptStringFree(&analisis);
        return ok ? CIERTO : FALSO;
    }
#endif
    SIZE extension = { 0, 0 };
    if (GetTextExtentPoint32W(hdc, texto, (int)n, &extension) == FALSE)
        return FALSO;
    *ancho = extension.cx;
    *alto = extension.cy;
    return CIERTO;
}

UBBOOL ubuniscribe_dibuja_texto(
        ubuniscribe_t *contexto, ublong x, ublong y, const wchar_t *texto, ubulong n, UBBOOL con_tamanyo,
        double tamanyo, UBBOOL origen_abajo_izda, HDC hdc)
{
    (void)con_tamanyo;
    (void)tamanyo;
    (void)origen_abajo_izda;
    vst_assert_no_null(contexto);
    if (hdc == NULL || (texto == NULL && n > 0))
        return FALSO;
#ifdef _WIN32
    if (n > 0) {
        SCRIPT_STRING_ANALYSIS analisis = NULL;
        if (i_analiza(hdc, texto, n, &analisis) == false)
            return FALSO;
        HRESULT hr = ScriptStringOut(analisis, x, y, 0, NULL, 0, 0, FALSE);
        ScriptStringFree(&analisis);
        return SUCCEEDED(hr) ? CIERTO : FALSO;
    }
#endif
    return TextOutW(hdc, x, y, texto, (int)n) != FALSE ? CIERTO : FALSO;
}
