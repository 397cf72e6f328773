/* Button groups.
 *
 * Rules that the functions below keep:
 * - The group's component is no child of any panel and has no window. Its
 *   parent is the panel of its first button, so that data changes climb
 *   from it; it marks its pressed button itself when that button opens, and
 *   only from the first opening of one of its buttons on does it hear its
 *   own selection events (comp_procesaSeleccion ignores a component that is
 *   not initialised).
 * - The data and default-value functions stand on the first button's
 *   component, which acceptance reaches in the tree. When the first button
 *   goes while others stay, the next one takes them over (and the group's
 *   parent follows it), so no binding is silently dropped.
 * - A button's index is its place in `botones`. Removing a button before
 *   the pressed one shifts the pressed index with it, so the same button
 *   stays pressed; removing the pressed button hands the mark to the button
 *   that takes its place (or the last one).
 * - A native click has already inverted the clicked toggle's mark when the
 *   group's action receiver runs: a click on the pressed button is marked
 *   again, and a click whose deselection is refused is unmarked again, so
 *   exactly the pressed button stays marked and the click goes no further.
 * - Receivers of the group's events may destroy the dialog: after every
 *   dispatch the pressing road goes on only while the group is alive.
 * - A receiver owns its datum and frees it with itself, so the receivers the
 *   group puts on its buttons carry none: each reaches the group through its
 *   button's record. */
#define VST_LUGAR "botongrp (VESTROL.DLL)"
#include <vestrol/botongrp.h>
#include "controls/boton.h"
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/imagen.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

static const ubulong i_POSICION_IMAGEN_Y_TEXTO = 2;
static const ubulong i_ALTO_MEDIDA_CARACTERES = 1000;

/* ---- Record ---- */

static void botongrp_destruye(void **item)
{
    vst_assert_no_null(item);
    BotonGrupo_t *grupo = static_cast<BotonGrupo_t *>(*item);
    vst_assert_no_null(grupo);
    /* The buttons keep the group as their datum: it may only go with the last one. */
    vst_assert(arr_NumElemsPuntero(grupo->botones) == 0);
    arr_DestruyePuntero(&grupo->botones);
    UBIXSPY_FREE(item, BotonGrupo_t);
}

BotonGrupo_t *botongrp_creaBase(const char *id, unsigned short *original_ushort, unsigned short *valorPrograma,
                                unsigned short defecto, ubulong *original_ulong, ubulong *valorPrograma_ulong,
                                ubulong defecto_ulong)
{
    vst_assert(original_ushort != NULL || original_ulong != NULL);
    if (original_ulong != NULL)
        vst_assert(original_ushort == NULL);
    vst_assert_no_null(id);
    BotonGrupo_t *grupo = UBIXSPY_CALLOC(1, BotonGrupo_t);
    if (original_ulong != NULL) {
        grupo->boton_seleccionado = *original_ulong;
        grupo->valorDefecto = defecto_ulong;
        grupo->original_ulong = original_ulong;
        grupo->valorPrograma_ulong = valorPrograma_ulong;
    } else {
        grupo->boton_seleccionado = *original_ushort;
        grupo->valorDefecto = defecto;
        grupo->original_ushort = original_ushort;
        grupo->valorPrograma = valorPrograma;
    }
    grupo->botones = arr_CreaPunteroConTipo(0, Componente_t);
    grupo->comp = comp_crea(IT_BOTONGRUPO, grupo, L"", id, NULL, botongrp_destruye);
    comp_setTabStop(grupo->comp, FALSO);
    return grupo;
}

BotonGrupo_t *nousar_botongrp_crea(const char *id, unsigned short *original_ushort)
{
    vst_assert_no_null(original_ushort);
    return botongrp_creaBase(id, original_ushort, NULL, *original_ushort, NULL, NULL, 0);
}

BotonGrupo_t *nousar_botongrp_creaConValorDefecto(const char *id, unsigned short *original_ushort,
                                                  unsigned short defecto, unsigned short *valorPrograma)
{
    vst_assert_no_null(original_ushort);
    return botongrp_creaBase(id, original_ushort, valorPrograma, defecto, NULL, NULL, 0);
}

