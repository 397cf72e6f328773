// Editing of list cells: validation per kind with the system's refusal
// messages, the values stored into the items, the change notices in order,
// multi-row editing, check-box clicks, reference columns and fresh
// references.
#include "toolkit/vst_test_toolkit.h"

#include "core/toolkit_numeros.h"
#include "lists/lista_edicion.h"
#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_lista.h>

#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/evtaccion.h>
#include <vestrol/lista.h>
#include <vestrol/lista_msg.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// One field for each kind of column built in crea. Since pgd points into the item itself, a struct
// copy still points at the gd of its source, and it shares ref and fecha too.
struct Item {
    double d;
    ubulong ul;
    UBBOOL b;
    char *ref;
    ubulong opcion;
    struct tm *fecha;
    double gd;
    double *pgd; // the generic column's object: gd
    ubulong color;
};

// These are column positions, so their order must match the order of the lista_columnaAnade calls
// in crea.
enum { C_IMPORTE, C_UNIDADES, C_HECHO, C_REF, C_TIPO, C_FECHA, C_GEN, C_COLOR, NUM_COLUMNAS };

// Points at the fixture's log_ between SetUp and TearDown. The receivers are plain functions
// registered without data, so this is how they reach it.
std::vector<std::string> *g_log = nullptr;

void i_columna_accion(EventoAccion_t *evt, void *)
{
    g_log->push_back("columna " + std::to_string(evtaccion_getCodigo(evt)));
}

// Besides the code, it records how many totals updates the log holds at that moment. That shows
// whether the totals were brought up to date before the list's receivers ran.
void i_lista_accion(EventoAccion_t *evt, void *)
{
    g_log->push_back("lista " + std::to_string(evtaccion_getCodigo(evt)) + " totales " +
                     std::to_string(headless_diario_cuenta("actualizaTotales")));
}

// Hands out a copy, so the item's own date is not shared with the caller. No date stays NULL.
struct tm *get_fecha(void *valor, void *)
{
    return valor != nullptr ? utm_copia_tm(static_cast<struct tm *>(valor)) : nullptr;
}

// Overwrites the date in place, so the item must already have one. The function nuevo gives every
// item its own.
void set_fecha(void *valor, void *, const struct tm *fecha)
{
    std::memcpy(valor, fecha, sizeof(struct tm));
}

// The host keeps no date before 2000.
UBBOOL desde_2000(const struct tm *fecha, void *, char **mensaje)
{
    // tm_year counts from 1900, so 100 stands for the year 2000. A date in 1999 has 99 and is
    // refused.
    if (fecha->tm_year >= 100)
        return CIERTO;
    *mensaje = cad_copia_cadena("too old"); // not shown: the list tells its own
    return FALSO;
}

double get_double(void *valor, void *) { return *static_cast<double *>(valor); }
void set_double(void *valor, void *, double n) { *static_cast<double *>(valor) = n; }
ublong compara(void *, void *, void *) { return 0; }

// The host refuses odd values; the second refuses without a message.
UBBOOL par(double n, void *, wchar_t **mensaje)
{
    // The cast drops any fraction before the test: 4 passes, 5 leaves 1 and is refused, and -3
    // leaves -1, which is refused as well.
    if (static_cast<long long>(n) % 2 == 0)
        return CIERTO;
    *mensaje = widestr_copia(L"Only even values.");
    return FALSO;
}

// Leaves the message pointer untouched, so the list has to supply a text of its own.
UBBOOL par_sin_mensaje(double n, void *, wchar_t **)
{
    return static_cast<long long>(n) % 2 == 0 ? CIERTO : FALSO;
}

UBBOOL fila_editable(Lista_t *, ubulong fila, void *) { return fila != 1 ? CIERTO : FALSO; }

// Widens character by character, which is right for the plain ASCII references used here. NULL
// becomes a visible text, so a failed comparison can print it.
std::wstring ancho(const char *texto)
{
    return texto != nullptr ? std::wstring(texto, texto + std::strlen(texto)) : L"<NULL>";
}

// Takes the expected text from the message table rather than repeating it in the tests. The
// library's string is freed once it has been copied.
std::wstring mensaje(void (*msg)(msglocal_t *))
{
    wchar_t *t = nousar_msglocal_original_u(msg);
    std::wstring s = t;
    widestr_destruye(&t);
    return s;
}

