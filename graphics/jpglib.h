/* JPEG companion: bitmap files turned into JPEG files, written by libjpeg
 * (VESTROL_CON_JPEG) on Linux and by the system's imaging codecs on Windows;
 * a build with neither answers NULL to every conversion. */
#ifndef VESTROL_GRAPHICS_JPGLIB_H
#define VESTROL_GRAPHICS_JPGLIB_H

#include <vestrol/vstbase.h>
#include <companions/fichmem.h>

UB_BEGIN_C

/* A new JPEG file (the caller's) of the Windows bitmap file bmp at the
 * quality, 1 (smallest) to 100 (best); values outside are taken as the
 * nearest end, 0 as 75. The bytes are outside input: a damaged or
 * unsupported bitmap (compressed, 16 bits per pixel, sizes that do not add
 * up) answers NULL. Bitmaps of 1, 4, 8, 24 and 32 bits per pixel are read,
 * 32-bit ones plain or with byte-aligned bit fields; alpha is dropped and
 * the resolution carried over. */
fichmem_t *jpglib_transforma_BMP_en_JPG(const fichmem_t *bmp, ubulong calidad);

UB_END_C

#endif
