// Drag and drop inside the application, driven by the source's mouse events
// on an open tree: when a drag starts, which target registration takes the
// data by kind, the cursors shown, what each callback sees, and that a drag
// under way keeps plain mouse events from the source's later receivers.
#include "arbol_prueba.h"

#include <vestrol/dragdrop.h>
#include <vestrol/evtraton.h>
#include <vestrol/inputevt.h>
#include <vestrol/rcpraton.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// The record, in call order: the callbacks ("<callback> <registration>[: <data>]"),
// the captures of the source ("captura <on> <cursor>") and what the source's
// later mouse receiver saw ("despues <kind>").
Lineas g_lineas;
// Index of the first entry of the headless journal not read yet. It moves on as entries are read,
// and abre() sets it to the end of the journal.
ubulong g_vistas = 0;
std::map<std::string, UBBOOL> g_acepta; // answer of each target registration's mueveDrop
std::map<std::string, std::function<void()>> g_al_soltar; // run inside a target's accionDrop

// The captures reach the record from the headless journal, not from a callback, so they have to be
// fetched. Entries for other functions are passed over but still count as read.
void recoge_capturas()
{
    for (ubulong num = headless_diario_num_entradas(); g_vistas < num; g_vistas++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(g_vistas, &funcion, &id, &args);
        if (std::string(funcion) == "capturaRaton") {
            std::string a = args;
            // Without its commas an argument list such as "1, 12" gives the line "captura 1 12".
            a.erase(std::remove(a.begin(), a.end(), ','), a.end());
            g_lineas.push_back("captura " + a);
        }
    }
}

// Fetches the pending captures before adding the line. That keeps the true order between captures
// and callbacks; fetched later, a capture made before a callback would be listed after it.
void anota(const std::string &linea)
{
    recoge_capturas();
    g_lineas.push_back(linea);
}

// Hands over the record and empties it, so a second call in a test shows just what happened since
// the first. The fetch at the start brings in captures made after the last callback.
Lineas lineas()
{
    recoge_capturas();
    Lineas l = g_lineas;
    g_lineas.clear();
    return l;
}

// A registration's datum: its name (a static text).
void *datum(const char *nombre)
{
    // The block stores the pointer, not the letters: `sizeof(nombre)` is the size of a pointer.
    // The name must therefore outlive the registration, as the literals used here do.
    return ubixspy_parametro(1, sizeof(nombre), &nombre);
}

const char *nombre_de(void *datos)
{
    const char *nombre = nullptr;
    ubixspy_parametro_lee(datos, 0, &nombre, sizeof(nombre));
    return nombre;
}

// What a target callback receives: the data and its own datum.
std::string lee_bloque(void *bloque)
{
    // Position 0 of the block holds the dragged data and position 1 the registration's datum. The
    // data may be null, as the expected "saleDrop D" lines show, and then just the name is
    // written.
    void *dato = nullptr, *datos = nullptr;
    ubixspy_parametro_lee(bloque, 0, &dato, sizeof(dato));
    ubixspy_parametro_lee(bloque, 1, &datos, sizeof(datos));
    return std::string(nombre_de(datos)) + (dato != nullptr ? std::string(": ") + static_cast<char *>(dato) : "");
}

// Makes a new text on each call. The target's destruye_dato releases it, so each "accionDrag" line
// in the expected records has a matching "destruye" line.
void *accion_drag(void *datos)
{
    anota(std::string("accionDrag ") + nombre_de(datos));
    return cad_copia_cadena((std::string("data of ") + nombre_de(datos)).c_str());
}

UBBOOL se_puede_no(void *datos)
{
    anota(std::string("sePuedeHacerDrag ") + nombre_de(datos));
    return FALSO;
}

// The line is written before the hook runs, because the hook may destroy the whole tree, and
// `bloque` is not read again after it.
void accion_drop(void *bloque)
{
    anota("accionDrop " + lee_bloque(bloque));
    void *datos = nullptr;
    ubixspy_parametro_lee(bloque, 1, &datos, sizeof(datos));
    // Looked up with find, as operator[] would insert an empty function, and calling that throws.
    auto it = g_al_soltar.find(nombre_de(datos));
    if (it != g_al_soltar.end())
        it->second();
}

