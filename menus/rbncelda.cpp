// Ribbon list cells.
//
// A cell owns everything it points at: the expansion icon, the multi-icon
// record with its images, and every text (main, right, tooltip, below). Each
// setter that puts a new icon or text in place releases the one it replaces,
// so a cell can be filled again without leaking or sharing. The content kind
// decides which of icons and main text the cell carries; a kind setter
// clears what the new kind does not carry, so the native functions and the
// comparison never see a stale text or icon of an earlier fill.
//
// Measuring, drawing and hit-testing belong to the native layer: it registers
// four process-wide functions, and each operation here asserts that its
// function is there before handing over the cell's fields.
#define VST_LUGAR "rbncelda (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/imagen.h>
#include <vestrol/rbncelda.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdint>

// Holds the content and style of one list cell and passes them to the registered native functions.
// The kind setters all go through i_pon_contenido, which swaps kind, icons, main text and text
// style in one step, while the expansion icon, right-hand text, tooltip, texts below and measures
// are set on their own and survive a change of kind. rbncelda_registra_funciones must run before
// any measuring, drawing or hit test, since those calls read the shared function pointers.
// rbncelda_reset_datos prepares a cell for another position, and rbncelda_destruye releases it
// with all it holds.
struct datos_celda {
    ubulong ind_fila;
    ubulong ind_columna;
    ubulong indentacion;
    // The expansion hit test decides on this flag, not on the icon pointer.
    UBBOOL con_expansion;
    Imagen_t *icono_expansion;
    // One of the CELDA_RIBBON_ kinds. Cells with several icons have no kind of their own: they use
    // the icon kinds, and iconos->num tells how many there are.
    ubulong tipo;
    rbncelda_multicono_t *iconos;
    wchar_t *texto;
    ubulong formato_texto;
    ubulong color_texto;
    ubulong extra_texto;
    UBBOOL con_texto_derecha;
    wchar_t *texto_derecha;
    ubulong formato_texto_derecha;
    ubulong color_texto_derecha;
    // Only the first num_textos_abajo entries of textos_abajo hold a text; the count stays within
    // RBNCELDA_MAX_TEXTOS_ABAJO.
    ubulong num_textos_abajo;
    rbncelda_texto_abajo_t textos_abajo[RBNCELDA_MAX_TEXTOS_ABAJO];
    // RBNCELDA_SIN_COLOR means the cell has no background of its own.
    ubulong color_fondo;
    // Lower limit for the width that rbncelda_get_ancho_maximo_celda returns; 0 sets no limit.
    ubulong ancho_minimo;
    wchar_t *tooltip;
};

