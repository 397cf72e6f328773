// The sealed frames the fuzz target of the frame reader expects, shared with
// the seed generator: the peer's direction (its key and first sequence) and
// the data of its i-th frame (every fourth one a keep-alive).
#pragma once

#include <companions/insello.h>

#include <string>

namespace vstfuzz {

inline insello_sentido_t sello_del_par()
{
    insello_sentido_t s{};
    for (int i = 0; i < 32; i++)
        s.clave[i] = (unsigned char)(0x40 + 3 * i);
    return s;
}

// The reader's own direction: frames sealed under it must never open.
inline insello_sentido_t sello_propio()
{
    insello_sentido_t s{};
    for (int i = 0; i < 32; i++)
        s.clave[i] = (unsigned char)(0x90 + i);
    return s;
}

inline std::string dato_de_trama(size_t i)
{
    if (i % 4 == 3)
        return std::string();
    std::string d;
    for (size_t k = 0; k <= i % 3; k++)
        d += "frame " + std::to_string(i) + ";";
    return d;
}

inline std::string sella(insello_sentido_t *s, const std::string &datos)
{
    std::string t(INSELLO_TRAMA(datos.size()), '\0');
    if (insello_sella(s, datos.data(), datos.size(), reinterpret_cast<unsigned char *>(t.data())) == FALSO)
        return std::string();
    return t;
}

} // namespace vstfuzz
