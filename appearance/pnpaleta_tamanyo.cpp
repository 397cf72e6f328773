/* Size ids and screen measures.
 *
 * The panel font's measures (average character width, height of "Ag") and
 * the screen's (work area, narrow and low screen classes) are asked of the
 * native layer the first time a size needs them and kept for the process: a
 * later change of the panel font or of the screen does not change them, so a
 * size costs a multiplication. The proportional sizes and the near-maximized
 * dialog ask for the work area at every call, because it can change; only
 * pnpaleta_tamano_escritorio answers the kept one. */
#define VST_LUGAR "pnpaleta (VESTROL.DLL)"
#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>
#include "core/vstassert.h"

#include <companions/ubnum.h>

#include <windows.h>

// Both limits are inclusive and are compared with the screen coordinates, not the work area: a
// screen exactly 1280 wide is narrow, and one exactly 768 high is low.
#define i_ANCHO_MAXIMO_PANTALLA_ESTRECHA 1280
#define i_ALTO_MAXIMO_PANTALLA_BAJA 768
#define i_ALTO_ESCRITORIO_REFERENCIA 768
#define i_ALTO_MINIMO_FILA_LISTA 19
#define i_MARGEN_LATERAL_DIALOGO_CASI_MAXIMIZADO 48
// Adds up to 186 pixels taken from the height in one go, whereas the lateral margin is for one
// side and is doubled where it is used.
#define i_MARGEN_VERTICAL_DIALOGO_CASI_MAXIMIZADO (48 + 48 + 20 + 50 + 20)
#define i_PROPORCION_4_3 1.333

struct i_medidas_fuente_t {
    UBBOOL tomadas;
    // While this is FALSO the other fields are only zeros, so readers go through i_medidas_fuente
    // instead of touching s_fuente directly.
    ubulong ancho_caracter;
    ubulong alto_texto;
};

struct i_medidas_pantalla_t {
    UBBOOL tomadas;
    ubulong ancho_escritorio;
    ubulong alto_escritorio;
    UBBOOL es_pantalla_estrecha;
    UBBOOL es_pantalla_baja;
};

static i_medidas_fuente_t s_fuente = {FALSO, 0, 0};
static i_medidas_pantalla_t s_pantalla = {FALSO, 0, 0, FALSO, FALSO};

static const i_medidas_fuente_t *i_medidas_fuente(void)
{
    if (s_fuente.tomadas == FALSO) {
        ubulong ancho = 0, alto = 0;
        // The height returned here is dropped; the text height comes from measuring "Ag" below,
        // which has both an ascender and a descender.
        toolkit_getDimensionChar(0, &ancho, &alto);
        ubulong alto_texto = 0;
        toolkit_getDimensionTexto(L"Ag", 0, NULL, &alto_texto);
        s_fuente.ancho_caracter = ancho;
        s_fuente.alto_texto = alto_texto;
        s_fuente.tomadas = CIERTO;
    }
    return &s_fuente;
}

static void i_escritorio_actual(ubulong *ancho, ubulong *alto)
{
    ublong x = 0, y = 0;
    toolkit_get_coordenadas_escritorio(&x, &y, ancho, alto);
}

static const i_medidas_pantalla_t *i_medidas_pantalla(void)
{
    if (s_pantalla.tomadas == FALSO) {
        // The work area is stored in the same first call as the two screen classes, so asking for
        // a separation or a row size also fixes what pnpaleta_tamano_escritorio will answer from
        // then on.
        i_escritorio_actual(&s_pantalla.ancho_escritorio, &s_pantalla.alto_escritorio);
        ublong x = 0, y = 0;
        ubulong ancho = 0, alto = 0;
        toolkit_get_coordenadas_pantalla(&x, &y, &ancho, &alto);
        s_pantalla.es_pantalla_estrecha = ancho <= i_ANCHO_MAXIMO_PANTALLA_ESTRECHA ? CIERTO : FALSO;
        s_pantalla.es_pantalla_baja = alto <= i_ALTO_MAXIMO_PANTALLA_BAJA ? CIERTO : FALSO;
        s_pantalla.tomadas = CIERTO;
    }
    return &s_pantalla;
}

/* medida times factor, truncated, at least 1. */
static ubulong i_multiplica(ubulong medida, double factor)
{
    vst_assert(factor >= 0.);
    double valor = (double)medida * factor;
    // Converting a double that does not fit the unsigned type is undefined in C++, so the bound of
    // 2^32 is checked before the cast.
    vst_assert(valor < 4294967296.);
    ubulong resultado = (ubulong)valor;
    // With a character width of 7, factor 0.5 gives 3.5 and so 3; with a width of 1 it gives 0,
    // which is raised to 1. A factor of 0 therefore also answers 1.
    return resultado == 0 ? 1 : resultado;
}

