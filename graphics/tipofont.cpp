/* Font descriptions.
 *
 * Every description is made by tipofont_crea_interno, which brings the rotation into
 * (-180, 180], copies the face and gives a "Symbol" face the symbol character
 * set; the reader builds through it too, so a stored description obeys the
 * same invariants as a made one. Stored records come from outside: the reader
 * checks everything it reads before it builds and never asserts on it.
 *
 * The Windows side keeps nothing: each measure creates the font, selects it on
 * a context of the screen, measures, and releases context and font. */
#define VST_LUGAR "tipofont (VESTROL.DLL)"
#include <vestrol/tipofont.h>

#include "core/vstassert.h"

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

// Keeps a font's face, style, rotation and character set as one heap object and turns it into
// Windows fonts, measures and a stored record. The makers, the copy and the reader all end in
// tipofont_crea_interno, and later calls check the object again with i_integridad. Measures pass
// through i_crea_font, which fills a LOGFONTW, and FontEnPantalla, which holds the font on a
// context until termina; failed metrics are reported after that point. The size is no part of a
// description, so callers give it with each measure. The search for installed faces works on names
// alone, through i_busca and i_enumera.
struct TipoFont_t {
    // Owned by the description and neither null nor empty; tipofont_destruye frees it.
    wchar_t *nombre_letra;
    // Goes to lfWidth. 0 leaves the width to GDI, which picks it to suit the height.
    unsigned short ancho;
    UBBOOL negrita;
    UBBOOL cursiva;
    UBBOOL subrayado;
    UBBOOL tachado;
    UBBOOL paso_fijo;
    // Added to the pitch value to form lfPitchAndFamily, so it has to leave the low pitch bits
    // clear.
    ubulong familia;
    // Whole degrees within (-180, 180]; i_crea_font multiplies them by ten for GDI.
    ublong giroEnGrados;
    ubulong charset;
};

// Written first in each record. A change to the fields or their order needs a higher number here
// and a branch in tipofont_lee, which still accepts version 0.
static const unsigned char i_VERSION_FICHERO = 1;
static const ubulong i_FAMILIA_POR_DEFECTO = 48;
static const ubulong i_CHARSET_SYMBOL = 2;
static const ubulong i_MAXIMO_BYTE = 0xFF;
static const wchar_t *const i_SYMBOL = L"Symbol";

// ---- Builder and invariants ----

static void i_integridad(const TipoFont_t *tipofont)
{
    // The pointer is checked before its fields because the next checks read through it.
    vst_assert_no_null(tipofont);
    vst_assert_no_null(tipofont->nombre_letra);
    // -180 is left out because it is the same rotation as 180. With one value for each rotation,
    // tipofont_iguales can compare angles directly.
    vst_assert(tipofont->giroEnGrados > -180 && tipofont->giroEnGrados <= 180);
}

// The angle congruent to giro modulo 360 within (-180, 180]: the same result as
// taking 360 away while above 360, adding it while below -360, then adding 360
// below -179 and taking it away above 180, without looping over huge values.
static ublong i_normaliza_giro(ublong giro)
{
    // The remainder takes the sign of the dividend, so -270 stays -270 here and the next step
    // lifts it to 90. From there the value lies within 0 to 359.
    int64_t resto = static_cast<int64_t>(giro) % 360;
    if (resto < 0)
        resto += 360;
    // Only the upper half turn is moved down: 270 becomes -90, while 180 stays. An input of -180
    // was already lifted to 180 and stays there too.
    if (resto > 180)
        resto -= 360;
    return static_cast<ublong>(resto);
}

// Compares without regard to case, folding only A to Z, so the result does not depend on the
// locale. "SYMBOL" matches.
static UBBOOL i_es_symbol(const wchar_t *nombre)
{
    const wchar_t *s = i_SYMBOL;
    for (; *nombre != L'\0' && *s != L'\0'; nombre++, s++) {
        wchar_t c = *nombre;
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        wchar_t d = *s;
        if (d >= L'A' && d <= L'Z')
            d = static_cast<wchar_t>(d - L'A' + L'a');
        if (c != d)
            return FALSO;
    }
    // The loop stops at the end of the shorter text, so both must have ended. "Sym" and "Symbols"
    // agree as far as they go and are still refused here.
    return (*nombre == L'\0' && *s == L'\0') ? CIERTO : FALSO;
}

// Brings any nonzero value to CIERTO. The rest of the code tests flags with == CIERTO and compares
// them with !=, and both would go wrong with a flag holding another nonzero value.
static UBBOOL i_bool(UBBOOL valor)
{
    return valor != FALSO ? CIERTO : FALSO;
}

