// Combo boxes: numbering and binding, selection events and their order with
// the native layer, removal, type-ahead, the may-finish check, text binding,
// default values and the stored appearance.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <headless/headless_cajasel.h>
#include <headless/headless_dialogo.h>
#include <vestrol/cajasel.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixstr.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the receivers of a box heard, one line per event.
std::vector<std::string> g_eventos;
// While set, i_anota vetoes deselections. Tests may switch it during their run; SetUp clears it
// again.
bool g_rechazaDeseleccion = false;

// Writes an event as state, origin and destination, who caused it and whether an option is being
// deleted. A program change from 0 to 2 gives "sel 0->2 prog"; no selection shows as 4294967295.
std::string i_nombre(EventoItSel_t *evt)
{
    return std::string(evtitsel_getEstado(evt) == ITSEL_SELECCIONADO ? "sel " : "desel ") +
           std::to_string(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + "->" +
           std::to_string(evtitsel_getIndiceDestinoDeLaSeleccion(evt)) +
           (evtitsel_getFlag2(evt) == CIERTO ? " prog" : " user") +
           (evtitsel_borrandoItem(evt) == CIERTO ? " borrando" : "");
}

void i_anota(EventoItSel_t *evt, void *)
{
    // Adds how many times the window had been told to change its selection when the event arrived.
    // This turns the order of events and native calls into text: "desel 0->2 prog nativo=0"
    // followed by "sel 0->2 prog nativo=1" means the window was told between the two. The count
    // starts at the last headless_diario_limpia.
    g_eventos.push_back(i_nombre(evt) + " nativo=" +
                        std::to_string(headless_diario_cuenta("setIndiceSeleccionado")));
    // The veto goes on the deselection because that is the event sent before the change is made;
    // the selection event reports a change already accepted.
    if (g_rechazaDeseleccion && evtitsel_getEstado(evt) == ITSEL_DESELECCIONADO)
        evtitsel_noContinuarEncadenamiento(evt);
}

// Shares the list with i_anota, so a test can also check the order between change notices and
// selection events.
void i_cambio(EventoAccion_t *, void *)
{
    g_eventos.push_back("cambio");
}

// The caller owns the array and must destroy it. The tests do so straight after handing it to a
// box, which works because the box keeps its own options.
ArrCadenaU *i_textos(std::initializer_list<const wchar_t *> textos)
{
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    for (const wchar_t *t : textos)
        arr_AppendCadenaU(arr, t);
    return arr;
}

// Tests place a box with coloca or abierta and then compare g_eventos, the headless diary and the
// state of the box. Whatever is in raiz_ at the end is closed and destroyed here; boxes that were
// never placed are destroyed by their test.
class CajaSelTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_eventos.clear();
        g_rechazaDeseleccion = false;
        // Some tests compare the exact text of a warning, so the language is fixed while they run
        // and TearDown puts the former one back.
        idioma_ = msidioma_idioma_actual();
        msidioma_establece_idioma(0);
        env_establece("UBIXTEST", "1");
    }

    void TearDown() override
    {
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    // Puts the box in a panel, opened when abrir; the fixture releases both.
    CajaSeleccion_t *coloca(Componente_t *comp, bool abrir)
    {
        Panel_t *panel = panel_crea("p");
        raiz_ = panel_getComp(panel);
        panel_anade(panel, comp);
        // One callback serves both slots, as i_nombre reads from the event whether it is a
        // selection. The receiver is attached before the window opens, so the selection announced
        // on opening is recorded too.
        comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(i_anota, i_anota, nullptr));
        if (abrir)
            comp_abrir(raiz_);
        return cajasel_getCajaSeleccion(comp);
    }

    // An opened correlative box holding the texts, with seleccion selected.
    CajaSeleccion_t *abierta(std::initializer_list<const wchar_t *> textos, ubulong seleccion)
    {
        // The box opens empty and is filled afterwards, so the options reach an existing window
        // just as they would in a running program.
        CajaSeleccion_t *caja = coloca(cajasel_crea("c"), true);
        ArrCadenaU *arr = i_textos(textos);
        cajasel_anadeArray_u(caja, arr, seleccion);
        arr_DestruyeCadenaU(&arr);
        // Filling the box has produced events and native calls of its own. Dropping them lets a
        // test compare whole lists and read its native counts from zero.
        g_eventos.clear();
        headless_diario_limpia();
        return caja;
    }

    // The notices logged since the last call, without their time stamps.
    std::vector<std::string> avisos()
    {
        std::vector<std::string> lineas;
        // The log is read from the start on each call and the lines already handed out are
        // skipped. If the file doesn't exist, the loop reads nothing and the result is empty.
        std::ifstream log(carpeta() / "temp" / "vestrol_avisos.log", std::ios::binary);
        std::string linea;
        size_t n = 0;
        while (std::getline(log, linea)) {
            if (n++ < leidos_)
                continue;
            // The time stamp ends at the first "] "; adding 2 steps over both characters. A line
            // without that mark is kept whole.
            size_t fin = linea.find("] ");
            lineas.push_back(fin == std::string::npos ? linea : linea.substr(fin + 2));
        }
        leidos_ = n;
        return lineas;
    }

    static std::vector<std::wstring> opciones(const CajaSeleccion_t *caja)
    {
        std::vector<std::wstring> textos;
        for (ubulong i = 0; i < cajasel_getNumCadenas(caja); i++)
            textos.push_back(cajasel_getCadena_u(caja, i));
        return textos;
    }

    Componente_t *raiz_ = nullptr;
    ubulong idioma_ = 0;
    // Lines of the log already returned by avisos; a test calls it once and ignores the result to
    // leave earlier notices behind.
    size_t leidos_ = 0;
};

// ---- Construction ----------------------------------------------------------

