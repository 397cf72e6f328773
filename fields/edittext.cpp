/* Text fields.
 *
 * Three texts stay coherent: textoEdicion is what the control shows (kept
 * current by edittext_notificaCambio), the component's text is the accepted
 * value, and textoPrevio the last accepted text, which a refusal brings
 * back. Every accepted text goes through i_guardaTexto; while its notices run
 * a receiver may put the previous text back (edittext_restauraTextoPrevio),
 * which sets textoRestaurado so the store does not overwrite textoPrevio with
 * the text just undone.
 *
 * Without a window every operation changes the record alone: the native
 * table is reached only while the component's window exists. */
#define VST_LUGAR "edittext (VESTROL.DLL)"
#include "fields/edittext.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"
#include "core/vestrol_textos_int.h"
#include "dialogs/dlgokcan_int.h"

#include <vestrol/compimpl.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgavis.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext_msg.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_foco.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/sespanel.h>

#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

// The value ends up in the component's textoNegrita, which edittext_setTipoLetra also writes, so a
// later call there replaces the choice made through the constructor's fuente argument.
#define i_TIPO_LETRA_NEGRITA 1

/* ---- Record ---- */

static const edittextimpl_t *i_edittext_getImpl(const EditText_t *edit)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(edit->comp);
    // NULL is the ordinary answer before the window exists, and callers take it as a sign to
    // change the record and stop. Both conditions are tested so that compimpl_getDatos is reached
    // with a table present.
    if (edit->comp->creado == FALSO || edit->comp->impl == NULL)
        return NULL;
    return static_cast<const edittextimpl_t *>(compimpl_getDatos(edit->comp->impl));
}

// comp_crea receives this as the item's destroyer, so the record lives as long as its component.
// It releases what the record owns: associated data, receivers and texts. The variables behind
// valorPrograma and valorPrograma_u and the pointer dato_valida_valor belong to the caller and are
// left alone.
static void i_destruyeEdit(void **item)
{
    vst_assert_no_null(item);
    EditText_t *edit = static_cast<EditText_t *>(*item);
    vst_assert_no_null(edit);
    if (edit->datosAsociados != NULL)
        spy_free_double_puntero(&edit->datosAsociados);
    if (edit->receptoresCambio != NULL)
        listarcp_destruyeListaReceptores(&edit->receptoresCambio, rcpaccion_destruye, ReceptorAccion_t);
    widestr_destruye(&edit->textoPrevio);
    widestr_destruye(&edit->textoEdicion);
    widestr_destruye(&edit->valorDefecto);
    ubixstr_destruye(&edit->textoAnsi);
    UBIXSPY_FREE(item, EditText_t);
}

static bool i_es_blanco(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// NULL counts as an empty text. The scan runs back from the end over spaces and tabs and stops at
// the first other character, so "ab \t" gives "ab" while "ab \n" is unchanged, because the line
// feed protects the space before it.
static std::wstring i_sin_blancos_finales(const wchar_t *texto)
{
    std::wstring s = texto != NULL ? texto : L"";
    size_t n = s.size();
    while (n > 0 && i_es_blanco(s[n - 1]))
        n--;
    return s.substr(0, n);
}

/* A text is trimmed only when it holds a space: then its trailing blanks go
 * and, in a single-line field, its leading ones. Line feeds stay. */
static void i_edittext_eliminaEspaciosExtremos(const EditText_t *edit, wchar_t **texto)
{
    vst_assert_no_null(texto);
    vst_assert_no_null(*texto);
    // With "  ab \t" a single-line field ends with "ab" and a multi-line one with "  ab", where
    // leading blanks may be indentation. "ab\t" holds no space, so it leaves at the next test with
    // its tab intact.
    std::wstring s = *texto;
    if (s.find(L' ') == std::wstring::npos)
        return;
    s = i_sin_blancos_finales(s.c_str());
    if (edit->multiLinea == FALSO) {
        size_t i = 0;
        while (i < s.size() && i_es_blanco(s[i]))
            i++;
        s.erase(0, i);
    }
    // The result already lives in s, so the old string can go before its replacement is made. The
    // caller still owns exactly one string through the same pointer.
    widestr_destruye(texto);
    *texto = widestr_copia(s.c_str());
}

// The constructors all end here and differ in the arguments they fix. The returned record belongs
// to its component, which destroys it through i_destruyeEdit, so callers hand out edit->comp and
// free nothing themselves. A NULL texto starts the field empty.
static EditText_t *i_edittext_crea(const char *id, const wchar_t *texto, ubulong minFilas, ubulong columnas,
                                   unsigned short numCaracteres, UBBOOL multiLinea, ubulong barras,
                                   UBBOOL soloLectura, UBBOOL alinearDerecha, UBBOOL temporal, ubulong tipo,
                                   UBBOOL fuente)
{
    // barras is a bit mask of the horizontal and vertical bars, and a value above both together is
    // rejected.
    vst_assert(barras <= EDITTEXT_BARRAS_AMBAS);
    // A minimum number of rows makes sense for a text area alone; a single-line field must pass 0.
    if (multiLinea == FALSO)
        vst_assert(minFilas == 0);
    const wchar_t *inicial = texto != NULL ? texto : L"";
    // Cleared memory matters here: the receiver list, validator, associated data, edit notices and
    // bound pointers are not set below, and the rest of the code reads NULL in them as "none".
    EditText_t *edit = UBIXSPY_CALLOC(1, EditText_t);
    // A text area keeps its text as given, while a single-line field gives the component a text
    // without trailing blanks.
    std::wstring textoComp = multiLinea == CIERTO ? std::wstring(inicial) : i_sin_blancos_finales(inicial);
    edit->comp = comp_crea(IT_EDITTEXT, edit, textoComp.c_str(), id, NULL, i_destruyeEdit);
    edit->comp->cursor = EDITTEXT_CURSOR;
    edit->minFilas = minFilas;
    // The field is made at least as wide as the longest text it takes: 5 columns with 12
    // characters gives 12, while 20 columns with 12 stays at 20. A numCaracteres of 0 leaves the
    // columns as asked.
    edit->columnas = columnas > numCaracteres ? columnas : numCaracteres;
    edit->numCaracteres = numCaracteres;
    edit->adaptaAlContenido = CIERTO;
    edit->multiLinea = multiLinea;
    edit->barras = barras;
    edit->soloLectura = soloLectura;
    edit->textoPrevio = widestr_copia(inicial);
    edit->textoEdicion = widestr_copia(inicial);
    edit->alinearDerecha = alinearDerecha;
    edit->temporal = temporal;
    edit->eliminarEspaciosExtremos = CIERTO;
    edit->tipo = tipo;
    comp_setBorde(edit->comp, 1);
    // A read-only field is skipped when moving with TAB. edittext_setSoloLectura applies the same
    // rule, so the two must change together.
    comp_setTabStop(edit->comp, soloLectura == CIERTO ? FALSO : CIERTO);
    if (fuente == CIERTO)
        edit->comp->textoNegrita = i_TIPO_LETRA_NEGRITA;
    // Drag and drop is registered for the field when this environment variable is defined, which
    // is looked up at each construction.
    if (env_esta_definido("UBIX_DRAG_AND_DROP_EDITTEXT") == CIERTO)
        edittext_nousar_registraDragDrop(edit);
    sespanel_instala_receptor_cambio_edittext(edit);
    return edit;
}

/* The 8-bit form of a constructor: converts, makes, frees the copy. */
static EditText_t *i_edittext_crea8(const char *id, const char *texto, ubulong minFilas, ubulong columnas,
                                    UBBOOL multiLinea, ubulong barras, UBBOOL soloLectura, UBBOOL temporal,
                                    UBBOOL fuente)
{
    // The temporary wide copy can be freed right after the call because i_edittext_crea keeps
    // copies of its own. The 8-bit form fixes no character limit, left alignment and the plain
    // text kind.
    wchar_t *wide = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    EditText_t *edit = i_edittext_crea(id, wide, minFilas, columnas, 0, multiLinea, barras, soloLectura, FALSO,
                                       temporal, EDIT_CADENA, fuente);
    widestr_destruye(&wide);
    return edit;
}

/* ---- Bound values ---- */

static std::wstring i_sin_cr_lf(const wchar_t *texto)
{
    std::wstring s = texto != NULL ? texto : L"";
    std::wstring r;
    r.reserve(s.size());
    // A carriage return is dropped when a line feed follows it, so "a\r\nb" becomes "a\nb". One
    // that stands alone or ends the text is kept. The bound variable thus receives plain line
    // feeds, whatever line ends the component's text holds.
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n')
            continue;
        r.push_back(s[i]);
    }
    return r;
}

