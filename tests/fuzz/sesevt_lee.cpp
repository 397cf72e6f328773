// Event records of panel sessions read from outside data (recordings).
//
// Every input is read against a dialog holding a button, through a memory
// handle, a memory handle with trapped reads on, a binary handle over a file
// and a text handle over the same file. The reader must:
// - give a record within the bounds its header states (a known kind, the
//   hand-over included, whose record carries no payload; a scale of a valid
//   window for a scale record, a path of 1 to SESEVT_PASOS_MAXIMO steps, a
//   tree path of at most SESEVT_PASOS_ARBOL_MAXIMO steps, a text of at most
//   SESEVT_TEXTO_MAXIMO code units, finite positions), whose payload is the
//   one of its kind and carries the flag of an event read back from a
//   session; or NULL, leaving no memory block behind;
// - give the same answer over memory and over a file of the same bytes;
// - under trapped reads, raise the trapped failure exactly when a read failed,
//   leaving nothing behind, and otherwise answer as without it;
// - read back what its writer stores of an accepted record, in binary and in
//   text form, consuming the whole record.
#include "fuzz_comun.h"
#include "registro_lee.h"

#include <headless/headless.h>
#include <vestrol/boton.h>
#include <vestrol/dialogo.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/idorden.h>
#include <vestrol/panel.h>
#include <vestrol/sesevt.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/escal.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace {

Dialogo_t *s_dialogo = nullptr;

std::string describe_ruta(const ArrPuntero *ruta)
{
    std::ostringstream d;
    for (ubulong i = 0; i < arr_NumElemsPuntero(ruta); i++) {
        const idorden_t *p = arr_GetPunteroConTipo(ruta, i, idorden_t);
        VSTFUZZ_CHECK(p != nullptr && p->id != nullptr && p->id[0] != '\0' && p->orden < IDORDEN_ORDEN_MAXIMO,
                      "a bad step of a path");
        d << (i > 0 ? "/" : "") << vstfuzz::hex(p->id, std::strlen(p->id)) << ":" << p->orden;
    }
    return d.str();
}

