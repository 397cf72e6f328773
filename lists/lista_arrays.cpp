/* Lists over plain arrays of the application.
 *
 * The list works directly on cells of its own (one heap cell per element);
 * the cells and the application's array are kept in one record hung on the
 * list's component, which destroys the cells left in it with itself. The
 * cell array is the list's datosOriginales: rows the user inserts or deletes
 * enter or leave that same array, so the record always holds the list's
 * cells. New data replace the cell array through the record (the list is
 * told not to destroy the old cells; the record does), so no cell is freed
 * twice.
 *
 * The accept function runs with the record as its datum: it reads every row
 * (the visible-row filter suspended, its state restored in every case,
 * errors included) and writes the application's array only when a row
 * differs, so an unchanged list leaves the very same array untouched. */
#define VST_LUGAR "lista_arrays (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include "lists/lista_int.h"

#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/lista_arrays.h>
#include <vestrol/vestrol.h>

#include <companions/punto.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstddef>
#include <string>

// Key of the property under which i_crea_lista hangs the record on the component. i_registro and
// i_registro_textos look the record up by this same text, so storing and finding depend on one
// definition.
#define i_NOMBRE_REGISTRO "struct Lista_t *"
// These type names label the rows and columns given to the list functions. The data readers at the
// end of the file compare the list's tipoDatos with them as text, so a list and its readers must
// use the same spelling.
#define i_TIPO_CADENA "char*"
#define i_TIPO_CADENA_U "WCHAR*"
#define i_TIPO_DOUBLE "double"
#define i_TIPO_ULONG "unsigned long"
#define i_TIPO_PUNTO "punto_t"
// The columns of a point list carry this name, while the list's own rows carry i_TIPO_PUNTO.
// lista_datosEdicionPunto2D checks the row name, so the two are not interchangeable there.
#define i_TIPO_COLUMNA_PUNTO "struct punto_t"

namespace {

// The tag fixes both the layout of a cell and the real type behind the void pointer to the
// application's array. A new value needs its own case in each switch on the type: cell
// destruction, cell creation, comparison, writing and list creation.
enum i_tipo_t { i_CADENA, i_CADENA_U, i_DOUBLE, i_ULONG, i_PUNTO };

// The text columns are created with offset 0 and type "char*", so texto must stay the first member
// for the column to find the pointer at the start of the cell.
struct i_celda_cadena_t {
    char *texto;
};

// Wide counterpart of the cell above, with the same rule: texto stays at offset 0, where the
// "WCHAR*" column reads it.
struct i_celda_cadena_u_t {
    wchar_t *texto;
};

// State shared by the accept function, the default-value functions and the calculated enumeration
// column. It is a property of the component and lives until the component destroys it, so those
// callbacks can hold a plain pointer to it.
struct i_registro_t {
    // Set once at creation and not changed when new data arrive; the casts of array, defecto and
    // guardados, and the destruction of the cells, rely on it.
    i_tipo_t tipo;
    void *array;                     /* the application's array (not owned) */
    ArrPuntero *celdas;              /* owned, with its cells */
    const void *defecto;             /* texts: the default texts, or NULL (not owned) */
    void **guardados;                /* texts: the kept-defaults variable, or NULL */
    ArrCadenaU *nombres_enum;        /* owned: the converted names of an 8-bit enumeration */
    // Set only by lista_nousar_creaArrEnum_texto_calculado; NULL in the other lists.
    lista_texto_valor_enum_t texto_valor;
};

} // namespace

/* ---------------------------------------------------------------------------
 * Cells
 * ------------------------------------------------------------------------- */

static lista_item_fila_t *i_crea_cadena(void)
{
    // The new cell owns a heap copy of the empty text rather than a literal, because
    // i_destruye_cadena releases texto in every case.
    i_celda_cadena_t *celda = UBIXSPY_MALLOC(i_celda_cadena_t);
    celda->texto = cad_copia_cadena("");
    return celda;
}

// A NULL text is stored as an empty one, so the copy, compare and write functions can use texto
// without testing it. i_filas_iguales_al_array applies the same rule to the array's side.
static lista_item_fila_t *i_celda_cadena(const char *texto)
{
    i_celda_cadena_t *celda = UBIXSPY_MALLOC(i_celda_cadena_t);
    celda->texto = cad_copia_cadena(texto != NULL ? texto : "");
    return celda;
}

// The copy goes through i_celda_cadena and gets a text of its own, so the original and the copy
// can be destroyed in either order.
static lista_item_fila_t *i_copia_cadena(const lista_item_fila_t *dato)
{
    vst_assert_no_null(dato);
    return i_celda_cadena(static_cast<const i_celda_cadena_t *>(dato)->texto);
}

// The text goes first, since the cell holds the only pointer to it. The cell is then freed through
// a typed local, which leaves the caller's pointer to be cleared by hand.
static void i_destruye_cadena(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    i_celda_cadena_t *celda = static_cast<i_celda_cadena_t *>(*dato);
    ubixstr_destruye(&celda->texto);
    UBIXSPY_FREE(&celda, i_celda_cadena_t);
    *dato = NULL;
}

// Copies the text into a new cell; NULL becomes an empty text, as in the 8-bit cells.
static lista_item_fila_t *i_celda_cadena_u(const wchar_t *texto)
{
    i_celda_cadena_u_t *celda = UBIXSPY_MALLOC(i_celda_cadena_u_t);
    celda->texto = widestr_copia(texto != NULL ? texto : L"");
    return celda;
}

static lista_item_fila_t *i_crea_cadena_u(void)
{
    return i_celda_cadena_u(L"");
}

static lista_item_fila_t *i_copia_cadena_u(const lista_item_fila_t *dato)
{
    vst_assert_no_null(dato);
    return i_celda_cadena_u(static_cast<const i_celda_cadena_u_t *>(dato)->texto);
}

// Releases the text before the cell and clears the caller's pointer. It must be paired with cells
// from i_celda_cadena_u, because the wide text has its own release function.
static void i_destruye_cadena_u(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    i_celda_cadena_u_t *celda = static_cast<i_celda_cadena_u_t *>(*dato);
    widestr_destruye(&celda->texto);
    UBIXSPY_FREE(&celda, i_celda_cadena_u_t);
    *dato = NULL;
}

// The cell is the bare number with no structure around it, so a column at offset 0 reads the value
// directly.
static lista_item_fila_t *i_celda_double(double valor)
{
    double *celda = UBIXSPY_MALLOC(double);
    *celda = valor;
    return celda;
}

static lista_item_fila_t *i_crea_double(void)
{
    return i_celda_double(0.);
}

static lista_item_fila_t *i_copia_double(const lista_item_fila_t *dato)
{
    vst_assert_no_null(dato);
    return i_celda_double(*static_cast<const double *>(dato));
}