static UBBOOL i_edittext_gestionaResultado_u(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    // datos is the address given to i_liga_u, and the variable behind it owns its string. The
    // return value tells whether the variable changed: an equal text leaves it untouched and gives
    // FALSO.
    wchar_t **variable = static_cast<wchar_t **>(datos);
    vst_assert_no_null(variable);
    std::wstring nuevo = i_sin_cr_lf(comp_getTexto_u(comp));
    // A variable that is still NULL counts as different even from an empty text, so it is given an
    // empty string and the result is CIERTO.
    if (*variable != NULL && widestr_iguales(*variable, nuevo.c_str()) == CIERTO)
        return FALSO;
    widestr_destruye(variable);
    *variable = widestr_copia(nuevo.c_str());
    return CIERTO;
}

// The 8-bit twin of the function above. Its address also serves as a mark:
// edittext_nousar_validaYGuardaTexto compares comp->gestionDato with it to know that the field is
// bound to narrow text, so a second 8-bit handler would need adding to that test.
static UBBOOL i_edittext_gestionaResultado(void *datos, Componente_t *comp, UBBOOL paraCerrar)
{
    (void)paraCerrar;
    char **variable = static_cast<char **>(datos);
    vst_assert_no_null(variable);
    std::wstring nuevo = i_sin_cr_lf(comp_getTexto_u(comp));
    char *nuevo8 = unicode_UNICODE_a_ANSI(nuevo.c_str());
    // The comparison is made after the conversion, in the form the variable holds. When equal, the
    // converted string is freed here; otherwise it passes to the variable without another copy.
    if (*variable != NULL && cad_cadenas_iguales(*variable, nuevo8) == CIERTO) {
        ubixstr_destruye(&nuevo8);
        return FALSO;
    }
    ubixstr_destruye(variable);
    *variable = nuevo8;
    return CIERTO;
}

// Declared ahead because restoring the default value, just below, must go through the same store
// as the other accepted texts.
static void i_guardaTexto(EditText_t *edit, const wchar_t *texto, UBBOOL aviso, UBBOOL notificaCambioDato,
                          UBBOOL actualizaVentana);

static void i_edittext_restauraValorDefecto(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert_no_null(edit->valorDefecto);
    /* Through the store, so the edited and previous texts follow the default. */
    i_guardaTexto(edit, edit->valorDefecto, CIERTO, FALSO, CIERTO);
    // Receivers told of the new text may have destroyed the component, so it is checked before its
    // action is run. edit must not be used after the store for the same reason.
    if (vestrol_esta_vivo(comp) == CIERTO)
        comp_provocaAccionCodigo(comp);
}

// Saves the component's accepted text as the program's value, replacing the string the caller's
// variable held. Which variable is used depends on how the field was made: valorPrograma_u wins
// when set, otherwise the 8-bit one must exist.
static void i_edittext_guardaValorPrograma(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    if (edit->valorPrograma_u != NULL) {
        widestr_destruye(edit->valorPrograma_u);
        *edit->valorPrograma_u = widestr_copia(comp_getTexto_u(comp));
    } else {
        vst_assert_no_null(edit->valorPrograma);
        ubixstr_destruye(edit->valorPrograma);
        *edit->valorPrograma = comp_getTexto_copia(comp);
    }
}

// Compares the accepted text with the saved program value, in wide or 8-bit form by the same
// choice as i_edittext_guardaValorPrograma. A variable still at NULL is compared as an empty text.
static UBBOOL i_edittext_esValorPrograma(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    if (edit->valorPrograma_u != NULL)
        return widestr_iguales(*edit->valorPrograma_u != NULL ? *edit->valorPrograma_u : L"", comp_getTexto_u(comp));
    vst_assert_no_null(edit->valorPrograma);
    return cad_cadenas_iguales(*edit->valorPrograma != NULL ? *edit->valorPrograma : "", comp_getTexto(comp));
}

static void i_liga_u(EditText_t *edit, wchar_t **resultado)
{
    vst_assert_no_null(resultado);
    // Since resultado has just been checked as not NULL, this assertion fails for every read-only
    // field: such a field cannot be bound to a variable. i_liga keeps the same rule.
    if (edit->soloLectura == CIERTO)
        vst_assert(resultado == NULL);
    // Just the address is kept, so the caller's variable has to outlive the binding, and its
    // string must be one that widestr_destruye can free.
    comp_nousar_setGestionDato(edit->comp, i_edittext_gestionaResultado_u, resultado);
}

