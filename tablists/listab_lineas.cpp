/* Tabulated lists: selection and line operations.
 *
 * The selected line moves only through i_listab_selecciona (which tells the
 * document and announces the line), the insertion-mode switch and
 * listab_irALaLinea (no events), and the clamp of the refresh (no event).
 * Leaving the selected line is asked of the selection receivers first; they
 * may refuse, except when the line is being deleted: a deleted line never
 * stays selected, whatever they answer.
 *
 * Selection receivers run inside these operations and may call back into the
 * list; en_regeneracion keeps their update requests from the native list
 * while a regeneration runs. */
#define VST_LUGAR "listab (VESTROL.DLL)"
#include "tablists/listab_int.h"
#include "core/vstassert.h"

#include <vestrol/vestrol.h>

// Expands to the first four arguments of a cache call. The mode is read from the list at the
// moment of the call, so code that assigns modo_insercion first makes the following calls ask
// about the new mode. lt is evaluated four times, so pass a plain pointer.
#define i_CACHE(lt) (lt)->ltbcache, (lt)->datoTemporal, (lt)->datextra, (lt)->modo_insercion

/* ---- Selection ---- */

UBBOOL i_listab_puede_deseleccionar(listab *listab, ubulong linea, UBBOOL porCodigo, UBBOOL borrando)
{
    // With nothing selected there is no line to leave, so no receiver is asked and the move is
    // allowed.
    if (listab->filaSeleccionada == UB_ULONG_MAX)
        return CIERTO;
    // The receivers get both the line being left and the line wanted next. borrando reaches them
    // as 1 or 0, so they can tell a deletion from an ordinary move.
    return comp_procesaDeseleccion(listab->comp, listab->filaSeleccionada, 0, linea, 0, borrando == CIERTO ? 1 : 0,
                                   porCodigo);
}

void i_listab_selecciona(listab *listab, ubulong linea, UBBOOL porCodigo, UBBOOL *cambios)
{
    // Kept before the field is overwritten, because the announcement below must still name the
    // line that was left.
    ubulong anterior = listab->filaSeleccionada;
    UBBOOL hayCambios = FALSO;
    // hayCambios starts as FALSO and the marking may raise it. In that case the cache has already
    // been emptied when the call returns.
    ltbcache_marca_linea(i_CACHE(listab), linea, &hayCambios);
    // A marking that changed the document may have shifted the line numbers, so the document is
    // asked again which line is marked. Without a change linea still holds.
    if (hayCambios == CIERTO)
        listab->filaSeleccionada = ltbcache_linea_marcada(i_CACHE(listab));
    else
        listab->filaSeleccionada = linea;
    if (cambios != NULL)
        *cambios = hayCambios;
    // Ending with no selection, as after deleting the last remaining line, is not announced.
    if (listab->filaSeleccionada != UB_ULONG_MAX)
        comp_procesaSeleccion(listab->comp, anterior, 0, linea, 0, 0, porCodigo);
}

UBBOOL listab_notificaDeSeleccion(listab *listab, ubulong linea, UBBOOL porCodigo)
{
    i_listab_integridad(listab);
    return i_listab_puede_deseleccionar(listab, linea, porCodigo, FALSO);
}

UBBOOL listab_notificaSeleccion(listab *listab, ubulong linea, UBBOOL porCodigo)
{
    // Here the move has already been made by the user, so nobody is asked for leave; that question
    // belongs to listab_notificaDeSeleccion, which has to come first.
    i_listab_integridad(listab);
    // Selections made by code go through i_listab_selecciona directly; this entry accepts user
    // selections only.
    vst_assert(porCodigo == FALSO);
    UBBOOL cambios = FALSO;
    i_listab_selecciona(listab, linea, porCodigo, &cambios);
    return cambios;
}

void listab_irALaLinea(listab *listab, ubulong linea)
{
    vst_assert_no_null(listab);
    const listabimpl_t *impl = i_listab_getImpl(listab);
    // Without a window there is no native table to move, so the line is just remembered. It is not
    // checked against the number of lines here, and the document is not told.
    if (impl == NULL) {
        listab->filaSeleccionada = linea;
        return;
    }
    // The native table may leave this entry empty; then no move is made, but the refresh still
    // runs.
    if (impl->func_ir_a_linea != NULL)
        impl->func_ir_a_linea(listab->comp, linea);
    i_listab_refresca(listab);
}

