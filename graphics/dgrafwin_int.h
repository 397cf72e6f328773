/* The GDI device's record and the functions its modules share: the life
 * cycle and buffering (dgrafwin.cpp) and the drawing attributes with their
 * saved states (dgrafwin_atrib.cpp). Internal to the library; interface
 * thread only. */
#ifndef VESTROL_GRAPHICS_DGRAFWIN_INT_H
#define VESTROL_GRAPHICS_DGRAFWIN_INT_H

#include <vestrol/datgraf.h>

#include "graphics/dgrafatrib.h"
#include "graphics/dgrafbuffer.h"

#include <companions/arr.h>
#include <companions/ubbase.h>

#include <windows.h>

#include <functional>

/* Entries of the basic palette: indices 0 to 15. */
#define DGRAFWIN_NUM_COLORES_PALETA 16

/* The pen bits (caps, joins, type) every pen of the device carries at start:
 * PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT. */
#define DGRAFWIN_ESTILO_PLUMA_INICIAL 0x12200u
#define DGRAFWIN_MASCARA_ESTILO_PLUMA 0xFFF00u

/* Pens and brushes kept for figures drawn in colours of their own. */
#define DGRAFWIN_NUM_OBJETOS_TEMPORALES 4

/* The most lengths a pen of the system holds in its dash pattern; longer
 * patterns are kept in the record and stroked by the device itself. */
#define DGRAFWIN_MAXIMO_TRAZOS_PLUMA 16u
/* The longest user dash pattern the device accepts. */
#define DGRAFWIN_MAXIMO_TRAZOS_PATRON 24u

typedef struct DGrafWin_t
{
    HWND hwnd_comp;     /* NULL for memory devices */
    HDC hdc_comp;       /* never NULL */
    UBBOOL dc_propio;   /* hdc_comp is released or deleted with the device */
    UBBOOL dc_memoria;  /* hdc_comp is a memory DC holding a bitmap of its own */
    UBBOOL origen_abajo_izda;
    UBBOOL es_metafile;
    UBBOOL es_metafile_windows; /* a Windows, not an enhanced, metafile device */
    UBBOOL con_doble_buffer;
    DGrafBuffer_t *doble_buffer;
    ubulong anidacion_doble_buffers;
    HDC hdc_actual;     /* hdc_comp, or the double buffer's DC while in use */
    RECT limites;       /* visible area, logical units */
    UBBOOL pluma_interior;
    DGrafBuffer_t *triple_buffer;
    PAINTSTRUCT *ps;    /* paint devices only */
    RECT *rect;         /* copy of the clip rectangle given at creation */
    ubulong color_fondo;
    UBBOOL fondo_claro;
    ubulong indice_color_fondo;
    UBBOOL con_ventana;
    ubulong *paleta_xor; /* DGRAFWIN_NUM_COLORES_PALETA entries, made on first need */
    ArrPuntero *pila_datos_guardar;
    ubulong modo;        /* 0 copy, 1 XOR */
    UBBOOL borrar;
    ubulong color_borrar;
    UBBOOL tinta_es_rgb;
    ubulong tinta;
    UBBOOL relleno_es_rgb;
    ubulong relleno;
    UBBOOL con_transparencia;
    ublong transparencia;
    ArrPuntero *pila_datos_atrib; /* of DGrafAtrib_t */
    HPEN pluma_nula;
    HPEN pluma;
    HBRUSH brocha;
    ubulong ancho_pluma;
    ubulong estilo_pluma;
    /* A user dash pattern longer than a pen holds: while num_trazos_largos is
     * not 0 the selected pen is solid and the outlines are dashed by
     * dgrafwin_traza. */
    ubulong num_trazos_largos;
    DWORD trazos_largos[DGRAFWIN_MAXIMO_TRAZOS_PATRON];
    /* Pens (with the descriptions they were made of) and solid brushes (with
     * their colours) made for one figure each and kept for the next ones;
     * never left selected. */
    HPEN plumas_temporales[DGRAFWIN_NUM_OBJETOS_TEMPORALES];
    struct UbixPen_t descripciones_temporales[DGRAFWIN_NUM_OBJETOS_TEMPORALES];
    HBRUSH brochas_temporales[DGRAFWIN_NUM_OBJETOS_TEMPORALES];
    COLORREF colores_temporales[DGRAFWIN_NUM_OBJETOS_TEMPORALES];
    ubulong siguiente_pluma_temporal, siguiente_brocha_temporal;
    ubulong estilo_texto;
    wchar_t *nombre_fuente;
    UBBOOL dentro_de_path;
    ArrPuntero *matrices; /* saved world transforms; empty until transforms exist */
    void *gdiplus;        /* not made yet: no gradient lines */
    HDC hdc_gdiplus;
    UBBOOL transparencia_activa;
    ublong alfa;
    UBBOOL con_canal_alfa;
    unsigned char *bits_hbitmap_canal_alfa;
    ubulong num_componentes_rgba_hbitmap_con_canal_alfa;
    void *uniscribe;      /* not made yet: no shaped text */
} DGrafWin_t;

/* ---- dgrafwin.cpp ---- */

