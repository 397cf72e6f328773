/* Copy and paste of list cells through the system clipboard, for the list's
 * own hooks and menus (the exported queries are in vestrol/listaclip.h). */
#ifndef VESTROL_LISTS_LISTACLIP_H
#define VESTROL_LISTS_LISTACLIP_H

#include <vestrol/listaclip.h>
#include <companions/fichmem.h>

UB_BEGIN_C

/* Puts a text into (fila, columna) when the cell's validation takes it,
 * without a message; the paste relies on nothing it answers. */
typedef UBBOOL (*listaclip_funcion_cambiaTextoCeldaSiEsValido_t)(Lista_t *lista, ubulong fila, ubulong columna,
                                                                  const wchar_t *texto);

/* Copies cells as tab-separated text plus the private record: every row
 * (todas_las_filas) or the rows of filas in its order (may be NULL: none);
 * every visible column (todas_las_columnas) or the single column columna,
 * which must be visible; a title line first when con_titulos. When the
 * clipboard cannot be opened nothing is copied. */
void listaclip_copia_celdas(Lista_t *lista, const ArrULong *filas, UBBOOL todas_las_filas,
                                        UBBOOL todas_las_columnas, ubulong columna, UBBOOL con_titulos);

/* Pastes the clipboard's Unicode text into the block that starts at the
 * current cell: with one selected row into consecutive rows from the current
 * one, appending rows through func_creaDato when the list has it; otherwise
 * the k-th line into the k-th row of filas (NULL counts as no selected row).
 * Each cell text goes through funcion_cambiaTextoCeldaSiEsValido; read-only and hidden cells keep their
 * texts. Without a current cell nothing is pasted. */
void listaclip_rellena_lista_con_portapapeles(Lista_t *lista, const ArrULong *filas,
                                                          listaclip_funcion_cambiaTextoCeldaSiEsValido_t
                                                              funcion_cambiaTextoCeldaSiEsValido);

/* The private record as the clipboard carries it, and its reader: FALSO
 * (info untouched) when the bytes are not exactly a record. */
fichmem_t *listaclip_graba_info(const listaclip_info_t *info);
UBBOOL listaclip_lee_info(const fichmem_t *fichmem, listaclip_info_t *info);

UB_END_C

#endif
