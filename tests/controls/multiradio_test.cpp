// Multi-option radios: constructors and layout counts, options and their
// buttons, replacement of the options, selection by the program and by the
// native layer with its events, acceptance, and the native table.
#include "toolkit/vst_test_toolkit.h"

#include "core/vestrol_int.h"

#include <headless/headless.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/multiradio.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Makes a new predefined image on each call. The caller owns it until it passes the pointer's
// address to a constructor that takes it over, or destroys it.
Imagen_t *imagen(ubulong ancho, ubulong alto)
{
    return imagen_creaPredefinida(0, ancho, alto);
}

// Copies a string that the library handed over and destroys the original, so an owning getter can
// be used directly inside an expectation. A null text becomes "(none)", so a missing string shows
// up as a failed comparison instead of a null read.
std::wstring toma(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"(none)";
    widestr_destruye(&texto);
    return s;
}

// Receivers reach this record through a pointer held in their own datum block, so several
// receivers can append to one list and the test can check the order between them.
struct Registro {
    std::vector<std::string> eventos;
    // Makes i_deseleccion stop the event chain, which the radio reports as a refused change of
    // selection.
    bool rechaza = false;
};

// Writes an event as "name from.subfrom>to.subto", with "-" for UB_ULONG_MAX. A radio going from
// option 1 to option 2 gives "sel 1.1>2.2", and one left with nothing selected gives "sel
// 0.0>-.-".
std::string i_item(const char *que, EventoItSel_t *evt)
{
    ubulong o, so, d, sd;
    evtitsel_getSeleccion(evt, &o, &so, &d, &sd);
    auto n = [](ubulong v) { return v == UB_ULONG_MAX ? std::string("-") : std::to_string(v); };
    return std::string(que) + " " + n(o) + "." + n(so) + ">" + n(d) + "." + n(sd);
}

// A receiver owns its datum: it gets a block naming the record.
void *dato_de(Registro *r)
{
    // The parameter is the pointer itself: the size is that of `r` and the source is its address.
    // Freeing the block therefore leaves the record alone. Each receiver needs a block of its own,
    // so a result of this call must not be shared between two receivers.
    return ubixspy_parametro(1, sizeof(r), &r);
}

// The inverse of dato_de: reads parameter 0 back as a pointer. The size must stay equal to the one
// written there.
Registro *registro(void *dato)
{
    Registro *r = nullptr;
    ubixspy_parametro_lee(dato, 0, &r, sizeof(r));
    return r;
}

// Records the event before it looks at the refusal flag, so a refused change still leaves its
// "des" entry for the test to compare.
void i_deseleccion(EventoItSel_t *evt, void *dato)
{
    Registro *r = registro(dato);
    r->eventos.push_back(i_item("des", evt));
    if (r->rechaza)
        evtitsel_noContinuarEncadenamiento(evt);
}

// Runs once the selection has moved, so it only records and pays no attention to `rechaza`.
void i_seleccion(EventoItSel_t *evt, void *dato)
{
    registro(dato)->eventos.push_back(i_item("sel", evt));
}

// The event's code is CIERTO when the program caused the action. It matches the code given to the
// notification calls below: 0 for the user, 1 for the program.
void i_accion(EventoAccion_t *evt, void *dato)
{
    registro(dato)->eventos.push_back(evtaccion_getCodigo(evt) == CIERTO ? "accion programa"
                                                                                       : "accion usuario");
}

// Starts with zero elements, so the first button appended gets index 0.
ArrPuntero *sin_botones()
{
    return arr_CreaPunteroConTipo(0, mropboton);
}

// Every call makes its own image, receiver and datum block. Two buttons may therefore share an id
// and a record and still be destroyed independently.
mropboton *boton_simple(const char *id, Registro *registro)
{
    Imagen_t *img = imagen(8, 8);
    return mropboton_crea_boton_u(id, L"pulsar", &img, rcpaccion_creaConDato(i_accion, dato_de(registro)));
}

// Keeps the order of the list, and that position is the button index that
// multiradio_notificaPulsadoBoton expects.
ArrPuntero *botones(std::initializer_list<mropboton *> lista)
{
    ArrPuntero *arr = sin_botones();
    for (mropboton *b : lista)
        arr_AppendPunteroConTipo(arr, b, mropboton);
    return arr;
}

// Destroys the buttons together with their array. It is needed only where an option was refused;
// after a successful call the array belongs to the radio and the test's pointer is null.
void destruye_botones(ArrPuntero **arr)
{
    arr_DestruyeEstructurasConTipo(arr, mropboton_destruye, mropboton);
}

