/* Multi-option radios.
 *
 * The record is the whole state: the native layer reads the options through
 * the getters when it builds its window and reports the user's selections
 * and button clicks back. The kind table is read through the component
 * whether or not the window exists; operation 0 (the native layer's own
 * answers about an option) may be asked at any time, every other operation
 * only while the window exists.
 *
 * Option buttons are records of their own, owned by their option; a button's
 * receiver is told alone, never the component's receivers. */
#define VST_LUGAR "multiradio (VESTROL.DLL)"
#include <vestrol/multiradio.h>
#include "core/texto_ancho.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/imagen.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>


/* ---- Option buttons ---- */

static void mropboton_valida(const mropboton *boton)
{
    // The invariant of a button: a toggle carries receptor_interruptor and a second image and
    // tooltip for its off state, while a plain button carries receptor_pulsado alone. Both
    // creators end with this check and the accessors start with it, so a half-filled button is
    // caught before it is used.
    vst_assert_no_null(boton);
    vst_assert_no_null(boton->id);
    vst_assert_no_null(boton->imagen_on);
    vst_assert_no_null(boton->tooltip_on);
    if (boton->interruptor == CIERTO) {
        vst_assert_no_null(boton->receptor_interruptor);
        vst_assert_no_null(boton->imagen_off);
        vst_assert_no_null(boton->tooltip_off);
        // Both faces of a toggle must have the same width and height, so swapping one for the
        // other never changes the room the button takes up.
        ubulong ancho_on = 0, alto_on = 0, ancho_off = 0, alto_off = 0;
        imagen_getDimension(boton->imagen_on, &ancho_on, &alto_on);
        imagen_getDimension(boton->imagen_off, &ancho_off, &alto_off);
        vst_assert(ancho_on == ancho_off);
        vst_assert(alto_on == alto_off);
    } else {
        vst_assert_no_null(boton->receptor_pulsado);
    }
}

// Moves an image out of the caller's variable: the pointer is returned and the variable set to
// NULL, which leaves the button as the single owner.
static Imagen_t *i_toma_imagen(Imagen_t **imagen)
{
    vst_assert_no_null(imagen);
    vst_assert_no_null(*imagen);
    Imagen_t *tomada = *imagen;
    *imagen = NULL;
    return tomada;
}

// Creates a plain button. The id and tooltip are copied and the image is moved out of the caller's
// variable. The receiver is also taken over, but since it arrives by value the caller's own
// pointer is not cleared; the caller must not destroy it, because mropboton_destruye will.
mropboton *mropboton_crea_boton_u(const char *id, const wchar_t *tooltip, Imagen_t **imagen,
                                  ReceptorAccion_t *receptor_pulsado)
{
    vst_assert_no_null(id);
    vst_assert_no_null(tooltip);
    vst_assert_no_null(imagen);
    vst_assert_no_null(*imagen);
    vst_assert_no_null(receptor_pulsado);
    // Zeroed memory matters here: the off image and the toggle receiver are never set for a plain
    // button, and mropboton_destruye relies on finding them NULL.
    mropboton *boton = UBIXSPY_CALLOC(1, mropboton);
    boton->id = cad_copia_cadena(id);
    boton->tooltip_on = widestr_copia(tooltip);
    boton->imagen_on = i_toma_imagen(imagen);
    boton->receptor_pulsado = receptor_pulsado;
    boton->interruptor = FALSO;
    boton->pulsado = FALSO;
    mropboton_valida(boton);
    return boton;
}

// Narrow-text variant. The converted tooltip lives only until this function returns, which is
// enough because mropboton_crea_boton_u keeps a copy of its own.
mropboton *mropboton_crea_boton(const char *id, const char *tooltip, Imagen_t **imagen,
                                ReceptorAccion_t *receptor_pulsado)
{
    vst_assert_no_null(tooltip);
    TextoAncho tooltipU(tooltip);
    return mropboton_crea_boton_u(id, tooltipU.get(), imagen, receptor_pulsado);
}

