/* Blocks of list cells on the system clipboard.
 *
 * A copy writes the block twice: Unicode text (one line per row, the cells of
 * the copied visible columns separated by single tabs) and the private record
 * {todas_las_columnas, con_titulos} under the format "Ubix_Lista_t_info". A
 * tab, CR or LF inside a cell or title text is written as a space, so every
 * line keeps one field per column.
 *
 * Whatever the clipboard holds was written by some program, perhaps not this
 * one: the record is taken only when its bytes are exactly a record (anything
 * else counts as absent, and the text is then read as foreign text), and
 * every pasted text goes through the list's set-text function, which
 * validates it like typed text.
 *
 * During a paste the list's current row and column follow the cell being set
 * (so validation and its refusals name that cell) and are set back at the
 * end. Receivers run by the set-text function or by an appended row may
 * destroy the list: the list's liveness is checked after each of them. */
#define VST_LUGAR "listaclip (VESTROL.DLL)"
#include "lists/listaclip.h"
#include "lists/lista_int.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/columna.h>

#include <companions/arraystr.h>
#include <companions/portapapeles.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

/* Set until the format has been registered in this process. */
bool s_formato_por_registrar = true;

void i_registra_formato_si_hace_falta(void)
{
    if (s_formato_por_registrar) {
        portapapeles_registra_formato(LISTACLIP_FORMATO);
        s_formato_por_registrar = false;
    }
}

/* The clipboard's private record, when there is a sound one. */
bool i_lee_registro(listaclip_info_t *info)
{
    i_registra_formato_si_hace_falta();
    if (portapapeles_contiene_dato_formato(LISTACLIP_FORMATO) == FALSO)
        return false;
    fichmem_t *fichmem = NULL;
    if (portapapeles_get_dato_formato(LISTACLIP_FORMATO, &fichmem) == FALSO)
        return false;
    bool leido = listaclip_lee_info(fichmem, info) == CIERTO;
    fichmem_destruye(&fichmem);
    return leido;
}

/* The visible columns' numbers in display order. */
std::vector<ubulong> i_columnas_visibles(const Lista_t *lista)
{
    std::vector<ubulong> columnas;
    ubulong num = lista_getNumColumnasVisibles(lista);
    for (ubulong i = 0; i < num; i++)
        columnas.push_back(lista_getNumeroDeColumna(lista, i));
    return columnas;
}

/* A field of a line: separators and line ends inside it become spaces. */
void i_anade_campo(std::wstring &linea, const wchar_t *texto)
{
    if (texto == NULL)
        return;
    for (const wchar_t *c = texto; *c != L'\0'; c++)
        linea.push_back((*c == L'\t' || *c == L'\r' || *c == L'\n') ? L' ' : *c);
}

void i_anade_linea_celdas(ArrCadenaU *lineas, const Lista_t *lista, ubulong fila,
                          const std::vector<ubulong> &columnas)
{
    std::wstring linea;
    for (size_t i = 0; i < columnas.size(); i++) {
        if (i > 0)
            linea.push_back(L'\t');
        wchar_t *texto = lista_dame_texto_celda(lista, fila, columnas[i]);
        i_anade_campo(linea, texto);
        widestr_destruye(&texto);
    }
    arr_AppendCadenaU(lineas, linea.c_str());
}

bool i_vivo(const Lista_t *lista, Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO && lista_getLista(comp) == lista;
}

/* A cell of the paste block can take a text (listaclip_celda_destino). */
bool listaclip_celda_destino(Lista_t *lista, ubulong fila, ubulong columna)
{
    return lista_getColumna(lista, columna)->esVisible == CIERTO &&
           lista_celdaEsEditable(lista, fila, columna) == CIERTO;
}

/* One line into one row from the start position; false when the list was
 * destroyed meanwhile. */
bool listaclip_pega_linea_en_fila(Lista_t *lista, ubulong fila, ubulong posicion_inicial,
                                  const std::vector<ubulong> &columnas, const wchar_t *linea,
                                  listaclip_funcion_cambiaTextoCeldaSiEsValido_t funcion, bool hay_registro,
                                  bool una_columna)
{
    Componente_t *comp = lista->comp;
    lista->ind_fila_seleccionada = fila;
    ArrCadenaU *textos;
    if (una_columna) {
        textos = arr_CreaCadenaU(0);
        arr_AppendCadenaU(textos, linea);
    } else if (wcschr(linea, L'\t') != NULL) {
        textos = arraystr_lista_subcadenas_u(linea, L'\t');
    } else if (hay_registro) {
        textos = arr_CreaCadenaU(0);
        arr_AppendCadenaU(textos, linea);
    } else {
        textos = arraystr_lista_subcadenas_u(linea, L';');
    }
    ubulong num_textos = arr_NumElemsCadenaU(textos);
    for (ubulong i = 0; i < num_textos && posicion_inicial + i < columnas.size(); i++) {
        ubulong columna = columnas[posicion_inicial + i];
        if (!listaclip_celda_destino(lista, fila, columna))
            continue;
        lista->ind_columna_seleccionada = columna;
        const wchar_t *texto = arr_GetCadenaU(textos, i);
        funcion(lista, fila, columna, texto != NULL ? texto : L"");
        if (!i_vivo(lista, comp)) {
            arr_DestruyeCadenaU(&textos);
            return false;
        }
    }
    arr_DestruyeCadenaU(&textos);
    if (fila < lista_getNumFilas(lista))
        lista_filaActualizar(lista, fila);
    return i_vivo(lista, comp);
}

} // namespace

