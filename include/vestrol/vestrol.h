/* The component record, its kinds and the operations of the component core. */
#ifndef VESTROL_VESTROL_H
#define VESTROL_VESTROL_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Value of `firma` while a component is alive. */
#define COMP_FIRMA 0x12345678u

/* Component kinds (TipoComponente_t). */
enum {
    IT_PANEL = 0,
    IT_STTEXT = 1,
    IT_BOTON = 2,
    IT_BOTONGRUPO = 3,
    IT_DIALOGO = 4,
    IT_PANELVENTANAS = 5,
    IT_AREADIB = 6,
    IT_EDITTEXT = 7,
    IT_TOOLBAR = 8,
    IT_TBBOTON = 9,
    IT_AREABANDAS = 10,
    IT_CAJASEL = 11,
    IT_LISTA = 12,
    IT_TREE = 13,
    IT_CHECK = 14,
    IT_PROGRESO = 15,
    IT_RADIO = 16,
    IT_RADIOGRUPO = 17,
    IT_TAB = 18,
    IT_RTFTEXT = 19,
    IT_SCROLL = 20,
    IT_LINEA_HORIZONTAL = 21,
    IT_BROWSER = 22,
    IT_BOTON_GRAFICO = 23,
    IT_LISTAB = 24,
    IT_MENU = 25,
    IT_CALENDAR = 26,
    IT_MULTIRADIO = 27,
    IT_MDIFRAME = 28,
    IT_SPIN = 29,
    IT_TRACKBAR = 30,
    IT_EDITPROP = 31,
    IT_EDITTABLA = 32,
    IT_EDITFICHA = 33,
    IT_GRPTABS = 34,
    IT_COMPEXT = 35
};
#define VESTROL_NUM_TIPOS_COMPONENTE 36

typedef void (*comp_destruyeItem_t)(void **item);
typedef void (*comp_inicializaItem_t)(void *item);
typedef UBBOOL (*comp_gestionDato_t)(void *datos, Componente_t *comp, UBBOOL paraCerrar);
typedef UBBOOL (*comp_sePuedeCancelar_t)(void *datos);
typedef UBBOOL (*comp_sePuedeFinalizar_t)(void *datos);
typedef void (*comp_destruyeDato_t)(void **dato);

/* A may-finish validator and its datum (owned). */
typedef struct receptor_se_puede_finalizar {
    comp_sePuedeFinalizar_t sePuedeFinalizar;
    void *datos;
} receptor_se_puede_finalizar;

/* Named properties: empty (NULL) or an array of entries in order of first setting. */
typedef ArrPuntero *props_t;

/* The component record. The native layer reads the flags it needs when it
 * creates or draws a window; other modules go through the comp_* operations. */
struct Componente_t {
    ubulong firma;
    char *idUnico;
    TipoComponente_t tipo;
    void *item;
    comp_destruyeItem_t destruyeItem;
    wchar_t *texto;
    char *textoAnsi;
    Imagen_t *icono;
    wchar_t *tituloCampo;
    wchar_t *tooltipRango;
    wchar_t *tooltip;
    wchar_t *ayuda;
    compimpl_t *impl;
    Componente_t *padre;
    ublong x, y;
    ubulong ancho, alto;
    ubulong anchoLimites, altoLimites;
    ArrULong *pilaCursores;
    ubulong cursor;
    ublong colorFondo;
    ubulong textoNegrita;
    ubulong tipoBorde;
    unsigned short forzarOwnerdrawBorde;
    ubulong estiloAdicional;
    UBBOOL inicializado;
    UBBOOL creado;
    UBBOOL visible;
    UBBOOL activo;
    UBBOOL tieneTamanoAncho, tieneTamanoAlto;
    UBBOOL tabStop;
    UBBOOL invalidaAreaClienteAntesRedibujo;
    UBBOOL interruptor;
    UBBOOL marcado;
    UBBOOL propagaCambioDatos;
    UBBOOL preferidaCalculada;
    ubulong anchoPreferido, altoPreferido;
    ubulong anchoMinimo, altoMinimo;
    unsigned short anchoMinimoExigido, altoMinimoExigido;
    UBBOOL tieneMenuContextual;
    ArbolMenu_t *menuContextual;
    ListaReceptores_t *receptoresComp;
    ListaReceptores_t *receptoresTecla;
    ListaReceptores_t *receptoresRaton;
    ListaReceptores_t *receptoresAccion;
    ListaReceptores_t *receptoresSeleccion;
    ListaReceptores_t *receptoresFoco;
    ListaReceptores_t *receptoresDibujo;
    ListaReceptores_t *receptoresFichero;
    props_t props;
    ArrPuntero *fuentesDrag;
    ArrPuntero *destinosDrop;
    ArrPuntero *hijos;
    UBBOOL propagaRedisposicion;
    DispMgr_t *dispMgr;
    ArrPuntero *validadores;
    comp_sePuedeCancelar_t sePuedeCancelar;
    void *datosSePuedeCancelar;
    UBBOOL analizableAlFinalizar;
    comp_gestionDato_t gestionDato;
    void *datosGestionDato;
    GestorValoresPorDefecto_t *gestor_valores_por_defecto;
    comp_inicializaItem_t inicializaItem;
    gestayud_t *gestionAyuda;
    UBBOOL teclaRapida;
    /* CIERTO from the start of comp_destruye: a nested destruction is ignored. */
    UBBOOL destruyendose;
    /* Where an upward forgetting of sizes may stop (core/vestrol_geometria):
     * the generation of cached sizes at which this component and all its
     * ancestors were found forgotten (0: never), under that parent. */
    uint64_t generacionOlvido;
    const Componente_t *padreOlvido;
};

