/* Hot keys: a key code (Windows virtual-key code) with the modifiers that must
 * be held with it, its display text ("Ctrl+S") and its matching against a
 * pressed key. */
#ifndef COMPANIONS_TECLARAP_H
#define COMPANIONS_TECLARAP_H

#include <companions/ubbase.h>

UB_BEGIN_C

typedef struct teclarap_t teclarap_t;

/* codigo: the virtual-key code ('A'..'Z', '0'..'9', 0x70.. for F1..F24, ...);
 * required (0 is an internal error). */
UBCOMP_API teclarap_t *teclarap_crea(ubulong codigo, UBBOOL control, UBBOOL alt, UBBOOL shift);
UBCOMP_API teclarap_t *teclarap_copia(const teclarap_t *tecla);
/* The keys that move to the next (Ctrl+Tab) and previous (Ctrl+Shift+Tab)
 * child window of a multiple-document frame. */
UBCOMP_API teclarap_t *teclarap_crea_cambio_ventana_mdi_sig(void);
UBCOMP_API teclarap_t *teclarap_crea_cambio_ventana_mdi_ant(void);
/* The keys of the Copy (Ctrl+C), Paste (Ctrl+V) and Select All (Ctrl+A)
 * commands. */
UBCOMP_API teclarap_t *teclarap_crea_copiar(void);
UBCOMP_API teclarap_t *teclarap_crea_pegar(void);
UBCOMP_API teclarap_t *teclarap_crea_seleccionar_todo(void);
/* Frees the key and clears the pointer (an empty pointer is ignored). */
UBCOMP_API void teclarap_destruye(teclarap_t **tecla);

UBCOMP_API ubulong teclarap_codigo(const teclarap_t *tecla);
UBCOMP_API void teclarap_modificadores(const teclarap_t *tecla, UBBOOL *control, UBBOOL *alt, UBBOOL *shift);

/* A new 8-bit display text: the modifiers in the order Ctrl, Alt, Shift, then
 * the key's name, joined by "+" ("Ctrl+S", "Ctrl+Shift+F5", "Alt+Del"). The
 * caller frees it with ubixstr_destruye. */
UBCOMP_API char *teclarap_texto(const teclarap_t *tecla);

/* CIERTO when the pressed key is this hot key: the code matches (or, with no
 * code, the character names the key's letter or digit in either case) and the
 * modifiers are exactly the key's. A key without Ctrl or Alt that would type
 * a character (a letter, digit or space) is never processable: typing wins. */
UBCOMP_API UBBOOL teclarap_esta_pulsada_y_procesable(const teclarap_t *tecla, char caracter, ubulong codigo,
                                                     UBBOOL alt, UBBOOL control, UBBOOL shift);

UB_END_C

#endif
