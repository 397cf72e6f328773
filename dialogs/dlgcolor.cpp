/* The RGB colour chooser.
 *
 * Rules a reader needs before the code:
 *   - the panel datum hangs on the panel that the builder returns and dies
 *     with it; each grid datum (with its palette) hangs on its grid's area;
 *     receivers hold pointers to them in blocks of their own;
 *   - frames are drawn by the paint alone (exclusive-or pen over a freshly
 *     painted grid): a new colour only updates each grid's chosen index and
 *     asks the areas to repaint, so an asynchronous repaint never leaves a
 *     frame doubled or erased;
 *   - a press on no cell, or on an area that is no grid, changes nothing;
 *   - the caller's variable is written only when the data are accepted. */
#define VST_LUGAR "dlgcolor (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/pnlrgb.h>

#include <vestrol/areadib.h>
#include <vestrol/boton.h>
#include <vestrol/datgraf.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtraton.h>
#include <vestrol/iconos_dlgcolor.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpraton.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/pnlrgb_msg.h>

#include <companions/arr.h>
#include <companions/idcolor.h>
#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <climits>
#include <string>

// Lets the user pick an RGB colour from grids of fixed colours or from the system dialog, with a
// live view of the choice. One panel datum holds the current colour; a press or the system dialog
// changes it, after which each grid looks the colour up in its palette again and the areas are
// repainted. The datum must exist with its colour before the grids are built, since they search
// for it at creation. It is hung on the outermost panel last, and accepting the dialog copies the
// colour out.
static const ubulong i_NINGUNO = UB_ULONG_MAX;
static const ubulong NUM_FILAS_OTROS = 10;
static const char *i_NOMBRE_DATO_PANEL = "struct i_datos_panel_t *";
static const char *i_NOMBRE_DATO_REJILLA = "struct i_datos_t *";

// One grid: palette entry i is drawn at row i / num_columnas and column i % num_columnas, so the
// palette must hold num_filas * num_columnas colours. The palette is owned and freed with this
// block; area is a plain pointer to the component that owns the block. indiceActual is i_NINGUNO
// when the current colour is not in the palette.
struct i_datos_t {
    Componente_t *area;
    ArrULong *paleta;
    ubulong indiceActual;
    ubulong num_filas, num_columnas;
};

// The state shared by the grids, the view and the button. The grid pointers are borrowed, and
// those of grids that a chooser does not have stay NULL. rgb_destino is the caller's variable and
// must remain valid for as long as the data can be accepted.
struct i_datos_panel_t {
    ubulong rgb;
    Componente_t *comp_area_color_seleccionado;
    i_datos_t *datos_panel_basicos;
    i_datos_t *datos_panel_grises;
    i_datos_t *datos_panel_otros;
    ubulong *rgb_destino;
};

// What a receiver gets as its datum. rejilla is NULL for receivers that deal with the whole panel,
// so a grid function must be given a link made with its grid.
struct i_enlace_t {
    i_datos_panel_t *panel;
    i_datos_t *rejilla;
};

static i_enlace_t *i_enlace(i_datos_panel_t *panel, i_datos_t *rejilla)
{
    i_enlace_t *enlace = UBIXSPY_MALLOC(i_enlace_t);
    enlace->panel = panel;
    enlace->rejilla = rejilla;
    return enlace;
}

static void i_destruye_bloque(void **dato)
{
    spy_free_double_puntero(dato);
}

// The palette has to go first, because its pointer is inside the block that is freed next.
static void i_destruye_rejilla(void **dato)
{
    vst_assert_no_null(dato);
    i_datos_t *datos = static_cast<i_datos_t *>(*dato);
    arr_DestruyeULong(&datos->paleta);
    spy_free_double_puntero(dato);
}

/* ---------------------------------------------------------------------------
 * Grids
 * ------------------------------------------------------------------------- */