/* Construction, identity and destruction. */
VESTROL_API Componente_t *comp_crea(TipoComponente_t tipo, void *item, const wchar_t *texto, const char *id,
                                    comp_inicializaItem_t inicializaItem, comp_destruyeItem_t destruyeItem);
VESTROL_API void comp_destruye(Componente_t **comp);
VESTROL_API const char *comp_idUnico(const Componente_t *comp);
VESTROL_API void comp_cambia_idUnico(Componente_t *comp, const char *id);
VESTROL_API UBBOOL comp_idUnico_igual(const Componente_t *comp, const char *id);
VESTROL_API char *vestrol_dame_id_sin_prefijo(const Componente_t *comp);
VESTROL_API const char *vestrol_nombre_tipo_componente(TipoComponente_t tipo);

/* Kind rules answered for the component's kind. */
VESTROL_API UBBOOL comp_esComponenteConGestionRueda(const Componente_t *comp);
VESTROL_API UBBOOL comp_puedeSerTransparente(const Componente_t *comp);
VESTROL_API UBBOOL comp_tieneVentanaPropia(const Componente_t *comp);

/* Named properties and named data. */
VESTROL_API void *comp_getProp(const Componente_t *comp, const char *nombre);
VESTROL_API void comp_setProp(Componente_t *comp, const char *nombre, void *valor, comp_destruyeDato_t destruye);
VESTROL_API void comp_destruyeDato(Componente_t *comp, const char *tipo, void *dato, comp_destruyeDato_t destruye);
VESTROL_API UBBOOL comp_getFlag(const Componente_t *comp, const char *nombre);
VESTROL_API void comp_setFlag(Componente_t *comp, const char *nombre, UBBOOL valor);

/* Receivers of the component's own event lists; each receiver is taken over. */
VESTROL_API void comp_anadeReceptorComp(Componente_t *comp, ReceptorComp_t *receptor);
VESTROL_API void comp_quitaReceptorComp(Componente_t *comp, ReceptorComp_t *receptor);
VESTROL_API void comp_anadeReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor);
VESTROL_API void comp_quitaReceptorTecla(Componente_t *comp, ReceptorTecla_t *receptor);
VESTROL_API void comp_anadeReceptorRaton(Componente_t *comp, ReceptorRaton_t *receptor);
VESTROL_API void comp_anadeReceptorAccion(Componente_t *comp, ReceptorAccion_t *receptor);
VESTROL_API void comp_anadeReceptorAccionAlPrincipio(Componente_t *comp, ReceptorAccion_t *receptor);
VESTROL_API void comp_anadeReceptorSeleccion(Componente_t *comp, ReceptorSeleccion_t *receptor);
VESTROL_API void comp_anadeReceptorFoco(Componente_t *comp, ReceptorSeleccion_t *receptor);
VESTROL_API void comp_setReceptorDibujo(Componente_t *comp, ReceptorDibujo_t *receptor);
VESTROL_API void comp_anadeReceptorFichero(Componente_t *comp, ReceptorFichero_t *receptor);

/* Children: a container holds an ordered array of children (places may be empty). */
VESTROL_API void comp_nousar_creaHijos(Componente_t *comp);
VESTROL_API void comp_anadeHijo(Componente_t *padre, Componente_t *hijo);
VESTROL_API Componente_t *comp_getPadre(const Componente_t *comp);
VESTROL_API ubulong comp_getNumHijos(const Componente_t *comp);
VESTROL_API Componente_t *comp_getHijo(const Componente_t *comp, ubulong indice);

