// Shared by the tests of the event entry points: a fixture that builds small
// trees by name and hangs receivers whose handlers write the name they were
// given into one log, then run an optional effect (consume the event, destroy
// a component, ...).
#pragma once

#include "toolkit/vst_disp_diario.h"
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/rcpraton.h>
#include <vestrol/rcptecla.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace entrada {

// What a handler does besides logging its name; evt is the event it got.
using Efecto = std::function<void(void *evt)>;

struct Manejador {
    std::string nombre;
    Efecto efecto;
};

class EntradaTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        vestrol_establece_funcion_notifica_accion(nullptr);
        vestrol_establece_funcion_notifica_bim(nullptr);
        for (const std::string &nombre : raices_) {
            if (!vivo(nombre))
                continue;
            Componente_t *raiz = c(nombre);
            if (raiz->creado == CIERTO)
                comp_cerrar(raiz);
            comp_destruye(&raiz);
        }
        VstTestToolkit::TearDown();
        s_actual = nullptr;
    }

    void SetUp() override
    {
        VstTestToolkit::SetUp();
        s_actual = this;
    }

    // ---- Trees ----

    // A component named nombre (its id), a child of padre when given (a
    // container, made with a children array, for IT_PANEL).
    Componente_t *crea(TipoComponente_t tipo, const char *nombre, const char *padre = nullptr)
    {
        bool *vivo = &vivos_[nombre];
        *vivo = true;
        Componente_t *comp = comp_crea(tipo, ubixspy_parametro(1, sizeof(vivo), &vivo), L"texto", nombre, nullptr,
                                       destruye_item);
        if (tipo == IT_PANEL)
            comp_nousar_creaHijos(comp);
        nombres_[nombre] = comp;
        if (padre != nullptr)
            comp_anadeHijo(c(padre), comp);
        else
            raices_.push_back(nombre);
        return comp;
    }

    Componente_t *c(const std::string &nombre)
    {
        auto it = nombres_.find(nombre);
        EXPECT_NE(nombres_.end(), it) << nombre;
        return it != nombres_.end() ? it->second : nullptr;
    }

    // Alive: its kind record has not been destroyed (a component destroyed by
    // a handler is never read again).
    bool vivo(const std::string &nombre)
    {
        auto it = vivos_.find(nombre);
        return it != vivos_.end() && it->second;
    }

    // Destroys a component from inside a handler.
    void destruye(const std::string &nombre)
    {
        Componente_t *comp = c(nombre);
        comp_destruye(&comp);
    }

    // ---- Handlers ----

    // The datum of a receiver: a packed pointer to a handler description the
    // fixture keeps (an empty name logs nothing).
    void *dato(const std::string &nombre, Efecto efecto = {})
    {
        manejadores_.push_back({nombre, std::move(efecto)});
        Manejador *m = &manejadores_.back();
        return ubixspy_parametro(1, sizeof(m), &m);
    }

    static void ejecuta(void *evt, void *dato)
    {
        Manejador *m = nullptr;
        ubixspy_parametro_lee(dato, 0, &m, sizeof(m));
        if (!m->nombre.empty())
            s_actual->anota(m->nombre);
        if (m->efecto)
            m->efecto(evt);
    }

    void anota(const std::string &texto)
    {
        if (!log_.empty())
            log_ += " ";
        log_ += texto;
    }

    static void h_accion(EventoAccion_t *evt, void *d) { ejecuta(evt, d); }
    static void h_comp(EventoComp_t *evt, void *d) { ejecuta(evt, d); }
    static void h_itsel(EventoItSel_t *evt, void *d) { ejecuta(evt, d); }
    static void h_raton(EventoRaton_t *evt, void *d) { ejecuta(evt, d); }
    static void h_tecla(EventoTecla_t *evt, void *d) { ejecuta(evt, d); }
    // Action hooks: log their name; the first then runs alGancho_.
    static void gancho()
    {
        s_actual->anota("gancho");
        if (s_actual->alGancho_)
            s_actual->alGancho_();
    }
    static void bim() { s_actual->anota("bim"); }

    void receptor_accion(const std::string &comp, const std::string &nombre, Efecto efecto = {})
    {
        comp_anadeReceptorAccion(c(comp), rcpaccion_creaConDato(h_accion, dato(nombre, std::move(efecto))));
    }

    void receptor_comp(const std::string &comp, TipoEventoComp_t tipo, const std::string &nombre,
                       Efecto efecto = {})
    {
        comp_anadeReceptorComp(c(comp), rcpcomp_creaConDato(tipo, h_comp, dato(nombre, std::move(efecto))));
    }

    // A listener of data changes.
    void escucha_cambios(const std::string &comp, Efecto efecto = {})
    {
        receptor_comp(comp, EVTCOMP_CAMBIO_DATOS, comp, std::move(efecto));
    }

    std::string log_;
    std::function<void()> alGancho_;

private:
    // The kind record holds the address of the component's liveness flag.
    static void destruye_item(void **item)
    {
        bool *vivo = nullptr;
        ubixspy_parametro_lee(*item, 0, &vivo, sizeof(vivo));
        *vivo = false;
        ubixspy_nousar_free_pp(item, 1);
    }

    std::vector<std::string> raices_;
    std::map<std::string, bool> vivos_;
    std::map<std::string, Componente_t *> nombres_;
    std::deque<Manejador> manejadores_;
    static inline EntradaTest *s_actual = nullptr;
};

} // namespace entrada
