// Derived images on the headless layer: a large picture turned into a JPEG,
// pictures prepared for web pages, and the content checksum.
//
// What each benchmark compares against, in the same run:
// - BM_PngAJpeg: a 4000 x 3000 PNG image turned into a JPEG at quality 85
//   (imagen_convierte_imagen_a_JPG: drawn into a bitmap, its bitmap file
//   encoded by the JPEG companion, the JPEG decoded into the new image).
//   BM_PngAJpegBase is plain C++ doing the same work: the same pixels laid
//   over the background colour into RGB rows, libjpeg's own calls encoding
//   them into memory, and the JPEG decoded again with libjpeg into a 32-bit
//   buffer of the new picture (reused between runs); the gap is the drawing
//   through a device, the bitmap file and the image records. Linux only: the
//   Windows build writes no JPEG, and its runs report so.
// - BM_Web100: 100 pictures of 2000 x 1500 (four different ones in turn)
//   prepared for the web at 800 pixels wide (imagen_prepara_imagen_para_web:
//   drawn scaled, then its compact form, PNG where the build writes PNG).
//   BM_Web100Base is plain C++ scaling the same pixels to 800 x 600 by
//   sampling, as the drawing does, and, on Linux, writing the PNG with
//   libpng's own call (stated in the output).
// - BM_Checksum50MB: imagen_dame_CRC over a 50 MB bitmap (5120 x 2560 at 32
//   bits). BM_Checksum50MBBase is the same weighted sum in a plain loop over
//   the same bytes: the gap is what reaching the pixels costs.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/imagen.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/fichmem.h>
#include <companions/ubenv.h>

#include <cstdint>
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

// w x h pixels (blue, green, red, alpha): a gradient with noise.
std::vector<unsigned char> pixels(ubulong ancho, ubulong alto, unsigned semilla)
{
    std::mt19937 azar(semilla);
    std::vector<unsigned char> p((size_t)ancho * alto * 4);
    for (ubulong y = 0; y < alto; y++)
        for (ubulong x = 0; x < ancho; x++) {
            unsigned char *q = p.data() + ((size_t)y * ancho + x) * 4;
            unsigned r = azar() & 31u;
            q[0] = (unsigned char)((x * 255 / ancho + r) & 0xFF);
            q[1] = (unsigned char)((y * 255 / alto + r) & 0xFF);
            q[2] = (unsigned char)(((x + y) & 0xFF) ^ r);
            q[3] = 255;
        }
    return p;
}

Imagen_t *de_pixels(const std::vector<unsigned char> &p, ubulong ancho, ubulong alto)
{
    return imagen_crea_imagen_de_Bits(32, ancho, alto, p.data(), (ubulong)p.size(), nullptr, 0, 96);
}

const ubulong i_ANCHO_JPEG = 4000, i_ALTO_JPEG = 3000;
const ubulong i_ANCHO_WEB = 2000, i_ALTO_WEB = 1500, i_MAX_WEB = 800;
const ubulong i_ANCHO_CRC = 5120, i_ALTO_CRC = 2560;

const std::vector<unsigned char> &pixels_jpeg()
{
    static const std::vector<unsigned char> p = pixels(i_ANCHO_JPEG, i_ALTO_JPEG, 1);
    return p;
}

void BM_PngAJpeg(benchmark::State &state)
{
    toolkit();
    Imagen_t *bmp = de_pixels(pixels_jpeg(), i_ANCHO_JPEG, i_ALTO_JPEG);
    Imagen_t *png = imagen_convierte_imagen_a_PNG(bmp, 0xFFFFFF);
    imagen_destruye(&bmp);
    if (png == nullptr) {
        state.SkipWithError("this build writes no PNG");
        return;
    }
    Imagen_t *prueba = imagen_convierte_imagen_a_JPG(png, 0xFFFFFF, 85);
    if (prueba == nullptr) {
        imagen_destruye(&png);
        state.SkipWithError("this build writes no JPEG");
        return;
    }
    imagen_destruye(&prueba);
    for (auto _ : state) {
        Imagen_t *jpeg = imagen_convierte_imagen_a_JPG(png, 0xFFFFFF, 85);
        benchmark::DoNotOptimize(jpeg);
        imagen_destruye(&jpeg);
    }
    imagen_destruye(&png);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)pixels_jpeg().size());
}