/* Geometry read-outs; each output may be NULL. */
VESTROL_API void comp_getPosicion(const Componente_t *comp, ublong *x, ublong *y);
VESTROL_API void comp_getDimension(const Componente_t *comp, ubulong *ancho, ubulong *alto);
VESTROL_API void comp_getCoordenadas(const Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
VESTROL_API void comp_coordenadasComponenteAPantalla(Componente_t *comp, ublong *x, ublong *y);
VESTROL_API Componente_t *comp_getComponenteEnPosicion(Componente_t *comp, ublong x, ublong y);
/* Preferred and minimum sizes, cached until a change forgets them; both
 * outputs are required. */
VESTROL_API void comp_getDimPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto);
VESTROL_API void comp_getDimMinima(Componente_t *comp, ubulong *ancho, ubulong *alto);

/* Hooks called before every action handler: the first, then the second. */
VESTROL_API void vestrol_establece_funcion_notifica_accion(void (*funcion)(void));
VESTROL_API void vestrol_establece_funcion_notifica_bim(void (*funcion)(void));
VESTROL_API void vestrol_notifica_accion(void);

/* The kind's own native table (the last word of its compimpl_t). */
VESTROL_API void *comp_getDatosImpl(const Componente_t *comp);

/* ---- Tree: linking, unlinking, lookups, container set-up ---- */
typedef struct callback_t callback_t;

/* Linking. padre and hijo must be given; hijo must have no parent and must be
 * neither padre nor one of its ancestors. A child linked into an open parent
 * is opened in it (and shown unless re-layout is blocked). */
/* Appends; the callback object (given, with a function) is handed to the
 * layout manager, then destroyed (the caller's pointer is cleared). */
VESTROL_API void comp_anadeHijoConCallback(Componente_t *padre, Componente_t *hijo, callback_t **cb);
/* Appends; in an open parent the child is created at x, y with the size
 * raised to at least its minimum size. */
VESTROL_API void comp_anadeHijoConTamanyo(Componente_t *padre, Componente_t *hijo, ublong x, ublong y,
                                          ubulong ancho, ubulong alto);
/* Inserts at indice (0 to the number of places), shifting the later places. */
VESTROL_API void comp_insertaHijo(Componente_t *padre, Componente_t *hijo, ubulong indice);
/* Puts the child into the empty place indice, or beyond the end (the places
 * in between stay empty). */
VESTROL_API void comp_setHijo(Componente_t *padre, Componente_t *hijo, ubulong indice);
/* As comp_setHijo, telling neither the layout manager nor the receivers: for
 * a child taken out with comp_desenlazaHijo_sinBorrar and put back. */
VESTROL_API void comp_setHijo_desenlazado_y_no_borrado(Componente_t *padre, Componente_t *hijo, ubulong indice);
/* Appends when the root of an open parent still fits the desktop work area
 * with the child (each axis answered); when both fit the child is enabled
 * like the parent, otherwise it has been unlinked again (still the
 * caller's). */
VESTROL_API void comp_anadeHijoComprobandoEspacio(Componente_t *padre, Componente_t *hijo,
                                                  UBBOOL *sePudoAnyadir_ancho, UBBOOL *sePudoAnyadir_alto);
/* As comp_anadeHijoComprobandoEspacio, taking the child over: kept when it
 * fits, destroyed otherwise; the caller's pointer is cleared either way.
 * Answers whether it fitted. */
VESTROL_API UBBOOL comp_anadeHijoSiCabe(Componente_t *padre, Componente_t **hijo);

/* Unlinking. The child must be in padre's array. */
/* Removes the child's place, tells the layout manager and padre's receivers
 * (EVTCOMP_HIJO_QUITADO) and returns the child, now a root of the caller's. */
VESTROL_API Componente_t *comp_desenlazaHijo(Componente_t *padre, Componente_t *hijo);
/* Empties the child's place (the array keeps its length) and clears its
 * parent; nobody is told. Returns the child. */
VESTROL_API Componente_t *comp_desenlazaHijo_sinBorrar(Componente_t *padre, Componente_t *hijo);
/* Hides the child, unlinks it as comp_desenlazaHijo, destroys it and clears
 * the caller's pointer. The child must be closed. */
VESTROL_API void comp_quitaHijo(Componente_t *padre, Componente_t **hijo);