mropboton *mropboton_crea_interruptor(const char *id, const wchar_t *tooltip_on, Imagen_t **imagen_on,
                                      const wchar_t *tooltip_off, Imagen_t **imagen_off,
                                      ReceptorSeleccion_t *receptor_interruptor)
{
    vst_assert_no_null(id);
    vst_assert_no_null(tooltip_on);
    vst_assert_no_null(tooltip_off);
    vst_assert_no_null(imagen_on);
    vst_assert_no_null(*imagen_on);
    vst_assert_no_null(imagen_off);
    vst_assert_no_null(*imagen_off);
    vst_assert_no_null(receptor_interruptor);
    /* The sizes are checked before anything is taken over, so a refused
     * toggle leaves the caller's images and receiver with the caller. */
    ubulong ancho_on = 0, alto_on = 0, ancho_off = 0, alto_off = 0;
    imagen_getDimension(*imagen_on, &ancho_on, &alto_on);
    imagen_getDimension(*imagen_off, &ancho_off, &alto_off);
    vst_assert(ancho_on == ancho_off);
    vst_assert(alto_on == alto_off);
    mropboton *boton = UBIXSPY_CALLOC(1, mropboton);
    boton->id = cad_copia_cadena(id);
    boton->tooltip_on = widestr_copia(tooltip_on);
    // The two image arguments must be separate variables holding separate images. Taking the first
    // one sets its variable to NULL, so passing the same variable twice would stop at the check
    // when the second is taken.
    boton->imagen_on = i_toma_imagen(imagen_on);
    boton->tooltip_off = widestr_copia(tooltip_off);
    boton->imagen_off = i_toma_imagen(imagen_off);
    boton->receptor_interruptor = receptor_interruptor;
    boton->interruptor = CIERTO;
    // A new toggle starts in the off state, so its off image and off tooltip are the first ones
    // shown.
    boton->pulsado = FALSO;
    mropboton_valida(boton);
    return boton;
}

// The id and the image are lent and stay with the button, while the tooltip is a fresh copy that
// the caller must free. The data are those of the on face, even for a toggle that is off; the
// current face comes from mropboton_dame_imagen_a_mostrar and mropboton_dame_tooltip.
void mropboton_dame_datos(const mropboton *boton, const char **id, const Imagen_t **imagen, wchar_t **tooltip)
{
    mropboton_valida(boton);
    vst_assert_no_null(id);
    vst_assert_no_null(imagen);
    vst_assert_no_null(tooltip);
    *id = boton->id;
    *imagen = boton->imagen_on;
    *tooltip = widestr_copia(boton->tooltip_on);
}

// Chooses the face by state: a plain button has just one image and reports FALSO, a toggle gives
// imagen_on while pressed and imagen_off otherwise. The image returned still belongs to the
// button.
const Imagen_t *mropboton_dame_imagen_a_mostrar(const mropboton *boton, UBBOOL *pulsado)
{
    mropboton_valida(boton);
    vst_assert_no_null(pulsado);
    if (boton->interruptor == FALSO) {
        *pulsado = FALSO;
        return boton->imagen_on;
    }
    *pulsado = boton->pulsado;
    return boton->pulsado == CIERTO ? boton->imagen_on : boton->imagen_off;
}

// Follows the same choice as the image, so tooltip and face agree. The text is lent, unlike the
// copy handed out by mropboton_dame_datos.
const wchar_t *mropboton_dame_tooltip(const mropboton *boton)
{
    mropboton_valida(boton);
    if (boton->interruptor == CIERTO && boton->pulsado == FALSO)
        return boton->tooltip_off;
    return boton->tooltip_on;
}

// Only meaningful for toggles: a plain button is created with FALSO, and a click on it does not
// touch the flag.
UBBOOL mropboton_esta_pulsado(const mropboton *boton)
{
    mropboton_valida(boton);
    return boton->pulsado;
}

// Takes the address of the pointer so that it can serve as the element destructor when an option
// destroys its array of buttons.
void mropboton_destruye(mropboton **boton)
{
    vst_assert_no_null(boton);
    mropboton *b = *boton;
    vst_assert_no_null(b);
    ubixstr_destruye(&b->id);
    imagen_destruye_opcional(&b->imagen_on);
    imagen_destruye_opcional(&b->imagen_off);
    widestr_destruye(&b->tooltip_on);
    widestr_destruye(&b->tooltip_off);
    // A valid button has one of the two receivers, depending on its kind, so each is tested before
    // it is destroyed.
    if (b->receptor_pulsado != NULL)
        rcpaccion_destruye(&b->receptor_pulsado);
    if (b->receptor_interruptor != NULL)
        rcpitsel_destruye(&b->receptor_interruptor);
    UBIXSPY_FREE(boton, mropboton);
}

static UBBOOL mropboton_son_botones_con_el_mismo_id(const mropboton *boton1, const mropboton *boton2)
{
    return cad_cadenas_iguales(boton1->id, boton2->id);
}

/* No two buttons of one array share an id. */
static void i_comprueba_ids(const ArrPuntero *botones)
{
    ubulong num = arr_NumElemsPuntero(botones);
    for (ubulong i = 0; i < num; i++) {
        const mropboton *boton1 = arr_GetPunteroConTipo(botones, i, mropboton);
        mropboton_valida(boton1);
        // Starting at i + 1 compares each pair once: three buttons give (0,1), (0,2) and (1,2).
        // The outer loop also validates every button, including the last one, which has no partner
        // left.
        for (ubulong j = i + 1; j < num; j++) {
            const mropboton *boton2 = arr_GetPunteroConTipo(botones, j, mropboton);
            vst_assert(mropboton_son_botones_con_el_mismo_id(boton1, boton2) == FALSO);
        }
    }
}

