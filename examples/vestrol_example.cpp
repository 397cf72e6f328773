// A first look at vestrol: an account dialog run by a scripted user.
//
// The host starts the library on the headless native layer and builds the
// content of an OK/Cancel dialog as panels of real controls: labels, a text
// field bound to the host's name, a check box bound to the host's choice with
// a follower (the e-mail field is enabled only while the box is marked), a
// push button that runs a task with a progress bar on the dialog's message
// line. The library's OK/Cancel builder puts the content above a message
// line and the Accept and Cancel buttons.
//
// The dialog's modal loop plays a script of native actions. In the first
// run the user edits everything and cancels: the host's variables keep their
// values. In the second run the user types a name, marks the box, types an
// address, checks it and accepts: the variables are written, and the dialog
// reports that a bound value changed.
#include <headless/headless.h>
#include <headless/headless_dialogo.h>

#include <vestrol/boton.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtvent.h>
#include <vestrol/linmsg.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sttext.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// The host's own variables, which the dialog edits. The text fields own
// their strings through these pointers and write them back on acceptance.
struct cuenta_t {
    wchar_t *nombre;
    wchar_t *correo;
    unsigned short noticias; // 1 when the user wants the news letter
};

static void i_imprime_cuenta(const char *cuando, const cuenta_t *cuenta)
{
    std::printf("%s: name=\"%ls\" news=%s e-mail=\"%ls\"\n", cuando, cuenta->nombre,
                cuenta->noticias != 0 ? "yes" : "no", cuenta->correo);
}

// ---- The dialog's content -------------------------------------------------

struct contenido_t {
    Componente_t *nombre;
    Componente_t *noticias;
    Componente_t *correo;
    Componente_t *comprobar;
};

static contenido_t s_contenido;

// The push button's task: a check of the address that shows its progress on
// the dialog's message line, then tells the result there.
static void i_comprueba_correo(EventoAccion_t *evt, void *dato)
{
    const wchar_t *correo = edittext_getTextoActualEdicion_u(s_contenido.correo);
    linmsg_progreso_t *progreso = NULL;
    if (linmsg_abre_progreso_si_se_puede(&progreso) == CIERTO) {
        const ubulong pasos = 4;
        linmsg_inicia_barra_progreso(progreso, pasos);
        for (ubulong paso = 1; paso <= pasos; paso++) {
            linmsg_set_valor_barra_progreso(progreso, paso);
            std::printf("  checking the address: step %lu of %lu\n", (unsigned long)paso, (unsigned long)pasos);
        }
        linmsg_fin_barra_progreso(progreso);
        linmsg_cierra_progreso(&progreso);
    }
    lin_mensaje_u(wcschr(correo, L'@') != NULL ? L"The address looks right" : L"The address has no @");
    wchar_t *mensaje = NULL;
    lin_ObtenerMsjYColores(&mensaje);
    std::printf("  message line: \"%ls\"\n", mensaje);
    widestr_destruye(&mensaje);
}

// One row of the form: a label and its control.
static void i_fila(Panel_t *rejilla, ubulong fila, const wchar_t *etiqueta, Componente_t *control)
{
    Componente_t *comp = panel_getComp(rejilla);
    dispcaja_setEnGrid(comp, fila, 0, sttext_crea_u(etiqueta, 0));
    dispcaja_setEnGrid(comp, fila, 1, control);
}

//   cuenta (border layout)
//     top:    titulo (bold)
//     centre: formulario (grid of 3 rows and 2 columns)
//               Name      [nombre]
//               (blank)   [x] Send me the news letter
//               E-mail    [correo]      (enabled while the box is marked)
//     bottom: comprobar (push button)
static Panel_t *i_crea_contenido(cuenta_t *cuenta)
{
    contenido_t *contenido = &s_contenido;
    Panel_t *panel = panel_creaConDisposicion("cuenta", dispborde_creaDisposicionEnBordes());
    panel_anadeEnBorde(panel, sttext_creaNegrita_u(L"Your account"), BORDE_ARRIBA);

    Panel_t *formulario = panel_creaConDisposicion("formulario", dispcaja_creaGrid(3, 2));
    contenido->nombre = nousar_edittext_creaConDato_u("nombre", &cuenta->nombre, 24);
    i_fila(formulario, 0, L"Name", contenido->nombre);
    contenido->noticias = nousar_check_crea_u("noticias", L"Send me the news letter", &cuenta->noticias);
    i_fila(formulario, 1, L"", contenido->noticias);
    contenido->correo = nousar_edittext_creaConDato_u("correo", &cuenta->correo, 24);
    i_fila(formulario, 2, L"E-mail", contenido->correo);
    check_activaDesactivaComponente(contenido->noticias, contenido->correo);
    panel_setEnBorde(panel, formulario, BORDE_CENTRO);

    contenido->comprobar =
            boton_crea_u("comprobar", L"Check the address", rcpaccion_creaConDato(i_comprueba_correo, NULL));
    panel_anadeEnBorde(panel, contenido->comprobar, BORDE_ABAJO);
    return panel;
}

// ---- The script the dialog's modal loop plays -----------------------------

static Dialogo_t *s_dialogo;

