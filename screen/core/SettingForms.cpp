/*
 * Converts settings between their stored text and their typed values, one pair of functions per
 * form. The numeric forms take the leading number and then check its width, so trailing text is
 * ignored but a number out of range throws. A throw comes before the assignment, so the old value
 * stays. Address and Units instead skip a refused text silently, which leaves whatever the caller
 * had there.
 */
#include "screen/core/SettingForms.h"

#include <algorithm>

#include "screen/core/SettingConversions.h"

namespace telvane::forms {

void Text::Read(Value& value, const std::string& text, const AddressValidator&) { value = text; }
std::string Text::Write(const Value& value) { return value; }

void Address::Read(Value& value, const std::string& text, const AddressValidator& validAddress) {
    if (validAddress(text)) value = text;
}
std::string Address::Write(const Value& value) { return value; }

void Units::Read(Value& value, const std::string& text, const AddressValidator&) {
    // Compared exactly, letter case included: "metric" is refused and the value stays.
    if (text == "Imperial" || text == "Metric") value = text;
}
std::string Units::Write(const Value& value) { return value; }

// Only the exact text "-1" becomes empty; " -1" is kept as it stands.
void Optional::Read(Value& value, const std::string& text, const AddressValidator&) { value = text == "-1" ? "" : text; }
std::string Optional::Write(const Value& value) { return value; }

void Boolean::Read(Value& value, const std::string& text, const AddressValidator&) { value = TextToBoolean(text); }
std::string Boolean::Write(const Value& value) { return std::string(BooleanText(value)); }

void Whole16::Read(Value& value, const std::string& text, const AddressValidator&) {
    // "250ms" gives 250 and "2.5" gives 2, as halves go to even; "40000" throws, being over 32767.
    value = ToInt16(LeadingNumber(text));
}
std::string Whole16::Write(const Value& value) { return std::to_string(value); }

void Whole32::Read(Value& value, const std::string& text, const AddressValidator&) {
    value = ToInt32(LeadingNumber(text));
}
std::string Whole32::Write(const Value& value) { return std::to_string(value); }

void Colour::Read(Value& value, const std::string& text, const AddressValidator&) {
    // The width check runs before the clamp: "-5" becomes 0, but a number below the 32-bit range
    // throws instead of turning black.
    value = std::max(0, ToInt32(LeadingNumber(text)));
}
std::string Colour::Write(const Value& value) { return std::to_string(value); }

void Mode::Read(Value& value, const std::string& text, const AddressValidator&) {
    // The cast does not check for a known mode, so an unknown number is written back unchanged by
    // Write.
    value = static_cast<ConnectionMode>(ToInt16(LeadingNumber(text)));
}
std::string Mode::Write(const Value& value) { return std::to_string(StoredNumber(value)); }

void Port::Read(Value& value, const std::string& text, const AddressValidator&) { value = PortFromText(text); }
std::string Port::Write(const Value& value) { return value.text(); }

}  // namespace telvane::forms
