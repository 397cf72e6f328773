// Draws the library's shared built-in icons as Windows icon files.
//
//   dibuja_iconos <folder>
//
// Run once by hand when a picture changes (the build target vst_dibuja_iconos
// builds it on Linux); the files it writes are kept under resources/icons/ and
// embedded at build time. Each picture is described on a 16-unit square and
// sampled at every image size of its file; every image is an uncompressed
// device-independent bitmap with its transparency mask, at the colour depth
// the file lists (4 and 8 bits through a palette, 24 and 32 bits direct, the
// 32-bit ones with an alpha channel).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Turns small drawing functions into icon files. main walks a table of names, pictures and image
// sizes; fichero_ico builds one file in memory, calling imagen_dib for each image, and that asks
// muestra for the colour of each pixel, which in turn samples the picture at several points.
// Pictures keep no state and are layered by order: the first test that matches a point returns its
// colour, so what lies in front has to be tested first. A colour with zero alpha means that
// nothing was drawn there, and the pictures built from other pictures rely on this.
struct Color {
    double r = 0, g = 0, b = 0, a = 0; // 0..255, a 0..1
};

constexpr Color rgb(int r, int g, int b) { return {double(r), double(g), double(b), 1.0}; }
constexpr Color TRANSPARENTE{};

// A picture: the colour at a point of the 16 x 16 square.
using Dibujo = std::function<Color(double x, double y)>;

