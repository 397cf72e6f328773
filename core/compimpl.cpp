// Builds and frees the table of functions that gives a kind of component its behaviour, and sends
// each operation to the right slot. Most operations have two forms, one taking the item and one
// taking the component; the item form wins and only one of them runs. A few have a single form,
// either required or skipped when absent. Callers pass both the component and the item each time
// because they cannot tell which form the table holds. The table also carries a private data
// block, which it owns.
#define VST_LUGAR "compimpl (VESTROL.DLL)"
#include "core/compimpl_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

// Fills the table from positional arguments without checking any. Many neighbours share a type,
// such as dibuja and dibujaInmediatamente or item_setVisible and item_setActivo, so the compiler
// does not notice two of them swapped; keep the order of every call in step with this list.
compimpl_t *compimpl_crea(
    compimpl_destruyeTrasCerrar_t destruyeTrasCerrar, compimpl_capturaRaton_t capturaRaton,
    compimpl_getComponenteEnPosicion_t getComponenteEnPosicion, compimpl_setOrigen_t setOrigen,
    compimpl_setFlag_t setVisible, compimpl_setFlag_t setActivo, compimpl_setFlag_t setMarcado,
    compimpl_op_t dibuja, compimpl_op_t dibujaInmediatamente, compimpl_setLimites_t setLimites,
    compimpl_setTexto_t setTexto, compimpl_setIcono_t setIcono, compimpl_setCursor_t setCursor,
    compimpl_op_t setToolTip, compimpl_op_t setFoco, compimpl_ajustaDimension_t ajustaDimension,
    compimpl_coordenadasAPantalla_t coordenadasAPantalla, compimpl_getDimBordes_t getDimBordes,
    compimpl_anadeHijo_t anadeHijo, compimpl_op_t crea, compimpl_getEstilo_t getEstilo, compimpl_op_t cierra,
    compimpl_item_op_t item_inicializa, compimpl_item_setFlag_t item_setVisible,
    compimpl_item_setFlag_t item_setActivo, compimpl_item_setFlag_t item_setMarcado,
    compimpl_item_op_t item_dibuja, compimpl_item_setLimites_t item_setLimites,
    compimpl_item_ajustaDimension2_t item_ajustaDimensionDisposicion,
    compimpl_item_ajustaDimension2_t item_ajustaDimensionMinima, compimpl_item_setTexto_t item_setTexto,
    compimpl_item_setIcono_t item_setIcono, compimpl_item_setCursor_t item_setCursor,
    compimpl_item_op_t item_setToolTip, compimpl_item_op_t item_setFoco,
    compimpl_item_ajustaDimension_t item_ajustaDimension,
    compimpl_item_coordenadasAPantalla_t item_coordenadasAPantalla,
    compimpl_item_getDimBordes_t item_getDimBordes, compimpl_item_anadeHijo_t item_anadeHijo,
    compimpl_item_op_t item_crea, compimpl_item_getEstilo_t item_getEstilo, compimpl_item_op_t item_cierra,
    compimpl_item_op_t item_antesDeCerrar, void *datos)
{
    compimpl_t *impl = UBIXSPY_CALLOC(1, compimpl_t);
    impl->destruyeTrasCerrar = destruyeTrasCerrar;
    impl->capturaRaton = capturaRaton;
    impl->getComponenteEnPosicion = getComponenteEnPosicion;
    impl->setOrigen = setOrigen;
    impl->setVisible = setVisible;
    impl->setActivo = setActivo;
    impl->setMarcado = setMarcado;
    impl->dibuja = dibuja;
    impl->dibujaInmediatamente = dibujaInmediatamente;
    impl->setLimites = setLimites;
    // From here the assignments no longer follow the parameter order, since crea, getEstilo and
    // cierra come near the end of the component group. Match by name when adding a slot.
    impl->crea = crea;
    impl->getEstilo = getEstilo;
    impl->cierra = cierra;
    impl->setTexto = setTexto;
    impl->setIcono = setIcono;
    impl->setCursor = setCursor;
    impl->setToolTip = setToolTip;
    impl->setFoco = setFoco;
    impl->ajustaDimension = ajustaDimension;
    impl->coordenadasAPantalla = coordenadasAPantalla;
    impl->getDimBordes = getDimBordes;
    impl->anadeHijo = anadeHijo;
    impl->item_inicializa = item_inicializa;
    impl->item_setVisible = item_setVisible;
    impl->item_setActivo = item_setActivo;
    impl->item_setMarcado = item_setMarcado;
    impl->item_dibuja = item_dibuja;
    impl->item_setLimites = item_setLimites;
    impl->item_ajustaDimensionDisposicion = item_ajustaDimensionDisposicion;
    impl->item_ajustaDimensionMinima = item_ajustaDimensionMinima;
    impl->item_setTexto = item_setTexto;
    impl->item_setIcono = item_setIcono;
    impl->item_setCursor = item_setCursor;
    impl->item_setToolTip = item_setToolTip;
    impl->item_setFoco = item_setFoco;
    impl->item_ajustaDimension = item_ajustaDimension;
    impl->item_coordenadasAPantalla = item_coordenadasAPantalla;
    impl->item_getDimBordes = item_getDimBordes;
    impl->item_anadeHijo = item_anadeHijo;
    impl->item_crea = item_crea;
    impl->item_getEstilo = item_getEstilo;
    impl->item_cierra = item_cierra;
    impl->item_antesDeCerrar = item_antesDeCerrar;
    // Ownership passes to the table: the block is released by compimpl_destruye, so it must come
    // from the matching allocator or be NULL, and two tables must not share one.
    impl->datos = datos;
    return impl;
}

