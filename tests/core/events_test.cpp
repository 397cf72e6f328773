// Event records: ownership of what they carry, accessors, copies, the pointer
// test, and the stored forms of the recordable events (round trips, older
// versions, refusal of damaged records).
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/evtaccion.h>
#include <vestrol/evtcomp.h>
#include <vestrol/evtdibujo.h>
#include <vestrol/evtfich.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/inputevt.h>
#include <vestrol/vestrol.h>

#include <companions/fichmem.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <vstwin32.h>
#endif

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The caller owns the button; the fixture gives its two back with comp_destruye.
Componente_t *crea_boton(const char *id)
{
    return vsttest::crea_componente(IT_BOTON, id);
}

// Records of other subsystems that events only carry: any distinct address.
int g_marcador_dialogo, g_marcador_menu, g_marcador_grafico;
// These three point at plain ints, so they may be stored and compared but not looked into. Each
// has its own variable, so an event that returned the wrong one would fail the comparison.
Dialogo_t *const DIALOGO = reinterpret_cast<Dialogo_t *>(&g_marcador_dialogo);
ArbolMenu_t *const MENU = reinterpret_cast<ArbolMenu_t *>(&g_marcador_menu);
DatosGraficos_t *const GRAFICO = reinterpret_cast<DatosGraficos_t *>(&g_marcador_grafico);

// Places the pointer; false when the system does not follow.
bool pon_cursor(long x, long y)
{
#ifdef _WIN32
    if (SetCursorPos(static_cast<int>(x), static_cast<int>(y)) == FALSE)
        return false;
#else
    vstwin32_establece_cursor(static_cast<LONG>(x), static_cast<LONG>(y));
#endif
    // The position is read back because a call that succeeds may still leave the pointer
    // elsewhere. Callers compare exact coordinates such as 700,450, so they skip the test when
    // this answers false.
    POINT punto;
    return GetCursorPos(&punto) != FALSE && punto.x == x && punto.y == y;
}

// ---- Descriptions of events, so that a table can state what was read ----

std::string describe(const InputEvt_t *evt)
{
    // The flags are printed as three digits without separators, in the order shift, control, alt:
    // shift and alt without control gives "mods=101". The mouse and key descriptions embed this
    // text.
    std::ostringstream s;
    s << "mods=" << inputevt_estaPulsadoShift(evt) << inputevt_estaPulsadoControl(evt)
      << inputevt_estaPulsadoAlt(evt);
    return s.str();
}

// "cadena" is 1 until the chain is stopped. "codigo" is the flag the event got at creation, the
// last argument of evtaccion_crea and evtaccion_creaConMenu; a record that is read back gives 1.
std::string describe(const EventoAccion_t *evt)
{
    std::ostringstream s;
    s << "accion cadena=" << evtaccion_continuaEncadenamiento(evt) << " codigo=" << evtaccion_getCodigo(evt);
    return s.str();
}

// The pair before the arrow is the origin index and subindex, the pair after it the destination.
// The removal word is printed raw through evtitsel_getFlag, because evtitsel_borrandoItem answers
// the same for 0 and 2 and would hide a lost 2.
std::string describe(const EventoItSel_t *evt)
{
    ubulong io, so, id, sd;
    evtitsel_getSeleccion(evt, &io, &so, &id, &sd);
    std::ostringstream s;
    s << "itsel " << io << "," << so << "->" << id << "," << sd << " estado=" << evtitsel_getEstado(evt)
      << " borrando=" << evtitsel_getFlag(evt) << " cadena=" << evtitsel_continuaEncadenamiento(evt)
      << " codigo=" << evtitsel_getFlag2(evt);
    return s.str();
}

// Both positions are printed because they come from different places: "en" is the point given to
// the event, "abs" the screen position. A fresh event can show 5,6 against 700,450, while one read
// from a record shows the same pair twice.
std::string describe(const EventoRaton_t *evt)
{
    ublong x, y, xa, ya;
    evtraton_getPunto(evt, &x, &y);
    evtraton_getPuntoAbs(evt, &xa, &ya);
    std::ostringstream s;
    s << "raton tipo=" << evtraton_getTipo(evt) << " boton=" << evtraton_getBoton(evt) << " en=" << x << ","
      << y << " abs=" << xa << "," << ya << " rueda=" << evtraton_getIncrementoRueda(evt) << " "
      << describe(evtraton_getModificadores(evt)) << " consumido=" << evtraton_estaConsumido(evt)
      << " codigo=" << evtraton_getFlag(evt);
    return s.str();
}

// The character is printed in lower-case hexadecimal, and the stream is put back to decimal before
// the key code: L'\x20AC' with code 69 gives "char=U+20ac code=69". The two digits after
// "consumido=" are consumed in general and consumed by the control.
std::string describe(const EventoTecla_t *evt)
{
    std::ostringstream s;
    s << "tecla tipo=" << evttecla_getTipo(evt) << " char=U+" << std::hex
      << static_cast<unsigned long>(evttecla_getChar_u(evt)) << std::dec << " code=" << evttecla_getCode(evt)
      << " " << describe(evttecla_getModificadores(evt)) << " consumido=" << evttecla_estaConsumido(evt)
      << evttecla_getConsumidoPorControl(evt) << " codigo=" << evttecla_getFlag(evt);
    return s.str();
}

// The kind is shown by name, and evtvent_nombreTipo raises an internal error for a kind it doesn't
// know. Only events of kinds 0 to 7 can therefore be described.
std::string describe(const EventoVentana_t *evt)
{
    std::ostringstream s;
    s << "vent " << evtvent_nombreTipo(evt) << " cadena=" << evtvent_continuaEncadenamiento(evt)
      << " codigo=" << evtvent_getFlag(evt) << " cierre=" << evtvent_provocado_por_cierre_windows(evt);
    return s.str();
}

// ---- Stored forms ----

enum class Familia { Modificadores, Accion, ItSel, Raton, Tecla, Ventana };

