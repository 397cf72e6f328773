/* Sorting of list views.
 *
 * What holds while a sort runs:
 * - the comparisons get the list and the column through a context of the
 *   sort (Orden below); the process-wide s_lista_ordenando names the list while
 *   comparisons run, only so that a comparison that starts another sort is
 *   caught as the program's mistake;
 * - the rows are ordered by a merge sort over their positions: it reads and
 *   writes only inside its arrays and takes O(n log n) comparisons whatever
 *   the comparisons answer, so tolerance-based numbers and host comparisons
 *   that are no strict order can neither run it out of its arrays nor lose
 *   or repeat a row; a numeric column whose numbers are equal or farther
 *   apart than the tolerance is sorted by the numbers' plain order, and only
 *   each group of equal numbers by the merge with the tie-break: the order
 *   the merge over all rows would give;
 * - the default comparisons of numeric, boolean and text columns read each
 *   row's number or text once per sort from its cell (the sorted column's at
 *   once, the tie-break columns' on first need); every other comparison, the
 *   host's included, runs as the column gives it, on each comparison;
 * - after the rows are ordered, the filter's rows in use, the host's array
 *   (over originals) and a synchronised partner's rows are put into the
 *   same order before anything else runs: a receiver never sees them apart;
 * - a row keeps its cell texts when it moves: only calculated cells, which
 *   may depend on the row's place, are made again after a sort.
 * Receivers (selection changes) may destroy the list: its liveness is
 * checked after each. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_orden.h"
#include "lists/lista_int.h"
#include "lists/lista_celdas.h"

#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/lista_msg.h>
#include <vestrol/listarcp.h>
#include <vestrol/rbncelda.h>
#include <vestrol/rcpcolum.h>
#include <vestrol/toolkit.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <unordered_set>
#include <vector>

namespace {

/* The list whose rows are being compared, NULL between sorts. */
const Lista_t *s_lista_ordenando = nullptr;

bool i_vivo(const Componente_t *comp)
{
    return vestrol_esta_vivo(comp) == CIERTO;
}

int i_signo(long long valor)
{
    return valor < 0 ? comparac_PRIMERO_MENOR : valor > 0 ? comparac_PRIMERO_MAYOR : comparac_IGUALES;
}

/* A comparison of a generic column or of dates must answer -1, 0 or 1. */
int i_comprueba_respuesta(long long respuesta)
{
    if (respuesta != comparac_PRIMERO_MENOR && respuesta != comparac_IGUALES && respuesta != comparac_PRIMERO_MAYOR)
        error_interno("comparacion == comparac_PRIMERO_MENOR || comparacion == comparac_IGUALES || "
                      "comparacion == comparac_PRIMERO_MAYOR",
                      VST_LUGAR, __LINE__, 0);
    return static_cast<int>(respuesta);
}

const Columna_t *i_columna(const Lista_t *lista, ubulong nColumna)
{
    vst_assert(nColumna < lista->num_columnas);
    return arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
}

const wchar_t *i_texto(const lista_fila_t *fila, ubulong nColumna)
{
    return i_fila_texto(fila, nColumna);
}

bool i_vacio(const wchar_t *texto)
{
    for (; *texto != L'\0'; texto++)
        if (*texto != L' ')
            return false;
    return true;
}

/* ---- Texts ---- */

bool i_es_digito(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

/* The companion's case folding of one code unit (simple folding keeps the
 * Basic Multilingual Plane; a surrogate half folds to itself). */
ubulong i_pliega(wchar_t c)
{
    /* The first 128 code units' foldings, asked once. */
    struct Ascii {
        ubulong pliegue[128];
        Ascii()
        {
            for (ubulong u = 0; u < 128; u++)
                pliegue[u] = widestr_pliega_caracter(u);
        }
    };
    static const Ascii ascii;
    if (static_cast<uint32_t>(c) < 128)
        return ascii.pliegue[static_cast<uint32_t>(c)];
    return widestr_pliega_caracter(static_cast<ubulong>(c));
}

/* Case-sensitive order of two texts by character code. */
int i_compara_distinguiendo_may_min(const wchar_t *a, const wchar_t *b)
{
    for (;; a++, b++) {
        if (*a != *b)
            return *a < *b ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
        if (*a == L'\0')
            return comparac_IGUALES;
    }
}

/* Order of alphanumeric references: runs of digits by their number, other
 * characters compared without letter case; references equal so are ordered
 * case-sensitively. */
int i_compara_referencias(const wchar_t *a, const wchar_t *b)
{
    const wchar_t *p = a, *q = b;
    while (*p != L'\0' && *q != L'\0') {
        if (i_es_digito(*p) && i_es_digito(*q)) {
            while (*p == L'0')
                p++;
            while (*q == L'0')
                q++;
            const wchar_t *finP = p, *finQ = q;
            while (i_es_digito(*finP))
                finP++;
            while (i_es_digito(*finQ))
                finQ++;
            if (finP - p != finQ - q)
                return finP - p < finQ - q ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
            for (; p < finP; p++, q++)
                if (*p != *q)
                    return *p < *q ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
            continue;
        }
        ubulong cp = i_pliega(*p), cq = i_pliega(*q);
        if (cp != cq)
            return cp < cq ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
        p++;
        q++;
    }
    if (*p != *q)
        return *p == L'\0' ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
    return i_compara_distinguiendo_may_min(a, b);
}

/* ---- Numbers of cells ---- */

const double i_VALOR_VACIO = -1e100;

bool i_es_tipo_numerico_de_orden(ubulong tipoDato)
{
    switch (tipoDato) {
    case COLUMNA_DOUBLE:
    case COLUMNA_USHORT:
    case COLUMNA_ULONG:
    case COLUMNA_LONG:
    case COLUMNA_BOOL:
    case COLUMNA_CODIFICADA:
        return true;
    default:
        return false;
    }
}

/* The position of a drop-down cell's text among the options of its row
 * (exact, case-sensitive); a text that is no option reads as ULONG_MAX. */
double i_posicion_opcion(const Columna_t *columna, const lista_fila_t *fila, const wchar_t *texto)
{
    ArrCadenaU *propias = nullptr;
    const ArrCadenaU *opciones = columna->opciones;
    if (columna->dameOpciones != nullptr) {
        propias = columna->dameOpciones(fila->item);
        opciones = propias;
    }
    double posicion = 4294967295.0;
    ubulong num = opciones != nullptr ? arr_NumElemsCadenaU(opciones) : 0;
    for (ubulong i = 0; i < num; i++) {
        const wchar_t *opcion = arr_GetCadenaU(opciones, i);
        if (opcion != nullptr && std::wcscmp(opcion, texto) == 0) {
            posicion = static_cast<double>(i);
            break;
        }
    }
    if (propias != nullptr)
        arr_DestruyeCadenaU(&propias);
    return posicion;
}

/* The number a cell stands for when sorting (storage kinds 7 to 12). */
double i_valor_de_orden(const Lista_t *lista, ubulong nColumna, const lista_fila_t *fila)
{
    const Columna_t *columna = i_columna(lista, nColumna);
    if (!i_es_tipo_numerico_de_orden(columna->tipoDato))
        error_interno("columna->tipoDato == COLUMNA_DOUBLE || columna->tipoDato == COLUMNA_USHORT || "
                      "columna->tipoDato == COLUMNA_ULONG || columna->tipoDato == COLUMNA_LONG || "
                      "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_CODIFICADA",
                      VST_LUGAR, __LINE__, 0);
    const wchar_t *texto = i_texto(fila, nColumna);
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_TEXTO:
    case LISTA_COL_TIPO_CHECK:
    case LISTA_COL_TIPO_BOTON:
    case LISTA_COL_TIPO_COLORES:
    case LISTA_COL_TIPO_ICONO:
    case LISTA_COL_TIPO_COLORES_RGB: {
        if (i_vacio(texto))
            return i_VALOR_VACIO;
        double valor;
        /* The cells' texts are the list's own; one that does not read as a
         * number sorts as an empty cell rather than stopping the sort. */
        if (i_lista_lee_numero(texto, &valor, columna->conSeparadorMiles, columna->unidades) == FALSO)
            return i_VALOR_VACIO;
        return valor;
    }
    case LISTA_COL_TIPO_CAJASEL:
        return i_posicion_opcion(columna, fila, texto);
    default:
        error_interno("columna->tipoItemCelda != LISTA_COL_TIPO_FECHA && "
                      "columna->tipoItemCelda != LISTA_COL_TIPO_CELDA_RIBBON",
                      VST_LUGAR, __LINE__, 0);
    }
}

