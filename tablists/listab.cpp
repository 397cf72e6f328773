/* Tabulated lists: the record, its creation and destruction, acceptance and
 * the may-finish check, the native table, refreshing, line icons and colours
 * and the list-wide settings.
 *
 * Invariants:
 *   - datoTemporal and ltbcache exist while the record lives; the list never
 *     looks inside the document, it only hands it to the behaviours;
 *   - exactly one of numero_de_lineas and numero_de_lineas_datextra is set,
 *     and a list with the plain one has no extra datum;
 *   - filaSeleccionada is ULONG_MAX or a line; between a change and the
 *     refresh that ends it, it may lie beyond the last line;
 *   - the native table is reached only through i_listab_getImpl, which
 *     yields it while the window exists: before that, redraw and update
 *     requests touch only the record and the cache. */
#define VST_LUGAR "listab (VESTROL.DLL)"
#include "tablists/listab_int.h"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/evtraton.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpraton.h>
#include <vestrol/recursos.h>
#include <vestrol/tipofont.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubatexit.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <array>

// Base colour of the selected line. It goes through pnpaleta_color_rgbc_tema_borde before use, so
// the colour stored in a list can depend on the theme.
#define i_COLOR_LINEA_SELECCIONADA 0xCEE7E7u
// Used only in dark mode, as the argument from which the theme's background colour is obtained.
#define i_COLOR_FONDO_OSCURO 144u

/* ---- The list's bullet icon ----
 * A one-image icon file of 12 x 16 pixels at 4 bits: every pixel transparent
 * but a black dot (rows 5 and 8 in columns 5 and 6, rows 6 and 7 in columns
 * 4 to 7, counted from the top left). */

#define i_BALA_ANCHO 12u
#define i_BALA_ALTO 16u
#define i_BALA_FILA_XOR 8u /* 12 pixels at 4 bits, padded to 4 bytes */
#define i_BALA_FILA_AND 4u /* 12 bits, padded to 4 bytes */
// 6 bytes of file header plus one 16-byte directory entry; the image data starts at this offset.
#define i_BALA_CABECERA 22u
// Bitmap header, palette of 16 four-byte colours, colour rows and mask rows: 40 + 64 + 128 + 64 =
// 296 bytes.
#define i_BALA_DATOS (40u + 16u * 4u + i_BALA_ALTO * i_BALA_FILA_XOR + i_BALA_ALTO * i_BALA_FILA_AND)
#define i_BALA_TAMANYO (i_BALA_CABECERA + i_BALA_DATOS)

// The shape of the dot, with rows counted from the top. i_bala_bytes reads it to build the
// transparency mask, so changing the drawing means changing only this function.
static constexpr bool i_bala_opaco(unsigned fila, unsigned columna)
{
    if (fila == 5 || fila == 8)
        return columna == 5 || columna == 6;
    if (fila == 6 || fila == 7)
        return columna >= 4 && columna <= 7;
    return false;
}

// Writes the icon file byte by byte at compile time, in the order the ICO format requires: file
// header, directory entry, bitmap header, palette, colour rows, mask rows. The order of the calls
// is the layout, so none may be moved.
static constexpr std::array<unsigned char, i_BALA_TAMANYO> i_bala_bytes()
{
    // The array starts zeroed, so writing too few bytes would leave zeros at the end without any
    // error, whereas writing past the end stops the compilation.
    std::array<unsigned char, i_BALA_TAMANYO> b{};
    size_t pos = 0;
    // Appends one byte and advances. The wider writers build on it, low byte first as the format
    // demands: u16(0x0102) stores 02 and then 01.
    auto u8 = [&](unsigned v) { b[pos++] = (unsigned char)(v & 0xFFu); };
    auto u16 = [&](unsigned v) { u8(v); u8(v >> 8); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFFu); u16(v >> 16); };
    // Reserved word, type 1 for an icon, and one image.
    u16(0); u16(1); u16(1);
    // Directory entry: width, height, 16 colours, a reserved byte, 1 plane, 4 bits per pixel, then
    // the size of the data and its offset.
    u8(i_BALA_ANCHO); u8(i_BALA_ALTO); u8(16); u8(0); u16(1); u16(4); u32(i_BALA_DATOS); u32(i_BALA_CABECERA);
    // The bitmap header declares twice the height, 32 for 16 visible rows, because an icon's
    // colour rows and mask rows count as one bitmap.
    u32(40); u32(i_BALA_ANCHO); u32(2 * i_BALA_ALTO); u16(1); u16(4); u32(0);
    // Size of both pixel blocks: 16 * (8 + 4) = 192 bytes. The 16 further on is the number of
    // palette entries written below.
    u32(i_BALA_ALTO * (i_BALA_FILA_XOR + i_BALA_FILA_AND)); u32(0); u32(0); u32(16); u32(0);
    for (unsigned i = 0; i < 16; i++) {
        // Entry 0 is black and the other fifteen are white. Only entry 0 is used, since all colour
        // pixels are 0.
        unsigned gris = i == 0 ? 0u : 0xFFu;
        u8(gris); u8(gris); u8(gris); u8(0);
    }
    // Index 0 everywhere. Under a set mask bit the colour is combined with the background by XOR,
    // so transparent pixels must be 0 to leave the background unchanged.
    for (unsigned f = 0; f < i_BALA_ALTO * i_BALA_FILA_XOR; f++)
        u8(0);
    for (unsigned f = 0; f < i_BALA_ALTO; f++) {
        // Bitmap rows are stored from the bottom up: the first one written is row 15 and the last
        // is row 0.
        unsigned fila = i_BALA_ALTO - 1 - f;
        unsigned bits = 0;
        // A set bit means transparent, with column 0 in the highest bit. Row 5 is opaque in
        // columns 5 and 6, which gives 0xF9F0; row 6 is opaque in columns 4 to 7, which gives
        // 0xF0F0.
        for (unsigned c = 0; c < i_BALA_ANCHO; c++)
            if (!i_bala_opaco(fila, c))
                bits |= 0x8000u >> c;
        // Two bytes hold the 12 columns and two zero bytes fill the row up to i_BALA_FILA_AND.
        u8(bits >> 8); u8(bits); u8(0); u8(0);
    }
    return b;
}