// Reads one record of the family from h for comp (or the dialog), checks
// the component it was given, and describes it; "NULL" when refused.
std::string lee(Familia familia, ubixsave_t *h, Componente_t *comp)
{
    // Each case follows the same steps: read, answer "NULL" for a refused record, build the text
    // while the event still exists, then destroy the event. The text is a copy, so callers have
    // nothing to free. A new family needs its own case here.
    switch (familia) {
    case Familia::Modificadores: {
        InputEvt_t *evt = inputevt_lee(h);
        if (evt == nullptr)
            return "NULL";
        std::string s = describe(evt);
        inputevt_destruye(&evt);
        return s;
    }
    case Familia::Accion: {
        EventoAccion_t *evt = evtaccion_lee(comp, h);
        if (evt == nullptr)
            return "NULL";
        // The stored fields name no component, so the event must carry the one passed to the
        // reader. EXPECT is used because the fatal ASSERT forms of GoogleTest need a function
        // returning void; it also lets the event be destroyed after a mismatch.
        EXPECT_EQ(comp, evtaccion_getComponente(evt));
        std::string s = describe(evt);
        evtaccion_destruye(&evt);
        return s;
    }
    case Familia::ItSel: {
        EventoItSel_t *evt = evtitsel_lee(comp, h);
        if (evt == nullptr)
            return "NULL";
        EXPECT_EQ(comp, evtitsel_getComponente(evt));
        std::string s = describe(evt);
        evtitsel_destruye(&evt);
        return s;
    }
    case Familia::Raton: {
        EventoRaton_t *evt = evtraton_lee(comp, h);
        if (evt == nullptr)
            return "NULL";
        EXPECT_EQ(comp, evtraton_getComponente(evt));
        std::string s = describe(evt);
        evtraton_destruye(&evt);
        return s;
    }
    case Familia::Tecla: {
        EventoTecla_t *evt = evttecla_lee(comp, h);
        if (evt == nullptr)
            return "NULL";
        EXPECT_EQ(comp, evttecla_getComponente(evt));
        // A key event keeps both its current component and the one where it began. After reading,
        // both must be the component given by the caller.
        EXPECT_EQ(comp, evttecla_getComponente_donde_se_origino_el_evento(evt));
        std::string s = describe(evt);
        evttecla_destruye(&evt);
        return s;
    }
    case Familia::Ventana: {
        // Window events belong to a dialog, so comp plays no part here and the marker address is
        // passed instead.
        EventoVentana_t *evt = evtvent_lee(DIALOGO, h);
        if (evt == nullptr)
            return "NULL";
        EXPECT_EQ(DIALOGO, evtvent_getDialogo(evt));
        std::string s = describe(evt);
        evtvent_destruye(&evt);
        return s;
    }
    }
    // Reached only with a value outside the enumeration; the text matches no expected one, so the
    // comparison in the calling test fails.
    return "?";
}

// Runs graba on a memory handle for writing, and closing that handle yields the finished memory
// file. The caller owns the result and must release it with fichmem_destruye.
fichmem_t *escribe(const std::function<void(ubixsave_t *)> &graba)
{
    ubixsave_t *h = ubixsave_fichmem_para_escritura();
    graba(h);
    return ubixsave_cierra_fichmem_para_escritura(&h);
}

// Reads a record from the first tamanyo bytes of datos; also checks that a
// record that reads is followed by nothing it left unread.
std::string lee_bytes(Familia familia, const unsigned char *datos, size_t tamanyo, Componente_t *comp)
{
    // A fresh memory file is built on just the first tamanyo bytes, so the same data can be read
    // whole or cut at a chosen length. A length of 0 gives an empty record.
    fichmem_t *fm = fichmem_crea_con_datos(datos, tamanyo);
    ubixsave_t *h = ubixsave_fichmem_para_lectura(fm);
    std::string s = lee(familia, h, comp);
    if (s != "NULL") {
        // One byte more is requested once the record has been accepted. It must put the handle in
        // error; if it succeeds, the reader stopped before the end, for instance by skipping the
        // last modifier flag. Refused records are left out, since a reader may give up at any
        // point in them.
        ubixsave_lee_uchar(h);
        EXPECT_EQ(CIERTO, ubixsave_hay_error(h)) << "bytes left unread after " << s;
    }
    ubixsave_cierra_fichmem_para_lectura(&h);
    fichmem_destruye(&fm);
    return s;
}

// The modifiers have a version byte of their own, also when they are nested in a mouse or key
// record. The version is a parameter so that tests can write one the reader doesn't accept.
void graba_mods(ubixsave_t *h, unsigned char version, UBBOOL shift, UBBOOL control, UBBOOL alt)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_bool(shift, h);
    ubixsave_graba_bool(control, h);
    ubixsave_graba_bool(alt, h);
}

// The order is position, wheel, button, kind, then nested modifiers, and the reader depends on it.
// The modifiers are fixed to control alone, hence "mods=010" in the expected texts. Passing
// version 2 puts an unknown number in front of an otherwise valid layout.
void graba_raton_v1(ubixsave_t *h, unsigned char version, ublong x, ublong y, ublong rueda, unsigned short boton,
                    unsigned short tipo)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_long(x, h);
    ubixsave_graba_long(y, h);
    ubixsave_graba_long(rueda, h);
    ubixsave_graba_ushort(boton, h);
    ubixsave_graba_ushort(tipo, h);
    graba_mods(h, 0, FALSO, CIERTO, FALSO);
}

// The character is stored wide here, unlike in version 0. The nested modifiers are fixed to shift
// alone, which is the "mods=100" of the expected text.
void graba_tecla_v1(ubixsave_t *h, unsigned char version, wchar_t caracter, ubulong codigo, unsigned short tipo)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_wchar(caracter, h);
    ubixsave_graba_ulong(codigo, h);
    ubixsave_graba_ushort(tipo, h);
    graba_mods(h, 0, CIERTO, FALSO, FALSO);
}

// The four indices are fixed and all different, so a reader that swapped two of them would not
// produce "1,2->3,4". State and removal word are parameters because the tests need both accepted
// and refused values there.
void graba_itsel_v2(ubixsave_t *h, unsigned char version, unsigned short estado, unsigned short borrando)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_ulong(1, h);
    ubixsave_graba_ulong(2, h);
    ubixsave_graba_ulong(3, h);
    ubixsave_graba_ulong(4, h);
    ubixsave_graba_ushort(estado, h);
    ubixsave_graba_ushort(borrando, h);
}

// The record holds nothing but version and kind. The chain and the closing flag are not stored, so
// an event read from it shows cadena=1 and cierre=0.
void graba_vent(ubixsave_t *h, unsigned char version, unsigned short tipo)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_ushort(tipo, h);
}

struct Registro {
    const char *nombre;
    Familia familia;
    std::function<void(ubixsave_t *)> graba;
    // Entries that leave this out expect a refusal. The table of damaged records relies on the
    // default, while each entry of registros_validos states its full text.
    const char *esperado = "NULL";
};