// Brings the list back in step with the line the document marks. With comprobando, a mark that
// already matches the selection costs only a redraw: with both at 5 no receiver runs, while with
// the mark at 7 and the selection at 5 the receivers are asked about leaving 5 for 7.
static void i_regenera(listab *listab, UBBOOL comprobando)
{
    i_listab_integridad(listab);
    ubulong actual = ltbcache_linea_marcada(i_CACHE(listab));
    if (comprobando == CIERTO && actual == listab->filaSeleccionada) {
        i_listab_refresca(listab);
        return;
    }
    // Raised around both receiver calls, the question and the announcement, since either may call
    // back and request updates.
    listab->en_regeneracion = CIERTO;
    // A refusal leaves the old selection in place even though the document marks another line; the
    // refresh below runs either way.
    if (i_listab_puede_deseleccionar(listab, actual, CIERTO, FALSO) == CIERTO)
        i_listab_selecciona(listab, actual, CIERTO, NULL);
    // Lowered before the final refresh, which shows the outcome of whatever the receivers did
    // meanwhile.
    listab->en_regeneracion = FALSO;
    i_listab_refresca(listab);
}

void listab_regenerar(listab *listab)
{
    i_regenera(listab, FALSO);
}

void listab_regenerar_comprobando_linea(listab *listab)
{
    i_regenera(listab, CIERTO);
}

void listab_cambiaModoInsercion(listab *listab, UBBOOL modo_insercion)
{
    i_listab_integridad(listab);
    // The behaviour must support switching at all; callers find out with
    // listab_se_puede_cambiar_de_modo_de_insercion. The assertion applies even when the mode asked
    // for is the current one.
    vst_assert(ltbcache_se_puede_cambiar_de_modo_de_insercion(listab->ltbcache) == CIERTO);
    if (modo_insercion == listab->modo_insercion)
        return;
    // Stored before any line is translated, so the count and the cache calls below already work in
    // the new mode and the cache drops the answers of the old one.
    listab->modo_insercion = modo_insercion;
    if (modo_insercion == FALSO) {
        if (listab->filaSeleccionada != UB_ULONG_MAX) {
            // A document can be empty once insertion mode is off. Then there is no line to
            // translate to, and the selection is cleared.
            if (i_listab_numero_de_lineas(listab) > 0)
                listab->filaSeleccionada = ltbcache_linea_al_pasar_a_no_insercion(i_CACHE(listab),
                                                                                  listab->filaSeleccionada);
            else
                listab->filaSeleccionada = UB_ULONG_MAX;
        }
    } else if (listab->filaSeleccionada != UB_ULONG_MAX) {
        // The same line can have another number in each mode, so the behaviour translates it. No
        // receiver is asked or told about the new number.
        listab->filaSeleccionada = ltbcache_linea_al_pasar_a_insercion(i_CACHE(listab), listab->filaSeleccionada);
    } else {
        // With nothing selected there is no number to translate, so the line marked by the
        // document is taken.
        listab->filaSeleccionada = ltbcache_linea_marcada(i_CACHE(listab));
    }
    i_listab_refresca(listab);
}

UBBOOL listab_se_puede_cambiar_de_modo_de_insercion(const listab *listab)
{
    vst_assert_no_null(listab);
    vst_assert_no_null(listab->ltbcache);
    return ltbcache_se_puede_cambiar_de_modo_de_insercion(listab->ltbcache);
}

/* ---- Line changes ---- */

static void i_editable(const listab *listab)
{
    // Guard shared by the operations that alter lines; calling one of them on a list that is not
    // editable is a programming error, not a silent refusal.
    i_listab_integridad(listab);
    vst_assert(listab->editable == CIERTO);
}

/* The receivers are told that the selected line goes; their answer cannot
 * keep a deleted line selected. */
