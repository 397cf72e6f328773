// Colour settings: what "entorno_cfg.json" and the older "entorno.cfg" give
// (damaged, partial and out-of-range files take the documented defaults), the
// order in which the two files and two folders are looked at, the save that
// keeps every other program's key, the GDI-for-GLSL switch and the gradient
// colours.
#include "toolkit/vst_test_toolkit.h"
#include "base/vst_lienzo.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <headless/headless_radio.h>
#include <vestrol/areadib.h>
#include <vestrol/datgraf.h>
#include <vestrol/dgrafwin.h>
#include <vestrol/dialogo.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>

#include <companions/esccolor.h>
#include <companions/idcolor.h>

#include <windows.h>

#include <vestrol/pnlcolor.h>

#include <companions/msgaviso.h>
#include <companions/ubenv.h>
#include <companions/ubmutex.h>

#include <companions/ubixstr.h>
#include <companions/ubjson2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// One set of settings: the two background ids, the menu flag, the colour range and the number of
// colours without gradient. The ids are held as unsigned so that failures print numbers and not
// characters.
struct Ajustes {
    unsigned gdi, glsl;
    bool menu;
    long paleta;
    unsigned num;
    bool operator==(const Ajustes &o) const
    {
        return gdi == o.gdi && glsl == o.glsl && menu == o.menu && paleta == o.paleta && num == o.num;
    }
};

// Lets the test framework and the child process below print a set of settings in readable form.
std::ostream &operator<<(std::ostream &os, const Ajustes &a)
{
    return os << "{gdi " << a.gdi << ", glsl " << a.glsl << ", menu " << a.menu << ", range " << a.paleta
              << ", colours " << a.num << "}";
}

// What a missing or unreadable file gives, and what a damaged key falls back to on its own.
const Ajustes DEFECTO = {15, 15, false, 5, 15};

// A JSON document read through the JSON companion.
class Documento {
public:
    // Parses at once and owns the tree. Text that is not valid JSON leaves a null root, which
    // valido() reports.
    explicit Documento(const std::string &texto) : raiz_(ubjson2_lee_texto(texto.data(), texto.size())) {}
    ~Documento() { ubjson2_destruye(&raiz_); }
    // Copies are forbidden because two objects would destroy the same tree.
    Documento(const Documento &) = delete;
    Documento &operator=(const Documento &) = delete;

    bool valido() const { return raiz_ != nullptr; }
    ubjson2_nodo_t *raiz() { return raiz_; }
    // The compact text of a value reached by a path of keys; "" when absent.
    std::string valor(std::initializer_list<const char *> ruta) const
    {
        // An empty path skips the loop and writes out the whole document, which is how texto()
        // works.
        const ubjson2_nodo_t *nodo = raiz_;
        for (const char *clave : ruta) {
            const ubjson2_nodo_t *hijo = nullptr;
            // A missing key gives "", which differs from a key holding null, written as "null",
            // and from an empty text, written with its quotes.
            if (nodo == nullptr || ubjson2_existe_atributo_con_nombre_en_objeto(nodo, clave, &hijo) == FALSO)
                return "";
            nodo = hijo;
        }
        char *texto = ubjson2_escribe_texto(nodo);
        std::string res = texto;
        ubixstr_destruye(&texto);
        return res;
    }
    std::string texto() const { return valor({}); }

private:
    ubjson2_nodo_t *raiz_;
};

Ajustes lee()
{
    // The outputs start at 99, a value no case expects, so one that the read left untouched shows
    // up in the comparison.
    unsigned char gdi = 99, glsl = 99;
    UBBOOL menu = 7;
    ublong paleta = 99;
    unsigned short num = 99;
    // The colour scale is first set to 99 as well, so the checks below prove that the read itself
    // set it.
    esccolor_establece_paleta_de_colores(99, 99);
    pnlcolor_lee_configuracion_fondo_y_menu(&gdi, &glsl, &menu, &paleta, &num);
    ublong escala = 0;
    unsigned short colores = 0;
    esccolor_dame_paleta_de_colores(&escala, &colores);
    EXPECT_EQ(escala, paleta) << "every read sets the colour scale";
    EXPECT_EQ(colores, num);
    return {gdi, glsl, menu == CIERTO, (long)paleta, num};
}