// Frees the private block before the table, since the only pointer to it used here is inside the
// table.
void compimpl_destruye(compimpl_t **compimpl)
{
    vst_assert_no_null(compimpl);
    vst_assert_no_null(*compimpl);
    // A table without private data is legitimate, because compimpl_crea accepts NULL for it.
    if ((*compimpl)->datos != NULL)
        spy_free((*compimpl)->datos);
    UBIXSPY_FREE(compimpl, compimpl_t);
}

// The pointer is lent, not given: it is valid until compimpl_destruye, and the caller must not
// free it. It may be NULL.
void *compimpl_getDatos(const compimpl_t *compimpl)
{
    vst_assert_no_null(compimpl);
    return compimpl->datos;
}

// Calls the destruyeTrasCerrar slot with the component; item is taken only to keep the signature
// like the others. A table used for this operation must have the slot set.
void compimpl_destruyeDiferido(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    vst_assert_no_null(compimpl);
    compimpl->destruyeTrasCerrar(comp);
}

// No item form exists, so item is ignored and the slot must be set.
void compimpl_capturaRaton(const compimpl_t *compimpl, Componente_t *comp, void *item, unsigned short capturar, ubulong valor)
{
    vst_assert_no_null(compimpl);
    compimpl->capturaRaton(comp, capturar, valor);
}

// Returns the slot's answer unchanged. There is no default component to fall back on, so the slot
// is required here too.
Componente_t *compimpl_getComponenteEnPosicion(const compimpl_t *compimpl, Componente_t *comp, void *item, ublong x, ublong y)
{
    vst_assert_no_null(compimpl);
    return compimpl->getComponenteEnPosicion(comp, x, y);
}

// Component form only, with a required slot; the coordinates go through as received.
void compimpl_setOrigen(const compimpl_t *compimpl, Componente_t *comp, void *item, ublong x, ublong y)
{
    vst_assert_no_null(compimpl);
    compimpl->setOrigen(comp, x, y);
}

/* Two-form rule: the item slot when set, else the component slot when set, else nothing. */
#define I_DESPACHA(slotItem, slotComp, argsItem, argsComp) \
    do { \
        vst_assert_no_null(compimpl); \
        if (compimpl->slotItem != NULL) \
            compimpl->slotItem argsItem; \
        else if (compimpl->slotComp != NULL) \
            compimpl->slotComp argsComp; \
    } while (0)

// The argument lists are pasted after the slot names: this becomes item_setVisible(item, visible)
// or, failing that, setVisible(comp, visible). An item form replaces the component form
// altogether, so it must do by itself whatever it still needs of the other's work.
void compimpl_setVisible(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL visible)
{
    I_DESPACHA(item_setVisible, setVisible, (item, visible), (comp, visible));
}

// With both slots NULL the request is dropped silently, as in the other operations using the
// macro; the caller is not told.
void compimpl_setActivo(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL activo)
{
    I_DESPACHA(item_setActivo, setActivo, (item, activo), (comp, activo));
}

void compimpl_setMarcado(const compimpl_t *compimpl, Componente_t *comp, void *item, UBBOOL marcado)
{
    I_DESPACHA(item_setMarcado, setMarcado, (item, marcado), (comp, marcado));
}

void compimpl_dibuja(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    I_DESPACHA(item_dibuja, dibuja, (item), (comp));
}

// There is one item slot for drawing, so a kind that sets item_dibuja gets the same call here as
// from compimpl_dibuja. Only the component form tells the two requests apart.
void compimpl_dibujaInmediatamente(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    I_DESPACHA(item_dibuja, dibujaInmediatamente, (item), (comp));
}

// Both forms receive the same position, size and flag; nothing is checked or clamped on the way.
void compimpl_setLimites(const compimpl_t *compimpl, Componente_t *comp, void *item,
                         ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag)
{
    I_DESPACHA(item_setLimites, setLimites, (item, x, y, ancho, alto, flag), (comp, x, y, ancho, alto, flag));
}

// Uses the slots named crea and item_crea, not to be confused with compimpl_crea, which makes the
// table.
void compimpl_crea_ventana(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    I_DESPACHA(item_crea, crea, (item), (comp));
}

