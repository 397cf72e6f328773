/* The texts held in the reference columns, kept between insertions and edits
 * so that a new row's fresh reference is found, and an edited reference is
 * checked against the other rows, without looking at every row.
 *
 * Per reference column the index counts how many rows hold each text, folded
 * as references compare letter case, over every row whatever the filter.
 * A row counts once it is marked with the index's current generation: every
 * row when the index is made, then each row as it enters; a row of a block
 * insertion counts from its turn on, as in the one-by-one insertion it
 * stands for. Writers of a counted row's text keep the counts.
 *
 * The search for a free successor of a base text also remembers where it
 * stopped: while no text that a search can meet is freed, every successor
 * before the stop is still held, so the next search from the same base goes
 * on from there. Successors always end in a digit, so only a freed text
 * ending in a digit forgets the stops. */
#define VST_LUGAR "lista (VESTROL.DLL)"
#include "lists/lista_int.h"

#include "core/vstassert.h"

#include <companions/ubixref.h>
#include <companions/ubixstr.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct lista_referencias_t {
    struct Columna {
        bool contada = false;
        std::unordered_map<std::wstring, ubulong> cuentas;
        /* Folded base text -> (last reference given from it, attempts made). */
        std::unordered_map<std::wstring, std::pair<std::wstring, ubulong>> paradas;
    };

    bool activo = false;
    ubulong generacion = 0;
    ubulong numContadas = 0;
    std::vector<Columna> columnas;
    /* The folded text of the cell being written, taken before the write. */
    std::wstring previo;
    bool hayPrevio = false;
};

namespace {

std::wstring i_clave(const wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"";
    widestr_pliega_texto(s.data());
    return s;
}

const wchar_t *i_texto(const lista_fila_t *registro, ubulong nColumna)
{
    return i_fila_texto(registro, nColumna);
}

bool i_cuenta(const lista_referencias_t *ref, const lista_fila_t *registro)
{
    return ref != nullptr && ref->activo && registro->generacionReferencias == ref->generacion;
}

void i_suma(lista_referencias_t::Columna &columna, const std::wstring &clave)
{
    columna.cuentas[clave]++;
}

void i_resta(lista_referencias_t::Columna &columna, const std::wstring &clave)
{
    auto cuenta = columna.cuentas.find(clave);
    if (cuenta == columna.cuentas.end())
        return;
    if (--cuenta->second != 0)
        return;
    columna.cuentas.erase(cuenta);
    /* A text came free: a search that passed it may find it now. */
    if (!clave.empty() && clave.back() >= L'0' && clave.back() <= L'9')
        columna.paradas.clear();
}

std::wstring i_siguiente(const std::wstring &texto)
{
    wchar_t *siguiente = ubixref_nueva_referencia_u(texto.c_str());
    std::wstring resultado(siguiente);
    widestr_destruye(&siguiente);
    return resultado;
}

bool i_tiene_referencias(const Lista_t *lista)
{
    for (ubulong c = 0; c < lista->num_columnas; c++)
        if (arr_GetPunteroST(lista->columnas, c, Columna_t)->esReferencia == CIERTO)
            return true;
    return false;
}

/* Makes the index when it is not: every row present counts. */
lista_referencias_t *i_activa(Lista_t *lista)
{
    if (lista->referencias == nullptr)
        lista->referencias = new lista_referencias_t;
    lista_referencias_t *ref = lista->referencias;
    if (ref->activo)
        return ref;
    ref->activo = true;
    ref->generacion++;
    ref->columnas.assign(lista->num_columnas, lista_referencias_t::Columna());
    ubulong num = arr_NumElemsPuntero(lista->filas);
    for (ubulong i = 0; i < num; i++)
        arr_GetPunteroST(lista->filas, i, lista_fila_t)->generacionReferencias = ref->generacion;
    ref->numContadas = num;
    return ref;
}

/* The counts of column nColumna over the rows that count. */
lista_referencias_t::Columna &i_columna(Lista_t *lista, lista_referencias_t *ref, ubulong nColumna)
{
    vst_assert(nColumna < ref->columnas.size());
    lista_referencias_t::Columna &columna = ref->columnas[nColumna];
    if (columna.contada)
        return columna;
    ubulong num = arr_NumElemsPuntero(lista->filas);
    columna.cuentas.reserve(num);
    for (ubulong i = 0; i < num; i++) {
        const lista_fila_t *registro = arr_GetPunteroST(lista->filas, i, lista_fila_t);
        if (i_cuenta(ref, registro))
            i_suma(columna, i_clave(i_texto(registro, nColumna)));
    }
    columna.contada = true;
    return columna;
}

} // namespace

