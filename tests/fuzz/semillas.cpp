// Writes the seed inputs of every fuzz target into <folder>/<target>/, made by
// the project's own writers: the events' graba functions (binary and text
// handles), the toolkit's save of the settings sets on the headless layer, and
// the serialisation companion for the older layouts that no writer of today
// produces and for the appearance settings file, which the library only reads.
//
// usage: fuzz_semillas <folder>
#include "fuzz_comun.h"
#include "insello_comun.h"
#include "../support/base/vst_muestras_imagen.h"

#include <headless/headless.h>
#include <vestrol/evtaccion.h>
#include <vestrol/evtitsel.h>
#include <vestrol/evtraton.h>
#include <vestrol/evttecla.h>
#include <vestrol/evtvent.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/idorden.h>
#include <vestrol/imagen.h>
#include <vestrol/inputevt.h>
#include <vestrol/sesevt.h>
#include <vestrol/sesiones.h>
#include <vestrol/tipofont.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include "../../lists/listaclip.h"

#include <companions/escal.h>
#include <companions/arr.h>
#include <companions/base64.h>
#include <companions/fichconf.h>
#include <companions/fichmem.h>
#include <companions/ubatexit.h>
#include <companions/ubixio.h>
#include <companions/ubixsave.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/ubixxml.h>
#include <companions/ubjson2.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// main sets this from its argument before the first call of semilla, which builds its paths on it.
std::filesystem::path s_salida;

// The target and the name together make the path, so two seeds of one target need different names.
// bytes is a std::string, so a plain C string passed here stops at its first zero byte; seeds that
// hold zeros are built with an explicit length.
void semilla(const char *objetivo, const char *nombre, const std::string &bytes)
{
    std::filesystem::path carpeta = s_salida / objetivo;
    std::filesystem::create_directories(carpeta);
    vstfuzz::escribe_fichero(carpeta / nombre, bytes);
}