void escribe(const std::filesystem::path &ruta, const std::string &contenido)
{
    // The folder may not exist yet in a fresh test. The file is written in binary so that line
    // ends arrive as given, which matters for the "\r\n" case.
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

std::string contenido(const std::filesystem::path &ruta)
{
    // A file that does not exist reads as an empty string, not as an error.
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string objeto(const std::string &claves)
{
    // Wraps the keys in the one object the settings are read from. An empty argument gives a valid
    // object with no keys, unlike an empty file.
    return "{\"CONFIGURACION_FONDO_Y_MENU\": {" + claves + "}}";
}

struct CasoJson {
    const char *nombre;
    std::string texto;
    Ajustes debe; // GLSL as stored (read with the switch off)
};

// What a JSON file gives; the GLSL id as stored.
const std::vector<CasoJson> &casos_json()
{
    // Each key is judged on its own, so a bad one falls to its default without spoiling its
    // neighbours: 150 is refused for GDI, giving 15, but kept for GLSL. The large numbers catch
    // narrowing: 256 or 4294967296 cut to a byte would read as 0, a valid background. COLOR_PALETA
    // comes first, and without a valid one the older saturated flag gives 2 for true and 0 for
    // false.
    static const std::vector<CasoJson> casos = {
        {"every key", objeto("\"COLOR_FONDO_AREAS_GDI\": 0, \"COLOR_FONDO_AREAS_GLSL\": 253, \"MENU_UBIX_PULSADO\": true,"
                             " \"COLOR_PALETA\": 3, \"NUM_COLORES_SIN_DEGRADADO\": 24"),
         {0, 253, true, 3, 24}},
        {"empty object", objeto(""), DEFECTO},
        {"not JSON", "{\"CONFIGURACION_FONDO_Y_MENU\": {\"COLOR_FONDO_AREAS_GDI\": 0", DEFECTO},
        {"empty file", "", DEFECTO},
        {"root is an array", "[1, 2]", DEFECTO},
        {"no object", "{\"OTRO\": {\"COLOR_FONDO_AREAS_GDI\": 0}}", DEFECTO},
        {"object of the wrong type", "{\"CONFIGURACION_FONDO_Y_MENU\": [0, 7]}", DEFECTO},
        {"8 reads as 0", objeto("\"COLOR_FONDO_AREAS_GDI\": 8, \"COLOR_FONDO_AREAS_GLSL\": 8"), {0, 0, false, 5, 15}},
        {"grey", objeto("\"COLOR_FONDO_AREAS_GDI\": 7, \"COLOR_FONDO_AREAS_GLSL\": 7"), {7, 7, false, 5, 15}},
        {"ids of no background", objeto("\"COLOR_FONDO_AREAS_GDI\": 9, \"COLOR_FONDO_AREAS_GLSL\": 1"), DEFECTO},
        {"a gradient is no GDI background", objeto("\"COLOR_FONDO_AREAS_GDI\": 150, \"COLOR_FONDO_AREAS_GLSL\": 150"),
         {15, 150, false, 5, 15}},
        {"ids above 255", objeto("\"COLOR_FONDO_AREAS_GDI\": 256, \"COLOR_FONDO_AREAS_GLSL\": 271"), DEFECTO},
        {"ids wrapping to a background", objeto("\"COLOR_FONDO_AREAS_GDI\": 4294967296, \"COLOR_FONDO_AREAS_GLSL\": 18446744073709551615"), DEFECTO},
        {"negative ids", objeto("\"COLOR_FONDO_AREAS_GDI\": -1, \"COLOR_FONDO_AREAS_GLSL\": -241"), DEFECTO},
        {"fractional ids", objeto("\"COLOR_FONDO_AREAS_GDI\": 0.5, \"COLOR_FONDO_AREAS_GLSL\": 7.0"), DEFECTO},
        {"ids as texts", objeto("\"COLOR_FONDO_AREAS_GDI\": \"0\", \"COLOR_FONDO_AREAS_GLSL\": null"), DEFECTO},
        {"menu of the wrong type", objeto("\"MENU_UBIX_PULSADO\": 1"), DEFECTO},
        {"saturated true", objeto("\"COLORES_SATURADOS_ISOVALORES\": true"), {15, 15, false, 2, 15}},
        {"saturated false", objeto("\"COLORES_SATURADOS_ISOVALORES\": false"), {15, 15, false, 0, 15}},
        {"saturated not a flag", objeto("\"COLORES_SATURADOS_ISOVALORES\": 1"), DEFECTO},
        {"range wins over saturated", objeto("\"COLORES_SATURADOS_ISOVALORES\": true, \"COLOR_PALETA\": 4"),
         {15, 15, false, 4, 15}},
        {"range out of range", objeto("\"COLOR_PALETA\": 6"), DEFECTO},
        {"bad range falls back to saturated", objeto("\"COLOR_PALETA\": -1, \"COLORES_SATURADOS_ISOVALORES\": false"),
         {15, 15, false, 0, 15}},
        {"colours at the limits", objeto("\"NUM_COLORES_SIN_DEGRADADO\": 4"), {15, 15, false, 5, 4}},
        {"too few colours", objeto("\"NUM_COLORES_SIN_DEGRADADO\": 3"), DEFECTO},
        {"too many colours", objeto("\"NUM_COLORES_SIN_DEGRADADO\": 25"), DEFECTO},
        {"colours beyond 16 bits", objeto("\"NUM_COLORES_SIN_DEGRADADO\": 65551"), DEFECTO},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), DEFECTO},
    };
    return casos;
}

struct CasoCfg {
    const char *nombre;
    std::string texto;
    Ajustes debe; // GLSL as stored (read with the switch off)
};

const std::vector<CasoCfg> &casos_cfg()
{
    // The lines are the version, the GDI id, the GLSL id from version 3 on, the menu flag, and the
    // saturated flag from version 2 on. So "1\n7\n1\n" gives 7 for both ids, a pressed menu and
    // range 2. Once the version is read, a missing saturated flag means range 2, while a file
    // without a usable version gives the general default of 5.
    static const std::vector<CasoCfg> casos = {
        {"version 1: GLSL from GDI, saturated", "1\n7\n1\n", {7, 7, true, 2, 15}},
        {"version 1 with GDI 8", "1\n8\n0\n", {0, 0, false, 2, 15}},
        {"version 2 not saturated", "2\n0\n0\n0\n", {0, 0, false, 0, 15}},
        {"version 2 saturated", "2\n15\nTRUE\ntrue\n", {15, 15, true, 2, 15}},
        {"version 3", "3\r\n 0 \r\n254\r\n1\r\n0\r\n", {0, 254, true, 0, 15}},
        {"a newer version is read as 3", "4\n7\n150\n0\n1\n", {7, 150, false, 2, 15}},
        {"empty", "", DEFECTO},
        {"no version", "x\n0\n0\n", DEFECTO},
        {"GDI of no background", "3\n9\n0\n1\n0\n", {15, 0, true, 0, 15}},
        {"GDI too big", "1\n99999999999\n1\n", {15, 15, true, 2, 15}},
        {"negative GDI", "3\n-1\n7\n0\n0\n", {15, 7, false, 0, 15}},
        {"cut after GDI", "3\n7\n", {7, 15, false, 2, 15}},
        {"menu not a flag", "2\n0\n2\n0\n", {0, 0, false, 0, 15}},
    };
    return casos;
}

