/* Image types, image files, the stored forms of an image and the built-in
 * images.
 *
 * Invariants:
 * - Image files and stored records (field by field, JSON) are outside input.
 *   Their readers never reach an assertion: a missing or malformed field, a
 *   version other than 0, a type outside 0 to 7, a type text naming no type,
 *   bad Base64, or bytes the image implementation cannot decode give the
 *   documented fallback: no image for an image file, the error image ("1")
 *   for a stored record. Only the program's own mistakes (missing arguments,
 *   writing an image without file bytes, writing into an object that already
 *   has the attributes) are internal errors.
 * - The stored forms carry the type and the image file's bytes, never a
 *   native image; reading builds the image from the bytes, which the new
 *   handle keeps, so it can be stored again unchanged.
 * - The built-in images are constant Windows bitmap files in the library's
 *   data; handles loaded from them keep no bytes. */
#define VST_LUGAR "imagen_formatos (VESTROL.DLL)"
#include "graphics/imagen_formatos.h"
#include "graphics/imagen.h"
#include "core/vstassert.h"

#include <vestrol/toolkit.h>

#include <companions/base64.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <array>
#include <cstdint>
#include <cstring>

/* The source-file word recorded in the built-in images of this module. */
#define i_FICHERO_CREADOR "imagen.cpp"

// These attribute names are part of the stored JSON: the writer and the reader share them, so
// changing one makes objects stored earlier read back as the error image.
#define i_ETIQUETA_VERSION "version"
#define i_ETIQUETA_TIPO_IMAGEN "type_image"
#define i_ETIQUETA_CADENA_BASE64_IMAGEN "string_base64_image"

// Both readers compare for equality, not for a minimum, so raising this number makes them reject
// everything stored under the old one unless they are taught to accept both.
#define i_VERSION 0

/* ---- Types and extensions ---- */

static const char *const i_NOMBRES[] = {"ico", "bmp", "cur", "jpg", "wmf", "emf", "pcx", "png"};
// Same order as i_NOMBRES, since both are indexed by the image type. The JSON form stores these
// texts, so renaming an entry also changes what can be read back.
static const wchar_t *const i_NOMBRES_U[] = {L"ico", L"bmp", L"cur", L"jpg", L"wmf", L"emf", L"pcx", L"png"};
// Counted from the narrow table alone, 8 entries, and used as the bound for both. A new type needs
// an entry in each table, or the wide lookup runs past its end.
static const ubulong i_NUM_TIPOS = sizeof(i_NOMBRES) / sizeof(i_NOMBRES[0]);

// Kept apart from i_NOMBRES because several extensions can lead to one type: ".jpg" and ".jpeg"
// both give IMAGEN_JPG, while the name table holds a single text per type.
struct i_extension_t {
    const char *extension;
    ubulong tipoImagen;
};

/* In the order they are tried. */
static const i_extension_t i_EXTENSIONES[] = {
    {".ico", IMAGEN_ICO}, {".icocd", IMAGEN_ICO}, {".bmp", IMAGEN_BMP}, {".png", IMAGEN_PNG},
    {".cur", IMAGEN_CUR}, {".jpg", IMAGEN_JPG},   {".jpeg", IMAGEN_JPG}, {".wmf", IMAGEN_WMF},
    {".emf", IMAGEN_EMF}, {".pcx", IMAGEN_PCX},
};

/* Whether the name ends with the extension, ASCII letters compared without
 * regard to case (the extensions are ASCII; no locale is involved). */