// Makes one option per flag, with texts "op0", "op1" and so on, and no buttons. The button array
// is created inside the loop because every option is given the address of one of its own.
ArrPuntero *opciones(std::initializer_list<UBBOOL> conImagen)
{
    ArrPuntero *arr = arr_CreaPunteroConTipo(0, mropcion);
    int i = 0;
    for (UBBOOL c : conImagen) {
        std::wstring texto = L"op" + std::to_wstring(i++);
        ArrPuntero *b = sin_botones();
        arr_AppendPunteroConTipo(arr, mropcion_crea(texto.c_str(), c, &b), mropcion);
    }
    return arr;
}

// A multi-option radio in a panel; the radio's receivers write into `registro_`.
class MultiRadioTest : public VstTestToolkit {
public:
    // Leaves the window closed, because options can be appended only before it exists; a test that
    // needs the window calls comp_abrir(raiz_) itself. The radio has 2 fixed rows and 1 visible
    // column, and the panel owns it.
    MultiRadio_t *crea(ubulong *resultado, ubulong numOpciones, bool conImagen = false)
    {
        Panel_t *panel = panel_crea("p");
        raiz_ = panel_getComp(panel);
        Imagen_t *marcador = conImagen ? imagen(6, 6) : nullptr;
        comp_ = multiradio_creaPorFilas("m", resultado, 2, 1, marcador);
        // The radio holds its own copy of the marker, so the local image must be released here.
        imagen_destruye_opcional(&marcador);
        panel_anade(panel, comp_);
        MultiRadio_t *mr = multiradio_getMultiRadio(comp_);
        for (ubulong i = 0; i < numOpciones; i++) {
            std::wstring texto = L"op" + std::to_wstring(i);
            multiradio_anyadeOpcion_u(mr, texto.c_str(), FALSO, nullptr);
        }
        // dato_de is called again for the second receiver because each one owns, and later frees,
        // its block.
        comp_anadeReceptorSeleccion(comp_, rcpitsel_creaConDato(i_deseleccion, i_seleccion, dato_de(&registro_)));
        comp_anadeReceptorAccion(comp_, rcpaccion_creaConDato(i_accion, dato_de(&registro_)));
        return mr;
    }

