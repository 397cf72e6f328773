// The tab control's own table in the headless layer, with the native strip
// it keeps while the window exists, and the user's choices.
#include "headless_int.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_tab.h>
#include <vestrol/vestrol.h>

#include <map>

namespace {

// Keeps, for each tab control with a window, which tabs are in its strip and which one is shown. A
// strip is read from the control's record when the window is made, or on first use after that, and
// is then altered by the slots the library calls. The geometry slots work out points and
// rectangles from a tab's place in the strip, all tabs having the same width and height. A user's
// choice, made at once or queued as a dialog step, asks the control first and only then changes
// the strip.
struct Tira {
    std::vector<ubulong> solapas;
    ubulong mostrada = UB_ULONG_MAX;
};

// The strips are keyed by the component's address, so an entry has to go when its window closes or
// a new one is made at that address.
std::unordered_map<const Componente_t *, Tira> &i_tiras(void)
{
    static std::unordered_map<const Componente_t *, Tira> tiras;
    return tiras;
}

// The strip as the record describes it.
Tira i_tira_de_registro(const Tab_t *tab)
{
    Tira tira;
    ubulong num = tab_numCarpetas(tab);
    // Hidden tabs are left out but the others keep their record indices: four tabs with the second
    // hidden give 0, 2, 3.
    for (ubulong i = 0; i < num; i++)
        if (tab_esSolapaVisible(tab, i) == CIERTO)
            tira.solapas.push_back(i);
    tira.mostrada = tab_solapaActiva(tab);
    return tira;
}

// The strip of the window, NULL without one.
Tira *i_tira(const Tab_t *tab)
{
    headless_assert(tab != NULL);
    const Componente_t *comp = tab_getComponente(tab);
    if (headless_ventana_existe(comp) == FALSO)
        return NULL;
    // The pointer returned stays good while other strips come and go, but not once this one is
    // erased, so it must not be used after a call that may close the window.
    auto it = i_tiras().find(comp);
    if (it == i_tiras().end())
        it = i_tiras().emplace(comp, i_tira_de_registro(tab)).first;
    return &it->second;
}

ubulong i_posicion_en(const std::vector<ubulong> &solapas, ubulong solapa)
{
    for (size_t p = 0; p < solapas.size(); p++)
        if (solapas[p] == solapa)
            return (ubulong)p;
    return UB_ULONG_MAX;
}

// ---- Slots ----

void i_setCarpeta(Tab_t *tab, ubulong solapa)
{
    headless_diario_anota("setCarpeta", tab_getComponente(tab), headless_arg_num(solapa));
    Tira *tira = i_tira(tab);
    if (tira != NULL)
        tira->mostrada = solapa;
}

void i_setNumSolapas(Tab_t *tab, ubulong num)
{
    headless_diario_anota("setNumSolapas", tab_getComponente(tab), headless_arg_num(num));
    Tira *tira = i_tira(tab);
    if (tira == NULL)
        return;
    // The strip becomes 0 to num - 1 again, whatever was hidden before.
    tira->solapas.clear();
    for (ubulong i = 0; i < num; i++)
        tira->solapas.push_back(i);
    // With tab 4 shown and the count cut to 3, no tab is left as shown.
    if (tira->mostrada != UB_ULONG_MAX && tira->mostrada >= num)
        tira->mostrada = UB_ULONG_MAX;
}

void i_setColorRGB(Tab_t *tab, ubulong rgb)
{
    headless_diario_anota("setColorRGB", tab_getComponente(tab), headless_arg_num(rgb));
}

void i_textoSolapa(Tab_t *tab, const wchar_t *texto, ubulong solapa)
{
    headless_diario_anota("textoSolapa", tab_getComponente(tab), headless_argumentos_t().num(solapa).texto(texto));
}

void i_imagenSolapa(Tab_t *tab, Imagen_t *imagen, ubulong solapa)
{
    headless_diario_anota("imagenSolapa", tab_getComponente(tab),
                          headless_args({headless_arg_num(solapa), headless_arg_ptr(imagen)}));
}

// The tabs in the strip: the window's, else the record's.
std::vector<ubulong> i_solapas(const Tab_t *tab)
{
    const Tira *tira = i_tira(tab);
    return tira != NULL ? tira->solapas : i_tira_de_registro(tab).solapas;
}

void i_posRelativa(Tab_t *tab, ublong x, ublong y, ubulong *solapa, ublong *xRelativa, ublong *yRelativa)
{
    headless_diario_anota("posRelativaASolapa", tab_getComponente(tab),
                          headless_args({headless_arg_num(x), headless_arg_num(y)}));
    std::vector<ubulong> solapas = i_solapas(tab);
    // Off the strip the tab stays UB_ULONG_MAX and the point is handed back unchanged.
    ubulong encontrada = UB_ULONG_MAX;
    ublong xr = x, yr = y;
    // The signs are tested before the division, which would round a small negative x to place 0.
    // With the strip 0, 2, 3, a point exactly one tab width from the left gives tab 2 and a
    // relative x of 0.
    if (x >= 0 && y >= 0 && y < HEADLESS_TAB_ALTO && (size_t)(x / HEADLESS_TAB_ANCHO) < solapas.size()) {
        ublong posicion = x / HEADLESS_TAB_ANCHO;
        encontrada = solapas[(size_t)posicion];
        xr = x - posicion * HEADLESS_TAB_ANCHO;
    }
    if (solapa != NULL)
        *solapa = encontrada;
    if (xRelativa != NULL)
        *xRelativa = xr;
    if (yRelativa != NULL)
        *yRelativa = yr;
}

void i_posDeRelativa(Tab_t *tab, ubulong solapa, ublong xRelativa, ublong yRelativa, ublong *x, ublong *y)
{
    headless_diario_anota("posDeRelativaASolapa", tab_getComponente(tab),
                          headless_args({headless_arg_num(solapa), headless_arg_num(xRelativa),
                                         headless_arg_num(yRelativa)}));
    ubulong posicion = i_posicion_en(i_solapas(tab), solapa);
    // A tab that is not in the strip counts from 0, so the relative point comes back as it was
    // given.
    ublong origen = posicion != UB_ULONG_MAX ? (ublong)posicion * HEADLESS_TAB_ANCHO : 0;
    if (x != NULL)
        *x = origen + xRelativa;
    if (y != NULL)
        *y = yRelativa;
}

void i_rectangulo(Tab_t *tab, ubulong solapa, tab_rectangulo_t *rect)
{
    headless_diario_anota("rectanguloSolapa", tab_getComponente(tab), headless_arg_num(solapa));
    headless_assert(rect != NULL);
    ubulong posicion = i_posicion_en(i_solapas(tab), solapa);
    // The edges are inclusive, so a right edge of -1 against a left edge of 0 makes a rectangle of
    // no width.
    if (posicion == UB_ULONG_MAX) {
        *rect = {0, 0, -1, -1};
        return;
    }
    rect->izquierda = (ublong)posicion * HEADLESS_TAB_ANCHO;
    rect->arriba = 0;
    rect->derecha = rect->izquierda + HEADLESS_TAB_ANCHO - 1;
    rect->abajo = HEADLESS_TAB_ALTO - 1;
}

void i_inserta(Tab_t *tab, ubulong solapa)
{
    ubulong posicion = tab_getCarpetaDeIndice(tab, solapa);
    headless_diario_anota("inserta_solapa", tab_getComponente(tab),
                          headless_args({headless_arg_num(solapa), headless_arg_num(posicion)}));
    Tira *tira = i_tira(tab);
    if (tira == NULL)
        return;
    // A place beyond the end, UB_ULONG_MAX included, appends the tab, since inserting past end()
    // would be undefined.
    size_t lugar = posicion < tira->solapas.size() ? (size_t)posicion : tira->solapas.size();
    tira->solapas.insert(tira->solapas.begin() + (std::ptrdiff_t)lugar, solapa);
}

void i_oculta(Tab_t *tab, ubulong solapa)
{
    ubulong posicion = tab_getCarpetaDeIndice(tab, solapa);
    headless_diario_anota("oculta_solapa", tab_getComponente(tab),
                          headless_args({headless_arg_num(solapa), headless_arg_num(posicion)}));
    // The tab is taken out by its place, not by its index: with the strip 0, 2, 3, place 1 removes
    // tab 2.
    Tira *tira = i_tira(tab);
    if (tira == NULL || posicion >= tira->solapas.size())
        return;
    tira->solapas.erase(tira->solapas.begin() + (std::ptrdiff_t)posicion);
}

void i_redibuja(Tab_t *tab)
{
    headless_diario_anota("redibuja", tab_getComponente(tab), "");
}

// ---- Scripted choices ----

std::map<uintptr_t, std::pair<Tab_t *, ubulong>> &i_elecciones(void)
{
    static std::map<uintptr_t, std::pair<Tab_t *, ubulong>> elecciones;
    return elecciones;
}

void i_paso_eleccion(Dialogo_t *, void *dato)
{
    auto it = i_elecciones().find((uintptr_t)dato);
    if (it == i_elecciones().end())
        return;
    // Copied and erased before the choice is played, so the entry is spent once and a receiver may
    // queue further choices meanwhile.
    std::pair<Tab_t *, ubulong> eleccion = it->second;
    i_elecciones().erase(it);
    headless_tab_inyecta_eleccion(eleccion.first, eleccion.second);
}

} // namespace

