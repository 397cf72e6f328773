/* Static texts and separator lines.
 *
 * The native layer reads StText_t directly, so every change here is a change
 * of the record alone; what must reach a created window goes through the
 * component core (caption, icon, cursor, background). A link's own action
 * receiver is added after the caller's, so a caller that stops the chain
 * keeps the link unvisited. */
#define VST_LUGAR "sttext (VESTROL.DLL)"
#include <vestrol/sttext.h>
#include "core/vstassert.h"

#include <vestrol/evtaccion.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit_numeros.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#ifdef _WIN32
#include <windows.h>
#endif

// Builds text, icon, link and line components around one StText_t record and offers setters for
// that record. Text constructors end in sttext_creaBase_u, the narrow ones after converting their
// text, while lines have their own constructor and component type. Links are ordinary texts with
// es_syslink set, a cursor and two action receivers, the second of which marks the link as
// visited. Each component is created with its record as its item, which is how sttext_getStText
// gets from one to the other, and i_destruyeStText frees that record.
#define i_ID_STTEXT "S"
#define i_UNIDAD_NUMERO 145
#define i_COLOR_ENLACE 0xFF0000u
#define i_COLOR_VISITADO 0x800080u
#define i_COLOR_TERCERO 0x0000FFu
#define i_COLOR_LINEA_WINE 0xA0A0A0u

static void i_destruyeStText(void **item)
{
    vst_assert_no_null(item);
    vst_assert_no_null(*item);
    UBIXSPY_FREE(item, StText_t);
}

/* Under Wine native lines draw no colour of their own. */
static UBBOOL wine_estamos_en_wine(void)
{
#ifdef _WIN32
    // GetModuleHandleW only looks up a module already loaded and adds no reference, so there is
    // nothing to release; ntdll.dll is present in every Windows process. The exported function
    // wine_get_version exists only in Wine's version of it.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != NULL && GetProcAddress(ntdll, "wine_get_version") != NULL ? CIERTO : FALSO;
#else
    return FALSO;
#endif
}

Componente_t *sttext_creaBase_u(const wchar_t *texto, ubulong justificacion, unsigned short ancho, UBBOOL es_syslink,
                                ubulong tipoLetra, const char *id)
{
    StText_t *sttext = UBIXSPY_CALLOC(1, StText_t);
    // A NULL text is accepted and becomes an empty one, so the callers need no check of their own.
    sttext->comp = comp_crea(IT_STTEXT, sttext, texto != NULL ? texto : L"", id, NULL, i_destruyeStText);
    sttext->justificacion = justificacion;
    sttext->ancho = ancho;
    sttext->alto = STTEXT_SIN_ALTO;
    sttext->anchoMaximoCaracteres = STTEXT_SIN_ANCHO_MAXIMO;
    // Neither width limit applies at first; the two setters further down keep at most one of them
    // in force.
    sttext->anchoMaximoPixels = STTEXT_SIN_ANCHO_MAXIMO;
    // Only a link gets a colour of its own here; plain text takes the STTEXT_COLOR_DEFECTO mark in
    // place of a colour.
    sttext->colorTexto = es_syslink == CIERTO ? pnpaleta_color_rgbc_tema_texto(i_COLOR_ENLACE) : STTEXT_COLOR_DEFECTO;
    sttext->longitud = 0;
    sttext->grosor = 0;
    sttext->es_syslink = es_syslink;
    sttext->visitado = FALSO;
    sttext->colorVisitado = pnpaleta_color_rgbc_tema_texto(i_COLOR_VISITADO);
    sttext->colorTercero = pnpaleta_color_rgbc_tema_texto(i_COLOR_TERCERO);
    // The letter type is kept in the component, not in StText_t, and sttext_setTipoLetra changes
    // that same field.
    sttext->comp->textoNegrita = tipoLetra;
    return sttext->comp;
}

