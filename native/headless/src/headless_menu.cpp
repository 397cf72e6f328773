// Menu bars' kind table and the context-menu functions of the headless layer.
//
// A native context menu owns what the library hands it (icons, submenus,
// callbacks) from its append to the end of its launch. Every live native
// menu is listed, so a menu whose building an internal error cut short is
// still freed by headless_reinicia.
#include "headless_int.h"

#include <headless/headless_menu.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/menu.h>
#include <vestrol/mnucontex.h>
#include <vestrol/sespanel.h>
#include <vestrol/vestrol.h>

#include <companions/callback.h>

#include <windows.h>

#include <deque>
#include <map>

namespace {

// ---- Menu bars ----

struct Rectangulo {
    ublong x, y;
    // Sizes, not right and bottom edges: i_estaSobre adds them to x and y.
    ubulong ancho, alto;
};

std::map<const Componente_t *, Rectangulo> &i_rectangulos(void)
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised. It is keyed by component address and keeps its rectangles until
    // headless_menu_reinicia.
    static std::map<const Componente_t *, Rectangulo> rectangulos;
    return rectangulos;
}

headless_origen_t i_origen(const Componente_t *comp)
{
    const headless_estado_t &estado = headless_estado();
    auto it = estado.origenPantalla.find(comp);
    // A component with no origin registered counts as placed at 0, 0, so its relative and screen
    // coordinates coincide.
    return it != estado.origenPantalla.end() ? it->second : headless_origen_t{0, 0};
}

void i_quitaHijo(Menu_t *menu, Menu_t *hijo)
{
    headless_diario_anota("quitaHijo", menu_getComp(menu), headless_arg_comp(menu_getComp(hijo)));
}

// The activity of an unfolded menu bar inside a dialog, as a native menu
// loop reports it while the menu is tracked: the panel session's menu step.
void i_actividad(Menu_t *menu)
{
    Componente_t *comp = menu_getComp(menu);
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    // A bar whose root is not a dialog, or whose dialog gives no dialogo_getDialogo, has no panel
    // session to step, and the call does nothing.
    if (raiz == NULL || raiz->tipo != IT_DIALOGO || dialogo_getDialogo(raiz) == NULL)
        return;
    sespanel_procesa_evento_menu(dialogo_getDialogo(raiz), menu);
}

void i_despliega(Menu_t *menu)
{
    headless_diario_anota("despliega", menu_getComp(menu), std::string());
    i_actividad(menu);
}

void i_pliega(Menu_t *menu)
{
    headless_diario_anota("pliega", menu_getComp(menu), std::string());
}

void i_posicionRelativa(Menu_t *menu, ublong x, ublong y, ublong *xRelativa, ublong *yRelativa)
{
    headless_diario_anota("posicionRelativa", menu_getComp(menu),
                          headless_args({headless_arg_num(x), headless_arg_num(y)}));
    // Screen to relative is a subtraction of the origin: with origin 100, 50 the point 130, 60
    // becomes 30, 10. i_posicionPantalla adds it back. Either output may be NULL.
    headless_origen_t origen = i_origen(menu_getComp(menu));
    if (xRelativa != NULL)
        *xRelativa = x - origen.x;
    if (yRelativa != NULL)
        *yRelativa = y - origen.y;
}

void i_posicionPantalla(Menu_t *menu, ublong xRelativa, ublong yRelativa, ublong *x, ublong *y)
{
    headless_diario_anota("posicionPantalla", menu_getComp(menu),
                          headless_args({headless_arg_num(xRelativa), headless_arg_num(yRelativa)}));
    headless_origen_t origen = i_origen(menu_getComp(menu));
    if (x != NULL)
        *x = xRelativa + origen.x;
    if (y != NULL)
        *y = yRelativa + origen.y;
}

UBBOOL i_estaSobre(Menu_t *menu, ublong x, ublong y)
{
    Componente_t *comp = menu_getComp(menu);
    headless_diario_anota("estaSobre", comp, headless_args({headless_arg_num(x), headless_arg_num(y)}));
    auto it = i_rectangulos().find(comp);
    // A menu without a rectangle is never under the pointer; this is an ordinary answer, not an
    // error.
    if (it == i_rectangulos().end())
        return FALSO;
    const Rectangulo &r = it->second;
    // Left and top edges are inside, right and bottom are outside: x 10 with ancho 20 covers 10 to
    // 29. The sums are made in long long so that a large size does not wrap.
    bool dentro = (long long)x >= r.x && (long long)x < (long long)r.x + r.ancho && (long long)y >= r.y &&
                  (long long)y < (long long)r.y + r.alto;
    return dentro ? CIERTO : FALSO;
}

// ---- Context menus ----

struct MenuNativo;

