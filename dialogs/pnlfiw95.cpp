/* File-type filters and the roads to the native file dialog.
 *
 * File names coming back from the native dialog are data: they are copied and
 * handed over, never interpreted. A filter suits a file by whole extensions
 * only: a pattern's extension is what follows its last dot, "*" standing for
 * any; a pattern without a dot ("*") suits every file. */
#define VST_LUGAR "pnlFiW95 (VESTROL.DLL)"
#include "core/vstassert.h"

#include <vestrol/pnlfiw95.h>
#include <vestrol/toolkit.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

// Builds lists of file filters, finds which one suits a name, and runs the native dialog with
// them. A filter record is two parallel string arrays, shown text and mask, both extended by
// i_append, so one index addresses the same pair in each. Launches go through i_lanza, which
// destroys its result list unless the answer is non-zero and then leaves it to its caller. The
// one-call selectors build a temporary filter that i_selecciona destroys.
static const ubulong i_NINGUNO = UB_ULONG_MAX;

static pnlFiW95_filtro_t *i_crea_vacio(void)
{
    pnlFiW95_filtro_t *filtro = UBIXSPY_MALLOC(pnlFiW95_filtro_t);
    filtro->texto_filtro = arr_CreaCadenaU(0);
    filtro->mascara_filtro = arr_CreaCadenaU(0);
    return filtro;
}

// Nulls are rejected before the lengths are read. Both strings need at least one character,
// although a blank one passes.
static void i_comprueba_filtro(const wchar_t *texto_filtro, const wchar_t *mascara_filtro)
{
    vst_assert_no_null(texto_filtro);
    vst_assert_no_null(mascara_filtro);
    vst_assert(widestr_longitud(texto_filtro) > 0);
    vst_assert(widestr_longitud(mascara_filtro) > 0);
}

// The mask is repeated in the shown text: "Images" with "*.png;*.jpg" is listed as "Images
// (*.png;*.jpg)", while the mask array gets the bare mask.
static void i_append(pnlFiW95_filtro_t *filtro, const wchar_t *texto_filtro, const wchar_t *mascara_filtro)
{
    std::wstring mostrado(texto_filtro);
    mostrado += L" (";
    mostrado += mascara_filtro;
    mostrado += L")";
    arr_AppendCadenaU(filtro->texto_filtro, mostrado.c_str());
    arr_AppendCadenaU(filtro->mascara_filtro, mascara_filtro);
}

pnlFiW95_filtro_t *pnlFiW95_CreaFiltro(const wchar_t *texto, const wchar_t *mascara)
{
    i_comprueba_filtro(texto, mascara);
    pnlFiW95_filtro_t *filtro = i_crea_vacio();
    i_append(filtro, texto, mascara);
    return filtro;
}

// Texts and masks are matched by position, so their counts must agree. Two empty lists pass and
// give an empty filter, which i_lanza then rejects because index 0 is out of range.
static pnlFiW95_filtro_t *i_crea_filtros(const ArrCadenaU *textos, const ArrCadenaU *mascaras)
{
    vst_assert_no_null(textos);
    vst_assert_no_null(mascaras);
    ubulong num_filtros = arr_NumElemsCadenaU(mascaras);
    vst_assert(num_filtros == arr_NumElemsCadenaU(textos));
    // The pairs are checked before the first allocation, so a bad one leaves no half-built filter
    // behind.
    for (ubulong i = 0; i < num_filtros; i++)
        i_comprueba_filtro(arr_GetCadenaU(textos, i), arr_GetCadenaU(mascaras, i));
    pnlFiW95_filtro_t *filtro = i_crea_vacio();
    for (ubulong i = 0; i < num_filtros; i++)
        i_append(filtro, arr_GetCadenaU(textos, i), arr_GetCadenaU(mascaras, i));
    return filtro;
}

void pnlFiW95_AppendFiltro(pnlFiW95_filtro_t *filtro, const wchar_t *texto_filtro, const wchar_t *mascara_filtro)
{
    vst_assert_no_null(filtro);
    i_comprueba_filtro(texto_filtro, mascara_filtro);
    i_append(filtro, texto_filtro, mascara_filtro);
}

void pnlFiW95_DestruyeFiltro(pnlFiW95_filtro_t **filtro)
{
    vst_assert_no_null(filtro);
    vst_assert_no_null(*filtro);
    arr_DestruyeCadenaU(&(*filtro)->texto_filtro);
    arr_DestruyeCadenaU(&(*filtro)->mascara_filtro);
    spy_free_double_puntero((void **)filtro);
}

/* ---------------------------------------------------------------------------
 * Filter of a file
 * ------------------------------------------------------------------------- */

