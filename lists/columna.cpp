#define VST_LUGAR "columna (VESTROL.DLL)"
#include "lists/columna_int.h"

#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/rcpitsel.h>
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

/* Sorting by a click on a title arrives with the sorting module; until then
 * the receiver that a sortable column carries names what is missing. */
void i_ordena_al_pulsar_titulo(Lista_t *lista, ubulong columna)
{
    error_interno_msg("", "lista_ordenaPorColumna", VST_LUGAR, __LINE__);
}

void i_destruye_imagen(void **imagen)
{
    Imagen_t *img = static_cast<Imagen_t *>(*imagen);
    imagen_destruye(&img);
    *imagen = nullptr;
}

template <typename T>
T i_lee(Columna_t *columna, void *item)
{
    T valor;
    std::memcpy(&valor, columna_direccion_valor(columna, item), sizeof valor);
    return valor;
}

template <typename T>
void i_escribe(Columna_t *columna, void *item, T valor)
{
    std::memcpy(columna_direccion_valor(columna, item), &valor, sizeof valor);
}

} // namespace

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

Columna_t *i_crea_columna(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                          lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                          double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                          const wchar_t *textoUnidades, UBBOOL ordenable, UBBOOL conSeparadorMiles,
                          UBBOOL conValorIndefinido)
{
    vst_assert_no_null(titulo);
    vst_assert(tipoDato <= COLUMNA_GENERICA_UNICODE);
    if (columna_es_tipo_texto(tipoDato) == FALSO) {
        if (!(rangoMinimo <= rangoMaximo + i_PRECISION_LISTAS_DOUBLE))
            error_interno("ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, i_PRECISION_LISTAS_DOUBLE)", VST_LUGAR,
                          __LINE__, 0);
        if (!(precision > i_PRECISION_LISTAS_DOUBLE))
            error_interno("ES_MAYOR_CERO_PREC(precision, i_PRECISION_LISTAS_DOUBLE)", VST_LUGAR, __LINE__, 0);
    }

    Columna_t *columna = static_cast<Columna_t *>(ubixspy_nousar_calloc(1, sizeof(Columna_t)));
    columna->tipoDatos = tipoDatos != nullptr ? cad_copia_cadena(tipoDatos) : nullptr;
    columna->id = nullptr;
    columna->titulo = widestr_copia(titulo);
    if (unidades == LISTA_COLUMNA_SIN_UNIDADES)
        columna->textoUnidades = widestr_copia(textoUnidades != nullptr ? textoUnidades : L"");
    else
        columna->textoUnidades = copiaforu_nousar_formatea(L"(%ls)", cnv_strextunids(unidades));

    columna->esEditable = esEditable;
    columna->esVisible = CIERTO;
    columna->alineacionTitulo = LISTA_ALINEACION_DEFECTO;
    columna->alineacion = LISTA_ALINEACION_DEFECTO;
    columna->redimensionableEnProporcion = FALSO;
    columna->proporcion = 0.1;
    columna->conAnchoMaximoContenido = FALSO;
    columna->modoCalculoAncho = FALSO;
    columna->valorCalculoAncho = 0;
    columna->tipoItemCelda = LISTA_COL_TIPO_TEXTO;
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

    if (ordenable == CIERTO)
        listarcp_anadeReceptor2(&columna->receptoresTitulo, rcpcolum_crea(i_ordena_al_pulsar_titulo));
    return columna;
}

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
    return i_crea_columna(tituloU.texto, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, nullptr, ordenable, conSeparadorMiles,
                          conValorIndefinido);
}

Columna_t *i_crea_columna_titulo_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                   lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                   double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                   UBBOOL ordenable, UBBOOL conSeparadorMiles, UBBOOL conValorIndefinido)
{
    return i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, nullptr, ordenable, conSeparadorMiles,
                          conValorIndefinido);
}

