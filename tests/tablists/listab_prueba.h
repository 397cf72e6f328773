// Helpers of the tabulated-list tests: a small typed document (lines with a
// text, a tab level, a check box, a fold state and a group size, and a current
// line), the thirteen line behaviours over it, and a fixture that shows lists
// in a panel and records their selection events and native calls.
#pragma once

#include "toolkit/vst_test_toolkit.h"

#include <headless/headless_listab.h>
#include <vestrol/evtitsel.h>
#include <vestrol/listab.h>
#include <vestrol/panel.h>
#include <vestrol/rcpitsel.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <deque>
#include <vector>

namespace listabprueba {

// A default Linea sits at level 0, unchecked and unfolded, in a group of one, and may be deleted.
// nuevo sets just text and level, so a test changes the other fields on the document before it
// builds the list.
struct Linea {
    std::string texto;
    ubulong nivel = 0;
    bool marcada = false;   // its check box
    bool plegada = false;   // folded (only lines followed by deeper ones fold)
    ubulong grupo = 1;      // lines that go with it, itself included
    // Read by puede_borrar alone; borra erases the line whatever this says.
    bool borrable = true;
    bool panel = false;     // edited with a panel
    // Not owned. Copying a Documento copies the pointer and deleting one leaves the image alone,
    // so the test that made the image destroys it once.
    Imagen_t *icono = nullptr;
};

// In insertion mode the document shows one more line, an empty line at its end.
struct Documento {
    std::vector<Linea> lineas;
    ubulong actual = 0;
    // marca_linea of a line in this map makes the mapped line current instead
    // (a change of the document).
    std::map<ubulong, ubulong> redirige;
    // This switch and movible hold for the whole document: puede_copiar and puede_mover combine
    // them with the check that the line exists.
    bool copiable = true;
    bool movible = true;
    // Moved lines land only on even lines: the line under the pointer is
    // rounded down to one.
    bool pares = false;
};

inline Documento *doc(void *dato) { return static_cast<Documento *>(dato); }

// The caller owns the result. The fixture's editable and no_editable put it in documentos_, and
// TearDown deletes it from there.
inline Documento *nuevo(std::initializer_list<std::pair<const char *, ubulong>> lineas)
{
    Documento *d = new Documento;
    for (const auto &l : lineas) {
        Linea linea;
        linea.texto = l.first;
        linea.nivel = l.second;
        d->lineas.push_back(linea);
    }
    return d;
}

// Calls of the behaviours and of the document callbacks, "<callback> <line>".
inline std::vector<std::string> &llamadas()
{
    // A static inside an inline function is one object for the whole program, so the log outlives
    // a test and has to be cleared by SetUp or limpia.
    static std::vector<std::string> l;
    return l;
}
inline void anota(const std::string &s) { llamadas().push_back(s); }

// Clears the caller's pointer after the delete, so a second call with the same pointer deletes
// null and does nothing.
inline void destruye(void **dato)
{
    delete doc(*dato);
    *dato = nullptr;
}
// The copy constructor duplicates lines, current line, redirections and switches; the icon
// pointers are shared between both documents.
inline void *copia(void *dato) { return new Documento(*doc(dato)); }
// Compares just texts and levels. Two documents that differ in a check box, a fold, a group size
// or the current line still count as equal, so a test of acceptance must change a text or a level.
inline UBBOOL iguales(const void *a, const void *b)
{
    const Documento *x = static_cast<const Documento *>(a), *y = static_cast<const Documento *>(b);
    // Logged before any comparison, so a test can tell whether the list compared at all, whatever
    // the answer was.
    anota("iguales");
    if (x->lineas.size() != y->lineas.size())
        return FALSO;
    for (size_t i = 0; i < x->lineas.size(); i++)
        if (x->lineas[i].texto != y->lineas[i].texto || x->lineas[i].nivel != y->lineas[i].nivel)
            return FALSO;
    return CIERTO;
}
// Five lines give 5, and 6 in insertion mode, where index 5 is the empty line at the end.
inline ubulong numero(void *dato, UBBOOL modo) { return (ubulong)doc(dato)->lineas.size() + (modo == CIERTO ? 1 : 0); }

// The answer of se_puede_aceptar: empty accepts, else the refusal's text.
inline std::wstring &refusa_aceptar()
{
    // Shared like the call log and emptied by SetUp, so a refusal set by one test does not reach
    // the next.
    static std::wstring t;
    return t;
}
inline UBBOOL se_puede_aceptar(void *, wchar_t **mensaje)
{
    // When accepting, *mensaje is left untouched. A refusal hands out a new copy of the text, so
    // the static string stays as the test set it.
    if (refusa_aceptar().empty())
        return CIERTO;
    *mensaje = widestr_copia(refusa_aceptar().c_str());
    return FALSO;
}

// False for the extra line of insertion mode, whose index equals the number of lines, and for
// UB_ULONG_MAX. The callbacks that may be asked about such a line test this first and give a
// neutral answer.
inline bool existe(void *dato, ubulong l) { return l < doc(dato)->lineas.size(); }
// at() throws on a line that does not exist instead of reading past the end, so a wrong index from
// the list fails the test visibly.
inline Linea &linea(void *dato, ubulong l) { return doc(dato)->lineas.at(l); }

// ---- Behaviours ----
inline UBBOOL puede_borrar(void *d, UBBOOL, ubulong l) { return existe(d, l) && linea(d, l).borrable ? CIERTO : FALSO; }
inline UBBOOL puede_duplicar(void *d, UBBOOL, ubulong l) { return existe(d, l) ? CIERTO : FALSO; }
// Erases the one line; grupo is not consulted here.
inline void borra(void *d, UBBOOL, ubulong l) { anota("borra " + std::to_string(l)); doc(d)->lineas.erase(doc(d)->lineas.begin() + l); }
inline void duplica(void *d, UBBOOL, ubulong l) { anota("duplica " + std::to_string(l)); doc(d)->lineas.insert(doc(d)->lineas.begin() + l + 1, linea(d, l)); }

// Logs each question, which lets a test see whether the list asked again or answered from its
// cache.
inline ubulong tabuladores(void *d, UBBOOL, ubulong l) { anota("tabuladores " + std::to_string(l)); return existe(d, l) ? linea(d, l).nivel : 0; }
inline UBBOOL puede_derecha(void *d, UBBOOL, ubulong l) { return existe(d, l) && l > 0 && linea(d, l).nivel <= linea(d, l - 1).nivel ? CIERTO : FALSO; }
inline UBBOOL puede_izquierda(void *d, UBBOOL, ubulong l) { return existe(d, l) && linea(d, l).nivel > 0 ? CIERTO : FALSO; }
inline void derecha(void *d, UBBOOL, ubulong l) { anota("derecha " + std::to_string(l)); linea(d, l).nivel++; }
// nivel is unsigned and would wrap below zero; puede_izquierda, which refuses level 0, is the
// guard that has to be asked first.
inline void izquierda(void *d, UBBOOL, ubulong l) { anota("izquierda " + std::to_string(l)); linea(d, l).nivel--; }

// A line folds when the next one is deeper, so the last line does not. On success exactly one of
// the two outputs is CIERTO, the action that would change the present state; on FALSO neither
// output is written.
inline UBBOOL plegable(void *d, UBBOOL, ubulong l, UBBOOL *desplegar, UBBOOL *plegar)
{
    if (!existe(d, l + 1) || linea(d, l + 1).nivel <= linea(d, l).nivel)
        return FALSO;
    *desplegar = linea(d, l).plegada ? CIERTO : FALSO;
    *plegar = linea(d, l).plegada ? FALSO : CIERTO;
    return CIERTO;
}
inline void padres(void *d, ArrULong *arr, ubulong, UBBOOL, ubulong l)
{
    for (ubulong p = l; p > 0 && existe(d, l); p--)
        if (linea(d, p - 1).nivel < linea(d, l).nivel)
            arr_AppendULong(arr, p - 1);
}
// Folding and unfolding change just the flag. The deeper lines stay in the document and numero
// goes on counting them.
inline void despliega(void *d, UBBOOL, ubulong l) { anota("despliega " + std::to_string(l)); linea(d, l).plegada = false; }
inline void pliega(void *d, UBBOOL, ubulong l) { anota("pliega " + std::to_string(l)); linea(d, l).plegada = true; }

// The return value says whether the line has a check box, and *s whether it is checked. For a line
// that does not exist *s is left as it was.
inline UBBOOL seleccionable(void *d, UBBOOL, ubulong l, UBBOOL *s)
{
    if (!existe(d, l))
        return FALSO;
    *s = linea(d, l).marcada ? CIERTO : FALSO;
    return CIERTO;
}
inline void selecciona(void *d, UBBOOL, ubulong l) { anota("selecciona " + std::to_string(l)); linea(d, l).marcada = true; }
inline void deselecciona(void *d, UBBOOL, ubulong l) { anota("deselecciona " + std::to_string(l)); linea(d, l).marcada = false; }

inline UBBOOL muestra_icono(void *d, UBBOOL, ubulong l) { return existe(d, l) && linea(d, l).icono != nullptr ? CIERTO : FALSO; }
// Hands out the document's own pointer, not a copy. muestra_icono answers for missing lines; this
// one would throw on them.
inline Imagen_t *icono(void *d, UBBOOL, ubulong l) { return linea(d, l).icono; }

inline ubulong marcada(void *d, UBBOOL) { return doc(d)->actual; }
inline void marca(void *d, UBBOOL, ubulong l, UBBOOL *cambios)
{
    anota("marca " + (l == UB_ULONG_MAX ? std::string("ninguna") : std::to_string(l)));
    auto it = doc(d)->redirige.find(l);
    doc(d)->actual = it != doc(d)->redirige.end() ? it->second : l;
    *cambios = it != doc(d)->redirige.end() ? CIERTO : FALSO;
}

inline ubulong color_fondo(void *, UBBOOL, ubulong l) { return 0x100000u + l; }
inline ubulong color_texto(void *, UBBOOL, ubulong l) { return 0x200000u + l; }

// Widens char by char without decoding, which is right for ASCII texts.
inline std::wstring ancho(const std::string &s) { return std::wstring(s.begin(), s.end()); }
inline wchar_t *primero(void *d, UBBOOL, ubulong l)
{
    // Logged as "texto", not under the function's name; segundo logs nothing.
    anota("texto " + std::to_string(l));
    return widestr_copia(existe(d, l) ? ancho(linea(d, l).texto).c_str() : L"");
}
inline wchar_t *segundo(void *d, UBBOOL, ubulong l, ubulong *v)
{
    *v = l * 10;
    return widestr_copia(existe(d, l) ? (L"#" + ancho(linea(d, l).texto)).c_str() : L"");
}
inline ArrCadena *buscar(void *d, UBBOOL, ubulong l)
{
    // The array is created even for a missing line, so the result is then an empty array and not
    // null.
    ArrCadena *a = arr_CreaCadena(0);
    if (existe(d, l))
        arr_AppendCadena(a, linea(d, l).texto.c_str());
    return a;
}

// An existing line without text is the one incorrect case. The empty line of insertion mode is not
// in the document and counts as correct, or the list could not be left with it showing.
inline UBBOOL correcta(void *d, UBBOOL, ubulong l) { anota("correcta " + std::to_string(l)); return !existe(d, l) || !linea(d, l).texto.empty() ? CIERTO : FALSO; }
inline wchar_t *mensaje(void *, UBBOOL, ubulong l) { return widestr_copia((L"empty line " + std::to_wstring(l)).c_str()); }

// Moving: a group dragged above itself lands at the line under the pointer,
// below itself right after that line.
inline UBBOOL puede_mover(void *d, UBBOOL, ubulong l) { return existe(d, l) && doc(d)->movible ? CIERTO : FALSO; }
// With pares set the lowest bit is cleared: 3 becomes 2, and 4 stays 4.
inline ubulong posicion(void *d, UBBOOL, ubulong, ubulong destino) { return doc(d)->pares ? destino & ~1u : destino; }
inline void mueve(void *d, UBBOOL, ubulong l, ubulong destino)
{
    anota("mueve " + std::to_string(l) + " " + std::to_string(destino));
    // Rounds the target the same way as the answer given by posicion, so the group lands where
    // that answer said it would.
    destino = posicion(d, FALSO, l, destino);
    std::vector<Linea> &v = doc(d)->lineas;
    ubulong g = std::min<ubulong>(linea(d, l).grupo, (ubulong)v.size() - l);
    // The group is copied before the erase, which would otherwise destroy its lines.
    std::vector<Linea> bloque(v.begin() + l, v.begin() + l + g);
    v.erase(v.begin() + l, v.begin() + l + g);
    // destino counts lines before the removal. Moving two lines from 0 to 3 in a, b, c, d, e
    // leaves c, d, e; 3 - 2 + 1 = 2 puts them right after d, giving c, d, a, b, e. The downward
    // formula expects destino at or beyond the group's last line.
    ubulong en = destino < l ? destino : destino - g + 1;
    v.insert(v.begin() + std::min<ubulong>(en, (ubulong)v.size()), bloque.begin(), bloque.end());
}
inline UBBOOL puede_copiar(void *d, UBBOOL, ubulong l) { return existe(d, l) && doc(d)->copiable ? CIERTO : FALSO; }
// *mas is the number of lines that come along besides l itself, 0 for a group of one. The target
// is accepted as it is.
inline ubulong posicion_otro(void *d, UBBOOL, ubulong l, void *, UBBOOL, ubulong destino, ubulong *mas)
{
    *mas = linea(d, l).grupo - 1;
    return destino;
}
// Copies the group and leaves the source document unchanged. The two documents must be different
// objects, because vector::insert may not take its range from the vector it grows.
inline void inserta_otro(void *d, UBBOOL, ubulong l, void *d2, UBBOOL, ubulong destino)
{
    anota("inserta " + std::to_string(l) + " " + std::to_string(destino));
    std::vector<Linea> &v = doc(d)->lineas;
    ubulong g = std::min<ubulong>(linea(d, l).grupo, (ubulong)v.size() - l);
    std::vector<Linea> &w = doc(d2)->lineas;
    w.insert(w.begin() + std::min<ubulong>(destino, (ubulong)w.size()), v.begin() + l, v.begin() + l + g);
}

inline ubulong a_insercion(void *, ubulong l) { return l + 1; }
inline ubulong a_no_insercion(void *d, ubulong l) { return l > 0 ? l - 1 : 0; (void)d; }
inline UBBOOL editable(void *d, UBBOOL, ubulong l, UBBOOL *con_panel)
{
    if (!existe(d, l))
        return FALSO;
    *con_panel = linea(d, l).panel ? CIERTO : FALSO;
    return CIERTO;
}
inline void sustituye(void *d, UBBOOL, ubulong l, const char *texto)
{
    anota(std::string("sustituye ") + std::to_string(l) + " " + texto);
    linea(d, l).texto = texto;
}
// A line that does not exist counts as a group of one, the same as the default of an ordinary
// line.
inline ubulong grupo(void *d, UBBOOL, ubulong l) { return existe(d, l) ? linea(d, l).grupo : 1; }

// The thirteen behaviours, every feature on, in the creators' order.
struct Comportamientos {
    // The members are plain pointers without a destructor. A list creator takes the objects over
    // and sets the pointers to null; a set that no list took has to be destroyed member by member.
    ltbordup_t *borrar_duplicar = ltbordup_nousar_crea_borrable_duplicable(puede_borrar, puede_duplicar, borra, duplica);
    lttabula_t *tabula = lttabula_nousar_crea_tabulable(tabuladores, puede_derecha, puede_izquierda, derecha, izquierda);
    ltdesple_t *desple = ltdesple_nousar_crea_desplegable(plegable, padres, despliega, pliega);
    ltselec_t *selec = ltselec_nousar_crea_seleccionable(seleccionable, selecciona, deselecciona);
    lticono_t *lticono = lticono_nousar_crea_con_iconos(muestra_icono, icono);
    // The qualification is needed because inside this struct the plain name marca means the
    // member; the same goes for mueve below.
    ltmarca_t *marca = ltmarca_nousar_crea_marcable(marcada, listabprueba::marca);
    ltcolor_t *color = ltcolor_nousar_crea(color_fondo, color_texto, nullptr);
    lttexto_t *texto = lttexto_nousar_crea(primero, segundo, buscar);
    ltcorrec_t *correc = ltcorrec_nousar_crea(correcta, mensaje);
    ltmueve_t *mueve = ltmueve_nousar_crea_mover_en_documento_y_copiar_en_otro_documento(
            puede_mover, posicion, listabprueba::mueve, puede_copiar, posicion_otro, inserta_otro);
    ltlinea_t *lt_linea = ltlinea_nousar_crea_completo(a_insercion, a_no_insercion, editable, sustituye, grupo);
    ltpanel_t *lt_panel = ltpanel_nousar_crea_sin_panel();
    ltboton_t *botones = ltboton_nousar_crea_sin_botones();
};
// Passes the addresses of the pointers, so that the creator can clear them. The order has to
// follow the creators' parameters.
#define LISTAB_PRUEBA_COMPORTAMIENTOS(c)                                                                        \
    &(c).borrar_duplicar, &(c).tabula, &(c).desple, &(c).selec, &(c).lticono, &(c).marca, &(c).color,         \
        &(c).texto, &(c).correc, &(c).mueve, &(c).lt_linea, &(c).lt_panel, &(c).botones

inline std::string linea_texto(ubulong l) { return l == UB_ULONG_MAX ? std::string("-") : std::to_string(l); }

// Selection events as "leave <from>><to>[ deleting]" and "select <from>><to>",
// "-" for no line, with " code" when by program.
inline std::vector<std::string> &sucesos()
{
    static std::vector<std::string> s;
    return s;
}
// While true, deseleccion stops the event chain. Returned by reference so that a test can set it;
// SetUp resets it.
inline bool &veta()
{
    static bool v = false;
    return v;
}
inline void deseleccion(EventoItSel_t *evt, void *)
{
    // Recorded before the veto is looked at, so a refused attempt to leave a line shows in sucesos
    // too.
    sucesos().push_back("leave " + linea_texto(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + ">" +
                        linea_texto(evtitsel_getIndiceDestinoDeLaSeleccion(evt)) +
                        (evtitsel_getFlag(evt) != 0 ? " deleting" : "") +
                        (evtitsel_getFlag2(evt) == CIERTO ? " code" : ""));
    if (veta())
        evtitsel_noContinuarEncadenamiento(evt);
}
inline void seleccion(EventoItSel_t *evt, void *)
{
    sucesos().push_back("select " + linea_texto(evtitsel_getIndiceOrigenDeLaSeleccion(evt)) + ">" +
                        linea_texto(evtitsel_getIndiceDestinoDeLaSeleccion(evt)) +
                        (evtitsel_getFlag2(evt) == CIERTO ? " code" : ""));
}

// Native calls of the list kind's table since the last clear, "<slot>[ <args>]".
inline std::vector<std::string> nativos(const char *idComponente = nullptr)
{
    // Calls of other functions are dropped from the result, so a test can compare the whole list
    // without naming unrelated native traffic.
    static const char *const slots[] = {"redibuja", "actualiza", "marca_destino_drop", "linea_destino_drop",
                                        "raton_clic", "raton_pulsado", "ir_a_linea"};
    std::vector<std::string> out;
    for (ubulong i = 0; i < headless_diario_num_entradas(); i++) {
        const char *funcion, *id, *args;
        headless_diario_entrada(i, &funcion, &id, &args);
        // A substring match: "lt" also picks up entries of a component whose id merely contains
        // it.
        if (idComponente != nullptr && std::string(id).find(idComponente) == std::string::npos)
            continue;
        for (const char *s : slots)
            if (std::string(funcion) == s)
                out.push_back(std::string(funcion) + (args[0] != '\0' ? std::string(" ") + args : ""));
    }
    return out;
}

inline std::vector<std::string> textos(const Documento *d)
{
    std::vector<std::string> t;
    for (const Linea &l : d->lineas)
        t.push_back(l.texto);
    return t;
}

// Lists shown in one panel; the application's documents live in documentos_.
class ListabTest : public VstTestToolkit {
protected:
    // The logs and switches are statics that survive from one test to the next, so they are reset
    // here, before the new panel exists.
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        llamadas().clear();
        sucesos().clear();
        veta() = false;
        refusa_aceptar().clear();
        panel_ = panel_crea("p");
    }

    void TearDown() override
    {
        // Tests that loop over cases call TearDown and SetUp themselves, so this leaves a null
        // panel and no documents, ready for another SetUp.
        if (panel_ != nullptr) {
            Componente_t *raiz = panel_getComp(panel_);
            if (raiz->creado == CIERTO)
                comp_cerrar(raiz);
            // The panel and its lists go before the documents, because an editable list holds the
            // address of its entry in documentos_.
            comp_destruye(&raiz);
            panel_ = nullptr;
        }
        // Deletes what each entry holds now, which after an acceptance is the copy handed back and
        // not the document the test passed in. A null entry is harmless.
        for (Documento *&d : documentos_)
            delete d;
        documentos_.clear();
        VstTestToolkit::TearDown();
    }

    // An editable list over the document (kept by the fixture as the
    // application's), with its selection receiver, in the panel.
    // ajusta may replace behaviours (destroying the ones it replaces).
    listab *editable(Documento *documento, const char *id = "lt", const char *tipo = "Doc", UBBOOL modo = FALSO,
                     const std::function<void(Comportamientos &)> &ajusta = nullptr)
    {
        documentos_.push_back(documento);
        Comportamientos c;
        if (ajusta)
            ajusta(c);
        ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(iguales);
        // The list gets the address of the entry just added to documentos_, not the document, so
        // that acceptance can replace the pointer there. Tests read documentos_.back() again
        // afterwards.
        listab *lt = listab_nousar_crea_editable(id, tipo, 200, 100, reinterpret_cast<void **>(&documentos_.back()),
                                                 modo, destruye, copia, &compara, se_puede_aceptar, numero,
                                                 LISTAB_PRUEBA_COMPORTAMIENTOS(c));
        // Samples of the takeover; a pointer still set would mean that the creator did not take
        // the object.
        EXPECT_EQ(compara, nullptr);
        EXPECT_EQ(c.borrar_duplicar, nullptr);
        EXPECT_EQ(c.botones, nullptr);
        anade(lt);
        return lt;
    }

    listab *no_editable(Documento *documento, const char *id = "ro", const char *tipo = "Doc",
                        const std::function<void(Comportamientos &)> &ajusta = nullptr)
    {
        documentos_.push_back(documento);
        Comportamientos c;
        if (ajusta)
            ajusta(c);
        ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(iguales);
        // Receives the document itself and not the address of its entry, so the list has no way to
        // put another document in its place.
        listab *lt = listab_nousar_crea_no_editable(id, tipo, 200, 100, documento, destruye, copia, &compara,
                                                    se_puede_aceptar, numero, LISTAB_PRUEBA_COMPORTAMIENTOS(c));
        anade(lt);
        return lt;
    }

    void anade(listab *lt)
    {
        Componente_t *comp = listab_getComponente(lt);
        comp_anadeReceptorSeleccion(comp, rcpitsel_creaConDato(deseleccion, seleccion, nullptr));
        panel_anade(panel_, comp);
    }

    // Opens the panel; the journal, the calls and the events start empty.
    void abre()
    {
        // The selection made while the window opens is wiped by limpia. A test that wants to see
        // it opens the panel directly.
        comp_abrir(panel_getComp(panel_));
        limpia();
    }

    void limpia()
    {
        headless_diario_limpia();
        llamadas().clear();
        sucesos().clear();
    }

    // The list's working copy of its document.
    static Documento *copia_de(const listab *lt) { return doc(listab_nousar_getDatosEdicion(lt, "Doc")); }

    Panel_t *panel_ = nullptr;
    // A deque, because push_back leaves the addresses of existing elements valid. In a vector a
    // second list could move the entry that the first one points to.
    std::deque<Documento *> documentos_;
};

} // namespace listabprueba