fichmem_t *listaclip_graba_info(const listaclip_info_t *info)
{
    vst_assert_no_null(info);
    ubixsave_t *escritor = ubixsave_fichmem_para_escritura();
    ubixsave_graba_bool(info->todas_las_columnas, escritor);
    ubixsave_graba_bool(info->con_titulos, escritor);
    return ubixsave_cierra_fichmem_para_escritura(&escritor);
}

UBBOOL listaclip_lee_info(const fichmem_t *fichmem, listaclip_info_t *info)
{
    vst_assert_no_null(info);
    if (fichmem == NULL)
        return FALSO;
    /* Exactly the bytes of a record: no version or count to go by. */
    static const listaclip_info_t modelo = { FALSO, FALSO };
    fichmem_t *referencia = listaclip_graba_info(&modelo);
    bool mismo_tamanyo = fichmem_tamanyo(referencia) == fichmem_tamanyo(fichmem);
    fichmem_destruye(&referencia);
    if (!mismo_tamanyo)
        return FALSO;
    ubixsave_t *lector = ubixsave_fichmem_para_lectura(fichmem);
    listaclip_info_t leido;
    leido.todas_las_columnas = ubixsave_lee_bool(lector);
    leido.con_titulos = ubixsave_lee_bool(lector);
    bool correcto = ubixsave_hay_error(lector) == FALSO;
    ubixsave_cierra_fichmem_para_lectura(&lector);
    if (!correcto)
        return FALSO;
    *info = leido;
    return CIERTO;
}

void listaclip_copia_celdas(Lista_t *lista, const ArrULong *filas, UBBOOL todas_las_filas, UBBOOL todas_las_columnas,
                            ubulong columna, UBBOOL con_titulos)
{
    vst_assert_no_null(lista);
    std::vector<ubulong> columnas;
    if (todas_las_columnas == CIERTO) {
        columnas = i_columnas_visibles(lista);
    } else {
        /* A hidden or unknown column has no position among the visible ones. */
        bool visible = columna < lista->num_columnas && lista_getColumna(lista, columna)->esVisible == CIERTO;
        if (!visible)
            error_interno("columna_unica < num_columnas", VST_LUGAR, __LINE__, 0);
        columnas.push_back(columna);
    }

    ArrCadenaU *lineas = arr_CreaCadenaU(0);
    if (con_titulos == CIERTO) {
        std::wstring linea;
        for (size_t i = 0; i < columnas.size(); i++) {
            if (i > 0)
                linea.push_back(L'\t');
            i_anade_campo(linea, lista_getColumna(lista, columnas[i])->titulo);
        }
        arr_AppendCadenaU(lineas, linea.c_str());
    }
    ubulong num_filas = lista_getNumFilas(lista);
    if (todas_las_filas == CIERTO) {
        for (ubulong fila = 0; fila < num_filas; fila++)
            i_anade_linea_celdas(lineas, lista, fila, columnas);
    } else if (filas != NULL) {
        for (ubulong k = 0; k < arr_NumElemsULong(filas); k++) {
            ubulong fila = arr_GetULong(filas, k);
            if (fila < num_filas)
                i_anade_linea_celdas(lineas, lista, fila, columnas);
        }
    }

    i_registra_formato_si_hace_falta();
    portapapeles_t *portapapeles = NULL;
    if (portapapeles_abre(&portapapeles) == CIERTO) {
        portapapeles_insertar_lineas_texto_unicode(portapapeles, lineas);
        listaclip_info_t info = { todas_las_columnas == CIERTO ? CIERTO : FALSO,
                                  con_titulos == CIERTO ? CIERTO : FALSO };
        fichmem_t *fichmem = listaclip_graba_info(&info);
        portapapeles_insertar_dato_formato(portapapeles, LISTACLIP_FORMATO, fichmem);
        fichmem_destruye(&fichmem);
        portapapeles_cierra(&portapapeles);
    }
    arr_DestruyeCadenaU(&lineas);
}