/* A boolean cell: not zero is checked; an empty cell (a hidden zero) is not. */
bool i_verdad(double valor)
{
    return valor != i_VALOR_VACIO && !(valor > -i_PRECISION_LISTAS_DOUBLE && valor < i_PRECISION_LISTAS_DOUBLE);
}

int i_compara_numeros(double a, double b)
{
    if (a < b - i_PRECISION_LISTAS_DOUBLE)
        return comparac_PRIMERO_MENOR;
    if (a <= b + i_PRECISION_LISTAS_DOUBLE)
        return comparac_IGUALES;
    return comparac_PRIMERO_MAYOR;
}

int i_compara_verdades(bool a, bool b)
{
    return a == b ? comparac_IGUALES : !a ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
}

/* ---- The default comparisons ---- */

int i_compara_numerica(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1, const lista_fila_t *f2)
{
    return i_compara_numeros(i_valor_de_orden(lista, nColumna, f1), i_valor_de_orden(lista, nColumna, f2));
}

int i_compara_checks(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1, const lista_fila_t *f2)
{
    return i_compara_verdades(i_verdad(i_valor_de_orden(lista, nColumna, f1)),
                              i_verdad(i_valor_de_orden(lista, nColumna, f2)));
}

int i_compara_referencias_celdas(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1,
                                 const lista_fila_t *f2)
{
    (void)lista;
    return i_compara_referencias(i_texto(f1, nColumna), i_texto(f2, nColumna));
}

int i_compara_alfabeticamente(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1,
                              const lista_fila_t *f2)
{
    (void)lista;
    return i_compara_distinguiendo_may_min(i_texto(f1, nColumna), i_texto(f2, nColumna));
}

void *i_valor_generico(const Lista_t *lista, ubulong nColumna, const lista_fila_t *fila)
{
    Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    return columna_valor_generico(columna, fila->item);
}

int i_compara_generica(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1, const lista_fila_t *f2)
{
    const Columna_t *columna = i_columna(lista, nColumna);
    lista_genComparaDato_t compara = nullptr;
    void *dato = nullptr;
    switch (columna->tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_UNICODE:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
        vst_assert_no_null(columna->datosColumnaGenericaCadena);
        compara = columna->datosColumnaGenericaCadena->genComparaDato;
        dato = columna->datosColumnaGenericaCadena->dato;
        break;
    case COLUMNA_GENERICA_DOUBLE:
        vst_assert_no_null(columna->datosColumnaGenericaDouble);
        compara = columna->datosColumnaGenericaDouble->genComparaDato;
        dato = columna->datosColumnaGenericaDouble->dato;
        break;
    case COLUMNA_GENERICA_ULONG:
        vst_assert_no_null(columna->datosColumnaGenericaULong);
        compara = columna->datosColumnaGenericaULong->genComparaDato;
        dato = columna->datosColumnaGenericaULong->dato;
        break;
    case COLUMNA_GENERICA_LONG:
        vst_assert_no_null(columna->datosColumnaGenericaLong);
        compara = columna->datosColumnaGenericaLong->genComparaDato;
        dato = columna->datosColumnaGenericaLong->dato;
        break;
    case COLUMNA_GENERICA_BOOL:
        vst_assert_no_null(columna->datosColumnaGenericaBool);
        compara = columna->datosColumnaGenericaBool->genComparaDato;
        dato = columna->datosColumnaGenericaBool->dato;
        break;
    default:
        vst_default_error();
    }
    vst_assert_no_null(compara);
    return i_comprueba_respuesta(
        compara(i_valor_generico(lista, nColumna, f1), i_valor_generico(lista, nColumna, f2), dato));
}

int i_compara_fechas(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1, const lista_fila_t *f2)
{
    const Columna_t *columna = i_columna(lista, nColumna);
    const columna_generica_tm_t *datos = columna->datosColumnaGenericaTM;
    vst_assert_no_null(datos);
    struct tm *fecha1 = datos->genGetDatoTM(i_valor_generico(lista, nColumna, f1), datos->dato);
    struct tm *fecha2 = datos->genGetDatoTM(i_valor_generico(lista, nColumna, f2), datos->dato);
    int respuesta;
    /* An item without a date sorts before every date. */
    if (fecha1 == nullptr || fecha2 == nullptr)
        respuesta = fecha1 == fecha2 ? comparac_IGUALES : fecha1 == nullptr ? comparac_PRIMERO_MENOR
                                                                           : comparac_PRIMERO_MAYOR;
    else
        respuesta = utm_compara_fechas_mayor_menor(fecha1, fecha2);
    utm_libera_tm_arr(&fecha1);
    utm_libera_tm_arr(&fecha2);
    return i_comprueba_respuesta(respuesta);
}

int i_compara_celdas_ribbon(const Lista_t *lista, ubulong nColumna, const lista_fila_t *f1, const lista_fila_t *f2)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(f1);
    vst_assert_no_null(f2);
    const Columna_t *columna = i_columna(lista, nColumna);
    vst_assert_no_null(columna->rellenaCeldaRibbon);
    datos_celda *celda1 = rbncelda_crea_vacio(0, nColumna);
    datos_celda *celda2 = rbncelda_crea_vacio(0, nColumna);
    callback_nousar_lanza_void_dato_ST_dato_ST(columna->rellenaCeldaRibbon, celda1, f1->item);
    callback_nousar_lanza_void_dato_ST_dato_ST(columna->rellenaCeldaRibbon, celda2, f2->item);
    int respuesta = i_signo(rbncelda_compara(celda1, celda2));
    rbncelda_destruye(&celda1);
    rbncelda_destruye(&celda2);
    return respuesta;
}

