// The data-bound editors over the data-binding companion: providers and
// schema checks, the table editor's modes, index mapping, removal and
// insertion with and without the native grid, double clicks, menus and
// accept; the record editor; the property editor following a table or a
// list, destroyed before or after it.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_edittabla.h>
#include <headless/headless_lista.h>
#include <headless/headless_menu.h>
#include <vestrol/arbmenu.h>
#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/editficha.h>
#include <vestrol/editprop.h>
#include <vestrol/edittabla.h>
#include <vestrol/evtitsel.h>
#include <vestrol/lista.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/dbprov.h>
#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The row datum behind the schema's columns. nombre holds at most 31 characters plus the
// terminator; peso is a double, although its column shows whole numbers.
struct pieza_t {
    wchar_t nombre[32];
    double peso;
};

// Returns a fresh heap copy, which whoever asked for the text has to release.
wchar_t *lee_nombre(const void *dato) { return widestr_copia(static_cast<const pieza_t *>(dato)->nombre); }

UBBOOL escribe_nombre(void *dato, const wchar_t *texto)
{
    // An empty text or one of 32 characters or more is refused before the copy, so wcscpy cannot
    // run past nombre and the datum keeps its old value.
    if (texto[0] == L'\0' || wcslen(texto) >= 32)
        return FALSO;
    wcscpy(static_cast<pieza_t *>(dato)->nombre, texto);
    return CIERTO;
}

wchar_t *lee_peso(const void *dato)
{
    // The cast drops the fraction, so a weight of 25.9 reads as 25.
    return widestr_copia(std::to_wstring((int)static_cast<const pieza_t *>(dato)->peso).c_str());
}

UBBOOL escribe_peso(void *dato, const wchar_t *texto)
{
    wchar_t *fin = nullptr;
    double v = wcstod(texto, &fin);
    // The whole text has to be a number: "x" stops at its start and "25kg" stops before its end,
    // so both are refused and peso stays as it was.
    if (fin == texto || *fin != L'\0')
        return FALSO;
    static_cast<pieza_t *>(dato)->peso = v;
    return CIERTO;
}

wchar_t *lee_dibujo(const void *) { return widestr_copia(L""); }

// The log that i_doble appends to. It lives as long as the process, so EditoresTest::SetUp empties
// it before each test.
std::vector<std::string> &sucesos()
{
    static std::vector<std::string> s;
    return s;
}

// Slot entries of the table's grid, "slot args".
std::vector<std::string> diario(const char *filtro = nullptr)
{
    // Works as an allow list: a journal entry whose function is not named here is dropped, even
    // when filtro asks for it. A test that checks another slot has to add its name first.
    static const char *const slots[] = {"actualiza_presentacion", "selecciona", "quita_fila", "inserta_fila",
                                        "fila_actual_tras_borrar", "copia", "busca_en_columna",
                                        "cancela_seleccion", "actualiza_celda", "redibuja_columna",
                                        "reset_contenido", "acepta_datos", "editficha_actualiza",
                                        "editficha_acepta", "editprop_plegado", "editprop_nueva_fila"};
    std::vector<std::string> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        for (const char *s : slots)
            if (std::string(funcion) == s && (filtro == nullptr || std::string(funcion) == filtro))
                out.push_back(std::string(funcion) + (args[0] != '\0' ? std::string(" ") + args : ""));
    }
    return out;
}

// The texts of the buttons of the last context menu built.
std::vector<std::wstring> botones_menu()
{
    std::vector<std::wstring> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        std::string f(funcion), a(args);
        // A new menu discards the buttons gathered so far, which leaves those of the last one
        // built.
        if (f == "mnucontex_crea")
            out.clear();
        if (f == "mnucontex_append_boton") {
            // The arguments begin with the label in quotes. The search for the closing quote
            // starts at 1 to step over the opening one: for "Copy" it is found at 5 and four
            // characters are taken.
            size_t fin = a.find('"', 1);
            std::string t = a.substr(1, fin - 1);
            // Widens byte by byte, which is right for ASCII labels.
            out.push_back(std::wstring(t.begin(), t.end()));
        }
    }
    return out;
}

