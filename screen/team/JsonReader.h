// A strict reader for the small JSON documents that come from the team's broker. What
// arrives there was written by anyone who may publish, so the reader accepts only plain
// RFC 8259 text within fixed bounds: no comments, no trailing commas, no leading zeros,
// no repeated keys, valid UTF-8 with paired surrogates, a bounded depth and node count.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvane {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                       // String
    std::vector<JsonValue> items;                           // Array
    std::vector<JsonMember> members;  // Object, in document order

    // The member named `key` of an object; null when absent or when this is no object.
    const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonLimits {
    std::size_t maxBytes = 16 * 1024;
    std::size_t maxDepth = 6;      // nested arrays and objects
    std::size_t maxNodes = 1024;   // values of any kind, the document itself included
};

// The document, or nothing when the text breaks any rule above.
std::optional<JsonValue> ReadJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace telvane
