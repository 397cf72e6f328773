/* Combo boxes (IT_CAJASEL): a list of options of which at most one is
 * selected, optionally with an editable text area, bound to an unsigned long
 * or short selection of the caller or to an 8-bit or wide text, with default
 * and program values, a may-finish check of invalid options and a key
 * receiver that selects options by their first letter.
 *
 * Options are numbered by position (a correlative box) or carry free 32-bit
 * values unique within the box (a box of free values). CAJASEL_SIN_SELECCION
 * and CAJASEL_SIN_SELECCION_USHORT both mean that nothing is selected. */
#ifndef VESTROL_CAJASEL_H
#define VESTROL_CAJASEL_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

#define CAJASEL_SIN_SELECCION ((ubulong)0xFFFFFFFFu)
#define CAJASEL_SIN_SELECCION_USHORT ((ubulong)0xFFFFu)
/* Visible lines left to the native layer's own choice. */
#define CAJASEL_LINEAS_VISIBLES_NATIVAS ((ubulong)0xFFFFFFFFu)

/* One option, owned by its box. */
typedef struct OpcionCajaSeleccion_t {
    ubulong valor;           /* free value; CAJASEL_SIN_SELECCION in a correlative box */
    Imagen_t *imagen;        /* owned, or NULL */
    wchar_t *texto;          /* owned copy */
    wchar_t *textoLinea2;    /* owned copy, or NULL */
    ubulong numeros[3];      /* stored for the native layer */
    UBBOOL seleccionValida;  /* FALSO: the may-finish check refuses it */
} OpcionCajaSeleccion_t;

/* The kind record (the component's item). */
typedef struct CajaSeleccion_t {
    Componente_t *comp;
    UBBOOL correlativo;
    ubulong valorPendiente;          /* free values: selected as soon as an option has it */
    ubulong indiceSeleccionado;
    ubulong indiceAnterior;
    ubulong *resultadoSeleccion;     /* selection variable of a text-bound box, or NULL */
    ubulong valorDefecto;
    ubulong *valorPrograma;
    unsigned short *valorProgramaShort;
    ArrPuntero *opciones;            /* OpcionCajaSeleccion_t*, display order */
    ListaReceptores_t *receptoresCambio;
    UBBOOL editableAreaTexto;
    unsigned short anchoMinimo;
    unsigned short anchoMaximo;
    ubulong numLineasVisibles;
    UBBOOL conHScroll;
    UBBOOL comoEnListas;
    UBBOOL desplegado;               /* written by the native layer */
    char *cadena;                    /* last text of cajasel_getCadena */
} CajaSeleccion_t;

/* The kind's native table; every slot receives the box first. */
typedef void (*cajasel_inserta_t)(CajaSeleccion_t *caja, ubulong posicion, const OpcionCajaSeleccion_t *opcion);
typedef void (*cajasel_trasInsertar_t)(CajaSeleccion_t *caja);
typedef void (*cajasel_quita_t)(CajaSeleccion_t *caja, ubulong posicion);
typedef void (*cajasel_setIndiceSeleccionado_t)(CajaSeleccion_t *caja, ubulong posicion);
typedef void (*cajasel_despliega_t)(CajaSeleccion_t *caja, UBBOOL desplegar);
typedef void (*cajasel_setSeleccionTexto_t)(CajaSeleccion_t *caja, unsigned short inicio, unsigned short fin);
typedef void (*cajasel_vaciarTodo_t)(CajaSeleccion_t *caja);
typedef struct cajasel_impl_t cajasel_impl_t;
VESTROL_API cajasel_impl_t *cajasel_creaImpl(cajasel_inserta_t inserta, cajasel_trasInsertar_t trasInsertar,
                                             cajasel_quita_t quita,
                                             cajasel_setIndiceSeleccionado_t setIndiceSeleccionado,
                                             cajasel_despliega_t despliega,
                                             cajasel_setSeleccionTexto_t setSeleccionTexto,
                                             cajasel_vaciarTodo_t vaciarTodo);

/* Construction; each returns the new component. Bound forms bind the
 * caller's own variable (required where it is not marked optional). */
