// The call journal: every toolkit entry and kind-table slot the layer receives.
//
// Recording must stay cheap, for the library's text measures journal every
// text they measure: an entry keeps its name by address, and its wide text
// arguments as given (a text of only ASCII characters one byte a character),
// beside the arguments already written. A text is converted to quoted UTF-8,
// once, when its entry is first read; the written arguments then never change
// again, so the texts handed out stay in place.
// While the journal's text is off a text argument is written as a mark and
// not kept at all.
#include "headless_int.h"

#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <charconv>
#include <cstring>
#include <deque>

#define i_TEXTO_OMITIDO "?"

struct i_entrada_t {
    const char *funcion;
    std::string idComponente;
    // Complete once textos is empty; until then each kept text goes at its position.
    mutable std::string argumentos;
    mutable std::vector<headless_texto_guardado_t> textos;
};

static bool s_sinTexto = false;

// A deque keeps the texts of earlier entries in place while entries are added.
static std::deque<i_entrada_t> &i_diario(void)
{
    static std::deque<i_entrada_t> diario;
    return diario;
}

static void i_entre_comillas(const char *texto, std::string *res)
{
    res->push_back('"');
    for (const char *c = texto; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\')
            res->push_back('\\');
        res->push_back(*c);
    }
    res->push_back('"');
}

static void i_escribe_texto(const wchar_t *texto, std::string *res)
{
    char *utf8 = utunicode_UNICODE_a_UTF8(texto);
    i_entre_comillas(utf8, res);
    ubixstr_destruye(&utf8);
}

static headless_texto_guardado_t i_guarda(size_t posicion, const wchar_t *texto)
{
    headless_texto_guardado_t guardado = {posicion, std::string(), std::wstring()};
    size_t longitud = 0;
    bool ascii = true;
    for (; texto[longitud] != L'\0'; longitud++)
        ascii = ascii && (unsigned long)texto[longitud] < 0x80;
    if (ascii)
        guardado.ascii.assign(texto, texto + longitud);
    else
        guardado.texto.assign(texto, longitud);
    return guardado;
}

static const std::string &i_argumentos(const i_entrada_t &entrada)
{
    if (!entrada.textos.empty()) {
        std::string escritos;
        size_t desde = 0;
        for (const headless_texto_guardado_t &guardado : entrada.textos) {
            escritos.append(entrada.argumentos, desde, guardado.posicion - desde);
            if (guardado.texto.empty())
                i_entre_comillas(guardado.ascii.c_str(), &escritos);
            else
                i_escribe_texto(guardado.texto.c_str(), &escritos);
            desde = guardado.posicion;
        }
        escritos.append(entrada.argumentos, desde, std::string::npos);
        entrada.argumentos = std::move(escritos);
        entrada.textos.clear();
        entrada.textos.shrink_to_fit();
    }
    return entrada.argumentos;
}

static const i_entrada_t *i_ultima(const char *funcion)
{
    headless_assert(funcion != NULL);
    const std::deque<i_entrada_t> &diario = i_diario();
    for (auto it = diario.rbegin(); it != diario.rend(); ++it)
        if (strcmp(it->funcion, funcion) == 0)
            return &*it;
    return NULL;
}

static void i_anota(const char *funcion, const Componente_t *comp, std::string &&argumentos,
                    std::vector<headless_texto_guardado_t> &&textos)
{
    headless_assert(funcion != NULL);
    const char *id = comp != NULL ? comp_idUnico(comp) : NULL;
    i_diario().push_back({funcion, id != NULL ? id : "", std::move(argumentos), std::move(textos)});
}

void headless_diario_anota(const char *funcion, const Componente_t *comp, const std::string &argumentos)
{
    i_anota(funcion, comp, std::string(argumentos), {});
}

void headless_diario_anota(const char *funcion, const Componente_t *comp, headless_argumentos_t &&argumentos)
{
    i_anota(funcion, comp, std::move(argumentos.escritos_), std::move(argumentos.textos_));
}

void headless_argumentos_t::i_separa(void)
{
    if (!escritos_.empty() || !textos_.empty())
        escritos_ += ", ";
}

