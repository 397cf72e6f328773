// Columns of list views: the constructors' kinds, ranges and units text, the
// refusals of numeric columns, the item type check at insertion, effective
// alignment, and the messages of "lista.msg".
#include "toolkit/vst_test_toolkit.h"

// The catalog's records are internal to the library: the generated source is
// compiled into this test to check what the build made of resources/lista.msg.
#include "vestrol/lista_msg.cpp"

#include "lists/columna_int.h"

#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/listarcp.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The item type named by the columns. The tests need its offsets and its name only: the lists run
// over an empty array, so no Fila_t is ever created or read.
struct Fila_t {
    ubulong valor;
    char *texto;
};

// Takes ownership of the text: it is copied into the result and then released. A null text becomes
// "<NULL>", so a comparison fails with a readable message and not with a crash.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// One list over a small array, not editable or editable, into which the
// columns made by a test are added so that the list releases them.
class ColumnaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The language is global to the process. It is saved here and put back in TearDown, so
        // that a test that changes it does not affect those that run later.
        idioma_ = msidioma_idioma_actual();
        datos_ = arr_CreaPuntero(0);
    }
    void TearDown() override
    {
        // The list goes first because it was built over datos_; the array may only be released
        // once nothing refers to it. Destroying the list also releases the columns added to it.
        comp_destruye(&comp_);
        arr_DestruyePuntero(&datos_);
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }

    // The list asks for a function that releases items. The items would belong to the test, so it
    // does nothing.
    static void destruye_nada(lista_item_fila_t **) {}

    // Replaces the fixture's list. The previous one is destroyed first, together with its columns,
    // so no column pointer from an earlier call may be used after this. The returned list belongs
    // to comp_ and must not be released by the caller.
    Lista_t *crea_lista(const char *tipo, UBBOOL editable)
    {
        comp_destruye(&comp_);
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, tipo, 200, 100, nullptr, nullptr, destruye_nada,
                                  nullptr, CIERTO, nullptr, &lista, editable);
        return lista;
    }

    Componente_t *comp_ = nullptr;
    ArrPuntero *datos_ = nullptr;

private:
    ubulong idioma_ = 0;
};

