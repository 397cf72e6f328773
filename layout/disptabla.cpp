/* Table layout: an adapter between a panel and the table companion.
 *
 * The table holds the children by pointer and never owns them: its release
 * callback only clears its pointer. A child taken out of the panel is taken
 * out of the table too, so the table never names a released component.
 * Margins are pixels here and tenths in the table.
 *
 * A pass hands the table a record of its own (the container and the pass's
 * boolean) rather than the kind data: a child's receivers may destroy the
 * container while it is placed, and the placement callback then stops the
 * pass without reading anything the container owned. A window smaller than
 * the table's minimum is not an error: the table keeps its columns and rows
 * at their minimum sizes and runs past the window. */
#define VST_LUGAR "disptabla (VESTROL.DLL)"
#include "layout/disptabla.h"
#include <vestrol/dispmgr.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstsatura.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>

// The alignment code a caller gives disptabla_setEnCelda or disptabla_setEnBloque goes to the
// table untranslated. If the two sets of values drifted apart, children would be aligned wrongly
// with no other sign, so the build stops here instead.
static_assert((int)DISPTABLA_DERECHA == (int)NOUSAR_TABLA_DERECHA && (int)DISPTABLA_ABAJO == (int)NOUSAR_TABLA_ABAJO
                  && (int)DISPTABLA_CENTRO_HORIZONTAL == (int)NOUSAR_TABLA_CENTRO_HORIZONTAL
                  && (int)DISPTABLA_CENTRO_VERTICAL == (int)NOUSAR_TABLA_CENTRO_VERTICAL,
              "alignment codes are the table's");
// disptabla_setExpansionEnCelda passes its value straight through as well, and depends on this
// equality in the same way.
static_assert((int)DISPTABLA_EXPANDE_AMBOS == (int)NOUSAR_TABLA_EXPANDE_AMBOS
                  && (int)DISPTABLA_EXPANDE_ANCHO == (int)NOUSAR_TABLA_EXPANDE_ANCHO,
              "expansion values are the table's");

/* The widths of a size query: room enough for any table. */
#define i_ANCHO_SIN_LIMITE 80000u

namespace {

// Kind data of a table layout: i_crea allocates it and i_destruye frees it. The other functions
// reach it through i_datos.
struct i_disptabla_t {
    // Owned by this record from i_crea until i_destruye.
    nousar_tabla_t *tabla;
    // Boolean of the latest placing pass, FALSO until the first one. i_disponHijos stores it and a
    // size query copies it into its own pass record.
    UBBOOL flag;
};

/* What the table's callbacks get during one call. */
struct i_pase_t {
    // Container being laid out. After a child has been placed this may name a destroyed component,
    // so i_coloca only hands it to the liveness test.
    Componente_t *comp;
    UBBOOL flag;
};

// Which sizes a child reports to the table. With i_MINIMA the preferred size drops to the minimum,
// with i_PREFERIDA the minimum rises to the preferred, and with i_AMBAS both stay distinct. A
// child of minimum 40 and preferred 100 reports 40/40, 100/100 or 40/100.
enum i_variante_t { i_MINIMA, i_PREFERIDA, i_AMBAS };

} // namespace

// The manager's data pointer is untyped, so the kind tag is checked before the cast. Calling this
// for a container with another kind of layout breaks the precondition.
static i_disptabla_t *i_datos(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    vst_assert(comp->dispMgr->tipo == DISP_TABLA);
    i_disptabla_t *datos = (i_disptabla_t *)comp->dispMgr->datos;
    vst_assert_no_null(datos);
    return datos;
}

static i_disptabla_t *i_datos_panel(Panel_t *panel)
{
    vst_assert_no_null(panel);
    return i_datos(panel_getComp(panel));
}

// Lends the table to the caller. It still belongs to the layout and goes away with it in
// i_destruye, so the caller must neither destroy it nor keep it longer than the layout.
nousar_tabla_t *disptabla_nousar_tabla(Componente_t *comp)
{
    return i_datos(comp)->tabla;
}

/* ---------------------------------------------------------------------------
 * Callbacks of the table
 * ------------------------------------------------------------------------- */

static void i_libera(void **elemento)
{
    Componente_t **comp = (Componente_t **)elemento;
    vst_assert_no_null(comp);
    *comp = NULL;
}