static TipoFont_t *tipofont_crea_interno(const wchar_t *nombre_letra, unsigned short ancho, UBBOOL negrita, UBBOOL cursiva,
                          UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo, ubulong familia, ublong giroEnGrados,
                          ubulong charset)
{
    // An empty or null face is a caller's error here. The reader tests for both beforehand, since
    // a bad record must give NULL and not an assertion.
    vst_assert_no_null(nombre_letra);
    vst_assert(nombre_letra[0] != L'\0');

    // Every field must be given its value below: the public makers, the copy and the reader rely
    // on this function alone to fill the object.
    TipoFont_t *tipofont = UBIXSPY_MALLOC(TipoFont_t);
    tipofont->nombre_letra = widestr_copia(nombre_letra);
    tipofont->ancho = ancho;
    tipofont->negrita = i_bool(negrita);
    tipofont->cursiva = i_bool(cursiva);
    tipofont->subrayado = i_bool(subrayado);
    tipofont->tachado = i_bool(tachado);
    tipofont->paso_fijo = i_bool(paso_fijo);
    tipofont->familia = familia;
    tipofont->giroEnGrados = i_normaliza_giro(giroEnGrados);
    // The face wins over the argument: a charset passed along with "Symbol" is ignored.
    tipofont->charset = i_es_symbol(nombre_letra) == CIERTO ? i_CHARSET_SYMBOL : charset;
    i_integridad(tipofont);
    return tipofont;
}

static ubulong i_charset_idioma(void)
{
    // Kept to one byte, the range tipofont_lee accepts, so that a description made with it can be
    // stored and read back.
    return msidioma_charset_para_fonts_windows_segun_idioma() & 0xFF;
}

TipoFont_t *tipofont_crea_u(const wchar_t *nombre_letra, UBBOOL negrita, UBBOOL cursiva, UBBOOL subrayado,
                            UBBOOL tachado, UBBOOL paso_fijo, ublong giroEnGrados)
{
    return tipofont_crea_interno(nombre_letra, 0, negrita, cursiva, subrayado, tachado, paso_fijo, i_FAMILIA_POR_DEFECTO,
                  giroEnGrados, i_charset_idioma());
}

TipoFont_t *tipofont_crea_con_charset(const wchar_t *nombre_letra, UBBOOL negrita, UBBOOL cursiva,
                                      UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo, ublong giroEnGrados,
                                      ubulong charset)
{
    return tipofont_crea_interno(nombre_letra, 0, negrita, cursiva, subrayado, tachado, paso_fijo, i_FAMILIA_POR_DEFECTO,
                  giroEnGrados, charset);
}

TipoFont_t *tipofont_crea_especial(const wchar_t *nombre_letra, unsigned short ancho, UBBOOL negrita,
                                   UBBOOL cursiva, UBBOOL subrayado, UBBOOL tachado, UBBOOL paso_fijo,
                                   UBBOOL familia1, UBBOOL familia2, ublong giroEnGrados)
{
    // The two flags give four values: 48 with neither, 16 with familia1, 112 with familia2 and 80
    // with both. Each is a multiple of 16, which leaves the low bits free for the pitch.
    ubulong familia = familia1 != FALSO ? 16 : 48;
    if (familia2 != FALSO)
        familia += 64;
    return tipofont_crea_interno(nombre_letra, ancho, negrita, cursiva, subrayado, tachado, paso_fijo, familia, giroEnGrados,
                  i_charset_idioma());
}

// Gives an independent object with its own name, to be freed with tipofont_destruye. The angle
// already lies in range, so the builder leaves it as it is.
TipoFont_t *tipofont_copia(const TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    return tipofont_crea_interno(tipofont->nombre_letra, tipofont->ancho, tipofont->negrita, tipofont->cursiva,
                  tipofont->subrayado, tipofont->tachado, tipofont->paso_fijo, tipofont->familia,
                  tipofont->giroEnGrados, tipofont->charset);
}

void tipofont_destruye(TipoFont_t **tipofont)
{
    // Takes the address of the caller's pointer. Neither that address nor the description it leads
    // to may be null.
    vst_assert_no_null(tipofont);
    i_integridad(*tipofont);
    // The name goes first, because the only pointer to it lives in the structure freed next.
    widestr_destruye(&(*tipofont)->nombre_letra);
    UBIXSPY_FREE(tipofont, TipoFont_t);
}

// ---- Stored form ----

void tipofont_graba(const TipoFont_t *tipofont, ubixsave_t *fichero)
{
    // The sequence of calls below is the record's format: tipofont_lee reads the same types in the
    // same order, so both functions must change together.
    i_integridad(tipofont);
    vst_assert_no_null(fichero);
    ubixsave_graba_uchar(i_VERSION_FICHERO, fichero);
    ubixsave_graba_cadena_unicode(tipofont->nombre_letra, fichero);
    ubixsave_graba_ushort(tipofont->ancho, fichero);
    ubixsave_graba_bool(tipofont->negrita, fichero);
    ubixsave_graba_bool(tipofont->cursiva, fichero);
    ubixsave_graba_bool(tipofont->subrayado, fichero);
    ubixsave_graba_bool(tipofont->tachado, fichero);
    ubixsave_graba_bool(tipofont->paso_fijo, fichero);
    ubixsave_graba_ulong(tipofont->familia, fichero);
    ubixsave_graba_long(tipofont->giroEnGrados, fichero);
    ubixsave_graba_ulong(tipofont->charset, fichero);
}