// Builds the refusal the list should show. The typed text comes first and the column title second,
// as the message's format takes them.
std::wstring no_valido(const wchar_t *texto, const wchar_t *titulo)
{
    wchar_t *formato = nousar_msglocal_original_u(lista_msg_dato_no_valido_columna);
    wchar_t *t = copiaforu_nousar_formatea(formato, texto, titulo);
    std::wstring s = t;
    widestr_destruye(&t);
    widestr_destruye(&formato);
    return s;
}

// The limits and precision must equal those of the column in crea, since they become part of the
// text.
std::wstring rango(const wchar_t *titulo, double minimo, double maximo, double precision)
{
    wchar_t *t = toolkit_textoRangoParaError(titulo, minimo, maximo, precision, LISTA_COLUMNA_SIN_UNIDADES);
    std::wstring s = t;
    widestr_destruye(&t);
    return s;
}

class ListaEdicionTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Fixes how typed numbers are read: "1,234.5" is one thousand two hundred and thirty-four
        // and a half, and "12.5" has a decimal part.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        g_log = &log_;
        datos_ = arr_CreaPuntero(0);
    }

    void TearDown() override
    {
        if (comp_ != nullptr) {
            // Several tests do not call abre, and their list has no windows to close.
            if (comp_->creado == CIERTO)
                comp_cerrar(comp_);
            comp_destruye(&comp_);
        }
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            // The list worked on these very items and left them to the fixture. A local pointer is
            // used because destruye takes an address.
            Item *item = static_cast<Item *>(arr_GetPuntero(datos_, i));
            destruye(reinterpret_cast<lista_item_fila_t **>(&item));
        }
        arr_DestruyePuntero(&datos_);
        // Cleared once the list is gone, when no receiver can write to the log any more.
        g_log = nullptr;
        VstTestToolkit::TearDown();
    }

    // Starts from zeroed memory, so the numbers, the check and the option begin at 0. The text and
    // the date are allocated, and destruye frees them.
    static Item *nuevo(double d, const char *ref)
    {
        Item *item = UBIXSPY_CALLOC(1, Item);
        item->d = d;
        item->ref = cad_copia_cadena(ref);
        item->fecha = utm_crea_tm(2026, 1, 1, 0, 0, 0);
        // The generic column reaches its value through a pointer stored in the item, so the
        // pointer must be set before the list reads the row.
        item->pgd = &item->gd;
        return item;
    }
    // The list calls this for inserted rows. The reference starts empty and the list fills it in,
    // which the tests on fresh references rely on.
    static lista_item_fila_t *crea_item() { return nuevo(0., ""); }
    static void destruye(lista_item_fila_t **dato)
    {
        // The text and the date go before the item that holds them. What pgd points to lies inside
        // the item and needs no release of its own.
        Item *item = static_cast<Item *>(*dato);
        ubixstr_destruye(&item->ref);
        utm_libera_tm_arr(&item->fecha);
        UBIXSPY_FREE(dato, Item);
    }

    // A list over originals with every kind of column; rows get the given
    // references; cell (0, 0) current.
    Lista_t *crea(std::vector<const char *> refs, bool conTotales = false)
    {
        // Row i starts with the amount i, so rows differ from the beginning.
        for (size_t i = 0; i < refs.size(); i++)
            arr_AppendPuntero(datos_, nuevo(static_cast<double>(i), refs[i]));
        indice_ = 0;
        // The list uses the items of datos_ directly, so it gets no copy function. An edit can
        // then be checked in the item itself.
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Item", 400, 200, crea_item, nullptr, destruye,
                                  nullptr, CIERTO, &indice_, &lista_, CIERTO);
        Columna_t *importe = lista_nousar_columnaCreaNum("Importe", "Item", offsetof(Item, d), nullptr, COLUMNA_DOUBLE,
                                                         CIERTO, 0., 100., 0.01, LISTA_COLUMNA_SIN_UNIDADES, FALSO,
                                                         FALSO);
        // Totals are switched on before the column joins the list.
        if (conTotales)
            lista_columnaConTotales(importe);
        lista_columnaAnade(lista_, importe);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaULong("Unidades", "Item", offsetof(Item, ul), nullptr,
                                                                 CIERTO, 0, 1000, 1, FALSO, FALSO));
        lista_columnaAnade(lista_, lista_nousar_columnaCreaCheckBox("Hecho", "Item", offsetof(Item, b), nullptr, CIERTO));
        lista_columnaAnade(lista_, lista_nousar_columnaCreaReferencia2("Ref", "Item", offsetof(Item, ref), CIERTO));
        // The position of each text is the number stored in the item: "uno" is 0, "dos" 1 and
        // "tres" 2. The array is destroyed as soon as the column has been created.
        ArrCadenaU *opciones = arr_CreaCadenaU(0);
        for (const wchar_t *t : {L"uno", L"dos", L"tres"})
            arr_AppendCadenaU(opciones, t);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaPopupArr_u(L"Tipo", "Item", offsetof(Item, opcion), nullptr,
                                                                      COLUMNA_ULONG, opciones, CIERTO));
        arr_DestruyeCadenaU(&opciones);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaGenTM("Fecha", offsetof(Item, fecha), nullptr, get_fecha,
                                                                 set_fecha, desde_2000, nullptr, nullptr, CIERTO, FALSO,
                                                                 FALSO, nullptr));
        // The offset is that of pgd, the pointer, not of gd. The validator is read here, so a test
        // that wants another one must set validador_ before calling crea.
        lista_columnaAnade(lista_, lista_nousar_columnaCreaGenDouble("Par", offsetof(Item, pgd), nullptr, get_double,
                                                                     set_double, validador_, nullptr, nullptr,
                                                                     compara, 0., 100., 1., LISTA_COLUMNA_SIN_UNIDADES,
                                                                     CIERTO, FALSO, nullptr));
        lista_columnaAnade(lista_, lista_nousar_columnaCreaColorULong("Color", "Item", offsetof(Item, color), nullptr,
                                                                      CIERTO));
        lista_actualizarLista(lista_);
        // Of the columns, just this one and the reference get a receiver. An edit in another
        // column shows up in the log as the list's notice alone.
        lista_anadeReceptorDeColumna(lista_getColumna(lista_, C_IMPORTE), rcpaccion_creaConDato(i_columna_accion, nullptr));
        lista_anadeReceptorDeColumna(lista_getColumna(lista_, C_REF), rcpaccion_creaConDato(i_columna_accion, nullptr));
        comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(i_lista_accion, nullptr));
        return lista_;
    }

    // Looks up the array the list works on, so an inserted row's item is found here too.
    Item *item(ubulong i) const { return static_cast<Item *>(arr_GetPuntero(datos_, i)); }
    std::wstring celda(ubulong fila, ubulong columna) const { return lista_getTexto(lista_, fila, columna); }

    // Opens the list and then empties both logs, so that whatever opening it caused is not counted
    // in the test.
    void abre()
    {
        comp_creaVentanas(comp_);
        comp_inicializaArbol(comp_);
        headless_diario_limpia();
        log_.clear();
    }

    // Runs accion; every warning box it opens is read and accepted.
    std::vector<std::wstring> con_cajas(const std::function<void()> &accion)
    {
        cajas_.clear();
        // Three answers are queued, more than the single box a refusal should open, so an
        // unexpected second box is recorded rather than left waiting.
        for (int i = 0; i < 3; i++)
            headless_dialogo_encola_funcion(
                [](Dialogo_t *d, void *dato) {
                    Componente_t *comp = dialogo_getComponente(d);
                    Componente_t *texto = vsttest::busca(comp, "dlgavis_editTexto");
                    // The handler receives cajas_ as its data. A box without the usual text
                    // control is still recorded, as "(none)".
                    static_cast<std::vector<std::wstring> *>(dato)->push_back(
                        texto != nullptr ? comp_getTexto_u(texto) : L"(none)");
                    comp_hacerClick(vsttest::busca(comp, "okcan_ok"), nullptr, CIERTO);
                },
                &cajas_);
        accion();
        // Copied before the leftovers are used up, because the boxes opened below add their own
        // text to cajas_.
        std::vector<std::wstring> cajas = cajas_;
        // Uses up the answers nobody needed. After one refusal two are left, so two dummy boxes
        // are opened. Otherwise they would still be queued at the next call.
        while (headless_dialogo_num_acciones_pendientes() > 0)
            dlgavis_aviso_u(nullptr, L"drain");
        return cajas;
    }

    void selecciona(ubulong fila, ubulong columna) { lista_setSeleccion(lista_, fila, columna); }

    // Read once by crea, when it builds the generic column.
    lista_genValidaDatoDouble_t validador_ = par;
    ArrPuntero *datos_ = nullptr;
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    std::vector<std::string> log_;
    std::vector<std::wstring> cajas_;
};

