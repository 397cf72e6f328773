/* Colour settings: "entorno_cfg.json", and the older "entorno.cfg" read when
 * no JSON file exists.
 *
 * Rules a reader needs before the code:
 *   - both files are outside input: each value is checked on its own and a
 *     bad one takes its default with a notice; nothing here raises an
 *     internal error for what a file holds;
 *   - the valid background ids are 0, 7 and 15 for GDI, those and the
 *     gradients 150, 253 and 254 for GLSL; a stored 8 reads as 0 for both;
 *   - a save reads, changes and writes the JSON file under the named mutex
 *     i_NOMBRE_MUTEX, so programs sharing the file do not lose each other's
 *     keys; the write is a temporary file renamed over the old one. A file
 *     that exists but is no JSON object is kept beside it as
 *     "entorno_cfg.json.bak" before a fresh document replaces it;
 *   - documents nested deeper than i_PROFUNDIDAD_MAXIMA are not read (the
 *     writer recurses), and count as damaged. */
#define VST_LUGAR "pnlcolor (VESTROL.DLL)"
#include "core/vstassert.h"
#include "core/trapconf.h"
#include "dialogs/pnlcolor_int.h"

#include <vestrol/pnlcolor.h>

#include <companions/esccolor.h>
#include <companions/fichconf.h>
#include <companions/fichmem.h>
#include <companions/msgaviso.h>
#include <companions/ubixio.h>
#include <companions/ubixstr.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

// Reads, checks and saves the background ids, the menu flag and the colour palette. A read runs
// i_lee under the mutex, which picks the first file that exists and has it parsed over the
// defaults; i_lee_configuracion then applies the GDI-for-GLSL switch and sets the palette in
// force. A save runs i_graba under the same mutex and merges its keys into the document on disk.
// Nothing is cached, so each public read goes back to the files; the switch is the state they
// share. The ordered JSON type keeps other keys in their places on a rewrite.
typedef nlohmann::ordered_json i_json;

static const char *i_NOMBRE_MUTEX = "vestrol_entorno_cfg";
static const wchar_t *i_FICHERO_JSON = L"entorno_cfg.json";
static const wchar_t *i_FICHERO_COPIA = L"entorno_cfg.json.bak";
static const wchar_t *i_FICHERO_ANTIGUO = L"entorno.cfg";
static const char *i_OBJETO = "CONFIGURACION_FONDO_Y_MENU";
static const char *i_CLAVE_GDI = "COLOR_FONDO_AREAS_GDI";
static const char *i_CLAVE_GLSL = "COLOR_FONDO_AREAS_GLSL";
static const char *i_CLAVE_MENU = "MENU_UBIX_PULSADO";
static const char *i_CLAVE_PALETA = "COLOR_PALETA";
static const char *i_CLAVE_NUM_COLORES = "NUM_COLORES_SIN_DEGRADADO";
// Read but not written: a save stores COLOR_PALETA, which wins over this key when both are there.
static const char *i_CLAVE_SATURADOS = "COLORES_SATURADOS_ISOVALORES";
// The highest version of the old file known here; a higher one is read by the same rules after a
// notice.
static const unsigned short i_VERSION_FICHERO_CONFIG = 3;
static const size_t i_PROFUNDIDAD_MAXIMA = 64;

// While this is CIERTO, reads answer with the GDI id for GLSL too, and a save leaves the stored
// GLSL id as it was.
static UBBOOL g_usar_color_fondo_gdi_para_glsl = CIERTO;

/* ---------------------------------------------------------------------------
 * Values
 * ------------------------------------------------------------------------- */

static pnlcolor_cfg_t i_defecto(void)
{
    // Both parsers begin from these values and overwrite only the fields for which they find
    // something valid.
    pnlcolor_cfg_t cfg;
    cfg.id_gdi = 15;
    cfg.id_glsl = 15;
    cfg.menu_pulsado = FALSO;
    cfg.paleta = 5;
    cfg.num_colores = 15;
    return cfg;
}

// Stores a notice and returns, so the reading goes on with the next value.
static void i_aviso(const wchar_t *fichero, const std::wstring &que)
{
    std::wstring texto = L"Colour settings \"";
    texto += fichero;
    texto += L"\": ";
    texto += que;
    msg_guarda_aviso_u(texto.c_str());
}

// Widens character by character, which is right for ASCII text such as the key names passed here.
static std::wstring i_ancho(const char *texto)
{
    return std::wstring(texto, texto + strlen(texto));
}

