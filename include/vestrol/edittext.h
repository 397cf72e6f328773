/* Text fields (IT_EDITTEXT): single-line fields, multi-line text areas,
 * read-only, temporary and selectable static texts, and the base of the
 * numeric fields.
 *
 * A field keeps three texts: the text being edited (what the control shows,
 * reported by the native layer on every change), the previous text (the last
 * accepted one) and the component's text (the accepted value the component
 * core hands to acceptance). The edited text is validated and accepted when
 * the field loses the focus, when the dialog asks whether it may finish, on
 * a drop and on session replay; a refused text brings the previous one back.
 * Texts handed in are copied; texts answered by getters stay the field's
 * unless a comment says otherwise. */
#ifndef VESTROL_EDITTEXT_H
#define VESTROL_EDITTEXT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct EditText_t EditText_t;

/* Sub-types. */
#define EDIT_CADENA 0
#define EDIT_DOUBLE 1
#define EDIT_USHORT 2
#define EDIT_ULONG 3

/* Scroll-bar codes. */
#define EDITTEXT_SIN_BARRAS 0
#define EDITTEXT_BARRA_HORIZONTAL 1
#define EDITTEXT_BARRA_VERTICAL 2
#define EDITTEXT_BARRAS_AMBAS 3

/* The field's mouse-cursor id. */
#define EDITTEXT_CURSOR 4

/* Validator: may replace *texto (freeing the old one); on refusal answers
 * FALSO and leaves a new wide message in *mensaje. */
typedef UBBOOL (*edittext_validaYPoneValor_t)(void *dato, wchar_t **texto, wchar_t **mensaje);
/* Begin and end of an edit. */
typedef void (*edittext_notificaEdicion_t)(void *dato);

/* The kind table built by the native layer, slots in this order. */
typedef void (*edittext_setSoloLectura_t)(EditText_t *edit, UBBOOL soloLectura);
typedef void (*edittext_setSeleccion_t)(EditText_t *edit, ubulong inicio, ubulong fin);
typedef void (*edittext_getSeleccion_t)(EditText_t *edit, ubulong *inicio, ubulong *fin);
typedef void (*edittext_operacion_t)(EditText_t *edit);
typedef void (*edittext_insertarTexto_t)(EditText_t *edit, const wchar_t *texto);
typedef void (*edittext_setNumCaracteres_t)(EditText_t *edit, unsigned short numCaracteres);
typedef void (*edittext_ponTexto_t)(EditText_t *edit, const wchar_t *texto);

typedef struct edittextimpl_t {
    edittext_setSoloLectura_t setSoloLectura;
    edittext_setSeleccion_t setSeleccion;
    edittext_getSeleccion_t getSeleccion;
    edittext_operacion_t copiar;
    edittext_operacion_t cortar;
    edittext_operacion_t pegar;
    edittext_insertarTexto_t insertarTexto;
    edittext_setNumCaracteres_t setNumCaracteres;
    edittext_ponTexto_t ponTexto;
} edittextimpl_t;

/* The kind record (the component's item); fields in this order. */
struct EditText_t {
    Componente_t *comp;
    ubulong minFilas;
    ubulong columnas;
    unsigned short numCaracteres;
    UBBOOL adaptaAlContenido;
    UBBOOL multiLinea;
    ubulong barras;
    UBBOOL soloLectura;
    ListaReceptores_t *receptoresCambio;
    UBBOOL textoRestaurado;
    wchar_t *textoPrevio;
    wchar_t *textoEdicion;
    UBBOOL modificado;
    wchar_t *valorDefecto;
    wchar_t **valorPrograma_u;
    char **valorPrograma;
    UBBOOL esPassword;
    UBBOOL mantenerSeleccion;
    UBBOOL alinearDerecha;
    UBBOOL temporal;
    UBBOOL eliminarEspaciosExtremos;
    UBBOOL recibeTAB;
    UBBOOL recibeRETURN;
    UBBOOL aceptaDialogoOnRETURN;
    UBBOOL shiftReturnSaltoLinea;
    edittext_validaYPoneValor_t validaYPoneValor;
    void *dato_valida_valor;
    /* A block of the memory companion, freed with the field. */
    void *datosAsociados;
    ubulong tipo;
    edittext_notificaEdicion_t notificaComienzaAEditar;
    edittext_notificaEdicion_t notificaTerminaDeEditar;
    void *datoNotificaEdicion;
    /* Written by the native layer: no drag starts while it is CIERTO. */
    UBBOOL arrastreBloqueado;
    /* Written by the native layer, never read by the library. */
    UBBOOL banderaNativa;
    /* Selection remembered when a drag starts; haySeleccionDrag FALSO means
     * the whole text is dragged. */
    ubulong inicioSeleccionDrag, finSeleccionDrag;
    UBBOOL haySeleccionDrag;
    char *textoAnsi;
};

/* ---- Constructors: each returns the new component ----
 * The 8-bit forms convert; columnas is a width in characters; barras takes
 * the scroll-bar codes. A read-only field cannot be bound. */
