// The forms a setting takes in the settings file: for each, the type of its member in
// Settings, how the stored text (UTF-8) becomes that value, and the text written back.
// Read throws ConversionError when the text cannot become the value; a text the start-up
// rules refuse (an address that fails the rule, an unknown unit system) leaves the value
// as it was, that is its default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screen/core/ConnectionMode.h"
#include "screen/core/TcpPort.h"

namespace telvane {

// The address rule applied to the stored server address (Valid_IP).
using AddressValidator = std::function<bool(const std::string&)>;

namespace forms {

// Declares one form: its value type and its two conversions.
#define TELVANE_SETTING_FORM(Name, ValueType)                                                  \
    struct Name {                                                                              \
        using Value = ValueType;                                                               \
        static void Read(Value& value, const std::string& text, const AddressValidator& validAddress); \
        static std::string Write(const Value& value);                                         \
    };

TELVANE_SETTING_FORM(Text, std::string)            // kept as it stands
TELVANE_SETTING_FORM(Optional, std::string)        // Text that may be empty: the reader's "-1" for none is none
TELVANE_SETTING_FORM(Address, std::string)         // kept when the address rule takes it
TELVANE_SETTING_FORM(Units, std::string)           // "Metric" or "Imperial", as written
TELVANE_SETTING_FORM(Boolean, bool)                // TextToBoolean; written "True" or "False"
TELVANE_SETTING_FORM(Whole16, std::int16_t)        // the leading number, rounded
TELVANE_SETTING_FORM(Whole32, std::int32_t)
TELVANE_SETTING_FORM(Colour, std::int32_t)         // 0x00BBGGRR; a negative number is black
TELVANE_SETTING_FORM(Mode, ConnectionMode)         // its stored number, kept even when unknown
TELVANE_SETTING_FORM(Port, TcpPort)                // PortFromText; written as the number kept

#undef TELVANE_SETTING_FORM

}  // namespace forms
}  // namespace telvane