/* ---- Options ---- */

mropcion *mropcion_crea(const wchar_t *texto, UBBOOL con_imagen, ArrPuntero **botones)
{
    // The text is copied, but the button array is moved into the option and the caller's pointer
    // cleared. Ids are not checked here; multiradio_anyadeOpcion_u does that before calling, and
    // mropcion_cambia_opciones does it when the options are handed over.
    vst_assert_no_null(texto);
    vst_assert_no_null(botones);
    vst_assert_no_null(*botones);
    mropcion *opcion = UBIXSPY_MALLOC(mropcion);
    opcion->texto = widestr_copia(texto);
    // Any non-zero value becomes CIERTO, because later code compares the flag with CIERTO and
    // would miss other values.
    opcion->con_imagen = con_imagen != FALSO ? CIERTO : FALSO;
    opcion->botones = *botones;
    *botones = NULL;
    return opcion;
}

static void mropcion_destruye(mropcion **opcion)
{
    vst_assert_no_null(opcion);
    vst_assert_no_null(*opcion);
    widestr_destruye(&(*opcion)->texto);
    // The buttons go with their option, and with them their images, tooltips and receivers.
    arr_DestruyeEstructurasConTipo(&(*opcion)->botones, mropboton_destruye, mropboton);
    UBIXSPY_FREE(opcion, mropcion);
}

/* ---- Record ---- */

static void multiradio_compruebaInvariante(const MultiRadio_t *multiradio)
{
    // One direction is fixed and the other grows with the options. In the fixed direction
    // everything is visible, so the visible count equals the total. As visible counts must be
    // above zero, the fixed total is above zero too, which multiradio_getFilasYColumnas needs when
    // it divides by it.
    vst_assert_no_null(multiradio);
    vst_assert_no_null(multiradio->comp);
    vst_assert_no_null(multiradio->opciones);
    if (multiradio->porColumnas == CIERTO)
        vst_assert(multiradio->numeroDeColumnasVisibles == multiradio->numeroDeColumnas);
    else
        vst_assert(multiradio->numeroDeFilasVisibles == multiradio->numeroDeFilas);
    vst_assert(multiradio->numeroDeFilasVisibles > 0);
    vst_assert(multiradio->numeroDeColumnasVisibles > 0);
    vst_assert(multiradio->anchoMaximoCaracteres > 0);
}

// Handed to comp_crea as the destructor of the item, so the component owns the record. That is why
// multiradio->comp is not destroyed here.
static void multiradio_destruye(void **item)
{
    vst_assert_no_null(item);
    MultiRadio_t *multiradio = static_cast<MultiRadio_t *>(*item);
    vst_assert_no_null(multiradio);
    arr_DestruyeEstructurasConTipo(&multiradio->opciones, mropcion_destruye, mropcion);
    imagen_destruye_opcional(&multiradio->imagen_opcional);
    UBIXSPY_FREE(item, MultiRadio_t);
}

static UBBOOL multiradio_gestionDato(void *dato, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    ubulong *resultado = static_cast<ubulong *>(dato);
    vst_assert_no_null(resultado);
    // Copies the selected index into the variable bound at creation and returns CIERTO only if
    // that changed its value. When nothing is selected, the variable receives UB_ULONG_MAX.
    const MultiRadio_t *multiradio = multiradio_getMultiRadio(comp);
    if (*resultado == multiradio->indiceSeleccionado)
        return FALSO;
    *resultado = multiradio->indiceSeleccionado;
    return CIERTO;
}

