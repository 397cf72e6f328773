// Line cache of a tabulated list.
//
// Invariants:
// - Every cached answer belongs to the recorded document and insertion mode.
//   An operation with the check step empties everything first when it is
//   asked about another document or mode; every forwarded change empties
//   everything (and records the document and mode given) before the
//   behaviour runs, so a behaviour that calls back into the list sees no
//   stale answer. Nothing removes single entries.
// - The further answers of a compound query (ticked, edited with a panel,
//   can unfold, can fold) are stored exactly when its first answer is
//   CIERTO.
// - Edit-panel receivers never hold the cache itself: they hold its serial
//   number, looked up in the registry of live caches when the panel's data
//   are accepted. Destroying the cache unregisters it, so a panel that
//   outlives its list writes nowhere.
#define VST_LUGAR "ltbcache (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

#include <vestrol/ltbcache.h>
#include <vestrol/panel.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/cind.h>
#include <companions/ubixstr.h>

#include <unordered_map>

// Answers remembered by line number, next to the behaviours that produce them. dato and
// modo_insercion say which document and mode the answers belong to; they must change together with
// an emptying of the caches.
struct ltbcache {
    // Borrowed: it is compared and handed to the behaviours, and destroying the cache does not
    // destroy the document.
    void *dato;
    UBBOOL modo_insercion;
    apunorde_t *cache_tabuladores;
    apunorde_t *cache_mostrar_icono;
    apunorde_t *cache_seleccionable;
    // Filled only for lines that cache_seleccionable holds as CIERTO; cache_plegable and
    // cache_editable rule their companion caches in the same way.
    apunorde_t *cache_seleccionado;
    apunorde_t *cache_correcta;
    apunorde_t *cache_plegable;
    apunorde_t *cache_se_puede_desplegar;
    apunorde_t *cache_se_puede_plegar;
    apunorde_t *cache_editable;
    apunorde_t *cache_edita_con_panel;
    apunorde_t *cache_texto_primero;
    apunorde_t *cache_texto_segundo;
    // Holds the search texts as the behaviour delivers them, in 8-bit form; the wide version is
    // made anew for each caller.
    apunorde_t *cache_texto_buscar;
    apunorde_t *cache_iconos;
    // From here to botones, the behaviours of the list. The cache owns them from its creation on
    // and destroys them with itself.
    ltbordup_t *borrar_duplicar;
    lttabula_t *tabula;
    ltdesple_t *desple;
    ltselec_t *selec;
    lticono_t *lticono;
    ltmarca_t *marca;
    ltcolor_t *color;
    lttexto_t *texto;
    ltcorrec_t *correc;
    ltmueve_t *mueve;
    ltlinea_t *lt_linea;
    ltpanel_t *lt_panel;
    ltboton_t *botones;
    // Identifies this cache to the edit panels, which may live longer than it does.
    unsigned long long serie;
};

typedef struct ltbcache ltbcache_t;

// Live caches by serial number (interface thread only).
static std::unordered_map<unsigned long long, ltbcache_t *> &i_vivas()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // sources are initialised.
    static std::unordered_map<unsigned long long, ltbcache_t *> vivas;
    return vivas;
}
// Only grows, so the number of a destroyed cache is not handed to a later one and an old panel
// cannot reach a new list by accident.
static unsigned long long s_siguiente_serie = 1;

// Takes over what the caller's pointer holds and sets that pointer to null, so there is just one
// owner left. Both the address and the object behind it must exist; otherwise the error names the
// caller's expression and line.
template <class T>
static T *i_toma(T **registro, const char *expresion, int linea)
{
    if (registro == nullptr || *registro == nullptr)
        error_interno(expresion, VST_LUGAR, linea, 0);
    T *r = *registro;
    *registro = nullptr;
    return r;
}
// A macro so that the error shows the argument's own name and the line in ltbcache_crea rather
// than those of i_toma.
#define I_TOMA(pp) i_toma((pp), "(" #pp ") != NULL", __LINE__)

// The list of line caches that emptying and destruction go through. A new cache must be added here
// as well as to the record and ltbcache_crea; left out, it would keep stale answers and never be
// destroyed.
#define I_CACHES(X) \
    X(cache_tabuladores) X(cache_mostrar_icono) X(cache_seleccionable) X(cache_seleccionado) X(cache_correcta) \
    X(cache_plegable) X(cache_se_puede_desplegar) X(cache_se_puede_plegar) X(cache_editable) X(cache_edita_con_panel) \
    X(cache_texto_primero) X(cache_texto_segundo) X(cache_texto_buscar) X(cache_iconos)

