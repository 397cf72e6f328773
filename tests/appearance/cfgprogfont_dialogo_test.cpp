// The appearance dialog driven by the headless script: what it opens with for
// each stored file, what acceptance writes to "cfgprogfont.cfg", when the
// restart notice or the failed-save error is shown, Cancel leaving the file as
// it was; and the text, tooltip and icon of the host's menu option.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/cajasel.h>
#include <vestrol/cfgprogfont.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/edittext.h>
#include <vestrol/imagen.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Builds file content from byte values. The string is made from a range, so zero bytes are kept
// and do not end it.
std::string bytes(std::initializer_list<unsigned char> valores)
{
    return std::string(valores.begin(), valores.end());
}

// Building a std::wstring from a null pointer is undefined, so a missing text becomes a visible
// marker that fails the comparison in a readable way.
std::wstring w(const wchar_t *t)
{
    return t != nullptr ? std::wstring(t) : std::wstring(L"(null)");
}

// For failure messages only: characters outside ASCII are replaced, so "Tamaño" prints as
// "Tama?o". The comparisons themselves use the wide text.
std::string utf8(const std::wstring &t)
{
    std::string s;
    for (wchar_t c : t)
        s.push_back(c < 128 ? char(c) : '?');
    return s;
}

using vsttest::busca;

// Bridge between the plain function pointer the headless queue takes and a lambda with captures.
// The queue gets the address of the std::function, so that object must stay alive until the dialog
// has returned; the tests keep it as a local variable of the test body.
void paso(Dialogo_t *dialogo, void *dato)
{
    (*static_cast<std::function<void(Dialogo_t *)> *>(dato))(dialogo);
}

// Types into a field as a user would: focus in, the new text, focus out. The order matters, since
// the change has to arrive while the field has the focus, and leaving it ends the edit.
void teclea(Componente_t *comp, const wchar_t *tecleado)
{
    EditText_t *edit = edittext_getEdit(comp);
    edittext_notificaGanaFoco(edit);
    edittext_notificaCambio(edit, tecleado);
    edittext_notificaPierdeFoco(edit, FALSO, nullptr);
}

// The appearance dialog as the user sees it when it opens.
struct Vista {
    // Filled from inside the running dialog. The starting 99s match no expected value, so a dialog
    // that never opened fails the comparison. In the table, id and titulo stay empty because the
    // test compares them with fixed texts.
    std::string id;
    std::wstring titulo;
    ubulong modo = 99;             // selected option of the theme selector
    ublong marcado = 99;           // state of the own-size check box
    bool campoActivo = false;      // the points field is enabled
    std::wstring puntos;           // its text
};

// The controls of a running appearance dialog.
struct Controles {
    Componente_t *modo, *check, *puntos;
};

// Looks the controls up by identifier under the dialog's root. The results are handed on
// unchecked; the test over the settings file asserts them before use.
Controles controles(Dialogo_t *dialogo)
{
    Componente_t *raiz = dialogo_getComponente(dialogo);
    return {busca(raiz, "modo"), busca(raiz, "con_num_puntos_font"), busca(raiz, "num_puntos_font")};
}

// A message box shown after the dialog closed.
struct Caja {
    // Filled by a queued step while the box is on screen, because its components can be read only
    // while it is open.
    std::wstring titulo, texto;
};

enum class Fin { Aceptar, Cancelar };

// One run of the dialog: the file before it, what the user does, how it is closed, and the
// expected opening state, file and message box.
struct Caso {
    const char *nombre;
    std::optional<std::string> fichero; // content before the run; nullopt: no file
    // The folder makes the save fail without touching permissions, so the case does not depend on
    // the user running the tests.
    bool ficheroEsCarpeta;              // a folder stands where the file goes: the save fails
    // Runs after the opening state has been recorded and before the closing click.
    std::function<void(const Controles &)> accion;
    Fin fin;
    Vista abierto;                      // modo, marcado, campoActivo and puntos when it opens
    std::optional<std::string> despues; // content after the run; nullopt: no file
    // Also decides how many steps are queued: with REINICIO or FALLO, two more read the box and
    // close it.
    enum { NINGUNA, REINICIO, FALLO } caja;
};