static constexpr std::array<unsigned char, i_BALA_TAMANYO> i_BALA = i_bala_bytes();
// Fails the build if a change of dimensions alters the total: 22 + 296 = 318.
static_assert(i_BALA_TAMANYO == 318, "the bullet icon file has 318 bytes");

// Has the form of a resource function, so that i_carga_iconos can load the built-in bytes in the
// same way as recurso_imgfoco.
static void i_recurso_bala(RecursoImagen_t *recurso)
{
    // Static because the caller receives its address and uses it after this function has returned.
    static const DatosRecurso_t datos = {i_BALA.data(), i_BALA.size(), 0};
    vst_assert_no_null(recurso);
    recurso->tipoImagen = RECURSO_TIPO_ICONO;
    recurso->datos = &datos;
}

/* ---- Shared icons of the assistant format ---- */

static Imagen_t *s_icono_linea_seleccionada = NULL;
// Both icons are shared by all lists in assistant format and belong to this module, so a list must
// not destroy the one it is given.
static Imagen_t *s_icono_linea_no_seleccionada = NULL;

// Registered by i_carga_iconos to run at exit. Each icon is tested separately, so it also copes
// with neither being loaded.
static void i_libera_iconos(void)
{
    if (s_icono_linea_seleccionada != NULL)
        imagen_destruye(&s_icono_linea_seleccionada);
    if (s_icono_linea_no_seleccionada != NULL)
        imagen_destruye(&s_icono_linea_no_seleccionada);
}

// Loads the pair on first need. Later calls find the first icon present and return without loading
// or registering anything again.
static void i_carga_iconos(void)
{
    if (s_icono_linea_seleccionada == NULL) {
        vst_assert(s_icono_linea_no_seleccionada == NULL);
        s_icono_linea_seleccionada = imagen_nousar_carga_recurso(recurso_imgfoco, FALSO, VST_LUGAR, "imgfoco");
        vst_assert_no_null(s_icono_linea_seleccionada);
        s_icono_linea_no_seleccionada = imagen_nousar_carga_recurso(i_recurso_bala, FALSO, VST_LUGAR, "1");
        // The pair exists whole or not at all: if the second icon fails to load, the first is
        // released before the assertion reports it.
        if (s_icono_linea_no_seleccionada == NULL)
            imagen_destruye(&s_icono_linea_seleccionada);
        vst_assert_no_null(s_icono_linea_no_seleccionada);
        nousar_atexit_anade(i_libera_iconos, __FILE__, __LINE__);
    }
}

/* ---- Native table ---- */

listabimpl_t *listab_creaImpl(listab_func_comp_t func_redibuja, listab_func_comp_t func_actualiza,
                              listab_func_marca_destino_drop_t func_marca_destino_drop,
                              listab_func_linea_destino_drop_t func_linea_destino_drop,
                              listab_func_raton_t func_raton_clic, listab_func_raton_t func_raton_pulsado,
                              listab_func_ir_a_linea_t func_ir_a_linea)
{
    // The block comes uninitialised from UBIXSPY_MALLOC, so a function added to listabimpl_t must
    // also be assigned here. The redraw, update and mouse entries may be null, as their callers in
    // this module test them.
    listabimpl_t *impl = UBIXSPY_MALLOC(listabimpl_t);
    impl->func_redibuja = func_redibuja;
    impl->func_actualiza = func_actualiza;
    impl->func_marca_destino_drop = func_marca_destino_drop;
    impl->func_linea_destino_drop = func_linea_destino_drop;
    impl->func_raton_clic = func_raton_clic;
    impl->func_raton_pulsado = func_raton_pulsado;
    impl->func_ir_a_linea = func_ir_a_linea;
    return impl;
}

