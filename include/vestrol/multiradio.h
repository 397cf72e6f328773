/* Multi-option radios (IT_MULTIRADIO): one native control showing a list of
 * options in rows or columns, one of them selected, each option with small
 * image buttons of its own (plain buttons or toggles) and, optionally, a
 * shared marker image. The native layer draws and scrolls the options and
 * reports selections and button clicks through the notification functions;
 * the selected index may be bound to an unsigned long of the caller.
 *
 * Options are appended before the window exists; afterwards they can only be
 * replaced whole. Every function checks the record's invariant on entry: by
 * rows the visible rows equal the rows, by columns the visible columns equal
 * the columns, and both visible counts and the text width are above 0. */
#ifndef VESTROL_MULTIRADIO_H
#define VESTROL_MULTIRADIO_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

typedef struct MultiRadio_t MultiRadio_t;
typedef struct mropcion mropcion;
typedef struct mropboton mropboton;

/* The kind record (the component's item); fields in this order. The count
 * of the direction not fixed is UB_ULONG_MAX. */
struct MultiRadio_t {
    Componente_t *comp;
    ubulong indiceSeleccionado;        /* UB_ULONG_MAX: none */
    UBBOOL porColumnas;
    ubulong numeroDeFilas, numeroDeColumnas;
    ubulong numeroDeFilasVisibles, numeroDeColumnasVisibles;
    ubulong anchoMaximoCaracteres;     /* UB_ULONG_MAX: no limit */
    Imagen_t *imagen_opcional;         /* owned copy, or NULL */
    ArrPuntero *opciones;              /* mropcion* */
};

/* An option: owned text, whether it shows the marker image, its buttons
 * (mropboton*, owned, possibly none). */
struct mropcion {
    wchar_t *texto;
    UBBOOL con_imagen;
    ArrPuntero *botones;
};

/* An option button. A toggle has an off image of the on image's size, an off
 * tooltip and a selection receiver; a plain button has an action receiver. */
struct mropboton {
    char *id;
    wchar_t *tooltip_on;
    Imagen_t *imagen_on;
    wchar_t *tooltip_off;
    Imagen_t *imagen_off;
    ReceptorAccion_t *receptor_pulsado;
    ReceptorSeleccion_t *receptor_interruptor;
    UBBOOL interruptor;
    UBBOOL pulsado;
};

/* ---- Native table (five operations, built by the native layer) ----
 * 0 whatever the native layer answers about an option (the record, the
 *   option index and sixteen further words of the caller's, unchanged);
 * 1 an option button was released by the program;
 * 2 not called by the library;
 * 3 the options or the layout changed;
 * 4 select an index.
 * Operations 1, 3 and 4 are called only while the window exists. */
typedef ubulong (*multiradio_dameDatosOpcion_t)(MultiRadio_t *multiradio, ubulong indice, void *d1, void *d2,
                                                void *d3, void *d4, void *d5, void *d6, void *d7, void *d8,
                                                void *d9, void *d10, void *d11, void *d12, void *d13, void *d14,
                                                void *d15, void *d16);
typedef void (*multiradio_desmarcaBoton_t)(MultiRadio_t *multiradio, ubulong indiceOpcion, mropboton *boton);
typedef void (*multiradio_reservada_t)(MultiRadio_t *multiradio);
typedef void (*multiradio_cambianOpciones_t)(MultiRadio_t *multiradio);
typedef void (*multiradio_seleccionaIndice_t)(MultiRadio_t *multiradio, ubulong indice);

typedef struct multiradioimpl_t {
    multiradio_dameDatosOpcion_t dame_datos_opcion;
    multiradio_desmarcaBoton_t desmarca_boton;
    multiradio_reservada_t reservada;
    multiradio_cambianOpciones_t cambian_opciones;
    multiradio_seleccionaIndice_t selecciona_indice;
} multiradioimpl_t;

/* A heap table of the five operations in argument order (memory companion). */
VESTROL_API void *multiradio_creaImpl(multiradio_dameDatosOpcion_t f0, multiradio_desmarcaBoton_t f1,
                                      multiradio_reservada_t f2, multiradio_cambianOpciones_t f3,
                                      multiradio_seleccionaIndice_t f4);

