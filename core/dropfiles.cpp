/* File-drop handlers of components. A handler is the component's named
 * datum i_NOMBRE_DATO and lives with it; its opened-event receiver finds it
 * there, so a handler replaced by a second registration is never reached
 * through a stale pointer. Only the handler that holds the process
 * registration ends it when destroyed. */
#define VST_LUGAR "dropfiles (VESTROL.DLL)"
#include <vestrol/dropfiles.h>
#include "core/regdrop.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>

#include <companions/ubixspy.h>

#define i_NOMBRE_DATO "struct dropfiles_t *"

struct dropfiles_t {
    Componente_t *dialogo;
    Componente_t *comp;
    void *dato;
    dropfiles_sonValidosDropFiles_t funcion_sonValidosDropFiles;
    dropfiles_seAceptaDropFiles_t funcion_seAceptaDropFiles;
    dropfiles_procesaDropFiles_t funcion_procesaDropFiles;
    dropfiles_destruyeDato_t destruyeDato;
};

static void i_integridad(const dropfiles_t *dropfiles)
{
    vst_assert_no_null(dropfiles);
    vst_assert_no_null(dropfiles->comp);
    vst_assert_no_null(dropfiles->funcion_sonValidosDropFiles);
    vst_assert_no_null(dropfiles->funcion_seAceptaDropFiles);
    vst_assert_no_null(dropfiles->funcion_procesaDropFiles);
}

static void i_destruye(void **dato)
{
    vst_assert_no_null(dato);
    dropfiles_t *dropfiles = static_cast<dropfiles_t *>(*dato);
    i_integridad(dropfiles);
    if (dropfiles->destruyeDato != NULL)
        dropfiles->destruyeDato(&dropfiles->dato);
    if (regdrop_esDe(dropfiles) == CIERTO)
        regdrop_quita();
    UBIXSPY_FREE(&dropfiles, dropfiles_t);
    *dato = NULL;
}

/* The first opening of a registered component registers its dialog (the
 * nearest dialog above it, or its root) when no component is registered yet. */
static void i_abierto(EventoComp_t *evt, void *dato)
{
    if (regdrop_hayRegistro() == CIERTO)
        return;
    Componente_t *comp = evtcomp_getComponente(evt);
    dropfiles_t *dropfiles = static_cast<dropfiles_t *>(comp_getProp(comp, i_NOMBRE_DATO));
    i_integridad(dropfiles);
    vst_assert(comp == dropfiles->comp);
    dropfiles->dialogo = comp_getComponenteDialogoPadre(comp);
    regdrop_registra(dropfiles->dialogo, comp, dropfiles);
}

void dropfiles_nousar_estableceDestinoDeDropFiles(Componente_t *comp, void *dato,
                                                  dropfiles_sonValidosDropFiles_t funcion_sonValidosDropFiles,
                                                  dropfiles_seAceptaDropFiles_t funcion_seAceptaDropFiles,
                                                  dropfiles_procesaDropFiles_t funcion_procesaDropFiles,
                                                  dropfiles_destruyeDato_t destruyeDato)
{
    vst_assert_no_null(comp);
    dropfiles_t nuevo = {NULL, comp, dato, funcion_sonValidosDropFiles, funcion_seAceptaDropFiles,
                         funcion_procesaDropFiles, destruyeDato};
    i_integridad(&nuevo);
    dropfiles_t *dropfiles = UBIXSPY_MALLOC(dropfiles_t);
    *dropfiles = nuevo;
    UBBOOL primero = comp_getProp(comp, i_NOMBRE_DATO) == NULL ? CIERTO : FALSO;
    comp_setProp(comp, i_NOMBRE_DATO, dropfiles, i_destruye);
    if (primero == CIERTO)
        comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ABIERTO, i_abierto, NULL));
}

UBBOOL dropfiles_sonValidos(const dropfiles_t *dropfiles, const ArrCadenaU *ficheros)
{
    i_integridad(dropfiles);
    return dropfiles->funcion_sonValidosDropFiles(ficheros, dropfiles->dato);
}

UBBOOL dropfiles_seAcepta(const dropfiles_t *dropfiles, ublong x, ublong y)
{
    i_integridad(dropfiles);
    ArrCadenaU *ninguno = arr_CreaCadenaU(0);
    struct Libera {
        ArrCadenaU *arr;
        ~Libera() { arr_DestruyeCadenaU(&arr); }
    } libera = {ninguno};
    return dropfiles->funcion_seAceptaDropFiles(ninguno, x, y, dropfiles->dato);
}

void dropfiles_procesa(const dropfiles_t *dropfiles, const ArrCadenaU *ficheros, ublong x, ublong y)
{
    i_integridad(dropfiles);
    dropfiles->funcion_procesaDropFiles(ficheros, x, y, dropfiles->dato);
}
