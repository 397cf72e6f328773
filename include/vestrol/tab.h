/* Tab controls (IT_TAB): one page (a child panel) per tab, stacked in a layer
 * layout, with the active and the previous tab, per-tab visibility, check
 * marks bound to the caller's booleans, tab ids, colours and mini tabs.
 *
 * A self-managed control has a single child panel whose contents the host
 * changes when the selection changes; its tabs are only a count (the tab
 * strip of a button menu) or a list of texts with optional tooltips (the
 * single-panel mode).
 *
 * The control itself shows the page of the active tab: whenever the active
 * tab changes (by program, by the user, by a change of visibility) the layer
 * layout shows that tab's page; the native layer only draws the strip. */
#ifndef VESTROL_TAB_H
#define VESTROL_TAB_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Tab types: 0 the ordinary one; other values than these two are handed to
 * the native layer as they are. */
#define TAB_SOLAPAS_NORMALES 0u
#define TAB_SOLAPAS_MINI 2u

typedef struct tab_impl_t tab_impl_t;

/* The kind record (the component's item), read by the native layer through
 * the getters below. Outside the self-managed mode the control has one child
 * per tab and the three per-tab arrays one entry per child. */
typedef struct Tab_t {
    Componente_t *comp;
    UBBOOL autogestionado;       /* self-managed: one child panel */
    ubulong tipo_solapas;        /* TAB_SOLAPAS_MINI or another type code */
    ubulong tipoMarcoMini;       /* frame of mini tabs: 0 to 3 */
    ubulong posicionSolapas;     /* where the strip lies (native code) */
    UBBOOL multilinea;           /* the strip may wrap */
    ubulong numCarpetas;         /* number of tabs */
    ubulong solapaActiva;        /* UB_ULONG_MAX when none */
    ubulong solapaAnterior;      /* the active tab before the last change */
    ubulong colorSolapasRGB;     /* background of the strip */
    ubulong colorPanelesRGB;     /* background given to the pages of mini tabs */
    UBBOOL muestraOculta;        /* check marks show/hide pages (else enable/disable) */
    UBBOOL anchoNoCuenta;        /* the strip's width does not count */
    ArrCadenaU *textos_solapas;  /* single-panel mode: tab texts, else NULL */
    ArrCadenaU *textos_tooltips; /* single-panel mode: tooltips or NULL */
    ArrULong *ids_solapas;       /* ids of the tabs, by tab index; NULL until the first */
    ArrBool *visibilidad;        /* per tab: shown in the strip */
    ArrBool *activacion;         /* per tab: check mark on */
    ArrPuntero *variablesActivacion; /* per tab: the caller's UBBOOL, or NULL */
    ListaReceptores_t *receptoresActivacion; /* told of the user's check-mark clicks */
} Tab_t;

/* A tab's rectangle as the native layer gives it: inclusive edges in the
 * control's coordinates. */
typedef struct tab_rectangulo_t {
    ublong izquierda, arriba, derecha, abajo;
} tab_rectangulo_t;

/* The kind's native table of eleven operations, each given the record
 * first. Indices are tab indices (not positions in the strip). Every slot
 * but the rectangle query is reached only while the window exists. */
typedef void (*tab_func_setCarpeta_t)(Tab_t *tab, ubulong solapa);
typedef void (*tab_func_setNumSolapas_t)(Tab_t *tab, ubulong numSolapas);
typedef void (*tab_func_setColorRGB_t)(Tab_t *tab, ubulong rgb);
typedef void (*tab_func_setTexto_t)(Tab_t *tab, const wchar_t *texto, ubulong solapa);
typedef void (*tab_func_setImagen_t)(Tab_t *tab, Imagen_t *imagen, ubulong solapa);
typedef void (*tab_func_posRelativa_t)(Tab_t *tab, ublong x, ublong y, ubulong *solapa, ublong *xRelativa,
                                       ublong *yRelativa);
typedef void (*tab_func_posDeRelativa_t)(Tab_t *tab, ubulong solapa, ublong xRelativa, ublong yRelativa,
                                         ublong *x, ublong *y);
typedef void (*tab_func_rectangulo_t)(Tab_t *tab, ubulong solapa, tab_rectangulo_t *rectangulo);
typedef void (*tab_func_solapa_t)(Tab_t *tab, ubulong solapa);
typedef void (*tab_func_redibuja_t)(Tab_t *tab);

