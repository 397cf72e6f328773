// Creates, configures and releases the column records of a list, and reads and writes the values
// they show inside the host's items. The constructors end in i_crea_columna, which validates the
// range, fills a zeroed record and hooks up the title; the specialised ones then overwrite cell
// kind, range, options or callbacks. Stored values are reached through columna_direccion_valor,
// while calculated columns carry the i_SIN_OFFSET mark and a callback instead. Titles and option
// texts are copied, objects passed by pointer to pointer are taken over, and i_destruye_columna
// releases what the record owns.
#define VST_LUGAR "columna (VESTROL.DLL)"
#include "lists/columna_int.h"
#include "lists/lista_menus.h"
#include "lists/lista_filtro.h"
#include "lists/lista_orden.h"

#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/sespanel.h>
#include <vestrol/toolkit_numeros.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstring>

/* A column's value lives inside the host's items, at a byte offset the host
 * computed with offsetof over its own record. Such a place may be unaligned
 * for the value's type as far as this code knows, and the item's declared
 * type is not the value's: every read and write goes through memcpy into or
 * out of a local of the value's type. */

namespace {

// Element destroyer handed to the picture array when a column is released. The array holds untyped
// pointers and void ** does not convert to Imagen_t **, so the element is first brought into a
// typed local whose address imagen_destruye can take.
void i_destruye_imagen(void **imagen)
{
    Imagen_t *img = static_cast<Imagen_t *>(*imagen);
    imagen_destruye(&img);
    *imagen = nullptr;
}

// Copies sizeof(T) bytes out of the item, so T has to be the type the host really stores at the
// offset: asking for a double where the record holds an unsigned short would pull in neighbouring
// fields. Nothing here compares T with the column's tipoDato; choosing the right reader is the
// caller's duty.
template <typename T>
T i_lee(Columna_t *columna, void *item)
{
    T valor;
    std::memcpy(&valor, columna_direccion_valor(columna, item), sizeof valor);
    return valor;
}

// Mirror of i_lee: overwrites sizeof(T) bytes at the column's place. T is deduced from the
// argument, so the value must already have the stored type; a plain 0 would deduce int and spill
// over the field after an unsigned short.
template <typename T>
void i_escribe(Columna_t *columna, void *item, T valor)
{
    std::memcpy(columna_direccion_valor(columna, item), &valor, sizeof valor);
}

} // namespace

// A null *aux returns at once, which lets i_destruye_columna call this for the background, font
// colour and bold values whether or not the column has them. The callbacks belong to the record
// since i_crea_columna_aux took them over, so they go before its memory. Clearing the pointer
// makes a second call do nothing.
void columnaAux_destruye(columnaAux **aux)
{
    vst_assert_no_null(aux);
    if (*aux == nullptr)
        return;
    callback_nousar_destruye(&(*aux)->dameIndice);
    callback_nousar_destruye(&(*aux)->dameImagen);
    spy_free(*aux);
    *aux = nullptr;
}

// Tells i_crea_columna which types need no numeric range or precision. The coded and date types
// are not listed and fall to the default, which is why their constructors still pass a valid range
// of 0 to 0 with precision 1.
UBBOOL columna_es_tipo_texto(ubulong tipoDato)
{
    switch (tipoDato) {
    case COLUMNA_CADENA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_UNICODE:
    case COLUMNA_CADENA_UNICODE:
        return CIERTO;
    default:
        return FALSO;
    }
}

// Common end of the constructors. The title, the type name and the units text are copied into the
// record, so the caller may release its own strings after the call. The checks come before the
// allocation, so a refused column leaves nothing to free.
Columna_t *i_crea_columna(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                          lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                          double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                          const wchar_t *textoUnidades, UBBOOL ordenable, UBBOOL conSeparadorMiles,
                          UBBOOL conValorIndefinido)
{
    vst_assert_no_null(titulo);
    // COLUMNA_GENERICA_UNICODE is taken as the highest type value. A type added after it would be
    // refused here, and would also need a case in i_alineacion_efectiva, whose switch treats
    // unlisted types as an error.
    vst_assert(tipoDato <= COLUMNA_GENERICA_UNICODE);
    if (columna_es_tipo_texto(tipoDato) == FALSO) {
        // The negated form also refuses a NaN limit, because comparisons with NaN are false. Equal
        // limits pass, as with the 0 and 0 that the plain constructors send; a minimum of 10 with
        // a maximum of 5 is an error.
        if (!(rangoMinimo <= rangoMaximo + i_PRECISION_LISTAS_DOUBLE))
            error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, i_PRECISION_LISTAS_DOUBLE)", VST_LUGAR,
                          __LINE__, 0);
        // The step has to exceed the tolerance, so zero, negative and NaN steps are refused.
        // Constructors that take no step from their caller pass 1.
        if (!(precision > i_PRECISION_LISTAS_DOUBLE))
            error_interno("ES_MAYOR_CERO_PREC(precision, i_PRECISION_LISTAS_DOUBLE)", VST_LUGAR, __LINE__, 0);
    }

    // The record starts zeroed, so the pointers not set below are null. i_destruye_columna and the
    // setters that test a field for null before replacing it depend on that.
    Columna_t *columna = static_cast<Columna_t *>(ubixspy_nousar_calloc(1, sizeof(Columna_t)));
    // The type name is optional: generic columns pass null, and i_chequea_tipo_columna then
    // accepts the column for a list of whatever item type.
    columna->tipoDatos = tipoDatos != nullptr ? cad_copia_cadena(tipoDatos) : nullptr;
    columna->id = nullptr;
    columna->titulo = widestr_copia(titulo);
    // Without a unit the caller's own text is kept, or an empty one for null. With a unit the
    // caller's text is ignored and the unit's name goes in parentheses: a name of "mm" gives
    // "(mm)".
    if (unidades == LISTA_COLUMNA_SIN_UNIDADES)
        columna->textoUnidades = widestr_copia(textoUnidades != nullptr ? textoUnidades : L"");
    else
        columna->textoUnidades = copiaforu_nousar_formatea(L"(%ls)", cnv_strextunids(unidades));

    columna->esEditable = esEditable;
    columna->esVisible = CIERTO;
    // The default mark is stored, not a resolved side. i_alineacion_efectiva resolves it on each
    // query, so a constructor that changes the cell kind after this call still gets the alignment
    // of its final kind.
    columna->alineacionTitulo = LISTA_ALINEACION_DEFECTO;
    columna->alineacion = LISTA_ALINEACION_DEFECTO;
    columna->redimensionableEnProporcion = FALSO;
    columna->proporcion = 0.1;
    columna->conAnchoMaximoContenido = FALSO;
    columna->modoCalculoAncho = FALSO;
    columna->valorCalculoAncho = 0;
    // Columns start as text cells; the specialised constructors overwrite this after the creation,
    // never before, since the record does not exist until here.
    columna->tipoItemCelda = LISTA_COL_TIPO_TEXTO;
    // The offset counts from the item, or from the record dameEstructura returns when there is
    // one. Columns with no stored value bring i_SIN_OFFSET, which columna_direccion_valor refuses.
    columna->offset = offset;
    columna->dameEstructura = dameEstructura;
    columna->tipoDato = tipoDato;
    /* Ranges are given in the column's own unit and kept so. */
    columna->rangoMinimo = rangoMinimo;
    columna->rangoMaximo = rangoMaximo;
    columna->precision = precision;
    columna->unidades = unidades;
    columna->conSeparadorMiles = conSeparadorMiles;
    columna->mostrarValoresCero = CIERTO;
    columna->indiceColumnaSecundariaOrdenar = 0;
    columna->conValorIndefinido = conValorIndefinido;

    // The test is against CIERTO itself, so another non-zero value does not make the column
    // sortable. A sortable column gets both halves of the feature: a comparison chosen from its
    // stored type and a title receiver that starts the sort.
    if (ordenable == CIERTO) {
        columna->func_compara_datos_para_ordenar_por_defecto = i_orden_comparacion_por_defecto(tipoDato);
        listarcp_anadeReceptor2(&columna->receptoresTitulo, rcpcolum_crea(i_orden_al_pulsar_titulo));
    }
    // Installed for sortable and unsortable columns alike, once the record is filled in, because
    // the call receives the whole column.
    sespanel_instala_receptor_titulo_columna(columna);
    return columna;
}

// Creation from an 8-bit title. The title is widened into a temporary owned by a local object, so
// it is released on normal return as well as when an error unwinds through the call.
Columna_t *i_crea_columna_titulo_ansi(const char *titulo, const char *tipoDatos, uint64_t offset,
                                      lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                      double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                      UBBOOL ordenable, UBBOOL conSeparadorMiles, UBBOOL conValorIndefinido)
{
    vst_assert_no_null(titulo);
    /* Released also when a precondition of the creation fails. */
    struct Titulo {
        wchar_t *texto;
        ~Titulo() { widestr_destruye(&texto); }
    } tituloU{unicode_convierte_ANSI_a_UNICODE(titulo)};
    // The temporary title may die at the end of this function because i_crea_columna keeps a copy.
    // The null stands for the units text: these callers have none, and a column without unit then
    // stores an empty text.
    return i_crea_columna(tituloU.texto, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, nullptr, ordenable, conSeparadorMiles,
                          conValorIndefinido);
}

// Wide-title counterpart of i_crea_columna_titulo_ansi. It converts nothing and leaves the null
// check of the title to i_crea_columna.
Columna_t *i_crea_columna_titulo_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                   lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                   double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                   UBBOOL ordenable, UBBOOL conSeparadorMiles, UBBOOL conValorIndefinido)
{
    return i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, nullptr, ordenable, conSeparadorMiles,
                          conValorIndefinido);
}

// Releases the column and what it owns, then clears the caller's pointer. The datum of a
// calculated column (datoExtra), its type name (tipoExtra) and datoPonerControl are not touched:
// the column merely points at them, and they stay with whoever supplied them.
void i_destruye_columna(Columna_t **columna)
{
    vst_assert_no_null(columna);
    Columna_t *c = *columna;
    // A null column is an error here, unlike a null value in columnaAux_destruye. Code that may
    // hold no column has to test first, as the guard in i_con_registro does.
    vst_assert_no_null(c);
    /* The alternatives and the filter are released by their own modules. */
    i_columna_destruye_filtro_y_alternativas(c);

    ubixstr_destruye(&c->id);
    widestr_destruye(&c->titulo);
    widestr_destruye(&c->textoUnidades);
    callback_nousar_destruye(&c->tooltipParaCelda);
    callback_nousar_destruye(&c->tooltipParaCelda_u);
    widestr_destruye(&c->ayuda);
    widestr_destruye(&c->textoBoton);
    imagen_destruye_opcional(&c->iconoBoton);
    // Plain columns have no option array, and drop-downs fed by a callback have none either. The
    // value table and the active flags are tested separately because a drop-down may carry options
    // without one or the other.
    if (c->opciones != nullptr)
        arr_DestruyeCadenaU(&c->opciones);
    if (c->correspondencia_id_a_ind_popup_no_correlativo != nullptr)
        arr_DestruyeULong(&c->correspondencia_id_a_ind_popup_no_correlativo);
    if (c->opcionesActivas != nullptr)
        arr_DestruyeBool(&c->opcionesActivas);
    callback_nousar_destruye(&c->dameVisibilidad);
    // Each receiver list is released with the destroyer of its own receiver type. A receiver added
    // to a column therefore belongs to it; the caller of lista_nousar_columnaCreaBoton_u must not
    // release the one it passed.
    listarcp_destruyeListaReceptores(&c->receptoresTitulo, rcpcolum_destruye, ReceptorColumna_t);
    listarcp_destruyeListaReceptores(&c->receptoresColumna, rcpaccion_destruye, ReceptorAccion_t);
    listarcp_destruyeListaReceptores(&c->receptoresSeleccionColumna, rcpitsel_destruye, ReceptorSeleccion_t);
    // The column took the picture array over in i_toma_imagenes, so both the pictures and the
    // array end here; i_destruye_imagen handles the elements.
    if (c->imagenes != nullptr)
        arr_nousar_DestruyeEstructuras(&c->imagenes, i_destruye_imagen);
    callback_nousar_destruye(&c->dameIndiceIcono);
    callback_nousar_destruye(&c->callback_pulsado_columna_iconos);
    columnaAux_destruye(&c->colorFondo);
    columnaAux_destruye(&c->colorFuente);
    columnaAux_destruye(&c->fuenteNegrita);
    // The text record is the one that can own its datum: when a destroyer was supplied it receives
    // the address of the datum, before the record holding both is freed. Without a destroyer the
    // datum remains the host's.
    if (c->datosColumnaGenericaCadena != nullptr) {
        if (c->datosColumnaGenericaCadena->destruyeDato != nullptr)
            c->datosColumnaGenericaCadena->destruyeDato(&c->datosColumnaGenericaCadena->dato);
        spy_free(c->datosColumnaGenericaCadena);
    }
    // The numeric, boolean, coded and date records are freed without touching their dato, which
    // was stored as a plain pointer. The host has to keep that datum alive for as long as the
    // column may call back with it, and release it itself.
    spy_free(c->datosColumnaGenericaDouble);
    spy_free(c->datosColumnaGenericaULong);
    spy_free(c->datosColumnaGenericaLong);
    spy_free(c->datosColumnaGenericaBool);
    spy_free(c->datosColumnaCodificada);
    spy_free(c->datosColumnaGenericaTM);
    callback_nousar_destruye(&c->rellenaCeldaRibbon);
    callback_nousar_destruye(&c->callbackCeldaRibbon);
    callback_nousar_destruye(&c->callback_marcado_checks_columna_lista_por_programa_celda_ribbon);
    callback_nousar_destruye(&c->callback_ordena_columna_lista_por_programa);
    ubixstr_destruye(&c->tipoDatos);
    callback_nousar_destruye(&c->callback_notifica_antes_procesar_varias_filas_evt_btn_cabecera);
    callback_nousar_destruye(&c->callback_notifica_tras_procesar_varias_filas_evt_btn_cabecera);
    spy_free(c);
    *columna = nullptr;
}

/* ---- Item type names ---- */