// googletest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the raw bytes of the structure.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

// The index is the position in the selector: 0 for light, 1 for dark.
void elige_modo(const Controles &c, ubulong modo)
{
    cajasel_notificaCambioSeleccion(cajasel_getCajaSeleccion(c.modo), modo, FALSO, CIERTO);
}

// State 1 checks the own-size box, 0 clears it.
void marca(const Controles &c, ublong estado)
{
    check_notificaEstado(check_getCheck(c.check), estado);
}

// Version 1 layout: the version, dark mode, own size, then the points in four bytes, lowest first.
// {1, 0, 0, 9, 0, 0, 0} is therefore light, no own size, 9 points.
const std::string CLARO_9 = bytes({1, 0, 0, 9, 0, 0, 0});
const std::string OSCURO_PROPIO_12 = bytes({1, 1, 1, 12, 0, 0, 0});
const std::string CLARO_PROPIO_12 = bytes({1, 0, 1, 12, 0, 0, 0});

// Acceptance writes the file even when nothing was changed; the notice appears only when the look
// of the next start would differ. Stored points 20 with own size on open as 16, so accepting
// untouched already changes the size and gives the notice. Stored points 3 with own size off are
// rewritten as 6, but with no own size in use there is nothing to announce.
const Caso CASOS[] = {
    {"no file, accepted without change: the defaults written, no notice", std::nullopt, false,
     [](const Controles &) {}, Fin::Aceptar, {"", L"", 0, 0, false, L"9"}, CLARO_9, Caso::NINGUNA},
    {"accepted without change: the file rewritten, no notice", OSCURO_PROPIO_12, false, [](const Controles &) {},
     Fin::Aceptar, {"", L"", 1, 1, true, L"12"}, OSCURO_PROPIO_12, Caso::NINGUNA},
    {"dark chosen: the file dark and the notice", std::nullopt, false,
     [](const Controles &c) { elige_modo(c, 1); }, Fin::Aceptar, {"", L"", 0, 0, false, L"9"},
     bytes({1, 1, 0, 9, 0, 0, 0}), Caso::REINICIO},
    {"light chosen over a dark file", OSCURO_PROPIO_12, false, [](const Controles &c) { elige_modo(c, 0); },
     Fin::Aceptar, {"", L"", 1, 1, true, L"12"}, CLARO_PROPIO_12, Caso::REINICIO},
    {"own size on to off with the same points: the notice", CLARO_PROPIO_12, false,
     [](const Controles &c) { marca(c, 0); }, Fin::Aceptar, {"", L"", 0, 1, true, L"12"},
     bytes({1, 0, 0, 12, 0, 0, 0}), Caso::REINICIO},
    {"own size off to on, points untouched: the notice", std::nullopt, false,
     [](const Controles &c) { marca(c, 1); }, Fin::Aceptar, {"", L"", 0, 0, false, L"9"},
     bytes({1, 0, 1, 9, 0, 0, 0}), Caso::REINICIO},
    {"other points with own size on: the notice", CLARO_PROPIO_12, false,
     [](const Controles &c) { teclea(c.puntos, L"14"); }, Fin::Aceptar, {"", L"", 0, 1, true, L"12"},
     bytes({1, 0, 1, 14, 0, 0, 0}), Caso::REINICIO},
    {"version-0 file: opens light with its size, rewritten as version 1", bytes({0, 1, 11, 0, 0, 0}), false,
     [](const Controles &) {}, Fin::Aceptar, {"", L"", 0, 1, true, L"11"}, bytes({1, 0, 1, 11, 0, 0, 0}),
     Caso::NINGUNA},
    {"damaged file: opens with the defaults", bytes({1, 7, 1}), false, [](const Controles &) {}, Fin::Aceptar,
     {"", L"", 0, 0, false, L"9"}, CLARO_9, Caso::NINGUNA},
    {"stored points above the range: the field starts at 16", bytes({1, 0, 1, 20, 0, 0, 0}), false,
     [](const Controles &) {}, Fin::Aceptar, {"", L"", 0, 1, true, L"16"}, bytes({1, 0, 1, 16, 0, 0, 0}),
     Caso::REINICIO},
    {"stored points below the range, own size off: nothing to tell", bytes({1, 0, 0, 3, 0, 0, 0}), false,
     [](const Controles &) {}, Fin::Aceptar, {"", L"", 0, 0, false, L"6"}, bytes({1, 0, 0, 6, 0, 0, 0}),
     Caso::NINGUNA},
    {"Cancel after changes: the file byte-identical", OSCURO_PROPIO_12, false,
     [](const Controles &c) {
         // Both controls are changed, so a Cancel that saved would leave {1, 0, 0, 12, 0, 0, 0} in
         // place of {1, 1, 1, 12, 0, 0, 0}.
         elige_modo(c, 0);
         marca(c, 0);
     },
     Fin::Cancelar, {"", L"", 1, 1, true, L"12"}, OSCURO_PROPIO_12, Caso::NINGUNA},
    {"Cancel without a file: still no file", std::nullopt, false, [](const Controles &c) { elige_modo(c, 1); },
     Fin::Cancelar, {"", L"", 0, 0, false, L"9"}, std::nullopt, Caso::NINGUNA},
    {"failed save: the error naming the file, no notice", std::nullopt, true,
     [](const Controles &c) { elige_modo(c, 1); }, Fin::Aceptar, {"", L"", 0, 0, false, L"9"}, std::nullopt,
     Caso::FALLO},
};