// Nothing hangs from a number cell, so one release is enough. The type given here must be the one
// used in i_celda_double.
static void i_destruye_double(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    double *celda = static_cast<double *>(*dato);
    UBIXSPY_FREE(&celda, double);
    *dato = NULL;
}

// A bare ubulong, used by the plain number lists and also by every enumeration list, whose cells
// hold the numeric value and not its name.
static lista_item_fila_t *i_celda_ulong(ubulong valor)
{
    ubulong *celda = UBIXSPY_MALLOC(ubulong);
    *celda = valor;
    return celda;
}

static lista_item_fila_t *i_crea_ulong(void)
{
    return i_celda_ulong(0);
}

static lista_item_fila_t *i_copia_ulong(const lista_item_fila_t *dato)
{
    vst_assert_no_null(dato);
    return i_celda_ulong(*static_cast<const ubulong *>(dato));
}

static void i_destruye_ulong(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    ubulong *celda = static_cast<ubulong *>(*dato);
    UBIXSPY_FREE(&celda, ubulong);
    *dato = NULL;
}

// Point cells come from the point library, not from UBIXSPY_MALLOC in this file, so
// i_destruye_punto must give them back through p_libera. A new row starts at (0, 0).
static lista_item_fila_t *i_crea_punto(void)
{
    return creapunto(0., 0.);
}

static lista_item_fila_t *i_copia_punto(const lista_item_fila_t *dato)
{
    vst_assert_no_null(dato);
    return p_copia(static_cast<const punto_t *>(dato));
}

static void i_destruye_punto(lista_item_fila_t **dato)
{
    vst_assert_no_null(dato);
    vst_assert_no_null(*dato);
    punto_t *punto = static_cast<punto_t *>(*dato);
    p_libera(&punto);
    *dato = NULL;
}

// Picks the destroyer that matches the cells built by i_crea_celdas for the same type. The list
// receives it at creation and i_destruye_celdas uses it too, so a cell is released the same way
// whichever of them does it.
static lista_func_destruyeDato_t i_func_destruye(i_tipo_t tipo)
{
    switch (tipo) {
    case i_CADENA: return i_destruye_cadena;
    case i_CADENA_U: return i_destruye_cadena_u;
    case i_DOUBLE: return i_destruye_double;
    case i_ULONG: return i_destruye_ulong;
    case i_PUNTO: return i_destruye_punto;
    default: vst_default_error(); return NULL;
    }
}

/* One cell per element of the application's array, in order. */
static ArrPuntero *i_crea_celdas(i_tipo_t tipo, const void *array)
{
    // The array must exist, but it may be empty, which gives an empty cell array and a list with
    // no rows. The caller owns the result and its cells.
    vst_assert_no_null(array);
    ArrPuntero *celdas = arr_CreaPuntero(0);
    switch (tipo) {
    case i_CADENA: {
        // Texts are copied into the cells, so editing a row does not touch the application's array
        // until i_acepta writes it. A NULL element becomes an empty cell.
        const ArrCadena *textos = static_cast<const ArrCadena *>(array);
        for (ubulong i = 0; i < arr_NumElemsCadena(textos); i++)
            arr_AppendPuntero(celdas, i_celda_cadena(arr_GetCadena(textos, i)));
        break;
    }
    case i_CADENA_U: {
        const ArrCadenaU *textos = static_cast<const ArrCadenaU *>(array);
        for (ubulong i = 0; i < arr_NumElemsCadenaU(textos); i++)
            arr_AppendPuntero(celdas, i_celda_cadena_u(arr_GetCadenaU(textos, i)));
        break;
    }
    case i_DOUBLE: {
        const ArrDouble *valores = static_cast<const ArrDouble *>(array);
        for (ubulong i = 0; i < arr_NumElemsDouble(valores); i++)
            arr_AppendPuntero(celdas, i_celda_double(arr_GetDouble(valores, i)));
        break;
    }
    case i_ULONG: {
        const ArrULong *valores = static_cast<const ArrULong *>(array);
        for (ubulong i = 0; i < arr_NumElemsULong(valores); i++)
            arr_AppendPuntero(celdas, i_celda_ulong(arr_GetULong(valores, i)));
        break;
    }
    case i_PUNTO: {
        const ArrPunto2D *puntos = static_cast<const ArrPunto2D *>(array);
        for (ubulong i = 0; i < arr_NumElemsPunto2D(puntos); i++) {
            double x, y;
            // The coordinates are taken out by value and put in a new point, so the cell shares
            // nothing with the array.
            arr_GetPunto2D(puntos, i, &x, &y);
            arr_AppendPuntero(celdas, creapunto(x, y));
        }
        break;
    }
    default: vst_default_error();
    }
    return celdas;
}

// Destroys each cell and then the array that held them; the reverse order would lose the pointers
// to the cells. The type must be the one the cells were created with, and empty slots are skipped.
static void i_destruye_celdas(ArrPuntero **celdas, i_tipo_t tipo)
{
    vst_assert_no_null(celdas);
    vst_assert_no_null(*celdas);
    lista_func_destruyeDato_t destruye = i_func_destruye(tipo);
    for (ubulong i = 0; i < arr_NumElemsPuntero(*celdas); i++) {
        lista_item_fila_t *celda = arr_GetPuntero(*celdas, i);
        if (celda != NULL)
            destruye(&celda);
    }
    arr_DestruyePuntero(celdas);
}

/* ---------------------------------------------------------------------------
 * The record hung on the component
 * ------------------------------------------------------------------------- */

static void i_destruye_registro(void **dato)
{
    // Runs when the component lets go of its property. Only the cells, the converted names and the
    // record itself are released; the arrays of the application reached through array, defecto and
    // guardados stay as they are.
    vst_assert_no_null(dato);
    i_registro_t *registro = static_cast<i_registro_t *>(*dato);
    vst_assert_no_null(registro);
    // The cells are destroyed with the record's own type, so this has to come before the record is
    // freed.
    if (registro->celdas != NULL)
        i_destruye_celdas(&registro->celdas, registro->tipo);
    // Filled only by lista_nousar_creaArrEnum, which converts 8-bit names; with names supplied as
    // wide text the field is NULL and the application keeps its array.
    if (registro->nombres_enum != NULL)
        arr_DestruyeCadenaU(&registro->nombres_enum);
    UBIXSPY_FREE(&registro, i_registro_t);
    *dato = NULL;
}

// Finds the record of a list and checks that it is of the expected type. This guards the cast of
// the new array: a list of texts given an ArrULong, for instance, stops at the assertion before
// anything is replaced.
static i_registro_t *i_registro(const Lista_t *lista, i_tipo_t tipo)
{
    vst_assert_no_null(lista);
    i_registro_t *registro = static_cast<i_registro_t *>(comp_getProp(lista->comp, i_NOMBRE_REGISTRO));
    vst_assert_no_null(registro);
    vst_assert(registro->tipo == tipo);
    return registro;
}

