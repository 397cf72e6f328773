// Tabulated lists over documents of N lines (N = 10^3, 10^4, 10^5), open on
// the headless native layer (its journal kept without texts):
//   - building: creating the list over the document (it copies it), opening
//     it and reading every line's text and tab level once, as a first paint;
//   - moving a block: dragging a group of N / 100 lines from a quarter of the
//     document to three quarters (and back on the next run) through the
//     drag-and-drop gesture, then reading every line's text again;
//   - a refresh after one line changes: replacing the text of the middle line
//     (which empties the line cache) and reading every line's text again;
//   - searching a text: walking the lines' search texts from the first line
//     to the one holding the text, the last line.
//
// Each BM_Listab* has a BM_Listab*Base beside it: the same work in plain C++
// on a std::vector of lines (a wide text and a level): copying the vector and
// walking it, and moving the block with erase and insert before walking it
// again, replacing one text before walking, and comparing every line's text
// with the one searched; the floor the library's figure is compared with. Every benchmark
// reports its complexity in N, which should be linear.
#include <benchmark/benchmark.h>

#include <headless/headless.h>
#include <headless/headless_listab.h>
#include <vestrol/listab.h>
#include <vestrol/panel.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Linea {
    std::wstring texto;
    ubulong nivel = 0;
};

struct Documento {
    std::vector<Linea> lineas;
    ubulong grupo = 1;     // the group of the block's first line
    ubulong inicio = 0;    // the block's first line
};

Documento *doc(void *dato) { return static_cast<Documento *>(dato); }

Documento *nuevo(int n)
{
    Documento *d = new Documento;
    d->lineas.reserve((size_t)n);
    for (int i = 0; i < n; i++)
        d->lineas.push_back({L"line " + std::to_wstring(i), (ubulong)(i % 4)});
    d->grupo = (ubulong)std::max(1, n / 100);
    d->inicio = (ubulong)(n / 4);
    return d;
}

// ---- The document's callbacks and line behaviours ----
void destruye(void **dato) { delete doc(*dato); *dato = nullptr; }
void *copia(void *dato) { return new Documento(*doc(dato)); }
UBBOOL iguales(const void *, const void *) { return FALSO; }
ubulong numero(void *dato, UBBOOL) { return (ubulong)doc(dato)->lineas.size(); }
UBBOOL acepta(void *, wchar_t **) { return CIERTO; }
ubulong nivel(void *d, UBBOOL, ubulong l) { return doc(d)->lineas[l].nivel; }
wchar_t *texto(void *d, UBBOOL, ubulong l) { return widestr_copia(doc(d)->lineas[l].texto.c_str()); }
UBBOOL puede_mover(void *, UBBOOL, ubulong) { return CIERTO; }
ubulong posicion(void *, UBBOOL, ubulong, ubulong destino) { return destino; }
ubulong grupo(void *d, UBBOOL, ubulong l) { return l == doc(d)->inicio ? doc(d)->grupo : 1; }
ubulong pasa(void *, ubulong l) { return l; }
UBBOOL editable(void *, UBBOOL, ubulong, UBBOOL *con_panel) { *con_panel = FALSO; return CIERTO; }
void sustituye(void *d, UBBOOL, ubulong l, const char *t)
{
    std::string texto = t;
    doc(d)->lineas[l].texto.assign(texto.begin(), texto.end());
}
ArrCadena *buscar(void *d, UBBOOL, ubulong l)
{
    const std::wstring &t = doc(d)->lineas[l].texto;
    ArrCadena *a = arr_CreaCadena(0);
    arr_AppendCadena(a, std::string(t.begin(), t.end()).c_str());
    return a;
}

// The block lands at the line under the pointer above itself, right after it below itself.
ubulong destino_del_bloque(ubulong inicio, ubulong g, ubulong destino)
{
    return destino < inicio ? destino : destino - g + 1;
}

