// Stored event records read from outside data (recordings, session streams).
// Built once per reader: VSTFUZZ_FAMILIA picks inputevt_lee, evtaccion_lee,
// evtitsel_lee, evtraton_lee, evttecla_lee or evtvent_lee.
//
// Every input is read through a memory handle, a memory handle with trapped
// reads on, a binary handle over a file, a text handle over the same file and
// a memory handle over the file read whole (fichmem_lee).
// The reader must:
// - give an event whose values are within the limits its header states, or
//   NULL leaving no memory block behind;
// - give the same answer over memory and over a file of the same bytes;
// - under trapped reads, raise the trapped failure exactly when a read failed,
//   leaving nothing behind, and otherwise answer as without it;
// - read back what its writer stores of an accepted event, in binary and in
//   text form, consuming the whole record.
#include "fuzz_comun.h"
#include "registro_lee.h"

#include <headless/headless.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/inputevt.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/fichmem.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#ifndef VSTFUZZ_FAMILIA
#error "VSTFUZZ_FAMILIA names the reader under test"
#endif

namespace {

// The numbers are the values the build passes in VSTFUZZ_FAMILIA, so renumbering an entry changes
// which reader a build tests. FAMILIA is a compile-time constant: each binary takes one branch in
// the switches below, though all the branches must still compile.
enum Familia { MODIFICADORES = 0, ACCION = 1, ITSEL = 2, RATON = 3, TECLA = 4, VENTANA = 5 };
constexpr Familia FAMILIA = static_cast<Familia>(VSTFUZZ_FAMILIA);

// Created once in LLVMFuzzerInitialize and shared by all the inputs of a run. Most readers receive
// it as an argument, and comprueba then compares addresses to see that the event refers to this
// same component.
Componente_t *s_comp = nullptr;
// Window events only carry their dialog: any distinct address stands for one.
int s_marcador_dialogo;
// It points at an int, not at a real dialog, so it may be stored and compared but must not be
// dereferenced.
Dialogo_t *const DIALOGO = reinterpret_cast<Dialogo_t *>(&s_marcador_dialogo);

// Destroy callback given to comp_crea for the component's item. The size 1 matches the one-byte
// allocation made in LLVMFuzzerInitialize; change both together.
void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, 1);
}

// UBBOOL can hold other numbers than the two constants, so a flag is compared with both instead of
// being tested for non-zero.
bool es_bool(UBBOOL v)
{
    return v == CIERTO || v == FALSO;
}

// Checks the modifier record before turning it into text. The text becomes part of the event's
// description, so a modifier that differs between two readings shows up as a difference between
// strings.
std::string describe_mods(const InputEvt_t *mods)
{
    VSTFUZZ_CHECK(mods != nullptr, "an event without its modifier record");
    UBBOOL s = inputevt_estaPulsadoShift(mods), c = inputevt_estaPulsadoControl(mods),
           a = inputevt_estaPulsadoAlt(mods);
    VSTFUZZ_CHECK(es_bool(s) && es_bool(c) && es_bool(a), "modifier flags " << s << c << a);
    std::ostringstream d;
    d << "mods=" << s << c << a;
    return d.str();
}

// ---- One reader: read, check, describe, write, destroy ----

void *lee(ubixsave_t *h)
{
    // The component or dialog is supplied by the caller and does not come from the record; only
    // the bare modifier record needs neither.
    switch (FAMILIA) {
    case MODIFICADORES: return inputevt_lee(h);
    case ACCION: return evtaccion_lee(s_comp, h);
    case ITSEL: return evtitsel_lee(s_comp, h);
    case RATON: return evtraton_lee(s_comp, h);
    case TECLA: return evttecla_lee(s_comp, h);
    case VENTANA: return evtvent_lee(DIALOGO, h);
    }
    // Reached only when VSTFUZZ_FAMILIA is outside the enum; lee_registro would then take each
    // input as refused.
    return nullptr;
}