/* ---------------------------------------------------------------------------
 * Acceptance
 * ------------------------------------------------------------------------- */

namespace {

/* Suspends the visible-row filter while it lives. */
struct i_filtro_suspendido_t {
    // The list must outlive this object, since the destructor writes to it.
    Lista_t *lista;
    // Holds the state found on entry, not simply FALSO, so nested use works: if the filter was
    // already suspended, leaving the inner scope keeps it suspended for the outer one.
    UBBOOL suspendido;
    // The old state is read in the initialiser list, before the body sets the flag; reading it
    // afterwards would always save CIERTO and the filter would stay off.
    explicit i_filtro_suspendido_t(Lista_t *l) : lista(l), suspendido(l->filtro_suspendido)
    {
        lista->filtro_suspendido = CIERTO;
    }
    // Copying is forbidden because each copy would write the saved state back on its own
    // destruction, perhaps while another scope still needs the filter suspended.
    i_filtro_suspendido_t(const i_filtro_suspendido_t &) = delete;
    i_filtro_suspendido_t &operator=(const i_filtro_suspendido_t &) = delete;
    ~i_filtro_suspendido_t() { lista->filtro_suspendido = suspendido; }
};

} // namespace

// Gives the cell of a row to read; it stays in the list and the caller must not release it. The
// accept function and both default-value functions that read rows suspend the filter first, so
// fila counts over all the rows and not just the visible ones.
static const lista_item_fila_t *i_celda_fila(const Lista_t *lista, ubulong fila)
{
    const lista_item_fila_t *celda = lista_ffv_nousar_get_dato_fila_lista(lista, fila, lista->tipoDatos);
    vst_assert_no_null(celda);
    return celda;
}

// Compares the first num rows with registro->array, position by position. A different count
// answers FALSO before any cell is read, which also keeps the loops inside the array. With both
// sides empty the answer is CIERTO.
static UBBOOL i_filas_iguales_al_array(const Lista_t *lista, const i_registro_t *registro, ubulong num)
{
    switch (registro->tipo) {
    case i_CADENA: {
        const ArrCadena *textos = static_cast<const ArrCadena *>(registro->array);
        if (arr_NumElemsCadena(textos) != num)
            return FALSO;
        for (ubulong i = 0; i < num; i++) {
            // A NULL element compares as an empty text because its cell was created empty. Without
            // this, a list the user never touched would differ from its own array and be written
            // back.
            const char *t = arr_GetCadena(textos, i);
            if (cad_cadenas_iguales(static_cast<const i_celda_cadena_t *>(i_celda_fila(lista, i))->texto,
                                    t != NULL ? t : "") == FALSO)
                return FALSO;
        }
        return CIERTO;
    }
    case i_CADENA_U: {
        const ArrCadenaU *textos = static_cast<const ArrCadenaU *>(registro->array);
        if (arr_NumElemsCadenaU(textos) != num)
            return FALSO;
        for (ubulong i = 0; i < num; i++) {
            const wchar_t *t = arr_GetCadenaU(textos, i);
            if (widestr_iguales(static_cast<const i_celda_cadena_u_t *>(i_celda_fila(lista, i))->texto,
                                t != NULL ? t : L"") == FALSO)
                return FALSO;
        }
        return CIERTO;
    }
    case i_DOUBLE: {
        const ArrDouble *valores = static_cast<const ArrDouble *>(registro->array);
        if (arr_NumElemsDouble(valores) != num)
            return FALSO;
        for (ubulong i = 0; i < num; i++) {
            double v = *static_cast<const double *>(i_celda_fila(lista, i));
            // The negated form makes NaN count as different: a comparison with NaN is false, so
            // the negation is true. Written as "greater than the precision", a NaN would pass as
            // equal and the edit would be lost.
            if (!(std::fabs(v - arr_GetDouble(valores, i)) <= LISTA_ARRAYS_PRECISION_DOUBLE))
                return FALSO;
        }
        return CIERTO;
    }
    case i_ULONG: {
        const ArrULong *valores = static_cast<const ArrULong *>(registro->array);
        if (arr_NumElemsULong(valores) != num)
            return FALSO;
        for (ubulong i = 0; i < num; i++)
            if (*static_cast<const ubulong *>(i_celda_fila(lista, i)) != arr_GetULong(valores, i))
                return FALSO;
        return CIERTO;
    }
    case i_PUNTO: {
        const ArrPunto2D *puntos = static_cast<const ArrPunto2D *>(registro->array);
        if (arr_NumElemsPunto2D(puntos) != num)
            return FALSO;
        for (ubulong i = 0; i < num; i++) {
            const punto_t *p = static_cast<const punto_t *>(i_celda_fila(lista, i));
            double x, y;
            arr_GetPunto2D(puntos, i, &x, &y);
            // One coordinate out of tolerance is enough to make the point different. Both tests
            // use the negated form, so a NaN in x or y also counts as a change.
            if (!(std::fabs(p_x(p) - x) <= LISTA_ARRAYS_PRECISION_DOUBLE) ||
                !(std::fabs(p_y(p) - y) <= LISTA_ARRAYS_PRECISION_DOUBLE))
                return FALSO;
        }
        return CIERTO;
    }
    default: vst_default_error(); return FALSO;
    }
}

// Empties the application's array and fills it again from the rows. The array object stays the
// same, so the pointer the application holds remains valid. Since the cells hold their own copies,
// emptying the array does not affect what is read next.
static void i_escribe_array(const Lista_t *lista, i_registro_t *registro, ubulong num)
{
    switch (registro->tipo) {
    case i_CADENA: {
        ArrCadena *textos = static_cast<ArrCadena *>(registro->array);
        // Elements are removed from the last to the first, so none has to be moved: with four
        // texts, positions 3, 2, 1 and 0 go in that order. The count is read again on each turn
        // and an empty array skips the loop.
        while (arr_NumElemsCadena(textos) > 0)
            arr_BorrarCadena(textos, arr_NumElemsCadena(textos) - 1);
        for (ubulong i = 0; i < num; i++)
            arr_AppendCadena(textos, static_cast<const i_celda_cadena_t *>(i_celda_fila(lista, i))->texto);
        break;
    }
    case i_CADENA_U: {
        ArrCadenaU *textos = static_cast<ArrCadenaU *>(registro->array);
        while (arr_NumElemsCadenaU(textos) > 0)
            arr_BorrarCadenaU(textos, arr_NumElemsCadenaU(textos) - 1);
        for (ubulong i = 0; i < num; i++)
            arr_AppendCadenaU(textos, static_cast<const i_celda_cadena_u_t *>(i_celda_fila(lista, i))->texto);
        break;
    }
    case i_DOUBLE: {
        ArrDouble *valores = static_cast<ArrDouble *>(registro->array);
        while (arr_NumElemsDouble(valores) > 0)
            arr_BorrarDouble(valores, arr_NumElemsDouble(valores) - 1);
        for (ubulong i = 0; i < num; i++)
            arr_AppendDouble(valores, *static_cast<const double *>(i_celda_fila(lista, i)));
        break;
    }
    case i_ULONG: {
        ArrULong *valores = static_cast<ArrULong *>(registro->array);
        while (arr_NumElemsULong(valores) > 0)
            arr_BorrarULong(valores, arr_NumElemsULong(valores) - 1);
        for (ubulong i = 0; i < num; i++)
            arr_AppendULong(valores, *static_cast<const ubulong *>(i_celda_fila(lista, i)));
        break;
    }
    case i_PUNTO: {
        ArrPunto2D *puntos = static_cast<ArrPunto2D *>(registro->array);
        // The point array is emptied in one call; the appends below then rebuild it in row order.
        arr_VaciaPunto2D(puntos);
        for (ubulong i = 0; i < num; i++) {
            const punto_t *p = static_cast<const punto_t *>(i_celda_fila(lista, i));
            arr_AppendPunto2D(puntos, p_x(p), p_y(p));
        }
        break;
    }
    default: vst_default_error();
    }
}