/* ---- The sort ---- */

/* How one column compares two rows during a sort. */
enum class i_Modo { NINGUNO, HOST, NUMERO, VERDAD, REFERENCIA, ALFABETICO, OTRO };

struct i_Regla {
    i_Modo modo = i_Modo::NINGUNO;
    columna_funcOrdenar_t funcOrdenar = nullptr;
    columna_compara_t compara = nullptr;
    /* Read on first need, one per row: the numbers, or the cell texts. */
    std::vector<double> valores;
    std::vector<const wchar_t *> textos;
    std::vector<unsigned char> leidas;
};

/* Everything a comparison of two rows needs: the list, the column, the
 * direction, the rows as they stood before the sort, and what was read of
 * their cells. */
class Orden {
public:
    Orden(const Lista_t *lista, ubulong nColumna, UBBOOL ascendente, const std::vector<lista_fila_t *> &filas)
        : lista_(lista), nColumna_(nColumna), ascendente_(ascendente == CIERTO), filas_(filas),
          reglas_(lista->num_columnas)
    {
        for (ubulong c = 0; c < lista->num_columnas; c++)
            i_prepara(reglas_[c], i_columna(lista, c));
        const Columna_t *columna = i_columna(lista, nColumna);
        secundaria_ = columna->columnaSecundariaOrdenar != nullptr ? columna->indiceColumnaSecundariaOrdenar
                                                                   : LISTA_NINGUNA;
        if (secundaria_ != LISTA_NINGUNA && secundaria_ >= lista->num_columnas)
            error_interno("indiceColumnaSecundariaOrdenar < lista->num_columnas", VST_LUGAR, __LINE__, 0);
        /* The sorted column's cells are read at once. */
        i_Regla &regla = reglas_[nColumna];
        /* The rows and their cell blocks are scattered: each is asked for
         * some rows ahead of its reading. */
        const uint32_t ADELANTO = 8;
        for (uint32_t f = 0; f < filas.size(); f++) {
            if (f + 2 * ADELANTO < filas.size())
                __builtin_prefetch(filas[f + 2 * ADELANTO]);
            if (f + ADELANTO < filas.size())
                __builtin_prefetch(filas[f + ADELANTO]->textos);
            lee(regla, nColumna, f);
        }
    }

    /* The order of the rows at positions a and b (of the rows before the sort). */
    int compara(uint32_t a, uint32_t b)
    {
        int respuesta = compara_columna(nColumna_, a, b);
        if (respuesta == comparac_IGUALES)
            respuesta = compara_resto(a, b);
        return ascendente_ ? respuesta : -respuesta;
    }

    /* The tie-break of two rows equal in the sorted column (no direction). */
    int compara_resto(uint32_t a, uint32_t b)
    {
        int respuesta = comparac_IGUALES;
        if (secundaria_ != LISTA_NINGUNA)
            respuesta = compara_columna(secundaria_, a, b);
        for (ubulong i = 0; respuesta == comparac_IGUALES && i < reglas_.size(); i++) {
            if (i == nColumna_ || i == secundaria_)
                continue;
            respuesta = compara_columna(i, a, b);
        }
        return respuesta;
    }

    bool ascendente() const { return ascendente_; }
    /* The sorted column's rule, its cells read. */
    const i_Regla &principal() const { return reglas_[nColumna_]; }

private:
    static void i_prepara(i_Regla &regla, const Columna_t *columna)
    {
        regla.funcOrdenar = columna->funcOrdenar;
        regla.compara = columna->func_compara_datos_para_ordenar_por_defecto;
        if (regla.funcOrdenar != nullptr)
            regla.modo = i_Modo::HOST;
        else if (regla.compara == nullptr)
            regla.modo = i_Modo::NINGUNO;
        else if (regla.compara == i_compara_numerica)
            regla.modo = i_Modo::NUMERO;
        else if (regla.compara == i_compara_checks)
            regla.modo = i_Modo::VERDAD;
        else if (regla.compara == i_compara_referencias_celdas)
            regla.modo = i_Modo::REFERENCIA;
        else if (regla.compara == i_compara_alfabeticamente)
            regla.modo = i_Modo::ALFABETICO;
        else
            regla.modo = i_Modo::OTRO;
    }

    void lee(i_Regla &regla, ubulong nColumna, uint32_t fila)
    {
        switch (regla.modo) {
        case i_Modo::NUMERO:
        case i_Modo::VERDAD:
            if (regla.valores.empty()) {
                regla.valores.resize(filas_.size());
                regla.leidas.assign(filas_.size(), 0);
            }
            if (regla.leidas[fila] == 0) {
                regla.valores[fila] = i_valor_de_orden(lista_, nColumna, filas_[fila]);
                regla.leidas[fila] = 1;
            }
            break;
        case i_Modo::REFERENCIA:
        case i_Modo::ALFABETICO:
            if (regla.textos.empty()) {
                regla.textos.resize(filas_.size());
                regla.leidas.assign(filas_.size(), 0);
            }
            if (regla.leidas[fila] == 0) {
                regla.textos[fila] = i_texto(filas_[fila], nColumna);
                regla.leidas[fila] = 1;
            }
            break;
        default:
            break;
        }
    }

    int compara_columna(ubulong nColumna, uint32_t a, uint32_t b)
    {
        i_Regla &regla = reglas_[nColumna];
        switch (regla.modo) {
        case i_Modo::NINGUNO:
            return comparac_IGUALES;
        case i_Modo::HOST:
            return i_signo(regla.funcOrdenar(filas_[a]->item, filas_[b]->item));
        case i_Modo::OTRO:
            return regla.compara(lista_, nColumna, filas_[a], filas_[b]);
        default:
            break;
        }
        lee(regla, nColumna, a);
        lee(regla, nColumna, b);
        switch (regla.modo) {
        case i_Modo::NUMERO:
            return i_compara_numeros(regla.valores[a], regla.valores[b]);
        case i_Modo::VERDAD:
            return i_compara_verdades(i_verdad(regla.valores[a]), i_verdad(regla.valores[b]));
        case i_Modo::REFERENCIA:
            return i_compara_referencias(regla.textos[a], regla.textos[b]);
        default:
            return i_compara_distinguiendo_may_min(regla.textos[a], regla.textos[b]);
        }
    }

    const Lista_t *lista_;
    ubulong nColumna_;
    ubulong secundaria_;
    bool ascendente_;
    const std::vector<lista_fila_t *> &filas_;
    std::vector<i_Regla> reglas_;
};

/* Sorts elements by compara (-1, 0, 1): insertion sort of short runs, then
 * bottom-up merges; stable, and every index stays inside its array. Every
 * element type runs the same steps, so that comparisons answering alike
 * give the same order whatever the element carries. */
