// PNG and JPEG files through the system's imaging codecs (WIC), in the
// Windows build (HEADLESS_CON_WIC).
//
// Every call stands on its own: COM is initialised for the call when the
// thread has not done it (and released after), a factory is made, the bytes
// are read from a stream over the caller's memory and converted to 32-bit
// BGRA with straight alpha, the layout of the native image. The bytes are
// outside input: any failing step answers NULL, and the frame's size is
// checked before the pixel buffer is allocated.
#ifdef HEADLESS_CON_WIC

#include "headless_imagen_int.h"

#include <companions/ubixspy.h>

#include <windows.h>
#include <initguid.h>
#include <objbase.h>
#include <wincodec.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Releases a COM interface when it leaves scope.
template <typename T> struct i_com_t {
    T *p = nullptr;
    ~i_com_t()
    {
        if (p != nullptr)
            p->Release();
    }
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

// COM for the time of one codec call.
struct i_com_iniciado_t {
    bool propio;
    i_com_iniciado_t() : propio(SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED))) {}
    ~i_com_iniciado_t()
    {
        if (propio)
            CoUninitialize();
    }
};

bool i_fabrica(IWICImagingFactory **fabrica)
{
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, NULL, CLSCTX_INPROC_SERVER,
                                      __uuidof(IWICImagingFactory), (void **)fabrica));
}

ubulong i_ppp(double ppp)
{
    if (!(ppp >= 1.0) || ppp > 1000000.0)
        return HEADLESS_RESOLUCION_POR_DEFECTO;
    return (ubulong)std::lround(ppp);
}

ImagenNativa_t *i_decodifica(const GUID &contenedor, ubulong tipo, const unsigned char *bytes, size_t tamanyo)
{
    if (bytes == NULL || tamanyo < 4 || tamanyo > 0xFFFFFFFFu)
        return NULL;
    i_com_iniciado_t com;
    i_com_t<IWICImagingFactory> fabrica;
    i_com_t<IWICStream> flujo;
    i_com_t<IWICBitmapDecoder> decodificador;
    i_com_t<IWICBitmapFrameDecode> marco;
    i_com_t<IWICFormatConverter> conversor;
    GUID formato;
    UINT ancho = 0, alto = 0;
    double ppp_x = 0, ppp_y = 0;
    if (i_fabrica(&fabrica) == false || FAILED(fabrica->CreateStream(&flujo))
        || FAILED(flujo->InitializeFromMemory(const_cast<BYTE *>(bytes), (DWORD)tamanyo))
        || FAILED(fabrica->CreateDecoderFromStream(flujo.p, NULL, WICDecodeMetadataCacheOnDemand, &decodificador))
        || FAILED(decodificador->GetContainerFormat(&formato)) || IsEqualGUID(formato, contenedor) == FALSE
        || FAILED(decodificador->GetFrame(0, &marco)) || FAILED(marco->GetSize(&ancho, &alto)))
        return NULL;
    if (ancho == 0 || alto == 0 || headless_imagen_dimensiones_validas(ancho, alto) == false)
        return NULL;
    if (FAILED(marco->GetResolution(&ppp_x, &ppp_y)))
        ppp_x = ppp_y = 0;
    if (FAILED(fabrica->CreateFormatConverter(&conversor))
        || FAILED(conversor->Initialize(marco.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, NULL, 0.0,
                                        WICBitmapPaletteTypeCustom)))
        return NULL;
    ImagenNativa_t *nat = headless_imagen_crea(tipo, ancho, alto, i_ppp(ppp_x), i_ppp(ppp_y));
    UINT paso = ancho * 4u;
    if (FAILED(conversor->CopyPixels(NULL, paso, (UINT)headless_imagen_bytes_pixels(ancho, alto), nat->pixels))) {
        headless_imagen_destruye(&nat);
        return NULL;
    }
    nat->fichero = fichmem_crea_con_datos(bytes, tamanyo);
    return nat;
}