// Answers CIERTO only when the application's array has been rewritten. With an array {3, 5} and a
// row 7 added, the counts 3 and 2 differ, the array becomes {3, 5, 7} and the answer is CIERTO; if
// the user changes 5 and then puts it back, the answer is FALSO.
static UBBOOL i_acepta(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    i_registro_t *registro = static_cast<i_registro_t *>(datos);
    vst_assert_no_null(registro);
    Lista_t *lista = lista_getLista(comp);
    vst_assert_no_null(lista);
    // The selected row is stored whether or not any row differs, and a new selection alone does
    // not make the answer CIERTO. The row is asked for before the filter is suspended below.
    if (lista->indiceSeleccionadoPrograma != NULL)
        *lista->indiceSeleccionadoPrograma = i_lista_fila_en_todas(lista);
    // From here to the end of the function the count and the row numbers cover the rows hidden by
    // the filter too. Otherwise accepting a filtered list would drop the hidden rows from the
    // application's array.
    i_filtro_suspendido_t filtro(lista);
    ubulong num = lista_ffv_get_num_filas_lista(lista);
    if (i_filas_iguales_al_array(lista, registro, num) == CIERTO)
        return FALSO;
    i_escribe_array(lista, registro, num);
    return CIERTO;
}

/* ---------------------------------------------------------------------------
 * Default values of the text lists
 * ------------------------------------------------------------------------- */

static i_registro_t *i_registro_textos(Componente_t *comp, Lista_t **lista)
{
    *lista = lista_getLista(comp);
    // Used by the three default-value functions, which receive only the component. Both text types
    // are admitted because each caller chooses the array type from the record.
    vst_assert_no_null(*lista);
    i_registro_t *registro = static_cast<i_registro_t *>(comp_getProp(comp, i_NOMBRE_REGISTRO));
    vst_assert_no_null(registro);
    vst_assert(registro->tipo == i_CADENA || registro->tipo == i_CADENA_U);
    return registro;
}

// Puts new cells in the list and leaves them in the record, which takes ownership. The new cells
// must be of the record's type, because the old ones are destroyed with that type and the later
// reads cast to it.
static void i_pon_celdas(Lista_t *lista, i_registro_t *registro, ArrPuntero *celdas, ubulong fila)
{
    ArrPuntero *viejas = registro->celdas;
    // The list moves to the new cells while the old ones still exist; destroying the old ones
    // first would leave the list holding freed rows during the change. FALSO leaves their
    // destruction to the code below.
    lista_nousar_cambiaDatos(lista, celdas, lista->tipoDatos, FALSO, fila);
    registro->celdas = celdas;
    // The test against celdas avoids destroying the array that has just been installed.
    if (viejas != NULL && viejas != celdas)
        i_destruye_celdas(&viejas, registro->tipo);
}

// Replaces the rows with copies of the default texts and asks for row 0. The application's array
// is not touched here: registro->array stays the same, and the next acceptance compares the
// restored rows with it and writes them if they differ.
static void i_restaura_defecto(Componente_t *comp)
{
    Lista_t *lista;
    i_registro_t *registro = i_registro_textos(comp, &lista);
    vst_assert(registro->defecto != NULL);
    i_pon_celdas(lista, registro, i_crea_celdas(registro->tipo, registro->defecto), 0);
}

// Stores all the current rows, accepted or not, in the variable the application gave as guardados.
// The application's own array is neither read nor written.
static void i_guarda_defecto(Componente_t *comp)
{
    Lista_t *lista;
    i_registro_t *registro = i_registro_textos(comp, &lista);
    vst_assert(registro->guardados != NULL);
    i_filtro_suspendido_t filtro(lista);
    ubulong num = lista_getNumFilas(lista);
    if (registro->tipo == i_CADENA) {
        // The record keeps the address as void ** for both text types; tipo tells which type the
        // variable really has, so this cast must stay inside the matching branch.
        ArrCadena **guardados = reinterpret_cast<ArrCadena **>(registro->guardados);
        ArrCadena *nuevos = arr_CreaCadena(0);
        for (ubulong i = 0; i < num; i++)
            arr_AppendCadena(nuevos, static_cast<const i_celda_cadena_t *>(i_celda_fila(lista, i))->texto);
        // The new array is complete before the previous one is destroyed, and the variable is NULL
        // the first time if nothing was stored yet. After the assignment the variable holds the
        // only pointer to the new array.
        if (*guardados != NULL)
            arr_DestruyeCadena(guardados);
        *guardados = nuevos;
    } else {
        ArrCadenaU **guardados = reinterpret_cast<ArrCadenaU **>(registro->guardados);
        ArrCadenaU *nuevos = arr_CreaCadenaU(0);
        for (ubulong i = 0; i < num; i++)
            arr_AppendCadenaU(nuevos, static_cast<const i_celda_cadena_u_t *>(i_celda_fila(lista, i))->texto);
        if (*guardados != NULL)
            arr_DestruyeCadenaU(guardados);
        *guardados = nuevos;
    }
}

// Tells whether the rows equal the texts stored in the guardados variable; the texts in defecto
// are not looked at. The variable must already hold an array, put there by the application or by
// i_guarda_defecto.
static UBBOOL i_es_defecto(Componente_t *comp)
{
    Lista_t *lista;
    i_registro_t *registro = i_registro_textos(comp, &lista);
    vst_assert(registro->guardados != NULL);
    vst_assert(*registro->guardados != NULL);
    i_filtro_suspendido_t filtro(lista);
    // A local copy of the record lets the comparison of i_acepta run against the stored texts
    // without changing the real record. The copy shares its pointers and has no destructor, so
    // nothing is released when it goes out of scope.
    i_registro_t comparado = *registro;
    comparado.array = *registro->guardados;
    return i_filas_iguales_al_array(lista, &comparado, lista_getNumFilas(lista));
}

