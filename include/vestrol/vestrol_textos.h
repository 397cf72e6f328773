/* Captions, tooltips and help texts of a component.
 *
 * Every text handed to a setter is copied; the component owns and frees its
 * texts. The 8-bit forms convert from the narrow encoding and call the wide
 * ones. A text counts as present when it is given and not empty. */
#ifndef VESTROL_VESTROL_TEXTOS_H
#define VESTROL_VESTROL_TEXTOS_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* A help zone: a rectangle in the coordinates of the component's parent. */
typedef struct ZonaAyuda_t {
    ublong izquierda, arriba, derecha, abajo;
} ZonaAyuda_t;

/* ---- Caption ---- */
/* The stored wide caption. */
VESTROL_API const wchar_t *comp_getTexto_u(const Componente_t *comp);
/* An 8-bit conversion kept by the component until the next call. */
VESTROL_API const char *comp_getTexto(Componente_t *comp);
/* A new 8-bit conversion owned by the caller. */
VESTROL_API char *comp_getTexto_copia(const Componente_t *comp);

/* The caption with native update, notice and re-layout (push buttons,
 * check boxes, radios and toolbar buttons are laid out again). aviso fires
 * the action receivers of text fields, combo boxes and rich-text fields;
 * cambioDatos passes that action on as a data change. */
VESTROL_API void comp_setTexto(Componente_t *comp, const char *texto);
VESTROL_API void comp_setTexto_u(Componente_t *comp, const wchar_t *texto);
VESTROL_API void comp_setTextoConAviso(Componente_t *comp, const char *texto, UBBOOL aviso);
VESTROL_API void comp_setTextoConAviso_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso);
VESTROL_API void comp_setTextoYNotifica(Componente_t *comp, const char *texto, UBBOOL aviso, UBBOOL cambioDatos);
VESTROL_API void comp_setTextoYNotifica_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso,
                                          UBBOOL cambioDatos);
/* Only when the text differs: sets it and lays the component out again in
 * its parent; ...MasPequenyo lets the container shrink to its new minimum. */
VESTROL_API void comp_setTextoYRedimensiona(Componente_t *comp, const char *texto);
VESTROL_API void comp_setTextoYRedimensiona_u(Componente_t *comp, const wchar_t *texto);
VESTROL_API void comp_setTextoYRedimensionaMasPequenyo_u(Componente_t *comp, const wchar_t *texto);
/* Replaces the stored caption; nothing native, no event, no re-layout. */
VESTROL_API void comp_cambia_texto(Componente_t *comp, const wchar_t *texto);

/* ---- Tooltips ---- */
/* NULL removes the tooltip. */
VESTROL_API void comp_setToolTip(Componente_t *comp, const char *texto);
VESTROL_API void comp_setToolTip_u(Componente_t *comp, const wchar_t *texto);
/* texto (required) goes in front of the present tooltip, a blank between. */
VESTROL_API void comp_appendToolTip_u(Componente_t *comp, const wchar_t *texto);
/* The range part (NULL removes it). */
VESTROL_API void comp_setTooltipRango_u(Componente_t *comp, const wchar_t *texto);
/* The field title kept for range texts (no native update, no event). */
VESTROL_API void comp_setTituloCampo_ParaTooltipRango(Componente_t *comp, const wchar_t *titulo);
VESTROL_API const wchar_t *comp_getTituloCampo_ParaTooltipRango(const Componente_t *comp);
/* A new text owned by the caller: tooltip and range on two lines when both
 * are present, else the one present, else an empty text. */
VESTROL_API wchar_t *comp_getToolTip_InfoYRango_u(const Componente_t *comp);

/* ---- Help ---- */
/* NULL removes the help text. */
VESTROL_API void comp_setAyuda(Componente_t *comp, const char *texto);
VESTROL_API void comp_setAyuda_u(Componente_t *comp, const wchar_t *texto);
/* When the component shows help (it has help or a tooltip, it is visible
 * with all its ancestors and its kind can carry help): its help text, else
 * its tooltip. NULL otherwise. */
VESTROL_API const wchar_t *comp_getAyuda(const Componente_t *comp);
/* A new array owned by the caller: the components of the tree that show
 * help, the component first, parents before children. */
VESTROL_API ArrPuntero *comp_getComponentesHijosConAyuda(Componente_t *comp);
/* A new array of ZonaAyuda_t owned by the caller (free it with
 * vestrol_destruye_zonas_ayuda): the help manager's zones, then the
 * component's own rectangle when it shows help. */
VESTROL_API ArrPuntero *vestrol_zonas_ayuda_elemento(Componente_t *comp);
VESTROL_API void vestrol_destruye_zonas_ayuda(ArrPuntero **zonas);
/* For each component of the array (empty places skipped) and its ancestors:
 * activar enables every created native window whatever its flag; otherwise
 * the own enabled flags are handed to the native windows again. */
VESTROL_API void comp_activaDesactivaComponentesParaAyuda(const ArrPuntero *componentes, UBBOOL activar);

UB_END_C

#endif
