/* The column order and visibility file of lists, and its dialog.
 *
 * The file comes from outside (any program, any earlier version may have
 * written it): a read either succeeds as a whole or changes nothing. Entries
 * are first read into arrays of their own under the mutex, with the sticky
 * error of the handle checked at the end, and only then applied to the
 * columns. The count read is never used to size anything beyond the number
 * of columns of the list.
 *
 * The dialog shows one row record per column (title, a copy of the visibility
 * flag, the column's index); moving rows moves those records and ticking a
 * box changes only the copy, so a cancelled dialog leaves the columns as they
 * were. */
#define VST_LUGAR "lstord (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "core/vstassert.h"

#include "lists/columna_int.h"

#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/lstord.h>
#include <vestrol/lstord_msg.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/fichconf.h>
#include <companions/msidioma.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubmutex.h>
#include <companions/utxt.h>

#include <cstddef>
#include <string>
#include <vector>

#define i_NOMBRE_MUTEX "vestrol_lstord"
#define i_TIPO_FILA "lstord_fila_t"
#define i_TIPO_COLUMNA "struct lstord_fila_t"

namespace {

/* Holds the named mutex for a scope. */
struct i_bloqueo_t {
    ubmutex_t *mutex;
    i_bloqueo_t() : mutex(ubmutex_crea_entre_aplicaciones(i_NOMBRE_MUTEX)) { ubmutex_entra(mutex); }
    i_bloqueo_t(const i_bloqueo_t &) = delete;
    i_bloqueo_t &operator=(const i_bloqueo_t &) = delete;
    ~i_bloqueo_t()
    {
        ubmutex_sal(mutex);
        ubmutex_destruye(&mutex);
    }
};

} // namespace

/* One row of the dialog: a column's title, a working copy of its visibility
 * and its index in the list's columns. */
typedef struct lstord_fila_t {
    wchar_t *titulo;
    UBBOOL visible;
    ubulong indice;
} lstord_fila_t;

/* ---------------------------------------------------------------------------
 * File
 * ------------------------------------------------------------------------- */

static std::string i_nombre_plano(const char *idUnico)
{
    std::string nombre = "id_";
    for (const char *c = idUnico; *c != '\0'; c++) {
        char ch = *c;
        bool valido = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                      || ch == '-';
        nombre += valido ? ch : '_';
    }
    nombre += ".cfg";
    return nombre;
}

wchar_t *lstord_ruta_fichero(const char *idUnico)
{
    vst_assert_no_null(idUnico);
    wchar_t *carpeta = fichconf_dame_ruta_fichero_en_directorio_configuracion(L"listas");
    if (carpeta == NULL)
        return NULL;
    std::string nombre = i_nombre_plano(idUnico);
    /* The plain name holds ASCII only. */
    std::wstring ruta(carpeta);
#ifdef _WIN32
    ruta += L'\\';
#else
    ruta += L'/';
#endif
    for (char c : nombre)
        ruta += static_cast<wchar_t>(c);
    widestr_destruye(&carpeta);
    return widestr_copia(ruta.c_str());
}

UBBOOL lstord_lee_entradas(ubixsave_t *lector, ubulong max_entradas, ArrCadena **ids, ArrBool **visibles)
{
    vst_assert_no_null(lector);
    vst_assert_no_null(ids);
    vst_assert_no_null(visibles);
    *ids = NULL;
    *visibles = NULL;
    unsigned short version = ubixsave_lee_ushort(lector);
    if (ubixsave_hay_error(lector) == CIERTO || version != LSTORD_VERSION)
        return FALSO;
    ubulong num = ubixsave_lee_ulong(lector);
    if (ubixsave_hay_error(lector) == CIERTO)
        return FALSO;
    if (num > max_entradas)
        num = max_entradas;
    ArrCadena *ids_leidos = arr_CreaCadena(0);
    ArrBool *visibles_leidos = arr_CreaBool(0);
    for (ubulong i = 0; i < num && ubixsave_hay_error(lector) == FALSO; i++) {
        char *id = ubixsave_lee_cadena(lector);
        UBBOOL visible = ubixsave_lee_bool(lector);
        arr_AppendCadena(ids_leidos, id != NULL ? id : "");
        arr_AppendBool(visibles_leidos, visible);
        if (id != NULL)
            ubixstr_destruye(&id);
    }
    if (ubixsave_hay_error(lector) == CIERTO) {
        arr_DestruyeCadena(&ids_leidos);
        arr_DestruyeBool(&visibles_leidos);
        return FALSO;
    }
    *ids = ids_leidos;
    *visibles = visibles_leidos;
    return CIERTO;
}