void BM_PngAJpegBase(benchmark::State &state)
{
#ifdef _WIN32
    state.SkipWithError("no libjpeg on this target");
#else
    const std::vector<unsigned char> &p = pixels_jpeg();
    std::vector<unsigned char> fila((size_t)i_ANCHO_JPEG * 3);
    std::vector<unsigned char> nueva((size_t)i_ANCHO_JPEG * i_ALTO_JPEG * 4);
    const unsigned fondo[3] = {0xFF, 0xFF, 0xFF}; // red, green, blue
    for (auto _ : state) {
        jpeg_compress_struct info;
        jpeg_error_mgr error;
        std::memset(&info, 0, sizeof(info));
        info.err = jpeg_std_error(&error);
        jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
        unsigned char *salida = nullptr;
        unsigned long longitud = 0;
        jpeg_mem_dest(&info, &salida, &longitud);
        info.image_width = i_ANCHO_JPEG;
        info.image_height = i_ALTO_JPEG;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 85, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            const unsigned char *origen = p.data() + (size_t)info.next_scanline * i_ANCHO_JPEG * 4;
            for (ubulong x = 0; x < i_ANCHO_JPEG; x++) {
                unsigned a = origen[x * 4 + 3];
                for (int c = 0; c < 3; c++) {
                    unsigned v = origen[x * 4 + 2 - c];
                    fila[x * 3 + c] = (unsigned char)((v * a + fondo[c] * (255u - a) + 127u) / 255u);
                }
            }
            JSAMPROW r = fila.data();
            jpeg_write_scanlines(&info, &r, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);

        jpeg_decompress_struct lectura;
        jpeg_error_mgr error_lectura;
        std::memset(&lectura, 0, sizeof(lectura));
        lectura.err = jpeg_std_error(&error_lectura);
        jpeg_CreateDecompress(&lectura, JPEG_LIB_VERSION, sizeof(lectura));
        jpeg_mem_src(&lectura, salida, longitud);
        jpeg_read_header(&lectura, TRUE);
        lectura.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&lectura);
        while (lectura.output_scanline < lectura.output_height) {
            JSAMPROW r = nueva.data() + (size_t)lectura.output_scanline * i_ANCHO_JPEG * 4;
            jpeg_read_scanlines(&lectura, &r, 1);
        }
        jpeg_finish_decompress(&lectura);
        jpeg_destroy_decompress(&lectura);
        benchmark::DoNotOptimize(nueva.data());
        std::free(salida);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)p.size());
#endif
}

const std::vector<std::vector<unsigned char>> &pixels_web()
{
    static const std::vector<std::vector<unsigned char>> p = [] {
        std::vector<std::vector<unsigned char>> r;
        for (unsigned i = 0; i < 4; i++)
            r.push_back(pixels(i_ANCHO_WEB, i_ALTO_WEB, 10 + i));
        return r;
    }();
    return p;
}

void BM_Web100(benchmark::State &state)
{
    toolkit();
    std::vector<Imagen_t *> fuentes;
    for (const auto &p : pixels_web())
        fuentes.push_back(de_pixels(p, i_ANCHO_WEB, i_ALTO_WEB));
    for (auto _ : state) {
        for (int i = 0; i < 100; i++) {
            Imagen_t *web = nullptr;
            imagen_prepara_imagen_para_web(fuentes[i % 4], &web, i_MAX_WEB, UB_ULONG_MAX, 96, 0xFFFFFF);
            benchmark::DoNotOptimize(web);
            imagen_destruye_opcional(&web);
        }
    }
    for (Imagen_t *&f : fuentes)
        imagen_destruye(&f);
    state.counters["images"] = benchmark::Counter(100.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Web100Base(benchmark::State &state)
{
    const ubulong ancho = i_MAX_WEB, alto = i_MAX_WEB * i_ALTO_WEB / i_ANCHO_WEB;
    std::vector<unsigned char> destino((size_t)ancho * alto * 4);
#ifndef _WIN32
    std::vector<unsigned char> png(destino.size() * 2 + 1024);
    state.SetLabel("scaled and written as PNG");
#else
    state.SetLabel("scaled only: this target writes no PNG");
#endif
    for (auto _ : state) {
        for (int i = 0; i < 100; i++) {
            const std::vector<unsigned char> &origen = pixels_web()[i % 4];
            for (ubulong y = 0; y < alto; y++) {
                size_t sy = ((size_t)y * 2 + 1) * i_ALTO_WEB / (alto * 2);
                for (ubulong x = 0; x < ancho; x++) {
                    size_t sx = ((size_t)x * 2 + 1) * i_ANCHO_WEB / (ancho * 2);
                    std::memcpy(&destino[((size_t)y * ancho + x) * 4], &origen[(sy * i_ANCHO_WEB + sx) * 4], 4);
                }
            }
#ifndef _WIN32
            png_image imagen;
            std::memset(&imagen, 0, sizeof(imagen));
            imagen.version = PNG_IMAGE_VERSION;
            imagen.width = ancho;
            imagen.height = alto;
            imagen.format = PNG_FORMAT_BGRA;
            png_alloc_size_t tamanyo = png.size();
            png_image_write_to_memory(&imagen, png.data(), &tamanyo, 0, destino.data(), 0, nullptr);
            benchmark::DoNotOptimize(tamanyo);
#endif
            benchmark::DoNotOptimize(destino.data());
        }
    }
    state.counters["images"] = benchmark::Counter(100.0 * (double)state.iterations(), benchmark::Counter::kIsRate);
}

const std::vector<unsigned char> &pixels_crc()
{
    static const std::vector<unsigned char> p = pixels(i_ANCHO_CRC, i_ALTO_CRC, 3);
    return p;
}

void BM_Checksum50MB(benchmark::State &state)
{
    toolkit();
    Imagen_t *imagen = de_pixels(pixels_crc(), i_ANCHO_CRC, i_ALTO_CRC);
    for (auto _ : state)
        benchmark::DoNotOptimize(imagen_dame_CRC(imagen));
    imagen_destruye(&imagen);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)pixels_crc().size());
}

void BM_Checksum50MBBase(benchmark::State &state)
{
    const std::vector<unsigned char> &p = pixels_crc();
    for (auto _ : state) {
        uint32_t suma = 0;
        for (size_t i = 0; i < p.size(); i += 3)
            suma += (uint32_t)i * p[i];
        benchmark::DoNotOptimize(suma);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)p.size());
}

} // namespace

BENCHMARK(BM_PngAJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngAJpegBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Web100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Web100Base)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Checksum50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Checksum50MBBase)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The toolkit reads and writes its settings in a folder of the run's own.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "vestrol-bench-imagen-derivada";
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