    // Closes the window before destroying the tree, and does both before the base class tears
    // down. The root is null in tests that built their component without crea.
    void TearDown() override
    {
        if (raiz_ != nullptr) {
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
        VstTestToolkit::TearDown();
    }

    // The panel at the top of the tree. Destroying it also destroys the radio, so this is the one
    // pointer that has to be released.
    Componente_t *raiz_ = nullptr;
    // Borrowed from the tree under raiz_; it must not be destroyed separately.
    Componente_t *comp_ = nullptr;
    Registro registro_;
};

TEST_F(MultiRadioTest, ConstructorsSetTheLayoutAndTheBinding)
{
    // Static so that the lambdas in the table can take its address without capturing it. The value
    // 3 must come back as the initial selection of the bound radios, even though they have no
    // options yet.
    static ubulong resultado = 3;
    struct Caso {
        const char *nombre;
        std::function<Componente_t *(const Imagen_t *)> crea;
        UBBOOL porColumnas;
        // The free dimension is held as UB_ULONG_MAX in the record, while the two visible counts
        // are always real numbers.
        ubulong filas, columnas, filasVisibles, columnasVisibles, seleccion;
        bool ligado;
    };
    const ubulong N = UB_ULONG_MAX;
    // The first number given to a constructor is the fixed dimension and the second is the visible
    // size of the other one. By columns with 2, 5 therefore means 2 columns and 5 visible rows,
    // whereas by rows with 3, 2 means 3 rows and 2 visible columns.
    const Caso casos[] = {
        {"by rows", [](const Imagen_t *i) { return multiradio_creaPorFilas("m", nullptr, 3, 2, i); }, FALSO, 3, N, 3, 2, N,
         false},
        {"by rows, bound", [](const Imagen_t *i) { return multiradio_creaPorFilas("m", &resultado, 1, 4, i); }, FALSO, 1, N,
         1, 4, 3, true},
        {"by columns", [](const Imagen_t *i) { return multiradio_creaPorColumnas("m", nullptr, 2, 5, i); }, CIERTO, N, 2, 5,
         2, N, false},
        {"by columns, bound", [](const Imagen_t *i) { return multiradio_creaPorColumnas("m", &resultado, 4, 1, i); }, CIERTO,
         N, 4, 1, 4, 3, true},
    };
    for (bool conImagen : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (conImagen ? ", with a marker" : ""));
            // Width and height differ so that swapping them would be noticed when the copy is
            // measured.
            Imagen_t *marcador = conImagen ? imagen(6, 5) : nullptr;
            Componente_t *comp = c.crea(marcador);
            MultiRadio_t *mr = multiradio_getMultiRadio(comp);
            EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_MULTIRADIO);
            EXPECT_EQ(multiradio_getComponente(mr), comp);
            EXPECT_EQ(comp->tabStop, CIERTO);
            EXPECT_EQ(std::wstring(comp->texto), L"");
            EXPECT_EQ(mr->porColumnas, c.porColumnas);
            EXPECT_EQ(mr->numeroDeFilas, c.filas);
            EXPECT_EQ(mr->numeroDeColumnas, c.columnas);
            EXPECT_EQ(mr->numeroDeFilasVisibles, c.filasVisibles);
            EXPECT_EQ(mr->numeroDeColumnasVisibles, c.columnasVisibles);
            EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), c.seleccion);
            EXPECT_EQ(multiradio_getAnchoMaximoCaracteres(mr), UB_ULONG_MAX);
            // The data link exists only when the constructor was given a variable to write to.
            EXPECT_EQ(comp->gestionDato != nullptr, c.ligado);
            EXPECT_EQ(comp->gestor_valores_por_defecto, nullptr) << "no default value";
            const Imagen_t *propia = multiradio_getImagen(mr);
            EXPECT_EQ(propia != nullptr, conImagen);
            if (conImagen) {
                EXPECT_NE(propia, marcador) << "the record keeps its own copy";
                ubulong ancho = 0, alto = 0;
                imagen_getDimension(propia, &ancho, &alto);
                EXPECT_EQ(ancho, 6u);
                EXPECT_EQ(alto, 5u);
            }
            imagen_destruye_opcional(&marcador);
            comp_destruye(&comp);
        }
    }
    // The same arguments 0, 1 trip different checks: the first number counts rows in one
    // constructor and columns in the other.
    EXPECT_ERROR_INTERNO(multiradio_creaPorFilas("m", nullptr, 0, 1, nullptr), "filasVisibles > 0");
    EXPECT_ERROR_INTERNO(multiradio_creaPorFilas("m", nullptr, 1, 0, nullptr), "columnasVisibles > 0");
    EXPECT_ERROR_INTERNO(multiradio_creaPorColumnas("m", nullptr, 0, 1, nullptr), "columnasVisibles > 0");
    Componente_t *comp = multiradio_creaPorFilas("m", nullptr, 1, 1, nullptr);
    EXPECT_ERROR_INTERNO(multiradio_setAnchoMaximoCaracteres(multiradio_getMultiRadio(comp), 0),
                         "anchoMaximoCaracteres > 0");
    multiradio_setAnchoMaximoCaracteres(multiradio_getMultiRadio(comp), 12);
    EXPECT_EQ(multiradio_getAnchoMaximoCaracteres(multiradio_getMultiRadio(comp)), 12u);
    comp_destruye(&comp);
}

