// Message boxes over the headless modal loop: what each box shows (id,
// title, text and its width, icon, buttons, default button), the answers of
// every close road, the timed boxes, the show-or-log decision in unattended
// runs with the notice log, and the panels a box takes over.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dlgavis_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vsttest::busca;

// A null text becomes the literal "(null)", because building a std::wstring from a null pointer is
// undefined; the comparison then fails with something readable instead of crashing.
std::wstring w(const wchar_t *t)
{
    return t != nullptr ? std::wstring(t) : std::wstring(L"(null)");
}

// 8-bit text in the system's narrow encoding (the ANSI code page on Windows).
std::string ansi(const wchar_t *t)
{
    // The conversion returns a buffer this function has to release, so the text is copied into s
    // first and the buffer is destroyed afterwards.
    char *texto = unicode_UNICODE_a_ANSI(t);
    std::string s = texto;
    ubixstr_destruye(&texto);
    return s;
}

// A caption without its access-key marks.
std::wstring sin_marcas(const wchar_t *t)
{
    // A null caption gives an empty string, the same as a caption with no text. Every '&' is
    // dropped, so "&Aceptar" becomes "Aceptar", and a doubled "&&" would disappear whole.
    std::wstring s;
    for (const wchar_t *p = t; p != nullptr && *p != L'\0'; p++)
        if (*p != L'&')
            s.push_back(*p);
    return s;
}

// What a shown box looked like when its loop served the observing step.
struct Caja {
    // Stays false when no box ran the observing step, which tells "never shown" apart from "shown
    // with empty fields". Tests assert it before they trust the other members.
    bool vista = false;
    std::string id;
    std::wstring titulo, texto;
    ubulong columnas = 0;
    bool conIcono = false, conAdicional = false, conPanelPropio = false;
    ubulong ladoIcono = 0; // width of the icon shown
    std::wstring boton1, boton2, boton3; // okcan_ok, okcan_ok2, okcan_can ("" when absent)
    // Position of the default button counted from 1 in the order boton1, boton2, boton3; 0 means
    // that no button found was the default.
    int defecto = 0;
    Dialogo_t *padre = nullptr;
};

// Runs as a queued action while the box is open, with the test's Caja as dato. It copies texts and
// numbers out, so the test can compare them after the call that showed the box has returned. Parts
// that the box lacks keep the defaults of Caja.
void observa(Dialogo_t *dialogo, void *dato)
{
    Caja *caja = static_cast<Caja *>(dato);
    Componente_t *comp = dialogo_getComponente(dialogo);
    caja->vista = true;
    caja->id = comp_idUnico(comp);
    caja->titulo = w(comp_getTexto_u(comp));
    caja->padre = dialogo_dameDialogoPadre(dialogo);
    if (Componente_t *edit = busca(comp, "dlgavis_editTexto")) {
        caja->texto = w(comp_getTexto_u(edit));
        caja->columnas = edittext_getEditText(edit)->columnas;
    }
    // The icon panel may exist without holding an image, so its presence and the size of its image
    // are recorded separately; the image is read from the panel's first child.
    Componente_t *panelIcono = busca(comp, "dlgavis_icono");
    caja->conIcono = panelIcono != nullptr;
    if (panelIcono != nullptr && comp_getNumHijos(panelIcono) > 0) {
        Imagen_t *icono = comp_getIcono(comp_getHijo(panelIcono, 0));
        ubulong ancho = 0, alto = 0;
        if (icono != nullptr)
            imagen_getDimension(icono, &ancho, &alto);
        // The side is recorded only for a square image: 32 by 32 gives 32, while 32 by 16 gives 0.
        // One comparison with 32 therefore checks both dimensions.
        caja->ladoIcono = ancho == alto ? ancho : 0;
    }
    caja->conAdicional = busca(comp, "dlgavis_Adicional") != nullptr;
    caja->conPanelPropio = busca(comp, "propio") != nullptr;
    // The two arrays run in parallel and their order fixes the numbering of defecto: okcan_ok is
    // 1, okcan_ok2 is 2 and okcan_can is 3. Reordering one without the other would mix up captions
    // and numbers.
    const char *ids[] = {"okcan_ok", "okcan_ok2", "okcan_can"};
    std::wstring *textos[] = {&caja->boton1, &caja->boton2, &caja->boton3};
    for (int i = 0; i < 3; i++) {
        Componente_t *boton = busca(comp, ids[i]);
        if (boton == nullptr)
            continue;
        *textos[i] = sin_marcas(comp_getTexto_u(boton));
        // If more than one button claimed to be the default, the last one would be recorded.
        if (boton_esBotonDefecto(boton_getBoton(boton)) == CIERTO)
            caja->defecto = i + 1;
    }
}

