// Accepting a list's data: rows compared with the host's items, changed
// copies written back in place, changes reported over originals, and the
// may-finish checks (empty list, undefined drop-down data, the host's item
// and pair checks), all of them seeing every row under a visible-row filter.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_edicion.h"
#include "lists/lista_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>

#include <vestrol/columna.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/lista.h>
#include <vestrol/lista_msg.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The host's item type. The list's columns reach the fields through offsetof, and nombre is a heap
// copy that belongs to the item, so each Rec needs a text of its own.
struct Rec {
    double d;
    ubulong codigo;
    wchar_t *nombre;
};

// Column indices in the order in which crea() adds the columns; changing the order there means
// changing it here.
enum { C_D, C_CODIGO, C_NOMBRE };

// Rec items alive at the moment: nuevo() counts up and destruye() counts down. It is a global
// because the create, copy and destroy callbacks receive no pointer to the fixture.
int g_vivos = 0;
// The answer compara_fijo gives for any two items.
UBBOOL g_iguales = CIERTO;
// Points to the fixture's preguntas_ between SetUp and TearDown. The check callbacks use it
// without testing it, so they may run only in that span.
std::vector<std::pair<int, int>> *g_preguntas = nullptr;
// The pair that verifica_dos refuses. Items are numbered from 0, so {-1, -1} matches none and
// every pair passes.
std::pair<int, int> g_falla = {-1, -1};

Rec *nuevo(double d, ubulong codigo, const wchar_t *nombre)
{
    Rec *rec = UBIXSPY_CALLOC(1, Rec);
    rec->d = d;
    rec->codigo = codigo;
    rec->nombre = widestr_copia(nombre);
    g_vivos++;
    return rec;
}

// Code 10 is one of the options crea() gives the drop-down, so a row inserted by the list holds
// defined data and does not trip the may-finish check.
lista_item_fila_t *crea_item() { return nuevo(0., 10, L"nuevo"); }

// Goes through nuevo(), so the copy gets its own nombre and is counted; sharing the text would
// free it twice.
lista_item_fila_t *copia(const lista_item_fila_t *dato)
{
    const Rec *rec = static_cast<const Rec *>(dato);
    return nuevo(rec->d, rec->codigo, rec->nombre);
}

// The text goes before the record that holds its pointer. The list and limpia() both destroy items
// through here, which keeps g_vivos right for either owner.
void destruye(lista_item_fila_t **dato)
{
    Rec *rec = static_cast<Rec *>(*dato);
    widestr_destruye(&rec->nombre);
    UBIXSPY_FREE(dato, Rec);
    g_vivos--;
}

// Ignores both items, so a test can make the answer contradict the data.
UBBOOL compara_fijo(const lista_item_fila_t *, const lista_item_fila_t *) { return g_iguales; }

// crea() stores the item's position in d, so the recorded questions read as row numbers as long as
// d is not edited.
int indice(const lista_item_fila_t *dato) { return static_cast<int>(static_cast<const Rec *>(dato)->d); }

// Records a single check as the pair (i, i), so that it shares one ordered log with the pair
// checks.
UBBOOL verifica_uno(Lista_t *, const lista_item_fila_t *dato)
{
    g_preguntas->push_back({indice(dato), indice(dato)});
    return CIERTO;
}

// Logs the question before answering, so a refused pair is the last entry. The order matters: with
// g_falla at {1, 4} the question (4, 1) would pass.
UBBOOL verifica_dos(Lista_t *, const lista_item_fila_t *a, const lista_item_fila_t *b, void *)
{
    g_preguntas->push_back({indice(a), indice(b)});
    return std::make_pair(indice(a), indice(b)) == g_falla ? FALSO : CIERTO;
}

// Builds an expected box text from the message function itself, so the tests do not repeat the
// wording. With arg the message is a format and arg fills it in; both heap strings are freed once
// the result is copied.
std::wstring mensaje(void (*msg)(msglocal_t *), const wchar_t *arg = nullptr)
{
    wchar_t *formato = nousar_msglocal_original_u(msg);
    wchar_t *t = arg != nullptr ? copiaforu_nousar_formatea(formato, arg) : widestr_copia(formato);
    std::wstring s = t;
    widestr_destruye(&t);
    widestr_destruye(&formato);
    return s;
}

