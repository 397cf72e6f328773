// Line editing and the insertion mode. The two insertion switches come as a
// pair in one form; every other callback has at most one form, and a callback
// given in neither form answers its default.
#define VST_LUGAR "ltlinea (VESTROL.DLL)"
#include "core/vstassert.h"
#include "tablists/ltcompor_int.h"

// Holds the optional callbacks for editing a line, replacing its text, switching insertion mode
// and choosing how many lines to select. The public creators that take callbacks pass through this
// function, which checks the combination before it allocates, and they differ just in which
// arguments they leave null. The queries later look at both forms of a callback and fall back to a
// fixed answer when neither is set. There is no flag in the record: null pointers alone tell what
// the list supports.
static ltlinea_t *i_crea(ltlinea_pasar_t linea_al_pasar_a_insercion, ltlinea_pasar_t linea_al_pasar_a_no_insercion,
                         ltlinea_es_editable_t es_editable, ltlinea_sustituye_t sustituye_linea,
                         ltlinea_numero_t numero_de_lineas_a_seleccionar,
                         ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
                         ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
                         ltlinea_es_editable_datextra_t es_editable_datextra,
                         ltlinea_sustituye_datextra_t sustituye_linea_datextra,
                         ltlinea_numero_datextra_t numero_de_lineas_a_seleccionar_datextra)
{
    // Both switches or neither: one alone compares 1 == 0 and fails, while a list that never
    // changes mode passes with 0 == 0. Entering insertion without a way back, or the reverse, is
    // thus ruled out.
    vst_assert((linea_al_pasar_a_insercion != NULL) == (linea_al_pasar_a_no_insercion != NULL));
    vst_assert((linea_al_pasar_a_insercion_datextra != NULL) == (linea_al_pasar_a_no_insercion_datextra != NULL));
    // Testing the first switch of each pair is enough, since the two checks above have tied the
    // second one to it.
    vst_assert(linea_al_pasar_a_insercion == NULL || linea_al_pasar_a_insercion_datextra == NULL);
    // These three are independent of each other and of the switches. Each may be null in both
    // forms, and a plain es_editable next to a datextra sustituye_linea would pass.
    vst_assert(es_editable == NULL || es_editable_datextra == NULL);
    vst_assert(sustituye_linea == NULL || sustituye_linea_datextra == NULL);
    vst_assert(numero_de_lineas_a_seleccionar == NULL || numero_de_lineas_a_seleccionar_datextra == NULL);
    ltlinea_t *lt_linea = lt_crea<ltlinea_t>();
    lt_linea->linea_al_pasar_a_insercion = linea_al_pasar_a_insercion;
    lt_linea->linea_al_pasar_a_no_insercion = linea_al_pasar_a_no_insercion;
    lt_linea->es_editable = es_editable;
    lt_linea->sustituye_linea = sustituye_linea;
    lt_linea->numero_de_lineas_a_seleccionar = numero_de_lineas_a_seleccionar;
    lt_linea->linea_al_pasar_a_insercion_datextra = linea_al_pasar_a_insercion_datextra;
    lt_linea->linea_al_pasar_a_no_insercion_datextra = linea_al_pasar_a_no_insercion_datextra;
    lt_linea->es_editable_datextra = es_editable_datextra;
    lt_linea->sustituye_linea_datextra = sustituye_linea_datextra;
    lt_linea->numero_de_lineas_a_seleccionar_datextra = numero_de_lineas_a_seleccionar_datextra;
    return lt_linea;
}