template <typename T, typename Compara>
void i_ordena(std::vector<T> &elementos, Compara &&compara)
{
    const size_t n = elementos.size();
    const size_t TRAMO = 16;
    for (size_t inicio = 0; inicio < n; inicio += TRAMO) {
        size_t fin = inicio + TRAMO < n ? inicio + TRAMO : n;
        for (size_t i = inicio + 1; i < fin; i++) {
            T x = elementos[i];
            size_t j = i;
            while (j > inicio && compara(elementos[j - 1], x) > 0) {
                elementos[j] = elementos[j - 1];
                j--;
            }
            elementos[j] = x;
        }
    }
    if (n <= TRAMO)
        return;
    std::vector<T> otro(n);
    std::vector<T> *de = &elementos, *a = &otro;
    for (size_t ancho = TRAMO; ancho < n; ancho *= 2) {
        for (size_t izq = 0; izq < n; izq += 2 * ancho) {
            size_t medio = izq + ancho < n ? izq + ancho : n;
            size_t fin = izq + 2 * ancho < n ? izq + 2 * ancho : n;
            size_t i = izq, j = medio, k = izq;
            if (medio < fin && i < medio && compara((*de)[medio - 1], (*de)[medio]) <= 0) {
                /* Already in order across the halves. */
                for (; k < fin; k++)
                    (*a)[k] = (*de)[k];
                continue;
            }
            while (i < medio && j < fin) {
                if (compara((*de)[j], (*de)[i]) < 0)
                    (*a)[k++] = (*de)[j++];
                else
                    (*a)[k++] = (*de)[i++];
            }
            while (i < medio)
                (*a)[k++] = (*de)[i++];
            while (j < fin)
                (*a)[k++] = (*de)[j++];
        }
        std::swap(de, a);
    }
    if (de != &elementos)
        elementos.swap(*de);
}

/* ---- Keys of the sorted column carried by the sorted elements ----
 * A number, or a text with the first symbols of its order packed in 64 bits,
 * every symbol in as many bits as the column's symbols need (from 7 bits,
 * nine symbols, to 21 bits, three), the same width for every text of one
 * sort: packed keys that differ order two texts as their full comparison
 * does; equal ones (or a text with a symbol too wide for the width) fall to
 * the full comparison. */

struct i_ElemNumero {
    double valor;
    uint32_t posicion;
};

struct i_ElemTexto {
    uint64_t prefijo;
    const wchar_t *texto;
    uint32_t posicion;
    bool conPrefijo;
};

const int i_BITS_SIMBOLO_MIN = 7, i_BITS_SIMBOLO_MAX = 21;
const uint64_t i_LIMITE_SIMBOLO = (uint64_t)1 << i_BITS_SIMBOLO_MAX;

class i_Empaqueta {
public:
    /* Symbols of bits bits, as many as the key holds unless capacidad is given. */
    explicit i_Empaqueta(int bits, int capacidad = 0)
        : bits_(bits), capacidad_(capacidad > 0 ? capacidad : 64 / bits), limite_((uint64_t)1 << bits)
    {
    }
    /* false once the key is full (or a symbol did not fit). */
    bool pon(uint64_t simbolo)
    {
        if (simbolo >= limite_) {
            cabe_ = false;
            return false;
        }
        if (simbolo > mayor_)
            mayor_ = simbolo;
        prefijo_ = (prefijo_ << bits_) | simbolo;
        return ++num_ < capacidad_;
    }
    uint64_t final()
    {
        for (; num_ < capacidad_; num_++)
            prefijo_ <<= bits_;
        return prefijo_;
    }
    bool cabe() const { return cabe_; }
    /* The greatest symbol put in. */
    uint64_t mayor() const { return mayor_; }

private:
    int bits_;
    int capacidad_;
    uint64_t limite_;
    uint64_t prefijo_ = 0;
    uint64_t mayor_ = 0;
    int num_ = 0;
    bool cabe_ = true;
};

uint64_t i_simbolo_unidad(wchar_t c)
{
    /* Code units compare as wchar_t: negative ones do not fit. */
    return c < 0 ? i_LIMITE_SIMBOLO : static_cast<uint64_t>(c);
}

/* Symbols of the case-sensitive order: the code units, then the end (0). */
void i_simbolos_alfabeticos(const wchar_t *texto, i_Empaqueta &e)
{
    for (const wchar_t *c = texto;; c++) {
        if (!e.pon(i_simbolo_unidad(*c)) || *c == L'\0')
            break;
    }
}

/* Symbols of the order of references: a run of digits is the digits' class
 * (the code of '0': no other character folds between '0' and '9'), its
 * length without leading zeros, then its digits; any other character is its
 * folding; then the end (0). */
void i_simbolos_referencia(const wchar_t *texto, i_Empaqueta &e)
{
    const wchar_t *p = texto;
    for (;;) {
        if (*p == L'\0') {
            e.pon(0);
            break;
        }
        if (i_es_digito(*p)) {
            const wchar_t *inicio = p;
            while (*inicio == L'0')
                inicio++;
            const wchar_t *fin = inicio;
            while (i_es_digito(*fin))
                fin++;
            bool sigue = e.pon(L'0') && e.pon(static_cast<uint64_t>(fin - inicio));
            for (const wchar_t *d = inicio; sigue && d < fin; d++)
                sigue = e.pon(static_cast<uint64_t>(*d));
            if (!sigue)
                break;
            p = fin;
            continue;
        }
        if (!e.pon(*p < 0 ? i_LIMITE_SIMBOLO : static_cast<uint64_t>(i_pliega(*p))))
            break;
        p++;
    }
}

/* The text's key at the width given; false when a symbol did not fit. */
bool i_prefijo(const wchar_t *texto, bool referencia, int bits, uint64_t *prefijo)
{
    i_Empaqueta e(bits);
    if (referencia)
        i_simbolos_referencia(texto, e);
    else
        i_simbolos_alfabeticos(texto, e);
    *prefijo = e.final();
    return e.cabe();
}

/* The width of the symbols for a sort: what the greatest of the first nine
 * symbols of some texts (up to 64, spread over the column) needs, from 7
 * to 21 bits. Any width gives the same order; a text with a symbol wider
 * than the width only sorts by its full comparison. */
int i_bits_simbolo(const std::vector<i_ElemTexto> &elementos, bool referencia)
{
    const size_t MUESTRA = 64;
    const size_t n = elementos.size();
    const size_t paso = n > MUESTRA ? n / MUESTRA : 1;
    const int SIMBOLOS = 64 / i_BITS_SIMBOLO_MIN;
    uint64_t mayor = 0;
    for (size_t i = 0; i < n; i += paso) {
        /* Only the greatest symbol is read: the packed bits are dropped. */
        i_Empaqueta e(i_BITS_SIMBOLO_MAX, SIMBOLOS);
        if (referencia)
            i_simbolos_referencia(elementos[i].texto, e);
        else
            i_simbolos_alfabeticos(elementos[i].texto, e);
        mayor = std::max(mayor, e.mayor());
    }
    int bits = i_BITS_SIMBOLO_MIN;
    while (bits < i_BITS_SIMBOLO_MAX && (mayor >> bits) != 0)
        bits++;
    return bits;
}

