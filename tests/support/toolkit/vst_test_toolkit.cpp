#include "toolkit/vst_test_toolkit.h"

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
