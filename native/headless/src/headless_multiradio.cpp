// The multi-option radio's own table in the headless layer. Every operation
// is journaled; a selection asked by the program is drawn and reported back
// as the native control reports its new selection (by program, code 1), so
// the record follows. The option query answers how many of its sixteen
// further words were given.
#include "headless_int.h"

#include <companions/ubixstr.h>
#include <vestrol/multiradio.h>

namespace {

ubulong i_dameDatosOpcion(MultiRadio_t *multiradio, ubulong indice, void *d1, void *d2, void *d3, void *d4,
                          void *d5, void *d6, void *d7, void *d8, void *d9, void *d10, void *d11, void *d12,
                          void *d13, void *d14, void *d15, void *d16)
{
    headless_assert(multiradio != NULL);
    const void *datos[] = {d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16};
    headless_argumentos_t argumentos;
    argumentos.num((long long)indice);
    ubulong dados = 0;
    for (const void *dato : datos) {
        argumentos.escrito(headless_arg_ptr(dato));
        if (dato != NULL)
            dados++;
    }
    headless_diario_anota("multiradio_dameDatosOpcion", multiradio_getComponente(multiradio), std::move(argumentos));
    return dados;
}

void i_desmarcaBoton(MultiRadio_t *multiradio, ubulong indiceOpcion, mropboton *boton)
{
    headless_assert(multiradio != NULL && boton != NULL);
    wchar_t *id = unicode_convierte_ANSI_a_UNICODE(boton->id);
    headless_diario_anota("multiradio_desmarcaBoton", multiradio_getComponente(multiradio),
                          headless_argumentos_t().num((long long)indiceOpcion).texto(id));
    widestr_destruye(&id);
}

void i_reservada(MultiRadio_t *multiradio)
{
    headless_assert(multiradio != NULL);
    headless_diario_anota("multiradio_reservada", multiradio_getComponente(multiradio), "");
}

void i_cambianOpciones(MultiRadio_t *multiradio)
{
    headless_assert(multiradio != NULL);
    ubulong filas, columnas, filasVisibles, columnasVisibles, num, seleccion;
    multiradio_getFilasYColumnas(multiradio, &filas, &columnas, &filasVisibles, &columnasVisibles, &num, &seleccion);
    headless_diario_anota("multiradio_cambianOpciones", multiradio_getComponente(multiradio),
                          headless_args({headless_arg_num(num), headless_arg_num(seleccion)}));
}

void i_seleccionaIndice(MultiRadio_t *multiradio, ubulong indice)
{
    headless_assert(multiradio != NULL);
    headless_diario_anota("multiradio_seleccionaIndice", multiradio_getComponente(multiradio),
                          headless_arg_num((long long)indice));
    if (indice != multiradio_getIndiceSeleccionado(multiradio))
        multiradio_notificaSeleccion(multiradio, indice, 1);
}

} // namespace

void *headless_crea_tabla_multiradio(void)
{
    return multiradio_creaImpl(i_dameDatosOpcion, i_desmarcaBoton, i_reservada, i_cambianOpciones,
                               i_seleccionaIndice);
}