// Every version each reader accepts, written field by field as the older
// writers did.
std::vector<Registro> registros_validos()
{
    // Three tests walk this table: reading whole records, reading them cut short, and reading them
    // cut short while trapped. A version added here is covered by all three, and its expected text
    // must match the describe function of its family character for character.
    return {
        {"mods v0", Familia::Modificadores, [](ubixsave_t *h) { graba_mods(h, 0, CIERTO, FALSO, CIERTO); },
         "mods=101"},
        {"accion v0", Familia::Accion, [](ubixsave_t *h) { ubixsave_graba_uchar(0, h); }, "accion cadena=1 codigo=1"},
        {"itsel v0: one index stands for origin and destination", Familia::ItSel,
         [](ubixsave_t *h) {
             // Only index 4, subindex 2 and the state are written. The reader has to repeat the
             // pair on both sides of the arrow and supply 0 for the missing removal word.
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_ulong(4, h);
             ubixsave_graba_ulong(2, h);
             ubixsave_graba_ushort(ITSEL_SELECCIONADO, h);
         },
         "itsel 4,2->4,2 estado=0 borrando=0 cadena=1 codigo=1"},
        {"itsel v1: four indices, no borrandoItem", Familia::ItSel,
         [](ubixsave_t *h) {
             ubixsave_graba_uchar(1, h);
             ubixsave_graba_ulong(7, h);
             ubixsave_graba_ulong(0, h);
             ubixsave_graba_ulong(9, h);
             ubixsave_graba_ulong(5, h);
             ubixsave_graba_ushort(ITSEL_DESELECCIONADO, h);
         },
         "itsel 7,0->9,5 estado=1 borrando=0 cadena=1 codigo=1"},
        {"itsel v2", Familia::ItSel, [](ubixsave_t *h) { graba_itsel_v2(h, 2, ITSEL_DESELECCIONADO, 1); },
         "itsel 1,2->3,4 estado=1 borrando=1 cadena=1 codigo=1"},
        {"itsel v2, deselection around an acceptance", Familia::ItSel,
         [](ubixsave_t *h) { graba_itsel_v2(h, 2, ITSEL_DESELECCIONADO, 2); },
         "itsel 1,2->3,4 estado=1 borrando=2 cadena=1 codigo=1"},
        {"raton v0: no wheel movement", Familia::Raton,
         [](ubixsave_t *h) {
             // The button follows directly after the position, with no wheel field between them.
             // The reader must tell the versions apart before reading on, or it would take button
             // and kind for part of the wheel. The negative x shows that coordinates keep their
             // sign.
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_long(-15, h);
             ubixsave_graba_long(33, h);
             ubixsave_graba_ushort(3, h);
             ubixsave_graba_ushort(8, h);
             graba_mods(h, 0, FALSO, FALSO, CIERTO);
         },
         "raton tipo=8 boton=3 en=-15,33 abs=-15,33 rueda=0 mods=001 consumido=0 codigo=1"},
        {"raton v1", Familia::Raton, [](ubixsave_t *h) { graba_raton_v1(h, 1, 120, 45, -240, 0, 10); },
         "raton tipo=10 boton=0 en=120,45 abs=120,45 rueda=-240 mods=010 consumido=0 codigo=1"},
        {"raton v1 at the wheel limit", Familia::Raton,
         [](ubixsave_t *h) { graba_raton_v1(h, 1, 0, 0, 12000, 0, 10); },
         "raton tipo=10 boton=0 en=0,0 abs=0,0 rueda=12000 mods=010 consumido=0 codigo=1"},
        {"tecla v0: an 8-bit character", Familia::Tecla,
         [](ubixsave_t *h) {
             // The character is written with ubixsave_graba_char instead of ubixsave_graba_wchar,
             // so the reader has to widen it: 'q' is 0x71 and comes back as U+71.
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_char('q', h);
             ubixsave_graba_ulong(81, h);
             ubixsave_graba_ushort(3, h);
             graba_mods(h, 0, FALSO, CIERTO, CIERTO);
         },
         "tecla tipo=3 char=U+71 code=81 mods=011 consumido=00 codigo=1"},
        {"tecla v1", Familia::Tecla, [](ubixsave_t *h) { graba_tecla_v1(h, 1, L'\x20AC', 69, 1); },
         "tecla tipo=1 char=U+20ac code=69 mods=100 consumido=00 codigo=1"},
        {"vent v0", Familia::Ventana, [](ubixsave_t *h) { graba_vent(h, 0, EVTVENT_AYUDA); },
         "vent EVTVENT_AYUDA cadena=1 codigo=1 cierre=0"},
    };
}

// Provides two distinct components for each test. comp_ is normally the one an event is created
// for; otro_ serves where a second is needed, such as the component an event is passed on to or
// the one a record is read for.
class EventosTest : public VstTestToolkit {
    // Being a member, it is constructed before SetUp and destroyed after TearDown, so whatever it
    // holds is held for the whole test.
    vsttest::BloqueoCursor bloqueo_;

protected:
    void SetUp() override
    {
        // The toolkit is set up before the components are made and torn down after they are
        // destroyed, so they live entirely within its lifetime. Keep the two methods mirrored.
        VstTestToolkit::SetUp();
        comp_ = crea_boton("evt");
        otro_ = crea_boton("otro");
    }
    void TearDown() override
    {
#ifndef _WIN32
        // Tests change the simulated pointer, and one makes GetCursorPos fail without undoing it,
        // so that state has to be cleared before the next test starts.
        vstwin32_reinicia();
#endif
        comp_destruye(&otro_);
        comp_destruye(&comp_);
        VstTestToolkit::TearDown();
    }

    Componente_t *comp_ = nullptr;
    Componente_t *otro_ = nullptr;
};

// ---- Ownership ----

TEST_F(EventosTest, MouseEventKeepsItsOwnCopyOfTheModifiers)
{
    // evtraton_crea takes a plain pointer and only copies from it. The caller still owns mods and
    // destroys it, and the event must go on giving the same flags afterwards.
    InputEvt_t *mods = inputevt_crea(CIERTO, FALSO, CIERTO);
    EventoRaton_t *evt = evtraton_crea(comp_, 1, 1, 10, 20, 0, mods, FALSO);
    EXPECT_NE(mods, evtraton_getModificadores(evt));
    inputevt_destruye(&mods);
    EXPECT_EQ(nullptr, mods);
    EXPECT_EQ("mods=101", describe(evtraton_getModificadores(evt)));

    EventoRaton_t *copia = evtraton_copia(evt);
    EXPECT_NE(evtraton_getModificadores(evt), evtraton_getModificadores(copia));
    // The original is consumed after the copy was made, so the copy must still say FALSO.
    // Destroying the original next shows that the copy doesn't lean on its modifiers either.
    evtraton_consume(evt);
    evtraton_destruye(&evt);
    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ(comp_, evtraton_getComponente(copia));
    EXPECT_EQ("mods=101", describe(evtraton_getModificadores(copia)));
    EXPECT_EQ(FALSO, evtraton_estaConsumido(copia));
    evtraton_destruye(&copia);
}

TEST_F(EventosTest, KeyEventTakesTheModifiersOver)
{
    InputEvt_t *mods = inputevt_crea(FALSO, CIERTO, FALSO);
    // The address is kept because the constructor sets mods to null. Comparing it shows that the
    // event holds the very same record, not a duplicate. From then on the event owns it and the
    // caller must not destroy it.
    InputEvt_t *original = mods;
    EventoTecla_t *evt = evttecla_crea(comp_, 3, L'a', 65, &mods);
    EXPECT_EQ(nullptr, mods);
    EXPECT_EQ(original, evttecla_getModificadores(evt));
    EXPECT_EQ(comp_, evttecla_getComponente(evt));
    EXPECT_EQ(comp_, evttecla_getComponente_donde_se_origino_el_evento(evt));
    EXPECT_EQ("tecla tipo=3 char=U+61 code=65 mods=010 consumido=00 codigo=0", describe(evt));

    // Handing over applies to creation only. A copy gets modifiers of its own, otherwise both
    // events would destroy the same record.
    EventoTecla_t *copia = evttecla_copia(evt);
    EXPECT_NE(evttecla_getModificadores(evt), evttecla_getModificadores(copia));
    evttecla_destruye(&evt);
    EXPECT_EQ(nullptr, evt);
    EXPECT_EQ("tecla tipo=3 char=U+61 code=65 mods=010 consumido=00 codigo=0", describe(copia));
    evttecla_destruye(&copia);
}