TEST_F(CajaSelTest, ConstructorsStartFromTheirVariables)
{
    // Static, so that the lambdas below can use them without capturing anything and the addresses
    // bound to the boxes stay valid.
    static ubulong tres = 3, cuatro = 4, programa = 0;
    static unsigned short cinco = 5, sinSeleccion = 0xFFFF, programaShort = 0;
    static char *texto = nullptr;
    static wchar_t *textoU = nullptr;
    // indice and pendiente are the index and the waiting value expected just after construction;
    // ligado and defectos say whether the box has a binding and a default-value handler.
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        UBBOOL correlativo, editable;
        ubulong indice, pendiente;
        bool ligado, defectos;
    };
    const ubulong NO = CAJASEL_SIN_SELECCION;
    const Caso casos[] = {
        {"plain", [] { return cajasel_crea("c"); }, CIERTO, FALSO, NO, NO, false, false},
        {"free values", [] { return cajasel_creaNoCorrelativo("c"); }, FALSO, FALSO, NO, NO, false, false},
        {"extended, unbound", [] { return nousar_cajasel_creaEx("c", CIERTO, nullptr); }, CIERTO, CIERTO, NO, NO,
         false, false},
        {"extended, bound", [] { return nousar_cajasel_creaEx("c", FALSO, &tres); }, CIERTO, FALSO, 3, NO, true,
         false},
        {"unsigned long", [] { return nousar_cajasel_creaULong("c", &tres); }, CIERTO, FALSO, 3, NO, true, false},
        {"unsigned long, free values", [] { return nousar_cajasel_creaULongNoCorrelativo("c", &cuatro); }, FALSO,
         FALSO, NO, 4, true, false},
        {"unsigned short", [] { return nousar_cajasel_creaUShort("c", &cinco); }, CIERTO, FALSO, 5, NO, true, false},
        {"unsigned short 65535", [] { return nousar_cajasel_creaUShort("c", &sinSeleccion); }, CIERTO, FALSO,
         0xFFFF, NO, true, false},
        {"unsigned short, free values", [] { return nousar_cajasel_creaUShortNoCorrelativo("c", &cinco); }, FALSO,
         FALSO, NO, 5, true, false},
        {"editable 8-bit", [] { return nousar_cajasel_creaEditable("c", &texto); }, CIERTO, CIERTO, NO, NO, true,
         false},
        {"editable wide", [] { return nousar_cajasel_creaEditable_u("c", &textoU); }, CIERTO, CIERTO, NO, NO, true,
         false},
        {"editable with selection", [] { return nousar_cajasel_creaEditableULong_u("c", &textoU, &tres); }, CIERTO,
         CIERTO, 3, NO, true, false},
        {"with defaults", [] { return nousar_cajasel_creaULongConValorDefecto("c", &tres, 1, &programa); }, CIERTO,
         FALSO, 3, NO, true, true},
        {"free values with defaults",
         [] { return nousar_cajasel_creaULongNoCorrelativoConValorDefecto("c", &cuatro, 1, &programa); }, FALSO,
         FALSO, NO, 4, true, true},
        {"unsigned short with defaults",
         [] { return nousar_cajasel_creaUShortConValorDefecto("c", &cinco, 1, &programaShort); }, CIERTO, FALSO, 5,
         NO, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.crea();
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_CAJASEL);
        EXPECT_EQ(cajasel_getComp(caja), comp);
        EXPECT_EQ(caja->correlativo, c.correlativo);
        EXPECT_EQ(caja->editableAreaTexto, c.editable);
        // A correlative box takes its variable as the index even while it is empty: 3 gives index
        // 3 with no options yet. A free-value box can't know the position, so 4 waits in
        // valorPendiente and the index says none.
        EXPECT_EQ(caja->indiceSeleccionado, c.indice);
        EXPECT_EQ(caja->valorPendiente, c.pendiente);
        EXPECT_EQ(comp->gestionDato != nullptr, c.ligado);
        EXPECT_EQ(comp->gestor_valores_por_defecto != nullptr, c.defectos);
        EXPECT_EQ(comp->tabStop, CIERTO);
        EXPECT_EQ(caja->numLineasVisibles, 9u);
        EXPECT_EQ(caja->anchoMinimo, 0);
        EXPECT_EQ(caja->anchoMaximo, 10000);
        EXPECT_EQ(cajasel_getNumCadenas(caja), 0u);
        comp_destruye(&comp);
    }
}

