// Code page 437, the console's 8-bit character set, and Unicode.
#pragma once

#include <cstddef>
#include <cstdint>

// The Unicode code point shown for a code page 437 byte. Byte 0 maps to
// U+0000; bytes 1 to 31 and 127 map to their graphic symbols.
char32_t cp437ToUnicode(uint8_t byte);

// The code page 437 byte for a code point, or -1 when the set lacks it.
// Printable ASCII maps to itself.
int unicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of a code page 437 byte to out (at most 3 bytes);
// returns the number of bytes written.
std::size_t cp437ToUtf8(uint8_t byte, char* out);

// The code page 437 text as UTF-8 in out, which holds size bytes: what the
// user typed, as a file name the other tools of the system read. Cut at a
// whole character when out is too short; always terminated.
void cp437TextToUtf8(const char* text, char* out, std::size_t size);