/* The entries of the list's file, FALSO when there is no readable one. */
static UBBOOL i_lee_fichero(const char *idUnico, ubulong max_entradas, ArrCadena **ids, ArrBool **visibles)
{
    wchar_t *ruta = lstord_ruta_fichero(idUnico);
    if (ruta == NULL)
        return FALSO;
    UBBOOL leido = FALSO;
    {
        i_bloqueo_t bloqueo;
        if (udir_existe_fichero_UNICODE(ruta) == CIERTO) {
            FILE *fichero = f_lc_fopen_u(ruta, "rb", VST_LUGAR, __LINE__);
            if (fichero != NULL) {
                ubixsave_t *lector = ubixsave_registra_txt(fichero, FALSO);
                leido = lstord_lee_entradas(lector, max_entradas, ids, visibles);
                ubixsave_libera(&lector);
                lc_fclose(&fichero);
            }
        }
    }
    widestr_destruye(&ruta);
    return leido;
}

static void i_integridad(const ArrPuntero *columnas, const ArrULong *orden_de_columnas)
{
    vst_assert_no_null(columnas);
    vst_assert_no_null(orden_de_columnas);
    if (arr_NumElemsPuntero(columnas) != arr_NumElemsULong(orden_de_columnas))
        error_interno("arr_NumElemsPunteroST(columnas, Columna_t) == arr_NumElemsULong(orden_de_columnas)",
                      VST_LUGAR, __LINE__, 0);
}

static ubulong i_busca_columna(const ArrPuntero *columnas, const char *id)
{
    if (id == NULL || id[0] == '\0')
        return LISTA_NINGUNA;
    ubulong num = arr_NumElemsPuntero(columnas);
    for (ubulong i = 0; i < num; i++) {
        const Columna_t *columna = arr_GetPunteroST(columnas, i, const Columna_t);
        if (columna->id != NULL && cad_cadenas_iguales(columna->id, id) == CIERTO)
            return i;
    }
    return LISTA_NINGUNA;
}

void lstord_lee_orden_columnas(const char *idUnico, ArrPuntero *columnas, ArrULong *orden_de_columnas)
{
    vst_assert_no_null(idUnico);
    i_integridad(columnas, orden_de_columnas);
    ubulong num_columnas = arr_NumElemsPuntero(columnas);
    ArrCadena *ids = NULL;
    ArrBool *visibles = NULL;
    if (i_lee_fichero(idUnico, num_columnas, &ids, &visibles) == FALSO)
        return;
    std::vector<bool> vista(num_columnas, false);
    std::vector<ubulong> orden;
    bool repetida = false;
    ubulong num = arr_NumElemsCadena(ids);
    for (ubulong i = 0; i < num; i++) {
        ubulong indice = i_busca_columna(columnas, arr_GetCadena(ids, i));
        if (indice == LISTA_NINGUNA)
            continue;
        arr_GetPunteroST(columnas, indice, Columna_t)->esVisible = arr_GetBool(visibles, i);
        if (vista[indice])
            repetida = true;
        vista[indice] = true;
        orden.push_back(indice);
    }
    if (!repetida && orden.size() == num_columnas)
        for (ubulong i = 0; i < num_columnas; i++)
            arr_SetULong(orden_de_columnas, i, orden[i]);
    arr_DestruyeCadena(&ids);
    arr_DestruyeBool(&visibles);
}

