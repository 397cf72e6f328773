/* Static texts (kind IT_STTEXT) and separator lines (kind IT_LINEA_HORIZONTAL).
 *
 * Both kinds share the record StText_t and have no operations of their own in
 * the native layer: it reads the record's fields directly when it creates and
 * draws the window, so the order of the fields below is part of the interface.
 *
 * Colours hold red in the low byte (0x00BBGGRR); STTEXT_COLOR_DEFECTO asks for
 * the default colour. The font kind is the component's (0 plain, 1 bold,
 * 5 the link font). Every static text and line is made with the id "S", except
 * by sttext_creaSimpleConId. */
#ifndef VESTROL_STTEXT_H
#define VESTROL_STTEXT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

#define STTEXT_COLOR_DEFECTO 0xFFFFFFFFu
#define STTEXT_SIN_ANCHO_MAXIMO 0xFFFFFFFFu
#define STTEXT_SIN_ALTO 0xFFFFu

/* A line's length code: below 4000; 1005 makes the line vertical. */
#define STTEXT_LONGITUD_LIMITE 4000
#define STTEXT_LONGITUD_HORIZONTAL 10
#define STTEXT_LONGITUD_VERTICAL 1005
/* A line's thickness: below 50. */
#define STTEXT_GROSOR_LIMITE 50

/* Font kinds written into the component. */
#define STTEXT_LETRA_NORMAL 0
#define STTEXT_LETRA_NEGRITA 1
#define STTEXT_LETRA_ENLACE 5

/* The mouse cursor of a link. */
#define STTEXT_CURSOR_ENLACE 10

typedef struct StText_t StText_t;

struct StText_t {
    Componente_t *comp;
    ubulong justificacion;
    unsigned short ancho;
    unsigned short alto;               /* STTEXT_SIN_ALTO when not given */
    ubulong anchoMaximoCaracteres;     /* STTEXT_SIN_ANCHO_MAXIMO for none */
    ubulong anchoMaximoPixels;         /* STTEXT_SIN_ANCHO_MAXIMO for none */
    ubulong colorTexto;                /* STTEXT_COLOR_DEFECTO for the default colour */
    unsigned short longitud;           /* lines only */
    unsigned short grosor;             /* lines only */
    UBBOOL es_syslink;
    UBBOOL visitado;
    ubulong colorVisitado;
    ubulong colorTercero;
};

/* Core: a static text over the wide caption (copied; NULL as empty). */
VESTROL_API Componente_t *sttext_creaBase_u(const wchar_t *texto, ubulong justificacion, unsigned short ancho,
                                            UBBOOL es_syslink, ubulong tipoLetra, const char *id);
VESTROL_API Componente_t *sttext_creaBase(const char *texto, ubulong justificacion, unsigned short ancho,
                                          UBBOOL es_syslink, ubulong tipoLetra, const char *id);

/* Constructors; names without _u take 8-bit text. */
VESTROL_API Componente_t *sttext_crea(const char *texto, ubulong justificacion);
VESTROL_API Componente_t *sttext_crea_u(const wchar_t *texto, ubulong justificacion);
VESTROL_API Componente_t *sttext_creaEx(const char *texto, ubulong justificacion, unsigned short ancho);
VESTROL_API Componente_t *sttext_creaEx_u(const wchar_t *texto, ubulong justificacion, unsigned short ancho);
VESTROL_API Componente_t *sttext_creaSimple(const char *texto);
VESTROL_API Componente_t *sttext_creaSimple_u(const wchar_t *texto);
VESTROL_API Componente_t *sttext_creaSimpleConId(const wchar_t *texto, const char *id);
VESTROL_API Componente_t *sttext_creaNegrita(const char *texto);
VESTROL_API Componente_t *sttext_creaNegrita_u(const wchar_t *texto);
VESTROL_API Componente_t *sttext_creaNegritaConJustificacion(const char *texto, ubulong justificacion);
VESTROL_API Componente_t *sttext_creaNegritaConJustificacion_u(const wchar_t *texto, ubulong justificacion);
/* The image becomes the component's icon (taken over). */
VESTROL_API Componente_t *sttext_creaIcono(Imagen_t *imagen);
VESTROL_API Componente_t *sttext_creaIconoConTamanyo(Imagen_t *imagen, ubulong pixels);

/* Links: the caller's action receiver (taken over) runs first; after it the
 * link marks itself visited, unless the caller's receiver stopped the chain.
 * The simple form uses the plain font and keeps its colour once visited. */
VESTROL_API Componente_t *sttext_crea_enlace_u(const wchar_t *texto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *sttext_crea_enlace(const char *texto, ReceptorAccion_t *receptor);
VESTROL_API Componente_t *sttext_crea_enlace_sencillo_u(const wchar_t *texto, ReceptorAccion_t *receptor);

/* Lines; grueso 0 gives thickness 1, 1 gives thickness 2. */
VESTROL_API Componente_t *sttext_creaLinea(unsigned short longitud, unsigned short grosor);
VESTROL_API Componente_t *sttext_lineaHorizontal(unsigned short grueso);
VESTROL_API Componente_t *sttext_lineaHorizontalConTamanyo(unsigned short grueso, unsigned short longitud);
VESTROL_API Componente_t *sttext_lineaVertical(unsigned short grueso);

/* The record of a static text or line. */
VESTROL_API StText_t *sttext_getStText(const Componente_t *comp);
VESTROL_API Componente_t *sttext_getComp(const StText_t *sttext);

/* Setters; the record is required. */
VESTROL_API void sttext_justificacion(StText_t *sttext, ubulong justificacion);
/* One maximum width at a time: setting one clears the other. */
VESTROL_API void sttext_establaceAnchoMaximo(StText_t *sttext, ubulong caracteres);
VESTROL_API void sttext_establaceAnchoMaximoPixels(StText_t *sttext, ubulong pixels);
VESTROL_API void sttext_establaceAnchoYAlto(StText_t *sttext, unsigned short ancho, unsigned short alto);
/* The three colours become color. */
VESTROL_API void sttext_setColor(StText_t *sttext, ubulong color);
/* c1 the visited colour, c2 the text colour, c3 the third. */
VESTROL_API void sttext_setColoresEnlace(StText_t *sttext, ubulong c1, ubulong c2, ubulong c3);
VESTROL_API void sttext_setTipoLetra(StText_t *sttext, ubulong tipo);
/* The caption becomes the number. */
VESTROL_API void sttext_setNumeroULong(StText_t *sttext, ubulong n);
VESTROL_API void sttext_setNumero(StText_t *sttext, double valor, double precision);
/* As sttext_setNumero with the thousands separator. */
VESTROL_API void sttext_setMoneda(StText_t *sttext, double valor, double precision);

UB_END_C

#endif
