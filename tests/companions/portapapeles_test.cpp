// The system clipboard companion: text lines and private formats written and
// read back (under Wine through the real clipboard, on Linux the stand-in's).
#include "base/vst_test_base.h"
#include "portapapeles_prueba.h"

#include <companions/arr.h>
#include <companions/arraystr.h>
#include <companions/fichmem.h>
#include <companions/portapapeles.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Writes to the clipboard and reads it back, comparing lines and bytes with what went in. Each
// test of the fixture holds the clipboard lock from SetUp to TearDown and so starts with an empty
// clipboard. Writing goes through a handle that is opened, filled and closed; the reading
// functions take no handle and are called after the close. The helpers turn the library's arrays
// into vectors and back. The splitter test at the end uses no clipboard and so does without the
// fixture.
class PortapapelesTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        bloqueo_.emplace();
    }
    void TearDown() override
    {
        // The lock goes first, since its destructor still empties the clipboard and should do so
        // before the base fixture is taken down.
        bloqueo_.reset();
        VstTestBase::TearDown();
    }

private:
    // Optional, so that the lock is taken in SetUp after the base class is ready and not when the
    // fixture object is built.
    std::optional<vsttest::BloqueoPortapapeles> bloqueo_;
};

// Takes over the array and destroys it, so a reader's result can be passed in directly. A null
// element becomes a visible mark, because a wstring cannot be built from a null pointer.
std::vector<std::wstring> de_arr(ArrCadenaU *arr)
{
    std::vector<std::wstring> v;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
        v.push_back(arr_GetCadenaU(arr, i) != nullptr ? arr_GetCadenaU(arr, i) : L"<NULL>");
    arr_DestruyeCadenaU(&arr);
    return v;
}

std::vector<std::string> de_arr(ArrCadena *arr)
{
    std::vector<std::string> v;
    for (ubulong i = 0; i < arr_NumElemsCadena(arr); i++)
        v.push_back(arr_GetCadena(arr, i) != nullptr ? arr_GetCadena(arr, i) : "<NULL>");
    arr_DestruyeCadena(&arr);
    return v;
}

// The caller owns the result and has to destroy it, as pon_lineas_u does.
ArrCadenaU *a_arr(const std::vector<std::wstring> &v)
{
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    for (const std::wstring &s : v)
        arr_AppendCadenaU(arr, s.c_str());
    return arr;
}

// Returns void because the ASSERT macros need it. If one fails, only this helper is left, and the
// calling test goes on.
void pon_lineas_u(const std::vector<std::wstring> &lineas)
{
    portapapeles_t *pp = nullptr;
    ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
    ASSERT_NE(pp, nullptr);
    ArrCadenaU *arr = a_arr(lineas);
    EXPECT_EQ(portapapeles_insertar_lineas_texto_unicode(pp, arr), CIERTO);
    // Destroyed before the clipboard is closed, so the lines read later cannot depend on this
    // array.
    arr_DestruyeCadenaU(&arr);
    portapapeles_cierra(&pp);
    EXPECT_EQ(pp, nullptr);
}

// The length comes from the object and not from a terminator, so zero bytes inside the data are
// compared as well.
std::string bytes_de(const fichmem_t *f)
{
    return std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f));
}

TEST_F(PortapapelesTest, UnicodeLinesComeBackAsWritten)
{
    // A last empty line survives; every line keeps its tabs and characters.
    const std::vector<std::vector<std::wstring>> casos = {
        {L"una"},
        {L"a", L"b"},
        {L"a", L"", L"b"},
        {L"a", L""},
        {L""},
        {L"\tcon\ttabs\t", L"x;y;z"},
        {L"ñandú €", L"\u4e2d\u6587", L"\U0001D11E clave"},
    };
    // No clearing is needed between cases, since opening for writing drops the previous one.
    for (const auto &lineas : casos) {
        pon_lineas_u(lineas);
        EXPECT_EQ(portapapeles_contiene_texto_unicode(), CIERTO);
        EXPECT_EQ(de_arr(portapapeles_lineas_texto_unicode()), lineas);
    }
}

TEST_F(PortapapelesTest, NoLinesMakeAnEmptyTextThatReadsAsNoLine)
{
    // Differs from the case of one empty line above, which has to come back as one line.
    pon_lineas_u({});
    EXPECT_TRUE(de_arr(portapapeles_lineas_texto_unicode()).empty());
}

TEST_F(PortapapelesTest, EmptyClipboardHasNoTextAndNoData)
{
    // With the name registered, the negative answers below are about missing data and not about an
    // unknown format.
    portapapeles_registra_formato("vestrol_prueba_formato");
    EXPECT_EQ(portapapeles_contiene_texto_unicode(), FALSO);
    EXPECT_EQ(portapapeles_contiene_texto(), FALSO);
    EXPECT_EQ(portapapeles_contiene_dato_formato("vestrol_prueba_formato"), FALSO);
    EXPECT_TRUE(de_arr(portapapeles_lineas_texto_unicode()).empty());
    EXPECT_TRUE(de_arr(portapapeles_lineas_texto()).empty());
    // A made-up pointer that is not null, never followed, shows that the failed call itself sets
    // the output to null.
    fichmem_t *f = reinterpret_cast<fichmem_t *>(1);
    EXPECT_EQ(portapapeles_get_dato_formato("vestrol_prueba_formato", &f), FALSO);
    EXPECT_EQ(f, nullptr);
}

