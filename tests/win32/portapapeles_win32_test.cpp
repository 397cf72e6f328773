// The clipboard calls of USER32 and the global blocks of KERNEL32 that the
// clipboard companion relies on (on Windows the real API under Wine answers),
// and the companion's reading of what other programs leave there: odd line
// ends, texts without their zero, foreign and damaged private blocks.
#include <base/vst_test_base.h>
#include "tests/companions/portapapeles_prueba.h"

#include <windows.h>

#include <companions/arr.h>
#include <companions/fichmem.h>
#include <companions/portapapeles.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises clipboard traffic from both ends: the tests place raw blocks with the Win32 calls, as
// another program would, and read them back through the companion. pon_bloque empties the
// clipboard and stores one block, pon_texto_u builds on it for Unicode text, and lineas_u turns
// the companion's line array into a vector that can be compared. The clipboard is shared by the
// whole session, so the fixture holds a BloqueoPortapapeles from just after the base set-up until
// just before the base tear-down. Calls that use the clipboard's contents must come between
// OpenClipboard and CloseClipboard on the same thread.
class PortapapelesWin32 : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        bloqueo_.emplace();
    }
    void TearDown() override
    {
        bloqueo_.reset();
        VstTestBase::TearDown();
    }

private:
    std::optional<vsttest::BloqueoPortapapeles> bloqueo_;
};

HGLOBAL bloque_con(const void *bytes, size_t n)
{
    // Clipboard data must be in a moveable block, so the bytes are copied through a lock that is
    // released before the handle is handed on. The caller owns the result, which is NULL if the
    // allocation fails.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    if (h != NULL) {
        void *p = GlobalLock(h);
        if (n > 0)
            std::memcpy(p, bytes, n);
        GlobalUnlock(h);
    }
    return h;
}

// Empties the clipboard and puts the bytes under the format.
void pon_bloque(UINT formato, const void *bytes, size_t n)
{
    ASSERT_NE(OpenClipboard(NULL), FALSE);
    EXPECT_NE(EmptyClipboard(), FALSE);
    HGLOBAL h = bloque_con(bytes, n);
    ASSERT_NE(h, nullptr);
    // Once this succeeds the system owns the block, so the handle must not be freed here.
    EXPECT_EQ(SetClipboardData(formato, h), h);
    EXPECT_NE(CloseClipboard(), FALSE);
}

void pon_texto_u(const std::wstring &texto, bool con_cero = true)
{
    // Without the zero the block ends right after the last character, as careless programs leave
    // it.
    pon_bloque(CF_UNICODETEXT, texto.c_str(), (texto.size() + (con_cero ? 1 : 0)) * sizeof(wchar_t));
}

std::vector<std::wstring> lineas_u()
{
    ArrCadenaU *arr = portapapeles_lineas_texto_unicode();
    std::vector<std::wstring> v;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
        v.push_back(arr_GetCadenaU(arr, i));
    // The strings have been copied into the vector by now, so the companion's array can be
    // released.
    arr_DestruyeCadenaU(&arr);
    return v;
}

