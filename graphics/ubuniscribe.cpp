/* Text-shaping renderer: the characters are laid out one after the other in
 * logical order, as GDI lays them, so measures and output agree with the
 * plain GDI renderer on the same font. */
#define VST_LUGAR "ubuniscribe (VESTROL.DLL)"
#include "graphics/ubuniscribe.h"

#include "core/vstassert.h"

#include <companions/ubixspy.h>

struct ubuniscribe_t {
};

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
    return TextOutW(hdc, x, y, texto, (int)n) != FALSE ? CIERTO : FALSO;
}
