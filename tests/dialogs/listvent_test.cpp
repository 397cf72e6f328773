// Window-list dialogs over a frame with three captioned children, driven
// through the headless modal loop: picking a row, moving rows up and down at
// and away from the ends, the order result, and what Cancel leaves behind.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_lista.h>
#include <headless/headless_toolbar.h>
#include <vestrol/dialogo.h>
#include <vestrol/lista.h>
#include <vestrol/listvent.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/arr.h>
#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

// Searches depth first and checks a component before its children, so an outer match wins over one
// nested in it. Empty child slots are skipped, and null is returned when nothing matches.
Componente_t *busca(Componente_t *comp, const char *id)
{
    if (comp_idUnico_igual(comp, id) == CIERTO)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = busca(hijo, id))
            return encontrado;
    }
    return nullptr;
}

Componente_t *busca(Dialogo_t *dialogo, const char *id)
{
    Componente_t *comp = busca(dialogo_getComponente(dialogo), id);
    // A missing id is recorded as a failure with its name. The null still goes back to the caller.
    EXPECT_NE(comp, nullptr) << id;
    return comp;
}

Lista_t *lista_de(Dialogo_t *dialogo)
{
    return lista_getLista(busca(dialogo, "hijos"));
}

std::wstring texto(const Componente_t *comp)
{
    const wchar_t *t = comp_getTexto_u(comp);
    // A component without a text counts as an empty string, since std::wstring cannot take a null
    // pointer.
    return t != nullptr ? t : L"";
}

// What the user does in the open dialog.
enum class Paso { Fila0, Fila1, Fila2, Subir, Bajar, Aceptar, Cancelar };

void selecciona(Dialogo_t *dialogo, ubulong fila)
{
    // Reports the selection through the same kind of event a user's click would cause, so the
    // dialog's own handler runs.
    headless_lista_inyecta_cambio_seleccion(lista_de(dialogo), fila, 0);
}

// Carries out one queued step from inside the modal loop. The data point to a Paso held by the
// test, so it must still exist when the loop reaches this step. Moves act at once on the toolbar
// buttons, while accepting and cancelling are queued as button presses.
void ejecuta(Dialogo_t *dialogo, void *dato)
{
    switch (*static_cast<Paso *>(dato)) {
    case Paso::Fila0:
        selecciona(dialogo, 0);
        break;
    case Paso::Fila1:
        selecciona(dialogo, 1);
        break;
    case Paso::Fila2:
        selecciona(dialogo, 2);
        break;
    case Paso::Subir:
        headless_toolbar_pulsa(busca(dialogo, "subir"));
        break;
    case Paso::Bajar:
        headless_toolbar_pulsa(busca(dialogo, "bajar"));
        break;
    case Paso::Aceptar:
        headless_dialogo_encola_boton(busca(dialogo, "okcan_ok"));
        break;
    case Paso::Cancelar:
        headless_dialogo_encola_boton(busca(dialogo, "okcan_can"));
        break;
    }
}

// What the open dialog showed, read by a step of its own.
struct Vista {
    // The caption of the dialog's own component, compared with the catalogue's title.
    std::wstring titulo;
    std::vector<std::wstring> filas;
};

// Must run as a step in the queue: the launching call returns after the dialog has closed, and by
// then there is nothing left to read.
void observa(Dialogo_t *dialogo, void *dato)
{
    Vista *vista = static_cast<Vista *>(dato);
    vista->titulo = texto(dialogo_getComponente(dialogo));
    Lista_t *lista = lista_de(dialogo);
    for (ubulong fila = 0; fila < lista_numFilas(lista); fila++) {
        // Captions are in column 0. The text is copied, so it can be compared after the dialog is
        // gone.
        const wchar_t *t = lista_getTexto(lista, fila, 0);
        vista->filas.push_back(t != nullptr ? t : L"(none)");
    }
}

class ListVentTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The frame stands in for a multi-window frame and its children are plain buttons. The
        // dialogs work from the children's captions and their order.
        frame_ = vsttest::crea_componente(IT_MDIFRAME, "frame");
        comp_nousar_creaHijos(frame_);
        for (const char *id : {"A", "B", "C"}) {
            Componente_t *hijo = vsttest::crea_componente(IT_BOTON, id);
            // Widens the single letter of the id: the range from id to id + 1 is one character,
            // giving "A" and then the caption "Ventana A".
            std::wstring titulo(id, id + 1);
            comp_setTexto_u(hijo, (L"Ventana " + titulo).c_str());
            comp_anadeHijo(frame_, hijo);
            hijos_.push_back(hijo);
        }
        Panel_t *panel = panel_crea("contenido");
        panel_anade(panel, frame_);
        // The frame hangs in a panel and the panel in this dialog. TearDown destroys the dialog
        // alone, and the rest goes with it.
        host_ = dialogo_crea("host", nullptr, "Host");
        dialogo_setPanel(host_, panel);
    }
    void TearDown() override
    {
        dialogo_destruye(&host_);
        VstTestToolkit::TearDown();
    }

    // The children's letters in child order, as one word.
    std::string orden_hijos() const
    {
        std::string ids;
        // The last letter of each caption identifies the child, so the order C, A, B reads as
        // "CAB".
        for (ubulong i = 0; i < comp_getNumHijos(frame_); i++)
            ids += texto(comp_getHijo(frame_, i)).back();
        return ids;
    }

    // Back to A, B, C: each case starts from the frame's first order.
    void orden_inicial()
    {
        // Accepted cases leave the frame reordered. The slots are overwritten in place from the
        // saved pointers, which works because the dialog moves children without adding or removing
        // them.
        for (ubulong i = 0; i < hijos_.size(); i++)
            arr_SetPuntero(frame_->hijos, i, hijos_[i]);
    }

    // Queues the address of each element, so the vector must stay alive and unchanged until the
    // dialog has run. That is also why it is taken by reference and not by value.
    void encola(std::vector<Paso> &pasos)
    {
        for (Paso &paso : pasos)
            headless_dialogo_encola_funcion(ejecuta, &paso);
    }

    Dialogo_t *host_ = nullptr;
    Componente_t *frame_ = nullptr;
    // The children in their first order, without ownership: they belong to the frame.
    std::vector<Componente_t *> hijos_;
};

TEST_F(ListVentTest, OrderDialogMovesChildrenReportsTheirNewPlacesAndCancelRestores)
{
    // orden holds the new place of each child, counted by its old place. In "third to the top" C
    // goes to place 0, A to 1 and B to 2, giving 1, 2, 0. A list of which child stands where would
    // be 2, 0, 1 instead.
    struct Caso {
        const char *nombre;
        std::vector<Paso> pasos;
        UBBOOL aceptado;
        std::string hijos;
        std::vector<ubulong> orden;
    };
    using P = Paso;
    std::vector<Caso> casos = {
        {"nothing moved", {P::Aceptar}, CIERTO, "ABC", {0, 1, 2}},
        {"third to the top", {P::Fila2, P::Subir, P::Subir, P::Aceptar}, CIERTO, "CAB", {1, 2, 0}},
        {"first down", {P::Fila0, P::Bajar, P::Aceptar}, CIERTO, "BAC", {1, 0, 2}},
        {"up, then down again", {P::Fila1, P::Subir, P::Bajar, P::Aceptar}, CIERTO, "ABC", {0, 1, 2}},
        {"up from the first row", {P::Fila0, P::Subir, P::Aceptar}, CIERTO, "ABC", {0, 1, 2}},
        {"down from the last row", {P::Fila2, P::Bajar, P::Aceptar}, CIERTO, "ABC", {0, 1, 2}},
        {"cancel after moving", {P::Fila2, P::Subir, P::Subir, P::Cancelar}, FALSO, "ABC", {}},
        {"close box after moving", {P::Fila0, P::Bajar}, FALSO, "ABC", {}},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        orden_inicial();
        encola(c.pasos);
        // A case that ends in neither button is closed with the window's close box. Without a
        // closing step the modal loop would have nothing to end it.
        if (c.pasos.back() != P::Aceptar && c.pasos.back() != P::Cancelar)
            headless_dialogo_encola_aspa();
        int marca = 0;
        // The pointer starts at a dummy address, so a call that left it alone would fail both the
        // null check and the reading of the result.
        ArrULong *orden = reinterpret_cast<ArrULong *>(&marca); // must be overwritten either way
        EXPECT_EQ(listvent_lanza_orden_ventanas(frame_, &orden), c.aceptado);
        // The frame itself is checked as well as the result: after Cancel or the close box the
        // moves made in the dialog must have been undone.
        EXPECT_EQ(orden_hijos(), c.hijos);
        if (c.aceptado == CIERTO) {
            ASSERT_NE(orden, nullptr);
            std::vector<ubulong> leido;
            for (ubulong i = 0; i < arr_NumElemsULong(orden); i++)
                leido.push_back(arr_GetULong(orden, i));
            EXPECT_EQ(leido, c.orden);
            // The order array of an accepted dialog belongs to the caller.
            arr_DestruyeULong(&orden);
        } else {
            EXPECT_EQ(orden, nullptr);
        }
        // A step left in the queue would run in the next case's dialog and spoil it.
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    }
}

