// A text field's action in a recorded session and in its replay: the user
// types into a field, commits the text with RETURN (the native field takes
// the text as it does on leaving) and presses OK; the field's action
// receivers must hear the replay exactly as often as they heard the user, and
// the host's variable must hold the same text.
#include "sesiones_prueba.h"

#include <headless/headless_dialogo.h>

#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/dispcaja.h>
#include <vestrol/edittext.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <string>

namespace {

int g_acciones = 0;

void i_cuenta(EventoAccion_t *, void *) { g_acciones++; }

struct Resultado {
    int acciones;
    std::wstring texto;
    UBBOOL aceptado;
};

// One run of the dialog; with usuario the script types "Ada", presses RETURN
// and then OK.
Resultado i_ejecuta(bool usuario)
{
    g_acciones = 0;
    wchar_t *texto = widestr_copia(L"Grace");
    Componente_t *campo = nousar_edittext_creaConDato_u("nombre", &texto, 24);
    EditText_t *edit = edittext_getEdit(campo);
    comp_anadeReceptorAccion(campo, rcpaccion_creaConDato(i_cuenta, nullptr));
    Panel_t *panel = panel_creaConDisposicion("contenido", dispcaja_creaCajaVertical());
    panel_anade(panel, campo);
    Dialogo_t *dialogo = dlgokcan_crea_u("texto", nullptr, L"Text", panel, CIERTO, CIERTO);
    if (usuario)
        headless_dialogo_encola_funcion(
                [](Dialogo_t *, void *dato) {
                    EditText_t *e = static_cast<EditText_t *>(dato);
                    edittext_notificaGanaFoco(e);
                    edittext_notificaCambio(e, L"Ada");
                    UBBOOL aceptado = FALSO;
                    edittext_notificaPierdeFoco(e, FALSO, &aceptado);
                },
                edit);
    if (usuario)
        headless_dialogo_encola_boton(vsttest::busca(dialogo, "okcan_ok"));
    Resultado r;
    r.aceptado = dlgokcan_mostrarAceptado(dialogo);
    EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
    dialogo_destruye(&dialogo);
    r.acciones = g_acciones;
    r.texto = texto;
    widestr_destruye(&texto);
    return r;
}

TEST_F(SesionesTest, AReplayedTextFieldFiresItsActionAsOftenAsTheUserDid)
{
    control("GS");
    inicia();
    Resultado grabado = i_ejecuta(true);
    termina_proceso();
    EXPECT_EQ(grabado.aceptado, CIERTO);
    EXPECT_EQ(grabado.texto, L"Ada");
    EXPECT_EQ(grabado.acciones, 1);

    control("RS");
    inicia();
    Resultado reproducido = i_ejecuta(false);
    termina_proceso();
    EXPECT_EQ(reproducido.aceptado, CIERTO);
    EXPECT_EQ(reproducido.texto, L"Ada");
    EXPECT_EQ(reproducido.acciones, 1) << "the replay fires the field's action once";
}

} // namespace