// The result may change from one call to the next as the window comes and goes, so callers ask for
// it each time instead of keeping it, and must accept NULL.
const listabimpl_t *i_listab_getImpl(const listab *listab)
{
    vst_assert_no_null(listab);
    const Componente_t *comp = listab->comp;
    if (comp == NULL || comp->creado == FALSO || comp->impl == NULL)
        return NULL;
    return (const listabimpl_t *)compimpl_getDatos(comp->impl);
}

/* ---- Shared operations ---- */

void i_listab_integridad(const listab *listab)
{
    vst_assert_no_null(listab);
    vst_assert_no_null(listab->datoTemporal);
    vst_assert_no_null(listab->ltbcache);
}

// Asks the document for its line count on each call, with nothing stored here. The insertion mode
// is passed along because the count may depend on it.
ubulong i_listab_numero_de_lineas(const listab *listab)
{
    vst_assert_no_null(listab);
    if (listab->numero_de_lineas != NULL)
        return listab->numero_de_lineas(listab->datoTemporal, listab->modo_insercion);
    vst_assert_no_null(listab->numero_de_lineas_datextra);
    return listab->numero_de_lineas_datextra(listab->datoTemporal, listab->datextra, listab->modo_insercion);
}

void i_listab_refresca(listab *listab)
{
    ubulong numero = i_listab_numero_de_lineas(listab);
    // After a deletion the selection falls back to the last line: with 5 lines left, 7 becomes 4.
    // With no lines, 0 - 1 wraps round to the value that means no selection. With lines present,
    // no selection also becomes the last line.
    if (listab->filaSeleccionada >= numero)
        listab->filaSeleccionada = numero - 1;
    const listabimpl_t *impl = i_listab_getImpl(listab);
    if (impl != NULL && impl->func_redibuja != NULL)
        impl->func_redibuja(listab->comp);
}

/* ---- Component ---- */

static listab *i_listab_de_componente(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The cast of item below is valid only for components of this type, so the type is checked
    // first.
    vst_assert(comp->tipo == IT_LISTAB);
    return (listab *)comp->item;
}

/* Once the window exists: the line asked for before (clamped to the lines
 * there are) or the document's current line becomes the selected one. */
static void i_inicializa(void *item)
{
    listab *lt = (listab *)item;
    i_listab_integridad(lt);
    ubulong numero = i_listab_numero_de_lineas(lt);
    // An empty list has nothing to select: any line asked for earlier is dropped and no selection
    // is processed.
    if (numero == 0) {
        lt->filaSeleccionada = UB_ULONG_MAX;
        return;
    }
    // The document's current line is consulted only if no line was asked for before the window
    // existed.
    if (lt->filaSeleccionada == UB_ULONG_MAX)
        lt->filaSeleccionada = ltbcache_linea_marcada(lt->ltbcache, lt->datoTemporal, lt->datextra, lt->modo_insercion);
    if (lt->filaSeleccionada >= numero)
        lt->filaSeleccionada = numero - 1;
    // Goes through the component, rather than just storing the number, so that the initial
    // selection is processed as a selection.
    comp_procesaSeleccion(lt->comp, UB_ULONG_MAX, UB_ULONG_MAX, lt->filaSeleccionada, 0, 0, CIERTO);
}

// Adapts the font destructor to the void ** signature that the array destructor calls for each
// element.
static void i_destruye_tipo_letra(void **tipo_letra)
{
    tipofont_destruye((TipoFont_t **)tipo_letra);
}

// Releases what the record owns when its component asks for it. datextra is not among it: the list
// only borrows that pointer, so whoever supplied it must keep it valid while the list lives and
// then release it.
static void i_destruye(void **item)
{
    vst_assert_no_null(item);
    listab *lt = (listab *)*item;
    i_listab_integridad(lt);
    ubixstr_destruye(&lt->tipo);
    // The document is opaque to the list, so only the application's own function can release it.
    lt->destruye_dato(&lt->datoTemporal);
    ltbcache_destruye(&lt->ltbcache);
    ltcompar_destruye(&lt->compara);
    if (lt->imagen_final != NULL)
        imagen_destruye(&lt->imagen_final);
    if (lt->icono_defecto_linea != NULL)
        imagen_destruye(&lt->icono_defecto_linea);
    if (lt->niveles_tipo_letra != NULL)
        arr_DestruyeULong(&lt->niveles_tipo_letra);
    // The fonts were handed over to the list, so they are destroyed along with the array that
    // holds them.
    if (lt->tipos_letra != NULL)
        arr_nousar_DestruyeEstructuras(&lt->tipos_letra, i_destruye_tipo_letra);
    UBIXSPY_FREE(item, listab);
}

/* Acceptance: the application's document takes a copy of the list's unless
 * both are equal. */
static UBBOOL i_acepta(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    void **datoOriginal = (void **)datos;
    vst_assert_no_null(datoOriginal);
    listab *lt = i_listab_de_componente(comp);
    i_listab_integridad(lt);
    // A null original means there is no document yet: there is nothing to compare or destroy, and
    // the copy is simply stored. The result is CIERTO when the original was replaced and FALSO
    // when both were equal.
    if (*datoOriginal != NULL) {
        if (ltcompar_son_iguales(lt->compara, *datoOriginal, lt->datoTemporal) == CIERTO)
            return FALSO;
        // The old document is destroyed, so a pointer to it kept elsewhere is invalid after an
        // acceptance that changed something. The list keeps its own working copy and can go on
        // editing.
        lt->destruye_dato(datoOriginal);
    }
    *datoOriginal = lt->copia_dato(lt->datoTemporal);
    return CIERTO;
}