class CfgprogfontDialogoTest : public VstTestToolkit, public ::testing::WithParamInterface<Caso> {
protected:
    std::filesystem::path ruta() const { return carpeta() / "config" / "cfgprogfont.cfg"; }

    // Gives nullopt for a missing file and also when a folder stands at the path, which is why the
    // failed-save case expects "no file" afterwards. An empty file gives an empty string instead.
    std::optional<std::string> contenido() const
    {
        if (!std::filesystem::is_regular_file(ruta()))
            return std::nullopt;
        std::ifstream f(ruta(), std::ios::binary);
        // Stream buffer iterators read raw bytes; formatted reading would skip those that look
        // like white space, such as a 9 in the points.
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

// Makes contents comparable and printable in one step. The values come out in decimal, so {1, 0,
// 0, 9, 0, 0, 0} prints as "1 0 0 9 0 0 0 ", and a missing file stays distinct from an empty one.
std::string hex(const std::optional<std::string> &s)
{
    if (!s)
        return "(no file)";
    std::string r;
    for (unsigned char c : *s)
        r += std::to_string(c) + " ";
    return r;
}

// The whole script is queued first and the dialog launched afterwards, because the launch call
// runs the dialog and its message box and returns once both are closed. The queued steps only
// record what they see; the checks follow the return.
TEST_P(CfgprogfontDialogoTest, RunsOverTheSettingsFile)
{
    const Caso &c = GetParam();
    // Neither the stream below nor the folder case would work without the configuration folder in
    // place.
    std::filesystem::create_directories(ruta().parent_path());
    if (c.ficheroEsCarpeta)
        std::filesystem::create_directories(ruta());
    if (c.fichero) {
        std::ofstream f(ruta(), std::ios::binary | std::ios::trunc);
        f << *c.fichero;
    }
    // A known light theme before the run gives the last check its meaning: choosing dark must not
    // reach the running program.
    pnpaleta_set_dark_mode(FALSO);

    Vista vista;
    std::function<void(Dialogo_t *)> abre = [&](Dialogo_t *d) {
        Componente_t *raiz = dialogo_getComponente(d);
        Controles ctl = controles(d);
        // A fatal assertion in a lambda leaves only that lambda. The closing step is queued
        // separately, so it still runs and the dialog does not stay open.
        ASSERT_NE(ctl.modo, nullptr);
        ASSERT_NE(ctl.check, nullptr);
        ASSERT_NE(ctl.puntos, nullptr);
        vista.id = comp_idUnico(raiz);
        vista.titulo = w(comp_getTexto_u(raiz));
        vista.modo = cajasel_getIndiceSeleccionado(cajasel_getCajaSeleccion(ctl.modo));
        vista.marcado = check_dameEstado(check_getCheck(ctl.check));
        vista.campoActivo = comp_estaActivo(ctl.puntos) == CIERTO;
        vista.puntos = w(comp_getTexto_u(ctl.puntos));
        // The action comes last, so that vista holds the state the dialog opened with and not the
        // one the user left.
        c.accion(ctl);
    };
    std::function<void(Dialogo_t *)> fin = [&](Dialogo_t *d) {
        Componente_t *boton = busca(dialogo_getComponente(d), c.fin == Fin::Aceptar ? "okcan_ok" : "okcan_can");
        ASSERT_NE(boton, nullptr);
        comp_hacerClick(boton, nullptr, CIERTO);
    };
    Caja caja;
    std::function<void(Dialogo_t *)> leeCaja = [&](Dialogo_t *d) {
        caja.titulo = w(comp_getTexto_u(dialogo_getComponente(d)));
        Componente_t *t = busca(dialogo_getComponente(d), "dlgavis_editTexto");
        caja.texto = t != nullptr ? w(comp_getTexto_u(t)) : L"(none)";
    };
    // Steps are consumed in the order queued: first look and act, then press the button. A box
    // that follows the dialog needs its own two steps, one to read it and one to close it.
    headless_dialogo_encola_funcion(paso, &abre);
    headless_dialogo_encola_funcion(paso, &fin);
    if (c.caja != Caso::NINGUNA) {
        headless_dialogo_encola_funcion(paso, &leeCaja);
        headless_dialogo_encola_aspa();
    }
    // The log is emptied so that the count of "bucleSinAcciones" below covers this run alone.
    headless_diario_limpia();
    cfgprogfont_lanza_dialogo_configuracion(nullptr);

    // The two counts catch opposite errors: steps left over mean a window did not appear, and a
    // loop that found no step means one appeared that the script did not foresee.
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u) << "a box that was expected did not open";
    EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "a box that was not expected opened";
    EXPECT_EQ(vista.id, "Dialogo_cfgprogfont");
    EXPECT_EQ(vista.titulo, L"Aspecto");
    EXPECT_EQ(vista.modo, c.abierto.modo);
    EXPECT_EQ(vista.marcado, c.abierto.marcado);
    EXPECT_EQ(vista.campoActivo, c.abierto.campoActivo);
    EXPECT_EQ(vista.puntos, c.abierto.puntos);
    // Compared as text, so a failure lists the byte values on both sides.
    EXPECT_EQ(hex(contenido()), hex(c.despues));
    switch (c.caja) {
    case Caso::NINGUNA:
        break;
    case Caso::REINICIO:
        EXPECT_EQ(caja.titulo, L"Información");
        EXPECT_EQ(caja.texto, L"Debe reiniciar el programa para que se apliquen los cambios efectuados.");
        break;
    case Caso::FALLO: {
        EXPECT_EQ(caja.titulo, L"Error");
        // Only parts of the message are looked for, since the path it names lies in the test's own
        // folder.
        EXPECT_NE(caja.texto.find(L"No se ha podido guardar la configuración en el fichero"), std::wstring::npos)
            << utf8(caja.texto);
        EXPECT_NE(caja.texto.find(ruta().filename().wstring()), std::wstring::npos) << utf8(caja.texto);
        EXPECT_TRUE(std::filesystem::is_directory(ruta())) << "what stood there is left alone";
        break;
    }
    }
    EXPECT_EQ(pnpaleta_get_dark_mode(), FALSO) << "the running program keeps its theme";
}

// One test per table entry, named after its description.
INSTANTIATE_TEST_SUITE_P(Casos, CfgprogfontDialogoTest, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<Caso> &info) {
                             std::string nombre;
                             // googletest accepts only letters, digits and underscores in a name,
                             // so "light chosen over a dark file" becomes
                             // "light_chosen_over_a_dark_file". Names must also be unique: two
                             // descriptions that differ only in punctuation would clash.
                             for (const char *p = info.param.nombre; *p != '\0'; p++)
                                 nombre.push_back(std::isalnum((unsigned char)*p) ? *p : '_');
                             return nombre;
                         });