TEST_F(MultiRadioTest, RowsAndColumnsFollowTheNumberOfOptions)
{
    // `fijo` is the dimension given to the constructor, rows or columns depending on
    // `porColumnas`; the expected value of the other one is derived from the number of options.
    struct Caso {
        const char *nombre;
        bool porColumnas;
        ubulong fijo, opciones, filas, columnas;
    };
    // The free dimension is the number of options divided by the fixed one, rounded up: 7 options
    // in 3 rows need 3 columns, 7 in 2 columns need 4 rows, and 6 in 3 rows fill exactly 2
    // columns. With no options it is 0.
    const Caso casos[] = {
        {"3 rows, 7 options", false, 3, 7, 3, 3},   {"2 columns, 7 options", true, 2, 7, 4, 2},
        {"3 rows, 6 options", false, 3, 6, 3, 2},   {"2 columns, no option", true, 2, 0, 0, 2},
        {"1 row, 5 options", false, 1, 5, 1, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.porColumnas ? multiradio_creaPorColumnas("m", nullptr, c.fijo, 2, nullptr)
                                           : multiradio_creaPorFilas("m", nullptr, c.fijo, 2, nullptr);
        MultiRadio_t *mr = multiradio_getMultiRadio(comp);
        for (ubulong i = 0; i < c.opciones; i++)
            multiradio_anyadeOpcion(mr, "x", FALSO, nullptr);
        // The selection starts at 99, a value no case expects, so the check below proves that the
        // call wrote UB_ULONG_MAX.
        ubulong filas, columnas, filasVisibles, columnasVisibles, hijos, seleccion = 99;
        multiradio_getFilasYColumnas(mr, &filas, &columnas, &filasVisibles, &columnasVisibles, &hijos, &seleccion);
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(columnas, c.columnas);
        EXPECT_EQ(filasVisibles, c.porColumnas ? 2u : c.fijo);
        EXPECT_EQ(columnasVisibles, c.porColumnas ? c.fijo : 2u);
        EXPECT_EQ(hijos, c.opciones);
        EXPECT_EQ(seleccion, UB_ULONG_MAX);
        // The selection is an optional output. The number of children is not, as the refused call
        // that follows shows.
        multiradio_getFilasYColumnas(mr, &filas, &columnas, &filasVisibles, &columnasVisibles, &hijos, nullptr);
        EXPECT_ERROR_INTERNO(
            multiradio_getFilasYColumnas(mr, &filas, &columnas, &filasVisibles, &columnasVisibles, nullptr, nullptr),
            "(numeroDeHijos) != NULL");
        comp_destruye(&comp);
    }
}

// Options are appended before the window exists; their buttons' ids are
// unique within the option; a refused option leaves the caller's buttons
// with the caller.
TEST_F(MultiRadioTest, OptionsAndTheirButtons)
{
    // The radio gets a marker image here because the first option asks for one.
    MultiRadio_t *mr = crea(nullptr, 0, true);
    ArrPuntero *b1 = botones({boton_simple("borrar", &registro_), boton_simple("subir", &registro_)});
    multiradio_anyadeOpcion_u(mr, L"Primera", CIERTO, &b1);
    EXPECT_EQ(b1, nullptr) << "the buttons were taken over";
    ArrPuntero *b2 = botones({boton_simple("borrar", &registro_)});
    multiradio_anyadeOpcion(mr, "Segunda", FALSO, &b2);
    multiradio_anyadeOpcion(mr, "Tercera", FALSO, nullptr);

    const wchar_t *texto = nullptr;
    UBBOOL conImagen = FALSO;
    const ArrPuntero *suyos = nullptr;
    // The text from multiradio_getHijo is only lent and must not be freed, while
    // multiradio_getDatosHijo and multiradio_getTextoOpcion hand over a string that toma destroys.
    multiradio_getHijo(mr, 0, &texto, &conImagen, &suyos);
    EXPECT_EQ(std::wstring(texto), L"Primera");
    EXPECT_EQ(conImagen, CIERTO);
    EXPECT_EQ(arr_NumElemsPuntero(suyos), 2u);
    EXPECT_EQ(toma(multiradio_getDatosHijo(mr, 1, &conImagen, &suyos)), L"Segunda");
    EXPECT_EQ(conImagen, FALSO);
    EXPECT_EQ(arr_NumElemsPuntero(suyos), 1u);
    EXPECT_EQ(toma(multiradio_getTextoOpcion(mr, 2)), L"Tercera");
    // Outputs that are not wanted may be null.
    multiradio_getHijo(mr, 2, nullptr, nullptr, &suyos);
    EXPECT_EQ(arr_NumElemsPuntero(suyos), 0u) << "no buttons given: an empty array";
    EXPECT_ERROR_INTERNO(multiradio_getTextoOpcion(mr, UB_ULONG_MAX), "indice_opcion != UB_ULONG_MAX");

    // Holds a function that builds the buttons instead of the buttons themselves, so nothing is
    // allocated until the case runs.
    struct Rechazo {
        const char *nombre;
        std::function<ArrPuntero *()> botones;
        UBBOOL conImagen;
        const char *error;
    };
    // A local copy of the address, because a lambda can capture this pointer by value but cannot
    // name the member without capturing `this`.
    Registro *r = &registro_;
    const Rechazo rechazos[] = {
        {"two buttons with one id", [r] { return botones({boton_simple("borrar", r), boton_simple("borrar", r)}); },
         FALSO, "mropboton_son_botones_con_el_mismo_id(boton1, boton2) == FALSO"},
    };
    for (const Rechazo &c : rechazos) {
        SCOPED_TRACE(c.nombre);
        ArrPuntero *b = c.botones();
        EXPECT_ERROR_INTERNO(multiradio_anyadeOpcion_u(mr, L"x", c.conImagen, &b), c.error);
        ASSERT_NE(b, nullptr) << "a refused option takes nothing over";
        // The refused call left ownership here, so the buttons have to be freed by the test.
        destruye_botones(&b);
    }
    ubulong filas, columnas, fv, cv, hijos;
    multiradio_getFilasYColumnas(mr, &filas, &columnas, &fv, &cv, &hijos, nullptr);
    // Still the three options added above: the refused one was not half appended.
    EXPECT_EQ(hijos, 3u);

    // The same id in two options: the first option's button is released.
    multiradio_notificaPulsadoBoton(mr, 1, 0, 0);
    EXPECT_EQ(registro_.eventos, (std::vector<std::string>{"accion usuario"})) << "only the button's own receiver";
    multiradio_desmarca_opcion(mr, "borrar");
    // An id that none of the options has is an error, not a call without effect.
    EXPECT_ERROR_INTERNO(multiradio_desmarca_opcion(mr, "ninguno"), "(boton) != NULL");

    comp_abrir(raiz_);
    EXPECT_ERROR_INTERNO(multiradio_anyadeOpcion(mr, "tarde", FALSO, nullptr), "multiradio->comp->creado == FALSO");
    // Opening the window may leave entries of its own, so the journal is emptied to make the count
    // of 1 belong to the next call.
    headless_diario_limpia();
    multiradio_desmarca_opcion(mr, "borrar");
    EXPECT_EQ(headless_diario_cuenta("multiradio_desmarcaBoton"), 1u);
    EXPECT_STREQ(headless_diario_ultima("multiradio_desmarcaBoton"), "0, \"borrar\"");
}

TEST_F(MultiRadioTest, MarkerImageNeedsAnImage)
{
    // Created without a marker, so an option that wants the image has nothing to show.
    MultiRadio_t *mr = crea(nullptr, 0, false);
    EXPECT_ERROR_INTERNO(multiradio_anyadeOpcion(mr, "x", CIERTO, nullptr), "(multiradio->imagen_opcional) != NULL");
    // Only the second option asks for the marker. The options differ, so the request matters and
    // the replacement is refused.
    ArrPuntero *nuevas = opciones({FALSO, CIERTO});
    EXPECT_ERROR_INTERNO(multiradio_cambia_opciones_corvanta(mr, &nuevas, UB_ULONG_MAX), "(imagen_opcional) != NULL");
    ASSERT_NE(nuevas, nullptr) << "a refused replacement takes nothing over";
    ubulong filas, columnas, fv, cv, hijos;
    multiradio_getFilasYColumnas(mr, &filas, &columnas, &fv, &cv, &hijos, nullptr);
    EXPECT_EQ(hijos, 0u);
    // The array still belongs to the test after the refusal, so its option can be corrected in
    // place and the same array offered again.
    arr_GetPunteroConTipo(nuevas, 1, mropcion)->con_imagen = FALSO;
    multiradio_cambia_opciones_corvanta(mr, &nuevas, 1);
    EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), 1u);
}