namespace {

// Recognises the type names that are exempt from checking: those with "_item_" inside, such as
// "pedido_item_t". The underscore on each side is required, so "item_t" does not qualify.
bool i_contiene_item(const char *tipo)
{
    return std::strstr(tipo, "_item_") != nullptr;
}

} // namespace

// Raises an error when a column built for one record type is put on a list of another, which would
// make its offset point into the wrong fields. A missing name on either side means there is
// nothing to compare, and the column is accepted.
void i_chequea_tipo_columna(const char *tipoDatosLista, const Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoDatos == nullptr || tipoDatosLista == nullptr)
        return;
    // An "_item_" name on either side is enough to skip the comparison, so such a list accepts
    // columns declared over a different type.
    if (i_contiene_item(tipoDatosLista) || i_contiene_item(columna->tipoDatos))
        return;
    const char *tipo = columna->tipoDatos;
    // The column's name may carry the keywords the host wrote in its declaration, while the list's
    // name is compared as it is. A column of "const struct cliente_t" fits a list of "cliente_t":
    // the 13 characters of the prefix are skipped and the rest must be equal.
    if (cad_empieza_por(tipo, "const struct ") == CIERTO) {
        tipo += std::strlen("const struct ");
        if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO)
            error_interno("cad_cadenas_iguales(lista->tipoDatos, tipo)", VST_LUGAR, __LINE__, 0);
    } else if (cad_empieza_por(tipo, "struct ") == CIERTO) {
        // Same treatment for a bare "struct " prefix, 7 characters long. A name such as "const
        // cliente_t" matches neither prefix and goes to the plain comparison below, where it must
        // equal the list's name in full.
        tipo += std::strlen("struct ");
        if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO)
            error_interno("cad_cadenas_iguales(lista->tipoDatos, tipo)", VST_LUGAR, __LINE__, 0);
    } else if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO) {
        error_interno("cad_cadenas_iguales(lista->tipoDatos, columna->tipoDatos)", VST_LUGAR, __LINE__, 0);
    }
}

// Stricter sibling of i_chequea_tipo_columna, for the type name of an item: both names are
// required and no keyword is stripped, so "struct cliente_t" does not match "cliente_t". The
// "_item_" exemption still applies.
void i_chequea_tipo_item_nombre(const char *tipoDatosLista, const char *tipo)
{
    vst_assert_no_null(tipoDatosLista);
    vst_assert_no_null(tipo);
    if (i_contiene_item(tipo) || i_contiene_item(tipoDatosLista))
        return;
    if (cad_cadenas_iguales(tipo, tipoDatosLista) == FALSO)
        error_interno("cad_cadenas_iguales(tipo, lista->tipoDatos)", VST_LUGAR, __LINE__, 0);
}

/* ---- Values in the items ---- */

unsigned char *columna_direccion_valor(Columna_t *columna, void *item)
{
    // Computes where a column's value lives for one item. It is the common step of the typed
    // readers and writers and of columna_valor_generico, so its checks cover them too. The address
    // belongs to the host's memory and lasts as long as that record does.
    vst_assert_no_null(columna);
    vst_assert_no_null(item);
    // Calculated, button and ribbon-cell columns have no place in the item. Adding the mark to the
    // base as though it were a distance would give a meaningless address.
    vst_assert(columna->offset != i_SIN_OFFSET);
    void *base = item;
    // With a callback the value lies in another record reached from the item, and the offset
    // counts from that record. An offset of 8 means item + 8 without the callback, and 8 bytes
    // into the returned record with it; a null record is an error.
    if (columna->dameEstructura != nullptr) {
        base = columna->dameEstructura(item, columna);
        vst_assert_no_null(base);
    }
    // The base is turned into a byte pointer so that the offset counts bytes rather than elements.
    return static_cast<unsigned char *>(base) + columna->offset;
}

// The typed readers fix T for i_lee. They return a copy, so later changes to the item do not reach
// the caller.
unsigned short columna_lee_ushort(Columna_t *columna, void *item) { return i_lee<unsigned short>(columna, item); }
ubulong columna_lee_ulong(Columna_t *columna, void *item) { return i_lee<ubulong>(columna, item); }
ublong columna_lee_long(Columna_t *columna, void *item) { return i_lee<ublong>(columna, item); }
double columna_lee_double(Columna_t *columna, void *item) { return i_lee<double>(columna, item); }
UBBOOL columna_lee_bool(Columna_t *columna, void *item) { return i_lee<UBBOOL>(columna, item); }

// The typed writers let the parameter's type decide the width stored. They check neither
// esEditable nor the range; a caller that wants those rules applied has to do so beforehand.
void columna_escribe_ushort(Columna_t *columna, void *item, unsigned short valor) { i_escribe(columna, item, valor); }
void columna_escribe_ulong(Columna_t *columna, void *item, ubulong valor) { i_escribe(columna, item, valor); }
void columna_escribe_long(Columna_t *columna, void *item, ublong valor) { i_escribe(columna, item, valor); }
void columna_escribe_double(Columna_t *columna, void *item, double valor) { i_escribe(columna, item, valor); }
void columna_escribe_bool(Columna_t *columna, void *item, UBBOOL valor) { i_escribe(columna, item, valor); }

// Returns the pointer stored in the item, not a copy. It stops being valid once
// columna_escribe_cadena replaces the text, because that call destroys the old one, so a caller
// that needs it for longer must copy it.
const char *columna_lee_cadena(Columna_t *columna, void *item) { return i_lee<char *>(columna, item); }
const wchar_t *columna_lee_cadena_u(Columna_t *columna, void *item) { return i_lee<wchar_t *>(columna, item); }

// Replaces the item's 8-bit text. The item owns its text: the new one is a fresh copy and the old
// one is destroyed, so the host has to have stored a text allocated in the matching way, or null.
void columna_escribe_cadena(Columna_t *columna, void *item, const char *texto)
{
    char *viejo = i_lee<char *>(columna, item);
    // The copy is made before the old text goes, so texto may be the very pointer
    // columna_lee_cadena returned. A null texto stores null rather than an empty text.
    char *nuevo = texto != nullptr ? cad_copia_cadena(texto) : nullptr;
    // The item receives the new pointer before the old text is released, so it does not hold a
    // dangling pointer at any moment in between.
    i_escribe(columna, item, nuevo);
    ubixstr_destruye(&viejo);
}

// Wide counterpart of columna_escribe_cadena, with the same order: read the old pointer, copy,
// store, destroy. Passing back the text currently in the item therefore works.
void columna_escribe_cadena_u(Columna_t *columna, void *item, const wchar_t *texto)
{
    wchar_t *viejo = i_lee<wchar_t *>(columna, item);
    wchar_t *nuevo = widestr_copia(texto);
    i_escribe(columna, item, nuevo);
    widestr_destruye(&viejo);
}

// Turns what a cell shows into a number. The two types name the stored kinds the caller is
// prepared for, typically a plain kind and its generic counterpart. The result tells whether
// *valor holds a number; for non-blank text it comes from the number reader.
UBBOOL columna_lee_numero_de_texto(const Columna_t *columna, const wchar_t *texto, ubulong tipoDato1,
                                   ubulong tipoDato2, double *valor)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(valor);
    // Text columns have no number to read. They report success with 0 whatever the text says, and
    // before the type check, so tipoDato1 and tipoDato2 need not mention them.
    if (columna->tipoDato == COLUMNA_CADENA || columna->tipoDato == COLUMNA_CADENA_UNICODE) {
        *valor = 0.;
        return CIERTO;
    }
    vst_assert(columna->tipoDato == tipoDato1 || columna->tipoDato == tipoDato2);
    // A text counts as blank when it is null, empty or made of spaces. Other white space, such as
    // a tab, makes it non-blank and sends it to the number reader.
    bool vacio = true;
    for (const wchar_t *c = texto; c != nullptr && *c != L'\0'; c++)
        if (*c != L' ')
            vacio = false;
    // Blank text is accepted instead of failing. For a COLUMNA_ULONG column with an undefined
    // value it gives 4294967295; for a COLUMNA_DOUBLE column it gives 0 even when
    // conValorIndefinido is set, since the undefined value is tied to the unsigned types.
    if (vacio) {
        /* An empty cell shows the column's undefined value or a hidden zero. */
        bool indefinido = columna->conValorIndefinido == CIERTO &&
                          (columna->tipoDato == COLUMNA_ULONG || columna->tipoDato == COLUMNA_GENERICA_ULONG);
        *valor = indefinido ? 4294967295.0 : 0.;
        return CIERTO;
    }
    // The column's thousands separator setting and unit travel with the text, so the reading
    // follows the same conventions the column was created with. The range is not checked here.
    return toolkit_leeNumeroConDecimales(texto, valor, columna->conSeparadorMiles, columna->unidades);
}

// Counts the lines a title needs. It starts at 1 and adds one per line feed: an empty title gives
// 1, "Precio\nneto" gives 2, and a title ending in a line feed counts the empty last line too.
ubulong columna_num_lineas_titulo(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    ubulong lineas = 1;
    for (const wchar_t *c = columna->titulo; *c != L'\0'; c++)
        if (*c == L'\n')
            lineas++;
    return lineas;
}

/* ---- Alignment ---- */

ubulong i_alineacion_efectiva(const Columna_t *columna, ubulong alineacion)
{
    // Resolves a stored alignment into a real side. The cell kind is asked first and the stored
    // type second, because a check box or drop-down over a number should not be pushed to the
    // right as the bare number would.
    vst_assert_no_null(columna);
    // An alignment set explicitly wins and skips both switches. The cell kind and data type matter
    // just for the default mark.
    if (alineacion != LISTA_ALINEACION_DEFECTO)
        return alineacion;
    switch (columna->tipoItemCelda) {
    // A check column over COLUMNA_BOOL is centred here; the same stored type shown as text would
    // reach the second switch and go left.
    case LISTA_COL_TIPO_CHECK:
        return LISTA_ALINEACION_CENTRO;
    case LISTA_COL_TIPO_CAJASEL:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_FECHA:
    case LISTA_COL_TIPO_COLORES_RGB:
    case LISTA_COL_TIPO_CELDA_RIBBON:
        return LISTA_ALINEACION_IZQUIERDA;
    case LISTA_COL_TIPO_TEXTO:
        // Text cells are the one kind that leaves this switch, so that the data type can decide. A
        // new cell kind must be added to one of the cases or it ends in the error below.
        break;
    default:
        vst_default_error();
    }
    // Numbers go right so that their digits line up, and texts, booleans and dates go left. A
    // COLUMNA_DOUBLE text column gives the right side. COLUMNA_CODIFICADA is listed among the
    // numbers, though the columns built here for it are drop-downs and return earlier.
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_CODIFICADA:
    case COLUMNA_USHORT:
    case COLUMNA_ULONG:
    case COLUMNA_LONG:
    case COLUMNA_DOUBLE:
        return LISTA_ALINEACION_DERECHA;
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_BOOL:
    case COLUMNA_GENERICA_TM:
    case COLUMNA_BOOL:
    case COLUMNA_CADENA:
    case COLUMNA_CADENA_UNICODE:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_UNICODE:
        return LISTA_ALINEACION_IZQUIERDA;
    default:
        vst_default_error();
    }
}

namespace {

// Shared body of the six alignment setters. The title changes in all of them; the cells follow
// just when tambienCeldas is set, so no setter here moves the cells and leaves the title behind.
void i_alinea(Columna_t *columna, ubulong alineacion, bool tambienCeldas)
{
    vst_assert_no_null(columna);
    columna->alineacionTitulo = alineacion;
    if (tambienCeldas)
        columna->alineacion = alineacion;
}

} // namespace

void lista_columnaAlinearIzquierda(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_IZQUIERDA, true); }
void lista_columnaAlinearDerecha(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_DERECHA, true); }
void lista_columnaAlinearCentro(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_CENTRO, true); }
// The setters ending in Titulo leave the cells as they were. To give cells and title different
// sides, align both first and the title afterwards: the other order would overwrite the title's
// side.
void lista_columnaAlinearIzquierdaTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_IZQUIERDA, false); }
void lista_columnaAlinearDerechaTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_DERECHA, false); }
void lista_columnaAlinearCentroTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_CENTRO, false); }

// Returns the resolved side of the cells, so the default mark does not come out of it for the
// known cell kinds and types.
ubulong lista_getAlinecionColumna(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return i_alineacion_efectiva(columna, columna->alineacion);
}

// The title is resolved by the same rules as the cells: with the default mark in both, a numeric
// column has its title on the right, over its numbers.
ubulong lista_getAlinecionColumnaTitulo(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return i_alineacion_efectiva(columna, columna->alineacionTitulo);
}

// Works on the resolved side, so a numeric text column answers CIERTO without having been aligned
// explicitly.
UBBOOL lista_columnaTieneAlineacionDerecha(const Columna_t *columna)
{
    return lista_getAlinecionColumna(columna) == LISTA_ALINEACION_DERECHA ? CIERTO : FALSO;
}

// Gives the type a cell shows, which may differ from the one it stores.
ubulong lista_getTipoMostradoExt(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    // A drop-down shows the text of an option even when it stores a number: a COLUMNA_ULONG
    // drop-down answers COLUMNA_CADENA.
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL)
        return COLUMNA_CADENA;
    // A ribbon cell is created as COLUMNA_CADENA_UNICODE, but that type is nominal, since it has
    // no place in the item; it is reported as generic.
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON)
        return COLUMNA_GENERICA;
    return columna->tipoDato;
}

// Turns proportional resizing on and replaces the 0.1 set at creation. The proportion is stored as
// given, without a range check, and there is no counterpart here that turns the mode off again.
void lista_setColumnaRedimensionableEnProporcion(Columna_t *columna, double proporcion)
{
    vst_assert_no_null(columna);
    columna->redimensionableEnProporcion = CIERTO;
    columna->proporcion = proporcion;
}

/* ---- Constructors ---- */

Columna_t *lista_nousar_columnaCrea(const char *titulo, const char *tipoDatos, uint64_t offset,
                                    lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                    UBBOOL ordenable)
{
    // The limits 0 and 0 with step 1 are placeholders that satisfy the checks of i_crea_columna
    // for numeric types. A numeric column that needs real limits should come from the Num
    // constructors.
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0., 0., 1.,
                                      LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
}