static Componente_t *multiradio_creaBase(const char *id, ubulong *resultado, UBBOOL porColumnas, ubulong filas,
                                         ubulong columnas, ubulong filasVisibles, ubulong columnasVisibles,
                                         const Imagen_t *imagen)
{
    vst_assert_no_null(id);
    /* The counts are checked before anything is made. */
    vst_assert(filasVisibles > 0);
    vst_assert(columnasVisibles > 0);
    MultiRadio_t *multiradio = UBIXSPY_CALLOC(1, MultiRadio_t);
    multiradio->porColumnas = porColumnas;
    multiradio->numeroDeFilas = filas;
    multiradio->numeroDeColumnas = columnas;
    multiradio->numeroDeFilasVisibles = filasVisibles;
    multiradio->numeroDeColumnasVisibles = columnasVisibles;
    // The largest value satisfies the rule that the width is above zero and stays until
    // multiradio_setAnchoMaximoCaracteres replaces it.
    multiradio->anchoMaximoCaracteres = UB_ULONG_MAX;
    // The marker image is copied, so the caller keeps its own; the images of option buttons are
    // taken over instead.
    multiradio->imagen_opcional = imagen != NULL ? imagen_copia(imagen) : NULL;
    multiradio->opciones = arr_CreaPunteroConTipo(0, mropcion);
    // UB_ULONG_MAX stands for no selection. A starting index from the bound variable cannot be
    // compared with the number of options yet, since the list is still empty.
    multiradio->indiceSeleccionado = resultado != NULL ? *resultado : UB_ULONG_MAX;
    // Record and component point at each other, and the invariant demands a component, so the
    // check can only run after this line.
    multiradio->comp = comp_crea(IT_MULTIRADIO, multiradio, L"", id, NULL, multiradio_destruye);
    comp_setTabStop(multiradio->comp, CIERTO);
    // The address itself is kept for multiradio_gestionDato, so the caller's variable must stay
    // valid for as long as the component may use it.
    if (resultado != NULL)
        comp_nousar_setGestionDato(multiradio->comp, multiradio_gestionDato, resultado);
    multiradio_compruebaInvariante(multiradio);
    return multiradio->comp;
}

Componente_t *multiradio_creaPorFilas(const char *id, ubulong *resultado, ubulong filas, ubulong columnasVisibles,
                                      const Imagen_t *imagen)
{
    // The rows are fixed and the columns follow from the number of options, so their total is
    // stored as UB_ULONG_MAX. With 3 rows and 2 visible columns the record holds 3 rows, 3 visible
    // rows and 2 visible columns.
    return multiradio_creaBase(id, resultado, FALSO, filas, UB_ULONG_MAX, filas, columnasVisibles, imagen);
}

Componente_t *multiradio_creaPorColumnas(const char *id, ubulong *resultado, ubulong columnas,
                                         ubulong filasVisibles, const Imagen_t *imagen)
{
    // The mirror case: columns are fixed, so the visible columns equal them, and the total of rows
    // is left at UB_ULONG_MAX.
    return multiradio_creaBase(id, resultado, CIERTO, UB_ULONG_MAX, columnas, filasVisibles, columnas, imagen);
}

MultiRadio_t *multiradio_getMultiRadio(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The item is an untyped pointer, so the component's type must be confirmed before the cast
    // gives it a meaning.
    vst_assert(comp->tipo == IT_MULTIRADIO);
    MultiRadio_t *multiradio = static_cast<MultiRadio_t *>(comp->item);
    multiradio_compruebaInvariante(multiradio);
    return multiradio;
}

void *multiradio_creaImpl(multiradio_dameDatosOpcion_t f0, multiradio_desmarcaBoton_t f1, multiradio_reservada_t f2,
                          multiradio_cambianOpciones_t f3, multiradio_seleccionaIndice_t f4)
{
    // Packs the native layer's functions into the table that i_impl later reads back. The order of
    // the arguments is the contract: f0 answers questions about an option, f1 unmarks a button, f3
    // hears of new options and f4 selects an index.
    multiradioimpl_t *impl = UBIXSPY_MALLOC(multiradioimpl_t);
    impl->dame_datos_opcion = f0;
    impl->desmarca_boton = f1;
    impl->reservada = f2;
    impl->cambian_opciones = f3;
    impl->selecciona_indice = f4;
    return impl;
}

static const multiradioimpl_t *i_impl(const MultiRadio_t *multiradio)
{
    return static_cast<const multiradioimpl_t *>(comp_getDatosImpl(multiradio->comp));
}

/* The table while the window exists, else NULL. */
static const multiradioimpl_t *i_impl_con_ventana(const MultiRadio_t *multiradio)
{
    // Callers take NULL to mean that there is nobody to tell and leave it at the change in the
    // record. Once the window exists, a missing table is an error.
    if (multiradio->comp->creado != CIERTO)
        return NULL;
    const multiradioimpl_t *impl = i_impl(multiradio);
    vst_assert_no_null(impl);
    return impl;
}

/* ---- Options ---- */