/* A stored background id, 8 read as 0; false when it is no background id. */
static bool i_id_valido(int64_t valor, bool glsl, unsigned char *id)
{
    // Replaced before the tests, so a stored 8 is accepted and 8 itself is not handed out.
    if (valor == 8)
        valor = 0;
    bool valido = valor == 0 || valor == 7 || valor == 15;
    if (glsl == true)
        valido = valido || valor == 150 || valor == 253 || valor == 254;
    // On failure *id is left alone, so the default already in it stands. The tests also make the
    // cast exact, as 254 is the largest value let through.
    if (valido == true)
        *id = (unsigned char)valor;
    return valido;
}

static bool i_paleta_valida(int64_t valor)
{
    return valor >= 0 && valor <= 5;
}

// The notice in pnlcolor_nousar_lee_json spells these limits out as 4 to 24, so text and constants
// have to change together.
static bool i_num_colores_valido(int64_t valor)
{
    return valor >= PNLCOLOR_NUM_COLORES_MIN && valor <= PNLCOLOR_NUM_COLORES_MAX;
}

/* ---------------------------------------------------------------------------
 * "entorno_cfg.json"
 * ------------------------------------------------------------------------- */

/* Deepest nesting of arrays and objects, outside strings. */
static size_t i_profundidad(const std::string &texto)
{
    // A single pass without recursion, so its own stack use does not grow with the nesting. An
    // object holding an array that holds another array gives 3; brackets inside a string add
    // nothing.
    size_t nivel = 0, maximo = 0;
    bool en_cadena = false, escape = false;
    for (char c : texto) {
        if (en_cadena) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and a doubled backslash does not hide the quote that follows it.
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                en_cadena = false;
        } else if (c == '"') {
            en_cadena = true;
        } else if (c == '[' || c == '{') {
            if (++nivel > maximo)
                maximo = nivel;
        } else if ((c == ']' || c == '}') && nivel > 0) {
            // The test for nivel > 0 keeps a surplus closing bracket from wrapping the unsigned
            // counter; the parser refuses such text afterwards.
            nivel--;
        }
    }
    return maximo;
}

/* The document of a JSON text; discarded when it does not parse, is no object
 * or is nested too deep. */
static i_json i_analiza(const std::string &texto)
{
    if (i_profundidad(texto) > i_PROFUNDIDAD_MAXIMA)
        return i_json(nlohmann::json::value_t::discarded);
    // With false as the last argument the parser returns a discarded value for bad text instead of
    // throwing.
    i_json raiz = i_json::parse(texto, nullptr, false);
    // A text such as [1, 2] parses but has no keys to look up, so it is treated like one that does
    // not parse.
    if (raiz.is_discarded() == false && raiz.is_object() == false)
        return i_json(nlohmann::json::value_t::discarded);
    return raiz;
}

static bool i_entero(const i_json &objeto, const char *clave, int64_t *valor, bool *presente)
{
    // presente lets the caller tell a missing key, which takes its default silently, from a key
    // with an unusable value, which earns a notice.
    auto it = objeto.find(clave);
    *presente = it != objeto.end();
    if (*presente == false)
        return false;
    // Tested first because is_number_integer is true for unsigned numbers as well, and one above
    // INT64_MAX would turn negative if read as signed.
    if (it->is_number_unsigned()) {
        uint64_t v = it->get<uint64_t>();
        if (v > (uint64_t)INT64_MAX)
            return false;
        *valor = (int64_t)v;
        return true;
    }
    if (it->is_number_integer()) {
        *valor = it->get<int64_t>();
        return true;
    }
    // Strings, booleans and numbers with a fraction part end here; even 15.0 is not taken as 15.
    return false;
}

static bool i_booleano(const i_json &objeto, const char *clave, bool *valor, bool *presente)
{
    auto it = objeto.find(clave);
    *presente = it != objeto.end();
    // Only JSON true and false count; the numbers 0 and 1 are refused.
    if (*presente == false || it->is_boolean() == false)
        return false;
    *valor = it->get<bool>();
    return true;
}

static void i_lee_id(const i_json &objeto, const char *clave, bool glsl, unsigned char *id)
{
    int64_t valor = 0;
    bool presente;
    if (i_entero(objeto, clave, &valor, &presente) == true && i_id_valido(valor, glsl, id) == true)
        return;
    if (presente == true)
        i_aviso(i_FICHERO_JSON, i_ancho(clave) + L" is no background colour id; the default is used");
}

