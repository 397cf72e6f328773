// The kind tables of the headless layer: the component form of every
// operation, journaled, with the state of each native window.
//
// A window exists while its component is in the process-wide set of windows
// (headless_estado().ventanas), which headless_reinicia empties. The state of
// a window is kept beside that set and is valid only while the window is in
// it: a state left over from before a reset is dropped when it is next looked
// up, and a new window always starts a fresh one. The same holds for the
// window that has the mouse capture.
#include "headless_int.h"

#include <headless/headless_ventanas.h>
#include <vestrol/compimpl.h>
#include <vestrol/vestrol.h>

// The text field kind's table (headless_edit.cpp).
void *headless_crea_tabla_edit(void);
// The drawing area kind's table (headless_areadib.cpp).
void *headless_crea_tabla_areadib(void);
// A radio's window was built: its record is read (headless_radio.cpp).
void headless_radio_ventana_creada(Componente_t *comp);
// The tab control kind's table and its strip's life (headless_tab.cpp).
void *headless_crea_tabla_tab(void);
void headless_tab_ventana_creada(Componente_t *comp);
void headless_tab_ventana_cerrada(const Componente_t *comp);
// The multi-option radio kind's table (headless_multiradio.cpp).
void *headless_crea_tabla_multiradio(void);
// The combo box kind's table (headless_cajasel.cpp).
void *headless_crea_tabla_cajasel(void);
// The spin kind's table (headless_spin.cpp).
void *headless_crea_tabla_spin(void);
// The date picker, slider and scroll bar kinds' tables (headless_calendar.cpp,
// headless_slider.cpp, headless_scroll.cpp).
void *headless_crea_tabla_calendar(void);
void *headless_crea_tabla_trackbar(void);
void *headless_crea_tabla_scroll(void);
// The rich-text control kind's table and its windows' life (headless_rtf.cpp).
void *headless_crea_tabla_rtf(void);
void headless_rtf_ventana_creada(Componente_t *comp);
void headless_rtf_ventana_cerrada(const Componente_t *comp);
// The toolbar kind's table and its window's first look at its buttons
// (headless_toolbar.cpp).
void *headless_crea_tabla_toolbar(void);
void headless_toolbar_ventana_creada(Componente_t *comp);
// The tree-view kind's table (headless_tree.cpp).
void *headless_crea_tabla_tree(void);
// The tabulated-list kind's table (headless_listab.cpp).
void *headless_crea_tabla_listab(void);
// The web-browser kind's table and its windows' life (headless_navegador.cpp).
void *headless_crea_tabla_navegador(void);
void headless_navegador_ventana_creada(Componente_t *comp);
void headless_navegador_ventana_cerrada(const Componente_t *comp);
// The multiple-document frame kind's table (headless_mdiframe.cpp).
void *headless_crea_tabla_mdiframe(void);
// The data-bound editors' tables and the table's grid state (headless_edittabla.cpp).
void *headless_crea_tabla_edittabla(void);
void *headless_crea_tabla_editficha(void);
void *headless_crea_tabla_editprop(void);
void headless_edittabla_ventana_cerrada(const Componente_t *comp);

static std::unordered_map<const Componente_t *, headless_ventana_t> &i_estados(void)
{
    static std::unordered_map<const Componente_t *, headless_ventana_t> estados;
    return estados;
}

static Componente_t *s_captura = NULL;
static ubulong s_valorCaptura = 0;

// The state of comp's window, or NULL when it has none.
static headless_ventana_t *i_ventana(const Componente_t *comp)
{
    std::unordered_map<const Componente_t *, headless_ventana_t> &estados = i_estados();
    auto it = estados.find(comp);
    if (it == estados.end())
        return NULL;
    if (headless_estado().ventanas.count(comp) == 0) {
        estados.erase(it);
        return NULL;
    }
    return &it->second;
}

static void i_termina_captura(void)
{
    s_captura = NULL;
    s_valorCaptura = 0;
}