TEST_F(ListaEdicionTest, TypedTextIsValidatedPerKindAndStoredOrRefused)
{
    crea({"A1", "A2"});
    const std::wstring noNumero = mensaje(lista_msg_no_es_numero);
    struct Caso {
        ubulong columna;
        const wchar_t *tecleado;
        const wchar_t *guardado; // the cell's text afterwards; NULL: refused
        std::wstring rechazo;
    };
    // All cases edit row 0 in turn, so each starts from what the previous ones stored. Amounts are
    // rounded to the column's 0.01 before the range check: 100.004 becomes 100.00 and is kept,
    // while 100.006 becomes 100.01 and is refused.
    const Caso casos[] = {
        {C_IMPORTE, L"12.5", L"12.50", L""},
        {C_IMPORTE, L"1,234.5", nullptr, rango(L"Importe", 0., 100., 0.01)},
        {C_IMPORTE, L"100.004", L"100.00", L""},
        {C_IMPORTE, L"100.006", nullptr, rango(L"Importe", 0., 100., 0.01)},
        {C_IMPORTE, L"", nullptr, noNumero},
        {C_IMPORTE, L"   ", nullptr, noNumero},
        {C_IMPORTE, L"doce", nullptr, noNumero},
        // A whole number is rounded before the range is checked.
        {C_UNIDADES, L"1000.4", L"1000", L""},
        {C_UNIDADES, L"1000.6", nullptr, rango(L"Unidades", 0., 1000., 1.)},
        {C_UNIDADES, L"7", L"7", L""},
        {C_UNIDADES, L"1001", nullptr, rango(L"Unidades", 0., 1000., 1.)},
        {C_UNIDADES, L"-1", nullptr, rango(L"Unidades", 0., 1000., 1.)},
        {C_UNIDADES, L"7x", nullptr, noNumero},
        {C_HECHO, L"x", L"1", L""},
        {C_HECHO, L" ", L"0", L""},
        {C_HECHO, L"X", L"1", L""},
        {C_HECHO, L"", L"0", L""},
        {C_HECHO, L"ab", nullptr, no_valido(L"ab", L"Hecho")},
        {C_HECHO, L"2", nullptr, no_valido(L"2", L"Hecho")},
        {C_TIPO, L"tres", L"tres", L""},
        {C_TIPO, L"cuatro", nullptr, no_valido(L"cuatro", L"Tipo")},
        {C_FECHA, L"01/02/2026", L"01/02/2026", L""},
        {C_FECHA, L"31/02/2026", nullptr, no_valido(L"31/02/2026", L"Fecha")},
        {C_FECHA, L"01/01/1999", nullptr, no_valido(L"01/01/1999", L"Fecha")},
        {C_GEN, L"4", L"4", L""},
        {C_GEN, L"5", nullptr, L"Only even values."},
        // A palette colour is a number of the palette, typed or pasted.
        {C_COLOR, L"12", L"12", L""},
        {C_COLOR, L"254", nullptr, rango(L"Color", 0., 253., 1.)},
        {C_COLOR, L"rojo", nullptr, noNumero},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::PrintToString(caso.tecleado) + " in column " + std::to_string(caso.columna));
        selecciona(0, caso.columna);
        std::wstring antes = celda(0, caso.columna);
        // A shallow copy for comparing plain values. Its ref and fecha are the item's own pointers
        // and must not be freed here.
        Item copia = *item(0);
        log_.clear();
        std::vector<std::wstring> cajas =
            con_cajas([&] { lista_setTexto(lista_, 0, caso.columna, caso.tecleado, FALSO); });
        if (caso.guardado == nullptr) {
            // Exactly one box, with exactly the expected text.
            EXPECT_EQ(cajas, std::vector<std::wstring>{caso.rechazo});
            EXPECT_EQ(celda(0, caso.columna), antes);
            EXPECT_EQ(item(0)->d, copia.d);
            EXPECT_EQ(item(0)->ul, copia.ul);
            EXPECT_EQ(item(0)->b, copia.b);
            EXPECT_EQ(item(0)->opcion, copia.opcion);
            EXPECT_EQ(item(0)->gd, copia.gd);
            EXPECT_EQ(item(0)->color, copia.color);
            // The copy shares the date's pointer, so this checks just whether a date is present.
            // The cell text compared above covers its value.
            EXPECT_EQ(item(0)->fecha == nullptr, copia.fecha == nullptr);
            EXPECT_TRUE(log_.empty()) << "a refused edit sends no notice";
        } else {
            EXPECT_TRUE(cajas.empty());
            EXPECT_EQ(celda(0, caso.columna), caso.guardado);
            EXPECT_FALSE(log_.empty());
            // The list's notice comes last: code 0 for a typed edit, and no totals updates because
            // crea was called without them.
            EXPECT_EQ(log_.back(), "lista 0 totales 0");
        }
    }
    // What reached the item.
    EXPECT_DOUBLE_EQ(item(0)->d, 100.);
    // The last accepted entry for whole numbers. The refused 1001, -1 and 7x after it left no
    // trace.
    EXPECT_EQ(item(0)->ul, 7u);
    EXPECT_EQ(item(0)->b, FALSO);
    EXPECT_EQ(item(0)->opcion, 2u);
    ASSERT_NE(item(0)->fecha, nullptr);
    // Months count from 0, so 1 is February: "01/02/2026" was read with the day first.
    EXPECT_EQ(item(0)->fecha->tm_mon, 1);
    EXPECT_EQ(item(0)->fecha->tm_mday, 1);
    EXPECT_DOUBLE_EQ(item(0)->gd, 4.);
    EXPECT_EQ(item(0)->color, 12u);
}

