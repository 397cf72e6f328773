// Cell texts and typed cell values of list views: the display rules per
// kind, the range clamp with its notice, the plain and edit texts, the typed
// getters read back from the texts and the setters by visible position.
#include "toolkit/vst_test_toolkit.h"

#include "core/convers.h"
#include "core/toolkit_numeros.h"
#include "lists/lista_celdas.h"
#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>

#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/rbncelda.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/callback.h>
#include <companions/idcolor.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cfloat>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The list's single row. Plain columns read a field directly by its offset, while the generic ones
// use the pointer fields pl, pul and pd, which the fixture aims at its own numbers.
struct Item_t {
    double d;
    double d2;
    UBBOOL b;
    ubulong ul;
    ublong *pl;
    ubulong *pul;
    struct tm *fecha;
    unsigned short us;
    char *texto;
    wchar_t *textoU;
    double *pd;
};

// Takes over the text and frees it, so it must be given texts the caller owns, not the pointer
// returned by lista_getTexto. A null text becomes "<NULL>" to keep it distinct from an empty one.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// The accessors receive the pointer stored in the item's field, not the address of that field, so
// they dereference once to reach the fixture's number.
ublong get_long(void *valor, void *) { return *static_cast<ublong *>(valor); }
void set_long(void *valor, void *, ublong n) { *static_cast<ublong *>(valor) = n; }
ubulong get_ulong(void *valor, void *) { return *static_cast<ubulong *>(valor); }
void set_ulong(void *valor, void *, ubulong n) { *static_cast<ubulong *>(valor) = n; }
// Hands back a copy, leaving the item's own date untouched by whoever frees the result. An item
// without a date gives null, which the cell shows as empty text.
struct tm *get_fecha(void *valor, void *)
{
    return valor != nullptr ? utm_copia_tm(static_cast<struct tm *>(valor)) : nullptr;
}
// Deliberately empty: the date tests look at the texts shown and write nothing back.
void set_fecha(void *, void *, const struct tm *) {}
ublong compara(void *, void *, void *) { return 0; }
double get_double(void *valor, void *) { return *static_cast<double *>(valor); }
void set_double(void *valor, void *, double n) { *static_cast<double *>(valor) = n; }
// Validator for the generic double column. It refuses negative numbers that the column's own range
// would accept, so a refusal can be traced to the host's function.
UBBOOL no_negativo(double n, void *, wchar_t **mensaje)
{
    if (n >= 0)
        return CIERTO;
    *mensaje = widestr_copia(L"negative"); // the list drops it
    return FALSO;
}

using vsttest::busca;

class ListaCeldasTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Fixes the separators before each test, because the expected texts below are written with
        // a comma for thousands and a point for decimals.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        datos_ = arr_CreaPuntero(0);
        // The values follow the field order of Item_t. The three addresses point at fixture
        // members, so they stay valid for the whole test.
        item_ = {0., 0., FALSO, 0, &l_, &ul_, nullptr, 0, nullptr, nullptr, &d_};
        // The array stores the address of item_, so a test can change a field and call
        // lista_filaActualizar to have the list read it again.
        arr_AppendPuntero(datos_, &item_);
    }
    void TearDown() override
    {
        // The list goes first because it still refers to the array and the item that are released
        // after it.
        comp_destruye(&comp_);
        arr_DestruyePuntero(&datos_);
        utm_libera_tm_arr(&item_.fecha);
        ubixstr_destruye(&item_.texto);
        widestr_destruye(&item_.textoU);
        VstTestToolkit::TearDown();
    }

    // The item is a member of the fixture and was not allocated, so the list must not free it when
    // it is destroyed.
    static void destruye_nada(lista_item_fila_t **) {}

    // A list over the one item (originals), with the given columns.
    Lista_t *crea_lista(std::vector<Columna_t *> columnas)
    {
        // Destroys the list of the previous call, which lets a loop build one per case. A Lista_t
        // or column obtained from an earlier call is invalid after this.
        comp_destruye(&comp_);
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Item_t", 200, 100, nullptr, nullptr,
                                  destruye_nada, nullptr, CIERTO, nullptr, &lista, CIERTO);
        for (Columna_t *columna : columnas)
            lista_columnaAnade(lista, columna);
        return lista;
    }

    // The precision is a step, not a count of decimals: 0.01 shows two decimals and 1 shows none.
    // The column reads field d unless another offset is given.
    static Columna_t *doble(double minimo, double maximo, double precision, UBBOOL miles,
                            ubulong unidades = LISTA_COLUMNA_SIN_UNIDADES, size_t offset = offsetof(Item_t, d))
    {
        return lista_nousar_columnaCreaNum("D", "Item_t", offset, nullptr, COLUMNA_DOUBLE, CIERTO, minimo, maximo,
                                           precision, unidades, FALSO, miles);
    }

    // Changes the cell's text and leaves the item as it was, which separates what comes from the
    // text from what comes from the item.
    static void pon_texto(Lista_t *lista, ubulong columna, const wchar_t *texto)
    {
        i_fila_pon_texto(arr_GetPunteroST(lista->filas, 0, lista_fila_t), columna, texto);
    }

    // Shows the list; every range notice box is read and closed.
    std::vector<std::wstring> muestra()
    {
        headless_diario_limpia();
        cajas_.clear();
        // Four closers are queued before the list is shown, because a notice box runs its own
        // modal loop and would otherwise have no action to end it.
        for (int i = 0; i < 4; i++)
            headless_dialogo_encola_funcion(
                [](Dialogo_t *d, void *dato) {
                    Componente_t *comp = dialogo_getComponente(d);
                    Componente_t *texto = busca(comp, "dlgavis_editTexto");
                    // The text is stored before OK is clicked, since the box must still exist to
                    // be read. A box without that field is recorded as "(none)" and fails the
                    // comparison.
                    static_cast<std::vector<std::wstring> *>(dato)->push_back(
                        texto != nullptr ? comp_getTexto_u(texto) : L"(none)");
                    comp_hacerClick(busca(comp, "okcan_ok"), nullptr, CIERTO);
                },
                &cajas_);
        // Becoming visible is what makes the list tell its pending range notices.
        comp_notificaVisibilidad(comp_);
        // Boxes beyond the four queued would show as loops without actions.
        EXPECT_EQ(headless_diario_cuenta("bucleSinAcciones"), 0u);
        // Copied before draining, because the leftover closers write into the same vector.
        std::vector<std::wstring> cajas = cajas_;
        // Drain what is left of the script with one box of our own.
        while (headless_dialogo_num_acciones_pendientes() > 0) {
            cajas_.clear();
            // Each box opened here uses up one leftover closer. After a showing with a single
            // notice three remain, so this runs three times and nothing leaks into the next
            // showing.
            toolkit_avisaValorFueraDeRango(0., 1., 2., 1., LISTA_COLUMNA_SIN_UNIDADES, CIERTO, L"x", nullptr);
        }
        return cajas;
    }

    // Builds the expected notice with the toolkit's own text function, so the tests check the
    // numbers and the side of the range without fixing the wording. The title matches that of the
    // columns made by doble.
    static std::wstring aviso(double valor, double minimo, double maximo, double precision, UBBOOL porDebajo)
    {
        return texto_de(toolkit_nousar_textoValorFueraDeRango(valor, minimo, maximo, precision,
                                                              LISTA_COLUMNA_SIN_UNIDADES, porDebajo, L"D"));
    }

    Componente_t *comp_ = nullptr;
    ArrPuntero *datos_ = nullptr;
    // Shared by the lists of a test and modified by them: clamps and setters write into it, so
    // each case sets its fields first.
    Item_t item_;
    ublong l_ = 0;
    double d_ = 0;
    ubulong ul_ = 0;
    std::vector<std::wstring> cajas_;
};

TEST_F(ListaCeldasTest, NumbersShowWithTheirColumnsFormat)
{
    struct Caso {
        double valor, precision;
        UBBOOL miles, ceros;
        const wchar_t *mostrado, *plano, *aEditar;
    } casos[] = {
        {-DBL_MAX, 1, FALSO, CIERTO, L"", L"", L""}, // undefined: empty, never clamped
        {0, 1, FALSO, CIERTO, L"0", L"0", L"0"},
        {0, 1, FALSO, FALSO, L"", L"", L""},          // hidden zero
        {2.4, 1, FALSO, CIERTO, L"2", L"2", L"2"},    // precision 1: no decimals
        {1234.5, 0.01, FALSO, CIERTO, L"1234.50", L"1234.50", L"1234.50"},
        {1234.5, 0.01, CIERTO, CIERTO, L"1,234.50", L"1,234.50", L"1234.50"},
        {-1234567.125, 0.1, CIERTO, CIERTO, L"-1,234,567.1", L"-1,234,567.1", L"-1234567.1"},
        {3.50000001, 1e-8, FALSO, CIERTO, L"3.50000001", L"3.50000001", L"3.50000001"}, // every decimal of the step
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.valor << " at " << caso.precision << " miles " << caso.miles
                                        << " ceros " << caso.ceros);
        item_.d = caso.valor;
        // The range is far wider than the values, so no case is altered by clamping.
        Columna_t *columna = doble(-1e12, 1e12, caso.precision, caso.miles);
        columna->mostrarValoresCero = caso.ceros;
        Lista_t *lista = crea_lista({columna});
        EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), caso.mostrado);
        EXPECT_EQ(texto_de(lista_dame_texto_celda(lista, 0, 0)), caso.plano);
        // The edit text drops the thousands separator that the other two keep: 1234.5 shows as
        // 1,234.50 but is edited as 1234.50.
        EXPECT_EQ(texto_de(lista_getTextoAEditar(lista, 0, 0)), caso.aEditar);
        // Rounding for display must not reach the item: -1234567.125 shows one decimal and keeps
        // its three.
        EXPECT_EQ(item_.d, caso.valor) << "showing never changes a value within the range";
    }
}