TEST_F(ColumnaTest, ConstructorsGiveTheirKindsRangesAndCells)
{
    // The columns are built while the table is being initialised, before there is any list, and
    // nothing owns them until the loop hands them over. Text columns start with the range 0 to 0
    // and precision 1; numeric ones keep the range and step they are given, and the RGB colour
    // column covers the whole unsigned range.
    struct Caso {
        const char *nombre;
        Columna_t *columna;
        ubulong tipoDato, tipoItemCelda;
        double minimo, maximo, precision;
        UBBOOL esReferencia, editable;
    } casos[] = {
        {"Crea", lista_nousar_columnaCrea("T", "Fila_t", offsetof(Fila_t, texto), nullptr, COLUMNA_CADENA, CIERTO,
                                          FALSO),
         COLUMNA_CADENA, LISTA_COL_TIPO_TEXTO, 0, 0, 1, FALSO, CIERTO},
        {"CreaNum_u", lista_nousar_columnaCreaNum_u(L"N", "Fila_t", offsetof(Fila_t, valor), nullptr, COLUMNA_DOUBLE,
                                                    FALSO, -5, 5, 0.01, LISTA_COLUMNA_SIN_UNIDADES, nullptr, FALSO,
                                                    CIERTO),
         COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, -5, 5, 0.01, FALSO, FALSO},
        {"CreaLong", lista_nousar_columnaCreaLong("L", "Fila_t", 0, nullptr, CIERTO, -10, 10, 2, FALSO, FALSO),
         COLUMNA_LONG, LISTA_COL_TIPO_TEXTO, -10, 10, 2, FALSO, CIERTO},
        {"CreaULong_u", lista_nousar_columnaCreaULong_u(L"U", "Fila_t", 0, nullptr, CIERTO, 0, 4294967295u, 1, FALSO,
                                                        FALSO),
         COLUMNA_ULONG, LISTA_COL_TIPO_TEXTO, 0, 4294967295.0, 1, FALSO, CIERTO},
        {"CreaUShort", lista_nousar_columnaCreaUShort("S", "Fila_t", 0, nullptr, CIERTO, 1, 65535, 5, FALSO, FALSO),
         COLUMNA_USHORT, LISTA_COL_TIPO_TEXTO, 1, 65535, 5, FALSO, CIERTO},
        {"CreaCheckBoxU", lista_nousar_columnaCreaCheckBoxU(L"C", "Fila_t", 0, nullptr, CIERTO), COLUMNA_BOOL,
         LISTA_COL_TIPO_CHECK, 0, 1, 1, FALSO, CIERTO},
        {"CreaReferencia2", lista_nousar_columnaCreaReferencia2("R", "Fila_t", offsetof(Fila_t, texto), CIERTO),
         COLUMNA_CADENA, LISTA_COL_TIPO_TEXTO, 0, 0, 1, CIERTO, CIERTO},
        {"CreaReferenciaU2", lista_nousar_columnaCreaReferenciaU2(L"R", "Fila_t", 0, CIERTO), COLUMNA_CADENA_UNICODE,
         LISTA_COL_TIPO_TEXTO, 0, 0, 1, CIERTO, CIERTO},
        {"CreaColorULong_u", lista_nousar_columnaCreaColorULong_u(L"P", "Fila_t", 0, nullptr, CIERTO), COLUMNA_ULONG,
         LISTA_COL_TIPO_COLORES, 0, 253, 1, FALSO, CIERTO},
        {"CreaColorRGBULong", lista_nousar_columnaCreaColorRGBULong("P", "Fila_t", 0, CIERTO), COLUMNA_ULONG,
         LISTA_COL_TIPO_COLORES_RGB, 0, 4294967295.0, 1, FALSO, CIERTO},
    };
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    // The checks use EXPECT and not ASSERT, so the loop goes on after a failure and every column
    // still reaches the list that will release it.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Columna_t *c = caso.columna;
        EXPECT_EQ(c->tipoDato, caso.tipoDato);
        EXPECT_EQ(c->tipoItemCelda, caso.tipoItemCelda);
        EXPECT_DOUBLE_EQ(c->rangoMinimo, caso.minimo);
        EXPECT_DOUBLE_EQ(c->rangoMaximo, caso.maximo);
        EXPECT_DOUBLE_EQ(c->precision, caso.precision);
        EXPECT_EQ(c->esReferencia, caso.esReferencia);
        EXPECT_EQ(c->esEditable, caso.editable);
        // What every fresh column starts with.
        EXPECT_EQ(c->esVisible, CIERTO);
        EXPECT_EQ(c->mostrarValoresCero, CIERTO);
        EXPECT_DOUBLE_EQ(c->proporcion, 0.1);
        EXPECT_EQ(c->alineacion, (ubulong)LISTA_ALINEACION_DEFECTO);
        EXPECT_EQ(c->alineacionTitulo, (ubulong)LISTA_ALINEACION_DEFECTO);
        EXPECT_STREQ(c->tipoDatos, "Fila_t");
        lista_columnaAnade(lista, caso.columna);
    }
    // Ten constructors, ten columns: each starts visible, so the number of visible columns equals
    // the size of the table.
    EXPECT_EQ(lista_getNumColumnasVisibles(lista), (ubulong)(sizeof casos / sizeof casos[0]));
}

TEST_F(ColumnaTest, DropDownConstructorsCopyTheirOptions)
{
    ArrCadena *textos = arr_CreaCadena(0);
    arr_AppendCadena(textos, "rojo");
    arr_AppendCadena(textos, "verde");
    ArrCadenaU *textosU = arr_CreaCadenaU(0);
    for (const wchar_t *t : {L"uno", L"dos", L"tres"})
        arr_AppendCadenaU(textosU, t);
    // ordenable tells whether the title gets a listener for sorting. The last case passes FALSO
    // for it and must end with none; the other two constructors have no such argument and add one.
    struct Caso {
        const char *nombre;
        Columna_t *columna;
        std::vector<std::wstring> opciones;
        bool ordenable;
    } casos[] = {
        {"PopupArr", lista_nousar_columnaCreaPopupArr("P", "Fila_t", 0, nullptr, COLUMNA_USHORT, textos, CIERTO),
         {L"rojo", L"verde"}, true},
        {"PopupArr_u", lista_nousar_columnaCreaPopupArr_u(L"P", "Fila_t", 0, nullptr, COLUMNA_ULONG, textosU, CIERTO),
         {L"uno", L"dos", L"tres"}, true},
        {"CadenaPopup", lista_nousar_columnaCreaCadenaPopup(L"P", "Fila_t", 0, COLUMNA_ULONG, textosU, CIERTO, FALSO),
         {L"uno", L"dos", L"tres"}, false},
    };
    // The source arrays are released before the options are looked at, so the comparisons below
    // hold only if each column made its own copy. The 8-bit texts of the first case must come back
    // as wide ones.
    arr_DestruyeCadena(&textos);
    arr_DestruyeCadenaU(&textosU);
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Columna_t *c = caso.columna;
        EXPECT_EQ(c->tipoItemCelda, (ubulong)LISTA_COL_TIPO_CAJASEL);
        EXPECT_DOUBLE_EQ(c->rangoMinimo, 0);
        // The stored value is the index of an option, so the range ends at the count less one: two
        // options give 0 to 1, three give 0 to 2.
        EXPECT_DOUBLE_EQ(c->rangoMaximo, caso.opciones.size() - 1.0);
        std::vector<std::wstring> opciones;
        for (ubulong i = 0; i < arr_NumElemsCadenaU(c->opciones); i++)
            opciones.push_back(arr_GetCadenaU(c->opciones, i));
        EXPECT_EQ(opciones, caso.opciones);
        EXPECT_EQ(listarcp_hayReceptores2(c->receptoresTitulo), caso.ordenable ? CIERTO : FALSO);
        // The storage is a number, which would align a text cell to the right. The cell shows an
        // option's text, so the drop-down decides and the column goes left.
        EXPECT_EQ(lista_getAlinecionColumna(c), (ubulong)LISTA_ALINEACION_IZQUIERDA);
        lista_columnaAnade(lista, caso.columna);
    }
}