static void i_liga(EditText_t *edit, char **resultado)
{
    vst_assert_no_null(resultado);
    if (edit->soloLectura == CIERTO)
        vst_assert(resultado == NULL);
    comp_nousar_setGestionDato(edit->comp, i_edittext_gestionaResultado, resultado);
}

static void i_con_defecto(EditText_t *edit, const wchar_t *valorDefecto)
{
    // The default is copied, which lets i_conValorDefecto8 free its converted text afterwards. The
    // functions registered next need valorPrograma_u or valorPrograma to be set when they run;
    // both callers set it before coming here.
    edit->valorDefecto = widestr_copia(valorDefecto != NULL ? valorDefecto : L"");
    comp_nousar_setFuncionesDialogoOpciones(edit->comp, i_edittext_restauraValorDefecto,
                                            i_edittext_guardaValorPrograma, i_edittext_esValorPrograma);
}

/* ---- Constructors ---- */

Componente_t *edittext_crea_u(const char *id, const wchar_t *texto, ubulong columnas)
{
    return i_edittext_crea(id, texto, 0, columnas, 0, FALSO, 0, FALSO, FALSO, FALSO, EDIT_CADENA, FALSO)->comp;
}

Componente_t *edittext_crea(const char *id, const char *texto, ubulong columnas)
{
    // The 8-bit constructors repeat their wide counterparts through i_edittext_crea8. A change to
    // the arguments of one of a pair should be made in the other too.
    return i_edittext_crea8(id, texto, 0, columnas, FALSO, 0, FALSO, FALSO, FALSO)->comp;
}

Componente_t *edittext_creaSoloLectura_u(const char *id, const wchar_t *texto, ubulong columnas)
{
    return i_edittext_crea(id, texto, 0, columnas, 0, FALSO, 0, CIERTO, FALSO, FALSO, EDIT_CADENA, FALSO)->comp;
}

Componente_t *edittext_creaSoloLectura(const char *id, const char *texto, ubulong columnas)
{
    return i_edittext_crea8(id, texto, 0, columnas, FALSO, 0, CIERTO, FALSO, FALSO)->comp;
}

Componente_t *edittext_creaTemporal_u(const char *id, const wchar_t *texto, ubulong columnas)
{
    // A temporal field differs after construction in two ways: losing the focus validates it even
    // when nothing was edited, and storing an unchanged text is not skipped.
    return i_edittext_crea(id, texto, 0, columnas, 0, FALSO, 0, FALSO, FALSO, CIERTO, EDIT_CADENA, FALSO)->comp;
}

Componente_t *edittext_creaTemporal(const char *id, const char *texto, ubulong columnas)
{
    return i_edittext_crea8(id, texto, 0, columnas, FALSO, 0, FALSO, CIERTO, FALSO)->comp;
}

Componente_t *edittext_creaAreaTexto_u(const char *id, const wchar_t *texto, ubulong minFilas, ubulong columnas,
                                       ubulong barras)
{
    return i_edittext_crea(id, texto, minFilas, columnas, 0, CIERTO, barras, FALSO, FALSO, FALSO, EDIT_CADENA,
                           FALSO)->comp;
}

Componente_t *edittext_creaAreaTexto(const char *id, const char *texto, ubulong minFilas, ubulong columnas,
                                     ubulong barras)
{
    return i_edittext_crea8(id, texto, minFilas, columnas, CIERTO, barras, FALSO, FALSO, FALSO)->comp;
}

Componente_t *edittext_creaAreaTextoSoloLectura_u(const char *id, const wchar_t *texto, ubulong minFilas,
                                                  ubulong columnas, ubulong barras)
{
    return i_edittext_crea(id, texto, minFilas, columnas, 0, CIERTO, barras, CIERTO, FALSO, FALSO, EDIT_CADENA,
                           FALSO)->comp;
}

Componente_t *edittext_creaAreaTextoSoloLectura(const char *id, const char *texto, ubulong minFilas,
                                                ubulong columnas, ubulong barras)
{
    return i_edittext_crea8(id, texto, minFilas, columnas, CIERTO, barras, CIERTO, FALSO, FALSO)->comp;
}

// Takes wide text although the name lacks the _u suffix its siblings use for that.
Componente_t *edittext_creaAreaTextoTemporal(const char *id, const wchar_t *texto, ubulong minFilas,
                                             ubulong columnas, ubulong barras)
{
    return i_edittext_crea(id, texto, minFilas, columnas, 0, CIERTO, barras, FALSO, FALSO, CIERTO, EDIT_CADENA,
                           FALSO)->comp;
}

Componente_t *edittext_creaStaticTextSeleccionable_u(const char *id, const wchar_t *texto, ubulong columnas,
                                                     UBBOOL fuente)
{
    // A selectable static text is built as a read-only text area of at least one row without
    // scroll bars, so its text can be selected but not edited and it is no TAB stop.
    EditText_t *edit = i_edittext_crea(id, texto, 1, columnas, 0, CIERTO, EDITTEXT_SIN_BARRAS, CIERTO, FALSO,
                                       FALSO, EDIT_CADENA, fuente);
    comp_setTipoBorde(edit->comp, 0);
    edit->adaptaAlContenido = CIERTO;
    return edit->comp;
}

Componente_t *edittext_creaStaticTextSeleccionable(const char *id, const char *texto, ubulong columnas,
                                                   UBBOOL fuente)
{
    // Goes through the wide constructor instead of i_edittext_crea8, so the border setting made
    // there applies to this form too.
    wchar_t *wide = unicode_convierte_ANSI_a_UNICODE(texto != NULL ? texto : "");
    Componente_t *comp = edittext_creaStaticTextSeleccionable_u(id, wide, columnas, fuente);
    widestr_destruye(&wide);
    return comp;
}

Componente_t *nousar_edittext_creaConDato_u(const char *id, wchar_t **resultado, ubulong columnas)
{
    vst_assert_no_null(resultado);
    // The field starts with the variable's present text, and NULL inside the variable shows as
    // empty. The variable itself is not written here; that is left to
    // i_edittext_gestionaResultado_u.
    EditText_t *edit = i_edittext_crea(id, *resultado, 0, columnas, 0, FALSO, 0, FALSO, FALSO, FALSO, EDIT_CADENA,
                                       FALSO);
    i_liga_u(edit, resultado);
    return edit->comp;
}

