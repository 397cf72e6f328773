/* Labelled selection-box panels. */
#define VST_LUGAR "pnlcaja (VESTROL.DLL)"
#include <vestrol/pnlcaja.h>

#include "core/vstassert.h"

#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/panel.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

// Creates a combo box tied to a caller's numeric variable, with an optional label, and places both
// in a border layout, in a horizontal or vertical box, or in cells of the caller's grid. The
// public functions check the variable, pack their 8-bit or wide texts into an i_textos_t and call
// i_enBorde, i_enCaja or i_enGrid. These receive the variable as largo or corto, with the other
// NULL, and that choice decides the kind of combo box. All three get the box from i_creaCaja and
// the label from i_creaEtiqueta, and return the inner box through i_termina.
#define i_ID_CAJA "Caja seleccion general"
#define i_ID_PANEL "Panel caja seleccion general"

/* The caller's texts, 8-bit or wide (exactly one set of each pair). */
typedef struct i_textos_t {
    // The non-NULL array of the pair decides which text functions i_creaCaja calls; the 8-bit one
    // is looked at first.
    const ArrCadena *opciones;
    const ArrCadenaU *opcionesU;
    // May be NULL or empty in either width, and then no label is made.
    const char *etiqueta;
    const wchar_t *etiquetaU;
} i_textos_t;

/* The bound combo box with its options, the variable's value selected. */
static Componente_t *i_creaCaja(const i_textos_t *textos, const char *id, ubulong *largo, unsigned short *corto)
{
    vst_assert(textos->opciones != NULL || textos->opcionesU != NULL);
    // When largo is NULL, corto is read without a test, so one of them must be valid. The public
    // functions ensure this by checking their variable first.
    ubulong seleccion = largo != NULL ? *largo : *corto;
    ubulong num = textos->opciones != NULL ? arr_NumElemsCadena(textos->opciones)
                                           : arr_NumElemsCadenaU(textos->opcionesU);
    // With three options the values 0 to 2 and CAJASEL_SIN_SELECCION pass, and 3 is an internal
    // error. An empty list skips the test, since no index could satisfy it. The check comes before
    // the box is created.
    if (num > 0 && !(seleccion < num || seleccion == CAJASEL_SIN_SELECCION))
        error_interno("indice < numOpciones", VST_LUGAR, __LINE__, 0);
    // The box is created for the variable's own width, because ubulong and unsigned short
    // variables need different creation functions.
    Componente_t *comp = largo != NULL ? nousar_cajasel_creaULong(id, largo) : nousar_cajasel_creaUShort(id, corto);
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    if (textos->opciones != NULL)
        cajasel_anadeArray(caja, textos->opciones, seleccion);
    else
        cajasel_anadeArray_u(caja, textos->opcionesU, seleccion);
    return comp;
}

// Checks the pointer only; the value is compared with the number of options in i_creaCaja.
static void i_compruebaVariable(const void *num_seleccionado)
{
    vst_assert_no_null(num_seleccionado);
}

static void i_compruebaVariableCorta(const unsigned short *num_seleccionado)
{
    vst_assert_no_null(num_seleccionado);
    // The highest 16-bit value is refused whatever the options are, even for an empty list, where
    // i_creaCaja makes no range test. The largest value accepted here is UB_USHRT_MAX - 1.
    if (!(*num_seleccionado < UB_USHRT_MAX))
        error_interno("*num_seleccionado < USHRT_MAX", VST_LUGAR, __LINE__, 0);
}

/* The label, or NULL for an empty one. */
static Componente_t *i_creaEtiqueta(const i_textos_t *textos)
{
    // The pointer is tested before the first character, so NULL and an empty text both fall
    // through. Callers use the NULL result to choose a layout without a label.
    if (textos->etiqueta != NULL && textos->etiqueta[0] != '\0')
        return sttext_crea(textos->etiqueta, 0);
    if (textos->etiquetaU != NULL && textos->etiquetaU[0] != L'\0')
        return sttext_crea_u(textos->etiquetaU, 0);
    return NULL;
}

// Both steps are optional. The box and grid layouts call this twice: first with the receiver,
// before the component is placed, and then with caja, once it is in its panel.
static void i_termina(Componente_t *comp, ReceptorSeleccion_t *receptor, CajaSeleccion_t **caja)
{
    if (receptor != NULL)
        comp_anadeReceptorSeleccion(comp, receptor);
    if (caja != NULL)
        *caja = cajasel_getCajaSeleccion(comp);
}