/* ---------------------------------------------------------------------------
 * Creation
 * ------------------------------------------------------------------------- */

namespace {

// Arguments of i_crea_lista, filled by position in the braces of each caller, so the order of
// these members must match those lists.
struct i_creacion_t {
    const char *id;
    i_tipo_t tipo;
    void *array;
    // For enumerations this points into a local string of the creating function, which stays alive
    // during the whole creation.
    const char *tipoDatos;
    ubulong ancho, alto;
    ubulong *indiceSeleccionado;
    // Separate from the editable flag of the column: the enumeration with consecutive values
    // passes its own editable flag here, while the other creators pass CIERTO and leave the flag
    // to the column.
    UBBOOL esListaEditable;
};

} // namespace

// Common first half of every creator: builds the cells, the list and the record, in that order.
// The caller then adds its columns and finishes with i_termina; until then the list does not use
// i_acepta.
static Componente_t *i_crea_lista(const i_creacion_t &c, Lista_t **lista, i_registro_t **registro)
{
    vst_assert_no_null(c.array);
    // This one array goes both to the list and to the record, so rows the user inserts or deletes
    // appear in registro->celdas with no further step.
    ArrPuntero *celdas = i_crea_celdas(c.tipo, c.array);
    lista_func_creaDato_t crea = NULL;
    lista_func_copiaDato_t copia = NULL;
    // The create and copy functions must produce the same cell layout as i_crea_celdas, since rows
    // made by the list are later read with the same casts as the original ones.
    switch (c.tipo) {
    case i_CADENA: crea = i_crea_cadena; copia = i_copia_cadena; break;
    case i_CADENA_U: crea = i_crea_cadena_u; copia = i_copia_cadena_u; break;
    case i_DOUBLE: crea = i_crea_double; copia = i_copia_double; break;
    case i_ULONG: crea = i_crea_ulong; copia = i_copia_ulong; break;
    case i_PUNTO: crea = i_crea_punto; copia = i_copia_punto; break;
    default: vst_default_error();
    }
    Componente_t *comp = lista_nousar_crea(c.id, celdas, NULL, NULL, c.tipoDatos, c.ancho, c.alto, crea, copia,
                                           i_func_destruye(c.tipo), NULL, CIERTO, c.indiceSeleccionado, lista,
                                           c.esListaEditable);
    // The record is cleared before its fields are set, so defecto, guardados, nombres_enum and
    // texto_valor are NULL unless a creator fills them. i_destruye_registro and the default-value
    // functions test for that NULL.
    i_registro_t *r = UBIXSPY_MALLOC(i_registro_t);
    *r = i_registro_t{};
    r->tipo = c.tipo;
    r->array = c.array;
    r->celdas = celdas;
    // From here the component owns the record and calls i_destruye_registro on it; the creators
    // keep using the pointer but must not free it.
    comp_setProp(comp, i_NOMBRE_REGISTRO, r, i_destruye_registro);
    *registro = r;
    return comp;
}

/* Registers the accept function (replacing the list's own) once the columns are in. */
static Componente_t *i_termina(Componente_t *comp, Lista_t *lista, i_registro_t *registro, Lista_t **out)
{
    // The accept function receives the record as a plain pointer; its owner is still the property
    // set in i_crea_lista.
    comp_nousar_setGestionDato(comp, i_acepta, registro);
    if (out != NULL)
        *out = lista;
    return comp;
}

// Without defaults and without a place to store them, nothing is registered and the component
// keeps its usual behaviour. Restoring works from defecto, while storing and comparing work from
// guardados.
static void i_da_gestor_defecto(Componente_t *comp, i_registro_t *registro, const void *defecto, void **guardados)
{
    registro->defecto = defecto;
    registro->guardados = guardados;
    if (defecto != NULL || guardados != NULL)
        comp_nousar_setFuncionesDialogoOpciones(comp, i_restaura_defecto, i_guarda_defecto, i_es_defecto);
}

// Shared by the 8-bit and the wide title versions, which pass one title and NULL for the other.
// The texts are 8-bit in both cases; only the title changes.
static Componente_t *i_crea_arr_cadena(const char *id, const char *titulo, const wchar_t *titulo_u,
                                       ArrCadena *textos, const ArrCadena *defecto, ArrCadena **guardados,
                                       ubulong ancho, ubulong alto, UBBOOL editable, ubulong *indiceSeleccionado,
                                       Lista_t **out)
{
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp = i_crea_lista({id, i_CADENA, textos, i_TIPO_CADENA, ancho, alto, indiceSeleccionado, CIERTO},
                                      &lista, &registro);
    // The wide title wins when it is present; the remaining arguments are the same in both calls,
    // so the two lists differ in nothing else.
    Columna_t *columna = titulo_u != NULL ? lista_nousar_columnaCreaU(titulo_u, i_TIPO_CADENA, 0, NULL,
                                                                      COLUMNA_CADENA, editable, CIERTO)
                                          : lista_nousar_columnaCrea(titulo, i_TIPO_CADENA, 0, NULL, COLUMNA_CADENA,
                                                                     editable, CIERTO);
    lista_columnaAnade(lista, columna);
    i_da_gestor_defecto(comp, registro, defecto, reinterpret_cast<void **>(guardados));
    return i_termina(comp, lista, registro, out);
}

Componente_t *lista_nousar_creaArrCadena(const char *id, const char *titulo, ArrCadena *textos,
                                         const ArrCadena *defecto, ArrCadena **guardados, ubulong ancho, ubulong alto,
                                         UBBOOL editable, ubulong *indiceSeleccionado, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_cadena(id, titulo, NULL, textos, defecto, guardados, ancho, alto, editable,
                             indiceSeleccionado, lista);
}

// Only the title is wide here; the texts stay in an ArrCadena. Wide texts need
// lista_nousar_creaArrCadenau, whose cells and column type are different.
Componente_t *lista_nousar_creaArrCadena_u(const char *id, const wchar_t *titulo, ArrCadena *textos,
                                           const ArrCadena *defecto, ArrCadena **guardados, ubulong ancho,
                                           ubulong alto, UBBOOL editable, ubulong *indiceSeleccionado,
                                           Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_cadena(id, NULL, titulo, textos, defecto, guardados, ancho, alto, editable,
                             indiceSeleccionado, lista);
}