// Creates a cache that owns all thirteen behaviours; the caller's pointers are null afterwards.
// None of them may be missing: a list without some ability still needs a behaviour that says so.
ltbcache_t *ltbcache_crea(void *dato, UBBOOL modo_insercion, ltbordup_t **borrar_duplicar, lttabula_t **tabula,
                          ltdesple_t **desple, ltselec_t **selec, lticono_t **lticono, ltmarca_t **marca, ltcolor_t **color,
                          lttexto_t **texto, ltcorrec_t **correc, ltmueve_t **mueve, ltlinea_t **lt_linea,
                          ltpanel_t **lt_panel, ltboton_t **botones)
{
    ltbcache_t *cache = UBIXSPY_CALLOC(1, ltbcache_t);
    cache->borrar_duplicar = I_TOMA(borrar_duplicar);
    cache->tabula = I_TOMA(tabula);
    cache->desple = I_TOMA(desple);
    cache->selec = I_TOMA(selec);
    cache->lticono = I_TOMA(lticono);
    cache->marca = I_TOMA(marca);
    cache->color = I_TOMA(color);
    cache->texto = I_TOMA(texto);
    cache->correc = I_TOMA(correc);
    cache->mueve = I_TOMA(mueve);
    cache->lt_linea = I_TOMA(lt_linea);
    cache->lt_panel = I_TOMA(lt_panel);
    cache->botones = I_TOMA(botones);
    cache->dato = dato;
    cache->modo_insercion = modo_insercion;
    // Each container is created by the family that fits its values: numbers, booleans, texts with
    // a number, arrays of texts and constant pointers. The record types them all alike, so the
    // compiler does not notice a query that uses the wrong family.
    cache->cache_tabuladores = cindulon_crea_vacio();
    cache->cache_mostrar_icono = cindbool_crea_vacio();
    cache->cache_seleccionable = cindbool_crea_vacio();
    cache->cache_seleccionado = cindbool_crea_vacio();
    cache->cache_correcta = cindbool_crea_vacio();
    cache->cache_plegable = cindbool_crea_vacio();
    cache->cache_se_puede_desplegar = cindbool_crea_vacio();
    cache->cache_se_puede_plegar = cindbool_crea_vacio();
    cache->cache_editable = cindbool_crea_vacio();
    cache->cache_edita_con_panel = cindbool_crea_vacio();
    cache->cache_texto_primero = cindstri_crea_vacio();
    cache->cache_texto_segundo = cindstri_crea_vacio();
    cache->cache_texto_buscar = cindacad_crea_vacio();
    cache->cache_iconos = cindcost_crea_vacio();
    // Registered last, when the cache is complete.
    cache->serie = s_siguiente_serie++;
    i_vivas()[cache->serie] = cache;
    return cache;
}

void ltbcache_destruye(ltbcache_t **ltbcache)
{
    vst_assert_no_null(ltbcache);
    vst_assert_no_null(*ltbcache);
    ltbcache_t *cache = *ltbcache;
    // Unregistered before anything is torn down, so a panel accepted from now on finds no entry
    // for this serial number.
    i_vivas().erase(cache->serie);
#define I_DESTRUYE(c) apunorde_nousar_destruye(&cache->c);
    I_CACHES(I_DESTRUYE)
#undef I_DESTRUYE
    ltbordup_destruye(&cache->borrar_duplicar);
    lttabula_destruye(&cache->tabula);
    ltdesple_destruye(&cache->desple);
    ltselec_destruye(&cache->selec);
    lticono_destruye(&cache->lticono);
    ltmarca_destruye(&cache->marca);
    ltcolor_destruye(&cache->color);
    lttexto_destruye(&cache->texto);
    ltcorrec_destruye(&cache->correc);
    ltmueve_destruye(&cache->mueve);
    ltlinea_destruye(&cache->lt_linea);
    ltpanel_destruye(&cache->lt_panel);
    ltboton_destruye(&cache->botones);
    UBIXSPY_FREE(ltbcache, ltbcache_t);
}

// Forgets the answers but keeps the document and mode on record. This is what is needed when the
// same document was altered in place, which the check step cannot notice.
void ltbcache_libera(ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
#define I_VACIA(c) apunorde_nousar_vacia(ltbcache->c);
    I_CACHES(I_VACIA)
#undef I_VACIA
}

