// The rules for the server address and the TCP port that the address dialogs,
// start-up and the tick's upkeep share. Plain text in, no Qt.
//
// "Reads as a number as a whole" means: optional blanks (spaces, tabs), an optional
// sign, one or more ASCII digits, optionally a point followed by one or more digits,
// optional blanks, and nothing else. No exponent, no thousands separator, no hex, no
// comma, so a text with a letter or a stray character never passes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/core/ErrorReporter.h"

namespace telvane {

// True for a 15-character address "XXX.XXX.XXX.XXX" whose four groups (characters
// 1-3, 5-7, 9-11, 13-15) each read as a whole number from 0 to 255 ("  2" is 2).
// The groups are read before the dots are tested: a group that is no number at all is
// reported under "Valid_IP" and the answer is false. A group with a fractional value
// ("1.5") is a number but no address byte: false, without a report.
// Text is UTF-8; length and positions count characters.
bool Valid_IP(std::string_view text, ErrorReporter& reporter);

// The stored form of an address typed the ordinary way: "192.168.1.5" (four groups of
// one to three ASCII digits, each at most 255, blanks around the whole allowed) becomes
// "192.168.001.005". nullopt for any other text, the stored form itself included.
std::optional<std::string> PaddedAddress(std::string_view text);

// The port check of the address dialogs: the text reads as a number whose whole port
// lies from 1 to 65535 (port 0 lets the system choose, which no client can reach).
// On success the port as decimal text, so blanks and leading zeros disappear
// (" 0080" -> "80"); a fractional port is written back as the whole port number the
// program connects to, halves to even ("80.5" -> "80"). nullopt when rejected.
std::optional<std::string> CheckPort(std::string_view text);

// The host the client connects to: each group of a stored address read as a number and
// written as plain decimal ("192.168.000.002" -> "192.168.0.2"). Throws
// std::invalid_argument for a text that Valid_IP would not accept.
std::string ConnectHost(std::string_view serverAddress);

}  // namespace telvane