Componente_t *nousar_edittext_creaConDato(const char *id, char **resultado, ubulong columnas)
{
    vst_assert_no_null(resultado);
    EditText_t *edit = i_edittext_crea8(id, *resultado, 0, columnas, FALSO, 0, FALSO, FALSO, FALSO);
    i_liga(edit, resultado);
    return edit->comp;
}

Componente_t *nousar_edittext_creaAreaTextoConDato_u(const char *id, wchar_t **resultado, ubulong minFilas,
                                                     ubulong columnas, ubulong barras)
{
    vst_assert_no_null(resultado);
    EditText_t *edit = i_edittext_crea(id, *resultado, minFilas, columnas, 0, CIERTO, barras, FALSO, FALSO, FALSO,
                                       EDIT_CADENA, FALSO);
    i_liga_u(edit, resultado);
    return edit->comp;
}

Componente_t *nousar_edittext_creaAreaTextoConDato(const char *id, char **resultado, ubulong minFilas,
                                                   ubulong columnas, ubulong barras)
{
    vst_assert_no_null(resultado);
    EditText_t *edit = i_edittext_crea8(id, *resultado, minFilas, columnas, CIERTO, barras, FALSO, FALSO, FALSO);
    i_liga(edit, resultado);
    return edit->comp;
}

Componente_t *nousar_edittext_creaConValorDefecto_u(const char *id, wchar_t **resultado,
                                                    const wchar_t *valorDefecto, wchar_t **valorPrograma,
                                                    ubulong columnas)
{
    vst_assert_no_null(resultado);
    vst_assert_no_null(valorPrograma);
    EditText_t *edit = i_edittext_crea(id, *resultado, 0, columnas, 0, FALSO, 0, FALSO, FALSO, FALSO, EDIT_CADENA,
                                       FALSO);
    i_liga_u(edit, resultado);
    edit->valorPrograma_u = valorPrograma;
    i_con_defecto(edit, valorDefecto);
    return edit->comp;
}

// Shared by the single-line and text area forms with 8-bit texts. resultado receives the field's
// value, while valorPrograma is a second variable of the caller that holds the value to compare
// with and to save.
static Componente_t *i_conValorDefecto8(const char *id, char **resultado, const char *valorDefecto,
                                        char **valorPrograma, ubulong minFilas, ubulong columnas,
                                        UBBOOL multiLinea, ubulong barras)
{
    vst_assert_no_null(resultado);
    vst_assert_no_null(valorPrograma);
    EditText_t *edit = i_edittext_crea8(id, *resultado, minFilas, columnas, multiLinea, barras, FALSO, FALSO, FALSO);
    i_liga(edit, resultado);
    edit->valorPrograma = valorPrograma;
    wchar_t *defecto = unicode_convierte_ANSI_a_UNICODE(valorDefecto != NULL ? valorDefecto : "");
    i_con_defecto(edit, defecto);
    widestr_destruye(&defecto);
    return edit->comp;
}

Componente_t *nousar_edittext_creaConValorDefecto(const char *id, char **resultado, const char *valorDefecto,
                                                  char **valorPrograma, ubulong columnas)
{
    return i_conValorDefecto8(id, resultado, valorDefecto, valorPrograma, 0, columnas, FALSO, 0);
}

Componente_t *nousar_edittext_creaAreaTextoConValorDefecto(const char *id, char **resultado,
                                                           const char *valorDefecto, char **valorPrograma,
                                                           ubulong minFilas, ubulong columnas, ubulong barras)
{
    return i_conValorDefecto8(id, resultado, valorDefecto, valorPrograma, minFilas, columnas, CIERTO, barras);
}

Componente_t *edittext_creaNumerico(const char *id, const wchar_t *texto, ubulong columnas, ubulong tipo,
                                    unsigned short numCaracteres, UBBOOL alinearDerecha)
{
    // EDIT_CADENA is refused because edittext_getEditText and edittext_getEditNumerico tell the
    // two families apart by tipo alone.
    vst_assert(tipo == EDIT_DOUBLE || tipo == EDIT_USHORT || tipo == EDIT_ULONG);
    return i_edittext_crea(id, texto, 0, columnas, numCaracteres, FALSO, 0, FALSO, alinearDerecha, FALSO, tipo,
                           FALSO)->comp;
}

/* ---- Settings ---- */

#define i_ANTES_DE_VENTANA(edit)                         \
    do {                                                 \
        vst_assert_no_null(edit);                        \
        vst_assert(i_edittext_getImpl(edit) == NULL);    \
    } while (0)

void edittext_setComoPassword(EditText_t *edit)
{
    // These settings have no entry in the native table, so a change made once the window exists
    // could not be passed on to it. The macro turns such a late call into an assertion failure.
    i_ANTES_DE_VENTANA(edit);
    edit->esPassword = CIERTO;
}

void edittext_mantenerSeleccion(EditText_t *edit)
{
    i_ANTES_DE_VENTANA(edit);
    edit->mantenerSeleccion = CIERTO;
}

void edittext_setTipoLetra(EditText_t *edit, ubulong tipo)
{
    i_ANTES_DE_VENTANA(edit);
    edit->comp->textoNegrita = tipo;
}

void edittext_setMinColumnas(EditText_t *edit, ubulong columnas)
{
    vst_assert_no_null(edit);
    // Replaces the width worked out by the constructor, with no new comparison against
    // numCaracteres, so a smaller value than the character limit is kept.
    vst_assert(edit->comp->creado == FALSO);
    edit->columnas = columnas;
}

void edittext_setNumCaracteres(EditText_t *edit, unsigned short numCaracteres)
{
    vst_assert_no_null(edit);
    // Changes the limit alone: the texts already stored are not cut, and columnas keeps the width
    // computed at construction. With a window, the native control is told as well.
    edit->numCaracteres = numCaracteres;
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert_no_null(impl->setNumCaracteres);
        impl->setNumCaracteres(edit, numCaracteres);
    }
}

void edittext_setSoloLectura(EditText_t *edit, UBBOOL soloLectura)
{
    vst_assert_no_null(edit);
    edit->soloLectura = soloLectura;
    // The TAB stop follows the read-only state in both directions, so a field made editable again
    // can be reached with the keyboard.
    comp_setTabStop(edit->comp, soloLectura == CIERTO ? FALSO : CIERTO);
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert_no_null(impl->setSoloLectura);
        impl->setSoloLectura(edit, soloLectura);
    }
}

