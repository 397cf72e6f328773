// A first look at vestrol: a small modal options dialog run by a scripted user.
//
// The host starts the library on the headless native layer and builds the
// dialog's content as panels: a border layout holds a title on top, a row of
// buttons at the bottom and, in the centre, a split view (a percentage
// layout with a splitter bar) of a box of settings beside a help text. The
// panels go into a modal dialog, and the dialog's modal loop plays a script
// of native actions: the user resizes the window, clicks a check box, types
// on a level slider, presses the close box (the host keeps the dialog open),
// tries to accept (refused by a validator), corrects the level and accepts.
// The values of the two bound components end in the host's own variables
// only on acceptance. Every step prints what it did, with the life-cycle
// events the dialog sent and the placement saved when it closed; a second
// start of the library with the same settings folder shows the dialog
// coming back where the user left it.
#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispporc.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/rcpvent.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The host's own variables, which the dialog edits.
struct opciones_t {
    UBBOOL recordar;
    ubulong nivel;
};

// The kind record of the level slider: the value being edited.
struct nivel_t {
    ubulong valor;
};

static const ubulong i_NIVEL_MAXIMO = 5;

static void i_sin_item(void **item)
{
}

static void i_destruye_nivel(void **item)
{
    ubixspy_nousar_free_pp(item, sizeof(nivel_t));
}

static nivel_t *i_nivel(Componente_t *comp)
{
    return static_cast<nivel_t *>(comp->item);
}

// A leaf of a given size (the headless layer measures nothing itself).
static Componente_t *i_hoja(TipoComponente_t tipo, void *item, comp_destruyeItem_t destruye, const wchar_t *texto,
                            const char *id, unsigned short ancho, unsigned short alto)
{
    Componente_t *comp = comp_crea(tipo, item, texto, id, NULL, destruye);
    comp_setDimMinimaExigida(comp, ancho, alto);
    return comp;
}

// ---- What the components do with the user's input -----------------------

// A click on the check box is what the native control turns into a click.
static void i_click_en_check(EventoRaton_t *evt, void *dato)
{
    comp_hacerClick(evtraton_getComponente(evt), NULL, CIERTO);
}

static void i_accion_check(EventoAccion_t *evt, void *dato)
{
    Componente_t *check = evtaccion_getComponente(evt);
    std::printf("  action on %s: now %s\n", comp_idUnico(check), comp_estaMarcado(check) ? "marked" : "unmarked");
}

// '+' and '-' move the level and consume the key; other keys go on up.
static void i_tecla_en_nivel(EventoTecla_t *evt, void *dato)
{
    Componente_t *comp = evttecla_getComponente(evt);
    nivel_t *nivel = i_nivel(comp);
    wchar_t c = evttecla_getChar_u(evt);
    if (c != L'+' && c != L'-')
        return;
    if (c == L'+')
        nivel->valor++;
    else if (nivel->valor > 0)
        nivel->valor--;
    evttecla_consume(evt);
    std::printf("  %s: level %lu\n", comp_idUnico(comp), (unsigned long)nivel->valor);
    vestrol_procesa_cambio_datos(comp);
}

static void i_tecla_en_ficha(EventoTecla_t *evt, void *dato)
{
    std::printf("  %s heard key '%lc' (consumed: %s)\n", comp_idUnico(evttecla_getComponente(evt)),
                (wint_t)evttecla_getChar_u(evt), evttecla_estaConsumido(evt) ? "yes" : "no");
}

static void i_cambio_datos(EventoComp_t *evt, void *dato)
{
    std::printf("  %s: data changed below\n", comp_idUnico(evtcomp_getComponente(evt)));
}

static void i_datos_aceptados(EventoComp_t *evt, void *dato)
{
    std::printf("  %s: data accepted\n", comp_idUnico(evtcomp_getComponente(evt)));
}

// ---- Validation and acceptance --------------------------------------------

// The validator's datum: the slider whose level it checks.
struct validador_nivel_t {
    Componente_t *nivel;
};

static UBBOOL i_nivel_valido(void *datos)
{
    const validador_nivel_t *validador = static_cast<const validador_nivel_t *>(datos);
    ubulong valor = i_nivel(validador->nivel)->valor;
    if (valor <= i_NIVEL_MAXIMO)
        return CIERTO;
    std::printf("  refused: level %lu is above %lu\n", (unsigned long)valor, (unsigned long)i_NIVEL_MAXIMO);
    return FALSO;
}