// Runs graba on a writer in memory and returns what it stored. Closing the writer yields the
// memory file, whose bytes are copied before it is destroyed.
std::string en_memoria(const std::function<void(ubixsave_t *)> &graba)
{
    ubixsave_t *w = ubixsave_fichmem_para_escritura();
    graba(w);
    fichmem_t *fm = ubixsave_cierra_fichmem_para_escritura(&w);
    std::string bytes(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
    fichmem_destruye(&fm);
    return bytes;
}

// Text counterpart of en_memoria, which goes through a temporary file because the text serialiser
// is registered on a FILE. campos is passed on to that serialiser and tells apart the two text
// forms that semillas_ubixsave stores.
std::string en_texto(const std::function<void(ubixsave_t *)> &graba, UBBOOL campos = CIERTO)
{
    FILE *f = std::tmpfile();
    ubixsave_t *w = ubixsave_registra_txt(f, campos);
    graba(w);
    // Releasing the serialiser leaves f open: it is still read below and closed at the end.
    ubixsave_libera(&w);
    std::string bytes;
    // The C library asks for a repositioning call between writing and reading on one stream;
    // rewind is that call and also returns to the first byte.
    std::rewind(f);
    // c is an int so that a stored byte 0xFF, which reads as 255, is not taken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;)
        bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

// One event in binary and in text form.
void evento(const char *objetivo, const char *nombre, const std::function<void(ubixsave_t *)> &graba)
{
    // graba runs twice, once for each form, so it must give the same result both times. Callers
    // either create and destroy their objects inside it or capture one that outlives both runs.
    semilla(objetivo, (std::string(nombre) + ".bin").c_str(), en_memoria(graba));
    semilla(objetivo, (std::string(nombre) + ".txt").c_str(), en_texto(graba));
}

// Stores a modifiers record by hand: its own version byte, then three flags. The version 0 mouse
// and key seeds end with one, nested after their own fields.
void mods(ubixsave_t *h, unsigned char version, UBBOOL s, UBBOOL c, UBBOOL a)
{
    ubixsave_graba_uchar(version, h);
    ubixsave_graba_bool(s, h);
    ubixsave_graba_bool(c, h);
    ubixsave_graba_bool(a, h);
}

// Borrows comp, which main creates and destroys. The lambdas capture it by reference, which holds
// because evento runs them before it returns.
void semillas_eventos(Componente_t *comp)
{
    // Just the address of marcador is used: it gives the window events a dialog pointer that is
    // not null without building a dialog.
    int marcador;
    Dialogo_t *dialogo = reinterpret_cast<Dialogo_t *>(&marcador);

    evento("inputevt", "shift-alt", [](ubixsave_t *h) {
        InputEvt_t *e = inputevt_crea(CIERTO, FALSO, CIERTO);
        inputevt_graba(e, h);
        inputevt_destruye(&e);
    });
    evento("evtaccion", "accion", [&](ubixsave_t *h) {
        EventoAccion_t *e = evtaccion_crea(comp, FALSO);
        evtaccion_graba(e, h);
        evtaccion_destruye(&e);
    });
    evento("evtitsel", "deleting", [&](ubixsave_t *h) {
        // 4000000000 is above 2147483647, the largest signed 32-bit value, so this index keeps its
        // value only when it is handled as unsigned.
        EventoItSel_t *e = evtitsel_crea(comp, 10, 11, 4000000000u, 13, ITSEL_DESELECCIONADO, 1, FALSO);
        evtitsel_graba(e, h);
        evtitsel_destruye(&e);
    });
    // Older layouts, as their writers laid them out.
    evento("evtitsel", "v0", [](ubixsave_t *h) {
        // Version 0 has two numbers between the version byte and the selection state, where
        // version 1 below has four.
        ubixsave_graba_uchar(0, h);
        ubixsave_graba_ulong(4, h);
        ubixsave_graba_ulong(2, h);
        ubixsave_graba_ushort(ITSEL_SELECCIONADO, h);
    });
    evento("evtitsel", "v1", [](ubixsave_t *h) {
        ubixsave_graba_uchar(1, h);
        for (ubulong i : {7u, 0u, 9u, 5u})
            ubixsave_graba_ulong(i, h);
        ubixsave_graba_ushort(ITSEL_SELECCIONADO, h);
    });
    evento("evtraton", "wheel", [&](ubixsave_t *h) {
        InputEvt_t *m = inputevt_crea(FALSO, CIERTO, FALSO);
        EventoRaton_t *e = evtraton_crea(comp, 10, 0, 120, 45, -240, m, FALSO);
        evtraton_graba(e, h);
        evtraton_destruye(&e);
        inputevt_destruye(&m);
    });
    evento("evtraton", "wheel-limit", [&](ubixsave_t *h) {
        InputEvt_t *m = inputevt_crea(CIERTO, CIERTO, CIERTO);
        // The smallest 32-bit integer is written as -2147483647 - 1 because 2147483648 does not
        // fit an int, so the minus sign would be applied to a wider type. The next argument is the
        // largest one.
        EventoRaton_t *e = evtraton_crea(comp, 10, 1, -2147483647 - 1, 2147483647, 12000, m, FALSO);
        evtraton_graba(e, h);
        evtraton_destruye(&e);
        inputevt_destruye(&m);
    });
    evento("evtraton", "v0", [](ubixsave_t *h) {
        // Version byte, two signed numbers, two 16-bit numbers and then the nested modifiers with
        // a version byte of their own.
        ubixsave_graba_uchar(0, h);
        ubixsave_graba_long(-15, h);
        ubixsave_graba_long(33, h);
        ubixsave_graba_ushort(3, h);
        ubixsave_graba_ushort(8, h);
        mods(h, 0, FALSO, FALSO, CIERTO);
    });
    evento("evttecla", "euro", [&](ubixsave_t *h) {
        InputEvt_t *m = inputevt_crea(CIERTO, FALSO, FALSO);
        // evttecla_crea gets the address of m and no inputevt_destruye follows, unlike the mouse
        // events above, where m is passed by value and destroyed here.
        EventoTecla_t *e = evttecla_crea(comp, 3, L'\x20AC', 69, &m);
        evttecla_graba(e, h);
        evttecla_destruye(&e);
    });
    evento("evttecla", "v0", [](ubixsave_t *h) {
        ubixsave_graba_uchar(0, h);
        // Version 0 stores the character in 8 bits, while the event above is created from a wide
        // one, here the euro sign.
        ubixsave_graba_char('q', h);
        ubixsave_graba_ulong(81, h);
        ubixsave_graba_ushort(3, h);
        mods(h, 0, FALSO, CIERTO, CIERTO);
    });
    evento("evtvent", "minimised", [&](ubixsave_t *h) {
        // The two flags are the other way round in the help seed below, so between them the seeds
        // store both flags set and clear.
        EventoVentana_t *e = evtvent_creaSimple(dialogo, EVTVENT_MINIMIZADA, FALSO, CIERTO);
        evtvent_graba(e, h);
        evtvent_destruye(&e);
    });
    evento("evtvent", "help", [&](ubixsave_t *h) {
        EventoVentana_t *e = evtvent_creaSimple(dialogo, EVTVENT_AYUDA, CIERTO, FALSO);
        evtvent_graba(e, h);
        evtvent_destruye(&e);
    });
}

// ---- Settings files ----

std::filesystem::path ruta_temporal(const wchar_t *nombre)
{
    // Folder and name of a settings file as the toolkit saves it; guardado_por_el_toolkit reads it
    // back from this path.
    return vstfuzz::carpeta_temp() / std::filesystem::path(nombre);
}

// The file the toolkit saves at shut-down after anota stored its changes.
std::string guardado_por_el_toolkit(const wchar_t *nombre, const std::function<void()> &anota)
{
    // Two seeds may share one settings file name, as both of cfgvent do. Removing the file first
    // keeps entries of an earlier seed or run out of this one.
    std::filesystem::remove(ruta_temporal(nombre));
    headless_reinicia();
    // A toolkit of its own is started and closed for each settings file, so the caller must have
    // none running; main closes its own before it calls semillas_configuracion.
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    anota();
    // The file is written during this call, so the reading has to come after it.
    toolkit_finaliza(&tk);
    headless_reinicia();
    std::string bytes = vstfuzz::lee_fichero(ruta_temporal(nombre));
    std::filesystem::remove(ruta_temporal(nombre));
    return bytes;
}

// A settings file of an older header version, written through the companion.
std::string con_cabecera(const char *tag, unsigned short version, const std::function<void(ubixsave_t *)> &cuerpo)
{
    // The scratch name is shared with semillas_ubixsave. Both remove the file when they are done,
    // and neither runs inside the other.
    std::filesystem::path ruta = vstfuzz::carpeta() / "cabecera";
    std::wstring ruta_u = ruta.wstring();
    wchar_t *tag_u = unicode_convierte_ANSI_a_UNICODE(tag);
    // The tag goes in twice, as 8-bit and as wide text, and the wide copy is freed as soon as the
    // file is open.
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ruta_u.c_str(), tag, tag_u, version);
    widestr_destruye(&tag_u);
    ubixsave_t *h = ubixsave_registra_bin(f);
    cuerpo(h);
    // The serialiser is released first, then the file is closed, and the bytes are read last, when
    // nothing can still be waiting in the stream's buffer.
    ubixsave_libera(&h);
    ubixbin_cierra_fichero_abierto_para_escritura(&f);
    std::string bytes = vstfuzz::lee_fichero(ruta);
    std::filesystem::remove(ruta);
    return bytes;
}

// Builds an array with the values in the order given. The caller owns it and must free it with
// arr_DestruyeDouble.
ArrDouble *fracciones(std::initializer_list<double> valores)
{
    ArrDouble *arr = arr_CreaDouble(0);
    for (double v : valores)
        arr_AppendDouble(arr, v);
    return arr;
}

// Must run with no toolkit alive, since guardado_por_el_toolkit starts its own for each file.
void semillas_configuracion()
{
    semilla("cfgvent", "three", guardado_por_el_toolkit(L"paneles3.cfg", [] {
        toolkit_cfgvent_guarda("dlg.main", 100, 80, FALSO, 800, 600, FALSO, CIERTO);
        toolkit_cfgvent_guarda("dlg.find", -40, 12, CIERTO, 320, 200, FALSO, FALSO);
        toolkit_cfgvent_guarda("z", 0, 0, FALSO, 0, 0, CIERTO, FALSO);
    }));
    // Every value at its limit: a step of a mutation crosses it.
    semilla("cfgvent", "limits", guardado_por_el_toolkit(L"paneles3.cfg", [] {
        toolkit_cfgvent_guarda("dlg.max", 9999, -9999, CIERTO, 9999, 9999, CIERTO, CIERTO);
        toolkit_cfgvent_guarda("dlg.min", -9999, 9999, FALSO, 0, 0, FALSO, FALSO);
    }));
    semilla("cfgvent", "header-v2", con_cabecera("Panel.cfg", 2, [](ubixsave_t *h) {
        // One entry follows this count: a name, two signed numbers, a flag, two unsigned numbers
        // and a last flag.
        ubixsave_graba_ulong(1, h);
        ubixsave_graba_cadena("dlg.v2", h);
        ubixsave_graba_long(5, h);
        ubixsave_graba_long(6, h);
        ubixsave_graba_bool(CIERTO, h);
        ubixsave_graba_ulong(640, h);
        ubixsave_graba_ulong(480, h);
        ubixsave_graba_bool(FALSO, h);
    }));
    semilla("cfgvent", "header-v0", con_cabecera("Panel.cfg", 0, [](ubixsave_t *h) {
        // The version 0 entry is the one of version 2 without the flag between the signed and the
        // unsigned numbers.
        ubixsave_graba_ulong(1, h);
        ubixsave_graba_cadena("dlg.v0", h);
        ubixsave_graba_long(5, h);
        ubixsave_graba_long(6, h);
        ubixsave_graba_ulong(640, h);
        ubixsave_graba_ulong(480, h);
        ubixsave_graba_bool(CIERTO, h);
    }));

    semilla("cfgdispporc", "limits", guardado_por_el_toolkit(L"dispporc2_01.cfg", [] {
        // 0 and 1 are the ends of the fraction range; 1.0001 and -0.0001 lie just outside it, so a
        // small change of a stored number moves it across an end. The whole negative values are
        // also used beside plain fractions in the next seed.
        ArrDouble *a = fracciones({0., 1., -1., -2., -10., 1.0001, -0.0001});
        toolkit_cfgdispporc_guarda("split.limits", a);
        arr_DestruyeDouble(&a);
    }));
    semilla("cfgdispporc", "two", guardado_por_el_toolkit(L"dispporc2_01.cfg", [] {
        ArrDouble *a = fracciones({0.25, -10., 0.75});
        ArrDouble *b = fracciones({-1., -2., 1.});
        toolkit_cfgdispporc_guarda("split.h", a);
        toolkit_cfgdispporc_guarda("split.v", b);
        arr_DestruyeDouble(&a);
        arr_DestruyeDouble(&b);
    }));

    semilla("cfgpnvisib", "three", guardado_por_el_toolkit(L"pnvisib_01.cfg", [] {
        toolkit_anotaConfiguracionVisiblidadPanel("panel.a", CIERTO);
        toolkit_anotaConfiguracionVisiblidadPanel("panel.b", FALSO);
        toolkit_anotaConfiguracionVisiblidadPanel("panel.c", CIERTO);
    }));

    // Version, dark mode (version 1 on), own size, points.
    semilla("cfgprogfont", "v1", en_memoria([](ubixsave_t *h) {
        ubixsave_graba_uchar(1, h);
        ubixsave_graba_bool(CIERTO, h);
        ubixsave_graba_bool(CIERTO, h);
        ubixsave_graba_ulong(12, h);
    }));
    semilla("cfgprogfont", "v1-smallest", en_memoria([](ubixsave_t *h) {
        ubixsave_graba_uchar(1, h);
        ubixsave_graba_bool(FALSO, h);
        ubixsave_graba_bool(CIERTO, h);
        ubixsave_graba_ulong(1, h);
    }));
    semilla("cfgprogfont", "v0", en_memoria([](ubixsave_t *h) {
        ubixsave_graba_uchar(0, h);
        ubixsave_graba_bool(CIERTO, h);
        ubixsave_graba_ulong(72, h);
    }));
}

// ---- Serialisation primitives: a script and the data its writers store ----

void graba_todo(ubixsave_t *h)
{
    // The sixteen writes of this function stand in the order of the operations 0 to 15 that guion
    // lists. Adding, removing or moving one here means changing guion too, or script and data no
    // longer correspond.
    ubixsave_graba_uchar(0xE9, h);
    // The comma, and the tab and backslash in the string further down, are characters that a text
    // form may have to tell from its own punctuation.
    ubixsave_graba_char(',', h);
    ubixsave_graba_wchar(L'\x20AC', h);
    ubixsave_graba_bool(CIERTO, h);
    ubixsave_graba_short(-12345, h);
    ubixsave_graba_ushort(65535, h);
    ubixsave_graba_long(-2147483647 - 1, h);
    ubixsave_graba_ulong(4000000000u, h);
    ubixsave_graba_double(-0.1, h);
    ubixsave_graba_cadena("a\tb\\c", h);
    // U+1F600 lies outside the 16-bit range: it takes two units where wchar_t has 16 bits, as on
    // Windows, and one where it has 32.
    ubixsave_graba_cadena_unicode(L"\x00F1and\x00FA \U0001F600", h);
    // The length is passed apart because the data begins with a zero byte. The same 3 stands in
    // the high half of operation 11 in guion.
    ubixsave_graba_buffer("\x00\x01\x02", 3, h);
    // Negative zero compares equal to zero and differs from it in the sign bit, so a loss of the
    // sign shows only when the bits or the sign are examined.
    ArrDouble *d = fracciones({1.5, -0.0});
    ubixsave_graba_arr_double(d, h);
    arr_DestruyeDouble(&d);
    ArrULong *u = arr_CreaULong(0);
    arr_AppendULong(u, 7);
    ubixsave_graba_arr_ulong(u, h);
    arr_DestruyeULong(&u);
    ArrPuntero *p = arr_CreaPuntero(0);
    // The casts drop const to suit the array's element type; the literals are just read. The array
    // does not own them, as it is destroyed without any function for its elements.
    arr_AppendPuntero(p, const_cast<char *>("uno"));
    // A null element makes the callback pass a null string to the writer, so the array holds one
    // present and one absent text.
    arr_AppendPuntero(p, nullptr);
    ubixsave_graba_arr_punteros(p, h, [](const void *e, ubixsave_t *w) {
        ubixsave_graba_cadena(static_cast<const char *>(e), w);
    });
    arr_DestruyePuntero(&p);
    // The same variable is used again for the wide strings, after the first array has been
    // destroyed.
    p = arr_CreaPuntero(0);
    arr_AppendPuntero(p, const_cast<wchar_t *>(L"dos"));
    ubixsave_graba_arr_punteros(p, h, [](const void *e, ubixsave_t *w) {
        ubixsave_graba_cadena_unicode(static_cast<const wchar_t *>(e), w);
    });
    arr_DestruyePuntero(&p);
}

// Builds the script that precedes the data: the mode byte, the number of operations and one byte
// for each of them, 18 bytes in all. Semillas_ubixsave puts the output of graba_todo right behind
// it.
std::string guion(uint8_t modo)
{
    std::string s;
    s += static_cast<char>(modo);
    // This count must match the limit of the loop and the number of writes in graba_todo.
    s += static_cast<char>(16);
    // The byte equals the operation number except for 11, the raw buffer, which carries its length
    // of 3 in the high four bits: (3 << 4) | 11 is 59, or 0x3B.
    for (int op = 0; op < 16; op++)
        s += static_cast<char>(op == 11 ? (3 << 4) | 11 : op);
    return s;
}

void semillas_ubixsave()
{
    // The mode in the script has to fit the form of the data behind it: 0 for binary, 1 for text
    // with fields, 2 for text without them.
    semilla("ubixsave", "binary", guion(0) + en_memoria(graba_todo));
    semilla("ubixsave", "text-fields", guion(1) + en_texto(graba_todo, CIERTO));
    semilla("ubixsave", "text-lines", guion(2) + en_texto(graba_todo, FALSO));
    // Mode 3 with header texts of up to 40 units.
    std::filesystem::path ruta = vstfuzz::carpeta() / "cabecera";
    std::wstring ruta_u = ruta.wstring();
    FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(ruta_u.c_str(), "fuzz",
                                                                                   L"descripci\x00F3n", 7);
    ubixsave_t *h = ubixsave_registra_bin(f);
    graba_todo(h);
    ubixsave_libera(&h);
    ubixbin_cierra_fichero_abierto_para_escritura(&f);
    // The mode takes the low two bits and the text length the six above: 3 | (40 << 2) is 163, or
    // 0xA3. Six bits hold lengths up to 63. The file is read after its close above, so it is
    // complete.
    semilla("ubixsave", "header", guion(3 | (40 << 2)) + vstfuzz::lee_fichero(ruta));
    std::filesystem::remove(ruta);
}

// ---- Font descriptions ----

void semillas_tipofont()
{
    // crea is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Descripcion {
        const char *nombre;
        TipoFont_t *(*crea)();
    };
    const Descripcion descripciones[] = {
        {"plain", [] { return tipofont_crea_con_charset(L"Arial", FALSO, FALSO, FALSO, FALSO, FALSO, 0, 0); }},
        {"styled", [] { return tipofont_crea_especial(L"Courier New", 12, CIERTO, CIERTO, CIERTO, CIERTO, CIERTO, CIERTO,
                                                      CIERTO, -179); }},
        {"symbol", [] { return tipofont_crea_con_charset(L"Symbol", CIERTO, FALSO, FALSO, FALSO, FALSO, 180, 238); }},
        {"wide-face", [] { return tipofont_crea_con_charset(L"\u00D1and\u00FA \u20AC,\t", FALSO, CIERTO, FALSO,
                                                            FALSO, FALSO, 90, 204); }},
    };
    for (const Descripcion &d : descripciones) {
        // One object serves both runs of the lambda inside evento and is destroyed after them.
        TipoFont_t *t = d.crea();
        evento("tipofont", d.nombre, [t](ubixsave_t *h) { tipofont_graba(t, h); });
        tipofont_destruye(&t);
    }
    // Version 0, as its writer laid it out: the face as 8-bit text.
    evento("tipofont", "v0", [](ubixsave_t *h) {
        ubixsave_graba_uchar(0, h);
        ubixsave_graba_cadena("Times New Roman", h);
        ubixsave_graba_ushort(7, h);
        for (UBBOOL b : {CIERTO, FALSO, CIERTO, FALSO, FALSO})
            ubixsave_graba_bool(b, h);
        ubixsave_graba_ulong(16, h);
        ubixsave_graba_long(-90, h);
        ubixsave_graba_ulong(0, h);
    });
}

