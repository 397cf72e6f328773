// Images of the headless layer: the JSON stored form and the PNG and JPEG
// decoders, on large pictures.
//
// What each benchmark compares against, in the same run:
// - BM_JsonPng: the JSON round trip of a PNG of about 10 MB (1600 x 1600
//   pixels of noise): imagen_graba_json, the text written and parsed again,
//   imagen_lee_json (which decodes the PNG once more). Its baseline,
//   BM_JsonPngBase, is plain C++ doing the serialisation alone: Base64 of the
//   same bytes into a JSON text, the text searched for the value and decoded
//   back; the gap is the JSON library, the copies and the PNG decode.
// - BM_DecodificaPng and BM_DecodificaJpeg: a 4000 x 3000 picture decoded
//   into a new image (imagen_carga_imagen_desde_memoria). Their baselines,
//   BM_DecodificaPngBase and BM_DecodificaJpegBase, decode the same bytes
//   with libpng's and libjpeg's own calls into one reused buffer, with
//   nothing of the library in between.
// - BM_DecodificaBmp32: a 4000 x 3000 bitmap file of 32 bits (BI_RGB,
//   bottom row first) decoded into a new image. Its baseline,
//   BM_DecodificaBmp32Base, copies the same rows, turned top row first, into
//   one reused buffer with memcpy and looks once at every fourth byte (as the
//   reader must, to tell whether the file has alpha): the floor of the work.
//   The per-pixel work is gone (rows whose masks are the pixel's own bytes
//   are copied whole); what stays above 5x is memory, not decoding: each
//   decode makes two fresh 48 MB blocks, the pixels and the copy of the file
//   bytes the image keeps (and hands back as its file; the pixels can be
//   changed through the image's bits, so the file cannot be remade from
//   them), and a profile shows the kernel faulting their pages in (about
//   half the time, with unmapping them on release) and memmove/memset
//   filling them. A baseline that reuses one warm buffer pays none of that.
//   BM_DecodificaBmp32MemoriaNueva is that floor in plain C++: the same row
//   copies and alpha look into two new blocks per decode (the file copied
//   into one, the rows into the other), released after; the decode runs at
//   about 1.05x of it (130 ms beside 125 ms here, 8.8 ms for the warm
//   buffer). Blocks this large bypass the allocator's free lists, so no
//   reuse is possible without changing the process's allocator; where the
//   allocator asks for huge pages (GLIBC_TUNABLES=glibc.malloc.hugetlb=1,
//   transparent huge pages on "madvise") the faults mostly go and the decode
//   takes about 3.8x the warm buffer (26 ms beside 6.8 ms).
// Bytes per second are those of the file. Linux only: the Windows build of
// the headless layer has no PNG or JPEG codec, and its runs report so.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/imagen.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/fichmem.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>
#include <companions/ubjson2.h>

#include "../graphics/imagen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <jpeglib.h>
#include <png.h>
#endif