// Asks the application whether the working copy may be accepted. Read-only lists also register
// this check, although they have no i_acepta.
static UBBOOL i_se_puede_finalizar(void *datos)
{
    listab_se_puede_aceptar_t se_puede_aceptar = NULL;
    listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra = NULL;
    listab *lt = NULL;
    // Positions and sizes must match the block that i_crea packs: 0 is the plain check, 1 the
    // check with extra datum, 2 the list. Any change there has to be repeated here.
    ubixspy_parametro_lee(datos, 0, &se_puede_aceptar, sizeof(se_puede_aceptar));
    ubixspy_parametro_lee(datos, 1, &se_puede_aceptar_datextra, sizeof(se_puede_aceptar_datextra));
    ubixspy_parametro_lee(datos, 2, &lt, sizeof(lt));
    i_listab_integridad(lt);
    wchar_t *mensaje = NULL;
    UBBOOL acepta;
    // The plain check takes precedence; if it is null, the one with extra datum must be present.
    if (se_puede_aceptar != NULL) {
        acepta = se_puede_aceptar(lt->datoTemporal, &mensaje);
    } else {
        vst_assert_no_null(se_puede_aceptar_datextra);
        acepta = se_puede_aceptar_datextra(lt->datoTemporal, lt->datextra, &mensaje);
    }
    // The check may leave a message even when it accepts. That message is released without being
    // shown.
    if (acepta == CIERTO) {
        if (mensaje != NULL)
            widestr_destruye(&mensaje);
        return CIERTO;
    }
    // A refusal without a message stops the finishing silently. With one, the text is shown and
    // then released, since the check hands over its ownership.
    if (mensaje != NULL) {
        /* Over the list's dialog, or on its own for a list outside any dialog. */
        Componente_t *raiz = comp_getComponenteRaiz(lt->comp);
        Dialogo_t *padre = raiz != NULL && raiz->tipo == IT_DIALOGO ? dialogo_getDialogoPadre(lt->comp) : NULL;
        dlgavis_aviso_u(padre, mensaje);
        widestr_destruye(&mensaje);
    }
    return FALSO;
}

/* The mouse reaches the native list only while the list is active and its
 * window exists. */
static void i_raton(EventoRaton_t *evt, void *datos, UBBOOL esClic)
{
    // Both receivers are registered with a null datum: the list is found through the event's
    // component instead.
    vst_assert(datos == NULL);
    Componente_t *comp = evtraton_getComponente(evt);
    if (comp == NULL || comp->tipo != IT_LISTAB || comp->activo == FALSO)
        return;
    listab *lt = i_listab_de_componente(comp);
    const listabimpl_t *impl = i_listab_getImpl(lt);
    if (impl == NULL)
        return;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    // The native table may leave out either function, in which case the event is ignored.
    listab_func_raton_t funcion = esClic == CIERTO ? impl->func_raton_clic : impl->func_raton_pulsado;
    if (funcion != NULL)
        funcion(comp, x, y);
}

static void i_raton_clic(EventoRaton_t *evt, void *datos) { i_raton(evt, datos, CIERTO); }
// One handler serves both events; these wrappers only fix the last argument.
static void i_raton_pulsado(EventoRaton_t *evt, void *datos) { i_raton(evt, datos, FALSO); }

