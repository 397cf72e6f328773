// View scales: a window in metres on a rectangle of pixels.
#include <companions/escal.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <cmath>

// Maps a window in metres onto a rectangle of pixels with the same factor on both axes. The window
// given is stored untouched; each query works out the factor and the larger window really shown.
// New, copied and loaded scales are all built by i_crea, which checks the values that later
// divisions rely on. Two process-wide session functions can follow scales: one is told when a
// scale is made, the other before it is freed.
#define UBCOMP_LUGAR "escal.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct escal_t {
    double xmin, ymin, xmax, ymax;  // the window given
    ublong x, y;
    ubulong ancho, alto;
    // Kept for each scale, so one made under a pair of session functions is still reported to that
    // pair after the pair is replaced.
    escal_FPtr_sesion desapila;     // told at destruction, or NULL
};

namespace {

const unsigned char i_VERSION = 0;

escal_FPtr_sesion s_apila = NULL;
escal_FPtr_sesion s_desapila = NULL;

bool i_coordenada_valida(double v)
{
    return std::isfinite(v) && std::fabs(v) <= ESCAL_MAX_METROS;
}

escal_t *i_crea(double xmin, double ymin, double xmax, double ymax, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    // These checks guarantee a window with positive sides and at least one pixel each way, so the
    // factor is above zero and can be divided by.
    ubcomp_assert(escal_ventana_valida(xmin, ymin, xmax, ymax) == CIERTO);
    ubcomp_assert(escal_rectangulo_valido(x, y, ancho, alto) == CIERTO);
    escal_t *escala = UBIXSPY_MALLOC(escal_t);
    escala->xmin = xmin;
    escala->ymin = ymin;
    escala->xmax = xmax;
    escala->ymax = ymax;
    escala->x = x;
    escala->y = y;
    escala->ancho = ancho;
    escala->alto = alto;
    escala->desapila = s_desapila;
    // Comes last because the function receives the scale and must find it complete.
    if (s_apila != NULL)
        s_apila(escala);
    return escala;
}

// The larger factor wins, so the whole window fits. A window of 100 by 50 metres on 200 by 200
// pixels gives 0.5 and 0.25, hence 0.5; the height shown grows to 100 metres, and y from 0 to 50
// becomes -25 to 75.
double i_metros_por_pixel(const escal_t *escala)
{
    double mx = (escala->xmax - escala->xmin) / (double)escala->ancho;
    double my = (escala->ymax - escala->ymin) / (double)escala->alto;
    return mx > my ? mx : my;
}

// The corner of the window shown: the given one grown about its centre.
void i_esquina(const escal_t *escala, double m, double *xmin, double *ymin)
{
    *xmin = (escala->xmin + escala->xmax) / 2. - m * (double)escala->ancho / 2.;
    *ymin = (escala->ymin + escala->ymax) / 2. - m * (double)escala->alto / 2.;
}

// Rounds to the nearest pixel with halves going up: 2.5 gives 3 and -2.5 gives -2. Values beyond
// the 32-bit range stop at its ends, because converting them would be undefined.
ublong i_pixel(double origen, double valor)
{
    double p = std::floor(origen + valor + 0.5);
    if (std::isnan(p))
        return 0;
    if (p >= 2147483647.)
        return UB_LONG_MAX;
    if (p <= -2147483648.)
        return -UB_LONG_MAX - 1;
    return (ublong)p;
}

} // namespace

UBBOOL escal_ventana_valida(double xmin, double ymin, double xmax, double ymax)
{
    if (!i_coordenada_valida(xmin) || !i_coordenada_valida(ymin) || !i_coordenada_valida(xmax)
        || !i_coordenada_valida(ymax))
        return FALSO;
    // Strict, so a window without width or height is refused.
    return xmin < xmax && ymin < ymax ? CIERTO : FALSO;
}

UBBOOL escal_rectangulo_valido(ublong x, ublong y, ubulong ancho, ubulong alto)
{
    if (x < -ESCAL_MAX_PIXELS || x > ESCAL_MAX_PIXELS || y < -ESCAL_MAX_PIXELS || y > ESCAL_MAX_PIXELS)
        return FALSO;
    return ancho >= 1 && ancho <= ESCAL_MAX_PIXELS && alto >= 1 && alto <= ESCAL_MAX_PIXELS ? CIERTO : FALSO;
}

escal_t *escal_crea(double xmin, double ymin, double xmax, double ymax, ublong x, ublong y, ubulong ancho,
                    ubulong alto)
{
    return i_crea(xmin, ymin, xmax, ymax, x, y, ancho, alto);
}

// The copy is announced as a scale of its own and takes the session functions now in force, not
// those of the source.
escal_t *escal_copia(const escal_t *escala)
{
    ubcomp_assert(escala != NULL);
    return i_crea(escala->xmin, escala->ymin, escala->xmax, escala->ymax, escala->x, escala->y, escala->ancho,
                  escala->alto);
}