void edittext_setAlinearDerecha(Componente_t *comp)
{
    edittext_getEdit(comp)->alinearDerecha = CIERTO;
}

void edittext_setAlinearIzquierdaEditNumerico(Componente_t *comp)
{
    EditText_t *editText = edittext_getEdit(comp);
    // Numeric fields may be given right alignment when made, and this undoes it; plain text fields
    // are refused.
    vst_assert(editText->tipo != EDIT_CADENA);
    editText->alinearDerecha = FALSO;
}

void edittext_noEliminarEspaciosExtremos(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edit->eliminarEspaciosExtremos = FALSO;
}

void edittext_permiteRecibirEventosDeTecla_TAB(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edit->recibeTAB = CIERTO;
}

void edittext_permiteRecibirEventosDeTecla_RETURN(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edit->recibeRETURN = CIERTO;
}

void edittext_acepta_dialogo_on_RETURN(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edit->aceptaDialogoOnRETURN = CIERTO;
}

void edittext_procesar_combinacion_shift_return_como_salto_linea(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edit->shiftReturnSaltoLinea = CIERTO;
}

void edittext_forzar_barra_vertical(EditText_t *edit, UBBOOL forzar)
{
    vst_assert_no_null(edit);
    if (forzar == CIERTO)
        edit->barras |= EDITTEXT_BARRA_VERTICAL;
    else
        edit->barras &= ~(ubulong)EDITTEXT_BARRA_VERTICAL;
}

void edittext_cuandoEsStaticSeAdaptaAlContenido(EditText_t *edit, UBBOOL adapta)
{
    vst_assert_no_null(edit);
    // Applies to text areas alone. The constructor turns adaptation on for every field, so this
    // call is mainly of use to turn it off.
    vst_assert(edit->multiLinea == CIERTO);
    edit->adaptaAlContenido = adapta;
}

void edittext_anadeReceptorCambio(EditText_t *edit, ReceptorAccion_t *receptor)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(receptor);
    // Receivers added here run on edits and on edittext_enviaEventosAccion, not when a text is
    // accepted. The list frees them together with the record.
    listarcp_anadeReceptor2(&edit->receptoresCambio, receptor);
}

void edittext_setDatosAsociados(EditText_t *edit, void *datosAsociados, edittext_validaYPoneValor_t validaYPoneValor,
                                void *dato_valida_valor)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(datosAsociados);
    vst_assert_no_null(validaYPoneValor);
    vst_assert_no_null(dato_valida_valor);
    // The field takes ownership of datosAsociados: the former block is freed here and the last one
    // in i_destruyeEdit. The pointer passed must therefore differ from the one already held.
    // dato_valida_valor is handed to the validator as it is and is not freed.
    if (edit->datosAsociados != NULL)
        spy_free_double_puntero(&edit->datosAsociados);
    edit->datosAsociados = datosAsociados;
    edit->validaYPoneValor = validaYPoneValor;
    edit->dato_valida_valor = dato_valida_valor;
}

void edittext_setNotificaComienzaAEditar(EditText_t *edit, edittext_notificaEdicion_t notificaComienzaAEditar,
                                         edittext_notificaEdicion_t termina, void *dato)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(notificaComienzaAEditar);
    // One pair of notices per field: a second registration fails. termina may be NULL and is
    // checked before each call, but the starting notice is required.
    vst_assert(edit->notificaComienzaAEditar == NULL);
    edit->notificaComienzaAEditar = notificaComienzaAEditar;
    edit->notificaTerminaDeEditar = termina;
    edit->datoNotificaEdicion = dato;
}

/* ---- Getters ---- */

EditText_t *edittext_getEdit(Componente_t *comp)
{
    vst_assert_no_null(comp);
    // The type check is what makes the cast below valid, since item is an untyped pointer that
    // holds an EditText_t for this component type. The functions that take a Componente_t rely on
    // it.
    vst_assert(comp->tipo == IT_EDITTEXT);
    vst_assert_no_null(comp->item);
    return static_cast<EditText_t *>(comp->item);
}

EditText_t *edittext_getEditText(Componente_t *comp)
{
    EditText_t *editText = edittext_getEdit(comp);
    vst_assert(editText->tipo == EDIT_CADENA);
    return editText;
}

EditText_t *edittext_getEditNumerico(Componente_t *comp)
{
    EditText_t *editText = edittext_getEdit(comp);
    vst_assert(editText->tipo != EDIT_CADENA);
    return editText;
}

UBBOOL edittext_esEditNumerico(Componente_t *comp)
{
    return edittext_getEdit(comp)->tipo != EDIT_CADENA ? CIERTO : FALSO;
}

Componente_t *edittext_getComp(EditText_t *edit)
{
    vst_assert_no_null(edit);
    return edit->comp;
}

void *edittext_getDatosAsociados(EditText_t *edit)
{
    vst_assert_no_null(edit);
    // Asking a field that has no associated data is treated as a programming error, not answered
    // with NULL.
    vst_assert_no_null(edit->datosAsociados);
    return edit->datosAsociados;
}

const wchar_t *edittext_getTextoActualEdicion_u(Componente_t *comp)
{
    // Gives the text being edited, which may not have been validated yet. The pointer is the
    // record's own and stops being valid when that text is next replaced.
    return edittext_getEdit(comp)->textoEdicion;
}

const char *edittext_getTextoActualEdicion(Componente_t *comp)
{
    EditText_t *edit = edittext_getEdit(comp);
    // The converted text is kept in the record so the caller need not free it. Each call frees the
    // previous conversion, so a result has to be copied if it must survive the next call.
    ubixstr_destruye(&edit->textoAnsi);
    edit->textoAnsi = unicode_UNICODE_a_ANSI(edit->textoEdicion);
    return edit->textoAnsi;
}

const wchar_t *edittext_getTextoPrevio(EditText_t *edit)
{
    vst_assert_no_null(edit);
    return edit->textoPrevio;
}

UBBOOL edittext_hay_barra_scroll_horizontal(const EditText_t *edit)
{
    vst_assert_no_null(edit);
    return (edit->barras & EDITTEXT_BARRA_HORIZONTAL) != 0 ? CIERTO : FALSO;
}

UBBOOL edittext_hay_barra_scroll_vertical(const EditText_t *edit)
{
    vst_assert_no_null(edit);
    return (edit->barras & EDITTEXT_BARRA_VERTICAL) != 0 ? CIERTO : FALSO;
}

