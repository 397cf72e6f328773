/* The message line: a status strip with a left zone for messages and errors,
 * a right zone for a short state text, optional middle zones, and a progress
 * layer that replaces the zones while a task runs. Lines stack: the newest is
 * the current line, and the message functions write to it. */
#ifndef VESTROL_LINMSG_H
#define VESTROL_LINMSG_H

#include <vestrol/vstbase.h>
#include <vestrol/pnfondo.h>
#include <vestrol/progreso.h>
#include <companions/arr.h>
#include <companions/callback.h>

UB_BEGIN_C

typedef struct linmsg_t linmsg_t;
typedef struct linmsg_zona_t linmsg_zona_t;

/* A zone: an icon and a static text in the zone's panel. */
struct linmsg_zona_t {
    char *nombre;               /* the zone's id, also its panels' */
    Panel_t *panel_zona;        /* built with the line */
    Panel_t *panel_icono;       /* "ico", hidden until an icon is shown */
    Componente_t *comp_icono;
    pnfondo_datos_imagen_t *datos_icono; /* the icon panel's image */
    callback_t *callback;       /* run by a click on a clickable zone, with the dialog; may be NULL */
    UBBOOL callback_propio;     /* the zone destroys callback when it is replaced */
    Panel_t *panel_texto;
    Componente_t *comp_texto;   /* the static text */
    ublong tipo_mensaje;        /* 0 normal message, 2 error message */
    wchar_t *mensaje_defecto;   /* empty at start */
    wchar_t *tooltip_defecto;   /* may be NULL */
    Imagen_t *icono_defecto;    /* may be NULL */
    callback_t *callback_defecto; /* goes with the default icon; may be NULL */
    unsigned short ancho_texto; /* characters, 65535 free */
    unsigned short max_caracteres; /* longest text shown unshortened, 65535 no limit */
    UBBOOL ocultar_icono_sin_imagen; /* without an image the icon is hidden, not empty */
    ubulong color_fondo;        /* UB_ULONG_MAX none */
};

typedef struct linmsg_datos_progreso_t {
    ubulong hay_progreso_abierto;    /* open progress displays */
    ubulong esta_progreso_en_marcha; /* running bars */
} linmsg_datos_progreso_t;

struct linmsg_t {
    linmsg_zona_t *zona_izq;
    linmsg_zona_t *zona_der;
    ArrPuntero *zonas_intermedias; /* of linmsg_zona_t, may be NULL */
    linmsg_datos_progreso_t datos_progreso;
    Componente_t *sttext_progreso;
    Componente_t *barra_progreso;
    Panel_t *panel_capas; /* layer 0 the zones, layer 1 the progress */
    Panel_t *panel_infos;
    ArrPuntero *progresos; /* the open displays' handles */
};

/* A progress display of one line, from linmsg_abre_progreso_si_se_puede to
 * linmsg_cierra_progreso. Destroying the line while the display is open
 * leaves the handle empty: later calls with it do nothing but close it. */
typedef struct linmsg_progreso_t {
    linmsg_t *linmsg;
    Progreso_t *barra;
} linmsg_progreso_t;

/* Building. Styles: 0 right zone shown, the whole panel hidden; 1 right zone
 * shown; 2 right zone hidden; 3 right zone hidden, wrapped in a panel "plano".
 * The left zone is clickable in styles 0 to 2. Middle zones and a shown right
 * zone are set apart by one-pixel separators.
 * zonas (may be NULL): middle zones made with linmsg_crea_zona_der, taken over
 * (the caller's pointer is cleared). Colours ULONG_MAX for none. The line
 * becomes the current one and lives as long as the returned panel. */
VESTROL_API Panel_t *linmsg_panel(ubulong estilo);
VESTROL_API Panel_t *linmsg_panel_ex(ubulong estilo, unsigned short anchoDer, unsigned short maxDer, ArrPuntero **zonas,
                                     ubulong colorFondo, ubulong colorTexto);
/* A zone of ancho characters (65535 free) whose texts are shortened to max
 * characters (65535 no limit). */
VESTROL_API linmsg_zona_t *linmsg_crea_zona_der(const char *nombre, unsigned short ancho, unsigned short max);

/* Messages to the current line (an internal error without one). Nothing
 * changes while a progress bar runs on it, except met_set_mensaje_defecto. */
VESTROL_API void lin_mensaje_u(const wchar_t *texto);
VESTROL_API void lin_mensaje(const char *texto);
VESTROL_API void lin_borra_mensaje(void);
VESTROL_API void lin_2_mensaje(const wchar_t *men1, const wchar_t *men2);
/* A copy of the left zone's text (free with widestr_destruye), NULL while running. */
VESTROL_API void lin_ObtenerMsjYColores(wchar_t **msj);
VESTROL_API void lin_ReponeMsjYColores(const wchar_t *msj);
VESTROL_API void linmsg_set_mensaje_izq(const wchar_t *texto);
/* imagen (taken over, may be NULL) is the error's icon. */
VESTROL_API void linmsg_set_mensaje_izq_error(const wchar_t *texto, Imagen_t *imagen);
VESTROL_API void linmsg_set_mensaje_defecto_izq(const wchar_t *texto);
VESTROL_API void linmsg_muestra_mensaje_defecto_izq(void);
VESTROL_API void linmsg_set_mensaje_defecto_der(Imagen_t *imagen, const wchar_t *texto);
VESTROL_API void linmsg_set_mensaje_defecto_zona(linmsg_zona_t *zona, Imagen_t *imagen, const wchar_t *texto,
                                                 const wchar_t *tooltip);
VESTROL_API void linmsg_set_visible_zona(linmsg_zona_t *zona, UBBOOL visible);
/* The information panel above the strip shows panel (taken over; the one
 * shown before goes); the left zone's default icon becomes "info2", and a
 * click on a clickable left zone then shows or hides the information. */
VESTROL_API void linmsg_cambia_panel_info(Panel_t *panel);
VESTROL_API void met_set_mensaje_defecto(const wchar_t *izq, const wchar_t *der);
VESTROL_API void met_fin_mensaje(void);

/* The current line, NULL when none. */
VESTROL_API linmsg_t *linmsg_actual(void);

/* Progress. Opening disables the line's dialog and shows the progress layer;
 * the zones come back and the dialog is enabled again only when the last
 * bar of the line has ended or its last display has closed. */
VESTROL_API UBBOOL linmsg_abre_progreso_si_se_puede(linmsg_progreso_t **progreso);
VESTROL_API void linmsg_inicia_barra_progreso(linmsg_progreso_t *progreso, ubulong maximo);
VESTROL_API void linmsg_set_valor_barra_progreso(linmsg_progreso_t *progreso, ubulong valor);
VESTROL_API void linmsg_set_texto_barra_progreso(linmsg_progreso_t *progreso, const wchar_t *texto);
VESTROL_API void linmsg_fin_barra_progreso(linmsg_progreso_t *progreso);
VESTROL_API void linmsg_cierra_progreso(linmsg_progreso_t **progreso);
VESTROL_API UBBOOL linmsg_hay_algun_progreso_abierto(void);
VESTROL_API UBBOOL linmsg_hay_linea_mensajes(void);
VESTROL_API Dialogo_t *linmsg_get_dialogo_padre(void);
VESTROL_API Dialogo_t *linmsg_obten_dialogo_del_progreso(const linmsg_progreso_t *progreso);
VESTROL_API linmsg_progreso_t *linmsg_creaProgreso(linmsg_t *linmsg, Progreso_t *barra);

UB_END_C

#endif
