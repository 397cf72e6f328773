/* Box and grid layout.
 *
 * Invariants of the kind data:
 * - the cells are rows x columns flags in row-major order; the flag of index
 *   i is CIERTO exactly when the container's place i holds a child, so a
 *   flagged cell always names a live child;
 * - in a box the count of its growing axis (columns of a horizontal box,
 *   rows of a vertical one) follows the number of the container's places: a
 *   child appended or set beyond the end grows the axis to its index, a
 *   child inserted before others inserts a row or column at its index, a
 *   child put into an empty place only flags it, and a removed child takes
 *   its row or column with it;
 * - in a grid the cells keep their count; the places behind a child that is
 *   inserted or removed move one place on or back, and their flags move
 *   with them (a removed child's cell is cleared, the last cell stays empty).
 *
 * A layout pass works on arrays of its own and keeps no size: the core
 * caches the container's sizes. Each child's size is asked once per pass
 * (twice when space is short: preferred and minimum), so a pass costs time
 * linear in the number of cells. */
#define VST_LUGAR "dispcaja (VESTROL.DLL)"
#include <vestrol/dispcaja.h>
#include <vestrol/dispmgr.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/vestrol.h>
#include "core/vestrol_int.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

/* An assertion whose text names the system's own constant. */
#define i_ASSERT_TEXTO(expr, texto) \
    do { if (!(expr)) error_interno((texto), VST_LUGAR, __LINE__, 0); } while (0)

enum { i_MODO_GRID = 0, i_MODO_HORIZONTAL = 1, i_MODO_VERTICAL = 2 };

struct i_separador_t {
    ublong antes;
    ublong despues;
    UBBOOL tamano_fijo;
};

struct i_caja_t {
    ublong modo;
    std::vector<i_separador_t> filas;
    std::vector<i_separador_t> columnas;
    std::vector<UBBOOL> celdas;
    UBBOOL filasIguales;
    UBBOOL columnasIguales;
    unsigned short margen;
    /* Places of the container known to the grid (insertions are told apart
     * from children put into empty places). */
    ubulong lugares;
};

static const i_separador_t i_SEPARADOR_NUEVO = {SEPARACION_NORMAL_EXTENSIBLE, SEPARACION_NORMAL_EXTENSIBLE, FALSO};

static bool i_expande(ublong separacion)
{
    return separacion == SEPARACION_NORMAL_EXTENSIBLE || separacion == SEPARACION_EXTENSIBLE;
}

static i_caja_t *i_datos(const Componente_t *comp)
{
    dispcaja_compruebaTipo(comp);
    i_caja_t *datos = static_cast<i_caja_t *>(comp->dispMgr->datos);
    vst_assert_no_null(datos);
    return datos;
}

/* ---------------------------------------------------------------------------
 * Scratch storage of the passes
 * ------------------------------------------------------------------------- */

/* The arrays of a pass live on a stack of scratch blocks of the module's own
 * (interface thread only): a pass takes what it needs on top and gives it
 * back when it returns, and the passes of its children, which run inside it,
 * take theirs above. A block never moves once handed out (a new one is added
 * when the top one is full), so a pass's arrays stay put while its children
 * are laid out. The blocks are kept for the next pass, so a tree laid out
 * once is laid out again without allocating, up to i_RETENIDO bytes once no
 * pass is running. */
enum { i_BLOQUE_MINIMO = 16 * 1024, i_RETENIDO = 1024 * 1024 };

struct i_bloque_t {
    std::unique_ptr<unsigned char[]> datos;
    size_t tamano;
};

static std::vector<i_bloque_t> s_bloques;
static size_t s_bloque = 0, s_usado = 0, s_pases = 0;

static void i_libera_bloques(void)
{
    s_bloques.clear();
    s_bloque = 0;
    s_usado = 0;
}

