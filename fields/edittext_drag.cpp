/* Text fields as drag sources and drop targets of their text ("WCHAR").
 *
 * A drag offers the selection remembered when it started, or the whole text
 * when there was no selection (or it no longer lies within the text). A
 * drop is validated and stored like a typed text. */
#define VST_LUGAR "edittext (VESTROL.DLL)"
#include "fields/edittext.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"

#include <vestrol/dragdrop.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

// Two flows meet in the field record. When a drag starts, the current selection is written into
// the edit record, and the text callback cuts the dragged text from it later. On the drop side the
// same acceptance test runs for the offer and again on receipt, before the text is stored and the
// change receivers run. The drag-and-drop layer hands back a small block that leads each callback
// to its field.
#define i_TIPO_DRAG "WCHAR"

typedef struct i_datos_t {
    EditText_t *edit;
} i_datos_t;

// Gives a new block on each call, so the source and the target registration do not share one.
static void *i_nuevos_datos(EditText_t *edit)
{
    i_datos_t *datos = UBIXSPY_MALLOC(i_datos_t);
    datos->edit = edit;
    return datos;
}

// Slot 0 of the block holds the dragged text and slot 1 the i_datos_t. The text is handed on as a
// pointer into the block, not as a copy; pass NULL when it is not needed.
static EditText_t *i_edit_de_bloque(void *bloque, wchar_t **texto)
{
    void *dato = NULL, *datosModulo = NULL;
    ubixspy_parametro_lee(bloque, 0, &dato, sizeof(void *));
    ubixspy_parametro_lee(bloque, 1, &datosModulo, sizeof(void *));
    vst_assert_no_null(datosModulo);
    if (texto != NULL)
        *texto = static_cast<wchar_t *>(dato);
    EditText_t *edit = static_cast<i_datos_t *>(datosModulo)->edit;
    vst_assert_no_null(edit);
    return edit;
}

static UBBOOL i_edittext_drag_guardaSeleccion(void *datos)
{
    EditText_t *edit = static_cast<i_datos_t *>(datos)->edit;
    vst_assert_no_null(edit);
    if (edit->arrastreBloqueado == CIERTO)
        return FALSO;
    ubulong inicio = 0, fin = 0;
    edittext_getPosicionSeleccion(edit, &inicio, &fin);
    edit->inicioSeleccionDrag = inicio;
    edit->finSeleccionDrag = fin;
    // Equal positions are a bare caret: 4 and 4 give FALSO, 4 and 9 give CIERTO.
    edit->haySeleccionDrag = inicio < fin ? CIERTO : FALSO;
    return CIERTO;
}

// Returns a new string in either case. The end position is exclusive: 2 and 5 in "abcdef" give
// "cde".
static void *i_edittext_drag_dameTexto(void *datos)
{
    EditText_t *edit = static_cast<i_datos_t *>(datos)->edit;
    vst_assert_no_null(edit);
    std::wstring texto = edit->textoEdicion;
    if (edit->haySeleccionDrag == CIERTO && edit->inicioSeleccionDrag < texto.size() &&
        edit->finSeleccionDrag <= texto.size())
        return widestr_copia(
            texto.substr(edit->inicioSeleccionDrag, edit->finSeleccionDrag - edit->inicioSeleccionDrag).c_str());
    return widestr_copia(comp_getTexto_u(edit->comp));
}

// Refuses a drop of the field's text onto itself and a drop on a read-only field.
static UBBOOL i_se_acepta(EditText_t *edit)
{
    Componente_t *origen = dragdrop_nousar_dameOrigen(edit->comp, i_TIPO_DRAG, NULL);
    return origen != edit->comp && edit->soloLectura == FALSO ? CIERTO : FALSO;
}

static UBBOOL i_edittext_drop_aceptaOrigen(void *bloque)
{
    return i_se_acepta(i_edit_de_bloque(bloque, NULL));
}

static void i_edittext_drop_recibeTexto(void *bloque)
{
    wchar_t *texto = NULL;
    EditText_t *edit = i_edit_de_bloque(bloque, &texto);
    if (i_se_acepta(edit) == FALSO || texto == NULL)
        return;
    // Kept apart because storing the text may destroy the field; edit is read again only once comp
    // is known to be alive.
    Componente_t *comp = edit->comp;
    edittext_nousar_validaYGuardaTexto(edit, texto, CIERTO);
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_nousar_procesaAccionEnLista(comp, edit->receptoresCambio, 1, FALSO);
}

static void i_edittext_drag_finaliza(void *bloque)
{
    wchar_t *texto = NULL;
    i_edit_de_bloque(bloque, &texto);
    vst_assert(texto == NULL);
}

// Clears the slot after freeing, which is the state i_edittext_drag_finaliza asserts.
static void i_destruye_texto(void **dato)
{
    vst_assert_no_null(dato);
    wchar_t *texto = static_cast<wchar_t *>(*dato);
    widestr_destruye(&texto);
    *dato = NULL;
}

void edittext_nousar_registraDragDrop(EditText_t *edit)
{
    vst_assert_no_null(edit);
    dragdrop_nousar_estableceFuenteDeDrag(edit->comp, i_TIPO_DRAG, NULL, i_edittext_drag_dameTexto,
                                          i_edittext_drag_guardaSeleccion, i_nuevos_datos(edit));
    dragdrop_nousar_estableceDestinoDeDrop(edit->comp, i_TIPO_DRAG, NULL, i_edittext_drop_recibeTexto,
                                           i_edittext_drop_aceptaOrigen, i_edittext_drag_finaliza,
                                           i_destruye_texto, i_nuevos_datos(edit));
}
