// Helpers of the tree and life-cycle tests: small trees of named components
// with the journaling layout manager, and one record in call order of the
// component events they receive and of the native calls they cause.
#pragma once

#include "toolkit/vst_disp_diario.h"
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtcomp.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace arbolprueba {

// The caller's id: the unique id without its kind name.
inline std::string nombre(const Componente_t *comp)
{
    std::string id = comp_idUnico(comp);
    size_t guion = id.find('_');
    return guion == std::string::npos ? id : id.substr(guion + 1);
}

inline const char *nombre_evento(TipoEventoComp_t tipo)
{
    static const char *const nombres[] = {
        "aceptarDatos", "finalizarAceptando", "finalizarCancelando", "antesDeCrear", "mostrado", "ocultado",
        "dimension", "hijoColocado", "posicion", "actualizaTooltip", "abierto", "cerrado", "destruccion",
        "hijoAnadido", "hijoQuitado", "activado", "desactivado", "marcado", "desmarcado", "cambioTexto",
        "cambioDatos", "foco", "ayuda"};
    return tipo < sizeof(nombres) / sizeof(nombres[0]) ? nombres[tipo] : "?";
}

// The record: component events as "<event> <id>", native calls as "<slot>:<id>" (with
// "(<arguments>)" when they have any), in the order they happened. Only the
// native slots named in `nativos` are kept.
class Registro {
public:
    void limpia(std::set<std::string> nativos)
    {
        nativos_ = std::move(nativos);
        lineas_.clear();
        vistas_ = headless_diario_num_entradas();
    }

    void evento(EventoComp_t *evt)
    {
        recoge_nativos();
        Componente_t *comp = evtcomp_getComponente(evt);
        lineas_.push_back(std::string(nombre_evento(evtcomp_getTipo(evt))) + " " + nombre(comp));
    }

    const std::vector<std::string> &lineas()
    {
        recoge_nativos();
        return lineas_;
    }

private:
    void recoge_nativos()
    {
        for (ubulong num = headless_diario_num_entradas(); vistas_ < num; vistas_++) {
            const char *funcion, *id, *args;
            headless_diario_entrada(vistas_, &funcion, &id, &args);
            if (nativos_.count(funcion) == 0)
                continue;
            std::string idCorto = id;
            size_t guion = idCorto.find('_');
            if (guion != std::string::npos)
                idCorto = idCorto.substr(guion + 1);
            std::string linea = std::string(funcion) + ":" + idCorto;
            if (args[0] != '\0')
                linea += std::string("(") + args + ")";
            lineas_.push_back(linea);
        }
    }

    std::set<std::string> nativos_;
    std::vector<std::string> lineas_;
    ubulong vistas_ = 0;
};

inline Registro &registro()
{
    static Registro r;
    return r;
}

inline void anota_evento(EventoComp_t *evt, void *)
{
    registro().evento(evt);
}

// Every event of these kinds that comp receives goes to the record.
inline void escucha(Componente_t *comp, std::initializer_list<TipoEventoComp_t> tipos)
{
    for (TipoEventoComp_t tipo : tipos)
        comp_anadeReceptorComp(comp, rcpcomp_creaConDato(tipo, anota_evento, nullptr));
}

// A leaf of the kind (its own small kind record), linked into padre when given.
inline Componente_t *hoja(TipoComponente_t tipo, const char *id, Componente_t *padre = nullptr)
{
    Componente_t *comp = vsttest::crea_componente(tipo, id);
    if (padre != nullptr)
        comp_anadeHijo(padre, comp);
    return comp;
}

// A container with the journaling layout manager (its destruction journals
// "destruye <id>"), linked into padre when given.
inline Componente_t *contenedor(TipoComponente_t tipo, const char *id, Componente_t *padre = nullptr,
                                vsttest::OpcionesDispDiario opciones = {})
{
    Componente_t *comp = vsttest::crea_componente(tipo, id);
    comp_nousar_creaHijos(comp);
    if (opciones.nombre.empty())
        opciones.nombre = id;
    comp_setDispMgr(comp, vsttest::crea_disp_diario(std::move(opciones)));
    if (padre != nullptr)
        comp_anadeHijo(padre, comp);
    return comp;
}

inline Componente_t *panel(const char *id, Componente_t *padre = nullptr)
{
    return contenedor(IT_PANEL, id, padre);
}

// The ids of the children places in order ("-" for an empty place).
inline std::vector<std::string> lugares(const Componente_t *padre)
{
    std::vector<std::string> res;
    for (ubulong i = 0; i < comp_getNumHijos(padre); i++) {
        const Componente_t *hijo = comp_getHijo(padre, i);
        res.push_back(hijo != nullptr ? nombre(hijo) : "-");
    }
    return res;
}

} // namespace arbolprueba