// The casts are unchecked: evt must be an event that lee returned in this same build.
void graba(const void *evt, ubixsave_t *h)
{
    switch (FAMILIA) {
    case MODIFICADORES: inputevt_graba(static_cast<const InputEvt_t *>(evt), h); break;
    case ACCION: evtaccion_graba(static_cast<const EventoAccion_t *>(evt), h); break;
    case ITSEL: evtitsel_graba(static_cast<const EventoItSel_t *>(evt), h); break;
    case RATON: evtraton_graba(static_cast<const EventoRaton_t *>(evt), h); break;
    case TECLA: evttecla_graba(static_cast<const EventoTecla_t *>(evt), h); break;
    case VENTANA: evtvent_graba(static_cast<const EventoVentana_t *>(evt), h); break;
    }
}

// The destroy functions take the address of a typed pointer, so each case passes a local copy. The
// caller's own pointer is not reset and must not be used afterwards.
void destruye(void *evt)
{
    switch (FAMILIA) {
    case MODIFICADORES: { auto *e = static_cast<InputEvt_t *>(evt); inputevt_destruye(&e); break; }
    case ACCION: { auto *e = static_cast<EventoAccion_t *>(evt); evtaccion_destruye(&e); break; }
    case ITSEL: { auto *e = static_cast<EventoItSel_t *>(evt); evtitsel_destruye(&e); break; }
    case RATON: { auto *e = static_cast<EventoRaton_t *>(evt); evtraton_destruye(&e); break; }
    case TECLA: { auto *e = static_cast<EventoTecla_t *>(evt); evttecla_destruye(&e); break; }
    case VENTANA: { auto *e = static_cast<EventoVentana_t *>(evt); evtvent_destruye(&e); break; }
    }
}