TEST_F(ListaCeldasTest, TheEditTextOfADoubleUsesThePointWhateverTheCellShows)
{
    toolkit_setSeparadoresMillaresYDecimales('.', ',');
    item_.d = 1234.5;
    item_.ul = 1234567;
    Lista_t *lista = crea_lista(
        {doble(-1e12, 1e12, 0.01, CIERTO), lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr,
                                                                         CIERTO, 0, 4294967295u, 1, FALSO, CIERTO)});
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"1.234,50");
    // The decimal comma on screen becomes a point in the edit text, and the thousands separator
    // disappears.
    EXPECT_EQ(texto_de(lista_getTextoAEditar(lista, 0, 0)), L"1234.50");
    // Any other column is edited as it is shown.
    EXPECT_EQ(texto_de(lista_getTextoAEditar(lista, 0, 1)), std::wstring(lista_getTexto(lista, 0, 1)));
    EXPECT_EQ(texto_de(lista_dame_texto_celda(lista, 0, 1)), L"1234567");
    // The separators belong to the toolkit, not to the list, so the test puts back the pair the
    // fixture uses.
    toolkit_setSeparadoresMillaresYDecimales(',', '.');
}

TEST_F(ListaCeldasTest, TypedNumbersAreReprintedAtThePrecision)
{
    Columna_t *miles = doble(-1e9, 1e9, 0.01, CIERTO);
    Columna_t *fina = doble(-1e9, 1e9, 1e-8, FALSO);
    Columna_t *entero = lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 1000, 1,
                                                      FALSO, FALSO);
    struct Caso {
        const Columna_t *columna;
        const wchar_t *tecleado, *normalizado;
    } casos[] = {
        {miles, L"1234.5", L"1,234.50"},
        {miles, L"1,234.567", L"1,234.57"},
        {miles, L"-0.001", L"0.00"},
        {miles, L"12abc", L"12abc"}, // no number: reaches the validator as typed
        {miles, L"", L""},
        {fina, L"3.50000001", L"3.50000001"},
        {fina, L"3.500000014", L"3.50000001"},
        {entero, L"7.6", L"7.6"},    // only doubles are reprinted
    };
    // The text is rounded to the column's step and given its format: 1,234.567 becomes 1,234.57. A
    // value that rounds to zero loses its sign, so -0.001 becomes 0.00.
    for (const Caso &caso : casos)
        EXPECT_EQ(texto_de(i_normalizaTexto(caso.columna, caso.tecleado)), caso.normalizado) << caso.tecleado;
    Lista_t *lista = crea_lista({miles, fina, entero}); // the list frees them
    (void)lista;
}

TEST_F(ListaCeldasTest, ValuesBeyondTheRangeAreClampedAndTheUserIsTold)
{
    // A value may pass a limit by less than one step of 0.01: 1.495 is 0.005 below the minimum and
    // is kept, while 1.48 is 0.02 below and becomes 1.5.
    const double minimo = 1.5, maximo = 100;
    struct Caso {
        double valor;
        const wchar_t *mostrado; // NULL: not asserted (the printer's rounding)
        double guardado;
        int aviso; // -1 none, 1 below, 0 above
    } casos[] = {
        {1.495, nullptr, 1.495, -1}, // within the precision of the minimum
        {1.48, L"1.50", 1.5, 1},
        {-7, L"1.50", 1.5, 1},
        {100.005, nullptr, 100.005, -1},
        {100.02, L"100.00", 100, 0},
        {50, L"50.00", 50, -1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor);
        item_.d = caso.valor;
        Lista_t *lista = crea_lista({doble(minimo, maximo, 0.01, FALSO)});
        if (caso.mostrado != nullptr) {
            EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), caso.mostrado);
        }
        // Checked before the list is shown: the clamp happens when the cell is filled, and just
        // the notice waits for the showing.
        EXPECT_EQ(item_.d, caso.guardado) << "the item holds what the notice says will be stored";
        std::vector<std::wstring> esperadas;
        // The notice carries the original value, not the clamped one, so it is built from
        // caso.valor.
        if (caso.aviso >= 0)
            esperadas.push_back(aviso(caso.valor, minimo, maximo, 0.01, caso.aviso == 1 ? CIERTO : FALSO));
        EXPECT_EQ(muestra(), esperadas);
        EXPECT_EQ(muestra(), std::vector<std::wstring>{}) << "a notice is shown once";
    }
}

TEST_F(ListaCeldasTest, GenericNumbersAreClampedThroughTheHostsSetter)
{
    // The value lives outside the item, behind pd. Seeing 100 here afterwards means that the list
    // stored the clamp through set_double.
    d_ = 250;
    Lista_t *lista = crea_lista({lista_nousar_columnaCreaGenDouble_u(
        L"D", offsetof(Item_t, pd), nullptr, get_double, set_double, nullptr, nullptr, nullptr, compara, -100, 100,
        0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO, nullptr)});
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"100.00");
    EXPECT_EQ(d_, 100);
    EXPECT_EQ(muestra(), (std::vector<std::wstring>{aviso(250, -100, 100, 0.01, FALSO)}));
}