TEST_F(EventosTest, FileEventTakesTheFileNamesOver)
{
    ArrCadenaU *ficheros = arr_CreaCadenaU(0);
    arr_AppendCadenaU(ficheros, L"C:\\datos\\plano.dxf");
    // A hexadecimal escape takes in as many hex digits as follow it. These end where they should
    // because 't' and '.' are not hex digits; a letter from a to f in that place would become part
    // of the character.
    arr_AppendCadenaU(ficheros, L"informe \x00E9t\x00E9.txt");
    ArrCadenaU *original = ficheros;

    // Like the modifiers of a key event, the list changes hands: the caller's pointer becomes null
    // and evtfich_destruye releases the event together with what it took over.
    EventoFichero_t *evt = evtfich_crea(comp_, &ficheros);
    EXPECT_EQ(nullptr, ficheros);
    EXPECT_EQ(comp_, evtfich_getComponente(evt));
    const ArrCadenaU *propios = evtfich_getFicheros(evt);
    EXPECT_EQ(original, propios);
    // This check is fatal because the next one reads element 1, which exists only if both names
    // are there.
    ASSERT_EQ(2u, arr_NumElemsCadenaU(propios));
    EXPECT_STREQ(L"informe \x00E9t\x00E9.txt", arr_GetCadenaU(propios, 1));
    evtfich_destruye(&evt);
    EXPECT_EQ(nullptr, evt);
}

TEST_F(EventosTest, CopiesAreIndependentOfTheirOriginals)
{
    EventoAccion_t *accion = evtaccion_creaConMenu(comp_, MENU, CIERTO);
    // The chain is stopped before copying so that the copy has something other than the initial
    // value to carry: cadena=0 instead of 1.
    evtaccion_noContinuarEncadenamiento(accion);
    EventoAccion_t *copiaAccion = evtaccion_copia(accion);
    evtaccion_destruye(&accion);
    EXPECT_EQ(comp_, evtaccion_getComponente(copiaAccion));
    EXPECT_EQ(MENU, evtaccion_getArbMenu(copiaAccion));
    EXPECT_EQ("accion cadena=0 codigo=1", describe(copiaAccion));
    evtaccion_destruye(&copiaAccion);

    EventoItSel_t *itsel = evtitsel_crea(comp_, 1, 2, 3, 4, ITSEL_DESELECCIONADO, 1, CIERTO);
    EventoItSel_t *copiaItSel = evtitsel_copia(itsel);
    evtitsel_destruye(&itsel);
    EXPECT_EQ(comp_, evtitsel_getComponente(copiaItSel));
    EXPECT_EQ("itsel 1,2->3,4 estado=1 borrando=1 cadena=1 codigo=1", describe(copiaItSel));
    evtitsel_destruye(&copiaItSel);

    // The last two arguments differ on purpose. The third ends up as codigo=0 and the fourth as
    // cierre=1, so a copy that mixed them up would be noticed.
    EventoVentana_t *vent = evtvent_creaSimple(DIALOGO, EVTVENT_CERRANDO, FALSO, CIERTO);
    evtvent_noContinuarEncadenamiento(vent);
    EventoVentana_t *copiaVent = evtvent_copia(vent);
    evtvent_destruye(&vent);
    EXPECT_EQ(DIALOGO, evtvent_getDialogo(copiaVent));
    EXPECT_EQ("vent EVTVENT_CERRANDO cadena=0 codigo=0 cierre=1", describe(copiaVent));
    evtvent_destruye(&copiaVent);
}

TEST_F(EventosTest, KeyCopyNamesTheComponentTheEventHadReached)
{
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    EventoTecla_t *evt = evttecla_crea(comp_, 1, 0, 13, &mods);
    // Passing the event on changes its current component and leaves the origin at comp_. The copy
    // is taken after this step and so starts from the current one.
    evttecla_setComponente(evt, otro_);
    EXPECT_EQ(comp_, evttecla_getComponente_donde_se_origino_el_evento(evt));
    EXPECT_TRUE(evttecla_consumePorControl(evt));

    EventoTecla_t *copia = evttecla_copia(evt);
    // The copy doesn't keep the origin: both accessors now name otro_, although the original still
    // has comp_ as its origin. The consumed marks, in contrast, are carried over. Code that needs
    // the first component must ask the original event.
    EXPECT_EQ(otro_, evttecla_getComponente(copia));
    EXPECT_EQ(otro_, evttecla_getComponente_donde_se_origino_el_evento(copia));
    EXPECT_EQ(CIERTO, evttecla_estaConsumido(copia));
    EXPECT_EQ(CIERTO, evttecla_getConsumidoPorControl(copia));
    evttecla_destruye(&copia);
    evttecla_destruye(&evt);
}

TEST_F(EventosTest, ComponentAndPaintEventsCarryWhatTheyWereGiven)
{
    EventoComp_t *evt = evtcomp_crea(comp_, EVTCOMP_HIJO_ANADIDO, otro_);
    EXPECT_EQ(comp_, evtcomp_getComponente(evt));
    // The cast gives the constant the type the accessor returns, so both sides of the comparison
    // have the same type.
    EXPECT_EQ(static_cast<TipoEventoComp_t>(EVTCOMP_HIJO_ANADIDO), evtcomp_getTipo(evt));
    evtcomp_destruye(&evt);
    EXPECT_EQ(nullptr, evt);

    EventoDibujo_t *dibujo = evtdibujo_crea(GRAFICO);
    EXPECT_EQ(GRAFICO, evtdibujo_getDatosGraficos(dibujo));
    evtdibujo_destruye(&dibujo);
    EXPECT_EQ(nullptr, dibujo);
}

// ---- Accessors ----

TEST_F(EventosTest, ItemSelectionDesignatesDestinationWhenSelectedAndOriginWhenDeselected)
{
    // Each event has two positions, and the state decides which one evtitsel_getIndice and
    // evtitsel_getSubindice give. Selected means the destination, here 3 and 4; the deselected
    // event below gives the origin, 1 and 2, from the same arguments.
    EventoItSel_t *sel = evtitsel_crea(comp_, 1, 2, 3, 4, ITSEL_SELECCIONADO, 0, FALSO);
    EXPECT_EQ(3u, evtitsel_getIndice(sel));
    EXPECT_EQ(4u, evtitsel_getSubindice(sel));
    EXPECT_EQ(1u, evtitsel_getIndiceOrigenDeLaSeleccion(sel));
    EXPECT_EQ(3u, evtitsel_getIndiceDestinoDeLaSeleccion(sel));
    EXPECT_STREQ("ITSEL_SELECCIONADO", evtitsel_nombreEstado(sel));
    EXPECT_EQ(FALSO, evtitsel_borrandoItem(sel));
    ubulong destino = 99;
    // Outputs that aren't wanted may be null. The starting value 99 shows that the one requested
    // was really written.
    evtitsel_getSeleccion(sel, nullptr, nullptr, &destino, nullptr);
    EXPECT_EQ(3u, destino);
    evtitsel_destruye(&sel);

    EventoItSel_t *desel = evtitsel_crea(comp_, 1, 2, 3, 4, ITSEL_DESELECCIONADO, 1, FALSO);
    EXPECT_EQ(1u, evtitsel_getIndice(desel));
    EXPECT_EQ(2u, evtitsel_getSubindice(desel));
    EXPECT_STREQ("ITSEL_DESELECCIONADO", evtitsel_nombreEstado(desel));
    EXPECT_EQ(CIERTO, evtitsel_borrandoItem(desel));
    evtitsel_destruye(&desel);
}

