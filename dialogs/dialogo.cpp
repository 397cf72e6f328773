/* Dialog records: kinds, constructors, parent and child bookkeeping, finders
 * and destruction.
 *
 * Ownership and references between dialogs:
 *   - a real dialog's record is the kind record of its component and is freed
 *     by the component's destroyer (dialogo_destruyeRegistro), so destroying
 *     the component tree and freeing the record are one step;
 *   - dialogosHijos of a parent lists the children made by the common step and
 *     by drop-downs, in creation order; a child leaves the list when it is
 *     destroyed, and a parent destroys the children still listed;
 *   - a dialog whose parent is a dummy dialog is entered in the dummy's
 *     dialogosReferidos instead; a dummy destroyed first clears the parent of
 *     each dialog still referring to it, so no child keeps a dangling parent;
 *   - dialogosHijosNoModales counts open modeless children and is kept by
 *     opening, closing and destruction (dialogo_ciclo.cpp). */
#define VST_LUGAR "dialogo (VESTROL.DLL)"
#include "dialogs/dialogo_int.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/dispbord.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtfich.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpvent.h>
#include <vestrol/sespanel.h>
#include <vestrol/vestrol_aspecto.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

/* Installed by the attribute, title-bar and older-window modules; constant
 * initialised, so their static initialisers may run in any order. */
static dialogo_ganchos_t s_ganchos;

// Merges rather than replaces: a NULL entry leaves what another module installed, so each module
// can pass a table holding only its own hooks. When two modules give the same hook, the later call
// wins, and an installed hook cannot be taken out again by passing NULL.
void dialogo_instala_ganchos(const dialogo_ganchos_t *ganchos)
{
    vst_assert_no_null(ganchos);
#define i_COPIA(campo) if (ganchos->campo != NULL) s_ganchos.campo = ganchos->campo
    i_COPIA(compone_titulo);
    i_COPIA(crea_barra_ribbon);
    i_COPIA(destruye_barra_ribbon);
    i_COPIA(anade_barra_ayudas);
    i_COPIA(asocia_barra_ribbon);
    i_COPIA(gestiona_ventana_principal);
    i_COPIA(completa_iconos);
    i_COPIA(destruye_handle);
    i_COPIA(posicion_ventana_ajena);
#undef i_COPIA
}

const dialogo_ganchos_t *dialogo_ganchos(void)
{
    // The live table, not a snapshot: hooks installed later show through the same pointer. An
    // entry stays NULL until its module installs it, so check before calling.
    return &s_ganchos;
}

/* ---------------------------------------------------------------------------
 * Record
 * ------------------------------------------------------------------------- */

static void i_destruye_item(void **item)
{
    // Given to comp_crea as the destroyer of the component's item. Its address also serves as the
    // mark of a genuine dialog: dialogo_getDialogo and dialogo_esDialogo compare against it, so
    // another destroyer here would make both reject the dialogs created below.
    vst_assert_no_null(item);
    Dialogo_t *dialogo = (Dialogo_t *)*item;
    dialogo_destruyeRegistro(&dialogo, FALSO);
    *item = NULL;
}

// A missing list or a dialog that is not in it is no error, so the destroyer can call this without
// knowing whether the dialog was ever entered.
static void i_quita_de_lista(ArrPuntero *lista, const Dialogo_t *dialogo)
{
    if (lista == NULL)
        return;
    ubulong indice = arr_BuscarPunteroConTipo(lista, dialogo, Dialogo_t);
    if (indice != UB_ULONG_MAX)
        arr_BorrarPuntero(lista, indice);
}