// A registration without an entry in `g_acepta` accepts, so a test sets an answer just for the
// target that is to refuse.
UBBOOL mueve_drop(void *bloque)
{
    anota("mueveDrop " + lee_bloque(bloque));
    void *datos = nullptr;
    ubixspy_parametro_lee(bloque, 1, &datos, sizeof(datos));
    auto it = g_acepta.find(nombre_de(datos));
    return it != g_acepta.end() ? it->second : CIERTO;
}

void sale_drop(void *bloque)
{
    anota("saleDrop " + lee_bloque(bloque));
}

// The text goes into the record first, while it can still be read.
void destruye_dato(void **dato)
{
    anota(std::string("destruye ") + static_cast<char *>(*dato));
    ubixstr_destruye(reinterpret_cast<char **>(dato));
}

void despues(EventoRaton_t *evt, void *)
{
    anota("despues " + std::to_string(evtraton_getTipo(evt)));
}

// `nombre` becomes the datum that identifies the registration in the record; `tipo` and `subTipo`
// are what the matching compares. A null `subTipo` counts as equal to an empty one.
struct Registro {
    const char *nombre;
    const char *tipo;
    const char *subTipo;
};

class DragDropTest : public VstTestToolkit {
protected:
    // The globals outlive a test, so they are emptied here; an answer or hook left from an earlier
    // test would otherwise act in the next. The tree is one panel with the source and two possible
    // targets as siblings. It stays closed, so that tests can register before abre().
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_lineas.clear();
        g_acepta.clear();
        g_al_soltar.clear();
        r_ = panel("r");
        fuente_ = hoja(IT_EDITTEXT, "fuente", r_);
        destino_ = hoja(IT_LISTA, "destino", r_);
        otro_ = hoja(IT_BOTON, "otro", r_);
    }

    // Tests with a table of cases also call this themselves, followed by SetUp(), to get a new
    // tree for each case. `r_` is null when a drop callback has already destroyed the tree, and
    // then there is nothing left to close.
    void TearDown() override
    {
        if (r_ != nullptr) {
            comp_cerrar(r_);
            comp_destruye(&r_);
        }
        VstTestToolkit::TearDown();
    }

    // Registers on the source in list order, which counts when several kinds could match. A null
    // `sePuede` leaves the source without a question to answer before a drag.
    void fuentes(std::initializer_list<Registro> registros, dragdrop_sePuedeHacerDrag_t sePuede = nullptr)
    {
        for (const Registro &reg : registros)
            dragdrop_nousar_estableceFuenteDeDrag(fuente_, reg.tipo, reg.subTipo, accion_drag, sePuede,
                                                  datum(reg.nombre));
    }

    // The two flags leave out the optional callbacks, which shortens the expected record.
    // accion_drop and destruye_dato are passed in all cases because a registration without either
    // is refused.
    void destinos(Componente_t *comp, std::initializer_list<Registro> registros, bool conMueve = true,
                  bool conSale = true)
    {
        for (const Registro &reg : registros)
            dragdrop_nousar_estableceDestinoDeDrop(comp, reg.tipo, reg.subTipo, accion_drop,
                                                   conMueve ? mueve_drop : nullptr, conSale ? sale_drop : nullptr,
                                                   destruye_dato, datum(reg.nombre));
    }

    // Opens the tree and clears the record; the later receiver of the source logs.
    void abre()
    {
        // Added after the test's drag registrations, so it stands behind them: an event that the
        // drag consumes leaves no "despues" line, and one that it lets through does.
        comp_anadeReceptorRaton(fuente_, rcpraton_creaConDato(despues, despues, despues, despues, despues, despues,
                                                              despues, nullptr, despues, nullptr, nullptr));
        comp_abrir(r_);
        // Skips what opening the tree wrote in the journal, so the record starts with the gesture.
        // Registrations belong before this call, and events after it.
        g_vistas = headless_diario_num_entradas();
        g_lineas.clear();
    }

    // A mouse event of the source; `bajo` is what the source finds under the pointer.
    void raton(ubulong tipo, ubulong boton, ublong x, ublong y, Componente_t *bajo = nullptr)
    {
        // Has to be set before the event is processed, as the drag asks what lies under the
        // pointer. The event itself goes to the source even when the pointer is over another
        // component. In these tests kind 1 is a press, 2 a release, 5 a move with the button held
        // and 7 leaving the source.
        headless_establece_componente_en_posicion(fuente_, bajo != nullptr ? bajo : fuente_);
        InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
        EventoRaton_t *evt = evtraton_crea(fuente_, tipo, boton, x, y, 0, mods, FALSO);
        inputevt_destruye(&mods);
        comp_procesaEventoDeRaton(fuente_, &evt, nullptr);
    }

    // Press at (5, 5) and drag 20 pixels right: the drag starts.
    void empieza()
    {
        raton(1, 1, 5, 5);
        raton(5, 1, 25, 5);
    }

    // `r_` is the root and the others are its children, so destroying it ends them all and their
    // pointers must not be used afterwards.
    Componente_t *r_ = nullptr, *fuente_ = nullptr, *destino_ = nullptr, *otro_ = nullptr;
};

