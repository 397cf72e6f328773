/* External components (kind IT_COMPEXT): a place in a component tree whose
 * native window the host makes. The host gives a datum of its own, typed by
 * a text, the sizes it asks for and a function that creates the window for a
 * window class; the native layer's table of the kind creates the window
 * through compExt_registra_ventana. */
#ifndef VESTROL_COMPEXT_H
#define VESTROL_COMPEXT_H

#include <vestrol/vstbase.h>

UB_BEGIN_C

typedef struct CompExt_t CompExt_t;

/* The window class of every external component. */
#define COMPEXT_CLASE_VENTANA L"UbixCompExt"

/* Creates the window of the host's datum for the class; x is the word the
 * native layer passes through (its parent window). Answers the window. */
typedef void *(*compext_registraVentana_t)(void *datoExterno, const wchar_t *claseVentana, void *x);

/* A new external component (its record; the component is
 * compext_getComp). id, tipoDatoExterno (copied), datoExterno (the host's,
 * not owned) and funcion_RegistraVentana are required. Destroying the
 * component frees the record. */
VESTROL_API CompExt_t *compext_nousar_creaCompExt(const char *id, ubulong ID, const char *tipoDatoExterno,
                                                  void *datoExterno, ubulong anchoMinimo, ubulong altoMinimo,
                                                  ubulong anchoPreferido, ubulong altoPreferido,
                                                  compext_registraVentana_t funcion_RegistraVentana);

VESTROL_API Componente_t *compext_getComp(const CompExt_t *compExt);
VESTROL_API ubulong compExt_getID(const CompExt_t *compExt);
/* Both outputs are required. */
VESTROL_API void compExt_getDimMinima(const CompExt_t *compExt, ubulong *ancho, ubulong *alto);
VESTROL_API void compExt_getDimPreferida(const CompExt_t *compExt, ubulong *ancho, ubulong *alto);
/* COMPEXT_CLASE_VENTANA. */
VESTROL_API const wchar_t *compExt_getClaseVentana(const CompExt_t *compExt);
/* The host's function called with its datum, COMPEXT_CLASE_VENTANA and x;
 * answers what it answered. */
VESTROL_API void *compExt_registra_ventana(const CompExt_t *compExt, void *x);
/* The host's datum; tipoDatoExterno must equal the type name given at
 * creation (compared exactly). */
VESTROL_API void *compext_nousar_getDatoExterno(const CompExt_t *compExt, const char *tipoDatoExterno);

UB_END_C

#endif
