// Component record: unique ids, kind rules, named properties and data,
// destruction order and liveness.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtcomp.h>
#include <vestrol/gestayud.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

// The private record that each test component owns; the tests follow only its allocation and its
// release through destruye_item.
struct Item {
    int valor;
};

// Counts item destructions. It outlives a single test, so the fixture sets it back to zero.
int g_items_destruidos = 0;

// Has the form comp_crea asks of an item destroyer: it gets the address of the pointer, frees the
// record and leaves the pointer null.
void destruye_item(void **item)
{
    g_items_destruidos++;
    spy_free(*item);
    *item = nullptr;
}

// Every component built here owns a fresh Item, so each component really destroyed adds exactly
// one to g_items_destruidos.
Componente_t *crea(TipoComponente_t tipo, const char *id)
{
    Item *item = UBIXSPY_CALLOC(1, Item);
    return comp_crea(tipo, item, L"texto", id, nullptr, destruye_item);
}

class ComponenteTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_items_destruidos = 0;
    }
};

// The toolkit returns a string that the caller must release, so the text is copied into a
// std::string before ubixstr_destruye is given the pointer.
std::string sin_prefijo(const Componente_t *comp)
{
    char *id = vestrol_dame_id_sin_prefijo(comp);
    std::string resultado = id;
    ubixstr_destruye(&id);
    return resultado;
}

TEST_F(ComponenteTest, UniqueIdIsKindNameAndId)
{
    // The expected form is kind name, underscore, id: "Boton" and "okcan_ok" give
    // "Boton_okcan_ok". The IT_MENU row, whose id already starts with an underscore, expects that
    // id back with no kind name in front.
    struct Caso {
        TipoComponente_t tipo;
        const char *id;
        const char *idUnico;
    } casos[] = {
        {IT_BOTON, "okcan_ok", "Boton_okcan_ok"},
        {IT_PANEL, "p", "Panel_p"},
        {IT_RADIOGRUPO, "g", "GrupoRadioBoton_g"},
        {IT_MENU, "_archivo", "_archivo"},
        {IT_COMPEXT, "x_y", "CompExt_x_y"},
    };
    for (const Caso &caso : casos) {
        Componente_t *comp = crea(caso.tipo, caso.id);
        EXPECT_STREQ(comp_idUnico(comp), caso.idUnico);
        // Ids that contain an underscore show where the prefix ends: cutting "Boton_okcan_ok" at
        // its last underscore would give "ok" and fail here.
        EXPECT_EQ(sin_prefijo(comp), caso.id) << caso.idUnico;
        // The comparison takes the id without its prefix, although the component reports the
        // prefixed form.
        EXPECT_EQ(comp_idUnico_igual(comp, caso.id), CIERTO);
        EXPECT_EQ(comp_idUnico_igual(comp, "otro"), FALSO);
        comp_destruye(&comp);
        EXPECT_EQ(comp, nullptr);
    }
}

TEST_F(ComponenteTest, ChangedIdIsRebuiltWithTheKindName)
{
    Componente_t *comp = crea(IT_CHECK, "a");
    // Only the bare id is passed; the "CheckBox_" prefix must be put back from the component's
    // kind.
    comp_cambia_idUnico(comp, "b");
    EXPECT_STREQ(comp_idUnico(comp), "CheckBox_b");
    comp_destruye(&comp);
}

TEST_F(ComponenteTest, EmptyIdIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(comp_crea(IT_BOTON, nullptr, L"", "", nullptr, destruye_item), "id[0]!='\\0'");
    // The id is valid this time, so the missing destroyer is what stops the creation. The second
    // argument of the macro is the text of the check expected to fail.
    EXPECT_ERROR_INTERNO(comp_crea(IT_BOTON, nullptr, L"", "a", nullptr, nullptr), "(destruyeItem) != NULL");
}

