/* Push and graphic buttons.
 *
 * Every constructor ends in boton_creaBase_u, which checks the id, the text
 * and the size rule before anything is allocated, so a refused call leaves
 * nothing behind. The record keeps the whole appearance; no operation goes
 * to a per-component native table. The kind's one native operation is a
 * kind-level query answered through the toolkit's cached table of
 * IT_BOTON_GRAFICO, whether or not any button window exists. */
#define VST_LUGAR "boton (VESTROL.DLL)"
#include <vestrol/boton.h>
#include "core/texto_ancho.h"
#include "controls/boton.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/compimpl.h>
#include <vestrol/imagen.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

// Margin used by the simple, text-with-image, drawing and toggle constructors; the flat icon
// constructor passes 1 instead, and boton_creaConAspecto_u takes the caller's value.
static const ubulong i_MARGEN_CORTO = 2;

/* ---- Record ---- */

static void boton_destruye(void **item)
{
    // Runs as the destructor that boton_creaBase_u hands to comp_crea along with the record. It
    // receives the address of the record pointer, so both the slot and what it points to are
    // checked before use.
    vst_assert_no_null(item);
    Boton_t *boton = static_cast<Boton_t *>(*item);
    vst_assert_no_null(boton);
    // The record owns its complementary icon, so it must go before the record that holds the only
    // pointer to it. The optional variant is needed because the field stays NULL until
    // boton_setIconoComplementario is called.
    imagen_destruye_opcional(&boton->iconoComplementario);
    UBIXSPY_FREE(item, Boton_t);
}

Componente_t *boton_creaBase_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                               ubulong anchoMinimo, ubulong altoMinimo, BotonGrupo_t *grupo, UBBOOL pequeno,
                               ubulong ancho, ubulong alto, UBBOOL grafico, ubulong posicionImagenYTexto,
                               ubulong tipo_borde, ubulong tipo_fondo, ubulong tipo_imagen,
                               ubulong tipo_visibilidad, ubulong margen, UBBOOL es_boton_con_dibujo)
{
    vst_assert_no_null(id);
    vst_assert_no_null(texto);
    // The default size is given whole or not at all: 0 by 0 and 80 by 24 pass, while 80 by 0 and 0
    // by 24 are refused. The minimum sizes are not bound by this rule.
    if (ancho == 0)
        vst_assert(alto == 0);
    else
        vst_assert(alto > 0);

    Boton_t *boton = UBIXSPY_CALLOC(1, Boton_t);
    // The kind is fixed here for the life of the component. Both kinds share the Boton_t record,
    // which is why boton_getBoton accepts either one.
    TipoComponente_t tipo = grafico == CIERTO ? IT_BOTON_GRAFICO : IT_BOTON;
    // The record becomes the component's item and boton_destruye its destructor, so from here on
    // the component is responsible for releasing it.
    Componente_t *comp = comp_crea(tipo, boton, texto, id, NULL, boton_destruye);
    if (receptor != NULL)
        comp_anadeReceptorAccion(comp, receptor);

    // Back link to the component: boton_getTamano and boton_setTeclaRapida receive only the record
    // and reach the component through it.
    boton->comp = comp;
    boton->grupo = grupo;
    boton->es_boton_con_dibujo = es_boton_con_dibujo;
    boton->esBotonDefecto = FALSO;
    boton->pequeno = pequeno;
    boton->justificacion = 1;
    boton->iconoComplementario = NULL;
    boton->anchoMinimo = anchoMinimo;
    boton->altoMinimo = altoMinimo;
    boton->ancho = ancho;
    boton->alto = alto;
    boton->posicionImagenYTexto = posicionImagenYTexto;
    boton->tipo_borde = tipo_borde;
    boton->tipo_fondo = tipo_fondo;
    boton->tipo_imagen = tipo_imagen;
    boton->tipo_visibilidad = tipo_visibilidad;
    boton->margen = margen;
    // A NULL view marks a button with no drawing attached; the open, close and scale functions
    // test this field and return without touching the callbacks.
    boton->vistaAsociada = NULL;
    boton->cierraVent = NULL;
    boton->abreVent = NULL;
    boton->funcionSetEscala = NULL;
    // UB_ULONG_MAX is what boton_dameColorTexto returns until a colour is stored. The zero left by
    // the allocation would not do, since 0 is itself a possible rgb value.
    boton->colorTexto = UB_ULONG_MAX;

    comp_setTabStop(comp, CIERTO);
    return comp;
}