// Replaces the column's identifier with a copy of id. The old one is released first, so id must
// not be a pointer into the column's present identifier.
void lista_columnaSetId(Columna_t *columna, const char *id)
{
    vst_assert_no_null(columna);
    if (columna->id != NULL)
        ubixstr_destruye(&columna->id);
    // Null and empty identifiers are treated alike: nothing is copied for them, so an empty text
    // is not stored as an identifier.
    if (id != NULL && id[0] != '\0')
        columna->id = cad_copia_cadena(id);
}

Columna_t *lista_nousar_columnaCreaU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                     lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                     UBBOOL ordenable)
{
    // Same placeholder range as the 8-bit version; the title is the one thing that arrives in
    // another form.
    return i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0., 0., 1.,
                                   LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
}

// Numeric creation with the caller's range, step and unit. The limits are in the column's own unit
// and the step must be positive. The units label comes from the unit alone, because this variant
// has no parameter for a text.
Columna_t *lista_nousar_columnaCreaNum(const char *titulo, const char *tipoDatos, uint64_t offset,
                                       lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                       double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                       UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable,
                                      rangoMinimo, rangoMaximo, precision, unidades, ordenable, conSeparadorMiles,
                                      FALSO);
}

// Goes straight to i_crea_columna because it carries a units text, which i_crea_columna_titulo_u
// has no parameter for. That text is used just when unidades is LISTA_COLUMNA_SIN_UNIDADES.
Columna_t *lista_nousar_columnaCreaNum_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                         lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                         double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                         const wchar_t *textoUnidades, UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, textoUnidades, ordenable, conSeparadorMiles, FALSO);
}

// The whole-number limits travel as double, which holds whole numbers up to 2^53 exactly, so
// 32-bit limits arrive unchanged. A step of 0 is refused by i_crea_columna; whole numbers normally
// take 1.
Columna_t *lista_nousar_columnaCreaLong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                        lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                        ublong rangoMinimo, ublong rangoMaximo, ublong precision,
                                        UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_LONG, esEditable,
                                      rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                      conSeparadorMiles, FALSO);
}

Columna_t *lista_nousar_columnaCreaLong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                          lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                          ublong rangoMinimo, ublong rangoMaximo, ublong precision,
                                          UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_LONG, esEditable,
                                   rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                   conSeparadorMiles, FALSO);
}

// Fixes the stored type to COLUMNA_ULONG, so the item's field must be an ubulong. An empty cell of
// this column reads as 0, because the undefined value is not requested.
Columna_t *lista_nousar_columnaCreaULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                         lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                         ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                         UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG, esEditable,
                                      rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                      conSeparadorMiles, FALSO);
}

Columna_t *lista_nousar_columnaCreaULong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                           lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                           ubulong rangoMinimo, ubulong rangoMaximo, ubulong precision,
                                           UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG, esEditable,
                                   rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                   conSeparadorMiles, FALSO);
}

// The field in the item must be an unsigned short. The limits have that type as well, so they
// cannot exceed what the field can store.
Columna_t *lista_nousar_columnaCreaUShort(const char *titulo, const char *tipoDatos, uint64_t offset,
                                          lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                          unsigned short rangoMinimo, unsigned short rangoMaximo,
                                          unsigned short precision, UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_USHORT, esEditable,
                                      rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                      conSeparadorMiles, FALSO);
}

Columna_t *lista_nousar_columnaCreaUShort_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                            lista_dameEstructura_t dameEstructura, UBBOOL esEditable,
                                            unsigned short rangoMinimo, unsigned short rangoMaximo,
                                            unsigned short precision, UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_USHORT, esEditable,
                                   rangoMinimo, rangoMaximo, precision, LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                   conSeparadorMiles, FALSO);
}

namespace {

// Sets the cell kind over the text kind i_crea_columna left, and returns the column so that the
// constructors can chain the calls.
Columna_t *i_con_celda(Columna_t *columna, ubulong tipoItemCelda)
{
    columna->tipoItemCelda = tipoItemCelda;
    return columna;
}

/* Check boxes sort unchecked first (their header menu offers the sort). */
/* Check-box columns: the check-box comparison, and the check-column menu
 * when the title is clicked. */
Columna_t *i_con_checks(Columna_t *columna)
{
    // The check columns are created with ordenable FALSO, so i_crea_columna gave them neither a
    // comparison nor the receiver that sorts on a title click. The comparison set here is there
    // for the menu's sort.
    columna->func_compara_datos_para_ordenar_por_defecto = i_orden_comparacion_checks();
    i_lista_anade_popup_marcar_checks(columna);
    return i_con_celda(columna, LISTA_COL_TIPO_CHECK);
}

/* Colour columns: an editable one opens its colour pop-up when the title
 * is clicked. */
static Columna_t *i_con_color(Columna_t *columna, ubulong tipoItemCelda, UBBOOL esEditable)
{
    // A read-only colour column gets no pop-up on its title, as its colours may not be changed.
    // The cell kind is set in both cases.
    if (esEditable == CIERTO)
        i_lista_anade_popup_color(columna);
    return i_con_celda(columna, tipoItemCelda);
}

// Marks a column whose text refers to something else. The constructors that use it take no
// dameEstructura, so the text has to lie in the item itself.
Columna_t *i_referencia(Columna_t *columna)
{
    columna->esReferencia = CIERTO;
    return columna;
}

} // namespace

// The stored value must be an UBBOOL, with 0 to 1 as its range. Sorting by title click is off
// because the title opens the check menu instead.
Columna_t *lista_nousar_columnaCreaCheckBox(const char *titulo, const char *tipoDatos, uint64_t offset,
                                            lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_checks(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_BOOL,
                                                   esEditable, 0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                   FALSO, FALSO));
}

Columna_t *lista_nousar_columnaCreaCheckBoxU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                             lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_checks(i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_BOOL, esEditable,
                                                0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO));
}

// An 8-bit text stored in the item, sortable by its title. The wide title of the _u2 variant does
// not change the stored text, which is 8-bit there too.
Columna_t *lista_nousar_columnaCreaReferencia2(const char *titulo, const char *tipoDatos, uint64_t offset,
                                               UBBOOL esEditable)
{
    return i_referencia(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, nullptr, COLUMNA_CADENA, esEditable,
                                                   0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO));
}

Columna_t *lista_nousar_columnaCreaReferencia_u2(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                 UBBOOL esEditable)
{
    return i_referencia(i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_CADENA, esEditable, 0.,
                                                0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO));
}

// The variant whose stored text is wide as well as its title: the item's field must be a wchar_t
// pointer. Mixing it up with the _u2 variant would make the readers interpret the text in the
// wrong width.
Columna_t *lista_nousar_columnaCreaReferenciaU2(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                UBBOOL esEditable)
{
    return i_referencia(i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_CADENA_UNICODE,
                                                esEditable, 0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO,
                                                FALSO));
}

// The item stores the colour as an ubulong limited to 0 to 253, in contrast to the RGB variant,
// which accepts the full 32-bit range. The two also differ in cell kind.
Columna_t *lista_nousar_columnaCreaColorULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_color(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG,
                                                  esEditable, 0., 253., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                  FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES, esEditable);
}

Columna_t *lista_nousar_columnaCreaColorULong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_color(i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG,
                                               esEditable, 0., 253., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO,
                                               FALSO),
                       LISTA_COL_TIPO_COLORES, esEditable);
}

// The range spans the whole unsigned 32-bit range, so no stored colour of that width is out of
// bounds. There is no dameEstructura parameter, so the value has to lie in the item itself.
Columna_t *lista_nousar_columnaCreaColorRGBULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                 UBBOOL esEditable)
{
    return i_con_color(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                                  4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES_RGB, esEditable);
}

Columna_t *lista_nousar_columnaCreaColorRGBULong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                   UBBOOL esEditable)
{
    return i_con_color(i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                               4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES_RGB, esEditable);
}

/* ---- Drop-down columns over arrays of option texts ---- */

namespace {

/* The column becomes a drop-down over opciones (taken over; NULL: options
 * by callback or none), with the booleans of the offered options and the
 * stored value of each option (both taken over, may be NULL). The range is
 * 0 to the number of options minus 1, or 0 to 4294967295 without them. */
Columna_t *i_popup_establece_ex(Columna_t *columna, ArrCadenaU *opciones, ArrBool *activas,
                                columna_dameOpciones_t dameOpciones, ArrULong *correspondencia)
{
    // Each pointer is assigned without releasing a previous one, so this is for a column just
    // created. To change the options of a column in use there is lista_columnaPopupCambiaOpciones,
    // which frees the old arrays.
    vst_assert_no_null(columna);
    columna->tipoItemCelda = LISTA_COL_TIPO_CAJASEL;
    columna->opciones = opciones;
    columna->opcionesActivas = activas;
    columna->dameOpciones = dameOpciones;
    columna->correspondencia_id_a_ind_popup_no_correlativo = correspondencia;
    columna->rangoMinimo = 0.;
    // The range set at creation is replaced in both branches, which is why the drop-down
    // constructors can pass 0 and 0 there.
    if (opciones != nullptr) {
        ubulong numOpciones = arr_NumElemsCadenaU(opciones);
        // The flags are indexed like the options, so an array of another length would leave
        // options without a flag or flags without an option.
        if (activas != nullptr && numOpciones != arr_NumElemsBool(activas))
            error_interno("numOpciones == arr_NumElemsBOOL(visibilidad)", VST_LUGAR, __LINE__, 0);
        // Three options give 0 to 2. The limit counts options even when a value table maps them to
        // other stored numbers, so a table of 10, 20 and 35 also gives 2. The conversion to double
        // comes before the subtraction, which keeps an empty array from wrapping around as
        // unsigned.
        columna->rangoMaximo = static_cast<double>(numOpciones) - 1.;
    } else {
        // With a callback the number of options is not known at creation, so the limit is left
        // wide open.
        columna->rangoMaximo = 4294967295.;
    }
    return columna;
}

// Plain drop-down: the array is required, each option is offered, and the stored value is the
// option's own index, as there is no value table.
Columna_t *i_popup_establece(Columna_t *columna, ArrCadenaU *opciones)
{
    vst_assert_no_null(opciones);
    return i_popup_establece_ex(columna, opciones, nullptr, nullptr, nullptr);
}

// Builds a new wide array in the same order as the 8-bit one. The caller keeps its own array; the
// result is meant to be taken over by the column.
ArrCadenaU *i_opciones_de_ansi(const ArrCadena *textos)
{
    vst_assert_no_null(textos);
    ubulong num = arr_NumElemsCadena(textos);
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num; i++) {
        const char *texto = arr_GetCadena(textos, i);
        // A null entry becomes an empty text instead of being skipped. Skipping it would shift the
        // following options by one, and their indexes are what the items store.
        wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto != nullptr ? texto : "");
        arr_AppendCadenaU(opciones, textoU);
        // The converted text is destroyed right after the append, so the array has to hold its own
        // copy of it by then.
        widestr_destruye(&textoU);
    }
    return opciones;
}

// The column gets its own copy, because it destroys its options at the end while the caller's
// array stays with the caller.
ArrCadenaU *i_opciones_copia(const ArrCadenaU *textos)
{
    vst_assert_no_null(textos);
    return arr_CopiaCadenaU(textos);
}

} // namespace

// Sortable drop-down whose items store the option's index in a field of the given type. Editing or
// freeing textos after the call does not affect the column.
Columna_t *lista_nousar_columnaCreaPopupArr(const char *titulo, const char *tipoDatos, uint64_t offset,
                                            lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                            const ArrCadena *textos, UBBOOL esEditable)
{
    // Checked before the column is created: failing later, inside i_opciones_de_ansi, would leave
    // the new column without an owner.
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable,
                                                    0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_de_ansi(textos));
}

// Wide counterpart of lista_nousar_columnaCreaPopupArr: the texts are copied as they are, without
// conversion.
Columna_t *lista_nousar_columnaCreaPopupArr_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                              const ArrCadenaU *textos, UBBOOL esEditable)
{
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0.,
                                                 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_copia(textos));
}

// Unlike the PopupArr constructors it lets the caller decide whether the column sorts, and takes
// no dameEstructura, so the value lies in the item itself.
Columna_t *lista_nousar_columnaCreaCadenaPopup(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                               ubulong tipoDato, const ArrCadenaU *textos, UBBOOL esEditable,
                                               UBBOOL ordenable)
{
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, tipoDato, esEditable, 0., 0.,
                                                 1., LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_copia(textos));
}

/* ---- Drop-downs over pairs, callbacks and stored values ---- */