// Data-management functions: each writes its component's value into the
// host's variable and tells whether it changed.
static UBBOOL i_gestiona_recordar(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    UBBOOL *recordar = static_cast<UBBOOL *>(datos);
    UBBOOL valor = comp_estaMarcado(comp);
    UBBOOL cambiado = valor != *recordar ? CIERTO : FALSO;
    *recordar = valor;
    return cambiado;
}

static UBBOOL i_gestiona_nivel(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    ubulong *nivel = static_cast<ubulong *>(datos);
    ubulong valor = i_nivel(comp)->valor;
    UBBOOL cambiado = valor != *nivel ? CIERTO : FALSO;
    *nivel = valor;
    return cambiado;
}

// ---- The dialog -----------------------------------------------------------

struct dialogo_t {
    Panel_t *panel;
    Componente_t *ficha;
    Componente_t *recordar;
    Componente_t *nivel;
    Componente_t *aceptar;
};

// The settings: the check box above the level slider, in a vertical box.
static Panel_t *i_crea_ajustes(dialogo_t *d, opciones_t *opciones)
{
    Panel_t *ajustes = panel_crea("ajustes");

    d->recordar = i_hoja(IT_CHECK, NULL, i_sin_item, L"Remember me", "recordar", 140, 18);
    comp_setInterruptor(d->recordar, CIERTO);
    comp_setMarcado(d->recordar, opciones->recordar);
    comp_anadeReceptorRaton(d->recordar, rcpraton_creaConDato(i_click_en_check, NULL, NULL, NULL, NULL, NULL, NULL,
                                                              NULL, NULL, NULL, NULL));
    comp_anadeReceptorAccion(d->recordar, rcpaccion_creaConDato(i_accion_check, NULL));
    comp_nousar_setGestionDato(d->recordar, i_gestiona_recordar, &opciones->recordar);
    panel_anade(ajustes, d->recordar);

    nivel_t *nivel = UBIXSPY_MALLOC(nivel_t);
    nivel->valor = opciones->nivel;
    d->nivel = i_hoja(IT_TRACKBAR, nivel, i_destruye_nivel, L"", "nivel", 200, 24);
    comp_anadeReceptorTecla(d->nivel, rcptecla_creaConDato(i_tecla_en_nivel, NULL, NULL, NULL));
    comp_nousar_setGestionDato(d->nivel, i_gestiona_nivel, &opciones->nivel);
    validador_nivel_t *validador = UBIXSPY_MALLOC(validador_nivel_t);
    validador->nivel = d->nivel;
    comp_setFuncionSePuedeFinalizar(d->nivel, i_nivel_valido, validador);
    panel_anade(ajustes, d->nivel);
    return ajustes;
}

// The dialog's content:
//
//   ficha (border layout, 8-pixel frame, 4 pixels between cells)
//     top:    titulo
//     centre: cuerpo (percentage layout, side by side)
//               ajustes (vertical box)   half
//               splitter bar
//               ayuda                    the rest
//     bottom: botones (horizontal box, aligned right)
//               aceptar
static dialogo_t i_crea_dialogo(opciones_t *opciones)
{
    dialogo_t d;
    Panel_t *ficha = panel_creaConDisposicion("ficha", dispborde_creaDisposicionEnBordes());
    panel_setMarco(ficha, 8);
    panel_set_margen_entre_celdas(ficha, 4);
    d.panel = ficha;
    d.ficha = panel_getComp(ficha);
    comp_anadeReceptorTecla(d.ficha, rcptecla_creaConDato(i_tecla_en_ficha, NULL, NULL, NULL));
    comp_anadeReceptorComp(d.ficha, rcpcomp_creaConDato(EVTCOMP_CAMBIO_DATOS, i_cambio_datos, NULL));
    comp_anadeReceptorComp(d.ficha, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_datos_aceptados, NULL));

    panel_anadeEnBorde(ficha, i_hoja(IT_STTEXT, NULL, i_sin_item, L"Options", "titulo", 120, 16), BORDE_ARRIBA);

    Panel_t *cuerpo = panel_creaConDisposicion("cuerpo", dispporc_creaCajaHorizontal());
    panel_setEnProp(cuerpo, i_crea_ajustes(&d, opciones), .5);
    panel_anadePanelMovil(cuerpo);
    panel_anade(cuerpo, i_hoja(IT_STTEXT, NULL, i_sin_item, L"+ and - change the level", "ayuda", 206, 16));
    panel_setEnBorde(ficha, cuerpo, BORDE_CENTRO);

    Panel_t *botones = panel_creaConDisposicion("botones", dispcaja_creaCajaHorizontal());
    d.aceptar = i_hoja(IT_BOTON, NULL, i_sin_item, L"Accept", "aceptar", 80, 24);
    panel_anade(botones, d.aceptar);
    panel_alinear(botones, ALINEAR_DERECHA);
    panel_setEnBorde(ficha, botones, BORDE_ABAJO);
    return d;
}

