/* The panel: the container component (kind IT_PANEL) out of which dialogs,
 * pages, groups and strips are built. A panel owns the layout manager chosen
 * when it is made; beside it the panel keeps four inner margins (each below
 * 500), a line-border flag, an optional scroll mode, associated data copied
 * back into the caller's variables at acceptance and the functions of an
 * options dialog's default values.
 *
 * The native layer creates the panel's window through the panel kind's table
 * and keeps, as that table's last word, the four panel operations made with
 * panel_creaImpl; they are reachable only while the panel's window exists. */
#ifndef VESTROL_PANEL_H
#define VESTROL_PANEL_H

#include <vestrol/vstbase.h>
#include <vestrol/dispcaja.h>
#include <companions/callback.h>

#include <stdint.h>

UB_BEGIN_C

/* The separations of the row and column setters and of the alignment are
 * the box layout's SEPARACION_NINGUNA 0 to SEPARACION_EXTENSIBLE 3.
 * Alignment modes: columns 0, 1, 5, 7; rows 2, 3, 4, 6. */
enum {
    ALINEAR_IZQUIERDA = 0,
    ALINEAR_DERECHA = 1,
    ALINEAR_ARRIBA = 2,
    ALINEAR_ABAJO = 3,
    ALINEAR_CENTRO_VERTICAL = 4,
    ALINEAR_CENTRO_HORIZONTAL = 5,
    ALINEAR_FILAS_REPARTIDAS = 6,
    ALINEAR_COLUMNAS_REPARTIDAS = 7
};

/* Scroll modes the library's own constructors use (0 to 9 are accepted). */
#define PANEL_SIN_SCROLL 0u
#define PANEL_SCROLL_VERTICAL 4u
#define PANEL_SCROLL_AMBOS 7u

/* Inner margins are below this many pixels. */
#define PANEL_MARGEN_LIMITE 500u

typedef void (*panel_valorDefecto_t)(void *valor, void *otro);
typedef UBBOOL (*panel_comparaValorDefecto_t)(void *valor, void *otro);

typedef struct panel_datos_asociados_t panel_datos_asociados_t;

struct Panel_t {
    Componente_t *comp;
    UBBOOL redimensionable;
    UBBOOL bordeLinea;
    UBBOOL conMargenExteriorDialogo;
    unsigned short margenIzquierdo, margenDerecho, margenSuperior, margenInferior;
    panel_datos_asociados_t *datoAsoc;
    ubulong modoScroll;
    ubulong tamanoScroll1, tamanoScroll2;
    void *valor, *valor_defecto, *valor_programa;
    panel_valorDefecto_t fncptr_valor_defecto_restaura;
    panel_valorDefecto_t fncptr_valor_defecto_guarda;
    panel_comparaValorDefecto_t fncptr_valor_defecto_compara;
    callback_t *callback_valor_defecto_restaurado;
    /* Kept for the native layer: set at creation, never read by the library. */
    ubulong nativo1, nativo2, nativo3, nativo4;
    int64_t nativo64;
    ubulong nativo5;
    UBBOOL anchoNoCuenta, altoNoCuenta, tamanoNoCuenta;
    /* 0 none, 1 toolbar gradient, 2 horizontal toolbar gradient. */
    ubulong tipoGradiente;
    ubulong anchoGuardado, altoGuardado;
};

/* The panel operations of the native layer. */
typedef void (*panel_guardaScroll_t)(Panel_t *panel, int64_t *primero, int64_t *segundo);
typedef void (*panel_reponScroll_t)(Panel_t *panel, ubulong primero, ubulong segundo);
typedef void (*panel_getDimensionVentana_t)(Panel_t *panel, ubulong *ancho, ubulong *alto);
typedef void (*panel_setPosicionVentana_t)(Panel_t *panel, ublong x, ublong y);

typedef struct panel_impl_t {
    panel_guardaScroll_t func_guardaScroll;
    panel_reponScroll_t func_reponScroll;
    panel_getDimensionVentana_t func_getDimensionVentana;
    panel_setPosicionVentana_t func_setPosicionVentana;
} panel_impl_t;