// Forgets only the icons and whether they are shown. Texts, tab levels and the other answers
// survive, which suits an edit that affects nothing but the icon.
void ltbcache_libera_iconos(ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    apunorde_nousar_vacia(ltbcache->cache_mostrar_icono);
    apunorde_nousar_vacia(ltbcache->cache_iconos);
}

static void ltbcache_reinicia(ltbcache_t *ltbcache, void *dato, UBBOOL modo_insercion)
{
    // Emptied while the old document is still on record; the new pair is written when no old
    // answer is left.
    ltbcache_libera(ltbcache);
    ltbcache->dato = dato;
    ltbcache->modo_insercion = modo_insercion;
}

/* The check step. */
static void ltbcache_actualiza_documento(ltbcache_t *ltbcache, void *dato, UBBOOL modo_insercion)
{
    vst_assert_no_null(ltbcache);
    if (ltbcache->dato != dato || ltbcache->modo_insercion != modo_insercion)
        ltbcache_reinicia(ltbcache, dato, modo_insercion);
}

/* The reset step. */
static void i_reinicia_asegurada(ltbcache_t *ltbcache, void *dato, UBBOOL modo_insercion)
{
    vst_assert_no_null(ltbcache);
    ltbcache_reinicia(ltbcache, dato, modo_insercion);
}

// ---- Memoised queries ----

ubulong ltbcache_numero_tabuladores(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    ubulong valor = 0;
    // The pattern of the simple queries: the first question about a line goes to the behaviour and
    // its answer is stored, later ones are served from the cache until it is emptied. Presence is
    // told by the return value, so a stored 0 counts as an answer and is not asked for again.
    if (cindulon_existe(ltbcache->cache_tabuladores, linea, &valor) == FALSO) {
        valor = lttabula_numero_tabuladores(ltbcache->tabula, dato, datextra, modo_insercion, linea);
        cindulon_inserta(ltbcache->cache_tabuladores, linea, valor);
    }
    return valor;
}

UBBOOL ltbcache_mostrar_icono(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    UBBOOL valor = FALSO;
    if (cindbool_existe(ltbcache->cache_mostrar_icono, linea, &valor) == FALSO) {
        valor = lticono_mostrar_icono(ltbcache->lticono, dato, datextra, modo_insercion, linea);
        cindbool_inserta(ltbcache->cache_mostrar_icono, linea, valor);
    }
    return valor;
}

Imagen_t *ltbcache_icono_de_linea(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    const void *icono = nullptr;
    // The container's return value tells whether the line was asked before, not the pointer, so a
    // line without an icon is not confused with one not yet looked up.
    if (cindcost_nousar_existe(ltbcache->cache_iconos, linea, &icono) == FALSO) {
        icono = lticono_icono(ltbcache->lticono, dato, datextra, modo_insercion, linea);
        cindcost_nousar_inserta(ltbcache->cache_iconos, linea, icono);
    }
    // The container keeps constant pointers; the cast only gives back the type that lticono_icono
    // delivered.
    return static_cast<Imagen_t *>(const_cast<void *>(icono));
}

UBBOOL ltbcache_es_linea_correcta(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    UBBOOL valor = FALSO;
    if (cindbool_existe(ltbcache->cache_correcta, linea, &valor) == FALSO) {
        // Judging a line can be asked for repeatedly while drawing, so the verdict is kept. Any
        // forwarded change discards it for all lines, because an edit in one may alter the verdict
        // on another.
        valor = ltcorrec_es_linea_correcta(ltbcache->correc, dato, datextra, modo_insercion, linea);
        cindbool_inserta(ltbcache->cache_correcta, linea, valor);
    }
    return valor;
}

wchar_t *ltbcache_texto_primero(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    wchar_t *texto = nullptr;
    if (cindstri_existe(ltbcache->cache_texto_primero, linea, &texto, nullptr) == FALSO) {
        texto = lttexto_texto_primero(ltbcache->texto, dato, datextra, modo_insercion, linea);
        // This container stores a number beside each text. The first text has none, so 0 is stored
        // and the lookup passes null for it.
        cindstri_inserta(ltbcache->cache_texto_primero, linea, texto, 0);
    }
    return texto;
}