// Every constructor below ends up here. A real dialog gets a component whose item is the new
// record, and from then on the component owns it. A dummy dialog gets the record alone and must be
// freed through dialogo_destruyeRegistro with CIERTO. The parent's dialogosHijos is not touched
// here; that is left to the constructors.
Dialogo_t *dialogo_creaRegistro(ubulong tipo, const char *id, const wchar_t *titulo, UBBOOL modal,
                                UBBOOL conBarraTitulo, UBBOOL ficticio, UBBOOL siempreVisible,
                                UBBOOL redimensionable, UBBOOL mantenerPosicion, Dialogo_t *padre, void *dato)
{
    Dialogo_t *dialogo = UBIXSPY_CALLOC(1, Dialogo_t);
    dialogo->tipo_dialogo = tipo;
    dialogo->modal = modal;
    dialogo->conBarraTitulo = conBarraTitulo;
    dialogo->ficticio = ficticio;
    dialogo->siempreVisible = siempreVisible;
    dialogo->redimensionable = redimensionable;
    dialogo->mantenerPosicion = mantenerPosicion;
    dialogo->dialogoPadre = padre;
    dialogo->dato = dato;
    dialogo->mostrarTituloEnBarraRibbon = CIERTO;
    dialogo->barraAyudasEnVertical = CIERTO;
    dialogo->escapeCancela = CIERTO;
    dialogo->permiteCerrarConAspa = CIERTO;
    dialogo->puedeSobrepasarTamanoMaximo = CIERTO;
    dialogo->tamanyoMinimoIncluyeTitulo = CIERTO;
    dialogo->usarIconoAplicacion = CIERTO;
    dialogo->tipoBorde = 2;
    // UB_LONG_MAX stands for a position or size nobody has given; 0 could not, being a usable
    // coordinate. i_posicion_inicial and dialogo_creaParaMDI replace these values.
    dialogo->coordenadaXInicial = UB_LONG_MAX;
    dialogo->coordenadaYInicial = UB_LONG_MAX;
    dialogo->anchoInicial = UB_LONG_MAX;
    dialogo->altoInicial = UB_LONG_MAX;
    dialogo->mostrarBarraAyudasLateral = 1;
    dialogo->menusCreados = arr_CreaPuntero(0);
    dialogo->idSiguienteTimer = 2;
    dialogo->idTimerEventoActual = UB_ULONG_MAX;

    // The dummy must know who points at it, because its destruction clears those pointers. The
    // list is made on the first reference, so a dummy without dependants keeps NULL.
    if (padre != NULL && padre->ficticio == CIERTO) {
        if (padre->dialogosReferidos == NULL)
            padre->dialogosReferidos = arr_CreaPuntero(0);
        arr_AppendPunteroConTipo(padre->dialogosReferidos, dialogo, Dialogo_t);
    }

    if (ficticio == FALSO)
        dialogo->aspectoRibbon = (tipo == DIALOGO_TIPO_NORMAL || tipo == DIALOGO_TIPO_MDI)
                                     ? pnpaleta_con_aspecto_ribbon() : FALSO;
    // Runs for dummy dialogs too, and before the component exists: a hook installed here finds
    // dialogo->comp still NULL.
    if (s_ganchos.crea_barra_ribbon != NULL)
        dialogo->barraTituloRibbon = s_ganchos.crea_barra_ribbon(dialogo);

    // A dummy dialog stops here with comp NULL, which the destroyer later asserts. It has no title
    // or id to show, and must be declared modal.
    if (ficticio == CIERTO) {
        vst_assert(modal == CIERTO);
        vst_assert(id == NULL);
        vst_assert(titulo == NULL);
        return dialogo;
    }

    const wchar_t *tituloDado = titulo != NULL ? titulo : L"";
    // Both branches yield a string this function owns, so the one widestr_destruye below suits
    // either.
    wchar_t *compuesto = s_ganchos.compone_titulo != NULL ? s_ganchos.compone_titulo(tituloDado)
                                                          : widestr_copia(tituloDado);
    // From this call on, destroying the component frees the record through i_destruye_item; the
    // record must not be freed separately.
    dialogo->comp = comp_crea(IT_DIALOGO, dialogo, compuesto, id, NULL, i_destruye_item);
    widestr_destruye(&compuesto);
    comp_setVisible(dialogo->comp, FALSO);
    comp_nousar_creaHijos(dialogo->comp);
    comp_setDispMgr(dialogo->comp, dispborde_creaDisposicionEnBordes());

    // A saved position is looked up only for normal and tooltip dialogs. It happens inside
    // creation, so a constructor that calls i_posicion_inicial afterwards has the last word. The
    // remaining kinds just get a starting window state, which dialogo_creaParaMDI sets again from
    // its own argument.
    switch (tipo) {
    case DIALOGO_TIPO_NORMAL:
    case DIALOGO_TIPO_TOOLTIP:
        dialogo_recuperaPosicion(dialogo);
        break;
    case DIALOGO_TIPO_MDI:
    case DIALOGO_TIPO_SUBDIALOGO:
        dialogo->estadoVentana = 1;
        break;
    case DIALOGO_TIPO_DESPLEGABLE:
        dialogo->estadoVentana = 0;
        break;
    default:
        vst_default_error();
    }

    if (modal == FALSO)
        comp_setColorFondoOpaco(dialogo->comp);
    // Called this late so that the hook receives a record with its component, layout and window
    // state already in place.
    if (modal == CIERTO && s_ganchos.gestiona_ventana_principal != NULL)
        s_ganchos.gestiona_ventana_principal(dialogo);
    sespanel_instala_receptores_dialogo(dialogo);
    return dialogo;
}

