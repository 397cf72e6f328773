/* RTF documents.
 *
 * A record's text always begins with "{\rtf": the constructors that take the
 * program's own text assert it, the readers of outside input (memory files,
 * streams, files, compressed forms) check it together with the size bound
 * and the absence of zero bytes, and answer NULL without leaving anything
 * allocated. No RTF is parsed here: the text is bytes. */
#define VST_LUGAR "rtf (VESTROL.DLL)"
#include "core/vstassert.h"
#include "fields/rtf_flate.h"
#include "graphics/textortf.h"

#include <vestrol/imagen.h>
#include <vestrol/rtf.h>

#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubnum.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// Seven bytes that stand for "no content". rtf_tiene_contenido compares a record's text with
// exactly this string, so changing it would make empty records saved earlier count as having
// content.
#define i_RTF_VACIO "{\\rtf1}"
// Ceiling on the height given to the measuring call in rtf_construye_metafile. At 96 pixels per
// inch it is about 2646 mm.
#define i_ALTO_MAXIMO_PIXELS 10000u

// Run on entry by the functions that receive a finished record, and by i_crea on each new one, so
// a broken record stops at the first use.
static void i_comprueba(const RTF_t *rtf)
{
    vst_assert_no_null(rtf);
    vst_assert_no_null(rtf->texto_rtf);
    vst_assert(rtf_es_cadena_rtf(rtf->texto_rtf) == CIERTO);
}

// Takes over the string without copying it and sets the caller's pointer to NULL, which leaves the
// record as the only owner. The string must be one that ubixstr_destruye can free, since
// rtf_destruye releases it that way.
static RTF_t *i_crea(char **texto)
{
    RTF_t *rtf = UBIXSPY_MALLOC(RTF_t);
    rtf->texto_rtf = *texto;
    *texto = NULL;
    i_comprueba(rtf);
    return rtf;
}

// Turns counted bytes, which need no terminator, into a C string. The bytes must hold no zero, or
// the string would end before n.
static char *i_copia_bytes(const char *bytes, size_t n)
{
    char *texto = (char *)ubixspy_nousar_malloc(n + 1);
    if (n > 0)
        std::memcpy(texto, bytes, n);
    texto[n] = '\0';
    return texto;
}

/* The record of n bytes of outside input, or NULL when they are no document:
 * too many, a zero byte among them, or no "{\rtf" at the start. */
static RTF_t *i_crea_de_bytes(const char *bytes, size_t n)
{
    // The size is settled first, so the searches below run over a bounded, non-empty block.
    if (bytes == NULL || n == 0 || n > RTF_MAX_BYTES)
        return NULL;
    // strlen, strcmp and the copies stop at the first zero, so text after one would silently
    // vanish from saving and comparing.
    if (std::memchr(bytes, '\0', n) != NULL)
        return NULL;
    // The input has no terminator to stop a comparison, so the length is tested before five bytes
    // are read.
    if (n < 5 || std::memcmp(bytes, "{\\rtf", 5) != 0)
        return NULL;
    char *texto = i_copia_bytes(bytes, n);
    return i_crea(&texto);
}

RTF_t *rtf_crea_vacio(void)
{
    char *texto = cad_copia_cadena(i_RTF_VACIO);
    return i_crea(&texto);
}

// The caller hands over its string: on return *texto_rtf is NULL and the record frees the text.
RTF_t *rtf_crea_de_texto_rtf(char **texto_rtf)
{
    vst_assert_no_null(texto_rtf);
    vst_assert(rtf_es_cadena_rtf(*texto_rtf) == CIERTO);
    return i_crea(texto_rtf);
}

// Joins the lines with nothing between them, so any line break wanted must be inside the lines.
// "{\rtf1", " Hola" and "}" give "{\rtf1 Hola}". NULL entries are skipped, and the joined text
// must start as a document, which i_crea asserts.
RTF_t *rtf_crea_de_documento(const ArrCadena *lineas)
{
    vst_assert_no_null(lineas);
    ubulong num_lineas = arr_NumElemsCadena(lineas);
    vst_assert(num_lineas > 0);
    std::string unido;
    for (ubulong i = 0; i < num_lineas; i++) {
        const char *linea = arr_GetCadena(lineas, i);
        if (linea != NULL)
            unido += linea;
    }
    char *texto = cad_copia_cadena(unido.c_str());
    return i_crea(&texto);
}

// The memory file stays with the caller; its bytes are copied into the record.
RTF_t *rtf_crea_de_fichmem(const fichmem_t *fichmem)
{
    vst_assert_no_null(fichmem);
    return i_crea_de_bytes((const char *)fichmem_datos(fichmem), fichmem_tamanyo(fichmem));
}

