/* GDI device. Images on the device, saved backgrounds, the device's bitmap as
 * an image, point clouds and meshes. Every operation draws on hdc_actual.
 *
 * Invariants:
 * - Pixels come only from the image implementation (images) or from the
 *   device's own context (saved backgrounds, clouds, meshes); a saved
 *   background is a bitmap the caller holds from guardaFondo until the
 *   reponerFondo that consumes it.
 * - A point cloud draws each pixel of the visible area at most once (an
 *   occupancy bitmap of one bit per pixel and the last pixel drawn), and
 *   thins above a million points at coarse scales: every k-th point, even
 *   pixels only. It polls the mouse every 1000 batches (a batch is ten
 *   pixels or a change of colour) and stops, keeping what it drew, when the
 *   user pans or zooms. The pen selected before the drawing is selected
 *   again after it.
 * - Vertex indices of meshes and clouds come from the caller: every index is
 *   checked against the vertex count, and a face that names a vertex that
 *   does not exist is left out; nothing is read outside the arrays. */
#define VST_LUGAR "dgrafwin_imagen (VESTROL.DLL)"
#include "graphics/datgraf_int.h"
#include "graphics/dgrafgdiplus.h"
#include "graphics/dgrafwin_int.h"
#include "core/vstassert.h"

#include <vestrol/dgrafwin.h>
#include <vestrol/imagen.h>

#include <companions/arr.h>
#include <companions/ubnum.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

/* ---- Images ---- */

/* The image turned upside down, for devices whose y axis runs upward: drawn
 * on a white bitmap of its size mirrored in y, taken back as an image. */
static Imagen_t *i_copia_volteada(Imagen_t *imagen)
{
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(imagen, &ancho, &alto);
    // An image with a zero side has no bitmap to mirror; the caller takes NULL as nothing to draw.
    if (ancho == 0 || alto == 0)
        return NULL;
    DatosGraficos_t *temporal = dgrafwin_crea_temporal_ex(ancho, alto, FALSO, CIERTO, FALSO);
    if (temporal == NULL)
        return NULL;
    imagen_dibuja_ex(imagen, dgrafwin_HDC(temporal), 0, 0, (ublong)ancho, (ublong)alto, 1);
    // The copy has to be taken before the temporary device is destroyed, since its pixels come
    // from that device. The copy passes to the caller, which must destroy it.
    Imagen_t *copia = datgraf_dame_imagen_de_datos_graficos(temporal, 100);
    dgrafwin_destruyeConDC(&temporal);
    return copia;
}

static void i_dibujaImagenEscalada(void *datos, Imagen_t *imagen, ublong x, ublong y, ublong ancho, ublong alto,
                                   ubulong modo)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return;
    // With the origin at the bottom left a direct draw would come out upside down, so a mirrored
    // copy is drawn and then destroyed here. When no copy can be made nothing is drawn.
    if (dgw->origen_abajo_izda == CIERTO) {
        Imagen_t *volteada = i_copia_volteada(imagen);
        if (volteada != NULL) {
            imagen_dibuja_ex(volteada, dgw->hdc_actual, x, y, ancho, alto, modo);
            imagen_destruye(&volteada);
        }
    } else {
        imagen_dibuja_ex(imagen, dgw->hdc_actual, x, y, ancho, alto, modo);
    }
}

static void i_dibujaImagenRotadaDado3Puntos(void *datos, Imagen_t *imagen, ublong x1, ublong y1, ublong x2,
                                            ublong y2, ublong x3, ublong y3)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return;
    // The GDI+ context is made over hdc_actual for this one call and destroyed before returning;
    // the device keeps no reference to it.
    dgrafgdiplus_t *contexto = dgrafgdiplus_crea(dgw->hdc_actual);
    imagen_dibuja_rotado_dado_3_puntos(imagen, contexto, x1, y1, x2, y2, x3, y3);
    dgrafgdiplus_destruye(&contexto);
}