/* The nearest modal dialog from d upwards; none past a dummy dialog. */
static Dialogo_t *i_antecesor_modal(Dialogo_t *d)
{
    while (d != NULL && d->ficticio == FALSO) {
        if (d->modal == CIERTO)
            return d;
        d = d->dialogoPadre;
    }
    // The result is NULL both when the chain runs out and when it reaches a dummy dialog; the
    // monitor receives that NULL as it is.
    return NULL;
}

// For a real dialog this runs as part of its component's destruction, by way of i_destruye_item;
// use dialogo_destruye to start that. The order matters: close, leave the parent's list, destroy
// the children, and only then release what the record itself holds.
void dialogo_destruyeRegistro(Dialogo_t **dialogo, UBBOOL ficticio)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(*dialogo);
    Dialogo_t *d = *dialogo;

    // Covers a dialog whose component is destroyed while still open. The flag drops before
    // comp_cerrar, so code run from inside that call already sees the dialog as closed.
    if (d->abierto == CIERTO) {
        d->abierto = FALSO;
        if (d->comp != NULL && d->comp->creado == CIERTO)
            comp_cerrar(d->comp);
        // Only an open modeless dialog was counted in its parent, so only that case is taken off:
        // with two open, closing one here leaves 1. The parent may be a dummy, which keeps the
        // same count.
        if (d->modal == FALSO && d->dialogoPadre != NULL) {
            vst_assert(d->dialogoPadre->dialogosHijosNoModales > 0);
            d->dialogoPadre->dialogosHijosNoModales--;
        }
    }
    // The caller states which kind it believes it is freeing; i_destruye_item passes FALSO, since
    // a dummy has no component that could lead to it.
    vst_assert(ficticio == (*dialogo)->ficticio);

    if (d->ficticio == CIERTO) {
        vst_assert((*dialogo)->comp == NULL);
        if (d->handlePadre != NULL && s_ganchos.destruye_handle != NULL)
            s_ganchos.destruye_handle(&d->handlePadre);
        // The dialogs that refer to the dummy survive it and simply become parentless. Clearing
        // the pointer does not alter the list, so a plain index loop is enough here, unlike the
        // one for real children below.
        if (d->dialogosReferidos != NULL) {
            for (ubulong i = 0; i < arr_NumElemsPuntero(d->dialogosReferidos); i++)
                arr_GetPunteroConTipo(d->dialogosReferidos, i, Dialogo_t)->dialogoPadre = NULL;
            arr_DestruyePuntero(&d->dialogosReferidos);
        }
    } else {
        // Reports the modal dialog that remains above this one. With modal A, its modeless child B
        // and B's modal child C, destroying C reports A. It is worked out while the parent link is
        // still in use.
        dialogo_funcion_monitor_t monitor = dialogo_dame_funcion_monitor();
        if (d->modal == CIERTO && monitor != NULL)
            monitor(i_antecesor_modal(d->dialogoPadre), FALSO);
        // Mirrors how the dialog was entered: dialogosHijos for a real parent, dialogosReferidos
        // for a dummy. Without this the parent would later reach a freed record.
        if (d->dialogoPadre != NULL) {
            if (d->dialogoPadre->ficticio == FALSO)
                i_quita_de_lista(d->dialogoPadre->dialogosHijos, d);
            else
                i_quita_de_lista(d->dialogoPadre->dialogosReferidos, d);
        }
        listarcp_destruyeListaReceptores(&d->receptoresVentana, rcpvent_destruye, ReceptorVentana_t);
        listarcp_destruyeListaReceptores(&d->receptoresTimer, rcpaccion_destruye, ReceptorAccion_t);
        if (d->dialogosHijos != NULL) {
            /* Each child takes itself out of the list. */
            while (arr_NumElemsPuntero(d->dialogosHijos) > 0) {
                // Index 0 is taken on each pass because the list shrinks underneath:
                // dialogo_destruye leads back into this function for the child, which calls
                // i_quita_de_lista on this very list. From A, B, C the first pass leaves B, C. The
                // loop ends only through that removal, so a listed child must have this dialog as
                // its dialogoPadre.
                Dialogo_t *hijo = arr_GetPunteroConTipo(d->dialogosHijos, 0, Dialogo_t);
                dialogo_destruye(&hijo);
            }
            arr_DestruyePuntero(&d->dialogosHijos);
        }
        // Only a dummy dialog may hold a parent handle; the branch above is the one that releases
        // it.
        vst_assert((*dialogo)->handlePadre == NULL);
    }

    /* Menu bars come with their own module; none is made yet. */
    arr_DestruyePuntero(&d->menusCreados);
    // Checked only in test runs. It comes after the children are destroyed, since each one still
    // open lowers the count on its way out.
    if (env_esta_definido_ENPRUEBA() == CIERTO)
        vst_assert((*dialogo)->dialogosHijosNoModales == 0);
    if (d->icono16 != NULL)
        imagen_destruye(&d->icono16);
    if (d->icono32 != NULL)
        imagen_destruye(&d->icono32);
    // The bar was made by the crea_barra_ribbon hook, so its release goes to the matching hook,
    // while the record it belongs to still exists.
    if (d->barraTituloRibbon != NULL && s_ganchos.destruye_barra_ribbon != NULL)
        s_ganchos.destruye_barra_ribbon(&d->barraTituloRibbon);
    if (d->callback_moviendo_barra_titulo_ribbon != NULL)
        callback_nousar_destruye(&d->callback_moviendo_barra_titulo_ribbon);
    if (d->callback_soltado_barra_titulo_ribbon != NULL)
        callback_nousar_destruye(&d->callback_soltado_barra_titulo_ribbon);
    if (d->callback_doble_click_barra_titulo_ribbon != NULL)
        callback_nousar_destruye(&d->callback_doble_click_barra_titulo_ribbon);
    if (d->idsTimersDados != NULL)
        arr_DestruyeULong(&d->idsTimersDados);
    if (d->msTimersDados != NULL)
        arr_DestruyeULong(&d->msTimersDados);
    // From here d points at freed memory; nothing may be added after this line that reads it.
    UBIXSPY_FREE(dialogo, Dialogo_t);
}