// How the user ends a box.
enum class Via { Boton1, Boton2, Boton3, Escape, Aspa };

// Returns void because ASSERT_NE leaves the function with a plain return. When the button is
// missing the test is marked as failed and nothing is clicked.
void pulsa(Dialogo_t *dialogo, const char *id)
{
    Componente_t *boton = busca(dialogo_getComponente(dialogo), id);
    ASSERT_NE(boton, nullptr) << id;
    comp_hacerClick(boton, nullptr, CIERTO);
}

// Queues the observing step and the user's action for the next box.
void encola(Caja *caja, Via via)
{
    // The observing step must go in first, since the action queued after it ends the box. The
    // queue keeps only the pointer, so caja has to outlive the call that shows the box.
    headless_dialogo_encola_funcion(observa, caja);
    switch (via) {
    case Via::Boton1:
        // The button id is written inside each lambda instead of being captured: only a lambda
        // without captures converts to a plain function pointer.
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { pulsa(d, "okcan_ok"); }, nullptr);
        break;
    case Via::Boton2:
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { pulsa(d, "okcan_ok2"); }, nullptr);
        break;
    case Via::Boton3:
        headless_dialogo_encola_funcion([](Dialogo_t *d, void *) { pulsa(d, "okcan_can"); }, nullptr);
        break;
    case Via::Escape:
        headless_dialogo_encola_escape();
        break;
    case Via::Aspa:
        headless_dialogo_encola_aspa();
        break;
    }
}

// The environment variables that change whether a box is shown or logged. Tests that go through
// several environments clear this whole list between rounds, so a variable that a new test sets
// belongs here too.
const char *const VARIABLES[] = {"UBIXTEST", "PARARTEST", "SESIONES", "UBIX_NO_MOSTRAR_DIALOGOS"};

class DlgAvisTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the variables are cleared, so each test begins as
        // an interactive run whatever the machine's own environment holds.
        VstTestToolkit::SetUp();
        for (const char *v : VARIABLES)
            env_establece(v, nullptr);
    }

    // The notices logged so far, without their time stamps.
    std::vector<std::wstring> avisos() const
    {
        // Reads the whole log again on each call, so the result holds everything logged up to that
        // moment. Tests that need only the new notices remember the earlier size and compare the
        // tail. A log that does not exist yet gives an empty list.
        std::vector<std::wstring> lineas;
        std::ifstream f(carpeta() / "temp" / "vestrol_avisos.log", std::ios::binary);
        std::string linea;
        while (std::getline(f, linea)) {
            // A line has the form "[stamp] text". The cut is made at the first "] ", so a later "]
            // " inside the notice itself survives. A malformed line fails the expectations but is
            // still returned whole, which shows it in the failure output.
            size_t cierre = linea.find("] ");
            EXPECT_EQ(linea.rfind("[", 0), 0u) << linea;
            EXPECT_NE(cierre, std::string::npos) << linea;
            std::string cuerpo = cierre != std::string::npos ? linea.substr(cierre + 2) : linea;
            // The log is read as UTF-8 and widened for comparison; the converted buffer is
            // released once it has been copied into the list.
            wchar_t *ancho = utunicode_UTF8_a_UNICODE(cuerpo.c_str());
            lineas.push_back(w(ancho));
            widestr_destruye(&ancho);
        }
        return lineas;
    }

    // Number of "abrir" entries in the headless journal. Callers compare the value before and
    // after a step instead of expecting an absolute number.
    static ubulong abiertos() { return headless_diario_cuenta("abrir"); }
};

// ---- The pure rules --------------------------------------------------------

TEST_F(DlgAvisTest, TextWidthFollowsTheLengthOrTheLineFeed)
{
    struct Caso {
        std::wstring texto;
        ubulong anchoDefecto;
        ubulong esperado;
    };
    // Up to 79 characters the width is the length plus 2, so 79 gives 81. From 80 to 160 it is
    // half the length, rounded down, plus 2: 80 and 81 both give 42, and 160 gives 82. Beyond that
    // it is 90 even when the default passed is 100. A line feed takes precedence over the length
    // and returns the default width, as the last case shows with 201 characters.
    const Caso casos[] = {
        {L"", 90, 2},
        {std::wstring(79, L'a'), 90, 81},
        {std::wstring(80, L'a'), 90, 42},
        {std::wstring(81, L'a'), 90, 42},
        {std::wstring(160, L'a'), 90, 82},
        {std::wstring(161, L'a'), 90, 90},
        {std::wstring(500, L'a'), 100, 90},
        {L"a\nb", 90, 90},
        {L"a\nb", 100, 100},
        {std::wstring(200, L'a') + L"\n", 100, 100},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto.size());
        EXPECT_EQ(dlgavis_anchoTexto(caso.texto.c_str(), caso.anchoDefecto), caso.esperado);
    }
}