BotonGrupo_t *nousar_botongrp_crea_ulong(const char *id, ubulong *original_ulong)
{
    vst_assert_no_null(original_ulong);
    return botongrp_creaBase(id, NULL, NULL, 0, original_ulong, NULL, *original_ulong);
}

/* ---- Getters ---- */

BotonGrupo_t *botongrp_getBotonGrupo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert(comp->tipo == IT_BOTONGRUPO);
    BotonGrupo_t *grupo = static_cast<BotonGrupo_t *>(comp->item);
    vst_assert_no_null(grupo);
    return grupo;
}

Componente_t *botongrp_getComp(const BotonGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    return grupo->comp;
}

ubulong botongrp_num_botones(const BotonGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    return arr_NumElemsPuntero(grupo->botones);
}

Componente_t *botongrp_dame_componente_boton(const BotonGrupo_t *grupo, ubulong indice)
{
    vst_assert_no_null(grupo);
    vst_assert(indice < arr_NumElemsPuntero(grupo->botones));
    return arr_GetPunteroConTipo(grupo->botones, indice, Componente_t);
}

ubulong botongrp_getPulsado(const BotonGrupo_t *botonGrupo)
{
    vst_assert_no_null(botonGrupo);
    vst_assert(botonGrupo->boton_seleccionado != UB_ULONG_MAX);
    return botonGrupo->boton_seleccionado;
}

Componente_t *botongrp_dameBotonPulsado(const BotonGrupo_t *grupo)
{
    vst_assert_no_null(grupo);
    if (grupo->boton_seleccionado >= arr_NumElemsPuntero(grupo->botones))
        return NULL;
    return arr_GetPunteroConTipo(grupo->botones, grupo->boton_seleccionado, Componente_t);
}

void botongrp_setActivo(BotonGrupo_t *grupo, UBBOOL activo)
{
    vst_assert_no_null(grupo);
    comp_setActivo(grupo->comp, activo);
    for (ubulong i = 0; i < arr_NumElemsPuntero(grupo->botones); i++)
        comp_setActivo(arr_GetPunteroConTipo(grupo->botones, i, Componente_t), activo);
}

/* The group of a button component, checked against the expected one. */
static BotonGrupo_t *i_grupo_de_boton(const Componente_t *boton)
{
    BotonGrupo_t *grupo = boton_getGrupo(boton_getBoton(boton));
    vst_assert_no_null(grupo);
    return grupo;
}

static ubulong i_indice(const BotonGrupo_t *grupo, const Componente_t *boton)
{
    ubulong indice = arr_BuscarPunteroConTipo(grupo->botones, boton, Componente_t);
    vst_assert(indice != UB_ULONG_MAX);
    return indice;
}

/* ---- Marks and pressing ---- */

static void botongrp_marcaBoton(BotonGrupo_t *grupo, ubulong indice)
{
    ubulong num = arr_NumElemsPuntero(grupo->botones);
    vst_assert(indice < num);
    if (indice != grupo->boton_seleccionado) {
        if (grupo->boton_seleccionado < num)
            comp_setMarcado(arr_GetPunteroConTipo(grupo->botones, grupo->boton_seleccionado, Componente_t), FALSO);
        grupo->boton_seleccionado = indice;
    }
    comp_setMarcado(arr_GetPunteroConTipo(grupo->botones, indice, Componente_t), CIERTO);
}

static void botongrp_pulsaBoton(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    Componente_t *boton = evtaccion_getComponente(evt);
    BotonGrupo_t *grupo = i_grupo_de_boton(boton);
    Componente_t *compGrupo = grupo->comp;
    ubulong i = i_indice(grupo, boton);
    ubulong p = grupo->boton_seleccionado;

    if (i != p) {
        UBBOOL aceptada = comp_procesaDeseleccion(compGrupo, p, 0, i, 0, 0, CIERTO);
        if (vestrol_esta_vivo(compGrupo) == FALSO || vestrol_esta_vivo(boton) == FALSO)
            return;
        if (aceptada == FALSO) {
            /* No change: the click's own inversion of the mark is undone. */
            comp_setMarcado(boton, FALSO);
            if (vestrol_esta_vivo(boton) == CIERTO)
                evtaccion_noContinuarEncadenamiento(evt);
            return;
        }
        i = i_indice(grupo, boton);
        p = grupo->boton_seleccionado;
    }

    botongrp_marcaBoton(grupo, i);
    if (i != p) {
        comp_procesaSeleccion(compGrupo, p, 0, i, 0, 0, FALSO);
        if (vestrol_esta_vivo(compGrupo) == CIERTO)
            comp_provocaAccionCodigo(compGrupo);
    } else {
        evtaccion_noContinuarEncadenamiento(evt);
    }
}

