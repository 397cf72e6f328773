// Menu trees: reference counts, kinds and aspect maps, attribute pushes to
// linked views, hot-key receivers, refresh, separators, firing and hot keys.
#include "toolkit/vst_test_toolkit.h"
#include "menus/arbmenu_int.h"
#include "core/vestrol_textos_int.h"

#include <headless/headless_dialogo.h>
#include <vestrol/arbmenu.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evttecla.h>
#include <vestrol/imagen.h>
#include <vestrol/inputevt.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/teclarap.h>
#include <companions/ubassert.h>
#include <companions/ubcrashdump.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

using Hechos = std::vector<std::string>;

// What the receivers saw, in order.
Hechos &hechos()
{
    // A function-local static is built on first use and then shared by the receivers and the
    // tests. It keeps its contents between tests, so the fixture empties it in SetUp, and tests
    // that loop over cases clear it themselves.
    static Hechos h;
    return h;
}

// The data block of one logging receiver: the name it writes and whether it ends the chain after
// writing.
struct DatoReceptor {
    char nombre[16];
    bool para;
};

// Logs "receiver:node id:last command", for example "r1:abrir:abrir". The third part is read while
// the receiver runs, so it shows that the node's id was logged as a command before the receivers
// were called.
void i_anota(EventoAccion_t *evt, void *dato)
{
    const DatoReceptor *d = static_cast<const DatoReceptor *>(dato);
    hechos().push_back(std::string(d->nombre) + ":" + arbmenu_get_id(evtaccion_getArbMenu(evt)) + ":" +
                       ubassert_ubcrashdump_ultimo_comando());
    // The entry is logged before the chain is stopped, so a stopping receiver still appears in the
    // log itself.
    if (d->para)
        evtaccion_noContinuarEncadenamiento(evt);
}

// Builds a receiver that runs i_anota. Its data block goes along with it: the first test releases
// only the tree and still expects the live block count to return to its starting value.
ReceptorAccion_t *receptor(const char *nombre, bool para = false)
{
    DatoReceptor *d = static_cast<DatoReceptor *>(ubixspy_nousar_malloc(sizeof(DatoReceptor)));
    // Bounded to the 16 bytes of the field, so a name longer than 15 characters would be cut short
    // and still be terminated.
    snprintf(d->nombre, sizeof(d->nombre), "%s", nombre);
    d->para = para;
    return rcpaccion_creaConDato(i_anota, d);
}

// Shortcut for an option whose id also serves as its caption. The key is handed over through the
// address of the parameter, and a missing key is passed as a null pointer rather than as a pointer
// to null.
ArbolMenu_t *opcion(const char *id, ReceptorAccion_t *rcp = nullptr, teclarap_t *tecla = nullptr,
                    arbmenu_func_t activa = nullptr, arbmenu_func_t visible = nullptr, UBBOOL interruptor = FALSO)
{
    return arbmenu_creaOpcionConVisibilidad(id, id, rcp, tecla != nullptr ? &tecla : nullptr, nullptr, nullptr,
                                            interruptor, activa, visible);
}

using vsttest::busca;

// Fixed answers for the visibility and activity functions of an option; they ignore their
// argument.
UBBOOL si(void *) { return CIERTO; }
UBBOOL no(void *) { return FALSO; }

// Runs f and returns the text of the check that refused it, so a test can tell which rule was
// broken and not merely that something failed. Without an internal error it returns "(no error)";
// other exceptions pass through.
std::string expresion_de(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ubassert::ErrorInterno &e) {
        return e.expresion();
    }
    return "(no error)";
}

// Builds a square 32-bit image with each byte set to valor; a side of 16 takes 16 * 16 * 4 = 1024
// bytes. Two calls with the same arguments give images of equal content at different addresses,
// which the icon test depends on.
Imagen_t *imagen(ubulong lado, unsigned char valor)
{
    std::vector<unsigned char> pixels(lado * lado * 4, valor);
    return imagen_crea_imagen_de_Bits(32, lado, lado, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

// Builds a key press on comp in which Ctrl is the only modifier that can be set. The code doubles
// as the character, so 'S' arrives as both. The caller must destroy the event or pass it on to a
// call that takes it.
EventoTecla_t *tecla_pulsada(Componente_t *comp, ubulong codigo, bool control)
{
    InputEvt_t *mod = inputevt_crea(FALSO, control ? CIERTO : FALSO, FALSO);
    return evttecla_crea(comp, 1, (wchar_t)codigo, codigo, &mod);
}

class ArbMenuTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        hechos().clear();
    }
};

// ---------------------------------------------------------------------------
// Reference counts and release

TEST_F(ArbMenuTest, ReleasingTheRootFreesEveryNodeNobodyElseHolds)
{
    // The baseline must be taken before the first node exists; otherwise the final comparison
    // would miss that node.
    size_t antes = ubixspy_bloques_vivos();
    ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
    ArbolMenu_t *fichero = arbmenu_creaMenu("fichero", "&Fichero");
    arbmenu_anade(raiz, fichero);
    arbmenu_anadeOpcionConVisibilidad(fichero, "abrir", "&Abrir", receptor("r"), nullptr, nullptr, nullptr);
    arbmenu_anadeSeparador(fichero);
    arbmenu_anadeTitulo(fichero, "Titulo");
    arbmenu_anade(fichero, opcion("salir", nullptr, teclarap_crea('Q', CIERTO, FALSO, FALSO)));
    // Only the root is released. The submenu, the options, the receiver, the separator, the title
    // and the hot key must all go with it, or the block count below stays above the baseline.
    arbmenu_destruye(&raiz);
    EXPECT_EQ(raiz, nullptr);
    EXPECT_EQ(ubixspy_bloques_vivos(), antes);
}

TEST_F(ArbMenuTest, ASubmenuInTwoMenusSurvivesTheReleaseOfOne)
{
    ArbolMenu_t *a = arbmenu_creaMenu("a", "A");
    ArbolMenu_t *b = arbmenu_creaMenu("b", "B");
    ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
    arbmenu_anade(sub, opcion("x"));
    arbmenu_anade(a, sub);
    arbmenu_anade(b, sub);
    // A node's count is the number of menus that hold it: two here, and one after "a" is released.
    // While it is above zero the submenu and its own children stay alive.
    EXPECT_EQ(arbmenu_get_numReferencias(sub), 2u);
    arbmenu_destruye(&a);
    EXPECT_EQ(arbmenu_get_numReferencias(sub), 1u);
    EXPECT_EQ(arbmenu_getHijo(b, 0), sub);
    EXPECT_STREQ(arbmenu_get_id(arbmenu_getHijo(sub, 0)), "x");

    // A held node is not freed by arbmenu_destruye and the pointer stays.
    ArbolMenu_t *otro = sub;
    arbmenu_destruye(&otro);
    EXPECT_EQ(otro, sub);
    // This drops the last reference, so the submenu and its option "x" go with "b".
    arbmenu_destruye(&b);
}