double dseg(double px, double py, double ax, double ay, double bx, double by)
{
    // Projects the point on the line and clamps the position to the segment, so strokes get round
    // ends. For the segment (8, 3.5)-(8, 13.5), the point (8, 15.5) has t = 1.2, clamped to 1, and
    // a distance of 2. The two ends must differ, or the division is by zero.
    double dx = bx - ax, dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    double qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

double dist(double px, double py, double cx, double cy) { return std::hypot(px - cx, py - cy); }

bool rect(double x, double y, double x0, double y0, double x1, double y1)
{
    // The right and bottom edges are left out, so rectangles that share an edge never claim the
    // same point.
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool borde_rect(double x, double y, double x0, double y0, double x1, double y1, double grosor)
{
    // The frame grows inwards from the given rectangle; its outer size does not depend on the
    // thickness.
    return rect(x, y, x0, y0, x1, y1) && !rect(x, y, x0 + grosor, y0 + grosor, x1 - grosor, y1 - grosor);
}

struct Punto {
    double x, y;
};

bool poligono(double x, double y, const std::vector<Punto> &p)
{
    bool dentro = false;
    size_t n = p.size();
    // Even-odd rule: each edge crossed by a ray running to the right flips the result. j trails i
    // and starts at the last vertex, which closes the outline. With no vertices the loop does not
    // run and the answer is false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = p[i].x, yi = p[i].y, xj = p[j].x, yj = p[j].y;
        // The first test lets through only edges with one end above y and the other not, so yj -
        // yi cannot be zero in the division and a shared vertex is not counted twice.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi))
            dentro = !dentro;
    }
    return dentro;
}

const Color NEGRO = rgb(0, 0, 0), BLANCO = rgb(255, 255, 255), GRIS = rgb(128, 128, 128),
            GRIS_CLARO = rgb(192, 192, 192), AZUL = rgb(0, 0, 255), AZUL_OSCURO = rgb(0, 0, 128),
            ROJO = rgb(255, 0, 0), ROJO_OSCURO = rgb(128, 0, 0), VERDE = rgb(0, 128, 0),
            AMARILLO = rgb(255, 255, 0), OLIVA = rgb(128, 128, 0);

// Tick from lower left to upper right.
bool tick(double x, double y, double grosor)
{
    // The thickness is a distance from the centre line, so 1.1 draws a stroke 2.2 wide. Both
    // strokes share the point (6.5, 12), which leaves no gap at the corner.
    return dseg(x, y, 3, 8.5, 6.5, 12) < grosor || dseg(x, y, 6.5, 12, 13, 4) < grosor;
}

Color buscar(double x, double y)
{
    // The handle comes first because its upper end, about 4.2 from the lens centre, lies on the
    // ring and has to cover it.
    if (dseg(x, y, 9.5, 9.5, 14, 14) < 1.4)
        return NEGRO;
    double d = dist(x, y, 6.5, 6.5);
    if (d < 4.5 && d >= 3.3)
        return AZUL_OSCURO;
    if (d < 3.3)
        return rgb(0, 255, 255);
    return TRANSPARENTE;
}

Color cancel(double x, double y)
{
    if (dseg(x, y, 3.5, 3.5, 12.5, 12.5) < 1.6 || dseg(x, y, 12.5, 3.5, 3.5, 12.5) < 1.6)
        return ROJO;
    return TRANSPARENTE;
}

Color casilla(double x, double y, bool marcada)
{
    // The tick is tested before the frame and the white inside, so it stays whole where it crosses
    // them.
    if (marcada && tick(x, y, 1.1))
        return rgb(0, 140, 40);
    if (borde_rect(x, y, 1.5, 1.5, 14.5, 14.5, 1.0))
        return rgb(60, 60, 60);
    if (rect(x, y, 1.5, 1.5, 14.5, 14.5))
        return BLANCO;
    return TRANSPARENTE;
}

Color comprobeluels(double x, double y)
{
    // A column header with its rows, and a tick over them.
    if (tick(x, y, 1.0))
        return VERDE;
    if (rect(x, y, 1, 1, 15, 4))
        return AZUL_OSCURO;
    for (double fila : {6.0, 9.5, 13.0})
        if (rect(x, y, 1, fila, 15, fila + 1.5))
            return GRIS;
    return TRANSPARENTE;
}

Color hoja(double x, double y, double x0, double y0)
{
    // The sheet is 8 wide and 10 high, with its upper left corner at (x0, y0).
    if (borde_rect(x, y, x0, y0, x0 + 8, y0 + 10, 1))
        return NEGRO;
    if (rect(x, y, x0, y0, x0 + 8, y0 + 10)) {
        // Gives text lines at 3, 5 and 7 below the top edge.
        for (double linea = y0 + 3; linea < y0 + 9; linea += 2)
            if (rect(x, y, x0 + 2, linea, x0 + 6, linea + 1))
                return GRIS;
        return BLANCO;
    }
    return TRANSPARENTE;
}

Color copiarpp(double x, double y)
{
    Color c = hoja(x, y, 6, 5);
    // The front sheet wins wherever it has drawn anything; the back one shows only where the front
    // is transparent.
    return c.a > 0 ? c : hoja(x, y, 2, 1);
}

Color pegarpp(double x, double y)
{
    // A clipboard with a sheet on it.
    Color c = hoja(x, y, 7, 5);
    if (c.a > 0)
        return c;
    // The clip is tested before the board, because the two overlap between y = 1.5 and y = 3.
    if (rect(x, y, 5, 0.5, 10, 3))
        return GRIS_CLARO;
    if (rect(x, y, 2, 1.5, 13, 15))
        return rgb(128, 64, 0);
    return TRANSPARENTE;
}

// A grid of 3 x 3 cells; the part copied (0 the whole table, 1 the middle
// column, 2 the middle cell) is filled.
Color rejilla(double x, double y, int parte)
{
    if (!rect(x, y, 1, 2, 15, 14))
        return TRANSPARENTE;
    for (double linea : {1.0, 5.5, 10.0, 14.0})
        if (rect(x, y, linea, 2, linea + 1, 14))
            return GRIS;
    for (double linea : {2.0, 6.0, 10.0, 13.0})
        if (rect(x, y, 1, linea, 15, linea + 1))
            return GRIS;
    // The ranges reach over the grid lines, but points on a line have already returned grey, so
    // just the inside of the cells is filled: the middle column is blue from x = 6.5 to 10.
    bool lleno = parte == 0 || (parte == 1 && rect(x, y, 5.5, 2, 11, 14)) || (parte == 2 && rect(x, y, 5.5, 6, 11, 11));
    return lleno ? rgb(120, 170, 230) : BLANCO;
}

// A line of text (grey boxes) with the part a search matches in blue: 0 the
// start, 1 the middle, 2 the end, 3 the whole line.
Color texto_buscado(double x, double y, int parte)
{
    if (!rect(x, y, 1, 6, 15, 10))
        return TRANSPARENTE;
    // The marked span runs from 1 to 6, 5.5 to 10.5, 10 to 15 or 1 to 15 for parts 0 to 3. It is 4
    // units high and the grey text only 2, so the match stands out above and below the line.
    double x0 = parte == 0 || parte == 3 ? 1 : parte == 1 ? 5.5 : 10;
    double x1 = parte == 2 || parte == 3 ? 15 : parte == 1 ? 10.5 : 6;
    if (rect(x, y, x0, 6, x1, 10))
        return AZUL;
    return rect(x, y, 1, 7, 15, 9) ? GRIS : TRANSPARENTE;
}

Color flecha(double x, double y, bool abajo)
{
    // The outline points up; for the down arrow y is mirrored, so y = 14.5 lands on the tip at
    // 1.5.
    double yy = abajo ? 16 - y : y;
    if (poligono(x, yy, {{8, 1.5}, {14, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {2, 8}}))
        return rgb(0, 160, 0);
    return TRANSPARENTE;
}

Color imgfoco(double x, double y)
{
    // A right-pointing mark.
    if (poligono(x, y, {{3, 2}, {12, 8}, {3, 14}}))
        return rgb(255, 128, 0);
    return TRANSPARENTE;
}

Color circulo_con(double x, double y, Color fondo, const std::function<bool(double, double)> &signo)
{
    double d = dist(x, y, 8, 8);
    if (d >= 7.5)
        return TRANSPARENTE;
    if (signo(x, y))
        return BLANCO;
    // The outermost 0.7 units are darkened to 60%, so rgb(30, 100, 210) gets a rim of (18, 60,
    // 126).
    return d >= 6.8 ? Color{fondo.r * 0.6, fondo.g * 0.6, fondo.b * 0.6, 1} : fondo;
}

Color info2(double x, double y)
{
    return circulo_con(x, y, rgb(30, 100, 210), [](double x, double y) {
        // A dot, a stem, a small serif at its upper left and a foot.
        return dist(x, y, 8, 4.3) < 1.2 || rect(x, y, 7, 6.5, 9, 12.5) || rect(x, y, 6, 6.5, 7, 7.5) ||
               rect(x, y, 6, 11.5, 10, 12.5);
    });
}

Color interrog(double x, double y)
{
    return circulo_con(x, y, rgb(30, 100, 210), [](double x, double y) {
        double d = dist(x, y, 8, 6);
        // A ring with its lower left quarter removed; the stem goes on from the open end near the
        // middle, with the dot below it.
        bool arco = d < 3.2 && d >= 1.7 && !(y > 6 && x < 8);
        return arco || rect(x, y, 7.2, 7.5, 8.8, 9.8) || dist(x, y, 8, 12) < 1.1;
    });
}

Color libroab(double x, double y)
{
    // Two open pages meeting at the spine.
    if (dseg(x, y, 8, 3.5, 8, 13.5) < 0.6)
        return NEGRO;
    bool izquierda = poligono(x, y, {{1, 3}, {8, 4}, {8, 14}, {1, 13}});
    bool derecha = poligono(x, y, {{8, 4}, {15, 3}, {15, 13}, {8, 14}});
    if (izquierda || derecha) {
        double base = izquierda ? 1.5 : 9.5;
        for (double linea = 6; linea < 12; linea += 2)
            if (rect(x, y, base, linea, base + 5, linea + 0.8))
                return GRIS;
        return izquierda ? BLANCO : rgb(255, 255, 224);
    }
    // Reached only outside the pages, so the cover shows as a dark edge around them.
    if (poligono(x, y, {{0.5, 4}, {8, 5}, {15.5, 4}, {15.5, 14.5}, {8, 15}, {0.5, 14.5}}))
        return AZUL_OSCURO;
    return TRANSPARENTE;
}

Color ok(double x, double y)
{
    return tick(x, y, 1.6) ? VERDE : TRANSPARENTE;
}

Color proceso(double x, double y)
{
    // A gear: eight teeth round a ring with a hole.
    double d = dist(x, y, 8, 8);
    double angulo = std::atan2(y - 8, x - 8);
    // The cosine of eight times the angle peaks eight times in a turn. At 0 degrees it is 1 and
    // the radius is 7.3, a tooth; at 22.5 degrees it is -1 and the radius falls to 5.6, a gap.
    double diente = std::cos(angulo * 8) > 0.2 ? 7.3 : 5.6;
    if (d < 2)
        return TRANSPARENTE;
    if (d < diente)
        return d < 3 ? GRIS : OLIVA;
    return TRANSPARENTE;
}

Color ubixico(double x, double y)
{
    // A blue tile with a white bracket and a yellow dot.
    bool esquina = (x < 2.5 && y < 2.5 && dist(x, y, 2.5, 2.5) > 2) ||
                   (x > 13.5 && y < 2.5 && dist(x, y, 13.5, 2.5) > 2) ||
                   (x < 2.5 && y > 13.5 && dist(x, y, 2.5, 13.5) > 2) ||
                   (x > 13.5 && y > 13.5 && dist(x, y, 13.5, 13.5) > 2);
    // Each corner is cut back to an arc of radius 2 around a centre 2 units in from both edges.
    if (!rect(x, y, 0.5, 0.5, 15.5, 15.5) || esquina)
        return TRANSPARENTE;
    if (dist(x, y, 11.5, 4.5) < 1.6)
        return AMARILLO;
    // A tall left upright and a short right one stand on the lower half of a ring. The ring's
    // radii 4.5 and 2 around x = 8 meet the uprights' edges at 3.5, 6, 10 and 12.5, and the dot
    // sits above the short one.
    bool u = (rect(x, y, 3.5, 3.5, 6, 10) || rect(x, y, 10, 7, 12.5, 10) ||
              (y >= 10 && dist(x, y, 8, 10) < 4.5 && dist(x, y, 8, 10) >= 2));
    if (u)
        return BLANCO;
    return rgb(0, 70, 160);
}

// With every sample transparent, the file holds black pixels under a fully set mask.
Color vacio(double, double) { return TRANSPARENTE; }

// The appearance dialog's pictures (module folder cfgprogfont/).
Color sol(double x, double y)
{
    // A yellow disc with eight rays.
    double d = dist(x, y, 8, 8);
    if (d < 3.6)
        return d >= 3.0 ? rgb(230, 150, 0) : AMARILLO;
    for (int i = 0; i < 8; ++i) {
        double a = i * 3.14159265358979 / 4;
        // Each ray runs from radius 5 to 7, leaving a gap around the disc of radius 3.6. For i = 2
        // it goes from (8, 13) to (8, 15).
        if (dseg(x, y, 8 + 5 * std::cos(a), 8 + 5 * std::sin(a), 8 + 7 * std::cos(a), 8 + 7 * std::sin(a)) < 0.8)
            return rgb(240, 170, 0);
    }
    return TRANSPARENTE;
}

Color luna(double x, double y)
{
    // A crescent: a disc with a shifted disc taken out, on no background.
    if (dist(x, y, 8, 8) < 6.5 && dist(x, y, 11, 5.5) >= 5.2)
        return dist(x, y, 8, 8) >= 5.8 ? rgb(40, 40, 90) : rgb(90, 100, 170);
    return TRANSPARENTE;
}

Color aspecto(double x, double y)
{
    // A screen whose left half is light and right half dark, on a stand.
    if (borde_rect(x, y, 1, 2, 15, 12, 1))
        return rgb(60, 60, 60);
    if (rect(x, y, 2, 3, 8, 11))
        return rgb(250, 250, 240);
    if (rect(x, y, 8, 3, 14, 11))
        return rgb(45, 45, 55);
    if (rect(x, y, 7, 12, 9, 14) || rect(x, y, 4.5, 14, 11.5, 15))
        return GRIS;
    return TRANSPARENTE;
}


// Palettes of the paletted images.
std::vector<std::array<uint8_t, 3>> paleta(int bits)
{
    std::vector<std::array<uint8_t, 3>> p;
    if (bits == 4) {
        p = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
             {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
             {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        return p;
    }
    // Six levels per channel, 51 apart, give 216 colours, and black comes first. Both palettes
    // must keep black at index 0, because imagen_dib uses that index for transparent pixels.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
    for (int i = 0; p.size() < 256; ++i) {
        // Fills the 40 places left with greys from 8 to 242, so the table has exactly the 256
        // entries an 8-bit image expects.
        int v = 8 + i * 6;
        p.push_back({uint8_t(v), uint8_t(v), uint8_t(v)});
    }
    return p;
}

int mas_cercano(const std::vector<std::array<uint8_t, 3>> &p, const Color &c)
{
    int mejor = 0;
    double dmin = 1e30;
    for (size_t i = 0; i < p.size(); ++i) {
        double dr = p[i][0] - c.r, dg = p[i][1] - c.g, db = p[i][2] - c.b;
        double d = dr * dr + dg * dg + db * db;
        // Compares squared distances; on a tie the earlier entry stays. In the 8-bit palette
        // rgb(60, 60, 60) picks the added grey 62 and not the cube's 51. Alpha plays no part.
        if (d < dmin) {
            dmin = d;
            mejor = int(i);
        }
    }
    return mejor;
}

// A square image with its side in pixels and its bits per pixel; imagen_dib writes pixels only for
// 4, 8, 24 and 32 bits.
struct Imagen {
    int lado;
    int bits;
};

// The colour of a pixel, averaged over 4 x 4 samples.
// A colour wheel: hues around, white towards the centre.
Color rueda_colores(double x, double y)
{
    double dx = x - 8, dy = y - 8, r = std::hypot(dx, dy);
    if (r > 7.5)
        return TRANSPARENTE;
    if (r > 6.8)
        return rgb(60, 60, 60);
    // Angle 0, to the right, gives 3, which is cyan, and red lies on the left. An angle of exactly
    // pi gives 6, which the remainder below folds back to 0, the same red.
    double h = (std::atan2(dy, dx) + M_PI) / (2 * M_PI) * 6; // 0..6
    double f = h - std::floor(h);
    double c[3];
    // In each sixth of the turn one channel is full, one is off and one ramps with f. Neighbours
    // meet without a step: case 0 ends at (1, 1, 0), where case 1 begins.
    switch (int(h) % 6) {
    case 0: c[0] = 1, c[1] = f, c[2] = 0; break;
    case 1: c[0] = 1 - f, c[1] = 1, c[2] = 0; break;
    case 2: c[0] = 0, c[1] = 1, c[2] = f; break;
    case 3: c[0] = 0, c[1] = 1 - f, c[2] = 1; break;
    case 4: c[0] = f, c[1] = 0, c[2] = 1; break;
    default: c[0] = 1, c[1] = 0, c[2] = 1 - f; break;
    }
    // Goes from 1 at the centre to 0 at the rim. It cannot turn negative, because radii above 6.8
    // have already returned. Halfway out, at 3.4, a channel that is off is lifted to 127.5.
    double blanco = 1 - r / 6.8;
    auto mezcla = [&](double v) { return 255 * (v + (1 - v) * blanco); };
    return {mezcla(c[0]), mezcla(c[1]), mezcla(c[2]), 1.0};
}

// ---- Multiple-document frame: window glyphs ----

// A window with its title bar, at (x0, y0)-(x1, y1).
Color ventana(double x, double y, double x0, double y0, double x1, double y1, Color titulo)
{
    if (borde_rect(x, y, x0, y0, x1, y1, 1))
        return AZUL_OSCURO;
    // The frame takes the first of these 3 units, so 2 units of title colour remain visible.
    if (rect(x, y, x0, y0, x1, y0 + 3))
        return titulo;
    if (rect(x, y, x0, y0, x1, y1))
        return BLANCO;
    return TRANSPARENTE;
}

// Puts a in front of b. Both are already computed when it is called, so it suits pictures that are
// cheap to evaluate.
Color primero(Color a, Color b) { return a.a > 0 ? a : b; }

Color flecha_horizontal(double x, double y, bool derecha, Color color)
{
    double punta = derecha ? 14 : 2, base = derecha ? 8 : 8;
    if (poligono(x, y, {{punta, 8}, {base, 3}, {base, 13}}))
        return color;
    // The shaft fills the half that the head leaves free; the two meet at x = 8.
    if (rect(x, y, derecha ? 2 : 8, 6.5, derecha ? 8 : 14, 9.5))
        return color;
    return TRANSPARENTE;
}

Color minimizar(double x, double y) { return rect(x, y, 3, 11, 13, 13.5) ? NEGRO : TRANSPARENTE; }

Color restaurar(double x, double y)
{
    if (borde_rect(x, y, 6, 2, 14, 10, 1.5))
        return NEGRO;
    if (rect(x, y, 2, 6, 10, 14) && borde_rect(x, y, 2, 6, 10, 14, 1.5))
        return NEGRO;
    return TRANSPARENTE;
}

Color cerrar_ventana(double x, double y)
{
    return dseg(x, y, 3.5, 3.5, 12.5, 12.5) < 1.3 || dseg(x, y, 12.5, 3.5, 3.5, 12.5) < 1.3 ? NEGRO : TRANSPARENTE;
}

Color cascada(double x, double y)
{
    // The lower right window is the front one; each window behind it is shifted 2.5 units up and
    // to the left.
    Color c = ventana(x, y, 6, 6, 15, 15, AZUL);
    if (c.a > 0)
        return c;
    c = ventana(x, y, 3.5, 3.5, 12.5, 12.5, AZUL);
    if (c.a > 0)
        return c;
    return ventana(x, y, 1, 1, 10, 10, AZUL);
}

// The half unit between the two windows stays transparent, so they do not merge into one.
Color mosaico_h(double x, double y) { return primero(ventana(x, y, 1, 1, 15, 8, AZUL), ventana(x, y, 1, 8.5, 15, 15, AZUL)); }

Color mosaico_v(double x, double y) { return primero(ventana(x, y, 1, 1, 8, 15, AZUL), ventana(x, y, 8.5, 1, 15, 15, AZUL)); }

Color menu_ventanas(double x, double y) { return ventana(x, y, 1, 2, 15, 14, AZUL); }

// A small window with a sign over its lower right part.
Color ventana_con(double x, double y, const std::function<Color(double, double)> &signo)
{
    // The sign is asked first so that it covers the window. The window stops at 12, leaving the
    // rest of the square for the part of the sign that sticks out.
    return primero(signo(x, y), ventana(x, y, 1, 1, 12, 12, AZUL));
}

Color abrir_nueva(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        return rect(x, y, 11, 8, 13, 16) || rect(x, y, 8, 11, 16, 13) ? VERDE : TRANSPARENTE;
    });
}

Color renombrar(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        return dseg(x, y, 8, 15, 15, 8) < 1.3 ? OLIVA : TRANSPARENTE;
    });
}