TEST_F(PortapapelesTest, TextOfOneKindReadsAsTheOther)
{
    // Only the Unicode kind is inserted here and the other kind is read; the second half does the
    // reverse.
    pon_lineas_u({L"uno", L"dos"});
    EXPECT_EQ(portapapeles_contiene_texto(), CIERTO);
    EXPECT_EQ(de_arr(portapapeles_lineas_texto()), (std::vector<std::string>{"uno", "dos"}));

    portapapeles_t *pp = nullptr;
    ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
    ArrCadena *arr = arr_CreaCadena(0);
    arr_AppendCadena(arr, "tres");
    arr_AppendCadena(arr, "");
    arr_AppendCadena(arr, "cuatro");
    EXPECT_EQ(portapapeles_insertar_lineas_texto(pp, arr), CIERTO);
    arr_DestruyeCadena(&arr);
    portapapeles_cierra(&pp);
    EXPECT_EQ(portapapeles_contiene_texto_unicode(), CIERTO);
    EXPECT_EQ(de_arr(portapapeles_lineas_texto_unicode()), (std::vector<std::wstring>{L"tres", L"", L"cuatro"}));
}

TEST_F(PortapapelesTest, PrivateFormatBytesComeBackExactly)
{
    // The lengths are given explicitly because a string built from a plain literal would stop at
    // the first zero byte, leaving "a" of the four bytes.
    const std::vector<std::string> casos = {
        std::string(),
        std::string("\x01", 1),
        std::string("a\0b\0", 4),
        std::string(1000, '\xff'),
    };
    for (const std::string &bytes : casos) {
        portapapeles_t *pp = nullptr;
        ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
        fichmem_t *f = fichmem_crea_con_datos(bytes.data(), bytes.size());
        EXPECT_EQ(portapapeles_insertar_dato_formato(pp, "vestrol_prueba_formato", f), CIERTO);
        fichmem_destruye(&f);
        portapapeles_cierra(&pp);

        EXPECT_EQ(portapapeles_contiene_dato_formato("vestrol_prueba_formato"), CIERTO);
        // A name that was not inserted must not be found while the first one is present.
        EXPECT_EQ(portapapeles_contiene_dato_formato("vestrol_prueba_otro"), FALSO);
        fichmem_t *leido = nullptr;
        // Holds for the case without bytes too: data of size 0 is present, which is not the same
        // as having no data.
        ASSERT_EQ(portapapeles_get_dato_formato("vestrol_prueba_formato", &leido), CIERTO);
        ASSERT_NE(leido, nullptr);
        EXPECT_EQ(bytes_de(leido), bytes);
        // The object handed out by the read belongs to the test.
        fichmem_destruye(&leido);
    }
}

TEST_F(PortapapelesTest, OpeningForWritingDropsWhatWasThere)
{
    pon_lineas_u({L"antes"});
    portapapeles_t *pp = nullptr;
    ASSERT_EQ(portapapeles_abre(&pp), CIERTO);
    fichmem_t *f = fichmem_crea_con_datos("x", 1);
    EXPECT_EQ(portapapeles_insertar_dato_formato(pp, "vestrol_prueba_formato", f), CIERTO);
    fichmem_destruye(&f);
    portapapeles_cierra(&pp);
    // Opening removes every kind of content, not only the kind about to be written: the text is
    // gone although only a private format was inserted. The lines below check the opposite
    // direction.
    EXPECT_EQ(portapapeles_contiene_texto_unicode(), FALSO);
    EXPECT_EQ(portapapeles_contiene_dato_formato("vestrol_prueba_formato"), CIERTO);

    pon_lineas_u({L"después"});
    EXPECT_EQ(portapapeles_contiene_dato_formato("vestrol_prueba_formato"), FALSO);
}

TEST_F(PortapapelesTest, ClosingAClosedHandleDoesNothing)
{
    // Closing sets the handle to null, so a null handle stands for one already closed.
    portapapeles_t *pp = nullptr;
    portapapeles_cierra(&pp);
    EXPECT_EQ(pp, nullptr);
}

// The splitter of the string companion keeps one piece per field.
TEST(ArraystrTest, PiecesBetweenSeparatorsKeepEmptyFields)
{
    struct Caso {
        const wchar_t *texto;
        wchar_t separador;
        std::vector<std::wstring> piezas;
    };
    // There is one piece more than there are separators: "a\tb\t" has two tabs and gives three
    // pieces, the last one empty. Only the separator asked for splits, so with a tab "a;b" stays
    // whole.
    const Caso casos[] = {
        {L"a;b;c", L';', {L"a", L"b", L"c"}},
        {L"a;;c", L';', {L"a", L"", L"c"}},
        {L";", L';', {L"", L""}},
        {L"", L';', {L""}},
        {L"sin", L';', {L"sin"}},
        {L"a\tb\t", L'\t', {L"a", L"b", L""}},
        {L"\t\t", L'\t', {L"", L"", L""}},
        {L"a;b\tc", L'\t', {L"a;b", L"c"}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(de_arr(arraystr_lista_subcadenas_u(caso.texto, caso.separador)), caso.piezas) << caso.texto;
    // A null text has no pieces at all, whereas an empty one gives a single empty piece.
    EXPECT_TRUE(de_arr(arraystr_lista_subcadenas_u(nullptr, L';')).empty());
}

} // namespace