/* A number's key whose unsigned order is the numbers' order (minus zero
 * just before zero; NaNs beyond the infinities), and back. */
const uint64_t i_BIT_SIGNO = (uint64_t)1 << 63;

uint64_t i_clave_de_numero(double valor)
{
    uint64_t bits;
    std::memcpy(&bits, &valor, sizeof bits);
    return (bits & i_BIT_SIGNO) != 0 ? ~bits : bits | i_BIT_SIGNO;
}

double i_numero_de_clave(uint64_t clave)
{
    uint64_t bits = (clave & i_BIT_SIGNO) != 0 ? clave ^ i_BIT_SIGNO : ~clave;
    double valor;
    std::memcpy(&valor, &bits, sizeof valor);
    return valor;
}

struct i_ElemClave {
    uint64_t clave;
    uint32_t posicion;
};

/* Sorts by the keys alone (stable): radix passes over their bytes, lowest
 * first, each skipped when every key has the same byte there. */
void i_ordena_por_claves(std::vector<i_ElemClave> &elementos)
{
    const size_t n = elementos.size();
    if (n < 2)
        return;
    const int BYTES = 8;
    std::vector<size_t> cuentas(BYTES * 256, 0);
    for (const i_ElemClave &e : elementos)
        for (int b = 0; b < BYTES; b++)
            cuentas[b * 256 + ((e.clave >> (8 * b)) & 0xFF)]++;
    std::vector<i_ElemClave> otro(n);
    std::vector<i_ElemClave> *de = &elementos, *a = &otro;
    for (int b = 0; b < BYTES; b++) {
        size_t *cuenta = &cuentas[b * 256];
        if (cuenta[(elementos[0].clave >> (8 * b)) & 0xFF] == n)
            continue;
        size_t inicio = 0;
        for (int d = 0; d < 256; d++) {
            size_t c = cuenta[d];
            cuenta[d] = inicio;
            inicio += c;
        }
        for (const i_ElemClave &e : *de)
            (*a)[cuenta[(e.clave >> (8 * b)) & 0xFF]++] = e;
        std::swap(de, a);
    }
    if (de != &elementos)
        elementos.swap(*de);
}

/* When the numbers fall in groups of exactly equal ones (minus zero with
 * zero, never a NaN) and every two groups are farther apart than the
 * tolerance, the tolerant comparison orders the groups by value and sends
 * to the tie-break only rows of one group: a stable sort by it gives the
 * groups in the direction's order and, inside each, the rows in their order
 * of entry sorted by the tie-break in the same direction. This sorts by the
 * plain keys (stable), checks that each two neighbours are equal or apart
 * (which makes every two groups apart), then sorts each group of two rows or
 * more by the tie-break with the same merge, so that a tie-break that is no
 * strict order still neither loses nor repeats a row. It writes the order
 * into posiciones and answers true, or leaves them as they were and answers
 * false when some pair is within the tolerance without being equal. */
bool i_ordena_numeros_apartados(const std::vector<double> &valores, Orden &orden, std::vector<uint32_t> &posiciones)
{
    const size_t n = posiciones.size();
    std::vector<i_ElemClave> claves(n);
    for (size_t i = 0; i < n; i++) {
        /* Minus zero takes zero's key: equal numbers have one key. */
        double valor = valores[posiciones[i]];
        if (valor == 0.)
            valor = 0.;
        claves[i] = {i_clave_de_numero(valor), posiciones[i]};
    }
    i_ordena_por_claves(claves);
    for (size_t i = 1; i < n; i++) {
        double anterior = i_numero_de_clave(claves[i - 1].clave), valor = i_numero_de_clave(claves[i].clave);
        if (!(anterior == valor) && !(anterior < valor - i_PRECISION_LISTAS_DOUBLE))
            return false;
    }
    /* Equal numbers now have equal keys, and equal keys equal numbers. */
    const bool ascendente = orden.ascendente();
    const int signo = ascendente ? 1 : -1;
    std::vector<uint32_t> grupo;
    size_t k = 0;
    auto pon_grupo = [&](size_t inicio, size_t fin) {
        if (fin - inicio == 1) {
            posiciones[k++] = claves[inicio].posicion;
            return;
        }
        grupo.resize(fin - inicio);
        for (size_t i = inicio; i < fin; i++)
            grupo[i - inicio] = claves[i].posicion;
        i_ordena(grupo, [&](uint32_t a, uint32_t b) { return signo * orden.compara_resto(a, b); });
        for (uint32_t posicion : grupo)
            posiciones[k++] = posicion;
    };
    if (ascendente) {
        for (size_t inicio = 0; inicio < n;) {
            size_t fin = inicio + 1;
            while (fin < n && claves[fin].clave == claves[inicio].clave)
                fin++;
            pon_grupo(inicio, fin);
            inicio = fin;
        }
    } else {
        for (size_t fin = n; fin > 0;) {
            size_t inicio = fin - 1;
            while (inicio > 0 && claves[inicio - 1].clave == claves[fin - 1].clave)
                inicio--;
            pon_grupo(inicio, fin);
            fin = inicio;
        }
    }
    return true;
}

/* Sorts positions by orden, with the sorted column's keys inline when its
 * rule reads them (numbers, texts in either order). */