// Only a state of 0 or 1 and a flag word of 0, 1 or 2 (the deselection around
// an acceptance) can be recorded and read back, so an event is made with
// nothing else; only the word 1 means the item is going away.
TEST_F(EventosTest, ItemSelectionEventIsMadeOnlyWithAStateOfZeroOrOneAndAFlagWordUpToTwo)
{
    // These are the texts of the conditions the constructor checks. Rewording a condition in the
    // library means changing it here too.
    const char *const ESTADO = "estado == ITSEL_SELECCIONADO || estado == ITSEL_DESELECCIONADO";
    const char *const BORRANDO = "borrandoItem == 0 || borrandoItem == 1 || borrandoItem == 2";
    struct Caso {
        // The fields are wider than the unsigned short used in the record, so that values which
        // would only look valid after being cut can be tried: 0x10000 would shrink to 0 and
        // 0x10001 to 1. Both must be refused at creation.
        ubulong estado;
        ubulong borrandoItem;
        const char *error; // nullptr: the event is made
    } casos[] = {
        {ITSEL_SELECCIONADO, 0, nullptr},
        {ITSEL_SELECCIONADO, 1, nullptr},
        {ITSEL_DESELECCIONADO, 0, nullptr},
        {ITSEL_DESELECCIONADO, 1, nullptr},
        {2, 0, ESTADO},
        {5, 1, ESTADO},
        {UB_ULONG_MAX, 0, ESTADO},
        {0x10000, 0, ESTADO},
        {ITSEL_SELECCIONADO, 2, nullptr},
        {ITSEL_DESELECCIONADO, 2, nullptr},
        {ITSEL_SELECCIONADO, 3, BORRANDO},
        {ITSEL_DESELECCIONADO, UB_ULONG_MAX, BORRANDO},
        {ITSEL_SELECCIONADO, 0x10001, BORRANDO},
    };
    // The number of live blocks is taken once, before the first case. A refused creation must
    // bring it back to this value, and each accepted case destroys its event, so the number holds
    // for the whole loop.
    size_t antes = ubixspy_bloques_vivos();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "estado " << caso.estado << ", borrandoItem " << caso.borrandoItem);
        if (caso.error != nullptr) {
            EXPECT_ERROR_INTERNO(evtitsel_crea(comp_, 1, 2, 3, 4, caso.estado, caso.borrandoItem, FALSO),
                                 caso.error);
            EXPECT_EQ(antes, ubixspy_bloques_vivos());
            continue;
        }
        EventoItSel_t *evt = evtitsel_crea(comp_, 1, 2, 3, 4, caso.estado, caso.borrandoItem, FALSO);
        EXPECT_EQ(caso.estado, evtitsel_getEstado(evt));
        EXPECT_EQ(caso.borrandoItem, evtitsel_getFlag(evt));
        // A word of 2 is kept as it is but doesn't count as a removal, so a caller testing
        // evtitsel_borrandoItem treats it like 0.
        EXPECT_EQ(caso.borrandoItem == 1 ? CIERTO : FALSO, evtitsel_borrandoItem(evt));
        evtitsel_destruye(&evt);
    }
}

TEST_F(EventosTest, KeyCharIsTheLowByteOfTheWideCharacter)
{
    // Narrowing drops the upper bits without any conversion: 0x20AC becomes 0xAC, which is no
    // longer the same character. Code that needs the real character has to use evttecla_getChar_u.
    struct Caso {
        wchar_t caracter;
        unsigned char esperado;
    } casos[] = {{L'a', 'a'}, {L'\x00E9', 0xE9}, {L'\x20AC', 0xAC}, {0, 0}};
    for (const Caso &caso : casos) {
        InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
        EventoTecla_t *evt = evttecla_crea(comp_, 3, caso.caracter, 0, &mods);
        // The cast is needed where char is signed: 0xE9 would be -23 there and would not equal the
        // expected 233.
        EXPECT_EQ(caso.esperado, static_cast<unsigned char>(evttecla_getChar(evt))) << std::hex << static_cast<unsigned long>(caso.caracter);
        EXPECT_EQ(caso.caracter, evttecla_getChar_u(evt));
        evttecla_destruye(&evt);
    }
}

TEST_F(EventosTest, KeyOtherThanShiftControlAlt)
{
    // A character settles the matter whatever the code, so 'A' with code 16 counts as another key.
    // Without one the code decides: 16, 17, 18 and 0 give FALSO, while 13 and 65 give CIERTO.
    struct Caso {
        wchar_t caracter;
        ubulong codigo;
        UBBOOL esperado;
    } casos[] = {
        {0, 16, FALSO}, {0, 17, FALSO}, {0, 18, FALSO}, {0, 0, FALSO},
        {L'a', 65, CIERTO}, {0, 65, CIERTO}, {0, 13, CIERTO}, {L'A', 16, CIERTO},
    };
    for (const Caso &caso : casos) {
        InputEvt_t *mods = inputevt_crea(CIERTO, FALSO, FALSO);
        EventoTecla_t *evt = evttecla_crea(comp_, 1, caso.caracter, caso.codigo, &mods);
        EXPECT_EQ(caso.esperado, evttecla_se_ha_pulsado_TECLA_distinta_de_SHIFT_CTRL_ALT(evt))
            << "char " << static_cast<unsigned long>(caso.caracter) << " code " << caso.codigo;
        evttecla_destruye(&evt);
    }
}

TEST_F(EventosTest, WindowKindNames)
{
    // The position in the array is the number of the kind, so the order must follow the library's
    // constants; kind 5, for example, is EVTVENT_MINIMIZADA.
    const char *nombres[] = {"EVTVENT_ABIERTA",     "EVTVENT_CERRANDO",   "EVTVENT_CERRADA",
                             "EVTVENT_ACTIVADA",    "EVTVENT_DESACTIVADA", "EVTVENT_MINIMIZADA",
                             "EVTVENT_RESTAURADA", "EVTVENT_AYUDA"};
    for (ubulong tipo = 0; tipo < 8; tipo++) {
        EventoVentana_t *evt = evtvent_creaSimple(DIALOGO, tipo, FALSO, FALSO);
        EXPECT_STREQ(nombres[tipo], evtvent_nombreTipo(evt));
        evtvent_destruye(&evt);
    }
    // A window event of kind 8 can be created; the error comes only when its name is requested.
    // The reader of stored records is stricter and refuses that kind.
    EventoVentana_t *evt = evtvent_creaSimple(DIALOGO, 8, FALSO, FALSO);
    EXPECT_ERROR_INTERNO(evtvent_nombreTipo(evt), "");
    evtvent_destruye(&evt);
}

