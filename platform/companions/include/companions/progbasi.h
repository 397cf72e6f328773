/* Progress windows the user can close: a small one shown while something
 * slow runs on the interface thread (connecting to another machine), and a
 * titled one that also keeps a log of lines. This stand-in keeps the
 * window's title, its text, the lines logged and whether the user closed it;
 * a host or a test closes it for the user with progbasi_simula_cierre_usuario. */
#ifndef COMPANIONS_PROGBASI_H
#define COMPANIONS_PROGBASI_H

#include <companions/ubbase.h>

UB_BEGIN_C

typedef struct progbasi_t progbasi_t;

/* ventana: the owner's native window or NULL; icono: the owner's image handle
 * or NULL; al_abrir (may be NULL) runs once the window is open. */
UBCOMP_API progbasi_t *progbasi_abre_progreso_pequeno(void *ventana, const void *icono, const wchar_t *texto,
                                                      void (*al_abrir)(void));
/* A titled window that keeps a log of lines (progbasi_printf_definitiva);
 * icono NULL is the application's built-in icon. */
UBCOMP_API progbasi_t *progbasi_abre_progreso(void *ventana, const void *icono, const wchar_t *titulo,
                                              void (*al_abrir)(void));
UBCOMP_API const wchar_t *progbasi_titulo(const progbasi_t *progreso);
/* Adds a line to the window's log. */
UBCOMP_API void progbasi_printf_definitiva(progbasi_t *progreso, const wchar_t *linea);
/* The lines logged, each ended by a line feed. */
UBCOMP_API const wchar_t *progbasi_texto_definitivo(const progbasi_t *progreso);
/* Replaces the window's text. */
UBCOMP_API void progbasi_printf_temporal(progbasi_t *progreso, const wchar_t *texto);
UBCOMP_API const wchar_t *progbasi_texto(const progbasi_t *progreso);
/* CIERTO once the user has closed the window. */
UBCOMP_API UBBOOL progbasi_usuario_cierra_progreso(const progbasi_t *progreso);
/* Closes and frees the window, clears the pointer; al_cerrar (may be NULL)
 * runs after. */
UBCOMP_API void progbasi_cierra_progreso(progbasi_t **progreso, void (*al_cerrar)(void));

/* The titled window opened last, while it is open (NULL otherwise): what a
 * host or a test reads the logged lines of. */
UBCOMP_API const progbasi_t *progbasi_ultimo_abierto(void);

/* The next windows opened (and those open now) are closed by the user after
 * that many questions of progbasi_usuario_cierra_progreso (0: never). */
UBCOMP_API void progbasi_simula_cierre_usuario(ubulong tras_preguntas);

/* The user reads the window: each question of progbasi_usuario_cierra_progreso
 * first hands the window's text to lee (NULL: nobody reads). */
UBCOMP_API void progbasi_simula_usuario_que_lee(void (*lee)(const wchar_t *texto));

UB_END_C

#endif