/* Lookups. */
/* Place of the child in padre's array (it must be there). */
VESTROL_API ubulong comp_getIndiceHijo(const Componente_t *padre, const Componente_t *hijo);
/* Whether the component is a container (has a children array). */
VESTROL_API UBBOOL vestrol_tiene_hijos(const Componente_t *comp);
/* Whether the component has a parent and is in its place 0. */
VESTROL_API UBBOOL comp_esPrimerHijo(const Componente_t *comp);
/* The ancestor without parent (the component itself for a root). */
VESTROL_API Componente_t *comp_getComponenteRaiz(Componente_t *comp);
VESTROL_API const Componente_t *comp_getComponenteRaizConst(const Componente_t *comp);
/* The nearest of the component and its ancestors of kind IT_DIALOGO, else the root. */
VESTROL_API Componente_t *comp_getComponenteDialogoPadre(Componente_t *comp);
/* Whether compPadre is a proper ancestor of comp. */
VESTROL_API UBBOOL comp_esDescendienteDe(const Componente_t *compPadre, const Componente_t *comp);
/* Whether hijo is in padre's array. */
VESTROL_API UBBOOL comp_esHijoDe(const Componente_t *padre, const Componente_t *hijo);
/* The first descendant of kind IT_MDIFRAME, depth first in child order (the
 * component itself is not tested), or NULL. */
VESTROL_API Componente_t *comp_getPanelVentanas(Componente_t *comp);
/* Whether the parent lays its children out in layers (the parent, when
 * there is one, must have a layout manager). */
VESTROL_API UBBOOL vestrol_es_hijo_en_capas(const Componente_t *comp);
/* Whether the layout manager is a box layout (FALSO without one). */
VESTROL_API UBBOOL comp_esDisposicionCaja(const Componente_t *comp);
/* The layout manager's answer whether the container can be resized (FALSO without one). */
VESTROL_API UBBOOL comp_esRedimensionable(Componente_t *comp);

/* Container set-up. */
/* Destroys the present layout manager, keeps the new one (taken over) and
 * forgets the component's cached sizes. */
VESTROL_API void comp_setDispMgr(Componente_t *comp, DispMgr_t *dispMgr);
/* Whether re-layout requests reaching the container go on to its parent;
 * the component must be a container. */
VESTROL_API void comp_setPropagaRedisposicion(Componente_t *comp, UBBOOL propaga);
/* (end of tree) */

/* ---- Geometry, size caches and re-layout ---- */
/* As comp_getCoordenadas, the position then turned into screen coordinates
 * through the parent (not for a dialog, nor when neither x nor y is asked). */
VESTROL_API void comp_getCoordenadasAbsolutas(Componente_t *comp, ublong *x, ublong *y, ubulong *ancho, ubulong *alto);
/* Border widths reported by the native layer; each output may be NULL. */
VESTROL_API void comp_getDimBordes(Componente_t *comp, ubulong *izquierdo, ubulong *derecho, ubulong *superior,
                                   ubulong *inferior);
/* The layout manager's minimum raised to the required minimum, without the
 * native frame (the component must be created or initialised). */
VESTROL_API void comp_getDimMinimaCliente(Componente_t *comp, ubulong *ancho, ubulong *alto);
/* The cached minimum fields as they are (INT_MAX while not computed); each
 * output may be NULL. */
VESTROL_API void comp_getDimensionMinima(const Componente_t *comp, ubulong *ancho, ubulong *alto);

/* Stores the position and sends EVTCOMP_POSICION; nothing native. */
VESTROL_API void comp_setPosicion(Componente_t *comp, ublong x, ublong y);
/* The native side reports a new outer size. */
VESTROL_API void comp_setDimension(Componente_t *comp, ubulong ancho, ubulong alto);
/* Stores the bounds, hands them to the native window (or to the size fields
 * while not created), lays out the children and tells the parent. */
VESTROL_API void comp_setLimites(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL redisponer);
/* As comp_setLimites with the size raised to at least the minimum size. */
VESTROL_API void comp_setLimitesRespetandoMinimo(Componente_t *comp, ublong x, ublong y, ubulong ancho, ubulong alto,
                                                 UBBOOL redisponer);
/* Required minimum size (16 bits each). */
VESTROL_API void comp_setDimMinimaExigida(Componente_t *comp, unsigned short ancho, unsigned short alto);
/* Top-left corner of the content, for the native layer. */
VESTROL_API void comp_setOrigen(Componente_t *comp, ublong x, ublong y);
/* Forgets the cached sizes of the component and of its ancestors. */
VESTROL_API void comp_invalida(Componente_t *comp);