ubulong pnpaleta_ancho_font_px(double factor)
{
    return i_multiplica(i_medidas_fuente()->ancho_caracter, factor);
}

ubulong pnpaleta_alto_font_px(double factor)
{
    return i_multiplica(i_medidas_fuente()->alto_texto, factor);
}

/* ---------------------------------------------------------------------------
 * The size table
 * ------------------------------------------------------------------------- */

enum i_tipo_tamano_t {
    i_FIJO,         /* valor pixels */
    i_ANCHO,        /* W(factor) */
    i_ANCHO_PAR,    /* W(factor), raised by one when odd */
    i_SEPARACION,   /* 5 on a narrow screen, else 6 */
    i_BORDE_FILA,   /* 0 on a low screen, else 1 */
    i_ALTO_FILA,    /* 0 on a low screen, else 3 */
    i_BARRA_SCROLL  /* the vertical scroll bar, asked each time */
};

struct i_tamano_t {
    i_tipo_tamano_t tipo;
    // Pixels for i_FIJO, a factor of the character width for i_ANCHO and i_ANCHO_PAR, and not read
    // for the other kinds.
    double valor;
};

// The position in the table is the size id, so inserting or moving an entry changes the meaning of
// every id after it. An entry left out at the end would be zero-filled, which reads as i_FIJO with
// 0 pixels.
static const i_tamano_t i_TAMANOS[PNPALETA_NUM_TAMANOS] = {
    /* 0 */ {i_ANCHO_PAR, 1.4},  {i_ANCHO, 0.5},      {i_FIJO, 16},        {i_ANCHO, 0.9},
    /* 4 */ {i_ANCHO_PAR, 1.4},  {i_ANCHO_PAR, 2.8},  {i_ANCHO, 1.0},      {i_ANCHO_PAR, 1.4},
    /* 8 */ {i_ANCHO_PAR, 0.7},  {i_ANCHO_PAR, 1.4},  {i_ANCHO_PAR, 3.4},  {i_ANCHO, 0.5},
    /* 12 */ {i_ANCHO, 1.2},     {i_FIJO, 5},         {i_FIJO, 4},         {i_ANCHO_PAR, 1.8},
    /* 16 */ {i_ANCHO_PAR, 1.0}, {i_ANCHO_PAR, 0.7},  {i_FIJO, 1},         {i_FIJO, 90},
    /* 20 */ {i_FIJO, 16},       {i_FIJO, 16},        {i_FIJO, 24},        {i_FIJO, 32},
    /* 24 */ {i_FIJO, 48},       {i_FIJO, 64},        {i_ANCHO_PAR, 0.7},  {i_ANCHO, 0.5},
    /* 28 */ {i_ANCHO_PAR, 2.1}, {i_ANCHO_PAR, 3.2},  {i_SEPARACION, 0},   {i_BORDE_FILA, 0},
    /* 32 */ {i_ALTO_FILA, 0},   {i_BARRA_SCROLL, 0}, {i_FIJO, 1},         {i_FIJO, 4},
    /* 36 */ {i_FIJO, 0},        {i_FIJO, 0},         {i_FIJO, 8},         {i_FIJO, 0},
    /* 40 */ {i_FIJO, 0},
};

static unsigned short i_ancho_16(double factor, UBBOOL par)
{
    unsigned short tamanyo = (unsigned short)(pnpaleta_ancho_font_px(factor) & 0xFFFFu);
    // Odd widths go up, not down: width 7 with factor 1.4 gives 9.8, truncated to 9 and raised to
    // 10.
    if (par == CIERTO && tamanyo % 2 == 1)
        tamanyo++;
    return tamanyo;
}

unsigned short pnpaleta_tamano(pnpaleta_tamano_t id)
{
    // The id indexes the table directly, so it is checked first.
    vst_assert(id < PNPALETA_NUM_TAMANOS);
    const i_tamano_t *tamano = &i_TAMANOS[id];
    switch (tamano->tipo) {
    case i_FIJO:
        return (unsigned short)tamano->valor;
    case i_ANCHO:
        return i_ancho_16(tamano->valor, FALSO);
    case i_ANCHO_PAR:
        return i_ancho_16(tamano->valor, CIERTO);
    case i_SEPARACION:
        return i_medidas_pantalla()->es_pantalla_estrecha == CIERTO ? 5 : 6;
    case i_BORDE_FILA:
        return i_medidas_pantalla()->es_pantalla_baja == CIERTO ? 0 : 1;
    case i_ALTO_FILA:
        return i_medidas_pantalla()->es_pantalla_baja == CIERTO ? 0 : 3;
    case i_BARRA_SCROLL:
        return cambtipo_int_a_ushort(GetSystemMetrics(SM_CXVSCROLL));
    default:
        vst_default_error();
        return 0;
    }
}