// A plain button and a toggle, as the native layer reports their clicks.
TEST_F(MultiRadioTest, OptionButtonsTellTheirOwnReceivers)
{
    // Option "a" has no buttons and the buttons go to option "b", so the events must carry option
    // index 1 and not a default of 0.
    MultiRadio_t *mr = crea(nullptr, 0);
    Registro propio;
    Imagen_t *on = imagen(10, 8), *off = imagen(10, 8);
    // The constructor sets `on` and `off` to null, so these copies keep the addresses for the
    // identity checks below. The toggle owns the images; these pointers must not be destroyed.
    const Imagen_t *imagenOn = on, *imagenOff = off;
    mropboton *interruptor = mropboton_crea_interruptor(
        "fijar", L"fijado", &on, L"suelto", &off, rcpitsel_creaConDato(i_deseleccion, i_seleccion, dato_de(&propio)));
    EXPECT_EQ(on, nullptr);
    EXPECT_EQ(off, nullptr);
    mropboton *simple = boton_simple("borrar", &propio);
    // This order fixes the indexes in the table: 0 is the plain button and 1 the toggle.
    ArrPuntero *b = botones({simple, interruptor});
    multiradio_anyadeOpcion(mr, "a", FALSO, nullptr);
    multiradio_anyadeOpcion(mr, "b", FALSO, &b);
    comp_abrir(raiz_);
    // Anything recorded while opening is dropped, so that the emptiness check after the loop
    // speaks only of the button clicks.
    registro_.eventos.clear();

    struct Paso {
        const char *nombre;
        ubulong boton;
        // For the plain button, 0 stands for the user and 1 for the program. The toggle's rows use
        // 0 with the press and 1 with the release.
        unsigned short codigo;
        std::string evento;
        bool pulsado;
        const wchar_t *tooltip;
        const Imagen_t *imagen;
    };
    // The rows build on each other: the release needs the press before it. A toggle answers
    // through selection receivers, with "sel" when it goes down and "des" when it comes up, and a
    // plain button through action receivers.
    const Paso pasos[] = {
        {"toggle pressed", 1, 0, "sel 1.1>1.1", true, L"fijado", imagenOn},
        {"toggle released", 1, 1, "des 1.1>1.1", false, L"suelto", imagenOff},
        {"plain button by the user", 0, 0, "accion usuario", false, L"pulsar", nullptr},
        {"plain button by the program", 0, 1, "accion programa", false, L"pulsar", nullptr},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        propio.eventos.clear();
        multiradio_notificaPulsadoBoton(mr, 1, p.boton, p.codigo);
        EXPECT_EQ(propio.eventos, (std::vector<std::string>{p.evento}));
        mropboton *boton = p.boton == 1 ? interruptor : simple;
        EXPECT_EQ(mropboton_esta_pulsado(boton), p.pulsado ? CIERTO : FALSO);
        EXPECT_EQ(std::wstring(mropboton_dame_tooltip(boton)), p.tooltip);
        // 7 is neither CIERTO nor FALSO, so a call that forgot to write the output would fail the
        // check.
        UBBOOL pulsado = 7;
        const Imagen_t *mostrada = mropboton_dame_imagen_a_mostrar(boton, &pulsado);
        EXPECT_EQ(pulsado, p.pulsado ? CIERTO : FALSO);
        // The plain button's image was created inside boton_simple and the test has no address to
        // compare it with.
        if (p.imagen != nullptr)
            EXPECT_EQ(mostrada, p.imagen);
    }
    EXPECT_TRUE(registro_.eventos.empty()) << "the radio's own receivers hear no button";

    const char *id = nullptr;
    const Imagen_t *img = nullptr;
    wchar_t *tooltip = nullptr;
    // The toggle is released at this point, yet it reports the pressed image and tooltip: this
    // query does not follow the state, unlike mropboton_dame_imagen_a_mostrar. The tooltip is
    // handed over and freed by toma.
    mropboton_dame_datos(interruptor, &id, &img, &tooltip);
    EXPECT_STREQ(id, "fijar");
    EXPECT_EQ(img, imagenOn);
    EXPECT_EQ(toma(tooltip), L"fijado");

    // Pressed again first, so that the release by the program has a state to change.
    multiradio_notificaPulsadoBoton(mr, 1, 1, 0);
    EXPECT_EQ(mropboton_esta_pulsado(interruptor), CIERTO);
    multiradio_desmarca_opcion(mr, "fijar");
    EXPECT_EQ(mropboton_esta_pulsado(interruptor), FALSO) << "released by the program";
    EXPECT_STREQ(headless_diario_ultima("multiradio_desmarcaBoton"), "1, \"fijar\"");
}