// Common part of the four creators. It builds the component and the record, makes the working copy
// of the document, hands the behaviours to the cache and registers the finishing check and the
// mouse receivers. The creators differ only in the fixed flags they pass and in whether they add
// acceptance.
static listab *i_crea(const char *id, const char *tipo, ubulong ancho, ubulong alto, void *dato, UBBOOL modo_insercion,
                      UBBOOL editable, UBBOOL textoMultilinea, UBBOOL tooltipsParaTexto, ubulong tipoDeFoco,
                      UBBOOL con_dibujo_fondo_union, UBBOOL formato_asistente, ubulong color_linea_seleccionada,
                      listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato, ltcompar_t **compara,
                      listab_se_puede_aceptar_t se_puede_aceptar, listab_numero_de_lineas_t numero_de_lineas,
                      ltbordup_t **borrar_duplicar, lttabula_t **tabula, ltdesple_t **desple, ltselec_t **selec,
                      lticono_t **lticono, ltmarca_t **marca, ltcolor_t **color, lttexto_t **texto,
                      ltcorrec_t **correc, ltmueve_t **mueve, ltlinea_t **lt_linea, ltpanel_t **lt_panel,
                      ltboton_t **botones, void *datextra, listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra,
                      listab_numero_de_lineas_datextra_t numero_de_lineas_datextra)
{
    // Keeps the two families apart: a list with the plain line count may carry neither an extra
    // datum nor the other count, and a list without it must supply the other.
    if (numero_de_lineas != NULL) {
        vst_assert(datextra == NULL);
        vst_assert(numero_de_lineas_datextra == NULL);
    } else {
        vst_assert_no_null(numero_de_lineas_datextra);
    }
    vst_assert_no_null(tipo);
    vst_assert_no_null(destruye_dato);
    vst_assert_no_null(copia_dato);
    vst_assert_no_null(compara);
    vst_assert_no_null(*compara);

    // Zeroed memory matters: the final image and the two font arrays are not set below, and both
    // i_destruye and their setters take null to mean absent.
    listab *lt = UBIXSPY_CALLOC(1, listab);
    lt->comp = comp_crea(IT_LISTAB, lt, L"", id, i_inicializa, i_destruye);
    lt->tipo = cad_copia_cadena(tipo);
    // The list edits this copy, so the caller's document stays as it was until i_acepta replaces
    // it.
    lt->datoTemporal = copia_dato(dato);
    vst_assert_no_null(lt->datoTemporal);
    lt->datextra = datextra;
    // No line asked for yet. i_inicializa recognises this value and then takes the document's
    // current line.
    lt->filaSeleccionada = UB_ULONG_MAX;
    lt->numeroMaximoDeLineas = UB_ULONG_MAX;
    lt->modo_insercion = modo_insercion;
    lt->editable = editable;
    lt->textoMultilinea = textoMultilinea;
    lt->tooltipsParaTexto = tooltipsParaTexto;
    lt->tipoDeFoco = tipoDeFoco;
    lt->con_dibujo_fondo_union = con_dibujo_fondo_union;
    lt->formato_asistente = formato_asistente;
    lt->color_linea_seleccionada = color_linea_seleccionada;
    lt->icono_defecto_linea = NULL;
    lt->ancho_preferido = ancho;
    lt->alto_preferido = alto;
    lt->destruye_dato = destruye_dato;
    lt->copia_dato = copia_dato;
    lt->numero_de_lineas = numero_de_lineas;
    lt->numero_de_lineas_datextra = numero_de_lineas_datextra;
    // The list takes over the comparator and clears the caller's pointer; i_destruye releases it.
    lt->compara = *compara;
    *compara = NULL;
    lt->separacion_superior = 2;
    lt->en_regeneracion = FALSO;

    // Needs the working copy, so it comes after copia_dato.
    lt->ltbcache = ltbcache_crea(lt->datoTemporal, modo_insercion, borrar_duplicar, tabula, desple, selec, lticono,
                                 marca, color, texto, correc, mueve, lt_linea, lt_panel, botones);

    comp_setTabStop(lt->comp, CIERTO);
    comp_setBorde(lt->comp, CIERTO);
    comp_nousar_creaHijos(lt->comp);

    i_listab_registra_drag_drop(lt);

    // Packed in the order in which i_se_puede_finalizar reads it: plain check, check with extra
    // datum, list.
    void *datosFinalizar = ubixspy_parametro(3, sizeof(se_puede_aceptar), &se_puede_aceptar,
                                             sizeof(se_puede_aceptar_datextra), &se_puede_aceptar_datextra,
                                             sizeof(lt), &lt);
    comp_setFuncionSePuedeFinalizar(lt->comp, i_se_puede_finalizar, datosFinalizar);

    // Clicks and presses use separate receivers. The handler's position in the argument list
    // decides which event it gets: first for the click, third for the press.
    comp_anadeReceptorRaton(lt->comp, rcpraton_creaConDato(i_raton_clic, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                           NULL, NULL, NULL));
    comp_anadeReceptorRaton(lt->comp, rcpraton_creaConDato(NULL, NULL, i_raton_pulsado, NULL, NULL, NULL, NULL, NULL,
                                                           NULL, NULL, NULL));

    // Outside dark mode no colour is set here and the component keeps the background it already
    // has.
    if (pnpaleta_get_dark_mode() == CIERTO)
        listab_establece_color_fondo_rgb(lt, pnpaleta_color_rgbe_tema_fondo(i_COLOR_FONDO_OSCURO));
    return lt;
}

// Passes on the arguments declared by LISTAB_COMPORTAMIENTOS_PARAMETROS. Their order must be that
// of i_crea's parameters.
#define i_COMPORTAMIENTOS borrar_duplicar, tabula, desple, selec, lticono, marca, color, texto, correc, mueve, \
                          lt_linea, lt_panel, botones

