#include "screen/history/TraceBlob.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace telvane {
namespace {

constexpr float kSpeedStep = 0.01f;  // km/h

// The nearest whole step of a value, clamped to [low, high]; not-a-number is 0.
long Quantised(float value, float scale, long low, long high) {
    if (std::isnan(value)) return 0;
    const double scaled = std::round(static_cast<double>(value) * scale);
    return static_cast<long>(std::clamp(scaled, static_cast<double>(low), static_cast<double>(high)));
}

void PutUnsigned(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetUnsigned(const std::uint8_t* in, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

float GetFloat(const std::uint8_t* in) { return std::bit_cast<float>(GetUnsigned(in, 4)); }

}  // namespace

std::vector<std::uint8_t> EncodeTrace(const std::vector<TracePoint>& trace) {
    std::vector<std::uint8_t> out;
    out.reserve(kTraceBlobHeaderBytes + trace.size() * kTraceBlobPointBytes);
    out.push_back(kTraceBlobVersion);
    PutUnsigned(out, static_cast<std::uint32_t>(trace.size()), 4);
    for (const TracePoint& point : trace) {
        PutUnsigned(out, std::bit_cast<std::uint32_t>(point.Distance), 4);
        PutUnsigned(out, std::bit_cast<std::uint32_t>(point.Elapsed), 4);
        PutUnsigned(out, static_cast<std::uint32_t>(Quantised(point.SpeedKmh, 1 / kSpeedStep, 0, 65535)), 2);
        PutUnsigned(out, static_cast<std::uint32_t>(Quantised(point.EngineRpm, 1, 0, 65535)), 2);
        out.push_back(static_cast<std::uint8_t>(point.Gear));
        out.push_back(static_cast<std::uint8_t>(Quantised(point.Throttle, 255, 0, 255)));
        out.push_back(static_cast<std::uint8_t>(Quantised(point.Brake, 255, 0, 255)));
        out.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(Quantised(point.Steering, 127, -127, 127))));
    }
    return out;
}

std::optional<std::vector<TracePoint>> DecodeTrace(std::span<const std::uint8_t> blob) {
    if (blob.size() < kTraceBlobHeaderBytes || blob[0] != kTraceBlobVersion) return std::nullopt;
    const std::uint64_t count = GetUnsigned(blob.data() + 1, 4);
    // In 64 bits, so that no count can wrap the product round to the blob's length.
    if (blob.size() - kTraceBlobHeaderBytes != count * kTraceBlobPointBytes) return std::nullopt;
    std::vector<TracePoint> trace;
    trace.reserve(static_cast<std::size_t>(count));
    for (const std::uint8_t* in = blob.data() + kTraceBlobHeaderBytes; in != blob.data() + blob.size();
         in += kTraceBlobPointBytes) {
        TracePoint point;
        point.Distance = GetFloat(in);
        point.Elapsed = GetFloat(in + 4);
        if (!std::isfinite(point.Distance) || !std::isfinite(point.Elapsed)) return std::nullopt;
        point.SpeedKmh = static_cast<float>(GetUnsigned(in + 8, 2)) * kSpeedStep;
        point.EngineRpm = static_cast<float>(GetUnsigned(in + 10, 2));
        point.Gear = static_cast<std::int8_t>(in[12]);
        point.Throttle = static_cast<float>(in[13]) / 255;
        point.Brake = static_cast<float>(in[14]) / 255;
        point.Steering = static_cast<float>(static_cast<std::int8_t>(in[15])) / 127;
        trace.push_back(point);
    }
    return trace;
}

}  // namespace telvane
