/* The dialog record and what the dialog modules share among themselves.
 *
 * A dialog is the top-level window of the library. Dialogo_t owns one
 * component of kind IT_DIALOGO whose kind record is the dialog; every tree an
 * application builds hangs from such a component. The native layer implements
 * the window through the dialog table (dialogoimpl_t), which the library
 * reaches only while the dialog's component has its window (comp->creado):
 * without a window every setter changes the record alone and the native layer
 * reads the record when it builds the window.
 *
 * Fields are only ever added to this record, never moved or removed. */
#ifndef VESTROL_DIALOGS_DIALOGO_INT_H
#define VESTROL_DIALOGS_DIALOGO_INT_H

#include <vestrol/handle.h>
#include <vestrol/dialogo.h>
#include <vestrol/dialogoimpl.h>
#include <companions/arr.h>
#include <companions/callback.h>

#define DIALOGO_LUGAR "dialogo (VESTROL.DLL)"

UB_BEGIN_C

/* Records of other modules a dialog carries by pointer. */
typedef struct sespanel_t sespanel_t;
typedef struct Menu_t Menu_t;
typedef struct barratit_ribbon barratit_ribbon;

/* The native table built by dialogoimpl_crea, slots in this order. */
struct dialogoimpl_t {
    dialogoimpl_setMenu_t setMenu;                                         /* 0 */
    dialogoimpl_op_t abrir;                                                /* 1 */
    dialogoimpl_op_t cerrar;                                               /* 2 */
    dialogoimpl_mover_t mover;                                             /* 3 */
    dialogoimpl_setTimer_t setTimer;                                       /* 4 */
    dialogoimpl_set_timer_dado_t set_timer_dado;                           /* 5 */
    dialogoimpl_setFlag_t minimiza;                                        /* 6 */
    dialogoimpl_setFlag_t maximiza;                                        /* 7 */
    dialogoimpl_restauraEnCoordenada_t restauraEnCoordenada;               /* 8 */
    dialogoimpl_setFlag_t setSiempreEncima;                                /* 9 */
    dialogoimpl_setTransparencia_t setTransparencia;                       /* 10 */
    dialogoimpl_setFlag_t activa;                                          /* 11 */
    dialogoimpl_op_t notificaAyuda;                                        /* 12 */
    dialogoimpl_consulta_t procesaMensaje;                                 /* 13 */
    dialogoimpl_consulta_t estaIconizado;                                  /* 14 */
    dialogoimpl_op_t notificaCambioVisibilidad;                            /* 15 */
    dialogoimpl_getHandleVentana_t getHandleVentana;                       /* 16 */
    dialogoimpl_dibujaAyudaDialogosAntiguos_t dibujaAyudaDialogosAntiguos; /* 17 */
    dialogoimpl_op_t flash_window;                                         /* 18 */
};

struct Dialogo_t {
    UBBOOL ficticio;                  /* stands for a foreign native window; no component */
    Componente_t *comp;               /* kind IT_DIALOGO, kind record = this dialog; NULL when ficticio */
    UBBOOL abierto;
    UBBOOL finalizado;                /* set once by a successful finish, never cleared */
    UBBOOL modal;
    UBBOOL redimensionable;
    UBBOOL mantenerPosicion;          /* placement kept even when modal and fixed-size */
    ubulong tipo_dialogo;             /* DIALOGO_TIPO_* */
    UBBOOL esDeProgreso;
    ListaReceptores_t *receptoresVentana; /* EVTVENT_* receivers, made on first addition */
    ListaReceptores_t *receptoresTimer;   /* action receivers of the timers */
    Dialogo_t *dialogoPadre;          /* may be a dummy dialog */
    void *dato;
    UBBOOL activo;                    /* written by the ribbon title bar only */
    ArrPuntero *dialogosHijos;        /* Dialogo_t*, creation order; NULL for dummies and MDI children */
    handleVentana *handlePadre;            /* dummy dialogs: the foreign window's handle record, owned */
    ubulong milisegundosTimer;        /* main timer period, 0 until dialogo_setTimer */
    UBBOOL conBarraTitulo;
    UBBOOL aspectoAnclableEnDock;
    UBBOOL barraTituloFina;
    UBBOOL mostrarTituloEnBarraRibbon;
    UBBOOL barraAyudasEnVertical;
    UBBOOL siempreVisible;            /* style chosen at creation */
    ubulong tipoBorde;                /* 2 normal, 1 thin, 0 none */
    ublong coordenadaXInicial, coordenadaYInicial; /* UB_LONG_MAX: not given (centred) */
    ublong anchoInicial, altoInicial;              /* UB_LONG_MAX: not given (preferred size) */
    ubulong estadoVentana;            /* 0 normal, 1 maximised, 2 minimised */
    UBBOOL escapeCancela;
    UBBOOL permiteCerrarConAspa;
    UBBOOL siempreEncima;             /* applied to the existing window */
    ubulong transparencia;            /* 0 none */
    UBBOOL teniaMenuAlGuardar;
    UBBOOL posicionRecuperada;
    ublong *coordenadaX, *coordenadaY; /* caller's variables for the final position, or NULL */
    sespanel_t *sesionPanel;
    UBBOOL iconizable;
    ubulong dialogosHijosNoModales;   /* open modeless children */
    UBBOOL noCerrarConHijosModeless;
    ArrPuntero *menusCreados;         /* Menu_t*, owned */
    Menu_t *menuActivo;
    Menu_t *menuHijoActivo;
    UBBOOL capturaPorAyuda;
    UBBOOL puedeSobrepasarTamanoMaximo;
    UBBOOL tamanyoMinimoIncluyeTitulo;
    ubulong mostrarBarraAyudasLateral; /* 0 never, 1 automatic, 2 always */
    Imagen_t *icono16, *icono32;      /* owned */
    UBBOOL usarIconoAplicacion;
    UBBOOL aspectoRibbon;
    barratit_ribbon *barraTituloRibbon; /* owned */
    callback_t *callback_moviendo_barra_titulo_ribbon;  /* owned */
    callback_t *callback_soltado_barra_titulo_ribbon;   /* owned */
    callback_t *callback_doble_click_barra_titulo_ribbon; /* owned */
    ubulong idSiguienteTimer;         /* next free timer id, from 2 */
    ubulong idTimerEventoActual;      /* timer whose tick is being delivered; UB_ULONG_MAX outside a tick */