// Editable list without extra datum: multiline text, tooltips and the joined background are on and
// the assistant format is off. The caller chooses the insertion mode.
listab *listab_nousar_crea_editable(const char *id, const char *tipo, ubulong ancho, ubulong alto, void **datoOriginal,
                                    UBBOOL modo_insercion, listab_destruye_dato_t destruye_dato,
                                    listab_copia_dato_t copia_dato, ltcompar_t **compara,
                                    listab_se_puede_aceptar_t se_puede_aceptar,
                                    listab_numero_de_lineas_t numero_de_lineas, LISTAB_COMPORTAMIENTOS_PARAMETROS)
{
    vst_assert_no_null(datoOriginal);
    vst_assert_no_null(numero_de_lineas);
    listab *lt = i_crea(id, tipo, ancho, alto, *datoOriginal, modo_insercion, CIERTO, CIERTO, CIERTO, 0, CIERTO, FALSO,
                        pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_SELECCIONADA), destruye_dato, copia_dato, compara,
                        se_puede_aceptar, numero_de_lineas, i_COMPORTAMIENTOS, NULL, NULL, NULL);
    // The address of the caller's variable is kept, not just the document, because i_acepta writes
    // the new document into it. That variable must therefore live as long as the list can be
    // accepted.
    comp_nousar_setGestionDato(lt->comp, i_acepta, datoOriginal);
    return lt;
}

listab *listab_nousar_crea_editable_datextra(const char *id, const char *tipo, ubulong ancho, ubulong alto,
                                             void **datoOriginal, void *datextra, UBBOOL modo_insercion,
                                             listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato,
                                             ltcompar_t **compara,
                                             listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra,
                                             listab_numero_de_lineas_datextra_t numero_de_lineas_datextra,
                                             LISTAB_COMPORTAMIENTOS_PARAMETROS)
{
    vst_assert_no_null(datoOriginal);
    // Checked at creation because i_se_puede_finalizar has no other check to turn to in this kind
    // of list.
    vst_assert_no_null(se_puede_aceptar_datextra);
    listab *lt = i_crea(id, tipo, ancho, alto, *datoOriginal, modo_insercion, CIERTO, CIERTO, CIERTO, 0, CIERTO, FALSO,
                        pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_SELECCIONADA), destruye_dato, copia_dato, compara,
                        NULL, NULL, i_COMPORTAMIENTOS, datextra, se_puede_aceptar_datextra, numero_de_lineas_datextra);
    comp_nousar_setGestionDato(lt->comp, i_acepta, datoOriginal);
    return lt;
}

// Read-only list without extra datum. It starts in assistant format, without insertion mode or
// joined background, and as no acceptance is registered the caller's document is never written.
listab *listab_nousar_crea_no_editable(const char *id, const char *tipo, ubulong ancho, ubulong alto, void *dato,
                                       listab_destruye_dato_t destruye_dato, listab_copia_dato_t copia_dato,
                                       ltcompar_t **compara, listab_se_puede_aceptar_t se_puede_aceptar,
                                       listab_numero_de_lineas_t numero_de_lineas, LISTAB_COMPORTAMIENTOS_PARAMETROS)
{
    vst_assert_no_null(numero_de_lineas);
    return i_crea(id, tipo, ancho, alto, dato, FALSO, FALSO, CIERTO, CIERTO, 0, FALSO, CIERTO,
                  pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_SELECCIONADA), destruye_dato, copia_dato, compara,
                  se_puede_aceptar, numero_de_lineas, i_COMPORTAMIENTOS, NULL, NULL, NULL);
}

// Differs from the plain read-only creator in more than the extra datum: it starts with the joined
// background on and the assistant format off.
listab *listab_nousar_crea_no_editable_datextra(const char *id, const char *tipo, ubulong ancho, ubulong alto,
                                                void *dato, void *datextra, listab_destruye_dato_t destruye_dato,
                                                listab_copia_dato_t copia_dato, ltcompar_t **compara,
                                                listab_se_puede_aceptar_datextra_t se_puede_aceptar_datextra,
                                                listab_numero_de_lineas_datextra_t numero_de_lineas_datextra,
                                                LISTAB_COMPORTAMIENTOS_PARAMETROS)
{
    vst_assert_no_null(se_puede_aceptar_datextra);
    return i_crea(id, tipo, ancho, alto, dato, FALSO, FALSO, CIERTO, CIERTO, 0, CIERTO, FALSO,
                  pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_SELECCIONADA), destruye_dato, copia_dato, compara,
                  NULL, NULL, i_COMPORTAMIENTOS, datextra, se_puede_aceptar_datextra, numero_de_lineas_datextra);
}

/* ---- The record and its settings ---- */

listab *listab_getListaTabulada(Componente_t *comp)
{
    return i_listab_de_componente(comp);
}

Componente_t *listab_getComponente(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->comp;
}

// Gives access to the working copy, not to the application's document, so changes made through it
// reach the latter only on acceptance. The list remains the owner.
void *listab_nousar_getDatosEdicion(const listab *listab, const char *tipo)
{
    i_listab_integridad(listab);
    vst_assert_no_null(tipo);
    // The result is an untyped pointer, so the caller names the type it expects and a mismatch is
    // caught before any wrong cast.
    vst_assert_msg(cad_cadenas_iguales(listab->tipo, tipo) == CIERTO, tipo);
    return listab->datoTemporal;
}

void listab_getDimensionPreferida(const listab *listab, ubulong *anchoPreferido, ubulong *altoPreferido)
{
    i_listab_integridad(listab);
    vst_assert_no_null(anchoPreferido);
    vst_assert_no_null(altoPreferido);
    *anchoPreferido = listab->ancho_preferido;
    *altoPreferido = listab->alto_preferido;
}

