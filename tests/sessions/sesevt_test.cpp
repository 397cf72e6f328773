// Event records of panel sessions: the stored form of version 5 read back,
// the older versions 0 to 4, the lookup of components (child dialogs too),
// records refused at their bounds, missing items on replay and the event-log
// line.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/idorden.h>
#include <vestrol/inputevt.h>
#include <vestrol/panel.h>
#include <vestrol/sesevt.h>
#include <vestrol/vestrol.h>

#include <companions/escal.h>
#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// How a test record is stored: the fields of the version given.
struct Registro {
    // Decides in bytes() which fields are written and in which form. The writer has no upper
    // limit: for version 6 it uses the layout of version 5, so the first byte alone sets such a
    // record apart.
    unsigned char version = SESEVT_VERSION;
    unsigned short tipo = EVT_ACCION;
    std::vector<std::string> ruta{"Dialogo_d", "Panel_p", "Boton_b"};
    // One order for each step of ruta. From version 3 on a missing order is stored as 0; below
    // that the orders carry a count of their own, so their number can differ from that of the ids.
    std::vector<ubulong> ordenes{0, 0, 0};
    std::string opcion = "texto";
    // x is stored from version 4 on and y in all versions, so with these defaults a record of
    // version 3 reads back as x 0 and y 8.
    ubulong x = 7, y = 8;
    double dx = 0.25, dy = -1.5;
    // The payload of the kind (the action's record by default).
    std::function<void(ubixsave_t *)> carga = [](ubixsave_t *w) { ubixsave_graba_uchar(0, w); };
    bool conArbol = false;
    std::vector<std::string> arbol{};
    std::vector<ubulong> ordenesArbol{};
};

// Writes a path in the form used from version 3 on: the count, then a zero byte, the id and the
// order of each step. The count comes from ids alone and a step past the end of ordenes gets order
// 0, so three ids with two orders still give a well-formed path.
void graba_pasos(ubixsave_t *w, const std::vector<std::string> &ids, const std::vector<ubulong> &ordenes)
{
    ubixsave_graba_ulong((ubulong)ids.size(), w);
    for (size_t i = 0; i < ids.size(); i++) {
        ubixsave_graba_uchar(0, w);
        ubixsave_graba_cadena(ids[i].c_str(), w);
        ubixsave_graba_ulong(i < ordenes.size() ? ordenes[i] : 0, w);
    }
}

// The older form of a path, a count and bare ids. A tree path of version 2 is stored this way,
// which is why its steps read back with order 0.
void graba_ids(ubixsave_t *w, const std::vector<std::string> &ids)
{
    ubixsave_graba_ulong((ubulong)ids.size(), w);
    for (const std::string &id : ids)
        ubixsave_graba_cadena(id.c_str(), w);
}

// Stores r field by field instead of through sesevt_graba, so that a test can make old versions
// and damaged values. The fields carry no tags: their order here is the format, and one field too
// many or too few shifts those that follow.
std::string bytes(const Registro &r)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    ubixsave_graba_uchar(r.version, w);
    ubixsave_graba_ushort(r.tipo, w);
    if (r.version >= 3) {
        graba_pasos(w, r.ruta, r.ordenes);
    } else {
        graba_ids(w, r.ruta);
        // This second count makes it possible to store three ids with two orders, the mismatch
        // that the reader has to refuse in an old record.
        ubixsave_graba_ulong((ubulong)r.ordenes.size(), w);
        for (ubulong o : r.ordenes)
            ubixsave_graba_ulong(o, w);
    }
    if (r.version >= 5) {
        wchar_t *ancho = utunicode_UTF8_a_UNICODE(r.opcion.c_str());
        ubixsave_graba_cadena_unicode(ancho, w);
        widestr_destruye(&ancho);
    } else {
        ubixsave_graba_cadena(r.opcion.c_str(), w);
    }
    if (r.version >= 4)
        ubixsave_graba_ulong(r.x, w);
    ubixsave_graba_ulong(r.y, w);
    ubixsave_graba_double(r.dx, w);
    ubixsave_graba_double(r.dy, w);
    // No length goes before the payload, so it has to fit tipo. A scale record left with the
    // default zero byte has just the tree flag after it, too little for a scale.
    r.carga(w);
    if (r.version >= 2) {
        // Versions 0 and 1 end with the payload; from version 2 on this flag tells whether a tree
        // path follows.
        ubixsave_graba_bool(r.conArbol ? CIERTO : FALSO, w);
        if (r.conArbol) {
            if (r.version >= 3)
                graba_pasos(w, r.arbol, r.ordenesArbol);
            else
                graba_ids(w, r.arbol);
        }
    }
    // Closing the writer yields the memory file, whose data is copied before the file is
    // destroyed. The size is passed on because the record holds zero bytes, which would cut short
    // a string built from the pointer alone.
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string b(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return b;
}