wchar_t *ltbcache_texto_segundo(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                ubulong *valor_segundo)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    // Required in both cases: a hit writes the stored number there, and a miss reads it back to
    // store it with the text.
    vst_assert_no_null(valor_segundo);
    wchar_t *texto = nullptr;
    if (cindstri_existe(ltbcache->cache_texto_segundo, linea, &texto, valor_segundo) == FALSO) {
        texto = lttexto_texto_segundo(ltbcache->texto, dato, datextra, modo_insercion, linea, valor_segundo);
        // Text and number are stored as one entry, so a later hit returns the pair that belongs
        // together.
        cindstri_inserta(ltbcache->cache_texto_segundo, linea, texto, *valor_segundo);
    }
    return texto;
}

/* A new array of wide texts converted from textos, which it destroys. */
static ArrCadenaU *i_cadenas_ANSI_a_UNICODE_destruyendo(ArrCadena **textos)
{
    ubulong num = arr_NumElemsCadena(*textos);
    ArrCadenaU *textos_u = arr_CreaCadenaU(0);
    for (ubulong i = 0; i < num; i++) {
        const char *texto = arr_GetCadena(*textos, i);
        // A null element becomes an empty text, so the new array has as many elements, in the same
        // order, as the old one.
        wchar_t *texto_u = utunicode_ANSI_a_UNICODE(texto != nullptr ? texto : "");
        arr_AppendCadenaU(textos_u, texto_u);
        // The temporary is released in each round, after it has been appended; the array is
        // expected to hold its own text.
        widestr_destruye(&texto_u);
    }
    // Takes the address of the caller's pointer because the source array is consumed here; the
    // caller must not use it afterwards.
    arr_DestruyeCadena(textos);
    return textos_u;
}

ArrCadenaU *ltbcache_texto_buscar(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    ArrCadena *textos = nullptr;
    if (cindacad_existe(ltbcache->cache_texto_buscar, linea, &textos) == FALSO) {
        textos = lttexto_texto_buscar(ltbcache->texto, dato, datextra, modo_insercion, linea);
        cindacad_inserta(ltbcache->cache_texto_buscar, linea, textos);
    }
    // Runs after a hit and after a miss alike, and destroys the local array. The code therefore
    // counts on the cache keeping its entry independently of textos. The caller gets a new wide
    // array each time.
    return i_cadenas_ANSI_a_UNICODE_destruyendo(&textos);
}

// ---- Memoised compound queries ----

/* One compound answer: the first answer and up to two further ones, stored
 * only when the first is CIERTO. */
struct i_compuesta_t {
    // Cache of the first answer, which decides whether the others have a meaning.
    apunorde_t *primera;
    // Caches of the further answers; entry i belongs to salidas[i], and only the first num entries
    // are used.
    apunorde_t *mas[2];
    UBBOOL *salidas[2];
    // The three text fields hold the conditions reported when the stored answers contradict each
    // other or an output is missing.
    const char *existe_cierto[2];
    const char *existe_falso[2];
    const char *salida_no_nula[2];
    int num;
};

// Serves a compound query from the cache or asks pregunta, which must write its further answers
// straight to the outputs in c. A hit on CIERTO fills the outputs from the cache. A hit on FALSO
// leaves them untouched, so callers may rely on them only after CIERTO.
template <class F>
static UBBOOL i_compuesta(const i_compuesta_t &c, ubulong linea, F pregunta)
{
    UBBOOL primera = FALSO;
    if (cindbool_existe(c.primera, linea, &primera) == CIERTO) {
        for (int i = 0; i < c.num; i++) {
            UBBOOL valor = FALSO;
            // Looked up for a FALSO first answer too, only to verify the rule: an entry must exist
            // after CIERTO and must not exist after FALSO.
            UBBOOL existe = cindbool_existe(c.mas[i], linea, &valor);
            if (primera == CIERTO) {
                if (existe != CIERTO)
                    error_interno(c.existe_cierto[i], VST_LUGAR, __LINE__, 0);
                if (c.salidas[i] != nullptr)
                    *c.salidas[i] = valor;
            } else if (existe != FALSO) {
                error_interno(c.existe_falso[i], VST_LUGAR, __LINE__, 0);
            }
        }
        return primera;
    }
    // Not known yet. For a line that can be folded but not unfolded, the behaviour answers CIERTO
    // and writes FALSO and CIERTO; three entries are stored. For a line that is neither, only the
    // first FALSO is.
    primera = pregunta();
    cindbool_inserta(c.primera, linea, primera);
    if (primera == CIERTO) {
        for (int i = 0; i < c.num; i++) {
            // The value to be stored is read from the caller's output, so after CIERTO that output
            // must exist.
            if (c.salidas[i] == nullptr)
                error_interno(c.salida_no_nula[i], VST_LUGAR, __LINE__, 0);
            cindbool_inserta(c.mas[i], linea, *c.salidas[i]);
        }
    }
    return primera;
}