static Panel_t *i_enBorde(const i_textos_t *textos, ReceptorSeleccion_t *receptor, ubulong *largo,
                          unsigned short *corto, CajaSeleccion_t **caja, ubulong posicion, const char *idCaja)
{
    Componente_t *comp = i_creaCaja(textos, idCaja, largo, corto);
    Componente_t *etiqueta = i_creaEtiqueta(textos);
    // The position matters only when there is a label. The centre is refused because the combo box
    // goes there, and values past BORDE_IZQUIERDA are not sides.
    if (etiqueta != NULL && (posicion == BORDE_CENTRO || posicion > BORDE_IZQUIERDA)) {
        // Neither component belongs to a panel yet, so both are destroyed here before the error is
        // raised. The assertion below repeats the opposite of the condition and therefore fails
        // whenever it is reached.
        comp_destruye(&etiqueta);
        comp_destruye(&comp);
        vst_assert(posicion != BORDE_CENTRO && posicion <= BORDE_IZQUIERDA);
    }
    Panel_t *panel = panel_creaConDisposicion(i_ID_PANEL, dispborde_creaDisposicionEnBordes());
    if (etiqueta != NULL)
        panel_anadeEnBorde(panel, etiqueta, posicion);
    // Attached before the component goes into the panel, in the same order as in the other two
    // layouts.
    if (receptor != NULL)
        comp_anadeReceptorSeleccion(comp, receptor);
    panel_anadeEnBorde(panel, comp, BORDE_CENTRO);
    i_termina(comp, NULL, caja);
    return panel;
}

/* A vertical box keeps label and combo box together in the middle of its
 * height; without a label its one row takes the surplus on both sides. */
static Panel_t *i_enCaja(const i_textos_t *textos, ReceptorSeleccion_t *receptor, ubulong *largo,
                         unsigned short *corto, CajaSeleccion_t **caja, UBBOOL horizontal)
{
    Componente_t *comp = i_creaCaja(textos, i_ID_CAJA, largo, corto);
    Componente_t *etiqueta = i_creaEtiqueta(textos);
    Panel_t *panel = panel_creaConDisposicion(
        i_ID_PANEL, horizontal == CIERTO ? dispcaja_creaCajaHorizontal() : dispcaja_creaCajaVertical());
    // The label is added first and so comes before the combo box: to its left in a horizontal box,
    // above it in a vertical one. The row numbers used below depend on this order.
    if (etiqueta != NULL)
        panel_anade(panel, etiqueta);
    i_termina(comp, receptor, NULL);
    panel_anade(panel, comp);
    i_termina(comp, NULL, caja);
    if (horizontal == FALSO) {
        if (etiqueta != NULL) {
            // Row 0 is the label and row 1 the combo box. Spare height goes above the first and
            // below the second, with none between them, so the pair stays together.
            panel_setSeparacionFila(panel, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NINGUNA);
            panel_setSeparacionFila(panel, 1, SEPARACION_NINGUNA, SEPARACION_NORMAL_EXTENSIBLE);
        } else {
            panel_setSeparacionFila(panel, 0, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE);
        }
    }
    return panel;
}

static void i_enGrid(Panel_t *grid, const i_textos_t *textos, const char *ayuda, const wchar_t *ayudaU,
                     ReceptorSeleccion_t *receptor, ubulong *largo, unsigned short *corto, CajaSeleccion_t **caja,
                     ubulong fila, ubulong columna)
{
    vst_assert_no_null(grid);
    Componente_t *comp = i_creaCaja(textos, i_ID_CAJA, largo, corto);
    Componente_t *etiqueta = i_creaEtiqueta(textos);
    // The help text is set on the label alone, so it is not used when there is no label.
    if (etiqueta != NULL) {
        if (ayuda != NULL)
            comp_setAyuda(etiqueta, ayuda);
        if (ayudaU != NULL)
            comp_setAyuda_u(etiqueta, ayudaU);
        panel_anadeEnGrid(grid, fila, columna, etiqueta);
    }
    i_termina(comp, receptor, NULL);
    // With a label the pair takes two cells: for row 2 and column 0, the label goes to (2, 0) and
    // the combo box to (2, 1). Without one the combo box moves into (2, 0), so a caller must keep
    // the next column free only for labelled boxes.
    panel_anadeEnGrid(grid, fila, etiqueta != NULL ? columna + 1 : columna, comp);
    i_termina(comp, NULL, caja);
}

Panel_t *nousar_pnlCaja_creaCajaSeleccionULong(const ArrCadena *opciones, const char *etiqueta,
                                               ReceptorSeleccion_t *receptor, ubulong *num_seleccionado,
                                               CajaSeleccion_t **caja, ubulong posicion)
{
    i_compruebaVariable(num_seleccionado);
    // The initialiser follows the field order: 8-bit options, wide options, 8-bit label, wide
    // label. Swapping a pair would send the texts to the wrong functions.
    i_textos_t textos = {opciones, NULL, etiqueta, NULL};
    return i_enBorde(&textos, receptor, num_seleccionado, NULL, caja, posicion, i_ID_CAJA);
}

Panel_t *nousar_pnlCaja_creaCajaSeleccionULong_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                 ReceptorSeleccion_t *receptor, ubulong *num_seleccionado,
                                                 CajaSeleccion_t **caja, ubulong posicion)
{
    i_compruebaVariable(num_seleccionado);
    i_textos_t textos = {NULL, opciones, NULL, etiqueta};
    return i_enBorde(&textos, receptor, num_seleccionado, NULL, caja, posicion, i_ID_CAJA);
}