// ---- Stored images ----

// Needs the toolkit: the image of the stored forms is built by its layer.
// The record as its writer lays it out comes first, for a layer without PNG.
void semillas_imagen()
{
    // sizeof gives the number of bytes only while VST_PNG_1X1 is a true array; with a pointer it
    // would give the size of the pointer. The text is used in three seeds and then freed.
    char *b64 = ubixstrhex_nousar_buffer_a_cadena_Base64(VST_PNG_1X1, sizeof(VST_PNG_1X1));
    semilla("base64", "png", b64);
    semilla("imagen_json", "layout",
            std::string("{\"version\":0,\"type_image\":\"png\",\"string_base64_image\":\"") + b64 + "\"}");
    semilla("imagen_xml", "layout",
            std::string("<imagen><stream>") + b64 + "</stream><tipo_imagen>7</tipo_imagen></imagen>");
    ubixstr_destruye(&b64);
    // Version, image type, number of bytes, bytes. The count must equal the length of the buffer
    // that follows.
    semilla("imagen_registro", "layout", en_memoria([](ubixsave_t *h) {
                ubixsave_graba_uchar(0, h);
                ubixsave_graba_ushort(IMAGEN_PNG, h);
                ubixsave_graba_ulong(sizeof(VST_PNG_1X1), h);
                ubixsave_graba_buffer(VST_PNG_1X1, sizeof(VST_PNG_1X1), h);
            }));

    fichmem_t *f = fichmem_crea_con_datos(VST_PNG_1X1, sizeof(VST_PNG_1X1));
    Imagen_t *png = imagen_construye(&f, IMAGEN_PNG);
    fichmem_destruye(&f);
    // The layer could not build the image. The hand-made layouts are stored by now and the memory
    // file is released, so leaving here loses only the seeds of the library's own writers.
    if (png == nullptr)
        return;
    semilla("imagen_registro", "png", en_memoria([png](ubixsave_t *h) { imagen_graba(png, h); }));
    ubjson2_nodo_t *objeto = ubjson2_crea_objeto();
    imagen_graba_json(png, objeto);
    char *json = ubjson2_escribe_texto(objeto);
    semilla("imagen_json", "png", json);
    ubixstr_destruye(&json);
    ubjson2_destruye(&objeto);
#ifdef UBCOMP_CON_XML
    ubixfxml_t *w = ubixfxml_crea_en_memoria();
    // The image writer fills a block that the caller opens and closes; the name is the root
    // element of the hand-made layout above.
    ubixfxml_graba_inicio_bloque(w, "imagen");
    imagen_graba_xml(png, w);
    ubixfxml_graba_fin_bloque(w, "imagen");
    char *xml = ubixfxml_cierra_en_memoria(&w);
    semilla("imagen_xml", "png", xml);
    ubixstr_destruye(&xml);
#endif
    imagen_destruye(&png);
}