// Logs "doble index,subindex", so a test can check which row and column the receiver was given.
void i_doble(EventoItSel_t *evt, void *)
{
    sucesos().push_back("doble " + std::to_string(evtitsel_getIndice(evt)) + "," +
                        std::to_string(evtitsel_getSubindice(evt)));
}

// Holds six pieces, a list schema and a provider over them, and a panel that starts empty. A test
// adds its editors to the panel and calls abre when it needs the native side; without that call
// the editors work with no grid or form.
class EditoresTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        sucesos().clear();
        datos_ = arr_CreaPuntero(0);
        // Rows are p0 to p5 with weights 0, 10, 20, 30, 40 and 50. They come from the memory
        // companion, so each one must go back through UBIXSPY_FREE for the balance to hold.
        for (int i = 0; i < 6; i++) {
            pieza_t *p = UBIXSPY_CALLOC(1, pieza_t);
            wcscpy(p->nombre, (L"p" + std::to_wstring(i)).c_str());
            p->peso = 10.0 * i;
            arr_AppendPuntero(datos_, p);
        }
        ArrPuntero *cols = arr_CreaPuntero(0);
        // With the hidden column left out, the visible indices are 0 for the name, 1 for the
        // weight and 2 for the picture. The tests use these numbers directly, so a new or moved
        // column changes them.
        nombre_ = dbcolumna_crea("nombre", L"Name", dbcolumna_ALFANUMERICA, CIERTO, lee_nombre, escribe_nombre);
        peso_ = dbcolumna_crea("peso", L"Weight", dbcolumna_NUMERICA, CIERTO, lee_peso, escribe_peso);
        oculta_ = dbcolumna_crea("oculta", L"Hidden", dbcolumna_ALFANUMERICA, FALSO, lee_nombre, nullptr);
        dibujo_ = dbcolumna_crea("dibujo", L"Picture", dbcolumna_GRAFICA, CIERTO, lee_dibujo, nullptr);
        for (dbcolumna_t *c : {nombre_, peso_, oculta_, dibujo_})
            arr_AppendPuntero(cols, c);
        // The schema takes over the array and its columns, which is why TearDown releases the
        // schema and not the columns.
        esq_ = dbesquema_crea("pieza_t", dbesquema_tipo_LISTA, &cols);
        // The provider works on datos_ itself and not on a copy: rows removed or inserted through
        // an editor show up in this array at once.
        prov_ = dbprov_crea_lista(esq_, datos_);
        panel_ = panel_crea("p");
    }
    // Goes from user to used: the components first, then the provider they read, then the schema,
    // and last the rows.
    void TearDown() override
    {
        // After abre the panel belongs to the dialog and goes with it. Otherwise the panel's root
        // component is destroyed here, and closed before that if its window was created.
        if (dialogo_ != nullptr)
            dialogo_destruye(&dialogo_);
        else {
            Componente_t *raiz = panel_getComp(panel_);
            if (raiz->creado == CIERTO)
                comp_cerrar(raiz);
            comp_destruye(&raiz);
        }
        dbprov_destruye(&prov_);
        dbesquema_destruye(&esq_);
        // Frees the rows still listed in datos_. A test that takes a row out has to free it or put
        // it back, and a row listed twice would be freed twice.
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            pieza_t *p = static_cast<pieza_t *>(arr_GetPuntero(datos_, i));
            UBIXSPY_FREE(&p, pieza_t);
        }
        arr_DestruyePuntero(&datos_);
        // Comes last because the base fixture checks the memory balance, and everything allocated
        // in SetUp must be gone by then.
        VstTestToolkit::TearDown();
    }
    // The panel owns the new table, so tests keep just the EditTabla pointer and do not destroy
    // it.
    EditTabla *tabla(UBBOOL editable = CIERTO)
    {
        Componente_t *comp = edittabla_nousar_creaTabla("tabla", "pieza_t", prov_, 1, 2, editable, CIERTO);
        panel_anade(panel_, comp);
        return edittabla_getEditTabla(comp);
    }
    // Call it after the editors have been added to the panel. The journal is cleared at the end,
    // so later checks do not see the entries made by opening.
    void abre()
    {
        dialogo_ = dialogo_creaModeless_u("dlg", nullptr, L"");
        dialogo_setPanel(dialogo_, panel_);
        comp_abrir(dialogo_getComponente(dialogo_));
        headless_diario_limpia();
    }
    std::wstring nombre(ubulong i) { return static_cast<pieza_t *>(arr_GetPuntero(datos_, i))->nombre; }
    ArrPuntero *datos_ = nullptr;
    dbcolumna_t *nombre_ = nullptr, *peso_ = nullptr, *oculta_ = nullptr, *dibujo_ = nullptr;
    dbesquema_t *esq_ = nullptr;
    dbprov_t *prov_ = nullptr;
    Panel_t *panel_ = nullptr;
    Dialogo_t *dialogo_ = nullptr;
};