/* Re-layout. */
VESTROL_API void comp_redisponeComponente(Componente_t *comp);
VESTROL_API void comp_redisponeDialogoComponente(Componente_t *comp, UBBOOL ajustar);
VESTROL_API void comp_redisponeDialogoCompTamanyoPreferido(Componente_t *comp);
/* Lays out the children, again when a layout manager asked for a second pass. */
VESTROL_API void comp_disponerHijos(Componente_t *comp);
/* Asked by a layout manager during comp_disponerHijos; answers the new count. */
VESTROL_API ubulong comp_marca_hay_que_disponerHijos_otra_vez(void);
/* CIERTO once after a second pass was asked for (the count is cleared). */
VESTROL_API UBBOOL comp_hay_que_disponerHijos_otra_vez(void);
/* CIERTO adds a block of re-layout (the first clears the pending flag), FALSO
 * removes one. */
VESTROL_API void comp_bloquea_redisponer(UBBOOL bloquear);
/* FALSO while blocked; otherwise whether a re-layout was asked for while
 * blocked (answered once). */
VESTROL_API UBBOOL comp_hay_que_redisponer_tras_desbloquear(void);
/* Re-lays out upward when the preferred or minimum size is not cached. */
VESTROL_API void comp_valida(Componente_t *comp);
/* A client size turned into the component's outer size by the native layer. */
VESTROL_API void comp_ajustaDimension(Componente_t *comp, ubulong *ancho, ubulong *alto);
/* (end of geometry) */

/* ---- Life cycle, visibility, enabled state and toggles ---- */
/* Opening and closing. A tree is opened through the kind tables: native
 * windows created (EVTCOMP_ANTES_DE_CREAR first), attached to their parents
 * deepest first, the tree laid out upward, then initialised and told
 * EVTCOMP_ABIERTO. Closing goes children first. */
/* Opens a closed tree (nothing when it is open). */
VESTROL_API void comp_abrir(Componente_t *comp);
/* Only the creation of the windows, at position 0, 0 and size 0, 0. */
VESTROL_API void comp_creaVentanas(Componente_t *comp);
/* Attaches the native windows of a created subtree to their parents and
 * forgets the cached sizes of the component and its ancestors. */
VESTROL_API void comp_enlazaHijosNativos(Componente_t *comp);
/* The last step of opening: one-time and native initialisation, then
 * EVTCOMP_ABIERTO, children first. */
VESTROL_API void comp_inicializaArbol(Componente_t *comp);
/* Opens a closed component whose parent is open and lays out the parent's children. */
VESTROL_API void comp_abrirDentroDePadre(Componente_t *comp);
/* Closes the tree (components already closed are passed over). */
VESTROL_API void comp_cerrar(Componente_t *comp);
/* Closes an open tree when comp_sePuedeCerrarArbol agrees. */
VESTROL_API void comp_cerrarSiSePuede(Componente_t *comp);
/* FALSO when a component of the tree is an MDI frame, a band area, or a
 * graphic button with paint receivers. */
VESTROL_API UBBOOL comp_sePuedeCerrarArbol(Componente_t *comp);
/* Closes the tree, then removes and destroys it as comp_quitaHijo; the
 * component must have a parent. */
VESTROL_API void comp_cerrarYDestruye(Componente_t **comp);
/* Asks the tree whether it may finish (accepting or cancelling); when it may,
 * accepts its data when aceptar, then closes, removes and destroys it.
 * Answers whether it finished; when not, nothing changed. */
VESTROL_API UBBOOL comp_cerrarYDestruyeSiSePuede(Componente_t **comp, UBBOOL aceptar);
/* As comp_cerrarYDestruyeSiSePuede, but the tree is only removed from its
 * parent and the caller's pointer cleared; the record is released later,
 * from the native message loop. */
VESTROL_API UBBOOL comp_cerrarComponenteYDestruye(Componente_t **comp, UBBOOL aceptar);

/* Visibility. */
VESTROL_API void comp_setVisible(Componente_t *comp, UBBOOL visible);
/* The own flag and those of every ancestor. */
VESTROL_API UBBOOL comp_esVisible(const Componente_t *comp);
VESTROL_API UBBOOL comp_esVisibleCompSinMirarPadres(const Componente_t *comp);
/* Sends the shown or hidden events of the present flag over the subtree. */
VESTROL_API void comp_notificaVisibilidad(Componente_t *comp);
/* Visibility together with the room taken on both axes of the parent's layout. */
VESTROL_API void comp_set_visible_and_resize(Componente_t *comp, UBBOOL visible);
VESTROL_API void comp_set_visible_and_resize_ex(Componente_t *comp, UBBOOL visible, UBBOOL ocupaAncho,
                                                UBBOOL ocupaAlto);
