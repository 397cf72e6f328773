// Tabulated lists: how the selection moves (with its events and refusals),
// regeneration, the insertion mode, and the line operations that reach the
// document through the line cache: delete, duplicate, tabs, folding, check
// boxes, texts, parent lines and the queries about lines.
#include "listab_prueba.h"

namespace {

using namespace listabprueba;
using Lineas = std::vector<std::string>;

// Texts are a, b, c and so on, a distinct letter per line, which lets a test tell by its text
// which line was deleted or copied. Past 26 lines the characters would stop being letters.
Documento *lineas(size_t n)
{
    Documento *d = new Documento;
    for (size_t i = 0; i < n; i++) {
        Linea l;
        l.texto = std::string(1, (char)('a' + i));
        d->lineas.push_back(l);
    }
    return d;
}

// Opens a list over n lines with line `seleccionada` selected (the document's current one).
class ListabLineas : public ListabTest {
protected:
    // The document's current line is set before the list is built, so the list takes its first
    // selection from it. With n = 0 the result is no selection, UB_ULONG_MAX, whatever is asked.
    // EXPECT is used because gtest's ASSERT macros need a function returning void.
    listab *abierta(size_t n, ubulong seleccionada, bool conEditable = true)
    {
        Documento *d = lineas(n);
        d->actual = seleccionada;
        listab *lt = conEditable ? editable(d) : no_editable(d);
        abre();
        EXPECT_EQ(listab_lineaSeleccionada(lt), n > 0 ? seleccionada : UB_ULONG_MAX);
        return lt;
    }
};

// ---------------------------------------------------------------------------
// Selection

TEST_F(ListabLineas, TheUserSelectsALineAfterTheReceiversLetTheOldOneGo)
{
    listab *lt = abierta(5, 1);
    // Events of a selection by the user lack the suffix "code" that selections by the program
    // carry. Leave is sent first and can be refused; the list and the document's current line move
    // together, and select follows.
    EXPECT_EQ(headless_listab_inyecta_seleccion(lt, 3), CIERTO);
    EXPECT_EQ(listab_lineaSeleccionada(lt), 3u);
    EXPECT_EQ(copia_de(lt)->actual, 3u);
    EXPECT_EQ(sucesos(), Lineas({"leave 1>3", "select 1>3"}));

    sucesos().clear();
    // With the veto on, the leave event is still logged, but the select event is missing and
    // neither the list nor the document moves off 3.
    veta() = true;
    EXPECT_EQ(headless_listab_inyecta_seleccion(lt, 4), FALSO);
    EXPECT_EQ(listab_lineaSeleccionada(lt), 3u);
    EXPECT_EQ(copia_de(lt)->actual, 3u);
    EXPECT_EQ(sucesos(), Lineas({"leave 3>4"}));
    // This entry point is for selections by the user: passing CIERTO as porCodigo fails its
    // internal check.
    EXPECT_ERROR_INTERNO(listab_notificaSeleccion(lt, 2, CIERTO), "porCodigo == FALSO");
}

TEST_F(ListabLineas, WhenTheDocumentChoosesAnotherLineTheEventStillNamesTheLineAskedFor)
{
    listab *lt = abierta(5, 0);
    copia_de(lt)->redirige[2] = 4;
    llamadas().clear();
    EXPECT_EQ(listab_notificaSeleccion(lt, 2, FALSO), CIERTO);
    EXPECT_EQ(listab_lineaSeleccionada(lt), 4u);
    EXPECT_EQ(sucesos(), Lineas({"select 0>2"}));
    // The cache was emptied by the reported change.
    listab_numeroTabuladores(lt, 1);
    EXPECT_EQ(llamadas(), Lineas({"marca 2", "tabuladores 1"}));
    EXPECT_EQ(listab_notificaSeleccion(lt, 3, FALSO), FALSO);
    EXPECT_TRUE(nativos().empty()) << "selecting does not refresh";
}

TEST_F(ListabLineas, RegenerationReselectsTheDocumentsCurrentLine)
{
    // The plain operation sends leave and select even when the line stays the same (2>2). The
    // checking one compares first and stays silent unless the document's current line differs from
    // the selected one. Both redraw the native list once.
    struct Caso {
        const char *nombre;
        void (*operacion)(listab *);
        ubulong actual;
        Lineas sucesos;
    } casos[] = {
        {"plain, the line already selected", listab_regenerar, 2, {"leave 2>2 code", "select 2>2 code"}},
        {"checking, the line already selected", listab_regenerar_comprobando_linea, 2, {}},
        {"checking, another line", listab_regenerar_comprobando_linea, 4, {"leave 2>4 code", "select 2>4 code"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(5, 2);
        copia_de(lt)->actual = caso.actual;
        caso.operacion(lt);
        EXPECT_EQ(sucesos(), caso.sucesos);
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.actual);
        EXPECT_EQ(nativos(), Lineas({"redibuja"}));
        TearDown();
        SetUp();
    }
}

// A receiver that updates the list while it regenerates does not reach the native list.
listab *g_actualiza = nullptr;
void actualiza_al_seleccionar(EventoItSel_t *, void *)
{
    listab_actualizar(g_actualiza);
}

TEST_F(ListabLineas, UpdatesAskedDuringARegenerationStayOffTheNativeList)
{
    listab *lt = abierta(5, 2);
    g_actualiza = lt;
    comp_anadeReceptorSeleccion(listab_getComponente(lt),
                                rcpitsel_creaConDato(nullptr, actualiza_al_seleccionar, nullptr));
    // The new current line makes the regeneration send a select event, and with it the receiver
    // calls listab_actualizar from inside. Only the regeneration's own redibuja is recorded; a
    // nested actualiza would show up as a second entry.
    copia_de(lt)->actual = 3;
    listab_regenerar(lt);
    EXPECT_EQ(nativos(), Lineas({"redibuja"}));
    limpia();
    EXPECT_EQ(headless_listab_inyecta_seleccion(lt, 1), CIERTO);
    EXPECT_EQ(nativos(), Lineas({"actualiza"})) << "outside a regeneration the update goes through";
    // The global outlives the test, so it must not keep pointing at this test's list.
    g_actualiza = nullptr;
}

TEST_F(ListabLineas, SwitchingTheInsertionModeMovesTheSelectionWithoutEvents)
{
    struct Caso {
        const char *nombre;
        size_t lineas;
        UBBOOL desde;
        ubulong seleccionada; // before the switch; ULONG_MAX: none
        ubulong actual;
        ubulong esperada;
    } casos[] = {
        {"entering, a selected line", 5, FALSO, 2, 2, 3},
        {"entering, no selection: the current line", 0, FALSO, UB_ULONG_MAX, 0, 0},
        {"leaving, a selected line", 5, CIERTO, 2, 2, 1},
        {"leaving, no selection: the refresh then picks the last line", 5, CIERTO, UB_ULONG_MAX, 2, 4},
        {"leaving with no lines in the new mode", 0, CIERTO, 0, 0, UB_ULONG_MAX},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento *d = lineas(caso.lineas);
        d->actual = caso.actual;
        listab *lt = editable(d, "lt", "Doc", caso.desde);
        listab_irALaLinea(lt, caso.seleccionada);
        listab_cambiaModoInsercion(lt, caso.desde);
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.seleccionada) << "the same mode changes nothing";
        listab_cambiaModoInsercion(lt, caso.desde == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(listab_dameModoInsercion(lt), caso.desde == CIERTO ? FALSO : CIERTO);
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.esperada);
        EXPECT_TRUE(sucesos().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, TheInsertionModeSwitchNeedsItsLineBehaviour)
{
    // The old behaviour is destroyed before its pointer is overwritten, or it would be lost. With
    // the empty one the list answers that the switch is impossible, and callers have to ask that
    // first: switching regardless fails an internal check.
    listab *lt = editable(lineas(3), "lt", "Doc", FALSO, [](Comportamientos &c) {
        ltlinea_destruye(&c.lt_linea);
        c.lt_linea = ltlinea_nousar_crea_vacio();
    });
    EXPECT_EQ(listab_se_puede_cambiar_de_modo_de_insercion(lt), FALSO);
    EXPECT_ERROR_INTERNO(listab_cambiaModoInsercion(lt, CIERTO),
                         "ltbcache_se_puede_cambiar_de_modo_de_insercion(listab->ltbcache) == CIERTO");
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(ListabLineas, DeletingTheSelectedLineSelectsTheOneBeforeIt)
{
    // Deleting 3 selects 2; deleting 0 keeps the number 0, now the line that followed; deleting
    // the only line leaves no selection, so leave names "-" as the new line and no select event
    // comes. The document is told in the same way, as marca 2, marca 0 or marca ninguna.
    struct Caso {
        size_t lineas;
        ubulong seleccionada;
        ubulong despues;
        Lineas sucesos;
        Lineas documento;
    } casos[] = {
        {5, 3, 2, {"leave 3>2 deleting code", "select 3>2 code"}, {"marca 2"}},
        {5, 0, 0, {"leave 0>0 deleting code", "select 0>0 code"}, {"marca 0"}},
        {2, 0, 0, {"leave 0>0 deleting code", "select 0>0 code"}, {"marca 0"}},
        {1, 0, UB_ULONG_MAX, {"leave 0>- deleting code"}, {"marca ninguna"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.seleccionada) + " of " + std::to_string(caso.lineas));
        listab *lt = abierta(caso.lineas, caso.seleccionada);
        std::string borrada = copia_de(lt)->lineas[caso.seleccionada].texto;
        listab_borraLineaSiSePuede(lt, caso.seleccionada);
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.despues);
        EXPECT_EQ(sucesos(), caso.sucesos);
        // The document deletes first and is given its new current line after, so the number in
        // marca counts the lines as they stand once the deletion is done.
        Lineas documento = {"borra " + std::to_string(caso.seleccionada)};
        documento.insert(documento.end(), caso.documento.begin(), caso.documento.end());
        EXPECT_EQ(llamadas(), documento);
        EXPECT_EQ(copia_de(lt)->lineas.size(), caso.lineas - 1);
        for (const Linea &l : copia_de(lt)->lineas)
            EXPECT_NE(l.texto, borrada);
        EXPECT_EQ(nativos(), Lineas({"redibuja"}));
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, AReceiverCannotKeepADeletedLineSelected)
{
    listab *lt = abierta(5, 3);
    veta() = true;
    listab_borraLineaSiSePuede(lt, 3);
    EXPECT_EQ(copia_de(lt)->lineas.size(), 4u);
    EXPECT_EQ(listab_lineaSeleccionada(lt), 2u);
    EXPECT_EQ(copia_de(lt)->actual, 2u);
}

TEST_F(ListabLineas, DeletingAnotherLineSendsNoEventAndClampsTheSelection)
{
    // The selection is kept as a number. With 2 selected, deleting 0 leaves 2; with 4 selected,
    // four lines remain, 0 to 3, and 4 comes down to 3.
    struct Caso {
        const char *nombre;
        ubulong seleccionada, borrada, despues;
    } casos[] = {
        {"a line before the selection", 2, 0, 2},
        {"with the last line selected, the selection is clamped", 4, 1, 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(5, caso.seleccionada);
        listab_borraLineaSiSePuede(lt, caso.borrada);
        EXPECT_TRUE(sucesos().empty());
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.despues);
        EXPECT_EQ(llamadas(), Lineas({"borra " + std::to_string(caso.borrada)}));
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, ALineTheDocumentKeepsIsNotDeletedAndReadOnlyListsChangeNothing)
{
    listab *lt = abierta(3, 0);
    // The document has the last word through borrable; the list then neither changes nor redraws,
    // and reports no error.
    copia_de(lt)->lineas[1].borrable = false;
    listab_borraLineaSiSePuede(lt, 1);
    EXPECT_EQ(copia_de(lt)->lineas.size(), 3u);
    EXPECT_TRUE(nativos().empty());

    listab *ro = no_editable(lineas(3));
    EXPECT_EQ(listab_hayTabulacion(ro), FALSO);
    // The four functions share one signature, list and line, so a braced list of pointers can
    // drive them all. On a read-only list they fail an internal check rather than returning
    // quietly, so callers must know beforehand that the list is editable.
    for (auto operacion : {listab_borraLineaSiSePuede, listab_duplicaLineaSiSePuede, listab_notificaTabularDerecha,
                           listab_notificaTabularIzquierda})
        EXPECT_ERROR_INTERNO(operacion(ro, 1), "listab->editable == CIERTO");
    EXPECT_ERROR_INTERNO(listab_setTextoDeLinea(ro, 1, L"x"), "listab->editable == CIERTO");
    EXPECT_ERROR_INTERNO(listab_poneTextoDeLinea(ro, L"x", 1), "listab->editable == CIERTO");
}

// ---------------------------------------------------------------------------
// Duplicating, tabs, folding, check boxes

TEST_F(ListabLineas, LineChangesGoThroughTheCacheAndRefresh)
{
    struct Caso {
        const char *nombre;
        std::function<void(listab *)> operacion;
        Lineas llamadas;
        std::function<bool(const Documento *)> cambiado;
    } casos[] = {
        {"duplicate", [](listab *lt) { listab_duplicaLineaSiSePuede(lt, 1); }, {"duplica 1"},
         [](const Documento *d) { return d->lineas.size() == 5 && d->lineas[2].texto == "b"; }},
        {"indent", [](listab *lt) { listab_notificaTabularDerecha(lt, 1); }, {"derecha 1"},
         [](const Documento *d) { return d->lineas[1].nivel == 1; }},
        {"outdent", [](listab *lt) { listab_notificaTabularIzquierda(lt, 3); }, {"izquierda 3"},
         [](const Documento *d) { return d->lineas[3].nivel == 0; }},
        {"fold", [](listab *lt) { listab_notificaDespliegue(lt, 2); }, {"pliega 2"},
         [](const Documento *d) { return d->lineas[2].plegada; }},
        {"tick", [](listab *lt) { listab_notificaMarcado(lt, 0, CIERTO); }, {"selecciona 0"},
         [](const Documento *d) { return d->lineas[0].marcada; }},
        {"untick", [](listab *lt) { listab_notificaMarcado(lt, 3, FALSO); }, {"deselecciona 3"},
         [](const Documento *d) { return !d->lineas[3].marcada; }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(4, 0);
        Documento *d = copia_de(lt);
        d->lineas[3].nivel = 1;
        d->lineas[3].marcada = true;
        // The document was altered directly, so answers the cache already holds must go before the
        // operation relies on them.
        listab_libera_cache_y_actualiza(lt);
        // Answers cached before the change are asked again after it.
        listab_numeroTabuladores(lt, 1);
        limpia();
        caso.operacion(lt);
        EXPECT_EQ(llamadas(), caso.llamadas);
        EXPECT_TRUE(caso.cambiado(d));
        EXPECT_EQ(nativos(), Lineas({"redibuja"}));
        EXPECT_EQ(listab_lineaSeleccionada(lt), 0u);
        llamadas().clear();
        // The question asked before the change reaches the document again. Had the cache kept its
        // answer, nothing would be logged.
        listab_numeroTabuladores(lt, 1);
        EXPECT_EQ(llamadas(), Lineas({"tabuladores 1"}));
        EXPECT_TRUE(sucesos().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, ChangesTheDocumentRefusesDoNothing)
{
    listab *lt = abierta(3, 0);
    listab_notificaTabularDerecha(lt, 0);   // the first line cannot be indented
    listab_notificaTabularIzquierda(lt, 1); // nor a line at level 0 outdented
    listab_notificaDespliegue(lt, 1);       // a line without deeper lines does not fold
    // Nothing is logged because the refusal comes before the document's change operations are
    // called; there is no redraw either.
    EXPECT_TRUE(llamadas().empty());
    EXPECT_TRUE(nativos().empty());
    EXPECT_EQ(textos(copia_de(lt)), Lineas({"a", "b", "c"}));
    for (const Linea &l : copia_de(lt)->lineas)
        EXPECT_EQ(l.nivel, 0u);
}

TEST_F(ListabLineas, FoldingUnfoldsAFoldedLineAndFoldsAnOpenOne)
{
    listab *lt = abierta(3, 0);
    Documento *d = copia_de(lt);
    d->lineas[1].nivel = 1;
    listab_libera_cache_y_actualiza(lt);
    UBBOOL desplegar = FALSO, plegar = FALSO;
    EXPECT_EQ(listab_esElementoDeplegable(lt, 0, &desplegar, &plegar), CIERTO);
    EXPECT_EQ(desplegar, FALSO);
    EXPECT_EQ(plegar, CIERTO);
    listab_notificaDespliegue(lt, 0);
    listab_notificaDespliegue(lt, 0);
    EXPECT_EQ(llamadas(), Lineas({"pliega 0", "despliega 0"}));
    EXPECT_EQ(listab_hayArbol(lt), CIERTO);
    ArrULong *padres = listab_obtener_padres_en_arbol(lt, 1);
    ASSERT_EQ(arr_NumElemsULong(padres), 1u);
    EXPECT_EQ(arr_GetULong(padres, 0), 0u);
    arr_DestruyeULong(&padres);
    UBBOOL marcado = CIERTO;
    EXPECT_EQ(listab_estadoSeleccion(lt, 0, &marcado), CIERTO);
    EXPECT_EQ(marcado, FALSO);
    EXPECT_EQ(listab_esSeleccionable(lt), CIERTO);
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(ListabLineas, TheTwoTextSettersTakeTheirArgumentsInOppositeOrder)
{
    struct Caso {
        const char *nombre;
        bool set; // listab_setTextoDeLinea(list, line, text) rather than listab_poneTextoDeLinea(list, text, line)
        bool veto;
        ubulong seleccionada;
        Lineas sucesos;
    } casos[] = {
        {"set: line, then text; selects the line", true, false, 3, {"leave 1>3 code", "select 1>3 code"}},
        {"set, leaving refused: the selection stays", true, true, 1, {"leave 1>3 code"}},
        {"put: text, then line; the selection stays", false, false, 1, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(5, 1);
        veta() = caso.veto;
        if (caso.set)
            listab_setTextoDeLinea(lt, 3, L"nuevo");
        else
            listab_poneTextoDeLinea(lt, L"nuevo", 3);
        EXPECT_EQ(copia_de(lt)->lineas[3].texto, "nuevo");
        EXPECT_EQ(llamadas()[0], "sustituye 3 nuevo");
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.seleccionada);
        EXPECT_EQ(sucesos(), caso.sucesos);
        EXPECT_EQ(nativos(), Lineas({"redibuja"}));
        wchar_t *texto = listab_dameTextoDeLinea(lt, 3);
        EXPECT_STREQ(texto, L"nuevo");
        widestr_destruye(&texto);
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, TheUserTypesALineInPlace)
{
    listab *lt = abierta(3, 0);
    headless_listab_inyecta_texto(lt, 2, L"typed");
    EXPECT_EQ(copia_de(lt)->lineas[2].texto, "typed");
    EXPECT_EQ(listab_lineaSeleccionada(lt), 2u);
}

TEST_F(ListabLineas, QueriesAboutLinesAreAnsweredByTheBehaviours)
{
    listab *lt = abierta(3, 0);
    Documento *d = copia_de(lt);
    // An empty text is what makes a line incorrect in this document, and panel is what
    // listab_esLineaEditable reports through its last argument.
    d->lineas[1].texto = "";
    d->lineas[2].panel = true;
    listab_libera_cache_y_actualiza(lt);

    ubulong valor = 0;
    wchar_t *previo = listab_dameTextoPrevioDeLinea(lt, 2, &valor);
    EXPECT_STREQ(previo, L"#c");
    EXPECT_EQ(valor, 20u);
    widestr_destruye(&previo);
    ArrCadenaU *buscar = listab_dameTextoBuscarDeLinea(lt, 0);
    ASSERT_EQ(arr_NumElemsCadenaU(buscar), 1u);
    EXPECT_STREQ(arr_GetCadenaU(buscar, 0), L"a");
    arr_DestruyeCadenaU(&buscar);
    EXPECT_EQ(listab_se_puede_buscar_texto(lt), CIERTO);

    EXPECT_EQ(listab_hayLineasIncorrectas(lt), CIERTO);
    EXPECT_EQ(listab_esLineaCorrecta(lt, 0), CIERTO);
    EXPECT_EQ(listab_esLineaCorrecta(lt, 1), FALSO);
    wchar_t *motivo = listab_dameTextoDeLineaIncorrecta(lt, 1);
    EXPECT_STREQ(motivo, L"empty line 1");
    widestr_destruye(&motivo);
    // Asking for the reason is allowed only for an incorrect line; a caller has to ask
    // listab_esLineaCorrecta first.
    EXPECT_ERROR_INTERNO(listab_dameTextoDeLineaIncorrecta(lt, 0),
                         "ltbcache_es_linea_correcta(listab->ltbcache, listab->datoTemporal, listab->datextra, "
                         "listab->modo_insercion, linea) == FALSO");

    UBBOOL conPanel = CIERTO;
    EXPECT_EQ(listab_esLineaEditable(lt, 0, &conPanel), CIERTO);
    EXPECT_EQ(conPanel, FALSO);
    EXPECT_EQ(listab_esLineaEditable(lt, 2, &conPanel), CIERTO);
    EXPECT_EQ(conPanel, CIERTO);
    EXPECT_EQ(listab_numeroDeLineasDelGrupo(lt, 0), 1u);
    EXPECT_EQ(listab_numero_de_botones_menu(lt), 0u);
    EXPECT_EQ(listab_sePuedeBorrarODuplicar(lt), CIERTO);
}

TEST_F(ListabLineas, WithoutACorrectnessTestEveryLineIsCorrectWithoutAsking)
{
    listab *lt = editable(lineas(3), "lt", "Doc", FALSO, [](Comportamientos &c) {
        ltcorrec_destruye(&c.correc);
        c.correc = ltcorrec_nousar_crea_sin_correc();
    });
    // An empty line is incorrect under the usual behaviour; here it passes, and no call is logged,
    // so neither query consults the document.
    copia_de(lt)->lineas[1].texto = "";
    EXPECT_EQ(listab_hayLineasIncorrectas(lt), FALSO);
    for (ubulong l = 0; l < 3; l++)
        EXPECT_EQ(listab_esLineaCorrecta(lt, l), CIERTO);
    EXPECT_TRUE(llamadas().empty());
}

TEST_F(ListabLineas, TheStateOfALineInAReadOnlyListHasOnlyItsTabLevel)
{
    struct Caso {
        const char *nombre;
        bool editable;
        UBBOOL derecha, izquierda, enLinea;
    } casos[] = {
        {"editable", true, CIERTO, FALSO, CIERTO},
        {"read-only", false, FALSO, FALSO, FALSO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(3, 0, caso.editable);
        ubulong nivel = 9;
        // 9 is neither truth value, so each result shows whether it was written.
        // listab_estadoDeLinea fills in all of them, with FALSO on a read-only list;
        // listab_esLineaEditable leaves conPanel alone when it answers FALSO, so callers must not
        // read it then.
        UBBOOL derecha = 9, izquierda = 9, enLinea = 9;
        wchar_t *texto = listab_estadoDeLinea(lt, 1, &nivel, &derecha, &izquierda, &enLinea);
        EXPECT_STREQ(texto, L"b");
        widestr_destruye(&texto);
        EXPECT_EQ(nivel, 0u);
        EXPECT_EQ(derecha, caso.derecha);
        EXPECT_EQ(izquierda, caso.izquierda);
        EXPECT_EQ(enLinea, caso.enLinea);
        UBBOOL conPanel = 9;
        EXPECT_EQ(listab_esLineaEditable(lt, 1, &conPanel), caso.editable ? CIERTO : FALSO);
        if (!caso.editable) {
            EXPECT_EQ(conPanel, 9) << "left untouched";
        }
        TearDown();
        SetUp();
    }
}

// Menu buttons: two, the second disabled; the edit of button 1 moves the
// document's current line to its last line when it reports a change.
bool g_cambia_con_boton = false;
ubulong num_botones(void *) { return 2; }
Imagen_t *icono_boton(void *, ubulong boton, void *texto)
{
    anota("icono " + std::to_string(boton) + (texto != nullptr ? " with text" : ""));
    return nullptr;
}
UBBOOL boton_activo(void *, ubulong boton) { return boton == 0 ? CIERTO : FALSO; }
// contexto must be a zero-terminated text, as it is read as a C string. cambios is written in both
// cases. With a change the current line becomes size - 1, which is 3 for the four lines used here,
// so the document must have at least one line.
UBBOOL edicion(void *contexto, void *dato, ubulong linea, ubulong boton, UBBOOL *cambios)
{
    anota("edicion " + std::string(static_cast<const char *>(contexto)) + " " + std::to_string(linea) + " " +
          std::to_string(boton));
    if (g_cambia_con_boton)
        doc(dato)->actual = (ubulong)doc(dato)->lineas.size() - 1;
    *cambios = g_cambia_con_boton ? CIERTO : FALSO;
    return FALSO;
}

TEST_F(ListabLineas, AMenuButtonEditsTheSelectedLineAndAChangeRegeneratesTheList)
{
    struct Caso {
        bool cambia;
        ubulong seleccionada;
        Lineas sucesos, nativos;
    } casos[] = {
        {false, 1, {}, {}},
        {true, 3, {"leave 1>3 code", "select 1>3 code"}, {"redibuja", "actualiza"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cambia ? "a change" : "no change");
        // The button callbacks are plain functions with no captures, so the row's choice reaches
        // them through this global, set before the list exists.
        g_cambia_con_boton = caso.cambia;
        listab *lt = editable(lineas(4), "lt", "Doc", FALSO, [](Comportamientos &c) {
            ltboton_destruye(&c.botones);
            c.botones = ltboton_nousar_crea(num_botones, icono_boton, boton_activo, nullptr, edicion, nullptr);
        });
        listab_irALaLinea(lt, 1);
        abre();
        EXPECT_EQ(listab_numero_de_botones_menu(lt), 2u);
        EXPECT_EQ(listab_boton_menu_esta_activo(lt, 0), CIERTO);
        EXPECT_EQ(listab_boton_menu_esta_activo(lt, 1), FALSO);
        int texto = 0;
        EXPECT_EQ(listab_dame_icono_y_texto(lt, &texto, 1), nullptr);
        char contexto[] = "ctx";
        // The call names no line: the list passes its selected one, giving "edicion ctx 1 1", line
        // then button. When the callback reports a change the list regenerates and takes the
        // document's current line, 3; with no change it sends no events and leaves the native list
        // as it was.
        listab_edicion_boton_menu(lt, contexto, 1);
        EXPECT_EQ(llamadas()[0], "icono 1 with text");
        EXPECT_EQ(llamadas()[1], "edicion ctx 1 1");
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.seleccionada);
        EXPECT_EQ(sucesos(), caso.sucesos);
        EXPECT_EQ(nativos(), caso.nativos);
        TearDown();
        SetUp();
    }
    g_cambia_con_boton = false;
}

// ---------------------------------------------------------------------------
// Parent lines

TEST_F(ListabLineas, TheParentIsTheNearestLineAboveOneLevelOut)
{
    struct Caso {
        const char *nombre;
        std::vector<ubulong> niveles;
        ubulong seleccionada;
        ubulong padre; // ULONG_MAX: none
    } casos[] = {
        {"over lines of other levels", {0, 1, 2, 2, 1, 2, 3, 2, 0, 1, 3}, 10, 7},
        {"a line at level 0", {0, 1, 0}, 2, UB_ULONG_MAX},
        {"line 0 whatever its level", {2, 3}, 0, UB_ULONG_MAX},
        {"no line one level out", {0, 2}, 1, UB_ULONG_MAX},
        {"right above", {0, 1}, 1, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = abierta(caso.niveles.size(), caso.seleccionada);
        Documento *d = copia_de(lt);
        for (size_t i = 0; i < caso.niveles.size(); i++)
            d->lineas[i].nivel = caso.niveles[i];
        listab_libera_cache_y_actualiza(lt);
        bool hay = caso.padre != UB_ULONG_MAX;
        EXPECT_EQ(listab_hayLineaPadre(lt), hay ? CIERTO : FALSO);
        if (hay) {
            wchar_t *texto = listab_dameTextoDeLineaPadre(lt);
            EXPECT_EQ(std::wstring(texto), ancho(d->lineas[caso.padre].texto));
            widestr_destruye(&texto);
            sucesos().clear();
            limpia();
            listab_irALineaPadre(lt);
            EXPECT_EQ(listab_lineaSeleccionada(lt), caso.padre);
            std::string de = std::to_string(caso.seleccionada), a = std::to_string(caso.padre);
            EXPECT_EQ(sucesos(), Lineas({"leave " + de + ">" + a + " code", "select " + de + ">" + a + " code"}));
            EXPECT_EQ(nativos(), Lineas({"redibuja"}));
        } else {
            // With a line selected but no parent the call fails an internal check, so callers ask
            // listab_hayLineaPadre first.
            EXPECT_ERROR_INTERNO(listab_irALineaPadre(lt), "hay_linea_padre == CIERTO");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ListabLineas, WithoutASelectedLineThereIsNoParent)
{
    listab *lt = editable(lineas(3));
    copia_de(lt)->lineas[1].nivel = 1;
    listab_irALaLinea(lt, UB_ULONG_MAX);
    EXPECT_EQ(listab_hayLineaPadre(lt), FALSO);
    EXPECT_EQ(listab_dameTextoDeLineaPadre(lt), nullptr);
    // With nothing selected the call does nothing, in contrast to a selected line without a
    // parent, which fails an internal check.
    listab_irALineaPadre(lt);
    EXPECT_EQ(listab_lineaSeleccionada(lt), UB_ULONG_MAX);
    EXPECT_TRUE(sucesos().empty());
}

TEST_F(ListabLineas, ARefusedLeaveKeepsTheChildSelected)
{
    listab *lt = abierta(3, 2);
    copia_de(lt)->lineas[2].nivel = 1;
    listab_libera_cache_y_actualiza(lt);
    limpia();
    veta() = true;
    // The refused leave ends the whole operation: no select event and no redraw.
    listab_irALineaPadre(lt);
    EXPECT_EQ(listab_lineaSeleccionada(lt), 2u);
    EXPECT_EQ(sucesos(), Lineas({"leave 2>1 code"}));
    EXPECT_TRUE(nativos().empty());
}

} // namespace