void multiradio_anyadeOpcion_u(MultiRadio_t *multiradio, const wchar_t *texto, UBBOOL con_imagen,
                               ArrPuntero **botones)
{
    multiradio_compruebaInvariante(multiradio);
    // Options are added one at a time only before the window exists, as nothing here informs the
    // native layer. Later changes go through mropcion_cambia_opciones, which does.
    vst_assert(multiradio->comp->creado == FALSO);
    vst_assert_no_null(texto);
    if (con_imagen != FALSO)
        vst_assert_no_null(multiradio->imagen_opcional);
    /* Every check comes before the caller's array is taken over. */
    if (botones != NULL && *botones != NULL)
        i_comprueba_ids(*botones);
    // Both a NULL argument and a pointer to NULL mean no buttons. An empty array takes their
    // place, so every option has an array and the loops over buttons need no NULL test;
    // mropcion_crea then clears this local pointer instead of the caller's.
    ArrPuntero *vacio = NULL;
    if (botones == NULL || *botones == NULL) {
        vacio = arr_CreaPunteroConTipo(0, mropboton);
        botones = &vacio;
    }
    arr_AppendPunteroConTipo(multiradio->opciones, mropcion_crea(texto, con_imagen, botones), mropcion);
}

void multiradio_anyadeOpcion(MultiRadio_t *multiradio, const char *texto, UBBOOL con_imagen, ArrPuntero **botones)
{
    vst_assert_no_null(texto);
    // The wide text has to outlive only the call below, where the option makes its copy.
    TextoAncho textoU(texto);
    multiradio_anyadeOpcion_u(multiradio, textoU.get(), con_imagen, botones);
}

/* The checks of a new set of options, before anything changes. */
static void i_comprueba_opciones(const MultiRadio_t *multiradio, const ArrPuntero *opciones,
                                 ubulong indiceSeleccionado)
{
    ubulong num = arr_NumElemsPuntero(opciones);
    // With 4 options the accepted indexes are 0 to 3, or UB_ULONG_MAX for none. An empty set
    // therefore accepts UB_ULONG_MAX alone.
    vst_assert(indiceSeleccionado == UB_ULONG_MAX || indiceSeleccionado < num);
    for (ubulong i = 0; i < num; i++) {
        const mropcion *opcion = arr_GetPunteroConTipo(opciones, i, mropcion);
        vst_assert_no_null(opcion);
        vst_assert_no_null(opcion->texto);
        vst_assert_no_null(opcion->botones);
        i_comprueba_ids(opcion->botones);
        // An option may ask for the marker image only if the multiradio was created with one.
        const Imagen_t *imagen_opcional = multiradio->imagen_opcional;
        if (opcion->con_imagen == CIERTO)
            vst_assert_no_null(imagen_opcional);
    }
}

/* With a marker image, options that are not mixed all lose the flag. */
static void i_ajusta_flags_imagen(const MultiRadio_t *multiradio, ArrPuntero *opciones)
{
    if (multiradio->imagen_opcional == NULL)
        return;
    ubulong num = arr_NumElemsPuntero(opciones), conImagen = 0;
    for (ubulong i = 0; i < num; i++)
        if (arr_GetPunteroConTipo(opciones, i, mropcion)->con_imagen == CIERTO)
            conImagen++;
    // Of 3 options, 1 or 2 flagged is a mixed set and is kept as it is. With all 3 flagged the
    // flags are cleared below; with none flagged the loop changes nothing.
    if (conImagen != 0 && conImagen != num)
        return;
    for (ubulong i = 0; i < num; i++)
        arr_GetPunteroConTipo(opciones, i, mropcion)->con_imagen = FALSO;
}

static void mropcion_sustituyeOpciones(MultiRadio_t *multiradio, ArrPuntero **opciones)
{
    // Destroys the old options with their buttons, so texts and button arrays lent earlier by
    // multiradio_getHijo are no longer valid after this.
    arr_DestruyeEstructurasConTipo(&multiradio->opciones, mropcion_destruye, mropcion);
    multiradio->opciones = *opciones;
    *opciones = NULL;
}

void mropcion_cambia_opciones(MultiRadio_t *multiradio, ArrPuntero **opciones, ubulong indiceSeleccionado,
                              ubulong filas, ubulong columnas, ubulong filasVisibles, ubulong columnasVisibles)
{
    multiradio_compruebaInvariante(multiradio);
    vst_assert_no_null(opciones);
    vst_assert_no_null(*opciones);
    vst_assert(filasVisibles > 0);
    vst_assert(columnasVisibles > 0);
    // The fixed direction was settled at creation and cannot be switched here; the new counts must
    // keep its visible count equal to its total.
    if (multiradio->porColumnas == CIERTO)
        vst_assert(columnasVisibles == columnas);
    else
        vst_assert(filasVisibles == filas);
    // The last check before the record changes. Up to here the caller still owns the new options,
    // and the old ones are intact.
    i_comprueba_opciones(multiradio, *opciones, indiceSeleccionado);

    multiradio->numeroDeFilas = filas;
    multiradio->numeroDeColumnas = columnas;
    multiradio->numeroDeFilasVisibles = filasVisibles;
    multiradio->numeroDeColumnasVisibles = columnasVisibles;
    i_ajusta_flags_imagen(multiradio, *opciones);
    mropcion_sustituyeOpciones(multiradio, opciones);
    // The index is stored directly, with no selection event sent to the component's receivers.
    multiradio->indiceSeleccionado = indiceSeleccionado;
    multiradio_compruebaInvariante(multiradio);

    // The window is told only after the record is complete, because the native layer reads the new
    // options back through the getters. The layout is redone last, once the window has taken in
    // the new options.
    const multiradioimpl_t *impl = i_impl_con_ventana(multiradio);
    if (impl != NULL) {
        vst_assert_no_null(impl->cambian_opciones);
        impl->cambian_opciones(multiradio);
        comp_redisponeComponente(multiradio->comp);
    }
}