void botongrp_setPulsado(BotonGrupo_t *grupo, ubulong indice)
{
    vst_assert_no_null(grupo);
    vst_assert(indice < arr_NumElemsPuntero(grupo->botones));
    if (indice == grupo->boton_seleccionado)
        return;
    Componente_t *boton = arr_GetPunteroConTipo(grupo->botones, indice, Componente_t);
    if (boton->creado == CIERTO)
        comp_conmutaYProvocaAccion(boton);
    else
        botongrp_marcaBoton(grupo, indice);
}

void botongrp_setPulsadoSimulado(BotonGrupo_t *grupo, ubulong indice)
{
    vst_assert_no_null(grupo);
    vst_assert(indice < arr_NumElemsPuntero(grupo->botones));
    if (indice == grupo->boton_seleccionado)
        return;
    comp_provocaClickSimulado(arr_GetPunteroConTipo(grupo->botones, indice, Componente_t));
}

/* ---- Values ---- */

static UBBOOL botongrp_gestionDato(void *dato, Componente_t *boton, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    BotonGrupo_t *botonGrupo = static_cast<BotonGrupo_t *>(dato);
    vst_assert_no_null(botonGrupo);
    vst_assert(botonGrupo == boton_getGrupo(boton_getBoton(boton)));
    if (botonGrupo->original_ushort != NULL) {
        vst_assert(botongrp_getPulsado(botonGrupo) < UB_USHRT_MAX);
        unsigned short valor = (unsigned short)botongrp_getPulsado(botonGrupo);
        if (*botonGrupo->original_ushort == valor)
            return FALSO;
        *botonGrupo->original_ushort = valor;
        return CIERTO;
    }
    vst_assert_no_null(botonGrupo->original_ulong);
    ubulong valor = botongrp_getPulsado(botonGrupo);
    if (*botonGrupo->original_ulong == valor)
        return FALSO;
    *botonGrupo->original_ulong = valor;
    return CIERTO;
}

static void botongrp_restauraDefecto(Componente_t *boton)
{
    BotonGrupo_t *grupo = i_grupo_de_boton(boton);
    Componente_t *compGrupo = grupo->comp;
    botongrp_setPulsado(grupo, grupo->valorDefecto);
    if (vestrol_esta_vivo(compGrupo) == CIERTO)
        comp_provocaAccionCodigo(compGrupo);
}

static void botongrp_guardaValorPrograma(Componente_t *boton)
{
    BotonGrupo_t *botongrp = i_grupo_de_boton(boton);
    if (botongrp->original_ushort != NULL) {
        vst_assert_no_null(botongrp->valorPrograma);
        vst_assert(botongrp_getPulsado(botongrp) < UB_USHRT_MAX);
        *botongrp->valorPrograma = (unsigned short)botongrp_getPulsado(botongrp);
    } else {
        vst_assert_no_null(botongrp->valorPrograma_ulong);
        *botongrp->valorPrograma_ulong = botongrp_getPulsado(botongrp);
    }
}

static UBBOOL botongrp_comparaValorPrograma(Componente_t *boton)
{
    BotonGrupo_t *botongrp = i_grupo_de_boton(boton);
    if (botongrp->original_ushort != NULL) {
        vst_assert_no_null(botongrp->valorPrograma);
        return *botongrp->valorPrograma == (unsigned short)botongrp_getPulsado(botongrp) ? CIERTO : FALSO;
    }
    vst_assert_no_null(botongrp->valorPrograma_ulong);
    return *botongrp->valorPrograma_ulong == botongrp_getPulsado(botongrp) ? CIERTO : FALSO;
}

