/*
 * Provides the component helpers and the fixture that brackets each test with a fresh headless
 * state and a running toolkit, undoing its steps in the reverse order of SetUp.
 */
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/dialogo.h>

#include <companions/ubixspy.h>

static void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, 1);
}

Componente_t *vsttest::crea_componente(TipoComponente_t tipo, const char *id)
{
    // The one-byte record exists so that the component has something for i_destruye_item to
    // release.
    return comp_crea(tipo, ubixspy_nousar_malloc(1), L"texto", id, nullptr, i_destruye_item);
}

Componente_t *vsttest::busca(Componente_t *comp, const char *id)
{
    if (comp_idUnico_igual(comp, id) == CIERTO)
        return comp;
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        if (Componente_t *encontrado = busca(hijo, id))
            return encontrado;
    }
    return nullptr;
}

Componente_t *vsttest::busca(Dialogo_t *dialogo, const char *id)
{
    return busca(dialogo_getComponente(dialogo), id);
}

void VstTestToolkit::SetUp()
{
    VstTestBase::SetUp();
    headless_reinicia();
    toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
}

void VstTestToolkit::finaliza_toolkit()
{
    // The second check covers a test that already stopped the toolkit by itself.
    if (toolkit_ != nullptr && toolkit_esta_inicializado() == CIERTO)
        toolkit_finaliza(&toolkit_);
    toolkit_ = nullptr;
}

void VstTestToolkit::TearDown()
{
    // The toolkit stops before the base fixture checks the memory balance; its blocks would
    // otherwise count as leaks.
    finaliza_toolkit();
    headless_reinicia();
    VstTestBase::TearDown();
}