/* A new table (a block of the memory companion), for the native layer. */
VESTROL_API panel_impl_t *panel_creaImpl(panel_guardaScroll_t func_guardaScroll, panel_reponScroll_t func_reponScroll,
                                         panel_getDimensionVentana_t func_getDimensionVentana,
                                         panel_setPosicionVentana_t func_setPosicionVentana);

/* ---- Creation ---- */
/* The common constructor: with a layout manager (taken over) the panel gets a
 * children array and passes re-layout requests on only with scroll mode 0
 * (a mode above 9 is then an internal error). */
VESTROL_API Panel_t *panel_creaEx(const char *id, DispMgr_t *dispMgr, ubulong modoScroll, ubulong tamano1,
                                  ubulong tamano2);
/* A one-column box layout, no scrolling. */
VESTROL_API Panel_t *panel_crea(const char *id);
VESTROL_API Panel_t *panel_creaConDisposicion(const char *id, DispMgr_t *dispMgr);
/* Scroll mode 7 (both ways). */
VESTROL_API Panel_t *panel_creaConDisposicionConScroll(const char *id, DispMgr_t *dispMgr, ubulong tamano1,
                                                       ubulong tamano2);
/* Scroll mode 4 (vertical), sizes 0 and tamano. */
VESTROL_API Panel_t *panel_creaConDisposicionConScrollVertical(const char *id, DispMgr_t *dispMgr, ubulong tamano);
VESTROL_API Panel_t *panel_creaConDisposicionConScroll_ex(const char *id, DispMgr_t *dispMgr, ubulong modoScroll,
                                                          ubulong tamano1, ubulong tamano2);
/* Id "void", no layout manager and no children array. */
VESTROL_API Panel_t *panel_crea_vacio(void);
/* A panel whose default values are restored, kept and compared by the three
 * functions over valor, valor_defecto and valor_programa; the callback
 * (taken over, may be NULL) runs with valor after a restore. */
VESTROL_API Panel_t *panel_nousar_creaConDisposicionConValorDefecto(
    const char *id, void *valor, void *valor_defecto, void *valor_programa,
    panel_valorDefecto_t fncptr_valor_defecto_restaura, callback_t *callback_valor_defecto_restaurado,
    panel_valorDefecto_t fncptr_valor_defecto_guarda, panel_comparaValorDefecto_t fncptr_valor_defecto_compara,
    DispMgr_t *dispMgr);

/* ---- Children ---- */
VESTROL_API void panel_anade(Panel_t *panel, Componente_t *comp);
VESTROL_API void panel_anadePanel(Panel_t *padre, Panel_t *hijo);
/* The callback object may be kept by the layout (the layer layout keeps it);
 * the caller's pointer is cleared. */
VESTROL_API void panel_anadePanelConCallback(Panel_t *padre, Panel_t *hijo, callback_t **callback);
/* Border layout: the child at a position, BORDE_CENTRO to BORDE_IZQUIERDA. */
VESTROL_API void panel_anadeEnBorde(Panel_t *panel, Componente_t *comp, ubulong posicion);
VESTROL_API void panel_setEnBorde(Panel_t *padre, Panel_t *hijo, ubulong posicion);
/* Percentage layout: the child with a share from 0 to 1, or at its own size. */
VESTROL_API void panel_anadeEnProp(Panel_t *panel_padre, Componente_t *comp, double porcentaje);
VESTROL_API void panel_setEnProp(Panel_t *panel_padre, Panel_t *panel_hijo, double porcentaje);
VESTROL_API void panel_setEnPropPreferida(Panel_t *panel_padre, Panel_t *panel_hijo);
/* Box/grid layout: the child in cell (fila, columna). */
VESTROL_API void panel_anadeEnGrid(Panel_t *panel, ubulong fila, ubulong columna, Componente_t *comp);
VESTROL_API void panel_setEnGrid(Panel_t *padre, ubulong fila, ubulong columna, Panel_t *hijo);
/* Line layout: the child at offset x of line `linea`, at least `tamano` wide. */
VESTROL_API void panel_anadeEnLinea(Panel_t *padre, Componente_t *comp, ubulong x, ubulong tamano, ubulong linea);
VESTROL_API void panel_setEnLinea(Panel_t *padre, Panel_t *hijo, ubulong x, ubulong tamano, ubulong linea);
/* The panel of the child at that index (the child must be a panel). */
VESTROL_API Panel_t *panel_getHijo(const Panel_t *panel, ubulong indice);

