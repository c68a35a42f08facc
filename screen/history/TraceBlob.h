// A lap's trace as one blob, small enough to keep every complete lap.
//
// Format, little-endian throughout:
//   byte 0       format version, 1
//   bytes 1..4   point count N, unsigned 32 bits
//   then N points of 16 bytes each, in order of distance:
//     0..3   distance, metres, IEEE 754 single
//     4..7   elapsed since the lap began, seconds, IEEE 754 single
//     8..9   speed, hundredths of km/h, unsigned 16 bits (0 to 655.35)
//     10..11 engine speed, whole rpm, unsigned 16 bits
//     12     gear, signed 8 bits (-1 reverse, 0 neutral)
//     13     throttle, 0..255 for 0..1
//     14     brake, 0..255 for 0..1
//     15     steering, -127..127 for -1..1, signed 8 bits
// Distance and elapsed keep their exact values (the delta is computed from them); the
// others are rounded to the step above and clamped to its range, not-a-number as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "screen/laps/LapTypes.h"

namespace telvane {

inline constexpr std::uint8_t kTraceBlobVersion = 1;
inline constexpr std::size_t kTraceBlobHeaderBytes = 5;
inline constexpr std::size_t kTraceBlobPointBytes = 16;

std::vector<std::uint8_t> EncodeTrace(const std::vector<TracePoint>& trace);

// The trace in a blob; nothing when the blob is not one of this format: an unknown
// version, a length that does not match its count, a distance or time that is no number.
std::optional<std::vector<TracePoint>> DecodeTrace(std::span<const std::uint8_t> blob);

}  // namespace telvane
