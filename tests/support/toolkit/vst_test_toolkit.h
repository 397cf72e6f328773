// Toolkit fixture: the base fixture plus the toolkit started on the headless
// native layer (journal and settable state reset first), finalized at the end.
#pragma once

#include "base/vst_test_base.h"

#include <headless/headless.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>

namespace vsttest {

// A component of the kind with a small kind record of its own, which its
// destroyer releases: enough for tests that only need a live component.
Componente_t *crea_componente(TipoComponente_t tipo, const char *id);

// The component under comp (comp included) whose unique id is id, depth
// first; NULL when there is none. The dialog form searches its component.
Componente_t *busca(Componente_t *comp, const char *id);
Componente_t *busca(Dialogo_t *dialogo, const char *id);

} // namespace vsttest

class VstTestToolkit : public VstTestBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stops the toolkit early (for tests of shut-down); TearDown then does nothing more.
    void finaliza_toolkit();

    toolkit_t *toolkit_ = nullptr;
};