/* Extension of the last component of a path, without its dot; false when the
 * name has none (no dot, a dot only at its start, or a final dot). */
static bool i_extension(const std::wstring &nombre, std::wstring *extension)
{
    size_t inicio = nombre.find_last_of(L"/\\");
    inicio = inicio == std::wstring::npos ? 0 : inicio + 1;
    // The last dot is sought in the whole path, so one in a folder name has to be ruled out: for
    // "v1.2/data" inicio is 5 and punto 2, hence no extension. "a.tar.gz" gives "gz".
    size_t punto = nombre.rfind(L'.');
    if (punto == std::wstring::npos || punto <= inicio || punto + 1 >= nombre.size())
        return false;
    *extension = nombre.substr(punto + 1);
    return true;
}

// For " *.txt " a is 1 and b is 5, so five characters remain. A text of blanks gives an empty
// string, which i_patron_admite turns down.
static std::wstring i_recorta(const std::wstring &texto)
{
    size_t a = texto.find_first_not_of(L" \t");
    if (a == std::wstring::npos)
        return std::wstring();
    size_t b = texto.find_last_not_of(L" \t");
    return texto.substr(a, b - a + 1);
}

static bool i_patron_admite(const std::wstring &patron, bool tiene_extension, const std::wstring &extension)
{
    if (patron.empty())
        return false;
    size_t punto = patron.rfind(L'.');
    // "*.*" and "*" both give "*", which suits even a file without an extension. A dotless pattern
    // other than "*", or one ending in a dot, gives an empty extension and suits nothing.
    // "*.tar.gz" counts as "gz".
    std::wstring ext_patron = punto == std::wstring::npos ? (patron == L"*" ? L"*" : L"") : patron.substr(punto + 1);
    if (ext_patron == L"*")
        return true;
    return tiene_extension && !ext_patron.empty() && widestr_nousar_cadenas_iguales_may_o_min(ext_patron.c_str(), extension.c_str()) == CIERTO;
}

static bool i_mascara_admite(const wchar_t *mascara, bool tiene_extension, const std::wstring &extension)
{
    std::wstring resto(mascara != NULL ? mascara : L"");
    size_t pos = 0;
    // For "*.txt;*.csv" the first round stops at the semicolon at 5 and the next starts at 6.
    // After a final semicolon pos equals the length, which substr accepts, and the empty pattern
    // suits nothing. A null mask ends the same way.
    for (;;) {
        size_t fin = resto.find(L';', pos);
        std::wstring patron = i_recorta(resto.substr(pos, fin == std::wstring::npos ? std::wstring::npos : fin - pos));
        if (i_patron_admite(patron, tiene_extension, extension))
            return true;
        if (fin == std::wstring::npos)
            return false;
        pos = fin + 1;
    }
}

// The first suitable filter wins, so one with "*.*" hides those after it. With no match the answer
// is i_NINGUNO, which must not be passed on as indice_filtro: i_lanza asserts that the index is in
// range.
ubulong pnlFiW95_DameIndiceFiltro(const pnlFiW95_filtro_t *filtro, const wchar_t *fichero_inicial)
{
    vst_assert_no_null(filtro);
    vst_assert_no_null(fichero_inicial);
    std::wstring extension;
    bool tiene_extension = i_extension(fichero_inicial, &extension);
    ubulong num = arr_NumElemsCadenaU(filtro->mascara_filtro);
    for (ubulong i = 0; i < num; i++) {
        if (i_mascara_admite(arr_GetCadenaU(filtro->mascara_filtro, i), tiene_extension, extension))
            return i;
    }
    return i_NINGUNO;
}

/* ---------------------------------------------------------------------------
 * The native dialog
 * ------------------------------------------------------------------------- */

/* Runs the native dialog; answers 0 (and destroys *ficheros) when cancelled
 * or when "chosen" brings no usable name. */