// Turns a path into text such as "raiz:0/hoja:1", so that one comparison checks the ids, the
// orders and the number of steps. A null path gives "", as an empty one does, and the tests expect
// "" where a record has no tree path.
std::string ruta_texto(const ArrPuntero *ruta)
{
    std::string t;
    for (ubulong i = 0; ruta != nullptr && i < arr_NumElemsPuntero(ruta); i++) {
        const idorden_t *p = arr_GetPunteroConTipo(ruta, i, idorden_t);
        t += std::string(i > 0 ? "/" : "") + p->id + ":" + std::to_string(p->orden);
    }
    return t;
}

class SesevtTest : public VstTestToolkit {
protected:
    // Builds the tree that the default ruta of Registro names, button b in panel p in dialog d. An
    // id or a level changed here has to be changed in that default too, or the records no longer
    // find their component.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        dialogo_ = dialogo_crea("d", nullptr, "D");
        Panel_t *panel = panel_crea("p");
        comp_anadeHijo(dialogo_getComponente(dialogo_), panel_getComp(panel));
        boton_ = boton_creaSimple("b", "B", nullptr, 0, FALSO, nullptr, 0, 0);
        panel_anade(panel, boton_);
    }

    // The dialog goes before the base class finishes, since the fixture checks the memory balance
    // and would count a living dialog as left behind.
    void TearDown() override
    {
        dialogo_destruye(&dialogo_);
        VstTestToolkit::TearDown();
    }

    // The record read from the bytes, and why it was refused ("" when read).
    sesevt *lee(const std::string &b, std::string *motivo = nullptr, bool *consumido = nullptr)
    {
        fichmem_t *fm = fichmem_crea_con_datos(b.data(), b.size());
        ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
        char *m = nullptr;
        // The path is looked up below dialogo_ while the record is read, so the tree must already
        // stand. The caller has to destroy the event returned; the message is copied into motivo
        // and freed here.
        sesevt *evt = sesevt_lee(dialogo_, h, &m);
        if (motivo != nullptr)
            *motivo = m != nullptr ? m : "";
        if (m != nullptr)
            ubixstr_destruye(&m);
        // One more byte is asked for, and the read must fail if the record was taken to its last
        // byte. An error raised earlier would set the flag too, so it means something just for a
        // record that was read.
        if (consumido != nullptr) {
            (void)ubixsave_lee_uchar(h);
            *consumido = ubixsave_hay_error(h) == CIERTO;
        }
        ubixsave_cierra_fichmem_para_lectura(&h);
        fichmem_destruye(&fm);
        return evt;
    }

    Dialogo_t *dialogo_ = nullptr;
    // Borrowed from the dialog's tree and never destroyed on its own.
    Componente_t *boton_ = nullptr;
};