namespace {

// These four pointers are shared by all cells and stay null until rbncelda_registra_funciones sets
// them together.
rbncelda_func_get_dimensiones_t g_func_wnbotonribbon_lista_get_dimensiones_celda = nullptr;
rbncelda_func_dibuja_t g_func_wnbotonribbon_lista_dibuja_celda = nullptr;
rbncelda_func_sobre_expansion_t g_func_wnbotonribbon_lista_raton_esta_sobre_icono_expansion = nullptr;
rbncelda_func_sobre_icono_texto_t g_func_wnbotonribbon_lista_raton_esta_sobre_icono_texto = nullptr;

// Copies the array of pointers but not the images: the record takes over the images themselves and
// destroys them later. The caller's array may be a local one.
rbncelda_multicono_t *i_crea_multicono(ubulong num, Imagen_t *const *imagenes)
{
    rbncelda_multicono_t *m = UBIXSPY_MALLOC(rbncelda_multicono_t);
    m->num = num;
    m->imagenes = UBIXSPY_CALLOC(num, Imagen_t *);
    for (ubulong i = 0; i < num; i++)
        m->imagenes[i] = imagenes[i];
    return m;
}

void i_libera_textos_abajo(struct datos_celda *celda)
{
    for (ubulong i = 0; i < celda->num_textos_abajo; i++)
        widestr_destruye(&celda->textos_abajo[i].texto);
    // With the count at zero, the next append starts at the first entry and a second call frees
    // nothing.
    celda->num_textos_abajo = 0;
}

void i_quita_expansion(struct datos_celda *celda)
{
    imagen_destruye_opcional(&celda->icono_expansion);
    celda->con_expansion = FALSO;
}

// Puts the content of a kind in place of the old one (both icons and text);
// kinds without a text pass the style values the cell already has.
void i_pon_contenido(struct datos_celda *celda, ubulong tipo, rbncelda_multicono_t *iconos, const wchar_t *texto,
                     ubulong formato_texto, ubulong color_texto, ubulong extra_texto)
{
    // The old content goes before the new is stored or copied, so iconos must not be the record
    // this cell already holds, nor texto the pointer rbncelda_get_texto gave for it.
    rbncelda_destruye_multicono_opcional(&celda->iconos);
    widestr_destruye(&celda->texto);
    celda->tipo = tipo;
    // Taken over without a copy, unlike the text on the next line; the caller must not destroy the
    // record afterwards.
    celda->iconos = iconos;
    celda->texto = widestr_copia(texto);
    celda->formato_texto = formato_texto;
    celda->color_texto = color_texto;
    celda->extra_texto = extra_texto;
}

// The next character of a wide text as a code point: a UTF-16 surrogate pair
// counts as one character, so both wide-character widths order alike.
uint32_t i_siguiente(const wchar_t *&p)
{
    uint32_t c = static_cast<uint32_t>(*p++);
    // Pairs exist only where wchar_t is 16 bits wide; with a wider type each unit is already a
    // whole code point.
    if (sizeof(wchar_t) == 2 && c >= 0xD800u && c <= 0xDBFFu) {
        // Reading one unit ahead stays inside the text, because c was not the terminator. If the
        // terminator or another ordinary unit follows, p does not move past it and the lone
        // surrogate counts as a character by its own value.
        uint32_t d = static_cast<uint32_t>(*p);
        if (d >= 0xDC00u && d <= 0xDFFFu) {
            p++;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000u + ((c - 0xD800u) << 10) + (d - 0xDC00u);
        }
    }
    return c;
}

// Orders by code point value, with no regard to case or language, and takes NULL as an empty text.
int i_compara_textos(const wchar_t *texto1, const wchar_t *texto2)
{
    const wchar_t *a = texto1 != nullptr ? texto1 : L"";
    const wchar_t *b = texto2 != nullptr ? texto2 : L"";
    while (*a != L'\0' && *b != L'\0') {
        // Comparing whole characters matters for pairs: U+1F600 sorts after U+FF5E, although its
        // first 16-bit unit, D83D, is the smaller number.
        uint32_t ca = i_siguiente(a);
        uint32_t cb = i_siguiente(b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // At least one text has ended with no difference found, so the one that is a prefix of the
    // other goes first: "ab" before "abc" gives -1.
    if (*a == L'\0' && *b == L'\0')
        return 0;
    return *a == L'\0' ? -1 : 1;
}

} // namespace

extern "C" {

// Replaces all four at once. A null argument makes the operations that need that function fail
// their assertion.
void rbncelda_registra_funciones(rbncelda_func_get_dimensiones_t get_dimensiones_celda,
                                 rbncelda_func_dibuja_t dibuja_celda,
                                 rbncelda_func_sobre_expansion_t raton_esta_sobre_icono_expansion,
                                 rbncelda_func_sobre_icono_texto_t raton_esta_sobre_icono_texto)
{
    g_func_wnbotonribbon_lista_get_dimensiones_celda = get_dimensiones_celda;
    g_func_wnbotonribbon_lista_dibuja_celda = dibuja_celda;
    g_func_wnbotonribbon_lista_raton_esta_sobre_icono_expansion = raton_esta_sobre_icono_expansion;
    g_func_wnbotonribbon_lista_raton_esta_sobre_icono_texto = raton_esta_sobre_icono_texto;
}

/* ---- Records ---- */

datos_celda *rbncelda_crea_vacio(ubulong ind_fila, ubulong ind_columna)
{
    // The zeroed record starts with null pointers and zero counts, so the setters can run their
    // release step on a new cell just as on a used one. The colours have their own mark for "none"
    // and are set by hand.
    struct datos_celda *celda = UBIXSPY_CALLOC(1, struct datos_celda);
    celda->ind_fila = ind_fila;
    celda->ind_columna = ind_columna;
    celda->tipo = CELDA_RIBBON_VACIA;
    celda->color_texto = RBNCELDA_SIN_COLOR;
    celda->color_texto_derecha = RBNCELDA_SIN_COLOR;
    celda->color_fondo = RBNCELDA_SIN_COLOR;
    return celda;
}

void rbncelda_destruye(datos_celda **datos_celda)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(*datos_celda);
    // The parameter has the same name as the type and hides it, so the type must be written with
    // the struct keyword in these functions.
    struct datos_celda *celda = *datos_celda;
    i_quita_expansion(celda);
    rbncelda_destruye_multicono_opcional(&celda->iconos);
    widestr_destruye(&celda->texto);
    widestr_destruye(&celda->texto_derecha);
    widestr_destruye(&celda->tooltip);
    // Must run before the record is freed, as the texts below are reached through the array inside
    // it.
    i_libera_textos_abajo(celda);
    UBIXSPY_FREE(datos_celda, struct datos_celda);
}

// Empties the cell for reuse without a new allocation. The right-hand text, the minimum width, the
// background colour and the text style are kept, so a caller that wants other values must set them
// again.
void rbncelda_reset_datos(datos_celda *datos_celda, ubulong ind_fila, ubulong ind_columna)
{
    vst_assert_no_null(datos_celda);
    datos_celda->ind_fila = ind_fila;
    datos_celda->ind_columna = ind_columna;
    datos_celda->indentacion = 0;
    i_quita_expansion(datos_celda);
    i_pon_contenido(datos_celda, CELDA_RIBBON_VACIA, nullptr, nullptr, datos_celda->formato_texto,
                    datos_celda->color_texto, datos_celda->extra_texto);
    widestr_destruye(&datos_celda->tooltip);
    i_libera_textos_abajo(datos_celda);
}

/* ---- Multi-icon records ---- */

rbncelda_multicono_t *rbncelda_crea_multicono_opcional(Imagen_t *imagen)
{
    // No image gives no record at all, whereas rbncelda_set_celda_tipo_ICONO makes a one-entry
    // record whatever the pointer is.
    if (imagen == nullptr)
        return nullptr;
    return i_crea_multicono(1, &imagen);
}

// The record keeps the images in argument order and becomes their owner; the same holds for the
// variants with three and five.
rbncelda_multicono_t *rbncelda_crea_multicono_2(Imagen_t *imagen1, Imagen_t *imagen2)
{
    Imagen_t *imagenes[] = {imagen1, imagen2};
    return i_crea_multicono(2, imagenes);
}

rbncelda_multicono_t *rbncelda_crea_multicono_3(Imagen_t *imagen1, Imagen_t *imagen2, Imagen_t *imagen3)
{
    Imagen_t *imagenes[] = {imagen1, imagen2, imagen3};
    return i_crea_multicono(3, imagenes);
}

rbncelda_multicono_t *rbncelda_crea_multicono_5(Imagen_t *imagen1, Imagen_t *imagen2, Imagen_t *imagen3,
                                                Imagen_t *imagen4, Imagen_t *imagen5)
{
    Imagen_t *imagenes[] = {imagen1, imagen2, imagen3, imagen4, imagen5};
    return i_crea_multicono(5, imagenes);
}

// Duplicates the images too, so the copy and the source can be destroyed independently. Use it to
// show the same icons in two cells, since each cell takes over the record it is given.
rbncelda_multicono_t *rbncelda_copia_multicono_opcional(const rbncelda_multicono_t *multicono)
{
    if (multicono == nullptr)
        return nullptr;
    rbncelda_multicono_t *copia = UBIXSPY_MALLOC(rbncelda_multicono_t);
    copia->num = multicono->num;
    copia->imagenes = UBIXSPY_CALLOC(multicono->num, Imagen_t *);
    for (ubulong i = 0; i < multicono->num; i++)
        copia->imagenes[i] = imagen_copia_opcional(multicono->imagenes[i]);
    return copia;
}

void rbncelda_destruye_multicono_opcional(rbncelda_multicono_t **multicono)
{
    // The address must be valid, but the record it leads to may be NULL, as in a cell without
    // icons.
    vst_assert_no_null(multicono);
    if (*multicono == nullptr)
        return;
    rbncelda_multicono_t *m = *multicono;
    // Images first, then the array that holds their pointers, then the record: each step needs
    // what the next one frees.
    for (ubulong i = 0; i < m->num; i++)
        imagen_destruye_opcional(&m->imagenes[i]);
    spy_free(m->imagenes);
    UBIXSPY_FREE(multicono, rbncelda_multicono_t);
}

/* ---- Content ---- */

void rbncelda_set_celda_tipo_VACIA(datos_celda *datos_celda)
{
    // Clears icons and main text only. The expansion icon, tooltip and other extras stay, which is
    // the difference from rbncelda_reset_datos.
    vst_assert_no_null(datos_celda);
    i_pon_contenido(datos_celda, CELDA_RIBBON_VACIA, nullptr, nullptr, datos_celda->formato_texto,
                    datos_celda->color_texto, datos_celda->extra_texto);
}

void rbncelda_set_celda_tipo_ICONO(datos_celda *datos_celda, Imagen_t *imagen)
{
    // The cell becomes the owner of imagen through the one-entry record made here.
    vst_assert_no_null(datos_celda);
    i_pon_contenido(datos_celda, CELDA_RIBBON_ICONO, i_crea_multicono(1, &imagen), nullptr,
                    datos_celda->formato_texto, datos_celda->color_texto, datos_celda->extra_texto);
}

void rbncelda_set_celda_tipo_MULTICONO(datos_celda *datos_celda, rbncelda_multicono_t *multicono)
{
    vst_assert_no_null(datos_celda);
    // Stored under the same kind as a single icon. The cell takes over multicono itself, without a
    // copy.
    i_pon_contenido(datos_celda, CELDA_RIBBON_ICONO, multicono, nullptr, datos_celda->formato_texto,
                    datos_celda->color_texto, datos_celda->extra_texto);
}

// The only kind setter that takes extra_texto; the setters for icon with text store 0 there, and
// those without text leave it as it was.
void rbncelda_set_celda_tipo_TEXTO(datos_celda *datos_celda, const wchar_t *texto, ubulong formato_texto,
                                   ubulong color_texto, ubulong extra_texto)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(texto);
    i_pon_contenido(datos_celda, CELDA_RIBBON_TEXTO, nullptr, texto, formato_texto, color_texto, extra_texto);
}

void rbncelda_set_celda_tipo_ICONO_TEXTO(datos_celda *datos_celda, Imagen_t *imagen, const wchar_t *texto,
                                         ubulong formato_texto, ubulong color_texto)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(texto);
    i_pon_contenido(datos_celda, CELDA_RIBBON_ICONO_TEXTO, i_crea_multicono(1, &imagen), texto, formato_texto,
                    color_texto, 0);
}

