/* Panels: title, bold title, framed title, tooltip and icon, over the
 * component's caption, tooltip and icon setters. */
#define VST_LUGAR "panel (VESTROL.DLL)"
#include <vestrol/panel.h>
#include "core/vstassert.h"

#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

/* The component's bold-title flag as the native layer reads it. */
#define i_TITULO_NEGRITA 1u

void panel_setTexto_u(Panel_t *panel, const wchar_t *texto)
{
    vst_assert_no_null(panel);
    comp_setTexto_u(panel->comp, texto);
}

void panel_setTexto(Panel_t *panel, const char *texto)
{
    vst_assert_no_null(panel);
    comp_setTexto(panel->comp, texto);
}

// The title goes first because panel_setTexto_u checks the panel for NULL before the flag is
// written through panel->comp.
void panel_setTextoNegrita_u(Panel_t *panel, const wchar_t *texto)
{
    panel_setTexto_u(panel, texto);
    panel->comp->textoNegrita = i_TITULO_NEGRITA;
}

void panel_setTextoNegrita(Panel_t *panel, const char *texto)
{
    panel_setTexto(panel, texto);
    panel->comp->textoNegrita = i_TITULO_NEGRITA;
}

// The title, the border and the frame of the given pixels are set in one call. The NULL check on
// the panel is the one inside panel_setTexto_u, so that call has to stay first.
void panel_setTituloMarco_u(Panel_t *panel, const wchar_t *texto, ubulong pixels)
{
    panel_setTexto_u(panel, texto);
    panel_setBorde(panel);
    panel_setMarco(panel, pixels);
}

void panel_setTituloMarco(Panel_t *panel, const char *texto, ubulong pixels)
{
    panel_setTexto(panel, texto);
    panel_setBorde(panel);
    panel_setMarco(panel, pixels);
}

// Differs from panel_setTituloMarco_u only in the first step, which also raises the bold flag.
void panel_setTituloNegritaMarco_u(Panel_t *panel, const wchar_t *texto, ubulong pixels)
{
    panel_setTextoNegrita_u(panel, texto);
    panel_setBorde(panel);
    panel_setMarco(panel, pixels);
}

// The NULL check is reached through two calls, panel_setTextoNegrita and then panel_setTexto,
// before the border and frame are touched.
void panel_setTituloNegritaMarco(Panel_t *panel, const char *texto, ubulong pixels)
{
    panel_setTextoNegrita(panel, texto);
    panel_setBorde(panel);
    panel_setMarco(panel, pixels);
}

void panel_setTooltip_u(Panel_t *panel, const wchar_t *texto)
{
    vst_assert_no_null(panel);
    comp_setToolTip_u(panel->comp, texto);
}

// Like the other setters here, it keeps nothing in the panel: the text goes to the panel's
// component.
void panel_setTooltip(Panel_t *panel, const char *texto)
{
    vst_assert_no_null(panel);
    comp_setToolTip(panel->comp, texto);
}

void panel_setIcono(Panel_t *panel, Imagen_t *icono)
{
    vst_assert_no_null(panel);
    comp_setIcono(panel->comp, icono);
}
