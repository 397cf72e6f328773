// Progress windows: their title, text, logged lines and whether the user
// closed them.
#include <companions/progbasi.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

#include <new>
#include <string>

// Both opening functions build this block in ubixspy memory with placement new, so closing must
// run the destructor by hand before returning the memory.
struct progbasi_t {
    std::wstring titulo;
    std::wstring texto;
    std::wstring definitivo;
    // Mutable because the question is asked through a const pointer and must still be counted.
    mutable ubulong preguntas = 0;
};

namespace {

#define UBCOMP_LUGAR "progbasi.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

// Zero means no simulated closing. The threshold is shared by all windows, while each window
// counts its own questions.
ubulong s_cierre_tras = 0;
void (*s_lector)(const wchar_t *) = NULL;
// Holds one window, not a stack: closing it leaves NULL even if earlier ones remain open.
const progbasi_t *s_ultimo_abierto = NULL;

} // namespace

progbasi_t *progbasi_abre_progreso_pequeno(void *ventana, const void *icono, const wchar_t *texto,
                                           void (*al_abrir)(void))
{
    (void)ventana;
    (void)icono;
    progbasi_t *p = new (ubixspy_nousar_malloc(sizeof(progbasi_t))) progbasi_t();
    p->texto = texto != NULL ? texto : L"";
    if (al_abrir != NULL)
        al_abrir();
    return p;
}

progbasi_t *progbasi_abre_progreso(void *ventana, const void *icono, const wchar_t *titulo, void (*al_abrir)(void))
{
    (void)ventana;
    (void)icono;
    progbasi_t *p = new (ubixspy_nousar_malloc(sizeof(progbasi_t))) progbasi_t();
    p->titulo = titulo != NULL ? titulo : L"";
    // Recorded before al_abrir runs, so the callback can already reach the window through
    // progbasi_ultimo_abierto.
    s_ultimo_abierto = p;
    if (al_abrir != NULL)
        al_abrir();
    return p;
}

const wchar_t *progbasi_titulo(const progbasi_t *progreso)
{
    ubcomp_assert(progreso != NULL);
    return progreso->titulo.c_str();
}

// Adds to the logged lines, unlike progbasi_printf_temporal, which replaces its text. A NULL line
// still adds the newline, giving a blank line.
void progbasi_printf_definitiva(progbasi_t *progreso, const wchar_t *linea)
{
    ubcomp_assert(progreso != NULL);
    if (linea != NULL)
        progreso->definitivo += linea;
    progreso->definitivo += L'\n';
}

const wchar_t *progbasi_texto_definitivo(const progbasi_t *progreso)
{
    ubcomp_assert(progreso != NULL);
    return progreso->definitivo.c_str();
}

void progbasi_printf_temporal(progbasi_t *progreso, const wchar_t *texto)
{
    ubcomp_assert(progreso != NULL);
    progreso->texto = texto != NULL ? texto : L"";
}

const wchar_t *progbasi_texto(const progbasi_t *progreso)
{
    ubcomp_assert(progreso != NULL);
    return progreso->texto.c_str();
}

UBBOOL progbasi_usuario_cierra_progreso(const progbasi_t *progreso)
{
    ubcomp_assert(progreso != NULL);
    // The reader sees the current text before this question is counted or answered.
    if (s_lector != NULL)
        s_lector(progreso->texto.c_str());
    progreso->preguntas++;
    // With a threshold of 3, the first two questions answer FALSO, the third and later ones
    // CIERTO.
    return s_cierre_tras != 0 && progreso->preguntas >= s_cierre_tras ? CIERTO : FALSO;
}

void progbasi_cierra_progreso(progbasi_t **progreso, void (*al_cerrar)(void))
{
    ubcomp_assert(progreso != NULL);
    ubcomp_assert(*progreso != NULL);
    // Compared before the block is released, so progbasi_ultimo_abierto does not keep the address
    // of a closed window.
    if (s_ultimo_abierto == *progreso)
        s_ultimo_abierto = NULL;
    (*progreso)->~progbasi_t();
    ubixspy_nousar_free_pp(reinterpret_cast<void **>(progreso), sizeof(progbasi_t));
    if (al_cerrar != NULL)
        al_cerrar();
}

const progbasi_t *progbasi_ultimo_abierto(void)
{
    return s_ultimo_abierto;
}

void progbasi_simula_cierre_usuario(ubulong tras_preguntas)
{
    s_cierre_tras = tras_preguntas;
}

void progbasi_simula_usuario_que_lee(void (*lee)(const wchar_t *texto))
{
    s_lector = lee;
}