TEST_F(ComponenteTest, NewComponentStartsWithItsDefaults)
{
    Componente_t *comp = crea(IT_EDITTEXT, "e");
    EXPECT_EQ(comp->firma, COMP_FIRMA);
    EXPECT_EQ(comp->colorFondo, -1);
    EXPECT_EQ(comp->visible, CIERTO);
    EXPECT_EQ(comp->activo, CIERTO);
    EXPECT_EQ(comp->creado, FALSO);
    // The cast makes both sides unsigned, so the comparison does not mix signs.
    EXPECT_EQ(comp->anchoPreferido, (ubulong)UB_INT_MAX);
    EXPECT_EQ(comp->analizableAlFinalizar, CIERTO);
    EXPECT_TRUE(widestr_iguales(comp->texto, L"texto"));
    EXPECT_NE(comp->impl, nullptr);
    comp_destruye(&comp);
    // Destroying the component must also run the item destroyer it was created with, exactly once.
    EXPECT_EQ(g_items_destruidos, 1);
}

TEST_F(ComponenteTest, KindsWithoutTableHaveNone)
{
    // A kind with a null impl must still answer comp_tieneVentanaPropia, with FALSO, although
    // there is no table to consult.
    Componente_t *grupo = crea(IT_BOTONGRUPO, "g");
    EXPECT_EQ(grupo->impl, nullptr);
    EXPECT_EQ(comp_tieneVentanaPropia(grupo), FALSO);
    comp_destruye(&grupo);
}

TEST_F(ComponenteTest, TransparencyAndWheelRules)
{
    // The two IT_EDITTEXT rows differ only in the border: a value of 1 takes transparency away but
    // leaves the wheel answer alone. IT_PANEL with the same border stays transparent, so the
    // border rule depends on the kind.
    struct Caso {
        TipoComponente_t tipo;
        ubulong borde;
        UBBOOL transparente;
        UBBOOL rueda;
    } casos[] = {
        {IT_EDITTEXT, 0, CIERTO, CIERTO},
        {IT_EDITTEXT, 1, FALSO, CIERTO},
        {IT_RTFTEXT, 1, FALSO, CIERTO},
        {IT_PANEL, 1, CIERTO, FALSO},
        {IT_BOTON, 0, FALSO, FALSO},
        {IT_SPIN, 0, FALSO, CIERTO},
        {IT_MULTIRADIO, 0, CIERTO, FALSO},
    };
    for (const Caso &caso : casos) {
        Componente_t *comp = crea(caso.tipo, "c");
        // The border is written straight into the record after creation, so the queries must work
        // from the field as it stands at the call.
        comp->tipoBorde = caso.borde;
        EXPECT_EQ(comp_puedeSerTransparente(comp), caso.transparente) << comp_idUnico(comp);
        EXPECT_EQ(comp_esComponenteConGestionRueda(comp), caso.rueda) << comp_idUnico(comp);
        comp_destruye(&comp);
    }
}

TEST_F(ComponenteTest, KindOutsideTheEnumerationIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(vestrol_nombre_tipo_componente(36), "");
}

TEST_F(ComponenteTest, DestroyingAnEmptyOrDeadComponentDoesNothing)
{
    // The address of a null pointer is accepted and ignored, whereas a null address, tried at the
    // end of the test, is an internal error.
    Componente_t *vacio = nullptr;
    comp_destruye(&vacio);
    Componente_t *comp = crea(IT_BOTON, "b");
    // Keeps the old address after the first destruction has nulled comp. The second call must
    // recognise that the component is gone, null this pointer too and leave the item count at 1.
    Componente_t *copia = comp;
    comp_destruye(&comp);
    comp_destruye(&copia);
    EXPECT_EQ(copia, nullptr);
    EXPECT_EQ(g_items_destruidos, 1);
    EXPECT_ERROR_INTERNO(comp_destruye(nullptr), "(comp) != NULL");
}

TEST_F(ComponenteTest, DestroyingACreatedComponentIsAnInternalError)
{
    Componente_t *comp = crea(IT_BOTON, "b");
    // Set by hand to imitate a created component without building a window.
    comp->creado = CIERTO;
    EXPECT_ERROR_INTERNO(comp_destruye(&comp), "(*comp)->creado == FALSO");
    // The rejected call left the component whole, so clearing the mark is enough for the next call
    // to release it.
    comp->creado = FALSO;
    comp_destruye(&comp);
}

