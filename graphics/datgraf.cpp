/* Graphics device record and its forwarders.
 *
 * Invariants:
 * - A device record never moves: datgraf_abre and datgraf_cierra overwrite the
 *   ninety operations and the datum inside the same record, so a pointer kept
 *   by a component stays valid while its window comes and goes. The new
 *   implementation is made before the old one is destroyed, so the record never
 *   holds operations over a released datum.
 * - Every forwarder checks the device and the very operation it calls before
 *   the call. A missing one is an internal error; should the assertion library
 *   return, the forwarder calls nothing and answers a neutral value (FALSO, 0,
 *   NULL). No forwarder calls through an empty pointer.
 * - Only the 8-bit text forwarders allocate (one wide copy per call). */
#define VST_LUGAR "datgraf (VESTROL.DLL)"
#include "graphics/datgraf_int.h"
#include "core/vstassert.h"

#include <vestrol/dgrafnul.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/idcolor.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* CIERTO when the call must not go on: no device, or the device lacks the
 * operation (the expression names the field). */
static UBBOOL i_falta_operacion(const DatosGraficos_t *graf, bool presente, const char *expresion, int linea)
{
    // Tested before presente, which is also false for a null device: the other order would blame a
    // missing operation.
    if (graf == NULL) {
        error_interno("(graf) != NULL", VST_LUGAR, linea, 0);
        return CIERTO;
    }
    if (presente == false) {
        error_interno(expresion, VST_LUGAR, linea, 0);
        return CIERTO;
    }
    return FALSO;
}