// The dialog's tree: the theme row with its two pictured options, and the
// points field following the check box both ways.
class CfgprogfontArbolTest : public VstTestToolkit {};

// A single queued step inspects the tree, works the check box both ways and cancels. What it finds
// is copied into locals and checked once the dialog has gone.
TEST_F(CfgprogfontArbolTest, ThemeOptionsAndTheFieldFollowingTheCheckBox)
{
    struct Opcion {
        std::wstring texto;
        std::string creador, nombre;
    };
    std::vector<Opcion> opciones;
    // Each flag starts at the opposite of its expected value, so a step that never ran cannot
    // pass.
    bool activoTrasMarcar = false, activoTrasDesmarcar = true;
    std::wstring rangoFuera;
    std::function<void(Dialogo_t *)> mira = [&](Dialogo_t *d) {
        Componente_t *raiz = dialogo_getComponente(d);
        for (const char *id : {"tema", "tamano", "font"})
            EXPECT_NE(busca(raiz, id), nullptr) << id;
        Controles ctl = controles(d);
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(ctl.modo);
        for (ubulong i = 0; i < cajasel_getNumCadenas(caja); i++) {
            const OpcionCajaSeleccion_t *op = arr_GetPunteroST(caja->opciones, i, OpcionCajaSeleccion_t);
            const char *creador = nullptr, *nombre = nullptr;
            // An option without an image leaves both names null, and they are stored as empty
            // strings, which fail the name checks without a crash.
            if (op->imagen != nullptr)
                imagen_get_nombre_ubix_file(op->imagen, &creador, &nombre);
            opciones.push_back({w(op->texto), creador ? creador : "", nombre ? nombre : ""});
        }
        // With no settings file the box opens unchecked, so checking it first tests the change to
        // enabled and clearing it the way back.
        marca(ctl, 1);
        activoTrasMarcar = comp_estaActivo(ctl.puntos) == CIERTO;
        marca(ctl, 0);
        activoTrasDesmarcar = comp_estaActivo(ctl.puntos) == CIERTO;
        comp_hacerClick(busca(raiz, "okcan_can"), nullptr, CIERTO);
    };
    headless_dialogo_encola_funcion(paso, &mira);
    cfgprogfont_lanza_dialogo_configuracion(nullptr);
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);

    // Fatal, because the lines below index the two entries.
    ASSERT_EQ(opciones.size(), 2u);
    EXPECT_EQ(opciones[0].texto, L"Modo claro");
    EXPECT_EQ(opciones[0].nombre, "mclear");
    EXPECT_EQ(opciones[1].texto, L"Modo oscuro");
    EXPECT_EQ(opciones[1].nombre, "mdark");
    EXPECT_EQ(opciones[0].creador, "cfgprogfont (VESTROL.DLL)");
    EXPECT_TRUE(activoTrasMarcar);
    EXPECT_FALSE(activoTrasDesmarcar);
}