template <typename Caracter>
static bool i_termina_en(const Caracter *nombre, size_t longitud, const char *extension)
{
    size_t n = std::strlen(extension);
    // Must come before the subtraction below: both lengths are unsigned, so a name shorter than
    // the extension would wrap round to a huge offset.
    if (longitud < n)
        return false;
    // For "FOTO.JPG" the length is 8 and n is 4, so the comparison starts at offset 4 and sees
    // ".JPG", folded to ".jpg".
    const Caracter *final = nombre + longitud - n;
    for (size_t i = 0; i < n; i++) {
        // Widened rather than narrowed to char, so a wide character whose low byte happens to
        // equal an ASCII letter does not match, and a negative char becomes a large value that
        // matches nothing.
        unsigned long c = static_cast<unsigned long>(final[i]);
        if (c >= 'A' && c <= 'Z')
            c = c - 'A' + 'a';
        // Only the name's letters are folded, so the extensions in the table have to be written in
        // lower case.
        if (c != static_cast<unsigned char>(extension[i]))
            return false;
    }
    return true;
}

// Leaves *tipoImagen untouched when nothing matches. Each extension has its only dot at the front,
// so at most one entry can match a given name and the order of the table does not alter the
// result.
template <typename Caracter>
static UBBOOL i_es_fichero_de_imagen(const Caracter *nombre, size_t longitud, ubulong *tipoImagen)
{
    for (const i_extension_t &e : i_EXTENSIONES) {
        if (i_termina_en(nombre, longitud, e.extension)) {
            *tipoImagen = e.tipoImagen;
            return CIERTO;
        }
    }
    return FALSO;
}

// Judges the name alone; the file is not opened and need not exist. The type is written only when
// the result is CIERTO.
UBBOOL imagen_es_fichero_de_imagen_valido(const char *nombre, ubulong *tipoImagen)
{
    vst_assert_no_null(nombre);
    vst_assert_no_null(tipoImagen);
    return i_es_fichero_de_imagen(nombre, std::strlen(nombre), tipoImagen);
}

UBBOOL imagen_es_fichero_de_imagen_valido_u(const wchar_t *nombre, ubulong *tipoImagen)
{
    vst_assert_no_null(nombre);
    vst_assert_no_null(tipoImagen);
    return i_es_fichero_de_imagen(nombre, std::wcslen(nombre), tipoImagen);
}

// The range check here is what lets callers use the result directly as an index into the name
// tables.
static ubulong i_tipo(const Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    ubulong tipo = imagen_get_tipo(imagen);
    vst_assert(tipo < i_NUM_TIPOS);
    return tipo;
}

// The text has no leading dot and belongs to a constant table, so the caller must not free it.
const char *imagen_extension_de_fichero_imagen(const Imagen_t *imagen)
{
    return i_NOMBRES[i_tipo(imagen)];
}

const wchar_t *imagen_extension_de_fichero_imagen_u(const Imagen_t *imagen)
{
    return i_NOMBRES_U[i_tipo(imagen)];
}

unsigned char imagen_version_DB(void)
{
    return i_VERSION;
}

/* ---- Built-in images ---- */

/* A Windows bitmap file of 4 bits per pixel with the standard 16-colour
 * palette, no compression, rows bottom first and padded to 4 bytes. Each row
 * is given top first as one hexadecimal digit (palette index) per pixel. */
template <size_t Ancho, size_t Alto>
struct i_bmp4_t {
    // Two pixels share a byte, rounded up, and the row is then rounded up to a multiple of 4.
    // Width 14 gives 7 bytes, padded to 8; width 1 gives 1 byte, padded to 4.
    static constexpr size_t BYTES_FILA = ((Ancho + 1) / 2 + 3) / 4 * 4;
    // File header, information header and 16 palette entries of 4 bytes: 14 + 40 + 64 = 118, the
    // offset of the first pixel row.
    static constexpr size_t DESPLAZAMIENTO = 14 + 40 + 16 * 4;
    // For the 14 by 16 image, 118 + 8 * 16 = 246; for the 1 by 1 image, 118 + 4 = 122. The
    // assertions below the images hold these sums.
    static constexpr size_t TAMANYO = DESPLAZAMIENTO + BYTES_FILA * Alto;
    // Starts as all zeros, which the constructor relies on: the header fields it does not write
    // and the row padding stay 0, and the pixels are merged in with an or.
    std::array<unsigned char, TAMANYO> bytes{};

