// Support shared by the fuzz targets: the private folders every target works
// in, the check that stops a run when a reader breaks what it promises, and
// the counters (live memory blocks, open file descriptors) those checks use.
//
// A broken promise prints what was expected and aborts, so libFuzzer keeps the
// input as a crash artifact. Internal errors keep their default handler
// (print and abort): outside input must never reach one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vstfuzz {

[[noreturn]] void falla(const char *fichero, int linea, const char *condicion, const std::string &detalle);

// The process's own folder (on a memory file system when there is one), with
// config/ and temp/ made private and named by VESTROL_CONFIG_DIR and
// VESTROL_TEMP_DIR; removed when the process ends normally. The first call
// makes it and clears the variables that change what the readers see.
const std::filesystem::path &carpeta();
std::filesystem::path carpeta_config();
std::filesystem::path carpeta_temp();

void escribe_fichero(const std::filesystem::path &ruta, const uint8_t *datos, size_t tamanyo);
void escribe_fichero(const std::filesystem::path &ruta, const std::string &contenido);
// The whole file; "" when it is missing.
std::string lee_fichero(const std::filesystem::path &ruta);
bool existe(const std::filesystem::path &ruta);

// Names of the entries of a folder, sorted, leaving out the named mutexes'
// lock files ("*.lock"), which live on by design.
std::vector<std::string> entradas(const std::filesystem::path &carpeta);

// Open file descriptors of the process.
size_t descriptores_abiertos();

// Runs f as the toolkit runs a settings load or save: trapped reads on inside
// a quiet trapped block. true when a trapped failure ended it (the files and
// handles opened inside are closed then). Other exceptions pass through.
bool trapa(const std::function<void()> &f);

// Printable form of bytes for the messages.
std::string hex(const void *datos, size_t tamanyo);
std::string hex(const std::string &bytes);

// Live blocks of the memory companion.
size_t bloques();

} // namespace vstfuzz

#define VSTFUZZ_CHECK(cond, detalle) \
    do { \
        if (!(cond)) { \
            std::ostringstream vstfuzz_s_; \
            vstfuzz_s_ << detalle; \
            ::vstfuzz::falla(__FILE__, __LINE__, #cond, vstfuzz_s_.str()); \
        } \
    } while (0)