TEST_F(MultiRadioTest, ToggleImagesMustMatchInSize)
{
    struct Caso {
        ubulong anchoOff, altoOff;
        const char *error;
    };
    // Each case departs from the 10 by 8 image in one dimension only, so each size check is
    // reached on its own.
    const Caso casos[] = {{12, 8, "ancho_on == ancho_off"}, {10, 9, "alto_on == alto_off"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.error);
        Imagen_t *on = imagen(10, 8), *off = imagen(c.anchoOff, c.altoOff);
        // The constructor is refused, so the receiver stays with the test and is destroyed below
        // along with the images.
        ReceptorSeleccion_t *rcp = rcpitsel_creaConDato(nullptr, i_seleccion, nullptr);
        EXPECT_ERROR_INTERNO(mropboton_crea_interruptor("t", L"on", &on, L"off", &off, rcp), c.error);
        EXPECT_NE(on, nullptr) << "the caller keeps its images";
        imagen_destruye(&on);
        imagen_destruye(&off);
        rcpitsel_destruye(&rcp);
    }
}

// Replacing the options: marker flags, counts, and the native layer told
// only while the window exists.
TEST_F(MultiRadioTest, ReplacingTheOptions)
{
    // `nuevas` holds the marker flags asked for and `quedan` those left in the radio after the
    // replacement.
    struct Caso {
        const char *nombre;
        std::vector<UBBOOL> nuevas;
        std::vector<UBBOOL> quedan;
    };
    // The marker is kept only where it tells options apart. When all three ask for it, all three
    // flags end as FALSO; in the mixed case the flags stay as given.
    const Caso casos[] = {
        {"all ask for the marker", {CIERTO, CIERTO, CIERTO}, {FALSO, FALSO, FALSO}},
        {"none asks", {FALSO, FALSO}, {FALSO, FALSO}},
        {"mixed", {CIERTO, FALSO, CIERTO}, {CIERTO, FALSO, CIERTO}},
    };
    for (bool abierto : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (abierto ? ", open" : ""));
            // Starts with four options, so the new counts of 2 or 3 can only come from the
            // replacement.
            MultiRadio_t *mr = crea(nullptr, 4, true);
            if (abierto)
                comp_abrir(raiz_);
            headless_diario_limpia();
            ArrPuntero *nuevas = arr_CreaPunteroConTipo(0, mropcion);
            for (UBBOOL con : c.nuevas) {
                // The id "x" is repeated in every new option, which is allowed because ids need to
                // be unique only inside one option.
                ArrPuntero *b = botones({boton_simple("x", &registro_)});
                arr_AppendPunteroConTipo(nuevas, mropcion_crea(L"n", con, &b), mropcion);
            }
            multiradio_cambia_opciones_corvanta(mr, &nuevas, 1);
            EXPECT_EQ(nuevas, nullptr);
            ubulong filas, columnas, fv, cv, hijos, sel;
            multiradio_getFilasYColumnas(mr, &filas, &columnas, &fv, &cv, &hijos, &sel);
            EXPECT_EQ(hijos, (ubulong)c.quedan.size());
            EXPECT_EQ(sel, 1u);
            EXPECT_EQ(filas, 2u) << "the counts stay";
            for (size_t i = 0; i < c.quedan.size(); i++) {
                UBBOOL con = 7;
                multiradio_getHijo(mr, (ubulong)i, nullptr, &con, nullptr);
                EXPECT_EQ(con, c.quedan[i]) << i;
            }
            // The native layer is told the new number of options and the selected index, for
            // example "3, 1".
            EXPECT_EQ(headless_diario_cuenta("multiradio_cambianOpciones"), abierto ? 1u : 0u);
            if (abierto)
                EXPECT_EQ(std::string(headless_diario_ultima("multiradio_cambianOpciones")),
                          std::to_string(c.quedan.size()) + ", 1");
            // The tree is released on every pass because crea overwrites raiz_ and the old tree
            // would be lost.
            comp_cerrar(raiz_);
            comp_destruye(&raiz_);
        }
    }
}

