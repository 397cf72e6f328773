// The list kind's own table in the headless layer.
//
// The state of a list's window (selected rows, titles) is kept beside the
// set of windows and is valid only while the window is in it: a state left
// from before a reset is dropped when next looked up, and the state goes
// with the window's closing (headless_lista_ventana_cerrada), so no array of
// the memory companion outlives its window.
#include "headless_int.h"

#include <headless/headless_lista.h>
#include <vestrol/listaimpl.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>

#include <map>

namespace {

// Rows inserted or removed while rows are selected shift the selected
// indices. A run of insertions or removals that stays one block (rows added
// at or inside the block just added, rows removed at either edge of the
// block just removed, as bulk changes do) is kept as one pending shift and
// applied to the selected rows once, when the run ends or the selection is
// next read or replaced, so a bulk change costs one pass over the selection.
struct Desplazamiento {
    // While this is false the other three fields mean nothing and may hold values of an earlier
    // run.
    bool pendiente = false;
    bool insercion = false;
    ubulong inicio = 0; // first row of the block, counted before the run
    // Rows in the block. For a removal, the rows inicio to inicio + cuenta - 1, as numbered before
    // the run, are gone; for an insertion, that many new rows now start at inicio.
    ubulong cuenta = 0;
};

struct EstadoLista {
    // Owned by this state and released only through i_libera, since the struct has no destructor:
    // erasing a map entry without that call leaks the array.
    ArrULong *seleccionadas = NULL;
    Desplazamiento desplazamiento;
    // Keyed by column index and sparse: a column whose title was never set has no entry.
    std::map<ubulong, std::wstring> titulos;
};

// Every column and row has this fixed size, whatever the list asks for, so the positions below
// follow from the indices alone. The header is as high as one row.
const ubulong ANCHO_COLUMNA = 100;
const ubulong ALTO_FILA = 20;

ubulong s_filasVisibles = 20;

std::unordered_map<const Componente_t *, EstadoLista> &i_estados(void)
{
    // An unordered_map keeps its elements in place when it grows, so an EstadoLista pointer stays
    // good until its own entry is erased.
    static std::unordered_map<const Componente_t *, EstadoLista> estados;
    return estados;
}

void i_libera(EstadoLista &estado)
{
    if (estado.seleccionadas != NULL)
        arr_DestruyeULong(&estado.seleccionadas);
}

// The state of the list's window, made on first use; NULL without a window.
EstadoLista *i_estado(const Lista_t *lista)
{
    headless_assert(lista != NULL);
    const Componente_t *comp = lista_getComp(lista);
    auto &estados = i_estados();
    auto it = estados.find(comp);
    // The set of windows decides, not the map. Without a window any leftover state is released and
    // erased, so a component opened later at the same address does not inherit it.
    if (headless_estado().ventanas.count(comp) == 0) {
        if (it != estados.end()) {
            i_libera(it->second);
            estados.erase(it);
        }
        return NULL;
    }
    EstadoLista &estado = estados[comp];
    // Callers rely on this: a state returned from here has an array, perhaps empty, but not NULL.
    if (estado.seleccionadas == NULL)
        estado.seleccionadas = arr_CreaULong(0);
    return &estado;
}

void i_vacia(ArrULong *arr)
{
    // Emptied from the end, one element at a time, and not destroyed and remade: the array's
    // address may already have been handed out by i_filasSeleccionadas.
    while (arr_NumElemsULong(arr) > 0)
        arr_BorrarULong(arr, arr_NumElemsULong(arr) - 1);
}

void i_anota(const char *funcion, const Lista_t *lista, const std::string &args)
{
    headless_diario_anota(funcion, lista_getComp(lista), args);
}

// The pending shift, applied to the selected rows in one pass.
void i_aplica_desplazamiento(EstadoLista *estado)
{
    Desplazamiento &d = estado->desplazamiento;
    if (!d.pendiente)
        return;
    d.pendiente = false;
    ArrULong *sel = estado->seleccionadas;
    ubulong num = arr_NumElemsULong(sel);
    // Insertion: rows at or after the block move down by its size. With rows 2 and 5 selected and
    // two rows inserted at 3, row 2 stays and row 5 becomes 7.
    if (d.insercion) {
        for (ubulong i = 0; i < num; i++) {
            ubulong valor = arr_GetULong(sel, i);
            if (valor >= d.inicio)
                arr_SetULong(sel, i, valor + d.cuenta);
        }
        return;
    }
    // Removal: rows inside the block lose their selection and later ones move up. With 2, 4 and 7
    // selected and rows 3 and 4 removed, 2 stays, 4 goes and 7 becomes 5. The survivors are
    // gathered apart first and keep their order.
    ArrULong *quedan = arr_CreaULong(0);
    for (ubulong i = 0; i < num; i++) {
        ubulong valor = arr_GetULong(sel, i);
        if (valor < d.inicio)
            arr_AppendULong(quedan, valor);
        else if (valor >= d.inicio + d.cuenta)
            arr_AppendULong(quedan, valor - d.cuenta);
    }
    /* The live array keeps its address: the library may hold it. */
    i_vacia(sel);
    for (ubulong i = 0; i < arr_NumElemsULong(quedan); i++)
        arr_AppendULong(sel, arr_GetULong(quedan, i));
    arr_DestruyeULong(&quedan);
}

// The selection, with every pending shift applied; NULL without a window.
EstadoLista *i_estado_al_dia(const Lista_t *lista)
{
    // For readers of the selection. Code that replaces it takes i_estado and forgets the shift
    // instead, as applying it would be wasted work.
    EstadoLista *estado = i_estado(lista);
    if (estado != NULL)
        i_aplica_desplazamiento(estado);
    return estado;
}

// The selection is replaced: a pending shift no longer applies to it.
void i_olvida_desplazamiento(EstadoLista *estado)
{
    estado->desplazamiento.pendiente = false;
}

void i_insertaFila(Lista_t *lista, ubulong fila)
{
    // Journaled before the window is looked up, here and in the other callbacks, so a call on a
    // list without a window still leaves its entry.
    i_anota("insertaFila", lista, headless_arg_num(fila));
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    Desplazamiento &d = estado->desplazamiento;
    // The run goes on if the row lands inside the block or right at either edge. With a block of
    // two rows at 3, an insertion at 3, 4 or 5 makes it three rows at 3; one at 6 leaves an old
    // row in between and starts a new run.
    if (d.pendiente && d.insercion && fila >= d.inicio && fila <= d.inicio + d.cuenta) {
        d.cuenta++;
        return;
    }
    // The new index counts rows as they are after the earlier run, so that run has to be applied
    // before a new one is recorded.
    i_aplica_desplazamiento(estado);
    // With nothing selected there is nothing to shift, and no run is started.
    if (arr_NumElemsULong(estado->seleccionadas) == 0)
        return;
    d = Desplazamiento{true, true, fila, 1};
}

void i_quitaItem(Lista_t *lista, ubulong fila)
{
    i_anota("quitaItem", lista, headless_arg_num(fila));
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    Desplazamiento &d = estado->desplazamiento;
    // Indices are those after the earlier removals. The row now at inicio is the one that followed
    // the block, and the row at inicio - 1 is the one before it. Removing 5, 5 and then 4 gives
    // inicio 4 and cuenta 3: the original rows 4, 5 and 6.
    if (d.pendiente && !d.insercion && (fila == d.inicio || fila + 1 == d.inicio)) {
        // Only a removal just before the block moves its start; one at inicio extends it at the
        // far end.
        if (fila + 1 == d.inicio)
            d.inicio--;
        d.cuenta++;
        return;
    }
    i_aplica_desplazamiento(estado);
    if (arr_NumElemsULong(estado->seleccionadas) == 0)
        return;
    d = Desplazamiento{true, false, fila, 1};
}

void i_vaciaLista(Lista_t *lista)
{
    i_anota("vaciaLista", lista, "");
    EstadoLista *estado = i_estado(lista);
    if (estado != NULL) {
        // Forgotten and not applied: otherwise the old shift would later be applied to rows
        // selected after the emptying. The column titles stay.
        i_olvida_desplazamiento(estado);
        i_vacia(estado->seleccionadas);
    }
}

// This callback, like the others that only call i_anota, records the request and changes no state:
// nothing is drawn.
void i_redibujaLista(Lista_t *lista)
{
    i_anota("func_redibuja_lista", lista, "");
}

void i_redibujaFila(Lista_t *lista, ubulong fila)
{
    i_anota("func_redibuja_fila", lista, headless_arg_num(fila));
}

void i_seleccionarTodo(Lista_t *lista)
{
    i_anota("seleccionarTodo", lista, "");
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    i_olvida_desplazamiento(estado);
    i_vacia(estado->seleccionadas);
    // The row count comes from the library at this moment; rows inserted later are not selected,
    // they only shift the indices.
    ubulong num = lista_numFilas(lista);
    for (ubulong i = 0; i < num; i++)
        arr_AppendULong(estado->seleccionadas, i);
}

void i_insertaColumna(Lista_t *lista, Columna_t *columna, ubulong posicion)
{
    i_anota("insertaColumna", lista, headless_args({headless_arg_ptr(columna), headless_arg_num(posicion)}));
}

void i_setTituloColumna(Lista_t *lista, const wchar_t *titulo, ubulong columna)
{
    headless_diario_anota("setTituloColumna", lista_getComp(lista),
                          headless_argumentos_t().texto(titulo).num(columna));
    EstadoLista *estado = i_estado(lista);
    // A NULL title is stored as an empty text, so headless_lista_titulo_columna answers "" for it
    // and NULL only where no title was set.
    if (estado != NULL)
        estado->titulos[columna] = titulo != NULL ? titulo : L"";
}

void i_quitaColumna(Lista_t *lista, ubulong columna)
{
    i_anota("quitaColumna", lista, headless_arg_num(columna));
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    // Later titles move one column to the left. Removing column 1 from titles at 0, 1 and 2 leaves
    // the first at 0 and the third at 1. A second map is filled because the keys of a std::map
    // cannot be changed in place.
    std::map<ubulong, std::wstring> titulos;
    for (const auto &par : estado->titulos)
        if (par.first != columna)
            titulos[par.first > columna ? par.first - 1 : par.first] = par.second;
    estado->titulos.swap(titulos);
}

// The native selection becomes the one row (none for ULONG_MAX).
void i_setIndiceSeleccionado(Lista_t *lista, ubulong fila, ubulong columna, UBBOOL porCodigo)
{
    i_anota("setIndiceSeleccionado", lista,
            headless_args({headless_arg_num(fila), headless_arg_num(columna), headless_arg_num(porCodigo)}));
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    i_olvida_desplazamiento(estado);
    i_vacia(estado->seleccionadas);
    // The row is not checked against the row count, and the column and porCodigo reach only the
    // journal. The library is not notified from here.
    if (fila != LISTA_NINGUNA)
        arr_AppendULong(estado->seleccionadas, fila);
}

void i_setIconoItem(Lista_t *lista, ubulong fila)
{
    i_anota("setIconoItem", lista, headless_arg_num(fila));
}

void i_organizaColumnas(Lista_t *lista)
{
    i_anota("organizaColumnas", lista, "");
}

void i_getPosicionCelda(Lista_t *lista, ubulong fila, ubulong columna, ublong *x, ublong *y)
{
    i_anota("getPosicionCelda", lista, headless_args({headless_arg_num(fila), headless_arg_num(columna)}));
    if (x != NULL)
        *x = (ublong)(ANCHO_COLUMNA * columna);
    // The first ALTO_FILA is the header. Row 3, column 2 is at x = 200, y = 20 + 60 = 80.
    if (y != NULL)
        *y = (ublong)(ALTO_FILA + ALTO_FILA * fila);
}

void i_getPosicionCabecera(Lista_t *lista, ubulong columna, ublong *x, ublong *y)
{
    i_anota("getPosicionCabecera", lista, headless_arg_num(columna));
    if (x != NULL)
        *x = (ublong)(ANCHO_COLUMNA * columna);
    if (y != NULL)
        *y = 0;
}

ubulong i_numeroElementos(Lista_t *lista)
{
    i_anota("numeroElementosQueSeVenEnLista", lista, "");
    // The same number for every list, set by headless_lista_establece_filas_visibles and not
    // limited by the rows the list has.
    return s_filasVisibles;
}

void i_ensureVisible(Lista_t *lista, ubulong fila)
{
    i_anota("ensureVisible", lista, headless_arg_num(fila));
}

// Points above the first row or left of the list are in no cell.
void i_filaColumnaEnPunto(Lista_t *lista, ublong x, ublong y, ubulong *fila, ubulong *columna, ublong *xRelativa,
                          ublong *yRelativa)
{
    i_anota("dame_fila_columna_y_posicion_raton_relativa", lista,
            headless_args({headless_arg_num(x), headless_arg_num(y)}));
    // Tested while the coordinates are still signed: a negative one converted to ubulong would
    // become a huge index. The header, y from 0 to 19, counts as outside too.
    bool dentro = x >= 0 && y >= (ublong)ALTO_FILA;
    // The inverse of i_puntoDeCelda. The point (250, 85) gives row (85 - 20) / 20 = 3 and column
    // 2, with 50 and 5 as the position inside the cell.
    ubulong f = dentro ? (ubulong)(y - (ublong)ALTO_FILA) / ALTO_FILA : LISTA_NINGUNA;
    ubulong c = dentro ? (ubulong)x / ANCHO_COLUMNA : LISTA_NINGUNA;
    // Below the last row only the row becomes LISTA_NINGUNA; the column and the relative position
    // are still given. The column is not checked against the number of columns.
    if (f != LISTA_NINGUNA && f >= lista_numFilas(lista))
        f = LISTA_NINGUNA;
    if (fila != NULL)
        *fila = f;
    if (columna != NULL)
        *columna = c;
    if (xRelativa != NULL)
        *xRelativa = dentro ? (ublong)((ubulong)x % ANCHO_COLUMNA) : 0;
    if (yRelativa != NULL)
        *yRelativa = dentro ? (ublong)((ubulong)(y - (ublong)ALTO_FILA) % ALTO_FILA) : 0;
}

void i_puntoDeCelda(Lista_t *lista, ubulong fila, ubulong columna, ublong xRelativa, ublong yRelativa, ublong *x,
                    ublong *y)
{
    i_anota("dame_posicion_raton_de_posicion_relativa_a_celda", lista,
            headless_args({headless_arg_num(fila), headless_arg_num(columna), headless_arg_num(xRelativa),
                           headless_arg_num(yRelativa)}));
    // Row 3, column 2 with offsets 50 and 5 gives (250, 85), which i_filaColumnaEnPunto turns back
    // into the same cell. Either output may be NULL.
    if (x != NULL)
        *x = (ublong)(ANCHO_COLUMNA * columna) + xRelativa;
    if (y != NULL)
        *y = (ublong)(ALTO_FILA + ALTO_FILA * fila) + yRelativa;
}

void i_tamanyoCabacera(Componente_t *comp, ubulong columna, ubulong *izquierda, ubulong *arriba, ubulong *derecha,
                       ubulong *abajo)
{
    // This callback receives the component and not the list, so it writes to the journal directly
    // and not through i_anota.
    headless_diario_anota("tamanyoCabacera", comp, headless_arg_num(columna));
    if (izquierda != NULL)
        *izquierda = ANCHO_COLUMNA * columna;
    if (arriba != NULL)
        *arriba = 0;
    // These are edges, not sizes: column 2 runs from 200 to 300.
    if (derecha != NULL)
        *derecha = ANCHO_COLUMNA * (columna + 1);
    if (abajo != NULL)
        *abajo = ALTO_FILA;
}

void i_actualizaTotales(Lista_t *lista)
{
    i_anota("actualizaTotales", lista, "");
}

// The live array; a list without a window gets none.
ArrULong *i_filasSeleccionadas(Lista_t *lista)
{
    i_anota("filasSeleccionadas", lista, "");
    // Pending shifts are applied first, so the caller sees current indices. The array still
    // belongs to the window's state and goes when the window closes or the layer is reset.
    EstadoLista *estado = i_estado_al_dia(lista);
    return estado != NULL ? estado->seleccionadas : NULL;
}

void i_localizarTexto(Lista_t *lista, ubulong columna)
{
    i_anota("localizar_texto_en_columna", lista, headless_arg_num(columna));
}

void i_setColumnaVisible(Lista_t *lista, ubulong columna, UBBOOL visible)
{
    i_anota("setColumnaVisible", lista, headless_args({headless_arg_num(columna), headless_arg_num(visible)}));
}

void i_setFormatoCabecera(Lista_t *lista, ubulong columna, ubulong alineacion, UBBOOL ordenada, UBBOOL ascendente)
{
    i_anota("setFormatoCabeceraColumna", lista,
            headless_args({headless_arg_num(columna), headless_arg_num(alineacion), headless_arg_num(ordenada),
                           headless_arg_num(ascendente)}));
}

} // namespace