TEST_F(ArbMenuTest, AContainerLendsItsChildrenAndForgetsAChildReleasedElsewhere)
{
    ArbolMenu_t *menu = arbmenu_creaMenu("menu", "Menu");
    ArbolMenu_t *compartida = opcion("compartida");
    ArbolMenu_t *suelta = opcion("suelta");
    arbmenu_anade(menu, compartida);
    // Unlike a menu, a container adds no reference to its children: "compartida" keeps the 1 it
    // got from the menu and "suelta" stays at 0, so this test still has to release "suelta"
    // itself.
    ArbolMenu_t *contenedor = arbmenu_crea_contenedor();
    arbmenu_anade(contenedor, compartida);
    arbmenu_anade(contenedor, suelta);
    EXPECT_EQ(arbmenu_get_numReferencias(compartida), 1u);
    EXPECT_EQ(arbmenu_get_numReferencias(suelta), 0u);

    // Released elsewhere: the container no longer shows it (no dangling child).
    arbmenu_destruye(&suelta);
    // An ASSERT, since the next line reads child 0. The survivor moves into that place.
    ASSERT_EQ(arbmenu_numeroHijos(contenedor), 1u);
    EXPECT_EQ(arbmenu_getHijo(contenedor, 0), compartida);

    // Releasing the container must leave the lent children alone; the menu still holds
    // "compartida" with its count of 1.
    arbmenu_destruye(&contenedor);
    EXPECT_EQ(arbmenu_get_numReferencias(compartida), 1u);
    EXPECT_EQ(arbmenu_getHijo(menu, 0), compartida);
    arbmenu_destruye(&menu);
}