// ---------------------------------------------------------------------------
// Kinds

// The first pair of equal kind and sub-kind takes the data: sources in order
// of registration, for each the targets in order.
TEST_F(DragDropTest, TheDataGoToTheFirstTargetRegistrationOfTheSameKind)
{
    // In the case "sources first", F1 is of kind A, D1 of kind B and D2 of kind A. F1 is tried
    // against D1, then D2, and matches there, so the pair is F1 with D2 although F2 and D1 would
    // also match.
    struct Caso {
        const char *nombre;
        std::vector<Registro> fuentes, destinos;
        const char *fuenteElegida; // nullptr: no pair
        const char *destinoElegido;
    } casos[] = {
        {"text to text", {{"F", "WCHAR", nullptr}}, {{"D", "WCHAR", nullptr}}, "F", "D"},
        {"no sub-kind and an empty one match", {{"F", "WCHAR", nullptr}}, {{"D", "WCHAR", ""}}, "F", "D"},
        {"a sub-kind on one side only", {{"F", "WCHAR", nullptr}}, {{"D", "WCHAR", "linea"}}, nullptr, nullptr},
        {"equal sub-kinds", {{"F", "struct listab_datos_drag_drop_t", "Pieza"}},
         {{"D", "struct listab_datos_drag_drop_t", "Pieza"}}, "F", "D"},
        {"different sub-kinds", {{"F", "struct listab_datos_drag_drop_t", "Pieza"}},
         {{"D", "struct listab_datos_drag_drop_t", "Tubo"}}, nullptr, nullptr},
        {"different kinds", {{"F", "WCHAR", nullptr}}, {{"D", "struct listab_datos_drag_drop_t", nullptr}}, nullptr,
         nullptr},
        {"sources first: the first source's kind wins", {{"F1", "A", nullptr}, {"F2", "B", nullptr}},
         {{"D1", "B", nullptr}, {"D2", "A", nullptr}}, "F1", "D2"},
        {"the first target of that kind", {{"F", "A", nullptr}}, {{"D1", "A", nullptr}, {"D2", "A", nullptr}}, "F",
         "D1"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        for (const Registro &f : caso.fuentes)
            fuentes({f});
        for (const Registro &d : caso.destinos)
            destinos(destino_, {d}, false, false);
        abre();
        empieza();
        raton(5, 1, 40, 5, destino_);
        raton(2, 1, 40, 5, destino_);
        // The press reaches the later receiver; the move that starts the drag does not, and shows
        // instead as a capture with cursor 12.
        Lineas esperado = {"despues 1", "captura 1 12"};
        if (caso.fuenteElegida != nullptr) {
            std::string dato = std::string("data of ") + caso.fuenteElegida;
            // Over the matching target the cursor is 13. These targets have no mueveDrop, so the
            // data are first made at the release, handed to the drop and destroyed right after it.
            esperado.insert(esperado.end(), {"captura 1 13", "captura 0 13",
                                             std::string("accionDrag ") + caso.fuenteElegida,
                                             std::string("accionDrop ") + caso.destinoElegido + ": " + dato,
                                             "destruye " + dato, "captura 0 13"});
        } else {
            // Without a pair the cursor over the component is 3, and the release makes no data and
            // calls nobody.
            esperado.insert(esperado.end(), {"captura 1 3", "captura 0 13", "captura 0 13"});
        }
        EXPECT_EQ(lineas(), esperado);
        // Registrations stay with their components, so without a new tree each case would also
        // match against those of the cases before it. The test's own TearDown at the end closes
        // the last tree made here.
        TearDown();
        SetUp();
    }
}

// A registration keeps its own kind texts: the owner may free its texts
// (a list's document type) while the registration lives on.
TEST_F(DragDropTest, RegistrationsKeepTheirKindTextsWhenTheCallerFreesIts)
{
    char *tipo = cad_copia_cadena("struct listab_datos_drag_drop_t");
    char *subTipo = cad_copia_cadena("Pieza");
    fuentes({{"F", tipo, subTipo}});
    destinos(destino_, {{"D", tipo, subTipo}}, false, false);
    // Freed before the tree opens and before the gesture, so the matching that follows can rely
    // just on what the registrations hold themselves.
    ubixstr_destruye(&tipo);
    ubixstr_destruye(&subTipo);
    abre();
    empieza();
    raton(5, 1, 40, 5, destino_);
    raton(2, 1, 40, 5, destino_);
    EXPECT_EQ(lineas(), (Lineas{"despues 1", "captura 1 12", "captura 1 13", "captura 0 13", "accionDrag F",
                                "accionDrop D: data of F", "destruye data of F", "captura 0 13"}));
}

// ---------------------------------------------------------------------------
// The gesture

TEST_F(DragDropTest, ADragStartsBeyondTenPixelsOnOneAxisWithAButtonHeld)
{
    // The press is at (5, 5). Moving to (15, 15) is 10 on both axes and starts nothing, while 16
    // or -6 on one axis is 11 and does. The axes are not added together. Button 3 works as button
    // 1 does, and button 0, none held, starts nothing at any distance.
    struct Caso {
        ublong x, y;
        ubulong boton;
        bool empieza;
    } casos[] = {
        {15, 15, 1, false}, {16, 5, 1, true}, {5, 16, 1, true}, {-6, 5, 1, true},
        {5, -5, 1, false},  {5, -6, 3, true}, {30, 30, 0, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.x) + ", " + std::to_string(caso.y) + " button " + std::to_string(caso.boton));
        fuentes({{"F", "WCHAR", nullptr}});
        abre();
        raton(1, 1, 5, 5);
        raton(5, caso.boton, caso.x, caso.y);
        // A move that starts no drag goes on to the later receiver as kind 5; one that starts it
        // is consumed.
        Lineas esperado = caso.empieza ? Lineas{"despues 1", "captura 1 12"} : Lineas{"despues 1", "despues 5"};
        EXPECT_EQ(lineas(), esperado);
        TearDown();
        SetUp();
    }
}