// List of wide texts, with an optional set of choices. The default and stored arrays must be wide
// as well, since the record casts all of them according to i_CADENA_U.
Componente_t *lista_nousar_creaArrCadenau(const char *id, const wchar_t *titulo, ArrCadenaU *textos,
                                          const ArrCadenaU *defecto, ArrCadenaU **guardados, ubulong ancho,
                                          ubulong alto, UBBOOL editable, ubulong *indiceSeleccionado,
                                          Lista_t **out, const ArrCadenaU *opciones)
{
    vst_assert_no_null(titulo);
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp = i_crea_lista(
            {id, i_CADENA_U, textos, i_TIPO_CADENA_U, ancho, alto, indiceSeleccionado, CIERTO}, &lista, &registro);
    // With opciones the column offers those texts in a popup; with NULL it is a plain text column.
    // The cell holds a text in both cases, so accepting and the defaults work the same way.
    Columna_t *columna = opciones != NULL
                                 ? lista_nousar_columnaCreaCadenaPopup(titulo, i_TIPO_CADENA_U, 0,
                                                                       COLUMNA_CADENA_UNICODE, opciones, editable,
                                                                       CIERTO)
                                 : lista_nousar_columnaCreaU(titulo, i_TIPO_CADENA_U, 0, NULL,
                                                             COLUMNA_CADENA_UNICODE, editable, CIERTO);
    lista_columnaAnade(lista, columna);
    i_da_gestor_defecto(comp, registro, defecto, reinterpret_cast<void **>(guardados));
    return i_termina(comp, lista, registro, out);
}

// The type decides the real type of valores: callers pass i_DOUBLE with an ArrDouble or i_ULONG
// with an ArrULong. Number lists have neither a selected-row variable nor default values.
static Componente_t *i_crea_arr_numero(const char *id, const char *titulo, const wchar_t *titulo_u, i_tipo_t tipo,
                                       void *valores, double rangoMinimo, double rangoMaximo, double precision,
                                       ubulong unidades, ubulong ancho, ubulong alto, UBBOOL editable,
                                       Lista_t **out)
{
    // Anything other than i_DOUBLE is treated as ULong here, and the type name and the column type
    // must be chosen together so that the column reads the cell with its real size.
    const char *tipoDatos = tipo == i_DOUBLE ? i_TIPO_DOUBLE : i_TIPO_ULONG;
    ubulong tipoDato = tipo == i_DOUBLE ? COLUMNA_DOUBLE : COLUMNA_ULONG;
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp =
            i_crea_lista({id, tipo, valores, tipoDatos, ancho, alto, NULL, CIERTO}, &lista, &registro);
    Columna_t *columna =
            titulo_u != NULL
                    ? lista_nousar_columnaCreaNum_u(titulo_u, tipoDatos, 0, NULL, tipoDato, editable, rangoMinimo,
                                                    rangoMaximo, precision, unidades, NULL, CIERTO, FALSO)
                    : lista_nousar_columnaCreaNum(titulo, tipoDatos, 0, NULL, tipoDato, editable, rangoMinimo,
                                                  rangoMaximo, precision, unidades, CIERTO, FALSO);
    lista_columnaAnade(lista, columna);
    return i_termina(comp, lista, registro, out);
}

Componente_t *lista_creaArrDouble(const char *id, const char *titulo, ArrDouble *valores, double rangoMinimo,
                                  double rangoMaximo, double precision, ubulong unidades, ubulong ancho, ubulong alto,
                                  UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_numero(id, titulo, NULL, i_DOUBLE, valores, rangoMinimo, rangoMaximo, precision, unidades,
                             ancho, alto, editable, lista);
}

Componente_t *lista_creaArrDouble_u(const char *id, const wchar_t *titulo, ArrDouble *valores, double rangoMinimo,
                                    double rangoMaximo, double precision, ubulong unidades, ubulong ancho,
                                    ubulong alto, UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_numero(id, NULL, titulo, i_DOUBLE, valores, rangoMinimo, rangoMaximo, precision, unidades,
                             ancho, alto, editable, lista);
}

// The limits and the precision arrive as integers and are converted to double in the call, because
// the numeric column takes doubles for both kinds of value. The cells themselves remain ubulong.
Componente_t *lista_creaArrULong(const char *id, const char *titulo, ArrULong *valores, ubulong rangoMinimo,
                                 ubulong rangoMaximo, ubulong precision, ubulong unidades, ubulong ancho,
                                 ubulong alto, UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_numero(id, titulo, NULL, i_ULONG, valores, rangoMinimo, rangoMaximo, precision, unidades,
                             ancho, alto, editable, lista);
}

Componente_t *lista_creaArrULong_u(const char *id, const wchar_t *titulo, ArrULong *valores, ubulong rangoMinimo,
                                   ubulong rangoMaximo, ubulong precision, ubulong unidades, ubulong ancho,
                                   ubulong alto, UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    return i_crea_arr_numero(id, NULL, titulo, i_ULONG, valores, rangoMinimo, rangoMaximo, precision, unidades,
                             ancho, alto, editable, lista);
}

/* Two columns over the points: x at offset 0 and y at offset 8. */
struct i_eje_t {
    // One of the two titles is NULL. i_columna_eje uses titulo_u if it is set and otherwise
    // requires titulo.
    const char *titulo;
    const wchar_t *titulo_u;
    double rangoMinimo, rangoMaximo, precision;
    ubulong unidades;
};

// Makes the column of one coordinate. The offset selects the member inside the point cell, so both
// columns work on the same cell and an edit of x leaves y alone.
static Columna_t *i_columna_eje(const i_eje_t &eje, uint64_t offset, UBBOOL editable)
{
    if (eje.titulo_u != NULL)
        return lista_nousar_columnaCreaNum_u(eje.titulo_u, i_TIPO_COLUMNA_PUNTO, offset, NULL, COLUMNA_DOUBLE,
                                             editable, eje.rangoMinimo, eje.rangoMaximo, eje.precision,
                                             eje.unidades, NULL, CIERTO, FALSO);
    vst_assert_no_null(eje.titulo);
    return lista_nousar_columnaCreaNum(eje.titulo, i_TIPO_COLUMNA_PUNTO, offset, NULL, COLUMNA_DOUBLE, editable,
                                       eje.rangoMinimo, eje.rangoMaximo, eje.precision, eje.unidades, CIERTO, FALSO);
}

static Componente_t *i_crea_arr_punto(const char *id, const i_eje_t &x, const i_eje_t &y, ArrPunto2D *puntos,
                                      ubulong ancho, ubulong alto, UBBOOL editable, Lista_t **out)
{
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp =
            i_crea_lista({id, i_PUNTO, puntos, i_TIPO_PUNTO, ancho, alto, NULL, CIERTO}, &lista, &registro);
    // The x column is added first and so comes before y. Taking the offsets from punto_t with
    // offsetof keeps the columns right if the structure's layout changes.
    lista_columnaAnade(lista, i_columna_eje(x, offsetof(punto_t, x), editable));
    lista_columnaAnade(lista, i_columna_eje(y, offsetof(punto_t, y), editable));
    return i_termina(comp, lista, registro, out);
}