// What the reader's header promises of a record it accepted; the values, as text.
std::string comprueba(const void *evt)
{
    // The text built here is what readings are compared by. A value that is neither checked nor
    // written into it could differ between two handles unnoticed.
    std::ostringstream d;
    switch (FAMILIA) {
    case MODIFICADORES:
        return describe_mods(static_cast<const InputEvt_t *>(evt));
    case ACCION: {
        const auto *e = static_cast<const EventoAccion_t *>(evt);
        VSTFUZZ_CHECK(evtaccion_getComponente(e) == s_comp, "another component");
        VSTFUZZ_CHECK(evtaccion_continuaEncadenamiento(e) == CIERTO, "a read action starts its chain");
        VSTFUZZ_CHECK(evtaccion_getCodigo(e) == CIERTO, "a read action is raised by the program");
        // A fixed text is enough, since the checks above allow one value for each property looked
        // at.
        return "accion";
    }
    case ITSEL: {
        const auto *e = static_cast<const EventoItSel_t *>(evt);
        ubulong io = 0, so = 0, id = 0, sd = 0;
        evtitsel_getSeleccion(e, &io, &so, &id, &sd);
        ubulong estado = evtitsel_getEstado(e), borrando = evtitsel_getFlag(e);
        VSTFUZZ_CHECK(evtitsel_getComponente(e) == s_comp, "another component");
        VSTFUZZ_CHECK(estado == ITSEL_SELECCIONADO || estado == ITSEL_DESELECCIONADO, "state " << estado);
        VSTFUZZ_CHECK(borrando == 0 || borrando == 1 || borrando == 2, "borrandoItem " << borrando);
        // Three stored values map onto a two-valued answer: 1 gives CIERTO, while both 0 and 2
        // give FALSO.
        VSTFUZZ_CHECK(evtitsel_borrandoItem(e) == (borrando == 1 ? CIERTO : FALSO), "borrandoItem flag");
        // The state chooses which pair the event designates. With 3,0->5,2 a selected event must
        // answer index 5 and subindex 2, and a deselected one index 3 and subindex 0.
        VSTFUZZ_CHECK(evtitsel_getIndice(e) == (estado == ITSEL_SELECCIONADO ? id : io), "designated item");
        VSTFUZZ_CHECK(evtitsel_getSubindice(e) == (estado == ITSEL_SELECCIONADO ? sd : so), "designated subitem");
        // Wrapping the name in std::string compares the characters; two plain char pointers would
        // compare addresses.
        VSTFUZZ_CHECK(std::string(evtitsel_nombreEstado(e))
                              == (estado == ITSEL_SELECCIONADO ? "ITSEL_SELECCIONADO" : "ITSEL_DESELECCIONADO"),
                      "state name " << evtitsel_nombreEstado(e));
        VSTFUZZ_CHECK(evtitsel_continuaEncadenamiento(e) == CIERTO, "a read event starts its chain");
        VSTFUZZ_CHECK(evtitsel_getFlag2(e) == CIERTO, "a read event is raised by the program");
        d << "itsel " << io << "," << so << "->" << id << "," << sd << " estado=" << estado << " borrando=" << borrando;
        return d.str();
    }
    case RATON: {
        const auto *e = static_cast<const EventoRaton_t *>(evt);
        ublong x = 0, y = 0, xa = 0, ya = 0;
        evtraton_getPunto(e, &x, &y);
        evtraton_getPuntoAbs(e, &xa, &ya);
        ubulong tipo = evtraton_getTipo(e);
        ublong rueda = evtraton_getIncrementoRueda(e);
        VSTFUZZ_CHECK(evtraton_getComponente(e) == s_comp, "another component");
        VSTFUZZ_CHECK(tipo >= 1 && tipo <= 10, "kind " << tipo);
        // Both ends are accepted: 12000 and -12000 pass, 12001 does not.
        VSTFUZZ_CHECK(rueda >= -12000 && rueda <= 12000, "wheel movement " << rueda);
        // The two positions must be equal after a read, which is why the description carries just
        // one of them.
        VSTFUZZ_CHECK(xa == x && ya == y, "screen position " << xa << "," << ya << " for " << x << "," << y);
        VSTFUZZ_CHECK(evtraton_estaConsumido(e) == FALSO, "a read event is not consumed");
        VSTFUZZ_CHECK(evtraton_getFlag(e) == CIERTO, "a read event is raised by the program");
        // The button has no range check here; it is covered only by comparing this text between
        // readings.
        d << "raton tipo=" << tipo << " boton=" << evtraton_getBoton(e) << " en=" << x << "," << y
          << " rueda=" << rueda << " " << describe_mods(evtraton_getModificadores(e));
        return d.str();
    }
    case TECLA: {
        const auto *e = static_cast<const EventoTecla_t *>(evt);
        ubulong tipo = evttecla_getTipo(e);
        wchar_t c = evttecla_getChar_u(e);
        VSTFUZZ_CHECK(evttecla_getComponente(e) == s_comp, "another component");
        VSTFUZZ_CHECK(evttecla_getComponente_donde_se_origino_el_evento(e) == s_comp, "another starting component");
        VSTFUZZ_CHECK(tipo >= 1 && tipo <= 3, "kind " << tipo);
        // A stored character is one UTF-16 code unit.
        VSTFUZZ_CHECK(static_cast<unsigned long>(c) <= 0xFFFF, "character U+" << std::hex << (unsigned long)c);
        // The narrow getter must give the low byte of the wide character: for U+20AC that is 0xAC.
        // The cast to unsigned char matters because where char is signed, 0xAC would be negative
        // and never equal the masked value.
        VSTFUZZ_CHECK(static_cast<unsigned char>(evttecla_getChar(e)) == (static_cast<unsigned long>(c) & 0xFF),
                      "low byte of the character");
        VSTFUZZ_CHECK(evttecla_estaConsumido(e) == FALSO && evttecla_getConsumidoPorControl(e) == FALSO,
                      "a read event is not consumed");
        VSTFUZZ_CHECK(evttecla_getFlag(e) == CIERTO, "a read event is raised by the program");
        // The character is written as a number, so control characters and zero stay visible in the
        // text. The key code is unchecked and only compared through this description.
        d << "tecla tipo=" << tipo << " char=" << static_cast<unsigned long>(c) << " code=" << evttecla_getCode(e)
          << " " << describe_mods(evttecla_getModificadores(e));
        return d.str();
    }
    case VENTANA: {
        // Indexed by the kind's value, so the order must follow the EVTVENT_ constants, and a new
        // kind needs its name here as well as a new upper bound in the check below.
        static const char *const nombres[] = {"EVTVENT_ABIERTA", "EVTVENT_CERRANDO", "EVTVENT_CERRADA",
                                              "EVTVENT_ACTIVADA", "EVTVENT_DESACTIVADA", "EVTVENT_MINIMIZADA",
                                              "EVTVENT_RESTAURADA", "EVTVENT_AYUDA"};
        const auto *e = static_cast<const EventoVentana_t *>(evt);
        ubulong tipo = evtvent_getTipo(e);
        VSTFUZZ_CHECK(evtvent_getDialogo(e) == DIALOGO, "another dialog");
        // Must come before the name comparison, which uses tipo as an index into nombres.
        VSTFUZZ_CHECK(tipo <= EVTVENT_AYUDA, "kind " << tipo);
        VSTFUZZ_CHECK(std::string(evtvent_nombreTipo(e)) == nombres[tipo], "kind name " << evtvent_nombreTipo(e));
        VSTFUZZ_CHECK(evtvent_continuaEncadenamiento(e) == CIERTO, "a read event starts its chain");
        VSTFUZZ_CHECK(evtvent_getFlag(e) == CIERTO, "a read event is raised by the program");
        VSTFUZZ_CHECK(evtvent_provocado_por_cierre_windows(e) == FALSO, "a read event comes from no system close");
        d << "vent " << tipo;
        return d.str();
    }
    }
    return "?";
}