void listaclip_rellena_lista_con_portapapeles(
    Lista_t *lista, const ArrULong *filas,
    listaclip_funcion_cambiaTextoCeldaSiEsValido_t funcion_cambiaTextoCeldaSiEsValido)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(funcion_cambiaTextoCeldaSiEsValido);
    listaclip_info_t info;
    bool hay_registro = i_lee_registro(&info);
    bool una_columna = hay_registro && info.todas_las_columnas == FALSO;
    bool con_titulos = hay_registro && info.con_titulos == CIERTO;
    if (portapapeles_contiene_texto_unicode() == FALSO)
        return;

    ubulong fila_actual = lista->ind_fila_seleccionada;
    ubulong columna_actual = lista->ind_columna_seleccionada;
    /* The paste needs a current cell of a visible column. */
    if (fila_actual == LISTA_NINGUNA || columna_actual == LISTA_NINGUNA || columna_actual >= lista->num_columnas ||
        fila_actual >= lista_getNumFilas(lista) || lista_getColumna(lista, columna_actual)->esVisible == FALSO)
        return;

    ArrCadenaU *lineas = portapapeles_lineas_texto_unicode();
    ubulong primera = con_titulos ? 1 : 0;
    ubulong num_lineas = arr_NumElemsCadenaU(lineas);
    if (primera >= num_lineas) {
        arr_DestruyeCadenaU(&lineas);
        return;
    }

    Componente_t *comp = lista->comp;
    std::vector<ubulong> columnas = i_columnas_visibles(lista);
    ubulong posicion = lista_getIndiceColumnaVisible(lista, columna_actual);
    bool vivo = true;
    ubulong num_seleccionadas = filas != NULL ? arr_NumElemsULong(filas) : 0;
    if (num_seleccionadas != 1) {
        for (ubulong k = 0; vivo && k < num_seleccionadas && primera + k < num_lineas; k++) {
            ubulong fila = arr_GetULong(filas, k);
            if (fila < lista_getNumFilas(lista))
                vivo = listaclip_pega_linea_en_fila(lista, fila, posicion, columnas,
                                                    arr_GetCadenaU(lineas, primera + k), funcion_cambiaTextoCeldaSiEsValido, hay_registro,
                                                    una_columna);
        }
    } else {
        ubulong fila = fila_actual;
        for (ubulong k = primera; vivo && k < num_lineas; k++) {
            vivo = listaclip_pega_linea_en_fila(lista, fila, posicion, columnas, arr_GetCadenaU(lineas, k), funcion_cambiaTextoCeldaSiEsValido,
                                                hay_registro, una_columna);
            fila++;
            if (!vivo || k + 1 == num_lineas)
                break;
            if (fila >= lista_getNumFilas(lista)) {
                if (lista->func_creaDato == NULL)
                    break;
                lista_filaInsertar(lista, lista_getNumFilas(lista));
                vivo = i_vivo(lista, comp);
                fila = lista_getNumFilas(lista) - 1;
            }
        }
    }
    if (vivo) {
        lista->ind_fila_seleccionada = fila_actual;
        lista->ind_columna_seleccionada = columna_actual;
    }
    arr_DestruyeCadenaU(&lineas);
}

UBBOOL listaclip_hay_datos_en_portapapeles(UBBOOL *una_columna, UBBOOL *con_titulos)
{
    listaclip_info_t info;
    if (!i_lee_registro(&info))
        return FALSO;
    if (una_columna != NULL)
        *una_columna = info.todas_las_columnas == CIERTO ? FALSO : CIERTO;
    if (con_titulos != NULL)
        *con_titulos = info.con_titulos;
    return CIERTO;
}

ArrCadena *listaclip_obtener_celdas_columna_desde_portapapeles(void)
{
    listaclip_info_t info;
    if (!i_lee_registro(&info) || info.todas_las_columnas == CIERTO || portapapeles_contiene_texto() == FALSO)
        return arr_CreaCadena(0);
    ArrCadena *lineas = portapapeles_lineas_texto();
    if (info.con_titulos == CIERTO && arr_NumElemsCadena(lineas) > 0)
        arr_BorrarCadena(lineas, 0);
    return lineas;
}

ArrCadenaU *listaclip_obtener_celdas_columna_desde_portapapeles_u(void)
{
    listaclip_info_t info;
    if (!i_lee_registro(&info) || info.todas_las_columnas == CIERTO || portapapeles_contiene_texto_unicode() == FALSO)
        return arr_CreaCadenaU(0);
    ArrCadenaU *lineas = portapapeles_lineas_texto_unicode();
    if (info.con_titulos == CIERTO && arr_NumElemsCadenaU(lineas) > 0)
        arr_BorrarCadenaU(lineas, 0);
    return lineas;
}
