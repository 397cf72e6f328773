// Images read from bytes and their pixels, for the tests of the image
// implementation.
#pragma once

#include <companions/fichmem.h>
#include <vestrol/imagen.h>

#include <cstddef>
#include <cstdint>

namespace vsttest {

// The image the implementation reads from the bytes as a file of that type.
inline Imagen_t *lee_imagen(ubulong tipo, const unsigned char *bytes, size_t n)
{
    fichmem_t *f = fichmem_crea_con_datos(bytes, n);
    Imagen_t *imagen = imagen_carga_imagen_desde_memoria(f, tipo);
    fichmem_destruye(&f);
    return imagen;
}

// The pixel (x, y) of a 32-bit image as 0xAARRGGBB (0xDEADBEEF when there is none).
inline uint32_t pixel(Imagen_t *imagen, ubulong x, ubulong y)
{
    ubulong bits = 0, longitud = 0, ancho = 0, alto = 0, colores = 0;
    unsigned char *pixels = nullptr, *paleta = nullptr;
    imagen_getBitsImagen(imagen, &bits, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
    if (bits != 32 || pixels == nullptr || x >= ancho || y >= alto)
        return 0xDEADBEEFu;
    const unsigned char *p = pixels + ((size_t)y * ancho + x) * 4;
    return ((uint32_t)p[3] << 24) | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
}

} // namespace vsttest