UBBOOL ltbcache_es_seleccionable(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                 UBBOOL *seleccionado)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    i_compuesta_t c = { ltbcache->cache_seleccionable, { ltbcache->cache_seleccionado, nullptr }, { seleccionado, nullptr },
                        { "existe == CIERTO", nullptr }, { "existe == FALSO", nullptr }, { "(seleccionado) != NULL", nullptr }, 1 };
    // The question runs inside i_compuesta, before c and the captured arguments go out of scope,
    // which makes capturing by reference sufficient.
    return i_compuesta(c, linea, [&] {
        return ltselec_es_seleccionable(ltbcache->selec, dato, datextra, modo_insercion, linea, seleccionado);
    });
}

UBBOOL ltbcache_es_linea_editable(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                  UBBOOL *edita_con_panel)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    i_compuesta_t c = { ltbcache->cache_editable, { ltbcache->cache_edita_con_panel, nullptr }, { edita_con_panel, nullptr },
                        { "existe == CIERTO", nullptr }, { "existe == FALSO", nullptr }, { "(edita_con_panel) != NULL", nullptr }, 1 };
    return i_compuesta(c, linea, [&] {
        return ltlinea_es_editable(ltbcache->lt_linea, dato, datextra, modo_insercion, linea, edita_con_panel);
    });
}

UBBOOL ltbcache_es_plegable_desplegable(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                        UBBOOL *se_puede_desplegar, UBBOOL *se_puede_plegar)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    // The positions must agree across all the lists: unfolding is 0 and folding is 1 in the
    // caches, the outputs and the error texts. Swapping one of them would store one answer under
    // the other's name.
    i_compuesta_t c = { ltbcache->cache_plegable,
                        { ltbcache->cache_se_puede_desplegar, ltbcache->cache_se_puede_plegar },
                        { se_puede_desplegar, se_puede_plegar },
                        { "existe_se_puede_desplegar == CIERTO", "existe_se_puede_plegar == CIERTO" },
                        { "existe_se_puede_desplegar == FALSO", "existe_se_puede_plegar == FALSO" },
                        { "(se_puede_desplegar) != NULL", "(se_puede_plegar) != NULL" }, 2 };
    return i_compuesta(c, linea, [&] {
        return ltdesple_es_plegable_desplegable(ltbcache->desple, dato, datextra, modo_insercion, linea, se_puede_desplegar,
                                                se_puede_plegar);
    });
}

// ---- Forwarded questions ----

void ltbcache_color_de_linea(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                             ubulong *color_fondo, ubulong *color_texto, ubulong *color_linea)
{
    // Colours are not stored, so each call asks the behaviour three times. The check step still
    // runs, which keeps the recorded document equal to the one last asked about.
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    vst_assert_no_null(color_fondo);
    vst_assert_no_null(color_texto);
    vst_assert_no_null(color_linea);
    *color_fondo = ltcolor_color_fondo(ltbcache->color, dato, datextra, modo_insercion, linea);
    *color_texto = ltcolor_color_texto(ltbcache->color, dato, datextra, modo_insercion, linea);
    *color_linea = ltcolor_color_linea(ltbcache->color, dato, datextra, modo_insercion, linea);
}

/* Operations with the check step that only forward to one dispatch. */
#define I_REENVIA(tipo, nombre, registro, despacho) \
    tipo nombre(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea) \
    { \
        ltbcache_actualiza_documento(ltbcache, dato, modo_insercion); \
        return despacho(ltbcache->registro, dato, datextra, modo_insercion, linea); \
    }