// ---- Image files for the headless layer's readers ----

void pon16(std::string &b, uint32_t v)
{
    // Low byte first, and the bits above the low 16 are ignored: 3780, which is 0x0EC4, becomes C4
    // 0E.
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first, so 0x80FF0000 is stored as 00 00 FF 80, which a 32-bit bitmap reads as blue 0,
// green 0, red 255, alpha 128.
void pon32(std::string &b, uint32_t v)
{
    pon16(b, v & 0xFFFF);
    pon16(b, v >> 16);
}

// Copies by length, so zero bytes inside the resource survive.
std::string bytes_de_recurso(const DatosRecurso_t *datos)
{
    return std::string(reinterpret_cast<const char *>(datos->bytes), datos->tamanyo);
}

// An info header of 40 bytes (the layout every bitmap writer uses).
std::string info_bmp(int32_t ancho, int32_t alto, uint16_t bits, uint32_t compresion, uint32_t colores)
{
    // The fields add up to the 40 bytes that the first one declares: three of 4 bytes, two of 2
    // and six more of 4. The result holds the header alone; callers append palette, masks and
    // pixels.
    std::string b;
    pon32(b, 40);
    pon32(b, static_cast<uint32_t>(ancho));
    // A negative height marks rows stored from top to bottom. The cast keeps its bits: -2 becomes
    // 0xFFFFFFFE, stored as FE FF FF FF.
    pon32(b, static_cast<uint32_t>(alto));
    pon16(b, 1);
    pon16(b, bits);
    pon32(b, compresion);
    pon32(b, 0);
    pon32(b, 3780);
    pon32(b, 3780);
    pon32(b, colores);
    pon32(b, 0);
    return b;
}

// Puts the file header of 14 bytes before an info header and its data. The size field counts both:
// the 2 x 2 bitmap at 32 bits has 40 + 16 bytes behind the header, so it says 70.
std::string fichero_bmp(const std::string &info_y_datos)
{
    std::string b = "BM";
    pon32(b, static_cast<uint32_t>(14 + info_y_datos.size()));
    pon32(b, 0);
    pon32(b, 0);
    return b + info_y_datos;
}

// The built-in bitmaps and icons are the writers' files; bitmaps of other
// depths and compressions, cursors and PCX files have no writer here and are
// laid out by hand.
void semillas_lectores_imagen()
{
    struct {
        const char *nombre;
        Imagen_t *imagen;
    } incorporadas[] = {{"erronea", imagen_dame_imagen_erronea()}, {"blanco", imagen_dame_imagen_blanco()}};
    for (auto &i : incorporadas) {
        // An image can be null or give no memory file; in either case its seed is skipped.
        const fichmem_t *f = i.imagen != nullptr ? imagen_dameFichMem(i.imagen) : nullptr;
        if (f != nullptr)
            semilla("imagen_bmp", i.nombre,
                    std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f)));
        imagen_destruye_opcional(&i.imagen);
    }
    // Two by two pixels from top to bottom, with alpha 0x80, 0xFF, 0 and 0xFF. Rows of 8 bytes
    // need no padding, as bitmap rows fill up to a multiple of four.
    std::string p32 = info_bmp(2, -2, 32, 0, 0);
    for (uint32_t v : {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0xFFFFFFFFu})
        pon32(p32, v);
    semilla("imagen_bmp", "32_arriba_abajo", fichero_bmp(p32));
    std::string rle = info_bmp(4, 2, 8, 1, 2);
    // The palette of two colours, stored as blue, green, red and a zero: entry 0 is blue and entry
    // 1 is red.
    pon32(rle, 0x0000FF);
    pon32(rle, 0xFF0000);
    // 04 01 is a run of four pixels of colour 1 and 00 00 ends the line. 00 03 starts three
    // literal pixels, 01 00 01, with a zero to pad them to an even length. 00 02 01 00 moves one
    // pixel right, to the end of the line, and 00 01 ends the bitmap. The length is explicit
    // because of the zeros.
    rle += std::string("\x04\x01\x00\x00\x00\x03\x01\x00\x01\x00\x00\x02\x01\x00\x00\x01", 16);
    semilla("imagen_bmp", "rle8", fichero_bmp(rle));
    std::string campos = info_bmp(2, 1, 16, 3, 0);
    // Compression 3 puts the masks for red, green and blue, here of 5, 6 and 5 bits, between the
    // header and the pixels.
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
        pon32(campos, m);
    // Two pixels in one call: the low half, 0xF800, comes first and is pure red; 0x001F is pure
    // blue. Together they fill the row of 4 bytes.
    pon32(campos, 0x001FF800u);
    semilla("imagen_bmp", "campos_565", fichero_bmp(campos));

    semilla("imagen_ico", "ubixico", bytes_de_recurso(recurso_datos_ubixico()));
    semilla("imagen_ico", "vacio", bytes_de_recurso(recurso_datos_vacio()));
    semilla("imagen_ico", "checkon", bytes_de_recurso(recurso_datos_checkon()));
    semilla("imagen_ico", "ok", bytes_de_recurso(recurso_datos_ok()));

    // A cursor of 4 x 4 at 32 bits, hot spot (1, 2).
    std::string dib = info_bmp(4, 8, 32, 0, 0);
    for (int i = 0; i < 16; i++)
        pon32(dib, 0xFF00FF00u);
    // The mask has one bit for each pixel, and its rows are padded to 4 bytes: four rows make 16
    // bytes. All zero means no pixel is masked out.
    dib += std::string(16, '\0');
    std::string cur;
    // Six bytes of directory header: a reserved zero, type 2 for cursors and the number of images.
    pon16(cur, 0);
    pon16(cur, 2);
    pon16(cur, 1);
    cur += std::string("\x04\x04\x00\x00", 4);
    // In a cursor's entry these two fields hold the hot spot, where an icon has its planes and bit
    // depth.
    pon16(cur, 1);
    pon16(cur, 2);
    // The data is 40 + 64 + 16 = 120 bytes long and starts at 22, after the 6 bytes of header and
    // the 16 of the single entry.
    pon32(cur, static_cast<uint32_t>(dib.size()));
    pon32(cur, 22);
    semilla("imagen_cur", "verde", cur + dib);

    // PCX: 2 x 2 at 8 bits (a run over both lines, the palette after 12), and
    // 1 x 1 in three planes.
    auto cabecera_pcx = [](unsigned bits, unsigned ancho, unsigned alto, unsigned planos, unsigned porLinea) {
        // Fields that are not set stay zero. Sizes are stored as the last coordinate, size minus
        // one, and just the low byte is written, which is enough up to 256 pixels.
        std::string b(128, '\0');
        b[0] = 0x0A;
        b[1] = 5;
        b[2] = 1;
        b[3] = static_cast<char>(bits);
        b[8] = static_cast<char>(ancho - 1);
        b[10] = static_cast<char>(alto - 1);
        b[12] = 72;
        b[14] = 72;
        b[65] = static_cast<char>(planos);
        b[66] = static_cast<char>(porLinea);
        return b;
    };
    // C4 has its two top bits set, which marks a run, and the low six give its length: four pixels
    // of value 1, two for each line. 0x0C announces the palette of 256 colours with 3 bytes each,
    // 768 in all.
    std::string pcx8 = cabecera_pcx(8, 2, 2, 1, 2) + "\xC4\x01" + '\x0C' + std::string(768, '\x40');
    semilla("imagen_pcx", "8_bits", pcx8);
    // The three values are below 0xC0, so they stand for themselves and are not run lengths: one
    // byte for each plane.
    semilla("imagen_pcx", "24_bits", cabecera_pcx(8, 1, 1, 3, 1) + "\x10\x20\x30");

    semilla("imagen_jpeg", "16x8", std::string(reinterpret_cast<const char *>(VST_JPEG_16X8), sizeof(VST_JPEG_16X8)));
}