static void i_olvida_ventana(const Componente_t *comp)
{
    headless_estado_t &estado = headless_estado();
    estado.ventanas.erase(comp);
    estado.componenteEnPosicion.erase(comp);
    estado.origenPantalla.erase(comp);
    i_estados().erase(comp);
    headless_dialogo_ventana_cerrada(comp);
    headless_lista_ventana_cerrada(comp);
    headless_tab_ventana_cerrada(comp);
    headless_rtf_ventana_cerrada(comp);
    headless_navegador_ventana_cerrada(comp);
    headless_edittabla_ventana_cerrada(comp);
    if (s_captura == comp)
        i_termina_captura();
}

static void i_destruyeTrasCerrar(Componente_t *comp)
{
    headless_diario_anota_numeros("destruyeTrasCerrar", comp, {});
    i_olvida_ventana(comp);
}

static void i_capturaRaton(Componente_t *comp, unsigned short capturar, ubulong valor)
{
    headless_diario_anota_numeros("capturaRaton", comp, {capturar, valor});
    if (capturar == 0) {
        i_termina_captura();
    } else if (i_ventana(comp) != NULL) {
        s_captura = comp;
        s_valorCaptura = valor;
    }
}

static Componente_t *i_getComponenteEnPosicion(Componente_t *comp, ublong x, ublong y)
{
    headless_diario_anota_numeros("getComponenteEnPosicion", comp, {x, y});
    const headless_estado_t &estado = headless_estado();
    auto it = estado.componenteEnPosicion.find(comp);
    return it != estado.componenteEnPosicion.end() ? it->second : comp;
}

static void i_setOrigen(Componente_t *comp, ublong x, ublong y)
{
    headless_diario_anota_numeros("setOrigen", comp, {x, y});
}

static void i_setVisible(Componente_t *comp, UBBOOL valor)
{
    headless_diario_anota_numeros("setVisible", comp, {valor});
    headless_ventana_t *ventana = i_ventana(comp);
    if (ventana != NULL)
        ventana->visible = valor != FALSO ? CIERTO : FALSO;
}

static void i_setActivo(Componente_t *comp, UBBOOL valor)
{
    headless_diario_anota_numeros("setActivo", comp, {valor});
    headless_ventana_t *ventana = i_ventana(comp);
    if (ventana != NULL)
        ventana->activa = valor != FALSO ? CIERTO : FALSO;
}

static void i_setMarcado(Componente_t *comp, UBBOOL valor)
{
    headless_diario_anota_numeros("setMarcado", comp, {valor});
    headless_ventana_t *ventana = i_ventana(comp);
    if (ventana != NULL)
        ventana->marcada = valor != FALSO ? CIERTO : FALSO;
}

static void i_dibuja(Componente_t *comp)
{
    headless_diario_anota_numeros("dibuja", comp, {});
}

static void i_dibujaInmediatamente(Componente_t *comp)
{
    headless_diario_anota_numeros("dibujaInmediatamente", comp, {});
}

// The window takes the bounds and, as a native window does once it has been
// resized, reports its new size back to the library.
static void i_setLimites(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag)
{
    headless_diario_anota_numeros("setLimites", comp, {x, y, ancho, alto, flag});
    comp_setDimension(comp, ancho, alto);
}

// A new window takes the flags the record asks for and has no parent yet.
static void i_crea(Componente_t *comp)
{
    headless_diario_anota_numeros("crea", comp, {});
    headless_estado().ventanas.insert(comp);
    headless_ventana_t ventana;
    ventana.padre = NULL;
    ventana.visible = comp->visible != FALSO ? CIERTO : FALSO;
    ventana.activa = comp->activo != FALSO ? CIERTO : FALSO;
    ventana.marcada = comp->marcado != FALSO ? CIERTO : FALSO;
    i_estados()[comp] = ventana;
    if (s_captura == comp)
        i_termina_captura();
    headless_dialogo_ventana_creada(comp);
    headless_tab_ventana_creada(comp);
    headless_radio_ventana_creada(comp);
    headless_rtf_ventana_creada(comp);
    headless_navegador_ventana_creada(comp);
    headless_toolbar_ventana_creada(comp);
    headless_lista_ventana_creada(comp);
}