static void i_dibujaImagenConRecorte(void *datos, Imagen_t *imagen, ublong v1, ublong v2, ublong v3, ublong v4,
                                     ublong v5, ublong v6, ublong v7, ublong v8)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return;
    imagen_dibuja_con_recorte(imagen, dgw->hdc_actual, v1, v2, v3, v4, v5, v6, v7, v8);
}

static Imagen_t *i_dame_imagen_de_datos_graficos(void *datos, ubulong ppp)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL)
        return NULL;
    // GetCurrentObject lends the handle of the bitmap selected in the context. It still belongs to
    // the device, so it is not deleted here.
    HGDIOBJ bitmap = GetCurrentObject(dgw->hdc_actual, OBJ_BITMAP);
    return imagen_creaImagenDeBitmap(bitmap, dgw->hdc_actual, ppp);
}

/* ---- Saved background ---- */

static void i_guardaFondo(void *datos, void **fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    vst_assert_no_null(fondo);
    if (dgw == NULL || fondo == NULL)
        return;
    // *fondo must come in as NULL or as a bitmap saved earlier. The earlier one is deleted so that
    // repeated saves don't pile up bitmaps, and the NULL stays if the save fails below;
    // i_reponerFondo ignores a NULL background.
    if (*fondo != NULL) {
        DeleteObject((HGDIOBJ)*fondo);
        *fondo = NULL;
    }
    HDC hdc_memoria = CreateCompatibleDC(dgw->hdc_actual);
    // Made compatible with the device and not with hdc_memoria: a new memory context holds a
    // monochrome bitmap, and one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dgw->hdc_actual, ancho, alto);
    // Either creation can fail by itself; the one that succeeded is released and *fondo stays
    // NULL.
    if (hdc_memoria == NULL || bitmap == NULL) {
        if (bitmap != NULL)
            DeleteObject(bitmap);
        if (hdc_memoria != NULL)
            DeleteDC(hdc_memoria);
        return;
    }
    HGDIOBJ anterior = SelectObject(hdc_memoria, bitmap);
    BitBlt(hdc_memoria, 0, 0, ancho, alto, dgw->hdc_actual, x, y, SRCCOPY);
    // The bitmap must leave this context before it is handed out: GDI lets a bitmap be selected in
    // only one context at a time, and i_reponerFondo selects it in another.
    SelectObject(hdc_memoria, anterior);
    DeleteDC(hdc_memoria);
    *fondo = (void *)bitmap;
}

static void i_reponerFondo(void *datos, void *fondo, ublong x, ublong y, ublong ancho, ublong alto)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL || fondo == NULL)
        return;
    HDC hdc_memoria = CreateCompatibleDC(dgw->hdc_actual);
    if (hdc_memoria != NULL) {
        HGDIOBJ anterior = SelectObject(hdc_memoria, (HBITMAP)fondo);
        SetMapMode(hdc_memoria, GetMapMode(dgw->hdc_actual));
        BitBlt(dgw->hdc_actual, x, y, ancho, alto, hdc_memoria, 0, 0, SRCCOPY);
        SelectObject(hdc_memoria, anterior);
        DeleteDC(hdc_memoria);
    }
    // Runs even when no memory context could be made, so past the null checks the background is
    // always consumed. The caller's handle is dead from here on and must not be restored again.
    DeleteObject((HGDIOBJ)fondo);
}

/* ---- Point clouds ---- */