// ---- The data-binding companion ----

TEST_F(EditoresTest, SchemasCheckTypesAndEditRowsWriteBackOnlyValidChanges)
{
    EXPECT_EQ(dbesquema_comprueba_tipo(esq_, "pieza_t"), CIERTO);
    // A wrong type raises an internal error instead of returning FALSO.
    EXPECT_ERROR_INTERNO(dbesquema_comprueba_tipo(esq_, "otra_t"), "esq->tipoDatoFila == tipo");
    EXPECT_EQ(dbesquema_comprueba_ultima_columna_es_grafica(esq_), CIERTO);
    // The caller releases this array, but the columns in it still belong to the schema.
    ArrPuntero *visibles = dbesquema_columnas_visibles(esq_);
    EXPECT_EQ(arr_NumElemsPuntero(visibles), 3u) << "the hidden column is left out";
    arr_DestruyePuntero(&visibles);

    pieza_t *p = static_cast<pieza_t *>(arr_GetPuntero(datos_, 2));
    // The row keeps its own texts: dbfila_set_texto changes those, and the piece changes when
    // dbesquema_acepta_datos_fila writes them back.
    dbfila_t *fila = dbesquema_nousar_crea_fila(esq_, p);
    EXPECT_STREQ(dbfila_texto(fila, 0), L"p2");
    EXPECT_STREQ(dbfila_texto(fila, 1), L"20");
    EXPECT_EQ(dbesquema_acepta_datos_fila(esq_, fila, 0), FALSO) << "nothing changed";
    dbfila_set_texto(fila, 1, L"x");
    EXPECT_EQ(dbesquema_acepta_datos_fila(esq_, fila, 0), FALSO) << "an invalid text changes nothing";
    // Replaces the refused "x". Both columns now differ from the piece and are valid, so a single
    // accept writes 25 and "gear".
    dbfila_set_texto(fila, 1, L"25");
    dbfila_set_texto(fila, 0, L"gear");
    EXPECT_EQ(dbesquema_acepta_datos_fila(esq_, fila, 0), CIERTO);
    EXPECT_EQ(p->peso, 25.0);
    EXPECT_EQ(nombre(2), L"gear");
    dbfila_destruye(&fila);
    EXPECT_EQ(fila, nullptr);

    dbfila_t *vacia = dbesquema_nousar_crea_fila(esq_, nullptr);
    EXPECT_STREQ(dbfila_texto(vacia, 0), L"");
    dbfila_set_texto(vacia, 0, L"x");
    EXPECT_EQ(dbesquema_acepta_datos_fila(esq_, vacia, 0), FALSO) << "an empty row has nowhere to write";
    dbfila_destruye(&vacia);
}

// A tree of two nodes whose data is split in two halves: node k is the pair l[k] and c[k], with 0
// as the root and 1 as its one child.
struct arbol2E_t {
    pieza_t l[2];
    pieza_t c[2];
};

void *raiz2E(void *dato) { return &static_cast<arbol2E_t *>(dato)->l[0]; }