TEST_F(ListaEdicionTest, AHostValidatorRefusingWithoutAReasonGetsTheSystemMessage)
{
    // Must come before crea, which hands the validator to the column.
    validador_ = par_sin_mensaje;
    crea({"A1"});
    selecciona(0, C_GEN);
    EXPECT_EQ(con_cajas([&] { lista_setTexto(lista_, 0, C_GEN, L"3", FALSO); }),
              std::vector<std::wstring>{no_valido(L"3", L"Par")});
    EXPECT_EQ(celda(0, C_GEN), L"0");
    EXPECT_EQ(item(0)->gd, 0.);
}

TEST_F(ListaEdicionTest, NoticesRunInOrderWithTheCodeOfTheirOrigin)
{
    crea({"A1", "A2"}, true);
    abre();
    // The same text is set twice, first as a user's edit and then from code. The second round
    // changes nothing in the cell, yet it sends the same notices.
    for (UBBOOL porCodigo : {FALSO, CIERTO}) {
        log_.clear();
        headless_diario_limpia();
        lista_setTexto(lista_, 1, C_IMPORTE, L"3", porCodigo);
        // The column's notice carries code 1 in both rounds, while the list's follows porCodigo: 0
        // for the user, 1 for code. The totals count is already 1 when the list's receiver runs,
        // so they were updated before it and once.
        EXPECT_EQ(log_, (std::vector<std::string>{"columna 1", std::string("lista ") + (porCodigo ? "1" : "0") +
                                                                   " totales 1"}));
        EXPECT_DOUBLE_EQ(item(1)->d, 3.);
    }
}