ubulong listab_dameNumeroDeLineas(const listab *listab)
{
    return i_listab_numero_de_lineas(listab);
}

ubulong listab_numeroDelineas(const listab *listab)
{
    i_listab_integridad(listab);
    return i_listab_numero_de_lineas(listab);
}

// May be UB_ULONG_MAX when nothing is selected, so the result needs a test before it is used as a
// line.
ubulong listab_lineaSeleccionada(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->filaSeleccionada;
}

ubulong listab_dameLineaSeleccionada(const listab *listab)
{
    return listab_lineaSeleccionada(listab);
}

UBBOOL listab_dameModoInsercion(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->modo_insercion;
}

UBBOOL listab_esEditable(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->editable;
}

void listab_cambiaModoMultilinea(listab *listab, UBBOOL textoMultilinea)
{
    i_listab_integridad(listab);
    // An unchanged value costs no redraw.
    if (listab->textoMultilinea == textoMultilinea)
        return;
    listab->textoMultilinea = textoMultilinea;
    // Before the window exists the value is only recorded. Afterwards the refresh also brings the
    // selection back within the lines there are.
    if (listab->comp->creado == CIERTO)
        i_listab_refresca(listab);
}

UBBOOL listab_textoMultilinea(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->textoMultilinea;
}

// Only stores the limit, which i_crea starts at UB_ULONG_MAX; a visible list is not redrawn by
// this call.
void listab_estableceNumeroMaximoDeLineasParaMultilineas(listab *listab, ubulong numeroMaximoDeLineas)
{
    i_listab_integridad(listab);
    listab->numeroMaximoDeLineas = numeroMaximoDeLineas;
}

ubulong listab_numeroMaximoDeLineas(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->numeroMaximoDeLineas;
}

void listab_muestraTooltipsParaTexto(listab *listab, UBBOOL tooltipsParaTexto)
{
    i_listab_integridad(listab);
    listab->tooltipsParaTexto = tooltipsParaTexto;
}

UBBOOL listab_tooltipsParaTexto(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->tooltipsParaTexto;
}

void listab_tipoDeFocoAMostrar(listab *listab, ubulong tipoDeFoco)
{
    i_listab_integridad(listab);
    listab->tipoDeFoco = tipoDeFoco;
}

// Returns the number stored by listab_tipoDeFocoAMostrar, a kind of focus and not a yes or no.
ubulong listab_focoComoFlecha(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->tipoDeFoco;
}

void listab_set_con_dibujo_fondo_union(listab *listab, UBBOOL con_dibujo_fondo_union)
{
    i_listab_integridad(listab);
    listab->con_dibujo_fondo_union = con_dibujo_fondo_union;
}

UBBOOL listab_get_con_dibujo_fondo_union(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->con_dibujo_fondo_union;
}

void listab_set_separacion_superior(listab *listab, ubulong separacion_superior)
{
    i_listab_integridad(listab);
    listab->separacion_superior = separacion_superior;
}

ubulong listab_separacion_superior(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->separacion_superior;
}

// Switches an existing list to the assistant format, overriding the insertion, multiline, tooltip
// and focus settings made before; any that should differ must be set after this call. Nothing is
// redrawn here.
void listab_establece_formato_asistente(listab *listab, ubulong colorLinea, const Imagen_t *icono)
{
    i_listab_integridad(listab);
    listab->formato_asistente = CIERTO;
    listab->modo_insercion = FALSO;
    listab->textoMultilinea = FALSO;
    listab->tooltipsParaTexto = CIERTO;
    listab->tipoDeFoco = 0;
    // UB_ULONG_MAX asks for the default colour, the same one the creators use.
    listab->color_linea_seleccionada = colorLinea == UB_ULONG_MAX
                                           ? pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_SELECCIONADA)
                                           : colorLinea;
    if (icono != NULL) {
        // A default icon cannot be replaced directly: a call with a null icon has to remove the
        // current one first. The list keeps its own copy, so the caller's icon stays with the
        // caller.
        vst_assert(listab->icono_defecto_linea == NULL);
        listab->icono_defecto_linea = imagen_copia(icono);
    } else if (listab->icono_defecto_linea != NULL) {
        imagen_destruye(&listab->icono_defecto_linea);
    }
}

UBBOOL listab_es_formato_asistente(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->formato_asistente;
}

void listab_establece_color_fondo_rgb(listab *listab, ubulong rgb)
{
    i_listab_integridad(listab);
    comp_setColorFondo(listab->comp, rgb);
}

// Takes ownership of the font and clears the caller's pointer. A level given twice is appended
// twice, since existing entries are not searched.
void listab_anyate_tipo_letra_por_nivel(listab *listab, ubulong nivel, TipoFont_t **tipo_letra)
{
    i_listab_integridad(listab);
    vst_assert_no_null(tipo_letra);
    vst_assert_no_null(*tipo_letra);
    // The two arrays are created together, so testing one is enough and the assertion guards the
    // pairing.
    if (listab->niveles_tipo_letra == NULL) {
        vst_assert(listab->tipos_letra == NULL);
        listab->niveles_tipo_letra = arr_CreaULong(0);
        listab->tipos_letra = arr_CreaPuntero(0);
    }
    // Both arrays grow in step, and position i of one belongs to position i of the other: adding
    // level 2 and then level 0 gives levels {2, 0}, with the font of level 2 at position 0.
    arr_AppendULong(listab->niveles_tipo_letra, nivel);
    arr_AppendPuntero(listab->tipos_letra, *tipo_letra);
    *tipo_letra = NULL;
}

