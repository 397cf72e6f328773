// A saved settings set read from a file that anything may have written:
// window placements ("paneles3.cfg"), split fractions ("dispporc2_01.cfg")
// or panel visibility ("pnvisib_01.cfg"), picked by VSTFUZZ_CFG.
//
// The input is the file. It is read once by the module itself, as the toolkit
// reads it (trapped reads inside a trapped block), which tells whether it is
// refused, and then by the toolkit on the headless layer, which loads it,
// stores a change and merges the change into the file at shut-down. The
// reader must:
// - give a sorted set of distinct non-empty ids whose values are within the
//   module's limits, or refuse the file leaving no memory block behind;
// - never write the file when loading it;
// - in the toolkit, hold what the module read (nothing when it was refused);
// - at shut-down, leave a refused file byte for byte as it was; save an
//   accepted one so that reading it back gives the loaded set with the change;
// - leave no temporary file behind, no descriptor open, no block alive.
#include "fuzz_comun.h"

#include "appearance/cfgconjunto.h"
#include "appearance/cfgdispporc.h"
#include "appearance/cfgpnvisib.h"
#include "appearance/cfgvent.h"

#include <headless/headless.h>
#include <vestrol/toolkit.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef VSTFUZZ_CFG
#error "VSTFUZZ_CFG names the settings set under test"
#endif