namespace {

// The face read so far, freed when a trapped failure leaves the reader.
struct NombreLeido {
    wchar_t *texto = nullptr;
    ~NombreLeido() { widestr_destruye(&texto); }
};

} // namespace

TipoFont_t *tipofont_lee(ubixsave_t *fichero)
{
    vst_assert_no_null(fichero);

    // The version decides how the name is read, so it is checked before anything else. A record of
    // a higher version is refused, as its layout is not known here.
    unsigned char version = ubixsave_lee_uchar(fichero);
    if (ubixsave_hay_error(fichero) == CIERTO || version > i_VERSION_FICHERO)
        return NULL;

    // Holds the name for the rest of the function. The early returns free it through the
    // destructor, and so does the successful one, since the builder makes its own copy.
    NombreLeido nombre;
    // Version 0 records carry the name in ANSI and later ones in wide characters; the fields after
    // it are the same in both.
    if (version >= 1) {
        nombre.texto = ubixsave_lee_cadena_unicode(fichero);
    } else {
        char *nombre_ansi = ubixsave_lee_cadena(fichero);
        nombre.texto = unicode_convierte_ANSI_a_UNICODE(nombre_ansi);
        ubixstr_destruye(&nombre_ansi);
    }

    unsigned short ancho = ubixsave_lee_ushort(fichero);
    UBBOOL negrita = ubixsave_lee_bool(fichero);
    UBBOOL cursiva = ubixsave_lee_bool(fichero);
    UBBOOL subrayado = ubixsave_lee_bool(fichero);
    UBBOOL tachado = ubixsave_lee_bool(fichero);
    UBBOOL paso_fijo = ubixsave_lee_bool(fichero);
    ubulong familia = ubixsave_lee_ulong(fichero);
    ublong giroEnGrados = ubixsave_lee_long(fichero);
    ubulong charset = ubixsave_lee_ulong(fichero);

    // Nothing read so far has been used to build, so one check after the last field covers them
    // all.
    if (ubixsave_hay_error(fichero) == CIERTO)
        return NULL;
    // tipofont_crea_interno asserts on an empty name, so it has to be turned away here. The angle
    // needs no such check: the builder brings 450 to 90.
    if (nombre.texto == NULL || nombre.texto[0] == L'\0')
        return NULL;
    // Both go to one byte of the Windows font.
    if (familia > i_MAXIMO_BYTE || charset > i_MAXIMO_BYTE)
        return NULL;

    return tipofont_crea_interno(nombre.texto, ancho, negrita, cursiva, subrayado, tachado, paso_fijo, familia, giroEnGrados,
                  charset);
}

// ---- Queries and changes ----

const wchar_t *tipofont_dame_nombre(const TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    // The text still belongs to the description. The pointer is no longer valid after
    // tipofont_destruye or tipofont_hacer_symbol, which free the name.
    return tipofont->nombre_letra;
}

ublong tipofont_giro_en_grados(const TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    return tipofont->giroEnGrados;
}

void tipofont_dame_datos(const TipoFont_t *tipofont, wchar_t **nombre_letra, UBBOOL *negrita, UBBOOL *cursiva,
                         UBBOOL *subrayado, UBBOOL *tachado, UBBOOL *paso_fijo, ublong *giroEnGrados,
                         ubulong *charset)
{
    i_integridad(tipofont);
    // Each output is optional and a null pointer skips it. The name is handed over as a copy that
    // the caller must free; ancho and familia are not reported.
    if (nombre_letra != NULL)
        *nombre_letra = widestr_copia(tipofont->nombre_letra);
    if (negrita != NULL)
        *negrita = tipofont->negrita;
    if (cursiva != NULL)
        *cursiva = tipofont->cursiva;
    if (subrayado != NULL)
        *subrayado = tipofont->subrayado;
    if (tachado != NULL)
        *tachado = tipofont->tachado;
    if (paso_fijo != NULL)
        *paso_fijo = tipofont->paso_fijo;
    if (giroEnGrados != NULL)
        *giroEnGrados = tipofont->giroEnGrados;
    if (charset != NULL)
        *charset = tipofont->charset;
}

void tipofont_hacer_negrita(TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    tipofont->negrita = CIERTO;
}

void tipofont_hacer_symbol(TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    widestr_destruye(&tipofont->nombre_letra);
    tipofont->nombre_letra = widestr_copia(i_SYMBOL);
}

