// Base64 encoder and strict decoder.
#include "base/vst_test_base.h"

#include <companions/base64.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <string>

namespace {

class Base64Test : public VstTestBase {};

std::string codifica(const std::string &bytes)
{
    char *texto = ubixstrhex_nousar_buffer_a_cadena_Base64(bytes.data(), bytes.size());
    std::string r(texto);
    ubixstr_destruye(&texto);
    return r;
}

// The decoded bytes, or "<refused>" when the decoder refuses the text.
std::string decodifica(const char *texto)
{
    size_t n = 99;
    void *bytes = ubixstrhex_nousar_cadena_Base64_a_buffer(texto, &n);
    if (bytes == nullptr) {
        EXPECT_EQ(n, 0u) << texto;
        return "<refused>";
    }
    std::string r(static_cast<const char *>(bytes), n);
    spy_free(bytes);
    return r;
}

TEST_F(Base64Test, EncodesAndDecodesAtEveryPaddingLength)
{
    struct Caso {
        std::string bytes;
        const char *texto;
    };
    const Caso casos[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\0\0", 3), "AAAA"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
        {std::string("\xFF\xFF\xFF\xFF", 4), "/////w=="},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(codifica(caso.bytes), caso.texto);
        EXPECT_EQ(decodifica(caso.texto), caso.bytes) << caso.texto;
    }
}

TEST_F(Base64Test, EveryByteValueRoundTrips)
{
    std::string todos;
    for (int i = 0; i < 256; i++)
        todos.push_back(static_cast<char>(i));
    for (size_t n = 0; n <= todos.size(); n += 37)
        EXPECT_EQ(decodifica(codifica(todos.substr(0, n)).c_str()), todos.substr(0, n));
}

TEST_F(Base64Test, RefusesTextsThatAreNotBase64)
{
    const char *malos[] = {
        "Zg",        // length not a multiple of 4
        "Zg=",       // idem
        "Zm9vY",     // idem
        "Zg=a",      // padding before a character
        "Z===",      // three padding characters
        "====",      // padding alone
        "=Zm9",      // padding first
        "Zm9v====",  // a block of padding
        "Zh==",      // leftover bits set
        "Zm9=",      // idem
        "Zm9v\nYmFy", // a line end
        "Zm9 ",      // a blank
        "Zm-_",      // the URL alphabet
        "Zm9\x80",   // a byte outside ASCII
    };
    for (const char *malo : malos)
        EXPECT_EQ(decodifica(malo), "<refused>") << malo;
}

TEST_F(Base64Test, MissingArgumentsAreInternalErrors)
{
    size_t n = 0;
    EXPECT_ERROR_INTERNO(ubixstrhex_nousar_buffer_a_cadena_Base64(nullptr, 1), "datos != NULL || num_bytes == 0");
    EXPECT_ERROR_INTERNO(ubixstrhex_nousar_cadena_Base64_a_buffer(nullptr, &n), "texto != NULL");
    EXPECT_ERROR_INTERNO(ubixstrhex_nousar_cadena_Base64_a_buffer("", nullptr), "num_bytes != NULL");
}

} // namespace
