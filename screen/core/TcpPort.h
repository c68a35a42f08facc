// A TCP port as a setting holds it: the whole number the settings file stores, read once
// at start-up. An edited file may store a number no port has (70000, -1); the setting
// keeps that number, so that the socket that refuses it and the notice that tells why
// both name it as stored, and the file gets it back unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvane {

class TcpPort {
public:
    constexpr TcpPort() = default;
    constexpr explicit TcpPort(std::int32_t stored) : stored_(stored) {}

    // The number as stored.
    constexpr std::int32_t stored() const { return stored_; }
    // The port, or nothing when the stored number lies outside 0 to 65535.
    constexpr std::optional<std::uint16_t> number() const {
        if (stored_ < 0 || stored_ > 65535) return std::nullopt;
        return static_cast<std::uint16_t>(stored_);
    }
    // The number as the settings file and the port boxes show it: "1001".
    std::string text() const;

    friend constexpr bool operator==(TcpPort, TcpPort) = default;

private:
    std::int32_t stored_ = 0;
};

// The whole number at the start of the text, as the settings file and the port dialogs
// write a port: " 0080" and "80abc" are 80 (LeadingNumber, rounded halves to even).
// Throws ConversionError when it does not fit in 32 bits.
TcpPort PortFromText(std::string_view text);

}  // namespace telvane
