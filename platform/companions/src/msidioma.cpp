// Localized messages and the current language.
#include <companions/msidioma.h>

#include <companions/ubassert.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <mutex>
#include <system_error>

#define UBCOMP_LUGAR "msidioma.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// The current slot, or -1 until it is first needed or set.
std::atomic<int> s_idioma{-1};
std::mutex s_mutex_idioma;

int i_idioma_del_entorno()
{
    char *valor = env_dame_valor("VESTROL_IDIOMA");
    int idioma = 0;
    if (valor != nullptr) {
        size_t n = std::strlen(valor);
        int v = 0;
        auto res = std::from_chars(valor, valor + n, v);
        if (n > 0 && res.ec == std::errc() && res.ptr == valor + n && v >= 0 && v < MSIDIOMA_NUM_IDIOMAS)
            idioma = v;
        ubixstr_destruye(&valor);
    }
    return idioma;
}

int i_idioma()
{
    int idioma = s_idioma.load();
    if (idioma >= 0)
        return idioma;
    std::lock_guard<std::mutex> bloqueo(s_mutex_idioma);
    idioma = s_idioma.load();
    if (idioma < 0) {
        idioma = i_idioma_del_entorno();
        s_idioma.store(idioma);
    }
    return idioma;
}

// The text after a "<digits>" or "<???>" prefix.
const wchar_t *i_sin_prefijo(const wchar_t *texto)
{
    if (texto[0] != L'<')
        return texto;
    if (std::wcsncmp(texto, L"<\?\?\?>", 5) == 0)
        return texto + 5;
    size_t i = 1;
    while (texto[i] >= L'0' && texto[i] <= L'9')
        i++;
    if (i > 1 && texto[i] == L'>')
        return texto + i + 1;
    return texto;
}

wchar_t *i_texto_actual(void (*mensaje)(msglocal_t *))
{
    ubcomp_assert(mensaje != NULL);
    msglocal_t registro;
    std::memset(&registro, 0, sizeof(registro));
    mensaje(&registro);
    const wchar_t *texto = registro.textos[i_idioma()];
    if (texto == nullptr || texto[0] == L'\0')
        texto = registro.textos[0];
    if (texto == nullptr)
        texto = L"";
    return widestr_copia(i_sin_prefijo(texto));
}

} // namespace

ubulong msidioma_idioma_actual(void)
{
    return static_cast<ubulong>(i_idioma());
}

void msidioma_establece_idioma(ubulong idioma)
{
    ubcomp_assert(idioma < MSIDIOMA_NUM_IDIOMAS);
    std::lock_guard<std::mutex> bloqueo(s_mutex_idioma);
    s_idioma.store(static_cast<int>(idioma));
}

wchar_t *nousar_msglocal_original_u(void (*mensaje)(msglocal_t *))
{
    return i_texto_actual(mensaje);
}

wchar_t *nousar_original_u(void (*mensaje)(msglocal_t *))
{
    return i_texto_actual(mensaje);
}

UBBOOL msidioma_definido_en_idioma(const UBBOOL *idiomas)
{
    ubcomp_assert(idiomas != NULL);
    return idiomas[i_idioma()] != FALSO ? CIERTO : FALSO;
}

ubulong msidioma_charset_para_fonts_windows_segun_idioma(void)
{
    // Character sets of LOGFONT, by the script of each language.
    const ubulong i_ANSI = 0, i_SHIFTJIS = 128, i_GB2312 = 134, i_GREEK = 161, i_TURKISH = 162,
                  i_RUSSIAN = 204, i_THAI = 222, i_EASTEUROPE = 238;
    switch (i_idioma()) {
    case 10: // Bulgarian
    case 18: // Russian
        return i_RUSSIAN;
    case 11: // Romanian
    case 26: // Czech
    case 27: // Croatian
    case 29: // Slovenian
    case 30: // Hungarian
    case 31: // Polish
    case 32: // Serbian (Latin)
        return i_EASTEUROPE;
    case 12:
        return i_GB2312;
    case 25:
        return i_THAI;
    case 33:
        return i_TURKISH;
    case 39:
        return i_SHIFTJIS;
    case 40:
        return i_GREEK;
    default:
        return i_ANSI;
    }
}