// A macro because it must return from the forwarder itself. The extra argument is the neutral
// answer and stays empty in void functions. The && keeps the field from being read through a null
// device, and __LINE__ gives the forwarder's own line. For example, i_COMPRUEBA(graf, getPixel, 0)
// reports "(graf->getPixel) != NULL" and returns 0.
#define i_COMPRUEBA(graf, campo, ...) \
    do { \
        if (i_falta_operacion((graf), (graf) != NULL && (graf)->campo != NULL, \
                              "(graf->" #campo ") != NULL", __LINE__) == CIERTO) \
            return __VA_ARGS__; \
    } while (0)

/* ---- Building and life cycle ---- */

#define i_PARAMETRO(campo) datgraf_##campo##_t campo,
// Parameters and assignments expand from the same list, so they cannot fall out of step. An
// operation added to the list needs a function type and a record field that follow its name.
#define i_ASIGNA(campo) graf->campo = campo;

// The operations are matched by position, in list order, with the datum last. Two operations of
// the same type passed in the wrong order would compile and be swapped. Null pointers are accepted
// here and reported only when a forwarder needs them.
DatosGraficos_t *datgraf_crea_con_funciones(DATGRAF_OPERACIONES(i_PARAMETRO) void *datos)
{
    DatosGraficos_t *graf = UBIXSPY_MALLOC(DatosGraficos_t);
    DATGRAF_OPERACIONES(i_ASIGNA)
    graf->datos = datos;
    // The caller owns the record and gives it back through datgraf_destruye, which also releases
    // datos with the destruye operation stored here.
    return graf;
}

#undef i_PARAMETRO
#undef i_ASIGNA

// A component without a window gets the null device, so its owner holds a record with an
// implementation from the start and need not test for a missing one.
static DatosGraficos_t *i_crea_para_componente(Componente_t *comp)
{
    if (comp->creado == CIERTO)
        return tk_creaDatosGraficos(comp);
    return dgrafnul_crea();
}

// The choice is made once, by the state of the component at this moment. When its window is made
// later, datgraf_abre has to be called to change the implementation.
DatosGraficos_t *datgraf_crea(Componente_t *comp)
{
    vst_assert_no_null(comp);
    return i_crea_para_componente(comp);
}

// For an owner that has no component at hand yet; datgraf_abre can later put a real implementation
// into this same record.
DatosGraficos_t *datgraf_crea_cerrada(void)
{
    return dgrafnul_crea();
}

// Not tied to a component: the toolkit gets just the size. What it answers is returned as it
// comes, without the fallback to the null device that datgraf_abre has.
DatosGraficos_t *datgraf_crea_temporal(ubulong ancho, ubulong alto)
{
    return tk_creaDatosGraficosTemporal(ancho, alto);
}

DatosGraficos_t *datgraf_crea_temporal_canal_alfa(ubulong ancho, ubulong alto)
{
    return tk_creaDatosGraficosTemporalCanalAlfa(ancho, alto);
}

DatosGraficos_t *datgraf_crea_overlay_gdi(void *ventana)
{
    return tk_creaDatosGraficosOverlayGDI(ventana);
}

/* Releases an implementation taken out of its record. */
static void i_destruye_implementacion(datgraf_destruye_t destruye, void *datos)
{
    // i_COMPRUEBA cannot serve here: the record has already been freed or overwritten, and only
    // the two words taken from it remain.
    if (destruye == NULL) {
        error_interno("(graf->destruye) != NULL", VST_LUGAR, __LINE__, 0);
        return;
    }
    // The operation gets the address of this function's own parameter. If it clears the pointer,
    // only that copy changes, so callers must not use their datos afterwards.
    destruye(&datos);
}

void datgraf_destruye(DatosGraficos_t **graf)
{
    vst_assert_no_null(graf);
    vst_assert_no_null(*graf);
    // Repeats the assertions as plain tests because the assertion library may return; in that case
    // nothing is freed.
    if (graf == NULL || *graf == NULL)
        return;
    /* The record goes first, so a device without a destroy operation
     * leaves nothing behind when the assertion passes through. */
    datgraf_destruye_t destruye = (*graf)->destruye;
    // Both words are copied out before the next line frees the record that holds them.
    void *datos = (*graf)->datos;
    UBIXSPY_FREE(graf, DatosGraficos_t);
    i_destruye_implementacion(destruye, datos);
}

/* The words of nuevo go into graf and nuevo's record is freed: its
 * implementation now belongs to graf. The implementation graf held is
 * released last, once nothing refers to it. */
static void i_sustituye(DatosGraficos_t *graf, DatosGraficos_t **nuevo)
{
    // Saved before the assignment below overwrites them; otherwise the old datum could no longer
    // be reached to release it.
    datgraf_destruye_t destruye = graf->destruye;
    void *datos = graf->datos;
    *graf = **nuevo;
    // Frees only the record. datgraf_destruye would be wrong here, since it would also release the
    // datum graf has just taken over.
    UBIXSPY_FREE(nuevo, DatosGraficos_t);
    i_destruye_implementacion(destruye, datos);
}

// Despite the name the result can be a closed device: a component whose creado is FALSO gets the
// null implementation. The datum is replaced too, so settings kept in the old one, such as ink or
// pen width, do not carry over.
void datgraf_abre(DatosGraficos_t *graf, Componente_t *comp)
{
    vst_assert_no_null(graf);
    vst_assert_no_null(comp);
    if (graf == NULL || comp == NULL)
        return;
    DatosGraficos_t *nuevo = i_crea_para_componente(comp);
    vst_assert_no_null(nuevo);
    // If the assertion returns, the null device stands in, so that i_sustituye has a record to
    // copy from.
    if (nuevo == NULL)
        nuevo = dgrafnul_crea();
    // Passed by address because the record of nuevo is freed inside; only graf may be used from
    // here on.
    i_sustituye(graf, &nuevo);
}

// Can be called on a device that is already closed: one null implementation then replaces another.
// graf itself is not freed and can be opened again.
void datgraf_cierra(DatosGraficos_t *graf)
{
    vst_assert_no_null(graf);
    if (graf == NULL)
        return;
    DatosGraficos_t *nulo = dgrafnul_crea();
    i_sustituye(graf, &nulo);
}

// The datum still belongs to the device. datgraf_abre and datgraf_cierra release it, so a pointer
// obtained here must not be kept across them.
void *datgraf_getDatos(const DatosGraficos_t *graf)
{
    vst_assert_no_null(graf);
    if (graf == NULL)
        return NULL;
    return graf->datos;
}

/* ---- Forwarders with a translation ---- */

void datgraf_setAnchoPlumaPixels(DatosGraficos_t *graf, unsigned short ancho_pixels)
{
    // The width goes through as a number, not as a code: 7 asks for 7 here, while
    // datgraf_setAnchoPluma turns code 7 into 6.
    i_COMPRUEBA(graf, setAnchoPluma);
    graf->setAnchoPluma(graf->datos, (ublong)ancho_pixels);
}

static void i_ancho_pixels(DatosGraficos_t *graf, ublong ancho_pixels)
{
    i_COMPRUEBA(graf, setAnchoPluma);
    graf->setAnchoPluma(graf->datos, ancho_pixels);
}

// tipo is a code, and ancho_mm counts only for code 6. Code 3 sends a width of 3 to setAnchoPluma;
// code 6 with 0.5 sends 0.5 to setAnchoPluma_Mm.
void datgraf_setAnchoPluma(DatosGraficos_t *graf, ublong tipo, double ancho_mm)
{
    switch (tipo) {
    case 1:
    case 2:
    case 3:
    case 4:
        i_ancho_pixels(graf, tipo);
        break;
    // Code 6 is taken by the width in millimetres, so a width of 6 pixels has to come under code
    // 7.
    case 7:
        i_ancho_pixels(graf, 6);
        break;
    case 6:
        // Checked inside its own case, so a device without this operation still serves the pixel
        // widths.
        i_COMPRUEBA(graf, setAnchoPluma_Mm);
        graf->setAnchoPluma_Mm(graf->datos, ancho_mm);
        break;
    // Reported apart from unknown codes, but with the same result: nothing reaches the device and
    // the pen keeps its width.
    case 0:
    case 5:
        vst_error();
        break;
    default:
        vst_default_error();
    }
}

/* Style code to device line kind. */
static UBBOOL i_tipo_linea(unsigned char codigo, ubulong *tipo)
{
    // Not one to one: 3 and 7 share kind 2, and 1 and 6 share kind 3, so the style code cannot be
    // recovered from the kind. An unknown code leaves tipo unwritten, which is why the caller must
    // look at the answer first.
    switch (codigo) {
    case 0: *tipo = 0; return CIERTO;
    case 2: *tipo = 1; return CIERTO;
    case 3:
    case 7: *tipo = 2; return CIERTO;
    case 1:
    case 6: *tipo = 3; return CIERTO;
    case 5: *tipo = 4; return CIERTO;
    case 4: *tipo = 5; return CIERTO;
    case 8: *tipo = 6; return CIERTO;
    case 9: *tipo = 7; return CIERTO;
    case 10: *tipo = 8; return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

void datgraf_setEstiloLinea(DatosGraficos_t *graf, unsigned char codigo, const ArrULong *guiones)
{
    // Checked before the code is translated, so with no device the report is about the device even
    // if the code is wrong as well.
    i_COMPRUEBA(graf, setEstiloLinea);
    ubulong tipo;
    // Unknown codes were already reported by i_tipo_linea; the device keeps the style it had.
    if (i_tipo_linea(codigo, &tipo) == FALSO)
        return;
    graf->setEstiloLinea(graf->datos, tipo, guiones);
}

// Gives ink and background the same colour. Values below 16 go to the device as they are, and
// those from 16 to 255 are first turned into RGB: 5 calls setTinta and setFondo, 20 calls
// setTintaRGB and setFondoRGB.
void datgraf_setTintaYFondo(DatosGraficos_t *graf, ubulong color)
{
    // Four checks although each branch uses two operations. They come before the first call, so a
    // device lacking one of them is never left with a new ink and an old background.
    i_COMPRUEBA(graf, setTinta);
    i_COMPRUEBA(graf, setTintaRGB);
    i_COMPRUEBA(graf, setFondo);
    i_COMPRUEBA(graf, setFondoRGB);
    if (color < 16) {
        graf->setTinta(graf->datos, color);
        graf->setFondo(graf->datos, color);
    } else {
        /* Colour ids end at 255: a larger value is no id and would be cut. */
        vst_assert(color < 256);
        // Stops the call if the assertion returns: the cast below would turn 300 into 44 and draw
        // in an unrelated colour.
        if (color >= 256)
            return;
        ubulong rgb = idcolor_colorRGB((unsigned char)color);
        graf->setTintaRGB(graf->datos, rgb);
        graf->setFondoRGB(graf->datos, rgb);
    }
}

// A line from a point to itself is sent as a point, because a device may draw nothing for a line
// of no length; GDI, for one, leaves out a line's last pixel.
void datgraf_dibujaLinea(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2)
{
    if (x1 == x2 && y1 == y2) {
        // Each branch checks only the operation it calls, so a device without points can still
        // draw ordinary lines.
        i_COMPRUEBA(graf, dibujaPunto);
        graf->dibujaPunto(graf->datos, x1, y1);
    } else {
        i_COMPRUEBA(graf, dibujaLinea);
        graf->dibujaLinea(graf->datos, x1, y1, x2, y2);
    }
}

void datgraf_dibujaLineaConGradiente(
        DatosGraficos_t *graf, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2)
{
    // With both ends equal there is no gradient to spread: rgb1 and rgb2 are dropped and the point
    // takes whatever colour the device uses for points.
    if (x1 == x2 && y1 == y2) {
        i_COMPRUEBA(graf, dibujaPunto);
        graf->dibujaPunto(graf->datos, x1, y1);
    } else {
        i_COMPRUEBA(graf, dibujaLineaConGradiente);
        graf->dibujaLineaConGradiente(graf->datos, x1, y1, rgb1, x2, y2, rgb2);
    }
}

void datgraf_dibujaElipse(
        DatosGraficos_t *graf, ublong xc, ublong yc, ublong a, ublong b,
        double rotacion, double escala_a, double escala_b, UBBOOL relleno)
{
    i_COMPRUEBA(graf, dibujaElipse);
    // An axis below 1 draws nothing and is no error, for example a 5 and b 0. The test looks at
    // the axes before the scales are applied, and comes after the device check, so a missing
    // operation is reported even then.
    if (a < 1 || b < 1)
        return;
    graf->dibujaElipse(graf->datos, xc, yc, a, b, rotacion, escala_a, escala_b, relleno);
}

// Uses the framed operation with one colour twice, so frame and fill cannot be told apart.
void datgraf_dibujaRectanguloRelleno(DatosGraficos_t *graf, ubulong rgb, ublong x1, ublong y1, ublong x2, ublong y2)
{
    i_COMPRUEBA(graf, dibujaRectanguloRelleno);
    graf->dibujaRectanguloRelleno(graf->datos, rgb, rgb, x1, y1, x2, y2);
}

// The operation takes the frame colour before the fill colour. Both are ubulong, so the compiler
// would not notice a swap.
void datgraf_dibujaRectanguloRellenoConMarco(
        DatosGraficos_t *graf, ubulong rgb_marco, ubulong rgb_relleno, ublong x1, ublong y1, ublong x2, ublong y2)
{
    i_COMPRUEBA(graf, dibujaRectanguloRelleno);
    graf->dibujaRectanguloRelleno(graf->datos, rgb_marco, rgb_relleno, x1, y1, x2, y2);
}

void datgraf_dibujaRegionesConGradiente(
        DatosGraficos_t *graf,
        const ArrPuntero *contornos_x, const ArrPuntero *contornos_y,
        const ArrPuntero *huecos_x, const ArrPuntero *huecos_y,
        ubulong tipo_gradiente, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin,
        const ArrULong *colores, const ArrDouble *posiciones)
{
    i_COMPRUEBA(graf, dibujaRegionesConGradiente);
    // No outlines means nothing to fill. Only contornos_x is examined; the other lists go to the
    // device as they come.
    if (contornos_x == NULL || arr_NumElemsPuntero(contornos_x) == 0)
        return;
    graf->dibujaRegionesConGradiente(
            graf->datos, contornos_x, contornos_y, huecos_x, huecos_y,
            tipo_gradiente, x_ini, y_ini, x_fin, y_fin, colores, posiciones);
}

void datgraf_dibujaTexto(
        DatosGraficos_t *graf, const char *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado)
{
    i_COMPRUEBA(graf, dibujaTexto);
    // The operation takes wide text. The copy is destroyed right after the call, so it is valid
    // only while the operation runs.
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    graf->dibujaTexto(graf->datos, ancho, x, y, alineacion, alto, alto2, rotacion, ancho_justificado, NULL);
    widestr_destruye(&ancho);
}

// Shares its operation with the 8-bit version, without the copy. The closing NULL means that the
// font height is not asked for.
void datgraf_dibujaTexto_u(
        DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado)
{
    i_COMPRUEBA(graf, dibujaTexto);
    graf->dibujaTexto(graf->datos, texto, x, y, alineacion, alto, alto2, rotacion, ancho_justificado, NULL);
}

// The same call again, with alto_font handed to the device instead of NULL.
void datgraf_dibujaTexto_ex_u(
        DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion,
        ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong *alto_font)
{
    i_COMPRUEBA(graf, dibujaTexto);
    graf->dibujaTexto(graf->datos, texto, x, y, alineacion, alto, alto2, rotacion, ancho_justificado, alto_font);
}

// inicio and fin reach the operation together with the wide copy, so they count positions in that
// copy and not bytes of texto. If the device check fails, longitud is not written.
void datgraf_longitudTrozoTexto(
        DatosGraficos_t *graf, const char *texto, unsigned short inicio, unsigned short fin,
        ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud)
{
    i_COMPRUEBA(graf, longitudTrozoTexto);
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    graf->longitudTrozoTexto(graf->datos, ancho, inicio, fin, alto, valor2, estilo_texto, longitud);
    widestr_destruye(&ancho);
}

// One operation serves this function and the next; the flag tells them apart, FALSO here and
// CIERTO for the flattened path.
void *datgraf_getPath(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_getPath, NULL);
    return graf->func_getPath(graf->datos, FALSO);
}

void *datgraf_getFlattenPath(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_getPath, NULL);
    return graf->func_getPath(graf->datos, CIERTO);
}

// The operation gets the block alone, without the datum: the device only supplies the function.
// After datgraf_abre or datgraf_cierra it is the new implementation's function that runs, so
// blocks should be released before the device changes.
void datgraf_destruyeBloque(DatosGraficos_t *graf, void **bloque)
{
    i_COMPRUEBA(graf, func_destruye_bloque);
    graf->func_destruye_bloque(bloque);
}

// Like blocks, fonts are released by the implementation in place at the time of the call. The
// pointer is passed by address.
void datgraf_destruyeFont(DatosGraficos_t *graf, void **font)
{
    i_COMPRUEBA(graf, func_destruyeFont);
    graf->func_destruyeFont(font);
}

/* ---- Forwarders one to one ---- */

void datgraf_set_con_doble_buffer(DatosGraficos_t *graf, UBBOOL con_doble_buffer)
{
    i_COMPRUEBA(graf, func_set_con_doble_buffer);
    graf->func_set_con_doble_buffer(graf->datos, con_doble_buffer);
}

// The forwarders keep no count of begins and ends; pairing this call with datgraf_end_doble_buffer
// is up to the caller.
void datgraf_begin_doble_buffer(DatosGraficos_t *graf, UBBOOL borrar_fondo)
{
    i_COMPRUEBA(graf, func_begin_doble_buffer);
    graf->func_begin_doble_buffer(graf->datos, borrar_fondo);
}

void datgraf_end_doble_buffer(DatosGraficos_t *graf, UBBOOL copiar)
{
    i_COMPRUEBA(graf, func_end_doble_buffer);
    graf->func_end_doble_buffer(graf->datos, copiar);
}

// FALSO has two sources: the device's own answer, or a missing operation that has already been
// reported.
UBBOOL datgraf_hay_doble_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_hay_doble_buffer, FALSO);
    return graf->func_hay_doble_buffer(graf->datos);
}