UBBOOL tipofont_iguales(const TipoFont_t *tipofont1, const TipoFont_t *tipofont2)
{
    i_integridad(tipofont1);
    i_integridad(tipofont2);
    // The flags can be compared directly because i_bool left them with just two values. familia
    // and charset take no part, so descriptions that differ only in those count as equal if their
    // names agree.
    if (tipofont1->negrita != tipofont2->negrita || tipofont1->cursiva != tipofont2->cursiva
        || tipofont1->subrayado != tipofont2->subrayado || tipofont1->tachado != tipofont2->tachado
        || tipofont1->ancho != tipofont2->ancho || tipofont1->paso_fijo != tipofont2->paso_fijo
        || tipofont1->giroEnGrados != tipofont2->giroEnGrados)
        return FALSO;
    return widestr_iguales(tipofont1->nombre_letra, tipofont2->nombre_letra);
}

// A looser test than tipofont_iguales: only face, bold and italic count. These are also the fields
// that tipofont_nombre_fuente_segun_tipo builds its name from.
UBBOOL tipofont_iguales_pdf(const TipoFont_t *tipofont1, const TipoFont_t *tipofont2)
{
    i_integridad(tipofont1);
    i_integridad(tipofont2);
    if (tipofont1->negrita != tipofont2->negrita || tipofont1->cursiva != tipofont2->cursiva)
        return FALSO;
    return widestr_iguales(tipofont1->nombre_letra, tipofont2->nombre_letra);
}

wchar_t *tipofont_nombre_fuente_segun_tipo(const TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    // Both styles together are tested first, or a bold italic font would be caught by the bold
    // case. "Arial" with both gives "Arial Bold Italic", and with neither a plain copy.
    if (tipofont->negrita == CIERTO && tipofont->cursiva == CIERTO)
        return copiaforu_nousar_formatea(L"%s Bold Italic", tipofont->nombre_letra);
    if (tipofont->negrita == CIERTO)
        return copiaforu_nousar_formatea(L"%s Bold", tipofont->nombre_letra);
    if (tipofont->cursiva == CIERTO)
        return copiaforu_nousar_formatea(L"%s Italic", tipofont->nombre_letra);
    return widestr_copia(tipofont->nombre_letra);
}

// ---- Windows fonts ----

// Copies at most LF_FACESIZE - 1 characters and closes the text.
static void i_copia_nombre_cara(WCHAR destino[LF_FACESIZE], const wchar_t *nombre)
{
    size_t i = 0;
    // i stops at LF_FACESIZE - 1 at the latest, which leaves room for the terminator. With
    // LF_FACESIZE at 32, a name of 40 characters keeps its first 31.
    for (; i + 1 < LF_FACESIZE && nombre[i] != L'\0'; i++)
        destino[i] = nombre[i];
    destino[i] = L'\0';
}

static HFONT i_crea_font(const TipoFont_t *tipofont, ubulong tamanyo)
{
    i_integridad(tipofont);

    LOGFONTW logfont;
    std::memset(&logfont, 0, sizeof(logfont));
    // A negative height asks GDI for the height of the characters without internal leading; a
    // positive one would mean the whole cell. 0 takes GDI's default height.
    logfont.lfHeight = -static_cast<LONG>(tamanyo);
    logfont.lfWidth = tipofont->ancho;
    // GDI counts in tenths of a degree, so 90 becomes 900. Escapement and orientation get the same
    // value because the default graphics mode expects them to agree.
    logfont.lfEscapement = tipofont->giroEnGrados * 10;
    logfont.lfOrientation = tipofont->giroEnGrados * 10;
    logfont.lfWeight = tipofont->negrita == CIERTO ? FW_BOLD : FW_NORMAL;
    logfont.lfItalic = tipofont->cursiva == CIERTO ? TRUE : FALSE;
    logfont.lfUnderline = tipofont->subrayado == CIERTO ? TRUE : FALSE;
    logfont.lfStrikeOut = tipofont->tachado == CIERTO ? TRUE : FALSE;
    logfont.lfCharSet = static_cast<BYTE>(tipofont->charset);
    logfont.lfOutPrecision = OUT_TT_PRECIS;
    logfont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logfont.lfQuality = DEFAULT_QUALITY;
    // Family and pitch share one byte, the pitch in its lowest bits: the default family with
    // variable pitch gives 48 + 2 = 50.
    logfont.lfPitchAndFamily =
            static_cast<BYTE>(tipofont->familia + (tipofont->paso_fijo == CIERTO ? FIXED_PITCH : VARIABLE_PITCH));
    i_copia_nombre_cara(logfont.lfFaceName, tipofont->nombre_letra);

    HFONT hfont = CreateFontIndirectW(&logfont);
    vst_assert_no_null(hfont);
    return hfont;
}

// Returns a new HFONT on each call. Nothing here keeps it, so the caller must release it with
// DeleteObject once it is no longer selected on a context.
void *tipofont_dame_font(const TipoFont_t *tipofont, ubulong tamanyo)
{
    return i_crea_font(tipofont, tamanyo);
}