// The file of the pixels written by the encoder of the container, in the
// pixel format given (32-bit BGRA or 24-bit BGR); calidad (0 to 1) when not
// negative.
fichmem_t *i_codifica(const ImagenNativa_t *nat, const GUID &contenedor, bool con_alfa, float calidad)
{
    if (nat->ancho == 0 || nat->alto == 0)
        return NULL;
    i_com_iniciado_t com;
    i_com_t<IWICImagingFactory> fabrica;
    i_com_t<IStream> memoria;
    i_com_t<IWICBitmapEncoder> codificador;
    i_com_t<IWICBitmapFrameEncode> marco;
    i_com_t<IPropertyBag2> propiedades;
    if (i_fabrica(&fabrica) == false || FAILED(CreateStreamOnHGlobal(NULL, TRUE, &memoria))
        || FAILED(fabrica->CreateEncoder(contenedor, NULL, &codificador))
        || FAILED(codificador->Initialize(memoria.p, WICBitmapEncoderNoCache))
        || FAILED(codificador->CreateNewFrame(&marco, &propiedades)))
        return NULL;
    if (calidad >= 0.0f) {
        PROPBAG2 opcion;
        std::memset(&opcion, 0, sizeof(opcion));
        opcion.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT valor;
        VariantInit(&valor);
        valor.vt = VT_R4;
        valor.fltVal = calidad;
        propiedades->Write(1, &opcion, &valor);
    }
    WICPixelFormatGUID formato = con_alfa ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    const WICPixelFormatGUID pedido = formato;
    if (FAILED(marco->Initialize(propiedades.p)) || FAILED(marco->SetSize(nat->ancho, nat->alto))
        || FAILED(marco->SetResolution((double)nat->resolucionX, (double)nat->resolucionY))
        || FAILED(marco->SetPixelFormat(&formato)) || IsEqualGUID(formato, pedido) == FALSE)
        return NULL;
    const size_t por_pixel = con_alfa ? 4u : 3u;
    const size_t paso = ((size_t)nat->ancho * por_pixel + 3u) & ~(size_t)3u;
    std::vector<unsigned char> filas(paso * nat->alto);
    for (ubulong y = 0; y < nat->alto; y++) {
        const unsigned char *origen = nat->pixels + (size_t)y * nat->ancho * 4u;
        unsigned char *destino = filas.data() + (size_t)y * paso;
        if (con_alfa) {
            std::memcpy(destino, origen, (size_t)nat->ancho * 4u);
        } else {
            for (ubulong x = 0; x < nat->ancho; x++)
                std::memcpy(destino + 3u * x, origen + 4u * x, 3u);
        }
    }
    STATSTG estado;
    std::memset(&estado, 0, sizeof(estado));
    HGLOBAL global = NULL;
    if (FAILED(marco->WritePixels(nat->alto, (UINT)paso, (UINT)filas.size(), filas.data())) || FAILED(marco->Commit())
        || FAILED(codificador->Commit()) || FAILED(memoria->Stat(&estado, STATFLAG_NONAME))
        || FAILED(GetHGlobalFromStream(memoria.p, &global)))
        return NULL;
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

} // namespace

ImagenNativa_t *headless_png_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    return i_decodifica(GUID_ContainerFormatPng, IMAGEN_PNG, bytes, tamanyo);
}

fichmem_t *headless_png_codifica(const ImagenNativa_t *nat)
{
    return i_codifica(nat, GUID_ContainerFormatPng, true, -1.0f);
}

ImagenNativa_t *headless_jpeg_decodifica(const unsigned char *bytes, size_t tamanyo)
{
    return i_decodifica(GUID_ContainerFormatJpeg, IMAGEN_JPG, bytes, tamanyo);
}

fichmem_t *headless_jpeg_codifica(const ImagenNativa_t *nat, int calidad)
{
    int q = calidad < 1 ? 1 : calidad > 100 ? 100 : calidad;
    return i_codifica(nat, GUID_ContainerFormatJpeg, false, (float)q / 100.0f);
}

#endif