/* A record on hdc (never NULL) with the default DC state put on hdc; with a
 * clip rectangle, a copy is kept and the DC's clip intersected with it. */
DGrafWin_t *dgrafwin_crea_dgw_con_rectangulo(
        HWND hwnd, HDC hdc, UBBOOL dc_propio, UBBOOL dc_memoria, ubulong color_fondo, const RECT *rect);

/* The record of a GDI device; an internal error and NULL for another device. */
DGrafWin_t *dgrafwin_dgw_de(DatosGraficos_t *graf);

/* The device with the GDI operations and dgw as its datum. */
DatosGraficos_t *dgrafwin_crea_datos_graficos(DGrafWin_t *dgw);

/* Whether the box (widened by one unit on every side) meets the visible area. */
UBBOOL dgrafwin_es_visible(const DGrafWin_t *dgw, ublong x1, ublong y1, ublong x2, ublong y2);

/* ---- The drawing modules: each sets the device-table slots it implements
 * on a record made by dgrafwin_crea_datos_graficos. ---- */

void dgrafwin_instala_figuras(DatosGraficos_t *graf);   /* dgrafwin_figuras.cpp */
void dgrafwin_instala_trayectos(DatosGraficos_t *graf); /* dgrafwin_trayectos.cpp */
void dgrafwin_instala_texto(DatosGraficos_t *graf);     /* dgrafwin_texto.cpp */
void dgrafwin_instala_imagenes(DatosGraficos_t *graf);  /* dgrafwin_imagen.cpp */

/* ---- dgrafwin_atrib.cpp: the operations of the device table ---- */

void dgrafwin_setAnchoPluma(void *datos, ublong ancho);
void dgrafwin_setAnchoPluma_Mm(void *datos, double ancho_mm);
void dgrafwin_setTinta(void *datos, ubulong indice);
void dgrafwin_setTintaRGB(void *datos, ubulong rgb);
void dgrafwin_setFondo(void *datos, ubulong indice);
void dgrafwin_setFondoRGB(void *datos, ubulong rgb);
void dgrafwin_setTransparenciaColorRelleno(void *datos, UBBOOL activa, ubulong alfa);
void dgrafwin_setModo(void *datos, ubulong modo);
void dgrafwin_setFondoRGBBorrar(void *datos, ubulong rgb);
void dgrafwin_setBorrar(void *datos, UBBOOL borrar);
void dgrafwin_setEstiloLinea(void *datos, ubulong tipo_linea, const ArrULong *guiones);
void dgrafwin_setEstiloTexto(void *datos, ubulong estilo);
void dgrafwin_setNombreFamiliaFuenteTexto(void *datos, const wchar_t *familia, wchar_t **familia_anterior);
void dgrafwin_setMiterLimit(void *datos, float limite);
void dgrafwin_setJoinStyle(void *datos, ubulong estilo);
void dgrafwin_setEndCapStyle(void *datos, ubulong estilo);
void dgrafwin_guardar(void *datos);
void dgrafwin_reponer(void *datos);
void dgrafwin_set_color_rgb_fondo(void *datos, ubulong rgb);
void dgrafwin_guardar_datos_dispositivo(void *datos);
void dgrafwin_reponer_datos_dispositivo(void *datos);

/* The pen colour that, XOR-drawn on fondo on a surface compatible with hdc,
 * shows color. */
ubulong dgrafwin_color_xor(HDC hdc, ubulong color, ubulong fondo);

/* ---- dgrafwin_guiones.cpp: outlines of dash patterns longer than a pen
 * holds ---- */

/* Runs dibuja, whose GDI calls draw one figure with the device's pen and
 * brush. With a long dash pattern in force (and no path open) the figure's
 * fill, when rellena, is drawn with the null pen, and its outline is taken
 * as a path and stroked dash by dash with the selected solid pen. */
void dgrafwin_traza(DGrafWin_t *dgw, UBBOOL rellena, const std::function<void()> &dibuja);

/* Strokes (and, when rellena, first fills) the path just ended in hdc_actual,
 * which it consumes; with a long dash pattern the outline is dashed as
 * dgrafwin_traza does. */
void dgrafwin_traza_path(DGrafWin_t *dgw, UBBOOL rellena);

/* For one figure in its own colours, in copy mode (the colours are used as
 * they are): *pluma a pen like the selected one in rgb_pluma and *brocha a
 * solid brush of rgb_brocha, NULL where the selected object already draws
 * so; *capa_al_dia tells whether the selected pen and brush and the
 * transparency in force are the requested layer's. The objects stay the
 * device's; the caller selects them for the figure and the previous ones
 * back. */
void dgrafwin_objetos_temporales(DGrafWin_t *dgw, ubulong rgb_pluma, ubulong rgb_brocha, HPEN *pluma, HBRUSH *brocha,
                                 UBBOOL *capa_al_dia);

/* The mode and the requested layer brought into force again, as restoring a
 * saved state of them does. */
void dgrafwin_reaplica(DGrafWin_t *dgw);

/* Frees what the attribute layer owns (the XOR palette, the family name). */
void dgrafwin_libera_atributos(DGrafWin_t *dgw);

#endif
