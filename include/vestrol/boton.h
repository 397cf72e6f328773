/* Push buttons (IT_BOTON) and graphic buttons (IT_BOTON_GRAFICO): one kind
 * record, Boton_t, shared by both kinds.
 *
 * The record keeps the whole appearance from creation on; the native layer
 * reads it through the getters below when it creates and draws the window.
 * The appearance codes (justification, placement of image and text, border,
 * background, image and visibility styles, margin) are only stored and read
 * back: their meaning belongs to the native layer. */
#ifndef VESTROL_BOTON_H
#define VESTROL_BOTON_H

#include <vestrol/vstbase.h>

#include <stdint.h>

UB_BEGIN_C

typedef struct Boton_t Boton_t;
typedef struct BotonGrupo_t BotonGrupo_t;

/* Functions of the view a drawing button shows. */
typedef void (*boton_funcionVentanaVista_t)(void *vista);
typedef void (*boton_funcionSetEscala_t)(void *vista, uintptr_t escala);
typedef double (*boton_funcionConversionVista_t)(const void *vista, double valor);

/* The kind's one native operation (the native layer gives the arguments and
 * the result their meaning). */
typedef Imagen_t *(*boton_dameImagenFondoBotonSelector_t)(ubulong a, UBBOOL b, ubulong c);

/* The kind table built by the native layer: one slot. */
typedef struct botonimpl_t {
    boton_dameImagenFondoBotonSelector_t dame_imagen_fondo_boton_selector;
} botonimpl_t;

/* The kind record (the component's item); fields in this order. */
struct Boton_t {
    Componente_t *comp;
    BotonGrupo_t *grupo;
    UBBOOL es_boton_con_dibujo;
    UBBOOL esBotonDefecto;
    UBBOOL pequeno;
    ubulong justificacion;
    Imagen_t *iconoComplementario;
    ubulong anchoMinimo, altoMinimo;
    ubulong ancho, alto;
    ubulong posicionImagenYTexto;
    ubulong tipo_borde, tipo_fondo, tipo_imagen, tipo_visibilidad;
    ubulong margen;
    void *vistaAsociada;
    boton_funcionVentanaVista_t cierraVent;
    boton_funcionVentanaVista_t abreVent;
    boton_funcionSetEscala_t funcionSetEscala;
    ubulong colorTexto;
};

/* ---- Constructors: each returns the new button's component ----
 * id and texto are required (an empty text for an image-only button). A
 * default size is given whole or not at all: ancho 0 requires alto 0, and a
 * non-zero ancho requires alto above 0. The receiver, when given, is taken
 * over. grafico CIERTO gives IT_BOTON_GRAFICO, otherwise IT_BOTON. */
VESTROL_API Componente_t *boton_creaBase_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                           ubulong anchoMinimo, ubulong altoMinimo, BotonGrupo_t *grupo,
                                           UBBOOL pequeno, ubulong ancho, ubulong alto, UBBOOL grafico,
                                           ubulong posicionImagenYTexto, ubulong tipo_borde, ubulong tipo_fondo,
                                           ubulong tipo_imagen, ubulong tipo_visibilidad, ubulong margen,
                                           UBBOOL es_boton_con_dibujo);
VESTROL_API Componente_t *boton_creaBase(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                         ubulong anchoMinimo, ubulong altoMinimo, BotonGrupo_t *grupo,
                                         UBBOOL pequeno, ubulong ancho, ubulong alto, UBBOOL grafico,
                                         ubulong posicionImagenYTexto, ubulong tipo_borde, ubulong tipo_fondo,
                                         ubulong tipo_imagen, ubulong tipo_visibilidad, ubulong margen,
                                         UBBOOL es_boton_con_dibujo);
/* A push button: no minimum height, no styles, margin 2, no drawing. */
VESTROL_API Componente_t *boton_creaSimple(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                           ubulong anchoMinimo, UBBOOL pequeno, BotonGrupo_t *grupo, ubulong ancho,
                                           ubulong alto);
VESTROL_API Componente_t *boton_creaSimple_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                             ubulong anchoMinimo, UBBOOL pequeno, BotonGrupo_t *grupo,
                                             ubulong ancho, ubulong alto);

