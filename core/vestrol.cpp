// Builds, identifies and tears down components, and answers questions about a kind from fixed
// lists of kinds. Creation joins the kind's name and the caller's id into a unique id, fills in
// the defaults, and enters the component among the live ones before its receivers are installed.
// Properties, flags and data that must last as long as the component share one property set, told
// apart by key. Destruction goes through the children first, then sends the destruction event
// while the component's own data still stand, and after that frees those data.
#define VST_LUGAR "vestrol (VESTROL.DLL)"
#include "core/vestrol_int.h"
#include "core/vstassert.h"
#include "core/compimpl_int.h"
#include "core/dragdrop.h"
#include "core/props.h"
#include "core/vivos.h"
#include "graphics/imagen.h"
#include <vestrol/dispmgr.h>

#include <vestrol/evtcomp.h>
#include <vestrol/gestayud.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpdibujo.h>
#include <vestrol/rcpfich.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/sespanel.h>
#include <vestrol/toolkit.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cstring>

// Bound on the keys made in comp_destruyeDato: 2047 characters pass, 2048 do not.
#define CLAVE_MAX 2048


/* ---------------------------------------------------------------------------
 * Kinds and their rules
 * ------------------------------------------------------------------------- */

static const char *const i_NOMBRES_TIPO[VESTROL_NUM_TIPOS_COMPONENTE] = {
    "Panel", "StText", "Boton", "GrupoBoton", "Dialogo", "PanelVentanas", "AreaDibujo", "EditText",
    "ToolBar", "ToolBarBoton", "AreaBandas", "CajaSeleccion", "VistaLista", "VistaArbol", "CheckBox",
    "Progreso", "RadioBoton", "GrupoRadioBoton", "Solapas", "RichEdit", "Scroll", "LineaHoriz", "WebBrowser",
    "BotonGrf", "ListaTab", "", "Calendar", "MultiRadio", "MdiFrame", "Spin", "TrackBar", "EditProp",
    "EditTabla", "EditFicha", "GrpTabs", "CompExt"};

// A kind equal to the count is already refused, since the last index of the name table is one
// less.
static void i_comprueba_tipo(TipoComponente_t tipo)
{
    if (tipo >= VESTROL_NUM_TIPOS_COMPONENTE)
        vst_default_error();
}

// The string belongs to the static table, so callers must not free it. It can be empty, and code
// that builds or splits ids has to test for that.
const char *vestrol_nombre_tipo_componente(TipoComponente_t tipo)
{
    i_comprueba_tipo(tipo);
    return i_NOMBRES_TIPO[tipo];
}

// The kind is checked before the search, so one out of range raises the error instead of passing
// for a kind that is merely not listed.
static UBBOOL i_tipo_en(TipoComponente_t tipo, std::initializer_list<TipoComponente_t> tipos)
{
    i_comprueba_tipo(tipo);
    for (TipoComponente_t t : tipos)
        if (t == tipo)
            return CIERTO;
    return FALSO;
}

UBBOOL comp_tieneVentanaPropia(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The list holds the exceptions: a new kind answers CIERTO here until it is added.
    return i_tipo_en(comp->tipo, {IT_BOTONGRUPO, IT_TBBOTON, IT_RADIOGRUPO}) == CIERTO ? FALSO : CIERTO;
}

UBBOOL comp_esComponenteConGestionRueda(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // Here the list holds the kinds that qualify, so a new kind answers FALSO until it is added.
    return i_tipo_en(comp->tipo, {IT_PANELVENTANAS, IT_EDITTEXT, IT_CAJASEL, IT_RTFTEXT, IT_SCROLL, IT_BROWSER,
                                  IT_MDIFRAME, IT_SPIN, IT_TRACKBAR, IT_EDITPROP, IT_EDITTABLA, IT_EDITFICHA,
                                  IT_GRPTABS, IT_COMPEXT});
}