TEST_F(ArbMenuTest, MisusesOfTheTreeAreRefused)
{
    // One misuse: the action runs on a small tree, and expresion is the exact text of the check
    // expected to stop it.
    struct Caso {
        const char *nombre;
        std::function<void(ArbolMenu_t *raiz, ArbolMenu_t *sub)> accion;
        const char *expresion;
    };
    const Caso casos[] = {
        {"emptying a menu whose child is held elsewhere",
         [](ArbolMenu_t *raiz, ArbolMenu_t *sub) {
             // The child ends up in two menus, so its count is 2 and emptying "sub" is refused.
             // "otro" is hung from the root before the refused call, because the error leaves the
             // lambda there and only the root's release can still free it.
             ArbolMenu_t *otro = arbmenu_creaMenu("otro", "Otro");
             arbmenu_anade(otro, arbmenu_getHijo(sub, 0));
             arbmenu_anade(raiz, otro);
             arbmenu_vacia(sub);
         },
         "hijo->numReferencias == 1"},
        {"a node into itself", [](ArbolMenu_t *, ArbolMenu_t *sub) { arbmenu_anade(sub, sub); },
         "i_contiene(node, menu) == false"},
        {"a node into its descendant", [](ArbolMenu_t *raiz, ArbolMenu_t *sub) { arbmenu_anade(sub, raiz); },
         "i_contiene(node, menu) == false"},
        {"a child past the last", [](ArbolMenu_t *, ArbolMenu_t *sub) { arbmenu_getHijo(sub, 1); },
         "indice < menu->subMenu.size()"},
        {"appending to an option",
         [](ArbolMenu_t *, ArbolMenu_t *sub) {
             ArbolMenu_t *sep = arbmenu_creaSeparador();
             // The refused separator still belongs to this lambda. The guard's destructor releases
             // it while the error unwinds, as a plain call after arbmenu_anade would not be
             // reached.
             struct Libera { ArbolMenu_t **n; ~Libera() { arbmenu_destruye(n); } } libera{&sep};
             arbmenu_anade(arbmenu_getHijo(sub, 0), sep);
         },
         "menu->tipo == MENU_MENU"},
        {"a second hot key",
         [](ArbolMenu_t *, ArbolMenu_t *sub) {
             teclarap_t *t1 = teclarap_crea('A', CIERTO, FALSO, FALSO), *t2 = teclarap_crea('B', CIERTO, FALSO, FALSO);
             arbmenu_setTecla(arbmenu_getHijo(sub, 0), &t1);
             // The first key was taken over by the node, but the refused second one stays with the
             // caller, so a guard releases it during unwinding.
             struct Libera { teclarap_t **t; ~Libera() { teclarap_destruye(t); } } libera{&t2};
             arbmenu_setTecla(arbmenu_getHijo(sub, 0), &t2);
         },
         "arbmenu->tecla == NULL"},
        {"releasing below zero",
         [](ArbolMenu_t *raiz, ArbolMenu_t *) { arbmenu_decrementa_numReferencias_y_destruye(&raiz); },
         "(*boton)->numReferencias > 0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every row starts from the same tree, raiz > sub > x, because some actions change it
        // before they are refused.
        ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
        ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
        arbmenu_anade(raiz, sub);
        arbmenu_anade(sub, opcion("x"));
        // After the refusal the tree must still be whole enough to be released normally on the
        // next line. The action gets copies of the two pointers, so raiz stays valid here even
        // when an action passes the address of its own parameter.
        EXPECT_EQ(expresion_de([&] { c.accion(raiz, sub); }), c.expresion);
        arbmenu_destruye(&raiz);
    }
}

// ---------------------------------------------------------------------------
// Kinds, texts and aspect maps

TEST_F(ArbMenuTest, EachConstructorGivesItsKindAndId)
{
    // One kind of node: captureless lambdas convert to the plain function pointer crea, so
    // different constructors fit in one table.
    struct Caso {
        const char *nombre;
        ArbolMenu_t *(*crea)();
        ArbMenuTipo_t tipo;
        const char *id;
    };
    // Kinds created without an id of their own report "~", a container reports "contenedor", and
    // the placeholder turns its number into text, 42 giving "42".
    const Caso casos[] = {
        {"submenu", [] { return arbmenu_creaMenu("m", "M"); }, ARBMENU_TIPO_MENU, "m"},
        {"option", [] { return opcion("o"); }, ARBMENU_TIPO_OPCION, "o"},
        {"placeholder", [] { return arbmenu_creaOpcionFicticia_u(42, L"T", L"H"); }, ARBMENU_TIPO_OPCION, "42"},
        {"separator", [] { return arbmenu_creaSeparador(); }, ARBMENU_TIPO_SEPARADOR, "~"},
        {"virtual separator", [] { return arbmenu_creaSeparadorVirtual(); }, ARBMENU_TIPO_SEPARADOR_VIRTUAL, "~"},
        {"empty space", [] { return arbmenu_creaEspacioVacio(); }, ARBMENU_TIPO_ESPACIO_VACIO, "~"},
        {"extender", [] { return arbmenu_creaExtensor(); }, ARBMENU_TIPO_EXTENSOR, "~"},
        {"container", [] { return arbmenu_crea_contenedor(); }, ARBMENU_TIPO_MENU, "contenedor"},
        {"integrated panel",
         [] { return arbmenu_nousar_creaPanelIntegradoEnMenuConDatoExtra_u("p", nullptr, nullptr, nullptr); },
         ARBMENU_TIPO_PANEL_INTEGRADO_EN_MENU, "p"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArbolMenu_t *nodo = c.crea();
        EXPECT_EQ(arbmenu_get_tipo(nodo), c.tipo);
        EXPECT_STREQ(arbmenu_get_id(nodo), c.id);
        // The starting state is the same for every kind in the table: active, visible and with
        // ribbon aspect 12.
        EXPECT_EQ(arbmenu_estaActivo(nodo), CIERTO);
        EXPECT_EQ(arbmenu_estaVisible(nodo), CIERTO);
        EXPECT_EQ(arbmenu_get_aspecto_boton_ribbon(nodo), 12u);
        arbmenu_destruye(&nodo);
    }

    // A title is made here by adding it to a menu, so it is checked through its parent. Its id
    // "~@" tells it apart from the separators' "~".
    ArbolMenu_t *titulo_padre = arbmenu_creaMenu("m", "M");
    arbmenu_anadeTitulo_u(titulo_padre, L"Titulo");
    EXPECT_EQ(arbmenu_get_tipo(arbmenu_getHijo(titulo_padre, 0)), ARBMENU_TIPO_TITULO);
    EXPECT_STREQ(arbmenu_get_id(arbmenu_getHijo(titulo_padre, 0)), "~@");
    arbmenu_destruye(&titulo_padre);
}

TEST_F(ArbMenuTest, WhichNodesAViewsButtonFires)
{
    struct Caso {
        const char *nombre;
        ArbolMenu_t *(*crea)();
        bool receptor;
    };
    // An option yields a receiver for the view's button even when it has none of its own, since
    // firing may still matter. A submenu yields one only after a receiver was added to it, and a
    // separator yields none.
    const Caso casos[] = {
        {"option", [] { return opcion("o"); }, true},
        {"submenu without receivers", [] { return arbmenu_creaMenu("m", "M"); }, false},
        {"submenu with a receiver",
         [] {
             ArbolMenu_t *m = arbmenu_creaMenu("m", "M");
             arbmenu_anadeReceptorAccion(m, receptor("r"));
             return m;
         },
         true},
        {"separator", [] { return arbmenu_creaSeparador(); }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArbolMenu_t *nodo = c.crea();
        // The receiver returned is the caller's to release, separately from the node; null means
        // that a click has nothing to fire.
        ReceptorAccion_t *rcp = arbmenu_receptor_accion_procesa_boton(nodo);
        EXPECT_EQ(rcp != nullptr, c.receptor);
        if (rcp != nullptr)
            rcpaccion_destruye(&rcp);
        arbmenu_destruye(&nodo);
    }
}

TEST_F(ArbMenuTest, ProgramVisibilityReachesTheKindsItNames)
{
    ArbolMenu_t *menu = arbmenu_creaMenu("m", "M");
    EXPECT_EQ(arbmenu_estaVacio(menu), CIERTO);
    arbmenu_anade(menu, opcion("o"));
    arbmenu_anadeSeparador(menu);
    arbmenu_anade(menu, arbmenu_creaSeparadorVirtual());
    arbmenu_anadeTitulo(menu, "T");
    EXPECT_EQ(arbmenu_estaVacio(menu), FALSO);
    // Hiding the menu spreads to its children by kind. In the order they were added (option,
    // separator, virtual separator, title) the result is "0010": only the virtual separator stays
    // visible.
    arbmenu_setVisible(menu, FALSO);
    std::string visibles;
    for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++)
        visibles += arbmenu_estaVisible(arbmenu_getHijo(menu, i)) ? '1' : '0';
    EXPECT_EQ(visibles, "0010") << "a virtual separator is left alone";
    arbmenu_destruye(&menu);
}

TEST_F(ArbMenuTest, TextsWithoutAmpersandAndMenuData)
{
    // The tooltip is two blanks on purpose, to show that a blank one counts as absent when the
    // menu data is read.
    ArbolMenu_t *abrir = arbmenu_creaOpcionConVisibilidad_u("abrir", L"&Abrir", nullptr, nullptr, nullptr, nullptr,
                                                            L"  ", FALSO, nullptr, nullptr);
    ArbolMenu_t *sep = arbmenu_creaSeparador();
    // Both texts are copies that the caller releases. A separator, which has no caption, gives an
    // empty text and not null.
    wchar_t *sin = arbmenu_get_texto_sin_ampersand_u(abrir), *vacio = arbmenu_get_texto_sin_ampersand_u(sep);
    EXPECT_EQ(std::wstring(sin), L"Abrir");
    EXPECT_EQ(std::wstring(vacio), L"");
    widestr_destruye(&sin);
    widestr_destruye(&vacio);

    // Unlike the copies above, these pointers are only lent by the node: the test does not release
    // them and reads them while the node lives.
    const char *id;
    const wchar_t *texto, *ayuda;
    arbmenu_get_datos_menu(abrir, &id, &texto, &ayuda, nullptr);
    EXPECT_STREQ(id, "abrir");
    EXPECT_EQ(std::wstring(texto), L"&Abrir"); // a blank tooltip gives the caption
    EXPECT_EQ(std::wstring(ayuda), L"");
    // Once a real tooltip is set, it takes the place of the caption in the menu data. The call
    // that follows also shows that results the caller does not want can be passed as null.
    arbmenu_setToolTip_u(abrir, L"Abre un fichero");
    arbmenu_get_datos_menu(abrir, nullptr, &texto, nullptr, nullptr);
    EXPECT_EQ(std::wstring(texto), L"Abre un fichero");

    teclarap_t *tecla = teclarap_crea('S', CIERTO, FALSO, FALSO);
    arbmenu_setTecla(abrir, &tecla);
    // The node took the key over and cleared the pointer, so the key goes with the node.
    EXPECT_EQ(tecla, nullptr);
    wchar_t *textoTecla = arbmenu_textoTeclaRapida(abrir);
    EXPECT_EQ(std::wstring(textoTecla), L"Ctrl+S");
    widestr_destruye(&textoTecla);
    // No hot key means a null text, not an empty one.
    EXPECT_EQ(arbmenu_textoTeclaRapida(sep), nullptr);
    arbmenu_destruye(&abrir);
    arbmenu_destruye(&sep);
}

TEST_F(ArbMenuTest, AspectMaps)
{
    // Indexed by the menu aspect, with the ribbon aspect as the value: aspect 1 gives 2 and aspect
    // 11 gives 18. Several aspects share a result, 15 and 17 both giving 15, so the mapping cannot
    // be reversed.
    const ubulong ribbon[] = {0, 2, 14, 4, 5, 6, 7, 8, 9, 10, 11, 18, 12, 13, 16, 15, 23, 15, 9, 12, 12, 9, 4};
    for (ubulong a = 0; a < sizeof(ribbon) / sizeof(ribbon[0]); a++)
        EXPECT_EQ(arbmenu_aspecto_boton_arbmenu_a_ribbon(a), ribbon[a]) << "aspect " << a;
    // The table covers aspects 0 to 22, so 23 is the first one past the end and must raise an
    // internal error.
    EXPECT_NE(expresion_de([] { arbmenu_aspecto_boton_arbmenu_a_ribbon(23); }), "(no error)");

    // The flags are listed as large, text, right, while the call below takes text, right, large;
    // keep both orders in mind when adding a row.
    struct Caso {
        UBBOOL grandes, texto, derecha;
        ubulong aspecto;
    };
    // With text not on the right the aspect is 7 whatever the size. With text on the right the
    // size decides, 8 when small and 14 when large, and the rows without text give 12 when small
    // and 15 when large.
    const Caso casos[] = {{FALSO, FALSO, CIERTO, 12}, {FALSO, CIERTO, FALSO, 7}, {FALSO, CIERTO, CIERTO, 8},
                          {CIERTO, FALSO, FALSO, 15}, {CIERTO, CIERTO, FALSO, 7}, {CIERTO, CIERTO, CIERTO, 14}};
    for (const Caso &c : casos) {
        ArbolMenu_t *raiz = arbmenu_creaMenu("r", "R");
        ArbolMenu_t *sub = arbmenu_creaMenu("s", "S");
        arbmenu_anade(raiz, sub);
        arbmenu_anade(sub, opcion("o"));
        arbmenu_set_arbmenu_con_aspecto_ribbon(raiz, c.texto, c.derecha, c.grandes);
        // The aspect is set on the root but read two levels below it, which shows that the call
        // goes down through submenus.
        const ArbolMenu_t *hoja = arbmenu_getHijo(sub, 0);
        EXPECT_EQ(arbmenu_get_aspecto_boton_ribbon(hoja), c.aspecto) << c.grandes << c.texto << c.derecha;
        EXPECT_EQ(arbmenu_get_con_aspecto_ribbon(hoja), CIERTO);
        arbmenu_destruye(&raiz);
    }
}

TEST_F(ArbMenuTest, HotKeyTexts)
{
    struct Caso {
        ubulong codigo;
        UBBOOL control, alt, shift;
        const char *texto;
    };
    // Modifiers come before the key name, with Ctrl ahead of Shift: code 0x74 with both reads
    // "Ctrl+Shift+F5". A key without modifiers is just its name.
    const Caso casos[] = {{'S', CIERTO, FALSO, FALSO, "Ctrl+S"},
                          {0x74, CIERTO, FALSO, CIERTO, "Ctrl+Shift+F5"},
                          {0x2E, FALSO, CIERTO, FALSO, "Alt+Del"},
                          {0x70, FALSO, FALSO, FALSO, "F1"}};
    for (const Caso &c : casos) {
        teclarap_t *tecla = teclarap_crea(c.codigo, c.control, c.alt, c.shift);
        // The text is taken from the copy, so the code and the modifiers must both survive the
        // copying.
        teclarap_t *copia = teclarap_copia(tecla);
        char *texto = teclarap_texto(copia);
        EXPECT_STREQ(texto, c.texto);
        ubixstr_destruye(&texto);
        teclarap_destruye(&tecla);
        teclarap_destruye(&copia);
    }
}

TEST_F(ArbMenuTest, HotKeyMatching)
{
    // The first two values describe the hot key, and the rest up to shift describe the key press
    // it is compared with; pulsada is the expected answer.
    struct Caso {
        const char *nombre;
        ubulong tecla;
        UBBOOL teclaControl;
        char caracter;
        ubulong codigo;
        UBBOOL alt, control, shift;
        UBBOOL pulsada;
    };
    // The modifiers must match exactly, so an extra Shift or a missing Ctrl fails. With code 0 the
    // character decides, 's' matching 'S'. A letter without modifiers is refused because it is
    // typed text, while F5 on its own is accepted.
    const Caso casos[] = {
        {"Ctrl+S by code", 'S', CIERTO, 's', 'S', FALSO, CIERTO, FALSO, CIERTO},
        {"Ctrl+S by character", 'S', CIERTO, 's', 0, FALSO, CIERTO, FALSO, CIERTO},
        {"an extra Shift", 'S', CIERTO, 'S', 'S', FALSO, CIERTO, CIERTO, FALSO},
        {"without Ctrl", 'S', CIERTO, 's', 'S', FALSO, FALSO, FALSO, FALSO},
        {"another key", 'S', CIERTO, 'd', 'D', FALSO, CIERTO, FALSO, FALSO},
        {"a plain letter types", 'S', FALSO, 's', 'S', FALSO, FALSO, FALSO, FALSO},
        {"a plain F5", 0x74, FALSO, 0, 0x74, FALSO, FALSO, FALSO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        teclarap_t *tecla = teclarap_crea(c.tecla, c.teclaControl, FALSO, FALSO);
        EXPECT_EQ(teclarap_esta_pulsada_y_procesable(tecla, c.caracter, c.codigo, c.alt, c.control, c.shift),
                  c.pulsada);
        teclarap_destruye(&tecla);
    }
}

// ---------------------------------------------------------------------------
// Linked views

class ArbMenuVistasTest : public ArbMenuTest {
protected:
    void SetUp() override
    {
        ArbMenuTest::SetUp();
        raiz_ = vsttest::crea_componente(IT_PANEL, "raiz");
        comp_nousar_creaHijos(raiz_);
        for (const char *id : {"vista1", "vista2"}) {
            Componente_t *vista = vsttest::crea_componente(IT_BOTON, id);
            comp_anadeHijo(raiz_, vista);
            vistas_.push_back(vista);
        }
    }
    void TearDown() override
    {
        // Tests may destroy the root themselves, which leaves raiz_ null. Otherwise it goes here,
        // taking the remaining views with it, before the base fixture finishes.
        if (raiz_ != nullptr)
            comp_destruye(&raiz_);
        ArbMenuTest::TearDown();
    }
    // Presses the key at the root; true when a receiver consumed it.
    bool pulsa(ubulong codigo, bool control = true)
    {
        // Success is judged by growth of the log, so this only works for nodes whose receivers
        // write to hechos(). A toggle without receivers would look as if it had not fired.
        size_t antes = hechos().size();
        EventoTecla_t *evt = tecla_pulsada(raiz_, codigo, control);
        // The event is passed by address and given up to the call, so it is not destroyed here.
        comp_procesaEventoDeTecla(raiz_, &evt, nullptr);
        return hechos().size() > antes;
    }
    Componente_t *raiz_ = nullptr;
    // Borrowed pointers: the views belong to raiz_, and the entries must not be used once that
    // root has been destroyed.
    std::vector<Componente_t *> vistas_;
};

TEST_F(ArbMenuVistasTest, AttributeChangesReachEveryLinkedView)
{
    // Created as a toggle, so that the pressed state can be pushed to the views as their mark.
    ArbolMenu_t *nodo = opcion("abrir", nullptr, nullptr, nullptr, nullptr, CIERTO);
    for (Componente_t *vista : vistas_)
        arbmenu_enlaza_componente(nodo, vista);
    EXPECT_EQ(comp_estaMarcado(vistas_[0]), FALSO);

    // Four separate changes are made on the node alone; the loop below then looks for them in both
    // views without touching the node again.
    arbmenu_setTexto_u(nodo, L"&Abrir...");
    arbmenu_setPulsado(nodo, CIERTO);
    arbmenu_setActivo(nodo, FALSO);
    arbmenu_setIcono(nodo, imagen(16, 0x40));
    for (Componente_t *vista : vistas_) {
        EXPECT_EQ(std::wstring(comp_getTexto_u(vista)), L"&Abrir...");
        EXPECT_EQ(comp_estaMarcado(vista), CIERTO);
        EXPECT_EQ(comp_estaActivo(vista), FALSO);
        ASSERT_NE(comp_getIcono(vista), nullptr);
    }
    // The icons must be different objects, so that destroying one view cannot take away the icon
    // the other still shows.
    EXPECT_NE(comp_getIcono(vistas_[0]), comp_getIcono(vistas_[1]));

    // An equal icon pushes nothing: the views keep theirs.
    Imagen_t *antes = comp_getIcono(vistas_[0]);
    // This is a new image with the same pixels, so the comparison has to be by content. The
    // unchanged pointer in the view shows that no fresh copy was pushed.
    arbmenu_setIcono(nodo, imagen(16, 0x40));
    EXPECT_EQ(comp_getIcono(vistas_[0]), antes);

    // A destroyed view unlinks itself; later changes reach the other one only.
    comp_destruye(&vistas_[0]);
    // Destroying the view lowered the node's link count from 2 to 1. Without that, the next text
    // change would write into a destroyed component.
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(nodo), 1u);
    arbmenu_setTexto_u(nodo, L"Otro");
    EXPECT_EQ(std::wstring(comp_getTexto_u(vistas_[1])), L"Otro");

    // A released node leaves its views with their last state.
    arbmenu_destruye(&nodo);
    EXPECT_EQ(std::wstring(comp_getTexto_u(vistas_[1])), L"Otro");
}

// Help asked on a linked view shows the node's help in a help box titled by
// its tooltip, else its text, without trailing blanks.
TEST_F(ArbMenuVistasTest, HelpOnALinkedViewShowsTheNodesHelpBox)
{
    struct Caso {
        const char *nombre;
        const wchar_t *tooltip;
        const wchar_t *titulo;
    };
    // The first caption is "Abrir " and the second tooltip "Abre  ", so both rows also exercise
    // the trimming of trailing blanks: the titles become "Abrir" and "Abre".
    const Caso casos[] = {
        {"titled by the text", nullptr, L"Abrir"},
        {"titled by the tooltip", L"Abre  ", L"Abre"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ArbolMenu_t *nodo = arbmenu_creaOpcionConVisibilidad_u("abrir", L"Abrir ", nullptr, nullptr, nullptr, nullptr,
                                                               caso.tooltip, FALSO, nullptr, nullptr);
        arbmenu_setAyuda_u(nodo, L"Abre un fichero.");
        Panel_t *panel = panel_crea("contenido");
        Componente_t *vista = vsttest::crea_componente(IT_BOTON, "vistaAyuda");
        panel_anade(panel, vista);
        // The view is placed inside a real dialog so that the help box has a parent dialog to
        // find, which is checked below.
        Dialogo_t *dialogo = dlgokcan_crea_u("host", nullptr, L"Host", panel, FALSO, FALSO);
        arbmenu_enlaza_componente(nodo, vista);
        // What the help box showed, copied while it was open, since the box can no longer be asked
        // after it closes.
        struct Vistos {
            std::wstring titulo, texto;
            Dialogo_t *padre = nullptr;
        } vistos;
        // This must be queued before help is requested: the queued function runs on the box while
        // it is open and presses OK, which lets comp_notificaAyuda return.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *caja, void *dato) {
                Vistos *v = static_cast<Vistos *>(dato);
                Componente_t *comp = dialogo_getComponente(caja);
                v->padre = dialogo_dameDialogoPadre(caja);
                v->titulo = comp_getTexto_u(comp);
                Componente_t *texto = busca(comp, "dlgavis_editTexto");
                // A missing text control is recorded as "(none)", so the comparison after the box
                // closes fails clearly instead of reading through a null component.
                v->texto = texto != nullptr ? comp_getTexto_u(texto) : L"(none)";
                comp_hacerClick(busca(comp, "okcan_ok"), nullptr, CIERTO);
            },
            &vistos);
        comp_notificaAyuda(vista);
        EXPECT_EQ(vistos.padre, dialogo) << "over the view's dialog";
        EXPECT_EQ(vistos.titulo, caso.titulo);
        EXPECT_EQ(vistos.texto, L"Abre un fichero.");
        // The queue is empty only if the box really opened and used the queued function.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        // The dialog goes first and takes the view with it, so the view unlinks itself while the
        // node is still alive.
        dialogo_destruye(&dialogo);
        arbmenu_destruye(&nodo);
    }
}

TEST_F(ArbMenuVistasTest, TheHotKeyReceiverLivesFromFirstShowUntilTheViewGoes)
{
    ArbolMenu_t *nodo = opcion("guardar", receptor("r"), teclarap_crea('S', CIERTO, FALSO, FALSO));
    for (Componente_t *vista : vistas_)
        arbmenu_enlaza_componente(nodo, vista);
    // Linking alone does not install the hot key; the root has no receiver for it until a view has
    // been shown.
    EXPECT_FALSE(pulsa('S')) << "no receiver before the view is shown";

    // Notifying the root reaches both views. They ask for the same hot key under the same root,
    // and the single log entry below shows that only one firing results.
    comp_notificaVisibilidad(raiz_);
    EXPECT_TRUE(pulsa('S'));
    EXPECT_EQ(hechos(), (Hechos{"r:guardar:guardar"})) << "two views under one root fire once";
    EXPECT_FALSE(pulsa('X'));
    EXPECT_FALSE(pulsa('S', false)) << "a plain letter types";

    // The receiver on the root is shared by the views, so it must stay until the last one is gone:
    // the key still works after the first is destroyed and stops after the second.
    comp_destruye(&vistas_[0]);
    EXPECT_TRUE(pulsa('S')) << "the other view still holds the receiver";
    comp_destruye(&vistas_[1]);
    EXPECT_FALSE(pulsa('S'));
    arbmenu_destruye(&nodo);
}

TEST_F(ArbMenuVistasTest, ReleasingTheNodeTakesItsReceiversOffViewsAndRoot)
{
    ArbolMenu_t *nodo = opcion("guardar", receptor("r"), teclarap_crea('S', CIERTO, FALSO, FALSO));
    arbmenu_enlaza_componente(nodo, vistas_[0]);
    comp_notificaVisibilidad(raiz_);
    // The node is released while its view and the root are still alive, so it must remove the
    // receivers it had placed on them. Any left behind would fire into freed memory.
    arbmenu_destruye(&nodo);
    EXPECT_FALSE(pulsa('S'));
    // Destroying the root afterwards reaches nothing of the node (ASan watches).
    comp_destruye(&raiz_);

    // And the other way round: a root that goes first leaves the node sound.
    nodo = opcion("guardar", receptor("r"), teclarap_crea('S', CIERTO, FALSO, FALSO));
    // The first root took the fixture's views with it, so a new root and view are needed. Reusing
    // raiz_ also keeps TearDown correct if the test stops early.
    raiz_ = vsttest::crea_componente(IT_PANEL, "raiz2");
    comp_nousar_creaHijos(raiz_);
    Componente_t *vista = vsttest::crea_componente(IT_BOTON, "vista3");
    comp_anadeHijo(raiz_, vista);
    arbmenu_enlaza_componente(nodo, vista);
    comp_notificaVisibilidad(raiz_);
    comp_destruye(&raiz_);
    // Destroying the root destroyed the view, which unlinked itself, so the node can be released
    // without reaching back to either.
    EXPECT_EQ(arbmenu_nousar_num_componentes_enlazados(nodo), 0u);
    arbmenu_destruye(&nodo);
}

// ---------------------------------------------------------------------------
// Refresh and separators

TEST_F(ArbMenuTest, RefreshDerivesSubmenusFromTheirCountedChildren)
{
    // The two functions are listed as visible, activa, but opcion takes activa first; the call
    // below swaps them back.
    struct Caso {
        const char *nombre;
        arbmenu_func_t visible, activa;
        UBBOOL sub_visible, sub_activo, padre_visible;
    };
    // Hidden options hide the submenu and also its parent, while disabled options leave the
    // submenu visible but inactive. One visible, enabled option is enough for both.
    const Caso casos[] = {
        {"only hidden options", no, nullptr, FALSO, FALSO, FALSO},
        {"only disabled options", nullptr, no, CIERTO, FALSO, CIERTO},
        {"a visible enabled option", si, si, CIERTO, CIERTO, CIERTO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
        ArbolMenu_t *padre = arbmenu_creaMenu("padre", "Padre");
        ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
        arbmenu_anade(raiz, padre);
        arbmenu_anade(padre, sub);
        arbmenu_anadeTitulo(padre, "Titulo"); // not counted
        arbmenu_anade(sub, opcion("a", nullptr, nullptr, c.activa, c.visible));
        // The separator is not counted either: in the first row it does not keep the submenu
        // visible.
        arbmenu_anadeSeparador(sub);
        // Refreshing from the root has to settle "sub" before "padre", since the parent's
        // visibility follows from the submenu's.
        arbmenu_actualizaOpcionesActivas(raiz, nullptr);
        EXPECT_EQ(arbmenu_estaVisible(sub), c.sub_visible);
        EXPECT_EQ(arbmenu_estaActivo(sub), c.sub_activo);
        EXPECT_EQ(arbmenu_estaVisible(padre), c.padre_visible);
        arbmenu_destruye(&raiz);
    }
}

// Counts the calls to titulo_visible, which lets a test prove that the function was not asked and
// not merely that its answer was ignored.
int s_llamadas_titulo = 0;
UBBOOL titulo_visible(void *)
{
    s_llamadas_titulo++;
    return CIERTO;
}

TEST_F(ArbMenuTest, ATitleUnderAHiddenSubmenuIsHiddenWithoutAskingItsFunction)
{
    ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
    ArbolMenu_t *sub = arbmenu_creaMenu("sub", "Sub");
    arbmenu_anade(raiz, sub);
    arbmenu_anade_titulo_con_func_visibilidad_u(sub, L"T", titulo_visible);
    arbmenu_anade(sub, opcion("a"));
    // Hides the submenu before the refresh, so its title must end up hidden although
    // titulo_visible would answer CIERTO.
    arbmenu_setVisibleSoloBoton(sub, FALSO);
    // Reset right before the refresh, so that only calls made by the refresh are counted.
    s_llamadas_titulo = 0;
    arbmenu_actualizaOpcionesActivas(raiz, nullptr);
    EXPECT_EQ(arbmenu_estaVisible(arbmenu_getHijo(sub, 0)), FALSO);
    EXPECT_EQ(s_llamadas_titulo, 0);

    // A program-disabled submenu keeps its options disabled through a refresh.
    arbmenu_setVisibleSoloBoton(sub, CIERTO);
    arbmenu_setActivo(sub, FALSO);
    // Disabling the submenu reaches its option at once, before any refresh. The refresh that
    // follows must not enable it again, although the option has no activity function that says no.
    EXPECT_EQ(arbmenu_estaActivo(arbmenu_getHijo(sub, 1)), FALSO);
    arbmenu_actualizaOpcionesActivas(raiz, nullptr);
    EXPECT_EQ(arbmenu_estaVisible(sub), CIERTO);
    EXPECT_EQ(arbmenu_estaActivo(sub), FALSO);
    EXPECT_EQ(arbmenu_estaActivo(arbmenu_getHijo(sub, 1)), FALSO);
    // Now that the submenu is visible, the second refresh asks the title's function, exactly once.
    EXPECT_EQ(s_llamadas_titulo, 1);
    arbmenu_destruye(&raiz);
}

TEST_F(ArbMenuTest, TheSeparatorRule)
{
    // 'o' a visible option, 'h' a hidden option, 'v' a virtual separator,
    // digits separators of that aspect; the expected visibility per entry.
    struct Caso {
        const char *entradas;
        const char *visibles;
    };
    // In a run of separators one stays: the first of equals ("o000o" gives 11001), but aspect 1
    // beats 0 wherever it stands ("o001o" gives 10011, "o10o" gives 1101). At the end 0 and 1 are
    // hidden and 2 stays. A leading one stays, a hidden option does not split a run, and a virtual
    // separator is left visible.
    const Caso casos[] = {
        {"o000o", "11001"}, {"o001o", "10011"}, {"o0", "10"}, {"o2", "11"}, {"o1", "10"},
        {"0o", "11"},       {"o0h0o", "11001"}, {"o0vo", "1111"}, {"o10o", "1101"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entradas);
        ArbolMenu_t *menu = arbmenu_creaMenu("m", "M");
        for (const char *e = c.entradas; *e != '\0'; e++) {
            if (*e == 'o' || *e == 'h') {
                ArbolMenu_t *o = opcion("o");
                if (*e == 'h')
                    arbmenu_setVisibleSoloBoton(o, FALSO);
                arbmenu_anade(menu, o);
            } else if (*e == 'v')
                arbmenu_anade(menu, arbmenu_creaSeparadorVirtual());
            else {
                ArbolMenu_t *s = arbmenu_creaSeparador();
                // The digit character becomes the aspect number, '2' giving 2.
                arbmenu_set_aspecto_separador_ribbon(s, (ubulong)(*e - '0'));
                arbmenu_anade(menu, s);
            }
        }
        // Calls the rule directly, so the result does not depend on whether a refresh would have
        // found a change.
        arbmenu_actualiza_visibilidad_separadores(menu);
        std::string visibles;
        for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++)
            visibles += arbmenu_estaVisible(arbmenu_getHijo(menu, i)) ? '1' : '0';
        EXPECT_EQ(visibles, c.visibles);
        arbmenu_destruye(&menu);
    }
}

// The answer given by visible_a, kept at file level so that a test can change it between two
// refreshes of the same menu.
bool s_visible_a = true;
UBBOOL visible_a(void *)
{
    return s_visible_a ? CIERTO : FALSO;
}

TEST_F(ArbMenuTest, AFirstRefreshWithoutChangesLeavesSeparatorsAlone)
{
    ArbolMenu_t *menu = arbmenu_creaMenu("m", "M");
    arbmenu_anade(menu, opcion("a", nullptr, nullptr, nullptr, visible_a));
    arbmenu_anadeSeparador(menu);
    arbmenu_anadeSeparador(menu);
    arbmenu_anade(menu, opcion("b", nullptr, nullptr, nullptr, si));
    // Reads the children's visibility as one string of ones and zeros, in menu order, so each
    // refresh can be checked with a single comparison.
    auto visibles = [&] {
        std::string v;
        for (ubulong i = 0; i < arbmenu_numeroHijos(menu); i++)
            v += arbmenu_estaVisible(arbmenu_getHijo(menu, i)) ? '1' : '0';
        return v;
    };
    // The option starts out visible and its function agrees, so the first refresh changes nothing
    // and both neighbouring separators stay. The rule would have hidden the second one, as the
    // final "1101" shows.
    s_visible_a = true;
    arbmenu_actualizaOpcionesActivas(menu, nullptr);
    EXPECT_EQ(visibles(), "1111");
    s_visible_a = false;
    arbmenu_actualizaOpcionesActivas(menu, nullptr);
    EXPECT_EQ(visibles(), "0101") << "a changed: the rule runs; a separator before any visible entry stays";
    // Showing "a" again is also a change, so the rule runs once more. The first separator now
    // stands between visible options and stays, and the second is hidden as its duplicate.
    s_visible_a = true;
    arbmenu_actualizaOpcionesActivas(menu, nullptr);
    EXPECT_EQ(visibles(), "1101");
    arbmenu_destruye(&menu);
}

// ---------------------------------------------------------------------------
// Firing and hot keys

TEST_F(ArbMenuVistasTest, FiringLogsTheIdFirstAndAStoppingReceiverEndsTheChain)
{
    // The receivers are added as r1, then r2 at the end, then r0 at the front, so the order is r0,
    // r1, r2. r1 stops the chain, which is why r2 is missing from the log.
    ArbolMenu_t *nodo = opcion("abrir", receptor("r1", true));
    arbmenu_anadeReceptorAccion(nodo, receptor("r2"));
    arbmenu_anadeReceptorAccionAlPrincipio(nodo, receptor("r0"));
    // Puts a different command last, so that "abrir" in the third part of each entry can only come
    // from the firing itself.
    ubassert_ubcrashdump_append_comando("antes");
    arbmenu_procesa(nodo, vistas_[0]);
    EXPECT_EQ(hechos(), (Hechos{"r0:abrir:abrir", "r1:abrir:abrir"}));
    arbmenu_destruye(&nodo);

    // A toggle without receivers flips on every view.
    ArbolMenu_t *interruptor = opcion("ver", nullptr, teclarap_crea('V', CIERTO, FALSO, FALSO), nullptr, nullptr,
                                      CIERTO);
    for (Componente_t *vista : vistas_)
        arbmenu_enlaza_componente(interruptor, vista);
    EventoTecla_t *evt = tecla_pulsada(vistas_[0], 'V', true);
    UBBOOL consumido = FALSO;
    // Passed without forcing: the linked, visible views are what allow the key to act here.
    arbmenu_procesa_tecla_rapida(interruptor, evt, FALSO, &consumido);
    EXPECT_EQ(consumido, CIERTO) << "a toggle counts as handled";
    EXPECT_EQ(evttecla_estaConsumido(evt), CIERTO);
    evttecla_destruye(&evt);
    for (Componente_t *vista : vistas_)
        EXPECT_EQ(comp_estaMarcado(vista), CIERTO);
    // A second firing, this time direct, flips the toggle back. It is fired from the second view
    // but the first one is checked, so the state must travel through the node.
    arbmenu_procesa(interruptor, vistas_[1]);
    EXPECT_EQ(arbmenu_estaPulsado(interruptor), FALSO);
    EXPECT_EQ(comp_estaMarcado(vistas_[0]), FALSO);
    arbmenu_destruye(&interruptor);
}

TEST_F(ArbMenuVistasTest, MayTheHotKeyFire)
{
    // The state of the node's linked view in each row; NINGUNA means that no view is linked at
    // all.
    enum Vista { NINGUNA, VISIBLE, OCULTA, DESACTIVADA };
    struct Caso {
        const char *nombre;
        Vista vista;
        UBBOOL forzar;
        bool dispara;
    };
    // Forcing makes up for a missing or hidden view but not for a disabled one, which blocks the
    // key in both rows. Without forcing, only a visible, enabled view lets it fire.
    const Caso casos[] = {
        {"no view", NINGUNA, FALSO, false},        {"no view, forced", NINGUNA, CIERTO, true},
        {"visible view", VISIBLE, FALSO, true},    {"hidden view", OCULTA, FALSO, false},
        {"hidden view, forced", OCULTA, CIERTO, true}, {"disabled view", DESACTIVADA, FALSO, false},
        {"disabled view, forced", DESACTIVADA, CIERTO, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        hechos().clear();
        ArbolMenu_t *menu = arbmenu_creaMenu("m", "M");
        ArbolMenu_t *nodo = opcion("guardar", receptor("r"), teclarap_crea('S', CIERTO, FALSO, FALSO));
        // The separator comes first so that the search must pass over a node without a hot key
        // before it reaches the option.
        arbmenu_anade(menu, arbmenu_creaSeparador());
        arbmenu_anade(menu, nodo);
        if (c.vista != NINGUNA) {
            arbmenu_enlaza_componente(nodo, vistas_[0]);
            // Visibility and activity are both set in each row with a view, so the row does not
            // depend on the state the node gave the view when it was linked.
            comp_setVisible(vistas_[0], c.vista == OCULTA ? FALSO : CIERTO);
            comp_setActivo(vistas_[0], c.vista == DESACTIVADA ? FALSO : CIERTO);
        }
        // The key is pressed on the other view, so the outcome must come from the state of the
        // linked one and not from where the event started.
        EventoTecla_t *evt = tecla_pulsada(vistas_[1], 'S', true);
        // Starts as CIERTO so that the rows that must not fire only pass if the call itself writes
        // FALSO.
        UBBOOL consumido = CIERTO;
        arbmenu_procesa_tecla_menu(menu, evt, c.forzar, &consumido);
        EXPECT_EQ(consumido == CIERTO, c.dispara);
        EXPECT_EQ(hechos().size(), c.dispara ? 1u : 0u);
        evttecla_destruye(&evt);
        arbmenu_destruye(&menu);
        // The view is shared by all the rows, so it is restored here, after the menu is gone and
        // can no longer change it.
        comp_setVisible(vistas_[0], CIERTO);
        comp_setActivo(vistas_[0], CIERTO);
    }
}

// Condition for a hot key: its answer is whatever the block attached to the callback holds, so the
// test can choose it per pass.
UBBOOL condicion(void *bloque, void *)
{
    return *static_cast<UBBOOL *>(bloque);
}

TEST_F(ArbMenuTest, TheHotKeyConditionDecides)
{
    for (UBBOOL respuesta : {FALSO, CIERTO}) {
        hechos().clear();
        UBBOOL *bloque = static_cast<UBBOOL *>(ubixspy_nousar_malloc(sizeof(UBBOOL)));
        *bloque = respuesta;
        // The callback stores a generic function pointer, so the compiler no longer checks the
        // signature. condicion must keep the parameters and result that the hot-key code uses when
        // it calls it.
        callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(condicion), bloque);
        teclarap_t *tecla = teclarap_crea('S', CIERTO, FALSO, FALSO);
        ArbolMenu_t *nodo = arbmenu_creaOpcionConVisibilidad_u("g", L"G", receptor("r"), &tecla, &cb, nullptr,
                                                               nullptr, FALSO, nullptr, nullptr);
        // As with the hot key, the node takes the callback over and clears the caller's pointer.
        EXPECT_EQ(cb, nullptr);
        Componente_t *comp = vsttest::crea_componente(IT_BOTON, "c");
        EventoTecla_t *evt = tecla_pulsada(comp, 'S', true);
        UBBOOL consumido = FALSO;
        // Forced, because the node has no linked view and would otherwise be refused before the
        // condition could matter.
        arbmenu_procesa_tecla_rapida(nodo, evt, CIERTO, &consumido);
        // A refusal by the condition must leave both the result and the event unconsumed, so that
        // the key stays available to others.
        EXPECT_EQ(consumido, respuesta);
        EXPECT_EQ(evttecla_estaConsumido(evt), respuesta);
        evttecla_destruye(&evt);
        comp_destruye(&comp);
        arbmenu_destruye(&nodo);
    }
}

// The tree that libera_arbol releases. The test sets it just before firing, and the release leaves
// it null.
ArbolMenu_t *s_a_liberar = nullptr;
// A receiver that releases the tree it was fired from. It logs first, so the entry shows that it
// ran.
void libera_arbol(EventoAccion_t *, void *)
{
    hechos().push_back("libera");
    arbmenu_destruye(&s_a_liberar);
}

TEST_F(ArbMenuTest, AReceiverThatReleasesTheTreeLeavesFiringAndHotKeysSound)
{
    // Through the hot keys of the tree: the root is held until the search ends.
    ArbolMenu_t *raiz = arbmenu_creaMenu("raiz", "Raiz");
    ArbolMenu_t *nodo = opcion("salir", rcpaccion_creaConDato(libera_arbol, nullptr),
                               teclarap_crea('Q', CIERTO, FALSO, FALSO));
    // This receiver follows the one that releases the tree. It must still run and still find the
    // node's id, so its entry "despues:salir:salir" shows that the node outlives its own chain.
    arbmenu_anadeReceptorAccion(nodo, receptor("despues"));
    arbmenu_anade(raiz, nodo);
    // A sibling after the fired option, so the search still has a list of children that must not
    // vanish under it.
    arbmenu_anade(raiz, opcion("otra"));
    // From here the receiver decides when the tree goes, so raiz must not be used or released
    // again after the key has been processed.
    s_a_liberar = raiz;
    Componente_t *comp = vsttest::crea_componente(IT_BOTON, "c");
    EventoTecla_t *evt = tecla_pulsada(comp, 'Q', true);
    UBBOOL consumido = FALSO;
    arbmenu_procesa_tecla_menu(raiz, evt, CIERTO, &consumido);
    EXPECT_EQ(consumido, CIERTO);
    // The receiver's release cleared this pointer, so the test has nothing of the tree left to
    // free.
    EXPECT_EQ(s_a_liberar, nullptr);
    EXPECT_EQ(hechos(), (Hechos{"libera", "despues:salir:salir"}));
    evttecla_destruye(&evt);

    // Through a view's action receiver firing a lone option.
    hechos().clear();
    ArbolMenu_t *solo = opcion("solo", rcpaccion_creaConDato(libera_arbol, nullptr));
    s_a_liberar = solo;
    // This receiver belongs to the test and not to the node, so it remains valid while it runs and
    // after the node it fires has been released.
    ReceptorAccion_t *rcp = arbmenu_receptor_accion_procesa_boton(solo);
    ASSERT_NE(rcp, nullptr);
    EventoAccion_t *accion = evtaccion_crea(comp, FALSO);
    rcpaccion_lanza(rcp, accion);
    evtaccion_destruye(&accion);
    // Released after the node is already gone, so its clean-up must not reach back into that node.
    rcpaccion_destruye(&rcp);
    EXPECT_EQ(hechos(), (Hechos{"libera"}));
    comp_destruye(&comp);
}

} // namespace
