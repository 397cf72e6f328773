/* OpenGL output companion stand-in: records each hand-over. */
#include "graphics/uplangl.h"

#include <vector>

// Appends each hand-over to one list, built on first use, which the queries read by position until
// it is emptied.
static std::vector<UplanglSalida_t> &i_salidas()
{
    static std::vector<UplanglSalida_t> salidas;
    return salidas;
}

UBBOOL uplangl_abre_salida_para_dispositivo(void *vista, void *escena, void *hdc, ubulong color_fondo)
{
    UplanglSalida_t s;
    s.vista = vista;
    s.escena = escena;
    s.hdc = hdc;
    s.color_fondo = color_fondo;
    i_salidas().push_back(s);
    // A NULL hdc answers FALSO, yet its record is already stored and counted.
    return hdc != NULL ? CIERTO : FALSO;
}

ubulong uplangl_num_salidas(void)
{
    return (ubulong)i_salidas().size();
}

UBBOOL uplangl_salida(ubulong indice, UplanglSalida_t *salida)
{
    // With two records, index 2 is refused and *salida stays untouched.
    if (salida == NULL || indice >= i_salidas().size())
        return FALSO;
    *salida = i_salidas()[indice];
    return CIERTO;
}

void uplangl_olvida_salidas(void)
{
    i_salidas().clear();
    // clear() keeps the capacity; this asks for its release.
    i_salidas().shrink_to_fit();
}
