/* Toolbars: what the toolbar modules share (toolbar.cpp: records, hand-made
 * bars and buttons, drop-downs, ribbon panels; toolbar_arbmenu.cpp: bars
 * from menu trees; toolbar_icono.cpp: the built-in button icon). */
#ifndef VESTROL_MENUS_TOOLBAR_INT_H
#define VESTROL_MENUS_TOOLBAR_INT_H

#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>

struct toolbarimpl_t {
    toolbarimpl_anadeBoton_t anadeBoton;
    toolbarimpl_getCoordenadasBoton_t getCoordenadasBoton;
    toolbarimpl_func2_t func2;
};

/* Everything a toolbar is made with. */
struct toolbar_campos_t {
    UBBOOL con_aspecto_ribbon;
    ubulong estilo;
    UBBOOL indicador_tooltip;
    UBBOOL con_texto;
    UBBOOL estilo1;
    UBBOOL estilo2;
    UBBOOL texto_a_la_derecha;
    UBBOOL vertical;
    UBBOOL fondo_degradado;
};

/* A toolbar component with an empty text, the id and a children array. */
Componente_t *toolbar_crea_con_campos(const char *id, const toolbar_campos_t *campos);

/* Everything a button is made with; texts may be NULL (not set). */
struct tbboton_campos_t {
    const char *id;
    Imagen_t *icono;            /* taken over; may be NULL */
    const wchar_t *texto;
    const wchar_t *tooltip;
    const wchar_t *ayuda;
    const teclarap_t *tecla;    /* copied; may be NULL */
    UBBOOL ribbon;
    ubulong aspecto;
    UBBOOL desplegable;
    UBBOOL indicador_boton;
    UBBOOL sin_panel_interior;
    ReceptorAccion_t *receptor; /* taken over; may be NULL */
    UBBOOL receptor_al_principio;
    UBBOOL interruptor;
    UBBOOL separador;
    ArbolMenu_t *arbmenu_a_desplegar; /* held by a reference; may be NULL */
};

/* The fields of a plain button: aspect 12, nothing else. */
tbboton_campos_t tbboton_campos_vacios(const char *id);
Componente_t *tbboton_crea_con_campos(const tbboton_campos_t *campos);

/* The tooltip of a button made from an option: the tooltip when it has text,
 * else the text, else an empty text; outside the ribbon look a title with
 * text that differs, ignoring case, from it gives "title - tooltip". A new
 * text the caller frees. */
wchar_t *toolbar_tooltip(const wchar_t *titulo, const wchar_t *texto, const wchar_t *tooltip, UBBOOL ribbon);

/* The built-in icon "1" of buttons made from nodes without an icon. */
Imagen_t *toolbar_icono_defecto(void);

#endif