void rbncelda_set_celda_tipo_MULTICONO_TEXTO(datos_celda *datos_celda, rbncelda_multicono_t *multicono,
                                             const wchar_t *texto, ubulong formato_texto, ubulong color_texto)
{
    // These checks come before any change, so a failed assertion finds the cell's earlier content
    // still in place.
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(texto);
    i_pon_contenido(datos_celda, CELDA_RIBBON_ICONO_TEXTO, multicono, texto, formato_texto, color_texto, 0);
}

void rbncelda_set_texto_derecha(datos_celda *datos_celda, const wchar_t *texto, ubulong formato_texto_derecha,
                                ubulong color_texto_derecha)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(texto);
    widestr_destruye(&datos_celda->texto_derecha);
    // The flag goes to the native functions next to the text. It does not depend on the kind, so a
    // cell of any kind can have a right-hand text.
    datos_celda->con_texto_derecha = CIERTO;
    datos_celda->texto_derecha = widestr_copia(texto);
    datos_celda->formato_texto_derecha = formato_texto_derecha;
    datos_celda->color_texto_derecha = color_texto_derecha;
}

void rbncelda_append_texto_abajo(datos_celda *datos_celda, const wchar_t *texto, ubulong formato, ubulong color,
                                 ubulong extra)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(texto);
    // Once the array is full, further texts are dropped without an assertion or a result that
    // tells the caller.
    if (datos_celda->num_textos_abajo >= RBNCELDA_MAX_TEXTOS_ABAJO)
        return;
    rbncelda_texto_abajo_t *t = &datos_celda->textos_abajo[datos_celda->num_textos_abajo++];
    t->texto = widestr_copia(texto);
    t->formato = formato;
    t->color = color;
    t->extra = extra;
}