TEST_F(DlgAvisTest, ShowOrLogDecision)
{
    struct Caso {
        const char *nombre;
        dlgavis_entorno_t entorno; // servicio, ubixtest, parartest, sesiones, noMostrar
        bool mostrar, registrar;
    };
    // The rows fix the precedence. A service never shows and always logs, even with the test
    // variables set. Next comes the test run, which logs and shows only if one of the two stop
    // variables is set. Only after that does the no-dialogs setting count, and it turns both
    // results off.
    const Caso casos[] = {
        {"interactive", {false, false, false, false, false}, true, false},
        {"service", {true, false, false, false, false}, false, true},
        {"service even with the stop variables", {true, true, true, true, false}, false, true},
        {"test run", {false, true, false, false, false}, false, true},
        {"test run that stops", {false, true, true, false, false}, true, true},
        {"test run with sessions", {false, true, false, true, false}, true, true},
        {"stop variables alone change nothing", {false, false, true, true, false}, true, false},
        {"no dialogs", {false, false, false, false, true}, false, false},
        {"test run wins over no dialogs", {false, true, true, false, true}, true, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        dlgavis_decision_t d = dlgavis_decide(caso.entorno);
        EXPECT_EQ(d.mostrar, caso.mostrar);
        EXPECT_EQ(d.registrar, caso.registrar);
    }
}

// ---- What each box shows -----------------------------------------------------

TEST_F(DlgAvisTest, PlainBoxesShowTheirTitleTextIconAndOneAcceptButton)
{
    // At 100 characters this falls in the halved range, hence the 52 columns expected below (100 /
    // 2 + 2). The warning's lambda captures it by reference, so it must live as long as the table.
    const std::wstring largo(100, L'x');
    struct Caso {
        const char *nombre;
        std::function<void()> lanza;
        std::wstring titulo, texto;
        ubulong columnas;
        bool conIcono;
    };
    // Short texts give their length plus 2: "Hecho" gives 7, "Cuidado" 9 and the 39 characters of
    // the standard help text 41. The two texts with a line feed show that the default width
    // differs by box: 90 for the error, 100 for the help without icon. Help titles lose trailing
    // blanks and tabs.
    const Caso casos[] = {
        {"information", [] { dlgavis_informacion_u(nullptr, L"Hecho"); }, L"Información", L"Hecho", 7, true},
        {"information, 8-bit", [] { dlgavis_informacion(nullptr, ansi(L"Año").c_str()); }, L"Información", L"Año", 5,
         true},
        {"information with a title", [] { dlgavis_informacion_ex_u(nullptr, L"Hecho", L"Mío"); }, L"Mío", L"Hecho", 7,
         true},
        {"warning", [&] { dlgavis_aviso_u(nullptr, largo.c_str()); }, L"Aviso", largo, 52, true},
        {"warning, 8-bit", [] { dlgavis_aviso(nullptr, "Cuidado"); }, L"Aviso", L"Cuidado", 9, true},
        {"error", [] { dlgavis_fallo_u(nullptr, L"uno\ndos"); }, L"Error", L"uno\ndos", 90, true},
        {"error, 8-bit", [] { dlgavis_fallo(nullptr, "mal"); }, L"Error", L"mal", 5, true},
        {"help without text, title trimmed", [] { dlgavis_ayuda_u(nullptr, L"Tema   ", nullptr); }, L"Tema",
         L"No hay ayuda disponible para este tema.", 41, true},
        {"help with text", [] { dlgavis_ayuda_u(nullptr, L"Tema\t ", L"Pulse F1"); }, L"Tema", L"Pulse F1", 10, true},
        {"help without icon", [] { dlgavis_ayuda_sin_icono(nullptr, L"Tema ", L"a\nb"); }, L"Tema", L"a\nb", 100,
         false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Caja caja;
        // The actions are queued before the box is launched, because the launching call returns
        // only when the box has closed.
        encola(&caja, Via::Boton1);
        caso.lanza();
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.id, "Dialogo_dlgavis_ok");
        EXPECT_EQ(caja.titulo, caso.titulo);
        EXPECT_EQ(caja.texto, caso.texto);
        EXPECT_EQ(caja.columnas, caso.columnas);
        EXPECT_EQ(caja.conIcono, caso.conIcono);
        EXPECT_EQ(caja.ladoIcono, caso.conIcono ? 32u : 0u);
        EXPECT_EQ(caja.boton1, L"Aceptar");
        EXPECT_EQ(caja.boton2, L"");
        EXPECT_EQ(caja.boton3, L"");
        EXPECT_EQ(caja.defecto, 1);
        // Both queued steps must have been used up by this box; one left over would be served to
        // the next box and spoil the following case.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
    EXPECT_TRUE(avisos().empty()) << "an interactive run logs nothing";
}

TEST_F(DlgAvisTest, BoxStandsOverTheGivenDialogAndEveryCloseRoadEndsIt)
{
    // The test creates this dialog and destroys it after the loop; the boxes only stand over it,
    // so the same one serves all three rounds.
    Dialogo_t *padre = dialogo_crea_u("host", nullptr, L"Host", FALSO);
    for (Via via : {Via::Boton1, Via::Escape, Via::Aspa}) {
        SCOPED_TRACE(static_cast<int>(via));
        Caja caja;
        encola(&caja, via);
        dlgavis_aviso_u(padre, L"sobre el host");
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.padre, padre);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
    dialogo_destruye(&padre);
}

TEST_F(DlgAvisTest, QuestionsAnswerTheButtonPressed)
{
    using Pregunta = std::function<UBBOOL(const wchar_t *)>;
    // All the questions are wrapped in one signature so that a single table can drive them. The
    // 8-bit ones ignore the parameter and convert the same literal themselves.
    const Pregunta preguntar = [](const wchar_t *t) { return dlgavis_preguntar_u(nullptr, t); };
    const Pregunta noPorDefecto = [](const wchar_t *t) { return dlgavis_preguntar_no_por_defecto_u(nullptr, t); };
    const Pregunta peligro = [](const wchar_t *t) { return dlgavis_preguntar_con_icono_peligro_u(nullptr, t); };
    // The temporary string from ansi() lives until the end of the full expression, so the pointer
    // from c_str() stays valid while the box is open.
    const Pregunta ocho = [](const wchar_t *) { return dlgavis_preguntar(nullptr, ansi(L"¿Seguro?").c_str()); };
    const Pregunta ochoNo = [](const wchar_t *) {
        return dlgavis_preguntar_no_por_defecto(nullptr, ansi(L"¿Seguro?").c_str());
    };
    const Pregunta ochoPeligro = [](const wchar_t *) {
        return dlgavis_preguntar_con_icono_peligro(nullptr, ansi(L"¿Seguro?").c_str());
    };
    // Called with neither icon nor panel: the loop below still expects an icon, and no additional
    // panel.
    const Pregunta adicional = [](const wchar_t *t) {
        return dlgavis_preguntar_con_panel_adicional_u(nullptr, nullptr, t, nullptr);
    };
    struct Caso {
        const char *nombre;
        Pregunta pregunta;
        Via via;
        int defecto;
        UBBOOL esperado;
    };
    // "No" sits in the third button, okcan_can, so a question with No as default reports 3 while
    // the second slot stays empty. Escape and the close box answer FALSO even where Yes is the
    // default button. The danger question has Yes as its default button when shown, although an
    // unattended run answers it with No.
    const Caso casos[] = {
        {"Yes", preguntar, Via::Boton1, 1, CIERTO},
        {"No", preguntar, Via::Boton3, 1, FALSO},
        {"Escape", preguntar, Via::Escape, 1, FALSO},
        {"close box", preguntar, Via::Aspa, 1, FALSO},
        {"8-bit, Yes", ocho, Via::Boton1, 1, CIERTO},
        {"No by default, Yes", noPorDefecto, Via::Boton1, 3, CIERTO},
        {"No by default, No", noPorDefecto, Via::Boton3, 3, FALSO},
        {"No by default, 8-bit", ochoNo, Via::Boton3, 3, FALSO},
        {"danger, Yes", peligro, Via::Boton1, 1, CIERTO},
        {"danger, close box", peligro, Via::Aspa, 1, FALSO},
        {"danger, 8-bit", ochoPeligro, Via::Boton1, 1, CIERTO},
        {"extra panel, none given", adicional, Via::Boton1, 1, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Caja caja;
        encola(&caja, caso.via);
        EXPECT_EQ(caso.pregunta(L"¿Seguro?"), caso.esperado);
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.id, "Dialogo_dlgavis_okCan");
        EXPECT_EQ(caja.titulo, L"Pregunta");
        EXPECT_EQ(caja.texto, L"¿Seguro?");
        EXPECT_TRUE(caja.conIcono);
        EXPECT_FALSE(caja.conAdicional);
        EXPECT_EQ(caja.boton1, L"Sí");
        EXPECT_EQ(caja.boton2, L"");
        EXPECT_EQ(caja.boton3, L"No");
        EXPECT_EQ(caja.defecto, caso.defecto);
    }
}

TEST_F(DlgAvisTest, QuestionWithExtraPanelShowsItBelowTheText)
{
    Caja caja;
    encola(&caja, Via::Boton3);
    // The panel and the icon pass to the question with the call below, so the test neither
    // destroys them nor uses the pointers afterwards.
    Panel_t *propio = panel_crea("propio");
    panel_anade(propio, sttext_crea_u(L"más", 0));
    Imagen_t *icono = imagen_creaPredefinida(0, 32, 32);
    EXPECT_EQ(dlgavis_preguntar_con_panel_adicional_u(nullptr, icono, L"¿Y esto?", propio), FALSO);
    ASSERT_TRUE(caja.vista);
    EXPECT_TRUE(caja.conAdicional);
    EXPECT_TRUE(caja.conPanelPropio);
    EXPECT_TRUE(caja.conIcono);
    EXPECT_EQ(caja.texto, L"¿Y esto?");
}

// The three texts are joined with line feeds, which is why the width is the default 90 and not 14,
// the 12 characters plus 2.
TEST_F(DlgAvisTest, AcceptCancelWarningJoinsTheThreeTexts)
{
    struct Caso {
        Via via;
        UBBOOL esperado;
    };
    for (const Caso &caso : {Caso{Via::Boton1, CIERTO}, Caso{Via::Boton3, FALSO}, Caso{Via::Escape, FALSO}}) {
        SCOPED_TRACE(static_cast<int>(caso.via));
        Caja caja;
        encola(&caja, caso.via);
        EXPECT_EQ(dlgavis_aviso_aceptar_cancelar_u(nullptr, L"uno", L"dos", L"tres"), caso.esperado);
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.id, "Dialogo_dlgavis_okCan");
        EXPECT_EQ(caja.titulo, L"Aviso");
        EXPECT_EQ(caja.texto, L"uno\ndos\ntres");
        EXPECT_EQ(caja.columnas, 90u);
        EXPECT_EQ(caja.boton1, L"Aceptar");
        EXPECT_EQ(caja.boton3, L"Cancelar");
        EXPECT_EQ(caja.defecto, 1);
    }
}

TEST_F(DlgAvisTest, YesNoCancelAnswers)
{
    struct Caso {
        const char *nombre;
        Via via;
        bool ocho;
        UBBOOL esperado;
        UBBOOL respuesta; // after the call; 7 stands for "left alone"
    };
    // A value that is neither CIERTO nor FALSO, so a box that wrote any answer on cancelling would
    // be noticed.
    const UBBOOL INTACTA = 7;
    const Caso casos[] = {
        {"Yes", Via::Boton1, false, CIERTO, CIERTO},
        {"No", Via::Boton2, false, CIERTO, FALSO},
        {"Cancel", Via::Boton3, false, FALSO, INTACTA},
        {"Escape", Via::Escape, false, FALSO, INTACTA},
        {"close box", Via::Aspa, false, FALSO, INTACTA},
        {"8-bit, No", Via::Boton2, true, CIERTO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Caja caja;
        encola(&caja, caso.via);
        // Reset in each round; otherwise the answer of an earlier case could pass for one left
        // alone.
        UBBOOL respuesta = INTACTA;
        // The return value says whether the user decided at all and respuesta says what was
        // decided. "No" therefore returns CIERTO with respuesta set to FALSO, while Cancel, Escape
        // and the close box return FALSO. Callers must check the return value before reading
        // respuesta.
        UBBOOL r = caso.ocho ? dlgavis_SiNoCancela(nullptr, ansi(L"¿Guardar?").c_str(), &respuesta)
                             : dlgavis_SiNoCancela_u(nullptr, L"¿Guardar?", &respuesta);
        EXPECT_EQ(r, caso.esperado);
        EXPECT_EQ(respuesta, caso.respuesta);
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.id, "Dialogo_dlgavis_okNoCan");
        EXPECT_EQ(caja.titulo, L"Pregunta");
        EXPECT_EQ(caja.boton1, L"Sí");
        EXPECT_EQ(caja.boton2, L"No");
        EXPECT_EQ(caja.boton3, L"Cancelar");
        EXPECT_EQ(caja.defecto, 1);
    }
}

TEST_F(DlgAvisTest, TwoButtonsAndCancel)
{
    struct Caso {
        const char *nombre;
        Via via;
        // Seconds for the timed variant; the untimed cases pass 0. The last case passes 5 and
        // presses a button with no timer tick queued, so the answer has to come from the press and
        // not from the count.
        ubulong segundos;
        UBBOOL esperado;
        UBBOOL aceptado1;
    };
    const UBBOOL INTACTA = 7;
    const Caso casos[] = {
        {"first", Via::Boton1, 0, CIERTO, CIERTO},
        {"second", Via::Boton2, 0, CIERTO, FALSO},
        {"Cancel", Via::Boton3, 0, FALSO, INTACTA},
        {"close box", Via::Aspa, 0, FALSO, INTACTA},
        {"timed, second pressed before the end", Via::Boton2, 5, CIERTO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Caja caja;
        encola(&caja, caso.via);
        UBBOOL aceptado1 = INTACTA;
        // Same contract as the Yes/No/Cancel box: the result says whether one of the two named
        // buttons was chosen, and aceptado1 tells the first (CIERTO) from the second (FALSO).
        // Cancelling leaves aceptado1 untouched.
        EXPECT_EQ(dlgavis_3botones(nullptr, L"¿Cuál?", L"Este", L"Aquel", &aceptado1, caso.segundos), caso.esperado);
        EXPECT_EQ(aceptado1, caso.aceptado1);
        ASSERT_TRUE(caja.vista);
        EXPECT_EQ(caja.id, "Dialogo_dlgavis_3bot");
        EXPECT_EQ(caja.titulo, L"Pregunta");
        EXPECT_EQ(caja.boton1, L"Este");
        EXPECT_EQ(caja.boton2, L"Aquel");
        EXPECT_EQ(caja.boton3, L"Cancelar");
        EXPECT_EQ(caja.defecto, 1);
    }
}

// ---- Timed boxes -------------------------------------------------------------

TEST_F(DlgAvisTest, TimedBoxesPressTheirDefaultButtonWhenTheCountEnds)
{
    struct Caso {
        const char *nombre;
        std::function<UBBOOL()> lanza;
        const char *id;
        UBBOOL esperado;
    };
    // Static so that the lambda in the table can use it without capturing it.
    static UBBOOL aceptado1;
    const Caso casos[] = {
        {"warning", [] { dlgavis_aviso_u_con_tiempo_de_espera(nullptr, L"Se cierra", 2); return CIERTO; },
         "dlgavis_okCan", CIERTO},
        {"question, Yes by default",
         [] { return dlgavis_preguntar_u_con_tiempo_de_espera(nullptr, L"¿Sigo?", 2, CIERTO); }, "dlgavis_okCan",
         CIERTO},
        {"question, No by default",
         [] { return dlgavis_preguntar_u_con_tiempo_de_espera(nullptr, L"¿Sigo?", 2, FALSO); }, "dlgavis_okCan",
         FALSO},
        {"two buttons and Cancel",
         [] {
             // Cleared before the call, so a final CIERTO can only have been written by the box
             // when its count pressed the first button.
             aceptado1 = FALSO;
             UBBOOL r = dlgavis_3botones(nullptr, L"¿Cuál?", L"Este", L"Aquel", &aceptado1, 2);
             return r == CIERTO && aceptado1 == CIERTO ? CIERTO : FALSO;
         },
         "dlgavis_3bot", CIERTO},
    };
    // The whole table runs twice, without and with UBIXTEST, since these boxes must open and count
    // down in both environments.
    for (bool enPrueba : {false, true}) {
        env_establece("UBIXTEST", enPrueba ? "1" : nullptr);
        for (const Caso &caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + (enPrueba ? " under UBIXTEST" : ""));
            Caja caja;
            // Only the observing step is queued, with no button press, so the ticks that follow
            // are the only thing that can close the box.
            headless_dialogo_encola_funcion(observa, &caja);
            for (int i = 0; i < 3; i++)
                headless_dialogo_encola_timer(1);
            EXPECT_EQ(caso.lanza(), caso.esperado);
            ASSERT_TRUE(caja.vista) << "timed boxes are always shown";
            EXPECT_EQ(caja.id, std::string("Dialogo_") + caso.id);
            // With a count of 2 the box closes at the third tick. Closing at the second would
            // leave one tick in the queue and fail here.
            EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u) << "closed at the third tick";
            EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
        }
    }
    EXPECT_TRUE(avisos().empty()) << "boxes that are always shown log nothing";
}