// These answers are not remembered: each call reaches the behaviour, which thus judges the
// document as it is now. The permissions to delete, duplicate or indent are asked just before the
// operation itself.
I_REENVIA(wchar_t *, ltbcache_mensaje_linea_incorrecta, correc, ltcorrec_mensaje_linea_incorrecta)
I_REENVIA(ubulong, ltbcache_numero_de_lineas_a_seleccionar, lt_linea, ltlinea_numero_de_lineas_a_seleccionar)
I_REENVIA(ArrULong *, ltbcache_anyade_padres_en_arbol, desple, ltdesple_anyade_padres_en_arbol)
I_REENVIA(UBBOOL, ltbcache_puede_borrar, borrar_duplicar, ltbordup_puede_borrar)
I_REENVIA(UBBOOL, ltbcache_puede_duplicar, borrar_duplicar, ltbordup_puede_duplicar)
I_REENVIA(UBBOOL, ltbcache_puede_tabular_derecha, tabula, lttabula_puede_tabular_derecha)
I_REENVIA(UBBOOL, ltbcache_puede_tabular_izquierda, tabula, lttabula_puede_tabular_izquierda)
I_REENVIA(UBBOOL, ltbcache_puede_mover_en_documento, mueve, ltmueve_puede_mover_en_documento)
I_REENVIA(UBBOOL, ltbcache_puede_copiar_a_otro_documento, mueve, ltmueve_puede_copiar_a_otro_documento)

ubulong ltbcache_linea_al_pasar_a_insercion(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    // The list has already switched its mode when it asks this, so the check step empties the
    // answers of the old mode here. The mode is not passed on; the direction of the change is
    // given by the operation.
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    return ltlinea_linea_al_pasar_a_insercion(ltbcache->lt_linea, dato, datextra, linea);
}

ubulong ltbcache_linea_al_pasar_a_no_insercion(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    return ltlinea_linea_al_pasar_a_no_insercion(ltbcache->lt_linea, dato, datextra, linea);
}

ubulong ltbcache_posicion_insercion_en_documento(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion,
                                                 ubulong linea, ubulong linea_destino)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    // linea is the line being moved and linea_destino the one it is dropped at; the behaviour
    // turns the pair into the position of insertion.
    return ltmueve_posicion_insercion_en_documento(ltbcache->mueve, dato, datextra, modo_insercion, linea, linea_destino);
}

ubulong ltbcache_posicion_insercion_en_otro_documento(ltbcache_t *ltbcache_drag, void *dato, void *datextra, UBBOOL modo_insercion,
                                                      ubulong linea, ltbcache_t *ltbcache_drop, void *dato_destino,
                                                      void *datextra_destino, UBBOOL modo_insercion_destino,
                                                      ubulong linea_destino, ubulong *num_lineas_mas)
{
    vst_assert_no_null(ltbcache_drag);
    vst_assert_no_null(ltbcache_drop);
    // Two lists take part, each with its own document and mode, so each cache is checked against
    // its own pair. The behaviour asked is that of the list the line is dragged from.
    ltbcache_actualiza_documento(ltbcache_drag, dato, modo_insercion);
    ltbcache_actualiza_documento(ltbcache_drop, dato_destino, modo_insercion_destino);
    return ltmueve_posicion_insercion_en_otro_documento(ltbcache_drag->mueve, dato, datextra, modo_insercion, linea, dato_destino,
                                                        datextra_destino, modo_insercion_destino, linea_destino, num_lineas_mas);
}

UBBOOL ltbcache_boton_menu_esta_activo(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong boton)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    // Buttons depend on the document, not on a line or the mode, so the mode serves only the check
    // step.
    return ltboton_boton_menu_esta_activo(ltbcache->botones, dato, datextra, boton);
}

// ---- Edit panel ----

namespace {

// What an edit panel's receiver keeps: the number of the cache to empty and how much of it. It
// holds no pointer to the cache, which may be gone when the panel is accepted.
struct i_receptor_panel_t {
    unsigned long long serie;
    UBBOOL afecta_a_icono;
    UBBOOL afecta_a_todo;
};

} // namespace

static void i_acepta_datos_panel(EventoComp_t *evt, void *dato)
{
    const i_receptor_panel_t *receptor = static_cast<const i_receptor_panel_t *>(dato);
    vst_assert_no_null(receptor);
    auto it = i_vivas().find(receptor->serie);
    // The list was destroyed while its panel was still open; there is nothing left to empty.
    if (it == i_vivas().end())
        return;
    // The wider effect wins when both flags are set, since emptying everything includes the icons.
    if (receptor->afecta_a_todo == CIERTO) {
        ltbcache_libera(it->second);
    } else {
        // A receiver is registered only with at least one flag set, so without the wider effect
        // this one must hold.
        vst_assert(receptor->afecta_a_icono == CIERTO);
        ltbcache_libera_iconos(it->second);
    }
}

