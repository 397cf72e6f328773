/* Toolbar buttons (kind IT_TBBOTON): windowless buttons drawn by their
 * toolbar's window (records and references in vestrol/toolbar.h).
 *
 * A drop-down button is a toggle that, when clicked, opens its tree as a
 * drop-down menu right under itself and is unmarked when the menu closes.
 * Texts of functions ending in _u are wide, of the others 8-bit; icons are
 * taken over, receivers too. */
#ifndef VESTROL_TBBOTON_H
#define VESTROL_TBBOTON_H

#include <vestrol/toolbar.h>

UB_BEGIN_C

/* Each returns the button's component. */
VESTROL_API Componente_t *tbboton_crea(const char *id, Imagen_t *icono);
VESTROL_API Componente_t *tbboton_creaEx(const char *id, Imagen_t *icono, const char *texto, const char *tooltip,
                                         ReceptorAccion_t *receptor, UBBOOL interruptor);
VESTROL_API Componente_t *tbboton_creaEx_u(const char *id, Imagen_t *icono, const wchar_t *texto,
                                           const wchar_t *tooltip, ReceptorAccion_t *receptor,
                                           UBBOOL interruptor);
/* The button holds a reference on arbmenu (required) until it is destroyed. */
VESTROL_API Componente_t *tbboton_creaDesplegable(const char *id, Imagen_t *icono, const wchar_t *texto,
                                                  const wchar_t *tooltip, ArbolMenu_t *arbmenu);
VESTROL_API Componente_t *tbboton_creaSeparador(void);

VESTROL_API TbBoton_t *tbboton_getBoton(const Componente_t *comp);
VESTROL_API Componente_t *tbboton_getComp(const TbBoton_t *boton);
/* The toolbar the button was added to. */
VESTROL_API ToolBar_t *tbboton_getToolBar(const TbBoton_t *boton);

/* The button at a child index of the toolbar (required); an index past the
 * last is an internal error. */
VESTROL_API UBBOOL tbboton_estaPulsado(const ToolBar_t *toolbar, ubulong indice);
VESTROL_API void tbboton_setPulsado(ToolBar_t *toolbar, ubulong indice, UBBOOL pulsado);
VESTROL_API void tbboton_setActivo(ToolBar_t *toolbar, ubulong indice, UBBOOL activo);

/* A click: with the toolbar's native table, the button toggles and fires
 * its action (code 1); otherwise nothing. */
VESTROL_API void tbboton_hacerClick(TbBoton_t *boton);
VESTROL_API void tbboton_setDesplegable(TbBoton_t *boton);

/* The button's look (its style record, see vestrol/wncsscomp.h). */
VESTROL_API void tbboton_set_ancho_maximo_pixels_texto(TbBoton_t *boton, ubulong pixels);
VESTROL_API void tbboton_set_color_rgb_fondo_normal(TbBoton_t *boton, ubulong rgb);
VESTROL_API void tbboton_set_color_rgb_fondo_pulsado(TbBoton_t *boton, ubulong rgb);
VESTROL_API void tbboton_set_color_rgb_texto_normal(TbBoton_t *boton, ubulong rgb);
VESTROL_API void tbboton_set_color_rgb_texto_pulsado(TbBoton_t *boton, ubulong rgb);
VESTROL_API void tbboton_set_con_borde(TbBoton_t *boton, unsigned short borde1, unsigned short borde2);
VESTROL_API void tbboton_set_padding_lateral(TbBoton_t *boton, unsigned short pixels);
VESTROL_API void tbboton_set_round_radius(TbBoton_t *boton, unsigned short pixels);
VESTROL_API void tbboton_set_tipo_letra(TbBoton_t *boton, ubulong tipo_letra);
/* Frees the button's style record and takes *css (required) over. */
VESTROL_API void tbboton_set_css_extra_boton(TbBoton_t *boton, wncsscomp_t **css);

UB_END_C

#endif