void *headless_crea_tabla_tab(void)
{
    return tab_creaImpl(i_setCarpeta, i_setNumSolapas, i_setColorRGB, i_textoSolapa, i_imagenSolapa, i_posRelativa,
                        i_posDeRelativa, i_rectangulo, i_inserta, i_oculta, i_redibuja);
}

// A tab control's window reads the strip from the record; any window's end
// forgets it.
void headless_tab_ventana_creada(Componente_t *comp)
{
    // An old strip is erased first because emplace would leave an existing entry untouched.
    i_tiras().erase(comp);
    if (comp != NULL && comp->tipo == IT_TAB)
        i_tiras().emplace(comp, i_tira_de_registro(tab_getTab(comp)));
}

void headless_tab_ventana_cerrada(const Componente_t *comp)
{
    i_tiras().erase(comp);
}

ubulong headless_tab_num_en_tira(const Tab_t *tab)
{
    const Tira *tira = i_tira(tab);
    return tira != NULL ? (ubulong)tira->solapas.size() : 0;
}

ubulong headless_tab_solapa_en_tira(const Tab_t *tab, ubulong posicion)
{
    const Tira *tira = i_tira(tab);
    if (tira == NULL || posicion >= tira->solapas.size())
        return UB_ULONG_MAX;
    return tira->solapas[(size_t)posicion];
}

