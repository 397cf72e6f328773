/* Texts owned by a scope, freed also when an internal error passes through:
 * TextoAncho, an 8-bit text made wide (NULL stays NULL), with which the 8-bit
 * twins of the library's wide functions convert their texts; TextoPropio, a
 * new wide text handed over by a call (a catalog message, a formatted text). */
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

struct TextoPropio {
    wchar_t *texto;
    explicit TextoPropio(wchar_t *t) : texto(t) {}
    TextoPropio(const TextoPropio &) = delete;
    TextoPropio &operator=(const TextoPropio &) = delete;
    ~TextoPropio()
    {
        if (texto != NULL)
            widestr_destruye(&texto);
    }
    /* L"" for an absent text. */
    const wchar_t *c_str() const { return texto != NULL ? texto : L""; }
};