// Works on bytes in memory, so the text needs no terminating zero. A NULL texto is read as empty
// whatever num_bytes says, and empty text gives the defaults with a notice, since it is no JSON
// object.
void pnlcolor_nousar_lee_json(const char *texto, size_t num_bytes, pnlcolor_cfg_t *cfg)
{
    vst_assert_no_null(cfg);
    *cfg = i_defecto();
    i_json raiz = i_analiza(std::string(texto != NULL ? texto : "", texto != NULL ? num_bytes : 0));
    if (raiz.is_discarded() == true) {
        i_aviso(i_FICHERO_JSON, L"the file is not a JSON object; the defaults are used");
        return;
    }
    auto it = raiz.find(i_OBJETO);
    if (it == raiz.end() || it->is_object() == false) {
        // A document without this object is in order, for instance when it holds only other keys:
        // the defaults are used and no notice is stored.
        if (it != raiz.end())
            i_aviso(i_FICHERO_JSON, i_ancho(i_OBJETO) + L" is not an object; the defaults are used");
        return;
    }
    const i_json &objeto = *it;
    i_lee_id(objeto, i_CLAVE_GDI, false, &cfg->id_gdi);
    i_lee_id(objeto, i_CLAVE_GLSL, true, &cfg->id_glsl);

    bool menu = false, presente;
    if (i_booleano(objeto, i_CLAVE_MENU, &menu, &presente) == true)
        cfg->menu_pulsado = menu == true ? CIERTO : FALSO;
    else if (presente == true)
        i_aviso(i_FICHERO_JSON, i_ancho(i_CLAVE_MENU) + L" is not a boolean; the default is used");

    int64_t valor = 0;
    bool saturados = false, presente_saturados;
    // The flag has to be read before the palette number, which replaces its result when valid:
    // true alone gives palette 2, true together with a COLOR_PALETA of 4 gives 4.
    if (i_booleano(objeto, i_CLAVE_SATURADOS, &saturados, &presente_saturados) == true)
        cfg->paleta = saturados == true ? 2 : 0;
    if (i_entero(objeto, i_CLAVE_PALETA, &valor, &presente) == true && i_paleta_valida(valor) == true)
        cfg->paleta = (ublong)valor;
    else if (presente == true)
        i_aviso(i_FICHERO_JSON, i_ancho(i_CLAVE_PALETA) + L" is no colour range 0 to 5; the default is used");

    if (i_entero(objeto, i_CLAVE_NUM_COLORES, &valor, &presente) == true && i_num_colores_valido(valor) == true)
        cfg->num_colores = (unsigned short)valor;
    else if (presente == true)
        i_aviso(i_FICHERO_JSON, i_ancho(i_CLAVE_NUM_COLORES) + L" is no number of colours 4 to 24; the default is used");
}

/* ---------------------------------------------------------------------------
 * "entorno.cfg": one value a line (surrounding blanks ignored); numbers in
 * decimal digits, flags 0 or 1 (TRUE and FALSE in any case are taken too).
 * ------------------------------------------------------------------------- */

namespace {

// Walks the text one line at a time. A read uses up its line even when the value on it is bad, so
// the next read still finds its own line.
class i_lector_t {
public:
    i_lector_t(const char *texto, size_t num_bytes) : texto_(texto != NULL ? texto : "", texto != NULL ? num_bytes : 0) {}

    bool linea(std::string *valor)
    {
        // Only the end of the text gives false; a blank line gives an empty string and true. A
        // line break at the very end adds no further empty line.
        if (pos_ >= texto_.size())
            return false;
        size_t fin = texto_.find('\n', pos_);
        std::string l = texto_.substr(pos_, fin == std::string::npos ? std::string::npos : fin - pos_);
        pos_ = fin == std::string::npos ? texto_.size() : fin + 1;
        // Carriage returns count as blanks, so files with CR LF line ends read the same. A line of
        // nothing but blanks has no first character to find and becomes an empty string.
        size_t a = l.find_first_not_of(" \t\r");
        size_t b = l.find_last_not_of(" \t\r");
        *valor = a == std::string::npos ? std::string() : l.substr(a, b - a + 1);
        return true;
    }

    bool numero(uint64_t maximo, uint64_t *valor)
    {
        std::string l;
        // Ten characters are enough for the largest 32-bit value, 4294967295, and any ten digits
        // fit in uint64_t, so the sum below cannot overflow. An eleventh character is refused even
        // if it is a leading zero.
        if (linea(&l) == false || l.empty() || l.size() > 10)
            return false;
        uint64_t v = 0;
        for (char c : l) {
            // Signs, points and blanks between digits make the whole line invalid.
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (uint64_t)(c - '0');
        }
        if (v > maximo)
            return false;
        *valor = v;
        return true;
    }