TEST_F(MultiRadioTest, ReplacingTheLayout)
{
    struct Caso {
        const char *nombre;
        bool porColumnas;
        ubulong filas, columnas, filasVisibles, columnasVisibles;
    };
    const ubulong N = UB_ULONG_MAX;
    // The call below passes 4 rows, 5 columns, 2 visible rows and 3 visible columns. By rows, 4
    // rows are kept, and they also replace the visible 2, while the columns stay free. By columns,
    // 5 replaces the visible 3 and the rows stay free.
    const Caso casos[] = {
        {"by rows", false, 4, N, 4, 3},
        {"by columns", true, N, 5, 2, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Componente_t *comp = c.porColumnas ? multiradio_creaPorColumnas("m", nullptr, 1, 1, nullptr)
                                           : multiradio_creaPorFilas("m", nullptr, 1, 1, nullptr);
        MultiRadio_t *mr = multiradio_getMultiRadio(comp);
        ArrPuntero *nuevas = opciones({FALSO, FALSO});
        multiradio_cambia_opciones_y_disposicion_corvanta(mr, &nuevas, UB_ULONG_MAX, 4, 5, 2, 3);
        EXPECT_EQ(mr->numeroDeFilas, c.filas);
        EXPECT_EQ(mr->numeroDeColumnas, c.columnas);
        EXPECT_EQ(mr->numeroDeFilasVisibles, c.filasVisibles);
        EXPECT_EQ(mr->numeroDeColumnasVisibles, c.columnasVisibles);
        EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), UB_ULONG_MAX);
        // With a single option, index 1 is one past the end and is refused, while 0 is accepted
        // with the same array.
        nuevas = opciones({FALSO});
        EXPECT_ERROR_INTERNO(multiradio_cambia_opciones_corvanta(mr, &nuevas, 1),
                             "indiceSeleccionado == UB_ULONG_MAX || indiceSeleccionado < num");
        ASSERT_NE(nuevas, nullptr);
        multiradio_cambia_opciones_corvanta(mr, &nuevas, 0);
        EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), 0u);
        comp_destruye(&comp);
    }
}