// Which fields are in use depends on tipo; the rest keep their defaults. The pointers are owned
// but there is no destructor on purpose of copying: push_back copies the entry, and a destructor
// would free them with the temporary. i_libera frees them.
struct Entrada {
    enum Tipo { TITULO, MENU, BOTON, SEPARADOR } tipo;
    std::wstring texto;
    UBBOOL activo = FALSO;
    Imagen_t *icono = NULL;
    callback_t *callback = NULL;
    MenuNativo *submenu = NULL;
};

struct MenuNativo {
    std::vector<Entrada> entradas;
};

// Membership is what makes a menu pointer valid: i_menu asserts it and i_libera skips whatever is
// not listed.
std::unordered_set<MenuNativo *> &i_vivos(void)
{
    static std::unordered_set<MenuNativo *> vivos;
    return vivos;
}

// First in, first out; a launch that finds it non-empty consumes one text.
std::deque<std::wstring> &i_elecciones(void)
{
    static std::deque<std::wstring> elecciones;
    return elecciones;
}

bool s_retrasa = false;
// Owned here from the delayed launch until it is run, replaced by a later one or destroyed by the
// reset.
callback_t *s_retrasada = NULL;

void i_libera(MenuNativo *menu)
{
    // Erasing comes first and decides whether to go on, so a menu already freed is not touched
    // again. The address is only compared, not followed.
    if (i_vivos().erase(menu) == 0)
        return;
    for (Entrada &entrada : menu->entradas) {
        imagen_destruye_opcional(&entrada.icono);
        callback_nousar_destruye(&entrada.callback);
        if (entrada.submenu != NULL)
            i_libera(entrada.submenu);
    }
    delete menu;
}

MenuNativo *i_menu(void *menu)
{
    MenuNativo *nativo = static_cast<MenuNativo *>(menu);
    headless_assert(nativo != NULL && i_vivos().count(nativo) != 0);
    return nativo;
}

void *i_crea(UBBOOL es_desplegable, Dialogo_t *dialogo)
{
    headless_diario_anota("mnucontex_crea", dialogo != NULL ? dialogo_getComponente(dialogo) : NULL,
                          headless_arg_num(es_desplegable));
    MenuNativo *menu = new MenuNativo();
    i_vivos().insert(menu);
    return menu;
}

void i_append_titulo(void *menu, Imagen_t *icono, const wchar_t *texto)
{
    headless_diario_anota("mnucontex_append_titulo", NULL, headless_argumentos_t().texto(texto));
    Entrada entrada = {Entrada::TITULO, texto != NULL ? texto : L""};
    // The icon passes to the entry even though it comes by value, and is destroyed with the menu.
    entrada.icono = icono;
    i_menu(menu)->entradas.push_back(entrada);
}

void i_append_menu(void *menu, Imagen_t *icono, const wchar_t *texto, void **submenu, UBBOOL activo)
{
    headless_assert(submenu != NULL);
    headless_diario_anota("mnucontex_append_menu", NULL, headless_argumentos_t().texto(texto).num(activo));
    Entrada entrada = {Entrada::MENU, texto != NULL ? texto : L""};
    entrada.activo = activo;
    entrada.icono = icono;
    // The submenu must still be live. Clearing the caller's pointer hands it to this entry, yet it
    // stays listed in i_vivos until it is freed.
    entrada.submenu = i_menu(*submenu);
    *submenu = NULL;
    i_menu(menu)->entradas.push_back(entrada);
}

void i_append_boton(void *menu, Imagen_t *icono, const wchar_t *texto, const wchar_t *tecla, UBBOOL negrita,
                    UBBOOL pulsado, UBBOOL activo, callback_t **callback)
{
    headless_assert(callback != NULL);
    headless_diario_anota("mnucontex_append_boton", NULL,
                          headless_argumentos_t().texto(texto).texto(tecla).num(negrita).num(pulsado).num(activo));
    Entrada entrada = {Entrada::BOTON, texto != NULL ? texto : L""};
    entrada.activo = activo;
    entrada.icono = icono;
    // Taken from the caller in the same way, so that only the entry destroys it.
    entrada.callback = *callback;
    *callback = NULL;
    i_menu(menu)->entradas.push_back(entrada);
}

void i_append_separador(void *menu)
{
    headless_diario_anota("mnucontex_append_separador", NULL, std::string());
    Entrada entrada = {Entrada::SEPARADOR, std::wstring()};
    i_menu(menu)->entradas.push_back(entrada);
}