// ---- Unattended runs -----------------------------------------------------------

TEST_F(DlgAvisTest, UnattendedRunsAnswerTheDefaultAndLogWhatTheyMust)
{
    struct Caja_t {
        const char *nombre;
        std::function<UBBOOL()> lanza;
        UBBOOL respuesta;         // answer when not shown (plain boxes: CIERTO)
        // A line feed in the text is logged as a backslash followed by n, which keeps each notice
        // on one line of the log, the unit avisos() reads by. Questions add " -> " and the caption
        // of the answer given for the user.
        const wchar_t *aviso;     // the notice of a test or service run
        bool registraSinDialogos; // logged with UBIX_NO_MOSTRAR_DIALOGOS too
    };
    // The answer of an unattended run is not always the default button of the shown box. The
    // danger question and the Accept/Cancel warning both have their first button as default on
    // screen, yet here they answer FALSO, the choice that does not go ahead.
    const Caja_t cajas[] = {
        {"information", [] { dlgavis_informacion_u(nullptr, L"info"); return CIERTO; }, CIERTO, L"info", false},
        {"warning", [] { dlgavis_aviso_u(nullptr, L"ojo"); return CIERTO; }, CIERTO, L"ojo", false},
        {"help", [] { dlgavis_ayuda_u(nullptr, L"T", nullptr); return CIERTO; }, CIERTO,
         L"No hay ayuda disponible para este tema.", false},
        {"error", [] { dlgavis_fallo_u(nullptr, L"roto\nya"); return CIERTO; }, CIERTO, L"roto\\nya", true},
        {"question", [] { return dlgavis_preguntar_u(nullptr, L"¿Sí?"); }, CIERTO, L"¿Sí? -> Sí", true},
        {"question, No by default", [] { return dlgavis_preguntar_no_por_defecto_u(nullptr, L"¿No?"); }, FALSO,
         L"¿No? -> No", true},
        {"danger question", [] { return dlgavis_preguntar_con_icono_peligro_u(nullptr, L"¿Borro?"); }, FALSO,
         L"¿Borro? -> No", true},
        {"Accept/Cancel warning", [] { return dlgavis_aviso_aceptar_cancelar_u(nullptr, L"a", L"b", L"c"); }, FALSO,
         L"a\\nb\\nc -> Cancelar", true},
    };
    struct Entorno {
        const char *nombre;
        const char *variable;
        bool sinDialogos;
    };
    const Entorno entornos[] = {
        {"test run", "UBIXTEST", false},
        {"no dialogs", "UBIX_NO_MOSTRAR_DIALOGOS", true},
    };
    for (const Entorno &entorno : entornos) {
        for (const Caja_t &caja : cajas) {
            SCOPED_TRACE(std::string(entorno.nombre) + ", " + caja.nombre);
            // The variable of the previous environment would otherwise still be set, and UBIXTEST
            // takes precedence over the no-dialogs setting.
            for (const char *v : VARIABLES)
                env_establece(v, nullptr);
            env_establece(entorno.variable, "1");
            // The log and the journal keep growing across the cases, so each case is judged by
            // what it adds to them.
            std::vector<std::wstring> antes = avisos();
            ubulong abiertosAntes = abiertos();
            EXPECT_EQ(caja.lanza(), caja.respuesta);
            EXPECT_EQ(abiertos(), abiertosAntes) << "nothing shown";
            std::vector<std::wstring> despues = avisos();
            // Skips the notices that were there before the launch. This relies on the log only
            // being appended to: a log that had shrunk would give an invalid range.
            std::vector<std::wstring> nuevos(despues.begin() + (long)antes.size(), despues.end());
            // With dialogs switched off, the information, warning and help boxes leave no trace,
            // while errors and unanswered questions are still logged. In a test run every box of
            // the table is logged.
            if (!entorno.sinDialogos || caja.registraSinDialogos)
                EXPECT_EQ(nuevos, std::vector<std::wstring>{caja.aviso});
            else
                EXPECT_TRUE(nuevos.empty());
        }
    }
}