// Destruction events, recorded in order.
std::vector<std::string> g_destrucciones;

// Reads the id from the component inside the event, so the component must still be readable when
// its destruction receivers run.
void anota_destruccion(EventoComp_t *evt, void *dato)
{
    g_destrucciones.push_back(comp_idUnico(evtcomp_getComponente(evt)));
}

// The component that destruye_otro destroys. Its address is passed on, so the nested call can null
// it.
Componente_t *g_a_destruir = nullptr;

void destruye_otro(EventoComp_t *evt, void *dato)
{
    // Recorded before the nested call, so the list keeps the order in which the receivers were
    // entered.
    anota_destruccion(evt, dato);
    comp_destruye(&g_a_destruir);
}

// Subscribes a handler to the destruction event alone, with null as its data.
void escucha_destruccion(Componente_t *comp, rcpcomp_manejador_t manejador)
{
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, manejador, nullptr));
}

TEST_F(ComponenteTest, ChildrenAreDestroyedFirstInOrder)
{
    g_destrucciones.clear();
    Componente_t *raiz = crea(IT_PANEL, "raiz");
    // Gives the panel the child list that comp_anadeHijo fills below; a component can be given one
    // only once.
    comp_nousar_creaHijos(raiz);
    Componente_t *panel = crea(IT_PANEL, "panel");
    comp_nousar_creaHijos(panel);
    Componente_t *boton = crea(IT_BOTON, "boton");
    Componente_t *check = crea(IT_CHECK, "check");
    // The tree is raiz with panel and check, and panel with boton.
    comp_anadeHijo(raiz, panel);
    comp_anadeHijo(panel, boton);
    comp_anadeHijo(raiz, check);
    for (Componente_t *c : {raiz, panel, boton, check})
        escucha_destruccion(c, anota_destruccion);
    EXPECT_EQ(comp_getNumHijos(raiz), 2u);
    EXPECT_EQ(comp_getHijo(raiz, 1), check);
    EXPECT_EQ(comp_getPadre(boton), panel);

    // Only the root is destroyed by hand; its descendants must go with it.
    comp_destruye(&raiz);
    EXPECT_EQ(raiz, nullptr);
    // Each parent follows its own children, and siblings keep the order in which they were added:
    // boton ends before panel, then check, and raiz comes last.
    std::vector<std::string> esperado = {"Boton_boton", "Panel_panel", "CheckBox_check", "Panel_raiz"};
    EXPECT_EQ(g_destrucciones, esperado);
    EXPECT_EQ(g_items_destruidos, 4);
}

TEST_F(ComponenteTest, ReceiverDestroyingItsOwnComponentOrParentIsIgnored)
{
    // A child's destruction receiver destroys the parent being destroyed, and the
    // parent's own receiver destroys the parent again: both nested calls are ignored.
    g_destrucciones.clear();
    Componente_t *padre = crea(IT_PANEL, "padre");
    comp_nousar_creaHijos(padre);
    Componente_t *hijo = crea(IT_BOTON, "hijo");
    comp_anadeHijo(padre, hijo);
    // Both receivers aim at the parent, whose destruction is already under way when they run.
    g_a_destruir = padre;
    escucha_destruccion(hijo, destruye_otro);
    escucha_destruccion(padre, destruye_otro);
    // A second pointer to the parent, so the outer call nulls this one while the nested calls work
    // on g_a_destruir.
    Componente_t *referencia = padre;
    comp_destruye(&referencia);
    // An ignored nested call still leaves the caller's pointer null.
    EXPECT_EQ(g_a_destruir, nullptr);
    // One entry per component shows that no receiver was run a second time by the nested calls.
    std::vector<std::string> esperado = {"Boton_hijo", "Panel_padre"};
    EXPECT_EQ(g_destrucciones, esperado);
    EXPECT_EQ(g_items_destruidos, 2);
}