void i_ordena_posiciones(std::vector<uint32_t> &posiciones, Orden &orden)
{
    const i_Regla &regla = orden.principal();
    const int signo = orden.ascendente() ? 1 : -1;
    const size_t n = posiciones.size();
    if (regla.modo == i_Modo::NUMERO && regla.valores.size() == n) {
        if (i_ordena_numeros_apartados(regla.valores, orden, posiciones))
            return;
        std::vector<i_ElemNumero> elementos(n);
        for (size_t i = 0; i < n; i++)
            elementos[i] = {regla.valores[posiciones[i]], posiciones[i]};
        /* i_compara_numeros, then the tie-break, in the sort's direction. */
        if (signo > 0)
            i_ordena(elementos, [&](const i_ElemNumero &x, const i_ElemNumero &y) {
                if (x.valor < y.valor - i_PRECISION_LISTAS_DOUBLE)
                    return comparac_PRIMERO_MENOR;
                if (!(x.valor <= y.valor + i_PRECISION_LISTAS_DOUBLE))
                    return comparac_PRIMERO_MAYOR;
                return orden.compara_resto(x.posicion, y.posicion);
            });
        else
            i_ordena(elementos, [&](const i_ElemNumero &x, const i_ElemNumero &y) {
                if (x.valor < y.valor - i_PRECISION_LISTAS_DOUBLE)
                    return comparac_PRIMERO_MAYOR;
                if (!(x.valor <= y.valor + i_PRECISION_LISTAS_DOUBLE))
                    return comparac_PRIMERO_MENOR;
                return -orden.compara_resto(x.posicion, y.posicion);
            });
        for (size_t i = 0; i < n; i++)
            posiciones[i] = elementos[i].posicion;
        return;
    }
    if ((regla.modo == i_Modo::REFERENCIA || regla.modo == i_Modo::ALFABETICO) && regla.textos.size() == n) {
        const bool referencia = regla.modo == i_Modo::REFERENCIA;
        std::vector<i_ElemTexto> elementos(n);
        for (size_t i = 0; i < n; i++) {
            elementos[i].posicion = posiciones[i];
            elementos[i].texto = regla.textos[posiciones[i]];
        }
        const int bits = i_bits_simbolo(elementos, referencia);
        for (i_ElemTexto &e : elementos)
            e.conPrefijo = i_prefijo(e.texto, referencia, bits, &e.prefijo);
        i_ordena(elementos, [&](const i_ElemTexto &x, const i_ElemTexto &y) {
            int respuesta;
            if (x.conPrefijo && y.conPrefijo && x.prefijo != y.prefijo)
                respuesta = x.prefijo < y.prefijo ? comparac_PRIMERO_MENOR : comparac_PRIMERO_MAYOR;
            else
                respuesta = referencia ? i_compara_referencias(x.texto, y.texto)
                                       : i_compara_distinguiendo_may_min(x.texto, y.texto);
            if (respuesta == comparac_IGUALES)
                respuesta = orden.compara_resto(x.posicion, y.posicion);
            return signo * respuesta;
        });
        for (size_t i = 0; i < n; i++)
            posiciones[i] = elementos[i].posicion;
        return;
    }
    i_ordena(posiciones, [&](uint32_t a, uint32_t b) { return orden.compara(a, b); });
}

/* Names the list while its rows are compared; cleared however the sort ends. */
class i_Guarda {
public:
    explicit i_Guarda(const Lista_t *lista)
    {
        if (s_lista_ordenando != nullptr)
            error_interno("s_lista_ordenando == NULL", VST_LUGAR, __LINE__, 0);
        s_lista_ordenando = lista;
    }
    ~i_Guarda() { s_lista_ordenando = nullptr; }
    i_Guarda(const i_Guarda &) = delete;
    i_Guarda &operator=(const i_Guarda &) = delete;
};

/* The list's sort nesting count and the wait cursor, put back however the
 * sort ends. */
class i_Ordenando {
public:
    explicit i_Ordenando(Lista_t *lista) : comp_(lista->comp), lista_(lista) { lista->ordenando++; }
    ~i_Ordenando()
    {
        if (reloj_)
            toolkit_setReloj(FALSO);
        if (i_vivo(comp_))
            lista_->ordenando--;
    }
    void reloj()
    {
        toolkit_setReloj(CIERTO);
        reloj_ = true;
    }
    i_Ordenando(const i_Ordenando &) = delete;
    i_Ordenando &operator=(const i_Ordenando &) = delete;

private:
    Componente_t *comp_;
    Lista_t *lista_;
    bool reloj_ = false;
};

std::vector<lista_fila_t *> i_filas(const ArrPuntero *filas)
{
    ubulong num = arr_NumElemsPuntero(filas);
    std::vector<lista_fila_t *> v(num);
    for (ubulong i = 0; i < num; i++)
        v[i] = arr_GetPunteroST(filas, i, lista_fila_t);
    return v;
}

void i_pon_filas(ArrPuntero *filas, const std::vector<lista_fila_t *> &v)
{
    vst_assert(arr_NumElemsPuntero(filas) == v.size());
    for (size_t i = 0; i < v.size(); i++)
        arr_SetPuntero(filas, static_cast<ubulong>(i), v[i]);
}

/* The rows in use keep the order of all rows: the filter's rows in use are
 * the records of filas, in their new order, that they held. */
void i_reordena_activas(Lista_t *lista)
{
    if (lista->filas_activas == nullptr)
        return;
    std::vector<lista_fila_t *> activas = i_filas(lista->filas_activas);
    std::unordered_set<const lista_fila_t *> enActivas(activas.begin(), activas.end());
    std::vector<lista_fila_t *> nuevas;
    nuevas.reserve(activas.size());
    ubulong num = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < num; i++) {
        lista_fila_t *fila = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        if (enActivas.count(fila) != 0)
            nuevas.push_back(fila);
    }
    vst_assert(nuevas.size() == activas.size());
    i_pon_filas(lista->filas_activas, nuevas);
}

/* Over originals the host's array follows the rows, except in the right
 * list of a pair that shares it (the left one writes it). */
bool i_escribe_originales(const Lista_t *lista)
{
    if (lista->trabajamosConOriginales == FALSO)
        return false;
    if (lista->lista_sincronizada != nullptr && lista->comparte_datos_originales == CIERTO &&
        lista->es_lista_izquierda == FALSO)
        return false;
    vst_assert_no_null(lista->datosOriginales);
    vst_assert(arr_NumElemsPuntero(lista->datosOriginales) == arr_NumElemsPuntero(lista->filas));
    return true;
}

/* Puts every row of a list into the order of posiciones (of its rows before
 * the sort) and, in the same pass, the host's array; then its rows in use.
 * The rows and their items are read once in their old order, so that the
 * pass reads no record out of order. */
void i_aplica_orden(Lista_t *lista, const std::vector<lista_fila_t *> &antes,
                    const std::vector<uint32_t> &posiciones)
{
    vst_assert(antes.size() == posiciones.size());
    bool originales = i_escribe_originales(lista);
    std::vector<lista_item_fila_t *> items;
    if (originales) {
        items.resize(antes.size());
        for (size_t i = 0; i < antes.size(); i++)
            items[i] = antes[i]->item;
    }
    /* The old places are read out of order: each is asked for some rows
     * ahead. */
    const size_t ADELANTO = 16;
    for (size_t i = 0; i < posiciones.size(); i++) {
        if (i + ADELANTO < posiciones.size()) {
            __builtin_prefetch(&antes[posiciones[i + ADELANTO]]);
            if (originales)
                __builtin_prefetch(&items[posiciones[i + ADELANTO]]);
        }
        arr_SetPuntero(lista->filas, static_cast<ubulong>(i), antes[posiciones[i]]);
        if (originales)
            arr_SetPuntero(lista->datosOriginales, static_cast<ubulong>(i), items[posiciones[i]]);
    }
    i_reordena_activas(lista);
}

/* Orders all rows of the list by column n (the rows in use follow them),
 * and a synchronised partner's rows the same way. */
