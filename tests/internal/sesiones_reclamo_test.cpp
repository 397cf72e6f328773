// The claim of the control file: one rename, so of two copies started
// together exactly one gets it.
#include "base/vst_test_base.h"

#include "sessions/sesiones_int.h"

#include <companions/ubixstr.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class SesionesReclamoTest : public VstTestBase {};

std::string lee(const std::filesystem::path &ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST_F(SesionesReclamoTest, OfTwoClaimantsExactlyOneGetsTheControlFile)
{
    std::filesystem::path control = carpeta() / "temp" / "SESION.TXT";
    {
        std::ofstream(control, std::ios::binary) << "GSuna.ses\n";
    }
    std::wstring ruta = control.wstring();
    wchar_t *primero = sesiones_reclama_control(ruta.c_str());
    // The second claimant renames the same name a moment later.
    wchar_t *segundo = sesiones_reclama_control(ruta.c_str());
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(segundo, nullptr);
    EXPECT_FALSE(std::filesystem::exists(control));
    std::filesystem::path reclamada(std::wstring{primero});
    EXPECT_EQ(reclamada.parent_path(), control.parent_path());
    EXPECT_EQ(lee(reclamada), "GSuna.ses\n");
    widestr_destruye(&primero);
}

} // namespace
