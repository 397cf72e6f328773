/* Colour panels: the colour-grid chooser (as a dialog at a position, a
 * centred dialog, the drawing-background chooser, or a panel embedded in a
 * caller's dialog) and the gradient backgrounds of the OpenGL views.
 *
 * Rules a reader needs before the code:
 *   - the grid's datum hangs on the panel "Panel General" and dies with it;
 *     the receivers of the area, the button and the panel hold only a
 *     pointer to it (each in a block of its own, which they own), and run
 *     only while the panel is alive;
 *   - the frame is drawn by the paint alone: a mouse move or a press only
 *     changes the framed cell and asks the area to repaint, so a repaint at
 *     any moment draws exactly one frame;
 *   - a press outside every cell does nothing;
 *   - the caller's id receives the datum's chosen id whenever the panel's
 *     data are accepted (a chosen cell, or the starting id on Cancel). */
#define VST_LUGAR "pnlcolor (VESTROL.DLL)"
#include "dialogs/pnlcolor.h"
#include "core/vstassert.h"

#include <vestrol/areadib.h>
#include <vestrol/boton.h>
#include <vestrol/datgraf.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtraton.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpraton.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/botones_msg.h>

#include <companions/idcolor.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Lays out, paints and hit-tests a grid of colour cells and turns a press into a colour id.
// i_crea_panel ties the paint, mouse, cancel and accept receivers to one i_datos_panel_t; i_lanza
// wraps the resulting panel in a dialog and reports whether a colour was chosen, while the
// embedded form leaves the dialog to its caller. Grid shape and cell ids come from i_forma and
// i_id_celda alone, so painting, hit-testing and the starting cell agree. A hover moves the frame,
// a press also sets id_color, and the accept receiver copies that id to the caller's variable.
static const unsigned short i_MARGEN = 12;
static const unsigned short i_CELDA = 20;
// The gap leaves room for the frame, which reaches 3 pixels out of its cell: 5 of the 8 pixels
// remain before the next cell.
static const unsigned short i_SEPARACION = 8;
static const unsigned short i_MARCO = 3;
// Stands for "no background given"; i_crea_panel then takes the colour of id 15.
static const ubulong i_NINGUNO = UB_ULONG_MAX;
static const char *i_NOMBRE_DATO = "struct i_datos_panel_t *";

struct i_datos_panel_t {
    Componente_t *area;
    // The size the grid needs, not the present size of the area, which may be larger.
    ubulong ancho, alto;
    // The id to hand to the caller. Once i_crea_panel has set it up, only a press changes it.
    unsigned char id_color;
    // The framed cell. It follows the mouse, so until a press it may differ from the cell of
    // id_color.
    ubulong fila, columna;
    // glsl has an effect only together with reducido, where it adds the three gradient cells to
    // the single row.
    UBBOOL reducido, glsl;
    UBBOOL cerrarAlElegir;
    ubulong fondo;
    pnlcolor_funcion_t funcion;
    void *dato;
    // Not NULL once i_crea_panel has run: without a caller's flag it points at elegido_propio, so
    // writers need no test.
    UBBOOL *elegido;
    UBBOOL elegido_propio;
    // The caller's variable, written by i_aceptar_datos; it must stay valid for as long as the
    // panel can accept data.
    unsigned char *id_color_destino;
};

/* What a receiver holds: the datum, owned by the panel. */
struct i_enlace_t {
    i_datos_panel_t *datos;
};

// Makes a new block on each call because the receiver that gets it also owns it; a block shared by
// two receivers would be freed twice.
static i_enlace_t *i_enlace(i_datos_panel_t *datos)
{
    i_enlace_t *enlace = UBIXSPY_MALLOC(i_enlace_t);
    enlace->datos = datos;
    return enlace;
}

/* ---------------------------------------------------------------------------
 * Grid
 * ------------------------------------------------------------------------- */

static void i_forma(UBBOOL reducido, UBBOOL glsl, ubulong *filas, ubulong *columnas)
{
    if (reducido == FALSO) {
        *filas = 2;
        *columnas = 8;
    } else {
        *filas = 1;
        *columnas = glsl == CIERTO ? 6 : 3;
    }
}