Color cerrar_rb(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        return dseg(x, y, 9, 9, 15, 15) < 1.2 || dseg(x, y, 15, 9, 9, 15) < 1.2 ? ROJO : TRANSPARENTE;
    });
}

Color anterior_rb(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        return poligono(x, y, {{7, 12.5}, {12, 8.5}, {12, 16}}) || rect(x, y, 11, 11, 16, 14) ? VERDE : TRANSPARENTE;
    });
}

Color siguiente_rb(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        // Mirror image of the arrow in anterior_rb about x = 11.5: the tip moves from 7 to 16 and
        // the shaft from 11..16 to 7..12. A change to one should be made in both.
        return poligono(x, y, {{16, 12.5}, {11, 8.5}, {11, 16}}) || rect(x, y, 7, 11, 12, 14) ? VERDE : TRANSPARENTE;
    });
}

Color ordenar(double x, double y)
{
    return ventana_con(x, y, [](double x, double y) {
        return poligono(x, y, {{12, 6}, {9, 10}, {15, 10}}) || poligono(x, y, {{12, 16}, {9, 12}, {15, 12}})
                   ? VERDE
                   : TRANSPARENTE;
    });
}

Color mas_ventanas(double x, double y)
{
    for (double cx : {9.0, 12.0, 15.0})
        if (dist(x, y, cx, 14) < 1.1)
            return NEGRO;
    return primero(ventana(x, y, 4, 1, 15, 10, AZUL), ventana(x, y, 1, 3, 12, 12, AZUL));
}