/* Every slot is required except setTexto and setImagen. */
VESTROL_API tab_impl_t *tab_creaImpl(tab_func_setCarpeta_t setCarpeta, tab_func_setNumSolapas_t setNumSolapas,
                                     tab_func_setColorRGB_t setColorRGB, tab_func_setTexto_t setTexto,
                                     tab_func_setImagen_t setImagen,
                                     tab_func_posRelativa_t dame_pos_raton_relativa_a_solapa,
                                     tab_func_posDeRelativa_t dame_pos_raton_de_pos_relativa_a_solapa,
                                     tab_func_rectangulo_t rectanguloSolapa, tab_func_solapa_t inserta_solapa,
                                     tab_func_solapa_t oculta_solapa, tab_func_redibuja_t redibuja);

/* Constructors: each returns the new component and writes the record to
 * *tab when tab is not NULL. */
VESTROL_API Componente_t *tab_crea(const char *id, Tab_t **tab);
VESTROL_API Componente_t *tab_creaEx(const char *id, UBBOOL multilinea, ubulong posicion, Tab_t **tab);
/* Hidden pages stay open. */
VESTROL_API Componente_t *tab_creaSinCerrarHijos(const char *id, ubulong posicion, Tab_t **tab);
VESTROL_API Componente_t *tab_creaMini(const char *id, ubulong posicion, Tab_t **tab);
VESTROL_API Componente_t *tab_creaMiniSinCerrarHijos(const char *id, ubulong posicion, Tab_t **tab);
/* Check marks show and hide the pages instead of enabling them. */
VESTROL_API Componente_t *tab_creaConVisibilidad(const char *id, Tab_t **tab);
VESTROL_API Componente_t *tab_creaAnchoNoCuenta(const char *id, Tab_t **tab);
/* Self-managed mini tabs over one panel, the tabs a count (tab_setNumSolapas). */
VESTROL_API Componente_t *tab_creaParaMenuBotones(const char *id, Tab_t **tab, Panel_t *panel);
/* Self-managed, single panel: one tab per 8-bit text, tooltips NULL or one
 * per text; the item-selection receiver (required) is taken over and the
 * caller's pointer cleared. */
VESTROL_API Componente_t *tab_creaUnicoPanel(const char *id, const ArrCadena *textos,
                                             const ArrCadenaU *textos_tooltips, Panel_t *panel,
                                             ReceptorSeleccion_t **rcpitsel, Tab_t **tab);

/* Record access. */
VESTROL_API Tab_t *tab_getTab(const Componente_t *comp);
VESTROL_API Componente_t *tab_getComponente(const Tab_t *tab);

/* Pages (not in single-panel mode). The page's component becomes a child. */
VESTROL_API void tab_anadeSolapaATab(Tab_t *tab, Panel_t *panel);
/* A checkable page: its check mark starts from *activa and the page follows
 * it at once; *activa receives the mark when the dialog's data are accepted. */
VESTROL_API void tab_anadeSolapaATabConActivacion(Tab_t *tab, Panel_t *panel, UBBOOL *activa);
/* Ids are tab indices in order: a control that uses them gives every tab one. */
VESTROL_API void tab_anadeSolapa_conId(Tab_t *tab, Panel_t *panel, ubulong id);
/* Closes, removes and destroys the page of the id. */
VESTROL_API void tab_quitaSolapa_conId(Tab_t *tab, ubulong id);
VESTROL_API void tab_cambiaTextoSolapa(Tab_t *tab, const wchar_t *texto, ubulong solapa);
/* The image is handed to the window only; the control keeps nothing. */
VESTROL_API void tab_cambiaIconoSolapa(Tab_t *tab, Imagen_t *imagen, ubulong solapa);

/* Showing tabs (no event is raised). */
VESTROL_API void tab_muestraSolapa(Tab_t *tab, ubulong solapa);
VESTROL_API void tab_muestraSolapa_Id(Tab_t *tab, ubulong id);
/* Self-managed, not single-panel. */
VESTROL_API void tab_setNumSolapas(Tab_t *tab, ubulong numSolapas);
/* One entry per tab; answers whether anything changed. */
VESTROL_API UBBOOL tab_establece_visibilidad_de_solapas(Tab_t *tab, const ArrBool *visibilidad);
/* Shows exactly the tabs whose page holds something to edit on screen. */
VESTROL_API UBBOOL tab_ocultaSolapasVacias(Tab_t *tab);

/* Check marks. */
VESTROL_API void tab_setEstadoActivacionSolapa(Tab_t *tab, ubulong solapa, UBBOOL activa);
VESTROL_API UBBOOL tab_getEstadoActivacionSolapa(const Tab_t *tab, ubulong solapa);
VESTROL_API UBBOOL tab_EsSolapaMarcada(const Tab_t *tab, ubulong solapa);
VESTROL_API UBBOOL tab_hay_solapas_marcables(const Tab_t *tab);
/* Writes the previous tab and the tab's mark (CIERTO when self-managed);
 * answers whether the tab has a check mark (FALSO when self-managed). */