// Every component's rectangle (position in its parent), indented by depth.
static void i_imprime_geometria(const Componente_t *comp, int nivel)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    char *id = vestrol_dame_id_sin_prefijo(comp);
    std::printf("  %*s%-*s (%ld, %ld) %lu x %lu\n", 2 * nivel, "", 16 - 2 * nivel, id, (long)x, (long)y,
                (unsigned long)ancho, (unsigned long)alto);
    ubixstr_destruye(&id);
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != NULL)
            i_imprime_geometria(comp_getHijo(comp, i), nivel + 1);
}

// ---- The script the dialog's modal loop plays --------------------------------

// What the window-event receivers and the script's steps share.
struct guion_t {
    dialogo_t contenido;
    Dialogo_t *dialogo;
    int cierresRechazados;
};

static guion_t s_guion;

static Componente_t *i_comp_dialogo(void)
{
    return dialogo_getComponente(s_guion.dialogo);
}

static void i_imprime_placement(const char *que)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(i_comp_dialogo(), &x, &y, &ancho, &alto);
    std::printf("  %s: window at (%ld, %ld), %lu x %lu\n", que, (long)x, (long)y, (unsigned long)ancho,
                (unsigned long)alto);
}

static void i_abierta(EventoVentana_t *evt, void *dato)
{
    std::printf("  event %s\n", evtvent_nombreTipo(evt));
    i_imprime_placement("opened");
    i_imprime_geometria(s_guion.contenido.ficha, 1);
}

// The host keeps the dialog open when the user presses the close box: a
// receiver of the closing event takes the request over.
static void i_cerrando(EventoVentana_t *evt, void *dato)
{
    s_guion.cierresRechazados++;
    std::printf("  event %s: the host keeps the dialog open\n", evtvent_nombreTipo(evt));
}

static void i_cerrada(EventoVentana_t *evt, void *dato)
{
    std::printf("  event %s\n", evtvent_nombreTipo(evt));
}

// The user drags the window to (200, 150) and makes it larger: the split
// view takes the extra room.
static void i_paso_redimensiona(Dialogo_t *dialogo, void *dato)
{
    ublong x, y;
    ubulong ancho, alto;
    comp_getCoordenadas(i_comp_dialogo(), &x, &y, &ancho, &alto);
    std::printf("user moves the window to (200, 150) and resizes it to %lu x %lu\n", (unsigned long)(ancho + 80),
                (unsigned long)(alto + 40));
    comp_setLimites(i_comp_dialogo(), 200, 150, ancho + 80, alto + 40, CIERTO);
    i_imprime_geometria(s_guion.contenido.ficha, 1);
}

static void i_paso_click(Dialogo_t *dialogo, void *dato)
{
    std::printf("user clicks %s\n", comp_idUnico(s_guion.contenido.recordar));
    headless_inyecta_raton(s_guion.contenido.recordar, 3, 1, 10, 9, 0, 0, NULL);
}

static void i_paso_tecla(Dialogo_t *dialogo, void *dato)
{
    wchar_t caracter = (wchar_t)(uintptr_t)dato;
    std::printf("user types '%lc' on %s\n", (wint_t)caracter, comp_idUnico(s_guion.contenido.nivel));
    headless_inyecta_tecla(s_guion.contenido.nivel, 3, caracter, 0, 0);
}

static void i_paso_cierre(Dialogo_t *dialogo, void *dato)
{
    std::printf("user presses the close box\n");
    dialogo_procesaCierre(s_guion.dialogo);
}