/* A new block of at least `bytes` on top of the stack: the slow path of i_toma_bytes. */
static unsigned char *i_toma_bloque(size_t bytes)
{
    for (; s_bloque < s_bloques.size(); s_bloque++, s_usado = 0) {
        i_bloque_t &bloque = s_bloques[s_bloque];
        if (bloque.tamano - s_usado >= bytes) {
            unsigned char *valores = bloque.datos.get() + s_usado;
            s_usado += bytes;
            return valores;
        }
    }
    size_t tamano = std::max<size_t>(bytes, i_BLOQUE_MINIMO);
    if (!s_bloques.empty())
        tamano = std::max(tamano, 2 * s_bloques.back().tamano);
    s_bloques.push_back({std::unique_ptr<unsigned char[]>(new unsigned char[tamano]), tamano});
    s_bloque = s_bloques.size() - 1;
    s_usado = bytes;
    return s_bloques.back().datos.get();
}

/* `bytes` (a multiple of 8) uninitialised, 8-aligned, valid until the pass
 * taking them returns. */
static inline unsigned char *i_toma_bytes(size_t bytes)
{
    if (s_bloque < s_bloques.size()) {
        i_bloque_t &bloque = s_bloques[s_bloque];
        if (bloque.tamano - s_usado >= bytes) {
            unsigned char *valores = bloque.datos.get() + s_usado;
            s_usado += bytes;
            return valores;
        }
    }
    return i_toma_bloque(bytes);
}

/* Bytes of n values of T, rounded up to keep the next ones 8-aligned. */
template <class T> static size_t i_bytes(size_t n)
{
    static_assert(std::is_trivially_copyable<T>::value && alignof(T) <= alignof(uint64_t), "scratch value");
    vst_assert(n <= SIZE_MAX / sizeof(T) - sizeof(uint64_t));
    return (n * sizeof(T) + sizeof(uint64_t) - 1) & ~(sizeof(uint64_t) - 1);
}

/* n values of T, uninitialised, valid until the pass taking them returns. */
template <class T> static T *i_toma(size_t n)
{
    return reinterpret_cast<T *>(i_toma_bytes(i_bytes<T>(n)));
}

/* One pass's share of the scratch blocks, given back when it ends (also when
 * an internal error passes through). */
class i_pase_t {
public:
    i_pase_t() : bloque_(s_bloque), usado_(s_usado) { s_pases++; }
    ~i_pase_t()
    {
        s_bloque = bloque_;
        s_usado = usado_;
        if (--s_pases == 0) {
            size_t total = 0;
            for (const i_bloque_t &bloque : s_bloques)
                total += bloque.tamano;
            if (total > i_RETENIDO)
                i_libera_bloques();
        }
    }
    i_pase_t(const i_pase_t &) = delete;
    i_pase_t &operator=(const i_pase_t &) = delete;

private:
    size_t bloque_, usado_;
};


/* ---------------------------------------------------------------------------
 * Sizes
 * ------------------------------------------------------------------------- */

/* What a pass reads of the kind data: the data itself, or a copy of it when
 * receivers may change the container during the pass. */
struct i_vista_t {
    const i_separador_t *filas;
    const i_separador_t *columnas;
    const UBBOOL *celdas;
    size_t numFilas, numColumnas;
    UBBOOL filasIguales;
    UBBOOL columnasIguales;
    unsigned short margen;
};

static i_vista_t i_vista(const i_caja_t *datos)
{
    return {datos->filas.data(),  datos->columnas.data(), datos->celdas.data(), datos->filas.size(),
            datos->columnas.size(), datos->filasIguales,  datos->columnasIguales, datos->margen};
}

/* A copy of the values at `destino`, returning the bytes after it. */
template <class T> static unsigned char *i_copia(const std::vector<T> &valores, unsigned char *destino, const T **copia)
{
    T *valoresCopiados = reinterpret_cast<T *>(destino);
    std::copy(valores.begin(), valores.end(), valoresCopiados);
    *copia = valoresCopiados;
    return destino + i_bytes<T>(valores.size());
}

/* Pixels of a separation, given the normal separation's. */
static ubulong i_pixeles(ublong separacion, ubulong normal)
{
    switch (separacion) {
    case SEPARACION_NINGUNA:
    case SEPARACION_EXTENSIBLE:
        return 0;
    case SEPARACION_NORMAL:
    case SEPARACION_NORMAL_EXTENSIBLE:
        return normal;
    default:
        vst_default_error();
        return 0;
    }
}

static ubulong i_pixeles(ublong separacion)
{
    return i_pixeles(separacion, pnpaleta_tamano(1));
}