void multiradio_cambia_opciones_corvanta(MultiRadio_t *multiradio, ArrPuntero **opciones, ubulong indiceSeleccionado)
{
    multiradio_compruebaInvariante(multiradio);
    // Passes the current counts back in, so only the options and the selection change.
    mropcion_cambia_opciones(multiradio, opciones, indiceSeleccionado, multiradio->numeroDeFilas,
                             multiradio->numeroDeColumnas, multiradio->numeroDeFilasVisibles,
                             multiradio->numeroDeColumnasVisibles);
}

void multiradio_cambia_opciones_y_disposicion_corvanta(MultiRadio_t *multiradio, ArrPuntero **opciones,
                                                       ubulong indiceSeleccionado, ubulong filas, ubulong columnas,
                                                       ubulong filasVisibles, ubulong columnasVisibles)
{
    multiradio_compruebaInvariante(multiradio);
    // Only the arguments that fit the fixed direction are used. By columns, filas and
    // columnasVisibles are ignored; by rows, columnas and filasVisibles are. The visible count of
    // the fixed direction is filled in from its total, which keeps the invariant.
    if (multiradio->porColumnas == CIERTO)
        mropcion_cambia_opciones(multiradio, opciones, indiceSeleccionado, UB_ULONG_MAX, columnas, filasVisibles,
                                 columnas);
    else
        mropcion_cambia_opciones(multiradio, opciones, indiceSeleccionado, filas, UB_ULONG_MAX, filas,
                                 columnasVisibles);
}

/* ---- Queries and setters ---- */

Componente_t *multiradio_getComponente(const MultiRadio_t *multiradio)
{
    multiradio_compruebaInvariante(multiradio);
    return multiradio->comp;
}

const Imagen_t *multiradio_getImagen(const MultiRadio_t *multiradio)
{
    multiradio_compruebaInvariante(multiradio);
    return multiradio->imagen_opcional;
}

ubulong multiradio_getIndiceSeleccionado(const MultiRadio_t *multiradio)
{
    multiradio_compruebaInvariante(multiradio);
    return multiradio->indiceSeleccionado;
}

ubulong multiradio_getAnchoMaximoCaracteres(const MultiRadio_t *multiradio)
{
    multiradio_compruebaInvariante(multiradio);
    return multiradio->anchoMaximoCaracteres;
}

void multiradio_setAnchoMaximoCaracteres(MultiRadio_t *multiradio, ubulong anchoMaximoCaracteres)
{
    multiradio_compruebaInvariante(multiradio);
    vst_assert(anchoMaximoCaracteres > 0);
    // Only the record is updated; the native layer gets the value through
    // multiradio_getAnchoMaximoCaracteres.
    multiradio->anchoMaximoCaracteres = anchoMaximoCaracteres;
}

static ubulong i_divide_hacia_arriba(ubulong num, ubulong divisor)
{
    // Rounds up so that a partly filled row or column counts: 7 options over 3 columns give (7 + 3
    // - 1) / 3 = 3 rows, and no options give 0. The sum is widened to 64 bits so that a huge
    // divisor does not wrap a 32-bit ubulong. The divisor must not be zero.
    return (ubulong)(((uint64_t)num + divisor - 1) / divisor);
}