TEST_F(EventosTest, StoppingAChainTwiceIsAnInternalError)
{
    // A chain may be stopped once per event. Code that can't know whether this has happened has to
    // ask evtaccion_continuaEncadenamiento first; the same condition guards item selection and
    // window events.
    EventoAccion_t *accion = evtaccion_crea(comp_, FALSO);
    evtaccion_noContinuarEncadenamiento(accion);
    EXPECT_EQ(FALSO, evtaccion_continuaEncadenamiento(accion));
    EXPECT_ERROR_INTERNO(evtaccion_noContinuarEncadenamiento(accion), "evt->continuarEncadenamiento == CIERTO");
    evtaccion_destruye(&accion);

    EventoItSel_t *itsel = evtitsel_crea(comp_, 0, 0, 0, 0, ITSEL_SELECCIONADO, 0, FALSO);
    evtitsel_noContinuarEncadenamiento(itsel);
    EXPECT_ERROR_INTERNO(evtitsel_noContinuarEncadenamiento(itsel), "evt->continuarEncadenamiento == CIERTO");
    evtitsel_destruye(&itsel);

    EventoVentana_t *vent = evtvent_creaSimple(DIALOGO, EVTVENT_CERRANDO, FALSO, FALSO);
    evtvent_noContinuarEncadenamiento(vent);
    EXPECT_ERROR_INTERNO(evtvent_noContinuarEncadenamiento(vent), "evt->continuarEncadenamiento == CIERTO");
    evtvent_destruye(&vent);
}

TEST_F(EventosTest, PreconditionsOfConstructorsAndAccessors)
{
    EXPECT_ERROR_INTERNO(evtaccion_crea(nullptr, FALSO), "(comp) != NULL");
    EXPECT_ERROR_INTERNO(evtvent_creaSimple(nullptr, EVTVENT_ABIERTA, FALSO, FALSO), "(dlg) != NULL");
    EXPECT_ERROR_INTERNO(inputevt_crea(2, FALSO, FALSO), "shift == CIERTO || shift == FALSO");
    // The address passed is valid and the list behind it is null, so this reaches the check on the
    // list itself and not one on the outer pointer.
    ArrCadenaU *ninguna = nullptr;
    EXPECT_ERROR_INTERNO(evtfich_crea(comp_, &ninguna), "(*lista_de_ficheros) != NULL");

    EventoAccion_t *accion = evtaccion_crea(comp_, FALSO);
    // An event made without a menu doesn't answer null here, it raises an internal error. Only an
    // event from evtaccion_creaConMenu may be asked for its menu.
    EXPECT_ERROR_INTERNO(evtaccion_getArbMenu(accion), "(evt->menuItem) != NULL");
    evtaccion_destruye(&accion);

    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    EXPECT_ERROR_INTERNO(evtraton_crea(comp_, 1, 1, 0, 0, 0, nullptr, FALSO), "(inputEvt) != NULL");
    EventoRaton_t *raton = evtraton_crea(comp_, 1, 1, 0, 0, 0, mods, FALSO);
    ublong valor;
    // Unlike evtitsel_getSeleccion, the position accessors need both outputs. Each one is left out
    // in turn because x and y are checked separately.
    EXPECT_ERROR_INTERNO(evtraton_getPunto(raton, nullptr, &valor), "(x) != NULL");
    EXPECT_ERROR_INTERNO(evtraton_getPunto(raton, &valor, nullptr), "(y) != NULL");
    EXPECT_ERROR_INTERNO(evtraton_getPuntoAbs(raton, nullptr, &valor), "(x_abs) != NULL");
    EXPECT_ERROR_INTERNO(evtraton_getPuntoAbs(raton, &valor, nullptr), "(y_abs) != NULL");
    evtraton_destruye(&raton);
    inputevt_destruye(&mods);

    EXPECT_ERROR_INTERNO(evtraton_getTipo(nullptr), "(evt) != NULL");
}

// ---- The pointer ----

TEST_F(EventosTest, MouseEventReadsTheScreenPositionOfThePointer)
{
    // The skip comes before anything is created, since it leaves the test at once and nothing
    // would be released.
    if (!pon_cursor(700, 450))
        GTEST_SKIP() << "the system does not let the pointer be placed";
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    // The point given, 5,6, differs from the pointer's 700,450. The expected text therefore shows
    // that the screen position comes from the system and isn't worked out from the event's point.
    EventoRaton_t *evt = evtraton_crea(comp_, 6, 0, 5, 6, 0, mods, FALSO);
    EXPECT_EQ("raton tipo=6 boton=0 en=5,6 abs=700,450 rueda=0 mods=000 consumido=0 codigo=0", describe(evt));
    evtraton_destruye(&evt);
    inputevt_destruye(&mods);
}

#ifndef _WIN32
TEST_F(EventosTest, MouseEventWithoutPointerPositionHasZeroScreenPosition)
{
    // The pointer is first placed away from the origin, so that a result of 0,0 can only be the
    // fallback for the failed query and not a position that was read.
    vstwin32_establece_cursor(700, 450);
    vstwin32_falla_GetCursorPos(TRUE);
    InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
    EventoRaton_t *evt = evtraton_crea(comp_, 6, 0, 5, 6, 0, mods, FALSO);
    // The values start at -1 so that the zeros must have been written by the accessor.
    ublong xa = -1, ya = -1;
    evtraton_getPuntoAbs(evt, &xa, &ya);
    EXPECT_EQ(0, xa);
    EXPECT_EQ(0, ya);
    // With no position available the answer is no, and both offset outputs may be null at the same
    // time.
    EXPECT_EQ(FALSO, evtraton_raton_esta_sobre_componente(comp_, nullptr, nullptr));
    evtraton_destruye(&evt);
    inputevt_destruye(&mods);
}
#endif

TEST_F(EventosTest, PointerIsOverTheComponentOnlyWhenTheComponentItselfIsUnderIt)
{
    if (!pon_cursor(700, 450))
        GTEST_SKIP() << "the system does not let the pointer be placed";

    // The component is not open: its position is its own, not converted.
    ublong x, y;
    comp_getPosicion(comp_, &x, &y);
    ublong dx = -1, dy = -1;
    EXPECT_EQ(CIERTO, evtraton_raton_esta_sobre_componente(comp_, &dx, &dy));
    // The offset is the pointer position relative to the component: a component at 100,50 would
    // give 600,400 for a pointer at 700,450.
    EXPECT_EQ(700 - x, dx);
    EXPECT_EQ(450 - y, dy);
    EXPECT_EQ(CIERTO, evtraton_raton_esta_sobre_componente(comp_, nullptr, &dy));

    // From here otro_ is reported under the pointer. The position still lies where comp_ was found
    // a moment ago, so the answer depends on which component is found and not on coordinates.
    headless_establece_componente_en_posicion(comp_, otro_);
    // The marker value shows that dx is left alone when the answer is no. Callers must not use the
    // offsets without checking the result.
    dx = 123;
    EXPECT_EQ(FALSO, evtraton_raton_esta_sobre_componente(comp_, &dx, &dy));
    EXPECT_EQ(123, dx);
    // Null stands for no component under the pointer, which counts as not being over comp_.
    headless_establece_componente_en_posicion(comp_, nullptr);
    EXPECT_EQ(FALSO, evtraton_raton_esta_sobre_componente(comp_, &dx, &dy));
}

// ---- Stored forms ----