namespace {

/* A wide copy of an 8-bit text, released also when an assertion passes
 * through the call it serves. */
struct i_texto_u {
    wchar_t *texto;
    // A null source stays null instead of becoming an empty text. That matters for the callers:
    // i_popup_pares reads null as an absent pair, and the button setter reads it as leave the text
    // alone.
    explicit i_texto_u(const char *ansi)
        : texto(ansi != nullptr ? unicode_convierte_ANSI_a_UNICODE(ansi) : nullptr)
    {
    }
    ~i_texto_u() { widestr_destruye(&texto); }
    // Copying is disabled because two objects with the same pointer would both destroy it.
    i_texto_u(const i_texto_u &) = delete;
    i_texto_u &operator=(const i_texto_u &) = delete;
};

/* An option index whose low 16 bits are all set shows no option: a pair may
 * not use it, and it bounds the option array a pair builds. */
constexpr ubulong i_INDICE_OPCION_INDEFINIDA = 65535;

// Builds a drop-down from up to nine pairs of text and stored value. The option array is indexed
// by the stored value, so no value table is needed; gaps between the values are slots without text
// that are not marked as offered.
Columna_t *i_popup_pares(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                         lista_dameEstructura_t dameEstructura, ubulong tipoDato, ubulong numTextos,
                         const wchar_t *const textos[9], const ubulong valores[9], UBBOOL esEditable)
{
    // numTextos is checked against the minimum of two and not used again. The pairs that take part
    // are the ones whose text is not null, wherever they stand among the nine.
    if (!(numTextos >= 2))
        error_interno("numTextos >= 2", VST_LUGAR, __LINE__, 0);
    vst_assert_no_null(textos[0]);
    vst_assert_no_null(textos[1]);
    /* Only the pairs that carry a text count: an absent pair's value would
     * widen the option array for nothing (and ULONG_MAX would overflow it). */
    ubulong maximo = 0;
    for (int i = 0; i < 9; i++) {
        // An empty text is not null, so a pair with "" takes part and its value counts.
        if (textos[i] == nullptr)
            continue;
        // The greatest value accepted is 65534. The bound also limits the arrays below to 65535
        // slots, since they grow with the value and not with the number of pairs.
        if (!(valores[i] < i_INDICE_OPCION_INDEFINIDA))
            error_interno("valor < 65535", VST_LUGAR, __LINE__, 0);
        if (valores[i] > maximo)
            maximo = valores[i];
    }
    // Created before the arrays: if the checks in i_crea_columna fail, there is no array to
    // release yet.
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0.,
                                        static_cast<double>(maximo), 1., LISTA_COLUMNA_SIN_UNIDADES, nullptr, CIERTO,
                                        FALSO, FALSO);
    // One slot per value from 0 to the maximum. Pairs with values 0, 3 and 5 give 6 slots, and
    // slots 1, 2 and 4 stay without a text.
    ArrCadenaU *opciones = arr_CreaCadenaU(maximo + 1);
    ArrBool *activas = arr_CreaBool(maximo + 1);
    // One condition text per pair, in the same order as textos, so the error names the pair that
    // collided: a repeated value in the third pair reports valor3.
    static const char *const condiciones[9] = {
        "arr_GetCADENA_u(textosEnum, valor1)==NULL", "arr_GetCADENA_u(textosEnum, valor2)==NULL",
        "arr_GetCADENA_u(textosEnum, valor3)==NULL", "arr_GetCADENA_u(textosEnum, valor4)==NULL",
        "arr_GetCADENA_u(textosEnum, valor5)==NULL", "arr_GetCADENA_u(textosEnum, valor6)==NULL",
        "arr_GetCADENA_u(textosEnum, valor7)==NULL", "arr_GetCADENA_u(textosEnum, valor8)==NULL",
        "arr_GetCADENA_u(textosEnum, valor9)==NULL"};
    for (int i = 0; i < 9; i++) {
        if (textos[i] == nullptr)
            continue;
        // A slot already filled means two pairs share a value, and the item's number could not
        // tell which text to show. The arrays do not belong to the column yet, so all three
        // objects are released by hand before the error.
        if (arr_GetCadenaU(opciones, valores[i]) != nullptr) {
            arr_DestruyeCadenaU(&opciones);
            arr_DestruyeBool(&activas);
            i_destruye_columna(&columna);
            error_interno(condiciones[i], VST_LUGAR, __LINE__, 0);
        }
        arr_SetCadenaU(opciones, valores[i], textos[i]);
        // The flag separates real options from the gaps: the slots set here are the ones the
        // drop-down may offer.
        arr_SetBool(activas, valores[i], CIERTO);
    }
    // The column takes both arrays over. The limit is computed again from their size, maximo + 1
    // slots less 1, which is the maximo passed at creation.
    i_popup_establece_ex(columna, opciones, activas, nullptr, nullptr);
    return columna;
}

/* Options in the given order, each storing its value; with the undefined
 * option first (storing ULONG_MAX). */
Columna_t *i_popup_no_correlativo(Columna_t *columna, ArrCadenaU *opciones, const ArrULong *valores,
                                  UBBOOL conValorIndefinido, const wchar_t *textoIndefinido)
{
    // The table is copied because it may get an extra entry below and will be destroyed with the
    // column, while valores remains the caller's.
    ArrULong *correspondencia = arr_CopiaULong(valores);
    // A new array is built with the undefined text at index 0 and the old options after it. Texts
    // A and B with values 10 and 20 become the options undefined, A, B with the table ULONG_MAX,
    // 10, 20. A null undefined text appears as an empty option.
    if (conValorIndefinido == CIERTO) {
        ArrCadenaU *conIndefinido = arr_CreaCadenaU(0);
        arr_AppendCadenaU(conIndefinido, textoIndefinido != nullptr ? textoIndefinido : L"");
        for (ubulong i = 0; i < arr_NumElemsCadenaU(opciones); i++)
            arr_AppendCadenaU(conIndefinido, arr_GetCadenaU(opciones, i));
        // opciones was handed over to this function, so once its texts are in the new array the
        // old one is released here and the variable is pointed at its replacement.
        arr_DestruyeCadenaU(&opciones);
        opciones = conIndefinido;
        // Options and values are matched by index, so the table has to receive its entry at the
        // same position 0. Leaving it out would pair each option with the value of the next one.
        arr_InsertaULong(correspondencia, 0, UB_ULONG_MAX);
    }
    return i_popup_establece_ex(columna, opciones, nullptr, nullptr, correspondencia);
}

} // namespace

// Converts the 8-bit pairs and leaves the rules to i_popup_pares. Unused pairs are passed with a
// null text; their values are ignored.
Columna_t *lista_nousar_columnaCreaPopup(const char *titulo, const char *tipoDatos, uint64_t offset,
                                         lista_dameEstructura_t dameEstructura, ubulong tipoDato, ubulong numTextos,
                                         const char *texto1, ubulong valor1, const char *texto2, ubulong valor2,
                                         const char *texto3, ubulong valor3, const char *texto4, ubulong valor4,
                                         const char *texto5, ubulong valor5, const char *texto6, ubulong valor6,
                                         const char *texto7, ubulong valor7, const char *texto8, ubulong valor8,
                                         const char *texto9, ubulong valor9, UBBOOL esEditable)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    // The elements are built in place from temporaries, which the deleted copy allows since C++17.
    // The nine objects live until the function returns, so the pointers gathered in textos stay
    // valid during the whole call.
    i_texto_u t[9] = {i_texto_u(texto1), i_texto_u(texto2), i_texto_u(texto3), i_texto_u(texto4), i_texto_u(texto5),
                      i_texto_u(texto6), i_texto_u(texto7), i_texto_u(texto8), i_texto_u(texto9)};
    const wchar_t *textos[9];
    for (int i = 0; i < 9; i++)
        textos[i] = t[i].texto;
    const ubulong valores[9] = {valor1, valor2, valor3, valor4, valor5, valor6, valor7, valor8, valor9};
    return i_popup_pares(tituloU.texto, tipoDatos, offset, dameEstructura, tipoDato, numTextos, textos, valores,
                         esEditable);
}

// Wide counterpart: the texts are passed on by pointer, so they need to last just for the call.
Columna_t *lista_nousar_columnaCreaPopup_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                           lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                           ubulong numTextos, const wchar_t *texto1, ubulong valor1,
                                           const wchar_t *texto2, ubulong valor2, const wchar_t *texto3,
                                           ubulong valor3, const wchar_t *texto4, ubulong valor4,
                                           const wchar_t *texto5, ubulong valor5, const wchar_t *texto6,
                                           ubulong valor6, const wchar_t *texto7, ubulong valor7,
                                           const wchar_t *texto8, ubulong valor8, const wchar_t *texto9,
                                           ubulong valor9, UBBOOL esEditable)
{
    const wchar_t *textos[9] = {texto1, texto2, texto3, texto4, texto5, texto6, texto7, texto8, texto9};
    const ubulong valores[9] = {valor1, valor2, valor3, valor4, valor5, valor6, valor7, valor8, valor9};
    return i_popup_pares(titulo, tipoDatos, offset, dameEstructura, tipoDato, numTextos, textos, valores,
                         esEditable);
}

// Drop-down whose options come from a callback. The callback is required, because the column gets
// no array and would have nothing else to offer.
Columna_t *lista_nousar_columnaCreaPopupArr_TU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                               lista_dameEstructura_t dameEstructura,
                                               lista_dameOpciones_t dameOpciones, ubulong tipoDato,
                                               UBBOOL esEditable)
{
    vst_assert_no_null(dameOpciones);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0.,
                                                 4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO);
    // No flags and no value table go with the callback, so the column has no fixed options of its
    // own.
    return i_popup_establece_ex(columna, nullptr, nullptr, dameOpciones, nullptr);
}

// Drop-down in which each option stores an arbitrary number, kept as an ubulong in the item. Both
// arrays are copied and have to be of equal length, as position i of one belongs to position i of
// the other.
Columna_t *lista_nousar_columnaCreaPopupNoCorrelativo(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                      const ArrCadena *textos, const ArrULong *valores,
                                                      UBBOOL conValorIndefinido, const char *textoIndefinido,
                                                      UBBOOL esEditable)
{
    vst_assert_no_null(textos);
    vst_assert_no_null(valores);
    ubulong num_valores = arr_NumElemsULong(valores);
    // Compared before anything is allocated. The undefined option is not part of the arrays and
    // must not be counted; i_popup_no_correlativo adds it to both sides.
    if (num_valores != arr_NumElemsCadena(textos))
        error_interno("num_valores == arr_NumElemsCADENA(textos)", VST_LUGAR, __LINE__, 0);
    i_texto_u indefinido(textoIndefinido);
    // conValorIndefinido is used twice: here it marks the column, so that a blank text reads as
    // the undefined number, and below it adds the option that shows it.
    Columna_t *columna = i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                                    4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO,
                                                    conValorIndefinido);
    return i_popup_no_correlativo(columna, i_opciones_de_ansi(textos), valores, conValorIndefinido,
                                  indefinido.texto);
}

// Wide counterpart of lista_nousar_columnaCreaPopupNoCorrelativo, under the same rules; the
// undefined text needs no conversion and is copied into the new option array.
Columna_t *lista_nousar_columnaCreaPopupNoCorrelativo_u(const wchar_t *titulo, const char *tipoDatos,
                                                        uint64_t offset, const ArrCadenaU *textos,
                                                        const ArrULong *valores, UBBOOL conValorIndefinido,
                                                        const wchar_t *textoIndefinido, UBBOOL esEditable)
{
    vst_assert_no_null(textos);
    vst_assert_no_null(valores);
    ubulong num_valores = arr_NumElemsULong(valores);
    if (num_valores != arr_NumElemsCadenaU(textos))
        error_interno("num_valores == arr_NumElemsCADENA_u(textos)", VST_LUGAR, __LINE__, 0);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                                 4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO,
                                                 conValorIndefinido);
    return i_popup_no_correlativo(columna, i_opciones_copia(textos), valores, conValorIndefinido, textoIndefinido);
}

// Drop-down whose stored form is known to a pair of host functions, one for each direction. The
// datum they receive is kept by pointer and is not released with the column.
Columna_t *lista_nousar_columnaCreaCodificada(const char *titulo, const char *tipoDatos, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura, lista_decodifica_t decodifica,
                                              lista_codifica_t codifica, const ArrCadena *textos, void *dato,
                                              UBBOOL esEditable, UBBOOL ordenable)
{
    // Both functions are required, also for a read-only column, and are checked before the column
    // exists, so a refusal leaves nothing behind.
    if (codifica == nullptr)
        error_interno("(datosColumnaCodificada->codifica) != NULL", VST_LUGAR, __LINE__, 0);
    if (decodifica == nullptr)
        error_interno("(datosColumnaCodificada->decodifica) != NULL", VST_LUGAR, __LINE__, 0);
    Columna_t *columna = i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_CODIFICADA,
                                                    esEditable, 0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, ordenable,
                                                    FALSO, FALSO);
    columna_codificada_t *datos = UBIXSPY_CALLOC(1, columna_codificada_t);
    datos->decodifica = decodifica;
    datos->codifica = codifica;
    datos->dato = dato;
    // Hung on the column at once, so that from here on i_destruye_columna frees the record.
    columna->datosColumnaCodificada = datos;
    // textos may be null: the column is still a drop-down, with no options until
    // lista_columnaPopupCambiaOpciones supplies them.
    return i_popup_establece_ex(columna, textos != nullptr ? i_opciones_de_ansi(textos) : nullptr, nullptr, nullptr,
                                nullptr);
}

/* ---- Options of a drop-down ---- */

namespace {

// Guard shared by the setters that touch the options: the option fields mean something for
// drop-down cells, and on another kind of column the call is an error.
void i_chequea_popup(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_CAJASEL)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL", VST_LUGAR, __LINE__, 0);
}

} // namespace

// Replaces the options, the value table and the flags together. Passing null for valores or
// opcionesActivas drops the one the column had, so a caller that wants to keep them must pass them
// again.
void lista_columnaPopupCambiaOpciones(Columna_t *columna, const ArrCadenaU *opciones, const ArrULong *valores,
                                      const ArrBool *opcionesActivas)
{
    i_chequea_popup(columna);
    vst_assert_no_null(opciones);
    ubulong numOpciones = arr_NumElemsCadenaU(opciones);
    // All lengths are checked before the column is touched, so a refused call leaves its present
    // options in place.
    if (valores != nullptr && numOpciones != arr_NumElemsULong(valores))
        error_interno("arr_NumElemsCADENA_u(opciones)==arr_NumElemsULong(valores)", VST_LUGAR, __LINE__, 0);
    if (opcionesActivas != nullptr && numOpciones != arr_NumElemsBool(opcionesActivas))
        error_interno("arr_NumElemsCADENA_u(opciones)==arr_NumElemsBOOL(opcionesActivas)", VST_LUGAR, __LINE__, 0);
    /* Copies first: the caller may hand the column's own arrays back. */
    ArrCadenaU *nuevas = arr_CopiaCadenaU(opciones);
    ArrULong *correspondencia = valores != nullptr ? arr_CopiaULong(valores) : nullptr;
    ArrBool *activas = opcionesActivas != nullptr ? arr_CopiaBool(opcionesActivas) : nullptr;
    if (columna->opciones != nullptr)
        arr_DestruyeCadenaU(&columna->opciones);
    if (columna->correspondencia_id_a_ind_popup_no_correlativo != nullptr)
        arr_DestruyeULong(&columna->correspondencia_id_a_ind_popup_no_correlativo);
    if (columna->opcionesActivas != nullptr)
        arr_DestruyeBool(&columna->opcionesActivas);
    // The three fields are filled again in one go after the old arrays are gone, so the options
    // are not left beside a table or flags of a different length.
    columna->opciones = nuevas;
    columna->correspondencia_id_a_ind_popup_no_correlativo = correspondencia;
    columna->opcionesActivas = activas;
}

