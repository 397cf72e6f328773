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
/* (end of tree) */

/* ---- Geometry, size caches and re-layout ---- */
/* (end of geometry) */

/* ---- Life cycle, visibility, enabled state and toggles ---- */
/* (end of life cycle) */

/* ---- Event entry points, dispatch and data changes ---- */
/* (end of events) */

/* ---- Validation, data acceptance and default values ---- */
/* (end of validation) */

/* Help manager (at most one per component). */
VESTROL_API void comp_setGestionAyuda(Componente_t *comp,
                                      ArrPuntero *(*ayudaZonas)(Componente_t *comp),
                                      wchar_t *(*ayudaTexto)(Componente_t *comp, ublong *x, ublong *y, ubulong *indice),
                                      UBBOOL (*hayAyudaParticular)(Componente_t *comp));

UB_END_C

#endif