static void i_registra_funciones(BotonGrupo_t *grupo, Componente_t *boton)
{
    comp_nousar_setFuncionesDialogoOpciones(boton, botongrp_restauraDefecto, botongrp_guardaValorPrograma,
                                            botongrp_comparaValorPrograma);
    comp_nousar_setGestionDato(boton, botongrp_gestionDato, grupo);
}

/* ---- Registering buttons ---- */

static void botongrp_quitaBoton(EventoComp_t *evt, void *dato)
{
    (void)dato;
    Componente_t *boton = evtcomp_getComponente(evt);
    BotonGrupo_t *grupo = i_grupo_de_boton(boton);
    ubulong indice = arr_BuscarPunteroConTipo(grupo->botones, boton, Componente_t);
    vst_assert(indice != UB_ULONG_MAX);
    arr_BorrarPuntero(grupo->botones, indice);

    ubulong num = arr_NumElemsPuntero(grupo->botones);
    if (num == 0) {
        Componente_t *compGrupo = grupo->comp;
        compGrupo->padre = NULL;
        comp_destruye(&compGrupo);
        return;
    }

    if (indice == 0) {
        Componente_t *primero = arr_GetPunteroConTipo(grupo->botones, 0, Componente_t);
        i_registra_funciones(grupo, primero);
        grupo->comp->padre = comp_getPadre(primero);
    }

    if (grupo->boton_seleccionado != UB_ULONG_MAX && indice < grupo->boton_seleccionado) {
        grupo->boton_seleccionado--;
    } else if (indice == grupo->boton_seleccionado) {
        if (grupo->boton_seleccionado >= num)
            grupo->boton_seleccionado = num - 1;
        if (grupo->comp->inicializado == CIERTO)
            comp_setMarcado(arr_GetPunteroConTipo(grupo->botones, grupo->boton_seleccionado, Componente_t), CIERTO);
    }
}

static void botongrp_mantienePulsado(EventoComp_t *evt, void *dato)
{
    (void)dato;
    Componente_t *boton = evtcomp_getComponente(evt);
    BotonGrupo_t *grupo = i_grupo_de_boton(boton);
    /* The group hears its events from the first opening of any of its
     * buttons, whether or not the pressed index names one of them. */
    grupo->comp->inicializado = CIERTO;
    if (i_indice(grupo, boton) != grupo->boton_seleccionado)
        return;
    comp_setMarcado(boton, CIERTO);
    if (vestrol_esta_vivo(grupo->comp) == CIERTO)
        comp_procesaSeleccion(grupo->comp, UB_ULONG_MAX, UB_ULONG_MAX, grupo->boton_seleccionado, 0, 0, FALSO);
}

static void botongrp_creaBoton(Panel_t *panel, BotonGrupo_t *grupo, Componente_t *boton)
{
    vst_assert(boton_getGrupo(boton_getBoton(boton)) == grupo);
    arr_AppendPunteroConTipo(grupo->botones, boton, Componente_t);
    comp_anadeReceptorComp(boton, rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, botongrp_quitaBoton, NULL));
    comp_anadeReceptorComp(boton, rcpcomp_creaConDato(EVTCOMP_ABIERTO, botongrp_mantienePulsado, NULL));
    if (arr_NumElemsPuntero(grupo->botones) == 1) {
        i_registra_funciones(grupo, boton);
        grupo->comp->padre = panel_getComp(panel);
    }
}

static Componente_t *i_crea_interruptor(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                        const char *texto, UBBOOL pequeno, UBBOOL dibujo, UBBOOL plano,
                                        ubulong ancho, ubulong alto, ubulong posicion)
{
    vst_assert_no_null(panel);
    vst_assert_no_null(grupo);
    Componente_t *boton =
        boton_creaInterruptorEx(id, icono, texto, grupo, rcpaccion_creaConDato(botongrp_pulsaBoton, NULL), pequeno,
                                dibujo, plano, ancho, alto, posicion);
    botongrp_creaBoton(panel, grupo, boton);
    return boton;
}