namespace {

/* Above this many points at a coarse scale the cloud is thinned. */
const ubulong i_MAX_PUNTOS_SIN_ACLARAR = 1000000;
// Thinning needs both conditions: more than a million points and a scale of 0.01 metres per pixel
// or coarser.
const double i_METROS_POR_PIXEL_GRUESO = 0.01;
const ubulong i_PUNTOS_POR_LOTE = 10;
const ubulong i_LOTES_ENTRE_CONSULTAS = 1000;
// Compared with differences of clock(), which on Windows counts milliseconds: a quarter of a
// second.
const clock_t i_TICKS_ENTRE_COPIAS = 250;

/* The drawing-interruption poll: a wheel turn, or a move with the middle
 * button held, waits in the queue; nothing is taken from it. */
bool i_usuario_mueve_la_vista(const DGrafWin_t *dgw)
{
    MSG msg;
    if (PeekMessageA(&msg, dgw->hwnd_comp, WM_MOUSEFIRST, WM_MOUSEWHEEL, PM_NOREMOVE | PM_NOYIELD) == FALSE)
        return false;
    return msg.message == WM_MOUSEWHEEL || (msg.message == WM_MOUSEMOVE && (msg.wParam & MK_MBUTTON) != 0);
}

// Hidden clouds count too, since only a null cloud or a null point array is skipped; the thinning
// step is worked out from this total.
ubulong i_num_total_puntos(const ArrPuntero *nubes)
{
    ubulong total = 0;
    for (ubulong i = 0; i < arr_NumElemsPuntero(nubes); i++) {
        const DatGrafNube_t *nube = arr_GetPunteroST(nubes, i, const DatGrafNube_t);
        if (nube != NULL && nube->puntos != NULL)
            total += arr_NumElemsPuntero(nube->puntos);
    }
    return total;
}

// Rounds to a pixel offset. The test is written in the negative so that a NaN fails it as well as
// a value outside the int range; both give INT_MAX. The caller adds its origin in 64 bits, so that
// sum can't overflow.
ublong i_a_pixel(double v)
{
    double r = defmath_round(v);
    if (!(r > (double)INT_MIN && r < (double)INT_MAX))
        return INT_MAX;
    return (ublong)r;
}

/* Batches of one-pixel segments in the colour they were asked in, and the
 * pen of the device put back at the end. */
struct i_trazador_t {
    HDC hdc;
    // Borrowed from the context, to be selected again at the end and never deleted here. The pen
    // in pluma, by contrast, is owned.
    HGDIOBJ pluma_original;
    HPEN pluma = NULL;
    ubulong color;
    ubulong puntos_lote = 0;
    // Starts at 1, so the first multiple of 1000, and with it the first poll, comes after 999
    // closed batches.
    ubulong lotes = 1;

    /* No colour is in force until the first point selects its pen. */
    explicit i_trazador_t(HDC dc) : hdc(dc), pluma_original(GetCurrentObject(dc, OBJ_PEN)), color(CLR_INVALID) {}
    ~i_trazador_t()
    {
        // The original pen goes back before the own one is deleted, because GDI objects must not
        // be deleted while selected in a context.
        SelectObject(hdc, pluma_original);
        if (pluma != NULL)
            DeleteObject(pluma);
    }
    // A copy would delete the same pen a second time.
    i_trazador_t(const i_trazador_t &) = delete;
    i_trazador_t &operator=(const i_trazador_t &) = delete;

    // An empty batch isn't counted, so closing twice in a row, or just after a tenth pixel, does
    // not advance lotes.
    void cierra_lote()
    {
        if (puntos_lote > 0) {
            puntos_lote = 0;
            lotes++;
        }
    }
    void pon_color(ubulong c)
    {
        // Runs of one colour keep their pen. The test of pluma forces a pen to be created for the
        // first point, whatever its colour.
        if (c == color && pluma != NULL)
            return;
        cierra_lote();
        HPEN nueva = CreatePen(PS_SOLID, 1, c);
        SelectObject(hdc, nueva);
        if (pluma != NULL)
            DeleteObject(pluma);
        pluma = nueva;
        color = c;
    }
    void pixel(ublong x, ublong y)
    {
        MoveToEx(hdc, x, y, NULL);
        // LineTo leaves out its end point, so the segment from (x, y) to (x, y + 1) paints the
        // single pixel (x, y).
        LineTo(hdc, x, y + 1);
        if (++puntos_lote == i_PUNTOS_POR_LOTE)
            cierra_lote();
    }
};

} // namespace