TEST_F(CajaSelTest, PreconditionsAreInternalErrors)
{
    // One box of each kind, so that the calls meant for one can be tried on the other.
    Componente_t *correlativa = cajasel_crea("c");
    Componente_t *libre = cajasel_creaNoCorrelativo("l");
    CajaSeleccion_t *c = cajasel_getCajaSeleccion(correlativa);
    CajaSeleccion_t *l = cajasel_getCajaSeleccion(libre);
    cajasel_anade_u(c, L"A");
    cajasel_anadeNoCorrelativo_u(l, 7, L"Siete");
    cajasel_anadeNoCorrelativo_u(l, 70000, L"Grande");
    Panel_t *panel = panel_crea("p");
    Componente_t *compPanel = panel_getComp(panel);
    EXPECT_ERROR_INTERNO(cajasel_getCajaSeleccion(compPanel), "comp->tipo == IT_CAJASEL");
    EXPECT_ERROR_INTERNO(nousar_cajasel_creaULong("x", nullptr), "(resultado) != NULL");
    EXPECT_ERROR_INTERNO(nousar_cajasel_creaUShort("x", nullptr), "(resultado) != NULL");
    EXPECT_ERROR_INTERNO(cajasel_anade_u(l, L"B"), "cajasel->correlativo == CIERTO");
    EXPECT_ERROR_INTERNO(cajasel_anadeNoCorrelativo_u(c, 1, L"B"), "cajasel->correlativo == FALSO");
    // ULONG_MAX stands for no selection, so an option can't use it as its value.
    EXPECT_ERROR_INTERNO(cajasel_anadeNoCorrelativo_u(l, CAJASEL_SIN_SELECCION, L"B"), "valor != ULONG_MAX");
    // Values identify the options of a free-value box, and 7 is already taken by "Siete".
    EXPECT_ERROR_INTERNO(cajasel_anadeNoCorrelativo_u(l, 7, L"Otra"),
                         "cajasel_buscaValor(cajasel, valor) == ULONG_MAX");
    // The box holds a single option, so position 1 is the first one out of range.
    EXPECT_ERROR_INTERNO(cajasel_quita(c, 1), "indice < numOpciones");
    EXPECT_ERROR_INTERNO(cajasel_setIndiceSeleccionado(c, 1), "indice < numOpciones");
    // The error comes from the index check: no option holds the value 8, so there is no valid
    // position to select.
    EXPECT_ERROR_INTERNO(cajasel_setValorSeleccionadoNoCorrelativo(l, 8), "indice < numOpciones");
    EXPECT_ERROR_INTERNO(cajasel_notificaCambioSeleccion(c, 0, CIERTO, CIERTO), "porCodigo == FALSO");
    // Type-ahead is accepted on free-value boxes alone, which is why the tests that type keys
    // build theirs with a NoCorrelativo constructor.
    EXPECT_ERROR_INTERNO(cajasel_asocia_receptor_seleccion_por_tecla_pulsada(correlativa, L""),
                         "cajasel->correlativo == FALSO");
    // 10000 is the maximum a new box starts with, so a minimum of 10001 would cross it.
    EXPECT_ERROR_INTERNO(cajasel_setAnchoMinimo(c, 10001), "cajasel->anchoMinimo <= cajasel->anchoMaximo");
    EXPECT_ERROR_INTERNO(cajasel_getCadena_u(c, 1), "indice < numOpciones");
    // A free value of 65535 or more does not fit an unsigned short: no silent wrap.
    cajasel_setValorSeleccionado(l, 70000);
    // Cast to 16 bits, 70000 would come out as 4464 and look like a valid value; the getter stops
    // instead.
    EXPECT_ERROR_INTERNO(cajasel_getValorSeleccionadoUShortNoCorrelativo(l), "valor < UB_USHRT_MAX");
    EXPECT_EQ(cajasel_getNumCadenas(c), 1u) << "refused calls change nothing";
    EXPECT_EQ(cajasel_getNumCadenas(l), 2u);
    comp_destruye(&correlativa);
    comp_destruye(&libre);
    comp_destruye(&compPanel);
}

TEST_F(CajaSelTest, VisibleLinesAcceptTwoToFortyNineOrTheNativeChoice)
{
    struct Caso {
        ubulong lineas;
        bool aceptado;
    };
    // The limits are tried from both sides: 2 and 49 pass, 1 and 50 don't. The native choice is
    // ULONG_MAX, far above 49, and passes through the second half of the condition.
    const Caso casos[] = {{2, true}, {49, true}, {CAJASEL_LINEAS_VISIBLES_NATIVAS, true},
                          {1, false}, {50, false}, {0, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas);
        Componente_t *comp = cajasel_crea("c");
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
        if (c.aceptado) {
            cajasel_setNumLineasVisiblesAlDesplegar(caja, c.lineas);
            EXPECT_EQ(caja->numLineasVisibles, c.lineas);
        } else {
            EXPECT_ERROR_INTERNO(cajasel_setNumLineasVisiblesAlDesplegar(caja, c.lineas),
                                 "(numLineasVisibles > 1 && numLineasVisibles < 50) || numLineasVisibles == "
                                 "ULONG_MAX");
            // A refused call leaves the 9 lines that the constructor set.
            EXPECT_EQ(caja->numLineasVisibles, 9u);
        }
        comp_destruye(&comp);
    }
}

TEST_F(CajaSelTest, WidthsKeepTheMinimumBelowTheMaximum)
{
    Componente_t *comp = cajasel_crea("c");
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    cajasel_setAnchoMinimo(caja, 100);
    cajasel_setAnchoMaximo_conHScroll(caja, 200);
    EXPECT_EQ(caja->anchoMaximo, 200);
    EXPECT_EQ(caja->conHScroll, CIERTO);
    // 99 is below the minimum of 100 set above. The next line checks that the refused value wasn't
    // kept.
    EXPECT_ERROR_INTERNO(cajasel_setAnchoMaximo(caja, 99), "cajasel->anchoMinimo <= cajasel->anchoMaximo");
    EXPECT_EQ(caja->anchoMaximo, 200);
    // Equal widths are allowed, as the check is "<=". The plain setter also switches off the
    // horizontal scroll that the other one switched on.
    cajasel_setAnchoMaximo(caja, 100);
    EXPECT_EQ(caja->conHScroll, FALSO);
    comp_destruye(&comp);
}

// ---- Numbering and binding -------------------------------------------------

TEST_F(CajaSelTest, TheFirstAppendedOptionIsSelectedUnlessTheShortSaysNone)
{
    unsigned short ninguna = 0xFFFF;
    struct Caso {
        const char *nombre;
        std::function<Componente_t *()> crea;
        ubulong esperado;
        std::vector<std::string> eventos;
    };
    // In the first row the append selects position 0 and the window hears of it before the event,
    // hence nativo=1. In the second the variable holds 65535, an explicit choice of none, so
    // appending selects nothing and no event is sent.
    const Caso casos[] = {
        {"no selection", [] { return cajasel_crea("c"); }, 0, {"sel 4294967295->0 prog nativo=1"}},
        {"unsigned short 65535", [&] { return nousar_cajasel_creaUShort("c", &ninguna); }, 0xFFFF, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        CajaSeleccion_t *caja = coloca(c.crea(), true);
        // Opening is not under test here; events and native calls are compared from the first
        // append on.
        g_eventos.clear();
        headless_diario_limpia();
        cajasel_anade_u(caja, L"Uno");
        cajasel_anade_u(caja, L"Dos");
        EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), c.esperado);
        EXPECT_EQ(g_eventos, c.eventos);
        EXPECT_EQ(headless_diario_cuenta("inserta"), 2u);
        EXPECT_EQ(headless_diario_cuenta("trasInsertar"), 2u);
        EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO) << "the unsigned short keeps 65535";
        // Had the first append been selected, acceptance would have replaced 65535 with 0.
        EXPECT_EQ(ninguna, 0xFFFF);
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