TEST_F(ColumnaTest, NumericKindsRefuseAnEmptyRangeOrNoPrecisionTextKindsTakeAnyRange)
{
    // These are the texts of the library's own assertions, compared letter by letter. Rewording a
    // condition in the library, even without changing its meaning, makes the test fail until the
    // text here is changed too.
    const char *const RANGO = "ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, i_PRECISION_LISTAS_DOUBLE)";
    const char *const PRECISION = "ES_MAYOR_CERO_PREC(precision, i_PRECISION_LISTAS_DOUBLE)";
    // The range and the precision are checked for numeric storage alone. In the tolerance case the
    // minimum exceeds the maximum by 1e-10 and still passes, while 2 to 1 does not. The text and
    // generic kinds accept even 9 to -9 with precision -1, because they never use those numbers.
    struct Caso {
        ubulong tipoDato;
        double minimo, maximo, precision;
        const char *fallo; // nullptr: accepted
    } casos[] = {
        {COLUMNA_DOUBLE, 2, 1, 1, RANGO},
        {COLUMNA_ULONG, 0, 10, 0, PRECISION},
        {COLUMNA_LONG, 0, 10, -1, PRECISION},
        {COLUMNA_USHORT, 1, 1 - 1e-10, 1, nullptr}, // within the tolerance
        {COLUMNA_CADENA, 2, 1, 0, nullptr},
        {COLUMNA_CADENA_UNICODE, 9, -9, -1, nullptr},
        {COLUMNA_GENERICA, 1, 0, 0, nullptr},
        {COLUMNA_GENERICA_CADENA, 1, 0, 0, nullptr},
        {COLUMNA_GENERICA_CADENA_UNICODE, 1, 0, 0, nullptr},
        {COLUMNA_GENERICA_UNICODE, 1, 0, 0, nullptr},
    };
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipoDato);
        try {
            Columna_t *c = lista_nousar_columnaCreaNum("X", "Fila_t", 0, nullptr, caso.tipoDato, CIERTO, caso.minimo,
                                                       caso.maximo, caso.precision, LISTA_COLUMNA_SIN_UNIDADES,
                                                       FALSO, FALSO);
            // Reached only when the constructor did not throw. If a failure was expected, this
            // reports it, and the column is still handed to the list so that it is not lost.
            EXPECT_EQ(caso.fallo, nullptr);
            lista_columnaAnade(lista, c);
        } catch (const ubassert::ErrorInterno &e) {
            ASSERT_NE(caso.fallo, nullptr) << e.expresion();
            EXPECT_STREQ(e.expresion(), caso.fallo);
        }
    }
    try {
        // The result is dropped on purpose: the call must throw before it returns a column.
        lista_nousar_columnaCreaU(nullptr, "Fila_t", 0, nullptr, COLUMNA_CADENA, CIERTO, FALSO);
        ADD_FAILURE() << "a column without a title";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "(titulo) != NULL");
    }
}

