/* GDI metafile devices and the hand-over of a device to OpenGL output.
 *
 * A metafile device is a GDI device on a metafile DC that the device does not
 * own: destroying the record leaves the DC open, and one of the four closers
 * then closes the recording, exactly once, and clears the caller's handle.
 * The record keeps which kind of metafile it records (es_metafile_windows),
 * so every closer ends the recording with the matching GDI call: a closer
 * asked for the other kind still closes and deletes the recording by its own
 * kind before it reports the mistake, so nothing is left open.
 *
 * A metafile that GDI cannot create gives no device (NULL): the caller tests
 * the answer, and the closers take such an empty device and answer nothing. */
#define VST_LUGAR "dgrafwin_metafile (VESTROL.DLL)"
#include <vestrol/dgrafwin.h>

#include "graphics/dgrafwin_int.h"
#include "graphics/uplangl.h"
#include "core/vstassert.h"

#include <vestrol/imagen.h>

#include <companions/ubixspy.h>

/* Description of the pictures: the application's name and an empty picture
 * name, with the three terminators GDI reads. */
static const wchar_t i_DESCRIPCION[] = L"UBIX\0\0";

/* ---- OpenGL output ---- */

UBBOOL dgrafwin_abre_salida_opengl_para_dispositivo(DatosGraficos_t *graf, void *valor_1, void *valor_2)
{
    DGrafWin_t *dgw = dgrafwin_dgw_de(graf);
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return FALSO;
    vst_assert(dgw->hwnd_comp == NULL);
    if (dgw->hwnd_comp != NULL)
        return FALSO;
    return uplangl_abre_salida_para_dispositivo(valor_2, valor_1, dgw->hdc_comp, dgw->color_fondo);
}

/* ---- Opening ---- */

static DatosGraficos_t *i_abre_metafile(HDC hdc_referencia, ublong x1, ublong y1, ublong x2, ublong y2, UBBOOL mejorado)
{
    /* No screen DC is a metafile that cannot be made: an empty device. */
    if (hdc_referencia == NULL)
        return NULL;
    HDC hdc = mejorado == CIERTO ? CreateEnhMetaFileW(hdc_referencia, NULL, NULL, i_DESCRIPCION) : CreateMetaFileW(NULL);
    if (hdc == NULL)
        return NULL;
    RECT r = {x1, y1, x2, y2};
    DGrafWin_t *dgw = dgrafwin_crea_dgw_con_rectangulo(NULL, hdc, FALSO, FALSO, 0xFFFFFF, &r);
    dgw->es_metafile = CIERTO;
    dgw->es_metafile_windows = mejorado == CIERTO ? FALSO : CIERTO;
    return dgrafwin_crea_datos_graficos(dgw);
}

static DatosGraficos_t *i_abre_con_pantalla(ublong x1, ublong y1, ublong x2, ublong y2, UBBOOL mejorado)
{
    HDC pantalla = GetDC(NULL);
    DatosGraficos_t *graf = i_abre_metafile(pantalla, x1, y1, x2, y2, mejorado);
    if (pantalla != NULL)
        ReleaseDC(NULL, pantalla);
    return graf;
}

DatosGraficos_t *dgrafwin_abreEnhMetaFile(ublong ancho, ublong alto)
{
    return i_abre_con_pantalla(0, 0, ancho, alto, CIERTO);
}

DatosGraficos_t *dgrafwin_abreEnhMetaFile_con_rectangulo_cliping(ublong x1, ublong y1, ublong x2, ublong y2)
{
    return i_abre_con_pantalla(x1, y1, x2, y2, CIERTO);
}

DatosGraficos_t *dgrafwin_abreWinMetaFile(ublong ancho, ublong alto)
{
    return i_abre_con_pantalla(0, 0, ancho, alto, FALSO);
}

/* ---- Closing ---- */

/* The metafile DC of the device, with the device destroyed and the caller's
 * handle cleared; NULL for an empty device or one that records no metafile
 * (an internal error, the device left as it was). */
static HDC i_termina_dispositivo(DatosGraficos_t **graf, UBBOOL *es_windows)
{
    vst_assert_no_null(graf);
    if (graf == NULL || *graf == NULL)
        return NULL;
    DGrafWin_t *dgw = dgrafwin_dgw_de(*graf);
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return NULL;
    vst_assert(dgw->es_metafile == CIERTO);
    if (dgw->es_metafile != CIERTO)
        return NULL;
    HDC hdc = dgw->hdc_comp;
    *es_windows = dgw->es_metafile_windows;
    /* The copied clip rectangle goes with the record; the DC is not owned. */
    datgraf_destruye(graf);
    return hdc;
}

/* Closes the recording by its own kind and deletes it. */
static void i_descarta(HDC hdc, UBBOOL es_windows)
{
    if (es_windows == CIERTO) {
        HMETAFILE hmf = CloseMetaFile(hdc);
        if (hmf != NULL)
            DeleteMetaFile(hmf);
    } else {
        HENHMETAFILE hemf = CloseEnhMetaFile(hdc);
        if (hemf != NULL)
            DeleteEnhMetaFile(hemf);
    }
}

/* The enhanced metafile of an enhanced device; a Windows metafile device is
 * discarded and refused. */
static HENHMETAFILE i_cierra_mejorado(DatosGraficos_t **graf)
{
    UBBOOL es_windows = FALSO;
    HDC hdc = i_termina_dispositivo(graf, &es_windows);
    if (hdc == NULL)
        return NULL;
    if (es_windows == CIERTO) {
        i_descarta(hdc, CIERTO);
        vst_assert_msg(es_windows == FALSO, "a Windows metafile device is closed with dgrafwin_cierraWinMetaFile");
        return NULL;
    }
    return CloseEnhMetaFile(hdc);
}

Imagen_t *dgrafwin_cierraEnhMetaFile(DatosGraficos_t **graf)
{
    HENHMETAFILE hemf = i_cierra_mejorado(graf);
    if (hemf == NULL)
        return NULL;
    Imagen_t *imagen = imagen_crea_de_enhmetafile(hemf);
    DeleteEnhMetaFile(hemf);
    return imagen;
}

void *dgrafwin_cierraYDameEnhMetaFile(DatosGraficos_t **graf)
{
    return (void *)i_cierra_mejorado(graf);
}

Imagen_t *dgrafwin_cierraWinMetaFile(DatosGraficos_t **graf)
{
    UBBOOL es_windows = FALSO;
    HDC hdc = i_termina_dispositivo(graf, &es_windows);
    if (hdc == NULL)
        return NULL;
    if (es_windows == FALSO) {
        i_descarta(hdc, FALSO);
        vst_assert_msg(es_windows == CIERTO, "an enhanced metafile device is closed with dgrafwin_cierraEnhMetaFile");
        return NULL;
    }
    HMETAFILE hmf = CloseMetaFile(hdc);
    if (hmf == NULL)
        return NULL;
    Imagen_t *imagen = imagen_crea_de_metafile(hmf);
    DeleteMetaFile(hmf);
    return imagen;
}

void dgrafwin_destruyeMetaFile(DatosGraficos_t **graf)
{
    UBBOOL es_windows = FALSO;
    HDC hdc = i_termina_dispositivo(graf, &es_windows);
    if (hdc != NULL)
        i_descarta(hdc, es_windows);
}