// Replaces the flags alone and keeps the texts and the table. The array holds one flag per option,
// including the gaps that i_popup_pares leaves between values.
void lista_columnaPopupSetVisibilidad(Columna_t *columna, const ArrBool *opcionesActivas)
{
    i_chequea_popup(columna);
    vst_assert_no_null(opcionesActivas);
    // A column without an option array counts as having none, so for one fed by a callback the
    // check accepts just an empty array.
    ubulong numOpciones = columna->opciones != nullptr ? arr_NumElemsCadenaU(columna->opciones) : 0;
    if (numOpciones != arr_NumElemsBool(opcionesActivas))
        error_interno("arr_NumElemsCADENA_u(columna->opciones)==arr_NumElemsBOOL(opcionesActivas)", VST_LUGAR,
                      __LINE__, 0);
    // Copied before the old flags are destroyed, so that handing back the column's own array
    // works.
    ArrBool *activas = arr_CopiaBool(opcionesActivas);
    if (columna->opcionesActivas != nullptr)
        arr_DestruyeBool(&columna->opcionesActivas);
    columna->opcionesActivas = activas;
}

// Gives the column a callback that decides row by row which options are visible. The column takes
// it over and the caller's pointer is cleared.
void lista_columnaPopupSetFuncionVisibilidadPorFila(Columna_t *columna, callback_t **dameVisibilidad)
{
    i_chequea_popup(columna);
    if (dameVisibilidad == nullptr || *dameVisibilidad == nullptr)
        error_interno("(dameVisibilidad) != NULL", VST_LUGAR, __LINE__, 0);
    // May be set once in the life of the column: replacing it silently would lose the earlier
    // callback, which the column owns.
    if (columna->dameVisibilidad != nullptr)
        error_interno("columna->dameVisibilidad == NULL", VST_LUGAR, __LINE__, 0);
    columna->dameVisibilidad = *dameVisibilidad;
    *dameVisibilidad = nullptr;
}

// Stores a function that decides per row whether the control is placed. The function and its datum
// are plain pointers, so a second call replaces them with nothing to release, and a null function
// removes the condition.
void lista_nousar_setOpcionVisibilidadSobreColumnaPopUp(Columna_t *columna,
                                                        UBBOOL (*funcPonerControl)(Lista_t *lista, ubulong fila,
                                                                                   void *dato),
                                                        void *datoPonerControl)
{
    i_chequea_popup(columna);
    columna->funcPonerControl = funcPonerControl;
    columna->datoPonerControl = datoPonerControl;
}

/* ---- Generic columns ---- */

namespace {

// Common creation of the generic kinds. They have no type name, so the check against the list's
// item type is skipped, and they ask for neither thousands separators nor an undefined value.
Columna_t *i_crea_generica(const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                           ubulong tipoDato, UBBOOL esEditable, double rangoMinimo, double rangoMaximo,
                           double precision, ubulong unidades, UBBOOL ordenable)
{
    return i_crea_columna(titulo, nullptr, offset, dameEstructura, tipoDato, esEditable, rangoMinimo, rangoMaximo,
                          precision, unidades, nullptr, ordenable, FALSO, FALSO);
}

/* The text record: the datum is required and taken over by address. */
columna_generica_cadena_t *i_datos_cadena(void **dato, lista_genDestruyeDato_t destruyeDato,
                                          lista_genGetDatoCadena_t get, lista_genGetDatoCadenaU_t get_u,
                                          lista_genSetDatoCadena_t set, lista_genSetDatoCadenaU_t set_u,
                                          lista_genValidaDatoCadena_t valida, lista_genValidaDatoCadenaU_t valida_u,
                                          lista_genEsVisible_t esVisible, lista_genEsEditable_t esEditable,
                                          lista_genComparaDato_t compara, UBBOOL ordenable)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    // One getter is enough, 8-bit or wide; the constructors below pass the pair of one width and
    // null for the other.
    if (get == nullptr && get_u == nullptr)
        error_interno("datosColumnaGenericaCadena->genGetDatoCadena != NULL || "
                      "datosColumnaGenericaCadena->genGetDatoCadena_u != NULL",
                      VST_LUGAR, __LINE__, 0);
    // A setter is required even when the column is not editable. A read-only column has to supply
    // one too.
    if (set == nullptr && set_u == nullptr)
        error_interno("datosColumnaGenericaCadena->genSetDatoCadena != NULL || "
                      "datosColumnaGenericaCadena->genSetDatoCadena_u != NULL",
                      VST_LUGAR, __LINE__, 0);
    // The comparison is needed just for a sortable text column. The numeric records are stricter
    // and ask for it in any case.
    if (ordenable == CIERTO && compara == nullptr)
        error_interno("(datosColumnaGenericaCadena->genComparaDato) != NULL", VST_LUGAR, __LINE__, 0);
    columna_generica_cadena_t *datos = UBIXSPY_CALLOC(1, columna_generica_cadena_t);
    // The datum changes hands after the last check. If one of them fails, *dato still holds the
    // pointer and the caller remains its owner.
    datos->dato = *dato;
    *dato = nullptr;
    datos->destruyeDato = destruyeDato;
    datos->genGetDatoCadena = get;
    datos->genGetDatoCadena_u = get_u;
    datos->genSetDatoCadena = set;
    datos->genSetDatoCadena_u = set_u;
    datos->genValidaDatoCadena = valida;
    datos->genValidaDatoCadena_u = valida_u;
    datos->genEsVisible = esVisible;
    datos->genEsEditable = esEditable;
    datos->genComparaDato = compara;
    return datos;
}

// Fills a numeric, boolean or similar record for i_datos_ulong, i_datos_double, i_datos_bool and
// the long constructor. R can be a record type with these field names. The condition texts are
// passed in so that an error names the field of the record concerned.
template <typename R, typename Get, typename Set, typename Valida>
R *i_datos_numero(void *dato, Get get, Set set, Valida valida, lista_genEsVisible_t esVisible,
                  lista_genEsEditable_t esEditable, lista_genComparaDato_t compara, const char *condGet,
                  const char *condSet, const char *condCompara)
{
    if (get == nullptr)
        error_interno(condGet, VST_LUGAR, __LINE__, 0);
    if (set == nullptr)
        error_interno(condSet, VST_LUGAR, __LINE__, 0);
    // Required whether or not the column sorts. The validation, visibility and editability
    // functions may be null and are stored as given.
    if (compara == nullptr)
        error_interno(condCompara, VST_LUGAR, __LINE__, 0);
    // Allocated after the checks, so a refusal has no record to free; the column, which already
    // exists, is looked after by i_con_registro.
    R *datos = UBIXSPY_CALLOC(1, R);
    datos->dato = dato;
    datos->genGet = get;
    datos->genSet = set;
    datos->genValidaDato = valida;
    datos->genEsVisible = esVisible;
    datos->genEsEditable = esEditable;
    datos->genComparaDato = compara;
    return datos;
}

// Binds the template to the unsigned record and its error texts; the double and boolean versions
// below do the same for theirs.
columna_generica_ulong_t *i_datos_ulong(void *dato, lista_genGetDatoULong_t get, lista_genSetDatoULong_t set,
                                        lista_genValidaDatoULong_t valida, lista_genEsVisible_t esVisible,
                                        lista_genEsEditable_t esEditable, lista_genComparaDato_t compara)
{
    return i_datos_numero<columna_generica_ulong_t>(dato, get, set, valida, esVisible, esEditable, compara,
                                                    "(datosColumnaGenericaULong->genGetDatoULong) != NULL",
                                                    "(datosColumnaGenericaULong->genSetDatoULong) != NULL",
                                                    "(datosColumnaGenericaULong->genComparaDato) != NULL");
}

columna_generica_double_t *i_datos_double(void *dato, lista_genGetDatoDouble_t get, lista_genSetDatoDouble_t set,
                                          lista_genValidaDatoDouble_t valida, lista_genEsVisible_t esVisible,
                                          lista_genEsEditable_t esEditable, lista_genComparaDato_t compara)
{
    return i_datos_numero<columna_generica_double_t>(dato, get, set, valida, esVisible, esEditable, compara,
                                                     "(datosColumnaGenericaDouble->genGetDatoDouble) != NULL",
                                                     "(datosColumnaGenericaDouble->genSetDatoDouble) != NULL",
                                                     "(datosColumnaGenericaDouble->genComparaDato) != NULL");
}

columna_generica_bool_t *i_datos_bool(void *dato, lista_genGetDatoBool_t get, lista_genSetDatoBool_t set,
                                      lista_genValidaDatoBool_t valida, lista_genEsVisible_t esVisible,
                                      lista_genEsEditable_t esEditable, lista_genComparaDato_t compara)
{
    return i_datos_numero<columna_generica_bool_t>(dato, get, set, valida, esVisible, esEditable, compara,
                                                   "(datosColumnaGenericaBool->genGetDatoBool) != NULL",
                                                   "(datosColumnaGenericaBool->genSetDatoBool) != NULL",
                                                   "(datosColumnaGenericaBool->genComparaDato) != NULL");
}

/* Hangs a record on a new column; the column is released when the record's
 * checks fail, so that a refused constructor leaks nothing. */
template <typename F>
Columna_t *i_con_registro(Columna_t *columna, F cuelga)
{
    // Owner of the column while the record is being built. It holds its own copy of the pointer,
    // so clearing it later does not affect the parameter that is returned.
    struct Guarda {
        Columna_t *columna;
        // Runs on both ways out. After success the pointer is null and nothing happens; when an
        // error unwinds through cuelga the column is destroyed, with its record field still null
        // because the assignment was not reached.
        ~Guarda()
        {
            if (columna != nullptr)
                i_destruye_columna(&columna);
        }
    } guarda{columna};
    cuelga(columna);
    // Disarms the guard. It has to come after cuelga has returned, or a failing check would leak
    // the column, and before the return, or the caller would receive a destroyed one.
    guarda.columna = nullptr;
    return columna;
}

// Common path of the five generic text constructors: a column of the given text type first, then
// its record under the guard. The getter and setter width has to agree with the type that is
// passed.
Columna_t *i_generica_cadena(const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                             ubulong tipoDato, void **dato, lista_genDestruyeDato_t destruyeDato,
                             lista_genGetDatoCadena_t get, lista_genGetDatoCadenaU_t get_u,
                             lista_genSetDatoCadena_t set, lista_genSetDatoCadenaU_t set_u,
                             lista_genValidaDatoCadena_t valida, lista_genValidaDatoCadenaU_t valida_u,
                             lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                             lista_genComparaDato_t compara, UBBOOL esEditable, UBBOOL ordenable)
{
    Columna_t *columna =
        i_crea_generica(titulo, offset, dameEstructura, tipoDato, esEditable, 0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES,
                        ordenable);
    // The parameters are captured by reference, which is valid because i_con_registro runs the
    // function before it returns and does not keep it.
    return i_con_registro(columna, [&](Columna_t *c) {
        c->datosColumnaGenericaCadena = i_datos_cadena(dato, destruyeDato, get, get_u, set, set_u, valida, valida_u,
                                                       genEsVisible, genEsEditable, compara, ordenable);
    });
}

} // namespace

Columna_t *lista_nousar_columnaCreaGenericaConDatoExtra_u(const wchar_t *titulo, uint64_t offset,
                                                          lista_dameEstructura_t dameEstructura,
                                                          lista_genGetDatoCadena_t genGetDatoCadena,
                                                          lista_genSetDatoCadena_t genSetDatoCadena,
                                                          lista_genValidaDatoCadena_t genValidaDatoCadena,
                                                          lista_genEsVisible_t genEsVisible,
                                                          lista_genEsEditable_t genEsEditable,
                                                          lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                                          UBBOOL ordenable, void *dato)
{
    // The address is that of this function's own parameter, so the clearing done in i_datos_cadena
    // does not reach the caller. With no destroyer the datum stays the host's; it is nevertheless
    // required and may not be null.
    return i_generica_cadena(titulo, offset, dameEstructura, COLUMNA_GENERICA, &dato, nullptr, genGetDatoCadena,
                             nullptr, genSetDatoCadena, nullptr, genValidaDatoCadena, nullptr, genEsVisible,
                             genEsEditable, genComparaDato, esEditable, ordenable);
}

// Differs from the constructor above in the type alone: for COLUMNA_GENERICA_CADENA,
// columna_valor_generico gives the pointer stored at the offset, and for COLUMNA_GENERICA it gives
// the address of the place itself.
Columna_t *lista_nousar_columnaCreaGenCadena_u(const wchar_t *titulo, uint64_t offset,
                                               lista_dameEstructura_t dameEstructura,
                                               lista_genGetDatoCadena_t genGetDatoCadena,
                                               lista_genSetDatoCadena_t genSetDatoCadena,
                                               lista_genValidaDatoCadena_t genValidaDatoCadena,
                                               lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                               lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                               UBBOOL ordenable, void *dato)
{
    return i_generica_cadena(titulo, offset, dameEstructura, COLUMNA_GENERICA_CADENA, &dato, nullptr,
                             genGetDatoCadena, nullptr, genSetDatoCadena, nullptr, genValidaDatoCadena, nullptr,
                             genEsVisible, genEsEditable, genComparaDato, esEditable, ordenable);
}

// The wide counterpart of the extra-datum constructor: the 8-bit functions are null and the wide
// ones fill their half of the record.
Columna_t *lista_nousar_columnaCreaGenericaUConDatoExtra_u(const wchar_t *titulo, uint64_t offset,
                                                           lista_dameEstructura_t dameEstructura,
                                                           lista_genGetDatoCadenaU_t genGetDatoCadena_u,
                                                           lista_genSetDatoCadenaU_t genSetDatoCadena_u,
                                                           lista_genValidaDatoCadenaU_t genValidaDatoCadena_u,
                                                           lista_genEsVisible_t genEsVisible,
                                                           lista_genEsEditable_t genEsEditable,
                                                           lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                                           UBBOOL ordenable, void *dato)
{
    return i_generica_cadena(titulo, offset, dameEstructura, COLUMNA_GENERICA_UNICODE, &dato, nullptr, nullptr,
                             genGetDatoCadena_u, nullptr, genSetDatoCadena_u, nullptr, genValidaDatoCadena_u,
                             genEsVisible, genEsEditable, genComparaDato, esEditable, ordenable);
}