TEST_F(ListaEdicionTest, TheReceiversCanReadAndRestoreThePreviousValue)
{
    crea({"A1"});
    selecciona(0, C_UNIDADES);
    lista_setTexto(lista_, 0, C_UNIDADES, L"5", FALSO);
    // Returns a string the caller must free. It holds the text from before the last edit, here "0"
    // although the cell now shows 5.
    wchar_t *previo = lista_celdaValorPrevio(lista_);
    EXPECT_EQ(std::wstring(previo), L"0");
    widestr_destruye(&previo);
    // Puts the old value back into both the cell and the item.
    lista_celdaRestauraValor(lista_);
    EXPECT_EQ(celda(0, C_UNIDADES), L"0");
    EXPECT_EQ(item(0)->ul, 0u);
}

TEST_F(ListaEdicionTest, EditingSeveralRowsChangesOnlyEditableDifferingCells)
{
    crea({"A1", "A2", "A3", "A4"});
    lista_->funcFilaEditable = fila_editable; // as lista_nousar_funcionFilaEditable keeps it
    // Row 2 already holds the value about to be typed. It is written straight into the item, so
    // the cell has to be refreshed by hand afterwards.
    item(2)->ul = 9;
    lista_filaActualizar(lista_, 2);
    selecciona(0, C_UNIDADES);
    log_.clear();
    ArrULong *filas = arr_CreaULong(0);
    // Besides the four real rows the list of rows names row 17, which does not exist and must be
    // passed over without an error.
    for (ubulong f : {0u, 1u, 2u, 3u, 17u})
        arr_AppendULong(filas, f);
    lista_setTextoMultipleFilas(lista_, filas, 0, C_UNIDADES, L"9", FALSO);
    EXPECT_EQ(item(0)->ul, 9u);
    EXPECT_EQ(item(1)->ul, 0u) << "row 1 may not be edited";
    EXPECT_EQ(item(3)->ul, 9u);
    EXPECT_EQ(celda(1, C_UNIDADES), L"0");
    // One action for the edit; the column had no change receiver.
    EXPECT_EQ(log_, (std::vector<std::string>{"lista 0 totales 0"}));
    // Editing many rows leaves the current cell where it was.
    ubulong f = 0, c = 0;
    lista_getSeleccion(lista_, &f, &c);
    EXPECT_EQ(f, 0u);
    EXPECT_EQ(c, static_cast<ubulong>(C_UNIDADES));

    // A refused text changes no row and restores the current cell.
    log_.clear();
    EXPECT_EQ(con_cajas([&] { lista_setTextoMultipleFilas(lista_, filas, 0, C_UNIDADES, L"2000", FALSO); }),
              std::vector<std::wstring>{rango(L"Unidades", 0., 1000., 1.)});
    EXPECT_EQ(item(0)->ul, 9u);
    EXPECT_EQ(item(3)->ul, 9u);
    EXPECT_TRUE(log_.empty());

    // A date the host refuses to keep is refused for every row.
    EXPECT_EQ(con_cajas([&] { lista_setTextoMultipleFilas(lista_, filas, 0, C_FECHA, L"02/02/1999", FALSO); }),
              std::vector<std::wstring>{no_valido(L"02/02/1999", L"Fecha")});
    // 126 is the year 2026, so the date is still the one set by nuevo.
    EXPECT_EQ(item(0)->fecha->tm_year, 126);
    EXPECT_EQ(celda(3, C_FECHA), L"01/01/2026");
    EXPECT_TRUE(log_.empty());

    // A list without multi-row editing takes none of it.
    lista_quitaEdicionMultiple(lista_);
    // The call is simply ignored: no 4 is stored and row 0 keeps its 9.
    lista_setTextoMultipleFilas(lista_, filas, 0, C_UNIDADES, L"4", FALSO);
    EXPECT_EQ(item(0)->ul, 9u);
    arr_DestruyeULong(&filas);
}

