// The component tree: linking preconditions and modes, unlinking and removal,
// the desktop fit test, lookups, container set-up and the three walks (with
// visitors that change the tree under them).
#include "arbol_prueba.h"
#include "core/vestrol_int.h"

#include <vestrol/dispmgr.h>
#include <vestrol/rcpdibujo.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace arbolprueba;
using Lineas = std::vector<std::string>;

// Each test starts with an empty layout-manager journal. The event record of registro() is not
// reset here, so a test that reads it must call limpia() first, which also sets the native slots
// to keep.
class ArbolTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vsttest::disp_diario_limpia();
    }
};

// ---------------------------------------------------------------------------
// Linking

TEST_F(ArbolTest, LinkingPreconditionsAreInternalErrorsThatLeaveTheTreeAsItWas)
{
    // The tree is r [ m [ h ] ], with s and n outside it. One tree serves the whole table because
    // every refused call has to leave it untouched; if one did link s, the later cases would fail
    // on its parent instead.
    Componente_t *raiz = panel("r");
    Componente_t *medio = panel("m", raiz);
    Componente_t *hoja1 = hoja(IT_BOTON, "h", medio);
    Componente_t *suelto = hoja(IT_BOTON, "s");
    Componente_t *noContenedor = hoja(IT_BOTON, "n");
    callback_t *vacio = nullptr;

    // texto is the condition the internal error must quote. Two cases expect "padre != hijo": r
    // linked into itself, and r linked under its own child m, which would close a cycle. The
    // insertion at 2 fails because m has one child, so 1 is the last index allowed.
    struct Caso {
        const char *texto;
        std::function<void()> llamada;
    } casos[] = {
        {"(hijo) != NULL", [&] { comp_anadeHijo(medio, nullptr); }},
        {"hijo->padre == NULL", [&] { comp_anadeHijo(raiz, hoja1); }},
        {"padre != hijo", [&] { comp_anadeHijo(raiz, raiz); }},
        {"padre != hijo", [&] { comp_anadeHijo(medio, raiz); }},
        {"indice != ULONG_MAX", [&] { comp_setHijo(medio, suelto, UB_ULONG_MAX); }},
        {"arr_GetPunteroST(comp->hijos, indice, Componente_t) == NULL", [&] { comp_setHijo(medio, suelto, 0); }},
        {"arr_GetPunteroST(comp->hijos, indice, Componente_t) == NULL",
         [&] { comp_setHijo_desenlazado_y_no_borrado(medio, suelto, 0); }},
        {"indice <= numHijos", [&] { comp_insertaHijo(medio, suelto, 2); }},
        {"(cb) != NULL", [&] { comp_anadeHijoConCallback(medio, suelto, nullptr); }},
        {"(*cb) != NULL", [&] { comp_anadeHijoConCallback(medio, suelto, &vacio); }},
        {"sePudoAnyadir_ancho != NULL",
         [&] {
             UBBOOL alto;
             comp_anadeHijoEx(medio, suelto, COMP_ENLACE_ANADE, 0, 0, 0, 0, 0, nullptr, nullptr, &alto);
         }},
        {"pos != ULONG_MAX", [&] { comp_getIndiceHijo(medio, suelto); }},
        {"pos != ULONG_MAX", [&] { comp_desenlazaHijo(raiz, hoja1); }},
        {"pos != ULONG_MAX", [&] { comp_desenlazaHijo_sinBorrar(raiz, hoja1); }},
        {"comp->hijos == NULL", [&] { comp_nousar_creaHijos(medio); }},
        {"comp->hijos != NULL", [&] { comp_getHijo(noContenedor, 0); }},
        {"comp->hijos != NULL", [&] { comp_setPropagaRedisposicion(noContenedor, FALSO); }},
    };
    for (const Caso &caso : casos) {
        EXPECT_ERROR_INTERNO(caso.llamada(), caso.texto);
        EXPECT_EQ(lugares(medio), Lineas({"h"})) << caso.texto;
        EXPECT_EQ(comp_getPadre(suelto), nullptr) << caso.texto;
    }
    EXPECT_EQ(lugares(raiz), Lineas({"m"}));

    // A component with a layout manager but no children array.
    comp_setDispMgr(noContenedor, vsttest::crea_disp_diario({.nombre = "n"}));
    EXPECT_ERROR_INTERNO(comp_nousar_creaHijos(noContenedor), "comp->dispMgr == NULL");

    // n and s were never linked, so raiz does not take them along as it does m and h.
    comp_destruye(&noContenedor);
    comp_destruye(&suelto);
    comp_destruye(&raiz);
}

void nada(void *) {}