    bool booleano(bool *valor)
    {
        std::string l;
        if (linea(&l) == false)
            return false;
        // Upper-cases ASCII letters by hand, so the result does not depend on the locale.
        for (char &c : l)
            if (c >= 'a' && c <= 'z')
                c = (char)(c - 'a' + 'A');
        if (l == "1" || l == "TRUE") {
            *valor = true;
            return true;
        }
        if (l == "0" || l == "FALSE") {
            *valor = false;
            return true;
        }
        return false;
    }

private:
    std::string texto_;
    size_t pos_ = 0;
};

} // namespace

// The lines have a fixed order: version, GDI id, GLSL id from version 3 on, menu flag, saturated
// flag from version 2 on. Five lines holding 3, 7, 150, 1 and 0 give GDI 7, GLSL 150, the menu
// flag set and palette 0.
void pnlcolor_nousar_lee_cfg_antiguo(const char *texto, size_t num_bytes, pnlcolor_cfg_t *cfg)
{
    vst_assert_no_null(cfg);
    *cfg = i_defecto();
    i_lector_t lector(texto, num_bytes);
    uint64_t version = 0, valor = 0;
    // The version decides which lines exist, so without it nothing more is read. A number above
    // 65535 counts as no version.
    if (lector.numero(0xFFFF, &version) == false) {
        i_aviso(i_FICHERO_ANTIGUO, L"no version; the defaults are used");
        return;
    }
    if (version > i_VERSION_FICHERO_CONFIG)
        i_aviso(i_FICHERO_ANTIGUO, L"a newer version; read as version 3");

    // The number is kept apart from its validity for GDI, because files below version 3 use it for
    // GLSL as well.
    uint64_t gdi_guardado = 15;
    bool hay_gdi = lector.numero(UB_ULONG_MAX, &valor);
    if (hay_gdi == true)
        gdi_guardado = valor;
    if (hay_gdi == false || i_id_valido((int64_t)gdi_guardado, false, &cfg->id_gdi) == false)
        i_aviso(i_FICHERO_ANTIGUO, L"the GDI background is no colour id; the default is used");

    // Below version 3 there is no GLSL line, and reading one would use up the menu flag. The GDI
    // number is tried under the GLSL rules instead: 7 serves for both, while 150 is refused for
    // GDI and taken for GLSL.
    if (version >= 3) {
        if (lector.numero(UB_ULONG_MAX, &valor) == false || i_id_valido((int64_t)valor, true, &cfg->id_glsl) == false)
            i_aviso(i_FICHERO_ANTIGUO, L"the GLSL background is no colour id; the default is used");
    } else if (hay_gdi == true) {
        (void)i_id_valido((int64_t)gdi_guardado, true, &cfg->id_glsl);
    }

    bool menu = false;
    if (lector.booleano(&menu) == true)
        cfg->menu_pulsado = menu == true ? CIERTO : FALSO;
    else
        i_aviso(i_FICHERO_ANTIGUO, L"the menu flag is not a flag; the default is used");

    // A version 1 file has no such line and keeps this value, which leads to palette 2.
    bool saturados = true;
    if (version >= 2 && lector.booleano(&saturados) == false) {
        i_aviso(i_FICHERO_ANTIGUO, L"the saturated-colours flag is not a flag; saturated colours are used");
        saturados = true;
    }
    // This format can express only two palettes, so the default 5 is replaced as soon as a version
    // has been read.
    cfg->paleta = saturados == true ? 2 : 0;
    cfg->num_colores = 15;
}

/* ---------------------------------------------------------------------------
 * Files
 * ------------------------------------------------------------------------- */

static std::string i_contenido(const wchar_t *ruta)
{
    fichmem_t *fichero = fichmem_lee_unicode(ruta);
    if (fichero == NULL)
        return std::string();
    // Copied by size, not up to a zero byte, and before the buffer it comes from is destroyed.
    std::string contenido(reinterpret_cast<const char *>(fichmem_datos(fichero)), fichmem_tamanyo(fichero));
    fichmem_destruye(&fichero);
    return contenido;
}

static bool i_existe(const wchar_t *ruta)
{
    // A NULL path counts as a missing file, so callers can pass on what the path functions return.
    return ruta != NULL && udir_existe_fichero_UNICODE(ruta) == CIERTO;
}

