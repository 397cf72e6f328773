// The text field kind's own table in the headless layer. Every operation is
// journaled under its slot name; the layer keeps each field's selection so
// that getSeleccion answers what setSeleccion set (clamped to the field's
// edited text), and inserting a text at the caret reports the change back
// as a real control would.
#include "headless_int.h"

#include <vestrol/edittext.h>

#include <string>
#include <unordered_map>
#include <utility>

void *headless_crea_tabla_edit(void);

namespace {

// Holds the positions exactly as they were set; i_seleccion fits them to the text on each read,
// since the text may change in between.
std::unordered_map<const EditText_t *, std::pair<ubulong, ubulong>> &i_selecciones(void)
{
    static std::unordered_map<const EditText_t *, std::pair<ubulong, ubulong>> selecciones;
    return selecciones;
}

// With the text "hola", a stored (2, 10) reads as (2, 4) and (6, 10) as (4, 4). A reversed pair
// collapses to its end, so (3, 1) reads as (1, 1). A field with no stored selection gives (0, 0).
std::pair<ubulong, ubulong> i_seleccion(const EditText_t *edit)
{
    auto it = i_selecciones().find(edit);
    std::pair<ubulong, ubulong> sel = it != i_selecciones().end() ? it->second : std::pair<ubulong, ubulong>(0, 0);
    ubulong n = (ubulong)std::wstring(edit->textoEdicion != NULL ? edit->textoEdicion : L"").size();
    // The end is limited first and the start then limited to the end, which leaves both within the
    // text.
    if (sel.second > n)
        sel.second = n;
    if (sel.first > sel.second)
        sel.first = sel.second;
    return sel;
}

void i_setSoloLectura(EditText_t *edit, UBBOOL soloLectura)
{
    headless_diario_anota("setSoloLectura", edittext_getComp(edit), headless_arg_num(soloLectura));
}

void i_setSeleccion(EditText_t *edit, ubulong inicio, ubulong fin)
{
    i_selecciones()[edit] = std::make_pair(inicio, fin);
    headless_diario_anota("setSeleccion", edittext_getComp(edit),
                          headless_args({headless_arg_num(inicio), headless_arg_num(fin)}));
}

void i_getSeleccion(EditText_t *edit, ubulong *inicio, ubulong *fin)
{
    headless_assert(inicio != NULL && fin != NULL);
    std::pair<ubulong, ubulong> sel = i_seleccion(edit);
    *inicio = sel.first;
    *fin = sel.second;
    headless_diario_anota("getSeleccion", edittext_getComp(edit), std::string());
}

// Only journaled, like cortar and pegar below: neither the text nor the selection changes.
void i_copiar(EditText_t *edit)
{
    headless_diario_anota("copiar", edittext_getComp(edit), std::string());
}

void i_cortar(EditText_t *edit)
{
    headless_diario_anota("cortar", edittext_getComp(edit), std::string());
}

void i_pegar(EditText_t *edit)
{
    headless_diario_anota("pegar", edittext_getComp(edit), std::string());
}

// Replaces the selection with the text. For "hola" with selection (1, 3), inserting "XY" builds
// "hXYa" and leaves the caret at 3.
void i_insertarTexto(EditText_t *edit, const wchar_t *texto)
{
    headless_assert(texto != NULL);
    headless_diario_anota("insertarTexto", edittext_getComp(edit), headless_arg_texto(texto));
    std::pair<ubulong, ubulong> sel = i_seleccion(edit);
    std::wstring actual = edit->textoEdicion != NULL ? edit->textoEdicion : L"";
    // substr throws when its start lies past the end of the string, so the positions must be the
    // limited ones from i_seleccion and not the stored ones.
    std::wstring nuevo = actual.substr(0, sel.first) + texto + actual.substr(sel.second);
    ubulong caret = sel.first + (ubulong)std::wstring(texto).size();
    // Stored before the notification, so code that asks for the selection while handling the
    // change finds the new caret. The new text is not written to the field here but handed to
    // edittext_notificaCambio.
    i_selecciones()[edit] = std::make_pair(caret, caret);
    edittext_notificaCambio(edit, nuevo.c_str());
}

void i_setNumCaracteres(EditText_t *edit, unsigned short numCaracteres)
{
    headless_diario_anota("setNumCaracteres", edittext_getComp(edit), headless_arg_num(numCaracteres));
}

// The stored selection stays as it is; if the field's text gets shorter, the next read limits it.
void i_ponTexto(EditText_t *edit, const wchar_t *texto)
{
    headless_diario_anota("ponTexto", edittext_getComp(edit), headless_arg_texto(texto));
}

} // namespace

void *headless_crea_tabla_edit(void)
{
    // The map is keyed by address, so selections from an earlier table could otherwise pass to new
    // fields at the same addresses.
    i_selecciones().clear();
    return edittext_creaImpl(i_setSoloLectura, i_setSeleccion, i_getSeleccion, i_copiar, i_cortar, i_pegar,
                             i_insertarTexto, i_setNumCaracteres, i_ponTexto);
}