// Narrow-text form of boton_creaBase_u: it widens the text and forwards the other arguments
// unchanged, so the id and size checks still happen there.
Componente_t *boton_creaBase(const char *id, const char *texto, ReceptorAccion_t *receptor, ubulong anchoMinimo,
                             ubulong altoMinimo, BotonGrupo_t *grupo, UBBOOL pequeno, ubulong ancho, ubulong alto,
                             UBBOOL grafico, ubulong posicionImagenYTexto, ubulong tipo_borde, ubulong tipo_fondo,
                             ubulong tipo_imagen, ubulong tipo_visibilidad, ubulong margen,
                             UBBOOL es_boton_con_dibujo)
{
    vst_assert_no_null(texto);
    // The converter is a named local so that the pointer from get() stays valid until the wide
    // constructor has returned.
    TextoAncho ancho_u(texto);
    return boton_creaBase_u(id, ancho_u.get(), receptor, anchoMinimo, altoMinimo, grupo, pequeno, ancho, alto, grafico,
                            posicionImagenYTexto, tipo_borde, tipo_fondo, tipo_imagen, tipo_visibilidad, margen,
                            es_boton_con_dibujo);
}

// Fills in the plain appearance: no minimum height, not graphic, placement and styles 0, short
// margin. The result is therefore of kind IT_BOTON, even when a caller adds an icon afterwards.
Componente_t *boton_creaSimple_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                                 ubulong anchoMinimo, UBBOOL pequeno, BotonGrupo_t *grupo, ubulong ancho,
                                 ubulong alto)
{
    return boton_creaBase_u(id, texto, receptor, anchoMinimo, 0, grupo, pequeno, ancho, alto, FALSO, 0, 0, 0, 0, 0,
                            i_MARGEN_CORTO, FALSO);
}

Componente_t *boton_creaSimple(const char *id, const char *texto, ReceptorAccion_t *receptor, ubulong anchoMinimo,
                               UBBOOL pequeno, BotonGrupo_t *grupo, ubulong ancho, ubulong alto)
{
    // NULL is refused before the conversion; a button without text has to be asked for with an
    // empty string.
    vst_assert_no_null(texto);
    TextoAncho texto_u(texto);
    return boton_creaSimple_u(id, texto_u.get(), receptor, anchoMinimo, pequeno, grupo, ancho, alto);
}

/* ---- Exported constructors ---- */

Componente_t *boton_crea(const char *id, const char *texto, ReceptorAccion_t *receptor)
{
    // The two closing zeros satisfy the size rule and leave the button without a default size of
    // its own; the earlier 0 means no minimum width.
    return boton_creaSimple(id, texto, receptor, 0, FALSO, NULL, 0, 0);
}

Componente_t *boton_crea_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor)
{
    return boton_creaSimple_u(id, texto, receptor, 0, FALSO, NULL, 0, 0);
}

// Same as boton_crea plus a minimum width, which widens from unsigned short to ubulong. The
// minimum height stays 0.
Componente_t *boton_creaEx(const char *id, const char *texto, ReceptorAccion_t *receptor, unsigned short anchoMinimo)
{
    return boton_creaSimple(id, texto, receptor, anchoMinimo, FALSO, NULL, 0, 0);
}

Componente_t *boton_creaEx_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor,
                             unsigned short anchoMinimo)
{
    return boton_creaSimple_u(id, texto, receptor, anchoMinimo, FALSO, NULL, 0, 0);
}