RTF_t *rtf_copia(const RTF_t *rtf)
{
    i_comprueba(rtf);
    char *texto = cad_copia_cadena(rtf->texto_rtf);
    return i_crea(&texto);
}

// Reverses rtf_comprime, with NULL for a damaged stream, an oversized one or one whose contents
// are no document.
RTF_t *rtf_descomprime(const fichmem_t *rtf_comprimido)
{
    vst_assert_no_null(rtf_comprimido);
    std::vector<unsigned char> inflado;
    /* One byte beyond the bound for the closing zero. */
    if (rtf_flate_descomprime(fichmem_datos(rtf_comprimido), fichmem_tamanyo(rtf_comprimido), RTF_MAX_BYTES + 1,
                              &inflado) == false)
        return NULL;
    size_t n = inflado.size();
    // rtf_comprime stores the terminator too: "{\rtf1}" is inflated to 8 bytes and n becomes 7.
    // Just one zero is removed, so a stream without it is still accepted, while a second zero
    // makes i_crea_de_bytes refuse the text.
    if (n > 0 && inflado[n - 1] == 0)
        n--;
    return i_crea_de_bytes((const char *)inflado.data(), n);
}

// The text goes first because its pointer lives inside the record.
void rtf_destruye(RTF_t **rtf)
{
    vst_assert_no_null(rtf);
    vst_assert_no_null(*rtf);
    ubixstr_destruye(&(*rtf)->texto_rtf);
    UBIXSPY_FREE(rtf, RTF_t);
}

// The string still belongs to the record. It stays valid until the record is destroyed or a
// successful replacement puts a new text in its place.
const char *rtf_dame_texto_rtf(const RTF_t *rtf)
{
    i_comprueba(rtf);
    return rtf->texto_rtf;
}

// Tests the prefix alone, not the version digit or the balance of braces. strncmp stops at the
// terminator, so strings shorter than five characters are fine, and NULL answers FALSO.
UBBOOL rtf_es_cadena_rtf(const char *texto)
{
    if (texto == NULL)
        return FALSO;
    return std::strncmp(texto, "{\\rtf", 5) == 0 ? CIERTO : FALSO;
}

UBBOOL rtf_es_cadena_rtf_u(const wchar_t *texto)
{
    if (texto == NULL)
        return FALSO;
    return std::wcsncmp(texto, L"{\\rtf", 5) == 0 ? CIERTO : FALSO;
}

// Equality is byte by byte: two documents that look alike on screen but differ in one space of
// markup are different.
UBBOOL rtf_son_iguales(const RTF_t *rtf1, const RTF_t *rtf2)
{
    i_comprueba(rtf1);
    i_comprueba(rtf2);
    return std::strcmp(rtf1->texto_rtf, rtf2->texto_rtf) == 0 ? CIERTO : FALSO;
}

// Just the exact empty text counts as no content; "{\rtf1 }" already counts as content.
UBBOOL rtf_tiene_contenido(const RTF_t *rtf)
{
    i_comprueba(rtf);
    return std::strcmp(rtf->texto_rtf, i_RTF_VACIO) != 0 ? CIERTO : FALSO;
}

/* ---- Stored forms ---- */

void rtf_graba(const RTF_t *rtf, ubixsave_t *ubixsave)
{
    i_comprueba(rtf);
    vst_assert_no_null(ubixsave);
    size_t n = std::strlen(rtf->texto_rtf);
    // Guards the cast below, which would otherwise cut the length short.
    vst_assert(n < UB_ULONG_MAX);
    // The stored layout is a version byte of 0, the length and then the bytes without their
    // terminator. rtf_lee reads them in this order, so both must change together, with a new
    // version value.
    ubixsave_graba_uchar(0, ubixsave);
    ubixsave_graba_ulong((ubulong)n, ubixsave);
    ubixsave_graba_buffer(rtf->texto_rtf, n, ubixsave);
}

RTF_t *rtf_lee(ubixsave_t *ubixsave)
{
    vst_assert_no_null(ubixsave);
    unsigned char version = ubixsave_lee_uchar(ubixsave);
    // The error state is consulted before the value is used, since a failed read gives no
    // meaningful version.
    if (ubixsave_hay_error(ubixsave) == CIERTO || version != 0)
        return NULL;
    ubulong n = ubixsave_lee_ulong(ubixsave);
    // A damaged length is refused here, before a buffer of that size is requested.
    if (ubixsave_hay_error(ubixsave) == CIERTO || n == 0 || n > RTF_MAX_BYTES)
        return NULL;
    void *bytes = ubixsave_lee_buffer(n, ubixsave);
    if (bytes == NULL)
        return NULL;
    // i_crea_de_bytes makes its own copy, so the buffer is freed below whether or not a record
    // results.
    RTF_t *rtf = ubixsave_hay_error(ubixsave) == FALSO ? i_crea_de_bytes((const char *)bytes, n) : NULL;
    spy_free(bytes);
    return rtf;
}