static void i_func_dibuja_nubes_puntos_3Dcons(void *datos, const void *escala_vista, const ArrPuntero *nubes)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    const DatGrafEscalaVista_t *escala = (const DatGrafEscalaVista_t *)escala_vista;
    if (nubes == NULL)
        return;
    // Counted before the device and scale are checked: a list without points returns quietly even
    // if those are null.
    ubulong total = i_num_total_puntos(nubes);
    if (total == 0)
        return;
    vst_assert_no_null(dgw);
    vst_assert_no_null(escala);
    if (dgw == NULL || escala == NULL)
        return;

    const RECT &area = dgw->limites;
    int64_t ancho = (int64_t)area.right - area.left, alto = (int64_t)area.bottom - area.top;
    if (ancho <= 0 || alto <= 0)
        return;
    // The extra byte covers the remainder of the division: an area of 10 by 3 has 30 bits, and 30
    // / 8 + 1 gives 4 bytes.
    std::vector<unsigned char> ocupados((size_t)(ancho * alto / 8 + 1), 0);

    double metros_por_pixel = escala->metros_por_pixel;
    bool aclarar = total > i_MAX_PUNTOS_SIN_ACLARAR && metros_por_pixel >= i_METROS_POR_PIXEL_GRUESO;
    // With 3,500,000 points the step is 3. Between one and two million it is 1, and only the
    // even-pixel rule below thins the cloud.
    ubulong paso = aclarar ? std::max<ubulong>(total / i_MAX_PUNTOS_SIN_ACLARAR, 1) : 1;

    // Its destructor restores the pen on leaving the function, also when the user interrupts the
    // drawing.
    i_trazador_t trazador(dgw->hdc_actual);
    bool con_doble_buffer = dgw->doble_buffer != NULL;
    clock_t t0 = con_doble_buffer ? clock() : 0;
    ubulong lotes_consultados = 0;
    bool parar = false;

    for (ubulong i = 0; i < arr_NumElemsPuntero(nubes) && parar == false; i++) {
        const DatGrafNube_t *nube = arr_GetPunteroST(nubes, i, const DatGrafNube_t);
        vst_assert_no_null(nube);
        if (nube == NULL || nube->visible != CIERTO || nube->puntos == NULL)
            continue;
        // Starting value for "no pixel yet", reset for each cloud. A point that happened to match
        // it would lie outside the area anyway, as px must be below area.right.
        int64_t ultimo_x = INT_MAX, ultimo_y = INT_MAX;
        ubulong num_puntos = arr_NumElemsPuntero(nube->puntos);
        for (ubulong j = 0; j < num_puntos; j += paso) {
            // lotes stays at the same multiple of 1000 while the batch fills or points are
            // skipped; lotes_consultados keeps that from polling the queue at every point.
            if (trazador.lotes % i_LOTES_ENTRE_CONSULTAS == 0 && trazador.lotes != lotes_consultados) {
                lotes_consultados = trazador.lotes;
                if (i_usuario_mueve_la_vista(dgw)) {
                    // The break only leaves this cloud; parar also ends the loop over the clouds.
                    parar = true;
                    break;
                }
                if (con_doble_buffer && clock() - t0 >= i_TICKS_ENTRE_COPIAS) {
                    dgrafbuffer_repon(dgw->doble_buffer);
                    t0 = clock();
                }
            }
            const DatGrafPuntoNube_t *punto = arr_GetPunteroST(nube->puntos, j, const DatGrafPuntoNube_t);
            vst_assert_no_null(punto);
            if (punto == NULL)
                continue;
            double x = punto->x, y = punto->y;
            // In the negative so that NaN coordinates are dropped too; points exactly on the
            // limits are kept.
            if (!(x >= escala->x_min && x <= escala->x_max && y >= escala->y_min && y <= escala->y_max))
                continue;
            int64_t px = (int64_t)escala->x_pixel + i_a_pixel((x - escala->x_min) / metros_por_pixel);
            int64_t py = (int64_t)escala->y_pixel + i_a_pixel((y - escala->y_min) / metros_por_pixel);
            // Scale coordinates grow upward and pixels downward, so the row is mirrored inside the
            // area: with top 0 and height 600, row 0 becomes 599 and row 599 becomes 0.
            py = area.top + (alto - 1) - (py - area.top);
            // A cheap exit for runs of neighbouring points that fall on one pixel, ahead of the
            // occupancy lookup.
            if (px == ultimo_x && py == ultimo_y)
                continue;
            // Both coordinates must be even, which leaves one pixel in four. Parity is taken after
            // the mirroring, on the final device position.
            if (aclarar && ((px & 1) != 0 || (py & 1) != 0))
                continue;
            // Must come before the bit is computed: a pixel outside the area would index outside
            // ocupados or mark another row.
            if (px < area.left || px >= area.right || py < area.top || py >= area.bottom)
                continue;
            // Bits run row by row, the highest bit of each byte first. In an area 10 wide, offset
            // (3, 2) is bit 23: byte 2, mask 0x01.
            int64_t bit = (py - area.top) * ancho + (px - area.left);
            unsigned char mascara = (unsigned char)(0x80u >> (bit % 8));
            if ((ocupados[(size_t)(bit / 8)] & mascara) != 0)
                continue;
            // The first point to reach a pixel keeps it, so clouds earlier in the list show over
            // later ones.
            ocupados[(size_t)(bit / 8)] |= mascara;
            trazador.pon_color(nube->color_uniforme == CIERTO ? nube->color : punto->color);
            trazador.pixel((ublong)px, (ublong)py);
            ultimo_x = px;
            ultimo_y = py;
        }
        trazador.cierra_lote();
    }
}