TEST_F(ListaEdicionTest, ACheckBoxClickInvertsAnEditableCell)
{
    crea({"A1", "A2"});
    abre();
    headless_lista_inyecta_cambia_check(lista_, 1, C_HECHO);
    EXPECT_EQ(item(1)->b, CIERTO);
    EXPECT_EQ(celda(1, C_HECHO), L"1");
    // The click is reported as a user's edit, with code 0. This column has no receiver, so the
    // list's notice stands alone.
    EXPECT_EQ(log_, (std::vector<std::string>{"lista 0 totales 0"}));
    headless_lista_inyecta_cambia_check(lista_, 1, C_HECHO);
    EXPECT_EQ(item(1)->b, FALSO);
    // The second click took the check from 1 to 0, so the previous value is "1".
    wchar_t *previo = lista_celdaValorPrevio(lista_);
    EXPECT_EQ(std::wstring(previo), L"1");
    widestr_destruye(&previo);
}

// The generic column needs a pointer to its value, so p is set to the valor of the same struct.
struct Marca {
    UBBOOL valor;
    UBBOOL *p;
};
UBBOOL get_marca(void *valor, void *) { return *static_cast<UBBOOL *>(valor); }
void set_marca(void *valor, void *, UBBOOL si) { *static_cast<UBBOOL *>(valor) = si; }
// Accepts clearing the check and refuses setting it, without giving a reason.
UBBOOL solo_falso(UBBOOL si, void *, char **) { return si == FALSO ? CIERTO : FALSO; }

TEST_F(ListaEdicionTest, ACheckTheHostRefusesToKeepShowsTheItemAgainAndTellsTheUser)
{
    // Lives on the stack, which is why the list below gets a destroy function that does nothing.
    Marca marca = {FALSO, nullptr};
    marca.p = &marca.valor;
    ArrPuntero *datos = arr_CreaPuntero(0);
    arr_AppendPuntero(datos, &marca);
    Lista_t *lista = nullptr;
    // This test builds its own list and leaves comp_ empty, so TearDown will not clean up for it.
    // The list is closed and destroyed at the end of the test, before its array.
    Componente_t *comp = lista_nousar_crea("marcas", datos, nullptr, nullptr, "Marca", 100, 100, nullptr, nullptr,
                                           [](lista_item_fila_t **) {}, nullptr, CIERTO, nullptr, &lista, CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaGenBool("Activa", offsetof(Marca, p), nullptr, get_marca,
                                                              set_marca, solo_falso, nullptr, nullptr, compara, CIERTO,
                                                              FALSO, nullptr));
    lista_actualizarLista(lista);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_lista_accion, nullptr));
    comp_creaVentanas(comp);
    comp_inicializaArbol(comp);
    log_.clear();
    EXPECT_EQ(con_cajas([&] { headless_lista_inyecta_cambia_check(lista, 0, 0); }),
              std::vector<std::wstring>{no_valido(L"1", L"Activa")});
    EXPECT_EQ(marca.valor, FALSO);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"0");
    EXPECT_TRUE(log_.empty());
    // Typing the same is refused the same way.
    EXPECT_EQ(con_cajas([&] { lista_setTexto(lista, 0, 0, L"x", FALSO); }),
              std::vector<std::wstring>{no_valido(L"1", L"Activa")});
    // The typed "x" counts as a set check, so the refusal names "1" and not the letter.
    EXPECT_EQ(marca.valor, FALSO);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 0, 0)), L"0");
    comp_cerrar(comp);
    comp_destruye(&comp);
    arr_DestruyePuntero(&datos);
}

