// Stores named values in an array of entries that is searched one by one. A NULL store is the
// empty store: lookups accept it, and the first props_set creates the array, which is why the
// setters take the store's address. A value is kept with its destroyer, which runs when another
// value replaces it or when the store goes. Flags are ordinary entries whose value is a small heap
// cell.
#define VST_LUGAR "props (VESTROL.DLL)"
#include "core/props.h"
#include "core/vstassert.h"

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

struct props_entrada_t {
    // A copy owned by the entry, so the caller's text may go after props_set.
    char *nombre;
    void *valor;
    // NULL means that the store does not own the value and just forgets it.
    comp_destruyeDato_t destruye;
};

// Names are unique because props_set looks here before it appends, so the first match is the only
// one.
static props_entrada_t *i_busca(props_t props, const char *nombre)
{
    if (props == NULL)
        return NULL;
    ubulong num = arr_NumElemsPuntero(props);
    for (ubulong i = 0; i < num; i++) {
        props_entrada_t *entrada = arr_GetPunteroConTipo(props, i, props_entrada_t);
        if (cad_cadenas_iguales(entrada->nombre, nombre) == CIERTO)
            return entrada;
    }
    return NULL;
}

// The destroyer gets the address of the field, so the entry must still exist when it runs.
static void i_destruye_valor(props_entrada_t *entrada)
{
    if (entrada->destruye != NULL)
        entrada->destruye(&entrada->valor);
    entrada->valor = NULL;
}

static void i_destruye_entrada(props_entrada_t **entrada)
{
    vst_assert_no_null(entrada);
    vst_assert_no_null(*entrada);
    ubixstr_destruye(&(*entrada)->nombre);
    i_destruye_valor(*entrada);
    UBIXSPY_FREE(entrada, props_entrada_t);
}

props_t props_crea(void)
{
    return NULL;
}

void props_set(props_t *props, const char *nombre, void *valor, comp_destruyeDato_t destruye)
{
    vst_assert_no_null(props);
    vst_assert_no_null(nombre);
    props_entrada_t *entrada = i_busca(*props, nombre);
    if (entrada != NULL) {
        /* Setting the value it already holds keeps it alive: only the
         * destroyer is taken over. */
        if (entrada->valor != valor)
            i_destruye_valor(entrada);
        entrada->valor = valor;
        entrada->destruye = destruye;
        return;
    }
    if (*props == NULL)
        *props = arr_CreaPunteroConTipo(0, props_entrada_t);
    entrada = UBIXSPY_MALLOC(props_entrada_t);
    entrada->nombre = cad_copia_cadena(nombre);
    entrada->valor = valor;
    entrada->destruye = destruye;
    arr_AppendPunteroConTipo(*props, entrada, props_entrada_t);
}

UBBOOL props_existe(props_t props, const char *nombre)
{
    vst_assert_no_null(nombre);
    return i_busca(props, nombre) != NULL ? CIERTO : FALSO;
}

void *props_get(props_t props, const char *nombre)
{
    vst_assert_no_null(nombre);
    props_entrada_t *entrada = i_busca(props, nombre);
    return entrada != NULL ? entrada->valor : NULL;
}

// Each call allocates a new cell; props_set sees a different pointer and frees the previous one.
void props_setFlag(props_t *props, const char *nombre, UBBOOL flag)
{
    vst_assert(flag == CIERTO || flag == FALSO);
    UBBOOL *celda = UBIXSPY_MALLOC(UBBOOL);
    *celda = flag;
    props_set(props, nombre, celda, spy_free_double_puntero);
}

// An absent flag reads as FALSO. The stored pointer is read as a UBBOOL, so the name must have
// been set with props_setFlag.
UBBOOL props_getFlag(props_t props, const char *nombre)
{
    const UBBOOL *flag = (const UBBOOL *)props_get(props, nombre);
    if (flag == NULL)
        return FALSO;
    vst_assert(*flag == CIERTO || *flag == FALSO);
    return *flag;
}

ubulong props_numEntradas(props_t props)
{
    return props != NULL ? arr_NumElemsPuntero(props) : 0;
}

void props_destruye(props_t *props)
{
    vst_assert_no_null(props);
    if (*props != NULL)
        arr_DestruyeEstructurasConTipo(props, i_destruye_entrada, props_entrada_t);
    *props = NULL;
}