// No handle comes back, so what is saved stays on the device's side. Save and restore must go to
// the same device with no datgraf_abre or datgraf_cierra in between, as those release its datum.
void datgraf_guarda_doble_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_guarda_doble_buffer);
    graf->func_guarda_doble_buffer(graf->datos);
}

void datgraf_repon_doble_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_repon_doble_buffer);
    graf->func_repon_doble_buffer(graf->datos);
}

UBBOOL datgraf_hay_triple_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_hay_triple_buffer, FALSO);
    return graf->func_hay_triple_buffer(graf->datos);
}

// A separate pair of operations from the double buffer's: what is saved here is put back with
// datgraf_repon_triple_buffer.
void datgraf_guarda_triple_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_guarda_triple_buffer);
    graf->func_guarda_triple_buffer(graf->datos);
}

void datgraf_repon_triple_buffer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_repon_triple_buffer);
    graf->func_repon_triple_buffer(graf->datos);
}

UBBOOL datgraf_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez, FALSO);
    return graf->func_se_ha_movido_el_raton_y_habra_que_dibujar_otra_vez(graf->datos);
}

// Takes an RGB value as it is. Colour ids go through datgraf_setTintaYFondo, which translates
// them.
void datgraf_setTintaRGB(DatosGraficos_t *graf, ubulong rgb)
{
    i_COMPRUEBA(graf, setTintaRGB);
    graf->setTintaRGB(graf->datos, rgb);
}