VESTROL_API UBBOOL tab_es_solapa_marcable(const Tab_t *tab, ubulong solapa, UBBOOL *activa, ubulong *solapaAnterior);
/* Taken over. */
VESTROL_API void tab_anadeReceptorActivacionSolapa(Tab_t *tab, ReceptorAccion_t *receptor);

/* Colours and look. */
VESTROL_API void tab_setColorSolapasRGB(Tab_t *tab, ubulong rgb);
/* A colour id (0 to 255) through the theme's background transform. */
VESTROL_API void tab_setColorSolapas(Tab_t *tab, ubulong idColor);
/* Strip and pages, and every drawing area below the pages. */
VESTROL_API void tab_setColorSolapasYPanelesRGB(Tab_t *tab, ubulong rgb);
VESTROL_API void tab_setTipoSolapas(Tab_t *tab, ubulong tipo);
VESTROL_API void tab_setTipoMarcoMini(Tab_t *tab, ubulong tipoMarco);
/* Mini tabs only, before the window exists. */
VESTROL_API void tab_setTitulosNegrita(Tab_t *tab, UBBOOL negrita);
VESTROL_API void tab_setAnchoNoCuenta(Tab_t *tab);

/* Queries. Positions are places in the strip, counting visible tabs only. */
VESTROL_API ubulong tab_numCarpetas(const Tab_t *tab);
VESTROL_API ubulong tab_num_solapas_visibles(const Tab_t *tab);
VESTROL_API UBBOOL tab_hay_alguna_solapa_visible(const Tab_t *tab);
VESTROL_API UBBOOL tab_esSolapaVisible(const Tab_t *tab, ubulong solapa);
VESTROL_API ubulong tab_solapaActiva(const Tab_t *tab);
VESTROL_API ubulong tab_solapaInicial(const Tab_t *tab);
VESTROL_API ubulong tab_id_solapa_activa(const Tab_t *tab);
VESTROL_API ubulong tab_getCarpetaDeIndice(const Tab_t *tab, ubulong solapa);
VESTROL_API ubulong tab_getIndiceDeCarpeta(const Tab_t *tab, ublong posicion);
VESTROL_API void tab_dameDimensionSolapa(Tab_t *tab, ubulong solapa, ublong *x, ublong *y, ubulong *ancho,
                                         ubulong *alto);
/* Through the window; without one the outputs are left untouched. */
VESTROL_API void tab_damePosRatonRelativaASolapa(Tab_t *tab, ublong x, ublong y, ubulong *solapa, ublong *xRelativa,
                                                 ublong *yRelativa);
VESTROL_API void tab_damePosRatonDePosRelativaASolapa(Tab_t *tab, ubulong solapa, ublong xRelativa,
                                                      ublong yRelativa, ublong *x, ublong *y);
VESTROL_API ubulong tab_dame_color_solapa_rgb(const Tab_t *tab);
VESTROL_API ubulong tab_dame_color_panel_solapa_rgb(const Tab_t *tab);
VESTROL_API ubulong tab_get_tipo_solapas(const Tab_t *tab);
VESTROL_API ubulong tab_getTipoMarcoSolapasPequenyas(const Tab_t *tab);
VESTROL_API ubulong tab_get_posicionSolapas(const Tab_t *tab);
VESTROL_API UBBOOL tab_esMultilinea(const Tab_t *tab);
VESTROL_API UBBOOL tab_solapasPequenyas(const Tab_t *tab);
/* 1 for the mini frames 0 to 2, 2 for frame 3. */
VESTROL_API ubulong tab_getGrosorBorde(const Tab_t *tab);
VESTROL_API UBBOOL tab_panelAutogestionado(const Tab_t *tab);
VESTROL_API UBBOOL tab_es_panel_unico(const Tab_t *tab);
VESTROL_API UBBOOL tab_SeMuestraOcultaSolapa(const Tab_t *tab);
VESTROL_API UBBOOL tab_ancho_no_cuenta(const Tab_t *tab);
VESTROL_API const ArrCadenaU *tab_textos_solapas(const Tab_t *tab);
VESTROL_API const ArrCadenaU *tab_textos_tooltips(const Tab_t *tab);

/* Native notifications (porCodigo must be FALSO). The user leaves the
 * active tab: answers whether the selection receivers let the change go on;
 * when they refuse, the active tab stays as it was. */
VESTROL_API UBBOOL tab_notificaDeSeleccion(Tab_t *tab, UBBOOL porCodigo);
/* The user entered a tab (a tab index). */
VESTROL_API void tab_notificaSeleccion(Tab_t *tab, ubulong solapa, UBBOOL porCodigo);
/* The user clicked a tab's check mark. */
VESTROL_API void tab_notifica_activacion_solapa(Tab_t *tab, ubulong solapa, UBBOOL activa);

UB_END_C

#endif