TEST_F(ListaCeldasTest, RefreshingARowNeverMultipliesItsNotice)
{
    // Creating the list already clamps 500 and leaves a notice pending, so the refreshes below
    // must replace that notice as well as each other's.
    item_.d = 500;
    Lista_t *lista = crea_lista({doble(0, 100, 1, FALSO)});
    for (int i = 0; i < 3; i++) {
        // Each pass puts a fresh value above the maximum, because the previous refresh has already
        // reduced the item to 100.
        item_.d = 200 + i;
        lista_filaActualizar(lista, 0);
    }
    EXPECT_EQ(item_.d, 100);
    // One box, with the last value clamped.
    EXPECT_EQ(muestra(), (std::vector<std::wstring>{aviso(202, 0, 100, 1, FALSO)}));
    // Once shown, a new clamp is told again at the next showing.
    item_.d = -3;
    lista_filaActualizar(lista, 0);
    EXPECT_EQ(muestra(), (std::vector<std::wstring>{aviso(-3, 0, 100, 1, CIERTO)}));
}

TEST_F(ListaCeldasTest, CheckCellsShowDigitsAndGivePlainMarks)
{
    Columna_t *check = lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO);
    struct Caso {
        UBBOOL valor;
        // The cell's text is the digit that the typed getter reads back, while the plain text
        // gives a mark, or a space for an unset box.
        const wchar_t *mostrado, *plano;
    } casos[] = {{CIERTO, L"1", L"X"}, {FALSO, L"0", L" "}};
    Lista_t *lista = crea_lista({check});
    for (const Caso &caso : casos) {
        item_.b = caso.valor;
        lista_filaActualizar(lista, 0);
        EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), caso.mostrado);
        EXPECT_EQ(texto_de(lista_dame_texto_celda(lista, 0, 0)), caso.plano);
        EXPECT_EQ(lista_celdaGetBool(lista, 0, 0), caso.valor);
    }
}

TEST_F(ListaCeldasTest, TypedGettersReadTheCellsTexts)
{
    Columna_t *largo = lista_nousar_columnaCreaGenLong_u(L"L", offsetof(Item_t, pl), nullptr, get_long, set_long,
                                                         nullptr, nullptr, nullptr, compara, -1000, 1000, CIERTO,
                                                         FALSO, nullptr);
    Columna_t *sinSigno = lista_nousar_columnaCreaGenULong_u(L"U", offsetof(Item_t, pul), nullptr, get_ulong,
                                                             set_ulong, nullptr, nullptr, nullptr, compara, 0, 1000,
                                                             CIERTO, FALSO, nullptr);
    // The two creators above receive no precision, so it is set on the columns before they join
    // the list, ahead of cell texts that carry a decimal.
    largo->precision = 0.1;
    sinSigno->precision = 0.1;
    Lista_t *lista = crea_lista({largo, sinSigno, doble(-1e9, 1e9, 0.01, CIERTO)});
    enum Lectura { LONG, ULONG, DOUBLE };
    struct Caso {
        ubulong columna;
        const wchar_t *texto;
        Lectura lectura;
        double esperado;
    } casos[] = {
        {0, L"-2.7", LONG, -2}, // toward zero
        {0, L"2.7", LONG, 2},   {1, L"2.7", ULONG, 2},
        {1, L"", ULONG, 0},     {2, L"-1,234.56", DOUBLE, -1234.56},
        {2, L"", DOUBLE, 0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.columna << " '" << caso.texto << "'");
        // Nothing is written to the item, so a value read back can have come from the cell's text
        // alone.
        pon_texto(lista, caso.columna, caso.texto);
        switch (caso.lectura) {
        case LONG:
            // The fraction is cut, not rounded: both 2.7 and -2.7 lose it, giving 2 and -2. An
            // empty cell reads as zero in the cases below.
            EXPECT_EQ(lista_celdaGetLong(lista, 0, caso.columna), (ublong)caso.esperado);
            break;
        case ULONG:
            EXPECT_EQ(lista_celdaGetULong(lista, 0, caso.columna), (ubulong)caso.esperado);
            break;
        case DOUBLE:
            EXPECT_DOUBLE_EQ(lista_celdaGetDouble(lista, 0, caso.columna), caso.esperado);
            break;
        }
    }
    // Calls that must raise an internal error, each with the exact expression expected: a getter
    // of the wrong type, a text that is no number, and screen coordinates asked before the list is
    // shown.
    struct Error {
        void (*lee)(Lista_t *lista);
        const char *expresion;
    } errores[] = {
        {[](Lista_t *l) { lista_celdaGetDouble(l, 0, 0); },
         "columna->tipoDato == COLUMNA_DOUBLE || columna->tipoDato == COLUMNA_GENERICA_DOUBLE"},
        {[](Lista_t *l) { lista_celdaGetBool(l, 0, 2); },
         "columna->tipoDato == COLUMNA_BOOL || columna->tipoDato == COLUMNA_GENERICA_BOOL"},
        {[](Lista_t *l) {
             i_fila_pon_texto(arr_GetPunteroST(l->filas, 0, lista_fila_t), 2, L"abc");
             lista_celdaGetDouble(l, 0, 2);
         },
         "toolkit_leeNumeroConDecimales(...) == CIERTO"},
        {[](Lista_t *l) {
             ublong x = 0, y = 0;
             lista_celdaGetCoordenadasPantalla(l, 0, 0, &x, &y); // no native part yet
         },
         "(impl) != NULL"},
    };
    for (const Error &error : errores) {
        try {
            error.lee(lista);
            // Reached when the call returned without raising, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "expected: " << error.expresion;
        } catch (const ubassert::ErrorInterno &e) {
            EXPECT_STREQ(e.expresion(), error.expresion);
        }
    }
}