/* ---- Layout settings ---- */
/* Replaces the layout manager (taken over) and forgets the cached sizes. */
VESTROL_API void panel_setDisposicion(Panel_t *panel, DispMgr_t *dispMgr);
/* Whether the layout is a box/grid layout (FALSO without one). */
VESTROL_API UBBOOL panel_esAlineable(const Panel_t *panel);
/* When the layout is a box/grid layout: its rows and columns, and CIERTO;
 * otherwise FALSO with the outputs left alone. */
VESTROL_API UBBOOL panel_obtenerDisposicionFilasColumnasDeHijos(const Panel_t *panel, ubulong *filas,
                                                                ubulong *columnas);
/* Box/grid layout: the column (row of a vertical box) takes no surplus. */
VESTROL_API void panel_setColumnaDeTamanoFijo(Panel_t *panel, ubulong indice);
/* Box/grid layout: separations SEPARACION_NINGUNA to SEPARACION_EXTENSIBLE. */
VESTROL_API void panel_setSeparacionColumna(Panel_t *panel, ubulong columna, ubulong antes, ubulong despues);
VESTROL_API void panel_setSeparacionFila(Panel_t *panel, ubulong fila, ubulong antes, ubulong despues);
VESTROL_API void panel_setActivaFila(Panel_t *panel, ubulong fila, UBBOOL activo);
VESTROL_API void panel_setVisibleFila(Panel_t *panel, ubulong fila, UBBOOL visible);
VESTROL_API void panel_setVisibleFilaYRedimensiona(Panel_t *panel, ubulong fila, UBBOOL visible);
/* Borders and boxes: the margin between cells; other kinds set nothing (in
 * test mode that is an internal error). */
VESTROL_API void panel_set_margen_entre_celdas(Panel_t *panel, unsigned short margen);

/* ---- Look, border and margins ---- */
VESTROL_API void panel_setMarco(Panel_t *panel, ubulong marcoPixels);
VESTROL_API void panel_setMargen(Panel_t *panel, ubulong izquierda, ubulong derecha);
VESTROL_API void panel_setMargenVertical(Panel_t *panel, ubulong arriba, ubulong abajo);
VESTROL_API void panel_setSinMargenExteriorDialogo(Panel_t *panel);
/* Whether the dialog adds its own outer margin: the flag is set and the four
 * margins are 0. */
VESTROL_API UBBOOL panel_con_margen_exterior_dialogo(const Panel_t *panel);
/* Line border on, native border off. */
VESTROL_API void panel_setBorde(Panel_t *panel);
/* Line border on; the native border is left alone. */
VESTROL_API void panel_setBordeLinea(Panel_t *panel);
/* Line border off, native sunken border on. */
VESTROL_API void panel_setBordeHundido(Panel_t *panel);
VESTROL_API UBBOOL panel_getBorde(const Panel_t *panel);
/* The title (the component's caption); ...Negrita also marks it bold;
 * ...Marco then sets the line border and all four margins to pixels. */
