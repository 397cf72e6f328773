/* The totals row: which columns have a total and what each total reads.
 *
 * A total adds the number each cell of the column holds over the rows in
 * use, read back from the cell's text as the typed getters read it. The
 * texts are the user's working copy: a cell whose text holds no number (a
 * text column, a drop-down text that is no option, a date) adds nothing
 * rather than stopping the list.
 *
 * The sum is kept exactly (a fixed-point accumulator spanning every double)
 * and rounded once when asked, so it does not depend on the order of the
 * rows nor on the history of edits: adjusting a kept sum by the change of
 * one cell gives, bit for bit, the total a fresh pass over the rows gives.
 * A kept sum is trusted only while it was made under the same visible-row
 * filter state and over the number of rows in use it counts; any other
 * change of texts or rows marks it stale (i_lista_totales_caducan) and the
 * next query adds every row once. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_filtro.h"
#include "lists/lista_celdas.h"

#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/toolkit_numeros.h>

#include <companions/ubixstr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

/* ---- Exact sum of doubles ----
 * Digit i weighs 2^(32 i - i_SESGO); each digit is kept in a signed 64-bit
 * word so that additions need no carry until i_MAX_PENDIENTES have piled up.
 * The lowest bit of a double (2^-1074) and the highest (2^1023 times a
 * 53-bit mantissa) both fit, with room above for 2^40 terms. */
constexpr int i_SESGO = 1088;
constexpr int i_NUM_DIGITOS = 70;
constexpr uint32_t i_MAX_PENDIENTES = 1u << 30;

struct i_suma_exacta_t {
    int64_t digitos[i_NUM_DIGITOS];
    uint32_t pendientes;
    uint32_t nan, masInfinito, menosInfinito;
};

void i_suma_vacia(i_suma_exacta_t *suma)
{
    std::memset(suma, 0, sizeof *suma);
}

void i_suma_normaliza(int64_t *digitos)
{
    for (int i = 0; i < i_NUM_DIGITOS - 1; i++) {
        int64_t acarreo = digitos[i] >> 32; /* floor division by 2^32 */
        digitos[i] -= acarreo * (int64_t(1) << 32);
        digitos[i + 1] += acarreo;
    }
}

/* Adds (signo 1) or takes away (signo -1) one value. */
void i_suma_anade(i_suma_exacta_t *suma, double valor, int signo)
{
    /* Non-finite values are counted apart: taking one away undoes its count. */
    uint32_t cambio = signo > 0 ? 1u : static_cast<uint32_t>(-1);
    if (std::isnan(valor)) {
        suma->nan += cambio;
        return;
    }
    if (std::isinf(valor)) {
        *(valor > 0 ? &suma->masInfinito : &suma->menosInfinito) += cambio;
        return;
    }
    if (valor == 0.)
        return;
    uint64_t bits;
    std::memcpy(&bits, &valor, sizeof bits);
    int campo = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantisa = bits & ((uint64_t(1) << 52) - 1);
    if (campo != 0)
        mantisa |= uint64_t(1) << 52;
    int posicion = (campo != 0 ? campo : 1) - 1075 + i_SESGO;
    int64_t s = ((bits >> 63) != 0 ? -1 : 1) * signo;
    int k = posicion / 32, b = posicion % 32;
    uint64_t bajo = mantisa << b;
    uint64_t alto = b == 0 ? 0 : mantisa >> (64 - b);
    suma->digitos[k] += s * static_cast<int64_t>(bajo & 0xFFFFFFFFu);
    suma->digitos[k + 1] += s * static_cast<int64_t>(bajo >> 32);
    suma->digitos[k + 2] += s * static_cast<int64_t>(alto);
    if (++suma->pendientes >= i_MAX_PENDIENTES) {
        i_suma_normaliza(suma->digitos);
        suma->pendientes = 0;
    }
}