// A bound box of free values follows the first option until the one holding
// the variable's value arrives, and then switches to it without events.
TEST_F(CajaSelTest, APendingFreeValueIsSelectedWhenItsOptionArrives)
{
    ubulong variable = 30;
    CajaSeleccion_t *caja = coloca(nousar_cajasel_creaULongNoCorrelativo("c", &variable), true);
    cajasel_anadeNoCorrelativo_u(caja, 10, L"Diez");
    cajasel_anadeNoCorrelativo_u(caja, 20, L"Veinte");
    // Until 30 arrives the box shows its first option, 10, while the variable keeps its own value.
    EXPECT_EQ(cajasel_getValorSeleccionado(caja), 10u);
    EXPECT_EQ(g_eventos, std::vector<std::string>{"sel 4294967295->0 prog nativo=1"});
    g_eventos.clear();
    headless_diario_limpia();
    cajasel_anadeNoCorrelativo_u(caja, 30, L"Treinta");
    EXPECT_EQ(cajasel_getValorSeleccionado(caja), 30u);
    EXPECT_EQ(caja->indiceSeleccionado, 2u);
    EXPECT_EQ(caja->valorPendiente, CAJASEL_SIN_SELECCION);
    EXPECT_EQ(g_eventos, std::vector<std::string>{});
    EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "2") << "the window shows it too";
    // The box has come back to the variable's own value, so there is nothing to write. The switch
    // to 20 below gives acceptance a real change.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
    EXPECT_EQ(variable, 30u);
    cajasel_setValorSeleccionado(caja, 20);
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(variable, 20u);
}

TEST_F(CajaSelTest, AcceptanceWritesTheSelectedValueIntoTheVariable)
{
    struct Caso {
        const char *nombre;
        bool corto;
        bool correlativo;
        ubulong inicial, selecciona, esperado;
    };
    // A correlative box writes the position and a free-value box the value: picking the third
    // option gives 2 in one and 300 in the other. No selection is ULONG_MAX in an unsigned long
    // and becomes 65535 in a short.
    const Caso casos[] = {
        {"position", false, true, 0, 2, 2},
        {"position, none", false, true, 1, CAJASEL_SIN_SELECCION, CAJASEL_SIN_SELECCION},
        {"position as a short", true, true, 0, 1, 1},
        {"none as a short", true, true, 1, CAJASEL_SIN_SELECCION, 0xFFFF},
        {"free value", false, false, 100, 300, 300},
        {"free value as a short", true, false, 100, 200, 200},
        {"no free value as a short", true, false, 100, CAJASEL_SIN_SELECCION, 0xFFFF},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ubulong largo = c.inicial;
        // Both variables get the starting value but the constructor binds one of them, chosen by
        // corto; the final check reads that same one.
        unsigned short corto = (unsigned short)c.inicial;
        Componente_t *comp = c.corto ? (c.correlativo ? nousar_cajasel_creaUShort("c", &corto)
                                                      : nousar_cajasel_creaUShortNoCorrelativo("c", &corto))
                                     : (c.correlativo ? nousar_cajasel_creaULong("c", &largo)
                                                      : nousar_cajasel_creaULongNoCorrelativo("c", &largo));
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
        // The value matters to the free-value boxes; the others number the same three options 0, 1
        // and 2. The texts may repeat because options are told apart by value or position.
        for (ubulong v : {100u, 200u, 300u}) {
            if (c.correlativo)
                cajasel_anade_u(caja, L"x");
            else
                cajasel_anadeNoCorrelativo_u(caja, v, L"x");
        }
        // Acceptance returns CIERTO when it changes the variable. FALSO here shows that filling
        // the box has not moved it away from the starting value.
        EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), FALSO) << "unchanged";
        cajasel_setValorSeleccionado(caja, c.selecciona);
        EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), CIERTO);
        EXPECT_EQ(c.corto ? (ubulong)corto : largo, c.esperado);
        // The variable now holds the selected value, so a second acceptance has nothing left to
        // write.
        EXPECT_EQ(comp_aceptaDatosRecursivo(comp, CIERTO), FALSO);
        comp_destruye(&comp);
    }
}

// ---- Selection events ------------------------------------------------------

// The receivers are asked before anything moves; the window hears only of an
// accepted change, before the selection event.
TEST_F(CajaSelTest, AProgramSelectionAsksFirstAndTellsTheWindowAfterAcceptance)
{
    CajaSeleccion_t *caja = abierta({L"A", L"B", L"C"}, 0);
    cajasel_setIndiceSeleccionado(caja, 2);
    // The deselection asks while the window still shows 0, with no native call made. After
    // acceptance the window is told once, and the selection event finds that call already counted.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"desel 0->2 prog nativo=0", "sel 0->2 prog nativo=1"}));
    EXPECT_EQ(caja->indiceAnterior, 0u);

    g_eventos.clear();
    headless_diario_limpia();
    // From here the receiver refuses the deselection, so the attempt to go from 2 to 1 ends at its
    // first event.
    g_rechazaDeseleccion = true;
    cajasel_setIndiceSeleccionado(caja, 1);
    EXPECT_EQ(g_eventos, std::vector<std::string>{"desel 2->1 prog nativo=0"});
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 2u) << "a refusal changes nothing";
    EXPECT_EQ(caja->indiceAnterior, 0u);
    EXPECT_EQ(headless_diario_cuenta("setIndiceSeleccionado"), 0u) << "the window never heard of it";

    g_rechazaDeseleccion = false;
    // The previous position is still the 0 left by the first change, since the refused attempt did
    // not overwrite it. That is where the selection returns.
    cajasel_restauraSeleccionAnterior(caja);
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 0u);
}

