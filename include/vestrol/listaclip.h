/* Blocks of list cells on the system clipboard.
 *
 * A copy puts the cells there twice: as Unicode text, one line per row with
 * the cells separated by tabs, and as the private record "Ubix_Lista_t_info"
 * (listaclip_info_t) telling how the block was shaped. The queries below read
 * that record; clipboard contents come from any program, so a damaged or
 * foreign record counts as absent. */
#ifndef VESTROL_LISTACLIP_H
#define VESTROL_LISTACLIP_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Name of the registered clipboard format of the private record. */
#define LISTACLIP_FORMATO "Ubix_Lista_t_info"

typedef struct listaclip_info_t {
    UBBOOL todas_las_columnas; /* every visible column, else one column */
    UBBOOL con_titulos;        /* the first line holds the column titles */
} listaclip_info_t;

/* CIERTO when the clipboard holds the private record; then *una_columna is
 * the negation of todas_las_columnas and *con_titulos is con_titulos (each
 * only when given). FALSO, nothing written, otherwise. */
VESTROL_API UBBOOL listaclip_hay_datos_en_portapapeles(UBBOOL *una_columna, UBBOOL *con_titulos);

/* A new array (the caller's) of the lines of a one-column block, the title
 * line left out; empty when the clipboard holds no such block (no record, a
 * block of every column, or no text of the function's kind). */
VESTROL_API ArrCadena *listaclip_obtener_celdas_columna_desde_portapapeles(void);
VESTROL_API ArrCadenaU *listaclip_obtener_celdas_columna_desde_portapapeles_u(void);

UB_END_C

#endif