TEST_F(ComponenteTest, ChildDestroyedOnItsOwnLeavesAnEmptyPlace)
{
    g_destrucciones.clear();
    Componente_t *padre = crea(IT_PANEL, "padre");
    comp_nousar_creaHijos(padre);
    Componente_t *a = crea(IT_BOTON, "a");
    Componente_t *b = crea(IT_BOTON, "b");
    comp_anadeHijo(padre, a);
    comp_anadeHijo(padre, b);
    escucha_destruccion(padre, anota_destruccion);
    escucha_destruccion(b, anota_destruccion);
    // Destroying a child that is still attached empties its place without closing the gap: the
    // count stays at 2 and b keeps index 1.
    comp_destruye(&a);
    EXPECT_EQ(comp_getNumHijos(padre), 2u);
    EXPECT_EQ(comp_getHijo(padre, 0), nullptr);
    EXPECT_EQ(comp_getHijo(padre, 1), b);
    // The parent must step over the empty place when it destroys its children.
    comp_destruye(&padre);
    // The component a has no receiver, so it is missing from this list, but its item is among the
    // three counted below.
    std::vector<std::string> esperado = {"Boton_b", "Panel_padre"};
    EXPECT_EQ(g_destrucciones, esperado);
    EXPECT_EQ(g_items_destruidos, 3);
}

TEST_F(ComponenteTest, AddingAChildChecksTheTree)
{
    Componente_t *padre = crea(IT_PANEL, "padre");
    comp_nousar_creaHijos(padre);
    Componente_t *hijo = crea(IT_PANEL, "hijo");
    comp_nousar_creaHijos(hijo);
    comp_anadeHijo(padre, hijo);
    Componente_t *otro = crea(IT_BOTON, "otro");
    // Would hang an ancestor under its own descendant. The two arguments differ, so the expected
    // text has to come from comparing the ancestors of the new parent as well.
    EXPECT_ERROR_INTERNO(comp_anadeHijo(hijo, padre), "padre != hijo");
    // A component that already has a parent cannot be added to a second one.
    EXPECT_ERROR_INTERNO(comp_anadeHijo(otro, hijo), "hijo->padre == NULL");
    EXPECT_ERROR_INTERNO(comp_nousar_creaHijos(padre), "comp->hijos == NULL");
    // otro was never attached, so it needs its own call; hijo goes with padre.
    comp_destruye(&otro);
    comp_destruye(&padre);
}

// Named properties and named data.
int g_valores_destruidos = 0;

// Counts apart from destruye_item, so the release of named values can be told from that of the
// component's item.
void destruye_valor(void **valor)
{
    g_valores_destruidos++;
    spy_free(*valor);
    *valor = nullptr;
}

// Gives each value its own allocation, made with the allocator that spy_free in destruye_valor
// belongs to.
int *nuevo_valor(int v)
{
    int *p = UBIXSPY_MALLOC(int);
    *p = v;
    return p;
}

TEST_F(ComponenteTest, PropertySetTwiceDestroysTheFirstValueOnce)
{
    // The fixture resets only the item counter, so each test that uses this one clears it first.
    g_valores_destruidos = 0;
    Componente_t *comp = crea(IT_PANEL, "p");
    EXPECT_EQ(comp_getProp(comp, "x"), nullptr);
    // Looking up a missing property must not create the property list as a side effect.
    EXPECT_EQ(comp->props, nullptr);
    comp_setProp(comp, "x", nuevo_valor(1), destruye_valor);
    // Replacing destroys the value 1 at once and reuses its entry: one destruction, one entry,
    // value 2. The component later destroys the second value, which brings the count to 2.
    comp_setProp(comp, "x", nuevo_valor(2), destruye_valor);
    EXPECT_EQ(g_valores_destruidos, 1);
    EXPECT_EQ(*(int *)comp_getProp(comp, "x"), 2);
    EXPECT_EQ(arr_NumElemsPuntero(comp->props), 1u);
    comp_destruye(&comp);
    EXPECT_EQ(g_valores_destruidos, 2);
}

