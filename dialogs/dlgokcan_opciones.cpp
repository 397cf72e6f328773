/* Option dialogs: OK/Cancel dialogs whose controls carry default-values
 * managers, with restore buttons in the row and the save-as-default box.
 *
 * Rules a reader needs before the code:
 *   - a restore button changes the controls only (their managers' restore,
 *     which fires each control's action by code); it writes no host variable
 *     and no program value, and may be pressed any number of times;
 *   - the caller's receiver on "RestauraDefecto" is added after the built-in
 *     restore, so it runs once every control shows its stored value; the
 *     second "RestauraDefecto" of a user-options dialog runs only the
 *     caller's receiver;
 *   - saving as defaults happens in the closing step of the builder, at most
 *     once, on an accepting close that changed a bound value with the box
 *     marked; with the host's grabarOpciones variable the dialog saves
 *     nothing and hands the box's state over instead, also on Cancel;
 *   - every required argument is checked before anything is built, so a
 *     faulty call leaves no half-built dialog behind. */
#define VST_LUGAR "dlgokcan (VESTROL.DLL)"
#include "core/texto_ancho.h"
#include "core/vstassert.h"
#include "dialogs/dlgokcan_int.h"

#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/dispcaja.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/dlgokcan_msg.h>

#include <companions/msidioma.h>
#include <companions/ubixstr.h>

#define i_FLAG_ACEPTADO "dlgokcan_aceptado"
#define i_FLAG_HAY_CAMBIOS "dlgokcan_hayCambios"

/* ---------------------------------------------------------------------------
 * Restore buttons and their panels
 * ------------------------------------------------------------------------- */

static void i_restauraValores(EventoAccion_t *evt, void *datosQQ)
{
    vst_assert_msg(datosQQ == NULL, "datosQQ==NULL");
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    vst_assert_no_null(dialogo);
    comp_aplicaValoresPorDefecto(dialogo_getComponente(dialogo));
}

/* A button with its caption and help from the catalog and an access key. */
static Componente_t *i_boton(const char *id, void (*texto)(msglocal_t *), void (*ayuda)(msglocal_t *),
                             ReceptorAccion_t *receptor)
{
    wchar_t *caption = nousar_msglocal_original_u(texto);
    Componente_t *boton = boton_crea_u(id, caption, receptor);
    widestr_destruye(&caption);
    boton_setTeclaRapida(boton_getBoton(boton));
    wchar_t *textoAyuda = nousar_msglocal_original_u(ayuda);
    comp_setAyuda_u(boton, textoAyuda);
    widestr_destruye(&textoAyuda);
    return boton;
}

/* "restauraDefector": the button "RestauraDefecto" restoring every control,
 * then running the caller's receiver when one is given. */
static Panel_t *i_panelRestauraDefecto(ReceptorAccion_t *rcpCaller)
{
    Componente_t *boton = i_boton("RestauraDefecto", dlgokcan_msg_restaura_defecto, dlgokcan_msg_restaura_defecto_ayuda,
                                  rcpaccion_creaConDato(i_restauraValores, NULL));
    if (rcpCaller != NULL)
        comp_anadeReceptorAccion(boton, rcpCaller);
    Panel_t *panel = panel_crea("restauraDefector");
    panel_anade(panel, boton);
    return panel;
}

/* "restauraValUsr": "RestauraValoresUsuario" restoring every control and,
 * with the caller's receiver, a "RestauraDefecto" that runs only that. */
static Panel_t *i_panelRestauraValoresUsuario(ReceptorAccion_t *rcpValoresInstalacion)
{
    Panel_t *panel = panel_creaConDisposicion("restauraValUsr", dispcaja_creaCajaHorizontal());
    panel_anade(panel, i_boton("RestauraValoresUsuario", dlgokcan_msg_valores_usuario,
                               dlgokcan_msg_valores_usuario_ayuda, rcpaccion_creaConDato(i_restauraValores, NULL)));
    if (rcpValoresInstalacion != NULL)
        panel_anade(panel, i_boton("RestauraDefecto", dlgokcan_msg_restaura_defecto,
                                   dlgokcan_msg_restaura_defecto_ayuda, rcpValoresInstalacion));
    return panel;
}