/* ---- Constructors (each returns the component) ----
 * By rows: filas rows (all visible), columnasVisibles visible columns; by
 * columns: columnas columns (all visible), filasVisibles visible rows. The
 * marker image, when given, is copied. With resultado given, the selection
 * starts at *resultado and acceptance writes the selected index there. */
VESTROL_API Componente_t *multiradio_creaPorFilas(const char *id, ubulong *resultado, ubulong filas,
                                                  ubulong columnasVisibles, const Imagen_t *imagen);
VESTROL_API Componente_t *multiradio_creaPorColumnas(const char *id, ubulong *resultado, ubulong columnas,
                                                     ubulong filasVisibles, const Imagen_t *imagen);

/* ---- Options and buttons ----
 * Only before the window exists. The array of buttons (may be NULL for none)
 * is taken over and the caller's pointer cleared; no two buttons of one
 * option may share an id; con_imagen needs the marker image. */
VESTROL_API void multiradio_anyadeOpcion_u(MultiRadio_t *multiradio, const wchar_t *texto, UBBOOL con_imagen,
                                           ArrPuntero **botones);
VESTROL_API void multiradio_anyadeOpcion(MultiRadio_t *multiradio, const char *texto, UBBOOL con_imagen,
                                         ArrPuntero **botones);
/* A new option: the text copied, the array of buttons (required) taken over. */
VESTROL_API mropcion *mropcion_crea(const wchar_t *texto, UBBOOL con_imagen, ArrPuntero **botones);

/* A plain button: the tooltip copied, the image taken over (pointer cleared),
 * the receiver taken over. */
VESTROL_API mropboton *mropboton_crea_boton_u(const char *id, const wchar_t *tooltip, Imagen_t **imagen,
                                              ReceptorAccion_t *receptor_pulsado);
VESTROL_API mropboton *mropboton_crea_boton(const char *id, const char *tooltip, Imagen_t **imagen,
                                            ReceptorAccion_t *receptor_pulsado);
/* A released toggle: both tooltips copied, both images (of one size) and the
 * receiver taken over. */
VESTROL_API mropboton *mropboton_crea_interruptor(const char *id, const wchar_t *tooltip_on, Imagen_t **imagen_on,
                                                  const wchar_t *tooltip_off, Imagen_t **imagen_off,
                                                  ReceptorSeleccion_t *receptor_interruptor);
/* The id and on image as stored and a new copy of the on tooltip; every
 * output is required. */
VESTROL_API void mropboton_dame_datos(const mropboton *boton, const char **id, const Imagen_t **imagen,
                                      wchar_t **tooltip);
/* The image to show now and whether the button shows pressed. */
VESTROL_API const Imagen_t *mropboton_dame_imagen_a_mostrar(const mropboton *boton, UBBOOL *pulsado);
/* The off tooltip of a released toggle, otherwise the on tooltip. */
VESTROL_API const wchar_t *mropboton_dame_tooltip(const mropboton *boton);
VESTROL_API UBBOOL mropboton_esta_pulsado(const mropboton *boton);
VESTROL_API void mropboton_destruye(mropboton **boton);

/* ---- Replacing the options (at any time) ----
 * The old options are destroyed, the new array (mropcion*) is taken over and
 * the caller's pointer cleared; the selected index (UB_ULONG_MAX or below the
 * number of new options) is stored as given. With a marker image, options
 * that all ask for it, or none of which does, lose the flag (the marker only
 * tells some options from others); without one no option may ask for it.
 * While the window exists the native layer is told and the component laid
 * out again. */
VESTROL_API void multiradio_cambia_opciones_corvanta(MultiRadio_t *multiradio, ArrPuntero **opciones,
                                                     ubulong indiceSeleccionado);
/* By rows the counts become filas, -, filas, columnasVisibles; by columns
 * -, columnas, filasVisibles, columnas (the other two are not used). */
VESTROL_API void multiradio_cambia_opciones_y_disposicion_corvanta(MultiRadio_t *multiradio, ArrPuntero **opciones,
                                                                   ubulong indiceSeleccionado, ubulong filas,
                                                                   ubulong columnas, ubulong filasVisibles,
                                                                   ubulong columnasVisibles);