static Componente_t *i_busca(Componente_t *comp, const char *id)
{
    char *propio = vestrol_dame_id_sin_prefijo(comp);
    bool es = std::strcmp(propio, id) == 0;
    ubixstr_destruye(&propio);
    if (es)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo != NULL) {
            Componente_t *encontrado = i_busca(hijo, id);
            if (encontrado != NULL)
                return encontrado;
        }
    }
    return NULL;
}

// The user types into a field: the native control reports the new text.
struct escritura_t {
    Componente_t **campo;
    const wchar_t *texto;
};

static void i_paso_escribe(Dialogo_t *dialogo, void *dato)
{
    const escritura_t *escritura = static_cast<const escritura_t *>(dato);
    Componente_t *campo = *escritura->campo;
    std::printf("user types \"%ls\" into %s%s\n", escritura->texto, comp_idUnico(campo),
                comp_estaActivo(campo) ? "" : " (disabled: nothing happens)");
    if (comp_estaActivo(campo) == CIERTO)
        edittext_notificaCambio(edittext_getEditText(campo), escritura->texto);
}

static void i_paso_dice(Dialogo_t *dialogo, void *dato)
{
    std::printf("%s\n", static_cast<const char *>(dato));
}

static void i_paso_estado_correo(Dialogo_t *dialogo, void *dato)
{
    std::printf("  the e-mail field is %s\n",
                comp_estaActivo(s_contenido.correo) == CIERTO ? "enabled" : "disabled");
}

static void i_encola_escritura(escritura_t *escritura)
{
    headless_dialogo_encola_funcion(i_paso_escribe, escritura);
}

static void i_encola_click(const char *explicacion, Componente_t *boton)
{
    headless_dialogo_encola_funcion(i_paso_dice, const_cast<char *>(explicacion));
    headless_dialogo_encola_boton(boton);
}

static void i_abierta(EventoVentana_t *evt, void *dato)
{
    std::printf("  event %s\n", evtvent_nombreTipo(evt));
}

// Builds the dialog, queues the script `encola` writes, runs the dialog
// modally and tells what the OK/Cancel dialog answered.
static void i_ejecuta(const char *titulo, cuenta_t *cuenta, void (*encola)(void))
{
    std::printf("\n== %s ==\n", titulo);
    Panel_t *panel = i_crea_contenido(cuenta);
    s_dialogo = dlgokcan_crea_ConLinMsg_u("cuenta", NULL, L"Account", panel, CIERTO, CIERTO);
    dialogo_anadeReceptorVentana(s_dialogo, rcpvent_creaConDato(EVTVENT_ABIERTA, i_abierta, NULL));
    encola();
    UBBOOL aceptado = dlgokcan_mostrarAceptado(s_dialogo);
    UBBOOL cambios = dialogo_getFlag(s_dialogo, "dlgokcan_hayCambios");
    std::printf("the dialog closed: accepted %s, a bound value changed %s\n", aceptado ? "yes" : "no",
                cambios ? "yes" : "no");
    dialogo_destruye(&s_dialogo);
    i_imprime_cuenta("host values", cuenta);
}

static escritura_t s_nombre_cancelado = {&s_contenido.nombre, L"Grace"};
static escritura_t s_correo_desactivado = {&s_contenido.correo, L"grace@example.org"};
static escritura_t s_nombre = {&s_contenido.nombre, L"Ada"};
static escritura_t s_correo = {&s_contenido.correo, L"ada@example.org"};

static void i_guion_cancelado(void)
{
    i_encola_escritura(&s_nombre_cancelado);
    i_encola_escritura(&s_correo_desactivado);
    i_encola_click("user presses Cancel", i_busca(dialogo_getComponente(s_dialogo), "okcan_can"));
}

static void i_guion_aceptado(void)
{
    Componente_t *dialogo = dialogo_getComponente(s_dialogo);
    i_encola_escritura(&s_nombre);
    headless_dialogo_encola_funcion(i_paso_estado_correo, NULL);
    i_encola_click("user marks \"Send me the news letter\"", s_contenido.noticias);
    headless_dialogo_encola_funcion(i_paso_estado_correo, NULL);
    i_encola_escritura(&s_correo);
    i_encola_click("user presses \"Check the address\"", s_contenido.comprobar);
    i_encola_click("user presses Accept", i_busca(dialogo, "okcan_ok"));
}

int main(void)
{
    // The settings live in a folder of the run's own, so the example starts
    // from none and leaves nothing behind.
    std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "vestrol-example";
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta / "config");
    std::filesystem::create_directories(carpeta / "temp");
    env_establece("VESTROL_CONFIG_DIR", (carpeta / "config").string().c_str());
    env_establece("VESTROL_TEMP_DIR", (carpeta / "temp").string().c_str());

    cuenta_t cuenta = {widestr_copia(L""), widestr_copia(L""), 0};
    i_imprime_cuenta("host values before", &cuenta);

    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();
    i_ejecuta("first run: the user edits and cancels", &cuenta, i_guion_cancelado);
    i_ejecuta("second run: the user fills the form and accepts", &cuenta, i_guion_aceptado);
    toolkit_finaliza(&toolkit);

    widestr_destruye(&cuenta.nombre);
    widestr_destruye(&cuenta.correo);
    std::filesystem::remove_all(carpeta);
    return 0;
}
