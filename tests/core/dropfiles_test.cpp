// Files dropped from the system: the first registered component to open
// registers its dialog with the native layer, whose three functions then
// reach that component's host functions only; the registration ends with its
// own handler and with no other.
#include "arbol_prueba.h"

#include <vestrol/dropfiles.h>
#include <vestrol/regdrop.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

Lineas g_lineas;
// What the host answers in se_acepta; SetUp() puts it back to yes.
UBBOOL g_acepta = CIERTO;

// The host's datum: its name (a static text).
const char *nombre_de(void *dato)
{
    const char *nombre = nullptr;
    ubixspy_parametro_lee(dato, 0, &nombre, sizeof(nombre));
    return nombre;
}

// Writes the list as "[a b]", and an empty one as "[]". Each conversion to ANSI allocates a text,
// which is freed once it has been copied into `s`.
std::string ficheros_de(const ArrCadenaU *ficheros)
{
    std::string s = "[";
    for (ubulong i = 0; i < arr_NumElemsCadenaU(ficheros); i++) {
        char *f = unicode_UNICODE_a_ANSI(arr_GetCadenaU(ficheros, i));
        s += (i > 0 ? " " : "") + std::string(f);
        ubixstr_destruye(&f);
    }
    return s + "]";
}

UBBOOL son_validos(const ArrCadenaU *ficheros, void *dato)
{
    g_lineas.push_back(std::string("sonValidos ") + nombre_de(dato) + " " + ficheros_de(ficheros));
    return CIERTO;
}

UBBOOL se_acepta(const ArrCadenaU *ficheros, ublong x, ublong y, void *dato)
{
    g_lineas.push_back(std::string("seAcepta ") + nombre_de(dato) + " " + ficheros_de(ficheros) + " "
                       + std::to_string(x) + "," + std::to_string(y));
    return g_acepta;
}

void procesa(const ArrCadenaU *ficheros, ublong x, ublong y, void *dato)
{
    g_lineas.push_back(std::string("procesa ") + nombre_de(dato) + " " + ficheros_de(ficheros) + " "
                       + std::to_string(x) + "," + std::to_string(y));
}

// The name is read before the block is released. The block holds just a pointer to the name, so
// the text itself is not freed.
void destruye_dato(void **dato)
{
    g_lineas.push_back(std::string("destruyeDato ") + nombre_de(*dato));
    spy_free_double_puntero(dato);
}

// Each call makes a new datum, which destruye_dato releases when the handler ends or is replaced.
// `nombre` must outlive the handler, as the block keeps the pointer.
void registra(Componente_t *comp, const char *nombre)
{
    dropfiles_nousar_estableceDestinoDeDropFiles(comp, ubixspy_parametro(1, sizeof(nombre), &nombre), son_validos,
                                                 se_acepta, procesa, destruye_dato);
}

// What the native layer was handed.
struct Nativo {
    // `comp` is the component registered for the dialog, not the one with the handler. `registro`
    // has to be passed back as the first argument of the three functions.
    Componente_t *comp = nullptr;
    regdrop_t *registro = nullptr;
    regdrop_sonValidos_t sonValidos = nullptr;
    regdrop_procesa_t procesa = nullptr;
    regdrop_acepta_t acepta = nullptr;
};

// Returns false when nothing is registered, and then the four pointers are not read, since they
// may hold no value.
bool nativo(Nativo *n)
{
    void *registro, *a, *b, *c;
    if (headless_drop_registrado(&n->comp, &registro, &a, &b, &c) == FALSO)
        return false;
    n->registro = static_cast<regdrop_t *>(registro);
    // The casts drop the compiler's check, so the order matters: valid, process, accept. It
    // differs from the order in registra(), where accept comes before process, and a swap would
    // compile but call a function with the wrong arguments.
    n->sonValidos = reinterpret_cast<regdrop_sonValidos_t>(a);
    n->procesa = reinterpret_cast<regdrop_procesa_t>(b);
    n->acepta = reinterpret_cast<regdrop_acepta_t>(c);
    return true;
}