namespace {

// The font of a description selected on a context of the screen (a memory
// context compatible with it when asked). termina puts everything back and
// answers whether the screen context was released; the destructor does the
// same for a measure left by an internal error.
class FontEnPantalla {
public:
    FontEnPantalla(const TipoFont_t *tipofont, ubulong tamanyo, bool memoria)
    {
        hfont_ = i_crea_font(tipofont, tamanyo);
        hdc_pantalla_ = GetDC(NULL);
        vst_assert_no_null(hdc_pantalla_);
        if (memoria) {
            hdc_memoria_ = CreateCompatibleDC(hdc_pantalla_);
            vst_assert_no_null(hdc_memoria_);
        }
        // The replaced font is remembered because it must be back on the context before hfont_ can
        // be deleted.
        previo_ = SelectObject(hdc(), hfont_);
    }

    ~FontEnPantalla() { libera(); }

    FontEnPantalla(const FontEnPantalla &) = delete;
    FontEnPantalla &operator=(const FontEnPantalla &) = delete;

    // The context to measure on. It depends on hdc_memoria_, so libera may clear that handle only
    // after it has put the previous font back.
    HDC hdc() const { return hdc_memoria_ != NULL ? hdc_memoria_ : hdc_pantalla_; }

    // To be called after the last use of hdc(), which is NULL from then on. The assertion comes
    // after the release, so a failure leaves no handle behind.
    void termina()
    {
        int respuesta = libera();
        vst_assert(respuesta != FALSE);
    }

private:
    // Each handle is cleared once released, so the destructor's call after termina finds nothing
    // to do and answers TRUE.
    int libera()
    {
        int respuesta = TRUE;
        // Must come first: GDI does not delete a font while it is selected on a context.
        if (previo_ != NULL)
            SelectObject(hdc(), previo_);
        previo_ = NULL;
        if (hdc_memoria_ != NULL)
            DeleteDC(hdc_memoria_);
        hdc_memoria_ = NULL;
        if (hdc_pantalla_ != NULL)
            respuesta = ReleaseDC(NULL, hdc_pantalla_);
        hdc_pantalla_ = NULL;
        if (hfont_ != NULL)
            DeleteObject(hfont_);
        hfont_ = NULL;
        return respuesta;
    }

    HFONT hfont_ = NULL;
    HDC hdc_pantalla_ = NULL;
    HDC hdc_memoria_ = NULL;
    HGDIOBJ previo_ = NULL;
};

} // namespace

ubulong tipofont_longitud_cadena(const TipoFont_t *tipofont, const wchar_t *texto, ubulong num_caracteres,
                                 ubulong tamanyo)
{
    i_integridad(tipofont);
    vst_assert_no_null(texto);
    SIZE medida = {0, 0};
    {
        // The inner block ends the font's life before the result is used. An empty text skips the
        // measure and a failed one counts as width 0, so neither raises an error.
        FontEnPantalla font(tipofont, tamanyo, true);
        if (num_caracteres > 0 && GetTextExtentPoint32W(font.hdc(), texto, static_cast<int>(num_caracteres), &medida) == FALSE)
            medida.cx = 0;
        font.termina();
    }
    return medida.cx > 0 ? static_cast<ubulong>(medida.cx) : 0;
}

static void i_error_nombre(const TipoFont_t *tipofont, int linea)
{
    // The line comes from the caller, since __LINE__ used here would name this function instead of
    // the measure that failed. The face is given as the message, to tell which font it was.
    error_interno_msg_u("respuesta != FALSE", tipofont->nombre_letra, VST_LUGAR, linea);
}

ubulong tipofont_tamanyo_descent(const TipoFont_t *tipofont, ubulong tamanyo)
{
    i_integridad(tipofont);
    TEXTMETRICW metricas;
    BOOL respuesta;
    {
        FontEnPantalla font(tipofont, tamanyo, false);
        respuesta = GetTextMetricsW(font.hdc(), &metricas);
        font.termina();
    }
    // Tested once the block has released font and context, so that the report does not hold them.
    if (respuesta == FALSE)
        i_error_nombre(tipofont, __LINE__);
    return metricas.tmDescent > 0 ? static_cast<ubulong>(metricas.tmDescent) : 0;
}

// One entry for each single-byte code. The Windows calls take the last code inclusive, hence the -
// 1 where it is passed.
static const UINT i_NUM_CARACTERES = 256;