TEST_F(ListaCeldasTest, UnitsAreShownInTheColumnsAndKeptInternal)
{
    item_.d = 0.0125; // metres, shown in millimetres
    // Range and item are in metres, while the step applies to the millimetres shown. If the
    // maximum of 1 were in millimetres, 12.5 would have been clamped.
    Lista_t *lista = crea_lista({doble(0, 1, 0.1, FALSO, CNV_MILIMETROS)});
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"12.5");
    EXPECT_NEAR(lista_celdaGetDouble(lista, 0, 0), 0.0125, 1e-12);
    // The setter takes metres as well: 0.02 is stored in the item and shown as 20.0.
    lista_celdaSetDouble(lista, 0, 0, 0.02);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"20.0");
    EXPECT_NEAR(item_.d, 0.02, 1e-12);
    EXPECT_NEAR(lista_celdaGetDouble(lista, 0, 0), 0.02, 1e-12);
}

TEST_F(ListaCeldasTest, SettersCountVisibleColumnsAndClamp)
{
    // Reads d2 instead of d, so a write that landed in the hidden column would show up in a
    // different field.
    Columna_t *oculta = doble(-1e9, 1e9, 0.01, FALSO, LISTA_COLUMNA_SIN_UNIDADES, offsetof(Item_t, d2));
    Columna_t *visible = doble(0, 10, 0.01, FALSO);
    Lista_t *lista = crea_lista({oculta, visible});
    oculta->esVisible = FALSO;
    // Visible position 0 is the second column: the first one is hidden.
    lista_celdaSetDouble(lista, 0, 0, 7.25);
    // Text and value getters count hidden columns too, so the cell written through visible
    // position 0 is read at column 1.
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 1)), L"7.25");
    EXPECT_EQ(item_.d, 7.25);
    EXPECT_EQ(item_.d2, 0);
    EXPECT_EQ(lista_celdaGetDouble(lista, 0, 1), 7.25);
    // The item holds what the cell shows, so the two never disagree.
    lista_celdaSetDouble(lista, 0, 0, 3.14159);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 1)), L"3.14");
    // The stored value is the rounded one: 3.14159 is shown as 3.14 and the item receives 3.14,
    // not the number passed in.
    EXPECT_DOUBLE_EQ(item_.d, 3.14);
    // Above the maximum: the cell and the item hold the maximum, and the
    // notice follows when the list is shown.
    lista_celdaSetDouble(lista, 0, 0, 12);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 1)), L"10.00");
    EXPECT_EQ(item_.d, 10);
    EXPECT_EQ(muestra(), (std::vector<std::wstring>{aviso(12, 0, 10, 0.01, FALSO)}));
}

TEST_F(ListaCeldasTest, DropDownCellsReadAsTheirValues)
{
    ArrCadenaU *opciones = arr_CreaCadenaU(0);
    for (const wchar_t *t : {L"diez", L"veinte", L"treinta"})
        arr_AppendCadenaU(opciones, t);
    // Runs parallel to opciones: the code at position i is the value of the option at position i.
    ArrULong *codigos = arr_CreaULong(0);
    for (ubulong c : {10u, 20u, 30u})
        arr_AppendULong(codigos, c);
    // Both columns read the same field, but this one gives an option's position as its value and
    // the next gives the code paired with it: "treinta" reads as 2 here and as 30 there.
    Columna_t *consecutiva = lista_nousar_columnaCreaCadenaPopup(L"C", "Item_t", offsetof(Item_t, ul), COLUMNA_ULONG,
                                                                 opciones, CIERTO, FALSO);
    Columna_t *codificada = lista_nousar_columnaCreaPopupNoCorrelativo_u(L"N", "Item_t", offsetof(Item_t, ul),
                                                                         opciones, codigos, FALSO, nullptr, CIERTO);
    // The arrays are released before the list is built, so the columns have to work without them
    // from here on.
    arr_DestruyeCadenaU(&opciones);
    arr_DestruyeULong(&codigos);
    item_.ul = 20;
    Lista_t *lista = crea_lista({consecutiva, codificada});
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 1)), L"veinte");
    EXPECT_EQ(lista_celdaGetULong(lista, 0, 1), 20u);
    struct Caso {
        ubulong columna;
        const wchar_t *texto;
        // A text that matches no option reads as the largest 32-bit value instead of raising an
        // error, and the cell keeps showing it.
        ubulong valor;
    } casos[] = {
        {0, L"treinta", 2},        {0, L"diez", 0},  {0, L"otro", 4294967295u}, // no longer an option
        {1, L"treinta", 30},       {1, L"diez", 10}, {1, L"otro", 4294967295u},
    };
    for (const Caso &caso : casos) {
        pon_texto(lista, caso.columna, caso.texto);
        EXPECT_EQ(lista_celdaGetULong(lista, 0, caso.columna), caso.valor) << caso.columna << " " << caso.texto;
        EXPECT_EQ(texto_de(lista_dame_texto_celda(lista, 0, caso.columna)), caso.texto);
    }
}