VESTROL_API Componente_t *cajasel_crea(const char *id);
VESTROL_API Componente_t *cajasel_creaNoCorrelativo(const char *id);
/* resultado may be NULL. */
VESTROL_API Componente_t *nousar_cajasel_creaEx(const char *id, UBBOOL editable, ubulong *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaULong(const char *id, ubulong *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaULongNoCorrelativo(const char *id, ubulong *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaUShort(const char *id, unsigned short *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaUShortNoCorrelativo(const char *id, unsigned short *resultado);
/* The text variable holds a text of the string companion (or NULL). */
VESTROL_API Componente_t *nousar_cajasel_creaEditable(const char *id, char **texto);
VESTROL_API Componente_t *nousar_cajasel_creaEditable_u(const char *id, wchar_t **texto);
/* resultado (may be NULL) receives the selected position too. */
VESTROL_API Componente_t *nousar_cajasel_creaEditableULong(const char *id, char **texto, ubulong *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaEditableULong_u(const char *id, wchar_t **texto,
                                                             ubulong *resultado);
VESTROL_API Componente_t *nousar_cajasel_creaULongConValorDefecto(const char *id, ubulong *resultado,
                                                                  ubulong defecto,
                                                                  ubulong *valorPrograma);
VESTROL_API Componente_t *nousar_cajasel_creaULongNoCorrelativoConValorDefecto(const char *id,
                                                                              ubulong *resultado,
                                                                              ubulong defecto,
                                                                              ubulong *valorPrograma);
VESTROL_API Componente_t *nousar_cajasel_creaUShortConValorDefecto(const char *id, unsigned short *resultado,
                                                                   unsigned short defecto,
                                                                   unsigned short *valorPrograma);

/* Record access. */
VESTROL_API CajaSeleccion_t *cajasel_getCajaSeleccion(const Componente_t *comp);
VESTROL_API Componente_t *cajasel_getComp(const CajaSeleccion_t *caja);

/* Options. The 8-bit forms convert and call the wide ones. Images are taken
 * over. Array forms select the given position afterwards (a no-selection
 * value: none). */
VESTROL_API void cajasel_anade_u(CajaSeleccion_t *caja, const wchar_t *texto);
VESTROL_API void cajasel_anade(CajaSeleccion_t *caja, const char *texto);
VESTROL_API void cajasel_anade_ex_u(CajaSeleccion_t *caja, Imagen_t *imagen, const wchar_t *texto,
                                    const wchar_t *textoLinea2, ubulong numero1, ubulong numero2, ubulong numero3,
                                    UBBOOL seleccionValida);
VESTROL_API void cajasel_inserta_u(CajaSeleccion_t *caja, const wchar_t *texto, ubulong posicion);
VESTROL_API void cajasel_inserta(CajaSeleccion_t *caja, const char *texto, ubulong posicion);
VESTROL_API void cajasel_anadeArray_u(CajaSeleccion_t *caja, const ArrCadenaU *textos, ubulong seleccion);
VESTROL_API void cajasel_anadeArray(CajaSeleccion_t *caja, const ArrCadena *textos, ubulong seleccion);
/* imagenes: Imagen_t*, one per text (taken over, the array stays the caller's). */
VESTROL_API void cajasel_anadeArrayImagenes_u(CajaSeleccion_t *caja, const ArrCadenaU *textos,
                                              const ArrPuntero *imagenes, ubulong seleccion);
VESTROL_API void cajasel_anadeNoCorrelativo_u(CajaSeleccion_t *caja, ubulong valor, const wchar_t *texto);
VESTROL_API void cajasel_anadeNoCorrelativo(CajaSeleccion_t *caja, ubulong valor, const char *texto);
VESTROL_API void cajasel_anadeNoCorrelativo_ex_u(CajaSeleccion_t *caja, ubulong valor, Imagen_t *imagen,
                                                 const wchar_t *texto, ubulong numero1, ubulong numero2,
                                                 ubulong numero3, UBBOOL seleccionValida);
VESTROL_API void cajasel_anadeNoCorrelativoArray_u(CajaSeleccion_t *caja, const ArrULong *valores,
                                                   const ArrCadenaU *textos);
/* The function's new text is freed afterwards. */
VESTROL_API void cajasel_nousar_anadeNoCorrelativoNoConst(CajaSeleccion_t *caja, ubulong valor,
                                                          char *(*texto)(ubulong valor));
VESTROL_API void cajasel_nousar_anadeNoCorrelativoNoConst_u(CajaSeleccion_t *caja, ubulong valor,
                                                            wchar_t *(*texto)(ubulong valor));
/* Removing, emptying and replacing move a selection off the options they
 * delete; those moves cannot be refused. */
VESTROL_API void cajasel_quita(CajaSeleccion_t *caja, ubulong posicion);
VESTROL_API void cajasel_vacia(CajaSeleccion_t *caja);
VESTROL_API void cajasel_sustituirListaOpciones_u(CajaSeleccion_t *caja, const ArrCadenaU *textos,
                                                  ubulong seleccion);
VESTROL_API void cajasel_sustituirListaOpciones(CajaSeleccion_t *caja, const ArrCadena *textos, ubulong seleccion);
VESTROL_API void cajasel_sustituirListaOpcionesImagenes_u(CajaSeleccion_t *caja, const ArrCadenaU *textos,
                                                          const ArrPuntero *imagenes, ubulong seleccion);
VESTROL_API ubulong cajasel_getNumCadenas(const CajaSeleccion_t *caja);
VESTROL_API const wchar_t *cajasel_getCadena_u(const CajaSeleccion_t *caja, ubulong posicion);
/* Kept in the box until the next call of either text getter. */
VESTROL_API const char *cajasel_getCadena(CajaSeleccion_t *caja, ubulong posicion);
VESTROL_API UBBOOL cajasel_tiene_imagen(const CajaSeleccion_t *caja);
VESTROL_API UBBOOL cajasel_tiene_cadena_linea2(const CajaSeleccion_t *caja);

/* Selection and text. A selection by program asks the selection receivers
 * (a deselection event) before anything changes; a refusal changes
 * nothing. */
VESTROL_API void cajasel_setIndiceSeleccionado(CajaSeleccion_t *caja, ubulong posicion);
VESTROL_API void cajasel_setValorSeleccionadoNoCorrelativo(CajaSeleccion_t *caja, ubulong valor);
VESTROL_API void cajasel_setValorSeleccionado(CajaSeleccion_t *caja, ubulong valor);
VESTROL_API ubulong cajasel_getIndiceSeleccionado(const CajaSeleccion_t *caja);
VESTROL_API ubulong cajasel_getValorSeleccionadoNoCorrelativo(const CajaSeleccion_t *caja);
VESTROL_API ubulong cajasel_getValorSeleccionado(const CajaSeleccion_t *caja);
/* No selection gives CAJASEL_SIN_SELECCION_USHORT; a value that does not
 * fit below it is an internal error. */
VESTROL_API unsigned short cajasel_getValorSeleccionadoUShortNoCorrelativo(const CajaSeleccion_t *caja);
VESTROL_API const wchar_t *cajasel_getCadenaSeleccionada(const CajaSeleccion_t *caja);
VESTROL_API const OpcionCajaSeleccion_t *cajasel_getOpcionSeleccioanda(const CajaSeleccion_t *caja);
VESTROL_API void cajasel_setTexto(CajaSeleccion_t *caja, const wchar_t *texto);
/* Session replay: shows and records the position without any event. */
VESTROL_API void cajasel_cambiaIndiceSeleccionado(CajaSeleccion_t *caja, ubulong posicion);
VESTROL_API void cajasel_restauraSeleccionAnterior(CajaSeleccion_t *caja);

/* Appearance, stored for the native layer. */
VESTROL_API void cajasel_setAnchoMinimo(CajaSeleccion_t *caja, unsigned short ancho);
VESTROL_API void cajasel_setAnchoMaximo(CajaSeleccion_t *caja, unsigned short ancho);
VESTROL_API void cajasel_setAnchoMaximo_conHScroll(CajaSeleccion_t *caja, unsigned short ancho);
/* 2 to 49, or CAJASEL_LINEAS_VISIBLES_NATIVAS. */
VESTROL_API void cajasel_setNumLineasVisiblesAlDesplegar(CajaSeleccion_t *caja, ubulong numLineasVisibles);
VESTROL_API void cajasel_set_con_mismo_comportamiento_que_en_las_listas(CajaSeleccion_t *caja);
VESTROL_API void cajasel_despliega(CajaSeleccion_t *caja, UBBOOL desplegar);
VESTROL_API UBBOOL cajasel_estaDesplegado(const CajaSeleccion_t *caja);

/* Receivers. The change receiver (taken over) hears an action whenever the
 * box's text is set. The type-ahead receiver selects, on a key, the next
 * option whose text starts with the key's character, case aside, after
 * stripping leading characters found in prefijos (copied; may be NULL). */
VESTROL_API void cajasel_anadeReceptorCambio(CajaSeleccion_t *caja, ReceptorAccion_t *receptor);
VESTROL_API void cajasel_asocia_receptor_seleccion_por_tecla_pulsada(Componente_t *comp, const wchar_t *prefijos);

/* Native notifications. porCodigo must be FALSO. A refused change puts the
 * window back on the position the record keeps. */
VESTROL_API void cajasel_notificaCambioSeleccion(CajaSeleccion_t *caja, ubulong posicion, UBBOOL porCodigo,
                                                 UBBOOL cambioDatos);
VESTROL_API void cajasel_notificaCambioEdit(Componente_t *comp, unsigned short codigo);

/* Value functions registered with the component core. */
VESTROL_API UBBOOL cajasel_gestionDatoULong(void *resultado, Componente_t *comp, UBBOOL paraCerrar);
VESTROL_API UBBOOL cajasel_gestionDatoUShort(void *resultado, Componente_t *comp, UBBOOL paraCerrar);
VESTROL_API UBBOOL cajasel_gestionDatoCadena(void *resultado, Componente_t *comp, UBBOOL paraCerrar);
VESTROL_API UBBOOL cajasel_gestionDatoCadena_u(void *resultado, Componente_t *comp, UBBOOL paraCerrar);

UB_END_C

#endif