TEST_F(ListaEdicionTest, EditabilityAsksTheColumnRowAndCellInOrder)
{
    crea({"A1", "A2"});
    EXPECT_EQ(lista_celdaEsEditable(lista_, 0, C_IMPORTE), CIERTO);
    lista_->funcFilaEditable = fila_editable; // as lista_nousar_funcionFilaEditable keeps it
    EXPECT_EQ(lista_celdaEsEditable(lista_, 1, C_IMPORTE), FALSO);
    EXPECT_EQ(lista_celdaEsEditable(lista_, 0, C_IMPORTE), CIERTO);
    // A column that is not editable rules out its cells even in row 0, which the row function
    // allows.
    lista_columnaSetEditable(lista_getColumna(lista_, C_IMPORTE), FALSO);
    EXPECT_EQ(lista_celdaEsEditable(lista_, 0, C_IMPORTE), FALSO);
    // With two rows the valid numbers are 0 and 1. A row beyond them raises an internal error
    // instead of answering FALSO.
    EXPECT_ERROR_INTERNO(lista_celdaEsEditable(lista_, 2, C_IMPORTE), "nFila < i_get_num_filas(lista)");
}

TEST_F(ListaEdicionTest, AReferenceMustBeFilledAndUniqueLetterCaseAside)
{
    crea({"A1", "B7", "C3"});
    const std::wstring blanco = mensaje(lista_msg_referencias_en_blanco);
    const std::wstring repetido = mensaje(lista_msg_referencias_repetidas);
    // "b7" clashes with B7 in another row despite its case. "a1" is accepted, because the A1 it
    // matches belongs to the row being edited.
    const struct {
        const wchar_t *tecleado;
        std::wstring rechazo; // empty: accepted
    } casos[] = {
        {L"  ", blanco}, {L"b7", repetido}, {L"C3", repetido}, {L"a1", L""}, {L"Z9", L""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::PrintToString(caso.tecleado));
        selecciona(0, C_REF);
        std::wstring antes = celda(0, C_REF);
        log_.clear();
        std::vector<std::wstring> cajas = con_cajas([&] { lista_setTexto(lista_, 0, C_REF, caso.tecleado, FALSO); });
        if (caso.rechazo.empty()) {
            EXPECT_TRUE(cajas.empty());
            EXPECT_EQ(celda(0, C_REF), caso.tecleado);
            EXPECT_EQ(ancho(item(0)->ref), caso.tecleado);
            EXPECT_EQ(log_, (std::vector<std::string>{"columna 1", "lista 0 totales 0"}));
        } else {
            EXPECT_EQ(cajas, std::vector<std::wstring>{caso.rechazo});
            // A refused reference is taken back, so the cell shows the text it had before the
            // edit.
            EXPECT_EQ(celda(0, C_REF), antes);
            // The column's later receivers do not hear of it; the list does.
            EXPECT_EQ(log_, (std::vector<std::string>{"lista 0 totales 0"}));
        }
    }
    EXPECT_STREQ(item(0)->ref, "Z9");
}

