// The example's last window: a small dialog recorded while the scripted user
// fills it, then replayed from the recording with no user at all.
//
// The session is started as a host starts it, through the control file
// SESION.TXT of the private temporary directory ("GS" and a file name to
// record, "RS" to replay); it ends when the process's exit handlers run,
// which the example runs at once between the two halves.
#include "sesion_grabada.h"
#include "menu_barra.h"

#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/panel.h>
#include <vestrol/sesiones.h>

#include <companions/arr.h>
#include <companions/ubatexit.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct ficha_t {
    wchar_t *apellido;
    unsigned short avisar;
};

struct ventana_t {
    Dialogo_t *dialogo;
    Componente_t *apellido, *avisar;
};

ventana_t i_crea(ficha_t *ficha)
{
    ventana_t v;
    Panel_t *panel = panel_creaConDisposicion("ficha", dispcaja_creaCajaVertical());
    v.apellido = nousar_edittext_creaConDato_u("apellido", &ficha->apellido, 24);
    v.avisar = nousar_check_crea_u("avisar", L"Tell me about new plans", &ficha->avisar);
    panel_anade(panel, v.apellido);
    panel_anade(panel, v.avisar);
    v.dialogo = dlgokcan_crea_ConLinMsg_u("ficha", NULL, L"Surname", panel, CIERTO, CIERTO);
    return v;
}

void i_inicia_sesion(const std::filesystem::path &temporal, const char *letras, const std::filesystem::path &fichero)
{
    std::ofstream(temporal / "SESION.TXT", std::ios::binary | std::ios::trunc) << letras << fichero.string() << "\n";
    ArrCadenaU *argumentos = arr_CreaCadenaU(0);
    sesiones_InicSesiones_u(argumentos, NULL, NULL, NULL);
    arr_DestruyeCadenaU(&argumentos);
}

ventana_t *s_ventana = NULL;

void i_paso_escribe(Dialogo_t *dialogo, void *dato)
{
    std::printf("user types \"Lovelace\" into the surname and marks \"Tell me about new plans\"\n");
    EditText_t *edit = edittext_getEdit(s_ventana->apellido);
    edittext_notificaCambio(edit, L"Lovelace");
    UBBOOL aceptado = FALSO;
    edittext_notificaPierdeFoco(edit, FALSO, &aceptado);
}

std::string i_valores(const ficha_t &f)
{
    std::string apellido;
    for (const wchar_t *c = f.apellido; *c != L'\0'; c++)
        apellido += *c < 128 ? (char)*c : '?'; // the example types ASCII
    return "surname=\"" + apellido + "\" plans=" + (f.avisar != 0 ? "yes" : "no");
}

std::string i_ejecuta(const std::filesystem::path &temporal, const char *letras,
                      const std::filesystem::path &fichero, bool usuario)
{
    ficha_t ficha = {widestr_copia(L""), 0};
    i_inicia_sesion(temporal, letras, fichero);
    ventana_t v = i_crea(&ficha);
    s_ventana = &v;
    if (usuario) {
        headless_dialogo_encola_funcion(i_paso_escribe, NULL);
        headless_dialogo_encola_boton(v.avisar);
        headless_dialogo_encola_boton(ejemplo_busca(dialogo_getComponente(v.dialogo), "okcan_ok"));
    }
    UBBOOL aceptado = dlgokcan_mostrarAceptado(v.dialogo);
    dialogo_destruye(&v.dialogo);
    s_ventana = NULL;
    ubatexit_ejecuta_ahora(); // the end of the process ends the session
    std::string valores = i_valores(ficha) + (aceptado == CIERTO ? " (accepted)" : " (not accepted)");
    widestr_destruye(&ficha.apellido);
    return valores;
}

} // namespace

void sesion_grabada_ejecuta(const std::filesystem::path &temporal)
{
    std::printf("\n== fourth run: a dialog recorded, then replayed without the user ==\n");
    std::filesystem::path fichero = temporal / "ficha.ses";
    std::string grabados = i_ejecuta(temporal, "GS", fichero, true);
    std::printf("recorded %lu bytes; host values: %s\n", (unsigned long)std::filesystem::file_size(fichero),
                grabados.c_str());
    std::string reproducidos = i_ejecuta(temporal, "RS", fichero, false);
    std::printf("replayed; host values: %s\n", reproducidos.c_str());
    std::printf("the replay gave %s host values\n", grabados == reproducidos ? "identical" : "DIFFERENT");
}