TEST_F(CajaSelTest, AUserSelectionRefusedPutsTheWindowBack)
{
    CajaSeleccion_t *caja = abierta({L"A", L"B", L"C"}, 0);
    headless_cajasel_inyecta_seleccion(caja, 1);
    // Both events read nativo=0 because a pick by the user starts in the window, which needs no
    // telling. A program change would show 1 in the second.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"desel 0->1 user nativo=0", "sel 0->1 user nativo=0"}));
    EXPECT_EQ(headless_diario_cuenta("setIndiceSeleccionado"), 0u) << "the window already shows it";

    g_eventos.clear();
    g_rechazaDeseleccion = true;
    headless_cajasel_inyecta_seleccion(caja, 2);
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 1u);
    // The window had already moved to 2 by itself. The refusal therefore has to send it back to
    // position 1, where the box stayed.
    EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "1");
}

TEST_F(CajaSelTest, OpeningTheWindowAnnouncesTheSelection)
{
    Componente_t *comp = cajasel_crea("c");
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    ArrCadenaU *arr = i_textos({L"A", L"B"});
    // Position 1 is selected while there is neither a window nor a receiver; the box has to
    // remember it for the opening.
    cajasel_anadeArray_u(caja, arr, 1);
    arr_DestruyeCadenaU(&arr);
    cajasel_anadeReceptorCambio(caja, rcpaccion_creaConDato(i_cambio, nullptr));
    coloca(comp, false);
    EXPECT_EQ(g_eventos, std::vector<std::string>{}) << "nothing is heard before the window opens";
    comp_abrir(raiz_);
    // The change notice comes before the selection event. The origin is none, although the option
    // was selected earlier, and no setIndiceSeleccionado had been logged by then.
    EXPECT_EQ(g_eventos, (std::vector<std::string>{"cambio", "sel 4294967295->1 prog nativo=0"}));
}

// ---- Removing, emptying, replacing ----------------------------------------

// Deleting options moves the selection even when the receivers refuse.
TEST_F(CajaSelTest, RemovingAnOptionMovesTheSelectionWithoutAVeto)
{
    struct Caso {
        const char *nombre;
        ubulong seleccion, quita;
        std::vector<std::wstring> quedan;
        ubulong indice;
        const wchar_t *texto;
    };
    // After a removal the selection stays at its position if another option moves into it: without
    // B, C takes position 1. If the last one goes, the selection steps back from 2 to 1. Removing
    // an earlier option lowers the index from 2 to 1 and keeps the text C.
    const Caso casos[] = {
        {"selected middle", 1, 1, {L"A", L"C"}, 1, L"C"},
        {"selected last", 2, 2, {L"A", L"B"}, 1, L"B"},
        {"before the selection", 2, 0, {L"B", L"C"}, 1, L"C"},
        {"after the selection", 0, 2, {L"A", L"B"}, 0, L"A"},
    };
    // The expected results are the same in both rounds, which is what shows that the veto has no
    // effect here.
    for (bool rechaza : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (rechaza ? ", refused" : ""));
            CajaSeleccion_t *caja = abierta({L"A", L"B", L"C"}, c.seleccion);
            g_rechazaDeseleccion = rechaza;
            cajasel_quita(caja, c.quita);
            EXPECT_EQ(opciones(caja), c.quedan);
            EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), c.indice);
            EXPECT_EQ(std::wstring(cajasel_getCadenaSeleccionada(caja)), c.texto);
            // The window is told the position the option had before the removal.
            EXPECT_STREQ(headless_diario_ultima("quita"), std::to_string(c.quita).c_str());
            g_rechazaDeseleccion = false;
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
    }

    CajaSeleccion_t *caja = abierta({L"A"}, 0);
    g_rechazaDeseleccion = true;
    cajasel_quita(caja, 0);
    EXPECT_EQ(cajasel_getNumCadenas(caja), 0u);
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), CAJASEL_SIN_SELECCION) << "the only option leaves none";
    // The event goes out marked as a deletion and with no destination, and the change goes ahead
    // although the receiver refuses it.
    EXPECT_EQ(g_eventos, std::vector<std::string>{"desel 0->4294967295 prog borrando nativo=0"});
}

