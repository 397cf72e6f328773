// Callback objects over packed data blocks.
#include "base/vst_test_base.h"

#include <companions/arr.h>
#include <companions/callback.h>
#include <companions/ubixspy.h>

#include <string>

namespace {

// Exercises callback objects, each of which pairs a function with a data block that is handed to
// the function at every call. The handlers are passed as untyped function pointers, so each test
// has to launch a callback with the call that matches its handler's real signature. Creating a
// callback hands over its block, and destroying the callback releases both. Blocks are either
// packed parameters or a single int.
class CallbackTest : public VstTestBase {};

// The handlers unpack their block: {std::string *journal, char letter}.
void i_anota(void *bloque)
{
    std::string *diario;
    char letra;
    // The stored value is the address of the string, so the read fills the pointer itself and the
    // handler then writes into the caller's journal.
    ubixspy_parametro_lee(bloque, 0, &diario, sizeof(diario));
    ubixspy_parametro_lee(bloque, 1, &letra, sizeof(letra));
    *diario += letra;
}

void *i_crea_bloque(std::string *diario, char letra)
{
    // The order here fixes the indices that i_anota reads: 0 for the journal, 1 for the letter.
    // Only the journal's address is packed, so the string must outlive the callback.
    return ubixspy_parametro(2, sizeof(diario), &diario, sizeof(letra), &letra);
}

void i_suma_void_dato(void *bloque, void *dato)
{
    *static_cast<int *>(dato) += *static_cast<int *>(bloque);
}

UBBOOL i_es_mayor(void *bloque, void *dato)
{
    return *static_cast<int *>(dato) > *static_cast<int *>(bloque) ? CIERTO : FALSO;
}

ubulong i_multiplica(void *bloque, void *dato)
{
    return (ubulong)(*static_cast<int *>(bloque) * *static_cast<int *>(dato));
}

void *i_elige(void *bloque, void *dato)
{
    return dato != nullptr ? dato : bloque;
}

callback_t *i_crea_con_entero(void (*funcion)(void), int valor)
{
    // The block comes from the counted allocator because the callback will free it; an automatic
    // variable could not be passed here.
    int *bloque = UBIXSPY_MALLOC(int);
    *bloque = valor;
    return callback_nousar_crea(funcion, bloque);
}

TEST_F(CallbackTest, CallsGetTheBlockAndTheDatum)
{
    callback_t *suma = i_crea_con_entero(reinterpret_cast<void (*)(void)>(i_suma_void_dato), 5);
    int total = 1;
    callback_nousar_lanza_void_dato(suma, &total);
    callback_nousar_lanza_void_dato(suma, &total);
    // The start value is 1 and each of the two calls adds the block's 5, so 1 + 5 + 5 = 11.
    EXPECT_EQ(total, 11);

    callback_t *mayor = i_crea_con_entero(reinterpret_cast<void (*)(void)>(i_es_mayor), 10);
    // One value above the limit of 10 and one equal to it, as i_es_mayor compares strictly.
    int once = 11, diez = 10;
    EXPECT_EQ(callback_nousar_lanza_ubbool_dato(mayor, &once), CIERTO);
    EXPECT_EQ(callback_nousar_lanza_ubbool_dato(mayor, &diez), FALSO);

    callback_t *por = i_crea_con_entero(reinterpret_cast<void (*)(void)>(i_multiplica), 3);
    EXPECT_EQ(callback_nousar_lanza_ulong_dato(por, &once), 33u);

    callback_t *elige = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_elige), nullptr);
    EXPECT_EQ(callback_nousar_lanza_puntero_dato(elige, &diez), &diez);
    // With both the block and the datum null, i_elige returns its block, so the null comes from
    // the handler.
    EXPECT_EQ(callback_nousar_lanza_puntero_dato(elige, nullptr), nullptr);

    for (callback_t **cb : {&suma, &mayor, &por, &elige}) {
        callback_nousar_destruye(cb);
        EXPECT_EQ(*cb, nullptr);
    }
    // An empty pointer is ignored.
    callback_nousar_destruye(&elige);
}

TEST_F(CallbackTest, DestroyFreesTheBlockItTookOver)
{
    std::string diario;
    size_t bloques = ubixspy_bloques_vivos();
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota), i_crea_bloque(&diario, 'a'));
    // Creation leaves two more live blocks. The test never frees the parameters itself, so the
    // count can only return to its start if destroying the callback frees them.
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques + 2);
    callback_nousar_lanza_void(cb);
    EXPECT_EQ(diario, "a");
    callback_nousar_destruye(&cb);
    EXPECT_EQ(ubixspy_bloques_vivos(), bloques);
}

TEST_F(CallbackTest, ArrayRunsEachInOrderSkippingEmptyPlaces)
{
    std::string diario;
    ArrPuntero *callbacks = arr_CreaPuntero(0);
    for (char letra : {'x', 'y', 'z'}) {
        arr_AppendPuntero(callbacks, callback_nousar_crea(reinterpret_cast<void (*)(void)>(i_anota), i_crea_bloque(&diario, letra)));
        // Puts a null place between x and y, which the run has to pass over without stopping.
        if (letra == 'x')
            arr_AppendPuntero(callbacks, nullptr);
    }
    callback_arr_LanzaCallback_void(callbacks);
    callback_arr_LanzaCallback_void(callbacks);
    EXPECT_EQ(diario, "xyzxyz");
    // The callbacks are destroyed one by one before the array. The null place goes through the
    // same call, which ignores an empty pointer.
    for (ubulong i = 0; i < arr_NumElemsPuntero(callbacks); i++) {
        callback_t *cb = static_cast<callback_t *>(arr_GetPuntero(callbacks, i));
        callback_nousar_destruye(&cb);
    }
    arr_DestruyePuntero(&callbacks);
}

TEST_F(CallbackTest, MissingCallbackIsAnInternalError)
{
    EXPECT_ERROR_INTERNO(callback_nousar_lanza_void(nullptr), "callback != NULL");
    EXPECT_ERROR_INTERNO(callback_nousar_lanza_ubbool_dato(nullptr, nullptr), "callback != NULL");
    EXPECT_ERROR_INTERNO(callback_nousar_crea(nullptr, nullptr), "funcion != NULL");
}

} // namespace