void multiradio_getFilasYColumnas(const MultiRadio_t *multiradio, ubulong *filas, ubulong *columnas,
                                  ubulong *filasVisibles, ubulong *columnasVisibles, ubulong *numeroDeHijos,
                                  ubulong *indiceSeleccionado)
{
    multiradio_compruebaInvariante(multiradio);
    vst_assert_no_null(filas);
    vst_assert_no_null(columnas);
    vst_assert_no_null(filasVisibles);
    vst_assert_no_null(columnasVisibles);
    vst_assert_no_null(numeroDeHijos);
    ubulong num = arr_NumElemsPuntero(multiradio->opciones);
    // The fixed total is returned as stored and the other one is worked out from the number of
    // options, so the UB_ULONG_MAX placeholder in the record is not what callers receive for the
    // growing direction.
    if (multiradio->porColumnas == CIERTO) {
        *columnas = multiradio->numeroDeColumnas;
        *filas = i_divide_hacia_arriba(num, multiradio->numeroDeColumnas);
    } else {
        *filas = multiradio->numeroDeFilas;
        *columnas = i_divide_hacia_arriba(num, multiradio->numeroDeFilas);
    }
    *filasVisibles = multiradio->numeroDeFilasVisibles;
    *columnasVisibles = multiradio->numeroDeColumnasVisibles;
    *numeroDeHijos = num;
    // The only output that may be NULL; the other five are required.
    if (indiceSeleccionado != NULL)
        *indiceSeleccionado = multiradio->indiceSeleccionado;
}

static const mropcion *i_opcion(const MultiRadio_t *multiradio, ubulong indice)
{
    // This test also rejects UB_ULONG_MAX, so the index for no selection cannot reach the array.
    vst_assert(indice < arr_NumElemsPuntero(multiradio->opciones));
    const mropcion *opcion = arr_GetPunteroConTipo(multiradio->opciones, indice, mropcion);
    vst_assert_no_null(opcion);
    return opcion;
}

void multiradio_getHijo(const MultiRadio_t *multiradio, ubulong indice, const wchar_t **texto, UBBOOL *con_imagen,
                        const ArrPuntero **botones)
{
    multiradio_compruebaInvariante(multiradio);
    // Each output is optional, and what it receives is lent: text and buttons belong to the option
    // and last only until the options are replaced or the multiradio is destroyed.
    const mropcion *opcion = i_opcion(multiradio, indice);
    if (texto != NULL)
        *texto = opcion->texto;
    if (con_imagen != NULL)
        *con_imagen = opcion->con_imagen;
    if (botones != NULL)
        *botones = opcion->botones;
}

wchar_t *multiradio_getDatosHijo(const MultiRadio_t *multiradio, ubulong indice, UBBOOL *con_imagen,
                                 const ArrPuntero **botones)
{
    const wchar_t *texto = NULL;
    multiradio_getHijo(multiradio, indice, &texto, con_imagen, botones);
    // Here the text is a copy for the caller to free, whereas the button array is still lent.
    return widestr_copia(texto);
}

wchar_t *multiradio_getTextoOpcion(const MultiRadio_t *multiradio, ubulong indice_opcion)
{
    multiradio_compruebaInvariante(multiradio);
    // The result of multiradio_getIndiceSeleccionado cannot be passed on blindly: with nothing
    // selected it is UB_ULONG_MAX, which is refused here.
    vst_assert(indice_opcion != UB_ULONG_MAX);
    return widestr_copia(i_opcion(multiradio, indice_opcion)->texto);
}

ubulong multiradio_dame_datos_opcion(MultiRadio_t *multiradio, ubulong indice, void *d1, void *d2, void *d3,
                                     void *d4, void *d5, void *d6, void *d7, void *d8, void *d9, void *d10,
                                     void *d11, void *d12, void *d13, void *d14, void *d15, void *d16)
{
    multiradio_compruebaInvariante(multiradio);
    // Uses i_impl and not i_impl_con_ventana because this question is allowed before the window
    // exists. The table itself must already be there. The sixteen pointers are passed on
    // untouched, and their meaning is left to the native function.
    const multiradioimpl_t *impl = i_impl(multiradio);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->dame_datos_opcion);
    return impl->dame_datos_opcion(multiradio, indice, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14,
                                   d15, d16);
}

void multiradio_set_indice_seleccionado(MultiRadio_t *multiradio, ubulong indice)
{
    multiradio_compruebaInvariante(multiradio);
    const multiradioimpl_t *impl = i_impl_con_ventana(multiradio);
    // Without a window the request is dropped and the stored index stays as it was. With one, the
    // native layer is asked to select; this function does not write indiceSeleccionado itself.
    if (impl == NULL)
        return;
    vst_assert_no_null(impl->selecciona_indice);
    impl->selecciona_indice(multiradio, indice);
}