// Wide functions over a place that holds a pointer; columna_valor_generico reads that pointer out
// before it is handed on.
Columna_t *lista_nousar_columnaCreaGenCadena_U(const wchar_t *titulo, uint64_t offset,
                                               lista_dameEstructura_t dameEstructura,
                                               lista_genGetDatoCadenaU_t genGetDatoCadena_u,
                                               lista_genSetDatoCadenaU_t genSetDatoCadena_u,
                                               lista_genValidaDatoCadenaU_t genValidaDatoCadena_u,
                                               lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                               lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                               UBBOOL ordenable, void *dato)
{
    return i_generica_cadena(titulo, offset, dameEstructura, COLUMNA_GENERICA_CADENA_UNICODE, &dato, nullptr,
                             nullptr, genGetDatoCadena_u, nullptr, genSetDatoCadena_u, nullptr,
                             genValidaDatoCadena_u, genEsVisible, genEsEditable, genComparaDato, esEditable,
                             ordenable);
}

// The one generic text constructor that receives the datum by address. The caller's pointer is
// cleared on success, and destruyeDato, when given, releases the datum with the column; with a
// null destroyer the column does not free it.
Columna_t *lista_nousar_columnaCreaGenericaUnicode(const wchar_t *titulo, uint64_t offset,
                                                   lista_genDestruyeDato_t destruyeDato,
                                                   lista_dameEstructura_t dameEstructura,
                                                   lista_genGetDatoCadenaU_t genGetDatoCadena_u,
                                                   lista_genSetDatoCadenaU_t genSetDatoCadena_u,
                                                   lista_genValidaDatoCadenaU_t genValidaDatoCadena_u,
                                                   lista_genEsVisible_t genEsVisible,
                                                   lista_genEsEditable_t genEsEditable,
                                                   lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                                   UBBOOL ordenable, void **dato)
{
    return i_generica_cadena(titulo, offset, dameEstructura, COLUMNA_GENERICA_UNICODE, dato, destruyeDato, nullptr,
                             genGetDatoCadena_u, nullptr, genSetDatoCadena_u, nullptr, genValidaDatoCadena_u,
                             genEsVisible, genEsEditable, genComparaDato, esEditable, ordenable);
}

namespace {

// Generic double column with the caller's range, step and unit. The datum is kept as a plain
// pointer, may be null, and is not released with the column.
Columna_t *i_generica_double(const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                             lista_genGetDatoDouble_t get, lista_genSetDatoDouble_t set,
                             lista_genValidaDatoDouble_t valida, lista_genEsVisible_t genEsVisible,
                             lista_genEsEditable_t genEsEditable, lista_genComparaDato_t compara, double rangoMinimo,
                             double rangoMaximo, double precision, ubulong unidades, UBBOOL esEditable,
                             UBBOOL ordenable, void *dato)
{
    Columna_t *columna = i_crea_generica(titulo, offset, dameEstructura, COLUMNA_GENERICA_DOUBLE, esEditable,
                                         rangoMinimo, rangoMaximo, precision, unidades, ordenable);
    return i_con_registro(columna, [&](Columna_t *c) {
        c->datosColumnaGenericaDouble = i_datos_double(dato, get, set, valida, genEsVisible, genEsEditable, compara);
    });
}

// Generic boolean shown as a check box. Unlike i_con_checks it adds no check menu and leaves the
// default comparison alone, so with ordenable set the title sorts as in an ordinary column.
Columna_t *i_generica_bool(const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                           lista_genGetDatoBool_t get, lista_genSetDatoBool_t set, lista_genValidaDatoBool_t valida,
                           lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                           lista_genComparaDato_t compara, UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    Columna_t *columna = i_crea_generica(titulo, offset, dameEstructura, COLUMNA_GENERICA_BOOL, esEditable, 0., 1., 1.,
                                         LISTA_COLUMNA_SIN_UNIDADES, ordenable);
    // Set after the creation, which leaves the cell as text; the alignment then resolves to the
    // centre.
    columna->tipoItemCelda = LISTA_COL_TIPO_CHECK;
    return i_con_registro(columna, [&](Columna_t *c) {
        c->datosColumnaGenericaBool = i_datos_bool(dato, get, set, valida, genEsVisible, genEsEditable, compara);
    });
}

// Generic date column. Its record takes no comparison function, and it is filled by hand because
// its field names differ from the ones i_datos_numero expects.
Columna_t *i_generica_tm(const wchar_t *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                         lista_genGetDatoTM_t get, lista_genSetDatoTM_t set, lista_genValidaDatoTM_t valida,
                         lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable, UBBOOL esEditable,
                         UBBOOL ordenable, UBBOOL conHora, void *dato)
{
    // The two required functions are checked before the column is created, so this path can do
    // without the guard of i_con_registro.
    if (get == nullptr)
        error_interno("(datosColumnaGenericaTM->genGetDatoTM) != NULL", VST_LUGAR, __LINE__, 0);
    if (set == nullptr)
        error_interno("(datosColumnaGenericaTM->genSetDatoTM) != NULL", VST_LUGAR, __LINE__, 0);
    Columna_t *columna = i_crea_generica(titulo, offset, dameEstructura, COLUMNA_GENERICA_TM, esEditable, 0., 0., 1.,
                                         LISTA_COLUMNA_SIN_UNIDADES, ordenable);
    columna->tipoItemCelda = LISTA_COL_TIPO_FECHA;
    columna_generica_tm_t *datos = UBIXSPY_CALLOC(1, columna_generica_tm_t);
    datos->dato = dato;
    datos->genGetDatoTM = get;
    datos->genSetDatoTM = set;
    datos->genValidaDato = valida;
    datos->genEsVisible = genEsVisible;
    datos->genEsEditable = genEsEditable;
    // Kept in the record to tell a date with its time from a date alone; the cell kind is the same
    // for both.
    datos->conHora = conHora;
    columna->datosColumnaGenericaTM = datos;
    return columna;
}

} // namespace

// Widens the title and joins the wide version in i_generica_double. The title is checked here
// because i_texto_u would let a null through and the error would then arise further inside.
Columna_t *lista_nousar_columnaCreaGenDouble(const char *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                                             lista_genGetDatoDouble_t genGetDatoDouble,
                                             lista_genSetDatoDouble_t genSetDatoDouble,
                                             lista_genValidaDatoDouble_t genValidaDato,
                                             lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                             lista_genComparaDato_t genComparaDato, double rangoMinimo,
                                             double rangoMaximo, double precision, ubulong unidades,
                                             UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return i_generica_double(tituloU.texto, offset, dameEstructura, genGetDatoDouble, genSetDatoDouble,
                             genValidaDato, genEsVisible, genEsEditable, genComparaDato, rangoMinimo, rangoMaximo,
                             precision, unidades, esEditable, ordenable, dato);
}

Columna_t *lista_nousar_columnaCreaGenDouble_u(const wchar_t *titulo, uint64_t offset,
                                               lista_dameEstructura_t dameEstructura,
                                               lista_genGetDatoDouble_t genGetDatoDouble,
                                               lista_genSetDatoDouble_t genSetDatoDouble,
                                               lista_genValidaDatoDouble_t genValidaDato,
                                               lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                               lista_genComparaDato_t genComparaDato, double rangoMinimo,
                                               double rangoMaximo, double precision, ubulong unidades,
                                               UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    return i_generica_double(titulo, offset, dameEstructura, genGetDatoDouble, genSetDatoDouble, genValidaDato,
                             genEsVisible, genEsEditable, genComparaDato, rangoMinimo, rangoMaximo, precision,
                             unidades, esEditable, ordenable, dato);
}

// Whole-number generic column: the step is fixed at 1 and there is no unit. The limits come as
// double and are subject to the same order check as the others.
Columna_t *lista_nousar_columnaCreaGenLong_u(const wchar_t *titulo, uint64_t offset,
                                             lista_dameEstructura_t dameEstructura,
                                             lista_genGetDatoLong_t genGetDatoLong,
                                             lista_genSetDatoLong_t genSetDatoLong,
                                             lista_genValidaDatoLong_t genValidaDato,
                                             lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                             lista_genComparaDato_t genComparaDato, double rangoMinimo,
                                             double rangoMaximo, UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    Columna_t *columna = i_crea_generica(titulo, offset, dameEstructura, COLUMNA_GENERICA_LONG, esEditable,
                                         rangoMinimo, rangoMaximo, 1., LISTA_COLUMNA_SIN_UNIDADES, ordenable);
    return i_con_registro(columna, [&](Columna_t *c) {
        c->datosColumnaGenericaLong = i_datos_numero<columna_generica_long_t>(
            dato, genGetDatoLong, genSetDatoLong, genValidaDato, genEsVisible, genEsEditable, genComparaDato,
            "(datosColumnaGenericaLong->genGetDatoLong) != NULL", "(datosColumnaGenericaLong->genSetDatoLong) != NULL",
            "(datosColumnaGenericaLong->genComparaDato) != NULL");
    });
}

// Also the base of lista_nousar_columnaCreaGenPopupArr_u, which turns its result into a drop-down;
// a change to the record or the range here affects that one too.
Columna_t *lista_nousar_columnaCreaGenULong_u(const wchar_t *titulo, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura,
                                              lista_genGetDatoULong_t genGetDatoULong,
                                              lista_genSetDatoULong_t genSetDatoULong,
                                              lista_genValidaDatoULong_t genValidaDato,
                                              lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                              lista_genComparaDato_t genComparaDato, double rangoMinimo,
                                              double rangoMaximo, UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    Columna_t *columna = i_crea_generica(titulo, offset, dameEstructura, COLUMNA_GENERICA_ULONG, esEditable,
                                         rangoMinimo, rangoMaximo, 1., LISTA_COLUMNA_SIN_UNIDADES, ordenable);
    return i_con_registro(columna, [&](Columna_t *c) {
        c->datosColumnaGenericaULong =
            i_datos_ulong(dato, genGetDatoULong, genSetDatoULong, genValidaDato, genEsVisible, genEsEditable,
                          genComparaDato);
    });
}

// 8-bit title version; the range is 0 to 1 and is not a parameter, since the value is a boolean.
Columna_t *lista_nousar_columnaCreaGenBool(const char *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                                           lista_genGetDatoBool_t genGetDatoBool,
                                           lista_genSetDatoBool_t genSetDatoBool,
                                           lista_genValidaDatoBool_t genValidaDato, lista_genEsVisible_t genEsVisible,
                                           lista_genEsEditable_t genEsEditable, lista_genComparaDato_t genComparaDato,
                                           UBBOOL esEditable, UBBOOL ordenable, void *dato)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return i_generica_bool(tituloU.texto, offset, dameEstructura, genGetDatoBool, genSetDatoBool, genValidaDato,
                           genEsVisible, genEsEditable, genComparaDato, esEditable, ordenable, dato);
}

Columna_t *lista_nousar_columnaCreaGenBoolUnicode(const wchar_t *titulo, uint64_t offset,
                                                  lista_dameEstructura_t dameEstructura,
                                                  lista_genGetDatoBool_t genGetDatoBool,
                                                  lista_genSetDatoBool_t genSetDatoBool,
                                                  lista_genValidaDatoBool_t genValidaDato,
                                                  lista_genEsVisible_t genEsVisible,
                                                  lista_genEsEditable_t genEsEditable,
                                                  lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                                  UBBOOL ordenable, void *dato)
{
    return i_generica_bool(titulo, offset, dameEstructura, genGetDatoBool, genSetDatoBool, genValidaDato,
                           genEsVisible, genEsEditable, genComparaDato, esEditable, ordenable, dato);
}

// 8-bit title version. The converted title lasts until the return, which is enough because the
// column copies it.
Columna_t *lista_nousar_columnaCreaGenTM(const char *titulo, uint64_t offset, lista_dameEstructura_t dameEstructura,
                                         lista_genGetDatoTM_t genGetDatoTM, lista_genSetDatoTM_t genSetDatoTM,
                                         lista_genValidaDatoTM_t genValidaDato, lista_genEsVisible_t genEsVisible,
                                         lista_genEsEditable_t genEsEditable, UBBOOL esEditable, UBBOOL ordenable,
                                         UBBOOL conHora, void *dato)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return i_generica_tm(tituloU.texto, offset, dameEstructura, genGetDatoTM, genSetDatoTM, genValidaDato,
                         genEsVisible, genEsEditable, esEditable, ordenable, conHora, dato);
}

Columna_t *lista_nousar_columnaCreaGenTM_u(const wchar_t *titulo, uint64_t offset,
                                           lista_dameEstructura_t dameEstructura, lista_genGetDatoTM_t genGetDatoTM,
                                           lista_genSetDatoTM_t genSetDatoTM, lista_genValidaDatoTM_t genValidaDato,
                                           lista_genEsVisible_t genEsVisible, lista_genEsEditable_t genEsEditable,
                                           UBBOOL esEditable, UBBOOL ordenable, UBBOOL conHora, void *dato)
{
    return i_generica_tm(titulo, offset, dameEstructura, genGetDatoTM, genSetDatoTM, genValidaDato, genEsVisible,
                         genEsEditable, esEditable, ordenable, conHora, dato);
}

// Generic unsigned column presented as a drop-down: the getter and setter exchange the index of
// the option. The texts are copied.
Columna_t *lista_nousar_columnaCreaGenPopupArr_u(const wchar_t *titulo, uint64_t offset,
                                                 lista_dameEstructura_t dameEstructura, const ArrCadenaU *textos,
                                                 lista_genGetDatoULong_t genGetDatoULong,
                                                 lista_genSetDatoULong_t genSetDatoULong,
                                                 lista_genValidaDatoULong_t genValidaDato,
                                                 lista_genEsVisible_t genEsVisible,
                                                 lista_genEsEditable_t genEsEditable,
                                                 lista_genComparaDato_t genComparaDato, UBBOOL esEditable,
                                                 UBBOOL ordenable, void *dato)
{
    // Checked first, since a failure after the column is made would have no guard to release it.
    vst_assert_no_null(textos);
    // The limits 0 and 0 are provisional; i_popup_establece sets the maximum from the number of
    // texts.
    Columna_t *columna = lista_nousar_columnaCreaGenULong_u(titulo, offset, dameEstructura, genGetDatoULong,
                                                            genSetDatoULong, genValidaDato, genEsVisible,
                                                            genEsEditable, genComparaDato, 0., 0., esEditable,
                                                            ordenable, dato);
    return i_popup_establece(columna, i_opciones_copia(textos));
}