TEST_F(EventosTest, EveryStoredVersionReads)
{
    for (const Registro &registro : registros_validos()) {
        fichmem_t *fm = escribe(registro.graba);
        EXPECT_EQ(registro.esperado, lee_bytes(registro.familia, fichmem_datos(fm), fichmem_tamanyo(fm), comp_))
            << registro.nombre;
        fichmem_destruye(&fm);
    }
}

TEST_F(EventosTest, RecordedEventsReadBackAsRaisedByProgram)
{
    // Fields that aren't stored come back with fixed values: cadena=1, codigo=1, consumido=0,
    // cierre=0 and a screen position equal to the event's own point. Several cases give such a
    // field a different value before recording, to show that it doesn't survive.
    struct Caso {
        const char *nombre;
        Familia familia;
        std::function<void(ubixsave_t *, Componente_t *)> graba;
        const char *esperado;
    } casos[] = {
        {"mods", Familia::Modificadores,
         [](ubixsave_t *h, Componente_t *) {
             InputEvt_t *evt = inputevt_crea(FALSO, CIERTO, CIERTO);
             inputevt_graba(evt, h);
             inputevt_destruye(&evt);
         },
         "mods=011"},
        {"accion", Familia::Accion,
         [](ubixsave_t *h, Componente_t *comp) {
             EventoAccion_t *evt = evtaccion_creaConMenu(comp, MENU, FALSO);
             // The chain is stopped and the event was made with FALSO, yet the record gives
             // cadena=1 and codigo=1: a replayed event starts afresh.
             evtaccion_noContinuarEncadenamiento(evt);
             evtaccion_graba(evt, h);
             evtaccion_destruye(&evt);
         },
         "accion cadena=1 codigo=1"},
        {"itsel", Familia::ItSel,
         [](ubixsave_t *h, Componente_t *comp) {
             // The destination index lies above 2147483647, so passing through a signed 32-bit
             // number anywhere on the way would change the printed value.
             EventoItSel_t *evt = evtitsel_crea(comp, 10, 11, 4000000000u, 13, ITSEL_SELECCIONADO, 1, FALSO);
             evtitsel_graba(evt, h);
             evtitsel_destruye(&evt);
         },
         "itsel 10,11->4000000000,13 estado=0 borrando=1 cadena=1 codigo=1"},
        {"itsel: the deselection around an acceptance", Familia::ItSel,
         [](ubixsave_t *h, Componente_t *comp) {
             // The destination holds the largest value, 4294967295, which must come back unchanged
             // and not be taken for an error, together with the removal word 2.
             EventoItSel_t *evt = evtitsel_crea(comp, 2, 0, UB_ULONG_MAX, UB_ULONG_MAX, ITSEL_DESELECCIONADO, 2, CIERTO);
             evtitsel_graba(evt, h);
             evtitsel_destruye(&evt);
         },
         "itsel 2,0->4294967295,4294967295 estado=1 borrando=2 cadena=1 codigo=1"},
        {"raton: the screen position is the event's own point", Familia::Raton,
         [](ubixsave_t *h, Componente_t *comp) {
             InputEvt_t *mods = inputevt_crea(CIERTO, CIERTO, FALSO);
             EventoRaton_t *evt = evtraton_crea(comp, 4, 1, -7, 300, 0, mods, FALSO);
             // Consuming the event before it is recorded has no effect on the record; it reads
             // back with consumido=0.
             evtraton_consume(evt);
             evtraton_graba(evt, h);
             evtraton_destruye(&evt);
             inputevt_destruye(&mods);
         },
         "raton tipo=4 boton=1 en=-7,300 abs=-7,300 rueda=0 mods=110 consumido=0 codigo=1"},
        {"raton wheel", Familia::Raton,
         [](ubixsave_t *h, Componente_t *comp) {
             InputEvt_t *mods = inputevt_crea(FALSO, FALSO, FALSO);
             EventoRaton_t *evt = evtraton_crea(comp, 10, 0, 1, 2, 360, mods, FALSO);
             evtraton_graba(evt, h);
             evtraton_destruye(&evt);
             inputevt_destruye(&mods);
         },
         "raton tipo=10 boton=0 en=1,2 abs=1,2 rueda=360 mods=000 consumido=0 codigo=1"},
        {"tecla", Familia::Tecla,
         [](ubixsave_t *h, Componente_t *comp) {
             InputEvt_t *mods = inputevt_crea(FALSO, FALSO, CIERTO);
             EventoTecla_t *evt = evttecla_crea(comp, 3, L'\x00F1', 0xC0, &mods);
             // This sets both consumed marks, and the expected "consumido=00" shows that neither
             // is stored. The key code 0xC0 appears in decimal as 192.
             evttecla_consumePorControl(evt);
             evttecla_graba(evt, h);
             evttecla_destruye(&evt);
         },
         "tecla tipo=3 char=U+f1 code=192 mods=001 consumido=00 codigo=1"},
        {"vent", Familia::Ventana,
         [](ubixsave_t *h, Componente_t *) {
             // The two flags come back the other way round from how they were given, codigo=1 and
             // cierre=0, because the record holds neither and the reader supplies both.
             EventoVentana_t *evt = evtvent_creaSimple(DIALOGO, EVTVENT_MINIMIZADA, FALSO, CIERTO);
             evtvent_graba(evt, h);
             evtvent_destruye(&evt);
         },
         "vent EVTVENT_MINIMIZADA cadena=1 codigo=1 cierre=0"},
    };

    for (const Caso &caso : casos) {
        // Memory (binary) handle.
        fichmem_t *fm = escribe([&](ubixsave_t *h) { caso.graba(h, comp_); });
        // The event was recorded for comp_ and is read for otro_. The check inside lee thus shows
        // that the component comes from the caller and that nothing in the record ties it to the
        // first one.
        EXPECT_EQ(caso.esperado, lee_bytes(caso.familia, fichmem_datos(fm), fichmem_tamanyo(fm), otro_))
            << caso.nombre;
        fichmem_destruye(&fm);

        // Text handle over a file, as a session stream may be.
        FILE *f = std::tmpfile();
        // Fatal, because everything below works on this file.
        ASSERT_NE(nullptr, f);
        ubixsave_t *h = ubixsave_registra_txt(f, CIERTO);
        caso.graba(h, comp_);
        // Releasing the handle leaves the FILE open, so the same stream can be rewound and given
        // to a second handle, and is closed by fclose at the end.
        ubixsave_libera(&h);
        std::rewind(f);
        h = ubixsave_registra_txt(f, CIERTO);
        // lee is called directly, so the check for unread bytes doesn't apply to the text form.
        // Instead the handle must still be free of errors after the read.
        EXPECT_EQ(caso.esperado, lee(caso.familia, h, otro_)) << caso.nombre << " (text)";
        EXPECT_EQ(FALSO, ubixsave_hay_error(h));
        ubixsave_libera(&h);
        std::fclose(f);
    }
}