UBBOOL vestrol_consume_teclas_normales(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return i_tipo_en(comp->tipo, {IT_EDITTEXT, IT_CAJASEL, IT_LISTA, IT_TREE, IT_RTFTEXT, IT_LISTAB, IT_CALENDAR,
                                  IT_EDITPROP, IT_EDITTABLA, IT_EDITFICHA, IT_GRPTABS});
}

UBBOOL comp_puedeSerTransparente(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // For these two kinds the border decides: tipoBorde 0 gives CIERTO and any other value FALSO.
    // The kinds in the list below qualify whatever their border.
    if (i_tipo_en(comp->tipo, {IT_EDITTEXT, IT_RTFTEXT}) == CIERTO)
        return comp->tipoBorde == 0 ? CIERTO : FALSO;
    return i_tipo_en(comp->tipo, {IT_PANEL, IT_STTEXT, IT_AREADIB, IT_TOOLBAR, IT_AREABANDAS, IT_CHECK, IT_RADIO,
                                  IT_TAB, IT_BOTON_GRAFICO, IT_MULTIRADIO});
}

/* ---------------------------------------------------------------------------
 * Construction and identity
 * ------------------------------------------------------------------------- */

static char *i_crea_idUnico(TipoComponente_t tipo, const char *id)
{
    // The caller owns the string returned and frees it with ubixstr_destruye.
    vst_assert_no_null(id);
    vst_assert(id[0]!='\0');
    const char *nombreTipo = vestrol_nombre_tipo_componente(tipo);
    if (nombreTipo[0] == '\0')
        return cad_copia_cadena(id);
    // Kind name "Boton" and id "ok" give "Boton_ok", so the same id can serve components of
    // different named kinds.
    return nousar_formatea("%s_%s", nombreTipo, id);
}

// The item is kept as given and handed to destruyeItem at the end, which is why that function is
// required. A null texto becomes an empty string, while id must be neither null nor empty.
Componente_t *comp_crea(TipoComponente_t tipo, void *item, const wchar_t *texto, const char *id,
                        comp_inicializaItem_t inicializaItem, comp_destruyeItem_t destruyeItem)
{
    i_comprueba_tipo(tipo);
    vst_assert_no_null(destruyeItem);
    compimpl_t *impl = tk_dameImplComponente(tipo);
    char *idUnico = i_crea_idUnico(tipo, id);
    // Fields not assigned below, such as padre, hijos and dispMgr, count on the zeroed allocation:
    // the destruction code tests them against NULL.
    Componente_t *comp = UBIXSPY_CALLOC(1, Componente_t);
    comp->firma = COMP_FIRMA;
    comp->impl = impl;
    comp->tipo = tipo;
    comp->item = item;
    comp->destruyeItem = destruyeItem;
    comp->idUnico = idUnico;
    comp->texto = widestr_copia(texto != NULL ? texto : L"");
    comp->textoAnsi = cad_copia_cadena("");
    comp->colorFondo = -1;
    comp->visible = CIERTO;
    comp->activo = CIERTO;
    comp->tieneTamanoAncho = CIERTO;
    comp->tieneTamanoAlto = CIERTO;
    comp->propagaCambioDatos = CIERTO;
    comp->propagaRedisposicion = CIERTO;
    comp->analizableAlFinalizar = CIERTO;
    comp->preferidaCalculada = FALSO;
    comp->anchoPreferido = UB_INT_MAX;
    comp->altoPreferido = UB_INT_MAX;
    comp->anchoMinimo = UB_INT_MAX;
    comp->altoMinimo = UB_INT_MAX;
    comp->props = props_crea();
    comp->inicializaItem = inicializaItem;
    // Done once the fields and the property set are ready, so whatever the installation of
    // receivers runs meets a complete component.
    vivos_anade(comp);
    sespanel_instala_receptores_componente(comp);
    return comp;
}

// Returns the component's own string: it must not be freed, and it stops being valid after
// comp_cambia_idUnico or comp_destruye.
const char *comp_idUnico(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    return comp->idUnico;
}