// Holds one list at a time over datos_, the host's array, whose items the fixture owns. crea()
// appends to datos_ and overwrites comp_, so a test that builds several lists must call limpia()
// between them.
class ListaAceptaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // Fixes the number format, so the doubles typed into cells do not depend on what was set
        // before.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        // The globals outlive a test, so each one starts from known values.
        g_vivos = 0;
        g_iguales = CIERTO;
        g_falla = {-1, -1};
        g_preguntas = &preguntas_;
        datos_ = arr_CreaPuntero(0);
    }

    void TearDown() override
    {
        // Must come before the array is destroyed, because it walks datos_ to destroy the items.
        limpia();
        arr_DestruyePuntero(&datos_);
        g_preguntas = nullptr;
        VstTestToolkit::TearDown();
    }

    // Destroys the list and the host's items: nothing may be left alive.
    void limpia()
    {
        // The list goes first: over originals it works on the very items destroyed in the loop
        // below.
        comp_destruye(&comp_);
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++) {
            lista_item_fila_t *item = arr_GetPuntero(datos_, i);
            destruye(&item);
        }
        // Drops only the pointers; the empty array serves the next crea().
        arr_RedimensionaPuntero(datos_, 0);
        EXPECT_EQ(g_vivos, 0);
        // Reset even after a failure, so that one leak is not reported again by the cases that
        // follow.
        g_vivos = 0;
        g_iguales = CIERTO;
        g_falla = {-1, -1};
        preguntas_.clear();
    }

    // num items (d = i, codes 10, 20, 30, ...) in a list over copies or
    // originals, with a double, a non-consecutive drop-down and a text column.
    Lista_t *crea(ubulong num, UBBOOL originales, lista_func_comparaDatos_t compara = nullptr,
                  UBBOOL conIndefinido = FALSO)
    {
        // d is the position and the codes cycle: five items get 10, 20, 30, 10, 20, all of them
        // options of the drop-down.
        for (ubulong i = 0; i < num; i++)
            arr_AppendPuntero(datos_, nuevo(static_cast<double>(i), 10 * (i % 3 + 1), L"n"));
        indice_ = 0;
        // With originales FALSO the list makes its own copies through copia, so three items count
        // as six in g_vivos; with CIERTO it works on the host's items and they count once.
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Rec", 400, 200, crea_item, copia, destruye, compara,
                                  originales, &indice_, &lista_, CIERTO);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaNum("D", "Rec", offsetof(Rec, d), nullptr, COLUMNA_DOUBLE,
                                                               CIERTO, -1e6, 1e6, 0.01, LISTA_COLUMNA_SIN_UNIDADES,
                                                               FALSO, FALSO));
        // Parallel arrays: the text at a position labels the value at the same position, such as
        // "v20" for 20.
        ArrCadenaU *textos = arr_CreaCadenaU(0);
        ArrULong *valores = arr_CreaULong(0);
        for (ubulong v : {10u, 20u, 30u}) {
            arr_AppendCadenaU(textos, (L"v" + std::to_wstring(v)).c_str());
            arr_AppendULong(valores, v);
        }
        // With conIndefinido the "(none)" option comes first and shifts the others by one, so
        // "v20" is option 2 instead of 1.
        lista_columnaAnade(lista_, lista_nousar_columnaCreaPopupNoCorrelativo_u(L"Codigo", "Rec", offsetof(Rec, codigo),
                                                                                textos, valores, conIndefinido,
                                                                                L"(none)", CIERTO));
        arr_DestruyeCadenaU(&textos);
        arr_DestruyeULong(&valores);
        lista_columnaAnade(lista_, lista_nousar_columnaCreaU(L"Nombre", "Rec", offsetof(Rec, nombre), nullptr,
                                                             COLUMNA_CADENA_UNICODE, CIERTO, FALSO));
        // Called once all the columns are in place and before a test reads or edits a cell.
        lista_actualizarLista(lista_);
        return lista_;
    }

    Rec *host(ubulong i) const { return static_cast<Rec *>(arr_GetPuntero(datos_, i)); }
    // A snapshot of addresses, not of contents. After an acceptance an entry may point to a
    // destroyed item, so old entries are compared but not dereferenced.
    std::vector<Rec *> hosts() const
    {
        std::vector<Rec *> v;
        for (ubulong i = 0; i < arr_NumElemsPuntero(datos_); i++)
            v.push_back(host(i));
        return v;
    }

    // Calls the component's data handler directly. The answer says whether the host's data
    // changed, and paraCerrar tells the handler that the dialog is finishing.
    UBBOOL acepta(UBBOOL paraCerrar = FALSO) { return comp_->gestionDato(comp_->datosGestionDato, comp_, paraCerrar); }

    // The may-finish answer; every warning box is read and accepted.
    UBBOOL puede_finalizar(std::vector<std::wstring> *cajas)
    {
        cajas->clear();
        // The answers are queued beforehand because a box waits for one while the check is still
        // running. Two are queued, so a second, unexpected box is recorded as well.
        for (int i = 0; i < 2; i++)
            headless_dialogo_encola_funcion(
                [](Dialogo_t *d, void *dato) {
                    Componente_t *comp = dialogo_getComponente(d);
                    // A dialog without this text control is recorded as "(none)", which makes the
                    // comparison in the test fail with a readable value.
                    Componente_t *texto = vsttest::busca(comp, "dlgavis_editTexto");
                    static_cast<std::vector<std::wstring> *>(dato)->push_back(
                        texto != nullptr ? comp_getTexto_u(texto) : L"(none)");
                    comp_hacerClick(vsttest::busca(comp, "okcan_ok"), nullptr, CIERTO);
                },
                cajas);
        UBBOOL puede = comp_sePodriaFinalizarComponente(comp_);
        // Answers left over would be taken by the boxes of a later call, so each is used up on a
        // dummy warning. After a refusal with one box, one answer is left; after a silent pass,
        // both are.
        while (headless_dialogo_num_acciones_pendientes() > 0) {
            // The dummy warning runs the same queued function and adds "drain" to the list, so the
            // real texts are saved and put back.
            std::vector<std::wstring> guardadas = *cajas;
            dlgavis_aviso_u(nullptr, L"drain");
            *cajas = guardadas;
        }
        return puede;
    }

    ArrPuntero *datos_ = nullptr;
    // Its address is given to the list in crea(); acceptance writes the selected row here.
    ubulong indice_ = 0;
    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    std::vector<std::pair<int, int>> preguntas_;
};