namespace {

// ---- The pictures ----

struct Toolkit {
    Toolkit()
    {
        headless_reinicia();
        tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    }
    ~Toolkit() { toolkit_finaliza(&tk); }
    toolkit_t *tk = nullptr;
};

Toolkit &toolkit()
{
    static Toolkit t;
    return t;
}

// w x h pixels: a gradient with noise of the given strength (0 to 255).
std::vector<unsigned char> pixels(ubulong ancho, ubulong alto, unsigned ruido)
{
    std::mt19937 azar(20261227u);
    std::vector<unsigned char> p((size_t)ancho * alto * 4);
    for (ubulong y = 0; y < alto; y++)
        for (ubulong x = 0; x < ancho; x++) {
            unsigned char *q = p.data() + ((size_t)y * ancho + x) * 4;
            unsigned r = ruido == 0 ? 0 : azar() % (ruido + 1);
            q[0] = (unsigned char)((x * 255 / ancho + r) & 0xFF);
            q[1] = (unsigned char)((y * 255 / alto + r) & 0xFF);
            q[2] = (unsigned char)(((x + y) * 127 / (ancho + alto) + r) & 0xFF);
            q[3] = 255;
        }
    return p;
}

// The PNG file of the pixels, through the layer; empty where it writes none.
std::string png_de(ubulong ancho, ubulong alto, unsigned ruido)
{
    toolkit();
    std::vector<unsigned char> p = pixels(ancho, alto, ruido);
    Imagen_t *bitmap = imagen_crea_imagen_de_Bits(32, ancho, alto, p.data(), (ubulong)p.size(), nullptr, 0, 96);
    std::string bytes;
    if (bitmap == nullptr)
        return bytes;
    const ImagenImpl_t *tabla = tk_getImplementacionImagen();
    Imagen_t *png = tabla->func_convierte_bitmap_a_imagen_png != nullptr
        ? tabla->func_convierte_bitmap_a_imagen_png(bitmap->imagen, CIERTO)
        : nullptr;
    if (png != nullptr && imagen_dameFichMem(png) != nullptr)
        bytes.assign(reinterpret_cast<const char *>(fichmem_datos(imagen_dameFichMem(png))),
                     fichmem_tamanyo(imagen_dameFichMem(png)));
    imagen_destruye_opcional(&png);
    imagen_destruye(&bitmap);
    return bytes;
}

const std::string &png_10mb()
{
    static const std::string b = png_de(1600, 1600, 255);
    return b;
}

const std::string &png_grande()
{
    static const std::string b = png_de(4000, 3000, 8);
    return b;
}

// The JPEG file (quality 90) of the 4000 x 3000 picture; empty without libjpeg.
const std::string &jpeg_grande()
{
    static const std::string b = [] {
        std::string r;
#ifndef _WIN32
        std::vector<unsigned char> p = pixels(4000, 3000, 8);
        jpeg_compress_struct info = {};
        jpeg_error_mgr error = {};
        info.err = jpeg_std_error(&error);
        jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
        unsigned char *salida = nullptr;
        unsigned long longitud = 0;
        jpeg_mem_dest(&info, &salida, &longitud);
        info.image_width = 4000;
        info.image_height = 3000;
        info.input_components = 4;
        info.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW fila = p.data() + (size_t)info.next_scanline * 4000 * 4;
            jpeg_write_scanlines(&info, &fila, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        r.assign(reinterpret_cast<const char *>(salida), longitud);
        std::free(salida);
#endif
        return r;
    }();
    return b;
}

// ---- JSON round trip ----

void BM_JsonPng(benchmark::State &state)
{
    const std::string &bytes = png_10mb();
    if (bytes.empty()) {
        state.SkipWithError("this build's headless layer writes no PNG");
        return;
    }
    fichmem_t *f = fichmem_crea_con_datos(bytes.data(), bytes.size());
    Imagen_t *png = imagen_construye(&f, IMAGEN_PNG);
    for (auto _ : state) {
        ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
        imagen_graba_json(png, objeto);
        char *texto = ubjson2_escribe_texto(objeto);
        ubjson2_destruye(&objeto);
        ubjson2_nodo_t *leido = ubjson2_lee_texto(texto, std::strlen(texto));
        ubixstr_destruye(&texto);
        Imagen_t *otra = imagen_lee_json(leido);
        benchmark::DoNotOptimize(otra);
        imagen_destruye_opcional(&otra);
        ubjson2_destruye(&leido);
    }
    imagen_destruye_opcional(&png);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

const char k_BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::string &b)
{
    std::string r;
    r.reserve((b.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < b.size(); i += 3) {
        uint32_t v = ((uint32_t)(unsigned char)b[i] << 16) | ((uint32_t)(unsigned char)b[i + 1] << 8)
            | (unsigned char)b[i + 2];
        r += k_BASE64[v >> 18];
        r += k_BASE64[(v >> 12) & 63];
        r += k_BASE64[(v >> 6) & 63];
        r += k_BASE64[v & 63];
    }
    if (i < b.size()) {
        uint32_t v = (uint32_t)(unsigned char)b[i] << 16;
        if (i + 1 < b.size())
            v |= (uint32_t)(unsigned char)b[i + 1] << 8;
        r += k_BASE64[v >> 18];
        r += k_BASE64[(v >> 12) & 63];
        r += i + 1 < b.size() ? k_BASE64[(v >> 6) & 63] : '=';
        r += '=';
    }
    return r;
}

std::string de_base64(const char *t, size_t n)
{
    static const std::vector<int> valor = [] {
        std::vector<int> v(256, -1);
        for (int i = 0; i < 64; i++)
            v[(unsigned char)k_BASE64[i]] = i;
        return v;
    }();
    std::string r;
    r.reserve(n / 4 * 3);
    uint32_t acumulado = 0;
    int bits = 0;
    for (size_t i = 0; i < n; i++) {
        int v = valor[(unsigned char)t[i]];
        if (v < 0)
            break;
        acumulado = (acumulado << 6) | (uint32_t)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            r += (char)((acumulado >> bits) & 0xFF);
        }
    }
    return r;
}

void BM_JsonPngBase(benchmark::State &state)
{
    const std::string &bytes = png_10mb();
    if (bytes.empty()) {
        state.SkipWithError("this build's headless layer writes no PNG");
        return;
    }
    for (auto _ : state) {
        std::string texto = "{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"" + base64(bytes) + "\"}";
        size_t inicio = texto.find("\"string_base64_image\":\"") + 23;
        size_t fin = texto.find('"', inicio);
        std::string leido = de_base64(texto.data() + inicio, fin - inicio);
        benchmark::DoNotOptimize(leido.data());
        if (leido.size() != bytes.size())
            state.SkipWithError("the baseline's round trip lost bytes");
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

// ---- Decoding ----

void decodifica(benchmark::State &state, const std::string &bytes, ubulong tipo, const char *falta)
{
    if (bytes.empty()) {
        state.SkipWithError(falta);
        return;
    }
    toolkit();
    fichmem_t *f = fichmem_crea_con_datos(bytes.data(), bytes.size());
    for (auto _ : state) {
        Imagen_t *imagen = imagen_carga_imagen_desde_memoria(f, tipo);
        if (imagen == nullptr) {
            state.SkipWithError("this build's headless layer does not decode it");
            break;
        }
        benchmark::DoNotOptimize(imagen);
        imagen_destruye(&imagen);
    }
    fichmem_destruye(&f);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

void BM_DecodificaPng(benchmark::State &state)
{
    decodifica(state, png_grande(), IMAGEN_PNG, "this build's headless layer writes no PNG");
}

void BM_DecodificaJpeg(benchmark::State &state)
{
    decodifica(state, jpeg_grande(), IMAGEN_JPG, "no libjpeg to make the JPEG file");
}

void BM_DecodificaPngBase(benchmark::State &state)
{
    const std::string &bytes = png_grande();
    if (bytes.empty()) {
        state.SkipWithError("this build's headless layer writes no PNG");
        return;
    }
    std::vector<unsigned char> salida((size_t)4000 * 3000 * 4);
#ifndef _WIN32
    for (auto _ : state) {
        png_image imagen = {};
        imagen.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&imagen, bytes.data(), bytes.size());
        imagen.format = PNG_FORMAT_BGRA;
        png_image_finish_read(&imagen, nullptr, salida.data(), 0, nullptr);
        benchmark::DoNotOptimize(salida.data());
    }
    state.SetLabel("libpng");
#else
    std::vector<unsigned char> origen(salida.size(), 1);
    for (auto _ : state) {
        std::memcpy(salida.data(), origen.data(), salida.size());
        benchmark::DoNotOptimize(salida.data());
    }
    state.SetLabel("memcpy of the decoded size");
#endif
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}

void BM_DecodificaJpegBase(benchmark::State &state)
{
    const std::string &bytes = jpeg_grande();
    if (bytes.empty()) {
        state.SkipWithError("no libjpeg to make the JPEG file");
        return;
    }
#ifndef _WIN32
    std::vector<unsigned char> salida((size_t)4000 * 3000 * 4);
    for (auto _ : state) {
        jpeg_decompress_struct info = {};
        jpeg_error_mgr error = {};
        info.err = jpeg_std_error(&error);
        jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW fila = salida.data() + (size_t)info.output_scanline * info.output_width * 4;
            jpeg_read_scanlines(&info, &fila, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(salida.data());
    }
    state.SetLabel("libjpeg");
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
#endif
}

// The 32-bit bitmap file (BI_RGB, bottom row first) of the 4000 x 3000 picture.
const std::string &bmp32_grande()
{
    static const std::string b = [] {
        const ubulong w = 4000, h = 3000;
        std::vector<unsigned char> p = pixels(w, h, 32);
        std::string f;
        auto pon16 = [&](uint32_t v) { f.push_back((char)(v & 0xFF)); f.push_back((char)((v >> 8) & 0xFF)); };
        auto pon32 = [&](uint32_t v) { pon16(v & 0xFFFF); pon16(v >> 16); };
        f += "BM";
        pon32((uint32_t)(54 + p.size()));
        pon32(0);
        pon32(54);
        pon32(40);
        pon32(w);
        pon32(h);
        pon16(1);
        pon16(32);
        for (int i = 0; i < 6; i++)
            pon32(i == 1 ? (uint32_t)p.size() : (i == 2 || i == 3 ? 3780u : 0u));
        for (ubulong y = h; y-- > 0;)
            f.append((const char *)p.data() + (size_t)y * w * 4, (size_t)w * 4);
        return f;
    }();
    return b;
}

void BM_DecodificaBmp32(benchmark::State &state)
{
    decodifica(state, bmp32_grande(), IMAGEN_BMP, "");
}

void BM_DecodificaBmp32Base(benchmark::State &state)
{
    const std::string &b = bmp32_grande();
    const size_t w = 4000, h = 3000, fila = w * 4;
    std::vector<unsigned char> destino(fila * h);
    for (auto _ : state) {
        bool alfa = false;
        for (size_t y = 0; y < h; y++) {
            unsigned char *d = destino.data() + (h - 1 - y) * fila;
            std::memcpy(d, b.data() + 54 + y * fila, fila);
            for (size_t x = 0; x < w && !alfa; x++)
                alfa = d[x * 4 + 3] != 0;
        }
        benchmark::DoNotOptimize(alfa);
        benchmark::DoNotOptimize(destino.data());
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)b.size());
}

// The same rows into fresh memory, as a new image that keeps its file must
// have them: each decode a new block for the copy of the file and one for the
// pixels, both released after, so the system hands out and faults in new
// pages every time.
void BM_DecodificaBmp32MemoriaNueva(benchmark::State &state)
{
    const std::string &b = bmp32_grande();
    const size_t w = 4000, h = 3000, fila = w * 4;
    for (auto _ : state) {
        unsigned char *fichero = static_cast<unsigned char *>(std::malloc(b.size()));
        std::memcpy(fichero, b.data(), b.size());
        unsigned char *destino = static_cast<unsigned char *>(std::malloc(fila * h));
        bool alfa = false;
        for (size_t y = 0; y < h; y++) {
            unsigned char *d = destino + (h - 1 - y) * fila;
            std::memcpy(d, fichero + 54 + y * fila, fila);
            for (size_t x = 0; x < w && !alfa; x++)
                alfa = d[x * 4 + 3] != 0;
        }
        benchmark::DoNotOptimize(alfa);
        benchmark::DoNotOptimize(destino);
        benchmark::DoNotOptimize(fichero);
        std::free(destino);
        std::free(fichero);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)b.size());
}

BENCHMARK(BM_JsonPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonPngBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaPngBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaJpegBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaBmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaBmp32Base)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodificaBmp32MemoriaNueva)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The toolkit reads and writes its settings in a folder of the run's own.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "vestrol-bench-imagen";
    std::filesystem::create_directories(carpeta / "config");
    std::filesystem::create_directories(carpeta / "temp");
    env_establece("VESTROL_CONFIG_DIR", (carpeta / "config").string().c_str());
    env_establece("VESTROL_TEMP_DIR", (carpeta / "temp").string().c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(carpeta);
    return 0;
}
