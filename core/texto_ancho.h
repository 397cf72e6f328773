/* An 8-bit text made wide for the duration of a scope (NULL stays NULL),
 * freed also when an internal error passes through: the 8-bit twins of the
 * library's wide functions convert their texts with it. */
#pragma once

#include <companions/ubixstr.h>

class TextoAncho {
public:
    explicit TextoAncho(const char *texto) : texto_(unicode_convierte_ANSI_a_UNICODE(texto)) {}
    ~TextoAncho() { widestr_destruye(&texto_); }
    TextoAncho(const TextoAncho &) = delete;
    TextoAncho &operator=(const TextoAncho &) = delete;
    const wchar_t *get() const { return texto_; }

private:
    wchar_t *texto_;
};