// r [ a [ a1 ], b, c ]
class DropFilesTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_lineas.clear();
        g_acepta = CIERTO;
        r_ = panel("r");
        a_ = panel("a", r_);
        a1_ = hoja(IT_BOTON, "a1", a_);
        b_ = hoja(IT_LISTA, "b", r_);
        c_ = hoja(IT_BOTON, "c", r_);
    }

    void TearDown() override
    {
        // One test destroys the tree itself and leaves `r_` null. The check after this block
        // therefore runs in each test with the tree already gone, which is when the registration
        // must have ended.
        if (r_ != nullptr) {
            comp_cerrar(r_);
            comp_destruye(&r_);
        }
        EXPECT_EQ(regdrop_hayRegistro(), FALSO) << "the registration ends with its component";
        VstTestToolkit::TearDown();
    }

    Componente_t *r_ = nullptr, *a_ = nullptr, *a1_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(DropFilesTest, TheFirstRegisteredComponentToOpenRegistersItsDialog)
{
    // b is registered before a on purpose for this check: the order of opening decides who gets
    // the registration, not the order of these calls.
    registra(b_, "B");
    registra(a_, "A");
    EXPECT_EQ(regdrop_hayRegistro(), FALSO) << "nothing is registered before opening";
    comp_abrir(r_);
    EXPECT_EQ(regdrop_hayRegistro(), CIERTO);
    // Two components with handlers have opened, but the native layer was called once: the second
    // finds the registration taken.
    EXPECT_EQ(headless_diario_cuenta("registraDestinoDropFicheros"), 1u);
    EXPECT_EQ(headless_drop_aceptado(), CIERTO);
    Nativo n;
    ASSERT_TRUE(nativo(&n));
    EXPECT_EQ(n.comp, r_) << "the tree has no dialog: its root stands for it";

    // Children open before their parents: a opens before b.
    ArrCadenaU *ficheros = arr_CreaCadenaU(0);
    arr_AppendCadenaU(ficheros, L"/datos/plano.dwg");
    arr_AppendCadenaU(ficheros, L"/datos/lista.csv");
    // Calls the functions as the native layer would, with the record it was handed. The records
    // below name A and not B, though both belong to the same dialog.
    EXPECT_EQ(n.sonValidos(n.registro, ficheros), CIERTO);
    n.procesa(n.registro, ficheros, 300, 200);
    arr_DestruyeCadenaU(&ficheros);
    EXPECT_EQ(g_lineas, Lineas({"sonValidos A [/datos/plano.dwg /datos/lista.csv]",
                                "procesa A [/datos/plano.dwg /datos/lista.csv] 300,200"}))
        << "the files reach the registered component's host only";

    // Closing does not end the registration, and opening again does not make a second one;
    // destroying the component does end it.
    comp_cerrar(r_);
    comp_abrir(r_);
    EXPECT_EQ(headless_diario_cuenta("registraDestinoDropFicheros"), 1u) << "reopening keeps the registration";
}