TEST_F(ListaCeldasTest, ColourCellsGiveTheirRGB)
{
    item_.ul = 3;
    Lista_t *lista = crea_lista(
        {lista_nousar_columnaCreaColorULong("P", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO),
         lista_nousar_columnaCreaColorRGBULong("R", "Item_t", offsetof(Item_t, ul), CIERTO), doble(0, 1, 1, FALSO)});
    // The same kind of number is read in two ways: the first column holds a colour index that has
    // to be converted, the second holds the RGB value itself.
    EXPECT_EQ(lista_celdaGetColorRGBCelda(lista, 0, 0), idcolor_colorRGB(3));
    pon_texto(lista, 1, L"1193046"); // 0x123456
    EXPECT_EQ(lista_celdaGetColorRGBCelda(lista, 0, 1), 0x123456u);
    try {
        lista_celdaGetColorRGBCelda(lista, 0, 2);
        // Just the raising of an error is required here; its expression is not compared.
        ADD_FAILURE() << "a number cell has no colour";
    } catch (const ubassert::ErrorInterno &) {
    }
}

TEST_F(ListaCeldasTest, CellTextsAreWrittenIntoTheItem)
{
    Columna_t *columnas[] = {
        doble(-1e9, 1e9, 0.01, CIERTO),
        lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0, 1000, 1, FALSO, FALSO),
        lista_nousar_columnaCreaCheckBox("B", "Item_t", offsetof(Item_t, b), nullptr, CIERTO),
        lista_nousar_columnaCrea("T", "Item_t", offsetof(Item_t, texto), nullptr, COLUMNA_CADENA, CIERTO, FALSO),
        lista_nousar_columnaCreaU(L"W", "Item_t", offsetof(Item_t, textoU), nullptr, COLUMNA_CADENA_UNICODE, CIERTO,
                                  FALSO),
        lista_nousar_columnaCreaGenDouble_u(L"G", offsetof(Item_t, pd), nullptr, get_double, set_double, no_negativo,
                                            nullptr, nullptr, compara, -100, 100, 0.01, LISTA_COLUMNA_SIN_UNIDADES,
                                            CIERTO, FALSO, nullptr),
        lista_nousar_columnaCreaGenLong_u(L"L", offsetof(Item_t, pl), nullptr, get_long, set_long, nullptr, nullptr,
                                          nullptr, compara, -1000, 1000, CIERTO, FALSO, nullptr),
    };
    Lista_t *lista = crea_lista({std::begin(columnas), std::end(columnas)});
    // Names the columns by position, so the order must match that of the columnas array above.
    enum { D, U, B, T, W, G, L };
    struct Caso {
        ubulong columna;
        const wchar_t *texto;
        double esperado;
    } casos[] = {
        {D, L"1,234.57", 1234.57}, {U, L"1000", 1000}, {B, L"1", 1},    {B, L"0", 0},
        {G, L"2.50", 2.5},         {G, L"-1.00", 2.5},  // the host's validator refuses: unchanged
        {G, L"250.00", 2.5},                            // beyond the range: unchanged
        {L, L"-7", -7},            {L, L"5000", -7},    {L, L"abc", -7}, // not a number: unchanged
    };
    // The cases share one item and depend on their order: the refused texts expect the value left
    // by the last accepted one, 2.5 for column G and -7 for column L.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.columna << " '" << caso.texto << "'");
        pon_texto(lista, caso.columna, caso.texto);
        // The step under test: it takes the text of the cell and stores it in the item, or leaves
        // the item alone when the text is refused.
        i_actualizaDatoCelda(lista, 0, caso.columna);
        double guardado = 0;
        switch (caso.columna) {
        case D:
            guardado = item_.d;
            break;
        case U:
            guardado = item_.ul;
            break;
        case B:
            guardado = item_.b;
            break;
        case G:
            guardado = d_;
            break;
        case L:
            guardado = l_;
            break;
        }
        // For G, -1.00 lies within -100 to 100, so it is the host's validator that stops it, while
        // 250.00 is stopped by the range.
        EXPECT_DOUBLE_EQ(guardado, caso.esperado);
    }
    pon_texto(lista, T, L"hola");
    i_actualizaDatoCelda(lista, 0, T);
    // The field started as null, so the list must have allocated the text. The fixture frees it in
    // TearDown.
    ASSERT_NE(item_.texto, nullptr);
    EXPECT_STREQ(item_.texto, "hola");
    pon_texto(lista, W, L"adiós");
    i_actualizaDatoCelda(lista, 0, W);
    ASSERT_NE(item_.textoU, nullptr);
    EXPECT_EQ(std::wstring(item_.textoU), L"adiós");
}

