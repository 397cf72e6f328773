// The toolbar's table in the headless layer, the rectangles of its buttons
// and the user's presses.
//
// A rectangle set for a button is kept with the button's unique id and is
// dropped when looked up for another component at the same address, so a
// button released and a new one made in its place never share it.
#include "headless_int.h"

#include <headless/headless_toolbar.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <vestrol/vestrol.h>

#include <cstring>

// Answers where a toolbar's buttons lie and plays presses on them. A rectangle can be set for a
// button beforehand; without one it is worked out from the bar's origin and the button's own
// position and size. The set rectangles live in one table shared by the setter and the coordinates
// slot, which removes an entry whose id no longer matches. A press is noted in the diary and then
// goes through the library's own click.
void *headless_crea_tabla_toolbar(void);
void headless_toolbar_ventana_creada(Componente_t *comp);

namespace {

struct i_rectangulo_t {
    std::string id;
    ublong x, y;
    ubulong ancho, alto;
};

std::unordered_map<const Componente_t *, i_rectangulo_t> &i_rectangulos(void)
{
    static std::unordered_map<const Componente_t *, i_rectangulo_t> rectangulos;
    return rectangulos;
}

std::string i_id(const Componente_t *comp)
{
    // A std::string cannot be built from NULL, so a missing id becomes empty text.
    const char *id = comp_idUnico(comp);
    return id != NULL ? id : "";
}

void i_anadeBoton(ToolBar_t *toolbar, TbBoton_t *boton)
{
    headless_assert(toolbar != NULL);
    headless_assert(boton != NULL);
    headless_diario_anota("toolbar_anadeBoton", toolbar_getComp(toolbar), headless_arg_comp(tbboton_getComp(boton)));
}

void i_getCoordenadasBoton(Componente_t *boton, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    headless_assert(boton != NULL);
    headless_assert(x != NULL && y != NULL && ancho != NULL && alto != NULL);
    i_rectangulo_t r = {};
    auto &rectangulos = i_rectangulos();
    auto it = rectangulos.find(boton);
    // The address alone does not prove that this is the same button, so the id must match too.
    if (it != rectangulos.end() && it->second.id == i_id(boton)) {
        r = it->second;
    } else {
        if (it != rectangulos.end())
            rectangulos.erase(it);
        Componente_t *barra = comp_getPadre(boton);
        ublong bx = 0, by = 0;
        if (barra != NULL) {
            const headless_estado_t &estado = headless_estado();
            // A screen origin set for the bar wins over the bar's own position. An origin of 100,
            // 50 and a button at 8, 4 give 108, 54; without a parent the button's position stands
            // alone.
            auto origen = estado.origenPantalla.find(barra);
            if (origen != estado.origenPantalla.end()) {
                bx = origen->second.x;
                by = origen->second.y;
            } else {
                comp_getPosicion(barra, &bx, &by);
            }
        }
        ublong px = 0, py = 0;
        comp_getPosicion(boton, &px, &py);
        comp_getDimension(boton, &r.ancho, &r.alto);
        r.x = bx + px;
        r.y = by + py;
    }
    *x = r.x;
    *y = r.y;
    *ancho = r.ancho;
    *alto = r.alto;
    headless_diario_anota("toolbar_getCoordenadasBoton", boton,
                          headless_args({headless_arg_num(r.x), headless_arg_num(r.y), headless_arg_num(r.ancho),
                                         headless_arg_num(r.alto)}));
}

} // namespace

void *headless_crea_tabla_toolbar(void)
{
    return toolbar_creaImpl(i_anadeBoton, i_getCoordenadasBoton, NULL);
}

void headless_toolbar_ventana_creada(Componente_t *comp)
{
    if (comp == NULL || comp->tipo != IT_TOOLBAR)
        return;
    headless_diario_anota("toolbar_creada", comp, headless_arg_num(comp_getNumHijos(comp)));
}

void headless_toolbar_establece_rectangulo(const Componente_t *boton, ublong x, ublong y, ubulong ancho,
                                           ubulong alto)
{
    headless_assert(boton != NULL);
    // A second call replaces the first rectangle. The id is taken now, so that a later lookup can
    // tell this button from a successor.
    i_rectangulos()[boton] = i_rectangulo_t{i_id(boton), x, y, ancho, alto};
}

void headless_toolbar_pulsa(Componente_t *boton)
{
    headless_assert(boton != NULL);
    // Noted before the click, so the press stands in the diary ahead of whatever its receivers
    // cause.
    headless_diario_anota("toolbar_pulsa", boton, "");
    tbboton_hacerClick(tbboton_getBoton(boton));
}