Panel_t *ltbcache_panel_edicion(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                void *contexto)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    UBBOOL afecta_a_icono = FALSO, afecta_a_todo = FALSO;
    // The behaviour builds the panel and reports through the two flags which answers accepting it
    // will make stale. Both start as FALSO, meaning no effect on the cache.
    Panel_t *panel = ltpanel_panel_edicion(ltbcache->lt_panel, dato, datextra, modo_insercion, linea, &afecta_a_icono,
                                           &afecta_a_todo, contexto);
    // No receiver is added when the behaviour offers no panel or when its edits leave the cached
    // answers valid.
    if ((afecta_a_icono == CIERTO || afecta_a_todo == CIERTO) && panel != nullptr) {
        i_receptor_panel_t *datos = UBIXSPY_MALLOC(i_receptor_panel_t);
        datos->serie = ltbcache->serie;
        datos->afecta_a_icono = afecta_a_icono;
        datos->afecta_a_todo = afecta_a_todo;
        // The cache is emptied when the panel's data are accepted, not when the panel is created,
        // so the answers remain in use while the user is still editing.
        comp_anadeReceptorComp(panel_getComp(panel), rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_acepta_datos_panel, datos));
    }
    return panel;
}

// ---- No check step ----

Imagen_t *ltbcache_icono_boton_menu(ltbcache_t *ltbcache, void *dato, ubulong boton, void *texto)
{
    // The button's icon is neither read from nor stored in the line caches, so a call for another
    // document would have nothing to invalidate.
    vst_assert_no_null(ltbcache);
    return ltboton_icono_boton_menu(ltbcache->botones, dato, boton, texto);
}

ubulong ltbcache_numero_de_botones_menu(ltbcache_t *ltbcache, void *dato)
{
    vst_assert_no_null(ltbcache);
    return ltboton_numero_de_botones_menu(ltbcache->botones, dato);
}

ubulong ltbcache_linea_marcada(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion)
{
    vst_assert_no_null(ltbcache);
    // Asked afresh each time. The list relies on this to learn the current line after a change,
    // when a remembered number could be out of date.
    return ltmarca_linea_marcada(ltbcache->marca, dato, datextra, modo_insercion);
}

// ---- Changes ----

void ltbcache_edicion_boton_menu(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, void *contexto,
                                 ubulong boton, UBBOOL *cambios, ubulong linea_seleccionada)
{
    ltbcache_actualiza_documento(ltbcache, dato, modo_insercion);
    vst_assert_no_null(cambios);
    // Gets the selected line as well, since a menu button may act on it.
    ltboton_edicion_boton_menu(ltbcache->botones, contexto, dato, datextra, linea_seleccionada, boton, cambios);
    // Only the behaviour knows whether its button changed anything, so the emptying follows the
    // call instead of preceding it. An action without changes, such as one the user gave up, keeps
    // the stored answers.
    if (*cambios == CIERTO)
        ltbcache_reinicia(ltbcache, dato, modo_insercion);
}

void ltbcache_marca_linea(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea, UBBOOL *cambios)
{
    vst_assert_no_null(ltbcache);
    vst_assert_no_null(cambios);
    // Marking happens on each selection and usually leaves the document's contents alone, so
    // nothing is emptied beforehand.
    ltmarca_marca_linea(ltbcache->marca, dato, datextra, modo_insercion, linea, cambios);
    // Done before returning, so the caller's next questions, starting with the marked line, meet
    // an empty cache. The caller must set cambios to FALSO first in case the behaviour writes only
    // on a change.
    if (*cambios == CIERTO)
        ltbcache_reinicia(ltbcache, dato, modo_insercion);
}

/* Changes: the cache is reset before the behaviour runs. */
#define I_CAMBIA(nombre, registro, despacho) \
    void nombre(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea) \
    { \
        i_reinicia_asegurada(ltbcache, dato, modo_insercion); \
        despacho(ltbcache->registro, dato, datextra, modo_insercion, linea); \
    }