static void i_dibuja_rejilla(EventoDibujo_t *evt, void *dato)
{
    const i_datos_t *datos = static_cast<i_enlace_t *>(dato)->rejilla;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    ublong ancho = (ublong)(datos->num_columnas * 20 + 2), alto = (ublong)(datos->num_filas * 20 + 2);
    // The background must be painted first and in full: the frame below is drawn with
    // exclusive-or, and over an old frame it would erase it.
    datgraf_dibujaRectanguloRelleno(graf, pnpaleta_nousar_color_fondo_paneles(pnpaleta_get_dark_mode(), NULL), 0, 0,
                                    ancho, alto);
    for (ubulong i = 0; i < arr_NumElemsULong(datos->paleta); i++) {
        ublong x = (ublong)(20 * (i % datos->num_columnas)), y = (ublong)(20 * (i / datos->num_columnas));
        datgraf_dibujaRectanguloRelleno(graf, arr_GetULong(datos->paleta, i), x + 4, y + 4, x + 18, y + 18);
    }
    if (datos->indiceActual == i_NINGUNO)
        return;
    // The largest palette here has 240 entries, so a bigger index means that the search result or
    // the grid data are corrupt.
    vst_assert(datos->indiceActual <= UCHAR_MAX);
    ublong x = (ublong)(20 * (datos->indiceActual % datos->num_columnas));
    ublong y = (ublong)(20 * (datos->indiceActual / datos->num_columnas));
    // The drawing mode and ink are changed only between saving and restoring, so the exclusive-or
    // mode does not leak into later drawing.
    datgraf_guardar(graf);
    datgraf_setModo(graf, 1);
    datgraf_setTintaRGB(graf, pnpaleta_color_rgbc_tema_borde(0));
    datgraf_dibujaMarcoRectangulo(graf, x + 2, y + 2, x + 20, y + 20);
    datgraf_reponer(graf);
}

// The basic chooser has no grey or large grid, so NULL is accepted and skipped. The search is by
// exact value, and a colour found in two palettes is framed in both: white, 0xFFFFFF, is the last
// entry of the basic colours and also of the greys.
static void i_actualiza_rejilla(i_datos_t *datos, ubulong rgb)
{
    if (datos == NULL)
        return;
    datos->indiceActual = arr_BuscarULong(datos->paleta, rgb);
    comp_dibuja(datos->area);
}

// Must be called after each change of panel->rgb. It reaches every grid and not just the pressed
// one, because the grid that held the previous colour has to lose its frame.
static void i_actualiza_seleccion(i_datos_panel_t *panel)
{
    i_actualiza_rejilla(panel->datos_panel_basicos, panel->rgb);
    i_actualiza_rejilla(panel->datos_panel_grises, panel->rgb);
    i_actualiza_rejilla(panel->datos_panel_otros, panel->rgb);
    if (panel->comp_area_color_seleccionado != NULL)
        comp_dibuja(panel->comp_area_color_seleccionado);
}

static void i_pulsado(EventoRaton_t *evt, void *dato)
{
    i_enlace_t *enlace = static_cast<i_enlace_t *>(dato);
    const i_datos_t *datos = enlace->rejilla;
    ublong x, y;
    evtraton_getPunto(evt, &x, &y);
    // Tested while the coordinates are still signed: a smaller value minus 4 would be negative and
    // turn into a huge number in the conversion below.
    if (x < 4 || y < 4)
        return;
    // In a grid of 8 columns a press at (47, 25) gives column 43 / 20 = 2 and row 21 / 20 = 1,
    // which is entry 10. Division by the full step means the gap to the right of a square, or
    // below it, counts as that square.
    ubulong columna = (ubulong)(x - 4) / 20, fila = (ubulong)(y - 4) / 20;
    // The column needs its own test: a column past the end would otherwise yield an index that is
    // valid but belongs to the next row.
    if (fila >= datos->num_filas || columna >= datos->num_columnas)
        return;
    enlace->panel->rgb = arr_GetULong(datos->paleta, fila * datos->num_columnas + columna);
    i_actualiza_seleccion(enlace->panel);
}

