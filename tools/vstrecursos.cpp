// Build-time generator of the library's constant resources.
//
//   vstrecursos msg <catalog.msg> <out.h> <out.cpp> [--exporta]
//       One initialiser per message of a catalog (format: resources/README.md).
//       The functions are named <catalog stem>_msg_<identifier>.
//   vstrecursos iconos <set> <out.h> <out.cpp> [--exporta] <file.ico>...
//       The bytes of each icon file as constant data with its descriptor
//       function recurso_datos_<name> and its fill function recurso_<name>,
//       <name> being the file name without its extension.
//
// --exporta marks the functions as exported by the library. A malformed input
// stops the build with the file, the line and what is wrong. Outputs are only
// rewritten when their content changes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int NUM_IDIOMAS = 41;
constexpr int SLOT_ESPANYOL = 0;
constexpr int SLOT_INGLES = 8;
constexpr int SLOT_VARIANTE_RATON = 6;

struct Fallo {
    std::string texto;
};

[[noreturn]] void falla(const std::string &fichero, int linea, const std::string &que)
{
    std::ostringstream os;
    os << fichero;
    if (linea > 0)
        os << ":" << linea;
    os << ": " << que;
    throw Fallo{os.str()};
}

std::string lee_fichero(const std::string &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        falla(ruta, 0, "cannot be read");
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void escribe_si_cambia(const std::string &ruta, const std::string &contenido)
{
    {
        std::ifstream f(ruta, std::ios::binary);
        if (f && std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()) == contenido)
            return;
    }
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << contenido;
    f.close();
    if (!f)
        falla(ruta, 0, "cannot be written");
}

std::string nombre_base(const std::string &ruta)
{
    size_t barra = ruta.find_last_of("/\\");
    std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    return nombre;
}

std::string sin_extension(const std::string &nombre)
{
    size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? nombre : nombre.substr(0, punto);
}

bool es_identificador(const std::string &s)
{
    if (s.empty() || (s[0] >= '0' && s[0] <= '9'))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

bool es_numero(const std::string &s)
{
    if (s.empty() || s.size() > 9)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Checks that the text is well-formed UTF-8 without control characters.
bool es_utf8_valido(const std::string &s)
{
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int resto;
        unsigned long cp;
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                return false;
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            resto = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            resto = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            resto = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= resto; ++k) {
            if (i + k >= s.size())
                return false;
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const unsigned long minimo[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimo[resto] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(resto) + 1;
    }
    return true;
}

// Catalog escapes: \n new line, \t tab, \s space (for a leading or trailing
// one), \\ backslash.
std::string desescapa(const std::string &fichero, int linea, const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            r += s[i];
            continue;
        }
        if (i + 1 == s.size())
            falla(fichero, linea, "a text ends with a lone backslash");
        char c = s[++i];
        switch (c) {
        case 'n': r += '\n'; break;
        case 't': r += '\t'; break;
        case 's': r += ' '; break;
        case '\\': r += '\\'; break;
        default: falla(fichero, linea, std::string("unknown escape \\") + c);
        }
    }
    return r;
}

// A wide literal of UTF-8 text: the compiler converts it to the target's
// wide encoding.
std::string literal_ancho(const std::string &s)
{
    std::string r = "L\"";
    for (char c : s) {
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\n': r += "\\n"; break;
        case '\t': r += "\\t"; break;
        default: r += c;
        }
    }
    return r + "\"";
}

struct Mensaje {
    int linea_fuente = 0;
    std::string identificador;
    std::string numero; // digits, or "???"
    long linea = -1;
    long formato = -1;
    std::map<int, std::string> textos;
};