/* ---- Calculated columns ---- */

Columna_t *i_crea_columna_calculada_u(const wchar_t *titulo, const char *tipoDatos, ubulong tipoDato,
                                      double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                      UBBOOL conSeparadorMiles, UBBOOL ordenable, columna_calcDato_t calcDato,
                                      columna_calcDatoExtra_t calcDatoExtra, void *datoExtra, const char *tipoExtra,
                                      UBBOOL exigeDatoExtra)
{
    // The value comes from one of two callbacks, never from both: calcDato alone, or calcDatoExtra
    // with a datum and its type name. The presence of calcDatoExtra decides which set of rules
    // applies, and leftovers of the other form are errors.
    if (calcDatoExtra == nullptr) {
        if (calcDato == nullptr)
            error_interno("(calcDato) != NULL", VST_LUGAR, __LINE__, 0);
        if (datoExtra != nullptr)
            error_interno("datoExtra==NULL", VST_LUGAR, __LINE__, 0);
        if (tipoExtra != nullptr)
            error_interno("tipoExtra==NULL", VST_LUGAR, __LINE__, 0);
    } else {
        if (calcDato != nullptr)
            error_interno("calcDato==NULL", VST_LUGAR, __LINE__, 0);
        // The name of the datum's type is required along with the callback, even when the datum
        // itself may be null.
        if (tipoExtra == nullptr)
            error_interno("(tipoExtra) != NULL", VST_LUGAR, __LINE__, 0);
        // Whether a null datum is tolerated depends on the constructor: the Calculada2 pair allows
        // it, while the Num2, Long2 and ULong2 ones do not.
        if (exigeDatoExtra == CIERTO && datoExtra == nullptr)
            error_interno("(datoExtra) != NULL", VST_LUGAR, __LINE__, 0);
    }
    // No place in the item, no dameEstructura and not editable: the value is produced by the
    // callback, so there is nowhere to write an edit. The typed readers must not be used on such a
    // column, as columna_direccion_valor refuses it.
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, i_SIN_OFFSET, nullptr, tipoDato, FALSO, rangoMinimo,
                                        rangoMaximo, precision, unidades, nullptr, ordenable, conSeparadorMiles,
                                        FALSO);
    columna->calcDato = calcDato;
    columna->calcDatoExtra = calcDatoExtra;
    columna->datoExtra = datoExtra;
    // Stored without copying, in contrast to tipoDatos, and not released with the column. The text
    // has to outlive the column, as a string literal does.
    columna->tipoExtra = tipoExtra;
    return columna;
}

// 8-bit title step in front of i_crea_columna_calculada_u; the title is the one argument it
// changes.
Columna_t *i_crea_columna_calculada(const char *titulo, const char *tipoDatos, ubulong tipoDato, double rangoMinimo,
                                    double rangoMaximo, double precision, ubulong unidades,
                                    UBBOOL conSeparadorMiles, UBBOOL ordenable, columna_calcDato_t calcDato,
                                    columna_calcDatoExtra_t calcDatoExtra, void *datoExtra, const char *tipoExtra,
                                    UBBOOL exigeDatoExtra)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return i_crea_columna_calculada_u(tituloU.texto, tipoDatos, tipoDato, rangoMinimo, rangoMaximo, precision,
                                      unidades, conSeparadorMiles, ordenable, calcDato, calcDatoExtra, datoExtra,
                                      tipoExtra, exigeDatoExtra);
}

// Calculated column without a meaningful range: 0 to 1 with step 1 is there to satisfy the checks
// for numeric types. It is sortable, and the extra datum may be null.
Columna_t *lista_nousar_columnaCreaCalculada2(const char *titulo, const char *tipoDatos, ubulong tipoDato,
                                              lista_calcDato_t calcDato, lista_calcDatoExtra_t calcDatoExtra,
                                              void *datoExtra, const char *tipoExtra)
{
    return i_crea_columna_calculada(titulo, tipoDatos, tipoDato, 0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                    CIERTO, calcDato, calcDatoExtra, datoExtra, tipoExtra, FALSO);
}

Columna_t *lista_nousar_columnaCreaCalculada2U(const wchar_t *titulo, const char *tipoDatos, ubulong tipoDato,
                                               lista_calcDato_t calcDato, lista_calcDatoExtra_t calcDatoExtra,
                                               void *datoExtra, const char *tipoExtra)
{
    return i_crea_columna_calculada_u(titulo, tipoDatos, tipoDato, 0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                      CIERTO, calcDato, calcDatoExtra, datoExtra, tipoExtra, FALSO);
}

// Calculated number with its own range, step and unit. The datum is required when calcDatoExtra is
// used; with the plain calcDato form the requirement does not apply and a datum is refused
// instead.
Columna_t *lista_nousar_columnaCreaCalculadaNum2(const char *titulo, const char *tipoDatos, ubulong tipoDato,
                                                 double rangoMinimo, double rangoMaximo, double precision,
                                                 ubulong unidades, UBBOOL conSeparadorMiles,
                                                 lista_calcDato_t calcDato, lista_calcDatoExtra_t calcDatoExtra,
                                                 void *datoExtra, const char *tipoExtra)
{
    return i_crea_columna_calculada(titulo, tipoDatos, tipoDato, rangoMinimo, rangoMaximo, precision, unidades,
                                    conSeparadorMiles, CIERTO, calcDato, calcDatoExtra, datoExtra, tipoExtra, CIERTO);
}

Columna_t *lista_nousar_columnaCreaCalculadaNum2_U(const wchar_t *titulo, const char *tipoDatos, ubulong tipoDato,
                                                   double rangoMinimo, double rangoMaximo, double precision,
                                                   ubulong unidades, UBBOOL conSeparadorMiles,
                                                   lista_calcDato_t calcDato, lista_calcDatoExtra_t calcDatoExtra,
                                                   void *datoExtra, const char *tipoExtra)
{
    return i_crea_columna_calculada_u(titulo, tipoDatos, tipoDato, rangoMinimo, rangoMaximo, precision, unidades,
                                      conSeparadorMiles, CIERTO, calcDato, calcDatoExtra, datoExtra, tipoExtra,
                                      CIERTO);
}

// Calculated whole number with step 1 and no unit, sortable by its title. The limits are converted
// to double on the way in.
Columna_t *lista_nousar_columnaCreaCalculadaLong2(const char *titulo, const char *tipoDatos, ublong rangoMinimo,
                                                  ublong rangoMaximo, lista_calcDato_t calcDato,
                                                  lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                  const char *tipoExtra)
{
    return i_crea_columna_calculada(titulo, tipoDatos, COLUMNA_LONG, rangoMinimo, rangoMaximo, 1.,
                                    LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO, calcDato, calcDatoExtra, datoExtra,
                                    tipoExtra, CIERTO);
}

Columna_t *lista_nousar_columnaCreaCalculadaLong2U(const wchar_t *titulo, const char *tipoDatos, ublong rangoMinimo,
                                                   ublong rangoMaximo, lista_calcDato_t calcDato,
                                                   lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                   const char *tipoExtra)
{
    return i_crea_columna_calculada_u(titulo, tipoDatos, COLUMNA_LONG, rangoMinimo, rangoMaximo, 1.,
                                      LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO, calcDato, calcDatoExtra, datoExtra,
                                      tipoExtra, CIERTO);
}

// The same for unsigned values: the limits are unsigned as well, so a minimum below zero cannot be
// expressed.
Columna_t *lista_nousar_columnaCreaCalculadaULong2(const char *titulo, const char *tipoDatos, ubulong rangoMinimo,
                                                   ubulong rangoMaximo, lista_calcDato_t calcDato,
                                                   lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                   const char *tipoExtra)
{
    return i_crea_columna_calculada(titulo, tipoDatos, COLUMNA_ULONG, rangoMinimo, rangoMaximo, 1.,
                                    LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO, calcDato, calcDatoExtra, datoExtra,
                                    tipoExtra, CIERTO);
}

Columna_t *lista_nousar_columnaCreaCalculadaULong2U(const wchar_t *titulo, const char *tipoDatos,
                                                    ubulong rangoMinimo, ubulong rangoMaximo,
                                                    lista_calcDato_t calcDato, lista_calcDatoExtra_t calcDatoExtra,
                                                    void *datoExtra, const char *tipoExtra)
{
    return i_crea_columna_calculada_u(titulo, tipoDatos, COLUMNA_ULONG, rangoMinimo, rangoMaximo, 1.,
                                      LISTA_COLUMNA_SIN_UNIDADES, FALSO, CIERTO, calcDato, calcDatoExtra, datoExtra,
                                      tipoExtra, CIERTO);
}

namespace {

// Calculated boolean, drawn as a check box or as a picture according to tipoItemCelda. It does not
// go through i_crea_columna_calculada_u because its rules differ: just the form with the extra
// datum exists, and the type name may be missing when there is no datum.
Columna_t *i_calculada_check(const wchar_t *titulo, const char *tipoDatos, lista_calcDatoExtra_t calcDatoExtra,
                             void *datoExtra, const char *tipoExtra, ubulong tipoItemCelda)
{
    if (calcDatoExtra == nullptr)
        error_interno("(calcDatoExtra) != NULL", VST_LUGAR, __LINE__, 0);
    // A null datum with a null name is accepted, and so is a name without a datum; a datum without
    // the name of its type is not.
    if (datoExtra != nullptr && tipoExtra == nullptr)
        error_interno("(tipoExtra) != NULL", VST_LUGAR, __LINE__, 0);
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, i_SIN_OFFSET, nullptr, COLUMNA_BOOL, FALSO, 0., 1., 1.,
                                        LISTA_COLUMNA_SIN_UNIDADES, nullptr, FALSO, FALSO, FALSO);
    columna->calcDatoExtra = calcDatoExtra;
    columna->datoExtra = datoExtra;
    columna->tipoExtra = tipoExtra;
    columna->tipoItemCelda = tipoItemCelda;
    // The column is created unsortable and thus without a comparison. The check kind gets one for
    // its menu; the picture kind stays without.
    if (tipoItemCelda == LISTA_COL_TIPO_CHECK)
        columna->func_compara_datos_para_ordenar_por_defecto = i_orden_comparacion_checks();
    // The menu is added for both kinds, although the values are calculated and the column is not
    // editable.
    i_lista_anade_popup_marcar_checks(columna);
    return columna;
}

/* The picture array taken over from the caller (required when obligatorio);
 * range 0 to the number of pictures minus 1. */
void i_toma_imagenes(Columna_t *columna, ArrPuntero **imagenes, bool obligatorio)
{
    // Without pictures the column keeps a null array, which is allowed when the caller says they
    // are optional. The constructors that require them have already been stopped by
    // i_maximo_imagenes, before the column existed.
    if (imagenes == nullptr || *imagenes == nullptr) {
        if (obligatorio)
            error_interno("(imagenes) != NULL", VST_LUGAR, __LINE__, 0);
        return;
    }
    // The array changes owner: the column will destroy it, and the caller's pointer is cleared so
    // that it is not released twice.
    columna->imagenes = *imagenes;
    *imagenes = nullptr;
}

// Greatest picture index, used as the upper limit of the column. It doubles as an early check that
// the array is there, because its callers run it before creating the column.
double i_maximo_imagenes(ArrPuntero **imagenes)
{
    if (imagenes == nullptr || *imagenes == nullptr)
        error_interno("(imagenes) != NULL", VST_LUGAR, __LINE__, 0);
    ubulong num = arr_NumElemsPuntero(*imagenes);
    // Four pictures give 3. An empty array gives 0, because subtracting 1 from an unsigned zero
    // would wrap around to a huge limit.
    return num > 0 ? static_cast<double>(num - 1) : 0.;
}

} // namespace

// 8-bit title version of the calculated check box; both versions differ from the picture one in
// the cell kind they ask for.
Columna_t *lista_nousar_columnaCreaCalculadaCheckBox2(const char *titulo, const char *tipoDatos,
                                                      lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                      const char *tipoExtra)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return i_calculada_check(tituloU.texto, tipoDatos, calcDatoExtra, datoExtra, tipoExtra, LISTA_COL_TIPO_CHECK);
}

Columna_t *lista_nosuar_columnaCreaCalculadaCheckBox2_U(const wchar_t *titulo, const char *tipoDatos,
                                                        lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                        const char *tipoExtra)
{
    return i_calculada_check(titulo, tipoDatos, calcDatoExtra, datoExtra, tipoExtra, LISTA_COL_TIPO_CHECK);
}

// Calculated boolean shown as a picture. The range is the 0 to 1 of a boolean and does not depend
// on how many pictures are supplied.
Columna_t *lista_nousar_columnaCreaCalculadaIconoBool2_U(const wchar_t *titulo, const char *tipoDatos,
                                                         lista_calcDatoExtra_t calcDatoExtra, void *datoExtra,
                                                         const char *tipoExtra, ArrPuntero **imagenes)
{
    Columna_t *columna = i_calculada_check(titulo, tipoDatos, calcDatoExtra, datoExtra, tipoExtra,
                                           LISTA_COL_TIPO_ICONO);
    // The pictures are optional here. They are taken over after the column is complete, so if the
    // creation fails the caller still owns the array.
    i_toma_imagenes(columna, imagenes, false);
    return columna;
}

/* ---- Icon, button and ribbon-cell columns ---- */

