// Windows-1252, the 8-bit text of the shared record, the wire and old settings files.
// Inside the program text is UTF-8; these convert at the edges.
#pragma once

#include <string>
#include <string_view>

namespace telvane {

// Each byte becomes one character. The five bytes that Windows-1252 leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same code, as Windows does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Each character becomes one byte; a character that Windows-1252 cannot hold becomes '?'.
// Malformed UTF-8 sequences become '?' too.
std::string Utf8ToCp1252(std::string_view utf8);

bool IsValidUtf8(std::string_view bytes);

}  // namespace telvane
