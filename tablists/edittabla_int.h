/* The data-bound editors' records and what their modules share
 * (edittabla.cpp, edittabla_menus.cpp, editficha.cpp, editprop.cpp). */
#ifndef VESTROL_TABLISTS_EDITTABLA_INT_H
#define VESTROL_TABLISTS_EDITTABLA_INT_H

#include <vestrol/edittabla.h>

struct edittablaimpl_t {
    edittabla_funcs_t funcs;
};

struct EditTabla {
    Componente_t *comp;
    dbprov_t *dbprov;
    const dbesquema_t *dbesquema;
    UBBOOL editable;
    UBBOOL permitirSeleccionMultiple;
    UBBOOL ultimaColumnaGrafica;
    UBBOOL mostrarNumerosDeFilas;
    UBBOOL presentacionArbol;
    UBBOOL mostrarPieTabla;
    UBBOOL lineasSeparadoras[2];
    ubulong modo;
    ubulong tipoFoco;
    ubulong columnasFijas;
    ubulong filaActual;
    ubulong columnaActual;
    ubulong datoCreacion1, datoCreacion2;
    ubulong datoNativo1, datoNativo2;
    UBBOOL ordenable;
    ArrPuntero *columnasVisibles;      /* of dbcolumna_t; the arrays are owned, the columns are not */
    ArrPuntero *columnas_L, *columnas_C;
    void *datoFilaRaiz;
    void *datoFilaRaiz_C;
    ListaReceptores_t *receptoresDobleClick;       /* of ReceptorSeleccion_t */
    ListaReceptores_t *receptoresFilaSeleccionada; /* of ReceptorAccion_t */
    edittabla_funcMenuContextual_t funcion_creaMenuContextual;
    void *datoMenuContextual;
};

/* The native table of an editor whose record begins with its component,
 * while that component's window exists; NULL otherwise. */
const void *i_editprop_getImpl(const void *registro);
/* The table editor's operations while its window exists, else NULL. */
const edittabla_funcs_t *i_edittabla_impl(const EditTabla *editTabla);

/* The always-yes may-finish test of the editable editors. */
UBBOOL i_edittabla_se_puede_finalizar(void *datos);
/* Shows the menu at the screen point in the root dialog and releases it. */
void i_edittabla_lanza_menu_contextual(Componente_t *comp, ArbolMenu_t **menu, ublong x, ublong y);
/* The visible-columns cache, filled on first need. */
void i_edittabla_llena_cache(EditTabla *editTabla);

#endif