static void i_devuelve(Componente_t **salida, Componente_t *boton)
{
    if (salida != NULL)
        *salida = boton;
}

/* ---- Caption cutting ---- */

/* The caption to show under the image and the tooltip that goes with it
 * (NULL when the caption stays whole); both new texts. */
static void botongrp_recortaTexto(const Imagen_t *icono, const wchar_t *texto, wchar_t **nuevo_texto,
                                  wchar_t **tooltip)
{
    vst_assert_no_null(icono);
    vst_assert_no_null(texto);
    ubulong anchoImagen = 0, altoImagen = 0;
    imagen_getDimension(icono, &anchoImagen, &altoImagen);
    ubulong anchoTexto = 0, altoTexto = 0;
    toolkit_getDimensionTexto(texto, 0, &anchoTexto, &altoTexto);
    *nuevo_texto = widestr_copia(texto);
    *tooltip = NULL;
    if (anchoImagen > anchoTexto)
        return;

    ubulong anchoPuntos = 0, altoPuntos = 0;
    toolkit_getDimensionTexto(L"...", 0, &anchoPuntos, &altoPuntos);
    size_t longitud = widestr_longitud(texto);
    size_t n = longitud;
    if ((uint64_t)anchoImagen > (uint64_t)anchoPuntos + 2) {
        ubulong columnas = 0, filas = 0;
        toolkit_getCaracteresParaTamanyo(&columnas, &filas, 0, anchoImagen - anchoPuntos - 2,
                                         i_ALTO_MEDIDA_CARACTERES);
        n = (unsigned short)columnas;
    }
    if (longitud <= n)
        return;

    widestr_destruye(nuevo_texto);
    std::wstring cortado(texto, n);
    cortado += L"...";
    *nuevo_texto = widestr_copia(cortado.c_str());
    *tooltip = widestr_copia(texto);
}

/* Sets the caption cut to the image, with the whole caption as tooltip when cut. */
static void i_pon_texto_recortado(Componente_t *boton, const Imagen_t *icono, const wchar_t *texto)
{
    wchar_t *nuevo = NULL, *tooltip = NULL;
    botongrp_recortaTexto(icono, texto, &nuevo, &tooltip);
    comp_cambia_texto(boton, nuevo);
    if (tooltip != NULL)
        comp_setToolTip_u(boton, tooltip);
    widestr_destruye(&nuevo);
    widestr_destruye(&tooltip);
}

/* A toggle with image and wide caption, placed in a cell. The 8-bit caption
 * given to the constructor only stands for "there is a caption". */
static Componente_t *i_crea_con_texto_ancho(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                            const wchar_t *texto, UBBOOL recortar, const wchar_t *tooltip,
                                            ubulong posicion, UBBOOL plano, ubulong ancho, ubulong alto)
{
    vst_assert_no_null(texto);
    if (recortar == CIERTO)
        vst_assert_no_null(icono);
    Componente_t *boton =
        i_crea_interruptor(panel, grupo, id, icono, "", FALSO, FALSO, plano, ancho, alto, posicion);
    if (recortar == CIERTO) {
        i_pon_texto_recortado(boton, icono, texto);
    } else {
        comp_cambia_texto(boton, texto);
        if (tooltip != NULL)
            comp_setToolTip_u(boton, tooltip);
    }
    return boton;
}

/* ---- Adders ---- */

void botongrp_anadeBoton(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                         Componente_t **boton)
{
    Componente_t *comp =
        i_crea_interruptor(panel, grupo, id, icono, NULL, FALSO, FALSO, FALSO, 0, 0, i_POSICION_IMAGEN_Y_TEXTO);
    panel_anade(panel, comp);
    i_devuelve(boton, comp);
}

void botongrp_anadeBotonConTexto(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                 const char *texto, UBBOOL plano)
{
    Componente_t *comp =
        i_crea_interruptor(panel, grupo, id, icono, texto, FALSO, FALSO, plano, 0, 0, i_POSICION_IMAGEN_Y_TEXTO);
    panel_anade(panel, comp);
}