// Selection by the program goes through the native layer; the native layer's
// reports move the record and raise the events; acceptance writes the index.
TEST_F(MultiRadioTest, SelectionAndAcceptance)
{
    // The radio takes its initial selection from this variable, so it starts at option 0.
    ubulong resultado = 0;
    MultiRadio_t *mr = crea(&resultado, 3);
    multiradio_set_indice_seleccionado(mr, 2);
    EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), 0u) << "no window: nothing changes";
    EXPECT_EQ(headless_diario_cuenta("multiradio_seleccionaIndice"), 0u);
    comp_abrir(raiz_);

    struct Paso {
        const char *nombre;
        std::function<void(MultiRadio_t *)> hace;
        bool rechaza;
        ubulong seleccion;
        std::vector<std::string> eventos;
    };
    // The steps form a chain, each starting from the selection the one before it left. Asking
    // raises only "des" and never moves the record. A selection with code 0 raises the action
    // first and then "sel", while code 1 raises "sel" alone.
    const Paso pasos[] = {
        {"asking is accepted", [](MultiRadio_t *m) { EXPECT_EQ(multiradio_notificaDeSeleccion(m, 1, 0), CIERTO); }, false, 0,
         {"des 0.0>1.1"}},
        {"asking is refused", [](MultiRadio_t *m) { EXPECT_EQ(multiradio_notificaDeSeleccion(m, 2, 0), FALSO); }, true, 0,
         {"des 0.0>2.2"}},
        {"the user selects", [](MultiRadio_t *m) { multiradio_notificaSeleccion(m, 1, 0); }, false, 1,
         {"accion usuario", "sel 0.0>1.1"}},
        {"a selection by code", [](MultiRadio_t *m) { multiradio_notificaSeleccion(m, 2, 1); }, false, 2,
         {"sel 1.1>2.2"}},
        {"the program selects", [](MultiRadio_t *m) { multiradio_set_indice_seleccionado(m, 0); }, false, 0,
         {"sel 2.2>0.0"}},
        {"nothing selected", [](MultiRadio_t *m) { multiradio_notificaSeleccion(m, UB_ULONG_MAX, 1); }, false, UB_ULONG_MAX,
         {"sel 0.0>-.-"}},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(p.nombre);
        registro_.eventos.clear();
        // Must be set before the step runs, since the receiver reads it during the call.
        registro_.rechaza = p.rechaza;
        p.hace(mr);
        EXPECT_EQ(multiradio_getIndiceSeleccionado(mr), p.seleccion);
        EXPECT_EQ(registro_.eventos, p.eventos);
    }
    // Only the step in which the program selects calls into the native layer; the notifications
    // travel the other way.
    EXPECT_EQ(headless_diario_cuenta("multiradio_seleccionaIndice"), 1u);
    EXPECT_EQ(resultado, 0u) << "the variable waits for acceptance";
    // Acceptance answers CIERTO when it changes the variable. Here it goes from 0 to UB_ULONG_MAX,
    // and later to 1; the repeated acceptance finds nothing new and answers FALSO.
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), CIERTO);
    EXPECT_EQ(resultado, UB_ULONG_MAX);
    multiradio_notificaSeleccion(mr, 1, 0);
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), CIERTO);
    EXPECT_EQ(resultado, 1u);
    EXPECT_EQ(comp_aceptaDatosRecursivo(raiz_, FALSO), FALSO);
    // Three options have indexes 0 to 2, so 3 is the first one refused.
    EXPECT_ERROR_INTERNO(multiradio_notificaSeleccion(mr, 3, 0),
                         "indice == UB_ULONG_MAX || indice < arr_NumElemsPuntero(multiradio->opciones)");
}

// The option query reaches the native layer with and without a window,
// its sixteen further words passed through in order.
TEST_F(MultiRadioTest, OptionQueryIsForwardedUnchanged)
{
    MultiRadio_t *mr = crea(nullptr, 2);
    // Their addresses fill the first, fourth and sixteenth words and the others are null, so a
    // shifted or dropped argument would change the logged pattern.
    int a = 0, b = 0;
    for (bool abierto : {false, true}) {
        SCOPED_TRACE(abierto ? "open" : "closed");
        if (abierto)
            comp_abrir(raiz_);
        // Emptied on each pass, so the entry checked below cannot be left over from the closed
        // one.
        headless_diario_limpia();
        ubulong respuesta = multiradio_dame_datos_opcion(mr, 1, &a, nullptr, nullptr, &b, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, &a);
        EXPECT_EQ(respuesta, 3u);
        EXPECT_STREQ(headless_diario_ultima("multiradio_dameDatosOpcion"),
                     "1, ptr, NULL, NULL, ptr, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ptr");
    }
    // A component of another type, to show that the conversion to a radio checks the type.
    Componente_t *otro = vsttest::crea_componente(IT_PANEL, "x");
    EXPECT_ERROR_INTERNO(multiradio_getMultiRadio(otro), "comp->tipo == IT_MULTIRADIO");
    comp_destruye(&otro);
}

} // namespace