// Subtraction that stops at zero. A cell 5 wide with 8 of margins gives 0, where plain unsigned
// arithmetic would wrap to a huge size.
static uint64_t i_menos(uint64_t a, uint64_t b)
{
    return a > b ? a - b : 0;
}

// Measures one child for the table. The child's sizes are in pixels and the margins arrive in
// tenths; the four results are pixels with the margins included. For a child of minimum width 40
// and preferred 100, with left and right margins of 50 tenths and no spaces, i_AMBAS gives 50 and
// 110.
static void i_dimension(i_variante_t variante, void *elemento, ubulong anchoDisponible,
                        const nousar_tabla_margenes_t *margenes, ubulong *altoPreferido, ubulong *altoMinimo,
                        ubulong *anchoPreferido, ubulong *anchoMinimo, ubulong nivel, double factor)
{
    Componente_t *hijo = (Componente_t *)elemento;
    vst_assert_no_null(hijo);
    vst_assert_no_null(margenes);
    vst_assert(nivel == 0);
    ubulong wp, hp, wm, hm;
    comp_getDimPreferida(hijo, &wp, &hp);
    comp_getDimMinima(hijo, &wm, &hm);
    // A child may ask for less than its own minimum. Raising the preferred size first keeps
    // preferred at or above minimum in every variant: preferred 20 with minimum 50 becomes 50.
    wp = std::max(wp, wm);
    hp = std::max(hp, hm);
    switch (variante) {
    case i_MINIMA:
        wp = wm;
        hp = hm;
        break;
    case i_PREFERIDA:
        wm = wp;
        hm = hp;
        break;
    case i_AMBAS:
        break;
    default:
        vst_default_error();
    }
    *anchoPreferido = wp;
    *anchoMinimo = wm;
    // The output still holds the child's bare minimum here, before the margins are added.
    vst_assert(anchoDisponible >= *anchoMinimo);
    // Each margin is cut to whole pixels on its own, so two margins of 15 tenths count as 1 + 1 =
    // 2 pixels, not 3. i_coloca rounds the same way; change both together, or the measured and the
    // placed sizes will disagree. The cast makes the whole sum 64 bits wide.
    uint64_t vertical = (uint64_t)margenes->superior / 10 + margenes->inferior / 10 + margenes->espacioSuperior / 10
                        + margenes->espacioInferior / 10;
    uint64_t horizontal = (uint64_t)margenes->izquierdo / 10 + margenes->derecho / 10
                          + margenes->espacioIzquierdo / 10 + margenes->espacioDerecho / 10;
    *altoPreferido = vst_satura_ulong((int64_t)(hp + vertical));
    *altoMinimo = vst_satura_ulong((int64_t)(hm + vertical));
    *anchoPreferido = vst_satura_ulong((int64_t)(wp + horizontal));
    *anchoMinimo = vst_satura_ulong((int64_t)(wm + horizontal));
    // A factor below one shrinks the preferred width but never past the minimum, and a negative
    // factor counts as zero. With preferred 110 and minimum 50, a factor of 0.6 gives 66, while
    // 0.3 gives 33 and is raised to 50.
    if (factor < 1.0) {
        double reducido = (double)*anchoPreferido * std::max(factor, 0.0);
        *anchoPreferido = std::max(*anchoMinimo, (ubulong)reducido);
    }
}

// The table's measuring callback has no argument for the variant, so this wrapper and the two
// after it each fix one. The second argument, the pass record, is not needed for measuring.
static void i_dimension_minima(void *elemento, void *, ubulong anchoDisponible,
                               const nousar_tabla_margenes_t *margenes, ubulong *altoPreferido,
                               ubulong *altoMinimo, ubulong *anchoPreferido, ubulong *anchoMinimo, ubulong nivel,
                               double factor)
{
    i_dimension(i_MINIMA, elemento, anchoDisponible, margenes, altoPreferido, altoMinimo, anchoPreferido,
                anchoMinimo, nivel, factor);
}

static void i_dimension_preferida(void *elemento, void *, ubulong anchoDisponible,
                                  const nousar_tabla_margenes_t *margenes, ubulong *altoPreferido,
                                  ubulong *altoMinimo, ubulong *anchoPreferido, ubulong *anchoMinimo, ubulong nivel,
                                  double factor)
{
    i_dimension(i_PREFERIDA, elemento, anchoDisponible, margenes, altoPreferido, altoMinimo, anchoPreferido,
                anchoMinimo, nivel, factor);
}

