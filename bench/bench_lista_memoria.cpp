// Memory of a list view of ten columns (a double, an id, a wide text and
// seven unsigned numbers) over the host's array of N items (10^4 to 10^6).
//
// Baseline, in the same run: the host array's own bytes, what the host keeps
// whatever shows it: its items (one record each) with their texts, and its
// array of item pointers. Counters per row:
//   host_bytes: that baseline;
//   lista_bytes / lista_bloques: the memory companion's live bytes and blocks
//     the list adds (its component, columns and rows; the companion's own
//     header of 16 bytes per block is not counted);
//   pico_host / pico_lista (Linux): the growth of the process peak (VmHWM)
//     while the host's array is made, then while the list is built, in a
//     fresh run of this program per size, so that one size's peak does not
//     hide the next;
//   ratio = lista_bytes / host_bytes (goal: at most 2), ratio_pico =
//     (pico_host + pico_lista) / pico_host (goal: at most 3).
//   textos_bytes: the texts the cells show as wide texts with their ends
//     (read back through lista_getTexto), and resto_bytes = lista_bytes -
//     textos_bytes: what the list keeps beyond them.
// What each row keeps: its record (the item pointer, the icon, the visible
// mark, the reference generation and the block pointer: 32 bytes), one block
// of its cells' texts (the number of cells, where each starts, then the
// wide texts with their ends: 4 bytes a cell plus the texts' code units) and
// its place in the list's array of rows (8 bytes). The texts are kept
// because a cell shows its item as it stood at the row's last refresh, and
// they are made once per row update: drawing, lookups and lista_getTexto
// read the kept wide texts and allocate nothing, so they are not made again
// from the item on demand. That makes textos_bytes the floor of this list:
// with 4-byte wide characters (Linux) the texts of this row (55 to 70 code
// units and 10 ends, longer as the ids grow) take 260 to 330 bytes, 2.5 to
// 3.3 times the host's array by themselves, against about 85 bytes a row for
// the rest (0.85 times the host's array).
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <vestrol/columna.h>
#include <vestrol/lista.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/arr.h>
#include <companions/ubixspy.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

constexpr int NUM_OTRAS = 7;

struct Item {
    double d;
    ubulong id;
    wchar_t *texto;
    ubulong otras[NUM_OTRAS];
};

void i_destruye_nada(lista_item_fila_t **) {}

struct Host {
    std::vector<Item> items;
    std::vector<std::wstring> textos;
    ArrPuntero *datos = nullptr;
};

/* The host's array; answers its own bytes. */
double i_host(ubulong n, Host &host)
{
    std::mt19937_64 azar(43);
    std::uniform_real_distribution<double> real(0., 1e6);
    size_t antes = ubixspy_bytes_vivos();
    host.items.resize(n);
    host.textos.resize(n);
    double bytes = static_cast<double>(n) * sizeof(Item);
    for (ubulong i = 0; i < n; i++) {
        Item &item = host.items[i];
        item.d = real(azar);
        item.id = i;
        std::wstring &t = host.textos[i];
        for (int k = 0; k < 8; k++)
            t.push_back(static_cast<wchar_t>(L'a' + azar() % 26));
        item.texto = t.data();
        bytes += static_cast<double>((t.size() + 1) * sizeof(wchar_t));
        for (int c = 0; c < NUM_OTRAS; c++)
            item.otras[c] = i * 7 + static_cast<ubulong>(c);
    }
    host.datos = arr_CreaPuntero(0);
    for (Item &item : host.items)
        arr_AppendPuntero(host.datos, &item);
    return bytes + static_cast<double>(ubixspy_bytes_vivos() - antes);
}

