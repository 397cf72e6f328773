/* Theme settings: one process-wide record that every look question reads.
 *
 * The record lives in this module alone, has no lock (interface thread only)
 * and is never freed. A palette type above 11 or a panel type above 2 never
 * enters it: the setters refuse them, so the switches below only meet valid
 * types (their default branches are internal errors all the same).
 *
 * The panel background is worked out at each request, never cached, so a
 * change of dark mode, palette type or host colour shows at the next query. */
#define VST_LUGAR "pnpaleta (VESTROL.DLL)"
#include <vestrol/pnpaleta.h>
#include <vestrol/cfgprogfont.h>
#include <vestrol/toolkit.h>
#include "core/vstassert.h"
#include "graphics/imagen.h"
#include "dialogs/pnlcolor.h"

#include <companions/bminfo.h>
#include <companions/textowin.h>
#include <companions/ubenv.h>
#include <companions/winxp.h>

#ifdef _WIN32
#include <windows.h>
#endif

#define i_NUM_COLORES_BARRA_TITULO 6
#define i_COLOR_FONDO_PANELES_DARK_MODE 0x2E2C2Cu
#define i_COLOR_FONDO_PANELES_PLANO 0xF0F0F0u
#define i_COLOR_FONDO_PANELES_TIPO_10 0xE8EBECu
#define i_COLOR_FONDO_PANELES_TIPO_11 0xF2F2F2u

/* Kinds of background of the colour settings' panels. */
#define i_PNLCOLOR_NINGUNO 0
#define i_PNLCOLOR_BLANCO 1
#define i_PNLCOLOR_NEGRO 2
#define i_PNLCOLOR_GRIS 3

/* Font size chosen without a size of the caller's nor an own one. */
#define i_PUNTOS_FUENTE_PEQUENYA 9
#define i_PUNTOS_FUENTE_GRANDE 10
#define i_ALTO_CARACTER_MAXIMO_FUENTE_GRANDE 15
#define i_ALTO_ESCRITORIO_MAXIMO_FUENTE_PEQUENYA 1024

// Some fields answer for the application as a whole and others only count in certain cases:
// color_fondo_paneles gives way to dark mode, and con_iconos_transparentes is consulted for
// palette types 0, 1, 8 and 9 alone.
struct i_config_t {
    ubulong tipo_paleta;
    ubulong colores_barra_titulo[i_NUM_COLORES_BARRA_TITULO];
    UBBOOL con_color_fondo_relleno_barra_titulo_dlg;
    Imagen_t *imagen_fondo_pantalla_inicial_aplicacion;
    UBBOOL con_titulo_color_negro_fondo_pantalla_inicial_aplicacion;
    // PNPALETA_SIN_COLOR means that the host has chosen none, and the background then follows the
    // palette type.
    ubulong color_fondo_paneles;
    UBBOOL dark_mode;
    UBBOOL con_iconos_transparentes;
    ubulong tipo_panel;
    ubulong tipo_pnlcolor;
    // While this is CIERTO, aspecto_ribbon_bloqueado replaces the answer that the palette type
    // would give.
    UBBOOL con_atributo_aspecto_ribbon_bloqueado;
    UBBOOL aspecto_ribbon_bloqueado;
};

// The values are matched to the fields by position, so a field added or moved in i_config_t needs
// the same change here. The start state is palette type 0, light, with no host colours and
// transparent icons on.
static i_config_t g_config = {
    0,
    {PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR, PNPALETA_SIN_COLOR,
     PNPALETA_SIN_COLOR},
    FALSO,
    NULL,
    FALSO,
    PNPALETA_SIN_COLOR,
    FALSO,
    CIERTO,
    0,
    i_PNLCOLOR_NINGUNO,
    FALSO,
    FALSO,
};

/* ---------------------------------------------------------------------------
 * Palette and panel type
 * ------------------------------------------------------------------------- */

static void i_asegura_tipo_paleta(ubulong tipo)
{
    // A new palette type takes more than a higher limit: the switches on the type in this module
    // list their cases one by one and treat the rest as an internal error.
    vst_assert(tipo < PNPALETA_NUM_TIPOS_PALETA);
}

static void i_asegura_tipo_panel(ubulong tipo)
{
    vst_assert(tipo < PNPALETA_NUM_TIPOS_PANEL);
}

