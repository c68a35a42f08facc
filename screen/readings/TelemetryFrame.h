// The one message between a server and its client: a six-digit length field and a body
// of a NUL, then 54 fields each followed by a NUL. Frames are wire bytes: Windows-1252
// text, numbers with the sender's decimal separator, metric values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/readings/Reading.h"

namespace telvane {

inline constexpr std::size_t kFrameFieldCount = 54;
inline constexpr std::size_t kFrameSlotCount = 201;
inline constexpr std::size_t kLengthFieldSize = 6;
// The length field holds the body's length plus 7 in a 16-bit signed integer.
inline constexpr std::size_t kMaxFrameBody = 32767 - 7;

// The whole frame for a metric Reading; the status line (field 54) is UTF-8. Fails with
// std::length_error when the body exceeds kMaxFrameBody.
std::string BuildFrame(const Reading& reading, std::int16_t positionCaptionNumber,
                       std::string_view statusUtf8, char decimalSeparator);

// A frame whose fields 1 to 53 are empty and whose field 54 is the status line.
std::string NotRunningFrame(std::string_view statusUtf8);

// A received body (without its leading NUL) cut at its NULs into the 201 slots; slot
// n - 1 holds field n as wire bytes, viewing into the body.
struct FrameSlots {
    std::array<std::string_view, kFrameSlotCount> texts{};
    std::size_t count = 0;
};

// Fails with std::invalid_argument when the last field has no closing NUL or when there
// are more than 201 fields. A count other than 54 is no failure: the caller ignores it.
FrameSlots SplitFrameBody(std::string_view body);

// The status line (field 54) of a body that split into 54 fields, as UTF-8.
std::string FrameStatus(const FrameSlots& fields);

// Fields 1 to 53 of a body that split into 54 fields into `reading` (which the caller
// starts empty); field 48 into `positionCaptionNumber`. Fails (std::invalid_argument or
// std::range_error) on a number field that is empty or not a number, field 12 included;
// the fields before it are then already read.
void ReadFrameFields(const FrameSlots& fields, Reading& reading,
                     std::int16_t& positionCaptionNumber);

}  // namespace telvane