void comp_cambia_idUnico(Componente_t *comp, const char *id)
{
    vst_assert_no_null(comp);
    // The new id is built before the old one is freed, so id may point into the current idUnico.
    // The prefix is added every time: passing "Boton_ok" to a "Boton" gives "Boton_Boton_ok".
    char *nuevo = i_crea_idUnico(comp->tipo, id);
    ubixstr_destruye(&comp->idUnico);
    comp->idUnico = nuevo;
}

UBBOOL comp_idUnico_igual(const Componente_t *comp, const char *id)
{
    vst_assert_no_null(comp);
    // The id is expected without its prefix: a component "Boton_ok" matches "ok" but not
    // "Boton_ok". An empty id fails the assertion instead of comparing as different.
    char *idUnico = i_crea_idUnico(comp->tipo, id);
    UBBOOL iguales = cad_cadenas_iguales(comp->idUnico, idUnico);
    ubixstr_destruye(&idUnico);
    return iguales;
}

char *vestrol_dame_id_sin_prefijo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    const char *nombreTipo = vestrol_nombre_tipo_componente(comp->tipo);
    /* A kind without a name (IT_MENU) has no prefix: its id comes back unchanged. */
    if (nombreTipo[0] == '\0')
        return cad_copia_cadena(comp->idUnico);
    // The underscore is part of the prefix: "Boton_ok" loses the six characters of "Boton_" and
    // gives "ok". An id that does not start with the prefix is copied whole.
    char *prefijo = nousar_formatea("%s_", nombreTipo);
    const char *resto = comp->idUnico;
    if (cad_empieza_por(comp->idUnico, prefijo) == CIERTO)
        resto += strlen(prefijo);
    // The prefix can go before the copy is made, because resto points into idUnico. The caller
    // frees the copy.
    ubixstr_destruye(&prefijo);
    return cad_copia_cadena(resto);
}

/* ---------------------------------------------------------------------------
 * Named properties and named data
 * ------------------------------------------------------------------------- */

void *comp_getProp(const Componente_t *comp, const char *nombre)
{
    vst_assert_no_null(comp);
    return props_get(comp->props, nombre);
}

void comp_setProp(Componente_t *comp, const char *nombre, void *valor, comp_destruyeDato_t destruye)
{
    vst_assert_no_null(comp);
    // The set is passed by address, so props_set can change the pointer held in the component; do
    // not keep a copy of comp->props across this call.
    props_set(&comp->props, nombre, valor, destruye);
}

UBBOOL comp_getFlag(const Componente_t *comp, const char *nombre)
{
    vst_assert_no_null(comp);
    return props_getFlag(comp->props, nombre);
}

void comp_setFlag(Componente_t *comp, const char *nombre, UBBOOL valor)
{
    vst_assert_no_null(comp);
    props_setFlag(&comp->props, nombre, valor);
}

// Nothing is destroyed at this point, whatever the name suggests: the datum is stored with its
// destructor in the property set, which comp_destruye tears down later.
void comp_destruyeDato(Componente_t *comp, const char *tipo, void *dato, comp_destruyeDato_t destruye)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(tipo);
    /* The key is the type name with the entry count; when that key is taken
     * (("T1", 1) and ("T", 11) spell the same key, and so may a property set
     * by its name) the number goes on to the first free one, so a datum never
     * replaces another. */
    for (ubulong n = props_numEntradas(comp->props);; n++) {
        // With two entries in the set and type "T", the first key tried is "~T2", then "~T3" if
        // that one is taken.
        char *clave = nousar_formatea("~%s%lu", tipo, n);
        size_t res = strlen(clave);
        // The length is tested by hand first so that the key is freed before the assertion fails
        // and leaves the function.
        if (res >= CLAVE_MAX) {
            ubixstr_destruye(&clave);
            vst_assert(res < CLAVE_MAX);
        }
        if (props_existe(comp->props, clave) == FALSO) {
            props_set(&comp->props, clave, dato, destruye);
            ubixstr_destruye(&clave);
            return;
        }
        ubixstr_destruye(&clave);
    }
}

void *comp_getDatosImpl(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->impl);
    return compimpl_getDatos(comp->impl);
}

