// Prints a session recording as readable text, for people debugging a
// session: the header, every record in stream order with its offset, the
// panel dialogs' start and end marks nested by depth, and each event record
// with its kind, the ids of its component's path, its text and positions.
//
//   vst_sesion_texto <session file>
//
// Exit status: 0 when the recording was read to its end record "F", 1 when it
// is damaged or ends early (what was read is printed first), 2 on bad usage.
// The records are read by the library's own readers (event records against an
// empty dialog, so no component is found and payloads are read as stored).
#include <headless/headless.h>
#include <vestrol/dialogo.h>
#include <vestrol/idorden.h>
#include <vestrol/sesevt.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char k_codigos_texto[] = "DRCtESLMTV";

std::string i_utf8(const wchar_t *texto)
{
    char *u = utunicode_UNICODE_a_UTF8(texto);
    std::string s = u != nullptr ? u : "";
    if (u != nullptr)
        ubixstr_destruye(&u);
    return s;
}

// The rest of a text record up to the end of its line, fields shown with " | ".
std::string i_resto_linea(FILE *f)
{
    std::string texto;
    for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) {
        if (c == '\t')
            texto += " | ";
        else if (c != '\r')
            texto += static_cast<char>(c);
    }
    return texto;
}

// One field: up to its end (a tab or a line end).
std::string i_campo(FILE *f)
{
    std::string texto;
    for (int c; (c = std::fgetc(f)) != EOF && c != '\t' && c != '\n';)
        if (c != '\r')
            texto += static_cast<char>(c);
    return texto;
}

const char *i_nombre_texto(int codigo)
{
    switch (codigo) {
    case 'D': return "pause";
    case 'R': return "cursor";
    case 'C': return "main window closed";
    case 't': return "message-level dialog message";
    case 'E': return "scale window";
    case 'S': return "scale window from the live width";
    default: return "foreign record";
    }
}

int i_imprime(FILE *f, Dialogo_t *dialogo)
{
    unsigned char cabecera[12];
    if (std::fread(cabecera, 1, sizeof(cabecera), f) != sizeof(cabecera) || cabecera[0] != '[' ||
        cabecera[11] != ']' || cabecera[1] < '0' || cabecera[1] > '2') {
        std::printf("not a session recording: the 12-byte header \"[v000000000]\" is missing\n");
        return 1;
    }
    int version = cabecera[1] - '0';
    std::printf("header: version %d (%s)\n", version, version == 0 ? "message-level session" : "panel session");
    int fin = std::fgetc(f);
    if (fin != '\t' && fin != '\n' && fin != EOF)
        std::ungetc(fin, f);

    ubixsave_t *bin = ubixsave_registra_bin(f);
    int profundidad = 0;
    int res = 1;
    for (;;) {
        long offset = std::ftell(f);
        int codigo = std::fgetc(f);
        if (codigo == EOF) {
            std::printf("%08lx  the recording ends without its end record \"F\"\n", offset);
            break;
        }
        std::string sangria(2 * (size_t)profundidad, ' ');
        if (codigo == 'F') {
            std::printf("%08lx  %sF end of the recording\n", offset, sangria.c_str());
            res = 0;
            break;
        }
        if (codigo == 1) {
            std::printf("%08lx  %s[dialog start]\n", offset, sangria.c_str());
            profundidad++;
            continue;
        }
        if (codigo == 0xAF) {
            if (profundidad > 0)
                profundidad--;
            std::printf("%08lx  %s[dialog end]\n", offset, std::string(2 * (size_t)profundidad, ' ').c_str());
            continue;
        }
        if (codigo == '9') {
            char *motivo = nullptr;
            sesevt *evt = sesevt_lee(dialogo, bin, &motivo);
            if (evt == nullptr) {
                std::printf("%08lx  %s9 damaged event record: %s\n", offset, sangria.c_str(),
                            motivo != nullptr ? motivo : "");
                if (motivo != nullptr)
                    ubixstr_destruye(&motivo);
                break;
            }
            wchar_t *linea = sesevt_texto_registro(evt, "");
            char *ruta = idorden_textoRuta(evt->idordenes);
            std::printf("%08lx  %s9 %s\n%10s%s  path: %s  x=%lu y=%lu dx=%g dy=%g\n", offset, sangria.c_str(),
                        i_utf8(linea).c_str(), "", sangria.c_str(), ruta, (unsigned long)evt->x,
                        (unsigned long)evt->y, evt->xProporcional, evt->yProporcional);
            if (evt->idordenes_seleccion != nullptr && arr_NumElemsPuntero(evt->idordenes_seleccion) > 0) {
                char *arbol = idorden_textoRuta(evt->idordenes_seleccion);
                std::printf("%10s%s  tree item: %s\n", "", sangria.c_str(), arbol);
                ubixstr_destruye(&arbol);
            }
            ubixstr_destruye(&ruta);
            widestr_destruye(&linea);
            sesevt_destruye(&evt);
            continue;
        }
        if (std::strchr(k_codigos_texto, codigo) != nullptr) {
            if (codigo == 'D') {
                // "D,<ms>" is one field; the next record follows its end.
                std::string campo = i_campo(f);
                std::printf("%08lx  %sD pause of %s ms\n", offset, sangria.c_str(),
                            campo.c_str() + (campo.empty() || campo[0] != ',' ? 0 : 1));
            } else {
                int separador = std::fgetc(f);
                if (separador != '\t' && separador != '\n' && separador != EOF)
                    std::ungetc(separador, f);
                std::string resto = separador == '\n' ? std::string() : i_resto_linea(f);
                std::printf("%08lx  %s%c %s: %s\n", offset, sangria.c_str(), codigo, i_nombre_texto(codigo),
                            resto.c_str());
            }
            continue;
        }
        std::printf("%08lx  %sunknown record code 0x%02X: the recording is damaged here\n", offset, sangria.c_str(),
                    codigo);
        break;
    }
    ubixsave_libera(&bin);
    return res;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <session file>\n", argc > 0 ? argv[0] : "vst_sesion_texto");
        return 2;
    }
    FILE *f = std::fopen(argv[1], "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "%s cannot be opened\n", argv[1]);
        return 2;
    }
    headless_reinicia();
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    Dialogo_t *dialogo = dialogo_crea("sesion_texto", nullptr, "");
    int res = i_imprime(f, dialogo);
    dialogo_destruye(&dialogo);
    toolkit_finaliza(&tk);
    std::fclose(f);
    return res;
}