/* Types 2 to 6 and 9 to 11 take dark mode (and, at start, the font) from the
 * appearance settings; 0, 1, 7 and 8 leave them as the start-up set them. */
static UBBOOL i_lee_configuracion_al_inicializar(ubulong tipo)
{
    switch (tipo) {
    case 0: case 1: case 7: case 8:
        return FALSO;
    case 2: case 3: case 4: case 5: case 6: case 9: case 10: case 11:
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

// Applies the saved appearance to the current palette type, so g_config.tipo_paleta has to be set
// before the call. es_primera_vez tells start-up, when the font may be chosen too, from a later
// refresh, which touches dark mode only.
static void i_inicializa_segun_tema(UBBOOL es_primera_vez)
{
    if (i_lee_configuracion_al_inicializar(g_config.tipo_paleta) == FALSO)
        return;

    UBBOOL dark_mode = FALSO, tamanyo_propio = FALSO;
    // The points are not asked for; pnpaleta_establece_fuente_letra reads them itself when it
    // needs them.
    cfgprogfont_get_configuracion(&dark_mode, &tamanyo_propio, NULL);
    /* The size itself is the toolkit start-up's business. */
    if (env_esta_definido("UBIX_FONT_SIZE") == CIERTO)
        tamanyo_propio = CIERTO;
    // Being defined is what counts, as the value is not looked at. The variable can therefore turn
    // dark mode on over a saved light setting, but it cannot turn it off.
    if (env_esta_definido("UBIX_DARK_MODE") == CIERTO)
        dark_mode = CIERTO;
    // Goes through the setter so that bminfo receives the same value as the record.
    pnpaleta_set_dark_mode(dark_mode);
    // With a size of the user's own, saved or announced by UBIX_FONT_SIZE, the font is not set
    // from here, so the default of 9 points does not replace that size.
    if (es_primera_vez == CIERTO && tamanyo_propio == FALSO)
        pnpaleta_establece_fuente_letra(PNPALETA_FUENTE_SEGOE_UI, i_PUNTOS_FUENTE_PEQUENYA);
}

// The type is stored first because i_inicializa_segun_tema reads it from the record to decide
// whether the saved settings apply.
void pnpaleta_set_tipo_paleta_inicial(ubulong tipo)
{
    i_asegura_tipo_paleta(tipo);
    g_config.tipo_paleta = tipo;
    i_inicializa_segun_tema(CIERTO);
}

// Reads the saved settings again for the current type. For types 0, 1, 7 and 8 it does nothing.
void pnpaleta_actualiza_configuracion_aplicacion_segun_tema(void)
{
    i_inicializa_segun_tema(FALSO);
}

ubulong pnpaleta_get_tipo_paleta(void)
{
    return g_config.tipo_paleta;
}

// Changes the type for a while and returns the previous one, which the caller has to keep for
// pnpaleta_repon_tipo_paleta; no stack is held here. With type 2 active, a call with 7 returns 2,
// and handing back 2 restores it. Nested changes have to be undone in reverse order. Dark mode and
// font stay as they are, since the saved settings are not read again.
ubulong pnpaleta_apila_tipo_paleta(ubulong tipo)
{
    i_asegura_tipo_paleta(tipo);
    ubulong anterior = g_config.tipo_paleta;
    g_config.tipo_paleta = tipo;
    return anterior;
}

void pnpaleta_repon_tipo_paleta(ubulong tipo)
{
    i_asegura_tipo_paleta(tipo);
    g_config.tipo_paleta = tipo;
}

ubulong pnpaleta_get_tipo_panel(void)
{
    return g_config.tipo_panel;
}

// Works like pnpaleta_apila_tipo_paleta: the caller holds the previous type and gives it back to
// pnpaleta_repon_tipo_panel.
ubulong pnpaleta_apila_tipo_panel(ubulong tipo)
{
    i_asegura_tipo_panel(tipo);
    ubulong anterior = g_config.tipo_panel;
    g_config.tipo_panel = tipo;
    return anterior;
}

void pnpaleta_repon_tipo_panel(ubulong tipo)
{
    i_asegura_tipo_panel(tipo);
    g_config.tipo_panel = tipo;
}

/* ---------------------------------------------------------------------------
 * Look questions
 * ------------------------------------------------------------------------- */

UBBOOL pnpaleta_con_aspecto_plano(void)
{
    switch (g_config.tipo_paleta) {
    case 0: case 7: case 9:
        return FALSO;
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 10: case 11:
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

// A lock set by pnpaleta_bloquea_aspecto_ribbon is looked at before the palette type. Type 10
// shows that this answer is independent of the flat look: it is flat but has no ribbon.
UBBOOL pnpaleta_con_aspecto_ribbon(void)
{
    if (g_config.con_atributo_aspecto_ribbon_bloqueado == CIERTO)
        return g_config.aspecto_ribbon_bloqueado;
    switch (g_config.tipo_paleta) {
    case 0: case 1: case 7: case 9: case 10:
        return FALSO;
    case 2: case 3: case 4: case 5: case 6: case 8: case 11:
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

UBBOOL pnpaleta_con_gradiente(void)
{
    switch (g_config.tipo_paleta) {
    case 7:
        return CIERTO;
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 11:
        return FALSO;
    default:
        vst_default_error();
        return FALSO;
    }
}

/* The partner look of type 8, which also draws image buttons with a gradient. */
static UBBOOL i_es_aspecto_socio(void)
{
    switch (g_config.tipo_paleta) {
    case 8:
        return CIERTO;
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 10: case 11:
        return FALSO;
    default:
        vst_default_error();
        return FALSO;
    }
}

UBBOOL pnpaleta_con_aspecto_mervo(void)
{
    return i_es_aspecto_socio();
}

UBBOOL pnpaleta_con_gradiente_imagbot(void)
{
    return i_es_aspecto_socio();
}

// The answer is FALSO for all valid types; the cases are spelt out so that a new type has to be
// decided here as well.
UBBOOL pnpaleta_con_estilo_no_erase_background(void)
{
    switch (g_config.tipo_paleta) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        return FALSO;
    default:
        vst_default_error();
        return FALSO;
    }
}

// Types 0, 1, 8 and 9 follow the value set by the host. For the others the answer is CIERTO,
// whatever pnpaleta_set_con_iconos_transparentes stored.
UBBOOL pnpaleta_con_iconos_transparentes(void)
{
    switch (g_config.tipo_paleta) {
    case 0: case 1: case 8: case 9:
        return g_config.con_iconos_transparentes;
    case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 11:
        return CIERTO;
    default:
        vst_default_error();
        return FALSO;
    }
}

void pnpaleta_set_con_iconos_transparentes(UBBOOL valor)
{
    g_config.con_iconos_transparentes = valor;
}

// Fixes the ribbon answer at valor until it is unlocked. Locks do not nest: a second one before
// pnpaleta_desbloquea_aspecto_ribbon fails the assertion, so each lock needs its own unlock.
void pnpaleta_bloquea_aspecto_ribbon(UBBOOL valor)
{
    vst_assert(g_config.con_atributo_aspecto_ribbon_bloqueado == FALSO);
    g_config.con_atributo_aspecto_ribbon_bloqueado = CIERTO;
    g_config.aspecto_ribbon_bloqueado = valor;
}

void pnpaleta_desbloquea_aspecto_ribbon(void)
{
    vst_assert(g_config.con_atributo_aspecto_ribbon_bloqueado == CIERTO);
    g_config.con_atributo_aspecto_ribbon_bloqueado = FALSO;
    g_config.aspecto_ribbon_bloqueado = FALSO;
}

// Takes over both images: the one that does not suit the current look is destroyed and the other
// is returned, so the caller must use only the result afterwards. The choice depends on the look
// alone, so the result is NULL when the image for that look is NULL.
Imagen_t *pnpaleta_icono(Imagen_t *icono, Imagen_t *icono_ribbon)
{
    Imagen_t *elegido, *descartado;
    if (pnpaleta_con_aspecto_ribbon() == CIERTO) {
        elegido = icono_ribbon;
        descartado = icono;
    } else {
        elegido = icono;
        descartado = icono_ribbon;
    }
    if (descartado != NULL)
        imagen_destruye(&descartado);
    return elegido;
}

/* ---------------------------------------------------------------------------
 * Dark mode
 * ------------------------------------------------------------------------- */

void pnpaleta_set_dark_mode(UBBOOL valor)
{
    // The flag is held in two places, here and in bminfo, and this setter keeps them equal.
    g_config.dark_mode = valor;
    bminfo_set_dark_mode(valor);
}

UBBOOL pnpaleta_get_dark_mode(void)
{
    return g_config.dark_mode;
}

// Full owner drawing goes together with dark mode and has no setting of its own.
UBBOOL pnpaleta_con_full_ownerdraw(void)
{
    return pnpaleta_get_dark_mode();
}

/* ---------------------------------------------------------------------------
 * Panel background and title bars
 * ------------------------------------------------------------------------- */

/* The Windows button face, read at each request. */
static ubulong i_color_sistema_cara_boton(void)
{
#ifdef _WIN32
    return (ubulong)GetSysColor(COLOR_BTNFACE);
#else
    /* The Linux stand-in has no system colours yet: the light button face. */
    return i_COLOR_FONDO_PANELES_PLANO;
#endif
}

// Types 0, 1, 7 and 9 follow the system colour, while the remaining ones have a fixed colour.
// Reached only without dark mode and without a host colour.
static ubulong i_color_fondo_paneles_por_defecto(ubulong tipo)
{
    switch (tipo) {
    case 0: case 1: case 7: case 9:
        return i_color_sistema_cara_boton();
    case 2: case 3: case 4: case 5: case 6: case 8:
        return i_COLOR_FONDO_PANELES_PLANO;
    case 10:
        return i_COLOR_FONDO_PANELES_TIPO_10;
    case 11:
        return i_COLOR_FONDO_PANELES_TIPO_11;
    default:
        vst_default_error();
        return PNPALETA_SIN_COLOR;
    }
}

// Passing PNPALETA_SIN_COLOR withdraws the host colour and brings back the default of the palette
// type.
void pnpaleta_set_color_fondo_paneles(ubulong rgb)
{
    g_config.color_fondo_paneles = rgb;
}

// Dark mode wins over the host colour, and the host colour over the default of the type. The
// dark_mode argument decides, not the stored flag, so a caller can ask for either look. es_final
// receives CIERTO for the dark colour alone, and may be NULL when the caller has no use for it.
ubulong pnpaleta_nousar_color_fondo_paneles(UBBOOL dark_mode, UBBOOL *es_final)
{
    UBBOOL final = FALSO;
    ubulong color;
    if (dark_mode == CIERTO) {
        color = i_COLOR_FONDO_PANELES_DARK_MODE;
        final = CIERTO;
    } else if (g_config.color_fondo_paneles != PNPALETA_SIN_COLOR) {
        color = g_config.color_fondo_paneles;
    } else {
        color = i_color_fondo_paneles_por_defecto(g_config.tipo_paleta);
    }
    if (es_final != NULL)
        *es_final = final;
    return color;
}

// Replaces all six colours at once; color1 is read back with index 0 and color6 with index 5.
void pnpaleta_set_color_fondo_barra_titulo_dialogo(ubulong color1, ubulong color2, ubulong color3,
                                                   ubulong color4, ubulong color5, ubulong color6)
{
    g_config.colores_barra_titulo[0] = color1;
    g_config.colores_barra_titulo[1] = color2;
    g_config.colores_barra_titulo[2] = color3;
    g_config.colores_barra_titulo[3] = color4;
    g_config.colores_barra_titulo[4] = color5;
    g_config.colores_barra_titulo[5] = color6;
}

ubulong pnpaleta_nousar_color_fondo_barra_titulo_dialogo(ubulong indice)
{
    vst_assert(indice < i_NUM_COLORES_BARRA_TITULO);
    return g_config.colores_barra_titulo[indice];
}

void pnpaleta_set_con_color_fondo_relleno_barra_titulo_dlg(UBBOOL valor)
{
    g_config.con_color_fondo_relleno_barra_titulo_dlg = valor;
}

UBBOOL pnpaleta_get_con_color_fondo_relleno_barra_titulo_dlg(void)
{
    return g_config.con_color_fondo_relleno_barra_titulo_dlg;
}

void pnpaleta_set_con_titulo_color_negro_fondo_pantalla_inicial_aplicacion(UBBOOL valor)
{
    g_config.con_titulo_color_negro_fondo_pantalla_inicial_aplicacion = valor;
}

UBBOOL pnpaleta_get_con_titulo_color_negro_fondo_pantalla_inicial_aplicacion(void)
{
    return g_config.con_titulo_color_negro_fondo_pantalla_inicial_aplicacion;
}

// Stores the pointer alone: this module destroys neither the new image nor the one it replaces,
// and the getter returns the same pointer. The image therefore has to outlive its use here.
void pnpaleta_set_imagen_fondo_pantalla_inicial_aplicacion(Imagen_t *imagen)
{
    g_config.imagen_fondo_pantalla_inicial_aplicacion = imagen;
}

Imagen_t *pnpaleta_get_imagen_fondo_pantalla_inicial_aplicacion(void)
{
    return g_config.imagen_fondo_pantalla_inicial_aplicacion;
}

void pnpaleta_define_pnlcolor_blanco(void)
{
    g_config.tipo_pnlcolor = i_PNLCOLOR_BLANCO;
}

void pnpaleta_actualiza_pnlcolor(void)
{
    switch (pnlcolor_id_color_fondo_configuracion_gdi()) {
    case 15:
        g_config.tipo_pnlcolor = i_PNLCOLOR_BLANCO;
        break;
    case 0:
        g_config.tipo_pnlcolor = i_PNLCOLOR_NEGRO;
        break;
    case 7:
        g_config.tipo_pnlcolor = i_PNLCOLOR_GRIS;
        break;
    default:
        vst_default_error();
    }
}

UBBOOL pnpaleta_es_windows_con_temas_activados(void)
{
    // Worked out at the first call and kept, so a later change of the Windows theme does not alter
    // the answer in this process.
    static const UBBOOL s_con_temas = winxp_es_windows_apariencia_XP_con_temas_activos();
    return s_con_temas;
}

/* ---------------------------------------------------------------------------
 * Panel font
 * ------------------------------------------------------------------------- */

static const wchar_t *i_nombre_fuente(ubulong fuente)
{
    switch (fuente) {
    case PNPALETA_FUENTE_NINGUNA:
        // NULL stands for no change of face, unlike the default branch, which is an internal
        // error.
        return NULL;
    case PNPALETA_FUENTE_CALIBRI:
        return L"Calibri";
    case PNPALETA_FUENTE_SEGOE_UI:
        return L"Segoe UI";
    default:
        vst_default_error();
        return NULL;
    }
}

/* Chosen from the screen the first time it is needed and kept for the process. */
static ubulong i_puntos_por_defecto(void)
{
    // 0 means not chosen yet, which works because both possible sizes are above 0.
    static ubulong s_puntos = 0;
    if (s_puntos == 0) {
        ubulong ancho_caracter = 0, alto_caracter = 0;
        toolkit_getDimensionChar(0, &ancho_caracter, &alto_caracter);
        ublong x = 0, y = 0;
        ubulong ancho = 0, alto = 0;
        toolkit_get_coordenadas_escritorio(&x, &y, &ancho, &alto);
        // The larger size needs a character height of at most 15 and a desktop higher than 1024.
        // Height 15 on a desktop of 1080 gives 10 points; height 16 on that desktop, or a desktop
        // of exactly 1024, gives 9.
        if (alto_caracter > i_ALTO_CARACTER_MAXIMO_FUENTE_GRANDE || alto <= i_ALTO_ESCRITORIO_MAXIMO_FUENTE_PEQUENYA)
            s_puntos = i_PUNTOS_FUENTE_PEQUENYA;
        else
            s_puntos = i_PUNTOS_FUENTE_GRANDE;
    }
    return s_puntos;
}

// Sets the face and size of the panels. The user's saved size comes first, then puntos, and a
// puntos of 0 leaves the choice to i_puntos_por_defecto. With 12 points saved as own size, a call
// with 9 sets 12; without an own size it sets 9.
void pnpaleta_establece_fuente_letra(ubulong fuente, ubulong puntos)
{
    const wchar_t *nombre = i_nombre_fuente(fuente);
    UBBOOL tamanyo_propio = FALSO;
    ubulong puntos_propios = 0;
    // Read at each call, so a size saved during this run counts the next time the font is set.
    cfgprogfont_get_configuracion(NULL, &tamanyo_propio, &puntos_propios);
    ubulong tamanyo;
    if (tamanyo_propio == CIERTO)
        tamanyo = puntos_propios;
    else if (puntos != 0)
        tamanyo = puntos;
    else
        tamanyo = i_puntos_por_defecto();
    toolkit_establece_fuente_paneles(nombre, tamanyo);
    // The utilities' texts take the same face (an empty one keeps theirs, as the panels keep theirs).
    if (nombre != NULL && nombre[0] != L'\0')
        textowin_set_nombre_fuente_por_defecto_u(nombre);
}