static void i_dimension_ambas(void *elemento, void *, ubulong anchoDisponible,
                              const nousar_tabla_margenes_t *margenes, ubulong *altoPreferido, ubulong *altoMinimo,
                              ubulong *anchoPreferido, ubulong *anchoMinimo, ubulong nivel, double factor)
{
    i_dimension(i_AMBAS, elemento, anchoDisponible, margenes, altoPreferido, altoMinimo, anchoPreferido,
                anchoMinimo, nivel, factor);
}

// Places one child inside the area the table gives it, taking the margins off the size. An area at
// x 10 and 100 wide, with left and right margins of 50 tenths and no spaces, puts the child at x
// 15 with width 90.
static UBBOOL i_coloca(void *elemento, void *datos, ubulong ancho, ubulong alto,
                       const nousar_tabla_margenes_t *margenes, ublong x, ublong y, ubulong nivel)
{
    Componente_t *hijo = (Componente_t *)elemento;
    const i_pase_t *pase = (const i_pase_t *)datos;
    vst_assert_no_null(hijo);
    vst_assert_no_null(pase);
    vst_assert_no_null(margenes);
    vst_assert(nivel == 0);
    uint64_t horizontal = (uint64_t)margenes->izquierdo / 10 + margenes->derecho / 10
                          + margenes->espacioIzquierdo / 10 + margenes->espacioDerecho / 10;
    uint64_t vertical = (uint64_t)margenes->superior / 10 + margenes->inferior / 10 + margenes->espacioSuperior / 10
                        + margenes->espacioInferior / 10;
    int64_t xHijo = (int64_t)x + margenes->izquierdo / 10, yHijo = (int64_t)y + margenes->superior / 10;
    comp_setLimites(hijo, vst_satura_long(xHijo), vst_satura_long(yHijo),
                    vst_satura_ulong((int64_t)i_menos(ancho, horizontal)),
                    vst_satura_ulong((int64_t)i_menos(alto, vertical)), pase->flag);
    // The pass record is a local of i_disponHijos, so it can still be read even if the container
    // died while its child was being moved. The child itself must not be touched after that call
    // either.
    return vestrol_esta_vivo(pase->comp);
}

// Fills a callback argument of nousar_tabla_genera that needs no work in this layout.
static void i_nada(void *, ubulong, ublong)
{
}

/* ---------------------------------------------------------------------------
 * Operations
 * ------------------------------------------------------------------------- */

static void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    (void)hijo;
    // This hook enters nothing in the table: the cell functions below do that before they attach
    // the child. It also supplies no callback, so the slot, when there is one, must come in empty.
    vst_assert(cb == NULL || *cb == NULL);
}

// The table finds the child by pointer, so the index is not used. The child must still have its
// parent when this runs, because the layout data is reached through it.
static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    (void)indice;
    i_disptabla_t *datos = i_datos(comp_getPadre(hijo));
    nousar_tabla_quita_elemento(datos->tabla, hijo);
}

// Answers both size queries without moving a child. The flag picks the measuring callback and also
// which of the two widths is reported; the height comes from the same calculation.
static void i_dimension_disposicion(Componente_t *comp, ubulong *ancho, ubulong *alto, bool minimo)
{
    i_disptabla_t *datos = i_datos(comp);
    i_pase_t pase = {comp, datos->flag};
    ubulong altoTabla = 0, otro = 0, anchoPreferido = 0, anchoMinimo = 0;
    UBBOOL caben = FALSO;
    /* Nothing narrows the columns in so much room: the widths are reported
     * whether they fit or not. */
    nousar_tabla_calcula_disposicion_de_la_tabla(
        datos->tabla, minimo ? i_dimension_minima : i_dimension_preferida, &pase, UB_ULONG_MAX, 0,
        i_ANCHO_SIN_LIMITE, i_ANCHO_SIN_LIMITE, i_ANCHO_SIN_LIMITE * 10, FALSO, minimo ? CIERTO : FALSO, 0, 1.0, 0,
        0, 0, 0, 0, CIERTO, &altoTabla, &otro, &anchoPreferido, &anchoMinimo, &caben);
    // The table knows nothing of the container's borders, so they are added to its result here: a
    // table 200 wide with borders of 2 on each side makes 204.
    ubulong izquierdo, derecho, superior, inferior;
    comp_getDimBordes(comp, &izquierdo, &derecho, &superior, &inferior);
    *ancho = vst_satura_ulong((int64_t)(minimo ? anchoMinimo : anchoPreferido) + izquierdo + derecho);
    *alto = vst_satura_ulong((int64_t)altoTabla + superior + inferior);
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension_disposicion(comp, ancho, alto, false);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension_disposicion(comp, ancho, alto, true);
}