TEST_F(DragDropTest, LeavingTheSourceWithTheButtonHeldStartsTheDragAtOnce)
{
    // Both conditions are needed, an earlier press on the source and a button still held. When
    // either is missing, the event passes to the later receiver as kind 7.
    struct Caso {
        const char *nombre;
        ubulong boton;
        bool pulsado;
        Lineas esperado;
    } casos[] = {
        {"after a press, with a button", 1, true, {"despues 1", "captura 1 12"}},
        {"after a press, no button", 0, true, {"despues 1", "despues 7"}},
        {"no press", 1, false, {"despues 7"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        fuentes({{"F", "WCHAR", nullptr}});
        abre();
        if (caso.pulsado)
            raton(1, 1, 5, 5);
        raton(7, caso.boton, 50, 50);
        EXPECT_EQ(lineas(), caso.esperado);
        TearDown();
        SetUp();
    }
}

TEST_F(DragDropTest, ASourceThatRefusesNowStartsNoDragAndForgetsThePress)
{
    fuentes({{"F", "WCHAR", nullptr}}, se_puede_no);
    abre();
    raton(1, 1, 5, 5);
    raton(5, 1, 30, 5);
    // This is 55 pixels from the press, yet the source is not asked a second time: its refusal on
    // the move before also dropped the press. Both moves reach the later receiver.
    raton(5, 1, 60, 5);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "sePuedeHacerDrag F", "despues 5", "despues 5"}));
}