VESTROL_API Componente_t *edittext_crea(const char *id, const char *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_crea_u(const char *id, const wchar_t *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_creaSoloLectura(const char *id, const char *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_creaSoloLectura_u(const char *id, const wchar_t *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_creaTemporal(const char *id, const char *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_creaTemporal_u(const char *id, const wchar_t *texto, ubulong columnas);
VESTROL_API Componente_t *edittext_creaAreaTexto(const char *id, const char *texto, ubulong minFilas,
                                                 ubulong columnas, ubulong barras);
VESTROL_API Componente_t *edittext_creaAreaTexto_u(const char *id, const wchar_t *texto, ubulong minFilas,
                                                   ubulong columnas, ubulong barras);
VESTROL_API Componente_t *edittext_creaAreaTextoSoloLectura(const char *id, const char *texto, ubulong minFilas,
                                                            ubulong columnas, ubulong barras);
VESTROL_API Componente_t *edittext_creaAreaTextoSoloLectura_u(const char *id, const wchar_t *texto,
                                                              ubulong minFilas, ubulong columnas, ubulong barras);
/* Takes wide text. */
VESTROL_API Componente_t *edittext_creaAreaTextoTemporal(const char *id, const wchar_t *texto, ubulong minFilas,
                                                         ubulong columnas, ubulong barras);
/* Borderless multi-line read-only text of one row at least; bold with fuente. */
VESTROL_API Componente_t *edittext_creaStaticTextSeleccionable(const char *id, const char *texto, ubulong columnas,
                                                               UBBOOL fuente);
VESTROL_API Componente_t *edittext_creaStaticTextSeleccionable_u(const char *id, const wchar_t *texto,
                                                                 ubulong columnas, UBBOOL fuente);
/* Bound to the caller's variable (a NULL text counts as empty); acceptance
 * writes the text there with CR LF turned into LF. */
VESTROL_API Componente_t *nousar_edittext_creaConDato(const char *id, char **resultado, ubulong columnas);
VESTROL_API Componente_t *nousar_edittext_creaConDato_u(const char *id, wchar_t **resultado, ubulong columnas);
VESTROL_API Componente_t *nousar_edittext_creaAreaTextoConDato(const char *id, char **resultado, ubulong minFilas,
                                                               ubulong columnas, ubulong barras);
VESTROL_API Componente_t *nousar_edittext_creaAreaTextoConDato_u(const char *id, wchar_t **resultado,
                                                                 ubulong minFilas, ubulong columnas, ubulong barras);
VESTROL_API Componente_t *nousar_edittext_creaConValorDefecto(const char *id, char **resultado,
                                                              const char *valorDefecto, char **valorPrograma,
                                                              ubulong columnas);
VESTROL_API Componente_t *nousar_edittext_creaConValorDefecto_u(const char *id, wchar_t **resultado,
                                                                const wchar_t *valorDefecto,
                                                                wchar_t **valorPrograma, ubulong columnas);
VESTROL_API Componente_t *nousar_edittext_creaAreaTextoConValorDefecto(const char *id, char **resultado,
                                                                       const char *valorDefecto,
                                                                       char **valorPrograma, ubulong minFilas,
                                                                       ubulong columnas, ubulong barras);
/* A single-line field of a numeric sub-type (tipo other than EDIT_CADENA). */
VESTROL_API Componente_t *edittext_creaNumerico(const char *id, const wchar_t *texto, ubulong columnas,
                                                ubulong tipo, unsigned short numCaracteres,
                                                UBBOOL alinearDerecha);

/* ---- Settings (those before the window assert there is none) ---- */
VESTROL_API void edittext_setComoPassword(EditText_t *edit);
VESTROL_API void edittext_mantenerSeleccion(EditText_t *edit);
VESTROL_API void edittext_setTipoLetra(EditText_t *edit, ubulong tipo);
VESTROL_API void edittext_setMinColumnas(EditText_t *edit, ubulong columnas);
VESTROL_API void edittext_setNumCaracteres(EditText_t *edit, unsigned short numCaracteres);
VESTROL_API void edittext_setSoloLectura(EditText_t *edit, UBBOOL soloLectura);
VESTROL_API void edittext_setAlinearDerecha(Componente_t *comp);
VESTROL_API void edittext_setAlinearIzquierdaEditNumerico(Componente_t *comp);
VESTROL_API void edittext_noEliminarEspaciosExtremos(EditText_t *edit);
VESTROL_API void edittext_permiteRecibirEventosDeTecla_TAB(EditText_t *edit);
VESTROL_API void edittext_permiteRecibirEventosDeTecla_RETURN(EditText_t *edit);
VESTROL_API void edittext_acepta_dialogo_on_RETURN(EditText_t *edit);
VESTROL_API void edittext_procesar_combinacion_shift_return_como_salto_linea(EditText_t *edit);
VESTROL_API void edittext_forzar_barra_vertical(EditText_t *edit, UBBOOL forzar);
VESTROL_API void edittext_cuandoEsStaticSeAdaptaAlContenido(EditText_t *edit, UBBOOL adapta);
/* The receiver is taken over; it hears every change of the edited text. */
VESTROL_API void edittext_anadeReceptorCambio(EditText_t *edit, ReceptorAccion_t *receptor);
/* datosAsociados (a memory-companion block) is taken over. */
VESTROL_API void edittext_setDatosAsociados(EditText_t *edit, void *datosAsociados,
                                            edittext_validaYPoneValor_t validaYPoneValor, void *dato_valida_valor);
/* Once per field; termina may be NULL. */
VESTROL_API void edittext_setNotificaComienzaAEditar(EditText_t *edit, edittext_notificaEdicion_t comienza,
                                                     edittext_notificaEdicion_t termina, void *dato);

/* ---- Getters ---- */
VESTROL_API EditText_t *edittext_getEdit(Componente_t *comp);
VESTROL_API EditText_t *edittext_getEditText(Componente_t *comp);
VESTROL_API EditText_t *edittext_getEditNumerico(Componente_t *comp);
VESTROL_API UBBOOL edittext_esEditNumerico(Componente_t *comp);
VESTROL_API Componente_t *edittext_getComp(EditText_t *edit);
VESTROL_API void *edittext_getDatosAsociados(EditText_t *edit);
VESTROL_API const wchar_t *edittext_getTextoActualEdicion_u(Componente_t *comp);
/* An 8-bit copy kept by the field until the next call. */
VESTROL_API const char *edittext_getTextoActualEdicion(Componente_t *comp);
VESTROL_API const wchar_t *edittext_getTextoPrevio(EditText_t *edit);
VESTROL_API UBBOOL edittext_hay_barra_scroll_horizontal(const EditText_t *edit);
VESTROL_API UBBOOL edittext_hay_barra_scroll_vertical(const EditText_t *edit);

/* ---- Selection and clipboard (reach the window only while it exists) ---- */
VESTROL_API void edittext_setSeleccion(EditText_t *edit, ubulong inicio, ubulong fin);
VESTROL_API void edittext_setSeleccionCompleta(EditText_t *edit);
VESTROL_API void edittext_seleccionaFragmento(EditText_t *edit, ubulong inicio, ubulong longitud_seleccion);
VESTROL_API void edittext_seleccionaLinea(EditText_t *edit, ubulong linea);
/* The window's non-empty selection, else 0 and 0. */
VESTROL_API void edittext_getPosicionSeleccion(EditText_t *edit, ubulong *inicio, ubulong *fin);
/* A new text (widestr_destruye): the selected part, else an empty text. */
VESTROL_API wchar_t *edittext_getSeleccion(EditText_t *edit);
VESTROL_API void edittext_copiar(EditText_t *edit);
VESTROL_API void edittext_cortar(EditText_t *edit);
VESTROL_API void edittext_pegar(EditText_t *edit);
VESTROL_API void edittext_insertarTextoEnPosicionCursor_u(EditText_t *edit, const wchar_t *texto);
VESTROL_API void edittext_insertarTextoEnPosicionCursor(EditText_t *edit, const char *texto);

/* ---- Text by program ---- */
VESTROL_API void edittext_setTextoConAviso_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso);
VESTROL_API void edittext_setTextoConAviso(Componente_t *comp, const char *texto, UBBOOL aviso);
VESTROL_API void edittext_restauraTextoPrevio(EditText_t *edit);
VESTROL_API void edittext_enviaEventosAccion(EditText_t *edit);

/* ---- Reports of the native layer ---- */
VESTROL_API void edittext_notificaCambio(EditText_t *edit, const wchar_t *texto);
/* *texto is taken over and cleared. */
VESTROL_API void edittext_notificaSetTexto(EditText_t *edit, wchar_t **texto);
VESTROL_API void edittext_notificaGanaFoco(EditText_t *edit);
/* alFinalizar CIERTO from the dialog's may-finish check; *aceptado (may be
 * NULL) tells whether the text was accepted. */
VESTROL_API void edittext_notificaPierdeFoco(EditText_t *edit, UBBOOL alFinalizar, UBBOOL *aceptado);
VESTROL_API UBBOOL edittext_se_acepta_dialogo_on_RETURN(EditText_t *edit);

/* ---- Session replay ---- */
/* Validates and stores texto as if typed and the field left; CIERTO when accepted. */
VESTROL_API int edittext_simulaEntradaTexto(Componente_t *comp, const wchar_t *texto);
VESTROL_API void edittext_setTextoEdicion(Componente_t *comp, const wchar_t *texto);

/* ---- Kind table: a new table of the nine operations in this order ---- */
VESTROL_API void *edittext_creaImpl(edittext_setSoloLectura_t setSoloLectura, edittext_setSeleccion_t setSeleccion,
                                    edittext_getSeleccion_t getSeleccion, edittext_operacion_t copiar,
                                    edittext_operacion_t cortar, edittext_operacion_t pegar,
                                    edittext_insertarTexto_t insertarTexto,
                                    edittext_setNumCaracteres_t setNumCaracteres, edittext_ponTexto_t ponTexto);

UB_END_C

#endif
