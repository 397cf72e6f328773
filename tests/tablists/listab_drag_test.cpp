// Tabulated lists: dragging the selected line with its group, moved within a
// list or copied into another list of the same document type; where the
// lines would land (marked on the target while hovering), the positions that
// are refused, what gets selected afterwards, and the lists that take no
// lines.
#include "listab_prueba.h"

#include <headless/headless_inyecta.h>

namespace {

using namespace listabprueba;
using Lineas = std::vector<std::string>;

// Recorded when a mark is taken away: both line numbers are 2^32 - 1. A hover over a refused
// position records it too, so one drag can leave it twice.
const std::string SIN_MARCA = "marca_destino_drop 4294967295, 4294967295";

std::string marca(ubulong primera, ubulong ultima)
{
    return "marca_destino_drop " + std::to_string(primera) + ", " + std::to_string(ultima);
}

// One line per character, so an empty text gives a document with no lines. The document comes from
// new and is not freed here; lista() passes it on to the list it creates.
Documento *letras(const char *texto)
{
    Documento *d = new Documento;
    for (const char *c = texto; *c != '\0'; c++) {
        Linea l;
        l.texto = std::string(1, *c);
        d->lineas.push_back(l);
    }
    return d;
}

// The marks a list was asked to show, in order.
Lineas marcas(const char *id)
{
    Lineas m;
    for (const std::string &n : nativos(id))
        if (n.rfind("marca_destino_drop", 0) == 0)
            m.push_back(n);
    return m;
}

std::string en_texto(const Documento *d)
{
    std::string s;
    for (const Linea &l : d->lineas)
        s += l.texto;
    return s;
}

class ListabDrag : public ListabTest {
protected:
    // A list over the letters with line `seleccionada` selected and its group of `grupo` lines.
    listab *lista(const char *texto, ubulong seleccionada, ubulong grupo, const char *id, bool conEditable = true,
                  const char *tipo = "Doc")
    {
        Documento *d = letras(texto);
        d->actual = seleccionada;
        if (seleccionada < d->lineas.size())
            d->lineas[seleccionada].grupo = grupo;
        return conEditable ? editable(d, id, tipo) : no_editable(d, id, tipo);
    }