void listab_borraLineaSiSePuede(listab *listab, ubulong linea)
{
    i_editable(listab);
    // A line that the behaviour will not delete is left alone without any notice to the caller.
    if (ltbcache_puede_borrar(i_CACHE(listab), linea) == FALSO)
        return;
    ubulong seleccionada = listab->filaSeleccionada;
    if (linea != seleccionada) {
        ltbcache_borra(i_CACHE(listab), linea);
        i_listab_refresca(listab);
        return;
    }
    ubulong siguiente;
    if (seleccionada > 0)
        siguiente = seleccionada - 1;
    else
        siguiente = i_listab_numero_de_lineas(listab) > 1 ? 0 : UB_ULONG_MAX;
    (void)i_listab_puede_deseleccionar(listab, siguiente, CIERTO, CIERTO);
    // Runs after the receivers were told, so they could still read the line, and before the new
    // selection, so that siguiente is marked in the shortened document.
    ltbcache_borra(i_CACHE(listab), seleccionada);
    i_listab_selecciona(listab, siguiente, CIERTO, NULL);
    i_listab_refresca(listab);
}

void listab_duplicaLineaSiSePuede(listab *listab, ubulong linea)
{
    i_editable(listab);
    if (ltbcache_puede_duplicar(i_CACHE(listab), linea) == FALSO)
        return;
    // The selection is not moved to the copy; only the refresh may adjust it.
    ltbcache_duplica(i_CACHE(listab), linea);
    i_listab_refresca(listab);
}

UBBOOL listab_sePuedeBorrarODuplicar(const listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_se_puede_borrar_duplicar(listab->ltbcache);
}

void listab_notificaTabularDerecha(listab *listab, ubulong linea)
{
    i_editable(listab);
    // The behaviour decides per line whether it may be indented; a refusal changes nothing and
    // causes no redraw.
    if (ltbcache_puede_tabular_derecha(i_CACHE(listab), linea) == FALSO)
        return;
    ltbcache_tabula_derecha(i_CACHE(listab), linea);
    i_listab_refresca(listab);
}

void listab_notificaTabularIzquierda(listab *listab, ubulong linea)
{
    i_editable(listab);
    if (ltbcache_puede_tabular_izquierda(i_CACHE(listab), linea) == FALSO)
        return;
    ltbcache_tabula_izquierda(i_CACHE(listab), linea);
    i_listab_refresca(listab);
}

void listab_notificaDespliegue(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    // Both start as FALSO, so a behaviour that sets only one of them still gives a definite pair.
    UBBOOL se_puede_desplegar = FALSO, se_puede_plegar = FALSO;
    if (ltbcache_es_plegable_desplegable(i_CACHE(listab), linea, &se_puede_desplegar, &se_puede_plegar) == FALSO)
        return;
    if (se_puede_desplegar == CIERTO) {
        // A line is either folded or unfolded, so both actions can never be open at once. If
        // neither is open, the request is ignored.
        vst_assert(se_puede_plegar == FALSO);
        ltbcache_despliega(i_CACHE(listab), linea);
        i_listab_refresca(listab);
    } else if (se_puede_plegar == CIERTO) {
        ltbcache_pliega(i_CACHE(listab), linea);
        i_listab_refresca(listab);
    }
}

void listab_notificaMarcado(listab *listab, ubulong linea, UBBOOL marcado)
{
    // Ticking and folding ask only for a sound list, not for an editable one, so they also work on
    // lists whose lines cannot be changed.
    i_listab_integridad(listab);
    if (marcado == CIERTO)
        ltbcache_selecciona(i_CACHE(listab), linea);
    else
        ltbcache_deselecciona(i_CACHE(listab), linea);
    i_listab_refresca(listab);
}

void listab_setTextoDeLinea(listab *listab, ubulong linea, const wchar_t *texto)
{
    i_editable(listab);
    vst_assert_no_null(texto);
    // The text is replaced before the selection is attempted, so it stays replaced even if the
    // receivers refuse to leave their line.
    ltbcache_sustituye_linea(i_CACHE(listab), linea, texto);
    if (i_listab_puede_deseleccionar(listab, linea, CIERTO, FALSO) == CIERTO)
        i_listab_selecciona(listab, linea, CIERTO, NULL);
    i_listab_refresca(listab);
}

void listab_poneTextoDeLinea(listab *listab, const wchar_t *texto, ubulong linea)
{
    i_editable(listab);
    vst_assert_no_null(texto);
    // Unlike listab_setTextoDeLinea this leaves the selection where it is and calls no selection
    // receiver.
    ltbcache_sustituye_linea(i_CACHE(listab), linea, texto);
    i_listab_refresca(listab);
}