void hijo2E(void *dato, const void *padreC, ubulong i, void **l, void **c, void *, void *)
{
    arbol2E_t *a = static_cast<arbol2E_t *>(dato);
    // The root is requested with no parent and index UB_ULONG_MAX; any other request gets node 1.
    ubulong k = padreC == nullptr && i == UB_ULONG_MAX ? 0 : 1;
    *l = &a->l[k];
    *c = &a->c[k];
}

// Nodes are told apart by the address of their C half: the root has one child and the other node
// has none.
ubulong hijos2E(void *dato, const void *c) { return c == &static_cast<arbol2E_t *>(dato)->c[0] ? 1 : 0; }

TEST_F(EditoresTest, ATwoEntityTreeReadsEachColumnFromItsEntity)
{
    // The four names and weights all differ, so a column that read the wrong half or the wrong
    // node would give a text the checks below do not expect.
    arbol2E_t datos = {{{L"L0", 1}, {L"L1", 2}}, {{L"C0", 3}, {L"C1", 4}}};
    ArrPuntero *cl = arr_CreaPuntero(0), *cc = arr_CreaPuntero(0);
    dbcolumna_t *colL = dbcolumna_crea("l", L"L", dbcolumna_ALFANUMERICA, CIERTO, lee_nombre, escribe_nombre);
    dbcolumna_t *colC = dbcolumna_crea("c", L"C", dbcolumna_NUMERICA, CIERTO, lee_peso, escribe_peso);
    arr_AppendPuntero(cl, colL);
    arr_AppendPuntero(cc, colC);
    dbesquema_t *esq = dbesquema_crea_arbol_2E("L_t", "C_t", &cl, &cc);
    dbprov_funcs_arbol2E_t f = {raiz2E, hijo2E, hijos2E, nullptr, nullptr, nullptr};
    dbprov_t *prov = dbprov_crea_arbol_2E(esq, &f, &datos);
    Componente_t *comp = edittabla_nousar_creaArbol2E("arbol", "L_t", "C_t", prov, 0, 0, CIERTO, FALSO);
    panel_anade(panel_, comp);
    EditTabla *et = edittabla_getEditTabla(comp);
    void *l = nullptr, *c = nullptr;
    edittabla_get_datos_raiz_arbol2E(et, &l, &c);
    EXPECT_EQ(l, &datos.l[0]);
    EXPECT_EQ(c, &datos.c[0]);
    EXPECT_EQ(edittabla_num_hijos_fila_arbol2E(et, nullptr), 1u);
    // c goes in as the parent and comes back as the child. This works because the parent is passed
    // by value before the output is written.
    edittabla_get_datos_fila_arbol2E(et, c, 0, &l, &c, nullptr, nullptr);
    dbfila_t *fila = edittabla_crea_fila_compuesta_arbol2E(et, l, c);
    // The first column reads the name in l[1] and the second the weight in c[1], hence "L1" and
    // "4".
    EXPECT_STREQ(dbfila_texto(fila, 0), L"L1");
    EXPECT_STREQ(dbfila_texto(fila, 1), L"4");
    dbfila_set_texto(fila, 1, L"7");
    EXPECT_EQ(dbesquema_acepta_datos_fila(esq, fila, 0), CIERTO);
    EXPECT_EQ(datos.c[1].peso, 7.0) << "the C column writes into the C datum";
    dbfila_destruye(&fila);
    EXPECT_ERROR_INTERNO(edittabla_nousar_creaArbol("x", "L_t", prov, 0, 0, FALSO, FALSO),
                         "tipo_esquema == dbesquema_tipo_ARBOL");
    // The tree reads prov, esq and the local datos, so its panel is destroyed before they go. A
    // new empty panel takes its place because TearDown destroys whatever panel_ holds.
    Componente_t *raiz = panel_getComp(panel_);
    comp_destruye(&raiz);
    panel_ = panel_crea("p");
    dbprov_destruye(&prov);
    dbesquema_destruye(&esq);
}

// ---- The table editor ----