static unsigned char i_id_celda(const i_datos_panel_t *datos, ubulong fila, ubulong columna)
{
    // The full grid numbers its cells row by row: row 1, column 7 is 1 * 8 + 7 = 15, so 2 rows of
    // 8 cover the ids 0 to 15.
    if (datos->reducido == FALSO)
        return (unsigned char)(fila * 8 + columna);
    // The order of the cases is the order on screen. Column 0, id 15, is also where
    // i_celda_inicial falls back in this grid.
    switch (columna) {
    case 0:
        return 15;
    case 1:
        return 0;
    case 2:
        return 7;
    case 3:
    case 4:
    case 5: {
        static const unsigned char s_degradados[] = {150, 253, 254};
        // Columns 3 to 5 exist only when i_forma gives six columns, that is with glsl; reaching
        // them otherwise means shape and ids no longer agree.
        vst_assert_msg(datos->glsl == CIERTO, "colores_reducidos_vista_3d_glsl == CIERTO");
        return s_degradados[columna - 3];
    }
    default:
        vst_default_error();
    }
}

// N cells have N - 1 gaps between them and a margin at both ends: 8 columns give 160 + 56 + 24 =
// 240, and 2 rows give 40 + 8 + 24 = 72. celdas must be at least 1, because the subtraction is
// unsigned.
static ubulong i_tamanyo(ubulong celdas)
{
    return celdas * i_CELDA + (celdas - 1) * i_SEPARACION + 2 * i_MARGEN;
}

// Offset that centres the grid across the area: 300 pixels of area and 240 of grid give 30. It is
// worked out on each call, so painting and hit-testing both follow a change of size.
static ubulong i_izquierda(const i_datos_panel_t *datos)
{
    ubulong ancho = 0, alto = 0;
    areadib_getTamano(areadib_getAreaDibujo(datos->area), &ancho, &alto);
    // Comparing first keeps the unsigned subtraction from wrapping when the area is narrower than
    // the grid, which then starts at 0.
    return ancho > datos->ancho ? (ancho - datos->ancho) / 2 : 0;
}

// Cells repeat every 28 pixels after the margin. With no left offset, row 1, column 2 spans x from
// 12 + 56 = 68 to 88 and y from 12 + 28 = 40 to 60. Only the columns are centred; the rows start
// at the top margin.
static void i_rectangulo_celda(const i_datos_panel_t *datos, ubulong fila, ubulong columna, ublong *x1, ublong *y1,
                               ublong *x2, ublong *y2)
{
    *x1 = (ublong)(i_izquierda(datos) + i_MARGEN + columna * (i_CELDA + i_SEPARACION));
    *y1 = (ublong)(i_MARGEN + fila * (i_CELDA + i_SEPARACION));
    *x2 = *x1 + i_CELDA;
    *y2 = *y1 + i_CELDA;
}

/* The cell under a point: a point in a gap belongs to the cell before it. */
static bool i_celda_en_punto(const i_datos_panel_t *datos, ublong x, ublong y, ubulong *fila, ubulong *columna)
{
    // Signed 64-bit arithmetic lets a point left of or above the first cell come out negative. It
    // has to be refused before the division, which rounds towards zero and would turn -5 / 28 into
    // cell 0.
    int64_t dx = (int64_t)x - (int64_t)i_izquierda(datos) - i_MARGEN;
    int64_t dy = (int64_t)y - i_MARGEN;
    if (dx < 0 || dy < 0)
        return false;
    ubulong filas, columnas;
    i_forma(datos->reducido, datos->glsl, &filas, &columnas);
    // With no left offset, x = 45 gives dx = 33 and column 1; x = 35 gives dx = 23 and still
    // column 0, although that cell ends at 32. The last cell likewise takes the first 8 pixels of
    // the margin after it.
    int64_t c = dx / (i_CELDA + i_SEPARACION), f = dy / (i_CELDA + i_SEPARACION);
    if (c >= (int64_t)columnas || f >= (int64_t)filas)
        return false;
    *fila = (ubulong)f;
    *columna = (ubulong)c;
    return true;
}

// Gives the two colours of a gradient id and the tipo that the drawing call wants. Any other id is
// an internal error, so i_dibuja tests the id before calling.
static void i_degradado(unsigned char id, ubulong *inicio, ubulong *final, ubulong *tipo)
{
    switch (id) {
    case 150:
        pnlcolor_colores_azul_degradado(inicio, final);
        *tipo = 4;
        break;
    case 253:
        pnlcolor_colores_gris_degradado(inicio, final);
        *tipo = 4;
        break;
    case 254:
        pnlcolor_colores_gris_degradado_circular(inicio, final);
        *tipo = 2;
        break;
    default:
        vst_default_error();
    }
}