// Works in two steps that must keep this order: the first call computes column and row sizes for
// the current window, the second walks the table and places the children through i_coloca. The
// second must stay last, since the container and its layout data may be gone when it returns.
static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    i_disptabla_t *datos = i_datos(comp);
    datos->flag = flag;
    i_pase_t pase = {comp, flag};
    ubulong ancho, alto, izquierdo, derecho, superior, inferior;
    comp_getDimension(comp, &ancho, &alto);
    comp_getDimBordes(comp, &izquierdo, &derecho, &superior, &inferior);
    // Room left inside the borders, never below zero: a window 3 wide with borders of 2 and 2
    // leaves 0.
    ubulong w = vst_satura_ulong((int64_t)i_menos(ancho, (uint64_t)izquierdo + derecho));
    ubulong h = vst_satura_ulong((int64_t)i_menos(alto, (uint64_t)superior + inferior));

    ubulong altoTabla = 0, otro = 0, anchoPreferido = 0, anchoMinimo = 0;
    UBBOOL caben = FALSO;
    nousar_tabla_calcula_disposicion_de_la_tabla(datos->tabla, i_dimension_ambas, &pase, h, 0, w, w,
                                                 vst_satura_ulong((int64_t)w * 10), CIERTO, CIERTO, 0, 1.0, 0, 0,
                                                 0, 0, 0, CIERTO, &altoTabla, &otro, &anchoPreferido, &anchoMinimo,
                                                 &caben);
    /* Columns that do not fit keep their minimum widths and run past the
     * window; so do rows below the window's bottom. */
    ublong posicionY = vst_satura_long(superior);
    ubulong filasDentro = 0;
    UBBOOL noCabeToda = FALSO;
    // Positions are in the container's coordinates and start after the left and top borders, so
    // the bottom limit needs the top border added back. With height 100 and borders of 5 and 5, h
    // is 90 and the limit is 95.
    nousar_tabla_genera(datos->tabla, vst_satura_long(izquierdo), &posicionY, w,
                        vst_satura_long((int64_t)h + superior), &filasDentro, &noCabeToda, i_coloca, 0, i_nada,
                        NULL, i_dimension_ambas, &pase, 0, 0);
}

// The table goes first, while the record holding its pointer still exists, then the record, then
// the manager. The children survive, because i_libera does not destroy them.
static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_TABLA);
    i_disptabla_t *datos = (i_disptabla_t *)(*dispMgr)->datos;
    nousar_tabla_t **disptabla = datos != NULL ? &datos->tabla : NULL;
    vst_assert_no_null(disptabla);
    vst_assert_no_null(*disptabla);
    nousar_tabla_destruye(disptabla);
    UBIXSPY_FREE(&datos, i_disptabla_t);
    dispmgr_destruye(dispMgr);
}

// Takes over the table: from here on the new manager's i_destruye is what destroys it.
static DispMgr_t *i_crea(nousar_tabla_t *tabla)
{
    vst_assert_no_null(tabla);
    i_disptabla_t *datos = UBIXSPY_MALLOC(i_disptabla_t);
    datos->tabla = tabla;
    datos->flag = FALSO;
    return dispmgr_crea(i_anadeHijo, i_quitaHijo, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL,
                        i_destruye, datos, DISP_TABLA);
}

DispMgr_t *disptabla_crea(void)
{
    return i_crea(nousar_tabla_crea(i_libera));
}

// Margins come in pixels and are stored in tenths, so 5 becomes 50. The product is formed in 64
// bits and then saturated.
DispMgr_t *disptabla_crea_con_margen(ubulong margenX, ubulong margenY)
{
    return i_crea(nousar_tabla_crea_con_margen(vst_satura_ulong((int64_t)margenX * 10),
                                               vst_satura_ulong((int64_t)margenY * 10), i_libera));
}

/* ---------------------------------------------------------------------------
 * Cells
 * ------------------------------------------------------------------------- */