TEST_F(PortapapelesWin32, GlobalBlocksKeepTheirSizeAndBytes)
{
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    // The system may round a block up, so the size is only known to be at least what was asked
    // for.
    EXPECT_GE(GlobalSize(h), 10u);
    unsigned char *p = static_cast<unsigned char *>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(p[i], 0) << i;
    p[3] = 7;
    // FALSE here means that the lock count has dropped to zero, not that the call failed.
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    unsigned char *q = static_cast<unsigned char *>(GlobalLock(h));
    EXPECT_EQ(q[3], 7);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST_F(PortapapelesWin32, RegisteredFormatsAreOnePerNameIgnoringCase)
{
    UINT a = RegisterClipboardFormatW(L"vestrol_prueba_Formato");
    // Registered formats get numbers from 0xC000 to 0xFFFF, apart from the predefined ones such as
    // CF_TEXT.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormatW(L"VESTROL_PRUEBA_FORMATO"), a);
    EXPECT_EQ(RegisterClipboardFormatA("vestrol_prueba_formato"), a);
    UINT b = RegisterClipboardFormatW(L"vestrol_prueba_otro");
    EXPECT_NE(b, a);
    EXPECT_GE(b, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(L""), 0u);
}

TEST_F(PortapapelesWin32, ReadingAndWritingNeedTheClipboardOpen)
{
    EXPECT_EQ(CloseClipboard(), FALSE);
    EXPECT_EQ(EmptyClipboard(), FALSE);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);

    pon_texto_u(L"hola");
    // Availability is asked with the clipboard closed.
    EXPECT_NE(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    // Only CF_UNICODETEXT was stored; the system offers CF_TEXT as well and converts the text when
    // it is asked for.
    EXPECT_NE(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    EXPECT_EQ(IsClipboardFormatAvailable(RegisterClipboardFormatW(L"vestrol_prueba_formato")), FALSE);

    ASSERT_NE(OpenClipboard(NULL), FALSE);
    HANDLE h = GetClipboardData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    const char *texto = static_cast<const char *>(GlobalLock(h));
    ASSERT_NE(texto, nullptr);
    EXPECT_STREQ(texto, "hola");
    // The handle still belongs to the clipboard: it is unlocked but not freed, and must not be
    // used once EmptyClipboard has run.
    GlobalUnlock(h);
    EXPECT_NE(EmptyClipboard(), FALSE);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
    EXPECT_NE(CloseClipboard(), FALSE);
}

// Opened without a window, the clipboard may be taken over by any thread;
// only the thread that opened it last may use and close it.
TEST_F(PortapapelesWin32, TheLastThreadToOpenTheClipboardHoldsIt)
{
    ASSERT_NE(OpenClipboard(NULL), FALSE);
    BOOL abierto_por_otro = FALSE;
    BOOL cerrado_por_otro = FALSE;
    std::thread otro([&] {
        abierto_por_otro = OpenClipboard(NULL);
        cerrado_por_otro = CloseClipboard();
    });
    otro.join();
    EXPECT_NE(abierto_por_otro, FALSE);
    EXPECT_NE(cerrado_por_otro, FALSE);
    // The other thread took the clipboard over and closed it, so this thread no longer has
    // anything to close.
    EXPECT_EQ(CloseClipboard(), FALSE);
}

TEST_F(PortapapelesWin32, ForeignTextLinesAreSplitAtEveryLineEnd)
{
    // A CR LF pair counts as one line end, and a lone CR or LF as one each: "a\n\r\nb" has two
    // ends and so one empty line in the middle. An end at the very end of the text opens no
    // further line, so "\r\n" alone is a single empty line, while an empty text has none.
    struct Caso {
        std::wstring texto;
        std::vector<std::wstring> lineas;
    };
    const Caso casos[] = {
        {L"a\r\nb\r\n", {L"a", L"b"}},
        {L"a\nb", {L"a", L"b"}},
        {L"a\rb\r", {L"a", L"b"}},
        {L"a\r\rb", {L"a", L"", L"b"}},
        {L"a\n\r\nb", {L"a", L"", L"b"}},
        {L"\r\n", {L""}},
        {L"", {}},
        {L"x\ty", {L"x\ty"}},
    };
    for (const Caso &caso : casos) {
        pon_texto_u(caso.texto);
        EXPECT_EQ(lineas_u(), caso.lineas);
    }
}

TEST_F(PortapapelesWin32, ForeignTextEndsAtItsZeroOrAtTheEndOfItsBlock)
{
    // The system puts a zero in place of the last character.
    pon_texto_u(L"sin cero\r\notra", false);
    EXPECT_EQ(lineas_u(), (std::vector<std::wstring>{L"sin cero", L"otr"}));
    // The 13 characters are 5, the zero and 7 more; the explicit length is needed because a plain
    // literal would stop at the zero.
    pon_texto_u(std::wstring(L"antes\0despues", 13));
    EXPECT_EQ(lineas_u(), (std::vector<std::wstring>{L"antes"}));
    pon_bloque(CF_UNICODETEXT, "\0", 1); // shorter than one character
    EXPECT_TRUE(lineas_u().empty());
}

TEST_F(PortapapelesWin32, DamagedPrivateBlocksAreAbsent)
{
    // Registers the same name directly and through the companion; both must yield one format
    // number, or the companion would look for the block elsewhere.
    UINT formato = RegisterClipboardFormatW(L"vestrol_prueba_formato");
    portapapeles_registra_formato("vestrol_prueba_formato");
    struct Caso {
        std::string bloque;
        bool leido;
        std::string bytes;
    };
    // A block is a four-byte count, lowest byte first, followed by the data. The literals are
    // split before "ab" because a and b are hex digits and would be swallowed by the \x00 escape.
    // The count 0xffffffff matters because adding the 4 header bytes in 32 bits wraps to 3, which
    // would seem to fit in a 6-byte block.
    const Caso casos[] = {
        {std::string("\x02\x00\x00\x00" "ab", 6), true, "ab"},
        {std::string("\x01\x00\x00\x00" "ab", 6), true, "a"},   // the count says where the data end
        {std::string("\x03\x00\x00\x00" "ab", 6), false, ""},   // longer than its block
        {std::string("\xff\xff\xff\xff" "ab", 6), false, ""},
        {std::string("\x00\x00\x00", 3), false, ""},           // shorter than its count
        {std::string("\x00\x00\x00\x00", 4), true, ""},
    };
    for (const Caso &caso : casos) {
        pon_bloque(formato, caso.bloque.data(), caso.bloque.size());
        fichmem_t *f = nullptr;
        EXPECT_EQ(portapapeles_get_dato_formato("vestrol_prueba_formato", &f), caso.leido ? CIERTO : FALSO);
        if (caso.leido) {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(fichmem_datos(f)), fichmem_tamanyo(f)),
                      caso.bytes);
        } else {
            EXPECT_EQ(f, nullptr);
        }
        // Also runs after a refused read, when f is still null.
        fichmem_destruye(&f);
    }
}

TEST_F(PortapapelesWin32, TextsBeyondTheLimitAreRefused)
{
    // Counted in characters, 16 more than the limit holds, so the block is too large whatever the
    // width of wchar_t.
    size_t n = PORTAPAPELES_MAX_BYTES / sizeof(wchar_t) + 16;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n * sizeof(wchar_t));
    ASSERT_NE(h, nullptr);
    wchar_t *p = static_cast<wchar_t *>(GlobalLock(h));
    for (size_t i = 0; i + 1 < n; i++)
        p[i] = L'a';
    p[n - 1] = L'\0';
    GlobalUnlock(h);
    ASSERT_NE(OpenClipboard(NULL), FALSE);
    EmptyClipboard();
    ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
    CloseClipboard();
    // The size limit acts on reading: the format is still reported as present, but no lines come
    // out.
    EXPECT_EQ(portapapeles_contiene_texto_unicode(), CIERTO);
    EXPECT_TRUE(lineas_u().empty());
}

} // namespace