void datgraf_setFondoRGB(DatosGraficos_t *graf, ubulong rgb)
{
    i_COMPRUEBA(graf, setFondoRGB);
    graf->setFondoRGB(graf->datos, rgb);
}

// alfa is passed on even when activa is FALSO; whether it counts then is left to the device.
void datgraf_setTransparenciaColorRelleno(DatosGraficos_t *graf, UBBOOL activa, ubulong alfa)
{
    i_COMPRUEBA(graf, setTransparenciaColorRelleno);
    graf->setTransparenciaColorRelleno(graf->datos, activa, alfa);
}

void datgraf_setModo(DatosGraficos_t *graf, ubulong modo)
{
    i_COMPRUEBA(graf, setModo);
    graf->setModo(graf->datos, modo);
}

void datgraf_setFondoRGBBorrar(DatosGraficos_t *graf, ubulong rgb)
{
    i_COMPRUEBA(graf, setFondoRGBBorrar);
    graf->setFondoRGBBorrar(graf->datos, rgb);
}

void datgraf_setBorrar(DatosGraficos_t *graf, UBBOOL borrar)
{
    i_COMPRUEBA(graf, setBorrar);
    graf->setBorrar(graf->datos, borrar);
}

void datgraf_setEstiloTexto(DatosGraficos_t *graf, ubulong estilo)
{
    i_COMPRUEBA(graf, setEstiloTexto);
    graf->setEstiloTexto(graf->datos, estilo);
}