headless_argumentos_t &headless_argumentos_t::num(long long valor) &
{
    i_separa();
    escritos_ += headless_arg_num(valor);
    return *this;
}

headless_argumentos_t &headless_argumentos_t::texto(const wchar_t *texto) &
{
    i_separa();
    if (texto == NULL)
        escritos_ += "NULL";
    else if (s_sinTexto)
        escritos_ += i_TEXTO_OMITIDO;
    else
        textos_.push_back(i_guarda(escritos_.size(), texto));
    return *this;
}

headless_argumentos_t &headless_argumentos_t::escrito(const std::string &argumento) &
{
    i_separa();
    escritos_ += argumento;
    return *this;
}

std::string headless_arg_num(long long valor)
{
    char texto[32];
    std::to_chars_result res = std::to_chars(texto, texto + sizeof(texto), valor);
    return std::string(texto, res.ptr);
}

std::string headless_arg_texto(const wchar_t *texto)
{
    if (texto == NULL)
        return "NULL";
    if (s_sinTexto)
        return i_TEXTO_OMITIDO;
    std::string res;
    i_escribe_texto(texto, &res);
    return res;
}

std::string headless_arg_comp(const Componente_t *comp)
{
    if (comp == NULL)
        return "NULL";
    const char *id = comp_idUnico(comp);
    std::string res;
    i_entre_comillas(id != NULL ? id : "", &res);
    return res;
}

std::string headless_arg_ptr(const void *puntero)
{
    return puntero != NULL ? "ptr" : "NULL";
}

std::string headless_args(std::initializer_list<std::string> argumentos)
{
    std::string res;
    for (const std::string &arg : argumentos) {
        if (!res.empty())
            res += ", ";
        res += arg;
    }
    return res;
}

void headless_diario_sin_texto(UBBOOL sinTexto)
{
    s_sinTexto = sinTexto != FALSO;
}

ubulong headless_diario_num_entradas(void)
{
    return (ubulong)i_diario().size();
}

void headless_diario_entrada(ubulong indice, const char **funcion, const char **idComponente, const char **argumentos)
{
    const std::deque<i_entrada_t> &diario = i_diario();
    headless_assert(indice < diario.size());
    const i_entrada_t &entrada = diario[indice];
    if (funcion != NULL)
        *funcion = entrada.funcion;
    if (idComponente != NULL)
        *idComponente = entrada.idComponente.c_str();
    if (argumentos != NULL)
        *argumentos = i_argumentos(entrada).c_str();
}

ubulong headless_diario_cuenta(const char *funcion)
{
    headless_assert(funcion != NULL);
    ubulong cuenta = 0;
    for (const i_entrada_t &entrada : i_diario())
        if (strcmp(entrada.funcion, funcion) == 0)
            cuenta++;
    return cuenta;
}

const char *headless_diario_ultima(const char *funcion)
{
    const i_entrada_t *entrada = i_ultima(funcion);
    return entrada != NULL ? i_argumentos(*entrada).c_str() : NULL;
}

const char *headless_diario_ultimo_componente(const char *funcion)
{
    const i_entrada_t *entrada = i_ultima(funcion);
    return entrada != NULL ? entrada->idComponente.c_str() : NULL;
}

void headless_diario_limpia(void)
{
    // Swapped out so the memory goes back, not only the entries.
    std::deque<i_entrada_t>().swap(i_diario());
}

void headless_diario_reinicia(void)
{
    headless_diario_limpia();
    s_sinTexto = false;
}

char *headless_diario_resumen(void)
{
    std::vector<const char *> orden;
    std::unordered_map<std::string, ubulong> cuentas;
    for (const i_entrada_t &entrada : i_diario()) {
        if (cuentas[entrada.funcion]++ == 0)
            orden.push_back(entrada.funcion);
    }
    std::string res;
    for (const char *funcion : orden)
        res += std::string(funcion) + ": " + headless_arg_num(cuentas[funcion]) + "\n";
    return cad_copia_cadena(res.c_str());
}