TEST_F(ColumnaTest, TheUnitsTextIsTheGivenTextOnlyWithoutUnits)
{
    // With a unit, the unit's own text wins and the given one is ignored: unit 1 with "(pcs)"
    // shows "(m)". Without units the given text is used, and a null one becomes an empty text.
    struct Caso {
        ubulong unidades;
        const wchar_t *dado, *esperado;
    } casos[] = {
        {LISTA_COLUMNA_SIN_UNIDADES, nullptr, L""},
        {LISTA_COLUMNA_SIN_UNIDADES, L"(pcs)", L"(pcs)"},
        {1 /* metres */, L"(pcs)", L"(m)"},
    };
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.unidades);
        Columna_t *c = lista_nousar_columnaCreaNum_u(L"Largo", "Fila_t", 0, nullptr, COLUMNA_DOUBLE, CIERTO, 0, 10,
                                                     0.01, caso.unidades, caso.dado, FALSO, FALSO);
        // Building a wstring from a null pointer is not allowed, so this line also requires
        // textoUnidades to be set when no text was given.
        EXPECT_EQ(std::wstring(c->textoUnidades), caso.esperado);
        lista_columnaAnade(lista, c);
    }
}

TEST_F(ColumnaTest, InsertionChecksTheItemTypeName)
{
    // The two texts tell which comparison refused the column. The first applies to names that
    // begin with "struct " or "const struct ", where the rest of the name is compared; the second
    // compares the column's type as it was written.
    const char *const CON_STRUCT = "cad_cadenas_iguales(lista->tipoDatos, tipo)";
    const char *const SIN_STRUCT = "cad_cadenas_iguales(lista->tipoDatos, columna->tipoDatos)";
    // A column without a type name is accepted by any list. lista_item_fila_t switches the check
    // off on whichever side it stands, so it goes with Otra_t as well. The prefix is matched with
    // a single space: "struct  Columna_t" leaves a name that starts with a space, which is not
    // equal to "Columna_t".
    struct Caso {
        const char *tipoLista, *tipoColumna, *fallo;
    } casos[] = {
        {"Columna_t", "Columna_t", nullptr},
        {"Columna_t", "struct Columna_t", nullptr},
        {"Columna_t", "const struct Columna_t", nullptr},
        {"Columna_t", nullptr, nullptr},
        {"lista_item_fila_t", "struct Otra_t", nullptr},
        {"Columna_t", "lista_item_fila_t", nullptr},
        {"Columna_t", "struct Otra_t", CON_STRUCT},
        {"Columna_t", "const struct Otra_t", CON_STRUCT},
        {"Columna_t", "Otra_t", SIN_STRUCT},
        {"Columna_t", "struct  Columna_t", CON_STRUCT},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipoLista) + " <- " + (caso.tipoColumna ? caso.tipoColumna : "(none)"));
        // The item type is fixed when the list is made, so each case needs a list of its own.
        // Making it destroys the list and the column of the case before.
        Lista_t *lista = crea_lista(caso.tipoLista, CIERTO);
        Columna_t *c = lista_nousar_columnaCrea("X", caso.tipoColumna, 0, nullptr, COLUMNA_CADENA, CIERTO, FALSO);
        try {
            lista_columnaAnade(lista, c);
            EXPECT_EQ(caso.fallo, nullptr);
        } catch (const ubassert::ErrorInterno &e) {
            ASSERT_NE(caso.fallo, nullptr) << e.expresion();
            EXPECT_STREQ(e.expresion(), caso.fallo);
            // The refusal has to come before the list stores the column. Otherwise the list would
            // hold a column the caller still owns, and adding it again below would put it there
            // twice.
            EXPECT_EQ(lista_busca_columna(lista, c), UB_ULONG_MAX);
            // The refused column is still the caller's: hand it over untyped.
            ubixstr_destruye(&c->tipoDatos);
            lista_columnaAnade(lista, c);
        }
    }
}

