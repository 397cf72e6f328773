/* Table layout, as the library's own modules reach it. */
#ifndef VESTROL_LAYOUT_DISPTABLA_H
#define VESTROL_LAYOUT_DISPTABLA_H

#include <vestrol/disptabla.h>
#include "layout/nousar_tabla.h"

UB_BEGIN_C

/* The table of a component laid out as a table (still the layout's), for
 * modules that set cells, margins or expansion through the table itself. */
nousar_tabla_t *disptabla_nousar_tabla(Componente_t *comp);

UB_END_C

#endif
