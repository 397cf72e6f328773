// Shared inside the headless layer: the journal writer, the argument texts
// and the process-wide native state.
#pragma once

#include <headless/headless.h>

#include <companions/ubassert.h>

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#define HEADLESS_LUGAR "headless (VSTHEADLESS)"

#define headless_assert(expr) \
    do { if (!(expr)) error_interno(#expr, HEADLESS_LUGAR, __LINE__, 0); } while (0)

// ---- Journal (headless_diario.cpp) ----

// Appends an entry; comp may be NULL (id "").
void headless_diario_anota(const char *funcion, const Componente_t *comp, const std::string &argumentos);

// Argument texts of a journal entry.
std::string headless_arg_num(long long valor);
std::string headless_arg_texto(const wchar_t *texto);
std::string headless_arg_comp(const Componente_t *comp);
std::string headless_arg_ptr(const void *puntero);
// The arguments joined with ", ".
std::string headless_args(std::initializer_list<std::string> argumentos);

// ---- Process-wide native state (headless_toolkit.cpp) ----

struct headless_origen_t {
    ublong x, y;
};

struct headless_estado_t {
    std::unordered_set<const Componente_t *> ventanas;
    std::unordered_map<const Componente_t *, Componente_t *> componenteEnPosicion;
    std::unordered_map<const Componente_t *, headless_origen_t> origenPantalla;
    Componente_t *componenteDebajoDePunto = NULL;
    Componente_t *componenteConFoco = NULL;

    int resultadoDialogoFicheros = 0;
    std::vector<std::wstring> ficherosDialogo;
    UBBOOL colorElegido = FALSO;
    ubulong colorRgb = 0;

    UBBOOL relojActivo = FALSO;
    bool hayFuentePaneles = false;
    std::wstring fuentePaneles;
    ubulong pixelsFuentePaneles = 0;

    bool dropRegistrado = false;
    Componente_t *dropComp = NULL;
    void *dropRegistro = NULL;
    void *dropAceptaEnPunto = NULL;
    void *dropProcesaFicheros = NULL;
    void *dropDatos = NULL;
    UBBOOL dropAceptado = FALSO;
};

headless_estado_t &headless_estado(void);

// ---- Kind tables (headless_compimpl.cpp) ----

// The loader's tk_cargaToolkitComponente.
compimpl_t *headless_cargaToolkitComponente(TipoComponente_t tipo);