TEST_F(ColumnaTest, EffectiveAlignmentFollowsTheCellThenTheStorageKind)
{
    // Names the alignment call made on the column, if any. DERECHA and IZQUIERDA move the cells
    // and the title together; CENTRO_TITULO moves the title and leaves the cells alone.
    enum Ajuste { NINGUNO, DERECHA, CENTRO_TITULO, IZQUIERDA };
    // An alignment that was set wins over everything. Without one the cell kind decides first:
    // check boxes are centred, drop-downs and colours go left. For text cells the storage decides:
    // ulong and double go right, bool and text left. The title follows the cells unless it was set
    // by itself.
    struct Caso {
        const char *nombre;
        ubulong tipoDato, tipoItemCelda;
        Ajuste ajuste;
        ubulong celda, titulo;
    } casos[] = {
        {"check box", COLUMNA_BOOL, LISTA_COL_TIPO_CHECK, NINGUNO, LISTA_ALINEACION_CENTRO, LISTA_ALINEACION_CENTRO},
        {"ulong text", COLUMNA_ULONG, LISTA_COL_TIPO_TEXTO, NINGUNO, LISTA_ALINEACION_DERECHA,
         LISTA_ALINEACION_DERECHA},
        {"coded drop-down", COLUMNA_CODIFICADA, LISTA_COL_TIPO_CAJASEL, NINGUNO, LISTA_ALINEACION_IZQUIERDA,
         LISTA_ALINEACION_IZQUIERDA},
        {"double text", COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, NINGUNO, LISTA_ALINEACION_DERECHA,
         LISTA_ALINEACION_DERECHA},
        {"bool text", COLUMNA_BOOL, LISTA_COL_TIPO_TEXTO, NINGUNO, LISTA_ALINEACION_IZQUIERDA,
         LISTA_ALINEACION_IZQUIERDA},
        {"text", COLUMNA_CADENA, LISTA_COL_TIPO_TEXTO, NINGUNO, LISTA_ALINEACION_IZQUIERDA,
         LISTA_ALINEACION_IZQUIERDA},
        {"ulong colour", COLUMNA_ULONG, LISTA_COL_TIPO_COLORES, NINGUNO, LISTA_ALINEACION_IZQUIERDA,
         LISTA_ALINEACION_IZQUIERDA},
        {"text set right", COLUMNA_CADENA, LISTA_COL_TIPO_TEXTO, DERECHA, LISTA_ALINEACION_DERECHA,
         LISTA_ALINEACION_DERECHA},
        {"ulong title centred", COLUMNA_ULONG, LISTA_COL_TIPO_TEXTO, CENTRO_TITULO, LISTA_ALINEACION_DERECHA,
         LISTA_ALINEACION_CENTRO},
        {"check set left", COLUMNA_BOOL, LISTA_COL_TIPO_CHECK, IZQUIERDA, LISTA_ALINEACION_IZQUIERDA,
         LISTA_ALINEACION_IZQUIERDA},
    };
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Columna_t *c = lista_nousar_columnaCrea("X", "Fila_t", 0, nullptr, caso.tipoDato, CIERTO, FALSO);
        // The plain constructor makes a text cell. The kind is overwritten here to pair any
        // storage with any cell without going through each special constructor.
        c->tipoItemCelda = caso.tipoItemCelda;
        if (caso.ajuste == DERECHA)
            lista_columnaAlinearDerecha(c);
        else if (caso.ajuste == CENTRO_TITULO)
            lista_columnaAlinearCentroTitulo(c);
        else if (caso.ajuste == IZQUIERDA)
            lista_columnaAlinearIzquierda(c);
        EXPECT_EQ(lista_getAlinecionColumna(c), caso.celda);
        EXPECT_EQ(lista_getAlinecionColumnaTitulo(c), caso.titulo);
        EXPECT_EQ(lista_columnaTieneAlineacionDerecha(c), caso.celda == LISTA_ALINEACION_DERECHA ? CIERTO : FALSO);
        lista_columnaAnade(lista, c);
    }
}

TEST_F(ColumnaTest, ShownKindOfDropDownAndRibbonCells)
{
    // For drop-downs and ribbon cells the kind shown comes from the cell: a ulong behind a
    // drop-down counts as text, and a ribbon cell as generic even over a wide text. The colour and
    // text cells keep the kind of their storage.
    struct Caso {
        ubulong tipoDato, tipoItemCelda, mostrado;
    } casos[] = {
        {COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, COLUMNA_CADENA},
        {COLUMNA_CADENA_UNICODE, LISTA_COL_TIPO_CELDA_RIBBON, COLUMNA_GENERICA},
        {COLUMNA_ULONG, LISTA_COL_TIPO_COLORES, COLUMNA_ULONG},
        {COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, COLUMNA_DOUBLE},
    };
    Lista_t *lista = crea_lista("Fila_t", CIERTO);
    for (const Caso &caso : casos) {
        Columna_t *c = lista_nousar_columnaCrea("X", "Fila_t", 0, nullptr, caso.tipoDato, CIERTO, FALSO);
        c->tipoItemCelda = caso.tipoItemCelda;
        EXPECT_EQ(lista_getTipoMostradoExt(c), caso.mostrado);
        lista_columnaAnade(lista, c);
    }
}

