// Service detection: a test run has its user's desktop (on Windows, also under
// Wine, a visible window station), so it is never taken for a service.
#include "base/vst_test_base.h"

#include <companions/servicio.h>

namespace {

class ServicioTest : public VstTestBase {};

TEST_F(ServicioTest, AnInteractiveRunIsNoService)
{
    EXPECT_EQ(servicio_esta_como_servicio(), FALSO);
}

} // namespace