    /* Added beside the fields above. */
    ArrPuntero *dialogosReferidos;    /* dummy dialogs: the dialogs whose dialogoPadre is this one */
    void *ventanaPrincipalAlAbrir;    /* the application's main window when this dialog last opened */
    ArrULong *idsTimersDados;         /* further timers set (id, period kept pairwise), */
    ArrULong *msTimersDados;          /* started by the native layer when the window is built */
};

/* The dialog table while the dialog's component has its window, else NULL. */
dialogoimpl_t *dialogo_getImpl(const Dialogo_t *dialogo);

/* Record constructor shared by every constructor (dummies included). */
Dialogo_t *dialogo_creaRegistro(ubulong tipo, const char *id, const wchar_t *titulo, UBBOOL modal,
                                UBBOOL conBarraTitulo, UBBOOL ficticio, UBBOOL siempreVisible,
                                UBBOOL redimensionable, UBBOOL mantenerPosicion, Dialogo_t *padre, void *dato);
/* Frees a record (the component's destroyer for real dialogs; dummies directly). */
void dialogo_destruyeRegistro(Dialogo_t **dialogo, UBBOOL ficticio);

/* Whether the saved placement is read and written for this dialog. */
UBBOOL dialogo_persistePosicion(const Dialogo_t *dialogo);
/* Restores the saved placement into the initial geometry (kinds 0 and 4). */
void dialogo_recuperaPosicion(Dialogo_t *dialogo);
/* Sends a window event; *atendido (may be NULL) tells whether a receiver was called. */
void dialogo_lanzaEventoVentana(Dialogo_t *dialogo, ubulong tipo, UBBOOL flag, UBBOOL provocado, UBBOOL *atendido);
/* Closing step (children first). */
void dialogo_cierraInterno(Dialogo_t *dialogo);

/* Process-wide monitor (dialogo_set_funcion_monitor). */
dialogo_funcion_monitor_t dialogo_dame_funcion_monitor(void);

/* The application's main window as the open step swaps it (NULL at first). */
void *dialogo_dame_ventana_principal(void);
void dialogo_pon_ventana_principal(void *ventana);

/* Steps of creation, building and destruction that belong to the attribute,
 * ribbon title-bar and older-window modules. Those modules install their
 * functions once with dialogo_instala_ganchos (from a static initialiser of
 * their own source, inside an anonymous namespace: an installer class of the
 * same name in two sources would otherwise be one class, and only one of the
 * constructors would run); an empty slot takes the default written beside it. */
typedef struct dialogo_ganchos_t {
    /* New wide text: the title as the window shows it. Default: a copy. */
    wchar_t *(*compone_titulo)(const wchar_t *titulo);
    /* Every dialog's ribbon title bar, made with the record. Default: none. */
    barratit_ribbon *(*crea_barra_ribbon)(Dialogo_t *dialogo);
    void (*destruye_barra_ribbon)(barratit_ribbon **barra);
    /* Building, step 3: adds the side help bar when it applies. Default: nothing. */
    void (*anade_barra_ayudas)(Dialogo_t *dialogo);
    /* Building, step 6: ribbon look with nothing at the top. Default: nothing. */
    void (*asocia_barra_ribbon)(Dialogo_t *dialogo);
    /* Creation, step 8: the main-window receivers of a modal dialog. Default: nothing. */
    void (*gestiona_ventana_principal)(Dialogo_t *dialogo);
    /* Building, step 4: fills the missing icons. Default: nothing. */
    void (*completa_iconos)(Dialogo_t *dialogo);
    /* Frees a dummy dialog's handle record. Default: nothing (none made). */
    void (*destruye_handle)(handleVentana **handle);
    /* A dummy dialog whose handle record has its flag set: CIERTO with the
     * foreign window's top-left corner. Default: FALSO. */
    UBBOOL (*posicion_ventana_ajena)(const Dialogo_t *ficticio, ublong *x, ublong *y);
} dialogo_ganchos_t;

/* Copies the non-empty slots of ganchos over the installed ones. */
void dialogo_instala_ganchos(const dialogo_ganchos_t *ganchos);
const dialogo_ganchos_t *dialogo_ganchos(void);

UB_END_C

#endif