void listab_edicion_boton_menu(listab *listab, void *contexto, ubulong boton)
{
    i_listab_integridad(listab);
    UBBOOL cambios = FALSO;
    ltbcache_edicion_boton_menu(i_CACHE(listab), contexto, boton, &cambios, listab->filaSeleccionada);
    // Only a button that reports changes causes more work. The regeneration comes first, so the
    // line the document now marks is taken over before the list is updated.
    if (cambios == CIERTO) {
        listab_regenerar(listab);
        listab_libera_cache_y_actualiza(listab);
    }
}

/* ---- Queries about lines ---- */

wchar_t *listab_dameTextoDeLinea(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    return ltbcache_texto_primero(i_CACHE(listab), linea);
}

wchar_t *listab_dameTextoPrevioDeLinea(listab *listab, ubulong linea, ubulong *valor_segundo)
{
    i_listab_integridad(listab);
    return ltbcache_texto_segundo(i_CACHE(listab), linea, valor_segundo);
}

ArrCadenaU *listab_dameTextoBuscarDeLinea(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    return ltbcache_texto_buscar(i_CACHE(listab), linea);
}

UBBOOL listab_se_puede_buscar_texto(const listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_se_puede_buscar_texto(listab->ltbcache);
}

ubulong listab_numeroTabuladores(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    return ltbcache_numero_tabuladores(i_CACHE(listab), linea);
}

UBBOOL listab_hayTabulacion(const listab *listab)
{
    i_listab_integridad(listab);
    // A list that is not editable never offers tabulation, whatever its behaviour supports.
    if (listab->editable == FALSO)
        return FALSO;
    return ltbcache_se_puede_tabular(listab->ltbcache);
}

wchar_t *listab_estadoDeLinea(listab *listab, ubulong linea, ubulong *numero_tabuladores, UBBOOL *tabular_derecha,
                              UBBOOL *tabular_izquierda, UBBOOL *editable)
{
    i_listab_integridad(listab);
    vst_assert_no_null(numero_tabuladores);
    vst_assert_no_null(tabular_derecha);
    vst_assert_no_null(tabular_izquierda);
    vst_assert_no_null(editable);
    wchar_t *texto = ltbcache_texto_primero(i_CACHE(listab), linea);
    *numero_tabuladores = ltbcache_numero_tabuladores(i_CACHE(listab), linea);
    if (listab->editable == CIERTO) {
        *tabular_derecha = ltbcache_puede_tabular_derecha(i_CACHE(listab), linea);
        *tabular_izquierda = ltbcache_puede_tabular_izquierda(i_CACHE(listab), linea);
        // Stays FALSO unless the behaviour says otherwise, and is looked at only after the line
        // proved editable. A line that is edited with a panel is reported as not editable here,
        // because this answer means editing in place.
        UBBOOL edita_con_panel = FALSO;
        *editable = ltbcache_es_linea_editable(i_CACHE(listab), linea, &edita_con_panel) == CIERTO
                            && edita_con_panel == FALSO
                        ? CIERTO
                        : FALSO;
    } else {
        *tabular_derecha = FALSO;
        *tabular_izquierda = FALSO;
        *editable = FALSO;
    }
    return texto;
}

/* The nearest line above whose tab level is one less; none for line 0, for
 * a line at level 0 and when the scan finds none. */
static UBBOOL i_linea_padre(listab *listab, ubulong linea, ubulong *padre)
{
    if (linea == UB_ULONG_MAX || linea == 0)
        return FALSO;
    ubulong nivel = ltbcache_numero_tabuladores(i_CACHE(listab), linea);
    if (nivel == 0)
        return FALSO;
    for (ubulong l = linea; l > 0; l--) {
        if (ltbcache_numero_tabuladores(i_CACHE(listab), l - 1) == nivel - 1) {
            if (padre != NULL)
                *padre = l - 1;
            return CIERTO;
        }
    }
    return FALSO;
}

UBBOOL listab_hayLineaPadre(listab *listab)
{
    i_listab_integridad(listab);
    // No selection needs no test of its own, since i_linea_padre answers FALSO for UB_ULONG_MAX.
    return i_linea_padre(listab, listab->filaSeleccionada, NULL);
}