TEST_F(ListaAceptaTest, AnEditedCopyReplacesOnlyItsHostItem)
{
    crea(3, FALSO);
    std::vector<Rec *> antes = hosts();
    lista_setTexto(lista_, 1, C_D, L"5", FALSO);
    EXPECT_DOUBLE_EQ(host(1)->d, 1.) << "over copies the host's item waits for acceptance";
    EXPECT_EQ(acepta(), CIERTO);
    std::vector<Rec *> despues = hosts();
    ASSERT_EQ(despues.size(), 3u);
    EXPECT_EQ(despues[0], antes[0]);
    EXPECT_EQ(despues[2], antes[2]);
    EXPECT_NE(despues[1], lista_filaObtener2(lista_, 1, "Rec")) << "the host gets a copy, not the row's own";
    EXPECT_DOUBLE_EQ(host(1)->d, 5.);
    // Three host items and three copies in the list; an old item left alive would make seven.
    EXPECT_EQ(g_vivos, 6) << "the old item was destroyed";
    EXPECT_EQ(acepta(), FALSO) << "accepting again changes nothing";
}

TEST_F(ListaAceptaTest, DeletedAndAddedRowsReachTheHostsArray)
{
    struct Caso {
        const char *nombre;
        std::function<void(Lista_t *)> accion;
        ubulong numHost;
        UBBOOL cambio;
    };
    const Caso casos[] = {
        {"nothing", [](Lista_t *) {}, 3, FALSO},
        {"last row deleted", [](Lista_t *l) { lista_filaBorrar(l, 2); }, 2, CIERTO},
        {"first row deleted", [](Lista_t *l) { lista_filaBorrar(l, 0); }, 2, CIERTO},
        {"row added", [](Lista_t *l) { lista_filaInsertar(l, 3); }, 4, CIERTO},
        {"rows moved", [](Lista_t *l) { lista_filaMover(l, 0, 2); }, 3, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3, FALSO);
        caso.accion(lista_);
        EXPECT_EQ(acepta(), caso.cambio);
        ASSERT_EQ(arr_NumElemsPuntero(datos_), caso.numHost);
        // The expected order is read from the list, so moved and inserted rows need no table of
        // their own.
        for (ubulong i = 0; i < caso.numHost; i++)
            EXPECT_DOUBLE_EQ(host(i)->d, static_cast<const Rec *>(lista_filaObtener2(lista_, i, "Rec"))->d);
        // Each row has one host item and one copy in the list: eight alive after adding a row to
        // three, four after deleting one.
        EXPECT_EQ(g_vivos, static_cast<int>(2 * caso.numHost));
        limpia();
    }
}