// A drop is accepted only over the registered component or inside it, and
// then only when its host agrees; the accept question carries no files.
TEST_F(DropFilesTest, TheAcceptTestAsksTheHostOnlyInsideTheRegisteredComponent)
{
    // The registered component is a, so b and the root r lie outside it, although r is the
    // component that the native layer knows.
    registra(a_, "A");
    comp_abrir(r_);
    Nativo n;
    ASSERT_TRUE(nativo(&n));
    struct Caso {
        const char *nombre;
        Componente_t *bajo; // nullptr: nothing there
        UBBOOL host;
        UBBOOL esperado;
        bool preguntado;
    } casos[] = {
        {"the component itself", a_, CIERTO, CIERTO, true},
        {"a child of it", a1_, CIERTO, CIERTO, true},
        {"a child, the host says no", a1_, FALSO, FALSO, true},
        {"a sibling outside it", b_, CIERTO, FALSO, false},
        {"its parent", r_, CIERTO, FALSO, false},
        {"nothing", nullptr, CIERTO, FALSO, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        g_lineas.clear();
        g_acepta = caso.host;
        // Sets what is found at the asked position before the question is put; null stands for an
        // empty place.
        headless_establece_componente_en_posicion(a_, caso.bajo);
        EXPECT_EQ(n.acepta(n.registro, 40, 30), caso.esperado);
        // Outside the component the answer is no without a call to the host, so the record stays
        // empty even though `g_acepta` says yes. Inside it, the host's answer is the result.
        EXPECT_EQ(g_lineas, caso.preguntado ? Lineas{"seAcepta A [] 40,30"} : Lineas{});
    }
}

TEST_F(DropFilesTest, OnlyTheRegisteredHandlerEndsTheRegistration)
{
    // a opens before c and takes the registration, so c has a handler that the native layer does
    // not know.
    registra(a_, "A");
    registra(c_, "C");
    comp_abrir(r_);
    ASSERT_EQ(regdrop_hayRegistro(), CIERTO);

    comp_cerrar(c_);
    // Detached first, so that the root no longer has it when it is destroyed. From here on `c_`
    // must not be used; TearDown() goes through `r_` alone.
    Componente_t *c = comp_desenlazaHijo(r_, c_);
    comp_destruye(&c);
    // The handler's datum is released with its component even though it held no registration; what
    // must not happen is a call that takes the registration away.
    EXPECT_EQ(g_lineas, Lineas({"destruyeDato C"}));
    EXPECT_EQ(regdrop_hayRegistro(), CIERTO) << "a handler that was never registered ends nothing";
    EXPECT_EQ(headless_diario_cuenta("quitaDestinoDropFicheros"), 0u);

    g_lineas.clear();
    comp_cerrar(r_);
    // Ends a, which holds the registration, along with the rest of the tree. This time the datum
    // goes and the native layer is told, once.
    comp_destruye(&r_);
    EXPECT_EQ(g_lineas, Lineas({"destruyeDato A"}));
    EXPECT_EQ(regdrop_hayRegistro(), FALSO);
    EXPECT_EQ(headless_diario_cuenta("quitaDestinoDropFicheros"), 1u);
    EXPECT_EQ(headless_drop_registrado(nullptr, nullptr, nullptr, nullptr, nullptr), FALSO);
}

// Registering a component again replaces its handler: the new host functions
// serve the registration made when it opens.
TEST_F(DropFilesTest, RegisteringAgainReplacesTheHandler)
{
    registra(a_, "A");
    registra(a_, "A2");
    // The first datum is destroyed at the moment of replacement, before anything opens, and not at
    // the end with the tree.
    EXPECT_EQ(g_lineas, Lineas({"destruyeDato A"}));
    g_lineas.clear();
    comp_abrir(r_);
    Nativo n;
    ASSERT_TRUE(nativo(&n));
    ArrCadenaU *ninguno = arr_CreaCadenaU(0);
    n.procesa(n.registro, ninguno, 1, 2);
    arr_DestruyeCadenaU(&ninguno);
    // A single line shows that the replaced handler gets nothing, and that an empty list of files
    // still reaches the host.
    EXPECT_EQ(g_lineas, Lineas({"procesa A2 [] 1,2"}));
}

TEST_F(DropFilesTest, TheHostsThreeFunctionsAreRequired)
{
    // Each call leaves out one function and gives the other two, so the message shows which one
    // was missed. The datum and its destructor are null, which leaves no memory to release after
    // the refusal.
    EXPECT_ERROR_INTERNO(dropfiles_nousar_estableceDestinoDeDropFiles(a_, nullptr, nullptr, se_acepta, procesa, nullptr),
                         "(dropfiles->funcion_sonValidosDropFiles) != NULL");
    EXPECT_ERROR_INTERNO(dropfiles_nousar_estableceDestinoDeDropFiles(a_, nullptr, son_validos, nullptr, procesa, nullptr),
                         "(dropfiles->funcion_seAceptaDropFiles) != NULL");
    EXPECT_ERROR_INTERNO(
        dropfiles_nousar_estableceDestinoDeDropFiles(a_, nullptr, son_validos, se_acepta, nullptr, nullptr),
        "(dropfiles->funcion_procesaDropFiles) != NULL");
}

} // namespace