Componente_t *boton_creaPequeno(const char *id, const char *texto, ReceptorAccion_t *receptor)
{
    // CIERTO sets the pequeno flag, later read through boton_esBotonPequeno; nothing else differs
    // from boton_crea.
    return boton_creaSimple(id, texto, receptor, 0, CIERTO, NULL, 0, 0);
}

Componente_t *boton_creaPequeno_u(const char *id, const wchar_t *texto, ReceptorAccion_t *receptor)
{
    return boton_creaSimple_u(id, texto, receptor, 0, CIERTO, NULL, 0, 0);
}

Componente_t *boton_creaInterruptor(const char *id, const char *texto, ReceptorAccion_t *receptor)
{
    Componente_t *comp = boton_creaSimple(id, texto, receptor, 0, FALSO, NULL, 0, 0);
    // A toggle is an ordinary button switched over after creation. Unlike boton_creaInterruptorEx,
    // this one has no group and does not set the marked state explicitly.
    comp_setInterruptor(comp, CIERTO);
    return comp;
}

Componente_t *boton_creaIconoConTamanyo(const char *id, Imagen_t *imagen, ReceptorAccion_t *receptor, ubulong ancho,
                                        ubulong alto)
{
    // The text must be an empty string, because the base constructor refuses NULL. The button is
    // not graphic, so the icon sits on a component of kind IT_BOTON.
    Componente_t *comp = boton_creaSimple_u(id, L"", receptor, 0, FALSO, NULL, ancho, alto);
    comp_setIcono(comp, imagen);
    return comp;
}

Componente_t *boton_creaIcono(const char *id, Imagen_t *imagen, ReceptorAccion_t *receptor)
{
    return boton_creaIconoConTamanyo(id, imagen, receptor, 0, 0);
}

Componente_t *boton_creaIconoPlanoConTamanyo(const char *id, Imagen_t *imagen, ReceptorAccion_t *receptor,
                                             ubulong ancho, ubulong alto)
{
    Componente_t *comp =
        boton_creaBase_u(id, L"", receptor, 0, 0, NULL, FALSO, ancho, alto, CIERTO, 0, 2, 1, 1, 1, 1, FALSO);
    comp_setIcono(comp, imagen);
    return comp;
}

// The constructor that exposes the whole appearance to the caller. It leaves the default size at 0
// by 0, so only the minimum sizes are given, and always produces the graphic kind.
Componente_t *boton_creaConAspecto_u(const char *id, const wchar_t *texto, Imagen_t *imagen,
                                     ubulong posicionImagenYTexto, ubulong tipo_borde, ubulong tipo_fondo,
                                     ubulong tipo_imagen, ubulong tipo_visibilidad, ubulong margen,
                                     ubulong anchoMinimo, ubulong altoMinimo, ReceptorAccion_t *receptor)
{
    Componente_t *comp =
        boton_creaBase_u(id, texto, receptor, anchoMinimo, altoMinimo, NULL, FALSO, 0, 0, CIERTO,
                         posicionImagenYTexto, tipo_borde, tipo_fondo, tipo_imagen, tipo_visibilidad, margen, FALSO);
    // The image is optional here, so a text-only graphic button can be made by passing NULL.
    if (imagen != NULL)
        comp_setIcono(comp, imagen);
    return comp;
}

Componente_t *boton_creaConAspecto(const char *id, const char *texto, Imagen_t *imagen, ubulong posicionImagenYTexto,
                                   ubulong tipo_borde, ubulong tipo_fondo, ubulong tipo_imagen,
                                   ubulong tipo_visibilidad, ubulong margen, ubulong anchoMinimo, ubulong altoMinimo,
                                   ReceptorAccion_t *receptor)
{
    vst_assert_no_null(texto);
    TextoAncho texto_u(texto);
    return boton_creaConAspecto_u(id, texto_u.get(), imagen, posicionImagenYTexto, tipo_borde, tipo_fondo,
                                  tipo_imagen, tipo_visibilidad, margen, anchoMinimo, altoMinimo, receptor);
}