Color muestra(const Dibujo &d, int lado, int px, int py)
{
    Color suma;
    const int n = 4;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Samples sit at the centres of a 4 x 4 grid inside the pixel, scaled to the 16-unit
            // square. In a 16-pixel image, pixel 0 is sampled at 0.125, 0.375, 0.625 and 0.875.
            double x = (px + (i + 0.5) / n) * 16.0 / lado;
            double y = (py + (j + 0.5) / n) * 16.0 / lado;
            Color c = d(x, y);
            // Weighting by alpha keeps transparent samples, which are black, from darkening the
            // edges. With 8 red samples out of 16 the result is still full red, with alpha 0.5.
            suma.r += c.r * c.a;
            suma.g += c.g * c.a;
            suma.b += c.b * c.a;
            suma.a += c.a;
        }
    // Skipped when no sample drew anything, which avoids dividing by zero and leaves a transparent
    // black.
    if (suma.a > 0) {
        suma.r /= suma.a;
        suma.g /= suma.a;
        suma.b /= suma.a;
    }
    suma.a /= n * n;
    return suma;
}

void pon16(std::vector<uint8_t> &v, unsigned x)
{
    // Icon files store numbers with the lowest byte first, whatever the machine's own order.
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void pon32(std::vector<uint8_t> &v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(uint8_t(x >> (8 * i)));
}

std::vector<uint8_t> imagen_dib(const Dibujo &d, const Imagen &im)
{
    const int lado = im.lado, bits = im.bits;
    // Rows are padded to whole groups of 4 bytes. At 8 bits, 14 pixels need 112 bits and take 16
    // bytes; the one-bit mask rows follow the same rule, so 48 pixels take 8 bytes and not 6.
    const size_t fila_xor = ((size_t(lado) * bits + 31) / 32) * 4;
    const size_t fila_and = ((size_t(lado) + 31) / 32) * 4;
    std::vector<uint8_t> v;
    pon32(v, 40);
    pon32(v, uint32_t(lado));
    // In an icon the height in the header counts the colour rows and the mask rows together, hence
    // twice the side.
    pon32(v, uint32_t(lado * 2));
    pon16(v, 1);
    pon16(v, unsigned(bits));
    pon32(v, 0);
    pon32(v, uint32_t((fila_xor + fila_and) * lado));
    pon32(v, 0);
    pon32(v, 0);
    // Zero colours used means the full table for the bit depth, so paleta has to return 16 or 256
    // entries to match.
    pon32(v, 0);
    pon32(v, 0);
    std::vector<std::array<uint8_t, 3>> p;
    if (bits <= 8) {
        p = paleta(bits);
        for (const auto &e : p) {
            // Palette entries are stored as blue, green, red and a zero byte.
            v.push_back(e[2]);
            v.push_back(e[1]);
            v.push_back(e[0]);
            v.push_back(0);
        }
    }
    // A set mask bit marks a transparent pixel, so the image starts out fully opaque.
    std::vector<uint8_t> mascara(fila_and * lado, 0);
    std::vector<uint8_t> xorb(fila_xor * lado, 0);
    for (int y = 0; y < lado; ++y) {
        int fila = lado - 1 - y; // bottom-up
        uint8_t *dst = &xorb[fila_xor * fila];
        for (int x = 0; x < lado; ++x) {
            Color c = muestra(d, lado, x, y);
            // With 32 bits the alpha channel carries soft edges, so only wholly empty pixels are
            // masked. At the other depths a pixel is either in or out: 8 of 16 covered samples
            // keep it, 7 drop it.
            bool transparente = bits == 32 ? c.a <= 0.0 : c.a < 0.5;
            if (transparente)
                mascara[fila_and * fila + x / 8] |= uint8_t(0x80 >> (x % 8));
            // Rounds to the nearest integer and clamps it, so a value slightly out of range cannot
            // wrap when cut to 8 bits.
            auto byte = [](double f) { return uint8_t(std::clamp(std::lround(f), 0L, 255L)); };
            switch (bits) {
            case 4:
                if (!transparente)
                    dst[x / 2] |= uint8_t(mas_cercano(p, c) << (x % 2 ? 0 : 4));
                break;
            case 8:
                // Index 0 is black. The screen is combined with these pixels by XOR where the mask
                // is set, so any other colour there would tint the background.
                dst[x] = transparente ? 0 : uint8_t(mas_cercano(p, c));
                break;
            case 24:
                if (!transparente) {
                    dst[x * 3] = byte(c.b);
                    dst[x * 3 + 1] = byte(c.g);
                    dst[x * 3 + 2] = byte(c.r);
                }
                break;
            case 32:
                if (!transparente) {
                    dst[x * 4] = byte(c.b);
                    dst[x * 4 + 1] = byte(c.g);
                    dst[x * 4 + 2] = byte(c.r);
                    // The colours beside it are not multiplied by alpha, because muestra has
                    // divided the weight out again.
                    dst[x * 4 + 3] = byte(c.a * 255);
                }
                break;
            }
        }
    }
    // The colour rows must come before the mask; a reader finds the mask only by its position
    // after them.
    v.insert(v.end(), xorb.begin(), xorb.end());
    v.insert(v.end(), mascara.begin(), mascara.end());
    return v;
}

std::vector<uint8_t> fichero_ico(const Dibujo &d, const std::vector<Imagen> &imagenes)
{
    // All images are built before anything is written, because the directory at the start of the
    // file needs their sizes.
    std::vector<std::vector<uint8_t>> dibs;
    for (const Imagen &im : imagenes)
        dibs.push_back(imagen_dib(d, im));
    std::vector<uint8_t> v;
    pon16(v, 0);
    pon16(v, 1);
    pon16(v, unsigned(imagenes.size()));
    // The first image starts after the 6-byte header and one 16-byte entry per image: with 5
    // images, at byte 86.
    uint32_t desplazamiento = uint32_t(6 + 16 * imagenes.size());
    for (size_t i = 0; i < imagenes.size(); ++i) {
        v.push_back(uint8_t(imagenes[i].lado)); // all sizes here are below 256
        v.push_back(uint8_t(imagenes[i].lado));
        // The colour count fits in one byte, so 0 stands for 256 colours or more.
        v.push_back(imagenes[i].bits == 4 ? 16 : 0);
        v.push_back(0);
        pon16(v, 1);
        pon16(v, unsigned(imagenes[i].bits));
        pon32(v, uint32_t(dibs[i].size()));
        pon32(v, desplazamiento);
        desplazamiento += uint32_t(dibs[i].size());
    }
    // Must follow the order of the directory, whose offsets were added up in that order.
    for (const auto &dib : dibs)
        v.insert(v.end(), dib.begin(), dib.end());
    return v;
}

struct Icono {
    // A path below the output folder, without the extension; a name with a slash goes in a
    // subfolder.
    const char *nombre;
    Dibujo dibujo;
    std::vector<Imagen> imagenes;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: dibuja_iconos <folder>\n";
        return 2;
    }
    const std::vector<Imagen> de16a4 = {{16, 4}};
    const std::vector<Imagen> multitamanyo32 = {{16, 32}, {24, 32}, {32, 32}, {48, 32}, {64, 32}};
    // One picture may serve several files at other sizes or depths: ok is drawn at 16 pixels for
    // the general icon and at 12 for the list panel.
    const std::vector<Icono> iconos = {
        {"buscar", buscar, de16a4},
        {"cancel", cancel, de16a4},
        {"checkoff", [](double x, double y) { return casilla(x, y, false); }, {{16, 32}}},
        {"checkon", [](double x, double y) { return casilla(x, y, true); }, {{16, 32}}},
        {"comprobeluels", comprobeluels, {{16, 8}}},
        {"copiarpp", copiarpp, de16a4},
        {"ubixico", ubixico, {{16, 8}, {32, 8}, {48, 8}, {16, 24}, {32, 24}, {48, 24}}},
        {"f_abajo", [](double x, double y) { return flecha(x, y, true); }, de16a4},
        {"f_arriba", [](double x, double y) { return flecha(x, y, false); }, de16a4},
        {"imgfoco", imgfoco, {{14, 8}}},
        {"info2", info2, multitamanyo32},
        {"interrog", interrog, multitamanyo32},
        {"libroab", libroab, de16a4},
        {"ok", ok, de16a4},
        {"pegarpp", pegarpp, de16a4},
        {"proceso", proceso, {{16, 8}}},
        {"vacio", vacio, {{16, 4}, {32, 4}}},
        {"cfgprogfont/aspecto", aspecto, multitamanyo32},
        {"cfgprogfont/mclear", sol, multitamanyo32},
        {"cfgprogfont/mdark", luna, multitamanyo32},
        {"opcomun/copiatabla", [](double x, double y) { return rejilla(x, y, 0); }, de16a4},
        {"opcomun/copiacolum", [](double x, double y) { return rejilla(x, y, 1); }, de16a4},
        {"opcomun/copiacelda", [](double x, double y) { return rejilla(x, y, 2); }, de16a4},
        {"lstbusq/ant", [](double x, double y) { return flecha(x, y, false); }, de16a4},
        {"lstbusq/sig", [](double x, double y) { return flecha(x, y, true); }, de16a4},
        {"lstbusq/ini", [](double x, double y) { return texto_buscado(x, y, 0); }, de16a4},
        {"lstbusq/cualq", [](double x, double y) { return texto_buscado(x, y, 1); }, de16a4},
        {"lstbusq/fin", [](double x, double y) { return texto_buscado(x, y, 2); }, de16a4},
        {"lstbusq/completa", [](double x, double y) { return texto_buscado(x, y, 3); }, de16a4},
        {"listapan/listapan_ok", ok, {{12, 4}}},
        {"listapan/listapan_can", cancel, {{12, 4}}},
        {"dlgcolor/colorscheme", rueda_colores, {{16, 32}}},
        {"mdiframe/v1", [](double x, double y) { return flecha_horizontal(x, y, false, NEGRO); }, {{12, 4}}},
        {"mdiframe/v2", [](double x, double y) { return flecha_horizontal(x, y, true, NEGRO); }, {{12, 4}}},
        {"mdiframe/v3", minimizar, {{11, 8}}},
        {"mdiframe/v4", restaurar, {{11, 8}}},
        {"mdiframe/v5", cerrar_ventana, {{11, 8}}},
        {"mdiframe/v7", cascada, de16a4},
        {"mdiframe/v8", mosaico_h, de16a4},
        {"mdiframe/v9", mosaico_v, de16a4},
        {"mdiframe/menu", menu_ventanas, {{16, 32}}},
        {"mdiframe/abrvrb", abrir_nueva, multitamanyo32},
        {"mdiframe/renvrb", renombrar, multitamanyo32},
        {"mdiframe/cerrvrb", cerrar_rb, multitamanyo32},
        {"mdiframe/vantrb", anterior_rb, multitamanyo32},
        {"mdiframe/vsigrb", siguiente_rb, multitamanyo32},
        {"mdiframe/cascada", cascada, multitamanyo32},
        {"mdiframe/mosach", mosaico_h, multitamanyo32},
        {"mdiframe/mosacv", mosaico_v, multitamanyo32},
        {"mdiframe/ordenar", ordenar, multitamanyo32},
        {"mdiframe/masvnt", mas_ventanas, multitamanyo32},
    };
    for (const Icono &icono : iconos) {
        std::vector<uint8_t> bytes = fichero_ico(icono.dibujo, icono.imagenes);
        std::string ruta = std::string(argv[1]) + "/" + icono.nombre + ".ico";
        std::error_code error; // a module's icons go in a folder of their own
        // The error code is not looked at here: if the folder cannot be made, the file below fails
        // to open and the run stops there.
        std::filesystem::create_directories(std::filesystem::path(ruta).parent_path(), error);
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        // Closed before the check, so that a failure while flushing the last bytes is noticed too.
        f.close();
        if (!f) {
            std::cerr << "dibuja_iconos: cannot write " << ruta << "\n";
            // Stops at the first file that fails, with status 1 against 2 for wrong usage; files
            // already written stay in place.
            return 1;
        }
        std::cout << ruta << ": " << bytes.size() << " bytes\n";
    }
    return 0;
}