void i_ordena_filas(Lista_t *lista, ubulong nColumna)
{
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        Columna_t *columna = arr_GetPunteroST(lista->columnas, i, Columna_t);
        if (columna->columnaSecundariaOrdenar != nullptr)
            columna->indiceColumnaSecundariaOrdenar = lista_busca_columna(lista, columna->columnaSecundariaOrdenar);
    }
    std::vector<lista_fila_t *> filas = i_filas(lista->filas);
    if (filas.size() > UINT32_MAX)
        error_interno("num_filas <= UINT32_MAX", VST_LUGAR, __LINE__, 0);
    std::vector<uint32_t> posiciones(filas.size());
    for (size_t i = 0; i < posiciones.size(); i++)
        posiciones[i] = static_cast<uint32_t>(i);
    {
        i_Guarda guarda(lista);
        Orden orden(lista, nColumna, lista->ordenaAscendente, filas);
        i_ordena_posiciones(posiciones, orden);
    }
    i_aplica_orden(lista, filas, posiciones);
    Lista_t *pareja = lista->lista_sincronizada;
    if (pareja != nullptr && arr_NumElemsPuntero(pareja->filas) == posiciones.size())
        i_aplica_orden(pareja, i_filas(pareja->filas), posiciones);
}

/* The row record selected in a list (NULL when none). */
lista_fila_t *i_fila_seleccionada(const Lista_t *lista)
{
    ubulong fila = lista->ind_fila_seleccionada;
    if (fila == LISTA_NINGUNA || fila >= i_get_num_filas(lista))
        return nullptr;
    return i_lista_fila(lista, fila);
}

/* Selects the remembered row again at its new place, in column columna. */
void i_selecciona_recordada(Lista_t *lista, const lista_fila_t *recordada, ubulong columna)
{
    if (recordada == nullptr)
        return;
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    ubulong fila = arr_BuscarPuntero(enUso, recordada);
    if (fila != LISTA_NINGUNA)
        i_lista_seleccionaPorPrograma(lista, fila, columna);
}

/* After a sort: the cells of stored values moved with their rows, so only
 * calculated cells (which may depend on the row's place) are made again, the
 * rows' icons told, the totals refreshed, and the native list redrawn once. */
void i_refresca_tras_ordenar(Lista_t *lista, bool conIconos)
{
    std::vector<ubulong> calculadas;
    for (ubulong c = 0; c < lista->num_columnas; c++)
        if (arr_GetPunteroST(lista->columnas, c, Columna_t)->offset == i_SIN_OFFSET)
            calculadas.push_back(c);
    ubulong num = i_get_num_filas(lista);
    /* Without calculated cells and icons no row needs a visit. */
    if (calculadas.empty() && lista->columna1Iconos == nullptr && !conIconos)
        num = 0;
    ArrPuntero *enUso = i_lista_filas_en_uso(lista);
    for (ubulong i = 0; i < num; i++) {
        lista_fila_t *registro = arr_GetPunteroST(enUso, i, lista_fila_t);
        for (ubulong c : calculadas)
            i_actualizaTextoCelda(lista, registro, i, c);
        if (registro->icono != LISTA_NINGUNA || lista->columna1Iconos != nullptr)
            i_lista_impl_setIconoItem(lista, i);
    }
    i_lista_actualizaTotales(lista);
    if (lista->bloqueo_redibujo == 0)
        i_lista_impl_redibujaLista(lista);
}

/* Whether some row has an icon of its own; read before the sort, in the
 * rows' order of creation. */
bool i_con_iconos(const Lista_t *lista)
{
    ubulong num = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < num; i++)
        if (arr_GetPunteroST(lista->filas, i, lista_fila_t)->icono != LISTA_NINGUNA)
            return true;
    return false;
}

/* The rows of the list (and its partner's) sorted by column n, keeping each
 * one's selected row. */
void i_ordena_con_seleccion(Lista_t *lista, ubulong nColumna)
{
    Componente_t *comp = lista->comp;
    Lista_t *pareja = lista->lista_sincronizada;
    Componente_t *compPareja = pareja != nullptr ? pareja->comp : nullptr;
    lista_fila_t *recordada = i_fila_seleccionada(lista);
    ubulong columna = lista->ind_columna_seleccionada;
    if (recordada != nullptr) {
        i_lista_seleccionaPorPrograma(lista, LISTA_NINGUNA, columna);
        if (!i_vivo(comp))
            return;
    }
    lista_fila_t *recordadaPareja = nullptr;
    ubulong columnaPareja = LISTA_NINGUNA;
    if (pareja != nullptr && i_vivo(compPareja)) {
        recordadaPareja = i_fila_seleccionada(pareja);
        columnaPareja = pareja->ind_columna_seleccionada;
        if (recordadaPareja != nullptr) {
            i_lista_seleccionaPorPrograma(pareja, LISTA_NINGUNA, columnaPareja);
            if (!i_vivo(comp))
                return;
        }
    }
    /* A receiver may have unpaired the lists meanwhile. */
    if (lista->lista_sincronizada != pareja || (pareja != nullptr && !i_vivo(compPareja)))
        pareja = nullptr;
    bool conIconos = i_con_iconos(lista);
    bool conIconosPareja = pareja != nullptr && i_con_iconos(pareja);
    i_ordena_filas(lista, nColumna);
    i_refresca_tras_ordenar(lista, conIconos);
    if (pareja != nullptr)
        i_refresca_tras_ordenar(pareja, conIconosPareja);
    i_selecciona_recordada(lista, recordada, columna);
    if (!i_vivo(comp))
        return;
    if (pareja != nullptr && i_vivo(compPareja))
        i_selecciona_recordada(pareja, recordadaPareja, columnaPareja);
}

/* Whether the column has some way to sort. */
bool i_tiene_orden(const Columna_t *columna)
{
    return columna->func_compara_datos_para_ordenar_por_defecto != nullptr || columna->funcOrdenar != nullptr ||
           columna->callback_ordena_columna_lista_por_programa != nullptr;
}

void i_anade_receptor_orden(Columna_t *columna)
{
    listarcp_anadeReceptor2(&columna->receptoresTitulo, rcpcolum_crea(i_orden_al_pulsar_titulo));
}

} // namespace

/* ---- Inside the library ---- */

columna_compara_t i_orden_comparacion_por_defecto(ubulong tipoDato)
{
    switch (tipoDato) {
    case COLUMNA_GENERICA:
    case COLUMNA_GENERICA_UNICODE:
    case COLUMNA_GENERICA_CADENA:
    case COLUMNA_GENERICA_CADENA_UNICODE:
    case COLUMNA_GENERICA_DOUBLE:
    case COLUMNA_GENERICA_ULONG:
    case COLUMNA_GENERICA_LONG:
    case COLUMNA_GENERICA_BOOL:
        return i_compara_generica;
    case COLUMNA_GENERICA_TM:
        return i_compara_fechas;
    case COLUMNA_CODIFICADA:
    case COLUMNA_USHORT:
    case COLUMNA_ULONG:
    case COLUMNA_LONG:
    case COLUMNA_DOUBLE:
        return i_compara_numerica;
    case COLUMNA_BOOL:
        return i_compara_checks;
    case COLUMNA_CADENA:
    case COLUMNA_CADENA_UNICODE:
        return i_compara_referencias_celdas;
    default:
        vst_default_error();
    }
}

columna_compara_t i_orden_comparacion_checks(void)
{
    return i_compara_checks;
}