// Takes the palette over and clears the caller's pointer, so that it has one owner. The returned
// grid belongs to its area, not to the caller, and is valid only while the area lives. panel->rgb
// must already be set, since the initial frame is looked up here.
static i_datos_t *i_crea_rejilla(i_datos_panel_t *panel, const char *nombre, ArrULong **paleta, ubulong filas,
                                 ubulong columnas, Panel_t **panel_rejilla)
{
    i_datos_t *datos = UBIXSPY_CALLOC(1, i_datos_t);
    datos->paleta = *paleta;
    *paleta = NULL;
    datos->num_filas = filas;
    datos->num_columnas = columnas;
    datos->indiceActual = arr_BuscarULong(datos->paleta, panel->rgb);
    // The extra 2 pixels leave room for the frame of the last row and column: 2 rows of 8 give an
    // area of 162 by 42, and 10 rows of 24 give 482 by 202.
    datos->area = areadib_crea(nombre, 20 * columnas + 2, 20 * filas + 2);
    comp_setProp(datos->area, i_NOMBRE_DATO_REJILLA, datos, i_destruye_rejilla);
    // The paint and mouse receivers each get a link of their own, both pointing to the same grid,
    // so neither depends on the other's block.
    comp_setReceptorDibujo(datos->area, rcpdibujo_creaConDato(i_dibuja_rejilla, i_enlace(panel, datos), CIERTO));
    comp_anadeReceptorRaton(datos->area, rcpraton_creaConDato(NULL, NULL, i_pulsado, NULL, NULL, NULL, NULL, NULL,
                                                              NULL, NULL, i_enlace(panel, datos)));
    *panel_rejilla = panel_crea(nombre);
    panel_alinear(*panel_rejilla, 0);
    panel_anade(*panel_rejilla, datos->area);
    return datos;
}