// A value outside 6 to 16 is refused before the dialog can be accepted.
TEST_F(CfgprogfontArbolTest, PointsOutsideTheRangeAreRefused)
{
    Caja caja;
    std::function<void(Dialogo_t *)> fuera = [&](Dialogo_t *d) {
        Controles ctl = controles(d);
        // The points field is disabled until own size is checked, and with no settings file the
        // box opens unchecked.
        marca(ctl, 1);
        teclea(ctl.puntos, L"30");
    };
    std::function<void(Dialogo_t *)> leeCaja = [&](Dialogo_t *d) {
        caja.titulo = w(comp_getTexto_u(dialogo_getComponente(d)));
        Componente_t *t = busca(dialogo_getComponente(d), "dlgavis_editTexto");
        caja.texto = t != nullptr ? w(comp_getTexto_u(t)) : L"(none)";
    };
    std::function<void(Dialogo_t *)> cancela = [&](Dialogo_t *d) {
        comp_hacerClick(busca(dialogo_getComponente(d), "okcan_can"), nullptr, CIERTO);
    };
    // The order follows the windows: type 30, read the refusal, close it, then cancel the dialog,
    // which is still open behind it. Without the last step the script would run out with the
    // dialog on screen.
    headless_dialogo_encola_funcion(paso, &fuera);
    headless_dialogo_encola_funcion(paso, &leeCaja);
    headless_dialogo_encola_aspa();
    headless_dialogo_encola_funcion(paso, &cancela);
    cfgprogfont_lanza_dialogo_configuracion(nullptr);
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    EXPECT_EQ(caja.texto, L"El valor de 'Tamaño de fuente' debe estar entre 6 y 16.") << utf8(caja.texto);
    // The refusal and the Cancel must leave no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(carpeta() / "config" / "cfgprogfont.cfg"));
}