/* ---------------------------------------------------------------------------
 * Constructors
 * ------------------------------------------------------------------------- */

/* With CONPADRE set, the normal, modeless and progress dialogs need a parent;
 * checked before anything is made. */
static void i_comprueba_padre(const Dialogo_t *padre)
{
    if (env_esta_definido("CONPADRE") == CIERTO) {
        // The local gives the assertion its wording: the macro quotes the expression, so the
        // report reads "(dialogoPadre) != NULL".
        const Dialogo_t *dialogoPadre = padre;
        vst_assert_no_null(dialogoPadre);
    }
}

// Common step of the normal, modeless, progress and floating dialogs. It adds to
// dialogo_creaRegistro the parent check, an empty child list, entry in a real parent's list and
// the inherited icons.
static Dialogo_t *dialogo_creaComun(ubulong tipo, const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                    UBBOOL modal, UBBOOL conBarraTitulo, UBBOOL siempreVisible,
                                    UBBOOL redimensionable, UBBOOL mantenerPosicion)
{
    i_comprueba_padre(padre);
    Dialogo_t *dialogo = dialogo_creaRegistro(tipo, id, titulo, modal, conBarraTitulo, FALSO, siempreVisible,
                                              redimensionable, mantenerPosicion, padre, NULL);
    dialogo->dialogosHijos = arr_CreaPuntero(0);
    // A dummy parent is skipped because dialogo_creaRegistro has already entered the dialog in
    // dialogosReferidos. A child is thus in one list or the other, as the destroyer expects.
    if (padre != NULL && padre->ficticio == FALSO)
        arr_AppendPunteroConTipo(padre->dialogosHijos, dialogo, Dialogo_t);
    vst_assert_no_null(dialogo->comp);
    if (padre != NULL) {
        // Copies, not shared pointers: each record destroys its own icons, so sharing one would
        // free it twice. An icon the dialog already has is kept.
        if (padre->icono16 != NULL && dialogo->icono16 == NULL)
            dialogo->icono16 = imagen_copia(padre->icono16);
        if (padre->icono32 != NULL && dialogo->icono32 == NULL)
            dialogo->icono32 = imagen_copia(padre->icono32);
    }
    return dialogo;
}

// Shorter route for drop-downs, subdialogs and MDI dialogs: modeless, with no CONPADRE check,
// child list or inherited icons. A caller that wants a child list makes it afterwards.
// conBarraTitulo also decides whether the dialog can be resized.
static Dialogo_t *dialogo_creaSencillo(ubulong tipo, const char *id, Dialogo_t *padre, void *dato,
                                       const char *titulo, UBBOOL conBarraTitulo)
{
    wchar_t *tituloU = unicode_convierte_ANSI_a_UNICODE(titulo != NULL ? titulo : "");
    Dialogo_t *dialogo = dialogo_creaRegistro(tipo, id, tituloU, FALSO, conBarraTitulo, FALSO, FALSO,
                                              conBarraTitulo, FALSO, padre, dato);
    widestr_destruye(&tituloU);
    return dialogo;
}