static void i_anade_al_final(Panel_t *panel, Componente_t *hijo)
{
    // The current number of children is used as the index, which appends the child after the
    // existing ones.
    Componente_t *comp = panel_getComp(panel);
    comp_setHijo(comp, hijo, comp_getNumHijos(comp));
}

// The table gets the child before the panel does, so the child already has its cells by the time
// it is attached. disptabla_setEnCelda keeps the same order.
void disptabla_setEnBloque(Panel_t *panel, Componente_t *hijo, ubulong fila1, ubulong columna1, ubulong fila2,
                           ubulong columna2, ubulong alineacion, UBBOOL rellena)
{
    i_disptabla_t *datos = i_datos_panel(panel);
    vst_assert_no_null(hijo);
    nousar_tabla_anade_bloque(datos->tabla, hijo, fila1, columna1, fila2, columna2, alineacion, rellena);
    i_anade_al_final(panel, hijo);
}

void disptabla_setEnCelda(Panel_t *panel, Componente_t *hijo, ubulong fila, ubulong columna, ubulong alineacion,
                          UBBOOL rellena)
{
    i_disptabla_t *datos = i_datos_panel(panel);
    vst_assert_no_null(hijo);
    nousar_tabla_anade_celda(datos->tabla, hijo, fila, columna, alineacion, rellena);
    i_anade_al_final(panel, hijo);
}

// Sets the margins on all four sides. The corners are inclusive: a single cell is given by
// repeating its row and column.
static void i_margenes(Panel_t *panel, ubulong fila1, ubulong columna1, ubulong fila2, ubulong columna2,
                       ubulong margenX, ubulong margenY)
{
    i_disptabla_t *disptabla = i_datos_panel(panel);
    vst_assert_no_null(disptabla);
    nousar_tabla_set_margenes_celda(disptabla->tabla, fila1, columna1, fila2, columna2,
                                    vst_satura_ulong((int64_t)margenX * 10), vst_satura_ulong((int64_t)margenY * 10),
                                    NOUSAR_TABLA_MARGEN_TODOS);
    // The change was made in the table alone, so the panel has to be told that its layout is out
    // of date.
    comp_invalida(panel_getComp(panel));
}

void disptabla_setEnCeldaConMargen(Panel_t *panel, Componente_t *hijo, ubulong fila, ubulong columna,
                                   ubulong alineacion, ubulong margenX, ubulong margenY, UBBOOL rellena)
{
    // The child goes in first; the other way round, the margins would be set on a cell that does
    // not hold it yet.
    disptabla_setEnCelda(panel, hijo, fila, columna, alineacion, rellena);
    i_margenes(panel, fila, columna, fila, columna, margenX, margenY);
}

void disptabla_setEnBloqueConMargen(Panel_t *panel, Componente_t *hijo, ubulong fila1, ubulong columna1,
                                    ubulong fila2, ubulong columna2, ubulong alineacion, ubulong margenX,
                                    ubulong margenY, UBBOOL rellena)
{
    disptabla_setEnBloque(panel, hijo, fila1, columna1, fila2, columna2, alineacion, rellena);
    i_margenes(panel, fila1, columna1, fila2, columna2, margenX, margenY);
}

void disptabla_setCeldaSinMargenes(Panel_t *panel, ubulong fila, ubulong columna)
{
    i_margenes(panel, fila, columna, fila, columna, 0, 0);
}

void disptabla_setBloqueSinMargenes(Panel_t *panel, ubulong fila1, ubulong columna1, ubulong fila2,
                                    ubulong columna2)
{
    i_margenes(panel, fila1, columna1, fila2, columna2, 0, 0);
}

// Changes the table directly, like i_margenes, and so must invalidate the panel itself.
void disptabla_setExpansionEnCelda(Panel_t *panel, ubulong fila, ubulong columna, ubulong expansion)
{
    i_disptabla_t *datos = i_datos_panel(panel);
    nousar_tabla_set_expansion_celda(datos->tabla, fila, columna, expansion);
    comp_invalida(panel_getComp(panel));
}

// Unlike the margin and expansion setters, neither this nor the next function invalidates the
// panel.
void disptabla_cierra_disposicion(Panel_t *panel)
{
    nousar_tabla_cerrar(i_datos_panel(panel)->tabla);
}

void disptabla_cierra_disposicion_sin_comprobar_vacio(Panel_t *panel)
{
    nousar_tabla_cerrar_sin_comprobar_vacio(i_datos_panel(panel)->tabla);
}