// Writes the text without its terminator, which rtf_lee_fichero_rtf would refuse as a zero byte.
// The temporary memory file is released on success and failure alike.
UBBOOL rtf_graba_fichero_rtf(const RTF_t *rtf, const wchar_t *ruta)
{
    i_comprueba(rtf);
    vst_assert_no_null(ruta);
    fichmem_t *fichmem = fichmem_crea_con_datos(rtf->texto_rtf, std::strlen(rtf->texto_rtf));
    UBBOOL correcto = fichmem_graba_unicode(fichmem, ruta);
    fichmem_destruye(&fichmem);
    return correcto;
}

RTF_t *rtf_lee_fichero_rtf(const wchar_t *ruta)
{
    vst_assert_no_null(ruta);
    FILE *fichero = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
    if (fichero == NULL)
        return NULL;
    RTF_t *rtf = NULL;
    ubulong longitud = lc_tamanyo_fichero(fichero);
    if (longitud > 0 && longitud <= RTF_MAX_BYTES) {
        /* One byte more than the size tells a file that grew meanwhile. */
        std::vector<char> bytes((size_t)longitud + 1);
        // For a size of 100 it asks for 101 bytes: exactly 100 read is accepted, while 101 means
        // the file grew and 99 that it came up short.
        size_t leidos = f_lc_fread(bytes.data(), 1, bytes.size(), fichero);
        if (leidos == (size_t)longitud)
            rtf = i_crea_de_bytes(bytes.data(), leidos);
    }
    // Reached by every path once the file is open, including those that refuse its contents.
    lc_fclose(&fichero);
    return rtf;
}

fichmem_t *rtf_comprime(const RTF_t *rtf)
{
    i_comprueba(rtf);
    // The terminator is compressed along with the text, and rtf_descomprime drops it again. The
    // caller owns the memory file returned.
    std::vector<unsigned char> comprimido =
        rtf_flate_comprime((const unsigned char *)rtf->texto_rtf, std::strlen(rtf->texto_rtf) + 1);
    return fichmem_crea_con_datos(comprimido.data(), comprimido.size());
}

/* ---- Templates ---- */

/* Backslashes first, so that the escapes added afterwards are not doubled. */
static std::string i_escapa(const char *plano)
{
    std::string s;
    for (const char *p = plano; *p != '\0'; p++)
        if (*p == '\\')
            s += "\\\\";
        else
            s.push_back(*p);
    std::string r;
    for (size_t i = 0; i < s.size(); i++) {
        // The pair is handled as one line end; skipping its second character keeps it from giving
        // a second \par. A '\r' on its own passes through unchanged.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            r += "\\par \r\n";
            i++;
        } else if (s[i] == '\n') {
            r += "\\par \n";
        } else {
            r.push_back(s[i]);
        }
    }
    // Braces get their backslash last, after the doubling pass. The plain text C:\{x} becomes
    // C:\\{x} in the first pass and C:\\\{x\} here.
    std::string e;
    for (char c : r) {
        if (c == '{' || c == '}')
            e.push_back('\\');
        e.push_back(c);
    }
    return e;
}

// Replaces the first occurrence only, so a template with a repeated marker needs one call for
// each. FALSO means that the marker was absent or the result was no document, and the record is
// then unchanged.
static UBBOOL i_reemplaza(RTF_t *rtf, const char *marca, const std::string &por)
{
    i_comprueba(rtf);
    vst_assert_no_null(marca);
    vst_assert(marca[0] != '\0');
    // The work is done on a copy, which is what lets a refusal leave the record as it was.
    std::string texto = rtf->texto_rtf;
    size_t posicion = texto.find(marca);
    if (posicion == std::string::npos)
        return FALSO;
    texto.replace(posicion, std::strlen(marca), por);
    /* A marker inside the header ("{\rtf" itself) must not unmake the document. */
    if (rtf_es_cadena_rtf(texto.c_str()) == FALSO)
        return FALSO;
    ubixstr_destruye(&rtf->texto_rtf);
    rtf->texto_rtf = cad_copia_cadena(texto.c_str());
    return CIERTO;
}