// Written out because the macro cannot return a value. The order of preference is the same, and 0
// is the answer when neither slot is set.
ubulong compimpl_getEstilo(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong a, ubulong b)
{
    vst_assert_no_null(compimpl);
    if (compimpl->item_getEstilo != NULL)
        return compimpl->item_getEstilo(item, a, b);
    if (compimpl->getEstilo != NULL)
        return compimpl->getEstilo(comp, a, b);
    return 0;
}

void compimpl_cierra(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    vst_assert_no_null(compimpl);
    // A notice, not a form of closing: it runs before the close whichever form does it. A table
    // with only item_antesDeCerrar and cierra set runs both, the first with the item and the
    // second with the component.
    if (compimpl->item_antesDeCerrar != NULL)
        compimpl->item_antesDeCerrar(item);
    if (compimpl->item_cierra != NULL)
        compimpl->item_cierra(item);
    else if (compimpl->cierra != NULL)
        compimpl->cierra(comp);
}

// Two flags are needed because the caller does not know which form will run. With flagComp CIERTO
// and flagItem FALSO, a kind with item_setTexto sees FALSO and one with only setTexto sees CIERTO.
void compimpl_setTexto(const compimpl_t *compimpl, Componente_t *comp, void *item, const wchar_t *texto,
                       UBBOOL flagComp, UBBOOL flagItem)
{
    I_DESPACHA(item_setTexto, setTexto, (item, texto, flagItem), (comp, texto, flagComp));
}

void compimpl_setIcono(const compimpl_t *compimpl, Componente_t *comp, void *item, Imagen_t *icono)
{
    I_DESPACHA(item_setIcono, setIcono, (item, icono), (comp, icono));
}

void compimpl_setCursor(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong cursor, UBBOOL flag)
{
    I_DESPACHA(item_setCursor, setCursor, (item, cursor), (comp, cursor, flag));
}

void compimpl_setToolTip(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    I_DESPACHA(item_setToolTip, setToolTip, (item), (comp));
}

void compimpl_setFoco(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    I_DESPACHA(item_setFoco, setFoco, (item), (comp));
}

// ancho and alto are passed by address and stay as they were when neither slot is set, so the
// caller must give them values first. The component form is not told about minimo and cannot
// answer differently for the two sizes.
void compimpl_ajustaDimension(const compimpl_t *compimpl, Componente_t *comp, void *item,
                              ubulong *ancho, ubulong *alto, UBBOOL minimo)
{
    I_DESPACHA(item_ajustaDimension, ajustaDimension, (item, ancho, alto, minimo), (comp, ancho, alto));
}

// The screen coordinates are written only by the slot that runs; with neither set, the caller's
// variables are unchanged.
void compimpl_coordenadasAPantalla(const compimpl_t *compimpl, Componente_t *comp, void *item,
                                   ublong x, ublong y, ublong *xPantalla, ublong *yPantalla)
{
    I_DESPACHA(item_coordenadasAPantalla, coordenadasAPantalla, (item, x, y, xPantalla, yPantalla),
               (comp, x, y, xPantalla, yPantalla));
}

// Outputs go in the order left, top, right, bottom for both forms, and none is written when both
// slots are NULL. Set them beforehand if zero borders are the wanted default.
void compimpl_getDimBordes(const compimpl_t *compimpl, Componente_t *comp, void *item,
                           ubulong *izquierdo, ubulong *superior, ubulong *derecho, ubulong *inferior)
{
    I_DESPACHA(item_getDimBordes, getDimBordes, (item, izquierdo, superior, derecho, inferior),
               (comp, izquierdo, superior, derecho, inferior));
}

void compimpl_anadeHijo(const compimpl_t *compimpl, Componente_t *comp, void *item, Componente_t *hijo)
{
    I_DESPACHA(item_anadeHijo, anadeHijo, (item, hijo), (comp, hijo));
}

// Item form only: comp is not used, and a kind without the slot simply needs no initialising.
void compimpl_inicializa(const compimpl_t *compimpl, Componente_t *comp, void *item)
{
    vst_assert_no_null(compimpl);
    if (compimpl->item_inicializa != NULL)
        compimpl->item_inicializa(item);
}

// A separate slot from item_ajustaDimension, with no component fallback. If it is NULL, the size
// passed in stands.
void compimpl_ajustaDimensionDisposicion(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(compimpl);
    if (compimpl->item_ajustaDimensionDisposicion != NULL)
        compimpl->item_ajustaDimensionDisposicion(item, ancho, alto);
}

// Works like the layout adjustment above but through its own slot; setting one does not provide
// the other.
void compimpl_ajustaDimensionMinima(const compimpl_t *compimpl, Componente_t *comp, void *item, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(compimpl);
    if (compimpl->item_ajustaDimensionMinima != NULL)
        compimpl->item_ajustaDimensionMinima(item, ancho, alto);
}