TEST_F(CajaSelTest, EmptyingOrReplacingLeavesNoDeletedOptionSelected)
{
    struct Caso {
        const char *nombre;
        std::function<void(CajaSeleccion_t *)> aplica;
        std::vector<std::wstring> quedan;
        ubulong indice;
        // The native call expected in the diary: emptying goes through quita, replacing through
        // vaciarTodo. The check asks for at least one call, not for a number.
        const char *nativo;
    };
    const Caso casos[] = {
        {"emptying", cajasel_vacia, {}, CAJASEL_SIN_SELECCION, "quita"},
        {"replacing",
         [](CajaSeleccion_t *caja) {
             ArrCadenaU *arr = i_textos({L"X", L"Y"});
             cajasel_sustituirListaOpciones_u(caja, arr, 1);
             arr_DestruyeCadenaU(&arr);
         },
         {L"X", L"Y"}, 1, "vaciarTodo"},
        {"replacing by nothing",
         [](CajaSeleccion_t *caja) {
             ArrCadenaU *arr = i_textos({});
             // An empty list has no valid position, so the selection passed along with it has to
             // be none.
             cajasel_sustituirListaOpciones_u(caja, arr, CAJASEL_SIN_SELECCION);
             arr_DestruyeCadenaU(&arr);
         },
         {}, CAJASEL_SIN_SELECCION, "vaciarTodo"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        CajaSeleccion_t *caja = abierta({L"A", L"B", L"C"}, 1);
        g_rechazaDeseleccion = true;
        c.aplica(caja);
        EXPECT_EQ(opciones(caja), c.quedan);
        EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), c.indice);
        // The previous position referred to an option that no longer exists; kept, it would let
        // cajasel_restauraSeleccionAnterior point at something else or past the end.
        EXPECT_EQ(caja->indiceAnterior, CAJASEL_SIN_SELECCION) << "no stale previous position";
        EXPECT_GT(headless_diario_cuenta(c.nativo), 0u);
        g_rechazaDeseleccion = false;
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

TEST_F(CajaSelTest, InsertingMovesALaterSelectionUp)
{
    CajaSeleccion_t *caja = abierta({L"A", L"C"}, 1);
    // C was selected at position 1, the place B takes now. The index becomes 2 so that the same
    // option stays selected.
    cajasel_inserta_u(caja, L"B", 1);
    EXPECT_EQ(opciones(caja), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(std::wstring(cajasel_getCadenaSeleccionada(caja)), L"C");
    EXPECT_STREQ(headless_diario_ultima("inserta"), "1, \"B\"");
    // Position 3 equals the number of options, so this insertion appends. It falls after the
    // selection, which stays at 2.
    cajasel_inserta_u(caja, L"D", 3);
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 2u);
}

// ---- Type-ahead --------------------------------------------------------------

TEST_F(CajaSelTest, TypedKeysSelectTheNextOptionByItsFirstLetter)
{
    struct Caso {
        const char *nombre;
        ubulong seleccion; // value selected first, or none
        const wchar_t *prefijos;
        wchar_t tecla;
        ubulong esperado;
    };
    const ubulong NO = CAJASEL_SIN_SELECCION;
    // The search starts after the selected option and wraps, ignoring case. From beta (2) a b
    // finds Bravo (3); from Bravo it passes (gamma) and Alfa and comes back to beta. A z matches
    // nothing and leaves 2. The row with two prefixes shows that they are separate characters to
    // skip, as the option starts with just one of them.
    const Caso casos[] = {
        {"b after beta", 2, L"", L'b', 3},
        {"B after beta", 2, L"", L'B', 3},
        {"b after Bravo wraps", 3, L"", L'b', 2},
        {"a without selection", NO, L"", L'a', 1},
        {"z after a full cycle", 2, L"", L'z', 2},
        {"g needs the prefix", 1, L"", L'g', 1},
        {"g past the parenthesis", 1, L"(", L'g', 4},
        {"g past two prefixes", 1, L"[(", L'g', 4},
        {"no character", 1, L"(", L'\0', 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = cajasel_creaNoCorrelativo("c");
        CajaSeleccion_t *caja = coloca(comp, true);
        cajasel_anadeNoCorrelativo_u(caja, 1, L"Alfa");
        cajasel_anadeNoCorrelativo_u(caja, 2, L"beta");
        cajasel_anadeNoCorrelativo_u(caja, 3, L"Bravo");
        cajasel_anadeNoCorrelativo_u(caja, 4, L"(gamma)");
        // Needed even for the case without selection, because the first option appended above was
        // selected automatically.
        cajasel_setValorSeleccionado(caja, c.seleccion);
        // The prefix text is the box's own copy.
        std::wstring prefijos = c.prefijos;
        cajasel_asocia_receptor_seleccion_por_tecla_pulsada(comp, prefijos.c_str());
        // Overwrites the caller's text after the call. A box that had kept the pointer would now
        // look for '#' and miss "(gamma)".
        prefijos.assign(prefijos.size(), L'#');
        g_eventos.clear();
        headless_diario_limpia();
        headless_cajasel_inyecta_tecla(caja, c.tecla);
        EXPECT_EQ(cajasel_getValorSeleccionado(caja), c.esperado);
        if (c.esperado != c.seleccion) {
            ASSERT_FALSE(g_eventos.empty());
            // Values run from 1 and positions from 0, hence the subtraction; none is left as it
            // is, since it has no position. Going from 2 to 3 reads "sel 1->2 user nativo=1": the
            // event counts as the user's, yet the window has to be told because a key doesn't move
            // it by itself.
            EXPECT_EQ(g_eventos.back(), "sel " + std::to_string(c.seleccion == NO ? NO : c.seleccion - 1) + "->" +
                                            std::to_string(c.esperado - 1) + " user nativo=1")
                << "selected as by the user";
        }
        comp_cerrar(raiz_);
        comp_destruye(&raiz_);
    }
}

// ---- The may-finish check --------------------------------------------------

TEST_F(CajaSelTest, AnInvalidOptionKeepsTheDialogFromFinishing)
{
    struct Caso {
        const char *nombre;
        ubulong seleccion;
        UBBOOL puede;
    };
    const Caso casos[] = {
        {"nothing selected", CAJASEL_SIN_SELECCION, CIERTO},
        {"a valid option", 0, CIERTO},
        {"an invalid option", 1, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Reads and drops the notices of earlier cases, so that the later call returns those of
        // this one.
        avisos();
        Componente_t *comp = cajasel_crea("c");
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
        cajasel_anade_u(caja, L"Buena");
        // The final FALSO marks the option as not valid. It can still be selected; the mark counts
        // when the dialog asks whether it may finish.
        cajasel_anade_ex_u(caja, nullptr, L"Mala", L"segunda", 1, 2, 3, FALSO);
        // Appending "Buena" selected it automatically, so the first case has to clear the
        // selection explicitly.
        cajasel_setIndiceSeleccionado(caja, c.seleccion);
        EXPECT_EQ(comp_sePodriaFinalizarComponente(comp), c.puede);
        EXPECT_EQ(avisos(), c.puede == CIERTO ? std::vector<std::string>{}
                                               : std::vector<std::string>{"La selección no es válida."});
        EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), c.seleccion) << "the selection stays";
        comp_destruye(&comp);
    }
}

// Searches depth first, starting with comp itself, and returns the first component with that id,
// or null if there is none.
Componente_t *i_busca(Componente_t *comp, const char *id)
{
    if (comp_idUnico_igual(comp, id) == CIERTO)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        // Layouts with fixed places can return null for an empty one.
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = i_busca(hijo, id))
            return encontrado;
    }
    return nullptr;
}