VESTROL_API void panel_setTexto(Panel_t *panel, const char *texto);
VESTROL_API void panel_setTexto_u(Panel_t *panel, const wchar_t *texto);
VESTROL_API void panel_setTextoNegrita(Panel_t *panel, const char *texto);
VESTROL_API void panel_setTextoNegrita_u(Panel_t *panel, const wchar_t *texto);
VESTROL_API void panel_setTituloMarco(Panel_t *panel, const char *texto, ubulong pixels);
VESTROL_API void panel_setTituloMarco_u(Panel_t *panel, const wchar_t *texto, ubulong pixels);
VESTROL_API void panel_setTituloNegritaMarco(Panel_t *panel, const char *texto, ubulong pixels);
VESTROL_API void panel_setTituloNegritaMarco_u(Panel_t *panel, const wchar_t *texto, ubulong pixels);
/* The component's tooltip (NULL removes it). */
VESTROL_API void panel_setTooltip(Panel_t *panel, const char *texto);
VESTROL_API void panel_setTooltip_u(Panel_t *panel, const wchar_t *texto);
/* The component's icon (taken over). */
VESTROL_API void panel_setIcono(Panel_t *panel, Imagen_t *icono);
/* When the palette draws gradients: transparent background and gradient
 * kind 1 (or 2 for the horizontal one); otherwise nothing. */
VESTROL_API void panel_set_fondo_con_gradiente_de_toolbar(Panel_t *panel);
VESTROL_API void panel_set_fondo_con_gradiente_de_toolbar_horizontal(Panel_t *panel);

/* ---- Size accounting and stored size ---- */
/* The panel stops passing re-layout requests to its parent (it must have a layout). */
VESTROL_API void panel_ancho_panel_no_cuenta(Panel_t *panel);
VESTROL_API void panel_alto_panel_no_cuenta(Panel_t *panel);
/* The panel takes room on neither axis (and, with a children array, stops
 * passing re-layout requests upward). */
VESTROL_API void panel_tamanyo_panel_no_cuenta(Panel_t *panel);
/* Stores each value below ULONG_MAX; ULONG_MAX leaves that one as it was. */
VESTROL_API void panel_estableceDimensiones(Panel_t *panel, ubulong ancho, ubulong alto);
VESTROL_API void panel_dame_dimensiones(const Panel_t *panel, ubulong *ancho, ubulong *alto);
/* The resizable flag, or whether the layout lets the container grow. */
VESTROL_API UBBOOL panel_esRedimensionable(const Panel_t *panel);

/* ---- Component forwarding ---- */
VESTROL_API Componente_t *panel_getComp(const Panel_t *panel);
/* The panel of a component of kind IT_PANEL. */
VESTROL_API Panel_t *panel_getPanel(const Componente_t *comp);
/* Whether the component is a panel made by the constructors above (kind
 * IT_PANEL with a panel record): a native layer reads the record only then. */
VESTROL_API UBBOOL panel_esPanel(const Componente_t *comp);
/* The dialog of the root of the panel's tree. */
VESTROL_API Dialogo_t *panel_getDialogoPadre(const Panel_t *panel);
VESTROL_API UBBOOL panel_esVisible(const Panel_t *panel);
VESTROL_API void panel_setVisible(Panel_t *panel, UBBOOL visible);
VESTROL_API void panel_set_visible_and_resize(Panel_t *panel, UBBOOL visible);
VESTROL_API void panel_setActivo(Panel_t *panel, UBBOOL activo);
/* Whether the panel's native window exists. */
VESTROL_API UBBOOL panel_esta_creado(const Panel_t *panel);
VESTROL_API void *panel_getProp(const Panel_t *panel, const char *nombre);
/* The value is not owned by the panel. */
VESTROL_API void panel_setProp(Panel_t *panel, const char *nombre, void *valor);
/* A cancel of the tree is refused while it holds this panel. */
VESTROL_API void panel_asignaNoSePuedeCancelar(Panel_t *panel);