// familia_anterior is an output that only the device writes. It stays as the caller left it when
// the device check fails.
void datgraf_setNombreFamiliaFuenteTexto(DatosGraficos_t *graf, const wchar_t *familia, wchar_t **familia_anterior)
{
    i_COMPRUEBA(graf, setNombreFamiliaFuenteTexto);
    graf->setNombreFamiliaFuenteTexto(graf->datos, familia, familia_anterior);
}

// The four outputs are written by the device alone, so a failed check leaves them with the values
// they had before the call.
void datgraf_getLimites(DatosGraficos_t *graf, ublong *x, ublong *y, ublong *ancho, ublong *alto)
{
    i_COMPRUEBA(graf, getLimites);
    graf->getLimites(graf->datos, x, y, ancho, alto);
}

void datgraf_setLimites(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, setLimites);
    graf->setLimites(graf->datos);
}

// 0 is also the answer for a missing operation, so it does not prove that the pixel holds the
// value 0.
ubulong datgraf_getPixel(DatosGraficos_t *graf, ublong x, ublong y)
{
    i_COMPRUEBA(graf, getPixel, 0);
    return graf->getPixel(graf->datos, x, y);
}

void datgraf_dibujaPunto(DatosGraficos_t *graf, ublong x, ublong y)
{
    i_COMPRUEBA(graf, dibujaPunto);
    graf->dibujaPunto(graf->datos, x, y);
}

// xs and ys are parallel lists, one entry of each per point; their lengths are not compared here.
void datgraf_dibujaPolilinea(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys)
{
    i_COMPRUEBA(graf, dibujaPolilinea);
    graf->dibujaPolilinea(graf->datos, xs, ys);
}

// The radius is not filtered here, unlike the axes in datgraf_dibujaElipse: a radius of 0 reaches
// the device.
void datgraf_dibujaCirculo(DatosGraficos_t *graf, ublong xc, ublong yc, ublong radio, UBBOOL relleno)
{
    i_COMPRUEBA(graf, dibujaCirculo);
    graf->dibujaCirculo(graf->datos, xc, yc, radio, relleno);
}

void datgraf_dibujaArco(DatosGraficos_t *graf, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin)
{
    i_COMPRUEBA(graf, dibujaArco);
    graf->dibujaArco(graf->datos, xc, yc, x_ini, y_ini, x_fin, y_fin);
}

void datgraf_dibujaArcoRelleno(DatosGraficos_t *graf, ublong xc, ublong yc, ublong x_ini, ublong y_ini, ublong x_fin, ublong y_fin)
{
    i_COMPRUEBA(graf, dibujaArcoRelleno);
    graf->dibujaArcoRelleno(graf->datos, xc, yc, x_ini, y_ini, x_fin, y_fin);
}