/* ---------------------------------------------------------------------------
 * The common build and run
 * ------------------------------------------------------------------------- */

static Dialogo_t *i_crea(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel, Panel_t *extra,
                         UBBOOL redimensionable, ubulong tipoGrabarOpciones, UBBOOL *grabarOpciones)
{
    return i_dlgokcan_crea(id, padre, DLGOKCAN_ACEPTAR_CANCELAR, titulo, panel, extra, CIERTO, NULL, CIERTO, NULL,
                           redimensionable, FALSO, tipoGrabarOpciones, grabarOpciones, FALSO, CIERTO);
}

/* Runs, reads the named flag (or none when nombreFlag is NULL) and destroys. */
static UBBOOL i_ejecuta(Dialogo_t *dialogo, const char *nombreFlag)
{
    dlgokcan_mostrar(dialogo);
    UBBOOL resultado = nombreFlag != NULL ? dialogo_getFlag(dialogo, nombreFlag) : FALSO;
    dialogo_destruye(&dialogo);
    return resultado;
}

/* ---------------------------------------------------------------------------
 * Builders
 * ------------------------------------------------------------------------- */

Dialogo_t *dlgokcan_creaDialogoOpciones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                          UBBOOL redimensionable)
{
    vst_assert_no_null(panel);
    return i_crea(id, padre, titulo, panel, i_panelRestauraDefecto(NULL), redimensionable,
                  DLGOKCAN_GRABAR_OPCIONES_DEFECTO, NULL);
}

Dialogo_t *dlgokcan_creaDialogoOpciones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel)
{
    TextoAncho t(titulo);
    return dlgokcan_creaDialogoOpciones_u(id, padre, t.get(), panel, FALSO);
}

Dialogo_t *dlgokcan_creaDialogoOpcionesUsuario_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                 Panel_t *panel)
{
    vst_assert_no_null(panel);
    return i_crea(id, padre, titulo, panel, i_panelRestauraValoresUsuario(NULL), FALSO,
                  DLGOKCAN_GRABAR_OPCIONES_USUARIO, NULL);
}

Dialogo_t *dlgokcan_creaDialogoOpcionesUsuario(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel)
{
    TextoAncho t(titulo);
    return dlgokcan_creaDialogoOpcionesUsuario_u(id, padre, t.get(), panel);
}

Dialogo_t *dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u(const char *id, Dialogo_t *padre,
                                                                    const wchar_t *titulo, Panel_t *panel,
                                                                    ReceptorAccion_t *rcpValoresInstalacion)
{
    vst_assert_no_null(panel);
    return i_crea(id, padre, titulo, panel, i_panelRestauraValoresUsuario(rcpValoresInstalacion), FALSO,
                  DLGOKCAN_GRABAR_OPCIONES_USUARIO_E_INSTALACION, NULL);
}

Dialogo_t *dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion(const char *id, Dialogo_t *padre,
                                                                  const char *titulo, Panel_t *panel,
                                                                  ReceptorAccion_t *rcpValoresInstalacion)
{
    TextoAncho t(titulo);
    return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u(id, padre, t.get(), panel, rcpValoresInstalacion);
}

Dialogo_t *dlgokcan_creaDialogoValoresDefecto(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel)
{
    vst_assert_no_null(panel);
    TextoAncho t(titulo);
    return i_crea(id, padre, t.get(), panel, i_panelRestauraDefecto(NULL), FALSO, DLGOKCAN_SIN_GRABAR_OPCIONES, NULL);
}

/* ---------------------------------------------------------------------------
 * Build, run and destroy
 * ------------------------------------------------------------------------- */

UBBOOL dlgokcan_lanzaDialogoOpciones_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel)
{
    return i_ejecuta(dlgokcan_creaDialogoOpciones_u(id, padre, titulo, panel, FALSO), i_FLAG_HAY_CAMBIOS);
}