/* ---------------------------------------------------------------------------
 * Sizes from the font and the desktop
 * ------------------------------------------------------------------------- */

ubulong pnpaleta_alto_preferido_lista(ubulong filas)
{
    ubulong alto_texto = pnpaleta_alto_font_px(1.0);
    // The minimum applies to the text plus 2 pixels, before the screen-dependent extra is added. A
    // text height of 15 gives 17, so the row takes 19; only texts higher than 17 exceed the
    // minimum.
    ubulong alto_fila = alto_texto + 2 > i_ALTO_MINIMO_FILA_LISTA ? alto_texto + 2 : i_ALTO_MINIMO_FILA_LISTA;
    alto_fila += pnpaleta_tamano(32);
    // One text height and size 0 are added once, whatever the number of rows. With text height 15,
    // character width 7 and a screen that is not low, 10 rows give 15 + 10 + 22 * 10 = 245.
    return alto_texto + pnpaleta_tamano(0) + alto_fila * filas;
}

ubulong pnpaleta_alto_proporcional_a_dimensiones_pantalla(double porcentaje_alto)
{
    vst_assert(porcentaje_alto >= 0.);
    vst_assert(porcentaje_alto <= 1.);
    ubulong ancho = 0, alto = 0;
    i_escritorio_actual(&ancho, &alto);
    return roundtul((double)alto * porcentaje_alto);
}

ubulong pnpaleta_ancho_proporcional_a_dimensiones_pantalla_4_3(double porcentaje_ancho)
{
    vst_assert(porcentaje_ancho >= 0.);
    vst_assert(porcentaje_ancho <= 1.);
    ubulong ancho = 0, alto = 0;
    i_escritorio_actual(&ancho, &alto);
    double base = (double)ancho;
    double ancho_4_3 = (double)alto * i_PROPORCION_4_3;
    // The smaller width wins, so a wide desktop does not stretch the result: for 1920x1040 the
    // base is 1040 * 1.333 = 1386.32, not 1920.
    if (ancho_4_3 < base)
        base = ancho_4_3;
    return roundtul(base * porcentaje_ancho);
}

unsigned short pnpaleta_conversion_pixels_segun_tamano_1024x768(unsigned short pixels, UBBOOL par)
{
    ubulong ancho = 0, alto = 0;
    i_escritorio_actual(&ancho, &alto);
    // Only the height sets the scale. Multiplying before dividing keeps the fraction: 10 pixels on
    // a height of 1040 give 10400 / 768 = 13, while 1040 / 768 first would leave 10 unscaled.
    unsigned short valor = cambtipo_unsigned_long_a_unsigned_short(alto * (ubulong)pixels / i_ALTO_ESCRITORIO_REFERENCIA);
    if (par == CIERTO) {
        // Here odd values go down, unlike in i_ancho_16: 13 becomes 12. A 1 drops to 0 and is then
        // raised to 2, so a nonzero request stays visible and even.
        if (valor % 2 == 1)
            valor--;
        if (valor == 0 && pixels != 0)
            valor = 2;
    } else if (valor == 0 && pixels != 0) {
        valor = 1;
    }
    return valor;
}

/* A work area smaller than the margins gives 0, never a wrapped size. */
static ubulong i_resta_o_cero(ubulong valor, ubulong margen)
{
    return valor > margen ? valor - margen : 0;
}

// Both pointers are required. A work area of 1920x1040 gives 1824x854.
void pnpaleta_dimensiones_dialogo_casi_maximizado(ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    ubulong ancho_escritorio = 0, alto_escritorio = 0;
    i_escritorio_actual(&ancho_escritorio, &alto_escritorio);
    *ancho = i_resta_o_cero(ancho_escritorio, 2 * i_MARGEN_LATERAL_DIALOGO_CASI_MAXIMIZADO);
    *alto = i_resta_o_cero(alto_escritorio, i_MARGEN_VERTICAL_DIALOGO_CASI_MAXIMIZADO);
}

// Either pointer may be NULL when the caller wants a single measure.
void pnpaleta_tamano_escritorio(ubulong *ancho, ubulong *alto)
{
    const i_medidas_pantalla_t *pantalla = i_medidas_pantalla();
    if (ancho != NULL)
        *ancho = pantalla->ancho_escritorio;
    if (alto != NULL)
        *alto = pantalla->alto_escritorio;
}

ubulong pnpaleta_ancho_barra_scroll(void)
{
    return cambtipo_int_a_ushort(GetSystemMetrics(SM_CXVSCROLL));
}