void *headless_crea_tabla_lista(void)
{
    // The functions are matched by position alone. Several share a signature, such as
    // i_insertaFila and i_quitaItem, so swapping two of them would still compile.
    return lista_creaImpl(i_insertaFila, i_quitaItem, i_vaciaLista, i_redibujaLista, i_redibujaFila,
                          i_seleccionarTodo, i_insertaColumna, i_setTituloColumna, i_quitaColumna,
                          i_setIndiceSeleccionado, i_setIconoItem, i_organizaColumnas, i_getPosicionCelda,
                          i_getPosicionCabecera, i_numeroElementos, i_ensureVisible, i_filaColumnaEnPunto,
                          i_puntoDeCelda, i_tamanyoCabacera, i_actualizaTotales, i_filasSeleccionadas,
                          i_localizarTexto, i_setColumnaVisible, i_setFormatoCabecera);
}

void headless_lista_ventana_creada(Componente_t *comp)
{
    Lista_t *lista = lista_getListaDeComponente(comp);
    // Components that are not lists are passed over. No state is made here; the first lookup that
    // needs one does it.
    if (lista != NULL)
        lista_abriendo_lista(lista);
}

void headless_lista_ventana_cerrada(const Componente_t *comp)
{
    // The set of windows is not consulted, so this works whether or not the component has left it.
    // A lookup made while it is still in the set would create a new, empty state.
    auto &estados = i_estados();
    auto it = estados.find(comp);
    if (it != estados.end()) {
        i_libera(it->second);
        estados.erase(it);
    }
}