// Over a target whose mueveDrop says no the cursor is 12, yet the release
// still drops there; the target then hears that the pointer left.
TEST_F(DragDropTest, ATargetThatWouldRefuseStillTakesTheDrop)
{
    fuentes({{"F", "WCHAR", nullptr}});
    destinos(destino_, {{"D", "WCHAR", nullptr}});
    g_acepta["D"] = FALSO;
    abre();
    empieza();
    raton(5, 1, 40, 5, destino_);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "captura 1 12", "accionDrag F", "mueveDrop D: data of F",
                                "destruye data of F", "captura 1 12"}))
        << "the data made for the question are destroyed right after the answer";
    // The data are made again for the drop, since those of the question are already gone. saleDrop
    // comes after the drop and carries no data.
    raton(2, 1, 40, 5, destino_);
    EXPECT_EQ(lineas(), Lineas({"captura 0 13", "accionDrag F", "accionDrop D: data of F", "destruye data of F",
                                "saleDrop D", "captura 0 13"}));
}

TEST_F(DragDropTest, MovingFromTargetToTargetTellsTheOldOneItWasLeft)
{
    fuentes({{"F", "WCHAR", nullptr}});
    destinos(destino_, {{"D", "WCHAR", nullptr}});
    // This target has saleDrop but no mueveDrop. Moving over it makes no data at all, as there is
    // no question to put to it.
    destinos(otro_, {{"O", "WCHAR", nullptr}}, false);
    abre();
    empieza();
    raton(5, 1, 40, 5, destino_);
    raton(5, 1, 41, 5, destino_);
    raton(5, 1, 80, 5, otro_);
    raton(5, 1, 2, 2, fuente_);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "captura 1 12",
                                "accionDrag F", "mueveDrop D: data of F", "destruye data of F", "captura 1 13",
                                "accionDrag F", "mueveDrop D: data of F", "destruye data of F", "captura 1 13",
                                "saleDrop D", "captura 1 13",
                                "saleDrop O", "captura 1 12"}))
        << "mueveDrop is asked on every move; a target without it shows 13; the source itself 12";
}

TEST_F(DragDropTest, ASecondPressDuringADragEndsItWithoutADrop)
{
    fuentes({{"F", "WCHAR", nullptr}});
    destinos(destino_, {{"D", "WCHAR", nullptr}}, false);
    abre();
    empieza();
    raton(5, 1, 40, 5, destino_);
    // Another button pressed during the drag cancels it: the target hears that it was left, the
    // capture ends and no data are made. The press itself is consumed, but the release after it
    // passes, because by then no drag is under way.
    raton(1, 3, 40, 5, destino_);
    raton(2, 3, 40, 5, destino_);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "captura 1 12", "captura 1 13", "saleDrop D", "captura 0 13", "despues 2"}));
}

TEST_F(DragDropTest, ReleasingOverAComponentThatIsNoTargetCallsNoTarget)
{
    fuentes({{"F", "WCHAR", nullptr}});
    destinos(destino_, {{"D", "WCHAR", nullptr}});
    abre();
    empieza();
    // The cursor is 3 here, as no registration of this component matches. The record has neither
    // data nor a saleDrop.
    raton(5, 1, 80, 5, otro_);
    raton(2, 1, 80, 5, otro_);
    raton(3, 1, 80, 5, otro_);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "captura 1 12", "captura 1 3", "captura 0 13", "captura 0 13", "despues 3"}))
        << "after the drag, clicks reach the later receivers again";
}

// While a drag is under way, clicks, double clicks and plain moves on the
// source are consumed; before it they pass.
TEST_F(DragDropTest, ADragKeepsPlainMouseEventsFromLaterReceivers)
{
    fuentes({{"F", "WCHAR", nullptr}});
    abre();
    for (ubulong tipo : {3, 4, 6})
        raton(tipo, 1, 5, 5);
    EXPECT_EQ(lineas(), Lineas({"despues 3", "despues 4", "despues 6"}));
    empieza();
    // Of these four, kind 9 is the one that still passes during the drag. The "despues 1" in the
    // record comes from the press inside empieza().
    for (ubulong tipo : {3, 4, 6, 9})
        raton(tipo, 1, 30, 5);
    EXPECT_EQ(lineas(), Lineas({"despues 1", "captura 1 12", "despues 9"}));
}