Componente_t *sttext_creaBase(const char *texto, ubulong justificacion, unsigned short ancho, UBBOOL es_syslink,
                              ubulong tipoLetra, const char *id)
{
    // The converted text belongs to this function, which releases it once the component is built.
    // If the conversion yields NULL the release is skipped and the component gets an empty text.
    wchar_t *texto_u = unicode_convierte_ANSI_a_UNICODE(texto);
    Componente_t *comp = sttext_creaBase_u(texto_u, justificacion, ancho, es_syslink, tipoLetra, id);
    if (texto_u != NULL)
        widestr_destruye(&texto_u);
    return comp;
}

Componente_t *sttext_crea(const char *texto, ubulong justificacion)
{
    return sttext_creaBase(texto, justificacion, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_crea_u(const wchar_t *texto, ubulong justificacion)
{
    return sttext_creaBase_u(texto, justificacion, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_creaEx(const char *texto, ubulong justificacion, unsigned short ancho)
{
    return sttext_creaBase(texto, justificacion, ancho, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_creaEx_u(const wchar_t *texto, ubulong justificacion, unsigned short ancho)
{
    return sttext_creaBase_u(texto, justificacion, ancho, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_creaSimple(const char *texto)
{
    return sttext_creaBase(texto, 0, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_creaSimple_u(const wchar_t *texto)
{
    return sttext_creaBase_u(texto, 0, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
}

Componente_t *sttext_creaSimpleConId(const wchar_t *texto, const char *id)
{
    // The one plain text constructor that lets the caller choose the identifier; its siblings
    // share i_ID_STTEXT.
    return sttext_creaBase_u(texto, 0, 0, FALSO, STTEXT_LETRA_NORMAL, id);
}

Componente_t *sttext_creaNegrita(const char *texto)
{
    return sttext_creaBase(texto, 0, 0, FALSO, STTEXT_LETRA_NEGRITA, i_ID_STTEXT);
}

Componente_t *sttext_creaNegrita_u(const wchar_t *texto)
{
    return sttext_creaBase_u(texto, 0, 0, FALSO, STTEXT_LETRA_NEGRITA, i_ID_STTEXT);
}

Componente_t *sttext_creaNegritaConJustificacion(const char *texto, ubulong justificacion)
{
    return sttext_creaBase(texto, justificacion, 0, FALSO, STTEXT_LETRA_NEGRITA, i_ID_STTEXT);
}

Componente_t *sttext_creaNegritaConJustificacion_u(const wchar_t *texto, ubulong justificacion)
{
    return sttext_creaBase_u(texto, justificacion, 0, FALSO, STTEXT_LETRA_NEGRITA, i_ID_STTEXT);
}

Componente_t *sttext_creaIcono(Imagen_t *imagen)
{
    // An icon is a text component with an empty caption, created with justification 1 where the
    // simple texts use 0.
    Componente_t *comp = sttext_creaBase_u(L"", 1, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
    comp_setIcono(comp, imagen);
    return comp;
}

Componente_t *sttext_creaIconoConTamanyo(Imagen_t *imagen, ubulong pixels)
{
    Componente_t *comp = sttext_creaBase_u(L"", 1, 0, FALSO, STTEXT_LETRA_NORMAL, i_ID_STTEXT);
    // The limit is written straight into the record: the base constructor has just left the
    // character limit unset, so there is nothing to clear as in sttext_establaceAnchoMaximoPixels.
    sttext_getStText(comp)->anchoMaximoPixels = pixels;
    comp_setIcono(comp, imagen);
    return comp;
}

/* ---------------------------------------------------------------------------
 * Links */

static void i_enlaceVisitado(EventoAccion_t *evt, void *dato)
{
    StText_t *sttext = sttext_getStText(evtaccion_getComponente(evt));
    // This receiver is attached only by i_creaEnlace, so a component without the link flag here
    // means the record was altered.
    vst_assert(sttext->es_syslink == CIERTO);
    // Once set, the mark stays for the life of the record, since no function here turns it back to
    // FALSO.
    sttext->visitado = CIERTO;
}

static Componente_t *i_creaEnlace(const wchar_t *texto, ReceptorAccion_t *receptor, ubulong tipoLetra,
                                  UBBOOL colorFijo)
{
    // A link must have an action; it is refused before any component is created.
    vst_assert_no_null(receptor);
    Componente_t *comp = sttext_creaBase_u(texto, 0, 0, CIERTO, tipoLetra, i_ID_STTEXT);
    if (colorFijo == CIERTO) {
        StText_t *sttext = sttext_getStText(comp);
        // With a fixed colour the visited colour is made equal to the normal one, so the visited
        // mark is still set but the two colours no longer differ.
        sttext->colorVisitado = sttext->colorTexto;
    }
    comp_setCursor(comp, STTEXT_CURSOR_ENLACE);
    comp_anadeReceptorAccion(comp, receptor);
    comp_anadeReceptorAccion(comp, rcpaccion_creaConDato(i_enlaceVisitado, NULL));
    return comp;
}

Componente_t *sttext_crea_enlace_u(const wchar_t *texto, ReceptorAccion_t *receptor)
{
    return i_creaEnlace(texto, receptor, STTEXT_LETRA_ENLACE, FALSO);
}

Componente_t *sttext_crea_enlace(const char *texto, ReceptorAccion_t *receptor)
{
    wchar_t *texto_u = unicode_convierte_ANSI_a_UNICODE(texto);
    // Passes through the wide constructor, so narrow and wide links get the same font, cursor and
    // receivers.
    Componente_t *comp = sttext_crea_enlace_u(texto_u, receptor);
    if (texto_u != NULL)
        widestr_destruye(&texto_u);
    return comp;
}

Componente_t *sttext_crea_enlace_sencillo_u(const wchar_t *texto, ReceptorAccion_t *receptor)
{
    // The simple link differs from the ordinary one in two things: the normal letter type and a
    // colour that does not change after a visit.
    return i_creaEnlace(texto, receptor, STTEXT_LETRA_NORMAL, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Lines */

Componente_t *sttext_creaLinea(unsigned short longitud, unsigned short grosor)
{
    // The limits apply to both orientations, so the length constants used by the wrappers below
    // must also stay under 4000.
    vst_assert(longitud < 4000);
    vst_assert(grosor < 50);
    // Zeroed memory matters here: the colours, the height and the width limits are not assigned
    // for a line and stay at zero.
    StText_t *sttext = UBIXSPY_CALLOC(1, StText_t);
    sttext->comp = comp_crea(IT_LINEA_HORIZONTAL, sttext, L"", i_ID_STTEXT, NULL, i_destruyeStText);
    sttext->justificacion = 0;
    sttext->ancho = 0;
    sttext->longitud = longitud;
    sttext->grosor = grosor;
    sttext->es_syslink = FALSO;
    sttext->visitado = FALSO;
    if (wine_estamos_en_wine() == CIERTO)
        comp_setColorFondo(sttext->comp, pnpaleta_color_rgbc_tema_borde(i_COLOR_LINEA_WINE));
    return sttext->comp;
}

static unsigned short i_grosor(unsigned short grueso)
{
    vst_assert(grueso == 0 || grueso == 1);
    // The caller's 0 or 1 is a choice between thin and thick, not a size: 0 gives a thickness of 1
    // and 1 gives 2.
    return grueso == 0 ? 1 : 2;
}

Componente_t *sttext_lineaHorizontal(unsigned short grueso)
{
    return sttext_creaLinea(STTEXT_LONGITUD_HORIZONTAL, i_grosor(grueso));
}

Componente_t *sttext_lineaHorizontalConTamanyo(unsigned short grueso, unsigned short longitud)
{
    return sttext_creaLinea(longitud, i_grosor(grueso));
}

Componente_t *sttext_lineaVertical(unsigned short grueso)
{
    // A vertical line has the same component type as a horizontal one and is told apart only by
    // the length constant passed.
    return sttext_creaLinea(STTEXT_LONGITUD_VERTICAL, i_grosor(grueso));
}

/* ---------------------------------------------------------------------------
 * Record */

StText_t *sttext_getStText(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // Texts and lines carry the same StText_t record, so both types are accepted; any other type
    // holds a different item and the cast below would be wrong.
    vst_assert(comp->tipo == IT_STTEXT || comp->tipo == IT_LINEA_HORIZONTAL);
    vst_assert_no_null(comp->item);
    return (StText_t *)comp->item;
}

Componente_t *sttext_getComp(const StText_t *sttext)
{
    vst_assert_no_null(sttext);
    return sttext->comp;
}

void sttext_justificacion(StText_t *sttext, ubulong justificacion)
{
    vst_assert_no_null(sttext);
    sttext->justificacion = justificacion;
}

void sttext_establaceAnchoMaximo(StText_t *sttext, ubulong caracteres)
{
    vst_assert_no_null(sttext);
    sttext->anchoMaximoCaracteres = caracteres;
    // Setting one limit clears the other, so the last setter called decides whether the width is
    // counted in characters or pixels.
    sttext->anchoMaximoPixels = STTEXT_SIN_ANCHO_MAXIMO;
}

void sttext_establaceAnchoMaximoPixels(StText_t *sttext, ubulong pixels)
{
    vst_assert_no_null(sttext);
    sttext->anchoMaximoCaracteres = STTEXT_SIN_ANCHO_MAXIMO;
    sttext->anchoMaximoPixels = pixels;
}

void sttext_establaceAnchoYAlto(StText_t *sttext, unsigned short ancho, unsigned short alto)
{
    vst_assert_no_null(sttext);
    sttext->ancho = ancho;
    sttext->alto = alto;
}

void sttext_setColor(StText_t *sttext, ubulong color)
{
    vst_assert_no_null(sttext);
    // All three colours are set alike, so a link given a colour this way looks the same before and
    // after a visit.
    sttext->colorTexto = color;
    sttext->colorVisitado = color;
    sttext->colorTercero = color;
}

void sttext_setColoresEnlace(StText_t *sttext, ubulong c1, ubulong c2, ubulong c3)
{
    vst_assert_no_null(sttext);
    // The order of the arguments is visited, normal, third, which is not the order of the fields
    // in the constructor.
    sttext->colorVisitado = c1;
    sttext->colorTexto = c2;
    sttext->colorTercero = c3;
}

void sttext_setTipoLetra(StText_t *sttext, ubulong tipo)
{
    vst_assert_no_null(sttext);
    vst_assert_no_null(sttext->comp);
    sttext->comp->textoNegrita = tipo;
}

void sttext_setNumeroULong(StText_t *sttext, ubulong n)
{
    vst_assert_no_null(sttext);
    // The cast makes the argument match %lu whatever type ubulong is built on.
    wchar_t *texto = copiaforu_nousar_formatea(L"%lu", (unsigned long)n);
    comp_setTexto_u(sttext->comp, texto);
    widestr_destruye(&texto);
}

static void i_setNumero(StText_t *sttext, double valor, double precision, UBBOOL conSeparadorMiles)
{
    vst_assert_no_null(sttext);
    // The text is allocated for this call and released below, after the component has received it.
    wchar_t *texto = toolkit_numero_a_cadena_con_precision(valor, precision, conSeparadorMiles, i_UNIDAD_NUMERO);
    comp_setTextoYNotifica_u(sttext->comp, texto, CIERTO, FALSO);
    widestr_destruye(&texto);
}

void sttext_setNumero(StText_t *sttext, double valor, double precision)
{
    i_setNumero(sttext, valor, precision, FALSO);
}

void sttext_setMoneda(StText_t *sttext, double valor, double precision)
{
    // Differs from sttext_setNumero only in asking for the thousands separator; no currency sign
    // is added here.
    i_setNumero(sttext, valor, precision, CIERTO);
}