TEST_F(ListaCeldasTest, IconCellsGiveTheirPicture)
{
    ArrPuntero *imagenes = arr_CreaPuntero(0);
    arr_AppendPuntero(imagenes, imagen_creaPredefinida(0, 16, 16));
    arr_AppendPuntero(imagenes, imagen_creaPredefinida(1, 16, 16));
    // The array is passed by address and the test does not release it. The expected pictures are
    // looked up later through the column's own imagenes.
    Columna_t *iconos = lista_nousar_columnaCreaIcono_u(L"I", COLUMNA_USHORT, "Item_t", offsetof(Item_t, us), nullptr,
                                                        &imagenes, CIERTO, FALSO);
    ArrPuntero *ninguna = arr_CreaPuntero(0);
    Columna_t *sinImagenes = lista_nousar_columnaCreaIcono_u(L"S", COLUMNA_USHORT, "Item_t", offsetof(Item_t, us),
                                                             nullptr, &ninguna, CIERTO, FALSO);
    Lista_t *lista = crea_lista({iconos, sinImagenes, doble(0, 1, 1, FALSO)});
    struct Caso {
        unsigned short indice;
        int imagen; // -1: none
    } casos[] = {{0, 0}, {1, 1}, {65535, -1}, {7, -1}};
    // With two pictures, 0 and 1 are valid, while 7 and 65535 give none. The item keeps the
    // invalid index, unlike a number column, which would clamp it.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.indice);
        item_.us = caso.indice;
        lista_filaActualizar(lista, 0);
        Imagen_t *esperada =
            caso.imagen >= 0 ? arr_GetPunteroST(iconos->imagenes, static_cast<ubulong>(caso.imagen), Imagen_t) : nullptr;
        EXPECT_EQ(lista_celdaGetIcono(lista, 0, 0), esperada);
        EXPECT_EQ(item_.us, caso.indice) << "the host's choice is never rewritten";
    }
    EXPECT_EQ(muestra(), std::vector<std::wstring>{}) << "picture indices are not range notices";
    // The starting 99 shows that a column without pictures leaves the output variables alone and
    // just returns FALSO.
    ubulong ancho = 99, alto = 99;
    EXPECT_EQ(lista_getTamanoIconoColumna(lista, 1, &ancho, &alto), FALSO);
    EXPECT_EQ(ancho, 99u);
    EXPECT_EQ(lista_getTamanoIconoColumna(lista, 0, &ancho, &alto), CIERTO);
    EXPECT_EQ(ancho, 16u);
    EXPECT_EQ(alto, 16u);
    try {
        lista_celdaGetIcono(lista, 0, 2);
        ADD_FAILURE() << "a number column has no pictures";
    } catch (const ubassert::ErrorInterno &e) {
        EXPECT_STREQ(e.expresion(), "columna->tipoItemCelda == LISTA_COL_TIPO_ICONO");
    }
}

TEST_F(ListaCeldasTest, DateCellsShowTheDayOrTheDayAndTime)
{
    // The 42 seconds appear in neither expected text: the format stops at the minutes even when
    // the time is shown.
    item_.fecha = utm_crea_tm(2026, 3, 9, 17, 5, 42);
    struct Caso {
        UBBOOL conHora;
        const wchar_t *texto;
    } casos[] = {{FALSO, L"09/03/2026"}, {CIERTO, L"09/03/2026 17:05"}};
    for (const Caso &caso : casos) {
        // Whether the time is shown is decided when the column is created, so each case needs its
        // own list.
        Lista_t *lista = crea_lista({lista_nousar_columnaCreaGenTM_u(L"F", offsetof(Item_t, fecha), nullptr, get_fecha,
                                                                     set_fecha, nullptr, nullptr, nullptr, CIERTO,
                                                                     FALSO, caso.conHora, nullptr)});
        EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), caso.texto);
        EXPECT_EQ(texto_de(lista_dame_texto_celda(lista, 0, 0)), caso.texto);
    }
    // With the date gone, get_fecha returns null. The list is built again so that the cell is
    // filled from that state.
    utm_libera_tm_arr(&item_.fecha);
    Lista_t *lista = crea_lista({lista_nousar_columnaCreaGenTM_u(L"F", offsetof(Item_t, fecha), nullptr, get_fecha,
                                                                 set_fecha, nullptr, nullptr, nullptr, CIERTO, FALSO,
                                                                 FALSO, nullptr)});
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"") << "no date";
}

// A ribbon cell's plain text: an empty cell filled from the row's item by the
// column's callback, its text copied (none gives an empty text), the cell
// freed (the fixture checks the memory balance).
void rellena_con_entero(void *bloque, void *celda, void *item)
{
    const Item_t *it = static_cast<const Item_t *>(item);
    // Zero leaves the cell as it was received, which covers a callback that writes nothing: the
    // plain text must then be empty.
    if (it->ul != 0)
        rbncelda_set_celda_tipo_TEXTO(static_cast<datos_celda *>(celda), std::to_wstring(it->ul).c_str(), 0,
                                      RBNCELDA_SIN_COLOR, 0);
}

