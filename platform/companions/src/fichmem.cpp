// Memory files.
#include <companions/fichmem.h>

#include "ubixio_interno.h"

#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstring>
#include <vector>

// Keeps a block of bytes and its length in a heap object that can be built from memory, read from
// or written to a file, copied, compared and freed. Creating, copying and reading all end in
// fichmem_crea_con_datos, which takes its own copy of the bytes, so the source buffer may go away
// afterwards. The ANSI variants convert the path and pass it to the wide-character ones. An object
// lasts until fichmem_destruye releases it.
#define UBCOMP_LUGAR "fichmem.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct fichmem_t {
    unsigned char *datos;
    size_t tamanyo;
};

fichmem_t *fichmem_crea(void)
{
    return fichmem_crea_con_datos(nullptr, 0);
}

fichmem_t *fichmem_crea_con_datos(const void *datos, size_t tamanyo)
{
    // A null pointer is accepted only with size zero, which is what fichmem_crea passes and what
    // an empty vector may give in fichmem_lee_unicode.
    ubcomp_assert(datos != NULL || tamanyo == 0);
    fichmem_t *fichmem = static_cast<fichmem_t *>(ubixspy_nousar_malloc(sizeof(fichmem_t)));
    fichmem->datos = static_cast<unsigned char *>(ubixspy_nousar_malloc(tamanyo));
    fichmem->tamanyo = tamanyo;
    if (tamanyo > 0)
        std::memcpy(fichmem->datos, datos, tamanyo);
    return fichmem;
}

fichmem_t *fichmem_copia(const fichmem_t *fichmem)
{
    ubcomp_assert(fichmem != NULL);
    return fichmem_crea_con_datos(fichmem->datos, fichmem->tamanyo);
}

// The pointer belongs to the object and dies with it, so callers must not free it.
const unsigned char *fichmem_datos(const fichmem_t *fichmem)
{
    ubcomp_assert(fichmem != NULL);
    return fichmem->datos;
}

size_t fichmem_tamanyo(const fichmem_t *fichmem)
{
    ubcomp_assert(fichmem != NULL);
    return fichmem->tamanyo;
}

UBBOOL fichmem_graba_unicode(const fichmem_t *fichmem, const wchar_t *ruta)
{
    ubcomp_assert(fichmem != NULL);
    ubcomp_assert(ruta != NULL);
    FILE *fichero = ubixio_interno_abre_escritura_segura(ruta, UBCOMP_LUGAR, __LINE__);
    if (fichero == nullptr)
        return FALSO;
    if (fichmem->tamanyo > 0 && fwrite(fichmem->datos, 1, fichmem->tamanyo, fichero) != fichmem->tamanyo) {
        ubixio_interno_abandona(&fichero);
        return FALSO;
    }
    return ubixio_interno_termina(&fichero, true) ? CIERTO : FALSO;
}

UBBOOL fichmem_graba(const fichmem_t *fichmem, const char *ruta)
{
    ubcomp_assert(ruta != NULL);
    wchar_t *ancha = unicode_convierte_ANSI_a_UNICODE(ruta);
    UBBOOL correcto = fichmem_graba_unicode(fichmem, ancha);
    widestr_destruye(&ancha);
    return correcto;
}

fichmem_t *fichmem_lee_unicode(const wchar_t *ruta)
{
    ubcomp_assert(ruta != NULL);
    FILE *fichero = f_lc_fopen_u(ruta, "rb", UBCOMP_LUGAR, __LINE__);
    if (fichero == nullptr)
        return nullptr;
    std::vector<unsigned char> bytes;
    unsigned char trozo[65536];
    for (;;) {
        size_t n = fread(trozo, 1, sizeof(trozo), fichero);
        bytes.insert(bytes.end(), trozo, trozo + n);
        // A short read means end of file or an error, told apart by ferror below. A file of
        // exactly 65536 bytes takes two reads, the second returning 0.
        if (n < sizeof(trozo))
            break;
    }
    // The error flag has to be read before the stream is closed.
    bool correcto = ferror(fichero) == 0;
    lc_fclose(&fichero);
    if (!correcto)
        return nullptr;
    return fichmem_crea_con_datos(bytes.data(), bytes.size());
}

fichmem_t *fichmem_lee(const char *ruta)
{
    ubcomp_assert(ruta != NULL);
    wchar_t *ancha = unicode_convierte_ANSI_a_UNICODE(ruta);
    fichmem_t *fichmem = fichmem_lee_unicode(ancha);
    widestr_destruye(&ancha);
    return fichmem;
}

UBBOOL fichmem_sonIguales(const fichmem_t *fichmem1, const fichmem_t *fichmem2)
{
    // Two nulls count as equal; a null and an empty object do not.
    if (fichmem1 == nullptr || fichmem2 == nullptr)
        return fichmem1 == fichmem2 ? CIERTO : FALSO;
    if (fichmem1->tamanyo != fichmem2->tamanyo)
        return FALSO;
    if (fichmem1->tamanyo == 0)
        return CIERTO;
    return std::memcmp(fichmem1->datos, fichmem2->datos, fichmem1->tamanyo) == 0 ? CIERTO : FALSO;
}

void fichmem_destruye(fichmem_t **fichmem)
{
    ubcomp_assert(fichmem != NULL);
    // The caller's pointer is cleared before the memory goes, so a second call finds null and does
    // nothing.
    fichmem_t *f = *fichmem;
    *fichmem = nullptr;
    if (f == nullptr)
        return;
    spy_free(f->datos);
    spy_free(f);
}