static void i_dibuja(EventoDibujo_t *evt, void *dato)
{
    const i_datos_panel_t *datos = static_cast<i_enlace_t *>(dato)->datos;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ubulong ancho = 0, alto = 0;
    areadib_getTamano(areadib_getAreaDibujo(datos->area), &ancho, &alto);
    // The fill covers the larger of area and grid, so the space beside a centred grid gets the
    // background too.
    ancho = ancho > datos->ancho ? ancho : datos->ancho;
    alto = alto > datos->alto ? alto : datos->alto;
    datgraf_dibujaRectanguloRelleno(graf, datos->fondo, 0, 0, (ublong)ancho, (ublong)alto);
    ubulong filas, columnas;
    i_forma(datos->reducido, datos->glsl, &filas, &columnas);
    for (ubulong f = 0; f < filas; f++) {
        for (ubulong c = 0; c < columnas; c++) {
            unsigned char id = i_id_celda(datos, f, c);
            ublong x1, y1, x2, y2;
            i_rectangulo_celda(datos, f, c, &x1, &y1, &x2, &y2);
            if (datos->glsl == CIERTO && (id == 150 || id == 253 || id == 254)) {
                ubulong inicio, final, tipo;
                i_degradado(id, &inicio, &final, &tipo);
                // Both ends of the gradient share this x, so it runs straight down the cell: x1 =
                // 12 gives 12 + 21 / 2 = 22, from y1 to y2.
                ublong xc = x1 + (i_CELDA + 1) / 2;
                datgraf_dibujaRectanguloConGradiente(graf, x1, y1, x2, y2, xc, y1, xc, y2, tipo, inicio, final);
            } else {
                ubulong rgb = idcolor_colorRGB(id);
                // Cells are edged in their own colour, except id 15, whose fill is also the
                // default background of the panel; it takes a border colour from the theme.
                ubulong marco = id == 15 ? pnpaleta_color_rgbc_tema_borde(0xD7D7D7) : rgb;
                datgraf_dibujaRectanguloRellenoConMarco(graf, marco, rgb, x1, y1, x2, y2);
            }
        }
    }
    // Drawn after the cells so that none of them can cover the frame.
    ublong x1, y1, x2, y2;
    i_rectangulo_celda(datos, datos->fila, datos->columna, &x1, &y1, &x2, &y2);
    // The ink change sits between saving and restoring the graphics state, so it does not leak
    // into later drawing.
    datgraf_guardar(graf);
    datgraf_setTintaRGB(graf, idcolor_colorRGB(7));
    datgraf_dibujaMarcoRectangulo(graf, x1 - i_MARCO, y1 - i_MARCO, x2 + i_MARCO, y2 + i_MARCO);
    datgraf_reponer(graf);
}

static void i_movido(EventoRaton_t *evt, void *dato)
{
    i_datos_panel_t *datos = static_cast<i_enlace_t *>(dato)->datos;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    ubulong fila, columna;
    // Off the grid the frame stays on the last cell it had.
    if (i_celda_en_punto(datos, x, y, &fila, &columna) == false)
        return;
    // Without this test every small move inside one cell would repaint the whole area.
    if (fila == datos->fila && columna == datos->columna)
        return;
    datos->fila = fila;
    datos->columna = columna;
    comp_dibuja(datos->area);
}

static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    i_datos_panel_t *datos = static_cast<i_enlace_t *>(dato)->datos;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    ubulong fila, columna;
    if (i_celda_en_punto(datos, x, y, &fila, &columna) == false)
        return;
    datos->fila = fila;
    datos->columna = columna;
    // Cell and id are both set before the repaint and before the caller's function runs, so both
    // work from the new choice.
    datos->id_color = i_id_celda(datos, fila, columna);
    comp_dibuja(datos->area);
    // Called on each press on a cell, even when that cell was already the chosen one.
    if (datos->funcion != NULL)
        datos->funcion(datos->dato, datos->id_color);
    areadib_forzar_cambio_de_datos(areadib_getAreaDibujo(datos->area));
    // Closing comes last, and nothing of datos is used after it. The flag is set first because
    // i_lanza returns it once the dialog has ended.
    if (datos->cerrarAlElegir == CIERTO) {
        *datos->elegido = CIERTO;
        Dialogo_t *dialogo = dialogo_getDialogoRaton(evt);
        if (dialogo != NULL)
            dialogo_finalizar(dialogo, CIERTO, NULL);
    }
}