TEST_F(ListVentTest, SelectionDialogWritesTheChosenRowOnlyWhenAccepted)
{
    // indice goes in as the row first selected and comes out as the chosen one. On Cancel the
    // starting value must still be there.
    struct Caso {
        const char *nombre;
        ubulong inicial;
        std::vector<Paso> pasos;
        UBBOOL aceptado;
        ubulong indice;
    };
    using P = Paso;
    std::vector<Caso> casos = {
        {"accepted as it opened", 1, {P::Aceptar}, CIERTO, 1},
        {"another row chosen", 0, {P::Fila2, P::Aceptar}, CIERTO, 2},
        {"cancelled after choosing", 0, {P::Fila2, P::Cancelar}, FALSO, 0},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        encola(c.pasos);
        ubulong indice = c.inicial;
        EXPECT_EQ(listvent_lanza_seleccion_ventana(frame_, &indice), c.aceptado);
        EXPECT_EQ(indice, c.indice);
        // Choosing a window must not move any, so the order needs no reset between cases.
        EXPECT_EQ(orden_hijos(), "ABC");
    }
}

TEST_F(ListVentTest, BothDialogsShowOneRowPerChildCaptionUnderTheCatalogTitle)
{
    struct Caso {
        ubulong idioma;
        const wchar_t *titulo;
    };
    // Two languages are tried so that a title fixed in the code, and not taken from the catalogue,
    // would fail in one of them.
    for (const Caso &c : {Caso{0, L"Seleccionar ventana"}, Caso{8, L"Select window"}}) {
        msidioma_establece_idioma(c.idioma);
        for (bool seleccion : {true, false}) {
            SCOPED_TRACE(testing::Message() << "language " << c.idioma << " selection " << seleccion);
            Vista vista;
            Paso aceptar = Paso::Aceptar;
            // The reading step is queued before the accepting one, as accepting closes the dialog.
            headless_dialogo_encola_funcion(observa, &vista);
            headless_dialogo_encola_funcion(ejecuta, &aceptar);
            ubulong indice = 0;
            ArrULong *orden = nullptr;
            EXPECT_EQ(seleccion ? listvent_lanza_seleccion_ventana(frame_, &indice)
                                : listvent_lanza_orden_ventanas(frame_, &orden),
                      CIERTO);
            // The order dialog alone fills this in. After the selection dialog it is still null.
            if (orden != nullptr)
                arr_DestruyeULong(&orden);
            EXPECT_EQ(vista.titulo, c.titulo);
            EXPECT_EQ(vista.filas, (std::vector<std::wstring>{L"Ventana A", L"Ventana B", L"Ventana C"}));
            // The public message function has to give the same text as the caption. The caller
            // frees its result.
            wchar_t *msg = listvent_msg_seleccionar_ventana();
            EXPECT_EQ(std::wstring(msg), c.titulo);
            widestr_destruye(&msg);
        }
    }
    // Puts the language back to the one the first pass used, so that later tests do not run in the
    // other.
    msidioma_establece_idioma(0);
}

} // namespace