TEST_F(EditoresTest, ATableStartsWithItsDefaultsAndMapsRowsOnlyWithItsGrid)
{
    EditTabla *et = tabla();
    EXPECT_EQ(edittabla_modo(et), (ubulong)edittabla_modo_LISTA);
    EXPECT_EQ(edittabla_numero_filas(et), 6u);
    EXPECT_EQ(edittabla_indice_fila_actual(et), 0u) << "no grid: display row 0 is provider row 0";
    EXPECT_EQ(arr_NumElemsPuntero(edittabla_columnas_visibles(et)), 3u);
    abre();
    // Position is the display row and value the provider row: display row 0 shows provider row 5,
    // and display row 2 shows row 3.
    const ubulong orden[] = {5, 4, 3, 2, 1, 0};
    headless_edittabla_ordena(et, orden, 6);
    EXPECT_EQ(edittabla_indice_fila_actual(et), 5u) << "a fresh table reads display row 0";
    edittabla_notificaCambioSeleccion(et, 2, 1, FALSO);
    EXPECT_EQ(edittabla_indice_fila_actual(et), 3u);
    EXPECT_EQ(edittabla_get_datoFila_lista(et, 0), arr_GetPuntero(datos_, 5));
    // The selection stays on display row 2; without the mapping it now reads as provider row 2
    // instead of 3.
    edittabla_set_ordenable(et, FALSO);
    EXPECT_EQ(edittabla_indice_fila_actual(et), 2u) << "not sortable: indices pass unchanged";
    // Empties the provider's array directly, freeing each piece before its slot goes. With no rows
    // left there is no current row, and TearDown finds nothing more to free.
    while (arr_NumElemsPuntero(datos_) > 0) {
        pieza_t *p = static_cast<pieza_t *>(arr_GetPuntero(datos_, 0));
        UBIXSPY_FREE(&p, pieza_t);
        arr_BorrarPuntero(datos_, 0);
    }
    EXPECT_EQ(edittabla_indice_fila_actual(et), UB_ULONG_MAX);
}

TEST_F(EditoresTest, RemovingRowsDropsRepeatsAndGoesFromTheLastDown)
{
    EditTabla *et = tabla();
    abre();
    ArrULong *filas = arr_CreaULong(0);
    for (ubulong f : {5u, 1u, 3u, 3u})
        arr_AppendULong(filas, f);
    // The pointers are noted before the removal, since afterwards the indices in datos_ have
    // shifted.
    std::vector<void *> quedan = {arr_GetPuntero(datos_, 0), arr_GetPuntero(datos_, 2), arr_GetPuntero(datos_, 4)};
    std::vector<void *> quitados = {arr_GetPuntero(datos_, 1), arr_GetPuntero(datos_, 3), arr_GetPuntero(datos_, 5)};
    // The request 5, 1, 3, 3 is reduced to 1, 3, 5 and carried out as 5, 3, 1. Going down keeps
    // the pending indices valid: with row 1 removed first, the old row 3 would sit at 2.
    edittabla_elimina_filas(et, filas);
    EXPECT_EQ(diario("quita_fila"), (std::vector<std::string>{"quita_fila 5", "quita_fila 3", "quita_fila 1"}));
    EXPECT_EQ(arr_NumElemsULong(filas), 3u) << "the caller's array is sorted without repeats";
    arr_DestruyeULong(&filas);
    ASSERT_EQ(arr_NumElemsPuntero(datos_), 3u);
    for (size_t i = 0; i < quedan.size(); i++)
        EXPECT_EQ(arr_GetPuntero(datos_, (ubulong)i), quedan[i]);
    // Removing a row takes its pointer out of the array without freeing the piece, so that is left
    // to the test.
    for (void *p : quitados)
        UBIXSPY_FREE(&p, pieza_t);
}

