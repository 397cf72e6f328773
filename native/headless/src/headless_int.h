// Shared inside the headless layer: the journal writer, the argument texts
// and the process-wide native state.
#pragma once

#include <headless/headless.h>

#include <companions/ubassert.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#define HEADLESS_LUGAR "headless (VSTHEADLESS)"

#define headless_assert(expr) \
    do { if (!(expr)) error_interno(#expr, HEADLESS_LUGAR, __LINE__, 0); } while (0)

// ---- Journal (headless_diario.cpp) ----

// A wide text argument kept as given, and where it goes in the written
// arguments. A text of only ASCII characters is kept in ascii, one byte a
// character; any other in texto.
struct headless_texto_guardado_t {
    size_t posicion;
    std::string ascii;
    std::wstring texto;
};

// The arguments of one entry, joined with ", " in the order given: those
// already written, and the wide texts kept as given, written (UTF-8, quoted)
// only when the entry is read. While the journal's text is off no text is
// kept. Built in one expression and handed to headless_diario_anota:
//     headless_diario_anota("f", comp, headless_argumentos_t().texto(t).num(n));
class headless_argumentos_t {
public:
    headless_argumentos_t &num(long long valor) &;
    headless_argumentos_t &texto(const wchar_t *texto) &;
    // An argument already written (a pointer, a component, ...).
    headless_argumentos_t &escrito(const std::string &argumento) &;

    headless_argumentos_t &&num(long long valor) && { return std::move(num(valor)); }
    headless_argumentos_t &&texto(const wchar_t *texto) && { return std::move(this->texto(texto)); }
    headless_argumentos_t &&escrito(const std::string &argumento) && { return std::move(escrito(argumento)); }

private:
    void i_separa(void);

    friend void headless_diario_anota(const char *funcion, const Componente_t *comp,
                                      headless_argumentos_t &&argumentos);
    std::string escritos_;
    std::vector<headless_texto_guardado_t> textos_;
};

// Appends an entry; funcion is a literal (kept by address); comp may be NULL (id "").
void headless_diario_anota(const char *funcion, const Componente_t *comp, const std::string &argumentos);
void headless_diario_anota(const char *funcion, const Componente_t *comp, headless_argumentos_t &&argumentos);
// An entry whose arguments are only numbers (none to HEADLESS_DIARIO_MAX_NUMEROS),
// kept as given and written, joined with ", ", when the entry is first read.
enum { HEADLESS_DIARIO_MAX_NUMEROS = 5 };
void headless_diario_anota_numeros(const char *funcion, const Componente_t *comp,
                                   std::initializer_list<long long> numeros);
// Empties the journal and turns its text back on.
void headless_diario_reinicia(void);

// Argument texts of a journal entry.
std::string headless_arg_num(long long valor);
// Converted and quoted now (or the mark of a text left out while the text is off).
std::string headless_arg_texto(const wchar_t *texto);
std::string headless_arg_comp(const Componente_t *comp);
std::string headless_arg_ptr(const void *puntero);
// The arguments joined with ", ".
std::string headless_args(std::initializer_list<std::string> argumentos);

// ---- Process-wide native state (headless_toolkit.cpp) ----

struct headless_origen_t {
    ublong x, y;
};

struct headless_estado_t {
    std::unordered_set<const Componente_t *> ventanas;
    std::unordered_map<const Componente_t *, Componente_t *> componenteEnPosicion;
    std::unordered_map<const Componente_t *, headless_origen_t> origenPantalla;
    Componente_t *componenteDebajoDePunto = NULL;
    Componente_t *componenteConFoco = NULL;

    int resultadoDialogoFicheros = 0;
    std::vector<std::wstring> ficherosDialogo;
    UBBOOL colorElegido = FALSO;
    ubulong colorRgb = 0;

    UBBOOL relojActivo = FALSO;
    bool hayFuentePaneles = false;
    std::wstring fuentePaneles;
    ubulong pixelsFuentePaneles = 0;

    bool dropRegistrado = false;
    Componente_t *dropComp = NULL;
    void *dropRegistro = NULL;
    void *dropAceptaEnPunto = NULL;
    void *dropProcesaFicheros = NULL;
    void *dropDatos = NULL;
    UBBOOL dropAceptado = FALSO;
};

headless_estado_t &headless_estado(void);

// ---- Kind tables (headless_compimpl.cpp) ----

// The loader's tk_cargaToolkitComponente.
compimpl_t *headless_cargaToolkitComponente(TipoComponente_t tipo);
ImagenImpl_t *headless_crea_implementacion_imagen(void); // headless_imagen.cpp: the image implementation

// ---- Dialogs (headless_dialogo.cpp) ----

// The dialog kind's own table (dialogoimpl_crea).
void *headless_crea_tabla_dialogo(void);
// A component's native window was built or closed: a dialog's window starts
// the timers set before it existed, and forgets its state when closed.
void headless_dialogo_ventana_creada(Componente_t *comp);
void headless_dialogo_ventana_cerrada(const Componente_t *comp);
// Empties the script of actions and the windows' state (headless_reinicia).
void headless_dialogo_reinicia(void);

// ---- Menu bars and context menus (headless_menu.cpp) ----

// The menu item kind's own table (menu_creaImpl).
void *headless_crea_tabla_menu(void);
// Registers the context-menu functions with the library (at start-up).
void headless_menu_registra(void);
// Registers the ribbon-cell functions with the library (headless_rbncelda.cpp).
void headless_rbncelda_registra(void);
// Frees the native menus left and forgets the choices and rectangles (headless_reinicia).
void headless_menu_reinicia(void);

// ---- Progress bars (headless_progreso.cpp) ----

// The progress bar kind's own table (progres_creaImpl).
void *headless_crea_tabla_progreso(void);

// ---- Buttons (headless_boton.cpp) ----

// The button kind's own table (boton_creaImpl), kept by the cached table of
// IT_BOTON_GRAFICO.
void *headless_crea_tabla_boton(void);

// ---- Check boxes (headless_check.cpp) ----

// The check box kind's own table (check_creaImpl).
void *headless_crea_tabla_check(void);

// ---- Lists (headless_lista.cpp) ----

// The list kind's own table (lista_creaImpl).
void *headless_crea_tabla_lista(void);
// A list's window was closed: its selected rows and titles are forgotten.
void headless_lista_ventana_cerrada(const Componente_t *comp);
// A list's window was built: as a native list, it asks for the saved column order.
void headless_lista_ventana_creada(Componente_t *comp);
// Forgets every list window's state and the rows shown at once (headless_reinicia).
void headless_lista_reinicia(void);

// ---- Panels (headless_panel.cpp) ----

// The panel kind's own table (panel_creaImpl).
void *headless_crea_tabla_panel(void);
// A panel's borders (margins and line border); FALSO, with nothing written,
// for a component that is not a panel.
UBBOOL headless_bordes_panel(const Componente_t *comp, ubulong *izquierdo, ubulong *superior, ubulong *derecho,
                             ubulong *inferior);