// The accept button finishes the dialog with acceptance: validated first,
// the host's variables written and the dialog closed only when it passes.
static void i_paso_acepta(Dialogo_t *dialogo, void *dato)
{
    std::printf("user presses %s\n", comp_idUnico(s_guion.contenido.aceptar));
    UBBOOL hayCambios = FALSO;
    UBBOOL aceptado = dialogo_finalizar(s_guion.dialogo, CIERTO, &hayCambios);
    if (aceptado)
        std::printf("  the dialog accepts its data (changed: %s) and closes\n", hayCambios ? "yes" : "no");
    else
        std::printf("  the dialog stays open\n");
}

static void i_encola_tecla(wchar_t caracter)
{
    headless_dialogo_encola_funcion(i_paso_tecla, (void *)(uintptr_t)caracter);
}

// The placement the dialog saved when it closed, as the settings keep it.
static void i_imprime_placement_guardado(void)
{
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    UBBOOL relativa = FALSO, maximizada = FALSO, menu = FALSO;
    if (toolkit_cfgvent_lee("Dialogo_opciones", &x, &y, &relativa, &ancho, &alto, &maximizada, &menu) == CIERTO)
        std::printf("placement saved at close: (%ld, %ld), %lu x %lu%s\n", (long)x, (long)y, (unsigned long)ancho,
                    (unsigned long)alto, maximizada ? ", maximised" : "");
    else
        std::printf("no placement saved\n");
}

static void i_primera_sesion(opciones_t *opciones)
{
    s_guion.contenido = i_crea_dialogo(opciones);
    s_guion.dialogo = dialogo_crea_u("opciones", NULL, L"Options", CIERTO);
    s_guion.cierresRechazados = 0;
    dialogo_setPanel(s_guion.dialogo, s_guion.contenido.panel);
    dialogo_anadeReceptorVentana(s_guion.dialogo, rcpvent_creaConDato(EVTVENT_ABIERTA, i_abierta, NULL));
    dialogo_anadeReceptorVentana(s_guion.dialogo, rcpvent_creaConDato(EVTVENT_CERRANDO, i_cerrando, NULL));
    dialogo_anadeReceptorVentana(s_guion.dialogo, rcpvent_creaConDato(EVTVENT_CERRADA, i_cerrada, NULL));

    headless_dialogo_encola_funcion(i_paso_redimensiona, NULL);
    headless_dialogo_encola_funcion(i_paso_click, NULL);
    i_encola_tecla(L'+');
    i_encola_tecla(L'+');
    i_encola_tecla(L'x');
    headless_dialogo_encola_funcion(i_paso_cierre, NULL);
    headless_dialogo_encola_funcion(i_paso_acepta, NULL);
    i_encola_tecla(L'-');
    headless_dialogo_encola_funcion(i_paso_acepta, NULL);

    // Built hidden first, laying its content out at the window's first size.
    dialogo_construir_oculto_redisponiendo(s_guion.dialogo);
    std::printf("opening the modal dialog (its loop plays the script):\n");
    dialogo_abrir(s_guion.dialogo);
    std::printf("the modal loop returned\n");
    std::printf("host values after: remember=%s level=%lu\n", opciones->recordar ? "yes" : "no",
                (unsigned long)opciones->nivel);
    i_imprime_placement_guardado();
    dialogo_destruye(&s_guion.dialogo);

    char *resumen = headless_diario_resumen();
    std::printf("\ncalls received by the native layer:\n%s", resumen);
    ubixstr_destruye(&resumen);
}

// The same dialog built again after a restart: it comes back where the user left it.
static void i_segunda_sesion(opciones_t *opciones)
{
    s_guion.contenido = i_crea_dialogo(opciones);
    s_guion.dialogo = dialogo_crea_u("opciones", NULL, L"Options", CIERTO);
    dialogo_setPanel(s_guion.dialogo, s_guion.contenido.panel);
    dialogo_construir_oculto_sin_redisponer(s_guion.dialogo);
    i_imprime_placement("built again");
    dialogo_destruye(&s_guion.dialogo);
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

    opciones_t opciones = {FALSO, 4};
    std::printf("host values before: remember=%s level=%lu\n\n", opciones.recordar ? "yes" : "no",
                (unsigned long)opciones.nivel);

    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();
    i_primera_sesion(&opciones);
    toolkit_finaliza(&toolkit);

    std::printf("\nthe library starts again with the same settings folder\n");
    headless_reinicia();
    toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();
    i_segunda_sesion(&opciones);
    toolkit_finaliza(&toolkit);

    std::filesystem::remove_all(carpeta);
    return 0;
}