void multiradio_desmarca_opcion(MultiRadio_t *multiradio, const char *id)
{
    multiradio_compruebaInvariante(multiradio);
    vst_assert_no_null(id);
    mropboton *boton = NULL;
    ubulong indiceOpcion = UB_ULONG_MAX;
    ubulong num = arr_NumElemsPuntero(multiradio->opciones);
    // Searches the options in order and stops at the first button with this id. Ids are checked
    // for uniqueness only within one option, so if two options share an id, the earlier option
    // wins.
    for (ubulong i = 0; i < num && boton == NULL; i++) {
        const mropcion *opcion = i_opcion(multiradio, i);
        for (ubulong j = 0; j < arr_NumElemsPuntero(opcion->botones) && boton == NULL; j++) {
            mropboton *candidato = arr_GetPunteroConTipo(opcion->botones, j, mropboton);
            if (cad_cadenas_iguales(candidato->id, id) == CIERTO) {
                boton = candidato;
                indiceOpcion = i;
            }
        }
    }
    // An id that matches no button is a caller's error, not a silent no-op.
    vst_assert_no_null(boton);
    // The state is cleared before the native layer is called, so a toggle already gives its off
    // image and tooltip when asked. The button's receiver is not told.
    boton->pulsado = FALSO;
    const multiradioimpl_t *impl = i_impl_con_ventana(multiradio);
    if (impl != NULL) {
        vst_assert_no_null(impl->desmarca_boton);
        impl->desmarca_boton(multiradio, indiceOpcion, boton);
    }
}

/* ---- Notifications from the native layer ---- */

UBBOOL multiradio_notificaDeSeleccion(MultiRadio_t *multiradio, ubulong indice, unsigned short codigo)
{
    multiradio_compruebaInvariante(multiradio);
    ubulong actual = multiradio->indiceSeleccionado;
    // Asks the component about leaving the current option and returns its answer. The record is
    // not changed here; that happens in multiradio_notificaSeleccion.
    return comp_procesaDeseleccion(multiradio->comp, actual, actual, indice, indice, 0, codigo != 0 ? CIERTO : FALSO);
}

void multiradio_notificaSeleccion(MultiRadio_t *multiradio, ubulong indice, unsigned short codigo)
{
    multiradio_compruebaInvariante(multiradio);
    vst_assert(indice == UB_ULONG_MAX || indice < arr_NumElemsPuntero(multiradio->opciones));
    // The component and the old index are kept in locals because the receivers called below may
    // destroy the component, and the record with it.
    Componente_t *comp = multiradio->comp;
    ubulong anterior = multiradio->indiceSeleccionado;
    // Stored before any receiver runs, so one that asks for the selected index already gets the
    // new one.
    multiradio->indiceSeleccionado = indice;
    // The plain action is sent only when codigo is 0, and before the selection event. A receiver
    // may close the window or destroy the component, so the selection event follows only if the
    // component is still alive.
    if (codigo == 0) {
        comp_procesaAccionSinCambioDatos(comp, codigo);
        if (vestrol_esta_vivo(comp) == FALSO)
            return;
    }
    comp_procesaSeleccion(comp, anterior, anterior, indice, indice, 0, FALSO);
}

static void mropboton_procesa_pulsado(Componente_t *comp, mropboton *boton, ubulong indiceOpcion,
                                      ubulong indiceBoton, unsigned short codigo)
{
    mropboton_valida(boton);
    UBBOOL porCodigo = codigo != 0 ? CIERTO : FALSO;
    if (boton->interruptor == CIERTO) {
        // The state flips before the receiver is called, so event and button agree: a toggle that
        // was off is now CIERTO and its event carries ITSEL_SELECCIONADO.
        boton->pulsado = boton->pulsado == CIERTO ? FALSO : CIERTO;
        ubulong estado = boton->pulsado == CIERTO ? ITSEL_SELECCIONADO : ITSEL_DESELECCIONADO;
        EventoItSel_t *evt =
            evtitsel_crea(comp, indiceOpcion, indiceBoton, indiceOpcion, indiceBoton, estado, 0, porCodigo);
        rcpitsel_lanza(boton->receptor_interruptor, evt);
        // From here on only the event is touched. The receiver may have replaced the options, and
        // the button would then be gone.
        evtitsel_destruye(&evt);
    } else {
        EventoAccion_t *evt = evtaccion_crea(comp, porCodigo);
        rcpaccion_lanza(boton->receptor_pulsado, evt);
        evtaccion_destruye(&evt);
    }
}

void multiradio_notificaPulsadoBoton(MultiRadio_t *multiradio, ubulong indiceOpcion, ubulong indiceBoton,
                                     unsigned short codigo)
{
    multiradio_compruebaInvariante(multiradio);
    const mropcion *opcion = i_opcion(multiradio, indiceOpcion);
    // The button is identified by its position in the option and not by its id, so both indexes
    // must be in range before it is fetched.
    vst_assert(indiceBoton < arr_NumElemsPuntero(opcion->botones));
    mropboton *boton = arr_GetPunteroConTipo(opcion->botones, indiceBoton, mropboton);
    mropboton_procesa_pulsado(multiradio->comp, boton, indiceOpcion, indiceBoton, codigo);
}
