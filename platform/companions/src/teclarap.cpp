// Hot keys: code, modifiers, display text and matching.
#include <companions/teclarap.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

#define UBCOMP_LUGAR "teclarap.cpp (UBCOMP.DLL)"
#include "ubcompassert.h"

struct teclarap_t {
    // Never 0, as teclarap_crea asserts it. Matching relies on this, because 0 there stands for no
    // key.
    ubulong codigo;
    UBBOOL control, alt, shift;
};

teclarap_t *teclarap_crea(ubulong codigo, UBBOOL control, UBBOOL alt, UBBOOL shift)
{
    ubcomp_assert(codigo != 0);
    teclarap_t *tecla = UBIXSPY_MALLOC(teclarap_t);
    tecla->codigo = codigo;
    // Any nonzero flag is stored as CIERTO, so teclarap_esta_pulsada_y_procesable can compare
    // modifiers by plain equality.
    tecla->control = control ? CIERTO : FALSO;
    tecla->alt = alt ? CIERTO : FALSO;
    tecla->shift = shift ? CIERTO : FALSO;
    return tecla;
}

teclarap_t *teclarap_copia(const teclarap_t *tecla)
{
    ubcomp_assert(tecla != NULL);
    return teclarap_crea(tecla->codigo, tecla->control, tecla->alt, tecla->shift);
}

void teclarap_destruye(teclarap_t **tecla)
{
    ubcomp_assert(tecla != NULL);
    // A pointer that is already NULL is accepted, but a NULL address is an internal error.
    if (*tecla != NULL)
        UBIXSPY_FREE(tecla, teclarap_t);
}

ubulong teclarap_codigo(const teclarap_t *tecla)
{
    ubcomp_assert(tecla != NULL);
    return tecla->codigo;
}

void teclarap_modificadores(const teclarap_t *tecla, UBBOOL *control, UBBOOL *alt, UBBOOL *shift)
{
    ubcomp_assert(tecla != NULL);
    if (control != NULL)
        *control = tecla->control;
    if (alt != NULL)
        *alt = tecla->alt;
    if (shift != NULL)
        *shift = tecla->shift;
}

// Letters and digits name themselves, function keys are computed, the table covers the other named
// keys, and whatever remains is shown in hexadecimal, so the result is never empty.
static std::string i_nombre_tecla(ubulong codigo)
{
    struct Nombre {
        ubulong codigo;
        const char *nombre;
    };
    static const Nombre nombres[] = {
        {0x08, "Backspace"}, {0x09, "Tab"},   {0x0D, "Enter"}, {0x1B, "Esc"},   {0x20, "Space"},
        {0x21, "PgUp"},      {0x22, "PgDn"},  {0x23, "End"},   {0x24, "Home"},  {0x25, "Left"},
        {0x26, "Up"},        {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},   {0x2E, "Del"},
        {0x6B, "Num +"},     {0x6D, "Num -"}, {0x6A, "Num *"}, {0x6F, "Num /"}};
    if ((codigo >= 'A' && codigo <= 'Z') || (codigo >= '0' && codigo <= '9'))
        return std::string(1, (char)codigo);
    // Code 0x7B gives 0x7B - 0x70 + 1 = 12, hence "F12"; the range ends at F24.
    if (codigo >= 0x70 && codigo <= 0x87)
        return "F" + std::to_string(codigo - 0x70 + 1);
    for (const Nombre &n : nombres)
        if (n.codigo == codigo)
            return n.nombre;
    return "0x" + [codigo] {
        static const char hex[] = "0123456789ABCDEF";
        std::string s;
        // Goes through four hex digits from the highest and skips leading zeros: 0x5B skips two,
        // then writes 5 and B. The test for i == 0 guarantees at least one digit.
        for (int i = 12; i >= 0; i -= 4)
            if ((codigo >> i) != 0 || i == 0)
                s += hex[(codigo >> i) & 0xF];
        return s;
    }();
}

teclarap_t *teclarap_crea_cambio_ventana_mdi_sig(void)
{
    return teclarap_crea(0x09, CIERTO, FALSO, FALSO);
}

teclarap_t *teclarap_crea_cambio_ventana_mdi_ant(void)
{
    // The same Tab key as the forward change, told apart by Shift alone.
    return teclarap_crea(0x09, CIERTO, FALSO, CIERTO);
}

teclarap_t *teclarap_crea_copiar(void)
{
    return teclarap_crea('C', CIERTO, FALSO, FALSO);
}

teclarap_t *teclarap_crea_pegar(void)
{
    return teclarap_crea('V', CIERTO, FALSO, FALSO);
}

teclarap_t *teclarap_crea_seleccionar_todo(void)
{
    return teclarap_crea('A', CIERTO, FALSO, FALSO);
}

// Modifiers come in a fixed order whatever the key, for example "Ctrl+Shift+Tab". The text is
// built in a local string, so what is returned is a copy.
char *teclarap_texto(const teclarap_t *tecla)
{
    ubcomp_assert(tecla != NULL);
    std::string texto;
    if (tecla->control)
        texto += "Ctrl+";
    if (tecla->alt)
        texto += "Alt+";
    if (tecla->shift)
        texto += "Shift+";
    texto += i_nombre_tecla(tecla->codigo);
    return cad_copia_cadena(texto.c_str());
}

// Letter key codes are the uppercase ones, so 'c' and 'C' both give 0x43. Other characters give 0,
// which matches no hot key.
static ubulong i_codigo_de_caracter(char caracter)
{
    if (caracter >= 'a' && caracter <= 'z')
        return (ubulong)(caracter - 'a' + 'A');
    if ((caracter >= 'A' && caracter <= 'Z') || (caracter >= '0' && caracter <= '9'))
        return (ubulong)caracter;
    return 0;
}

UBBOOL teclarap_esta_pulsada_y_procesable(const teclarap_t *tecla, char caracter, ubulong codigo,
                                          UBBOOL alt, UBBOOL control, UBBOOL shift)
{
    ubcomp_assert(tecla != NULL);
    // The key code takes precedence; the character counts only when there is no code.
    ubulong pulsado = codigo != 0 ? codigo : i_codigo_de_caracter(caracter);
    if (pulsado != tecla->codigo)
        return FALSO;
    // Modifiers must match exactly: Ctrl+Shift+C does not trigger a Ctrl+C hot key.
    if ((alt ? CIERTO : FALSO) != tecla->alt || (control ? CIERTO : FALSO) != tecla->control ||
        (shift ? CIERTO : FALSO) != tecla->shift)
        return FALSO;
    // Letters, digits and space type text. Without Ctrl or Alt, even with Shift, they are refused
    // as hot keys so that they can still be typed.
    bool escribe = (tecla->codigo >= 'A' && tecla->codigo <= 'Z') ||
                   (tecla->codigo >= '0' && tecla->codigo <= '9') || tecla->codigo == 0x20;
    if (escribe && tecla->control == FALSO && tecla->alt == FALSO)
        return FALSO;
    return CIERTO;
}