void botongrp_anadeBotonConTextoAnchoMaximoIcono(Panel_t *panel, BotonGrupo_t *grupo, const char *id,
                                                 Imagen_t *icono, const char *texto, UBBOOL plano)
{
    vst_assert_no_null(icono);
    vst_assert_no_null(texto);
    Componente_t *comp =
        i_crea_interruptor(panel, grupo, id, icono, texto, FALSO, FALSO, plano, 0, 0, i_POSICION_IMAGEN_Y_TEXTO);
    wchar_t *textoU = unicode_convierte_ANSI_a_UNICODE(texto);
    i_pon_texto_recortado(comp, icono, textoU);
    widestr_destruye(&textoU);
    panel_anade(panel, comp);
}

void botongrp_anadeBotonDibujo(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Componente_t **boton,
                               ubulong ancho, ubulong alto)
{
    Componente_t *comp = i_crea_interruptor(panel, grupo, id, NULL, NULL, FALSO, CIERTO, FALSO, ancho, alto,
                                            i_POSICION_IMAGEN_Y_TEXTO);
    panel_anade(panel, comp);
    i_devuelve(boton, comp);
}

void botongrp_anadeBotonEnGrid(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila, ubulong columna, const char *id,
                               Imagen_t *icono, Componente_t **boton)
{
    botongrp_anadeBotonEnGridEx(panel, grupo, fila, columna, id, icono, FALSO, boton);
}

void botongrp_anadeBotonEnGridEx(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila, ubulong columna,
                                 const char *id, Imagen_t *icono, UBBOOL plano, Componente_t **boton)
{
    Componente_t *comp =
        i_crea_interruptor(panel, grupo, id, icono, NULL, FALSO, FALSO, plano, 0, 0, i_POSICION_IMAGEN_Y_TEXTO);
    panel_anadeEnGrid(panel, fila, columna, comp);
    i_devuelve(boton, comp);
}

void botongrp_anadeBotonPequenyoEnGrid(Panel_t *panel, BotonGrupo_t *grupo, ubulong fila, ubulong columna,
                                       const char *id, Imagen_t *icono, Componente_t **boton)
{
    Componente_t *comp =
        i_crea_interruptor(panel, grupo, id, icono, NULL, CIERTO, FALSO, FALSO, 0, 0, i_POSICION_IMAGEN_Y_TEXTO);
    panel_anadeEnGrid(panel, fila, columna, comp);
    i_devuelve(boton, comp);
}

void botongrp_anadeBotonExAnchoAlto(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                    const wchar_t *texto, ubulong posicion, UBBOOL plano, ubulong fila,
                                    ubulong columna, ubulong ancho, ubulong alto)
{
    Componente_t *comp =
        i_crea_con_texto_ancho(panel, grupo, id, icono, texto, CIERTO, NULL, posicion, plano, ancho, alto);
    panel_anadeEnGrid(panel, fila, columna, comp);
}

void botongrp_anadeBotonExAnchoMaximoIcono(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                           const wchar_t *texto, ubulong posicion, UBBOOL plano, ubulong fila,
                                           ubulong columna)
{
    botongrp_anadeBotonExAnchoAlto(panel, grupo, id, icono, texto, posicion, plano, fila, columna, 0, 0);
}

void botongrp_anadeBotonExAnchoAlto_u(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                                      const wchar_t *texto, const wchar_t *tooltip, ubulong posicion, UBBOOL plano,
                                      ubulong fila, ubulong columna, ubulong ancho, ubulong alto)
{
    Componente_t *comp =
        i_crea_con_texto_ancho(panel, grupo, id, icono, texto, FALSO, tooltip, posicion, plano, ancho, alto);
    panel_anadeEnGrid(panel, fila, columna, comp);
}

void botongrp_anadeBotonEx_u(Panel_t *panel, BotonGrupo_t *grupo, const char *id, Imagen_t *icono,
                             const wchar_t *texto, const wchar_t *tooltip, ubulong posicion, UBBOOL plano,
                             ubulong fila, ubulong columna)
{
    botongrp_anadeBotonExAnchoAlto_u(panel, grupo, id, icono, texto, tooltip, posicion, plano, fila, columna, 0, 0);
}