void i_orden_al_pulsar_titulo(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (lista->esOrdenable == FALSO || lista->forzarMantenerNoOrdenable == CIERTO)
        return;
    i_lista_ordena_por_clic(lista, nColumna);
}

void i_lista_ordena_por_clic(Lista_t *lista, ubulong nColumna)
{
    vst_assert_no_null(lista);
    if (lista->forzarMantenerNoOrdenable == CIERTO)
        error_interno("lista->forzarMantenerNoOrdenable == FALSO", VST_LUGAR, __LINE__, 0);
    if (lista->esOrdenable == FALSO)
        error_interno("lista->esOrdenable == CIERTO", VST_LUGAR, __LINE__, 0);
    if (lista->confirmar_antes_de_ordenar == CIERTO) {
        Componente_t *comp = lista->comp;
        wchar_t *pregunta = nousar_msglocal_original_u(lista_msg_seguro_ordenar_columna);
        /* Over the dialog that holds the list; a list in no dialog asks alone. */
        Dialogo_t *padre = dialogo_esDialogo(comp_getComponenteRaiz(comp)) == CIERTO ? dialogo_getDialogoPadre(comp)
                                                                                      : nullptr;
        UBBOOL si = dlgavis_preguntar_u(padre, pregunta);
        widestr_destruye(&pregunta);
        if (!i_vivo(comp) || si == FALSO)
            return;
    }
    UBBOOL ascendente = nColumna == lista->columna_ordenada && lista->ordenaAscendente == CIERTO ? FALSO : CIERTO;
    lista_ordenaColumna(lista, nColumna, ascendente);
}

/* ---- Exported ---- */

void lista_ordenaColumna(Lista_t *lista, ubulong nColumna, UBBOOL ascendente)
{
    vst_assert_no_null(lista);
    if (s_lista_ordenando != nullptr)
        error_interno("s_lista_ordenando == NULL", VST_LUGAR, __LINE__, 0);
    /* The column is checked whatever the number of rows. */
    if (!(nColumna < lista->num_columnas))
        error_interno("nColumna < lista->num_columnas", VST_LUGAR, __LINE__, 0);
    Componente_t *comp = lista->comp;
    {
        i_Ordenando ordenando(lista);
        lista->ordenaAscendente = ascendente;
        if (i_get_num_filas(lista) > 1) {
            ordenando.reloj();
            Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
            if (columna->callback_ordena_columna_lista_por_programa != nullptr) {
                ubulong n = nColumna;
                callback_nousar_lanza_void_dato_ST_dato_ST(columna->callback_ordena_columna_lista_por_programa,
                                                           lista, &n);
            } else {
                i_ordena_con_seleccion(lista, nColumna);
            }
            if (!i_vivo(comp))
                return;
        }
        /* The callback may have removed columns. */
        if (lista->columna_ordenada != LISTA_NINGUNA && lista->columna_ordenada < lista->num_columnas) {
            const Columna_t *anterior = arr_GetPunteroST(lista->columnas, lista->columna_ordenada, Columna_t);
            i_lista_impl_setFormatoCabeceraColumna(lista, lista->columna_ordenada, anterior->alineacionTitulo, FALSO,
                                                   lista->ordenaAscendente);
        }
        if (nColumna < lista->num_columnas) {
            const Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
            i_lista_impl_setFormatoCabeceraColumna(lista, nColumna, columna->alineacionTitulo, CIERTO,
                                                   lista->ordenaAscendente);
            lista->columna_ordenada = nColumna;
        }
    }
}

void lista_ordenaPorColumna(Lista_t *lista, const Columna_t *columna, UBBOOL ascendente)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(columna);
    ubulong nColumna = lista_busca_columna(lista, columna);
    if (nColumna == LISTA_NINGUNA)
        error_interno("nColumna != ULONG_MAX", VST_LUGAR, __LINE__, 0);
    lista_ordenaColumna(lista, nColumna, ascendente);
}

UBBOOL lista_get_ordenaAscendente(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    return lista->ordenaAscendente;
}

void lista_setOrdenable(Lista_t *lista, UBBOOL ordenable)
{
    vst_assert_no_null(lista);
    lista->esOrdenable = lista->forzarMantenerNoOrdenable == CIERTO ? FALSO : ordenable;
}

void lista_confirmarAntesDeOrdenar(Lista_t *lista, UBBOOL confirmar)
{
    vst_assert_no_null(lista);
    lista->confirmar_antes_de_ordenar = confirmar;
}

void lista_set_columan_secundaria_ordenar_si_igual(Columna_t *columna, Columna_t *secundaria)
{
    vst_assert_no_null(columna);
    columna->columnaSecundariaOrdenar = secundaria;
    columna->indiceColumnaSecundariaOrdenar = LISTA_NINGUNA;
}

void lista_nousar_setFuncionDeOrdenarColumna(const char *tipo, Columna_t *columna, lista_funcOrdenar_t funcion)
{
    (void)tipo;
    vst_assert_no_null(columna);
    if (funcion != nullptr && !i_tiene_orden(columna) &&
        columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon == nullptr)
        i_anade_receptor_orden(columna);
    columna->funcOrdenar = funcion;
}

void lista_set_funcion_callback_ordena_columna(Columna_t *columna, callback_t **callback)
{
    vst_assert_no_null(columna);
    vst_assert_no_null(callback);
    vst_assert_no_null(*callback);
    if (columna->callback_ordena_columna_lista_por_programa != nullptr)
        error_interno("columna->callback_ordena_columna_lista_por_programa == NULL", VST_LUGAR, __LINE__, 0);
    if (!i_tiene_orden(columna) && columna->callback_marcado_checks_columna_lista_por_programa_celda_ribbon == nullptr)
        i_anade_receptor_orden(columna);
    columna->callback_ordena_columna_lista_por_programa = *callback;
    *callback = nullptr;
}

void lista_setFuncionDeOrdenarColumnaCadena_Alfabeticamente(Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoDato != COLUMNA_CADENA && columna->tipoDato != COLUMNA_CADENA_UNICODE)
        error_interno("columna->tipoDato == COLUMNA_CADENA || columna->tipoDato == COLUMNA_CADENA_UNICODE", VST_LUGAR,
                      __LINE__, 0);
    columna->func_compara_datos_para_ordenar_por_defecto = i_compara_alfabeticamente;
}

void lista_set_columna_celda_ribbon_ordenable(Columna_t *columna)
{
    vst_assert_no_null(columna);
    if (columna->tipoItemCelda != LISTA_COL_TIPO_CELDA_RIBBON)
        error_interno("columna->tipoItemCelda == LISTA_COL_TIPO_CELDA_RIBBON", VST_LUGAR, __LINE__, 0);
    if (columna->func_compara_datos_para_ordenar_por_defecto != nullptr)
        error_interno("columna->func_compara_datos_para_ordenar_por_defecto == NULL", VST_LUGAR, __LINE__, 0);
    if (!i_tiene_orden(columna))
        i_anade_receptor_orden(columna);
    columna->func_compara_datos_para_ordenar_por_defecto = i_compara_celdas_ribbon;
}