void lstord_graba_orden_columnas(const char *idUnico, const ArrPuntero *columnas, const ArrULong *orden_de_columnas)
{
    vst_assert_no_null(idUnico);
    i_integridad(columnas, orden_de_columnas);
    ubulong num = arr_NumElemsULong(orden_de_columnas);
    for (ubulong i = 0; i < num; i++)
        vst_assert(arr_GetULong(orden_de_columnas, i) < arr_NumElemsPuntero(columnas));
    wchar_t *ruta = lstord_ruta_fichero(idUnico);
    if (ruta == NULL)
        return;
    {
        i_bloqueo_t bloqueo;
        if (udir_crea_directorios_fichero_si_es_posible_UNICODE(ruta) == CIERTO) {
            FILE *fichero = utxt_abre_escritura_segura_u(ruta, VST_LUGAR, __LINE__);
            if (fichero != NULL) {
                ubixsave_t *escritor = ubixsave_registra_txt(fichero, FALSO);
                ubixsave_graba_ushort(LSTORD_VERSION, escritor);
                ubixsave_graba_ulong(num, escritor);
                for (ubulong i = 0; i < num; i++) {
                    const Columna_t *columna =
                            arr_GetPunteroST(columnas, arr_GetULong(orden_de_columnas, i), const Columna_t);
                    ubixsave_graba_cadena(columna->id != NULL ? columna->id : "", escritor);
                    ubixsave_graba_bool(columna->esVisible, escritor);
                }
                ubixsave_libera(&escritor);
                (void)utxt_cierra_escritura_segura(&fichero);
            }
        }
    }
    widestr_destruye(&ruta);
}

/* ---------------------------------------------------------------------------
 * Dialog
 * ------------------------------------------------------------------------- */

static Lista_t *i_lista_de(void *dato)
{
    Lista_t *const *lista = static_cast<Lista_t *const *>(dato);
    vst_assert_no_null(lista);
    vst_assert_no_null(*lista);
    return *lista;
}

static void i_sube_fila(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista = i_lista_de(dato);
    comp_setFoco(lista_getComp(lista));
    ubulong fila = lista_getIndiceSeleccionado(lista);
    if (fila != LISTA_NINGUNA && fila > 0 && fila < lista_numFilas(lista))
        lista_filaMover(lista, fila, fila - 1);
}

static void i_baja_fila(EventoAccion_t *evt, void *dato)
{
    (void)evt;
    Lista_t *lista = i_lista_de(dato);
    comp_setFoco(lista_getComp(lista));
    ubulong fila = lista_getIndiceSeleccionado(lista);
    if (fila != LISTA_NINGUNA && fila + 1 < lista_numFilas(lista))
        lista_filaMover(lista, fila, fila + 1);
}

static Componente_t *i_boton(const char *id, void (*recurso)(RecursoImagen_t *), const char *nombre,
                             rcpaccion_accionRealizada_t accion, Lista_t **lista)
{
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso, FALSO, VST_LUGAR, nombre);
    Lista_t **dato = static_cast<Lista_t **>(ubixspy_nousar_malloc(sizeof(Lista_t *)));
    *dato = *lista;
    return tbboton_creaEx(id, icono, NULL, NULL, rcpaccion_creaConDato(accion, dato), FALSO);
}

/* The rows are the dialog's, not the list's: nothing to destroy. */
static void i_no_destruye(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    *dato = NULL;
}