static int i_lanza(void *a1, void *a2, void *a3, ArrCadenaU **ficheros, void *a5, const pnlFiW95_filtro_t *filtro,
                   ubulong indice_filtro, UBBOOL multiple, unsigned short a8, ubulong a9, void *a10)
{
    vst_assert(indice_filtro < arr_NumElemsCadenaU(filtro->texto_filtro));
    vst_assert(indice_filtro < arr_NumElemsCadenaU(filtro->mascara_filtro));
    *ficheros = arr_CreaCadenaU(0);
    int respuesta;
    // The list already exists here, so an exception from the dialog must free it before travelling
    // on.
    try {
        respuesta = tk_lanzarDialogoFicheros(a1, a2, a3, *ficheros, a5, filtro->texto_filtro, filtro->mascara_filtro,
                                             indice_filtro, multiple, a8, a9, a10);
    } catch (...) {
        arr_DestruyeCadenaU(ficheros);
        throw;
    }
    switch (respuesta) {
    case 0:
        break;
    case 1:
    case 2: {
        ubulong num = arr_NumElemsCadenaU(*ficheros);
        // One empty name spoils the whole selection. On success the function returns with the list
        // alive, holding at least one name and no empty ones.
        bool validos = num > 0;
        for (ubulong i = 0; i < num && validos; i++)
            validos = widestr_longitud(arr_GetCadenaU(*ficheros, i)) > 0;
        if (validos)
            return respuesta;
        respuesta = 0;
        break;
    }
    default:
        arr_DestruyeCadenaU(ficheros);
        vst_default_error();
    }
    arr_DestruyeCadenaU(ficheros);
    return respuesta;
}

int pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(
        void *a1, void *a2, void *a3, wchar_t **nombreFicheroSeleccionado, void *a5,
        const pnlFiW95_filtro_t *filtro, ubulong indice_filtro, unsigned short a8, ubulong a9, void *a10)
{
    vst_assert_no_null(filtro);
    vst_assert_no_null(nombreFicheroSeleccionado);
    *nombreFicheroSeleccionado = NULL;
    ArrCadenaU *ficheros = NULL;
    int respuesta = i_lanza(a1, a2, a3, &ficheros, a5, filtro, indice_filtro, FALSO, a8, a9, a10);
    // A non-zero answer guarantees an element 0. Its name is copied because the list is destroyed
    // here; the caller owns the copy.
    if (respuesta != 0) {
        *nombreFicheroSeleccionado = widestr_copia(arr_GetCadenaU(ficheros, 0));
        arr_DestruyeCadenaU(&ficheros);
    }
    return respuesta;
}

int pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Multiple_Seleccion(
        void *a1, void *a2, void *a3, ArrCadenaU **ficheros_seleccionados, void *a5,
        const pnlFiW95_filtro_t *filtro, ubulong indice_filtro, unsigned short a8, ubulong a9, void *a10)
{
    vst_assert_no_null(filtro);
    vst_assert_no_null(ficheros_seleccionados);
    *ficheros_seleccionados = NULL;
    ArrCadenaU *ficheros = NULL;
    // Here a9 is reduced to 0 or 1, unlike in the single selection, which passes it unchanged.
    int respuesta = i_lanza(a1, a2, a3, &ficheros, a5, filtro, indice_filtro, CIERTO, a8, a9 != 0 ? 1 : 0, a10);
    // The list itself changes owner, without a copy; otherwise i_lanza has destroyed it and the
    // caller's pointer stays NULL.
    if (respuesta != 0)
        *ficheros_seleccionados = ficheros;
    return respuesta;
}

// Takes over *filtro and destroys it whether the dialog returns or throws. The launch uses filter
// index 0, and the result is NULL on cancel or a string that the caller owns.
static wchar_t *i_selecciona(void *a1, void *a2, void *a3, void *a4, pnlFiW95_filtro_t **filtro, unsigned short a7,
                             ubulong a8)
{
    wchar_t *nomFichSel = NULL;
    int respuesta;
    try {
        respuesta = pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(a1, a2, a3, &nomFichSel, a4,
                                                                                  *filtro, 0, a7, a8, NULL);
    } catch (...) {
        pnlFiW95_DestruyeFiltro(filtro);
        throw;
    }
    pnlFiW95_DestruyeFiltro(filtro);
    if (respuesta == 0)
        vst_assert(nomFichSel == NULL);
    else
        vst_assert_no_null(nomFichSel);
    return nomFichSel;
}

wchar_t *pnlFiW95_SeleccionaUnFicheroConUnFiltro(void *a1, void *a2, void *a3, void *a4, const wchar_t *texto,
                                                 const wchar_t *mascara, unsigned short a7, ubulong a8)
{
    pnlFiW95_filtro_t *filtro = pnlFiW95_CreaFiltro(texto, mascara);
    return i_selecciona(a1, a2, a3, a4, &filtro, a7, a8);
}

wchar_t *pnlFiW95_SeleccionaUnFicheroConVariosFiltros(void *a1, void *a2, void *a3, void *a4,
                                                      const ArrCadenaU *textos, const ArrCadenaU *mascaras,
                                                      unsigned short a7, ubulong a8)
{
    pnlFiW95_filtro_t *filtro = i_crea_filtros(textos, mascaras);
    return i_selecciona(a1, a2, a3, a4, &filtro, a7, a8);
}