/* Row heights, column widths and their totals with margins, in preferred or
 * minimum mode, on the pass's scratch storage. */
struct i_ejes_t {
    uint64_t *altos = NULL;
    uint64_t *anchos = NULL;
    uint64_t totalAlto = 0, totalAncho = 0;
    uint64_t margenesAlto = 0, margenesAncho = 0;
};

/* The axes' arrays at `valores` (numFilas + numColumnas zeros), returning the values after them. */
static uint64_t *i_ejes_en(uint64_t *valores, const i_vista_t &datos, i_ejes_t *ejes)
{
    ejes->altos = valores;
    ejes->anchos = valores + datos.numFilas;
    return ejes->anchos + datos.numColumnas;
}

static void i_iguala(uint64_t *valores, size_t n)
{
    uint64_t maximo = 0;
    for (size_t i = 0; i < n; i++)
        maximo = std::max(maximo, valores[i]);
    std::fill(valores, valores + n, maximo);
}

/* The tracks' total and the margins between the tracks that are not empty, in one walk. */
static void i_suma_eje(const uint64_t *valores, size_t n, unsigned short margen, uint64_t *total, uint64_t *margenes)
{
    uint64_t suma = 0, noVacios = 0;
    for (size_t i = 0; i < n; i++) {
        suma += valores[i];
        noVacios += valores[i] != 0 ? 1 : 0;
    }
    *total = suma;
    *margenes = noVacios == 0 ? 0 : (noVacios - 1) * margen;
}

static uint64_t i_total(const uint64_t *valores, size_t n)
{
    uint64_t total = 0;
    for (size_t i = 0; i < n; i++)
        total += valores[i];
    return total;
}

/* ejes->altos and ejes->anchos hold zeros (i_ejes_en). */
static void i_calcula_ejes(Componente_t *comp, const i_vista_t &datos, bool minimo, i_ejes_t *ejes)
{
    size_t numFilas = datos.numFilas, numColumnas = datos.numColumnas;
    ubulong normal = 0;
    bool normalLeida = false;
    for (size_t f = 0; f < numFilas; f++) {
        const i_separador_t &sepFila = datos.filas[f];
        for (size_t c = 0; c < numColumnas; c++) {
            size_t indice = f * numColumnas + c;
            if (datos.celdas[indice] == FALSO)
                continue;
            Componente_t *hijo = comp_getHijo(comp, (ubulong)indice);
            vst_assert(hijo != NULL);
            ubulong ancho, alto;
            if (minimo)
                comp_getDimMinima(hijo, &ancho, &alto);
            else
                comp_getDimPreferida(hijo, &ancho, &alto);
            uint64_t w = ancho, h = alto;
            if (hijo->dispMgr == NULL && (w != 0 || h != 0)) {
                if (!normalLeida) {
                    normal = pnpaleta_tamano(1);
                    normalLeida = true;
                }
                const i_separador_t &sepColumna = datos.columnas[c];
                if (w != 0)
                    w += i_pixeles(sepColumna.antes, normal) + i_pixeles(sepColumna.despues, normal);
                if (h != 0)
                    h += i_pixeles(sepFila.antes, normal) + i_pixeles(sepFila.despues, normal);
            }
            ejes->altos[f] = std::max(ejes->altos[f], h);
            ejes->anchos[c] = std::max(ejes->anchos[c], w);
        }
    }
    if (datos.filasIguales == CIERTO)
        i_iguala(ejes->altos, numFilas);
    if (datos.columnasIguales == CIERTO)
        i_iguala(ejes->anchos, numColumnas);
    i_suma_eje(ejes->altos, numFilas, datos.margen, &ejes->totalAlto, &ejes->margenesAlto);
    i_suma_eje(ejes->anchos, numColumnas, datos.margen, &ejes->totalAncho, &ejes->margenesAncho);
}

static ubulong i_satura(uint64_t valor)
{
    return valor > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)valor;
}

static void i_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto, bool minimo)
{
    vst_assert_no_null(ancho);
    vst_assert_no_null(alto);
    const i_vista_t datos = i_vista(i_datos(comp));
    i_pase_t pase;
    size_t numValores = datos.numFilas + datos.numColumnas;
    uint64_t *valores = i_toma<uint64_t>(numValores);
    std::fill(valores, valores + numValores, 0);
    i_ejes_t ejes;
    (void)i_ejes_en(valores, datos, &ejes);
    i_calcula_ejes(comp, datos, minimo, &ejes);
    *ancho = i_satura(ejes.totalAncho + ejes.margenesAncho);
    *alto = i_satura(ejes.totalAlto + ejes.margenesAlto);
}