// The table's length cannot be known from the pointer, so num must match both the table and the
// rows times columns given to the grid: 16 for 2 by 8, 8 for 2 by 4.
static ArrULong *i_paleta(const ubulong *colores, ubulong num)
{
    ArrULong *paleta = arr_CreaULong(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendULong(paleta, colores[i]);
    return paleta;
}

static i_datos_t *i_rejilla_basicos(i_datos_panel_t *panel, Panel_t **panel_rejilla)
{
    static const ubulong s_colores[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                        0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                        0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    ArrULong *paleta = i_paleta(s_colores, 16);
    return i_crea_rejilla(panel, "colores_basicos", &paleta, 2, 8, panel_rejilla);
}

static i_datos_t *i_rejilla_grises(i_datos_panel_t *panel, Panel_t **panel_rejilla)
{
    static const ubulong s_colores[] = {0x101010, 0x333333, 0x5B5B5B, 0x848484,
                                        0xADADAD, 0xD6D6D6, 0xE0E0E0, 0xFFFFFF};
    ArrULong *paleta = i_paleta(s_colores, 8);
    return i_crea_rejilla(panel, "gama_grises", &paleta, 2, 4, panel_rejilla);
}

// Each column holds ten consecutive indices, reordered by row: even ones fall from 8 to 0 in the
// upper half and odd ones rise from 1 to 9 in the lower. Column 0 starts with 18 and ends with 19;
// column 23 ends with 10 + 230 + 9 = 249. The 240 cells thus cover 10 to 249 once each.
static ubulong i_indice_otros(ubulong fila, ubulong columna)
{
    static const ubulong s_k[] = {8, 6, 4, 2, 0, 1, 3, 5, 7, 9};
    vst_assert(fila < NUM_FILAS_OTROS);
    return 10 + columna * 10 + s_k[fila];
}

static i_datos_t *i_rejilla_otros(i_datos_panel_t *panel, Panel_t **panel_rejilla)
{
    ArrULong *paleta = arr_CreaULong(0);
    // Rows must be the outer loop, because painting and presses number the cells row by row. The
    // cast loses nothing, as the indices stop at 249.
    for (ubulong fila = 0; fila < NUM_FILAS_OTROS; fila++)
        for (ubulong columna = 0; columna < 24; columna++)
            arr_AppendULong(paleta,
                            idcolor_dame_RGB_de_indice_color_autocad((unsigned char)i_indice_otros(fila, columna)));
    return i_crea_rejilla(panel, "colores_autocad", &paleta, NUM_FILAS_OTROS, 24, panel_rejilla);
}

/* ---------------------------------------------------------------------------
 * The chosen-colour view and the native dialog
 * ------------------------------------------------------------------------- */

static void i_dibuja_vista(EventoDibujo_t *evt, void *dato)
{
    const i_datos_panel_t *panel = static_cast<i_enlace_t *>(dato)->panel;
    DatosGraficos_t *graf = evtdibujo_getDatosGraficos(evt);
    static const unsigned char s_fondos[] = {15, 0, 7};
    wchar_t *numero = copiaforu_nousar_formatea(L"%lu", (ubulong)idcolor_color_paleta_autocad(panel->rgb));
    datgraf_guardar(graf);
    for (ubulong i = 0; i < 3; i++) {
        ublong x = (ublong)(40 * i);
        datgraf_dibujaRectanguloRelleno(graf, idcolor_colorRGB(s_fondos[i]), x, 0, x + 40, 48);
        datgraf_setTintaRGB(graf, panel->rgb);
        datgraf_dibujaTexto_u(graf, numero, x + 5, 0, 7, 12, 12, 0, 0);
        datgraf_dibujaLinea(graf, x + 5, 17, x + 35, 17);
        datgraf_dibujaRectanguloRelleno(graf, panel->rgb, x + 10, 24, x + 30, 41);
    }
    datgraf_reponer(graf);
    widestr_destruye(&numero);
}

// The system dialog works directly on the panel's colour, not on the caller's variable, so its
// choice still has to be accepted with the rest of the data. A colour outside the palettes is kept
// and shown in the view, with no cell framed.
static void i_dialogo_sistema(Dialogo_t *dialogo, i_datos_panel_t *panel)
{
    if (pnlrgb_lanzaPanelSeleccionaColorRGB_Win(dialogo, &panel->rgb) == 1)
        i_actualiza_seleccion(panel);
}

static void i_click_vista(EventoRaton_t *evt, void *dato)
{
    i_dialogo_sistema(dialogo_getDialogoRaton(evt), static_cast<i_enlace_t *>(dato)->panel);
}

static void i_mas_colores(EventoAccion_t *evt, void *dato)
{
    i_dialogo_sistema(dialogo_getDialogoAccion(evt), static_cast<i_enlace_t *>(dato)->panel);
}

// Creates the chosen-colour view, at most one for each panel datum, because a single pointer is
// kept for repainting it. With conDialogo a click on the view opens the system dialog; without it
// the view gets no mouse receiver and only displays.
static Panel_t *i_vista(i_datos_panel_t *panel, UBBOOL conDialogo)
{
    vst_assert(panel->comp_area_color_seleccionado == NULL);
    Componente_t *area = areadib_crea("color_seleccionado_rgb", 120, 48);
    panel->comp_area_color_seleccionado = area;
    comp_setReceptorDibujo(area, rcpdibujo_creaConDato(i_dibuja_vista, i_enlace(panel, NULL), CIERTO));
    if (conDialogo == CIERTO)
        comp_anadeReceptorRaton(area, rcpraton_creaConDato(i_click_vista, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                                           NULL, NULL, i_enlace(panel, NULL)));
    Panel_t *vista = panel_crea("color_seleccionado_rgb");
    panel_anade(vista, area);
    return vista;
}

// The one place that writes to the caller's variable. It runs on the accept-data event, so a
// dialog closed without accepting leaves the original colour there.
static void i_aceptar_datos(EventoComp_t *evt, void *dato)
{
    (void)evt;
    const i_datos_panel_t *panel = static_cast<i_enlace_t *>(dato)->panel;
    *panel->rgb_destino = panel->rgb;
}

// The zeroed block leaves the grid and view pointers NULL, which the update functions read as
// absent.
static i_datos_panel_t *i_crea_datos(ubulong *rgb)
{
    vst_assert_no_null(rgb);
    i_datos_panel_t *panel = UBIXSPY_CALLOC(1, i_datos_panel_t);
    // Palette entries have just the low 24 bits, and the search compares whole values. Without the
    // mask 0xFF0000FF would match nothing; with it, it becomes 0x0000FF and is framed in the basic
    // grid.
    panel->rgb = *rgb & 0xFFFFFF;
    panel->rgb_destino = rgb;
    return panel;
}

// The stretchable separation is on the inner sides alone, so extra width opens between the two
// panels while their outer edges stay put.
static Panel_t *i_fila(Panel_t *izquierda, Panel_t *derecha)
{
    Panel_t *fila = panel_creaConDisposicion("color_seleccionado_y_paleta_basicos_y_grises",
                                             dispcaja_creaCajaHorizontal());
    panel_anadePanel(fila, izquierda);
    panel_anadePanel(fila, derecha);
    Componente_t *comp = panel_getComp(fila);
    dispcaja_setSeparacionColumna(comp, 0, SEPARACION_NINGUNA, SEPARACION_NORMAL_EXTENSIBLE);
    dispcaja_setSeparacionColumna(comp, 1, SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NINGUNA);
    return fila;
}

// Call it on the outermost panel, the one the caller receives, so that the datum lasts as long as
// the grids and receivers that point to it. The plain block destructor is enough: each grid's data
// are freed with its area, and freeing them here as well would release them twice.
static void i_engancha(Panel_t *panel, i_datos_panel_t *datos)
{
    Componente_t *comp = panel_getComp(panel);
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_aceptar_datos, i_enlace(datos, NULL)));
    comp_setProp(comp, i_NOMBRE_DATO_PANEL, datos, i_destruye_bloque);
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

Panel_t *pnlrgb_seleccionaColorRGB(ubulong *rgb)
{
    // The datum comes first because the grids, the view and the button take links to it while they
    // are built.
    i_datos_panel_t *datos = i_crea_datos(rgb);
    Panel_t *p_otros = NULL, *p_grises = NULL, *p_basicos = NULL;
    datos->datos_panel_otros = i_rejilla_otros(datos, &p_otros);
    Panel_t *otros = panel_creaConDisposicion("otros_colores", dispcaja_creaCajaHorizontal());
    panel_anadePanel(otros, p_otros);
    datos->datos_panel_grises = i_rejilla_grises(datos, &p_grises);
    datos->datos_panel_basicos = i_rejilla_basicos(datos, &p_basicos);
    Panel_t *basicos_y_grises = panel_creaConDisposicion("basicos_y_grises", dispcaja_creaCajaHorizontal());
    panel_anadePanel(basicos_y_grises, p_grises);
    panel_anadePanel(basicos_y_grises, p_basicos);
    Panel_t *vista = i_vista(datos, CIERTO);
    panel_setMargen(vista, 5, 20);
    Panel_t *fila = i_fila(basicos_y_grises, vista);

    wchar_t *texto = nousar_original_u(pnlrgb_msg_mas_colores);
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso_colorscheme, FALSO, VST_LUGAR, "colorscheme");
    Componente_t *boton = boton_creaConImagen_u("mas_colores", texto, icono, 0,
                                                rcpaccion_creaConDato(i_mas_colores, i_enlace(datos, NULL)));
    // The caption is a new text owned here and can be freed only once the button has been created
    // from it.
    widestr_destruye(&texto);

    Panel_t *todo = panel_creaConDisposicion("colores_RGB", dispcaja_creaCajaVertical());
    panel_anadePanel(todo, fila);
    panel_anadePanel(todo, otros);
    panel_anade(todo, boton);
    i_engancha(todo, datos);
    return todo;
}

// The reduced chooser: the 16 basic colours and a view that does not open the system dialog. The
// row itself is the outermost panel, so the datum hangs on it, and the grey and large grid
// pointers stay NULL.
Panel_t *pnlrgb_seleccionaColoresBasicosRGB(ubulong *rgb)
{
    i_datos_panel_t *datos = i_crea_datos(rgb);
    Panel_t *p_basicos = NULL;
    datos->datos_panel_basicos = i_rejilla_basicos(datos, &p_basicos);
    Panel_t *vista = i_vista(datos, FALSO);
    Panel_t *fila = i_fila(p_basicos, vista);
    i_engancha(fila, datos);
    return fila;
}

// Turns the toolkit's boolean into exactly 1 or 0; i_dialogo_sistema compares with 1 before it
// refreshes the grids. It needs no panel datum, so it can also be called on its own with any
// colour variable.
int pnlrgb_lanzaPanelSeleccionaColorRGB_Win(Dialogo_t *dialogo, ubulong *rgb)
{
    vst_assert_no_null(rgb);
    return tk_lanza_dialogo_color_rgb(dialogo, rgb) == CIERTO ? 1 : 0;
}