TEST_F(EditoresTest, WithoutItsGridATableStillUpdatesTheProvider)
{
    EditTabla *et = tabla();
    // Kept because the removal does not free the piece; inserting it again at 2 puts it back where
    // TearDown will free it.
    pieza_t *p0 = static_cast<pieza_t *>(arr_GetPuntero(datos_, 0));
    EXPECT_EQ(edittabla_elimina_fila(et, 0), CIERTO);
    EXPECT_EQ(arr_NumElemsPuntero(datos_), 5u);
    EXPECT_EQ(edittabla_elimina_fila(et, 99), FALSO);
    EXPECT_EQ(edittabla_nousar_inserta_fila(et, 2, "pieza_t", p0), CIERTO);
    EXPECT_EQ(arr_GetPuntero(datos_, 2), p0);
    // The refused insert leaves the array alone, so p0 is still listed just once.
    EXPECT_EQ(edittabla_nousar_inserta_fila(et, 99, "pieza_t", p0), FALSO);
    EXPECT_ERROR_INTERNO(edittabla_nousar_inserta_fila(et, 0, "otra_t", p0), "esq->tipoDatoFila == tipo");
    EXPECT_EQ(edittabla_haySeleccionMultiple(et, nullptr), FALSO);
}

TEST_F(EditoresTest, DoubleClicksReachTheReceiversWithTheProviderRow)
{
    EditTabla *et = tabla();
    abre();
    EXPECT_EQ(edittabla_notificaDobleClick(et, 1, 0, FALSO), FALSO) << "no receiver";
    edittabla_anadeReceptorDobleClick(et, rcpitsel_creaConDato(nullptr, i_doble, nullptr));
    const ubulong orden[] = {1, 0, 2, 3, 4, 5};
    headless_edittabla_ordena(et, orden, 6);
    // Display row 0 is provider row 1 in this order, and column 1 passes through unchanged, which
    // gives "doble 1,1".
    edittabla_notificaDobleClick(et, 0, 1, FALSO);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"doble 1,1"}));
    sucesos().clear();
    // A double click outside the rows does not reach the receiver, even though one is registered
    // by now.
    EXPECT_EQ(edittabla_notificaDobleClick(et, UB_ULONG_MAX, 0, FALSO), FALSO);
    EXPECT_TRUE(sucesos().empty());
    EXPECT_EQ(edittabla_indice_fila_actual(et), 1u) << "row ULONG_MAX reads as display row 0";
}

TEST_F(EditoresTest, PresentationChangesRefreshOnlyWhenTheyChangeSomething)
{
    EditTabla *et = tabla();
    abre();
    // These values match the state of a fresh table, so nothing is refreshed.
    edittabla_cambia_presentacion(et, FALSO, FALSO);
    edittabla_mostrar_numeros_de_filas(et, FALSO);
    EXPECT_TRUE(diario("actualiza_presentacion").empty());
    edittabla_cambia_presentacion(et, CIERTO, CIERTO);
    edittabla_mostrar_pie_tabla(et, CIERTO);
    edittabla_fijar_columnas_lista(et, 2);
    // The journal held no refresh before the three calls above, so both entries come from them.
    EXPECT_EQ(diario("actualiza_presentacion").size(), 2u);
}

TEST_F(EditoresTest, TheMenusOfferTheOptionsOfTheColumnsKind)
{
    EditTabla *et = tabla();
    abre();
    struct Caso {
        ubulong columna;
        size_t botones;
    };
    // The text column 0 gets five options in its header menu and the picture column 2 gets three.
    for (const Caso &c : {Caso{0, 5}, Caso{2, 3}}) {
        edittabla_menu_contextual_cabecera(et, 3, 4, c.columna);
        EXPECT_EQ(botones_menu().size(), c.botones) << "header, column " << c.columna;
    }
    // Choosing the first option of a text column's header searches it.
    edittabla_menu_contextual_cabecera(et, 3, 4, 1);
    // The label is taken from the menu just built, so the test depends on the order of the options
    // and not on their wording.
    std::vector<std::wstring> textos = botones_menu();
    ASSERT_FALSE(textos.empty());
    headless_diario_limpia();
    // The choice has to be queued before the menu is asked for, because the call that builds the
    // menu also acts on it.
    headless_menu_contextual_encola_eleccion(textos[0].c_str());
    edittabla_menu_contextual_cabecera(et, 3, 4, 1);
    EXPECT_EQ(diario("busca_en_columna"), (std::vector<std::string>{"busca_en_columna 1"}));

    edittabla_menu_contextual_celda(et, 3, 4, 0, 0);
    EXPECT_EQ(botones_menu().size(), 5u) << "cell, copy cell and column, table, selection, cancel";
    // With a selection in place the cell menu gains the option to cancel it, while the picture
    // column loses the two copy options for cell and column.
    const ubulong seleccion[] = {1, 2};
    headless_edittabla_selecciona(et, seleccion, 2);
    edittabla_menu_contextual_celda(et, 3, 4, 0, 2);
    textos = botones_menu();
    EXPECT_EQ(textos.size(), 4u) << "picture column: table, selection, cancel selection, cancel";
    headless_diario_limpia();
    headless_menu_contextual_encola_eleccion(textos[0].c_str());
    edittabla_menu_contextual_celda(et, 3, 4, 0, 2);
    EXPECT_EQ(diario("copia"), (std::vector<std::string>{"copia 3, -, 0"}));
}