// Each mode puts the child into its place; all but mode 2 tell the layout
// manager, then the parent's receivers.
TEST_F(ArbolTest, LinkingModesPlaceTheChildAndTellWhoTheyShould)
{
    // lugares writes "-" for an empty place. Setting index 4 with two children gives a, b, two
    // gaps and c, and comp_getNumHijos counts the gaps, so 5 is expected.
    struct Caso {
        const char *que;
        std::function<void(Componente_t *p, Componente_t *c)> enlaza;
        Lineas lugares;
        Lineas registro;
    } casos[] = {
        {"append", [](Componente_t *p, Componente_t *c) { comp_anadeHijo(p, c); }, {"a", "b", "c"},
         {"anadeHijo Boton_c", "hijoAnadido p"}},
        {"insert first", [](Componente_t *p, Componente_t *c) { comp_insertaHijo(p, c, 0); }, {"c", "a", "b"},
         {"anadeHijo Boton_c", "hijoAnadido p"}},
        {"insert at the end", [](Componente_t *p, Componente_t *c) { comp_insertaHijo(p, c, 2); }, {"a", "b", "c"},
         {"anadeHijo Boton_c", "hijoAnadido p"}},
        {"two places beyond the end", [](Componente_t *p, Componente_t *c) { comp_setHijo(p, c, 4); },
         {"a", "b", "-", "-", "c"}, {"anadeHijo Boton_c", "hijoAnadido p"}},
        {"into the end place", [](Componente_t *p, Componente_t *c) { comp_setHijo(p, c, 2); }, {"a", "b", "c"},
         {"anadeHijo Boton_c", "hijoAnadido p"}},
        {"untold, beyond the end", [](Componente_t *p, Componente_t *c) { comp_setHijo_desenlazado_y_no_borrado(p, c, 3); },
         {"a", "b", "-", "c"}, {}},
        {"with a callback",
         [](Componente_t *p, Componente_t *c) {
             callback_t *cb = callback_nousar_crea((void (*)(void))nada, ubixspy_nousar_malloc(8));
             comp_anadeHijoConCallback(p, c, &cb);
             // The pointer is cleared, so the caller no longer owns the callback.
             EXPECT_EQ(cb, nullptr);
         },
         {"a", "b", "c"}, {"anadeHijo Boton_c callback", "hijoAnadido p"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        Componente_t *p = panel("p");
        hoja(IT_BOTON, "a", p);
        hoja(IT_BOTON, "b", p);
        Componente_t *c = hoja(IT_BOTON, "c");
        escucha(p, {EVTCOMP_HIJO_ANADIDO});
        vsttest::disp_diario_limpia();
        registro().limpia({});
        caso.enlaza(p, c);

        EXPECT_EQ(lugares(p), caso.lugares);
        EXPECT_EQ(comp_getNumHijos(p), caso.lugares.size());
        EXPECT_EQ(comp_getPadre(c), p);
        Lineas todo = vsttest::disp_diario();
        for (const std::string &linea : registro().lineas())
            todo.push_back(linea);
        EXPECT_EQ(todo, caso.registro);
        comp_destruye(&p);
    }
}

// Linking and unlinking forget the cached sizes of the parent and of every
// ancestor above it; the child keeps its own.
TEST_F(ArbolTest, LinkingAndUnlinkingForgetTheSizesUpTheLine)
{
    // r [ m [ a ], o ]: h is linked under a, so the forgetting has to climb a, m and r and leave
    // o, which is beside that line, alone.
    Componente_t *raiz = panel("r");
    Componente_t *medio = panel("m", raiz);
    Componente_t *abajo = panel("a", medio);
    Componente_t *otra = panel("o", raiz);
    Componente_t *hijo = hoja(IT_BOTON, "h");
    comp_setDimMinimaExigida(hijo, 30, 20);

    // The steps depend on one another: the first links h, the second takes it out together with
    // its place, and the third needs place 0 free. After it h is linked again, so raiz destroys it
    // at the end.
    struct Paso {
        const char *que;
        std::function<void()> paso;
    } pasos[] = {
        {"link", [&] { comp_anadeHijo(abajo, hijo); }},
        {"unlink", [&] { comp_desenlazaHijo(abajo, hijo); }},
        {"link untold", [&] { comp_setHijo_desenlazado_y_no_borrado(abajo, hijo, 0); }},
    };
    for (const Paso &paso : pasos) {
        ubulong ancho, alto;
        // comp_getDimMinima works the sizes out and stores them; comp_getDimensionMinima below
        // reads what is stored, where UB_INT_MAX stands for a forgotten size. Without this refill
        // the second step could pass on leftovers of the first.
        for (Componente_t *c : {raiz, otra, hijo})
            comp_getDimMinima(c, &ancho, &alto);
        paso.paso();
        for (Componente_t *c : {raiz, medio, abajo}) {
            comp_getDimensionMinima(c, &ancho, &alto);
            EXPECT_EQ(ancho, (ubulong)UB_INT_MAX) << paso.que << " " << nombre(c);
        }
        comp_getDimensionMinima(otra, &ancho, &alto);
        EXPECT_EQ(ancho, 0u) << paso.que << ": a sibling line keeps its sizes";
        comp_getDimensionMinima(hijo, &ancho, &alto);
        EXPECT_EQ(ancho, 30u) << paso.que;
    }
    comp_destruye(&raiz);
}

// A place emptied without telling and filled again the same way leaves the
// tree as it was, with no event and no layout-manager call.
TEST_F(ArbolTest, UntoldUnlinkAndRelinkRestoreTheTreeSilently)
{
    Componente_t *p = panel("p");
    hoja(IT_BOTON, "a", p);
    Componente_t *b = hoja(IT_BOTON, "b", p);
    hoja(IT_BOTON, "c", p);
    escucha(p, {EVTCOMP_HIJO_ANADIDO, EVTCOMP_HIJO_QUITADO});
    vsttest::disp_diario_limpia();
    registro().limpia({});

    // Unlike comp_desenlazaHijo, this keeps the place: c stays at index 2 and index 1 is left
    // empty, which is what lets b return to it below.
    EXPECT_EQ(comp_desenlazaHijo_sinBorrar(p, b), b);
    EXPECT_EQ(lugares(p), Lineas({"a", "-", "c"}));
    EXPECT_EQ(comp_getPadre(b), nullptr);
    comp_setHijo_desenlazado_y_no_borrado(p, b, 1);
    EXPECT_EQ(lugares(p), Lineas({"a", "b", "c"}));
    EXPECT_EQ(comp_getPadre(b), p);
    EXPECT_EQ(vsttest::disp_diario(), Lineas{});
    EXPECT_EQ(registro().lineas(), Lineas{});
    comp_destruye(&p);
}

// Unlinking removes the place and tells the layout manager the former index,
// then the parent; removing also hides and destroys the child.
TEST_F(ArbolTest, UnlinkingAndRemovingTellTheLayoutManagerThenTheParent)
{
    Componente_t *p = panel("p");
    hoja(IT_BOTON, "a", p);
    Componente_t *b = hoja(IT_BOTON, "b", p);
    Componente_t *c = hoja(IT_BOTON, "c", p);
    escucha(p, {EVTCOMP_HIJO_QUITADO});
    // The hidden event is listened for as well, yet only "destruccion c" is expected, because this
    // tree was never opened.
    escucha(c, {EVTCOMP_DESTRUCCION, EVTCOMP_OCULTADO});
    vsttest::disp_diario_limpia();
    registro().limpia({});

    EXPECT_EQ(comp_desenlazaHijo(p, b), b);
    EXPECT_EQ(comp_getPadre(b), nullptr);
    EXPECT_EQ(lugares(p), Lineas({"a", "c"}));
    EXPECT_EQ(vsttest::disp_diario(), Lineas({"quitaHijo Boton_b 1"}));
    EXPECT_EQ(registro().lineas(), Lineas({"hijoQuitado p"}));

    vsttest::disp_diario_limpia();
    registro().limpia({});
    comp_quitaHijo(p, &c);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(lugares(p), Lineas({"a"}));
    // c began at index 2, but unlinking b closed the gap, so the index told is 1.
    EXPECT_EQ(vsttest::disp_diario(), Lineas({"quitaHijo Boton_c 1"}));
    EXPECT_EQ(registro().lineas(), Lineas({"hijoQuitado p", "destruccion c"}));

    // comp_desenlazaHijo gave b back to the caller, so p no longer destroys it.
    comp_destruye(&b);
    comp_destruye(&p);
}

// Opening p opens b with it, and comp_quitaHijo takes only a child that is not created. The
// refusal leaves b linked, so closing and destroying p is enough to release it.
TEST_F(ArbolTest, RemovingAnOpenChildIsAnInternalError)
{
    Componente_t *p = panel("p");
    Componente_t *b = hoja(IT_BOTON, "b", p);
    comp_abrir(p);
    EXPECT_ERROR_INTERNO(comp_quitaHijo(p, &b), "(*hijo)->creado == FALSO");
    EXPECT_EQ(lugares(p), Lineas({"b"}));
    comp_cerrar(p);
    comp_destruye(&p);
}

// A child destroyed on its own leaves an empty place that lookups and walks pass over.
TEST_F(ArbolTest, ChildDestroyedDirectlyLeavesNoDanglingPlace)
{
    Componente_t *p = panel("p");
    hoja(IT_BOTON, "a", p);
    Componente_t *b = hoja(IT_BOTON, "b", p);
    hoja(IT_BOTON, "c", p);
    comp_destruye(&b);
    // Direct destruction empties the place without closing the gap, so the indices of a and c stay
    // 0 and 2.
    EXPECT_EQ(lugares(p), Lineas({"a", "-", "c"}));
    Lineas vistos;
    comp_recorre(
        p, [](Componente_t *c, void *d) { static_cast<Lineas *>(d)->push_back(nombre(c)); return CIERTO; }, &vistos,
        CIERTO, nullptr, CIERTO);
    EXPECT_EQ(vistos, Lineas({"p", "a", "c"}));
    comp_destruye(&p);
}

// ---------------------------------------------------------------------------
// Opening a child inside an open parent

// Linking into an open parent opens the child in it and shows it, unless
// re-layout is blocked; a closed parent leaves the child as it was.
TEST_F(ArbolTest, ChildLinkedIntoAnOpenParentIsOpenedAndShown)
{
    struct Caso {
        const char *que;
        bool abierto;
        bool bloqueado;
        UBBOOL creado;
        UBBOOL visible;
    } casos[] = {
        {"open parent", true, false, CIERTO, CIERTO},
        {"open parent, re-layout blocked", true, true, CIERTO, FALSO},
        {"closed parent", false, false, FALSO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        Componente_t *p = panel("p");
        if (caso.abierto)
            comp_abrir(p);
        Componente_t *b = hoja(IT_BOTON, "b");
        // Hidden beforehand, so a visible child at the end can only be the work of the linking.
        comp_setVisible(b, FALSO);
        // The block takes no component and so is not tied to p; it must be lifted in the same
        // case, or it would carry over to the next.
        if (caso.bloqueado)
            comp_bloquea_redisponer(CIERTO);
        comp_anadeHijo(p, b);
        if (caso.bloqueado) {
            comp_bloquea_redisponer(FALSO);
            // While blocked, linking only notes that a re-layout is due; this answer is how the
            // caller learns of it after lifting the block. The window is created all the same.
            EXPECT_EQ(comp_hay_que_redisponer_tras_desbloquear(), CIERTO);
        }
        EXPECT_EQ(b->creado, caso.creado);
        EXPECT_EQ(b->inicializado, caso.creado);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(b), caso.visible);
        EXPECT_EQ(headless_ventana_existe(b), caso.creado);
        comp_cerrar(p);
        comp_destruye(&p);
    }
}

// The child's windows are created at the given bounds (raised to its minimum
// size), attached deepest first, then the child is attached to the parent,
// laid out in it, initialised and told it was opened.
TEST_F(ArbolTest, OpeningAChildInAnOpenParentFollowsTheOpeningSteps)
{
    Componente_t *p = panel("p");
    comp_abrir(p);
    Componente_t *q = panel("q");
    Componente_t *b = hoja(IT_BOTON, "b", q);
    comp_setDimMinimaExigida(q, 50, 10);
    escucha(q, {EVTCOMP_ANTES_DE_CREAR, EVTCOMP_ABIERTO, EVTCOMP_MOSTRADO});
    escucha(b, {EVTCOMP_ANTES_DE_CREAR, EVTCOMP_ABIERTO});
    // Shows are watched too, through EVTCOMP_MOSTRADO and the setVisible slot, and the expected
    // list has neither, so a needless show fails the test.
    registro().limpia({"crea", "anadeHijo", "setLimites", "setVisible"});

    comp_anadeHijoConTamanyo(p, q, 5, 6, 20, 30);
    // Where the layout puts them belongs to the geometry tests.
    Lineas lineas;
    // Cuts "setLimites:q(...)" down to "setLimites:q", so the order is checked and the numbers are
    // not; other lines keep their arguments.
    for (const std::string &linea : registro().lineas())
        lineas.push_back(linea.rfind("setLimites", 0) == 0 ? linea.substr(0, linea.find('(')) : linea);
    // Creation runs from parent to child, attaching and the opened event from child to parent.
    // Each antesDeCrear comes just before its own window.
    EXPECT_EQ(lineas, Lineas({"antesDeCrear q", "crea:q", "antesDeCrear b", "crea:b", "anadeHijo:q(\"Boton_b\")",
                              "anadeHijo:p(\"Panel_q\")", "setLimites:p", "setLimites:q", "setLimites:b", "abierto b",
                              "abierto q"}));
    comp_cerrar(p);
    comp_destruye(&p);
}

// An MDI frame only attaches the child's window.
TEST_F(ArbolTest, ChildOfAnOpenMdiFrameIsOnlyAttached)
{
    Componente_t *marco = contenedor(IT_MDIFRAME, "m");
    comp_abrir(marco);
    Componente_t *b = hoja(IT_BOTON, "b");
    registro().limpia({"crea", "anadeHijo", "setVisible"});
    comp_anadeHijo(marco, b);
    // The "crea" slot is among those kept, so its absence here shows that linking did not create
    // b.
    EXPECT_EQ(registro().lineas(), Lineas({"anadeHijo:m(\"Boton_b\")"}));
    EXPECT_EQ(b->creado, FALSO);
    comp_cerrar(marco);
    comp_destruye(&marco);
}

// ---------------------------------------------------------------------------
// Desktop fit

struct CasoCabe {
    // Shared by both fit tests. ancho and alto are the minimum size demanded for the new child;
    // the two answers are kept apart because one axis may fail while the other fits.
    const char *que;
    bool abierto;
    unsigned short ancho, alto;
    UBBOOL cabeAncho, cabeAlto;
};

// 1920 by 1040 just fits, so the limit itself is allowed; 1921 or 1041 fails on its own axis only.
// The last row is far too large on both axes and fits only because the parent is closed.
const CasoCabe g_casosCabe[] = {
    {"fits", true, 1920, 1040, CIERTO, CIERTO},
    {"too wide", true, 1921, 10, FALSO, CIERTO},
    {"too high", true, 10, 1041, CIERTO, FALSO},
    {"closed parent fits anything", false, 5000, 5000, CIERTO, CIERTO},
};

// The answers per axis compare the root's minimum size with the work area;
// a child that does not fit is unlinked again and stays the caller's, one
// that fits takes the parent's enabled state.
TEST_F(ArbolTest, FitTestAnswersEachAxisAndUnlinksWhatDoesNotFit)
{
    for (const CasoCabe &caso : g_casosCabe) {
        SCOPED_TRACE(caso.que);
        Componente_t *raiz = panel("r");
        Componente_t *p = panel("p", raiz);
        hoja(IT_BOTON, "a", p);
        // Disabled so that the inheritance shows: a child that stays linked reports FALSO, one
        // sent back keeps CIERTO.
        comp_setActivo(p, FALSO);
        if (caso.abierto)
            comp_abrir(raiz);
        Componente_t *b = hoja(IT_BOTON, "b");
        comp_setDimMinimaExigida(b, caso.ancho, caso.alto);
        // 9 is neither answer, so both must be written in every case, including the closed one.
        UBBOOL cabeAncho = 9, cabeAlto = 9;
        comp_anadeHijoComprobandoEspacio(p, b, &cabeAncho, &cabeAlto);
        EXPECT_EQ(cabeAncho, caso.cabeAncho);
        EXPECT_EQ(cabeAlto, caso.cabeAlto);
        bool cabe = caso.cabeAncho == CIERTO && caso.cabeAlto == CIERTO;
        EXPECT_EQ(lugares(p), cabe ? Lineas({"a", "b"}) : Lineas({"a"}));
        EXPECT_EQ(comp_getPadre(b), cabe ? p : nullptr);
        EXPECT_EQ(comp_estaActivo(b), cabe ? FALSO : CIERTO);
        comp_cerrar(raiz);
        if (!cabe)
            comp_destruye(&b);
        comp_destruye(&raiz);
    }
}

// The taking form destroys what does not fit; the caller's pointer is cleared either way.
TEST_F(ArbolTest, AddingIfItFitsTakesTheChildOver)
{
    for (const CasoCabe &caso : g_casosCabe) {
        SCOPED_TRACE(caso.que);
        Componente_t *raiz = panel("r");
        hoja(IT_BOTON, "a", raiz);
        if (caso.abierto)
            comp_abrir(raiz);
        Componente_t *b = hoja(IT_BOTON, "b");
        comp_setDimMinimaExigida(b, caso.ancho, caso.alto);
        escucha(b, {EVTCOMP_DESTRUCCION});
        registro().limpia({});
        bool cabe = caso.cabeAncho == CIERTO && caso.cabeAlto == CIERTO;
        EXPECT_EQ(comp_anadeHijoSiCabe(raiz, &b), cabe ? CIERTO : FALSO);
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(lugares(raiz), cabe ? Lineas({"a", "b"}) : Lineas({"a"}));
        // Read before raiz is destroyed, since that would destroy a linked b too and add the same
        // line.
        EXPECT_EQ(registro().lineas(), cabe ? Lineas{} : Lineas({"destruccion b"}));
        comp_cerrar(raiz);
        comp_destruye(&raiz);
    }
}

// A parent with paint receivers makes the child's subtree transparent where
// it has no colour of its own and its kind allows it.
TEST_F(ArbolTest, ParentThatPaintsMakesTheNewSubtreeTransparent)
{
    Componente_t *p = panel("p");
    // A receiver built from null arguments is enough: having one is what makes p a painting
    // parent.
    comp_setReceptorDibujo(p, rcpdibujo_creaConDato(nullptr, nullptr, FALSO));
    Componente_t *q = panel("q");
    Componente_t *texto = hoja(IT_STTEXT, "t", q);
    Componente_t *boton = hoja(IT_BOTON, "b", q);
    Componente_t *conColor = hoja(IT_STTEXT, "c", q);
    Componente_t *campoConBorde = hoja(IT_EDITTEXT, "e", q);
    conColor->colorFondo = 0x00FF00;
    campoConBorde->tipoBorde = 1;
    comp_anadeHijo(p, q);
    // -2 means transparent and -1 is the value left when no colour was set. The panel and the
    // plain text change; the button, the coloured text and the bordered field keep what they had.
    EXPECT_EQ(q->colorFondo, -2);
    EXPECT_EQ(texto->colorFondo, -2);
    EXPECT_EQ(boton->colorFondo, -1);
    EXPECT_EQ(conColor->colorFondo, 0x00FF00);
    EXPECT_EQ(campoConBorde->colorFondo, -1);

    Componente_t *sinDibujo = panel("s");
    Componente_t *otro = hoja(IT_STTEXT, "o");
    comp_anadeHijo(sinDibujo, otro);
    EXPECT_EQ(otro->colorFondo, -1);
    comp_destruye(&sinDibujo);
    comp_destruye(&p);
}

// ---------------------------------------------------------------------------
// Lookups and set-up

TEST_F(ArbolTest, LookupsAnswerFromTheTree)
{
    // d [ p [ a, m1 [ m2 ], two gaps, b ] ] serves most lookups; c [ k ] is a second tree with no
    // dialog, where c lays out in layers and k as a box.
    Componente_t *dialogo = contenedor(IT_DIALOGO, "d");
    Componente_t *p = panel("p", dialogo);
    Componente_t *a = hoja(IT_BOTON, "a", p);
    Componente_t *marco1 = contenedor(IT_MDIFRAME, "m1", p);
    Componente_t *marco2 = contenedor(IT_MDIFRAME, "m2", marco1);
    comp_setHijo(p, hoja(IT_BOTON, "b"), 4);
    Componente_t *capas = contenedor(IT_PANEL, "c", nullptr, {.tipo = DISP_CAPA});
    Componente_t *caja = contenedor(IT_PANEL, "k", capas, {.tipo = DISP_CAJA});
    Componente_t *raro = hoja(IT_BOTON, "x");

    EXPECT_EQ(comp_getIndiceHijo(p, a), 0u);
    EXPECT_EQ(comp_getIndiceHijo(p, marco1), 1u);
    EXPECT_EQ(comp_getIndiceHijo(p, comp_getHijo(p, 4)), 4u);
    EXPECT_EQ(comp_getHijo(p, 2), nullptr);
    EXPECT_EQ(comp_esPrimerHijo(a), CIERTO);
    EXPECT_EQ(comp_esPrimerHijo(marco1), FALSO);
    EXPECT_EQ(comp_esPrimerHijo(dialogo), FALSO);
    EXPECT_EQ(vestrol_tiene_hijos(p), CIERTO);
    EXPECT_EQ(vestrol_tiene_hijos(a), FALSO);
    EXPECT_EQ(comp_getNumHijos(a), 0u);

    EXPECT_EQ(comp_getComponenteRaiz(marco2), dialogo);
    EXPECT_EQ(comp_getComponenteRaizConst(dialogo), dialogo);
    // The search starts at the component itself, so a dialog answers with itself on the next line;
    // with no dialog above, the topmost component is the answer.
    EXPECT_EQ(comp_getComponenteDialogoPadre(a), dialogo);
    EXPECT_EQ(comp_getComponenteDialogoPadre(dialogo), dialogo);
    EXPECT_EQ(comp_getComponenteDialogoPadre(caja), capas) << "the root when no dialog";

    // The ancestor comes first. Depth does not matter here, but a component does not descend from
    // itself; comp_esHijoDe below accepts the direct parent only.
    EXPECT_EQ(comp_esDescendienteDe(dialogo, marco2), CIERTO);
    EXPECT_EQ(comp_esDescendienteDe(marco2, marco2), FALSO);
    EXPECT_EQ(comp_esDescendienteDe(a, marco2), FALSO);
    EXPECT_EQ(comp_esHijoDe(p, a), CIERTO);
    EXPECT_EQ(comp_esHijoDe(dialogo, a), FALSO);
    EXPECT_EQ(comp_esHijoDe(a, p), FALSO);

    EXPECT_EQ(comp_getPanelVentanas(dialogo), marco1);
    EXPECT_EQ(comp_getPanelVentanas(marco1), marco2) << "the component itself is not tested";
    EXPECT_EQ(comp_getPanelVentanas(marco2), nullptr);

    // This asks about the parent's layout manager, so k is in layers because c is; c itself has no
    // parent and gives FALSO. comp_esDisposicionCaja asks about the component's own manager
    // instead.
    EXPECT_EQ(vestrol_es_hijo_en_capas(caja), CIERTO);
    EXPECT_EQ(vestrol_es_hijo_en_capas(a), FALSO);
    EXPECT_EQ(vestrol_es_hijo_en_capas(capas), FALSO);
    EXPECT_EQ(comp_esDisposicionCaja(caja), CIERTO);
    EXPECT_EQ(comp_esDisposicionCaja(capas), FALSO);
    EXPECT_EQ(comp_esDisposicionCaja(a), FALSO);
    EXPECT_EQ(comp_esRedimensionable(p), CIERTO);
    EXPECT_EQ(comp_esRedimensionable(a), FALSO);

    comp_setPropagaRedisposicion(p, FALSO);
    EXPECT_EQ(p->propagaRedisposicion, FALSO);

    Componente_t *sinDisp = hoja(IT_PANEL, "z");
    // Gives z children but no layout manager. Linking x works all the same; the question about
    // layers is what needs the parent's manager.
    comp_nousar_creaHijos(sinDisp);
    comp_anadeHijo(sinDisp, raro);
    EXPECT_ERROR_INTERNO(vestrol_es_hijo_en_capas(raro), "(comp->padre->dispMgr) != NULL");

    comp_destruye(&sinDisp);
    comp_destruye(&capas);
    comp_destruye(&dialogo);
}

// A new layout manager replaces the old one (destroyed) and forgets the sizes.
TEST_F(ArbolTest, NewLayoutManagerReplacesTheOldOne)
{
    Componente_t *p = panel("p");
    ubulong ancho, alto;
    comp_getDimMinima(p, &ancho, &alto);
    vsttest::disp_diario_limpia();
    comp_setDispMgr(p, vsttest::crea_disp_diario({.nombre = "nuevo"}));
    EXPECT_EQ(vsttest::disp_diario(), Lineas({"destruye p"}));
    comp_getDimensionMinima(p, &ancho, &alto);
    EXPECT_EQ(ancho, (ubulong)UB_INT_MAX);
    comp_destruye(&p);
    // The journal was not emptied in between, so it holds both: the old manager, gone at the
    // replacement, and the new one, gone with p.
    EXPECT_EQ(vsttest::disp_diario(), Lineas({"destruye p", "destruye nuevo"}));
}

// ---------------------------------------------------------------------------
// Walks

// r [ a [ a1, a2 ], (empty), b [ b1 ], c ]
Lineas &RecorridoTestVisitados()
{
    // Lives outside the fixture so that its own visitors and the free functions below fill the
    // same list. It outlasts each test, hence the clearing whenever a tree is built.
    static Lineas v;
    return v;
}

class RecorridoTest : public ArbolTest {
protected:
    void SetUp() override
    {
        ArbolTest::SetUp();
        SetUpArbol();
    }

    void SetUpArbol()
    {
        r_ = panel("r");
        Componente_t *a = panel("a", r_);
        hoja(IT_BOTON, "a1", a);
        hoja(IT_BOTON, "a2", a);
        // Place 1 stays empty, so the walks have to cross a gap; c then lands at index 3.
        comp_setHijo(r_, panel("b"), 2);
        hoja(IT_BOTON, "b1", comp_getHijo(r_, 2));
        hoja(IT_BOTON, "c", r_);
        visitados().clear();
    }

    void TearDown() override
    {
        comp_destruye(&r_);
        ArbolTest::TearDown();
    }

    static Lineas &visitados()
    {
        return RecorridoTestVisitados();
    }

    // dato is the id to stop at, or null to go on to the end. The name is recorded before the
    // answer, so the component that stops the walk is in the list.
    static UBBOOL anota(Componente_t *comp, void *dato)
    {
        visitados().push_back(nombre(comp));
        const char *para = static_cast<const char *>(dato);
        return para != nullptr && nombre(comp) == para ? FALSO : CIERTO;
    }

    static UBBOOL anota_postorden(Componente_t *comp)
    {
        return anota(comp, nullptr);
    }

    Componente_t *r_ = nullptr;
};

// FALSO cuts off a's children only; a itself is still visited. Compare sin_a below, used with a
// walk that leaves the component out too.
UBBOOL poda_a(Componente_t *comp)
{
    return nombre(comp) == "a" ? FALSO : CIERTO;
}

UBBOOL poda_todo(Componente_t *)
{
    return FALSO;
}

TEST_F(RecorridoTest, GeneralWalkOrdersPruningAndStop)
{
    // primeroPadre and haciaDelante are independent: the direction only reverses siblings. Parent
    // last and backward gives c, b1, b, a2, a1, a, r, still children before their parent.
    struct Caso {
        const char *que;
        UBBOOL primeroPadre;
        comp_condicion_t poda;
        UBBOOL haciaDelante;
        const char *para;
        UBBOOL respuesta;
        Lineas orden;
    } casos[] = {
        {"parent first, forward", CIERTO, nullptr, CIERTO, nullptr, CIERTO, {"r", "a", "a1", "a2", "b", "b1", "c"}},
        {"parent last, forward", FALSO, nullptr, CIERTO, nullptr, CIERTO, {"a1", "a2", "a", "b1", "b", "c", "r"}},
        {"parent first, backward", CIERTO, nullptr, FALSO, nullptr, CIERTO, {"r", "c", "b", "b1", "a", "a2", "a1"}},
        {"parent last, backward", FALSO, nullptr, FALSO, nullptr, CIERTO, {"c", "b1", "b", "a2", "a1", "a", "r"}},
        {"pruned node still visited", CIERTO, poda_a, CIERTO, nullptr, CIERTO, {"r", "a", "b", "b1", "c"}},
        {"pruned node visited last", FALSO, poda_a, FALSO, nullptr, CIERTO, {"c", "b1", "b", "a", "r"}},
        {"root pruned, parent last: the root only", FALSO, poda_todo, CIERTO, nullptr, CIERTO, {"r"}},
        {"stop inside", CIERTO, nullptr, CIERTO, "a2", FALSO, {"r", "a", "a1", "a2"}},
        {"stop at a parent visited last", FALSO, nullptr, CIERTO, "a", FALSO, {"a1", "a2", "a"}},
        {"stop at the root first", CIERTO, nullptr, CIERTO, "r", FALSO, {"r"}},
    };
    for (const Caso &caso : casos) {
        visitados().clear();
        EXPECT_EQ(comp_recorre(r_, anota, (void *)caso.para, caso.primeroPadre, caso.poda, caso.haciaDelante),
                  caso.respuesta)
            << caso.que;
        EXPECT_EQ(visitados(), caso.orden) << caso.que;
    }
    EXPECT_ERROR_INTERNO(comp_recorre(r_, anota, nullptr, 2, nullptr, CIERTO),
                         "primeroPadre==CIERTO || primeroPadre==FALSO");
}

TEST_F(RecorridoTest, PostorderWalkVisitsChildrenFirstAndStopsAtTheFirstRefusal)
{
    EXPECT_EQ(comp_recorrePostorden(r_, anota_postorden), CIERTO);
    EXPECT_EQ(visitados(), Lineas({"a1", "a2", "a", "b1", "b", "c", "r"}));

    visitados().clear();
    EXPECT_EQ(comp_recorrePostorden(r_, [](Componente_t *comp) {
                  visitados().push_back(nombre(comp));
                  return nombre(comp) == "b1" ? FALSO : CIERTO;
              }),
              FALSO);
    EXPECT_EQ(visitados(), Lineas({"a1", "a2", "a", "b1"}));
}

// The callback object's block carries the address of the list to fill.
UBBOOL lanza_anota(void *bloque, void *dato)
{
    Lineas *lineas = nullptr;
    ubixspy_parametro_lee(bloque, 0, &lineas, sizeof(lineas));
    lineas->push_back(nombre(static_cast<Componente_t *>(dato)));
    return nombre(static_cast<Componente_t *>(dato)) == "b" ? FALSO : CIERTO;
}

UBBOOL sin_a(Componente_t *comp)
{
    return nombre(comp) == "a" ? FALSO : CIERTO;
}

UBBOOL sin_r(Componente_t *comp)
{
    return nombre(comp) == "r" ? FALSO : CIERTO;
}

UBBOOL todos(Componente_t *)
{
    return CIERTO;
}

// The callback runs after the children, so b1 precedes b; b then refuses and c and r are not
// reached. A skipped root runs no callback and, with nobody refusing, the answer is CIERTO.
TEST_F(RecorridoTest, ConditionalWalkSkipsWholeSubtreesAndCallsTheCallbackLast)
{
    struct Caso {
        const char *que;
        comp_condicion_t condicion;
        UBBOOL respuesta;
        Lineas orden;
    } casos[] = {
        {"a's subtree skipped; b refuses", sin_a, FALSO, {"b1", "b"}},
        {"all, b refuses", todos, FALSO, {"a1", "a2", "a", "b1", "b"}},
        {"root skipped: nothing, CIERTO", sin_r, CIERTO, {}},
    };
    for (const Caso &caso : casos) {
        Lineas vistos;
        Lineas *direccion = &vistos;
        callback_t *cb = callback_nousar_crea((void (*)(void))lanza_anota,
                                              ubixspy_parametro(1, sizeof(direccion), &direccion));
        EXPECT_EQ(comp_recorreSiCumple(r_, cb, caso.condicion), caso.respuesta) << caso.que;
        EXPECT_EQ(vistos, caso.orden) << caso.que;
        // The walk only borrows the callback, so each case destroys its own, while vistos, whose
        // address it holds, is still alive.
        callback_nousar_destruye(&cb);
    }
}

// Visitors that change the tree under the walk: each remaining child is
// visited once, nothing released is read (ASan), and a walk under a node
// destroyed meanwhile stops.
struct CasoCambio {
    const char *que;
    const char *en;       // the component whose visit changes the tree
    void (*cambio)(Componente_t *comp);
    Lineas adelante;      // parent first, forward
    Lineas atras;         // parent last, backward: the change comes after the node's children
};

// Unlinking removes the place, so b and c move one index down during the walk; going on by index
// alone would pass over one place.
void desenlaza_y_destruye(Componente_t *comp)
{
    Componente_t *hijo = comp_desenlazaHijo(comp_getPadre(comp), comp);
    comp_destruye(&hijo);
}

// The place stays, empty, and the later siblings keep their indices.
void destruye(Componente_t *comp)
{
    comp_destruye(&comp);
}

void desenlaza_sin_borrar_y_destruye(Componente_t *comp)
{
    Componente_t *hijo = comp_desenlazaHijo_sinBorrar(comp_getPadre(comp), comp);
    comp_destruye(&hijo);
}

void destruye_hermano_siguiente(Componente_t *comp)
{
    // Index 3 is c in the tree of SetUpArbol. Forward, c is gone before the walk gets there;
    // backward, it has been visited already and stays in the list.
    Componente_t *c = comp_getHijo(comp_getPadre(comp), 3);
    comp_destruye(&c);
}

void inserta_delante(Componente_t *comp)
{
    // Every place moves one up, b from 2 to 3, and b must not be visited twice. Forward, n lies
    // behind the walk and is not seen; backward, it is still ahead and comes just before r.
    comp_insertaHijo(comp_getPadre(comp), hoja(IT_BOTON, "n"), 0);
}

// a goes together with a1 and a2 while the walk is among its children. Forward, a2 is never
// reached; backward, a2 came first, and a, due after its children, is missing.
void destruye_a_mi_padre(Componente_t *comp)
{
    Componente_t *padre = comp_getPadre(comp);
    comp_destruye(&padre);
}

// Forward, a node is visited before its children, so destroying a drops a1 and a2 from the list,
// and destroying b drops b1. Backward, those children came first and stay in it.
const CasoCambio g_casosCambio[] = {
    {"the visited child unlinked and destroyed", "a", desenlaza_y_destruye,
     {"r", "a", "b", "b1", "c"}, {"c", "b1", "b", "a2", "a1", "a", "r"}},
    {"the visited child destroyed", "b", destruye,
     {"r", "a", "a1", "a2", "b", "c"}, {"c", "b1", "b", "a2", "a1", "a", "r"}},
    {"the visited child unlinked silently and destroyed", "a1", desenlaza_sin_borrar_y_destruye,
     {"r", "a", "a1", "a2", "b", "b1", "c"}, {"c", "b1", "b", "a2", "a1", "a", "r"}},
    {"a later sibling destroyed", "a", destruye_hermano_siguiente,
     {"r", "a", "a1", "a2", "b", "b1"}, {"c", "b1", "b", "a2", "a1", "a", "r"}},
    {"a sibling inserted before the visited one", "b", inserta_delante,
     {"r", "a", "a1", "a2", "b", "b1", "c"}, {"c", "b1", "b", "a2", "a1", "a", "n", "r"}},
    {"the visitor destroys its parent", "a1", destruye_a_mi_padre,
     {"r", "a", "a1", "b", "b1", "c"}, {"c", "b1", "b", "a2", "a1", "r"}},
};

// The postorder visitor takes no datum, so the case in progress is passed here.
const CasoCambio *g_cambio = nullptr;

UBBOOL visita_y_cambia(Componente_t *comp, void *)
{
    // Copied before the change, and comp is not touched after it, since cambio may have destroyed
    // it.
    std::string id = nombre(comp);
    RecorridoTestVisitados().push_back(id);
    if (id == g_cambio->en)
        g_cambio->cambio(comp);
    return CIERTO;
}

TEST_F(RecorridoTest, VisitorsMayUnlinkOrDestroyChildren)
{
    for (const CasoCambio &caso : g_casosCambio) {
        for (UBBOOL adelante : {CIERTO, FALSO}) {
            SCOPED_TRACE(std::string(caso.que) + (adelante == CIERTO ? ", forward" : ", backward"));
            // The previous round has altered the tree, and SetUp built one before the first, so
            // the old one is released before a new one is built.
            comp_destruye(&r_);
            SetUpArbol();
            g_cambio = &caso;
            RecorridoTestVisitados().clear();
            UBBOOL primeroPadre = adelante;
            // Losing nodes on the way is no refusal, so the answer is CIERTO in every case.
            EXPECT_EQ(comp_recorre(r_, visita_y_cambia, nullptr, primeroPadre, nullptr, adelante), CIERTO);
            EXPECT_EQ(RecorridoTestVisitados(), adelante == CIERTO ? caso.adelante : caso.atras);
        }
    }
    g_cambio = nullptr;
}

// The postorder and conditional walks go on the same way.
UBBOOL postorden_y_cambia(Componente_t *comp)
{
    return visita_y_cambia(comp, nullptr);
}

TEST_F(RecorridoTest, PostorderWalkSurvivesVisitorsThatDestroy)
{
    // Only adelante is read here and holds the postorder list; atras stays empty. In the second
    // case a1 takes a and a2 with it, so the walk goes straight on to b1.
    const CasoCambio casos[] = {
        {"the visited child unlinked and destroyed", "a", desenlaza_y_destruye, {"a1", "a2", "a", "b1", "b", "c", "r"}, {}},
        {"the visitor destroys its parent", "a1", destruye_a_mi_padre, {"a1", "b1", "b", "c", "r"}, {}},
    };
    for (const CasoCambio &caso : casos) {
        comp_destruye(&r_);
        SetUpArbol();
        g_cambio = &caso;
        RecorridoTestVisitados().clear();
        EXPECT_EQ(comp_recorrePostorden(r_, postorden_y_cambia), CIERTO) << caso.que;
        EXPECT_EQ(RecorridoTestVisitados(), caso.adelante) << caso.que;
    }
    g_cambio = nullptr;
}

} // namespace