Componente_t *boton_creaConImagen_u(const char *id, const wchar_t *texto, Imagen_t *imagen,
                                    ubulong posicionImagenYTexto, ReceptorAccion_t *receptor)
{
    // Graphic like boton_creaConAspecto_u, but with styles 0 and no minimum size; only the
    // placement of image and text is left to the caller.
    Componente_t *comp = boton_creaBase_u(id, texto, receptor, 0, 0, NULL, FALSO, 0, 0, CIERTO, posicionImagenYTexto,
                                          0, 0, 0, 0, i_MARGEN_CORTO, FALSO);
    comp_setIcono(comp, imagen);
    return comp;
}

Componente_t *boton_creaConImagen(const char *id, const char *texto, Imagen_t *imagen, ubulong posicionImagenYTexto,
                                  ReceptorAccion_t *receptor)
{
    vst_assert_no_null(texto);
    TextoAncho texto_u(texto);
    return boton_creaConImagen_u(id, texto_u.get(), imagen, posicionImagenYTexto, receptor);
}

Componente_t *boton_creaParaDibujo(const char *id, const char *texto, ubulong ancho, ubulong alto,
                                   ReceptorAccion_t *receptor)
{
    // The size is passed twice, as minimum and as default: 100 by 40 gives a button whose minimum
    // and default are both 100 by 40. The last CIERTO marks it as a drawing button, which
    // boton_setEscalaDibujo requires.
    Componente_t *comp = boton_creaBase(id, texto, receptor, ancho, alto, NULL, FALSO, ancho, alto, CIERTO, 0, 0, 0, 0,
                                        0, i_MARGEN_CORTO, CIERTO);
    comp_setColorFondo(comp, 0);
    return comp;
}

Componente_t *boton_creaInterruptorEx(const char *id, Imagen_t *imagen, const char *texto, BotonGrupo_t *grupo,
                                      ReceptorAccion_t *receptor, UBBOOL pequeno, UBBOOL es_boton_con_dibujo,
                                      UBBOOL plano, ubulong ancho, ubulong alto, ubulong posicionImagenYTexto)
{
    Componente_t *comp;
    if (es_boton_con_dibujo == CIERTO) {
        // In this branch texto, imagen and plano are not read. As in boton_creaParaDibujo, ancho
        // and alto serve as both the minimum and the default size.
        comp = boton_creaBase_u(id, L"", receptor, ancho, alto, grupo, pequeno, ancho, alto, CIERTO,
                                posicionImagenYTexto, 0, 0, 0, 0, i_MARGEN_CORTO, CIERTO);
        comp_setColorFondo(comp, 0);
    } else {
        // Here texto may be NULL, unlike in the other narrow constructors, so the converted
        // pointer is tested below and replaced by an empty string before the base constructor can
        // refuse it.
        TextoAncho texto_u(texto);
        // The || is evaluated before the ?:. With plano FALSO, text plus image gives a graphic
        // button with border 0, while an image alone or a text alone gives a plain IT_BOTON. With
        // plano CIERTO the button is graphic with border 2, whatever else is given.
        UBBOOL grafico = plano == CIERTO || (texto != NULL && imagen != NULL) ? CIERTO : FALSO;
        comp = boton_creaBase_u(id, texto_u.get() != NULL ? texto_u.get() : L"", receptor, 0, 0, grupo, pequeno,
                                ancho, alto, grafico, posicionImagenYTexto, plano == CIERTO ? 2 : 0, 0, 0, 0,
                                i_MARGEN_CORTO, FALSO);
        if (imagen != NULL)
            comp_setIcono(comp, imagen);
    }
    // Both branches meet here, so a drawing toggle and a normal one end up in the same initial
    // state.
    comp_setInterruptor(comp, CIERTO);
    comp_setMarcado(comp, FALSO);
    return comp;
}