void i_destruye_columna(Columna_t **columna)
{
    vst_assert_no_null(columna);
    Columna_t *c = *columna;
    vst_assert_no_null(c);
    /* The records of the generic, coded and alternative kinds are made and
     * released by their own modules; none of them is built yet. */
    vst_assert(c->datosColumnaGenericaCadena == nullptr && c->datosColumnaGenericaDouble == nullptr &&
               c->datosColumnaGenericaULong == nullptr && c->datosColumnaGenericaLong == nullptr &&
               c->datosColumnaGenericaBool == nullptr && c->datosColumnaCodificada == nullptr &&
               c->datosColumnaGenericaTM == nullptr && c->listalt == nullptr && c->filtro_columna == nullptr);

    ubixstr_destruye(&c->id);
    widestr_destruye(&c->titulo);
    widestr_destruye(&c->textoUnidades);
    callback_nousar_destruye(&c->tooltipParaCelda);
    callback_nousar_destruye(&c->tooltipParaCelda_u);
    widestr_destruye(&c->ayuda);
    widestr_destruye(&c->textoBoton);
    imagen_destruye_opcional(&c->iconoBoton);
    if (c->opciones != nullptr)
        arr_DestruyeCadenaU(&c->opciones);
    if (c->correspondencia_id_a_ind_popup_no_correlativo != nullptr)
        arr_DestruyeULong(&c->correspondencia_id_a_ind_popup_no_correlativo);
    if (c->opcionesActivas != nullptr)
        arr_DestruyeBool(&c->opcionesActivas);
    callback_nousar_destruye(&c->dameVisibilidad);
    listarcp_destruyeListaReceptores(&c->receptoresTitulo, rcpcolum_destruye, ReceptorColumna_t);
    listarcp_destruyeListaReceptores(&c->receptoresColumna, rcpaccion_destruye, ReceptorAccion_t);
    listarcp_destruyeListaReceptores(&c->receptoresSeleccionColumna, rcpitsel_destruye, ReceptorSeleccion_t);
    if (c->imagenes != nullptr)
        arr_nousar_DestruyeEstructuras(&c->imagenes, i_destruye_imagen);
    callback_nousar_destruye(&c->dameIndiceIcono);
    callback_nousar_destruye(&c->callback_pulsado_columna_iconos);
    columnaAux_destruye(&c->colorFondo);
    columnaAux_destruye(&c->colorFuente);
    columnaAux_destruye(&c->fuenteNegrita);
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

bool i_contiene_item(const char *tipo)
{
    return std::strstr(tipo, "_item_") != nullptr;
}

} // namespace

void i_chequea_tipo_columna(const char *tipoDatosLista, const Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoDatos == nullptr || tipoDatosLista == nullptr)
        return;
    if (i_contiene_item(tipoDatosLista) || i_contiene_item(columna->tipoDatos))
        return;
    const char *tipo = columna->tipoDatos;
    if (cad_empieza_por(tipo, "const struct ") == CIERTO) {
        tipo += std::strlen("const struct ");
        if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO)
            error_interno("cad_cadenas_iguales(lista->tipoDatos, tipo)", VST_LUGAR, __LINE__, 0);
    } else if (cad_empieza_por(tipo, "struct ") == CIERTO) {
        tipo += std::strlen("struct ");
        if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO)
            error_interno("cad_cadenas_iguales(lista->tipoDatos, tipo)", VST_LUGAR, __LINE__, 0);
    } else if (cad_cadenas_iguales(tipoDatosLista, tipo) == FALSO) {
        error_interno("cad_cadenas_iguales(lista->tipoDatos, columna->tipoDatos)", VST_LUGAR, __LINE__, 0);
    }
}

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
    vst_assert_no_null(columna);
    vst_assert_no_null(item);
    vst_assert(columna->offset != i_SIN_OFFSET);
    void *base = item;
    if (columna->dameEstructura != nullptr) {
        base = columna->dameEstructura(item, columna);
        vst_assert_no_null(base);
    }
    return static_cast<unsigned char *>(base) + columna->offset;
}

unsigned short columna_lee_ushort(Columna_t *columna, void *item) { return i_lee<unsigned short>(columna, item); }
ubulong columna_lee_ulong(Columna_t *columna, void *item) { return i_lee<ubulong>(columna, item); }
ublong columna_lee_long(Columna_t *columna, void *item) { return i_lee<ublong>(columna, item); }
double columna_lee_double(Columna_t *columna, void *item) { return i_lee<double>(columna, item); }
UBBOOL columna_lee_bool(Columna_t *columna, void *item) { return i_lee<UBBOOL>(columna, item); }

void columna_escribe_ushort(Columna_t *columna, void *item, unsigned short valor) { i_escribe(columna, item, valor); }
void columna_escribe_ulong(Columna_t *columna, void *item, ubulong valor) { i_escribe(columna, item, valor); }
void columna_escribe_long(Columna_t *columna, void *item, ublong valor) { i_escribe(columna, item, valor); }
void columna_escribe_double(Columna_t *columna, void *item, double valor) { i_escribe(columna, item, valor); }
void columna_escribe_bool(Columna_t *columna, void *item, UBBOOL valor) { i_escribe(columna, item, valor); }