// The host's menu option.
TEST_F(CfgprogfontArbolTest, OptionTextTooltipAndIcon)
{
    struct Caso {
        ubulong idioma;
        const wchar_t *texto, *tooltip;
    } casos[] = {
        {0, L"Aspecto", L"Configura el tema y el tamaño de fuente."},
        {8, L"Appearance", L"Set the theme and font size."},
    };
    // The language is shared by the whole process, so the current one is kept and put back after
    // the loop for the tests that follow.
    ubulong idioma = msidioma_idioma_actual();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        msidioma_establece_idioma(c.idioma);
        wchar_t *texto = cfgprogfont_texto();
        wchar_t *tooltip = cfgprogfont_tooltip();
        EXPECT_EQ(w(texto), c.texto);
        EXPECT_EQ(w(tooltip), c.tooltip);
        // The caller owns both texts and has to release them on every pass.
        widestr_destruye(&texto);
        widestr_destruye(&tooltip);
    }
    msidioma_establece_idioma(idioma);

    Imagen_t *icono = cfgprogfont_icono();
    ASSERT_NE(icono, nullptr);
    const char *creador = nullptr, *nombre = nullptr;
    imagen_get_nombre_ubix_file(icono, &creador, &nombre);
    EXPECT_STREQ(nombre, "aspecto");
    EXPECT_STREQ(creador, "cfgprogfont (VESTROL.DLL)");
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(icono, &ancho, &alto);
    EXPECT_GT(ancho, 0u);
    EXPECT_EQ(ancho, alto);
    // The second image is asked for while the first is still alive; if the first had been
    // destroyed, a new one could reuse its address and the comparison would prove nothing.
    Imagen_t *otro = cfgprogfont_icono();
    EXPECT_NE(otro, icono) << "each call gives the caller an image of its own";
    imagen_destruye(&icono);
    imagen_destruye(&otro);
}

// The destroy function takes the address of the pointer, frees the datum and sets the pointer to
// null. A pointer that is already null is accepted, as the second call shows, but a null address
// is an internal error.
TEST_F(CfgprogfontArbolTest, SelectorDatumDestroyFunction)
{
    // Allocated through ubixspy, whose memory the destroy function is expected to release.
    void *datos = ubixspy_nousar_malloc(sizeof(ubulong));
    cfgprogfont_libera_datos_panel_darkmode(&datos);
    EXPECT_EQ(datos, nullptr);
    cfgprogfont_libera_datos_panel_darkmode(&datos);
    EXPECT_EQ(datos, nullptr);
    EXPECT_ERROR_INTERNO(cfgprogfont_libera_datos_panel_darkmode(nullptr), "(datos) != NULL");
}

} // namespace