namespace {

enum Tipo { VENTANAS = 0, PORCENTAJES = 1, VISIBILIDAD = 2 };
constexpr Tipo TIPO = static_cast<Tipo>(VSTFUZZ_CFG);

// The id the run changes besides the first one of the file.
const char *const ID_CAMBIO = "fuzz.cambio";

// id -> values as text.
using Modelo = std::map<std::string, std::string>;

std::string describe(const Modelo &m)
{
    std::ostringstream s;
    for (const auto &[id, valores] : m)
        s << "[" << id << ": " << valores << "] ";
    return s.str();
}

bool es_bool(UBBOOL v)
{
    return v == CIERTO || v == FALSO;
}

const wchar_t *nombre_fichero()
{
    switch (TIPO) {
    case VENTANAS: return L"paneles3.cfg";
    case PORCENTAJES: return L"dispporc2_01.cfg";
    case VISIBILIDAD: return L"pnvisib_01.cfg";
    }
    return nullptr;
}

ArrPuntero *lee_modulo()
{
    switch (TIPO) {
    case VENTANAS: return cfgvent_lee();
    case PORCENTAJES: return cfgdispporc_lee();
    case VISIBILIDAD: return cfgpnvisib_lee();
    }
    return nullptr;
}

void destruye_set(ArrPuntero **set)
{
    switch (TIPO) {
    case VENTANAS: cfgvent_destruye_set(set); break;
    case PORCENTAJES: cfgdispporc_destruye_set(set); break;
    case VISIBILIDAD: cfgpnvisib_destruye_set(set); break;
    }
}

ArrPuntero *set_del_toolkit(toolkit_t *tk)
{
    switch (TIPO) {
    case VENTANAS: return tk_dameCfgVentanas(tk);
    case PORCENTAJES: return tk_dameCfgPorcentajes(tk);
    case VISIBILIDAD: return tk_dameCfgVisibilidad(tk);
    }
    return nullptr;
}

// ---- Values: checked against the module's limits, kept as text ----

struct Ventana {
    ublong x = 0, y = 0;
    UBBOOL relativa = FALSO;
    ubulong ancho = 0, alto = 0;
    UBBOOL maximizada = FALSO, menu = FALSO;
};

std::string valores_ventana(const char *id, const Ventana &v)
{
    VSTFUZZ_CHECK(v.x > -10000 && v.x < 10000 && v.y > -10000 && v.y < 10000,
                  id << ": position " << v.x << "," << v.y);
    VSTFUZZ_CHECK(v.ancho < 10000 && v.alto < 10000, id << ": size " << v.ancho << "x" << v.alto);
    VSTFUZZ_CHECK(es_bool(v.relativa) && es_bool(v.maximizada) && es_bool(v.menu),
                  id << ": flags " << v.relativa << v.maximizada << v.menu);
    std::ostringstream s;
    s << v.x << "," << v.y << " rel=" << v.relativa << " " << v.ancho << "x" << v.alto << " max=" << v.maximizada
      << " menu=" << v.menu;
    return s.str();
}

bool es_porcentaje(double v)
{
    if (!std::isfinite(v))
        return false;
    if (v >= -0.0001 && v <= 1.0001)
        return true;
    return std::fabs(v + 1.) <= 0.0001 || std::fabs(v + 2.) <= 0.0001 || std::fabs(v + 10.) <= 0.0001;
}

std::string valores_porcentajes(const char *id, const ArrDouble *arr)
{
    VSTFUZZ_CHECK(arr != nullptr, id << ": no fractions");
    std::ostringstream s;
    char buf[40];
    for (ubulong i = 0; i < arr_NumElemsDouble(arr); i++) {
        double v = arr_GetDouble(arr, i);
        std::snprintf(buf, sizeof buf, "%.17g", v);
        VSTFUZZ_CHECK(es_porcentaje(v), id << ": fraction " << buf);
        s << buf << ";";
    }
    return s.str();
}

std::string valores_visibilidad(const char *id, UBBOOL visible)
{
    VSTFUZZ_CHECK(es_bool(visible), id << ": flag " << visible);
    return visible == CIERTO ? "visible" : "hidden";
}

// The values of id in a set read by the module.
std::string valores_en_set(const ArrPuntero *set, const char *id)
{
    switch (TIPO) {
    case VENTANAS: {
        Ventana v;
        VSTFUZZ_CHECK(cfgvent_dameConfiguracion(set, id, &v.x, &v.y, &v.relativa, &v.ancho, &v.alto, &v.maximizada,
                                                &v.menu) == CIERTO,
                      id << " not found in its own set");
        return valores_ventana(id, v);
    }
    case PORCENTAJES: {
        ArrDouble *arr = nullptr;
        VSTFUZZ_CHECK(cfgdispporc_dameConfiguracion(set, id, &arr) == CIERTO, id << " not found in its own set");
        std::string s = valores_porcentajes(id, arr);
        arr_DestruyeDouble(&arr);
        return s;
    }
    case VISIBILIDAD: {
        UBBOOL visible = 2;
        VSTFUZZ_CHECK(cfgpnvisib_dameConfiguracion(set, id, &visible) == CIERTO, id << " not found in its own set");
        return valores_visibilidad(id, visible);
    }
    }
    return "?";
}

// The values of id as the toolkit's services give them.
std::string valores_en_toolkit(const char *id)
{
    switch (TIPO) {
    case VENTANAS: {
        Ventana v;
        VSTFUZZ_CHECK(toolkit_cfgvent_lee(id, &v.x, &v.y, &v.relativa, &v.ancho, &v.alto, &v.maximizada, &v.menu)
                              == CIERTO,
                      id << " not found by the toolkit");
        return valores_ventana(id, v);
    }
    case PORCENTAJES: {
        ArrDouble *arr = nullptr;
        VSTFUZZ_CHECK(toolkit_cfgdispporc_lee(id, &arr) == CIERTO, id << " not found by the toolkit");
        std::string s = valores_porcentajes(id, arr);
        arr_DestruyeDouble(&arr);
        return s;
    }
    case VISIBILIDAD: {
        UBBOOL visible = 2;
        VSTFUZZ_CHECK(toolkit_dameConfiguracionVisiblidadPanel(id, &visible) == CIERTO, id << " not found by the toolkit");
        return valores_visibilidad(id, visible);
    }
    }
    return "?";
}

// Stores through the toolkit values of id other than actual (the values it
// holds, or nullptr when it has none); gives the values stored.
std::string anota_cambio(const char *id, const std::string *actual, unsigned variante)
{
    switch (TIPO) {
    case VENTANAS: {
        for (unsigned intento = 0;; intento++) {
            Ventana v;
            unsigned n = variante + intento;
            v.x = 10 + (ublong)(n % 500);
            v.y = -20;
            v.relativa = (n & 1) ? CIERTO : FALSO;
            v.ancho = 300 + n % 700;
            v.alto = 200;
            v.maximizada = (n & 2) ? CIERTO : FALSO;
            v.menu = (n & 4) ? CIERTO : FALSO;
            std::string s = valores_ventana(id, v);
            if (actual != nullptr && s == *actual)
                continue;
            toolkit_cfgvent_guarda(id, v.x, v.y, v.relativa, v.ancho, v.alto, v.maximizada, v.menu);
            return s;
        }
    }
    case PORCENTAJES: {
        // Fractions within 0.001 of the stored ones change nothing: the
        // candidates differ in length.
        static const double a[] = {0.25, -10., 0.75};
        static const double b[] = {0.5, -1.};
        for (int intento = 0; intento < 2; intento++) {
            bool primero = ((variante + intento) & 1) == 0;
            ArrDouble *arr = arr_CreaDouble(0);
            for (double v : primero ? std::vector<double>(a, a + 3) : std::vector<double>(b, b + 2))
                arr_AppendDouble(arr, v);
            std::string s = valores_porcentajes(id, arr);
            size_t num_actual = 0;
            if (actual != nullptr)
                for (char c : *actual)
                    num_actual += c == ';';
            if (actual != nullptr && num_actual == arr_NumElemsDouble(arr)) {
                arr_DestruyeDouble(&arr);
                continue;
            }
            toolkit_cfgdispporc_guarda(id, arr);
            arr_DestruyeDouble(&arr);
            return s;
        }
        VSTFUZZ_CHECK(false, "no candidate of another length");
    }
    case VISIBILIDAD: {
        UBBOOL visible = actual != nullptr ? (*actual == "visible" ? FALSO : CIERTO) : ((variante & 1) ? CIERTO : FALSO);
        toolkit_anotaConfiguracionVisiblidadPanel(id, visible);
        return valores_visibilidad(id, visible);
    }
    }
    return "?";
}

// ---- Sets ----

const char *id_de(const ArrPuntero *set, ubulong i)
{
    const auto *registro = static_cast<const cfgconjunto_registro_t *>(arr_GetPuntero(set, i));
    VSTFUZZ_CHECK(registro != nullptr, "an empty place in a set");
    VSTFUZZ_CHECK(registro->id != nullptr && registro->id[0] != '\0', "a record without an id");
    return registro->id;
}

// The set as read: sorted, distinct ids, nothing marked changed, values checked.
Modelo modelo_de_set(const ArrPuntero *set)
{
    VSTFUZZ_CHECK(set != nullptr, "an accepted file gave no set");
    Modelo m;
    const char *anterior = nullptr;
    for (ubulong i = 0; i < arr_NumElemsPuntero(set); i++) {
        const char *id = id_de(set, i);
        VSTFUZZ_CHECK(anterior == nullptr || cad_cadenas_compara(anterior, id) < 0,
                      "ids out of order or repeated: \"" << anterior << "\" before \"" << id << "\"");
        const auto *registro = static_cast<const cfgconjunto_registro_t *>(arr_GetPuntero(set, i));
        VSTFUZZ_CHECK(registro->modificado == FALSO, id << " read as changed in this run");
        m[id] = valores_en_set(set, id);
        anterior = id;
    }
    return m;
}

Modelo modelo_del_toolkit(const ArrPuntero *set)
{
    Modelo m;
    for (ubulong i = 0; i < arr_NumElemsPuntero(set); i++) {
        const char *id = id_de(set, i);
        m[id] = valores_en_toolkit(id);
    }
    return m;
}

// The module's own load, as the toolkit runs it. false when refused.
bool lee_fichero(Modelo *modelo)
{
    size_t bloques = vstfuzz::bloques();
    ArrPuntero *set = nullptr;
    bool rechazado = vstfuzz::trapa([&] { set = lee_modulo(); });
    if (rechazado) {
        VSTFUZZ_CHECK(set == nullptr, "a refused file gave a set");
    } else {
        *modelo = modelo_de_set(set);
        destruye_set(&set);
    }
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques,
                  (rechazado ? "refusing" : "reading") << " the file left "
                                                        << (long long)(vstfuzz::bloques() - bloques) << " blocks alive");
    return !rechazado;
}