// The marker is looked for in the RTF code as it stands, without escaping: one shown as {x} has to
// be given as \{x\}. Only the inserted text is escaped.
UBBOOL rtf_reemplaza_texto_plano(RTF_t *rtf, const char *marca, const char *texto_plano)
{
    vst_assert_no_null(texto_plano);
    return i_reemplaza(rtf, marca, i_escapa(texto_plano));
}

// The code goes in verbatim, so the caller must supply balanced braces and complete control words.
UBBOOL rtf_reemplaza_texto_rtf(RTF_t *rtf, const char *marca, const char *codigo_rtf)
{
    vst_assert_no_null(codigo_rtf);
    return i_reemplaza(rtf, marca, codigo_rtf);
}

// Collects what lies between each start marker and the next end marker, in order of appearance and
// with duplicates kept. The caller owns the list, which is empty when nothing matches.
ArrCadena *rtf_ids_campos_contenidos_en_el_rtf(const RTF_t *rtf, const char *marca_inicio, const char *marca_fin)
{
    i_comprueba(rtf);
    vst_assert_no_null(marca_inicio);
    vst_assert_no_null(marca_fin);
    vst_assert(marca_inicio[0] != '\0');
    vst_assert(marca_fin[0] != '\0');
    const std::string texto = rtf->texto_rtf;
    const size_t n_inicio = std::strlen(marca_inicio);
    std::vector<size_t> lugares;
    size_t desde = 0;
    while (desde < texto.size()) {
        size_t p = texto.find(marca_inicio, desde);
        if (p == std::string::npos)
            break;
        // The search resumes after the start marker, not after its end marker. With "<" and ">",
        // the text "<a<b>" gives "a<b" and then "b". The marker is not empty, so the loop
        // advances.
        desde = p + n_inicio;
        lugares.push_back(desde);
    }
    ArrCadena *ids = arr_CreaCadena(0);
    for (size_t lugar : lugares) {
        size_t fin = texto.find(marca_fin, lugar);
        // A start marker with no end marker after it adds nothing.
        if (fin != std::string::npos)
            arr_AppendCadena(ids, texto.substr(lugar, fin - lugar).c_str());
    }
    return ids;
}

/* ---- Rendering ---- */

/* Kept within 0 to LONG_MAX, the widest a device takes. */
static ubulong i_mm_a_pixels(ubulong mm, ubulong ppp)
{
    // An inch is 25.4 mm: 210 mm at 96 per inch is 793.7 before rounding. Working in double keeps
    // the product from overflowing.
    double pixels = defmath_round((double)mm * (double)ppp / 25.4);
    return pixels >= (double)UB_LONG_MAX ? (ubulong)UB_LONG_MAX : (ubulong)pixels;
}

static ubulong i_pixels_a_mm(ubulong pixels, ubulong ppp)
{
    if (ppp == 0)
        return 0;
    return (ubulong)defmath_round((double)pixels * 25.4 / (double)ppp);
}

// Measures the text first, because the metafile needs its height and top margin, then builds the
// picture with the same width and resolution. The height in millimetres goes to *alto_mm.
Imagen_t *rtf_construye_metafile(const RTF_t *rtf, ubulong ancho_mm, ubulong *alto_mm)
{
    i_comprueba(rtf);
    vst_assert_no_null(alto_mm);
    // The screen's device context, used for the resolution and the measuring. It is borrowed and
    // must go back through ReleaseDC.
    HDC hdc = GetDC(NULL);
    vst_assert_no_null(hdc);
    int caps_x = GetDeviceCaps(hdc, LOGPIXELSX), caps_y = GetDeviceCaps(hdc, LOGPIXELSY);
    // 96 stands in when the device reports nothing usable, so the conversions have a positive
    // resolution.
    ubulong resolucion_x = caps_x > 0 ? (ubulong)caps_x : 96, resolucion_y = caps_y > 0 ? (ubulong)caps_y : 96;
    ubulong ancho = i_mm_a_pixels(ancho_mm, resolucion_x);
    ubulong ancho_texto = 0, alto_texto = 0;
    ublong margen_superior = 0;
    textortf_calcula_texto_para_control(hdc, rtf->texto_rtf, ancho, i_ALTO_MAXIMO_PIXELS, &ancho_texto,
                                        &alto_texto, FALSO, CIERTO, &margen_superior);
    *alto_mm = i_pixels_a_mm(alto_texto, resolucion_y);
    Imagen_t *imagen = imagen_construye_metafile_de_texto_rtf_con_resolucion(
        rtf->texto_rtf, 0, (ubulong)margen_superior, ancho, alto_texto, resolucion_x, resolucion_y, 1.0);
    ReleaseDC(NULL, hdc);
    return imagen;
}