// The two angles come before the rotation and the scales, five doubles in a row that the compiler
// cannot tell apart. Axes below 1 are passed on, which datgraf_dibujaElipse does not do.
void datgraf_dibujaArcoElipse(DatosGraficos_t *graf, ublong xc, ublong yc, ublong a, ublong b, double angulo_ini, double angulo_fin, double rotacion, double escala_a, double escala_b, UBBOOL relleno)
{
    i_COMPRUEBA(graf, dibujaArcoElipse);
    graf->dibujaArcoElipse(graf->datos, xc, yc, a, b, angulo_ini, angulo_fin, rotacion, escala_a, escala_b, relleno);
}

// Takes two corners, not a corner and a size as datgraf_dibujaImagen does.
void datgraf_dibujaMarcoRectangulo(DatosGraficos_t *graf, ublong x1, ublong y1, ublong x2, ublong y2)
{
    i_COMPRUEBA(graf, dibujaMarcoRectangulo);
    graf->dibujaMarcoRectangulo(graf->datos, x1, y1, x2, y2);
}

void datgraf_dibujaPoligono(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, UBBOOL relleno)
{
    i_COMPRUEBA(graf, dibujaPoligono);
    graf->dibujaPoligono(graf->datos, xs, ys, relleno);
}

// The colour comes with the call, four components in one value, so no ink has to be set beforehand
// for it.
void datgraf_dibujaPoligonoRGBA(DatosGraficos_t *graf, ubulong rgba, const ArrLong *xs, const ArrLong *ys)
{
    i_COMPRUEBA(graf, dibujaPoligonoRGBA);
    graf->dibujaPoligonoRGBA(graf->datos, rgba, xs, ys);
}

void datgraf_endClippingPath(DatosGraficos_t *graf, ubulong id_reponer)
{
    i_COMPRUEBA(graf, endClippingPath);
    graf->endClippingPath(graf->datos, id_reponer);
}

void datgraf_rellenaPath(DatosGraficos_t *graf, const ArrPuntero *contornos_x, const ArrPuntero *contornos_y)
{
    i_COMPRUEBA(graf, rellenaPath);
    graf->rellenaPath(graf->datos, contornos_x, contornos_y);
}

// ancho_justificado and ancho_linea are neighbours of the same type; keep their order when adding
// a parameter.
void datgraf_dibuja_texto_multilinea(DatosGraficos_t *graf, const wchar_t *texto, ublong x, ublong y, unsigned char alineacion, ublong alto, ublong alto2, ublong rotacion, ublong ancho_justificado, ublong ancho_linea)
{
    i_COMPRUEBA(graf, dibujaTextoMultilinea);
    graf->dibujaTextoMultilinea(graf->datos, texto, x, y, alineacion, alto, alto2, rotacion, ancho_justificado, ancho_linea);
}

// The operation behind this is dibujaImagenEscalada, so that is the field an error report names
// when it is missing.
void datgraf_dibujaImagen(DatosGraficos_t *graf, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto, ubulong modo_escalado)
{
    i_COMPRUEBA(graf, dibujaImagenEscalada);
    graf->dibujaImagenEscalada(graf->datos, imagen, x, y, ancho, alto, modo_escalado);
}

void datgraf_dibujaImagenRotadaDado3Puntos(DatosGraficos_t *graf, Imagen_t *imagen, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3, ublong y3)
{
    i_COMPRUEBA(graf, dibujaImagenRotadaDado3Puntos);
    graf->dibujaImagenRotadaDado3Puntos(graf->datos, imagen, x1, y1, x2, y2, x3, y3);
}

// The eight values go through in the order received; their meaning is fixed by the operation's
// implementation, not here.
void datgraf_dibujaImagenConRecorte(DatosGraficos_t *graf, Imagen_t *imagen, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5, ublong v6, ublong v7, ublong v8)
{
    i_COMPRUEBA(graf, dibujaImagenConRecorte);
    graf->dibujaImagenConRecorte(graf->datos, imagen, v1, v2, v3, v4, v5, v6, v7, v8);
}

void datgraf_dibuja_nubes_puntos_3Dcons(DatosGraficos_t *graf, const void *escala, const ArrPuntero *nubes)
{
    i_COMPRUEBA(graf, func_dibuja_nubes_puntos_3Dcons);
    graf->func_dibuja_nubes_puntos_3Dcons(graf->datos, escala, nubes);
}

void datgraf_dibujaMesh(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, const ArrPuntero *vectores, const ArrBool *aristas, const ArrULong *tipos_primitiva, const ArrPuntero *indices)
{
    i_COMPRUEBA(graf, dibujaMesh);
    graf->dibujaMesh(graf->datos, xs, ys, vectores, aristas, tipos_primitiva, indices);
}