static void i_cancelar(EventoAccion_t *evt, void *dato)
{
    i_datos_panel_t *datos = static_cast<i_enlace_t *>(dato)->datos;
    *datos->elegido = FALSO;
    // The dialog ends with CIERTO just as it does after a press; only *elegido tells the two
    // apart. id_color is still the starting id here, because hovering does not touch it.
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    if (dialogo != NULL)
        dialogo_finalizar(dialogo, CIERTO, NULL);
}

static void i_aceptar_datos(EventoComp_t *evt, void *dato)
{
    (void)evt;
    const i_datos_panel_t *datos = static_cast<i_enlace_t *>(dato)->datos;
    *datos->id_color_destino = datos->id_color;
}

static void i_destruye_datos(void **dato)
{
    // Releases the block alone: the area, the caller's data, the flag and the target id are only
    // pointed to.
    spy_free_double_puntero(dato);
}

/* The cell framed at first for an incoming id, which may change to the id
 * the grid offers for it. */
static void i_celda_inicial(i_datos_panel_t *datos)
{
    unsigned char id = datos->id_color;
    bool degradado = id == 150 || id == 253 || id == 254;
    // An id outside the 16 colours is converted, unless it is a gradient this grid offers: 150
    // stays 150 in the six-cell row and is converted in the other grids.
    if (!(id < 16 || (degradado && datos->reducido == CIERTO && datos->glsl == CIERTO)))
        id = datgraf_ajusta_id_color_a_paleta_16_colores(id);
    ubulong filas, columnas;
    i_forma(datos->reducido, datos->glsl, &filas, &columnas);
    // Searching through i_id_celda serves both shapes: id 10 is found at row 1, column 2 of the
    // full grid, and id 7 at column 2 of the single row.
    for (ubulong f = 0; f < filas; f++) {
        for (ubulong c = 0; c < columnas; c++) {
            if (i_id_celda(datos, f, c) == id) {
                datos->fila = f;
                datos->columna = c;
                datos->id_color = id;
                return;
            }
        }
    }
    // Reached in the single row by ids it does not show: id 3 finds no cell there and becomes 15,
    // the id of the first cell.
    datos->fila = 0;
    datos->columna = 0;
    datos->id_color = i_id_celda(datos, 0, 0);
}

static Panel_t *i_crea_panel(unsigned char *id_color, UBBOOL reducido, UBBOOL glsl, UBBOOL conCancelar,
                             UBBOOL cerrarAlElegir, ubulong fondo, pnlcolor_funcion_t funcion, void *dato,
                             UBBOOL *elegido)
{
    vst_assert_no_null(id_color);
    ubulong filas, columnas;
    i_forma(reducido, glsl, &filas, &columnas);

    i_datos_panel_t *datos = UBIXSPY_CALLOC(1, i_datos_panel_t);
    datos->ancho = i_tamanyo(columnas);
    datos->id_color = *id_color;
    datos->reducido = reducido;
    datos->glsl = glsl;
    datos->cerrarAlElegir = cerrarAlElegir;
    datos->fondo = fondo == i_NINGUNO ? idcolor_colorRGB(15) : fondo;
    datos->funcion = funcion;
    datos->dato = dato;
    datos->elegido = elegido != NULL ? elegido : &datos->elegido_propio;
    datos->id_color_destino = id_color;
    // Needs id_color, reducido and glsl already in place, and may replace id_color.
    i_celda_inicial(datos);

    datos->alto = i_tamanyo(filas);
    datos->area = areadib_crea("panelDibujo", datos->ancho, datos->alto);
    comp_setTipoBorde(datos->area, 0);
    areadib_colorDeFondoRGB(areadib_getAreaDibujo(datos->area), datos->fondo);
    comp_anadeReceptorRaton(datos->area, rcpraton_creaConDato(NULL, NULL, i_pulsado, NULL, NULL, NULL, NULL, NULL,
                                                              NULL, NULL, i_enlace(datos)));
    comp_anadeReceptorRaton(datos->area, rcpraton_creaConDato(NULL, NULL, NULL, NULL, i_movido, NULL, NULL, NULL,
                                                              NULL, NULL, i_enlace(datos)));
    comp_setReceptorDibujo(datos->area, rcpdibujo_creaConDato(i_dibuja, i_enlace(datos), CIERTO));

    Panel_t *panel = panel_creaConDisposicion("Panel General", dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(panel, datos->area, BORDE_CENTRO);
    if (conCancelar == CIERTO) {
        wchar_t *texto = nousar_original_u(botones_msg_cancelar);
        Componente_t *cancelar = boton_crea_u("CANCELAR", texto, rcpaccion_creaConDato(i_cancelar, i_enlace(datos)));
        widestr_destruye(&texto);
        panel_anadeEnBorde(panel, cancelar, BORDE_ABAJO);
    }
    Componente_t *comp = panel_getComp(panel);
    comp_setProp(comp, i_NOMBRE_DATO, datos, i_destruye_datos);
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_aceptar_datos, i_enlace(datos)));
    return panel;
}