TEST_F(DlgAvisTest, TestRunThatStopsLogsAndShows)
{
    for (const char *parada : {"PARARTEST", "SESIONES"}) {
        SCOPED_TRACE(parada);
        for (const char *v : VARIABLES)
            env_establece(v, nullptr);
        env_establece("UBIXTEST", "1");
        env_establece(parada, "1");
        size_t antes = avisos().size();
        Caja caja;
        // Presses No although Yes is this question's default, so FALSO can only be the user's
        // answer.
        encola(&caja, Via::Boton3);
        EXPECT_EQ(dlgavis_preguntar_u(nullptr, L"¿Paro?"), FALSO) << "the user's answer, not the default";
        EXPECT_TRUE(caja.vista);
        Caja fallo;
        // Queued only after the first box has returned, so each box finds just its own two
        // actions.
        encola(&fallo, Via::Boton1);
        dlgavis_fallo_u(nullptr, L"falla");
        EXPECT_TRUE(fallo.vista);
        std::vector<std::wstring> todos = avisos();
        // A question that is also shown is logged with its text alone. The " -> " ending appears
        // only when the program answered in the user's place.
        EXPECT_EQ(std::vector<std::wstring>(todos.begin() + (long)antes, todos.end()),
                  (std::vector<std::wstring>{L"¿Paro?", L"falla"}));
    }
}