void headless_lista_reinicia(void)
{
    // The arrays are released before the map is cleared, as clearing it would drop only the
    // pointers.
    for (auto &par : i_estados())
        i_libera(par.second);
    i_estados().clear();
    s_filasVisibles = 20;
}

void headless_lista_establece_filas_visibles(ubulong filas)
{
    s_filasVisibles = filas;
}

const ArrULong *headless_lista_filas_seleccionadas(const Lista_t *lista)
{
    // Reads the same array as i_filasSeleccionadas but leaves no journal entry. The result is
    // live: later changes to the selection show in it.
    EstadoLista *estado = i_estado_al_dia(lista);
    return estado != NULL ? estado->seleccionadas : NULL;
}

void headless_lista_establece_filas_seleccionadas(const Lista_t *lista, const ubulong *filas, ubulong num)
{
    headless_assert(filas != NULL || num == 0);
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return;
    // The new rows already use current indices, so an older shift must not touch them.
    i_olvida_desplazamiento(estado);
    i_vacia(estado->seleccionadas);
    // Rows are taken as given, in their order, without removing duplicates or checking the row
    // count. The library is not told; headless_lista_inyecta_cambio_seleccion does that
    // separately.
    for (ubulong i = 0; i < num; i++)
        arr_AppendULong(estado->seleccionadas, filas[i]);
}