/* Whether the component takes room on both axes of its parent's layout. */
VESTROL_API void comp_tieneTamano(Componente_t *comp, UBBOOL ocupa);

/* Enabled state. EVTCOMP_ACTIVADO or EVTCOMP_DESACTIVADO is sent to each
 * component asked, also when its flag stays (a component under a disabled
 * parent cannot be enabled). */
/* The component and its subtree (not into child dialogs), then the native windows. */
VESTROL_API void comp_setActivo(Componente_t *comp, UBBOOL activo);
/* The component only, then the native windows of its subtree. */
VESTROL_API void comp_setActivo_SinAplicarRecursivamente(Componente_t *comp, UBBOOL activo);
/* The component and its subtree; the native windows are left as they are. */
VESTROL_API void comp_setActivoSinRedibujar(Componente_t *comp, UBBOOL activo);
/* The own flag. */
VESTROL_API UBBOOL comp_estaActivo(const Componente_t *comp);

/* Toggles. */
VESTROL_API void comp_setInterruptor(Componente_t *comp, UBBOOL interruptor);
VESTROL_API UBBOOL comp_esInterruptor(const Componente_t *comp);
/* The component must be a toggle. */
VESTROL_API UBBOOL comp_estaMarcado(const Componente_t *comp);
VESTROL_API void comp_setMarcado(Componente_t *comp, UBBOOL marcado);

/* Native requests; nothing happens for a closed component. */
VESTROL_API void comp_dibuja(Componente_t *comp);
VESTROL_API void comp_dibuja_inmediatamente(Componente_t *comp);
VESTROL_API void comp_capturaRaton(Componente_t *comp, unsigned short capturar, ubulong valor);
/* (end of life cycle) */

/* ---- Event entry points, dispatch and data changes ---- */
/* A record that is not a component (a list column, a data binder) offering
 * change notifications: a list of action receivers. */
typedef struct comp_notificadorCambio comp_notificadorCambio;

/* Native entry points. The mouse, key and file events are taken over and
 * destroyed (the caller's pointer is cleared).
 * Mouse: served from comp upward, each component only while it can receive
 * input, until a receiver handles it, the component served is destroyed, the
 * root was served or the next one would be compTope (never served). */
VESTROL_API void comp_procesaEventoDeRaton(Componente_t *comp, EventoRaton_t **evt, Componente_t *compTope);
/* Key: first the drawing area under the pointer, then from comp up to the
 * root, then the drawing areas of the whole tree (for a root: every
 * component of its tree), then the parent dialog of a modeless dialog; each
 * component once. *consumidoPorControl (may be NULL) receives the event's
 * consumed-by-control flag. */
VESTROL_API void comp_procesaEventoDeTecla(Componente_t *comp, EventoTecla_t **evt, UBBOOL *consumidoPorControl);
/* Paint: a paint event around graf (not owned) to the paint receivers;
 * whether one handled it (FALSO at once without a paint-receiver list). */
VESTROL_API UBBOOL comp_procesaEventoDibujo(Componente_t *comp, DatosGraficos_t *graf);
/* Dropped files: to the file-drop receivers, when there are any. */
VESTROL_API void comp_procesaEventoFichero(Componente_t *comp, EventoFichero_t **evt);

/* Actions (codigo 1: raised by the program). The data change is passed up
 * from the nearest listener found before the handlers ran. */
VESTROL_API void comp_procesaAccion(Componente_t *comp, unsigned short codigo);
VESTROL_API void comp_procesaAccionSinCambioDatos(Componente_t *comp, unsigned short codigo);
/* Code 1, no data change. */
VESTROL_API void comp_provocaAccionCodigo(Componente_t *comp);
/* Inverts a toggle's mark, then code 1 with the data change. */
VESTROL_API void comp_provocaClickSimulado(Componente_t *comp);
/* Inverts a toggle's mark, then code 0; *manejado (may be NULL) tells
 * whether a receiver handled it. */
VESTROL_API void comp_hacerClick(Componente_t *comp, UBBOOL *manejado, UBBOOL notificar);
/* The same dispatch to any action-receiver list (a toolbar's, a menu's, a timer's). */
VESTROL_API void comp_nousar_procesaAccionEnLista(Componente_t *comp, ListaReceptores_t *lista,
                                                  unsigned short codigo, UBBOOL notificar);

