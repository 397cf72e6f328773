/* The totals row: which columns have a total and what each total reads.
 *
 * A total adds, in row order, the number each cell of the column holds over
 * the rows in use, read back from the cell's text as the typed getters read
 * it. The texts are the user's working copy: a cell whose text holds no
 * number (a text column, a drop-down text that is no option, a date) adds
 * nothing rather than stopping the list. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_filtro.h"
#include "lists/lista_celdas.h"

#include "core/convers.h"
#include "core/vstassert.h"

#include <vestrol/toolkit_numeros.h>

#include <companions/ubixstr.h>

namespace {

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

} // namespace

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

    double suma = 0.;
    ubulong num = i_get_num_filas(lista);
    for (ubulong fila = 0; fila < num; fila++) {
        double valor = 0.;
        if (i_valor_sumable(lista, fila, nColumna, &valor))
            suma += valor;
    }

    if (columna->mostrarValoresCero == FALSO && suma == 0.)
        return widestr_copia(L"");
    double mostrado = cnv_convierte(CNV_A_PANTALLA, columna->unidades, suma);
    return toolkit_numero_a_cadena_con_precision(mostrado, columna->precision, columna->conSeparadorMiles,
                                                 columna->unidades);
}