// ---- Reading through each kind of handle ----

// One record from h: its values as text, or "NULL" (leaving no block behind).
std::string lee_registro(ubixsave_t *h, bool con_ida_y_vuelta)
{
    // Counted before the read, so that both a refusal and a full read, check and destroy cycle can
    // be held to the same number.
    size_t antes = vstfuzz::bloques();
    void *evt = lee(h);
    if (evt == nullptr) {
        // The counts are unsigned; the cast makes a drop readable, such as -2 when 10 blocks
        // become 8.
        VSTFUZZ_CHECK(vstfuzz::bloques() == antes,
                      "a refused record left " << (long long)(vstfuzz::bloques() - antes) << " blocks behind");
        return "NULL";
    }
    std::string descripcion = comprueba(evt);
    // The writer needs the live event, so this precedes destruye. lee_registro hands itself over
    // as the reader, and a read made inside the round trip must pass false, or each one would
    // start another.
    if (con_ida_y_vuelta)
        vstfuzz::compara_ida_y_vuelta([&](ubixsave_t *w) { graba(evt, w); }, descripcion, lee_registro);
    destruye(evt);
    VSTFUZZ_CHECK(vstfuzz::bloques() == antes, "the event's destruction left blocks behind");
    return descripcion;
}

// The count taken here spans the handles and the memory file too, beyond what lee_registro
// measures around a single event.
void prueba(const uint8_t *datos, size_t tamanyo)
{
    size_t bloques = vstfuzz::bloques();
    std::string ruta;
    // Runs first because it fills ruta, the file read again below, and gives the result that the
    // last reading is compared with.
    vstfuzz::Lectura memoria = vstfuzz::prueba_registro(datos, tamanyo, lee_registro, "an event", &ruta);

    // The file read whole into a memory file.
    fichmem_t *fm = fichmem_lee(ruta.c_str());
    // The null test guards the calls after it. An empty input skips memcmp, whose pointers must be
    // valid even for a length of zero.
    VSTFUZZ_CHECK(fm != nullptr && fichmem_tamanyo(fm) == tamanyo
                          && (tamanyo == 0 || std::memcmp(fichmem_datos(fm), datos, tamanyo) == 0),
                  "the memory file of " << ruta << " differs from it");
    // Reads straight from fm's bytes, so fm is destroyed only afterwards; the comparison then
    // needs just the text and error kept in entero.
    vstfuzz::Lectura entero = vstfuzz::lee_registro_de_memoria(fichmem_datos(fm), fichmem_tamanyo(fm), lee_registro);
    fichmem_destruye(&fm);
    VSTFUZZ_CHECK(entero.resultado == memoria.resultado && entero.error == memoria.error,
                  "memory file: " << entero.resultado << ", memory: " << memoria.resultado);

    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "blocks left: " << (long long)(vstfuzz::bloques() - bloques));
}

} // namespace

// The toolkit is started on the headless layer before the component is created. Both stay alive
// for the whole process, and their blocks are already included when prueba takes its first count.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    headless_reinicia();
    toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    // The item is a one-byte block from the ubixspy allocator, to be released by i_destruye_item.
    s_comp = comp_crea(IT_BOTON, ubixspy_nousar_malloc(1), L"texto", "evt", nullptr, i_destruye_item);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    // Counted outside prueba, so the handles and files it opens must all be closed by the time it
    // returns.
    size_t descriptores = vstfuzz::descriptores_abiertos();
    prueba(datos, tamanyo);
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
