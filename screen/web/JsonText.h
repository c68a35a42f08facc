// JSON text for the dashboard's messages, built by hand: the messages are small, flat
// and built on every cycle, so a document model would only add allocations.
#pragma once

#include <string>
#include <string_view>

namespace telvane {

// Appends `utf8` as a JSON string, quotes included. Quotes, backslashes and control
// characters are escaped; a byte sequence that is no valid UTF-8 becomes U+FFFD, so
// the message is always valid text (a browser closes a WebSocket on invalid UTF-8).
void AppendJsonString(std::string& out, std::string_view utf8);

// Appends a number with at most three decimals, point as separator whatever the locale;
// a value that is no finite number becomes 0.
void AppendJsonNumber(std::string& out, double value);

}  // namespace telvane