// The first enabled option of that text, depth first through enabled submenus.
Entrada *i_busca(MenuNativo *menu, const std::wstring &texto)
{
    for (Entrada &entrada : menu->entradas) {
        if (entrada.tipo == Entrada::BOTON && entrada.activo == CIERTO && entrada.texto == texto)
            return &entrada;
        // A disabled submenu hides everything below it. An enabled one is searched before the
        // entries that follow, so its match wins over a later one at the upper level. The result
        // points into the vector and lasts only while the menu lives unchanged.
        if (entrada.tipo == Entrada::MENU && entrada.activo == CIERTO) {
            Entrada *encontrada = i_busca(entrada.submenu, texto);
            if (encontrada != NULL)
                return encontrada;
        }
    }
    return NULL;
}

// Frees the menu however the launch ends.
struct MenuEnCurso {
    MenuNativo *menu;
    ~MenuEnCurso() { i_libera(menu); }
};

void *i_lanza(void **menu, ublong x, ublong y)
{
    headless_assert(menu != NULL);
    // Takes charge of the menu before any return, so every path below frees it. The caller's
    // pointer is cleared because it will not be valid afterwards.
    MenuEnCurso enCurso = {i_menu(*menu)};
    *menu = NULL;
    headless_diario_anota("mnucontex_lanza", NULL, headless_args({headless_arg_num(x), headless_arg_num(y)}));
    // An empty queue plays a user who closes the menu without choosing.
    if (i_elecciones().empty())
        return NULL;
    std::wstring texto = i_elecciones().front();
    // Removed before the search and the callback: a text that matches nothing does not remain for
    // the next launch, and a callback that launches another menu gets the following choice.
    i_elecciones().pop_front();
    Entrada *entrada = i_busca(enCurso.menu, texto);
    if (entrada == NULL) {
        headless_diario_anota("mnucontex_sin_eleccion", NULL, headless_argumentos_t().texto(texto.c_str()));
        return NULL;
    }
    headless_diario_anota("mnucontex_elige", NULL, headless_argumentos_t().texto(texto.c_str()));
    if (s_retrasa) {
        // A choice still waiting is destroyed, so only the latest is kept. The callback is then
        // moved out of the entry, or freeing the menu on return would destroy it.
        callback_nousar_destruye(&s_retrasada);
        s_retrasada = entrada->callback;
        entrada->callback = NULL;
    } else
        callback_nousar_lanza_void(entrada->callback);
    // Only its address matters, as a non-NULL result that says something was chosen.
    static int s_elegida;
    return &s_elegida;
}

} // namespace

void *headless_crea_tabla_menu(void)
{
    return menu_creaImpl(NULL, i_quitaHijo, i_despliega, i_pliega, i_posicionRelativa, i_posicionPantalla,
                         i_estaSobre);
}

void headless_menu_registra(void)
{
    mnucontex_registra_funciones(i_crea, i_append_titulo, i_append_menu, i_append_boton, i_append_separador,
                                 i_lanza);
}

void headless_menu_reinicia(void)
{
    i_rectangulos().clear();
    i_elecciones().clear();
    // begin() is read again each time because i_libera also erases submenus. If a submenu comes up
    // before its parent, the parent later finds it unlisted and skips it.
    while (!i_vivos().empty())
        i_libera(*i_vivos().begin());
    s_retrasa = false;
    callback_nousar_destruye(&s_retrasada);
}

void headless_menu_establece_rectangulo(const Componente_t *item, ublong x, ublong y, ubulong ancho, ubulong alto)
{
    headless_assert(item != NULL);
    i_rectangulos()[item] = Rectangulo{x, y, ancho, alto};
}

void headless_menu_inyecta_despliegue(Menu_t *menu, ublong x, ublong y)
{
    headless_assert(menu != NULL);
    // The cursor moves first, so code that reads its position during the unfolding sees x, y.
    SetCursorPos(x, y);
    menu_notificaMenuDesplegado(menu, FALSO);
    i_actividad(menu);
}

void headless_menu_contextual_encola_eleccion(const wchar_t *texto)
{
    headless_assert(texto != NULL);
    i_elecciones().push_back(texto);
}

ubulong headless_menu_contextual_num_elecciones_pendientes(void)
{
    return (ubulong)i_elecciones().size();
}

void headless_menu_contextual_retrasa_eleccion(UBBOOL retrasa)
{
    // Turning the delay off does not run or drop a callback already held.
    s_retrasa = retrasa == CIERTO;
}

UBBOOL headless_menu_contextual_lanza_retrasada(void)
{
    if (s_retrasada == NULL)
        return FALSO;
    callback_t *callback = s_retrasada;
    // Cleared before running, so a callback that calls this function again, or launches another
    // delayed menu, neither runs nor destroys the one in progress.
    s_retrasada = NULL;
    callback_nousar_lanza_void(callback);
    callback_nousar_destruye(&callback);
    return CIERTO;
}