static UBBOOL i_lanza(Dialogo_t *padre, const char *id, const wchar_t *titulo, UBBOOL enPosicion, ublong x, ublong y,
                      UBBOOL reducido, UBBOOL glsl, unsigned char *id_color)
{
    vst_assert_no_null(id_color);
    // Starts as FALSO, so a dialog closed without a press on a cell counts as no choice.
    UBBOOL elegido = FALSO;
    Panel_t *panel = i_crea_panel(id_color, reducido, glsl, CIERTO, CIERTO, i_NINGUNO, NULL, NULL, &elegido);
    const wchar_t *texto = titulo != NULL ? titulo : L"";
    Dialogo_t *dialogo = enPosicion == CIERTO ? dialogo_creaEx_u(id, padre, texto, x, y, FALSO)
                                              : dialogo_crea_u(id, padre, texto, FALSO);
    dialogo_setPanel(dialogo, panel);
    try {
        dialogo_abrir(dialogo);
    } catch (...) {
        // The panel's data point at the local elegido, so dialog and panel must be gone before
        // this function is left, by an exception too.
        dialogo_destruye(&dialogo);
        throw;
    }
    dialogo_destruye(&dialogo);
    return elegido;
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

UBBOOL pnlcolor_LanzaDialogoColores(Dialogo_t *padre, short x, short y, unsigned char *id_color)
{
    return i_lanza(padre, "pncolor_enPosicion", NULL, CIERTO, x, y, FALSO, FALSO, id_color);
}

UBBOOL pnlcolor_LanzaDialogoColoresCentrado(Dialogo_t *padre, const wchar_t *tituloDialogo, unsigned char *id_color)
{
    vst_assert_no_null(tituloDialogo);
    return i_lanza(padre, "pncolor_centrado", tituloDialogo, FALSO, 0, 0, FALSO, FALSO, id_color);
}

// Offers the single row of three plain colours; unlike the centred chooser, it accepts a NULL
// title.
UBBOOL pnlcolor_LanzaDialogoColoresFondoDibujo(Dialogo_t *padre, const wchar_t *titulo, unsigned char *id_color)
{
    return i_lanza(padre, "pncolor_centrado", titulo, FALSO, 0, 0, CIERTO, FALSO, id_color);
}

UBBOOL pnlcolor_LanzaDialogoColoresFondoDibujo_ex(Dialogo_t *padre, const wchar_t *titulo, UBBOOL glsl,
                                                  unsigned char *id_color)
{
    return i_lanza(padre, "pncolor_centrado", titulo, FALSO, 0, 0, CIERTO, glsl, id_color);
}

// The panel has no Cancel button and a press closes nothing. funcion, when given, hears of each
// press at once, while *id_color changes only when the surrounding dialog accepts its data.
Panel_t *pnlcolor_nousar_panel_colores_fondo_dibujo(unsigned char *id_color, ubulong fondoRGB, UBBOOL glsl,
                                                    pnlcolor_funcion_t funcion, void *dato)
{
    return i_crea_panel(id_color, CIERTO, glsl, FALSO, FALSO, fondoRGB, funcion, dato, NULL);
}

static void i_colores(ubulong inicio, ubulong final, ubulong *rgb_inicio, ubulong *rgb_final)
{
    vst_assert_no_null(rgb_inicio);
    vst_assert_no_null(rgb_final);
    *rgb_inicio = inicio;
    *rgb_final = final;
}

void pnlcolor_colores_azul_degradado(ubulong *rgb_inicio, ubulong *rgb_final)
{
    i_colores(0xEBD08Bu, 0xD5D4D4u, rgb_inicio, rgb_final);
}

void pnlcolor_colores_gris_degradado(ubulong *rgb_inicio, ubulong *rgb_final)
{
    i_colores(0x808080u, 0xD5D4D4u, rgb_inicio, rgb_final);
}

// i_degradado pairs these colours with tipo 2, the other two gradients with tipo 4; the end colour
// is the same for all three.
void pnlcolor_colores_gris_degradado_circular(ubulong *rgb_inicio, ubulong *rgb_final)
{
    i_colores(0x959595u, 0xD5D4D4u, rgb_inicio, rgb_final);
}
