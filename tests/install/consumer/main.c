/* A host in plain C built against an installed vestrol: it starts the toolkit
 * on the headless layer, makes and destroys one component and shuts down.
 * Exits 0 when each step answered as documented. */
#include <headless/headless.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

#include <companions/ubixspy.h>

#include <stdio.h>
#include <string.h>

static int i_falla(const char *paso)
{
    fprintf(stderr, "vestrol consumer: %s\n", paso);
    return 1;
}

static void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, sizeof(int));
}

int main(void)
{
    size_t bloquesAntes = ubixspy_bloques_vivos();
    toolkit_t *toolkit = toolkit_inicia(headless_carga_toolkit, NULL, NULL);
    if (toolkit == NULL || toolkit_esta_inicializado() != CIERTO)
        return i_falla("the toolkit did not start");

    int *item = UBIXSPY_CALLOC(1, int);
    Componente_t *comp = comp_crea(IT_PANEL, item, L"panel", "raiz", NULL, i_destruye_item);
    if (comp == NULL)
        return i_falla("no component");
    char esperado[64];
    snprintf(esperado, sizeof esperado, "%s_raiz", vestrol_nombre_tipo_componente(IT_PANEL));
    if (strcmp(comp_idUnico(comp), esperado) != 0)
        return i_falla("wrong unique id");
    comp_destruye(&comp);
    if (comp != NULL)
        return i_falla("comp_destruye left the pointer set");

    toolkit_finaliza(&toolkit);
    if (toolkit != NULL || toolkit_esta_inicializado() != FALSO)
        return i_falla("the toolkit did not shut down");
    headless_reinicia();
    if (ubixspy_bloques_vivos() != bloquesAntes)
        return i_falla("blocks left alive after shut-down");
    printf("vestrol consumer: ok\n");
    return 0;
}
