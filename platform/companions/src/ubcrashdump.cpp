// Last command for crash reports.
#include <companions/ubcrashdump.h>

#include <mutex>
#include <string>

namespace {
std::mutex s_mutex;
std::string s_ultimo;
} // namespace

// Replaces the previous command rather than adding to it, and NULL leaves it empty. The pointer
// from ubassert_ubcrashdump_ultimo_comando refers to this same string.
void ubassert_ubcrashdump_append_comando(const char *comando)
{
    std::lock_guard<std::mutex> cerrojo(s_mutex);
    s_ultimo = comando != nullptr ? comando : "";
}

const char *ubassert_ubcrashdump_ultimo_comando(void)
{
    std::lock_guard<std::mutex> cerrojo(s_mutex);
    return s_ultimo.c_str();
}
