/* JPEG companion: the bitmap file read here, the JPEG written by libjpeg
 * (VESTROL_CON_JPEG) or by the system's imaging codecs on Windows.
 *
 * The bitmap file is outside input: every offset and size is checked against
 * the bytes before it is used, the dimensions are bounded before any buffer
 * is allocated, and anything that does not add up answers NULL.
 *
 * libjpeg reports errors through error_exit, which jumps back to the encoder
 * with longjmp: the frame that calls setjmp holds no object with a
 * destructor, and what libjpeg allocated is released after the jump. */
#include "graphics/jpglib.h"

#include <companions/ubixspy.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(VESTROL_CON_JPEG)
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#elif defined(_WIN32)
#include <windows.h>
#include <initguid.h>
#include <objbase.h>
#include <wincodec.h>
#endif

#if defined(VESTROL_CON_JPEG) || defined(_WIN32)

namespace {

/* JPEG's own limit on a side, and a bound on the pixels decoded. */
const uint32_t i_MAX_LADO = 65500u;
const uint64_t i_MAX_PIXELS = 64u * 1024u * 1024u;
const ubulong i_CALIDAD_POR_DEFECTO = 75;

// The two compression codes accepted from the header; any other one makes i_lee_bmp answer false.
const uint32_t i_BI_RGB = 0;
const uint32_t i_BI_BITFIELDS = 3;

// Bitmap fields are little-endian and may sit at any offset, so they are put together byte by
// byte, which works on any host order and alignment. The caller checks that the bytes exist.
uint16_t i_lee16(const unsigned char *p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

uint32_t i_lee32(const unsigned char *p)
{
    // Each byte is widened to unsigned before the shift: as a plain int, a p[3] of 0x80 or more
    // shifted by 24 would overflow the sign bit.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

/* The pixels of a bitmap file as RGB rows, top row first. */
struct i_mapa_t {
    // The rows are packed with no padding, so rgb holds ancho * alto * 3 bytes and pixel (x, y)
    // starts at (y * ancho + x) * 3. Both encoders count on this.
    uint32_t ancho = 0, alto = 0;
    uint32_t ppp_x = 0, ppp_y = 0; /* dots per inch, 0 when not declared */
    std::vector<unsigned char> rgb;
};

/* The shift of a mask that selects exactly one whole byte; -1 otherwise. */
int i_desplazamiento_de_byte(uint32_t mascara)
{
    // 0x00FF0000 gives 16 and 0x000000FF gives 0; 0x000003FF (ten bits) or 0x00000FF0 (not on a
    // byte boundary) matches none and gives -1.
    for (int s = 0; s <= 24; s += 8)
        if (mascara == (0xFFu << s))
            return s;
    return -1;
}

// Dots per metre to dots per inch, rounded to the nearest: 2835 gives (720090 + 5000) / 10000 =
// 72, and 3780 gives 96. The header field is signed, so a value above 0x7FFFFFFF is a negative one
// and counts as not declared. Under 20 per metre the result rounds to 0, which also reads as not
// declared.
uint32_t i_ppm_a_ppp(uint32_t ppm)
{
    if (ppm == 0 || ppm > 0x7FFFFFFFu)
        return 0;
    return (uint32_t)(((uint64_t)ppm * 254u + 5000u) / 10000u);
}

// Checks the whole layout first and fills *mapa only once nothing more can be refused, so on false
// the map is untouched. The row loop has no bounds checks of its own: it depends on the tests
// above it.
bool i_lee_bmp(const unsigned char *b, size_t n, i_mapa_t *mapa)
{
    // 14 bytes of file header plus the shortest info header accepted, 40. This makes the fixed
    // offsets read below valid and keeps n - 14 from wrapping.
    if (b == NULL || n < 14 + 40 || b[0] != 'B' || b[1] != 'M')
        return false;
    uint32_t inicio = i_lee32(b + 10), cabecera = i_lee32(b + 14);
    if (cabecera < 40 || cabecera > n - 14)
        return false;
    int32_t ancho = (int32_t)i_lee32(b + 18), alto_con_signo = (int32_t)i_lee32(b + 22);
    uint16_t bits = i_lee16(b + 28);
    uint32_t compresion = i_lee32(b + 30), colores_usados = i_lee32(b + 46);
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if (ancho <= 0 || alto_con_signo == 0 || alto_con_signo == INT32_MIN)
        return false;
    // A negative height marks a file whose first stored row is the top one; otherwise rows are
    // stored bottom first.
    bool de_arriba_abajo = alto_con_signo < 0;
    uint32_t alto = (uint32_t)(de_arriba_abajo ? -alto_con_signo : alto_con_signo);
    // The product is taken in 64 bits. 8192 x 8192 is exactly the bound and passes, for about 201
    // million bytes of RGB.
    if ((uint32_t)ancho > i_MAX_LADO || alto > i_MAX_LADO || (uint64_t)ancho * alto > i_MAX_PIXELS)
        return false;

    // Stored as blue, green, red and a spare byte, a pixel reads as 0xXXRRGGBB through i_lee32,
    // hence these shifts when no masks are given.
    int desp[3] = {16, 8, 0}; /* red, green, blue of a 32-bit pixel */
    if (compresion == i_BI_BITFIELDS) {
        if (bits != 32)
            return false;
        // The masks start at offset 54 in both layouts: right after a 40-byte header, or as the
        // next fields inside a longer one.
        size_t pos_mascaras = 14u + 40u;
        if (pos_mascaras + 12u > n)
            return false;
        for (int c = 0; c < 3; c++) {
            desp[c] = i_desplazamiento_de_byte(i_lee32(b + pos_mascaras + 4u * c));
            if (desp[c] < 0)
                return false;
        }
    } else if (compresion != i_BI_RGB) {
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;

    const unsigned char *paleta = NULL;
    uint32_t num_paleta = 0;
    if (bits <= 8) {
        uint32_t maximo = 1u << bits;
        // A count of 0 stands for the full palette, 2, 16 or 256 entries; a larger count than the
        // depth can index is refused.
        num_paleta = colores_usados == 0 ? maximo : colores_usados;
        if (num_paleta > maximo)
            return false;
        // The palette follows the info header at its declared length, four bytes an entry (blue,
        // green, red, spare).
        uint64_t pos = 14u + (uint64_t)cabecera;
        if (pos + 4u * (uint64_t)num_paleta > n)
            return false;
        paleta = b + pos;
    }

    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes. With the sides bounded above, fila * alto cannot overflow 64 bits.
    uint64_t fila = (((uint64_t)(uint32_t)ancho * bits + 31u) / 32u) * 4u;
    if ((uint64_t)inicio + fila * alto > n)
        return false;

    mapa->ancho = (uint32_t)ancho;
    mapa->alto = alto;
    mapa->ppp_x = i_ppm_a_ppp(i_lee32(b + 38));
    mapa->ppp_y = i_ppm_a_ppp(i_lee32(b + 42));
    // The zero fill matters: a pixel whose index lies past a short palette is skipped in the loop
    // and stays black.
    mapa->rgb.assign((size_t)mapa->ancho * alto * 3u, 0);
    for (uint32_t y = 0; y < alto; y++) {
        const unsigned char *origen = b + inicio + fila * (de_arriba_abajo ? y : alto - 1u - y);
        unsigned char *destino = mapa->rgb.data() + (size_t)y * mapa->ancho * 3u;
        for (uint32_t x = 0; x < mapa->ancho; x++, destino += 3) {
            if (bits == 32) {
                uint32_t v = i_lee32(origen + 4u * x);
                for (int c = 0; c < 3; c++)
                    destino[c] = (unsigned char)(v >> desp[c]);
            } else if (bits == 24) {
                destino[0] = origen[3u * x + 2];
                destino[1] = origen[3u * x + 1];
                destino[2] = origen[3u * x];
            } else {
                uint32_t bit = x * bits;
                // The leftmost pixel is in the highest bits. At 4 bits, x = 3 gives bit 12: byte
                // 1, shift 8 - 4 - 4 = 0, the low half.
                uint32_t indice = (origen[bit / 8u] >> (8u - bits - bit % 8u)) & ((1u << bits) - 1u);
                if (indice < num_paleta) {
                    destino[0] = paleta[4u * indice + 2];
                    destino[1] = paleta[4u * indice + 1];
                    destino[2] = paleta[4u * indice];
                }
            }
        }
    }
    return true;
}

#if defined(VESTROL_CON_JPEG)

struct i_error_t {
    jpeg_error_mgr base;
    jmp_buf salto;
};

// libjpeg requires that error_exit never return. The cast back to i_error_t holds because base is
// its first member and info->err points to it.
void i_sale(j_common_ptr info)
{
    longjmp(reinterpret_cast<i_error_t *>(info->err)->salto, 1);
}

// Keeps libjpeg's messages off the standard error stream.
void i_calla(j_common_ptr) {}

fichmem_t *i_codifica(const unsigned char *rgb, uint32_t ancho, uint32_t alto, uint32_t ppp_x, uint32_t ppp_y,
                      int calidad)
{
    jpeg_compress_struct info;
    i_error_t error;
    std::memset(&info, 0, sizeof(info));
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = i_sale;
    error.base.output_message = i_calla;
    /* Filled by libjpeg through their addresses. */
    unsigned char *volatile salida = NULL;
    unsigned long volatile longitud = 0;
    unsigned char *s = NULL;
    unsigned long l = 0;
    // Set before the first libjpeg call that can fail, since i_sale jumps here.
    if (setjmp(error.salto) != 0) {
        jpeg_destroy_compress(&info);
        std::free(salida);
        return NULL;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &s, &l);
    info.image_width = ancho;
    info.image_height = alto;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and overwrite quality and density, so
    // those two come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, calidad, TRUE);
    if (ppp_x != 0 && ppp_y != 0) {
        info.density_unit = 1;
        // The JPEG density fields have 16 bits, while a bitmap may declare over 54 million dots
        // per inch.
        info.X_density = (UINT16)(ppp_x > 65535u ? 65535u : ppp_x);
        info.Y_density = (UINT16)(ppp_y > 65535u ? 65535u : ppp_y);
    }
    jpeg_start_compress(&info, TRUE);
    salida = s;
    size_t bytes_fila = (size_t)ancho * 3u;
    while (info.next_scanline < info.image_height) {
        JSAMPROW fila = const_cast<unsigned char *>(rgb) + (size_t)info.next_scanline * bytes_fila;
        jpeg_write_scanlines(&info, &fila, 1);
        salida = s;
    }
    // Finishing writes out the last bytes and sets s and l to the final buffer and length, so both
    // are read after it.
    jpeg_finish_compress(&info);
    salida = s;
    longitud = l;
    jpeg_destroy_compress(&info);
    fichmem_t *fichero = fichmem_crea_con_datos(salida, longitud);
    std::free(salida);
    return fichero;
}

#else

/* Releases a COM interface when it leaves scope. */
template <typename T> struct i_com_t {
    T *p = nullptr;
    ~i_com_t()
    {
        if (p != nullptr)
            p->Release();
    }
    // Hands out the inner pointer for calls that return an interface. Use it only while p is null,
    // or the interface held is lost unreleased.
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

/* COM for the time of one conversion, when the thread has not started it. */
struct i_com_iniciado_t {
    bool propio;
    // A thread that already has COM in this mode still answers success and needs its own
    // CoUninitialize; one in another mode answers failure, and COM is used without being closed
    // here.
    i_com_iniciado_t() : propio(SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED))) {}
    ~i_com_iniciado_t()
    {
        if (propio)
            CoUninitialize();
    }
};

fichmem_t *i_codifica(const unsigned char *rgb, uint32_t ancho, uint32_t alto, uint32_t ppp_x, uint32_t ppp_y,
                      int calidad)
{
    // Declared first so that it is destroyed last: the interfaces below must be released before
    // COM is closed.
    i_com_iniciado_t com;
    i_com_t<IWICImagingFactory> fabrica;
    i_com_t<IStream> memoria;
    i_com_t<IWICBitmapEncoder> codificador;
    i_com_t<IWICBitmapFrameEncode> marco;
    i_com_t<IPropertyBag2> propiedades;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                                (void **)&fabrica))
        || FAILED(CreateStreamOnHGlobal(NULL, TRUE, &memoria))
        || FAILED(fabrica->CreateEncoder(GUID_ContainerFormatJpeg, NULL, &codificador))
        || FAILED(codificador->Initialize(memoria.p, WICBitmapEncoderNoCache))
        || FAILED(codificador->CreateNewFrame(&marco, &propiedades)))
        return NULL;
    PROPBAG2 opcion;
    std::memset(&opcion, 0, sizeof(opcion));
    opcion.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT valor;
    VariantInit(&valor);
    valor.vt = VT_R4;
    // The codec takes quality from 0 to 1, so 75 becomes 0.75. The option is written before
    // marco->Initialize, which reads the bag.
    valor.fltVal = (float)calidad / 100.0f;
    propiedades->Write(1, &opcion, &valor);
    WICPixelFormatGUID formato = GUID_WICPixelFormat24bppBGR;
    double rx = ppp_x != 0 && ppp_y != 0 ? ppp_x : 96.0, ry = ppp_x != 0 && ppp_y != 0 ? ppp_y : 96.0;
    // SetPixelFormat may put the nearest supported format in formato, so the result is compared
    // before rows in that layout are sent.
    if (FAILED(marco->Initialize(propiedades.p)) || FAILED(marco->SetSize(ancho, alto))
        || FAILED(marco->SetResolution(rx, ry)) || FAILED(marco->SetPixelFormat(&formato))
        || IsEqualGUID(formato, GUID_WICPixelFormat24bppBGR) == FALSE)
        return NULL;
    /* The encoder takes blue, green, red rows of whole 32-bit words. */
    const size_t paso = ((size_t)ancho * 3u + 3u) & ~(size_t)3u;
    std::vector<unsigned char> filas(paso * alto);
    for (uint32_t y = 0; y < alto; y++)
        for (uint32_t x = 0; x < ancho; x++) {
            const unsigned char *o = rgb + ((size_t)y * ancho + x) * 3u;
            unsigned char *d = filas.data() + (size_t)y * paso + 3u * x;
            d[0] = o[2];
            d[1] = o[1];
            d[2] = o[0];
        }
    STATSTG estado;
    std::memset(&estado, 0, sizeof(estado));
    HGLOBAL global = NULL;
    // The frame is committed before the encoder, and the stream is complete only after both.
    if (FAILED(marco->WritePixels(alto, (UINT)paso, (UINT)filas.size(), filas.data())) || FAILED(marco->Commit())
        || FAILED(codificador->Commit()) || FAILED(memoria->Stat(&estado, STATFLAG_NONAME))
        || FAILED(GetHGlobalFromStream(memoria.p, &global)))
        return NULL;
    // The length comes from the stream because the memory block may be larger than what was
    // written. The stream owns the block and frees it on its release.
    size_t longitud = (size_t)estado.cbSize.QuadPart;
    if (longitud == 0 || longitud > GlobalSize(global))
        return NULL;
    const void *datos = GlobalLock(global);
    if (datos == NULL)
        return NULL;
    fichmem_t *fichero = fichmem_crea_con_datos(datos, longitud);
    GlobalUnlock(global);
    return fichero;
}

#endif

} // namespace

fichmem_t *jpglib_transforma_BMP_en_JPG(const fichmem_t *bmp, ubulong calidad)
{
    if (bmp == NULL)
        return NULL;
    i_mapa_t mapa;
    if (i_lee_bmp(fichmem_datos(bmp), fichmem_tamanyo(bmp), &mapa) == false)
        return NULL;
    if (calidad == 0)
        calidad = i_CALIDAD_POR_DEFECTO;
    // Compared before the cast, so a huge ubulong cannot turn into a negative int.
    int q = calidad > 100 ? 100 : (int)calidad;
    return i_codifica(mapa.rgb.data(), mapa.ancho, mapa.alto, mapa.ppp_x, mapa.ppp_y, q);
}

#else

fichmem_t *jpglib_transforma_BMP_en_JPG(const fichmem_t *bmp, ubulong calidad)
{
    (void)bmp;
    (void)calidad;
    return NULL;
}

#endif