    // Stores the low byte first by shifting, as the bitmap format requires, so the result does not
    // depend on the byte order of the machine.
    constexpr void u16(size_t pos, uint32_t v)
    {
        bytes[pos] = static_cast<unsigned char>(v);
        bytes[pos + 1] = static_cast<unsigned char>(v >> 8);
    }
    constexpr void u32(size_t pos, uint32_t v)
    {
        u16(pos, v & 0xFFFF);
        u16(pos + 2, v >> 16);
    }
    // Accepts only '0' to '9' and lower-case 'a' to 'f', without checking: '7' gives 7 and 'f'
    // gives 102 - 97 + 10 = 15.
    static constexpr unsigned char digito(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

    // The array reference fixes the number of rows at Alto during compilation, but the length of a
    // row is not checked: each text must hold at least Ancho digits.
    constexpr i_bmp4_t(uint32_t pixelsPorMetro, const char *const (&filas)[Alto])
    {
        /* 0x00RRGGBB of indices 0 to 15. */
        constexpr uint32_t PALETA[16] = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        u32(2, TAMANYO);
        u32(10, DESPLAZAMIENTO);
        u32(14, 40);
        u32(18, Ancho);
        // A positive height declares the rows to be stored bottom first, which is why the pixel
        // loop below reverses them.
        u32(22, Alto);
        u16(26, 1);
        u16(28, 4);
        u32(30, 0);
        u32(34, BYTES_FILA * Alto);
        u32(38, pixelsPorMetro);
        u32(42, pixelsPorMetro);
        for (size_t i = 0; i < 16; i++)
            u32(54 + 4 * i, PALETA[i]); /* blue, green, red, 0 */
        for (size_t fila = 0; fila < Alto; fila++) {
            // Turns the top-first drawing over. With 16 rows of 8 bytes, row 0 lands at 118 + 15 *
            // 8 = 238 and row 15 at 118.
            size_t inicio = DESPLAZAMIENTO + (Alto - 1 - fila) * BYTES_FILA;
            for (size_t x = 0; x < Ancho; x++) {
                unsigned char d = digito(filas[fila][x]);
                // The left pixel of each pair takes the high four bits: the digits "8f" become the
                // byte 0x8F. With an odd width the low half of the last pixel byte stays 0.
                bytes[inicio + x / 2] |= static_cast<unsigned char>(x % 2 == 0 ? d << 4 : d);
            }
        }
    }
};

// A single pixel of palette index 15, white.
static constexpr const char *i_FILAS_BLANCO[] = {"f"};

// A red cross (index 9) on white (f) inside a frame of greys (8 and 7), with black (0) along the
// right and bottom edges.
static constexpr const char *i_FILAS_ERRONEA[] = {
    "88888888888888", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70",
    "8fff99ff99ff70", "8ffff9999fff70", "8fffff99ffff70", "8ffff9999fff70", "8fff99ff99ff70",
    "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "8fffffffffff70", "87777777777770",
    "00000000000000",
};

// Built during compilation and kept for the life of the module, so the resource descriptions below
// can point straight into the bytes.
static constexpr i_bmp4_t<1, 1> i_BLANCO(0, i_FILAS_BLANCO);
// 3780 pixels per metre is about 96 per inch (3780 * 0.0254 = 96.01). The blank image passes 0,
// which states no resolution.
static constexpr i_bmp4_t<14, 16> i_ERRONEA(3780, i_FILAS_ERRONEA);
static_assert(sizeof(i_BLANCO.bytes) == 122, "the blank bitmap is 122 bytes");
static_assert(sizeof(i_ERRONEA.bytes) == 246, "the error bitmap is 246 bytes");

static const DatosRecurso_t i_DATOS_BLANCO = {i_BLANCO.bytes.data(), i_BLANCO.bytes.size(), 0};
static const DatosRecurso_t i_DATOS_ERRONEA = {i_ERRONEA.bytes.data(), i_ERRONEA.bytes.size(), 0};

// Gives the address of constant module data: the caller neither frees it nor needs to keep a copy.
const DatosRecurso_t *imagen_formatos_datos_blanco(void)
{
    return &i_DATOS_BLANCO;
}

const DatosRecurso_t *imagen_formatos_datos_erronea(void)
{
    return &i_DATOS_ERRONEA;
}

// Has the form of a func_recursoImagen_t, so that imagen_dame_imagen_blanco can pass it to the
// resource loader as a callback.
void imagen_formatos_recurso_blanco(RecursoImagen_t *recurso)
{
    vst_assert_no_null(recurso);
    recurso->tipoImagen = IMAGEN_BMP;
    recurso->datos = &i_DATOS_BLANCO;
}

void imagen_formatos_recurso_erronea(RecursoImagen_t *recurso)
{
    vst_assert_no_null(recurso);
    recurso->tipoImagen = IMAGEN_BMP;
    recurso->datos = &i_DATOS_ERRONEA;
}

// The callback says which data to load, the current image implementation turns it into a native
// image, and that is wrapped in a new handle which also records its source file and name. Gives
// NULL when the implementation cannot build the image, whereas a missing callback or
// implementation is an internal error.
Imagen_t *imagen_nousar_carga_recurso_con_tamanyo(func_recursoImagen_t func_recursoImagen, ubulong tamanyo,
                                                  UBBOOL noAplicarDarkMode, const char *ficheroCreador,
                                                  const char *nombre)
{
    vst_assert_no_null(func_recursoImagen);
    const ImagenImpl_t *implementacion = tk_getImplementacionImagen();
    vst_assert_no_null(implementacion);
    vst_assert_no_null(implementacion->creaDeRecurso);
    RecursoImagen_t recurso;
    // Cleared before the callback runs, so that one which fills in nothing is caught by the
    // assertion on datos instead of passing on an indeterminate pointer.
    recurso.tipoImagen = 0;
    recurso.datos = NULL;
    func_recursoImagen(&recurso);
    vst_assert_no_null(recurso.datos);
    ImagenNativa_t *nativa = implementacion->creaDeRecurso(&recurso, tamanyo);
    if (nativa == NULL)
        return NULL;
    Imagen_t *imagen = imagen_crea_interna(&nativa);
    imagen->noAplicarDarkMode = noAplicarDarkMode;
    imagen->ficheroCreador = ficheroCreador;
    imagen->nombre = nombre;
    return imagen;
}

Imagen_t *imagen_nousar_carga_recurso(func_recursoImagen_t func_recursoImagen, UBBOOL noAplicarDarkMode,
                                      const char *ficheroCreador, const char *nombre)
{
    return imagen_nousar_carga_recurso_con_tamanyo(func_recursoImagen, 0, noAplicarDarkMode, ficheroCreador, nombre);
}

// Loads the image anew on each call instead of sharing one handle. The result can be NULL, as the
// loader's can.
Imagen_t *imagen_dame_imagen_blanco(void)
{
    return imagen_nousar_carga_recurso(imagen_formatos_recurso_blanco, FALSO, i_FICHERO_CREADOR, "0");
}

// This is the fallback of the stored-form readers. It goes through the image implementation like
// any other resource, so if that fails the readers return NULL too.
Imagen_t *imagen_dame_imagen_erronea(void)
{
    return imagen_nousar_carga_recurso(imagen_formatos_recurso_erronea, FALSO, i_FICHERO_CREADOR, "1");
}

/* The image of stored bytes, taking them over; the error image when the
 * implementation cannot decode them. */
static Imagen_t *i_construye_o_erronea(fichmem_t **fichero, ubulong tipoImagen)
{
    Imagen_t *imagen = imagen_construye(fichero, tipoImagen);
    // Runs whether or not the image could be built, so the bytes are given up on both paths and
    // callers must not use them afterwards.
    fichmem_destruye(fichero);
    if (imagen == NULL)
        imagen = imagen_dame_imagen_erronea();
    return imagen;
}

/* The file bytes of an image that is to be stored: required. */
static const fichmem_t *i_fichero_para_grabar(const Imagen_t *imagen)
{
    vst_assert_no_null(imagen);
    const fichmem_t *fichero_imagen = imagen_dameFichMem(imagen);
    // Images loaded from resources keep no bytes, so they stop here. That includes the error image
    // handed back by a failed read: code that stores images again has to tell those apart
    // beforehand.
    vst_assert_no_null(fichero_imagen);
    return fichero_imagen;
}

/* ---- Image files ---- */

template <typename Caracter, typename Lee>
static Imagen_t *i_lee_fichero(const Caracter *nombre, size_t longitud, Lee lee)
{
    ubulong tipoImagen = 0;
    // The name decides the type before any reading is done, so a file with an unknown extension is
    // never opened.
    if (i_es_fichero_de_imagen(nombre, longitud, &tipoImagen) == FALSO)
        return NULL;
    fichmem_t *fichero = lee(nombre);
    if (fichero == NULL)
        return NULL;
    Imagen_t *imagen = imagen_construye(&fichero, tipoImagen);
    // Releases the caller's side of the bytes even if decoding failed; in that case the NULL from
    // imagen_construye is returned as it is, with no error image.
    fichmem_destruye(&fichero);
    return imagen;
}

Imagen_t *imagen_leeImagen(const char *nombre)
{
    vst_assert_no_null(nombre);
    return i_lee_fichero(nombre, std::strlen(nombre), fichmem_lee);
}

Imagen_t *imagen_leeImagen_u(const wchar_t *nombre)
{
    vst_assert_no_null(nombre);
    return i_lee_fichero(nombre, std::wcslen(nombre), fichmem_lee_unicode);
}

// An image without file bytes gives FALSO here, unlike the stored forms, where it is an internal
// error. The bytes are written unchanged: the extension in the name is not compared with the
// image's type and causes no conversion.
UBBOOL imagen_grabaImagen(const Imagen_t *imagen, const char *nombre)
{
    vst_assert_no_null(imagen);
    vst_assert_no_null(nombre);
    const fichmem_t *fichero = imagen_dameFichMem(imagen);
    return fichero != NULL ? fichmem_graba(fichero, nombre) : FALSO;
}

UBBOOL imagen_grabaImagen_u(const Imagen_t *imagen, const wchar_t *nombre)
{
    vst_assert_no_null(imagen);
    vst_assert_no_null(nombre);
    const fichmem_t *fichero = imagen_dameFichMem(imagen);
    return fichero != NULL ? fichmem_graba_unicode(fichero, nombre) : FALSO;
}

/* ---- Record form ---- */

void imagen_formatos_graba_registro(ubulong tipoImagen, const fichmem_t *fichero, ubixsave_t *ubixsave)
{
    vst_assert_no_null(fichero);
    vst_assert_no_null(ubixsave);
    vst_assert(tipoImagen < i_NUM_TIPOS);
    size_t n = fichmem_tamanyo(fichero);
    // The length is stored as a ubulong, so a larger size would be cut short by the cast below and
    // the record could not be read back.
    vst_assert(n <= UB_ULONG_MAX);
    // The order and widths of these four writes (version, type, length, bytes) are the record
    // format; imagen_formatos_lee_registro must mirror them exactly.
    ubixsave_graba_uchar(i_VERSION, ubixsave);
    ubixsave_graba_ushort(static_cast<unsigned short>(tipoImagen), ubixsave);
    ubixsave_graba_ulong(static_cast<ubulong>(n), ubixsave);
    ubixsave_graba_buffer(fichmem_datos(fichero), n, ubixsave);
}

// On CIERTO the caller owns *fichero; on FALSO it is NULL and the type is 0, so there is nothing
// to release. After a failure the stream stays wherever reading stopped, not at the end of the
// record.
UBBOOL imagen_formatos_lee_registro(ubixsave_t *ubixsave, ubulong *tipoImagen, fichmem_t **fichero)
{
    vst_assert_no_null(ubixsave);
    vst_assert_no_null(tipoImagen);
    vst_assert_no_null(fichero);
    *tipoImagen = 0;
    *fichero = NULL;
    unsigned char version = ubixsave_lee_uchar(ubixsave);
    // The version is tested before anything else is read, because the layout of what follows is
    // known only for this version.
    if (ubixsave_hay_error(ubixsave) || version != i_VERSION)
        return FALSO;
    unsigned short tipo = ubixsave_lee_ushort(ubixsave);
    ubulong n = ubixsave_lee_ulong(ubixsave);
    // One check covers both reads above, and it comes before the length is used to fetch the
    // bytes.
    if (ubixsave_hay_error(ubixsave) || tipo >= i_NUM_TIPOS)
        return FALSO;
    void *bytes = ubixsave_lee_buffer(n, ubixsave);
    if (bytes == NULL)
        return FALSO;
    *fichero = fichmem_crea_con_datos(bytes, n);
    // Frees the buffer that was read, so the fichmem built just above has to hold its own copy of
    // the bytes.
    spy_free(bytes);
    *tipoImagen = tipo;
    return CIERTO;
}

void imagen_graba(const Imagen_t *imagen, ubixsave_t *fichero)
{
    const fichmem_t *fichero_imagen = i_fichero_para_grabar(imagen);
    imagen_formatos_graba_registro(i_tipo(imagen), fichero_imagen, fichero);
}

// Has no failure value of its own: a damaged record yields the error image, so the caller cannot
// tell from the result alone that reading failed.
Imagen_t *imagen_lee(ubixsave_t *fichero)
{
    ubulong tipoImagen = 0;
    fichmem_t *bytes = NULL;
    if (imagen_formatos_lee_registro(fichero, &tipoImagen, &bytes) == FALSO)
        return imagen_dame_imagen_erronea();
    return i_construye_o_erronea(&bytes, tipoImagen);
}

/* ---- JSON form ---- */

static void i_comprueba_ausente(const ubjson2_nodo_t *objeto, const char *nombre)
{
    const ubjson2_nodo_t *nodo_dato = NULL;
    // A second attribute of the same name would leave it unclear which one a reader finds, so the
    // writer insists on an object without it.
    vst_assert(ubjson2_existe_atributo_con_nombre_en_objeto(objeto, nombre, &nodo_dato) == FALSO);
    vst_assert(nodo_dato == NULL);
}

void imagen_formatos_graba_json(ubulong tipoImagen, const fichmem_t *fichero, ubjson2_nodo_t *objeto)
{
    vst_assert_no_null(fichero);
    vst_assert_no_null(objeto);
    vst_assert(tipoImagen < i_NUM_TIPOS);
    // All three names are checked before the first is added, so a clash is found while the object
    // is still unchanged.
    i_comprueba_ausente(objeto, i_ETIQUETA_VERSION);
    i_comprueba_ausente(objeto, i_ETIQUETA_TIPO_IMAGEN);
    i_comprueba_ausente(objeto, i_ETIQUETA_CADENA_BASE64_IMAGEN);
    ubjson2_anyade_atributo_ulong(objeto, i_ETIQUETA_VERSION, i_VERSION);
    // The type goes in as text, "png" for index 7, not as the number used by the record form.
    ubjson2_anyade_atributo_cadena_u(objeto, i_ETIQUETA_TIPO_IMAGEN, i_NOMBRES_U[tipoImagen]);
    char *base64 = ubixstrhex_nousar_buffer_a_cadena_Base64(fichmem_datos(fichero), fichmem_tamanyo(fichero));
    ubjson2_anyade_atributo_cadena(objeto, i_ETIQUETA_CADENA_BASE64_IMAGEN, base64);
    ubixstr_destruye(&base64);
}

// Checks the cheap parts first, version and then type, and decodes the Base64 only once both are
// accepted. The ownership rule is that of imagen_formatos_lee_registro: the caller owns *fichero
// only on CIERTO.
UBBOOL imagen_formatos_lee_json(const ubjson2_nodo_t *objeto, ubulong *tipoImagen, fichmem_t **fichero)
{
    vst_assert_no_null(objeto);
    vst_assert_no_null(tipoImagen);
    vst_assert_no_null(fichero);
    *tipoImagen = 0;
    *fichero = NULL;
    const ubjson2_nodo_t *version = NULL, *tipo = NULL, *base64 = NULL;
    if (ubjson2_existe_atributo_con_nombre_en_objeto(objeto, i_ETIQUETA_VERSION, &version) == FALSO
        || ubjson2_existe_atributo_con_nombre_en_objeto(objeto, i_ETIQUETA_TIPO_IMAGEN, &tipo) == FALSO
        || ubjson2_existe_atributo_con_nombre_en_objeto(objeto, i_ETIQUETA_CADENA_BASE64_IMAGEN, &base64) == FALSO)
        return FALSO;
    // Starts at a value that is not the accepted version, so it cannot pass for one by accident.
    int64_t valor_version = -1;
    if (ubjson2_dame_entero(version, &valor_version) == FALSO || valor_version != i_VERSION)
        return FALSO;
    wchar_t *texto_tipo = ubjson2_dame_cadena_u(tipo);
    if (texto_tipo == NULL)
        return FALSO;
    // The count serves as "not found", being one past the last valid index. Only the texts of the
    // name table are looked for, so "jpeg" is rejected here although ".jpeg" is a valid file
    // extension.
    ubulong encontrado = i_NUM_TIPOS;
    for (ubulong t = 0; t < i_NUM_TIPOS && encontrado == i_NUM_TIPOS; t++)
        if (widestr_iguales(texto_tipo, i_NOMBRES_U[t]))
            encontrado = t;
    // Released before the outcome is tested, so the failing path does not leak the text. The
    // Base64 text below is handled the same way.
    widestr_destruye(&texto_tipo);
    if (encontrado == i_NUM_TIPOS)
        return FALSO;
    char *texto = ubjson2_dame_cadena(base64);
    if (texto == NULL)
        return FALSO;
    size_t n = 0;
    void *bytes = ubixstrhex_nousar_cadena_Base64_a_buffer(texto, &n);
    ubixstr_destruye(&texto);
    if (bytes == NULL)
        return FALSO;
    *fichero = fichmem_crea_con_datos(bytes, n);
    spy_free(bytes);
    *tipoImagen = encontrado;
    return CIERTO;
}

void imagen_graba_json(const Imagen_t *imagen, ubjson2_nodo_t *nodo)
{
    const fichmem_t *fichero_imagen = i_fichero_para_grabar(imagen);
    imagen_formatos_graba_json(i_tipo(imagen), fichero_imagen, nodo);
}

Imagen_t *imagen_lee_json(const ubjson2_nodo_t *nodo)
{
    ubulong tipoImagen = 0;
    fichmem_t *bytes = NULL;
    if (imagen_formatos_lee_json(nodo, &tipoImagen, &bytes) == FALSO)
        return imagen_dame_imagen_erronea();
    return i_construye_o_erronea(&bytes, tipoImagen);
}

/* ---- XML form ---- */

#ifdef UBCOMP_CON_XML

#define i_BLOQUE_STREAM "stream"
// Differs from the JSON attribute "type_image"; the two names are not interchangeable.
#define i_ETIQUETA_TIPO_IMAGEN_XML "tipo_imagen"

// Writes no version, unlike the other two forms. The reader looks both parts up by name, so their
// order does not matter to it.
void imagen_formatos_graba_xml(ubulong tipoImagen, const fichmem_t *fichero, ubixfxml_t *ubixfxml)
{
    vst_assert_no_null(fichero);
    vst_assert_no_null(ubixfxml);
    vst_assert(tipoImagen < i_NUM_TIPOS);
    ubixfxml_graba_inicio_bloque(ubixfxml, i_BLOQUE_STREAM);
    ubixfxml_graba_fichmem(ubixfxml, fichero);
    ubixfxml_graba_fin_bloque(ubixfxml, i_BLOQUE_STREAM);
    ubixfxml_graba_long(ubixfxml, i_ETIQUETA_TIPO_IMAGEN_XML, static_cast<ublong>(tipoImagen));
}

// Tells an absent node from a damaged one, which a plain UBBOOL could not, because imagen_lee_xml
// answers the two differently. Both outputs are set only at the end, so any result other than
// IMAGEN_FORMATOS_XML_CORRECTO leaves them at 0 and NULL.
imagen_formatos_xml_t imagen_formatos_lee_xml(const ubixxml_t *documento, const char *nombre_nodo,
                                              ubulong *tipoImagen, fichmem_t **fichero)
{
    vst_assert_no_null(documento);
    vst_assert_no_null(nombre_nodo);
    vst_assert_no_null(tipoImagen);
    vst_assert_no_null(fichero);
    *tipoImagen = 0;
    *fichero = NULL;
    const ubixxml_nodo_t *nodo = ubixxml_busca_nodo(documento, nombre_nodo);
    if (nodo == NULL)
        return IMAGEN_FORMATOS_XML_SIN_NODO;
    // The type used when the node has no type element. An element that is present but unreadable
    // or out of range counts as damage instead and does not fall back to this.
    ubulong tipo = IMAGEN_JPG;
    const ubixxml_nodo_t *nodo_tipo = ubixxml_hijo(nodo, i_ETIQUETA_TIPO_IMAGEN_XML);
    if (nodo_tipo != NULL && (ubixxml_lee_ulong(nodo_tipo, &tipo) == FALSO || tipo >= i_NUM_TIPOS))
        return IMAGEN_FORMATOS_XML_DANYADO;
    const ubixxml_nodo_t *stream = ubixxml_hijo(nodo, i_BLOQUE_STREAM);
    if (stream == NULL)
        return IMAGEN_FORMATOS_XML_DANYADO;
    fichmem_t *bytes = ubixxml_lee_fichmem(stream);
    if (bytes == NULL)
        return IMAGEN_FORMATOS_XML_DANYADO;
    *fichero = bytes;
    *tipoImagen = tipo;
    return IMAGEN_FORMATOS_XML_CORRECTO;
}

void imagen_graba_xml(const Imagen_t *imagen, ubixfxml_t *fichero)
{
    const fichmem_t *fichero_imagen = i_fichero_para_grabar(imagen);
    imagen_formatos_graba_xml(i_tipo(imagen), fichero_imagen, fichero);
}

// Writes the bytes without the stream block or the type, so imagen_lee_xml cannot rebuild an image
// from this output alone; the type has to be known by other means.
void imagen_graba_fichero_memoria_xml(const Imagen_t *imagen, ubixfxml_t *fichero)
{
    const fichmem_t *fichero_imagen = i_fichero_para_grabar(imagen);
    vst_assert_no_null(fichero);
    ubixfxml_graba_fichmem(fichero, fichero_imagen);
}

// NULL means that the node does not exist, so an optional image can be left out of a document. A
// node that exists but is damaged gives the error image.
Imagen_t *imagen_lee_xml(const ubixxml_t *documento, const char *nombre_nodo)
{
    ubulong tipoImagen = 0;
    fichmem_t *bytes = NULL;
    switch (imagen_formatos_lee_xml(documento, nombre_nodo, &tipoImagen, &bytes)) {
    case IMAGEN_FORMATOS_XML_SIN_NODO:
        return NULL;
    case IMAGEN_FORMATOS_XML_CORRECTO:
        return i_construye_o_erronea(&bytes, tipoImagen);
    case IMAGEN_FORMATOS_XML_DANYADO:
        return imagen_dame_imagen_erronea();
    }
    // Reached only if the reader returns a value outside the three cases, since each of them
    // returns.
    vst_default_error();
}

#endif