// Each corner is followed by its own colour, so the order is x, y, rgb three times over.
void datgraf_dibujaTrianguloGradiente(DatosGraficos_t *graf, ublong x1, ublong y1, ubulong rgb1, ublong x2, ublong y2, ubulong rgb2, ublong x3, ublong y3, ubulong rgb3)
{
    i_COMPRUEBA(graf, dibujaTrianguloGradiente);
    graf->dibujaTrianguloGradiente(graf->datos, x1, y1, rgb1, x2, y2, rgb2, x3, y3, rgb3);
}

// The forwarders hold no path state and do not check the order of calls. The caller begins here,
// adds moves, lines and curves, and finishes with datgraf_pathEnd or datgraf_pathEndClipping.
void datgraf_pathBegin(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, pathBegin);
    graf->pathBegin(graf->datos);
}

void datgraf_pathClose(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, pathClose);
    graf->pathClose(graf->datos);
}

void datgraf_pathEndClipping(DatosGraficos_t *graf, UBBOOL relleno_alterno, UBBOOL interseca)
{
    i_COMPRUEBA(graf, pathEndClipping);
    graf->pathEndClipping(graf->datos, relleno_alterno, interseca);
}

// The three flags have the same type and are told apart by position only: fill, alternate filling,
// stroke. datgraf_pathEndClipping puts the alternate flag first instead.
void datgraf_pathEnd(DatosGraficos_t *graf, UBBOOL rellena, UBBOOL relleno_alterno, UBBOOL traza)
{
    i_COMPRUEBA(graf, pathEnd);
    graf->pathEnd(graf->datos, rellena, relleno_alterno, traza);
}

void datgraf_pathMoveTo(DatosGraficos_t *graf, ublong x, ublong y)
{
    i_COMPRUEBA(graf, pathMoveTo);
    graf->pathMoveTo(graf->datos, x, y);
}

void datgraf_pathLineTo(DatosGraficos_t *graf, ublong x, ublong y)
{
    i_COMPRUEBA(graf, pathLineTo);
    graf->pathLineTo(graf->datos, x, y);
}

// num_puntos travels apart from the two lists and is not compared with their lengths here, so it
// must not exceed either.
void datgraf_pathPolyBezierTo(DatosGraficos_t *graf, const ArrLong *xs, const ArrLong *ys, ubulong num_puntos)
{
    i_COMPRUEBA(graf, pathPolyBezierTo);
    graf->pathPolyBezierTo(graf->datos, xs, ys, num_puntos);
}

void datgraf_setMiterLimit(DatosGraficos_t *graf, float limite)
{
    i_COMPRUEBA(graf, setMiterLimit);
    graf->setMiterLimit(graf->datos, limite);
}

void datgraf_setJoinStyle(DatosGraficos_t *graf, ubulong estilo)
{
    i_COMPRUEBA(graf, setJoinStyle);
    graf->setJoinStyle(graf->datos, estilo);
}

void datgraf_setEndCapStyle(DatosGraficos_t *graf, ubulong estilo)
{
    i_COMPRUEBA(graf, setEndCapStyle);
    graf->setEndCapStyle(graf->datos, estilo);
}

void datgraf_borraFondoVentana(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, borraFondoVentana);
    graf->borraFondoVentana(graf->datos);
}

// Nothing is returned, so the saved state stays with the device. Match each call with
// datgraf_reponer before datgraf_abre or datgraf_cierra releases the datum.
void datgraf_guardar(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, guardar);
    graf->guardar(graf->datos);
}

void datgraf_reponer(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, reponer);
    graf->reponer(graf->datos);
}

// Same operation as datgraf_longitudTrozoTexto, but the caller's text is already wide, so there is
// no copy to make and destroy.
void datgraf_longitudTrozoTexto_u(DatosGraficos_t *graf, const wchar_t *texto, unsigned short inicio, unsigned short fin, ublong alto, ublong valor2, unsigned short estilo_texto, ubulong *longitud)
{
    i_COMPRUEBA(graf, longitudTrozoTexto);
    graf->longitudTrozoTexto(graf->datos, texto, inicio, fin, alto, valor2, estilo_texto, longitud);
}

// The device writes a handle into fondo, and datgraf_reponerFondo later takes that handle by
// value. Neither forwarder frees it, and it remains unwritten if the device check fails.
void datgraf_guardaFondo(DatosGraficos_t *graf, void **fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
    i_COMPRUEBA(graf, guardaFondo);
    graf->guardaFondo(graf->datos, fondo, x, y, ancho, alto);
}

void datgraf_reponerFondo(DatosGraficos_t *graf, void *fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
    i_COMPRUEBA(graf, reponerFondo);
    graf->reponerFondo(graf->datos, fondo, x, y, ancho, alto);
}

void datgraf_set_color_rgb_fondo(DatosGraficos_t *graf, ubulong rgb)
{
    i_COMPRUEBA(graf, set_color_rgb_fondo);
    graf->set_color_rgb_fondo(graf->datos, rgb);
}

// 0 stands for a missing operation, so test the answer before dividing by it.
ubulong datgraf_resolucion_ppp(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, resolucion_ppp, 0);
    return graf->resolucion_ppp(graf->datos);
}