TEST_F(EventosTest, DamagedRecordsAreRefused)
{
    // Each entry has one thing wrong and is otherwise well formed, so the refusal can be put down
    // to that value. Limits are tested right at the edge: a wheel of 12000 is accepted in
    // registros_validos, 12001 and -12001 are refused here; mouse kind 10 is accepted and 11
    // refused.
    Registro casos[] = {
        {"mods newer version", Familia::Modificadores, [](ubixsave_t *h) { graba_mods(h, 1, FALSO, FALSO, FALSO); }},
        {"mods flag not 0/1", Familia::Modificadores,
         [](ubixsave_t *h) {
             // The flags are written as raw bytes instead of with ubixsave_graba_bool, so that the
             // control flag can hold a 2. The ones around it are valid.
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_uchar(2, h);
             ubixsave_graba_uchar(0, h);
         }},
        {"accion newer version", Familia::Accion, [](ubixsave_t *h) { ubixsave_graba_uchar(1, h); }},
        {"itsel newer version", Familia::ItSel, [](ubixsave_t *h) { graba_itsel_v2(h, 3, 0, 0); }},
        {"itsel state 2", Familia::ItSel, [](ubixsave_t *h) { graba_itsel_v2(h, 2, 2, 0); }},
        {"itsel borrandoItem 3", Familia::ItSel, [](ubixsave_t *h) { graba_itsel_v2(h, 2, 0, 3); }},
        {"itsel v0 state 7", Familia::ItSel,
         [](ubixsave_t *h) {
             // The state is checked in the oldest layout too, not only in the current one.
             ubixsave_graba_uchar(0, h);
             ubixsave_graba_ulong(4, h);
             ubixsave_graba_ulong(2, h);
             ubixsave_graba_ushort(7, h);
         }},
        {"raton newer version", Familia::Raton, [](ubixsave_t *h) { graba_raton_v1(h, 2, 0, 0, 0, 1, 1); }},
        {"raton kind 0", Familia::Raton, [](ubixsave_t *h) { graba_raton_v1(h, 1, 0, 0, 0, 1, 0); }},
        {"raton kind 11", Familia::Raton, [](ubixsave_t *h) { graba_raton_v1(h, 1, 0, 0, 0, 1, 11); }},
        {"raton wheel beyond the limit", Familia::Raton,
         [](ubixsave_t *h) { graba_raton_v1(h, 1, 0, 0, 12001, 0, 10); }},
        {"raton wheel beyond the negative limit", Familia::Raton,
         [](ubixsave_t *h) { graba_raton_v1(h, 1, 0, 0, -12001, 0, 10); }},
        {"raton modifiers of a newer version", Familia::Raton,
         [](ubixsave_t *h) {
             // The outer record is valid up to its last part; only the nested modifiers carry an
             // unknown version. That failure has to refuse the whole mouse event and not leave it
             // without modifiers.
             ubixsave_graba_uchar(1, h);
             ubixsave_graba_long(0, h);
             ubixsave_graba_long(0, h);
             ubixsave_graba_long(0, h);
             ubixsave_graba_ushort(1, h);
             ubixsave_graba_ushort(1, h);
             graba_mods(h, 1, FALSO, FALSO, FALSO);
         }},
        {"tecla newer version", Familia::Tecla, [](ubixsave_t *h) { graba_tecla_v1(h, 2, L'a', 65, 1); }},
        {"tecla kind 0", Familia::Tecla, [](ubixsave_t *h) { graba_tecla_v1(h, 1, L'a', 65, 0); }},
        {"tecla kind 4", Familia::Tecla, [](ubixsave_t *h) { graba_tecla_v1(h, 1, L'a', 65, 4); }},
        {"vent newer version", Familia::Ventana, [](ubixsave_t *h) { graba_vent(h, 1, 0); }},
        {"vent kind 8", Familia::Ventana, [](ubixsave_t *h) { graba_vent(h, 0, 8); }},
        {"empty", Familia::Raton, [](ubixsave_t *) {}},
    };
    for (const Registro &caso : casos) {
        fichmem_t *fm = escribe(caso.graba);
        EXPECT_EQ(caso.esperado, lee_bytes(caso.familia, fichmem_datos(fm), fichmem_tamanyo(fm), comp_))
            << caso.nombre;
        fichmem_destruye(&fm);
    }
}

TEST_F(EventosTest, TruncatedRecordsAreRefused)
{
    for (const Registro &registro : registros_validos()) {
        fichmem_t *fm = escribe(registro.graba);
        // Each length short of the full one is tried, starting with an empty file. The full length
        // is left out because it reads correctly. The action record holds only its version, so the
        // empty file is its single cut.
        for (size_t tamanyo = 0; tamanyo < fichmem_tamanyo(fm); tamanyo++)
            EXPECT_EQ("NULL", lee_bytes(registro.familia, fichmem_datos(fm), tamanyo, comp_))
                << registro.nombre << " cut at byte " << tamanyo;
        fichmem_destruye(&fm);
    }
}

TEST_F(EventosTest, TruncatedRecordReadWhileTrappedLeavesNothingBehind)
{
    for (const Registro &registro : registros_validos()) {
        fichmem_t *fm = escribe(registro.graba);
        for (size_t tamanyo = 0; tamanyo < fichmem_tamanyo(fm); tamanyo++) {
            fichmem_t *corto = fichmem_crea_con_datos(fichmem_datos(fm), tamanyo);
            ubixsave_t *h = ubixsave_fichmem_para_lectura(corto);
            // Counted after the memory file and the handle exist, so that the comparison below
            // covers only what the read itself allocates.
            size_t bloques = ubixspy_bloques_vivos();

            int codigo = 0;
            std::string leido;
            // From here until the matching reset, a failed read is trapped by leaving through an
            // exception instead of returning a refused record. The mode is shared state, so it is
            // switched off again before the checks, whether or not the read threw.
            ubixio_set_lecturas_trapables();
            trapable_contexto_t *ctx = trapable_nousar_try_catch_INI(CIERTO, &codigo);
            try {
                leido = lee(registro.familia, h, comp_);
            } catch (...) {
                // The context recognises its own exceptions. Any other is passed on, so that an
                // unrelated failure isn't counted as a truncated read.
                if (!trapable_nousar_ChequeaExcepcion(ctx))
                    throw;
                // Deals with what was opened inside the trapped context. h was opened before it
                // and is closed separately further down.
                ubixio_cierra_ficheros_abierto_en_contexto_trapable();
                leido = "trapped";
            }
            trapable_nousar_try_catch_END(&ctx);
            ubixio_reset_lecturas_trapables();

            // The code starts at 0 and must have become 1, which shows that the failure was
            // trapped. If it wasn't, the message tells what came back instead, for instance "NULL"
            // for an ordinary refusal.
            EXPECT_EQ(1, codigo) << registro.nombre << " cut at byte " << tamanyo << " gave " << leido;
            // An event may be half built when the read breaks off, for example a mouse event cut
            // inside its modifiers. Whatever was allocated by then must be gone, although the
            // exception skipped the normal end of the reader.
            EXPECT_EQ(bloques, ubixspy_bloques_vivos()) << registro.nombre << " cut at byte " << tamanyo;
            // The handle and the short file are released after the count, since they were included
            // in the number it is compared with.
            ubixsave_cierra_fichmem_para_lectura(&h);
            fichmem_destruye(&corto);
        }
        fichmem_destruye(&fm);
    }
}

} // namespace