// What the reader's header promises of a record it accepted; its values, as text.
std::string comprueba(const sesevt *evt)
{
    VSTFUZZ_CHECK(evt->tipo <= EVT_TOMAR_CONTROL, "kind " << evt->tipo);
    ubulong pasos = arr_NumElemsPuntero(evt->idordenes);
    VSTFUZZ_CHECK(pasos >= 1 && pasos <= SESEVT_PASOS_MAXIMO, "a path of " << pasos << " steps");
    if (evt->idordenes_seleccion != nullptr)
        VSTFUZZ_CHECK(arr_NumElemsPuntero(evt->idordenes_seleccion) <= SESEVT_PASOS_ARBOL_MAXIMO, "a long tree path");
    VSTFUZZ_CHECK(evt->opcion != nullptr && widestr_longitud(evt->opcion) <= SESEVT_TEXTO_MAXIMO, "the text");
    VSTFUZZ_CHECK(std::isfinite(evt->xProporcional) && std::isfinite(evt->yProporcional), "a position");
    bool accion = evt->tipo == EVT_ACCION || evt->tipo == EVT_CAMBIA_EDIT;
    bool seleccion = evt->tipo == EVT_SELECCION || evt->tipo == EVT_LISTA_DBLCLICK ||
                     evt->tipo == EVT_EXPANDE_CONTRAE_RAMA_ARBOL;
    VSTFUZZ_CHECK((evt->evtAccion != nullptr) == accion, "the action payload");
    VSTFUZZ_CHECK((evt->evtSeleccion != nullptr) == seleccion, "the selection payload");
    VSTFUZZ_CHECK((evt->evtRaton != nullptr) == (evt->tipo == EVT_RATON), "the mouse payload");
    VSTFUZZ_CHECK((evt->evtTecla != nullptr) == (evt->tipo == EVT_TECLA), "the key payload");
    VSTFUZZ_CHECK((evt->evtVentana != nullptr) == (evt->tipo == EVT_VENTANA), "the window payload");
    // Events read back must never be recorded again.
    if (evt->evtAccion != nullptr)
        VSTFUZZ_CHECK(evtaccion_getCodigo(evt->evtAccion) == CIERTO, "an action without the read-back flag");
    if (evt->evtSeleccion != nullptr)
        VSTFUZZ_CHECK(evtitsel_getFlag2(evt->evtSeleccion) == CIERTO, "a selection without the read-back flag");
    if (evt->evtRaton != nullptr)
        VSTFUZZ_CHECK(evtraton_getFlag(evt->evtRaton) == CIERTO, "a mouse event without the read-back flag");
    if (evt->evtTecla != nullptr)
        VSTFUZZ_CHECK(evttecla_getFlag(evt->evtTecla) == CIERTO, "a key event without the read-back flag");
    if (evt->evtVentana != nullptr)
        VSTFUZZ_CHECK(evtvent_getFlag(evt->evtVentana) == CIERTO, "a window event without the read-back flag");
    VSTFUZZ_CHECK((evt->escala != nullptr) == (evt->tipo == EVT_CAMBIAESCALA), "the scale payload");
    double v[4] = {0, 0, 0, 0};
    if (evt->escala != nullptr) {
        escal_getRectVentana(evt->escala, &v[0], &v[1], &v[2], &v[3]);
        VSTFUZZ_CHECK(std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3])
                          && v[0] < v[2] && v[1] < v[3],
                      "a scale of a bad window");
    }

    char *opcion = utunicode_UNICODE_a_UTF8(evt->opcion);
    std::ostringstream d;
    d << "tipo=" << evt->tipo << " ruta=" << describe_ruta(evt->idordenes)
      << " opcion=" << vstfuzz::hex(opcion, std::strlen(opcion)) << " x=" << evt->x << " y=" << evt->y
      << " dx=" << evt->xProporcional << " dy=" << evt->yProporcional
      << " comp=" << (evt->componente != nullptr ? comp_idUnico(evt->componente) : "-");
    if (evt->idordenes_seleccion != nullptr)
        d << " arbol=" << describe_ruta(evt->idordenes_seleccion);
    if (evt->escala != nullptr)
        d << " escala=" << v[0] << "," << v[1] << "," << v[2] << "," << v[3];
    ubixstr_destruye(&opcion);
    return d.str();
}

// One record from h: its values as text, or "NULL" (leaving no block behind).
std::string lee_registro(ubixsave_t *h, bool con_ida_y_vuelta)
{
    size_t antes = vstfuzz::bloques();
    char *motivo = nullptr;
    sesevt *evt = sesevt_lee(s_dialogo, h, &motivo);
    if (evt == nullptr) {
        VSTFUZZ_CHECK(motivo != nullptr && motivo[0] != '\0', "a refusal without its reason");
        ubixstr_destruye(&motivo);
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes,
                      "a refused record left " << (long long)(vstfuzz::bloques() - antes) << " blocks behind");
        return "NULL";
    }
    VSTFUZZ_CHECK(motivo == nullptr, "a reason for a record read");
    std::string descripcion = comprueba(evt);
    if (con_ida_y_vuelta)
        vstfuzz::compara_ida_y_vuelta([&](ubixsave_t *w) { sesevt_graba(evt, w); }, descripcion, lee_registro);
    sesevt_destruye(&evt);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "the record's destruction left blocks behind");
    return descripcion;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    headless_reinicia();
    toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    s_dialogo = dialogo_crea("d", nullptr, "D");
    Panel_t *panel = panel_crea("p");
    comp_anadeHijo(dialogo_getComponente(s_dialogo), panel_getComp(panel));
    panel_anade(panel, boton_creaSimple("b", "B", nullptr, 0, FALSO, nullptr, 0, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t descriptores = vstfuzz::descriptores_abiertos();
    size_t bloques = vstfuzz::bloques();
    vstfuzz::prueba_registro(datos, tamanyo, lee_registro, "an event record");
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "blocks left: " << (long long)(vstfuzz::bloques() - bloques));
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
