/* Icon, cursor, background, border and style, context menu, drag-and-drop
 * registrations and content questions of a component.
 *
 * Background values (colorFondo): an RGB colour 0x00BBGGRR, or
 * COMP_FONDO_SIN_COLOR (no colour of its own), COMP_FONDO_TRANSPARENTE, or
 * COMP_FONDO_TEMA (the theme's panel colour, looked up when read so that it
 * follows theme changes). */
#ifndef VESTROL_VESTROL_ASPECTO_H
#define VESTROL_VESTROL_ASPECTO_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

#define COMP_FONDO_SIN_COLOR (-1)
#define COMP_FONDO_TRANSPARENTE (-2)
#define COMP_FONDO_TEMA (-3)

/* ---- Icon ---- */
VESTROL_API Imagen_t *comp_getIcono(const Componente_t *comp);
/* Takes the image (may be NULL) over and destroys the old one; when created
 * shows it and, when its size differs from the old one's, lays the component
 * out again in its parent. */
VESTROL_API void comp_setIcono(Componente_t *comp, Imagen_t *icono);

/* ---- Cursor ---- */
/* Stores the cursor id and hands it to a created window. */
VESTROL_API void comp_setCursor(Componente_t *comp, ubulong cursor);
/* As comp_setCursor, for the component's own window only. */
VESTROL_API void comp_setCursorComponente(Componente_t *comp, ubulong cursor);
/* comp_setCursor on the tree, parents first. */
VESTROL_API void comp_setCursorRecursivamente(Componente_t *comp, ubulong cursor);
/* Saves the present cursor; comp_ReponerCursor puts the last saved one back
 * (there must be one). */
VESTROL_API void comp_GuardarCursor(Componente_t *comp);
VESTROL_API void comp_ReponerCursor(Componente_t *comp);

/* ---- Background ---- */
/* Stores the value and redraws the component when its own flag is visible. */
VESTROL_API void comp_setColorFondo(Componente_t *comp, ubulong rgb);
/* The theme's panel colour. */
VESTROL_API void comp_setColorFondoOpaco(Componente_t *comp);
/* Transparent, when the kind can be; otherwise nothing. */
VESTROL_API void comp_setColorFondoTransparente(Componente_t *comp);
/* Children first over the tree: components without a colour of their own,
 * or with the theme's, become transparent where the kind allows it. */
VESTROL_API void comp_setColorFondoTransparenteHijos(Componente_t *comp);
/* CIERTO with the colour (rgb may be NULL) for an RGB value or the theme's
 * panel colour; FALSO without colour and when transparent. */
VESTROL_API UBBOOL comp_getColorFondo(const Componente_t *comp, ubulong *rgb);
/* The colour of the nearest of the component and its ancestors that has one;
 * atravesoTransparente (may be NULL) tells whether a transparent one was
 * passed on the way. */
VESTROL_API UBBOOL comp_getColorFondoRecursivamente(const Componente_t *comp, ubulong *rgb,
                                                    UBBOOL *atravesoTransparente);

/* ---- Border and style (read by the native layer) ---- */
/* Before the window is created only. */
VESTROL_API void comp_setTipoBorde(Componente_t *comp, ubulong tipo);
/* Border kind 1 with a border, 0 without. */
VESTROL_API void comp_setBorde(Componente_t *comp, UBBOOL conBorde);
/* ORs the bits into the additional native style (of the tree, parents first). */
VESTROL_API void comp_set_estilo_adicional(Componente_t *comp, ubulong bits);
VESTROL_API void comp_set_estilo_adicional_recursivamente(Componente_t *comp, ubulong bits);
VESTROL_API void comp_set_forzar_ownerdraw_borde(Componente_t *comp, UBBOOL forzar);
/* Before the window is created only. */
VESTROL_API void comp_set_invalida_area_cliente_antes_redibujo(Componente_t *comp, UBBOOL invalida);
/* Every panel of the tree, parents first, gets the toolbar gradient background. */
VESTROL_API void vestrol_set_fondo_con_gradiente_de_toolbar_recursivamente(Componente_t *comp);

/* ---- Context menu ---- */
/* Stores the menu node (not owned); the first time, a mouse receiver opens
 * it on a context-menu request. */
VESTROL_API void vestrol_estableceMenuContextual(Componente_t *comp, ArbolMenu_t *menu);

/* ---- Drag-and-drop registrations (destroyed with the component) ---- */
VESTROL_API void comp_nousar_anadeDestinoDeDrop(Componente_t *comp, void *registro);
/* Answers whether it is the component's first drag source. */
VESTROL_API UBBOOL comp_nousar_anadeFuenteDeDrag(Componente_t *comp, void *registro);

/* ---- Content questions ---- */
/* Some component of the tree shows content of its own (containers, bars,
 * tabs, scroll bars and track bars do not; a static text only with a
 * caption). Visibility is not considered. */
VESTROL_API UBBOOL vestrol_posee_contenido_visible_en_pantalla(Componente_t *comp);
/* The tree holds a component other than a panel, dialog, window panel, tab
 * control, horizontal line or MDI frame. */
VESTROL_API UBBOOL vestrol_posee_componente_puede_mostrar_datos(Componente_t *comp);
/* The visible part of the tree holds something to edit: anything but
 * containers, tab controls without checkable tabs and empty static texts. */
VESTROL_API UBBOOL vestrol_tiene_componente_edicion_visible_en_pantalla(Componente_t *comp);

UB_END_C

#endif