// For a 16-bit variable the address travels as corto and largo is NULL, which makes i_creaCaja
// pick the unsigned short box.
Panel_t *nousar_pnlCaja_creaCajaSeleccionUShort(const ArrCadena *opciones, const char *etiqueta,
                                                ReceptorSeleccion_t *receptor, unsigned short *num_seleccionado,
                                                CajaSeleccion_t **caja, ubulong posicion)
{
    i_compruebaVariableCorta(num_seleccionado);
    i_textos_t textos = {opciones, NULL, etiqueta, NULL};
    return i_enBorde(&textos, receptor, NULL, num_seleccionado, caja, posicion, i_ID_CAJA);
}

Panel_t *nousar_pnlCaja_creaCajaSeleccionUShort_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                  ReceptorSeleccion_t *receptor, unsigned short *num_seleccionado,
                                                  CajaSeleccion_t **caja, ubulong posicion)
{
    i_compruebaVariableCorta(num_seleccionado);
    i_textos_t textos = {NULL, opciones, NULL, etiqueta};
    // The combo box gets the id "general" here, while the other functions use i_ID_CAJA. Code that
    // finds the component by its id depends on the difference.
    return i_enBorde(&textos, receptor, NULL, num_seleccionado, caja, posicion, "general");
}

// Takes a direction instead of a side: CIERTO puts label and combo box in a row, FALSO stacks them
// with the spare height outside the pair.
Panel_t *nousar_pnlCaja_creaCajaSeleccionULongEnCaja(const ArrCadena *opciones, const char *etiqueta,
                                                     ReceptorSeleccion_t *receptor, ubulong *num_seleccionado,
                                                     CajaSeleccion_t **caja, UBBOOL horizontal)
{
    i_compruebaVariable(num_seleccionado);
    i_textos_t textos = {opciones, NULL, etiqueta, NULL};
    return i_enCaja(&textos, receptor, num_seleccionado, NULL, caja, horizontal);
}

Panel_t *nousar_pnlCaja_creaCajaSeleccionULongEnCaja_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                       ReceptorSeleccion_t *receptor, ubulong *num_seleccionado,
                                                       CajaSeleccion_t **caja, UBBOOL horizontal)
{
    i_compruebaVariable(num_seleccionado);
    i_textos_t textos = {NULL, opciones, NULL, etiqueta};
    return i_enCaja(&textos, receptor, num_seleccionado, NULL, caja, horizontal);
}

Panel_t *nousar_pnlCaja_creaCajaSeleccionUShortEnCaja_u(const ArrCadenaU *opciones, const wchar_t *etiqueta,
                                                        ReceptorSeleccion_t *receptor,
                                                        unsigned short *num_seleccionado, CajaSeleccion_t **caja,
                                                        UBBOOL horizontal)
{
    i_compruebaVariableCorta(num_seleccionado);
    i_textos_t textos = {NULL, opciones, NULL, etiqueta};
    return i_enCaja(&textos, receptor, NULL, num_seleccionado, caja, horizontal);
}

// Returns nothing because the components go straight into the caller's grid; caja, when not NULL,
// is how the caller gets hold of the combo box.
void nousar_pnlCaja_creaCajaSeleccionULongEnGrid(Panel_t *grid, const ArrCadena *opciones, const char *etiqueta,
                                                 const char *ayuda, ReceptorSeleccion_t *receptor,
                                                 ubulong *num_seleccionado, CajaSeleccion_t **caja, ubulong fila,
                                                 ubulong columna)
{
    i_compruebaVariable(num_seleccionado);
    i_textos_t textos = {opciones, NULL, etiqueta, NULL};
    i_enGrid(grid, &textos, ayuda, NULL, receptor, num_seleccionado, NULL, caja, fila, columna);
}

void nousar_pnlCaja_creaCajaSeleccionUShortEnGrid(Panel_t *grid, const ArrCadena *opciones, const char *etiqueta,
                                                  const char *ayuda, ReceptorSeleccion_t *receptor,
                                                  unsigned short *num_seleccionado, CajaSeleccion_t **caja,
                                                  ubulong fila, ubulong columna)
{
    i_compruebaVariableCorta(num_seleccionado);
    i_textos_t textos = {opciones, NULL, etiqueta, NULL};
    i_enGrid(grid, &textos, ayuda, NULL, receptor, NULL, num_seleccionado, caja, fila, columna);
}

void nousar_pnlCaja_creaCajaSeleccionUShortEnGrid_u(Panel_t *grid, const ArrCadenaU *opciones,
                                                    const wchar_t *etiqueta, const wchar_t *ayuda,
                                                    ReceptorSeleccion_t *receptor,
                                                    unsigned short *num_seleccionado, CajaSeleccion_t **caja,
                                                    ubulong fila, ubulong columna)
{
    i_compruebaVariableCorta(num_seleccionado);
    i_textos_t textos = {NULL, opciones, NULL, etiqueta};
    // The wide help goes in the second help argument and the 8-bit one stays NULL, matching the
    // width of the other texts.
    i_enGrid(grid, &textos, NULL, ayuda, receptor, NULL, num_seleccionado, caja, fila, columna);
}