TEST_F(DlgAvisTest, BoxesThatAreAlwaysShownIgnoreTheTestRun)
{
    // Either variable alone is enough to suppress an ordinary question. With both set, the two
    // boxes below still open, wait for the user's button and log nothing.
    env_establece("UBIXTEST", "1");
    env_establece("UBIX_NO_MOSTRAR_DIALOGOS", "1");
    Caja caja;
    encola(&caja, Via::Boton2);
    UBBOOL respuesta = 7;
    EXPECT_EQ(dlgavis_SiNoCancela_u(nullptr, L"¿Guardar?", &respuesta), CIERTO);
    EXPECT_EQ(respuesta, FALSO);
    EXPECT_TRUE(caja.vista);
    Caja otra;
    encola(&otra, Via::Boton3);
    UBBOOL aceptado1 = 7;
    EXPECT_EQ(dlgavis_3botones(nullptr, L"¿Cuál?", L"Este", L"Aquel", &aceptado1, 0), FALSO);
    EXPECT_TRUE(otra.vista);
    EXPECT_TRUE(avisos().empty());
}

// A question not shown still owns the icon and panel it was handed: it
// destroys them (the fixture's memory balance catches a leak).
TEST_F(DlgAvisTest, UnshownQuestionDestroysWhatItTookOver)
{
    env_establece("UBIXTEST", "1");
    bool destruido = false;
    Panel_t *propio = panel_crea("propio");
    // The receiver's function captures nothing, so it reaches the flag through this heap cell,
    // which holds the flag's address. The test does not free the cell, since it is handed over
    // with the receiver. The flag must outlive the panel, because it is written when the panel is
    // destroyed.
    bool **dato = static_cast<bool **>(ubixspy_nousar_malloc(sizeof(bool *)));
    *dato = &destruido;
    comp_anadeReceptorComp(panel_getComp(propio),
                           rcpcomp_creaConDato(
                               EVTCOMP_DESTRUCCION,
                               [](EventoComp_t *, void *d) { **static_cast<bool **>(d) = true; }, dato));
    Imagen_t *icono = imagen_creaPredefinida(3, 32, 32);
    // The answer is the default Yes, given without opening a box. By the time the call returns the
    // panel must already be gone, which the flag shows.
    EXPECT_EQ(dlgavis_preguntar_con_panel_adicional_u(nullptr, icono, L"¿Con panel?", propio), CIERTO);
    EXPECT_TRUE(destruido);
    EXPECT_EQ(avisos(), std::vector<std::wstring>{L"¿Con panel? -> Sí"});
}