    static Documento *de(const listab *lt, const char *tipo = "Doc")
    {
        return doc(listab_nousar_getDatosEdicion(lt, tipo));
    }
};

// ---------------------------------------------------------------------------
// Within one list

TEST_F(ListabDrag, AGroupMovesWithinItsListButNeverOntoOrRightAfterItself)
{
    struct Caso {
        ubulong puntero;
        bool posible;
        ubulong seleccionada;
        const char *documento;
    } casos[] = {
        {4, false, 4, "abcdefghij"}, {5, false, 4, "abcdefghij"}, {6, false, 4, "abcdefghij"},
        {7, false, 4, "abcdefghij"}, {9, true, 7, "abcdhijefg"},  {1, true, 1, "aefgbcdhij"},
        {3, true, 3, "abcefgdhij"},  {8, true, 6, "abcdhiefgj"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE("pointer on line " + std::to_string(caso.puntero));
        listab *lt = lista("abcdefghij", 4, 3, "lt");
        abre();
        headless_listab_inyecta_drag(lt, lt, caso.puntero, CIERTO);
        EXPECT_EQ(en_texto(de(lt)), caso.documento);
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.seleccionada);
        // Two records per drag: one from the hover, one when the drag ends. A move marks just the
        // pointer's line, even though three lines travel.
        Lineas esperadas = {caso.posible ? marca(caso.puntero, caso.puntero) : SIN_MARCA, SIN_MARCA};
        EXPECT_EQ(marcas("lt"), esperadas);
        if (caso.posible) {
            std::string s = std::to_string(caso.seleccionada), p = std::to_string(caso.puntero);
            // The leave event and the mueve call carry the line under the pointer; the select
            // event and the marca call carry the landing line. Pointer 9 gives leave 4>9 and mueve
            // 4 9, but select 4>7 and marca 7.
            EXPECT_EQ(sucesos(), Lineas({"leave 4>" + p + " code", "select 4>" + s + " code"}));
            EXPECT_EQ(llamadas(), Lineas({"mueve 4 " + p, "marca " + s}));
        } else {
            EXPECT_TRUE(sucesos().empty());
            EXPECT_TRUE(llamadas().empty());
        }
        // gtest runs SetUp and TearDown once per test, so each row renews the fixture by hand and
        // starts with empty logs. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// The selection follows where the lines landed, not the line under the pointer.
TEST_F(ListabDrag, AfterAMoveTheLineWhereTheGroupLandedIsSelected)
{
    listab *lt = lista("abcdef", 0, 1, "lt");
    de(lt)->pares = true;
    abre();
    headless_listab_inyecta_drag(lt, lt, 5, CIERTO);
    EXPECT_EQ(marcas("lt"), Lineas({marca(4, 4), SIN_MARCA}));
    EXPECT_EQ(en_texto(de(lt)), "bcdeaf");
    EXPECT_EQ(listab_lineaSeleccionada(lt), 4u);
    EXPECT_EQ(sucesos(), Lineas({"leave 0>5 code", "select 0>4 code"}));
}

// ---------------------------------------------------------------------------
// Between lists

TEST_F(ListabDrag, LinesDroppedOnAnotherListAreCopiedThere)
{
    listab *fuente = lista("abcde", 1, 2, "fuente");
    listab *destino = lista("xyzw", 0, 1, "destino");
    abre();
    // The group b, c goes in ahead of z, the line under the pointer: xy + bc + zw. The mark runs
    // from 2 to 2 + 2 - 1 = 3.
    headless_listab_inyecta_drag(fuente, destino, 2, CIERTO);
    // The first line and the one further line the copy takes; then the pointer left.
    EXPECT_EQ(marcas("destino"), Lineas({marca(2, 3), SIN_MARCA}));
    EXPECT_EQ(en_texto(de(destino)), "xybczw");
    EXPECT_EQ(listab_lineaSeleccionada(destino), 2u);
    EXPECT_EQ(en_texto(de(fuente)), "abcde");
    EXPECT_EQ(listab_lineaSeleccionada(fuente), 1u);
    EXPECT_EQ(sucesos(), Lineas({"leave 0>2 code", "select 0>2 code"}));
    for (const std::string &n : nativos("fuente"))
        EXPECT_NE(n, "redibuja") << "the source's document did not change";
    Lineas delDestino = nativos("destino");
    EXPECT_EQ(std::count(delDestino.begin(), delDestino.end(), std::string("redibuja")), 1);
}

TEST_F(ListabDrag, AReadOnlyListGivesLinesButTakesNone)
{
    listab *ro = lista("abc", 0, 1, "ro", false);
    listab *lt = lista("xy", 0, 1, "lt");
    abre();
    headless_listab_inyecta_drag(ro, lt, 1, CIERTO);
    EXPECT_EQ(en_texto(de(lt)), "xay");
    EXPECT_EQ(listab_lineaSeleccionada(lt), 1u);

    limpia();
    headless_listab_inyecta_drag(lt, ro, 1, CIERTO);
    headless_listab_inyecta_drag(ro, ro, 2, CIERTO);
    EXPECT_EQ(en_texto(de(ro)), "abc");
    EXPECT_TRUE(marcas("ro").empty());
    for (const std::string &n : nativos("ro"))
        EXPECT_NE(n, "linea_destino_drop") << "never asked as a target";
}

TEST_F(ListabDrag, ListsOfOtherDocumentTypesNeverExchangeLines)
{
    listab *fuente = lista("abc", 0, 1, "fuente", true, "Doc");
    listab *destino = lista("xy", 0, 1, "destino", true, "Otro");
    abre();
    headless_listab_inyecta_drag(fuente, destino, 1, CIERTO);
    EXPECT_EQ(en_texto(de(destino, "Otro")), "xy");
    // Not even a removed mark is recorded, unlike on a list of the same type that refuses a
    // position.
    EXPECT_TRUE(nativos("destino").empty());
    EXPECT_TRUE(sucesos().empty());
}

// ---------------------------------------------------------------------------
// Refusals

TEST_F(ListabDrag, ADragStartsOnlyFromASelectedLineThatMayMoveOrBeCopied)
{
    // Either permission of the source is enough for the drag to start, since a move could still
    // end in its own list; only copiable lets another list take the lines. The empty text gives a
    // source with nothing selected.
    struct Caso {
        const char *nombre;
        const char *texto;
        bool movible, copiable;
        bool empieza;
    } casos[] = {
        {"no line selected", "", true, true, false},
        {"neither move nor copy allowed", "abc", false, false, false},
        {"only copying allowed", "abc", false, true, true},
        {"only moving allowed", "abc", true, false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *fuente = lista(caso.texto, 0, 1, "fuente");
        de(fuente)->movible = caso.movible;
        de(fuente)->copiable = caso.copiable;
        listab *destino = lista("xy", 0, 1, "destino");
        abre();
        headless_listab_inyecta_drag(fuente, destino, 1, CIERTO);
        // The mouse capture in the journal tells that a drag began, even when the target then
        // refuses the lines.
        EXPECT_EQ(headless_diario_cuenta("capturaRaton") > 0, caso.empieza);
        // Copying decides what the other list may take.
        EXPECT_EQ(marcas("destino"), caso.empieza ? Lineas({caso.copiable ? marca(1, 1) : SIN_MARCA, SIN_MARCA})
                                                  : Lineas());
        EXPECT_EQ(en_texto(de(destino)), caso.empieza && caso.copiable ? "xay" : "xy");
        TearDown();
        SetUp();
    }
}

TEST_F(ListabDrag, OverAnEmptyAreaTheMarkGoesAndNothingIsDropped)
{
    listab *fuente = lista("abc", 0, 1, "fuente");
    listab *destino = lista("xy", 0, 1, "destino");
    abre();
    headless_listab_inyecta_drag(fuente, destino, UB_ULONG_MAX, CIERTO);
    EXPECT_EQ(marcas("destino"), Lineas({SIN_MARCA, SIN_MARCA}));
    EXPECT_EQ(en_texto(de(destino)), "xy");
    EXPECT_TRUE(sucesos().empty());
}

TEST_F(ListabDrag, WhenTheTargetsReceiversRefuseToLeaveItsLineNothingChanges)
{
    listab *fuente = lista("abc", 0, 1, "fuente");
    listab *destino = lista("xy", 0, 1, "destino");
    abre();
    veta() = true;
    headless_listab_inyecta_drag(fuente, destino, 1, CIERTO);
    EXPECT_EQ(en_texto(de(destino)), "xy");
    EXPECT_EQ(listab_lineaSeleccionada(destino), 0u);
    // The leave event is answered before anything is copied: once refused, there is no select
    // event and the document stays whole, though the mark was shown while hovering.
    EXPECT_EQ(sucesos(), Lineas({"leave 0>1 code"}));
    EXPECT_EQ(marcas("destino"), Lineas({marca(1, 1), SIN_MARCA}));
}

TEST_F(ListabDrag, LeavingTheTargetRemovesTheMark)
{
    listab *fuente = lista("abc", 0, 1, "fuente");
    listab *destino = lista("xy", 0, 1, "destino");
    abre();
    // FALSO leaves the button down, so the drag is still going on when the pointer moves off the
    // target.
    headless_listab_inyecta_drag(fuente, destino, 1, FALSO);
    // The pointer moves on to the panel, then the button is released there.
    Componente_t *comp = listab_getComponente(fuente);
    headless_establece_componente_en_posicion(comp, panel_getComp(panel_));
    headless_inyecta_raton(comp, 5, 1, 80, 5, 0, 0, nullptr);
    headless_inyecta_raton(comp, 2, 1, 80, 5, 0, 0, nullptr);
    // The mark is removed once; the release over the panel adds no further record.
    EXPECT_EQ(marcas("destino"), Lineas({marca(1, 1), SIN_MARCA}));
    EXPECT_EQ(en_texto(de(destino)), "xy");
}

} // namespace