// The messages need no list and no window, so these tests use the plain base class. It does not
// save the language, which the test must therefore do for itself.
class ListaMensajesTest : public VstTestBase {};

TEST_F(ListaMensajesTest, RecordsOfTheCatalogInSpanishAndEnglish)
{
    // numero is the tag that stands before the text in the raw record, the same for both
    // languages. linea and formato are compared with the record as the build left it, so moving a
    // message within the catalogue changes the expected line here.
    struct Caso {
        void (*mensaje)(msglocal_t *);
        const wchar_t *numero;
        ubulong linea, formato;
        const wchar_t *espanyol, *ingles;
    } casos[] = {
        {lista_msg_mismo_color_todos, L"<115692>", 52, 8, L"Mismo color en todos", L"Same colour for all"},
        {lista_msg_no_puede_estar_vacia, L"<115693>", 92, 8,
         L"La lista no puede estar vac\u00eda, debe contener alg\u00fan elemento.",
         L"The list cannot be empty, it must contain some element."},
        {lista_msg_ordenar, L"<115694>", 141, 8, L"Ordenar", L"Arrange"},
        {lista_msg_marcar_todos, L"<115695>", 189, 8, L"Marcar todos", L"Select all"},
        {lista_msg_desmarcar_todos, L"<115696>", 237, 8, L"Desmarcar todos", L"Unselect all"},
        {lista_msg_invertir_seleccion, L"<115697>", 285, 8, L"Invertir selecci\u00f3n", L"Invert selection"},
        {lista_msg_no_es_numero, L"<66164>", 4, 7, L"La cadena introducida no es un n\u00famero.",
         L"The string entered is not a number."},
        {lista_msg_referencias_repetidas, L"<115698>", 334, 8, L"No puede haber referencias repetidas",
         L"You cannot have repeated references"},
        {lista_msg_referencias_en_blanco, L"<115699>", 372, 8, L"No puede haber referencias en blanco",
         L"You cannot leave references blank"},
        {lista_msg_seguro_ordenar_columna, L"<115700>", 410, 8, L"\u00bfSeguro que quiere ordenar esta columna?",
         L"Would you like to arrange this column?"},
        {lista_msg_columna_datos_sin_definir, L"<115701>", 459, 8, L"La columna '%s' contiene datos sin definir",
         L"The column '%s' has undefined data"},
        {lista_msg_seleccion_color, L"<115702>", 507, 8, L"Selecci\u00f3n del color", L"Colour selection"},
        {lista_msg_dato_no_valido_columna, L"<115712>", 551, 8, L"El dato '%s' no es v\u00e1lido para la columna '%s'.",
         L"The data '%s' isn't valid for the column '%s'."},
        {lista_msg_organizar_columnas, L"<190331>", 593, 8, L"Organizar columnas", L"Organise columns"},
    };
    ubulong idioma = msidioma_idioma_actual();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.linea);
        msglocal_t m;
        // The message function fills a record supplied by the caller; nothing is allocated for it,
        // so nothing is released.
        caso.mensaje(&m);
        EXPECT_STREQ(m.catalogo, "lista.msg");
        EXPECT_EQ(m.linea, caso.linea);
        EXPECT_EQ(m.formato, caso.formato);
        EXPECT_EQ(std::wstring(m.textos[0]), std::wstring(caso.numero) + caso.espanyol);
        // The index into textos is the language number, the same one given to
        // msidioma_establece_idioma below: 0 for Spanish and 8 for English.
        EXPECT_EQ(std::wstring(m.textos[8]), std::wstring(caso.numero) + caso.ingles);
        // The table has one entry for each language and a null one after them that marks its end.
        EXPECT_EQ(m.textos[MSIDIOMA_NUM_IDIOMAS], nullptr);
        msidioma_establece_idioma(8);
        // The raw entry is "<115694>Arrange", while the text given to a caller is "Arrange": the
        // tag must be gone. The caller owns that text, and texto_de releases it.
        EXPECT_EQ(texto_de(nousar_msglocal_original_u(caso.mensaje)), caso.ingles);
        msidioma_establece_idioma(0);
        EXPECT_EQ(texto_de(nousar_msglocal_original_u(caso.mensaje)), caso.espanyol);
    }
    // The loop leaves Spanish set, so the language found at the start is put back for the tests
    // that follow.
    msidioma_establece_idioma(idioma);
}

} // namespace
