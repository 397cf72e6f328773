// The contacts list's part of the example: the user types into cells (the
// list refuses a balance that is not a number), the totals row follows, the
// host sorts by calls and shows only contacts in credit for a moment, and the
// user gives one contact's balance to another through the list's
// multiple-assignment dialog, then copies two rows and pastes them at the
// end; a kind is chosen from a drop-down cell and a check ticked, and the
// names column goes to the system clipboard through the header menu.
// Accepting the dialog writes the array.
#include "contactos_guion.h"
#include "menu_barra.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_lista.h>
#include <headless/headless_menu.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/lista.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/portapapeles.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <cstring>
#include <string>

const wchar_t *const contactos_tipos[3] = {L"Work", L"Home", L"Family"};

namespace {

const wchar_t *i_nombre(const lista_item_fila_t *item)
{
    return reinterpret_cast<const contacto_t *>(item)->nombre;
}

void i_asigna(lista_item_fila_t *destino, const lista_item_fila_t *origen, void *dato)
{
    reinterpret_cast<contacto_t *>(destino)->saldo = reinterpret_cast<const contacto_t *>(origen)->saldo;
}

// The row showing the contact of that name, among the rows in use.
ubulong i_fila(Lista_t *lista, const wchar_t *nombre)
{
    for (ubulong i = 0; i < lista_getNumFilas(lista); i++)
        if (std::wcscmp(lista_getTexto(lista, i, CONTACTOS_NOMBRE), nombre) == 0)
            return i;
    return UB_ULONG_MAX;
}

void i_imprime_filas(Lista_t *lista)
{
    for (ubulong i = 0; i < lista_getNumFilas(lista); i++)
        std::printf(" %ls", lista_getTexto(lista, i, CONTACTOS_NOMBRE));
    std::printf("\n");
}

// The native list reports what the user typed into a cell.
struct celda_t {
    Lista_t **lista;
    const wchar_t *nombre;
    ubulong columna;
    const wchar_t *texto;
};

void i_paso_escribe_celda(Dialogo_t *dialogo, void *dato)
{
    const celda_t *c = static_cast<const celda_t *>(dato);
    Lista_t *lista = *c->lista;
    ubulong fila = i_fila(lista, c->nombre);
    const char *const nombres[] = {"name", "calls", "balance", "kind"};
    std::printf("user %s \"%ls\" %s %ls's %s cell\n", c->columna == CONTACTOS_TIPO ? "chooses" : "types", c->texto,
                c->columna == CONTACTOS_TIPO ? "in" : "into", c->nombre, nombres[c->columna]);
    lista_setTexto(lista, fila, c->columna, c->texto, FALSO);
    std::printf("  the cell shows \"%ls\"\n", lista_getTexto(lista, fila, c->columna));
}

// A refused cell opens a warning box: this step runs in its loop.
void i_paso_lee_aviso(Dialogo_t *caja, void *dato)
{
    Componente_t *texto = ejemplo_busca(dialogo_getComponente(caja), "dlgavis_editTexto");
    std::printf("  a box opens: \"%ls\"; user closes it\n", texto != NULL ? comp_getTexto_u(texto) : L"");
}

// A click on a check cell.
void i_paso_marca(Dialogo_t *dialogo, void *dato)
{
    const celda_t *c = static_cast<const celda_t *>(dato);
    Lista_t *lista = *c->lista;
    ubulong fila = i_fila(lista, c->nombre);
    std::printf("user ticks %ls's favourite check\n", c->nombre);
    headless_lista_inyecta_cambia_check(lista, fila, c->columna);
    std::printf("  the check is %s\n", lista_celdaGetBool(lista, fila, c->columna) == CIERTO ? "ticked" : "clear");
}

// "Copy column" of the header menu puts the column, under its title, on the
// system clipboard; the host reads the text back.
void i_paso_copia_columna(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    std::printf("user right-clicks the Name header and chooses \"Copy column\"\n");
    headless_menu_contextual_encola_eleccion(L"Copy column");
    lista_menu_contextual_cabecera(lista, 10, 5, CONTACTOS_NOMBRE);
    ArrCadenaU *lineas = portapapeles_lineas_texto_unicode();
    std::printf("  the clipboard holds:");
    for (ubulong i = 0; lineas != NULL && i < arr_NumElemsCadenaU(lineas); i++)
        std::printf("%s%ls", i > 0 ? " | " : " ", arr_GetCadenaU(lineas, i));
    std::printf("\n");
    if (lineas != NULL)
        arr_DestruyeCadenaU(&lineas);
}

void i_paso_totales(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    wchar_t *total = lista_columna_valor_total(lista, lista_getColumna(lista, CONTACTOS_SALDO));
    std::printf("  the totals row shows a balance of %ls\n", total);
    widestr_destruye(&total);
}

void i_paso_ordena(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    std::printf("the host sorts the contacts by calls, most first:");
    lista_ordenaColumna(lista, CONTACTOS_LLAMADAS, FALSO);
    i_imprime_filas(lista);
}

void i_paso_filtra(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    for (ubulong i = 0; i < lista_ffv_get_num_filas_lista(lista); i++) {
        const contacto_t *c = reinterpret_cast<const contacto_t *>(
            lista_ffv_nousar_get_dato_fila_lista(lista, i, "contacto_t"));
        lista_ffv_set_fila_visible(lista, i, c->saldo > 0 ? CIERTO : FALSO);
    }
    lista_ffv_aplica_filtro_filas_visibles(lista, CIERTO);
    std::printf("the host shows only contacts in credit:");
    i_imprime_filas(lista);
    lista_ffv_aplica_filtro_filas_visibles(lista, FALSO);
    std::printf("  and then all of them again:");
    i_imprime_filas(lista);
}

struct asignacion_t {
    Lista_t **lista;
    const wchar_t *origen;
    const wchar_t *destino;
};

// Runs in the assignment dialog's loop (queued right after the step that
// opens it): marks the receiving row and accepts.
void i_paso_en_asignacion(Dialogo_t *dialogo, void *dato)
{
    const asignacion_t *a = static_cast<const asignacion_t *>(dato);
    Lista_t *filas = lista_getLista(ejemplo_busca(dialogo_getComponente(dialogo), "asignacion_multiple"));
    for (ubulong i = 0; i < lista_getNumFilas(filas); i++)
        if (std::wcscmp(lista_getTexto(filas, i, 1), a->destino) == 0)
            lista_celdaSetBool(filas, i, 0, CIERTO);
    std::printf("  the dialog lists every contact; user marks %ls and presses Accept\n", a->destino);
    comp_hacerClick(ejemplo_busca(dialogo_getComponente(dialogo), "okcan_ok"), NULL, CIERTO);
}

void i_paso_asigna(Dialogo_t *dialogo, void *dato)
{
    const asignacion_t *a = static_cast<const asignacion_t *>(dato);
    Lista_t *lista = *a->lista;
    std::printf("user gives %ls's balance to %ls through \"Assign\"\n", a->origen, a->destino);
    lista_setIndiceSeleccionado(lista, i_fila(lista, a->origen));
    lista_asigmult_lanza_gestion_asignacion_multiple(lista);
    ubulong fila = i_fila(lista, a->destino);
    std::printf("  %ls's balance is now %ls\n", a->destino, lista_getTexto(lista, fila, CONTACTOS_SALDO));
}

// Ctrl-click and Shift-click select two rows; Copy and Paste from the
// list's menu go through the application clipboard.
void i_paso_copia_filas(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    const ubulong filas[] = {i_fila(lista, L"Alan"), i_fila(lista, L"Edsger")};
    std::printf("user selects Alan and Edsger, copies them and pastes them after the last row\n");
    lista_setIndiceSeleccionado(lista, filas[1]);
    headless_lista_establece_filas_seleccionadas(lista, filas, 2);
    lista_copypaste_do_copy(lista);
    lista_copypaste_do_paste(lista);
    std::printf("  the list now shows:");
    i_imprime_filas(lista);
}

Lista_t *s_lista = NULL;
celda_t s_llamadas = {&s_lista, L"Grace", CONTACTOS_LLAMADAS, L"15"};
celda_t s_saldo_malo = {&s_lista, L"Edsger", CONTACTOS_SALDO, L"lots"};
celda_t s_saldo = {&s_lista, L"Edsger", CONTACTOS_SALDO, L"4.5"};
celda_t s_tipo = {&s_lista, L"Edsger", CONTACTOS_TIPO, L"Family"};
celda_t s_favorito = {&s_lista, L"Grace", CONTACTOS_FAVORITO, NULL};
asignacion_t s_asignacion = {&s_lista, L"Alan", L"Grace"};

// ---- Column order and type-ahead search ----------------------------------

const wchar_t *const k_titulos[] = {L"Name", L"Calls", L"Balance", L"Kind", L"Favourite"};

void i_imprime_columnas(Lista_t *lista)
{
    for (ubulong v = 0; v < lista_getNumColumnasVisibles(lista); v++)
        std::printf("%s%ls", v > 0 ? ", " : " ", k_titulos[lista_getNumeroDeColumna(lista, v)]);
    std::printf("\n");
}

void i_paso_cabecera(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    std::printf("user right-clicks the list's header and chooses \"Organise columns\"\n");
    headless_menu_contextual_encola_eleccion(L"Organise columns");
    lista_menu_contextual_cabecera(lista, 10, 5, CONTACTOS_SALDO);
}

// Runs in the order dialog's loop, queued right after the step that opens it.
void i_paso_en_orden(Dialogo_t *dialogo, void *dato)
{
    Lista_t *columnas = lista_getLista(ejemplo_busca(dialogo_getComponente(dialogo), "columnas"));
    lista_setSeleccion(columnas, 2, 0);
    comp_provocaClickSimulado(ejemplo_busca(dialogo_getComponente(dialogo), "subir"));
    std::printf("  the dialog lists the columns; user moves Balance up and closes it:");
    for (ubulong i = 0; i < lista_numFilas(columnas); i++)
        std::printf("%s%ls", i > 0 ? ", " : " ", lista_getTexto(columnas, i, 0));
    std::printf("\n");
}

void i_paso_columnas_guardadas(Dialogo_t *dialogo, void *dato)
{
    std::printf("the contacts list opens with its saved column order:");
    i_imprime_columnas(*static_cast<Lista_t **>(dato));
}

void i_paso_busca(Dialogo_t *dialogo, void *dato)
{
    Lista_t *lista = *static_cast<Lista_t **>(dato);
    std::printf("user types \"e\" in the names: the list jumps to");
    lista_setSeleccion(lista, 0, CONTACTOS_NOMBRE);
    ArrULong *seleccionadas = NULL; // rows a multiple selection would hand out
    headless_lista_inyecta_tecla(lista, 'e', &seleccionadas);
    if (seleccionadas != NULL)
        arr_DestruyeULong(&seleccionadas);
    ubulong fila = 0, columna = 0;
    lista_getSeleccion(lista, &fila, &columna);
    std::printf(" %ls\n", lista_getTexto(lista, fila, CONTACTOS_NOMBRE));
}

} // namespace