/* Item selection. flag is the event's flag word (0; 1 item deleted; 2 around
 * an acceptance), final its by-program flag: a final selection passes no data
 * change up. A component not yet initialised hears nothing (the event counts
 * as accepted). */
VESTROL_API void comp_procesaSeleccion(Componente_t *comp, ubulong origen, ubulong subOrigen, ubulong destino,
                                       ubulong subDestino, ubulong flag, UBBOOL final);
VESTROL_API void comp_procesaSeleccionSinCambioDatos(Componente_t *comp, ubulong origen, ubulong subOrigen,
                                                     ubulong destino, ubulong subDestino, ubulong flag,
                                                     UBBOOL final);
/* Whether the deselection was accepted (no receiver stopped it). */
VESTROL_API UBBOOL comp_procesaDeseleccion(Componente_t *comp, ubulong origen, ubulong subOrigen, ubulong destino,
                                           ubulong subDestino, ubulong flag, UBBOOL final);
/* Any list and state; *manejado may be NULL. */
VESTROL_API void comp_procesaEventoSeleccion(Componente_t *comp, ListaReceptores_t *lista, ubulong estado,
                                             ubulong flag, ubulong origen, ubulong subOrigen, ubulong destino,
                                             ubulong subDestino, UBBOOL *manejado, UBBOOL final);
VESTROL_API void comp_procesaEventoSeleccionSinCambioDatos(Componente_t *comp, ListaReceptores_t *lista,
                                                           ubulong estado, ubulong flag, ubulong origen,
                                                           ubulong subOrigen, ubulong destino,
                                                           ubulong subDestino, UBBOOL *manejado, UBBOOL final);
/* A ready item event to the selection receivers; taken over and destroyed. */
VESTROL_API void comp_procesaEventoItSel(Componente_t *comp, EventoItSel_t **evt);
/* Focus gained (selected) or lost (deselected) to the focus receivers; when
 * gained, then EVTCOMP_FOCO. */
VESTROL_API void vestrol_notifica_foco(Componente_t *comp, UBBOOL ganado);

/* Sends the component event to comp and then to its subtree, parents before
 * children, in order; EVTCOMP_ACTUALIZA_TOOLTIP also refreshes the native
 * tooltip of each created component right after its event. */
VESTROL_API void vestrol_enviaEventoDeComponente_recursivamente_hacia_abajo(Componente_t *comp, ubulong tipo);

/* Data changes: EVTCOMP_CAMBIO_DATOS to every listening container up the
 * line, bottom first, until a component that does not pass changes on. */
VESTROL_API void vestrol_procesa_cambio_datos(Componente_t *comp);
VESTROL_API void vestrol_no_provoca_cambio_de_datos(Componente_t *comp);

/* Change notifiers: the receivers are taken over; comp_seHaProducidoCambio
 * sends an action (code 0) for comp to them; comp_liberaOnCambio destroys
 * them with the notifier and clears the pointer. */
VESTROL_API comp_notificadorCambio *comp_creaOnCambio(void);
VESTROL_API void comp_anadeOnCambio(comp_notificadorCambio *onCambioDatos, ReceptorAccion_t *receptor);
VESTROL_API void comp_seHaProducidoCambio(comp_notificadorCambio *onCambioDatos, Componente_t *comp);
VESTROL_API void comp_liberaOnCambio(comp_notificadorCambio **onCambioDatos);

/* Destroys the first action receiver (there must be one) and puts receptor first. */
VESTROL_API void vestrol_sustituye_primer_receptor_accion(Componente_t *comp, ReceptorAccion_t *receptor);

/* Queries. Mouse: comp or an ancestor has mouse receivers. Key: comp or an
 * ancestor has key receivers; else FALSO for text and rich-text fields; else
 * the answer for the parent dialog of a modeless dialog. ExceptoPadre does
 * not look at the root itself. Paint: the paint-receiver list exists. */
VESTROL_API UBBOOL comp_recibeEventosDeRaton(const Componente_t *comp);
VESTROL_API UBBOOL comp_recibeEventosDeTecla(Componente_t *comp);
VESTROL_API UBBOOL comp_recibeEventosDeTeclaExceptoPadre(Componente_t *comp);
VESTROL_API UBBOOL comp_hayEventosDibujo(const Componente_t *comp);
/* (end of events) */