void limpia_carpeta(const std::filesystem::path &carpeta)
{
    for (const std::string &nombre : vstfuzz::entradas(carpeta))
        std::filesystem::remove_all(carpeta / nombre);
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    const std::filesystem::path carpeta = vstfuzz::carpeta_temp();
    const std::filesystem::path ruta = carpeta / nombre_fichero();
    const std::string original(reinterpret_cast<const char *>(datos), tamanyo);
    limpia_carpeta(carpeta);
    vstfuzz::escribe_fichero(ruta, original);
    size_t bloques = vstfuzz::bloques();

    Modelo leido;
    bool aceptado = lee_fichero(&leido);
    VSTFUZZ_CHECK(vstfuzz::lee_fichero(ruta) == original, "loading changed the file");

    // The toolkit's own load, a change and the merge at shut-down.
    headless_reinicia();
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    Modelo en_toolkit = modelo_del_toolkit(set_del_toolkit(tk));
    VSTFUZZ_CHECK(en_toolkit == (aceptado ? leido : Modelo()),
                  "the toolkit holds " << describe(en_toolkit) << "; the file "
                                       << (aceptado ? "holds " + describe(leido) : std::string("was refused")));
    Modelo esperado = en_toolkit;
    unsigned variante = static_cast<unsigned>(tamanyo);
    if (!esperado.empty()) {
        std::string primero = esperado.begin()->first;
        esperado[primero] = anota_cambio(primero.c_str(), &esperado[primero], variante);
    }
    auto it = esperado.find(ID_CAMBIO);
    esperado[ID_CAMBIO] = anota_cambio(ID_CAMBIO, it != esperado.end() ? &it->second : nullptr, variante + 1);
    toolkit_finaliza(&tk);
    headless_reinicia();
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques,
                  "the toolkit's run left " << (long long)(vstfuzz::bloques() - bloques) << " blocks alive");

    if (!aceptado) {
        VSTFUZZ_CHECK(vstfuzz::lee_fichero(ruta) == original,
                      "the save changed a refused file into " << vstfuzz::hex(vstfuzz::lee_fichero(ruta)));
    } else {
        Modelo releido;
        VSTFUZZ_CHECK(lee_fichero(&releido), "the saved file is refused: " << vstfuzz::hex(vstfuzz::lee_fichero(ruta)));
        VSTFUZZ_CHECK(releido == esperado, "read back " << describe(releido) << "; saved " << describe(esperado));
    }
    std::vector<std::string> quedan = vstfuzz::entradas(carpeta);
    VSTFUZZ_CHECK(quedan.size() == 1 && quedan[0] == ruta.filename().string(),
                  "the folder holds " << quedan.size() << " entries besides the lock files, first "
                                      << (quedan.empty() ? std::string("none") : quedan[0]));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    // A first run opens the named mutexes' lock files, which stay open.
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
