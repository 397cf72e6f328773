#define VST_LUGAR "rbnbarratit (VESTROL.DLL)"
#include "menus/rbnbarratit.h"
#include "core/vstassert.h"
#include "dialogs/dialogo_int.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct barratit_ribbon {
    Dialogo_t *dialogo;
    wchar_t *titulo;
    UBBOOL asociada;
};

static barratit_ribbon *i_crea(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    barratit_ribbon *barra = UBIXSPY_MALLOC(barratit_ribbon);
    barra->dialogo = dialogo;
    barra->titulo = NULL;
    barra->asociada = FALSO;
    return barra;
}

static void i_destruye(barratit_ribbon **barra)
{
    vst_assert_no_null(barra);
    if (*barra == NULL)
        return;
    if ((*barra)->titulo != NULL)
        widestr_nousar_destruye(&(*barra)->titulo, __FILE__, __LINE__);
    ubixspy_nousar_free_pp((void **)barra, sizeof(barratit_ribbon));
}

barratit_ribbon *barratit_ribbon_crea(Dialogo_t *dialogo)
{
    return i_crea(dialogo);
}

void barratit_ribbon_destruye(barratit_ribbon **barra)
{
    i_destruye(barra);
}

void barratit_ribbon_asocia(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->barraTituloRibbon);
    dialogo->barraTituloRibbon->asociada = CIERTO;
}

UBBOOL barratit_ribbon_esta_asociada(const barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    return barra->asociada;
}

void barratit_ribbon_setTitulo_u(barratit_ribbon *barra, const wchar_t *titulo)
{
    vst_assert_no_null(barra);
    if (barra->titulo != NULL)
        widestr_nousar_destruye(&barra->titulo, __FILE__, __LINE__);
    barra->titulo = widestr_nousar_copia(titulo != NULL ? titulo : L"", __FILE__, __LINE__);
}

const wchar_t *barratit_ribbon_getTitulo(const barratit_ribbon *barra)
{
    vst_assert_no_null(barra);
    return barra->titulo;
}

void barratit_ribbon_redibuja(barratit_ribbon *barra)
{
    /* The bar has no panels of its own yet: nothing to draw. */
    vst_assert_no_null(barra);
}

void barratit_ribbon_append_panel(barratit_ribbon *barra, void *a, void *b, void *c)
{
    (void)barra, (void)a, (void)b, (void)c;
    error_interno_msg("", "barratit_ribbon_append_panel", VST_LUGAR, __LINE__);
}

void barratit_ribbon_muestra_capa(barratit_ribbon *barra, ubulong capa)
{
    (void)barra, (void)capa;
    error_interno_msg("", "barratit_ribbon_muestra_capa", VST_LUGAR, __LINE__);
}

void barratit_ribbon_set_panel_comun_opcional_arriba_derecha(barratit_ribbon *barra, Panel_t *panel)
{
    (void)barra, (void)panel;
    error_interno_msg("", "barratit_ribbon_set_panel_comun_opcional_arriba_derecha", VST_LUGAR, __LINE__);
}

void barratit_ribbon_set_panel_header_opcional(barratit_ribbon *barra, Panel_t *panel)
{
    (void)barra, (void)panel;
    error_interno_msg("", "barratit_ribbon_set_panel_header_opcional", VST_LUGAR, __LINE__);
}

/* The dialog record makes and frees its bar through these. */
namespace {
const struct i_instala_t {
    i_instala_t()
    {
        dialogo_ganchos_t ganchos = {};
        ganchos.crea_barra_ribbon = i_crea;
        ganchos.destruye_barra_ribbon = i_destruye;
        ganchos.asocia_barra_ribbon = barratit_ribbon_asocia;
        dialogo_instala_ganchos(&ganchos);
    }
} i_instala;
} // namespace