TEST_F(ListaEdicionTest, NewRowsGetTheReferenceThatFollowsTheirNeighbours)
{
    crea({"A1", "A2", "A3"});
    struct Caso {
        ubulong fila;
        const char *esperada;
    };
    // Last row: after the row before it (A3 -> A4); first row: after row 1
    // (A1 -> A2, A3 and A4 taken -> A5); a middle row: after the last row
    // (A4 -> A5 taken -> A6).
    const Caso casos[] = {{3, "A4"}, {0, "A5"}, {2, "A6"}};
    // The insertions build on each other. The references end as A5, A1, A6, A2, A3, A4.
    for (const Caso &caso : casos) {
        lista_filaInsertar(lista_, caso.fila);
        EXPECT_STREQ(item(caso.fila)->ref, caso.esperada) << "row " << caso.fila;
        EXPECT_EQ(celda(caso.fila, C_REF), ancho(caso.esperada));
    }
}

TEST_F(ListaEdicionTest, FreshReferencesSkipTextsUsedInOtherCase)
{
    crea({"R1", "r3", "R2"});
    // The new last row follows R2, which gives R3. That is taken by "r3" in the other case, so R4
    // is the first free one.
    lista_filaInsertar(lista_, 3);
    EXPECT_STREQ(item(3)->ref, "R4");
}

// The references in use are kept between insertions: an edit or a deletion
// that frees a reference makes it the next one found again, and a reference
// typed ahead of the search is skipped.
TEST_F(ListaEdicionTest, FreshReferencesFollowEditsAndDeletionsBetweenInsertions)
{
    crea({"A1", "A2", "A3"});
    // Rows are looked up by their reference, since every insertion at row 1 moves those below it.
    auto fila_de = [&](const wchar_t *ref) {
        for (ubulong f = 0; f < lista_numFilas(lista_); f++)
            if (celda(f, C_REF) == ref)
                return f;
        ADD_FAILURE() << "no row holds the reference";
        // The failure is already recorded. Row 0 is returned just so that the test can go on.
        return (ubulong)0;
    };
    auto edita = [&](const wchar_t *antes, const wchar_t *despues) {
        ubulong f = fila_de(antes);
        selecciona(f, C_REF);
        lista_setTexto(lista_, f, C_REF, despues, FALSO);
        ASSERT_EQ(celda(f, C_REF), despues);
    };
    // All row numbers are looked up before anything is deleted, so they refer to the same state of
    // the list.
    auto borra = [&](std::vector<const wchar_t *> refs) {
        ArrULong *filas = arr_CreaULong(0);
        for (const wchar_t *ref : refs)
            arr_AppendULong(filas, fila_de(ref));
        lista_filaBorrarMultiples(lista_, filas);
        arr_DestruyeULong(&filas);
    };
    // Each insertion in the middle follows the last row, A3.
    const struct {
        // In the fourth step A4 and A5 are in use and the typed "a6" blocks A6, which leaves A7.
        // Deleting A4 and A7 later frees both: the next insertion takes A4, and the one after it
        // passes A5 and a6 and takes A7.
        std::function<void()> antes;
        const wchar_t *esperada;
    } pasos[] = {
        {[] {}, L"A4"},
        {[] {}, L"A5"},
        {[&] { edita(L"A4", L"x"); }, L"A4"},
        {[&] { edita(L"A1", L"a6"); }, L"A7"},
        {[&] { lista_filaBorrar(lista_, fila_de(L"A5")); }, L"A5"},
        {[&] { borra({L"A4", L"A7"}); }, L"A4"},
        {[] {}, L"A7"},
    };
    for (const auto &paso : pasos) {
        SCOPED_TRACE(testing::PrintToString(paso.esperada));
        paso.antes();
        lista_filaInsertar(lista_, 1);
        EXPECT_EQ(celda(1, C_REF), paso.esperada);
        EXPECT_EQ(ancho(item(1)->ref), paso.esperada);
    }
}

// Rows hidden by the filter hold references too; rows inserted one after
// another in the middle each take the next free one.
TEST_F(ListaEdicionTest, FreshReferencesSkipHiddenRowsAndFollowEachOther)
{
    crea({"B1", "B2", "b4", "B3"});
    // Hides b4. The last row is B3, so the search begins at B4. Were hidden rows ignored, the
    // first new row would get B4 instead of B5.
    lista_ffv_set_fila_visible(lista_, 2, FALSO);
    lista_ffv_aplica_filtro_filas_visibles(lista_, CIERTO);
    const char *esperadas[] = {"B5", "B6", "B7"};
    for (const char *esperada : esperadas) {
        // Row 1 lies before the hidden row, so the same number finds the new item in datos_. B3
        // stays last, and each search passes the references given just before.
        lista_filaInsertar(lista_, 1);
        EXPECT_STREQ(item(1)->ref, esperada);
        EXPECT_EQ(celda(1, C_REF), ancho(esperada));
    }
}

} // namespace