// Event records of panel sessions on the button "Boton_b" of the fuzz
// target's dialog: every stored version, and the payload of each family.
void semillas_sesevt(Componente_t *comp)
{
    // Writes a path of three steps. From version 3 on a step is an identifier record that includes
    // its order; before that the names come first and the orders follow as a list of their own,
    // written only if conOrdenes is set.
    auto pasos = [](ubixsave_t *h, unsigned char version, bool conOrdenes) {
        const char *ids[] = {"Dialogo_d", "Panel_p", "Boton_b"};
        ubixsave_graba_ulong(3, h);
        for (const char *id : ids) {
            if (version >= 3) {
                idorden_t *p = idorden_crea(id, 0);
                idorden_graba(p, h);
                idorden_destruye(&p);
            } else {
                ubixsave_graba_cadena(id, h);
            }
        }
        if (version < 3 && conOrdenes) {
            ubixsave_graba_ulong(3, h);
            for (int i = 0; i < 3; i++)
                ubixsave_graba_ulong(0, h);
        }
    };
    // Writes a whole event record in the layout of the given version. carga adds the payload of
    // the family at its place in the middle, and tipo must name the family that carga writes.
    // conArbol has no effect below version 2.
    auto registro = [pasos](ubixsave_t *h, unsigned char version, unsigned short tipo,
                            const std::function<void(ubixsave_t *)> &carga, bool conArbol) {
        ubixsave_graba_uchar(version, h);
        ubixsave_graba_ushort(tipo, h);
        pasos(h, version, true);
        // The text is wide from version 5 on and 8-bit before; the accented letter is used in the
        // wide form alone.
        if (version >= 5)
            ubixsave_graba_cadena_unicode(L"texto \u00f1", h);
        else
            ubixsave_graba_cadena("texto", h);
        // Version 4 adds a number between the text and the one that the earlier versions already
        // have.
        if (version >= 4)
            ubixsave_graba_ulong(2, h);
        ubixsave_graba_ulong(1, h);
        ubixsave_graba_double(0.5, h);
        ubixsave_graba_double(0.25, h);
        carga(h);
        // Since version 2 a flag tells whether a second path follows. The flag is written even
        // when it is false, and the path goes without the list of orders.
        if (version >= 2) {
            ubixsave_graba_bool(conArbol ? CIERTO : FALSO, h);
            if (conArbol)
                pasos(h, version, false);
        }
    };
    auto accion = [comp](ubixsave_t *h) {
        EventoAccion_t *e = evtaccion_crea(comp, FALSO);
        evtaccion_graba(e, h);
        evtaccion_destruye(&e);
    };
    // Goes up to the current version inclusive, so raising SESEVT_VERSION adds a seed by itself;
    // registro then needs the new layout as well, or that seed repeats the last one under a new
    // number.
    for (unsigned char version = 0; version <= SESEVT_VERSION; version++) {
        std::string nombre = "action-v" + std::to_string(version);
        evento("sesevt", nombre.c_str(),
               [&](ubixsave_t *h) { registro(h, version, EVT_ACCION, accion, version >= 2); });
    }
    evento("sesevt", "selection", [&](ubixsave_t *h) {
        registro(h, SESEVT_VERSION, EVT_SELECCION, [comp](ubixsave_t *w) {
            EventoItSel_t *e = evtitsel_crea(comp, 0, 0, 2, 1, ITSEL_SELECCIONADO, 0, FALSO);
            evtitsel_graba(e, w);
            evtitsel_destruye(&e);
        }, true);
    });
    evento("sesevt", "mouse", [&](ubixsave_t *h) {
        registro(h, SESEVT_VERSION, EVT_RATON, [comp](ubixsave_t *w) {
            InputEvt_t *m = inputevt_crea(CIERTO, FALSO, FALSO);
            EventoRaton_t *e = evtraton_crea(comp, 6, 1, 50, 20, 0, m, FALSO);
            // The modifiers can go before the event is stored: nothing below reads m again.
            inputevt_destruye(&m);
            evtraton_graba(e, w);
            evtraton_destruye(&e);
        }, false);
    });
    evento("sesevt", "key", [&](ubixsave_t *h) {
        registro(h, SESEVT_VERSION, EVT_TECLA, [comp](ubixsave_t *w) {
            InputEvt_t *m = inputevt_crea(FALSO, CIERTO, FALSO);
            EventoTecla_t *e = evttecla_crea(comp, 3, L'g', 0, &m);
            evttecla_graba(e, w);
            evttecla_destruye(&e);
        }, false);
    });
    evento("sesevt", "column", [&](ubixsave_t *h) {
        // The column event is stored with an empty payload.
        registro(h, SESEVT_VERSION, EVT_LISTA_COLUMNA, [](ubixsave_t *) {}, false);
    });
    evento("sesevt", "scale", [&](ubixsave_t *h) {
        registro(h, SESEVT_VERSION, EVT_CAMBIAESCALA, [](ubixsave_t *w) {
            escal_t *e = escal_crea(-10, 5, 30, 25, 0, 0, 400, 200);
            escal_graba(e, w);
            escal_destruye(&e);
        }, false);
    });
}

