// How the shared record's fields read, wherever a reading is taken from it: names cut
// at their first NUL and decoded from Windows-1252, temperatures from kelvin to °C.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "screen/core/Cp1252.h"

namespace telvane {

inline constexpr double kKelvinOffset = 273.15;

// The array's bytes up to its first NUL; a name that fills the array keeps all but the
// last byte, which the plugin reserves for the terminator.
template <std::size_t N>
std::string_view RecordNameBytes(const char (&bytes)[N]) {
    const void* nul = std::memchr(bytes, '\0', N - 1);
    return std::string_view(bytes, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : N - 1);
}

template <std::size_t N>
std::string RecordName(const char (&bytes)[N]) {
    return Cp1252ToUtf8(RecordNameBytes(bytes));
}

// In double precision, stored as a single.
inline float KelvinToCelsius(float kelvin) {
    return static_cast<float>(static_cast<double>(kelvin) - kKelvinOffset);
}

}  // namespace telvane
