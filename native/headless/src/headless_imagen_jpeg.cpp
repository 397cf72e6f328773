// JPEG files through libjpeg(-turbo), where the build has it (HEADLESS_CON_JPEG)
// and does not use the system's codecs (HEADLESS_CON_WIC).
//
// libjpeg reports errors by calling error_exit, which here jumps back to the
// reader with longjmp: between setjmp and the jump no object with a
// destructor lives, and whatever was allocated is released after the jump.
// A warning (such as data that ends early) is damage too: a truncated file
// gives no image rather than a grey remainder.
#if defined(HEADLESS_CON_JPEG) && !defined(HEADLESS_CON_WIC)

#include "headless_imagen_int.h"

#include <companions/ubixspy.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

struct i_error_t {
    jpeg_error_mgr base;
    jmp_buf salto;
};

void i_sale(j_common_ptr info)
{
    i_error_t *error = reinterpret_cast<i_error_t *>(info->err);
    longjmp(error->salto, 1);
}

void i_mensaje(j_common_ptr info, int nivel)
{
    // Level -1 is a warning: the data is damaged.
    if (nivel < 0)
        i_sale(info);
}

void i_calla(j_common_ptr) {}

ubulong i_resolucion(unsigned unidad, unsigned valor)
{
    if (valor == 0)
        return HEADLESS_RESOLUCION_POR_DEFECTO;
    if (unidad == 1)
        return valor;
    if (unidad == 2) // dots per centimetre
        return (ubulong)((valor * 254u + 50u) / 100u);
    return HEADLESS_RESOLUCION_POR_DEFECTO;
}

} // namespace

ImagenNativa_t *headless_jpeg_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL || tamanyo < 4 || tamanyo > 0xFFFFFFFFu)
        return NULL;
    jpeg_decompress_struct info;
    i_error_t error;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = i_sale;
    error.base.emit_message = i_mensaje;
    error.base.output_message = i_calla;
    ImagenNativa_t *volatile nat = NULL;
    unsigned char *volatile fila = NULL;
    if (setjmp(error.salto) != 0) {
        jpeg_destroy_decompress(&info);
        ImagenNativa_t *n = nat;
        if (n != NULL)
            headless_imagen_destruye(&n);
        spy_free(fila);
        return NULL;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, (unsigned long)tamanyo);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return NULL;
    }
    if (info.image_width == 0 || info.image_height == 0
        || headless_imagen_dimensiones_validas(info.image_width, info.image_height) == false) {
        jpeg_destroy_decompress(&info);
        return NULL;
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    // The coefficient buffers of a progressive file are bounded too.
    info.mem->max_memory_to_use = 512L * 1024L * 1024L;
    jpeg_start_decompress(&info);
    if (info.output_width != info.image_width || info.output_height != info.image_height
        || info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return NULL;
    }
    nat = headless_imagen_crea(IMAGEN_JPG, info.image_width, info.image_height,
                               i_resolucion(info.density_unit, info.X_density),
                               i_resolucion(info.density_unit, info.Y_density));
    size_t bytesFila = (size_t)info.output_width * 4u;
    while (info.output_scanline < info.output_height) {
        JSAMPROW destino = nat->pixels + (size_t)info.output_scanline * bytesFila;
        jpeg_read_scanlines(&info, &destino, 1);
    }
    if (cmyk) {
        // Adobe's inverted CMYK: each of C, M, Y is scaled by K.
        bool invertido = info.saw_Adobe_marker != 0;
        size_t n = (size_t)nat->ancho * nat->alto;
        for (size_t i = 0; i < n; i++) {
            unsigned char *p = nat->pixels + i * 4;
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (invertido == false) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            p[2] = (unsigned char)(c * k / 255u);
            p[1] = (unsigned char)(m * k / 255u);
            p[0] = (unsigned char)(y * k / 255u);
            p[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return nat;
}

fichmem_t *headless_jpeg_codifica(const ImagenNativa_t *nat, int calidad)
{
    if (nat->ancho == 0 || nat->alto == 0 || nat->ancho > 65500u || nat->alto > 65500u)
        return NULL;
    jpeg_compress_struct info;
    i_error_t error;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = i_sale;
    error.base.output_message = i_calla;
    // Filled by libjpeg through their addresses, so they live in memory.
    unsigned char *s = NULL;
    unsigned long l = 0;
    if (setjmp(error.salto) != 0) {
        jpeg_destroy_compress(&info);
        std::free(s);
        return NULL;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &s, &l);
    info.image_width = nat->ancho;
    info.image_height = nat->alto;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, calidad < 1 ? 1 : calidad > 100 ? 100 : calidad, TRUE);
    info.density_unit = 1;
    info.X_density = (UINT16)(nat->resolucionX > 65535u ? 65535u : nat->resolucionX);
    info.Y_density = (UINT16)(nat->resolucionY > 65535u ? 65535u : nat->resolucionY);
    jpeg_start_compress(&info, TRUE);
    size_t bytesFila = (size_t)nat->ancho * 4u;
    while (info.next_scanline < info.image_height) {
        JSAMPROW origen = nat->pixels + (size_t)info.next_scanline * bytesFila;
        jpeg_write_scanlines(&info, &origen, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fichmem_t *fichero = fichmem_crea_con_datos(s, l);
    std::free(s);
    return fichero;
}

#endif
