/*
 * Holds one process-wide font name, empty until set; a pointer obtained earlier must not be used
 * after a change.
 */
#include <companions/textowin.h>

#include <string>

static std::wstring &i_nombre(void)
{
    // Never deleted, so it outlives static destruction.
    static std::wstring *s_nombre = new std::wstring();
    return *s_nombre;
}

void textowin_set_nombre_fuente_por_defecto_u(const wchar_t *nombre)
{
    i_nombre() = nombre != NULL ? nombre : L"";
}

const wchar_t *textowin_get_nombre_fuente_por_defecto_u(void)
{
    return i_nombre().c_str();
}
