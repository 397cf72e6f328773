// The installation settings file "instprog.cfg" read from whatever bytes it
// holds: a version line, then the automatic-updates flag, in the text form of
// the text-file companion (decimal number, "1" or "0", blanks around a value,
// anything set apart by a blank after it on its line, "\n" or "\r\n").
//
// The input is the file. The reader must give the stored flag when the bytes
// hold version 0 and a flag, and on (CIERTO) otherwise (empty, newer,
// damaged); it must never write the file (nor leave any other file in the
// configuration folder), and no block or descriptor may stay behind.
#include "fuzz_comun.h"

#include <vestrol/cfginstprog.h>

#include <string>

namespace {

// The layout alone, read the way its rules say.
struct Modelo {
    const std::string &s;
    size_t p = 0;

    int actual() const { return p < s.size() ? (unsigned char)s[p] : -1; }
    static bool blanco(int c) { return c == ' ' || c == '\t'; }

    void salta_blancos()
    {
        while (blanco(actual()))
            p++;
    }

    // The value ended at p: skips to the start of the next line.
    bool termina_linea()
    {
        int c = actual();
        if (c == '\r') {
            p++;
            if (actual() != '\n')
                return false;
            p++;
            return true;
        }
        if (c == '\n') {
            p++;
            return true;
        }
        if (c == -1)
            return true;
        if (!blanco(c))
            return false;
        while (actual() != '\n' && actual() != -1)
            p++;
        if (actual() == '\n')
            p++;
        return true;
    }

    bool numero(unsigned *valor)
    {
        salta_blancos();
        unsigned long v = 0;
        size_t cifras = 0;
        while (actual() >= '0' && actual() <= '9') {
            v = v * 10 + (unsigned long)(actual() - '0');
            if (v > 65535)
                return false;
            cifras++;
            p++;
        }
        if (cifras == 0 || !termina_linea())
            return false;
        *valor = (unsigned)v;
        return true;
    }

    bool booleano(UBBOOL *valor)
    {
        salta_blancos();
        int c = actual();
        if (c != '0' && c != '1')
            return false;
        p++;
        if (!termina_linea())
            return false;
        *valor = c == '1' ? CIERTO : FALSO;
        return true;
    }
};

UBBOOL esperado(const std::string &bytes)
{
    Modelo m{bytes};
    unsigned version = 0;
    UBBOOL valor = CIERTO;
    if (!m.numero(&version) || version > 0 || !m.booleano(&valor))
        return CIERTO;
    return valor;
}

void prueba(const uint8_t *datos, size_t tamanyo)
{
    const std::filesystem::path ruta = vstfuzz::carpeta_config() / "instprog.cfg";
    const std::string original(reinterpret_cast<const char *>(datos), tamanyo);
    vstfuzz::escribe_fichero(ruta, original);
    const std::vector<std::string> antes = vstfuzz::entradas(vstfuzz::carpeta_config());
    size_t bloques = vstfuzz::bloques();

    UBBOOL leido = 7;
    cfginstprog_lee_configuracion(&leido);
    UBBOOL debe = esperado(original);
    VSTFUZZ_CHECK(leido == debe, "read " << leido << ", the bytes hold " << debe << ": " << vstfuzz::hex(original));
    VSTFUZZ_CHECK(vstfuzz::bloques() == bloques, "reading left " << (long long)(vstfuzz::bloques() - bloques)
                                                                 << " blocks alive");
    VSTFUZZ_CHECK(vstfuzz::lee_fichero(ruta) == original, "the file was changed");
    VSTFUZZ_CHECK(vstfuzz::entradas(vstfuzz::carpeta_config()) == antes, "the folder was changed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vstfuzz::carpeta();
    prueba(reinterpret_cast<const uint8_t *>(""), 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamanyo)
{
    size_t descriptores = vstfuzz::descriptores_abiertos();
    prueba(datos, tamanyo);
    VSTFUZZ_CHECK(vstfuzz::descriptores_abiertos() == descriptores, "file descriptors left open");
    return 0;
}