struct i_lectura_t {
    pnlcolor_cfg_t cfg;
};

// Runs as a callback of trapconf_ejecuta, but i_graba also calls it directly while already inside
// the mutex, so it must not take the mutex itself.
static void i_lee(void *dato)
{
    i_lectura_t *lectura = static_cast<i_lectura_t *>(dato);
    lectura->cfg = i_defecto();
    wchar_t *ruta = fichconf_dame_ruta_fichero_en_directorio_configuracion(i_FICHERO_JSON);
    // The configuration directory comes first because saves go there. The first file that exists
    // decides: a damaged JSON file gives the defaults, and the places after it are not tried.
    if (i_existe(ruta) == false) {
        widestr_destruye(&ruta);
        ruta = fichconf_dame_ruta_fichero_en_directorio_trelvar(i_FICHERO_JSON);
    }
    if (i_existe(ruta) == true) {
        std::string contenido = i_contenido(ruta);
        pnlcolor_nousar_lee_json(contenido.data(), contenido.size(), &lectura->cfg);
    } else {
        wchar_t *antiguo = fichconf_dame_ruta_fichero_en_directorio_trelvar(i_FICHERO_ANTIGUO);
        if (i_existe(antiguo) == true) {
            std::string contenido = i_contenido(antiguo);
            pnlcolor_nousar_lee_cfg_antiguo(contenido.data(), contenido.size(), &lectura->cfg);
        }
        widestr_destruye(&antiguo);
    }
    widestr_destruye(&ruta);
}

static pnlcolor_cfg_t i_lee_configuracion(UBBOOL usar_gdi_para_glsl)
{
    i_lectura_t lectura;
    lectura.cfg = i_defecto();
    // When the guarded call reports failure, whatever i_lee may have filled in is dropped for the
    // defaults.
    if (trapconf_ejecuta(i_NOMBRE_MUTEX, i_lee, &lectura) == FALSO)
        lectura.cfg = i_defecto();
    // Applied to the result and not inside i_lee, because i_graba relies on i_lee for the GLSL id
    // as stored.
    if (usar_gdi_para_glsl == CIERTO)
        lectura.cfg.id_glsl = lectura.cfg.id_gdi;
    // Each read has this side effect, even one that only asks for a background id.
    esccolor_establece_paleta_de_colores(lectura.cfg.paleta, lectura.cfg.num_colores);
    return lectura.cfg;
}

struct i_escritura_t {
    pnlcolor_cfg_t cfg;
    UBBOOL conservar_glsl;
    // The result of i_graba; it starts as FALSO and stays so on each early return.
    UBBOOL escrito;
};

static void i_graba(void *dato)
{
    i_escritura_t *escritura = static_cast<i_escritura_t *>(dato);
    wchar_t *ruta = fichconf_dame_ruta_fichero_en_directorio_configuracion(i_FICHERO_JSON);
    if (ruta == NULL)
        return;
    // With the switch on, the GLSL id a caller got from a read is really the GDI one, and saving
    // it would lose the stored id. i_lee fetches the stored id by the usual order of files, so it
    // can come from the old file too.
    if (escritura->conservar_glsl == CIERTO) {
        i_lectura_t lectura;
        i_lee(&lectura);
        escritura->cfg.id_glsl = lectura.cfg.id_glsl;
    }
    // Stays an empty object when there is no file yet or when a damaged one has been set aside.
    i_json raiz = i_json::object();
    if (i_existe(ruta) == true) {
        std::string contenido = i_contenido(ruta);
        i_json leido = i_analiza(contenido);
        if (leido.is_discarded() == false) {
            // The document is taken over whole, so keys this code does not know survive the save.
            raiz = std::move(leido);
        } else {
            // The copy is written from the bytes already read, before anything touches the damaged
            // file.
            wchar_t *copia = fichconf_dame_ruta_fichero_en_directorio_configuracion(i_FICHERO_COPIA);
            fichmem_t *bytes = fichmem_crea_con_datos(contenido.data(), contenido.size());
            UBBOOL copiado = copia != NULL ? fichmem_graba_unicode(bytes, copia) : FALSO;
            fichmem_destruye(&bytes);
            widestr_destruye(&copia);
            // Without a copy the damaged file holds the only trace of its contents, so the save is
            // given up and escrito stays FALSO.
            if (copiado == FALSO) {
                i_aviso(i_FICHERO_JSON, L"the file is damaged and no copy of it could be kept; not saved");
                widestr_destruye(&ruta);
                return;
            }
            i_aviso(i_FICHERO_JSON, L"the file was damaged; kept as \"entorno_cfg.json.bak\" and written anew");
        }
    }
    // Indexing adds the key with a null value when it is missing; the test after it turns null or
    // any other type into an empty object. An object already there keeps its other keys.
    i_json &objeto = raiz[i_OBJETO];
    if (objeto.is_object() == false)
        objeto = i_json::object();
    objeto[i_CLAVE_GDI] = (uint32_t)escritura->cfg.id_gdi;
    objeto[i_CLAVE_GLSL] = (uint32_t)escritura->cfg.id_glsl;
    // Written as a JSON boolean because i_booleano accepts nothing else on reading.
    objeto[i_CLAVE_MENU] = escritura->cfg.menu_pulsado != FALSO;
    objeto[i_CLAVE_PALETA] = (int32_t)escritura->cfg.paleta;
    objeto[i_CLAVE_NUM_COLORES] = (uint16_t)escritura->cfg.num_colores;
    // The replace handler puts a substitute character in place of bytes that are not valid UTF-8,
    // where the default handler would throw.
    std::string texto = raiz.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
    texto += "\n";
    fichmem_t *bytes = fichmem_crea_con_datos(texto.data(), texto.size());
    // The directories are created first, as they may not exist on a first save; if that fails,
    // nothing is written and escrito stays FALSO.
    if (udir_crea_directorios_fichero_si_es_posible_UNICODE(ruta) == CIERTO)
        escritura->escrito = fichmem_graba_unicode(bytes, ruta);
    fichmem_destruye(&bytes);
    widestr_destruye(&ruta);
}