/* The initial position, also given to the component. */
static void i_posicion_inicial(Dialogo_t *dialogo, ublong x, ublong y)
{
    // Kept in both places: the record holds the requested start, the component its current
    // position. It needs a real dialog, since a dummy has no component.
    dialogo->coordenadaXInicial = x;
    dialogo->coordenadaYInicial = y;
    comp_setPosicion(dialogo->comp, x, y);
}

/* The wide title of an 8-bit one, freed by the caller. */
static wchar_t *i_titulo(const char *titulo, const Dialogo_t *padre)
{
    // The check is made here as well as in dialogo_creaComun, so that it comes before the title is
    // allocated.
    i_comprueba_padre(padre);
    return unicode_convierte_ANSI_a_UNICODE(titulo != NULL ? titulo : "");
}

// The dialogs made by this function and the two after it are modal and have a title bar.
Dialogo_t *dialogo_crea_u_ex(const char *id, Dialogo_t *padre, const wchar_t *titulo, UBBOOL redimensionable,
                             UBBOOL mantenerPosicion)
{
    return dialogo_creaComun(DIALOGO_TIPO_NORMAL, id, padre, titulo, CIERTO, CIERTO, FALSO, redimensionable,
                       mantenerPosicion);
}

Dialogo_t *dialogo_crea_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, UBBOOL redimensionable)
{
    return dialogo_crea_u_ex(id, padre, titulo, redimensionable, FALSO);
}

Dialogo_t *dialogo_crea(const char *id, Dialogo_t *padre, const char *titulo)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    Dialogo_t *dialogo = dialogo_crea_u(id, padre, tituloU, CIERTO);
    widestr_destruye(&tituloU);
    return dialogo;
}

// redimensionable is passed twice: a dialog that cannot be resized also gets no title bar. The
// given position replaces a restored one without asking.
Dialogo_t *dialogo_creaEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, ublong x, ublong y,
                            UBBOOL redimensionable)
{
    Dialogo_t *dialogo = dialogo_creaComun(DIALOGO_TIPO_NORMAL, id, padre, titulo, CIERTO, redimensionable, FALSO,
                                     redimensionable, FALSO);
    i_posicion_inicial(dialogo, x, y);
    return dialogo;
}

Dialogo_t *dialogo_creaEx(const char *id, Dialogo_t *padre, const char *titulo, ublong x, ublong y,
                          UBBOOL redimensionable)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    Dialogo_t *dialogo = dialogo_creaEx_u(id, padre, tituloU, x, y, redimensionable);
    widestr_destruye(&tituloU);
    return dialogo;
}

Dialogo_t *dialogo_creaModeless_u(const char *id, Dialogo_t *padre, const wchar_t *titulo)
{
    return dialogo_creaComun(DIALOGO_TIPO_NORMAL, id, padre, titulo, FALSO, CIERTO, FALSO, CIERTO, FALSO);
}

Dialogo_t *dialogo_creaModeless(const char *id, Dialogo_t *padre, const char *titulo)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    Dialogo_t *dialogo = dialogo_creaModeless_u(id, padre, tituloU);
    widestr_destruye(&tituloU);
    return dialogo;
}

Dialogo_t *dialogo_creaModelessEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, UBBOOL usarPosicion,
                                    ublong x, ublong y, UBBOOL preferirGuardada, UBBOOL conBarraTitulo,
                                    UBBOOL redimensionable)
{
    Dialogo_t *dialogo = dialogo_creaComun(DIALOGO_TIPO_NORMAL, id, padre, titulo, FALSO, conBarraTitulo, FALSO,
                                     redimensionable, FALSO);
    // The caller's x, y yield only to a saved position, and only on request. With usarPosicion and
    // preferirGuardada both CIERTO, x, y apply if nothing was restored and are ignored otherwise;
    // with preferirGuardada FALSO they apply regardless. With usarPosicion FALSO they are never
    // read.
    if (usarPosicion == CIERTO && (preferirGuardada == FALSO || dialogo->posicionRecuperada == FALSO))
        i_posicion_inicial(dialogo, x, y);
    return dialogo;
}

Dialogo_t *dialogo_creaModelessEx(const char *id, Dialogo_t *padre, const char *titulo, ublong x, ublong y,
                                  UBBOOL redimensionable)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    // The position is forced (CIERTO, then FALSO for preferring the saved one), and
    // redimensionable doubles as the title bar flag, as in dialogo_creaEx_u.
    Dialogo_t *dialogo = dialogo_creaModelessEx_u(id, padre, tituloU, CIERTO, x, y, FALSO, redimensionable,
                                                  redimensionable);
    widestr_destruye(&tituloU);
    return dialogo;
}