void semillas_idorden()
{
    // The orders include 0 and a number of five digits. The accented name is spelled as the two
    // UTF-8 bytes of its letter, so it does not depend on the encoding of the source.
    const struct {
        const char *nombre;
        const char *id;
        ubulong orden;
    } pasos[] = {{"first", "a", 0}, {"deep", "dialogo.panel.boton_aceptar", 99999}, {"accented", "pa\xC3\xB1o", 42}};
    for (const auto &p : pasos) {
        idorden_t *paso = idorden_crea(p.id, p.orden);
        evento("idorden", p.nombre, [paso](ubixsave_t *h) { idorden_graba(paso, h); });
        idorden_destruye(&paso);
    }
}

// Session arguments, control files, and streams recorded by the library (the
// session ends as the process's exit ends it, closing the file with 'F').
void semillas_sesiones()
{
    // No parameters at all, all the keys at once, a change of letter case and a port of 0.
    const char *demos[][2] = {{"bare", "/demo"},
                              {"every-key", "/demo:ip=10.0.0.2:puerto=4000:timeout=250:modo=r:puerto_demo=4001"},
                              {"mode", "/DEMO:Modo=g"},
                              {"bad-port", "/demo:puerto=0"}};
    for (const auto &d : demos)
        semilla("sesiones_demo", d[0], d[1]);
    // The first control text runs the letters straight into the file name and ends its line with
    // LF; the second gives the name a line of its own and uses CR LF.
    semilla("sesiones_control", "record", "GSsesion.ses\n");
    semilla("sesiones_control", "replay-with-pauses", "RC\r\nsesion.ses\r\n");

    for (const char *letras : {"GS", "GC"}) {
        std::filesystem::path sesion = vstfuzz::carpeta() / "semilla.ses";
        std::filesystem::remove(sesion);
        // The session takes its orders from this control file, so it has to exist before
        // sesiones_InicSesiones_u is called. The letters go straight before the path, as in the
        // record seed above.
        vstfuzz::escribe_fichero(vstfuzz::carpeta_temp() / "SESION.TXT", std::string(letras) + sesion.string());
        sesiones_InicSesiones_u(nullptr, nullptr, nullptr, nullptr);
        // Negative and fractional coordinates here, whole positive ones in the second call.
        sesiones_GrabaCursorSesion(-1.7, 2.9, 'A');
        // Adds binary data between two cursor records: the panel mark and one more byte.
        ubixsave_t *bin = sesiones_registra_ubixsave_bin();
        ubixsave_graba_uchar(sesiones_marca_panel(), bin);
        ubixsave_graba_uchar(0xAF, bin);
        sesiones_libera_ubixsave(&bin);
        sesiones_GrabaCursorSesion(1920, 1080, '1');
        sesiones_SesionCierraMain(nullptr, FALSO, CIERTO);
        // Running the exit work now ends the session inside the loop, so its file is closed before
        // it is read below and the next pass can start a new session.
        ubatexit_ejecuta_ahora();
        semilla("sesiones_flujo", letras[1] == 'C' ? "with-pauses" : "records", vstfuzz::lee_fichero(sesion));
    }
    // The two scale streams have the same shape and differ in the S record: the second has a
    // negative first number and 2 instead of 0 at the end.
    semilla("sesiones_flujo", "scales", "[2000000000]\tE\t1\t2\t3\t4\nS\t1\t2\t3\t4\t0\nF\t");
    semilla("sesiones_flujo", "scales-applied", "[2000000000]\tE\t1\t2\t3\t4\nS\t-5\t2\t3\t4\t2\nF\t");
}