/* The exact sum rounded once to the nearest double (ties to even). */
double i_suma_valor(const i_suma_exacta_t *suma)
{
    if (suma->nan != 0 || (suma->masInfinito != 0 && suma->menosInfinito != 0))
        return NAN;
    if (suma->masInfinito != 0)
        return INFINITY;
    if (suma->menosInfinito != 0)
        return -INFINITY;
    int64_t d[i_NUM_DIGITOS];
    std::memcpy(d, suma->digitos, sizeof d);
    i_suma_normaliza(d);
    double signo = 1.;
    if (d[i_NUM_DIGITOS - 1] < 0) {
        signo = -1.;
        for (int i = 0; i < i_NUM_DIGITOS; i++)
            d[i] = -d[i];
        i_suma_normaliza(d);
    }
    int t = i_NUM_DIGITOS - 1;
    while (t >= 0 && d[t] == 0)
        t--;
    if (t < 0)
        return 0.;
    uint64_t alto = static_cast<uint64_t>(d[t]);
    uint64_t medio = t >= 1 ? static_cast<uint64_t>(d[t - 1]) : 0;
    uint64_t bajo = t >= 2 ? static_cast<uint64_t>(d[t - 2]) : 0;
    bool resto = false;
    for (int i = 0; i < t - 2 && !resto; i++)
        resto = d[i] != 0;
    int nb = 64 - __builtin_clzll(alto); /* 1 to 32 */
    uint64_t inferior = (medio << 32) | bajo;
    /* The 64 bits from the top one down; what falls off goes to resto. */
    uint64_t ventana = (alto << (64 - nb)) | (inferior >> nb);
    if ((inferior & ((uint64_t(1) << nb) - 1)) != 0)
        resto = true;
    uint64_t mantisa = ventana >> 11;
    uint64_t cola = ventana & 0x7FF;
    if (cola > 0x400 || (cola == 0x400 && (resto || (mantisa & 1) != 0)))
        mantisa++;
    int exponente = 11 + nb + 32 * (t - 2) - i_SESGO;
    return signo * std::ldexp(static_cast<double>(mantisa), exponente);
}

bool i_en_blanco(const wchar_t *texto)
{
    for (const wchar_t *c = texto; *c != L'\0'; c++)
        if (*c != L' ')
            return false;
    return true;
}

/* The number cell (fila, nColumna) adds to its column's total; false when
 * the cell holds none. */
bool i_valor_sumable(const Lista_t *lista, ubulong fila, ubulong nColumna, double *valor)
{
    const Columna_t *columna = i_columna_de_celda(lista, fila, nColumna);
    switch (columna->tipoItemCelda) {
    case LISTA_COL_TIPO_FECHA:
    case LISTA_COL_TIPO_CELDA_RIBBON:
        return false;
    case LISTA_COL_TIPO_CAJASEL:
        *valor = i_lista_valor_de_celda(lista, fila, nColumna);
        return *valor != 4294967295.0;
    default: {
        const wchar_t *texto = lista_getTexto(lista, fila, nColumna);
        double leido = 0.;
        if (i_en_blanco(texto) == false &&
            toolkit_leeNumeroConDecimales(texto, &leido, columna->conSeparadorMiles, columna->unidades) == FALSO)
            return false;
        *valor = i_lista_valor_de_celda(lista, fila, nColumna);
        return true;
    }
    }
}

/* ---- Kept sums ---- */

struct i_total_t {
    const Columna_t *columna;
    bool vigente;      /* the sum counts the rows in use as they are */
    bool conFiltro;    /* the visible-row filter was in force when it was made */
    ubulong numFilas;  /* rows in use it counts */
    i_suma_exacta_t suma;
};

} // namespace

struct lista_totales_t {
    std::vector<i_total_t> totales;
};

