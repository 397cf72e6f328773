// The headless layer's ribbon-cell functions, registered at start-up and
// journaled: "rbncelda_dimensiones" (indentation, expansion, kind, text),
// "rbncelda_dibuja" (x, y, width, height, kind, text, texts below) and the
// two hit tests with their point. The fixed metrics: a width of the
// indentation, 16 for the expansion icon, 16 per icon, the text's characters
// at HEADLESS_ANCHO_CARACTER and the right text likewise; a point is on the
// expansion icon in the 16 pixels after the indentation, and on the icon or
// text anywhere after them. Drawing answers 0.
#include "headless_int.h"

#include <vestrol/rbncelda.h>

#include <cwchar>

namespace {

ubulong i_caracteres(const wchar_t *texto)
{
    return texto != NULL ? (ubulong)std::wcslen(texto) : 0;
}

void i_dimensiones(ubulong indentacion, UBBOOL con_expansion, const Imagen_t *icono_expansion, ubulong tipo,
                   const rbncelda_multicono_t *iconos, const wchar_t *texto, ubulong formato_texto,
                   UBBOOL con_texto_derecha, const wchar_t *texto_derecha, ubulong *ancho, void *valor1,
                   void *valor2)
{
    (void)icono_expansion;
    (void)formato_texto;
    (void)valor1;
    (void)valor2;
    headless_diario_anota("rbncelda_dimensiones", NULL,
                          headless_args({headless_arg_num((long long)indentacion),
                                         headless_arg_num(con_expansion), headless_arg_num((long long)tipo),
                                         headless_arg_texto(texto != NULL ? texto : L"")}));
    uint64_t total = indentacion + (con_expansion == CIERTO ? 16u : 0u);
    if (iconos != NULL)
        total += 16u * (uint64_t)iconos->num;
    total += (uint64_t)HEADLESS_ANCHO_CARACTER * i_caracteres(texto);
    if (con_texto_derecha == CIERTO)
        total += (uint64_t)HEADLESS_ANCHO_CARACTER * i_caracteres(texto_derecha);
    if (ancho != NULL)
        *ancho = total > UB_ULONG_MAX ? UB_ULONG_MAX : (ubulong)total;
}

ubulong i_dibuja(void *dispositivo, ublong x, ublong y, ubulong ancho, ubulong alto, UBBOOL flag1, UBBOOL flag2,
                 ubulong indentacion, UBBOOL con_expansion, const Imagen_t *icono_expansion, ubulong tipo,
                 const rbncelda_multicono_t *iconos, const wchar_t *texto, ubulong formato_texto,
                 ubulong color_texto, ubulong extra_texto, UBBOOL con_texto_derecha, const wchar_t *texto_derecha,
                 ubulong formato_texto_derecha, ubulong color_texto_derecha, ubulong num_textos_abajo,
                 const rbncelda_texto_abajo_t *textos_abajo)
{
    (void)dispositivo;
    (void)flag1;
    (void)flag2;
    (void)indentacion;
    (void)con_expansion;
    (void)icono_expansion;
    (void)iconos;
    (void)formato_texto;
    (void)color_texto;
    (void)extra_texto;
    (void)con_texto_derecha;
    (void)texto_derecha;
    (void)formato_texto_derecha;
    (void)color_texto_derecha;
    (void)textos_abajo;
    headless_diario_anota("rbncelda_dibuja", NULL,
                          headless_args({headless_arg_num(x), headless_arg_num(y), headless_arg_num((long long)ancho),
                                         headless_arg_num((long long)alto), headless_arg_num((long long)tipo),
                                         headless_arg_texto(texto != NULL ? texto : L""),
                                         headless_arg_num((long long)num_textos_abajo)}));
    return 0;
}

UBBOOL i_sobre_expansion(ublong x, ublong y, UBBOOL flag, ubulong indentacion)
{
    (void)flag;
    headless_diario_anota("rbncelda_sobre_expansion", NULL, headless_args({headless_arg_num(x), headless_arg_num(y)}));
    return x >= (ublong)indentacion && x < (ublong)indentacion + 16 ? CIERTO : FALSO;
}

UBBOOL i_sobre_icono_texto(ublong x, ublong y, UBBOOL flag, ubulong indentacion, UBBOOL con_expansion)
{
    (void)flag;
    headless_diario_anota("rbncelda_sobre_icono_texto", NULL,
                          headless_args({headless_arg_num(x), headless_arg_num(y)}));
    return x >= (ublong)indentacion + (con_expansion == CIERTO ? 16 : 0) ? CIERTO : FALSO;
}

} // namespace

void headless_rbncelda_registra(void)
{
    rbncelda_registra_funciones(i_dimensiones, i_dibuja, i_sobre_expansion, i_sobre_icono_texto);
}