// A NULL answer may mean a missing operation, so the result needs a test before use.
Imagen_t *datgraf_dame_imagen_de_datos_graficos(DatosGraficos_t *graf, ubulong ppp)
{
    i_COMPRUEBA(graf, dame_imagen_de_datos_graficos, NULL);
    return graf->dame_imagen_de_datos_graficos(graf->datos, ppp);
}

// A pair of its own with datgraf_reponer_datos_dispositivo. It uses other operations than
// datgraf_guardar, so the two pairs must not be crossed.
void datgraf_guardar_datos_dispositivo(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, guardar_datos_dispositivo);
    graf->guardar_datos_dispositivo(graf->datos);
}

void datgraf_reponer_datos_dispositivo(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, reponer_datos_dispositivo);
    graf->reponer_datos_dispositivo(graf->datos);
}

void datgraf_dibujaFondoDegradado(DatosGraficos_t *graf, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    i_COMPRUEBA(graf, dibujaFondoDegradado);
    graf->dibujaFondoDegradado(graf->datos, x, y, ancho, alto);
}

void datgraf_dibujaBloque(DatosGraficos_t *graf, const void *bloque)
{
    i_COMPRUEBA(graf, func_dibuja_bloque);
    graf->func_dibuja_bloque(graf->datos, bloque);
}

// FALSO also covers a missing operation, and then the four limits have not been written: read them
// only after CIERTO.
UBBOOL datgraf_limitesBloque(DatosGraficos_t *graf, const void *bloque, ublong *x_min, ublong *y_min, ublong *x_max, ublong *y_max)
{
    i_COMPRUEBA(graf, func_limites_bloque, FALSO);
    return graf->func_limites_bloque(graf->datos, bloque, x_min, y_min, x_max, y_max);
}

// Depth is not tracked here, so each push needs its own datgraf_popMatriz, also on early returns
// in the caller.
void datgraf_pushMatriz(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_pushMatriz);
    graf->func_pushMatriz(graf->datos);
}

void datgraf_popMatriz(DatosGraficos_t *graf)
{
    i_COMPRUEBA(graf, func_popMatriz);
    graf->func_popMatriz(graf->datos);
}

void datgraf_setEscala(DatosGraficos_t *graf, double escala_x, double escala_y)
{
    i_COMPRUEBA(graf, func_setEscala);
    graf->func_setEscala(graf->datos, escala_x, escala_y);
}

// The field is called func_setDesplaza, and that is the name to look for in an error report.
void datgraf_setDesplazamiento(DatosGraficos_t *graf, double desplaza_x, double desplaza_y)
{
    i_COMPRUEBA(graf, func_setDesplaza);
    graf->func_setDesplaza(graf->datos, desplaza_x, desplaza_y);
}

// The displacement comes before the matrix, the reverse of the Windows XFORM layout. All six are
// doubles, so a wrong order compiles. No change at all is written 0, 0, 1, 0, 0, 1.
void datgraf_apila_transformacion(DatosGraficos_t *graf, double desplaza_x, double desplaza_y, double m11, double m12, double m21, double m22)
{
    i_COMPRUEBA(graf, func_apilaTransformacion);
    graf->func_apilaTransformacion(graf->datos, desplaza_x, desplaza_y, m11, m12, m21, m22);
}

// The family name goes to the device as 8-bit text, without the wide copy that datgraf_dibujaTexto
// makes. The font returned is released with datgraf_destruyeFont; NULL can mean a missing
// operation.
void *datgraf_creaFont(DatosGraficos_t *graf, const char *familia, ublong tamano)
{
    i_COMPRUEBA(graf, func_creaFont, NULL);
    return graf->func_creaFont(graf->datos, familia, tamano);
}

void datgraf_getDatosFont(DatosGraficos_t *graf, void *font, ublong *ascenso, ublong *descenso, ublong *interlineado)
{
    i_COMPRUEBA(graf, func_getDatosFont);
    graf->func_getDatosFont(graf->datos, font, ascenso, descenso, interlineado);
}

// Measures with the font passed in, so use the same font in datgraf_dibujaTextoConFontW for the
// size to match what is drawn.
void datgraf_tamanyoTextoConFontW(DatosGraficos_t *graf, void *font, const wchar_t *texto, ubulong *ancho, ubulong *alto)
{
    i_COMPRUEBA(graf, func_tamanyo_textoW);
    graf->func_tamanyo_textoW(graf->datos, font, texto, ancho, alto);
}

// Here the position comes before the text, while datgraf_dibujaTexto_u takes the text first.
void datgraf_dibujaTextoConFontW(DatosGraficos_t *graf, void *font, ublong x, ublong y, const wchar_t *texto)
{
    i_COMPRUEBA(graf, func_textoConFontW);
    graf->func_textoConFontW(graf->datos, font, x, y, texto);
}

// The position is given in doubles, unlike the ublong coordinates of the drawing calls. NULL is
// the answer when the operation is missing.
void *datgraf_genera_poligonos_texto(DatosGraficos_t *graf, double x, double y, const wchar_t *texto, ublong alto, double valor2)
{
    i_COMPRUEBA(graf, func_genera_poligonos_texto, NULL);
    return graf->func_genera_poligonos_texto(graf->datos, x, y, texto, alto, valor2);
}
