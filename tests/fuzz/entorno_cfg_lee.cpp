// The colour settings files read from whatever bytes they hold. The first
// byte of the input picks the file (even: "entorno_cfg.json", odd: the older
// "entorno.cfg"); the rest is the file. The readers must:
// - give values of the documented domains only (GDI 0, 7 or 15; GLSL those
//   or 150, 253, 254; range 0 to 5; 4 to 24 colours; a flag 0 or 1);
// - give every default for a JSON text that does not parse as an object;
// - agree with the public reader over the file on disk, which they must not
//   change;
// - on a save over the JSON file, keep every root key of a readable document
//   (and the bytes of an unreadable one, beside it), and read back what was
//   saved;
// - leave no memory block or file descriptor behind.
#include "fuzz_comun.h"

#include "dialogs/pnlcolor_int.h"

#include <vestrol/pnlcolor.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace {

bool id_gdi_valido(unsigned v)
{
    return v == 0 || v == 7 || v == 15;
}

bool id_glsl_valido(unsigned v)
{
    return id_gdi_valido(v) || v == 150 || v == 253 || v == 254;
}

std::string describe(const pnlcolor_cfg_t &c)
{
    return "gdi " + std::to_string(c.id_gdi) + " glsl " + std::to_string(c.id_glsl) + " menu "
           + std::to_string(c.menu_pulsado) + " range " + std::to_string(c.paleta) + " colours "
           + std::to_string(c.num_colores);
}

bool es_defecto(const pnlcolor_cfg_t &c)
{
    return c.id_gdi == 15 && c.id_glsl == 15 && c.menu_pulsado == FALSO && c.paleta == 5 && c.num_colores == 15;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    const bool antiguo = tamanyo > 0 && (datos[0] & 1) != 0;
    const std::string fichero = tamanyo > 0 ? std::string(reinterpret_cast<const char *>(datos) + 1, tamanyo - 1)
                                            : std::string();
    const std::filesystem::path json = vstfuzz::carpeta_config() / "entorno_cfg.json";
    const std::filesystem::path cfg = vstfuzz::carpeta_config() / "entorno.cfg";
    const std::filesystem::path copia = vstfuzz::carpeta_config() / "entorno_cfg.json.bak";
    std::filesystem::remove(json);
    std::filesystem::remove(cfg);
    std::filesystem::remove(copia);
    size_t bloques = vstfuzz::bloques();

    pnlcolor_cfg_t leida;
    if (antiguo)
        pnlcolor_nousar_lee_cfg_antiguo(fichero.data(), fichero.size(), &leida);
    else
        pnlcolor_nousar_lee_json(fichero.data(), fichero.size(), &leida);
    VSTFUZZ_CHECK(id_gdi_valido(leida.id_gdi) && id_glsl_valido(leida.id_glsl) && leida.menu_pulsado <= 1
                          && leida.paleta <= 5 && leida.num_colores >= 4 && leida.num_colores <= 24,
                  "out of domain: " << describe(leida));
    nlohmann::json doc = nlohmann::json::parse(fichero, nullptr, false);
    const bool objeto = !doc.is_discarded() && doc.is_object();
    if (!antiguo && !objeto)
        VSTFUZZ_CHECK(es_defecto(leida), "no JSON object gave " << describe(leida));
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "reading left blocks alive");

    vstfuzz::escribe_fichero(antiguo ? cfg : json, fichero);
    unsigned char gdi = 99, glsl = 99;
    pnlcolor_lee_configuracion_fondo_y_menu(&gdi, &glsl, nullptr, nullptr, nullptr);
    VSTFUZZ_CHECK(gdi == leida.id_gdi && glsl == leida.id_gdi, "the file read gives gdi " << (int)gdi << " glsl "
                                                                                          << (int)glsl);
    VSTFUZZ_CHECK(vstfuzz::lee_fichero(antiguo ? cfg : json) == fichero, "reading changed the file");

    if (!antiguo) {
        VSTFUZZ_CHECK(pnlcolor_graba_configuracion_fondo_y_menu(7, 0, CIERTO, 1, 4) == CIERTO, "not saved");
        nlohmann::json guardado = nlohmann::json::parse(vstfuzz::lee_fichero(json), nullptr, false);
        VSTFUZZ_CHECK(!guardado.is_discarded() && guardado.is_object(), "the save wrote no JSON object");
        if (objeto && vstfuzz::existe(copia) == false) {
            for (auto it = doc.begin(); it != doc.end(); ++it)
                VSTFUZZ_CHECK(guardado.contains(it.key()), "the key \"" << it.key() << "\" was lost");
        } else {
            VSTFUZZ_CHECK(vstfuzz::lee_fichero(copia) == fichero, "the damaged file's bytes were lost");
        }
        UBBOOL menu = FALSO;
        ublong paleta = 0;
        unsigned short num = 0;
        pnlcolor_lee_configuracion_fondo_y_menu(&gdi, nullptr, &menu, &paleta, &num);
        VSTFUZZ_CHECK(gdi == 7 && menu == CIERTO && paleta == 1 && num == 4, "the saved values do not read back");
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "the files' road left blocks alive");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    unsetenv("VESTROL_PRODUCT_DIR");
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