// Both results are null until the first font is added. The arrays and the fonts still belong to
// the list.
const ArrPuntero *listab_tipos_de_letra_por_nivel(const listab *listab, const ArrULong **niveles)
{
    i_listab_integridad(listab);
    vst_assert_no_null(niveles);
    *niveles = listab->niveles_tipo_letra;
    return listab->tipos_letra;
}

void listab_pon_imagen_final(listab *listab, Imagen_t **imagen)
{
    i_listab_integridad(listab);
    vst_assert_no_null(imagen);
    vst_assert_no_null(*imagen);
    // The final image can be given only once. The list takes it over and i_destruye releases it.
    vst_assert(listab->imagen_final == NULL);
    listab->imagen_final = *imagen;
    *imagen = NULL;
}

Imagen_t *listab_imagen_final(const listab *listab)
{
    i_listab_integridad(listab);
    return listab->imagen_final;
}

// Leaves the caller's icon variable untouched when it returns FALSO, so callers have to fill it
// themselves in that case.
static UBBOOL i_icono_propio(listab *listab, ubulong linea, Imagen_t **icono)
{
    if (ltbcache_mostrar_icono(listab->ltbcache, listab->datoTemporal, listab->datextra, listab->modo_insercion, linea)
        == FALSO)
        return FALSO;
    *icono = ltbcache_icono_de_linea(listab->ltbcache, listab->datoTemporal, listab->datextra, listab->modo_insercion,
                                     linea);
    return CIERTO;
}

// Picks the icon for a line. In assistant format there is always an answer, in this order: the
// shared selection icon, the line's own icon, the list's default icon and finally the bullet.
UBBOOL listab_hayIconoDeLinea(listab *listab, ubulong linea, Imagen_t **icono)
{
    i_listab_integridad(listab);
    vst_assert_no_null(icono);
    // An ordinary list shows only the icons its behaviours supply, and the selection plays no
    // part.
    if (listab->formato_asistente == FALSO) {
        if (i_icono_propio(listab, linea, icono) == CIERTO)
            return CIERTO;
        *icono = NULL;
        return FALSO;
    }
    // Must come before the choice below, which reads the shared icons directly.
    i_carga_iconos();
    if (linea == listab->filaSeleccionada)
        *icono = s_icono_linea_seleccionada;
    else if (i_icono_propio(listab, linea, icono) == FALSO)
        *icono = listab->icono_defecto_linea != NULL ? listab->icono_defecto_linea : s_icono_linea_no_seleccionada;
    return CIERTO;
}

void listab_color_de_linea(listab *listab, ubulong linea, ubulong *color_fondo, ubulong *color_texto,
                           ubulong *color_linea)
{
    i_listab_integridad(listab);
    ltbcache_color_de_linea(listab->ltbcache, listab->datoTemporal, listab->datextra, listab->modo_insercion, linea,
                            color_fondo, color_texto, color_linea);
    // Applied after the behaviours so that it wins over their background. The text and line
    // colours they chose are kept, even for the selected line.
    if (listab->formato_asistente == CIERTO && linea == listab->filaSeleccionada)
        *color_fondo = listab->color_linea_seleccionada;
}

// Common end of the two update calls. A list without a window, or a native table without this
// function, is simply skipped.
static void i_actualiza(listab *listab)
{
    // While the list is being regenerated, update requests are dropped, not queued.
    if (listab->en_regeneracion == CIERTO)
        return;
    const listabimpl_t *impl = i_listab_getImpl(listab);
    if (impl != NULL && impl->func_actualiza != NULL)
        impl->func_actualiza(listab->comp);
}

// Keeps the cached values, so it suits changes that do not affect what the behaviours answered.
// Otherwise listab_libera_cache_y_actualiza is the one to use.
void listab_actualizar(listab *listab)
{
    i_listab_integridad(listab);
    i_actualiza(listab);
}

void listab_libera_cache_y_actualiza(listab *listab)
{
    i_listab_integridad(listab);
    // Released first, so that the update cannot work with old values. This happens even during a
    // regeneration, when the update itself is dropped.
    ltbcache_libera(listab->ltbcache);
    i_actualiza(listab);
}

// Unlike i_listab_refresca, it empties the cache but does not adjust the selected line, and unlike
// the update calls it is not held back during a regeneration.
void listab_redibuja(listab *listab)
{
    i_listab_integridad(listab);
    ltbcache_libera(listab->ltbcache);
    const listabimpl_t *impl = i_listab_getImpl(listab);
    if (impl != NULL && impl->func_redibuja != NULL)
        impl->func_redibuja(listab->comp);
}