static void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, false);
}

static void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    i_dimension(comp, ancho, alto, true);
}

/* ---------------------------------------------------------------------------
 * Placement
 * ------------------------------------------------------------------------- */

/* Hands out one share (the remainder's extra pixel first); false when the
 * share would be 0. */
static bool i_toma_parte(uint64_t parte, uint64_t *resto, uint64_t *sobrante, uint64_t *dada)
{
    uint64_t valor = parte;
    if (*resto > 0)
        valor++;
    if (valor == 0)
        return false;
    if (*resto > 0)
        (*resto)--;
    *sobrante -= valor;
    *dada = valor;
    return true;
}

/* Surplus S of one axis: to the extra space around the expanding sides, or,
 * when no side expands (or the tracks are equal), to the tracks' own sizes.
 * With every separator fixed the surplus stays as trailing space. `extra`
 * holds n + 1 values. */
static void i_reparte_sobrante(uint64_t sobrante, const i_separador_t *seps, size_t n, bool iguales,
                               uint64_t *extra, uint64_t *valores)
{
    uint64_t lados = 0, noFijos = 0;
    for (size_t i = 0; i < n; i++) {
        const i_separador_t &sep = seps[i];
        if (sep.tamano_fijo == CIERTO)
            continue;
        noFijos++;
        if (!iguales) {
            lados += i_expande(sep.antes) ? 1 : 0;
            lados += i_expande(sep.despues) ? 1 : 0;
        }
    }
    uint64_t cuantas = lados != 0 ? lados : noFijos;
    if (cuantas == 0)
        return;
    uint64_t parte = sobrante / cuantas, resto = sobrante % cuantas, dada;

    for (size_t i = 0; i < n; i++) {
        const i_separador_t &sep = seps[i];
        if (sep.tamano_fijo == CIERTO)
            continue;
        if (lados != 0 && !i_expande(sep.antes))
            continue;
        if (!i_toma_parte(parte, &resto, &sobrante, &dada))
            break;
        if (lados != 0)
            extra[i] += dada;
        else
            valores[i] += dada;
    }
    if (lados != 0) {
        for (size_t i = 0; i < n; i++) {
            const i_separador_t &sep = seps[i];
            if (sep.tamano_fijo == CIERTO || !i_expande(sep.despues))
                continue;
            if (!i_toma_parte(parte, &resto, &sobrante, &dada))
                break;
            extra[i + 1] += dada;
        }
    }
    vst_assert(sobrante == 0);
    vst_assert(resto == 0);
}

/* Shortage: the tracks give space, in passes, down to their minima until the
 * total reaches the target or none can give more (the children overflow).
 * The step of a pass is the excess over all n tracks; each pass walks, in
 * order, only the tracks still above their minimum. */
static void i_reduce(uint64_t objetivo, const uint64_t *minimos, uint64_t *valores, size_t n)
{
    uint64_t total = i_total(valores, n);
    size_t *pueden = i_toma<size_t>(n);
    size_t numPueden = 0;
    for (size_t i = 0; i < n; i++)
        if (valores[i] > minimos[i])
            pueden[numPueden++] = i;
    while (numPueden > 0 && total > objetivo) {
        uint64_t paso = std::max<uint64_t>(1, (total - objetivo) / n);
        size_t quedan = 0;
        for (size_t k = 0; k < numPueden; k++) {
            size_t i = pueden[k];
            if (total > objetivo) {
                uint64_t valor = valores[i];
                uint64_t reducir = std::min(paso, valor - minimos[i]);
                vst_assert(valor >= reducir);
                valores[i] = valor - reducir;
                total -= reducir;
            }
            if (valores[i] > minimos[i])
                pueden[quedan++] = i;
        }
        numPueden = quedan;
    }
}

static uint64_t i_menos(uint64_t a, uint64_t b)
{
    return a > b ? a - b : 0;
}