/* ---- Getters and setters ---- */

Boton_t *boton_getBoton(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The kind check is what makes the cast below valid: only components of these two kinds are
    // known to carry a Boton_t as their item.
    vst_assert(comp->tipo == IT_BOTON || comp->tipo == IT_BOTON_GRAFICO);
    return static_cast<Boton_t *>(comp->item);
}

Componente_t *boton_getComponente(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->comp;
}

BotonGrupo_t *boton_getGrupo(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->grupo;
}

UBBOOL boton_esBotonDefecto(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->esBotonDefecto;
}

UBBOOL boton_esBotonPequeno(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->pequeno;
}

UBBOOL boton_es_boton_con_dibujo(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->es_boton_con_dibujo;
}

void boton_setBotonDefecto(Componente_t *comp)
{
    Boton_t *boton = boton_getBoton(comp);
    // The default button has to be chosen before the component is created on screen; a call once
    // creado is set is refused.
    vst_assert(comp->creado == FALSO);
    boton->esBotonDefecto = CIERTO;
}

void boton_setTeclaRapida(Boton_t *boton)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(boton->comp);
    // The flag lives in the component rather than in the button record, hence the check of the
    // back link first.
    boton->comp->teclaRapida = CIERTO;
}

void boton_justificaBoton(Boton_t *boton, ubulong justificacion)
{
    vst_assert_no_null(boton);
    // Stored as given, with no range check; a new button starts with 1.
    boton->justificacion = justificacion;
}

ubulong boton_get_justificacion(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->justificacion;
}

// Replaces the default size that boton_tamanyoDefecto reports. The minimum size is a separate pair
// of fields and stays as the constructor set it.
void boton_setTamano(Boton_t *boton, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(boton);
    boton->ancho = ancho;
    boton->alto = alto;
}

void boton_tamanyoDefecto(const Boton_t *boton, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    *ancho = boton->ancho;
    *alto = boton->alto;
}

void boton_tamanyoMinimo(const Boton_t *boton, ubulong *anchoMinimo, ubulong *altoMinimo)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(anchoMinimo);
    vst_assert_no_null(altoMinimo);
    *anchoMinimo = boton->anchoMinimo;
    *altoMinimo = boton->altoMinimo;
}

// Converts a border width to signed by saturating: anything above UB_LONG_MAX comes out as
// UB_LONG_MAX, where a bare cast could turn it negative.
static ublong i_con_signo(ubulong valor)
{
    return valor > (ubulong)UB_LONG_MAX ? UB_LONG_MAX : (ublong)valor;
}

// Subtraction that stops at zero: 100 less 8 gives 92, but 5 less 8 gives 0 instead of wrapping to
// a huge unsigned value. The borders arrive as a 64-bit sum so that adding two large widths does
// not wrap before the comparison.
static ubulong i_menos(ubulong total, uint64_t bordes)
{
    return total > bordes ? (ubulong)(total - bordes) : 0;
}

// Reports the area inside the borders, with its origin relative to the component's corner. A 100
// by 30 button with borders of 3 left and right and 2 above and below gives left 3, top 2, width
// 94 and height 26.
void boton_getTamano(Boton_t *boton, ublong *izquierda, ublong *arriba, ubulong *ancho, ubulong *alto)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(izquierda);
    vst_assert_no_null(arriba);
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    // The zeros count as "no border" should the query leave a value unwritten.
    ubulong izquierdo = 0, derecho = 0, superior = 0, inferior = 0;
    comp_getDimBordes(boton->comp, &izquierdo, &derecho, &superior, &inferior);
    ubulong anchoTotal = 0, altoTotal = 0;
    comp_getDimension(boton->comp, &anchoTotal, &altoTotal);
    *izquierda = i_con_signo(izquierdo);
    *arriba = i_con_signo(superior);
    *ancho = i_menos(anchoTotal, (uint64_t)izquierdo + derecho);
    *alto = i_menos(altoTotal, (uint64_t)superior + inferior);
}