/* ---- Meshes ---- */

namespace {

// Borrowed arrays for one call of i_dibujaMesh. num_vertices is the smallest of their four
// lengths, so an index below it can be read in every one of them.
struct i_malla_t {
    const ArrLong *xs, *ys;
    const ArrPuntero *vectores;
    const ArrBool *aristas;
    ubulong num_vertices;
    HDC hdc;

    bool valido(ubulong v) const { return v < num_vertices && arr_GetPuntero(vectores, v) != NULL; }

    // Averages the vectors of the three vertices and looks at the z of the normalized result. The
    // small negative margin keeps edge-on faces, and a zero average keeps z at 0 without dividing,
    // so it passes too. For (1,0,0), (1,0,0), (1,0,-0.3) z is about -0.1 and the face is left out.
    // The indices must have passed valido, as the vectors are read unchecked.
    bool de_cara(ubulong a, ubulong b, ubulong c) const
    {
        const DatGrafVector3D_t *va = arr_GetPunteroST(vectores, a, const DatGrafVector3D_t);
        const DatGrafVector3D_t *vb = arr_GetPunteroST(vectores, b, const DatGrafVector3D_t);
        const DatGrafVector3D_t *vc = arr_GetPunteroST(vectores, c, const DatGrafVector3D_t);
        double x = (va->x + vb->x + vc->x) / 3., y = (va->y + vb->y + vc->y) / 3., z = (va->z + vb->z + vc->z) / 3.;
        double modulo = std::sqrt(x * x + y * y + z * z);
        if (modulo > 0.)
            z /= modulo;
        return z > -0.0001;
    }