// In a running dialog: the user picks the invalid option and accepts (the
// dialog stays open with a warning), types the first letter of a valid one
// and accepts again.
TEST_F(CajaSelTest, AScriptedDialogRefusesTheInvalidOptionUntilAValidOneIsTyped)
{
    ubulong variable = 1;
    Panel_t *panel = panel_crea("host");
    Componente_t *comp = nousar_cajasel_creaULongNoCorrelativo("caja", &variable);
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    cajasel_anadeNoCorrelativo_u(caja, 1, L"Uno");
    cajasel_anadeNoCorrelativo_ex_u(caja, 2, nullptr, L"Mala", 0, 0, 0, FALSO);
    cajasel_anadeNoCorrelativo_u(caja, 3, L"Tres");
    // A null prefix text is accepted. Tres can be found by its first letter without one.
    cajasel_asocia_receptor_seleccion_por_tecla_pulsada(comp, nullptr);
    panel_anade(panel, comp);
    Dialogo_t *dialogo = dlgokcan_crea_u("d", nullptr, L"D", panel, CIERTO, FALSO);
    // The dialog creates its own Accept button, so the test has to find it by id.
    Componente_t *aceptar = i_busca(dialogo_getComponente(dialogo), "okcan_ok");
    ASSERT_NE(aceptar, nullptr);
    avisos();
    // The actions are queued before showing the dialog because dlgokcan_mostrar comes back once it
    // has closed. They run in order: position 1 is "Mala", the first Accept is refused, the t
    // moves on to "Tres" at position 2, and the second Accept closes.
    headless_cajasel_encola_seleccion(caja, 1);
    headless_dialogo_encola_boton(aceptar);
    headless_cajasel_encola_tecla(caja, L't');
    headless_dialogo_encola_boton(aceptar);
    dlgokcan_mostrar(dialogo);
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u) << "the second Accept closed the dialog";
    EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_aceptado"), CIERTO);
    EXPECT_EQ(avisos(), std::vector<std::string>{"La selección no es válida."});
    // The value of "Tres". The refused Accept wrote nothing that remains, and the invalid option's
    // value, 2, is not left behind.
    EXPECT_EQ(variable, 3u);
    dialogo_destruye(&dialogo);
}

// ---- Texts -------------------------------------------------------------------

TEST_F(CajaSelTest, ATextBoundBoxWritesItsTextAndItsSelection)
{
    // A heap copy, because acceptance changes the text through this pointer and the test frees
    // whatever it holds at the end.
    char *texto = cad_copia_cadena("escrito");
    ubulong seleccion = CAJASEL_SIN_SELECCION;
    Componente_t *comp = nousar_cajasel_creaEditableULong("c", &texto, &seleccion);
    CajaSeleccion_t *caja = coloca(comp, false);
    EXPECT_EQ(std::wstring(comp_getTexto_u(comp)), L"escrito");
    cajasel_anadeReceptorCambio(caja, rcpaccion_creaConDato(i_cambio, nullptr));
    comp_abrir(raiz_);
    // The box starts with the variable's own text and with no selection, so neither variable
    // changes.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
    EXPECT_STREQ(texto, "escrito");

    headless_cajasel_inyecta_texto(caja, L"tecleado");
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_STREQ(texto, "tecleado");

    ArrCadenaU *arr = i_textos({L"uno", L"dos"});
    cajasel_anadeArray_u(caja, arr, 1);
    arr_DestruyeCadenaU(&arr);
    // Selecting an option from the program replaces what had been typed.
    EXPECT_EQ(std::wstring(comp_getTexto_u(comp)), L"dos");
    headless_cajasel_inyecta_seleccion(caja, 0);
    EXPECT_EQ(std::wstring(comp_getTexto_u(comp)), L"uno") << "the user's pick becomes the text";
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_STREQ(texto, "uno");
    // One acceptance has written both variables: the text "uno" and its position.
    EXPECT_EQ(seleccion, 0u);
    ubixstr_destruye(&texto);
}

TEST_F(CajaSelTest, AWideTextBoundBoxWritesItsText)
{
    // Starts without any text. Acceptance creates the string, and the test has to free it at the
    // end.
    wchar_t *texto = nullptr;
    Componente_t *comp = nousar_cajasel_creaEditable_u("c", &texto);
    CajaSeleccion_t *caja = coloca(comp, true);
    cajasel_setTexto(caja, L"ñandú");
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), CIERTO);
    EXPECT_EQ(std::wstring(texto), L"ñandú");
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, CIERTO), FALSO);
    widestr_destruye(&texto);
}

TEST_F(CajaSelTest, The8BitGetterHandsOutATextTheNextCallReplaces)
{
    Componente_t *comp = cajasel_crea("c");
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    cajasel_anade(caja, "primera");
    cajasel_anade(caja, "segunda");
    const char *uno = cajasel_getCadena(caja, 0);
    EXPECT_STREQ(uno, "primera");
    // This call replaces the text that uno pointed to, so uno was compared before it and must not
    // be read afterwards.
    EXPECT_STREQ(cajasel_getCadena(caja, 1), "segunda");
    EXPECT_EQ(cajasel_tiene_imagen(caja), FALSO);
    EXPECT_EQ(cajasel_tiene_cadena_linea2(caja), FALSO);
    cajasel_anade_ex_u(caja, nullptr, L"tercera", L"abajo", 0, 0, 0, CIERTO);
    EXPECT_EQ(cajasel_tiene_cadena_linea2(caja), CIERTO);
    comp_destruye(&comp);
}

// A 2 by 2 image at 32 bits takes 4 pixels of 4 bytes, the 16 bytes above. Each call makes a new
// image, which the caller owns until it gives it to an option.
Imagen_t *i_imagen(void)
{
    const unsigned char pixels[16] = {0};
    return imagen_crea_imagen_de_Bits(32, 2, 2, pixels, sizeof(pixels), nullptr, 0, 96);
}