/* ---------------------------------------------------------------------------
 * Help manager
 * ------------------------------------------------------------------------- */

void comp_setGestionAyuda(Componente_t *comp, ArrPuntero *(*ayudaZonas)(Componente_t *comp),
                          wchar_t *(*ayudaTexto)(Componente_t *comp, ublong *x, ublong *y, ubulong *indice),
                          UBBOOL (*hayAyudaParticular)(Componente_t *comp))
{
    vst_assert_no_null(comp);
    // One manager per component: a second call fails here, where overwriting the pointer would
    // lose the first manager. i_libera_campos destroys it.
    vst_assert(comp->gestionAyuda == NULL);
    comp->gestionAyuda = gestayud_crea(comp, ayudaZonas, ayudaTexto, hayAyudaParticular);
}

/* ---------------------------------------------------------------------------
 * Destruction
 * ------------------------------------------------------------------------- */

static void i_destruye_validador(receptor_se_puede_finalizar **validador)
{
    vst_assert_no_null(validador);
    vst_assert_no_null(*validador);
    // The data go first, since the pointer to them lives in the structure freed next.
    ubixspy_nousar_free_pp(&(*validador)->datos, 1);
    UBIXSPY_FREE(validador, receptor_se_puede_finalizar);
}

static void i_vacia_lugar_en_padre(Componente_t *comp)
{
    ArrPuntero *hermanos = comp->padre->hijos;
    ubulong indice = hermanos != NULL ? arr_BuscarPuntero(hermanos, comp) : UB_ULONG_MAX;
    // The place is emptied, not removed, so the siblings keep their indexes: destroying B in A, B,
    // C leaves A, NULL, C. Code that walks hijos must therefore accept NULL places.
    if (indice != UB_ULONG_MAX)
        arr_SetPuntero(hermanos, indice, NULL);
    comp->padre = NULL;
}

/* Children go first to last. Each place is emptied before its child is
 * destroyed, so nothing that runs meanwhile meets a child being destroyed;
 * the count is read again at every step, so a child appended by a receiver
 * of a destruction event is destroyed too. The places are removed together
 * at the end, which keeps the whole walk linear. */
static void i_destruye_hijos(Componente_t *comp)
{
    if (comp->hijos == NULL)
        return;
    for (ubulong i = 0; i < arr_NumElemsPuntero(comp->hijos); i++) {
        Componente_t *hijo = arr_GetPunteroConTipo(comp->hijos, i, Componente_t);
        // Places left empty by children destroyed on their own earlier.
        if (hijo == NULL)
            continue;
        arr_SetPuntero(comp->hijos, i, NULL);
        comp_destruye(&hijo);
    }
    arr_RedimensionaPuntero(comp->hijos, 0);
}

// Called after the destruction event has gone out, so the receivers are still in place for it. The
// selection and focus lists hold the same receiver type and share its destructor. A list added to
// the component must be added here too.
static void i_destruye_receptores(Componente_t *comp)
{
    listarcp_destruyeListaReceptores(&comp->receptoresAccion, rcpaccion_destruye, ReceptorAccion_t);
    listarcp_destruyeListaReceptores(&comp->receptoresSeleccion, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&comp->receptoresFoco, rcpitsel_destruye, ReceptorSeleccion_t);
    listarcp_destruyeListaReceptores(&comp->receptoresRaton, rcpraton_destruye, ReceptorRaton_t);
    listarcp_destruyeListaReceptores(&comp->receptoresTecla, rcptecla_destruye, ReceptorTecla_t);
    listarcp_destruyeListaReceptores(&comp->receptoresComp, rcpcomp_destruye, ReceptorComp_t);
    listarcp_destruyeListaReceptores(&comp->receptoresDibujo, rcpdibujo_destruye, ReceptorDibujo_t);
    listarcp_destruyeListaReceptores(&comp->receptoresFichero, rcpfich_destruye, ReceptorFichero_t);
}