TEST_F(EditoresTest, AcceptingTakesTheGridsEditsOver)
{
    EditTabla *et = tabla();
    abre();
    // Types into the grid alone: the piece keeps its weight of 10 until the accept, started at the
    // dialog's root component, reaches the table.
    headless_edittabla_escribe(et, 1, 1, L"99");
    comp_aceptaDatosComponente(dialogo_getComponente(dialogo_));
    EXPECT_EQ(static_cast<pieza_t *>(arr_GetPuntero(datos_, 1))->peso, 99.0);
    EXPECT_EQ(diario("acepta_datos").size(), 1u);
}

// ---- The record editor ----

TEST_F(EditoresTest, ARecordEditorReachesItsFormOnlyOnceOpened)
{
    Componente_t *comp = editficha_creaFicha_dinamica("ficha", prov_, nullptr, 0, 0, CIERTO);
    panel_anade(panel_, comp);
    EditFicha *ef = editficha_getEditFicha(comp);
    editficha_cambia_presentacion(ef, CIERTO, CIERTO);
    // Before opening there is no native form to refresh, so the change of presentation leaves no
    // entry.
    EXPECT_TRUE(diario().empty());
    EXPECT_EQ(editficha_notificaDobleClick(ef, 3, FALSO), FALSO);
    // The row is remembered even though the notification found no receiver and returned FALSO.
    EXPECT_EQ(editficha_filaDobleClick(ef), 3u);
    editficha_anadeReceptorDobleClick(ef, rcpitsel_creaConDato(nullptr, i_doble, nullptr));
    editficha_notificaDobleClick(ef, 4, FALSO);
    EXPECT_EQ(sucesos(), (std::vector<std::string>{"doble 4,0"}));
    abre();
    editficha_cambia_presentacion(ef, FALSO, FALSO);
    // Exactly one entry: abre cleared the journal, so this is the refresh from the call after
    // opening.
    EXPECT_EQ(diario(), (std::vector<std::string>{"editficha_actualiza"}));
}

// ---- The property editor ----

TEST_F(EditoresTest, APropertySheetFollowsTheTablesCurrentRow)
{
    EditTabla *et = tabla();
    // No fixed row and no list are passed, just the table, so the sheet takes its rows from et.
    Componente_t *comp =
        editprop_nousar_creaComponente("prop", "pieza_t", nullptr, et, nullptr, esq_, 0, 0, CIERTO);
    panel_anade(panel_, comp);
    EditProp *ep = editprop_getEditProp(comp);
    edittabla_notificaCambioSeleccion(et, 3, 0, FALSO);
    EXPECT_EQ(editprop_get_datoFila(ep), nullptr) << "no native sheet: nothing followed yet";
    EXPECT_STREQ(dbfila_texto(editprop_get_dbfila(ep), 0), L"p3") << "the first row is the current one";
    abre();
    const ubulong orden[] = {5, 4, 3, 2, 1, 0};
    headless_edittabla_ordena(et, orden, 6);
    // Display row 1 is provider row 4 in this order, so the sheet has to show the piece at 4.
    edittabla_notificaCambioSeleccion(et, 1, 0, FALSO);
    EXPECT_EQ(editprop_get_datoFila(ep), arr_GetPuntero(datos_, 4)) << "the row the user selected";
    EXPECT_EQ(diario("editprop_nueva_fila"), (std::vector<std::string>{"editprop_nueva_fila anterior"}));
    dbfila_set_texto(editprop_get_dbfila(ep), 0, L"axle");
    // The accept runs from the dialog down to the sheet, which writes the edited text into the
    // piece it follows, the one at 4.
    comp_aceptaDatosComponente(dialogo_getComponente(dialogo_));
    EXPECT_EQ(nombre(4), L"axle");
}