const char *columna_lee_cadena(Columna_t *columna, void *item) { return i_lee<char *>(columna, item); }
const wchar_t *columna_lee_cadena_u(Columna_t *columna, void *item) { return i_lee<wchar_t *>(columna, item); }

void columna_escribe_cadena(Columna_t *columna, void *item, const char *texto)
{
    char *viejo = i_lee<char *>(columna, item);
    char *nuevo = texto != nullptr ? cad_copia_cadena(texto) : nullptr;
    i_escribe(columna, item, nuevo);
    ubixstr_destruye(&viejo);
}

void columna_escribe_cadena_u(Columna_t *columna, void *item, const wchar_t *texto)
{
    wchar_t *viejo = i_lee<wchar_t *>(columna, item);
    wchar_t *nuevo = widestr_copia(texto);
    i_escribe(columna, item, nuevo);
    widestr_destruye(&viejo);
}

UBBOOL columna_lee_numero_de_texto(const Columna_t *columna, const wchar_t *texto, ubulong tipoDato1,
                                   ubulong tipoDato2, double *valor)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(valor);
    if (columna->tipoDato == COLUMNA_CADENA || columna->tipoDato == COLUMNA_CADENA_UNICODE) {
        *valor = 0.;
        return CIERTO;
    }
    vst_assert(columna->tipoDato == tipoDato1 || columna->tipoDato == tipoDato2);
    bool vacio = true;
    for (const wchar_t *c = texto; c != nullptr && *c != L'\0'; c++)
        if (*c != L' ')
            vacio = false;
    if (vacio) {
        /* An empty cell shows the column's undefined value or a hidden zero. */
        bool indefinido = columna->conValorIndefinido == CIERTO &&
                          (columna->tipoDato == COLUMNA_ULONG || columna->tipoDato == COLUMNA_GENERICA_ULONG);
        *valor = indefinido ? 4294967295.0 : 0.;
        return CIERTO;
    }
    return toolkit_leeNumeroConDecimales(texto, valor, columna->conSeparadorMiles, columna->unidades);
}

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
    vst_assert_no_null(columna);
    if (alineacion != LISTA_ALINEACION_DEFECTO)
        return alineacion;
    switch (columna->tipoItemCelda) {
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
        break;
    default:
        vst_default_error();
    }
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
void lista_columnaAlinearIzquierdaTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_IZQUIERDA, false); }
void lista_columnaAlinearDerechaTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_DERECHA, false); }
void lista_columnaAlinearCentroTitulo(Columna_t *columna) { i_alinea(columna, LISTA_ALINEACION_CENTRO, false); }

ubulong lista_getAlinecionColumna(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return i_alineacion_efectiva(columna, columna->alineacion);
}

ubulong lista_getAlinecionColumnaTitulo(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return i_alineacion_efectiva(columna, columna->alineacionTitulo);
}

UBBOOL lista_columnaTieneAlineacionDerecha(const Columna_t *columna)
{
    return lista_getAlinecionColumna(columna) == LISTA_ALINEACION_DERECHA ? CIERTO : FALSO;
}

ubulong lista_getTipoMostradoExt(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL)
        return COLUMNA_CADENA;
    if (columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON)
        return COLUMNA_GENERICA;
    return columna->tipoDato;
}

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
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0., 0., 1.,
                                      LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
}

Columna_t *lista_nousar_columnaCreaU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                     lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                     UBBOOL ordenable)
{
    return i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0., 0., 1.,
                                   LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
}

Columna_t *lista_nousar_columnaCreaNum(const char *titulo, const char *tipoDatos, uint64_t offset,
                                       lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                       double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                       UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable,
                                      rangoMinimo, rangoMaximo, precision, unidades, ordenable, conSeparadorMiles,
                                      FALSO);
}

Columna_t *lista_nousar_columnaCreaNum_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                         lista_dameEstructura_t dameEstructura, ubulong tipoDato, UBBOOL esEditable,
                                         double rangoMinimo, double rangoMaximo, double precision, ubulong unidades,
                                         const wchar_t *textoUnidades, UBBOOL ordenable, UBBOOL conSeparadorMiles)
{
    return i_crea_columna(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, rangoMinimo,
                          rangoMaximo, precision, unidades, textoUnidades, ordenable, conSeparadorMiles, FALSO);
}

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