wchar_t *listab_dameTextoDeLineaPadre(listab *listab)
{
    i_listab_integridad(listab);
    if (listab->filaSeleccionada == UB_ULONG_MAX)
        return NULL;
    ubulong padre = UB_ULONG_MAX;
    UBBOOL hay_linea_padre = i_linea_padre(listab, listab->filaSeleccionada, &padre);
    // With a line selected, a parent must exist. Callers ask listab_hayLineaPadre beforehand; no
    // selection at all is tolerated and gives NULL.
    vst_assert(hay_linea_padre == CIERTO);
    return ltbcache_texto_primero(i_CACHE(listab), padre);
}

void listab_irALineaPadre(listab *listab)
{
    i_listab_integridad(listab);
    if (listab->filaSeleccionada == UB_ULONG_MAX)
        return;
    ubulong padre = UB_ULONG_MAX;
    UBBOOL hay_linea_padre = i_linea_padre(listab, listab->filaSeleccionada, &padre);
    vst_assert(hay_linea_padre == CIERTO);
    // A refusal ends the operation with no selection change and no redraw.
    if (i_listab_puede_deseleccionar(listab, padre, CIERTO, FALSO) == FALSO)
        return;
    i_listab_selecciona(listab, padre, CIERTO, NULL);
    i_listab_refresca(listab);
}

ArrULong *listab_obtener_padres_en_arbol(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    return ltbcache_anyade_padres_en_arbol(i_CACHE(listab), linea);
}

UBBOOL listab_esElementoDeplegable(listab *listab, ubulong linea, UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar)
{
    i_listab_integridad(listab);
    return ltbcache_es_plegable_desplegable(i_CACHE(listab), linea, se_puede_desplegar, se_puede_plegar);
}

UBBOOL listab_hayArbol(const listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_hay_elementos_desplegables(listab->ltbcache);
}

UBBOOL listab_estadoSeleccion(listab *listab, ubulong linea, UBBOOL *seleccionado)
{
    i_listab_integridad(listab);
    return ltbcache_es_seleccionable(i_CACHE(listab), linea, seleccionado);
}

UBBOOL listab_esSeleccionable(const listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_hay_elementos_seleccionables(listab->ltbcache);
}

UBBOOL listab_esLineaCorrecta(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    // A behaviour that does not judge lines makes each line count as correct, without asking it
    // about this one.
    if (ltbcache_hay_elementos_correc(listab->ltbcache) == FALSO)
        return CIERTO;
    return ltbcache_es_linea_correcta(i_CACHE(listab), linea);
}

UBBOOL listab_hayLineasIncorrectas(const listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_hay_elementos_correc(listab->ltbcache);
}

wchar_t *listab_dameTextoDeLineaIncorrecta(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    // A message exists only for incorrect lines, so asking for that of a correct one is a
    // programming error.
    vst_assert(ltbcache_es_linea_correcta(listab->ltbcache, listab->datoTemporal, listab->datextra,
                                          listab->modo_insercion, linea) == FALSO);
    return ltbcache_mensaje_linea_incorrecta(i_CACHE(listab), linea);
}

UBBOOL listab_esLineaEditable(listab *listab, ubulong linea, UBBOOL *edita_con_panel)
{
    i_listab_integridad(listab);
    // edita_con_panel is left unwritten here, so callers may read it only after CIERTO.
    if (listab->editable == FALSO)
        return FALSO;
    return ltbcache_es_linea_editable(i_CACHE(listab), linea, edita_con_panel);
}

Panel_t *listab_panelDeEdicion(listab *listab, ubulong linea, void *contexto)
{
    i_listab_integridad(listab);
    return ltbcache_panel_edicion(i_CACHE(listab), linea, contexto);
}

ubulong listab_numeroDeLineasDelGrupo(listab *listab, ubulong linea)
{
    i_listab_integridad(listab);
    return ltbcache_numero_de_lineas_a_seleccionar(i_CACHE(listab), linea);
}

ubulong listab_numero_de_botones_menu(listab *listab)
{
    i_listab_integridad(listab);
    return ltbcache_numero_de_botones_menu(listab->ltbcache, listab->datoTemporal);
}

UBBOOL listab_boton_menu_esta_activo(listab *listab, ubulong boton)
{
    i_listab_integridad(listab);
    return ltbcache_boton_menu_esta_activo(i_CACHE(listab), boton);
}

Imagen_t *listab_dame_icono_y_texto(listab *listab, void *texto, ubulong boton)
{
    i_listab_integridad(listab);
    return ltbcache_icono_boton_menu(listab->ltbcache, listab->datoTemporal, boton, texto);
}