static UBBOOL i_lanza_dialogo(Dialogo_t *dlgPadre, ublong x, ublong y, ArrPuntero *filas)
{
    Lista_t *lista = NULL;
    Componente_t *comp_lista = lista_nousar_crea("columnas", filas, NULL, NULL, i_TIPO_FILA, 300, 300, NULL, NULL,
                                                 i_no_destruye, NULL, CIERTO, NULL, &lista, CIERTO);
    TextoPropio titulo_columna(nousar_msglocal_original_u(lstord_msg_titulo_columna));
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(titulo_columna.c_str(), i_TIPO_COLUMNA,
                                                        offsetof(lstord_fila_t, titulo), NULL,
                                                        COLUMNA_CADENA_UNICODE, FALSO, FALSO));
    TextoPropio titulo_visible(nousar_msglocal_original_u(lstord_msg_visible));
    lista_columnaAnade(lista, lista_nousar_columnaCreaCheckBoxU(titulo_visible.c_str(), i_TIPO_COLUMNA,
                                                                offsetof(lstord_fila_t, visible), NULL, CIERTO));

    Componente_t *toolbar = toolbar_creaEx("busq", FALSO, CIERTO, FALSO);
    toolbar_anadeBoton(toolbar, i_boton("subir", recurso_f_arriba, "f_arriba", i_sube_fila, &lista));
    toolbar_anadeBoton(toolbar, i_boton("bajar", recurso_f_abajo, "f_abajo", i_baja_fila, &lista));

    Panel_t *panel = panel_crea("lstord");
    panel_anade(panel, toolbar);
    panel_anade(panel, comp_lista);

    TextoPropio titulo(nousar_msglocal_original_u(lstord_msg_titulo_dialogo));
    Dialogo_t *dialogo = dlgokcan_creaSinBotonesAspaAcepta_u("lstord", dlgPadre, titulo.c_str(), panel, FALSO);
    dialogo_setCoordenadas(dialogo, x, y);
    dialogo_setBarraTituloFina(dialogo);
    UBBOOL aceptado = dlgokcan_mostrarAceptado(dialogo);
    dialogo_destruye(&dialogo);
    return aceptado;
}

UBBOOL lstord_organiza_columnas(Dialogo_t *dlgPadre, const char *idUnico, ublong x, ublong y, ArrPuntero *columnas,
                                ArrULong *orden_de_columnas)
{
    vst_assert_no_null(dlgPadre);
    vst_assert_no_null(idUnico);
    vst_assert_no_null(columnas);
    vst_assert_no_null(orden_de_columnas);
    i_integridad(columnas, orden_de_columnas);
    ubulong num = arr_NumElemsULong(orden_de_columnas);
    std::vector<lstord_fila_t> registros(num);
    ArrPuntero *filas = arr_CreaPuntero(0);
    for (ubulong i = 0; i < num; i++) {
        ubulong indice = arr_GetULong(orden_de_columnas, i);
        vst_assert(indice < num);
        const Columna_t *columna = arr_GetPunteroST(columnas, indice, const Columna_t);
        registros[i].titulo = widestr_copia(columna->titulo != NULL ? columna->titulo : L"");
        registros[i].visible = columna->esVisible;
        registros[i].indice = indice;
        arr_AppendPuntero(filas, &registros[i]);
    }
    UBBOOL aceptado = FALSO;
    try {
        aceptado = i_lanza_dialogo(dlgPadre, x, y, filas);
    } catch (...) {
        for (lstord_fila_t &registro : registros)
            widestr_destruye(&registro.titulo);
        arr_DestruyePuntero(&filas);
        throw;
    }
    if (aceptado == CIERTO) {
        vst_assert(arr_NumElemsPuntero(filas) == num);
        for (ubulong i = 0; i < num; i++) {
            const lstord_fila_t *fila = arr_GetPunteroST(filas, i, const lstord_fila_t);
            arr_SetULong(orden_de_columnas, i, fila->indice);
            arr_GetPunteroST(columnas, fila->indice, Columna_t)->esVisible = fila->visible;
        }
        lstord_graba_orden_columnas(idUnico, columnas, orden_de_columnas);
    }
    for (lstord_fila_t &registro : registros)
        widestr_destruye(&registro.titulo);
    arr_DestruyePuntero(&filas);
    return aceptado;
}