Columna_t *lista_nousar_columnaCreaIcono_u(const wchar_t *titulo, ubulong tipoDato, const char *tipoDatos,
                                           uint64_t offset, lista_dameEstructura_t dameEstructura,
                                           ArrPuntero **imagenes, UBBOOL esEditable, UBBOOL ordenable)
{
    // The stored value selects the picture by its index, as an unsigned short or as a boolean for
    // a pair of pictures; other types are refused.
    vst_assert(tipoDato == COLUMNA_USHORT || tipoDato == COLUMNA_BOOL);
    // Computed before the creation for two reasons: the limit is an argument of i_crea_columna,
    // and a missing array is reported while there is no column to release.
    double maximo = i_maximo_imagenes(imagenes);
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0., maximo,
                                        1., LISTA_COLUMNA_SIN_UNIDADES, nullptr, ordenable, FALSO, FALSO);
    columna->tipoItemCelda = LISTA_COL_TIPO_ICONO;
    // Booleans are treated as check boxes in spite of the picture: the check comparison replaces
    // the one chosen for a sortable column, and the title gets the check menu. With an unsigned
    // short the column stays as created.
    if (tipoDato == COLUMNA_BOOL) {
        columna->func_compara_datos_para_ordenar_por_defecto = i_orden_comparacion_checks();
        i_lista_anade_popup_marcar_checks(columna);
    }
    // Last step, so the caller loses its array just when the column has been built.
    i_toma_imagenes(columna, imagenes, true);
    return columna;
}

// Converts the title and delegates. imagenes is passed on as it came, so the clearing of the
// caller's pointer happens in the wide version.
Columna_t *lista_nousar_columnaCreaIcono2(const char *titulo, ubulong tipoDato, const char *tipoDatos,
                                          uint64_t offset, lista_dameEstructura_t dameEstructura,
                                          ArrPuntero **imagenes, UBBOOL esEditable, UBBOOL ordenable)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    return lista_nousar_columnaCreaIcono_u(tituloU.texto, tipoDato, tipoDatos, offset, dameEstructura, imagenes,
                                           esEditable, ordenable);
}

Columna_t *lista_nousar_columnaCreaIconoCalculado_u(const wchar_t *titulo, const char *tipoDatos,
                                                    ArrPuntero **imagenes, callback_t **dameIndiceIcono)
{
    // Both the address and the callback are checked ahead of the creation, so neither the callback
    // nor the pictures have changed hands when one of these fails.
    vst_assert_no_null(dameIndiceIcono);
    vst_assert_no_null(*dameIndiceIcono);
    double maximo = i_maximo_imagenes(imagenes);
    // The picture index is not stored in the item but asked of the callback, hence no offset, no
    // editing and no sorting. The range still bounds the index to the pictures available.
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, i_SIN_OFFSET, nullptr, COLUMNA_ULONG, FALSO, 0., maximo,
                                        1., LISTA_COLUMNA_SIN_UNIDADES, nullptr, FALSO, FALSO, FALSO);
    columna->tipoItemCelda = LISTA_COL_TIPO_ICONO;
    i_toma_imagenes(columna, imagenes, true);
    // The column owns the callback from here and destroys it at its end.
    columna->dameIndiceIcono = *dameIndiceIcono;
    *dameIndiceIcono = nullptr;
    return columna;
}

namespace {

/* Every cell of a button column is an empty text: the button is drawn. */
void i_celda_boton(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura)
{
    (void)estructura;
    // Called as the calculation of the button column: it gives its result by writing into the cell
    // rather than by returning it. The item is not needed, as the text is the same in each row.
    lista_celdaSetCadenaU(lista, fila, nVisible, L"");
}

} // namespace

// Builds a button column in three steps: a calculated text column with empty cells, the button's
// face, and the receiver for the clicks. It takes over the picture and the receiver; the button's
// text is copied.
Columna_t *lista_nousar_columnaCreaBoton_u(const wchar_t *titulo, const wchar_t *textoBoton, Imagen_t **imagen,
                                           ReceptorAccion_t *receptor, const char *tipoDatos)
{
    // The receiver is required, since a button without one would do nothing when pressed.
    vst_assert_no_null(receptor);
    Columna_t *columna =
        lista_nousar_columnaCreaCalculada2U(titulo, tipoDatos, COLUMNA_CADENA, i_celda_boton, nullptr, nullptr,
                                            nullptr);
    // Turns the calculated text cells into buttons. The two nulls mean that there is no per-row
    // condition for placing the button.
    lista_nousar_columnaEstableceBotones_u(textoBoton, imagen != nullptr ? *imagen : nullptr, columna, nullptr,
                                           nullptr);
    // The column keeps a copy of the picture, so the original is destroyed here to honour the
    // handover. The order matters: destroying it before the call above would leave nothing to
    // copy.
    if (imagen != nullptr && *imagen != nullptr)
        imagen_destruye(imagen);
    // From this point the receiver belongs to the column, whose destroyer releases the whole list.
    listarcp_anadeReceptor2(&columna->receptoresColumna, receptor);
    return columna;
}

// Both texts are converted for the duration of the call. A null button text stays null and leaves
// the button without a text; the title may not be null.
Columna_t *lista_nousar_columnaCreaBoton(const char *titulo, const char *textoBoton, Imagen_t **imagen,
                                         ReceptorAccion_t *receptor, const char *tipoDatos)
{
    vst_assert_no_null(titulo);
    i_texto_u tituloU(titulo);
    i_texto_u textoBotonU(textoBoton);
    return lista_nousar_columnaCreaBoton_u(tituloU.texto, textoBotonU.texto, imagen, receptor, tipoDatos);
}

// Column whose cells are ribbon controls filled in by the host. The filling callback is required
// and taken over; the second one, for what happens in the cell, is optional.
Columna_t *lista_nousar_columnaCreaCeldaRibbon(const wchar_t *titulo, const char *tipoDatos,
                                               callback_t **rellenaCeldaRibbon, callback_t **callbackCeldaRibbon)
{
    vst_assert_no_null(rellenaCeldaRibbon);
    vst_assert_no_null(*rellenaCeldaRibbon);
    // The text type is nominal: the cell has no place in the item, and lista_getTipoMostradoExt
    // reports it as generic. The column neither sorts nor edits as text.
    Columna_t *columna = i_crea_columna(titulo, tipoDatos, i_SIN_OFFSET, nullptr, COLUMNA_CADENA_UNICODE, FALSO, 0.,
                                        1., 1., LISTA_COLUMNA_SIN_UNIDADES, nullptr, FALSO, FALSO, FALSO);
    columna->tipoItemCelda = LISTA_COL_TIPO_CELDA_RIBBON;
    columna->rellenaCeldaRibbon = *rellenaCeldaRibbon;
    *rellenaCeldaRibbon = nullptr;
    // The address itself may be null, and so may the callback behind it: in both cases the field
    // ends up null, as the record started zeroed.
    if (callbackCeldaRibbon != nullptr) {
        columna->callbackCeldaRibbon = *callbackCeldaRibbon;
        *callbackCeldaRibbon = nullptr;
    }
    return columna;
}

// Makes an existing column show a button in its cells. Besides serving
// lista_nousar_columnaCreaBoton_u it can be called on a column already in use, so it releases the
// earlier text and picture when it replaces them.
void lista_nousar_columnaEstableceBotones_u(const wchar_t *texto, const Imagen_t *imagen, Columna_t *columna,
                                            UBBOOL (*funcPonerControl)(Lista_t *lista, ubulong fila, void *dato),
                                            void *datoPonerControl)
{
    vst_assert_no_null(columna);
    columna->tipoItemCelda = LISTA_COL_TIPO_BOTON;
    // These are the same two fields that lista_nousar_setOpcionVisibilidadSobreColumnaPopUp sets
    // for drop-downs. They are overwritten on each call, so passing null removes an earlier
    // condition.
    columna->funcPonerControl = funcPonerControl;
    columna->datoPonerControl = datoPonerControl;
    // Null means leave the present text alone, while an empty text replaces it, which is how a
    // caller clears the text.
    if (texto != nullptr) {
        widestr_destruye(&columna->textoBoton);
        columna->textoBoton = widestr_copia(texto);
    }
    // Null leaves the present picture in place, so this call cannot take a picture away. The
    // column stores a copy and the caller keeps its own.
    if (imagen != nullptr) {
        imagen_destruye_opcional(&columna->iconoBoton);
        columna->iconoBoton = imagen_copia(imagen);
    }
}

// The conversion keeps null as null, so leaving out the text has the same meaning as in the wide
// version.
void lista_nousar_columnaEstableceBotones(const char *texto, const Imagen_t *imagen, Columna_t *columna,
                                          UBBOOL (*funcPonerControl)(Lista_t *lista, ubulong fila, void *dato),
                                          void *datoPonerControl)
{
    i_texto_u textoU(texto);
    lista_nousar_columnaEstableceBotones_u(textoU.texto, imagen, columna, funcPonerControl, datoPonerControl);
}

/* ---- Auxiliary per-item values ---- */

columnaAux *i_crea_columna_aux(ubulong tipo, uint64_t offset, void *(*dameEstructura)(void *item),
                               callback_t **dameIndice, callback_t **dameImagen, UBBOOL es_color_RGB)
{
    // These are the kinds the value may be stored as in the item. The type is checked even when
    // the value will come from a callback.
    vst_assert(tipo == COLAUX_USHORT || tipo == COLAUX_ULONG || tipo == COLAUX_BOOL);
    // A callback counts as given when both the address and what it points to are non-null, so a
    // caller may pass the address of an empty variable to say there is none.
    bool conIndice = dameIndice != nullptr && *dameIndice != nullptr;
    bool conImagen = dameImagen != nullptr && *dameImagen != nullptr;
    // The value has one kind of source: a place in the item, in which case callbacks are refused,
    // or callbacks, in which case at least one is needed. Accepting both would leave it open which
    // of them rules.
    if (offset != i_SIN_OFFSET) {
        if (conIndice || conImagen)
            error_interno("dameIndice == NULL && dameImagen == NULL", VST_LUGAR, __LINE__, 0);
    } else if (!conIndice && !conImagen) {
        error_interno("dameIndice != NULL || dameImagen != NULL", VST_LUGAR, __LINE__, 0);
    }
    // Allocated after the checks, so that a refused call neither leaks the record nor takes the
    // callbacks from the caller.
    columnaAux *aux = UBIXSPY_CALLOC(1, columnaAux);
    aux->offset = offset;
    aux->dameEstructura = dameEstructura;
    aux->tipo = tipo;
    // Taken over together with the duty to destroy it; columnaAux_destruye does so. The caller's
    // variable is cleared to show that it no longer owns the callback.
    if (conIndice) {
        aux->dameIndice = *dameIndice;
        *dameIndice = nullptr;
    }
    if (conImagen) {
        aux->dameImagen = *dameImagen;
        *dameImagen = nullptr;
    }
    aux->es_color_RGB = es_color_RGB;
    return aux;
}

namespace {

/* A per-item value of the column stored once in *campo. */
columnaAux *i_pon_aux(columnaAux **campo, const char *condicion, ubulong tipo, uint64_t offset,
                      void *(*dameEstructura)(void *item), callback_t **dameIndice, UBBOOL es_color_RGB)
{
    // Each of these values can be set once per column. Overwriting the field would lose the
    // earlier record along with the callbacks it owns.
    if (*campo != nullptr)
        error_interno(condicion, VST_LUGAR, __LINE__, 0);
    *campo = i_crea_columna_aux(tipo, offset, dameEstructura, dameIndice, nullptr, es_color_RGB);
    // The record returned still belongs to the column. The caller may use it but must not destroy
    // it.
    return *campo;
}

} // namespace

// Gives the cells of the column a background that depends on the item. The colour is either read
// at the offset or asked of dameIndice; no picture callback can be given here, so without an
// offset dameIndice is required.
columnaAux *lista_nousar_columnaColorFondo(Columna_t *columna, ubulong tipo, uint64_t offset,
                                           void *(*dameEstructura)(void *item), callback_t **dameIndice,
                                           UBBOOL es_color_RGB)
{
    vst_assert_no_null(columna);
    return i_pon_aux(&columna->colorFondo, "columna->colorFondo == NULL", tipo, offset, dameEstructura, dameIndice,
                     es_color_RGB);
}

// The same for the colour of the text. It has its own field, so background and font colour can be
// set independently and in either order.
columnaAux *lista_nousar_columnaColorFuente(Columna_t *columna, ubulong tipo, uint64_t offset,
                                            void *(*dameEstructura)(void *item), callback_t **dameIndice,
                                            UBBOOL es_color_RGB)
{
    vst_assert_no_null(columna);
    return i_pon_aux(&columna->colorFuente, "columna->colorFuente == NULL", tipo, offset, dameEstructura, dameIndice,
                     es_color_RGB);
}

// Per-item bold type. It follows the rules of the colours about its source and about being set
// once.
columnaAux *lista_nousar_columnaFuenteNegrita(Columna_t *columna, ubulong tipo, uint64_t offset,
                                              void *(*dameEstructura)(void *item), callback_t **dameIndice)
{
    vst_assert_no_null(columna);
    return i_pon_aux(&columna->fuenteNegrita, "columna->fuenteNegrita == NULL", tipo, offset, dameEstructura,
                     dameIndice, CIERTO);
}

/* ---- Values handed to generic and calculated columns ---- */

void *columna_estructura(Columna_t *columna, void *item)
{
    // Gives the record a column works on, without adding the offset. It therefore also serves
    // columns that have no place in the item, for which columna_direccion_valor would fail.
    vst_assert_no_null(columna);
    vst_assert_no_null(item);
    // Without a callback the item is its own record. With one, a null answer is an error, so the
    // caller receives a usable pointer in both cases.
    if (columna->dameEstructura == nullptr)
        return item;
    void *estructura = columna->dameEstructura(item, columna);
    vst_assert_no_null(estructura);
    return estructura;
}

// Gives the datum that stands for the cell in a generic column. The column has to have an offset,
// since the place is found through columna_direccion_valor.
void *columna_valor_generico(Columna_t *columna, void *item)
{
    unsigned char *lugar = columna_direccion_valor(columna, item);
    // For these two types the datum is the place itself, so the host's functions work directly on
    // the field. With an offset of 16 the result is the record's address plus 16.
    if (columna->tipoDato == COLUMNA_GENERICA || columna->tipoDato == COLUMNA_GENERICA_UNICODE)
        return lugar;
    // For the remaining types the field holds a pointer and that pointer is the datum, which may
    // be null. It is copied out byte by byte because the field's alignment is not known here.
    void *valor;
    std::memcpy(&valor, lugar, sizeof valor);
    return valor;
}