ubulong headless_tab_solapa_mostrada(const Tab_t *tab)
{
    const Tira *tira = i_tira(tab);
    return tira != NULL ? tira->mostrada : UB_ULONG_MAX;
}

UBBOOL headless_tab_inyecta_eleccion(Tab_t *tab, ubulong posicion)
{
    Tira *tira = i_tira(tab);
    if (tira == NULL)
        return FALSO;
    // The choice is a place in the strip, not a tab index, and has to be below the number of tabs
    // there.
    headless_assert(posicion < tira->solapas.size());
    ubulong solapa = tira->solapas[(size_t)posicion];
    // Choosing the tab already shown succeeds without any notification.
    if (solapa == tira->mostrada)
        return CIERTO;
    // Taken before the receivers run, as the control may be gone afterwards.
    Componente_t *comp = tab_getComponente(tab);
    if (tab_notificaDeSeleccion(tab, FALSO) == FALSO)
        return FALSO;
    // A receiver may have closed the window or destroyed the control.
    if (headless_ventana_existe(comp) == FALSO)
        return FALSO;
    // Looked up again, because a receiver may have had the strip erased and tira would then
    // dangle.
    auto it = i_tiras().find(comp);
    if (it != i_tiras().end())
        it->second.mostrada = solapa;
    tab_notificaSeleccion(tab, solapa, FALSO);
    return CIERTO;
}

void headless_tab_inyecta_marca(Tab_t *tab, ubulong solapa, UBBOOL activa)
{
    // Only the control is told; the strip is left as it was.
    headless_assert(tab != NULL);
    tab_notifica_activacion_solapa(tab, solapa, activa);
}

void headless_tab_encola_eleccion(Tab_t *tab, ubulong posicion)
{
    headless_assert(tab != NULL);
    // The step carries a number that finds its entry in the table, so it has no memory of its own
    // to free. The tab is kept by address and must live until the step runs.
    static uintptr_t siguiente = 1;
    uintptr_t clave = siguiente++;
    i_elecciones()[clave] = std::make_pair(tab, posicion);
    headless_dialogo_encola_funcion(i_paso_eleccion, (void *)clave);
}