static void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    const i_caja_t *caja = i_datos(comp);
    if (comp_getNumHijos(comp) == 0)
        return;
    /* The client area as the core computes it (comp_getDimCliente), with one
     * question to the native layer for both the area and the origin. */
    ubulong ancho, alto, izquierdo, derecho, superior, inferior;
    comp_getDimension(comp, &ancho, &alto);
    comp_getDimBordes(comp, &izquierdo, &derecho, &superior, &inferior);
    uint64_t bordesAncho = (uint64_t)izquierdo + derecho, bordesAlto = (uint64_t)superior + inferior;
    uint64_t anchoCliente = ancho > bordesAncho ? ancho - bordesAncho : ancho;
    uint64_t altoCliente = alto > bordesAlto ? alto - bordesAlto : alto;
    if (anchoCliente == 0 || altoCliente == 0)
        return;

    i_pase_t pase;
    /* One take for the pass: the axes, the extra space before each track and
     * a copy of the kind data (receivers of the placed children may change
     * the container). */
    i_vista_t datos = i_vista(caja);
    size_t numFilas = datos.numFilas, numColumnas = datos.numColumnas;
    size_t numValores = 2 * (numFilas + numColumnas) + 2;
    size_t bytesValores = i_bytes<uint64_t>(numValores);
    unsigned char *bloque = i_toma_bytes(bytesValores + i_bytes<i_separador_t>(numFilas) +
                                         i_bytes<i_separador_t>(numColumnas) + i_bytes<UBBOOL>(caja->celdas.size()));
    uint64_t *valores = reinterpret_cast<uint64_t *>(bloque);
    std::fill(valores, valores + numValores, 0);
    unsigned char *copias = i_copia(caja->filas, bloque + bytesValores, &datos.filas);
    copias = i_copia(caja->columnas, copias, &datos.columnas);
    (void)i_copia(caja->celdas, copias, &datos.celdas);

    i_ejes_t ejes;
    uint64_t *extraFilas = i_ejes_en(valores, datos, &ejes);
    uint64_t *extraColumnas = extraFilas + numFilas + 1;
    i_calcula_ejes(comp, datos, false, &ejes);

    uint64_t necesitaAncho = ejes.totalAncho + ejes.margenesAncho;
    uint64_t necesitaAlto = ejes.totalAlto + ejes.margenesAlto;
    if (anchoCliente > necesitaAncho)
        i_reparte_sobrante(anchoCliente - necesitaAncho, datos.columnas, numColumnas,
                           datos.columnasIguales == CIERTO, extraColumnas, ejes.anchos);
    if (altoCliente > necesitaAlto)
        i_reparte_sobrante(altoCliente - necesitaAlto, datos.filas, numFilas, datos.filasIguales == CIERTO,
                           extraFilas, ejes.altos);
    if (anchoCliente < necesitaAncho || altoCliente < necesitaAlto) {
        uint64_t *valoresMinimos = i_toma<uint64_t>(numFilas + numColumnas);
        std::fill(valoresMinimos, valoresMinimos + numFilas + numColumnas, 0);
        i_ejes_t minimos;
        (void)i_ejes_en(valoresMinimos, datos, &minimos);
        i_calcula_ejes(comp, datos, true, &minimos);
        if (anchoCliente < necesitaAncho)
            i_reduce(i_menos(anchoCliente, ejes.margenesAncho), minimos.anchos, ejes.anchos, numColumnas);
        if (altoCliente < necesitaAlto)
            i_reduce(i_menos(altoCliente, ejes.margenesAlto), minimos.altos, ejes.altos, numFilas);
    }

    int64_t y = 0;
    for (size_t f = 0; f < numFilas; f++) {
        const i_separador_t &sepFila = datos.filas[f];
        y += (int64_t)extraFilas[f];
        int64_t x = 0;
        for (size_t c = 0; c < numColumnas; c++) {
            const i_separador_t &sepColumna = datos.columnas[c];
            x += (int64_t)extraColumnas[c];
            size_t indice = f * numColumnas + c;
            Componente_t *hijo = NULL;
            if (datos.celdas[indice] == CIERTO && indice < comp_getNumHijos(comp))
                hijo = comp_getHijo(comp, (ubulong)indice);
            if (hijo != NULL) {
                int64_t xHijo = (int64_t)izquierdo + x, yHijo = (int64_t)superior + y;
                uint64_t ancho = ejes.anchos[c], alto = ejes.altos[f];
                if (hijo->dispMgr == NULL && (ancho != 0 || alto != 0)) {
                    ubulong normal = pnpaleta_tamano(1);
                    if (ancho != 0) {
                        xHijo += i_pixeles(sepColumna.antes, normal);
                        ancho = i_menos(ancho, (uint64_t)i_pixeles(sepColumna.antes, normal) +
                                                   i_pixeles(sepColumna.despues, normal));
                    }
                    if (alto != 0) {
                        yHijo += i_pixeles(sepFila.antes, normal);
                        alto = i_menos(alto, (uint64_t)i_pixeles(sepFila.antes, normal) +
                                                 i_pixeles(sepFila.despues, normal));
                    }
                }
                comp_setLimites(hijo, (ublong)xHijo, (ublong)yHijo, i_satura(ancho), i_satura(alto), flag);
                if (vestrol_esta_vivo(comp) == FALSO)
                    return;
            }
            x += (int64_t)ejes.anchos[c];
            if (ejes.anchos[c] != 0)
                x += datos.margen;
        }
        y += (int64_t)ejes.altos[f];
        if (ejes.altos[f] != 0)
            y += datos.margen;
    }
}