TEST_F(ComponenteTest, PropertySetToTheValueItHoldsKeepsItAlive)
{
    g_valores_destruidos = 0;
    Componente_t *comp = crea(IT_PANEL, "p");
    comp_setProp(comp, "x", nuevo_valor(5), destruye_valor);
    // Stores the pointer the property already holds. Destroying the old value first would leave
    // the entry pointing at freed memory, so nothing may be destroyed here.
    comp_setProp(comp, "x", comp_getProp(comp, "x"), destruye_valor);
    EXPECT_EQ(g_valores_destruidos, 0);
    EXPECT_EQ(*(int *)comp_getProp(comp, "x"), 5);
    comp_destruye(&comp);
    EXPECT_EQ(g_valores_destruidos, 1);
}

TEST_F(ComponenteTest, PropertyWithoutDestroyerIsLeftToItsOwner)
{
    // Not heap memory, so it must never reach a free function; a null destroyer tells the
    // component to forget the pointer and no more.
    static int propio = 7;
    Componente_t *comp = crea(IT_PANEL, "p");
    comp_setProp(comp, "propio", &propio, nullptr);
    comp_destruye(&comp);
    EXPECT_EQ(propio, 7);
}

TEST_F(ComponenteTest, FlagsDefaultToFalseAndRejectOtherValues)
{
    Componente_t *comp = crea(IT_DIALOGO, "d");
    // A flag that was never set reads as FALSO instead of failing.
    EXPECT_EQ(comp_getFlag(comp, "dlgokcan_aceptado"), FALSO);
    comp_setFlag(comp, "dlgokcan_aceptado", CIERTO);
    EXPECT_EQ(comp_getFlag(comp, "dlgokcan_aceptado"), CIERTO);
    // A flag is a property whose value is a UBBOOL cell, so comp_setProp can plant a 2 that
    // comp_getFlag must reject.
    UBBOOL *celda = UBIXSPY_MALLOC(UBBOOL);
    *celda = 2;
    comp_setProp(comp, "roto", celda, spy_free_double_puntero);
    EXPECT_ERROR_INTERNO(comp_getFlag(comp, "roto"), "*flag == CIERTO || *flag == FALSO");
    comp_destruye(&comp);
}

TEST_F(ComponenteTest, NamedDataOfOneTypeGetDistinctKeys)
{
    g_valores_destruidos = 0;
    Componente_t *comp = crea(IT_PANEL, "p");
    // The key is "~", the type text and a number. Two data of the same type get different numbers,
    // so the second does not replace the first.
    comp_destruyeDato(comp, "struct EditULong_t *", nuevo_valor(1), destruye_valor);
    comp_destruyeDato(comp, "struct EditULong_t *", nuevo_valor(2), destruye_valor);
    EXPECT_EQ(*(int *)comp_getProp(comp, "~struct EditULong_t *0"), 1);
    EXPECT_EQ(*(int *)comp_getProp(comp, "~struct EditULong_t *1"), 2);
    EXPECT_EQ(g_valores_destruidos, 0);
    // With "~" in front and at least one digit behind, 2046 characters make a key of at least
    // 2048, which fails the length check.
    std::string largo(2046, 'x');
    EXPECT_ERROR_INTERNO(comp_destruyeDato(comp, largo.c_str(), nullptr, nullptr), "res < CLAVE_MAX");
    comp_destruye(&comp);
    EXPECT_EQ(g_valores_destruidos, 2);
}