/* ---------------------------------------------------------------------------
 * Interface
 * ------------------------------------------------------------------------- */

void pnlcolor_lee_configuracion_fondo_y_menu(unsigned char *id_color_gdi, unsigned char *id_color_glsl,
                                             UBBOOL *menu_pulsado, ublong *paleta, unsigned short *num_colores)
{
    // One read serves all five outputs, and a caller passes NULL for those it does not want.
    pnlcolor_cfg_t cfg = i_lee_configuracion(g_usar_color_fondo_gdi_para_glsl);
    if (id_color_gdi != NULL)
        *id_color_gdi = cfg.id_gdi;
    if (id_color_glsl != NULL)
        *id_color_glsl = cfg.id_glsl;
    if (menu_pulsado != NULL)
        *menu_pulsado = cfg.menu_pulsado;
    if (paleta != NULL)
        *paleta = cfg.paleta;
    if (num_colores != NULL)
        *num_colores = cfg.num_colores;
}

unsigned char pnlcolor_id_color_fondo_configuracion_gdi(void)
{
    return i_lee_configuracion(g_usar_color_fondo_gdi_para_glsl).id_gdi;
}

unsigned char pnlcolor_id_color_fondo_configuracion_glsl(void)
{
    // While the switch is on, which is the default, this returns the GDI id.
    return i_lee_configuracion(g_usar_color_fondo_gdi_para_glsl).id_glsl;
}

// Returns CIERTO only when i_graba ran under the mutex and its write succeeded. With the switch
// on, id_color_glsl is not used and the stored id is kept.
UBBOOL pnlcolor_graba_configuracion_fondo_y_menu(unsigned char id_color_gdi, unsigned char id_color_glsl,
                                                UBBOOL menu_pulsado, ublong paleta, unsigned short num_colores)
{
    i_escritura_t escritura;
    escritura.cfg.id_gdi = id_color_gdi;
    escritura.cfg.id_glsl = id_color_glsl;
    escritura.cfg.menu_pulsado = menu_pulsado != FALSO ? CIERTO : FALSO;
    escritura.cfg.paleta = paleta;
    escritura.cfg.num_colores = num_colores;
    escritura.conservar_glsl = g_usar_color_fondo_gdi_para_glsl;
    escritura.escrito = FALSO;
    if (trapconf_ejecuta(i_NOMBRE_MUTEX, i_graba, &escritura) == FALSO)
        return FALSO;
    return escritura.escrito;
}

void pnlcolor_set_usar_color_fondo_gdi_para_glsl(UBBOOL valor)
{
    static ubulong num_veces_establecido = 0;
    // The switch may be set once per process; a second call fails this assertion. Reads and saves
    // made before the call work with CIERTO, so it belongs ahead of them.
    vst_assert(num_veces_establecido == 0);
    num_veces_establecido++;
    g_usar_color_fondo_gdi_para_glsl = valor != FALSO ? CIERTO : FALSO;
}