TEST_F(ListaCeldasTest, RibbonCellsGiveTheTextTheirFillingWrote)
{
    for (ubulong valor : {ubulong{42}, ubulong{0}}) {
        item_.ul = valor;
        // Created anew on each pass, because the column takes the callback by address and the
        // previous list is destroyed together with its column.
        callback_t *rellena = callback_nousar_crea(reinterpret_cast<void (*)(void)>(rellena_con_entero), nullptr);
        callback_t *ninguno = nullptr;
        Lista_t *lista = crea_lista({lista_nousar_columnaCreaCeldaRibbon(L"R", "Item_t", &rellena, &ninguno)});
        wchar_t *texto = lista_dame_texto_celda(lista, 0, 0);
        EXPECT_EQ(std::wstring(texto), valor != 0 ? std::to_wstring(valor) : std::wstring()) << valor;
        widestr_destruye(&texto);
    }
}

} // namespace

namespace {

// Runs the list's reader and the toolkit's on the same text. They agree if both refuse it, or if
// both accept it with identical bits; fallo, when given, receives a description of the difference.
bool lee_igual(const wchar_t *texto, UBBOOL miles, ubulong unidad, std::string *fallo)
{
    double rapido = 12345., completo = 12345.;
    UBBOOL r = i_lista_lee_numero(texto, &rapido, miles, unidad);
    UBBOOL c = toolkit_leeNumeroConDecimales(texto, &completo, miles, unidad);
    // Comparing bytes is stricter than ==, which treats -0 and 0 as equal. The numbers are left
    // out of the comparison when both readers refuse, so what they leave in the output does not
    // matter.
    bool igual = r == c && (c == FALSO || std::memcmp(&rapido, &completo, sizeof rapido) == 0);
    if (!igual && fallo != nullptr) {
        char linea[160];
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // difference in the last bit is visible in the message.
        std::snprintf(linea, sizeof linea, "%ls (miles %d): %d %.17g against %d %.17g", texto, (int)miles, (int)r,
                      rapido, (int)c, completo);
        *fallo = linea;
    }
    return igual;
}

} // namespace

// The list's own reader of cell numbers gives the same answer and the same
// bits as the toolkit's reader, for the plain shapes it reads itself and for
// every shape it hands on, with either separators.
TEST(ListaLeeNumero, AgreesWithTheToolkitsReader)
{
    // Mixes plain numbers with signs, spaces, lone points, long digit runs, units and misplaced
    // separators. No expected values are listed: what counts is that the two readers agree, even
    // on refusing.
    const wchar_t *textos[] = {
        L"0", L"-0", L"+0", L"-0.000", L"1", L"12", L"123456.789", L"-123456.789", L"  42  ", L"\t7\u00A0",
        L"0.1", L"0.3", L"2.675", L"1e5", L"1.", L".5", L"-.5", L"-", L"+", L"", L" ", L".", L"1.2.3", L"1,234",
        L"1,234.5", L"1.234,5", L"12,34", L"999999999999999", L"9999999999999999", L"123456789012345.6",
        L"0.0000000000000000000001", L"0.00000000000000000000001", L"1.7976931348623157", L"5 m", L"5m", L"5 cm",
        L"- 5", L"--5", L"5-", L"00000000000000000000000000000001.5", L"1 000", L"3,5"};
    // This test has no fixture, so it saves the toolkit's separators itself and puts them back at
    // the end.
    wchar_t miles0 = 0, decimal0 = 0;
    toolkit_getSeparadoresMillaresYDecimales(&miles0, &decimal0);
    const char separadores[][2] = {{',', '.'}, {'.', ','}};
    for (const auto &sep : separadores) {
        toolkit_setSeparadoresMillaresYDecimales(sep[0], sep[1]);
        for (const wchar_t *texto : textos)
            for (UBBOOL miles : {FALSO, CIERTO})
                for (ubulong unidad : {LISTA_COLUMNA_SIN_UNIDADES, (ubulong)CNV_METROS}) {
                    std::string fallo;
                    EXPECT_TRUE(lee_igual(texto, miles, unidad, &fallo)) << fallo;
                }
        /* Numbers as the list prints them, at every precision. */
        std::mt19937_64 azar(43);
        // The generator above has a fixed seed and is created again for each pair of separators,
        // so each run and both pairs use the same sequence of numbers.
        std::uniform_real_distribution<double> real(-1e7, 1e7);
        int desacuerdos = 0;
        std::string primero;
        for (int i = 0; i < 20000; i++) {
            wchar_t texto[64];
            // The decimals run from 0 to 9 with i. The longest text is a sign, seven digits, a
            // point and nine decimals, 18 characters, well within the buffer. The point is then
            // replaced by the decimal separator in force.
            std::swprintf(texto, 64, L"%.*f", i % 10, real(azar));
            for (wchar_t &c : texto)
                if (c == L'.')
                    c = static_cast<wchar_t>(sep[1]);
            // Disagreements are counted instead of reported one by one, and the description is
            // requested just until the first is found, so a broken reader gives one readable
            // failure instead of thousands.
            if (!lee_igual(texto, FALSO, LISTA_COLUMNA_SIN_UNIDADES, desacuerdos == 0 ? &primero : nullptr))
                desacuerdos++;
        }
        EXPECT_EQ(desacuerdos, 0) << primero;
    }
    toolkit_setSeparadoresMillaresYDecimales(static_cast<char>(miles0), static_cast<char>(decimal0));
}