Columna_t *i_con_celda(Columna_t *columna, ubulong tipoItemCelda)
{
    columna->tipoItemCelda = tipoItemCelda;
    return columna;
}

Columna_t *i_referencia(Columna_t *columna)
{
    columna->esReferencia = CIERTO;
    return columna;
}

} // namespace

Columna_t *lista_nousar_columnaCreaCheckBox(const char *titulo, const char *tipoDatos, uint64_t offset,
                                            lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_BOOL,
                                                  esEditable, 0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                  FALSO, FALSO),
                       LISTA_COL_TIPO_CHECK);
}

Columna_t *lista_nousar_columnaCreaCheckBoxU(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                             lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_BOOL, esEditable,
                                               0., 1., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO),
                       LISTA_COL_TIPO_CHECK);
}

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

Columna_t *lista_nousar_columnaCreaReferenciaU2(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                UBBOOL esEditable)
{
    return i_referencia(i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_CADENA_UNICODE,
                                                esEditable, 0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO,
                                                FALSO));
}

Columna_t *lista_nousar_columnaCreaColorULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG,
                                                  esEditable, 0., 253., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                  FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES);
}

Columna_t *lista_nousar_columnaCreaColorULong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                lista_dameEstructura_t dameEstructura, UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, COLUMNA_ULONG,
                                               esEditable, 0., 253., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO,
                                               FALSO),
                       LISTA_COL_TIPO_COLORES);
}

Columna_t *lista_nousar_columnaCreaColorRGBULong(const char *titulo, const char *tipoDatos, uint64_t offset,
                                                 UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                                  4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES_RGB);
}

Columna_t *lista_nousar_columnaCreaColorRGBULong_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                                   UBBOOL esEditable)
{
    return i_con_celda(i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, COLUMNA_ULONG, esEditable, 0.,
                                               4294967295., 1., LISTA_COLUMNA_SIN_UNIDADES, FALSO, FALSO, FALSO),
                       LISTA_COL_TIPO_COLORES_RGB);
}

/* ---- Drop-down columns over arrays of option texts ---- */

namespace {

/* The column becomes a drop-down over opciones (taken over): the option
 * index is the value, range 0 to the number of options minus 1. */
Columna_t *i_popup_establece(Columna_t *columna, ArrCadenaU *opciones)
{
    vst_assert_no_null(opciones);
    columna->tipoItemCelda = LISTA_COL_TIPO_CAJASEL;
    columna->opciones = opciones;
    columna->rangoMinimo = 0.;
    columna->rangoMaximo = static_cast<double>(arr_NumElemsCadenaU(opciones)) - 1.;
    return columna;
}

ArrCadenaU *i_opciones_de_ansi(const ArrCadena *textos)
{
    vst_assert_no_null(textos);
    ubulong num = arr_NumElemsCadena(textos);
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num; i++) {
        const char *texto = arr_GetCadena(textos, i);
        wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto != nullptr ? texto : "");
        arr_AppendCadenaU(opciones, textoU);
        widestr_destruye(&textoU);
    }
    return opciones;
}

ArrCadenaU *i_opciones_copia(const ArrCadenaU *textos)
{
    vst_assert_no_null(textos);
    return arr_CopiaCadenaU(textos);
}

} // namespace

Columna_t *lista_nousar_columnaCreaPopupArr(const char *titulo, const char *tipoDatos, uint64_t offset,
                                            lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                            const ArrCadena *textos, UBBOOL esEditable)
{
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_ansi(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable,
                                                    0., 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_de_ansi(textos));
}

Columna_t *lista_nousar_columnaCreaPopupArr_u(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                              lista_dameEstructura_t dameEstructura, ubulong tipoDato,
                                              const ArrCadenaU *textos, UBBOOL esEditable)
{
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, dameEstructura, tipoDato, esEditable, 0.,
                                                 0., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_copia(textos));
}

Columna_t *lista_nousar_columnaCreaCadenaPopup(const wchar_t *titulo, const char *tipoDatos, uint64_t offset,
                                               ubulong tipoDato, const ArrCadenaU *textos, UBBOOL esEditable,
                                               UBBOOL ordenable)
{
    vst_assert_no_null(textos);
    Columna_t *columna = i_crea_columna_titulo_u(titulo, tipoDatos, offset, nullptr, tipoDato, esEditable, 0., 0.,
                                                 1., LISTA_COLUMNA_SIN_UNIDADES, ordenable, FALSO, FALSO);
    return i_popup_establece(columna, i_opciones_copia(textos));
}