TEST_F(EditoresTest, APropertySheetDestroyedFirstLeavesNoReceiverBehind)
{
    EditTabla *et = tabla();
    Componente_t *comp =
        editprop_nousar_creaComponente("prop", "pieza_t", nullptr, et, nullptr, esq_, 0, 0, FALSO);
    // The sheet was not added to the panel, so the test destroys it; the table it followed stays
    // alive.
    comp_destruye(&comp);
    abre();
    edittabla_notificaCambioSeleccion(et, 1, 0, FALSO); // would reach a freed sheet
    EXPECT_TRUE(diario("editprop_nueva_fila").empty());
}

TEST_F(EditoresTest, ASheetRefusesAFixedRowWithAFollowedComponentOrAnotherType)
{
    EditTabla *et = tabla();
    // A fixed row excludes a followed component, so passing both raises an error. The piece is
    // static and not from the memory companion, so nobody frees it.
    static pieza_t fija = {L"fixed", 1};
    EXPECT_ERROR_INTERNO(
        editprop_nousar_creaComponente("prop", "pieza_t", &fija, et, nullptr, esq_, 0, 0, FALSO),
        "opc_editTabla == NULL");
    EXPECT_ERROR_INTERNO(editprop_nousar_creaComponente("prop", "otra_t", nullptr, et, nullptr, esq_, 0, 0, FALSO),
                         "cad_cadenas_iguales(tipoDatoFila, tipoDatoFila_EditTabla) == CIERTO");
    // With neither table nor list the fixed row is accepted and its texts can be read without
    // opening a dialog.
    Componente_t *comp = editprop_nousar_creaComponente("fija", "pieza_t", &fija, nullptr, nullptr, esq_, 0, 0, FALSO);
    EXPECT_STREQ(dbfila_texto(editprop_get_dbfila(editprop_getEditProp(comp)), 0), L"fixed");
    comp_destruye(&comp);
}

wchar_t *nombre_lista(const void *dato) { return widestr_copia(static_cast<const pieza_t *>(dato)->nombre); }

TEST_F(EditoresTest, APropertySheetFollowsAListsSelectedRow)
{
    ubulong seleccionada = 0;
    Lista_t *lista = nullptr;
    Componente_t *clista = lista_nousar_crea("lista", datos_, nullptr, nullptr, "pieza_t", 100, 100, nullptr, nullptr,
                                             nullptr, nullptr, CIERTO, &seleccionada, &lista, FALSO);
    // The list reads the weight straight from the row at this offset as a double, unlike the
    // schema's columns, which go through lee_peso.
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Weight", "struct pieza_t", offsetof(pieza_t, peso), nullptr,
                                                         COLUMNA_DOUBLE, FALSO, CIERTO));
    panel_anade(panel_, clista);
    // The list is passed where the other tests pass null, and the table's place is null: the sheet
    // follows the list instead.
    Componente_t *comp =
        editprop_nousar_creaComponente("prop", "pieza_t", nullptr, nullptr, lista, esq_, 0, 0, FALSO);
    panel_anade(panel_, comp);
    EditProp *ep = editprop_getEditProp(comp);
    abre();
    // The injected change stands for the user picking row 2. No reordering was applied, so the
    // sheet must end up on the piece at 2.
    headless_lista_inyecta_cambio_seleccion(lista, 2, 0);
    EXPECT_EQ(editprop_get_datoFila(ep), arr_GetPuntero(datos_, 2));
}

} // namespace