    // The flag consulted is that of the starting vertex p, so (p, q) and (q, p) can give different
    // results; callers must pass the edges in the order of the face.
    void arista(ubulong p, ubulong q) const
    {
        if (arr_GetBool(aristas, p) == FALSO)
            return;
        MoveToEx(hdc, arr_GetLong(xs, p), arr_GetLong(ys, p), NULL);
        LineTo(hdc, arr_GetLong(xs, q), arr_GetLong(ys, q));
    }
};

bool i_es_triangulos(ubulong tipo)
{
    return tipo == DATGRAF_PRIMITIVA_TRIANGULOS || tipo == DATGRAF_PRIMITIVA_TIRA_TRIANGULOS ||
           tipo == DATGRAF_PRIMITIVA_ABANICO_TRIANGULOS;
}

ubulong i_num_triangulos(ubulong tipo, ubulong n)
{
    if (tipo == DATGRAF_PRIMITIVA_TRIANGULOS)
        return n / 3;
    // The guard stops the unsigned subtraction from wrapping below two indices. Seven indices give
    // five triangles in a strip or fan, but two in a list, with one index left over.
    return n >= 3 ? n - 2 : 0;
}

// Moves positions in the index list, not vertex numbers. A fan keeps p[0] fixed. A strip tells its
// parity from the order of p[0] and p[1]: (0,1,2), (2,1,3), (2,3,4), (4,3,5). The swap keeps the
// same turning sense in every triangle.
void i_siguiente_triangulo(ubulong tipo, ubulong p[3])
{
    if (tipo == DATGRAF_PRIMITIVA_TRIANGULOS) {
        p[0] += 3, p[1] += 3, p[2] += 3;
    } else if (tipo == DATGRAF_PRIMITIVA_ABANICO_TRIANGULOS) {
        p[1]++, p[2]++;
    } else if (p[0] < p[1]) {
        /* Strip: an even triangle (i, i+1, i+2) is followed by (i+2, i+1, i+3). */
        ubulong i = p[0];
        p[0] = i + 2, p[1] = i + 1, p[2] = i + 3;
    } else {
        /* ... and an odd one (n+1, n, n+2) by (n+1, n+2, n+3). */
        ubulong n = p[1];
        p[0] = n + 1, p[1] = n + 2, p[2] = n + 3;
    }
}

ubulong i_num_quads(ubulong tipo, ubulong n)
{
    if (tipo == DATGRAF_PRIMITIVA_QUADS)
        return n / 4;
    // A strip's first quad takes four indices and each further one two more: 6 give two quads, and
    // so do 7, the odd one being ignored.
    if (tipo == DATGRAF_PRIMITIVA_TIRA_QUADS)
        return n >= 4 ? (n - 2) / 2 : 0;
    return 0;
}

void i_siguiente_quad(ubulong tipo, ubulong p[4])
{
    ubulong avance = tipo == DATGRAF_PRIMITIVA_QUADS ? 4 : 2;
    for (int i = 0; i < 4; i++)
        p[i] += avance;
}

void i_dibuja_triangulos(const i_malla_t &m, ubulong tipo, const ArrULong *indices)
{
    ubulong n = i_num_triangulos(tipo, arr_NumElemsULong(indices));
    ubulong p[3] = {0, 1, 2};
    for (ubulong t = 0; t < n; t++, i_siguiente_triangulo(tipo, p)) {
        ubulong a = arr_GetULong(indices, p[0]), b = arr_GetULong(indices, p[1]), c = arr_GetULong(indices, p[2]);
        // The order matters: de_cara reads the three vectors, so it may only run once valido has
        // accepted all three indices.
        if (!m.valido(a) || !m.valido(b) || !m.valido(c) || !m.de_cara(a, b, c))
            continue;
        m.arista(a, b);
        m.arista(b, c);
        m.arista(c, a);
    }
}

void i_dibuja_quads(const i_malla_t &m, ubulong tipo, const ArrULong *indices)
{
    // i_dibujaMesh sends every type that isn't a triangle one here, so unknown types are reported
    // at this point and draw nothing.
    if (tipo != DATGRAF_PRIMITIVA_QUADS && tipo != DATGRAF_PRIMITIVA_TIRA_QUADS) {
        vst_default_error();
        return;
    }
    ubulong n = i_num_quads(tipo, arr_NumElemsULong(indices));
    ubulong p[4] = {0, 1, 2, 3};
    for (ubulong q = 0; q < n; q++, i_siguiente_quad(tipo, p)) {
        ubulong a = arr_GetULong(indices, p[0]), b = arr_GetULong(indices, p[1]);
        // A strip lists its vertices in zigzag, so positions 0, 1, 2, 3 are taken as 0, 1, 3, 2 to
        // go round the outline; otherwise two of the edges would cross.
        ubulong c = arr_GetULong(indices, tipo == DATGRAF_PRIMITIVA_QUADS ? p[2] : p[3]);
        ubulong d = arr_GetULong(indices, tipo == DATGRAF_PRIMITIVA_QUADS ? p[3] : p[2]);
        if (!m.valido(a) || !m.valido(b) || !m.valido(c) || !m.valido(d))
            continue;
        // The quad is split along the diagonal a-c and each half tested by itself. With both
        // facing, only the outline is drawn; with one, that triangle is drawn with the diagonal as
        // its third edge.
        bool primero = m.de_cara(a, b, c), segundo = m.de_cara(c, d, a);
        if (primero && segundo) {
            m.arista(a, b);
            m.arista(b, c);
            m.arista(c, d);
            m.arista(d, a);
        } else if (primero) {
            m.arista(a, b);
            m.arista(b, c);
            m.arista(c, a);
        } else if (segundo) {
            m.arista(c, d);
            m.arista(d, a);
            m.arista(a, c);
        }
    }
}

} // namespace