static ArrULong *i_anchos_abc(const ABC *abc)
{
    ArrULong *anchos = arr_CreaULong(i_NUM_CARACTERES);
    for (UINT i = 0; i < i_NUM_CARACTERES; i++) {
        // The advance is the sum of the space before, the glyph and the space after, and the outer
        // two may be negative: -1 + 8 + 1 gives 8. The sum is made in 64 bits because abcB is
        // unsigned, and a negative abcA added to it directly would turn into a huge value.
        int64_t ancho = static_cast<int64_t>(abc[i].abcA) + abc[i].abcB + abc[i].abcC;
        arr_SetULong(anchos, i, ancho > 0 ? static_cast<ubulong>(ancho) : 0);
    }
    return anchos;
}

ArrULong *tipofont_dame_anchos_de_letra(const TipoFont_t *tipofont, ubulong tamanyo)
{
    i_integridad(tipofont);
    ABC abc[i_NUM_CARACTERES];
    BOOL respuesta;
    {
        FontEnPantalla font(tipofont, tamanyo, false);
        respuesta = GetCharABCWidthsA(font.hdc(), 0, i_NUM_CARACTERES - 1, abc);
        font.termina();
    }
    if (respuesta != FALSE)
        return i_anchos_abc(abc);

    // ABC widths exist for TrueType and OpenType fonts only. For others each character is taken as
    // half the size, so 12 gives 6 for all 256 codes.
    ArrULong *anchos = arr_CreaULong(i_NUM_CARACTERES);
    for (UINT i = 0; i < i_NUM_CARACTERES; i++)
        arr_SetULong(anchos, i, tamanyo / 2);
    return anchos;
}

ArrULong *tipofont_anchos_todos_caracteres(const TipoFont_t *tipofont)
{
    i_integridad(tipofont);
    ABC abc[i_NUM_CARACTERES];
    INT simples[i_NUM_CARACTERES];
    BOOL con_abc, respuesta = FALSE;
    {
        // At a character height of 1000 the widths come out in thousandths of the font's size, so
        // callers can scale them: a width of 500 at size 12 is 6.
        FontEnPantalla font(tipofont, 1000, false);
        con_abc = GetCharABCWidthsA(font.hdc(), 0, i_NUM_CARACTERES - 1, abc);
        // Fonts without ABC widths are asked for their plain advance widths. This has to happen
        // inside the block, while the font is still selected.
        if (con_abc == FALSE)
            respuesta = GetCharWidth32A(font.hdc(), 0, i_NUM_CARACTERES - 1, simples);
        font.termina();
    }
    if (con_abc != FALSE)
        return i_anchos_abc(abc);
    if (respuesta == FALSE)
        i_error_nombre(tipofont, __LINE__);

    ArrULong *anchos = arr_CreaULong(i_NUM_CARACTERES);
    for (UINT i = 0; i < i_NUM_CARACTERES; i++)
        arr_SetULong(anchos, i, simples[i] > 0 ? static_cast<ubulong>(simples[i]) : 0);
    return anchos;
}