/* ---- Selection and clipboard ---- */

static ubulong i_longitud(const EditText_t *edit)
{
    // Measures the text shown, not the accepted one, because selection positions refer to what is
    // on screen.
    return (ubulong)widestr_longitud(edit->textoEdicion);
}

void edittext_setSeleccion(EditText_t *edit, ubulong inicio, ubulong fin)
{
    vst_assert_no_null(edit);
    // Positions count from 0 and fin is exclusive. Beyond the end they are clamped instead of
    // refused: on a text of 10 characters, 7 to 12 becomes 7 to 10, and 15 to 20 becomes 10 to 10,
    // an empty selection at the end.
    vst_assert(inicio <= fin);
    ubulong n = i_longitud(edit);
    if (inicio > n)
        inicio = n;
    if (fin > n)
        fin = n;
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert_no_null(impl->setSeleccion);
        impl->setSeleccion(edit, inicio, fin);
    }
}

void edittext_setSeleccionCompleta(EditText_t *edit)
{
    vst_assert_no_null(edit);
    edittext_setSeleccion(edit, 0, i_longitud(edit));
}

void edittext_seleccionaFragmento(EditText_t *edit, ubulong inicio, ubulong longitud_seleccion)
{
    vst_assert_no_null(edit);
    vst_assert(longitud_seleccion > 0);
    // If the sum wraps round, the end becomes the largest value instead of a small number that
    // would fail the inicio <= fin assertion. edittext_setSeleccion then clamps it to the text
    // length.
    ubulong fin = inicio + longitud_seleccion < inicio ? UB_ULONG_MAX : inicio + longitud_seleccion;
    edittext_setSeleccion(edit, inicio, fin);
}

void edittext_seleccionaLinea(EditText_t *edit, ubulong linea)
{
    vst_assert_no_null(edit);
    ubulong inicio = 0, fin = 0;
    // The line's limits are computed on the edited text, so they match what the control shows, and
    // then go through the usual clamping.
    toolkit_lineasDeTexto(edit->textoEdicion, linea, &inicio, &fin);
    edittext_setSeleccion(edit, inicio, fin);
}

void edittext_getPosicionSeleccion(EditText_t *edit, ubulong *inicio, ubulong *fin)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(inicio);
    vst_assert_no_null(fin);
    // Both stay at 0 when there is no window. A collapsed selection is also reported as 0 and 0,
    // so a caret at position 5 gives the same answer as no selection; this function cannot be used
    // to find the caret.
    ubulong a = 0, b = 0;
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert_no_null(impl->getSeleccion);
        impl->getSeleccion(edit, &a, &b);
    }
    if (a < b) {
        *inicio = a;
        *fin = b;
    } else {
        *inicio = 0;
        *fin = 0;
    }
}

wchar_t *edittext_getSeleccion(EditText_t *edit)
{
    ubulong inicio, fin;
    edittext_getPosicionSeleccion(edit, &inicio, &fin);
    std::wstring texto = edit->textoEdicion;
    // The positions come from the native control and the characters from textoEdicion, so the
    // range is checked before cutting. On "abcdef", 2 to 5 gives "cde". Without a usable range the
    // result is an empty string, and in both cases the caller owns the copy.
    if (inicio < fin && fin <= texto.size())
        return widestr_copia(texto.substr(inicio, fin - inicio).c_str());
    return widestr_copia(L"");
}

void edittext_copiar(EditText_t *edit)
{
    // Copying, cutting, pasting and inserting are left to the native control. They leave the
    // record alone here; an edit reaches textoEdicion when the control reports it through
    // edittext_notificaCambio.
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert((impl->copiar) != NULL);
        impl->copiar(edit);
    }
}

void edittext_cortar(EditText_t *edit)
{
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert((impl->cortar) != NULL);
        impl->cortar(edit);
    }
}

void edittext_pegar(EditText_t *edit)
{
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert((impl->pegar) != NULL);
        impl->pegar(edit);
    }
}

void edittext_insertarTextoEnPosicionCursor_u(EditText_t *edit, const wchar_t *texto)
{
    vst_assert_no_null(texto);
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert((impl->insertarTexto) != NULL);
        impl->insertarTexto(edit, texto);
    }
}

void edittext_insertarTextoEnPosicionCursor(EditText_t *edit, const char *texto)
{
    vst_assert_no_null(texto);
    // The converted text is freed as soon as the insertion returns, so an insertarTexto operation
    // must not keep the pointer.
    wchar_t *wide = unicode_convierte_ANSI_a_UNICODE(texto);
    edittext_insertarTextoEnPosicionCursor_u(edit, wide);
    widestr_destruye(&wide);
}

/* ---- Storing and validating ---- */

static void i_guardaTexto(EditText_t *edit, const wchar_t *texto, UBBOOL aviso, UBBOOL notificaCambioDato,
                          UBBOOL actualizaVentana)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(texto);
    Componente_t *comp = edit->comp;
    /* The caller's text may be one of the field's own: work on a copy. */
    wchar_t *nuevo = widestr_copia(texto);
    // Cleared on entry so that the test near the end sees a restoration made during this store and
    // not one left from an earlier call.
    edit->textoRestaurado = FALSO;
    // The store is skipped when both the accepted and the edited text already equal the new one. A
    // call without aviso, as after a refusal or a restoration, is not skipped, and neither is a
    // temporal field. Even when skipped, textoPrevio is still brought up to date below.
    UBBOOL sinCambio = aviso == CIERTO && edit->temporal == FALSO &&
                               widestr_iguales(nuevo, comp_getTexto_u(comp)) == CIERTO &&
                               widestr_iguales(nuevo, edit->textoEdicion) == CIERTO
                           ? CIERTO
                           : FALSO;
    if (sinCambio == FALSO) {
        // textoEdicion changes before the component does. If the control reports the new text back
        // while it is being set, edittext_notificaCambio finds it equal and does not take it for a
        // user's edit.
        widestr_destruye(&edit->textoEdicion);
        edit->textoEdicion = widestr_copia(nuevo);
        if (actualizaVentana == CIERTO) {
            comp_setTextoNotificando_u(comp, nuevo, aviso, notificaCambioDato);
        } else {
            // The path that leaves the window untouched is meant for text that came from the
            // control, as in edittext_nousar_validaYGuardaTexto, which always asks for the data
            // notice.
            vst_assert(notificaCambioDato == CIERTO);
            comp_setTextoSoloMemoria_u(comp, nuevo, aviso, notificaCambioDato);
        }
        // A receiver may have destroyed the component and the record with it. That is why comp was
        // taken from edit at the start: from here on edit may be gone, and the local copy is all
        // that remains to free.
        if (vestrol_esta_vivo(comp) == FALSO) {
            widestr_destruye(&nuevo);
            return;
        }
    }
    // Suppose the previous text is "a" and "b" is stored. If a receiver restores "a" during the
    // notices, textoRestaurado is CIERTO and textoPrevio stays "a"; otherwise it becomes "b". In
    // that case the record takes over nuevo instead of copying it.
    if (edit->textoRestaurado == FALSO && edit->textoPrevio != NULL &&
        widestr_iguales(edit->textoPrevio, nuevo) == FALSO) {
        widestr_destruye(&edit->textoPrevio);
        edit->textoPrevio = nuevo;
    } else {
        widestr_destruye(&nuevo);
    }
}