UBBOOL dlgokcan_lanzaDialogoOpciones(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoOpciones_u(id, padre, t.get(), panel);
}

UBBOOL dlgokcan_lanzaDialogoOpcionesAceptado_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                               Panel_t *panel, UBBOOL redimensionable)
{
    return i_ejecuta(dlgokcan_creaDialogoOpciones_u(id, padre, titulo, panel, redimensionable), i_FLAG_ACEPTADO);
}

UBBOOL dlgokcan_lanzaDialogoOpcionesAceptado(const char *id, Dialogo_t *padre, const char *titulo, Panel_t *panel)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoOpcionesAceptado_u(id, padre, t.get(), panel, FALSO);
}

UBBOOL dlgokcan_lanzaDialogoAceptadoOpciones_ex_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                  Panel_t *panel, UBBOOL *grabarOpciones)
{
    vst_assert_no_null(panel);
    return i_ejecuta(i_crea(id, padre, titulo, panel, i_panelRestauraDefecto(NULL), FALSO,
                            DLGOKCAN_GRABAR_OPCIONES_DEFECTO, grabarOpciones),
                     i_FLAG_ACEPTADO);
}

UBBOOL dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                         Panel_t *panel, UBBOOL *grabarOpciones,
                                                         ReceptorAccion_t *rcp_restaurar_valores)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(rcp_restaurar_valores);
    return i_ejecuta(i_crea(id, padre, titulo, panel, i_panelRestauraDefecto(rcp_restaurar_valores), FALSO,
                            DLGOKCAN_GRABAR_OPCIONES_DEFECTO, grabarOpciones),
                     i_FLAG_ACEPTADO);
}

UBBOOL dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx(const char *id, Dialogo_t *padre, const char *titulo,
                                                       Panel_t *panel, UBBOOL *grabarOpciones,
                                                       ReceptorAccion_t *rcp_restaurar_valores)
{
    TextoAncho t(titulo);
    return dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u(id, padre, t.get(), panel, grabarOpciones,
                                                             rcp_restaurar_valores);
}

UBBOOL dlgokcan_lanzaDialogoAceptadoEx_u(const char *id, Dialogo_t *padre, const wchar_t *titulo, Panel_t *panel,
                                         ReceptorAccion_t *rcp_restaurar_valores)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(rcp_restaurar_valores);
    return i_ejecuta(i_crea(id, padre, titulo, panel, i_panelRestauraDefecto(rcp_restaurar_valores), FALSO,
                            DLGOKCAN_SIN_GRABAR_OPCIONES, NULL),
                     i_FLAG_ACEPTADO);
}

UBBOOL dlgokcan_lanzaDialogoCambiosConValoresDefecto(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                     Panel_t *panel)
{
    vst_assert_no_null(panel);
    return i_ejecuta(i_crea(id, padre, titulo, panel, i_panelRestauraDefecto(NULL), FALSO,
                            DLGOKCAN_SIN_GRABAR_OPCIONES, NULL),
                     i_FLAG_HAY_CAMBIOS);
}

UBBOOL dlgokcan_lanzaDlgOpcionesAceptadoSinRestaurarValoresDefecto(const char *id, Dialogo_t *padre,
                                                                   const wchar_t *titulo, Panel_t *panel)
{
    vst_assert_no_null(panel);
    return i_ejecuta(i_crea(id, padre, titulo, panel, NULL, FALSO, DLGOKCAN_GRABAR_OPCIONES_DEFECTO, NULL),
                     i_FLAG_ACEPTADO);
}

void dlgokcan_lanzaDlgOpcionesSinRestaurarValoresDefecto(const char *id, Dialogo_t *padre, const wchar_t *titulo,
                                                         Panel_t *panel)
{
    vst_assert_no_null(panel);
    i_ejecuta(i_crea(id, padre, titulo, panel, NULL, FALSO, DLGOKCAN_GRABAR_OPCIONES_DEFECTO, NULL), NULL);
}
