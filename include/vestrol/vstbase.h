/* Base of the exported interface: export macro and the record types that the
 * modules share by pointer. */
#ifndef VESTROL_VSTBASE_H
#define VESTROL_VSTBASE_H

#include <companions/ubbase.h>

/* The DLL exports exactly the names of its module-definition file, so its
 * own build marks nothing for export. */
#if defined(_WIN32) && !defined(VESTROL_STATIC_INTERNAL) && !defined(VESTROL_BUILD)
#  define VESTROL_API __declspec(dllimport)
#elif defined(_WIN32)
#  define VESTROL_API
#else
#  define VESTROL_API __attribute__((visibility("default")))
#endif

UB_BEGIN_C

/* Component kind, IT_* (vestrol.h). */
typedef ubulong TipoComponente_t;

/* Core (component record, toolkit seam, events and receivers). */
typedef struct Componente_t Componente_t;
typedef struct compimpl_t compimpl_t;
typedef struct toolkit_t toolkit_t;
typedef struct ListaReceptores_t ListaReceptores_t;
typedef struct gestayud_t gestayud_t;
typedef struct GestorValoresPorDefecto_t GestorValoresPorDefecto_t;
typedef struct props_entrada_t props_entrada_t;

typedef struct InputEvt_t InputEvt_t;
typedef struct EventoAccion_t EventoAccion_t;
typedef struct EventoComp_t EventoComp_t;
typedef struct EventoDibujo_t EventoDibujo_t;
typedef struct EventoFichero_t EventoFichero_t;
typedef struct EventoItSel_t EventoItSel_t;
typedef struct EventoRaton_t EventoRaton_t;
typedef struct EventoTecla_t EventoTecla_t;
typedef struct EventoVentana_t EventoVentana_t;

typedef struct ReceptorAccion_t ReceptorAccion_t;
typedef struct ReceptorComp_t ReceptorComp_t;
typedef struct ReceptorComp_t ReceptorVentana_t;
typedef struct ReceptorDibujo_t ReceptorDibujo_t;
typedef struct ReceptorFichero_t ReceptorFichero_t;
typedef struct ReceptorSeleccion_t ReceptorSeleccion_t;
typedef struct ReceptorRaton_t ReceptorRaton_t;
typedef struct ReceptorTecla_t ReceptorTecla_t;
typedef struct ReceptorColumna_t ReceptorColumna_t;

/* Records of other subsystems that the core carries by pointer. */
typedef struct Dialogo_t Dialogo_t;
typedef struct ArbolMenu_t ArbolMenu_t;
typedef struct DatosGraficos_t DatosGraficos_t;
typedef struct Imagen_t Imagen_t;
typedef struct ImagenImpl_t ImagenImpl_t;
typedef struct DispMgr_t DispMgr_t;
typedef struct Panel_t Panel_t;
typedef struct Lista_t Lista_t;

UB_END_C

#endif