ubulong boton_dame_borde(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->tipo_borde;
}

ubulong boton_dame_margen(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->margen;
}

ubulong boton_posicion_imagen_y_texto(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->posicionImagenYTexto;
}

// Hands out the stored styles and justification in one call. All the pointers are required, and
// they are checked before the first write, so a refused call changes none of them.
void boton_dame_aspecto(const Boton_t *boton, ubulong *tipo_borde, ubulong *tipo_fondo, ubulong *tipo_imagen,
                        ubulong *tipo_visibilidad, ubulong *justificacion)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(tipo_borde);
    vst_assert_no_null(tipo_fondo);
    vst_assert_no_null(tipo_imagen);
    vst_assert_no_null(tipo_visibilidad);
    vst_assert_no_null(justificacion);
    *tipo_borde = boton->tipo_borde;
    *tipo_fondo = boton->tipo_fondo;
    *tipo_imagen = boton->tipo_imagen;
    *tipo_visibilidad = boton->tipo_visibilidad;
    *justificacion = boton->justificacion;
}

// Only records the colour. Storing UB_ULONG_MAX puts the button back to the value it had on
// creation.
void boton_estableceColorTexto(Boton_t *boton, ubulong rgb)
{
    vst_assert_no_null(boton);
    boton->colorTexto = rgb;
}

ubulong boton_dameColorTexto(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->colorTexto;
}

// Takes over the image: the caller's pointer is set to NULL, so ownership passes to the record,
// which destroys the image when it is replaced or when the button goes.
void boton_setIconoComplementario(Boton_t *boton, Imagen_t **imagen)
{
    vst_assert_no_null(boton);
    vst_assert_no_null(imagen);
    vst_assert_no_null(*imagen);
    Imagen_t *nueva = *imagen;
    *imagen = NULL;
    // Setting the image the button already holds must not destroy it, or the next line would store
    // a pointer to a released image.
    if (boton->iconoComplementario != nueva)
        imagen_destruye_opcional(&boton->iconoComplementario);
    boton->iconoComplementario = nueva;
}

// The image still belongs to the button, so the pointer is good only until the icon is replaced or
// the button destroyed. It is NULL when none has been set.
Imagen_t *boton_dameIconoComplementario(const Boton_t *boton)
{
    vst_assert_no_null(boton);
    return boton->iconoComplementario;
}

void boton_setToolTip(Componente_t *comp, const char *texto)
{
    // Forwards directly to the component without going through boton_getBoton, so the component's
    // kind is not checked here.
    vst_assert_no_null(comp);
    comp_setToolTip(comp, texto);
}

void boton_setToolTip_u(Componente_t *comp, const wchar_t *texto)
{
    vst_assert_no_null(comp);
    comp_setToolTip_u(comp, texto);
}

/* ---- Drawing buttons ---- */

void boton_setFuncionPixelsMetros(Boton_t *boton, void *vistaAsociada, boton_funcionConversionVista_t pixelsAMetros,
                                  boton_funcionConversionVista_t metrosAPixels,
                                  boton_funcionSetEscala_t funcionSetEscala, boton_funcionVentanaVista_t cierraVent,
                                  boton_funcionVentanaVista_t abreVent)
{
    (void)pixelsAMetros;
    (void)metrosAPixels;
    // The two conversion functions are accepted but not kept. The view must be given, since NULL
    // is how the record says there is none; the callbacks are not checked here but at the moment
    // each one is needed.
    vst_assert_no_null(boton);
    vst_assert_no_null(vistaAsociada);
    boton->vistaAsociada = vistaAsociada;
    boton->funcionSetEscala = funcionSetEscala;
    boton->cierraVent = cierraVent;
    boton->abreVent = abreVent;
}