Dialogo_t *dialogo_creaParaProgreso(const char *id, Dialogo_t *padre, const char *titulo, UBBOOL redimensionable)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    Dialogo_t *dialogo = dialogo_creaComun(DIALOGO_TIPO_NORMAL, id, padre, tituloU, FALSO, CIERTO, FALSO,
                                     redimensionable, FALSO);
    widestr_destruye(&tituloU);
    // Set after creation, so the hooks called while the record is being made still see it as
    // FALSO.
    dialogo->esDeProgreso = CIERTO;
    return dialogo;
}

// Tooltips and drop-down menus: modeless, always visible, without title bar or resizing, and not
// closable by the close box. A tooltip goes through the saved-position lookup in
// dialogo_creaRegistro, but x, y are applied after it and prevail.
static Dialogo_t *i_creaFlotante(ubulong tipo, const char *id, Dialogo_t *padre, const char *titulo, ublong x,
                                 ublong y)
{
    wchar_t *tituloU = i_titulo(titulo, padre);
    Dialogo_t *dialogo = dialogo_creaComun(tipo, id, padre, tituloU, FALSO, FALSO, CIERTO, FALSO, FALSO);
    widestr_destruye(&tituloU);
    dialogo->permiteCerrarConAspa = FALSO;
    i_posicion_inicial(dialogo, x, y);
    return dialogo;
}

Dialogo_t *dialogo_creaParaTooltip(const char *id, Dialogo_t *padre, const char *titulo, ublong x, ublong y)
{
    return i_creaFlotante(DIALOGO_TIPO_TOOLTIP, id, padre, titulo, x, y);
}

Dialogo_t *dialogo_creaMenuDesplegable(const char *id, Dialogo_t *padre, const char *titulo, ublong x, ublong y)
{
    return i_creaFlotante(DIALOGO_TIPO_DESPLEGABLE, id, padre, titulo, x, y);
}

// Unlike dialogo_creaMenuDesplegable, this one insists on a real parent whatever CONPADRE says,
// takes no position and does not set siempreVisible.
Dialogo_t *dialogo_creaParaDesplegable(const char *id, Dialogo_t *padre)
{
    Dialogo_t *dialogoPadre = padre;
    vst_assert_no_null(dialogoPadre);
    vst_assert(dialogoPadre->ficticio == FALSO);
    Dialogo_t *dialogo = dialogo_creaSencillo(DIALOGO_TIPO_DESPLEGABLE, id, padre, NULL, "", FALSO);
    dialogo->dialogosHijos = arr_CreaPuntero(0);
    // dialogo_creaSencillo does not enter the dialog in its parent, so it is done here; this is
    // what makes the parent destroy a drop-down left behind.
    arr_AppendPunteroConTipo(padre->dialogosHijos, dialogo, Dialogo_t);
    return dialogo;
}

// A subdialog hangs from a dummy dialog, so it is only referred to, not owned: destroying the
// dummy leaves it alive with a NULL parent, and its creator still has to destroy it.
Dialogo_t *dialogo_creaSubdialogo(const char *id, Dialogo_t *padre)
{
    vst_assert_no_null(id);
    Dialogo_t *dialogoPadre = padre;
    vst_assert_no_null(dialogoPadre);
    vst_assert(dialogoPadre->ficticio == CIERTO);
    Dialogo_t *dialogo = dialogo_creaSencillo(DIALOGO_TIPO_SUBDIALOGO, id, padre, NULL, "", FALSO);
    dialogo->dialogosHijos = arr_CreaPuntero(0);
    return dialogo;
}

Dialogo_t *dialogo_creaParaMDI(const char *id, void *dato, const char *titulo, ublong x, ublong y, ublong ancho,
                               ublong alto, UBBOOL maximizado)
{
    // No dialog is its parent. An MDI dialog is tied to its surroundings through the component
    // tree instead, which is why dialogo_destruye looks at comp->padre.
    Dialogo_t *dialogo = dialogo_creaSencillo(DIALOGO_TIPO_MDI, id, NULL, dato, titulo, CIERTO);
    i_posicion_inicial(dialogo, x, y);
    dialogo->anchoInicial = ancho;
    dialogo->altoInicial = alto;
    dialogo->estadoVentana = maximizado == CIERTO ? 1 : 0;
    return dialogo;
}