// No single callback is compulsory despite the full list: i_crea accepts null for each of the last
// three, and for the two switches together. What is left null answers its default.
ltlinea_t *ltlinea_nousar_crea_completo(ltlinea_pasar_t linea_al_pasar_a_insercion, ltlinea_pasar_t linea_al_pasar_a_no_insercion,
                                        ltlinea_es_editable_t es_editable, ltlinea_sustituye_t sustituye_linea,
                                        ltlinea_numero_t numero_de_lineas_a_seleccionar)
{
    return i_crea(linea_al_pasar_a_insercion, linea_al_pasar_a_no_insercion, es_editable, sustituye_linea,
                  numero_de_lineas_a_seleccionar, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The five leading nulls fill the plain half of i_crea. The arguments are positional, so a new
// callback there means touching every creator that calls it.
ltlinea_t *ltlinea_nousar_crea_completo_datextra(ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
                                                 ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
                                                 ltlinea_es_editable_datextra_t es_editable_datextra,
                                                 ltlinea_sustituye_datextra_t sustituye_linea_datextra,
                                                 ltlinea_numero_datextra_t numero_de_lineas_a_seleccionar_datextra)
{
    return i_crea(nullptr, nullptr, nullptr, nullptr, nullptr, linea_al_pasar_a_insercion_datextra,
                  linea_al_pasar_a_no_insercion_datextra, es_editable_datextra, sustituye_linea_datextra,
                  numero_de_lineas_a_seleccionar_datextra);
}

// Leaves the line count callback null, so ltlinea_numero_de_lineas_a_seleccionar answers 1 for
// these records.
ltlinea_t *ltlinea_nousar_crea_completo_seleccion_defecto(ltlinea_pasar_t linea_al_pasar_a_insercion,
                                                          ltlinea_pasar_t linea_al_pasar_a_no_insercion,
                                                          ltlinea_es_editable_t es_editable, ltlinea_sustituye_t sustituye_linea)
{
    return i_crea(linea_al_pasar_a_insercion, linea_al_pasar_a_no_insercion, es_editable, sustituye_linea, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The last null is the datextra line count; the five at the front are the plain form.
ltlinea_t *ltlinea_nousar_crea_completo_seleccion_defecto_datextra(ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
                                                                   ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
                                                                   ltlinea_es_editable_datextra_t es_editable_datextra,
                                                                   ltlinea_sustituye_datextra_t sustituye_linea_datextra)
{
    return i_crea(nullptr, nullptr, nullptr, nullptr, nullptr, linea_al_pasar_a_insercion_datextra,
                  linea_al_pasar_a_no_insercion_datextra, es_editable_datextra, sustituye_linea_datextra, nullptr);
}

// Takes both forms at once, and the caller fills in one and passes null for the other; two
// non-null values fail in i_crea. With both null the record behaves like the one from
// ltlinea_nousar_crea_vacio. Insertion mode cannot be switched in these records.
ltlinea_t *ltlinea_nousar_crea_editable(ltlinea_es_editable_t es_editable, ltlinea_es_editable_datextra_t es_editable_datextra)
{
    return i_crea(nullptr, nullptr, es_editable, nullptr, nullptr, nullptr, nullptr, es_editable_datextra, nullptr, nullptr);
}

// Without sustituye_linea, a replacement text sent to such a record is dropped silently by
// ltlinea_sustituye_linea.
ltlinea_t *ltlinea_nousar_crea_pasar_linea_y_editable(ltlinea_pasar_t linea_al_pasar_a_insercion,
                                                      ltlinea_pasar_t linea_al_pasar_a_no_insercion,
                                                      ltlinea_es_editable_t es_editable)
{
    return i_crea(linea_al_pasar_a_insercion, linea_al_pasar_a_no_insercion, es_editable, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr, nullptr);
}

ltlinea_t *ltlinea_nousar_crea_pasar_linea_y_editable_datextra(ltlinea_pasar_datextra_t linea_al_pasar_a_insercion_datextra,
                                                               ltlinea_pasar_datextra_t linea_al_pasar_a_no_insercion_datextra,
                                                               ltlinea_es_editable_datextra_t es_editable_datextra)
{
    return i_crea(nullptr, nullptr, nullptr, nullptr, nullptr, linea_al_pasar_a_insercion_datextra,
                  linea_al_pasar_a_no_insercion_datextra, es_editable_datextra, nullptr, nullptr);
}

// Skips i_crea because there is nothing to check, and counts on lt_crea leaving the callbacks
// null. Each query then gives its default.
ltlinea_t *ltlinea_nousar_crea_vacio(void)
{
    return lt_crea<ltlinea_t>();
}

void ltlinea_destruye(ltlinea_t **lt_linea)
{
    LT_DESTRUYE(lt_linea, ltlinea_t);
}

UBBOOL ltlinea_se_puede_cambiar_de_modo_de_insercion(const ltlinea_t *lt_linea)
{
    vst_assert_no_null(lt_linea);
    // Looks at the entering switch alone, in both forms. That is enough because i_crea never lets
    // it be set without the leaving one; a creator that went around i_crea would break this
    // answer.
    return lt_linea->linea_al_pasar_a_insercion != nullptr || lt_linea->linea_al_pasar_a_insercion_datextra != nullptr;
}

/* A callback in either form, or the default when neither is given. */
#define I_LLAMA_O(rec, campo, defecto, ...) \
    (((rec)->campo == nullptr && (rec)->campo##_datextra == nullptr) ? (defecto) : LT_LLAMA(rec, campo, __VA_ARGS__))

ubulong ltlinea_linea_al_pasar_a_insercion(const ltlinea_t *lt_linea, void *dato, void *datextra, ubulong linea)
{
    vst_assert_no_null(lt_linea);
    return I_LLAMA_O(lt_linea, linea_al_pasar_a_insercion, (ubulong)0, dato, datextra, linea);
}

ubulong ltlinea_linea_al_pasar_a_no_insercion(const ltlinea_t *lt_linea, void *dato, void *datextra, ubulong linea)
{
    vst_assert_no_null(lt_linea);
    return I_LLAMA_O(lt_linea, linea_al_pasar_a_no_insercion, (ubulong)0, dato, datextra, linea);
}

// With no callback the answer is FALSO and edita_con_panel is not written, so callers should give
// it a value beforehand or read it just after a positive answer.
UBBOOL ltlinea_es_editable(const ltlinea_t *lt_linea, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                           UBBOOL *edita_con_panel)
{
    vst_assert_no_null(lt_linea);
    return I_LLAMA_O(lt_linea, es_editable, FALSO, dato, datextra, modo_insercion, linea, edita_con_panel);
}

void ltlinea_sustituye_linea(const ltlinea_t *lt_linea, void *dato, void *datextra, UBBOOL modo_insercion, ubulong linea,
                             const char *texto)
{
    vst_assert_no_null(lt_linea);
    // Written as an if because there is no value to default to: with neither form set, the text is
    // ignored and the document stays as it was.
    if (lt_linea->sustituye_linea == nullptr && lt_linea->sustituye_linea_datextra == nullptr)
        return;
    LT_LLAMA(lt_linea, sustituye_linea, dato, datextra, modo_insercion, linea, texto);
}

ubulong ltlinea_numero_de_lineas_a_seleccionar(const ltlinea_t *lt_linea, void *dato, void *datextra, UBBOOL modo_insercion,
                                               ubulong linea)
{
    vst_assert_no_null(lt_linea);
    // The default is 1, not 0 as for the switches, so a list without this callback selects a
    // single line.
    return I_LLAMA_O(lt_linea, numero_de_lineas_a_seleccionar, (ubulong)1, dato, datextra, modo_insercion, linea);
}