void boton_notificaAbrirVentana(Boton_t *boton)
{
    vst_assert_no_null(boton);
    // Buttons without an attached view may be notified freely; the callback is demanded only once
    // there is a view to pass to it.
    if (boton->vistaAsociada == NULL)
        return;
    vst_assert_no_null(boton->abreVent);
    boton->abreVent(boton->vistaAsociada);
}

void boton_notificaCerrarVentana(Boton_t *boton)
{
    vst_assert_no_null(boton);
    if (boton->vistaAsociada == NULL)
        return;
    vst_assert_no_null(boton->cierraVent);
    // The view is forgotten before the callback runs, so a second close notice, even one arriving
    // from inside the callback, finds NULL and does nothing. Later open and scale calls are also
    // ignored until a view is registered again.
    void *vista = boton->vistaAsociada;
    boton->vistaAsociada = NULL;
    boton->cierraVent(vista);
}

void boton_setEscalaDibujo(Boton_t *boton, uintptr_t escala)
{
    vst_assert_no_null(boton);
    // This comes before the test for a view, so calling it on a button that is not a drawing
    // button is refused even when no view is attached.
    vst_assert(boton->es_boton_con_dibujo == CIERTO);
    if (boton->vistaAsociada == NULL)
        return;
    vst_assert_no_null(boton->funcionSetEscala);
    boton->funcionSetEscala(boton->vistaAsociada, escala);
}

/* ---- Kind table ---- */

/* One block serves every kind whose table is one operation; each kind casts
 * the slot back to its own type before calling it. */
void *boton_creaImplUnaOperacion(boton_operacionImpl_t operacion)
{
    // The block is not zeroed, which is fine because its single slot is written at once. The
    // caller receives the pointer and with it the block.
    botonimpl_t *implboton = UBIXSPY_MALLOC(botonimpl_t);
    // The slot has the button's function type whatever the operation really is. C++ lets a
    // function pointer be cast to another function type and back unchanged, but it must regain its
    // real type before being called.
    implboton->dame_imagen_fondo_boton_selector = reinterpret_cast<boton_dameImagenFondoBotonSelector_t>(operacion);
    return implboton;
}

void *boton_creaImpl(boton_dameImagenFondoBotonSelector_t dame_imagen_fondo_boton_selector)
{
    // The operation is cast to the generic type and back to its own inside the helper, so the
    // stored pointer equals the one received.
    return boton_creaImplUnaOperacion(reinterpret_cast<boton_operacionImpl_t>(dame_imagen_fondo_boton_selector));
}

static const botonimpl_t *boton_dameImpl(void)
{
    // The table is looked up by kind, so no component is needed. A missing table and a table
    // without data both end as NULL and are caught by the single check below.
    compimpl_t *impl = tk_dameImplComponente(IT_BOTON_GRAFICO);
    const botonimpl_t *botonImpl = impl != NULL ? static_cast<const botonimpl_t *>(compimpl_getDatos(impl)) : NULL;
    vst_assert_no_null(botonImpl);
    return botonImpl;
}

Imagen_t *boton_dame_imagen_fondo_boton_selector(ubulong a, UBBOOL b, ubulong c)
{
    const botonimpl_t *implboton = boton_dameImpl();
    // A table may exist with an empty slot, so the operation is checked separately before the
    // call. The three arguments and the resulting image pass through untouched.
    vst_assert_no_null(implboton->dame_imagen_fondo_boton_selector);
    return implboton->dame_imagen_fondo_boton_selector(a, b, c);
}

// Reads the slot back in its generic type for a kind that stored its own operation there. Only the
// block is checked; an empty slot is returned as NULL, so the caller has to test it.
boton_operacionImpl_t boton_operacionImpl(const void *impl)
{
    vst_assert_no_null(impl);
    return reinterpret_cast<boton_operacionImpl_t>(
        static_cast<const botonimpl_t *>(impl)->dame_imagen_fondo_boton_selector);
}
