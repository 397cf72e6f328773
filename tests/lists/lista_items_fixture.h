// A small host for the tests of filters, totals, pairs and multiple
// assignment: items with an amount, a code, a name and a kind mark, lists
// over the host's items or over copies, with a name, an amount and a code
// column. Every item the host made is released at the end, and the list
// must have released every copy it made (checked through the live set).
#pragma once

#include "toolkit/vst_test_toolkit.h"

#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace vsttest_lista {

const ubulong NINGUNA = 0xFFFFFFFFu;
const ubulong SIN_UNIDADES = 145;

struct Item {
    double importe;
    ubulong codigo;
    wchar_t *nombre;
    UBBOOL especial;
};

struct Datos {
    double importe;
    const wchar_t *nombre;
    ubulong codigo = 0;
    UBBOOL especial = FALSO;
};

// Items alive, made by the host or copied by a list.
inline std::set<Item *> *&vivos()
{
    static std::set<Item *> *s = nullptr;
    return s;
}

inline Item *nuevo_item(const Datos &d)
{
    Item *item = new Item{d.importe, d.codigo, widestr_copia(d.nombre), d.especial};
    vivos()->insert(item);
    return item;
}

inline lista_item_fila_t *crea_item(void)
{
    return nuevo_item({0., L""});
}

inline lista_item_fila_t *copia_item(const lista_item_fila_t *dato)
{
    const Item *origen = static_cast<const Item *>(dato);
    return nuevo_item({origen->importe, origen->nombre, origen->codigo, origen->especial});
}

inline void destruye_item(lista_item_fila_t **dato)
{
    Item *item = static_cast<Item *>(*dato);
    if (vivos()->erase(item) == 0)
        ADD_FAILURE() << "an item destroyed twice or never made";
    else {
        widestr_destruye(&item->nombre);
        delete item;
    }
    *dato = nullptr;
}

// Column numbers of the lists made by ListaItemsTest::crea.
enum { COL_NOMBRE = 0, COL_IMPORTE = 1, COL_CODIGO = 2 };

class ListaItemsTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vivos() = &vivos_;
    }

    void TearDown() override
    {
        for (Componente_t *&comp : comps_)
            if (comp != nullptr) {
                if (comp->creado == CIERTO)
                    comp_cerrar(comp);
                comp_destruye(&comp);
            }
        for (ArrPuntero *arr : arrays_)
            arr_DestruyePuntero(&arr);
        for (Item *item : std::set<Item *>(vivos_)) {
            lista_item_fila_t *dato = item;
            destruye_item(&dato);
        }
        vivos() = nullptr;
        VstTestToolkit::TearDown();
    }

    // A host array of new items, released with the test.
    ArrPuntero *array(const std::vector<Datos> &datos)
    {
        ArrPuntero *arr = arr_CreaPuntero(0);
        for (const Datos &d : datos)
            arr_AppendPuntero(arr, nuevo_item(d));
        arrays_.push_back(arr);
        return arr;
    }

    // An editable list over arr (its items or copies) with the name, amount
    // (two decimals, from -rango to rango) and code columns; registra, when
    // given, runs on the amount column before it joins the list.
    Lista_t *crea(ArrPuntero *arr, UBBOOL originales = CIERTO, const char *id = "l",
                  void (*registra)(Columna_t *importe) = nullptr, double rango = 1e9)
    {
        Lista_t *lista = nullptr;
        Componente_t *comp = lista_nousar_crea(id, arr, NULL, NULL, "Item", 300, 200, crea_item, copia_item,
                                               destruye_item, NULL, originales, NULL, &lista, CIERTO);
        comps_.push_back(comp);
        lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"Nombre", "Item", offsetof(Item, nombre), NULL,
                                                            COLUMNA_CADENA_UNICODE, CIERTO, CIERTO));
        Columna_t *importe = lista_nousar_columnaCreaNum("Importe", "Item", offsetof(Item, importe), NULL,
                                                         COLUMNA_DOUBLE, CIERTO, -rango, rango, 0.01, SIN_UNIDADES,
                                                         CIERTO, FALSO);
        if (registra != nullptr)
            registra(importe);
        lista_columnaAnade(lista, importe);
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("Codigo", "Item", offsetof(Item, codigo), NULL,
                                                                 CIERTO, 0, 100000, 1, CIERTO, FALSO));
        return lista;
    }

    // Gives the list's component its native window.
    void abre(Lista_t *lista)
    {
        Componente_t *comp = lista_getComp(lista);
        comp_creaVentanas(comp);
        comp_inicializaArbol(comp);
        headless_diario_limpia();
    }

    // Destroys a list made by crea before the test ends.
    void destruye(Lista_t *lista)
    {
        Componente_t *propio = lista_getComp(lista);
        for (Componente_t *&comp : comps_)
            if (comp == propio) {
                if (comp->creado == CIERTO)
                    comp_cerrar(comp);
                comp_destruye(&comp);
            }
    }

    // The names of the rows in use, in order.
    static std::vector<std::wstring> nombres(const Lista_t *lista)
    {
        std::vector<std::wstring> v;
        for (ubulong i = 0; i < lista_getNumFilas(lista); i++)
            v.push_back(static_cast<const Item *>(lista_filaObtener2(lista, i, "Item"))->nombre);
        return v;
    }

    static Item *item(const Lista_t *lista, ubulong fila)
    {
        return static_cast<Item *>(lista_filaObtener2(lista, fila, "Item"));
    }

    std::set<Item *> vivos_;
    std::vector<Componente_t *> comps_;
    std::vector<ArrPuntero *> arrays_;
};

} // namespace vsttest_lista