const wchar_t *headless_lista_titulo_columna(const Lista_t *lista, ubulong columna)
{
    EstadoLista *estado = i_estado(lista);
    if (estado == NULL)
        return NULL;
    auto it = estado->titulos.find(columna);
    // The text belongs to the stored title: it is valid until that title is set again, a column is
    // removed or the state is dropped.
    return it != estado->titulos.end() ? it->second.c_str() : NULL;
}

void headless_lista_inyecta_cambio_seleccion(Lista_t *lista, ubulong fila, ubulong columna)
{
    // Only notifies the library. The rows kept here do not change, so a caller that wants both
    // sets the selection first.
    lista_notificaCambioSeleccion(lista, fila, columna, FALSO);
}

void headless_lista_inyecta_accion(Lista_t *lista)
{
    lista_notificaAccion(lista);
}

void headless_lista_inyecta_cambia_check(Lista_t *lista, ubulong fila, ubulong columna)
{
    lista_notificaCambiaCheckBox(lista, fila, columna);
}

UBBOOL headless_lista_inyecta_doble_click(Lista_t *lista, ubulong fila, ubulong columna)
{
    return lista_notificaDobleClick(lista, fila, columna, FALSO);
}

void headless_lista_inyecta_tecla(Lista_t *lista, unsigned short tecla, ArrULong **filas_seleccionadas)
{
    lista_notificaTeclaEscrita(lista, tecla, filas_seleccionadas);
}

