// The notice log: one dated UTF-8 line per notice, appended to the file in the
// temporary directory, or written to stderr when the file cannot be written.
#include "base/vst_test_base.h"

#include <companions/msgaviso.h>
#include <companions/ubenv.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

class MsgAvisoTest : public VstTestBase {
protected:
    std::filesystem::path log() const { return carpeta() / "temp" / "vestrol_avisos.log"; }

    std::vector<std::string> lineas() const
    {
        std::ifstream f(log(), std::ios::binary);
        std::vector<std::string> res;
        for (std::string linea; std::getline(f, linea);)
            res.push_back(linea);
        return res;
    }
};

// "[YYYY-MM-DD hh:mm:ss] " with digits where the pattern has letters.
bool fechada(const std::string &linea)
{
    const std::string patron = "[0000-00-00 00:00:00] ";
    if (linea.size() < patron.size())
        return false;
    for (size_t i = 0; i < patron.size(); i++) {
        bool digito = std::isdigit(static_cast<unsigned char>(linea[i])) != 0;
        if (patron[i] == '0' ? !digito : linea[i] != patron[i])
            return false;
    }
    return true;
}

std::string cuerpo(const std::string &linea)
{
    return linea.size() >= 22 ? linea.substr(22) : "<short line: " + linea + ">";
}

TEST_F(MsgAvisoTest, EachNoticeIsOneDatedLineAppendedToTheLog)
{
    {
        std::ofstream previo(log(), std::ios::binary);
        previo << "earlier line\n";
    }
    struct Caso {
        const wchar_t *texto;
        const char *linea;
    } casos[] = {
        {L"Valor fuera de rango", "Valor fuera de rango"},
        {L"dos\nlíneas\r\nmás", "dos\\nl\xC3\xADneas\\r\\nm\xC3\xA1s"},
        {L"Sí \u00F1 \u20AC \u4E2D", "S\xC3\xAD \xC3\xB1 \xE2\x82\xAC \xE4\xB8\xAD"},
        {L"", ""},
        {L"\\n stays as typed", "\\n stays as typed"},
    };
    for (const Caso &caso : casos)
        msg_guarda_aviso_u(caso.texto);

    std::vector<std::string> escritas = lineas();
    ASSERT_EQ(escritas.size(), std::size(casos) + 1);
    EXPECT_EQ(escritas[0], "earlier line") << "the log is appended to";
    for (size_t i = 0; i < std::size(casos); i++) {
        SCOPED_TRACE(casos[i].linea);
        EXPECT_TRUE(fechada(escritas[i + 1])) << escritas[i + 1];
        EXPECT_EQ(cuerpo(escritas[i + 1]), casos[i].linea);
    }
}

TEST_F(MsgAvisoTest, ANoticeThatCannotBeLoggedGoesToStderr)
{
    // The temporary directory is a plain file: no log can be made in it.
    std::filesystem::path fichero = carpeta() / "no_es_carpeta";
    {
        std::ofstream f(fichero, std::ios::binary);
        f << "x";
    }
    env_establece("VESTROL_TEMP_DIR", fichero.string().c_str());
    testing::internal::CaptureStderr();
    msg_guarda_aviso_u(L"perdido\nno");
    std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fechada(salida)) << salida;
    EXPECT_EQ(cuerpo(salida), "perdido\\nno\n");
}

#ifndef _WIN32
// The log may hold what a user typed: made readable by its owner only, and a
// link planted in its place is not followed (the notice goes to stderr and
// the file the link points to is left as it was).
TEST_F(MsgAvisoTest, TheLogIsPrivateAndALinkInItsPlaceIsNotFollowed)
{
    msg_guarda_aviso_u(L"first");
    struct stat st;
    ASSERT_EQ(stat(log().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::filesystem::remove(log());
    std::filesystem::path victima = carpeta() / "victima.txt";
    {
        std::ofstream f(victima, std::ios::binary);
        f << "victim's own\n";
    }
    std::filesystem::create_symlink(victima, log());
    testing::internal::CaptureStderr();
    msg_guarda_aviso_u(L"secret typed");
    std::string salida = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cuerpo(salida), "secret typed\n");
    std::ifstream f(victima, std::ios::binary);
    std::string contenido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contenido, "victim's own\n");
}
#endif

TEST_F(MsgAvisoTest, ATextIsRequired)
{
    EXPECT_ERROR_INTERNO(msg_guarda_aviso_u(nullptr), "(texto) != NULL");
}

} // namespace