Componente_t *i_lista(ArrPuntero *datos, Lista_t **salida = nullptr)
{
    Lista_t *lista = nullptr;
    Componente_t *comp = lista_nousar_crea("l", datos, NULL, NULL, "Item", 400, 300, NULL, NULL, i_destruye_nada,
                                           NULL, CIERTO, NULL, &lista, FALSO);
    lista_columnaAnade(lista, lista_nousar_columnaCreaNum("D", "Item", offsetof(Item, d), NULL, COLUMNA_DOUBLE, FALSO,
                                                          0., 1e7, 0.001, 145, CIERTO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaULong("ID", "Item", offsetof(Item, id), NULL, FALSO, 0,
                                                            4000000000u, 1, CIERTO, FALSO));
    lista_columnaAnade(lista, lista_nousar_columnaCreaU(L"T", "Item", offsetof(Item, texto), NULL,
                                                        COLUMNA_CADENA_UNICODE, FALSO, CIERTO));
    for (int c = 0; c < NUM_OTRAS; c++) {
        uint64_t offset = offsetof(Item, otras) + c * sizeof(ubulong);
        lista_columnaAnade(lista, lista_nousar_columnaCreaULong("C", "Item", offset, NULL, FALSO, 0, 4000000000u, 1,
                                                                FALSO, FALSO));
    }
    if (salida != nullptr)
        *salida = lista;
    return comp;
}

/* The bytes of the texts the cells show, with their ends, as wide texts. */
double i_bytes_textos(const Lista_t *lista)
{
    double bytes = 0.;
    const ubulong filas = lista_getNumFilas(lista), columnas = lista_getNumColumnas(lista);
    for (ubulong f = 0; f < filas; f++)
        for (ubulong c = 0; c < columnas; c++)
            bytes += static_cast<double>((std::wcslen(lista_getTexto(lista, f, c)) + 1) * sizeof(wchar_t));
    return bytes;
}

#ifndef _WIN32
double i_pico_kib()
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return 0.;
    char linea[256];
    double kib = 0.;
    while (std::fgets(linea, sizeof linea, f) != nullptr)
        if (std::strncmp(linea, "VmHWM:", 6) == 0)
            kib = std::strtod(linea + 6, nullptr);
    std::fclose(f);
    return kib;
}

/* In a fresh process (this program run again with --pico N): the peak's
 * growth (bytes) for the host's array, then for the list, written to out. */
int i_mide_picos(ubulong n, FILE *out)
{
    double cero = i_pico_kib();
    Host h;
    i_host(n, h);
    double conHost = i_pico_kib();
    toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
    headless_diario_sin_texto(CIERTO);
    double conToolkit = i_pico_kib();
    Componente_t *comp = i_lista(h.datos);
    double conLista = i_pico_kib();
    std::fprintf(out, "%.0f %.0f\n", (conHost - cero) * 1024., (conLista - conToolkit) * 1024.);
    std::fflush(out);
    (void)comp;
    (void)tk;
    _exit(0);
}

bool i_picos(ubulong n, double *host, double *lista)
{
    char orden[128];
    std::snprintf(orden, sizeof orden, "/proc/%d/exe --pico %lu", (int)getpid(), (unsigned long)n);
    FILE *f = popen(orden, "r");
    if (f == nullptr)
        return false;
    bool leido = std::fscanf(f, "%lf %lf", host, lista) == 2;
    pclose(f);
    return leido;
}
#endif

void BM_MemoriaLista(benchmark::State &state)
{
    const ubulong n = static_cast<ubulong>(state.range(0));
    double hostBytes = 0., listaBytes = 0., listaBloques = 0., textosBytes = 0.;
    for (auto _ : state) {
        toolkit_t *tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        headless_diario_sin_texto(CIERTO);
        Host host;
        hostBytes = i_host(n, host);
        size_t bytes0 = ubixspy_bytes_vivos(), bloques0 = ubixspy_bloques_vivos();
        Lista_t *lista = nullptr;
        Componente_t *comp = i_lista(host.datos, &lista);
        listaBytes = static_cast<double>(ubixspy_bytes_vivos() - bytes0);
        listaBloques = static_cast<double>(ubixspy_bloques_vivos() - bloques0);
        textosBytes = i_bytes_textos(lista);
        comp_destruye(&comp);
        arr_DestruyePuntero(&host.datos);
        headless_diario_limpia();
        toolkit_finaliza(&tk);
    }
    const double filas = static_cast<double>(n);
    state.counters["host_bytes"] = hostBytes / filas;
    state.counters["lista_bytes"] = listaBytes / filas;
    state.counters["lista_bloques"] = listaBloques / filas;
    state.counters["ratio"] = listaBytes / hostBytes;
    state.counters["textos_bytes"] = textosBytes / filas;
    state.counters["resto_bytes"] = (listaBytes - textosBytes) / filas;
#ifndef _WIN32
    double picoHost = 0., picoLista = 0.;
    if (i_picos(n, &picoHost, &picoLista) && picoHost > 0.) {
        state.counters["pico_host"] = picoHost / filas;
        state.counters["pico_lista"] = picoLista / filas;
        state.counters["ratio_pico"] = (picoHost + picoLista) / picoHost;
    }
#endif
}

} // namespace

BENCHMARK(BM_MemoriaLista)->Arg(10000)->Arg(100000)->Arg(1000000)->ArgName("filas")->Iterations(1);

int main(int argc, char **argv)
{
#ifndef _WIN32
    if (argc == 3 && std::strcmp(argv[1], "--pico") == 0)
        return i_mide_picos(static_cast<ubulong>(std::strtoul(argv[2], nullptr, 10)), stdout);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