void mueve_bloque(std::vector<Linea> &v, ubulong inicio, ubulong g, ubulong destino)
{
    std::vector<Linea> bloque(std::make_move_iterator(v.begin() + inicio),
                              std::make_move_iterator(v.begin() + inicio + g));
    v.erase(v.begin() + inicio, v.begin() + inicio + g);
    ubulong en = destino_del_bloque(inicio, g, destino);
    v.insert(v.begin() + en, std::make_move_iterator(bloque.begin()), std::make_move_iterator(bloque.end()));
}

void mueve(void *d, UBBOOL, ubulong l, ubulong destino)
{
    Documento *documento = doc(d);
    mueve_bloque(documento->lineas, l, documento->grupo, destino);
    documento->inicio = destino_del_bloque(l, documento->grupo, destino);
}

listab *crea(Documento **aplicacion)
{
    ltbordup_t *bd = ltbordup_nousar_crea_no_borrable_duplicable();
    lttabula_t *tb = lttabula_nousar_crea_no_tabulable(nivel);
    ltdesple_t *ds = ltdesple_nousar_crea_no_desplegable();
    ltselec_t *sl = ltselec_nousar_crea_no_seleccionable();
    lticono_t *ic = lticono_nousar_crea_sin_iconos();
    ltmarca_t *mc = ltmarca_nousar_crea_no_marcable();
    ltcolor_t *co = ltcolor_nousar_crea_sin_color();
    lttexto_t *tx = lttexto_nousar_crea(texto, nullptr, buscar);
    ltcorrec_t *cr = ltcorrec_nousar_crea_sin_correc();
    ltmueve_t *mv = ltmueve_nousar_crea_mover_en_documento(puede_mover, posicion, mueve);
    ltlinea_t *li = ltlinea_nousar_crea_completo(pasa, pasa, editable, sustituye, grupo);
    ltpanel_t *pn = ltpanel_nousar_crea_sin_panel();
    ltboton_t *bt = ltboton_nousar_crea_sin_botones();
    ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(iguales);
    return listab_nousar_crea_editable("lt", "Doc", 200, 400, reinterpret_cast<void **>(aplicacion), FALSO, destruye,
                                       copia, &compara, acepta, numero, &bd, &tb, &ds, &sl, &ic, &mc, &co, &tx, &cr,
                                       &mv, &li, &pn, &bt);
}

// What a first paint reads of every line.
void lee_lineas(listab *lt)
{
    ubulong n = listab_numeroDelineas(lt);
    for (ubulong l = 0; l < n; l++) {
        wchar_t *t = listab_dameTextoDeLinea(lt, l);
        benchmark::DoNotOptimize(listab_numeroTabuladores(lt, l));
        widestr_destruye(&t);
    }
}

struct Sesion {
    toolkit_t *tk = nullptr;
    Sesion()
    {
        tk = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        headless_diario_sin_texto(CIERTO);
    }
    ~Sesion() { toolkit_finaliza(&tk); }
};

// An open list in a panel over the application's document.
struct Abierta {
    Documento *aplicacion;
    Componente_t *raiz = nullptr;
    listab *lt = nullptr;
    explicit Abierta(Documento *documento) : aplicacion(documento)
    {
        Panel_t *panel = panel_crea("p");
        lt = crea(&aplicacion);
        panel_anade(panel, listab_getComponente(lt));
        raiz = panel_getComp(panel);
        listab_irALaLinea(lt, aplicacion->inicio);
        comp_abrir(raiz);
    }
    ~Abierta()
    {
        comp_cerrar(raiz);
        comp_destruye(&raiz);
        delete aplicacion;
    }
};