/* ---- Native operations (only while the panel's window exists) ---- */
VESTROL_API void panel_guardaScroll(Panel_t *panel, int64_t *primero, int64_t *segundo);
VESTROL_API void panel_reponScroll(Panel_t *panel, ubulong primero, ubulong segundo);
/* Position from the component, size from the native window. */
VESTROL_API void panel_getPosicionVentana(Panel_t *panel, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
VESTROL_API void panel_setPosicionVentana(Panel_t *panel, ublong x, ublong y);

/* ---- Associated data ----
 * datoOriginal is the address of the caller's pointer variable. The panel
 * works on a copy (of *datoOriginal, or a new datum when it is empty) and, at
 * acceptance, puts a copy of it into the caller's variable: when the variable
 * holds a datum that the compare function (may be NULL) does not find equal,
 * or when it is empty and the panel has been shown. Answers the copy. */
typedef void *(*panel_creaDato_t)(void);
typedef void *(*panel_creaDatoCon1DatoExtra_t)(void *extra);
typedef void *(*panel_creaDatoCon2DatosExtra_t)(void *extra1, void *extra2);
typedef void *(*panel_copiaDato_t)(const void *dato);
typedef void (*panel_borraDato_t)(void **dato);
typedef UBBOOL (*panel_comparaDato_t)(const void *dato1, const void *dato2);

VESTROL_API void *nousar_CreaDatoAsociado(Panel_t *panel, void **datoOriginal, panel_creaDato_t creaDatoDefecto,
                                          panel_copiaDato_t copiaDato, panel_borraDato_t borraDato,
                                          panel_comparaDato_t compara);
VESTROL_API void *nousar_CreaDatoAsociadoCon1DatoExtra(Panel_t *panel, void **datoOriginal,
                                                       panel_creaDatoCon1DatoExtra_t creaDato,
                                                       panel_copiaDato_t copiaDato, panel_borraDato_t borraDato,
                                                       panel_comparaDato_t compara, void *extra);
VESTROL_API void *nousar_CreaDatoAsociadoCon2DatosExtra(Panel_t *panel, void **datoOriginal,
                                                        panel_creaDatoCon2DatosExtra_t creaDato,
                                                        panel_copiaDato_t copiaDato, panel_borraDato_t borraDato,
                                                        panel_comparaDato_t compara, void *extra1, void *extra2);

/* ---- Alignment ----
 * Sets every column (or row) separation of a box/grid panel at once: normal
 * separations between cells and normal expanding ones on the free side
 * (panel_alinear), or none between cells and zero-width expanding ones
 * (panel_alinearPegado). Panels of other layouts are left alone. */
VESTROL_API void panel_alinear(Panel_t *panel, ubulong modo);
VESTROL_API void panel_alinearPegado(Panel_t *panel, ubulong modo);
/* pegado selects the second pair; sinSeparacionExterior gives the outer
 * edges no separation; recursivo does the same to every panel below. */
VESTROL_API void panel_alinear_ex(Panel_t *panel, ubulong modo, UBBOOL pegado, UBBOOL sinSeparacionExterior,
                                  UBBOOL recursivo);

/* ---- Dynamic panels ----
 * A panel over a layer layout showing one content panel at a time; a change
 * adds the new content (inside a scrolling wrapper "panel_scroll_dinamic"
 * when it does not fit the screen), shows it and closes the old one without
 * taking over its data (at once, or at the next change when postponed). */
VESTROL_API Panel_t *panel_crea_dinamico(const char *id);
VESTROL_API Panel_t *panel_crea_dinamico_redimensionable(const char *id);
/* Hidden contents stay open: every change is postponed. */
VESTROL_API Panel_t *panel_crea_dinamico_sin_cerrar_hijos(const char *id);
VESTROL_API void panel_cambia_panel_dinamico(Panel_t *panel, Panel_t *panel_nuevo);
VESTROL_API void panel_cambia_panel_dinamico_aceptando_datos(Panel_t *panel, Panel_t *panel_nuevo);
VESTROL_API void panel_cambia_panel_dinamico_posponiendo_cierre_panel_viejo(Panel_t *panel, Panel_t *panel_nuevo);
VESTROL_API void panel_cierra_panel_dinamico_pospuesto_cierre_panel_viejo(Panel_t *panel);
/* Appends *hijo only when it fits the screen, destroying it otherwise; the
 * caller's pointer is cleared either way. Answers whether it fitted. */
VESTROL_API UBBOOL panel_anadePanelDinamico(Panel_t *padre, Panel_t **hijo);

UB_END_C

#endif
