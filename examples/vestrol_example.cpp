// A first look at vestrol: a small options dialog run by a scripted user.
//
// The host starts the library on the headless native layer and builds the
// dialog's content as panels: a border layout holds a title on top, a row of
// buttons at the bottom and, in the centre, a split view (a percentage
// layout with a splitter bar) of a box of settings beside a help text. It
// opens the dialog, resizes it once and prints every component's rectangle
// before and after. Then it plays the user: a click on a check box, keys on
// a level slider, an attempt to accept that the dialog refuses, a
// correction, and an accepted close. The values of the two bound components
// end in the host's own variables. Every step prints what it did.
#include <headless/headless.h>
#include <headless/headless_inyecta.h>

#include <vestrol/dispbord.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dispporc.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/panel.h>
#include <vestrol/pnlmovil.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstdio>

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
    std::printf("  %*s%-*s (%ld, %ld) %lu x %lu\n", 2 * nivel, "", 14 - 2 * nivel, id, (long)x, (long)y,
                (unsigned long)ancho, (unsigned long)alto);
    ubixstr_destruye(&id);
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
        if (comp_getHijo(comp, i) != NULL)
            i_imprime_geometria(comp_getHijo(comp, i), nivel + 1);
}

// The dialog takes its preferred size and lays its children out.
static void i_abre(const dialogo_t *d)
{
    comp_abrir(d->ficha);
    ubulong ancho, alto;
    comp_getDimPreferida(d->ficha, &ancho, &alto);
    std::printf("  %s takes its preferred size %lu x %lu\n", comp_idUnico(d->ficha), (unsigned long)ancho,
                (unsigned long)alto);
    comp_setLimites(d->ficha, 0, 0, ancho, alto, CIERTO);
    i_imprime_geometria(d->ficha, 0);
}

// The user makes the dialog larger: the split view takes the extra room.
static void i_redimensiona(const dialogo_t *d, ubulong masAncho, ubulong masAlto)
{
    ubulong ancho, alto;
    comp_getDimension(d->ficha, &ancho, &alto);
    std::printf("user resizes %s to %lu x %lu\n", comp_idUnico(d->ficha), (unsigned long)(ancho + masAncho),
                (unsigned long)(alto + masAlto));
    comp_setLimites(d->ficha, 0, 0, ancho + masAncho, alto + masAlto, CIERTO);
    i_imprime_geometria(d->ficha, 0);
}

static void i_teclea(Componente_t *comp, wchar_t caracter)
{
    std::printf("user types '%lc' on %s\n", (wint_t)caracter, comp_idUnico(comp));
    headless_inyecta_tecla(comp, 3, caracter, 0, 0);
}

static void i_acepta(const dialogo_t *d)
{
    std::printf("user presses %s\n", comp_idUnico(d->aceptar));
    UBBOOL aceptado = comp_seAceptaDatosComponenteParaCerrar(d->ficha);
    std::printf("  the dialog %s\n", aceptado ? "accepts its data" : "stays open");
}

int main(void)
{
    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    tk_inicializa();

    opciones_t opciones = {FALSO, 4};
    std::printf("host values before: remember=%s level=%lu\n\n", opciones.recordar ? "yes" : "no",
                (unsigned long)opciones.nivel);

    dialogo_t d = i_crea_dialogo(&opciones);
    std::printf("opening the dialog:\n");
    i_abre(&d);
    std::printf("  native windows: %lu created, %lu attached\n\n", (unsigned long)headless_diario_cuenta("crea"),
                (unsigned long)headless_diario_cuenta("anadeHijo"));
    i_redimensiona(&d, 80, 40);
    std::printf("\n");

    std::printf("user clicks %s\n", comp_idUnico(d.recordar));
    headless_inyecta_raton(d.recordar, 3, 1, 10, 9, 0, 0, NULL);
    i_teclea(d.nivel, L'+');
    i_teclea(d.nivel, L'+');
    i_teclea(d.nivel, L'x');
    i_acepta(&d);
    i_teclea(d.nivel, L'-');
    i_acepta(&d);

    std::printf("\nclosing the dialog\n");
    comp_cerrar(d.ficha);
    comp_destruye(&d.ficha);
    std::printf("host values after: remember=%s level=%lu\n", opciones.recordar ? "yes" : "no",
                (unsigned long)opciones.nivel);

    char *resumen = headless_diario_resumen();
    std::printf("\ncalls received by the native layer:\n%s", resumen);
    ubixstr_destruye(&resumen);

    toolkit_finaliza(&toolkit);
    return 0;
}