Componente_t *lista_creaArrPunto2D(const char *id, const char *tituloX, const char *tituloY, ArrPunto2D *puntos,
                                   double rangoMinimoX, double rangoMaximoX, double precisionX, ubulong unidadesX,
                                   double rangoMinimoY, double rangoMaximoY, double precisionY, ubulong unidadesY,
                                   ubulong ancho, ubulong alto, UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(tituloX);
    vst_assert_no_null(tituloY);
    return i_crea_arr_punto(id, {tituloX, NULL, rangoMinimoX, rangoMaximoX, precisionX, unidadesX},
                            {tituloY, NULL, rangoMinimoY, rangoMaximoY, precisionY, unidadesY}, puntos, ancho, alto,
                            editable, lista);
}

Componente_t *lista_creaArrPunto2D_u(const char *id, const wchar_t *tituloX, const wchar_t *tituloY,
                                     ArrPunto2D *puntos, double rangoMinimoX, double rangoMaximoX, double precisionX,
                                     ubulong unidadesX, double rangoMinimoY, double rangoMaximoY, double precisionY,
                                     ubulong unidadesY, ubulong ancho, ubulong alto, UBBOOL editable,
                                     Lista_t **lista)
{
    vst_assert_no_null(tituloX);
    vst_assert_no_null(tituloY);
    return i_crea_arr_punto(id, {NULL, tituloX, rangoMinimoX, rangoMaximoX, precisionX, unidadesX},
                            {NULL, tituloY, rangoMinimoY, rangoMaximoY, precisionY, unidadesY}, puntos, ancho, alto,
                            editable, lista);
}

/* ---------------------------------------------------------------------------
 * Enumerations
 * ------------------------------------------------------------------------- */

static void i_comprueba_valores(const ArrULong *valores, ubulong num_nombres)
{
    vst_assert_no_null(valores);
    // Each value is used as a position in the names: with three names, 0, 1 and 2 are accepted and
    // 3 stops at the assertion. An empty array of values passes even with no names.
    for (ubulong i = 0; i < arr_NumElemsULong(valores); i++) {
        ubulong valor = arr_GetULong(valores, i);
        vst_assert(valor < num_nombres);
    }
}

// Builds the row type name from the enumeration's name: "color" gives "enum color". The callers
// keep the string in a local variable because c_str() is valid only while it lives.
static std::string i_tipo_enum(const char *nombreEnum)
{
    vst_assert_no_null(nombreEnum);
    return std::string("enum ") + nombreEnum;
}

// nombres is what the column shows; nombres_propios is the same array when the record must take
// ownership of it, or NULL when it belongs to the application.
static Componente_t *i_crea_arr_enum(const char *id, const wchar_t *titulo, ArrULong *valores,
                                     const ArrCadenaU *nombres, ArrCadenaU *nombres_propios, ubulong ancho,
                                     ubulong alto, const char *nombreEnum, UBBOOL editable, Lista_t **out)
{
    vst_assert_no_null(titulo);
    vst_assert_no_null(nombres);
    i_comprueba_valores(valores, arr_NumElemsCadenaU(nombres));
    std::string tipo = i_tipo_enum(nombreEnum);
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp =
            i_crea_lista({id, i_ULONG, valores, tipo.c_str(), ancho, alto, NULL, editable}, &lista, &registro);
    // From here the record destroys the converted names together with the component, so they
    // remain available to the column while the list exists.
    registro->nombres_enum = nombres_propios;
    lista_columnaAnade(lista, lista_nousar_columnaCreaPopupArr_u(titulo, tipo.c_str(), 0, NULL, COLUMNA_ULONG,
                                                                 nombres, editable));
    return i_termina(comp, lista, registro, out);
}

Componente_t *lista_nousar_creaArrEnum_u(const char *id, const wchar_t *titulo, ArrULong *valores,
                                         const ArrCadenaU *nombres, ubulong ancho, ubulong alto,
                                         const char *nombreEnum, UBBOOL editable, Lista_t **lista)
{
    // The NULL says that the names belong to the application, so the record will not destroy them.
    return i_crea_arr_enum(id, titulo, valores, nombres, NULL, ancho, alto, nombreEnum, editable, lista);
}

Componente_t *lista_nousar_creaArrEnum(const char *id, const char *titulo, ArrULong *valores,
                                       const ArrCadena *nombres, ubulong ancho, ubulong alto, const char *nombreEnum,
                                       UBBOOL editable, Lista_t **lista)
{
    vst_assert_no_null(titulo);
    vst_assert_no_null(nombres);
    // The values are checked before anything is converted, so wrong input stops with nothing
    // allocated. i_crea_arr_enum checks them again against the converted names, which are the same
    // in number.
    i_comprueba_valores(valores, arr_NumElemsCadena(nombres));
    // One wide name is appended for each 8-bit name, NULL ones included as empty texts. Skipping
    // one would shift the later names and show the wrong text for their values.
    ArrCadenaU *anchos = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < arr_NumElemsCadena(nombres); i++) {
        wchar_t *t = unicode_convierte_ANSI_a_UNICODE(arr_GetCadena(nombres, i) != NULL ? arr_GetCadena(nombres, i)
                                                                                        : "");
        // The array must hold its own copy of the text, because the converted one is destroyed on
        // the next line.
        arr_AppendCadenaU(anchos, t);
        widestr_destruye(&t);
    }
    wchar_t *titulo_u = unicode_convierte_ANSI_a_UNICODE(titulo);
    // The converted names are passed twice: to be shown, and to be owned by the record. They must
    // not be destroyed here; only the converted title is.
    Componente_t *comp = i_crea_arr_enum(id, titulo_u, valores, anchos, anchos, ancho, alto, nombreEnum, editable,
                                         lista);
    widestr_destruye(&titulo_u);
    return comp;
}

// Enumeration whose values need not be consecutive. The cells hold the values themselves, such as
// 10 and 40, and not positions in nombres, so the range check of the other enumeration lists does
// not apply.
Componente_t *lista_nousar_creaArrEnum_no_correlativo(const char *id, const wchar_t *titulo, ArrULong *valores,
                                                      const ArrULong *valoresOpciones, const ArrCadenaU *nombres,
                                                      ubulong ancho, ubulong alto, const char *nombreEnum,
                                                      Lista_t **out)
{
    vst_assert_no_null(titulo);
    vst_assert_no_null(nombres);
    vst_assert_no_null(valoresOpciones);
    vst_assert_no_null(valores);
    // Values and names are paired by position, so {10, 40} needs exactly two names.
    vst_assert(arr_NumElemsULong(valoresOpciones) == arr_NumElemsCadenaU(nombres));
    std::string tipo = i_tipo_enum(nombreEnum);
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp =
            i_crea_lista({id, i_ULONG, valores, tipo.c_str(), ancho, alto, NULL, CIERTO}, &lista, &registro);
    lista_columnaAnade(lista, lista_nousar_columnaCreaPopupNoCorrelativo_u(titulo, tipo.c_str(), 0, nombres,
                                                                           valoresOpciones, FALSO, NULL, CIERTO));
    return i_termina(comp, lista, registro, out);
}