// The fields tested against NULL are optional; texto, textoAnsi and idUnico are filled by
// comp_crea and need no test.
static void i_libera_campos(Componente_t *comp)
{
    widestr_destruye(&comp->texto);
    ubixstr_destruye(&comp->textoAnsi);
    if (comp->icono != NULL)
        imagen_destruye(&comp->icono);
    if (comp->tituloCampo != NULL)
        widestr_destruye(&comp->tituloCampo);
    if (comp->tooltipRango != NULL)
        widestr_destruye(&comp->tooltipRango);
    if (comp->tooltip != NULL)
        widestr_destruye(&comp->tooltip);
    if (comp->ayuda != NULL)
        widestr_destruye(&comp->ayuda);
    // Just the array is freed: i_destruye_hijos has already destroyed the children and cut it to
    // zero places.
    if (comp->hijos != NULL)
        arr_DestruyePuntero(&comp->hijos);
    if (comp->validadores != NULL)
        arr_DestruyeEstructurasConTipo(&comp->validadores, i_destruye_validador, receptor_se_puede_finalizar);
    ubixspy_nousar_free_pp(&comp->datosSePuedeCancelar, 1);
    if (comp->fuentesDrag != NULL)
        arr_nousar_DestruyeEstructuras(&comp->fuentesDrag, dragdrop_destruye);
    if (comp->destinosDrop != NULL)
        arr_nousar_DestruyeEstructuras(&comp->destinosDrop, dragdrop_destruye);
    if (comp->pilaCursores != NULL)
        arr_DestruyeULong(&comp->pilaCursores);
    ubixspy_nousar_free_pp((void **)&comp->gestor_valores_por_defecto, 1);
    if (comp->gestionAyuda != NULL)
        gestayud_destruye(&comp->gestionAyuda);
    ubixstr_destruye(&comp->idUnico);
}

// Takes the address of the caller's pointer and leaves it NULL on both ways out. Other copies of
// the pointer are not touched.
void comp_destruye(Componente_t **comp)
{
    vst_assert_no_null(comp);
    Componente_t *c = *comp;
    /* An empty pointer, a component no longer alive, or one whose destruction is
     * already under way (a receiver of its own destruction event, or of a
     * child's) is left alone. */
    if (c == NULL || vestrol_esta_vivo(c) == FALSO || c->destruyendose == CIERTO) {
        *comp = NULL;
        return;
    }
    // Both conditions are checked before destruyendose is set, so a failure here leaves this
    // component unchanged.
    vst_assert((*comp)->creado == FALSO);
    vst_assert_no_null((*comp)->destruyeItem);
    // Set before the children and the event, because code run by either may call comp_destruye on
    // this component again. It also tells the children that this list needs no update from them.
    c->destruyendose = CIERTO;

    /* A child destroyed on its own leaves no place pointing at it (its parent,
     * when being destroyed, has emptied that place already). */
    if (c->padre != NULL && c->padre->destruyendose == FALSO)
        i_vacia_lugar_en_padre(c);
    i_destruye_hijos(c);
    // At this point the children are gone, but the properties, the item and the texts can still be
    // read by the receivers.
    vestrol_envia_evento_comp(c, EVTCOMP_DESTRUCCION, NULL);
    // The properties go before the item, so c->item is still valid while they are being destroyed.
    props_destruye(&c->props);
    c->destruyeItem(&c->item);
    c->item = NULL;
    if (c->dispMgr != NULL) {
        // The component owns its dispMgr, which brings its own destroy function; one without it
        // cannot be released.
        vst_assert_no_null(c->dispMgr->destruye);
        c->dispMgr->destruye(&c->dispMgr);
    }
    i_destruye_receptores(c);
    i_libera_campos(c);

    // Taken off after the teardown and before the memory is freed, so the register never holds a
    // freed pointer. Until here it is destruyendose that stops a second destruction.
    vivos_quita(c);
    // Cleared so that the block no longer carries COMP_FIRMA when it is given back.
    c->firma = 0;
    UBIXSPY_FREE(&c, Componente_t);
    *comp = NULL;
}