/* ---- Validation, data acceptance and default values ---- */
/* Before a tree finishes it is asked whether it may: children before their
 * parents, a component whose analizableAlFinalizar is FALSO left out with its
 * subtree. Accepting: a text field validates its pending text, then the
 * validators are asked in order of registration, then EVTCOMP_FINALIZAR_ACEPTANDO;
 * cancelling: the cancel test, then EVTCOMP_FINALIZAR_CANCELANDO. The first
 * refusal ends the test (nobody above it is asked or told). Acceptance then
 * calls every data-management function of the tree, children first, and
 * sends EVTCOMP_ACEPTAR_DATOS, children first. */

/* Data-management function; datos is not owned by the component. Replaces
 * any previous pair; gestionDato is required. */
VESTROL_API void comp_nousar_setGestionDato(Componente_t *comp, comp_gestionDato_t gestionDato, void *datos);
/* Appends a validator; datos (NULL or a block of the memory companion) is
 * taken over and freed with the component. */
VESTROL_API void comp_setFuncionSePuedeFinalizar(Componente_t *comp, comp_sePuedeFinalizar_t sePuedeFinalizar,
                                                 void *datos);
/* The cancel test and its datum (taken over, as a validator's). Meant to be
 * set once: in test mode (ENPRUEBA set) a second test is an internal error;
 * otherwise it replaces the first, whose datum is freed. */
VESTROL_API void comp_setFuncionSePuedeCancelar(Componente_t *comp, comp_sePuedeCancelar_t sePuedeCancelar,
                                                void *datos);
/* FALSO leaves the component and its subtree out of validation and acceptance. */
VESTROL_API void comp_set_analizable_al_finalizar(Componente_t *comp, UBBOOL analizable);

/* The accept test without its events. */
VESTROL_API UBBOOL comp_sePodriaFinalizarComponente(Componente_t *comp);
/* Accepts the tree's data when the tree may finish accepting (the se...
 * forms answer whether it could). The closing flag handed to the
 * data-management functions is FALSO, or CIERTO for ...ParaCerrar. */
VESTROL_API void comp_aceptaDatosComponente(Componente_t *comp);
VESTROL_API UBBOOL comp_seAceptaDatosComponente(Componente_t *comp);
VESTROL_API UBBOOL comp_seAceptaDatosComponenteParaCerrar(Componente_t *comp);
/* Accepts without asking, with UBIX_NO_MOSTRAR_DIALOGOS set to "1" meanwhile
 * unless it or UBIXTEST is set already (the environment is left as it was). */
VESTROL_API void comp_aceptaDatosComponenteSinValidar(Componente_t *comp);
/* The same for each child of the component (not for the component itself). */
VESTROL_API void comp_AceptaDatosComponenteHijosSinValidar(Componente_t *comp);

/* Default values, for an options dialog's restore-defaults button and
 * save-as-default box. A component has at most one manager, made with
 * either form and freed with the component (dato is not owned). */
typedef void (*comp_valoresDefecto_t)(Componente_t *comp);
typedef UBBOOL (*comp_comparaDefecto_t)(Componente_t *comp);
typedef void (*comp_valoresDefectoConDato_t)(Componente_t *comp, void *dato);
VESTROL_API void comp_nousar_setFuncionesDialogoOpciones(Componente_t *comp, comp_valoresDefecto_t restaura,
                                                         comp_valoresDefecto_t guarda,
                                                         comp_comparaDefecto_t comparaDefecto);
/* A manager of this form has no compare function: comp_sonValoresPorDefecto
 * answers FALSO for any tree holding it. */
VESTROL_API void comp_nousar_setFuncionesDialogoOpcionesEx(Componente_t *comp,
                                                           comp_valoresDefectoConDato_t restauraConDato,
                                                           comp_valoresDefectoConDato_t guardaConDato, void *dato);
/* Children first over the tree (left out as in acceptance); components
 * without manager are passed over. */
VESTROL_API void comp_aplicaValoresPorDefecto(Componente_t *comp);
VESTROL_API void comp_guardaValoresPorDefecto(Componente_t *comp);
/* CIERTO when every manager of the tree finds its values equal to the
 * defaults; stops at the first that does not. */
VESTROL_API UBBOOL comp_sonValoresPorDefecto(Componente_t *comp);
/* (end of validation) */

/* Help manager (at most one per component). */
VESTROL_API void comp_setGestionAyuda(Componente_t *comp,
                                      ArrPuntero *(*ayudaZonas)(Componente_t *comp),
                                      wchar_t *(*ayudaTexto)(Componente_t *comp, ublong *x, ublong *y, ubulong *indice),
                                      UBBOOL (*hayAyudaParticular)(Componente_t *comp));

UB_END_C

#endif