TEST_F(ListaAceptaTest, DoublesWithinTheToleranceAreNoChange)
{
    // The offsets close in on the tolerance from both sides, between 4e-10 and 6e-10.
    const struct {
        double desplazamiento;
        UBBOOL cambio;
    } casos[] = {{0., FALSO}, {4e-10, FALSO}, {-4e-10, FALSO}, {6e-10, CIERTO}, {0.01, CIERTO}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.desplazamiento);
        crea(1, FALSO);
        // Only the host's item moves; the list's copy stays at 0. Starting from 0, the difference
        // is exactly the offset, with no rounding.
        host(0)->d += caso.desplazamiento;
        EXPECT_EQ(i_filaHaCambiado(lista_, 0, datos_), caso.cambio);
        EXPECT_EQ(i_filaHaCambiado(lista_, 1, datos_), CIERTO) << "a row beyond the items is new";
        limpia();
    }
}

TEST_F(ListaAceptaTest, EveryKindOfColumnTellsAChangeFromTheHostsItem)
{
    crea(2, FALSO);
    const struct {
        const char *nombre;
        std::function<void(Rec *)> cambia;
    } casos[] = {
        {"double", [](Rec *r) { r->d = 7.; }},
        {"drop-down code", [](Rec *r) { r->codigo = 30; }},
        {"wide text", [](Rec *r) { widestr_destruye(&r->nombre); r->nombre = widestr_copia(L"otro"); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A backup of the host's item, needed to undo each change before the next case.
        Rec *original = static_cast<Rec *>(copia(host(1)));
        caso.cambia(host(1));
        EXPECT_EQ(i_filaHaCambiado(lista_, 1, datos_), CIERTO);
        // Row 0 is untouched and must stay equal, so the change is tied to its own row.
        EXPECT_EQ(i_filaHaCambiado(lista_, 0, datos_), FALSO);
        // Swapping the contents restores the item at its old address in the array and leaves the
        // changed text in the backup, which is then destroyed with it.
        std::swap(*host(1), *original);
        lista_item_fila_t *item = original;
        destruye(&item);
    }
    // A hidden column compares the row's item, not its stale text.
    lista_columnaSetVisible(lista_, lista_getColumna(lista_, C_NOMBRE), FALSO);
    // Written straight into the row's item and not through lista_setTexto, so the column's text
    // stays as it was. The name is one character long, so it can be changed in place.
    static_cast<Rec *>(lista_filaObtener2(lista_, 1, "Rec"))->nombre[0] = L'x';
    EXPECT_EQ(i_filaHaCambiado(lista_, 1, datos_), CIERTO);
    static_cast<Rec *>(lista_filaObtener2(lista_, 1, "Rec"))->nombre[0] = L'n';
    EXPECT_EQ(i_filaHaCambiado(lista_, 1, datos_), FALSO);
}

struct Cita {
    struct tm *fecha; // may be none
};
struct tm *get_cita(void *valor, void *)
{
    return valor != nullptr ? utm_copia_tm(static_cast<struct tm *>(valor)) : nullptr;
}
// Does nothing, since the test never edits a date through the list.
void set_cita(void *, void *, const struct tm *) {}

TEST_F(ListaAceptaTest, DatesCompareByDayAndTimeAndAnItemWithoutADateIsNoChange)
{
    Cita citas[2] = {{utm_crea_tm(2026, 5, 4, 10, 30, 0)}, {nullptr}};
    ArrPuntero *datos = arr_CreaPuntero(0);
    for (Cita &c : citas)
        arr_AppendPuntero(datos, &c);
    Lista_t *lista = nullptr;
    // The items live on the stack and the list is over originals, so it gets no create or copy
    // function and a destroy function that does nothing.
    Componente_t *comp = lista_nousar_crea("citas", datos, nullptr, nullptr, "Cita", 100, 100, nullptr, nullptr,
                                           [](lista_item_fila_t **) {}, nullptr, CIERTO, nullptr, &lista, CIERTO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaGenTM("Cuando", offsetof(Cita, fecha), nullptr, get_cita, set_cita,
                                                            nullptr, nullptr, nullptr, CIERTO, FALSO, CIERTO, nullptr));
    lista_actualizarLista(lista);
    EXPECT_EQ(std::wstring(lista_getTexto(lista, 1, 0)), L"");
    EXPECT_EQ(i_filaHaCambiado(lista, 0, datos), FALSO);
    EXPECT_EQ(i_filaHaCambiado(lista, 1, datos), FALSO) << "no date on either side";
    // The row and the array share this item, so the change can show only against what the list
    // took from it at the last update.
    citas[0].fecha->tm_min = 31;
    EXPECT_EQ(i_filaHaCambiado(lista, 0, datos), CIERTO);
    citas[1].fecha = utm_crea_tm(2026, 1, 1, 0, 0, 0);
    EXPECT_EQ(i_filaHaCambiado(lista, 1, datos), CIERTO);
    // The list goes before the dates, since its items still point to them.
    comp_destruye(&comp);
    arr_DestruyePuntero(&datos);
    for (Cita &c : citas)
        utm_libera_tm_arr(&c.fecha);
}

TEST_F(ListaAceptaTest, TheHostsComparisonAloneDecides)
{
    crea(2, FALSO, compara_fijo);
    lista_setTexto(lista_, 0, C_D, L"9", FALSO);
    g_iguales = CIERTO;
    EXPECT_EQ(acepta(), FALSO);
    // The refused acceptance leaves 9 in the list's copy; the next one, with g_iguales at FALSO,
    // delivers it without a new edit.
    EXPECT_DOUBLE_EQ(host(0)->d, 0.);
    g_iguales = FALSO;
    EXPECT_EQ(acepta(), CIERTO);
    EXPECT_DOUBLE_EQ(host(0)->d, 9.);
}

// Here the list and the host share the items, so comparing them would show nothing. The answer
// depends on what the user did, and accepting once uses it up.
TEST_F(ListaAceptaTest, OverOriginalsAnyChangeOfTheUserIsReported)
{
    struct Caso {
        const char *nombre;
        std::function<void(Lista_t *)> accion;
        UBBOOL cambio;
    };
    const Caso casos[] = {
        {"nothing", [](Lista_t *) {}, FALSO},
        {"cell edited", [](Lista_t *l) { lista_setTexto(l, 1, C_D, L"4", FALSO); }, CIERTO},
        {"row deleted", [](Lista_t *l) { lista_filaBorrar(l, 1); }, CIERTO},
        {"row inserted", [](Lista_t *l) { lista_filaInsertar(l, 0); }, CIERTO},
        {"rows moved", [](Lista_t *l) { lista_filaMover(l, 0, 1); }, CIERTO},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crea(3, CIERTO);
        caso.accion(lista_);
        EXPECT_EQ(acepta(), caso.cambio);
        EXPECT_EQ(acepta(), FALSO) << "until the next change";
        // Items count once over originals, so this also checks that a deleted row's item was
        // destroyed and left datos_.
        limpia();
    }
}

TEST_F(ListaAceptaTest, TheSelectedRowReachesTheHostAndTheCurrentCellComesBack)
{
    crea(4, FALSO);
    lista_setSeleccion(lista_, 2, C_NOMBRE);
    // No row has this index, so the 2 expected below can come only from the acceptance.
    indice_ = 77;
    acepta(FALSO);
    EXPECT_EQ(indice_, 2u);
    ubulong f = 0, c = 0;
    lista_getSeleccion(lista_, &f, &c);
    EXPECT_EQ(f, 2u);
    EXPECT_EQ(c, static_cast<ubulong>(C_NOMBRE));
    acepta(CIERTO);
    lista_getSeleccion(lista_, &f, &c);
    EXPECT_EQ(f, LISTA_NINGUNA) << "a finishing dialog keeps no current cell";
}

TEST_F(ListaAceptaTest, AnEmptyListThatMayNotBeRefusesToFinish)
{
    crea(0, FALSO);
    // With nullptr as the message, the list's standard text is expected in the box.
    lista_noPuedeQuedarVacia(lista_, nullptr);
    std::vector<std::wstring> cajas;
    EXPECT_EQ(puede_finalizar(&cajas), FALSO);
    EXPECT_EQ(cajas, std::vector<std::wstring>{mensaje(lista_msg_no_puede_estar_vacia)});
    lista_filaInsertar(lista_, 0);
    EXPECT_EQ(puede_finalizar(&cajas), CIERTO);
    EXPECT_TRUE(cajas.empty());
}

TEST_F(ListaAceptaTest, DropDownTextsThatAreNoLongerOptionsAreUndefinedData)
{
    for (UBBOOL conIndefinido : {FALSO, CIERTO}) {
        SCOPED_TRACE(conIndefinido);
        crea(3, FALSO, nullptr, conIndefinido);
        std::vector<std::wstring> cajas;
        EXPECT_EQ(puede_finalizar(&cajas), CIERTO);
        // The options change under the texts: "v20" is no option any more.
        Columna_t *columna = lista_getColumna(lista_, C_CODIGO);
        // The items still hold code 20 and the cells still show "v20"; only the option's text is
        // replaced.
        arr_SetCadenaU(columna->opciones, conIndefinido == CIERTO ? 2 : 1, L"w20");
        if (conIndefinido == CIERTO) {
            EXPECT_EQ(puede_finalizar(&cajas), CIERTO);
            EXPECT_TRUE(cajas.empty());
        } else {
            EXPECT_EQ(puede_finalizar(&cajas), FALSO);
            EXPECT_EQ(cajas, std::vector<std::wstring>{mensaje(lista_msg_columna_datos_sin_definir, L"Codigo")});
        }
        limpia();
    }
}

TEST_F(ListaAceptaTest, HostChecksSeeEveryPairOnceAndAFailureSelectsTheRow)
{
    crea(5, FALSO);
    lista_nousar_setFuncionSePuedeFinalizar(lista_, "Rec", verifica_uno, verifica_dos, nullptr);
    std::vector<std::wstring> cajas;
    EXPECT_EQ(puede_finalizar(&cajas), CIERTO);
    // Each row is checked alone and then against the later ones: (0,0), (0,1) to (0,4), (1,1) and
    // so on, 15 questions for five rows. Comparing whole vectors also fixes the order.
    std::vector<std::pair<int, int>> esperadas;
    for (int i = 0; i < 5; i++)
        for (int j = i; j < 5; j++)
            esperadas.push_back({i, j});
    EXPECT_EQ(preguntas_, esperadas);

    preguntas_.clear();
    g_falla = {1, 4};
    EXPECT_EQ(puede_finalizar(&cajas), FALSO);
    EXPECT_EQ(preguntas_.back(), std::make_pair(1, 4)) << "the first refusal ends the check";
    ubulong f = 0, c = 0;
    lista_getSeleccion(lista_, &f, &c);
    // Of the refused pair (1, 4) the second row is selected, in the first column.
    EXPECT_EQ(f, 4u);
    EXPECT_EQ(c, 0u);
}

TEST_F(ListaAceptaTest, TheVisibleRowFilterIsSuspendedForTheChecksAndTheAcceptance)
{
    crea(4, FALSO);
    // Without a pair function the log holds one entry per row, which shows directly whether the
    // hidden row was asked about.
    lista_nousar_setFuncionSePuedeFinalizar(lista_, "Rec", verifica_uno, nullptr, nullptr);
    lista_ffv_set_fila_visible(lista_, 1, FALSO);
    lista_ffv_aplica_filtro_filas_visibles(lista_, CIERTO);
    ASSERT_EQ(lista_numFilas(lista_), 3u);
    std::vector<std::wstring> cajas;
    EXPECT_EQ(puede_finalizar(&cajas), CIERTO);
    EXPECT_EQ(preguntas_, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(lista_numFilas(lista_), 3u) << "the filter is in force again";

    // Row 1 of the rows in use is item 2: its edit reaches host item 2 and
    // the hidden row's item stays.
    std::vector<Rec *> antes = hosts();
    // Index 1 counts visible rows: with item 1 hidden they are items 0, 2 and 3, so this edits
    // item 2.
    lista_setTexto(lista_, 1, C_D, L"8", FALSO);
    EXPECT_EQ(acepta(), CIERTO);
    ASSERT_EQ(arr_NumElemsPuntero(datos_), 4u);
    EXPECT_EQ(host(1), antes[1]);
    EXPECT_DOUBLE_EQ(host(2)->d, 8.);
    EXPECT_EQ(lista_numFilas(lista_), 3u);
}

} // namespace