void BM_ListabConstruir(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Sesion sesion;
    for (auto _ : state) {
        state.PauseTiming();
        Documento *documento = nuevo(n);
        state.ResumeTiming();
        Abierta *abierta = new Abierta(documento);
        lee_lineas(abierta->lt);
        state.PauseTiming();
        delete abierta;
        headless_diario_limpia();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabMoverBloque(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Sesion sesion;
    Abierta abierta(nuevo(n));
    const ubulong abajo = (ubulong)(3 * n / 4), arriba = (ubulong)(n / 4);
    bool haciaAbajo = true;
    for (auto _ : state) {
        headless_listab_inyecta_drag(abierta.lt, abierta.lt, haciaAbajo ? abajo : arriba, CIERTO);
        lee_lineas(abierta.lt);
        haciaAbajo = !haciaAbajo;
        state.PauseTiming();
        headless_diario_limpia();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabRefrescoTrasCambio(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Sesion sesion;
    Abierta abierta(nuevo(n));
    lee_lineas(abierta.lt);
    bool par = true;
    for (auto _ : state) {
        listab_poneTextoDeLinea(abierta.lt, par ? L"changed" : L"again", (ubulong)(n / 2));
        lee_lineas(abierta.lt);
        par = !par;
        state.PauseTiming();
        headless_diario_limpia();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabBuscarTexto(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Sesion sesion;
    Abierta abierta(nuevo(n));
    const std::wstring buscado = L"line " + std::to_wstring(n - 1);
    for (auto _ : state) {
        ubulong encontrada = UB_ULONG_MAX;
        ubulong total = listab_numeroDelineas(abierta.lt);
        for (ubulong l = 0; l < total && encontrada == UB_ULONG_MAX; l++) {
            ArrCadenaU *textos = listab_dameTextoBuscarDeLinea(abierta.lt, l);
            for (ubulong i = 0; i < arr_NumElemsCadenaU(textos); i++)
                if (buscado == arr_GetCadenaU(textos, i))
                    encontrada = l;
            arr_DestruyeCadenaU(&textos);
        }
        benchmark::DoNotOptimize(encontrada);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

// ---- Plain C++ ----

void lee_base(const std::vector<Linea> &v)
{
    for (const Linea &l : v) {
        std::wstring t = l.texto;
        benchmark::DoNotOptimize(t.data());
        benchmark::DoNotOptimize(l.nivel);
    }
}

void BM_ListabConstruirBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Documento *aplicacion = nuevo(n);
    for (auto _ : state) {
        Documento *copiado = new Documento(*aplicacion);
        lee_base(copiado->lineas);
        state.PauseTiming();
        delete copiado;
        state.ResumeTiming();
    }
    delete aplicacion;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabMoverBloqueBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Documento *d = nuevo(n);
    const ubulong abajo = (ubulong)(3 * n / 4), arriba = (ubulong)(n / 4);
    bool haciaAbajo = true;
    for (auto _ : state) {
        mueve(d, FALSO, d->inicio, haciaAbajo ? abajo : arriba);
        lee_base(d->lineas);
        haciaAbajo = !haciaAbajo;
    }
    delete d;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabRefrescoTrasCambioBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Documento *d = nuevo(n);
    bool par = true;
    for (auto _ : state) {
        d->lineas[(size_t)(n / 2)].texto = par ? L"changed" : L"again";
        lee_base(d->lineas);
        par = !par;
    }
    delete d;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_ListabBuscarTextoBase(benchmark::State &state)
{
    const int n = (int)state.range(0);
    Documento *d = nuevo(n);
    const std::wstring buscado = L"line " + std::to_wstring(n - 1);
    for (auto _ : state) {
        size_t encontrada = (size_t)-1;
        for (size_t l = 0; l < d->lineas.size() && encontrada == (size_t)-1; l++)
            if (d->lineas[l].texto == buscado)
                encontrada = l;
        benchmark::DoNotOptimize(encontrada);
    }
    delete d;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_ListabConstruir)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabConstruirBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabMoverBloque)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabMoverBloqueBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabRefrescoTrasCambio)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabRefrescoTrasCambioBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabBuscarTexto)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListabBuscarTextoBase)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