void tipofont_dame_datos_especiales(const TipoFont_t *tipofont, ubulong tamanyo, ublong *ascent, ublong *descent,
                                    unsigned short *average_width, ublong *max_width, ublong *capital_height,
                                    ublong *italic_angle, ublong *stem_verical, ubulong *charset,
                                    char **nombre_letra, ublong *font_box_ox, ublong *font_box_oy,
                                    ublong *font_box_ex, ublong *font_box_ey, ubulong *tamanyo_datos,
                                    void **buffer_datos)
{
    i_integridad(tipofont);
    vst_assert_no_null(ascent);
    vst_assert_no_null(descent);
    vst_assert_no_null(average_width);
    vst_assert_no_null(max_width);
    vst_assert_no_null(capital_height);
    vst_assert_no_null(italic_angle);
    vst_assert_no_null(stem_verical);
    vst_assert_no_null(charset);
    vst_assert_no_null(font_box_ox);
    vst_assert_no_null(font_box_oy);
    vst_assert_no_null(font_box_ex);
    vst_assert_no_null(font_box_ey);
    // Size and buffer go together: asking for the size requires a place for the data. Only this
    // pair and nombre_letra may be left out.
    if (tamanyo_datos != NULL)
        vst_assert_no_null(buffer_datos);

    TEXTMETRICW metricas;
    BOOL respuesta;
    char *nombre = NULL;
    bool con_caja = false;
    RECT caja = {0, 0, 0, 0};
    void *datos = NULL;
    DWORD num_datos = 0;
    {
        FontEnPantalla font(tipofont, tamanyo, false);
        respuesta = GetTextMetricsW(font.hdc(), &metricas);
        if (respuesta != FALSE && nombre_letra != NULL) {
            // Asked without a buffer, the function answers the length it needs, terminator
            // included. The name is that of the face GDI selected, which may differ from the one
            // described when that is not installed.
            int longitud = GetTextFaceA(font.hdc(), 0, NULL);
            if (longitud > 0) {
                nombre = static_cast<char *>(ubixspy_nousar_calloc(static_cast<size_t>(longitud) + 1, 1));
                if (GetTextFaceA(font.hdc(), longitud, nombre) <= 0)
                    nombre[0] = '\0';
            } else {
                nombre = cad_copia_cadena("");
            }
        }
        if (respuesta != FALSE) {
            // The structure is followed by texts of varying length, so its size is asked first and
            // the block allocated to fit. The answer is 0 for fonts that are not outline fonts,
            // and con_caja then stays false.
            UINT tamanyo_otm = GetOutlineTextMetricsW(font.hdc(), 0, NULL);
            if (tamanyo_otm >= sizeof(OUTLINETEXTMETRICW)) {
                OUTLINETEXTMETRICW *otm = static_cast<OUTLINETEXTMETRICW *>(ubixspy_nousar_calloc(tamanyo_otm, 1));
                if (GetOutlineTextMetricsW(font.hdc(), tamanyo_otm, otm) != 0) {
                    caja = otm->otmrcFontBox;
                    con_caja = true;
                }
                spy_free(otm);
            }
        }
        if (respuesta != FALSE && tamanyo_datos != NULL) {
            // Table 0 from offset 0 means the whole font file. GDI_ERROR comes back for fonts that
            // have no such data.
            DWORD longitud = GetFontData(font.hdc(), 0, 0, NULL, 0);
            if (longitud != GDI_ERROR && longitud > 0) {
                datos = ubixspy_nousar_malloc(longitud);
                // Only a complete read sets num_datos. After a short one the buffer is freed and
                // the size reported stays 0, so callers should go by the size.
                if (GetFontData(font.hdc(), 0, 0, datos, longitud) == longitud)
                    num_datos = longitud;
                else
                    spy_free_double_puntero(&datos);
            }
        }
        font.termina();
    }
    if (respuesta == FALSE)
        i_error_nombre(tipofont, __LINE__);

    *ascent = metricas.tmAscent;
    *descent = metricas.tmDescent;
    *average_width = static_cast<unsigned short>(metricas.tmAveCharWidth);
    *max_width = metricas.tmMaxCharWidth;
    *capital_height = metricas.tmAscent - metricas.tmInternalLeading;
    *italic_angle = 0;
    *stem_verical = metricas.tmWeight;
    *charset = metricas.tmCharSet;
    // The name passes to the caller, who must free it. So does the font data below.
    if (nombre_letra != NULL)
        *nombre_letra = nombre;
    // The box runs from the lower left corner (ox, oy) to the upper right one (ex, ey). Without
    // outline metrics it is estimated from 0: with ascent 15, internal leading 3 and descent 4,
    // the capital height is 12 and the top is 16.
    if (con_caja) {
        *font_box_ox = caja.left;
        *font_box_oy = caja.bottom;
        *font_box_ex = caja.right;
        *font_box_ey = caja.top;
    } else {
        *font_box_ox = 0;
        *font_box_oy = 0;
        *font_box_ex = metricas.tmMaxCharWidth;
        *font_box_ey = metricas.tmDescent + *capital_height;
    }
    if (tamanyo_datos != NULL) {
        *tamanyo_datos = num_datos;
        *buffer_datos = datos;
    }
}

// ---- Installed faces ----

static const size_t i_MAX_NOMBRE_BUSQUEDA = LF_FACESIZE - 1;

// Exact and sensitive to case, as are the other comparisons of the search.
static bool i_iguales(const wchar_t *a, const wchar_t *b)
{
    return std::wcscmp(a, b) == 0;
}

// The font's name names what is searched: equal; equal once the font's blanks
// are removed; or equal to the searched name with every "-" made a blank.
static bool i_coincide(const wchar_t *nombre_fuente, const wchar_t *buscado)
{
    if (i_iguales(nombre_fuente, buscado))
        return true;
    // Lets "TimesNewRoman" find "Times New Roman".
    std::wstring sin_blancos;
    for (const wchar_t *c = nombre_fuente; *c != L'\0'; c++)
        if (*c != L' ')
            sin_blancos += *c;
    if (sin_blancos == buscado)
        return true;
    // Lets "Times-New-Roman" find "Times New Roman". Only the searched name is changed, so a font
    // whose own name has a "-" is matched by the first test.
    std::wstring con_blancos(buscado);
    for (wchar_t &c : con_blancos)
        if (c == L'-')
            c = L' ';
    return con_blancos == nombre_fuente;
}

namespace {

struct Busqueda {
    // Borrowed from the caller of i_busca and only read during the enumeration.
    const wchar_t *buscado;
    // NULL until a font matches, then a new text that i_busca hands to its caller.
    wchar_t *encontrado;
};

} // namespace