void rbncelda_set_con_expansion(datos_celda *datos_celda, Imagen_t *icono_expansion)
{
    vst_assert_no_null(datos_celda);
    // The previous icon is released first, so the new one must be a different image; the cell then
    // owns it.
    imagen_destruye_opcional(&datos_celda->icono_expansion);
    datos_celda->con_expansion = CIERTO;
    datos_celda->icono_expansion = icono_expansion;
}

void rbncelda_set_indentacion(datos_celda *datos_celda, ubulong pixels)
{
    vst_assert_no_null(datos_celda);
    datos_celda->indentacion = pixels;
}

void rbncelda_set_ancho_minimo(datos_celda *datos_celda, ubulong pixels)
{
    vst_assert_no_null(datos_celda);
    datos_celda->ancho_minimo = pixels;
}

// Passing RBNCELDA_SIN_COLOR takes the background away again.
void rbncelda_set_color_fondo(datos_celda *datos_celda, ubulong rgb)
{
    vst_assert_no_null(datos_celda);
    datos_celda->color_fondo = rgb;
}

// Unlike the main and right-hand texts, tooltip is not asserted here; the cell keeps its own copy.
void rbncelda_set_tooltip(datos_celda *datos_celda, const wchar_t *tooltip)
{
    vst_assert_no_null(datos_celda);
    widestr_destruye(&datos_celda->tooltip);
    datos_celda->tooltip = widestr_copia(tooltip);
}