// Options own their images from the adder on; removing, replacing and
// destroying release each exactly once (the fixture checks the balance).
TEST_F(CajaSelTest, OptionsOwnTheirImages)
{
    Componente_t *comp = cajasel_crea("c");
    CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
    ArrCadenaU *textos = i_textos({L"A", L"B"});
    ArrPuntero *imagenes = arr_CreaPuntero(0);
    arr_AppendPuntero(imagenes, i_imagen());
    arr_AppendPuntero(imagenes, i_imagen());
    cajasel_anadeArrayImagenes_u(caja, textos, imagenes, 1);
    // Destroys the array but not the images, which belong to the options by now.
    arr_DestruyePuntero(&imagenes);
    EXPECT_EQ(cajasel_tiene_imagen(caja), CIERTO);
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), 1u);
    cajasel_quita(caja, 0);
    EXPECT_EQ(cajasel_tiene_imagen(caja), CIERTO);
    imagenes = arr_CreaPuntero(0);
    // A null entry is allowed and gives an option without an image.
    arr_AppendPuntero(imagenes, nullptr);
    arr_AppendPuntero(imagenes, i_imagen());
    cajasel_sustituirListaOpcionesImagenes_u(caja, textos, imagenes, 0);
    arr_DestruyePuntero(&imagenes);
    EXPECT_EQ(cajasel_getOpcionSeleccioanda(caja)->imagen, nullptr);
    // Removes the one option that still had an image, so the box as a whole reports none.
    cajasel_quita(caja, 1);
    EXPECT_EQ(cajasel_tiene_imagen(caja), FALSO);
    cajasel_anade_ex_u(caja, i_imagen(), L"C", nullptr, 1, 2, 3, CIERTO);
    // One option was left after the removal, so the one just added is at position 1.
    const OpcionCajaSeleccion_t *opcion = arr_GetPunteroConTipo(caja->opciones, 1, OpcionCajaSeleccion_t);
    EXPECT_EQ(opcion->numeros[0], 1u);
    EXPECT_EQ(opcion->numeros[2], 3u);
    arr_DestruyeCadenaU(&textos);
    comp_destruye(&comp);
}

// ---- Default values ----------------------------------------------------------

TEST_F(CajaSelTest, DefaultValuesRestoreKeepAndCompare)
{
    struct Caso {
        const char *nombre;
        int forma; // 0 position, 1 free value, 2 short position
    };
    const Caso casos[] = {{"position", 0}, {"free value", 1}, {"short position", 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // 99 matches no option, so the first comparison below comes out as different. In the
        // free-value form the starting 0 matches none either, which leaves the first option, 10,
        // selected.
        ubulong largo = 0, programa = 99;
        unsigned short corto = 0, programaCorto = 99;
        Componente_t *comp =
            c.forma == 0   ? nousar_cajasel_creaULongConValorDefecto("c", &largo, 2, &programa)
            : c.forma == 1 ? nousar_cajasel_creaULongNoCorrelativoConValorDefecto("c", &largo, 30, &programa)
                           : nousar_cajasel_creaUShortConValorDefecto("c", &corto, 2, &programaCorto);
        CajaSeleccion_t *caja = cajasel_getCajaSeleccion(comp);
        // The default of 30 is the third value and the default of 2 the third position, so the
        // three forms end at index 2.
        for (ubulong v : {10u, 20u, 30u}) {
            if (c.forma == 1)
                cajasel_anadeNoCorrelativo_u(caja, v, L"x");
            else
                cajasel_anade_u(caja, L"x");
        }
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        comp_guardaValoresPorDefecto(comp);
        // Saving copies the current selection into the program's variable: 10 for the free value,
        // position 0 for the others.
        EXPECT_EQ(c.forma == 2 ? (ubulong)programaCorto : programa, c.forma == 1 ? 10u : 0u);
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), CIERTO);
        comp_aplicaValoresPorDefecto(comp);
        EXPECT_EQ(caja->indiceSeleccionado, 2u);
        // The comparison is made against the program's variable, while applying uses the default
        // given to the constructor. After saving 0 and applying 2 the two differ again.
        EXPECT_EQ(comp_sonValoresPorDefecto(comp), FALSO);
        comp_destruye(&comp);
    }
}

// ---- The native table ----------------------------------------------------------

TEST_F(CajaSelTest, TheWindowIsReachedOnlyWhileItExists)
{
    Componente_t *comp = cajasel_crea("c");
    CajaSeleccion_t *caja = coloca(comp, false);
    headless_diario_limpia();
    cajasel_anade_u(caja, L"A");
    cajasel_anade_u(caja, L"B");
    cajasel_setIndiceSeleccionado(caja, 1);
    cajasel_despliega(caja, CIERTO);
    cajasel_quita(caja, 0);
    // The calls above did change the options and the selection of the box; with no window, none of
    // them may reach the native layer.
    for (const char *slot : {"inserta", "trasInsertar", "quita", "setIndiceSeleccionado", "despliega"})
        EXPECT_EQ(headless_diario_cuenta(slot), 0u) << slot;
    // The request to drop the list down was made without a window and is not remembered as done.
    EXPECT_EQ(cajasel_estaDesplegado(caja), FALSO);

    comp_abrir(raiz_);
    cajasel_despliega(caja, CIERTO);
    EXPECT_STREQ(headless_diario_ultima("despliega"), "1");
    EXPECT_EQ(cajasel_estaDesplegado(caja), CIERTO);
    cajasel_cambiaIndiceSeleccionado(caja, CAJASEL_SIN_SELECCION);
    EXPECT_STREQ(headless_diario_ultima("setIndiceSeleccionado"), "4294967295");
    EXPECT_EQ(cajasel_getIndiceSeleccionado(caja), CAJASEL_SIN_SELECCION);
}

} // namespace