/* ---------------------------------------------------------------------------
 * Children coming and going
 * ------------------------------------------------------------------------- */

/* Index of a child just linked: appended children are the common case. */
static ubulong i_indice(const Componente_t *padre, const Componente_t *hijo)
{
    ubulong num = comp_getNumHijos(padre);
    if (num > 0 && comp_getHijo(padre, num - 1) == hijo)
        return num - 1;
    return comp_getIndiceHijo(padre, hijo);
}

/* A box's growing axis follows the container's places (see the invariants). */
static void i_anade_en_eje(std::vector<i_separador_t> *eje, std::vector<UBBOOL> *celdas, ubulong indice,
                           ubulong lugares)
{
    size_t n = eje->size();
    if (indice >= n) {
        eje->resize(indice + 1, i_SEPARADOR_NUEVO);
        celdas->resize(indice + 1, FALSO);
    } else if (lugares > n) {
        eje->insert(eje->begin() + indice, i_SEPARADOR_NUEVO);
        celdas->insert(celdas->begin() + indice, FALSO);
    }
    (*celdas)[indice] = CIERTO;
}

static void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    vst_assert(cb == NULL || *cb == NULL);
    Componente_t *padre = comp_getPadre(hijo);
    i_caja_t *datos = i_datos(padre);
    ubulong indice = i_indice(padre, hijo);
    ubulong lugares = comp_getNumHijos(padre);
    ubulong numFilas = (ubulong)datos->filas.size(), numColumnas = (ubulong)datos->columnas.size();
    switch (datos->modo) {
    case i_MODO_HORIZONTAL:
        vst_assert(numFilas == 1);
        i_anade_en_eje(&datos->columnas, &datos->celdas, indice, lugares);
        break;
    case i_MODO_VERTICAL:
        vst_assert(numColumnas == 1);
        i_anade_en_eje(&datos->filas, &datos->celdas, indice, lugares);
        break;
    case i_MODO_GRID: {
        vst_assert(numFilas >= 1);
        vst_assert(numColumnas >= 1);
        ubulong numCeldas = numFilas * numColumnas;
        vst_assert(indice < numCeldas);
        if (lugares > datos->lugares && indice < datos->lugares) {
            /* Inserted before other children: their flags move on with them. */
            vst_assert(datos->celdas[numCeldas - 1] == FALSO);
            datos->celdas.pop_back();
            datos->celdas.insert(datos->celdas.begin() + indice, FALSO);
        }
        datos->celdas[indice] = CIERTO;
        break;
    }
    default:
        vst_default_error();
    }
    datos->lugares = lugares;
}