void headless_lista_inyecta_raton_soltado(Lista_t *lista, ubulong fila, ubulong columna)
{
    lista_notificaRatonSoltadoSobreLista(lista, fila, columna);
}

ArrCadenaU *headless_lista_abre_desplegable(Lista_t *lista, ubulong fila, ubulong columna)
{
    headless_assert(lista != NULL);
    const ArrBool *activas = NULL;
    // The options belong to this function and are destroyed below; activas is only read.
    ArrCadenaU *opciones = lista_getOpcionesPopUp(lista, fila, columna, &activas);
    ArrCadenaU *mostradas = arr_CreaCadenaU(0);
    headless_argumentos_t args;
    args.num(fila).num(columna);
    ubulong num = arr_NumElemsCadenaU(opciones);
    for (ubulong i = 0; i < num; i++) {
        const wchar_t *texto = arr_GetCadenaU(opciones, i);
        // Without activas every option is offered. With it, an option past its end is not: three
        // options against CIERTO, FALSO offer only the first.
        bool ofrecida = activas == NULL || (i < arr_NumElemsBool(activas) && arr_GetBool(activas, i) == CIERTO);
        if (!ofrecida || texto == NULL || texto[0] == L'\0')
            continue;
        arr_AppendCadenaU(mostradas, texto);
        // The arguments keep their own copy of the text, so they can be journaled after the
        // options are destroyed.
        args.texto(texto);
    }
    arr_DestruyeCadenaU(&opciones);
    // Written even when no option is left, with just the row and column. The returned array,
    // perhaps empty, is the caller's to destroy.
    headless_diario_anota("abreDesplegable", lista_getComp(lista), std::move(args));
    return mostradas;
}
