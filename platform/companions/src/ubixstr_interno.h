// Services of the string companion shared by the other families of this
// library. Not exported.
#pragma once

#include <string>

// Stored 8-bit text is Windows text, so that a file written on one target
// reads the same on the other: the ANSI code page on Windows (where it is the
// narrow encoding, and both conversions keep the bytes), code page 1252 on
// Linux. There, a text with a character code page 1252 lacks is stored in
// UTF-8 as it is (no Windows text holds it, and nothing is lost); the reader
// tells it apart as well-formed UTF-8 holding such a character, and reads
// anything else as code page 1252. Every sequence of bytes reads as a text
// that is stored as the same bytes again.
std::string ubixstr_interno_guardado_a_narrow(const std::string &guardado);
std::string ubixstr_interno_narrow_a_guardado(const std::string &narrow);