// Called for a cell of the calculated column: estructura is the row's ubulong cell and dato is the
// list's record. It turns the number into a text and sets it in the cell; the number is not
// modified.
static void i_calcula_texto_enum(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura, void *dato)
{
    const i_registro_t *registro = static_cast<const i_registro_t *>(dato);
    vst_assert_no_null(registro);
    vst_assert_no_null(registro->texto_valor);
    vst_assert_no_null(estructura);
    // The application's function receives the address of the value and returns a text that this
    // function releases, so it has to return one that widestr_destruye can free, or NULL for an
    // empty cell.
    wchar_t *texto = registro->texto_valor(static_cast<const ubulong *>(estructura));
    lista_celdaSetCadenaU(lista, fila, nVisible, texto != NULL ? texto : L"");
    if (texto != NULL)
        widestr_destruye(&texto);
}

Componente_t *lista_nousar_creaArrEnum_texto_calculado(const char *id, const wchar_t *titulo, ArrULong *valores,
                                                       lista_texto_valor_enum_t texto_valor, ubulong ancho,
                                                       ubulong alto, const char *nombreEnum, Lista_t **out)
{
    vst_assert_no_null(titulo);
    vst_assert_no_null(texto_valor);
    std::string tipo = i_tipo_enum(nombreEnum);
    Lista_t *lista = NULL;
    i_registro_t *registro = NULL;
    Componente_t *comp =
            i_crea_lista({id, i_ULONG, valores, tipo.c_str(), ancho, alto, NULL, CIERTO}, &lista, &registro);
    // Set before the column is added, because i_calcula_texto_enum asserts it as soon as a cell is
    // calculated.
    registro->texto_valor = texto_valor;
    // The column gets the record as its datum without owning it; the component destroys the record
    // along with itself.
    lista_columnaAnade(lista, lista_nousar_columnaCreaCalculada2U(titulo, tipo.c_str(), COLUMNA_CADENA_UNICODE, NULL,
                                                                  i_calcula_texto_enum, registro,
                                                                  "struct i_registro_t"));
    return i_termina(comp, lista, registro, out);
}

/* ---------------------------------------------------------------------------
 * New data and edited values
 * ------------------------------------------------------------------------- */

static void i_cambia_datos(Lista_t *lista, i_tipo_t tipo, void *array, ubulong fila, UBBOOL aceptar)
{
    vst_assert_no_null(array);
    // The type is checked before anything is accepted or replaced, so an array of the wrong kind
    // leaves the list as it was.
    i_registro_t *registro = i_registro(lista, tipo);
    // Accepting has to come before registro->array changes: i_acepta writes to the array in the
    // record, so in the reverse order the old rows would be written over the new data.
    if (aceptar == CIERTO)
        (void)comp_aceptaDatosRecursivo(lista->comp, FALSO);
    registro->array = array;
    comp_nousar_setGestionDato(lista->comp, i_acepta, registro);
    // The cells are made from the array after the acceptance. If the same array is passed again,
    // they therefore include the edits just accepted; without acceptance they go back to the
    // array's contents.
    i_pon_celdas(lista, registro, i_crea_celdas(tipo, array), fila);
}

void lista_cambiaDatosArrCadena(Lista_t *lista, ArrCadena *textos, ubulong fila)
{
    i_cambia_datos(lista, i_CADENA, textos, fila, CIERTO);
}

// The edits not yet accepted are discarded with the old cells, and the previous array keeps what
// it last received. Useful when that array must not be written any more.
void lista_cambiaDatosArrCadenaSinAceptar(Lista_t *lista, ArrCadena *textos, ubulong fila)
{
    i_cambia_datos(lista, i_CADENA, textos, fila, FALSO);
}

void lista_cambiaDatosArrCadena_u(Lista_t *lista, ArrCadenaU *textos, ubulong fila)
{
    i_cambia_datos(lista, i_CADENA_U, textos, fila, CIERTO);
}

// As the 8-bit version without acceptance, for lists created with wide texts; on a list of 8-bit
// texts the type check stops it.
void lista_cambiaDatosArrCadenaSinAceptar_u(Lista_t *lista, ArrCadenaU *textos, ubulong fila)
{
    i_cambia_datos(lista, i_CADENA_U, textos, fila, FALSO);
}

void lista_cambiaDatosArrULong(Lista_t *lista, ArrULong *valores, ubulong fila)
{
    i_cambia_datos(lista, i_ULONG, valores, fila, CIERTO);
}

void lista_cambiaDatosArrPunto2D(Lista_t *lista, ArrPunto2D *puntos, ubulong fila)
{
    i_cambia_datos(lista, i_PUNTO, puntos, fila, CIERTO);
}

// Returns a new array with the rows as they are now, edits not yet accepted included, and leaves
// the application's array alone. The caller owns the result.
ArrPunto2D *lista_datosEdicionPunto2D(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    // The check goes by the row type name, not by the record, and is what allows the cast of each
    // row to punto_t below.
    vst_assert(cad_cadenas_iguales(lista->tipoDatos, i_TIPO_PUNTO) == CIERTO);
    ArrPunto2D *puntos = arr_CreaPunto2D(0);
    for (ubulong i = 0; i < lista_getNumFilas(lista); i++) {
        const punto_t *p = static_cast<const punto_t *>(lista_filaObtener2(lista, i, i_TIPO_PUNTO));
        vst_assert_no_null(p);
        arr_AppendPunto2D(puntos, p_x(p), p_y(p));
    }
    return puntos;
}

// Same as the points version for numbers: a new array for the caller, built from the current cells
// without accepting them. A list with no rows gives an empty array, not NULL.
ArrDouble *lista_datosEdicionArrDouble(const Lista_t *lista)
{
    vst_assert_no_null(lista);
    vst_assert(cad_cadenas_iguales(lista->tipoDatos, i_TIPO_DOUBLE) == CIERTO);
    ArrDouble *valores = arr_CreaDouble(0);
    for (ubulong i = 0; i < lista_getNumFilas(lista); i++) {
        const double *valor = static_cast<const double *>(lista_filaObtener2(lista, i, i_TIPO_DOUBLE));
        vst_assert_no_null(valor);
        arr_AppendDouble(valores, *valor);
    }
    return valores;
}