namespace {

bool i_filtro_en_vigor(const Lista_t *lista)
{
    return lista->con_filtro_filas_visibles == CIERTO && lista->filtro_suspendido == FALSO;
}

/* The kept sum of column nColumna when it may be adjusted now, else NULL. */
i_total_t *i_total_ajustable(const Lista_t *lista, ubulong nColumna, ubulong numFilas)
{
    if (lista->totales == NULL || nColumna >= lista->num_columnas)
        return NULL;
    const Columna_t *columna = arr_GetPunteroST(lista->columnas, nColumna, Columna_t);
    for (i_total_t &total : lista->totales->totales) {
        if (total.columna != columna)
            continue;
        if (total.vigente == false)
            return NULL;
        if (total.conFiltro != i_filtro_en_vigor(lista) || total.numFilas != numFilas) {
            total.vigente = false;
            return NULL;
        }
        return &total;
    }
    return NULL;
}

void i_ajusta_celda(Lista_t *lista, const lista_fila_t *registro, ubulong fila, ubulong nColumna, int signo)
{
    ubulong num = i_get_num_filas(lista);
    i_total_t *total = i_total_ajustable(lista, nColumna, num);
    if (total == NULL)
        return;
    /* A record that is not the row in use at fila (a scan over every row
     * with the filter suspended) cannot be told apart: start again. */
    if (fila >= num || arr_GetPuntero(i_lista_filas_en_uso(lista), fila) != registro) {
        total->vigente = false;
        return;
    }
    double valor = 0.;
    if (i_valor_sumable(lista, fila, nColumna, &valor))
        i_suma_anade(&total->suma, valor, signo);
}

/* Every kept sum takes in (signo 1) or gives up (-1) row fila; those that do
 * not count the rows in use as they were before become stale. */
void i_ajusta_fila(Lista_t *lista, ubulong fila, int signo)
{
    if (lista->totales == NULL)
        return;
    ubulong num = i_get_num_filas(lista);
    ubulong antes = signo > 0 ? num - 1 : num;
    for (i_total_t &total : lista->totales->totales) {
        if (total.vigente == false)
            continue;
        ubulong nColumna = lista_busca_columna(lista, total.columna);
        if (nColumna == LISTA_NINGUNA || total.conFiltro != i_filtro_en_vigor(lista) || total.numFilas != antes ||
            fila >= num) {
            total.vigente = false;
            continue;
        }
        double valor = 0.;
        if (i_valor_sumable(lista, fila, nColumna, &valor))
            i_suma_anade(&total.suma, valor, signo);
        total.numFilas = signo > 0 ? num : num - 1;
    }
}

i_total_t *i_total_al_dia(Lista_t *lista, const Columna_t *columna, ubulong nColumna)
{
    if (lista->totales == NULL)
        lista->totales = new lista_totales_t;
    i_total_t *total = NULL;
    for (i_total_t &t : lista->totales->totales)
        if (t.columna == columna)
            total = &t;
    if (total == NULL) {
        lista->totales->totales.push_back(i_total_t{});
        total = &lista->totales->totales.back();
        total->columna = columna;
    }
    ubulong num = i_get_num_filas(lista);
    if (total->vigente && total->conFiltro == i_filtro_en_vigor(lista) && total->numFilas == num)
        return total;
    i_suma_vacia(&total->suma);
    for (ubulong fila = 0; fila < num; fila++) {
        double valor = 0.;
        if (i_valor_sumable(lista, fila, nColumna, &valor))
            i_suma_anade(&total->suma, valor, 1);
    }
    total->vigente = true;
    total->conFiltro = i_filtro_en_vigor(lista);
    total->numFilas = num;
    return total;
}

} // namespace

void i_lista_totales_caducan(Lista_t *lista)
{
    vst_assert_no_null(lista);
    if (lista->totales == NULL)
        return;
    for (i_total_t &total : lista->totales->totales)
        total.vigente = false;
}

void i_lista_totales_antes_celda(Lista_t *lista, const lista_fila_t *registro, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    i_ajusta_celda(lista, registro, fila, nColumna, -1);
}

void i_lista_totales_tras_celda(Lista_t *lista, const lista_fila_t *registro, ubulong fila, ubulong nColumna)
{
    vst_assert_no_null(lista);
    i_ajusta_celda(lista, registro, fila, nColumna, 1);
}

void i_lista_totales_entra_fila(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    i_ajusta_fila(lista, fila, 1);
}

void i_lista_totales_sale_fila(Lista_t *lista, ubulong fila)
{
    vst_assert_no_null(lista);
    i_ajusta_fila(lista, fila, -1);
}

void i_lista_totales_destruye(Lista_t *lista)
{
    vst_assert_no_null(lista);
    delete lista->totales;
    lista->totales = NULL;
}

UBBOOL lista_columna_tiene_total(const Columna_t *columna)
{
    vst_assert_no_null(columna);
    return columna->conTotales;
}

UBBOOL lista_hay_fila_de_totales(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    for (ubulong i = 0; i < lista->num_columnas; i++) {
        const Columna_t *columna = arr_GetPunteroST(lista->columnas, i, Columna_t);
        if (columna != NULL && columna->conTotales == CIERTO)
            return CIERTO;
    }
    return FALSO;
}

wchar_t *lista_columna_valor_total(const Lista_t *lista, const Columna_t *columna)
{
    vst_assert_no_null(lista);
    vst_assert_no_null(columna);
    ubulong nColumna = lista_busca_columna(lista, columna);
    if (nColumna == LISTA_NINGUNA)
        error_interno("nColumna != ULONG_MAX", VST_LUGAR, __LINE__, 0);

    /* The kept sums are a cache of what the rows read: keeping them up to
     * date changes nothing the list shows. */
    double suma = i_suma_valor(&i_total_al_dia(const_cast<Lista_t *>(lista), columna, nColumna)->suma);

    if (columna->mostrarValoresCero == FALSO && suma == 0.)
        return widestr_copia(L"");
    double mostrado = cnv_convierte(CNV_A_PANTALLA, columna->unidades, suma);
    return toolkit_numero_a_cadena_con_precision(mostrado, columna->precision, columna->conSeparadorMiles,
                                                 columna->unidades);
}
