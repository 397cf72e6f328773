// The appearance settings file "cfgprogfont.cfg" read from whatever bytes it
// holds: version (one byte), dark mode (version 1 on), own size, points (four
// bytes, little-endian), written field by field by the serialisation companion.
//
// The input is the file. The reader must give the stored values when the
// bytes are such a record of version 0 or 1 with its points in 1..72, and the
// defaults (FALSO, FALSO, 9) otherwise (empty, newer, damaged); the toolkit
// started on the headless layer must follow them (dark mode, and the panel
// font "Segoe UI" at those points with an own size, else the native layer's);
// nothing may write the file, and no block or descriptor may stay behind.
#include "fuzz_comun.h"

#include <headless/headless.h>
#include <vestrol/cfgprogfont.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/toolkit.h>

#include <companions/ubixstr.h>

#include <string>

namespace {

struct Apariencia {
    UBBOOL dark_mode = FALSO;
    UBBOOL tamanyo_propio = FALSO;
    ubulong puntos = 9;
    bool operator==(const Apariencia &o) const
    {
        return dark_mode == o.dark_mode && tamanyo_propio == o.tamanyo_propio && puntos == o.puntos;
    }
};

std::string describe(const Apariencia &a)
{
    return "dark=" + std::to_string(a.dark_mode) + " own=" + std::to_string(a.tamanyo_propio)
           + " points=" + std::to_string(a.puntos);
}

// What the stored bytes mean, from the layout alone.
Apariencia esperado(const uint8_t *d, size_t n)
{
    Apariencia defecto;
    if (n == 0 || d[0] > 1)
        return defecto;
    size_t p = 1;
    Apariencia a;
    if (d[0] == 1) {
        if (n < 7 || d[1] > 1)
            return defecto;
        a.dark_mode = d[1];
        p = 2;
    } else if (n < 6) {
        return defecto;
    }
    if (d[p] > 1)
        return defecto;
    a.tamanyo_propio = d[p];
    a.puntos = (ubulong)d[p + 1] | (ubulong)d[p + 2] << 8 | (ubulong)d[p + 3] << 16 | (ubulong)d[p + 4] << 24;
    if (a.puntos < 1 || a.puntos > 72)
        return defecto;
    return a;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    const std::filesystem::path ruta = vstfuzz::carpeta_config() / "cfgprogfont.cfg";
    const std::string original(reinterpret_cast<const char *>(datos), tamanyo);
    vstfuzz::escribe_fichero(ruta, original);
    size_t bloques = vstfuzz::bloques();
    Apariencia debe = esperado(datos, tamanyo);

    Apariencia leida;
    leida.dark_mode = 7;
    leida.tamanyo_propio = 7;
    leida.puntos = 0;
    cfgprogfont_get_configuracion(&leida.dark_mode, &leida.tamanyo_propio, &leida.puntos);
    VSTFUZZ_CHECK(leida == debe, "read " << describe(leida) << ", the bytes hold " << describe(debe));
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "reading left " << (long long)(vstfuzz::bloques() - bloques)
                                                                 << " blocks alive");

    headless_reinicia();
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    VSTFUZZ_CHECK(pnpaleta_get_dark_mode() == debe.dark_mode, "dark mode " << pnpaleta_get_dark_mode());
    ubulong puntos = debe.tamanyo_propio == CIERTO ? debe.puntos : HEADLESS_FUENTE_PANELES_PUNTOS;
    const wchar_t *fuente = debe.tamanyo_propio == CIERTO ? L"Segoe UI" : HEADLESS_FUENTE_PANELES;
    VSTFUZZ_CHECK(toolkit_obtener_tamanyo_fuente_puntos() == puntos,
                  "panel font of " << toolkit_obtener_tamanyo_fuente_puntos() << " points, expected " << puntos);
    VSTFUZZ_CHECK(widestr_iguales(toolkit_obtener_tipo_letra(), fuente) == CIERTO, "another panel font");
    toolkit_finaliza(&tk);
    headless_reinicia();
    pnpaleta_set_dark_mode(FALSO);

    VSTFUZZ_CHECK(vstfuzz::lee_fichero(ruta) == original, "the file was changed");
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "the toolkit's run left " << (long long)(vstfuzz::bloques() - bloques)
                                                                           << " blocks alive");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    prueba(reinterpret_cast<const uint8_t *>(""), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t descriptores = vstfuzz::descriptores_abiertos();
    prueba(datos, tamanyo);
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