// What the peer of a remote demonstration sends: the header and binary
// records, as the socket serialiser writes them.
void semillas_sesdemo()
{
    // A cursor record is the byte 'R' and three signed numbers; the state letter is passed as its
    // character code.
    auto cursor = [](ubixsave_t *h, ublong x, ublong y, ublong estado) {
        ubixsave_graba_uchar('R', h);
        ubixsave_graba_long(x, h);
        ubixsave_graba_long(y, h);
        ubixsave_graba_long(estado, h);
    };
    semilla("sesdemo", "cursors", en_memoria([&](ubixsave_t *h) {
                // The header is 12 characters, ten digits and two brackets, stored raw without a
                // closing zero. The other two seeds keep to that length.
                ubixsave_graba_buffer("[2000000000]", 12, h);
                cursor(h, 10, 20, 'A');
                cursor(h, -30, 1080, 'B');
                ubixsave_graba_uchar('C', h);
                ubixsave_graba_uchar('C', h);
                ubixsave_graba_uchar('F', h);
            }));
    semilla("sesdemo", "panel-marks", en_memoria([&](ubixsave_t *h) {
                ubixsave_graba_buffer("[2000000000]", 12, h);
                // The stream of this seed stops after a cursor record, without the closing 'F'
                // that the other two have.
                ubixsave_graba_uchar(sesiones_marca_panel(), h);
                ubixsave_graba_uchar(0xAF, h);
                cursor(h, 1, 2, '1');
            }));
    semilla("sesdemo", "old-header", en_memoria([&](ubixsave_t *h) {
                ubixsave_graba_buffer("[0000000000]", 12, h);
                cursor(h, 5, 6, '0');
                ubixsave_graba_uchar('F', h);
            }));
}