// Called by GDI for each font: 1 goes on to the next and 0 ends the enumeration, so the first
// match wins and encontrado is set only once.
static int CALLBACK i_enumera(const LOGFONTW *logfont, const TEXTMETRICW *, DWORD, LPARAM lparam)
{
    Busqueda *busqueda = reinterpret_cast<Busqueda *>(lparam);
    // EnumFontFamiliesExW passes the larger structure, which begins with the LOGFONTW; the full
    // name and the style are read from it.
    const ENUMLOGFONTEXW *enumlf = reinterpret_cast<const ENUMLOGFONTEXW *>(logfont);
    // GDI reports this precision for raster fonts, which are passed over.
    if (logfont->lfOutPrecision == OUT_STRING_PRECIS)
        return 1;

    // The full name includes the style, but the answer is the face name, the one that fits in
    // lfFaceName and can make a description.
    if (i_coincide(enumlf->elfFullName, busqueda->buscado)) {
        busqueda->encontrado = widestr_copia(logfont->lfFaceName);
        return 0;
    }

    // Second attempt, without the style at the end: for "Arial-Bold" and a font of style "Bold",
    // cutting 4 characters leaves "Arial-", and dropping the "-" leaves "Arial", which matches the
    // face. If the ending is not the style, the name is compared whole.
    std::wstring sin_estilo(busqueda->buscado);
    const wchar_t *estilo = enumlf->elfStyle;
    size_t longitud_estilo = std::wcslen(estilo);
    if (longitud_estilo > 0 && sin_estilo.size() >= longitud_estilo
        && sin_estilo.compare(sin_estilo.size() - longitud_estilo, longitud_estilo, estilo) == 0) {
        sin_estilo.resize(sin_estilo.size() - longitud_estilo);
        if (!sin_estilo.empty() && sin_estilo.back() == L'-')
            sin_estilo.pop_back();
    }
    if (i_coincide(logfont->lfFaceName, sin_estilo.c_str())) {
        busqueda->encontrado = widestr_copia(logfont->lfFaceName);
        return 0;
    }
    return 1;
}

// nombre is what the callback compares with, while cara only tells GDI which fonts to enumerate.
// Keeping them apart lets the same name be searched over a different set of fonts.
static wchar_t *i_busca(HDC hdc, const wchar_t *nombre, const wchar_t *cara)
{
    LOGFONTW logfont;
    std::memset(&logfont, 0, sizeof(logfont));
    // Without this the zeroed structure would limit the enumeration to the ANSI character set.
    logfont.lfCharSet = DEFAULT_CHARSET;
    i_copia_nombre_cara(logfont.lfFaceName, cara);
    Busqueda busqueda = {nombre, NULL};
    EnumFontFamiliesExW(hdc, &logfont, i_enumera,
                        reinterpret_cast<LPARAM>(&busqueda), 0);
    return busqueda.encontrado;
}

wchar_t *tipofont_busca_nombre_fuente(const wchar_t *nombre)
{
    vst_assert_no_null(nombre);
    std::wstring buscado(nombre);
    // Cut to what lfFaceName can hold beside its terminator, so the comparison and the enumeration
    // work with the same text.
    if (buscado.size() > i_MAX_NOMBRE_BUSQUEDA)
        buscado.resize(i_MAX_NOMBRE_BUSQUEDA);

    HDC hdc = GetDC(NULL);
    vst_assert_no_null(hdc);
    wchar_t *encontrado = i_busca(hdc, buscado.c_str(), buscado.c_str());
    // The second search runs only if the first found nothing, and still compares with the same
    // name.
    if (encontrado == NULL)
        encontrado = i_busca(hdc, buscado.c_str(), L"");
    int respuesta = ReleaseDC(NULL, hdc);
    // The result is freed before the assertion, which would otherwise leave it without an owner.
    if (respuesta == FALSE)
        widestr_destruye(&encontrado);
    vst_assert(respuesta != FALSE);
    return encontrado;
}

// Follows the search's loose matching, so CIERTO does not mean that a face with exactly this name
// is installed. tipofont_busca_nombre_fuente gives the real one.
UBBOOL tipofont_existe_fuente(const wchar_t *nombre)
{
    wchar_t *encontrado = tipofont_busca_nombre_fuente(nombre);
    UBBOOL existe = encontrado != NULL ? CIERTO : FALSO;
    widestr_destruye(&encontrado);
    return existe;
}

char *tipofont_nombre_letra_paneles(void)
{
    NONCLIENTMETRICSW metricas;
    std::memset(&metricas, 0, sizeof(metricas));
    // Windows reads cbSize to know which layout it is given, and the call fails if it is not set.
    metricas.cbSize = sizeof(metricas);
    // The face of the system's message boxes. "Tahoma" stands in when the query fails or brings no
    // name, so both paths return a new ANSI text for the caller to free.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metricas), &metricas, 0) != FALSE
        && metricas.lfMessageFont.lfFaceName[0] != L'\0') {
        WCHAR cara[LF_FACESIZE];
        i_copia_nombre_cara(cara, metricas.lfMessageFont.lfFaceName);
        return unicode_UNICODE_a_ANSI(cara);
    }
    return cad_copia_cadena("Tahoma");
}