static void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    Componente_t *padre = comp_getPadre(hijo);
    i_caja_t *datos = i_datos(padre);
    if (indice >= datos->celdas.size()) {
        /* A place linked without telling the layout: it holds no cell. */
        datos->lugares = comp_getNumHijos(padre);
        return;
    }
    switch (datos->modo) {
    case i_MODO_HORIZONTAL:
        datos->columnas.erase(datos->columnas.begin() + indice);
        datos->celdas.erase(datos->celdas.begin() + indice);
        break;
    case i_MODO_VERTICAL:
        datos->filas.erase(datos->filas.begin() + indice);
        datos->celdas.erase(datos->celdas.begin() + indice);
        break;
    case i_MODO_GRID:
        datos->celdas.erase(datos->celdas.begin() + indice);
        datos->celdas.push_back(FALSO);
        break;
    default:
        vst_default_error();
    }
    datos->lugares = comp_getNumHijos(padre);
}

static void i_destruye(DispMgr_t **dispMgr)
{
    vst_assert_no_null(dispMgr);
    vst_assert_no_null(*dispMgr);
    vst_assert((*dispMgr)->tipo == DISP_CAJA);
    i_caja_t **datos = reinterpret_cast<i_caja_t **>(&(*dispMgr)->datos);
    vst_assert_no_null(datos);
    vst_assert_no_null(*datos);
    (*datos)->~i_caja_t();
    UBIXSPY_FREE(datos, i_caja_t);
    dispmgr_destruye(dispMgr);
}

/* ---------------------------------------------------------------------------
 * Constructors
 * ------------------------------------------------------------------------- */

static DispMgr_t *i_crea(ublong modo, ubulong filas, ubulong columnas, UBBOOL filasIguales, UBBOOL columnasIguales)
{
    i_ASSERT_TEXTO(filas != UB_ULONG_MAX, "filas != ULONG_MAX");
    i_ASSERT_TEXTO(columnas != UB_ULONG_MAX, "columnas != ULONG_MAX");
    i_caja_t *datos = new (UBIXSPY_MALLOC(i_caja_t)) i_caja_t();
    datos->modo = modo;
    datos->filas.assign(filas, i_SEPARADOR_NUEVO);
    datos->columnas.assign(columnas, i_SEPARADOR_NUEVO);
    datos->celdas.assign((size_t)filas * columnas, FALSO);
    datos->filasIguales = filasIguales;
    datos->columnasIguales = columnasIguales;
    datos->margen = 0;
    datos->lugares = 0;
    return dispmgr_crea(i_anadeHijo, i_quitaHijo, i_dimDispPreferida, i_dimDispMinima, i_disponHijos, NULL,
                        i_destruye, datos, DISP_CAJA);
}

DispMgr_t *dispcaja_creaCajaHorizontal(void)
{
    return i_crea(i_MODO_HORIZONTAL, 1, 0, FALSO, FALSO);
}

DispMgr_t *dispcaja_creaCajaVertical(void)
{
    return i_crea(i_MODO_VERTICAL, 0, 1, FALSO, FALSO);
}

DispMgr_t *dispcaja_creaGrid(ubulong filas, ubulong columnas)
{
    return i_crea(i_MODO_GRID, filas, columnas, FALSO, FALSO);
}

DispMgr_t *dispcaja_creaGridColumnasIguales(ubulong filas, ubulong columnas)
{
    return i_crea(i_MODO_GRID, filas, columnas, FALSO, CIERTO);
}

DispMgr_t *dispcaja_creaGridFilasColumnasIguales(ubulong filas, ubulong columnas)
{
    return i_crea(i_MODO_GRID, filas, columnas, CIERTO, CIERTO);
}

/* ---------------------------------------------------------------------------
 * Rows, columns and separators
 * ------------------------------------------------------------------------- */

void dispcaja_compruebaTipo(const Componente_t *comp)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    vst_assert(comp->dispMgr->tipo == DISP_CAJA);
}

void dispcaja_getNumFilasColumnas(const Componente_t *comp, ubulong *filas, ubulong *columnas)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    const i_caja_t *datos = static_cast<const i_caja_t *>(comp->dispMgr->datos);
    vst_assert_no_null(datos);
    vst_assert_no_null(filas);
    vst_assert_no_null(columnas);
    *filas = (ubulong)datos->filas.size();
    *columnas = (ubulong)datos->columnas.size();
}

