/* A small progress window the user can close, shown while something slow
 * runs on the interface thread (connecting to another machine). This
 * stand-in keeps the window's text and whether the user closed it; a host
 * or a test closes it for the user with progbasi_simula_cierre_usuario. */
#ifndef COMPANIONS_PROGBASI_H
#define COMPANIONS_PROGBASI_H

#include <companions/ubbase.h>

UB_BEGIN_C

typedef struct progbasi_t progbasi_t;

/* ventana: the owner's native window or NULL; icono: the owner's image handle
 * or NULL; al_abrir (may be NULL) runs once the window is open. */
UBCOMP_API progbasi_t *progbasi_abre_progreso_pequeno(void *ventana, const void *icono, const wchar_t *texto,
                                                      void (*al_abrir)(void));
/* Replaces the window's text. */
UBCOMP_API void progbasi_printf_temporal(progbasi_t *progreso, const wchar_t *texto);
UBCOMP_API const wchar_t *progbasi_texto(const progbasi_t *progreso);
/* CIERTO once the user has closed the window. */
UBCOMP_API UBBOOL progbasi_usuario_cierra_progreso(const progbasi_t *progreso);
/* Closes and frees the window, clears the pointer; al_cerrar (may be NULL)
 * runs after. */
UBCOMP_API void progbasi_cierra_progreso(progbasi_t **progreso, void (*al_cerrar)(void));

/* The next windows opened (and those open now) are closed by the user after
 * that many questions of progbasi_usuario_cierra_progreso (0: never). */
UBCOMP_API void progbasi_simula_cierre_usuario(ubulong tras_preguntas);

UB_END_C

#endif