// ---- Wrong use ---------------------------------------------------------------

TEST_F(DlgAvisTest, MissingArgumentsAreInternalErrors)
{
    // Each string is the text of the failed condition, so it also shows which argument is checked.
    // The argument order differs between boxes: dlgavis_informacion_ex_u takes the text and then
    // the title, dlgavis_ayuda_u the title and then the text. Help requires its title but accepts
    // a null text, for which it shows a standard sentence.
    EXPECT_ERROR_INTERNO(dlgavis_aviso_u(nullptr, nullptr), "(texto) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_informacion(nullptr, nullptr), "(texto) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_informacion_ex_u(nullptr, L"t", nullptr), "(titulo) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_ayuda_u(nullptr, nullptr, L"t"), "(titulo) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_SiNoCancela_u(nullptr, L"t", nullptr), "(respuesta) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_3botones(nullptr, L"t", L"a", L"b", nullptr, 0), "(aceptadoBoton1) != NULL");
    EXPECT_ERROR_INTERNO(dlgavis_panel_pregunta_u(nullptr), "(texto) != NULL");
}

// This function returns the text and icon panel without opening any box, so nothing is queued. The
// 6 characters of the text give 8 columns, the same rule as in the boxes.
TEST_F(DlgAvisTest, QuestionPanelForTheCallersOwnDialog)
{
    Panel_t *panel = dlgavis_panel_pregunta_u(L"¿Vale?");
    Componente_t *comp = panel_getComp(panel);
    EXPECT_EQ(comp_idUnico_igual(comp, "dlgavis_panelTextoIcono"), CIERTO);
    Componente_t *edit = busca(comp, "dlgavis_editTexto");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(w(comp_getTexto_u(edit)), L"¿Vale?");
    EXPECT_EQ(edittext_getEditText(edit)->columnas, 8u);
    EXPECT_NE(busca(comp, "dlgavis_icono"), nullptr);
    // Here the panel belongs to the caller, unlike one handed to a question, so the test destroys
    // it through its component.
    comp_destruye(&comp);
}

} // namespace