// A record built from a live component, stored and read back: every field
// returns, the component is found by its path, and the event read carries
// the flag of an event read back from a session.
TEST_F(SesevtTest, AStoredRecordReadsBackWithTheReadBackFlag)
{
    // Made with FALSO, so the CIERTO expected from evtaccion_getCodigo at the end can come from
    // nothing but the reading.
    EventoAccion_t *accion = evtaccion_crea(boton_, FALSO);
    ArrPuntero *arbol = arr_CreaPunteroConTipo(0, idorden_t);
    arr_AppendPunteroConTipo(arbol, idorden_crea("raiz", 0), idorden_t);
    arr_AppendPunteroConTipo(arbol, idorden_crea("hoja", 1), idorden_t);
    sesevt *evt = sesevt_crea_de_componente(boton_, EVT_ACCION, accion, nullptr, nullptr, nullptr, nullptr, 3, 4, 0.5,
                                            2.5, L"\u00e1rbol", nullptr, arbol);
    // The tree path and the action are destroyed before the record is looked up and stored, so the
    // test also fails if the record had merely borrowed them.
    arr_DestruyeEstructurasConTipo(&arbol, idorden_destruye, idorden_t);
    evtaccion_destruye(&accion);
    EXPECT_EQ(sesevt_componente_localizable(evt, dialogo_), CIERTO);

    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    sesevt_graba(evt, w);
    sesevt_destruye(&evt);
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string b(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);

    bool consumido = false;
    sesevt *leido = lee(b, nullptr, &consumido);
    ASSERT_NE(leido, nullptr);
    EXPECT_TRUE(consumido);
    EXPECT_EQ(leido->componente, boton_);
    EXPECT_EQ(leido->tipo, (ubulong)EVT_ACCION);
    // No path was passed in: it is derived from the place of the button in the tree, from the
    // dialog down.
    EXPECT_EQ(ruta_texto(leido->idordenes), "Dialogo_d:0/Panel_p:0/Boton_b:0");
    EXPECT_STREQ(leido->opcion, L"\u00e1rbol");
    EXPECT_EQ(leido->x, 3u);
    EXPECT_EQ(leido->y, 4u);
    EXPECT_EQ(leido->xProporcional, 0.5);
    EXPECT_EQ(leido->yProporcional, 2.5);
    EXPECT_EQ(ruta_texto(leido->idordenes_seleccion), "raiz:0/hoja:1");
    ASSERT_NE(leido->evtAccion, nullptr);
    EXPECT_EQ(evtaccion_getCodigo(leido->evtAccion), CIERTO);
    sesevt_destruye(&leido);
}

