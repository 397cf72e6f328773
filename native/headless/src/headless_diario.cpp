// The call journal: every toolkit entry and kind-table slot the layer receives.
//
// Recording must stay cheap, for the library's text measures journal every
// text they measure and a layout pass journals every window it sizes and
// places: an entry keeps its name by address, its numbers as given when they
// are its only arguments, and its wide text arguments as given (a text of only
// ASCII characters one byte a character), beside the arguments already
// written. Numbers and texts are written (texts as quoted UTF-8) once, when
// the entry is first read; the written arguments then never change again, so
// the texts handed out stay in place.
// While the journal's text is off a text argument is written as a mark and
// not kept at all.
#include "headless_int.h"

#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#define i_TEXTO_OMITIDO "?"

struct i_entrada_t {
    // The numbers are written only up to numNumeros, so a new entry leaves them as they are.
    i_entrada_t() {}

    const char *funcion = NULL;
    std::string idComponente;
    // Complete once textos is empty and numNumeros 0; until then each kept
    // text goes at its position, and the numbers (of an entry with no other
    // argument) are all its arguments.
    mutable std::string argumentos;
    mutable std::vector<headless_texto_guardado_t> textos;
    mutable unsigned char numNumeros = 0;
    long long numeros[HEADLESS_DIARIO_MAX_NUMEROS];
};

static bool s_sinTexto = false;

// The entries in blocks of i_POR_BLOQUE that never grow, so the entries never
// move and the texts of earlier entries stay in place while entries are added.
enum { i_POR_BLOQUE = 128 };

struct i_diario_t {
    std::vector<std::vector<i_entrada_t>> bloques;
    size_t num = 0;

    size_t size(void) const { return num; }
    const i_entrada_t &operator[](size_t indice) const { return bloques[indice / i_POR_BLOQUE][indice % i_POR_BLOQUE]; }
    i_entrada_t &nueva(void)
    {
        if (num == bloques.size() * i_POR_BLOQUE)
            bloques.emplace_back(i_POR_BLOQUE);
        i_entrada_t &entrada = bloques[num / i_POR_BLOQUE][num % i_POR_BLOQUE];
        num++;
        return entrada;
    }
};

static i_diario_t &i_diario(void)
{
    static i_diario_t diario;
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
    if (entrada.numNumeros > 0) {
        char texto[32];
        for (unsigned char i = 0; i < entrada.numNumeros; i++) {
            if (i > 0)
                entrada.argumentos += ", ";
            std::to_chars_result res = std::to_chars(texto, texto + sizeof(texto), entrada.numeros[i]);
            entrada.argumentos.append(texto, res.ptr);
        }
        entrada.numNumeros = 0;
    }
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
    const i_diario_t &diario = i_diario();
    for (size_t i = diario.size(); i > 0; i--)
        if (strcmp(diario[i - 1].funcion, funcion) == 0)
            return &diario[i - 1];
    return NULL;
}

static i_entrada_t &i_nueva(const char *funcion, const Componente_t *comp)
{
    headless_assert(funcion != NULL);
    const char *id = comp != NULL ? comp_idUnico(comp) : NULL;
    i_entrada_t &entrada = i_diario().nueva();
    entrada.funcion = funcion;
    entrada.idComponente.assign(id != NULL ? id : "");
    return entrada;
}

static void i_anota(const char *funcion, const Componente_t *comp, std::string &&argumentos,
                    std::vector<headless_texto_guardado_t> &&textos)
{
    i_entrada_t &entrada = i_nueva(funcion, comp);
    entrada.argumentos = std::move(argumentos);
    entrada.textos = std::move(textos);
}

void headless_diario_anota_numeros(const char *funcion, const Componente_t *comp,
                                   std::initializer_list<long long> numeros)
{
    headless_assert(numeros.size() <= HEADLESS_DIARIO_MAX_NUMEROS);
    i_entrada_t &entrada = i_nueva(funcion, comp);
    std::copy(numeros.begin(), numeros.end(), entrada.numeros);
    entrada.numNumeros = (unsigned char)numeros.size();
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
    const i_diario_t &diario = i_diario();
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
    const i_diario_t &diario = i_diario();
    for (size_t i = 0; i < diario.size(); i++)
        if (strcmp(diario[i].funcion, funcion) == 0)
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
    // The blocks go too, so the memory goes back, not only the entries.
    i_diario_t().bloques.swap(i_diario().bloques);
    i_diario().num = 0;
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
    const i_diario_t &diario = i_diario();
    for (size_t i = 0; i < diario.size(); i++) {
        if (cuentas[diario[i].funcion]++ == 0)
            orden.push_back(diario[i].funcion);
    }
    std::string res;
    for (const char *funcion : orden)
        res += std::string(funcion) + ": " + headless_arg_num(cuentas[funcion]) + "\n";
    return cad_copia_cadena(res.c_str());
}
