// Notice log.
#include <companions/msgaviso.h>

#include <companions/fichconf.h>
#include <companions/fichpriv.h>
#include <companions/ubassert.h>
#include <companions/ubixio.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

// Appends each notice as one UTC-stamped line to a log in the temporary directory, and falls back
// to stderr when the path, the open, the write or the flush fails. The line is built before the
// lock is taken, so the lock covers only the output, stderr included.
#define UBCOMP_LUGAR "msgaviso.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

namespace {

// Lines of two threads never mix.
std::mutex s_mutex;

// Line breaks become visible escapes, so a notice stays on one line: a, LF, b is logged as a\nb,
// with a real backslash and n.
std::string i_linea(const wchar_t *texto)
{
    std::wstring limpio;
    for (const wchar_t *p = texto; *p != L'\0'; p++) {
        if (*p == L'\n')
            limpio += L"\\n";
        else if (*p == L'\r')
            limpio += L"\\r";
        else
            limpio.push_back(*p);
    }
    char *utf8 = utunicode_UNICODE_a_UTF8(limpio.c_str());
    std::string cuerpo = utf8 != nullptr ? utf8 : "";
    ubixstr_destruye(&utf8);

    // Stays empty if the time conversion fails, and the line then starts with "[] ".
    char fecha[32] = "";
    std::time_t ahora = std::time(nullptr);
    std::tm partes;
#ifdef _WIN32
    bool conFecha = gmtime_s(&partes, &ahora) == 0;
#else
    bool conFecha = gmtime_r(&ahora, &partes) != nullptr;
#endif
    if (conFecha)
        std::strftime(fecha, sizeof(fecha), "%Y-%m-%d %H:%M:%S", &partes);
    return std::string("[") + fecha + "] " + cuerpo + "\n";
}

} // namespace

void msg_guarda_aviso_u(const wchar_t *texto)
{
    ubcomp_assert_no_null(texto);
    std::string linea = i_linea(texto);
    std::lock_guard<std::mutex> cerrojo(s_mutex);
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(MSGAVISO_FICHERO);
    // The log may hold what a user typed: a private file, never a link.
    FILE *fichero = ruta != nullptr ? fichpriv_abre_u(ruta, FICHPRIV_ANYADIDO, nullptr) : nullptr;
    widestr_destruye(&ruta);
    bool escrito = false;
    if (fichero != nullptr) {
        escrito = std::fwrite(linea.data(), 1, linea.size(), fichero) == linea.size();
        // The flush stands first in the condition so that it runs even after a short write;
        // buffered data can still fail here, for example on a full disk.
        escrito = std::fflush(fichero) == 0 && escrito;
        lc_fclose(&fichero);
    }
    if (!escrito)
        std::fputs(linea.c_str(), stderr);
}