void escal_destruye(escal_t **escala)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(*escala != NULL);
    // Called while the scale is still whole, since the function receives it.
    escal_FPtr_sesion desapila = (*escala)->desapila;
    if (desapila != NULL)
        desapila(*escala);
    UBIXSPY_FREE(escala, escal_t);
}

// Only the window changes: the rectangle stays and no session function is called.
void escal_cambVent(escal_t *escala, double xmin, double ymin, double xmax, double ymax)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(escal_ventana_valida(xmin, ymin, xmax, ymax) == CIERTO);
    escala->xmin = xmin;
    escala->ymin = ymin;
    escala->xmax = xmax;
    escala->ymax = ymax;
}

// Gives the window shown, which contains the one given to escal_crea and matches it only when both
// have the same proportions.
void escal_getRectVentana(const escal_t *escala, double *xmin, double *ymin, double *xmax, double *ymax)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(xmin != NULL && ymin != NULL && xmax != NULL && ymax != NULL);
    double m = i_metros_por_pixel(escala);
    i_esquina(escala, m, xmin, ymin);
    *xmax = *xmin + m * (double)escala->ancho;
    *ymax = *ymin + m * (double)escala->alto;
}

void escal_getDatosVentana(const escal_t *escala, double *xmin, double *ymin, double *ancho_pixels,
                           double *alto_pixels, double *metros_por_pixel)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(xmin != NULL && ymin != NULL && ancho_pixels != NULL && alto_pixels != NULL
             && metros_por_pixel != NULL);
    double m = i_metros_por_pixel(escala);
    i_esquina(escala, m, xmin, ymin);
    *ancho_pixels = (double)escala->ancho;
    *alto_pixels = (double)escala->alto;
    *metros_por_pixel = m;
}

double escal_pixelsAMetros(const escal_t *escala, double pixels)
{
    ubcomp_assert(escala != NULL);
    // For lengths only; no origin is added.
    return pixels * i_metros_por_pixel(escala);
}

// The lower corner of the window shown falls on (x, y), and pixels grow with metres on both axes.
// In the example of i_metros_por_pixel, with the rectangle at (0, 0), the point (50, 25) falls on
// pixel (100, 100). Points outside the rectangle are not clipped.
void escal_metrosAPixelsPunto(const escal_t *escala, double x, double y, ublong *xp, ublong *yp)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(xp != NULL && yp != NULL);
    double m = i_metros_por_pixel(escala);
    double xmin, ymin;
    i_esquina(escala, m, &xmin, &ymin);
    *xp = i_pixel((double)escala->x, (x - xmin) / m);
    *yp = i_pixel((double)escala->y, (y - ymin) / m);
}

void escal_establece_funciones_sesiones(escal_FPtr_sesion apila, escal_FPtr_sesion desapila)
{
    // A lone function would leave creations and destructions unmatched, so one NULL turns both
    // off.
    if (apila == NULL || desapila == NULL)
        apila = desapila = NULL;
    s_apila = apila;
    s_desapila = desapila;
}

// The order and types written here must match escal_lee; another layout needs another version
// number.
void escal_graba(const escal_t *escala, ubixsave_t *ubixsave)
{
    ubcomp_assert(escala != NULL);
    ubcomp_assert(ubixsave != NULL);
    ubixsave_graba_uchar(i_VERSION, ubixsave);
    ubixsave_graba_double(escala->xmin, ubixsave);
    ubixsave_graba_double(escala->ymin, ubixsave);
    ubixsave_graba_double(escala->xmax, ubixsave);
    ubixsave_graba_double(escala->ymax, ubixsave);
    ubixsave_graba_long(escala->x, ubixsave);
    ubixsave_graba_long(escala->y, ubixsave);
    ubixsave_graba_ulong(escala->ancho, ubixsave);
    ubixsave_graba_ulong(escala->alto, ubixsave);
}

escal_t *escal_lee(ubixsave_t *ubixsave)
{
    ubcomp_assert(ubixsave != NULL);
    unsigned char version = ubixsave_lee_uchar(ubixsave);
    if (ubixsave_hay_error(ubixsave) == CIERTO || version != i_VERSION)
        return NULL;
    double xmin = ubixsave_lee_double(ubixsave);
    double ymin = ubixsave_lee_double(ubixsave);
    double xmax = ubixsave_lee_double(ubixsave);
    double ymax = ubixsave_lee_double(ubixsave);
    ublong x = ubixsave_lee_long(ubixsave);
    ublong y = ubixsave_lee_long(ubixsave);
    ubulong ancho = ubixsave_lee_ulong(ubixsave);
    ubulong alto = ubixsave_lee_ulong(ubixsave);
    if (ubixsave_hay_error(ubixsave) == CIERTO)
        return NULL;
    // Checked here because i_crea would assert: bad stored values give NULL instead.
    if (escal_ventana_valida(xmin, ymin, xmax, ymax) == FALSO || escal_rectangulo_valido(x, y, ancho, alto) == FALSO)
        return NULL;
    return i_crea(xmin, ymin, xmax, ymax, x, y, ancho, alto);
}