void i_lista_referencias_caducan(Lista_t *lista)
{
    lista_referencias_t *ref = lista->referencias;
    if (ref == nullptr || !ref->activo)
        return;
    ref->activo = false;
    ref->columnas.clear();
    ref->numContadas = 0;
    ref->hayPrevio = false;
}

void i_lista_referencias_prepara(Lista_t *lista)
{
    if (i_tiene_referencias(lista))
        i_activa(lista);
}

void i_lista_referencias_antes_texto(Lista_t *lista, const lista_fila_t *registro, ubulong nColumna)
{
    lista_referencias_t *ref = lista->referencias;
    if (!i_cuenta(ref, registro) || nColumna >= ref->columnas.size() || !ref->columnas[nColumna].contada)
        return;
    ref->previo = i_clave(i_texto(registro, nColumna));
    ref->hayPrevio = true;
}

void i_lista_referencias_tras_texto(Lista_t *lista, const lista_fila_t *registro, ubulong nColumna)
{
    lista_referencias_t *ref = lista->referencias;
    if (ref == nullptr || !ref->hayPrevio)
        return;
    ref->hayPrevio = false;
    if (!i_cuenta(ref, registro) || nColumna >= ref->columnas.size() || !ref->columnas[nColumna].contada)
        return;
    std::wstring nuevo = i_clave(i_texto(registro, nColumna));
    if (nuevo == ref->previo)
        return;
    lista_referencias_t::Columna &columna = ref->columnas[nColumna];
    i_suma(columna, nuevo);
    i_resta(columna, ref->previo);
}

void i_lista_referencias_entra_fila(Lista_t *lista, lista_fila_t *registro)
{
    lista_referencias_t *ref = lista->referencias;
    if (ref == nullptr || !ref->activo || registro->generacionReferencias == ref->generacion)
        return;
    registro->generacionReferencias = ref->generacion;
    ref->numContadas++;
    for (ubulong c = 0; c < ref->columnas.size(); c++)
        if (ref->columnas[c].contada)
            i_suma(ref->columnas[c], i_clave(i_texto(registro, c)));
}

void i_lista_referencias_sale_fila(Lista_t *lista, lista_fila_t *registro)
{
    lista_referencias_t *ref = lista->referencias;
    if (!i_cuenta(ref, registro))
        return;
    registro->generacionReferencias = 0;
    ref->numContadas--;
    for (ubulong c = 0; c < ref->columnas.size(); c++)
        if (ref->columnas[c].contada)
            i_resta(ref->columnas[c], i_clave(i_texto(registro, c)));
}

UBBOOL i_lista_referencias_libre(Lista_t *lista, ubulong nColumna, const wchar_t *base, wchar_t **libre)
{
    vst_assert_no_null(base);
    vst_assert_no_null(libre);
    *libre = nullptr;
    lista_referencias_t *ref = i_activa(lista);
    lista_referencias_t::Columna &columna = i_columna(lista, ref, nColumna);
    std::wstring claveBase = i_clave(base);
    std::wstring candidato;
    ubulong intentos = 0;
    auto parada = columna.paradas.find(claveBase);
    if (parada != columna.paradas.end()) {
        candidato = parada->second.first;
        intentos = parada->second.second;
    } else {
        candidato = i_siguiente(base);
    }
    /* Among the successors, all different, one is free after as many
     * attempts as there are rows. */
    while (columna.cuentas.count(i_clave(candidato.c_str())) != 0) {
        if (++intentos > ref->numContadas)
            return FALSO;
        std::wstring siguiente = i_siguiente(candidato);
        if (ubixref_iguales_may_o_min_u(siguiente.c_str(), candidato.c_str()) == CIERTO)
            return FALSO;
        candidato = siguiente;
    }
    columna.paradas[claveBase] = std::make_pair(candidato, intentos);
    *libre = widestr_copia(candidato.c_str());
    return CIERTO;
}

UBBOOL i_lista_referencias_repetida(Lista_t *lista, const lista_fila_t *propio, ubulong nColumna,
                                    const wchar_t *texto)
{
    vst_assert_no_null(texto);
    lista_referencias_t *ref = i_activa(lista);
    lista_referencias_t::Columna &columna = i_columna(lista, ref, nColumna);
    std::wstring clave = i_clave(texto);
    auto cuenta = columna.cuentas.find(clave);
    ubulong veces = cuenta != columna.cuentas.end() ? cuenta->second : 0;
    if (propio != nullptr && i_cuenta(ref, propio) && i_clave(i_texto(propio, nColumna)) == clave)
        veces--;
    return veces > 0 ? CIERTO : FALSO;
}

void i_lista_referencias_destruye(Lista_t *lista)
{
    delete lista->referencias;
    lista->referencias = nullptr;
}