I_CAMBIA(ltbcache_borra, borrar_duplicar, ltbordup_borra)
I_CAMBIA(ltbcache_duplica, borrar_duplicar, ltbordup_duplica)
I_CAMBIA(ltbcache_selecciona, selec, ltselec_selecciona)
I_CAMBIA(ltbcache_deselecciona, selec, ltselec_deselecciona)
I_CAMBIA(ltbcache_despliega, desple, ltdesple_despliega)
I_CAMBIA(ltbcache_pliega, desple, ltdesple_pliega)
I_CAMBIA(ltbcache_tabula_derecha, tabula, lttabula_tabula_derecha)
I_CAMBIA(ltbcache_tabula_izquierda, tabula, lttabula_tabula_izquierda)

void ltbcache_mueve_en_documento(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                 ubulong linea_destino)
{
    // Moving a line shifts the numbers of those between its old and new place, so all answers are
    // dropped and not only those of the two lines.
    i_reinicia_asegurada(ltbcache, dato, modo_insercion);
    ltmueve_mueve_en_documento(ltbcache->mueve, dato, datextra, modo_insercion, linea, linea_destino);
}

void ltbcache_inserta_en_otro_documento(ltbcache_t *ltbcache_drag, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                                        ltbcache_t *ltbcache_drop, void *dato_destino, void *datextra_destino,
                                        UBBOOL modo_insercion_destino, ubulong linea_destino)
{
    vst_assert_no_null(ltbcache_drag);
    vst_assert_no_null(ltbcache_drop);
    // The source document only supplies the line, so its cache keeps valid answers and just the
    // check step is needed.
    ltbcache_actualiza_documento(ltbcache_drag, dato, modo_insercion);
    // The receiving document gains lines, so its cache is emptied in any case, even if it already
    // belongs to this document and mode.
    ltbcache_reinicia(ltbcache_drop, dato_destino, modo_insercion_destino);
    // The behaviour of the source list performs the insertion, as it also chose the position.
    ltmueve_inserta_en_otro_documento(ltbcache_drag->mueve, dato, datextra, modo_insercion, linea, dato_destino, datextra_destino,
                                      modo_insercion_destino, linea_destino);
}

void ltbcache_sustituye_linea(ltbcache_t *ltbcache, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                              const wchar_t *texto)
{
    i_reinicia_asegurada(ltbcache, dato, modo_insercion);
    // The behaviour takes 8-bit text, so the wide text is converted first; null counts as an empty
    // text.
    char *texto_8 = unicode_UNICODE_a_ANSI(texto != nullptr ? texto : L"");
    ltlinea_sustituye_linea(ltbcache->lt_linea, dato, datextra, modo_insercion, linea, texto_8);
    // The converted text is temporary and is released as soon as the behaviour returns.
    ubixstr_destruye(&texto_8);
}

// ---- Flags ----

UBBOOL ltbcache_hay_elementos_desplegables(const ltbcache_t *ltbcache)
{
    // Describes what the behaviour can do at all, not a document or a line. That is why this and
    // the other flags take a constant cache, need no document and skip the check step.
    vst_assert_no_null(ltbcache);
    return ltdesple_hay_elementos_desplegables(ltbcache->desple);
}

UBBOOL ltbcache_hay_elementos_seleccionables(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    return ltselec_hay_elementos_seleccionables(ltbcache->selec);
}

UBBOOL ltbcache_hay_elementos_correc(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    // When this is FALSO the list treats each line as correct and does not ask about single ones.
    return ltcorrec_hay_elementos_correc(ltbcache->correc);
}

UBBOOL ltbcache_se_puede_borrar_duplicar(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    // Tells only whether the list offers deleting and duplicating; whether a given line allows it
    // is answered by ltbcache_puede_borrar and ltbcache_puede_duplicar.
    return ltbordup_se_puede_borrar_duplicar(ltbcache->borrar_duplicar);
}

UBBOOL ltbcache_se_puede_tabular(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    // A general ability again: a single line may still refuse to move right or left.
    return lttabula_se_puede_tabular(ltbcache->tabula);
}

UBBOOL ltbcache_se_puede_buscar_texto(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    return lttexto_se_puede_buscar_texto(ltbcache->texto);
}

UBBOOL ltbcache_se_puede_cambiar_de_modo_de_insercion(const ltbcache_t *ltbcache)
{
    vst_assert_no_null(ltbcache);
    // Must be CIERTO before the list switches its mode; listab_cambiaModoInsercion asserts it.
    return ltlinea_se_puede_cambiar_de_modo_de_insercion(ltbcache->lt_linea);
}
