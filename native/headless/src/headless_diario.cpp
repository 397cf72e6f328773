// The call journal: every toolkit entry and kind-table slot the layer receives.
#include "headless_int.h"

#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <charconv>
#include <deque>

struct i_entrada_t {
    std::string funcion;
    std::string idComponente;
    std::string argumentos;
};

// A deque keeps the texts of earlier entries in place while entries are added.
static std::deque<i_entrada_t> &i_diario(void)
{
    static std::deque<i_entrada_t> diario;
    return diario;
}

static const i_entrada_t *i_ultima(const char *funcion)
{
    headless_assert(funcion != NULL);
    const std::deque<i_entrada_t> &diario = i_diario();
    for (auto it = diario.rbegin(); it != diario.rend(); ++it)
        if (it->funcion == funcion)
            return &*it;
    return NULL;
}

void headless_diario_anota(const char *funcion, const Componente_t *comp, const std::string &argumentos)
{
    const char *id = comp != NULL ? comp_idUnico(comp) : NULL;
    i_diario().push_back({funcion, id != NULL ? id : "", argumentos});
}

std::string headless_arg_num(long long valor)
{
    char texto[32];
    std::to_chars_result res = std::to_chars(texto, texto + sizeof(texto), valor);
    return std::string(texto, res.ptr);
}

static std::string i_entre_comillas(const char *texto)
{
    std::string res = "\"";
    for (const char *c = texto; *c != '\0'; c++) {
        if (*c == '"' || *c == '\\')
            res += '\\';
        res += *c;
    }
    res += '"';
    return res;
}

std::string headless_arg_texto(const wchar_t *texto)
{
    if (texto == NULL)
        return "NULL";
    char *utf8 = utunicode_UNICODE_a_UTF8(texto);
    std::string res = i_entre_comillas(utf8);
    ubixstr_destruye(&utf8);
    return res;
}

std::string headless_arg_comp(const Componente_t *comp)
{
    if (comp == NULL)
        return "NULL";
    const char *id = comp_idUnico(comp);
    return i_entre_comillas(id != NULL ? id : "");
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
        *funcion = entrada.funcion.c_str();
    if (idComponente != NULL)
        *idComponente = entrada.idComponente.c_str();
    if (argumentos != NULL)
        *argumentos = entrada.argumentos.c_str();
}

ubulong headless_diario_cuenta(const char *funcion)
{
    headless_assert(funcion != NULL);
    ubulong cuenta = 0;
    for (const i_entrada_t &entrada : i_diario())
        if (entrada.funcion == funcion)
            cuenta++;
    return cuenta;
}

const char *headless_diario_ultima(const char *funcion)
{
    const i_entrada_t *entrada = i_ultima(funcion);
    return entrada != NULL ? entrada->argumentos.c_str() : NULL;
}

const char *headless_diario_ultimo_componente(const char *funcion)
{
    const i_entrada_t *entrada = i_ultima(funcion);
    return entrada != NULL ? entrada->idComponente.c_str() : NULL;
}

void headless_diario_limpia(void)
{
    i_diario().clear();
}

char *headless_diario_resumen(void)
{
    std::vector<std::string> orden;
    std::unordered_map<std::string, ubulong> cuentas;
    for (const i_entrada_t &entrada : i_diario()) {
        if (cuentas[entrada.funcion]++ == 0)
            orden.push_back(entrada.funcion);
    }
    std::string res;
    for (const std::string &funcion : orden)
        res += funcion + ": " + headless_arg_num(cuentas[funcion]) + "\n";
    return cad_copia_cadena(res.c_str());
}