std::string recorta(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

void cierra_mensaje(const std::string &fichero, Mensaje &m, std::vector<Mensaje> &mensajes)
{
    if (m.identificador.empty())
        return;
    if (m.numero.empty())
        falla(fichero, m.linea_fuente, "message " + m.identificador + " has no \"numero\"");
    if (m.linea < 0)
        falla(fichero, m.linea_fuente, "message " + m.identificador + " has no \"linea\"");
    if (m.formato < 0)
        falla(fichero, m.linea_fuente, "message " + m.identificador + " has no \"formato\"");
    if (m.numero == "???" ? m.formato != 5 : (m.formato != 7 && m.formato != 8))
        falla(fichero, m.linea_fuente,
              "message " + m.identificador + ": format 5 goes with number ???, 7 and 8 with a number");
    if (m.textos.count(SLOT_ESPANYOL) == 0 || m.textos.count(SLOT_INGLES) == 0)
        falla(fichero, m.linea_fuente, "message " + m.identificador + " needs the texts of slots 0 and 8");
    for (const Mensaje &otro : mensajes) {
        if (otro.identificador == m.identificador)
            falla(fichero, m.linea_fuente, "message " + m.identificador + " is defined twice");
        if (m.numero != "???" && otro.numero == m.numero)
            falla(fichero, m.linea_fuente, "number " + m.numero + " is used twice");
    }
    mensajes.push_back(m);
    m = Mensaje{};
}

std::vector<Mensaje> lee_catalogo(const std::string &fichero)
{
    std::istringstream entrada(lee_fichero(fichero));
    std::vector<Mensaje> mensajes;
    Mensaje actual;
    std::string linea;
    int n = 0;
    while (std::getline(entrada, linea)) {
        ++n;
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (n == 1 && linea.rfind("\xEF\xBB\xBF", 0) == 0)
            linea.erase(0, 3);
        std::string limpia = recorta(linea);
        if (limpia.empty()) {
            cierra_mensaje(fichero, actual, mensajes);
            continue;
        }
        if (limpia[0] == '#')
            continue;
        size_t espacio = limpia.find_first_of(" \t");
        std::string clave = limpia.substr(0, espacio);
        std::string valor = espacio == std::string::npos ? "" : recorta(limpia.substr(espacio));
        if (clave == "mensaje") {
            if (!actual.identificador.empty())
                falla(fichero, n, "a blank line must end the previous message");
            if (!es_identificador(valor))
                falla(fichero, n, "\"" + valor + "\" is not an identifier");
            actual.identificador = valor;
            actual.linea_fuente = n;
            continue;
        }
        if (actual.identificador.empty())
            falla(fichero, n, "\"" + clave + "\" outside a message (begin one with \"mensaje <name>\")");
        if (clave == "numero") {
            if (valor != "???" && (!es_numero(valor) || valor[0] == '0'))
                falla(fichero, n, "the number must be a positive integer or ???");
            actual.numero = valor;
        } else if (clave == "linea" || clave == "formato") {
            if (!es_numero(valor))
                falla(fichero, n, "\"" + clave + "\" must be an unsigned integer");
            (clave == "linea" ? actual.linea : actual.formato) = std::stol(valor);
        } else if (es_numero(clave)) {
            int slot = std::stoi(clave);
            if (slot >= NUM_IDIOMAS)
                falla(fichero, n, "slot " + clave + " is beyond the last one (40)");
            if (actual.textos.count(slot))
                falla(fichero, n, "slot " + clave + " is given twice");
            // The text is the rest of the line after the slot and one space.
            std::string crudo = linea.substr(linea.find(clave) + clave.size());
            if (crudo.empty() || (crudo[0] != ' ' && crudo[0] != '\t'))
                falla(fichero, n, "slot " + clave + " has no text");
            crudo.erase(0, 1);
            while (!crudo.empty() && (crudo.back() == ' ' || crudo.back() == '\t'))
                crudo.pop_back();
            if (crudo.empty())
                falla(fichero, n, "slot " + clave + " has no text");
            if (!es_utf8_valido(crudo))
                falla(fichero, n, "the text is not valid UTF-8 or holds control characters");
            actual.textos[slot] = desescapa(fichero, n, crudo);
        } else {
            falla(fichero, n, "unknown key \"" + clave + "\"");
        }
    }
    cierra_mensaje(fichero, actual, mensajes);
    if (mensajes.empty())
        falla(fichero, 0, "holds no message");
    return mensajes;
}

// Slot that supplies the text of a slot without its own translation.
int slot_de_respaldo(int slot)
{
    if (slot == 24)
        return SLOT_VARIANTE_RATON; // the same variant as slot 6
    if (slot == 6 || slot == 7 || (slot >= 14 && slot <= 17) || (slot >= 19 && slot <= 23))
        return SLOT_ESPANYOL;
    return SLOT_INGLES;
}

std::string texto_de_slot(const Mensaje &m, int slot)
{
    while (true) {
        auto it = m.textos.find(slot);
        if (it != m.textos.end())
            return it->second;
        slot = slot_de_respaldo(slot);
    }
}

// The text on one line, safe inside a C comment.
std::string para_comentario(const std::string &s)
{
    std::string r;
    for (char c : s) {
        if (c == '\n' || c == '\t')
            c = ' ';
        if (c == '/' && !r.empty() && r.back() == '*')
            r += ' ';
        r += c;
    }
    return r;
}

std::string cabecera_generada(const std::string &origen)
{
    return "/* Generated from " + origen + " by tools/vstrecursos.cpp at build time: do not edit. */\n";
}

std::string guarda(const std::string &nombre)
{
    std::string g = "VESTROL_GENERADO_";
    for (char c : nombre)
        g += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : (es_identificador(std::string(1, c)) ? c : '_');
    return g + "_H";
}

void genera_mensajes(const std::string &catalogo, const std::string &salida_h, const std::string &salida_cpp,
                     bool exporta)
{
    std::vector<Mensaje> mensajes = lee_catalogo(catalogo);
    std::string nombre = nombre_base(catalogo);
    std::string prefijo = sin_extension(nombre);
    if (!es_identificador(prefijo))
        falla(catalogo, 0, "the catalog's name must be an identifier followed by .msg");
    const std::string api = exporta ? "VESTROL_API " : "";

    std::ostringstream h;
    h << cabecera_generada(nombre);
    h << "/* Message records of the catalog \"" << nombre << "\": each function fills a\n"
         " * msglocal_t (companions/msidioma.h) with every field; it allocates nothing. */\n";
    h << "#ifndef " << guarda(prefijo + "_msg") << "\n#define " << guarda(prefijo + "_msg") << "\n\n";
    h << "#include <vestrol/vstbase.h>\n#include <companions/msidioma.h>\n\nUB_BEGIN_C\n\n";
    for (const Mensaje &m : mensajes)
        h << "/* " << m.numero << ": \"" << para_comentario(texto_de_slot(m, SLOT_ESPANYOL)) << "\" */\n"
          << api << "void " << prefijo << "_msg_" << m.identificador << "(msglocal_t *mensaje);\n";
    h << "\nUB_END_C\n\n#endif\n";

    std::ostringstream c;
    c << cabecera_generada(nombre);
    c << "#define VST_LUGAR \"" << nombre << " (VESTROL.DLL)\"\n";
    c << "#include \"core/vstassert.h\"\n#include \"" << nombre_base(salida_h) << "\"\n\n";
    c << "namespace {\n\n";
    // Texts shared between slots are stored once.
    std::map<std::string, int> indice;
    std::vector<std::string> textos;
    for (const Mensaje &m : mensajes)
        for (int slot = 0; slot < NUM_IDIOMAS; ++slot) {
            std::string t = "<" + m.numero + ">" + texto_de_slot(m, slot);
            if (indice.emplace(t, static_cast<int>(textos.size())).second)
                textos.push_back(t);
        }
    for (size_t i = 0; i < textos.size(); ++i)
        c << "const wchar_t i_texto_" << i << "[] = " << literal_ancho(textos[i]) << ";\n";
    c << "\nvoid i_rellena(msglocal_t *mensaje, ubulong linea, ubulong formato,\n"
         "                const wchar_t *const (&textos)[MSIDIOMA_NUM_IDIOMAS])\n{\n"
         "    mensaje->catalogo = \"" << nombre << "\";\n"
         "    mensaje->linea = linea;\n"
         "    mensaje->formato = formato;\n"
         "    for (int i = 0; i < MSIDIOMA_NUM_IDIOMAS; ++i)\n"
         "        mensaje->textos[i] = textos[i];\n"
         "    mensaje->textos[MSIDIOMA_NUM_IDIOMAS] = nullptr;\n}\n\n} // namespace\n\n";
    for (const Mensaje &m : mensajes) {
        c << "void " << prefijo << "_msg_" << m.identificador << "(msglocal_t *mensaje)\n{\n"
          << "    static const wchar_t *const textos[MSIDIOMA_NUM_IDIOMAS] = {";
        for (int slot = 0; slot < NUM_IDIOMAS; ++slot) {
            if (slot % 8 == 0)
                c << "\n        ";
            c << "i_texto_" << indice["<" + m.numero + ">" + texto_de_slot(m, slot)] << ",";
            c << (slot % 8 == 7 ? "" : " ");
        }
        c << "};\n    vst_assert_no_null(mensaje);\n"
          << "    i_rellena(mensaje, " << m.linea << ", " << m.formato << ", textos);\n}\n\n";
    }
    escribe_si_cambia(salida_h, h.str());
    escribe_si_cambia(salida_cpp, c.str());
}

void genera_iconos(const std::string &conjunto, const std::string &salida_h, const std::string &salida_cpp,
                   bool exporta, const std::vector<std::string> &ficheros)
{
    if (!es_identificador(conjunto))
        falla(conjunto, 0, "the set's name must be an identifier");
    const std::string api = exporta ? "VESTROL_API " : "";
    std::ostringstream h;
    h << cabecera_generada("the icons of the set " + conjunto);
    h << "/* Built-in icons: for each, its descriptor function (the file's bytes) and\n"
         " * its fill function (image type 0, icon, and the descriptor), which is\n"
         " * handed to the image loader with the icon's name. */\n";
    h << "#ifndef " << guarda("iconos_" + conjunto) << "\n#define " << guarda("iconos_" + conjunto) << "\n\n";
    h << "#include <vestrol/recursos.h>\n\nUB_BEGIN_C\n\n";
    std::ostringstream c;
    c << cabecera_generada("the icons of the set " + conjunto);
    c << "#define VST_LUGAR \"recursos_" << conjunto << " (VESTROL.DLL)\"\n";
    c << "#include \"core/vstassert.h\"\n#include \"" << nombre_base(salida_h) << "\"\n\n";
    std::vector<std::string> vistos;
    for (const std::string &fichero : ficheros) {
        std::string nombre = sin_extension(nombre_base(fichero));
        if (!es_identificador(nombre))
            falla(fichero, 0, "the icon's name must be an identifier");
        for (const std::string &v : vistos)
            if (v == nombre)
                falla(fichero, 0, "the icon " + nombre + " is given twice");
        vistos.push_back(nombre);
        std::string bytes = lee_fichero(fichero);
        if (bytes.size() < 6 || bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 1 || bytes[3] != 0)
            falla(fichero, 0, "is not an icon file");
        h << "/* \"" << nombre << "\", " << bytes.size() << " bytes */\n"
          << api << "const DatosRecurso_t *recurso_datos_" << nombre << "(void);\n"
          << api << "void recurso_" << nombre << "(RecursoImagen_t *recurso);\n";
        c << "static const unsigned char i_bytes_" << nombre << "[" << bytes.size() << "] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % 16 == 0)
                c << "\n   ";
            char cifra[8];
            std::snprintf(cifra, sizeof cifra, " %u,", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
            c << cifra;
        }
        c << "};\n\n";
        c << "static const DatosRecurso_t i_datos_" << nombre << " = {i_bytes_" << nombre << ", sizeof(i_bytes_"
          << nombre << "), 0};\n\n";
        c << "const DatosRecurso_t *recurso_datos_" << nombre << "(void)\n{\n    return &i_datos_" << nombre
          << ";\n}\n\n";
        c << "void recurso_" << nombre << "(RecursoImagen_t *recurso)\n{\n"
          << "    vst_assert_no_null(recurso);\n"
          << "    recurso->tipoImagen = RECURSO_TIPO_ICONO;\n"
          << "    recurso->datos = recurso_datos_" << nombre << "();\n}\n\n";
    }
    h << "\nUB_END_C\n\n#endif\n";
    escribe_si_cambia(salida_h, h.str());
    escribe_si_cambia(salida_cpp, c.str());
}

int usa()
{
    std::cerr << "usage: vstrecursos msg <catalog.msg> <out.h> <out.cpp> [--exporta]\n"
                 "       vstrecursos iconos <set> <out.h> <out.cpp> [--exporta] <file.ico>...\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 4)
        return usa();
    bool exporta = false;
    std::vector<std::string> resto;
    for (size_t i = 4; i < args.size(); ++i) {
        if (args[i] == "--exporta")
            exporta = true;
        else
            resto.push_back(args[i]);
    }
    try {
        if (args[0] == "msg" && resto.empty())
            genera_mensajes(args[1], args[2], args[3], exporta);
        else if (args[0] == "iconos" && !resto.empty())
            genera_iconos(args[1], args[2], args[3], exporta, resto);
        else
            return usa();
    } catch (const Fallo &f) {
        std::cerr << "vstrecursos: " << f.texto << "\n";
        return 1;
    } catch (const std::exception &e) {
        std::cerr << "vstrecursos: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