class PnlColorCfg : public VstTestToolkit {
protected:
    // The paths lie in the folder given by the toolkit, so the tests do not touch the real
    // settings of the machine.
    std::filesystem::path json() const { return carpeta() / "config" / "entorno_cfg.json"; }
    std::filesystem::path cfg() const { return carpeta() / "config" / "entorno.cfg"; }
    std::filesystem::path avisos() const { return carpeta() / "temp" / "vestrol_avisos.log"; }
    void borra()
    {
        // Removing a file that is not there is no error, so this can run before the first case
        // too.
        std::filesystem::remove(json());
        std::filesystem::remove(cfg());
    }
};

TEST_F(PnlColorCfg, NoFileGivesDefaults)
{
    EXPECT_EQ(lee(), DEFECTO);
    // The two getters must agree with the reading function when there is no file to read.
    EXPECT_EQ(pnlcolor_id_color_fondo_configuracion_gdi(), 15);
    EXPECT_EQ(pnlcolor_id_color_fondo_configuracion_glsl(), 15);
    // every output is optional
    pnlcolor_lee_configuracion_fondo_y_menu(nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(PnlColorCfg, JsonFileWithTheSwitchOn)
{
    for (const CasoJson &caso : casos_json()) {
        borra();
        escribe(json(), caso.texto);
        Ajustes debe = caso.debe;
        // With the switch on, GLSL takes the GDI background whatever the file says. The case with
        // 0 and 253 must read as 0 and 0, and the one with 15 and 150 as 15 and 15.
        debe.glsl = debe.gdi;
        EXPECT_EQ(lee(), debe) << caso.nombre;
        EXPECT_EQ(pnlcolor_id_color_fondo_configuracion_gdi(), debe.gdi) << caso.nombre;
        // Reading must not repair or rewrite the file, even a damaged one.
        EXPECT_EQ(contenido(json()), caso.texto) << caso.nombre << ": reading wrote the file";
    }
}

TEST_F(PnlColorCfg, OldFileWithTheSwitchOn)
{
    for (const CasoCfg &caso : casos_cfg()) {
        borra();
        escribe(cfg(), caso.texto);
        Ajustes debe = caso.debe;
        debe.glsl = debe.gdi;
        EXPECT_EQ(lee(), debe) << caso.nombre;
        // Reading the old format must not convert it: the JSON file appears on a save and not
        // before.
        EXPECT_FALSE(std::filesystem::exists(json())) << caso.nombre;
    }
}

// The switch can be set once per process: the reads with it off run in a
// child process of their own.
TEST_F(PnlColorCfg, BothFilesWithTheSwitchOff)
{
    // In this style the child starts the test program anew and runs this test from its beginning,
    // so it has a switch nobody has set yet. The parent learns the result from the exit code,
    // which is 0 when nothing failed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                pnlcolor_set_usar_color_fondo_gdi_para_glsl(FALSO);
                int fallos = 0;
                for (const CasoJson &caso : casos_json()) {
                    // Both files are removed before each case so that the one written next is the
                    // only source.
                    borra();
                    escribe(json(), caso.texto);
                    // Mismatches are printed and counted, and the loop goes on, so one run shows
                    // all the failing cases.
                    if (!(lee() == caso.debe)) {
                        std::cerr << "JSON " << caso.nombre << ": " << lee() << "\n";
                        fallos++;
                    }
                }
                borra();
                for (const CasoCfg &caso : casos_cfg()) {
                    // A JSON file left from the cases before would hide the old file.
                    borra();
                    escribe(cfg(), caso.texto);
                    if (!(lee() == caso.debe)) {
                        std::cerr << "cfg " << caso.nombre << ": " << lee() << "\n";
                        fallos++;
                    }
                }
                // with the switch off the GLSL id given is saved
                borra();
                pnlcolor_graba_configuracion_fondo_y_menu(7, 150, FALSO, 1, 9);
                if (!(lee() == Ajustes{7, 150, false, 1, 9})) {
                    // With the switch off the GLSL id 150 comes back as saved and is not replaced
                    // by the GDI id 7.
                    std::cerr << "saved: " << lee() << "\n";
                    fallos++;
                }
                std::fflush(stderr);
                std::_Exit(fallos == 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
}

TEST_F(PnlColorCfg, DamagedValuesAreLogged)
{
    // 300 does not fit the range of ids, so the default is used and the warning log must name the
    // key concerned.
    escribe(json(), objeto("\"COLOR_FONDO_AREAS_GDI\": 300"));
    EXPECT_EQ(lee(), DEFECTO);
    EXPECT_NE(contenido(avisos()).find("COLOR_FONDO_AREAS_GDI"), std::string::npos) << contenido(avisos());
}

// Goes up the order of precedence one file at a time, each with a different GDI id from the one it
// hides, so the id read tells which file was used.
TEST_F(PnlColorCfg, WhichFileIsRead)
{
    const std::filesystem::path producto = carpeta() / "producto";
    std::filesystem::create_directories(producto);
    // Points the product's folder to a directory inside the test's own.
    env_establece("VESTROL_PRODUCT_DIR", producto.string().c_str());
    const std::string gris = objeto("\"COLOR_FONDO_AREAS_GDI\": 7");
    const std::string negro = objeto("\"COLOR_FONDO_AREAS_GDI\": 0");

    // the old file lives in the product's folder
    escribe(producto / "entorno.cfg", "1\n0\n1\n");
    EXPECT_EQ(lee(), (Ajustes{0, 0, true, 2, 15}));
    // a JSON file in the product's folder hides it
    escribe(producto / "entorno_cfg.json", gris);
    EXPECT_EQ(lee().gdi, 7u);
    // and one in the program's configuration folder comes first
    escribe(json(), negro);
    EXPECT_EQ(lee().gdi, 0u);
    // even a damaged JSON file hides the old file
    std::filesystem::remove(producto / "entorno_cfg.json");
    // The product's JSON file is gone, which leaves the damaged one and the old file. The old one
    // would give 0 and a pressed menu, so getting the defaults shows that there is no falling back
    // to it.
    escribe(json(), "{");
    EXPECT_EQ(lee(), DEFECTO);
}

TEST_F(PnlColorCfg, SaveKeepsOtherProgramsKeys)
{
    // Has another program's object, an unknown key inside the settings object, and an old
    // saturated flag beside values about to be replaced.
    escribe(json(), "{\"OTRO_PROGRAMA\": {\"x\": [1, 2]}, \"CONFIGURACION_FONDO_Y_MENU\": {\"CLAVE_AJENA\": \"a\","
                    " \"COLOR_FONDO_AREAS_GDI\": 7, \"COLORES_SATURADOS_ISOVALORES\": true}, \"Z\": null}");
    ASSERT_EQ(pnlcolor_graba_configuracion_fondo_y_menu(0, 7, CIERTO, 3, 20), CIERTO);
    Documento doc(contenido(json()));
    ASSERT_TRUE(doc.valido());
    EXPECT_EQ(doc.valor({"OTRO_PROGRAMA"}), "{\"x\":[1,2]}");
    EXPECT_EQ(doc.valor({"Z"}), "null");
    const char *o = "CONFIGURACION_FONDO_Y_MENU";
    EXPECT_EQ(doc.valor({o, "CLAVE_AJENA"}), "\"a\"");
    // The saturated flag is left as it was. It does no harm, since the saved COLOR_PALETA takes
    // precedence over it when read.
    EXPECT_EQ(doc.valor({o, "COLORES_SATURADOS_ISOVALORES"}), "true");
    EXPECT_EQ(doc.valor({o, "COLOR_FONDO_AREAS_GDI"}), "0");
    EXPECT_EQ(doc.valor({o, "MENU_UBIX_PULSADO"}), "true");
    EXPECT_EQ(doc.valor({o, "COLOR_PALETA"}), "3");
    EXPECT_EQ(doc.valor({o, "NUM_COLORES_SIN_DEGRADADO"}), "20");
    // with the switch on the stored GLSL id is kept (none stored: the default)
    EXPECT_EQ(doc.valor({o, "COLOR_FONDO_AREAS_GLSL"}), "15");
    // GLSL reads as 0 although 15 is stored, because the switch makes it follow the GDI id.
    EXPECT_EQ(lee(), (Ajustes{0, 0, true, 3, 20}));
}

TEST_F(PnlColorCfg, SaveOverADamagedFileKeepsItsBytes)
{
    const char *danyado = "{\"OTRO\": tru";
    escribe(json(), danyado);
    // Saving over a file that cannot be parsed still succeeds. The keys in it cannot be merged, so
    // its bytes are kept in a ".bak" file beside it.
    ASSERT_EQ(pnlcolor_graba_configuracion_fondo_y_menu(7, 7, FALSO, 5, 15), CIERTO);
    EXPECT_EQ(contenido(carpeta() / "config" / "entorno_cfg.json.bak"), danyado);
    EXPECT_EQ(lee().gdi, 7u);
}

TEST_F(PnlColorCfg, SaveNeverWritesTheOldFile)
{
    escribe(cfg(), "1\n0\n1\n");
    ASSERT_EQ(pnlcolor_graba_configuracion_fondo_y_menu(7, 7, FALSO, 5, 15), CIERTO);
    EXPECT_EQ(contenido(cfg()), "1\n0\n1\n");
    // The old file says 0 and the new JSON file 7, so a 7 shows that the saved file is the one
    // read from now on.
    EXPECT_EQ(lee().gdi, 7u);
}

// Another program adds its keys to the file under the same named mutex while
// this one saves its colours: no key of either may be lost.
TEST_F(PnlColorCfg, ConcurrentSavesLoseNothing)
{
    const int VUELTAS = 40;
    const std::filesystem::path ruta = json();
    std::thread otro([&]() {
        // The name has to match the one used by the save, or the two threads would not exclude
        // each other. This thread makes its own handle, as another program would.
        ubmutex_t *mutex = ubmutex_crea_entre_aplicaciones("vestrol_entorno_cfg");
        for (int i = 0; i < VUELTAS; i++) {
            // Reading, changing and replacing the file all happen under the mutex. Were it
            // released between reading and renaming, a save made in between would be overwritten
            // with the older content.
            ubmutex_entra(mutex);
            // Either thread may come first, so a file that does not exist yet counts as an empty
            // object.
            Documento doc(std::filesystem::exists(ruta) ? contenido(ruta) : std::string("{}"));
            if (doc.valido())
                ubjson2_anyade_atributo_ulong(doc.raiz(), ("otro_" + std::to_string(i)).c_str(), (ubulong)i);
            // The new content goes to a second file that then takes the place of the first, so the
            // settings file is never seen half written.
            std::filesystem::path tmp = ruta;
            tmp += ".otro";
            escribe(tmp, doc.texto());
            std::filesystem::rename(tmp, ruta);
            ubmutex_sal(mutex);
        }
        ubmutex_destruye(&mutex);
    });
    // The values change from turn to turn but stay valid: the id alternates between 0 and 7 and
    // the range runs from 0 to 5.
    for (int i = 0; i < VUELTAS; i++)
        pnlcolor_graba_configuracion_fondo_y_menu(i % 2 == 0 ? 0 : 7, 15, FALSO, (ublong)(i % 6), 15);
    // The other thread must be done before the result is read, and the thread object may not be
    // destroyed unjoined.
    otro.join();
    Documento doc(contenido(ruta));
    ASSERT_TRUE(doc.valido());
    // Each turn of the other thread added a key of its own, so a single lost update leaves a gap
    // here.
    for (int i = 0; i < VUELTAS; i++)
        EXPECT_EQ(doc.valor({("otro_" + std::to_string(i)).c_str()}), std::to_string(i));
    // The last turn is number 39, and 39 % 6 is 3, the range that must be in the file.
    EXPECT_EQ(doc.valor({"CONFIGURACION_FONDO_Y_MENU", "COLOR_PALETA"}), std::to_string((VUELTAS - 1) % 6));
}

TEST_F(PnlColorCfg, SwitchIsSetOncePerProcess)
{
    // Setting the switch cannot be undone, so it happens in a child process and leaves the
    // parent's unset. The child exits with 0 when the second call is refused with the expected
    // condition.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
            {
                pnlcolor_set_usar_color_fondo_gdi_para_glsl(CIERTO);
                bool refused = ::vsttest::lanza_error_interno(
                        [] { pnlcolor_set_usar_color_fondo_gdi_para_glsl(FALSO); }, "num_veces_establecido == 0",
                        false);
                std::_Exit(refused ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
}

// A gradient function with the start and end colours it must give.
struct CasoDegradado {
    void (*funcion)(ubulong *, ubulong *);
    ubulong inicio, final;
};

TEST_F(PnlColorCfg, GradientColours)
{
    // The three gradients start from different colours and share the same end.
    const CasoDegradado casos[] = {
        {pnlcolor_colores_azul_degradado, 0xEBD08B, 0xD5D4D4},
        {pnlcolor_colores_gris_degradado, 0x808080, 0xD5D4D4},
        {pnlcolor_colores_gris_degradado_circular, 0x959595, 0xD5D4D4},
    };
    for (const CasoDegradado &caso : casos) {
        ubulong inicio = 0, final = 0;
        caso.funcion(&inicio, &final);
        EXPECT_EQ(inicio, caso.inicio);
        EXPECT_EQ(final, caso.final);
        // Both outputs are required, unlike those of the settings reader, which may be null.
        EXPECT_ERROR_INTERNO(caso.funcion(nullptr, &final), "(rgb_inicio) != NULL");
        EXPECT_ERROR_INTERNO(caso.funcion(&inicio, nullptr), "(rgb_final) != NULL");
    }
}

// ---------------------------------------------------------------------------
// The colour-grid chooser
// ---------------------------------------------------------------------------

using vsttest::busca;

// 0x00RRGGBB as the canvas holds it, from a colour id.
uint32_t lienzo_rgb(unsigned char id)
{
    // A colour value has red in its lowest byte, while the canvas has blue there, so the outer
    // bytes change places: 0x123456 becomes 0x563412.
    ubulong c = idcolor_colorRGB(id);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// What one run of a grid dialog saw and did.
struct Guion {
    // Positions are relative to the drawing area, not to the dialog.
    std::vector<std::pair<long, long>> movimientos; // mouse moves before the press
    long x = -1, y = -1;                            // the press (none when x < 0)
    bool cancelar = false;                          // then click Cancel
    ubulong ancho = 0, alto = 0;                    // the area's size
    std::vector<uint32_t> pixeles;                  // the area painted after the steps
};

// Runs one script inside the modal loop, in a fixed order: sizes, mouse moves, painting, press,
// Cancel. The results are copied into the script, because the area no longer exists once the
// launching call has returned.
void paso(Dialogo_t *dialogo, void *dato)
{
    Guion *g = static_cast<Guion *>(dato);
    Componente_t *area = busca(dialogo_getComponente(dialogo), "panelDibujo");
    ASSERT_NE(area, nullptr);
    const AreaDib_t *a = areadib_getAreaDibujo(area);
    // The area's preferred size, which follows from the number of cells the dialog offers.
    g->ancho = (ubulong)a->anchoPreferido;
    g->alto = (ubulong)a->altoPreferido;
    for (auto [x, y] : g->movimientos)
        headless_inyecta_raton(area, 6, 0, x, y, 0, 0, area);
    // The canvas starts in an odd colour, so a pixel the area failed to paint would not pass for a
    // background or a cell.
    VstLienzo lienzo((LONG)g->ancho, (LONG)g->alto, RGB(1, 2, 3));
    RECT r = {0, 0, lienzo.ancho(), lienzo.alto()};
    DatosGraficos_t *graf = dgrafwin_creaConDC(nullptr, lienzo.dc(), &r);
    // The area is painted before the press, since a press on a cell ends the dialog.
    comp_procesaEventoDibujo(area, graf);
    datgraf_destruye(&graf);
    g->pixeles = lienzo.copia();
    if (g->x >= 0)
        headless_inyecta_raton(area, 1, 1, g->x, g->y, 0, 0, area);
    // A press that chose a cell has already ended the loop, so Cancel is clicked when the dialog
    // is still waiting, as after a press in a margin. This lets one script serve both outcomes.
    if (g->cancelar && headless_dialogo_en_bucle(dialogo) == CIERTO)
        comp_hacerClick(busca(dialogo_getComponente(dialogo), "CANCELAR"), nullptr, CIERTO);
}

class PnlColorRejilla : public VstTestToolkit {};

// Cell (r, c) of a grid of that width: its top-left corner.
std::pair<long, long> celda(long ancho_rejilla, long ancho_area, long fila, long columna)
{
    // Cells start 12 pixels in and repeat every 28. For a grid as wide as its area there is no
    // centring offset, so row 1, column 3 starts at 12 + 84 = 96 across and 12 + 28 = 40 down.
    long izquierda = ancho_area > ancho_rejilla ? (ancho_area - ancho_rejilla) / 2 : 0;
    return {izquierda + 12 + columna * 28, 12 + fila * 28};
}

// One way of opening the chooser and the size its drawing area must have.
struct CasoForma {
    const char *nombre;
    int dialogo; // 0 at a position, 1 centred, 2 background, 3 background with gradients
    ubulong ancho, alto;
};

// Maps the number in a table to one of the four launching functions, so that one loop can test
// them all. The id is passed through and may be changed by the dialog.
UBBOOL lanza(int dialogo, unsigned char *id)
{
    switch (dialogo) {
    case 0:
        return pnlcolor_LanzaDialogoColores(nullptr, 100, 200, id);
    case 1:
        return pnlcolor_LanzaDialogoColoresCentrado(nullptr, L"Colores", id);
    case 2:
        return pnlcolor_LanzaDialogoColoresFondoDibujo(nullptr, L"Fondo", id);
    default:
        return pnlcolor_LanzaDialogoColoresFondoDibujo_ex(nullptr, L"Fondo", CIERTO, id);
    }
}

TEST_F(PnlColorRejilla, AreaSizes)
{
    // A cell is 20 pixels with a gap of 8 and a margin of 12 on each side. Eight columns take 24 +
    // 8 * 28 - 8 = 240 and two rows 24 + 2 * 28 - 8 = 72. The background grid has three cells in
    // one row, 100 by 44, and the gradients make it six, 184 wide.
    const CasoForma casos[] = {
        {"at a position", 0, 240, 72},
        {"centred", 1, 240, 72},
        {"background", 2, 100, 44},
        {"background with gradients", 3, 184, 44},
    };
    for (const CasoForma &caso : casos) {
        Guion g;
        // The sizes are all that is wanted, so the dialog is cancelled, which is also why FALSO is
        // expected below.
        g.cancelar = true;
        headless_dialogo_encola_funcion(paso, &g);
        unsigned char id = 0;
        EXPECT_EQ(lanza(caso.dialogo, &id), FALSO) << caso.nombre;
        EXPECT_EQ(g.ancho, caso.ancho) << caso.nombre;
        EXPECT_EQ(g.alto, caso.alto) << caso.nombre;
    }
}

struct CasoInicial {
    const char *nombre;
    int dialogo;
    unsigned char id, debe;
};

// Cancel writes the id the grid started from.
TEST_F(PnlColorRejilla, StartingIdAndCancel)
{
    // An id the grid lacks is first mapped to one it has. Without gradients 253 becomes the grey
    // 7, and with them it stays. When the mapped id is absent too, as for 9 in the background
    // grid, the first cell is taken, which there is 15.
    const CasoInicial casos[] = {
        {"full grid keeps a basic id", 0, 9, 9},
        {"full grid maps another id", 0, 200, datgraf_ajusta_id_color_a_paleta_16_colores(200)},
        {"background keeps grey", 2, 7, 7},
        {"background: 9 mapped and absent gives the first cell", 2, 9, 15},
        {"a gradient without gradients maps onto grey", 2, 253, 7},
        {"a gradient with gradients", 3, 253, 253},
    };
    for (const CasoInicial &caso : casos) {
        Guion g;
        g.cancelar = true;
        headless_dialogo_encola_funcion(paso, &g);
        unsigned char id = caso.id;
        EXPECT_EQ(lanza(caso.dialogo, &id), FALSO) << caso.nombre;
        // The id is written even on Cancel, so a caller passing an id outside the grid gets back a
        // different one although the dialog returned FALSO.
        EXPECT_EQ(id, caso.debe) << caso.nombre;
    }
}

struct CasoPulsacion {
    const char *nombre;
    long x, y;
    // Whether the press hits a cell. If not, the dialog stays open and the script cancels it.
    bool elige;
    unsigned char id;
};

TEST_F(PnlColorRejilla, PressChoosesTheCellUnderThePoint)
{
    // A cell owns the gap to its right and below it: x = 36 is 24 past the margin, less than 28,
    // so it is still column 0. The last cell is row 1, column 7, so id 1 * 8 + 7 = 15. At x = 12 +
    // 28 * 8 a ninth column would begin, and there is none.
    const CasoPulsacion casos[] = {
        {"first cell", 12, 12, true, 0},
        {"second cell", 40, 12, true, 1},
        {"the gap after a cell", 12 + 20 + 4, 12, true, 0},
        {"the gap below a cell", 12 + 28 * 7, 12 + 24, true, 7},
        {"second row", 12, 40, true, 8},
        {"last cell", 12 + 28 * 7 + 19, 40 + 19, true, 15},
        {"left margin", 11, 12, false, 0},
        {"top margin", 12, 11, false, 0},
        {"right of the grid", 12 + 28 * 8, 12, false, 0},
        {"below the grid", 12, 12 + 28 * 2, false, 0},
    };
    for (const CasoPulsacion &caso : casos) {
        Guion g;
        g.x = caso.x;
        g.y = caso.y;
        g.cancelar = true;
        headless_dialogo_encola_funcion(paso, &g);
        // 5 is an id of the grid, so it is not mapped on opening, and after a miss it must come
        // back unchanged. None of the hits in the table chooses it.
        unsigned char id = 5;
        EXPECT_EQ(lanza(0, &id), caso.elige ? CIERTO : FALSO) << caso.nombre;
        EXPECT_EQ(id, caso.elige ? caso.id : 5) << caso.nombre;
    }
}

// The frame (colour id 7, 3 pixels outside the cell) is drawn around the
// framed cell only: the starting one, then the one under the mouse.
TEST_F(PnlColorRejilla, FrameFollowsTheMouse)
{
    // The moves to make and the cell that must carry the frame after the last of them.
    struct Caso {
        const char *nombre;
        std::vector<std::pair<long, long>> movimientos;
        long fila, columna;
    } casos[] = {
        {"starting cell", {}, 1, 1},
        {"moved", {{12 + 28 * 3 + 5, 12 + 5}}, 0, 3},
        {"moved twice", {{12 + 28 * 3 + 5, 12 + 5}, {12 + 28 * 6 + 22, 40 + 22}}, 1, 6},
        {"moved into a margin", {{2, 2}}, 1, 1},
    };
    for (const auto &caso : casos) {
        Guion g;
        g.movimientos = caso.movimientos;
        g.cancelar = true;
        headless_dialogo_encola_funcion(paso, &g);
        // Id 9 is row 1, column 1, as 9 = 1 * 8 + 1, which is the cell framed before any move. The
        // move to x = 101 gives (101 - 12) / 28 = 3, so column 3. A move into the margin leaves
        // the frame where it was.
        unsigned char id = 9;
        lanza(0, &id);
        // Checked with ASSERT because the loops below index into the pixels as an image 240 wide.
        ASSERT_EQ(g.pixeles.size(), (size_t)(240 * 72)) << caso.nombre;
        for (long f = 0; f < 2; f++) {
            for (long c = 0; c < 8; c++) {
                auto [x, y] = celda(240, 240, f, c);
                unsigned char id_celda = (unsigned char)(f * 8 + c);
                // Samples the middle of the cell, ten pixels in from its corner, where no frame is
                // drawn.
                EXPECT_EQ(g.pixeles[(y + 10) * 240 + x + 10], lienzo_rgb(id_celda)) << caso.nombre << " cell " << f << "," << c;
                bool enmarcada = f == caso.fila && c == caso.columna;
                // Samples three pixels left of the cell at half its height. The cell to the left
                // ends at x - 9 and its frame reaches x - 6, so a frame around that neighbour is
                // not mistaken for this one's.
                uint32_t marco = g.pixeles[(y + 10) * 240 + x - 3];
                if (enmarcada)
                    EXPECT_EQ(marco, lienzo_rgb(7)) << caso.nombre << " cell " << f << "," << c;
                else
                    EXPECT_EQ(marco, lienzo_rgb(15)) << caso.nombre << " cell " << f << "," << c;
            }
        }
    }
}

// Collects the ids reported by the embedded panel, in the order of the presses.
struct Elecciones {
    std::vector<unsigned> ids;
};

void anota(void *dato, unsigned char id)
{
    // The panel hands back the data pointer given on creation, so this is the test's own object.
    static_cast<Elecciones *>(dato)->ids.push_back(id);
}

TEST_F(PnlColorRejilla, EmbeddedPanelReportsEachChoice)
{
    unsigned char id = 7;
    Elecciones elecciones;
    // Builds the chooser as a panel for use inside another dialog, with a background colour of its
    // own and with gradients. Choices are reported through the function and data passed at the
    // end.
    Panel_t *panel = pnlcolor_nousar_panel_colores_fondo_dibujo(&id, 0x123456, CIERTO, anota, &elecciones);
    Componente_t *comp = panel_getComp(panel);
    // The surrounding dialog has the buttons, so the panel must not bring its own.
    EXPECT_EQ(busca(comp, "CANCELAR"), nullptr);
    Componente_t *area = busca(comp, "panelDibujo");
    ASSERT_NE(area, nullptr);
    headless_inyecta_raton(area, 1, 1, 12 + 28 * 4, 12, 0, 0, area); // 253
    headless_inyecta_raton(area, 1, 1, 12 + 28 * 1, 12, 0, 0, area); // 0
    // A press in the margin must not be reported, so two ids are expected after three presses.
    headless_inyecta_raton(area, 1, 1, 2, 2, 0, 0, area);            // nothing
    EXPECT_EQ(elecciones.ids, (std::vector<unsigned>{253, 0}));
    // The callback reports the choices at once, but the caller's variable keeps its starting 7
    // until the data are accepted, so a cancelled dialog leaves it alone.
    EXPECT_EQ(id, 7) << "written only when the data are accepted";
    // the background given paints the area around the cells
    VstLienzo lienzo(184, 44, RGB(1, 2, 3));
    RECT r = {0, 0, 184, 44};
    DatosGraficos_t *graf = dgrafwin_creaConDC(nullptr, lienzo.dc(), &r);
    comp_procesaEventoDibujo(area, graf);
    datgraf_destruye(&graf);
    // The point lies inside the 12-pixel margin. The colour was given as 0x123456 with red in the
    // low byte, and the canvas has red and blue the other way round.
    EXPECT_EQ(lienzo.pixel(1, 1), 0x563412u);
    // The panel was never put in a dialog, so the test destroys it.
    comp_destruye(&comp);
}

// ---------------------------------------------------------------------------
// The isovalue colour-scale chooser
// ---------------------------------------------------------------------------

struct GuionIsovalores {
    // Radio ids count from 1 and ranges from 0, so the radio "4" stands for range 3.
    const char *radio;  // the radio clicked ("1" .. "6")
    const char *boton;  // okcan_ok or okcan_can
    // Whether the field for the number of colours was visible before and after the click on the
    // radio.
    bool visible_antes = false, visible_despues = false;
};

// Looks through the children before the component itself, so when a container and a control inside
// it share an id, the inner one is returned. A search from the top would stop at the container.
Componente_t *busca_hoja(Componente_t *comp, const char *id)
{
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = busca_hoja(hijo, id))
            return encontrado;
    }
    return comp_idUnico_igual(comp, id) == CIERTO ? comp : nullptr;
}

// Runs inside the modal loop: notes whether the number field is shown, clicks the radio, notes it
// again and ends the dialog. The second reading must come before the button, which closes the
// dialog.
void paso_isovalores(Dialogo_t *dialogo, void *dato)
{
    GuionIsovalores *g = static_cast<GuionIsovalores *>(dato);
    Componente_t *raiz = dialogo_getComponente(dialogo);
    Componente_t *campo = busca_hoja(raiz, "num_colores");
    ASSERT_NE(campo, nullptr);
    g->visible_antes = comp_esVisibleCompSinMirarPadres(campo) == CIERTO;
    Componente_t *radio = busca_hoja(raiz, g->radio);
    ASSERT_NE(radio, nullptr);
    headless_radio_pulsa(radio);
    g->visible_despues = comp_esVisibleCompSinMirarPadres(campo) == CIERTO;
    comp_hacerClick(busca_hoja(raiz, g->boton), nullptr, CIERTO);
}

// inicial and paleta are the ranges before and after the dialog. antes and despues tell whether
// the number field shows.
struct CasoIsovalores {
    const char *nombre;
    ubulong inicial;
    const char *radio, *boton;
    bool antes, despues, aceptado;
    ubulong paleta;
};

TEST_F(PnlColorRejilla, IsovalueRangeAndNumberOfColours)
{
    // Ranges 0 and 2 hide the number of colours, while 1, 3, 4 and 5 show it. In the last case
    // radio "2" selects range 1 and brings the field up, but Cancel must leave range 4 in the
    // caller's variable.
    const CasoIsovalores casos[] = {
        {"range 3 shows the number", 0, "4", "okcan_ok", false, true, true, 3},
        {"range 2 hides it", 3, "3", "okcan_ok", true, false, true, 2},
        {"range 5 keeps it", 1, "6", "okcan_ok", true, true, true, 5},
        {"cancel keeps the range", 4, "2", "okcan_can", false, true, false, 4},
    };
    for (const CasoIsovalores &caso : casos) {
        // Both variants of the dialog must behave alike in every case.
        for (ubulong variante : {1u, 2u}) {
            // Just the two texts are given. The visibility flags keep their false until the step
            // sets them.
            GuionIsovalores g{caso.radio, caso.boton};
            headless_dialogo_encola_funcion(paso_isovalores, &g);
            ubulong paleta = caso.inicial;
            unsigned short num = 12;
            // Sets a scale no case asks for, so it can be seen whether the dialog changed it:
            // after Cancel 9 and 20 must still be there, and after accepting the chosen range and
            // 12.
            esccolor_establece_paleta_de_colores(9, 20);
            EXPECT_EQ(pnlcolor_LanzaDialogoColoresIsovalores(nullptr, L"Isovalores", variante, &paleta, &num),
                      caso.aceptado ? CIERTO : FALSO)
                    << caso.nombre;
            ublong escala = 0;
            unsigned short colores = 0;
            esccolor_dame_paleta_de_colores(&escala, &colores);
            EXPECT_EQ(escala, caso.aceptado ? (ublong)caso.paleta : 9) << "the colour scale follows an accepted range";
            EXPECT_EQ(colores, caso.aceptado ? 12 : 20) << caso.nombre;
            EXPECT_EQ(g.visible_antes, caso.antes) << caso.nombre;
            EXPECT_EQ(g.visible_despues, caso.despues) << caso.nombre;
            EXPECT_EQ(paleta, caso.paleta) << caso.nombre;
            // No case edits the number, so it stays at 12 even where the field was hidden.
            EXPECT_EQ(num, 12) << caso.nombre;
        }
    }
    ubulong paleta = 0;
    // The number of colours is a required output, even for a range that does not use it.
    EXPECT_ERROR_INTERNO(pnlcolor_LanzaDialogoColoresIsovalores(nullptr, L"", 1, &paleta, nullptr),
                         "(num_colores) != NULL");
}

} // namespace