void dispcaja_getFilasColumnasDeHijos(const Componente_t *comp, ubulong *filas, ubulong *columnas)
{
    dispcaja_compruebaTipo(comp);
    dispcaja_getNumFilasColumnas(comp, filas, columnas);
}

void dispcaja_setEnGrid(Componente_t *comp, ubulong fila, ubulong columna, Componente_t *hijo)
{
    const i_caja_t *datos = i_datos(comp);
    ubulong numFilas = (ubulong)datos->filas.size(), numColumnas = (ubulong)datos->columnas.size();
    switch (datos->modo) {
    case i_MODO_GRID:
        vst_assert(fila < numFilas);
        vst_assert(columna < numColumnas);
        break;
    case i_MODO_HORIZONTAL:
        vst_assert(fila < numFilas);
        break;
    case i_MODO_VERTICAL:
        vst_assert(columna < numColumnas);
        break;
    default:
        vst_default_error();
    }
    comp_setHijo(comp, hijo, fila * numColumnas + columna);
}

static void i_comprueba_separacion(ublong separacion)
{
    (void)i_pixeles(separacion);
}

static void i_setSeparacion(Componente_t *comp, std::vector<i_separador_t> *eje, ubulong indice, ublong antes,
                            ublong despues)
{
    i_comprueba_separacion(antes);
    i_comprueba_separacion(despues);
    i_separador_t *sep = indice < eje->size() ? &(*eje)[indice] : NULL;
    vst_assert_no_null(sep);
    sep->antes = antes;
    sep->despues = despues;
    comp_invalida(comp);
}

void dispcaja_setSeparacionColumna(Componente_t *comp, ubulong columna, ublong antes, ublong despues)
{
    i_caja_t *datos = i_datos(comp);
    i_setSeparacion(comp, &datos->columnas, columna, antes, despues);
}

void dispcaja_setSeparacionFila(Componente_t *comp, ubulong fila, ublong antes, ublong despues)
{
    i_caja_t *datos = i_datos(comp);
    i_setSeparacion(comp, &datos->filas, fila, antes, despues);
}

void dispcaja_setSeparacionTamanoFijo(Componente_t *comp, ubulong indice)
{
    i_caja_t *datos = i_datos(comp);
    std::vector<i_separador_t> *eje = datos->modo == i_MODO_VERTICAL ? &datos->filas : &datos->columnas;
    i_separador_t *sep = indice < eje->size() ? &(*eje)[indice] : NULL;
    vst_assert_no_null(sep);
    vst_assert(sep->tamano_fijo == FALSO);
    sep->tamano_fijo = CIERTO;
}

/* Calls `funcion` for every child present in the row. */
template <class F> static void i_recorre_fila(Componente_t *comp, ubulong fila, F funcion)
{
    const i_caja_t *datos = i_datos(comp);
    size_t numColumnas = datos->columnas.size();
    for (size_t c = 0; c < numColumnas; c++) {
        size_t indice = (size_t)fila * numColumnas + c;
        if (indice >= comp_getNumHijos(comp))
            break;
        Componente_t *hijo = comp_getHijo(comp, (ubulong)indice);
        if (hijo != NULL)
            funcion(hijo);
    }
}

void dispcaja_setActivaFila(Componente_t *comp, ubulong fila, UBBOOL activo)
{
    i_recorre_fila(comp, fila, [activo](Componente_t *hijo) { comp_setActivo(hijo, activo); });
}

void dispcaja_setVisibleFila(Componente_t *comp, ubulong fila, UBBOOL visible)
{
    i_recorre_fila(comp, fila, [visible](Componente_t *hijo) { comp_setVisible(hijo, visible); });
}

void dispcaja_setVisibleFilaYRedimensiona(Componente_t *comp, ubulong fila, UBBOOL visible)
{
    i_recorre_fila(comp, fila, [visible](Componente_t *hijo) {
        comp_setVisible(hijo, visible);
        comp_tieneTamano(hijo, visible);
    });
}

void dispcaja_setMargenEntreCeldas(Componente_t *comp, unsigned short margen)
{
    vst_assert_no_null(comp);
    vst_assert_no_null(comp->dispMgr);
    i_caja_t *datos = static_cast<i_caja_t *>(comp->dispMgr->datos);
    vst_assert_no_null(datos);
    datos->margen = margen;
    comp_invalida(comp);
}