void contactos_prepara_lista(Lista_t *lista)
{
    // Columns with ids keep their order and visibility between runs.
    const char *const ids[] = {"nombre", "llamadas", "saldo", "tipo", "favorito"};
    for (ubulong i = 0; i < 5; i++)
        lista_columnaSetId(lista_getColumna(lista, i), ids[i]);
    lista_set_gestor_asignacion_multiple(
        lista, lista_nousar_crea_gestor_asignacion_multiple(i_nombre, NULL, NULL, i_asigna, NULL));
}

void contactos_encola_orden(Lista_t *lista)
{
    s_lista = lista;
    headless_dialogo_encola_funcion(i_paso_cabecera, &s_lista);
    headless_dialogo_encola_funcion(i_paso_en_orden, NULL);
    headless_dialogo_encola_aspa();
}

void contactos_encola_guion(Lista_t *lista)
{
    s_lista = lista;
    headless_dialogo_encola_funcion(i_paso_columnas_guardadas, &s_lista);
    headless_dialogo_encola_funcion(i_paso_busca, &s_lista);
    headless_dialogo_encola_funcion(i_paso_escribe_celda, &s_llamadas);
    headless_dialogo_encola_funcion(i_paso_escribe_celda, &s_saldo_malo);
    headless_dialogo_encola_funcion(i_paso_lee_aviso, NULL);
    headless_dialogo_encola_aspa();
    headless_dialogo_encola_funcion(i_paso_escribe_celda, &s_saldo);
    headless_dialogo_encola_funcion(i_paso_escribe_celda, &s_tipo);
    headless_dialogo_encola_funcion(i_paso_marca, &s_favorito);
    headless_dialogo_encola_funcion(i_paso_totales, &s_lista);
    headless_dialogo_encola_funcion(i_paso_ordena, &s_lista);
    headless_dialogo_encola_funcion(i_paso_filtra, &s_lista);
    headless_dialogo_encola_funcion(i_paso_asigna, &s_asignacion);
    headless_dialogo_encola_funcion(i_paso_en_asignacion, &s_asignacion);
    headless_dialogo_encola_funcion(i_paso_copia_filas, &s_lista);
    headless_dialogo_encola_funcion(i_paso_copia_columna, &s_lista);
}