// Versions 0 to 4 read with their own rules.
TEST_F(SesevtTest, OlderVersionsAreRead)
{
    struct Caso {
        const char *nombre;
        Registro r;
        // Expected after reading, not what was stored: bytes() always gets x 7 or 99, and a
        // version without the field must read as 0.
        ubulong x, y;
        const char *arbol; // "" none
        const wchar_t *opcion;
    };
    Registro v4;
    v4.version = 4;
    v4.opcion = "abc";
    Registro v3;
    v3.version = 3;
    v3.x = 99; // not stored before version 4
    Registro v2;
    v2.version = 2;
    v2.conArbol = true;
    // Two steps share an id on purpose. Version 2 has no orders to tell them apart, so both come
    // back as hoja:0.
    v2.arbol = {"raiz", "hoja", "hoja"};
    Registro v1;
    v1.version = 1;
    Registro v0;
    v0.version = 0;
    v0.ordenes = {0, 0, 0};
    Registro v3arbol;
    v3arbol.version = 3;
    v3arbol.conArbol = true;
    v3arbol.arbol = {"raiz", "hoja"};
    v3arbol.ordenesArbol = {0, 1};
    const Caso casos[] = {
        {"version 4: 8-bit text as wide", v4, 7, 8, "", L"abc"},
        {"version 3: no x, one unsigned long as y", v3, 0, 8, "", L"texto"},
        {"version 3: a tree path of steps", v3arbol, 0, 8, "raiz:0/hoja:1", L"texto"},
        {"version 2: a tree path of ids, orders 0", v2, 0, 8, "raiz:0/hoja:0/hoja:0", L"texto"},
        {"version 1: no tree path", v1, 0, 8, "", L"texto"},
        {"version 0: ids and orders joined", v0, 0, 8, "", L"texto"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::string motivo;
        bool consumido = false;
        sesevt *evt = lee(bytes(caso.r), &motivo, &consumido);
        ASSERT_NE(evt, nullptr) << motivo;
        // Catches a reader that leaves a trailing field behind, such as the tree flag of version
        // 2, although the values checked below would still be right.
        EXPECT_TRUE(consumido);
        EXPECT_EQ(evt->componente, boton_);
        EXPECT_EQ(evt->x, caso.x);
        EXPECT_EQ(evt->y, caso.y);
        EXPECT_STREQ(evt->opcion, caso.opcion);
        EXPECT_EQ(ruta_texto(evt->idordenes_seleccion), caso.arbol);
        sesevt_destruye(&evt);
    }
}

// A component that exists only in a child dialog of the current dialog is
// found there.
TEST_F(SesevtTest, AComponentOfAChildDialogIsFound)
{
    Dialogo_t *hijo = dialogo_creaModeless("h", dialogo_, "H");
    Componente_t *b2 = boton_creaSimple("b2", "B2", nullptr, 0, FALSO, nullptr, 0, 0);
    comp_anadeHijo(dialogo_getComponente(hijo), b2);
    Registro r;
    // The path begins at the child and does not mention Dialogo_d, while lee() starts the lookup
    // at dialogo_; the reader has to go on into the child dialogs to find b2.
    r.ruta = {"Dialogo_h", "Boton_b2"};
    r.ordenes = {0, 0};
    sesevt *evt = lee(bytes(r));
    ASSERT_NE(evt, nullptr);
    EXPECT_EQ(evt->componente, b2);
    sesevt_destruye(&evt);
    // Destroyed here, while its parent still exists; TearDown then destroys the parent.
    dialogo_destruye(&hijo);
}

// Records a stored session may hold and the reader refuses, each at its
// bound; the value just inside the bound is read.
TEST_F(SesevtTest, RecordsBeyondTheirBoundsAreRefused)
{
    // The steps repeat one id and lead to no component. That is no ground for refusal, so the
    // length of the path is the one thing that decides between the two cases built with it.
    auto profundo = [](ubulong n) {
        Registro r;
        r.ruta.assign(n, "Panel_p");
        r.ordenes.assign(n, 0);
        return r;
    };
    auto arbol = [](ubulong n) {
        Registro r;
        r.conArbol = true;
        r.arbol.assign(n, "hoja");
        r.ordenesArbol.assign(n, 0);
        return r;
    };
    Registro v6;
    v6.version = 6;
    Registro k13;
    k13.tipo = 13;
    Registro escala;
    escala.tipo = EVT_CAMBIAESCALA;
    escala.carga = [](ubixsave_t *w) {
        escal_t *e = escal_crea(0, 0, 10, 5, 0, 0, 100, 50);
        escal_graba(e, w);
        escal_destruye(&e);
    };
    Registro sinEscala;
    sinEscala.tipo = EVT_CAMBIAESCALA;
    Registro escalaVacia;
    escalaVacia.tipo = EVT_CAMBIAESCALA;
    // Written by hand to give a window of 0, 0, 0, 5 where the sound scale above has 0, 0, 10, 5:
    // it has a height but no width.
    escalaVacia.carga = [](ubixsave_t *w) {
        ubixsave_graba_uchar(0, w);
        for (double v : {0., 0., 0., 5.})
            ubixsave_graba_double(v, w);
        ubixsave_graba_long(0, w);
        ubixsave_graba_long(0, w);
        ubixsave_graba_ulong(100, w);
        ubixsave_graba_ulong(50, w);
    };
    Registro control;
    control.tipo = EVT_TOMAR_CONTROL;
    Registro nan;
    // The bad value sits in dx here and in dy for the infinity, so both stored positions are seen
    // to be checked.
    nan.dx = std::numeric_limits<double>::quiet_NaN();
    Registro inf;
    inf.dy = std::numeric_limits<double>::infinity();
    Registro vacia;
    vacia.ruta.clear();
    vacia.ordenes.clear();
    Registro idVacio;
    idVacio.ruta = {"Dialogo_d", ""};
    idVacio.ordenes = {0, 0};
    Registro ordenGrande;
    // The bound is exclusive: an order equal to IDORDEN_ORDEN_MAXIMO is already refused.
    ordenGrande.ordenes = {0, 0, IDORDEN_ORDEN_MAXIMO};
    Registro antiguoDesigual;
    antiguoDesigual.version = 2;
    antiguoDesigual.ordenes = {0, 0};
    Registro cargaMala;
    cargaMala.carga = [](ubixsave_t *w) { ubixsave_graba_uchar(9, w); };
    Registro texto;
    texto.opcion.assign(SESEVT_TEXTO_MAXIMO + 1, 'a');
    // Copied once the text is one character too long, then moved to version 4, so the same limit
    // is met by the 8-bit form of the text.
    Registro textoAntiguo = texto;
    textoAntiguo.version = 4;
    struct Caso {
        const char *nombre;
        Registro r;
        // A fragment to be found in the reader's message, so that a record refused for some other
        // reason fails the test.
        const char *motivo; // "" read
    } casos[] = {
        {"version 6", v6, "later version"},
        {"kind 13", k13, "unknown kind"},
        {"a scale record", escala, ""},
        {"a scale record without its scale", sinEscala, "event of the record"},
        {"a scale of an empty window", escalaVacia, "event of the record"},
        {"a hand-over record", control, ""},
        {"a position that is no number", nan, "not a number"},
        {"an infinite position", inf, "not a number"},
        {"an empty path", vacia, "empty"},
        {"an empty id", idVacio, "damaged"},
        {"an order at its bound", ordenGrande, "damaged"},
        {"old ids and orders of different lengths", antiguoDesigual, "damaged"},
        {"a damaged payload", cargaMala, "event of the record"},
        {"a path at its depth", profundo(SESEVT_PASOS_MAXIMO), ""},
        {"a path too deep", profundo(SESEVT_PASOS_MAXIMO + 1), "too deep"},
        {"a tree path at its length", arbol(SESEVT_PASOS_ARBOL_MAXIMO), ""},
        {"a tree path too long", arbol(SESEVT_PASOS_ARBOL_MAXIMO + 1), "too deep"},
        {"a text too long", texto, "too long"},
        {"an 8-bit text too long", textoAntiguo, "too long"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::string motivo;
        sesevt *evt = lee(bytes(caso.r), &motivo);
        if (caso.motivo[0] == '\0') {
            EXPECT_NE(evt, nullptr) << motivo;
        } else {
            EXPECT_EQ(evt, nullptr);
            EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << motivo;
        }
        if (evt != nullptr)
            sesevt_destruye(&evt);
    }
}

// Every proper prefix of a sound record is refused, leaving nothing behind
// (the fixture checks the memory balance).
TEST_F(SesevtTest, EveryTruncationOfARecordIsRefused)
{
    // The tree path is included so that the cuts also fall inside the last optional part of the
    // record.
    Registro r;
    r.conArbol = true;
    r.arbol = {"raiz"};
    r.ordenesArbol = {0};
    std::string b = bytes(r);
    // Runs from no bytes at all to one byte short; the whole record is left out because it would
    // be read.
    for (size_t n = 0; n < b.size(); n++) {
        sesevt *evt = lee(b.substr(0, n));
        EXPECT_EQ(evt, nullptr) << n;
        if (evt != nullptr)
            sesevt_destruye(&evt);
    }
}

// Replay of a record whose component is gone: moves, exits and entries of
// the mouse are dropped silently; a selection reports the missing item with
// its path.
TEST_F(SesevtTest, AMissingComponentIsDroppedOrReported)
{
    Componente_t *b = boton_;
    // Returns a writer of mouse payloads for one kind of event. The kind and the button pointer
    // are captured by value, as the writer runs later, inside bytes(), after this lambda has
    // returned.
    auto raton = [b](ubulong tipo) {
        return [b, tipo](ubixsave_t *w) {
            InputEvt_t *mod = inputevt_crea(FALSO, FALSO, FALSO);
            EventoRaton_t *e = evtraton_crea(b, tipo, 1, 1, 2, 0, mod, FALSO);
            inputevt_destruye(&mod);
            evtraton_graba(e, w);
            evtraton_destruye(&e);
        };
    };
    struct Caso {
        const char *nombre;
        unsigned short tipo;
        std::function<void(ubixsave_t *)> carga;
        bool descartado;
    } casos[] = {
        {"mouse move", EVT_RATON, raton(6), true},
        {"mouse release", EVT_RATON, raton(2), true},
        {"mouse press", EVT_RATON, raton(1), false},
        {"selection",
         EVT_SELECCION,
         [b](ubixsave_t *w) {
             EventoItSel_t *s = evtitsel_crea(b, 0, 0, 1, 0, ITSEL_SELECCIONADO, 0, FALSO);
             evtitsel_graba(s, w);
             evtitsel_destruye(&s);
         },
         false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Registro r;
        r.tipo = caso.tipo;
        // The payload is built from the living button, but the last step of the path names none
        // that exists. The path decides, so the record is read with a null component.
        r.ruta = {"Dialogo_d", "Panel_p", "Boton_otro"};
        r.carga = caso.carga;
        std::string motivo;
        sesevt *evt = lee(bytes(r), &motivo);
        ASSERT_NE(evt, nullptr) << motivo;
        EXPECT_EQ(evt->componente, nullptr);
        char *m = nullptr;
        // A dropped record counts as done and gives CIERTO. A press or a selection gives another
        // result, together with a message that is freed below.
        UBBOOL hecho = sesevt_reproduce(evt, dialogo_, &m);
        EXPECT_EQ(hecho == CIERTO, caso.descartado);
        if (!caso.descartado) {
            ASSERT_NE(m, nullptr);
            // The text is UTF-8, and each step of the path is followed by a backslash and a space,
            // the last one included.
            EXPECT_STREQ(m, "(SESIONES) Se actu\xc3\xb3 sobre un item que ya no existe: \n"
                            "Dialogo_d\\ Panel_p\\ Boton_otro\\ ");
        }
        if (m != nullptr)
            ubixstr_destruye(&m);
        sesevt_destruye(&evt);
    }
}

// The event-log line: prefix, id, kind, selection state, text, tree item.
TEST_F(SesevtTest, TheEventLogLineNamesTheRecord)
{
    EventoItSel_t *s = evtitsel_crea(boton_, 0, 0, 1, 0, ITSEL_SELECCIONADO, 0, FALSO);
    ArrPuntero *arbol = arr_CreaPunteroConTipo(0, idorden_t);
    arr_AppendPunteroConTipo(arbol, idorden_crea("hoja", 0), idorden_t);
    sesevt *evt = sesevt_crea_de_componente(boton_, EVT_SELECCION, nullptr, s, nullptr, nullptr, nullptr, 0, 0, 0., 0.,
                                            L"x", nullptr, arbol);
    wchar_t *linea = sesevt_texto_registro(evt, "G ");
    // State, text and tree item are joined without separators: ITSEL_SELECCIONADO, then x, then
    // hoja with a space after it.
    EXPECT_STREQ(linea, L"G Boton_b EVT_SELECCION ITSEL_SELECCIONADOxhoja ");
    widestr_destruye(&linea);
    sesevt_destruye(&evt);
    arr_DestruyeEstructurasConTipo(&arbol, idorden_destruye, idorden_t);
    evtitsel_destruye(&s);

    // Here the line ends with y, which is 3; the null text and the null tree path add nothing to
    // it.
    evt = sesevt_crea_de_componente(boton_, EVT_LISTA_COLUMNA, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 3, 0., 0.,
                                    nullptr, nullptr, nullptr);
    linea = sesevt_texto_registro(evt, "R ");
    EXPECT_STREQ(linea, L"R Boton_b EVT_LISTA_COLUMNA 3");
    widestr_destruye(&linea);
    sesevt_destruye(&evt);
}

} // namespace