static ubulong i_getEstilo(Componente_t *comp, ubulong a, ubulong b)
{
    headless_diario_anota_numeros("getEstilo", comp, {a, b});
    return 0;
}

static void i_cierra(Componente_t *comp)
{
    headless_diario_anota_numeros("cierra", comp, {});
    i_olvida_ventana(comp);
}

static void i_setTexto(Componente_t *comp, const wchar_t *texto, UBBOOL flag)
{
    headless_diario_anota("setTexto", comp, headless_argumentos_t().texto(texto).num(flag));
}

static void i_setIcono(Componente_t *comp, Imagen_t *icono)
{
    headless_diario_anota("setIcono", comp, headless_arg_ptr(icono));
}

static void i_setCursor(Componente_t *comp, ubulong cursor, UBBOOL flag)
{
    headless_diario_anota_numeros("setCursor", comp, {cursor, flag});
}

static void i_setToolTip(Componente_t *comp)
{
    headless_diario_anota_numeros("setToolTip", comp, {});
}

static void i_setFoco(Componente_t *comp)
{
    headless_diario_anota_numeros("setFoco", comp, {});
}

// Native borders add nothing but a panel's frame: the sizes stay as the
// library computed them, saturated at 0xFFFFFFFF.
static void i_ajustaDimension(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    if (ancho != NULL && alto != NULL)
        headless_diario_anota_numeros("ajustaDimension", comp, {*ancho, *alto});
    else
        headless_diario_anota("ajustaDimension", comp,
                              headless_args({ancho != NULL ? headless_arg_num(*ancho) : "NULL",
                                             alto != NULL ? headless_arg_num(*alto) : "NULL"}));
    ubulong izquierdo, superior, derecho, inferior;
    if (headless_bordes_panel(comp, &izquierdo, &superior, &derecho, &inferior) == FALSO)
        return;
    auto suma = [](ubulong *valor, uint64_t bordes) {
        if (valor != NULL) {
            uint64_t total = *valor + bordes;
            *valor = total > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)total;
        }
    };
    suma(ancho, (uint64_t)izquierdo + derecho);
    suma(alto, (uint64_t)superior + inferior);
}

static void i_coordenadasAPantalla(Componente_t *comp, ublong x, ublong y, ublong *xPantalla, ublong *yPantalla)
{
    headless_diario_anota_numeros("coordenadasAPantalla", comp, {x, y});
    const headless_estado_t &estado = headless_estado();
    headless_origen_t origen;
    auto it = estado.origenPantalla.find(comp);
    if (it != estado.origenPantalla.end())
        origen = it->second;
    else
        comp_getPosicion(comp, &origen.x, &origen.y);
    if (xPantalla != NULL)
        *xPantalla = origen.x + x;
    if (yPantalla != NULL)
        *yPantalla = origen.y + y;
}

static void i_getDimBordes(Componente_t *comp, ubulong *izquierdo, ubulong *superior, ubulong *derecho,
                           ubulong *inferior)
{
    headless_diario_anota_numeros("getDimBordes", comp, {});
    ubulong propios[4] = {0, 0, 0, 0};
    headless_bordes_panel(comp, &propios[0], &propios[1], &propios[2], &propios[3]);
    ubulong *bordes[] = {izquierdo, superior, derecho, inferior};
    for (int i = 0; i < 4; i++)
        if (bordes[i] != NULL)
            *bordes[i] = propios[i];
}

// Only a window attaches to a window; for a child without one the call is
// journaled only.
static void i_anadeHijo(Componente_t *comp, Componente_t *hijo)
{
    headless_diario_anota("anadeHijo", comp, headless_arg_comp(hijo));
    headless_ventana_t *ventana = i_ventana(hijo);
    if (ventana != NULL && i_ventana(comp) != NULL)
        ventana->padre = comp;
}