/* The dialog a refusal is shown over: the root's, when the root is a dialog. */
static Dialogo_t *i_dialogo_raiz(Componente_t *comp)
{
    Componente_t *raiz = comp_getComponenteRaiz(comp);
    return raiz != NULL && raiz->tipo == IT_DIALOGO ? dialogo_getDialogo(raiz) : NULL;
}

UBBOOL edittext_nousar_validaYGuardaTexto(EditText_t *edit, const wchar_t *texto, UBBOOL actualizaVentana)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(texto);
    Componente_t *comp = edit->comp;
    // The session records the text as entered, before trimming and validation, and
    // edittext_simulaEntradaTexto sends a replayed text through these same steps.
    sespanel_graba_accion_texto(comp, texto);
    wchar_t *candidato = widestr_copia(texto);
    wchar_t *mensaje = NULL;
    // The caller's wish to leave the window alone is honoured just for fields that keep their
    // selection; the others have their text written back to the control.
    if (edit->mantenerSeleccion == FALSO)
        actualizaVentana = CIERTO;
    if (edit->eliminarEspaciosExtremos == CIERTO)
        i_edittext_eliminaEspaciosExtremos(edit, &candidato);
    UBBOOL aceptado = CIERTO;
    if (edit->validaYPoneValor != NULL) {
        // The validator gets the address of the candidate and may replace it, for example with a
        // normalised form, but must leave a string there. It may also leave a message, which is
        // freed below whether the text is accepted or refused.
        aceptado = edit->validaYPoneValor(edit->dato_valida_valor, &candidato, &mensaje);
        vst_assert_no_null(candidato);
    }
    /* A field bound to 8-bit text refuses what the narrow encoding would
     * turn into replacement characters (the code page on Windows). */
    if (aceptado == CIERTO && comp->gestionDato == i_edittext_gestionaResultado
        && unicode_cabe_en_ANSI(candidato) == FALSO) {
        aceptado = FALSO;
        mensaje = nousar_msglocal_original_u(edittext_msg_no_cabe_en_ansi);
    }
    if (aceptado == FALSO) {
        // The message is moved to a local string and both buffers are freed before the notice is
        // shown. Then the last accepted text becomes the candidate and the focus returns to the
        // field, so the user can try again.
        std::wstring aviso = mensaje != NULL ? mensaje : L"";
        widestr_destruye(&mensaje);
        widestr_destruye(&candidato);
        dlgavis_aviso_u(i_dialogo_raiz(comp), aviso.c_str());
        candidato = widestr_copia(edit->textoPrevio != NULL ? edit->textoPrevio : L"");
        comp_setFoco(comp);
    } else {
        widestr_destruye(&mensaje);
    }
    // Accepted and refused texts share the store. A refusal passes FALSO as aviso, so the old text
    // is put back even where it equals the component's, and the refused one disappears from
    // textoEdicion.
    i_guardaTexto(edit, candidato, aceptado, CIERTO, actualizaVentana);
    widestr_destruye(&candidato);
    return aceptado;
}

/* ---- Text by program ---- */

void edittext_setTextoConAviso_u(Componente_t *comp, const wchar_t *texto, UBBOOL aviso)
{
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert_no_null(texto);
    // A text set by program skips trimming and the validator, so the caller answers for its
    // content. It also becomes the new textoPrevio, unless a receiver restores the old one
    // meanwhile.
    i_guardaTexto(edit, texto, aviso, FALSO, CIERTO);
}

void edittext_setTextoConAviso(Componente_t *comp, const char *texto, UBBOOL aviso)
{
    vst_assert_no_null(texto);
    wchar_t *wide = unicode_convierte_ANSI_a_UNICODE(texto);
    edittext_setTextoConAviso_u(comp, wide, aviso);
    widestr_destruye(&wide);
}

void edittext_restauraTextoPrevio(EditText_t *edit)
{
    vst_assert_no_null(edit);
    wchar_t *previo = widestr_copia(edit->textoPrevio != NULL ? edit->textoPrevio : L"");
    Componente_t *comp = edit->comp;
    // Passing FALSO as aviso keeps the store from being skipped as unchanged.
    i_guardaTexto(edit, previo, FALSO, FALSO, CIERTO);
    widestr_destruye(&previo);
    // The mark is set after the store because i_guardaTexto clears it on entry. When this runs
    // inside the notices of another store, that outer call then finds the mark and keeps
    // textoPrevio.
    if (vestrol_esta_vivo(comp) == CIERTO)
        edit->textoRestaurado = CIERTO;
}

void edittext_enviaEventosAccion(EditText_t *edit)
{
    vst_assert_no_null(edit);
    // Marks the field as pending, so the next focus loss validates the text even if no edit was
    // reported.
    edit->modificado = CIERTO;
    comp_nousar_procesaAccionEnLista(edit->comp, edit->receptoresCambio, 0, CIERTO);
}

/* ---- Reports of the native layer ---- */

void edittext_notificaCambio(EditText_t *edit, const wchar_t *texto)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(texto);
    // An unchanged text stops here, which keeps the echo of a text set by program from marking the
    // field as modified or running the receivers.
    if (widestr_iguales(texto, edit->textoEdicion) == CIERTO)
        return;
    wchar_t *copia = widestr_copia(texto);
    widestr_destruye(&edit->textoEdicion);
    // Just the edited text moves. The component's text and textoPrevio wait for validation, which
    // modificado requests at the next focus loss.
    edit->textoEdicion = copia;
    edit->modificado = CIERTO;
    comp_nousar_procesaAccionEnLista(edit->comp, edit->receptoresCambio, 0, FALSO);
}