TEST_F(ComponenteTest, NamedDataNeverReplacesAnotherDatum)
{
    // ("T1", 1) and ("T", 11) spell the same key "~T11"; the next number may
    // be taken as well, by a property the host set under that name.
    struct Caso {
        const char *ocupante;
        const char *claveEsperada;
    } casos[] = {
        {nullptr, "~T12"},
        {"~T12", "~T13"},
    };
    for (const Caso &caso : casos) {
        g_valores_destruidos = 0;
        Componente_t *comp = crea(IT_PANEL, "p");
        // The list does not exist until something is stored, so a null props counts as zero
        // entries.
        auto entradas = [&] { return comp->props != nullptr ? arr_NumElemsPuntero(comp->props) : 0; };
        // Takes the first entry. The number tried first is the count of entries, so "T1" then gets
        // 1 and its key is "~T11".
        comp_setProp(comp, "a", nullptr, nullptr);
        comp_destruyeDato(comp, "T1", nuevo_valor(1), destruye_valor);
        if (caso.ocupante != nullptr)
            comp_setProp(comp, caso.ocupante, nuevo_valor(2), destruye_valor);
        // Fills the list to 11 entries, so "T" starts at number 11 and meets "~T11". The names
        // stay distinct because the count grows with each one.
        while (entradas() < 11)
            comp_setProp(comp, ("relleno" + std::to_string(entradas())).c_str(), nullptr, nullptr);
        // Number 11 is taken, so the search moves to 12, or to 13 when the occupant holds "~T12".
        comp_destruyeDato(comp, "T", nuevo_valor(3), destruye_valor);
        EXPECT_EQ(g_valores_destruidos, 0) << caso.claveEsperada;
        EXPECT_EQ(*(int *)comp_getProp(comp, "~T11"), 1);
        // Stops the test here if the key is missing, because the next line reads through the
        // pointer.
        ASSERT_NE(comp_getProp(comp, caso.claveEsperada), nullptr);
        EXPECT_EQ(*(int *)comp_getProp(comp, caso.claveEsperada), 3);
        if (caso.ocupante != nullptr) {
            EXPECT_EQ(*(int *)comp_getProp(comp, caso.ocupante), 2);
        }
        comp_destruye(&comp);
        // Each stored number is destroyed once with the component: 1 and 3, plus 2 when there is
        // an occupant. The null entries have no destroyer.
        EXPECT_EQ(g_valores_destruidos, caso.ocupante != nullptr ? 3 : 2) << caso.claveEsperada;
    }
}

// Help manager.
ArrPuntero *zonas(Componente_t *comp)
{
    // A new array on each call, which the caller must destroy.
    return arr_CreaPuntero(0);
}

// Gives help for x from 0 to 9, whatever y is, and moves the point to (5, 20). The text is a new
// copy that the caller releases.
wchar_t *texto_en_punto(Componente_t *comp, ublong *x, ublong *y, ubulong *indice)
{
    // Returns before writing anything, so a miss leaves the caller's point and index as they were.
    if (*x < 0 || *x >= 10)
        return nullptr;
    *x = 5;
    *y = 20;
    *indice = 0;
    return widestr_copia(L"ayuda");
}

UBBOOL hay_ayuda(Componente_t *comp)
{
    return CIERTO;
}

TEST_F(ComponenteTest, HelpManagerAnswersThroughItsFunctions)
{
    Componente_t *comp = crea(IT_LISTA, "l");
    comp_setGestionAyuda(comp, zonas, texto_en_punto, hay_ayuda);
    // The component takes one help manager only; a second one is refused, not exchanged.
    EXPECT_ERROR_INTERNO(comp_setGestionAyuda(comp, zonas, texto_en_punto, hay_ayuda), "comp->gestionAyuda == NULL");
    EXPECT_EQ(gestayud_hayAyudaParticular(comp->gestionAyuda), CIERTO);
    ArrPuntero *arr = gestayud_zonasAyuda(comp->gestionAyuda);
    EXPECT_EQ(arr_NumElemsPuntero(arr), 0u);
    arr_DestruyePuntero(&arr);

    ublong x = 50, y = 60;
    // None of the starting values 50, 60 and 9 is one texto_en_punto writes, so an output touched
    // on a miss would show.
    ubulong indice = 9;
    EXPECT_EQ(gestayud_dameTextoAyuda(comp->gestionAyuda, &x, &y, &indice), nullptr);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(indice, 9u);
    // Within 0 to 9, so this call returns text and moves x from 3 to 5.
    x = 3;
    wchar_t *texto = gestayud_dameTextoAyuda(comp->gestionAyuda, &x, &y, &indice);
    EXPECT_TRUE(widestr_iguales(texto, L"ayuda"));
    EXPECT_EQ(x, 5);
    widestr_destruye(&texto);
    EXPECT_ERROR_INTERNO(gestayud_crea(comp, zonas, nullptr, hay_ayuda), "gestayud->ayudaTexto != NULL");
    comp_destruye(&comp);
}

} // namespace