/* ---------------------------------------------------------------------------
 * Destruction
 * ------------------------------------------------------------------------- */

void dialogo_destruye(Dialogo_t **dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(*dialogo);
    Dialogo_t *d = *dialogo;
    vst_assert_no_null(d->comp);
    // Kept in a local because closing may end with the component and the record gone; d->comp
    // could then no longer be read.
    Componente_t *comp = d->comp;
    dialogo_cierraInterno(d);
    *dialogo = NULL;
    // Asked with the saved address before anything else is read. If closing already destroyed the
    // component, the record went with it and there is nothing left to do; the switch below reads d
    // and must stay after this test.
    if (vestrol_esta_vivo(comp) == FALSO)
        return;
    switch (d->tipo_dialogo) {
    case DIALOGO_TIPO_NORMAL:
    case DIALOGO_TIPO_SUBDIALOGO:
    case DIALOGO_TIPO_DESPLEGABLE:
    case DIALOGO_TIPO_TOOLTIP:
        comp_destruye(&comp);
        break;
    case DIALOGO_TIPO_MDI:
        // An MDI dialog placed inside another component is taken out through that container; one
        // that was never placed, or no longer is, is destroyed directly like the other kinds.
        if (comp->padre != NULL)
            comp_quitaHijo(comp->padre, &comp);
        else
            comp_destruye(&comp);
        break;
    default:
        vst_default_error();
    }
}

/* ---------------------------------------------------------------------------
 * Finders
 * ------------------------------------------------------------------------- */

Componente_t *dialogo_getComponente(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // NULL for a dummy dialog, which has no component.
    return dialogo->comp;
}

// The component must be of kind IT_DIALOGO, which is asserted; NULL means its record is not one of
// this module's. Use dialogo_esDialogo to test a component of unknown kind.
Dialogo_t *dialogo_getDialogo(Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_DIALOGO);
    /* A record of that kind made elsewhere (a host's or a test's) is no dialog. */
    if (comp->destruyeItem != i_destruye_item)
        return NULL;
    return (Dialogo_t *)comp->item;
}

UBBOOL dialogo_esDialogo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The item test rules out a component whose record has already been released: i_destruye_item
    // sets the item to NULL once the record is freed.
    return comp->tipo == IT_DIALOGO && comp->destruyeItem == i_destruye_item && comp->item != NULL ? CIERTO : FALSO;
}

// Gives the dialog that contains the component, not that dialog's parent. A drop-down is passed
// over in favour of the dialog it serves: for a button in a drop-down of modal dialog P the answer
// is P. A tooltip is returned as itself.
Dialogo_t *dialogo_getDialogoPadre(Componente_t *comp)
{
    vst_assert_no_null(comp);
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    Dialogo_t *dialogo = dialogo_getDialogo(raiz);
    vst_assert_no_null(dialogo);
    if (dialogo->tipo_dialogo == DIALOGO_TIPO_DESPLEGABLE)
        return dialogo_getDialogoRaiz(dialogo);
    return dialogo;
}