// Sealed frames of the peer in order (keep-alives among them), then the same
// with a frame replayed, two swapped, one cut, and one under the reader's key.
void semillas_insello()
{
    insello_sentido_t s = vstfuzz::sello_del_par();
    // The frames are sealed once and kept, so the replayed and swapped seeds reuse the very same
    // bytes and differ from the ordered one only in how the frames are put together.
    std::vector<std::string> t;
    for (size_t i = 0; i < 6; i++)
        t.push_back(vstfuzz::sella(&s, vstfuzz::dato_de_trama(i)));
    insello_sentido_t propio = vstfuzz::sello_propio();
    semilla("insello", "in-order", t[0] + t[1] + t[2] + t[3] + t[4] + t[5]);
    semilla("insello", "replayed", t[0] + t[1] + t[1] + t[2]);
    semilla("insello", "swapped", t[0] + t[2] + t[1]);
    // The second frame loses its last 3 bytes, while the one before it is whole.
    semilla("insello", "cut", t[0] + t[1].substr(0, t[1].size() - 3));
    semilla("insello", "own-key", vstfuzz::sella(&propio, vstfuzz::dato_de_trama(0)));
}

// The list's clipboard record (mode 0), the clipboard block around it
// (mode 1) and pasted text as UTF-16 (mode 2).
void semillas_listaclip()
{
    // Four combinations of the two flags, named one, one-titles, all and all-titles, and each is
    // stored as a bare record and as a block.
    for (UBBOOL todas : {FALSO, CIERTO})
        for (UBBOOL titulos : {FALSO, CIERTO}) {
            listaclip_info_t info = {todas, titulos};
            fichmem_t *fm = listaclip_graba_info(&info);
            std::string registro(reinterpret_cast<const char *>(fichmem_datos(fm)), fichmem_tamanyo(fm));
            fichmem_destruye(&fm);
            std::string nombre = std::string(todas ? "all" : "one") + (titulos ? "-titles" : "");
            // The mode byte is built with a count because a literal holding just a zero byte would
            // convert to an empty string.
            semilla("listaclip", ("record-" + nombre).c_str(), std::string(1, '\0') + registro);
            // The frame is the record's length in four bytes, low byte first. Just the first is
            // filled in, so the record has to stay under 256 bytes.
            std::string marco(4, '\0');
            marco[0] = static_cast<char>(registro.size());
            semilla("listaclip", ("block-" + nombre).c_str(), std::string(1, '\1') + marco + registro);
        }
    // Mixes the line ends CR LF, LF CR and a lone CR, and has an empty cell between two tabs,
    // semicolons in place of tabs and characters outside ASCII.
    const wchar_t *texto = L"A\tB\tC\r\n1\t\t3\r\n5;x;6\n\r\n\u00f1\u20ac\r";
    std::string utf16(1, '\2');
    for (const wchar_t *c = texto; *c != L'\0'; c++) {
        // One unit for each character, low byte first: the euro sign, 0x20AC, becomes AC 20. That
        // is right for characters up to 0xFFFF, so the text must keep to them.
        utf16.push_back(static_cast<char>(*c & 0xFF));
        utf16.push_back(static_cast<char>((*c >> 8) & 0xFF));
    }
    // The closing zero of the text, one unit of two bytes.
    utf16.append(2, '\0');
    semilla("listaclip", "text", utf16);
}

// Column order files: byte 0 the number of columns, then the file.
void semillas_lstord()
{
    // Version 1, three columns and then a name and a flag for each: c with 1, a with 0 and b with
    // 1.
    const char *ordenado = "1\n3\nc\n1\na\n0\nb\n1\n";
    semilla("lstord", "ordered", std::string(1, '\3') + ordenado);
    // The same file read for a list of two columns, one less than it names.
    semilla("lstord", "fewer-columns", std::string(1, '\2') + ordenado);
    // The count is the largest 32-bit unsigned number, while only two entries follow.
    semilla("lstord", "huge-count", std::string(1, '\3') + "1\n4294967295\nc\n1\na\n0\n");
    // Three columns are announced and the file ends after the first.
    semilla("lstord", "truncated", std::string(1, '\3') + "1\n3\nc\n1\n");
    semilla("lstord", "version-2", std::string(1, '\3') + "2\n1\na\n1\n");
    // In the file itself the first name has two backslashes and the second is a backslash and an
    // N; the lines end in CR LF.
    semilla("lstord", "escaped-ids", std::string(1, '\2') + "1\r\n2\r\n..\\\\x\r\n0\r\n\\N\r\n1\r\n");
}

// Frees the block that main hands to comp_crea as the button's item. The size of 1 must agree with
// the one main allocates.
void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    s_salida = argv[1];
    vstfuzz::carpeta();

    headless_reinicia();
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    // The events need a component but no real button, so its item is a block of one byte.
    // comp_destruye releases it through i_destruye_item.
    Componente_t *comp = comp_crea(IT_BOTON, ubixspy_nousar_malloc(1), L"texto", "evt", nullptr, i_destruye_item);
    semillas_eventos(comp);
    semillas_sesevt(comp);
    semillas_imagen();
    semillas_lectores_imagen();
    // The component goes before the toolkit it was created under, once the four groups above have
    // finished; the first two are handed it.
    comp_destruye(&comp);
    toolkit_finaliza(&tk);

    // From here on main has no toolkit open, which the settings group relies on because it starts
    // its own.
    semillas_configuracion();
    semillas_ubixsave();
    semillas_tipofont();
    semillas_idorden();
    semillas_sesiones();
    semillas_sesdemo();
    semillas_insello();
    semillas_listaclip();
    semillas_lstord();
    return 0;
}