void edittext_notificaSetTexto(EditText_t *edit, wchar_t **texto)
{
    vst_assert_no_null(edit);
    vst_assert_no_null(texto);
    vst_assert_no_null(*texto);
    // The function takes over *texto in both outcomes: an equal text is freed here, a new one
    // becomes textoEdicion and the caller's pointer is set to NULL. Unlike
    // edittext_notificaCambio, it updates the component's text, does not mark the field as
    // modified and runs no edit receivers.
    if (widestr_iguales(*texto, edit->textoEdicion) == CIERTO) {
        widestr_destruye(texto);
        return;
    }
    comp_cambia_texto(edit->comp, *texto);
    widestr_destruye(&edit->textoEdicion);
    edit->textoEdicion = *texto;
    *texto = NULL;
}

void edittext_notificaGanaFoco(EditText_t *edit)
{
    vst_assert_no_null(edit);
    if (edit->notificaComienzaAEditar != NULL)
        edit->notificaComienzaAEditar(edit->datoNotificaEdicion);
}

void edittext_notificaPierdeFoco(EditText_t *edit, UBBOOL alFinalizar, UBBOOL *aceptado)
{
    vst_assert_no_null(edit);
    UBBOOL ok;
    if (edit->modificado == CIERTO || edit->temporal == CIERTO) {
        // Cleared before validating, because showing a refusal and moving the focus can bring
        // another focus loss while this one is still running. With the mark down, a field that is
        // not temporal does not validate the same text twice.
        edit->modificado = FALSO;
        // Everything needed after the store is copied out first: validation runs receivers that
        // may destroy the field, and edit cannot be read again unless comp is still alive.
        Componente_t *comp = edit->comp;
        edittext_notificaEdicion_t termina = edit->notificaTerminaDeEditar;
        void *dato = edit->datoNotificaEdicion;
        UBBOOL temporal = edit->temporal;
        std::wstring texto = edit->textoEdicion;
        ok = edittext_nousar_validaYGuardaTexto(edit, texto.c_str(), alFinalizar);
        // The end notice follows validation, accepted or not, but is left out for temporal fields
        // and when alFinalizar is CIERTO.
        if (vestrol_esta_vivo(comp) == CIERTO && termina != NULL && alFinalizar == FALSO && temporal == FALSO)
            termina(dato);
    } else {
        if (edit->notificaTerminaDeEditar != NULL)
            edit->notificaTerminaDeEditar(edit->datoNotificaEdicion);
        edit->modificado = FALSO;
        ok = CIERTO;
    }
    // The result is optional: a caller with no interest in it passes NULL.
    if (aceptado != NULL)
        *aceptado = ok;
}

UBBOOL edittext_se_acepta_dialogo_on_RETURN(EditText_t *edit)
{
    vst_assert_no_null(edit);
    Dialogo_t *dialogo = i_dialogo_raiz(edit->comp);
    if (dialogo == NULL)
        return FALSO;
    // When the dialog's data are not accepted the function returns FALSO, with nothing recorded
    // and the dialog not finished.
    if (comp_seAceptaDatosComponente(dialogo_getComponente(dialogo)) == FALSO)
        return FALSO;
    /* A session records the acceptance as a click on the dialog's OK button,
     * which replays to the same end. */
    Componente_t *aceptar = dlgokcan_botonAceptar(dialogo);
    if (aceptar != NULL)
        sespanel_graba_accion_texto(aceptar, NULL);
    // Comes last, after the recording, since the dialog and its button should not be used once it
    // has been finished.
    dlgokcan_finalizar(dialogo, CIERTO);
    return CIERTO;
}

/* ---- Session replay ---- */

/* CIERTO when the text was accepted: replay then runs the field's action. */
int edittext_simulaEntradaTexto(Componente_t *comp, const wchar_t *texto)
{
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert_no_null(texto);
    // The replayed text is validated right here, so the pending mark is dropped and a later focus
    // loss does not validate it again.
    edit->modificado = FALSO;
    std::wstring copia = texto;
    return edittext_nousar_validaYGuardaTexto(edit, copia.c_str(), CIERTO) == CIERTO ? CIERTO : FALSO;
}

void edittext_setTextoEdicion(Componente_t *comp, const wchar_t *texto)
{
    EditText_t *edit = edittext_getEdit(comp);
    vst_assert_no_null(texto);
    // Copied before the old text is freed, because the argument may be the field's own
    // textoEdicion.
    wchar_t *copia = widestr_copia(texto);
    widestr_destruye(&edit->textoEdicion);
    edit->textoEdicion = copia;
    /* A replayed edit is pending like a typed one: the next focus loss validates it. */
    edit->modificado = CIERTO;
    const edittextimpl_t *impl = i_edittext_getImpl(edit);
    if (impl != NULL) {
        vst_assert((impl->ponTexto) != NULL);
        // textoEdicion already holds the new text when the control is written, so a report coming
        // back from it is seen as no change. The receivers are then run once, by the call below.
        impl->ponTexto(edit, edit->textoEdicion);
    }
    comp_nousar_procesaAccionEnLista(comp, edit->receptoresCambio, 0, FALSO);
}

/* ---- Kind table ---- */

void *edittext_creaImpl(edittext_setSoloLectura_t setSoloLectura, edittext_setSeleccion_t setSeleccion,
                        edittext_getSeleccion_t getSeleccion, edittext_operacion_t copiar,
                        edittext_operacion_t cortar, edittext_operacion_t pegar,
                        edittext_insertarTexto_t insertarTexto, edittext_setNumCaracteres_t setNumCaracteres,
                        edittext_ponTexto_t ponTexto)
{
    // The block is not cleared, so a member added to the table must be assigned here too. The
    // operations are stored unchecked and asserted when used. copiar, cortar and pegar share one
    // type, so the compiler will not notice if a caller swaps them.
    edittextimpl_t *impl = UBIXSPY_MALLOC(edittextimpl_t);
    impl->setSoloLectura = setSoloLectura;
    impl->setSeleccion = setSeleccion;
    impl->getSeleccion = getSeleccion;
    impl->copiar = copiar;
    impl->cortar = cortar;
    impl->pegar = pegar;
    impl->insertarTexto = insertarTexto;
    impl->setNumCaracteres = setNumCaracteres;
    impl->ponTexto = ponTexto;
    return impl;
}