// This and the five finders after it differ only in the event type; they share the drop-down rule
// and the assertions of dialogo_getDialogoPadre.
Dialogo_t *dialogo_getDialogoAccion(const EventoAccion_t *evt)
{
    return dialogo_getDialogoPadre(evtaccion_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoComponente(const EventoComp_t *evt)
{
    return dialogo_getDialogoPadre(evtcomp_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoFichero(const EventoFichero_t *evt)
{
    return dialogo_getDialogoPadre(evtfich_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoRaton(const EventoRaton_t *evt)
{
    return dialogo_getDialogoPadre(evtraton_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoSeleccion(const EventoItSel_t *evt)
{
    return dialogo_getDialogoPadre(evtitsel_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoTecla(const EventoTecla_t *evt)
{
    return dialogo_getDialogoPadre(evttecla_getComponente(evt));
}

Dialogo_t *dialogo_getDialogoRaiz(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    Dialogo_t *d = dialogo;
    // Climbs until the first modal dialog, or the last one below a dummy or no parent. For
    // drop-down D in modeless M in modal P it stops at P, even if P has a parent; a modal argument
    // is returned unchanged.
    while (d->modal == FALSO && d->dialogoPadre != NULL && d->dialogoPadre->ficticio == FALSO)
        d = d->dialogoPadre;
    return d;
}

Dialogo_t *dialogo_getDialogoPrincipal(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    Dialogo_t *d = dialogo;
    // Goes past modal dialogs, unlike dialogo_getDialogoRaiz: if P in turn has a real parent Q
    // with none above, the answer from anywhere in that chain is Q.
    while (d->dialogoPadre != NULL && d->dialogoPadre->ficticio == FALSO)
        d = d->dialogoPadre;
    return d;
}

Dialogo_t *dialogo_dameDialogoPadre(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // A dummy parent is reported as no parent, so callers do not receive a dialog without a
    // component.
    if (dialogo->dialogoPadre == NULL || dialogo->dialogoPadre->ficticio == CIERTO)
        return NULL;
    return dialogo->dialogoPadre;
}

Dialogo_t *dialogo_dameDialogoHijo(const Dialogo_t *dialogo, const char *id)
{
    vst_assert_no_null(dialogo);
    if (dialogo->dialogosHijos == NULL)
        return NULL;
    // Looks at direct children only, in creation order, so with a repeated id the oldest child
    // wins. Drop-downs are in this list as well; dialogs under a dummy are not.
    for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->dialogosHijos); i++) {
        Dialogo_t *hijo = arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t);
        if (comp_idUnico_igual(hijo->comp, id) == CIERTO)
            return hijo;
    }
    return NULL;
}

ubulong dialogo_num_dialogos_hijos_modeless(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // Counts the listed modeless children whether open or not, drop-downs and tooltips included.
    // dialogosHijosNoModales holds only the open ones, so the two can differ.
    ubulong num = 0;
    if (dialogo->dialogosHijos != NULL)
        for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->dialogosHijos); i++)
            if (arr_GetPunteroConTipo(dialogo->dialogosHijos, i, Dialogo_t)->modal == FALSO)
                num++;
    return num;
}

UBBOOL dialogo_esModal(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->modal;
}

UBBOOL dialogo_esModeless(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->modal != CIERTO ? CIERTO : FALSO;
}

UBBOOL dialogo_esRedimensionable(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->redimensionable;
}

ubulong dialogo_getTipo(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->tipo_dialogo;
}

void dialogo_cambia_id_dialogo(Dialogo_t *dialogo, const char *id)
{
    vst_assert_no_null(dialogo);
    // The id lives in the component, so a dummy dialog cannot be given one.
    vst_assert_no_null(dialogo->comp);
    comp_cambia_idUnico(dialogo->comp, id);
}

UBBOOL dialogo_getFlag(const Dialogo_t *dialogo, const char *nombre)
{
    vst_assert_no_null(dialogo);
    // Reading a flag from a dummy dialog is allowed and gives FALSO, whereas dialogo_setFlag and
    // the property calls below assert that there is a component.
    if (dialogo->comp == NULL)
        return FALSO;
    return comp_getFlag(dialogo->comp, nombre);
}

void dialogo_setFlag(Dialogo_t *dialogo, const char *nombre, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    comp_setFlag(dialogo->comp, nombre, valor);
}

void *dialogo_getProp(const Dialogo_t *dialogo, const char *nombre)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    return comp_getProp(dialogo->comp, nombre);
}

void dialogo_setProp(Dialogo_t *dialogo, const char *nombre, void *valor, void (*destruye)(void **))
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    // The value and its destroyer go straight to the component; the dialog record keeps no
    // reference to either.
    comp_setProp(dialogo->comp, nombre, valor, destruye);
}

/* ---------------------------------------------------------------------------
 * Timers the native layer starts when it builds the window
 * ------------------------------------------------------------------------- */

ubulong dialogo_getMilisegundosTimer(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->milisegundosTimer;
}

ubulong dialogo_getNumTimersDados(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The list is NULL while no timer has been given, which counts as 0, so a loop from 0 up to
    // this number needs no check of its own.
    return dialogo->idsTimersDados != NULL ? arr_NumElemsULong(dialogo->idsTimersDados) : 0;
}

// Entry i of idsTimersDados belongs with entry i of msTimersDados. Either output pointer may be
// NULL when the caller wants only the other value.
void dialogo_getTimerDado(const Dialogo_t *dialogo, ubulong indice, ubulong *id, ubulong *milisegundos)
{
    vst_assert(indice < dialogo_getNumTimersDados(dialogo));
    vst_assert_no_null(dialogo->msTimersDados);
    // The index was checked against the ids alone; equal lengths make it valid for the
    // milliseconds too. Code that adds or removes a timer must change both arrays together.
    vst_assert(arr_NumElemsULong(dialogo->msTimersDados) == arr_NumElemsULong(dialogo->idsTimersDados));
    if (id != NULL)
        *id = arr_GetULong(dialogo->idsTimersDados, indice);
    if (milisegundos != NULL)
        *milisegundos = arr_GetULong(dialogo->msTimersDados, indice);
}