/* The four counts stored as given. */
VESTROL_API void mropcion_cambia_opciones(MultiRadio_t *multiradio, ArrPuntero **opciones,
                                          ubulong indiceSeleccionado, ubulong filas, ubulong columnas,
                                          ubulong filasVisibles, ubulong columnasVisibles);

/* ---- Queries and setters ---- */
VESTROL_API MultiRadio_t *multiradio_getMultiRadio(const Componente_t *comp);
VESTROL_API Componente_t *multiradio_getComponente(const MultiRadio_t *multiradio);
VESTROL_API const Imagen_t *multiradio_getImagen(const MultiRadio_t *multiradio);
VESTROL_API ubulong multiradio_getIndiceSeleccionado(const MultiRadio_t *multiradio);
VESTROL_API ubulong multiradio_getAnchoMaximoCaracteres(const MultiRadio_t *multiradio);
/* Above 0 (UB_ULONG_MAX: no limit). */
VESTROL_API void multiradio_setAnchoMaximoCaracteres(MultiRadio_t *multiradio, ubulong anchoMaximoCaracteres);
/* The fixed count and, for the other direction, the number of options
 * divided by it rounded up; the visible counts, the number of options and
 * the selected index. The first five outputs are required. */
VESTROL_API void multiradio_getFilasYColumnas(const MultiRadio_t *multiradio, ubulong *filas, ubulong *columnas,
                                              ubulong *filasVisibles, ubulong *columnasVisibles,
                                              ubulong *numeroDeHijos, ubulong *indiceSeleccionado);
/* The option's fields as stored (each output may be NULL). */
VESTROL_API void multiradio_getHijo(const MultiRadio_t *multiradio, ubulong indice, const wchar_t **texto,
                                    UBBOOL *con_imagen, const ArrPuntero **botones);
/* The same, answering a new copy of the text. */
VESTROL_API wchar_t *multiradio_getDatosHijo(const MultiRadio_t *multiradio, ubulong indice, UBBOOL *con_imagen,
                                             const ArrPuntero **botones);
VESTROL_API wchar_t *multiradio_getTextoOpcion(const MultiRadio_t *multiradio, ubulong indice_opcion);
/* Operation 0 with the arguments unchanged (the table is required). */
VESTROL_API ubulong multiradio_dame_datos_opcion(MultiRadio_t *multiradio, ubulong indice, void *d1, void *d2,
                                                 void *d3, void *d4, void *d5, void *d6, void *d7, void *d8,
                                                 void *d9, void *d10, void *d11, void *d12, void *d13, void *d14,
                                                 void *d15, void *d16);
/* While the window exists, asks the native layer to select the index;
 * otherwise nothing (the record changes when the native layer reports it). */
VESTROL_API void multiradio_set_indice_seleccionado(MultiRadio_t *multiradio, ubulong indice);
/* Releases the button with that id in the first option that has one (there
 * must be one) and, while the window exists, tells the native layer. */
VESTROL_API void multiradio_desmarca_opcion(MultiRadio_t *multiradio, const char *id);

/* ---- From the native layer (codigo 0: by the user) ----
 * notificaDeSeleccion asks the selection receivers whether the selection may
 * move to indice and answers their verdict; nothing changes.
 * notificaSeleccion stores indice (below the number of options, or
 * UB_ULONG_MAX); for codigo 0 the action receivers run first without data
 * change; then the selection event with data change.
 * notificaPulsadoBoton: a toggle flips and tells its own receiver; a plain
 * button tells its own action receiver; nobody else hears it. */
VESTROL_API UBBOOL multiradio_notificaDeSeleccion(MultiRadio_t *multiradio, ubulong indice, unsigned short codigo);
VESTROL_API void multiradio_notificaSeleccion(MultiRadio_t *multiradio, ubulong indice, unsigned short codigo);
VESTROL_API void multiradio_notificaPulsadoBoton(MultiRadio_t *multiradio, ubulong indiceOpcion,
                                                 ubulong indiceBoton, unsigned short codigo);

UB_END_C

#endif