VESTROL_API Componente_t *boton_crea(const char *id, const char *texto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_crea_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_creaEx(const char *id, const char *texto, ReceptorAccion_t *receptor,
                                       unsigned short anchoMinimo);
VESTROL_API Componente_t *boton_creaEx_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                         unsigned short anchoMinimo);
VESTROL_API Componente_t *boton_creaPequeno(const char *id, const char *texto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_creaPequeno_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor);
/* A toggle, unmarked. */
VESTROL_API Componente_t *boton_creaInterruptor(const char *id, const char *texto, ReceptorAccion_t *receptor);
/* Image-only buttons; the component takes the image over. */
VESTROL_API Componente_t *boton_creaIcono(const char *id, Imagen_t *imagen, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_creaIconoConTamanyo(const char *id, Imagen_t *imagen, ReceptorAccion_t *receptor,
                                                    ubulong ancho, ubulong alto);
/* A flat graphic image button (border 2, background 1, image 1, visibility 1, margin 1). */
VESTROL_API Componente_t *boton_creaIconoPlanoConTamanyo(const char *id, Imagen_t *imagen,
                                                         ReceptorAccion_t *receptor, ubulong ancho, ubulong alto);
/* Graphic buttons with text and image (the image is taken over). */
VESTROL_API Componente_t *boton_creaConImagen(const char *id, const char *texto, Imagen_t *imagen,
                                              ubulong posicionImagenYTexto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_creaConImagen_u(const char *id, const wchar_t *texto, Imagen_t *imagen,
                                                ubulong posicionImagenYTexto, ReceptorAccion_t *receptor);
/* Every appearance code given; imagen may be NULL. */
VESTROL_API Componente_t *boton_creaConAspecto(const char *id, const char *texto, Imagen_t *imagen,
                                               ubulong posicionImagenYTexto, ubulong tipo_borde,
                                               ubulong tipo_fondo, ubulong tipo_imagen, ubulong tipo_visibilidad,
                                               ubulong margen, ubulong anchoMinimo, ubulong altoMinimo,
                                               ReceptorAccion_t *receptor);
VESTROL_API Componente_t *boton_creaConAspecto_u(const char *id, const wchar_t *texto, Imagen_t *imagen,
                                                 ubulong posicionImagenYTexto, ubulong tipo_borde,
                                                 ubulong tipo_fondo, ubulong tipo_imagen, ubulong tipo_visibilidad,
                                                 ubulong margen, ubulong anchoMinimo, ubulong altoMinimo,
                                                 ReceptorAccion_t *receptor);
/* A graphic drawing button of ancho by alto (minimum and default size) on background colour 0. */
VESTROL_API Componente_t *boton_creaParaDibujo(const char *id, const char *texto, ubulong ancho, ubulong alto,
                                               ReceptorAccion_t *receptor);

/* ---- Getters and setters (the record or component must be given) ---- */
/* The component must be of kind IT_BOTON or IT_BOTON_GRAFICO. */
VESTROL_API Boton_t *boton_getBoton(const Componente_t *comp);
VESTROL_API Componente_t *boton_getComponente(const Boton_t *boton);
VESTROL_API BotonGrupo_t *boton_getGrupo(const Boton_t *boton);
VESTROL_API UBBOOL boton_esBotonDefecto(const Boton_t *boton);
VESTROL_API UBBOOL boton_esBotonPequeno(const Boton_t *boton);
VESTROL_API UBBOOL boton_es_boton_con_dibujo(const Boton_t *boton);
/* Only before the component has its window (the native layer reads the flag
 * when it creates the dialog's windows). */
VESTROL_API void boton_setBotonDefecto(Componente_t *comp);
/* Marks the component for the dialog's access-key pass. */
VESTROL_API void boton_setTeclaRapida(Boton_t *boton);
VESTROL_API void boton_justificaBoton(Boton_t *boton, ubulong justificacion);
VESTROL_API ubulong boton_get_justificacion(const Boton_t *boton);
/* The default size, stored as given. */
VESTROL_API void boton_setTamano(Boton_t *boton, ubulong ancho, ubulong alto);
VESTROL_API void boton_tamanyoDefecto(const Boton_t *boton, ubulong *ancho, ubulong *alto);
VESTROL_API void boton_tamanyoMinimo(const Boton_t *boton, ubulong *anchoMinimo, ubulong *altoMinimo);
/* Left and top border widths and the client size (outer size less borders);
 * every output is required. */
VESTROL_API void boton_getTamano(Boton_t *boton, ublong *izquierda, ublong *arriba, ubulong *ancho, ubulong *alto);
VESTROL_API ubulong boton_dame_borde(const Boton_t *boton);
VESTROL_API ubulong boton_dame_margen(const Boton_t *boton);
VESTROL_API ubulong boton_posicion_imagen_y_texto(const Boton_t *boton);
VESTROL_API void boton_dame_aspecto(const Boton_t *boton, ubulong *tipo_borde, ubulong *tipo_fondo,
                                    ubulong *tipo_imagen, ubulong *tipo_visibilidad, ubulong *justificacion);
/* UB_ULONG_MAX: the default colour. */
VESTROL_API void boton_estableceColorTexto(Boton_t *boton, ubulong rgb);
VESTROL_API ubulong boton_dameColorTexto(const Boton_t *boton);
/* Takes the caller's image over (its pointer is cleared); an earlier one is released. */
VESTROL_API void boton_setIconoComplementario(Boton_t *boton, Imagen_t **imagen);
VESTROL_API Imagen_t *boton_dameIconoComplementario(const Boton_t *boton);
VESTROL_API void boton_setToolTip(Componente_t *comp, const char *texto);
VESTROL_API void boton_setToolTip_u(Componente_t *comp, const wchar_t *texto);

/* ---- Drawing buttons and their view ----
 * The view (required) and its functions are stored; the two conversion
 * functions are accepted and not kept. */
VESTROL_API void boton_setFuncionPixelsMetros(Boton_t *boton, void *vistaAsociada,
                                              boton_funcionConversionVista_t pixelsAMetros,
                                              boton_funcionConversionVista_t metrosAPixels,
                                              boton_funcionSetEscala_t funcionSetEscala,
                                              boton_funcionVentanaVista_t cierraVent,
                                              boton_funcionVentanaVista_t abreVent);
/* From the native layer: the window opened (the view's open function runs
 * when a view is associated) or closed (its close function runs and the
 * association is dropped). */
VESTROL_API void boton_notificaAbrirVentana(Boton_t *boton);
VESTROL_API void boton_notificaCerrarVentana(Boton_t *boton);
/* A drawing button only; the scale reaches the associated view unchanged. */
VESTROL_API void boton_setEscalaDibujo(Boton_t *boton, uintptr_t escala);

/* ---- Kind table ----
 * Built by the native layer; a heap block of one slot, owned by the caller
 * (the toolkit's cached table of IT_BOTON_GRAFICO keeps it as its data). */
VESTROL_API void *boton_creaImpl(boton_dameImagenFondoBotonSelector_t dame_imagen_fondo_boton_selector);
/* Forwards to the kind-level operation (the table and its slot must exist). */
VESTROL_API Imagen_t *boton_dame_imagen_fondo_boton_selector(ubulong a, UBBOOL b, ubulong c);

UB_END_C

#endif