Componente_t *g_destino_consultado = nullptr;
// Filled by the drop hook and read after the gesture; it stays null if the hook does not run.
Componente_t *g_origen_visto = nullptr;

TEST_F(DragDropTest, ATargetCallbackKnowsTheSourceOfTheDrag)
{
    fuentes({{"F", "WCHAR", "texto"}});
    destinos(destino_, {{"D", "WCHAR", "texto"}}, false, false);
    g_destino_consultado = destino_;
    // The question is put from inside accionDrop, as it has an answer just while a drag is being
    // delivered to that target. The kind and the sub-kind must both be those of the registration:
    // a null sub-kind does not equal "texto" and raises the internal error.
    g_al_soltar["D"] = [] {
        g_origen_visto = dragdrop_nousar_dameOrigen(g_destino_consultado, "WCHAR", "texto");
        EXPECT_ERROR_INTERNO(dragdrop_nousar_dameOrigen(g_destino_consultado, "WCHAR", nullptr),
                             "i_cadenas_iguales(subTipo_dato, destino->subTipo_dato)==CIERTO");
    };
    abre();
    empieza();
    // There was no move over the target before this, so the target is also found at the release
    // itself.
    raton(2, 1, 40, 5, destino_);
    EXPECT_EQ(g_origen_visto, fuente_);
    EXPECT_ERROR_INTERNO(dragdrop_nousar_dameOrigen(destino_, "WCHAR", "texto"), "(destino) != NULL")
        << "outside a target callback there is no drag being delivered";
}

// A target that destroys the tree from its drop callback ends the gesture quietly.
TEST_F(DragDropTest, ATargetMayDestroyTheTreeWhileTakingTheDrop)
{
    fuentes({{"F", "WCHAR", nullptr}});
    destinos(destino_, {{"D", "WCHAR", nullptr}});
    // Points to the fixture's own field, so comp_destruye sets `r_` to null and TearDown() does
    // not touch the tree again.
    Componente_t **raiz = &r_;
    g_al_soltar["D"] = [raiz] {
        comp_cerrar(*raiz);
        comp_destruye(raiz);
    };
    abre();
    empieza();
    raton(2, 1, 40, 5, destino_);
    Lineas l = lineas();
    // Stops the test when the record is too short for the index `size() - 2` below.
    ASSERT_GE(l.size(), 3u);
    // The data are still destroyed once the tree is gone, and nothing follows: neither the
    // saleDrop that this target registered nor a last capture.
    EXPECT_EQ(l[l.size() - 2], "accionDrop D: data of F");
    EXPECT_EQ(l.back(), "destruye data of F");
    EXPECT_EQ(r_, nullptr);
}

TEST_F(DragDropTest, RegistrationsThatBreakTheRulesAreRefused)
{
    auto drop = accion_drop;
    EXPECT_ERROR_INTERNO(dragdrop_nousar_estableceFuenteDeDrag(fuente_, nullptr, nullptr, accion_drag, nullptr, nullptr),
                         "(datosDrag->tipo_dato) != NULL");
    EXPECT_ERROR_INTERNO(dragdrop_nousar_estableceFuenteDeDrag(fuente_, "A", nullptr, nullptr, nullptr, nullptr),
                         "accionDrag != NULL");
    // The data come from the source's accionDrag and the target's function releases them, so a
    // target that takes drops must bring one.
    EXPECT_ERROR_INTERNO(dragdrop_nousar_estableceDestinoDeDrop(destino_, "A", nullptr, drop, nullptr, nullptr,
                                                                nullptr, nullptr),
                         "datosDrag->destruye != NULL");
    EXPECT_ERROR_INTERNO(dragdrop_nousar_estableceDestinoDeDrop(destino_, "A", nullptr, nullptr, mueve_drop, nullptr,
                                                                destruye_dato, nullptr),
                         "accionDrop != NULL");
    // A refused registration leaves no trace: neither component has got a list.
    EXPECT_EQ(fuente_->fuentesDrag, nullptr);
    EXPECT_EQ(destino_->destinosDrop, nullptr);
}

} // namespace