static void i_dibujaMesh(void *datos, const ArrLong *xs, const ArrLong *ys, const ArrPuntero *vectores,
                         const ArrBool *aristas, const ArrULong *tipos, const ArrPuntero *indices)
{
    DGrafWin_t *dgw = (DGrafWin_t *)datos;
    vst_assert_no_null(dgw);
    if (dgw == NULL || xs == NULL || ys == NULL || vectores == NULL || aristas == NULL || tipos == NULL ||
        indices == NULL)
        return;
    ubulong num_primitivas = arr_NumElemsULong(tipos);
    if (num_primitivas != arr_NumElemsPuntero(indices))
        error_interno("num_primitivas == arr_NumElemsPunteroTD(inds_todas_las_caras, ArrULong)", VST_LUGAR, __LINE__, 0);
    // After a mismatch is reported, the drawing goes on with the pairs of type and index list that
    // exist in both arrays.
    num_primitivas = std::min(num_primitivas, arr_NumElemsPuntero(indices));
    i_malla_t m = {xs, ys, vectores, aristas,
                   std::min({arr_NumElemsLong(xs), arr_NumElemsLong(ys), arr_NumElemsPuntero(vectores),
                             arr_NumElemsBool(aristas)}),
                   dgw->hdc_actual};
    for (ubulong i = 0; i < num_primitivas; i++) {
        ubulong tipo = arr_GetULong(tipos, i);
        const ArrULong *indices_primitiva = arr_GetPunteroST(indices, i, const ArrULong);
        // A primitive without an index list is left out and the rest are still drawn.
        if (indices_primitiva == NULL)
            continue;
        if (i_es_triangulos(tipo))
            i_dibuja_triangulos(m, tipo, indices_primitiva);
        else
            i_dibuja_quads(m, tipo, indices_primitiva);
    }
}

// Fills the device's table of operations. Each of these functions casts its datos to DGrafWin_t,
// so the table must only be used with a device record of that type.
void dgrafwin_instala_imagenes(DatosGraficos_t *graf)
{
    graf->dibujaImagenEscalada = i_dibujaImagenEscalada;
    graf->dibujaImagenRotadaDado3Puntos = i_dibujaImagenRotadaDado3Puntos;
    graf->dibujaImagenConRecorte = i_dibujaImagenConRecorte;
    graf->func_dibuja_nubes_puntos_3Dcons = i_func_dibuja_nubes_puntos_3Dcons;
    graf->dibujaMesh = i_dibujaMesh;
    graf->guardaFondo = i_guardaFondo;
    graf->reponerFondo = i_reponerFondo;
    graf->dame_imagen_de_datos_graficos = i_dame_imagen_de_datos_graficos;
}