/* ---- Queries ---- */

ubulong rbncelda_get_ind_fila_celda(const datos_celda *datos_celda)
{
    vst_assert_no_null(datos_celda);
    return datos_celda->ind_fila;
}

UBBOOL rbncelda_es_celda_con_icono_expansion(const datos_celda *datos_celda)
{
    vst_assert_no_null(datos_celda);
    return datos_celda->con_expansion;
}

// The text still belongs to the cell: the pointer is good until the next kind setter, reset or
// destruction, and the caller must not free it.
const wchar_t *rbncelda_get_texto(const datos_celda *datos_celda)
{
    vst_assert_no_null(datos_celda);
    return datos_celda->texto;
}

const wchar_t *rbncelda_get_tooltip(const datos_celda *datos_celda)
{
    vst_assert_no_null(datos_celda);
    return datos_celda->tooltip;
}

// rgb may be NULL when the caller only asks whether there is a colour; on FALSO it is left
// untouched.
UBBOOL rbncelda_get_color_fondo(const datos_celda *datos_celda, ubulong *rgb)
{
    vst_assert_no_null(datos_celda);
    if (datos_celda->color_fondo == RBNCELDA_SIN_COLOR)
        return FALSO;
    if (rgb != nullptr)
        *rgb = datos_celda->color_fondo;
    return CIERTO;
}

