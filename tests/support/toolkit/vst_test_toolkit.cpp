#include "toolkit/vst_test_toolkit.h"

#include <companions/ubixspy.h>

static void i_destruye_item(void **item)
{
    ubixspy_nousar_free_pp(item, 1);
}

Componente_t *vsttest::crea_componente(TipoComponente_t tipo, const char *id)
{
    return comp_crea(tipo, ubixspy_nousar_malloc(1), L"texto", id, nullptr, i_destruye_item);
}

void VstTestToolkit::SetUp()
{
    VstTestBase::SetUp();
    headless_reinicia();
    toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
}

void VstTestToolkit::finaliza_toolkit()
{
    if (toolkit_ != nullptr && toolkit_esta_inicializado() == CIERTO)
        toolkit_finaliza(&toolkit_);
    toolkit_ = nullptr;
}

void VstTestToolkit::TearDown()
{
    finaliza_toolkit();
    headless_reinicia();
    VstTestBase::TearDown();
}