static UBBOOL i_tiene_tabla(TipoComponente_t tipo)
{
    return tipo < VESTROL_NUM_TIPOS_COMPONENTE && tipo != IT_BOTONGRUPO && tipo != IT_PANELVENTANAS &&
           tipo != IT_RADIOGRUPO;
}

compimpl_t *headless_cargaToolkitComponente(TipoComponente_t tipo)
{
    headless_diario_anota_numeros("tk_cargaToolkitComponente", NULL, {tipo});
    if (!i_tiene_tabla(tipo))
        return NULL;

    // The item form and the other kinds' own tables come with each kind's implementation.
    return compimpl_crea(
        i_destruyeTrasCerrar,
        i_capturaRaton,
        i_getComponenteEnPosicion,
        i_setOrigen,
        i_setVisible,
        i_setActivo,
        i_setMarcado,
        i_dibuja,
        i_dibujaInmediatamente,
        i_setLimites,
        i_setTexto,
        i_setIcono,
        i_setCursor,
        i_setToolTip,
        i_setFoco,
        i_ajustaDimension,
        i_coordenadasAPantalla,
        i_getDimBordes,
        i_anadeHijo,
        i_crea,
        i_getEstilo,
        i_cierra,
        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
        tipo == IT_PANEL      ? headless_crea_tabla_panel()
        : tipo == IT_DIALOGO  ? headless_crea_tabla_dialogo()
        : tipo == IT_PROGRESO ? headless_crea_tabla_progreso()
        : tipo == IT_CHECK    ? headless_crea_tabla_check()
        : tipo == IT_BOTON_GRAFICO ? headless_crea_tabla_boton()
        : tipo == IT_LISTA    ? headless_crea_tabla_lista()
        : tipo == IT_EDITTEXT ? headless_crea_tabla_edit()
        : tipo == IT_AREADIB  ? headless_crea_tabla_areadib()
        : tipo == IT_MENU     ? headless_crea_tabla_menu()
        : tipo == IT_TAB      ? headless_crea_tabla_tab()
        : tipo == IT_MULTIRADIO ? headless_crea_tabla_multiradio()
        : tipo == IT_CAJASEL  ? headless_crea_tabla_cajasel()
        : tipo == IT_SPIN     ? headless_crea_tabla_spin()
        : tipo == IT_CALENDAR ? headless_crea_tabla_calendar()
        : tipo == IT_TRACKBAR ? headless_crea_tabla_trackbar()
        : tipo == IT_SCROLL   ? headless_crea_tabla_scroll()
        : tipo == IT_RTFTEXT  ? headless_crea_tabla_rtf()
        : tipo == IT_TOOLBAR  ? headless_crea_tabla_toolbar()
        : tipo == IT_TREE     ? headless_crea_tabla_tree()
        : tipo == IT_LISTAB   ? headless_crea_tabla_listab()
        : tipo == IT_BROWSER  ? headless_crea_tabla_navegador()
        : tipo == IT_MDIFRAME ? headless_crea_tabla_mdiframe()
        : tipo == IT_EDITTABLA ? headless_crea_tabla_edittabla()
        : tipo == IT_EDITFICHA ? headless_crea_tabla_editficha()
        : tipo == IT_EDITPROP ? headless_crea_tabla_editprop()
                              : NULL);
}

UBBOOL headless_ventana_existe(const Componente_t *comp)
{
    return headless_estado().ventanas.count(comp) != 0 ? CIERTO : FALSO;
}

ubulong headless_num_ventanas(void)
{
    return (ubulong)headless_estado().ventanas.size();
}

UBBOOL headless_ventana_estado(const Componente_t *comp, headless_ventana_t *ventana)
{
    const headless_ventana_t *estado = i_ventana(comp);
    if (estado == NULL)
        return FALSO;
    if (ventana != NULL)
        *ventana = *estado;
    return CIERTO;
}

Componente_t *headless_ventana_con_captura(ubulong *valor)
{
    if (s_captura != NULL && i_ventana(s_captura) == NULL)
        i_termina_captura();
    if (valor != NULL)
        *valor = s_valorCaptura;
    return s_captura;
}