// Only the main texts count, not icons, right-hand text or position. A newly made cell has no text
// and sorts before any cell whose text is not empty.
int rbncelda_compara(const datos_celda *datos_celda1, const datos_celda *datos_celda2)
{
    vst_assert_no_null(datos_celda1);
    vst_assert_no_null(datos_celda2);
    return i_compara_textos(datos_celda1->texto, datos_celda2->texto);
}

/* ---- Native work ---- */

ubulong rbncelda_get_ancho_maximo_celda(const datos_celda *datos_celda, void *valor1, void *valor2)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(g_func_wnbotonribbon_lista_get_dimensiones_celda);
    // The native function writes the measured width here; valor1 and valor2 are handed on to it as
    // they came.
    ubulong ancho = 0;
    g_func_wnbotonribbon_lista_get_dimensiones_celda(
        datos_celda->indentacion, datos_celda->con_expansion, datos_celda->icono_expansion, datos_celda->tipo,
        datos_celda->iconos, datos_celda->texto, datos_celda->formato_texto, datos_celda->con_texto_derecha,
        datos_celda->texto_derecha, &ancho, valor1, valor2);
    // The larger of the two: a measured 80 with a minimum of 120 gives 120, and with a minimum of
    // 0 gives 80.
    return ancho > datos_celda->ancho_minimo ? ancho : datos_celda->ancho_minimo;
}

// The background colour, the tooltip and the minimum width are not among the values passed on; a
// caller that needs the colour can get it from rbncelda_get_color_fondo.
ubulong rbncelda_dibuja_celda(const datos_celda *datos_celda, void *dispositivo, ublong x, ublong y, ubulong ancho,
                              ubulong alto, UBBOOL flag1, UBBOOL flag2)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(g_func_wnbotonribbon_lista_dibuja_celda);
    return g_func_wnbotonribbon_lista_dibuja_celda(
        dispositivo, x, y, ancho, alto, flag1, flag2, datos_celda->indentacion, datos_celda->con_expansion,
        datos_celda->icono_expansion, datos_celda->tipo, datos_celda->iconos, datos_celda->texto,
        datos_celda->formato_texto, datos_celda->color_texto, datos_celda->extra_texto,
        datos_celda->con_texto_derecha, datos_celda->texto_derecha, datos_celda->formato_texto_derecha,
        datos_celda->color_texto_derecha, datos_celda->num_textos_abajo, datos_celda->textos_abajo);
}

UBBOOL rbncelda_raton_esta_sobre_icono_expansion(const datos_celda *datos_celda, ublong x, ublong y, UBBOOL flag)
{
    vst_assert_no_null(datos_celda);
    // Checked before the flag, so the function must be registered even when the cell has no
    // expansion icon.
    vst_assert_no_null(g_func_wnbotonribbon_lista_raton_esta_sobre_icono_expansion);
    // Without an expansion icon the answer is known, and the native function, which is not given
    // the flag, is not asked.
    if (datos_celda->con_expansion == FALSO)
        return FALSO;
    return g_func_wnbotonribbon_lista_raton_esta_sobre_icono_expansion(x, y, flag, datos_celda->indentacion);
}

UBBOOL rbncelda_raton_esta_sobre_icono_texto(const datos_celda *datos_celda, ublong x, ublong y, UBBOOL flag)
{
    vst_assert_no_null(datos_celda);
    vst_assert_no_null(g_func_wnbotonribbon_lista_raton_esta_sobre_icono_texto);
    // Only a cell with both icon and text is put to the native function; the other kinds answer
    // FALSO at once. A new kind needs its own case here, or it ends in vst_default_error.
    switch (datos_celda->tipo) {
    case CELDA_RIBBON_VACIA:
    case CELDA_RIBBON_ICONO:
    case CELDA_RIBBON_TEXTO:
        return FALSO;
    case CELDA_RIBBON_ICONO_TEXTO:
        return g_func_wnbotonribbon_lista_raton_esta_sobre_icono_texto(x, y, flag, datos_celda->indentacion,
                                                                      datos_celda->con_expansion);
    default:
        vst_default_error();
    }
}

} // extern "C"
